#include "motor/reglas/organizaciones/marcado_de_organizaciones.h"

#include <algorithm>
#include <array>
#include <bit>

#include "motor/comun/utf8.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/orden_por_inicio.h"
#include "motor/reglas/organizaciones/palabras_de_organizacion.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

// ---- The indexed span list ----

namespace {

// The largest end over previos[desde, hasta), stored at the middle of the range: the node
// of the implicit balanced tree that bisection over the sorted array walks.
template <typename FinDe>
uint64_t llenar_mayor_fin(const auto& previos, const FinDe& fin_de, std::vector<uint64_t>& mayor, size_t desde,
                          size_t hasta) {
  if (desde >= hasta) return 0;
  const size_t medio = desde + (hasta - desde) / 2;
  const uint64_t m = std::max({fin_de(previos[medio]), llenar_mayor_fin(previos, fin_de, mayor, desde, medio),
                               llenar_mayor_fin(previos, fin_de, mayor, medio + 1, hasta)});
  mayor[medio] = m;
  return m;
}

// The end of the prefix of `v` whose elements pass `antes` (std::partition_point), searched
// by galloping on from `dedo` when the prefix reaches it, and from the start otherwise;
// `dedo` is left at the answer.
template <typename V, typename Antes>
size_t fin_del_prefijo(const V* v, size_t n, size_t& dedo, Antes&& antes) {
  size_t desde = dedo <= n && (dedo == 0 || antes(v[dedo - 1])) ? dedo : 0;
  size_t hasta = desde;
  for (size_t paso = 1; hasta < n && antes(v[hasta]); paso *= 2) {
    desde = hasta + 1;
    hasta = std::min(n, desde + paso);
  }
  dedo = static_cast<size_t>(std::partition_point(v + desde, v + hasta, antes) - v);
  return dedo;
}
template <typename V, typename Antes>
size_t fin_del_prefijo(const std::vector<V>& v, size_t& dedo, Antes&& antes) {
  return fin_del_prefijo(v.data(), v.size(), dedo, antes);
}

// The fewest runs whose merging, a pass per halving, costs more than the counting sort's
// passes, which read and write every item twice per digit of the start.
constexpr size_t kCorridasParaContar = 9;

// `v`, items in list order, by start, items of one start in list order, as a stable sort
// gives them. The list comes in a few runs in order of start, one per stage that appended
// to it: where they are few, they are merged two by two, the earlier run first at equal
// starts. `otro` is scratch.
template <typename T>
void ordenar_por_corridas(std::vector<T>& v, std::vector<T>& otro) {
  std::array<size_t, kCorridasParaContar + 1> cortes{};
  size_t corridas = 1;
  for (size_t k = 1; k < v.size(); ++k) {
    if (!(v[k].inicio < v[k - 1].inicio)) continue;
    if (corridas == kCorridasParaContar - 1) {
      ordenar_por_inicio_estable(v);
      return;
    }
    cortes[corridas++] = k;
  }
  cortes[corridas] = v.size();
  if (corridas == 1) return;
  otro.resize(v.size());
  const auto por_inicio = [](const T& a, const T& b) { return a.inicio < b.inicio; };
  while (corridas > 1) {
    size_t hechas = 0;
    for (size_t c = 0; c < corridas; c += 2) {
      const auto a = v.begin() + static_cast<std::ptrdiff_t>(cortes[c]);
      const auto b = v.begin() + static_cast<std::ptrdiff_t>(cortes[std::min(c + 1, corridas)]);
      const auto e = v.begin() + static_cast<std::ptrdiff_t>(cortes[std::min(c + 2, corridas)]);
      std::merge(a, b, b, e, otro.begin() + static_cast<std::ptrdiff_t>(cortes[c]), por_inicio);
      cortes[hechas++] = cortes[c];
    }
    cortes[hechas] = v.size();
    corridas = hechas;
    v.swap(otro);
  }
}

}  // namespace

ListaDeOrganizaciones::ListaDeOrganizaciones(std::vector<Tramo>& tramos)
    : tramos_(tramos), por_indexar_(tramos.size()) {}

