/*
 * Answers small questions about currency marks, digit-group separators and refused characters,
 * each from its arguments and constant tables alone, so calls may come in any order. Forward
 * questions look at what starts at a position; `moneda_antes_de` reads backwards from one and
 * tries a sign, then "Fr.", then a listed code. Both directions share one test of what a sign is,
 * so a sign added to `kSignos` is known to both.
 */
#include "motor/reglas/independientes/signos_de_moneda.h"

#include <algorithm>
#include <array>

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

namespace {

using namespace std::string_view_literals;

// Searched in this order: the currencies met most come first.
constexpr std::array kCodigos = {
    "EUR"sv, "USD"sv, "GBP"sv, "CHF"sv, "JPY"sv, "AUD"sv, "NZD"sv, "CAD"sv, "MXN"sv, "ARS"sv, "CLP"sv,
    "COP"sv, "PEN"sv, "UYU"sv, "BRL"sv, "SGD"sv, "HKD"sv, "SEK"sv, "NOK"sv, "DKK"sv, "PLN"sv, "CZK"sv,
    "HUF"sv, "RON"sv, "BGN"sv, "TRY"sv, "ZAR"sv, "INR"sv, "CNY"sv, "KRW"sv, "ILS"sv, "RUB"sv, "AED"sv,
    "SAR"sv, "QAR"sv, "KWD"sv, "THB"sv, "IDR"sv, "MYR"sv, "PHP"sv, "VND"sv, "TWD"sv, "BOB"sv, "PYG"sv,
    "CRC"sv, "GTQ"sv, "DOP"sv, "HNL"sv, "NIO"sv, "PAB"sv, "VES"sv, "ISK"sv,
};
static_assert(kCodigos.size() == 52);

// The signs written with more than one byte: £ ¥ ₡ ₩ ₪ € ₱ ₲ ₹ ₺ ₽.
constexpr std::array kSignos = {U'\u00A3', U'\u00A5', U'\u20A1', U'\u20A9', U'\u20AA', U'\u20AC',
                                U'\u20B1', U'\u20B2', U'\u20B9', U'\u20BA', U'\u20BD'};

bool es_signo(char32_t c) noexcept {
  return c == U'$' || std::find(kSignos.begin(), kSignos.end(), c) != kSignos.end();
}

}  // namespace

std::span<const std::string_view> codigos_de_moneda() noexcept { return kCodigos; }

bool codigo_de_moneda_en_lista(std::span<const std::string_view> codigos, std::string_view tres) noexcept {
  return tres.size() == 3 && std::find(codigos.begin(), codigos.end(), tres) != codigos.end();
}

size_t signo_de_moneda_en(std::string_view texto, size_t posicion) noexcept {
  if (posicion >= texto.size() || !es_frontera_de_caracter(texto, posicion)) return 0;
  size_t siguiente;
  // The result is a length in bytes, not characters: 1 for "$", 2 for "£", 3 for "€".
  return es_signo(leer_caracter(texto, posicion, &siguiente)) ? siguiente - posicion : 0;
}

std::optional<size_t> moneda_antes_de(std::string_view texto, size_t posicion) noexcept {
  if (posicion == 0 || posicion > texto.size() || !es_frontera_de_caracter(texto, posicion)) return std::nullopt;
  size_t inicio;
  const char32_t c = leer_caracter_anterior(texto, posicion, &inicio);
  if (es_signo(c)) {
    if (c == U'$') {
      // Counting goes up to three only to tell two capitals from more. "US$" moves the start from
      // 2 to 0; "NZD$" leaves it at the "$", where the "D" before it then refuses the mark.
      size_t capitales = 0;
      while (capitales < 3 && inicio > capitales && es_mayuscula_ascii(texto[inicio - capitales - 1])) ++capitales;
      if (capitales <= 2) inicio -= capitales;  // US$, R$, C$; three capitals are a word of their own
    }
    // A sign glued to a word or a number is part of it ("ABC$100", "5€10").
    if (inicio == 0) return inicio;
    size_t antes;
    const char32_t previo = leer_caracter_anterior(texto, inicio, &antes);
    // Past ASCII, letters are looked for from U+00AA (ª) and digits from U+00B2 (²), so the
    // characters below those skip both lookups.
    if (es_alfanumerico_ascii(previo) || (previo >= 0xAA && es_letra(previo)) || (previo >= 0xB2 && es_digito(previo)))
      return std::nullopt;
    return inicio;
  }
  if (posicion >= 3 && texto.substr(posicion - 3, 3) == "Fr.") {
    if (posicion == 3 || !alfanumerico_antes(texto, posicion - 3)) return posicion - 3;
    return std::nullopt;
  }
  // Three ASCII capitals are three whole characters, so the code starts on a character boundary.
  // The "X" of "XUSD" refuses it, while "ABC" passes both tests and is turned away by the list.
  if (posicion >= 3 && son_mayusculas_ascii(texto.substr(posicion - 3, 3))) {
    if (posicion > 3 && es_alfanumerico_ascii(texto[posicion - 4])) return std::nullopt;
    if (codigo_de_moneda_en_lista(kCodigos, texto.substr(posicion - 3, 3))) return posicion - 3;
  }
  return std::nullopt;
}

std::optional<std::string_view> separador_de_miles_en(std::string_view texto, size_t posicion) noexcept {
  if (posicion >= texto.size()) return std::nullopt;
  const std::string_view resto = texto.substr(posicion);
  // None of these begins another, so their order cannot change the answer. The view returned
  // points into `texto`, not at the literal, and lives as long as the text does.
  for (const std::string_view s : {" "sv, "\u00A0"sv, "\u202F"sv, "'"sv, "\u2019"sv, ","sv, "."sv}) {
    if (resto.starts_with(s)) return resto.substr(0, s.size());
  }
  return std::nullopt;
}

bool es_signo_vetado_en_importe(char32_t c) noexcept {
  switch (c) {
    case U'#': case U'$': case U'%': case U'&': case U'=': case U'@':
    case U'\\': case U'^': case U'{': case U'}': case U'|':
      return true;
    default:
      return false;
  }
}

}  // namespace motor
