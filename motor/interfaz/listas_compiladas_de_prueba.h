// Compiled lists (OLC1) made from a list record, for tests, fuzz targets and the list tool:
// the engine only reads compiled lists, so the writer lives outside the shipped library.
// It writes every field as the record holds it, so a record that breaks the reader's rules
// gives a file the reader must refuse; the checksum is always right unless changed after.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "motor/comun/hash.h"
#include "motor/interfaz/listas_importadas.h"

namespace motor::prueba {

inline void poner_numero(std::vector<uint8_t>& b, uint64_t v, int ancho) {
  for (int i = 0; i < ancho; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Writes the FNV-1a 64 of everything before the last 8 bytes into them.
// REQUIRES: b.size() >= 8.
inline void corregir_suma(std::vector<uint8_t>& b) {
  const size_t cuerpo = b.size() - 8;
  const uint64_t suma = fnv1a_64(std::string_view(reinterpret_cast<const char*>(b.data()), cuerpo));
  for (int i = 0; i < 8; ++i) b[cuerpo + i] = static_cast<uint8_t>(suma >> (8 * i));
}

// Whether `l` holds the invariants every list the readers give must hold. A compiled list's
// filter is carried as it came, so only a list read from text is sure to hold every value
// in it (see cada_valor_en_el_filtro).
inline bool es_lista_coherente(const ListaImportada& l) {
  if (l.marcas.size() != l.huellas.size()) return false;
  if (l.bits_del_filtro < kBitsDelFiltroMinimos || l.bits_del_filtro > kBitsDelFiltroMaximos) return false;
  if (l.filtro.size() != (uint64_t{1} << l.bits_del_filtro) / 64) return false;
  if (l.semilla != fnv1a_64(std::string_view(reinterpret_cast<const char*>(l.clave.bytes.data()), 32))) return false;
  for (size_t i = 0; i < l.huellas.size(); ++i) {
    if (i > 0 && l.huellas[i - 1] >= l.huellas[i]) return false;
    if ((l.marcas[i] & 0x18) != 0 || (l.marcas[i] & kMascaraDeTipo) == 0) return false;
  }
  const bool con_direccion = l.por_tipo[kTipoDeDireccion - 1] > 0;
  return l.palabras_maximas == (con_direccion ? kPalabrasMaximasDeDireccion : kPalabrasMaximas);
}

// Whether every listed value passes its own whole-term probe and is found with its marks.
inline bool cada_valor_en_el_filtro(const ListaImportada& l) {
  for (size_t i = 0; i < l.huellas.size(); ++i)
    if (es_fin_de_termino(l, l.huellas[i]) != l.marcas[i]) return false;
  return true;
}

// n is the number of fingerprints; the marks are written as many as the record has.
inline std::vector<uint8_t> lista_compilada(const ListaImportada& l) {
  std::vector<uint8_t> b{'O', 'L', 'C', '1'};
  poner_numero(b, l.version, 2);
  poner_numero(b, l.primer_dato_de_cabecera, 4);
  poner_numero(b, l.segundo_dato_de_cabecera, 4);
  b.insert(b.end(), l.clave.bytes.begin(), l.clave.bytes.end());
  poner_numero(b, l.origen, 1);
  for (const uint32_t c : l.por_tipo) poner_numero(b, c, 4);
  poner_numero(b, l.huellas.size(), 4);
  for (const uint64_t h : l.huellas) poner_numero(b, h, 8);
  b.insert(b.end(), l.marcas.begin(), l.marcas.end());
  poner_numero(b, l.bits_del_filtro, 1);
  for (const uint64_t w : l.filtro) poner_numero(b, w, 8);
  poner_numero(b, 0, 2);  // no patterns
  poner_numero(b, 0, 8);
  corregir_suma(b);
  return b;
}

}  // namespace motor::prueba
