// Three small text tests of the language passes: the trimmed spans of a text's lines, the
// lone capital letter (an initial), and whether a word that a legal-form table matched by
// its key is written as that legal form rather than as an ordinary word with its letters.
#pragma once

#include <string_view>
#include <vector>

#include "motor/texto/plegado.h"

namespace motor {

// One span per line, in text order: lines end at each line feed (which belongs to none) and
// at the text's end, so n line feeds give n + 1 spans and the empty text one empty span.
// Each is trimmed at both ends of tab, line feed, form feed, carriage return, space and the
// wider spaces (U+00A0, U+2000-U+200A, U+202F, U+205F, U+3000); a blank line is an empty
// span at its end.
std::vector<TramoDePalabra> partir_en_lineas(std::string_view texto);

// One upper-case letter, combining marks before or after it allowed: "É" and "E" + U+0301
// yes; "EU", "E." and "e" no.
bool es_letra_mayuscula_sola(std::string_view palabra) noexcept;

// Whether the word as written has the shape of the legal form whose key (small letters,
// accents folded, such as "srl") a table matched: any word with a full stop, four or more
// letters, three or two capitals, or one of the forms also written in small letters (srl,
// lda, plc, gbr under their key; "eG" exactly).
bool forma_juridica_bien_escrita(std::string_view palabra, std::string_view clave) noexcept;

}  // namespace motor
