// The German pack: the stage of the rule orchestrator that runs when the German pack is
// on. It calls the German language pass, marks the organisation written after a known
// label on a "LABEL: value" line, walks the word list for German identifiers (VAT and
// business identification numbers, court file numbers, pension, health-insurance and
// child-benefit numbers, SEPA creditor identifiers, tax numbers, customer numbers, the
// numbers of the commercial registers, dotted reference numbers, vehicle identification
// numbers) and ends with the two per-word name passes over the German phrase tables.
//
// Offsets are bytes into valid UTF-8 text; words are those of `palabras_del_texto`.
// Thread rule: pure apart from the built-in tables; any thread may call.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace motor {

struct PasadaDeLasReglas;

// The whole stage, on the run's text and word list.
void paquete_aleman(PasadaDeLasReglas& pasada);

namespace paises {

// A label as the organisation rule compares it: every character folded, ASCII letters and
// digits kept, every run of other characters between two kept ones one space.
std::string etiqueta_normalizada_de(std::string_view etiqueta);

// FNV-1a over the bytes from the German labels' own basis.
uint64_t huella_de_etiqueta_de(std::string_view normalizada) noexcept;

// The SEPA creditor identifier of Germany: "DE", two check digits, a three-character
// business code of capitals or digits, eleven digits; 98 minus the remainder modulo 97 of
// the eleven digits followed by 131400 ("D" 13, "E" 14, "00") gives the check digits.
bool identificador_de_acreedor_valido(std::string_view palabra) noexcept;

// Whether an entry of the list of terms that are never a tax number starts at `posicion`.
bool termino_de_lista_velada_en(std::string_view texto, size_t posicion);

}  // namespace paises
}  // namespace motor
