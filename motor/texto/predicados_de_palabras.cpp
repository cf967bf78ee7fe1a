#include "motor/texto/letras_ascii.h"
#include "motor/texto/predicados_de_palabras.h"

#include <cstdint>
#include <cstring>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

bool es_guion(char32_t c) noexcept { return c == U'-' || c == 0x2010; }
// What may stand inside a name word between two word characters (O'Neill, Puig-Serra, Col·lell).
bool es_union_de_palabra(char32_t c) noexcept { return es_apostrofo(c) || es_guion(c) || c == 0xB7; }


}  // namespace

// ---- Letters and case ----

bool es_palabra_de_letras(std::string_view palabra) noexcept {
  if (palabra.empty()) return false;
  char32_t primera = 0;
  char32_t ultima = 0;
  for (size_t pos = 0, sig; pos < palabra.size(); pos = sig) {
    const char32_t c = leer_caracter(palabra, pos, &sig);
    if (!(es_letra(c) || es_marca(c) || es_apostrofo(c) || c == U'-')) return false;
    if (pos == 0) primera = c;
    ultima = c;
  }
  return !(es_apostrofo(primera) || primera == U'-' || es_apostrofo(ultima) || ultima == U'-');
}

bool empieza_por_mayuscula(std::string_view texto) noexcept {
  // Two ASCII bytes first, the common case, answer without decoding: neither is a mark.
  if (texto.size() >= 2 && static_cast<unsigned char>(texto[0]) < 0x80 && static_cast<unsigned char>(texto[1]) < 0x80) {
    if (!es_mayuscula_ascii(static_cast<unsigned char>(texto[0]))) return false;
    return es_minuscula_ascii(static_cast<unsigned char>(texto[1])) || todo_en_mayusculas(texto);
  }
  char32_t primeras[2];
  size_t vistas = 0;
  for (size_t pos = 0, sig; pos < texto.size() && vistas < 2; pos = sig) {
    const char32_t c = leer_caracter(texto, pos, &sig);
    if (!es_marca(c)) primeras[vistas++] = c;
  }
  if (vistas < 2 || !es_caracter_mayuscula(primeras[0])) return false;
  return es_caracter_minuscula(primeras[1]) || todo_en_mayusculas(texto);
}

bool todo_en_mayusculas(std::string_view texto) noexcept {
  size_t letras = 0;
  for (size_t pos = 0, sig; pos < texto.size(); pos = sig) {
    const auto b = static_cast<unsigned char>(texto[pos]);
    // An ASCII byte is no mark, and the upper-case letters among them are A-Z alone.
    if (b < 0x80) {
      if (!es_mayuscula_ascii(b)) return false;
      sig = pos + 1;
      ++letras;
      continue;
    }
    const char32_t c = leer_caracter_no_ascii(texto, pos, &sig);
    if (es_marca(c)) continue;
    if (!es_caracter_mayuscula(c) || !es_letra(c)) return false;
    ++letras;
  }
  return letras >= 2;
}

bool sin_minusculas_con_mayusculas(std::string_view texto, size_t minimo) noexcept {
  size_t letras = 0;
  for (size_t pos = 0, sig; pos < texto.size(); pos = sig) {
    const char32_t c = leer_caracter(texto, pos, &sig);
    if (es_caracter_minuscula(c)) return false;
    if (es_caracter_mayuscula(c)) ++letras;
  }
  return letras >= minimo;
}

