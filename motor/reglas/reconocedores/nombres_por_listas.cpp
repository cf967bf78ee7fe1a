#include "motor/reglas/reconocedores/nombres_por_listas.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "motor/comun/hash.h"
#include "motor/comun/utf8.h"
#include "motor/datos/codigos_de_categoria.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/reglas/reconocedores/letras_del_texto.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/reglas/reconocedores/palabras_de_nombre.h"
#include "motor/reglas/reconocedores/predicados_de_forma.h"
#include "motor/texto/bytes_iguales.h"
#include "motor/texto/huellas.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// A name of more words than this is a heading or a table row, not a person; the bound also
// keeps every walk over a long run of capitalised words short.
constexpr size_t kPalabrasDeUnNombre = 10;
constexpr size_t kAntesDeLosRotulos = 24;   // characters
constexpr size_t kAntesDelContexto = 32;
constexpr size_t kAntesDelRotuloConDosPuntos = 40;
constexpr size_t kAntesDeLaEtiqueta = 160;

// Moves back at most `caracteres` bytes from `pos` (never before `limite`), to a character
// boundary: a look-back of so many characters that costs nothing per character, and never
// reaches further than that many characters would.
size_t retroceder_caracteres(std::string_view texto, size_t pos, size_t caracteres, size_t limite = 0) noexcept {
  size_t r = pos - std::min(pos - std::min(pos, limite), caracteres);
  while (r < pos && (static_cast<unsigned char>(texto[r]) & 0xC0) == 0x80) ++r;
  return r;
}

// Spaces and tabs only, tested byte by byte: the gaps asked about are a byte or two long.
bool solo_espacios(std::string_view h) noexcept {
  for (const char c : h)
    if (c != ' ' && c != '\t') return false;
  return true;
}

// The gaps a name's words are told apart by, compared byte by byte in line: a comparison with
// a literal calls memcmp for each gap.
bool es_espacio_solo(std::string_view h) noexcept { return h.size() == 1 && h[0] == ' '; }
bool es_punto_y_espacio(std::string_view h) noexcept { return h.size() == 2 && h[0] == '.' && h[1] == ' '; }
bool es_coma_y_espacio(std::string_view h) noexcept { return h.size() == 2 && h[0] == ',' && h[1] == ' '; }

// Every joint of two surnames opens with a hyphen or the first byte of U+2010 and U+2011: most
// gaps leave on it, with no call.
[[gnu::always_inline]] inline bool puede_unir_apellidos(std::string_view h) noexcept {
  return !h.empty() && (h[0] == '-' || h[0] == '\xE2');
}

bool en_lista(const ListaVelada& lista, std::string_view w) noexcept { return buscar_palabra_corta_en_lista_velada(lista, w); }

// A word looked up folded to a-z (`buscar_palabra_corta_en_lista_velada`), turned away first by
// the list's lengths by first two bytes when it is all ASCII. Asked only when a word's text is
// new, out of line: the word tests that inline it stay short for the texts already answered.
template <const ListaVelada& kLista>
[[gnu::noinline]] bool en_lista_por_pares(std::string_view w) noexcept {
  return palabra_posible(pares_de_la_lista<kLista>(), w) && en_lista(kLista, w);
}

// The occupied ranges sorted by start, with the largest end up to each one: a range
// overlaps when some range starting before its end reaches past its start.
struct Rangos {
  std::vector<RangoDeBytes> r;
  std::vector<uint64_t> fin_mayor;

  void preparar() {
    const auto antes = [](const RangoDeBytes& a, const RangoDeBytes& b) {
      return a.inicio != b.inicio ? a.inicio < b.inicio : a.fin < b.fin;
    };
    // The spans mostly come in order already: a check is one walk, a sort is many.
    if (!std::is_sorted(r.begin(), r.end(), antes)) std::sort(r.begin(), r.end(), antes);
    fin_mayor.resize(r.size());
    uint64_t m = 0;
    for (size_t k = 0; k < r.size(); ++k) fin_mayor[k] = m = std::max(m, r[k].fin);
  }
  // The ranges asked about come in text order, a name's length back at most: the count of
  // ranges starting before `b` is walked to from the last one's, a step or two, where a
  // search of all the ranges takes some fifteen.
  [[gnu::always_inline]] bool solapa(uint64_t a, uint64_t b) const noexcept {
    size_t antes = cursor_;
    while (antes < r.size() && r[antes].inicio < b) ++antes;
    while (antes > 0 && r[antes - 1].inicio >= b) --antes;
    cursor_ = antes;
    return antes > 0 && fin_mayor[antes - 1] > a;
  }
  mutable size_t cursor_ = 0;  // the count of ranges that start before the last range's end
};

bool palabra_de_nombre_sin_veto(std::string_view w) noexcept {
  if (!empieza_por_mayuscula(w) && !es_mayuscula_sola(w)) return false;
  return !en_lista_por_pares<datos::vetadas_para_nombre>(w);
}

// The byte range of words [f, l] of the `n` words that `w(k)` gives, widened over hyphen joins
// to capitalised words of the same capital state `c`: up to three forward, then up to two
// backward.
template <typename Palabra>
RangoDeBytes extender_por_guiones_en(std::string_view texto, size_t n, Palabra&& w, size_t f, size_t l, bool c) {
  const auto txt = [&](size_t k) { return texto_de_la_palabra(texto, w(k)); };
  const auto union_tras = [&](size_t k) {
    return es_union_de_apellidos(texto.substr(w(k).fin, w(k + 1).inicio - w(k).fin));
  };
  const auto cabe = [&](size_t k) { return empieza_por_mayuscula(txt(k)) && todo_en_mayusculas(txt(k)) == c; };
  for (int k = 0; k < 3 && l + 1 < n && union_tras(l) && cabe(l + 1); ++k) ++l;
  for (int k = 0; k < 2 && f > 0 && union_tras(f - 1) && cabe(f - 1); ++k) --f;
  return {w(f).inicio, w(l).fin};
}

