#include "motor/texto/plegado.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include "motor/comun/parada.h"
#include "motor/comun/utf8.h"
#include "motor/texto/letras_ascii.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/tramos_por_bloques.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

// ---- The folding table ----

// One base letter per code point from U+00C0 to U+00FC; '-' is a character the table
// leaves alone (Å Æ Ð × Ø Ý Þ ß and their small forms, ÷, ÿ is past the end).
constexpr char32_t kPrimeroDeLaTabla = 0xC0;
constexpr std::string_view kBasesDeLatin1 =
    "aaaaa--ceeeeiiii-nooooo--uuuu---"  // U+00C0-U+00DF
    "aaaaa--ceeeeiiii-nooooo--uuuu";    // U+00E0-U+00FC
constexpr size_t kEntradasDeLaTabla = 61;
static_assert(kBasesDeLatin1.size() == kEntradasDeLaTabla);

struct TablaDePlegado {
  uint32_t entradas[kEntradasDeLaTabla] = {};
  uint64_t aplica = 0;  // bit i: entry i folds
};

constexpr TablaDePlegado hacer_tabla() {
  TablaDePlegado t;
  for (size_t i = 0; i < kEntradasDeLaTabla; ++i) {
    if (kBasesDeLatin1[i] == '-') continue;
    t.entradas[i] = static_cast<uint32_t>(kBasesDeLatin1[i]);
    t.aplica |= uint64_t{1} << i;
  }
  return t;
}

constexpr TablaDePlegado kTabla = hacer_tabla();
static_assert(__builtin_popcountll(kTabla.aplica) == 48);

bool en_la_tabla(char32_t c) noexcept {
  const uint32_t i = static_cast<uint32_t>(c - kPrimeroDeLaTabla);
  return i < kEntradasDeLaTabla && ((kTabla.aplica >> i) & 1);
}

// ---- Walking ----

void exigir_frontera(std::string_view t, size_t pos) noexcept {
  if (!es_frontera_de_caracter(t, pos)) parar_el_motor("posicion fuera de una frontera de caracter");
}

}  // namespace

// ---- Full lower case ----

// Most characters do not change, and the property test is far cheaper than the mapping.
namespace {

using ConversionDeCaso = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

// The full case mapping of one character by ICU, in the root locale "": never the Turkish
// or Lithuanian rules, whatever the process locale.
size_t caso_completo(char32_t c, char32_t salida[3], UProperty cambia, ConversionDeCaso convertir) noexcept {
  const auto u = static_cast<UChar32>(c);
  if (!u_hasBinaryProperty(u, cambia)) {
    salida[0] = c;
    return 1;
  }
  UChar fuente[2];
  int32_t n = 0;
  U16_APPEND_UNSAFE(fuente, n, u);
  UChar destino[8];
  UErrorCode error = U_ZERO_ERROR;
  const int32_t m = convertir(destino, 8, fuente, n, "", &error);
  if (U_FAILURE(error) || m <= 0) {
    salida[0] = c;
    return 1;
  }
  size_t k = 0;
  for (int32_t i = 0; i < m && k < 3;) {
    UChar32 x;
    U16_NEXT(destino, i, m, x);
    salida[k++] = static_cast<char32_t>(x);
  }
  return k;
}

}  // namespace

