#include "motor/reglas/reconocedores/terminos_sin_mayusculas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "motor/comun/hash.h"
#include "motor/comun/utf8.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/orden_de_tramos.h"
#include "motor/reglas/independientes/busqueda_de_cifras.h"
#include "motor/reglas/transversales/cobertura_y_limites.h"
#include "motor/texto/letras_ascii.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/tramos_por_bloques.h"

namespace motor {
namespace {

using Ficha = std::u32string;
using VistaDeFicha = std::u32string_view;

// From U+00C0: the Latin-1 accented vowels, Ç and Ñ to their base letter; nothing else
// changes (Å, Ø, ß and every other letter stay as written).
char32_t plegar_latino(char32_t c) {
  if (c > 0xFC) return c;
  switch (c) {
    case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xC4: case 0xE0: case 0xE1: case 0xE2: case 0xE3: case 0xE4: return U'a';
    case 0xC7: case 0xE7: return U'c';
    case 0xC8: case 0xC9: case 0xCA: case 0xCB: case 0xE8: case 0xE9: case 0xEA: case 0xEB: return U'e';
    case 0xCC: case 0xCD: case 0xCE: case 0xCF: case 0xEC: case 0xED: case 0xEE: case 0xEF: return U'i';
    case 0xD1: case 0xF1: return U'n';
    case 0xD2: case 0xD3: case 0xD4: case 0xD5: case 0xD6: case 0xF2: case 0xF3: case 0xF4: case 0xF5: case 0xF6: return U'o';
    case 0xD9: case 0xDA: case 0xDB: case 0xDC: case 0xF9: case 0xFA: case 0xFB: case 0xFC: return U'u';
    default: return c;
  }
}
// A-Z lowered, and the Latin-1 letters as above. Asked of nearly every character the search
// folds: below U+00C0 the answer stays inline.
[[gnu::always_inline]] inline char32_t plegar(char32_t c) {
  if (c >= 0xC0) return plegar_latino(c);
  return es_mayuscula_ascii(c) ? c + 0x20 : c;
}

bool letra_o_cifra_no_ascii(char32_t c) { return c > 0xA9 && es_letra_o_cifra(c); }

// `es_alfanumerico_ascii` of an ASCII character, read from a table.
constexpr std::array<bool, 128> kAlfanumericoAscii = [] {
  std::array<bool, 128> t{};
  for (char32_t c = 0; c < 128; ++c) t[c] = es_alfanumerico_ascii(c);
  return t;
}();

// Asked of nearly every character the search reads: the ASCII answer stays inline.
[[gnu::always_inline]] inline bool letra_o_cifra(char32_t c) {
  if (c < 0x80) return kAlfanumericoAscii[c];
  return letra_o_cifra_no_ascii(c);
}

bool todo_cifras_ascii(VistaDeFicha f) {
  return !f.empty() && std::all_of(f.begin(), f.end(), [](char32_t c) { return es_cifra_ascii(c); });
}

bool todo_letras(VistaDeFicha f) {
  return std::all_of(f.begin(), f.end(), [](char32_t c) { return letra_o_cifra(c) && !es_digito(c) && !es_cifra_ascii(c); });
}

bool es_mayuscula_de_la_busqueda(char32_t c) { return es_mayuscula_ascii(c) || (c >= 0xC0 && es_caracter_mayuscula(c)); }

// A short word S abbreviates a longer T: two letters or more, fewer than T, the same first
// and last character, only letters, and S's characters found in T in order.
bool abrevia(VistaDeFicha s, VistaDeFicha t) {
  if (s.size() < 2 || s.size() >= t.size() || s.front() != t.front() || s.back() != t.back() || !todo_letras(s))
    return false;
  size_t j = 0;
  for (const char32_t c : s) {
    while (j < t.size() && t[j] != c) ++j;
    if (j == t.size()) return false;
    ++j;
  }
  return true;
}

struct Carrera {
  size_t inicio, fin;
};

// The runs of letters and digits of a stretch, each with its folded text.
class Texto {
 public:
  explicit Texto(std::string_view t) : t_(t) {}
  [[gnu::always_inline]] char32_t en(size_t i, size_t* siguiente) const { return leer_caracter(t_, i, siguiente); }
  bool letra_o_cifra_en(size_t i) const {
    size_t s = i;
    return i < t_.size() && letra_o_cifra(en(i, &s));
  }
  [[gnu::always_inline]] bool letra_o_cifra_antes(size_t i) const {
    size_t a = i;
    return i > 0 && letra_o_cifra_antes(i, &a);
  }
  // The same for i > 0, with the start of the character before i into `antes`.
  [[gnu::always_inline]] bool letra_o_cifra_antes(size_t i, size_t* antes) const {
    // An ASCII byte before i is a whole character.
    const auto b = static_cast<unsigned char>(t_[i - 1]);
    if (b < 0x80) {
      *antes = i - 1;
      return kAlfanumericoAscii[b];
    }
    return letra_o_cifra(leer_caracter_anterior_no_ascii(t_, i, antes));
  }
  // Where the run of letters and digits that ends at `i` starts. Eight ASCII bytes are read
  // at once back to the nearest that is no letter or digit: only a byte from 0x80 there
  // has its character decoded, and the walk goes on before it when that is a letter.
  size_t inicio_de_la_carrera(size_t i) const {
    constexpr uint64_t kUnos = 0x0101010101010101ULL;
    while (i > 0) {
      if (i >= 8) {
        uint64_t ocho = 0;
        std::memcpy(&ocho, t_.data() + i - 8, 8);
        if constexpr (std::endian::native != std::endian::little) ocho = __builtin_bswap64(ocho);
        const uint64_t otros =
            ~(ascii_entre(ocho | kUnos * 0x20, 'a', 'z') | ascii_entre(ocho, '0', '9')) & (kUnos * 0x80);
        if (otros == 0) {
          i -= 8;
          continue;
        }
        i -= static_cast<size_t>(std::countl_zero(otros)) / 8;
        if (static_cast<unsigned char>(t_[i - 1]) < 0x80) return i;
      }
      size_t antes = i;
      if (!letra_o_cifra_antes(i, &antes)) return i;
      i = antes;
    }
    return i;
  }
  // The character at i < size(), folded.
  char32_t plegada_en(size_t i) const {
    if (const auto b = static_cast<unsigned char>(t_[i]); b < 0x80) return plegar(b);
    size_t s = i;
    return plegar(en(i, &s));
  }
  bool palabra_entera(size_t a, size_t b) const { return !letra_o_cifra_antes(a) && !letra_o_cifra_en(b); }
  // The runs of letters and digits that begin in [desde, hasta), split and folded in one
  // reading: the characters of each before `hasta` go onto `f`, and cada(inicio, fin, cifras,
  // con_cifra, hechas) is told of each with its end cut at `hasta`, whether those characters
  // are ASCII digits alone, or hold one, and the size of `f` once they are on it. Returns
  // whether the last run ends at `hasta` itself, not before it and not past it.
  template <typename Cada>
  bool carreras_plegadas(size_t desde, size_t hasta, Ficha& f, Cada&& cada) const {
    const size_t tope = std::min(t_.size(), hasta);
    // Every character folded starts before `tope`: the room is made once, with a block's
    // width to spare, and written in place, not grown a character at a time; it is cut at
    // the end to what was written.
    size_t hechas = f.size();
    f.resize(hechas + (tope > desde ? tope - desde : 0) + 16);
    char32_t* const letras = f.data();
    size_t i = desde;
    bool entera = false;
    while (i < tope) {
      if (const auto b = static_cast<unsigned char>(t_[i]); b < 0x80) {
        if (!kAlfanumericoAscii[b]) {
          ++i;
          continue;
        }
      } else if (size_t s = i; !letra_o_cifra_no_ascii(en(i, &s))) {
        i = s;
        continue;
      }
      const size_t inicio = i;
      bool cifras = true, con_cifra = false;
#if defined(__SSE2__)
      // Sixteen bytes at a time while the text has them: the ASCII letters and digits that
      // open them are folded and widened at once, and only what stops them is read alone.
      while (i < tope && t_.size() - i >= 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t_.data() + i));
        const __m128i de_letras = letras_ascii_de_dieciseis(x), de_cifras = bytes_entre(x, '0', 10);
        const auto dentro = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(de_letras, de_cifras)));
        const auto k = std::min<size_t>(static_cast<size_t>(std::countr_one(dentro)), tope - i);
        const __m128i plegados = _mm_or_si128(x, _mm_and_si128(de_letras, _mm_set1_epi8(0x20)));
        const __m128i cero = _mm_setzero_si128();
        const __m128i bajos = _mm_unpacklo_epi8(plegados, cero), altos = _mm_unpackhi_epi8(plegados, cero);
        auto* const d = reinterpret_cast<__m128i*>(letras + hechas);
        _mm_storeu_si128(d, _mm_unpacklo_epi16(bajos, cero));
        _mm_storeu_si128(d + 1, _mm_unpackhi_epi16(bajos, cero));
        _mm_storeu_si128(d + 2, _mm_unpacklo_epi16(altos, cero));
        _mm_storeu_si128(d + 3, _mm_unpackhi_epi16(altos, cero));
        const unsigned primeros = (1u << k) - 1;
        const unsigned de_cifra = static_cast<unsigned>(_mm_movemask_epi8(de_cifras)) & primeros;
        cifras = cifras && de_cifra == primeros;
        con_cifra = con_cifra || de_cifra != 0;
        hechas += k;
        i += k;
        if (k < 16) break;
      }
#endif
      while (i < tope) {
        if (const auto b = static_cast<unsigned char>(t_[i]); b < 0x80) {
          if (!kAlfanumericoAscii[b]) break;
          letras[hechas++] = plegar(b);
          const bool cifra = es_cifra_ascii(b);
          cifras = cifras && cifra;
          con_cifra = con_cifra || cifra;
          ++i;
          continue;
        }
        size_t n = i;
        const char32_t c = en(i, &n);
        if (!letra_o_cifra_no_ascii(c)) break;
        letras[hechas++] = plegar(c);
        cifras = false;
        i = n;
      }
      // A character that starts before `hasta` and ends past it takes the run past it too.
      entera = i == hasta && !letra_o_cifra_en(i);
      cada(inicio, std::min(i, hasta), cifras, con_cifra, hechas);
    }
    f.resize(hechas);
    return entera;
  }
  // The first run that begins at or after `desde`, if any.
  bool carrera_desde(size_t desde, Carrera& c) const {
    size_t i = desde;
    while (i < t_.size()) {
      size_t s = i;
      if (letra_o_cifra(en(i, &s))) break;
      i = s;
    }
    if (i >= t_.size()) return false;
    c.inicio = i;
    while (i < t_.size()) {
      size_t n = i;
      if (!letra_o_cifra(en(i, &n))) break;
      i = n;
    }
    c.fin = i;
    return true;
  }
  // Whether [a, b) folded is f.
  bool plegada_igual(size_t a, size_t b, VistaDeFicha f) const {
    size_t j = 0;
    for (size_t i = a; i < b;) {
      size_t s = i;
      if (j == f.size() || plegar(en(i, &s)) != f[j]) return false;
      ++j;
      i = s;
    }
    return j == f.size();
  }
  // [a, b) folded, into `f`, whose storage the caller reuses from run to run.
  void plegar_en(size_t a, size_t b, Ficha& f) const {
    f.clear();
    plegar_al_final(a, b, f);
  }
  // The same after what `f` holds: an ASCII byte with no decoding, each character pushed on,
  // as the string's room grows by doubling and is never cleared to zeros first.
  void plegar_al_final(size_t a, size_t b, Ficha& f) const {
    for (size_t i = a; i < b;) {
      if (const auto c = static_cast<unsigned char>(t_[i]); c < 0x80) {
        f.push_back(plegar(c));
        ++i;
        continue;
      }
      size_t s = i;
      f.push_back(plegar(en(i, &s)));
      i = s;
    }
  }
  // Whether [a, b) folded is all ASCII digits, and not empty: only an ASCII digit folds to
  // one, so the bytes answer without folding.
  bool solo_cifras_ascii(size_t a, size_t b) const {
    if (a >= b) return false;
    for (size_t i = a; i < b; ++i)
      if (!es_cifra_ascii(static_cast<unsigned char>(t_[i]))) return false;
    return true;
  }
  std::string_view vista() const { return t_; }

 private:
  std::string_view t_;
};

