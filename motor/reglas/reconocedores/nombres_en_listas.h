// Names in lists of people: the trailing name-like words of each list item (a candidate), and
// the decision which candidates become person spans because they resemble the items of the
// same list that are already known persons (Asistentes: Ana Ruiz, Luis Gómez y Marta Sanz).
// The names-and-addresses stage cuts the lines into items and calls both.
//
// Thread rule: pure over the constant lists and tables; any thread may call.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "motor/nucleo/mapa_abierto.h"
#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

// What the list decision asks of a candidate's own bytes, worked out the first time it is
// asked: a pasted list brings the same names back line after line. -1 for not asked yet.
struct RespuestasDelCandidato {
  int8_t excluida = -1;            // some word of it is one no name takes
  int8_t suelta = -1;              // as a lone word, written in small letters or never so in the text
  int8_t de_tablas[2] = {-1, -1};  // its words vouch for a name (in small letters, in capitals)
};

struct CandidatoDeLista {
  uint64_t inicio = 0;      // the candidate's first word
  uint64_t fin = 0;         // the end of the item's last word
  uint32_t palabras = 0;    // its words outside the particle list
  bool en_mayusculas = false;     // the item's last word is written in capitals
  bool tras_introductor = false;  // a title stands before the candidate in its item
  // The answers about its bytes, kept with its item's reading when the walk keeps them.
  RespuestasDelCandidato* respuestas = nullptr;
};

// What an item's own bytes make of it; the two tests that read past the item (a hyphen right
// after it, the word before it) are left for each reading. A pasted list brings the same items
// back line after line, and their words are then read once.
struct ElementoLeido {
  bool candidato = false;            // the item yields one, as far as its own bytes tell
  bool guion_tras_el_final = false;  // the candidate ends the item: a hyphen after it turns it away
  bool tras_palabra_previa = false;  // the candidate opens the item: the word before it may turn it away
  bool en_mayusculas = false;
  bool tras_introductor = false;
  uint32_t desde = 0, hasta = 0;  // the candidate, from the item's start
  uint32_t palabras = 0;
  RespuestasDelCandidato respuestas = {};  // the candidate's, a function of the same bytes
};
// The readings of the items of one text, by their bytes (views into that text).
using ElementosLeidos = MapaAbierto<std::string_view, ElementoLeido>;

// The items still to read, in text order, and the text they lie in.
struct RecorridoDeElementos {
  std::span<const RangoDeBytes> elementos;
  size_t posicion = 0;
  std::string_view texto;
  std::vector<TramoDePalabra> palabras = {};  // the words of the item being read, kept for the next
  ElementosLeidos* leidos = nullptr;          // the items of this text already read, when kept
  // With `leidos`: each item's reading as it is walked, in order; none for an item its end
  // turned away.
  std::vector<ElementoLeido*>* lecturas = nullptr;
};

// The candidate of the next item that yields one, or none when the items run out.
std::optional<CandidatoDeLista> siguiente_candidato_de_lista(RecorridoDeElementos& recorrido);

// The candidates a walk over `elementos` gives when their readings are already known (one per
// item, as a walk records them), appended in order: only the bytes around each item are read.
void candidatos_ya_leidos(std::string_view texto, std::span<const RangoDeBytes> elementos,
                          std::span<ElementoLeido* const> lecturas, std::vector<CandidatoDeLista>& salida);

// Whether a range overlaps a span found so far or one this recogniser gave for an earlier list.
using RangoOcupado = std::function<bool(uint64_t inicio, uint64_t fin)>;

// Whether a lower-cased word stands in a text between characters that are no letter or digit.
// Every list of a text asks it of its one-word items: the text's runs of letters and digits are
// read once, the first time, and each answer kept, so the lists cost their own items, not the text.
class PalabrasDelTexto {
 public:
  explicit PalabrasDelTexto(std::string_view texto) : texto_(texto) {}
  bool aparece(std::string_view forma);

  // Whether the words before a list's one known person head a list of people, kept by the
  // bytes read before it (a pasted list brings the same line back): the record and whether
  // it is new, its answer then to be written; none for bytes outside the text.
  std::pair<bool*, bool> antes_de_un_unico(std::string_view antes);

 private:
  std::string_view texto_;
  std::unordered_map<std::string_view, bool> antes_de_unicos_;  // keyed by the text's own bytes
  bool leidas_ = false;
  std::vector<RangoDeBytes> tiradas_;
  std::unordered_map<std::string_view, std::vector<uint32_t>> por_bytes_;  // a run's text: where it stands
  std::unordered_map<std::string, bool> respuestas_;
};

// Appends person spans (medium confidence) for the candidates of one list that resemble its
// items already known as persons (`personas`: the person ranges that may touch the list; the
// caller hands only those, so each list costs what its own items cost); no span is added
// where `ocupado` answers true.
void detectar_nombres_en_listas(std::string_view texto, std::span<const CandidatoDeLista> candidatos,
                                std::span<const RangoDeBytes> personas, const RangoOcupado& ocupado,
                                PalabrasDelTexto& palabras, std::vector<Tramo>& salida);

}  // namespace motor
