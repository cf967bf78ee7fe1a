// The Portuguese language pass: greetings and forms of address before a name, Brazilian
// postcodes with their town, street addresses with a house number, company names closed by
// a Portuguese legal form, and dates after a label or written with a month name.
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
class ClasesDeNombrePorFicha;

// Appends what the Portuguese rules find in `texto` to `tramos`: people (236), companies
// (237), addresses (238) and dates (235), each at confidence 1.
void detectar_en_portugues(std::string_view texto, std::span<const TramoDePalabra> palabras,
                           const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos);
// The same with a run's common-word answers by token (ClasesDeNombrePorFicha, which the run's
// memo of names after titles keeps), asked of the names after forms of address; null or
// another text's, they are not read.
void detectar_en_portugues(std::string_view texto, std::span<const TramoDePalabra> palabras,
                           const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                           ClasesDeNombrePorFicha* comunes);
// The same with the run's word shapes (FormaDePalabra), read where they stand for a word's
// bytes; shapes of another word list are not read. With `numeracion`, a numbering of
// `palabras` itself, what the rules read off each distinct word's bytes is read once.
void detectar_en_portugues(std::string_view texto, std::span<const TramoDePalabra> palabras,
                           const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                           ClasesDeNombrePorFicha* comunes, std::span<const FormaDePalabra> formas,
                           const NumeracionDePalabras* numeracion = nullptr);

}  // namespace motor
