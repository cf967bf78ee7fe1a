#include "motor/reglas/personas/nombres_de_persona.h"

#include <unicode/uchar.h>

#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/plegado.h"
#include "motor/texto/velo.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr size_t kMaximoDePalabras = 14;
constexpr size_t kMinimoDeCapitalizadas = 2;
constexpr size_t kMaximoDeCapitalizadas = 6;

// The signs are one or two bytes, asked of every word of a name: compared in line, without
// a search call per byte.
std::string_view sin_finales(std::string_view t, std::string_view cuales) {
  const auto es_final = [cuales](char c) {
    for (const char x : cuales)
      if (x == c) return true;
    return false;
  };
  while (!t.empty() && es_final(t.back())) t.remove_suffix(1);
  return t;
}

bool es_particula(std::string_view palabra) {
  return buscar_en_lista_velada(datos::particulas_de_nombre, clave_normalizada(palabra)).has_value();
}

// Which bytes the entries of a list are written with, learnt once per process: a folded
// tail holding any other byte equals no entry, and neither does any longer tail that holds
// it, so a walk back from a position can stop at the first such byte.
struct BytesDeLasEntradas {
  uint64_t bits[4] = {};
  bool tiene(unsigned char b) const noexcept { return (bits[b >> 6] >> (b & 63)) & 1; }
};

const BytesDeLasEntradas& bytes_de_palabras_de_tabla() {
  static const BytesDeLasEntradas bytes = [] {
    BytesDeLasEntradas b;
    alguna_entrada_velada(datos::palabras_de_tabla, [&b](std::string_view entrada) {
      for (const char c : entrada) b.bits[static_cast<unsigned char>(c) >> 6] |= uint64_t{1} << (c & 63);
      return false;
    });
    return b;
  }();
  return bytes;
}

// The ASCII letters each entry ends with, two at least. A tail whose last word is such letters
// after an ASCII byte that is no letter or digit, or after the text's start, equals an entry
// only with the same letters at its end: a word that no entry ends with, as most words
// before a name are, is told without the walk back.
const LargosPorPar& finales_de_palabras_de_tabla() {
  static const LargosPorPar finales = [] {
    LargosPorPar l(std::initializer_list<const ListaVelada*>{});
    alguna_entrada_velada(datos::palabras_de_tabla, [&l](std::string_view entrada) {
      size_t i = entrada.size();
      while (i > 0 && es_letra_ascii(static_cast<unsigned char>(entrada[i - 1]))) --i;
      if (entrada.size() - i >= 2) l.anadir(entrada.substr(i));
      return false;
    });
    return l;
  }();
  return finales;
}

// Whether the ASCII word ending at `fin` rules out every entry, read no further back than the
// longest entry.
bool ninguna_entrada_acaba_asi(std::string_view texto, size_t fin, size_t mas_larga) noexcept {
  if (fin > texto.size()) return false;
  const auto letra = [&](size_t k) { return es_letra_ascii(static_cast<unsigned char>(texto[k])); };
  size_t inicio = fin;
  while (inicio > 0 && fin - inicio <= mas_larga && letra(inicio - 1)) --inicio;
  if (fin - inicio < 2 || fin - inicio > mas_larga) return false;
  if (inicio > 0) {
    const auto antes = static_cast<unsigned char>(texto[inicio - 1]);
    if (antes >= 0x80 || es_alfanumerico_ascii(antes)) return false;
  }
  return !finales_de_palabras_de_tabla().posible(texto[inicio], texto[inicio + 1], fin - inicio);
}

}  // namespace

bool es_escritura_sin_mayusculas(std::string_view palabra) {
  size_t letras = 0;
  for (size_t i = 0; i < palabra.size();) {
    const char32_t c = leer_caracter(palabra, i, &i);
    const auto u = static_cast<UChar32>(c);
    if (c < 0xA0 || u_isUUppercase(u) || u_isULowercase(u) || es_digito(c) || es_espacio(c)) return false;
    if (es_letra(c) && !u_hasBinaryProperty(u, UCHAR_CASED)) ++letras;
  }
  return letras >= 2;
}

