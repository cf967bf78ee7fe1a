/*
 * Tests whether a span of text has the fixed shape of an official reference, answering true when
 * it does not, so malformed or unreadable spans count as ordinary text. Both tests first pass the
 * span through one trimming helper, then check the remaining characters by position. No state is
 * kept between calls.
 */
#include "motor/reglas/reconocedores/referencias_oficiales.h"

#include <cstddef>

#include "motor/comun/utf8.h"
#include "motor/nucleo/categorias.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The span's text trimmed of white space and then of the trailing characters in `cola`;
// none when the bounds do not fall on characters of the text.
bool texto_recortado(std::string_view texto, uint64_t inicio, uint64_t fin, std::string_view cola,
                     std::string_view& salida) noexcept {
  // The first two comparisons must come first: they keep fin - inicio from wrapping and both
  // offsets within the text.
  if (inicio > fin || fin > texto.size() || !es_frontera_de_caracter(texto, inicio) ||
      !es_frontera_de_caracter(texto, fin))
    return false;
  // White space is trimmed only once, so "12345 ;" ends as "12345 " and fails the later digit
  // test.
  std::string_view s = recortar_espacios(texto.substr(inicio, fin - inicio));
  while (!s.empty() && cola.find(s.back()) != std::string_view::npos) s.remove_suffix(1);
  salida = s;
  return true;
}

}  // namespace

bool no_es_referencia_de_boletin(std::string_view texto, uint64_t inicio, uint64_t fin) noexcept {
  std::string_view s;
  if (!texto_recortado(texto, inicio, fin, ";,.", s)) return true;
  std::string_view piezas[6];
  size_t cuantas = 0;
  for (size_t desde = 0;;) {
    const size_t guion = s.find('-', desde);
    // Checked before the write, so a seventh piece returns instead of overrunning the array.
    if (cuantas == 6) return true;
    piezas[cuantas++] = s.substr(desde, guion == std::string_view::npos ? std::string_view::npos : guion - desde);
    if (guion == std::string_view::npos) break;
    desde = guion + 1;
  }
  if (cuantas != 4 && cuantas != 5) return true;
  if (piezas[0] != "BOE" && piezas[0] != "BORME") return true;
  if (piezas[1].size() != 1 || piezas[1][0] < 'A' || piezas[1][0] > 'Z') return true;
  if (piezas[2].size() != 4 || !son_cifras_ascii(piezas[2])) return true;
  for (size_t i = 3; i < cuantas; ++i)
    if (!son_cifras_ascii(piezas[i])) return true;
  return false;
}

bool no_es_expediente_parlamentario(std::string_view texto, const Tramo& tramo) noexcept {
  if (tramo.categoria != categoria::kIdentificador) return true;
  std::string_view s;
  if (!texto_recortado(texto, tramo.inicio, tramo.fin, ",.);", s)) return true;
  // For "184/000123", 3 + 1 + 6 gives size 10; testing size first keeps s[3] in range.
  return !(s.size() == 10 && s[3] == '/' && son_cifras_ascii(s.substr(0, 3)) && son_cifras_ascii(s.substr(4)));
}

}  // namespace motor
