// Text folding and words. Every comparison between a text and a word, a term or a list
// entry goes through these routines: they decide what is a letter and what is a word,
// which accents and capitals disappear, and how the gap between two words is judged.
// Lists are folded elsewhere with the very same routines, so a fold that differs by one
// character makes two sides stop finding each other: results must stay exactly as they are.
//
// All texts are valid UTF-8 and are walked in place by byte offsets; ranges are
// [inicio, fin) in bytes. No routine keeps state between calls.
//
// REQUIRES: every text handed in is valid UTF-8 (checked once at the boundary).
// REQUIRES: every offset handed in lies on a character boundary inside the text; one that
//           does not stops the engine (offsets come from earlier walks, never from input).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

struct ListaVelada;

// ---- Character classes ----
//
// Asked of nearly every character of every text: the ASCII answers are inline, and only
// the other characters go to the Unicode tables, out of line.

// The answers below for a character from U+0080 on.
bool es_letra_no_ascii(char32_t c) noexcept;
bool es_digito_no_ascii(char32_t c) noexcept;
bool es_espacio_no_ascii(char32_t c) noexcept;
bool es_caracter_mayuscula_no_ascii(char32_t c) noexcept;
bool es_caracter_minuscula_no_ascii(char32_t c) noexcept;
char32_t plegar_caracter_no_ascii(char32_t c) noexcept;

// Unicode Alphabetic.
inline bool es_letra(char32_t c) noexcept {
  if (c < 0x80) return (c | 0x20) - U'a' < 26;
  return es_letra_no_ascii(c);
}
// General category Nd, Nl or No.
inline bool es_digito(char32_t c) noexcept {
  if (c < 0x80) return c - U'0' < 10;
  return es_digito_no_ascii(c);
}
// U+0300-U+036F, U+094D and U+0BCD only: the marks that folding drops.
inline bool es_marca(char32_t c) noexcept {
  return (c >= 0x300 && c <= 0x36F) || c == 0x94D || c == 0xBCD;
}
// A letter, a digit or a mark.
inline bool es_caracter_de_palabra(char32_t c) noexcept {
  if (c < 0x80) return (c | 0x20) - U'a' < 26 || c - U'0' < 10;
  return es_marca(c) || es_letra_no_ascii(c) || es_digito_no_ascii(c);
}
// Unicode White_Space.
inline bool es_espacio(char32_t c) noexcept {
  if (c < 0x80) return c == U' ' || (c >= 0x09 && c <= 0x0D);
  return es_espacio_no_ascii(c);
}
// Unicode Uppercase.
inline bool es_caracter_mayuscula(char32_t c) noexcept {
  if (c < 0x80) return c - U'A' < 26;
  return es_caracter_mayuscula_no_ascii(c);
}
// Unicode Lowercase.
inline bool es_caracter_minuscula(char32_t c) noexcept {
  if (c < 0x80) return c - U'a' < 26;
  return es_caracter_minuscula_no_ascii(c);
}

// ---- Characters ----

// Latin-1 accented letters to their base letter, A-Z to a-z, everything else unchanged
// (Å, Æ, Ø, ß, ÿ, ý... stay as they are).
inline char32_t plegar_caracter(char32_t c) noexcept {
  if (c < 0x80) return c - U'A' < 26 ? c + 0x20 : c;
  return plegar_caracter_no_ascii(c);
}

// Characters of a valid UTF-8 text: its bytes that do not continue a character.
// Eight bytes under 0x80, read as one word, with A-Z lowered all at once: the top bit of a
// byte of the sums is set exactly when the byte is at least 'A', or past 'Z', and no sum
// carries into the next. A byte from 0x80 up is no ASCII and must not be handed in.
constexpr uint64_t minusculas_de_ocho_ascii(uint64_t ocho) noexcept {
  constexpr uint64_t kUnos = 0x0101010101010101ULL;
  constexpr uint64_t kAltos = kUnos * 0x80;
  const uint64_t desde_a = (ocho + kUnos * (0x80 - 'A')) & kAltos;
  const uint64_t tras_z = (ocho + kUnos * (0x80 - 'Z' - 1)) & kAltos;
  return ocho | ((desde_a & ~tras_z) >> 2);
}

inline size_t contar_caracteres(std::string_view texto) noexcept {
  size_t n = 0;
  for (const char b : texto) n += (static_cast<unsigned char>(b) & 0xC0) != 0x80;
  return n;
}

// A text through `plegar_caracter`, character by character, its combining marks dropped:
// the form many built-in word lists are written in.
std::string plegar_por_caracteres(std::string_view texto);

// Zero, one or two code points.
struct CaracterNormalizado {
  char32_t caracteres[2] = {0, 0};
  uint8_t cuantos = 0;
};

// The richer fold: marks vanish, ß/Æ/Œ expand, full-width ASCII narrows, umlauts give
// "ae", "oe", "ue" when `aleman`, other characters from U+00C0 take their lower case.
CaracterNormalizado normalizar_caracter(char32_t c, bool aleman) noexcept;

// ---- Walking words by offset ----

// Start of the first word character at or after `desde`; none when the text ends first.
std::optional<size_t> inicio_de_la_siguiente_palabra(std::string_view texto, size_t desde) noexcept;

// Offset of the first character at or after `desde` that is no word character.
size_t fin_de_palabra(std::string_view texto, size_t desde) noexcept;

// How the gap between two words reads.
enum class ClaseDeHueco : uint8_t {
  Junta = 0,            // the two words read as one
  Suave = 1,            // separate words of one phrase
  Dura = 2,             // a phrase never runs across it
  SinMasPalabras = 255  // no word follows
};

