#include "motor/reglas/frases/ventanas_de_frases.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "motor/comun/parada.h"
#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/memoria_de_ventanas.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/sondas_de_frases.h"
#include "motor/texto/velo.h"
#include "motor/reglas/idiomas/palabras_del_diccionario.h"

namespace motor {

namespace {

// How many characters each walk reads before the position.
constexpr size_t kCaracteresDeLaVentana = 60;
constexpr size_t kCaracteresAntes = 48;

// A window of 60 characters normalises to at most 60 bytes; each of its last four '#'
// reads as the word "number" between two spaces, seven bytes more each, so 92 bytes hold
// any window. Runs of non-space bytes in 92 bytes are at most 46 tokens.
constexpr size_t kBytesDeLaVentana = 92;
constexpr size_t kFichasDeLaVentana = 47;
constexpr size_t kAlmohadillasLeidas = 4;
constexpr std::string_view kAlmohadillaLeida = " number ";

// The folded byte of each ASCII character: a-z and 0-9 as they are, A-Z lowered, 0 for a
// separator. Most text is ASCII, so most characters never reach the fold table.
constexpr auto kAsciiNormalizado = [] {
  std::array<char, 128> t{};
  for (char c = 'a'; c <= 'z'; ++c) t[static_cast<size_t>(c)] = c;
  for (char c = '0'; c <= '9'; ++c) t[static_cast<size_t>(c)] = c;
  for (char c = 'A'; c <= 'Z'; ++c) t[static_cast<size_t>(c)] = static_cast<char>(c + ('a' - 'A'));
  return t;
}();

// A folded letter or digit gives its byte; anything else is a separator (0).
char byte_normalizado(char32_t c) noexcept {
  if (c < 0x80) return kAsciiNormalizado[c];
  const char32_t p = plegar_caracter(c);
  return (p >= U'a' && p <= U'z') || (p >= U'0' && p <= U'9') ? static_cast<char>(p) : 0;
}

void comprobar_posicion(std::string_view texto, size_t posicion) noexcept {
  if (posicion > texto.size() || !es_frontera_de_caracter(texto, posicion))
    parar_el_motor("phrase window asked at an offset outside the text or inside a character");
}

// The normalised window and its tokens as offsets into it; the views a lookup needs are
// made on demand, so nothing here is cleared per call.
struct VentanaNormalizada {
  char bytes[kBytesDeLaVentana];
  uint8_t inicios[kFichasDeLaVentana];
  uint8_t fines[kFichasDeLaVentana];
  size_t cuantas = 0;

  std::string_view ficha(size_t i) const noexcept { return {bytes + inicios[i], static_cast<size_t>(fines[i] - inicios[i])}; }
  // Views of tokens [desde, desde + n) into `destino`.
  const std::string_view* fichas(size_t desde, size_t n, std::string_view* destino) const noexcept {
    for (size_t k = 0; k < n; ++k) destino[k] = ficha(desde + k);
    return destino;
  }
};

// Marks the tokens as the normalised bytes are written, so the window is read once.
class EscritorDeVentana {
 public:
  explicit EscritorDeVentana(VentanaNormalizada& v) noexcept : v_(v) { v_.cuantas = 0; }
  void poner(char b) noexcept {
    if (n_ >= kBytesDeLaVentana) return;
    v_.bytes[n_] = b;
    if (b != ' ' && !en_ficha_) {
      en_ficha_ = true;
      anotada_ = v_.cuantas < kFichasDeLaVentana;
      if (anotada_) v_.inicios[v_.cuantas] = static_cast<uint8_t>(n_);
    } else if (b == ' ' && en_ficha_) {
      cerrar(n_);
    }
    ++n_;
  }
  void terminar() noexcept {
    if (en_ficha_) cerrar(n_);
  }

 private:
  void cerrar(size_t fin) noexcept {
    en_ficha_ = false;
    if (anotada_) v_.fines[v_.cuantas++] = static_cast<uint8_t>(fin);
  }
  VentanaNormalizada& v_;
  size_t n_ = 0;
  bool en_ficha_ = false;
  bool anotada_ = false;
};

void normalizar_ventana(std::string_view ventana, VentanaNormalizada& v) noexcept {
  // Only the last four '#' become a word: that bounds the buffer, and a run of signs
  // ("###") is one ordinal mark in practice anyway.
  const size_t almohadillas = static_cast<size_t>(std::count(ventana.begin(), ventana.end(), '#'));
  size_t almohadilla = 0;
  EscritorDeVentana e(v);
  for (size_t i = 0; i < ventana.size();) {
    const char32_t c = leer_caracter(ventana, i, &i);
    if (c == U'#') {
      if (almohadillas - almohadilla++ <= kAlmohadillasLeidas)
        for (const char x : kAlmohadillaLeida) e.poner(x);
      else
        e.poner(' ');
      continue;
    }
    if (c >= 0x80 && es_marca(c)) continue;
    const char x = byte_normalizado(c);
    e.poner(x ? x : ' ');
  }
  e.terminar();
}

// The eight bytes before `fin` as one word (REQUIRES fin >= 8), and two tests on such a
// word: whether all eight are ASCII, and whether one of them is `c` (exact: a byte equal to
// c is a zero byte of w ^ c..c, and the test sees a zero byte only where there is one).
uint64_t ocho_bytes_antes(std::string_view texto, size_t fin) noexcept {
  uint64_t w;
  std::memcpy(&w, texto.data() + fin - 8, 8);
  return w;
}
constexpr uint64_t kUnos = 0x0101010101010101ULL;
constexpr uint64_t kAltos = 0x8080808080808080ULL;
bool ocho_ascii(uint64_t w) noexcept { return (w & kAltos) == 0; }
bool hay_byte(uint64_t w, unsigned char c) noexcept {
  const uint64_t x = w ^ (kUnos * c);
  return ((x - kUnos) & ~x & kAltos) != 0;
}

// How eight ASCII bytes read, each as kAsciiNormalizado gives it or a space for a
// separator, in one word: a byte within [lo, hi] has its top bit set in
// (x + 0x80 - lo) & ~(x + 0x7f - hi) when every byte is below 0x80, as no sum then
// carries into the next byte.
uint64_t ocho_leidos(uint64_t w) noexcept {
  const auto entre = [](uint64_t x, unsigned char lo, unsigned char hi) {
    return ((x + kUnos * (0x80 - lo)) & ~(x + kUnos * (0x7f - hi)) & kAltos) >> 7;
  };
  const uint64_t bajas = w | kUnos * 0x20;
  const uint64_t letras = entre(bajas, 'a', 'z') * 0xFF;
  const uint64_t cifras = entre(w, '0', '9') * 0xFF;
  return (bajas & letras) | (w & cifras) | (kUnos * ' ' & ~(letras | cifras));
}

// The top bit of each of eight ASCII bytes that is a letter or a digit.
uint64_t altos_de_palabra(uint64_t w) noexcept {
  const auto entre = [](uint64_t x, unsigned char lo, unsigned char hi) {
    return (x + kUnos * (0x80 - lo)) & ~(x + kUnos * (0x7f - hi)) & kAltos;
  };
  return entre(w | kUnos * 0x20, 'a', 'z') | entre(w, '0', '9');
}

// Eight bytes at a time: most windows are ASCII, and for them the count back is a subtraction.
bool todo_ascii(const char* p, size_t n) noexcept {
  uint64_t o = 0;
  size_t i = 0;
#if defined(__SSE2__)
  // Sixteen at a time first: a window is 48 or 60 bytes.
  __m128i o16 = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) o16 = _mm_or_si128(o16, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
  if (_mm_movemask_epi8(o16) != 0) return false;
#endif
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    o |= w;
  }
  for (; i < n; ++i) o |= static_cast<unsigned char>(p[i]);
  return (o & 0x8080808080808080ULL) == 0;
}

// Bit k: byte k of the window's reading (n bytes, at most 64) is a word byte, not a space.
uint64_t mascara_de_palabras(const char* bytes, size_t n) noexcept {
  uint64_t m = 0;
#if defined(__SSE2__)
  // Read in blocks of 16 from a copy, so nothing past the n bytes is read.
  alignas(16) char copia[64] = {};
  std::memcpy(copia, bytes, n);
  const __m128i espacio = _mm_set1_epi8(' ');
  for (size_t k = 0; k < 64; k += 16) {
    const __m128i c = _mm_load_si128(reinterpret_cast<const __m128i*>(copia + k));
    const auto espacios = static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(c, espacio)));
    m |= static_cast<uint64_t>(static_cast<uint16_t>(~espacios)) << k;
  }
  return n == 64 ? m : m & ((uint64_t{1} << n) - 1);
#else
  for (size_t k = 0; k < n; ++k) m |= static_cast<uint64_t>(bytes[k] != ' ') << k;
  return m;
#endif
}

// The tokens of a reading whose word bytes `palabra` marks.
void fichas_de_la_mascara(uint64_t palabra, VentanaNormalizada& v) noexcept {
  uint64_t inicios = palabra & ~(palabra << 1);
  uint64_t fines = palabra & ~(palabra >> 1);
  size_t n = 0;
  for (; inicios != 0; inicios &= inicios - 1, fines &= fines - 1, ++n) {
    v.inicios[n] = static_cast<uint8_t>(std::countr_zero(inicios));
    v.fines[n] = static_cast<uint8_t>(std::countr_zero(fines) + 1);
  }
  v.cuantas = n;
}

// What a block of at most 64 ASCII bytes reads as, one byte each (A-Z lowered, a-z and 0-9
// kept, every other byte a space, written to `bytes`), and where its word bytes, its '#'
// and its carriage returns stand.
struct BloqueAscii {
  uint64_t palabra = 0;
  uint64_t almohadillas = 0;
  uint64_t retornos = 0;
  uint64_t cifras = 0;
};

