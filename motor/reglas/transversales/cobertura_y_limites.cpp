#include "motor/reglas/transversales/cobertura_y_limites.h"

#include <algorithm>

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

UnionDeLista empieza_por_union_de_lista(std::string_view texto) noexcept {
  size_t i = 0;
  while (i < texto.size()) {
    size_t siguiente = i;
    if (!es_espacio(leer_caracter(texto, i, &siguiente))) break;
    i = siguiente;
  }
  if (i >= texto.size()) return {};
  if (texto[i] == ',' || texto[i] == ';') return {true, i + 1};
  size_t fin = i;
  while (fin < texto.size()) {
    size_t siguiente = fin;
    if (es_espacio(leer_caracter(texto, fin, &siguiente))) break;
    fin = siguiente;
  }
  const std::string_view palabra = texto.substr(i, fin - i);
  constexpr std::string_view kUniones[] = {"and", "und", "et", "e", "i", "y", "&"};
  if (std::find(std::begin(kUniones), std::end(kUniones), palabra) == std::end(kUniones)) return {};
  return {fin < texto.size(), fin};
}

void RangosConMaximos::preparar() {
  // The lists handed in are a few runs in start order (one per pass that added spans), which
  // a merge of the runs orders in a few linear sweeps; the order among equal starts is never
  // read, as a bisection only ever lands between different starts.
  const auto por_inicio = [](const RangoDeBytes& a, const RangoDeBytes& b) { return a.inicio < b.inicio; };
  constexpr size_t kCorridasMaximas = 16;
  size_t cortes[kCorridasMaximas + 1];
  size_t corridas = 0;
  cortes[0] = 0;
  for (size_t i = 1; i < rangos_.size() && corridas < kCorridasMaximas; ++i)
    if (rangos_[i].inicio < rangos_[i - 1].inicio) cortes[++corridas] = i;
  if (corridas == kCorridasMaximas) {
    std::sort(rangos_.begin(), rangos_.end(), por_inicio);
  } else {
    cortes[++corridas] = rangos_.size();
    // cortes[0..corridas] bound the runs; merge neighbours until one run is left.
    while (corridas > 1) {
      size_t quedan = 0;
      for (size_t k = 0; k + 1 < corridas; k += 2) {
        std::inplace_merge(rangos_.begin() + static_cast<std::ptrdiff_t>(cortes[k]),
                           rangos_.begin() + static_cast<std::ptrdiff_t>(cortes[k + 1]),
                           rangos_.begin() + static_cast<std::ptrdiff_t>(cortes[k + 2]), por_inicio);
        cortes[quedan++] = cortes[k];
      }
      if (corridas % 2 == 1) cortes[quedan++] = cortes[corridas - 1];
      cortes[quedan] = rangos_.size();
      corridas = quedan;
    }
  }
  fines_.clear();
  fines_.reserve(rangos_.size());
  uint64_t maximo = 0;
  for (const RangoDeBytes& r : rangos_) fines_.push_back(maximo = std::max(maximo, r.fin));
}

IndiceDeTramos::IndiceDeTramos(std::span<const Tramo> tramos) {
  std::vector<size_t> orden(tramos.size());
  for (size_t i = 0; i < orden.size(); ++i) orden[i] = i;
  // The lists handed in are mostly in order already, which a merge sort would still pay for.
  const auto por_inicio = [&](size_t a, size_t b) { return tramos[a].inicio < tramos[b].inicio; };
  if (!std::is_sorted(orden.begin(), orden.end(), por_inicio)) std::stable_sort(orden.begin(), orden.end(), por_inicio);
  inicios_.reserve(orden.size());
  fines_.reserve(orden.size());
  fines_maximos_.reserve(orden.size());
  numeros_.reserve(orden.size());
  uint64_t maximo = 0;
  for (const size_t i : orden) {
    inicios_.push_back(tramos[i].inicio);
    fines_.push_back(tramos[i].fin);
    fines_maximos_.push_back(maximo = std::max(maximo, tramos[i].fin));
    numeros_.push_back(i);
  }
}

bool RangosConMaximos::solapa(uint64_t inicio, uint64_t fin) const noexcept {
  const auto primero = std::lower_bound(rangos_.begin(), rangos_.end(), fin,
                                        [](const RangoDeBytes& r, uint64_t f) { return r.inicio < f; });
  const size_t antes = static_cast<size_t>(primero - rangos_.begin());
  return antes > 0 && fines_[antes - 1] > inicio;
}

}  // namespace motor
