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

#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/huellas.h"
#include "motor/texto/numeracion_de_palabras.h"
#include "motor/texto/plegado.h"
#include "motor/nucleo/tramo.h"
#include "motor/reglas/idiomas/nombres_tras_frases.h"

namespace motor {

struct CatalogoDeReglas;

// Appends what the German rules find in `texto` to `tramos`: one walk over the tokens, the
// company rules, then the people and date rules, then the address rules at every token.
// `es_texto_del_ocr` is set for text read by character recognition (one person rule reads
// names that recognition splits oddly).
void detectar_en_aleman(std::string_view texto, std::span<const TramoDePalabra> palabras,
                        const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                        bool es_texto_del_ocr = false);
// The same with the shape of each word (`formas_de_las_palabras` of these words, as a run
// keeps them): the rules then turn many words away without reading their bytes. Shapes of
// another length than the word list are not read. `numeracion`, when it numbers these
// words (`numerar_palabras`, as a run keeps it), spares the pass numbering them itself.
void detectar_en_aleman(std::string_view texto, std::span<const TramoDePalabra> palabras,
                        const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos, bool es_texto_del_ocr,
                        std::span<const FormaDePalabra> formas, const NumeracionDePalabras* numeracion = nullptr);

}  // namespace motor
