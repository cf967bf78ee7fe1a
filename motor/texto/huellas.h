// Fingerprint tables: built-in words and phrases that exist only as 64-bit (or 32-bit)
// fingerprints in sorted tables, and the lookups that fingerprint a probe the same way and
// search for it. No table can be turned back into words, so the engine carries these sets
// without carrying their text; the data generator builds every table with the very rules
// below, which is why they must never change without regenerating the data.
//
// One fingerprint rule serves the whole engine: a 64-bit state starts at kInicioDeHuella,
// a seed is fed first as its 8 bytes (least significant first), then every byte b of the
// text does h = (h ^ b) * kMultiplicadorDeHuella mod 2^64. A phrase of several tokens is
// fed as if its tokens were joined by one space byte. What bytes a reader feeds (as given,
// folded, normalised) is the reader's choice; a table is built from entries written in
// exactly that form.
//
// Thread rule: every table is constant and every function is pure; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "motor/texto/plegado.h"

namespace motor {

// ---- The fingerprint rule ----

inline constexpr uint64_t kInicioDeHuella = 0xf888b633461eb71eULL;
inline constexpr uint64_t kMultiplicadorDeHuella = 0xa81c07b7bb09add3ULL;
// Basis of the 32-bit word fingerprints (the upper half of a 64-bit hash from this basis).
inline constexpr uint64_t kBaseDeHuella32 = 0xe45f401a56dcab7dULL;

constexpr uint64_t paso_de_huella(uint64_t h, uint8_t byte) noexcept { return (h ^ byte) * kMultiplicadorDeHuella; }

constexpr uint64_t seguir_huella(uint64_t h, std::string_view bytes) noexcept {
  // Four steps a round: the steps are one chain whatever the loop, and every probe of every
  // table and list hashes its bytes here, so the loop's own test is paid once per four.
  const char* p = bytes.data();
  const size_t n = bytes.size();
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    h = paso_de_huella(h, static_cast<uint8_t>(p[i]));
    h = paso_de_huella(h, static_cast<uint8_t>(p[i + 1]));
    h = paso_de_huella(h, static_cast<uint8_t>(p[i + 2]));
    h = paso_de_huella(h, static_cast<uint8_t>(p[i + 3]));
  }
  switch (n - i) {  // the last three bytes at most, without a loop of their own
    case 3: h = paso_de_huella(h, static_cast<uint8_t>(p[i++])); [[fallthrough]];
    case 2: h = paso_de_huella(h, static_cast<uint8_t>(p[i++])); [[fallthrough]];
    case 1: h = paso_de_huella(h, static_cast<uint8_t>(p[i])); break;
    default: break;
  }
  return h;
}

// The state after the seed: where every seeded fingerprint goes on from.
constexpr uint64_t inicio_sembrado(uint64_t semilla) noexcept {
  uint64_t h = kInicioDeHuella;
  for (int k = 0; k < 8; ++k) h = paso_de_huella(h, static_cast<uint8_t>(semilla >> (8 * k)));
  return h;
}

// The seeded fingerprint of a text's bytes as given.
constexpr uint64_t huella_sembrada(uint64_t semilla, std::string_view texto) noexcept {
  return seguir_huella(inicio_sembrado(semilla), texto);
}

// Tokens fed with one space byte between consecutive ones; no joined string is built.
// Inline: the phrase probes hash a few short tokens each, many times over.
inline uint64_t seguir_huella_de_fichas(uint64_t h, std::span<const std::string_view> fichas) noexcept {
  for (size_t k = 0; k < fichas.size(); ++k) {
    if (k > 0) h = paso_de_huella(h, ' ');
    h = seguir_huella(h, fichas[k]);
  }
  return h;
}
uint64_t huella_sembrada(uint64_t semilla, std::span<const std::string_view> fichas) noexcept;
// The same rule under the name the phrase tables use.
inline uint64_t huella_de_frase(uint64_t semilla, std::span<const std::string_view> fichas) noexcept {
  return huella_sembrada(semilla, fichas);
}

// ---- Words ----

