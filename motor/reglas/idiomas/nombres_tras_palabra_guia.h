// A name after a cue word: "signed by John Smith", "a patient named Eva Koch", "mein Name
// ist Weber". A pass hands one rule at a time (the cue words, the words that must stand
// before them, the words that may be skipped after them, how many name words it needs);
// the name that follows is a person's unless its first word opens an organisation's, and a
// person candidate is dropped when its words or the words right after it show a company or
// a body. The cue itself is never part of the span.
//
// Thread rule: pure functions over constant data; any thread may call.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/reglas/idiomas/memoria_de_fichas.h"
#include "motor/reglas/idiomas/palabras_de_nombre_de_los_pases.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {

// One rule of a pass. Absent lists are null.
struct ReglaDePalabraGuia {
  const ListaVelada* guias = nullptr;           // the cue words; mandatory
  std::string_view iniciales;                   // the lowered first byte of every cue word
  const ListaVelada* previas = nullptr;         // one of these must stand right before the cue
  const ListaVelada* saltables = nullptr;       // may stand between the cue and the name
  uint64_t minimo_de_palabras = 1;
  const ListaVelada* previas_externas = nullptr;  // before the word before the cue
  const ListaVelada* primeras_excluidas = nullptr;  // a name that opens with one is dropped
};

// The same for a token that opens with one of the rule's first bytes: the reading the
// inline test below hands on.
void nombre_tras_palabra_guia_leida(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                    const ReglaDePalabraGuia& regla, const TablaDeFrasesDeTokens* frases,
                                    const PredicadoConEntorno& predicado, std::vector<Tramo>& tramos);

// Appends at most one span (person 236, or organisation 237) for the name after the cue at
// token i. REQUIRES: i < fichas.size().
inline void nombre_tras_palabra_guia(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                     const ReglaDePalabraGuia& regla, const TablaDeFrasesDeTokens* frases,
                                     const PredicadoConEntorno& predicado, std::vector<Tramo>& tramos) {
  const std::string_view guia = texto_de_la_palabra(texto, fichas[i]);
  if (guia.empty() || regla.guias == nullptr) return;
  if (regla.iniciales.find(a_minuscula_ascii(guia[0])) == std::string_view::npos) return;
  // The reading's first test, asked here: the name's first word, right after the guide word
  // or past one word it may skip, opens with a capital or a byte past ASCII.
  const auto puede_abrir = [&](size_t k) {
    if (k >= fichas.size()) return false;
    const auto b = static_cast<unsigned char>(texto[fichas[k].inicio]);
    return b >= 0x80 || (b >= 'A' && b <= 'Z');
  };
  if (!puede_abrir(i + 1) && !(regla.saltables != nullptr && puede_abrir(i + 2))) return;
  nombre_tras_palabra_guia_leida(texto, fichas, i, regla, frases, predicado, tramos);
}

// Whether the person candidate of tokens s to ultima must be dropped: an organisation word
// first, an excluded word or pair, a legal form or company word right after it, or an entry
// of fixed table 1. REQUIRES: s <= ultima < fichas.size().
bool descartar_persona_tras_guia(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t s,
                                 size_t ultima);
// The same, the test of the words after the name answered through a walk's memo of the
// texts after the names it read (none: asked anew).
bool descartar_persona_tras_guia(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t s,
                                 size_t ultima, MemoriaDeFichas<bool>* tras_el_nombre);
// The same, with the keys (`plegar_a_palabras`, trimmed) of the first tokens from s that
// the caller already worked out: entry j, when present, is token s + j's.
bool descartar_persona_tras_guia(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t s,
                                 size_t ultima, MemoriaDeFichas<bool>* tras_el_nombre,
                                 std::span<const std::optional<std::string_view>> plegadas);

// Whether the text after a name goes on (after ", " or one space) with an excluded word, a
// legal form (S.L., GmbH) or company word, or an excluded or listed pair of words.
bool sigue_palabra_excluida(std::string_view resto);
// The same through a walk's memo: the answer depends on the first two words only, so the
// text up to the end of the second is the key.
bool sigue_palabra_excluida(std::string_view resto, MemoriaDeFichas<bool>& memoria);

// The rules of the English pass (five) and of the German pass (three), in the order the
// passes apply them.
std::span<const ReglaDePalabraGuia> reglas_de_palabra_guia_inglesas() noexcept;
std::span<const ReglaDePalabraGuia> reglas_de_palabra_guia_alemanas() noexcept;

}  // namespace motor
