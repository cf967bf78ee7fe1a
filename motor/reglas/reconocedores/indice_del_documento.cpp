#include "motor/reglas/reconocedores/indice_del_documento.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <emmintrin.h>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/reglas/reconocedores/plegada_recortada.h"
#include "motor/texto/letras_ascii.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/primeros_ocho_bytes.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/recorte_de_caracteres.h"

namespace motor {

namespace {

// The room the lists of runs are made for at once. A run and the byte after it take five or
// six bytes of prose, fewer where short words, abbreviations and numbers come thick: room
// for one every five bytes spares most texts the regrowth copies of the lists.
constexpr size_t corridas_previstas(size_t bytes) noexcept { return bytes / 5 + 16; }

// The table of recent words: a slot for every 32 bytes of text, from 64 to 4096 slots.
constexpr unsigned kBitsMinimosDeRecientes = 6;
constexpr unsigned kBitsMaximosDeRecientes = 12;

// Most words of a text come back many times: the index builds keep the last word met in each
// slot of a small table, under a cheap mark of its first bytes and length, so that a word met
// just before skips the keyed hash (and whatever else it cost), with `Dato` kept beside it.
// The words are views into the text the table is made for. The mark is the word's first
// eight bytes, zeros past its end: a word of up to eight bytes is told equal by it and its
// length alone.
template <typename Dato>
class Recientes {
 public:
  struct Lugar {
    uint64_t x = 0;
    std::string_view w;
    Dato dato{};
  };
  explicit Recientes(std::string_view texto) : fin_del_texto_(texto.data() + texto.size()) {
    while (bits_ < kBitsMaximosDeRecientes && (size_t{32} << bits_) < texto.size()) ++bits_;
    lugares_.resize(size_t{1} << bits_);
  }
  // The slot of a word that is not empty, its mark, and whether the slot holds that word
  // already; `poner` makes it hold it.
  struct Busqueda {
    Lugar* lugar;
    uint64_t x;
    bool esta;
  };
  Busqueda buscar(std::string_view w) noexcept {
    const uint64_t x = primeros_ocho_bytes(w, fin_del_texto_);
    Lugar& l = lugares_[static_cast<size_t>(((x ^ w.size()) * 0x9E3779B97F4A7C15ULL) >> (64 - bits_))];
    return {&l, x, l.x == x && l.w.size() == w.size() && (w.size() <= sizeof x || l.w == w)};
  }
  static void poner(const Busqueda& b, std::string_view w, Dato dato) noexcept { *b.lugar = {b.x, w, dato}; }

 private:
  const char* fin_del_texto_;
  unsigned bits_ = kBitsMinimosDeRecientes;
  std::vector<Lugar> lugares_;
};

bool alfanumerico(char32_t c) noexcept {
  if (c < 0x80) return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
  return (c >= 0xAA && es_letra(c)) || (c >= 0xB2 && es_digito(c));
}

// Unicode White_Space, ASCII told inline: the index builds ask it of every character.
bool blanco(char32_t c) noexcept { return c < 0x80 ? c == U' ' || (c >= 0x09 && c <= 0x0D) : es_espacio(c); }

// What a byte or character is to a free-standing word: part of it (a letter or digit), '@'
// (part of it, but no letter for the joiners), a joiner ('-', '.', '_': part of it when a
// letter or digit follows), white space, or anything else (where a word may end).
// Palabra and Arroba are 1 and 2, so one unsigned comparison tells both.
enum class ClaseSuelta : uint8_t { Otra, Palabra, Arroba, Union, Blanco };
constexpr auto kClasesSueltas = [] {
  std::array<ClaseSuelta, 128> t{};
  for (unsigned c = 0; c < 128; ++c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) t[c] = ClaseSuelta::Palabra;
    else if (c == '@') t[c] = ClaseSuelta::Arroba;
    else if (c == '-' || c == '.' || c == '_') t[c] = ClaseSuelta::Union;
    else if (c == ' ' || (c >= 0x09 && c <= 0x0D)) t[c] = ClaseSuelta::Blanco;
  }
  return t;
}();

// The first position at or after `desde` that holds an ASCII byte below '!' (white space
// among them) or a byte past ASCII, or the text's end. The ASCII bytes between are passed
// eight at a time, and the first one that is not is found in the same block: a piece between
// white space mostly ends within the block its first byte opens.
size_t fin_de_trozo_ascii(std::string_view t, size_t desde) noexcept {
  constexpr uint64_t kAltos = 0x8080808080808080ULL;
  size_t p = desde;
  for (; p + 8 <= t.size(); p += 8) {
    uint64_t ocho;
    std::memcpy(&ocho, t.data() + p, 8);
    if constexpr (std::endian::native != std::endian::little) ocho = __builtin_bswap64(ocho);
    if (const uint64_t fuera = ~ascii_entre(ocho, '!', 0x7F) & kAltos; fuera != 0)
      return p + static_cast<size_t>(std::countr_zero(fuera)) / 8;
  }
  while (p < t.size() && static_cast<unsigned char>(t[p]) - unsigned{'!'} <= 0x7Fu - '!') ++p;
  return p;
}

// The maximal runs of the characters a class holds, in text order, as `cada(inicio, fin)`:
// an ASCII byte is told by its `ClaseSuelta`, read from one table (`en_ascii`), and only a
// character past ASCII is decoded (`en_otro`). The class holds every ASCII byte from '!' on
// (it leaves out white space), and those are passed eight at a time.
template <typename EnAscii, typename EnOtro, typename Cada>
void por_trozos(std::string_view texto, EnAscii&& en_ascii, EnOtro&& en_otro, Cada&& cada) {
  const size_t n = texto.size();
  const auto dentro = [&](size_t p, size_t* s) {
    const auto b = static_cast<unsigned char>(texto[p]);
    if (b < 0x80) {
      *s = p + 1;
      return en_ascii(kClasesSueltas[b]);
    }
    return en_otro(leer_caracter_no_ascii(texto, p, s));
  };
  size_t i = 0;
  while (i < n) {
    size_t s;
    if (!dentro(i, &s)) {
      i = s;
      continue;
    }
    const size_t inicio = i;
    i = s;
    while (i < n) {
      i = fin_de_trozo_ascii(texto, i);
      if (i >= n || !dentro(i, &s)) break;
      i = s;
    }
    cada(inicio, i);
  }
}

// The maximal runs of characters that are no white space, as `por_trozos_sin_blancos` finds
// them: the index builds read every byte of the text.
template <typename Cada>
void trozos_sin_blancos_por_tabla(std::string_view texto, Cada&& cada) {
  por_trozos(
      texto, [](ClaseSuelta c) { return c != ClaseSuelta::Blanco; }, [](char32_t c) { return !blanco(c); }, cada);
}

// The ASCII letters and digits among sixteen bytes, one bit a byte; a byte past ASCII is none.
inline unsigned letras_y_cifras_de_16(const unsigned char* p) noexcept {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // Bytes past ASCII are negative to the signed comparisons, below every bound.
  const __m128i bajada = _mm_or_si128(x, _mm_set1_epi8(0x20));
  const __m128i letra = _mm_and_si128(_mm_cmpgt_epi8(bajada, _mm_set1_epi8('a' - 1)),
                                      _mm_cmplt_epi8(bajada, _mm_set1_epi8('z' + 1)));
  const __m128i cifra =
      _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(x, _mm_set1_epi8('9' + 1)));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(letra, cifra)));
}

