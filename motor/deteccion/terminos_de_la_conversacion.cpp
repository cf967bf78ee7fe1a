// Conversation terms in a text: the names the conversation learned or remembered are
// searched for again, so that a person keeps one marker across texts even where the
// rules alone would not see a name. A match may grow over neighbouring capitalised words
// of the same name, over " i " and a second surname, and an older person span lying
// inside a match may take the match's range; the overlap settlement then decides.

#include "motor/deteccion/terminos_de_la_conversacion.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/deteccion/etapas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/deteccion/rangos_ordenados.h"
#include "motor/reglas/personas/segundo_apellido.h"
#include "motor/reglas/transversales/nombres/pruebas_del_repaso.h"
#include "motor/reglas/transversales/texto_en_ascii.h"
#include "motor/deteccion/solapes.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/conversacion.h"
#include "motor/nucleo/mapa_abierto.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/deteccion/bloques_ascii.h"
#include "motor/deteccion/eleccion_de_tramos.h"


namespace motor {
namespace {


bool solapa(uint64_t a_inicio, uint64_t a_fin, uint64_t b_inicio, uint64_t b_fin) noexcept {
  return a_inicio < b_fin && b_inicio < a_fin;
}

// ---- The term search ----

// A word's bytes without a final 's or ’s, when it ends in one.
std::optional<std::string_view> sin_genitivo(std::string_view w) noexcept {
  if (w.size() > 2 && (w.ends_with("'s") || w.ends_with("'S"))) return w.substr(0, w.size() - 2);
  if (w.size() > 4 && (w.ends_with("\u2019s") || w.ends_with("\u2019S"))) return w.substr(0, w.size() - 4);
  return std::nullopt;
}

// Where the text word `p` ends when it stands for the term's last word `ultima`, or none.
// Besides the word itself: a possessive 's or ’s, and for terms of several words a plural s.
// `plegada` is the fold of the word [inicio, fin) of `texto`.
std::optional<size_t> fin_de_la_ultima_palabra(std::string_view texto, std::string_view plegada, size_t inicio,
                                               size_t fin, std::string_view ultima, bool varias_palabras) {
  if (plegada == ultima) return fin;
  const std::string_view w = texto.substr(inicio, fin - inicio);
  if (const std::optional<std::string_view> raiz = sin_genitivo(w); raiz && plegar_palabra(*raiz) == ultima)
    return inicio + raiz->size();
  if (varias_palabras && w.size() > 1 && w.back() == 's' && plegar_palabra(w.substr(0, w.size() - 1)) == ultima)
    return fin - 1;
  return std::nullopt;
}

// Whether a word of ASCII letters and digits alone folds to `plegada`: its fold is its bytes in
// small letters, and a letter's small form is its byte with 0x20 set, which a digit already has
// and no other fold's byte gets from one of them.
bool se_pliega_en(std::string_view w, std::string_view plegada) noexcept {
  if (w.size() != plegada.size()) return false;
  for (size_t k = 0; k < w.size(); ++k)
    if ((static_cast<unsigned char>(w[k]) | 0x20u) != static_cast<unsigned char>(plegada[k])) return false;
  return true;
}

// Words already passed are dropped once there are this many of them.
constexpr size_t kOlvidables = 1024;

bool es_blanco_ascii(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

// `es_alfanumerico_ascii` of a byte, read from a table: the walks below ask it of nearly
// every byte of the text.
constexpr std::array<bool, 256> kAlfanumericoAscii = [] {
  std::array<bool, 256> t{};
  for (unsigned b = 0; b < 256; ++b) t[b] = es_alfanumerico_ascii(b);
  return t;
}();
bool alfanumerico_ascii(unsigned char b) noexcept { return kAlfanumericoAscii[b]; }

// Which first two letters the terms' first words open with. A word whose first two bytes
// are ASCII letters or digits folds to their lower case, so it can open no term unless
// they are here, and is then neither folded nor looked up.
class AperturasDeTerminos {
 public:
  explicit AperturasDeTerminos(const MapaDePrimerasPalabras& primeras) {
    for (const auto& [plegada, indices] : primeras) anadir(plegada);
  }
  // From the first words alone, each once or more.
  explicit AperturasDeTerminos(std::span<const std::string_view> primeras) {
    for (const std::string_view plegada : primeras) anadir(plegada);
  }

  // Whether a word of two or more ASCII letters and digits alone, and nothing else, may be some
  // term's first word: its fold is those bytes in small letters, so it can be none whose first
  // two letters, last letter and length are not those of one. Most words of a text go by this
  // alone, read at three bytes, where the hash below reads every byte of the fold.
  bool forma_que_abre(std::string_view w) const noexcept {
    const unsigned k = clave_de_forma(w[0], w[1], w.back(), w.size());
    return ((formas_[k >> 6] >> (k & 63)) & 1) != 0;
  }

  // Whether a fold may be some term's first word, given the cheap hash of all its bytes made
  // as it was written: it misses every first word's for most words, which are then not
  // looked up in the map.
  bool puede_ser_primera_con(uint32_t h) const noexcept { return ((huellas_[h >> 6] >> (h & 63)) & 1) != 0; }

  // The cheap hash of a fold, a byte at a time from `kHuellaInicial` by `anadir_a_la_huella`,
  // then closed by `cerrar_huella`.
  static constexpr uint32_t kHuellaInicial = 2166136261u;
  static uint32_t anadir_a_la_huella(uint32_t h, char c) noexcept { return (h ^ static_cast<unsigned char>(c)) * 16777619u; }
  static uint32_t cerrar_huella(uint32_t h) noexcept { return (h ^ (h >> 16)) & 0x3FFF; }

  // Whether the word of these bytes may fold to some term's first word.
  bool puede_abrir(std::string_view w) const noexcept {
    if (w.size() < 2 || !alfanumerico_ascii(static_cast<unsigned char>(w[0])) ||
        !alfanumerico_ascii(static_cast<unsigned char>(w[1])))
      return true;
    return par_que_abre(w[0], w[1]);
  }

  // The same for a word that opens with these two ASCII letters or digits.
  bool par_que_abre(char a, char b) const noexcept {
    const unsigned k = clave(a, b);
    return ((bits_[k >> 6] >> (k & 63)) & 1) != 0;
  }

  // The first bytes of the first words of ASCII start, with 0x20 set, each once: an ASCII
  // letter or digit opens a term through a pair or alone only when its byte with 0x20 set is
  // one of them. None when there are more than this can hold, and then every word is asked.
  static constexpr size_t kPrimerasMaximas = 4;
  std::span<const unsigned char> primeras_letras() const noexcept {
    return {primeras_letras_.data(), cuantas_primeras_ <= kPrimerasMaximas ? cuantas_primeras_ : 0};
  }
  bool con_primeras_letras() const noexcept { return cuantas_primeras_ <= kPrimerasMaximas; }

  // Whether some first word opens with this ASCII letter or digit in small letters. A word
  // that opens with one folds to a word that opens with it, whatever bytes follow.
  bool letra_que_abre(char a) const noexcept {
    const auto k = static_cast<unsigned char>(a_minuscula_ascii(a));
    return ((letras_[k >> 6] >> (k & 63)) & 1) != 0;
  }

  // Whether the word of this one ASCII letter or digit alone is some term's first word.
  bool sola_que_abre(char a) const noexcept {
    const auto k = static_cast<unsigned char>(a_minuscula_ascii(a));
    return ((solas_[k >> 6] >> (k & 63)) & 1) != 0;
  }

 private:
  void anadir(std::string_view plegada) {
    if (!plegada.empty() && static_cast<unsigned char>(plegada[0]) < 0x80) {
      const auto primera = static_cast<unsigned char>(plegada[0] | 0x20);
      letras_[static_cast<unsigned char>(plegada[0]) >> 6] |= uint64_t{1} << (plegada[0] & 63);
      const auto vistas = primeras_letras_.begin() + std::min(cuantas_primeras_, kPrimerasMaximas);
      if (std::find(primeras_letras_.begin(), vistas, primera) == vistas) {
        if (cuantas_primeras_ < kPrimerasMaximas) primeras_letras_[cuantas_primeras_] = primera;
        cuantas_primeras_ = std::min(cuantas_primeras_ + 1, kPrimerasMaximas + 1);
      }
    }
    // A pair is kept as written in every case the word may have, so that a pair of the text
    // is asked as it stands, with no lowering.
    const auto escritas = [](char plegada, char (&como)[2]) -> size_t {
      if (plegada >= 'a' && plegada <= 'z') {
        como[0] = plegada;
        como[1] = static_cast<char>(plegada - 0x20);
        return 2;
      }
      como[0] = plegada;
      return plegada >= 'A' && plegada <= 'Z' ? 0 : 1;  // a capital is no lowered byte's fold
    };
    if (plegada.size() >= 2 && static_cast<unsigned char>(plegada[0]) < 0x80 &&
        static_cast<unsigned char>(plegada[1]) < 0x80) {
      char primeras_como[2], segundas_como[2];
      const size_t n = escritas(plegada[0], primeras_como), m = escritas(plegada[1], segundas_como);
      for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < m; ++j) {
          const unsigned k = clave(primeras_como[i], segundas_como[j]);
          bits_[k >> 6] |= uint64_t{1} << (k & 63);
        }
    }
    if (plegada.size() == 1 && static_cast<unsigned char>(plegada[0]) < 0x80)
      solas_[static_cast<unsigned char>(plegada[0]) >> 6] |= uint64_t{1} << (plegada[0] & 63);
    const uint32_t h = huella(plegada);
    huellas_[h >> 6] |= uint64_t{1} << (h & 63);
    if (plegada.size() >= 2 && std::all_of(plegada.begin(), plegada.end(), [](char c) {
          return static_cast<unsigned char>(c) < 0x80 && alfanumerico_ascii(static_cast<unsigned char>(c));
        })) {
      const unsigned k = clave_de_forma(plegada[0], plegada[1], plegada.back(), plegada.size());
      formas_[k >> 6] |= uint64_t{1} << (k & 63);
    }
  }
  static uint32_t huella(std::string_view t) noexcept {
    uint32_t h = kHuellaInicial;
    for (const char c : t) h = anadir_a_la_huella(h, c);
    return cerrar_huella(h);
  }
  static unsigned clave(char a, char b) noexcept {
    return (static_cast<unsigned char>(a) & 0x7F) << 7 | (static_cast<unsigned char>(b) & 0x7F);
  }
  // Of ASCII letters and digits in small letters, or as written: a letter's small form is its
  // byte with 0x20 set, which a digit already has.
  static unsigned clave_de_forma(char a, char b, char z, size_t largo) noexcept {
    const auto bajo = [](char c) { return static_cast<uint32_t>(static_cast<unsigned char>(c) | 0x20u); };
    const uint32_t h = (bajo(a) << 16 | bajo(b) << 8 | bajo(z)) * 0x9E3779B1u + static_cast<uint32_t>(largo) * 0x85EBCA77u;
    return h >> 18;
  }
  std::array<uint64_t, 256> bits_{};
  std::array<uint64_t, 256> formas_{};  // by `clave_de_forma` of the first words of ASCII letters and digits
  std::array<uint64_t, 2> solas_{};
  std::array<uint64_t, 2> letras_{};  // the first bytes of the first words of ASCII start
  std::array<uint64_t, 256> huellas_{};
  std::array<unsigned char, kPrimerasMaximas> primeras_letras_{};
  size_t cuantas_primeras_ = 0;
};

// The fold of a word of ASCII bytes alone, as plegar_palabra makes it (its letters and digits
// in lower case), written into `destino`; false for a word with another byte or longer than
// `destino`, whose fold is then made in full.
template <size_t N>
bool plegado_ascii(std::string_view w, char (&destino)[N], size_t& largo) noexcept {
  if (w.size() > N) return false;
  largo = 0;
  for (const char c : w) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80) return false;
    if (alfanumerico_ascii(b)) destino[largo++] = a_minuscula_ascii(c);
  }
  return true;
}

