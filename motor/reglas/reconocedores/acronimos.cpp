/*
 * Decides whether a capitalised token is an acronym, or whether a text opens with a word that
 * rules out a name. The acronym test checks characters first, then asks the word lists, and ends
 * by asking the opening-word test about the same word. That test cuts pieces at white space and
 * tries a number, a slash form, an ordinal form and finally the leading-word list. A bit filter
 * over first letter and length, built on first use from that list, stands before the last lookup.
 */
#include "motor/reglas/reconocedores/acronimos.h"

#include <array>
#include <cstdint>
#include <optional>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// Bit (letter - 'a') * 16 + length: some leading word has that first letter and length.
using FiltroDeIniciales = std::array<uint64_t, 7>;

// The folded first letter (0-25) and the length in characters of a word, or none when its
// first letter folds outside a-z or it has 16 characters or more.
struct InicialYLargo {
  unsigned letra;
  unsigned largo;
};
std::optional<InicialYLargo> inicial_y_largo(std::string_view palabra) noexcept {
  if (palabra.empty()) return std::nullopt;
  size_t pos;
  const char32_t primera = plegar_caracter(leer_caracter(palabra, 0, &pos));
  if (!es_minuscula_ascii(primera)) return std::nullopt;
  unsigned largo = 1;
  for (size_t sig; pos < palabra.size(); pos = sig) {
    if (es_marca(leer_caracter(palabra, pos, &sig))) continue;
    // Lengths stop at 15 so that they fit the 16 bits each letter has in the filter; combining
    // marks skipped above do not count towards them.
    if (++largo == 16) return std::nullopt;
  }
  return InicialYLargo{static_cast<unsigned>(primera - U'a'), largo};
}

const FiltroDeIniciales& filtro() {
  // Made from the list itself, one wiped entry at a time, so it cannot miss a word.
  static const FiltroDeIniciales hecho = [] {
    FiltroDeIniciales f{};
    alguna_entrada_velada(datos::palabras_iniciales, [&](std::string_view entrada) {
      if (const auto il = inicial_y_largo(entrada)) {
        // For "calle", letter 2 and length 5 give bit 37, in the first word; the highest, z with
        // 15, is bit 415, in the seventh. The reading side must use the same formula.
        const unsigned bit = il->letra * 16 + il->largo;
        f[bit / 64] |= uint64_t{1} << (bit % 64);
      }
      // Answering false keeps the walk going, so that every entry sets its bit.
      return false;
    });
    return f;
  }();
  return hecho;
}

bool es_caracter_de_sigla(char32_t c) noexcept {
  return (c < 0x80 ? es_letra_ascii(c) : es_letra(c)) || c == U'\'' || c == U'-' || c == 0x2019 || c == 0xB7;
}

// The next piece of the text between White_Space, from `pos`; empty at the end.
std::string_view siguiente_pieza(std::string_view t, size_t& pos) noexcept {
  size_t sig;
  while (pos < t.size() && es_espacio(leer_caracter(t, pos, &sig))) pos = sig;
  const size_t inicio = pos;
  while (pos < t.size() && !es_espacio(leer_caracter(t, pos, &sig))) pos = sig;
  return t.substr(inicio, pos - inicio);
}

// Both signs take two bytes in UTF-8, which is why the caller strips two at a time.
bool termina_en_ordinal(std::string_view w) noexcept { return w.ends_with("\u00ba") || w.ends_with("\u00b0"); }

}  // namespace

bool es_sigla(std::string_view palabra) noexcept {
  if (palabra.empty()) return false;
  size_t letras = 0;
  for (size_t pos = 0, sig; pos < palabra.size(); pos = sig) {
    const char32_t c = leer_caracter(palabra, pos, &sig);
    if (!es_caracter_de_sigla(c)) return false;
    if (es_minuscula_ascii(c) || (c >= 0x80 && es_caracter_minuscula(c))) return false;
    // Joining signs pass the character test but add no letter, so "A-" counts one and fails below.
    letras += c < 0x80 ? es_letra_ascii(c) : es_letra(c);
  }
  if (letras < 2) return false;
  if (buscar_plegado_en_lista_velada(datos::no_siglas, palabra)) return false;
  if (es_palabra_comun(palabra)) return false;
  if (palabra_en_tabla(datos::huellas_de_tratamientos, palabra) || en_tabla_breve_de_tratamientos(palabra)) return false;
  if (anuncia_un_nombre(palabra)) return false;
  return !primera_palabra_en_tabla(palabra);
}

bool primera_palabra_en_tabla(std::string_view texto) noexcept {
  size_t pos = 0;
  const std::string_view palabra = siguiente_pieza(texto, pos);
  if (palabra.empty()) return false;
  // A number settles the answer without any list: "12 García" is true, while "12" alone or "12
  // garcía" is false.
  if (es_cifra_ascii(static_cast<unsigned char>(palabra[0]))) {
    const std::string_view siguiente = siguiente_pieza(texto, pos);
    return !siguiente.empty() && es_palabra_capitalizada(siguiente);
  }
  if (const size_t barra = palabra.find('/'); barra != std::string_view::npos)
    return buscar_plegado_en_lista_velada(datos::formas_breves, palabra.substr(0, barra));
  std::string_view sin_ordinal = palabra;
  while (termina_en_ordinal(sin_ordinal)) sin_ordinal.remove_suffix(2);
  // The size test limits this lookup to words that lost a sign, as "Nº" leaves "N"; a miss falls
  // through to the leading words.
  if (sin_ordinal.size() != palabra.size() && buscar_plegado_en_lista_velada(datos::formas_breves, sin_ordinal))
    return true;
  std::string_view sin_puntos = palabra;
  while (!sin_puntos.empty() && sin_puntos.back() == '.') sin_puntos.remove_suffix(1);
  // Entries the filter could not hold, of 16 characters or more or with an initial outside a-z,
  // never match here.
  if (sin_puntos.empty() || !filtro_de_inicial_y_largo(sin_puntos)) return false;
  return buscar_plegado_en_lista_velada(datos::palabras_iniciales, sin_puntos);
}

bool filtro_de_inicial_y_largo(std::string_view palabra) noexcept {
  const auto il = inicial_y_largo(palabra);
  if (!il) return false;
  const unsigned bit = il->letra * 16 + il->largo;
  return (filtro()[bit / 64] >> (bit % 64)) & 1u;
}

bool en_tabla_breve_de_tratamientos(std::string_view palabra) noexcept {
  const TablaDeHuellas& breve = datos::huellas_de_tratamientos_escritos;
  // The word is hashed as written from the table's own start value, so case, accents and trailing
  // dots all count.
  return huella_en_tabla(breve, seguir_huella(breve.inicio, palabra));
}

bool anuncia_un_nombre(std::string_view palabra) noexcept {
  return palabra_en_tabla(datos::huellas_de_anuncios_de_nombre, palabra);
}

}  // namespace motor