namespace {

// The rest of the word from `pos` on, `caracteres` counted before it and `previa` the last
// of them; out of line, so that the many words of plain small letters save no registers.
[[gnu::noinline]] bool capitalizada_desde(std::string_view palabra, size_t pos, size_t caracteres,
                                          char32_t previa) noexcept {
  for (size_t sig; pos < palabra.size(); pos = sig) {
    const auto b = static_cast<unsigned char>(palabra[pos]);
    // The lower-case ASCII letters that make up most of a name pass at once: no mark, no
    // capital, no digit among them.
    if (es_minuscula_ascii(b)) {
      sig = pos + 1;
      ++caracteres;
      previa = b;
      continue;
    }
    const char32_t c = leer_caracter(palabra, pos, &sig);
    if (es_marca(c)) continue;
    ++caracteres;
    // An inner capital opens the second part of a joined name (Jean-Luc, O'Neill) or follows
    // a listed prefix (McDonald); the prefix list is asked only for that rare capital.
    if (es_caracter_mayuscula(c) && !(previa == U'\'' || previa == U'-' || previa == 0xB7) &&
        !(pos <= 4 && buscar_en_lista_velada(datos::prefijos_de_nombre, palabra.substr(0, pos))))
      return false;
    if (es_digito(c) || !(es_letra(c) || c == U'\'' || c == U'-' || c == 0xB7)) return false;
    previa = c;
  }
  return caracteres >= 2;
}

[[gnu::noinline]] bool capitalizada_sin_ascii_al_principio(std::string_view palabra) noexcept {
  size_t pos;
  const char32_t primera = leer_caracter(palabra, 0, &pos);
  if (!es_caracter_mayuscula(primera)) return false;
  return capitalizada_desde(palabra, pos, 1, primera);
}

}  // namespace

bool es_palabra_capitalizada(std::string_view palabra) noexcept {
  if (palabra.empty()) return false;
  const auto b0 = static_cast<unsigned char>(palabra[0]);
  if (b0 >= 0x80) return capitalizada_sin_ascii_al_principio(palabra);
  if (!es_mayuscula_ascii(b0)) return false;
  size_t pos = 1;
  size_t caracteres = 1;
  char32_t previa = b0;
  // A long name's small letters after its first capital pass eight in one test; a short
  // word pays one comparison for it.
  while (pos + 8 <= palabra.size() && ocho_minusculas_ascii(palabra.data() + pos)) {
    pos += 8;
    caracteres += 8;
    previa = static_cast<unsigned char>(palabra[pos - 1]);
  }
  // Four to seven bytes left, the end of most names: two loads of four that overlap as
  // needed tell at once whether all are small letters, and then the word is capitalised.
  if (const size_t resto = palabra.size() - pos; resto >= 4 && resto < 8) {
    uint32_t primeros, ultimos;
    std::memcpy(&primeros, palabra.data() + pos, 4);
    std::memcpy(&ultimos, palabra.data() + palabra.size() - 4, 4);
    if (ascii_entre(primeros | (uint64_t{ultimos} << 32), 'a', 'z') == 0x8080808080808080ULL) return true;
  }
  for (; pos < palabra.size() && es_minuscula_ascii(static_cast<unsigned char>(palabra[pos])); ++pos) {
    ++caracteres;
    previa = static_cast<unsigned char>(palabra[pos]);
  }
  if (pos == palabra.size()) return caracteres >= 2;
  // Up to here every character was a letter, none a joiner: an ASCII digit or sign other
  // than a joiner ends the test, and so does a capital after what no listed prefix can be
  // (by its length or first letter), as in most codes in capitals.
  if (const auto b = static_cast<unsigned char>(palabra[pos]); b < 0x80 && b != '\'' && b != '-') {
    if (!es_mayuscula_ascii(b) || pos > 4) return false;
    const ListaVelada& prefijos = datos::prefijos_de_nombre;
    if (pos < prefijos.mas_corta || pos > prefijos.mas_larga || prefijos.cuantas == 0 ||
        ((prefijos.iniciales >> ((b0 | 0x20u) - 'a')) & 1u) == 0)
      return false;
  }
  return capitalizada_desde(palabra, pos, caracteres, previa);
}

bool sin_capitalizada_con_dos_mayusculas(unsigned char primera) noexcept {
  const ListaVelada& prefijos = datos::prefijos_de_nombre;
  return prefijos.mas_corta > 1 || prefijos.mas_larga < 1 || prefijos.cuantas == 0 ||
         ((prefijos.iniciales >> ((primera | 0x20u) - 'a')) & 1u) == 0;
}

// ---- Folded lookups ----

std::string plegar_texto_simple(std::string_view texto) {
  std::string plegado;
  plegado.reserve(texto.size());
  for (size_t pos = 0, sig; pos < texto.size(); pos = sig) anadir_utf8(plegado, plegar_caracter(leer_caracter(texto, pos, &sig)));
  return plegado;
}

