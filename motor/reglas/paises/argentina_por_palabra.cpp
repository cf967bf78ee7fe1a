// Argentina in the per-word loop: the CUIT/CUIL, the 22-digit CBU and CVU, the DNI written
// with dots and the 11-digit procedure number of an identity document.
#include <array>
#include <string>

#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/reglas/paises/latinoamerica_por_palabra.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/reglas/paises/piezas_latinoamericanas.h"

namespace motor {

using namespace latam;

namespace {

bool prefijo_de_cuit(uint8_t a, uint8_t b) noexcept {
  const int n = a * 10 + b;
  return n == 20 || n == 23 || n == 24 || n == 27 || n == 30 || n == 33 || n == 34;
}

// A CUIT/CUIL is read from a single word of eleven digits with up to four hyphens or dots among
// them, which gives the 11 to 15 bytes: "20123456786" has 11, "20-12.345.678-6" has 15. The
// separators are dropped into `v`, so the prefix and check digit tests see the same digits however
// the number is written.
void cuit(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra(p, i);
  if (w.size() < 11 || w.size() > 15 || !es_cifra_ascii(w[0])) return;
  std::array<uint8_t, 11> v{};
  size_t n = 0;
  for (const char c : w) {
    if (es_cifra_ascii(c)) {
      // A twelfth digit ends the check here, before it could be written past the array.
      if (n == v.size()) return;
      v[n++] = static_cast<uint8_t>(c - '0');
    } else if (c != '-' && c != '.') {
      return;
    }
  }
  if (n != v.size()) return;
  const size_t inicio = p.palabras[i].inicio;
  if (inicio > 0 && p.texto[inicio - 1] == '+') return;  // a telephone number
  // The prefix is required even of a number whose check digit holds, and no context makes up for a
  // wrong one.
  if (!prefijo_de_cuit(v[0], v[1])) return;
  const bool valido = cuit_valido(v);
  // The CUIT category needs a CUIT keyword before the number and no CUIL keyword. With both or
  // with neither, the number is reported as a CUIL.
  const uint8_t categoria =
      clave_antes<datos::nombres_del_cuit_ar>(p, i, PreguntaDeFila::kCuitAr) && !clave_antes<datos::nombres_del_cuil_ar>(p, i, PreguntaDeFila::kCuilAr)
          ? categoria::kArCuit
          : categoria::kArCuil;
  // The hyphens that count are the one after the prefix and the one before the last digit, as in
  // "20-12345678-6"; dots between them change nothing.
  const bool con_guiones = w[2] == '-' && w[w.size() - 2] == '-';
  const auto confirmado = [&] { return clave_antes<datos::confirmacion_cuit_ar>(p, i, PreguntaDeFila::kConfirmacionCuitAr); };
  uint8_t confianza = 0;
  // With those hyphens a valid number needs no context and gets 2, while one that fails its check
  // digit is kept at 1 if a confirming keyword stands before it. Without them, both the check
  // digit and the keyword are required. `confirmado` is a lambda so that the lookup is made just
  // where the answer depends on it.
  if (con_guiones)
    confianza = valido ? 2 : (confirmado() ? 1 : 0);
  else if (valido && confirmado())
    confianza = 2;
  if (confianza > 0) p.tramos.push_back({inicio, p.palabras[i].fin, categoria, confianza, 0});
}

// Three written forms end as the same 22 digits in `cifras`: one word of 22, one word of 8 and 14
// joined by a hyphen, or two words of 8 and 14. `ultima` is the last word used, so the span of the
// two-word form covers both blocks and the byte between them.
void cbu(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra(p, i);
  std::string cifras;
  size_t ultima = i;
  if (w.size() == 22 && son_cifras_ascii(w)) {
    cifras = w;
  } else if (w.size() == 23 && w[8] == '-' && son_cifras_ascii(w.substr(0, 8)) && son_cifras_ascii(w.substr(9))) {
    // The word list keeps a hyphen inside a word, so the bank and account blocks written
    // with one between them arrive as a single word.
    cifras.append(w.substr(0, 8)).append(w.substr(9));
  } else if (w.size() == 8 && son_cifras_ascii(w) && i + 1 < p.palabras.size()) {
    const size_t fin = p.palabras[i].fin;
    if (fin >= p.texto.size() || (p.texto[fin] != ' ' && p.texto[fin] != '-')) return;
    const std::string_view siguiente = palabra(p, i + 1);
    // The second block must start exactly one byte after the first, so two spaces or a space and a
    // hyphen between them do not join.
    if (p.palabras[i + 1].inicio != fin + 1 || siguiente.size() != 14 || !son_cifras_ascii(siguiente)) return;
    cifras.append(w).append(siguiente);
    ultima = i + 1;
  } else {
    return;
  }
  const size_t inicio = p.palabras[i].inicio;
  const size_t fin = p.palabras[ultima].fin;
  // A digit touching either end means a longer run of digits, of which these 22 would be just a
  // part.
  if ((inicio > 0 && es_cifra_ascii(p.texto[inicio - 1])) || (fin < p.texto.size() && es_cifra_ascii(p.texto[fin]))) return;
  std::array<uint8_t, 22> v{};
  for (size_t k = 0; k < v.size(); ++k) v[k] = static_cast<uint8_t>(cifras[k] - '0');
  if (!cbu_valido(v)) return;
  p.tramos.push_back({inicio, fin, cifras.starts_with("000") ? categoria::kArCvu : categoria::kArCbu, 2, 0});
}

// d.ddd.ddd or dd.ddd.ddd.
bool forma_de_dni_con_puntos(std::string_view w) noexcept {
  // The length fixes the dots: 9 bytes put them at 1 and 5 ("1.234.567"), 10 bytes at 2 and 6
  // ("12.345.678").
  if (w.size() != 9 && w.size() != 10) return false;
  const size_t punto = w.size() - 8;  // where the first dot stands
  for (size_t k = 0; k < w.size(); ++k) {
    const bool toca_punto = k == punto || k == punto + 4;
    if (toca_punto ? w[k] != '.' : !es_cifra_ascii(w[k])) return false;
  }
  return true;
}

// Dotted digits also read as an ordinary amount, so the shape is never enough. A general document
// phrase before the number settles it; failing that, a phrase of the dotted DNI list counts if no
// quantity phrase stands before the number and the line carries a DNI label.
void dni_con_puntos(PasadaDeLasReglas& p, size_t i) {
  if (!forma_de_dni_con_puntos(palabra(p, i))) return;
  const size_t inicio = p.palabras[i].inicio;
  bool cuenta = frase_antes(p, inicio, p.catalogo.frases_de_documento);
  if (!cuenta)
    cuenta = frase_antes(p, inicio, datos::frases_de_dni_ar_con_puntos) &&
             !frase_antes(p, inicio, datos::frases_de_cantidad_ante_numero_con_puntos_ar) &&
             etiqueta_de_linea_antes<datos::rellenos_de_etiqueta_de_linea, datos::rotulos_de_dni_ar>(p, i);
  if (cuenta) p.tramos.push_back({inicio, p.palabras[i].fin, categoria::kArDni, 2, 0});
}

// Whether word j, folded, is an entry of the list; false past the word list's end.
bool en_lista(const PasadaDeLasReglas& p, size_t j, const ListaVelada& lista) noexcept {
  return j < p.palabras.size() && token_en_lista_plegada(p.texto, p.palabras, j, lista);
}

// The two byte pairs are "á" and "Á" in UTF-8.
bool con_a_acentuada(std::string_view w) noexcept {
  return w.find("\xC3\xA1") != std::string_view::npos || w.find("\xC3\x81") != std::string_view::npos;
}

bool de_las_listas_del_tramite(const PasadaDeLasReglas& p, size_t j) {
  return en_lista(p, j, datos::antes_de_tramite_ar) || en_lista(p, j, datos::enlaces_de_tramite_ar) ||
         en_lista(p, j, datos::despues_de_tramite_ar);
}

// The number has no check digit tested here, so the words around it carry all the proof: a keyword
// at most four words back on the same line, nothing but listed words between it and the number,
// and one further sign that the keyword is meant in this sense.
void tramite(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra(p, i);
  if (w.size() != 11 || !son_cifras_ascii(w)) return;
  const size_t inferior = i < 4 ? 0 : i - 4;
  size_t clave = i;
  // The walk goes from the nearest word outwards and stops at the first keyword. For i = 6 it
  // reads words 5, 4, 3 and 2; a line break met before a keyword ends the check.
  for (size_t j = i; j-- > inferior;) {
    if (!sin_salto_entre_palabras(p.texto, p.palabras, j, j + 1)) return;
    if (en_lista(p, j, datos::contexto_tramite_ar)) {
      clave = j;
      break;
    }
  }
  if (clave == i) return;
  for (size_t j = clave + 1; j < i; ++j)
    if (!de_las_listas_del_tramite(p, j)) return;
  const bool acento = con_a_acentuada(palabra(p, clave));
  const bool antes = clave > 0 && (en_lista(p, clave - 1, datos::antes_de_tramite_ar) ||
                                   (clave > 1 && en_lista(p, clave - 1, datos::enlaces_de_tramite_ar) &&
                                    en_lista(p, clave - 2, datos::antes_de_tramite_ar)));
  // `clave + 2` can lie past the last word when the keyword stands right before a number that ends
  // the text; `en_lista` answers false there.
  const bool despues = en_lista(p, clave + 1, datos::despues_de_tramite_ar) ||
                       (en_lista(p, clave + 1, datos::enlaces_de_tramite_ar) &&
                        en_lista(p, clave + 2, datos::despues_de_tramite_ar));
  if (acento || antes || despues) p.tramos.push_back({p.palabras[i].inicio, p.palabras[i].fin, categoria::kArTramite, 2, 0});
}

}  // namespace

// The first ten digits are weighted and summed modulo 11, and the last must be 11 minus the
// remainder, or 0 for remainder 0. For 20-12345678 the sum is 148, the remainder 5 and the check
// digit 6.
bool cuit_valido(std::span<const uint8_t, 11> d) noexcept {
  static constexpr uint8_t kPesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
  uint32_t suma = 0;
  for (size_t k = 0; k < 10; ++k) suma += d[k] * kPesos[k];
  const uint32_t r = suma % 11;
  // Remainder 1 would ask for a check digit of 10, which no single digit can be.
  if (r == 1) return false;
  return (r == 0 ? 0 : 11 - r) == d[10];
}

// Each block has its own check digit: d[7] closes the first seven digits and d[21] the thirteen
// from d[8]. For 1234567 the sum is 116, so d[7] must be 4. The outer modulo turns 10 into 0 when
// a sum is a multiple of ten.
bool cbu_valido(std::span<const uint8_t, 22> d) noexcept {
  static constexpr uint8_t kBanco[7] = {7, 1, 3, 9, 7, 1, 3};
  static constexpr uint8_t kCuenta[4] = {3, 9, 7, 1};
  uint32_t suma = 0;
  for (size_t k = 0; k < 7; ++k) suma += d[k] * kBanco[k];
  if ((10 - suma % 10) % 10 != d[7]) return false;
  suma = 0;
  for (size_t k = 0; k < 13; ++k) suma += d[8 + k] * kCuenta[k % 4];
  return (10 - suma % 10) % 10 == d[21];
}

void argentinos_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  // Each check opens on the word's length: the CUIT in 11 to 15 bytes, the CBU in 22 or 23
  // or as a first block of 8, the dotted DNI in 9 or 10, the procedure number in 11.
  const size_t largo = p.palabras[i].fin - p.palabras[i].inicio;
  // These lengths are tested again inside each check, so a new written form has to be let in at
  // both places.
  if (largo >= 11 && largo <= 15) cuit(p, i);
  if (largo == 22 || largo == 23 || largo == 8) cbu(p, i);
  if (largo == 9 || largo == 10) dni_con_puntos(p, i);
  // A word of eleven digits goes through both `cuit` and this check, and neither looks at what the
  // other added: one word can receive two spans.
  if (largo == 11) tramite(p, i);
}

}  // namespace motor
