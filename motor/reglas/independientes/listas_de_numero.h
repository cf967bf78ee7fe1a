// The number-context phrase tables of every enabled rule pack gathered into lists that
// the language-independent recognisers search in one walk: a number after "número de
// cliente", "customer no." or "Kundennummer" is an identifier whatever pack brought the
// phrase, so the walk asks all enabled packs' tables together and learns which ones hit.
//
// Three lists, each holding a pack's table only when the pack's bit is set:
//   numbers     identifier-number context of a pack (categoria::kIdentificador);
//   references  reference context of the Spanish, German, French and Italian packs
//               (categoria::kReferencia);
//   records     customer, contract and account context of nine packs
//               (categoria::kNumRegistro).
// The joint list is the numbers list, the engine's own table of phrases that rule
// categoria::kIdentificador out ("page", "invoice total", "postal code"...), then the
// references list, then the records list; bit masks over the joint indices tell the groups
// apart.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "motor/texto/huellas.h"

namespace motor {

struct CatalogoDeReglas;

inline constexpr size_t kMaximoDeListasDeNumero = 24;

struct ListaConjuntaDeNumeros {
  std::array<const TablaDeFrases*, kMaximoDeListasDeNumero> tablas{};
  size_t cuantas = 0;
  uint64_t de_numero = 0;   // the pack tables of the numbers list
  uint64_t excluyente = 0;  // the table of phrases that rule categoria::kIdentificador out
  uint64_t de_referencia = 0;
  uint64_t de_registro = 0;
  uint64_t de_registro_eeuu = 0;  // the United States table of the records list

  std::span<const TablaDeFrases* const> vista() const noexcept { return {tablas.data(), cuantas}; }
  // None of the three pack lists has a table: the mask enables none of their packs.
  bool sin_paquetes() const noexcept { return (de_numero | de_referencia | de_registro) == 0; }
};

// The numbers list alone, in its fixed order: Spanish, English, Australian, Portuguese,
// French, British, United States, Irish, Italian, German, each when its bit is set.
struct ListaDeNumeroPorPaquete {
  std::array<const TablaDeFrases*, 10> tablas{};
  size_t cuantas = 0;
  std::span<const TablaDeFrases* const> vista() const noexcept { return {tablas.data(), cuantas}; }
};
ListaDeNumeroPorPaquete listas_de_numero_por_paquete(const CatalogoDeReglas& catalogo, uint32_t mascara) noexcept;

// The joint list for the mask.
ListaConjuntaDeNumeros lista_conjunta_de_numeros(const CatalogoDeReglas& catalogo, uint32_t mascara) noexcept;

// The engine's table of phrases before a number that make it an ordinary number and not
// an identifier.
const TablaDeFrases& frases_que_excluyen_el_numero_de_identificacion() noexcept;

}  // namespace motor
