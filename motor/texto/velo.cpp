// Lookups in the veiled built-in lists, the unveiling routine and the per-list cache.
// A lookup masks the probe rather than unveiling the list, so no plain entry ever sits in
// memory to be searched; plain text appears only in a wiped scratch or in the cache.

#include "motor/texto/velo.h"

#include <string.h>  // explicit_bzero: a wipe the optimiser may not drop

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "motor/comun/azar.h"
#include "motor/comun/parada.h"
#include "motor/comun/utf8.h"
#include "motor/texto/filtro_de_listas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo_interno.h"

namespace motor {

// What makes a list searchable without walking it, made once per process: where each entry
// starts, and an open-addressing table of seeded fingerprints of the entries. It holds no
// text: an entry is fingerprinted while its bytes are unmasked eight at a time in a
// register, so no plain entry is ever gathered in memory, and a lookup still confirms its
// candidate against the masked bytes, so a fingerprint collision cannot give a wrong
// answer. For the few lists asked, it also learns which bytes begin their first entries.
struct alignas(64) IndiceDeLista {
  // A slot carries what a probe needs before it reads the masked bytes, so a lookup in a
  // large list touches two cache lines: its slot and the candidate's bytes.
  struct Hueco {
    uint32_t etiqueta = 0;  // 32 bits of the fingerprint other than the ones that chose the slot
    uint32_t entrada = kVacio;
    uint32_t desde = 0;
    uint32_t largo = 0;
  };
  static constexpr uint32_t kVacio = UINT32_MAX;

  // What every lookup reads comes first, in the index's first cache line: a word turned
  // away by the filters, and one that goes on to its slot, read no other line of the record,
  // and a probe of a word against many lists reads one line of each list's index.
  uint64_t con_largo_corto = 0;  // the first word of `con_largo`, read without the vector
  unsigned desplazamiento_de_extremos = 64;
  unsigned desplazamiento = 64;  // a fingerprint's top bits address its home slot
  uint64_t inicio = 0;           // fingerprint state after the seed
  // One bit per (first byte, last byte, length) of every non-empty entry, at about eight
  // bits per entry: most probes are no entry, and this one read turns them away before
  // the fingerprint is made and the slot is read.
  std::vector<uint64_t> extremos;
  // Less than two thirds full, so every probe sequence meets an empty slot. Entries go in
  // in list order by linear probing, so of equal entries the first in the list comes first
  // in the probe sequence they share.
  std::vector<Hueco> huecos;

