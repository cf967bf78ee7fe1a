#include "motor/deteccion/valores_listados.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

#include "motor/comun/hash.h"
#include "motor/comun/saltos_por_pares.h"
#include "motor/comun/utf8.h"
#include "motor/deteccion/etapas.h"
#include "motor/deteccion/orden_por_posicion.h"
#include "motor/nucleo/orden_de_tramos.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/perfil.h"
#include "motor/deteccion/eleccion_de_tramos.h"
#include "motor/reglas/transversales/busqueda_de_literales.h"
#include "motor/reglas/transversales/orden_por_rachas.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

bool tapa(AccionDeCategoria a) { return a == AccionDeCategoria::Sugerir || a == AccionDeCategoria::Limpiar; }

struct Candidato {
  uint64_t inicio;
  uint64_t fin;
  size_t entrada;  // position of its entry in the list
  uint8_t categoria;
  uint8_t confianza;
};

// Whether the span already at [t.inicio, t.fin) lets the candidate stand over it.
bool deja_pasar(const Tramo& t, const Candidato& c) {
  if (t.categoria == categoria::kPendiente && t.inicio <= c.inicio && c.fin <= t.fin) return true;
  if (t.inicio < c.inicio || t.fin > c.fin) return false;
  return t.categoria == c.categoria || prioridad_de_categoria(t.categoria) < prioridad_de_categoria(c.categoria);
}

// Every occurrence, overlapping ones too, of each non-empty string of `valores`, as (index,
// start), in no particular order. One walk over the text for all of them: a position is
// compared only with the strings whose first two bytes it holds, so a long list costs no
// walk of the text per entry, and the four lists of a conversation share one walk.
struct Ocurrencia {
  size_t valor;
  size_t inicio;
};

