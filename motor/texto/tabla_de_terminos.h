// Term tables: the user's own terms (vocabularies, values covered by hand, the
// conversation's remembered names) prepared so that they are found in any text whatever
// its accents, capitals, apostrophes and hyphens. A context holds the prepared entries,
// an index of them by first folded word and a trie over their comparison forms; the walk
// `buscar_termino_desde` finds the longest term that starts at a word of a text.
//
// Copies of a context are cheap: the entry list, the first-word map and the trie are
// shared (atomic reference counts) and copied only by the holder that changes them, so
// no holder ever sees its shared members change. A context belongs to one thread; its
// copies may be dropped on any thread.
//
// Keys: the first-word map hashes with SipHash under keys the caller hands to
// `nuevo_contexto_de_terminos` (the entry layer draws them with `claves_frescas`), so
// nothing here touches per-thread state. A map copied on write keeps its keys.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/comun/hash.h"

namespace motor {

struct EntradaDeTermino {
  std::vector<std::string> palabras;  // the folded words, never empty
  std::string texto;                  // as handed in
  bool corta = false;                 // one folded word of exactly two characters
  bool fiable = false;                // may match its plural ("s", "es")
};

// One edge of the trie.
struct ParDeEstado {
  char32_t caracter;
  uint32_t siguiente;
};

// The edges of one state, sorted by character. Most states of a trie of names have one
// edge or none: that one is held in place, and only a state with more has a list of its own,
// so that a term of many new states costs no allocation per state.
class ParesDeEstado {
 public:
  const ParDeEstado* begin() const noexcept { return cuantos_ == 1 ? &uno_ : muchos_.data(); }
  const ParDeEstado* end() const noexcept { return begin() + cuantos_; }
  size_t size() const noexcept { return cuantos_; }
  bool empty() const noexcept { return cuantos_ == 0; }
  const ParDeEstado& operator[](size_t i) const noexcept { return begin()[i]; }

  // Adds `par`, whose character the state has no edge for yet, in its place.
  void insertar(ParDeEstado par);

 private:
  std::vector<ParDeEstado> muchos_;  // every edge, once there are two or more
  ParDeEstado uno_{0, 0};            // the only edge, while there is one
  uint32_t cuantos_ = 0;
};

// A trie over comparison forms. State 0 is the root; no edge leads back to it, so 0
// doubles as "no way on".
struct TablaDeTerminos {
  std::vector<ParesDeEstado> estados;                 // edges sorted by character
  std::vector<std::optional<uint32_t>> aceptaciones;  // the first entry whose form ends here
  std::array<uint32_t, 128> raiz{};                   // the root's ASCII edges, 0 for none

  // The state after `c` from `estado`, or 0 when there is no edge.
  uint32_t paso(uint32_t estado, char32_t c) const noexcept;
};

TablaDeTerminos nueva_tabla_de_terminos();

using MapaDePrimerasPalabras = MapaConClave<std::string, std::vector<uint64_t>>;

struct ContextoDeTerminos {
  explicit ContextoDeTerminos(ClavesDeHash claves_del_mapa);

  // Every text `preparar_termino` refused, in order.
  const std::vector<std::string>& rechazados() const noexcept { return rechazados_; }
  // In the order prepared; an entry's position is its index.
  const std::vector<EntradaDeTermino>& entradas() const noexcept { return *entradas_; }
  // First folded word -> the indices of the entries that start with it, in order.
  const MapaDePrimerasPalabras& primeras_palabras() const noexcept { return *primeras_palabras_; }
  const TablaDeTerminos& tabla() const noexcept { return *tabla_; }

  // A moved-from context may only be assigned to or destroyed.

 private:
  friend void preparar_termino(ContextoDeTerminos& contexto, std::string_view texto);
  friend void reservar_terminos(ContextoDeTerminos& contexto, size_t terminos, size_t bytes);
  friend void preparar_terminos(ContextoDeTerminos& contexto, std::span<const std::string> textos);
  friend void preparar_terminos_por_palabras(ContextoDeTerminos& contexto, std::span<const std::string> textos);
  friend void preparar_termino_por_palabras(ContextoDeTerminos& contexto, std::string_view texto);

  std::vector<std::string> rechazados_;
  std::shared_ptr<std::vector<EntradaDeTermino>> entradas_;
  std::shared_ptr<MapaDePrimerasPalabras> primeras_palabras_;
  std::shared_ptr<TablaDeTerminos> tabla_;
};

// No refused texts, no entries, an empty map under `claves_del_mapa`, a new table.
ContextoDeTerminos nuevo_contexto_de_terminos(ClavesDeHash claves_del_mapa);

// Adds an entry for `texto` or records it as refused (no folded word, or a single folded
// word of one character). The same text twice gives two entries; the trie keeps the first.
// Besides the comparison forms, a term with a hard gap that holds punctuation enters the
// trie once more with that punctuation written out ("sra. garcia"), the only way the
// search crosses a hard gap.
// Stops the engine only past 2^32 entries or trie states, far beyond any caller's limits.
void preparar_termino(ContextoDeTerminos& contexto, std::string_view texto);

// Room for `terminos` more entries whose texts hold `bytes` bytes in all, so that a caller
// preparing many at once does not grow the entry list and the trie again and again.
void reservar_terminos(ContextoDeTerminos& contexto, size_t terminos, size_t bytes);

// `preparar_termino` for each text in order, with room made for all of them at once and one
// set of buffers for their forms, so that preparing many terms allocates no form per term.
void preparar_terminos(ContextoDeTerminos& contexto, std::span<const std::string> textos);

// `preparar_terminos` for a context searched word by word alone (the entries and the
// first-word map, as `buscar_terminos_de_la_conversacion` does): the refused texts, the
// entries and the map come out the same, and the trie is left as it was, since walking and
// inserting a term's forms is most of what preparing it costs.
void preparar_terminos_por_palabras(ContextoDeTerminos& contexto, std::span<const std::string> textos);

// `preparar_terminos_por_palabras` for one text, for a context that grows a term at a time
// (the conversation's remembered names).
void preparar_termino_por_palabras(ContextoDeTerminos& contexto, std::string_view texto);

// The folded words `preparar_termino` makes of a text of ASCII bytes alone, cut and lowered in
// one walk with no character decoded: a word is a run of letters and digits, an inner ' or -
// with a letter or digit after it staying in it, and folds to its letters and digits in lower
// case. The folds stand one after another in `letras`, each ending where `fines` says.
struct PlegadasAscii {
  static constexpr size_t kCabida = 256;  // the longest text folded here
  char letras[kCabida];
  uint16_t fines[kCabida / 2 + 1];  // a word and the byte after it take two bytes at least
  size_t cuantas = 0;

