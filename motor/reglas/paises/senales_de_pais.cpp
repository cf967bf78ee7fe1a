#include "motor/reglas/paises/senales_de_pais.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/reglas/independientes/respuestas_por_palabra.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/velo.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// Whether a byte is a sign that a literal may be sought by: any ASCII sign but those that
// numbers, dates and words hold on every line of many texts.
constexpr bool es_signo_de_busqueda(unsigned char c) noexcept {
  return c > ' ' && c < 0x7F && !es_alfanumerico_ascii(c) && std::string_view("-./,:;()'\"").find(static_cast<char>(c)) == std::string_view::npos;
}

// Where `literal` first stands in the text from `desde` on, or npos: memchr skips to the
// places of one of its bytes, where std::string_view::find steps byte by byte, and the
// signals look for their literals through whole texts. That byte is its first sign of
// `es_signo_de_busqueda` ("NZ$" is sought by its "$"), else its first byte: a letter that
// opens many words would stop memchr at every one of them.
size_t buscar_literal(std::string_view texto, std::string_view literal, size_t desde = 0) noexcept {
  if (desde > texto.size()) return std::string_view::npos;
  if (literal.empty()) return desde;
  size_t ancla = 0;
  while (ancla < literal.size() && !es_signo_de_busqueda(static_cast<unsigned char>(literal[ancla]))) ++ancla;
  if (ancla == literal.size()) ancla = 0;
  const char* const d = texto.data();
  for (size_t pos = desde; texto.size() - pos >= literal.size();) {
    const void* q = std::memchr(d + pos + ancla, literal[ancla], texto.size() - pos - literal.size() + 1);
    if (q == nullptr) return std::string_view::npos;
    pos = static_cast<size_t>(static_cast<const char*>(q) - d) - ancla;
    if (std::memcmp(d + pos, literal.data(), literal.size()) == 0) return pos;
    ++pos;
  }
  return std::string_view::npos;
}

// Whether the prefix stands somewhere followed by a separator (space, "(" or "-") and then
// a digit, or also "(" when `parentesis_tras_separador`: "+32 (0)2 ...", "+43-1-...".
bool prefijo_con_separador(std::string_view texto, std::string_view prefijo, bool parentesis_tras_separador) noexcept {
  for (size_t p = buscar_literal(texto, prefijo); p != std::string_view::npos; p = buscar_literal(texto, prefijo, p + 1)) {
    const size_t tras = p + prefijo.size();
    if (tras + 2 > texto.size()) continue;
    const char separador = texto[tras], siguiente = texto[tras + 1];
    if (separador != ' ' && separador != '(' && separador != '-') continue;
    if ((siguiente >= '0' && siguiente <= '9') || (parentesis_tras_separador && siguiente == '(')) return true;
  }
  return false;
}

bool contiene_alguno(std::string_view texto, std::initializer_list<std::string_view> literales) noexcept {
  return std::any_of(literales.begin(), literales.end(),
                     [&](std::string_view l) { return buscar_literal(texto, l) != std::string_view::npos; });
}


constexpr size_t kPalabraCorta = 32;

// For each first pair, the lengths within a signal's bounds at which an entry of one of its
// lists opens with it, read once per signal. A word of ASCII letters and digits alone folds
// to itself lowered, in each of the signals' folds, so one that opens a pair at none of
// these lengths is no entry of any of the lists: the scan passes most words of a text over
// on this one read, without asking the signal's own test.
// With them the shortest word the signal takes, in characters, which a word of the run's
// list shorter in bytes cannot hold.
// And for each first pair the classes of the third byte of those entries, as
// `PosiblesDelGrupo::terceras` keeps them for the group.
struct LargosDeLaSenal {
  std::array<uint64_t, LargosPorPar::kClases * LargosPorPar::kClases> por_par;
  size_t minimo;
  std::array<uint64_t, LargosPorPar::kClases * LargosPorPar::kClases> terceras;
};

template <size_t minimo, size_t maximo, const ListaVelada&... listas>
const LargosDeLaSenal& largos_de_la_senal() {
  static_assert(maximo < 63, "a length from 63 on shares its bit with the longer ones");
  static const LargosDeLaSenal t = [] {
    LargosDeLaSenal r{{}, minimo, {}};
    uint64_t dentro = 0;
    for (size_t n = minimo; n <= maximo; ++n) dentro |= LargosPorPar::bit_de_largo(n);
    for (size_t k = 0; k < r.por_par.size(); ++k)
      r.por_par[k] = (pares_de_la_lista<listas>().largos_en(k) | ...) & dentro;
    const auto terceras = [&](const ListaVelada& lista) {
      alguna_entrada_velada(lista, [&](std::string_view e) {
        if (e.size() >= 3 && e.size() >= minimo && e.size() <= maximo)
          r.terceras[LargosPorPar::par_sin_caja(static_cast<unsigned char>(e[0]), static_cast<unsigned char>(e[1]))] |=
              uint64_t{1} << LargosPorPar::clase_sin_caja(static_cast<unsigned char>(e[2]));
        return false;
      });
    };
    (terceras(listas), ...);
    return r;
  }();
  return t;
}