// The candidate walk over the letter runs of one text.
class Detector {
 public:
  Detector(std::string_view texto, std::vector<LetrasDelTexto> w)
      : t_(texto), w_(std::move(w)), memo_(w_.size(), 0), id_(w_.size(), 0) {
    // A text of names met once each numbers a text for every few words: the lists of texts
    // are made that long at once, so that their growth copies nothing. Room not used is
    // never touched.
    const size_t previstos = w_.size() / 2;
    textos_.reserve(previstos);
    huellas_.reserve(previstos);
    del_texto_.reserve(previstos);
    huellas_de_los_textos_.reserve(previstos);
  }

  // The word tests a run asks of its words again and again, worked out once per word.
  bool conocida(size_t k) const { return memo_del_texto(k, 0, [&] { return es_palabra_conocida(txt(k)); }); }
  bool corriente(size_t k) const { return memo_del_texto(k, 2, [&] { return es_palabra_corriente(txt(k)); }); }
  bool sin_veto(size_t k) const {
    // A word whose first byte is ASCII and no capital is neither capitalised nor a lone capital.
    const std::string_view w = txt(k);
    if (w.empty() || (static_cast<unsigned char>(w[0]) < 0x80 && !es_mayuscula_ascii(w[0]))) return false;
    return memo_del_texto(k, 4, [&] { return palabra_de_nombre_sin_veto(w); });
  }
  // A word of either list the look-back before a trigger asks about (most words are neither).
  bool de_contexto(size_t k) const {
    return memo_del_texto(k, 6, [&] { return de_contexto_nuevo(k); });
  }
  // Asked once per text, out of line: the look-back walk inlines only the memo.
  [[gnu::noinline]] bool de_contexto_nuevo(size_t k) const { return no_es_de_persona(k) || referencia(k); }
  // Each list apart, kept by text too: a context word in the window is asked which one it is
  // by every candidate whose window holds it.
  bool no_es_de_persona(size_t k) const {
    return memo_del_texto(k, 38, [&] { return en_lista_por_pares<datos::contexto_que_no_es_de_persona>(txt(k)); });
  }
  bool referencia(size_t k) const {
    return memo_del_texto(k, 40, [&] { return en_lista_por_pares<datos::referencias_ante_nombre>(txt(k)); });
  }

