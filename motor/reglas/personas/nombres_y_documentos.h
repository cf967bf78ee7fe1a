// The name-and-document recogniser of the orchestrator's name stage: person-name
// candidates and the Spanish identity and tax numbers written beside them.
#pragma once

#include <string_view>
#include <vector>

#include "motor/nucleo/listas_de_nombres.h"
#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

struct CatalogoDeReglas;
struct CeldasDeLasLineasConTabulador;
struct MemoriasDeLaLlamada;

// Appends its spans to `tramos` and its ranges to `rangos`; answers the (start, end) of
// every name it looked at, which the proper-name review of the same run reads. It reads
// the values of person labels ("Paciente: Ana López", or the label alone with the name on
// the next line, and the list of names that may go on under it), the address lines of
// pasted mail headers, the senders of exported chats, lists of names after a list label,
// the name under a dated closing formula, signature blocks, one-line bar signatures and
// the full names beside identifying cells of tab-separated rows.
ConjuntoDeRangos reconocer_nombres_y_documentos(std::string_view texto, const CatalogoDeReglas& catalogo,
                                                std::vector<Tramo>& tramos, RangosDeNombres& rangos,
                                                MemoriasDeLaLlamada* memorias = nullptr);
// The same over the text's layout lines (`lineas_de_la_maqueta` of it), when the caller holds
// them already for another layout pass; the cells of the lines with a tab, cut for the
// records, go into `celdas_con_tabulador` when it is given, for that pass's tables.
// REQUIRES: `lineas` is `lineas_de_la_maqueta(texto)`: its lines are read as views of the text
// without checking them against it again.
ConjuntoDeRangos reconocer_nombres_y_documentos(std::string_view texto, const std::vector<TramoDePalabra>& lineas,
                                                const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                                                RangosDeNombres& rangos, MemoriasDeLaLlamada* memorias,
                                                CeldasDeLasLineasConTabulador* celdas_con_tabulador = nullptr);

// Whether a cell of a tab-separated record identifies somebody by its shape alone: an e-mail
// address, a Spanish identity number, a telephone number (9 to 15 digits) or an account
// number, blanks, dashes and full stops left out where the shape allows them.
bool celda_que_identifica(std::string_view celda);

}  // namespace motor