std::vector<Ocurrencia> ocurrencias(std::string_view texto, std::span<const std::string_view> valores) {
  std::vector<Ocurrencia> r;
  std::vector<std::pair<uint16_t, size_t>> por_prefijo;  // first byte, then second -> index
  for (size_t i = 0; i < valores.size(); ++i) {
    const std::string_view v = valores[i];
    if (v.size() == 1) {
      for (size_t p = texto.find(v); p != std::string_view::npos; p = texto.find(v, p + 1)) r.push_back({i, p});
    } else if (v.size() >= 2) {
      por_prefijo.emplace_back(static_cast<uint16_t>(static_cast<unsigned char>(v[0]) << 8 | static_cast<unsigned char>(v[1])), i);
    }
  }
  if (por_prefijo.empty() || texto.size() < 2) return r;
  std::sort(por_prefijo.begin(), por_prefijo.end());
  // The strings of each first byte are one stretch of the sorted list; a position is compared
  // with those of its two first bytes, found in the stretch of its first.
  std::array<uint32_t, 257> desde{};
  for (const auto& [prefijo, i] : por_prefijo) ++desde[(prefijo >> 8) + 1];
  for (size_t b = 1; b < desde.size(); ++b) desde[b] += desde[b - 1];
  std::array<bool, 256> empieza{};
  for (size_t b = 0; b < empieza.size(); ++b) empieza[b] = desde[b] != desde[b + 1];
  // Which pairs of first bytes open some string, one bit each: many places share a string's
  // first byte and few its first two.
  std::vector<uint64_t> hay(1024, 0);
  for (const auto& [prefijo, i] : por_prefijo) hay[prefijo >> 6] |= uint64_t{1} << (prefijo & 63);
  const auto* t = reinterpret_cast<const unsigned char*>(texto.data());
  const size_t ultimo = texto.size() - 1;
  // The strings of a pair shared by many of them (values written to one pattern, "AB-10001",
  // "AB-10002") are also kept by length, then by their bytes, then by index: a place is then
  // compared with a bisection per length of them instead of with each of them.
  constexpr size_t kMuchosDelPar = 8;
  struct Largo {
    size_t largo;
    uint32_t desde;  // the stretch of `ordenados` of that length
    uint32_t hasta;
    size_t comun;  // the bytes every string of the stretch opens with, those of its first and last
  };
  std::vector<size_t> ordenados;  // indices of the strings
  // Beside each string of `ordenados`, its eight bytes after those its stretch shares, as one
  // number that sorts as they do: values written to one pattern ("Calle Mayor 12") differ
  // there, and a place is bisected by numbers, not by calls that compare the shared bytes
  // again at every step.
  std::vector<uint64_t> claves;
  const auto clave_en = [](const unsigned char* b, size_t n) {
    uint64_t k = 0;
    if constexpr (std::endian::native == std::endian::little) {
      if (n >= 8) {
        std::memcpy(&k, b, 8);
        return __builtin_bswap64(k);
      }
    }
    for (size_t i = 0; i < 8; ++i) k = k << 8 | (i < n ? b[i] : 0u);
    return k;
  };
  std::vector<Largo> largos;
  // The pairs so kept, one bit each, with their stretches of `largos`, in the pairs' order.
  struct ParConLargos {
    uint16_t prefijo;
    uint32_t desde;
    uint32_t hasta;
  };
  std::vector<ParConLargos> pares_con_largos;
  std::vector<uint64_t> con_largos;
  for (size_t a = 0; a < por_prefijo.size();) {
    size_t b = a + 1;
    while (b < por_prefijo.size() && por_prefijo[b].first == por_prefijo[a].first) ++b;
    if (b - a > kMuchosDelPar) {
      const size_t primero = ordenados.size();
      for (size_t k = a; k < b; ++k) ordenados.push_back(por_prefijo[k].second);
      const auto grupo = ordenados.begin() + static_cast<std::ptrdiff_t>(primero);
      const auto por_largo = [&](size_t x, size_t y) { return valores[x].size() < valores[y].size(); };
      std::stable_sort(grupo, ordenados.end(), por_largo);
      size_t cuantos_largos = 1;
      for (auto k = grupo + 1; k != ordenados.end(); ++k) cuantos_largos += valores[*k].size() != valores[*(k - 1)].size();
      // The walk of the pair's strings turns most away at their third byte and compares the
      // rest whole, as a bisection compares a few strings per length: the bisection is kept
      // only where it reads fewer.
      std::array<uint16_t, 256> por_tercero{};
      size_t mismo_tercero = 0;
      for (auto k = grupo; k != ordenados.end(); ++k)
        if (valores[*k].size() > 2)
          mismo_tercero = std::max<size_t>(mismo_tercero, ++por_tercero[static_cast<unsigned char>(valores[*k][2])]);
      const size_t recorrido = (b - a) + 4 * mismo_tercero;
      const size_t biseccion = 8 * cuantos_largos * static_cast<size_t>(std::bit_width(b - a));
      if (biseccion >= recorrido) {
        ordenados.resize(primero);
      } else {
        const auto primer_largo = static_cast<uint32_t>(largos.size());
        for (size_t k = primero; k < ordenados.size();) {
          size_t m = k + 1;
          while (m < ordenados.size() && valores[ordenados[m]].size() == valores[ordenados[k]].size()) ++m;
          // Of one length, by bytes; equal strings stay in index order.
          std::stable_sort(ordenados.begin() + static_cast<std::ptrdiff_t>(k), ordenados.begin() + static_cast<std::ptrdiff_t>(m),
                           [&](size_t x, size_t y) { return valores[x] < valores[y]; });
          const std::string_view primera = valores[ordenados[k]], ultima = valores[ordenados[m - 1]];
          const auto comun = static_cast<size_t>(
              std::mismatch(primera.begin(), primera.end(), ultima.begin(), ultima.end()).first - primera.begin());
          largos.push_back({primera.size(), static_cast<uint32_t>(k), static_cast<uint32_t>(m), comun});
          claves.resize(m);
          for (size_t j = k; j < m; ++j)
            claves[j] = clave_en(reinterpret_cast<const unsigned char*>(valores[ordenados[j]].data()) + comun,
                                 primera.size() - comun);
          k = m;
        }
        const uint16_t prefijo = por_prefijo[a].first;
        pares_con_largos.push_back({prefijo, primer_largo, static_cast<uint32_t>(largos.size())});
        if (con_largos.empty()) con_largos.assign(1024, 0);
        con_largos[prefijo >> 6] |= uint64_t{1} << (prefijo & 63);
      }
    }
    a = b;
  }
  std::vector<size_t> en_el_sitio;  // the strings found at one place, put in index order
  // The strings of a pair kept by length that begin at p: apart from the walk below, which
  // most places take.
  const auto probar_por_largos = [&](size_t p, uint16_t prefijo) __attribute__((noinline)) {
    const ParConLargos& par = *std::lower_bound(pares_con_largos.begin(), pares_con_largos.end(), prefijo,
                                                [](const ParConLargos& x, uint16_t y) { return x.prefijo < y; });
    en_el_sitio.clear();
    for (uint32_t l = par.desde; l < par.hasta; ++l) {
      const Largo& g = largos[l];
      if (g.largo > texto.size() - p) break;
      const std::string_view aqui = texto.substr(p, g.largo);
      // The strings whose number is the place's: one mostly, or none; several are bisected
      // in full, so that strings alike past their number cost no walk.
      const uint64_t clave = clave_en(t + p + g.comun, g.largo - g.comun);
      const uint64_t* const c = claves.data();
      const size_t desde = static_cast<size_t>(std::lower_bound(c + g.desde, c + g.hasta, clave) - c);
      if (desde == g.hasta || c[desde] != clave) continue;
      size_t hasta = desde + 1;
      if (hasta < g.hasta && c[hasta] == clave)
        hasta = static_cast<size_t>(std::upper_bound(c + hasta, c + g.hasta, clave) - c);
      auto k = ordenados.begin() + static_cast<std::ptrdiff_t>(desde);
      const auto fin = ordenados.begin() + static_cast<std::ptrdiff_t>(hasta);
      if (hasta - desde > 1)
        k = std::lower_bound(k, fin, aqui, [&](size_t x, std::string_view y) { return valores[x] < y; });
      for (; k != fin && valores[*k] == aqui; ++k) en_el_sitio.push_back(*k);
    }
    if (en_el_sitio.size() > 1) std::sort(en_el_sitio.begin(), en_el_sitio.end());
    for (const size_t i : en_el_sitio) r.push_back({i, p});
  };
  // The strings that begin at p, once its first two bytes open one.
  const auto probar = [&](size_t p) {
    const uint16_t prefijo = static_cast<uint16_t>(t[p] << 8 | t[p + 1]);
    if ((hay[prefijo >> 6] >> (prefijo & 63) & 1) == 0) return;
    if (!con_largos.empty() && (con_largos[prefijo >> 6] >> (prefijo & 63) & 1) != 0) {
      probar_por_largos(p, prefijo);
      return;
    }
    const auto fin = por_prefijo.begin() + desde[t[p] + 1];
    auto k = por_prefijo.begin() + desde[t[p]];
    while (k != fin && k->first < prefijo) ++k;
    for (; k != fin && k->first == prefijo; ++k) {
      const std::string_view v = valores[k->second];
      if (v.size() > texto.size() - p || (v.size() > 2 && t[p + 2] != static_cast<unsigned char>(v[2]))) continue;
      if (std::memcmp(t + p + 2, v.data() + 2, v.size() - 2) == 0) r.push_back({k->second, p});
    }
  };
  size_t corto = SIZE_MAX;
  for (const auto& [prefijo, i] : por_prefijo) corto = std::min(corto, valores[i].size());
  if (corto >= 3) {
    // Every string is `corto` bytes long at least: a window of that length is read at its
    // last two bytes and stepped on by the table of their pairs.
    SaltosPorPares saltos(corto);
    for (const auto& [prefijo, i] : por_prefijo) saltos.anadir(valores[i]);
    saltos.recorrer(texto, [&](size_t p) {
      if (empieza[t[p]]) probar(p);
    });
    return r;
  }
  for (size_t p = 0; p < ultimo; ++p) {
    // Most bytes of a text begin no value at all (lower-case letters, blanks): they are
    // stepped over before a second byte is read.
    while (p < ultimo && !empieza[t[p]]) ++p;
    if (p == ultimo) break;
    probar(p);
  }
  return r;
}