// The same fold with the openings' hash of it, made as it is written: a word asked whether it
// may be a term's first word is then not read a second time.
template <size_t N>
bool plegado_ascii_con_huella(std::string_view w, char (&destino)[N], size_t& largo, uint32_t& huella) noexcept {
  if (w.size() > N) return false;
  largo = 0;
  uint32_t h = AperturasDeTerminos::kHuellaInicial;
  for (const char c : w) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80) return false;
    if (alfanumerico_ascii(b)) {
      const char minuscula = a_minuscula_ascii(c);
      destino[largo++] = minuscula;
      h = AperturasDeTerminos::anadir_a_la_huella(h, minuscula);
    }
  }
  huella = AperturasDeTerminos::cerrar_huella(h);
  return true;
}

// Where, from `desde` (the text's start, or next to an ASCII blank), the first run of bytes
// between ASCII blanks begins in which some word may open a term; the text's end when none
// does. A word starts only on a character that no ASCII letter or digit stands just before:
// an ASCII letter or digit, or the first byte of a character from U+0080 (the text is valid
// UTF-8, so never on a byte that goes on a character). One that opens with two ASCII
// letters or digits opens a term only with a pair of the openings (its genitive's root opens
// with the same two bytes), a letter or digit alone before a blank or an ASCII sign that
// joins no word only when it is a term's first word itself, and one before a byte from 0x80,
// ' or - only when some first word opens with it; every other start is taken as possible.
size_t inicio_de_lo_que_abre(std::string_view texto, size_t desde, const AperturasDeTerminos& aperturas) noexcept {
  const size_t n = texto.size();
  const auto* t = reinterpret_cast<const unsigned char*>(texto.data());
  // Whether the word that starts with the ASCII letter or digit at s may open a term.
  const auto abre = [&](size_t s) {
    const unsigned char c = t[s];
    const unsigned char d = s + 1 < n ? t[s + 1] : ' ';
    // An inner '-' with a letter or digit after it stays in the word, whose fold then opens
    // with those two, as its root's does.
    const unsigned char e = d == '-' && s + 2 < n ? t[s + 2] : ' ';
    return alfanumerico_ascii(d)   ? aperturas.par_que_abre(static_cast<char>(c), static_cast<char>(d))
           : alfanumerico_ascii(e) ? aperturas.par_que_abre(static_cast<char>(c), static_cast<char>(e))
           : d >= 0x80 || d == '\'' || d == '-' ? aperturas.letra_que_abre(static_cast<char>(c))
                                                   : aperturas.sola_que_abre(static_cast<char>(c));
  };
  size_t inicio = desde;
  size_t s = desde;
  // The walk is mostly asked again right after a match, where the next word very often opens
  // a term too: a run that opens with two ASCII letters or digits of an opening pair is told
  // by them alone, as the walks below would tell it first, with no block read.
  if (s + 1 < n && alfanumerico_ascii(t[s]) && alfanumerico_ascii(t[s + 1]) &&
      aperturas.par_que_abre(static_cast<char>(t[s]), static_cast<char>(t[s + 1])))
    return inicio;
#if defined(__SSE2__)
  // Sixteen bytes at a time, each told by one bit: the walk below looks at exactly the ASCII
  // letters and digits and the first bytes of characters from U+0080 that no ASCII letter or
  // digit stands just before (the byte it passes after a word is one that does), so only
  // those are asked, in order, and a run's start is found from the last blank before it.
  bool tras_letra = false;  // the byte before the block is an ASCII letter or digit
  // With few first letters, a start is asked only when it is one of them or a character from
  // U+0080: a word that opens with an ASCII letter or digit folds to one that opens with it,
  // so every other start would be let go by the pair, the letter or the word alone.
  const std::span<const unsigned char> primeras_letras = aperturas.primeras_letras();
  const bool con_primeras = aperturas.con_primeras_letras();
  for (; s + 16 <= n; s += 16) {
    const __m128i w = bloques_ascii::leer(t + s);
    const unsigned letras = bloques_ascii::letras_y_cifras(w);
    const unsigned blancos = bloques_ascii::blancos(w);
    const unsigned primeros = bloques_ascii::primeros_no_ascii(w);
    unsigned preguntas = (letras | primeros) & ~((letras << 1) | (tras_letra ? 1u : 0u)) & 0xFFFF;
    if (con_primeras && preguntas != 0) {
      const __m128i bajas = _mm_or_si128(w, _mm_set1_epi8(0x20));
      __m128i abren = _mm_setzero_si128();
      for (const unsigned char c : primeras_letras)
        abren = _mm_or_si128(abren, _mm_cmpeq_epi8(bajas, _mm_set1_epi8(static_cast<char>(c))));
      preguntas &= primeros | bloques_ascii::bits(abren);
    }
    for (; preguntas != 0; preguntas &= preguntas - 1) {
      const unsigned k = static_cast<unsigned>(std::countr_zero(preguntas));
      // A letter or digit with another after it in the block is told by the pair alone.
      if (((primeros >> k) & 1) == 0 &&
          (((letras >> (k + 1)) & 1) != 0 ? !aperturas.par_que_abre(static_cast<char>(t[s + k]), static_cast<char>(t[s + k + 1]))
                                          : !abre(s + k)))
        continue;
      const unsigned antes = blancos & ((1u << k) - 1);
      return antes != 0 ? s + static_cast<size_t>(std::bit_width(antes)) : inicio;
    }
    if (blancos != 0) inicio = s + static_cast<size_t>(std::bit_width(blancos));
    tras_letra = ((letras >> 15) & 1) != 0;
  }
  // A word that goes on from the last block is passed as the walk passes one.
  if (tras_letra) {
    while (s < n && alfanumerico_ascii(t[s])) ++s;
    if (s < n && !es_blanco_ascii(static_cast<char>(t[s]))) ++s;
  }
#endif
  while (s < n) {
    const unsigned char c = t[s];
    if (es_blanco_ascii(static_cast<char>(c))) {
      inicio = ++s;
      continue;
    }
    if (alfanumerico_ascii(c)) {
      if (abre(s)) return inicio;
      // The rest of the run of letters and digits starts nothing, nor does the byte after it.
      ++s;
      while (s < n && alfanumerico_ascii(t[s])) ++s;
      if (s < n && !es_blanco_ascii(static_cast<char>(t[s]))) ++s;
      continue;
    }
    if (c >= 0xC0) return inicio;
    ++s;  // an ASCII sign, or a byte that goes on a character
  }
  return n;
}

