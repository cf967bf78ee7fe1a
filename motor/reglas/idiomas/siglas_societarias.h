// Company names of the Spanish pass that end in a legal form written as an abbreviation
// (S.A., S.L., S.R.L., Ltda., S.A. de C.V.): whether a token is such an abbreviation, with
// the case or full-stop rule each one needs to stand apart from an ordinary word, and the
// bounds of the name before it: past the address words after a house number, back to a
// word that opens company names.
//
// Thread rule: pure functions over constant lists; any thread may call.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "motor/texto/plegado.h"

namespace motor {

// Whether the token is a legal-form abbreviation of the Spanish-speaking countries, by its
// ASCII letters upper-cased (every other byte ignored, 2 to 7 letters): SL, SLU, SCOOP always;
// SA, SAS, SACIFIA and the like only with a full stop (S.A., s.a.); SRL and EIRL with no
// small letter; LTDA with a capital first.
bool es_sigla_societaria(std::string_view token) noexcept;

// Whether the token's first two ASCII letters, in either case, open one of those
// abbreviations: a token is one only if this holds, so a pass asking of every token tests
// this cheap part first.
bool puede_ser_sigla_societaria(std::string_view token) noexcept;

// Whether a token of [desde, hasta] is one, tested from `desde`; an exhausted range
// (desde > hasta) holds none.
bool hay_sigla_societaria_en_tokens(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t desde,
                                    size_t hasta) noexcept;

struct InicioTrasNumero {
  bool antes_del_limite;
  size_t indice;
};

// The start of a name at token o moved past the address words that follow a short code
// (a house number such as 12 or 12-B before it), then back over la, de, del; not past n.
InicioTrasNumero inicio_de_empresa_tras_numero(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                               size_t o, size_t n) noexcept;

// The earliest word that opens company names ("Grupo", "Banco", "Distribuciones") in the
// stretch of capitalised words and small connecting words, one space apart, that ends at
// token n, at most 14 tokens back; n itself when none.
size_t primera_palabra_de_apertura_de_empresa(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                              size_t n) noexcept;

// Whether the word folds to one of those opening words: an ASCII word whose first letter
// and length no opening word has is turned away without the lookup.
bool es_apertura_de_empresa(std::string_view palabra) noexcept;

// The position after " de C.V." (or one of its seven other spellings) written at `p`, or
// `p` when none stands there followed by the text's end or a character that is no letter
// or digit.
size_t sufijo_de_capital_variable(std::string_view texto, size_t p) noexcept;

// How many tokens of [desde, hasta] are capitalised words; 0 for an exhausted range.
size_t cuenta_capitalizadas_en_tokens(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t desde,
                                      size_t hasta) noexcept;

// The unveiling callback for entries over 128 bytes: sets `encontrada` when the text begins
// with the entry, followed by the text's end or a character that is no letter or digit.
struct EntradaAlPrincipio {
  std::string_view texto;
  bool encontrada = false;
};
void empieza_por_entrada_entera(std::string_view entrada, void* destino);

}  // namespace motor