  size_t cuantas() const noexcept { return w_.size(); }
  // The runs are the text's own letter runs, made from it with the walk: their bounds need
  // no check at every ask.
  std::string_view txt(size_t k) const noexcept { return {t_.data() + w_[k].inicio, w_[k].fin - w_[k].inicio}; }
  // Asked of nearly every gap the walks pass: kept in line however the class's other calls weigh.
  [[gnu::always_inline]] std::string_view hueco(size_t k) const noexcept {  // between word k and word k+1
    return t_.substr(w_[k].fin, w_[k + 1].inicio - w_[k].fin);
  }
  // Three ASCII bytes first are three characters, told with no count: most words open so.
  bool tres_caracteres_o_mas(size_t k) const noexcept {
    const std::string_view w = txt(k);
    if (w.size() < 3) return false;
    if ((static_cast<unsigned char>(w[0]) | static_cast<unsigned char>(w[1]) | static_cast<unsigned char>(w[2])) < 0x80)
      return true;
    return contar_caracteres(w) >= 3;
  }
  // A word whose first byte is ASCII and no capital leaves on that byte, as most do.
  [[gnu::always_inline]] bool cap(size_t k) const noexcept {
    const std::string_view w = txt(k);
    if (!w.empty() && static_cast<unsigned char>(w[0]) < 0x80 && !es_mayuscula_ascii(w[0])) return false;
    // A capital and a small letter, both ASCII, answer as the test would, with no call.
    if (w.size() >= 2 && es_mayuscula_ascii(w[0]) && es_minuscula_ascii(w[1])) return true;
    if (!w.empty() && static_cast<unsigned char>(w[0]) < 0x80) {
      // An ASCII capital alone has no second letter; followed by another ASCII byte that is no
      // small letter, the word is capitalised only when all in capitals, which the run asks of
      // it anyway.
      if (w.size() == 1) return false;
      if (static_cast<unsigned char>(w[1]) < 0x80) return mayus(k);
    }
    return memo(k, 12, [&] { return empieza_por_mayuscula(w); });
  }
  // An ASCII byte that is no capital, first or right after an ASCII first byte, ends the test
  // there: most words are settled so, with no call.
  [[gnu::always_inline]] bool mayus(size_t k) const {
    const std::string_view w = txt(k);
    if (!w.empty() && static_cast<unsigned char>(w[0]) < 0x80 &&
        (!es_mayuscula_ascii(w[0]) || (w.size() >= 2 && static_cast<unsigned char>(w[1]) < 0x80 && !es_mayuscula_ascii(w[1]))))
      return false;
    return memo(k, 14, [&] { return todo_en_mayusculas(w); });
  }
  bool abre(size_t k) const {
    return memo_del_texto(k, 16, [&] { return es_huella_de_nombre_que_abre(huella_del_texto(k)); });
  }
  bool pareja(size_t k) const {
    return memo_del_texto(k, kBitDePareja, [&] { return es_huella_de_apellido_en_pareja(huella_del_texto(k)); });
  }
  bool otra(size_t k) const { return huella_en_la_tabla(datos::huellas_de_otras_palabras_de_nombre, huella_del_texto(k)); }
  bool no_abre(size_t k) const {
    return memo_del_texto(k, 20, [&] { return palabra_en_tabla(datos::huellas_que_no_abren_nombre, txt(k)); });
  }
  bool de_tabla(size_t k) const { return memo_del_texto(k, 8, [&] { return abre(k) || pareja(k) || otra(k); }); }
  // Whether the trigger test found that the word's text opens no name in any context. The
  // mark is the text's alone: a word takes it on with the text's answers when it is numbered,
  // and no test of a word keeps it. A word numbered before its text was marked is tested.
  bool sin_disparo(size_t k) const {
    if (id_[k] == 0) id_del_texto(k);
    return (memo_[k] & kSinDisparo) != 0;
  }
  void marcar_sin_disparo(size_t k) const { del_texto_[id_del_texto(k)] |= kSinDisparo; }
  // Whether the word's text, not a word that opens names, is no surname of the pair table
  // either, asked once the text comes back to the trigger test: a text met once, as most of
  // a varied text's capitalised words are, is not looked up for it.
  bool sin_pareja_si_vuelve(size_t k) const {
    // The word holds the answer when its text had it as the word was numbered.
    if ((memo_[k] & (uint64_t{1} << kBitDePareja)) != 0) return (memo_[k] & (uint64_t{2} << kBitDePareja)) == 0;
    uint64_t& m = del_texto_[id_del_texto(k)];
    if ((m & (uint64_t{1} << kBitDePareja)) == 0) {
      if ((m & kVueltaAlDisparo) == 0) {
        m |= kVueltaAlDisparo;
        return false;
      }
      return !pareja(k);
    }
    return (m & (uint64_t{2} << kBitDePareja)) == 0;
  }
  // Whether word k and the next make a pair of the lists; every candidate over them asks it.
  bool par_con_la_siguiente(size_t k) const { return memo(k, 22, [&] { return par_de_los_textos(k); }); }
  bool en_tablas_fijas(size_t k) const {
    return memo_del_texto(k, 24, [&] { return palabras_en_tablas_fijas(txt(k)); });
  }
  // The two words after a name that make it a firm's ("Ruiz y Asociados"), asked of every name's
  // next two words: kept by text, as the same few words follow name after name.
  bool enlace_ante_empresa(size_t k) const {
    return memo_del_texto(k, 26, [&] { return en_lista_por_pares<datos::enlaces_ante_empresa>(txt(k)); });
  }
  // A word before a trigger that keeps it from opening a name: the same few words stand before
  // name after name.
  bool previa_que_no_abre(size_t k) const {
    return memo_del_texto(k, 36, [&] { return en_lista_por_pares<datos::previas_que_no_abren_nombre>(txt(k)); });
  }
  bool empresa_sin_segundo_apellido(size_t k) const {
    return memo_del_texto(k, 28, [&] { return en_lista_por_pares<datos::no_segundo_apellido_empresas>(txt(k)); });
  }
  // Whether word k may stand before a trigger as the start of its name, but for its case: every
  // candidate of a run of names walks back over the same words, and reads one bit of each.
  bool puede_abrir_antes(size_t k) const {
    return memo(k, 30, [&] {
      return es_espacio_solo(hueco(k)) && cap(k) && !conocida(k) && !corriente(k) && sin_veto(k) && !no_abre(k);
    });
  }
  // Whether word k, in a name's run, is a common word and no particle: each candidate over the
  // run asks it of every word of its name.
  bool corriente_y_no_particula(size_t k) const { return memo(k, 32, [&] { return !particula(k) && corriente(k); }); }
  // Whether word k, not joined to the one before, carries a name on as a word of the tables,
  // but for its case: the tests the end of every name asks of it, read as one bit.
  bool sigue_por_la_tabla(size_t k) const {
    return memo(k, 34, [&] {
      const std::string_view wk = txt(k);
      return !particula(k) && !(es_mayuscula_sola(wk) && k + 1 < w_.size() && es_punto_y_espacio(hueco(k))) && cap(k) &&
             !es_numero_romano(wk) && de_tabla(k);
    });
  }
  // One space, or a full stop and a space after a lone capital (J. García).
  bool sigue(size_t k) const noexcept {
    if (k + 1 >= w_.size()) return false;
    const std::string_view h = hueco(k);
    return es_espacio_solo(h) || (es_punto_y_espacio(h) && es_mayuscula_sola(txt(k)));
  }
  // A conjunction (y, e, i, und) joins two persons far more often than the parts of one name
  // (Ramón y Cajal), so it ends the name instead. A particle may be written with a capital inside
  // a name (Alessandro De Luca, LAURA SÁNCHEZ DE LA FUENTE); the name still ends at its last
  // name word, so a particle never ends it.
  bool particula(size_t k) const {
    return memo_del_texto(k, 10, [&] {
      return (solo_minusculas(txt(k)) || empieza_por_mayuscula(txt(k))) &&
             en_lista_por_pares<datos::particulas_de_nombre>(txt(k)) &&
             !en_lista_por_pares<datos::conjunciones_entre_nombres>(txt(k));
    });
  }
  // A hyphen, on one line or across a break, joins word k to the next.
  bool unida(size_t k) const noexcept {
    return k + 1 < w_.size() && puede_unir_apellidos(hueco(k)) && es_union_de_apellidos(hueco(k));
  }
  TramoDePalabra w(size_t k) const noexcept { return {w_[k].inicio, w_[k].fin}; }
  // The first word from k on that opens with a capital or a byte past ASCII, or `cuantas()`:
  // the words between open with a small ASCII letter, and are read by their first byte alone.
  size_t siguiente_con_mayuscula_o_no_ascii(size_t k) const noexcept {
    const auto* const d = reinterpret_cast<const unsigned char*>(t_.data());
    while (k < w_.size() && d[w_[k].inicio] < 0x80 && !es_mayuscula_ascii(d[w_[k].inicio])) ++k;
    return k;
  }

 private:
  template <typename Prueba>
  bool memo(size_t k, int bit, Prueba&& prueba) const {
    uint64_t& m = memo_[k];
    if (!(m & (uint64_t{1} << bit))) m |= (uint64_t{1} << bit) | (prueba() ? uint64_t{2} << bit : 0u);
    return (m & (uint64_t{2} << bit)) != 0;
  }

