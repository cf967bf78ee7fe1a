// Reading an international bank account number (ISO 13616) that starts at a position of a
// text, however it is grouped: in fours with spaces or hyphens, with no-break or thin spaces
// copied from a web page, or not at all. The country code fixes how many characters the
// number has, so the reader takes exactly that many and never runs into what follows; the
// ISO 7064 MOD 97-10 check then tells a real number from a look-alike.
//
// Offsets are bytes into valid UTF-8 text, on character boundaries. Every routine is pure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace motor {

// The total length (country code and check digits included) of the IBAN of a country of
// the IBAN registry, or 0 for a code that is not in it. `pais` is two capitals.
uint8_t largo_de_iban_del_pais(std::string_view pais) noexcept;

struct SeparadorDeIban {
  bool encontrado = false;
  uint8_t ancho = 0;  // bytes of the separator: 1, 2 or 3
};

// A separator between two IBAN characters: space, "-", U+00A0, U+2000-U+200A, U+202F,
// U+205F or U+3000 starting at `posicion`, and a capital A-Z or ASCII digit right after it.
SeparadorDeIban separador_de_iban(std::string_view texto, size_t posicion) noexcept;

struct IbanLeido {
  size_t fin = 0;         // just after the last IBAN character; a separator after it is not included
  std::string compacto;   // the country's full length of capitals and digits, no separators
};

// The IBAN that starts at `posicion`: two capitals of a registry country, two digits, then
// characters up to the country's length with single separators skipped. Nothing when the
// run is shorter, when a letter or digit follows it directly, or when it is written in
// lower case. With `separadores_de_ocr`, a "_" or "." that text recognition put between two
// groups is skipped as well, when a capital or digit follows it.
std::optional<IbanLeido> leer_iban(std::string_view texto, size_t posicion, bool separadores_de_ocr = false);

// The same reading with the compact characters written into `compacto` (its first `largo`
// bytes), allocating nothing: for a pass that only asks whether an IBAN starts there, or
// checks its characters before it keeps them.
struct IbanEnElSitio {
  size_t fin = 0;
  uint8_t largo = 0;
};
std::optional<IbanEnElSitio> leer_iban_en(std::string_view texto, size_t posicion, char (&compacto)[34],
                                         bool separadores_de_ocr = false) noexcept;

// The ISO 13616 check of a compact IBAN of 15 to 34 characters that begins with two letters
// and two digits: the first four moved to the end, letters read as 10-35, the number
// modulo 97 must be 1. Any character other than A-Z and 0-9 fails it.
bool iban_valido(std::string_view compacto) noexcept;

}  // namespace motor
