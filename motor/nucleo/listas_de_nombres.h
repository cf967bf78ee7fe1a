// What the name stage of the rule orchestrator hands on to the later stages of the same
// run: ranges marked for the organisation, name-list and address steps of the closing
// stage, the ranges the name recogniser saw, and the person-name pass's entries and label
// records. All of it lives for one run of the orchestrator.
#pragma once

#include <cstdint>
#include <vector>

#include "motor/nucleo/conjunto_de_rangos.h"
#include "motor/nucleo/resultado_de_las_reglas.h"
#include "motor/nucleo/tramo.h"

namespace motor {

// The five range lists the name passes fill and the closing stage reads.
struct RangosDeNombres {
  std::vector<RangoDeBytes> para_organizacion;       // turned into organisation spans after the proper-name review
  std::vector<RangoDeBytes> de_listas_de_nombres;    // searched for lists of names
  std::vector<RangoDeBytes> de_nombres_revisados;    // becomes list 3 of the rules' result
  std::vector<RangoDeBytes> de_organizacion_exactos; // a merged code-234 span of exactly these bounds is an organisation
  std::vector<RangoDeBytes> de_direccion_posible;    // code-234 spans of exactly these bounds may be addresses

  void vaciar() {
    para_organizacion.clear();
    de_listas_de_nombres.clear();
    de_nombres_revisados.clear();
    de_organizacion_exactos.clear();
    de_direccion_posible.clear();
  }
};

// A label of the text with the values written after it (a form field and its entries):
// the re-detection of labelled fragments runs each value again with the label before it.
struct FichaDeNombre {
  std::vector<RangoDeBytes> fragmentos;
  RangoDeBytes etiqueta;
};

// A stretch a table of the text covers: tipo 0 the extent of a labelled table whose rows
// did not agree (with its row count), tipo 1 one row of an agreeing table of another width.
struct RegionDeTabla {
  uint64_t tipo = 0;
  uint64_t inicio = 0;
  uint64_t fin = 0;
  uint64_t filas = 0;
};

// One column of a table the layout name pass read: its cells in row order and its header
// cell; the table column pass spreads a category down it.
struct ColumnaDeTabla {
  std::vector<RangoDeBytes> celdas;
  uint64_t cabecera_inicio = 0;
  uint64_t cabecera_fin = 0;
};

}  // namespace motor
