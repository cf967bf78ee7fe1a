/*
 * Checks the control characters of Chilean, Uruguayan, Peruvian and Colombian identifiers, and
 * reads the text around a candidate for signs that it belongs to a Uruguayan list. A validator
 * tests the shape of its input first and then hands the digits to one of two weighted sums, whose
 * remainder decides the expected control. The plate helpers serve both the test of the text before
 * a candidate and the count over a whole text; that count asks for a date or card after the plate,
 * and the card branch goes back to the identity-card rule. The strong country signal asks the
 * plain signal first and scans lines and plates only when it holds.
 */
#include "motor/reglas/paises/comprobaciones_del_cono_sur.h"

#include <array>
#include <cstdint>
#include <vector>

#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/paises/senales_de_pais.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor::paises {

namespace {

// Sum of digit times weight, the weights read from the rightmost digit leftwards. Digits past
// the last weight weigh nothing, so the sum never reads outside the weights whatever its caller
// checked of the length.
template <size_t N>
uint32_t suma_desde_la_derecha(std::string_view cifras, const std::array<uint32_t, N>& pesos) noexcept {
  uint32_t s = 0;
  // A number shorter than the weights uses only the first of them, which gives the same sum as
  // filling it with leading zeros.
  const size_t n = cifras.size() < N ? cifras.size() : N;
  for (size_t k = 0; k < n; ++k)
    s += static_cast<uint32_t>(cifras[cifras.size() - 1 - k] - '0') * pesos[k];
  return s;
}

// Sum of digit times weight from the left, for fixed-length numbers.
template <size_t N>
uint32_t suma_desde_la_izquierda(std::string_view cifras, const std::array<uint32_t, N>& pesos) noexcept {
  uint32_t s = 0;
  // Reads exactly N digits without testing the length, so the caller must have checked it. Digits
  // after the first N, such as a trailing control digit, stay out of the sum.
  for (size_t k = 0; k < N; ++k) s += static_cast<uint32_t>(cifras[k] - '0') * pesos[k];
  return s;
}

// Plate "ABC 1234" or "ABC1234" at [p, p + largo); the first letter A-S.
bool es_matricula(std::string_view texto, size_t p, bool con_espacio) noexcept {
  const size_t largo = con_espacio ? 8 : 7;
  if (p + largo > texto.size()) return false;
  const char primera = texto[p];
  if (primera < 'A' || primera > 'S') return false;
  if (!es_mayuscula_ascii(texto[p + 1]) || !es_mayuscula_ascii(texto[p + 2])) return false;
  size_t q = p + 3;
  // The index moves past the space only in the spaced form; in the other, the short circuit leaves
  // it on the first digit.
  if (con_espacio && texto[q++] != ' ') return false;
  for (size_t k = 0; k < 4; ++k)
    if (!es_cifra_ascii(texto[q + k])) return false;
  return true;
}

// The plate at `p` begins a cell: the text or its line starts there (spaces and tabs
// aside), or a tab or two spaces stand just before it.
bool empieza_celda(std::string_view texto, size_t p) noexcept {
  if (p == 0) return true;
  if (texto[p - 1] == '\t') return true;
  if (p >= 2 && texto[p - 1] == ' ' && texto[p - 2] == ' ') return true;
  // One space after a line break reaches this walk and is accepted. In "Auto SBA 1234" the walk
  // stops at the "o", so the plate is refused.
  size_t q = p;
  while (q > 0 && (texto[q - 1] == ' ' || texto[q - 1] == '\t')) --q;
  return q == 0 || texto[q - 1] == '\n';
}

bool en_lista(const ListaVelada& lista, std::string_view palabra) noexcept {
  return buscar_plegado_en_lista_velada(lista, palabra);
}

// A line heads a vehicle list: it starts with a heading word, or a heading word is followed
// (linking words aside) by a two-word department or by an issuing body and its department.
bool linea_de_lista_de_vehiculos(std::string_view linea) {
  const std::vector<std::string_view> palabras = trozos_sin_blancos(linea);
  if (palabras.empty()) return false;
  if (en_lista(datos::uruguay_fuerte_rotulos, palabras[0])) return true;
  for (size_t v = 0; v < palabras.size(); ++v) {
    if (!en_lista(datos::uruguay_fuerte_rotulos, palabras[v])) continue;
    // With "vehículos de Cerro Largo", v stands on the heading word, w passes "de", and the pair
    // tested is "Cerro" and "Largo".
    size_t w = v + 1;
    while (w < palabras.size() && en_lista(datos::uruguay_fuerte_rellenos, palabras[w])) ++w;
    if (w + 1 >= palabras.size()) continue;
    const std::string_view a = palabras[w];
    const std::string_view b = palabras[w + 1];
    if ((en_lista(datos::primeras_palabras_de_departamento_uy, a) && en_lista(datos::segundas_palabras_de_departamento_uy, b)) ||
        (en_lista(datos::emisores_de_placas_uy, a) && en_lista(datos::departamentos_y_calificativos_uy, b)))
      return true;
  }
  return false;
}

bool alguna_linea_de_lista_de_vehiculos(std::string_view texto) {
  size_t desde = 0;
  // The equality lets an empty last line have its round; after it, desde is one past the size and
  // the loop ends.
  while (desde <= texto.size()) {
    size_t hasta = texto.find('\n', desde);
    if (hasta == std::string_view::npos) hasta = texto.size();
    std::string_view linea = texto.substr(desde, hasta - desde);
    // Lines ending in CR LF would otherwise carry the CR into their last word.
    if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
    if (linea_de_lista_de_vehiculos(linea)) return true;
    desde = hasta + 1;
  }
  return false;
}

// Plates that begin a cell and are followed by a date or an identity card; stops at three.
size_t matriculas_que_cuentan(std::string_view texto) noexcept {
  size_t cuenta = 0;
  // Seven bytes is the shortest plate. Moving on by one byte cannot count a plate twice, because a
  // start inside it no longer has three letters in a row.
  for (size_t p = 0; p + 7 <= texto.size() && cuenta < 3; ++p) {
    bool con_espacio = es_matricula(texto, p, true);
    if (!con_espacio && !es_matricula(texto, p, false)) continue;
    const size_t fin = p + (con_espacio ? 8 : 7);
    if (fin < texto.size() && (es_cifra_ascii(texto[fin]) || es_letra_ascii(texto[fin]))) continue;
    if (alfanumerico_antes(texto, p) || !empieza_celda(texto, p)) continue;
    // The test wants a space at fin, so a plate followed by a tab does not count.
    if (fecha_o_cedula_despues(texto, fin)) ++cuenta;
  }
  return cuenta;
}

// The part of the strong Uruguay signal beyond the plain one.
bool lista_de_vehiculos_del_texto(std::string_view texto) {
  // The count stops at three, so a higher threshold here would need a higher limit in that loop
  // too.
  return alguna_linea_de_lista_de_vehiculos(texto) && matriculas_que_cuentan(texto) >= 3;
}

}  // namespace

