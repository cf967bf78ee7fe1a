// The shapes of the two network addresses a text carries as single words: an e-mail
// address and a dotted IPv4 address. The word recognisers build candidates (a word, two
// words joined) and ask these; both are plain byte tests and never allocate.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace motor {

// Exactly one "@", with text before it, and after it a domain holding a "." whose last
// label has at least two characters. Nothing else is asked: a candidate reaches this only
// as a word of the text (or two joined), so it already holds no white space.
bool es_correo_electronico(std::string_view texto) noexcept;

struct DireccionIpv4 {
  std::array<uint16_t, 4> valores{};
  std::array<uint8_t, 4> cifras{};  // how many digits each piece is written with
};

// Four pieces cut at ".", each one to three ASCII digits with a value of at most 255.
std::optional<DireccionIpv4> leer_ipv4(std::string_view texto) noexcept;

}  // namespace motor
