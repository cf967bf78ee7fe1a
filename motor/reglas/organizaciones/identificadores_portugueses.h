// Portuguese identifiers and codes: the citizen card and the old identity card, the bank
// account number (NIB), the tax number written with dots or with the PT prefix, the
// electricity supply point (CPE), the 19-character property code, document codes, licence,
// process and contract references, postcodes and registration plates, most of them only
// after the label that announces them.
//
// Thread rule: pure over constant tables; any thread may call.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

struct CatalogoDeReglas;
struct PasadaDeLasReglas;

// Appends the spans of the Portuguese identifiers, codes and plates of the words of the
// text; overlaps with other spans are left to the caller. Given the run the text is the
// whole text of, the context walks go through the run's memory of them.
void detectar_datos_portugueses(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                                const PasadaDeLasReglas* pasada = nullptr);

// The stage of the run: the pass over the run's words into its span list.
void buscar_datos_portugueses(PasadaDeLasReglas& pasada);

// The two check letters of a supply point from its 16 digit values (0 to 9 each); none
// when a value is above 9.
std::optional<std::array<char, 2>> letras_de_control_de_suministro(std::span<const uint8_t, 16> cifras) noexcept;

// Whether bytes 1 to 18 are digits and byte 19 is their ISO 7064 MOD 11-2 check character
// ("X" for 10).
bool cumple_mod_11_2(std::string_view texto) noexcept;

// Whether the last two of 21 digit values are the bank-account check pair of the first 19.
bool cumple_nib(std::span<const uint8_t, 21> cifras) noexcept;

// Whether three two-byte groups form a plate: letters-digits-digits, digits-letters-digits,
// digits-digits-letters or letters-digits-letters; letters are capitals only when asked.
bool es_matricula_portuguesa(std::string_view a, std::string_view b, std::string_view c,
                             bool solo_mayusculas) noexcept;

// The citizen card check over 12 characters (digits 0-9, capitals A-Z as 10-35): every
// other character from the first doubled, the sum divisible by 10.
bool es_tarjeta_de_ciudadano_valida(std::string_view caracteres) noexcept;

}  // namespace motor
