// A person's name after a salutation at the start of a line: "Estimada Ana López,", "Dear
// John:", "> Hallo Petra" in a quoted reply. The language passes try their salutation
// phrases at a token that opens a line; the name that follows is refused when it is a title
// (left to the title recognisers), a company (a legal form inside it or right after it) or a
// label whose next line is an amount.
//
// Thread rule: pure functions over constant lists; any thread may call. The veiled phrases
// are unveiled one at a time into scratch that is wiped after each comparison.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/reglas/idiomas/rachas_de_nombre.h"
#include "motor/texto/plegado.h"
#include "motor/texto/velo.h"

namespace motor {

// One salutation phrase: its words, folded.
using FraseDeSaludo = std::span<const std::string_view>;

// Adds at most one person span for a salutation from `frases` (tried in order) at token i.
// `iniciales` are the folded first characters a phrase may begin with; `estricto` tightens
// what may follow the name.
void nombre_tras_saludo(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                        std::span<const FraseDeSaludo> frases, std::span<const char32_t> iniciales, bool estricto,
                        std::vector<Tramo>& tramos);

// The same with the phrases of a veiled list (each entry one phrase, words one space apart).
void nombre_tras_saludo_de_lista_velada(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                        const ListaVelada& frases, bool estricto,
                                        std::span<const char32_t> iniciales, std::vector<Tramo>& tramos);

// Whether the word (compared folded) is the first word of some phrase of the list: a cheap
// test before the recogniser is called.
bool empieza_frase_de_lista(const ListaVelada& frases, std::string_view palabra);
bool empieza_frase_de_lista(std::span<const FraseDeSaludo> frases, std::string_view palabra) noexcept;

// Whether the phrase's words are tokens primero, primero + 1, ... joined by simple gaps; the
// index after the phrase.
std::pair<bool, size_t> frase_en_tokens(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                        size_t primero, FraseDeSaludo palabras) noexcept;

// Whether the word is a title of the 52-entry title table (Sr, Dr, Mrs, Frau).
bool es_abreviatura_conocida(std::string_view palabra) noexcept;

// The name run at token `inicio`: at most four words, legal forms allowed, carried over a line
// break only when the token stands inside a line of running text.
NombreEncontrado nombre_tras_saludo_en_linea(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                             size_t inicio) noexcept;

// Whether a legal-form word is one of tokens a to b (both included).
bool hay_forma_juridica_en_tokens(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t a,
                                  size_t b) noexcept;

// Whether a legal-form word is among the three tokens after token b; a token after a line
// break is the last one looked at.
bool forma_juridica_tras_nombre(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t b) noexcept;

// Whether what follows a name that ends at `posicion` lets it stand as the addressee.
bool final_de_nombre_aceptable(std::string_view texto, size_t posicion, bool estricto) noexcept;

// The person span over tokens a to b; its flag byte is 1 when it holds a line feed.
Tramo tramo_de_persona_tras_saludo(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t a,
                                   size_t b) noexcept;

}  // namespace motor
