// Every occurrence of many literal byte strings, found in one sweep over a text. The passes
// that spread names already found look for hundreds of learned words at once; searching for
// each in turn would read the text once per word.
//
// Matching is exact and byte-wise: no case folding, no Unicode awareness and no word
// boundaries (callers test boundaries themselves). One pattern's occurrences never overlap
// each other (the leftmost wins, as in a left-to-right search that resumes after each hit),
// while different patterns may match overlapping or identical stretches.
// Thread rule: a pure function; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace motor {

// Whether two occurrences of `v` may overlap: some tail of it, shorter than it, is also its
// head. Such a string hides its next occurrence from a search that resumes after each hit;
// only a place where its first byte comes again can start that tail.
constexpr bool se_solapa_consigo(std::string_view v) noexcept {
  if (v.size() < 2) return false;
  for (size_t d = v.find(v[0], 1); d != std::string_view::npos; d = v.find(v[0], d + 1))
    if (v.compare(d, std::string_view::npos, v.substr(0, v.size() - d)) == 0) return true;
  return false;
}

// One entry per pattern, in the patterns' order, each the strictly increasing start offsets
// of that pattern's occurrences. No patterns give no entries; when some pattern is empty or
// the text is shorter than the shortest pattern, every entry is empty (nothing is searched).
// A pattern given twice gets the same offsets in both of its entries.
std::vector<std::vector<uint64_t>> buscar_literales_en_texto(std::string_view texto,
                                                             std::span<const std::string_view> patrones);

// One occurrence: the pattern's place among the patterns, and the offset it starts at.
struct LiteralHallado {
  uint32_t patron;
  uint64_t inicio;
};

// The same occurrences in one list, by increasing start (those of one start in no set
// order), for a caller that reads them without grouping them by pattern: no list per pattern
// is made.
std::vector<LiteralHallado> buscar_literales_en_orden(std::string_view texto,
                                                      std::span<const std::string_view> patrones);

// The same for a caller that reads only the occurrences that start a word, no ASCII letter or
// digit right before them: those are all in the list, in the same order, and other occurrences
// may be among them or not. Only the places that may start a word are read, which for many
// patterns of small letters is a fraction of the places their first bytes open.
std::vector<LiteralHallado> buscar_literales_en_orden_tras_comienzo(std::string_view texto,
                                                                    std::span<const std::string_view> patrones);

}  // namespace motor