BloqueAscii leer_bloque_ascii(std::string_view bloque, char* bytes) noexcept {
  BloqueAscii r;
#if defined(__SSE2__)
  // Sixteen bytes at a time from a padded copy. The bytes are ASCII, so the signed
  // comparisons order them as unsigned ones would; the padding reads as spaces.
  alignas(16) char copia[64] = {};
  std::memcpy(copia, bloque.data(), bloque.size());
  const auto rango = [](__m128i c, char desde, char hasta) {
    return _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8(static_cast<char>(desde - 1))),
                         _mm_cmplt_epi8(c, _mm_set1_epi8(static_cast<char>(hasta + 1))));
  };
  const auto bits = [](__m128i m, size_t k) {
    return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(m))) << k;
  };
  for (size_t k = 0; k < 64; k += 16) {
    const __m128i c = _mm_load_si128(reinterpret_cast<const __m128i*>(copia + k));
    const __m128i l = _mm_or_si128(c, _mm_and_si128(rango(c, 'A', 'Z'), _mm_set1_epi8(0x20)));
    const __m128i es = _mm_or_si128(rango(l, 'a', 'z'), rango(c, '0', '9'));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + k),
                     _mm_or_si128(_mm_and_si128(es, l), _mm_andnot_si128(es, _mm_set1_epi8(' '))));
    r.palabra |= bits(es, k);
    r.almohadillas |= bits(_mm_cmpeq_epi8(c, _mm_set1_epi8('#')), k);
    r.retornos |= bits(_mm_cmpeq_epi8(c, _mm_set1_epi8('\r')), k);
    r.cifras |= bits(rango(c, '0', '9'), k);
  }
#else
  for (size_t k = 0; k < bloque.size(); ++k) {
    const auto b = static_cast<unsigned char>(bloque[k]);
    const char x = kAsciiNormalizado[b];
    bytes[k] = x ? x : ' ';
    r.palabra |= static_cast<uint64_t>(x != 0) << k;
    r.almohadillas |= static_cast<uint64_t>(b == '#') << k;
    r.retornos |= static_cast<uint64_t>(b == '\r') << k;
    r.cifras |= static_cast<uint64_t>(b >= '0' && b <= '9') << k;
  }
#endif
  return r;
}

// The reading of an ASCII window of at most 60 bytes without '#', as `normalizar_ventana`
// reads it: one byte for each, and the tokens taken from a mask of the word bytes rather
// than byte by byte. Answers false, having read nothing useful, when the window holds a '#'.
bool normalizar_ventana_ascii(std::string_view ventana, VentanaNormalizada& v) noexcept {
  static_assert(kCaracteresDeLaVentana <= 64 && kBytesDeLaVentana >= 64);
  const BloqueAscii b = leer_bloque_ascii(ventana, v.bytes);
  if (b.almohadillas != 0) return false;
  fichas_de_la_mascara(b.palabra, v);
  return true;
}

// The reading of a window with other characters: the 60 characters before `posicion`, as
// `inicio_de_la_ventana` bounds them and `normalizar_ventana` reads them, in one walk back
// from the position rather than a count back and a read forward: one byte per
// character that is not a mark, and the tokens taken from a mask of the word bytes rather
// than byte by byte. Sets the window's start. Answers false, with the reading unfinished,
// when the window holds a '#', whose reading depends on how many there are.
bool leer_hacia_atras(std::string_view texto, size_t posicion, size_t& inicio, VentanaNormalizada& v) noexcept {
  static_assert(kCaracteresDeLaVentana <= 64 && kCaracteresDeLaVentana <= kBytesDeLaVentana);
  // Written from its end, so the reading comes out in order; sixteen bytes of room before
  // it take a whole block's reading, of which only the bytes kept are later read.
  constexpr size_t kHolgura = 16;
  char leidos[kHolgura + kCaracteresDeLaVentana];
  size_t r = kHolgura + kCaracteresDeLaVentana, contados = 0, i = posicion;
  while (i > 0 && contados < kCaracteresDeLaVentana) {
#if defined(__SSE2__)
    // The plain ASCII bytes without '#' that end the sixteen before i, read at once as the
    // block reader reads them (signed comparisons order ASCII bytes as unsigned ones would;
    // the other bytes' readings are not kept): a window of accented text is mostly runs of
    // such bytes between its few other characters, and each run is then one step.
    if (i >= 16) {
      const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texto.data() + i - 16));
      const auto otros = static_cast<unsigned>(_mm_movemask_epi8(c) |
                                               _mm_movemask_epi8(_mm_cmpeq_epi8(c, _mm_set1_epi8('#'))));
      const size_t llanos = std::min<size_t>(otros == 0 ? 16 : static_cast<size_t>(std::countl_zero(otros << 16)),
                                             kCaracteresDeLaVentana - contados);
      if (llanos != 0) {
        const auto rango = [](__m128i x, char desde, char hasta) {
          return _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(static_cast<char>(desde - 1))),
                               _mm_cmplt_epi8(x, _mm_set1_epi8(static_cast<char>(hasta + 1))));
        };
        const __m128i l = _mm_or_si128(c, _mm_and_si128(rango(c, 'A', 'Z'), _mm_set1_epi8(0x20)));
        const __m128i es = _mm_or_si128(rango(l, 'a', 'z'), rango(c, '0', '9'));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(leidos + r - 16),
                         _mm_or_si128(_mm_and_si128(es, l), _mm_andnot_si128(es, _mm_set1_epi8(' '))));
        r -= llanos;
        i -= llanos;
        contados += llanos;
        continue;
      }
    }
#endif
    // Eight ASCII bytes without '#' at once: each is one counted character read through
    // the table, which is most of a window of Latin text.
    if (i >= 8 && contados + 8 <= kCaracteresDeLaVentana) {
      const uint64_t w = ocho_bytes_antes(texto, i);
      if (ocho_ascii(w) && !hay_byte(w, '#')) {
        const uint64_t leidos8 = ocho_leidos(w);
        r -= 8;
        std::memcpy(leidos + r, &leidos8, 8);
        i -= 8;
        contados += 8;
        continue;
      }
    }
    const auto b = static_cast<unsigned char>(texto[i - 1]);
    if (b < 0x80) {
      if (b == '#') return false;
      const char x = kAsciiNormalizado[b];
      leidos[--r] = x ? x : ' ';
      --i;
      ++contados;
      continue;
    }
    size_t s = i - 1;
    while (s > 0 && (static_cast<unsigned char>(texto[s]) & 0xC0) == 0x80) --s;
    size_t fin;
    const char32_t c = leer_caracter(texto, s, &fin);
    i = s;
    if (c >= 0x300 && c <= 0x36F) continue;  // neither counted nor read
    ++contados;
    if (es_marca(c)) continue;  // counted, but not read
    const char x = byte_normalizado(c);
    leidos[--r] = x ? x : ' ';
  }
  inicio = contados == kCaracteresDeLaVentana ? i : 0;
  const size_t n = kHolgura + kCaracteresDeLaVentana - r;
  std::memcpy(v.bytes, leidos + r, n);
  fichas_de_la_mascara(mascara_de_palabras(v.bytes, n), v);
  return true;
}

// What a 60-character window was read as, and how far its drops went. It lives on the
// walk's stack: no reading of the user's text outlives the walk, and a walk started from a
// callback reads into a frame of its own. Nothing in it is cleared per call; every field is
// written before it is read.
struct LecturaDeVentana {
  VentanaNormalizada v;
  uint8_t u;  // 1 when the first token is cut by the window's start
  // The token count after each drop, starting with no drop, and what each drop was.
  uint8_t finales[4];
  bool de_relleno[3];
  uint8_t cuantos_finales;
  bool sin_mas;  // the last state drops nothing more
};

// What a 48-character window was read as: its words, views into its own bytes. One byte
// per counted character, one space after each word byte at most for the uncounted
// carriage returns, and the two framing spaces: 98 bytes and 49 words at most.
constexpr size_t kBytesCortos = 2 * kCaracteresAntes + 2;
constexpr size_t kPalabrasCortas = kCaracteresAntes + 1;

// Which lengths the entries of a list that start with each byte have (bit L, L < 64),
// learnt once per process. A token equals an entry only with its first byte and length,
// and most tokens asked about (numbers, codes) start with a byte whose entries, if any,
// are of other lengths: they are turned away without fingerprinting.
struct LargosPorInicial {
  uint64_t largos[256] = {};
};

LargosPorInicial largos_de(const ListaVelada& lista) {
  LargosPorInicial l;
  alguna_entrada_velada(lista, [&l](std::string_view entrada) {
    if (!entrada.empty()) l.largos[static_cast<unsigned char>(entrada[0])] |= uint64_t{1} << std::min<size_t>(entrada.size(), 63);
    return false;
  });
  return l;
}

struct LargosDeLosRellenos {
  LargosPorInicial sueltos, colas, cabezas;
};

// Inline: a walk asks for them at every token it judges, and once learnt the answer is a
// guard test and a load.
[[gnu::always_inline]] inline const LargosDeLosRellenos& largos_de_los_rellenos() {
  static const LargosDeLosRellenos l{largos_de(datos::rellenos_sueltos), largos_de(datos::colas_de_relleno),
                                     largos_de(datos::cabezas_de_relleno)};
  return l;
}

bool en_lista(const ListaVelada& lista, std::string_view ficha) noexcept {
  return buscar_en_lista_velada(lista, ficha).has_value();
}

// Whether no entry that starts as the token does has its length: then it is in no list the
// lengths were learnt from. A token of 63 bytes or more, or none, is never ruled out so.
[[gnu::always_inline]] inline bool fuera_por_los_largos(const LargosPorInicial& largos, std::string_view ficha) noexcept {
  return !ficha.empty() && ficha.size() < 63 &&
         ((largos.largos[static_cast<unsigned char>(ficha[0])] >> ficha.size()) & 1) == 0;
}
// The same lookup, first asking the lengths; a token they do not rule out is looked up as it is.
[[gnu::always_inline]] inline bool en_lista(const ListaVelada& lista, const LargosPorInicial& largos,
                                            std::string_view ficha) noexcept {
  if (fuera_por_los_largos(largos, ficha)) return false;
  return en_lista(lista, ficha);
}

bool empieza_y_acaba_en_letra(std::string_view ficha) noexcept {
  return !ficha.empty() && es_minuscula_ascii(ficha.front()) && es_minuscula_ascii(ficha.back());
}

}  // namespace

