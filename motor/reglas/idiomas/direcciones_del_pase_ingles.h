// The address rules of the English pass at one token: a street line with or without a house
// number ("22 Baker Street"), an Australian locality, state and postcode ("Canberra ACT
// 2600"), the same line in capitals, a street line in capitals with a unit ("14 HIGH ST
// UNIT 3") and the number of a postal box ("PO Box 1234"), with the small readers they
// share: capitalised words before a token, a house number before a word, the postcode
// ranges of the Australian states.
//
// Thread rule: pure functions over constant lists; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

// One space of any width, an apostrophe (' or U+2019) or a middle dot: the gaps inside a
// name.
bool hueco_de_union(std::string_view hueco) noexcept;

// The first of up to `cuantos` capitalised words (all-capital words with `mayusculas`)
// that end at token n, joined by `hueco_de_union` gaps; none when token n is none.
std::optional<size_t> nombres_antes_de(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t n,
                                       size_t cuantos, bool mayusculas = false) noexcept;

// The start of a house number in token k - 1 joined to token k: a digit first, fewer than 8
// bytes of ASCII letters, digits, "-" and "/", and no year 1900-2100.
std::optional<size_t> numero_de_casa_antes_de(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                              size_t k) noexcept;

// Whether four digits lie within the postcode ranges of the state (NSW, ACT, VIC, QLD, SA,
// WA, TAS, NT).
bool codigo_postal_de_estado(std::string_view estado, std::string_view cuatro_cifras) noexcept;

// Appends the addresses the rules find at token i; the Australian ones only with the
// Australian bit of `idiomas`.
void direcciones_inglesas_en_token(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                   uint32_t idiomas, std::vector<Tramo>& tramos);

// The street-word lists' answers for words asked before, kept by a pass over one text: a
// text that repeats its words asks the same word of both lists again and again.
// Every street word has 2 to 9 bytes: a word is kept as its first eight bytes and, with its
// length, its ninth, in the one entry its bytes choose (a later word of the same entry
// takes its place).
struct MemoriaDeCalles {
  struct Entrada {
    uint64_t primeros = 0;
    uint16_t largo_y_noveno = 0;  // 0: a free entry
    bool sin_numero = false;
    bool con_numero = false;
    bool capitalizada = false;  // the lists are asked, and both answers kept, only when it is
  };
  static constexpr size_t kEntradas = 64;
  Entrada entradas[kEntradas];
};
// The same, its list answers kept in `memoria` from one token to the next.
void direcciones_inglesas_en_token(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                   uint32_t idiomas, std::vector<Tramo>& tramos, MemoriaDeCalles& memoria);

// False only when none of those rules can open at word `w`, read off its bytes alone: a
// walk that asks it once per distinct word leaves the others out.
bool puede_abrir_direccion_inglesa(std::string_view w, uint32_t idiomas) noexcept;

}  // namespace motor