size_t minuscula_completa(char32_t c, char32_t salida[3]) noexcept {
  // Below U+0100, where most letters past ASCII of the languages read lie, ICU's mapping is
  // one character, and only the capitals A-Z and U+00C0-U+00DE (but U+00D7) change, each to
  // the one 0x20 above: told without asking ICU.
  if (c < 0x100) {
    const bool mayuscula = (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    salida[0] = mayuscula ? c + 0x20 : c;
    return 1;
  }
  return caso_completo(c, salida, UCHAR_CHANGES_WHEN_LOWERCASED, u_strToLower);
}

namespace {

// plegar_caracter, then the full lower case from U+00C0 upwards.
void anadir_plegado_completo(std::string& s, char32_t c) {
  c = plegar_caracter(c);
  if (c < 0xC0) {
    anadir_utf8(s, c);
    return;
  }
  char32_t m[3];
  const size_t n = minuscula_completa(c, m);
  for (size_t k = 0; k < n; ++k) anadir_utf8(s, m[k]);
}

// ---- Gaps ----

// A gap of just one of these characters joins two words into one.
bool es_union_sola(char32_t c) noexcept {
  switch (c) {
    case U'\'': case U'-': case U'.': case U'/': case U'_':
    case 0x2010: case 0x2011: case 0x2019: case 0x00B7:
      return true;
    default:
      return false;
  }
}

// Brackets and conjunction signs that keep a phrase together ("Smith & Co", "Foo (Bar)").
bool es_hueco_suave_de_signos(std::string_view hueco) noexcept {
  static constexpr std::string_view kSuaves[] = {" (", ") ", " & ", " + ", ") (", ") & ", ") + ", " & (", " + ("};
  for (std::string_view s : kSuaves)
    if (hueco == s) return true;
  return false;
}

ClaseDeHueco clase_del_hueco(std::string_view hueco) noexcept {
  size_t no_espacios = 0;
  size_t saltos = 0;
  char32_t unico = 0;
  for (size_t pos = 0, sig; pos < hueco.size(); pos = sig) {
    const char32_t c = leer_caracter(hueco, pos, &sig);
    if (c == U'\n') ++saltos;
    if (!es_espacio(c)) {
      ++no_espacios;
      unico = c;
    }
  }
  if (no_espacios == 1) {
    if (hueco.size() == largo_utf8(unico) && es_union_sola(unico)) return ClaseDeHueco::Junta;
    if (saltos == 0 && (unico == U'-' || unico == U'/')) return ClaseDeHueco::Junta;
  } else if (no_espacios == 0 && saltos < 2) {
    return ClaseDeHueco::Suave;
  }
  return es_hueco_suave_de_signos(hueco) ? ClaseDeHueco::Suave : ClaseDeHueco::Dura;
}

// ---- Words ----

// Inside a word these stay when a letter or digit follows: O'Neill, rock'n'roll, Smith-Jones.
inline bool es_union_interna(char32_t c) noexcept { return c == U'\'' || c == U'-' || c == 0x2019; }

// End of the word that starts at `inicio`, taking inner joiners into account.
size_t fin_de_palabra_con_uniones(std::string_view t, size_t inicio) noexcept {
  size_t fin = inicio;
  for (size_t pos = inicio, sig; pos < t.size();) {
    const char32_t c = leer_caracter(t, pos, &sig);
    if (es_caracter_de_palabra(c)) {
      fin = pos = sig;
      continue;
    }
    if (!es_union_interna(c) || sig >= t.size()) break;
    size_t tras;
    const char32_t d = leer_caracter(t, sig, &tras);
    if (!es_letra(d) && !es_digito(d)) break;
    fin = pos = tras;
  }
  return fin;
}

constexpr bool es_signo_de_token(char32_t c) noexcept {
  return c == U'+' || c == U'-' || c == U'.' || c == U'/' || c == U'_';
}

inline bool es_de_token(char32_t c) noexcept {
  return es_caracter_de_palabra(c) || es_signo_de_token(c) || c == U'@';
}

constexpr auto kAsciiDeToken = [] {
  std::array<bool, 128> t{};
  for (char32_t c = 0; c < 128; ++c)
    t[c] = es_alfanumerico_ascii(c) || c == U'+' || c == U'-' || c == U'.' || c == U'/' || c == U'_' || c == U'@';
  return t;
}();

// What a byte tells of the token it may stand in: an ASCII byte of a token, another ASCII
// byte, or the first byte of a character that must be decoded.
enum : uint8_t { kByteSeparador = 0, kByteDeToken = 1, kByteNoAscii = 2 };
constexpr auto kClaseParaTokens = [] {
  std::array<uint8_t, 256> t{};
  for (unsigned c = 0; c < 256; ++c) t[c] = c >= 0x80 ? kByteNoAscii : kAsciiDeToken[c] ? kByteDeToken : kByteSeparador;
  return t;
}();

// The signs a token drops at its ends, one table read a byte: every token tests two bytes.
constexpr auto kSignoDeToken = [] {
  std::array<bool, 256> t{};
  for (unsigned c = 0; c < 256; ++c) t[c] = es_signo_de_token(c);
  return t;
}();

// Moves the bounds in past the token's leading and trailing signs (all ASCII, so byte steps
// are safe); whether anything is left.
bool recortar_token(std::string_view t, size_t& inicio, size_t& fin) noexcept {
  while (inicio < fin && kSignoDeToken[static_cast<unsigned char>(t[inicio])]) ++inicio;
  while (fin > inicio && kSignoDeToken[static_cast<unsigned char>(t[fin - 1])]) --fin;
  return inicio < fin;
}

}  // namespace

// ---- Character classes ----

namespace {

// Below U+0100, where most characters past ASCII of the languages read lie, and in the
// General Punctuation block (U+2000-U+206F: the quotes, dashes and spaces of typeset text),
// the classes are Unicode's fixed ones, told here without asking ICU.
constexpr bool en_puntuacion_general(char32_t c) noexcept { return c >= 0x2000 && c <= 0x206F; }

constexpr bool letra_latina_uno(char32_t c) noexcept {
  if (c < 0x80) return (c | 0x20) - U'a' < 26;
  return c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}
constexpr bool mayuscula_latina_uno(char32_t c) noexcept {
  return c - U'A' < 26 || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}
constexpr bool minuscula_latina_uno(char32_t c) noexcept {
  return c - U'a' < 26 || c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xDF && c != 0xF7);
}
constexpr bool espacio_latino_uno(char32_t c) noexcept {
  return c == U' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0;
}
constexpr bool espacio_de_puntuacion_general(char32_t c) noexcept {
  return c <= 0x200A || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F;
}

}  // namespace

