// Small tests on one word or one token that the language passes ask at many places when
// they read a name: whether a word lies outside the pass's vocabulary, whether an initial is
// followed by a surname, whether a word is in a list or a phrase starts at a token, whether
// the next token follows one space away, and whether a name opens an organisation's.
//
// Thread rule: pure functions over constant data; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/velo.h"

namespace motor {

// A pass's three word sets, each probed with the word's key (`plegar_a_palabras`, trimmed)
// fingerprinted after the set's seed.
struct VocabularioDelPase {
  ConjuntoDeHuellas conjuntos[3];
  // Each set's state after its seed (`inicio_sembrado`), worked out once for every key the
  // pass asks instead of once per key: a start kept for another seed than its set's is not
  // read, so sets changed after `vocabulario_con_inicios` are still probed right.
  struct Inicio {
    uint64_t semilla = 0;
    uint64_t estado = inicio_sembrado(0);
  };
  Inicio inicios[3];
  // The sets' top-bit filters, where the vocabulary's owner built them for the sets as they
  // stand and keeps them: a fingerprint a set's filter turns away is not looked for in it.
  // None: every set is searched.
  const FiltroDeBitsAltos* filtros = nullptr;
};

// The vocabulary of the three sets, each set's start worked out.
VocabularioDelPase vocabulario_con_inicios(const ConjuntoDeHuellas& primero, const ConjuntoDeHuellas& segundo,
                                           const ConjuntoDeHuellas& tercero) noexcept;

// Whether the word is known nowhere: not in the non-name vocabulary list, not a common word of
// the indexed table, and its key in none of the pass's three sets.
bool fuera_del_vocabulario(std::string_view palabra, const VocabularioDelPase& vocabulario) noexcept;
// The same, the word's key written into `destino` when the key was worked out and fits
// there: `clave` is then that view, for a caller that needs the same key again.
bool fuera_del_vocabulario(std::string_view palabra, const VocabularioDelPase& vocabulario, std::span<char> destino,
                           std::optional<std::string_view>& clave) noexcept;

// The environment of the German pass's name-word predicate: its vocabulary. A word with one
// of the fixed endings no name has (`termina_en_terminacion_fija`) is refused first.
struct EntornoDeNombreAleman {
  const VocabularioDelPase* vocabulario = nullptr;
};
bool es_palabra_de_nombre_aleman(const EntornoDeNombreAleman& entorno, std::string_view palabra) noexcept;

// A token list and the index of its current token.
struct ContextoDeToken {
  std::string_view texto;
  std::span<const TramoDePalabra> fichas;
  size_t actual = 0;
};

// Whether the current token (an initial) is followed by ". " (a space of any width) and a
// capitalised word [inicio, fin) that is no common word.
bool inicial_seguida_de_apellido(const ContextoDeToken& contexto, size_t inicio, size_t fin) noexcept;

// Whether the word, folded and with its marks skipped, is an entry of the list.
bool es_palabra_de_lista_velada(std::string_view palabra, const ListaVelada& lista) noexcept;

// Whether a phrase of the table starts at the current token.
bool frase_en_el_token(const ContextoDeToken& contexto, const TablaDeFrasesDeTokens& tabla) noexcept;

// The slot, when there is one and it begins one space of any width after the current token.
std::optional<TramoDePalabra> token_siguiente_unido(std::optional<TramoDePalabra> ficha,
                                                    const ContextoDeToken& contexto) noexcept;

// A name-word predicate with the environment it is handed back on every call.
struct PredicadoConEntorno {
  const void* entorno = nullptr;
  bool (*llamar)(const void* entorno, std::string_view palabra) = nullptr;
};
bool probar_token_con_predicado(const PredicadoConEntorno& predicado, std::string_view texto, size_t inicio,
                                size_t fin) noexcept;

// Whether token k's key is a first word of fixed table 2: a name that opens with it is an
// organisation's.
bool empieza_nombre_de_organizacion(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k);
// The same from the token's key when the caller has already folded it: a name read after a
// form of address folds its words for the vocabulary test first. Without the key, token k
// is folded here.
bool empieza_nombre_de_organizacion(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k,
                                    std::optional<std::string_view> clave);

}  // namespace motor