// Every group's tokens, folded, one after another in one string, with the end of each: a
// group keeps no storage of its own.
class FichasDeLosGrupos {
 public:
  // The next token is what was written to `letras()` since the last one, up to `fin`.
  Ficha& letras() noexcept { return letras_; }
  void cerrar_ficha(size_t fin) { fines_.push_back(static_cast<uint32_t>(fin)); }
  size_t cuantas() const noexcept { return fines_.size(); }
  // Asked for every token a group is hashed, compared or matched by: kept inline.
  [[gnu::always_inline]] VistaDeFicha ficha(size_t i) const noexcept {
    const size_t a = i == 0 ? 0 : fines_[i - 1];
    return {letras_.data() + a, fines_[i] - a};
  }
  // The letters of the n tokens from token `primera` on.
  VistaDeFicha letras_de(size_t primera, size_t n) const noexcept {
    const size_t a = primera == 0 ? 0 : fines_[primera - 1];
    return {letras_.data() + a, (n == 0 ? a : fines_[primera + n - 1]) - a};
  }
  // Drops the tokens from token `desde` on.
  void recortar(size_t desde) {
    letras_.resize(desde == 0 ? 0 : fines_[desde - 1]);
    fines_.resize(desde);
  }

 private:
  Ficha letras_;
  std::vector<uint32_t> fines_;
};

