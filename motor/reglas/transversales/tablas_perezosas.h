// The builder of phrase tables from built-in lists and the small derived sets that several
// passes read: a table is built once, on first use, and kept for the life of
// the process; the unveiled words exist in the clear only while it is being built.
//
// Thread rule: every value here is built under a one-time guard that other threads wait
// for; afterwards it is only read.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "motor/texto/huellas.h"

namespace motor {

struct ListaVelada;

// A phrase table of the entries of a built-in veiled list, in list order, with `semilla`.
// The copies of the entries are zeroed before they are freed; a list that does not build is
// a defect of the built-in data and stops the engine.
TablaDeFrases construir_tabla_desde_lista_velada(const ListaVelada& lista, uint64_t semilla);

// The process-wide tables of built-in lists, each built on its first call and read in place
// afterwards:
// - `frases_de_codigos`: the words that announce a short code of one person's place (room,
//   bed, seat, locker, plot) just before it, for the codes-and-references pass;
// - `frases_del_espanol_largas` and `frases_del_espanol_cortas`: the street words of three
//   bytes or more, and of one or two, that put a postcode and its town on an address line of
//   the Spanish pass. The short ones stand apart so that the long table's first-word filter
//   is not widened by one- and two-letter words.
const TablaDeFrases& frases_de_codigos();
const TablaDeFrases& frases_del_espanol_largas();
const TablaDeFrases& frases_del_espanol_cortas();

// The distinct first characters of the entries, ascending (an empty entry gives none). Its
// user folds the character under test with `plegar_caracter` and looks for it here before it
// tries anything more costly.
std::vector<char32_t> primeras_letras_de_lista(const ListaVelada& lista);

// Appends to `palabras` the entry's text before its first space (U+0020), the whole entry
// when it has none.
void primera_palabra_de_entrada(std::string_view entrada, std::vector<std::string>& palabras);

// The two lists of one language: list A, whose entries give their first words, and the
// optional list B, whose entries are taken whole.
struct ListasInicialesDeIdioma {
  const ListaVelada* a = nullptr;
  const ListaVelada* b = nullptr;
};

// The opening words of the switched-on languages (Spanish, English, Portuguese, French,
// Italian, in that order), built once per object on its first read.
class PalabrasInicialesPorIdioma {
 public:
  struct Contenido {
    std::vector<ListasInicialesDeIdioma> registros;  // of the switched-on languages, in order
    std::unordered_set<std::string> palabras;
    std::vector<char32_t> primeras_letras;  // of the non-empty words, in list order; repeats stay
  };

  PalabrasInicialesPorIdioma(const std::array<ListasInicialesDeIdioma, 5>& listas, const std::array<bool, 5>& encendidos)
      : listas_(listas), encendidos_(encendidos) {}
  PalabrasInicialesPorIdioma(const PalabrasInicialesPorIdioma&) = delete;
  PalabrasInicialesPorIdioma& operator=(const PalabrasInicialesPorIdioma&) = delete;

  const Contenido& contenido() const;

 private:
  std::array<ListasInicialesDeIdioma, 5> listas_;
  std::array<bool, 5> encendidos_;
  mutable std::once_flag guardia_;
  mutable Contenido contenido_;
};

}  // namespace motor