// `ocurrencias` of `valores`, except that those from `desde` on, whose places the caller reads
// only where they start a word, are taken from `buscados` when it holds them for this text
// and they cannot overlap themselves: only the others are searched, and none at all when it
// holds every one. Neither list comes in a set order (`ocurrencias` gives its own in none),
// so the two are joined as they stand: every reader sorts what it takes.
std::vector<Ocurrencia> ocurrencias_sin_las_buscadas(std::string_view texto, std::span<const std::string_view> valores,
                                                    size_t desde, const ValoresBuscadosEnElTexto* buscados) {
  if (buscados == nullptr || buscados->valores.empty() || desde >= valores.size() ||
      buscados->texto.data() != texto.data() || buscados->texto.size() != texto.size())
    return ocurrencias(texto, valores);
  // The entries by their bytes in an open table at most half full, hashed in line with a key
  // of the thread's: the values held are asked of it one by one, and there may be many more
  // of them than entries. An entry met again is chained after the first of its bytes.
  constexpr size_t kNinguna = SIZE_MAX;
  const size_t entradas = valores.size() - desde;
  std::vector<size_t> tabla(std::bit_ceil(std::max<size_t>(16, 2 * entradas)), kNinguna);
  const size_t mascara = tabla.size() - 1;
  const uint64_t clave = claves_frescas().k0;
  const auto hueco = [&](std::string_view v) {
    size_t j = static_cast<size_t>(mezcla_con_clave(clave, v.data(), v.size())) & mascara;
    while (tabla[j] != kNinguna && valores[tabla[j]] != v) j = (j + 1) & mascara;
    return j;
  };
  std::vector<size_t> siguiente(valores.size(), kNinguna), ultima(valores.size(), kNinguna);
  for (size_t i = desde; i < valores.size(); ++i) {
    if (valores[i].empty()) continue;
    const size_t j = hueco(valores[i]);
    if (tabla[j] == kNinguna) tabla[j] = i;
    else siguiente[ultima[tabla[j]]] = i;
    ultima[tabla[j]] = i;
  }
  // By value held, the first entry that is it, when it cannot overlap itself.
  std::vector<size_t> primera(buscados->valores.size(), kNinguna);
  std::vector<std::string_view> por_buscar(valores.begin(), valores.end());
  bool alguna = false;
  for (size_t k = 0; k < buscados->valores.size(); ++k) {
    const std::string_view v = buscados->valores[k];
    if (v.empty()) continue;
    const size_t j = hueco(v);
    if (tabla[j] == kNinguna || por_buscar[tabla[j]].empty() || se_solapa_consigo(v)) continue;
    primera[k] = tabla[j];
    for (size_t i = tabla[j]; i != kNinguna; i = siguiente[i]) por_buscar[i] = {};  // an empty string is not searched
    alguna = true;
  }
  if (!alguna) return ocurrencias(texto, valores);
  std::vector<Ocurrencia> tomadas;
  tomadas.reserve(buscados->lugares.size());  // one a place, but for an entry given twice
  const auto* bytes = reinterpret_cast<const unsigned char*>(texto.data());
  for (const ValoresBuscadosEnElTexto::Lugar& l : buscados->lugares) {
    if (primera[l.valor] == kNinguna || (l.inicio > 0 && es_alfanumerico_ascii(bytes[l.inicio - 1]))) continue;
    for (size_t i = primera[l.valor]; i != kNinguna; i = siguiente[i]) tomadas.push_back({i, l.inicio});
  }
  const std::vector<Ocurrencia> buscadas = ocurrencias(texto, por_buscar);
  std::vector<Ocurrencia> r;
  r.reserve(buscadas.size() + tomadas.size());
  r.insert(r.end(), buscadas.begin(), buscadas.end());
  r.insert(r.end(), tomadas.begin(), tomadas.end());
  return r;
}

