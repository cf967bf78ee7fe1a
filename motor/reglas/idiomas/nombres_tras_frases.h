// The two per-token name passes that follow a language's own pass: a person's name after a
// phrase of that language's phrase tables. Neither knows a language: the tables handed in
// hold the phrases, and the language is whatever they hold. The orchestrator runs both over
// every token index after the Portuguese, French, Italian and German groups; the English and
// Spanish passes run them on their own tables.
//
// Thread rule: no state; any thread may call.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"

namespace motor {

// Pass A at token i: the name after a phrase of the first table (abbreviated phrases), of
// the second (legal forms allowed after the name) and of the third (the name on the line or
// opening the next paragraph). An empty table skips its rule.
void nombres_tras_frases_en_palabra(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                                    const TablaDeFrasesDeTokens& a, const TablaDeFrasesDeTokens& b,
                                    const TablaDeFrasesDeTokens& c, std::vector<Tramo>& tramos);

// Pass B at token j: the name after a phrase of the table, taken back unless it survives
// the name checks (two name words at least, no digit after it, no street or non-name word).
void nombre_tras_frase_comprobado(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t j,
                                  const TablaDeFrasesDeTokens& tabla, std::vector<Tramo>& tramos);

}  // namespace motor
