/*
 * Finds words beside a byte offset, splits a text at white space into trimmed words, and folds
 * characters to plain lower case. Each neighbour search first measures the space at the offset,
 * gives up when there is none, and then reads characters outwards until the word ends. The
 * splitting functions share one template driven by a byte table built at compile time, and the
 * caller's iterator carries the position from call to call.
 */
#include "motor/texto/pruebas_de_palabras.h"

#include <array>
#include <cstdint>

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// A character that may stand inside a word that `palabra_siguiente` takes.
bool es_de_palabra_siguiente(char32_t c) noexcept {
  return es_letra_o_cifra(c) || c == U'\'' || c == U'-' || c == 0xB7 || c == 0x2019;
}

// The width is the distance the decoder moved, so U+00A0 gives 2 and U+3000 gives 3. An offset at
// or past the end gives 0.
size_t ancho_del_espacio_en(std::string_view texto, size_t posicion) noexcept {
  if (posicion >= texto.size()) return 0;
  size_t sig;
  return es_espacio_de_cualquier_ancho(leer_caracter(texto, posicion, &sig)) ? sig - posicion : 0;
}

}  // namespace

size_t ancho_del_espacio_anterior(std::string_view texto, size_t posicion) noexcept {
  if (posicion == 0 || posicion > texto.size()) return 0;
  if (texto[posicion - 1] == ' ') return 1;
  // No space in the set is wider than three bytes. For U+2009 ending at 9, width 2 lands on offset
  // 7, a continuation byte, and is skipped; width 3 lands on 6 and matches.
  for (size_t ancho = 2; ancho <= 3 && ancho <= posicion; ++ancho) {
    const size_t inicio = posicion - ancho;
    if (!es_frontera_de_caracter(texto, inicio)) continue;
    // The width must match too: in " a" the character two bytes back is a space, but a one-byte
    // one that does not end at `posicion`.
    if (ancho_del_espacio_en(texto, inicio) == ancho) return ancho;
    return 0;  // the character ending here is another one
  }
  return 0;
}

std::optional<PalabraVecina> palabra_anterior(std::string_view texto, size_t posicion) noexcept {
  const size_t ancho = ancho_del_espacio_anterior(texto, posicion);
  if (ancho == 0) return std::nullopt;
  const size_t fin = posicion - ancho;
  // A line feed or tab before the space passes this test, then stops the loop below at its first
  // character, and `inicio == fin` turns that into no result.
  if (ancho_del_espacio_anterior(texto, fin) != 0) return std::nullopt;
  size_t inicio = fin;
  while (inicio > 0) {
    size_t antes;
    if (es_espacio(leer_caracter_anterior(texto, inicio, &antes))) break;
    inicio = antes;
  }
  if (inicio == fin) return std::nullopt;
  return PalabraVecina{inicio, texto.substr(inicio, fin - inicio)};
}

std::optional<PalabraVecina> palabra_siguiente(std::string_view texto, size_t posicion) noexcept {
  const size_t ancho = ancho_del_espacio_en(texto, posicion);
  if (ancho == 0) return std::nullopt;
  const size_t inicio = posicion + ancho;
  if (inicio >= texto.size() || ancho_del_espacio_en(texto, inicio) != 0) return std::nullopt;
  size_t fin = inicio;
  // A full stop is not a word character, so "Sr." after the space gives "Sr", while
  // `palabra_anterior` would keep the point. A lone hyphen is enough to make a word, so the result
  // may hold no letter.
  for (size_t sig; fin < texto.size(); fin = sig)
    if (!es_de_palabra_siguiente(leer_caracter(texto, fin, &sig))) break;
  if (fin == inicio) return std::nullopt;
  return PalabraVecina{fin, texto.substr(inicio, fin - inicio)};
}

