// Words and numbers of a text as the names-and-addresses pass sees them: runs of letters
// (with the apostrophes and hyphens inside a word) and runs of ASCII digits, with the
// folded keys under which a word is looked up in the built-in lists. The pass looks
// chiefly at the words around a four-digit year ("Pérez 1999", "Copyright 2021").
//
// Thread rule: pure functions over constant lists; any thread may call.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/texto/plegado.h"

namespace motor {

struct ListaVelada;
struct PalabraParaListas;

// The next token at or after `desde`, or none. A token starts at a letter or a digit (ASCII,
// an alphabetic character from U+00AA, a numeric one from U+00B2). One that starts with an
// ASCII digit takes ASCII digits only; any other takes letters, non-ASCII digits and
// combining marks, and keeps an apostrophe (' or ’) or a hyphen-minus when a letter follows
// it: "l'Hospitalet-de" is one token, "C3PO" three (C, 3, PO), "2020a" two.
std::optional<TramoDePalabra> siguiente_ficha_de_palabra_o_cifra(std::string_view texto, size_t desde) noexcept;

// Every token of the text, in order.
std::vector<TramoDePalabra> tokens_de_palabras_y_cifras(std::string_view texto);

// The text between token i and token i+1 with every run of white space written as one
// space. REQUIRES: i + 1 < fichas.size().
std::string separador_entre_tokens(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i);

// The text from the end of token i to the start of token i+1, or to the end of the text
// after the last token. REQUIRES: i < fichas.size().
std::string_view hueco_tras_token(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept;

// Four ASCII digits, optionally followed by one small letter a-z, that begin with 18, 19 or
// 20: 1999, 2021b, 1850; not 2101, 19999, 1999B.
bool es_anio_de_cuatro_cifras(std::string_view ficha) noexcept;

// The lookup key of a word: Latin-1 accents off, then only letters and digits kept (ASCII,
// alphabetic from U+00AA, numeric from U+00B2; apostrophes, hyphens and marks dropped), in
// full Unicode lower case of the whole key (a final capital sigma becomes ς).
std::string plegar_letras_y_cifras(std::string_view texto);

inline constexpr size_t kLargoDeClaveCorta = 64;

// The same key written into `buffer`, lowered character by character (no final-sigma rule),
// or none when it would pass 64 bytes; then the owned key is the one to use.
std::optional<std::string_view> plegar_letras_y_cifras_corto(std::string_view texto,
                                                             char (&buffer)[kLargoDeClaveCorta]) noexcept;

// Whether the words before a year, folded and lowered and joined by single spaces, are one
// of the built-in phrases that make them no person's name ("copyright", "real decreto").
bool frase_plegada_en_tabla(std::string_view texto);

// Whether token i's key is in the list: the key already made (`clave`) when the caller has
// it, else the key made now from the token (short first, owned when it does not fit).
bool token_en_lista_velada(std::optional<std::string_view> clave, std::string_view texto,
                           std::span<const TramoDePalabra> fichas, size_t i, const ListaVelada& lista);

// The same for any word.
bool clave_plegada_en_lista_velada(std::string_view palabra, const ListaVelada& lista);

// Whether the word's key is in the first or the second lexicon list of ordinary words, or,
// for a word of 11 bytes or more, ends like an ordinary compound or derived word.
bool es_palabra_del_lexico(std::string_view palabra);

// The same with the word's short key already folded (`plegar_letras_y_cifras_corto`), or
// nothing when it did not fit.
bool es_palabra_del_lexico(std::optional<std::string_view> clave, std::string_view palabra);

// The same with the short key made ready for several lists: both lexicon lists, and any other
// list the caller asks of the same key, read its one fingerprint.
bool es_palabra_del_lexico(PalabraParaListas& clave, std::string_view palabra);

// The letter runs of texto[inicio, fin) as absolute ranges, two runs joined into one word
// where exactly one hyphen-minus or one U+2010 stands between them: "Jean-Luc  Martin"
// gives Jean-Luc and Martin, "Jean--Luc" gives Jean and Luc.
std::vector<TramoDePalabra> palabras_con_guion_unidas(std::string_view texto, size_t inicio, size_t fin);
// The same into `unidas`, emptied first: a caller that asks item after item keeps one list.
void palabras_con_guion_unidas(std::string_view texto, size_t inicio, size_t fin, std::vector<TramoDePalabra>& unidas);

}  // namespace motor
