// The address rules of the German pass: a street after an address label (Anschrift: Unter
// den Linden 77), a street named after a place (Berliner Straße 12, Kölner Str. 5), a
// compound street word and its house number (Hauptstraße 5, Hauptstr. 5a), and a postcode
// with its town at a line start or after a comma when an address word stands before it.
#include <algorithm>
#include <cstring>

#include "motor/comun/utf8.h"
#include "motor/datos/codigos_de_categoria.h"
#include "motor/datos/listas_veladas.h"
#include "motor/reglas/idiomas/pruebas_del_pase_aleman.h"
#include "motor/reglas/idiomas/reglas_del_pase_aleman.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

constexpr uint8_t kConfianzaDeDireccion = 2;

bool clave_en(const ListaVelada& lista, std::string_view clave) noexcept {
  return buscar_en_lista_velada(lista, clave).has_value();
}

// Letters (any script, marks included) and hyphens only.
bool solo_letras_y_guiones(std::string_view w) noexcept {
  if (w.empty()) return false;
  for (size_t q = 0; q < w.size();) {
    const char32_t c = leer_caracter(w, q, &q);
    if (!es_letra_ascii(c) && !es_letra(c) && !es_marca(c) && c != U'-') return false;
  }
  return true;
}

bool solo_letras(std::string_view w) noexcept {
  if (w.empty()) return false;
  for (size_t q = 0; q < w.size();) {
    const char32_t c = leer_caracter(w, q, &q);
    if (!es_letra_ascii(c) && !es_letra(c) && !es_marca(c)) return false;
  }
  return true;
}

bool hueco_corto(const PaseAleman& p, size_t k) noexcept { return hueco_de_pocos_blancos(p.texto, p.fichas, k); }

// The German key of a word that fits 64 bytes, built on the stack: ß written ss, ẞ SS,
// the word fold of `plegar_a_palabras`, spaces at both ends dropped. Nothing when the word
// needs more room (the caller builds the key with `clave_alemana`).
std::optional<std::string_view> clave_corta(std::string_view w, char (&buffer)[64]) noexcept {
  size_t n = 0;
  for (size_t q = 0; q < w.size();) {
    // An ASCII byte is no mark and folds to itself, A-Z to a-z: no decoding, no fold.
    const auto b = static_cast<unsigned char>(w[q]);
    if (b < 0x80) {
      ++q;
      if (n + 1 > sizeof buffer) return std::nullopt;
      const char minuscula = a_minuscula_ascii(static_cast<char>(b));
      buffer[n++] = (es_minuscula_ascii(minuscula) || es_cifra_ascii(minuscula)) ? minuscula : ' ';
      continue;
    }
    char32_t c = leer_caracter(w, q, &q);
    if (c == 0xDF || c == 0x1E9E) {
      if (n + 2 > sizeof buffer) return std::nullopt;
      buffer[n++] = 's';
      buffer[n++] = 's';
      continue;
    }
    if (es_marca(c)) continue;
    c = plegar_caracter(c);
    if (es_mayuscula_ascii(c)) c += U'a' - U'A';
    if (n + 1 > sizeof buffer) return std::nullopt;
    buffer[n++] = (es_minuscula_ascii(c) || es_cifra_ascii(c)) ? static_cast<char>(c) : ' ';
  }
  size_t a = 0;
  while (a < n && buffer[a] == ' ') ++a;
  while (n > a && buffer[n - 1] == ' ') --n;
  return std::string_view(buffer + a, n - a);
}

// ---- A1 ----

// An optional colon and one to three spaces.
bool hueco_de_rotulo(std::string_view h) noexcept {
  if (!h.empty() && h[0] == ':') h.remove_prefix(1);
  if (h.empty() || h.size() > 3) return false;
  for (const char c : h)
    if (c != ' ') return false;
  return true;
}

bool cierra_numero(std::string_view t, size_t fin) noexcept {
  if (fin >= t.size()) return true;
  const char c = t[fin];
  return c == '\n' || c == '\r' || c == ')' || c == ',' || c == '.' || c == ';';
}

