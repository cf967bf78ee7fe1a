// The fingerprint tables of the fingerprint forms, computed from a checked source list
// (fuentes_de_listas.h). Header-only, like the reader, so the generator stays a standalone
// program and the tests can hold its tables against the engine's own lookups and builder.
// It fingerprints with the engine's rule itself (the constexpr part of huellas.h): a table
// and the code that probes it cannot drift apart.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/datos/generador/fuentes_de_listas.h"
#include "motor/texto/huellas.h"

namespace motor::generador {

struct EntradaDeTokensCalculada {
  uint64_t huella;
  uint16_t numero;
  uint8_t palabras;
  uint8_t variante;
};

// Only the fields of the list's form are filled.
struct HuellasCalculadas {
  uint64_t inicio = 0;             // huellas: the state entries are fed from
  std::vector<uint64_t> huellas;   // ascending (within each bucket when bucketed)
  std::vector<uint32_t> huellas32;
  std::vector<uint8_t> conteos;    // word counts, phrase lengths or prefix lengths, ascending
  std::vector<uint32_t> cortes;    // bucket bounds, one more than conteos
  std::array<uint64_t, 4> iniciales{};
  uint64_t largos = 0;
  std::array<uint64_t, 32> pares{};
  std::array<uint64_t, 4> sin_filtro_de_pares{};
  std::array<uint64_t, 16> primeras{};  // the first-word filter of a token table
  std::array<uint64_t, kPalabrasDelFiltroDePrefijos> prefijos{};  // the prefix filter of a token table
  std::array<uint64_t, kPalabrasDelFiltroDeSegundas> segundas{};  // its second-word pairs
  std::array<uint64_t, kPalabrasDelFiltroDeUltimas> ultimas{};  // the last-word filter of a phrase table
  std::array<uint64_t, kPalabrasDelFiltroDeUltimas> penultimas{};  // its filter of the words before the last
  bool con_ultimas = false;  // whether `ultimas` filters (a table without filters has none)
  std::vector<EntradaDeTokensCalculada> entradas;  // sorted by fingerprint
};

namespace detalle {

inline void poner_bit(uint64_t* bits, size_t i) { bits[i / 64] |= uint64_t{1} << (i % 64); }

// Sorts (fingerprint, entry index) pairs and refuses two entries with one fingerprint: the
// table could not tell them apart, and a probe of one would find the other.
inline std::vector<uint64_t> ordenar_sin_choques(const ListaFuente& l, std::vector<std::pair<uint64_t, size_t>> v) {
  std::sort(v.begin(), v.end());
  std::vector<uint64_t> huellas;
  for (size_t k = 0; k < v.size(); ++k) {
    if (k > 0 && v[k].first == v[k - 1].first)
      throw ErrorDeFuente(l.ruta, l.lineas[v[k].second],
                          "same fingerprint as the entry of line " + std::to_string(l.lineas[v[k - 1].second]) +
                              " (drop or reword one of them)");
    huellas.push_back(v[k].first);
  }
  return huellas;
}

// Buckets by a key per entry (ascending keys), each bucket sorted.
template <typename Clave>
void por_cubetas(const ListaFuente& l, HuellasCalculadas& h, uint64_t semilla, Clave clave) {
  std::vector<uint8_t> claves;
  for (const std::string& e : l.entradas) claves.push_back(clave(e));
  h.conteos = claves;
  std::sort(h.conteos.begin(), h.conteos.end());
  h.conteos.erase(std::unique(h.conteos.begin(), h.conteos.end()), h.conteos.end());
  h.cortes = {0};
  for (uint8_t k : h.conteos) {
    std::vector<std::pair<uint64_t, size_t>> cubeta;
    for (size_t i = 0; i < l.entradas.size(); ++i)
      if (claves[i] == k) cubeta.emplace_back(huella_sembrada(semilla, l.entradas[i]), i);
    const std::vector<uint64_t> ordenadas = ordenar_sin_choques(l, std::move(cubeta));
    h.huellas.insert(h.huellas.end(), ordenadas.begin(), ordenadas.end());
    h.cortes.push_back(static_cast<uint32_t>(h.huellas.size()));
  }
}

inline uint8_t cuantas_palabras(const std::string& e) { return static_cast<uint8_t>(palabras_de(e).size()); }

inline void frases(const ListaFuente& l, HuellasCalculadas& h) {
  por_cubetas(l, h, *l.semilla, cuantas_palabras);
  if (!l.filtros) {
    h.iniciales.fill(~uint64_t{0});
    h.largos = ~uint64_t{0};
    return;
  }
  for (const std::string& e : l.entradas) {
    const std::vector<std::string_view> palabras = palabras_de(e);
    const std::string_view ultima = palabras.back();
    poner_bit(h.iniciales.data(), static_cast<unsigned char>(ultima[0]));
    h.largos |= uint64_t{1} << std::min<size_t>(ultima.size(), 63);
    poner_bit(h.ultimas.data(), bit_de_ultima_palabra(ultima));
    if (palabras.size() >= 2) poner_bit(h.penultimas.data(), bit_de_ultima_palabra(palabras[palabras.size() - 2]));
  }
  h.con_ultimas = !l.entradas.empty();
}

inline void frases_de_tokens(const ListaFuente& l, HuellasCalculadas& h) {
  std::vector<std::pair<uint64_t, size_t>> v;
  for (size_t i = 0; i < l.entradas.size(); ++i) {
    const std::string& e = l.entradas[i];
    v.emplace_back(huella_sembrada(*l.semilla, e), i);
    h.conteos.push_back(cuantas_palabras(e));
    const std::string_view primera = palabras_de(e).front();
    const auto b0 = static_cast<unsigned char>(primera[0]);
    poner_bit(h.iniciales.data(), b0);
    // A one-letter first word may reach the probe as "d." or "d-x", whose stream goes on
    // with a space.
    const unsigned char b1 = primera.size() > 1 ? static_cast<unsigned char>(primera[1]) : ' ';
    if (primera.size() > 1 || e.size() > 1) poner_bit(h.pares.data(), (b0 * 37u + b1) % 2048u);
    poner_bit(h.primeras.data(), static_cast<size_t>(huella_sembrada(kSemillaDePrimerasPalabras, primera) >> 54));
    // A walk that has fed the bytes before one of the entry's spaces may still reach it.
    for (size_t espacio = e.find(' '); espacio != std::string::npos; espacio = e.find(' ', espacio + 1))
      poner_bit(h.prefijos.data(), bit_de_prefijo(huella_sembrada(*l.semilla, std::string_view(e).substr(0, espacio))));
    // A one-letter second word reaches the probe alone, or as "d." or "d-x", whose stream
    // goes on with a space.
    if (const std::vector<std::string_view> palabras = palabras_de(e); palabras.size() >= 2 && !palabras[1].empty()) {
      const std::string_view segunda = palabras[1];
      const unsigned char s1 = segunda.size() > 1 ? static_cast<unsigned char>(segunda[1]) : ' ';
      poner_bit(h.segundas.data(), par_de_bytes(static_cast<unsigned char>(segunda[0]), s1));
    }
  }
  std::sort(h.conteos.begin(), h.conteos.end());
  h.conteos.erase(std::unique(h.conteos.begin(), h.conteos.end()), h.conteos.end());
  ordenar_sin_choques(l, v);
  std::sort(v.begin(), v.end());
  for (const auto& [huella, i] : v)
    h.entradas.push_back({huella, static_cast<uint16_t>(i), cuantas_palabras(l.entradas[i]), static_cast<uint8_t>(l.numeros[i])});
  if (!l.filtros) {
    h.iniciales.fill(~uint64_t{0});
    h.sin_filtro_de_pares.fill(~uint64_t{0});
    h.primeras.fill(~uint64_t{0});
    h.prefijos.fill(~uint64_t{0});
    h.segundas.fill(~uint64_t{0});
  }
}

inline void frases_fijas(const ListaFuente& l, HuellasCalculadas& h) {
  std::vector<std::pair<uint64_t, size_t>> v;
  for (size_t i = 0; i < l.entradas.size(); ++i) {
    v.emplace_back(huella_sembrada(*l.semilla, l.entradas[i]), i);
    h.conteos.push_back(cuantas_palabras(l.entradas[i]));
  }
  std::sort(h.conteos.begin(), h.conteos.end());
  h.conteos.erase(std::unique(h.conteos.begin(), h.conteos.end()), h.conteos.end());
  h.huellas = ordenar_sin_choques(l, std::move(v));
}

}  // namespace detalle

// REQUIRES: `l` came from `leer_lista` and has a fingerprint form. A fingerprint collision
// is reported at the line of the later entry.
inline HuellasCalculadas calcular_huellas(const ListaFuente& l) {
  HuellasCalculadas h;
  switch (l.forma) {
    case Forma::Huellas: {
      h.inicio = l.inicio ? *l.inicio : inicio_sembrado(*l.semilla);
      std::vector<std::pair<uint64_t, size_t>> v;
      for (size_t i = 0; i < l.entradas.size(); ++i) v.emplace_back(seguir_huella(h.inicio, l.entradas[i]), i);
      h.huellas = detalle::ordenar_sin_choques(l, std::move(v));
      break;
    }
    case Forma::Huellas32: {
      std::vector<std::pair<uint64_t, size_t>> v;
      for (size_t i = 0; i < l.entradas.size(); ++i) v.emplace_back(seguir_huella(kBaseDeHuella32, l.entradas[i]) >> 32, i);
      for (uint64_t x : detalle::ordenar_sin_choques(l, std::move(v))) h.huellas32.push_back(static_cast<uint32_t>(x));
      break;
    }
    case Forma::Frases: detalle::frases(l, h); break;
    case Forma::FrasesDeTokens: detalle::frases_de_tokens(l, h); break;
    case Forma::FrasesFijas: detalle::frases_fijas(l, h); break;
    case Forma::Prefijos:
      detalle::por_cubetas(l, h, *l.semilla, [](const std::string& e) { return static_cast<uint8_t>(e.size()); });
      break;
    case Forma::Velada:
    case Forma::Numerada: break;
  }
  return h;
}

}  // namespace motor::generador
