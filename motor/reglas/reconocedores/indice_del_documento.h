// What the document-level passes ask of a whole text again and again, built once per text on
// first need: the acronyms it writes, the words it also writes in lower case, its free-standing
// words, and where each run of letters and digits occurs. A short name is then tested by a few
// lookups instead of a search through the whole text for every candidate.
//
// One `IndiceDelDocumento` serves one call over one text; its views point into that text,
// which must outlive it. Each part is filled at most once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/comun/hash.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/mapa_abierto.h"

namespace motor {

using ConjuntoDeTextos = ConjuntoConClave<std::string>;

// The text's white-space words trimmed of ! " ' ( ) , . : ; ? ’ “ ” « », kept as written
// when they have 2 to 7 characters, each a capital (below U+1F400), an ASCII digit or '&',
// with at least 2 letters among them: ONU, A&B, G7. Stored into the empty slot.
const ConjuntoDeTextos& siglas_del_documento(std::optional<ConjuntoDeTextos>& ranura, std::string_view texto);

// The runs of letters and digits of the text that begin with a lower-case letter, folded
// with `plegar_a_palabras`: "peña" gives "pena"; "Peña" gives nothing; "abc123" one run.
const ConjuntoDeTextos& palabras_en_minuscula_del_documento(std::optional<ConjuntoDeTextos>& ranura,
                                                            std::string_view texto);

class IndiceDelDocumento {
 public:
  explicit IndiceDelDocumento(std::string_view texto) : texto_(texto) {}

  std::string_view texto() const noexcept { return texto_; }
  // Whether `sigla` is among the text's acronyms, as `siglas_del_documento` gathers them.
  bool tiene_sigla(std::string_view sigla);
  // Gathers them all at once: `tiene_sigla` answers from them from then on.
  void construir_siglas();
  // Whether `plegada` is among the text's lower-case words, folded as
  // `palabras_en_minuscula_del_documento` folds them.
  bool tiene_minuscula(std::string_view plegada);
  // The caller's bound on the names it may ask `tiene_minuscula` about: a text with many
  // asks more than the searches would answer before the set is built, and builds it at once.
  void prever_nombres(size_t nombres) noexcept {
    if (nombres > kNombresPorMinusculaBuscada * kMinusculasSinIndice) minusculas_buscables_ = 0;
  }
  // Those words, each once, as `cada(plegada)`.
  template <typename Cada>
  void por_minusculas(Cada&& cada) {
    for (const auto& [plegada, _] : minusculas()) cada(plegada);
  }

  // Whether `palabra` stands free in the text: after white space or at the text's start, and
  // before the end or a character that is no letter, digit or '@' ('-', '.' and '_' end it
  // only when no letter or digit follows them). Case matters; words past 64 bytes never do.
  bool aparece_como_palabra(std::string_view palabra);

  // The starts, in text order, of the maximal runs of letters and digits equal to `corrida`
  // byte for byte.
  template <typename Cada>
  void por_apariciones(std::string_view corrida, Cada&& cada) {
    if (apariciones_buscadas_ <= texto_.size() / kBytesPorAparicionDeCorrida &&
        sin_indice(consultas_de_corridas_, kCorridasSinIndice, cabezas_.has_value())) {
      // The places the search stops at to compare the run count as occurrences met: a run
      // whose first byte the text holds everywhere costs its search as much as many places.
      size_t intentos = 0;
      for (size_t p = siguiente_corrida_igual(corrida, 0, intentos); p != kSinCorrida;
           p = siguiente_corrida_igual(corrida, p + 1, intentos)) {
        ++apariciones_buscadas_;
        if (!cada(p)) break;
      }
      apariciones_buscadas_ += intentos;
      return;
    }
    construir_corridas();
    const auto it = cabezas_->find(corrida, huella_de_corrida(corrida));
    if (it == cabezas_->end()) return;
    for (uint32_t i = it->second.primera; i != kNinguna; i = siguientes_[i])
      if (!cada(static_cast<size_t>(inicios_[i]))) return;
  }

