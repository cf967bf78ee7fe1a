// Runs of name words in a language pass's token list: capitalised words, initials, joining
// particles and hyphenated names that follow one another as one person's or company's name.
// The recognisers that read a name after a cue (a salutation, a title, a closing phrase)
// extend a run from its first token, trim the words that may stand inside a name but cannot
// end it, and then ask the name-run test where a name that starts there ends: before a
// street address, before a word that no name holds, and not at all when a legal form follows
// closely (the name of a company).
//
// Thread rule: pure functions over constant lists; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "motor/texto/plegado.h"

namespace motor {

using PredicadoDePalabra = bool (*)(std::string_view palabra);

// A capitalised word, a lone capital letter, or a word of a script without letter case.
bool es_palabra_de_nombre(std::string_view palabra) noexcept;
// A capitalised word or a lone capital letter.
bool es_palabra_capitalizada_o_inicial(std::string_view palabra) noexcept;

// Whether a name goes on from token i to token i + 1: a simple gap, or an initial followed by
// one of " ", ". ", ".  ", ".: ", ": ", ".- " (J. R. Tolkien). REQUIRES: i + 1 < fichas.size().
bool tokens_unidos_en_nombre(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept;

// The last token of the run and whether the name may go on in the next line.
struct RachaDeNombre {
  size_t ultima;
  bool continua;
  // Whether the run stopped because it took all the words or tokens it may: one that stopped
  // on a word or a gap stops there under any limit it did not reach.
  bool al_alcance = false;
};

// Extends the run that starts at `primera` (not examined) by at most `mas` further name words;
// particles do not count, but no run takes more than 2 × mas + 2 further tokens. A line break
// is crossed, by one word that the next line continues in small letters, only with
// `cruzar_linea`; without it such a break is reported as `continua`.
RachaDeNombre extender_racha_de_nombre(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t primera,
                                       size_t mas, PredicadoDePalabra predicado, bool cruzar_linea) noexcept;

// The last token from `ultima` down to `primera` that is neither an initial nor a name
// particle; none when every one is. REQUIRES: primera <= ultima < fichas.size().
std::optional<size_t> recortar_final_de_racha(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                              size_t ultima, size_t primera) noexcept;

// The answer of the name-run test; `continua` is the run extension's in every outcome.
struct NombreEncontrado {
  bool encontrado = false;
  size_t primera = 0;
  size_t ultima = 0;
  bool continua = false;
};

// Whether a name starts at token `inicio` and where it ends: at most `max_palabras` name
// words (1 when 0 is given), at least `min_palabras` tokens, refused when a legal-form word
// stands among the three tokens after it unless `forma_juridica_permitida`.
NombreEncontrado nombre_con_forma_juridica(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                           size_t inicio, size_t max_palabras, size_t min_palabras,
                                           bool forma_juridica_permitida, bool cruzar_linea) noexcept;
// What the readings of names ask of each token of one word list (whether it is a name
// particle, a name word, a hyphenated name with a prefix, a common word), each worked out once
// per token: the readings after the titles of every language extend runs over the same name
// words, each as far as its own rule lets it, and test the same words for common ones. One
// byte a token holds all four answers. A run's own; one thread.
class ClasesDeNombrePorFicha {
 public:
  // Every reading of a run asks some of them, so the byte of each token is made at once.
  ClasesDeNombrePorFicha(std::string_view texto, std::span<const TramoDePalabra> fichas)
      : texto_(texto), fichas_(fichas), clases_(fichas.size()) {}
  // Whether the answers are this text's and word list's.
  bool es_de(std::string_view texto, std::span<const TramoDePalabra> fichas) const noexcept {
    return texto.data() == texto_.data() && texto.size() == texto_.size() && fichas.data() == fichas_.data() &&
           fichas.size() == fichas_.size();
  }
  // es_particula_de_nombre, es_palabra_de_nombre, es_nombre_con_prefijo_y_guion and
  // es_palabra_comun of token k. REQUIRES: k < the list's size.
  bool particula(size_t k) { return clase<kParticula>(k); }
  bool de_nombre(size_t k) { return clase<kDeNombre>(k); }
  bool con_prefijo_y_guion(size_t k) { return clase<kConPrefijoYGuion>(k); }
  bool es_comun(size_t k) { return clase<kComun>(k); }
  // The particle and common-word answers of token k when a reading has asked them already,
  // else none: for a caller whose own test of a word never asked is cheaper than the first
  // answer kept here.
  std::optional<bool> particula_sabida(size_t k) const noexcept { return sabida<kParticula>(k); }
  std::optional<bool> comun_sabida(size_t k) const noexcept { return sabida<kComun>(k); }

 private:
  // Each answer takes two bits of the token's byte: asked, and the answer.
  static constexpr unsigned kParticula = 0, kDeNombre = 2, kConPrefijoYGuion = 4, kComun = 6;
  // In line where asked: most questions find their answer kept, and only a new one calls out.
  template <unsigned kCual>
  bool clase(size_t k) {
    const unsigned c = clases_[k];
    if (((c >> kCual) & 1u) != 0) return ((c >> (kCual + 1)) & 1u) != 0;
    return responder<kCual>(k);
  }
  template <unsigned kCual>
  std::optional<bool> sabida(size_t k) const noexcept {
    const unsigned c = clases_[k];
    if (((c >> kCual) & 1u) == 0) return std::nullopt;
    return ((c >> (kCual + 1)) & 1u) != 0;
  }
  // Works out answer kCual of token k, keeps it and gives it.
  template <unsigned kCual>
  bool responder(size_t k);
  std::string_view texto_;
  std::span<const TramoDePalabra> fichas_;
  std::vector<uint8_t> clases_;  // by token
};

// `extender_racha_de_nombre` with `es_palabra_de_nombre`, the tokens' words asked through
// `clases`.
RachaDeNombre extender_racha_de_nombre(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t primera,
                                       size_t mas, ClasesDeNombrePorFicha& clases, bool cruzar_linea);

// es_palabra_comun of token k, through `comunes` when given.
bool es_ficha_comun(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k,
                    ClasesDeNombrePorFicha* comunes);
// es_particula_de_nombre of token k, likewise.
bool es_ficha_particula(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k,
                        ClasesDeNombrePorFicha* comunes);
// es_nombre_con_prefijo_y_guion of token k, likewise.
bool es_ficha_con_prefijo_y_guion(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k,
                                  ClasesDeNombrePorFicha* comunes);

// The same test from the run already extended from token `inicio`: what
// `extender_racha_de_nombre` gives there with max(max_palabras, 1) - 1 further words,
// `es_palabra_de_nombre` and the same `cruzar_linea`. The rest of the test reads where the
// run ends, not how far it was let go, so two callers whose runs end alike get one answer.
// REQUIRES: token `inicio` is a name word.
// The common-word tests go through `comunes` when given.
NombreEncontrado nombre_tras_racha(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t inicio,
                                   RachaDeNombre racha, size_t min_palabras, bool forma_juridica_permitida,
                                   ClasesDeNombrePorFicha* comunes = nullptr);

// The part of that test that reads neither the least number of words nor whether a legal
// form may follow, for a caller that asks it with several: where the name from `inicio`
// with the run that ends at token `ultima` ends, or none when it is turned away whatever
// those two. nombre_tras_racha finds a name of at least `min_palabras` tokens exactly when
// that end is at least so many tokens on (a cut only shortens the name), and, unless a
// legal form may follow, none stands after that end (forma_juridica_tras_el_nombre).
std::optional<size_t> final_del_nombre_tras_racha(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                  size_t inicio, size_t ultima,
                                                  ClasesDeNombrePorFicha* comunes = nullptr);
// Whether a legal-form word stands among the three tokens after token `ultima`.
bool forma_juridica_tras_el_nombre(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                   size_t ultima) noexcept;

// A street word, at most two particles, a capitalised name and a number among the next three
// tokens (Calle de Alcalá 45): an address starts at token k.
bool empieza_una_direccion(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept;

// A symbol (©, €, •, an arrow, an emoji) that may not touch a name written in a script
// without letter case.
bool es_simbolo_no_ascii(char32_t c) noexcept;

// Whether token k cannot stand in a name that begins at token `inicio`: a common word
// anywhere, and at the start a word that opens no name or a piece of code (some-thing{).
bool palabra_que_corta_nombre(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t inicio,
                              size_t k) noexcept;
// The same at the name's first token k once it is known to be no common word.
bool primera_no_comun_que_corta_nombre(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                       size_t k) noexcept;

// A capitalised word that is no initial, no particle and no capitalised non-name word.
bool es_nombre_propio_pleno(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept;
bool hay_nombre_propio_pleno(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t a,
                             size_t b) noexcept;

// Whether token base + k is a legal-form word (S.L., Ltd., INC); false past the list.
bool token_es_forma_juridica(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t base,
                             size_t k) noexcept;

// Whether the word is a name particle (de, la, van, bin), folded.
bool es_particula_de_nombre(std::string_view palabra) noexcept;

// Whether the word is a prefix, a hyphen and a capitalised word (al-Rashid).
bool es_nombre_con_prefijo_y_guion(std::string_view palabra) noexcept;

}  // namespace motor
