/*
 * Finds the header field above a table cell by reading the cell's line, walking up to the top line
 * of its block and taking the field with the same column number. The free routines build a
 * `LineaDeCeldas` for each question, while `EncabezadosDeLaTabla` keeps the last one and the line
 * feeds between questions. The answers are views into the text, which must outlive them.
 */
#include "motor/reglas/paises/encabezado_de_la_celda.h"

#include <algorithm>
#include <memory>
#include <string>

namespace motor {
namespace {

constexpr size_t kLineasHaciaArriba = 64;

std::string_view sin_retornos_finales(std::string_view linea) {
  while (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
  return linea;
}

// True also for an empty line and for a row of empty cells such as "| | |"; the constructor stops
// at empty lines before asking.
bool es_regla(std::string_view linea) {
  return std::all_of(linea.begin(), linea.end(), [](char c) {
    return c == '\t' || c == ' ' || c == '+' || c == '-' || c == ':' || c == '|';
  });
}

// Whether [inicio, fin), spaces stepped over on both sides, stands alone between cell
// separators.
bool llena_su_celda(std::string_view texto, size_t inicio, size_t fin) noexcept {
  size_t a = inicio;
  while (a > 0 && texto[a - 1] == ' ') --a;
  size_t b = fin;
  while (b < texto.size() && texto[b] == ' ') ++b;
  // Any of the separators will do here, not just the one the line is split by. A carriage return
  // counts only after the value, where a Windows line end puts it.
  if (a > 0) {
    const char c = texto[a - 1];
    if (c != '\t' && c != '\n' && c != ',' && c != ';' && c != '|') return false;
  }
  if (b < texto.size()) {
    const char c = texto[b];
    if (c != '\t' && c != '\n' && c != '\r' && c != ',' && c != ';' && c != '|') return false;
  }
  return true;
}

}  // namespace

LineaDeCeldas::LineaDeCeldas(std::string_view texto, size_t desde_, size_t hasta) : desde(desde_) {
  linea = sin_retornos_finales(texto.substr(desde, hasta - desde));
  // The order of this list decides, not the place on the line: "1,5\t2" is split at the tab and
  // its comma stays inside a cell.
  for (char c : {'\t', '|', ';', ','})
    if (linea.find(c) != std::string_view::npos) {
      separador = c;
      break;
    }
  if (separador == 0) return;
  for (size_t k = 0; k < linea.size(); ++k)
    if (linea[k] == separador) separadores.push_back(k);
  const size_t total = separadores.size();
  // With ";" and "," a title such as "Informe; enero" above rows of two semicolons ends the block;
  // tab and "|" lines may differ in their count.
  const bool cuenta_fija = separador == ';' || separador == ',';

  size_t inicio_de_linea = desde;
  for (size_t n = 0; n < kLineasHaciaArriba && inicio_de_linea > 0; ++n) {
    const size_t fin_arriba = inicio_de_linea - 1;  // the line feed ending the line above
    // When the line above is an empty first line, `fin_arriba - 1` would wrap round and search the
    // whole text.
    const size_t previo = fin_arriba == 0 ? std::string_view::npos : texto.rfind('\n', fin_arriba - 1);
    const size_t desde_arriba = previo == std::string_view::npos ? 0 : previo + 1;
    const std::string_view arriba = sin_retornos_finales(texto.substr(desde_arriba, fin_arriba - desde_arriba));
    // Moved up before the tests below, so that passing over a ruler line still makes progress.
    inicio_de_linea = desde_arriba;
    if (arriba.empty() || arriba.find(separador) == std::string_view::npos) break;
    if (cuenta_fija && static_cast<size_t>(std::count(arriba.begin(), arriba.end(), separador)) != total) break;
    if (es_regla(arriba)) continue;
    // Overwritten at each step up, so the topmost line reached remains. In a longer block that is
    // the row 64 lines up, not the real header.
    cabecera = arriba;
  }
  if (!cabecera) return;
  for (size_t k = 0; k < cabecera->size(); ++k)
    if ((*cabecera)[k] == separador) de_la_cabecera.push_back(k);
}

std::optional<std::string_view> LineaDeCeldas::campo(size_t p) const {
  if (!cabecera) return std::nullopt;
  // The column is the number of separators before p on its line.
  const size_t hasta_p = std::min(p - desde, linea.size());
  // An offset on a separator belongs to the column that separator ends. On "g\th\t12345678Z" the
  // separators stand at 1 and 3, so offset 4 gives column 2.
  const size_t columna =
      static_cast<size_t>(std::lower_bound(separadores.begin(), separadores.end(), hasta_p) - separadores.begin());
  // A column equal to the separator count is the header's last field; beyond it the header has no
  // field to give.
  if (columna > de_la_cabecera.size()) return std::nullopt;
  // In "Nombre\tApellido\tDNI" the separators stand at 6 and 15, so column 2 is [16, 19), "DNI".
  const size_t a = columna == 0 ? 0 : de_la_cabecera[columna - 1] + 1;
  const size_t b = columna < de_la_cabecera.size() ? de_la_cabecera[columna] : cabecera->size();
  return cabecera->substr(a, b - a);
}

std::optional<std::string_view> encabezado_de_la_celda(std::string_view texto, size_t inicio, size_t fin) {
  if (inicio > fin || fin > texto.size() || !llena_su_celda(texto, inicio, fin)) return std::nullopt;
  return encabezado_de_la_columna(texto, inicio);
}

std::optional<std::string_view> encabezado_de_la_columna(std::string_view texto, size_t p) {
  if (p > texto.size()) return std::nullopt;
  // Searching from `p - 1` keeps an offset that stands on a line feed with the line it ends.
  const size_t antes = p == 0 ? std::string_view::npos : texto.rfind('\n', p - 1);
  const size_t desde = antes == std::string_view::npos ? 0 : antes + 1;
  const size_t salto = texto.find('\n', p);
  const size_t hasta = salto == std::string_view::npos ? texto.size() : salto;
  return LineaDeCeldas(texto, desde, hasta).campo(p);
}

EncabezadosDeLaTabla::EncabezadosDeLaTabla(std::string_view texto) : texto_(texto) {}

std::optional<std::string_view> EncabezadosDeLaTabla::de_la_celda(size_t inicio, size_t fin) {
  if (inicio > fin || fin > texto_.size() || !llena_su_celda(texto_, inicio, fin)) return std::nullopt;
  // Made only once a candidate fills its cell, so a text without one is not scanned for line
  // feeds.
  if (!saltos_) saltos_.emplace(texto_);
  const size_t desde = saltos_->inicio(inicio);
  // Only one line is kept: going back to an earlier line reads it again.
  if (!linea_ || linea_->desde != desde) linea_.emplace(texto_, desde, saltos_->fin(inicio));
  return linea_->campo(inicio);
}

namespace {

struct EncabezadosDeLaPasada final : PasadaDeLasReglas::EstadoDeLaPasada {
  explicit EncabezadosDeLaPasada(std::string_view texto) : encabezados(texto) {}
  EncabezadosDeLaTabla encabezados;
};

}  // namespace

EncabezadosDeLaTabla& encabezados_de_la_pasada(const PasadaDeLasReglas& p) {
  // The cast below relies on this slot holding nothing but an `EncabezadosDeLaPasada`.
  if (!p.encabezados_de_celdas) p.encabezados_de_celdas = std::make_unique<EncabezadosDeLaPasada>(p.texto);
  return static_cast<EncabezadosDeLaPasada&>(*p.encabezados_de_celdas).encabezados;
}

}  // namespace motor
