// The United States numbers that are told apart by their grouping and prefixes alone: the
// social security number (3-2-4), the individual taxpayer number of the same shape (area
// 900-999), the employer identification number (2-7, assigned prefixes only), the bank
// routing number (nine digits with a weighted checksum) and the Medicare beneficiary
// identifier (eleven characters of a fixed letter-and-digit pattern). The recognisers cut a
// token into groups, classify it here, and choose the category and the labels themselves.
//
// Thread rule: pure functions; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

// A token cut at its separators: the letters (upper-cased) and digits in order, and the
// length of each group.
struct NumeroEnGrupos {
  std::string compacto;
  std::vector<uint8_t> grupos;
};

// Groups are runs of ASCII letters and digits separated by exactly one space or one "-";
// a token that is empty, starts or ends with a separator, doubles one, or holds any other
// character has none.
std::optional<NumeroEnGrupos> grupos_de_un_numero(std::string_view ficha);

enum class ClaseDeNumeroEeuu : uint8_t {
  NueveCifras = 0,          // nine digits in one group without an assigned EIN prefix
  NueveCifrasConEin = 1,    // nine digits in one group with an assigned EIN prefix
  Medicare = 2,
  SeguroSocial = 3,         // written 3-2-4 and valid as an SSN (ITIN area included)
  Ein = 4,                  // written 2-7 with an assigned prefix
  LetraYCifras = 6,         // one group of 8 to 13: a capital and digits only
  Ninguna = 255,
};

// What the area of nine digits says: a social security number, a taxpayer number (area
// 900-999), or neither (area 000 or 666, group 00, serial 0000).
enum class VeredictoSsn : uint8_t { Ssn = 0, Itin = 1, NoValido = 2 };

struct ClasificacionEeuu {
  ClaseDeNumeroEeuu clase = ClaseDeNumeroEeuu::Ninguna;
  bool aba = false;  // nine digits in one group: the routing checksum holds
  VeredictoSsn ssn = VeredictoSsn::NoValido;  // nine digits (kinds 0, 1 and 3)
};

ClasificacionEeuu clasificar_numero_de_eeuu(const NumeroEnGrupos& numero) noexcept;
// The same straight from the token: none when it has no groups. Cuts a short token without
// allocating.
std::optional<ClasificacionEeuu> clasificar_ficha_de_eeuu(std::string_view ficha);

// Over nine ASCII digits.
VeredictoSsn ssn_valido(std::string_view nueve) noexcept;
// Whether the first two ASCII digits are an assigned EIN prefix.
bool prefijo_ein_valido(std::string_view cifras) noexcept;
// The routing-number test: nine ASCII digits whose first two are 00-12, 21-32, 61-72 or
// 80, and 3, 7, 1 weights summing to a multiple of 10.
bool es_numero_de_ruta_aba(std::string_view nueve) noexcept;

}  // namespace motor