// A group's tokens: a stretch of the tokens of all the groups.
class FichasDelGrupo {
 public:
  FichasDelGrupo(const FichasDeLosGrupos& todas, size_t primera) noexcept : todas_(&todas), primera_(primera) {}
  [[gnu::always_inline]] VistaDeFicha operator[](size_t k) const noexcept { return todas_->ficha(primera_ + k); }
  size_t size() const noexcept { return cuantas_; }
  VistaDeFicha front() const noexcept { return (*this)[0]; }
  VistaDeFicha back() const noexcept { return (*this)[cuantas_ - 1]; }
  VistaDeFicha letras() const noexcept { return todas_->letras_de(primera_, cuantas_); }
  size_t primera() const noexcept { return primera_; }
  // The last token of all the groups is this group's next.
  void tomar_la_ultima() noexcept { ++cuantas_; }
  bool operator==(const FichasDelGrupo& o) const noexcept {
    if (cuantas_ != o.cuantas_) return false;
    for (size_t k = 0; k < cuantas_; ++k)
      if ((*this)[k] != o[k]) return false;
    return true;
  }

 private:
  const FichasDeLosGrupos* todas_;
  size_t primera_;
  size_t cuantas_ = 0;
};

struct Grupo {
  FichasDelGrupo fichas;
  uint8_t categoria, confianza;
  int ancla = -1;  // index of the anchor token, -1 for none
  // The anchor's digits as the text writes them (an ASCII digit folds to itself), and the
  // number its index gave it.
  std::string_view cifras_del_ancla;
  uint32_t numero_del_ancla = 0;
  // The seed's start when the seed is its runs and nothing more. There the match, if any, is
  // the seed itself, which is already in the list: that place yields nothing, and so does
  // every place of a span of the same category and bytes that ends where its last run does.
  size_t inicio_de_la_semilla_entera = SIZE_MAX;
};

// The groups kept so far, by their category and tokens: a seed equal to a kept group in both
// is the same group. Open addressing over the groups' numbers, kept at most half full, under
// a keyed hash of the category and of each token's characters with its length.
class GruposVistos {
 public:
  // Whether `g` is new among `grupos`, which it is then taken to join at the end.
  bool anadir(const std::vector<Grupo>& grupos, const Grupo& g) {
    if (2 * (huellas_.size() + 1) > huecos_.size()) crecer();
    const uint64_t h = huella(g);
    const size_t mascara = huecos_.size() - 1;
    for (size_t k = h & mascara;; k = (k + 1) & mascara) {
      const uint32_t n = huecos_[k];
      if (n == 0) {
        huecos_[k] = static_cast<uint32_t>(huellas_.size() + 1);
        huellas_.push_back(h);
        return true;
      }
      const Grupo& otro = grupos[n - 1];
      if (huellas_[n - 1] == h && otro.categoria == g.categoria && otro.fichas == g.fichas) return false;
    }
  }

 private:
  uint64_t huella(const Grupo& g) const noexcept {
    uint64_t h = semilla_ ^ g.categoria;
    const VistaDeFicha l = g.fichas.letras();
    h = mezcla_con_clave(h, reinterpret_cast<const char*>(l.data()), l.size() * sizeof(char32_t));
    // Groups of the same letters differ by where their tokens end: the lengths are mixed in
    // after the keyed letters, and the whole keyed again.
    for (size_t k = 0; k < g.fichas.size(); ++k) h = (h ^ g.fichas[k].size()) * 0x9E3779B97F4A7C15ULL;
    return mezcla_con_clave(semilla_, reinterpret_cast<const char*>(&h), sizeof h);
  }
  void crecer() {
    std::vector<uint32_t> nuevos(huecos_.empty() ? 64 : 2 * huecos_.size(), 0);
    const size_t mascara = nuevos.size() - 1;
    for (uint32_t n = 1; n <= huellas_.size(); ++n) {
      size_t k = huellas_[n - 1] & mascara;
      while (nuevos[k] != 0) k = (k + 1) & mascara;
      nuevos[k] = n;
    }
    huecos_.swap(nuevos);
  }

  uint64_t semilla_ = claves_frescas().k0;
  std::vector<uint32_t> huecos_;  // a group's number plus one, 0 free
  std::vector<uint64_t> huellas_;  // by group
};