  std::vector<uint64_t> desplazamientos;  // cuantas + 1 prefix sums of the lengths
  std::vector<uint64_t> con_largo;        // bit n: some entry is n bytes long
  // Bit k of [b]: entry k, among the first 64, begins with byte b. Made on its first ask
  // (`entradas_por_primer_byte`), as few lists are asked, and published through the pointer.
  std::once_flag guardia_de_primeros;
  std::unique_ptr<uint64_t[]> por_primer_byte;
  std::atomic<const uint64_t*> por_primer_byte_hecho{nullptr};
};

void BorrarIndiceDeLista::operator()(IndiceDeLista* indice) const noexcept { delete indice; }

namespace {

std::atomic<uint64_t> borradores_tomados{0};
std::atomic<uint64_t> indices_hechos{0};

// Eight masked bytes of the list at once, unmasked: block `bloque` of the stream, the byte
// at the lowest position lowest. Only `cuantos` bytes of a last, short block are read.
uint64_t bloque_desvelado(const ListaVelada& lista, uint64_t bloque, uint64_t cuantos) noexcept {
  const uint8_t* p = lista.datos + bloque * 8;
  uint64_t velado = 0;
  if (cuantos == 8) {
    std::memcpy(&velado, p, 8);
    if constexpr (std::endian::native == std::endian::big) velado = __builtin_bswap64(velado);
  } else {
    for (uint64_t k = 0; k < cuantos; ++k) velado |= uint64_t{p[k]} << (8 * k);
  }
  // Every mask byte has its top bit set (velo.h).
  return velado ^ (palabra_de_velo(lista.clave, bloque) | 0x8080808080808080ULL);
}

// Compares the masked stretch at `desde` with the plain `palabra`, byte by byte, the
// stream's word made once per block of eight positions.
[[gnu::noinline]] bool igual_velado_por_bytes(const ListaVelada& lista, uint64_t desde, std::string_view palabra) noexcept {
  for (size_t k = 0; k < palabra.size();) {
    const uint64_t p = desde + k;
    // Every mask byte has its top bit set (velo.h).
    const uint64_t bloque = palabra_de_velo(lista.clave, p / 8) | 0x8080808080808080ULL;
    const size_t en_el_bloque = std::min<size_t>(8 - p % 8, palabra.size() - k);
    for (size_t j = 0; j < en_el_bloque; ++j) {
      const auto mascara = static_cast<uint8_t>(bloque >> (8 * ((p + j) % 8)));
      if (lista.datos[p + j] != static_cast<uint8_t>(static_cast<uint8_t>(palabra[k + j]) ^ mascara)) return false;
    }
    k += en_el_bloque;
  }
  return true;
}

// The same comparison. A word of one to eight bytes, as most entries are, is compared at
// once: its bytes, the masked ones and the stream's bytes for them (from one block or the
// two it straddles) are each read into one word; a longer word is compared byte by byte,
// out of line, so that the short words' comparison saves no registers.
bool igual_velado(const ListaVelada& lista, uint64_t desde, std::string_view palabra) noexcept {
  const size_t n = palabra.size();
  if (n - 1 >= 8) return igual_velado_por_bytes(lista, desde, palabra);
  const uint64_t bloque = desde / 8;
  const auto dentro = static_cast<unsigned>(desde % 8);
  // Every mask byte has its top bit set (velo.h).
  uint64_t mascara = (palabra_de_velo(lista.clave, bloque) | 0x8080808080808080ULL) >> (8 * dentro);
  if (dentro + n > 8) mascara |= (palabra_de_velo(lista.clave, bloque + 1) | 0x8080808080808080ULL) << (8 * (8 - dentro));
  const uint64_t de_la_palabra = n == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * n)) - 1;
  const uint64_t velado = bytes_en_palabra(reinterpret_cast<const char*>(lista.datos + desde), n);
  return ((bytes_en_palabra(palabra.data(), n) ^ mascara) & de_la_palabra) == velado;
}

// The two cheap tests that turn most probes away before any entry is touched.
bool puede_empezar_por(const ListaVelada& lista, char primera) noexcept {
  const auto c = static_cast<unsigned char>(primera);
  if (es_letra_ascii(c)) return (lista.iniciales >> ((c | 0x20) - 'a')) & 1u;
  return true;  // a digit, a sign or a non-ASCII letter: the set says nothing about it
}

bool puede_estar(const ListaVelada& lista, std::string_view palabra) noexcept {
  if (palabra.size() < lista.mas_corta || palabra.size() > lista.mas_larga) return false;
  return palabra.empty() || puede_empezar_por(lista, palabra[0]);
}

uint32_t etiqueta_de(uint64_t huella) noexcept { return static_cast<uint32_t>(huella >> 16); }

size_t bit_de_extremos(unsigned desplazamiento, uint8_t primero, uint8_t ultimo, size_t largo) noexcept {
  return static_cast<size_t>(mezcla_de_extremos(primero, ultimo, largo) >> desplazamiento);
}

// Whether some entry has the first byte, last byte and length whose mix is `extremos`.
bool hay_entrada_con_extremos(const IndiceDeLista& indice, uint64_t extremos) noexcept {
  const size_t b = static_cast<size_t>(extremos >> indice.desplazamiento_de_extremos);
  return (indice.extremos[b / 64] >> (b % 64)) & 1u;
}

// False only when no entry has the word's first byte, last byte and length together.
bool puede_ser_entrada(const IndiceDeLista& indice, std::string_view palabra) noexcept {
  if (palabra.empty()) return true;
  return hay_entrada_con_extremos(
      indice, mezcla_de_extremos(static_cast<uint8_t>(palabra.front()), static_cast<uint8_t>(palabra.back()), palabra.size()));
}