// The end of the piece read from `desde`: just after the first ASCII blank from there, where
// neither a word nor a token goes on, so the words of the pieces are those of the whole
// text; and whether its bytes are all ASCII. A piece is one run of bytes between blanks: the
// runs where no word can open a term are stepped over unread, and the others read one by
// one as the search asks for them.
size_t fin_del_trozo(std::string_view texto, size_t desde, bool& ascii) noexcept {
  unsigned char altos = 0;
  size_t fin = desde;
  while (fin < texto.size()) {
    const char c = texto[fin++];
    altos |= static_cast<unsigned char>(c);
    if (es_blanco_ascii(c)) break;
  }
  ascii = altos < 0x80;
  return fin;
}

// `limites_de_palabras_plegables` of a stretch of ASCII bytes alone, where a word is a run of
// letters and digits, an inner ' or - with a letter or digit after it staying in it; `anadir`
// is also told whether the word holds such a sign.
template <typename Anadir>
void palabras_ascii(std::string_view t, Anadir&& anadir) {
  const size_t m = t.size();
  for (size_t pos = 0; pos < m;) {
    if (!alfanumerico_ascii(static_cast<unsigned char>(t[pos]))) {
      ++pos;
      continue;
    }
    const size_t inicio = pos;
    bool con_signo = false;
    while (pos < m) {
      if (alfanumerico_ascii(static_cast<unsigned char>(t[pos]))) {
        ++pos;
      } else if ((t[pos] == '\'' || t[pos] == '-') && pos + 1 < m &&
                 alfanumerico_ascii(static_cast<unsigned char>(t[pos + 1]))) {
        pos += 2;
        con_signo = true;
      } else {
        break;
      }
    }
    anadir(inicio, pos, !con_signo);
  }
}

// The text's non-empty folded words, read piece by piece as the search asks for them; a
// word is folded the first time its fold is asked for.
class PalabrasPorTrozos {
 public:
  PalabrasPorTrozos(std::string_view texto, const AperturasDeTerminos& aperturas)
      : texto_(texto), aperturas_(aperturas) {}

  // When every word read so far is behind word `i`, the runs where no word can open a term
  // are stepped over unread: each of their words would be let go by the openings alone, and
  // no pending match reads on into them.
  void saltar_lo_que_no_abre(size_t i) {
    if (i - primera_ < palabras_.size()) return;
    primera_ = i;
    palabras_.clear();
    plegadas_.clear();
    leido_ = inicio_de_lo_que_abre(texto_, leido_, aperturas_);
  }

  // The words that start before byte `q` are not asked for: those read are passed, and when
  // every word read is behind, the reading goes on from the start of the piece that holds `q`
  // (never from before what was read), found from `q` back to its blank. Answers the number
  // of the first word not passed.
  size_t seguir_desde_la_pieza_de(size_t i, size_t q) {
    while (i - primera_ < palabras_.size() && palabras_[i - primera_].inicio < q) ++i;
    if (i - primera_ < palabras_.size() || q <= leido_) return i;
    primera_ = i;
    palabras_.clear();
    plegadas_.clear();
    while (q > leido_ && !es_blanco_ascii(texto_[q - 1])) --q;
    leido_ = q;
    return i;
  }

