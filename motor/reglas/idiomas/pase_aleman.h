// The German language pass and the two per-word name passes the German pack ends with:
// dates, salutations, legal forms, companies and addresses written by the rules of German,
// and a person's name after a phrase of the German phrase tables. The German pack calls
// the language pass once per text and the two name passes once per word index; they only
// append spans of their own to the run's list.
//
// Thread rule: no state; any thread may call.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/nucleo/tramo.h"

namespace motor {

struct CatalogoDeReglas;

// Appends what the German rules find in `texto` to `tramos`. Until the German pass is
// built it finds nothing: the pack already calls it in its place.
void detectar_en_aleman(std::string_view texto, std::span<const TramoDePalabra> palabras,
                        const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos);

// A person's name after a phrase of one of the three tables, at word `i`. Until the name
// passes are built it finds nothing.
void nombres_tras_frases_en_palabra(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                                    const TablaDeFrasesDeTokens& a, const TablaDeFrasesDeTokens& b,
                                    const TablaDeFrasesDeTokens& c, std::vector<Tramo>& tramos);

// A person's name after a phrase of the table at word `j`, kept only when it survives the
// name checks. Until the name passes are built it finds nothing.
void nombre_tras_frase_comprobado(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t j,
                                  const TablaDeFrasesDeTokens& tabla, std::vector<Tramo>& tramos);

}  // namespace motor
