// The outside-span text: the JSON array of person and organisation spans that the
// application or the entity model found outside the rules and hands in beside a text.
// It is a strict subset of JSON read by a hand-written scanner, because the refusals are
// exact (no leading zeros, no sign or fraction, each of four keys exactly once) and the
// path allocates nothing but the span list; a general JSON reader would accept too much.
//
// The form: white space (space, tab, LF, CR) between tokens; one array of objects
// {"start":N,"end":N,"cat":"person"|"org","conf":"low"|"medium"}, keys in any order, no
// trailing comma, nothing but white space after "]"; "[]" is the empty list. N is an
// unsigned decimal without leading zeros (0 itself allowed) up to 2^64 - 1. No string may
// hold a backslash.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

// The spans in array order, each with categoria 236 (person) or 237 (org), confianza 0
// (low) or 1 (medium) and marca 0; none when the text is not of the form above. Whether
// the spans lie inside the analysed text and on character boundaries is not checked here.
std::optional<std::vector<Tramo>> leer_tramos_externos(std::string_view texto);

}  // namespace motor