// The state after the seed that every list index of the process starts its fingerprints
// from, drawn once: a word asked of several lists is then fingerprinted once for all.
uint64_t inicio_de_los_indices() noexcept {
  static const uint64_t inicio = [] {
    uint64_t semilla = 0;
    bytes_al_azar(&semilla, sizeof semilla);
    return inicio_sembrado(semilla);
  }();
  return inicio;
}

// The seeded fingerprints are computed as the list is unmasked one block of eight bytes at a
// time, in a register, so the plain entry never exists as a whole: at most eight of its
// bytes at once, on their way into the fingerprint.
std::unique_ptr<IndiceDeLista, BorrarIndiceDeLista> hacer_indice(const ListaVelada& lista) {
  if (lista.cuantas >= IndiceDeLista::kVacio || lista.largo_total > UINT32_MAX)
    parar_el_motor("a veiled list too long to index");
  std::unique_ptr<IndiceDeLista, BorrarIndiceDeLista> indice(new IndiceDeLista());
  indice->inicio = inicio_de_los_indices();

  unsigned bits = 1;
  while ((uint64_t{1} << bits) < lista.cuantas + lista.cuantas / 2 + 1) ++bits;
  indice->desplazamiento = 64 - bits;
  indice->huecos.resize(size_t{1} << bits);
  const size_t mascara_de_hueco = indice->huecos.size() - 1;
  indice->con_largo.assign(lista.mas_larga / 64 + 1, 0);
  indice->desplazamientos.resize(lista.cuantas + 1);
  unsigned bits_de_extremos = 9;
  while ((uint64_t{1} << bits_de_extremos) < 8 * lista.cuantas) ++bits_de_extremos;
  indice->extremos.assign((size_t{1} << bits_de_extremos) / 64, 0);
  indice->desplazamiento_de_extremos = 64 - bits_de_extremos;

  // The lengths alone first: where each entry starts, which lengths occur, and that the
  // bytes hold them all, so the walk over the bytes below needs no test of its own.
  uint64_t* const desplazamientos = indice->desplazamientos.data();
  uint64_t* const con_largo = indice->con_largo.data();
  const uint16_t* const largos = lista.largos;
  const uint64_t cuantas = lista.cuantas;
  const uint64_t mas_larga = lista.mas_larga;  // in locals: the stores below could alias the record
  uint64_t desde = 0;
  for (uint64_t i = 0; i < cuantas; ++i) {
    const uint64_t largo = largos[i];
    desplazamientos[i] = desde;
    desde += largo;
    if (largo <= mas_larga) con_largo[largo / 64] |= uint64_t{1} << (largo % 64);
  }
  desplazamientos[cuantas] = desde;
  if (desde > lista.largo_total) parar_el_motor("a veiled list shorter than its lengths");
  indice->con_largo_corto = con_largo[0];

  IndiceDeLista::Hueco* const huecos = indice->huecos.data();
  uint64_t* const extremos = indice->extremos.data();
  const unsigned desplazamiento = indice->desplazamiento;
  const unsigned desplazamiento_de_extremos = indice->desplazamiento_de_extremos;
  const uint64_t inicio = indice->inicio;
  const uint64_t largo_total = lista.largo_total;
  uint64_t plano = 0;   // the plain bytes of the current block not yet taken, the next lowest
  uint64_t quedan = 0;  // how many
  uint64_t bloque = 0;  // the next block to unmask
  for (uint64_t i = 0; i < cuantas; ++i) {
    const uint32_t largo = largos[i];
    uint64_t h = inicio;
    if (largo > 0) {
      if (quedan == 0) {
        quedan = std::min<uint64_t>(8, largo_total - bloque * 8);
        plano = bloque_desvelado(lista, bloque++, quedan);
      }
      const uint64_t primero = plano & 0xFF;
      uint64_t ultimo = 0;
      for (uint64_t resto = largo;;) {
        uint64_t n = std::min<uint64_t>(resto, quedan);
        resto -= n;
        quedan -= n;
        do {
          ultimo = plano & 0xFF;
          h ^= ultimo;  // paso_de_huella, written so that no copy of the state is made
          h *= kMultiplicadorDeHuella;
          plano >>= 8;
        } while (--n != 0);
        if (resto == 0) break;
        quedan = std::min<uint64_t>(8, largo_total - bloque * 8);
        plano = bloque_desvelado(lista, bloque++, quedan);
      }
      const size_t b = bit_de_extremos(desplazamiento_de_extremos, static_cast<uint8_t>(primero),
                                       static_cast<uint8_t>(ultimo), largo);
      extremos[b / 64] |= uint64_t{1} << (b % 64);
    }
    size_t s = h >> desplazamiento;
    while (huecos[s].entrada != IndiceDeLista::kVacio) s = (s + 1) & mascara_de_hueco;
    if constexpr (std::endian::native == std::endian::little) {
      // Two 64-bit stores: the slot's fields in their order, the lower half first.
      const uint64_t mitades[2] = {etiqueta_de(h) | (i << 32), desplazamientos[i] | (uint64_t{largo} << 32)};
      static_assert(sizeof(IndiceDeLista::Hueco) == sizeof mitades && offsetof(IndiceDeLista::Hueco, entrada) == 4 &&
                    offsetof(IndiceDeLista::Hueco, largo) == 12);
      std::memcpy(&huecos[s], mitades, sizeof mitades);
    } else {
      huecos[s] = {etiqueta_de(h), static_cast<uint32_t>(i), static_cast<uint32_t>(desplazamientos[i]), largo};
    }
  }
  indices_hechos.fetch_add(1, std::memory_order_relaxed);
  return indice;
}