  // A test of the word's text alone is also kept by that text: a text that repeats its words
  // (a register, a run of names) pays for each distinct word once, not once per occurrence.
  // The answer is read after the test, which may ask others of the same text.
  template <typename Prueba>
  bool memo_del_texto(size_t k, int bit, Prueba&& prueba) const {
    return memo(k, bit, [&] {
      const uint32_t id = id_del_texto(k);
      if (!(del_texto_[id] & (uint64_t{1} << bit))) {
        const uint64_t r = (uint64_t{1} << bit) | (prueba() ? uint64_t{2} << bit : 0u);
        del_texto_[id] |= r;
      }
      return (del_texto_[id] & (uint64_t{2} << bit)) != 0;
    });
  }
  // The fold's fingerprint of the word's text, by which the three tables of name words are
  // searched: made once per text, however many of them ask.
  uint32_t huella_del_texto(size_t k) const {
    const uint32_t id = id_del_texto(k);
    if (!(del_texto_[id] & kConHuella)) {
      huellas_de_los_textos_[id] = huella32_de_palabra(txt(k));
      del_texto_[id] |= kConHuella;
    }
    return huellas_de_los_textos_[id];
  }
  // The number of the word's distinct text, given on first ask; every later ask reads it inline.
  // The word takes on then what its text has already answered: those bits are the text's
  // alone, and no test kept by the word sets them, so its later asks are answered at once.
  uint32_t id_del_texto(size_t k) const {
    const uint32_t id = id_[k];
    return id != 0 ? id - 1 : dar_id_del_texto(k);
  }
  // A text met a moment ago is found again in a small table kept by a cheap mix of its bytes,
  // before the keyed hash: a missed slot only sends the word on to the open table. Most words
  // asked are such, and their ask costs no call.
  [[gnu::always_inline]] uint32_t dar_id_del_texto(size_t k) const {
    const std::string_view w = txt(k);
    // The first and last eight bytes (or fewer) and the length: the whole word up to 16 bytes,
    // each packed first byte highest. A word is a view into the text, so eight bytes are read
    // at once wherever the text holds them from the word's start.
    uint64_t a = 0, b = 0;
    const size_t m = std::min<size_t>(w.size(), 8);
    if (w.size() >= 8) {
      std::memcpy(&a, w.data(), 8);
      std::memcpy(&b, w.data() + w.size() - 8, 8);
      a = __builtin_bswap64(a);
      b = __builtin_bswap64(b);
    } else if (m > 0 && w.data() + 8 <= t_.data() + t_.size()) {
      std::memcpy(&a, w.data(), 8);
      a = __builtin_bswap64(a) >> (8 * (8 - m));
      b = a;
    } else {
      for (size_t q = 0; q < m; ++q) {
        a = (a << 8) | static_cast<unsigned char>(w[q]);
        b = (b << 8) | static_cast<unsigned char>(w[w.size() - m + q]);
      }
    }
    const uint64_t mezcla_corta = (a ^ (b * 0x9E3779B97F4A7C15ull) ^ w.size()) * 0xD6E8FEB86659FD93ull;
    const auto lugar = static_cast<size_t>(mezcla_corta >> (64 - kBitsDeRecientes));
    Reciente& r = recientes_[lugar];
    if (r.datos != nullptr && r.largo == w.size() && r.a == a && r.b == b &&
        (w.size() <= 16 || std::memcmp(r.datos, w.data(), w.size()) == 0)) {
      id_[k] = r.id + 1;
      memo_[k] |= del_texto_[r.id];
      return r.id;
    }
    return dar_id_nuevo(k, lugar, a, b);
  }
  [[gnu::noinline]] uint32_t dar_id_nuevo(size_t k, size_t lugar, uint64_t a, uint64_t b) const {
    const std::string_view w = txt(k);
    Reciente& r = recientes_[lugar];
    const uint32_t id = id_en_la_tabla(w);
    id_[k] = id + 1;
    memo_[k] |= del_texto_[id];
    r = {w.data(), w.size(), a, b, id};
    return id;
  }
  // Open addressing under a keyed hash of all the word's bytes, kept at most half full: a new
  // text costs a slot and a pointer, with no node to allocate and free.
  uint32_t id_en_la_tabla(std::string_view w) const {
    if (2 * (textos_.size() + 1) > huecos_.size()) crecer();
    const size_t mascara = huecos_.size() - 1;
    const uint64_t huella = mezcla(w);
    for (size_t h = huella & mascara;; h = (h + 1) & mascara) {
      const uint32_t n = huecos_[h];
      if (n == 0) {
        textos_.push_back(w);
        huellas_.push_back(huella);
        del_texto_.push_back(0);
        huellas_de_los_textos_.push_back(0);
        huecos_[h] = static_cast<uint32_t>(textos_.size());
        return huecos_[h] - 1;
      }
      if (mismos_bytes(textos_[n - 1], w)) return n - 1;
    }
  }
  // The words are views into the text, whose bytes past a short word are read with it.
  uint64_t mezcla(std::string_view w) const noexcept {
    return mezcla_con_clave(semilla_, w.data(), w.size(), t_.data() + t_.size());
  }
  void crecer() const {
    std::vector<uint32_t> nuevos(huecos_.empty() ? 256 : 2 * huecos_.size(), 0);
    const size_t mascara = nuevos.size() - 1;
    for (uint32_t n = 1; n <= textos_.size(); ++n) {
      size_t h = huellas_[n - 1] & mascara;
      while (nuevos[h] != 0) h = (h + 1) & mascara;
      nuevos[h] = n;
    }
    huecos_.swap(nuevos);
  }
  // The pair test by the numbers of the two texts: a name met again is the same pair again.
  // A small table under a mix of the two numbers; a missed slot asks the lists.
  bool par_de_los_textos(size_t k) const {
    const uint64_t clave = (uint64_t{id_del_texto(k)} << 32) | id_del_texto(k + 1);
    ParVisto& v = pares_vistos_[static_cast<size_t>((clave * 0x9E3779B97F4A7C15ull) >> (64 - kBitsDePares))];
    if (v.usado && v.clave == clave) return v.par;
    v = {clave, par_de_palabras_en_listas(txt(k), txt(k + 1)), true};
    return v.par;
  }
  static constexpr int kBitDePareja = 18;
  // Past the bit pairs of the tests.
  static constexpr uint64_t kSinDisparo = uint64_t{1} << 42;
  static constexpr uint64_t kVueltaAlDisparo = uint64_t{1} << 43;
  static constexpr uint64_t kConHuella = uint64_t{1} << 44;  // of a text: its fingerprint is made
  struct ParVisto {
    uint64_t clave = 0;
    bool par = false;
    bool usado = false;
  };
  static constexpr int kBitsDePares = 9;

