// Australian identifiers in the rule orchestrator's word list: driver licence and licence
// card numbers, Centrelink customer reference numbers, land titles (volume and folio, title
// references), lot and plan numbers, passport and immigration references, numbers with a
// check digit after their label (ABN, ACN, TFN, Medicare) whole or in digit groups, and
// codes after a label; and, before the English pack, short codes of letters and digits
// after a code phrase.
//
// The check digits, published by the registers that issue the numbers:
// - ABN, 11 digits: the first less one, weights 10 1 3 5 7 9 11 13 15 17 19, sum mod 89 = 0;
// - ACN, 9 digits: weights 8 to 1 on the first eight, check (10 - sum mod 10) mod 10;
// - TFN, 9 digits weights 1 4 3 7 5 8 6 9 10 (8 digits: 10 7 8 4 6 3 5 1), sum mod 11 = 0;
// - Medicare, 10 or 11 digits: the first 2 to 6, weights 1 3 7 9 1 3 7 9 on the first
//   eight, sum mod 10 is the ninth; then the issue number (and the reference number).
//
// Offsets are bytes into UTF-8 text, on character boundaries; word lists are those of
// `palabras_del_texto`. Thread rule: pure functions over constant built-in tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "motor/texto/plegado.h"

namespace motor {

struct CatalogoDeReglas;
struct PasadaDeLasReglas;

namespace paises {

bool abn_valido(std::span<const uint8_t> cifras) noexcept;
bool acn_valido(std::span<const uint8_t> cifras) noexcept;
bool tfn_valido(std::span<const uint8_t> cifras) noexcept;
bool medicare_valido(std::span<const uint8_t> cifras) noexcept;

// Whether the digits of [inicio, fin) (digits, spaces and hyphens only) pass the check of
// the number the phrase before `inicio` names (ABN, ACN, TFN, Medicare, BSB), or, with no
// such phrase, the check of some number of their count.
bool comprobar_numero_au(std::string_view texto, size_t inicio, size_t fin, const CatalogoDeReglas& catalogo);

// Whether a label introduces word `indice`: the word before it on its line is a label word
// (a one-word label of the Australian label tables, or "no", "number", "ref", "id" ...) or
// a ":" or "#" stands between them; or word `indice` is itself a label of 2 to 6 capitals
// glued to the next word by a colon ("TRN:EGO1234567").
bool es_referencia_con_etiqueta_au(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t indice,
                                   const CatalogoDeReglas& catalogo);
// The same test without the glued label: the word before word `indice` labels it.
bool palabra_anterior_es_etiqueta_au(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                     size_t indice, const CatalogoDeReglas& catalogo);

// Whether an identifier-number phrase of the Australian pack stands in the 48 characters
// before the candidate.
bool codigo_en_contexto_au(std::string_view texto, size_t inicio, const CatalogoDeReglas& catalogo) noexcept;

// Whether the words [primera, ultima] that read as a short code are something else: a
// state and its postcode (NSW 2000), a quantity with its unit (500mg, 12 GB), a day and a
// month (12JAN, 3 Mar 2021).
bool prueba_de_codigo_au(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t primera,
                         size_t ultima);

// Short codes after a code phrase (Australian pack; before the English pack).
void buscar_codigos_australianos(PasadaDeLasReglas& pasada);

// The stage of Australian identifiers, right after the English pack.
void buscar_identificadores_australianos(PasadaDeLasReglas& pasada);

}  // namespace paises
}  // namespace motor
