// How much of the beginning of a short stretch is a person's name: what follows a
// salutation or a title, the inside of a bracket, a line of a signature. Recognisers that
// hold such a stretch ask before they take a name out of it.
// Thread rule: a pure function over constant built-in lists; any thread may call.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace motor {

// The byte length of the name that starts at the text's first byte: capitalised words of
// name characters (letters, apostrophes, hyphens, full stops) one white-space character
// apart, with lower-case name particles between them (never at the end), judged as a whole
// by `parece_nombre_de_persona`. Nothing when the first word never opens a name or is a list
// numeral (IV., XII)), when every word of two letters or more is written in capitals, or
// when the name runs over 80 characters.
// REQUIRES: the text begins with the name's first word (callers skip what stands before).
std::optional<size_t> extraer_nombre_de_persona(std::string_view texto);

}  // namespace motor
