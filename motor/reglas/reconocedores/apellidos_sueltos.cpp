/*
 * Decides whether a capitalised word can be a surname, by the shape of its letters first and by
 * word lists after. es_apellido_posible checks the capitals, cuts the word at its hyphens and
 * hands the pieces to pieza_excluida, which folds each one and looks it up among the month names
 * and two veiled lists. Only then is the whole word tested as a common word. The first check that
 * fails settles the answer.
 */
#include "motor/reglas/reconocedores/apellidos_sueltos.h"

#include <string>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/reglas/reconocedores/fichas_de_palabras.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

// The month names of the six languages and Catalan, full and abbreviated, with the German,
// Austrian, Italian and Portuguese forms, as folded keys.
constexpr std::string_view kMeses[] = {
    "enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "setiembre", "octubre",
    "noviembre", "diciembre", "gener", "febrer", "marc", "maig", "juny", "juliol", "agost", "setembre", "novembre",
    "desembre", "january", "february", "march", "april", "may", "june", "july", "august", "september", "october",
    "november", "december", "jan", "feb", "mar", "apr", "jun", "jul", "aug", "sep", "sept", "oct", "nov", "dec",
    // Compared by length in the original; the effect is the same as one table.
    "mai", "marz", "juni", "juli", "maio", "maerz", "marco", "junho", "julho", "januar", "janner", "aprile",
    "maggio", "giugno", "luglio", "jaenner", "februar", "oktober", "janeiro", "outubro", "gennaio", "ottobre",
    "dezember", "setembro", "novembro", "dezembro", "febbraio", "dicembre", "fevereiro", "settembre"};

bool es_mes(std::string_view clave) noexcept {
  for (const std::string_view m : kMeses)
    if (m == clave) return true;
  return false;
}

bool es_minuscula_o_apostrofo(char32_t c) noexcept { return es_caracter_minuscula(c) || es_apostrofo(c); }

bool pieza_excluida(std::string_view pieza) {
  char b[kLargoDeClaveCorta];
  std::string larga;
  // Only a view of the folded key, so larga is declared outside the branch: a string local to the
  // else would be gone before the lookups.
  std::string_view clave;
  if (const auto corta = plegar_letras_y_cifras_corto(pieza, b)) {
    clave = *corta;
  } else {
    larga = plegar_letras_y_cifras(pieza);
    clave = larga;
  }
  return buscar_en_lista_velada(datos::no_apellido_ante_anio_palabras, clave).has_value() || es_mes(clave) ||
         buscar_en_lista_velada(datos::no_apellido_ante_anio_calendario, clave).has_value();
}

}  // namespace

bool es_apellido_posible(std::string_view palabra) {
  size_t p = 0;
  if (palabra.empty()) return false;
  const char32_t primera = leer_caracter(palabra, 0, &p);
  // A word of one character stops here, so the read of the second one has a byte to start from.
  if (p >= palabra.size()) return false;
  if (!(es_mayuscula_ascii(primera) || (primera >= 0xC0 && es_caracter_mayuscula(primera)))) return false;
  size_t q;
  const char32_t segunda = leer_caracter(palabra, p, &q);
  bool minuscula = false;
  // "MÜLLER" has no small letter after the first and fails; "ABc" has one but fails on its second
  // character, while "O'Brien" passes with its apostrophe there.
  for (size_t k = p; k < palabra.size() && !minuscula;) minuscula = es_caracter_minuscula(leer_caracter(palabra, k, &k));
  if (!minuscula || !es_minuscula_o_apostrofo(segunda)) return false;

  size_t desde = 0;
  // k runs up to the size itself, so that the end closes the last piece as a hyphen would:
  // "Ruiz-Mayo" gives bytes 0 to 4 and 5 to 9.
  for (size_t k = 0; k <= palabra.size();) {
    size_t sig = k;
    const bool fin = k == palabra.size();
    const char32_t c = fin ? 0 : leer_caracter(palabra, k, &sig);
    if (fin || c == U'-' || c == 0x2010) {
      if (pieza_excluida(palabra.substr(desde, k - desde))) return false;
      if (fin) break;
      desde = sig;
    }
    k = sig;
  }
  return !es_palabra_comun(palabra) && !es_palabra_comun_indexada(palabra).has_value();
}

}  // namespace motor