  // The starts, in text order, of every place the text holds `nombre` byte for byte with the
  // name's first run a maximal run of the text there (its last run may go on in the text).
  // Once the runs are indexed, a name of several runs walks the occurrences of whichever of
  // them the text holds least, so many names that share a common first word, one asked for
  // each, do not each walk every occurrence of that word.
  template <typename Cada>
  void por_apariciones_del_nombre(std::string_view nombre, Cada&& cada) {
    const std::string_view corrida = primera_corrida(nombre);
    if (corrida.empty()) return;
    const auto escrito_en = [&](size_t p) { return texto_.compare(p, nombre.size(), nombre) == 0; };
    const Cadena* cadena = nullptr;
    size_t desfase = 0;
    if (cabezas_.has_value() && corrida.size() < nombre.size()) cadena = corrida_mas_rara(nombre, desfase);
    if (cadena == nullptr) {
      por_apariciones(corrida, [&](size_t p) { return !escrito_en(p) || cada(p); });
      return;
    }
    for (uint32_t i = cadena->primera; i != kNinguna; i = siguientes_[i]) {
      const size_t q = inicios_[i];
      if (q < desfase) continue;
      const size_t p = q - desfase;
      if (empieza_corrida(p) && escrito_en(p) && !cada(p)) return;
    }
  }

  // The first maximal run of letters and digits of a text (empty when none starts it).
  static std::string_view primera_corrida(std::string_view texto) noexcept;

 private:
  static constexpr uint32_t kNinguna = UINT32_MAX;
  static constexpr size_t kMaximoDePalabraSuelta = 64;
  static constexpr size_t kSinCorrida = SIZE_MAX;
  // A text is mostly asked a few questions of each kind: those are answered by searching the
  // text for the word, which costs a fraction of building the index for all its words; the
  // index is built when more come, so no text is searched more than a few times a kind. The
  // runs' index, a map entry a run, costs most to build and is searched for longest.
  static constexpr uint32_t kSueltasSinIndice = 8;
  static constexpr uint32_t kSiglasSinIndice = 8;
  static constexpr uint32_t kCorridasSinIndice = 64;
  // The lower-case words' set folds every run of the text, some thirty times what a search
  // for one word costs, which reads the text sixteen bytes at a time: a text asks a dozen
  // words or thousands, and the set is built when more than a dozen or so come. A place a
  // search stops at costs about what eight bytes of the set's walk do. The runs that open
  // past ASCII are read for the searches once; a text with more than a few of them (a text
  // in another script) builds the set.
  static constexpr uint32_t kMinusculasSinIndice = 16;
  static constexpr size_t kBytesPorAparicionDeMinuscula = 8;
  static constexpr size_t kMinusculasRarasSinIndice = 64;
  // Most names a caller foresees are never asked about (a known reading, a generic head, a
  // short word): about one in five or six is, and the bound leaves room above that.
  static constexpr size_t kNombresPorMinusculaBuscada = 8;
  // Each occurrence a search meets costs about what scanning sixteen bytes of text does: a
  // text whose searched runs come back on every line builds the index once the occurrences
  // have cost what the scans allowed before it would.
  static constexpr size_t kBytesPorAparicionBuscada = 16;
  // The runs' index, a map entry for every run, costs several times what the other indexes do
  // to build: its searches may meet twice as many occurrences first, which spares it a text
  // that asks a dozen short names whose first letters are common.
  static constexpr size_t kBytesPorAparicionDeCorrida = 8;
  static bool sin_indice(uint32_t& consultas, uint32_t tope, bool hecho) noexcept {
    return !hecho && consultas++ < tope;
  }
  void construir_corridas();
  void construir_palabras_sueltas();
  // The start of the first maximal run of letters and digits at or after `desde` equal to
  // `corrida`, or kSinCorrida; `intentos` grows by the places where the search compared it.
  size_t siguiente_corrida_igual(std::string_view corrida, size_t desde, size_t& intentos) const;
  // `aparece_como_palabra` and `tiene_sigla` answered from the text itself; nullopt when the
  // word is one the search does not handle.
  // `intentos` grows by the places where the search compared the word.
  std::optional<bool> suelta_en_el_texto(std::string_view palabra, size_t& intentos) const;
  bool sigla_en_el_texto(std::string_view sigla, size_t& intentos) const;
  // Whether the place `p` of an acronym of `largo` bytes has only trimmed signs between it and
  // the white space (or the text's ends) on either side: a piece the set stores it for.
  bool sigla_suelta_en(size_t p, size_t largo) const;
  // `tiene_sigla` answered from the runs' index, for a text whose runs are indexed or read
  // already, or are to be read for the lower-case words' set: an acronym of letters and digits
  // alone is a whole run wherever it is stored, so only its run's places are looked at.
  // nullopt for another text, or for an acronym with another character.
  std::optional<bool> sigla_por_corridas(std::string_view sigla);
  // The runs kept in inicios_ and fines_leidos_, read once, unless the runs' index is built.
  void leer_corridas();
  // `tiene_minuscula` answered from the text itself; nullopt when the text is one the search
  // does not handle (not well-formed UTF-8, or many runs that open past ASCII).
  std::optional<bool> minuscula_en_el_texto(std::string_view plegada, size_t& intentos);
  // The folds of the lower-case runs that open past ASCII, read once for the searches: false
  // when the text is one they do not handle.
  bool leer_minusculas_raras();
  // Whether the searches of one kind may go on without the index: a few questions, whose
  // searches stopped at no more places than the text allows for occurrences met.
  bool busquedas_sin_indice(size_t hechas, uint32_t tope, size_t intentos) const noexcept {
    return hechas < tope && intentos <= texto_.size() / kBytesPorAparicionBuscada;
  }
  // The answers found by searching, by word: a word asked again is no new question.
  using Respuestas = std::vector<std::pair<std::string, bool>>;
  static const bool* respuesta_de(const Respuestas& r, std::string_view palabra) noexcept {
    for (const auto& [p, si] : r)
      if (p == palabra) return &si;
    return nullptr;
  }
  Respuestas sueltas_buscadas_;
  Respuestas siglas_buscadas_;
  Respuestas minusculas_buscadas_;
  size_t intentos_de_minusculas_ = 0;
  // -1 while not read, then whether the searches may answer.
  int8_t minusculas_buscables_ = -1;
  std::vector<std::string> minusculas_raras_;
  size_t intentos_de_sueltas_ = 0;
  size_t intentos_de_siglas_ = 0;
  uint32_t consultas_de_corridas_ = 0;
  size_t apariciones_buscadas_ = 0;