// The fingerprint of a folded word: marks (U+0300-U+036F, U+094D, U+0BCD) skipped, every
// other character through `plegar_caracter` (Latin-1 accents off, A-Z lowered), its UTF-8
// bytes fed after the seed. Capitals outside A-Z and the fold table (Å, Ø) keep their case.
uint64_t huella_de_palabra(uint64_t semilla, std::string_view palabra) noexcept;
// The same from a state already past its seed (or a fixed table's own start value).
uint64_t huella_de_palabra_desde(uint64_t inicio, std::string_view palabra) noexcept;

// Lower case by the fold table and A-Z, Latin-1 accents off, apostrophes (' and U+2019)
// and marks dropped, letters (any script, case kept), digits and "." copied, every run of
// other characters one space, trimmed. The key every list and table lookup compares.
std::string clave_normalizada(std::string_view texto);
// The same key written into `destino`, its length answered: a key is never longer than its
// text (a folded letter is shorter, a run of separators one space), so a buffer of
// texto.size() bytes always holds it. REQUIRES: destino holds texto.size() bytes.
size_t clave_normalizada_en(std::string_view texto, char* destino) noexcept;

// The white-space words of a normalised key, each without its trailing dots (a word of
// dots only becomes empty and stays in the list). Views into `clave`.
std::vector<std::string_view> palabras_de_la_clave(std::string_view clave);

// ---- Sorted 64-bit tables ----

// A constant list of 64-bit fingerprints, strictly ascending. A seeded table (read with
// `huella_de_palabra`) keeps its seed, and `inicio` = inicio_sembrado(semilla); a fixed
// table fed from a start value of its own keeps that value in `inicio` (and semilla 0).
struct TablaDeHuellas {
  const uint64_t* huellas = nullptr;
  size_t cuantas = 0;
  uint64_t semilla = 0;
  uint64_t inicio = kInicioDeHuella;

  std::span<const uint64_t> vista() const noexcept { return {huellas, cuantas}; }
};

// Bisection over the ascending list, without a branch on the comparison: the fingerprints
// are random, so a branch on which half holds the probe is mispredicted every other step.
// Inline, as most lists searched are a few dozen fingerprints, where a call costs as much
// as the search.
inline bool huella_en_tabla(std::span<const uint64_t> tabla, uint64_t huella) noexcept {
  if (tabla.empty()) return false;
  const uint64_t* base = tabla.data();
  for (size_t n = tabla.size(); n > 1;) {
    const size_t mitad = n / 2;
    base = base[mitad] <= huella ? base + mitad : base;
    n -= mitad;
  }
  return *base == huella;
}
inline bool huella_en_tabla(const TablaDeHuellas& t, uint64_t huella) noexcept { return huella_en_tabla(t.vista(), huella); }
// A word through `huella_de_palabra` from the table's own start.
bool palabra_en_tabla(const TablaDeHuellas& t, std::string_view palabra) noexcept;

// What the entries of a built-in word table are like, written beside the table by the data
// generator: bit min(length, 63) of every entry's byte length and bit b of every first byte
// b. A probe whose bytes as fed have a length or a first byte that no entry has is in no
// such table, told before it is fingerprinted.
struct ResumenDeHuellas {
  uint64_t largos = 0;
  uint64_t iniciales[4] = {};

  bool puede(size_t largo, unsigned char primero) const noexcept {
    return ((largos >> (largo < 63 ? largo : 63)) & 1) != 0 && ((iniciales[primero >> 6] >> (primero & 63)) & 1) != 0;
  }
  // One entry more, for a summary of words met in a text rather than of a built-in table.
  void anotar(size_t largo, unsigned char primero) noexcept {
    largos |= uint64_t{1} << (largo < 63 ? largo : 63);
    iniciales[primero >> 6] |= uint64_t{1} << (primero & 63);
  }
};