  struct Reciente {
    const char* datos = nullptr;
    size_t largo = 0;
    uint64_t a = 0, b = 0;
    uint32_t id = 0;
  };
  static constexpr int kBitsDeRecientes = 9;


  std::string_view t_;
  std::vector<LetrasDelTexto> w_;
  mutable std::vector<uint64_t> memo_;  // per word: bit pairs (asked, answer) of the tests above
  mutable std::vector<uint32_t> id_;    // per word: its text's number plus one, or 0 if not asked
  mutable std::vector<std::string_view> textos_;  // the distinct texts, by number
  mutable std::vector<uint64_t> huellas_;         // each text's hash, so that growth hashes nothing again
  mutable std::vector<uint32_t> huecos_;          // the open table of their numbers plus one, 0 free
  uint64_t semilla_ = claves_frescas().k0;         // the key of the table's hash
  mutable std::vector<uint64_t> del_texto_;  // per distinct text: the same bit pairs
  mutable std::vector<uint32_t> huellas_de_los_textos_;  // per distinct text: `huella_del_texto`
  mutable Reciente recientes_[size_t{1} << kBitsDeRecientes];
  mutable ParVisto pares_vistos_[size_t{1} << kBitsDePares];
};

// The first word index after `i` whose start is at or after `pos`. The end of a name is the
// end of one of its last few words, so the walk forward from i is a few steps, where a search
// of the whole text's words would take some sixteen.
size_t primera_palabra_desde(const Detector& d, size_t i, uint64_t pos) noexcept {
  size_t k = i + 1;
  while (k < d.cuantas() && d.w(k).inicio < pos) ++k;
  return k;
}

// A label right before the name: "Nombre y apellidos Ana...", or a label word among the one to
// three words before a colon that stands right before it ("Nombre del paciente: Ana...").
bool etiqueta_de_nombre_antes(std::string_view texto, const Detector& d, size_t s) {
  const size_t p = d.w(s).inicio;
  size_t ventana = retroceder_caracteres(texto, p, kAntesDeLaEtiqueta);
  const size_t salto = texto.substr(ventana, p - ventana).rfind('\n');
  if (salto != std::string_view::npos) ventana += salto + 1;
  if (s == 0 || d.w(s - 1).inicio < ventana) return false;
  if (solo_espacios(d.hueco(s - 1)) && en_lista(datos::rotulos_ante_nombre, d.txt(s - 1)) && s >= 2 &&
      d.w(s - 2).inicio >= ventana && solo_espacios(d.hueco(s - 2)) &&
      en_lista(datos::enlaces_de_rotulo_de_nombre, d.txt(s - 2)))
    return true;
  const std::string_view antes = d.hueco(s - 1);
  const size_t dos_puntos = antes.find(':');
  if (dos_puntos == std::string_view::npos || !solo_espacios(antes.substr(dos_puntos + 1))) return false;
  for (size_t k = s, vistas = 0; k > 0 && vistas < 3; ++vistas) {
    --k;
    if (d.w(k).inicio < ventana) break;
    if (en_lista(datos::rotulos_ante_nombre, d.txt(k))) return true;
    if (k == 0 || d.hueco(k - 1).find_first_of(":,;.\n") != std::string_view::npos) break;
  }
  return false;
}

bool hay_etiqueta_de_nombre(std::string_view texto, const Detector& d, size_t s, size_t ultima, bool abre) {
  if (abre) {
    size_t p = d.w(s).inicio;
    while (p > 0 && (texto[p - 1] == ' ' || texto[p - 1] == '\t')) --p;
    if (p > 0 && texto[p - 1] == ':') {
      const size_t ventana = retroceder_caracteres(texto, p - 1, kAntesDelRotuloConDosPuntos);
      if (s > 0 && d.w(s - 1).inicio >= ventana && en_lista(datos::rotulos_ante_nombre, d.txt(s - 1))) return true;
    }
  }
  for (size_t k = ultima, vistas = 0; vistas < 4 && k + 1 < d.cuantas(); ++vistas) {
    const std::string_view h = d.hueco(k);
    if (es_coma_y_espacio(h)) return en_lista(datos::palabras_tras_coma_de_nombre, d.txt(k + 1));
    if (!d.sigue(k)) break;
    ++k;
  }
  return etiqueta_de_nombre_antes(texto, d, s);
}

// What a rejected or accepted candidate leaves: where the walk goes on, and the span if any.
struct Veredicto {
  size_t siguiente;
  std::optional<RangoDeBytes> nombre;
};

// A word that opens with an ASCII byte and no capital is no trigger (the trigger test's first
// question): most words are passed on that byte, with no call.
bool pasada_por_su_primer_byte(std::string_view w) noexcept {
  return !w.empty() && static_cast<unsigned char>(w[0]) < 0x80 && !es_mayuscula_ascii(w[0]);
}

class Candidato {
 public:
  Candidato(std::string_view texto, const Detector& d, const Rangos& ocupados, const ListaActual* lista)
      : t_(texto), d_(d), ocupados_(ocupados), lista_(lista) {}

