#include "motor/reglas/organizaciones/columnas_de_tablas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "motor/nucleo/categorias.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/orden_por_inicio.h"
#include "motor/reglas/organizaciones/pruebas_de_columnas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

struct ColumnaRevisada {
  bool es_rotulo = false;
  RangoDeBytes rotulo;
  std::vector<RangoDeBytes> valores;
  bool cabecera_en_valores = false;
};

struct TablaDeColumnas {
  uint64_t inicio_de_linea = 0;
  std::vector<ColumnaRevisada> columnas;
};

// What the pass reads and writes over one call.
struct Repaso {
  std::string_view texto;
  const TablaDeFrases& rotulos;
  std::vector<Tramo> foto;  // the spans on entry, by start
  std::vector<Tramo> nuevos;
  std::vector<RangoDeBytes> valores_no_nombres;
  bool columna_de_personas = false;

  // Where the last search of the snapshot landed: every span before it starts before the
  // start searched then.
  size_t pista = 0;
  // Per block of 2^kBitsDeBloque bytes of the text, the first span of the snapshot that
  // starts in it or later; made once the searches are many. The columns of a table are read
  // one after another, so the next value of a column lies a row away, past the spans of the
  // row's other cells: a search from the last one would walk them all again for each column.
  static constexpr unsigned kBitsDeBloque = 5;
  static constexpr size_t kBusquedasSinIndice = 64;
  size_t busquedas = 0;
  std::vector<uint32_t> primero_del_bloque = {};

  std::string_view de(RangoDeBytes r) const noexcept { return texto.substr(r.inicio, r.fin - r.inicio); }

  void indexar_bloques() {
    primero_del_bloque.resize((texto.size() >> kBitsDeBloque) + 1);
    size_t k = 0;
    for (size_t b = 0; b < primero_del_bloque.size(); ++b) {
      while (k < foto.size() && foto[k].inicio < (uint64_t{b} << kBitsDeBloque)) ++k;
      primero_del_bloque[b] = static_cast<uint32_t>(k);
    }
  }

  // The first span of the snapshot that starts at or after `s`. The first searches gallop
  // from the last one's answer, as a short table's values lie a few spans apart, and bisect
  // the whole snapshot only when `s` lies before it; the later ones start at the first span
  // of the block of `s` (of the last block, for a start past the text).
  // Once the blocks are indexed, the search is a look at the index and a few steps, made in
  // the caller's loop: a long table makes one for every value of every column.
  [[gnu::always_inline]] size_t primero_desde(uint64_t s) {
    if (!primero_del_bloque.empty()) {
      size_t k = primero_del_bloque[std::min<uint64_t>(s >> kBitsDeBloque, primero_del_bloque.size() - 1)];
      while (k < foto.size() && foto[k].inicio < s) ++k;
      return k;
    }
    return primero_desde_sin_indice(s);
  }

  [[gnu::noinline]] size_t primero_desde_sin_indice(uint64_t s) {
    if (busquedas == kBusquedasSinIndice && foto.size() < UINT32_MAX) {
      indexar_bloques();
      if (!primero_del_bloque.empty()) return primero_desde(s);
    }
    ++busquedas;
    const auto antes = [](const Tramo& t, uint64_t x) { return t.inicio < x; };
    size_t desde = pista;
    if (desde > foto.size() || (desde > 0 && foto[desde - 1].inicio >= s)) desde = 0;
    size_t hasta = desde;
    for (size_t paso = 1; hasta < foto.size() && foto[hasta].inicio < s; paso *= 2) {
      desde = hasta + 1;
      hasta = std::min(foto.size(), desde + paso);
    }
    pista = static_cast<size_t>(std::lower_bound(foto.begin() + static_cast<std::ptrdiff_t>(desde),
                                                 foto.begin() + static_cast<std::ptrdiff_t>(hasta), s, antes) -
                                foto.begin());
    return pista;
  }

