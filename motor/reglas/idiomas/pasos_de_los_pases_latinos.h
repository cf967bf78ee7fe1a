// Steps the Spanish, Portuguese and Italian passes share: a phrase table built once from a
// veiled list of context phrases, the word tests on a token's text with its trailing dots
// cut, the walk over a place or street name after a postcode or a street type, the name
// read after a form of address (Sr. João Silva, il dott. Marco Rossi) or a greeting, and the
// fingerprints that gate a pass's street and form-of-address rules.
//
// Thread rule: pure functions over constant lists; a table built on first use is built
// under a one-time guard and only read afterwards, so any thread may call.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/reglas/idiomas/memoria_de_fichas.h"
#include "motor/reglas/idiomas/palabras_de_nombre_de_los_pases.h"
#include "motor/reglas/idiomas/posicion_en_la_linea.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {

// A phrase table over the entries of a veiled list (each entry one phrase of normalised
// words, one space apart), built on the first call under the seed. The plain copies made
// for the build are wiped before it returns. REQUIRES: the same list is always handed with
// the same seed; the table lives for the process's life.
const TablaDeFrases& tabla_de_frases_de_lista(const ListaVelada& lista, uint64_t semilla);

// The fingerprints (ascending) of the first words of the list's phrases (each entry one
// phrase, words one space apart), made on the first call for the list: a pass asks them
// once per text, then `es_primera_palabra` at each token before a phrase reader unveils
// the list.
std::span<const uint64_t> primeras_palabras_de_lista(const ListaVelada& lista);

// Whether the word, folded, is one of those first words.
bool es_primera_palabra(std::span<const uint64_t> primeras, std::string_view palabra) noexcept;

// Whether the last byte of `w` is an ASCII character that no earlier byte reads as part of
// a longer sequence: its fold is then the last byte of the folded word. REQUIRES: w is not
// empty.
inline bool termina_en_ascii_suelto(std::string_view w) noexcept {
  const size_t n = w.size();
  if (n >= 4) {
    // The last four bytes at once: the last one below 0x80, none of the three before it a
    // lead byte (both top bits set), which x & (x << 1) shows in each byte's top bit.
    uint32_t x;
    std::memcpy(&x, w.data() + n - 4, 4);
    if constexpr (std::endian::native == std::endian::little)
      return ((x & (x << 1) & 0x00808080u) | (x & 0x80000000u)) == 0;
  }
  // Byte by byte, unrolled: most shorter words asked are articles and particles.
  const auto byte = [w](size_t k) { return static_cast<unsigned char>(w[k]); };
  if (byte(n - 1) >= 0x80) return false;
  if (n >= 2 && byte(n - 2) >= 0xC0) return false;
  if (n >= 3 && byte(n - 3) >= 0xC0) return false;
  return n < 4 || byte(n - 4) < 0xC0;
}

// The ASCII bytes with A-Z lowered, read from a table: the pair below is asked of most words.
inline constexpr auto kAsciiEnMinuscula = [] {
  std::array<uint8_t, 128> t{};
  for (unsigned b = 0; b < 128; ++b) t[b] = static_cast<uint8_t>(b >= 'A' && b <= 'Z' ? b + 0x20u : b);
  return t;
}();

// The pair (first character, last byte) of the word's fold as one number below 128 x 128,
// when the word opens with an ASCII byte and ends as termina_en_ascii_suelto asks (both are
// then ASCII in the fold, A-Z lowered); false otherwise.
inline bool par_de_extremos_ascii(std::string_view w, unsigned* par) noexcept {
  if (w.empty() || static_cast<unsigned char>(w[0]) >= 0x80 || !termina_en_ascii_suelto(w)) return false;
  const auto primera = static_cast<unsigned char>(w[0]);
  const auto ultima = static_cast<unsigned char>(w.back());
  *par = kAsciiEnMinuscula[primera] * 128u + kAsciiEnMinuscula[ultima];
  return true;
}

