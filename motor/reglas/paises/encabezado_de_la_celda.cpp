#include "motor/reglas/paises/encabezado_de_la_celda.h"

#include <algorithm>

namespace motor {
namespace {

constexpr size_t kLineasHaciaArriba = 64;

std::string_view sin_retornos_finales(std::string_view linea) {
  while (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
  return linea;
}

bool es_regla(std::string_view linea) {
  return std::all_of(linea.begin(), linea.end(), [](char c) {
    return c == '\t' || c == ' ' || c == '+' || c == '-' || c == ':' || c == '|';
  });
}

}  // namespace

std::optional<std::string_view> encabezado_de_la_celda(std::string_view texto, size_t inicio, size_t fin) {
  if (inicio > fin || fin > texto.size()) return std::nullopt;
  size_t a = inicio;
  while (a > 0 && texto[a - 1] == ' ') --a;
  size_t b = fin;
  while (b < texto.size() && texto[b] == ' ') ++b;
  if (a > 0) {
    const char c = texto[a - 1];
    if (c != '\t' && c != '\n' && c != ',' && c != ';' && c != '|') return std::nullopt;
  }
  if (b < texto.size()) {
    const char c = texto[b];
    if (c != '\t' && c != '\n' && c != '\r' && c != ',' && c != ';' && c != '|') return std::nullopt;
  }
  return encabezado_de_la_columna(texto, inicio);
}

std::optional<std::string_view> encabezado_de_la_columna(std::string_view texto, size_t p) {
  if (p > texto.size()) return std::nullopt;
  const size_t antes = p == 0 ? std::string_view::npos : texto.rfind('\n', p - 1);
  const size_t desde = antes == std::string_view::npos ? 0 : antes + 1;
  const size_t salto = texto.find('\n', p);
  const size_t hasta = salto == std::string_view::npos ? texto.size() : salto;
  const std::string_view linea = sin_retornos_finales(texto.substr(desde, hasta - desde));

  char separador = 0;
  for (char c : {'\t', '|', ';', ','})
    if (linea.find(c) != std::string_view::npos) {
      separador = c;
      break;
    }
  if (separador == 0) return std::nullopt;
  const auto total = std::count(linea.begin(), linea.end(), separador);
  const size_t hasta_p = std::min(p - desde, linea.size());
  const auto columna = std::count(linea.begin(), linea.begin() + static_cast<std::ptrdiff_t>(hasta_p), separador);
  const bool cuenta_fija = separador == ';' || separador == ',';

  std::optional<std::string_view> recordada;
  size_t inicio_de_linea = desde;
  for (size_t n = 0; n < kLineasHaciaArriba && inicio_de_linea > 0; ++n) {
    const size_t fin_arriba = inicio_de_linea - 1;  // the line feed ending the line above
    const size_t previo = fin_arriba == 0 ? std::string_view::npos : texto.rfind('\n', fin_arriba - 1);
    const size_t desde_arriba = previo == std::string_view::npos ? 0 : previo + 1;
    const std::string_view arriba = sin_retornos_finales(texto.substr(desde_arriba, fin_arriba - desde_arriba));
    inicio_de_linea = desde_arriba;
    if (arriba.empty() || arriba.find(separador) == std::string_view::npos) break;
    if (cuenta_fija && std::count(arriba.begin(), arriba.end(), separador) != total) break;
    if (es_regla(arriba)) continue;
    recordada = arriba;
  }
  if (!recordada) return std::nullopt;

  std::string_view resto = *recordada;
  for (auto k = columna; k > 0; --k) {
    const size_t s = resto.find(separador);
    if (s == std::string_view::npos) return std::nullopt;
    resto.remove_prefix(s + 1);
  }
  return resto.substr(0, std::min(resto.find(separador), resto.size()));
}

}  // namespace motor