namespace {

// Read byte by byte: the accents are the only characters whose first byte (0xCC, or 0xCD
// before 0xB0) must be told apart. One walk for each way of counting carriage returns, so
// that a block's test holds no question about them. REQUIRES: cuantos > 0.
template <bool kSinRetornos>
[[gnu::always_inline]] inline size_t inicio_de_la_ventana_contando(std::string_view texto, size_t posicion,
                                                                   size_t cuantos) noexcept {
  size_t contados = 0;
  for (size_t i = posicion; i > 0;) {
#if defined(__SSE2__)
    // The counted ASCII bytes that end the sixteen before i, at once: in accented text the
    // count goes back a run of plain bytes at a time, not byte by byte between its accents.
    // A run of such blocks is stepped in a loop of its own.
    __m128i c{};
    __m128i retornos = _mm_setzero_si128();
    bool bloque = false;
    while (i >= 16) {
      c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texto.data() + i - 16));
      if constexpr (kSinRetornos) retornos = _mm_cmpeq_epi8(c, _mm_set1_epi8('\r'));
      if (_mm_movemask_epi8(_mm_or_si128(c, retornos)) != 0) {
        bloque = true;
        break;
      }
      if (contados + 16 >= cuantos) return i - (cuantos - contados);
      i -= 16;
      contados += 16;
    }
    // A block with other bytes is counted whole as well, each byte as the walk below would
    // count it: all but continuation bytes, the accents of 0xCC and carriage returns when
    // they are left out. A block with 0xCD, whose count hangs on the byte after it, is
    // walked.
    if (bloque && _mm_movemask_epi8(_mm_cmpeq_epi8(c, _mm_set1_epi8(static_cast<char>(0xCD)))) == 0) {
      const __m128i fuera =
          _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(c, _mm_set1_epi8(static_cast<char>(0xC0))),
                                    _mm_cmpeq_epi8(c, _mm_set1_epi8(static_cast<char>(0xCC)))),
                       retornos);
      const __m128i unos = _mm_andnot_si128(fuera, _mm_set1_epi8(1));
      const __m128i sumas = _mm_sad_epu8(unos, _mm_setzero_si128());
      const auto n = static_cast<size_t>(_mm_cvtsi128_si32(sumas) + _mm_extract_epi16(sumas, 4));
      if (contados + n >= cuantos) {
        // The byte that completes the count: the (cuantos - contados)-th counted one from
        // the block's end, found from whichever end of the block is nearer to it.
        auto cuentan = static_cast<unsigned>(~_mm_movemask_epi8(fuera)) & 0xFFFFU;
        const size_t falta = cuantos - contados;
        if (2 * falta <= n) {
          for (size_t k = 1; k < falta; ++k) cuentan &= ~(0x80000000U >> std::countl_zero(cuentan));
          return i - 16 + (31U - static_cast<unsigned>(std::countl_zero(cuentan)));
        }
        for (size_t k = falta; k < n; ++k) cuentan &= cuentan - 1;
        return i - 16 + static_cast<unsigned>(std::countr_zero(cuentan));
      }
      i -= 16;
      contados += n;
      continue;
    }
    if (i == 0) break;
#endif
    // Eight ASCII bytes that all count at once: a window's start is mostly found through
    // plain text, and when the count ends among them it ends at a subtraction.
    if (i >= 8) {
      const uint64_t w = ocho_bytes_antes(texto, i);
      if (ocho_ascii(w) && !(kSinRetornos && hay_byte(w, '\r'))) {
        if (contados + 8 >= cuantos) return i - (cuantos - contados);
        i -= 8;
        contados += 8;
        continue;
      }
    }
    const auto b = static_cast<unsigned char>(texto[--i]);
    if ((b & 0xC0) == 0x80) continue;
    bool cuenta;
    if (b < 0x80)
      cuenta = !(kSinRetornos && b == '\r');
    else if (b == 0xCC)
      cuenta = false;
    else if (b == 0xCD)
      cuenta = static_cast<unsigned char>(texto[i + 1]) > 0xAF;
    else
      cuenta = true;
    if (cuenta && ++contados == cuantos) return i;
  }
  return 0;
}

}  // namespace

// A window of no characters is never filled: the walk would go back to the text's start.
size_t inicio_de_la_ventana(std::string_view texto, size_t posicion, size_t cuantos, bool sin_retornos) noexcept {
  if (cuantos == 0) return 0;
  return sin_retornos ? inicio_de_la_ventana_contando<true>(texto, posicion, cuantos)
                      : inicio_de_la_ventana_contando<false>(texto, posicion, cuantos);
}

namespace {

// The longest table list whose filters a walk reads into bits on the stack; a longer one
// is tried table by table.
constexpr size_t kTablasFiltradas = 256;

// Whether a table may hold a phrase whose last word reads `palabra()`, a word whose first
// byte reads `primera` and which is `largo` bytes long: its first byte and length first,
// which turn most tokens away in two reads, then the table's last-word filter, whose bit
// is worked out (and the word read) only when some table gets that far, and once for all
// the tables. `filtro()` looks the table's filter up.
struct UltimaDeLaCorrida {
  unsigned char primera;
  size_t largo;
  bool con_bit = false;
  unsigned bit = 0;

  UltimaDeLaCorrida(unsigned char p, size_t l) noexcept : primera(p), largo(l) {}
  template <typename Palabra, typename Filtro>
  bool puede_acabar(const TablaDeFrases& t, Palabra palabra, Filtro filtro) noexcept {
    if (!((t.iniciales[primera / 64] >> (primera % 64)) & 1) || !((t.largos >> std::min<size_t>(largo, 63)) & 1))
      return false;
    // A table without filters (every length bit set) has no last-word filter either: no
    // fingerprint or lookup is spent on it.
    if (t.largos == ~uint64_t{0}) return true;
    if (!con_bit) {
      bit = bit_de_ultima_palabra(palabra());
      con_bit = true;
    }
    return ultima_palabra_en_filtro(filtro(), bit);
  }
};

// The last-word filters found so far, by their table's fingerprints: a walk asks for the
// filter of every table that gets past a token's first byte and length, and the data's own
// lookup, a call and a search, costs more than the rest of that test. Each place is claimed
// once for the process (0 free, 1 being written, 2 kept) and never changes after; a table
// whose place another holds is looked up in the data every time. Only pointers into the
// constant data are kept, and a table built at run time, which has no filter, keeps none.
struct FiltroConocido {
  const uint64_t* huellas;
  const uint64_t* filtro;
};
constexpr size_t kFiltrosConocidos = 512;
FiltroConocido filtros_conocidos[kFiltrosConocidos];
std::atomic<uint8_t> filtros_guardados[kFiltrosConocidos];

[[gnu::noinline]] const uint64_t* buscar_y_guardar_filtro(const uint64_t* huellas, size_t sitio) noexcept {
  const uint64_t* filtro = datos::filtro_de_ultimas_palabras(huellas);
  uint8_t libre = 0;
  if (filtro != nullptr &&
      filtros_guardados[sitio].compare_exchange_strong(libre, 1, std::memory_order_acquire, std::memory_order_relaxed)) {
    filtros_conocidos[sitio] = {huellas, filtro};
    filtros_guardados[sitio].store(2, std::memory_order_release);
  }
  return filtro;
}

inline const uint64_t* filtro_de(const TablaDeFrases& t) noexcept {
  const uint64_t* huellas = t.huellas.datos;
  const auto sitio = static_cast<size_t>((reinterpret_cast<uintptr_t>(huellas) >> 3) * 0x9E3779B97F4A7C15ULL >> 55);
  if (filtros_guardados[sitio].load(std::memory_order_acquire) == 2 && filtros_conocidos[sitio].huellas == huellas)
    return filtros_conocidos[sitio].filtro;
  return buscar_y_guardar_filtro(huellas, sitio);
}

// Whether a table may hold a phrase of two or three words whose word before the last reads
// `palabra`: the table's filter of such words, whose bit is worked out once for all the
// tables that ask.
class PenultimaDeLaCorrida {
 public:
  explicit PenultimaDeLaCorrida(std::string_view palabra) noexcept : palabra_(palabra) {}
  // `filtros`: the table's word filters (none: it may).
  bool puede_estar(const uint64_t* filtros) noexcept {
    const uint64_t* filtro = filtro_de_penultimas(filtros);
    if (filtro == nullptr) return true;
    if (!con_bit_) {
      bit_ = bit_de_ultima_palabra(palabra_);
      con_bit_ = true;
    }
    return ultima_palabra_en_filtro(filtro, bit_);
  }

