#include "motor/reglas/personas/lineas_y_celdas.h"

#include <algorithm>
#include <cstring>

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

RangoDeBytes recortar(std::string_view texto, uint64_t a, uint64_t b) noexcept {
  while (a < b) {
    size_t sig;
    if (!es_espacio(leer_caracter(texto, a, &sig))) break;
    a = sig;
  }
  while (b > a) {
    size_t ini;
    if (!es_espacio(leer_caracter_anterior(texto, b, &ini))) break;
    b = ini;
  }
  return {a, b};
}

}  // namespace

SeparadorDeLinea separador_de_la_linea(std::string_view texto, uint64_t inicio, uint64_t fin) noexcept {
  size_t tabs = 0, barras = 0, puntos_y_coma = 0, comas = 0;
  for (uint64_t p = inicio; p < fin; ++p) {
    switch (texto[p]) {
      case '\t': ++tabs; break;
      case '|': ++barras; break;
      case ';': ++puntos_y_coma; break;
      case ',': ++comas; break;
      default: break;
    }
  }
  if (tabs >= 1) return {'\t', 0};
  if (barras >= 2) return {'|', 0};
  if (barras >= 1) return {'|', 1};
  if (puntos_y_coma >= 1) return {';', 1};
  if (comas >= 1) return {',', 1};
  return {};
}

CeldasDeFila celdas_de_la_fila(std::string_view texto, uint64_t inicio, uint64_t fin, char separador) {
  CeldasDeFila celdas;
  for (uint64_t desde = inicio;;) {
    const void* s = desde < fin ? std::memchr(texto.data() + desde, separador, fin - desde) : nullptr;
    const uint64_t hasta = s ? static_cast<uint64_t>(static_cast<const char*>(s) - texto.data()) : fin;
    celdas.push_back(recortar(texto, desde, hasta));
    if (!s) break;
    desde = hasta + 1;
  }
  if (separador == '|' && !celdas.empty()) {
    const auto vacia = [](const RangoDeBytes& r) { return r.inicio == r.fin; };
    if (vacia(celdas.front())) {
      celdas.erase(celdas.begin());
      if (!celdas.empty() && vacia(celdas.back())) celdas.pop_back();
    } else if (vacia(celdas.back())) {
      celdas.pop_back();
    }
  }
  return celdas;
}

bool es_fila_separadora(std::string_view texto, const CeldasDeFila& celdas) noexcept {
  if (celdas.empty()) return false;
  for (const RangoDeBytes& c : celdas) {
    if (c.inicio == c.fin) return false;
    for (uint64_t p = c.inicio; p < c.fin; ++p)
      if (texto[p] != ' ' && texto[p] != '-' && texto[p] != ':') return false;
  }
  return true;
}

std::vector<CeldasDeFila> celdas_de_las_filas(std::string_view texto, const std::vector<RangoDeBytes>& filas,
                                              char separador) {
  std::vector<CeldasDeFila> todas;
  todas.reserve(filas.size());
  for (const RangoDeBytes& f : filas) {
    CeldasDeFila celdas = celdas_de_la_fila(texto, f.inicio, f.fin, separador);
    if (!es_fila_separadora(texto, celdas)) todas.push_back(std::move(celdas));
  }
  return todas;
}

size_t ancho_mas_frecuente(const std::vector<CeldasDeFila>& filas) {
  // Few distinct counts: one (count, rows, first row) entry each, found by a short walk.
  struct Cuenta {
    size_t ancho, filas;
  };
  std::vector<Cuenta> cuentas;
  for (const CeldasDeFila& f : filas) {
    auto c = std::find_if(cuentas.begin(), cuentas.end(), [&](const Cuenta& x) { return x.ancho == f.size(); });
    if (c == cuentas.end()) cuentas.push_back({f.size(), 1});
    else ++c->filas;
  }
  size_t mejor = 0, filas_del_mejor = 0;
  for (const Cuenta& c : cuentas)  // in order of first row, so the earliest wins a tie
    if (c.filas > filas_del_mejor) mejor = c.ancho, filas_del_mejor = c.filas;
  return mejor;
}

size_t filas_con_el_ancho_comun(std::string_view texto, const std::vector<RangoDeBytes>& filas, char separador) {
  const std::vector<CeldasDeFila> celdas = celdas_de_las_filas(texto, filas, separador);
  const size_t w = ancho_mas_frecuente(celdas);
  if (w < 2) return 0;
  return static_cast<size_t>(std::count_if(celdas.begin(), celdas.end(), [&](const CeldasDeFila& f) { return f.size() == w; }));
}

std::vector<SegmentoDeLinea> segmentos_de_la_linea(std::string_view texto, uint64_t inicio, uint64_t fin) {
  std::vector<SegmentoDeLinea> segmentos;
  const size_t salto = inicio == 0 ? std::string_view::npos : texto.rfind('\n', inicio - 1);
  const uint64_t linea = salto == std::string_view::npos ? 0 : salto + 1;
  uint64_t columna = contar_caracteres(texto.substr(linea, inicio - linea));
  bool abierto = false, blanco_previo = false;
  SegmentoDeLinea actual;
  for (uint64_t p = inicio; p < fin; ++columna) {
    size_t sig;
    const char32_t c = leer_caracter(texto, p, &sig);
    if (!es_espacio(c)) {
      if (!abierto) {
        actual = {p, p, columna, columna};
        abierto = true;
      }
      actual.fin = sig;
      actual.columna_fin = columna + 1;
      blanco_previo = false;
    } else {
      if (blanco_previo && abierto) {
        segmentos.push_back(actual);
        abierto = false;
      }
      blanco_previo = true;
    }
    p = sig;
  }
  if (abierto) segmentos.push_back(actual);
  return segmentos;
}

}  // namespace motor
