// Small tests that the Spanish and Italian passes hand to shared machinery: the unveiling
// callback that finds a long list entry as space-bounded words of a text, the probe of one
// phrase table of the rule catalogue at a token, and the comparison of a token with a folded
// key that its full stops (and, on demand, the key's spaces) do not disturb ("S.A." is "sa").
//
// Thread rule: pure functions over constant tables; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/reglas/idiomas/utilidades_de_los_pases.h"
#include "motor/texto/plegado.h"
#include "motor/texto/velo.h"

namespace motor {

// What `contiene_palabra_entre_espacios` searches and where it leaves its answer.
struct PalabraEntreEspacios {
  std::string_view texto;
  uint8_t encontrada = 0;
};

// Whether the entry occurs in the context's text with a space (U+0020) or the text's edge
// on both sides; the answer is also left in `encontrada` (1 or 0), for the unveiling
// routine that drops the callback's result. An empty entry is never found. `contexto`
// points to a PalabraEntreEspacios.
bool contiene_palabra_entre_espacios(void* contexto, std::string_view entrada) noexcept;

// Where an entry of a veiled list lies in the list's bytes.
struct EntradaLarga {
  uint64_t desde = 0;
  uint16_t largo = 0;
};

// The entries of the list that a walk over the fingerprints of one to three words cannot
// answer for: longer than 128 bytes, or of four words or more. Only where they lie is
// kept; each entry is unveiled once, to count its words, and wiped.
std::vector<EntradaLarga> entradas_largas_de_lista(const ListaVelada& lista);

// Whether one of those entries of the list occurs in the text as space-bounded words
// (`contiene_palabra_entre_espacios`); each is unveiled only for its own test.
bool alguna_entrada_larga_entre_espacios(const ListaVelada& lista, std::span<const EntradaLarga> largas,
                                         std::string_view texto);

// One phrase table of the rule catalogue, bound to a pass's text and tokens.
struct TablaEnToken {
  const CatalogoDeReglas* catalogo = nullptr;
  const TablaDeFrasesDeTokens CatalogoDeReglas::*tabla = nullptr;
  std::string_view texto;
  std::span<const TramoDePalabra> fichas;
  // The chosen table's entry filter, when the caller keeps one for many probes (may be null).
  const FiltroDeEntradas* entradas = nullptr;
};

// Whether a phrase of the chosen table starts at token i (a title's full stop may stand
// inside it, "Sr. García"), and the first token after it.
PruebaEnFicha probar_tabla_en_token(const TablaEnToken& contexto, size_t i) noexcept;

// Whether the text, its full stops and combining marks skipped and each character folded
// (`plegar_caracter`), spells the key, which is written folded. With `sin_espacios` the
// key's spaces are skipped too ("S.A." spells "s a"); the text's own spaces are never
// skipped, so "S A" spells "s a" only with the switch off.
bool igual_plegado_sin_puntos(std::string_view texto, std::string_view clave, bool sin_espacios) noexcept;

}  // namespace motor