// Every span of the list at its making goes into the index of earlier spans: those appended
// since, which come after them in the list, are kept apart.
void ListaDeOrganizaciones::indexar() const {
  indexado_ = true;
  if (!ordenar_previos_por_cifras()) {
    previos_.clear();
    previos_.reserve(por_indexar_);
    for (size_t k = 0; k < por_indexar_; ++k) previos_.push_back({tramos_[k].inicio, static_cast<uint32_t>(k)});
    ordenar_por_corridas(previos_, otros_);
  }
  rehacer_mayores();
}

// A list of many stages, each of which appended its spans over the whole text, comes in more
// runs than merging pays for: it is sorted by two digits of eleven bits of the start, the
// counts of both taken in one read of the list and the first pass read from the list itself,
// so that no copy of it is made to be sorted. Whether it did: not for a short list, one of
// few runs, or a start past both digits.
bool ListaDeOrganizaciones::ordenar_previos_por_cifras() const {
  constexpr unsigned kBits = 11;
  constexpr size_t kCifras = size_t{1} << kBits;
  const size_t n = por_indexar_;
  if (n < 256) return false;
  size_t corridas = 1;
  for (size_t k = 1; k < n && corridas < kCorridasParaContar; ++k) corridas += tramos_[k].inicio < tramos_[k - 1].inicio;
  if (corridas < kCorridasParaContar) return false;
  std::vector<uint32_t> bajas(kCifras + 1), altas(kCifras + 1);
  uint64_t mayor = 0;
  for (size_t k = 0; k < n; ++k) {
    const uint64_t inicio = tramos_[k].inicio;
    mayor = std::max(mayor, inicio);
    ++bajas[(inicio & (kCifras - 1)) + 1];
    ++altas[((inicio >> kBits) & (kCifras - 1)) + 1];
  }
  if (mayor >> (2 * kBits) != 0) return false;
  const size_t usadas = static_cast<size_t>(mayor >> kBits) + 1;
  for (size_t d = 1; d <= kCifras; ++d) bajas[d] += bajas[d - 1];
  for (size_t d = 1; d <= usadas; ++d) altas[d] += altas[d - 1];
  otros_.resize(n);
  for (size_t k = 0; k < n; ++k) {
    const uint64_t inicio = tramos_[k].inicio;
    otros_[bajas[inicio & (kCifras - 1)]++] = {inicio, static_cast<uint32_t>(k)};
  }
  previos_.resize(n);
  for (const Previo& p : otros_) previos_[altas[p.inicio >> kBits]++] = p;
  return true;
}

void ListaDeOrganizaciones::rehacer_mayores() const {
  mayor_fin_.clear();
  // Filled as it is made, not cleared first: every slot is written once.
  mayor_fin_hasta_.clear();
  mayor_fin_hasta_.reserve(previos_.size());
  uint64_t mayor = 0;
  for (const Previo& p : previos_) mayor_fin_hasta_.push_back(mayor = std::max(mayor, fin_de(p)));
}

// Calls cada(posicion) for every earlier span in previos_[desde, hasta) that overlaps
// [inicio, fin); stops, answering true, when cada answers true.
template <typename Cada>
bool ListaDeOrganizaciones::recorrer(size_t desde, size_t hasta, uint64_t inicio, uint64_t fin, Cada& cada) const {
  if (desde >= hasta) return false;
  const size_t medio = desde + (hasta - desde) / 2;
  if (mayor_fin_[medio] <= inicio) return false;
  if (recorrer(desde, medio, inicio, fin, cada)) return true;
  if (previos_[medio].inicio >= fin) return false;
  if (fin_de(previos_[medio]) > inicio && cada(previos_[medio].posicion)) return true;
  return recorrer(medio + 1, hasta, inicio, fin, cada);
}

// The same walk, in the same order. The spans that start before `fin` are a prefix of the
// index; the largest end of each prefix says how far back one may still reach `inicio`.
// Most questions meet none, or a few right before `fin`: those are read straight off the
// index, and only a question that would go further back takes the tree, so that no long
// span early in the text makes every later question walk back to it.
template <typename Cada>
bool ListaDeOrganizaciones::recorrer_solapados(uint64_t inicio, uint64_t fin, Cada& cada) const {
  constexpr size_t kPasosAtras = 16;
  asegurar_indice();
  const size_t hasta = fin_del_prefijo(previos_, dedo_previos_, [&](const Previo& p) { return p.inicio < fin; });
  size_t desde = hasta;
  while (desde > 0 && mayor_fin_hasta_[desde - 1] > inicio) {
    if (hasta - desde >= kPasosAtras) {
      // Most calls never get here: the tree is made on the first question that does.
      if (mayor_fin_.size() != previos_.size()) {
        mayor_fin_.assign(previos_.size(), 0);
        llenar_mayor_fin(previos_, [this](const Previo& p) { return fin_de(p); }, mayor_fin_, 0, previos_.size());
      }
      return recorrer(0, previos_.size(), inicio, fin, cada);
    }
    --desde;
  }
  for (size_t k = desde; k < hasta; ++k)
    if (fin_de(previos_[k]) > inicio && cada(previos_[k].posicion)) return true;
  return false;
}