bool es_letra_no_ascii(char32_t c) noexcept {
  if (c < 0x100) return c >= 0xAA && letra_latina_uno(c);
  if (en_puntuacion_general(c)) return false;
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

bool es_digito_no_ascii(char32_t c) noexcept {
  if (c < 0xB2) return false;
  if (c < 0x100) return c == 0xB2 || c == 0xB3 || c == 0xB9 || (c >= 0xBC && c <= 0xBE);
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_ND_MASK | U_GC_NL_MASK | U_GC_NO_MASK)) != 0;
}

bool es_caracter_mayuscula_no_ascii(char32_t c) noexcept {
  if (c < 0x100) return mayuscula_latina_uno(c);
  if (en_puntuacion_general(c)) return false;
  return u_isUUppercase(static_cast<UChar32>(c));
}

bool es_caracter_minuscula_no_ascii(char32_t c) noexcept {
  if (c < 0x100) return minuscula_latina_uno(c);
  if (en_puntuacion_general(c)) return false;
  return u_isULowercase(static_cast<UChar32>(c));
}

bool es_espacio_no_ascii(char32_t c) noexcept {
  if (c < 0x100) return espacio_latino_uno(c);
  if (en_puntuacion_general(c)) return espacio_de_puntuacion_general(c);
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE);
}

// ---- Characters ----

char32_t plegar_caracter_no_ascii(char32_t c) noexcept {
  const uint32_t i = static_cast<uint32_t>(c - kPrimeroDeLaTabla);
  if (i < kEntradasDeLaTabla && ((kTabla.aplica >> i) & 1)) return kTabla.entradas[i];
  return c;
}

namespace {

CaracterNormalizado uno(char32_t c) noexcept { return {{c, 0}, 1}; }
CaracterNormalizado dos(char32_t a, char32_t b) noexcept { return {{a, b}, 2}; }

// Umlauts, whose German reading spells out the e.
std::optional<CaracterNormalizado> normalizar_dieresis(char32_t c, bool aleman) noexcept {
  char32_t base;
  switch (c) {
    case 0xC4: case 0xE4: base = U'a'; break;
    case 0xD6: case 0xF6: base = U'o'; break;
    case 0xDC: case 0xFC: base = U'u'; break;
    default: return std::nullopt;
  }
  return aleman ? dos(base, U'e') : uno(base);
}

std::optional<CaracterNormalizado> normalizar_ligadura(char32_t c) noexcept {
  switch (c) {
    case 0xC6: case 0xE6: return dos(U'a', U'e');
    case 0x152: case 0x153: return dos(U'o', U'e');
    case 0xDF: return dos(U's', U's');
    default: return std::nullopt;
  }
}

}  // namespace

CaracterNormalizado normalizar_caracter(char32_t c, bool aleman) noexcept {
  if (es_marca(c)) return {};
  if (c == 0x1E9E) return dos(U's', U's');
  if (c >= 0xFF01 && c <= 0xFF5E) return uno(plegar_caracter(c - 0xFEE0));
  if (auto d = normalizar_dieresis(c, aleman)) return *d;
  if (auto l = normalizar_ligadura(c)) return *l;
  if (en_la_tabla(c) || c < 0xC0) return uno(plegar_caracter(c));
  char32_t m[3];
  const size_t n = minuscula_completa(c, m);
  return n == 1 ? uno(m[0]) : dos(m[0], m[1]);
}

