// The country checks on number candidates: for every run of digits the candidate scan
// found, the Spanish, Portuguese, Australian, British, Irish, German and Italian number
// rules, block by block in that order, each block only with its pack on. Every check runs
// for every candidate and a hit never stops the others; a hit is one span over the
// candidate.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "motor/nucleo/candidato_numerico.h"
#include "motor/nucleo/tramo.h"
#include "motor/reglas/paises/encabezado_de_la_celda.h"

namespace motor {

struct CatalogoDeReglas;
struct PasadaDeLasReglas;
class RespuestasPorVentana;
struct TablaDeFrases;

// The phrase tables the walks before one run's candidates take, by the candidate's digit
// count, shape and the few leading digits a check reads: with the run's packs they are the
// same for every candidate alike in those, so they are listed at the first and read at the
// others.
struct TablasDeLosCandidatos {
  struct Lista {
    std::array<const TablaDeFrases*, 16> tablas{};
    std::array<uint8_t, 16> cuales{};
    size_t cuantas = 0;
    uint64_t mascara = 0;
    void anadir(size_t cual, const TablaDeFrases& tabla) noexcept {
      tablas[cuantas] = &tabla;
      cuales[cuantas++] = static_cast<uint8_t>(cual);
      mascara |= uint64_t{1} << cual;
    }
  };
  // For each kind of candidate, its list's place in `listas` plus one; 0 while not listed.
  std::array<uint8_t, 128> donde{};
  std::vector<Lista> listas;
};

// `encabezados` answers the column headers of the run's text; one serves all its candidates.
// `ventanas`, when given, keeps the phrase answers before the run's candidates by the bytes
// of the window before each, for the candidates after it. `tablas`, when given, keeps the
// tables of the walks before the run's candidates; one serves all of them.
void comprobar_candidato_en_los_paises(PasadaDeLasReglas& pasada, const CandidatoNumerico& candidato,
                                       EncabezadosDeLaTabla& encabezados, RespuestasPorVentana* ventanas = nullptr,
                                       TablasDeLosCandidatos* tablas = nullptr);

// Whether a Portuguese postal code (four digits, "-", three digits, no letter or digit
// glued before it) stands in the 80 characters before `posicion` on its line.
bool buscar_codigo_postal_pt(std::string_view texto, size_t posicion) noexcept;

// The further German checks of an eleven-digit candidate that no label and no column
// header settled: the tax-identifier pass with its own labels.
void otras_claves_alemanas(std::string_view texto, const CandidatoNumerico& candidato, const CatalogoDeReglas& catalogo,
                           std::vector<Tramo>& tramos);

}  // namespace motor
