// Veiled built-in word lists. The engine carries its built-in vocabulary inside the
// program but never as plain text: every list's bytes are XORed with a keyed byte stream
// of its own. A lookup masks the probe with the same stream and compares masked bytes, so
// the list is never unveiled to be searched; which entry to compare comes from an index of
// seeded fingerprints, made once per list, so a lookup costs the same in a list of ten
// entries or of ten thousand. Only texts that must be handed out (category
// keys, labels, display texts) are unveiled, into scratch that is wiped right after use,
// or, for lists read through `entrada_desvelada`, into a cache kept for the process's life.
//
// Layout of a list: all entries' masked bytes back to back in entry order, no separators,
// with a parallel array of 16-bit lengths. Entry i starts at the sum of the lengths before
// it. A separator-free packing keeps the stream position of every byte fixed by its offset
// alone, so a lookup needs no per-entry state beyond a running offset.
//
// Byte stream: position p belongs to block p / 8; the block's 64-bit word is
// `palabra_de_velo(clave, p / 8)`; the mask byte is byte (p % 8) of that word, least
// significant first, with its top bit set. Setting the top bit keeps every mask byte
// non-zero, so no plain byte ever shows through unchanged.
//
// Thread rule: the lists are constant and may be read by any thread at any time; the
// cache and the index are filled under one-time guards and are shared by all threads.
#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>
#include <string_view>

namespace motor {

// Our own fixed keyed 64-bit mixing function (a keyed finaliser over the block number).
// The data generator veils the built-in lists with this very function, so it must never
// change without regenerating them; it is inline so both share one definition.
constexpr uint64_t palabra_de_velo(uint64_t clave, uint64_t bloque) noexcept {
  uint64_t x = (bloque + 0x9E3779B97F4A7C15ULL) ^ clave;
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ULL;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBULL;
  x ^= x >> 31;
  x += clave * 0xD6E8FEB86659FD93ULL;
  x ^= x >> 32;
  x *= 0xD6E8FEB86659FD93ULL;
  x ^= x >> 29;
  return x;
}

// Reader of one list's stream: consecutive positions of one block cost one mixing call.
struct EstadoDelVelo {
  uint64_t clave = 0;
  uint64_t bloque = 0;
  uint64_t palabra = 0;
  bool hay_bloque = false;