  // Whether word i may open a name at all, and whether it is a word that opens names (else
  // it opens one as the first of two surnames). Asked in the walk's own loop: most capitalised
  // words are no trigger, and are passed with no call to the judge.
  [[gnu::always_inline]] bool disparador(size_t i, bool& abre) const {
    const Detector& d = d_;
    const size_t n = d.cuantas();
    // Fewer than three bytes are fewer than three characters. A word whose text was turned
    // away before for what the text alone answers is turned away again by one lookup: a text
    // that repeats a word in capitals asks the tests below of it once.
    if (d.txt(i).size() < 3 || d.sin_disparo(i)) return false;
    const auto sin_disparo = [&] {
      d.marcar_sin_disparo(i);
      return false;
    };
    if (!d.cap(i) || !d.tres_caracteres_o_mas(i)) return sin_disparo();
    abre = d.abre(i);
    // Two surnames in a row open a name too; the shape of the next word is asked before either
    // table, and whether the word is in capitals only when the next one may pair with it.
    if (!abre && !(i + 1 < n && es_espacio_solo(d.hueco(i)) && d.cap(i + 1) && d.mayus(i + 1) == d.mayus(i) &&
                   d.tres_caracteres_o_mas(i + 1) && d.pareja(i) && d.pareja(i + 1)))
      return d.sin_pareja_si_vuelve(i) ? sin_disparo() : false;
    if (d.corriente(i)) return sin_disparo();
    if (!abre && d.conocida(i)) return sin_disparo();
    return !(i > 0 && solo_espacios(d.hueco(i - 1)) && d.previa_que_no_abre(i - 1));
  }
  // Whether word i overlaps a span: then so does every form of a name through it, and the
  // judge of a trigger there finds no name.
  bool ocupada(size_t i) const noexcept { return ocupados_.solapa(d_.w(i).inicio, d_.w(i).fin); }
  // Whether some gap between words i and j (i < j) neither goes on nor joins a name, or some
  // word between them opens with an ASCII byte that is no capital and is no particle: the
  // name through i, and its run of capitalised words, end before j, so the judge of a
  // trigger i that finds no name sends the walk on to j at the farthest. Such a word is
  // neither capitalised nor a lone capital, and it ends the name's words, the run the
  // context test skips and the hyphen joins alike. The gaps are read first: they cost no
  // lookup, and most triggers far apart have a line's end between them.
  bool cortada_antes_de(size_t i, size_t j) const {
    for (size_t k = i; k < j; ++k)
      if (!d_.sigue(k) && !d_.unida(k)) return true;
    for (size_t k = i + 1; k < j; ++k)
      if (pasada_por_su_primer_byte(d_.txt(k)) && !d_.particula(k)) return true;
    return false;
  }
  // Whether the walk judges word i.
  [[gnu::always_inline]] bool juzgada(size_t i, bool& abre) const {
    return !pasada_por_su_primer_byte(d_.txt(i)) && disparador(i, abre);
  }

  // The verdict on a trigger word i (`disparador` said yes, with `abre`).
  Veredicto juzgar(size_t i, bool abre) {
    const Detector& d = d_;
    const size_t n = d.cuantas();
    const Veredicto seguir{i + 1, std::nullopt};
    const bool estado = d.mayus(i);

    // The name starts at the first of the capitalised words right before the trigger; a known
    // word there opens the sentence ("Estimada"), and a greeting ("Hola", "Oi") or a verb put
    // before its subject ("Dijo", "Comenta", "Tell") too: they stay out.
    size_t s = i;
    while (s > 0 && i - s < kPalabrasDeUnNombre / 2 && d.puede_abrir_antes(s - 1) && d.mayus(s - 1) == estado) --s;

    // The end of the name, read before the label and context tests: it reads the words alone,
    // and the tests are asked only where their answer may move the walk.
    size_t ultima = i;
    size_t permiso = 0;
    bool preguntado = false;
    size_t usados = 0;
    size_t antes_del_ultimo_permiso = i;
    bool romano = false;  // a numeral after the name turns it away
    for (size_t j = i + 1; j < n && j - s < kPalabrasDeUnNombre && (d.sigue(j - 1) || d.unida(j - 1)); ++j) {
      // The second half of a joined given name (Jean-Claude, Anna-Lena) belongs to it, and the
      // surname after it is still to come.
      if (d.unida(j - 1)) {
        if (!d.cap(j) || d.mayus(j) != estado) break;
        ultima = j;
        continue;
      }
      if (d.sigue_por_la_tabla(j) && d.mayus(j) == estado) {
        ultima = j;
        continue;
      }
      if (d.particula(j)) continue;
      const std::string_view wj = d.txt(j);
      if (es_mayuscula_sola(wj) && j + 1 < n && es_punto_y_espacio(d.hueco(j))) {
        ultima = j;
        continue;
      }
      if (!d.cap(j) || d.mayus(j) != estado) break;
      if (es_numero_romano(wj)) {
        romano = true;
        break;
      }
      if (d.de_tabla(j)) {
        ultima = j;
        continue;
      }
      if (permiso == 0 && !preguntado) {
        preguntado = true;
        if (hay_etiqueta_de_nombre(t_, d, s, ultima, abre)) permiso = 2;
      }
      if (permiso == 0 || d.corriente(j) || buscar_palabra_corta_en_lista_velada(datos::lexico_tercero, wj) ||
          d.en_tablas_fijas(j))
        break;
      --permiso;
      ++usados;
      antes_del_ultimo_permiso = ultima;
      ultima = j;
    }

    // Whether the name overlaps a span in the form it falls back to, asked before the tests
    // below on its plain span alone: the span widened over hyphen joints holds it, so the
    // plain span overlaps whenever the name's last form does.
    if (!romano) {
      RangoDeBytes forma{d.w(s).inicio, d.w(ultima).fin};
      bool solapa = ocupados_.solapa(forma.inicio, forma.fin);
      if (solapa && usados > 0) {
        forma = {d.w(s).inicio, d.w(antes_del_ultimo_permiso).fin};
        solapa = ocupados_.solapa(forma.inicio, forma.fin);
      }
      if (solapa) {
        const size_t siguiente = primera_palabra_desde(d, i, forma.fin);
        if (sin_juzgadas_hasta(i, siguiente)) return {siguiente, std::nullopt};
      }
    }
    if (rotulo_que_rechaza(s)) return seguir;
    if (const std::optional<size_t> reanudar = contexto_que_rechaza(i)) return {*reanudar, std::nullopt};
    if (romano || rechazada_por_lo_que_sigue(s, ultima, estado)) return seguir;

    // Most names have no hyphen joint at either end, and are their words' span as they stand.
    RangoDeBytes rango{d.w(s).inicio, d.w(ultima).fin};
    if (d.unida(ultima) || (s > 0 && d.unida(s - 1))) rango = extender_por_guiones_en(t_, d.cuantas(), [&](size_t k) { return d.w(k); }, s, ultima, estado);
    // The overlap test is asked again only of a range that changed.
    bool solapa = ocupados_.solapa(rango.inicio, rango.fin);
    const auto cambiar = [&](RangoDeBytes otro) {
      if (otro.inicio == rango.inicio && otro.fin == rango.fin) return;
      rango = otro;
      solapa = ocupados_.solapa(rango.inicio, rango.fin);
    };
    if (solapa) cambiar({d.w(s).inicio, d.w(ultima).fin});
    if (solapa && usados > 0) cambiar({d.w(s).inicio, d.w(antes_del_ultimo_permiso).fin});
    const size_t siguiente = primera_palabra_desde(d, i, rango.fin);
    if (solapa) return {siguiente, std::nullopt};
    if (lista_ != nullptr && contiene_cadena_de_la_lista_actual(*lista_, t_.substr(rango.inicio, rango.fin - rango.inicio)))
      return {siguiente, std::nullopt};
    return {siguiente, rango};
  }