// The maximal runs of letters and digits. The index builds read every byte of the text, and a
// run of prose is a few bytes between one or two others: sixteen bytes are told at once, each
// run's bounds read off where the bytes turn from none to letters or back, and only a
// character past ASCII is decoded, one at a time, as the scalar walk does.
template <typename Cada>
void por_corridas_del_texto(std::string_view texto, Cada&& cada) {
  constexpr size_t kCerrada = SIZE_MAX;
  const size_t n = texto.size();
  const auto* d = reinterpret_cast<const unsigned char*>(texto.data());
  size_t abierta = kCerrada;  // the start of the run the walk is in
  // The bytes [i, i + cuantos) are ASCII, with their letters and digits at the bits of `en`.
  const auto ascii = [&](size_t i, unsigned en, unsigned cuantos) {
    const unsigned todos = (1u << cuantos) - 1;
    const unsigned antes = (en << 1) | (abierta != kCerrada ? 1u : 0u);
    const unsigned abren = en & ~antes & todos, cierran = ~en & antes & todos;
    for (unsigned cambios = abren | cierran; cambios != 0; cambios &= cambios - 1) {
      const auto k = static_cast<unsigned>(std::countr_zero(cambios));
      if (((abren >> k) & 1) != 0) {
        abierta = i + k;
      } else {
        cada(abierta, i + k);
        abierta = kCerrada;
      }
    }
  };
  size_t i = 0;
  while (i < n) {
    if (i + 16 <= n) {
      const auto altos = static_cast<unsigned>(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i))));
      const unsigned en = letras_y_cifras_de_16(d + i);
      if (altos == 0) {
        ascii(i, en, 16);
        i += 16;
        continue;
      }
      const auto hasta = static_cast<unsigned>(std::countr_zero(altos));
      ascii(i, en, hasta);
      i += hasta;
    } else if (d[i] < 0x80) {
      ascii(i, kClasesSueltas[d[i]] == ClaseSuelta::Palabra ? 1u : 0u, 1);
      ++i;
      continue;
    }
    size_t s;
    const bool dentro = alfanumerico(leer_caracter_no_ascii(texto, i, &s));
    if (dentro && abierta == kCerrada) abierta = i;
    if (!dentro && abierta != kCerrada) {
      cada(abierta, i);
      abierta = kCerrada;
    }
    i = s;
  }
  if (abierta != kCerrada) cada(abierta, n);
}

// The runs that open with a small letter, folded with `plegar_a_palabras`, of the runs that
// `por_corridas(cada)` hands in text order, as `anadir(corrida, plegada)`: a fold that is not
// empty, of every run but one written just as one handed a moment before.
template <typename PorCorridas, typename Anadir>
void minusculas_de_las_corridas(std::string_view texto, PorCorridas&& por_corridas, Anadir&& anadir) {
  // A word written just as one stored skips its folding and the keyed hash: the fold of a
  // run depends on its bytes alone.
  Recientes<bool> recientes(texto);
  por_corridas([&](size_t inicio, size_t fin) {
    // A run opening with an ASCII byte leaves on it unless a small letter; only a first byte
    // past ASCII is decoded.
    const auto b = static_cast<unsigned char>(texto[inicio]);
    if (b < 0x80) {
      if (!es_minuscula_ascii(b)) return;
    } else {
      size_t s;
      const char32_t c = leer_caracter_no_ascii(texto, inicio, &s);
      if (!(c >= 0xAA && c <= 0x1E8FF && es_caracter_minuscula(c))) return;
    }
    // Most words come back many times: fold on the stack and store only a word not yet seen.
    const std::string_view palabra = texto.substr(inicio, fin - inicio);
    const auto visto = recientes.buscar(palabra);
    if (visto.esta) return;
    recientes.poner(visto, palabra, true);
    char corta[64];
    std::string larga;
    const std::string_view recortada = plegada_recortada_en(palabra, corta, larga);
    if (!recortada.empty()) anadir(palabra, recortada);
  });
}