// The index's making, out of line: the one-time guard's frame stays off the lookup's path.
[[gnu::noinline]] const IndiceDeLista* indice_hecho_ahora(const ListaVelada& lista) noexcept {
  CacheDeLista& cache = *lista.cache;
  try {
    std::call_once(cache.guardia_del_indice, [&] {
      cache.indice_propio = hacer_indice(lista);
      cache.indice.store(cache.indice_propio.get(), std::memory_order_release);
    });
  } catch (...) {
    return nullptr;  // out of memory: the walk still answers, only slower
  }
  return cache.indice.load(std::memory_order_acquire);
}

// The list's index, made on first use; none for a record without a cache, or when it
// cannot be made, and then the caller walks the list.
inline const IndiceDeLista* indice_de(const ListaVelada& lista) noexcept {
  if (lista.cache == nullptr) return nullptr;
  if (const IndiceDeLista* hecho = lista.cache->indice.load(std::memory_order_acquire)) return hecho;
  return indice_hecho_ahora(lista);
}

bool hay_entrada_de_largo(const IndiceDeLista& indice, size_t largo) noexcept {
  if (largo < 64) return (indice.con_largo_corto >> largo) & 1u;
  return largo / 64 < indice.con_largo.size() && ((indice.con_largo[largo / 64] >> (largo % 64)) & 1u);
}

// The first entry in list order equal to `palabra`, whose fingerprint under the index's
// seed is `h`.
std::optional<uint64_t> sondear(const ListaVelada& lista, const IndiceDeLista& indice, uint64_t h,
                                std::string_view palabra) noexcept {
  const size_t mascara_de_hueco = indice.huecos.size() - 1;
  const uint32_t etiqueta = etiqueta_de(h);
  for (size_t s = h >> indice.desplazamiento;; s = (s + 1) & mascara_de_hueco) {
    const IndiceDeLista::Hueco& hueco = indice.huecos[s];
    if (hueco.entrada == IndiceDeLista::kVacio) return std::nullopt;
    if (hueco.etiqueta == etiqueta && hueco.largo == palabra.size() && igual_velado(lista, hueco.desde, palabra))
      return hueco.entrada;
  }
}

// Whether some non-empty entry is a prefix of `texto`: the fingerprint grows one byte at a
// time and is probed only at the lengths some entry has.
bool entrada_desde(const ListaVelada& lista, const IndiceDeLista& indice, std::string_view texto) noexcept {
  if (texto.empty() || !puede_empezar_por(lista, texto[0])) return false;
  const size_t tope = std::min<uint64_t>(texto.size(), lista.mas_larga);
  uint64_t h = indice.inicio;
  for (size_t largo = 1; largo <= tope; ++largo) {
    h = paso_de_huella(h, static_cast<uint8_t>(texto[largo - 1]));
    if (largo >= lista.mas_corta && hay_entrada_de_largo(indice, largo) && puede_ser_entrada(indice, texto.substr(0, largo)) &&
        sondear(lista, indice, h, texto.substr(0, largo)))
      return true;
  }
  return false;
}

}  // namespace

