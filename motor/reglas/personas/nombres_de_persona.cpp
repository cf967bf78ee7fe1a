#include "motor/reglas/personas/nombres_de_persona.h"

#include <unicode/uchar.h>

#include <span>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/velo.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr size_t kMaximoDePalabras = 14;
constexpr size_t kMinimoDeCapitalizadas = 2;
constexpr size_t kMaximoDeCapitalizadas = 6;

std::string_view sin_finales(std::string_view t, std::string_view cuales) {
  while (!t.empty() && cuales.find(t.back()) != std::string_view::npos) t.remove_suffix(1);
  return t;
}

bool es_particula(std::string_view palabra) {
  return buscar_en_lista_velada(datos::particulas_de_nombre, clave_normalizada(palabra)).has_value();
}

struct PruebaDeFinal {
  std::string_view texto;
  bool termina = false;
};

void probar_final(std::string_view entrada, void* destino) {
  auto* p = static_cast<PruebaDeFinal*>(destino);
  p->termina = termina_en_palabra(p->texto, entrada);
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
  const std::vector<std::string_view> palabras = trozos_sin_blancos(t);
  if (palabras.empty() || palabras.size() > kMaximoDePalabras) return false;
  size_t capitalizadas = 0;
  for (const std::string_view escrita : palabras) {
    const std::string_view p = sin_finales(escrita, ",.");
    if (p.empty() || algun_byte(p, es_cifra_ascii)) return false;
    size_t i = 0;
    if (es_caracter_mayuscula(leer_caracter(p, 0, &i)) || es_escritura_sin_mayusculas(p)) {
      ++capitalizadas;
    } else if (!es_particula(p) && p != "i") {
      return false;
    }
  }
  if (capitalizadas == 1)
    return palabras.size() == 1 && es_escritura_sin_mayusculas(sin_finales(palabras[0], ",."));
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
  PruebaDeFinal prueba{texto.substr(0, fin)};
  const ListaVelada& lista = datos::palabras_de_tabla;
  const std::span<const uint8_t> bytes(lista.datos, lista.largo_total);
  EstadoDelVelo estado(lista.clave);
  uint64_t desde = 0;
  for (uint64_t k = 0; k < lista.cuantas && !prueba.termina; ++k) {
    desvelar_texto(estado, bytes, desde, lista.largos[k], probar_final, &prueba);
    desde += lista.largos[k];
  }
  return prueba.termina;
}

}  // namespace motor
