// The tail of a postal address: from the end of an address span, the parts that commonly
// follow a street and its number are taken step by step (a continuation word after a
// capitalised name, floors and doors, unit numbers, short door codes, a postcode with its
// town, a town with its postcode, a county), each step reading a 32-byte window for its
// separators and word and a 64-byte one for a postcode, so one call costs a few windows per
// part whatever the text's length.
#pragma once

#include <cstddef>
#include <string_view>

#include "motor/texto/huellas.h"
#include "motor/texto/saltos_de_linea.h"

namespace motor {

struct FinDeDireccion {
  bool movido = false;
  size_t fin = 0;
};

// The new end of an address that ends at `fin`. `pisos_y_condados` lets the floors (3.º B)
// and the counties (Co. Cork) in; `pisos` is the floor-word fingerprint table; `saltos` the
// text's line index, which decides whether a line feed is only a wrap.
FinDeDireccion alargar_direccion(std::string_view texto, const SaltosDeLinea& saltos, size_t fin,
                                 const TablaDeHuellas& pisos, bool pisos_y_condados) noexcept;

// Both ends of `alargar_direccion` from `fin`, without the floors and counties and with
// them: the two walks share their steps until one tells them apart, and a shared step is
// read once.
struct FinesDeDireccion {
  FinDeDireccion sin;
  FinDeDireccion con;
};
FinesDeDireccion alargar_direccion_de_las_dos_maneras(std::string_view texto, const SaltosDeLinea& saltos, size_t fin,
                                                      const TablaDeHuellas& pisos) noexcept;

// Whether a run of separators starting at `desde` may cross a line: it holds no line feed,
// or exactly one, which ends a long line of running text (dentro_de_linea_corrida).
bool salto_de_linea_blando(std::string_view texto, const SaltosDeLinea& saltos, size_t desde,
                           std::string_view pieza) noexcept;

}  // namespace motor