namespace {

// The lookup once the word got past the index's filters, out of line: the filters turn
// most probes away, and without a call of its own the path that turns them away saves
// and restores no registers.
[[gnu::noinline]] std::optional<uint64_t> buscar_con_huella(const ListaVelada& lista, const IndiceDeLista& indice,
                                                           std::string_view palabra) noexcept {
  return sondear(lista, indice, seguir_huella(indice.inicio, palabra), palabra);
}

// Both cheaper than the fingerprint.
bool pasa_el_indice(const IndiceDeLista& indice, std::string_view palabra) noexcept {
  return hay_entrada_de_largo(indice, palabra.size()) && puede_ser_entrada(indice, palabra);
}

// The first lookups in a list, which make its index, or those of a list without one.
[[gnu::noinline]] std::optional<uint64_t> buscar_sin_indice_hecho(const ListaVelada& lista,
                                                                 std::string_view palabra) noexcept {
  const IndiceDeLista* indice = indice_de(lista);
  if (indice == nullptr) return velo_interno::buscar_recorriendo(lista, palabra);
  if (!pasa_el_indice(*indice, palabra)) return std::nullopt;
  return buscar_con_huella(lista, *indice, palabra);
}

}  // namespace

std::optional<uint64_t> buscar_en_lista_velada_filtrada(const ListaVelada& lista, std::string_view palabra) noexcept {
  const IndiceDeLista* indice = lista.cache == nullptr ? nullptr : lista.cache->indice.load(std::memory_order_acquire);
  if (indice == nullptr) return buscar_sin_indice_hecho(lista, palabra);
  if (!pasa_el_indice(*indice, palabra)) return std::nullopt;
  return buscar_con_huella(lista, *indice, palabra);
}

namespace {

// The prepared word's lookup once it got past the index's filters, and its first lookups in
// a list without an index yet, each out of line as for the bare word: the path that turns
// most words away then saves and restores no registers.
[[gnu::noinline]] std::optional<uint64_t> buscar_preparada_con_huella(const ListaVelada& lista,
                                                                     const IndiceDeLista& indice,
                                                                     PalabraParaListas& palabra) noexcept {
  // Every index starts from the same state, so a fingerprint made for one list serves the next.
  if (!palabra.con_huella) {
    palabra.huella = seguir_huella(indice.inicio, palabra.palabra);
    palabra.con_huella = true;
  }
  return sondear(lista, indice, palabra.huella, palabra.palabra);
}

[[gnu::noinline]] std::optional<uint64_t> buscar_preparada_sin_indice_hecho(const ListaVelada& lista,
                                                                           PalabraParaListas& palabra) noexcept {
  const IndiceDeLista* indice = indice_de(lista);
  if (indice == nullptr) return velo_interno::buscar_recorriendo(lista, palabra.palabra);
  if (!pasa_el_indice(*indice, palabra.palabra)) return std::nullopt;
  return buscar_preparada_con_huella(lista, *indice, palabra);
}

}  // namespace

std::optional<uint64_t> buscar_en_lista_velada_filtrada(const ListaVelada& lista, PalabraParaListas& palabra) noexcept {
  const IndiceDeLista* indice = lista.cache == nullptr ? nullptr : lista.cache->indice.load(std::memory_order_acquire);
  if (indice == nullptr) return buscar_preparada_sin_indice_hecho(lista, palabra);
  const size_t largo = palabra.palabra.size();
  if (!hay_entrada_de_largo(*indice, largo)) return std::nullopt;
  if (largo != 0 && !hay_entrada_con_extremos(*indice, palabra.extremos)) return std::nullopt;
  return buscar_preparada_con_huella(lista, *indice, palabra);
}

