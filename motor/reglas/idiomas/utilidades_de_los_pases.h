// The small readers every language pass and the orchestrator share over one token list: a
// phrase that starts or ends at a token, a caller's token test widened by the titles, a
// person's name that ends just before a token, a phrase of the languages' person tables at
// a token, and a person's name at the very start of a short text.
//
// Every reader works on the run's tokens and the gaps between them, and looks only at the
// few tokens around the index it is given.
//
// Thread rule: pure functions over constant tables; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

struct CatalogoDeReglas;

// False only for a word the title test (`es_tratamiento`) surely refuses: one of ASCII
// bytes, its trailing full stops dropped, whose length and first byte no title of any of the
// test's three lists has as that list reads it. A walk that asks the test of nearly every
// word skips its folds and lookups for most of them, and its memo for long unique words.
bool puede_ser_tratamiento(std::string_view palabra) noexcept;

// igual_plegado(w, clave), most words answered by their bytes alone: an ASCII byte is no
// mark and folds to itself lowered, so a word that opens with one opens its fold with it,
// and a word of ASCII bytes folds byte for byte; a character folds to one of no more bytes
// than its own, so a word shorter than the key folds to none of its characters' strings.
inline bool se_pliega_a_clave(std::string_view w, std::string_view clave) noexcept {
  if (w.size() < clave.size()) return false;
  if (w.empty()) return clave.empty();
  if (clave.empty() || static_cast<unsigned char>(w[0]) >= 0x80) return igual_plegado(w, clave);
  if (a_minuscula_ascii(w[0]) != clave[0]) return false;
  if (w.size() == clave.size()) {
    size_t k = 1;
    for (; k < w.size() && static_cast<unsigned char>(w[k]) < 0x80; ++k)
      if (a_minuscula_ascii(w[k]) != clave[k]) return false;
    if (k == w.size()) return true;
  } else {
    // Longer and all ASCII: more characters than the key.
    size_t k = 1;
    while (k < w.size() && static_cast<unsigned char>(w[k]) < 0x80) ++k;
    if (k == w.size()) return false;
  }
  return igual_plegado(w, clave);
}

// ---- Phrases at a token ----

// Token i of the list, with its first character as the caller read it (so a pass that
// already decoded it does not decode it again).
struct ContextoDePalabra {
  char32_t primera = 0;
  std::string_view texto;
  std::span<const TramoDePalabra> fichas;
  size_t i = 0;
};

struct FraseHallada {
  bool hallada = false;
  size_t fin = 0;  // the end offset of the last token matched
};

// Whether the phrase (lowercase words joined by single spaces) starts at the context's
// token: it must open with the context's character; word j is token i + j with full stops
// and marks dropped and letters folded; between two words the gap is " ", "." or ". ".
// A single token with inner full stops that spells the whole phrase matches too (i.e. for
// "i.e").
FraseHallada frase_desde_palabra(const ContextoDePalabra& contexto, std::string_view frase) noexcept;

// Whether the phrase (lowercase words joined by single spaces) ends at token k, its words
// compared folded, one space of any width or a comma and one space between them.
bool frase_hasta_palabra(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k,
                         std::string_view frase) noexcept;

// ---- Token tests ----

struct PruebaEnFicha {
  bool hallada = false;
  size_t siguiente = 0;  // the first token after what the test found
};

// A caller's test of token i, with its own context.
struct PruebaDeFicha {
  const void* contexto = nullptr;
  PruebaEnFicha (*probar)(const void* contexto, size_t i) = nullptr;

  PruebaEnFicha operator()(size_t i) const { return probar == nullptr ? PruebaEnFicha{} : probar(contexto, i); }
};

// The caller's own test and the tokens it tests.
struct ContextoDeReglaOTratamiento {
  PruebaDeFicha propia;
  std::string_view texto;
  std::span<const TramoDePalabra> fichas;
};

// The caller's test at token i; when it finds nothing, whether token i is a title or
// honorific (`es_tratamiento`), with i + 1 after it.
PruebaEnFicha regla_o_tratamiento_en_palabra(const ContextoDeReglaOTratamiento& contexto, size_t i);

// The same as a token test (its context is a ContextoDeReglaOTratamiento).
PruebaDeFicha prueba_de_regla_o_tratamiento(const ContextoDeReglaOTratamiento& contexto) noexcept;

// ---- A person's name before a token ----

// Stretches of text no name may fall in: zone z starts at inicios[z] (ascending) and
// reaches to alcances[z].
struct ZonasProtegidas {
  std::span<const size_t> inicios;
  std::span<const size_t> alcances;
};

// A person's name of two capitalised words or more that ends just before token k (up to
// four words back, short lowercase particles stepped over, one space between tokens),
// starting after whatever `prueba` finds in front of it (a title stays outside). Strict
// mode also refuses non-name words and any legal-form word. Appends the person span and
// answers true, or appends nothing.
bool nombre_antes_de_palabra(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k,
                             PruebaDeFicha prueba, bool estricto, const ZonasProtegidas* zonas,
                             std::vector<Tramo>& tramos);

// ---- The languages' person tables at a token ----

// The language groups whose tables are asked, and the tables.
struct ContextoDeTablasDeFrases {
  bool espanol = false;
  bool ingles = false;
  bool portugues = false;
  bool frances = false;
  bool italiano = false;
  std::string_view texto;
  std::span<const TramoDePalabra> fichas;
  const CatalogoDeReglas* catalogo = nullptr;
  // The first-word filters of the tables in the order they are asked (none: every word is
  // probed), looked up once for the walk: a word whose first word has no bit in a table's
  // filter opens none of its phrases.
  const uint64_t* primeras[8] = {};
};

// The switches of a language-group set (`idiomas_de_las_reglas` bits).
ContextoDeTablasDeFrases contexto_de_tablas_de_frases(uint32_t idiomas, std::string_view texto,
                                                      std::span<const TramoDePalabra> fichas,
                                                      const CatalogoDeReglas& catalogo) noexcept;

// A phrase before a person's name at token i in the first group that has one, in the
// order Spanish, English (a title word first), Portuguese, French (a French honorific
// too), Italian; the index after it.
PruebaEnFicha probar_tablas_de_frases_en_token(const ContextoDeTablasDeFrases& contexto, size_t i);

// ---- A name at the start of a text ----

// The start and end offsets of a person's name at the very start of a short text (after
// white space and list punctuation, before a closing bracket), or none. A name whose first
// word is a known common word counts only from its second word, when that is a known name.
std::optional<std::pair<size_t, size_t>> nombre_al_principio(std::string_view texto);

}  // namespace motor