 private:
  std::string_view palabra_;
  bool con_bit_ = false;
  unsigned bit_ = 0;
};

// The word filters of a table a walk probes, where what the probe works out of the table is
// kept too; a table without filters has none.
inline const uint64_t* filtros_de_la_sonda(const TablaDeFrases& t) noexcept {
  return t.largos == ~uint64_t{0} ? nullptr : filtro_de(t);
}

// The tables of the list of `indice` that may hold a phrase whose last word reads `palabra()`,
// bit t for table t, as `UltimaDeLaCorrida::puede_acabar` tells of each.
template <typename Palabra>
uint64_t tablas_que_pueden_acabar(const TablasPorUltima& indice, UltimaDeLaCorrida& corrida, Palabra palabra) noexcept {
  uint64_t pasan = indice.por_inicial_y_largo(corrida.primera, corrida.largo);
  for (uint64_t bits = pasan; bits != 0; bits &= bits - 1) {
    const auto t = static_cast<size_t>(std::countr_zero(bits));
    const uint64_t* filtro = indice.filtro(t);
    if (filtro == nullptr) continue;
    if (!corrida.con_bit) {
      corrida.bit = bit_de_ultima_palabra(palabra());
      corrida.con_bit = true;
    }
    if (!ultima_palabra_en_filtro(filtro, corrida.bit)) pasan &= ~(uint64_t{1} << t);
  }
  return pasan;
}

// Whether the first token of a window that starts at `inicio` may be the tail of a longer
// word: the window starts right after anything but white space.
uint8_t primera_cortada(std::string_view texto, size_t inicio, size_t fichas) noexcept {
  if (inicio == 0 || fichas == 0) return 0;
  const auto b = static_cast<unsigned char>(texto[inicio - 1]);
  if (b < 0x80) return b == ' ' || (b >= 0x09 && b <= 0x0D) ? 0 : 1;
  size_t antes;
  return es_espacio(leer_caracter_anterior(texto, inicio, &antes)) ? 0 : 1;
}

void leer_ventana(std::string_view texto, size_t posicion, LecturaDeVentana& l) noexcept {
  // Every ASCII byte is a counted character: over ASCII the window is plain bytes.
  const size_t atras = std::min(posicion, kCaracteresDeLaVentana);
  size_t inicio = posicion - atras;
  const bool hecha = todo_ascii(texto.data() + inicio, atras)
                         ? normalizar_ventana_ascii(texto.substr(inicio, atras), l.v)
                         : leer_hacia_atras(texto, posicion, inicio, l.v);
  if (!hecha) {
    inicio = inicio_de_la_ventana(texto, posicion, kCaracteresDeLaVentana, false);
    normalizar_ventana(texto.substr(inicio, posicion - inicio), l.v);
  }
  l.u = primera_cortada(texto, inicio, l.v.cuantas);
  l.finales[0] = static_cast<uint8_t>(l.v.cuantas);
  l.cuantos_finales = 1;
  l.sin_mas = false;
}

// The drop after state k, which is the last one known: what may stand between a label and
// its value. Only the last token is ever dropped: a filler of its own, or a tail that is
// filler after a determiner ("el numero", "the following"), whose head stays for the next
// look; at most two fillers, and once an ordinary dictionary word with its lead-in words.
void siguiente_final(LecturaDeVentana& l, size_t k) noexcept {
  const VentanaNormalizada& v = l.v;
  const size_t u = l.u;
  const size_t s = l.finales[k];
  int rellenos_quitados = 0;
  for (size_t j = 0; j < k; ++j) rellenos_quitados += l.de_relleno[j];
  const bool diccionario_quitado = static_cast<size_t>(rellenos_quitados) < k;
  const std::string_view ultima = v.ficha(s - 1);
  const bool hay_previa = s > u + 1;
  size_t quitadas = 0;
  bool relleno = false;
  const LargosDeLosRellenos& rellenos = largos_de_los_rellenos();
  if (rellenos_quitados < 2 &&
      (en_lista(datos::rellenos_sueltos, rellenos.sueltos, ultima) ||
       (hay_previa && en_lista(datos::colas_de_relleno, rellenos.colas, ultima) &&
        en_lista(datos::cabezas_de_relleno, rellenos.cabezas, v.ficha(s - 2))))) {
    quitadas = 1;
    relleno = true;
  } else if (!diccionario_quitado && ultima.size() <= 31 && empieza_y_acaba_en_letra(ultima)) {
    const size_t m = std::min<size_t>(s - u, 5);
    std::string_view ultimas[5];
    quitadas = es_palabra_del_diccionario(std::span<const std::string_view>(v.fichas(s - m, m, ultimas), m));
  }
  if (quitadas == 0) {
    l.sin_mas = true;
    return;
  }
  l.de_relleno[k] = relleno;
  l.finales[k + 1] = static_cast<uint8_t>(s - quitadas);
  ++l.cuantos_finales;
}

}  // namespace

namespace {

// How a run's memory keeps the drops worked out for a position, in one 32-bit word: how many
// tokens drops 1 to 3 have taken off the window's end in all (six bits each, a window holds
// at most 47 tokens), the number of states known less one, whether the last state drops
// nothing more, and which drops were fillers. Counted from the end, the drops tell which
// token ends each state without the window's token count.
constexpr unsigned kBitsDeFinal = 6;
constexpr unsigned kBitCuantos = 3 * kBitsDeFinal;
constexpr unsigned kBitSinMas = kBitCuantos + 2;
constexpr unsigned kBitDeRelleno = kBitSinMas + 1;
static_assert(kFichasDeLaVentana < (1u << kBitsDeFinal) && kBitDeRelleno + 3 <= 32);

uint32_t registro_de(const LecturaDeVentana& l) noexcept {
  uint32_t r = 0;
  for (size_t k = 1; k < l.cuantos_finales; ++k)
    r |= static_cast<uint32_t>(l.finales[0] - l.finales[k]) << (kBitsDeFinal * (k - 1));
  r |= static_cast<uint32_t>(l.cuantos_finales - 1) << kBitCuantos;
  r |= static_cast<uint32_t>(l.sin_mas) << kBitSinMas;
  for (size_t k = 0; k + 1 < l.cuantos_finales; ++k) r |= static_cast<uint32_t>(l.de_relleno[k]) << (kBitDeRelleno + k);
  return r;
}

// REQUIRES: l.finales[0] is the window's token count.
void aplicar_registro(uint32_t r, LecturaDeVentana& l) noexcept {
  l.cuantos_finales = static_cast<uint8_t>(((r >> kBitCuantos) & 3) + 1);
  l.sin_mas = (r >> kBitSinMas) & 1;
  for (size_t k = 1; k < l.cuantos_finales; ++k)
    l.finales[k] = static_cast<uint8_t>(l.finales[0] - ((r >> (kBitsDeFinal * (k - 1))) & ((1u << kBitsDeFinal) - 1)));
  for (size_t k = 0; k + 1 < l.cuantos_finales; ++k) l.de_relleno[k] = (r >> (kBitDeRelleno + k)) & 1;
}

// Whether the walk is done without the window's reading: it is sure to find nothing, told
// from the window's last token alone (no table's filters take it, and it is no filler and
// cannot end a dictionary word, so the walk would try no run and drop nothing), or tables
// take the token and `con_las_ultimas` took the whole walk. Most places are asked about by
// rules whose phrases end in few first letters and lengths, and most words are none of
// these, so the rest of the window is seldom read. Only a last token and the separators
// after it that are plain ASCII without '#' are judged here; anything else is left to
// `con_las_ultimas_de_letras`, and from there to the walk. With a run's memory, that the
// last token drops nothing is kept as the walk would keep it (one state, no drop), and a
// later call at the place reads it instead of the lists.
//
// When it answers false having judged the token, and the window's reading ends with that
// very token (a separator stands before it within the window, or the window is the text's
// start), `primera` keeps what the walk's first state would work out again: the first
// table whose filters take the token (none: the list's length) and the token's bit.
struct PrimeraQuePasa {
  bool conocida = false;
  // Set only with `conocida`: most walks end before they are known.
  size_t tabla;
  bool con_bit;
  unsigned bit;
};

constexpr uint32_t kNadaQueQuitar = uint32_t{1} << kBitSinMas;  // registro_de of one state, no drop

// How the run's memory keeps, beside "drops nothing" (kNadaQueQuitar, whose state holds no
// drop and leaves these bits free), where the tokens before the last stand: every walk at a
// place reads back the same tokens, whichever tables it asks, and a later one takes them
// from here. Six bits each for how far before the last token's start the second and third
// tokens from the end start and end (fewer than sixty bytes), and how many tokens the state
// holds (1 to 3; 0 when none is kept).
constexpr unsigned kBitsDeLaLectura[4] = {0, 6, 12, 24};
constexpr unsigned kBitDeCuantasLeidas = 30;
constexpr uint32_t kMascaraDeLaLectura = ((uint32_t{1} << 18) - 1) | (uint32_t{0xFF} << 24);
static_assert((kMascaraDeLaLectura & ((uint32_t{1} << kBitSinMas) | (uint32_t{3} << kBitCuantos) |
                                      (uint32_t{7} << kBitDeRelleno))) == 0);

// Whether the last token, read by `ultima()`, drops nothing: from the run's memory, or else
// from the lists and kept in the memory as the walk would keep it.
[[gnu::always_inline]] inline bool nada_que_quitar_en_las_listas(std::string_view leida, size_t posicion,
                                                                 MemoriaDeVentanas* memoria) noexcept {
  const LargosDeLosRellenos& rellenos = largos_de_los_rellenos();
  const bool nada = !en_lista(datos::rellenos_sueltos, rellenos.sueltos, leida) &&
                    !en_lista(datos::colas_de_relleno, rellenos.colas, leida) &&
                    !puede_acabar_en_palabra_del_diccionario(leida);
  if (nada && memoria != nullptr) memoria->guardar(posicion, kNadaQueQuitar);
  return nada;
}
// Whether a token that does not open with a small letter, and so ends no dictionary word, is
// out of both lists by the lengths by initial alone: it then drops nothing, and the memory
// holds nothing for the place or that very answer (a walk keeps no drop where the lists find
// none), so neither it nor the lists need be read. Most tokens before numbers are digits. A
// word of letters leaves on its first byte, to the memory, which answers it for less than
// the dictionary's filter and its guard.
[[gnu::always_inline]] inline bool nada_sin_letras(std::string_view leida) noexcept {
  if (leida.empty() || es_minuscula_ascii(leida.front())) return false;
  const LargosDeLosRellenos& rellenos = largos_de_los_rellenos();
  return fuera_por_los_largos(rellenos.sueltos, leida) && fuera_por_los_largos(rellenos.colas, leida);
}
template <typename Palabra>
[[gnu::always_inline]] inline bool no_quita_nada(Palabra ultima, size_t posicion, MemoriaDeVentanas* memoria) noexcept {
  if (nada_sin_letras(ultima())) return true;
  if (memoria != nullptr)
    if (const std::optional<uint32_t> r = memoria->leer(posicion))
      return (*r & ~kMascaraDeLaLectura) == kNadaQueQuitar;
  return nada_que_quitar_en_las_listas(ultima(), posicion, memoria);
}

bool es_blanco_ascii(unsigned char b) noexcept { return b == ' ' || (b >= 0x09 && b <= 0x0D); }

// How a byte stands in a reading back over plain ASCII: a separator, a word byte, or a byte
// ('#' or any byte of another character) whose reading depends on more than itself.
enum : uint8_t { kSeparador = 0, kDePalabra = 1, kAjeno = 2 };
constexpr auto kClaseDelByte = [] {
  std::array<uint8_t, 256> t{};
  for (size_t b = 0; b < 256; ++b)
    t[b] = b >= 0x80 || b == '#' ? kAjeno : kAsciiNormalizado[b] != 0 ? kDePalabra : kSeparador;
  return t;
}();

// Where the tokens the runs of the walk's first state read stand, the last token
// [inicio, fin) and at most two before it, read back over plain ASCII from the last token's
// start as the window's reading gives them, the last first: as many as the state holds,
// none of them the window's first token when that is taken for the tail of a longer word.
// Reading back stops at a word byte before the third token, or at `limite`, where the
// window then starts: the bytes from there on are sixty ASCII characters. Answers false
// when a '#' or another character stands in the way, whose reading only the whole window's
// tells.
bool limites_de_las_ultimas(std::string_view texto, size_t inicio, size_t fin, size_t limite, size_t* desde,
                            size_t* hasta, size_t& cuantas) noexcept {
  desde[0] = inicio;
  hasta[0] = fin;
  size_t n = 1;
  // Back from i while the bytes are of class `clase`; the byte it stops after, or none
  // when a byte of neither class stands first.
  const auto atras = [&](size_t i, uint8_t clase) {
    for (; i > limite; --i) {
      const uint8_t c = kClaseDelByte[static_cast<unsigned char>(texto[i - 1])];
      if (c != clase) return c == kAjeno ? SIZE_MAX : i;
    }
    return i;
  };
  // Whether the window's first token, which starts at or after `limite`, is one of the
  // state's: not when the window is taken to start inside a longer word.
  const auto sin_cortar = [&] { return limite == 0 || es_blanco_ascii(static_cast<unsigned char>(texto[limite - 1])); };
  const bool sabido = limite == 0 || static_cast<unsigned char>(texto[limite - 1]) < 0x80;
  for (size_t i = inicio;;) {
    i = atras(i, kSeparador);
    if (i == SIZE_MAX) return false;
    if (i == limite) {  // the last token read is the window's first
      if (!sabido) return false;
      if (!sin_cortar()) --n;
      break;
    }
    if (n == 3) break;  // a token before the third: the three are whole
    const size_t e = i;
    i = atras(i, kDePalabra);
    if (i == SIZE_MAX) return false;
    if (i == limite) {  // it starts the window
      if (!sabido) return false;
      if (!sin_cortar()) break;
    }
    desde[n] = i;
    hasta[n++] = e;
    if (i == limite) break;
  }
  cuantas = n;
  return true;
}

// The n - 1 tokens (n > 1) before the last as the window's reading gives them, in text order,
// lowered, each written to its own row of `bytes`. Every byte of them is a plain ASCII letter
// or digit, whose reading is the byte with bit 0x20 set; a token of at most eight bytes is
// read as the eight bytes that end it, in one step.
void leer_las_ultimas(std::string_view texto, const size_t* desde, const size_t* hasta, size_t n,
                      char (*bytes)[kCaracteresDeLaVentana], std::string_view* fichas) noexcept {
  for (size_t j = 1; j < n; ++j) {
    const size_t largo = hasta[j] - desde[j];
    char* const fila = bytes[j - 1];
    if (largo <= 8 && hasta[j] >= 8) {
      const uint64_t leidos = ocho_bytes_antes(texto, hasta[j]) | kUnos * 0x20;
      std::memcpy(fila, &leidos, 8);
      fichas[n - 1 - j] = std::string_view(fila + 8 - largo, largo);
      continue;
    }
    for (size_t k = 0; k < largo; ++k) fila[k] = static_cast<char>(texto[desde[j] + k] | 0x20);
    fichas[n - 1 - j] = std::string_view(fila, largo);
  }
}

// The runs of one state, whose last `m` tokens are `fichas` in text order, against the
// tables that take its last token, bit k of `con_largo[p - 1]` for the k-th when it has
// phrases of p words: the shortest run first, and for each run the tables in list order,
// until the callback stops the walk. `tablas` names the k-th table (`tabla`, its place in
// the caller's list `cual`), its probe (`sonda`) and its word filters as its last-token test
// looked them up (`filtros`, none for a table without filters). Only the last token need be
// in `fichas` at first: `leer_previas()` writes the ones before it there when a run of two
// is first tried, so that a walk whose callback stops at a run of one never reads them.
template <typename Tablas, typename Previas>
void probar_las_corridas(const Tablas& tablas, uint64_t (&con_largo)[3], std::string_view* fichas, size_t m,
                         Previas leer_previas, void* contexto, AvisoDeFrase aviso) noexcept {
  const auto probar = [&](size_t p) {
    for (uint64_t bits = con_largo[p - 1]; bits != 0; bits &= bits - 1) {
      const auto k = static_cast<size_t>(std::countr_zero(bits));
      if (frase_en_sonda(tablas.tabla(k), tablas.sonda(k), fichas + (m - p), p) && aviso(contexto, tablas.cual(k)))
        return true;
    }
    return false;
  };
  if (probar(1) || m < 2 || (con_largo[1] | con_largo[2]) == 0) return;
  leer_previas();
  // The runs of two and three tokens share their token before the last: a table whose
  // filter of such words has no bit for it is not fingerprinted for them.
  PenultimaDeLaCorrida penultima(fichas[m - 2]);
  for (uint64_t bits = con_largo[1] | con_largo[2]; bits != 0; bits &= bits - 1) {
    const auto k = static_cast<size_t>(std::countr_zero(bits));
    if (!penultima.puede_estar(tablas.filtros(k))) {
      con_largo[1] &= ~(uint64_t{1} << k);
      con_largo[2] &= ~(uint64_t{1} << k);
    }
  }
  if (probar(2)) return;
  if (m >= 3) probar(3);
}

// The tables of a list that take a last token, at most eight, with their probes prepared
// once for all the runs tried, and which of them have phrases of one, two and three words.
struct TablasQueToman {
  static constexpr size_t kCuantas = 8;
  std::span<const TablaDeFrases* const> lista;
  size_t cuales[kCuantas];
  const uint64_t* filtros_de[kCuantas];
  SondaDeFrases sondas[kCuantas];
  size_t cuantas = 0;
  uint64_t con_largo[3] = {0, 0, 0};

