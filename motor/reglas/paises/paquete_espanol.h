// The Spanish pack of the rule orchestrator, run only when the Spanish rules are on: vehicle
// plates (the current four digits and three consonants, the lettered plates of mopeds,
// trailers and temporary or historic vehicles, and the old provincial plates), energy
// supply-point codes (CUPS), 20-digit bank account codes (CCC), registry, cadastral, file
// and health-card references, secure verification codes and vehicle identification numbers;
// and, between its plate walk and its code walks, the Spanish language pass.
//
// The plate and code shapes and their control characters are answered by the small tests
// below; which of them a phrase before the candidate must confirm is the pack's own rule.
//
// Thread rule: no state; any thread may call.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace motor {

struct PasadaDeLasReglas;

// The pack's stage: three walks over the run's word list and the Spanish language pass.
void buscar_en_el_paquete_espanol(PasadaDeLasReglas& p);

// Whether the ASCII letters of the bytes are all capitals or all small letters (true when
// there are none): "1234 BcD" is a typing accident or a word, never a plate.
bool letras_de_una_caja(std::string_view bytes) noexcept;

// Whether a letter is one of the 20 consonants of current plates (capitals only).
bool es_letra_de_matricula(char c) noexcept;

// Whether three capitals are a unit abbreviation that no plate uses (KWH, RPM, KMH...).
bool es_trio_vetado(std::string_view tres) noexcept;

// Seven bytes: four digits and three plate letters that are no unit abbreviation.
bool es_matricula_espanola(std::string_view siete) noexcept;

// Whether one or two capitals are the province code of an old plate (M, GC, PM...).
bool es_codigo_de_provincia(std::string_view codigo) noexcept;

// The two control letters of the 16 digits of a supply point: the number modulo 529,
// divided by 23, its quotient and remainder index "TRWAGMYFPDXBNJZSQVHLCKE". Nothing for
// any other input.
std::optional<std::array<char, 2>> letras_de_control_cups(std::string_view dieciseis) noexcept;

// Whether 20 ASCII digits are a Spanish bank account code by its two control digits, as
// `digitos_de_control_de_cuenta_bancaria` checks them.
bool control_ccc(std::string_view veinte) noexcept;

}  // namespace motor