size_t primera_lista_con(std::span<const ListaVelada* const> listas, std::string_view palabra) noexcept {
  PalabraParaListas preparada(palabra);
  for (size_t k = 0; k < listas.size(); ++k)
    if (listas[k] != nullptr && buscar_en_lista_velada(*listas[k], preparada)) return k;
  return listas.size();
}

bool alguna_entrada_al_principio(const ListaVelada& lista, std::string_view texto) noexcept {
  if (lista.cuantas == 0) return false;
  if (const IndiceDeLista* indice = indice_de(lista)) return entrada_desde(lista, *indice, texto);
  return alguna_entrada_velada(lista, [&](std::string_view e) { return !e.empty() && texto.starts_with(e); });
}

bool alguna_entrada_al_final(const ListaVelada& lista, std::string_view texto) noexcept {
  if (lista.cuantas == 0) return false;
  const IndiceDeLista* indice = indice_de(lista);
  if (indice == nullptr)
    return alguna_entrada_velada(lista, [&](std::string_view e) { return !e.empty() && texto.ends_with(e); });
  // A suffix cannot grow its fingerprint from the front, but entries are short: the bytes
  // hashed are bounded by the square of the longest entry, whatever the text's length.
  const size_t tope = std::min<uint64_t>(texto.size(), lista.mas_larga);
  for (size_t largo = std::max<uint64_t>(1, lista.mas_corta); largo <= tope; ++largo) {
    if (!hay_entrada_de_largo(*indice, largo)) continue;
    const std::string_view final = texto.substr(texto.size() - largo);
    if (!puede_ser_entrada(*indice, final)) continue;
    if (sondear(lista, *indice, seguir_huella(indice->inicio, final), final)) return true;
  }
  return false;
}

bool alguna_entrada_dentro(const ListaVelada& lista, std::string_view texto) noexcept {
  if (lista.cuantas == 0) return false;
  const IndiceDeLista* indice = indice_de(lista);
  if (indice == nullptr)
    return alguna_entrada_velada(lista, [&](std::string_view e) { return !e.empty() && texto.find(e) != texto.npos; });
  for (size_t desde = 0; desde < texto.size(); ++desde)
    if (entrada_desde(lista, *indice, texto.substr(desde))) return true;
  return false;
}

bool igual_a_entrada_velada(const ListaVelada& lista, uint64_t indice, std::string_view palabra) noexcept {
  if (indice >= lista.cuantas || palabra.size() != lista.largos[indice]) return false;
  return igual_velado(lista, desplazamiento_de_entrada(lista, indice), palabra);
}

bool entrada_velada_empieza_por(const ListaVelada& lista, uint64_t indice, std::string_view prefijo) noexcept {
  if (indice >= lista.cuantas || prefijo.size() > lista.largos[indice]) return false;
  return igual_velado(lista, desplazamiento_de_entrada(lista, indice), prefijo);
}

bool alguna_entrada_con_cifra(const ListaVelada& lista) {
  return alguna_entrada_velada(lista, [](std::string_view e) {
    return algun_byte(e, [](char c) { return es_cifra_ascii(static_cast<unsigned char>(c)); });
  });
}

bool en_alguna_lista_velada(const bool banderas[6], const GrupoDeListas& grupo, std::string_view palabra) noexcept {
  PalabraParaListas preparada(palabra);
  for (size_t k = 0; k < 6; ++k)
    if (banderas[k] && buscar_en_lista_velada(*grupo.listas[k], preparada)) return true;
  return false;
}