// The seeds' texts met so far, each with whether it was an address: open addressing over
// their numbers, kept at most half full, under a keyed hash of the bytes.
class EscritasVistas {
 public:
  // The number of `w` among the texts of its kind, and whether it is new: it then joins them.
  std::pair<uint32_t, bool> anadir(std::string_view w, bool direccion) {
    if (2 * (escritas_.size() + 1) > huecos_.size()) crecer();
    const uint64_t h = mezcla_con_clave(semillas_[direccion], w.data(), w.size());
    const size_t mascara = huecos_.size() - 1;
    for (size_t k = h & mascara;; k = (k + 1) & mascara) {
      const uint32_t n = huecos_[k];
      if (n == 0) {
        huecos_[k] = static_cast<uint32_t>(escritas_.size() + 1);
        escritas_.push_back({w, h, direccion});
        return {static_cast<uint32_t>(escritas_.size() - 1), true};
      }
      const Escrita& e = escritas_[n - 1];
      if (e.huella == h && e.direccion == direccion && e.bytes == w) return {n - 1, false};
    }
  }

 private:
  struct Escrita {
    std::string_view bytes;
    uint64_t huella;
    bool direccion;
  };
  void crecer() {
    std::vector<uint32_t> nuevos(huecos_.empty() ? 64 : 2 * huecos_.size(), 0);
    const size_t mascara = nuevos.size() - 1;
    for (uint32_t n = 1; n <= escritas_.size(); ++n) {
      size_t k = escritas_[n - 1].huella & mascara;
      while (nuevos[k] != 0) k = (k + 1) & mascara;
      nuevos[k] = n;
    }
    huecos_.swap(nuevos);
  }

  const ClavesDeHash claves_ = claves_frescas();
  const uint64_t semillas_[2] = {claves_.k0, claves_.k1};
  std::vector<uint32_t> huecos_;  // a text's number plus one, 0 free
  std::vector<Escrita> escritas_;
};

// The first characters of the groups without an anchor: ASCII ones in a bitmap, as nearly
// every word start of a text asks.
class Primeros {
 public:
  void poner(char32_t c) {
    if (c < 0x80) ascii_[c >> 6] |= uint64_t{1} << (c & 63);
    else otros_.insert(c);
    vacio_ = false;
  }
  bool tiene(char32_t c) const {
    if (c < 0x80) return (ascii_[c >> 6] >> (c & 63)) & 1;
    return !otros_.empty() && otros_.count(c) > 0;
  }
  bool vacio() const { return vacio_; }

 private:
  uint64_t ascii_[2] = {0, 0};
  std::set<char32_t> otros_;
  bool vacio_ = true;
};

// The standalone numbers that some anchor spells, filed by anchor: the anchors are told
// first, each given a number; a number of the text is then filed under the anchor whose
// keyed hash its digits share, and each anchor's places are one range, in text order, made
// by one count and one pass with no sort.
class NumerosSueltos {
 public:
  // The number under which the places of `cifras` are asked.
  uint32_t querer(std::string_view cifras) {
    if (2 * (anclas_ + 1) > huecos_.size()) crecer();
    formas_[forma(cifras)] |= bit_de_largo(cifras.size());
    const uint64_t h = huella(cifras);
    const size_t mascara = huecos_.size() - 1;
    for (size_t k = h & mascara;; k = (k + 1) & mascara) {
      if (huecos_[k].huella == h) return huecos_[k].ancla;
      if (huecos_[k].huella == 0) {
        huecos_[k] = {h, anclas_};
        return anclas_++;
      }
    }
  }
  // Whether some anchor has as many digits as `cifras` and the same first and last: no other
  // number is ever asked for, and its digits are not hashed.
  bool quiere(std::string_view cifras) const noexcept {
    return (formas_[forma(cifras)] & bit_de_largo(cifras.size())) != 0;
  }
  void anadir(std::string_view cifras, Carrera lugar) {
    const uint64_t h = huella(cifras);
    const size_t mascara = huecos_.size() - 1;
    for (size_t k = h & mascara; huecos_[k].huella != 0; k = (k + 1) & mascara)
      if (huecos_[k].huella == h) {
        hallados_.push_back({huecos_[k].ancla, cifras, lugar});
        return;
      }
  }
  void ordenar() {
    // fines_[a] counts up to the start of anchor a's range, then, as its numbers are placed,
    // to its end.
    fines_.assign(anclas_ + 1, 0);
    for (const Hallado& n : hallados_) ++fines_[n.ancla + 1];
    for (uint32_t a = 0; a < anclas_; ++a) fines_[a + 1] += fines_[a];
    ordenados_.resize(hallados_.size());
    for (const Hallado& n : hallados_) ordenados_[fines_[n.ancla]++] = {n.cifras, n.lugar};
  }
  // Calls cada(lugar) for every place of the number `cifras`, told as anchor `ancla`, in
  // text order.
  template <typename Cada>
  void lugares(uint32_t ancla, std::string_view cifras, Cada&& cada) const {
    if (ancla >= anclas_ || fines_.empty()) return;
    for (uint32_t k = ancla == 0 ? 0 : fines_[ancla - 1]; k < fines_[ancla]; ++k)
      if (ordenados_[k].cifras == cifras) cada(ordenados_[k].lugar);
  }

 private:
  struct Hueco {
    uint64_t huella = 0;  // 0 free
    uint32_t ancla = 0;
  };
  struct Hallado {
    uint32_t ancla;
    std::string_view cifras;  // a view into the text
    Carrera lugar;
  };
  struct Ordenado {
    std::string_view cifras;
    Carrera lugar;
  };
  static uint64_t bit_de_largo(size_t n) noexcept { return uint64_t{1} << std::min<size_t>(n, 63); }
  // The first and last digits of a number, one of 100.
  static size_t forma(std::string_view cifras) noexcept {
    return static_cast<size_t>(cifras.front() - '0') * 10 + static_cast<size_t>(cifras.back() - '0');
  }
  // Never 0, which marks a free slot.
  uint64_t huella(std::string_view cifras) const noexcept {
    return mezcla_con_clave(semilla_, cifras.data(), cifras.size()) | 1;
  }
  void crecer() {
    std::vector<Hueco> nuevos(huecos_.empty() ? 64 : 2 * huecos_.size());
    const size_t mascara = nuevos.size() - 1;
    for (const Hueco& h : huecos_) {
      if (h.huella == 0) continue;
      size_t k = h.huella & mascara;
      while (nuevos[k].huella != 0) k = (k + 1) & mascara;
      nuevos[k] = h;
    }
    huecos_.swap(nuevos);
  }