// Whether the word [inicio, fin) of the scan, of `caracteres` characters, is let through by
// the signal's lengths and third bytes: a word that is not plain ASCII, or is shorter than a
// pair, is.
inline bool posible_por_largos(const LargosDeLaSenal& largos, std::string_view texto, size_t inicio, size_t fin,
                               size_t caracteres) noexcept {
  const size_t largo = fin - inicio;
  if (caracteres != largo || largo < 2) return true;
  const size_t par = LargosPorPar::par_sin_caja(static_cast<unsigned char>(texto[inicio]),
                                                static_cast<unsigned char>(texto[inicio + 1]));
  if ((largos.por_par[par] & LargosPorPar::bit_de_largo(largo)) == 0) return false;
  return largo < 3 ||
         ((largos.terceras[par] >> LargosPorPar::clase_sin_caja(static_cast<unsigned char>(texto[inicio + 2]))) &
          1u) != 0;
}

// Where a signal reads its words: a bare text, or the text of a run, whose word list spares
// the scan most of the text.
struct LecturaDeSenal {
  std::string_view texto;
  const PasadaDeLasReglas* pasada = nullptr;
};

// Whether no entry of the list opens with an ASCII digit, read once per list: a word that
// does, folded, still does, and is no entry of it.
template <const ListaVelada& lista>
bool sin_cifra_inicial() {
  static const bool sin =
      !alguna_entrada_velada(lista, [](std::string_view e) { return !e.empty() && e[0] >= '0' && e[0] <= '9'; });
  return sin;
}

// The word scan of `alguna_palabra` over a run's text, read through the run's word list.
// Every word of the scan lies inside one word of the list, which runs over every letter,
// digit and mark and drops only signs (+ - . / _) at its ends: the scan reads no byte
// between the words of the list, and a word of the list that its shape shows to be ASCII
// letters and digits alone is one word of the scan, taken without reading it. When
// `probar` turns down every word of the scan that opens with an ASCII digit
// (`cifra_inicial_descartada`), a word of the list whose words of the scan all do is passed
// over on its shape: an ASCII one without letters, whose words are its runs of digits, or
// one of letters and digits alone that opens with a digit.
// `largos`, the signal's lengths, must turn down only words of ASCII letters and digits
// alone that `probar` turns down, and its shortest word only words that it turns down as
// too short.
template <typename Prueba>
bool alguna_palabra_leida(const LecturaDeSenal& l, bool cifra_inicial_descartada, const LargosDeLaSenal& largos,
                          Prueba&& probar) {
  // Before the word stage, or for a text of no words, the scan reads the text itself.
  if (l.pasada == nullptr || l.pasada->palabras.empty()) return alguna_palabra(l.texto, probar);
  const PasadaDeLasReglas& p = *l.pasada;
  const bool con_formas = p.formas.size() == p.palabras.size();
  constexpr uint16_t kLetrasYCifras = kRasgoCifra | kRasgoMayuscula | kRasgoMinuscula;
  const size_t minimo = largos.minimo;
  // Read through locals: the test called per word could otherwise, for all the compiler
  // knows, change the lists, which would then be read again for every word.
  const TramoDePalabra* const palabras = p.palabras.data();
  const FormaDePalabra* const formas = p.formas.data();
  const size_t cuantas = p.palabras.size();
  for (size_t i = 0; i < cuantas; ++i) {
    const TramoDePalabra w = palabras[i];
    if (con_formas) {
      const FormaDePalabra f = formas[i];
      if (f.largo < minimo) continue;
      const uint16_t bytes = f.rasgos & kRasgosDeLosBytes;
      if (cifra_inicial_descartada &&
          ((bytes & (kRasgoMayuscula | kRasgoMinuscula | kRasgoNoAscii)) == 0 ||
           ((bytes & ~kLetrasYCifras) == 0 && (f.rasgos & kRasgoEmpiezaPorCifra) != 0)))
        continue;
      if ((bytes & ~kLetrasYCifras) == 0) {
        if (posible_por_largos(largos, l.texto, w.inicio, w.fin, w.fin - w.inicio) &&
            probar(w.inicio, w.fin, w.fin - w.inicio))
          return true;
        continue;
      }
      if ((bytes & (kLetrasYCifras | kRasgoNoAscii)) == 0) continue;  // signs alone
    }
    if (alguna_palabra(l.texto.substr(0, w.fin), probar, w.inicio)) return true;
  }
  return false;
}