  // `saltar_lo_que_no_abre`, answering whether it left no word read from word `i` on and
  // the reading at or past byte `hasta`: then no word that starts before it can open a term.
  bool nada_que_abra_antes_de(size_t i, size_t hasta) {
    saltar_lo_que_no_abre(i);
    return i - primera_ >= palabras_.size() && leido_ >= hasta;
  }

  // Whether the text has a word number `i` (counted from the first). Asked at every word by
  // both walks, it is kept in line in each.
  // REQUIRES: `i` is not below the number given to `olvidar_antes`.
  [[gnu::always_inline]] bool hay(size_t i) {
    while (i - primera_ >= palabras_.size() && leido_ < texto_.size()) leer_un_trozo();
    return i - primera_ < palabras_.size();
  }

  // The fold of word number `i`, once `hay(i)` answered true.
  const std::string& plegada(size_t i) {
    Palabra& p = palabras_[i - primera_];
    if (p.plegada == kSinPlegar) {
      p.plegada = static_cast<uint32_t>(plegadas_.size());
      plegadas_.push_back(plegar_palabra(texto_.substr(p.inicio, p.fin - p.inicio)));
    }
    return plegadas_[p.plegada];
  }

  // `con` given the fold of word number `i`, once `hay(i)` answered true. A word of ASCII
  // bytes alone not folded yet is folded on the stack, as plegar_palabra would, and not kept:
  // most words are compared once, as a term's inner or last word.
  template <typename Con>
  auto con_plegada(size_t i, Con&& con) {
    const Palabra& p = palabras_[i - primera_];
    if (p.plegada == kSinPlegar) {
      char corta[64];
      size_t largo = 0;
      if (plegado_ascii(texto_.substr(p.inicio, p.fin - p.inicio), corta, largo))
        return con(std::string_view(corta, largo));
    }
    return con(std::string_view(plegada(i)));
  }

  // Whether word number `i` is ASCII letters and digits alone, once `hay(i)` answered true.
  bool alfanumerica(size_t i) const { return palabras_[i - primera_].alfanumerica; }

  // Whether word number `i` folds to `palabra`, once `hay(i)` answered true. A word of ASCII
  // letters and digits alone is compared as it stands, with no fold made.
  bool plegada_igual(size_t i, std::string_view palabra) {
    if (alfanumerica(i)) return se_pliega_en(bytes(i), palabra);
    return con_plegada(i, [&](std::string_view p) { return p == palabra; });
  }

  // `fin_de_la_ultima_palabra` of word number `i` for the term's last word `ultima`, once
  // `hay(i)` answered true. A word of ASCII letters and digits alone has no possessive, and is
  // compared as it stands, with or without a plural s.
  std::optional<size_t> fin_como_ultima(size_t i, std::string_view ultima, bool varias_palabras) {
    const Palabra& p = palabras_[i - primera_];
    if (p.alfanumerica) {
      const std::string_view w = texto_.substr(p.inicio, p.fin - p.inicio);
      if (se_pliega_en(w, ultima)) return p.fin;
      if (varias_palabras && w.size() > 1 && w.back() == 's' && se_pliega_en(w.substr(0, w.size() - 1), ultima))
        return p.fin - 1;
      return std::nullopt;
    }
    return con_plegada(i, [&](std::string_view plegada) {
      return fin_de_la_ultima_palabra(texto_, plegada, inicio(i), fin(i), ultima, varias_palabras);
    });
  }

  // The offsets of word number `i`, once `hay(i)` answered true.
  size_t inicio(size_t i) const { return palabras_[i - primera_].inicio; }
  size_t fin(size_t i) const { return palabras_[i - primera_].fin; }

  // The bytes of word number `i`, once `hay(i)` answered true.
  std::string_view bytes(size_t i) const {
    const Palabra& p = palabras_[i - primera_];
    return texto_.substr(p.inicio, p.fin - p.inicio);
  }

  // The words before number `i` are not asked for again.
  void olvidar_antes(size_t i) {
    const size_t sobran = std::min(i - primera_, palabras_.size());
    if (sobran < kOlvidables || sobran * 2 < palabras_.size()) return;
    palabras_.erase(palabras_.begin(), palabras_.begin() + static_cast<ptrdiff_t>(sobran));
    primera_ += sobran;
    // The folds of the words dropped go with them; those of the words kept move down.
    if (plegadas_.empty()) return;
    size_t quedan = 0;
    for (Palabra& p : palabras_) {
      if (p.plegada == kSinPlegar) continue;
      if (p.plegada != quedan) plegadas_[quedan] = std::move(plegadas_[p.plegada]);
      p.plegada = static_cast<uint32_t>(quedan++);
    }
    plegadas_.resize(quedan);
  }

 private:
  [[gnu::always_inline]] void leer_un_trozo() {
    bool ascii = false;
    size_t fin = 0;
#if defined(__SSE2__)
    // A piece that ends within the sixteen bytes from `leido_`, as most do, is told from one
    // block, one bit a byte: where its blank stands, whether a byte past ASCII comes before,
    // and, for one of ASCII bytes alone, its words.
    if (leido_ + 16 <= texto_.size()) {
      const auto* t = reinterpret_cast<const unsigned char*>(texto_.data()) + leido_;
      const __m128i w = bloques_ascii::leer(t);
      if (const unsigned blancos = bloques_ascii::blancos(w); blancos != 0) {
        const auto k = static_cast<unsigned>(std::countr_zero(blancos));
        const unsigned del_trozo = (2u << k) - 1;  // bytes 0 to k, the blank that ends it
        fin = leido_ + k + 1;
        ascii = (static_cast<unsigned>(_mm_movemask_epi8(w)) & del_trozo) == 0;
        if (ascii) {
          anadir_palabras_del_bloque(w, del_trozo);
          leido_ = fin;
          return;
        }
      }
    }
#endif
    if (fin == 0) fin = fin_del_trozo(texto_, leido_, ascii);
    const std::string_view trozo = texto_.substr(leido_, fin - leido_);
    if (ascii) {
      palabras_ascii(trozo, [&](size_t a, size_t b, bool alfanumerica) {
        palabras_.push_back(Palabra{a + leido_, b + leido_, kSinPlegar, alfanumerica});
      });
      leido_ = fin;
      return;
    }
    for (const TramoDePalabra& t : limites_de_palabras_plegables(trozo)) {
      Palabra p{t.inicio + leido_, t.fin + leido_, kSinPlegar};
      // A run of marks alone folds to nothing; the terms were built without such words. A
      // word that opens on an ASCII letter or digit keeps it, and waits to be folded.
      if (!alfanumerico_ascii(static_cast<unsigned char>(texto_[p.inicio]))) {
        std::string plegada = plegar_palabra(texto_.substr(p.inicio, p.fin - p.inicio));
        if (plegada.empty()) continue;
        p.plegada = static_cast<uint32_t>(plegadas_.size());
        plegadas_.push_back(std::move(plegada));
      }
      palabras_.push_back(p);
    }
    leido_ = fin;
  }

#if defined(__SSE2__)
  // The words of an ASCII piece held in the block `w` from `leido_`, its bytes the bits of
  // `del_trozo`: the runs of letters and digits, each ' or - that stands between two of them
  // staying in its word, as `palabras_ascii` joins them.
  void anadir_palabras_del_bloque(__m128i w, unsigned del_trozo) {
    const unsigned letras = bloques_ascii::letras_y_cifras(w) & del_trozo;
    const unsigned uniones =
        bloques_ascii::bits(_mm_or_si128(_mm_cmpeq_epi8(w, _mm_set1_epi8('\'')), _mm_cmpeq_epi8(w, _mm_set1_epi8('-'))));
    const unsigned juntas = uniones & (letras << 1) & (letras >> 1);
    for (unsigned resto = letras | juntas; resto != 0;) {
      const auto a = static_cast<unsigned>(std::countr_zero(resto));
      const auto b = a + static_cast<unsigned>(std::countr_one(resto >> a));
      const unsigned hasta_b = (1u << b) - 1;
      // Most pieces join no sign at all.
      const bool alfanumerica = juntas == 0 || (juntas & hasta_b & ~((1u << a) - 1)) == 0;
      palabras_.push_back(Palabra{leido_ + a, leido_ + b, kSinPlegar, alfanumerica});
      resto &= ~hasta_b;
    }
  }
#endif