 private:
  // The word after the capitalised words that follow word i, each after one space.
  size_t tras_las_capitalizadas(size_t i) const {
    size_t j = i;
    while (j + 1 < d_.cuantas() && es_espacio_solo(d_.hueco(j)) && d_.cap(j + 1)) ++j;
    return j + 1;
  }

  // An overlapping name at trigger i is no name whatever the label, context and following
  // tests say: each of them only sends the walk on from the next word, or from the end of the
  // capitalised words from the trigger, instead of `siguiente`. Whether no word from the next
  // up to the farthest of them is judged, so that all lead the walk to the same next
  // candidate and none need be asked. Out of line: the judge of the other names stays small.
  [[gnu::noinline]] bool sin_juzgadas_hasta(size_t i, size_t siguiente) const {
    bool abre = false;
    for (size_t j = i + 1, hasta = std::max(siguiente, tras_las_capitalizadas(i)); j < hasta; ++j)
      if (juzgada(j, abre)) return false;
    return true;
  }

  // A non-name label and a colon, or a lone capital I and a comma, right before the name.
  bool rotulo_que_rechaza(size_t s) const {
    size_t p = d_.w(s).inicio;
    const size_t tope = retroceder_caracteres(t_, p, kAntesDeLosRotulos);
    while (p > tope && (t_[p - 1] == ' ' || t_[p - 1] == '\t')) --p;
    if (p == 0) return false;
    if (t_[p - 1] == ':') return s > 0 && d_.w(s - 1).fin <= p - 1 && en_lista(datos::rotulos_que_no_anuncian_nombre, d_.txt(s - 1));
    if (t_[p - 1] == ',') {
      const size_t q = p - 1;
      size_t antes = 0;
      return q >= 1 && t_[q - 1] == 'I' && (q < 2 || !es_letra_o_cifra(leer_caracter_anterior(t_, q - 1, &antes)));
    }
    return false;
  }

  // A context word in the 32 characters before the trigger, in its clause: where the walk
  // goes on when it rejects the candidate.
  std::optional<size_t> contexto_que_rechaza(size_t i) {
    const size_t p = d_.w(i).inicio;
    const size_t tope = retroceder_caracteres(t_, p, kAntesDelContexto);
    // The window's first word: the first at or after its start, but not past the trigger. The
    // windows of the candidates move forward through the text, so it is sought from where the
    // previous candidate's was, back first and then forward, instead of back from the trigger.
    size_t primera = std::min(primera_de_la_ventana_, i);
    while (primera > 0 && d_.w(primera - 1).inicio >= tope) --primera;
    while (primera < i && d_.w(primera).inicio < tope) ++primera;
    primera_de_la_ventana_ = primera;
    // The clause, which starts after the last separator of the window, only narrows it: when
    // no word of the whole window is a context word, the clause is not sought.
    size_t k = primera;
    while (k < i && !d_.de_contexto(k)) ++k;
    if (k == i) return std::nullopt;
    const size_t desde = inicio_de_la_clausula(p, tope);
    while (primera < i && d_.w(primera).inicio < desde) ++primera;
    for (k = std::max(k, primera); k < i; ++k) {
      if (!d_.de_contexto(k)) continue;
      const std::string_view wk = d_.txt(k);
      if (d_.no_es_de_persona(k)) {
        // A full stop and a further piece of 4 characters put the word in an earlier sentence.
        const std::string_view despues = t_.substr(d_.w(k).fin, p - d_.w(k).fin);
        const size_t punto = despues.find(". ");
        if (punto != std::string_view::npos && contar_caracteres(recortar_espacios(despues.substr(punto + 2))) >= 4)
          continue;
        return tras_las_capitalizadas(i);
      }
      if (d_.referencia(k)) {
        const bool entre_parentesis = contar_caracteres(wk) == 1 && d_.w(k).inicio > 0 &&
                                      t_[d_.w(k).inicio - 1] == '(' && d_.w(k).fin < t_.size() &&
                                      t_[d_.w(k).fin] == ')';
        if (!entre_parentesis) return i + 1;
      }
    }
    return std::nullopt;
  }