const uint64_t* entradas_por_primer_byte(const ListaVelada& lista) noexcept {
  const IndiceDeLista* hecho = indice_de(lista);
  if (hecho == nullptr) return nullptr;
  if (const uint64_t* tabla = hecho->por_primer_byte_hecho.load(std::memory_order_acquire)) return tabla;
  // The index is shared and otherwise constant; only this table is filled after it is made.
  auto& indice = const_cast<IndiceDeLista&>(*hecho);
  try {
    std::call_once(indice.guardia_de_primeros, [&] {
      std::unique_ptr<uint64_t[]> tabla(new uint64_t[256]());
      // Only the first byte of each entry is unmasked, one at a time, into the bit it sets.
      for (uint64_t k = 0; k < std::min<uint64_t>(lista.cuantas, 64); ++k) {
        if (lista.largos[k] == 0) continue;
        const uint64_t p = indice.desplazamientos[k];
        const uint64_t bloque = bloque_desvelado(lista, p / 8, std::min<uint64_t>(8, lista.largo_total - p / 8 * 8));
        const auto primero = static_cast<uint8_t>(bloque >> (8 * (p % 8)));
        tabla[primero] |= uint64_t{1} << k;
      }
      indice.por_primer_byte = std::move(tabla);
      indice.por_primer_byte_hecho.store(indice.por_primer_byte.get(), std::memory_order_release);
    });
  } catch (...) {
    return nullptr;  // out of memory: the caller asks the entries themselves
  }
  return indice.por_primer_byte_hecho.load(std::memory_order_acquire);
}

uint64_t desplazamiento_de_entrada(const ListaVelada& lista, uint64_t indice) noexcept {
  const uint64_t hasta = std::min(indice, lista.cuantas);
  if (const IndiceDeLista* hecho = indice_de(lista)) return hecho->desplazamientos[hasta];
  uint64_t desde = 0;
  for (uint64_t i = 0; i < hasta; ++i) desde += lista.largos[i];
  return desde;
}

namespace velo_interno {

std::optional<uint64_t> buscar_recorriendo(const ListaVelada& lista, std::string_view palabra) noexcept {
  if (!puede_estar(lista, palabra)) return std::nullopt;
  uint64_t desde = 0;
  for (uint64_t i = 0; i < lista.cuantas; ++i) {
    const uint64_t largo = lista.largos[i];
    if (largo == palabra.size() && igual_velado(lista, desde, palabra)) return i;
    desde += largo;
  }
  return std::nullopt;
}

uint64_t indices_hechos_en_el_proceso() noexcept { return indices_hechos.load(std::memory_order_relaxed); }

void desvelar_en(EstadoDelVelo& estado, std::span<const uint8_t> datos, uint64_t desde, uint64_t largo,
                 uint8_t* borrador, ReceptorDeDesvelado receptor, void* destino) {
  struct Borrado {
    uint8_t* p;
    uint64_t n;
    ~Borrado() { explicit_bzero(p, n); }
  } borrado{borrador, largo};

  // One block of the stream at a time: its word is made (or found in `estado`) once, and a
  // whole block of eight bytes is unmasked in one step, as `estado.mascara` would a byte each.
  for (uint64_t k = 0; k < largo;) {
    const uint64_t p = desde + k;
    estado.mascara(p);
    const uint64_t palabra = estado.palabra | 0x8080808080808080ULL;  // every mask byte has its top bit set
    const auto dentro = static_cast<unsigned>(p % 8);
    const uint64_t en_el_bloque = std::min<uint64_t>(8 - dentro, largo - k);
    if (std::endian::native == std::endian::little && en_el_bloque == 8) {
      uint64_t ocho;
      std::memcpy(&ocho, datos.data() + p, 8);
      ocho ^= palabra;
      std::memcpy(borrador + k, &ocho, 8);
    } else {
      for (uint64_t j = 0; j < en_el_bloque; ++j)
        borrador[k + j] = datos[p + j] ^ static_cast<uint8_t>(palabra >> (8 * (dentro + j)));
    }
    k += en_el_bloque;
  }
  const bool valido = es_utf8_valido(borrador, largo);
  receptor(valido ? std::string_view(reinterpret_cast<const char*>(borrador), largo) : std::string_view(), destino);
}

uint64_t borradores_en_el_monton() noexcept { return borradores_tomados.load(std::memory_order_relaxed); }

}  // namespace velo_interno