  std::string_view palabra(size_t k) const noexcept {
    const size_t inicio = k == 0 ? 0 : fines[k - 1];
    return std::string_view(letras + inicio, fines[k] - inicio);
  }
};

// The folds of `texto` into `r`; false, with `r` holding no word, for a text with a byte past
// ASCII or longer than `PlegadasAscii::kCabida`, whose words `palabras_plegadas` makes.
bool plegar_palabras_ascii(std::string_view texto, PlegadasAscii& r) noexcept;

// Whether a term may also match its plural: `texto` holds at least two letters and none in
// lower case (ACME, IBM), or `ultima_palabra`, its last folded word, has four characters or
// more, so that a trailing s is unlikely to be part of another word.
bool es_termino_fiable(std::string_view texto, std::string_view ultima_palabra) noexcept;

// The text's words, each character through `normalizar_caracter` with `aleman`; a joining
// gap adds nothing between two words, any other gap one space (O'Brien -> obrien,
// Schröder GmbH -> schroder gmbh). Empty for a text without words.
std::u32string forma_de_comparacion(std::string_view texto, bool aleman);

// The form without `aleman`, then, for a text holding Ä Ö Ü ä ö ü, the German form when it
// differs (Müller -> muller, mueller). Empty forms are left out.
std::vector<std::u32string> formas_de_comparacion(std::string_view texto);

struct CoincidenciaDeTermino {
  bool hallada = false;
  uint64_t indice = 0;  // into the context's entries
  uint64_t fin = 0;     // byte offset where the match ends
};

// Improves `mejor` with every term of `tabla` that starts at the word at `inicio` of
// `texto`, walked from `estado`: a longer match replaces a shorter one, of two ending at
// the same offset the first found stays. A `fiable` term also matches with a trailing
// "s", "S", "es", "ES" or "Es". A phrase runs over soft and joining gaps; over a hard one
// only where the term holds the same characters there (spaces aside: "Sra. García" in
// "Sra.  García"), and never over a blank line. A letter-digit pair may also join over a
// soft gap (AB12 found as AB 12).
// Callers start with state 0 and `mejor` not found, once per word they test.
// REQUIRES: `entradas` is the entry list of the context `tabla` belongs to; `inicio` is the
//           start of a word of `texto`.
void buscar_termino_desde(const TablaDeTerminos& tabla, std::string_view texto, uint32_t estado, size_t inicio,
                          const std::vector<EntradaDeTermino>& entradas, CoincidenciaDeTermino& mejor);

// The longest term of `contexto` starting at the word at `inicio`.
CoincidenciaDeTermino buscar_termino(const ContextoDeTerminos& contexto, std::string_view texto, size_t inicio);

// Whether the rest of a word is a plural ending a term may take: "s", "S", "es", "ES", "Es".
bool es_final_de_plural(std::string_view resto) noexcept;

// Whether exactly one of the two characters around the gap after the word [inicio, fin) is a
// digit: the word's last character (its trailing marks passed over; a word of marks only
// has none, which is no digit) and the first of the word at `siguiente`. Such a gap may
// join a code written in two pieces (AB 12).
bool une_cifra_y_letra(std::string_view texto, size_t inicio, size_t fin, size_t siguiente) noexcept;

// ---- Column types ----

// The kinds a column, a list entry or a value covered by hand is given, in the order of
// the application's index (0 "persona" ... 7 "no_usar").
enum class TipoDeColumna : uint8_t {
  Persona = 0,
  Empresa = 1,
  Direccion = 2,
  Correo = 3,
  Telefono = 4,
  Referencia = 5,
  Termino = 6,
  NoUsar = 7,
};

// "persona", "empresa", "direccion", "correo", "telefono", "referencia", "termino", "no_usar".
std::string_view nombre_del_tipo_de_columna(TipoDeColumna tipo) noexcept;

// The kind with exactly that name (byte for byte), or none.
std::optional<TipoDeColumna> tipo_de_columna_por_nombre(std::string_view nombre) noexcept;

// The kind number of a list entry: 1 "persona" ... 7 "termino" (the index plus one), and 0
// for any other text, "no_usar" included. Byte for byte: case and spaces count.
uint8_t nombre_de_tipo_de_columna(std::string_view nombre) noexcept;

}  // namespace motor