  // The first span of the snapshot inside r that passes `prueba`, or null.
  template <typename Prueba>
  const Tramo* dentro(RangoDeBytes r, Prueba&& prueba) {
    for (size_t k = primero_desde(r.inicio); k < foto.size() && foto[k].inicio < r.fin; ++k)
      if (foto[k].fin <= r.fin && prueba(foto[k])) return &foto[k];
    return nullptr;
  }
  bool algo_dentro(RangoDeBytes r) {
    return dentro(r, [](const Tramo&) { return true; }) != nullptr;
  }
  void nuevo(RangoDeBytes r, uint8_t categoria) { nuevos.push_back({r.inicio, r.fin, categoria, 1, 0}); }
};

RangoDeBytes recortado(std::string_view texto, uint64_t inicio, uint64_t fin) {
  if (fin > texto.size() || inicio > fin) return {0, 0};
  const std::string_view t = texto.substr(inicio, fin - inicio);
  const std::string_view r = recortar_espacios(t);
  if (r.empty()) return {inicio, inicio};
  const uint64_t s = inicio + static_cast<uint64_t>(r.data() - t.data());
  return {s, s + r.size()};
}

bool tiene_salto(std::string_view t) noexcept { return t.find('\n') != std::string_view::npos; }
bool tiene_cifra(std::string_view t) noexcept { return algun_byte(t, [](char c) { return es_cifra_ascii(c); }); }

std::vector<TablaDeColumnas> leer_tablas(Repaso& r, std::span<const ColumnaDeTabla> columnas) {
  std::vector<TablaDeColumnas> tablas;
  for (const ColumnaDeTabla& c : columnas) {
    ColumnaRevisada revisada;
    const uint64_t cabecera = std::min<uint64_t>(c.cabecera_inicio, r.texto.size());
    const size_t salto = cabecera == 0 ? std::string_view::npos : r.texto.rfind('\n', cabecera - 1);
    const uint64_t inicio_de_linea = salto == std::string_view::npos ? 0 : salto + 1;
    const RangoDeBytes h = recortado(r.texto, c.cabecera_inicio, c.cabecera_fin);
    const std::string_view texto_h = r.de(h);
    if (!texto_h.empty() && !tiene_salto(texto_h)) {
      if ((tiene_cifra(texto_h) && !es_rotulo_de_telefono(texto_h, r.rotulos)) || r.algo_dentro(h)) {
        revisada.cabecera_en_valores = true;
        revisada.valores.push_back(h);
      } else {
        revisada.es_rotulo = true;
        revisada.rotulo = h;
      }
    }
    revisada.valores.reserve(revisada.valores.size() + c.celdas.size());
    for (const RangoDeBytes& celda : c.celdas) {
      const RangoDeBytes v = recortado(r.texto, celda.inicio, celda.fin);
      const std::string_view t = r.de(v);
      if (!t.empty() && !tiene_salto(t)) revisada.valores.push_back(v);
    }
    if (tablas.empty() || tablas.back().inicio_de_linea != inicio_de_linea) tablas.push_back({inicio_de_linea, {}});
    tablas.back().columnas.push_back(std::move(revisada));
  }
  return tablas;
}

// A header line of data makes the other labels data too, save telephone labels.
void leer_cabecera_como_fila(Repaso& r, TablaDeColumnas& tabla) {
  if (std::none_of(tabla.columnas.begin(), tabla.columnas.end(),
                   [](const ColumnaRevisada& c) { return c.cabecera_en_valores; }))
    return;
  for (ColumnaRevisada& c : tabla.columnas) {
    if (!c.es_rotulo || es_rotulo_de_telefono(r.de(c.rotulo), r.rotulos)) continue;
    c.es_rotulo = false;
    c.valores.insert(c.valores.begin(), c.rotulo);
  }
}

std::optional<RangoDeBytes> candidato_de_clase(const Repaso& r, RangoDeBytes v, uint8_t clase) {
  const std::string_view t = r.de(v);
  switch (clase) {
    case 0:
      if (valor_de_telefono(t)) return v;
      return std::nullopt;
    case 1:
      if (valor_de_codigo(t)) return v;
      return std::nullopt;
    default:
      if (const std::optional<RangoDeBytes> n = nucleo_de_numero(t)) return RangoDeBytes{v.inicio + n->inicio, v.inicio + n->fin};
      return std::nullopt;
  }
}

