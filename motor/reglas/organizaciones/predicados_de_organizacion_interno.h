// Small pieces shared by the organisation word predicates and recogniser: white-space
// trimming and splitting, the folded words of a text, the letter and capital tests of a
// name's words, and null-tolerant list lookups (a test's data set may leave a list out). Internal to the organisation recogniser's folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor::organizacion {

// Unicode White_Space cut from the end only (both ends: recortar_espacios of plegado.h).
std::string_view recortar_final(std::string_view texto) noexcept;

// The pieces between runs of Unicode white space; empty pieces are skipped.
std::vector<std::string_view> piezas_entre_espacios(std::string_view texto);
// The same into `piezas`, cleared first, so that a caller asking for many texts reuses one
// vector.
void piezas_entre_espacios(std::string_view texto, std::vector<std::string_view>& piezas);

// The words of `plegar_a_palabras` (texto): its pieces between spaces, each a-z and 0-9.
std::vector<std::string> palabras_plegadas_de(std::string_view texto);

// A letter of a name's word: an ASCII letter, or a Unicode letter from U+00AA on (the
// cheap test first, since most text is ASCII).
inline bool letra_de_nombre(char32_t c) noexcept { return c < 0x80 ? es_letra_ascii(c) : (c >= 0xAA && es_letra(c)); }

// Whether the text opens with a capital: A-Z, or an upper-case character from U+00C0 on.
inline bool mayuscula_inicial(std::string_view t) noexcept {
  if (t.empty()) return false;
  size_t sig;
  const char32_t c = leer_caracter(t, 0, &sig);
  return es_mayuscula_ascii(c) || (c >= 0xC0 && es_caracter_mayuscula(c));
}

// Look-ups that answer false for a list the data set does not hold.
bool en_lista(const ListaVelada* lista, std::string_view palabra) noexcept;
// In any of the six lists.
bool en_grupo(const GrupoDeListas* grupo, std::string_view palabra) noexcept;
// Whether the group's filter of fingerprints, kept for the few groups nearly every name word
// is asked of, says no list of it holds `palabra`; false for a group without a filter.
bool fuera_del_grupo(const GrupoDeListas* grupo, std::string_view palabra) noexcept;
// The word fingerprinted from the table's start (its seeded start, or its own start value).
bool en_tabla(const TablaDeHuellas* tabla, std::string_view palabra) noexcept;

}  // namespace motor::organizacion
