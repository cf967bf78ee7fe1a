#include "motor/reglas/organizaciones/comprobaciones_de_referencia.h"

#include <algorithm>
#include <array>
#include <string>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/texto/huellas.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

// The search text of the nearby context: each character reduced to a-z, 0-9 or a space,
// spaces never doubled.
void anadir_reducido(std::string_view tramo, std::string& salida) {
  for (size_t k = 0; k < tramo.size();) {
    size_t sig = k;
    const char32_t c = leer_caracter(tramo, k, &sig);
    k = sig;
    if (es_marca(c)) continue;
    char32_t r = c;
    if (c >= 0xC0 && c <= 0xFF) {
      const char32_t p = plegar_caracter(c);
      r = p < 0x80 ? p : U' ';
    } else if (es_mayuscula_ascii(c)) {
      r = c + 32;
    }
    if (es_minuscula_ascii(r) || es_cifra_ascii(r)) {
      salida.push_back(static_cast<char>(r));
    } else if (salida.empty() || salida.back() != ' ') {
      salida.push_back(' ');
    }
  }
}

// Where a window of `cuantos` characters after `posicion` ends, combining marks not counted.
size_t fin_de_la_ventana(std::string_view texto, size_t posicion, size_t cuantos) noexcept {
  size_t k = posicion, contados = 0;
  while (k < texto.size()) {
    size_t sig = k;
    const char32_t c = leer_caracter(texto, k, &sig);
    const bool cuenta = !(c >= 0x300 && c <= 0x36F);
    if (cuenta && contados == cuantos) break;
    contados += cuenta ? 1 : 0;
    k = sig;
  }
  return k;
}

bool es_frase(const TablaDeFrases& tabla, std::span<const std::string_view> palabras, size_t desde, size_t n) {
  return desde + n <= palabras.size() && buscar_frase_en_tabla(tabla, palabras.data() + desde, n);
}

}  // namespace

// Seven line feeds back.
size_t inicio_seis_lineas_arriba(const SaltosDeLinea& saltos, size_t posicion) noexcept {
  const size_t antes = saltos.cuantos_antes(posicion);
  return antes >= 7 ? saltos.salto_numero(antes - 7) + 1 : 0;
}

bool hay_palabra_de_referencia_antes(std::string_view texto, std::span<const TramoDePalabra> tokens, size_t indice,
                                     const CatalogoDeReglas& c) {
  return clave_tras_rellenos(
      texto, tokens, indice, [&](std::string_view w) { return es_palabra_de_referencia(w, c); },
      es_relleno_ante_referencia);
}

bool hay_palabra_con_no_antes(std::string_view texto, std::span<const TramoDePalabra> tokens, size_t indice,
                              const CatalogoDeReglas& c) {
  return clave_tras_rellenos(
      texto, tokens, indice, [&](std::string_view w) { return es_palabra_con_no(w, c); }, es_relleno_ante_referencia);
}

bool hay_frase_de_contexto_cerca(std::string_view texto, size_t inicio, size_t fin, const CatalogoDeReglas& c) {
  if (inicio > fin || fin > texto.size()) return false;
  const TablaDeFrases& frases = c.frases_de_referencia_cercanas;
  std::string busqueda = " ";
  busqueda.reserve(2 * 200 + 8);
  // Any stretch of the search text from one space to another holds whole words of it, and
  // the phrase that announces a number mostly stands just before it: the last words before
  // it are read and searched alone first. The stretch starts where no word is cut.
  size_t cerca = inicio_de_la_ventana(texto, inicio, 48, false);
  while (cerca < inicio && cerca > 0 && (es_alfanumerico_ascii(texto[cerca - 1]) || static_cast<unsigned char>(texto[cerca - 1]) >= 0x80))
    ++cerca;
  anadir_reducido(texto.substr(cerca, inicio - cerca), busqueda);
  if (busqueda.back() != ' ') busqueda.push_back(' ');
  if (buscar_frases_en_texto(frases, busqueda)) return true;
  busqueda.resize(1);
  const size_t desde = inicio_de_la_ventana(texto, inicio, 200, false);
  const size_t hasta = fin_de_la_ventana(texto, fin, 200);
  anadir_reducido(texto.substr(desde, inicio - desde), busqueda);
  if (busqueda.back() != ' ') busqueda.push_back(' ');
  anadir_reducido(texto.substr(fin, hasta - fin), busqueda);
  if (busqueda.back() != ' ') busqueda.push_back(' ');
  return buscar_frases_en_texto(frases, busqueda);
}

