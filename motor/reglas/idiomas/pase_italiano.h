// The Italian language pass: greetings and forms of address before a name, postcodes with
// their town and province code, street addresses with a house number, company names closed
// by an Italian legal form, and dates after a label or written with a month name.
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

// Appends what the Italian rules find in `texto` to `tramos`: people (236), companies (237),
// addresses (238) and dates (235), each at confidence 1. `del_ocr`: the text was read by
// optical character recognition, where a house number 0 is often read as the letter O.
// `formas`, the shapes of `palabras` when the run made them, spare the walk reading some
// words' bytes; the answers are the same without them. `numeracion`, when it numbers
// `palabras` (`numerar_palabras`, as a run keeps it), spares the pass numbering them itself.
void detectar_en_italiano(std::string_view texto, std::span<const TramoDePalabra> palabras,
                          const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos, bool del_ocr = false,
                          std::span<const FormaDePalabra> formas = {}, const NumeracionDePalabras* numeracion = nullptr);

}  // namespace motor
