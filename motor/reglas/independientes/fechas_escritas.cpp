#include "motor/reglas/independientes/fechas_escritas.h"

#include <cstdint>

#include "motor/datos/listas_veladas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"

namespace motor {
namespace {

// The value of a run of ASCII digits, held at a ceiling far above any day, month or year
// so that a long run cannot wrap round into one; none for an empty run or another byte.
std::optional<uint32_t> valor_de_cifras(std::string_view s) noexcept {
  if (s.empty()) return std::nullopt;
  uint32_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v >= 100000 ? v : v * 10 + static_cast<uint32_t>(c - '0');
  }
  return v;
}

bool anio(uint32_t v) noexcept { return v >= 1900 && v <= 2030; }
bool mes(uint32_t v) noexcept { return v >= 1 && v <= 12; }
bool dia(uint32_t v) noexcept { return v >= 1 && v <= 31; }

}  // namespace

bool es_anio_de_fecha(std::string_view ficha) noexcept {
  const auto v = valor_de_cifras(ficha);
  return v && anio(*v);
}

bool es_fecha_numerica_escrita(std::string_view ficha) noexcept {
  static constexpr char32_t kSeparadores[3] = {U'/', U'-', U'.'};
  // Most words are not even near a date: spare them the split.
  if (ficha.size() < 5 || ficha[0] < '0' || ficha[0] > '9') return false;
  const auto piezas = partir_por_separadores(ficha, 0, kSeparadores, true);
  if (piezas.size() != 3) return false;
  uint32_t v[3] = {};
  for (size_t i = 0; i < 3; ++i) {
    const auto x = valor_de_cifras(ficha.substr(piezas[i].first, piezas[i].second));
    if (!x) return false;
    v[i] = *x;
  }
  const uint32_t a = v[0], b = v[1], c = v[2];
  if (a >= 32) return anio(a) && mes(b) && dia(c);
  if (a >= 13) return mes(b) && anio(c);
  return a >= 1 && dia(b) && anio(c);
}

bool es_mes_de_fecha(std::string_view palabra) {
  // The longest name, with every letter accented, stays within this.
  // Every name begins with an ASCII letter.
  if (palabra.empty() || palabra.size() > 24 || ((palabra[0] | 0x20) < 'a' || (palabra[0] | 0x20) > 'z')) return false;
  const ListaVelada& meses = datos::meses_de_fecha;
  // Folding never lengthens a word, and over ASCII it only lowers the capitals: nearly every
  // word is ruled out by its length, or folded on the stack, without a string of its own.
  if (palabra.size() < meses.mas_corta) return false;
  // Folding keeps an ASCII first letter, lowered: a word whose letter opens no name leaves
  // before it is folded.
  if (((meses.iniciales >> ((static_cast<unsigned char>(palabra[0]) | 0x20u) - 'a')) & 1u) == 0) return false;
  if (todos_los_bytes(palabra, es_ascii)) {
    if (palabra.size() > meses.mas_larga) return false;
    char plegada[24];
    for (size_t k = 0; k < palabra.size(); ++k) plegada[k] = a_minuscula_ascii(palabra[k]);
    return buscar_en_lista_velada(meses, std::string_view(plegada, palabra.size())).has_value();
  }
  return buscar_en_lista_velada(meses, plegar_por_caracteres(palabra)).has_value();
}

}  // namespace motor