  explicit EstadoDelVelo(uint64_t k) noexcept : clave(k) {}
  uint8_t mascara(uint64_t posicion) noexcept {
    const uint64_t b = posicion / 8;
    if (!hay_bloque || b != bloque) {
      bloque = b;
      palabra = palabra_de_velo(clave, b);
      hay_bloque = true;
    }
    return static_cast<uint8_t>((palabra >> (8 * (posicion % 8))) & 0xFF) | 0x80;
  }
};

// The `n` (1 to 8) bytes at `p` as a little-endian word, the byte at `p` lowest, read
// without going past them: two overlapping reads of four, or three of one. For comparing
// and folding short words a word at a time.
inline uint64_t bytes_en_palabra(const char* p, size_t n) noexcept {
  if (n >= 4) {
    uint32_t a = 0, b = 0;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    if constexpr (std::endian::native == std::endian::big) {
      a = __builtin_bswap32(a);
      b = __builtin_bswap32(b);
    }
    return uint64_t{a} | (uint64_t{b} << (8 * (n - 4)));
  }
  const auto byte = [&](size_t k) { return uint64_t{static_cast<uint8_t>(p[k])} << (8 * k); };
  return byte(0) | byte(n / 2) | byte(n - 1);
}

// One unveiled entry kept for the process's life.
struct CeldaDesvelada {
  std::once_flag guardia;
  std::string texto;
};

// What makes a list searchable without walking it (velo.cpp), made on first use.
struct IndiceDeLista;
struct BorrarIndiceDeLista {
  void operator()(IndiceDeLista* indice) const noexcept;
};

// The lazily made cache of a list: `cuantas` cells, created under `guardia`, and the index,
// created under `guardia_del_indice` and published through `indice` so that a lookup costs
// one acquire load once it exists.
struct CacheDeLista {
  std::once_flag guardia;
  std::unique_ptr<CeldaDesvelada[]> celdas;
  std::atomic<uint64_t> desveladas{0};  // how many cells were ever unveiled (tests read it)
  std::once_flag guardia_del_indice;
  std::unique_ptr<IndiceDeLista, BorrarIndiceDeLista> indice_propio;
  std::atomic<const IndiceDeLista*> indice{nullptr};
};

// One built-in list. Constant data, except the cache it points at.
struct ListaVelada {
  const uint8_t* datos;     // masked bytes of all entries
  uint64_t largo_total;     // bytes in `datos`
  const uint16_t* largos;   // byte length of each entry
  uint64_t cuantas;         // number of entries
  uint64_t clave;           // the list's stream key
  uint64_t mas_corta;       // shortest entry length (0 for an empty list)
  uint64_t mas_larga;       // longest entry length
  uint32_t iniciales;       // bit i: some entry begins with letter i of a-z, either case
  CacheDeLista* cache;      // never null for a built-in list
};

// Six lists searched together, selected by a six-byte flags word.
struct GrupoDeListas {
  const ListaVelada* listas[6];
};

// The lookup below once the probe got past the list's length range and first letters.
std::optional<uint64_t> buscar_en_lista_velada_filtrada(const ListaVelada& lista, std::string_view palabra) noexcept;

// Index of the entry that equals `palabra` exactly (case-sensitive), or none; of equal
// entries, the first. Never unveils; allocates only the list's index, on its first use.
// Most probes are of a length no entry has or start with a letter none starts with: those
// two tests are inline, so such a probe costs no call.
// Whether a word of `largo` bytes whose first byte is `primera` (any byte when `largo` is 0)
// gets past the list's length range and first letters. Lowering an ASCII word changes neither.
inline bool pasa_los_filtros_de_la_lista(const ListaVelada& lista, size_t largo, char primera) noexcept {
  if (largo < lista.mas_corta || largo > lista.mas_larga || lista.cuantas == 0) return false;
  if (largo == 0) return true;
  // An ASCII letter of either case; a digit, a sign or a non-ASCII letter passes.
  const unsigned letra = (static_cast<unsigned char>(primera) | 0x20u) - 'a';
  return letra >= 26 || ((lista.iniciales >> letra) & 1u) != 0;
}

inline std::optional<uint64_t> buscar_en_lista_velada(const ListaVelada& lista, std::string_view palabra) noexcept {
  if (!pasa_los_filtros_de_la_lista(lista, palabra.size(), palabra.empty() ? '\0' : palabra[0])) return std::nullopt;
  return buscar_en_lista_velada_filtrada(lista, palabra);
}

// The mix of a non-empty word's first byte, last byte and length that every list index's
// filter reads: each index takes as many of its top bits as its own bit set needs, so one mix
// serves every list a word is asked of.
constexpr uint64_t mezcla_de_extremos(uint8_t primero, uint8_t ultimo, size_t largo) noexcept {
  const uint64_t clave = (uint64_t{primero} << 40) | (uint64_t{ultimo} << 32) | static_cast<uint32_t>(largo);
  return (clave + 1) * 0x9E3779B97F4A7C15ULL;
}

// A word made ready to be asked of several lists: its filters' mix is made once, and its
// fingerprint, under the one seed every list index of the process shares, at most once, on
// the first list that keeps it past its filters (most words are turned away by every list
// and are never fingerprinted). A lookup with it answers what `buscar_en_lista_velada` does
// with the bare word; the entries stay veiled, as there.
struct PalabraParaListas {
  std::string_view palabra;
  uint64_t extremos = 0;  // `mezcla_de_extremos` of the word, 0 for the empty word
  uint64_t huella = 0;    // the word's fingerprint, once `con_huella`
  bool con_huella = false;