bool rut_chileno_valido(std::string_view cifras, char control) noexcept {
  if (cifras.empty() || cifras.size() > 8 || !cifras_ascii_o_vacio(cifras)) return false;
  static constexpr std::array<uint32_t, 8> kPesos{2, 3, 4, 5, 6, 7, 2, 3};
  // For "12345678" the sum is 16 + 21 + 24 + 25 + 24 + 21 + 4 + 3 = 138, the remainder 6 and the
  // control 5.
  const uint32_t r = suma_desde_la_derecha(cifras, kPesos) % 11;
  const char esperado = r == 0 ? '0' : r == 1 ? 'K' : static_cast<char>('0' + (11 - r));
  return a_mayuscula_ascii(control) == esperado;
}

bool rut_chileno_de_siete_valido(std::string_view cifras, char control) noexcept {
  // Leading zeros add nothing to the weighted sum, so the seven-digit reading is the RUT
  // rule itself.
  if (cifras.size() > 7) return false;
  return rut_chileno_valido(cifras, control);
}

bool cedula_uruguaya_valida(std::string_view cifras, char control) noexcept {
  if ((cifras.size() != 6 && cifras.size() != 7) || !cifras_ascii_o_vacio(cifras) || !es_cifra_ascii(control)) return false;
  // The weights are stored reversed so that a six-digit number simply leaves out the 2 that
  // belongs to the first of seven places.
  static constexpr std::array<uint32_t, 7> kPesos{4, 3, 6, 7, 8, 9, 2};  // 2, 9, 8, 7, 6, 3, 4 from the left
  const uint32_t s = suma_desde_la_derecha(cifras, kPesos);
  // For "1234567" the sum is 148, so the control is 10 - 8 = 2. The outer modulo turns the 10 of a
  // sum ending in 0 into 0.
  return static_cast<uint32_t>(control - '0') == (10 - s % 10) % 10;
}

