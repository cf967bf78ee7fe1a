// Name tests the layout name passes, the delimited tables and the names-and-documents
// recogniser share: the shape of a full name, the name particles, the profile's labels, the
// words a name may hold, whether an e-mail address is a person's, whether the values of a
// column look like its class, and the trims and verdicts on a candidate before the
// person-name assembler takes it.
//
// Thread rule: pure functions over constant built-in lists and the given profile.
// REQUIRES: every text handed in is valid UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "motor/nucleo/tramo.h"

namespace motor {
struct CatalogoDeReglas;
}

namespace motor::montaje {

// 2 to 4 white-space words, neither end a particle, every other word capitalised, made of
// letters, apostrophes and hyphens, with a small letter after its first.
bool tiene_forma_de_nombre(std::string_view texto);
// One of the 17 lower-case name particles, byte for byte (y, de, van, von, des...).
bool es_particula_de_nombre(std::string_view palabra) noexcept;
// Whether the text's normalised key is one of the profile's person-field labels.
bool es_rotulo_del_perfil(std::string_view texto, const CatalogoDeReglas& catalogo);

// Whether one word (its non-alphanumeric edges off) can be part of a person's name.
bool es_palabra_de_nombre(std::string_view palabra);
// 2 to 6 name words and no excluded word.
bool parece_nombre_corto(std::string_view texto);
// Whether the local part of the address in `correo` holds a word of `nombre` (3 or more characters).
bool correo_coincide_con_nombre(std::string_view correo, std::string_view nombre);
// Whether the values look like real values of a column or label of word class `clase`.
// REQUIRES: `valores` is not empty and every range lies inside the text.
bool valores_verosimiles(std::string_view texto, std::span<const RangoDeBytes> valores, uint8_t clase);

// The text before `frase` when the text ends with its words (folded), or none.
std::optional<std::string_view> quitar_frase_final(std::string_view texto, std::string_view frase);
// The text without its leading titles (Sr., Dr., Mrs).
std::string_view quitar_tratamientos(std::string_view texto);
// Whether the text opens with a lead word or holds a common word.
bool tiene_palabra_ajena(std::string_view texto);
// Whether a candidate is to be dropped: it has a foreign word (`tiene_palabra_ajena`) and
// not every word of it is a word of the name tables, a particle or a joiner (Grace, Rosa
// and Paz are common words and names as well; "Ana Ruiz and Grace Bell" is two names).
bool tiene_palabra_vetada(std::string_view texto);
// Whether the text is a person's full name: shaped as one, with no common, non-name or
// excluded word and no legal form.
bool confirmar_nombre_de_persona(std::string_view texto);
// Whether a white-space word, cut to its ASCII letters, is a legal form (S.L., GmbH, Ltd).
bool tiene_forma_juridica(std::string_view texto);
// The word classes of a label, without and with the pair rule, also behind a lead word; 255
// for none.
struct ClasesDelRotulo {
  uint8_t sin_pares = 255;
  uint8_t con_pares = 255;
};
ClasesDelRotulo clases_tras_palabra_inicial(std::string_view texto, const CatalogoDeReglas& catalogo);
// The byte offset just after the last letter or digit; 0 when there is none.
size_t fin_alfanumerico(std::string_view texto) noexcept;
// Whether the text goes on with "el" or "la" and a word of the profile's second label set.
bool articulo_y_rotulo(std::string_view texto, const CatalogoDeReglas& catalogo);
// Whether a word is written in capitals, with a run of two capitals at least.
bool es_nombre_en_mayusculas(std::string_view palabra) noexcept;

// The items of a list of names after a list label, one at a time.
struct ElementoDeLista {
  std::string_view texto;
  bool entre_comillas = false;
};
struct RecorridoDeLista {
  std::string_view texto;
  std::string_view separadores;  // one or two characters
  size_t posicion = 0;
  bool terminado = false;
};
std::optional<ElementoDeLista> siguiente_elemento_de_lista(RecorridoDeLista& recorrido);

}  // namespace motor::montaje