  explicit PalabraParaListas(std::string_view p) noexcept
      : palabra(p),
        extremos(p.empty() ? 0
                           : mezcla_de_extremos(static_cast<uint8_t>(p.front()), static_cast<uint8_t>(p.back()), p.size())) {}
};

// The lookup below once the word got past the list's length range and first letters.
std::optional<uint64_t> buscar_en_lista_velada_filtrada(const ListaVelada& lista, PalabraParaListas& palabra) noexcept;
inline std::optional<uint64_t> buscar_en_lista_velada(const ListaVelada& lista, PalabraParaListas& palabra) noexcept {
  const std::string_view w = palabra.palabra;
  if (!pasa_los_filtros_de_la_lista(lista, w.size(), w.empty() ? '\0' : w[0])) return std::nullopt;
  return buscar_en_lista_velada_filtrada(lista, palabra);
}

// The position in `listas` of the first list that holds `palabra` (a null list holds
// nothing), or listas.size() when none does: for a word asked of several lists in turn.
size_t primera_lista_con(std::span<const ListaVelada* const> listas, std::string_view palabra) noexcept;

// Whether some non-empty entry is a prefix of `texto`, a suffix of it, or occurs anywhere
// in it. One fingerprint runs along the text, probed at each length some entry has, so
// the list is never walked.
bool alguna_entrada_al_principio(const ListaVelada& lista, std::string_view texto) noexcept;
bool alguna_entrada_al_final(const ListaVelada& lista, std::string_view texto) noexcept;
bool alguna_entrada_dentro(const ListaVelada& lista, std::string_view texto) noexcept;

// Whether entry `indice` equals `palabra` exactly; false for an index past the end.
bool igual_a_entrada_velada(const ListaVelada& lista, uint64_t indice, std::string_view palabra) noexcept;
// Whether entry `indice` begins with `prefijo`; false for an index past the end.
bool entrada_velada_empieza_por(const ListaVelada& lista, uint64_t indice, std::string_view prefijo) noexcept;

// Whether some entry holds an ASCII digit (reads every entry, veiled one at a time). A digit
// survives every fold the lookups make, so a word that holds one is no entry of a list where
// this is false: callers learn it once per list and turn such words away on their shape.
bool alguna_entrada_con_cifra(const ListaVelada& lista);

// Whether one of the lists k of `grupo` with banderas[k] set holds `palabra`.
bool en_alguna_lista_velada(const bool banderas[6], const GrupoDeListas& grupo, std::string_view palabra) noexcept;

// Whether a word already folded is an entry of the list (never the empty word), and whether
// one of several is.
inline bool es_entrada_de_lista(const ListaVelada& lista, std::string_view plegada) noexcept {
  return !plegada.empty() && buscar_en_lista_velada(lista, plegada).has_value();
}
inline bool alguna_es_entrada_de_lista(std::span<const std::string> plegadas, const ListaVelada& lista) noexcept {
  for (const std::string& w : plegadas)
    if (es_entrada_de_lista(lista, w)) return true;
  return false;
}

// Receives an unveiled stretch; the text is gone when the callback returns.
using ReceptorDeDesvelado = void (*)(std::string_view texto, void* destino);

// Unveils datos[desde, desde + largo) and hands the plain text to `receptor` (the empty
// text when the plain bytes are not UTF-8). Up to 128 bytes go through a stack scratch,
// more through one heap buffer of exactly `largo` bytes; either is zeroed before return.
// A stretch past the end of `datos` stops the engine.
void desvelar_texto(EstadoDelVelo& estado, std::span<const uint8_t> datos, uint64_t desde, uint64_t largo,
                    ReceptorDeDesvelado receptor, void* destino);

// Whether `prueba(entrada)` holds for some entry, in list order; stops at the first. For the
// comparisons that no lookup of the entry or of its prefixes, suffixes or inner stretches
// can answer:
// each entry is unveiled alone into scratch that `desvelar_texto` wipes as soon as the
// comparison returns, so no plain entry outlives its test.
template <typename Prueba>
bool alguna_entrada_velada(const ListaVelada& lista, Prueba&& prueba) {
  struct Estado {
    Prueba* prueba;
    bool cierta;
  } estado{&prueba, false};
  const std::span<const uint8_t> datos(lista.datos, lista.largo_total);
  EstadoDelVelo velo(lista.clave);
  uint64_t desde = 0;
  for (uint64_t k = 0; k < lista.cuantas && !estado.cierta; ++k) {
    desvelar_texto(
        velo, datos, desde, lista.largos[k],
        [](std::string_view entrada, void* p) {
          auto* e = static_cast<Estado*>(p);
          e->cierta = (*e->prueba)(entrada);
        },
        &estado);
    desde += lista.largos[k];
  }
  return estado.cierta;
}

// Destination for `copiar_texto_desvelado`: copies only on its first call.
struct CopiaDesvelada {
  std::string texto;
  bool hecha = false;
};
void copiar_texto_desvelado(std::string_view texto, void* destino);

// Destination for `anadir_texto_desvelado`, the collector of the tables that gather a veiled
// list into plain strings: every call appends a copy and clears `pendiente`.
struct RecogidaDesvelada {
  std::vector<std::string> textos;
  uint8_t pendiente = 1;
};
void anadir_texto_desvelado(std::string_view texto, void* destino);

// Fills cell `indice` of the list's cache with its plain text (runs under the cell's guard).
void desvelar_entrada_una_vez(const ListaVelada& lista, uint64_t indice);

// The plain text of entry `indice`, unveiled once per process and cached; the view stays
// valid for the process's life. An index at or past `cuantas` gives the empty text.
std::string_view entrada_desvelada(const ListaVelada& lista, uint64_t indice);

// Which of the first 64 entries begin with each byte: 256 words, bit k of word b set when
// entry k begins with byte b. Learnt once per list, with its index, for the callers that ask
// the same few bytes of the same entries again and again; the view stays valid for the
// process's life. Null for a list without an index (or when it cannot be made): then ask
// `entrada_velada_empieza_por`.
const uint64_t* entradas_por_primer_byte(const ListaVelada& lista) noexcept;

// Offset of entry `indice` in `datos`. REQUIRES: indice <= cuantas.
uint64_t desplazamiento_de_entrada(const ListaVelada& lista, uint64_t indice) noexcept;

}  // namespace motor