  uint64_t semilla_ = claves_frescas().k0;
  std::vector<Hueco> huecos_;
  uint32_t anclas_ = 0;
  // By first and last digit, bit n: some anchor has n digits (63: 63 or more).
  std::array<uint64_t, 100> formas_{};
  std::vector<Hallado> hallados_;
  std::vector<Ordenado> ordenados_;
  std::vector<uint32_t> fines_;
};

// Calls cada(inicio, fin) for every run of letters and digits of the text, in order: the
// ASCII bytes of 64 are classed at once, and only the characters past ASCII are decoded.
template <typename Cada>
void por_carreras(const Texto& t, Cada&& cada) {
#if defined(__SSE2__)
  recorrer_tramos_por_bloques(
      t.vista(), [](__m128i x) { return _mm_or_si128(letras_ascii_de_dieciseis(x), bytes_entre(x, '0', 10)); },
      [](char32_t c, bool) { return letra_o_cifra_no_ascii(c); }, cada);
#else
  Carrera c{};
  for (size_t i = 0; t.carrera_desde(i, c); i = c.fin) cada(c.inicio, c.fin);
#endif
}

// The lengths and last characters of the first tokens of the groups without an anchor, by
// their first ASCII character: whether a run may spell one of them or abbreviate one (fewer
// characters than the longest, the same last one) is told without folding the run.
class FormasDeLasPrimeras {
 public:
  void poner(VistaDeFicha f0) {
    const char32_t c = f0.front();
    if (c >= 0x80) return;
    largos_[c] |= uint64_t{1} << std::min<size_t>(f0.size(), 63);
    mas_largo_[c] = std::max(mas_largo_[c], f0.size());
    if (f0.back() < 0x80) ultimas_[c][f0.back() >> 6] |= uint64_t{1} << (f0.back() & 63);
    else otra_ultima_[c] = true;
  }
  // Whether the run [p, fin) of `t`, whose first character folded is `primera`, may be one.
  bool puede(const Texto& t, char32_t primera, size_t p, size_t fin) const {
    if (primera >= 0x80) return true;
    const std::string_view v = t.vista();
    size_t n = 0;  // characters: the bytes that start one
    for (size_t i = p; i < fin; ++i) n += (static_cast<unsigned char>(v[i]) & 0xC0) != 0x80;
    if ((largos_[primera] >> std::min<size_t>(n, 63)) & 1) return true;
    if (n < 2 || n >= mas_largo_[primera]) return false;
    size_t antes = fin;
    const char32_t ultima = plegar(leer_caracter_anterior(v, fin, &antes));
    if (ultima >= 0x80) return otra_ultima_[primera];
    return (ultimas_[primera][ultima >> 6] >> (ultima & 63)) & 1;
  }

 private:
  std::array<uint64_t, 128> largos_{};  // bit n: a first token of n characters (63: or more)
  std::array<size_t, 128> mas_largo_{};
  std::array<std::array<uint64_t, 2>, 128> ultimas_{};  // its ASCII last characters
  std::array<bool, 128> otra_ultima_{};  // one ends past ASCII
};

// Calls cada(i, j) for every maximal stretch [i, j) of ASCII digits of the text, in order:
// no byte of a character past ASCII is a digit, so none is decoded.
template <typename Cada>
void por_tramos_de_cifras(std::string_view texto, Cada&& cada) {
#if defined(__SSE2__)
  recorrer_tramos_ascii_por_bloques(texto, [](__m128i x) { return bytes_entre(x, '0', 10); }, cada);
#else
  for (size_t i = siguiente_cifra(texto, 0); i < texto.size();) {
    size_t j = i + 1;
    while (j < texto.size() && es_cifra_ascii(static_cast<unsigned char>(texto[j]))) ++j;
    cada(i, j);
    i = siguiente_cifra(texto, j);
  }
#endif
}

// Into `salida`, the starts of the run at `inicio` and of the `pasos` runs before it whose
// first character folded is `primero`: the window a place of an anchor opens, walked back
// once, each run start met on the way.
void inicios_hacia_atras(const Texto& t, size_t inicio, int pasos, char32_t primero, std::vector<size_t>& salida) {
  if (t.plegada_en(inicio) == primero) salida.push_back(inicio);
  size_t v = inicio;
  for (int paso = 0; paso < pasos && v > 0; ++paso) {
    size_t antes = v;
    while (v > 0 && !t.letra_o_cifra_antes(v, &antes)) v = antes;
    if (v == 0) break;
    v = t.inicio_de_la_carrera(v);
    if (t.plegada_en(v) == primero) salida.push_back(v);
  }
}

bool sin_minusculas(const Texto& t, Carrera r) {
  for (size_t i = r.inicio; i < r.fin;) {
    size_t s = i;
    const char32_t c = t.en(i, &s);
    if (es_letra(c) && !es_mayuscula_de_la_busqueda(c)) return false;
    i = s;
  }
  return true;
}

bool separador_admitido(char32_t c) {
  return c == U'\t' || c == U' ' || c == U',' || c == U'-' || c == U'.' || c == U'/' || c == 0xA0;
}

}  // namespace

