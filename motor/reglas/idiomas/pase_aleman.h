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
#include "motor/reglas/idiomas/nombres_tras_frases.h"

namespace motor {

struct CatalogoDeReglas;

// Appends what the German rules find in `texto` to `tramos`. Until the German pass is
// built it finds nothing: the pack already calls it in its place.
void detectar_en_aleman(std::string_view texto, std::span<const TramoDePalabra> palabras,
                        const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos);

}  // namespace motor
