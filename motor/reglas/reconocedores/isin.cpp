/*
 * Tests securities numbers in two independent steps. The shape test looks the country prefix up in
 * a bit table, built at compile time from a list of codes, and then scans the remaining
 * characters. The check-digit test expands letters to digits and sums them, without looking at the
 * prefix, so a full verdict needs both. No state is kept between calls.
 */
#include "motor/reglas/reconocedores/isin.h"

#include <array>

#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

namespace {

// ISO 3166-1 alpha-2 (all 249 assigned codes) and the two codes of issuers without a country.
constexpr std::string_view kPrefijos =
    "AD AE AF AG AI AL AM AO AQ AR AS AT AU AW AX AZ BA BB BD BE BF BG BH BI BJ BL BM BN BO BQ BR BS BT BV BW BY "
    "BZ CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ DE DJ DK DM DO DZ EC EE EG EH ER ES ET FI FJ FK "
    "FM FO FR GA GB GD GE GF GG GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM HN HR HT HU ID IE IL IM IN IO IQ IR "
    "IS IT JE JM JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD ME MF MG MH MK "
    "ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF PG PH PK PL PM "
    "PN PR PS PT PW PY QA RE RO RS RU RW SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR SS ST SV SX SY SZ TC TD TF "
    "TG TH TJ TK TL TM TN TO TR TT TV TW TZ UA UG UM US UY UZ VA VC VE VG VI VN VU WF WS YE YT ZA ZM ZW "
    "XS EU";

// One bit per pair of capitals: 26 rows of 26 bits.
struct MapaDePrefijos {
  std::array<uint32_t, 26> filas{};
  // Counts distinct pairs, so a code listed twice does not raise it.
  unsigned cuantos = 0;
};

constexpr MapaDePrefijos construir_mapa() {
  MapaDePrefijos m;
  // Each step skips two letters and one separator, so the list needs exactly one space between
  // pairs, also where its string pieces join. ES sets bit 18 of row 4.
  for (size_t i = 0; i + 1 < kPrefijos.size(); i += 3) {
    const unsigned a = static_cast<unsigned>(kPrefijos[i] - 'A'), b = static_cast<unsigned>(kPrefijos[i + 1] - 'A');
    if (!(m.filas[a] & (1u << b))) ++m.cuantos;
    m.filas[a] |= 1u << b;
  }
  return m;
}

constexpr MapaDePrefijos kMapa = construir_mapa();
static_assert(kMapa.cuantos == 251, "249 country codes, XS and EU");

}  // namespace

uint32_t suma_de_luhn(std::span<const uint8_t> cifras) noexcept {
  uint32_t suma = 0;
  bool doblar = false;
  for (size_t k = cifras.size(); k-- > 0;) {
    uint32_t v = cifras[k];
    if (doblar) {
      v *= 2;
      // Equals adding the product's two digits: 7 doubled is 14, which counts 5.
      if (v >= 10) v -= 9;
    }
    suma += v;
    doblar = !doblar;
  }
  return suma;
}

bool luhn_valido(std::string_view cifras) noexcept {
  // Without this an empty string would sum to 0, a multiple of 10, and pass.
  if (cifras.empty()) return false;
  uint32_t suma = 0;
  for (size_t k = 0; k < cifras.size(); ++k) {
    const char c = cifras[cifras.size() - 1 - k];
    if (c < '0' || c > '9') return false;
    uint32_t d = static_cast<uint32_t>(c - '0');
    if (k % 2 == 1) {
      d *= 2;
      if (d > 9) d -= 9;
    }
    suma += d;
  }
  return suma % 10 == 0;
}

bool es_prefijo_de_isin(std::string_view prefijo) noexcept {
  if (prefijo.size() != 2) return false;
  const auto a = static_cast<unsigned char>(prefijo[0]), b = static_cast<unsigned char>(prefijo[1]);
  // Keeps both differences below within 0 to 25; another byte would index outside the table.
  if (!es_mayuscula_ascii(a) || !es_mayuscula_ascii(b)) return false;
  return (kMapa.filas[a - 'A'] >> (b - 'A')) & 1u;
}

bool tiene_forma_de_isin(std::string_view candidato) noexcept {
  if (candidato.size() != 12 || !es_prefijo_de_isin(candidato.substr(0, 2))) return false;
  for (size_t k = 2; k < 11; ++k) {
    const auto c = static_cast<unsigned char>(candidato[k]);
    if (!es_mayuscula_ascii(c) && !es_cifra_ascii(c)) return false;
  }
  return es_cifra_ascii(static_cast<unsigned char>(candidato[11]));
}

ComprobacionDeIsin isin_valido(std::string_view isin) noexcept {
  if (isin.size() != 12) return {};
  // Twelve letters at two digits each fill all 24 places.
  std::array<uint8_t, 24> cifras{};
  size_t n = 0;
  for (const char x : isin) {
    const auto c = static_cast<unsigned char>(x);
    if (es_cifra_ascii(c)) {
      cifras[n++] = static_cast<uint8_t>(c - '0');
    } else if (es_mayuscula_ascii(c)) {
      const unsigned v = c - 'A' + 10u;
      cifras[n++] = static_cast<uint8_t>(v / 10);
      cifras[n++] = static_cast<uint8_t>(v % 10);
    } else {
      return {};
    }
  }
  // Only the n places written are passed, since trailing zeros could shift which digits are
  // doubled. US0378331005 becomes 30280378331005, so n is 14 and the sum 50.
  const uint32_t suma = suma_de_luhn(std::span<const uint8_t>(cifras.data(), n));
  return {suma % 10 == 0, suma};
}

}  // namespace motor