  // A word's bounds and where its fold is kept, once made: most words are never folded in
  // full, and those that are keep their folds apart, so the list stays small and plain.
  static constexpr uint32_t kSinPlegar = UINT32_MAX;
  struct Palabra {
    size_t inicio;
    size_t fin;
    uint32_t plegada;  // in plegadas_, or kSinPlegar
    bool alfanumerica = false;  // ASCII letters and digits alone
  };

  std::string_view texto_;
  const AperturasDeTerminos& aperturas_;
  size_t leido_ = 0;   // bytes of the text already read into words
  size_t primera_ = 0;  // the number of palabras_.front()
  std::vector<Palabra> palabras_;
  std::vector<std::string> plegadas_;
};

}  // namespace

namespace {

// What `candidatos_de` answers for the fold of word number `i` (once `hay(i)` answered true)
// as the first word of a term, `bytes` its bytes and `alfanumerica` whether they are two or
// more ASCII letters and digits alone; none, with no fold made, when the openings tell that
// the word opens no term.
template <typename Candidatos>
auto candidatos_por_su_pliegue(PalabrasPorTrozos& palabras, size_t i, std::string_view bytes, bool alfanumerica,
                               const AperturasDeTerminos& aperturas, Candidatos&& candidatos_de)
    -> decltype(candidatos_de(std::string_view())) {
  if (!(alfanumerica ? aperturas.forma_que_abre(bytes) : aperturas.puede_abrir(bytes))) return nullptr;
  char plegada[64];
  size_t largo = 0;
  uint32_t huella = 0;
  if (!plegado_ascii_con_huella(bytes, plegada, largo, huella)) return candidatos_de(std::string_view(palabras.plegada(i)));
  if (!aperturas.puede_ser_primera_con(huella)) return nullptr;
  return candidatos_de(std::string_view(plegada, largo));
}

// "Pons's" is one word whose fold is no first word of any term: a one-word term is also
// looked up by the root of a word before its possessive, when the openings let it open one.
std::optional<std::string_view> raiz_que_puede_abrir(std::string_view bytes, const AperturasDeTerminos& aperturas) {
  const std::optional<std::string_view> raiz = sin_genitivo(bytes);
  return raiz && aperturas.puede_abrir(*raiz) ? raiz : std::nullopt;
}

// Whether word number `i`, once `hay(i)` answered true, is the first word of some term as the
// search asks it: by its fold, or by its root's. `primeras` holds the first words as keys.
template <typename Primeras>
bool abre_algun_termino(PalabrasPorTrozos& palabras, size_t i, const AperturasDeTerminos& aperturas,
                        const Primeras& primeras) {
  const auto hallar = [&](std::string_view plegada) -> const void* {
    const auto hallada = primeras.find(plegada);
    return hallada == primeras.end() ? nullptr : &hallada->second;
  };
  const std::string_view bytes = palabras.bytes(i);
  const bool alfanumerica = palabras.alfanumerica(i) && bytes.size() >= 2;
  if (candidatos_por_su_pliegue(palabras, i, bytes, alfanumerica, aperturas, hallar) != nullptr) return true;
  if (alfanumerica) return false;
  const std::optional<std::string_view> raiz = raiz_que_puede_abrir(bytes, aperturas);
  return raiz && hallar(plegar_palabra(*raiz)) != nullptr;
}

// The first byte of the mask from `p` on, before `n`, that is free (0) or, with `tapado`,
// covered (any other value), or `n`: the stretches between spans are mostly short, and
// eight bytes are told at a time with no call.
size_t siguiente_en_la_mascara(const uint8_t* mascara, size_t p, size_t n, bool tapado) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
    for (; p + 8 <= n; p += 8) {
      uint64_t w;
      std::memcpy(&w, mascara + p, 8);
      // The lowest byte flagged is the first zero byte: a borrow only flags bytes above one.
      const uint64_t hallados = tapado ? w : (w - kUnos) & ~w & kAltos;
      if (hallados != 0) return p + static_cast<size_t>(std::countr_zero(hallados)) / 8;
    }
  }
  while (p < n && (mascara[p] != 0) != tapado) ++p;
  return p;
}

// Whether some word that starts on a byte `cubierto` leaves free (0) is the first word of
// some term. Only the pieces of the text that hold such bytes are read: a run of covered
// bytes is passed by a walk of the mask, and a free stretch of blanks alone, where no word
// starts, is not read at all.
template <typename Primeras>
bool alguna_primera_palabra_libre(std::string_view texto, std::span<const uint8_t> cubierto,
                                  const AperturasDeTerminos& aperturas, const Primeras& primeras) {
  PalabrasPorTrozos palabras(texto, aperturas);
  const size_t n = std::min(texto.size(), cubierto.size());
  const uint8_t* const mascara = cubierto.data();
  size_t i = 0;
  for (size_t a = 0; a < n;) {
    // [a, b) is the next stretch of free bytes.
    a = siguiente_en_la_mascara(mascara, a, n, false);
    if (a == n) break;
    const size_t b = siguiente_en_la_mascara(mascara, a, n, true);
    // No word starts on a blank: the first that may is past the stretch's blanks.
    size_t desde = a;
    while (desde < b && es_blanco_ascii(texto[desde])) ++desde;
    if (desde < b) {
      // The reading stops at the stretch's end: past it, the pieces read would be of the
      // covered bytes.
      for (i = palabras.seguir_desde_la_pieza_de(i, desde); !palabras.nada_que_abra_antes_de(i, b); ++i) {
        if (!palabras.hay(i)) return false;  // no word is left in the text
        if (palabras.inicio(i) >= b) break;
        if (palabras.inicio(i) >= desde && abre_algun_termino(palabras, i, aperturas, primeras)) return true;
        palabras.olvidar_antes(i + 1);
      }
    }
    a = b;
  }
  return false;
}

