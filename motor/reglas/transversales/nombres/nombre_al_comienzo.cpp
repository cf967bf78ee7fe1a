/*
 * Measures how many bytes at the start of a text form a person's name. The words are walked once
 * from the left while a capitalised word extends the name and a particle only keeps the walk
 * going; the prefix found must then pass three tests as a whole, and a failure at any step gives
 * nothing. No state is kept between calls.
 */
#include "motor/reglas/transversales/nombres/nombre_al_comienzo.h"

#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/reglas/reconocedores/tramos_y_fichas_del_orquestador.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

// Counted in characters, not bytes, so an accented letter weighs one; a name of exactly 80 still
// passes.
constexpr size_t kCaracteresDeNombreComoMucho = 80;

// U+00AA is the first letter past ASCII, so the characters from U+0080 to U+00A9 are refused
// without a lookup.
bool es_letra_de_nombre(char32_t c) noexcept { return c < 0x80 ? es_letra_ascii(c) : (c >= 0xAA && es_letra(c)); }

bool es_caracter_de_nombre(char32_t c) noexcept {
  return es_letra_de_nombre(c) || c == U'\'' || c == 0x2019 || c == U'-' || c == U'.';
}

// An empty word passes here; es_capitalizada is the test that refuses it.
bool solo_caracteres_de_nombre(std::string_view w) noexcept {
  for (size_t pos = 0, sig; pos < w.size(); pos = sig)
    if (!es_caracter_de_nombre(leer_caracter(w, pos, &sig))) return false;
  return true;
}

bool es_capitalizada(std::string_view w) {
  if (w.empty()) return false;
  size_t sig;
  const char32_t c = leer_caracter(w, 0, &sig);
  return es_mayuscula_ascii(c) || es_caracter_mayuscula(c) || es_escritura_sin_mayusculas(w);
}

bool en_lista(const ListaVelada& lista, std::string_view w) {
  return buscar_en_lista_velada(lista, clave_normalizada(w)).has_value();
}

// IV. or XII): a numbered heading, not a name.
bool es_numeral_de_lista(std::string_view w) noexcept {
  // Three bytes at least, so that "I." stays an initial while "IV." is refused.
  if (w.size() < 3) return false;
  const char ultimo = w.back();
  if (ultimo != ')' && ultimo != '-' && ultimo != '.') return false;
  for (const char c : w.substr(0, w.size() - 1))
    if (c != 'C' && c != 'I' && c != 'L' && c != 'V' && c != 'X') return false;
  return true;
}

// Whether every word of two letters or more has no letter but capitals (and there is one).
bool todo_en_capitales(std::string_view nombre) {
  bool alguna = false;
  for (const PalabraConPosicion& p : palabras_con_posicion(nombre)) {
    const std::string_view w = p.palabra;
    size_t letras = 0;
    // Judged only after the count of letters: the initial in "J. PÉREZ" is skipped and the name is
    // still all capitals, while "JUAN Pérez" is not.
    bool minuscula = false;
    for (size_t pos = 0, sig; pos < w.size(); pos = sig) {
      const char32_t c = leer_caracter(w, pos, &sig);
      if (!es_letra_de_nombre(c)) continue;
      ++letras;
      if (c < 0x80 ? !es_mayuscula_ascii(c) : !es_caracter_mayuscula(c)) minuscula = true;
    }
    if (letras < 2) continue;
    if (minuscula) return false;
    alguna = true;
  }
  return alguna;
}

}  // namespace

std::optional<size_t> extraer_nombre_de_persona(std::string_view texto) {
  const std::vector<PalabraConPosicion> palabras = palabras_con_posicion(texto);
  if (palabras.empty() || palabras[0].inicio != 0) return std::nullopt;
  const auto fin_de = [&](size_t k) { return palabras[k].inicio + palabras[k].palabra.size(); };
  const auto palabra = [&](size_t k) { return palabras[k].palabra; };
  const std::string_view primera = palabra(0);
  if (en_lista(datos::palabras_que_no_abren_nombre, primera)) return std::nullopt;
  if (es_numeral_de_lista(primera)) return std::nullopt;
  if (!solo_caracteres_de_nombre(primera) || !es_capitalizada(primera)) return std::nullopt;
  // Moves only on a capitalised word, so trailing particles drop out: in "Ana Lobato de la casa"
  // it stays at 10.
  size_t fin = fin_de(0);
  for (size_t k = 1; k < palabras.size(); ++k) {
    // The gap is measured from the word just before, particle or not, and in characters, so a
    // separator of several bytes counts as one.
    if (contar_caracteres(texto.substr(fin_de(k - 1), palabras[k].inicio - fin_de(k - 1))) > 1) break;
    const std::string_view w = palabra(k);
    if (solo_caracteres_de_nombre(w) && es_capitalizada(w)) {
      fin = fin_de(k);
    } else if (!en_lista(datos::particulas_de_nombre, w)) {
      break;
    }
  }
  const std::string_view nombre = texto.substr(0, fin);
  if (todo_en_capitales(nombre)) return std::nullopt;
  if (contar_caracteres(nombre) > kCaracteresDeNombreComoMucho) return std::nullopt;
  if (!parece_nombre_de_persona(nombre)) return std::nullopt;
  return fin;
}

}  // namespace motor
