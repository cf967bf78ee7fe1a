#include "motor/deteccion/eleccion_de_tramos.h"

#include <algorithm>
#include <cstring>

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

bool cifra_tras_uniones_no_ascii(std::string_view t, size_t pos, bool atras) noexcept {
  while (atras ? pos > 0 : pos < t.size()) {
    size_t otro;
    const char32_t c = atras ? leer_caracter_anterior(t, pos, &otro) : leer_caracter(t, pos, &otro);
    if (!es_union_de_numero(c)) return es_cifra_ascii(c);
    pos = otro;
  }
  return false;
}

namespace {

bool es_palabra_de_borde(std::string_view w) {
  return es_tratamiento(w) || buscar_en_lista_velada(datos::bordes_de_tramo_externo, plegar_por_caracteres(w)).has_value();
}

}  // namespace

namespace {

void ordenar_grupo(std::vector<Tramo>& grupo) {
  // Most groups hold two or three spans: an insertion sort, stable as the span order's sort
  // is, puts them in that order without the buffer a stable sort asks for on every call.
  constexpr size_t kGrupoCorto = 16;
  if (grupo.size() <= kGrupoCorto) {
    for (size_t i = 1; i < grupo.size(); ++i) {
      const Tramo t = grupo[i];
      size_t j = i;
      for (; j > 0 && orden_de_tramos(t, grupo[j - 1]) < 0; --j) grupo[j] = grupo[j - 1];
      grupo[j] = t;
    }
  } else {
    ordenar_tramos(grupo);
  }
}

// What the byte marks tell of two spans: two with bytes clash when they share one, an empty
// one clashes with a span with bytes that it lies strictly inside, and two empty ones never.
bool chocan(const Tramo& a, const Tramo& b) noexcept {
  const bool a_vacio = a.inicio == a.fin, b_vacio = b.inicio == b.fin;
  if (a_vacio) return !b_vacio && b.inicio < a.inicio && a.inicio < b.fin;
  if (b_vacio) return a.inicio < b.inicio && b.inicio < a.fin;
  return a.inicio < b.fin && b.inicio < a.fin;
}

}  // namespace

void elegir_tramos_de_grupo_suelto(std::vector<Tramo>& grupo, std::vector<Tramo>& salida) {
  ordenar_grupo(grupo);
  const size_t primero = salida.size();
  for (const Tramo& t : grupo) {
    bool choca = false;
    for (size_t k = primero; k < salida.size() && !choca; ++k) choca = chocan(t, salida[k]);
    if (!choca) salida.push_back(t);
  }
  grupo.clear();
}

void elegir_tramos_por_prioridad(std::vector<Tramo>& grupo, std::vector<Tramo>& salida, std::span<uint8_t> marcas,
                                 uint64_t inicio_del_segmento) {
  if (grupo.size() == 1) {
    salida.push_back(grupo.front());
    grupo.clear();
    return;
  }
  ordenar_grupo(grupo);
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
    // The bytes after the first are read and marked eight at a time: a span covers some
    // dozen bytes, and each is otherwise one test and one write.
    constexpr uint8_t kChocaDentro = kMarcaCubierta | kMarcaVacia;
    constexpr uint8_t kDentro = kMarcaCubierta | kMarcaInterior;
    constexpr uint64_t kUnos = 0x0101010101010101ULL;
    uint8_t* const m = marcas.data();
    bool choca = (m[s] & kMarcaCubierta) != 0;
    uint64_t k = s + 1;
    for (; !choca && k + 8 <= e; k += 8) {
      uint64_t w;
      std::memcpy(&w, m + k, 8);
      choca = (w & (kChocaDentro * kUnos)) != 0;
    }
    for (; !choca && k < e; ++k) choca = (m[k] & kChocaDentro) != 0;
    if (choca) continue;
    m[s] |= kMarcaCubierta;
    k = s + 1;
    for (; k + 8 <= e; k += 8) {
      uint64_t w;
      std::memcpy(&w, m + k, 8);
      w |= kDentro * kUnos;
      std::memcpy(m + k, &w, 8);
    }
    for (; k < e; ++k) m[k] |= kDentro;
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

namespace {

// `es_limite_de_palabra` for a range with a byte past ASCII beside it: its characters are read.
[[gnu::noinline]] bool limite_junto_a_no_ascii(std::string_view texto, uint64_t inicio, uint64_t fin) noexcept {
  size_t otro;
  if (inicio > 0 && es_letra_o_cifra(leer_caracter_anterior(texto, inicio, &otro))) return false;
  if (fin < texto.size() && es_letra_o_cifra(leer_caracter(texto, fin, &otro))) return false;
  return !cifra_tras_uniones(texto, inicio, true) && !cifra_tras_uniones(texto, fin, false);
}

}  // namespace

bool es_limite_de_palabra(std::string_view texto, uint64_t inicio, uint64_t fin) noexcept {
  if (!rango_valido(texto, inicio, fin)) return false;
  // The ASCII bytes beside the range, as nearly all are, are read once for both tests: a
  // letter or digit touches it, which rejects most ranges that fail, and only past a space,
  // hyphen or dot may a digit further on continue it. The text's edge is a 0, which is neither.
  const auto* b = reinterpret_cast<const unsigned char*>(texto.data());
  const unsigned char antes = inicio > 0 ? b[inicio - 1] : 0;
  const unsigned char despues = fin < texto.size() ? b[fin] : 0;
  if (antes >= 0x80 || despues >= 0x80) return limite_junto_a_no_ascii(texto, inicio, fin);
  if (es_alfanumerico_ascii(antes) || es_alfanumerico_ascii(despues)) return false;
  const auto une = [](unsigned char x) { return x == ' ' || x == '-' || x == '.'; };
  return !(une(antes) && cifra_tras_uniones(texto, inicio - 1, true)) &&
         !(une(despues) && cifra_tras_uniones(texto, fin + 1, false));
}

}  // namespace motor