void extender_categorias(Repaso& r, const ColumnaRevisada& c, std::optional<uint8_t>& principal) {
  const size_t n = c.valores.size();
  if (n < 3) return;
  // One look at the spans inside each value gives its first span of every class.
  std::vector<std::array<const Tramo*, 3>> primeros(n, {nullptr, nullptr, nullptr});
  std::array<size_t, 3> cubiertos{};
  for (size_t v = 0; v < n; ++v) {
    std::array<const Tramo*, 3>& p = primeros[v];
    r.dentro(c.valores[v], [&](const Tramo& t) {
      const uint8_t clase = clase_de_categoria(t.categoria);
      if (clase < 3 && p[clase] == nullptr) {
        p[clase] = &t;
        ++cubiertos[clase];
      }
      return false;
    });
  }
  std::vector<RangoDeBytes> candidatos;
  for (uint8_t clase = 0; clase < 3; ++clase) {
    const size_t cu = cubiertos[clase];
    const Tramo* primero = nullptr;
    bool una = true;
    for (size_t v = 0; v < n && cu > 0; ++v) {
      const Tramo* t = primeros[v][clase];
      if (t == nullptr) continue;
      if (primero == nullptr) primero = t;
      una = una && t->categoria == primero->categoria;
    }
    if (clase == 1 && cu > 0 && 2 * cu >= n) principal = primero->categoria;
    // The shape tests are read only where the covered values could carry the column.
    if (cu < 3 || 10 * cu < 3 * n) continue;
    candidatos.clear();
    bool baja = false;
    for (size_t v = 0; v < n; ++v) {
      const Tramo* t = primeros[v][clase];
      if (t != nullptr) {
        baja = baja || t->confianza == 0;
      } else if (const std::optional<RangoDeBytes> k = candidato_de_clase(r, c.valores[v], clase)) {
        candidatos.push_back(*k);
      }
    }
    if (10 * (cu + candidatos.size()) < 8 * n || (candidatos.empty() && !baja)) continue;
    const uint8_t categoria = una ? primero->categoria : (clase == 0 ? categoria::kTelefono : categoria::kIdentificador);
    for (const RangoDeBytes& k : candidatos) r.nuevo(k, categoria);
    for (size_t v = 0; v < n; ++v) {
      const Tramo* t = primeros[v][clase];
      if (t != nullptr && t->confianza == 0) r.nuevos.push_back({t->inicio, t->fin, t->categoria, 1, 0});
    }
  }
}

void columna_de_telefonos(Repaso& r, const ColumnaRevisada& c) {
  std::span<const RangoDeBytes> datos(c.valores);
  RangoDeBytes rotulo = c.rotulo;
  if (!c.es_rotulo) {
    if (datos.empty()) return;
    rotulo = datos.front();
    datos = datos.subspan(1);
  }
  if (!es_rotulo_de_telefono(r.de(rotulo), r.rotulos)) return;
  size_t con_cifras = 0;
  std::vector<RangoDeBytes> telefonos;
  for (const RangoDeBytes& v : datos) {
    if (!tiene_cifra(r.de(v))) continue;
    ++con_cifras;
    if (valor_de_telefono(r.de(v))) telefonos.push_back(v);
  }
  if (telefonos.size() < 3 || 10 * telefonos.size() < 8 * con_cifras) return;
  for (const RangoDeBytes& v : telefonos)
    if (!r.algo_dentro(v)) r.nuevo(v, categoria::kTelefono);
}

constexpr uint8_t kBreve = 1, kConocido = 2;

struct Recuento {
  size_t breves = 0;
  size_t conocidos = 0;
  // Per value, kBreve and kConocido: the later walks over the column read them from here.
  std::vector<uint8_t> pruebas;
  // Per value, the first value of the same text.
  std::vector<uint32_t> primeras;
};

// The tests hang on a value's text alone, and a column repeats its values: each text is
// tested once.
Recuento contar_nombres(const Repaso& r, const ColumnaRevisada& c) {
  Recuento k;
  k.primeras = primeras_iguales(r.texto, c.valores);
  k.pruebas.resize(c.valores.size());
  for (size_t v = 0; v < c.valores.size(); ++v) {
    uint8_t& p = k.pruebas[v];
    if (k.primeras[v] != v) {
      p = k.pruebas[k.primeras[v]];
    } else {
      const std::string_view t = r.de(c.valores[v]);
      p = static_cast<uint8_t>((parece_nombre_breve(t) ? kBreve : 0) | (tiene_nombre_de_persona_conocido(t) ? kConocido : 0));
    }
    k.breves += (p & kBreve) ? 1 : 0;
    k.conocidos += (p & kConocido) ? 1 : 0;
  }
  return k;
}

