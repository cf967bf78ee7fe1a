/*
 * Reads the pieces of a Spanish street address from a text already split into words, working on
 * word indices and byte offsets into that same text. One function finds where the street's name
 * ends, and its last word's index is the kind of position from which the next looks for a house
 * number, passing over an optional number word and checking the gaps between words. The remaining
 * helpers test a gap or the capitals of a word. No state is kept between calls, and input that
 * does not fit gives an empty result or false.
 */
#include "motor/reglas/idiomas/calles_del_pase_espanol.h"

#include <string>

#include "motor/comun/utf8.h"
#include "motor/reglas/idiomas/rachas_de_mayusculas.h"
#include "motor/reglas/idiomas/rachas_de_nombre.h"
#include "motor/reglas/idiomas/utilidades_de_los_pases.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The token without º, °, · and full stops, on the stack (a longer token is no number word).
bool es_palabra_de_numero(std::string_view w) noexcept {
  // Every number word opens with an n, and an ASCII first byte other than a full stop is
  // the first character kept, folded to itself lowered.
  if (!w.empty() && static_cast<unsigned char>(w[0]) < 0x80 && w[0] != '.' && a_minuscula_ascii(w[0]) != 'n')
    return false;
  constexpr size_t kMasLarga = 16;
  char limpia[kMasLarga];
  size_t n = 0;
  for (size_t p = 0; p < w.size();) {
    const size_t antes = p;
    const char32_t c = leer_caracter(w, p, &p);
    if (c == 0xBA || c == 0xB0 || c == 0xB7 || c == U'.') continue;
    // The whole character is measured before any byte is copied, so limpia cannot overrun. Skipped
    // signs take no room: "núm." counts 4 bytes, as ú takes two and the full stop none.
    if (n + (p - antes) > kMasLarga) return false;
    for (size_t k = antes; k < p; ++k) limpia[n++] = w[k];
  }
  const std::string_view resto(limpia, n);
  for (const std::string_view palabra : {"n", "num", "numero", "nro"})
    if (se_pliega_a_clave(resto, palabra)) return true;
  return false;
}

}  // namespace

NombreCorto nombre_corto_desde_token(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                     size_t n) noexcept {
  // Rejecting n == 0 here also keeps the n - 1 below from wrapping to a huge word limit.
  if (i >= fichas.size() || n == 0 || !es_palabra_capitalizada_o_inicial(texto_de_la_palabra(texto, fichas[i])))
    return {};
  // Most names are followed by the street's number, and a word that opens with a digit is
  // no capitalised word, initial, particle or prefixed name: the run ends before it unread.
  const bool antes_de_cifra = i + 1 < fichas.size() && fichas[i + 1].inicio < fichas[i + 1].fin &&
                              es_cifra_ascii(static_cast<unsigned char>(texto[fichas[i + 1].inicio]));
  const size_t fin_de_la_racha =
      antes_de_cifra ? i
                     : extender_racha_de_nombre(texto, fichas, i, n - 1, es_palabra_capitalizada_o_inicial, false).ultima;
  // Cutting back can leave nothing: in "Calle R 12" the run is the lone initial R, so no name is
  // found.
  const std::optional<size_t> ultima = recortar_final_de_racha(texto, fichas, fin_de_la_racha, i);
  return ultima ? NombreCorto{true, *ultima} : NombreCorto{};
}

PortalTrasNombre numero_de_portal_tras_nombre(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                              size_t e, size_t cifras) {
  if (e + 1 >= fichas.size()) return {};
  size_t numero = e + 1;
  bool marcado = false;
  // With a number word the digits are expected one token further on: in "Mayor, núm. 7" numero
  // moves from "núm" to "7".
  if (es_palabra_de_numero(texto_de_la_palabra(texto, fichas[e + 1]))) {
    const std::string_view hueco = hueco_entre_palabras(texto, fichas[e], fichas[e + 1]);
    if (hueco != " " && hueco != ", " && hueco != ",") return {};
    if (e + 2 >= fichas.size()) return {};
    numero = e + 2;
    marcado = true;
  }
  // This is the gap right before the digits, which follows the number word if there was one and
  // the name otherwise.
  const std::string_view hueco = hueco_entre_palabras(texto, fichas[numero - 1], fichas[numero]);
  static constexpr std::string_view kSeparadores[] = {" ",    ", ", ",",  " n\u00ba ", "\u00ba ",
                                                      "\u00ba", "\u00b0 ", "\u00b0", ", n\u00ba "};
  // Most numbers stand one plain space after the name: a separator that marks nothing.
  if (hueco.size() != 1 || hueco[0] != ' ') {
    // A full stop is accepted only after a number word, so "núm. 7" passes while "Mayor. 12" is
    // refused as a likely sentence end.
    bool separador = marcado && coincide_con_espacios_flexibles(hueco, ". ");
    for (const std::string_view s : kSeparadores) separador = separador || coincide_con_espacios_flexibles(hueco, s);
    if (!separador) return {};
    // A comma or sign marks the number even without a number word, as in "Mayor, 12".
    if (hueco.find(',') != std::string_view::npos || hueco.find("\u00ba") != std::string_view::npos ||
        hueco.find("\u00b0") != std::string_view::npos)
      marcado = true;
  }
  const std::string_view w = texto_de_la_palabra(texto, fichas[numero]);
  // The token must fit whole and is never shortened: with cifras 4, both "12345" and "12B" give no
  // number.
  if (w.empty() || w.size() > cifras || !son_cifras_ascii(w)) return {};
  return {fichas[numero].fin, marcado ? EstadoDelPortal::Marcado : EstadoDelPortal::Simple};
}

bool solo_blancos_con_un_salto(std::string_view texto, size_t inicio, size_t fin) noexcept {
  // The bounds are checked first because the loop reads up to fin; an empty range is false, not
  // trivially blank.
  if (inicio >= fin || fin > texto.size()) return false;
  size_t saltos = 0;
  for (size_t p = inicio; p < fin;) {
    const char32_t c = leer_caracter(texto, p, &p);
    if (!es_espacio(c)) return false;
    saltos += c == U'\n';
  }
  return saltos <= 1;
}

std::optional<size_t> siguiente_tras_punto_o_espacio(std::string_view texto, std::optional<size_t> siguiente,
                                                     size_t fin_anterior) noexcept {
  // Both bounds must hold before the next line: the subtraction would wrap if siguiente lay before
  // fin_anterior, and substr throws past the text's end, which would terminate a noexcept
  // function.
  if (!siguiente || *siguiente < fin_anterior || *siguiente > texto.size()) return std::nullopt;
  const std::string_view hueco = texto.substr(fin_anterior, *siguiente - fin_anterior);
  return hueco == ". " || hueco == " " ? siguiente : std::nullopt;
}

bool token_en_mayusculas(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept {
  return i < fichas.size() && es_palabra_en_mayusculas(texto_de_la_palabra(texto, fichas[i]));
}

bool tramo_en_mayusculas(std::string_view texto, size_t inicio, size_t fin) noexcept {
  // The order of the tests matters, since the length fin - inicio is only meaningful once inicio
  // <= fin is known.
  return inicio <= fin && fin <= texto.size() && es_palabra_en_mayusculas(texto.substr(inicio, fin - inicio));
}

}  // namespace motor