// ---- Walking words by offset ----

// Both walks step over ASCII bytes without decoding them: most of any text is ASCII.
std::optional<size_t> inicio_de_la_siguiente_palabra(std::string_view texto, size_t desde) noexcept {
  exigir_frontera(texto, desde);
  for (size_t pos = desde, sig; pos < texto.size(); pos = sig) {
    const auto b = static_cast<unsigned char>(texto[pos]);
    if (b < 0x80) {
      if (es_alfanumerico_ascii(b)) return pos;
      sig = pos + 1;
    } else if (es_caracter_de_palabra(leer_caracter(texto, pos, &sig))) {
      return pos;
    }
  }
  return std::nullopt;
}

size_t fin_de_palabra(std::string_view texto, size_t desde) noexcept {
  exigir_frontera(texto, desde);
  for (size_t pos = desde, sig; pos < texto.size(); pos = sig) {
    const auto b = static_cast<unsigned char>(texto[pos]);
    if (b < 0x80) {
      if (!es_alfanumerico_ascii(b)) return pos;
      sig = pos + 1;
    } else if (!es_caracter_de_palabra(leer_caracter(texto, pos, &sig))) {
      return pos;
    }
  }
  return texto.size();
}

Hueco hueco_hasta_la_siguiente_palabra(std::string_view texto, size_t fin) noexcept {
  const std::optional<size_t> siguiente = inicio_de_la_siguiente_palabra(texto, fin);
  if (!siguiente) return {ClaseDeHueco::SinMasPalabras, 0};
  if (*siguiente == fin) return {ClaseDeHueco::Suave, fin};
  return {clase_del_hueco(texto.substr(fin, *siguiente - fin)), *siguiente};
}

// ---- Words of a text ----

std::vector<TramoDePalabra> limites_de_palabras_plegables(std::string_view texto) {
  std::vector<TramoDePalabra> palabras;
  for (size_t pos = 0, sig; pos < texto.size();) {
    if (const auto b = static_cast<unsigned char>(texto[pos]); b < 0x80 && !es_alfanumerico_ascii(b)) {
      ++pos;  // an ASCII separator, read without decoding
      continue;
    }
    if (!es_caracter_de_palabra(leer_caracter(texto, pos, &sig))) {
      pos = sig;  // separators, and joiners outside a word
      continue;
    }
    const size_t fin = fin_de_palabra_con_uniones(texto, pos);
    palabras.push_back({pos, fin});
    pos = fin;
  }
  return palabras;
}

std::vector<PalabraPlegada> palabras_plegadas_con_posiciones(std::string_view texto) {
  std::vector<PalabraPlegada> palabras;
  for (const TramoDePalabra& p : limites_de_palabras_plegables(texto))
    palabras.push_back({plegar_palabra(texto.substr(p.inicio, p.fin - p.inicio)), p.inicio, p.fin});
  return palabras;
}

std::string plegar_palabra(std::string_view palabra) {
  std::string plegada;
  plegada.reserve(palabra.size());
  for (size_t pos = 0; pos < palabra.size();) {
    // Most words are ASCII, and there the fold is the lower case of letters and digits.
    if (const auto b = static_cast<unsigned char>(palabra[pos]); b < 0x80) {
      ++pos;
      if (es_alfanumerico_ascii(b)) plegada.push_back(a_minuscula_ascii(static_cast<char>(b)));
      continue;
    }
    // Through a copy of the position, as in the short words' fold.
    size_t sig = pos;
    const char32_t c = leer_caracter(palabra, pos, &sig);
    pos = sig;
    // A mark is dropped even where it also counts as a letter (U+0345), as in every fold.
    if (es_marca(c) || !(es_letra(c) || es_digito(c))) continue;
    anadir_plegado_completo(plegada, c);
  }
  return plegada;
}

std::vector<std::string> palabras_plegadas(std::string_view texto) {
  // Folded straight from the bounds: the positions are not wanted here.
  const std::vector<TramoDePalabra> limites = limites_de_palabras_plegables(texto);
  std::vector<std::string> plegadas;
  plegadas.reserve(limites.size());
  for (const TramoDePalabra& p : limites) {
    std::string plegada = plegar_palabra(texto.substr(p.inicio, p.fin - p.inicio));
    if (!plegada.empty()) plegadas.push_back(std::move(plegada));
  }
  return plegadas;
}