template <typename Valor>
void anadir_textos(std::vector<std::string_view>& destino, std::span<const Valor> valores) {
  for (const Valor& v : valores) {
    if constexpr (std::is_same_v<Valor, ValorListado>) destino.emplace_back(v.valor);
    else destino.emplace_back(v);
  }
}

// The occurrences of one list's strings, by string, then by start: each string takes its
// occurrences left to right, the next one searched from the end of the last, as a find loop
// per string does.
void tramos_exactos(std::string_view texto, std::vector<Tramo>& tramos, std::span<const std::string> lista,
                    uint8_t codigo, std::vector<Ocurrencia>& o) {
  std::sort(o.begin(), o.end(), [](const Ocurrencia& a, const Ocurrencia& b) {
    return a.valor != b.valor ? a.valor < b.valor : a.inicio < b.inicio;
  });
  size_t valor = SIZE_MAX, desde = 0;
  for (const Ocurrencia& k : o) {
    if (k.valor != valor) valor = k.valor, desde = 0;
    if (k.inicio < desde) continue;
    const uint64_t p = k.inicio, fin = p + lista[k.valor].size();
    desde = fin;
    if (!es_frontera_de_caracter(texto, p) || !es_frontera_de_caracter(texto, fin)) continue;
    if (cifra_tras_uniones(texto, p, true) || cifra_tras_uniones(texto, fin, false)) continue;
    tramos.push_back({p, fin, codigo, 1, 0});
  }
}

