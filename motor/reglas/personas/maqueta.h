// What the layout name passes share while they read one text: the text, the profile, the
// run's word-class memo, the span list and the assembler's range record they append to, and
// the table records they hand back.
//
// Thread rule: one record per call, on the caller's thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/reglas/personas/lineas_y_celdas.h"
#include "motor/reglas/personas/montaje_de_nombres.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"

namespace motor {

struct CatalogoDeReglas;
struct MemoriasDeLaLlamada;

struct LecturaDeMaqueta {
  std::string_view texto;
  const CatalogoDeReglas& catalogo;
  MemoriasDeLaLlamada* memorias;
  std::vector<Tramo>& tramos;
  RangosDelMontaje& rangos;
  std::vector<RegionDeTabla>& regiones;
  std::vector<ColumnaDeTabla>& columnas;
  // Per line of the pass: whether it holds a wide gap (two blanks in a row), which the
  // aligned tables and the label lines both need; empty when not worked out.
  std::vector<uint8_t> con_hueco = {};
  // Per line of the pass and one past the last: the first line from it on that holds a byte,
  // so that every pass steps over a run of empty lines at once; empty when not worked out.
  std::vector<size_t> llena_desde = {};
  // The profile's memo of word classes, found once for the whole pass rather than per word.
  MemoDeClases* memo_de_clases = motor::memo_de_clases(catalogo, memorias);
  // The classes asked last, in front of that memo: a table's cells and labels come back row
  // after row.
  mutable ClasesRecientes clases_recientes{texto};
  // The cells of the row a weak table's header is judged by, kept from table to table: most
  // of a text's lines with commas make such a table, and each would allocate them anew.
  mutable std::vector<RangoDeBytes> cabecera_leida = {};
  // The lines with a tab as the records pass cut them, when it did: their rows are not cut again.
  const CeldasDeLasLineasConTabulador* celdas_con_tabulador = nullptr;

  // The first line after the empty line i that holds a byte, or the count of lines.
  size_t tras_la_vacia(size_t i) const { return i < llena_desde.size() ? llena_desde[i] : i + 1; }

  std::string_view de(uint64_t inicio, uint64_t fin) const { return texto.substr(inicio, fin - inicio); }
  std::string_view de(const RangoDeBytes& r) const { return de(r.inicio, r.fin); }
  // The word class of a short text (trimmed), through the run's memo; 255 for none.
  uint8_t clase(std::string_view t) const;
  uint8_t clase(const RangoDeBytes& r) const { return clase(de(r)); }
  // Hands texto[inicio, fin) to the assembler with the class that introduced it.
  void montar(uint64_t inicio, uint64_t fin, uint8_t clase, ModoDelMontaje modo) const;
};

// The stretch of a labelled party's value (word classes 0 to 3) that the assembler may
// take, or nothing. The assembler's span over it outranks addresses, postcodes, telephone
// numbers and looser identifiers where they overlap, and the closing stage then types the
// whole stretch as one kind; so only the name that leads the value is handed over: the
// value up to its first separator (",", ";", "(", "|", "/", " - "), and only when that holds
// no digit or at sign, reads as a person's name (whose first word is no common word) or
// ends in a legal form, starts with no address word and is not wholly a known place.
// Nothing for an address label (class 3), whose value the address recognisers settle.
std::optional<std::string_view> valor_de_parte(std::string_view valor, uint8_t clase);

// Whether the normalised key of a text, its trailing full stops off, is a number label
// (No., Nr., Ref.) of the built-in table.
bool es_rotulo_de_numero(std::string_view texto);

}  // namespace motor
