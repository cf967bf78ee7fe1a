#include "motor/texto/entre_corchetes.h"

#include <unicode/uchar.h>

#include <bit>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr uint64_t kLargoMaximoDelTramo = 43;
constexpr uint64_t kVentana = 48;
constexpr size_t kCaracteresMaximos = 40;

// The bytes looked for are ASCII, which never occur inside a multi-byte character, so the
// windows are read as bytes without cutting a character, sixteen at a time: a placeholder
// test runs on every candidate span, and most windows hold none of the three bytes.
bool es_limite_de_corchete(char c) noexcept { return c == '[' || c == ']' || c == '\n'; }

#if defined(__SSE2__)
unsigned limites_de_corchete(const char* d) noexcept {
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
      _mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8('[')), _mm_cmpeq_epi8(c, _mm_set1_epi8(']'))),
      _mm_cmpeq_epi8(c, _mm_set1_epi8('\n')))));
}
#endif

// The last "[", "]" or line feed of t[desde, hasta), or npos.
uint64_t ultimo_limite(std::string_view t, uint64_t desde, uint64_t hasta) noexcept {
  uint64_t p = hasta;
#if defined(__SSE2__)
  for (; p - desde >= 16; p -= 16)
    if (const unsigned m = limites_de_corchete(t.data() + p - 16); m != 0)
      return p - 16 + (31U - static_cast<unsigned>(std::countl_zero(m)));
#endif
  while (p > desde)
    if (es_limite_de_corchete(t[--p])) return p;
  return std::string_view::npos;
}

// The first "[", "]" or line feed of t[desde, hasta), or npos.
uint64_t primer_limite(std::string_view t, uint64_t desde, uint64_t hasta) noexcept {
  uint64_t p = desde;
#if defined(__SSE2__)
  for (; hasta - p >= 16; p += 16)
    if (const unsigned m = limites_de_corchete(t.data() + p); m != 0)
      return p + static_cast<unsigned>(std::countr_zero(m));
#endif
  for (; p < hasta; ++p)
    if (es_limite_de_corchete(t[p])) return p;
  return std::string_view::npos;
}

std::optional<uint64_t> corchete_de_apertura(std::string_view t, uint64_t inicio) {
  if (t[inicio] == '[') return inicio;
  const uint64_t limite = inicio >= kVentana ? inicio - kVentana : 0;
  const uint64_t p = ultimo_limite(t, limite, inicio);
  if (p != std::string_view::npos && t[p] == '[') return p;
  return std::nullopt;
}

std::optional<uint64_t> corchete_de_cierre(std::string_view t, uint64_t fin) {
  if (t[fin - 1] == ']') return fin - 1;
  const uint64_t limite = std::min<uint64_t>(t.size(), fin + kVentana);
  const uint64_t p = primer_limite(t, fin, limite);
  if (p != std::string_view::npos && t[p] == ']') return p;
  return std::nullopt;
}

bool es_de_mascara(char32_t c) {
  return c == ' ' || c == '*' || c == '-' || c == '.' || c == 'X' || c == 'x' || c == '_' || c == 0xB7;
}

// A word of letters only; all in lower case, or a common word the label tables know.
bool palabra_de_rotulo(std::string_view palabra) {
  bool solo_minusculas = true;
  for (size_t p = 0; p < palabra.size();) {
    const char32_t c = leer_caracter(palabra, p, &p);
    if (!es_letra(c)) return false;
    if (!es_caracter_minuscula(c)) solo_minusculas = false;
  }
  return solo_minusculas || es_palabra_comun_indexada(palabra).has_value();
}

// The last white-space word of a text trimmed of white space at both ends.
size_t inicio_de_la_ultima_palabra(std::string_view t) {
  size_t p = t.size();
  while (p > 0) {
    size_t antes;
    if (es_espacio(leer_caracter_anterior(t, p, &antes))) break;
    p = antes;
  }
  return p;
}

// Walked in place: the content is at most 40 characters, but a placeholder test runs on
// every candidate span, so it allocates nothing.
bool contenido_de_marcador_de_posicion(std::string_view contenido) {
  size_t caracteres = 0;
  bool mascara = true;
  for (size_t p = 0; p < contenido.size();) {
    mascara = es_de_mascara(leer_caracter(contenido, p, &p)) && mascara;
    if (++caracteres > kCaracteresMaximos) return false;
  }
  if (caracteres == 0) return false;
  if (mascara) return true;
  std::string_view palabras = contenido;
  const size_t ultima = inicio_de_la_ultima_palabra(contenido);
  if (son_cifras_ascii_de_largo(contenido.substr(ultima), 1, 3)) palabras = recortar_espacios(contenido.substr(0, ultima));
  if (palabras.empty()) return false;
  bool rotulo = true;
  por_trozos_sin_blancos(palabras, [&](size_t a, size_t b) { rotulo = rotulo && palabra_de_rotulo(palabras.substr(a, b - a)); });
  return rotulo;
}

}  // namespace

bool entre_corchetes(std::string_view texto, uint64_t inicio, uint64_t fin) {
  if (!(inicio < fin && fin <= texto.size() && fin - inicio < kLargoMaximoDelTramo)) return false;
  if (!es_frontera_de_caracter(texto, inicio) || !es_frontera_de_caracter(texto, fin)) return false;
  const std::optional<uint64_t> abre = corchete_de_apertura(texto, inicio);
  const std::optional<uint64_t> cierra = abre ? corchete_de_cierre(texto, fin) : std::nullopt;
  if (!cierra || *abre >= *cierra) return false;
  const std::string_view dentro = texto.substr(*abre + 1, *cierra - *abre - 1);
  if (dentro.find_first_of("\n[]") != std::string_view::npos) return false;
  return contenido_de_marcador_de_posicion(recortar_espacios(dentro));
}

}  // namespace motor