// Whether the word [inicio, fin) of the scan, of `caracteres` characters, folded with
// `plegar_alfanumerico`, is an entry of the list; bounds in bytes. Inlined in each scan, as
// it was written there: a call per word of a text would cost more than most of its tests.
[[gnu::always_inline]] inline bool palabra_en_la_lista(std::string_view texto, size_t inicio, size_t fin,
                                                       size_t caracteres, const ListaVelada& lista,
                                                       const LargosPorPar& primeras, size_t minimo, size_t maximo) {
  const size_t largo = fin - inicio;
  if (largo < minimo || largo > maximo) return false;
  // An ASCII letter first stays first, in lower case, when the word is folded: a word that
  // no entry begins with as it does is not folded at all.
  const char primera = texto[inicio];
  if (es_letra_ascii(primera) && ((lista.iniciales >> ((primera | 0x20) - 'a')) & 1u) == 0) return false;
  const std::string_view w = texto.substr(inicio, largo);
  if (caracteres == largo && largo <= kPalabraCorta) {
    // Plain ASCII letters and digits fold to themselves in lower case: no string is made.
    if (largo >= 2 && !primeras.posible(a_minuscula_ascii(w[0]), a_minuscula_ascii(w[1]), largo)) return false;
    char plegada[kPalabraCorta];
    for (size_t k = 0; k < largo; ++k) plegada[k] = a_minuscula_ascii(w[k]);
    return buscar_en_lista_velada(lista, std::string_view(plegada, largo)).has_value();
  }
  if (const size_t par = LargosPorPar::par_plegado(texto, inicio, fin);
      par != LargosPorPar::kSinPar && !primeras.posible_plegada(par, caracteres))
    return false;
  return buscar_en_lista_velada(lista, plegar_alfanumerico(w)).has_value();
}

// The word scan of the signals that fold with `plegar_alfanumerico`; bounds in bytes.
// `sin_cifra` tells that no entry of the list opens with a digit: no word that does is one.
bool palabra_de_la_lista(const LecturaDeSenal& l, const ListaVelada& lista, const LargosPorPar& primeras,
                         size_t minimo, size_t maximo, bool sin_cifra, const LargosDeLaSenal& largos) {
  return alguna_palabra_leida(l, sin_cifra, largos, [&](size_t inicio, size_t fin, size_t caracteres) {
    return palabra_en_la_lista(l.texto, inicio, fin, caracteres, lista, primeras, minimo, maximo);
  });
}

// The words of the scan in [desde, hasta), as `alguna_palabra` reads them over the text cut
// at `hasta`, each handed to `probar(inicio, fin, caracteres, plegados, primeras)` with the
// length of its fold by `plegar_alfanumerico` and the first three bytes of that fold (those
// there are), case aside. Every ASCII byte of a word of the scan is a letter or digit, which
// the fold keeps, and every other character of it is decoded by the scan anyway, where its
// fold is taken: what the group's tables ask of a fold is known without a second reading of
// the word, and most words are turned down on it before any fold is made.
template <typename Prueba>
[[gnu::always_inline]] inline void palabras_de_la_ficha(std::string_view texto, size_t desde, size_t hasta,
                                                        Prueba&& probar) {
  const std::string_view cortado = texto.substr(0, hasta);
  const auto* const d = reinterpret_cast<const unsigned char*>(cortado.data());
  constexpr size_t kPrimeras = 3;
  size_t pos = desde;
  for (;;) {
    for (;;) {
      while (pos < hasta && kClasesDeBytesDePalabra[d[pos]] == 0) ++pos;
      if (pos >= hasta) return;
      if (kClasesDeBytesDePalabra[d[pos]] == 1) break;
      size_t siguiente = 0;
      if (es_letra_o_cifra(leer_caracter_no_ascii(cortado, pos, &siguiente))) break;
      pos = siguiente;
    }
    const size_t inicio = pos;
    size_t caracteres = 0, plegados = 0;
    // A word that opens with three ASCII bytes or more, most of them, has them as its fold's
    // first bytes where it stands; the others gather theirs here.
    char propias[kPrimeras];
    const char* primeras = propias;
    for (;;) {
      const size_t tramo = pos;
      while (pos < hasta && kClasesDeBytesDePalabra[d[pos]] == 1) ++pos;
      if (plegados < kPrimeras) {
        if (plegados == 0 && pos - tramo >= kPrimeras)
          primeras = cortado.data() + tramo;
        else
          for (size_t b = tramo; b < pos && plegados + (b - tramo) < kPrimeras; ++b)
            propias[plegados + (b - tramo)] = static_cast<char>(d[b]);
      }
      caracteres += pos - tramo;
      plegados += pos - tramo;
      if (pos >= hasta || kClasesDeBytesDePalabra[d[pos]] == 0) break;
      size_t siguiente = 0;
      const char32_t c = leer_caracter_no_ascii(cortado, pos, &siguiente);
      if (!es_letra_o_cifra(c)) break;
      // The fold keeps one ASCII letter or digit of a character at most, and nothing else.
      const char32_t plegado = plegar_caracter_no_ascii(c);
      if (es_alfanumerico_ascii(plegado)) {
        if (plegados < kPrimeras) propias[plegados] = static_cast<char>(plegado);
        ++plegados;
      }
      pos = siguiente;
      ++caracteres;
    }
    probar(inicio, pos, caracteres, plegados, primeras);
  }
}

