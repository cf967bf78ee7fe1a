// The name-and-document recogniser of the orchestrator's name stage: person-name
// candidates and the Spanish identity and tax numbers written beside them.
#pragma once

#include <string_view>
#include <vector>

#include "motor/nucleo/listas_de_nombres.h"
#include "motor/nucleo/tramo.h"

namespace motor {

struct CatalogoDeReglas;
struct MemoriasDeLaLlamada;

// Appends its spans to `tramos` and its ranges to `rangos`; answers the (start, end) of
// every name it looked at, which the proper-name review of the same run reads. Today it
// reads the values of lines labelled as a person's ("Paciente: Ana López"), which the
// person-name assembler takes as a field.
ConjuntoDeRangos reconocer_nombres_y_documentos(std::string_view texto, const CatalogoDeReglas& catalogo,
                                                std::vector<Tramo>& tramos, RangosDeNombres& rangos,
                                                MemoriasDeLaLlamada* memorias = nullptr);

}  // namespace motor