bool rut_uruguayo_valido(std::string_view cifras) noexcept {
  if (cifras.size() != 12 || !cifras_ascii_o_vacio(cifras)) return false;
  // The length test above must come first: substr throws when its start lies past the end, and
  // this function is noexcept.
  if (cifras.substr(8, 3) != "001") return false;
  static constexpr std::array<uint32_t, 11> kPesos{4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  const uint32_t r = suma_desde_la_izquierda(cifras, kPesos) % 11;
  // A remainder of 1 would ask for 10, which no single digit can hold.
  if (r == 1) return false;
  // For "211234560019" the first eleven digits sum to 145, the remainder is 2 and the last digit
  // must be 9.
  const uint32_t esperado = r == 0 ? 0 : 11 - r;
  return static_cast<uint32_t>(cifras[11] - '0') == esperado;
}

bool dni_peruano_valido(std::string_view cifras, char control) noexcept {
  if (cifras.size() != 8 || !cifras_ascii_o_vacio(cifras)) return false;
  static constexpr std::array<uint32_t, 8> kPesos{3, 2, 7, 6, 5, 4, 3, 2};
  static constexpr std::string_view kCifras = "65432110987";
  static constexpr std::string_view kLetras = "KJIHGFEDCBA";
  // The remainder, 0 to 10, indexes both eleven-character tables. For "12345678" the sum is 138
  // and the index 6, which names "1" and "E".
  const uint32_t i = suma_desde_la_izquierda(cifras, kPesos) % 11;
  const char c = a_mayuscula_ascii(control);
  return c == kCifras[i] || c == kLetras[i];
}

bool ruc_peruano_valido(std::string_view cifras) noexcept {
  if (cifras.size() != 11 || !cifras_ascii_o_vacio(cifras)) return false;
  static constexpr std::array<uint32_t, 10> kPesos{5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
  const uint32_t r = suma_desde_la_izquierda(cifras, kPesos) % 11;
  // Remainders 0 and 1 give 1 and 0, the last digits of 11 and 10. For "20131312955" the sum is
  // 94, the remainder 6 and the control 5.
  const uint32_t esperado = r < 2 ? 1 - r : 11 - r;
  return static_cast<uint32_t>(cifras[10] - '0') == esperado;
}

bool nit_colombiano_valido(std::string_view cifras, char control) noexcept {
  if (cifras.empty() || cifras.size() > 15 || !cifras_ascii_o_vacio(cifras) || !es_cifra_ascii(control)) return false;
  static constexpr std::array<uint32_t, 15> kPesos{3, 7, 13, 17, 19, 23, 29, 37, 41, 43, 47, 53, 59, 67, 71};
  const uint32_t r = suma_desde_la_derecha(cifras, kPesos) % 11;
  // Here remainders 0 and 1 stand for themselves, unlike in the RUC rule. For "800197268" the sum
  // is 733, the remainder 7 and the control 4.
  const uint32_t esperado = r < 2 ? r : 11 - r;
  return static_cast<uint32_t>(control - '0') == esperado;
}

bool matricula_uruguaya_en_celda(std::string_view texto, size_t n) noexcept {
  // Requiring n past 8 keeps n - 9 and n - 8 below from wrapping around. A second space before n
  // is refused, since the plate must end right at n - 2.
  if (n <= 8 || n > texto.size() || texto[n - 1] != ' ' || texto[n - 2] == ' ') return false;
  size_t p;
  if (es_matricula(texto, n - 9, true))
    p = n - 9;
  else if (es_matricula(texto, n - 8, false))
    p = n - 8;
  else
    return false;
  if (p > 0 && (es_cifra_ascii(texto[p - 1]) || es_letra_ascii(texto[p - 1]))) return false;
  return empieza_celda(texto, p);
}

bool fecha_o_cedula_despues(std::string_view texto, size_t posicion) noexcept {
  if (posicion >= texto.size() || texto[posicion] != ' ') return false;
  size_t p = posicion;
  while (p < texto.size() && texto[p] == ' ') ++p;
  auto correr_cifras = [&](size_t desde) {
    size_t q = desde;
    while (q < texto.size() && es_cifra_ascii(texto[q])) ++q;
    return q;
  };
  const size_t fin = correr_cifras(p);
  const size_t j = fin - p;
  // The length of the first digit run picks the shape: one or two digits can only open a date, six
  // or seven only a card. A date is judged by the lengths of its parts, not their values:
  // "3/7/2021" passes, "3/7/20211" has a five-digit year and fails.
  if ((j == 1 || j == 2) && fin < texto.size() && texto[fin] == '/') {
    const size_t fin_mes = correr_cifras(fin + 1);
    const size_t mes = fin_mes - (fin + 1);
    if (mes < 1 || mes > 2 || fin_mes >= texto.size() || texto[fin_mes] != '/') return false;
    const size_t fin_anio = correr_cifras(fin_mes + 1);
    return fin_anio - (fin_mes + 1) == 4;
  }
  if ((j == 6 || j == 7) && fin + 1 < texto.size() && texto[fin] == '-' && es_cifra_ascii(texto[fin + 1])) {
    // The control digit must end its word, so "1234567-23" and "1234567-2a" are refused before any
    // sum is made.
    if (fin + 2 < texto.size() && (es_cifra_ascii(texto[fin + 2]) || es_letra_ascii(texto[fin + 2]))) return false;
    return cedula_uruguaya_valida(texto.substr(p, j), texto[fin + 1]);
  }
  return false;
}

std::optional<uint8_t> confianza_de_cedula_uruguaya(std::string_view cifras, char control, bool con_encabezado,
                                                    std::optional<std::string_view> encabezado,
                                                    std::string_view escrito) {
  if (con_encabezado && encabezado) {
    static const TablaDeFrases* const kTablas[] = {&datos::frases_de_cedula_uy_comunes,
                                                   &datos::frases_de_cedula_uy_explicitas};
    bool hallada = false;
    // The leading plus turns the lambda into a plain function pointer. It can capture nothing, so
    // the flag reaches it as an argument.
    recorrer_frases_del_texto(*encabezado, encabezado->size(), kTablas, hallada, +[](bool& h, size_t) {
      h = true;
      return true;
    });
    if (hallada) return 2;
  }
  if (cifras.size() != 7) return std::nullopt;
  const bool con_puntos_y_guion = contiene_byte('.', escrito) && contiene_byte('-', escrito);
  // "1.000.009-2" passes both rules: the Chilean sum is 20, remainder 9, control 2, and the
  // Uruguayan sum is 38, control 2. Written with dots and hyphen it gives nothing; written
  // "1000009-2" it gives 1.
  if (con_puntos_y_guion && rut_chileno_valido(cifras, control)) return std::nullopt;
  return 1;
}

bool senales_fuertes_de_uruguay(std::string_view texto) {
  return senales_de_uruguay(texto) && lista_de_vehiculos_del_texto(texto);
}

bool senales_fuertes_de_uruguay(const PasadaDeLasReglas& p) {
  // The slot for the strong signal is reached only when the plain one holds, so other texts skip
  // the scan of lines and plates.
  return senales_de_uruguay(p) &&
         con_recuerdo(p, SenalDePais::kUruguayFuerte, [&] { return lista_de_vehiculos_del_texto(p.texto); });
}

}  // namespace motor::paises