// The confidence at which each entry is searched, none for an entry not searched; empty when
// no entry is.
std::vector<std::optional<uint8_t>> confianzas_de(const Conversacion& conv, std::span<const ValorListado> lista) {
  std::vector<std::optional<uint8_t>> confianzas(lista.size());
  // Both answers are of the entry's category alone, and a list holds values of a few
  // categories: each category is asked once, however many entries it has.
  std::array<bool, 256> sabida{};
  std::array<std::optional<uint8_t>, 256> de_la_categoria{};
  bool alguna = false;
  for (size_t e = 0; e < lista.size(); ++e) {
    const ValorListado& v = lista[e];
    if (v.valor.empty()) continue;
    if (!sabida[v.categoria]) {
      sabida[v.categoria] = true;
      if (se_busca_con_grupos(v.categoria, conv.contexto.grupos_de_paises))
        de_la_categoria[v.categoria] = confianza_que_se_tapa(conv.contexto, v.categoria);
    }
    confianzas[e] = de_la_categoria[v.categoria];
    alguna = alguna || confianzas[e].has_value();
  }
  if (!alguna) confianzas.clear();
  return confianzas;
}

// Every whole-word occurrence of each entry the profile covers, by start, then by entry.
std::vector<Candidato> candidatos(std::string_view texto, std::span<const ValorListado> lista,
                                  const std::vector<std::optional<uint8_t>>& confianzas,
                                  const std::vector<Ocurrencia>& halladas) {
  std::vector<Candidato> r;
  r.reserve(halladas.size());  // at most one a place found
  for (const Ocurrencia& o : halladas) {
    if (!confianzas[o.valor]) continue;
    const ValorListado& v = lista[o.valor];
    const uint64_t fin = o.inicio + v.valor.size();
    if (es_limite_de_palabra(texto, o.inicio, fin)) r.push_back({o.inicio, fin, o.valor, v.categoria, *confianzas[o.valor]});
  }
  // The walk gives them in that order already unless a one-byte entry was searched apart or
  // some entries' places were read from the rules' search.
  const auto antes = [](const Candidato& x, const Candidato& y) {
    return x.inicio != y.inicio ? x.inicio < y.inicio : x.entrada < y.entrada;
  };
  ordenar_estable_por_rachas(r, antes);
  return r;
}