// One pass over the spans present at the list's making, in list order: where each run in
// order of start begins, and the largest end of each run's prefixes. Whether they are few.
bool ListaDeOrganizaciones::preparar_corridas() const {
  if (corridas_preparadas_) return !cortes_.empty();
  corridas_preparadas_ = true;
  mayor_fin_en_corrida_.resize(por_indexar_);
  uint64_t mayor = 0;
  for (size_t k = 0; k < por_indexar_; ++k) {
    const Tramo& t = tramos_[k];
    if (k == 0 || t.inicio < tramos_[k - 1].inicio) {
      if (cortes_.size() == kCorridasParaContar - 1) {
        cortes_.clear();
        return false;
      }
      cortes_.push_back(k);
      mayor = 0;
    }
    mayor_fin_en_corrida_[k] = mayor = std::max(mayor, t.fin);
  }
  cortes_.push_back(por_indexar_);
  dedos_de_corridas_.assign(cortes_.size() - 1, 0);
  return true;
}

// A span overlaps [inicio, fin) when, in its run, the largest end of the spans starting
// before `fin` passes `inicio`: the same answer as the index's, read run by run.
// The questions come mostly in text order, each a span or two on from the last in every
// run: the finger is stepped on a few spans before it gallops, and set back only when the
// question goes back.
bool ListaDeOrganizaciones::solapa_en_corridas(uint64_t inicio, uint64_t fin) const noexcept {
  constexpr size_t kPasos = 4;
  if (cortes_.size() < 2) return false;
  const auto antes = [&](const Tramo& t) { return t.inicio < fin; };
  const Tramo* const datos = tramos_.data();
  const auto en_corrida = [&](size_t c) {
    const size_t desde = cortes_[c], hasta = cortes_[c + 1];
    size_t& dedo = dedos_de_corridas_[c];
    size_t k = desde + dedo;
    if (k > desde && !antes(datos[k - 1])) {
      k = desde + fin_del_prefijo(datos + desde, hasta - desde, dedo, antes);
    } else {
      const size_t tope = std::min(hasta, k + kPasos);
      while (k < tope && antes(datos[k])) ++k;
      if (k == tope && k < hasta) k = desde + fin_del_prefijo(datos + desde, hasta - desde, dedo = k - desde, antes);
      dedo = k - desde;
    }
    return k > desde && mayor_fin_en_corrida_[k - 1] > inicio;
  };
  // The run that answered the last question is asked first: a text's names lie mostly over
  // spans of one stage.
  if (en_corrida(ultima_corrida_)) return true;
  for (size_t c = 0; c + 1 < cortes_.size(); ++c) {
    if (c != ultima_corrida_ && en_corrida(c)) {
      ultima_corrida_ = c;
      return true;
    }
  }
  return false;
}

// Before any span is removed and while no other question has made the index, a list of a few
// runs in order of start is asked run by run: a call that asks only this question, as over a
// text whose names lie over spans found before, sorts none of them.
bool ListaDeOrganizaciones::solapa(uint64_t inicio, uint64_t fin) const noexcept {
  if (retiradas_ == 0 && !indexado_ && preparar_corridas()) {
    if (solapa_en_corridas(inicio, fin)) return true;
  } else {
    auto alguno = [](uint32_t) { return true; };
    if (recorrer_solapados(inicio, fin, alguno)) return true;
  }
  return recorrer_nuevos(inicio, fin, [&](uint64_t a, uint64_t b) { return b > inicio && a < fin; });
}