// The signals whose lists a run reads together: those asked of the same texts most (the
// New Zealand plates, the Canadian numbers, the Costa Rican identity numbers), each of
// which would read every word of a text without its words alone. Their literals and lists
// are those of `nueva_zelanda`, `canada` and `costa_rica` below, which read alone.
struct SenalDelGrupo {
  bool (*literales)(std::string_view texto) noexcept;
  const ListaVelada& lista;
  const LargosPorPar& primeras;
  size_t minimo, maximo;
};
enum : size_t { kDeNuevaZelanda, kDeCanada, kDeCostaRica, kDelGrupo };

const std::array<SenalDelGrupo, kDelGrupo>& grupo() {
  static const std::array<SenalDelGrupo, kDelGrupo> g = {{
      {[](std::string_view t) noexcept { return contiene_alguno(t, {"+64 ", "NZ$"}); }, datos::senales_nueva_zelanda,
       pares_de_la_lista<datos::senales_nueva_zelanda>(), 3, 12},
      {[](std::string_view) noexcept { return false; }, datos::senales_canada,
       pares_de_la_lista<datos::senales_canada>(), 4, 12},
      {[](std::string_view t) noexcept { return contiene_alguno(t, {"+506", "\xE2\x82\xA1"}); },
       datos::senales_costa_rica, pares_de_la_lista<datos::senales_costa_rica>(), 4, 14},
  }};
  return g;
}

// For each first pair, the lengths at which an entry of some list of the group opens with
// it: the one test that turns down most words for all the lists at once. A word's fold,
// the key its lookups take, is an entry only with the entry's length and first pair, be the
// word plain ASCII (its fold is itself lowered) or not.
struct PosiblesDelGrupo {
  uint64_t largos[LargosPorPar::kClases * LargosPorPar::kClases] = {};
  PosiblesDelGrupo() {
    for (const SenalDelGrupo& s : grupo())
      for (size_t k = 0; k < std::size(largos); ++k) largos[k] |= s.primeras.largos_en(k);
    for (char c = '0'; c <= '9'; ++c)
      for (size_t k = LargosPorPar::par(c, 'a'); k < LargosPorPar::par(c, 'a') + LargosPorPar::kClases; ++k)
        if (largos[k] != 0) sin_cifra_inicial = false;
    for (const SenalDelGrupo& s : grupo()) {
      minimo = std::min(minimo, s.minimo);
      maximo = std::max(maximo, s.maximo);
      mas_corta = std::min<size_t>(mas_corta, s.lista.mas_corta);
      alguna_entrada_velada(s.lista, [&](std::string_view e) {
        if (e.size() >= 3)
          terceras[LargosPorPar::par_sin_caja(static_cast<unsigned char>(e[0]), static_cast<unsigned char>(e[1]))] |=
              uint64_t{1} << LargosPorPar::clase_sin_caja(static_cast<unsigned char>(e[2]));
        if (std::any_of(e.begin(), e.end(), [](char c) { return es_cifra_ascii(c); })) sin_cifras = false;
        return false;
      });
    }
  }
  // For each first pair, the classes of the third byte of the entries that open with it: a
  // fold of three bytes or more that passes its pair and length is still no entry when none
  // of them goes on with its third byte.
  uint64_t terceras[LargosPorPar::kClases * LargosPorPar::kClases] = {};
  static_assert(LargosPorPar::kClases <= 64, "a third byte's class is one bit of a word");
  // No entry opens with a digit: a word of the list of ASCII letters and digits alone that
  // does is turned down by its shape.
  bool sin_cifra_inicial = true;
  // No entry holds a digit: nor does the fold of a word that is one, and a word of the list
  // of ASCII letters and digits alone that holds one, its own fold but for the case, is
  // turned down by its shape.
  bool sin_cifras = true;
  // The shortest and the longest word some list of the group takes, in bytes: every word of
  // the scan lies inside one word of the run's list, so a shorter one of the list holds none.
  size_t minimo = SIZE_MAX, maximo = 0;
  // The shortest entry of the group's lists: no shorter fold is one.
  size_t mas_corta = SIZE_MAX;
};

