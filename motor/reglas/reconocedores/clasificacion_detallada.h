// The stages the word classifier runs on a short text (at most 48 bytes, fewer than six
// words) before it gives up: list numbering and bracket labels come off, the text is looked
// up in the rule catalogue, and when that fails it is tried again as a plural or a feminine
// form, split at slashes, conjunctions and apostrophes, and as a compound label whose head
// or tail words carry the class ("Nombre del titular", "Name des Mieters").
//
// Class bytes: 255 no class; 4 a person label (catalogue sets 1 and 2); 0-3 a label of the
// third set, in the roles the person-name assembler gives them (2 an organisation, 1 a
// party, 3 an address, 0 other); 6 a built-in non-name label (table D).
//
// Thread rule: pure functions over constant tables; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "motor/texto/huellas.h"

namespace motor {

struct CatalogoDeReglas;

inline constexpr uint8_t kSinClase = 255;
// The classes of a label, as the person-name assembler reads them: another field, a party,
// an organisation, an address, a person.
inline constexpr uint8_t kClaseDeOtroCampo = 0;
inline constexpr uint8_t kClaseDeParte = 1;
inline constexpr uint8_t kClaseDeOrganizacion = 2;
inline constexpr uint8_t kClaseDeDireccion = 3;
inline constexpr uint8_t kClaseDePersona = 4;
inline constexpr uint8_t kClaseIncorporada = 6;

// The class of a normalised text (`clave_normalizada`): 4 in the first or second catalogue
// set; in the third, 2, 1 or 3 by tables A, B and C, else 0; otherwise 6 by table D; else 255.
uint8_t clase_por_catalogo(std::string_view normalizado, const CatalogoDeReglas& catalogo) noexcept;

// The class of the windows of three to five of the words (views into one normalised key, in
// order), those that open or close on a word `borde` marks left out, as the windows are
// tried longest first and from the left within a length: 6 when any window is of table D,
// else the first class found, else 255. The windows that open at one word are hashed as one
// growing run, since a fingerprint reads its bytes in order.
uint8_t clase_de_las_ventanas(std::span<const std::string_view> palabras, std::span<const uint8_t> borde,
                              const CatalogoDeReglas& catalogo) noexcept;

// Whether the words joined by single spaces are in the set.
inline bool frase_en_conjunto(const ConjuntoDeHuellas& conjunto, std::span<const std::string_view> palabras) noexcept {
  return esta_en_conjunto(conjunto, palabras);
}

// The text without a leading enumeration ("1. ", "2) ", "3- ", "1.2.3 ", "- "), trimmed;
// the text unchanged when it has none ("2024 Informe", "1,Informe", "1.Informe"); "1." alone
// gives the empty text.
std::string_view quitar_numeracion(std::string_view texto) noexcept;

// A normalised label of several words whose head or tail is a person label.
uint8_t clase_de_frase_compuesta(std::string_view normalizado, const CatalogoDeReglas& catalogo) noexcept;

// The class of the first one to three words, and, for a person label, of the windows after it.
uint8_t clase_por_ventanas(std::span<const std::string_view> palabras, const CatalogoDeReglas& catalogo) noexcept;

// Whether the text is one or more ASCII letters and nothing else.
inline bool solo_letras_ascii(std::string_view texto) noexcept {
  for (const char b : texto)
    if (static_cast<unsigned>((static_cast<unsigned char>(b) | 0x20u) - 'a') >= 26u) return false;
  return !texto.empty();
}

// The class `categoria_detallada` gives a word of ASCII letters alone, from the word in small
// letters: its key, whose variants and suffix pairs are all the stages that can answer.
uint8_t clase_de_letras_en_minusculas(std::string_view clave, const CatalogoDeReglas& catalogo) noexcept;

// All the stages, in order; the first that finds a class answers.
uint8_t categoria_detallada(std::string_view texto, const CatalogoDeReglas& catalogo) noexcept;

}  // namespace motor