bool recorte_de_sigla(char32_t c) noexcept {
  switch (c) {
    case U'!': case U'"': case U'\'': case U'(': case U')': case U',': case U'.': case U':': case U';':
    case U'?': case 0x2019: case 0x201C: case 0x201D: case 0xAB: case 0xBB:
      return true;
    default:
      return false;
  }
}

// A trimmed word of 2 to 7 characters, all capitals, ASCII digits or '&', two of them letters.
bool es_sigla_del_documento(std::string_view w) noexcept {
  size_t caracteres = 0, letras = 0;
  for (size_t i = 0; i < w.size();) {
    const char32_t c = leer_caracter(w, i, &i);
    if (++caracteres > 7) return false;
    const bool mayuscula = (c >= U'A' && c <= U'Z') || (c >= 0x80 && c < 0x1F400 && es_caracter_mayuscula(c));
    if (!mayuscula && !(c >= U'0' && c <= U'9') && c != U'&') return false;
    if ((c < 0x80 && c >= U'A' && c <= U'Z') || (c >= 0xAA && es_letra(c))) ++letras;
  }
  return caracteres >= 2 && letras >= 2;
}

// What the character at `p` is to a free-standing word; `*s` is where the next one starts.
ClaseSuelta clase_en(std::string_view t, size_t p, size_t* s) noexcept {
  const auto b = static_cast<unsigned char>(t[p]);
  if (b < 0x80) {
    *s = p + 1;
    return kClasesSueltas[b];
  }
  const char32_t c = leer_caracter_no_ascii(t, p, s);
  return alfanumerico(c) ? ClaseSuelta::Palabra : blanco(c) ? ClaseSuelta::Blanco : ClaseSuelta::Otra;
}

// Where the run of letters and digits that goes on at `desde` ends.
size_t fin_de_la_corrida(std::string_view t, size_t desde) noexcept {
  size_t s;
  while (desde < t.size() && clase_en(t, desde, &s) == ClaseSuelta::Palabra) desde = s;
  return desde;
}

// The first place of `buscado` (not empty) at or after `desde`. A word mostly opens with a
// byte that is rare in the text (a capital): memchr skips to each of its places many bytes at
// a time, and the rest of the word is compared there. Should that byte come often, memmem,
// linear in the text whatever the word, takes over from the next place on.
class Busqueda {
 public:
  Busqueda(std::string_view texto, std::string_view buscado) noexcept
      : texto_(texto), buscado_(buscado), tope_de_intentos_(texto.size() / 32 + 16) {}
  size_t desde(size_t p) noexcept {
    const size_t n = texto_.size(), m = buscado_.size();
    while (p <= n && m <= n - p) {
      if (intentos_ > tope_de_intentos_) {
        const void* hallado = memmem(texto_.data() + p, n - p, buscado_.data(), m);
        return hallado == nullptr ? std::string_view::npos
                                  : static_cast<size_t>(static_cast<const char*>(hallado) - texto_.data());
      }
      const void* primero = std::memchr(texto_.data() + p, buscado_[0], n - p - m + 1);
      if (primero == nullptr) return std::string_view::npos;
      p = static_cast<size_t>(static_cast<const char*>(primero) - texto_.data());
      ++intentos_;
      // Most places part at the second byte: it is told in line, before the rest is compared.
      if (m == 1 || (texto_[p + 1] == buscado_[1] && std::memcmp(texto_.data() + p + 2, buscado_.data() + 2, m - 2) == 0))
        return p;
      ++p;
    }
    return std::string_view::npos;
  }

  // The places where the word was compared so far.
  size_t intentos() const noexcept { return intentos_; }

 private:
  std::string_view texto_, buscado_;
  size_t intentos_ = 0;
  size_t tope_de_intentos_;
};

// Adds a search's compared places to a count when the search is left, whichever way.
class IntentosContados {
 public:
  IntentosContados(const Busqueda& busqueda, size_t& cuenta) noexcept : busqueda_(busqueda), cuenta_(cuenta) {}
  IntentosContados(const IntentosContados&) = delete;
  IntentosContados& operator=(const IntentosContados&) = delete;
  ~IntentosContados() { cuenta_ += busqueda_.intentos(); }

 private:
  const Busqueda& busqueda_;
  size_t& cuenta_;
};

void llenar(std::optional<ConjuntoDeTextos>& ranura, ConjuntoDeTextos conjunto) {
  // A slot is filled once; a second fill would mean a caller lost track of its own state.
  if (ranura.has_value()) std::abort();
  ranura.emplace(std::move(conjunto));
}

}  // namespace

