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
  // Most words are not even near a date: spare them the split.
  if (ficha.size() < 5 || ficha[0] < '0' || ficha[0] > '9') return false;
  // Three runs of ASCII digits between two separators, read in place: the separators are
  // ASCII, so a byte of a longer character is no separator, and it makes its piece no number.
  uint32_t v[3] = {};
  size_t piezas = 0, desde = 0;
  for (size_t k = 0; k <= ficha.size(); ++k) {
    if (k < ficha.size() && ficha[k] != '/' && ficha[k] != '-' && ficha[k] != '.') continue;
    if (piezas == 3) return false;
    const auto x = valor_de_cifras(ficha.substr(desde, k - desde));
    if (!x) return false;
    v[piezas++] = *x;
    desde = k + 1;
  }
  if (piezas != 3) return false;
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
  // An ASCII word is lowered on the stack as it is checked; a longer character sends it to
  // the full folding.
  if (palabra.size() <= meses.mas_larga) {
    char plegada[24];
    size_t k = 0;
    for (; k < palabra.size() && es_ascii(static_cast<unsigned char>(palabra[k])); ++k)
      plegada[k] = a_minuscula_ascii(palabra[k]);
    if (k == palabra.size()) return buscar_en_lista_velada(meses, std::string_view(plegada, palabra.size())).has_value();
  } else if (todos_los_bytes(palabra, es_ascii)) {
    return false;
  }
  return buscar_en_lista_velada(meses, plegar_por_caracteres(palabra)).has_value();
}

}  // namespace motor
