// The word tests of proper names that the name passes share: whether a position opens a
// phrase, whether a capitalised word may be part of a name, and the word maps of a text
// (its all-lowercase words, and the capitalised word that follows each capitalised word)
// that widening a name over its neighbours reads.
// Thread rule: pure functions over constant built-in lists; any thread may call.
#pragma once

#include <cstdint>
#include <string_view>

#include <span>
#include <utility>
#include <vector>

#include "motor/comun/hash.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/primeros_ocho_bytes.h"
#include "motor/nucleo/tramo.h"

namespace motor {

// Whether `posicion` opens a phrase: the start of the text, or what stands before it (spaces
// and tabs passed over) is a line break or a sentence or clause mark.
bool es_inicio_de_frase(std::string_view texto, uint64_t posicion) noexcept;

// Whether a word can be part of a proper name: capitalised, two characters or more, and not a
// common word, a title, a word that introduces a name or a word vetoed for names.
bool es_candidato_a_nombre_propio(std::string_view palabra);

// Whether the word, folded, is in the built-in list of words that never stand in a name.
bool es_palabra_vetada_para_nombre(std::string_view palabra);


// The capitalised word that follows a capitalised word one space on; ambiguous once the
// word was met before two different ones.
struct Seguidora {
  std::string_view palabra;
  bool ambigua = false;
};

// The distinct words of one text, as views into it: a text holds thousands of them, so a
// node per word would be one allocation each. They sit in one list in the order they came
// in, and an open table of 4-byte places into it, kept at most half full, is probed in line
// under a keyed hash of the word's bytes; each word's hash is kept beside it, so that growth
// hashes nothing again.
class PalabrasDistintas {
 public:
  using const_iterator = std::vector<std::string_view>::const_iterator;

  static constexpr uint32_t kNinguna = UINT32_MAX;

  explicit PalabrasDistintas(uint64_t clave) noexcept : clave_(clave) {}

  size_t size() const noexcept { return palabras_.size(); }
  const_iterator begin() const noexcept { return palabras_.begin(); }
  const_iterator end() const noexcept { return palabras_.end(); }
  std::string_view operator[](size_t k) const noexcept { return palabras_[k]; }

  // The place of w in the list, and whether it was put in now.
  std::pair<uint32_t, bool> poner(std::string_view w) { return poner(w, primeros_ocho_bytes(w)); }
  // The same for a caller that read w's first eight bytes already (`primeros_ocho_bytes`).
  std::pair<uint32_t, bool> poner(std::string_view w, uint64_t ocho) {
    const uint64_t h = huella(w, ocho);
    if (2 * (palabras_.size() + 1) > lugares_.size()) crecer();
    const size_t mascara = lugares_.size() - 1;
    for (size_t i = h & mascara;; i = (i + 1) & mascara) {
      const uint32_t x = lugares_[i];
      if (x == 0) {
        palabras_.push_back(w);
        huellas_.push_back(h);
        lugares_[i] = static_cast<uint32_t>(palabras_.size());
        return {lugares_[i] - 1, true};
      }
      if (huellas_[x - 1] == h && palabras_[x - 1] == w) return {x - 1, false};
    }
  }
  // The place of w in the list, or kNinguna.
  uint32_t lugar(std::string_view w) const noexcept {
    if (lugares_.empty()) return kNinguna;
    const uint64_t h = huella(w, primeros_ocho_bytes(w));
    const size_t mascara = lugares_.size() - 1;
    for (size_t i = h & mascara;; i = (i + 1) & mascara) {
      const uint32_t x = lugares_[i];
      if (x == 0) return kNinguna;
      if (huellas_[x - 1] == h && palabras_[x - 1] == w) return x - 1;
    }
  }
  // Room for `n` words in the list, so that it is not copied as it grows to them.
  void reservar(size_t n) {
    palabras_.reserve(n);
    huellas_.reserve(n);
  }
  // Whether w was not in the set before.
  bool insert(std::string_view w) { return poner(w).second; }
  bool insert(std::string_view w, uint64_t ocho) { return poner(w, ocho).second; }
  bool contains(std::string_view w) const noexcept { return lugar(w) != kNinguna; }

