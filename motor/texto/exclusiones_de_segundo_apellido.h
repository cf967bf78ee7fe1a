// The words that are never a second surname as written: Roman numerals after a ruler's name,
// legal forms and company abbreviations, and the acronyms of parties, unions, universities
// and official papers (II, SL, Cía, UGT, BOE). They exist only as a fixed fingerprint table
// of the words' bytes as written, so case and accents count: "SA" is one, "Sa" is not. The
// double-surname join and the placeholder stage both ask it, and ask it the same way.
#pragma once

#include <string_view>

namespace motor {

// Whether the word, byte for byte as written, is in the table.
bool en_exclusiones_de_segundo_apellido(std::string_view palabra) noexcept;

}  // namespace motor