namespace {

// What a byte is to a split at white space: ASCII white space (as `es_espacio` has it), an
// ASCII character the guard keeps, another ASCII character, or the first byte of one to
// decode. One table read a byte, where the walk would otherwise test each byte three times.
enum : uint8_t { kByteOtro = 0, kByteBlanco = 1, kByteGuardado = 2, kByteNoAscii = 3 };
using ClasesDeBytes = std::array<uint8_t, 256>;

template <typename GuardaAscii>
constexpr ClasesDeBytes clases_de_bytes(GuardaAscii guarda) {
  ClasesDeBytes t{};
  // The counter is wider than a byte so that it can reach 256 and end the loop. White space is
  // tested before `guarda`, so a guard cannot turn a separator into part of a word.
  for (char32_t c = 0; c < 256; ++c)
    t[c] = c >= 0x80                                ? kByteNoAscii
           : c == U' ' || (c >= 0x09 && c <= 0x0D) ? kByteBlanco
           : guarda(c)                             ? kByteGuardado
                                                   : kByteOtro;
  return t;
}

constexpr ClasesDeBytes kClasesLimpias = clases_de_bytes([](char32_t c) { return es_alfanumerico_ascii(c); });
constexpr ClasesDeBytes kClasesLimpiasConEt =
    clases_de_bytes([](char32_t c) { return es_alfanumerico_ascii(c) || c == U'&'; });

// The next white-space piece trimmed to its first and last character that `guarda` keeps;
// `clases` answers both tests for an ASCII byte, and only the other characters are decoded.
template <typename Guarda>
std::optional<std::string_view> siguiente_palabra_recortada(IteradorDePalabras& palabras, const ClasesDeBytes& clases,
                                                            Guarda guarda) noexcept {
  const std::string_view t = palabras.texto;
  const auto* const d = reinterpret_cast<const unsigned char*>(t.data());
  const size_t n = t.size();
  size_t pos = palabras.posicion;
  while (pos < n) {
    if (const uint8_t clase = clases[d[pos]]; clase == kByteBlanco) {
      ++pos;
      continue;
    } else if (size_t sig; clase == kByteNoAscii && es_espacio(leer_caracter_no_ascii(t, pos, &sig))) {
      pos = sig;
      continue;
    }
    // `npos` marks a piece with nothing kept so far; `tras_la_ultima` is the offset just past the
    // last kept character. For "S.L." they end as 0 and 3, which gives "S.L".
    size_t primera = std::string_view::npos, tras_la_ultima = 0;
    size_t p = pos;
    while (p < n) {
      const uint8_t clase = clases[d[p]];
      if (clase == kByteGuardado) {
        // A run of kept ASCII characters, most of a word, in a loop of its own.
        if (primera == std::string_view::npos) primera = p;
        do ++p;
        while (p < n && clases[d[p]] == kByteGuardado);
        tras_la_ultima = p;
        continue;
      }
      if (clase == kByteOtro) {
        ++p;
        continue;
      }
      if (clase == kByteBlanco) break;
      size_t sig;
      const char32_t c = leer_caracter_no_ascii(t, p, &sig);
      if (es_espacio(c)) break;
      if (guarda(c)) {
        if (primera == std::string_view::npos) primera = p;
        tras_la_ultima = sig;
      }
      p = sig;
    }
    // A piece with nothing kept, such as "--", is passed over and the outer loop goes on from its
    // end. After a word, the position rests on the white space that ended it, which the next call
    // skips.
    pos = p;
    if (primera != std::string_view::npos) {
      palabras.posicion = pos;
      return t.substr(primera, tras_la_ultima - primera);
    }
  }
  palabras.posicion = pos;
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> siguiente_palabra_limpia(IteradorDePalabras& palabras) noexcept {
  // The table decides for ASCII and the lambda for the rest, so both have to describe the same
  // kept set.
  return siguiente_palabra_recortada(palabras, kClasesLimpias, [](char32_t c) { return es_letra_o_cifra(c); });
}

std::optional<std::string_view> siguiente_palabra_limpia_con_et(IteradorDePalabras& palabras) noexcept {
  return siguiente_palabra_recortada(palabras, kClasesLimpiasConEt,
                                     [](char32_t c) { return es_letra_o_cifra(c) || c == U'&'; });
}

void empujar_caracter_plegado(char32_t c, std::string& destino) {
  if (es_marca(c)) return;
  const char32_t base = plegar_caracter(c);
  // Below U+00C0 the result of `plegar_caracter` is final. From there up, an unchanged character
  // still needs lower-casing, which can yield several: U+0130 becomes i and U+0307, and the mark
  // is dropped.
  if (base != c || c < 0xC0) {
    anadir_utf8(destino, base);
    return;
  }
  char32_t minusculas[3];
  const size_t n = minuscula_completa(c, minusculas);
  for (size_t k = 0; k < n; ++k)
    if (!es_marca(minusculas[k])) anadir_utf8(destino, minusculas[k]);
}

std::vector<char32_t> caracteres_plegados(std::string_view texto) {
  std::string plegado;
  plegado.reserve(texto.size());
  for (size_t pos = 0, sig; pos < texto.size(); pos = sig) {
    const char32_t c = leer_caracter(texto, pos, &sig);
    if (c == U' ')
      plegado.push_back(' ');
    else
      empujar_caracter_plegado(c, plegado);
  }
  std::vector<char32_t> caracteres;
  // One input character may add none or several, so the count comes from the folded text, and
  // indexes here need not match the characters of `texto`.
  caracteres.reserve(contar_caracteres(plegado));
  for (size_t pos = 0, sig; pos < plegado.size(); pos = sig) caracteres.push_back(leer_caracter(plegado, pos, &sig));
  return caracteres;
}

std::string_view recortar_no_alfanumericos(std::string_view texto) noexcept {
  size_t a = 0, b = texto.size(), sig, antes;
  while (a < b && !es_letra_o_cifra(leer_caracter(texto, a, &sig))) a = sig;
  while (b > a && !es_letra_o_cifra(leer_caracter_anterior(texto, b, &antes))) b = antes;
  // With no letter or digit the first loop runs to the end and the view is empty. For "¿Qué?" the
  // bounds are 2 and 6.
  return texto.substr(a, b - a);
}

}  // namespace motor
