// The values written under a label (a form field and its entries) run through detection once
// more, one line each with the label before it, so that the label speaks for each value; the
// kinds found among a label's first values decide which kinds its later values may take, and
// a later value written the same way as a recognised first one takes its kind directly. Only
// the outer run does this: the nested run never repeats it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/listas_de_nombres.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/tramo.h"

namespace motor {

// Every digit becomes '9', every letter 'a', every run of white space one space; every
// other character stays ("AB-12 34" and "xy-98  77" both give "aa-99 99").
std::string forma_del_texto(std::string_view texto);

// Runs the nested detection on one line per fragment ("label: fragment\n") and answers the
// spans found inside the fragments' copies, moved back to the text's offsets: only regular
// kinds (no address, no special kind), only those of `filtro` when one is given, and only
// spans that lie wholly inside one fragment's copy.
std::vector<Tramo> redetectar_fragmentos_unidos(const PasadaDeLasReglas& p, std::string_view etiqueta,
                                                std::span<const RangoDeBytes> fragmentos,
                                                const std::vector<uint8_t>* filtro);

// The German company rules read once more over each labelled value on its own, its label
// and the words around it out of sight, so a company written as a form's value ("Firma:
// Müller Maschinenbau GmbH") is read the way it would stand alone. A company found inside a
// value that no organisation span of the list overlaps is appended. `palabras` are the
// text's words in order.
void detectar_sociedades_alemanas(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                  const CatalogoDeReglas& catalogo, std::span<const FichaDeNombre> fichas,
                                  std::vector<Tramo>& tramos);

// The re-detection over the label records of the run, then the German company rules over
// the same records when the run reads German; the new spans are appended to the run's list.
void redetectar_fragmentos_rotulados(PasadaDeLasReglas& p);

}  // namespace motor