// `c` by start, as `candidatos` gives them.
void anadir_candidatos(std::vector<Tramo>& tramos, const std::vector<Candidato>& c, size_t entradas) {
  if (c.empty()) return;
  // The spans by start, a copy sorted only when the list is not in that order already. Whether
  // a candidate is refused is whether any span it overlaps refuses it, so the order among
  // spans of one start changes nothing.
  const auto por_inicio = [](const Tramo& x, const Tramo& y) { return x.inicio < y.inicio; };
  std::vector<Tramo> copia;
  std::span<const Tramo> orden(tramos);
  if (!std::is_sorted(tramos.begin(), tramos.end(), por_inicio)) {
    copia.assign(tramos.begin(), tramos.end());
    ordenar_por_posicion_estable(copia);
    orden = copia;
  }
  // The furthest end among the first i + 1 spans: the first span that can reach a
  // candidate is found by binary search, and the walk stops at the first one past its end.
  // Made by appending, as it is written whole: the list's room is not cleared first.
  std::vector<uint64_t> fin_mayor;
  fin_mayor.reserve(orden.size());
  uint64_t mayor = 0;
  for (const Tramo& t : orden) fin_mayor.push_back(mayor = std::max(mayor, t.fin));

  // The accepted ones, counted by entry: they come by start, so placing them by entry in
  // that order leaves them by entry, then by start.
  std::vector<uint8_t> aceptado(c.size(), 0);
  std::vector<size_t> desde(entradas + 1, 0);
  size_t cuantos = 0;
  // The candidates come by start and the furthest ends only grow: the first span that can
  // reach a candidate is never before the one that could reach the candidate before it.
  size_t primero = 0;
  for (size_t n = 0; n < c.size(); ++n) {
    const Candidato& k = c[n];
    bool rechazado = false;
    while (primero < fin_mayor.size() && fin_mayor[primero] <= k.inicio) ++primero;
    size_t i = primero;
    for (; i < orden.size() && orden[i].inicio < k.fin && !rechazado; ++i)
      if (orden[i].fin > k.inicio && !deja_pasar(orden[i], k)) rechazado = true;
    if (rechazado) continue;
    aceptado[n] = 1;
    ++desde[k.entrada + 1];
    ++cuantos;
  }
  for (size_t e = 1; e <= entradas; ++e) desde[e] += desde[e - 1];
  std::vector<const Candidato*> en_orden(cuantos);
  for (size_t n = 0; n < c.size(); ++n)
    if (aceptado[n]) en_orden[desde[c[n].entrada]++] = &c[n];
  tramos.reserve(tramos.size() + cuantos);
  for (const Candidato* k : en_orden) tramos.push_back({k->inicio, k->fin, k->categoria, k->confianza, 0});
}

}  // namespace

bool hay_valores_listados(const Conversacion& c) {
  const AlmacenDeMarcadores& a = c.almacen;
  return !a.valores_exactos.empty() || !a.referencias_exactas.empty() || !a.valores_por_categoria.empty() ||
         !a.valores_recordados.empty();
}