 private:
  void crecer() {
    std::vector<uint32_t> nuevos(lugares_.empty() ? 256 : 2 * lugares_.size(), 0);
    const size_t mascara = nuevos.size() - 1;
    for (uint32_t k = 0; k < palabras_.size(); ++k) {
      size_t i = huellas_[k] & mascara;
      while (nuevos[i] != 0) i = (i + 1) & mascara;
      nuevos[i] = k + 1;
    }
    lugares_.swap(nuevos);
  }

  // A word of eight bytes or fewer is hashed as the one number its bytes make, under a key
  // that its length changes: most words are that short, and are not gathered byte by byte.
  uint64_t huella(std::string_view w, uint64_t ocho) const noexcept {
    if (w.size() > sizeof ocho) return mezcla_con_clave(clave_, w.data(), w.size());
    return mezcla_con_clave(clave_ + w.size(), reinterpret_cast<const char*>(&ocho), sizeof ocho);
  }

  uint64_t clave_;
  std::vector<uint32_t> lugares_;  // 0 free, else 1 + the word's place in the list
  std::vector<std::string_view> palabras_;
  std::vector<uint64_t> huellas_;
};

// Word maps of one text, built once and shared by every widening over it. The views point
// into the text.
struct MapasDePalabras {
  // Words all of whose characters are lower-case letters.
  PalabrasDistintas minusculas;
  // A capitalised word -> the capitalised word after it: the first words in `previas`, and
  // the word after each at the same place in `seguidoras`. Most capitalised words are met
  // once: probed in line, with no node a lookup walks.
  PalabrasDistintas previas;
  std::vector<Seguidora> seguidoras;
  // The lengths and first bytes of the ambiguous first words: a widening asks every word it
  // passes, and nearly every one shares neither with any of those few, so it is not looked up.
  ResumenDeHuellas ambiguas{};
  // `es_candidato_a_nombre_propio` of the words a widening asked a moment ago, by the
  // word's bytes: the same names are widened from both sides and on every line that writes
  // them. Filled while widening over the one text the maps belong to.
  struct CandidatoSabido {
    std::string_view palabra;
    uint64_t bytes = 0;
    bool es = false;
    // Whether the candidate stops a widening to its left, asked once of a word that came
    // that far: 0 not asked yet, 1 no, 2 yes.
    uint8_t parada = 0;
  };
  mutable std::vector<CandidatoSabido> candidatos_sabidos;
  bool es_candidato(std::string_view palabra) const;
  // The word's slot, its candidacy in it; none for a word that opens on no capital.
  CandidatoSabido* candidato_sabido(std::string_view palabra) const;
};

MapasDePalabras mapas_de_palabras_del_texto(std::string_view texto);
// The same from the text's word list (`palabras_del_texto`) when the caller holds it already.
MapasDePalabras mapas_de_palabras_del_texto(std::string_view texto, std::span<const TramoDePalabra> palabras);
// The same with the shapes of those words (`formas_de_las_palabras`) when the caller holds
// them: a word whose shape names an ASCII byte other than a-z is no small-letter word, and is
// not read for it. Shapes of another list are not read.
MapasDePalabras mapas_de_palabras_del_texto(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                            std::span<const FormaDePalabra> formas);

// Whether the stretch [a, b) of the text touches what a caller holds as taken already.
struct PruebaDeCubierto {
  const void* contexto = nullptr;
  bool (*toca)(const void* contexto, uint64_t a, uint64_t b) = nullptr;
};

// [inicio, fin) widened over at most three neighbouring name words, each one space away:
// leftwards first over proper-name candidates that are not followed by several different
// words, are no common word capitalised at a phrase start and no word that never extends a
// name, then rightwards over proper-name candidates; never over a stretch (from the word to
// the current edge) that `cubierto` says is taken.
RangoDeBytes mapa_de_palabras_candidatas(std::string_view texto, uint64_t inicio, uint64_t fin,
                                         const MapasDePalabras& mapas, PruebaDeCubierto cubierto);

}  // namespace motor
