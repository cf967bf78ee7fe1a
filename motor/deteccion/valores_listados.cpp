#include "motor/deteccion/valores_listados.h"

#include <algorithm>
#include <array>

#include "motor/comun/utf8.h"
#include "motor/deteccion/etapas.h"
#include "motor/nucleo/orden_de_tramos.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"
#include "motor/deteccion/eleccion_de_tramos.h"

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
// walk of the text per entry.
struct Ocurrencia {
  size_t valor;
  size_t inicio;
};

template <typename Valor>
std::vector<Ocurrencia> ocurrencias(std::string_view texto, std::span<const Valor> valores,
                                    std::string_view (*texto_de)(const Valor&)) {
  std::vector<Ocurrencia> r;
  std::vector<std::pair<uint16_t, size_t>> por_prefijo;  // first two bytes -> index
  for (size_t i = 0; i < valores.size(); ++i) {
    const std::string_view v = texto_de(valores[i]);
    if (v.size() == 1) {
      for (size_t p = texto.find(v); p != std::string_view::npos; p = texto.find(v, p + 1)) r.push_back({i, p});
    } else if (v.size() >= 2) {
      por_prefijo.emplace_back(static_cast<uint16_t>(static_cast<unsigned char>(v[0]) | static_cast<unsigned char>(v[1]) << 8), i);
    }
  }
  if (por_prefijo.empty() || texto.size() < 2) return r;
  std::sort(por_prefijo.begin(), por_prefijo.end());
  std::vector<uint64_t> hay(1024, 0);
  // Most bytes of a text begin no value at all (lower-case letters, blanks): a table of the
  // first bytes lets the walk step over them before it reads a second byte.
  std::array<bool, 256> empieza{};
  for (const auto& [prefijo, i] : por_prefijo) {
    hay[prefijo >> 6] |= uint64_t{1} << (prefijo & 63);
    empieza[prefijo & 0xFF] = true;
  }
  const auto* t = reinterpret_cast<const unsigned char*>(texto.data());
  const size_t ultimo = texto.size() - 1;
  for (size_t p = 0; p < ultimo; ++p) {
    while (p < ultimo && !empieza[t[p]]) ++p;
    if (p == ultimo) break;
    const uint16_t prefijo = static_cast<uint16_t>(t[p] | t[p + 1] << 8);
    if ((hay[prefijo >> 6] >> (prefijo & 63) & 1) == 0) continue;
    auto k = std::lower_bound(por_prefijo.begin(), por_prefijo.end(), std::pair<uint16_t, size_t>(prefijo, 0));
    for (; k != por_prefijo.end() && k->first == prefijo; ++k) {
      const std::string_view v = texto_de(valores[k->second]);
      if (texto.substr(p, v.size()) == v) r.push_back({k->second, p});
    }
  }
  return r;
}

std::string_view texto_del_listado(const ValorListado& v) { return v.valor; }
std::string_view texto_exacto(const std::string& v) { return v; }

// Every whole-word occurrence of each entry the profile covers.
std::vector<Candidato> candidatos(const Conversacion& conv, std::string_view texto,
                                  std::span<const ValorListado> lista) {
  std::vector<std::optional<uint8_t>> confianzas(lista.size());
  bool alguna = false;
  for (size_t e = 0; e < lista.size(); ++e) {
    const ValorListado& v = lista[e];
    if (v.valor.empty() || !se_busca_con_grupos(v.categoria, conv.contexto.grupos_de_paises)) continue;
    confianzas[e] = confianza_que_se_tapa(conv.contexto, v.categoria);
    alguna = alguna || confianzas[e].has_value();
  }
  std::vector<Candidato> r;
  if (!alguna) return r;
  for (const Ocurrencia& o : ocurrencias(texto, lista, texto_del_listado)) {
    if (!confianzas[o.valor]) continue;
    const ValorListado& v = lista[o.valor];
    const uint64_t fin = o.inicio + v.valor.size();
    if (es_limite_de_palabra(texto, o.inicio, fin)) r.push_back({o.inicio, fin, o.valor, v.categoria, *confianzas[o.valor]});
  }
  return r;
}

}  // namespace

bool hay_valores_listados(const Conversacion& c) {
  const AlmacenDeMarcadores& a = c.almacen;
  return !a.valores_exactos.empty() || !a.referencias_exactas.empty() || !a.valores_por_categoria.empty() ||
         !a.valores_recordados.empty();
}

void anadir_valores_listados(Conversacion& c, std::string_view texto, std::vector<Tramo>& tramos) {
  const AlmacenDeMarcadores& a = c.almacen;
  if (!a.valores_exactos.empty()) buscar_valores_exactos(texto, tramos, a.valores_exactos, categoria::kTelefono);
  if (!a.referencias_exactas.empty()) buscar_valores_exactos(texto, tramos, a.referencias_exactas, categoria::kIdentificador);
  if (!a.valores_por_categoria.empty()) buscar_valores_por_categoria(c, texto, tramos, a.valores_por_categoria);
  if (!a.valores_recordados.empty()) buscar_valores_por_categoria(c, texto, tramos, a.valores_recordados);
}

void buscar_valores_exactos(std::string_view texto, std::vector<Tramo>& tramos, std::span<const std::string> lista,
                            uint8_t codigo) {
  std::vector<Ocurrencia> o = ocurrencias(texto, lista, texto_exacto);
  // By string, then by start: each string takes its occurrences left to right, the next one
  // searched from the end of the last, as a find loop per string does.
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
  std::vector<Candidato> c = candidatos(conv, texto, lista);
  if (c.empty()) return;
  std::stable_sort(c.begin(), c.end(), [](const Candidato& x, const Candidato& y) {
    return x.inicio != y.inicio ? x.inicio < y.inicio : x.entrada < y.entrada;
  });

  std::vector<Tramo> copia(tramos.begin(), tramos.end());
  std::stable_sort(copia.begin(), copia.end(), [](const Tramo& x, const Tramo& y) { return x.inicio < y.inicio; });
  // The furthest end among the first i + 1 copies: the first copy that can reach a
  // candidate is found by binary search, and the walk stops at the first one past its end.
  std::vector<uint64_t> fin_mayor(copia.size());
  for (size_t i = 0; i < copia.size(); ++i) fin_mayor[i] = std::max(copia[i].fin, i ? fin_mayor[i - 1] : 0);

  std::vector<Candidato> aceptados;
  for (const Candidato& k : c) {
    bool rechazado = false;
    size_t i = size_t(std::upper_bound(fin_mayor.begin(), fin_mayor.end(), k.inicio) - fin_mayor.begin());
    for (; i < copia.size() && copia[i].inicio < k.fin && !rechazado; ++i)
      if (copia[i].fin > k.inicio && !deja_pasar(copia[i], k)) rechazado = true;
    if (!rechazado) aceptados.push_back(k);
  }
  std::stable_sort(aceptados.begin(), aceptados.end(), [](const Candidato& x, const Candidato& y) {
    return x.entrada != y.entrada ? x.entrada < y.entrada : x.inicio < y.inicio;
  });
  for (const Candidato& k : aceptados) tramos.push_back({k.inicio, k.fin, k.categoria, k.confianza, 0});
}

}  // namespace motor
