// French register numbers: SIREN and SIRET company numbers (Luhn, confirmed by context or an
// "RCS" mention), the French VAT number, the social-security number (NIR, with its key and
// Corsican departments), and the numbers that only count after their label: plates,
// association, family-allowance, driving-licence and foreign nationals' numbers, supply
// points, tax numbers, passports, vehicle numbers and cadastral references.
//
// Thread rule: pure over constant tables; any thread may call.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

struct CatalogoDeReglas;
struct PasadaDeLasReglas;

// Appends the spans of every French number the words of the text hold (confidence 1);
// overlaps with other spans are left to the caller. Given the run the text is the whole
// text of, the context walks go through the run's memory of them.
void detectar_datos_franceses(std::string_view texto, std::span<const TramoDePalabra> palabras,
                              const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                              const PasadaDeLasReglas* pasada = nullptr);

// The stage of the run: the pass over the run's words into its span list.
void buscar_datos_franceses(PasadaDeLasReglas& pasada);

// The French social-security number: 15 characters, the first 1, 2, 3, 4, 7 or 8, all
// digits but "2A"/"2B" at places 5 and 6, and a key of 97 - (N mod 97).
bool es_numero_social_frances_valido(std::string_view caracteres) noexcept;

// The French VAT number written without spaces: "FR", a two-digit key and a SIREN that
// passes Luhn, the key being (12 + 3 × (SIREN mod 97)) mod 97.
bool es_iva_frances_valido(std::string_view caracteres) noexcept;

}  // namespace motor
