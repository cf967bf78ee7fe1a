#include "motor/deteccion/eleccion_de_tramos.h"

#include <algorithm>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/texto/huellas.h"
#include "motor/nucleo/orden_de_tramos.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/velo.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// Offsets that callers take from spans and words; anything else is answered, never followed.
bool rango_valido(std::string_view t, uint64_t inicio, uint64_t fin) noexcept {
  return inicio <= fin && fin <= t.size() && es_frontera_de_caracter(t, inicio) && es_frontera_de_caracter(t, fin);
}

bool es_union_de_numero(char32_t c) noexcept { return c == U' ' || c == U'-' || c == U'.' || c == 0xA0 || c == 0x202F; }

}  // namespace

bool cifra_tras_uniones(std::string_view t, size_t pos, bool atras) noexcept {
  while (atras ? pos > 0 : pos < t.size()) {
    size_t otro;
    const char32_t c = atras ? leer_caracter_anterior(t, pos, &otro) : leer_caracter(t, pos, &otro);
    if (!es_union_de_numero(c)) return es_cifra_ascii(c);
    pos = otro;
  }
  return false;
}

namespace {

bool abre_frase(char32_t c) noexcept {
  switch (c) {
    case U'\n': case U'\r': case U'!': case U'"': case U'\'': case U'*': case U'-': case U'.': case U':':
    case U';': case U'?': case 0xA1: case 0xAB: case 0xBF: case 0x2013: case 0x2014: case 0x2018:
    case 0x201C: case 0x2022:
      return true;
    default:
      return false;
  }
}

// After "(": a phrase opens unless the word at `pos` closes the bracket right after it.
bool abre_frase_tras_parentesis(std::string_view t, size_t pos) noexcept {
  size_t fin = pos;
  while (fin < t.size()) {
    size_t sig;
    const char32_t c = leer_caracter(t, fin, &sig);
    if (!(es_letra_o_cifra(c) || c == U'-' || es_marca(c))) break;
    fin = sig;
  }
  if (fin == pos || fin == t.size()) return true;
  return t[fin] != ')';
}

// One capitalised word: a capital, then letters, "'", "-" or "·", a capital only right after
// one of those three; at least two characters, marks not counted. The name-prefix list that
// also admits a capital after a short prefix (McDonald) comes with the word tests of the
// language passes; until then no prefix is known.
bool es_palabra_capitalizada_sin_prefijos(std::string_view w) noexcept {
  if (w.empty()) return false;
  size_t pos;
  char32_t anterior = leer_caracter(w, 0, &pos);
  if (!es_caracter_mayuscula(anterior)) return false;
  size_t cuenta = 1;
  while (pos < w.size()) {
    size_t sig;
    const char32_t c = leer_caracter(w, pos, &sig);
    pos = sig;
    if (es_marca(c)) continue;
    ++cuenta;
    const bool union_de_nombre = c == U'\'' || c == U'-' || c == 0xB7;
    if (es_caracter_mayuscula(c) && !(anterior == U'\'' || anterior == U'-' || anterior == 0xB7)) return false;
    if (es_digito(c)) return false;
    if (!es_letra(c) && !union_de_nombre) return false;
    anterior = c;
  }
  return cuenta >= 2;
}

// The name-introducer table and the leading-word test come with the acronym and
// leading-word tests; until they are built neither refuses a word.
bool anuncia_un_nombre_aun_sin_tabla(std::string_view) noexcept { return false; }
bool primera_palabra_en_tabla_aun_sin_tabla(std::string_view) noexcept { return false; }

bool en_tablas_de_tratamientos(std::string_view w) noexcept {
  const TablaDeHuellas& escritos = datos::huellas_de_tratamientos_escritos;
  return palabra_en_tabla(datos::huellas_de_tratamientos, w) || huella_en_tabla(escritos, seguir_huella(escritos.inicio, w));
}

bool es_palabra_de_borde(std::string_view w) {
  return es_tratamiento(w) || buscar_en_lista_velada(datos::bordes_de_tramo_externo, plegar_por_caracteres(w)).has_value();
}

}  // namespace

void elegir_tramos_por_prioridad(std::vector<Tramo>& grupo, std::vector<Tramo>& salida, std::span<uint8_t> marcas,
                                 uint64_t inicio_del_segmento) {
  if (grupo.size() == 1) {
    salida.push_back(grupo.front());
    grupo.clear();
    return;
  }
  ordenar_tramos(grupo);
  const uint64_t largo = marcas.size();
  const auto relativo = [&](uint64_t x) {
    return x <= inicio_del_segmento ? uint64_t{0} : std::min<uint64_t>(x - inicio_del_segmento, largo);
  };
  for (const Tramo& t : grupo) {
    const uint64_t s = relativo(t.inicio);
    const uint64_t e = relativo(t.fin);
    if (s >= e) {
      // An empty span may stand at a span's first byte or between spans, never inside one.
      if (s >= largo || (marcas[s] & kMarcaInterior)) continue;
      marcas[s] |= kMarcaVacia;
      salida.push_back(t);
      continue;
    }
    bool choca = false;
    for (uint64_t k = s; k < e && !choca; ++k)
      choca = (marcas[k] & kMarcaCubierta) || (k > s && (marcas[k] & kMarcaVacia));
    if (choca) continue;
    marcas[s] |= kMarcaCubierta;
    for (uint64_t k = s + 1; k < e; ++k) marcas[k] |= kMarcaCubierta | kMarcaInterior;
    salida.push_back(t);
  }
  grupo.clear();
}

