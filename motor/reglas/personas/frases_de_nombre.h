// The names a fixed phrase or formula of a line points at, for the names-and-documents
// recogniser's line walks: a party clause inside a line ("De una parte, la arrendadora, Ana
// Ruiz Gil"), a name line under a line that ends with such a clause, the signatory of a dated
// closing line ("Madrid, 3 de mayo de 2024. Fdo.: Ana Ruiz") and the person a heading line
// names ("Carta de recomendación para Ana Ruiz:").
//
// Thread rule: pure functions over constant built-in lists and the given profile.
// REQUIRES: the text is valid UTF-8 and `lineas` are its lines, in order.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/mapa_abierto.h"
#include "motor/nucleo/tramo.h"
#include "motor/reglas/independientes/respuestas_por_palabra.h"
#include "motor/reglas/personas/byte_en_las_lineas.h"
#include "motor/texto/plegado.h"

namespace motor {
struct CatalogoDeReglas;
}

namespace motor::montaje {

struct LineasConFrases {
  std::string_view texto;
  std::span<const TramoDePalabra> lineas;
  const CatalogoDeReglas& catalogo;
  // Whether a line of the text holds a role word after its first word, by the line's bytes:
  // every party clause needs one, and a text of repeated lines asks it once.
  mutable MapaAbierto<std::string_view, bool> con_cargo{0, HashConClave<std::string_view>{claves_frescas()}};
  // Whether a word is a signing word: the dated lines of a text ask it of the words before
  // their capitalised words, mostly the same few.
  mutable RespuestasPorPalabra<> de_firma = {};
  // Where the lines' commas stand: the party clauses and the dated lines all need one, and
  // the lines, asked in order, share one search of the text for them.
  mutable ByteEnLasLineas comas{texto, ','};

  // The lines are the text's own, cut within it: a line read by every rule of the line is not
  // checked against the text's bounds again.
  std::string_view linea(size_t i) const {
    return std::string_view(texto.data() + lineas[i].inicio, lineas[i].fin - lineas[i].inicio);
  }
  bool con_coma(size_t i) const { return comas.en(lineas[i].inicio, lineas[i].fin) < lineas[i].fin; }
};

// The name after a party clause of line `i`: the first listed phrase found in the line,
// followed by "el" or "la" and a role, and the name after the last comma of the rest (or
// that name and the first word of the next line, when the name breaks at a hyphen).
std::optional<std::string_view> nombre_tras_frase_de_la_linea(const LineasConFrases& l, size_t i);

// Line `i` as a name (full stops at its end dropped) when the nearest non-empty line above
// it ends with a comma after a party clause or after "el" or "la" and a role.
std::optional<std::string_view> nombre_bajo_linea_de_frase(const LineasConFrases& l, size_t i);

// The signatory of a dated line (a comma and four digits in a row): the name words after a
// run of signing words (the profile's third word table), as a person's span.
std::optional<RangoDeBytes> firmante_de_linea_fechada(const LineasConFrases& l, size_t i);

// The names a heading line that ends with a colon points at: the capitalised words at the end
// of a listed heading phrase's text, and the words after a listed preposition when a word
// before it holds a digit.
std::vector<std::string_view> nombres_de_encabezado(const LineasConFrases& l, size_t i);

}  // namespace motor::montaje
