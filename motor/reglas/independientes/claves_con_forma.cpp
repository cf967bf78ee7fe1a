// Access keys and machine-made tokens (categoria::kClave). A key that opens with a prefix its
// service publishes (AKIA, ghp_, xoxb-...) is sure; any other long token of mixed
// capitals, small letters and digits is taken when its bytes are spread widely enough
// (Shannon entropy of at least 3.6 bits a byte) and nothing around it shows it is a web
// address, a file name, a record id or a markup attribute.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/independientes/reconocedores_independientes.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

constexpr size_t kBytesTrasElPrefijo = 8;  // a listed prefix needs more than this after it
constexpr size_t kMinimoDeToken = 24;
constexpr size_t kMaximoDeToken = 200;
constexpr size_t kCaracteresDeContexto = 48;
constexpr float kEntropiaMinima = 3.6f;

bool es_de_token(char c) {
  return es_letra_ascii(c) || es_cifra_ascii(c) || c == '+' || c == '-' || c == '.' || c == '/' || c == '_';
}
bool es_separador(char c) { return c == '-' || c == '.' || c == '_'; }
bool es_comilla(char c) { return c == '\'' || c == '"'; }
bool es_de_nombre_de_clave(char c) { return es_alfanumerico_ascii(c) || es_separador(c) || c == ':'; }

// What the built-in prefix table lets a word skip, made on first use: the top bits of its
// fingerprints of all lengths at once (nearly every word opens with no prefix, and a missing
// bit turns each of its lengths away without the bisection of its bucket), and the state
// after its seed, which every word's fingerprint goes on from.
struct PrefijosIncorporados {
  FiltroDeBitsAltos filtro;
  uint64_t inicio;
};
const PrefijosIncorporados& prefijos_incorporados() noexcept {
  static const PrefijosIncorporados p{
      FiltroDeBitsAltos(TablaDeHuellas{datos::prefijos_de_clave.huellas.datos, datos::prefijos_de_clave.huellas.cuantos}),
      inicio_sembrado(datos::prefijos_de_clave.semilla)};
  return p;
}

// The word opens with a prefix of the catalogue's table, with more than eight bytes after
// it, and the prefix ends on a character boundary (a prefix cut inside a character is some
// other text that happens to share its bytes).
bool empieza_por_prefijo_de_clave(const TablaDeHuellasPorLargo& tabla, std::string_view w) {
  const std::span<const uint8_t> largos = tabla.largos.vista();
  if (largos.empty() || w.size() <= largos[0] + kBytesTrasElPrefijo) return false;
  // The bytes are hashed only as far as the longest prefix that still leaves more than
  // eight bytes after it, a bound known before the first byte.
  const size_t tope = std::min<size_t>(w.size() - kBytesTrasElPrefijo - 1, largos.back());
  // A catalogue of other prefixes (one loaded from a file, a test's own) has no filter.
  const PrefijosIncorporados* const incorporados =
      tabla == datos::prefijos_de_clave ? &prefijos_incorporados() : nullptr;
  uint64_t h = incorporados != nullptr ? incorporados->inicio : inicio_sembrado(tabla.semilla);
  size_t k = 0;
  while (k < largos.size() && largos[k] == 0) ++k;  // no byte ends an empty prefix
  for (size_t m = 1; m <= tope; ++m) {
    h = paso_de_huella(h, static_cast<uint8_t>(w[m - 1]));
    if (largos[k] != m) continue;
    // k is the first place of length m: its bucket is read at once, without a search of the
    // lengths for it.
    const uint32_t* const cortes = tabla.cortes.datos;
    if ((incorporados == nullptr || incorporados->filtro.puede(h)) && es_frontera_de_caracter(w, m) &&
        huella_en_tabla(tabla.huellas.vista().subspan(cortes[k], cortes[k + 1] - cortes[k]), h))
      return true;
    while (k < largos.size() && largos[k] <= m) ++k;
  }
  return false;
}

float entropia_por_byte(std::string_view w) {
  std::array<uint32_t, 256> cuentas{};
  for (const char c : w) ++cuentas[static_cast<uint8_t>(c)];
  float h = 0.0f;
  const float n = static_cast<float>(w.size());
  for (const uint32_t c : cuentas)
    if (c != 0) {
      const float q = static_cast<float>(c) / n;
      h -= q * std::log2(q);
    }
  return h;
}

// Where the up to 48 characters before `inicio` begin; carriage returns and combining
// marks are not counted.
size_t inicio_de_ventana(std::string_view t, size_t inicio) {
  size_t pos = inicio;
  for (size_t vistos = 0, antes = 0; pos > 0 && vistos < kCaracteresDeContexto; pos = antes) {
    const char32_t c = leer_caracter_anterior(t, pos, &antes);
    if (c != '\r' && !es_marca(c)) ++vistos;
  }
  return pos;
}

// `pos` moved back over one backslash that escapes the byte after it.
size_t sin_escape(std::string_view v, size_t pos) { return pos > 0 && v[pos - 1] == '\\' ? pos - 1 : pos; }
size_t sin_espacios(std::string_view v, size_t pos) {
  while (pos > 0 && (v[pos - 1] == ' ' || v[pos - 1] == '\t')) --pos;
  return pos;
}

