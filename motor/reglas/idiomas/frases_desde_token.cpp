#include "motor/reglas/idiomas/frases_desde_token.h"

#include "motor/comun/utf8.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

bool es_uno_de(std::string_view hueco, std::span<const std::string_view> separadores) noexcept {
  for (const std::string_view s : separadores)
    if (coincide_con_espacios_flexibles(hueco, s)) return true;
  return false;
}

// Whether the list holds a separator of one or two bytes, given as `a` and `b` (0 for none).
bool esta_en(std::span<const std::string_view> separadores, char a, char b) noexcept {
  const size_t largo = b == 0 ? 1 : 2;
  for (const std::string_view s : separadores)
    if (s.size() == largo && s[0] == a && (largo == 1 || s[1] == b)) return true;
  return false;
}

// The marks that open a quoted word or stress it; a separator is read without them.
constexpr bool es_comilla_o_realce(char32_t c) noexcept {
  return c == U'"' || c == U'\'' || c == U'*' || c == U'_' || c == 0x2018 || c == 0x2019 || c == 0x201C ||
         c == 0x201D;
}

}  // namespace

bool separador_antes_del_token(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                               std::span<const std::string_view> separadores) noexcept {
  if (i == 0 || i >= fichas.size()) return false;
  const std::string_view hueco = hueco_entre_palabras(texto, fichas[i - 1], fichas[i]);
  // Most gaps are one space, or a printed mark and a space (", ", ". ", ": "): no separator
  // but the gap itself matches either (a separator takes as many bytes as it has characters
  // at least, a wider space is more than one byte, and a line break of a separator may only
  // follow spaces and tabs), and neither ends in a mark to drop.
  if (hueco.size() == 1 && hueco[0] == ' ') return esta_en(separadores, ' ', 0);
  if (hueco.size() == 2 && hueco[1] == ' ' && hueco[0] > ' ' && hueco[0] <= '~')
    return esta_en(separadores, hueco[0], ' ');
  if (es_uno_de(hueco, separadores)) return true;
  size_t fin = hueco.size();
  while (fin > 0) {
    size_t antes = 0;
    if (!es_comilla_o_realce(leer_caracter_anterior(hueco, fin, &antes))) break;
    fin = antes;
  }
  return fin != hueco.size() && es_uno_de(hueco.substr(0, fin), separadores);
}

bool resto_de_linea_en_blanco(std::string_view texto, size_t posicion) noexcept {
  while (posicion < texto.size() && (texto[posicion] == ' ' || texto[posicion] == '\t' || texto[posicion] == '\r'))
    ++posicion;
  return posicion >= texto.size() || texto[posicion] == '\n';
}

FraseEncontrada frase_desde_token_con_tratamientos(const ContextoDeFrases& contexto, size_t i) noexcept {
  if (contexto.tabla == nullptr) return {};
  return frase_de_tabla_desde_token(*contexto.tabla, contexto.texto, contexto.fichas, i,
                                    &datos::huellas_de_tratamientos, contexto.entradas);
}

std::optional<size_t> probar_frase_desde_token(const ContextoDeFrases& contexto, size_t i) noexcept {
  const FraseEncontrada f = frase_desde_token_con_tratamientos(contexto, i);
  if (!f.encontrada) return std::nullopt;
  return f.siguiente;
}

}  // namespace motor