const PosiblesDelGrupo& posibles_del_grupo() {
  static const PosiblesDelGrupo p;
  return p;
}

// The lists of the group not in `halladas` that hold the word [inicio, fin) of the scan, of
// `caracteres` characters, folded, and within whose bounds its length lies, one bit each.
// Out of line: asked only of the few words that the group's tables let by.
[[gnu::noinline]] uint32_t listas_con_la_palabra(std::string_view texto, size_t inicio, size_t fin,
                                                 size_t caracteres, uint32_t halladas) {
  const size_t largo = fin - inicio;
  // Plain ASCII letters and digits fold to themselves in lower case: no string is made.
  char bajada[kPalabraCorta];
  std::string plegada_larga;
  std::string_view plegada;
  if (caracteres == largo && largo <= kPalabraCorta) {
    for (size_t b = 0; b < largo; ++b) bajada[b] = a_minuscula_ascii(texto[inicio + b]);
    plegada = std::string_view(bajada, largo);
  } else {
    plegada_larga = plegar_alfanumerico(texto.substr(inicio, largo));
    plegada = plegada_larga;
  }
  uint32_t con_ella = 0;
  const std::array<SenalDelGrupo, kDelGrupo>& g = grupo();
  for (size_t j = 0; j < g.size(); ++j) {
    const SenalDelGrupo& s = g[j];
    if ((halladas & (uint32_t{1} << j)) != 0 || largo < s.minimo || largo > s.maximo || !s.primeras.posible(plegada))
      continue;
    if (buscar_en_lista_velada(s.lista, plegada).has_value()) con_ella |= uint32_t{1} << j;
  }
  return con_ella;
}

// Adds to `halladas` the lists of the group that hold the word [inicio, fin) of the scan, of
// `caracteres` characters, whose fold is `plegados` bytes long and opens with `primeras`
// (those there are, case aside). A word of the scan is an entry of a list of the group when
// its length lies within the list's bounds and its fold is an entry: the fold is made only
// for a word whose fold's length and first bytes pass the group's tables.
[[gnu::always_inline]] inline void probar_en_el_grupo(const PosiblesDelGrupo& posibles, std::string_view texto,
                                                      size_t inicio, size_t fin, size_t caracteres, size_t plegados,
                                                      const char* primeras, uint32_t& halladas) {
  const size_t largo = fin - inicio;
  if (largo < posibles.minimo || largo > posibles.maximo || plegados < posibles.mas_corta) return;
  if (plegados >= 2) {
    const size_t par =
        LargosPorPar::par_sin_caja(static_cast<unsigned char>(primeras[0]), static_cast<unsigned char>(primeras[1]));
    if ((posibles.largos[par] & LargosPorPar::bit_de_largo(plegados)) == 0) return;
    if (plegados >= 3 &&
        ((posibles.terceras[par] >> LargosPorPar::clase_sin_caja(static_cast<unsigned char>(primeras[2]))) & 1u) == 0)
      return;
  }
  halladas |= listas_con_la_palabra(texto, inicio, fin, caracteres, halladas);
}

