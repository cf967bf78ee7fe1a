/*
 * Checks what stands beside a token or position in English text, working on the raw bytes and on
 * token spans that index into them. The house-number test builds on the gap test, which in turn
 * asks the line tests whether a break is only a wrap. The day-and-month test joins a numeric check
 * to a lookup in the veiled month list, and the postcode test reads a constant table of ranges. A
 * refused input gives false or an empty result.
 */
#include "motor/reglas/idiomas/posiciones_del_pase_ingles.h"

#include <cstdint>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/texto/huellas.h"
#include "motor/reglas/idiomas/posicion_en_la_linea.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {

bool tokens_unidos_o_salto_de_linea(std::string_view texto, size_t inicio, size_t fin) noexcept {
  if (es_hueco_simple(texto, inicio, fin)) return true;
  // Bounds out of order or past the text are turned away before `substr` uses them.
  if (inicio > fin || fin > texto.size()) return false;
  const std::string_view hueco = texto.substr(inicio, fin - inicio);
  // Asking at `inicio`, where the break begins, judges the line that the break ends and not the
  // one after it.
  return (hueco == "\n" || hueco == "\r\n") && dentro_de_linea_de_texto_corrido(texto, inicio);
}

CodigoDelante codigo_delante_del_token(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                       size_t i) noexcept {
  if (i == 0 || i >= fichas.size()) return {};
  if (!tokens_unidos_o_salto_de_linea(texto, fichas[i - 1].fin, fichas[i].inicio)) return {};
  const std::string_view w = texto_de_la_palabra(texto, fichas[i - 1]);
  // The digit-first rule turns away "B12" and ordinary words before the other bytes are looked at.
  if (w.empty() || w.size() > 7 || !es_cifra_ascii(static_cast<unsigned char>(w[0]))) return {};
  if (!todos_los_bytes(w, [](char c) { return es_alfanumerico_ascii(static_cast<unsigned char>(c)) || c == '-' || c == '/'; }))
    return {};
  // Only four plain digits can be a year: "1999" is refused, while "2101" and "199B" remain codes.
  if (w.size() == 4 && son_cifras_ascii(w)) {
    const int v = (w[0] - '0') * 1000 + (w[1] - '0') * 100 + (w[2] - '0') * 10 + (w[3] - '0');
    if (v >= 1900 && v <= 2100) return {};
  }
  return {true, fichas[i - 1].inicio};
}

bool tras_inicio_o_separador(std::string_view texto, size_t posicion) noexcept {
  if (al_principio_de_linea(texto, posicion)) return true;
  if (posicion == 0 || posicion > texto.size()) return false;
  // Steps back over spaces and tabs and lets the first other byte decide. In "Name:  Ann" at 7 it
  // passes bytes 6 and 5 and stops at the colon in byte 4.
  for (size_t p = posicion; p > 0; --p) {
    const char c = texto[p - 1];
    if (c == ' ' || c == '\t') continue;
    return c == ':' || c == ',';
  }
  return false;
}

bool solo_blancos_hasta_fin_de_linea(std::string_view texto, size_t posicion) noexcept {
  size_t p = posicion;
  while (p < texto.size() && (texto[p] == ' ' || texto[p] == '\t')) ++p;
  return p >= texto.size() || texto[p] == '\r' || texto[p] == '\n' || texto[p] == ',';
}

bool es_nombre_de_mes(std::string_view palabra) noexcept {
  const ListaVelada& meses = datos::meses_de_fecha;
  if (palabra.size() < meses.mas_corta || palabra.size() > meses.mas_larga) return false;
  // The lowered copy lives on the stack; the length test below must come before the loop that
  // fills it. Only A-Z change, so an accented capital stays as it is.
  char baja[32];
  if (palabra.size() > sizeof baja) return false;
  for (size_t k = 0; k < palabra.size(); ++k) baja[k] = a_minuscula_ascii(palabra[k]);
  return buscar_en_lista_velada(meses, std::string_view(baja, palabra.size())).has_value();
}

namespace {

// A whole number 1 to 31 of one or two bytes, a leading plus sign allowed ("+9").
bool es_dia_corto(std::string_view w) noexcept {
  if (w.empty() || w.size() > 2) return false;
  // The two-byte limit counts the sign: "+9" is read as 9, "+12" is already refused, and a lone
  // "+" leaves nothing and fails below.
  if (w[0] == '+') w.remove_prefix(1);
  if (w.empty() || !son_cifras_ascii(w)) return false;
  const int v = w.size() == 1 ? w[0] - '0' : (w[0] - '0') * 10 + (w[1] - '0');
  return v >= 1 && v <= 31;
}

}  // namespace

bool dia_y_mes_en_tokens(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept {
  if (i + 1 >= fichas.size()) return false;
  if (hueco_entre_palabras(texto, fichas[i], fichas[i + 1]) != " ") return false;
  const std::string_view a = texto_de_la_palabra(texto, fichas[i]), b = texto_de_la_palabra(texto, fichas[i + 1]);
  return (es_dia_corto(a) && es_nombre_de_mes(b)) || (es_nombre_de_mes(a) && es_dia_corto(b));
}

namespace {

// Both ends belong to the range.
struct RangoPostal {
  uint16_t desde, hasta;
};

struct EstadoAustraliano {
  std::string_view abreviatura;
  RangoPostal rangos[3];
  // How many of the three ranges are filled. The unused ones are zero, so a loop over all three
  // would accept "0000" for a state with fewer.
  size_t cuantos;
};

// The NSW and ACT ranges interleave: 2599 is NSW, 2600 to 2618 ACT, and 2619 NSW again. A changed
// bound in one must be matched in the other to keep them apart.
constexpr EstadoAustraliano kEstados[] = {
    {"NSW", {{1000, 2599}, {2619, 2899}, {2921, 2999}}, 3},
    {"ACT", {{200, 299}, {2600, 2618}, {2900, 2920}}, 3},
    {"VIC", {{3000, 3999}, {8000, 8999}}, 2},
    {"QLD", {{4000, 4999}, {9000, 9999}}, 2},
    {"SA", {{5000, 5799}}, 1},
    {"WA", {{6000, 6797}}, 1},
    {"TAS", {{7000, 7799}}, 1},
    {"NT", {{800, 899}, {900, 999}}, 2},
};

}  // namespace

bool codigo_postal_de_estado_australiano(std::string_view abreviatura, std::string_view cuatro_cifras) noexcept {
  if (cuatro_cifras.size() != 4 || !son_cifras_ascii(cuatro_cifras)) return false;
  if (abreviatura.size() < 2 || abreviatura.size() > 3) return false;
  unsigned v = 0;
  // Leading zeros vanish in the number: "0800" becomes 800, which the NT row accepts.
  for (const char c : cuatro_cifras) v = v * 10 + static_cast<unsigned>(c - '0');
  for (const EstadoAustraliano& e : kEstados) {
    if (e.abreviatura != abreviatura) continue;
    for (size_t k = 0; k < e.cuantos; ++k)
      if (v >= e.rangos[k].desde && v <= e.rangos[k].hasta) return true;
    // Each abbreviation has a single row, so no later row could still match.
    return false;
  }
  return false;
}

}  // namespace motor
