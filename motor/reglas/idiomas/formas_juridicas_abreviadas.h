// Company names closed by an abbreviated legal form written as one short token ("Müller
// Bau GmbH", "ACME & CO KG", "Rossi Costruzioni SRL"): whether the token is one of the
// pass's abbreviations written as that form is written, and where the name before it
// begins, over capitalised words and name particles, or over acronyms at a line start.
//
// Thread rule: pure functions over constant lists; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

// The case rule of an abbreviation.
enum class ReglaDeForma : uint8_t {
  NoTodaEnMinusculas = 0,  // "gmbh" refused, "GmbH" and "GMBH" taken
  ConPunto = 1,            // "e.K." taken, "eK" refused
  EnMayusculasSinPunto = 2,  // "KG" taken, "K.G." and "Kg" refused
};

// One abbreviation of a pass's list: its letters (compared without ASCII case), its case
// rule, and whether a full stop right after a token written without one joins the span.
struct FormaJuridicaAbreviada {
  std::string_view letras;
  ReglaDeForma regla;
  bool punto_final;
};

// At token i, an abbreviation of `formas` (3 to 6) after a usual separator (" ", ", ",
// ".\n", ...) closing a name of at most `max_tokens` tokens: appends an organisation span
// (237, confidence 1) over the name and the abbreviation.
void forma_juridica_abreviada(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                              std::span<const FormaJuridicaAbreviada> formas, size_t max_tokens,
                              std::vector<Tramo>& tramos);

// Whether the word's ASCII letters, case aside and its other bytes left out, are those of a
// form of `formas`: what forma_juridica_abreviada asks of a word before anything else, so a
// pass may turn a word away before it calls it.
bool letras_de_alguna_forma(std::string_view palabra, std::span<const FormaJuridicaAbreviada> formas) noexcept;

struct InicioDeNombre {
  bool encontrado = false;
  size_t primera = 0;
};

// The first token of a name that ends at token `ultima`: capitalised words with particles,
// or (`en_mayusculas`: the form is written in capitals) acronyms joined by "&" or joining
// words, at most `max_tokens` tokens.
InicioDeNombre inicio_de_nombre_ante_forma(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                           size_t ultima, size_t max_tokens, bool en_mayusculas);

// A run of capitalised words ending at `ultima`, extended back over a particle and a
// further run ("Banco de Crédito Local"), at most `max_tokens` tokens.
InicioDeNombre inicio_de_nombre_con_particulas(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                               size_t ultima, size_t max_tokens);

// Whether texto[inicio, fin) is a word in capitals that no list names as a non-name acronym
// (labels, units, currencies: TEL, IVA, EUR).
bool es_sigla_de_nombre(std::string_view texto, size_t inicio, size_t fin);

// Whether the token is a word that joins two parts of a company name (AND, UND, Y, ET, OF).
bool es_palabra_de_enlace(std::string_view token);

// Whether the text from the start of token i to the end of token `ultima` holds as many
// "(" as ")".
bool parentesis_equilibrados(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                             size_t ultima) noexcept;

// The text without the leading and trailing occurrences of either character.
std::string_view recortar_dos_caracteres(std::string_view texto, char32_t primero, char32_t segundo) noexcept;

}  // namespace motor