void buscar_terminos_sin_mayusculas(std::string_view texto, std::vector<Tramo>& tramos) {
  const Texto t(texto);
  // 1. Seeds. A seed's key is its category and its tokens, each closed by a character no
  // token holds, so that equal keys are equal groups.
  std::vector<Grupo> grupos;
  FichasDeLosGrupos todas_las_fichas;
  GruposVistos vistos;
  // A seed's key hangs on its category and its bytes alone: a span written again with the
  // same category gives the same key (or the same refusal), so it is not read again.
  EscritasVistas escritas;
  // By seed text, the number of the group it made, -1 for none.
  std::vector<int32_t> grupo_de_la_escrita;
  // The further places that yield nothing to a group (see `Grupo::inicio_de_la_semilla_entera`),
  // with its number.
  std::vector<std::pair<uint32_t, size_t>> propios;
  std::vector<Carrera> rs;
  for (const Tramo& s : tramos) {
    if (s.categoria != categoria::kDireccion && s.categoria != categoria::kIdentificador) continue;
    if (s.inicio >= s.fin || !tramo_en_el_texto(texto, s)) continue;
    const auto [escrita, nueva] =
        escritas.anadir(texto.substr(s.inicio, s.fin - s.inicio), s.categoria == categoria::kDireccion);
    if (!nueva) {
      const int32_t de = grupo_de_la_escrita[escrita];
      if (de >= 0 && grupos[static_cast<size_t>(de)].inicio_de_la_semilla_entera != SIZE_MAX && !t.letra_o_cifra_en(s.fin))
        propios.push_back({static_cast<uint32_t>(de), s.inicio});
      continue;
    }
    grupo_de_la_escrita.push_back(-1);
    Grupo g{FichasDelGrupo(todas_las_fichas, todas_las_fichas.cuantas()), s.categoria, s.confianza, -1, {}, 0, SIZE_MAX};
    // A seed turned away leaves no token behind.
    const auto descartar = [&] { todas_las_fichas.recortar(g.fichas.primera()); };
    const size_t letras_antes = todas_las_fichas.letras().size();
    bool cifra = false;
    size_t primera = SIZE_MAX;
    const bool ultima_entera = t.carreras_plegadas(
        s.inicio, s.fin, todas_las_fichas.letras(), [&](size_t inicio, size_t fin, bool cifras, bool con_cifra, size_t hechas) {
          if (primera == SIZE_MAX) primera = inicio;
          todas_las_fichas.cerrar_ficha(hechas);
          g.fichas.tomar_la_ultima();
          cifra = cifra || con_cifra;
          // 2. The anchor: the first of the longest tokens of ASCII digits.
          if (cifras && (g.ancla < 0 || fin - inicio > g.cifras_del_ancla.size())) {
            g.ancla = static_cast<int>(g.fichas.size() - 1);
            g.cifras_del_ancla = texto.substr(inicio, fin - inicio);
          }
        });
    const size_t alfanumericos = todas_las_fichas.letras().size() - letras_antes;
    if (primera == s.inicio && ultima_entera) g.inicio_de_la_semilla_entera = s.inicio;
    if (alfanumericos < 6 || (s.categoria == categoria::kIdentificador && !cifra) ||
        (s.categoria == categoria::kDireccion && g.fichas.size() == 1) || !vistos.anadir(grupos, g)) {
      descartar();
      continue;
    }
    grupo_de_la_escrita[escrita] = static_cast<int32_t>(grupos.size());
    grupos.push_back(std::move(g));
  }
  if (grupos.empty()) return;
  // Those places, one range by group, in text order: one count and one pass, and a sort only
  // of a range the list did not give in order. fin_de_los_propios[g] ends group g's range.
  std::vector<uint32_t> fin_de_los_propios;
  std::vector<size_t> lugares_propios(propios.size());
  const auto propios_de = [&](size_t de) {
    if (propios.empty()) return std::span<size_t>();
    const auto a = lugares_propios.begin() + (de == 0 ? 0 : fin_de_los_propios[de - 1]);
    return std::span<size_t>(a, lugares_propios.begin() + fin_de_los_propios[de]);
  };
  if (!propios.empty()) {
    fin_de_los_propios.assign(grupos.size() + 1, 0);
    for (const auto& [de, lugar] : propios) ++fin_de_los_propios[de + 1];
    for (size_t k = 0; k < grupos.size(); ++k) fin_de_los_propios[k + 1] += fin_de_los_propios[k];
    for (const auto& [de, lugar] : propios) lugares_propios[fin_de_los_propios[de]++] = lugar;
    for (size_t de = 0; de < grupos.size(); ++de)
      if (const std::span<size_t> r = propios_de(de); !std::is_sorted(r.begin(), r.end())) std::sort(r.begin(), r.end());
  }

  // 3. Starts for the groups without an anchor, over the whole text at once. A start is
  // filed under its first run, folded, for the groups whose first token it spells; a run of
  // letters that may abbreviate a first token is filed under its first and last letters.
  Primeros primeros_sin_ancla;
  // Only these groups ask for starts below, each by its first token and by that token's first
  // and last characters: a run that is neither is filed nowhere, and only a filed one is copied.
  struct IniciosDeUnaFicha {
    std::vector<size_t> inicios;
    uint32_t grupos = 0;  // that ask for them
  };
  std::unordered_map<Ficha, IniciosDeUnaFicha> inicios_por_carrera;
  std::map<std::pair<char32_t, char32_t>, size_t> mas_largo_por_extremos;
  // By group, its first token's entry (the map's entries stay where they are), none for a group
  // with an anchor.
  std::vector<IniciosDeUnaFicha*> inicios_del_grupo(grupos.size(), nullptr);
  for (size_t de = 0; de < grupos.size(); ++de) {
    const Grupo& g = grupos[de];
    if (g.ancla >= 0) continue;
    const VistaDeFicha f0 = g.fichas.front();
    primeros_sin_ancla.poner(f0.front());
    inicios_del_grupo[de] = &inicios_por_carrera[Ficha(f0)];
    ++inicios_del_grupo[de]->grupos;
    size_t& largo = mas_largo_por_extremos[{f0.front(), f0.back()}];
    largo = std::max(largo, f0.size());
  }
  // A place that yields nothing to the one group that asks for its first run, a run that
  // abbreviates no first token, is not filed at all: in text order.
  std::vector<size_t> sin_archivar;
  for (size_t de = 0; de < grupos.size(); ++de) {
    const Grupo& g = grupos[de];
    const std::span<size_t> r = propios_de(de);
    if (g.ancla >= 0 || g.inicio_de_la_semilla_entera == SIZE_MAX) continue;
    const VistaDeFicha f0 = g.fichas.front();
    if (inicios_del_grupo[de]->grupos == 1 &&
        mas_largo_por_extremos.find({f0.front(), f0.back()})->second == f0.size()) {
      sin_archivar.push_back(g.inicio_de_la_semilla_entera);
      sin_archivar.insert(sin_archivar.end(), r.begin(), r.end());
    }
  }
  if (!std::is_sorted(sin_archivar.begin(), sin_archivar.end())) std::sort(sin_archivar.begin(), sin_archivar.end());
  std::map<std::pair<char32_t, char32_t>, std::vector<std::pair<size_t, Ficha>>> abreviables;
  if (!primeros_sin_ancla.vacio()) {
    // Most runs whose first character some first token has are of no length that token has,
    // nor of one that abbreviates it before its last character: those are told from their
    // bytes, before they are folded and looked up.
    FormasDeLasPrimeras formas;
    for (const Grupo& g : grupos)
      if (g.ancla < 0) formas.poner(g.fichas.front());
    Ficha run0;
    auto sin_archivar_siguiente = sin_archivar.begin();
    size_t proximo_sin_archivar = sin_archivar.empty() ? SIZE_MAX : 0;
    por_carreras(t, [&](size_t p, size_t fin) {
      // Most runs stand before the next place not to file: one comparison passes them.
      if (p >= proximo_sin_archivar) {
        while (sin_archivar_siguiente != sin_archivar.end() && *sin_archivar_siguiente < p) ++sin_archivar_siguiente;
        proximo_sin_archivar = sin_archivar_siguiente != sin_archivar.end() ? *sin_archivar_siguiente : SIZE_MAX;
        if (proximo_sin_archivar == p) return;
      }
      const char32_t primera = t.plegada_en(p);
      if (!primeros_sin_ancla.tiene(primera) || !formas.puede(t, primera, p, fin)) return;
      const Carrera r0{p, fin};
      t.plegar_en(r0.inicio, r0.fin, run0);
      // A run abbreviates only a longer first token with its own first and last characters.
      if (run0.size() >= 2) {
        const auto extremos = mas_largo_por_extremos.find({run0.front(), run0.back()});
        if (extremos != mas_largo_por_extremos.end() && run0.size() < extremos->second && todo_letras(run0)) {
          const bool punto_tras_run0 = r0.fin < texto.size() && texto[r0.fin] == '.';
          if (punto_tras_run0 || sin_minusculas(t, r0)) abreviables[{run0.front(), run0.back()}].push_back({p, run0});
        }
      }
      if (const auto sitio = inicios_por_carrera.find(run0); sitio != inicios_por_carrera.end())
        sitio->second.inicios.push_back(p);
    });
  }

  // 4. Standalone numbers, filed under their anchors: those of 4 digits or more in one index,
  // the shorter ones in another. A whole-word stretch of ASCII digits is a run of its own,
  // found by one walk from digit to digit over the text, and only one of a length some
  // anchor has is asked whether it stands alone.
  NumerosSueltos numeros;
  NumerosSueltos numeros_cortos;
  bool con_ancla = false;
  for (Grupo& g : grupos) {
    if (g.ancla < 0) continue;
    con_ancla = true;
    g.numero_del_ancla = (g.cifras_del_ancla.size() >= 4 ? numeros : numeros_cortos).querer(g.cifras_del_ancla);
  }
  if (con_ancla) {
    por_tramos_de_cifras(texto, [&](size_t i, size_t j) {
      const std::string_view cifras = texto.substr(i, j - i);
      NumerosSueltos& indice_de_numeros = cifras.size() >= 4 ? numeros : numeros_cortos;
      if (indice_de_numeros.quiere(cifras) && t.palabra_entera(i, j)) indice_de_numeros.anadir(cifras, {i, j});
    });
    numeros.ordenar();
    numeros_cortos.ordenar();
  }

  // 5.-6. Candidates and matching, group by group.
  std::vector<Tramo> nuevos;
  std::map<uint64_t, uint64_t> ocupados;  // the new spans, start to end; they never overlap
  const auto solapa_a_un_nuevo = [&](uint64_t inicio, uint64_t fin) {
    auto it = ocupados.upper_bound(inicio);
    if (it != ocupados.end() && it->first < fin) return true;
    return it != ocupados.begin() && std::prev(it)->second > inicio;
  };
  std::set<std::tuple<uint64_t, uint64_t, uint8_t>> a_quitar;
  // The spans by place, sorted only when a candidate first asks about them.
  std::optional<IndiceDeTramos> indice;
  // Scratch that every group and candidate below reuses, cleared where it was built before.
  std::vector<size_t> candidatos;
  std::vector<size_t> tomados;
  Ficha run0_distinta, otra;

  for (size_t de = 0; de < grupos.size(); ++de) {
    const Grupo& g = grupos[de];
    candidatos.clear();
    const char32_t primero = g.fichas.front().front();
    if (g.ancla < 0) {
      candidatos = inicios_del_grupo[de]->inicios;
      const VistaDeFicha f0 = g.fichas[0];
      const bool primera_no_cifras = std::any_of(f0.begin(), f0.end(), [](char32_t c) { return !es_cifra_ascii(c); });
      if (g.fichas.size() > 1 && primera_no_cifras) {
        if (const auto it = abreviables.find({f0.front(), f0.back()}); it != abreviables.end()) {
          const size_t exactos = candidatos.size();
          for (const auto& [p, run0] : it->second)
            if (run0.size() < f0.size() && abrevia(run0, f0)) candidatos.push_back(p);
          std::inplace_merge(candidatos.begin(), candidatos.begin() + static_cast<std::ptrdiff_t>(exactos), candidatos.end());
        }
      }
    } else {
      // A place opens the window of the 2 * anchor + 2 runs before it and its own.
      const auto& indice_de_numeros = g.cifras_del_ancla.size() >= 4 ? numeros : numeros_cortos;
      indice_de_numeros.lugares(g.numero_del_ancla, g.cifras_del_ancla, [&](const Carrera& l) {
        inicios_hacia_atras(t, l.inicio, 2 * g.ancla + 2, primero, candidatos);
      });
      std::sort(candidatos.begin(), candidatos.end());
      candidatos.erase(std::unique(candidatos.begin(), candidatos.end()), candidatos.end());
    }

    const size_t n = g.fichas.size();
    const std::span<const size_t> sin_nada = propios_de(de);
    auto sin_nada_siguiente = sin_nada.begin();
    for (const size_t p : candidatos) {
      if (p == g.inicio_de_la_semilla_entera) continue;
      while (sin_nada_siguiente != sin_nada.end() && *sin_nada_siguiente < p) ++sin_nada_siguiente;
      if (sin_nada_siguiente != sin_nada.end() && *sin_nada_siguiente == p) continue;
      // The runs from the candidate on, up to 2n + 2 of them, read only as far as the
      // matching asks.
      rs.clear();
      bool sin_mas = false;
      const auto hay_carrera = [&](size_t r) {
        while (rs.size() <= r && rs.size() < 2 * n + 2 && !sin_mas) {
          Carrera c{};
          if (t.carrera_desde(rs.empty() ? p : rs.back().fin, c))
            rs.push_back(c);
          else
            sin_mas = true;
        }
        return r < rs.size();
      };
      if (!hay_carrera(0) || rs[0].inicio != p) continue;
      // The first run folded is the first token itself when it spells it; it is written out
      // only when it does not.
      const bool exacta = t.plegada_igual(rs[0].inicio, rs[0].fin, g.fichas[0]);
      if (!exacta) t.plegar_en(rs[0].inicio, rs[0].fin, run0_distinta);
      const VistaDeFicha run0 = exacta ? g.fichas[0] : VistaDeFicha(run0_distinta);
      const bool punto_tras_run0 = rs[0].fin < texto.size() && texto[rs[0].fin] == '.';
      // Asked only of a first run that is not the first token.
      const bool mayusculas_o_punto = !exacta && (sin_minusculas(t, rs[0]) || punto_tras_run0);
      if (!exacta) {
        const VistaDeFicha f0 = g.fichas[0];
        const bool primera_no_cifras = std::any_of(f0.begin(), f0.end(), [](char32_t c) { return !es_cifra_ascii(c); });
        if (!(n > 1 && primera_no_cifras && mayusculas_o_punto && run0.size() < g.fichas[0].size() &&
              abrevia(run0, g.fichas[0])))
          continue;
      }
      size_t r = 0, k = 0;
      int ultima = -1;
      bool casada = false, vale = true;
      while (k < n) {
        if (!hay_carrera(r)) {
          vale = false;
          break;
        }
        if (r > 0) {
          bool separa = true;
          for (size_t i = rs[r - 1].fin; i < rs[r].inicio && separa;) {
            size_t s = i;
            separa = separador_admitido(t.en(i, &s));
            i = s;
          }
          if (!separa) {
            vale = false;
            break;
          }
        }
        const VistaDeFicha ficha = g.fichas[k];
        // A later run that spells its token, as most of a match's do, is told so from its
        // bytes: only another is written out folded.
        const bool igual = r > 0 ? t.plegada_igual(rs[r].inicio, rs[r].fin, ficha) : run0 == ficha;
        if (r > 0 && !igual) t.plegar_en(rs[r].inicio, rs[r].fin, otra);
        const VistaDeFicha run = r == 0 ? run0 : igual ? ficha : VistaDeFicha(otra);
        if (igual ||
            (!todo_cifras_ascii(ficha) && !todo_cifras_ascii(run) && (abrevia(run, ficha) || abrevia(ficha, run)))) {
          ultima = static_cast<int>(r);
          casada = true;
          ++r, ++k;
        } else if (ficha.size() >= 2 && ficha.size() <= 3 && todo_letras(ficha) && k + 1 < n && todo_cifras_ascii(g.fichas[k + 1])) {
          ++k;
        } else if (casada && run.size() >= 2 && run.size() <= 3 && todo_letras(run) && hay_carrera(r + 1) &&
                   t.solo_cifras_ascii(rs[r + 1].inicio, rs[r + 1].fin)) {
          ++r;
        } else {
          vale = false;
          break;
        }
      }
      if (!vale || !casada) continue;
      if (g.categoria == categoria::kIdentificador && static_cast<size_t>(ultima) + 1 != n) continue;
      if (!exacta && !(ultima > 0 && n > 1 && mayusculas_o_punto)) continue;
      const uint64_t inicio = rs[0].inicio, fin = rs[static_cast<size_t>(ultima)].fin;
      const VistaDeFicha letras = g.fichas.letras();
      const bool con_cifra = std::any_of(letras.begin(), letras.end(), [](char32_t c) { return es_cifra_ascii(c); });
      if (!con_cifra) {
        bool mayuscula = false;
        for (size_t i = inicio; i < fin && !mayuscula;) {
          size_t s = i;
          mayuscula = es_mayuscula_de_la_busqueda(t.en(i, &s));
          i = s;
        }
        if (!mayuscula) continue;
      }
      // The spans already there.
      tomados.clear();
      if (!indice) indice.emplace(tramos);
      const bool descartar = indice->recorrer(inicio, fin, [&](size_t i) {
        const Tramo& s = tramos[i];
        if ((s.inicio == inicio && s.fin == fin && s.categoria == g.categoria) || s.inicio < inicio || s.fin > fin ||
            (s.categoria != g.categoria && prioridad_de_categoria(s.categoria) >= prioridad_de_categoria(g.categoria)))
          return true;
        tomados.push_back(i);
        return false;
      });
      if (descartar) continue;
      if (solapa_a_un_nuevo(inicio, fin)) continue;
      for (const size_t i : tomados) a_quitar.insert({tramos[i].inicio, tramos[i].fin, tramos[i].categoria});
      nuevos.push_back({inicio, fin, g.categoria, g.confianza, 0});
      ocupados.emplace(inicio, fin);
    }
  }

  // 7. Merge.
  if (nuevos.empty()) return;
  std::erase_if(tramos, [&](const Tramo& s) { return a_quitar.count({s.inicio, s.fin, s.categoria}) > 0; });
  tramos.insert(tramos.end(), nuevos.begin(), nuevos.end());
  std::stable_sort(tramos.begin(), tramos.end(), [](const Tramo& a, const Tramo& b) {
    return a.inicio != b.inicio ? a.inicio < b.inicio : a.fin < b.fin;
  });
}

}  // namespace motor