bool confirmar_contexto_de_referencia(std::string_view texto, size_t posicion, const CatalogoDeReglas& c) {
  if (posicion > texto.size()) return false;
  if (hay_frase_antes(texto, posicion, c.frases_de_contexto_de_referencia)) return true;
  if (!hay_frase_antes(texto, posicion, c.palabras_con_numero)) return false;
  MemoriaDelContextoDeReferencia memoria;
  return memoria.confirmar(texto, inicio_seis_lineas_arriba(SaltosDeLinea(texto), posicion), posicion, c);
}

// The fold gives one byte a character, so the fold of a stretch is the folds of its pieces
// one after another: a question further on the same lines folds only the text past the last
// one. A word the last fold ended in may go on, so its runs stay open. The word runs of a
// position whose four words and the word after them were all there are settled: whether one
// of them counts is kept, and only the last few positions are read again.
bool MemoriaDelContextoDeReferencia::confirmar(std::string_view texto, size_t desde, size_t posicion,
                                               const CatalogoDeReglas& c) {
  if (desde != desde_ || posicion < hasta_) {
    desde_ = desde;
    hasta_ = desde;
    plegado_.clear();
    palabras_.clear();
    fijas_ = 0;
    alguna_fija_ = false;
  }
  if (posicion > hasta_) {
    // The last word is cut again from its start: the new text may go on with it.
    size_t k = plegado_.size();
    if (!palabras_.empty() && palabras_.back().inicio + palabras_.back().largo == plegado_.size()) {
      k = palabras_.back().inicio;
      palabras_.pop_back();
    }
    anadir_plegado_a_palabras(texto.substr(hasta_, posicion - hasta_), plegado_);
    hasta_ = posicion;
    while (k < plegado_.size()) {
      while (k < plegado_.size() && plegado_[k] == ' ') ++k;
      const size_t s = k;
      while (k < plegado_.size() && plegado_[k] != ' ') ++k;
      if (k > s) palabras_.push_back({s, k - s});
    }
  }
  // The runs of up to four words from position i, as views of the fold, which may have moved
  // since the last question.
  const auto cuenta = [&](size_t i) {
    std::string_view vistas[4];
    const size_t hay = std::min<size_t>(4, palabras_.size() - i);
    for (size_t k = 0; k < hay; ++k) vistas[k] = std::string_view(plegado_.data() + palabras_[i + k].inicio, palabras_[i + k].largo);
    const std::span<const std::string_view> corrida(vistas, hay);
    for (size_t n = 2; n <= hay; ++n) {
      if (!es_frase(c.frases_de_contexto_de_referencia, corrida, 0, n)) continue;
      const bool excluida = es_frase(c.exclusiones_de_contexto_de_referencia, corrida, 0, 2) ||
                            es_frase(c.exclusiones_de_contexto_de_referencia, corrida, 0, 3) ||
                            es_frase(c.exclusiones_de_contexto_de_referencia, corrida, 0, 4);
      if (!excluida) return true;
    }
    return false;
  };
  for (; !alguna_fija_ && fijas_ + 5 <= palabras_.size(); ++fijas_) alguna_fija_ = cuenta(fijas_);
  if (alguna_fija_) return true;
  for (size_t i = fijas_; i < palabras_.size(); ++i)
    if (cuenta(i)) return true;
  return false;
}

std::optional<uint8_t> digito_de_control_alfanumerico(std::string_view diez) noexcept {
  if (diez.size() != 10) return std::nullopt;
  unsigned suma = 0;
  for (size_t k = 0; k < 10; ++k) {
    const char b = diez[9 - k];
    if (!es_alfanumerico_ascii(b)) return std::nullopt;
    unsigned v = static_cast<unsigned char>(b) * (k % 2 == 0 ? 2u : 1u);
    for (; v > 0; v /= 10) suma += v % 10;
  }
  return static_cast<uint8_t>((10 - suma % 10) % 10);
}

void anadir_tramo_entre_tokens(std::span<const TramoDePalabra> tokens, size_t primero, size_t ultimo, uint8_t categoria,
                               uint8_t confianza, std::vector<Tramo>& tramos) {
  if (primero > ultimo || ultimo >= tokens.size()) return;
  tramos.push_back({tokens[primero].inicio, tokens[ultimo].fin, categoria, confianza, 0});
}

}  // namespace motor