// Whether every byte of the word is below 0x80, read eight at a time.
// The last eight, four or fewer bytes are read as overlapping words rather than one by one:
// a byte read twice changes nothing.
inline bool bytes_ascii(std::string_view w) noexcept {
  const size_t n = w.size();
  const char* const p = w.data();
  uint64_t altos = 0;
  if (n >= 8) {
    size_t k = 0;
    for (; k + 8 <= n; k += 8) {
      uint64_t ocho;
      std::memcpy(&ocho, p + k, 8);
      altos |= ocho;
    }
    if (k < n) {
      uint64_t ultimos;
      std::memcpy(&ultimos, p + n - 8, 8);
      altos |= ultimos;
    }
    return (altos & 0x8080808080808080ULL) == 0;
  }
  if (n >= 4) {
    uint32_t primeros, ultimos;
    std::memcpy(&primeros, p, 4);
    std::memcpy(&ultimos, p + n - 4, 4);
    return ((primeros | ultimos) & 0x80808080u) == 0;
  }
  if (n == 0) return true;
  return ((static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) |
           static_cast<unsigned char>(p[n - 1])) & 0x80u) == 0;
}

// One of 32768 bits for a pair (first character, last byte) as par_de_extremos_ascii gives
// it and a fold's byte length, min(length, 63): a word of ASCII bytes folds to as many
// bytes, so a set of such bits turns away an ASCII word whose pair and length have none.
constexpr unsigned bit_de_par_y_largo(unsigned par, size_t largo) noexcept {
  return static_cast<unsigned>((par * 64u + static_cast<unsigned>(largo < 63 ? largo : 63)) * 0x9E3779B1u) >> 17;
}

// Those first words with the pairs (first character, last byte) of their folds that are
// both ASCII, as bits of 128 x 128: a word that opens with an ASCII byte and whose pair has
// no bit is none of them, and is answered without its fingerprint.
struct PrimerasPalabras {
  std::span<const uint64_t> huellas;
  const uint64_t* pares = nullptr;  // 256 words
  // False when the word opens with an ASCII byte and the pair of its ends is no first word's:
  // then it is none of them, without its fingerprint.
  bool puede(std::string_view palabra) const noexcept {
    unsigned par;
    return !par_de_extremos_ascii(palabra, &par) || ((pares[par >> 6] >> (par & 63)) & 1u) != 0;
  }
  bool contiene(std::string_view palabra) const noexcept { return puede(palabra) && es_primera_palabra(huellas, palabra); }
};
PrimerasPalabras primeras_palabras_con_pares(const ListaVelada& lista);

// The fingerprint those sets are made of, for a word that several of them are asked about.
uint64_t huella_plegada(std::string_view palabra) noexcept;
// A bitmap of 1024 bits over the low bits of the fingerprints of several sets: one test
// rejects most words before any set is searched.
struct FiltroDeHuellas {
  uint64_t bits[16] = {};
  FiltroDeHuellas(std::initializer_list<std::span<const uint64_t>> conjuntos) noexcept {
    for (const std::span<const uint64_t> c : conjuntos)
      for (const uint64_t h : c) bits[(h >> 6) & 15] |= uint64_t{1} << (h & 63);
  }
  bool puede(uint64_t h) const noexcept { return ((bits[(h >> 6) & 15] >> (h & 63)) & 1u) != 0; }
};

// The pairs (first character, last byte) of the folds of several lists' entries, or of
// their first words, with the folds' lengths, as HuellasDeViasYTratos keeps them for its
// lists: a word of ASCII bytes alone folds byte for byte, so one whose pair and length have
// no bit is none of them and needs no fingerprint.
struct ParesDePliegues {
  uint64_t pares[256] = {};
  uint64_t pares_y_largos[512] = {};
  ParesDePliegues(std::initializer_list<const ListaVelada*> entradas,
                  std::initializer_list<const ListaVelada*> primeras_palabras);
  // Whether some fold has the pair, as par_de_extremos_ascii gives it; and the pair at the
  // length of an ASCII word.
  bool con_par(unsigned par) const noexcept { return ((pares[par >> 6] >> (par & 63)) & 1u) != 0; }
  bool con_par_y_largo(unsigned par, size_t largo) const noexcept {
    const unsigned bit = bit_de_par_y_largo(par, largo);
    return ((pares_y_largos[bit >> 6] >> (bit & 63)) & 1u) != 0;
  }
  // REQUIRES: w is not empty and holds ASCII bytes alone.
  bool puede_ascii(std::string_view w) const noexcept {
    const unsigned par = kAsciiEnMinuscula[static_cast<unsigned char>(w[0]) & 0x7F] * 128u +
                         kAsciiEnMinuscula[static_cast<unsigned char>(w.back()) & 0x7F];
    return con_par(par) && con_par_y_largo(par, w.size());
  }
};

