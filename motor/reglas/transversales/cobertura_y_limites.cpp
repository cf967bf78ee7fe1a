#include "motor/reglas/transversales/cobertura_y_limites.h"

#include <algorithm>

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

bool en_limites_de_palabra(std::string_view texto, size_t inicio, size_t fin) noexcept {
  size_t otro = 0;
  if (inicio > 0 && inicio <= texto.size() && es_letra_o_cifra(leer_caracter_anterior(texto, inicio, &otro)))
    return false;
  return !(fin < texto.size() && es_letra_o_cifra(leer_caracter(texto, fin, &otro)));
}

Pieza recortar_a_caracteres_de_palabra(std::string_view texto) noexcept {
  size_t primero = texto.size(), ultimo = 0;
  for (size_t i = 0; i < texto.size();) {
    size_t siguiente = i;
    const char32_t c = leer_caracter(texto, i, &siguiente);
    if (es_caracter_de_palabra(c)) {
      if (primero == texto.size()) primero = i;
      ultimo = siguiente;
    }
    i = siguiente > i ? siguiente : i + 1;
  }
  if (primero == texto.size()) return {};
  return {primero, ultimo - primero};
}

MascaraDeCubiertos mascara_de_cubiertos(size_t largo, std::span<const Tramo> tramos) {
  MascaraDeCubiertos m;
  m.marcas.assign(largo, 0);
  for (const Tramo& t : tramos) {
    if (t.inicio >= t.fin) {
      m.vacios.push_back(t.inicio);
    } else if (t.inicio < largo) {
      std::fill(m.marcas.begin() + static_cast<std::ptrdiff_t>(t.inicio),
                m.marcas.begin() + static_cast<std::ptrdiff_t>(std::min<uint64_t>(t.fin, largo)), uint8_t{1});
    }
  }
  return m;
}

bool toca_lo_cubierto(const MascaraDeCubiertos& m, uint64_t a, uint64_t b) noexcept {
  const uint64_t hasta = std::min<uint64_t>(b, m.marcas.size());
  for (uint64_t i = a; i < hasta; ++i)
    if (m.marcas[i]) return true;
  return std::any_of(m.vacios.begin(), m.vacios.end(), [&](uint64_t p) { return a < p && p < b; });
}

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
  std::sort(rangos_.begin(), rangos_.end(), [](const RangoDeBytes& a, const RangoDeBytes& b) { return a.inicio < b.inicio; });
  fines_.clear();
  fines_.reserve(rangos_.size());
  uint64_t maximo = 0;
  for (const RangoDeBytes& r : rangos_) fines_.push_back(maximo = std::max(maximo, r.fin));
}

IndiceDeTramos::IndiceDeTramos(std::span<const Tramo> tramos) {
  std::vector<size_t> orden(tramos.size());
  for (size_t i = 0; i < orden.size(); ++i) orden[i] = i;
  std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) { return tramos[a].inicio < tramos[b].inicio; });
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