bool ListaDeOrganizaciones::Cobertura::cubre(uint64_t posicion) noexcept {
  lista_.asegurar_indice();
  const size_t previos =
      fin_del_prefijo(lista_.previos_, dedo_previos_, [&](const Previo& p) { return p.inicio <= posicion; });
  if (previos > 0 && lista_.mayor_fin_hasta_[previos - 1] > posicion) return true;
  // The appended spans lie apart, by start in the array and in the tree: of each, only the
  // last one starting at or before the position can reach past it.
  const std::vector<Nuevo>& en_orden = lista_.nuevos_en_orden_;
  const size_t nuevos = fin_del_prefijo(en_orden, dedo_nuevos_, [&](const Nuevo& n) { return n.inicio <= posicion; });
  if (nuevos > 0 && en_orden[nuevos - 1].fin > posicion) return true;
  if (lista_.nuevos_.empty()) return false;
  const auto tras = lista_.nuevos_.upper_bound(posicion);
  return tras != lista_.nuevos_.begin() && std::prev(tras)->second > posicion;
}

// The walk starts at the first appended span that may end after `inicio`: the appended spans
// lie apart, so only the last one starting at or before `inicio` can reach past it. Of two spans of one start, the one in the array came first, as the tree takes only
// a span that starts at or before every start kept already; so the merged walk meets them in
// the order they were appended.
template <typename Cada>
bool ListaDeOrganizaciones::recorrer_nuevos(uint64_t inicio, uint64_t fin, Cada&& cada) const {
  auto v = nuevos_en_orden_.begin() + static_cast<std::ptrdiff_t>(fin_del_prefijo(
                                          nuevos_en_orden_, dedo_nuevos_, [&](const Nuevo& n) { return n.inicio <= inicio; }));
  if (nuevos_.empty()) {
    if (v != nuevos_en_orden_.begin() && std::prev(v)->fin > inicio) --v;
    for (; v != nuevos_en_orden_.end() && v->inicio < fin; ++v)
      if (cada(v->inicio, v->fin)) return true;
    return false;
  }
  // Only the last span appended of those starting at or before `inicio` is looked at: the
  // later start of the two stores', or the tree's at one start.
  auto p = nuevos_.upper_bound(inicio);
  const bool de_v = v != nuevos_en_orden_.begin() && (p == nuevos_.begin() || std::prev(v)->inicio > std::prev(p)->first);
  if (de_v) {
    if (std::prev(v)->fin > inicio) --v;
  } else if (p != nuevos_.begin() && std::prev(p)->second > inicio) {
    --p;
  }
  for (;;) {
    const bool hay_v = v != nuevos_en_orden_.end() && v->inicio < fin;
    const bool hay_p = p != nuevos_.end() && p->first < fin;
    if (!hay_v && !hay_p) return false;
    if (hay_v && (!hay_p || v->inicio <= p->first)) {
      if (cada(v->inicio, v->fin)) return true;
      ++v;
    } else {
      if (cada(p->first, p->second)) return true;
      ++p;
    }
  }
}

std::vector<Tramo> ListaDeOrganizaciones::solapados(uint64_t inicio, uint64_t fin) const {
  std::vector<Tramo> salida;
  llenar_solapados(inicio, fin, salida);
  return salida;
}

std::vector<Tramo>& ListaDeOrganizaciones::solapados_en_borrador(uint64_t inicio, uint64_t fin) {
  llenar_solapados(inicio, fin, borrador_);
  return borrador_;
}

std::vector<Tramo>* ListaDeOrganizaciones::solapados_de_organizacion_sin_cubrir(uint64_t inicio, uint64_t fin) {
  std::vector<uint32_t>& posiciones = posiciones_;
  posiciones.clear();
  auto cada = [&](uint32_t posicion) {
    const Tramo& t = tramos_[posicion];
    if (t.categoria != categoria::kOrganizacion || (t.inicio <= inicio && t.fin >= fin)) return true;
    posiciones.push_back(posicion);
    return false;
  };
  if (recorrer_solapados(inicio, fin, cada)) return nullptr;
  if (recorrer_nuevos(inicio, fin, [&](uint64_t a, uint64_t b) { return b > inicio && a <= inicio && b >= fin; }))
    return nullptr;
  reunir_solapados(inicio, fin, borrador_);
  return &borrador_;
}