// Whether the word may key to an address label. The key is never longer than the word and
// at most halves it (ä, ö, ü become one byte), and a word keeps its first ASCII letter:
// most words leave here, before the key is built, or even the gap after them read.
inline bool puede_ser_rotulo(std::string_view w) {
  const ListaVelada& rotulos = datos::rotulos_de_direccion_aleman;
  if (w.size() < rotulos.mas_corta || w.size() > 2 * rotulos.mas_larga) return false;
  if (es_letra_ascii(static_cast<unsigned char>(w[0])) && !((rotulos.iniciales >> ((w[0] | 0x20) - 'a')) & 1u)) return false;
  return pares_de_rotulos_de_direccion().puede(w);
}

// The rest of the rule, out of line: the walk's call for every token then carries no frame
// for the key and the words after the label.
[[gnu::noinline]] void calle_tras_rotulo(PaseAleman& p, size_t i, std::string_view w) {
  const size_t n = p.cuantas();
  const ListaVelada& rotulos = datos::rotulos_de_direccion_aleman;
  if (i + 1 >= n || !hueco_de_rotulo(p.hueco_antes(i + 1))) return;
  size_t t = i + 1;
  if (p.ficha(t) == "in" || p.ficha(t) == "an") {
    t = i + 2;
    if (t >= n || !hueco_corto(p, t)) return;
  }
  const std::string_view primera = p.ficha(t);
  if (!mayuscula_inicial(primera) || !solo_letras_y_guiones(primera) || t + 1 >= n) return;
  char buffer[64];
  const std::optional<std::string_view> rotulo = clave_corta(w, buffer);
  if (!rotulo || !clave_en(rotulos, *rotulo)) return;
  bool interior = false;
  for (size_t u = t + 1; u < t + 6 && u < n && hueco_corto(p, u); ++u) {
    const std::string_view w = p.ficha(u);
    if (es_numero_de_portal(w)) {
      if (cierra_numero(p.texto, p.fichas[u].fin) && u - t >= 2 &&
          (interior || clave_en(datos::aperturas_de_calle_aleman, clave_alemana(primera))))
        p.anadir(p.fichas[t].inicio, p.fichas[u].fin, categoria::kDireccion, kConfianzaDeDireccion);
      return;
    }
    if (!solo_letras_y_guiones(w)) return;
    const bool de_dentro = clave_en(datos::interiores_de_calle_aleman, w);
    if (!de_dentro && !mayuscula_inicial(w)) return;
    interior = interior || de_dentro;
    if (u + 1 >= n) return;
  }
}

// ---- A2 ----

// A house number at token k, after a short gap or the full stop of an abbreviated street
// word; the number is looked at first, the cheaper test and the rarer.
bool numero_tras_calle(const PaseAleman& p, size_t k) {
  return es_numero_de_portal(p.ficha(k)) && (hueco_corto(p, k) || hay_abreviatura_de_calle_antes(p.texto, p.fichas, k));
}

// The street named after a place (Berliner Straße 12) at token i, once a house number is
// known to follow it: `calle` is the token's key on the stack, none when it needs more room.
bool calle_con_gentilicio(PaseAleman& p, size_t i, bool calle_de_la_lista) {
  if (i == 0 || !hueco_corto(p, i)) return false;
  if (!calle_de_la_lista) return false;
  const std::string_view lugar = p.ficha(i - 1);
  if (!mayuscula_inicial(lugar) || !solo_letras(lugar)) return false;
  const std::string clave = clave_alemana(lugar);
  if (clave.size() < 5 || !clave.ends_with("er") || clave_en(datos::er_que_no_son_calle_aleman, clave)) return false;
  p.anadir(p.fichas[i - 1].inicio, p.fichas[i + 1].fin, categoria::kDireccion, kConfianzaDeDireccion);
  return true;
}

// ---- A3 ----