// Several sets of fingerprints as one: a fingerprint's sets, bit k for set k, from one
// search of their union, where a word asked about all of them would search each.
class ConjuntosDeHuellas {
 public:
  ConjuntosDeHuellas(std::initializer_list<std::span<const uint64_t>> conjuntos);
  uint32_t de(uint64_t huella) const noexcept {
    size_t a = 0, b = huellas_.size();
    while (a < b) {
      const size_t m = (a + b) / 2;
      if (huellas_[m] < huella) a = m + 1;
      else b = m;
    }
    return a < huellas_.size() && huellas_[a] == huella ? mascaras_[a] : 0;
  }

 private:
  std::vector<uint64_t> huellas_;   // ascending, each once
  std::vector<uint32_t> mascaras_;  // the sets of each
};

inline bool en_huellas(std::span<const uint64_t> huellas, uint64_t huella) noexcept {
  size_t a = 0, b = huellas.size();
  while (a < b) {
    const size_t m = (a + b) / 2;
    if (huellas[m] < huella) a = m + 1;
    else b = m;
  }
  return a < huellas.size() && huellas[a] == huella;
}

// The fingerprints (ascending) of the whole entries of a list of context words of one to
// three words each, made on the first call for the list.
std::span<const uint64_t> huellas_de_entradas_de_lista(const ListaVelada& lista);

// Whether an entry of those fingerprints occurs in the text, a run of words split by single
// spaces (the `plegar_a_palabras` form), as whole words: one, two or three words in a row.
bool contiene_entrada(std::span<const uint64_t> entradas, std::string_view plegado) noexcept;
// The same with a filter of those fingerprints asked first: where nearly no run is an entry,
// most runs leave at the filter instead of a binary search each.
bool contiene_entrada(std::span<const uint64_t> entradas, std::string_view plegado,
                      const FiltroDeHuellas& filtro) noexcept;

// Two such sets as one, ascending: a text holds an entry of either exactly when it holds
// an entry of the union, so one walk of `contiene_entrada` answers for both.
std::vector<uint64_t> unir_huellas(std::span<const uint64_t> a, std::span<const uint64_t> b);

// The word without its trailing full stops ("Av." -> "Av"); with `apostrofos` also without
// trailing apostrophes ("dell'" -> "dell").
std::string_view sin_puntos_finales(std::string_view palabra, bool apostrofos = false) noexcept;

// Whether the word, its trailing dots cut, is folded an entry of the list.
bool en_lista_sin_puntos(const ListaVelada& lista, std::string_view palabra) noexcept;

// Whether the first character is an upper-case letter: A-Z, or a Unicode capital from U+00C0.
bool empieza_por_mayuscula_latina(std::string_view palabra) noexcept;

// Whether the word holds an ASCII digit.
bool tiene_cifra_ascii(std::string_view palabra) noexcept;

// Whether texto[inicio, fin) is 1 to 4 bytes of Unicode white space; `con_saltos` admits
// line feeds and carriage returns among them.
bool hueco_blanco_corto(std::string_view texto, size_t inicio, size_t fin, bool con_saltos) noexcept;

// The same after the full stop of an abbreviation that may open it ("Av. Paulista").
bool hueco_tras_abreviatura(std::string_view texto, size_t inicio, size_t fin, bool con_saltos) noexcept;