void buscar_con_aperturas(const ContextoDeTerminos& terminos, const AperturasDeTerminos& aperturas,
                          std::string_view texto, std::vector<Tramo>& tramos, uint8_t codigo) {
  const std::vector<EntradaDeTermino>& entradas = terminos.entradas();
  const MapaDePrimerasPalabras& primeras = terminos.primeras_palabras();
  PalabrasPorTrozos palabras(texto, aperturas);
  // The first word found last, as the map holds it, and its candidates: a text that names the
  // same person again and again hashes that name's first word once.
  std::string_view ultima_primera;
  const std::vector<uint64_t>* ultimos_candidatos = nullptr;
  const auto candidatos_de = [&](std::string_view plegada) -> const std::vector<uint64_t>* {
    // Most first words of a text full of names differ in length or first byte from the last.
    if (ultimos_candidatos != nullptr && plegada.size() == ultima_primera.size() && !plegada.empty() &&
        plegada[0] == ultima_primera[0] && plegada == ultima_primera)
      return ultimos_candidatos;
    const auto hallada = primeras.find(plegada);
    if (hallada == primeras.end()) return nullptr;
    ultima_primera = hallada->first;
    ultimos_candidatos = &hallada->second;
    return ultimos_candidatos;
  };

  for (size_t i = 0; palabras.saltar_lo_que_no_abre(i), palabras.hay(i);) {
    size_t mejor_largo = 0;
    size_t mejor_fin = 0;
    const auto probar = [&](const std::vector<uint64_t>& candidatos, size_t como_mucho) {
      for (const uint64_t indice : candidatos) {
        const std::vector<std::string>& suyas = entradas[indice].palabras;
        const size_t n = suyas.size();
        if (n > como_mucho || n <= mejor_largo || !palabras.hay(i + n - 1)) continue;
        // The first word is the one the candidates were found under.
        bool iguales = true;
        for (size_t j = 1; j + 1 < n && iguales; ++j) iguales = palabras.plegada_igual(i + j, suyas[j]);
        if (!iguales) continue;
        const std::optional<size_t> fin = palabras.fin_como_ultima(i + n - 1, suyas.back(), n > 1);
        if (!fin) continue;
        mejor_largo = n;
        mejor_fin = *fin;
      }
    };
    const std::string_view bytes = palabras.bytes(i);
    // A word of ASCII letters and digits alone is asked by its shape, and has no possessive.
    const bool alfanumerica = palabras.alfanumerica(i) && bytes.size() >= 2;
    // A word of ASCII letters and digits that folds to the first word found last (a name
    // named again) passes every test below with that word's candidates: it is compared as
    // it stands, with no shape, fold or hash made of it.
    if (alfanumerica && ultimos_candidatos != nullptr && se_pliega_en(bytes, ultima_primera)) {
      probar(*ultimos_candidatos, SIZE_MAX);
    } else if (const std::vector<uint64_t>* candidatos =
                   candidatos_por_su_pliegue(palabras, i, bytes, alfanumerica, aperturas, candidatos_de)) {
      probar(*candidatos, SIZE_MAX);
    }
    if (mejor_largo == 0 && !alfanumerica) {
      if (const std::optional<std::string_view> raiz = raiz_que_puede_abrir(bytes, aperturas))
        if (const std::vector<uint64_t>* candidatos = candidatos_de(plegar_palabra(*raiz))) probar(*candidatos, 1);
    }
    if (mejor_largo == 0) {
      palabras.olvidar_antes(++i);
      continue;
    }
    tramos.push_back({palabras.inicio(i), mejor_fin, codigo, 1, 0});
    i += mejor_largo;
    palabras.olvidar_antes(i);
  }
}

}  // namespace

void buscar_terminos_de_la_conversacion(const ContextoDeTerminos& terminos, std::string_view texto,
                                        std::vector<Tramo>& tramos, uint8_t codigo) {
  if (terminos.entradas().empty() || terminos.primeras_palabras().empty()) return;
  buscar_con_aperturas(terminos, AperturasDeTerminos(terminos.primeras_palabras()), texto, tramos, codigo);
}

void buscar_terminos_en_lo_libre(const ContextoDeTerminos& terminos, std::string_view texto,
                                 std::span<const uint8_t> cubierto, std::vector<Tramo>& tramos, uint8_t codigo) {
  if (terminos.entradas().empty() || terminos.primeras_palabras().empty()) return;
  const AperturasDeTerminos aperturas(terminos.primeras_palabras());
  // A match the caller keeps starts on a free byte with a term's first word: when no word
  // that starts on one is any term's first word, the caller would keep no match at all.
  if (!alguna_primera_palabra_libre(texto, cubierto, aperturas, terminos.primeras_palabras())) return;
  buscar_con_aperturas(terminos, aperturas, texto, tramos, codigo);
}

namespace {

// What `anadir_primera_palabra` makes of a text.
enum class PrimeraPalabra { kSinTermino, kAnadida, kSinCortar };

// Appends to `letras` the first of the folded words `preparar_terminos_por_palabras` makes of
// a text of ASCII bytes alone, short enough for the preparation to fold it on the stack, with
// no list of its words made; `kSinTermino` for a text that makes no term (no word, or one word
// of one character), `kSinCortar` for any other text.
PrimeraPalabra anadir_primera_palabra(std::string_view t, std::string& letras) {
  // The words are cut as `plegar_palabras_ascii` cuts them, but only the first is folded: the
  // others tell only whether there is a second.
  if (t.size() > PlegadasAscii::kCabida || !es_ascii_puro(t)) return PrimeraPalabra::kSinCortar;
  const size_t m = t.size();
  const auto alfanumerico = [&](size_t p) { return es_alfanumerico_ascii(static_cast<unsigned char>(t[p])); };
  size_t pos = 0;
  while (pos < m && !alfanumerico(pos)) ++pos;
  if (pos == m) return PrimeraPalabra::kSinTermino;
  char primera[PlegadasAscii::kCabida];
  size_t largo = 0;
  while (pos < m) {
    if (alfanumerico(pos)) {
      primera[largo++] = a_minuscula_ascii(t[pos++]);
    } else if ((t[pos] == '\'' || t[pos] == '-') && pos + 1 < m && alfanumerico(pos + 1)) {
      ++pos;
    } else {
      break;
    }
  }
  // A first word of one character makes a term only with a word after it.
  if (largo < 2) {
    while (pos < m && !alfanumerico(pos)) ++pos;
    if (pos == m) return PrimeraPalabra::kSinTermino;
  }
  letras.append(primera, largo);
  return PrimeraPalabra::kAnadida;
}

}  // namespace

void buscar_textos_en_lo_libre(std::span<const std::string> textos, ClavesDeHash claves, std::string_view texto,
                               std::span<const uint8_t> cubierto, std::vector<Tramo>& tramos, uint8_t codigo) {
  ContextoDeTerminos terminos = nuevo_contexto_de_terminos(claves);
  // The terms' first words, folded one after another into one buffer. A text this cut cannot
  // fold has the terms prepared and searched as they always are.
  std::string letras;
  std::vector<std::pair<size_t, size_t>> trozos;
  trozos.reserve(textos.size());
  for (const std::string& t : textos) {
    const size_t desde = letras.size();
    switch (anadir_primera_palabra(t, letras)) {
      case PrimeraPalabra::kAnadida:
        trozos.push_back({desde, letras.size() - desde});
        break;
      case PrimeraPalabra::kSinTermino:
        break;
      case PrimeraPalabra::kSinCortar:
        preparar_terminos_por_palabras(terminos, textos);
        buscar_terminos_en_lo_libre(terminos, texto, cubierto, tramos, codigo);
        return;
    }
  }
  if (trozos.empty()) return;
  std::vector<std::string_view> primeras;
  primeras.reserve(trozos.size());
  auto conjunto = nuevo_mapa_abierto<std::string_view, bool>(claves);
  // A first word a name at most: the set is made that large at once.
  conjunto.reserve(trozos.size());
  for (const auto& [desde, largo] : trozos) {
    primeras.push_back(std::string_view(letras).substr(desde, largo));
    conjunto.try_emplace(primeras.back(), true);
  }
  const AperturasDeTerminos aperturas(primeras);
  if (!alguna_primera_palabra_libre(texto, cubierto, aperturas, conjunto)) return;
  // The first words are the prepared context's own, and so are the openings made of them.
  preparar_terminos_por_palabras(terminos, textos);
  buscar_con_aperturas(terminos, aperturas, texto, tramos, codigo);
}

