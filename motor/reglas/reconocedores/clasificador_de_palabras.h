// The word-class classifier: whether a word or a short phrase is one of the rule engine's
// known labels (a person-field label, a party or address label, a built-in non-name label)
// and which. Name and organisation recognisers drop a candidate that has a class, so the
// label "Titular" or "Nombre y apellidos" is never taken for somebody's name.
//
// Class bytes as in clasificacion_detallada.h: 255 none; 0 a label of the third catalogue
// set (1-3 only on the short path); 4 a person label; 6 a built-in non-name label.
//
// Thread rule: pure functions over constant tables, except the memo, which belongs to the
// caller's run record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "motor/comun/hash.h"

#include "motor/reglas/reconocedores/clasificacion_detallada.h"

namespace motor {

struct CatalogoDeReglas;
struct MemoriasDeLaLlamada;

// The class of a text, trimmed of white space. A short text (at most 48 bytes, fewer than
// six words) goes through `categoria_detallada` and then through its trailing number tag,
// leading ordinal or lead-in word; a longer one through its word windows of 5, 4 and 3
// words, and with `regla_de_pares` first through the pair of its first two words.
uint8_t categoria_de_la_palabra(std::string_view texto, const CatalogoDeReglas& catalogo, bool regla_de_pares) noexcept;
// Whether `regla_de_pares` may change the class of the text: only on the long path. It may
// not for any part of a text for which it may not, so a short label is classified once.
bool lee_la_regla_de_pares(std::string_view texto) noexcept;

// The same with the pair rule off, remembered in the run's memo while a run of the
// structured-identifier recogniser is under way (`memorias` with corridas_activas > 0);
// outside a run, or with no memo, nothing is remembered.
uint8_t categoria_de_la_palabra_memo(std::string_view texto, const CatalogoDeReglas& catalogo,
                                     MemoriasDeLaLlamada* memorias);

// One profile's remembered word classes.
using MemoDeClases = MapaConClave<std::string, uint8_t>;
// The profile's memo while a run is under way, made at the first ask; none outside a run or
// with no memo. It lasts until the outermost run ends, so a pass that asks many words inside
// one run finds it once rather than at every word.
MemoDeClases* memo_de_clases(const CatalogoDeReglas& catalogo, MemoriasDeLaLlamada* memorias);
// The same answer as categoria_de_la_palabra_memo, kept in `memo` (from memo_de_clases);
// with no memo, nothing is remembered.
uint8_t categoria_con_memo(std::string_view texto, const CatalogoDeReglas& catalogo, MemoDeClases* memo);

// The classes a pass asked last, in a small table under a cheap mix of the texts' bytes, in
// front of the run's memo: a layout repeats its labels and cells row after row, and a text
// found here pays no keyed hash of its bytes. A text missed in the table, or one another text
// took the place of, is asked of the memo. Only views into the pass's own text (`de_la_pasada`,
// which outlives the table) are kept. With no memo nothing is kept, as `categoria_con_memo`
// keeps nothing.
class ClasesRecientes {
 public:
  explicit ClasesRecientes(std::string_view de_la_pasada) noexcept : de_la_pasada_(de_la_pasada) {}
  uint8_t clase(std::string_view texto, const CatalogoDeReglas& catalogo, MemoDeClases* memo);

 private:
  std::string_view de_la_pasada_;
  struct Entrada {
    const char* datos = nullptr;  // none: a free place
    size_t largo = 0;
    uint8_t clase = 255;
  };
  static constexpr int kBits = 8;
  Entrada entradas_[size_t{1} << kBits];
};

// Two bits of a word's byte in a table of word answers kept for a whole text, for the class
// with the pair rule off (`categoria_de_la_palabra_memo`), which depends on the word and the
// table's catalogue alone: whether it was asked, and whether the word has one. A later pass
// over the same text that asks the same word reads the answer instead of classifying again.
// The four bits below them are the proper-name filter's own answers.
inline constexpr uint8_t kClasePreguntada = uint8_t{1} << 4;
inline constexpr uint8_t kConClase = uint8_t{1} << 5;

// Whether a word, or two consecutive words, of the text's normalised form are excluded.
bool contiene_palabra_excluida(std::string_view texto);

}  // namespace motor
