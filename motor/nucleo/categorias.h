// The category table: what the engine knows of each of its 244 categories apart from the
// profile's actions (perfil.h): its key, its country, its marker label in each marker
// language and whether it is switched off by default. Everything here is constant; the
// key and label texts are unveiled from the built-in lists once each and kept.
//
// Thread rule: any thread may call these at any time; the caches fill under one-time guards.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "motor/datos/codigos_de_categoria.h"
#include "motor/nucleo/conjunto_de_categorias.h"

namespace motor {

// The count of categories. Each code also has a name, categoria::kPersona and so on, generated
// from the category list (motor/datos/codigos_de_categoria.h); the two counts must agree.
inline constexpr unsigned kCategorias = 244;
static_assert(categoria::kCuantas == kCategorias, "the category list and the engine's tables disagree on the count");
inline constexpr uint8_t kSinPais = 27;
inline constexpr uint8_t kIdiomasDeEtiquetas = 6;  // 0 en, 1 es, 2 de, 3 fr, 4 it, 5 pt

// False for the codes that the value memory, the closing stage of the rules and the
// re-detection of labelled fragments treat apart: a short code with no confirming
// phrase, a kind settled later, persons and organisations, the user's terms and the
// conversation's terms. True for every other code.
constexpr bool categoria_no_especial(uint8_t c) noexcept {
  using namespace categoria;
  return c != kAuCode && c != kPendiente && c != kPersona && c != kOrganizacion && c != kTermino && c != kRecordado;
}

// The key of a code (3-21 bytes of A-Z, 0-9, "_", "-"), or the empty text from 244 on.
// The view stays valid for the process's life.
std::string_view clave_de_categoria(uint8_t c);

// The country index of a code, 0-26, or kSinPais. Codes 244-255 give 0 (no caller asks).
uint8_t pais_de_categoria(uint8_t c) noexcept;

// The two-letter code of a country index ("ES" ... "CR"), or the empty text for kSinPais
// and anything larger.
std::string_view codigo_de_pais(uint8_t pais) noexcept;

// Whether the search for known values looks for a value of category c under the
// profile's country-group mask: always for a code without a country, otherwise only when
// the group bit of its country is set.
bool se_busca_con_grupos(uint8_t c, uint32_t grupos_de_paises) noexcept;

// The default switched-off set: code 231 alone.
ConjuntoDeCategorias apagadas_de_serie() noexcept;


// The label markers of code c carry in marker language `idioma` (the key for language 0;
// a language of 6 or more counts as 0), or the empty text from 244 on. Kept once unveiled.
std::string_view etiqueta_de_categoria(uint8_t c, uint8_t idioma);

// The category whose label in some marker language is `etiqueta`, or none. A text is the
// label of at most one category in all six languages together, so the answer never
// depends on the order the languages are tried in.
std::optional<uint8_t> categoria_de_etiqueta(std::string_view etiqueta) noexcept;

}  // namespace motor
