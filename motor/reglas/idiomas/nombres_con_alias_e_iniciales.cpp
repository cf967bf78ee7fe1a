/*
 * Recognises two written shapes of a person's name: a run of capitalised words whose alias follows
 * in a parenthesis, and dotted initials with a surname. Each public recogniser tries one token i,
 * returns at the first condition that fails and appends at most one person span. Text after the
 * name is read only as evidence, through a bounded window, and does not enter the span. Words are
 * compared in lower case or folded form, while span offsets come from `fichas` and refer to the
 * original text.
 */
#include "motor/reglas/idiomas/nombres_con_alias_e_iniciales.h"

#include <algorithm>
#include <string>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/idiomas/nombres_tras_palabra_guia.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// An alias is one of the name's words, and the introducing words are short: this much of
// the text after the parenthesis is all that is read.
constexpr size_t kVentanaDelAlias = 256;
// The excluded words are looked for after the first six spaces of the initials' line.
constexpr size_t kVentanaTrasIniciales = 1024;

std::string_view ficha(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  return texto_de_la_palabra(texto, fichas[k]);
}

// The gap between tokens k and k + 1, so k + 1 must be a valid index.
bool hueco_simple(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  return es_hueco_simple(texto, fichas[k].fin, fichas[k + 1].inicio);
}

// The straight quotes are in both the opening and the closing set, and nothing asks the two marks
// to match: a curly opening mark may be closed by a straight one.
bool comilla_de_apertura(char32_t c) noexcept {
  return c == U'"' || c == U'\'' || c == 0xAB || c == 0x2018 || c == 0x201C;
}
bool comilla_de_cierre(char32_t c) noexcept { return c == U'"' || c == U'\'' || c == 0xBB || c == 0x2019 || c == 0x201D; }

// The text up to `largo` bytes from `desde`, cut back to a character boundary.
std::string_view ventana(std::string_view texto, size_t desde, size_t largo) noexcept {
  // If the cut lands on a UTF-8 continuation byte, it moves back to that character's first byte
  // and leaves the whole character out, so later decoding does not meet half a character.
  size_t fin = std::min(texto.size(), desde + largo);
  while (fin > desde && fin < texto.size() && (static_cast<unsigned char>(texto[fin]) & 0xC0) == 0x80) --fin;
  return texto.substr(desde, fin - desde);
}

bool es_apellido_capitalizado(std::string_view w) noexcept { return es_palabra_capitalizada(w) && !es_palabra_comun(w); }

// Whether the initials, lowered, are an abbreviation that no initials are (U.S., S.A., R.C.).
bool no_son_iniciales(std::string_view iniciales) noexcept {
  // Input too long for the buffer counts as not being initials, which makes the caller drop the
  // candidate.
  char bajas[32];
  if (iniciales.size() > sizeof bajas) return true;
  for (size_t k = 0; k < iniciales.size(); ++k) bajas[k] = a_minuscula_ascii(iniciales[k]);
  const std::string_view b(bajas, iniciales.size());
  // The caller has already removed trailing dots, so "R.C." is compared as "r.c"; entries written
  // with a final dot would not match.
  return b == "r.c" || b == "r.c.s" || b == "r.c.i" ||
         buscar_en_lista_velada(datos::siglas_con_puntos_no_iniciales, b).has_value();
}

}  // namespace

// Only the words are lowered here; `texto` must already be in lower case.
bool alguna_palabra_en_minusculas_igual(std::span<const std::string_view> palabras, std::string_view texto) {
  for (const std::string_view w : palabras)
    if (minusculas_completas(w) == texto) return true;
  return false;
}

// Consecutive spaces count one by one towards n. The text passed on starts with the space itself,
// and a word at the very start with no space before it is not looked at.
bool hay_palabra_excluida_tras_espacios(std::string_view texto, size_t n) {
  size_t vistos = 0;
  for (size_t p = texto.find(' '); p != std::string_view::npos && vistos < n; p = texto.find(' ', p + 1), ++vistos)
    if (sigue_palabra_excluida(texto.substr(p))) return true;
  return false;
}

