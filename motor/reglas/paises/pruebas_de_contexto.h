// The small questions the identifier rules ask about the text around a candidate before
// they take it: is a label before it (with filler words, or one ordinary lower-case word,
// between them); which word ends here or before here; does its line hold a date written
// with slashes, a tab, a telephone-like group; does exactly one line break follow; is a
// phrase among the last few words new at the last word; is a token an ordinal day of the
// month, a short court-list designation, a number with two decimals.
//
// Offsets are bytes of valid UTF-8 on character boundaries. Letters and digits are ASCII
// letters and digits and Alphabetic or numeric characters from U+00AA; white space is
// Unicode White_Space (tab, line feed, vertical tab, form feed, carriage return, space,
// U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
//
// Thread rule: pure functions of their arguments and of constant lists and tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/velo.h"

namespace motor {

struct CatalogoDeReglas;
struct PasadaDeLasReglas;
class RespuestasPorVentana;

// ---- Lists ----

// Whether no entry of a built-in list holds an ASCII digit (`alguna_entrada_con_cifra`),
// read once per list and kept.
template <const ListaVelada& kLista>
bool sin_cifras() {
  static const bool sin = !alguna_entrada_con_cifra(kLista);
  return sin;
}

// ---- Labels before a value ----

struct RellenosSaltados {
  bool pasado = false;  // a filler word that counts as evidence ("nº", "number") was passed
  size_t posicion = 0;  // the start of the last word passed, or the position itself
};

// The bit of the question under which a label search keeps its walks over fillers.
inline constexpr uint32_t kPreguntaDeLosRellenos = uint32_t{1} << 29;

// Walks back over up to three filler words before `posicion`: number words set `pasado`,
// lesser fillers (articles, prepositions, possessives) are passed without it; the first
// other word ends the walk unpassed.
RellenosSaltados saltar_palabras_de_relleno(std::string_view texto, size_t posicion);
RellenosSaltados saltar_palabras_de_relleno(std::string_view texto, size_t posicion, const ListaVelada& rellenos,
                                            const ListaVelada& menores);

// Whether a label of `rotulos` (the phrase walk before a position) stands before
// `posicion`, possibly behind number fillers, or behind one lower-case word of 3 to 15
// letters (and that word's own fillers): "passport nº", "Reisepass mit der Nummer".
bool rotulo_antes_con_relleno(std::string_view texto, size_t posicion, const TablaDeFrases& rotulos);
// The same with the catalogue's generic document-number labels.
bool rotulo_antes_con_relleno(std::string_view texto, size_t posicion, const CatalogoDeReglas& catalogo);
// Both over a run's text, the phrase walks through the run's memory of the windows it has
// read (see ventanas_de_frases.h): the same answers, cheaper when other rules asked there.
bool rotulo_antes_con_relleno(const PasadaDeLasReglas& pasada, size_t posicion, const TablaDeFrases& rotulos);
bool rotulo_antes_con_relleno(const PasadaDeLasReglas& pasada, size_t posicion, const CatalogoDeReglas& catalogo);
// The same with the answer of each phrase walk kept in `respuestas` as question `pregunta`,
// by the bytes of the window it reads: a walk over a window asked before is not walked again.
// The walk over the fillers is kept there too, as `pregunta | kPreguntaDeLosRellenos`: the
// caller's other questions leave that bit clear.
bool rotulo_antes_con_relleno(const PasadaDeLasReglas& pasada, size_t posicion, const CatalogoDeReglas& catalogo,
                              RespuestasPorVentana& respuestas, uint32_t pregunta);
// The same where the caller walked right before `posicion` already: `rotulo_justo_antes` is
// what that walk found of the generic labels, and it is not walked again.
bool rotulo_antes_con_relleno(const PasadaDeLasReglas& pasada, size_t posicion, const CatalogoDeReglas& catalogo,
                              RespuestasPorVentana& respuestas, uint32_t pregunta, bool rotulo_justo_antes);

// Whether `ficha` is one or two capitals A-Z whose lower case is a one-token phrase of the
// catalogue's table of court-list designations ("P", "JR", "SP").
bool sigla_en_tabla(std::string_view ficha, const TablaDeFrases& siglas) noexcept;
bool sigla_en_tabla(std::string_view ficha, const CatalogoDeReglas& catalogo) noexcept;

// ---- Words before a position ----

struct PalabraHasta {
  size_t inicio = 0;
  std::string plegada;  // through `plegar_texto_simple`
};

// The word of letters and digits that ends exactly at `posicion`; none when no letter or
// digit stands just before it.
std::optional<PalabraHasta> palabra_plegada_hasta(std::string_view texto, size_t posicion);
// Where that word starts: the start of the run of letters, digits and combining marks that
// ends at `posicion` (`posicion` itself when none does).
size_t inicio_de_la_palabra_hasta(std::string_view texto, size_t posicion) noexcept;

// The last word before `posicion` on its line (spaces and no-break spaces and then other
// non-word characters skipped), combining marks dropped and every character folded by
// `plegar_caracter`; empty when the line holds none.
std::string palabra_anterior_plegada(std::string_view texto, size_t posicion);

// One list of a `palabra_en_listas` chain: a plain list, a veiled list, or neither (skipped).
struct ListaDeLaCadena {
  std::span<const std::string_view> simple;
  const ListaVelada* velada = nullptr;
};

// Whether the word equals, byte for byte, an entry of one of the up to three lists.
bool palabra_en_listas(std::span<const ListaDeLaCadena> cadena, std::string_view palabra) noexcept;

// ---- Phrase walks ----

// The callback of a phrase walk that learns every table that matched: bit (tabla mod 64)
// of the mask; never stops the walk.
inline bool anotar_tabla_encontrada(uint64_t& mascara, size_t tabla) noexcept {
  mascara |= uint64_t{1} << (tabla % 64);
  return false;
}

// With the c normalised words before a candidate: whether their last k words hold a phrase
// of the table and the same words without the last one do not (k = 1 needs only the
// first). So the phrase ends at the last word. False when k is 0 or more than c.
bool frase_nueva_en_ventana(std::span<const std::string_view> palabras, size_t c, size_t k, const TablaDeFrases& tabla);

// The window of the 40 characters before `posicion` (combining marks not counted), cut
// after the last line feed among them, folded as `plegar_a_palabras` folds it: its words
// joined by single spaces, written into `buffer`. When the window was not cut and does not
// start the text, `pegada(texto, inicio)` says whether its first word is glued to what
// stands before the window, a piece of a longer word: then that word is left out.
inline constexpr size_t kVentanaDeCuarenta = 40;
std::string_view palabras_de_la_ventana(std::string_view texto, size_t posicion,
                                        bool (*pegada)(std::string_view texto, size_t inicio) noexcept,
                                        char (&buffer)[kVentanaDeCuarenta]) noexcept;

// With words joined by single spaces: whether the last k of them, for some k, joined the
// same way, are an entry of the list (exact bytes). False for no words.
bool cola_de_palabras_en_lista(std::string_view unidas, const ListaVelada& lista) noexcept;

// ---- Tokens and digits ----

// The value of each ASCII digit (byte minus '0').
std::vector<uint8_t> digitos_a_valores(std::string_view cifras);

// Whether token i's last "." is followed by exactly two bytes, both ASCII digits.
bool acaba_en_punto_y_dos_cifras(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept;

// Whether a white-space token, trimmed to its first and last ASCII digit, reads D/M/YYYY
// (one or two digits, one or two digits, four digits).
bool contiene_fecha_con_barras(std::string_view texto) noexcept;

// The same reading of one piece that holds no white space, as the callers that have already
// cut a line into such pieces hold it.
bool fecha_con_barras_en_el_trozo(std::string_view trozo) noexcept;

// Whether the token is a day of the month written with digits and at most an English
// ordinal suffix: 1 to 31, with "st", "nd", "rd" or "th" in any case or nothing.
bool dia_del_mes_con_ordinal(std::string_view ficha) noexcept;

// The pieces of `texto` between the given separator characters, as (offset + base, length);
// a trailing empty piece is kept only when asked.
std::vector<std::pair<size_t, size_t>> partir_por_separadores(std::string_view texto, size_t base,
                                                              const char32_t (&separadores)[3],
                                                              bool conservar_vacio_final);

// ---- Lines ----

// Offset of the last line feed before `posicion`, if any.
std::optional<size_t> inicio_de_la_linea(std::string_view texto, size_t posicion) noexcept;

// The offset 80 characters before `posicion`, carriage returns and combining marks
// U+0300-U+036F not counted; 0 when the text starts sooner.
size_t inicio_de_ventana_de_80(std::string_view texto, size_t posicion) noexcept;

// Where `buscar_grupo_cuatro_tres` goes on: the next start to try and the last one allowed.
struct CursorDeGrupos {
  size_t siguiente = 0;
  size_t ultimo = 0;
};

// The next start p, from the cursor on, of four ASCII digits, "-" and three ASCII digits with
// no ASCII letter or digit glued on either side; the cursor moves past it.
std::optional<size_t> buscar_grupo_cuatro_tres(CursorDeGrupos& cursor, std::string_view texto) noexcept;

// The bytes of blanks (spaces of any width, carriage returns) with exactly one line feed
// among them from `posicion` to the next character; 0 when no line feed or an empty line
// (a second line feed) comes first.
size_t salto_de_linea_siguiente(std::string_view texto, size_t posicion) noexcept;

// Whether the line from just after the last line feed before `posicion` to the first line
// feed after `inicio_del_tramo` holds a tab.
bool linea_con_tabulador(std::string_view texto, size_t posicion, size_t inicio_del_tramo) noexcept;
// The same over a run's text, answered from the run's indexes of line feeds and tabs by
// binary searches: no scan of the line per word, however long the line.
bool linea_con_tabulador(const PasadaDeLasReglas& pasada, size_t posicion, size_t inicio_del_tramo);

}  // namespace motor
