// Small word tests of the English pass: the name-word predicates it hands to the cue-word
// name recogniser (a word that is no title, no generic addressee, no word that never
// names a person), the title probe it hands to the signing-line date search, and the list
// tests it calls while it checks names, street words and their surroundings.
//
// Thread rule: pure functions over constant lists; any thread may call.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "motor/reglas/idiomas/fechas_numericas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"

namespace motor {

// The name-word predicates, in the shape the cue-word recogniser calls them
// (`PredicadoConEntorno`: its environment first; the first two ignore it).
// No title by either title fingerprint table, the word taken as written ("Dr." is no title
// here when only "dr" is listed).
bool no_es_tratamiento_por_huella(const void* contexto, std::string_view palabra) noexcept;
// No title (`es_tratamiento`, full stops dropped) and no generic addressee ("Sir", "Team").
bool no_es_tratamiento_ni_de_lista(const void* contexto, std::string_view palabra);
// No title, no word that never names a person, and outside the English pass's vocabulary
// (`fuera_del_vocabulario`). REQUIRES: contexto points at that VocabularioDelPase, or is null
// for a pass without word sets.
bool palabra_de_nombre_admitida_en_ingles(const void* contexto, std::string_view palabra);

// The English pass's four title phrase tables with its text and tokens.
struct ContextoDeTratamientosIngleses {
  const TablaDeFrasesDeTokens* tablas[4] = {};
  std::string_view texto;
  std::span<const TramoDePalabra> fichas;
};

struct TratamientoEnToken {
  bool encontrado = false;
  size_t siguiente = 0;  // the first token after the title
};

// A title at token i: a word of the short title table, or a phrase of one of the four
// tables, tried in order.
TratamientoEnToken tratamiento_ingles_en_token(const ContextoDeTratamientosIngleses& contexto, size_t i) noexcept;

// Whether a text holds a word that no common-word table lists; a text of one word needs at
// least three letters or digits.
bool tiene_palabra_no_comun(std::string_view texto);

// Whether the word equals a word of the chain, A-Z compared without case (accented
// capitals keep theirs).
bool es_palabra_de_lista_sin_mayusculas(CadenaDeListas cadena, std::string_view palabra);

// The same against the English pass's post-nominal letters (PhD, MD, QC, MBE).
bool es_palabra_de_lista_velada_sin_mayusculas(std::string_view palabra);

// Whether a two-byte entry of the list equals the text, A-Z without case.
bool es_abreviatura_de_dos_letras_de_lista(std::span<const std::string_view> lista, std::string_view texto) noexcept;

}  // namespace motor
