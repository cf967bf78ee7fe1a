// Swiss identifiers in the per-word loop: the social-insurance number (AHV/AVS, thirteen
// digits beginning with 756 and an EAN-13 check digit), the enterprise identification
// number (UID, CHE-ddd.ddd.ddd with a modulus-11 check digit and an optional register or
// VAT suffix), the land-register property identifier (CH and twelve digits), a vehicle
// plate (a canton code and up to six digits) and the four-digit postcode.
//
// Offsets are bytes into valid UTF-8 text; words are those of `palabras_del_texto`.
// Thread rule: pure functions over constant built-in lists; any thread may call.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "motor/texto/plegado.h"

namespace motor {

struct ListaVelada;
struct PasadaDeLasReglas;

// The Swiss block of the per-word loop, for word `palabra`.
void suizos_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);

namespace paises {

// An AHV number as written: thirteen digits together, or the dotted layout ddd.dddd.dddd.dd.
struct FormaDeAhv {
  std::string cifras;  // the thirteen digits, dots dropped
  bool con_puntos = false;
};
// The form of `palabra`, or none (the 756 prefix is not asked here).
std::optional<FormaDeAhv> forma_de_ahv(std::string_view palabra);

// Whether thirteen digits begin with 756 and end with their EAN-13 check digit (weights 1
// and 3 alternating from the left).
bool ahv_valido(std::string_view trece) noexcept;

// The check digit of the eight digits of a UID (weights 5 4 3 2 7 6 5 4, modulus 11), or
// none when the remainder is 1 and no digit fits.
std::optional<int> cifra_de_control_de_uid(std::string_view ocho) noexcept;

// Whether one of the up to `n` words before word i, with no line feed between them and word
// i, is an entry of the list as written (no folding).
bool contexto_suizo_antes(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i, size_t n,
                          const ListaVelada& lista);

}  // namespace paises
}  // namespace motor