// A bit for every value of the top 12 bits of a table's fingerprints: where nearly every
// probe misses the table, a missing bit answers without the bisection.
struct FiltroDeBitsAltos {
  uint64_t bits[64] = {};
  explicit FiltroDeBitsAltos(const TablaDeHuellas& t) noexcept {
    for (size_t k = 0; k < t.cuantas; ++k) {
      const unsigned b = static_cast<unsigned>(t.huellas[k] >> 52);
      bits[b >> 6] |= uint64_t{1} << (b & 63);
    }
  }
  bool puede(uint64_t h) const noexcept {
    const unsigned b = static_cast<unsigned>(h >> 52);
    return ((bits[b >> 6] >> (b & 63)) & 1u) != 0;
  }
};

// The filter of one built-in table, made on first use and only read after: every rule that
// asks the table shares it.
template <const TablaDeHuellas& kTabla>
const FiltroDeBitsAltos& filtro_de_la_tabla() noexcept {
  static const FiltroDeBitsAltos filtro(kTabla);
  return filtro;
}

// Whether a fingerprint is in the table, its filter asked before the bisection.
inline bool huella_filtrada_en_tabla(const TablaDeHuellas& t, const FiltroDeBitsAltos& filtro,
                                     uint64_t huella) noexcept {
  return filtro.puede(huella) && huella_en_tabla(t, huella);
}

// ---- Sorted 32-bit tables ----

struct TablaDeHuellas32 {
  const uint32_t* huellas = nullptr;
  size_t cuantas = 0;

  std::span<const uint32_t> vista() const noexcept { return {huellas, cuantas}; }
};

// The word folded as `huella_de_palabra` folds it, hashed from kBaseDeHuella32; the upper
// 32 bits of the 64-bit state.
uint32_t huella32_de_palabra(std::string_view palabra) noexcept;

struct HuellaEncontrada {
  bool encontrada = false;
  size_t posicion = 0;  // where the fingerprint is, or where it would be inserted
};

HuellaEncontrada buscar_huella_de_palabra(const uint32_t* tabla, size_t cuantas, std::string_view palabra) noexcept;
inline HuellaEncontrada buscar_huella_de_palabra(const TablaDeHuellas32& t, std::string_view palabra) noexcept {
  return buscar_huella_de_palabra(t.huellas, t.cuantas, palabra);
}

// ---- The fixed phrase tables 0-6 ----

// One phrase of 1 or more normalised words per fingerprint, all lengths in one sorted list.
struct TablaFijaDeFrases {
  uint64_t semilla = 0;
  const uint8_t* largos = nullptr;  // the phrase lengths in words, in the order they are tried
  size_t cuantos_largos = 0;
  const uint64_t* huellas = nullptr;  // strictly ascending
  size_t cuantas = 0;
};

inline constexpr unsigned kTablasFijas = 7;
// Fixed table `numero` (0-6); REQUIRES numero < kTablasFijas.
const TablaFijaDeFrases& tabla_fija(unsigned numero) noexcept;

struct FrasesEnLosExtremos {
  bool al_principio = false;
  size_t largo_al_principio = 0;  // in words; of several found lengths, the last tried
  bool al_final = false;
  size_t largo_al_final = 0;
};

// For each phrase length L <= the number of words: the first L words and the last L words,
// joined by single spaces, fingerprinted under the table's seed and searched.
FrasesEnLosExtremos buscar_en_tabla(const TablaFijaDeFrases& t, std::span<const std::string_view> palabras) noexcept;
FrasesEnLosExtremos buscar_en_tabla_fija(std::span<const std::string_view> palabras, unsigned numero) noexcept;

// ---- The four fixed word tables and the whole-text test ----

// Built-in: each fed from its own start value, raw bytes of the normalised words.
const TablaDeHuellas& huellas_de_palabras_de_empresa() noexcept;        // words that show a text is not a name
const TablaDeHuellas& huellas_de_primeras_palabras_de_organismo() noexcept;        // first words of public bodies
const TablaDeHuellas& huellas_de_palabras_y_pares() noexcept;  // generic party words and pairs
const TablaDeHuellas& huellas_de_claves() noexcept;            // whole keys that are never a name