void desvelar_texto(EstadoDelVelo& estado, std::span<const uint8_t> datos, uint64_t desde, uint64_t largo,
                    ReceptorDeDesvelado receptor, void* destino) {
  if (largo == 0) {
    receptor(std::string_view(), destino);
    return;
  }
  if (desde > datos.size() || largo > datos.size() - desde) parar_el_motor("a stretch outside a veiled list");

  constexpr uint64_t kEnPila = 128;
  if (largo <= kEnPila) {
    uint8_t borrador[kEnPila] = {};
    velo_interno::desvelar_en(estado, datos, desde, largo, borrador, receptor, destino);
    return;
  }
  borradores_tomados.fetch_add(1, std::memory_order_relaxed);
  const std::unique_ptr<uint8_t[]> borrador(new uint8_t[largo]());
  velo_interno::desvelar_en(estado, datos, desde, largo, borrador.get(), receptor, destino);
}

void copiar_texto_desvelado(std::string_view texto, void* destino) {
  auto* copia = static_cast<CopiaDesvelada*>(destino);
  if (copia->hecha) return;
  copia->texto.assign(texto);
  copia->hecha = true;
}

void anadir_texto_desvelado(std::string_view texto, void* destino) {
  auto* recogida = static_cast<RecogidaDesvelada*>(destino);
  recogida->textos.emplace_back(texto);
  recogida->pendiente = 0;
}

void desvelar_entrada_una_vez(const ListaVelada& lista, uint64_t indice) {
  if (indice >= lista.cuantas) return;
  CeldaDesvelada& celda = lista.cache->celdas[indice];
  EstadoDelVelo velo(lista.clave);
  CopiaDesvelada copia;
  desvelar_texto(velo, std::span<const uint8_t>(lista.datos, lista.largo_total), desplazamiento_de_entrada(lista, indice),
                 lista.largos[indice], copiar_texto_desvelado, &copia);
  // Copied rather than moved, so that the working copy can be wiped: a short text would
  // otherwise leave its plain bytes behind in the moved-from string's inline buffer.
  celda.texto = copia.texto;
  celda.texto.shrink_to_fit();
  explicit_bzero(copia.texto.data(), copia.texto.size());
  lista.cache->desveladas.fetch_add(1, std::memory_order_relaxed);
}

std::string_view entrada_desvelada(const ListaVelada& lista, uint64_t indice) {
  if (indice >= lista.cuantas) return {};
  if (lista.cache == nullptr) parar_el_motor("a veiled list without a cache");
  CacheDeLista& cache = *lista.cache;
  std::call_once(cache.guardia, [&] { cache.celdas.reset(new CeldaDesvelada[lista.cuantas]); });
  CeldaDesvelada& celda = cache.celdas[indice];
  std::call_once(celda.guardia, [&] { desvelar_entrada_una_vez(lista, indice); });
  return celda.texto;
}

}  // namespace motor

namespace motor {

FiltroDeListasVeladas::FiltroDeListasVeladas(std::span<const ListaVelada* const> listas) {
  uint64_t entradas = 0;
  for (const ListaVelada* lista : listas) entradas += lista->cuantas;
  // About sixteen bits per entry: one word in some sixteen of those in no list passes.
  const uint64_t bits = std::bit_ceil(std::max<uint64_t>(64, entradas * 16));
  bits_.assign(bits / 64, 0);
  desplazamiento_ = static_cast<unsigned>(64 - std::countr_zero(bits));
  bool con_inicio = false;
  for (const ListaVelada* lista : listas) {
    const IndiceDeLista* indice = indice_de(*lista);
    // Every index starts from the same state (`buscar_preparada_con_huella`).
    if (indice == nullptr || (con_inicio && indice->inicio != inicio_)) {
      todo_pasa_ = true;
      return;
    }
    inicio_ = indice->inicio;
    con_inicio = true;
    alguna_entrada_velada(*lista, [&](std::string_view e) {
      const uint64_t b = seguir_huella(inicio_, e) >> desplazamiento_;
      bits_[b / 64] |= uint64_t{1} << (b % 64);
      return false;
    });
  }
}

bool FiltroDeListasVeladas::puede(PalabraParaListas& palabra) const noexcept {
  if (todo_pasa_) return true;
  if (!palabra.con_huella) {
    palabra.huella = seguir_huella(inicio_, palabra.palabra);
    palabra.con_huella = true;
  }
  const uint64_t b = palabra.huella >> desplazamiento_;
  return ((bits_[b / 64] >> (b % 64)) & 1u) != 0;
}

}  // namespace motor