// ---- Ranges found before the term search ----

RangosPrevios::RangosPrevios(std::span<const Tramo> tramos) {
  rangos_.reserve(tramos.size());
  fines_maximos_.reserve(tramos.size());
  // Only the order of starts matters to the prefix maxima, and most lists come in it: the
  // walk that copies the ranges tells whether they are in it and takes the maxima, which are
  // taken again only after a sort.
  uint64_t maximo = 0;
  bool en_orden = true;
  for (const Tramo& t : tramos) {
    if (t.inicio >= t.fin) continue;
    en_orden = en_orden && (rangos_.empty() || rangos_.back().inicio <= t.inicio);
    rangos_.push_back({t.inicio, t.fin});
    maximo = std::max(maximo, t.fin);
    fines_maximos_.push_back(maximo);
  }
  if (en_orden) return;
  std::sort(rangos_.begin(), rangos_.end(), [](const RangoDeBytes& a, const RangoDeBytes& b) { return a.inicio < b.inicio; });
  maximo = 0;
  for (size_t i = 0; i < rangos_.size(); ++i) fines_maximos_[i] = maximo = std::max(maximo, rangos_[i].fin);
}

bool RangosPrevios::solapa_con_tramos_previos(uint64_t inicio, uint64_t fin) const noexcept {
  if (inicio >= fin) return false;
  const auto hasta = std::lower_bound(rangos_.begin(), rangos_.end(), fin,
                                      [](const RangoDeBytes& r, uint64_t x) { return r.inicio < x; });
  const auto cuantos = static_cast<size_t>(hasta - rangos_.begin());
  return cuantos > 0 && fines_maximos_[cuantos - 1] > inicio;
}

// ---- Session names that yield to the rules ----

void descartar_nombres_de_sesion_solapados(std::vector<Tramo>& tramos, size_t primero,
                                           const ConjuntoConClave<std::string>& nombres_de_sesion,
                                           std::string_view texto, const RangosPrevios& previos) {
  if (nombres_de_sesion.empty()) return;
  const auto descartado = [&](const Tramo& t) {
    return previos.solapa_con_tramos_previos(t.inicio, t.fin) &&
           nombres_de_sesion.contains(plegar_a_palabras(texto.substr(t.inicio, t.fin - t.inicio)));
  };
  const auto fin_nuevo = std::remove_if(tramos.begin() + static_cast<ptrdiff_t>(primero), tramos.end(), descartado);
  tramos.erase(fin_nuevo, tramos.end());
}

bool sin_palabras_vecinas(std::string_view texto, uint64_t inicio, uint64_t fin) noexcept {
  // A neighbouring word stands one space away, and an ASCII byte other than the space is none:
  // a range with such bytes on both sides (a cell between tabs, a name before a comma) is not
  // widened, and no word around it is read.
  const auto cerrado = [&](uint64_t en) {
    return en >= texto.size() || (static_cast<unsigned char>(texto[en]) < 0x80 && texto[en] != ' ');
  };
  return inicio <= fin && fin <= texto.size() && (inicio == 0 || cerrado(inicio - 1)) && cerrado(fin);
}

RangoDeBytes ampliar_con_palabras_vecinas(std::string_view texto, uint64_t inicio, uint64_t fin,
                                          const RangosPrevios& previos, const MapasDePalabras& mapas) {
  if (sin_palabras_vecinas(texto, inicio, fin)) return {inicio, fin};
  const auto solapa_previo = [](const void* contexto, uint64_t a, uint64_t b) {
    return static_cast<const RangosPrevios*>(contexto)->solapa_con_tramos_previos(a, b);
  };
  return mapa_de_palabras_candidatas(texto, inicio, fin, mapas, PruebaDeCubierto{&previos, solapa_previo});
}

// ---- Older spans taking a match's range ----

namespace {

bool contiene_y_es_mas_largo(const RangoDeBytes& r, const Tramo& t) noexcept {
  return r.inicio <= t.inicio && t.fin <= r.fin && r.fin - r.inicio > t.fin - t.inicio;
}

// The first of the term matches (in text order, none overlapping another) that strictly
// contains a span. Only the match starting last at or before the span can, or, for an empty
// span where two matches meet, the one before it. The spans are mostly asked in order of
// start, so the matches that start at or before one are counted on from those of the one
// before, a few steps at a time before a bisection: a list out of order costs no more than a
// bisection a span.
class RangosQueContienen {
 public:
  explicit RangosQueContienen(std::span<const RangoDeBytes> rangos) : rangos_(rangos) {}

  const RangoDeBytes* primero_que_contiene(const Tramo& t) noexcept {
    if (t.inicio < ultimo_inicio_) antes_ = 0;
    ultimo_inicio_ = t.inicio;
    constexpr size_t kPasos = 8;
    for (size_t pasos = 0; antes_ < rangos_.size() && rangos_[antes_].inicio <= t.inicio; ++antes_) {
      if (++pasos > kPasos) {
        antes_ = static_cast<size_t>(std::upper_bound(rangos_.begin() + static_cast<ptrdiff_t>(antes_), rangos_.end(),
                                                      t.inicio,
                                                      [](uint64_t x, const RangoDeBytes& r) { return x < r.inicio; }) -
                                     rangos_.begin());
        break;
      }
    }
    // The match before the last one ends where the last one starts or before: it can hold
    // only an empty span, at that very place.
    const size_t k = antes_;
    for (size_t i = k >= 2 && t.inicio == t.fin ? k - 2 : (k >= 1 ? k - 1 : 0); i < k; ++i)
      if (contiene_y_es_mas_largo(rangos_[i], t)) return &rangos_[i];
    return nullptr;
  }