namespace {

// The acronym of the piece between white space `w`, a view into the text, as `anadir(sigla)`
// when its trimmed text is one.
template <typename Anadir>
void sigla_del_trozo(std::string_view w, Anadir&& anadir) {
  // A small ASCII letter is no trimmed sign, and no acronym begins with one: most words
  // leave on their first byte.
  if (es_minuscula_ascii(static_cast<unsigned char>(w[0]))) return;
  // Nor does one go on with a small letter: a capitalised word, whose first byte is no
  // trimmed sign, leaves on its second.
  if (w.size() >= 2 && es_minuscula_ascii(static_cast<unsigned char>(w[1])) &&
      static_cast<unsigned char>(w[0]) < 0x80 && !recorte_de_sigla(static_cast<unsigned char>(w[0])))
    return;
  const auto [a, b] = recortar_caracteres(w, 0, w.size(), recorte_de_sigla);
  const std::string_view limpia = w.substr(a, b - a);
  if (!limpia.empty() && es_sigla_del_documento(limpia)) anadir(limpia);
}

// The acronyms of `siglas_del_documento`, as `anadir(sigla)` for every place of each: views
// into the text.
template <typename Anadir>
void siglas_de_los_trozos(std::string_view texto, Anadir&& anadir) {
  trozos_sin_blancos_por_tabla(
      texto, [&](size_t desde, size_t hasta) { sigla_del_trozo(texto.substr(desde, hasta - desde), anadir); });
}

// The same, for a text whose maximal runs of letters and digits start at `inicios`, in text
// order. An acronym holds two letters, and its characters are capitals, ASCII digits and '&':
// its piece holds a run of capitals and digits alone. So only the piece of a run that opens
// with no small ASCII letter and goes on with none is cut and read, each piece once; the runs
// of words, which mostly open or go on with one, cost a look at two bytes.
template <typename Anadir>
void siglas_de_las_corridas(std::string_view texto, std::span<const uint32_t> inicios, Anadir&& anadir) {
  const size_t n = texto.size();
  size_t leido_hasta = 0;  // the end of the last piece read
  for (const uint32_t q : inicios) {
    if (q < leido_hasta || es_minuscula_ascii(static_cast<unsigned char>(texto[q])) ||
        (q + 1 < n && es_minuscula_ascii(static_cast<unsigned char>(texto[q + 1]))))
      continue;
    size_t a = q;
    while (a > 0) {
      size_t p;
      if (blanco(leer_caracter_anterior(texto, a, &p))) break;
      a = p;
    }
    size_t b = q;
    while (b < n) {
      b = fin_de_trozo_ascii(texto, b);
      size_t s;
      if (b >= n || blanco(leer_caracter(texto, b, &s))) break;
      b = s;
    }
    leido_hasta = b;
    sigla_del_trozo(texto.substr(a, b - a), anadir);
  }
}

}  // namespace

const ConjuntoDeTextos& siglas_del_documento(std::optional<ConjuntoDeTextos>& ranura, std::string_view texto) {
  if (ranura.has_value()) return *ranura;
  ConjuntoDeTextos conjunto = nuevo_conjunto<std::string>(claves_frescas());
  // An acronym comes back many times: a node is made only for one not yet stored.
  siglas_de_los_trozos(texto, [&](std::string_view sigla) {
    if (!conjunto.contains(sigla)) conjunto.emplace(sigla);
  });
  llenar(ranura, std::move(conjunto));
  return *ranura;
}

void IndiceDelDocumento::construir_siglas() {
  if (siglas_.has_value()) return;
  siglas_.emplace(nuevo_mapa_abierto<std::string_view, bool>(claves_frescas()));
  const auto anadir = [&](std::string_view sigla) { siglas_->try_emplace_con_huella(huella_de_palabra(sigla), sigla, true); };
  // The runs lead to the few pieces that may be acronyms, when a walk read them already. A text
  // whose lower-case words' set is to be built at their first question reads them for the
  // acronyms: they are kept for that set, and for the runs' index, with no second walk.
  if (minusculas_buscables_ == 0) leer_corridas();
  if (corridas_leidas_ || cabezas_.has_value()) siglas_de_las_corridas(texto_, inicios_, anadir);
  else siglas_de_los_trozos(texto_, anadir);
}

void IndiceDelDocumento::leer_corridas() {
  if (corridas_leidas_ || cabezas_.has_value()) return;
  inicios_.reserve(corridas_previstas(texto_.size()));
  fines_leidos_.reserve(corridas_previstas(texto_.size()));
  por_corridas_del_texto(texto_, [&](size_t inicio, size_t fin) {
    inicios_.push_back(static_cast<uint32_t>(inicio));
    fines_leidos_.push_back(static_cast<uint32_t>(fin));
  });
  corridas_leidas_ = true;
}

const ConjuntoDeTextos& palabras_en_minuscula_del_documento(std::optional<ConjuntoDeTextos>& ranura,
                                                            std::string_view texto) {
  if (ranura.has_value()) return *ranura;
  ConjuntoDeTextos conjunto = nuevo_conjunto<std::string>(claves_frescas());
  minusculas_de_las_corridas(
      texto, [&](auto&& cada) { por_corridas_del_texto(texto, cada); },
      [&](std::string_view, std::string_view plegada) {
        if (!conjunto.contains(plegada)) conjunto.emplace(plegada);
      });
  llenar(ranura, std::move(conjunto));
  return *ranura;
}

