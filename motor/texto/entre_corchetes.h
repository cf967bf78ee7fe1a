// The bracketed placeholder test. Templates hold placeholders such as "[XXXX]",
// "[*****]" or "[nombre y apellidos]"; a value found inside one is no personal data, so
// the outside-span check, the names-and-addresses pass and the identifier filter drop
// every span for which this answers true.
#pragma once

#include <cstdint>
#include <string_view>

namespace motor {

// Whether [inicio, fin) (under 43 bytes) lies inside one short bracketed placeholder on
// one line: a "[" at most 48 bytes before it and a "]" at most 48 bytes after it, with at
// most 40 characters between them that are a mask (X, x, *, -, ., _, middle dot, space)
// or lower-case words (a capitalised word only when it is a known common word), an
// optional number of one to three digits last. Never reads outside the text.
bool entre_corchetes(std::string_view texto, uint64_t inicio, uint64_t fin);

}  // namespace motor