void nombre_con_alias_entre_parentesis(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                       std::vector<Tramo>& tramos) {
  const size_t n = fichas.size();
  if (i >= n || !es_palabra_capitalizada(ficha(texto, fichas, i))) return;
  // Only the first word of a run may start a name; otherwise "Ana Ruiz Pérez Gil" would also be
  // read from "Ruiz".
  if (i > 0 && hueco_simple(texto, fichas, i - 1) && es_palabra_capitalizada(ficha(texto, fichas, i - 1))) return;
  size_t ultima = i;
  // The run stops at four words, which is also the size of `palabras`. A run of five gives
  // nothing, because the fifth word stands where the parenthesis must be.
  while (ultima - i < 3 && ultima + 1 < n && hueco_simple(texto, fichas, ultima) &&
         es_palabra_capitalizada(ficha(texto, fichas, ultima + 1)))
    ++ultima;
  if (ultima - i < 2) return;
  std::string_view palabras[4];
  for (size_t k = i; k <= ultima; ++k) {
    palabras[k - i] = ficha(texto, fichas, k);
    if (es_palabra_comun(palabras[k - i]) || es_forma_juridica(palabras[k - i])) return;
  }
  size_t p = fichas[ultima].fin;
  while (p < texto.size() && (texto[p] == ' ' || texto[p] == '\t')) ++p;
  if (p >= texto.size() || texto[p] != '(') return;
  // `desde_alias`, `cierre` and the later `q` are positions in this lowered copy and must not be
  // used on `texto`.
  const std::string resto = minusculas_completas(ventana(texto, p + 1, kVentanaDelAlias));
  // Each entry stands with one space after it, then the opening mark.
  size_t desde_alias = 0;
  // For `hereinafter "smith")` an entry of 11 bytes needs the space at 11 and the mark at 12, so
  // `desde_alias` becomes 13. It is set only on the path that returns true.
  const bool introducido = alguna_entrada_velada(datos::introductores_de_alias, [&](std::string_view entrada) {
    if (entrada.empty() || !std::string_view(resto).starts_with(entrada) || entrada.size() + 1 >= resto.size() ||
        resto[entrada.size()] != ' ')
      return false;
    size_t sig = 0;
    if (!comilla_de_apertura(leer_caracter(resto, entrada.size() + 1, &sig))) return false;
    desde_alias = sig;
    return true;
  });
  if (!introducido) return;
  size_t cierre = std::string::npos, tras_cierre = 0;
  for (size_t q = desde_alias, sig; q < resto.size(); q = sig) {
    if (comilla_de_cierre(leer_caracter(resto, q, &sig))) {
      cierre = q;
      tras_cierre = sig;
      break;
    }
  }
  if (cierre == std::string::npos) return;
  const std::string_view alias = recortar_espacios(std::string_view(resto).substr(desde_alias, cierre - desde_alias));
  size_t q = tras_cierre, sig = 0;
  while (q < resto.size() && es_espacio(leer_caracter(resto, q, &sig))) q = sig;
  if (q >= resto.size() || resto[q] != ')') return;
  if (alias.empty() || !alguna_palabra_en_minusculas_igual({palabras, ultima - i + 1}, alias)) return;
  tramos.push_back(Tramo{fichas[i].inicio, fichas[ultima].fin, categoria::kPersona, 1, 0});
}

void nombre_con_iniciales(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                          std::vector<Tramo>& tramos) {
  const size_t n = fichas.size();
  if (i >= n) return;
  std::string_view iniciales = ficha(texto, fichas, i);
  while (!iniciales.empty() && iniciales.back() == '.') iniciales.remove_suffix(1);
  size_t piezas = 0;
  // Splits at the dots and asks each piece to be exactly one capital: "J.R.R" gives three pieces.
  // An empty piece, as between two dots in a row, rejects the token.
  for (size_t desde = 0;;) {
    const size_t punto = iniciales.find('.', desde);
    const std::string_view pieza =
        iniciales.substr(desde, punto == std::string_view::npos ? std::string_view::npos : punto - desde);
    size_t sig = 0;
    if (pieza.empty()) return;
    const char32_t c = leer_caracter(pieza, 0, &sig);
    if (sig != pieza.size() || !(es_mayuscula_ascii(c) || es_caracter_mayuscula(c))) return;
    ++piezas;
    if (punto == std::string_view::npos) break;
    desde = punto + 1;
  }
  if (piezas < 2 || piezas > 3 || no_son_iniciales(iniciales)) return;
  // These letters belong to a company form only after "de" ("Sociedad de C.V."), so the previous
  // word decides.
  if (i > 0 && igual_plegado(ficha(texto, fichas, i - 1), "de")) {
    const std::string bajas = minusculas_completas(iniciales);
    if (bajas == "c.v" || bajas == "r.l") return;
  }
  if (i + 1 >= n) return;
  const std::string_view hueco = hueco_entre_palabras(texto, fichas[i], fichas[i + 1]);
  if (hueco != ". " && hueco != " ") return;
  const std::string_view apellido = ficha(texto, fichas, i + 1);
  if (!es_apellido_capitalizado(apellido)) return;
  // A short word with a full stop may be an abbreviation. Characters are counted, not bytes:
  // "Paz." is refused with three, "Ruiz." passes with four.
  if (contar_caracteres(apellido) < 4 && byte_tras_la_palabra(texto, fichas[i + 1]) == '.') return;
  static constexpr std::string_view kNumeros[] = {"Nr", "N\xC2\xBA", "N\xC2\xB0", "Nro", "NRO", "Num", "N\xC3\xBAm"};
  for (const std::string_view x : kNumeros)
    if (apellido == x) return;
  if (tiene_palabras_de_empresa(apellido)) return;
  if (piezas == 3 && buscar_plegado_en_lista_velada(datos::no_tras_tres_iniciales, apellido)) return;
  // The window starts right after the initials, so the space before the surname is the first of
  // the six. In "A.B. Ruiz, S.L." the legal form follows the second.
  const size_t desde = fichas[i].fin;
  std::string_view linea = ventana(texto, desde, kVentanaTrasIniciales);
  linea = linea.substr(0, linea.find('\n'));
  if (hay_palabra_excluida_tras_espacios(linea, 6)) return;
  size_t ultima = i + 1;
  // The second surname is optional: if it fails a test, the span simply ends at the first one.
  if (i + 2 < n && hueco_simple(texto, fichas, i + 1) && es_apellido_capitalizado(ficha(texto, fichas, i + 2)))
    ultima = i + 2;
  tramos.push_back(Tramo{fichas[i].inicio, fichas[ultima].fin, categoria::kPersona, 1, 0});
}

}  // namespace motor
