// Codes that a writer split into several tokens ("AB 12 34 56 C", "WVW-ZZZ-1JZ-3W386752"),
// joined back into one candidate, and the shape and check-digit tests that the identifier
// rules apply to the joined candidates: the British national insurance number, the vehicle
// identification number, three check-digit schemes of national identifiers, and whether a
// labelling phrase stands before a candidate. Which category a passing candidate gets is
// the caller's decision; these only answer the tests.
//
// Offsets are bytes into valid UTF-8 text, on character boundaries. Token lists are those
// of `palabras_del_texto`. Every routine is pure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"

namespace motor {

inline constexpr size_t kMaximoDePiezas = 8;
inline constexpr size_t kMaximoDeCaracteresDePiezas = 32;

// Left unset when made: only the pieces a record counts are ever written or read.
struct PiezaDeCodigo {
  size_t ficha;         // index of the token taken
  uint8_t caracteres;   // characters collected up to and including this token
};

// What the collector took: one piece per token, and their letters (in capitals) and digits.
// Only the first `cuantas` pieces and the characters they count are written, and only they
// may be read: the collector runs for nearly every word, and clearing the whole record each
// time cost more than the collecting.
struct PiezasDeCodigo {
  PiezaDeCodigo piezas[kMaximoDePiezas];
  char caracteres[kMaximoDeCaracteresDePiezas];
  uint8_t cuantas = 0;

  // The characters collected by the first `n` pieces (all of them by default).
  std::string_view texto(size_t n = kMaximoDePiezas) const noexcept {
    if (n > cuantas) n = cuantas;
    return {caracteres, n == 0 ? 0u : piezas[n - 1].caracteres};
  }
};

// Tokens `inicio`, `inicio`+1, ... joined while each stands one space (of any width) or one
// "-" after the previous one, is made of ASCII letters, digits, "-", "." and "/" only, and
// keeps the letters and digits within `maximo_de_caracteres`; at most `maximo_de_piezas`
// tokens. Both limits are held within the record's 8 pieces and 32 characters.
PiezasDeCodigo unir_trozos_de_codigo(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t inicio,
                                     size_t maximo_de_piezas, size_t maximo_de_caracteres) noexcept;

// Writes into `r` what `unir_trozos_de_codigo` gives from token `inicio` (at least 1), when
// `previas` (another record than `r`) is its answer from token `inicio` - 1 for the same
// text, tokens and limits. A walk that joins at every word takes the pieces it already has
// instead of reading their bytes again.
void seguir_trozos_de_codigo(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t inicio,
                             const PiezasDeCodigo& previas, size_t maximo_de_piezas, size_t maximo_de_caracteres,
                             PiezasDeCodigo& r) noexcept;

// The British national insurance number shape on 9 bytes: two letters, six digits, a capital
// A-D; capital prefixes must not use D, F, I, Q, U, V (nor O second) nor be BG, GB, KN, NK,
// NT, TN or ZZ.
bool es_numero_del_seguro_britanico(std::string_view candidato) noexcept;

// The vehicle identification number shape: 17 digits and capitals other than I, O and Q,
// the last four digits, a letter among the first 13. The check digit of position 9 is not
// asked: only North American numbers are bound to carry one.
bool es_numero_de_bastidor(std::string_view candidato) noexcept;

// ISO/IEC 7064 MOD 11,10 over nine digit values: eight data digits and their check digit.
bool cifra_de_control_mod_11_10(std::span<const uint8_t, 9> cifras) noexcept;

// Eight digits, a capital, three digits: the digits, the two digits of the letter's number
// (A = 1 ... Z = 26) and the next two digits weighted 2 1 2 5 7 1 2 1 2 1 2 1, each product
// adding its digit sum; the total modulo 10 must be the last digit.
bool cifra_de_control_ponderada_de_doce(std::string_view candidato) noexcept;

// A capital and nine digits: the two digits of the letter's number and the first eight
// digits, every second one doubled (adding its digit sum); the total modulo 10 must be the
// last digit.
bool cifra_de_control_letra_y_nueve(std::string_view candidato) noexcept;

// ---- Looking ahead from a token of the codes pass ----

// A digit-group code: 1 to 16 bytes, a digit first, groups of 1 to 6 digits joined by single
// "-" or "/", and one final ASCII letter allowed ("12-345", "2023/118A").
bool es_codigo_de_grupos_de_cifras(std::string_view ficha) noexcept;

struct CodigoSiguiente {
  bool hallado = false;
  size_t ficha = 0;  // where the look-ahead stopped
};

// The next code of a labelled series after token `i0`: over up to four tokens, each after a
// gap of at most 6 bytes of spaces and "(),-.:;<>" or en dashes, past tokens of ASCII
// letters and full stops ("Nr.", "Exp"), to a digit-group code that is not token i0 + 1 and
// has a phrase of `frases` before it. With no table, the code alone answers.
CodigoSiguiente codigo_siguiente_con_frase(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i0,
                                           const TablaDeFrases* frases) noexcept;

// Whether the text of [desde, hasta) is exactly one space of any width.
bool hueco_es_un_espacio(std::string_view texto, size_t desde, size_t hasta) noexcept;

// The gap test of a four-token code at the pass's current token i: whether the gap between
// tokens i + 2 and i + 3 is not exactly one space. Token i + 3 must exist.
class HuecoNoEsUnEspacio {
 public:
  HuecoNoEsUnEspacio(std::string_view texto, std::span<const TramoDePalabra> fichas, const size_t& i) noexcept
      : texto_(texto), fichas_(fichas), i_(i) {}
  bool operator()() const noexcept;

 private:
  std::string_view texto_;
  std::span<const TramoDePalabra> fichas_;
  const size_t& i_;
};

// Whether a phrase of the keyword tables ends right before `posicion`, possibly behind up to
// `maximo_de_rellenos` words of the filler table ("IBAN: ES91...", "number of the card 4...").
bool hay_frase_clave_antes(std::string_view texto, size_t posicion, std::span<const TablaDeFrases* const> claves,
                           const TablaDeFrases& rellenos, size_t maximo_de_rellenos);

}  // namespace motor