 private:
  std::span<const RangoDeBytes> rangos_;
  size_t antes_ = 0;  // how many matches start at or before ultimo_inicio_
  uint64_t ultimo_inicio_ = 0;
};

// An older person or cuttable span inside a match takes the match's range (as it was
// before widening and joining) when what the match adds around it is only letters, digits
// and spaces, and no other span would be swallowed by the move.
//
// The spans that already moved lie exactly on their match; the matches do not overlap one
// another, so a moved span can only meet a later candidate of the same match. They are
// asked apart, by match, and every other span by its unchanged range in the index.
void ampliar_tramos_anteriores(std::string_view texto, std::vector<Tramo>& tramos, size_t primero_nuevo,
                               std::span<const RangoDeBytes> rangos_nuevos) {
  // The spans' ranges as they were before any older span moved.
  std::optional<IndiceDeSolapes> indice;
  std::vector<bool> movido;
  // The spans moved onto each match, as chains through one array: the first of match m,
  // then from each span the one moved before it onto the same match.
  constexpr size_t kNinguno = SIZE_MAX;
  std::vector<size_t> ultimo_movido;
  std::vector<size_t> movido_antes;
  RangosQueContienen contienen(rangos_nuevos);
  for (size_t j = 0; j < primero_nuevo; ++j) {
    const Tramo viejo = tramos[j];
    if (viejo.categoria != categoria::kPersona && viejo.categoria != categoria::kPendiente) continue;
    const RangoDeBytes* r = contienen.primero_que_contiene(viejo);
    if (r == nullptr) continue;
    if (!solo_letras_cifras_y_espacios(tramo_del_texto(texto, r->inicio, viejo.inicio)) ||
        !solo_letras_cifras_y_espacios(tramo_del_texto(texto, viejo.fin, r->fin)))
      continue;
    if (!indice) {
      indice.emplace();
      for (size_t k = 0; k < tramos.size(); ++k) indice->anadir(tramos[k].inicio, tramos[k].fin, k);
      indice->ordenar();
      movido.assign(tramos.size(), false);
      ultimo_movido.assign(rangos_nuevos.size(), kNinguno);
      movido_antes.assign(tramos.size(), kNinguno);
    }
    const auto choca_con = [&](const Tramo& otro) {
      return solapa(otro.inicio, otro.fin, r->inicio, r->fin) && !solapa(otro.inicio, otro.fin, viejo.inicio, viejo.fin);
    };
    const size_t m = static_cast<size_t>(r - rangos_nuevos.data());
    const auto choca_un_movido = [&] {
      for (size_t k = ultimo_movido[m]; k != kNinguno; k = movido_antes[k])
        if (choca_con(tramos[k])) return true;
      return false;
    };
    const bool choca = indice->recorrer(r->inicio, r->fin,
                                        [&](const IndiceDeSolapes::Entrada& e) {
                                          const size_t k = e.numero;
                                          return solapa(e.inicio, e.fin, r->inicio, r->fin) && k != j &&
                                                 !movido[k] && choca_con(tramos[k]);
                                        }) ||
                       choca_un_movido();
    if (choca) continue;
    tramos[j].inicio = r->inicio;
    tramos[j].fin = r->fin;
    movido[j] = true;
    movido_antes[j] = ultimo_movido[m];
    ultimo_movido[m] = j;
  }
}

// Joins second surnames to the new spans, then removes the person spans that lay on a
// joined surname. Answers the index of the first new span after the removals.
size_t unir_segundos_apellidos(std::string_view texto, std::vector<Tramo>& tramos, size_t primero_nuevo,
                               std::vector<RangoDeBytes>& rangos_nuevos) {
  std::vector<size_t> quitar;
  // A second surname is joined by " i " or " I " right after the span: a span followed by
  // other bytes, as nearly all are, is not handed over.
  const auto con_union = [&](uint64_t fin) {
    return fin <= texto.size() && texto.size() - fin >= 3 && texto[fin] == ' ' &&
           (texto[fin + 1] == 'i' || texto[fin + 1] == 'I') && texto[fin + 2] == ' ';
  };
  for (size_t i = primero_nuevo; i < tramos.size(); ++i)
    if (con_union(tramos[i].fin))
      if (const std::optional<size_t> persona = unir_segundo_apellido(texto, tramos, i)) quitar.push_back(*persona);
  if (quitar.empty()) return primero_nuevo;
  std::sort(quitar.begin(), quitar.end());
  quitar.erase(std::unique(quitar.begin(), quitar.end()), quitar.end());
  // One compaction of both lists, however many go: erasing them one by one would move the
  // rest of the list for each.
  size_t siguiente_quitado = 0;
  size_t quedan = 0;
  size_t rangos_que_quedan = 0;
  size_t primero_que_queda = primero_nuevo;
  for (size_t k = 0; k < tramos.size(); ++k) {
    if (siguiente_quitado < quitar.size() && quitar[siguiente_quitado] == k) {
      ++siguiente_quitado;
      if (k < primero_nuevo) --primero_que_queda;
      continue;
    }
    if (k >= primero_nuevo) rangos_nuevos[rangos_que_quedan++] = rangos_nuevos[k - primero_nuevo];
    tramos[quedan++] = tramos[k];
  }
  tramos.resize(quedan);
  rangos_nuevos.resize(rangos_que_quedan);
  return primero_que_queda;
}

}  // namespace

void anadir_terminos_de_la_conversacion(Conversacion& conversacion, std::string_view texto, std::vector<Tramo>& tramos,
                                        LecturaDelTexto* lectura) {
  const AlmacenDeMarcadores& almacen = conversacion.almacen;
  if (almacen.terminos_recordados.entradas().empty()) return;

  size_t primero_nuevo = tramos.size();
  buscar_terminos_de_la_conversacion(almacen.terminos_recordados, texto, tramos, categoria::kRecordado);
  if (tramos.size() == primero_nuevo) {
    resolver_tramos_solapados(tramos);
    return;
  }
  // The search only appends: the spans before the first new one are those found before it,
  // and they are indexed only when some new span is asked about them: none is when the
  // session names none and every new span stands where no neighbouring word is read (a
  // table's cells). Until then the list changes only past them.
  std::optional<RangosPrevios> indexados;
  const auto previos = [&]() -> const RangosPrevios& {
    if (!indexados) indexados.emplace(std::span<const Tramo>(tramos).first(primero_nuevo));
    return *indexados;
  };
  if (!almacen.nombres_de_sesion.empty())
    descartar_nombres_de_sesion_solapados(tramos, primero_nuevo, almacen.nombres_de_sesion, texto, previos());

  std::vector<RangoDeBytes> rangos_nuevos;
  rangos_nuevos.reserve(tramos.size() - primero_nuevo);
  for (size_t i = primero_nuevo; i < tramos.size(); ++i) rangos_nuevos.push_back({tramos[i].inicio, tramos[i].fin});

  if (!rangos_nuevos.empty()) {
    std::optional<MapasDePalabras> propios;
    const bool de_la_lectura =
        lectura != nullptr && lectura->texto().data() == texto.data() && lectura->texto().size() == texto.size();
    const MapasDePalabras& mapas = de_la_lectura ? lectura->mapas() : propios.emplace(mapas_de_palabras_del_texto(texto));
    for (size_t i = primero_nuevo; i < tramos.size(); ++i) {
      if (sin_palabras_vecinas(texto, tramos[i].inicio, tramos[i].fin)) continue;
      const RangoDeBytes ancho = ampliar_con_palabras_vecinas(texto, tramos[i].inicio, tramos[i].fin, previos(), mapas);
      tramos[i].inicio = ancho.inicio;
      tramos[i].fin = ancho.fin;
    }
    primero_nuevo = unir_segundos_apellidos(texto, tramos, primero_nuevo, rangos_nuevos);
    ampliar_tramos_anteriores(texto, tramos, primero_nuevo, rangos_nuevos);
  }
  resolver_tramos_solapados(tramos);
}

}  // namespace motor