bool buscar_plegado_en_listas_veladas(const RegistroDeListasVeladas& registro, std::string_view texto) noexcept {
  for (const ListaVelada* lista : registro.listas)
    if (lista != nullptr && buscar_plegado_en_lista_velada(*lista, texto)) return true;
  return false;
}

// ---- Words of a kind ----

bool es_forma_juridica_de_las_listas(std::string_view palabra) noexcept {
  char letras[15];
  size_t cuantas = 0;
  for (const char b : palabra) {
    const char minuscula = a_minuscula_ascii(b);
    if (!es_minuscula_ascii(minuscula)) continue;
    if (cuantas == sizeof letras) return false;
    letras[cuantas++] = minuscula;
  }
  if (cuantas == 0) return false;
  static constexpr bool todas[6] = {true, true, true, true, true, true};
  return en_alguna_lista_velada(todas, datos::formas_juridicas, std::string_view(letras, cuantas));
}

bool es_palabra_comun(std::string_view palabra) noexcept {
  // The readings of names ask it of nearly every capitalised word, and nearly every one is
  // none: the table's filter answers those before the bisection.
  const TablaDeHuellas& tabla = datos::huellas_de_palabras_comunes;
  return huella_filtrada_en_tabla(tabla, filtro_de_la_tabla<datos::huellas_de_palabras_comunes>(),
                                  huella_de_palabra_desde(tabla.inicio, palabra));
}

// ---- Neighbours one space away ----

size_t largo_de_espacio_no_ascii(std::string_view texto, size_t posicion) noexcept {
  if (posicion >= texto.size() || !es_frontera_de_caracter(texto, posicion)) return 0;
  size_t sig;
  const char32_t c = leer_caracter(texto, posicion, &sig);
  return es_espacio_de_cualquier_ancho(c) ? sig - posicion : 0;
}

namespace {

// The start of the space character that ends at `fin`, or none.
std::optional<size_t> espacio_que_acaba_en(std::string_view t, size_t fin) noexcept {
  if (fin == 0) return std::nullopt;
  size_t inicio;
  leer_caracter_anterior(t, fin, &inicio);
  if (largo_de_espacio(t, inicio) != fin - inicio) return std::nullopt;
  return inicio;
}

}  // namespace

std::optional<TramoDePalabra> palabra_unida_anterior_por_caracteres(std::string_view texto, size_t posicion) noexcept {
  if (posicion > texto.size() || !es_frontera_de_caracter(texto, posicion)) return std::nullopt;
  const std::optional<size_t> espacio = espacio_que_acaba_en(texto, posicion);
  if (!espacio) return std::nullopt;
  const size_t fin = *espacio;
  size_t inicio = fin;
  while (inicio > 0) {
    size_t antes;
    const char32_t c = leer_caracter_anterior(texto, inicio, &antes);
    if (es_caracter_de_palabra(c)) {
      inicio = antes;
      continue;
    }
    // A joiner belongs to the word only with word characters on both sides.
    size_t mas_antes;
    if (inicio < fin && antes > 0 && es_union_de_palabra(c) &&
        es_caracter_de_palabra(leer_caracter_anterior(texto, antes, &mas_antes))) {
      inicio = antes;
      continue;
    }
    break;
  }
  if (inicio == fin) return std::nullopt;
  return TramoDePalabra{inicio, fin};
}

std::optional<TramoDePalabra> avanzar_espacios(std::string_view texto, size_t posicion) noexcept {
  if (posicion >= texto.size() || !es_frontera_de_caracter(texto, posicion)) return std::nullopt;
  const size_t espacio = largo_de_espacio(texto, posicion);
  if (espacio == 0) return std::nullopt;
  const size_t inicio = posicion + espacio;
  size_t fin = inicio;
  while (fin < texto.size()) {
    size_t sig;
    const char32_t c = leer_caracter(texto, fin, &sig);
    if (es_caracter_de_palabra(c)) {
      fin = sig;
      continue;
    }
    size_t despues;
    if (fin > inicio && sig < texto.size() && es_union_de_palabra(c) &&
        es_caracter_de_palabra(leer_caracter(texto, sig, &despues))) {
      fin = sig;
      continue;
    }
    break;
  }
  if (fin == inicio) return std::nullopt;
  return TramoDePalabra{inicio, fin};
}

}  // namespace motor