std::vector<TramoDePalabra> palabras_del_texto(std::string_view texto) {
  std::vector<TramoDePalabra> tokens;
  // A word and its gap take six bytes or more in most texts, and fewer where the lines are
  // short records of names and codes: room for one every four bytes spares those the
  // regrowth copy of the whole list, and the pages it leaves unwritten are never touched.
  tokens.reserve(texto.size() / 4 + 1);
#if defined(__SSE2__)
  // Token bytes are letters, '-' to '9' (the signs "-./" and the digits), '+', '_' and '@'.
  recorrer_tramos_por_bloques(
      texto,
      [](__m128i x) {
        const __m128i signos = _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('+')),
                                            _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('_')),
                                                         _mm_cmpeq_epi8(x, _mm_set1_epi8('@'))));
        return _mm_or_si128(_mm_or_si128(letras_ascii_de_dieciseis(x), bytes_entre(x, '-', '9' - '-' + 1)), signos);
      },
      [](char32_t c, bool) { return es_de_token(c); },
      [&](size_t inicio, size_t fin) {
        // A run is never empty, and most have no sign at either end: both are told by one test.
        const auto byte = [&](size_t k) { return static_cast<unsigned char>(texto[k]); };
        if (kSignoDeToken[byte(inicio)] | kSignoDeToken[byte(fin - 1)]) {
          if (!recortar_token(texto, inicio, fin)) return;
        }
        tokens.push_back({inicio, fin});
      });
#else
  // A run of separators, then a run of token characters, each walked in a loop of its own
  // that tells an ASCII byte by one table read and decodes only the rest: the runs are most
  // of any text. A character of several bytes that ends a run is read again by the next loop.
  const size_t n = texto.size();
  const auto* const d = reinterpret_cast<const unsigned char*>(texto.data());
  // The decoder writes where its character ends into a variable of its own: the position the
  // byte loops step stays in a register.
  const auto no_ascii_de_token = [&](size_t pos, size_t& sig) {
    size_t tras;
    const bool de_token = es_de_token(leer_caracter_no_ascii(texto, pos, &tras));
    sig = tras;
    return de_token;
  };
  for (size_t pos = 0; pos < n;) {
    while (pos < n) {
      const uint8_t clase = kClaseParaTokens[d[pos]];
      if (clase == kByteDeToken) break;
      if (clase == kByteSeparador) {
        ++pos;
        continue;
      }
      size_t sig;
      if (no_ascii_de_token(pos, sig)) break;
      pos = sig;
    }
    if (pos == n) break;
    const size_t inicio = pos;
    while (pos < n) {
      const uint8_t clase = kClaseParaTokens[d[pos]];
      if (clase == kByteDeToken) {
        ++pos;
        continue;
      }
      size_t sig;
      if (clase == kByteSeparador || !no_ascii_de_token(pos, sig)) break;
      pos = sig;
    }
    size_t desde = inicio, hasta = pos;
    if (recortar_token(texto, desde, hasta)) tokens.push_back({desde, hasta});
  }
#endif
  return tokens;
}

std::vector<TramoDePalabra> palabras_de_letras(std::string_view texto) {
  std::vector<TramoDePalabra> palabras;
  // As for the tokens: a word and its gap take six bytes or more in most texts.
  palabras.reserve(texto.size() / 6 + 1);
#if defined(__SSE2__)
  // A mark belongs to the word it follows and starts none.
  recorrer_tramos_por_bloques(
      texto, [](__m128i x) { return letras_ascii_de_dieciseis(x); },
      [](char32_t c, bool anterior) { return es_marca(c) ? anterior : es_letra(c); },
      [&](size_t inicio, size_t fin) { palabras.push_back({inicio, fin}); });
#else
  bool dentro = false;
  for (size_t pos = 0, sig; pos < texto.size(); pos = sig) {
    const auto b = static_cast<unsigned char>(texto[pos]);
    if (b < 0x80) {  // a run of ASCII letters at once, or one other ASCII byte
      sig = pos + 1;
      if (!es_letra_ascii(b)) {
        dentro = false;
        continue;
      }
      sig = fin_de_letras_ascii(texto, sig);
      if (!dentro) palabras.push_back({pos, sig});
      palabras.back().fin = sig;
      dentro = true;
      continue;
    }
    const char32_t c = leer_caracter_no_ascii(texto, pos, &sig);
    if (es_marca(c)) {
      if (dentro) palabras.back().fin = sig;
    } else if (es_letra(c)) {
      if (!dentro) palabras.push_back({pos, sig});
      palabras.back().fin = sig;
      dentro = true;
    } else {
      dentro = false;
    }
  }
#endif
  return palabras;
}