const IndiceDelDocumento::Palabras& IndiceDelDocumento::minusculas() {
  if (minusculas_.has_value()) return *minusculas_;
  minusculas_.emplace(nuevo_mapa_abierto<std::string_view, bool>(claves_frescas()));
  // A fold is a byte for every character of its run but a mark: the folds stored apart from
  // the text take at most its size, and the store never moves the ones in it.
  bool con_almacen = false;
  const auto anadir = [&](std::string_view corrida, std::string_view plegada) {
    const uint64_t h = huella_de_palabra(plegada);
    if (minusculas_->find(plegada, h) != minusculas_->end()) return;
    // Most runs are written as they fold, and the key is the run itself.
    std::string_view clave = corrida;
    if (corrida != plegada) {
      if (!con_almacen) plegadas_.reserve(texto_.size());
      con_almacen = true;
      const size_t desde = plegadas_.size();
      plegadas_.append(plegada);
      clave = std::string_view(plegadas_).substr(desde);
    }
    minusculas_->try_emplace_con_huella(h, clave, true);
  };
  if (corridas_leidas_) {
    // The acronyms' gathering, or the runs' index, read the runs.
    minusculas_de_las_corridas(
        texto_,
        [&](auto&& cada) {
          for (size_t k = 0; k < fines_leidos_.size(); ++k) cada(inicios_[k], fines_leidos_[k]);
        },
        anadir);
    return *minusculas_;
  }
  // The runs' index is mostly asked for after this set, on the same runs: their bounds are
  // kept as they are read, and the index is built from them with no second walk.
  inicios_.reserve(corridas_previstas(texto_.size()));
  fines_leidos_.reserve(corridas_previstas(texto_.size()));
  minusculas_de_las_corridas(
      texto_,
      [&](auto&& cada) {
        por_corridas_del_texto(texto_, [&](size_t inicio, size_t fin) {
          inicios_.push_back(static_cast<uint32_t>(inicio));
          fines_leidos_.push_back(static_cast<uint32_t>(fin));
          cada(inicio, fin);
        });
      },
      anadir);
  corridas_leidas_ = true;
  return *minusculas_;
}

bool IndiceDelDocumento::tiene_minuscula(std::string_view plegada) {
  if (!minusculas_.has_value()) {
    if (const bool* sabida = respuesta_de(minusculas_buscadas_, plegada)) return *sabida;
    if (minusculas_buscadas_.size() < kMinusculasSinIndice &&
        intentos_de_minusculas_ <= texto_.size() / kBytesPorAparicionDeMinuscula)
      if (const std::optional<bool> r = minuscula_en_el_texto(plegada, intentos_de_minusculas_)) {
        minusculas_buscadas_.emplace_back(plegada, *r);
        return *r;
      }
  }
  const Palabras& m = minusculas();
  return !m.empty() && m.find(plegada, huella_de_palabra(plegada)) != m.end();
}

bool IndiceDelDocumento::leer_minusculas_raras() {
  if (minusculas_buscables_ >= 0) return minusculas_buscables_ == 1;
  minusculas_buscables_ = 0;
  const size_t n = texto_.size();
  const auto* d = reinterpret_cast<const unsigned char*>(texto_.data());
  // Whether the character past ASCII that ends at `fin_previo` is a letter or digit.
  size_t fin_previo = SIZE_MAX;
  bool previo_alfanumerico = false;
  size_t i = 0;
  while (i < n) {
    // Most bytes are ASCII: eight at a time are skipped while none is past it.
    while (i + 8 <= n) {
      uint64_t x;
      std::memcpy(&x, d + i, 8);
      x &= 0x8080808080808080ULL;
      if (x != 0) {
        i += static_cast<size_t>(std::countr_zero(x)) / 8;
        break;
      }
      i += 8;
    }
    while (i < n && d[i] < 0x80) ++i;
    if (i >= n) break;
    // Every byte past ASCII must lie in a well-formed sequence: then every ASCII byte starts a
    // character, read forwards or backwards alike, and a search may begin at any of them.
    const size_t largo = largo_de_caracter(d[i]);
    if (largo == 1 || i + largo > n) return false;
    for (size_t k = 1; k < largo; ++k)
      if ((d[i + k] & 0xC0) != 0x80) return false;
    size_t s;
    const char32_t c = leer_caracter_no_ascii(texto_, i, &s);
    const bool tras_alfanumerico =
        i > 0 && (d[i - 1] < 0x80 ? kClasesSueltas[d[i - 1]] == ClaseSuelta::Palabra
                                  : fin_previo == i && previo_alfanumerico);
    if (!tras_alfanumerico && c >= 0xAA && c <= 0x1E8FF && es_caracter_minuscula(c)) {
      if (minusculas_raras_.size() == kMinusculasRarasSinIndice) return false;
      char corta[64];
      std::string larga;
      const std::string_view plegada = plegada_recortada_en(texto_.substr(i, fin_de_la_corrida(texto_, s) - i), corta, larga);
      if (!plegada.empty()) minusculas_raras_.emplace_back(plegada);
    }
    previo_alfanumerico = alfanumerico(c);
    fin_previo = s;
    i = s;
  }
  minusculas_buscables_ = 1;
  return true;
}

