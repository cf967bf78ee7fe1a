// A person's name after an abbreviated honorific written with an inner full stop or the
// ordinal sign (Dª Ana Ruiz, Sr.ª Paula Reis, Excmo.Sr. López), as the Spanish and
// Portuguese passes find it: the rest of the line up to the end of the sentence or the first
// comma, semicolon or parenthesis must open with a person's name, and no word of that name
// may be excluded or common.
//
// Thread rule: pure functions over constant lists; any thread may call.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {

// The start and end offsets of a person's name at the very beginning of a short text, or
// none: the language passes' own name reader, handed in by the pass.
using LectorDeNombreAlPrincipio = std::optional<std::pair<size_t, size_t>> (*)(std::string_view texto);

// The same for a token that opens with one of the honorifics' first letters: the reading
// the inline test below hands on.
void nombre_tras_abreviatura_de_tratamiento_leida(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                  size_t i, const ListaVelada& tratamientos,
                                                  LectorDeNombreAlPrincipio nombre_al_principio,
                                                  std::vector<Tramo>& tramos);

// Appends the person span of the name after the honorific at token i, when token i is one of
// the list's honorifics. REQUIRES: i < fichas.size().
inline void nombre_tras_abreviatura_de_tratamiento(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                   size_t i, const ListaVelada& tratamientos,
                                                   LectorDeNombreAlPrincipio nombre_al_principio,
                                                   std::vector<Tramo>& tramos) {
  const std::string_view t = texto_de_la_palabra(texto, fichas[i]);
  // Every honorific of the lists opens with one of A, D, E, P, S: asked of every word of a
  // pass, by comparison rather than a search, and without a call.
  if (t.empty() || (t[0] != 'A' && t[0] != 'D' && t[0] != 'E' && t[0] != 'P' && t[0] != 'S')) return;
  nombre_tras_abreviatura_de_tratamiento_leida(texto, fichas, i, tratamientos, nombre_al_principio, tramos);
}

// The first occurrence of the character, or none.
std::optional<size_t> buscar_caracter(std::string_view texto, char32_t caracter) noexcept;

// The first full stop that ends a sentence: followed by white space or the end of the text,
// with at least two letters right before it (so not the stop of an initial or a number).
std::optional<size_t> primer_punto_final(std::string_view texto) noexcept;

// The first character that is one of the three, or none.
std::optional<size_t> posicion_de_uno_de_tres(std::string_view texto, char32_t a, char32_t b, char32_t c) noexcept;

// Whether one of the words is a common word.
bool alguna_palabra_comun(std::span<const std::string_view> palabras) noexcept;

}  // namespace motor