// ---- Whole texts ----

void anadir_texto_plegado(std::string_view texto, std::string& destino) {
  for (size_t pos = 0, sig; pos < texto.size(); pos = sig) {
    const auto b = static_cast<unsigned char>(texto[pos]);
    if (b < 0x80) {  // most of any text: A-Z is all the fold changes there
      destino.push_back(a_minuscula_ascii(static_cast<char>(b)));
      sig = pos + 1;
      continue;
    }
    const char32_t c = leer_caracter(texto, pos, &sig);
    if (!es_marca(c)) anadir_plegado_completo(destino, c);
  }
}

std::string plegar_texto(std::string_view texto) {
  std::string plegado;
  plegado.reserve(texto.size());
  anadir_texto_plegado(texto, plegado);
  return plegado;
}

std::string plegar_a_palabras(std::string_view texto) {
  std::string plegado;
  anadir_plegado_a_palabras(texto, plegado);
  return plegado;
}

void anadir_plegado_a_palabras(std::string_view texto, std::string& destino) {
  constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = kUnos * 0x80;
  // A character gives at most one byte, so the room is made once and the bytes are written
  // straight; eight ASCII bytes are lowered and sorted into kept and blank at once.
  const size_t antes = destino.size();
  destino.resize(antes + texto.size());
  char* const inicio = destino.data();
  char* salida = inicio + antes;
  size_t pos = 0;
  while (pos < texto.size()) {
    if (texto.size() - pos >= 8) {
      uint64_t ocho;
      std::memcpy(&ocho, texto.data() + pos, 8);
      if ((ocho & kAltos) == 0) {
        const uint64_t bajas = minusculas_de_ocho_ascii(ocho);
        const uint64_t quedan = ascii_entre(bajas, 'a', 'z') | ascii_entre(bajas, '0', '9');
        const uint64_t llenos = (quedan >> 7) * 0xFF;
        const uint64_t hecho = (bajas & llenos) | (kUnos * ' ' & ~llenos);
        std::memcpy(salida, &hecho, 8);
        salida += 8;
        pos += 8;
        continue;
      }
    }
    size_t sig;
    const char32_t c = leer_caracter(texto, pos, &sig);
    pos = sig;
    if (es_marca(c)) continue;
    const char32_t f = plegar_caracter(c);
    *salida++ = es_minuscula_o_cifra_ascii(f) ? static_cast<char>(f) : ' ';
  }
  destino.resize(static_cast<size_t>(salida - inicio));
}

std::string quitar_puntos(std::string_view texto) {
  std::string sin_puntos;
  sin_puntos.reserve(texto.size());
  for (char b : texto)
    if (b != '.') sin_puntos.push_back(b);
  return sin_puntos;
}

// ---- Short words ----

namespace {

// Whether the `n` (4 to 16) bytes at `p` are all ASCII letters, and then they are written to
// `letras` in lower case: two loads that overlap as needed cover them, so a short word of
// plain letters, most words, is folded without a step per byte.
bool letras_ascii_bajadas(const char* p, size_t n, char* letras) noexcept {
  constexpr uint64_t kAltos = 0x8080808080808080ULL;
  if (n <= 8) {
    uint32_t primeros, ultimos;
    std::memcpy(&primeros, p, 4);
    std::memcpy(&ultimos, p + n - 4, 4);
    uint64_t w = primeros | (uint64_t{ultimos} << 32);
    if ((w & kAltos) != 0) return false;  // lowering must see ASCII alone
    w = minusculas_de_ocho_ascii(w);
    if (ascii_entre(w, 'a', 'z') != kAltos) return false;
    primeros = static_cast<uint32_t>(w);
    ultimos = static_cast<uint32_t>(w >> 32);
    std::memcpy(letras, &primeros, 4);
    std::memcpy(letras + n - 4, &ultimos, 4);
    return true;
  }
  uint64_t primeros, ultimos;
  std::memcpy(&primeros, p, 8);
  std::memcpy(&ultimos, p + n - 8, 8);
  if (((primeros | ultimos) & kAltos) != 0) return false;
  primeros = minusculas_de_ocho_ascii(primeros);
  ultimos = minusculas_de_ocho_ascii(ultimos);
  if ((ascii_entre(primeros, 'a', 'z') & ascii_entre(ultimos, 'a', 'z')) != kAltos) return false;
  std::memcpy(letras, &primeros, 8);
  std::memcpy(letras + n - 8, &ultimos, 8);
  return true;
}

}  // namespace