// A run that opens with a small ASCII letter folds to that letter first, and an ASCII letter
// or digit of it to itself lowered: such a run is told apart from `plegada` mostly at its
// first bytes. Only a run that has a character past ASCII within `plegada`'s reach is folded
// whole, as the set folds it; the runs that open past ASCII were folded when first read.
std::optional<bool> IndiceDelDocumento::minuscula_en_el_texto(std::string_view plegada, size_t& intentos) {
  if (!leer_minusculas_raras()) return std::nullopt;
  if (plegada.empty()) return false;
  for (const std::string& r : minusculas_raras_)
    if (r == plegada) return true;
  const auto primera = static_cast<unsigned char>(plegada[0]);
  if (!es_minuscula_ascii(primera)) return false;
  const size_t n = texto_.size(), m = plegada.size();
  const auto* d = reinterpret_cast<const unsigned char*>(texto_.data());
  // Whether the run that starts at `inicio`, whose first byte is `plegada`'s, folds to it.
  const auto se_pliega_en = [&](size_t inicio) {
    ++intentos;
    if (inicio > 0) {
      size_t antes;
      const unsigned char b = d[inicio - 1];
      if (b < 0x80 ? kClasesSueltas[b] == ClaseSuelta::Palabra
                   : alfanumerico(leer_caracter_anterior(texto_, inicio, &antes)))
        return false;
    }
    for (size_t j = inicio + 1, k = 1;; ++j, ++k) {
      if (j < n && d[j] < 0x80 && kClasesSueltas[d[j]] == ClaseSuelta::Palabra) {
        const auto b = static_cast<unsigned char>(es_mayuscula_ascii(d[j]) ? d[j] | 0x20u : d[j]);
        if (k == m || static_cast<unsigned char>(plegada[k]) != b) return false;
        continue;
      }
      size_t t;
      if (j >= n || d[j] < 0x80 || !alfanumerico(leer_caracter_no_ascii(texto_, j, &t))) return k == m;
      char corta[64];
      std::string larga;
      return plegada_recortada_en(texto_.substr(inicio, fin_de_la_corrida(texto_, t) - inicio), corta, larga) == plegada;
    }
  };
  size_t p = 0;
  if (m >= 2) {
    // Thirty-two places at a time, as two halves told apart only where one holds a place: the
    // first byte, and a second (and a third, when the fold has one) that lowers to the fold's
    // or lies past ASCII. Most places of a small letter part at the second, and most of the
    // others at the third: a pair of small letters is common in any text.
    const __m128i primeros = _mm_set1_epi8(static_cast<char>(primera));
    const __m128i segundos = _mm_set1_epi8(plegada[1]);
    const bool con_tercero = m >= 3;
    const __m128i terceros = _mm_set1_epi8(con_tercero ? plegada[2] : 0);
    const __m128i bit_de_minuscula = _mm_set1_epi8(0x20);
    const auto posible = [&](const unsigned char* q, const __m128i& buscado) {
      const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
      return _mm_or_si128(_mm_cmpeq_epi8(_mm_or_si128(y, bit_de_minuscula), buscado), y);
    };
    for (; p + 34 <= n; p += 32) {
      const __m128i x0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + p));
      const __m128i x1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + p + 16));
      __m128i lugares0 = _mm_and_si128(_mm_cmpeq_epi8(x0, primeros), posible(d + p + 1, segundos));
      __m128i lugares1 = _mm_and_si128(_mm_cmpeq_epi8(x1, primeros), posible(d + p + 17, segundos));
      if (_mm_movemask_epi8(_mm_or_si128(lugares0, lugares1)) == 0) continue;
      if (con_tercero) {
        lugares0 = _mm_and_si128(lugares0, posible(d + p + 2, terceros));
        lugares1 = _mm_and_si128(lugares1, posible(d + p + 18, terceros));
      }
      auto mascara = static_cast<uint32_t>(_mm_movemask_epi8(lugares0)) |
                     static_cast<uint32_t>(_mm_movemask_epi8(lugares1)) << 16;
      for (; mascara != 0; mascara &= mascara - 1)
        if (se_pliega_en(p + static_cast<size_t>(std::countr_zero(mascara)))) return true;
    }
  }
  for (; p < n; ++p)
    if (d[p] == primera && se_pliega_en(p)) return true;
  return false;
}

std::string_view IndiceDelDocumento::primera_corrida(std::string_view texto) noexcept {
  size_t i = 0;
  while (i < texto.size()) {
    // Most runs are ASCII letters and digits, each a character of its own told by its byte.
    if (const auto b = static_cast<unsigned char>(texto[i]); b < 0x80) {
      if (!es_alfanumerico_ascii(b)) break;
      ++i;
      continue;
    }
    size_t s;
    if (!alfanumerico(leer_caracter(texto, i, &s))) break;
    i = s;
  }
  return texto.substr(0, i);
}

bool IndiceDelDocumento::tiene_sigla(std::string_view sigla) {
  if (!siglas_.has_value()) {
    if (const bool* sabida = respuesta_de(siglas_buscadas_, sigla)) return *sabida;
    if (busquedas_sin_indice(siglas_buscadas_.size(), kSiglasSinIndice, intentos_de_siglas_)) {
      const bool escrita = sigla_en_el_texto(sigla, intentos_de_siglas_);
      siglas_buscadas_.emplace_back(sigla, escrita);
      return escrita;
    }
    // A text whose runs are read is mostly asked for them too: their index, which the short
    // names' searches then need no more, answers in place of a set of its own.
    if (const std::optional<bool> r = sigla_por_corridas(sigla)) return *r;
  }
  construir_siglas();
  return !siglas_->empty() && siglas_->find(sigla, huella_de_palabra(sigla)) != siglas_->end();
}

std::optional<bool> IndiceDelDocumento::sigla_por_corridas(std::string_view sigla) {
  if (!cabezas_.has_value() && !corridas_leidas_ && minusculas_buscables_ != 0) return std::nullopt;
  if (sigla.empty() || !es_sigla_del_documento(sigla)) return false;
  // Trimmed signs and white space are no letters or digits: a place of such an acronym that
  // only they stand beside is a whole run of the text.
  for (size_t i = 0, s; i < sigla.size(); i = s)
    if (!alfanumerico(leer_caracter(sigla, i, &s))) return std::nullopt;
  // The index keeps the runs it reads for the lower-case words' set: one walk of the text
  // serves both.
  construir_corridas();
  const auto it = cabezas_->find(sigla, huella_de_corrida(sigla));
  if (it == cabezas_->end()) return false;
  for (uint32_t i = it->second.primera; i != kNinguna; i = siguientes_[i])
    if (sigla_suelta_en(inicios_[i], sigla.size())) return true;
  return false;
}