// Whether as many as eight in ten of the column's values may read as short names, as both
// walks below ask of a column's count before they read it. A value that holds an ASCII digit
// never does, so a column of numbers or codes is let go without the tests or the search for
// its repeated values: it is counted no further once the answer is settled.
bool breves_posibles(const Repaso& r, const ColumnaRevisada& c) {
  const size_t n = c.valores.size();
  size_t sin_cifra = 0;
  for (size_t v = 0; v < n; ++v) {
    sin_cifra += tiene_cifra(r.de(c.valores[v])) ? 0 : 1;
    if (10 * sin_cifra >= 8 * n) return true;
    if (10 * (sin_cifra + (n - v - 1)) < 8 * n) return false;
  }
  return false;
}

void columnas_de_nombres(Repaso& r, const TablaDeColumnas& tabla) {
  const size_t cuantas = tabla.columnas.size();
  std::vector<Recuento> recuentos(cuantas);
  std::vector<bool> de_nombres(cuantas, false);
  for (size_t i = 0; i < cuantas; ++i) {
    const ColumnaRevisada& c = tabla.columnas[i];
    const size_t n = c.valores.size();
    // A column left uncounted has no short names: neither walk reads it.
    if (n < 5 || !breves_posibles(r, c)) continue;
    recuentos[i] = contar_nombres(r, c);
    de_nombres[i] = 10 * recuentos[i].breves >= 8 * n && 10 * recuentos[i].conocidos >= 4 * n &&
                    proporcion_de_distintos(recuentos[i].primeras) >= 0.6f;
  }
  const auto es_persona = [](const Tramo& t) { return t.categoria == categoria::kPersona; };
  for (size_t i = 0; i < cuantas; ++i) {
    if (!de_nombres[i]) continue;
    const ColumnaRevisada& c = tabla.columnas[i];
    const size_t n = c.valores.size();
    const bool vecina = (i > 0 && de_nombres[i - 1]) || (i + 1 < cuantas && de_nombres[i + 1]);
    size_t con_persona = 0;
    if (!vecina)
      for (const RangoDeBytes& v : c.valores) con_persona += r.dentro(v, es_persona) != nullptr ? 1 : 0;
    if (!vecina && 5 * con_persona < n) continue;
    r.columna_de_personas = true;
    const bool casi_todos = 10 * recuentos[i].conocidos >= 7 * n;
    for (size_t k = 0; k < n; ++k) {
      const RangoDeBytes& v = c.valores[k];
      const bool exacta = r.dentro(v, [&](const Tramo& t) {
        return t.categoria == categoria::kPersona && t.inicio == v.inicio && t.fin == v.fin;
      }) != nullptr;
      if (exacta || !(recuentos[i].pruebas[k] & kBreve)) continue;
      if (casi_todos || (recuentos[i].pruebas[k] & kConocido)) r.nuevo(v, categoria::kPersona);
    }
  }
  if (!r.columna_de_personas) return;
  for (size_t i = 0; i < cuantas; ++i) {
    const ColumnaRevisada& c = tabla.columnas[i];
    const size_t n = c.valores.size();
    if (de_nombres[i] || n < 5) continue;
    if (10 * recuentos[i].breves < 8 * n || 100 * recuentos[i].conocidos > 15 * n) continue;
    for (size_t k = 0; k < n; ++k)
      if (!(recuentos[i].pruebas[k] & kConocido)) r.valores_no_nombres.push_back(c.valores[k]);
  }
}

bool cifras_todas_iguales(std::string_view t) noexcept {
  char primera = 0;
  for (char c : t) {
    if (!es_cifra_ascii(c)) continue;
    if (primera == 0) primera = c;
    else if (c != primera) return false;
  }
  return primera != 0;
}

