#include "motor/texto/entre_corchetes.h"

#include <unicode/uchar.h>

#include <optional>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr uint64_t kLargoMaximoDelTramo = 43;
constexpr uint64_t kVentana = 48;
constexpr size_t kCaracteresMaximos = 40;

// The bytes looked for are ASCII, which never occur inside a multi-byte character, so the
// windows are walked byte by byte without cutting a character.
std::optional<uint64_t> corchete_de_apertura(std::string_view t, uint64_t inicio) {
  if (t[inicio] == '[') return inicio;
  const uint64_t limite = inicio >= kVentana ? inicio - kVentana : 0;
  for (uint64_t p = inicio; p > limite;) {
    const char c = t[--p];
    if (c == '[') return p;
    if (c == ']' || c == '\n') return std::nullopt;
  }
  return std::nullopt;
}

std::optional<uint64_t> corchete_de_cierre(std::string_view t, uint64_t fin) {
  if (t[fin - 1] == ']') return fin - 1;
  const uint64_t limite = std::min<uint64_t>(t.size(), fin + kVentana);
  for (uint64_t p = fin; p < limite; ++p) {
    const char c = t[p];
    if (c == ']') return p;
    if (c == '[' || c == '\n') return std::nullopt;
  }
  return std::nullopt;
}

std::vector<char32_t> caracteres(std::string_view t) {
  std::vector<char32_t> cs;
  for (size_t p = 0; p < t.size();) cs.push_back(leer_caracter(t, p, &p));
  return cs;
}

bool es_de_mascara(char32_t c) {
  return c == ' ' || c == '*' || c == '-' || c == '.' || c == 'X' || c == 'x' || c == '_' || c == 0xB7;
}

// A word of letters only; all in lower case, or a common word the label tables know.
bool palabra_de_rotulo(std::string_view palabra) {
  bool solo_minusculas = true;
  for (size_t p = 0; p < palabra.size();) {
    const char32_t c = leer_caracter(palabra, p, &p);
    if (!es_letra(c)) return false;
    if (!es_caracter_minuscula(c)) solo_minusculas = false;
  }
  return solo_minusculas || es_palabra_comun_indexada(palabra).has_value();
}

std::vector<std::string_view> palabras_separadas_por_espacios(std::string_view t) {
  std::vector<std::string_view> palabras;
  size_t inicio = 0;
  for (size_t p = 0; p < t.size();) {
    size_t sig;
    const bool espacio = es_espacio(leer_caracter(t, p, &sig));
    if (espacio) {
      if (p > inicio) palabras.push_back(t.substr(inicio, p - inicio));
      inicio = sig;
    }
    p = sig;
  }
  if (inicio < t.size()) palabras.push_back(t.substr(inicio));
  return palabras;
}

bool contenido_de_marcador_de_posicion(std::string_view contenido) {
  const std::vector<char32_t> cs = caracteres(contenido);
  if (cs.empty() || cs.size() > kCaracteresMaximos) return false;
  bool mascara = true;
  for (const char32_t c : cs) mascara = mascara && es_de_mascara(c);
  if (mascara) return true;
  std::vector<std::string_view> palabras = palabras_separadas_por_espacios(contenido);
  if (!palabras.empty() && son_cifras_ascii_de_largo(palabras.back(), 1, 3)) palabras.pop_back();
  if (palabras.empty()) return false;
  for (const std::string_view w : palabras)
    if (!palabra_de_rotulo(w)) return false;
  return true;
}

}  // namespace

bool entre_corchetes(std::string_view texto, uint64_t inicio, uint64_t fin) {
  if (!(inicio < fin && fin <= texto.size() && fin - inicio < kLargoMaximoDelTramo)) return false;
  if (!es_frontera_de_caracter(texto, inicio) || !es_frontera_de_caracter(texto, fin)) return false;
  const std::optional<uint64_t> abre = corchete_de_apertura(texto, inicio);
  const std::optional<uint64_t> cierra = abre ? corchete_de_cierre(texto, fin) : std::nullopt;
  if (!cierra || *abre >= *cierra) return false;
  const std::string_view dentro = texto.substr(*abre + 1, *cierra - *abre - 1);
  if (dentro.find_first_of("\n[]") != std::string_view::npos) return false;
  return contenido_de_marcador_de_posicion(recortar_espacios(dentro));
}

}  // namespace motor
