// Company names and address context of the French pass: a fixed three-word phrase at a
// token, how far the capitalised company name next to a company word runs ("Société
// Générale des Eaux de\nMarseille"), the acronym given in brackets after it, a street name
// that begins at its house number, and whether the line before a postcode holds an address
// word.
//
// Thread rule: pure functions over constant lists; any thread may call.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/reglas/idiomas/nombres_del_pase_frances.h"
#include "motor/texto/plegado.h"

namespace motor {

// The token's word fold (a-z, 0-9 and spaces), trimmed. REQUIRES: i < fichas.size().
std::string palabra_plegada_del_token(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i);

// Whether tokens i, i + 1 and i + 2, joined by simple gaps, are a phrase of the three
// one-position lists ("société civile immobilière").
bool tres_palabras_de_listas(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i);

// A capitalised or all-capitals word that names a company by itself (not "Société",
// "Groupe", "France").
bool es_palabra_propia_de_empresa(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i);

// The last capitalised token of the company name that starts at token a (at most twelve
// tokens, one line break crossed once), and whether a word of it names the company.
NombreDesdeToken alcance_de_nombre_de_empresa(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                              size_t a);

// Appends the company span of tokens [i, j] (237, confidence 1), and a second span over an
// acronym of one to four words in capitals in brackets right after it ("(SNCF)").
void anadir_empresa_con_sigla(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, size_t j,
                              std::vector<Tramo>& tramos);

// Whether token i - 1, one space of any width before token i, is a house number (one to
// four digits and at most three more bytes: 12, 12bis, 3B).
bool numero_de_portal_delante(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept;

// Whether the line up to the position (at most 240 bytes back) holds a street, building or
// postal word (rue, bâtiment, cedex).
bool linea_previa_con_palabra_de_direccion(std::string_view texto, size_t posicion);

}  // namespace motor
