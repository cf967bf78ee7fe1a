/*
 * Turns built-in veiled lists into lookup data the first time it is needed. Phrase tables go
 * through one shared helper, with a guard and a table owned by each accessor. The opening words
 * are built inside their object instead, under its own guard. Where entries are unveiled into
 * strings here, they are wiped once the derived data has been taken from them.
 */
#include "motor/reglas/transversales/tablas_perezosas.h"

#include <algorithm>
#include <cstring>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/reglas/paises/frases_de_registro.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

// Every entry of the list, in order, as owned strings.
std::vector<std::string> entradas_de(const ListaVelada& lista) {
  const SegmentoDeFrases segmento[] = {{&lista, {}}};
  return reunir_frases(segmento);
}

void borrar(std::vector<std::string>& textos) noexcept {
  for (std::string& t : textos)
    if (!t.empty()) std::memset(t.data(), 0, t.size());
  textos.clear();
}

}  // namespace

TablaDeFrases construir_tabla_desde_lista_velada(const ListaVelada& lista, uint64_t semilla) {
  const SegmentoDeFrases segmento[] = {{&lista, {}}};
  return construir_tabla_de_segmentos(segmento, semilla, "a built-in phrase table");
}

namespace {

// The guard and the table must belong together: only the first call through a guard builds, and
// later calls ignore their list and seed. Two accessors sharing a guard would leave the second
// table unbuilt.
const TablaDeFrases& tabla_perezosa(std::once_flag& guardia, TablaDeFrases& tabla, const ListaVelada& lista,
                                    uint64_t semilla) {
  std::call_once(guardia, [&] { tabla = construir_tabla_desde_lista_velada(lista, semilla); });
  return tabla;
}

}  // namespace

const TablaDeFrases& frases_de_codigos() {
  static std::once_flag guardia;
  static TablaDeFrases tabla;
  return tabla_perezosa(guardia, tabla, datos::rotulos_de_codigo_corto, 0x7c4e19a2b05d3f88ULL);
}

const TablaDeFrases& frases_del_espanol_largas() {
  static std::once_flag guardia;
  static TablaDeFrases tabla;
  return tabla_perezosa(guardia, tabla, datos::vias_ante_codigo_postal_es, 0x7a40d3e9c16b5f28ULL);
}

const TablaDeFrases& frases_del_espanol_cortas() {
  static std::once_flag guardia;
  static TablaDeFrases tabla;
  return tabla_perezosa(guardia, tabla, datos::vias_cortas_ante_codigo_postal_es, 0x51d7a08e3c96b24fULL);
}

std::vector<char32_t> primeras_letras_de_lista(const ListaVelada& lista) {
  std::vector<std::string> entradas = entradas_de(lista);
  std::vector<char32_t> letras;
  for (const std::string& e : entradas) {
    if (e.empty()) continue;
    size_t siguiente = 0;
    letras.push_back(leer_caracter(e, 0, &siguiente));
  }
  borrar(entradas);
  // Sorting brings equal characters together for unique: "zeta", "alfa", "ancla" give z, a, a and
  // end as a, z.
  std::sort(letras.begin(), letras.end());
  letras.erase(std::unique(letras.begin(), letras.end()), letras.end());
  return letras;
}

void primera_palabra_de_entrada(std::string_view entrada, std::vector<std::string>& palabras) {
  // With no space, find gives npos and the minimum falls back to the entry's size. A leading space
  // gives an empty word.
  palabras.emplace_back(entrada.substr(0, std::min(entrada.find(' '), entrada.size())));
}

const PalabrasInicialesPorIdioma::Contenido& PalabrasInicialesPorIdioma::contenido() const {
  std::call_once(guardia_, [this] {
    std::vector<std::string> palabras;
    for (size_t i = 0; i < listas_.size(); ++i) {
      // Switched-off languages leave no gap: with only the first and last on, registros holds them
      // at 0 and 1.
      if (!encendidos_[i]) continue;
      contenido_.registros.push_back(listas_[i]);
      const ListasInicialesDeIdioma& r = listas_[i];
      if (r.a != nullptr) {
        std::vector<std::string> a = entradas_de(*r.a);
        for (const std::string& e : a) primera_palabra_de_entrada(e, palabras);
        borrar(a);
      }
      if (r.b != nullptr) {
        std::vector<std::string> b = entradas_de(*r.b);
        for (std::string& e : b) palabras.push_back(e);
        borrar(b);
      }
    }
    // Reads the vector rather than the set, since the set keeps neither order nor repeats, and
    // must come before the words are wiped. An empty word gives no letter.
    for (const std::string& w : palabras) {
      if (w.empty()) continue;
      size_t siguiente = 0;
      contenido_.primeras_letras.push_back(leer_caracter(w, 0, &siguiente));
    }
    contenido_.palabras.insert(palabras.begin(), palabras.end());
    borrar(palabras);
  });
  return contenido_;
}

}  // namespace motor
