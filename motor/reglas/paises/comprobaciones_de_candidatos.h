// The country checks on number candidates: for every run of digits the candidate scan
// found, the Spanish, Portuguese, Australian, British, Irish, German and Italian number
// rules, block by block in that order, each block only with its pack on. Every check runs
// for every candidate and a hit never stops the others; a hit is one span over the
// candidate.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "motor/nucleo/candidato_numerico.h"
#include "motor/nucleo/tramo.h"
#include "motor/reglas/paises/encabezado_de_la_celda.h"

namespace motor {

struct CatalogoDeReglas;
struct PasadaDeLasReglas;
class RespuestasPorVentana;

// `encabezados` answers the column headers of the run's text; one serves all its candidates.
// `ventanas`, when given, keeps the phrase answers before the run's candidates by the bytes
// of the window before each, for the candidates after it.
void comprobar_candidato_en_los_paises(PasadaDeLasReglas& pasada, const CandidatoNumerico& candidato,
                                       EncabezadosDeLaTabla& encabezados, RespuestasPorVentana* ventanas = nullptr);

// Whether a Portuguese postal code (four digits, "-", three digits, no letter or digit
// glued before it) stands in the 80 characters before `posicion` on its line.
bool buscar_codigo_postal_pt(std::string_view texto, size_t posicion) noexcept;

// The further German checks of an eleven-digit candidate that no label and no column
// header settled: the tax-identifier pass with its own labels.
void otras_claves_alemanas(std::string_view texto, const CandidatoNumerico& candidato, const CatalogoDeReglas& catalogo,
                           std::vector<Tramo>& tramos);

}  // namespace motor