bool es_palabra_de_calle(std::string_view clave) noexcept {
  if (clave_en(datos::palabras_de_calle_aleman, clave))
    return !clave_en(datos::excepciones_de_terminacion_aleman, clave);
  return alguna_entrada_al_final(datos::palabras_de_calle_aleman, clave);
}

bool calle_y_numero(PaseAleman& p, size_t i, bool calle) {
  if (!calle) return false;
  p.anadir(p.fichas[i].inicio, p.fichas[i + 1].fin, categoria::kDireccion, kConfianzaDeDireccion);
  return true;
}

// What both rules ask of the word's key: whether it is an entry of the street words
// (`MemoriaDeCallesAlemanas::kEnLaLista`, asked of a key that fits the stack) and whether
// it is a street word or ends in one (`kEsCalle`).
uint8_t respuestas_de_la_clave(std::string_view w) {
  char buffer[64];
  const std::optional<std::string_view> corta = clave_corta(w, buffer);
  uint8_t r = 0;
  if (corta && clave_en(datos::palabras_de_calle_aleman, *corta)) r |= MemoriaDeCallesAlemanas::kEnLaLista;
  std::string larga;
  const std::string_view clave = corta ? *corta : (larga = clave_alemana(w));
  if (!clave.empty() && es_palabra_de_calle(clave)) r |= MemoriaDeCallesAlemanas::kEsCalle;
  return r;
}

// The same through the pass's memory of the words asked; `w` lies in a text that ends at
// `fin_del_texto`.
uint8_t respuestas_de_la_clave(MemoriaDeCallesAlemanas& m, std::string_view w, const char* fin_del_texto) {
  if (w.empty() || w.size() > sizeof m.entradas[0].letras) return respuestas_de_la_clave(w);
  const uint64_t primeros = primeros_ocho_bytes(w, fin_del_texto);
  static_assert(MemoriaDeCallesAlemanas::kEntradas == 64);
  MemoriaDeCallesAlemanas::Entrada& e = m.entradas[((primeros ^ w.size()) * 0x9E3779B97F4A7C15ULL) >> 58];
  if (!misma_palabra(e.primeros, e.largo, e.letras, primeros, w)) {
    std::memcpy(e.letras, w.data(), w.size());
    e.primeros = primeros;
    e.largo = static_cast<uint8_t>(w.size());
    e.respuestas = respuestas_de_la_clave(w);
  }
  return e.respuestas;
}

// ---- A4 ----

constexpr size_t kContextoDeCodigoPostal = 100;  // characters before the postcode

// Whether a word of the up to 100 characters before `inicio`, keyed, is a street word or
// an address word. Every entry of both lists is one word, so looking each context word up
// finds an entry standing in the context as a whole word. A compound street name counts
// as well (Hauptstraße 12 on the line above): German writes most street names as one word
// ending in the street word, and the address block above a postcode is mostly such a line.
bool contexto_de_direccion(std::string_view t, size_t inicio) {
  size_t desde = inicio;
  for (size_t k = 0; k < kContextoDeCodigoPostal && desde > 0; ++k) leer_caracter_anterior(t, desde, &desde);
  const std::string clave = clave_alemana(t.substr(desde, inicio - desde));
  for (size_t a = 0; a < clave.size();) {
    size_t b = clave.find(' ', a);
    if (b == std::string::npos) b = clave.size();
    const std::string_view palabra(clave.data() + a, b - a);
    if (!palabra.empty() && (clave_en(datos::palabras_de_calle_aleman, palabra) ||
                             clave_en(datos::anuncios_de_codigo_postal_aleman, palabra) ||
                             alguna_entrada_al_final(datos::palabras_de_calle_aleman, palabra)))
      return true;
    a = b + 1;
  }
  return false;
}

