// The JSON writers of the engine's answers. Answers are written by hand in a fixed key
// order with no white space outside strings; these are the only escaping rules they use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace motor {

// Appends n in decimal: no sign, no leading zeros, 0 as "0".
void escribir_numero_json(std::string& destino, uint64_t n);

// Appends a UTF-8 text escaped for the inside of a JSON string (no quotes): \" \\ \t \n \r,
// any other character below U+0020 as \u00xx (lower-case hex); everything else, U+007F,
// "/" and all non-ASCII included, unchanged.
void escribir_texto_json(std::string& destino, std::string_view texto);

// The number of bytes escribir_texto_json appends for `texto`, to size a buffer once.
size_t largo_de_texto_json(std::string_view texto) noexcept;

// Appends a UTF-8 text as a whole JSON string literal, quotes included: \" and \\, every
// character below U+0020 as \u00xx (a line feed too: \u000a); nothing else is escaped.
// The document answers use this form.
void escribir_cadena_json(std::string& destino, std::string_view texto);

}  // namespace motor