  explicit TablasQueToman(std::span<const TablaDeFrases* const> l) noexcept : lista(l) {}
  void preparar() noexcept {
    for (size_t k = 0; k < cuantas; ++k) {
      sondas[k] = preparar_sonda(*lista[cuales[k]], filtros_de[k]);
      for (size_t p = 0; p < 3; ++p)
        con_largo[p] |= static_cast<uint64_t>(sondas[k].cubetas[p] != SondaDeFrases::kSinCubeta) << k;
    }
  }
  const TablaDeFrases& tabla(size_t k) const noexcept { return *lista[cuales[k]]; }
  const SondaDeFrases& sonda(size_t k) const noexcept { return sondas[k]; }
  const uint64_t* filtros(size_t k) const noexcept { return filtros_de[k]; }
  size_t cual(size_t k) const noexcept { return cuales[k]; }
};

// The tables of an index by their place in its list, their probes as the index keeps them.
struct TablasDelIndice {
  const TablasPorUltima& indice;
  const TablaDeFrases& tabla(size_t t) const noexcept { return *indice.tablas()[t]; }
  const SondaDeFrases& sonda(size_t t) const noexcept { return indice.sonda(t); }
  const uint64_t* filtros(size_t t) const noexcept { return indice.filtro(t); }
  size_t cual(size_t t) const noexcept { return t; }
};

// The walk from its last tokens alone, when it has one state: the last token drops nothing,
// so the runs tried are those that end with it, read back by `ultimas_fichas` without the
// rest of the window. Most places are asked about by rules whose phrases are labels of a
// word or three that stand right before the value ("NIF", "tax id no"), and the window's
// reading is most of such a walk. Answers false, having told the callback nothing, when
// the walk must be taken in full: the tokens need the whole window's reading, or the last
// token drops something, or more tables of a bare list take it than are kept here.
// REQUIRES: the last token, [inicio, fin), is plain ASCII after a separator within the
// window, as are the bytes after it, table `desde` takes it and none before it does, and
// `filtros_de_desde` are that table's word filters as its test looked them up; with an
// index, `toman` are all the tables that take it (bit t for table t), which are not tested
// again.
[[gnu::noinline]] bool con_las_ultimas(std::string_view texto, size_t inicio, size_t fin, size_t limite,
                                       std::string_view ultima, std::span<const TablaDeFrases* const> tablas,
                                       size_t desde, const uint64_t* filtros_de_desde, UltimaDeLaCorrida corrida,
                                       size_t posicion, MemoriaDeVentanas* memoria, const TablasPorUltima* indice,
                                       uint64_t toman, void* contexto, AvisoDeFrase aviso) noexcept {
  // With an index, every table that takes the token is in `toman`, and its probe is kept
  // in the index: no table is tested or prepared here, and no bound holds.
  TablasQueToman lista(tablas);
  for (size_t t = indice != nullptr ? tablas.size() : desde; t < tablas.size(); ++t) {
    const uint64_t* visto = filtros_de_desde;
    if (t != desde) {
      visto = nullptr;
      if (!corrida.puede_acabar(*tablas[t], [&] { return ultima; }, [&] { return visto = filtro_de(*tablas[t]); }))
        continue;
    }
    if (lista.cuantas == TablasQueToman::kCuantas) return false;
    lista.filtros_de[lista.cuantas] = visto;
    lista.cuales[lista.cuantas++] = t;
  }
  // What the memory keeps for the place: that the last token drops nothing, and where the
  // tokens before it stand once a walk there read them. A token that drops nothing by its
  // lengths alone (most are numbers) is read without the memory, as no walk keeps it there.
  const bool sin_letras = nada_sin_letras(ultima);
  const std::optional<uint32_t> guardado =
      memoria != nullptr && !sin_letras ? memoria->leer(posicion) : std::nullopt;
  const bool sin_quitas_guardado = guardado && (*guardado & ~kMascaraDeLaLectura) == kNadaQueQuitar;
  // Whether the lists' answer, that it drops nothing, is still to be kept, with the reading
  // below when there is one.
  bool nada_por_guardar = false;
  if (!sin_letras) {
    if (guardado ? !sin_quitas_guardado : !nada_que_quitar_en_las_listas(ultima, posicion, nullptr)) return false;
    nada_por_guardar = !guardado && memoria != nullptr;
  }
  const auto guardar_la_nada = [&] {
    if (nada_por_guardar) memoria->guardar(posicion, kNadaQueQuitar);
  };
  size_t inicios[3], fines[3], m = 0;
  if (sin_quitas_guardado && (*guardado >> kBitDeCuantasLeidas) != 0) {
    m = *guardado >> kBitDeCuantasLeidas;
    inicios[0] = inicio;
    fines[0] = fin;
    for (size_t j = 1; j < m; ++j) {
      inicios[j] = inicio - ((*guardado >> kBitsDeLaLectura[2 * j - 2]) & 63);
      fines[j] = inicio - ((*guardado >> kBitsDeLaLectura[2 * j - 1]) & 63);
    }
  } else {
    if (!limites_de_las_ultimas(texto, inicio, fin, limite, inicios, fines, m)) {
      guardar_la_nada();
      return false;
    }
    if (m == 0) {  // the first state holds no token: the walk stops there
      guardar_la_nada();
      return true;
    }
    if (memoria != nullptr && !sin_letras) {
      uint32_t r = kNadaQueQuitar | static_cast<uint32_t>(m) << kBitDeCuantasLeidas;
      for (size_t j = 1; j < m; ++j) {
        r |= static_cast<uint32_t>(inicio - inicios[j]) << kBitsDeLaLectura[2 * j - 2];
        r |= static_cast<uint32_t>(inicio - fines[j]) << kBitsDeLaLectura[2 * j - 1];
      }
      memoria->guardar(posicion, r);
    }
  }
  char bytes[2][kCaracteresDeLaVentana];
  std::string_view fichas[3];
  fichas[m - 1] = ultima;
  const auto previas = [&] { leer_las_ultimas(texto, inicios, fines, m, bytes, fichas); };
  if (indice != nullptr) {
    uint64_t con_largo[3] = {toman & indice->con_palabras(1), toman & indice->con_palabras(2),
                             toman & indice->con_palabras(3)};
    probar_las_corridas(TablasDelIndice{*indice}, con_largo, fichas, m, previas, contexto, aviso);
  } else {
    lista.preparar();
    probar_las_corridas(lista, lista.con_largo, fichas, m, previas, contexto, aviso);
  }
  return true;
}

// The window's reading of the character that ends at byte i, when it is plain ASCII other
// than '#' or a character of two bytes that is no mark: its byte (0 for a separator) and
// its width. Anything else is left to the whole window's reading (width 0).
struct CaracterLeido {
  char byte;
  size_t ancho;
};
CaracterLeido leer_antes(std::string_view texto, size_t i) noexcept {
  const auto b = static_cast<unsigned char>(texto[i - 1]);
  if (b < 0x80) return {kAsciiNormalizado[b], b == '#' ? size_t{0} : size_t{1}};
  if ((b & 0xC0) != 0x80 || i < 2) return {0, 0};
  const auto cabeza = static_cast<unsigned char>(texto[i - 2]);
  if (cabeza < 0xC2 || cabeza > 0xDF) return {0, 0};
  const char32_t c = (static_cast<char32_t>(cabeza & 0x1F) << 6) | (b & 0x3F);
  if (es_marca(c)) return {0, 0};
  return {byte_normalizado(c), 2};
}

// The walk from its last tokens alone, as `con_las_ultimas` takes it, where the last token
// or what follows it is not plain ASCII: labels with accents ("cédula", "afiliación") are
// the rest of the labels, and their windows cost the most to read. The window's last three
// tokens are read back character by character, each counted, as the window's reading takes
// them; a '#', a mark or a character of three or four bytes on the way leaves the walk to
// the whole reading. Answers false, having told the callback nothing, when the walk must be
// taken in full.
[[gnu::noinline]] bool con_las_ultimas_de_letras(std::string_view texto, size_t posicion,
                                                 std::span<const TablaDeFrases* const> tablas,
                                                 MemoriaDeVentanas* memoria, void* contexto,
                                                 AvisoDeFrase aviso) noexcept {
  // Each token's reading is written back from the end of its own room.
  char bytes[3][kCaracteresDeLaVentana];
  std::string_view leidas[3];  // the last token first
  size_t n = 0, contados = 0, i = posicion;
  // Whether the window's first token is one of the state's, the window starting at i.
  const auto primera_tenida = [&](bool& sabido) {
    if (i == 0) return true;
    const auto b = static_cast<unsigned char>(texto[i - 1]);
    sabido = b < 0x80;
    return b == ' ' || (b >= 0x09 && b <= 0x0D);
  };
  for (;;) {
    CaracterLeido c{0, 1};
    bool al_inicio = false;  // the window starts at i
    for (;; i -= c.ancho, ++contados) {
      al_inicio = i == 0 || contados == kCaracteresDeLaVentana;
      if (al_inicio) break;
      c = leer_antes(texto, i);
      if (c.ancho == 0) return false;
      if (c.byte != 0) break;
    }
    if (al_inicio) {  // the last token read, if any, is the window's first
      bool sabido = true;
      if (n > 0 && !primera_tenida(sabido)) --n;
      if (!sabido) return false;
      break;
    }
    if (n == 3) break;  // a token before the third: the three are whole
    char* const final = bytes[n] + kCaracteresDeLaVentana;
    char* escrito = final;
    for (;; i -= c.ancho, ++contados) {
      al_inicio = i == 0 || contados == kCaracteresDeLaVentana;
      if (al_inicio) break;
      c = leer_antes(texto, i);
      if (c.ancho == 0) return false;
      if (c.byte == 0) break;
      *--escrito = c.byte;
    }
    leidas[n++] = std::string_view(escrito, static_cast<size_t>(final - escrito));
    if (al_inicio) {  // it starts the window
      bool sabido = true;
      if (!primera_tenida(sabido)) --n;
      if (!sabido) return false;
      break;
    }
  }
  if (n == 0) return true;  // no token the walk holds: it finds nothing
  const std::string_view ultima = leidas[0];
  TablasQueToman lista(tablas);
  UltimaDeLaCorrida corrida(static_cast<unsigned char>(ultima[0]), ultima.size());
  for (size_t t = 0; t < tablas.size(); ++t) {
    const uint64_t* visto = nullptr;
    if (!corrida.puede_acabar(*tablas[t], [&] { return ultima; }, [&] { return visto = filtro_de(*tablas[t]); }))
      continue;
    if (lista.cuantas == TablasQueToman::kCuantas) return false;
    lista.filtros_de[lista.cuantas] = visto;
    lista.cuales[lista.cuantas++] = t;
  }
  if (!no_quita_nada([&] { return ultima; }, posicion, memoria)) return false;
  std::string_view fichas[3];
  for (size_t k = 0; k < n; ++k) fichas[n - 1 - k] = leidas[k];
  lista.preparar();
  probar_las_corridas(lista, lista.con_largo, fichas, n, [] {}, contexto, aviso);
  return true;
}

// Whether the walk after the drops the run's memory keeps (`registro`, all of them worked
// out) finds nothing, told from the last token of each later state alone: no table's
// filters take any of them, read back over plain ASCII from the last token, [inicio, fin),
// which no table takes either. A filler or a dictionary word before a value ("IL" of
// "Springfield IL", "No." of "PPS No.") sends every walk there past its drops, and the
// tokens before it seldom end a phrase of the tables asked. Answers false, having told the
// callback nothing, when a table takes one of them or a token needs the whole window's
// reading: the walk is then taken in full. Reading back stops at `limite` as in
// `ultimas_fichas`.
[[gnu::noinline]] bool nada_tras_las_quitas(std::string_view texto, size_t inicio, size_t limite,
                                            std::span<const TablaDeFrases* const> tablas, uint32_t registro) noexcept {
  if (((registro >> kBitSinMas) & 1) == 0) return false;  // a drop not worked out yet
  const size_t estados = ((registro >> kBitCuantos) & 3) + 1;
  const auto clase = [&](size_t i) { return kClaseDelByte[static_cast<unsigned char>(texto[i - 1])]; };
  // Back from i while the bytes are of class `c`: where it stops, or none at another byte.
  const auto atras = [&](size_t i, uint8_t c) {
    for (; i > limite; --i) {
      const uint8_t b = clase(i);
      if (b != c) return b == kAjeno ? SIZE_MAX : i;
    }
    return i;
  };
  const bool sabido = limite == 0 || static_cast<unsigned char>(texto[limite - 1]) < 0x80;
  const bool sin_cortar = limite == 0 || es_blanco_ascii(static_cast<unsigned char>(texto[limite - 1]));
  size_t desde = inicio, hasta = 0, leida = 0;  // token `leida` back from the last is [desde, hasta)
  for (size_t k = 1; k < estados; ++k) {
    const size_t j = (registro >> (kBitsDeFinal * (k - 1))) & ((1u << kBitsDeFinal) - 1);
    for (; leida < j; ++leida) {
      const size_t e = atras(desde, kSeparador);
      if (e == SIZE_MAX) return false;
      if (e == limite) return true;  // no token before: the state holds none, and the walk stops
      const size_t d = atras(e, kDePalabra);
      if (d == SIZE_MAX) return false;
      desde = d;
      hasta = e;
    }
    // The window's first token is no state's when the window starts inside a longer word.
    const size_t antes = desde == limite ? limite : atras(desde, kSeparador);
    if (antes == SIZE_MAX) return false;
    if (antes == limite) {
      if (!sabido) return false;
      if (!sin_cortar) return true;  // the state holds no token, and the walk stops
    }
    char bytes[kCaracteresDeLaVentana];
    for (size_t q = desde; q < hasta; ++q) bytes[q - desde] = static_cast<char>(texto[q] | 0x20);
    const std::string_view ultima(bytes, hasta - desde);
    UltimaDeLaCorrida corrida(static_cast<unsigned char>(bytes[0]), ultima.size());
    for (size_t t = 0; t < tablas.size(); ++t)
      if (corrida.puede_acabar(*tablas[t], [&] { return ultima; }, [&] { return filtro_de(*tablas[t]); }))
        return false;
  }
  return true;
}

[[gnu::always_inline]] inline bool resuelta_sin_la_ventana(std::string_view texto, size_t posicion,
                                                           std::span<const TablaDeFrases* const> tablas,
                                                           MemoriaDeVentanas* memoria, const TablasPorUltima* indice,
                                                           PrimeraQuePasa& primera, void* contexto,
                                                           AvisoDeFrase aviso) noexcept {
  if (tablas.size() > kTablasFiltradas) return false;
  const size_t limite = posicion > kCaracteresDeLaVentana ? posicion - kCaracteresDeLaVentana : 0;
  size_t fin = posicion;
  for (; fin > limite; --fin) {
    const auto b = static_cast<unsigned char>(texto[fin - 1]);
    if (b >= 0x80 || b == '#') return con_las_ultimas_de_letras(texto, posicion, tablas, memoria, contexto, aviso);
    if (kAsciiNormalizado[b] != 0) break;
  }
  if (fin == limite) return true;  // a window of separators holds no token
  // Every byte of the token is a letter or a digit, so its reading is the byte with bit
  // 0x20 set: a capital lowered, the rest as they are. It is written out only when a
  // table's last-word filter or the lists need it.
  char bytes[kCaracteresDeLaVentana];
  const char* escrita = nullptr;
  size_t inicio = fin;
  uint64_t ocho = 0;
  // Most tokens are shorter than eight bytes, and the eight bytes that end them are plain
  // ASCII without '#': the token and its reading come from one word, not byte by byte.
  if (fin - limite >= 8) {
    ocho = ocho_bytes_antes(texto, fin);
    const uint64_t otros = ocho_ascii(ocho) && !hay_byte(ocho, '#') ? ~altos_de_palabra(ocho) & kAltos : 0;
    if (otros != 0) {
      inicio = fin - 7 + static_cast<size_t>((63 - std::countl_zero(otros)) / 8);
      ocho |= kUnos * 0x20;
    } else {
      ocho = 0;
    }
  }
  if (inicio == fin)
    for (; inicio > limite; --inicio) {
      const auto b = static_cast<unsigned char>(texto[inicio - 1]);
      if (b >= 0x80 || b == '#') return con_las_ultimas_de_letras(texto, posicion, tablas, memoria, contexto, aviso);
      if (kAsciiNormalizado[b] == 0) break;
    }
  const auto ultima = [&] {
    if (escrita == nullptr) {
      if (ocho != 0) {
        std::memcpy(bytes, &ocho, 8);
        escrita = bytes + 8 - (fin - inicio);
      } else {
        for (size_t k = inicio; k < fin; ++k) bytes[k - inicio] = static_cast<char>(texto[k] | 0x20);
        escrita = bytes;
      }
    }
    return std::string_view(escrita, fin - inicio);
  };
  UltimaDeLaCorrida corrida(static_cast<unsigned char>(texto[inicio] | 0x20), fin - inicio);
  const auto conocer = [&](size_t tabla) {
    primera.conocida = inicio > limite || limite == 0;
    primera.tabla = tabla;
    primera.con_bit = corrida.con_bit;
    primera.bit = corrida.bit;
  };
  if (indice != nullptr) {
    if (const uint64_t toman = tablas_que_pueden_acabar(*indice, corrida, ultima); toman != 0) {
      const auto desde = static_cast<size_t>(std::countr_zero(toman));
      conocer(desde);
      return primera.conocida && con_las_ultimas(texto, inicio, fin, limite, ultima(), tablas, desde,
                                                 indice->filtro(desde), corrida, posicion, memoria, indice, toman,
                                                 contexto, aviso);
    }
  } else {
    for (const TablaDeFrases* const& t : tablas) {
      const uint64_t* visto = nullptr;
      if (corrida.puede_acabar(*t, ultima, [t, &visto] { return visto = filtro_de(*t); })) {
        const auto desde = static_cast<size_t>(&t - tablas.data());
        conocer(desde);
        return primera.conocida && con_las_ultimas(texto, inicio, fin, limite, ultima(), tablas, desde, visto, corrida,
                                                   posicion, memoria, nullptr, 0, contexto, aviso);
      }
    }
  }
  if (nada_sin_letras(ultima())) return true;
  if (memoria != nullptr)
    if (const std::optional<uint32_t> r = memoria->leer(posicion)) {
      if ((*r & ~kMascaraDeLaLectura) == kNadaQueQuitar) return true;
      conocer(tablas.size());
      return primera.conocida && nada_tras_las_quitas(texto, inicio, limite, tablas, *r);
    }
  const bool nada = nada_que_quitar_en_las_listas(ultima(), posicion, memoria);
  if (!nada) conocer(tablas.size());
  return nada;
}

// The walk itself; with a memory, the drops already worked out for this position are taken
// from it and the new ones given to it. Nothing of the memory is held across a callback,
// which may walk again on the same memory.
//
// Most walks end at the test of the last token; the rest of the walk, with its large frame,
// is entered only by those that go on.
[[gnu::noinline]] void recorrer_la_ventana(std::string_view texto, size_t posicion,
                                           std::span<const TablaDeFrases* const> tablas, void* contexto,
                                           AvisoDeFrase aviso, MemoriaDeVentanas* memoria,
                                           const TablasPorUltima* indice, const PrimeraQuePasa& primera) noexcept {
  LecturaDeVentana l;
  leer_ventana(texto, posicion, l);
  if (memoria != nullptr)
    if (const std::optional<uint32_t> r = memoria->leer(posicion)) aplicar_registro(*r, l);
  const VentanaNormalizada& v = l.v;
  const size_t u = l.u;
  // Every run of one state ends with the same token, so each table's last-token filters
  // are read once per state, and the runs are tried only against the tables that pass.
  const bool filtrar = tablas.size() <= kTablasFiltradas;
  // Each table's state after its seed and its buckets, worked out at its first probe: a
  // table is probed with up to three runs in each state, and the seed is a third of a
  // short run's hashing.
  SondaDeFrases sondas[kTablasFiltradas];
  uint64_t con_inicio[kTablasFiltradas / 64] = {};
  for (size_t k = 0;; ++k) {
    const size_t s = l.finales[k];
    if (s > u) {
      uint64_t pasan[kTablasFiltradas / 64] = {};
      uint64_t alguna = filtrar ? 0 : 1;
      if (filtrar) {
        const std::string_view ultima = v.ficha(s - 1);
        UltimaDeLaCorrida corrida(static_cast<unsigned char>(ultima[0]), ultima.size());
        size_t t = indice != nullptr ? tablas.size() : 0;
        if (indice != nullptr) {
          if (k == 0 && primera.conocida) {
            corrida.con_bit = primera.con_bit;
            corrida.bit = primera.bit;
          }
          pasan[0] = tablas_que_pueden_acabar(*indice, corrida, [&] { return ultima; });
        } else if (k == 0 && primera.conocida) {
          // The tables before the first that takes the token do not; its bit is known.
          t = primera.tabla;
          corrida.con_bit = primera.con_bit;
          corrida.bit = primera.bit;
          if (t < tablas.size()) pasan[t / 64] |= uint64_t{1} << (t % 64);
          ++t;
        }
        for (; t < tablas.size(); ++t) {
          const auto filtro = [&] { return filtro_de(*tablas[t]); };
          if (corrida.puede_acabar(*tablas[t], [&] { return ultima; }, filtro)) pasan[t / 64] |= uint64_t{1} << (t % 64);
        }
        for (const uint64_t bits : pasan) alguna |= bits;
      }
      // The runs of one to three tokens all end at the state's last token: their views are
      // made once, and not at all when no table takes that token.
      const size_t m = std::min<size_t>(3, s - u);
      std::string_view ultimas[3];
      if (alguna != 0) v.fichas(s - m, m, ultimas);
      PenultimaDeLaCorrida penultima(m >= 2 ? ultimas[m - 2] : std::string_view());
      for (size_t p = 1; alguna != 0 && p <= m; ++p) {
        const std::string_view* const corrida = ultimas + (m - p);
        if (!filtrar) {
          for (size_t t = 0; t < tablas.size(); ++t)
            if (buscar_frase_en_tabla(*tablas[t], corrida, p) && aviso(contexto, t)) return;
          continue;
        }
        for (size_t w = 0; w * 64 < tablas.size(); ++w)
          for (uint64_t bits = pasan[w]; bits != 0; bits &= bits - 1) {
            const size_t t = w * 64 + static_cast<size_t>(std::countr_zero(bits));
            if (!((con_inicio[w] >> (t % 64)) & 1)) {
              sondas[t] = preparar_sonda(*tablas[t], filtros_de_la_sonda(*tablas[t]));
              con_inicio[w] |= uint64_t{1} << (t % 64);
            }
            // Runs of two and three tokens of the state share their token before the last.
            if (p == 2 &&
                (sondas[t].cubetas[1] != SondaDeFrases::kSinCubeta || sondas[t].cubetas[2] != SondaDeFrases::kSinCubeta) &&
                !penultima.puede_estar(filtros_de_la_sonda(*tablas[t]))) {
              pasan[w] &= ~(uint64_t{1} << (t % 64));
              continue;
            }
            // The last token passed the table's filters above; a table without phrases of
            // p words is not hashed for.
            if (sondas[t].cubetas[p - 1] != SondaDeFrases::kSinCubeta &&
                frase_en_sonda(*tablas[t], sondas[t], corrida, p) && aviso(contexto, t))
              return;
          }
      }
    }
    if (s <= u) return;
    if (k + 1 == l.cuantos_finales) {
      if (l.sin_mas) return;
      siguiente_final(l, k);
      if (memoria != nullptr) memoria->guardar(posicion, registro_de(l));
      if (l.sin_mas) return;
    }
  }
}

[[gnu::always_inline]] inline void recorrer(std::string_view texto, size_t posicion,
                                            std::span<const TablaDeFrases* const> tablas, void* contexto,
                                            AvisoDeFrase aviso, MemoriaDeVentanas* memoria,
                                            const TablasPorUltima* indice) noexcept {
  comprobar_posicion(texto, posicion);
  PrimeraQuePasa primera;  // what the test learnt of the last token serves the first state
  if (resuelta_sin_la_ventana(texto, posicion, tablas, memoria, indice, primera, contexto, aviso)) return;
  recorrer_la_ventana(texto, posicion, tablas, contexto, aviso, memoria, indice, primera);
}

}  // namespace