std::optional<PalabraCorta> plegar_palabra_corta(std::string_view palabra) noexcept {
  PalabraCorta corta;
  if (const size_t n = palabra.size(); n >= 4 && n <= 16 && letras_ascii_bajadas(palabra.data(), n, corta.letras)) {
    corta.largo = static_cast<uint8_t>(n);
    return corta;
  }
  for (size_t pos = 0; pos < palabra.size();) {
    char32_t c = static_cast<unsigned char>(palabra[pos]);
    if (c < 0x80) {
      ++pos;
    } else {
      // Decoded through a copy of the position, so that the ASCII steps keep theirs in a
      // register rather than in memory the decoder may write.
      size_t sig = pos;
      c = leer_caracter(palabra, pos, &sig);
      pos = sig;
      if (es_marca(c)) continue;
    }
    const char32_t f = plegar_caracter(c);
    if (!es_minuscula_ascii(f) || corta.largo == sizeof corta.letras) return std::nullopt;
    corta.letras[corta.largo++] = static_cast<char>(f);
  }
  return corta;
}

bool igual_plegado(std::string_view a, std::string_view b) noexcept {
  size_t ia = 0;
  size_t ib = 0;
  for (;;) {
    char32_t ca = 0;
    bool hay = false;
    while (!hay && ia < a.size()) {
      ca = leer_caracter(a, ia, &ia);
      hay = !es_marca(ca);
    }
    if (!hay) return ib == b.size();
    if (ib == b.size()) return false;
    if (plegar_caracter(ca) != leer_caracter(b, ib, &ib)) return false;
  }
}

void parar_por_tramo_roto(std::string_view texto, size_t inicio, size_t fin) noexcept {
  exigir_frontera(texto, inicio);
  exigir_frontera(texto, fin);
  if (inicio > fin) parar_el_motor("tramo con el inicio tras el fin");
  parar_el_motor("tramo roto");
}

// ---- Word pairs of the built-in lists ----

bool par_de_palabras_en_listas(const ListaVelada& primeras, const ListaVelada& segundas, std::string_view w1,
                               std::string_view w2) noexcept {
  const std::optional<PalabraCorta> p1 = plegar_palabra_corta(w1);
  if (!p1 || !buscar_en_lista_velada(primeras, p1->vista())) return false;
  const std::optional<PalabraCorta> p2 = plegar_palabra_corta(w2);
  return p2 && buscar_en_lista_velada(segundas, p2->vista());
}

}  // namespace motor

// The shipped lists, kept apart: the only part of folding that needs the generated data.
#include "motor/datos/listas_veladas.h"