bool codigo_postal(PaseAleman& p, size_t i) {
  const std::string_view w = p.ficha(i);
  if (w.size() != 5 || !son_cifras_ascii_de_largo(w, 5, 5)) return false;
  const size_t n = p.cuantas();
  const bool sigue_pegada = i + 1 < n && hueco_corto(p, i + 1);
  if (sigue_pegada && son_cifras_ascii_de_largo(p.ficha(i + 1), 1, p.ficha(i + 1).size())) return false;
  if (i > 0) {
    const std::string_view hueco = p.hueco_antes(i);
    if (hueco.find('\n') == std::string_view::npos && hueco.find(',') == std::string_view::npos) return false;
  }
  if (!contexto_de_direccion(p.texto, p.fichas[i].inicio)) return false;
  const size_t fin = sigue_pegada && mayuscula_inicial(p.ficha(i + 1)) ? p.fichas[i + 1].fin : p.fichas[i].fin;
  p.anadir(p.fichas[i].inicio, fin, categoria::kDireccion, kConfianzaDeDireccion);
  return true;
}

// A2 and A3 once a house number follows the token: both read the token's key, made once
// for both, out of line for the same reason as the label rule. True when a span was added.
[[gnu::noinline]] bool calle_ante_numero(PaseAleman& p, size_t i, std::string_view w) {
  const uint8_t respuestas = respuestas_de_la_clave(p.calles, w, p.fin_del_texto());
  return calle_con_gentilicio(p, i, (respuestas & MemoriaDeCallesAlemanas::kEnLaLista) != 0) ||
         calle_y_numero(p, i, (respuestas & MemoriaDeCallesAlemanas::kEsCalle) != 0);
}

// A token with no letter (no ASCII letter and no other byte) keys to digits and spaces
// only: it is no label of a list without such entries, and no street word of the A2 and
// A3 list is either.
struct ListasSinLetras {
  bool calles, rotulos;
};
// Both answers are made together, once per process, so that each token checks one guard.
const ListasSinLetras& listas_sin_letras() {
  const auto alguna_sin_letras = [](const ListaVelada& lista) {
    return alguna_entrada_velada(lista, [](std::string_view e) {
      return std::all_of(e.begin(), e.end(), [](char c) { return es_cifra_ascii(c) || c == ' '; });
    });
  };
  static const ListasSinLetras sin_letras{alguna_sin_letras(datos::palabras_de_calle_aleman),
                                          alguna_sin_letras(datos::rotulos_de_direccion_aleman)};
  return sin_letras;
}

// Whether token i, whose bytes are `w`, holds a letter; the word's shape tells, when the
// pass has the shapes.
bool tiene_letra(const PaseAleman& p, size_t i, std::string_view w) noexcept {
  const FormaDePalabra* forma = p.forma(i);
  if (forma != nullptr) return (forma->rasgos & (kRasgoLetra | kRasgoNoAscii)) != 0;
  return std::any_of(w.begin(), w.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || es_letra_ascii(b);
  });
}

}  // namespace

ParesDeRotulos::ParesDeRotulos(const ListaVelada& lista) {
  alguna_entrada_velada(lista, [&](std::string_view e) {
    if (e.empty() || indice(e.front()) == kNinguno || indice(e.back()) == kNinguno) {
      todos_ = true;
      return true;
    }
    const unsigned par = indice(e.front()) * kCaracteres + indice(e.back());
    bits_[par / 64] |= uint64_t{1} << (par % 64);
    con_cifra_inicial_ = con_cifra_inicial_ || indice(e.front()) >= 26;
    return false;
  });
}

FinalesDeCalle finales_de_calles_alemanas() {
  static const FinalesDeCalle finales = [] {
    FinalesDeCalle f;
    alguna_entrada_velada(datos::palabras_de_calle_aleman, [&](std::string_view e) {
      const auto u = e.empty() ? 0x80u : static_cast<unsigned char>(e.back());
      if (u >= 0x80) {
        f.todos = true;
        return true;
      }
      f.bits[u >> 6] |= uint64_t{1} << (u & 63);
      return false;
    });
    return f;
  }();
  return finales;
}