// A stored acronym is a piece between white space with its trimmed signs taken off, and no
// acronym character is a trimmed sign: `sigla` is stored when some place of it has only
// trimmed signs between it and the white space (or the text's ends) on either side.
bool IndiceDelDocumento::sigla_en_el_texto(std::string_view sigla, size_t& intentos) const {
  if (sigla.empty() || !es_sigla_del_documento(sigla)) return false;
  Busqueda busqueda(texto_, sigla);
  const IntentosContados contados(busqueda, intentos);
  for (size_t p = busqueda.desde(0); p != std::string_view::npos; p = busqueda.desde(p + 1))
    if (sigla_suelta_en(p, sigla.size())) return true;
  return false;
}

bool IndiceDelDocumento::sigla_suelta_en(size_t p, size_t largo) const {
  for (size_t a = p; a > 0;) {
    size_t antes;
    const char32_t c = leer_caracter_anterior(texto_, a, &antes);
    if (blanco(c)) break;
    if (!recorte_de_sigla(c)) return false;
    a = antes;
  }
  for (size_t b = p + largo; b < texto_.size();) {
    size_t sig;
    const char32_t c = leer_caracter(texto_, b, &sig);
    if (blanco(c)) break;
    if (!recorte_de_sigla(c)) return false;
    b = sig;
  }
  return true;
}

// The walk that stores the free-standing words, followed from one place: a word of ASCII
// letters and digits is stored from a place where a piece starts (the text's start or after
// white space) when the walk may end a word right after it.
std::optional<bool> IndiceDelDocumento::suelta_en_el_texto(std::string_view palabra, size_t& intentos) const {
  for (const char b : palabra) {
    const auto u = static_cast<unsigned char>(b);
    if (u >= 0x80 || kClasesSueltas[u] != ClaseSuelta::Palabra) return std::nullopt;
  }
  const size_t n = texto_.size();
  Busqueda busqueda(texto_, palabra);
  const IntentosContados contados(busqueda, intentos);
  for (size_t p = busqueda.desde(0); p != std::string_view::npos; p = busqueda.desde(p + 1)) {
    if (p > 0) {
      size_t antes;
      if (!blanco(leer_caracter_anterior(texto_, p, &antes))) continue;
    }
    const size_t fin = p + palabra.size();
    if (fin == n) return true;
    size_t t;
    const ClaseSuelta d = clase_en(texto_, fin, &t);
    if (d == ClaseSuelta::Palabra || d == ClaseSuelta::Arroba) continue;
    if (d == ClaseSuelta::Union) {
      size_t u;
      if (t < n && clase_en(texto_, t, &u) == ClaseSuelta::Palabra) continue;
    }
    return true;
  }
  return false;
}

size_t IndiceDelDocumento::siguiente_corrida_igual(std::string_view corrida, size_t desde, size_t& intentos) const {
  if (corrida.empty()) return kSinCorrida;
  if (desde == 0)
    for (size_t i = 0, s; i < corrida.size(); i = s)
      if (!alfanumerico(leer_caracter(corrida, i, &s))) return kSinCorrida;
  Busqueda busqueda(texto_, corrida);
  const IntentosContados contados(busqueda, intentos);
  for (size_t p = busqueda.desde(desde); p != std::string_view::npos; p = busqueda.desde(p + 1)) {
    size_t antes, sig;
    if (p > 0 && alfanumerico(leer_caracter_anterior(texto_, p, &antes))) continue;
    const size_t fin = p + corrida.size();
    if (fin < texto_.size() && alfanumerico(leer_caracter(texto_, fin, &sig))) continue;
    return p;
  }
  return kSinCorrida;
}

bool IndiceDelDocumento::aparece_como_palabra(std::string_view palabra) {
  if (palabra.empty() || palabra.size() > kMaximoDePalabraSuelta) return false;
  if (!palabras_sueltas_.has_value()) {
    if (const bool* sabida = respuesta_de(sueltas_buscadas_, palabra)) return *sabida;
    if (busquedas_sin_indice(sueltas_buscadas_.size(), kSueltasSinIndice, intentos_de_sueltas_))
      if (const std::optional<bool> r = suelta_en_el_texto(palabra, intentos_de_sueltas_)) {
        sueltas_buscadas_.emplace_back(palabra, *r);
        return *r;
      }
  }
  construir_palabras_sueltas();
  return palabras_sueltas_->contains(palabra);
}