TablasPorUltima::TablasPorUltima(std::span<const TablaDeFrases* const> tablas) noexcept : tablas_(tablas) {
  if (tablas.size() > 64) parar_el_motor("a table index asked of more than 64 tables");
  for (size_t t = 0; t < tablas.size(); ++t) {
    const TablaDeFrases& tabla = *tablas[t];
    const uint64_t bit = uint64_t{1} << t;
    for (size_t w = 0; w < 4; ++w)
      for (uint64_t b = tabla.iniciales[w]; b != 0; b &= b - 1)
        por_inicial_[w * 64 + static_cast<size_t>(std::countr_zero(b))] |= bit;
    for (uint64_t b = tabla.largos; b != 0; b &= b - 1) por_largo_[std::countr_zero(b)] |= bit;
    filtros_[t] = filtros_de_la_sonda(tabla);
    sondas_[t] = preparar_sonda(tabla, filtros_[t]);
    for (size_t p = 0; p < 3; ++p)
      if (sondas_[t].cubetas[p] != SondaDeFrases::kSinCubeta) con_palabras_[p] |= bit;
  }
}

void recorrer_frases_del_texto(std::string_view texto, size_t posicion, std::span<const TablaDeFrases* const> tablas,
                               void* contexto, AvisoDeFrase aviso) noexcept {
  recorrer(texto, posicion, tablas, contexto, aviso, nullptr, nullptr);
}