// Whether a word of list k of the group stands in the run's words. The first signal of the
// group asked reads on until its own list is met, trying each word read against every list
// of the group not met yet, so that where it stops the answer of each list over the words
// read is known; one asked later reads on from there. No word is read twice, and none past
// where the last signal asked met its word. Another word list starts the reading again.
bool palabra_del_grupo(const PasadaDeLasReglas& p, size_t k) {
  RespuestasDeSenales::LecturaEnComun& l = p.senales.lectura_en_comun;
  if (l.palabras != p.palabras.data() || l.cuantas != p.palabras.size())
    l = {p.palabras.data(), p.palabras.size(), 0, 0};
  const bool con_formas = p.formas.size() == p.palabras.size();
  const uint32_t bit = uint32_t{1} << k;
  const std::string_view texto = p.texto;
  const PosiblesDelGrupo& posibles = posibles_del_grupo();
  constexpr uint16_t kLetrasYCifras = kRasgoCifra | kRasgoMayuscula | kRasgoMinuscula;
  const size_t cuantas = p.palabras.size();
  const TramoDePalabra* const palabras = p.palabras.data();
  const FormaDePalabra* const formas = p.formas.data();
  const auto* const bytes = reinterpret_cast<const unsigned char*>(texto.data());
  const size_t minimo = posibles.minimo;
  const bool sin_cifra_inicial = posibles.sin_cifra_inicial;
  // The shape bits of a word of the list that is not turned down on its first pair alone: a
  // sign or a byte from 0x80 sends it to the scan's words, and a digit, when no entry holds
  // one, turns it down.
  constexpr uint16_t kSignosOAltos = kRasgosDeLosBytes & ~kLetrasYCifras;
  const uint16_t fuera_del_par = kSignosOAltos | (posibles.sin_cifras ? kRasgoCifra : 0);
  RespuestasPorPalabra<> vistas;
  while ((l.halladas & bit) == 0 && l.leidas < cuantas) {
    if (con_formas) {
      // Most words of a text are turned down on their shape alone: they are passed over in
      // a loop of its own, on locals, before any word is read.
      size_t i = l.leidas;
      for (; i < cuantas; ++i) {
        const FormaDePalabra f = formas[i];
        if (f.largo < minimo) continue;
        if ((f.rasgos & fuera_del_par) == 0) {
          // A word of the list of ASCII letters and digits alone is one word of the scan,
          // turned down here on its first pair and length as the scan's own first test
          // would. When no entry opens with a digit, no pair of a digit has a length, so
          // one that opens with a digit is turned down by the same test. A length from 64
          // on is read as another below it: such a word may be let by here, and is turned
          // down by the test of its words.
          const unsigned char* const w = bytes + palabras[i].inicio;
          const size_t par = LargosPorPar::par_sin_caja(w[0], w[1]);
          if (((posibles.largos[par] >> (f.largo % 64)) & 1u) == 0) continue;
          // Every list of the group takes three bytes at least: the word has a third.
          if (((posibles.terceras[par] >> LargosPorPar::clase_sin_caja(w[2])) & 1u) == 0) continue;
          break;
        }
        if ((f.rasgos & kSignosOAltos) == 0) continue;  // letters and digits, when no entry holds a digit
        // An ASCII word without letters holds only runs of digits as words of the scan, split
        // by its signs: when no entry opens with a digit, none of them is one.
        if (sin_cifra_inicial && (f.rasgos & (kRasgoMayuscula | kRasgoMinuscula | kRasgoNoAscii)) == 0) continue;
        break;
      }
      l.leidas = i;
      if (i == cuantas) break;
    }
    const TramoDePalabra w = palabras[l.leidas];
    const uint16_t de_sus_bytes = con_formas ? formas[l.leidas].rasgos & kRasgosDeLosBytes : kRasgosDeLosBytes;
    // What a word adds to the lists met depends on its bytes alone, and the words let by are
    // mostly the same few through a text (words past ASCII, with signs): a word read before in
    // this reading has added its lists, and is passed over.
    vistas.de(
        texto.substr(w.inicio, w.fin - w.inicio),
        [&](std::string_view) {
          if ((de_sus_bytes & ~kLetrasYCifras) == 0) {
            // Letters and digits alone: one word of the scan, the first bytes of its fold its own.
            const size_t largo = w.fin - w.inicio;
            probar_en_el_grupo(posibles, texto, w.inicio, w.fin, largo, largo, texto.data() + w.inicio, l.halladas);
          } else if ((de_sus_bytes & (kLetrasYCifras | kRasgoNoAscii)) != 0) {  // not signs alone
            palabras_de_la_ficha(texto, w.inicio, w.fin,
                                 [&](size_t inicio, size_t fin, size_t caracteres, size_t plegados, const char* primeras) {
                                   probar_en_el_grupo(posibles, texto, inicio, fin, caracteres, plegados, primeras,
                                                      l.halladas);
                                 });
          }
          return true;
        },
        texto.data() + texto.size());
    ++l.leidas;
  }
  return (l.halladas & bit) != 0;
}

// The run's answer of `senal`, as `con_recuerdo` gives it. The rules ask for it at every
// candidate, and only the first question evaluates it: the slot is read here, without the
// frame the evaluation needs, which is called out of line.
template <typename Evaluacion>
[[gnu::noinline]] bool evaluar_con_recuerdo(const PasadaDeLasReglas& p, SenalDePais senal, Evaluacion& evaluar) {
  return con_recuerdo(p, senal, evaluar);
}
template <typename Evaluacion>
[[gnu::always_inline]] inline bool respuesta_de_la_pasada(const PasadaDeLasReglas& p, SenalDePais senal,
                                                          Evaluacion&& evaluar) {
  if (p.senales.recordar) {
    const RespuestaDeSenal r = p.senales.huecos[static_cast<size_t>(senal)];
    if (r != RespuestaDeSenal::kDesconocida) return r == RespuestaDeSenal::kSi;
  }
  return evaluar_con_recuerdo(p, senal, evaluar);
}

// The evaluation of signal k of the group, or `sola()` (the signal read alone) before the
// word stage and in a run that keeps no answers, which keeps no reading either.
template <typename Sola>
bool senal_del_grupo(const PasadaDeLasReglas& p, size_t k, Sola&& sola) {
  if (p.palabras.empty() || !p.senales.recordar) return sola();
  return grupo()[k].literales(p.texto) || palabra_del_grupo(p, k);
}