void anadir_valores_listados(Conversacion& c, std::string_view texto, std::vector<Tramo>& tramos,
                             const ValoresBuscadosEnElTexto* buscados) {
  const AlmacenDeMarcadores& a = c.almacen;
  // The four lists are searched in one walk of the text: what each finds does not depend on
  // the spans, only what is kept of it does, and that is settled list by list in order below.
  const std::vector<std::optional<uint8_t>> de_categoria = confianzas_de(c, a.valores_por_categoria);
  const std::vector<std::optional<uint8_t>> de_recordados = confianzas_de(c, a.valores_recordados);
  std::vector<std::string_view> textos;
  anadir_textos<std::string>(textos, a.valores_exactos);
  const size_t base_de_referencias = textos.size();
  anadir_textos<std::string>(textos, a.referencias_exactas);
  const size_t base_de_categoria = textos.size();
  if (!de_categoria.empty()) anadir_textos<ValorListado>(textos, a.valores_por_categoria);
  const size_t base_de_recordados = textos.size();
  if (!de_recordados.empty()) anadir_textos<ValorListado>(textos, a.valores_recordados);
  if (textos.empty()) return;
  std::array<std::vector<Ocurrencia>, 4> por_lista;
  const size_t bases[] = {0, base_de_referencias, base_de_categoria, base_de_recordados, textos.size()};
  const auto lista_de = [&](const Ocurrencia& o) {
    size_t l = 0;
    while (o.valor >= bases[l + 1]) ++l;
    return l;
  };
  // The values by category and the remembered ones are kept only where they start a word.
  const std::vector<Ocurrencia> halladas = ocurrencias_sin_las_buscadas(texto, textos, base_de_categoria, buscados);
  // Each list's places counted first, so that each list is made at once.
  std::array<size_t, 4> cuantas{};
  for (const Ocurrencia& o : halladas) ++cuantas[lista_de(o)];
  for (size_t l = 0; l < por_lista.size(); ++l) por_lista[l].reserve(cuantas[l]);
  for (const Ocurrencia& o : halladas) {
    const size_t l = lista_de(o);
    por_lista[l].push_back({o.valor - bases[l], o.inicio});
  }
  if (!a.valores_exactos.empty()) tramos_exactos(texto, tramos, a.valores_exactos, categoria::kTelefono, por_lista[0]);
  if (!a.referencias_exactas.empty())
    tramos_exactos(texto, tramos, a.referencias_exactas, categoria::kIdentificador, por_lista[1]);
  if (!de_categoria.empty())
    anadir_candidatos(tramos, candidatos(texto, a.valores_por_categoria, de_categoria, por_lista[2]),
                      a.valores_por_categoria.size());
  if (!de_recordados.empty())
    anadir_candidatos(tramos, candidatos(texto, a.valores_recordados, de_recordados, por_lista[3]),
                      a.valores_recordados.size());
}

void buscar_valores_exactos(std::string_view texto, std::vector<Tramo>& tramos, std::span<const std::string> lista,
                            uint8_t codigo) {
  std::vector<std::string_view> textos;
  anadir_textos<std::string>(textos, lista);
  std::vector<Ocurrencia> o = ocurrencias(texto, textos);
  tramos_exactos(texto, tramos, lista, codigo, o);
}

std::optional<uint8_t> confianza_que_se_tapa(const Perfil& perfil, uint8_t codigo) noexcept {
  for (uint8_t confianza = 0; confianza < 2; ++confianza)
    if (tapa(accion_de_categoria(perfil, codigo, confianza))) return confianza;
  // A threshold above 2 cannot hold the surest spans back.
  const auto w = std::find_if(perfil.propiedades.begin(), perfil.propiedades.end(),
                              [&](const PropiedadesDeCategoria& p) { return p.codigo() == codigo; });
  if (tapa(w != perfil.propiedades.end() ? w->accion_alta() : perfil.accion_por_defecto)) return 2;
  return std::nullopt;
}

void buscar_valores_por_categoria(const Conversacion& conv, std::string_view texto, std::vector<Tramo>& tramos,
                                  std::span<const ValorListado> lista) {
  const std::vector<std::optional<uint8_t>> confianzas = confianzas_de(conv, lista);
  if (confianzas.empty()) return;
  std::vector<std::string_view> textos;
  anadir_textos<ValorListado>(textos, lista);
  anadir_candidatos(tramos, candidatos(texto, lista, confianzas, ocurrencias(texto, textos)), lista.size());
}

}  // namespace motor
