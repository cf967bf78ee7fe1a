// Ordinary dictionary words at the end of a window of tokens. A context phrase is often
// followed by an everyday word before its value ("DNI del titular", "phone number of the
// holder"); the phrase walks and the organisation recognisers ask how many of a window's
// last tokens such a word covers, together with the small words that lead into it, so
// that they can look again before it.
//
// Thread rule: the lists are constant; the length filter is built once, on first use,
// and then only read. Any thread may call.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace motor {

// The tokens are already normalised (a-z and 0-9, accents folded). Answers 0 when the
// last token is no dictionary word; otherwise 1 for a one-word entry or 2 for a two-word
// entry formed by the last two tokens, plus one for each of the up to two tokens before
// it that are lead-in words: at most 4. A last token that is empty, 32 bytes or longer,
// or that does not begin and end with a letter a-z answers 0 at once.
size_t es_palabra_del_diccionario(std::span<const std::string_view> fichas) noexcept;

// The first test of the above on the last token alone: false when no tokens that end in
// `ultima` can be a dictionary word, so that a caller holding only the last token knows
// the answer is 0 without reading the tokens before it.
bool puede_acabar_en_palabra_del_diccionario(std::string_view ultima) noexcept;

}  // namespace motor