void recorrer_frases_del_texto(const PasadaDeLasReglas& pasada, size_t posicion,
                               std::span<const TablaDeFrases* const> tablas, void* contexto, AvisoDeFrase aviso) noexcept {
  recorrer(pasada.texto, posicion, tablas, contexto, aviso, memoria_de_ventanas_de(pasada), nullptr);
}

void recorrer_frases_del_texto(const PasadaDeLasReglas& pasada, size_t posicion, const TablasPorUltima& indice,
                               void* contexto, AvisoDeFrase aviso) noexcept {
  recorrer(pasada.texto, posicion, indice.tablas(), contexto, aviso, memoria_de_ventanas_de(pasada), &indice);
}

bool sin_frase_tras_cifras(const TablaDeFrases& tabla) noexcept {
  constexpr uint64_t kCifras = uint64_t{0x3ff} << ('0' % 64);
  if ((tabla.iniciales['0' / 64] & kCifras) != 0) return false;
  const LargosDeLosRellenos& rellenos = largos_de_los_rellenos();
  for (char c = '0'; c <= '9'; ++c)
    if (rellenos.sueltos.largos[static_cast<unsigned char>(c)] != 0 ||
        rellenos.colas.largos[static_cast<unsigned char>(c)] != 0)
      return false;
  return true;
}