bool contiene_palabra_de_empresa(std::string_view texto);
bool contiene_primera_palabra_de_organismo(std::string_view texto);
bool palabra_o_par_en_huellas(std::string_view texto);
bool clave_en_huellas_fijas(std::string_view texto);
// A text of at most 64 bytes and 6 words ("ß" read "ss") that is wholly one phrase of table 6.
bool palabras_en_tablas_fijas(std::string_view texto);

// The same tests against a given table (the built-in forms call these).
bool alguna_palabra_en_tabla(const TablaDeHuellas& t, std::string_view texto);
bool palabra_o_par_en_tabla(const TablaDeHuellas& t, std::string_view texto);
bool clave_en_tabla(const TablaDeHuellas& t, std::string_view texto);
bool texto_es_frase_de(const TablaFijaDeFrases& t, std::string_view texto);

// ---- Members of the rule catalogue ----

// A storage word, then a view. kPrestada marks constant data that is never freed; a
// positive word is the capacity of an owned array (made with new T[capacidad]) that its
// owner frees; 0 is an owned empty list.
inline constexpr int64_t kPrestada = -1;

template <typename T>
struct ListaDelCatalogo {
  int64_t almacen = kPrestada;
  const T* datos = nullptr;
  uint64_t cuantos = 0;

  std::span<const T> vista() const noexcept { return {datos, static_cast<size_t>(cuantos)}; }
  bool operator==(const ListaDelCatalogo&) const = default;
};

// Frees an owned list and leaves it an owned empty one; a borrowed list is left as it is.
template <typename T>
void soltar_lista(ListaDelCatalogo<T>& l) noexcept {
  if (l.almacen > 0) delete[] l.datos;
  if (l.almacen >= 0) l = {0, nullptr, 0};
}

// A set of words or phrases: membership is the seeded fingerprint, then bisection.
struct ConjuntoDeHuellas {
  ListaDelCatalogo<uint64_t> huellas;  // strictly ascending
  uint64_t semilla = 0;
  bool operator==(const ConjuntoDeHuellas&) const = default;
};

bool esta_en_conjunto(const ConjuntoDeHuellas& c, std::string_view texto) noexcept;
bool esta_en_conjunto(const ConjuntoDeHuellas& c, std::span<const std::string_view> fichas) noexcept;

// Phrases of 1 to 255 words (a phrase is split at every space byte, empty pieces counted),
// bucketed by word count, with two filters on the last word that reject most probes
// before any fingerprint is computed. A table with every filter bit set filters nothing.
struct TablaDeFrases {
  ListaDelCatalogo<uint8_t> conteos;  // the word counts, strictly ascending; one per bucket
  ListaDelCatalogo<uint32_t> cortes;  // one more than conteos; bucket b = huellas[cortes[b], cortes[b+1])
  ListaDelCatalogo<uint64_t> huellas;  // strictly ascending within each bucket
  uint64_t semilla = 0;
  uint64_t iniciales[4] = {};  // first bytes of the last words
  uint64_t largos = 0;         // bit min(length, 63) of every last word's byte length
  bool operator==(const TablaDeFrases&) const = default;
  // Whether a last word of this first byte and byte length gets past both filters.
  bool puede_acabar_en(unsigned char primero, size_t largo) const noexcept {
    return ((iniciales[primero >> 6] >> (primero & 63)) & 1) != 0 && ((largos >> (largo < 63 ? largo : 63)) & 1) != 0;
  }
};

// Whether the n tokens (1-4, already normalised), joined by single spaces, are a phrase of
// the table. An empty last token skips the filters. Allocates nothing.
bool buscar_frase_en_tabla(const TablaDeFrases& t, const std::string_view* fichas, size_t n) noexcept;
// Whether any run of words of a text whose words are separated by space bytes, joined by
// single spaces, is a phrase of the table. Only a run whose last word gets past the
// filters is fingerprinted, and each word is a last word once.
bool buscar_frases_en_texto(const TablaDeFrases& t, std::string_view texto) noexcept;
// The same over words already split (none empty): whether any run of the n is a phrase.
bool buscar_frases_en_fichas(const TablaDeFrases& t, const std::string_view* fichas, size_t n) noexcept;
// The same for n <= 64 words when the caller already read which of them get past the
// first-byte and length filters of a last word (bit j of `pasan` for word j); a word
// without its bit ends no run.
bool buscar_frases_en_fichas(const TablaDeFrases& t, const std::string_view* fichas, size_t n,
                             uint64_t pasan) noexcept;

