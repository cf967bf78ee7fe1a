// The table column pass: each column of a table that the layout name pass read is one body
// of evidence. Values in one column are mostly of one kind, so the values no recogniser
// caught, but of the right shape, take the category that most of the column already
// carries; a column under a telephone label has its telephone-shaped values marked; a
// column of short values rich in known given names and surnames becomes person names, and
// one poor in them gets its person spans removed; a column of codes sharing one digit shape
// becomes identifiers.
//
// Thread rule: pure over its arguments; any thread may call.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/listas_de_nombres.h"
#include "motor/nucleo/tramo.h"
#include "motor/texto/huellas.h"

namespace motor {

// Reads the spans present on entry, removes the person spans that landed on values of
// name-like columns without known names, and appends its new spans (confianza 1) at the
// end, in the order made. `rotulos_de_telefono` is the telephone-label table. Nothing to
// do without columns.
void repasar_columnas_de_tablas(std::string_view texto, const TablaDeFrases& rotulos_de_telefono,
                                std::span<const ColumnaDeTabla> columnas, std::vector<Tramo>& tramos);

}  // namespace motor