bool parece_nombre_de_persona(std::string_view texto) {
  const std::string_view t = sin_finales(recortar_espacios(texto), ".");
  // The words are read as they come, without a list of them: a word that fails, or more
  // words than a name has, answers no whatever the others are.
  size_t palabras = 0, capitalizadas = 0;
  std::string_view primera;
  bool vale = true;
  por_trozos_sin_blancos(t, [&](size_t a, size_t b) {
    if (++palabras == 1) primera = t.substr(a, b - a);
    if (!vale || palabras > kMaximoDePalabras) return;
    const std::string_view p = sin_finales(t.substr(a, b - a), ",.");
    if (p.empty() || algun_byte(p, es_cifra_ascii)) {
      vale = false;
      return;
    }
    size_t i = 0;
    if (es_caracter_mayuscula(leer_caracter(p, 0, &i)) || es_escritura_sin_mayusculas(p)) {
      ++capitalizadas;
    } else if (!es_particula(p) && p != "i") {
      vale = false;
    }
  });
  if (!vale || palabras == 0 || palabras > kMaximoDePalabras) return false;
  if (capitalizadas == 1) return palabras == 1 && es_escritura_sin_mayusculas(sin_finales(primera, ",."));
  return capitalizadas >= kMinimoDeCapitalizadas && capitalizadas <= kMaximoDeCapitalizadas;
}

// The text's end is walked back by characters, not by the word's bytes, so that an accented
// word of the text (Hôpital, Estación) meets its folded entry, which is shorter in bytes.
bool termina_en_palabra(std::string_view texto, std::string_view palabra) {
  if (palabra.empty()) return false;
  if (palabra.size() >= 3 && palabra.substr(palabra.size() - 3) == " il") return false;
  size_t caracteres = 0;
  for (size_t i = 0; i < palabra.size(); ++caracteres) leer_caracter(palabra, i, &i);
  size_t inicio = texto.size();
  for (size_t vistos = 0; vistos < caracteres;) {
    if (inicio == 0) return false;
    if (!es_marca(leer_caracter_anterior(texto, inicio, &inicio))) ++vistos;
  }
  if (!igual_plegado(texto.substr(inicio), palabra)) return false;
  if (inicio == 0) return true;
  size_t antes = 0;
  const char32_t c = leer_caracter_anterior(texto, inicio, &antes);
  return !es_letra(c) && !es_digito(c) && !es_marca(c);
}

bool termina_en_palabra_de_tabla(std::string_view texto, size_t posicion) {
  size_t fin = posicion;
  while (fin > 0 && texto[fin - 1] == ' ') --fin;
  const std::string_view antes = texto.substr(0, fin);
  const ListaVelada& lista = datos::palabras_de_tabla;
  if (ninguna_entrada_acaba_asi(texto, fin, lista.mas_larga)) return false;
  const BytesDeLasEntradas& de_las_entradas = bytes_de_palabras_de_tabla();
  // An entry of c characters ends the text when the text's last c characters other than
  // marks, folded, spell it. So the tail is folded one character further at a time (each new
  // character put before the others, never the whole tail again) and looked up where a word
  // starts, until it outgrows the longest entry or holds a byte no entry has.
  char cola[64];  // the tail's folded bytes, filled from the end
  size_t largo = 0;
  size_t inicio = antes.size();
  for (;;) {
    char32_t c = 0;
    do {
      if (inicio == 0) return false;
      c = leer_caracter_anterior(antes, inicio, &inicio);
    } while (es_marca(c));
    const char32_t plegado = plegar_caracter(c);
    if (plegado < 0x80) {  // most characters: one byte, no string
      if (largo + 1 > lista.mas_larga || largo + 1 > sizeof cola) return false;
      if (!de_las_entradas.tiene(static_cast<unsigned char>(plegado))) return false;
      cola[sizeof cola - ++largo] = static_cast<char>(plegado);
    } else {
      std::string uno;  // one character: no heap
      anadir_utf8(uno, plegado);
      if (largo + uno.size() > lista.mas_larga || largo + uno.size() > sizeof cola) return false;
      for (const char b : uno)
        if (!de_las_entradas.tiene(static_cast<unsigned char>(b))) return false;
      largo += uno.size();
      std::memcpy(cola + sizeof cola - largo, uno.data(), uno.size());
    }
    if (inicio > 0) {
      size_t a = 0;
      const char32_t previo = leer_caracter_anterior(antes, inicio, &a);
      if (es_letra(previo) || es_digito(previo) || es_marca(previo)) continue;
    }
    const std::string_view tramo(cola + sizeof cola - largo, largo);
    if (!tramo.ends_with(" il") && es_entrada_de_lista(lista, tramo)) return true;
  }
}

}  // namespace motor