void recortar_trozo_de_tramo(std::string_view texto, uint64_t inicio, uint64_t fin, const Tramo& origen,
                             std::vector<Tramo>& salida) {
  if (inicio >= fin || !rango_valido(texto, inicio, fin)) return;
  size_t a = inicio;
  size_t b = fin;
  for (size_t sig; a < b && es_espacio(leer_caracter(texto, a, &sig));) a = sig;
  for (size_t ant; b > a && es_espacio(leer_caracter_anterior(texto, b, &ant));) b = ant;
  bool con_contenido = false;
  for (size_t pos = a, sig; pos < b && !con_contenido; pos = sig) con_contenido = es_letra_o_cifra(leer_caracter(texto, pos, &sig));
  if (!con_contenido) return;
  salida.push_back({a, b, origen.categoria, origen.confianza, origen.marca});
}

void recortar_tramo_externo(std::string_view texto, uint64_t inicio, uint64_t fin, uint8_t categoria,
                            uint8_t confianza, uint8_t marca, std::vector<Tramo>& salida) {
  if (inicio >= fin || !rango_valido(texto, inicio, fin)) return;
  uint64_t nuevo_inicio = 0;
  uint64_t nuevo_fin = 0;
  bool alguna = false;
  size_t pos = inicio;
  while (pos < fin) {
    // A word: letters, digits and dots; marks stay with their letter so no accent is cut off.
    size_t final_de_palabra = pos;
    for (size_t sig; final_de_palabra < fin;) {
      const char32_t c = leer_caracter(texto, final_de_palabra, &sig);
      if (!(es_letra_o_cifra(c) || c == U'.' || es_marca(c))) break;
      final_de_palabra = sig;
    }
    if (final_de_palabra == pos) {
      leer_caracter(texto, pos, &pos);
      continue;
    }
    std::string_view palabra = texto.substr(pos, final_de_palabra - pos);
    const size_t puntos_delante = palabra.find_first_not_of('.');
    palabra = puntos_delante == std::string_view::npos ? std::string_view() : palabra.substr(puntos_delante);
    while (!palabra.empty() && palabra.back() == '.') palabra.remove_suffix(1);
    if (!palabra.empty() && !es_palabra_de_borde(palabra)) {
      const uint64_t desde = pos + puntos_delante;
      if (!alguna) nuevo_inicio = desde;
      nuevo_fin = desde + palabra.size();
      alguna = true;
    }
    pos = final_de_palabra;
  }
  if (alguna) salida.push_back({nuevo_inicio, nuevo_fin, categoria, confianza, marca});
}

bool es_limite_de_palabra(std::string_view texto, uint64_t inicio, uint64_t fin) noexcept {
  if (!rango_valido(texto, inicio, fin)) return false;
  size_t otro;
  if (inicio > 0 && es_letra_o_cifra(leer_caracter_anterior(texto, inicio, &otro))) return false;
  if (fin < texto.size() && es_letra_o_cifra(leer_caracter(texto, fin, &otro))) return false;
  return !cifra_tras_uniones(texto, inicio, true) && !cifra_tras_uniones(texto, fin, false);
}

bool es_inicio_de_frase(std::string_view texto, uint64_t posicion) noexcept {
  if (posicion == 0) return true;
  if (posicion > texto.size() || !es_frontera_de_caracter(texto, posicion)) return false;
  size_t pos = posicion;
  while (pos > 0) {
    size_t ant;
    const char32_t c = leer_caracter_anterior(texto, pos, &ant);
    if (c == U'\t' || c == U' ' || c == 0xA0) {
      pos = ant;
      continue;
    }
    if (c == U'(') return abre_frase_tras_parentesis(texto, posicion);
    return abre_frase(c);
  }
  return true;
}

bool es_candidato_a_nombre_propio(std::string_view palabra) {
  if (!es_palabra_capitalizada_sin_prefijos(palabra)) return false;
  if (palabra_en_tabla(datos::huellas_de_palabras_comunes, palabra) || en_tablas_de_tratamientos(palabra) ||
      anuncia_un_nombre_aun_sin_tabla(palabra))
    return false;
  if (primera_palabra_en_tabla_aun_sin_tabla(palabra)) return false;
  return !es_palabra_vetada_para_nombre(palabra);
}

bool es_palabra_vetada_para_nombre(std::string_view palabra) {
  return buscar_en_lista_velada(datos::vetadas_para_nombre, plegar_texto(palabra)).has_value();
}


}  // namespace motor
