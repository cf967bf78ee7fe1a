#include "motor/texto/pruebas_de_caracteres.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "motor/comun/utf8.h"
#include "motor/texto/predicados_de_palabras.h"

namespace motor {

namespace {

constexpr uint64_t kUnos = 0x0101010101010101ULL;
constexpr uint64_t kAltos = 0x8080808080808080ULL;

uint64_t ocho_bytes(const char* p) noexcept {
  uint64_t x;
  std::memcpy(&x, p, 8);
  return x;
}

// Whether all eight bytes lie in [lo, hi], where hi < 0x80: each byte plus (0x80 - lo) sets
// its high bit exactly when it reaches lo, plus (0x7F - hi) when it passes hi. No byte
// carries into the next, since every byte is below 0x80 when the sums are taken.
constexpr bool ocho_en_rango(uint64_t x, uint8_t lo, uint8_t hi) noexcept {
  if (x & kAltos) return false;
  const uint64_t desde = x + kUnos * (0x80u - lo);
  const uint64_t pasado = x + kUnos * (0x7Fu - hi);
  return (desde & kAltos) == kAltos && (pasado & kAltos) == 0;
}

uint32_t cuatro_bytes(const char* p) noexcept {
  uint32_t x;
  std::memcpy(&x, p, 4);
  return x;
}

// Every stretch is compared in whole words with no byte loop: from eight bytes on, eight at
// a time and the last eight overlapping the one before; from four, the first four and the
// last four; below, the first, middle and last bytes, which cover up to three. Whether all
// bytes lie in the range does not depend on their order, nor on a byte looked at twice.
// Inlined wherever it is called, so a constant range folds into the word constants.
[[gnu::always_inline]] inline bool todo_en_rango(std::string_view s, uint8_t lo, uint8_t hi) noexcept {
  const char* p = s.data();
  const size_t n = s.size();
  if (n >= 8) {
    for (size_t k = 0; k + 8 < n; k += 8)
      if (!ocho_en_rango(ocho_bytes(p + k), lo, hi)) return false;
    return ocho_en_rango(ocho_bytes(p + n - 8), lo, hi);
  }
  if (n >= 4) return ocho_en_rango(cuatro_bytes(p) | uint64_t{cuatro_bytes(p + n - 4)} << 32, lo, hi);
  if (n == 0) return true;
  const auto en = [&](size_t k) { return static_cast<uint8_t>(static_cast<unsigned char>(p[k]) - lo) <= hi - lo; };
  return en(0) && en(n / 2) && en(n - 1);
}

bool es_raya(char32_t c) noexcept { return c == 0x2013 || c == 0x2014; }

// The character at `posicion`, or the one that ends there, is of the class; false where there
// is none. The class is a template argument, so its inline ASCII answer is no indirect call.
template <bool (*clase)(char32_t) noexcept>
bool caracter_en(std::string_view t, size_t posicion) noexcept {
  size_t siguiente;
  return posicion < t.size() && clase(leer_caracter(t, posicion, &siguiente));
}
template <bool (*clase)(char32_t) noexcept>
bool caracter_antes(std::string_view t, size_t posicion) noexcept {
  size_t inicio;
  return posicion > 0 && posicion <= t.size() && clase(leer_caracter_anterior(t, posicion, &inicio));
}

// Whether the character that ends at `fin` is one space of any width (tabs excluded).
bool espacio_antes(std::string_view t, size_t fin) noexcept {
  size_t inicio;
  leer_caracter_anterior(t, fin, &inicio);
  return largo_de_espacio(t, inicio) == fin - inicio;
}

// [s, e) one space after token i, bytes of the class.
bool tras_un_espacio(std::string_view t, std::span<const TramoDePalabra> fichas, size_t i, size_t s, size_t e,
                     uint8_t lo, uint8_t hi) noexcept {
  if (i >= fichas.size() || s < fichas[i].fin || e < s || e > t.size()) return false;
  return separado_por_un_espacio(t, fichas[i].fin, s) && todo_en_rango(t.substr(s, e - s), lo, hi);
}

}  // namespace

// ---- Unicode classes ----

bool es_letra_mayuscula_no_ascii(char32_t c) noexcept {
  return u_charType(static_cast<UChar32>(c)) == U_UPPERCASE_LETTER;
}

bool es_letra_minuscula_no_ascii(char32_t c) noexcept {
  return u_charType(static_cast<UChar32>(c)) == U_LOWERCASE_LETTER;
}

// ---- Bytes of a text ----

bool bytes_ascii_en_rango(std::string_view texto, unsigned char lo, unsigned char hi) noexcept {
  return todo_en_rango(texto, lo, hi);
}

bool todos_los_bytes_son_cifras_ascii(std::string_view texto) noexcept { return todo_en_rango(texto, '0', '9'); }

bool todos_los_bytes_son_mayusculas_ascii(std::string_view texto) noexcept { return todo_en_rango(texto, 'A', 'Z'); }

// ---- Characters of a text ----

bool empieza_por_caracter_mayuscula(std::string_view texto) noexcept {
  size_t siguiente;
  return !texto.empty() && es_caracter_mayuscula(leer_caracter(texto, 0, &siguiente));
}

bool empieza_por_letra_mayuscula(std::string_view texto) noexcept {
  size_t siguiente;
  return !texto.empty() && es_letra_mayuscula(leer_caracter(texto, 0, &siguiente));
}

bool tiene_letra_o_cifra(std::string_view texto) noexcept {
  for (size_t p = 0; p < texto.size();)
    if (es_letra_o_cifra(leer_caracter(texto, p, &p))) return true;
  return false;
}

// ---- Neighbours ----

bool empieza_por_alfanumerico_no_ascii(std::string_view texto, size_t posicion) noexcept {
  return caracter_en<es_letra_o_cifra>(texto, posicion);
}

bool alfanumerico_antes_no_ascii(std::string_view texto, size_t posicion) noexcept {
  return caracter_antes<es_letra_o_cifra>(texto, posicion);
}

bool alfanumerico_ascii_en(std::string_view texto, size_t posicion) noexcept {
  return posicion < texto.size() && es_alfanumerico_ascii(texto[posicion]);
}

bool pegado_a_alfanumerico(std::string_view texto, size_t inicio, size_t fin) noexcept {
  return (inicio > 0 && alfanumerico_ascii_en(texto, inicio - 1)) || alfanumerico_ascii_en(texto, fin);
}

bool pegado_a_alfanumerico_o_guion(std::string_view texto, size_t inicio, size_t fin) noexcept {
  // The byte before a character boundary is the last byte of a character; only an ASCII one
  // can be a hyphen, a digit or an ASCII letter, so no decoding is needed.
  const auto pega = [](unsigned char c) { return c == '-' || es_alfanumerico_ascii(c); };
  if (inicio > 0 && inicio <= texto.size() && pega(static_cast<unsigned char>(texto[inicio - 1]))) return true;
  return fin < texto.size() && pega(static_cast<unsigned char>(texto[fin]));
}

bool es_raya(std::string_view texto, size_t posicion) noexcept { return caracter_en<es_raya>(texto, posicion); }

bool raya_antes(std::string_view texto, size_t posicion) noexcept { return caracter_antes<es_raya>(texto, posicion); }

bool empieza_un_campo(std::string_view texto, size_t posicion) noexcept {
  size_t p = std::min(posicion, texto.size());
  while (p > 0) {
    size_t inicio;
    const char32_t c = leer_caracter_anterior(texto, p, &inicio);
    if (c == U'\t' || espacio_antes(texto, p)) {
      p = inicio;
      continue;
    }
    return c == U',' || c == U':' || c == U';' || c == U'\n' || c == U'|' || c == 0xB7;
  }
  return true;
}

bool termina_en_dolar(std::string_view texto, size_t posicion) noexcept {
  size_t p = std::min(posicion, texto.size());
  while (p > 0) {
    size_t inicio;
    const char32_t c = leer_caracter_anterior(texto, p, &inicio);
    if (!es_espacio(c)) return c == U'$';
    p = inicio;
  }
  return false;
}

// ---- Runs ----

bool siguiente_en_digitos(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, size_t s,
                          size_t e) noexcept {
  return tras_un_espacio(texto, fichas, i, s, e, '0', '9');
}

bool separado_por_un_espacio(std::string_view texto, size_t fin_anterior, size_t inicio_siguiente) noexcept {
  if (inicio_siguiente > texto.size() || fin_anterior > inicio_siguiente) return false;
  return coincide_con_espacios_flexibles(texto.substr(fin_anterior, inicio_siguiente - fin_anterior), " ");
}

bool cifras_tras_un_espacio(std::string_view texto, size_t p, size_t s, size_t e) noexcept {
  if (s != p + 1 || texto[p] != ' ' || e <= s) return false;
  for (size_t k = s; k < e; ++k)
    if (texto[k] < '0' || texto[k] > '9') return false;
  return true;
}

bool mayusculas_tras_un_espacio(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, size_t s,
                                size_t e) noexcept {
  return tras_un_espacio(texto, fichas, i, s, e, 'A', 'Z');
}

bool hay_no_digito(std::string_view rango) noexcept { return !cifras_ascii_o_vacio(rango); }

bool hay_no_digito(std::string_view primero, std::string_view segundo) noexcept {
  return hay_no_digito(primero) || hay_no_digito(segundo);
}

bool hay_no_letra(std::string_view texto) noexcept {
  for (size_t p = 0; p < texto.size();) {
    if (!es_letra(leer_caracter(texto, p, &p))) return true;
  }
  return false;
}

bool son_letras_o_puntos(std::string_view texto) noexcept {
  if (texto.empty()) return false;
  for (size_t p = 0; p < texto.size();) {
    const char32_t c = leer_caracter(texto, p, &p);
    if (c != U'.' && !es_letra(c)) return false;
  }
  return true;
}

bool contiene_byte(char byte, std::string_view rango) noexcept {
  return !rango.empty() && std::memchr(rango.data(), static_cast<unsigned char>(byte), rango.size()) != nullptr;
}

// ---- Builders ----

std::string plegar_a_letras_y_cifras_ascii(std::string_view rango) {
  // Written into a buffer as long as the range, which the kept characters never outgrow (each
  // is one byte from a character of one byte or more), and cut to length once.
  // An ASCII byte is looked up in a table of what it keeps (0 for nothing) and written
  // without a branch; only the other characters are decoded and folded.
  static constexpr auto kGuardado = [] {
    std::array<char, 0x80> t{};
    for (char32_t c = 0; c < 0x80; ++c)
      if (es_alfanumerico_ascii(c)) t[c] = a_minuscula_ascii(static_cast<char>(c));
    return t;
  }();
  // A short ASCII word, most of those asked, is kept on the stack and copied once into a
  // string that holds it in itself.
  constexpr size_t kEnPila = 15;
  if (rango.size() <= kEnPila) {
    char pila[kEnPila];
    size_t escritos = 0, p = 0;
    for (; p < rango.size(); ++p) {
      const auto b = static_cast<unsigned char>(rango[p]);
      if (b >= 0x80) break;
      pila[escritos] = kGuardado[b];
      escritos += kGuardado[b] != 0;
    }
    if (p == rango.size()) return std::string(pila, escritos);
  }
  std::string salida(rango.size(), '\0');
  char* destino = salida.data();
  size_t escritos = 0;
  for (size_t p = 0; p < rango.size();) {
    const auto b = static_cast<unsigned char>(rango[p]);
    if (b < 0x80) {
      destino[escritos] = kGuardado[b];
      escritos += kGuardado[b] != 0;
      ++p;
      continue;
    }
    const char32_t c = plegar_caracter(leer_caracter_no_ascii(rango, p, &p));
    if (es_alfanumerico_ascii(c)) destino[escritos++] = static_cast<char>(c);
  }
  salida.resize(escritos);
  return salida;
}

std::optional<CifrasJuntas> juntar_grupos_de_digitos(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                     size_t a, size_t largo) {
  const auto de_cifras = [&](size_t k) {
    return fichas[k].fin > fichas[k].inicio && fichas[k].fin <= texto.size() &&
           cifras_ascii_o_vacio(texto_de_la_palabra(texto, fichas[k]));
  };
  if (a >= fichas.size() || !de_cifras(a)) return std::nullopt;
  // The groups are counted first and their digits gathered only for a run of the length
  // asked: most runs are of another, and building their digits cost a call per group.
  size_t juntas = fichas[a].fin - fichas[a].inicio;
  size_t ultimo = a;
  while (juntas < largo && ultimo + 1 < fichas.size()) {
    const size_t k = ultimo + 1;
    const size_t tras = fichas[ultimo].fin;
    // Most gaps are one plain space, which needs no call to be told apart.
    const bool un_espacio = (fichas[k].inicio == tras + 1 && tras < texto.size() && texto[tras] == ' ') ||
                            separado_por_un_espacio(texto, tras, fichas[k].inicio);
    if (!un_espacio || !de_cifras(k)) break;
    juntas += fichas[k].fin - fichas[k].inicio;
    ultimo = k;
  }
  if (juntas != largo) return std::nullopt;
  // A run that is only part of a longer number is no number of its own.
  size_t otro;
  if (fichas[a].inicio > 0 && es_digito(leer_caracter_anterior(texto, fichas[a].inicio, &otro))) return std::nullopt;
  const size_t fin = fichas[ultimo].fin;
  if (fin < texto.size() && es_digito(leer_caracter(texto, fin, &otro))) return std::nullopt;
  std::string cifras;
  cifras.reserve(juntas);
  for (size_t k = a; k <= ultimo; ++k) cifras += texto_de_la_palabra(texto, fichas[k]);
  return CifrasJuntas{std::move(cifras), fin};
}

std::optional<std::string> numero_con_puntos(std::string_view rango) {
  const size_t primer_punto = rango.find('.');
  if (primer_punto == std::string_view::npos || primer_punto == 0 || primer_punto > 3) return std::nullopt;
  if (!cifras_ascii_o_vacio(rango.substr(0, primer_punto))) return std::nullopt;
  std::string cifras(rango.substr(0, primer_punto));
  for (size_t p = primer_punto; p < rango.size(); p += 4) {
    // Here rango[p] is a dot, and a group of exactly three digits must follow it.
    if (p + 4 > rango.size() || !cifras_ascii_o_vacio(rango.substr(p + 1, 3))) return std::nullopt;
    if (p + 4 < rango.size() && rango[p + 4] != '.') return std::nullopt;
    cifras += rango.substr(p + 1, 3);
  }
  return cifras;
}

std::vector<size_t> largos_de_trozos(std::string_view rango, char32_t separador) {
  std::string sep;
  anadir_utf8(sep, separador);
  std::vector<size_t> largos;
  size_t desde = 0;
  for (size_t p; (p = rango.find(sep, desde)) != std::string_view::npos; desde = p + sep.size()) {
    largos.push_back(p - desde);
  }
  largos.push_back(rango.size() - desde);
  return largos;
}

std::vector<size_t> tokens_anteriores_en_la_linea(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                  size_t inferior, size_t actual) {
  std::vector<size_t> indices;
  if (actual >= fichas.size()) return indices;
  for (size_t k = actual; k > inferior; --k) {
    const size_t desde = fichas[k - 1].fin, hasta = fichas[k].inicio;
    if (hasta > desde && contiene_byte('\n', hueco_entre_palabras(texto, fichas[k - 1], fichas[k]))) break;
    indices.push_back(k - 1);
  }
  return indices;
}

bool coincide_con_espacios_flexibles_en_general(std::string_view texto, std::string_view literal) noexcept {
  // Every character of the literal takes one byte of the text at least.
  if (texto.size() < literal.size()) return false;
  size_t j = 0;
  for (const char l : literal) {
    if (l == ' ') {
      const size_t n = largo_de_espacio(texto, j);
      if (n == 0) return false;
      j += n;
      continue;
    }
    if (l == '\n' || l == '\r') {
      for (size_t n; j < texto.size();) {
        if (texto[j] == '\t') {
          ++j;
        } else if ((n = largo_de_espacio(texto, j)) > 0) {
          j += n;
        } else {
          break;
        }
      }
    }
    if (j >= texto.size() || texto[j] != l) return false;
    ++j;
  }
  return j == texto.size();
}

}  // namespace motor