  // The byte after the last separator (: ; , or a line feed) in [desde, p), or desde when there
  // is none, sought back from p. The candidates come in text order and their windows overlap,
  // so the bytes read for one are not read again for the next: what was read is
  // [leida_desde_, leida_hasta_), and tras_separador_ is one past the last separator there
  // (0: none).
  size_t inicio_de_la_clausula(size_t p, size_t desde) noexcept {
    const bool seguida = leida_desde_ <= desde && desde <= leida_hasta_ && leida_hasta_ <= p;
    const size_t hasta_donde = seguida ? leida_hasta_ : desde;
    size_t tras = 0;
    for (size_t q = p; q > hasta_donde; --q) {
      const char c = t_[q - 1];
      if (c == ':' || c == ';' || c == ',' || c == '\n') {
        tras = q;
        break;
      }
    }
    if (tras == 0 && seguida) tras = tras_separador_;
    if (!seguida) leida_desde_ = desde;
    leida_hasta_ = p;
    tras_separador_ = tras;
    return std::max(tras, desde);
  }

  bool rechazada_por_lo_que_sigue(size_t s, size_t ultima, bool estado) const {
    const Detector& d = d_;
    const size_t n = d.cuantas();
    const bool hay_siguiente = ultima + 1 < n && es_espacio_solo(d.hueco(ultima));
    if (hay_siguiente && es_numero_romano(d.txt(ultima + 1))) return true;
    if (hay_siguiente && ultima + 2 < n && d.enlace_ante_empresa(ultima + 1) && d.empresa_sin_segundo_apellido(ultima + 2))
      return true;
    for (size_t k = s + 1; k <= ultima; ++k)
      if (d.corriente_y_no_particula(k)) return true;
    const size_t tope = std::min(ultima + 1, n - 1);
    for (size_t k = s; k < tope; ++k)
      if (d.par_con_la_siguiente(k)) return true;
    // Name-like words on both sides: the capitalised run is longer than the name.
    const bool previa = s > 0 && d.sigue(s - 1) && d.sin_veto(s - 1);
    const bool siguiente = hay_siguiente && d.sin_veto(ultima + 1) && !d.en_tablas_fijas(ultima + 1);
    if (previa && siguiente) return true;
    if (ultima - s + 1 >= 4 && !estado) {
      const size_t hasta = std::min(ultima + 1, n - 1);
      const std::string_view tramo = t_.substr(d.w(s).inicio, d.w(hasta).fin - d.w(s).inicio);
      if (tramo.find_first_of(",;") == std::string_view::npos) {
        size_t capitalizadas = 0;
        for (size_t k = s; k <= hasta; ++k) capitalizadas += d.cap(k);
        size_t p = d.w(s).inicio;
        while (p > 0 && (t_[p - 1] == ' ' || t_[p - 1] == '\t')) --p;
        const bool tras_separador = p > 0 && (t_[p - 1] == ',' || t_[p - 1] == ';' || t_[p - 1] == ':');
        if (capitalizadas >= 5 && !tras_separador) return true;
      }
    }
    return false;
  }

  std::string_view t_;
  const Detector& d_;
  const Rangos& ocupados_;
  const ListaActual* lista_;
  size_t leida_desde_ = 0;
  size_t leida_hasta_ = 0;
  size_t tras_separador_ = 0;
  size_t primera_de_la_ventana_ = 0;  // the first word of the last candidate's window
};

}  // namespace

bool es_numero_romano(std::string_view palabra) noexcept {
  static constexpr std::string_view kRomanos[] = {"I",   "II", "III", "IV",  "V",   "VI",  "VII",
                                                  "VIII", "IX", "X",   "XI", "XII", "XIII"};
  // Every numeral opens with one of three capitals; most words leave on their first byte.
  if (palabra.empty() || (palabra[0] != 'I' && palabra[0] != 'V' && palabra[0] != 'X')) return false;
  return std::find(std::begin(kRomanos), std::end(kRomanos), palabra) != std::end(kRomanos);
}

bool es_union_de_apellidos(std::string_view h) noexcept {
  if (!puede_unir_apellidos(h)) return false;
  return h == "-" || h == "\xE2\x80\x90" || h == "\xE2\x80\x91" || h == "-\n" || h == "-\r\n" || h == "\xE2\x80\x90\n";
}

void detectar_nombres_por_listas(std::string_view texto, std::span<const Tramo> tramos,
                                 std::span<const RangoDeBytes> ocupados, const ListaActual* lista,
                                 std::vector<Tramo>& salida) {
  Rangos rangos;
  rangos.r.reserve(tramos.size() + ocupados.size());
  for (const Tramo& t : tramos) rangos.r.push_back({t.inicio, t.fin});
  rangos.r.insert(rangos.r.end(), ocupados.begin(), ocupados.end());
  rangos.preparar();
  const Detector d(texto, letras_del_texto(texto));
  Candidato candidato(texto, d, rangos, lista);
  // A trigger over a span gives no name, and its judge sends the walk on no farther than the
  // end of its run: when the next trigger stands past a break of that run, the walk from the
  // trigger's next word meets it just the same, and the trigger need not be judged at all.
  // Its judgement waits for the next trigger, and is made only when no break stands between.
  constexpr size_t kNinguno = static_cast<size_t>(-1);
  size_t aplazado = kNinguno;
  bool abre_el_aplazado = false;
  for (size_t i = d.siguiente_con_mayuscula_o_no_ascii(0); i < d.cuantas(); i = d.siguiente_con_mayuscula_o_no_ascii(i)) {
    bool abre = false;
    if (!candidato.disparador(i, abre)) {
      ++i;
      continue;
    }
    if (aplazado != kNinguno) {
      const size_t a = aplazado;
      aplazado = kNinguno;
      if (!candidato.cortada_antes_de(a, i)) {
        i = candidato.juzgar(a, abre_el_aplazado).siguiente;
        continue;
      }
    }
    if (candidato.ocupada(i)) {
      aplazado = i;
      abre_el_aplazado = abre;
      ++i;
      continue;
    }
    const Veredicto v = candidato.juzgar(i, abre);
    if (v.nombre) salida.push_back(Tramo{v.nombre->inicio, v.nombre->fin, categoria::kPersona, 1, 0});
    i = v.siguiente;
  }
}

}  // namespace motor
