// The Spanish language pass: dates, salutations, honorifics, legal forms, street addresses
// and case-file references written by the rules of Spanish, over the run's word list. The
// Spanish pack calls it once per text, between its plate walk and its code walks; it only
// appends spans of its own to the run's list.
//
// Thread rule: no state; any thread may call.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "motor/texto/plegado.h"
#include "motor/nucleo/tramo.h"

namespace motor {

struct CatalogoDeReglas;
class MemoriaDeNombresTrasTratamiento;

// Appends what the Spanish rules find in `texto` to `tramos`: street addresses (238), company
// names closed by a legal form (237), people after titles, greetings and form markers (236),
// case-file references (233, confidence 2) and dates after a label (235).
void detectar_en_espanol(std::string_view texto, std::span<const TramoDePalabra> palabras,
                         const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos);
// The same with a run's memo (memoria_de_nombres_tras_tratamiento): the names after the
// catalogue's title phrases are read through it.
void detectar_en_espanol(std::string_view texto, std::span<const TramoDePalabra> palabras,
                         const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                         MemoriaDeNombresTrasTratamiento* memoria);

}  // namespace motor