const LargosPorLetra& largos_de_rotulos_de_direccion() {
  static const LargosPorLetra largos = largos_por_letra(datos::rotulos_de_direccion_aleman);
  return largos;
}

const ParesDeRotulos& pares_de_rotulos_de_direccion() {
  static const ParesDeRotulos pares(datos::rotulos_de_direccion_aleman);
  return pares;
}

uint8_t hechos_de_direccion_de_la_palabra(const PaseAleman& p, size_t i) {
  const std::string_view w = p.ficha(i);
  if (w.empty()) return 0;
  const ListasSinLetras& sin_letras = listas_sin_letras();
  const bool letra = tiene_letra(p, i, w);
  uint8_t h = 0;
  // A1 reads a label's key, A2 and A3 a key that is or ends in a street word, whose last
  // character the word's own ends with, and A4 five digits.
  // A word of ASCII letters and digits alone keys to its bytes lowered: its length and first
  // letter turn most such words away before the key is made.
  const bool alfanumerica =
      !p.formas.empty() &&
      (p.formas[i].rasgos & kRasgosDeLosBytes & ~(kRasgoMayuscula | kRasgoMinuscula | kRasgoCifra)) == 0;
  if (puede_ser_rotulo(w) && (sin_letras.rotulos || letra) && (!alfanumerica || p.largos_de_rotulos->admite(w))) {
    char buffer[64];
    const std::optional<std::string_view> rotulo = clave_corta(w, buffer);
    if (rotulo && clave_en(datos::rotulos_de_direccion_aleman, *rotulo)) h |= kHechoRotuloDeDireccion;
  }
  if ((sin_letras.calles || letra) && p.finales_de_calle.puede(w)) h |= kHechoCalle;
  if (w.size() == 5 && son_cifras_ascii_de_largo(w, 5, 5)) h |= kHechoCodigoPostal;
  return h;
}

void direcciones_en_aleman(PaseAleman& p, size_t i) {
  const std::string_view w = p.ficha(i);
  if (w.empty()) return;
  const ListasSinLetras& sin_letras = listas_sin_letras();
  const bool calles_sin_letras = sin_letras.calles, rotulos_sin_letras = sin_letras.rotulos;
  const auto con_letra = [&] { return tiene_letra(p, i, w); };
  // The street after a label opens with a capital, on the next token or past an "in" or
  // "an" there (`calle_tras_rotulo`): before a token that opens with another ASCII byte the
  // label's filters are not read.
  const auto abre_la_calle = [&] {
    if (i + 1 >= p.cuantas()) return false;
    const std::string_view siguiente = p.ficha(i + 1);
    if (siguiente.empty()) return false;
    const auto s = static_cast<unsigned char>(siguiente[0]);
    return s >= 0x80 || es_mayuscula_ascii(s) || siguiente == "in" || siguiente == "an";
  };
  // A word that opens with a digit is most often a number, which its shape turns away
  // before the label's filters are read; any other word meets those filters first.
  const bool rotulo = abre_la_calle() && (es_cifra_ascii(static_cast<unsigned char>(w[0]))
                                              ? (rotulos_sin_letras || con_letra()) && puede_ser_rotulo(w)
                                              : puede_ser_rotulo(w) && (rotulos_sin_letras || con_letra()));
  if (rotulo) calle_tras_rotulo(p, i, w);
  // A2 and A3 need a house number after the token, A4 five digits in it.
  const bool numero_despues =
      i + 1 < p.cuantas() && es_cifra_ascii(static_cast<unsigned char>(p.texto[p.fichas[i + 1].inicio]));
  // Both read the number after the token and the token's key: they are made once for both.
  // Both need a street word in the key, as it is or at its end.
  if (numero_despues && (calles_sin_letras || con_letra()) && numero_tras_calle(p, i + 1) && calle_ante_numero(p, i, w))
    return;
  if (w.size() == 5) codigo_postal(p, i);
}

}  // namespace motor