void columna_de_codigos(Repaso& r, const ColumnaRevisada& c, uint8_t principal) {
  // The first value collected gives the column's form, read before the others are collected
  // and the spans inside them looked for: a column whose first value has none, as one of
  // words, is let go without them.
  const auto primero = std::find_if(c.valores.begin(), c.valores.end(),
                                    [&](const RangoDeBytes& v) { return !cifras_todas_iguales(r.de(v)); });
  if (c.valores.end() - primero < 5) return;
  const std::optional<std::string> forma = forma_numerica(r.de(*primero));
  if (!forma) return;
  std::vector<RangoDeBytes> reunidos(1, *primero);
  for (auto v = primero + 1; v != c.valores.end(); ++v)
    if (!cifras_todas_iguales(r.de(*v))) reunidos.push_back(*v);
  if (reunidos.size() < 5) return;
  // A column a tenth of whose values hold a span already is none: the count stops there.
  size_t cubiertos = 0;
  for (const RangoDeBytes& v : reunidos) {
    cubiertos += r.algo_dentro(v) ? 1 : 0;
    if (10 * cubiertos > reunidos.size()) return;
  }
  std::vector<RangoDeBytes> iguales;
  for (const RangoDeBytes& v : reunidos)
    if (de_forma_numerica(r.de(v), *forma)) iguales.push_back(v);
  if (10 * iguales.size() < 9 * reunidos.size() || proporcion_de_distintos(r.texto, iguales) < 0.9f) return;
  const uint8_t categoria = *forma == "999-9999" && principal == categoria::kPaCedula ? categoria::kPaCss : categoria::kIdentificador;
  for (const RangoDeBytes& v : iguales) r.nuevo(v, categoria);
}

// The person spans on values of name-like columns without known names go.
void quitar_personas_de_valores(Repaso& r, std::vector<Tramo>& tramos) {
  std::vector<RangoDeBytes>& rangos = r.valores_no_nombres;
  std::sort(rangos.begin(), rangos.end(), [](RangoDeBytes a, RangoDeBytes b) {
    return a.inicio != b.inicio ? a.inicio < b.inicio : a.fin < b.fin;
  });
  std::vector<std::string_view> textos;
  textos.reserve(rangos.size());
  for (const RangoDeBytes& v : rangos) textos.push_back(r.de(v));
  std::sort(textos.begin(), textos.end());
  textos.erase(std::unique(textos.begin(), textos.end()), textos.end());
  const auto ajeno = [&](const Tramo& t) {
    if (t.categoria != categoria::kPersona) return false;
    auto it = std::upper_bound(rangos.begin(), rangos.end(), t.inicio,
                               [](uint64_t s, const RangoDeBytes& v) { return s < v.inicio; });
    if (it != rangos.begin() && std::prev(it)->fin >= t.fin) return true;
    if (t.fin > r.texto.size() || t.inicio > t.fin) return false;
    return std::binary_search(textos.begin(), textos.end(), recortar_espacios(r.de({t.inicio, t.fin})));
  };
  tramos.erase(std::remove_if(tramos.begin(), tramos.end(), ajeno), tramos.end());
}

}  // namespace

void repasar_columnas_de_tablas(std::string_view texto, const TablaDeFrases& rotulos_de_telefono,
                                std::span<const ColumnaDeTabla> columnas, std::vector<Tramo>& tramos) {
  if (columnas.empty()) return;
  Repaso r{texto, rotulos_de_telefono, tramos, {}, {}, false};
  ordenar_por_inicio_estable(r.foto);
  std::vector<TablaDeColumnas> tablas = leer_tablas(r, columnas);
  for (TablaDeColumnas& tabla : tablas) {
    leer_cabecera_como_fila(r, tabla);
    std::optional<uint8_t> principal;
    for (const ColumnaRevisada& c : tabla.columnas) extender_categorias(r, c, principal);
    for (const ColumnaRevisada& c : tabla.columnas) columna_de_telefonos(r, c);
    if (!principal) continue;
    columnas_de_nombres(r, tabla);
    for (const ColumnaRevisada& c : tabla.columnas) columna_de_codigos(r, c, *principal);
  }
  if (!r.valores_no_nombres.empty()) quitar_personas_de_valores(r, tramos);
  tramos.insert(tramos.end(), r.nuevos.begin(), r.nuevos.end());
}

}  // namespace motor