// Whether the n tokens get past the table's cheap filters (first byte and length of the
// last token, a bucket of n words): only then does a lookup compute a fingerprint.
bool frase_pasa_los_filtros(const TablaDeFrases& t, const std::string_view* fichas, size_t n) noexcept;

// The last-word filter of a built-in phrase table, kept beside the table (the table's
// layout is fixed): bit (huella_sembrada(kSemillaDeUltimasPalabras, w) >> 54) of the last
// word w of every phrase. A run whose last token has no bit is no phrase of the table, so
// a walk turns it away before it fingerprints any run for the table.
inline constexpr uint64_t kSemillaDeUltimasPalabras = 0x3c91e6a54f07b2d8ULL;
inline constexpr size_t kPalabrasDelFiltroDeUltimas = 16;  // 1024 bits
constexpr unsigned bit_de_ultima_palabra(std::string_view ultima) noexcept {
  return static_cast<unsigned>(seguir_huella(inicio_sembrado(kSemillaDeUltimasPalabras), ultima) >> 54);
}
inline bool ultima_palabra_en_filtro(const uint64_t* filtro, unsigned bit) noexcept {
  return filtro == nullptr || ((filtro[bit >> 6] >> (bit & 63)) & 1) != 0;
}
// Right after a built-in table's last-word filter, in the same array, the same bits of the
// word before the last of each phrase of two words or more: a run of two words or more
// whose word before the last has no bit there is no phrase of the table, told before the
// run is fingerprinted. `filtro` is the last-word filter (none: every word may be one).
inline const uint64_t* filtro_de_penultimas(const uint64_t* filtro) noexcept {
  return filtro == nullptr ? nullptr : filtro + kPalabrasDelFiltroDeUltimas;
}

struct ErrorDeTablaDeFrases {
  enum class Tipo : uint8_t { Vacia, DemasiadasPalabras, Colision } tipo;
  std::string entrada;              // DemasiadasPalabras: the offending phrase
  uint32_t primera = 0, segunda = 0;  // Colision: positions within the phrases of that word count
  // The variant name and its fields, as messages show them.
  std::string texto() const;
};

// A table built at run time owns its lists; it frees them when dropped unless they were
// handed on with `soltar` (then the new owner frees them, as the catalogue does).
class TablaDeFrasesConstruida {
 public:
  explicit TablaDeFrasesConstruida(TablaDeFrases t) noexcept : tabla_(t) {}
  TablaDeFrasesConstruida(TablaDeFrasesConstruida&& o) noexcept : tabla_(o.tabla_) { o.tabla_ = {}; }
  TablaDeFrasesConstruida& operator=(TablaDeFrasesConstruida&&) = delete;
  TablaDeFrasesConstruida(const TablaDeFrasesConstruida&) = delete;
  ~TablaDeFrasesConstruida();

  const TablaDeFrases& tabla() const noexcept { return tabla_; }
  TablaDeFrases soltar() noexcept;

 private:
  TablaDeFrases tabla_;
};

// Builds a table from phrases (borrowed for the call only) and a seed.
std::variant<TablaDeFrasesConstruida, ErrorDeTablaDeFrases> construir_tabla_de_frases(
    std::span<const std::string_view> frases, uint64_t semilla);

// One phrase of a token table, 16 bytes.
struct EntradaDeFrase {
  uint64_t huella = 0;
  uint16_t numero = 0;    // phrase number, 0 to entries-1; the lower wins when several match
  uint8_t palabras = 0;   // word count (1-4)
  uint8_t variante = 0;   // 0-3, read by the pass that owns the table: bit 0 kind, bit 1 class 2
  uint32_t relleno = 0;
  bool operator==(const EntradaDeFrase&) const = default;
};
static_assert(sizeof(EntradaDeFrase) == 16);