void IndiceDelDocumento::construir_palabras_sueltas() {
  if (!palabras_sueltas_.has_value()) {
    // Every free-standing word of the text: from a start after white space, the prefixes
    // that end where a word may end ('&' and the other characters that end a word inside it).
    palabras_sueltas_.emplace(nuevo_conjunto<std::string_view>(claves_frescas()));
    auto& sueltas = *palabras_sueltas_;
    // A word just stored skips the keyed hash.
    Recientes<bool> recientes(texto_);
    const auto anadir = [&](std::string_view w) {
      const auto b = recientes.buscar(w);
      if (b.esta) return;
      recientes.poner(b, w, true);
      sueltas.insert(w);
    };
    // ASCII bytes are told by one table read; only a byte past ASCII is decoded.
    const size_t n = texto_.size();
    const auto clase = [&](size_t p, size_t* s) -> ClaseSuelta {
      const auto b = static_cast<unsigned char>(texto_[p]);
      if (b < 0x80) {
        *s = p + 1;
        return kClasesSueltas[b];
      }
      const char32_t c = leer_caracter_no_ascii(texto_, p, s);
      return alfanumerico(c) ? ClaseSuelta::Palabra : blanco(c) ? ClaseSuelta::Blanco : ClaseSuelta::Otra;
    };
    size_t i = 0;
    while (i < n) {
      size_t s;
      if (clase(i, &s) == ClaseSuelta::Blanco) {
        i = s;
        continue;
      }
      const size_t inicio = i;
      size_t j = i;
      // The words asked about are short; longer pieces are never stored, so a piece without
      // spaces costs its length once, whatever its punctuation.
      const size_t tope = std::min(n, inicio + kMaximoDePalabraSuelta + 1);
      while (j < tope) {
        // Most of a word is a run of ASCII letters and digits: one table read a byte.
        while (j < tope) {
          const auto b = static_cast<unsigned char>(texto_[j]);
          if (b >= 0x80 || static_cast<uint8_t>(kClasesSueltas[b]) - 1u > 1u) break;
          ++j;
        }
        if (j == tope) break;
        size_t t;
        const ClaseSuelta d = clase(j, &t);
        if (d == ClaseSuelta::Palabra || d == ClaseSuelta::Arroba) {
          j = t;
          continue;
        }
        if (d == ClaseSuelta::Union) {
          size_t u;
          if (t < n && clase(t, &u) == ClaseSuelta::Palabra) {
            j = t;
            continue;
          }
        }
        if (d == ClaseSuelta::Blanco) break;
        // A word may end here: the part so far is free-standing; the rest of the piece goes on.
        if (j > inicio && j - inicio <= kMaximoDePalabraSuelta) anadir(texto_.substr(inicio, j - inicio));
        j = t;
      }
      if (j > inicio && j - inicio <= kMaximoDePalabraSuelta) anadir(texto_.substr(inicio, j - inicio));
      // A piece cut by the length cap goes on to the next white space unstored.
      while (j < n) {
        size_t t;
        if (clase(j, &t) == ClaseSuelta::Blanco) break;
        j = t;
      }
      i = j;
    }
  }
}

void IndiceDelDocumento::construir_corridas() {
  if (cabezas_.has_value()) return;
  cabezas_.emplace(nuevo_mapa_abierto<std::string_view, Cadena>(claves_frescas()));
  semilla_de_corridas_ = claves_frescas().k0;
  comienzos_.assign(texto_.size() / 64 + 1, 0);
  // A run met just before joins its chain without the keyed hash.
  Recientes<Cadena*> recientes(texto_);
  siguientes_.reserve(corridas_leidas_ ? inicios_.size() : corridas_previstas(texto_.size()));
  // Run n, whose start inicios_[n] holds, joins its chain.
  const auto encadenar = [&] [[gnu::always_inline]] (size_t inicio, size_t fin) {
    const uint32_t n = static_cast<uint32_t>(siguientes_.size());
    siguientes_.push_back(kNinguna);
    comienzos_[inicio >> 6] |= uint64_t{1} << (inicio & 63);
    const std::string_view w = texto_.substr(inicio, fin - inicio);
    const auto b = recientes.buscar(w);
    Cadena* cadena = b.lugar->dato;
    if (!b.esta) {
      const auto [it, nueva] = cabezas_->try_emplace_con_huella(huella_de_corrida(w), w, Cadena{n, n, 0});
      cadena = &it->second;
      recientes.poner(b, w, cadena);
    }
    if (cadena->cuenta != 0) siguientes_[cadena->ultima] = n;
    cadena->ultima = n;
    ++cadena->cuenta;
  };
  if (corridas_leidas_) {
    // The walk for the lower-case words already read the runs.
    for (size_t k = 0; k < fines_leidos_.size(); ++k) encadenar(inicios_[k], fines_leidos_[k]);
    return;
  }
  // The runs' ends are kept with their starts: the acronyms or the lower-case words' set,
  // asked after the index, read them from here instead of walking the text again.
  inicios_.reserve(corridas_previstas(texto_.size()));
  fines_leidos_.reserve(corridas_previstas(texto_.size()));
  por_corridas_del_texto(texto_, [&] [[gnu::always_inline]] (size_t inicio, size_t fin) {
    inicios_.push_back(static_cast<uint32_t>(inicio));
    fines_leidos_.push_back(static_cast<uint32_t>(fin));
    encadenar(inicio, fin);
  });
  corridas_leidas_ = true;
}

const IndiceDelDocumento::Cadena* IndiceDelDocumento::corrida_mas_rara(std::string_view nombre,
                                                                    size_t& desfase) const {
  // A name is a few words: the first eight runs are enough to find a rare one.
  constexpr int kCorridasMiradas = 8;
  const Cadena* mejor = nullptr;
  int miradas = 0;
  size_t i = 0;
  while (i < nombre.size() && miradas < kCorridasMiradas) {
    size_t s;
    if (!alfanumerico(leer_caracter(nombre, i, &s))) {
      i = s;
      continue;
    }
    const size_t inicio = i;
    i = s;
    while (i < nombre.size() && alfanumerico(leer_caracter(nombre, i, &s))) i = s;
    if (i >= nombre.size() || static_cast<unsigned char>(nombre[i]) >= 0x80) {
      if (inicio == 0) return nullptr;
      break;
    }
    ++miradas;
    const std::string_view corrida = nombre.substr(inicio, i - inicio);
    const auto it = cabezas_->find(corrida, huella_de_corrida(corrida));
    // A run the text never holds as a whole run: neither can it hold the name.
    if (it == cabezas_->end()) {
      static constexpr Cadena kVacia{kNinguna, kNinguna, 0};
      desfase = 0;
      return &kVacia;
    }
    if (mejor == nullptr || it->second.cuenta < mejor->cuenta) {
      mejor = &it->second;
      desfase = inicio;
    }
  }
  return mejor;
}

}  // namespace motor
