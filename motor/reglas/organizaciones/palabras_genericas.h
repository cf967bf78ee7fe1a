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
#include <optional>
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
//
// Most calls ask about one or two words, if any: the first few are answered by reading the
// text for the word, within a budget of bytes compared that is the text's size, and the index
// of every stretch is built only when more are asked or the budget runs out, so the answers
// cost no more than linear time either way.
class OcurrenciasEnMinusculas {
 public:
  static constexpr size_t kPiezas = 8;
  static constexpr size_t kConsultasSinIndice = 8;

  OcurrenciasEnMinusculas(std::string_view texto, std::span<const PalabraDelTexto> palabras);
  // Whether `minusculas` (non-empty, starting and ending with a letter or digit) occurs in
  // the text with no letter or digit right before or right after it.
  bool aparece(std::string_view minusculas);

 private:
  struct Entrada {
    uint64_t huella;
    uint64_t inicio;
    uint32_t largo;
    bool operator<(const Entrada& o) const noexcept { return huella < o.huella; }
  };
  void indexar();
  bool aparece_en_el_indice(std::string_view minusculas) const;
  // The answer read off the text; none when the budget ran out first.
  std::optional<bool> aparece_leyendo(std::string_view minusculas);
  // Whether text[a, b) is one of the stretches the index holds.
  bool es_tramo_indexado(uint64_t a, uint64_t b) const;

  std::string_view texto_;
  std::span<const PalabraDelTexto> palabras_;
  bool indexado_ = false;
  size_t consultas_ = 0;
  size_t presupuesto_ = 0;  // bytes the reading may still compare and check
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