std::optional<RangoDeBytes> ListaDeOrganizaciones::cubierta_por(uint64_t inicio, uint64_t fin) const {
  std::optional<RangoDeBytes> cubierta;
  auto cada = [&](uint32_t posicion) {
    const Tramo& t = tramos_[posicion];
    if (t.inicio <= inicio && t.fin >= fin) cubierta = RangoDeBytes{t.inicio, t.fin};
    return cubierta.has_value();
  };
  if (recorrer_solapados(inicio, fin, cada)) return cubierta;
  recorrer_nuevos(inicio, fin, [&](uint64_t a, uint64_t b) {
    if (a <= inicio && b >= fin) cubierta = RangoDeBytes{a, b};
    return cubierta.has_value();
  });
  return cubierta;
}

void ListaDeOrganizaciones::llenar_solapados(uint64_t inicio, uint64_t fin, std::vector<Tramo>& salida) const {
  // Asked for every candidate name: the positions are gathered in storage kept from call
  // to call.
  std::vector<uint32_t>& posiciones = posiciones_;
  posiciones.clear();
  auto cada = [&](uint32_t posicion) {
    posiciones.push_back(posicion);
    return false;
  };
  recorrer_solapados(inicio, fin, cada);
  reunir_solapados(inicio, fin, salida);
}

void ListaDeOrganizaciones::reunir_solapados(uint64_t inicio, uint64_t fin, std::vector<Tramo>& salida) const {
  std::sort(posiciones_.begin(), posiciones_.end());
  salida.clear();
  for (uint32_t k : posiciones_) salida.push_back(tramos_[k]);
  recorrer_nuevos(inicio, fin, [&](uint64_t a, uint64_t b) {
    if (b > inicio) salida.push_back({a, b, categoria::kOrganizacion, 1, 0});
    return false;
  });
}

void ListaDeOrganizaciones::anadir(uint64_t inicio, uint64_t fin) {
  tramos_.push_back({inicio, fin, categoria::kOrganizacion, 1, 0});
  const bool en_orden = (nuevos_en_orden_.empty() || nuevos_en_orden_.back().inicio < inicio) &&
                        (nuevos_.empty() || std::prev(nuevos_.end())->first < inicio);
  if (en_orden) {
    nuevos_en_orden_.push_back({inicio, fin});
  } else {
    nuevos_.emplace(inicio, fin);
  }
}

// The spans kept move down the list by the number removed before them, which keeps the
// index's order of start and then position: the index of the spans present at its making is
// filtered, and only those appended since, which come after all of them in the list, are
// sorted and merged in after the ones of equal start, as a fresh index would order them.
template <typename Quitar>
void ListaDeOrganizaciones::retirar(Quitar&& quitar) {
  constexpr uint32_t kRetirada = UINT32_MAX;
  // The index follows the spans' new positions: it is made first if it was not yet.
  asegurar_indice();
  std::vector<uint32_t>& nueva = posiciones_;
  nueva.resize(tramos_.size());
  size_t quedan = 0;
  for (size_t k = 0; k < tramos_.size(); ++k) {
    if (quitar(tramos_[k])) {
      nueva[k] = kRetirada;
      continue;
    }
    nueva[k] = static_cast<uint32_t>(quedan);
    if (quedan != k) tramos_[quedan] = tramos_[k];
    ++quedan;
  }
  tramos_.resize(quedan);
  ++retiradas_;
  const size_t indexados = previos_.size();
  size_t m = 0;
  for (const Previo& p : previos_)
    if (nueva[p.posicion] != kRetirada) previos_[m++] = {p.inicio, nueva[p.posicion]};
  previos_.resize(m);
  otros_.clear();
  for (size_t k = indexados; k < nueva.size(); ++k)
    if (nueva[k] != kRetirada) otros_.push_back({tramos_[nueva[k]].inicio, nueva[k]});
  if (!otros_.empty()) {
    ordenar_por_inicio_estable(otros_);
    std::vector<Previo> juntos(previos_.size() + otros_.size());
    std::merge(previos_.begin(), previos_.end(), otros_.begin(), otros_.end(), juntos.begin(),
               [](const Previo& a, const Previo& b) { return a.inicio < b.inicio; });
    previos_.swap(juntos);
  }
  nuevos_en_orden_.clear();
  nuevos_.clear();
  rehacer_mayores();
}

void ListaDeOrganizaciones::quitar_dentro(uint64_t desde, uint64_t hasta) {
  const auto dentro = [&](const Tramo& t) { return desde <= t.inicio && t.fin <= hasta; };
  bool alguno = false;
  for (const Tramo& t : solapados(desde, hasta)) alguno = alguno || dentro(t);
  if (alguno) retirar(dentro);
}