struct Hueco {
  ClaseDeHueco clase;
  size_t siguiente;  // start of the next word; 0 with SinMasPalabras
};

// Judges the gap that starts at `fin` (the end of a word).
Hueco hueco_hasta_la_siguiente_palabra(std::string_view texto, size_t fin) noexcept;

// ---- Words of a text ----

struct PalabraPlegada {
  std::string plegada;  // may be empty (a run of marks only)
  size_t inicio;
  size_t fin;
};

struct TramoDePalabra {
  size_t inicio;
  size_t fin;
};

// Runs of word characters; an inner ' - or U+2019 followed by a letter or digit stays in
// the word (rock'n'roll, O'Neill-Smith), otherwise it ends the word before it.
std::vector<PalabraPlegada> palabras_plegadas_con_posiciones(std::string_view texto);
// The same words' bounds, unfolded: for a caller that folds only the words it needs.
std::vector<TramoDePalabra> limites_de_palabras_plegables(std::string_view texto);

// Letters and digits only, folded and lowered in full.
std::string plegar_palabra(std::string_view palabra);

// The non-empty folded words of `palabras_plegadas_con_posiciones`, in text order.
std::vector<std::string> palabras_plegadas(std::string_view texto);

// Tokens of letters, digits, marks and + - . / _ @, trimmed of + - . / _ at both ends.
// E-mail addresses and codes stay one token.
std::vector<TramoDePalabra> palabras_del_texto(std::string_view texto);

// Runs of letters; a mark continues a run but does not start one.
std::vector<TramoDePalabra> palabras_de_letras(std::string_view texto);

// ---- Whole texts ----

// Marks dropped, characters folded and lowered in full; spaces and punctuation stay.
std::string plegar_texto(std::string_view texto);
// The same fold appended to `destino`: a caller that folds many words reuses one buffer.
void anadir_texto_plegado(std::string_view texto, std::string& destino);

// One output character per input character other than a mark: a-z and 0-9 after folding
// stay, anything else becomes a space (never merged).
std::string plegar_a_palabras(std::string_view texto);
// The same fold appended to `destino`: a walk that folds a text piece by piece keeps one
// buffer.
void anadir_plegado_a_palabras(std::string_view texto, std::string& destino);

std::string quitar_puntos(std::string_view texto);

// ---- Short words for the built-in lists ----

// A folded word of a-z only, at most 24 bytes, held in place.
struct PalabraCorta {
  char letras[24] = {};
  uint8_t largo = 0;
  std::string_view vista() const noexcept { return {letras, largo}; }
};

// None when a character folds to anything but a-z or when a 25th letter comes.
// Allocates nothing.
std::optional<PalabraCorta> plegar_palabra_corta(std::string_view palabra) noexcept;

// Whether `a`, folded character by character (marks skipped), equals `b` as given.
// REQUIRES: b is already folded.
bool igual_plegado(std::string_view a, std::string_view b) noexcept;

// Whether w1 is the first and w2 the second word of a built-in word pair.
bool par_de_palabras_en_listas(std::string_view w1, std::string_view w2) noexcept;
// The same against the given lists of first and second words.
bool par_de_palabras_en_listas(const ListaVelada& primeras, const ListaVelada& segundas, std::string_view w1,
                               std::string_view w2) noexcept;

// Stops the engine for a stretch asked with broken offsets; out of line, so the inline
// check below costs a compare and a branch at each of its many call sites.
[[noreturn]] void parar_por_tramo_roto(std::string_view texto, size_t inicio, size_t fin) noexcept;

// The text between two offsets. REQUIRES: inicio <= fin, both on character boundaries.
// Asked for every word by every recogniser, so the whole check is inline: one unsigned
// compare covers both ends' range and the order, one test per end the boundary.
inline std::string_view tramo_del_texto(std::string_view texto, size_t inicio, size_t fin) noexcept {
  const size_t largo = texto.size();
  const auto continua = [&](size_t p) { return p < largo && (static_cast<unsigned char>(texto[p]) & 0xC0) == 0x80; };
  if (fin > largo || inicio > fin || continua(inicio) || continua(fin)) [[unlikely]]
    parar_por_tramo_roto(texto, inicio, fin);
  return std::string_view(texto.data() + inicio, fin - inicio);
}

// Whether the text holds one of Ä Ö Ü ä ö ü (precomposed): the texts that also get a
// German comparison form, where an umlaut folds to "ae", "oe", "ue".
bool tiene_dieresis(std::string_view texto) noexcept;

// The text without the white space (White_Space) at both ends. Inline for its common case,
// a text empty or with a plain ASCII byte that is no space at each end, which is answered
// as it is: the passes ask it of nearly every line and cell.
std::string_view recortar_espacios_en_los_extremos(std::string_view texto) noexcept;
inline std::string_view recortar_espacios(std::string_view texto) noexcept {
  if (texto.empty()) return texto;
  const auto queda = [](unsigned char b) { return b < 0x80 && b != ' ' && (b < 0x09 || b > 0x0D); };
  if (queda(static_cast<unsigned char>(texto.front())) && queda(static_cast<unsigned char>(texto.back()))) return texto;
  return recortar_espacios_en_los_extremos(texto);
}

// The full, language-independent lower-case mapping of `c` (up to three code points, the
// root locale's rules whatever the process locale); answers how many it wrote.
size_t minuscula_completa(char32_t c, char32_t salida[3]) noexcept;

// The full lower case of a whole text, character by character as above.
std::string minusculas_completas(std::string_view texto);
// The full, language-independent upper-case mapping of every character (ß → SS).
std::string mayusculas_completas(std::string_view texto);

}  // namespace motor
