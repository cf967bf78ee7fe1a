// Whether a capitalised word is a distinctive proper word or an ordinary word that only
// happens to stand capitalised (at the start of a sentence, in a heading): the built-in
// lists first, then the rest of the same text, where an ordinary word also shows up in
// lower case.
//
// The lower-case occurrences of a text are indexed once per call (`OcurrenciasEnMinusculas`),
// so asking about many words never searches the text again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace motor {

struct PalabraDelTexto;
struct ReconocimientoDeOrganizaciones;

// Every stretch of a word of the word table that runs from the start of one of its runs of
// letters and digits to the end of the same or a later run (at most kPiezas runs), written
// without any character that lower-casing changes: exactly the stretches that a lower-case
// word, trimmed to letters and digits at both ends, can equal with no letter or digit
// touching it on either side.
class OcurrenciasEnMinusculas {
 public:
  static constexpr size_t kPiezas = 8;

  OcurrenciasEnMinusculas(std::string_view texto, std::span<const PalabraDelTexto> palabras);
  // Whether `minusculas` (non-empty, starting and ending with a letter or digit) occurs in
  // the text with no letter or digit right before or right after it.
  bool aparece(std::string_view minusculas) const;

 private:
  struct Entrada {
    uint64_t huella;
    uint64_t inicio;
    uint32_t largo;
    bool operator<(const Entrada& o) const noexcept { return huella < o.huella; }
  };
  std::string_view texto_;
  std::vector<Entrada> entradas_;  // sorted by fingerprint
  // Words of more than kPiezas runs, for the rare longer probe.
  std::vector<std::pair<uint64_t, uint64_t>> largas_;
};

// True for an ordinary word, false for a distinctive proper word.
bool es_palabra_generica(ReconocimientoDeOrganizaciones& r, std::string_view palabra);
// Some word, not a stop word, is ordinary.
bool alguna_palabra_generica(ReconocimientoDeOrganizaciones& r, std::span<const std::string_view> palabras);
// Some word of the table in [primera, ultima] is distinctive; false when primera > ultima.
bool alguna_palabra_no_generica(ReconocimientoDeOrganizaciones& r, size_t primera, size_t ultima);

}  // namespace motor