void ListaDeOrganizaciones::quitar_personas_de_una_palabra(std::string_view texto, uint64_t desde, uint64_t hasta) {
  const auto de_una_palabra = [&](const Tramo& t) { return !conservar_tramo_de_persona(texto, desde, hasta, t); };
  bool alguno = false;
  for (const Tramo& t : solapados(desde, hasta)) alguno = alguno || de_una_palabra(t);
  if (alguno) retirar(de_una_palabra);
}

void anadir_organizacion_si_libre(ListaDeOrganizaciones& lista, uint64_t inicio, uint64_t fin) {
  if (!lista.solapa(inicio, fin)) lista.anadir(inicio, fin);
}

// ---- Wrapping names ----

namespace {

// The run of letters and digits that begins at `desde`.
std::string_view primera_palabra_alfanumerica(std::string_view texto, uint64_t desde, uint64_t hasta) {
  size_t pos = desde, sig;
  while (pos < hasta && es_letra_o_cifra(leer_caracter(texto, pos, &sig))) pos = sig;
  return texto.substr(desde, pos - desde);
}

bool hay_vacia_antes(std::string_view texto, uint64_t desde, uint64_t hasta) {
  size_t pos = desde, sig;
  while (pos < hasta) {
    if (!es_letra_o_cifra(leer_caracter(texto, pos, &sig))) {
      pos = sig;
      continue;
    }
    const std::string_view w = primera_palabra_alfanumerica(texto, pos, hasta);
    if (en_lista(listas_de_organizacion().vacias, plegar_texto(w))) return true;
    pos += w.size();
  }
  return false;
}

// Whether the first word of an inner organisation span lets the gap before it be marked.
bool abre_hueco(std::string_view primera) {
  if (primera.empty()) return false;
  const std::string f = plegar_texto(primera);
  const ListasDeOrganizacion& l = listas_de_organizacion();
  return es_palabra_comun_indexada(f).has_value() || en_lista(l.genericas, f) || en_lista(l.relleno, f) ||
         en_grupo(l.formas_juridicas, quitar_puntos(f)) || en_grupo(l.nucleos_iniciales, f) ||
         en_grupo(l.nucleos_finales, f) || en_lista(l.genericas_d, f);
}

// Where the word that begins at `pos` ends: the next white space, or `hasta`.
size_t fin_de_pieza(std::string_view texto, size_t pos, size_t hasta) {
  size_t sig;
  while (pos < hasta && !es_espacio(leer_caracter(texto, pos, &sig))) pos = sig;
  return pos;
}

bool se_omite_al_principio(std::string_view pieza) {
  const std::string_view w = recortar_no_alfanumericos(pieza);
  if (w.empty() || !empieza_por_mayuscula_de_organizacion(w)) return true;
  const std::string f = plegar_texto(w);
  const ListasDeOrganizacion& l = listas_de_organizacion();
  return en_lista(l.iniciales_omitidas_b, f) || en_lista(l.vacias, f) || en_lista(l.iniciales_omitidas, f) ||
         en_lista(l.relleno, f) || es_palabra_comun(w);
}

bool marcar_hueco(ListaDeOrganizaciones& lista, std::string_view texto, uint64_t g0, uint64_t g1) {
  for (;;) {
    size_t sig;
    while (g0 < g1 && es_espacio(leer_caracter(texto, g0, &sig))) g0 = sig;
    if (g0 >= g1) break;
    const size_t fin = fin_de_pieza(texto, g0, g1);
    if (!se_omite_al_principio(texto.substr(g0, fin - g0))) break;
    g0 = fin;
  }
  const std::string_view resto = recortar_espacios(texto.substr(g0, g1 - g0));
  if (resto.empty() || !tiene_letra_o_cifra(resto)) return false;
  const uint64_t a = static_cast<uint64_t>(resto.data() - texto.data());
  lista.anadir(a, a + resto.size());
  return true;
}

void ordenar(std::vector<Tramo>& pares) {
  std::sort(pares.begin(), pares.end(),
            [](const Tramo& a, const Tramo& b) { return a.inicio != b.inicio ? a.inicio < b.inicio : a.fin < b.fin; });
}

}  // namespace