  std::string_view texto_;
  // Words of the text each kept once, as keys (their values say nothing) that view the text
  // or the index's own store. Placed by `huella_de_palabra`, not by the table's own hash:
  // only the index looks them up.
  using Palabras = MapaAbierto<std::string_view, bool>;
  // Words are short: the quick keyed hash of word memos places them.
  uint64_t semilla_de_palabras_ = claves_frescas().k0;
  uint64_t huella_de_palabra(std::string_view w) const noexcept {
    return mezcla_con_clave(semilla_de_palabras_, w.data(), w.size());
  }
  std::optional<Palabras> siglas_;
  // The lower-case words, each viewing the text where a run is written as it folds.
  const Palabras& minusculas();
  std::optional<Palabras> minusculas_;
  // The folds of `minusculas_` that differ from their runs' bytes, one after the other.
  std::string plegadas_;
  std::optional<ConjuntoConClave<std::string_view>> palabras_sueltas_;
  // The runs as chains: the first occurrence of each run, then each occurrence's next one.
  struct Cadena {
    uint32_t primera;
    uint32_t ultima;
    uint32_t cuenta;
  };
  // For `por_apariciones_del_nombre`, with the runs indexed: the chain of the run of `nombre`
  // the text holds least among its first run and the runs a non-run ASCII byte of the name
  // closes, with that run's offset in the name; nullptr to walk the first run's chain (a run
  // closed by a byte past ASCII could read otherwise in the text than in the name cut from it).
  const Cadena* corrida_mas_rara(std::string_view nombre, size_t& desfase) const;
  bool empieza_corrida(size_t p) const noexcept {
    return p < texto_.size() && ((comienzos_[p >> 6] >> (p & 63)) & 1) != 0;
  }
  // One entry for each distinct run, most of a text's runs once: probed in line, no node a
  // lookup walks, and the entries keep their place as the table grows.
  std::optional<MapaAbierto<std::string_view, Cadena>> cabezas_;
  // Runs are words mostly: placed by the quick keyed hash of word memos, under a key drawn
  // when the runs are indexed.
  uint64_t semilla_de_corridas_ = 0;
  uint64_t huella_de_corrida(std::string_view corrida) const noexcept {
    return mezcla_con_clave(semilla_de_corridas_, corrida.data(), corrida.size());
  }
  std::vector<uint32_t> inicios_;
  std::vector<uint32_t> siguientes_;
  // The walk for the lower-case words, the acronyms or the runs' index keeps the runs it
  // reads: their starts in inicios_ and their ends here, kept once the index is built, so
  // that whichever of the sets is gathered later reads them too.
  bool corridas_leidas_ = false;
  std::vector<uint32_t> fines_leidos_;
  // A bit for every byte that starts a run, as `construir_corridas` cut them.
  std::vector<uint64_t> comienzos_;
};

}  // namespace motor
