// The French language pass: people after salutations, name-field labels, honorifics,
// professional titles and job nouns, the signer of a letter; companies opened or closed by
// a legal form; street addresses, postcodes with their town, address fields; dates after a
// label or a signing phrase; and, after the token walk, the names listed after a label at a
// line start. Every text goes through it, whatever its language, so each rule is keyed to
// French words and layouts; it only appends spans to the run's list.
//
// Thread rule: no state; any thread may call.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/numeracion_de_palabras.h"
#include "motor/texto/plegado.h"

namespace motor {

struct CatalogoDeReglas;

// Appends what the French rules find in `texto` to `tramos`: people (236), organisations
// (237), addresses (238) and dates (235), confidence 1. `formas`, the shapes of `palabras`
// when the caller has them (a run's), spare the rules some byte tests; any other size is
// read as none. With `numeracion`, a numbering of `palabras` itself, the tests of each
// distinct word's bytes are read once; one of another list is not used.
void detectar_en_frances(std::string_view texto, std::span<const TramoDePalabra> palabras,
                         const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                         std::span<const FormaDePalabra> formas = {},
                         const NumeracionDePalabras* numeracion = nullptr);

}  // namespace motor
