#include "motor/texto/pruebas_de_palabras.h"

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// A character that may stand inside a word that `palabra_siguiente` takes.
bool es_de_palabra_siguiente(char32_t c) noexcept {
  return es_letra_o_cifra(c) || c == U'\'' || c == U'-' || c == 0xB7 || c == 0x2019;
}

size_t ancho_del_espacio_en(std::string_view texto, size_t posicion) noexcept {
  if (posicion >= texto.size()) return 0;
  size_t sig;
  return es_espacio_de_cualquier_ancho(leer_caracter(texto, posicion, &sig)) ? sig - posicion : 0;
}

}  // namespace

size_t ancho_del_espacio_anterior(std::string_view texto, size_t posicion) noexcept {
  if (posicion == 0 || posicion > texto.size()) return 0;
  if (texto[posicion - 1] == ' ') return 1;
  for (size_t ancho = 2; ancho <= 3 && ancho <= posicion; ++ancho) {
    const size_t inicio = posicion - ancho;
    if (!es_frontera_de_caracter(texto, inicio)) continue;
    if (ancho_del_espacio_en(texto, inicio) == ancho) return ancho;
    return 0;  // the character ending here is another one
  }
  return 0;
}

std::optional<PalabraVecina> palabra_anterior(std::string_view texto, size_t posicion) noexcept {
  const size_t ancho = ancho_del_espacio_anterior(texto, posicion);
  if (ancho == 0) return std::nullopt;
  const size_t fin = posicion - ancho;
  if (ancho_del_espacio_anterior(texto, fin) != 0) return std::nullopt;
  size_t inicio = fin;
  while (inicio > 0) {
    size_t antes;
    if (es_espacio(leer_caracter_anterior(texto, inicio, &antes))) break;
    inicio = antes;
  }
  if (inicio == fin) return std::nullopt;
  return PalabraVecina{inicio, texto.substr(inicio, fin - inicio)};
}

std::optional<PalabraVecina> palabra_siguiente(std::string_view texto, size_t posicion) noexcept {
  const size_t ancho = ancho_del_espacio_en(texto, posicion);
  if (ancho == 0) return std::nullopt;
  const size_t inicio = posicion + ancho;
  if (inicio >= texto.size() || ancho_del_espacio_en(texto, inicio) != 0) return std::nullopt;
  size_t fin = inicio;
  for (size_t sig; fin < texto.size(); fin = sig)
    if (!es_de_palabra_siguiente(leer_caracter(texto, fin, &sig))) break;
  if (fin == inicio) return std::nullopt;
  return PalabraVecina{fin, texto.substr(inicio, fin - inicio)};
}

namespace {

// The next white-space piece trimmed to its first and last character that `guarda` keeps.
template <typename Guarda>
std::optional<std::string_view> siguiente_palabra_recortada(IteradorDePalabras& palabras, Guarda guarda) noexcept {
  const std::string_view t = palabras.texto;
  size_t& pos = palabras.posicion;
  while (pos < t.size()) {
    size_t sig;
    if (es_espacio(leer_caracter(t, pos, &sig))) {
      pos = sig;
      continue;
    }
    size_t primera = std::string_view::npos, tras_la_ultima = 0;
    size_t p = pos;
    for (; p < t.size(); p = sig) {
      const char32_t c = leer_caracter(t, p, &sig);
      if (es_espacio(c)) break;
      if (guarda(c)) {
        if (primera == std::string_view::npos) primera = p;
        tras_la_ultima = sig;
      }
    }
    pos = p;
    if (primera != std::string_view::npos) return t.substr(primera, tras_la_ultima - primera);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> siguiente_palabra_limpia(IteradorDePalabras& palabras) noexcept {
  return siguiente_palabra_recortada(palabras, [](char32_t c) { return es_letra_o_cifra(c); });
}

std::optional<std::string_view> siguiente_palabra_limpia_con_et(IteradorDePalabras& palabras) noexcept {
  return siguiente_palabra_recortada(palabras, [](char32_t c) { return es_letra_o_cifra(c) || c == U'&'; });
}

void empujar_caracter_plegado(char32_t c, std::string& destino) {
  if (es_marca(c)) return;
  const char32_t base = plegar_caracter(c);
  if (base != c || c < 0xC0) {
    anadir_utf8(destino, base);
    return;
  }
  char32_t minusculas[3];
  const size_t n = minuscula_completa(c, minusculas);
  for (size_t k = 0; k < n; ++k)
    if (!es_marca(minusculas[k])) anadir_utf8(destino, minusculas[k]);
}

std::vector<char32_t> caracteres_plegados(std::string_view texto) {
  std::string plegado;
  plegado.reserve(texto.size());
  for (size_t pos = 0, sig; pos < texto.size(); pos = sig) {
    const char32_t c = leer_caracter(texto, pos, &sig);
    if (c == U' ')
      plegado.push_back(' ');
    else
      empujar_caracter_plegado(c, plegado);
  }
  std::vector<char32_t> caracteres;
  caracteres.reserve(contar_caracteres(plegado));
  for (size_t pos = 0, sig; pos < plegado.size(); pos = sig) caracteres.push_back(leer_caracter(plegado, pos, &sig));
  return caracteres;
}

std::string_view recortar_no_alfanumericos(std::string_view texto) noexcept {
  size_t a = 0, b = texto.size(), sig, antes;
  while (a < b && !es_letra_o_cifra(leer_caracter(texto, a, &sig))) a = sig;
  while (b > a && !es_letra_o_cifra(leer_caracter_anterior(texto, b, &antes))) b = antes;
  return texto.substr(a, b - a);
}

}  // namespace motor