// Phrases matched token by token from a position in a token list: the probe folds the
// tokens itself, so the entries are folded phrases of 1-4 words joined by single spaces.
struct TablaDeFrasesDeTokens {
  ListaDelCatalogo<EntradaDeFrase> entradas;  // sorted by fingerprint
  ListaDelCatalogo<uint8_t> conteos;          // word counts present, ascending
  uint64_t semilla = 0;
  uint64_t pares[32] = {};            // bit (b0 * 37 + b1) % 2048 of a first token's first two bytes
  uint64_t iniciales[4] = {};         // first bytes of the folded first tokens
  uint64_t sin_filtro_de_pares[4] = {};  // first bytes for which `pares` is not asked
  uint16_t limite = 0;                // longest folded phrase, in bytes with the joining spaces
  bool operator==(const TablaDeFrasesDeTokens&) const = default;
};

struct FraseEncontrada {
  bool encontrada = false;
  size_t siguiente = 0;  // index of the first token after the phrase
  uint16_t numero = 0;
  uint8_t variante = 0;

  uint8_t clase() const noexcept { return (variante & 2) ? 2 : 1; }
  uint8_t tipo() const noexcept { return variante & 1; }
};

// One space of any width, or exactly one of ' ’ ·: the gaps a phrase (and a name) runs
// across. An empty gap, two spaces, a tab or a line break are none.
bool es_hueco_simple(std::string_view hueco) noexcept;
inline bool es_hueco_simple(std::string_view texto, size_t inicio, size_t fin) noexcept {
  return inicio <= fin && fin <= texto.size() && es_hueco_simple(texto.substr(inicio, fin - inicio));
}

// The phrase of the table with the lowest number that starts at token i: tokens joined by
// one space of any width, or by "'", "’" or "·"; a hyphen or full stop inside a token
// reads as one space between two words. A gap of ". " continues the phrase only after a
// known abbreviation, whose fingerprint (`huella_de_palabra` from the abbreviation table's
// start) is in `abreviaturas`; with no such table no abbreviation is known.
// Whether a token gets past the table's first-byte and first-pair filters: only then does
// a probe from it compute a fingerprint. The empty token never does.
bool token_pasa_los_filtros(const TablaDeFrasesDeTokens& t, std::string_view ficha) noexcept;

// The first-word filter of a built-in token table, kept beside the table (the table's
// layout is fixed): bit (huella_sembrada(kSemillaDePrimerasPalabras, w) >> 54) of the first
// word w of every phrase. A token whose first word has no bit starts no phrase.
inline constexpr uint64_t kSemillaDePrimerasPalabras = 0x7a3c5e1d9b2f4086ULL;
// The bits of a first-word bit's number: the filter holds 1 << kBitsDeLaPrimeraPalabra bits.
inline constexpr unsigned kBitsDeLaPrimeraPalabra = 10;
// The bit of a token's first word: the token folded as a probe folds it, up to its first
// "-" or "." (which a probe reads as a space).
unsigned bit_de_primera_palabra(std::string_view ficha) noexcept;
inline bool primera_palabra_en_filtro(const uint64_t* filtro, unsigned bit) noexcept {
  return filtro == nullptr || ((filtro[bit >> 6] >> (bit & 63)) & 1) != 0;
}

FraseEncontrada frase_de_tabla_desde_token(const TablaDeFrasesDeTokens& t, std::string_view texto,
                                           std::span<const TramoDePalabra> fichas, size_t i,
                                           const TablaDeHuellas* abreviaturas = nullptr) noexcept;

