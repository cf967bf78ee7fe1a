// Shape tests of a person's name: whether a short text reads as somebody's full name, and
// whether the words just before a span turn the name in it into the name of a street, a
// building or a prize. Name learning asks them before the conversation keeps a name.
//
// Thread rule: pure functions over constant built-in lists; any thread may call.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace motor {

// At least two letters of a script without letter case (Arabic, Hebrew, Chinese...) and no
// cased letter, no ASCII, no digit, no white space and nothing below U+00A0.
bool es_escritura_sin_mayusculas(std::string_view palabra);

// Whether the text, trimmed and without its trailing dots, reads as a person's full name:
// 1 to 14 words, none with an ASCII digit, 2 to 6 of them capitalised and every other one a
// lower-case name particle (de, van, y...) or a lone "i"; a single word only when it is
// written in a script without case. Trailing commas and dots of each word are ignored.
bool parece_nombre_de_persona(std::string_view texto);

// Whether the text ends with `palabra` (already folded: small letters, Latin-1 accents off)
// at a word boundary, comparing the text folded character by character (marks skipped).
bool termina_en_palabra(std::string_view texto, std::string_view palabra);

// Whether the text before `posicion`, ASCII spaces stepped over, ends with one of the
// built-in words that make the name after it a place's or an institution's (Calle,
// Hospital, Premio...). REQUIRES: `posicion` lies on a character boundary of the text.
bool termina_en_palabra_de_tabla(std::string_view texto, size_t posicion);

}  // namespace motor
