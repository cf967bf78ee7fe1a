// Lookups in the veiled built-in lists, the unveiling routine and the per-list cache.
// A lookup masks the probe rather than unveiling the list, so no plain entry ever sits in
// memory to be searched; plain text appears only in a wiped scratch or in the cache.

#include "motor/texto/velo.h"

#include <string.h>  // explicit_bzero: a wipe the optimiser may not drop

#include <memory>

#include "motor/comun/parada.h"
#include "motor/comun/utf8.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo_interno.h"

namespace motor {
namespace {

std::atomic<uint64_t> borradores_tomados{0};

// Compares the masked stretch at `desde` with the plain `palabra`, byte by byte.
bool igual_velado(const ListaVelada& lista, uint64_t desde, std::string_view palabra) noexcept {
  EstadoDelVelo velo(lista.clave);
  for (size_t k = 0; k < palabra.size(); ++k) {
    const auto plano = static_cast<uint8_t>(palabra[k]);
    if (lista.datos[desde + k] != static_cast<uint8_t>(plano ^ velo.mascara(desde + k))) return false;
  }
  return true;
}

// The two cheap tests that turn most probes away before any entry is touched.
bool puede_estar(const ListaVelada& lista, std::string_view palabra) noexcept {
  if (palabra.size() < lista.mas_corta || palabra.size() > lista.mas_larga) return false;
  if (palabra.empty()) return true;
  const auto c = static_cast<unsigned char>(palabra[0]);
  if (es_letra_ascii(c)) return (lista.iniciales >> ((c | 0x20) - 'a')) & 1u;
  return true;  // a digit, a sign or a non-ASCII letter: the set says nothing about it
}

}  // namespace

std::optional<uint64_t> buscar_en_lista_velada(const ListaVelada& lista, std::string_view palabra) noexcept {
  if (!puede_estar(lista, palabra)) return std::nullopt;
  uint64_t desde = 0;
  for (uint64_t i = 0; i < lista.cuantas; ++i) {
    const uint64_t largo = lista.largos[i];
    if (largo == palabra.size() && igual_velado(lista, desde, palabra)) return i;
    desde += largo;
  }
  return std::nullopt;
}

bool igual_a_entrada_velada(const ListaVelada& lista, uint64_t indice, std::string_view palabra) noexcept {
  if (indice >= lista.cuantas || palabra.size() != lista.largos[indice]) return false;
  return igual_velado(lista, desplazamiento_de_entrada(lista, indice), palabra);
}

bool en_alguna_lista_velada(const bool banderas[6], const GrupoDeListas& grupo, std::string_view palabra) noexcept {
  for (size_t k = 0; k < 6; ++k)
    if (banderas[k] && buscar_en_lista_velada(*grupo.listas[k], palabra)) return true;
  return false;
}

uint64_t desplazamiento_de_entrada(const ListaVelada& lista, uint64_t indice) noexcept {
  uint64_t desde = 0;
  for (uint64_t i = 0; i < indice && i < lista.cuantas; ++i) desde += lista.largos[i];
  return desde;
}

namespace velo_interno {

void desvelar_en(EstadoDelVelo& estado, std::span<const uint8_t> datos, uint64_t desde, uint64_t largo,
                 uint8_t* borrador, ReceptorDeDesvelado receptor, void* destino) {
  struct Borrado {
    uint8_t* p;
    uint64_t n;
    ~Borrado() { explicit_bzero(p, n); }
  } borrado{borrador, largo};

  for (uint64_t k = 0; k < largo; ++k) borrador[k] = datos[desde + k] ^ estado.mascara(desde + k);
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
