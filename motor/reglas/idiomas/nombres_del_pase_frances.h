// Word and name tests of the French pass: the abbreviated honorific at a token (M., Mme,
// Me, Dr), the title probe it hands to the name search before a token, words written in
// capitals that may be a name, the name of one to four capitalised words from a token,
// where a name can start after lower-case particles ("rue de la Paix"), and a colon
// look-ahead.
//
// Thread rule: pure functions over constant lists; any thread may call.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "motor/reglas/idiomas/frases_desde_token.h"
#include "motor/texto/plegado.h"

namespace motor {

struct TratamientoAbreviado {
  bool encontrado = false;
  size_t fin = 0;  // where the honorific ends, its full stop included
};

// An abbreviated honorific at token i: one that counts only with its full stop (M., MM.),
// or one whose full stop is optional (Mme, Mlle, Me, Dr, Pr); only tokens beginning with D,
// M or P are looked at.
TratamientoAbreviado tratamiento_abreviado_frances(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                   size_t i);

struct TituloEnToken {
  bool encontrado = false;
  size_t siguiente = 0;  // the first token after the title
};

// A title at token i: a phrase of the pass's title table, or an abbreviated honorific
// followed by a token.
TituloEnToken tratamiento_frances_en_token(const ContextoDeFrases& contexto, size_t i);

// A capitalised word, or two or more characters with a capital first and no small letter.
bool es_capitalizada_o_en_mayusculas(std::string_view palabra) noexcept;

// A word of at least two capitals (apostrophes, hyphens, middle dots allowed) that is not
// one of the words French writes in capitals without naming anyone (SARL, CEDEX, FACTURE).
bool es_palabra_en_mayusculas_admitida(std::string_view palabra);

struct NombreDesdeToken {
  bool encontrado = false;
  size_t ultima = 0;  // index of the name's last word
};

// The name of one to four capitalised words from token s, after up to two particles when
// `particulas_primero` is set, joined by one space (or, with `salto_permitido`, by a line
// break). REQUIRES: s < fichas.size().
NombreDesdeToken nombre_frances_desde_token(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t s,
                                            bool particulas_primero, bool salto_permitido);

// The token where a name can start after one to three lower-case particles from token s
// ("de la Fontaine", "d’Alembert"), provided that token is a capitalised word or an
// initial, no common or excluded word, and opens no legal form.
NombreDesdeToken inicio_de_nombre_tras_particulas(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                  size_t s);

// The same past white space at the position (the test below reads the first byte itself).
bool sigue_dos_puntos_tras_blancos(std::string_view texto, size_t posicion) noexcept;

// Whether only white space stands between the position and a colon. Asked after nearly
// every word: a printable ASCII byte there, or after the one space that mostly follows a
// word, answers without a call.
inline bool sigue_dos_puntos(std::string_view texto, size_t posicion) noexcept {
  if (posicion < texto.size()) {
    const auto b = static_cast<unsigned char>(texto[posicion]);
    if (b > ' ' && b < 0x80) return b == ':';
    if (b == ' ' && posicion + 1 < texto.size()) {
      const auto tras = static_cast<unsigned char>(texto[posicion + 1]);
      if (tras > ' ' && tras < 0x80) return tras == ':';
    }
  }
  return sigue_dos_puntos_tras_blancos(texto, posicion);
}

}  // namespace motor