// "id": "TOKEN, also JSON escaped inside a string (\"id\": \"TOKEN).
bool valor_de_id(std::string_view v) {
  if (v.empty() || !es_comilla(v.back())) return false;
  size_t pos = sin_espacios(v, sin_escape(v, v.size() - 1));
  if (pos == 0 || v[pos - 1] != ':') return false;
  pos = sin_espacios(v, pos - 1);
  if (pos == 0 || !es_comilla(v[pos - 1])) return false;
  pos = sin_escape(v, pos - 1);
  return pos >= 3 && v.substr(pos - 2, 2) == "id" && es_comilla(v[pos - 3]);
}

// <tag attr="TOKEN: a quoted attribute value inside a markup tag.
bool valor_de_atributo(std::string_view v) {
  if (v.empty() || !es_comilla(v.back())) return false;
  size_t pos = sin_escape(v, v.size() - 1);
  if (pos == 0 || v[pos - 1] != '=') return false;
  const size_t fin_clave = pos - 1;
  pos = fin_clave;
  while (pos > 0 && es_de_nombre_de_clave(v[pos - 1])) --pos;
  if (pos == fin_clave) return false;
  pos = sin_espacios(v, pos);
  for (; pos > 0; --pos) {
    const char c = v[pos - 1];
    if (c == '>') return false;
    if (c == '<') return pos < v.size() && es_letra_ascii(v[pos]);
  }
  return false;
}

// Two or more colon-joined prefixes right before the token (urn:uuid:..., ns:kind:...).
bool tras_prefijos_con_dos_puntos(std::string_view v) {
  size_t pos = v.size(), grupos = 0;
  while (pos > 0 && v[pos - 1] == ':') {
    const size_t fin = pos - 1;
    pos = fin;
    while (pos > 0 && (es_letra_ascii(v[pos - 1]) || es_cifra_ascii(v[pos - 1]) || es_separador(v[pos - 1]))) --pos;
    if (pos == fin) break;
    if (++grupos >= 2) return true;
  }
  return false;
}

bool parece_clave_por_entropia(std::string_view t, size_t inicio, std::string_view w) {
  const size_t n = w.size();
  if (n < kMinimoDeToken || n > kMaximoDeToken) return false;
  for (const char c : w)
    if (!es_de_token(c)) return false;

  size_t barras = 0;
  bool mayuscula = false, minuscula = false, cifra = false, con_union = false;
  for (const char c : w) {
    barras += c == '/';
    mayuscula = mayuscula || es_mayuscula_ascii(c);
    minuscula = minuscula || es_minuscula_ascii(c);
    cifra = cifra || es_cifra_ascii(c);
    con_union = con_union || c == '-' || c == '/' || c == '_';
  }
  if (barras > 1 || !mayuscula || !minuscula || !cifra) return false;

  // Words glued together (camelCase names, German compounds) are mostly long runs of small
  // letters; a key almost never is.
  if (!con_union) {
    size_t en_tramos = 0;
    for (size_t k = 0; k < n;) {
      size_t j = k;
      while (j < n && es_minuscula_ascii(w[j])) ++j;
      if (j - k >= 5) en_tramos += j - k;
      k = j == k ? k + 1 : j;
    }
    if (2 * en_tramos >= n) return false;
  }

  if (entropia_por_byte(w) < kEntropiaMinima) return false;

  // The parts and endings that mark a known kind of token cost a probe per position and
  // length, so they are asked only of the tokens that passed every cheaper test.
  std::string minusculas(w);
  for (char& c : minusculas)
    if (es_mayuscula_ascii(c)) c = static_cast<char>(c + 32);
  if (alguna_entrada_dentro(datos::partes_que_descartan_la_clave, minusculas)) return false;
  if (alguna_entrada_al_final(datos::finales_que_descartan_la_clave, minusculas)) return false;

  size_t segmentos = 0;
  for (size_t k = 0; k < n;) {
    size_t j = k;
    while (j < n && !es_separador(w[j])) ++j;
    if (j > k) {
      ++segmentos;
      bool letras = true, cifras = true;
      for (size_t q = k; q < j; ++q) {
        letras = letras && es_letra_ascii(w[q]);
        cifras = cifras && es_cifra_ascii(w[q]);
      }
      if (!letras && !cifras) return true;
    }
    k = j + 1;
  }
  // Pure segments joined by separators read like identifiers and names; only their place
  // can still tell a record id or a markup value from a key.
  if (segmentos >= 2) {
    const size_t desde = inicio_de_ventana(t, inicio);
    const std::string_view ventana = t.substr(desde, inicio - desde);
    if (valor_de_id(ventana) || valor_de_atributo(ventana) || tras_prefijos_con_dos_puntos(ventana)) return false;
  }
  return true;
}

}  // namespace

void claves_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  const TramoDePalabra a = p.palabras[i];
  const std::string_view w = p.texto.substr(a.inicio, a.fin - a.inicio);
  if (empieza_por_prefijo_de_clave(p.catalogo.prefijos_de_clave, w)) {
    p.tramos.push_back({a.inicio, a.fin, categoria::kClave, 2, 0});
    return;
  }
  // A key by its spread of bytes holds a capital, a small letter and a digit: the word's
  // shape tells a word short of any of them without reading it again.
  constexpr uint16_t kDeLaClave = kRasgoMayuscula | kRasgoMinuscula | kRasgoCifra;
  if (p.formas.size() == p.palabras.size() && (p.formas[i].rasgos & kDeLaClave) != kDeLaClave) return;
  if (parece_clave_por_entropia(p.texto, a.inicio, w)) p.tramos.push_back({a.inicio, a.fin, categoria::kClave, 1, 0});
}

}  // namespace motor