namespace {

// The words of an ASCII block, as views straight from its mask's word starts and ends,
// handed to `buscar`: no token list between.
template <class Busqueda>
bool palabras_del_bloque(const BloqueAscii& b, const char* bytes, const Busqueda& buscar) noexcept {
  alignas(std::string_view) unsigned char sitio[kPalabrasCortas * sizeof(std::string_view)];
  auto* const palabras = reinterpret_cast<std::string_view*>(sitio);
  uint64_t inicios = b.palabra & ~(b.palabra << 1);
  uint64_t fines = b.palabra & ~(b.palabra >> 1);
  size_t cuantas = 0;
  for (; inicios != 0; inicios &= inicios - 1, fines &= fines - 1, ++cuantas) {
    const auto desde = static_cast<size_t>(std::countr_zero(inicios));
    new (palabras + cuantas) std::string_view(bytes + desde, static_cast<size_t>(std::countr_zero(fines)) + 1 - desde);
  }
  return buscar(palabras, cuantas);
}

// Reads the words of the 48 characters before the position and hands them to `buscar`,
// which says whether a phrase stands among them; an ASCII block of them goes to
// `en_bloque` instead, which may read the block's masks before it splits the words.
template <class Busqueda, class EnBloque>
bool palabras_antes(std::string_view texto, size_t posicion, const Busqueda& buscar,
                    const EnBloque& en_bloque_leido) noexcept {
  comprobar_posicion(texto, posicion);
  // An ASCII window is read as one block of at most 64 bytes: its words are the runs of
  // word bytes of its one-byte reading. Without carriage returns it is its last 48 bytes;
  // with them (which it does not count) it reaches further back, and is still one block
  // when it stays ASCII and within 64 bytes, as in most text with CRLF lines.
  static_assert(kCaracteresAntes <= 64);
  const auto en_bloque = [&](const BloqueAscii& b, VentanaNormalizada& v) { return en_bloque_leido(b, v.bytes); };
  const size_t atras = std::min(posicion, kCaracteresAntes);
  const bool ascii = todo_ascii(texto.data() + posicion - atras, atras);
  if (ascii) {
    VentanaNormalizada v;
    const BloqueAscii b = leer_bloque_ascii(texto.substr(posicion - atras, atras), v.bytes);
    if (b.retornos == 0) return en_bloque(b, v);
  }
  const size_t inicio = inicio_de_la_ventana(texto, posicion, kCaracteresAntes, true);
  if (ascii && posicion - inicio <= 64 && todo_ascii(texto.data() + inicio, posicion - inicio - atras)) {
    VentanaNormalizada v;
    return en_bloque(leer_bloque_ascii(texto.substr(inicio, posicion - inicio), v.bytes), v);
  }
  // On the stack and left unset: only what is written below is read. The views are made in
  // raw room, since an array of them would be cleared on every call.
  char bytes[kBytesCortos];
  alignas(std::string_view) unsigned char sitio[kPalabrasCortas * sizeof(std::string_view)];
  auto* const palabras = reinterpret_cast<std::string_view*>(sitio);
  size_t cuantas = 0;
  size_t n = 0;
  bytes[n++] = ' ';
  for (size_t i = inicio; i < posicion;) {
    // Eight plain bytes without a carriage return are eight counted characters, read at
    // once; their separators are not merged, which the words below skip, and the bound
    // holds as each counted character still gives one byte at most.
    if (posicion - i >= 8) {
      uint64_t w;
      std::memcpy(&w, texto.data() + i, 8);
      if (ocho_ascii(w) && !hay_byte(w, '\r')) {
        const uint64_t leidos = ocho_leidos(w);
        std::memcpy(bytes + n, &leidos, 8);
        n += 8;
        i += 8;
        continue;
      }
    }
    const char32_t c = leer_caracter(texto, i, &i);
    if (c >= 0x80 && es_marca(c)) continue;
    const char b = byte_normalizado(c);
    if (b)
      bytes[n++] = b;
    else if (bytes[n - 1] != ' ')
      bytes[n++] = ' ';
  }
  if (bytes[n - 1] != ' ') bytes[n++] = ' ';
  for (size_t i = 1; i < n;) {
    if (bytes[i] == ' ') {
      ++i;
      continue;
    }
    const size_t desde = i;
    while (bytes[i] != ' ') ++i;
    new (palabras + cuantas++) std::string_view(bytes + desde, i - desde);
    ++i;
  }
  return buscar(palabras, cuantas);
}

// The words of a block that may end a phrase of the table, by the bit of their first byte
// in the block, on the table's first-byte and length filters of a last word. A table whose
// last words never open with a digit skips the block's words of digits unread.
uint64_t ultimas_del_bloque(const TablaDeFrases& t, const BloqueAscii& b, const char* bytes) noexcept {
  if (t.conteos.cuantos == 0) return 0;
  const uint64_t inicios = b.palabra & ~(b.palabra << 1);
  const uint64_t fines = b.palabra & ~(b.palabra >> 1);
  constexpr uint64_t kCifras = uint64_t{0x3ff} << ('0' % 64);
  uint64_t candidatas = (t.iniciales['0' / 64] & kCifras) == 0 ? inicios & ~b.cifras : inicios;
  uint64_t pasan = 0;
  for (; candidatas != 0; candidatas &= candidatas - 1) {
    const auto desde = static_cast<unsigned>(std::countr_zero(candidatas));
    const auto largo = static_cast<unsigned>(std::countr_zero(fines >> desde)) + 1;
    const auto primera = static_cast<unsigned char>(bytes[desde]);
    if (((t.iniciales[primera / 64] >> (primera % 64)) & 1) && ((t.largos >> std::min(largo, 63u)) & 1))
      pasan |= uint64_t{1} << desde;
  }
  return pasan;
}

}  // namespace

bool frase_de_tabla_antes(std::string_view texto, size_t posicion, const TablaDeFrases& tabla) noexcept {
  const auto buscar = [&](const std::string_view* palabras, size_t cuantas) {
    return buscar_frases_en_fichas(tabla, palabras, cuantas);
  };
  return palabras_antes(texto, posicion, buscar,
                        [&](const BloqueAscii& b, const char* bytes) { return palabras_del_bloque(b, bytes, buscar); });
}

bool frase_de_tablas_antes(std::string_view texto, size_t posicion, const TablaDeFrases& primera,
                           const TablaDeFrases* segunda) noexcept {
  const auto buscar = [&](const std::string_view* palabras, size_t cuantas) {
    return buscar_frases_en_fichas(primera, palabras, cuantas) ||
           (segunda != nullptr && buscar_frases_en_fichas(*segunda, palabras, cuantas));
  };
  // Most windows before a number hold no word that could end a phrase of either table
  // (words of digits, above all): those are settled on the block's masks, unsplit, and the
  // words are split and searched only with what the filters let through.
  const auto en_bloque = [&](const BloqueAscii& b, const char* bytes) {
    const uint64_t en_primera = ultimas_del_bloque(primera, b, bytes);
    const uint64_t en_segunda = segunda != nullptr ? ultimas_del_bloque(*segunda, b, bytes) : 0;
    if ((en_primera | en_segunda) == 0) return false;
    alignas(std::string_view) unsigned char sitio[kPalabrasCortas * sizeof(std::string_view)];
    auto* const palabras = reinterpret_cast<std::string_view*>(sitio);
    uint64_t inicios = b.palabra & ~(b.palabra << 1);
    uint64_t fines = b.palabra & ~(b.palabra >> 1);
    uint64_t pasan_primera = 0, pasan_segunda = 0;  // by word, as the tables' lookup asks
    size_t cuantas = 0;
    for (; inicios != 0; inicios &= inicios - 1, fines &= fines - 1, ++cuantas) {
      const auto desde = static_cast<size_t>(std::countr_zero(inicios));
      new (palabras + cuantas) std::string_view(bytes + desde, static_cast<size_t>(std::countr_zero(fines)) + 1 - desde);
      pasan_primera |= ((en_primera >> desde) & 1) << cuantas;
      pasan_segunda |= ((en_segunda >> desde) & 1) << cuantas;
    }
    return (pasan_primera != 0 && buscar_frases_en_fichas(primera, palabras, cuantas, pasan_primera)) ||
           (pasan_segunda != 0 && buscar_frases_en_fichas(*segunda, palabras, cuantas, pasan_segunda));
  };
  return palabras_antes(texto, posicion, buscar, en_bloque);
}

}  // namespace motor