// The signals made of plain literals and the word scan.
template <const ListaVelada& lista, size_t minimo, size_t maximo>
bool senal_de_literales_y_palabras(const LecturaDeSenal& l, std::initializer_list<std::string_view> literales) {
  return contiene_alguno(l.texto, literales) ||
         palabra_de_la_lista(l, lista, pares_de_la_lista<lista>(), minimo, maximo, sin_cifra_inicial<lista>(),
                             largos_de_la_senal<minimo, maximo, lista>());
}

// The signals whose telephone prefix must be followed by a separator and a digit.
template <const ListaVelada& lista, size_t minimo, size_t maximo>
bool senal_de_prefijo_y_palabras(const LecturaDeSenal& l, std::string_view prefijo, bool parentesis_tras_separador) {
  return prefijo_con_separador(l.texto, prefijo, parentesis_tras_separador) ||
         palabra_de_la_lista(l, lista, pares_de_la_lista<lista>(), minimo, maximo, sin_cifra_inicial<lista>(),
                             largos_de_la_senal<minimo, maximo, lista>());
}

bool nueva_zelanda(const LecturaDeSenal& l) {
  return senal_de_literales_y_palabras<datos::senales_nueva_zelanda, 3, 12>(l, {"+64 ", "NZ$"});
}

bool singapur(const LecturaDeSenal& l) {
  return senal_de_literales_y_palabras<datos::senales_singapur, 3, 13>(l, {"+65 ", "S$"});
}

bool monaco(const LecturaDeSenal& l) {
  return senal_de_literales_y_palabras<datos::senales_monaco, 4, 12>(l, {"+377", "00 377", "Monte-Carlo"});
}

bool belgica(const LecturaDeSenal& l) {
  return senal_de_prefijo_y_palabras<datos::senales_belgica, 3, 13>(l, "+32", true);
}

bool canada(const LecturaDeSenal& l) { return senal_de_literales_y_palabras<datos::senales_canada, 4, 12>(l, {}); }

bool austria(const LecturaDeSenal& l) {
  return senal_de_prefijo_y_palabras<datos::senales_austria, 3, 20>(l, "+43", false);
}

bool luxemburgo(const LecturaDeSenal& l) {
  return senal_de_literales_y_palabras<datos::senales_luxemburgo, 4, 15>(l, {"+352", "00352", "Grand-Duch\xC3\xA9"});
}

bool costa_rica(const LecturaDeSenal& l) {
  // "\u20A1" is the colon sign.
  return senal_de_literales_y_palabras<datos::senales_costa_rica, 4, 14>(l, {"+506", "\xE2\x82\xA1"});
}

template <const ListaVelada& lista>
bool descartada_por_cifra(std::string_view texto, size_t inicio) {
  return es_cifra_ascii(texto[inicio]) && sin_cifra_inicial<lista>();
}

bool panama(const LecturaDeSenal& l) {
  const std::string_view texto = l.texto;
  const LargosDeLaSenal& largos = largos_de_la_senal<4, 10, datos::senales_panama>();
  return contiene_alguno(texto, {"B/.", "+507"}) ||
         alguna_palabra_leida(l, sin_cifra_inicial<datos::senales_panama>(), largos, [&](size_t inicio, size_t fin, size_t caracteres) {
           return caracteres >= 4 && caracteres <= 10 && !descartada_por_cifra<datos::senales_panama>(texto, inicio) &&
                  posible_por_largos(largos, texto, inicio, fin, caracteres) &&
                  buscar_plegado_en_lista_velada(datos::senales_panama, texto.substr(inicio, fin - inicio));
         });
}

bool uruguay(const LecturaDeSenal& l) {
  const std::string_view texto = l.texto;
  const LargosDeLaSenal& largos = largos_de_la_senal<4, 10, datos::senales_uruguay>();
  return alguna_palabra_leida(l, sin_cifra_inicial<datos::senales_uruguay>(), largos, [&](size_t inicio, size_t fin, size_t caracteres) {
    return caracteres >= 4 && caracteres <= 10 && !descartada_por_cifra<datos::senales_uruguay>(texto, inicio) &&
           posible_por_largos(largos, texto, inicio, fin, caracteres) &&
           buscar_plegado_en_lista_velada(datos::senales_uruguay, texto.substr(inicio, fin - inicio));
  });
}

bool peru(const LecturaDeSenal& l) {
  const std::string_view texto = l.texto;
  const LargosDeLaSenal& largos = largos_de_la_senal<4, 9, datos::senales_peru, datos::senales_peru_con_mayuscula>();
  return alguna_palabra_leida(l, sin_cifra_inicial<datos::senales_peru>(), largos, [&](size_t inicio, size_t fin, size_t caracteres) {
    if (caracteres < 4 || caracteres > 9) return false;
    // A digit is no capital either: the second list needs one.
    if (descartada_por_cifra<datos::senales_peru>(texto, inicio)) return false;
    if (!posible_por_largos(largos, texto, inicio, fin, caracteres)) return false;
    const std::string_view palabra = texto.substr(inicio, fin - inicio);
    if (buscar_plegado_en_lista_velada(datos::senales_peru, palabra)) return true;
    size_t siguiente = 0;
    return es_caracter_mayuscula(leer_caracter(palabra, 0, &siguiente)) &&
           buscar_plegado_en_lista_velada(datos::senales_peru_con_mayuscula, palabra);
  });
}

}  // namespace

