// Part 8.103: a person's name after a form of address in the Portuguese and Italian passes.
// Three rules at a token (F: a spoken form of address after an article, G: a written form of
// address, H: a written form of address after a letter's opening word) read the name with one
// procedure, `lectura_del_nombre_tras_tratamiento`, which ends with a person span, or an
// organisation span when the name's first word opens an organisation's name.
//
// Thread rule: pure functions over constant data; any thread may call.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/reglas/idiomas/palabras_de_nombre_de_los_pases.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/velo.h"

namespace motor {

struct CatalogoDeReglas;

// Reads the name whose first token is s: an initial and a surname, or a capitalised word that
// is no non-name word, no word of `excluidas` and opens no phrase of `primera_tabla` (the
// language's first pass-A table), then up to three more capitalised words one space apart,
// the connectors stepped over. `vocabulario`, when given, must also hold none of the name's
// words' keys (the word sets of the rule catalogue). Appends at most one span, of two words at least.
void lectura_del_nombre_tras_tratamiento(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t s,
                                         const TablaDeFrasesDeTokens& primera_tabla, const ListaVelada& excluidas,
                                         const VocabularioDelPase* vocabulario, std::vector<Tramo>& tramos);

enum class IdiomaDelTratamiento { kPortugues, kItaliano };

// Rules F, G and H at token i, in that order, each with its own span (the pass's last three
// steps of its per-token walk).
void nombres_tras_formas_de_tratamiento(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                        IdiomaDelTratamiento idioma, const CatalogoDeReglas& catalogo,
                                        std::vector<Tramo>& tramos);

}  // namespace motor