bool marcar_organizacion_envolvente(ListaDeOrganizaciones& lista, std::string_view texto, uint64_t inicio,
                                    uint64_t fin) {
  std::vector<Tramo>* const solapados = lista.solapados_de_organizacion_sin_cubrir(inicio, fin);
  return solapados != nullptr && marcar_organizacion_envolvente_en(lista, texto, inicio, fin, *solapados);
}

bool marcar_organizacion_envolvente_en(ListaDeOrganizaciones& lista, std::string_view texto, uint64_t inicio,
                                       uint64_t fin, std::vector<Tramo>& dentro) {
  if (dentro.empty()) {
    lista.anadir(inicio, fin);
    return true;
  }
  for (const Tramo& t : dentro)
    if (t.inicio > inicio && hay_vacia_antes(texto, inicio, t.inicio)) return false;
  ordenar(dentro);
  std::vector<RangoDeBytes> huecos;
  uint64_t cursor = inicio;
  for (const Tramo& t : dentro) {
    if (cursor < t.inicio && abre_hueco(primera_palabra_alfanumerica(texto, t.inicio, t.fin)))
      huecos.push_back({cursor, t.inicio});
    cursor = std::max(cursor, t.fin);
  }
  if (cursor < fin) huecos.push_back({cursor, fin});
  bool alguno = false;
  for (const RangoDeBytes& h : huecos) alguno = marcar_hueco(lista, texto, h.inicio, h.fin) || alguno;
  return alguno;
}

void marcar_huecos_como_organizacion(ListaDeOrganizaciones& lista, std::string_view texto, uint64_t inicio,
                                     uint64_t fin) {
  std::vector<Tramo>& dentro = lista.solapados_en_borrador(inicio, fin);
  for (const Tramo& t : dentro)
    if (t.categoria != categoria::kOrganizacion || t.inicio < inicio) return;
  ordenar(dentro);
  std::vector<RangoDeBytes> huecos;
  uint64_t cursor = inicio;
  for (const Tramo& t : dentro) {
    if (cursor < t.inicio) huecos.push_back({cursor, t.inicio});
    cursor = std::max(cursor, t.fin);
  }
  if (cursor < fin) huecos.push_back({cursor, fin});
  auto se_recorta = [](char32_t c) { return es_espacio(c) || c == U',' || c == U'&'; };
  for (RangoDeBytes h : huecos) {
    size_t sig, antes;
    while (h.inicio < h.fin && se_recorta(leer_caracter(texto, h.inicio, &sig))) h.inicio = sig;
    while (h.fin > h.inicio && se_recorta(leer_caracter_anterior(texto, h.fin, &antes))) h.fin = antes;
    if (h.inicio < h.fin) lista.anadir(h.inicio, h.fin);
  }
}

uint64_t fin_con_punto(std::string_view texto, uint64_t fin) {
  // Without a full stop right after the name there is nothing to take in: the last word is
  // only read to decide on one.
  if (fin >= texto.size() || texto[fin] != '.') return fin;
  auto separa = [](char32_t c) { return es_espacio(c) || c == U','; };
  uint64_t b = fin;
  size_t antes;
  if (b > 0 && separa(leer_caracter_anterior(texto, b, &antes))) b = antes;
  uint64_t a = b;
  while (a > 0 && !separa(leer_caracter_anterior(texto, a, &antes))) a = antes;
  const std::string_view ultima = texto.substr(a, b - a);
  if (ultima.find('.') == std::string_view::npos && parece_sigla(ultima)) return fin;
  return fin < texto.size() && texto[fin] == '.' ? fin + 1 : fin;
}

void quitar_tramos_dentro(std::vector<Tramo>& tramos, uint64_t desde, uint64_t hasta) {
  std::erase_if(tramos, [&](const Tramo& t) { return desde <= t.inicio && t.fin <= hasta; });
}

bool conservar_tramo_de_persona(std::string_view texto, uint64_t desde, uint64_t hasta, const Tramo& t) noexcept {
  if (t.categoria != categoria::kPersona || t.inicio < desde || t.fin > hasta || !tramo_en_el_texto(texto, t)) return true;
  const std::string_view v = texto.substr(t.inicio, t.fin - t.inicio);
  for (size_t pos = 0, sig; pos < v.size(); pos = sig)
    if (es_espacio(leer_caracter(v, pos, &sig))) return true;
  return false;
}

}  // namespace motor