// The country rules and the character tests of the packs fold identically; one routine.
std::string plegar_alfanumerico(std::string_view texto) { return plegar_a_letras_y_cifras_ascii(texto); }

bool senales_de_nueva_zelanda(std::string_view texto) { return nueva_zelanda({texto}); }

bool senales_de_singapur(std::string_view texto) { return singapur({texto}); }

bool senales_de_monaco(std::string_view texto) { return monaco({texto}); }

bool senales_de_belgica(std::string_view texto) { return belgica({texto}); }

bool senales_de_canada(std::string_view texto) { return canada({texto}); }

bool senales_de_austria(std::string_view texto) { return austria({texto}); }

bool senales_de_luxemburgo(std::string_view texto) { return luxemburgo({texto}); }

bool senales_de_peru(std::string_view texto) { return peru({texto}); }

bool senales_de_irlanda(std::string_view texto) {
  return buscar_literal(texto, "+353") != std::string_view::npos || alguna_palabra(texto, [&](size_t inicio, size_t fin, size_t) {
           if (fin - inicio < 3 || fin - inicio > 10) return false;
           return buscar_en_lista_velada(datos::senales_irlanda, plegar_texto_simple(texto.substr(inicio, fin - inicio)))
               .has_value();
         });
}

bool senales_de_costa_rica(std::string_view texto) { return costa_rica({texto}); }

bool senales_de_panama(std::string_view texto) { return panama({texto}); }

bool senales_de_uruguay(std::string_view texto) { return uruguay({texto}); }

bool senales_de_nueva_zelanda(const PasadaDeLasReglas& p) {
  return respuesta_de_la_pasada(p, SenalDePais::kNuevaZelanda, [&] {
    return senal_del_grupo(p, kDeNuevaZelanda, [&] { return nueva_zelanda({p.texto, &p}); });
  });
}
bool senales_de_singapur(const PasadaDeLasReglas& p) {
  return respuesta_de_la_pasada(p, SenalDePais::kSingapur, [&] { return singapur({p.texto, &p}); });
}
bool senales_de_monaco(const PasadaDeLasReglas& p) {
  return respuesta_de_la_pasada(p, SenalDePais::kMonaco, [&] { return monaco({p.texto, &p}); });
}
bool senales_de_belgica(const PasadaDeLasReglas& p) {
  return respuesta_de_la_pasada(p, SenalDePais::kBelgica, [&] { return belgica({p.texto, &p}); });
}
bool senales_de_canada(const PasadaDeLasReglas& p) {
  return respuesta_de_la_pasada(p, SenalDePais::kCanada, [&] {
    return senal_del_grupo(p, kDeCanada, [&] { return canada({p.texto, &p}); });
  });
}
bool senales_de_austria(const PasadaDeLasReglas& p) {
  return respuesta_de_la_pasada(p, SenalDePais::kAustria, [&] { return austria({p.texto, &p}); });
}
bool senales_de_luxemburgo(const PasadaDeLasReglas& p) {
  return respuesta_de_la_pasada(p, SenalDePais::kLuxemburgo, [&] { return luxemburgo({p.texto, &p}); });
}
bool senales_de_peru(const PasadaDeLasReglas& p) {
  return respuesta_de_la_pasada(p, SenalDePais::kPeru, [&] { return peru({p.texto, &p}); });
}
bool senales_de_irlanda(const PasadaDeLasReglas& p) {
  return respuesta_de_la_pasada(p, SenalDePais::kIrlanda, [&] { return senales_de_irlanda(p.texto); });
}
bool senales_de_costa_rica(const PasadaDeLasReglas& p) {
  return respuesta_de_la_pasada(p, SenalDePais::kCostaRica, [&] {
    return senal_del_grupo(p, kDeCostaRica, [&] { return costa_rica({p.texto, &p}); });
  });
}
bool senales_de_panama(const PasadaDeLasReglas& p) {
  return respuesta_de_la_pasada(p, SenalDePais::kPanama, [&] { return panama({p.texto, &p}); });
}
bool senales_de_uruguay(const PasadaDeLasReglas& p) {
  return respuesta_de_la_pasada(p, SenalDePais::kUruguay, [&] { return uruguay({p.texto, &p}); });
}

}  // namespace motor