namespace motor {

bool par_de_palabras_en_listas(std::string_view w1, std::string_view w2) noexcept {
  return par_de_palabras_en_listas(datos::primeras_de_par_de_empresa, datos::segundas_de_par_de_empresa, w1, w2);
}

// ---- German umlauts ----

bool tiene_dieresis(std::string_view texto) noexcept {
  // Ä Ö Ü ä ö ü are C3 84, C3 96, C3 9C, C3 A4, C3 B6, C3 BC.
  for (size_t i = 0; i + 1 < texto.size(); ++i) {
    if (static_cast<unsigned char>(texto[i]) != 0xC3) continue;
    switch (static_cast<unsigned char>(texto[i + 1])) {
      case 0x84: case 0x96: case 0x9C: case 0xA4: case 0xB6: case 0xBC: return true;
      default: break;
    }
  }
  return false;
}

// ---- Trimming ----

std::string_view recortar_espacios_en_los_extremos(std::string_view t) noexcept {
  size_t inicio = 0;
  size_t fin = t.size();
  for (size_t sig; inicio < fin && es_espacio(leer_caracter(t, inicio, &sig));) inicio = sig;
  for (size_t ant; fin > inicio && es_espacio(leer_caracter_anterior(t, fin, &ant));) fin = ant;
  return t.substr(inicio, fin - inicio);
}

namespace {

constexpr uint64_t kAltosDeOchoBytes = 0x0101010101010101ULL * 0x80;

static_assert(minusculas_de_ocho_ascii(0x5B5A41403A7A6130ULL) == 0x5B7A61403A7A6130ULL);
static_assert(minusculas_de_ocho_ascii(0x7F605B5A41400100ULL) == 0x7F605B7A61400100ULL);

// The run of ASCII bytes of s[0, n) from `i` on, A-Z lowered, copied to `d` from `escrito` on,
// both positions moved past it: eight bytes a step, then one. Stops at a byte from 0x80.
inline void copiar_ascii_bajado(const char* s, size_t n, size_t& i, char* d, size_t& escrito) noexcept {
  for (uint64_t w; i + 8 <= n; i += 8, escrito += 8) {
    std::memcpy(&w, s + i, 8);
    if ((w & kAltosDeOchoBytes) != 0) break;
    w = minusculas_de_ocho_ascii(w);
    std::memcpy(d + escrito, &w, 8);
  }
  for (; i < n && static_cast<unsigned char>(s[i]) < 0x80; ++i) d[escrito++] = a_minuscula_ascii(s[i]);
}

}  // namespace

std::string minusculas_completas(std::string_view texto) {
  // The text's own length is room for every ASCII byte, lowered where its copy goes, in one
  // pass; only a character past ASCII can lower to more bytes than it takes, so the room is
  // checked, and grows, only there, always keeping a byte for each byte still to read.
  const size_t n = texto.size();
  const char* const s = texto.data();
  std::string r(n, '\0');
  char* d = r.data();
  size_t escrito = 0;
  char32_t m[3];
  for (size_t i = 0; i < n;) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      // A run of ASCII, A-Z being all ASCII lower-casing changes: most of a text, sixteen
      // bytes at a time, then eight.
#if defined(__SSE2__)
      for (; i + 16 <= n; i += 16, escrito += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (_mm_movemask_epi8(x) != 0) break;
        const __m128i mayusculas = _mm_and_si128(bytes_entre(x, 'A', 26), _mm_set1_epi8(0x20));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + escrito), _mm_or_si128(x, mayusculas));
      }
#endif
      copiar_ascii_bajado(s, n, i, d, escrito);
      continue;
    }
    const char32_t c = leer_caracter(texto, i, &i);
    const size_t k = minuscula_completa(c, m);
    char bytes[12];
    size_t largo = 0;
    for (size_t j = 0; j < k; ++j) largo += escribir_utf8(m[j], bytes + largo);
    if (const size_t hace_falta = escrito + largo + (n - i); hace_falta > r.size()) {
      r.resize(std::max(2 * r.size(), hace_falta));
      d = r.data();
    }
    std::memcpy(d + escrito, bytes, largo);
    escrito += largo;
  }
  r.resize(escrito);
  return r;
}

std::string plegar_por_caracteres(std::string_view texto) {
  // Written in place, not appended: an ASCII byte gives one byte, so room for the rest of the
  // text as ASCII, checked again at each other character (whose fold may be longer), always
  // holds what is still to come.
  std::string plegado(texto.size(), '\0');
  char* destino = plegado.data();
  size_t n = 0;
  for (size_t pos = 0; pos < texto.size();) {
    if (static_cast<unsigned char>(texto[pos]) < 0x80) {
      copiar_ascii_bajado(texto.data(), texto.size(), pos, destino, n);
      continue;
    }
    // Through a copy of the position, as in the short words' fold.
    size_t sig = pos;
    const char32_t c = leer_caracter(texto, pos, &sig);
    pos = sig;
    if (es_marca(c)) continue;
    if (const size_t hace_falta = n + 4 + (texto.size() - pos); hace_falta > plegado.size()) {
      plegado.resize(hace_falta);
      destino = plegado.data();
    }
    n += escribir_utf8(plegar_caracter(c), destino + n);
  }
  plegado.resize(n);
  return plegado;
}


std::string mayusculas_completas(std::string_view texto) {
  std::string r;
  r.reserve(texto.size());
  char32_t m[3];
  for (size_t i = 0; i < texto.size();) {
    const char32_t c = leer_caracter(texto, i, &i);
    if (c < 0x80) {
      r.push_back(a_mayuscula_ascii(static_cast<char>(c)));
      continue;
    }
    const size_t n = caso_completo(c, m, UCHAR_CHANGES_WHEN_UPPERCASED, u_strToUpper);
    for (size_t k = 0; k < n; ++k) anadir_utf8(r, m[k]);
  }
  return r;
}

}  // namespace motor