// The prefix filter of a built-in token table, kept beside the table (the table's layout is
// fixed): bit (h >> 54) of the state h a phrase's bytes leave just before each of its spaces.
// A walk whose state at the end of a token has no bit reaches no longer phrase of the table,
// so it stops there rather than fingerprint the tokens after it. None for a table built at
// run time.
inline constexpr size_t kPalabrasDelFiltroDePrefijos = 16;  // 1024 bits
constexpr unsigned bit_de_prefijo(uint64_t h) noexcept { return static_cast<unsigned>(h >> 54); }
const uint64_t* filtro_de_prefijos(const TablaDeFrasesDeTokens& t) noexcept;
// Right after the prefix filter, in the same array, the pair bits (as `pares` keeps them for
// first words) of the second word of each phrase of two words or more: a walk whose second
// word would open a token with a pair without its bit reaches no phrase of two words or
// more, and stops before it fingerprints that token.
inline constexpr size_t kPalabrasDelFiltroDeSegundas = 32;  // 2048 bits
constexpr unsigned par_de_bytes(unsigned char b0, unsigned char b1) noexcept { return (b0 * 37u + b1) % 2048u; }

// A bit for every value of the top 8 bits of a token table's entry fingerprints, made once
// for a walk over many tokens: most runs a walk fingerprints are no phrase of the table,
// and a missing bit answers them without the search of the entries.
// The walk's other per-table facts (the state after the seed, the word counts below 64 as
// bits) are kept beside it, so a walk does not work them out again from the table.
struct FiltroDeEntradas {
  uint64_t bits[4] = {};
  uint64_t inicio = kInicioDeHuella;
  uint64_t con_conteo = 0;
  const uint64_t* prefijos = nullptr;  // the table's prefix filter, when it has one
  const uint64_t* segundas = nullptr;  // its second-word pairs, which follow it
  FiltroDeEntradas() noexcept = default;
  explicit FiltroDeEntradas(const TablaDeFrasesDeTokens& t) noexcept
      : inicio(inicio_sembrado(t.semilla)),
        prefijos(filtro_de_prefijos(t)),
        segundas(prefijos != nullptr ? prefijos + kPalabrasDelFiltroDePrefijos : nullptr) {
    for (const EntradaDeFrase& e : t.entradas.vista()) {
      const unsigned b = static_cast<unsigned>(e.huella >> 56);
      bits[b >> 6] |= uint64_t{1} << (b & 63);
    }
    for (const uint8_t c : t.conteos.vista())
      if (c < 64) con_conteo |= uint64_t{1} << c;
  }
  bool puede(uint64_t h) const noexcept {
    const unsigned b = static_cast<unsigned>(h >> 56);
    return ((bits[b >> 6] >> (b & 63)) & 1u) != 0;
  }
};

// The same walk with the table's entry filter (none: every run is searched for). With the
// filter the token is not put through the first-byte and pair filters, which the caller
// asks of it first (they never change the answer, only how soon it comes).
// REQUIRES: `filtro` was made from `t`.
FraseEncontrada frase_de_tabla_desde_token(const TablaDeFrasesDeTokens& t, std::string_view texto,
                                           std::span<const TramoDePalabra> fichas, size_t i,
                                           const TablaDeHuellas* abreviaturas,
                                           const FiltroDeEntradas* filtro) noexcept;

// Whether a walk from token i with the table's entry filter (and its second-word pairs)
// surely finds no phrase: token i is one word that the entry filter turns away alone, and
// the token after it opens no second word of the table. False whenever either may hold, so
// a caller that asks it before the walk answers the same; far cheaper than the walk, it
// turns away most of the words that open some phrase where the next word opens none.
bool ninguna_frase_desde_token(const FiltroDeEntradas& filtro, std::string_view texto,
                               std::span<const TramoDePalabra> fichas, size_t i) noexcept;

// Fingerprints bucketed by a key byte (the catalogue's key-prefix table: the key is a prefix
// length in bytes): a phrase table's first three lists and its seed, without the filters.
struct TablaDeHuellasPorLargo {
  ListaDelCatalogo<uint8_t> largos;   // ascending
  ListaDelCatalogo<uint32_t> cortes;  // one more than largos
  ListaDelCatalogo<uint64_t> huellas;  // ascending within each bucket
  uint64_t semilla = 0;
  bool operator==(const TablaDeHuellasPorLargo&) const = default;
};

// Whether `huella` is in the bucket of `largo`.
bool huella_en_cubeta(const TablaDeHuellasPorLargo& t, uint8_t largo, uint64_t huella) noexcept;

}  // namespace motor