// Whether the gap before token i may stand between a street's name and its house number:
// 1 to 6 characters on one line, each white space or one of , - . N n r º ° (the gaps of
// "12 nº 34", "Nr. 5", "n. 7"). False for i = 0 or past the last token.
bool hueco_de_numero(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept;

// How a walk over the capitalised words of a place or a street treats the small words.
struct ReglaDeNombreDeLugar {
  const ListaVelada* paradas = nullptr;     // a word of it ends the walk (may be null)
  const ListaVelada* conectores = nullptr;  // stepped over without being counted
  size_t max_palabras = 3;                  // counted words at most
  bool con_saltos = false;                  // line breaks may stand in the gaps
  bool cifra_termina = true;                // a token with a digit ends the walk
  bool conector_sin_palabra = false;        // a connector may come before the first word
  bool apostrofos = false;                  // a connector may end in an apostrophe
  bool punto_inicial = false;               // the first gap may open with the full stop of an abbreviation
};

// The last counted word of the place or street name that starts at token `desde`, or none
// when no word was counted.
std::optional<size_t> nombre_de_lugar_desde(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                            size_t desde, const ReglaDeNombreDeLugar& regla) noexcept;

struct CatalogoDeReglas;
class ClasesDeNombrePorFicha;

// What a pass hands to the name read after a form of address.
struct ListasDelNombreTrasTrato {
  const ListaVelada* excluidas = nullptr;   // words that open no name
  const ListaVelada* conectores = nullptr;  // small words inside a name, stepped over
  // The language's titles and honorifics, one phrase table of the rule catalogue: no name
  // opens with one, so in "Sig. Avv Marco Rossi" the title stays outside and the name is
  // read after it (both may be null).
  const CatalogoDeReglas* catalogo = nullptr;
  const TablaDeFrasesDeTokens CatalogoDeReglas::*frases = nullptr;
  // When given, every name word must also lie outside these word sets (may be null).
  const VocabularioDelPase* vocabulario = nullptr;
  // The walk's memo of the texts after the names it read (may be null).
  MemoriaDeFichas<bool>* tras_el_nombre = nullptr;
  // The run's common-word answers by token, for the text and words read (may be null).
  ClasesDeNombrePorFicha* comunes = nullptr;
  // The entry filter of the titles' table, made once for every name the pass reads (may be null).
  const FiltroDeEntradas* entradas_de_frases = nullptr;
};

// Whether the gap after a form of address is one space or a full stop and one space (a space
// of any width). The full stop of "Sr. " would send the flexible match to its slow path: the
// plain gap, which it matches, is told first.
inline bool hueco_tras_forma_de_trato(std::string_view hueco) noexcept {
  return hueco == ". " || coincide_con_espacios_flexibles(hueco, " ") || coincide_con_espacios_flexibles(hueco, ". ");
}

// The name that starts at token s after a form of address (the gap before it one space, or
// the full stop of an abbreviation and one space): a capitalised first word (or an
// initial followed by ". " and a surname) and one to three further capitalised words one
// space apart, connectors stepped over. The first word (and the surname after an initial)
// is no word of a greeting, a closing or a field label as written. Appends an
// organisation span when the first word opens an organisation's name, else a person span
// unless the words look like no person's.
void nombre_tras_forma_de_trato(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t s,
                                const ListasDelNombreTrasTrato& listas, std::vector<Tramo>& tramos);

// The lists of the rule that reads a name after an article or preposition and a form of
// address (F), and of the rules that read it after the form alone or after a courtesy word
// (G and H), whose name words must also lie outside the profile's word sets. `titulos` is
// the language's table of titles of the rule catalogue.
struct ListasDeLosTratos {
  VocabularioDelPase vocabulario;
  // The filters of the vocabulary's sets, which it points at: its sets are probed for every
  // name word read, and nearly every one is in none.
  FiltroDeBitsAltos filtros[3];
  // One walk's, shared by both rules: the same words follow the names of both.
  mutable MemoriaDeFichas<bool> tras_el_nombre;
  FiltroDeEntradas entradas_de_titulos;
  ListasDelNombreTrasTrato f, s;
  ListasDeLosTratos(const CatalogoDeReglas& catalogo, const TablaDeFrasesDeTokens CatalogoDeReglas::*titulos);
  ListasDeLosTratos(const ListasDeLosTratos&) = delete;
};

// Rule F: a word of `previas` at token i - 1 (il, all', o, ao), one space or an apostrophe,
// the form of address at token i; the name is read from token i + 1. Nothing for i = 0.
void nombre_tras_previa_y_trato(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                const ListaVelada& previas, const ListasDelNombreTrasTrato& listas,
                                std::vector<Tramo>& tramos);

// A pass's greetings: two veiled lists of phrases (the second read with the stricter
// follow-up), the folded first characters of each, the lower-case ASCII letters their
// phrases open with, and the words that, right after a greeting, show it opens no name.
class SaludosDelPase {
 public:
  SaludosDelPase(const ListaVelada& primeros, const ListaVelada& segundos, const ListaVelada& vetadas,
                 std::span<const char32_t> iniciales_primeras, std::span<const char32_t> iniciales_segundas,
                 std::string_view letras);

  // A greeting at token i, at the start of its line, and the name after it; the word
  // `salto` tokens on is asked about the vetoed words (2 for a greeting of two words).
  void nombre_tras_saludo(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, size_t salto,
                          std::vector<Tramo>& tramos) const;
  // Whether the word may open a greeting, as `nombre_tras_saludo` first asks it of token i:
  // its bytes alone tell, so a pass may keep the answer for each distinct word.
  bool puede_abrir_saludo(std::string_view palabra) const noexcept;

 private:
  const ListaVelada& primeros_;
  const ListaVelada& segundos_;
  const ListaVelada& vetadas_;
  std::span<const char32_t> iniciales_primeras_, iniciales_segundas_;
  std::string_view letras_;
  std::span<const uint64_t> huellas_primeras_, huellas_segundas_;
};

// Whether the word is a mark before a house number (n., nº, num.): cut of its trailing full
// stops and ordinal signs, it is folded one of `marcas`.
bool es_marca_de_numero(std::string_view palabra, std::span<const std::string_view> marcas) noexcept;

// The article of the pass, one space, a day of one or two digits at token i, then its month
// written with a word of `meses` and its year (el 14 de marzo de 2025, il 3 maggio 2024):
// appends the date without the article (235, confidence 1). A dateline or an event's day
// without the article is no person's date.
void fecha_con_nombre_de_mes_leida(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                   std::string_view articulo, std::span<const std::string_view> meses,
                                   std::vector<Tramo>& tramos);
// The day's shape asked inline, so that the other words of a pass cost no call.
inline void fecha_con_nombre_de_mes(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                    std::string_view articulo, std::span<const std::string_view> meses,
                                    std::vector<Tramo>& tramos) {
  // The word list is the text's own: the day is cut without the offset checks.
  const std::string_view t(texto.data() + fichas[i].inicio, fichas[i].fin - fichas[i].inicio);
  if (t.empty() || t.size() > 2 || i == 0 || i + 2 >= fichas.size()) return;
  if (!es_cifra_ascii(t[0]) || (t.size() == 2 && !es_cifra_ascii(t[1]))) return;
  // The word before is the article: one whose ASCII first byte folds to another letter than
  // the article's ASCII first one is not, and most numbers follow such a word.
  const TramoDePalabra& antes = fichas[i - 1];
  if (antes.fin > antes.inicio && !articulo.empty() && static_cast<unsigned char>(articulo[0]) < 0x80) {
    const auto b = static_cast<unsigned char>(texto[antes.inicio]);
    if (b < 0x80 && static_cast<char>(static_cast<unsigned>(b - 'A') < 26u ? b + 0x20 : b) != articulo[0]) return;
  }
  fecha_con_nombre_de_mes_leida(texto, fichas, i, articulo, meses, tramos);
}

// The cheap tests a pass asks of a token before any lookup.

// The ASCII bytes that end the walk of `al_principio_de_linea` with a no: all but white
// space and ">".
inline constexpr auto kCierraElPrincipioDeLinea = [] {
  std::array<bool, 256> t{};
  for (unsigned c = 0; c < 0x80; ++c) t[c] = !(c == ' ' || (c >= 0x09 && c <= 0x0D) || c == '>');
  return t;
}();

// `al_principio_de_linea`, answered at once when such a byte stands right before the
// position or one space before it, as it does before nearly every word of running text.
inline bool abre_su_linea(std::string_view texto, size_t inicio) noexcept {
  if (inicio >= 1) {
    const auto antes = static_cast<unsigned char>(texto[inicio - 1]);
    if (kCierraElPrincipioDeLinea[antes]) return false;
    if (antes == ' ' && inicio >= 2 && kCierraElPrincipioDeLinea[static_cast<unsigned char>(texto[inicio - 2])])
      return false;
  }
  return al_principio_de_linea(texto, inicio);
}

// Whether the word may open a name: an ASCII capital, or a byte of a non-ASCII character.
inline bool puede_abrir_nombre(std::string_view palabra) noexcept {
  if (palabra.empty()) return false;
  const auto b = static_cast<unsigned char>(palabra[0]);
  return b >= 0x80 || (b >= 'A' && b <= 'Z');
}

// Whether a word beginning with this byte may be an entry of the list: the list's mask of
// first letters, asked only of ASCII letters (any other byte may fold to anything).
inline bool inicial_en_lista(const ListaVelada& lista, std::string_view palabra) noexcept {
  if (palabra.empty()) return false;
  const auto b = static_cast<unsigned char>(palabra[0]);
  if (!((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))) return true;
  return ((lista.iniciales >> ((b | 0x20) - 'a')) & 1u) != 0;
}

// The same test of the list's first letters as an answer for every first byte, made once
// for a pass that asks it of most of its words: one byte read instead of a letter test and
// a shift.
class InicialesDeLista {
 public:
  explicit InicialesDeLista(const ListaVelada& lista) noexcept {
    for (unsigned b = 0; b < 256; ++b) {
      const bool letra = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
      admitidas_[b] = !letra || ((lista.iniciales >> ((b | 0x20u) - 'a')) & 1u) != 0;
    }
  }
  // inicial_en_lista(lista, palabra).
  bool admite(std::string_view palabra) const noexcept {
    return !palabra.empty() && admitidas_[static_cast<unsigned char>(palabra[0])];
  }

 private:
  std::array<bool, 256> admitidas_{};
};

// Whether a phrase of the token table may open with this word: the table's masks of the
// folded first byte and of the first two bytes, asked only of ASCII letters.
bool inicial_en_tabla(const TablaDeFrasesDeTokens& tabla, std::string_view palabra) noexcept;

// The first token after `i` that passes a cheap test of its text (it begins with a digit, it
// may open a name), kept as the walk moves on: a rule that needs such a token within a few
// tokens asks this first. Amortised over a pass it reads every token once.
class ProximaFicha {
 public:
  explicit ProximaFicha(bool (*prueba)(std::string_view)) noexcept : prueba_(prueba) {}
  size_t tras(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept {
    if (j_ <= i) j_ = i + 1;
    while (j_ < fichas.size() && !prueba_(texto.substr(fichas[j_].inicio, fichas[j_].fin - fichas[j_].inicio))) ++j_;
    return j_;
  }

 private:
  bool (*prueba_)(std::string_view);
  size_t j_ = 0;
};

// The same for a test of the token's first byte fixed when the pass is built: the walk
// reads that byte straight from the text, with no call per token it steps over.
template <bool (*kPrueba)(unsigned char) noexcept>
class ProximaFichaPorByte {
 public:
  size_t tras(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept {
    // A walk leaves j_ on a token that passes or at the end: ahead of i, it is the answer
    // without its byte being read again.
    if (j_ > i) return j_;
    // Walked in locals: a byte read from the text might be the member itself, which the
    // compiler would then write and read back at every token.
    const TramoDePalabra* const d = fichas.data();
    const char* const t = texto.data();
    const size_t n = fichas.size();
    size_t j = i + 1;
    while (j < n && !(d[j].inicio < d[j].fin && kPrueba(static_cast<unsigned char>(t[d[j].inicio])))) ++j;
    j_ = j;
    return j;
  }

 private:
  size_t j_ = 0;
};

// The first-byte forms of `empieza_por_cifra` and `puede_abrir_nombre`, for a word that is not empty.
constexpr bool byte_de_cifra(unsigned char b) noexcept { return b >= '0' && b <= '9'; }
constexpr bool byte_que_abre_nombre(unsigned char b) noexcept { return b >= 0x80 || (b >= 'A' && b <= 'Z'); }

// The texts of tokens i - 1 to i + 2 (empty past either end) as a walk moves on one token at
// a time: a pass that asks each token about its neighbours cuts every token's text once,
// not once per neighbour that asks.
class VentanaDeFichas {
 public:
  VentanaDeFichas(std::string_view texto, std::span<const TramoDePalabra> fichas) noexcept
      : texto_(texto), fichas_(fichas), actual_(cortar(0)), siguiente_(cortar(1)), tras_(cortar(2)) {}
  void avanzar() noexcept {
    anterior_ = actual_;
    actual_ = siguiente_;
    siguiente_ = tras_;
    tras_ = cortar(++i_ + 2);
  }
  std::string_view anterior() const noexcept { return anterior_; }
  std::string_view actual() const noexcept { return actual_; }
  std::string_view siguiente() const noexcept { return siguiente_; }
  std::string_view tras() const noexcept { return tras_; }

 private:
  // The word list is the text's own, so its words are cut without the offset checks.
  std::string_view cortar(size_t k) const noexcept {
    return k < fichas_.size() ? std::string_view(texto_.data() + fichas_[k].inicio, fichas_[k].fin - fichas_[k].inicio)
                              : std::string_view();
  }
  std::string_view texto_;
  std::span<const TramoDePalabra> fichas_;
  size_t i_ = 0;
  std::string_view anterior_, actual_, siguiente_, tras_;
};

inline bool empieza_por_cifra(std::string_view palabra) noexcept {
  return !palabra.empty() && palabra[0] >= '0' && palabra[0] <= '9';
}

// Whether token i + 1 or token i + 2 may open a name: every name, street or company rule
// of the Latin passes reads a capitalised word there.
inline bool nombre_posible_tras(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept {
  const auto abre = [&](size_t k) {
    return k < fichas.size() && puede_abrir_nombre(texto.substr(fichas[k].inicio, fichas[k].fin - fichas[k].inicio));
  };
  return abre(i + 1) || abre(i + 2);
}

// A pass's street types (written out and abbreviated) and forms of address (rule F and
// rules G and H) as fingerprints: one fingerprint of a token answers all four before a
// lookup unveils anything.
class HuellasDeViasYTratos {
 public:
  HuellasDeViasYTratos(const ListaVelada& vias, const ListaVelada& vias_abreviadas, const ListaVelada& tratos_f,
                       const ListaVelada& tratos_s);
  // The token's fingerprint, its trailing dots cut; 0 when no set may hold it. A token
  // that opens with an ASCII letter no entry of the four lists opens with is answered 0
  // before it is fingerprinted: the rules these sets gate look it up in those lists, which
  // turn it away by that letter; so is a token whose pair (first character, last byte) is
  // no entry's pair, and a token of ASCII bytes whose pair and length are no entry's.
  uint64_t de(std::string_view ficha) const noexcept {
    if (ficha.empty() || ficha.size() > 24) return 0;
    if (sin_entrada_[static_cast<unsigned char>(ficha[0])]) return 0;
    // Most tokens end in no full stop, and are their own form without them.
    const std::string_view sin_puntos = ficha.back() == '.' ? sin_puntos_finales(ficha) : ficha;
    unsigned par;
    if (par_de_extremos_ascii(sin_puntos, &par)) {
      if (!pares_.con_par(par)) return 0;
      if (!pares_.con_par_y_largo(par, sin_puntos.size()) && bytes_ascii(sin_puntos)) return 0;
    }
    const uint64_t h = huella_plegada(sin_puntos);
    return filtro_.puede(h) ? h : 0;
  }
  // de(ficha) for a token whose shape says it holds only ASCII bytes and no full stop: it is
  // its own form without them and ends in an ASCII byte, so the pair is read off its two
  // ends and its bit of pair and length alone may turn it away, with no byte read between.
  uint64_t de_ascii_sin_puntos(std::string_view ficha) const noexcept {
    if (ficha.empty() || ficha.size() > 24 || sin_entrada_[static_cast<unsigned char>(ficha[0])]) return 0;
    if (!pares_.puede_ascii(ficha)) return 0;
    const uint64_t h = huella_plegada(ficha);
    return filtro_.puede(h) ? h : 0;
  }
  bool es_via(uint64_t h) const noexcept { return h != 0 && (en_huellas(vias_, h) || en_huellas(vias_abreviadas_, h)); }
  bool es_trato(uint64_t h) const noexcept { return h != 0 && (en_huellas(tratos_f_, h) || en_huellas(tratos_s_, h)); }
  // Both answers from one search: kEsVia and kEsTrato as es_via and es_trato give them; a
  // form of address of rule F alone is kEsTratoF, one of rules G and H kEsTratoS.
  static constexpr uint32_t kEsTratoF = 4, kEsTratoS = 8;
  static constexpr uint32_t kEsVia = 1 | 2, kEsTrato = kEsTratoF | kEsTratoS;
  uint32_t conjuntos(uint64_t h) const noexcept { return h != 0 ? conjuntos_.de(h) : 0; }
  // False when every token opening with byte `b` has fingerprint 0 (`de` turns it away by
  // that byte alone), so a walk may leave the four sets unasked for it.
  bool abre_alguna_entrada(unsigned char b) const noexcept { return !sin_entrada_[b]; }

 private:
  std::span<const uint64_t> vias_, vias_abreviadas_, tratos_f_, tratos_s_;
  FiltroDeHuellas filtro_;
  ConjuntosDeHuellas conjuntos_;
  uint32_t iniciales_;  // the first letters of the four lists' entries, as ListaVelada::iniciales
  // Each first byte that is an ASCII letter no entry opens with, as one answer a byte: the
  // test of iniciales_ asked of most tokens without a letter test and a shift.
  std::array<bool, 256> sin_entrada_{};
  ParesDePliegues pares_;  // the pairs of the four lists' entries' folds, with their lengths
};

// Which of a pass's two lists of forms of address (rule F, rules G and H) hold a token, its
// trailing dots cut, looked up once per distinct token of a walk: a text repeats its forms
// of address before many names. The memo is made on the first token asked about.
class TratosDeLasFichas {
 public:
  TratosDeLasFichas(const ListaVelada& tratos_f, const ListaVelada& tratos_s) noexcept
      : tratos_f_(tratos_f), tratos_s_(tratos_s) {}
  // HuellasDeViasYTratos::kEsTratoF and kEsTratoS for the lists that hold the token, of those
  // its fingerprint sets `de_h` (HuellasDeViasYTratos::conjuntos) let through; the second
  // list only when `con_s`. REQUIRES: `de_h` and `con_s` are the same for the same token.
  uint32_t de(std::string_view ficha, uint32_t de_h, bool con_s) {
    if (!memoria_) memoria_ = std::make_unique<MemoriaDeFichas<uint8_t>>();
    return memoria_->buscar(ficha, [&](std::string_view w) {
      const std::string_view limpia = sin_puntos_finales(w);
      uint8_t r = 0;
      if ((de_h & HuellasDeViasYTratos::kEsTratoF) != 0 && buscar_plegado_en_lista_velada(tratos_f_, limpia))
        r |= HuellasDeViasYTratos::kEsTratoF;
      if (con_s && (de_h & HuellasDeViasYTratos::kEsTratoS) != 0 && buscar_plegado_en_lista_velada(tratos_s_, limpia))
        r |= HuellasDeViasYTratos::kEsTratoS;
      return r;
    });
  }

 private:
  const ListaVelada& tratos_f_;
  const ListaVelada& tratos_s_;
  std::unique_ptr<MemoriaDeFichas<uint8_t>> memoria_;
};

// The label phrases of the date rules are at most five tokens long: a date starts within six.
inline constexpr size_t kAlcanceDeLaEtiquetaDeFecha = 6;
// The phrases before a name are at most four tokens long: the name starts within five.
inline constexpr size_t kAlcanceDeLaFraseDeNombre = 5;

}  // namespace motor
