// The word and span tests that the stages of the proper-noun post-pass share: word
// boundaries and trims, the coverage of the text by the spans found so far, the count of
// spans per range, the words around an offset, titles before a name, the capitalised words
// a text writes in mid-sentence, German nouns, and the capital and title-case forms of names.
//
// Offsets are bytes into valid UTF-8 text, on character boundaries, ends exclusive.
// Thread rule: pure functions over constant built-in lists, apart from the states named.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "motor/comun/hash.h"
#include "motor/comun/utf8.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/listas_de_nombres.h"
#include "motor/nucleo/mapa_abierto.h"
#include "motor/nucleo/tramo.h"
#include "motor/reglas/reconocedores/palabras_de_nombre_propio.h"
#include "motor/reglas/transversales/nombres/tramos_que_ensenan.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

// ---- Boundaries, trims, coverage ----

// Whether neither the character before `inicio` nor the one at `fin` is a letter or digit.
// Every stage asks it of every place a name is found: it is answered in line.
inline bool en_limites_de_palabra(std::string_view texto, uint64_t inicio, uint64_t fin) noexcept {
  return !alfanumerico_antes(texto, inicio) && !empieza_por_alfanumerico(texto, fin);
}

// The trim of a text that does not open and close on an ASCII letter or digit.
std::string_view recortar_lo_que_no_es_de_palabra(std::string_view texto) noexcept;

// From the first word character (letter, digit, mark) to the last; empty at 0 when none.
// Asked of every word of every name: a text that opens and closes on an ASCII letter or
// digit, as most words do, is its own trim, told in line.
[[gnu::always_inline]] inline std::string_view recortar_a_caracteres_de_palabra(std::string_view texto) noexcept {
  if (!texto.empty() && es_alfanumerico_ascii(static_cast<unsigned char>(texto.front())) &&
      es_alfanumerico_ascii(static_cast<unsigned char>(texto.back())))
    return texto;
  return recortar_lo_que_no_es_de_palabra(texto);
}

// Whether some place of the word within word bounds has a title before it, as `tras(p)` tells.
// Asked of every place of a name: it is answered in line.
template <class Tras>
bool alguna_tras_tratamiento_con(std::string_view texto, std::string_view palabra, std::span<const uint64_t> ocurrencias,
                                 Tras&& tras) {
  for (const uint64_t p : ocurrencias)
    if (en_limites_de_palabra(texto, p, p + palabra.size()) && tras(p)) return true;
  return false;
}

// Whether the word's normalised key (clave_normalizada) is in the list of name particles
// (de, van, El): a particle is no word of a name of its own.
bool es_particula_por_su_clave(std::string_view palabra);

// One bit per text byte, set where a span covers it, and the starts of the empty spans: an
// eighth of the memory a byte each would clear and map, and sixty-four bytes read at a time.
struct MascaraDeCubiertos {
  std::vector<uint64_t> bits;  // byte i is bit i % 64 of word i / 64
  uint64_t largo = 0;          // the text's bytes
  std::vector<uint64_t> vacios;

  // Marks a span's bytes (clipped to the text), or notes its start when it is empty. Asked
  // of every span a stage appends: in line.
  void cubrir(uint64_t inicio, uint64_t fin) {
    if (inicio >= fin) {
      vacios.push_back(inicio);
      return;
    }
    if (inicio >= largo) return;
    const uint64_t hasta = std::min<uint64_t>(fin, largo);
    const uint64_t primera = inicio / 64, ultima = (hasta - 1) / 64;
    const uint64_t desde_inicio = ~uint64_t{0} << (inicio % 64);
    const uint64_t hasta_fin = ~uint64_t{0} >> (63 - (hasta - 1) % 64);
    if (primera == ultima) {
      bits[primera] |= desde_inicio & hasta_fin;
      return;
    }
    bits[primera] |= desde_inicio;
    for (uint64_t k = primera + 1; k < ultima; ++k) bits[k] = ~uint64_t{0};
    bits[ultima] |= hasta_fin;
  }
  bool cubierto(uint64_t i) const noexcept { return i < largo && ((bits[i / 64] >> (i % 64)) & 1) != 0; }
};
MascaraDeCubiertos mascara_de_cubiertos(size_t largo, std::span<const Tramo> tramos);
// Whether some byte of [a, min(b, length)) is marked or an empty span's start lies in (a, b).
// Asked of every place a name is found: it is answered in line.
inline bool toca_lo_cubierto(const MascaraDeCubiertos& m, uint64_t a, uint64_t b) noexcept {
  const uint64_t hasta = std::min<uint64_t>(b, m.largo);
  if (a < hasta) {
    const uint64_t primera = a / 64, ultima = (hasta - 1) / 64;
    const uint64_t desde_a = ~uint64_t{0} << (a % 64);
    const uint64_t hasta_fin = ~uint64_t{0} >> (63 - (hasta - 1) % 64);
    if (primera == ultima) {
      if ((m.bits[primera] & desde_a & hasta_fin) != 0) return true;
    } else {
      if ((m.bits[primera] & desde_a) != 0 || (m.bits[ultima] & hasta_fin) != 0) return true;
      for (uint64_t k = primera + 1; k < ultima; ++k)
        if (m.bits[k] != 0) return true;
    }
  }
  for (const uint64_t p : m.vacios)
    if (a < p && p < b) return true;
  return false;
}
// The same test in the form the widening of names takes.
PruebaDeCubierto prueba_de_la_mascara(const MascaraDeCubiertos& mascara) noexcept;

// The ranges met so far, chained by their start: the post-pass asks of many ranges of one
// text whether each was met, and a table over the text answers without hashing. One head serves a block of
// start bytes, so the table costs a fraction of the text to set up; a chain then holds the
// few ranges that start in its block.
class RangosVistos {
 public:
  explicit RangosVistos(size_t largo) : primero_((largo >> kBytesPorCabeza) + 1, kNinguno) {}
  // For about `cuantos` ranges: a head serves as many start bytes as the ranges leave to each,
  // sixteen at least, so that a few ranges over a long text set up no head every sixteen bytes.
  RangosVistos(size_t largo, size_t cuantos)
      : corrimiento_(corrimiento_para(largo, cuantos)), primero_((largo >> corrimiento_) + 1, kNinguno) {}

  // Whether the range was not there yet; it is from now on.
  bool insertar(RangoDeBytes r) {
    if (contiene(r)) return false;
    anadir(r);
    return true;
  }

  // The range put in without asking whether it is there: for a table only asked `contiene`,
  // a range put in twice answers the same.
  void anadir(RangoDeBytes r) {
    uint32_t& cabeza = cabeza_de(r.inicio);
    nodos_.push_back({r, cabeza});
    cabeza = static_cast<uint32_t>(nodos_.size() - 1);
  }
  void reservar(size_t cuantos) { nodos_.reserve(cuantos); }
  // The ranges of a whole span list put in as `anadir` puts each, their nodes made at once
  // rather than grown one by one.
  void anadir_todos(std::span<const Tramo> tramos) {
    const size_t desde = nodos_.size();
    nodos_.resize(desde + tramos.size());
    Nodo* nodo = nodos_.data() + desde;
    for (const Tramo& t : tramos) {
      uint32_t& cabeza = cabeza_de(t.inicio);
      *nodo = {{t.inicio, t.fin}, cabeza};
      cabeza = static_cast<uint32_t>(nodo - nodos_.data());
      ++nodo;
    }
  }

  bool contiene(RangoDeBytes r) const {
    for (uint32_t k = cabeza_de(r.inicio); k != kNinguno; k = nodos_[k].siguiente)
      if (nodos_[k].rango.inicio == r.inicio && nodos_[k].rango.fin == r.fin) return true;
    return false;
  }

 private:
  static constexpr uint32_t kNinguno = UINT32_MAX;
  static constexpr unsigned kBytesPorCabeza = 4;  // as a shift: sixteen start bytes a head at least
  struct Nodo {
    RangoDeBytes rango;
    uint32_t siguiente;
  };
  // A start past the text (never met in practice) shares the last chain, which compares both
  // bounds all the same.
  uint32_t& cabeza_de(uint64_t inicio) { return primero_[std::min<uint64_t>(inicio >> corrimiento_, primero_.size() - 1)]; }
  uint32_t cabeza_de(uint64_t inicio) const {
    return primero_[std::min<uint64_t>(inicio >> corrimiento_, primero_.size() - 1)];
  }
  static unsigned corrimiento_para(size_t largo, size_t cuantos) noexcept {
    unsigned c = kBytesPorCabeza;
    while (c < 30 && (largo >> (c + 1)) >= cuantos) ++c;
    return c;
  }

  unsigned corrimiento_ = kBytesPorCabeza;
  std::vector<uint32_t> primero_;
  std::vector<Nodo> nodos_;
};

// ---- Spans per range ----

// The number of spans on each of the recogniser's ranges, the only ones asked about: those
// ranges chained by their start as in `RangosVistos`, each with its count, so that neither a
// span counted nor a range asked is hashed. A count of one span list is brought up to date
// with the spans appended to it since (`contar_los_nuevos`).
struct ConteoDeRangos {
  static constexpr uint32_t kNinguno = UINT32_MAX;
  static constexpr unsigned kBytesPorCabeza = 4;  // as a shift: sixteen start bytes a head
  struct Nodo {
    uint64_t inicio = 0, fin = 0;
    uint64_t cuenta = 0;
    uint32_t siguiente = kNinguno;
  };
  std::vector<uint32_t> cabezas;  // by block of start bytes; empty without ranges
  std::vector<Nodo> nodos;
  size_t contados = 0;       // the spans counted, from the list's start
  size_t con_alguno = 0;     // the ranges that hold a span: with none, every answer is no
  const ConjuntoDeRangos* reconocidos = nullptr;

  // The range's node, or kNinguno. A start past the heads (never met in practice) shares the
  // last chain, which compares both bounds all the same.
  uint32_t nodo(uint64_t inicio, uint64_t fin) const noexcept {
    if (cabezas.empty()) return kNinguno;
    for (uint32_t k = cabezas[std::min<uint64_t>(inicio >> kBytesPorCabeza, cabezas.size() - 1)]; k != kNinguno;
         k = nodos[k].siguiente)
      if (nodos[k].inicio == inicio && nodos[k].fin == fin) return k;
    return kNinguno;
  }
};
ConteoDeRangos contar_tramos_por_rango(std::span<const Tramo> tramos, const ConjuntoDeRangos& reconocidos);
// The spans of `tramos` past those counted. REQUIRES: the count is of this list, which has
// only grown since.
void contar_los_nuevos(ConteoDeRangos& conteo, std::span<const Tramo> tramos) noexcept;
// The next one's answer once some range is counted.
bool solo_del_reconocedor_contado(const ConteoDeRangos& conteo, uint64_t inicio, uint64_t fin) noexcept;
// A range held by one span only, that the name recogniser proposed on its own. Most texts
// count no range: their spans are answered in line.
inline bool solo_del_reconocedor(const ConteoDeRangos& conteo, uint64_t inicio, uint64_t fin) noexcept {
  return conteo.con_alguno != 0 && solo_del_reconocedor_contado(conteo, inicio, fin);
}
// Whether a person span may teach its name: not only the recogniser's, and not the name of a
// street, a building or a prize (termina_en_palabra_de_tabla).
class LecturaDelTexto;
// The learning stages ask it of every span many times over: it is answered in line.
[[gnu::always_inline]] inline bool persona_que_ensena(std::string_view texto, const ConteoDeRangos& conteo, const Tramo& t,
                                                      LecturaDelTexto* lectura = nullptr);
// A span's text; with flag 1, only what stands before its first line feed. The learning
// stages ask it of every person span: it is answered in line.
[[gnu::always_inline]] inline std::string_view texto_de_persona(std::string_view texto, const Tramo& t) noexcept {
  std::string_view s = tramo_del_texto(texto, t.inicio, t.fin);
  if (t.marca == 1) s = s.substr(0, std::min(s.size(), s.find('\n')));
  return s;
}

// ---- Words around an offset ----

// A word without a character at either end that is no letter, digit or mark, capitalised.
bool es_palabra_capitalizada_entera(std::string_view palabra);
// That, for the word at `inicio`, and the word does not open a phrase.
bool palabra_anterior_en_mitad_de_frase(std::string_view texto, size_t inicio, std::string_view palabra);
// The word that ends at or before `posicion` (hyphens and apostrophes inside crossed).
std::optional<RangoDeBytes> palabra_antes_de(std::string_view texto, size_t posicion) noexcept;
// The word that starts at or after `posicion`, the same way.
std::optional<RangoDeBytes> palabra_desde(std::string_view texto, size_t posicion) noexcept;
// The non-empty pieces of a stretch between white space and commas, as written.
std::vector<std::string_view> piezas_entre_comas(std::string_view tramo);
// Each of those pieces in turn, for the callers that read a name's pieces once and keep no
// list of them.
template <class Cada>
void por_piezas_entre_comas(std::string_view tramo, Cada&& cada) {
  size_t desde = 0;
  for (size_t pos = 0, sig; pos < tramo.size(); pos = sig) {
    // Most bytes of a name are ASCII past the blank and no comma, which part no pieces: they
    // are passed eight at a time, then one at a time, without decoding.
    for (size_t n; pos + 8 <= tramo.size(); pos += n)
      if ((n = corrientes_de_ocho(tramo.data() + pos)) < 8) {
        pos += n;
        break;
      }
    while (pos < tramo.size() && static_cast<unsigned char>(tramo[pos]) > 0x20 &&
           static_cast<unsigned char>(tramo[pos]) < 0x80 && tramo[pos] != ',')
      ++pos;
    if (pos >= tramo.size()) break;
    const char32_t c = leer_caracter(tramo, pos, &sig);
    if (c != U',' && !es_espacio(c)) continue;
    if (pos > desde) cada(tramo.substr(desde, pos - desde));
    desde = sig;
  }
  if (tramo.size() > desde) cada(tramo.substr(desde));
}
// The same pieces, each trimmed to its letters and digits, empty ones dropped.
std::vector<std::string_view> piezas_limpias_con_comas(std::string_view tramo);
// Whether the word, as written, or without its trailing full stops, is in the two title
// fingerprint tables (the veiled title list is not asked).
bool es_tratamiento_de_tabla(std::string_view palabra) noexcept;
// Whether the capitalised word has a whole-word occurrence one space after such a title.
bool nombre_tras_tratamiento(std::string_view texto, std::string_view palabra, std::span<const uint64_t> ocurrencias);
// [inicio, fin) trimmed of spaces, tabs, dashes, commas, semicolons, colons, slashes, bars
// and brackets; nothing when what is left holds no letter.
std::optional<RangoDeBytes> recortar_trozo_con_letra(std::string_view texto, uint64_t inicio, uint64_t fin);
// The chains of ranges that follow one another with one space byte between, two or more.
std::vector<RangoDeBytes> unir_tramos_contiguos(std::string_view texto, std::vector<RangoDeBytes> rangos);

// ---- What the text says about its capitalised words ----

// Whether two capital letters stand side by side somewhere in the text.
bool hay_dos_mayusculas_seguidas(std::string_view texto) noexcept;

// The words the text writes capitalised in mid-sentence, less those it writes once right
// after a German article. A text writes thousands of them: they are views in an open set, not
// a node each.
PalabrasDistintas palabras_capitalizadas_sueltas(std::string_view texto);
PalabrasDistintas palabras_capitalizadas_sueltas(std::string_view texto, std::span<const TramoDePalabra> palabras);

// Whether a capitalised word is a German noun in this text; the state is filled on the first
// call and read by the later ones (one state per text).
struct EstadoDelAleman {
  enum class Aleman : uint8_t { kSinCalcular, kSi, kNo };
  Aleman es_aleman = Aleman::kSinCalcular;
  // The words after an article and after a number, once gathered over the whole text.
  bool reunidas = false;
  ConjuntoConClave<std::string_view> tras_articulo;
  ConjuntoConClave<std::string_view> tras_numero;
  // The places of single words read instead, at most one in this many of the text's words.
  static constexpr size_t kPartesPorPalabras = 8;
  size_t lugares_leidos = 0;
  // The text's word list when the caller holds it (read instead of making it again).
  const std::vector<TramoDePalabra>* palabras = nullptr;
};
// With `lugares`, every place of this text the word stands at within word bounds, maybe among
// others, in order.
bool es_sustantivo_aleman(std::string_view texto, std::string_view palabra, EstadoDelAleman& estado,
                          std::optional<std::span<const uint64_t>> lugares = std::nullopt);

// Texts numbered in the order first met. While they are few they are compared in line, with
// no hash: most texts hold a few names met many times. Past that they go into an open table
// of (hash, number) slots over the list of the texts, for the texts that hold thousands of
// names met once or twice: a text met makes no entry of its own. The texts are views the
// caller keeps alive.
class NumerosDeTextos {
 public:
  explicit NumerosDeTextos(ClavesDeHash claves) : clave_(claves.k0 ^ claves.k1) {}
  // The text's number, and whether it is new.
  std::pair<uint32_t, bool> numerar(std::string_view t) {
    if (en_la_tabla_) return numerar_en_la_tabla(t);
    for (uint32_t k = 0; k < textos_.size(); ++k)
      if (textos_[k] == t) return {k, false};
    if (textos_.size() == kPocos) return numerar_en_la_tabla(t);
    textos_.push_back(t);
    return {static_cast<uint32_t>(textos_.size() - 1), true};
  }
  // Whether the text was not there yet; it is from now on.
  bool insertar(std::string_view t) { return numerar(t).second; }
  bool contains(std::string_view t) const { return numero(t).has_value(); }
  // The text's number, or none when it was never numbered; numbers none.
  std::optional<uint32_t> numero(std::string_view t) const {
    if (!en_la_tabla_) {
      for (uint32_t k = 0; k < textos_.size(); ++k)
        if (textos_[k] == t) return k;
      return std::nullopt;
    }
    const uint64_t h = huella(t);
    const size_t mascara = ranuras_.size() - 1;
    for (size_t j = h & mascara; ranuras_[j].numero != 0; j = (j + 1) & mascara)
      if (ranuras_[j].huella == h && textos_[ranuras_[j].numero - 1] == t) return ranuras_[j].numero - 1;
    return std::nullopt;
  }
  bool empty() const noexcept { return textos_.empty(); }
  // Whether the texts went past the first few, and each is hashed.
  bool en_la_tabla() const noexcept { return en_la_tabla_; }

 private:
  static constexpr size_t kPocos = 16;
  struct Ranura {
    uint64_t huella = 0;
    uint32_t numero = 0;  // the text's number plus one; 0: a free slot
  };
  // The texts past the first few, and those first ones put in beside them.
  std::pair<uint32_t, bool> numerar_en_la_tabla(std::string_view t);
  void colocar(uint64_t huella, uint32_t numero) noexcept;

  // The keyed mix the open sets of a text's words use: a name text is a few words, which it
  // hashes in a few steps where a keyed SipHash takes dozens.
  uint64_t huella(std::string_view t) const noexcept { return mezcla_con_clave(clave_, t.data(), t.size()); }

  std::vector<std::string_view> textos_;  // by number
  bool en_la_tabla_ = false;
  uint64_t clave_;
  std::vector<Ranura> ranuras_;  // a power of two, at most half full
};

// Numbers kept by the place of a stretch of one text, chained by its start as in `RangosVistos`:
// a stretch asked of again at its place is answered by its bounds, with no hash of its bytes.
class NumerosPorLugar {
 public:
  static constexpr uint32_t kNinguno = UINT32_MAX;
  explicit NumerosPorLugar(size_t largo) : cabezas_((largo >> kBytesPorCabeza) + 1, kNinguno), largo_(largo) {}
  // The number kept for the `largo` bytes at `inicio`, or kNinguno.
  uint32_t numero(uint64_t inicio, uint64_t largo) const noexcept {
    for (uint32_t k = cabezas_[cabeza_de(inicio)]; k != kNinguno; k = nodos_[k].siguiente)
      if (nodos_[k].inicio == inicio && nodos_[k].largo == largo) return nodos_[k].numero;
    return kNinguno;
  }
  // A place past the 32-bit bounds the nodes hold is not kept, and stays unnumbered here.
  void poner(uint64_t inicio, uint64_t largo, uint32_t numero);

 private:
  static constexpr unsigned kBytesPorCabeza = 4;  // as a shift
  struct Nodo {
    uint32_t inicio, largo;
    uint32_t numero, siguiente;
  };
  size_t cabeza_de(uint64_t inicio) const noexcept {
    return std::min<uint64_t>(inicio >> kBytesPorCabeza, cabezas_.size() - 1);
  }
  std::vector<uint32_t> cabezas_;
  std::vector<Nodo> nodos_;
  size_t largo_;
};

// The readings of one text that several stages of one post-pass ask for, each made at most
// once, on first use: the word list, the word maps and the words standing alone.
class LecturaDelTexto {
 public:
  explicit LecturaDelTexto(std::string_view texto) : texto_(texto) {}
  // With the text's word list (`palabras_del_texto`) that the caller holds and keeps alive.
  // With their shapes too (`formas_de_las_palabras`), when the caller holds them as long as
  // the list: the word maps read them instead of the words' bytes.
  LecturaDelTexto(std::string_view texto, const std::vector<TramoDePalabra>& palabras,
                  std::span<const FormaDePalabra> formas = {})
      : texto_(texto), prestadas_(&palabras), formas_prestadas_(formas) {}
  std::string_view texto() const noexcept { return texto_; }
  // Whether the word maps or the words standing alone were made: what is worth keeping.
  bool hizo_mapas() const noexcept { return mapas_.has_value() || sueltas_.has_value(); }
  // A copy of the caller's word list taken, for a reading that outlives it.
  void quedarse_las_palabras();
  // The caller's word list itself taken over, when it is the one the reading holds (else a
  // copy of that one is taken), by a caller that reads it no more.
  void quedarse_las_palabras(std::vector<TramoDePalabra>&& palabras);
  const std::vector<TramoDePalabra>& palabras();
  const MapasDePalabras& mapas();
  const PalabrasDistintas& sueltas();
  // `hay_dos_mayusculas_seguidas` of the text, asked once.
  bool hay_dos_mayusculas_seguidas() {
    if (dos_mayusculas_ == 0) dos_mayusculas_ = motor::hay_dos_mayusculas_seguidas(texto_) ? 1 : 2;
    return dos_mayusculas_ == 1;
  }
  // `termina_en_palabra_de_tabla` at a position, asked once per position. A position asked
  // already, as most are (the stages ask it of every span start), is answered in line.
  bool tras_palabra_de_tabla(size_t posicion) {
    if (const int r = respuesta_de(tras_tabla_preguntada_, tras_tabla_, posicion); r >= 0) return r != 0;
    return tras_palabra_de_tabla_preguntando(posicion);
  }
  // Whether the word one space before a position (`palabra_anterior`) is a title of the tables
  // (`es_tratamiento_de_tabla`), asked once per position: both post-passes ask it of the
  // starts of the same names.
  bool tras_tratamiento(size_t posicion) {
    if (const int r = respuesta_de(tras_tratamiento_preguntado_, tras_tratamiento_, posicion); r >= 0) return r != 0;
    return tras_tratamiento_preguntando(posicion);
  }
  // `nombre_tras_tratamiento` over this text, with those answers by position; and the same
  // for a word known to be capitalised.
  bool nombre_tras_tratamiento(std::string_view palabra, std::span<const uint64_t> ocurrencias);
  bool alguna_tras_tratamiento(std::string_view palabra, std::span<const uint64_t> ocurrencias) {
    return alguna_tras_tratamiento_con(texto_, palabra, ocurrencias, [&](uint64_t p) { return tras_tratamiento(p); });
  }
  // The coverage of `tramos`, the one span list the stages of a post-pass append to: made
  // once, then brought up to date with the spans appended since the last call, instead of
  // one mask over the whole text per stage.
  MascaraDeCubiertos& mascara(std::span<const Tramo> tramos);
  // The marks of the person spans met again, for the stages that learn from them.
  MarcasDeCopias& marcas_de_copias() noexcept { return marcas_de_copias_; }
  // The mask dropped: the reading goes on to another span list.
  void olvidar_la_mascara() noexcept {
    mascara_.reset();
    cubiertos_ = 0;
  }
  // The count of spans per recogniser range (`contar_tramos_por_rango`) of the one span list
  // the stages of a post-pass append to, while the post-pass runs: each stage brings it up to
  // date with the spans appended since the one before, instead of counting the whole list
  // again. Outside a post-pass, and for another set of ranges, the count is made into
  // `propio`. Valid until asked again.
  void empezar_conteo_de_rangos() noexcept {
    conteo_.reset();
    contando_ = true;
    marcas_de_copias_.en_una_pasada = true;
    marcas_de_copias_.seguible = false;
  }
  void terminar_conteo_de_rangos() noexcept {
    conteo_.reset();
    contando_ = false;
    marcas_de_copias_.en_una_pasada = false;
    marcas_de_copias_.seguible = false;
  }
  const ConteoDeRangos& conteo_de_rangos(std::span<const Tramo> tramos, const ConjuntoDeRangos& reconocidos,
                                         std::optional<ConteoDeRangos>& propio) {
    if (!contando_) return propio.emplace(contar_tramos_por_rango(tramos, reconocidos));
    if (!conteo_ || conteo_->reconocidos != &reconocidos || tramos.size() < conteo_->contados) {
      conteo_.emplace(contar_tramos_por_rango(tramos, reconocidos));
    } else {
      contar_los_nuevos(*conteo_, tramos);
    }
    return *conteo_;
  }
  // The learning stage's answers about the words of names, by word, for the rule catalogue
  // they were worked out with (another catalogue finds the table empty): the rules' post-pass
  // and the names stage's ask them of the same name words of this text. The answers are the
  // word's own and the text's, never the spans'.
  MapaAbierto<std::string, uint8_t>& respuestas_de_palabras_de_nombre(const void* catalogo);
  // The words the learning stage asks the filter about from each name text of this text not in
  // capitals, by the text's number (`numero_del_tramo`), each with its hash in the answers'
  // table: both post-passes split the same names, which only the first does. The words depend
  // on the name's bytes alone; their hashes are the answers' table's: they are kept with the
  // answers, and emptied with them. A word is its place and length in the name text.
  struct AprendiblesDeLosNombres {
    static constexpr uint32_t kSinLeer = UINT32_MAX;
    struct Palabra {
      uint64_t huella;
      uint32_t desde;
      uint32_t largo;
    };
    std::vector<uint32_t> desde;  // by name number, the start of its words in `palabras`, or kSinLeer
    std::vector<uint32_t> hasta;  // by name number, their end
    std::vector<Palabra> palabras;
  };
  // For the catalogue of `respuestas_de_palabras_de_nombre`, asked first.
  AprendiblesDeLosNombres& aprendibles_de_los_nombres();
  // The German-noun state of this text, for its word list: both post-passes ask it of the same
  // text, which is read for German marks once.
  EstadoDelAleman& estado_del_aleman();
  // The number of a stretch of this text (a view into it) among the stretches numbered so far,
  // the same for every place that writes the same bytes, and how many there are: the stages of
  // both post-passes number the same span texts, and a place numbered before is answered by its
  // bounds, with no hash.
  uint32_t numero_del_tramo(std::string_view s) {
    const uint64_t inicio = static_cast<uint64_t>(s.data() - texto_.data());
    if (!numeros_de_tramos_) numeros_de_tramos_.emplace(texto_.size());
    NumerosDeTramos& n = *numeros_de_tramos_;
    // While the texts are few they are compared in line, which costs less than keeping places.
    if (!n.textos.en_la_tabla()) {
      const auto [numero, nuevo] = n.textos.numerar(s);
      if (nuevo) n.cuantos = numero + 1;
      return numero;
    }
    if (const uint32_t numero = n.lugares.numero(inicio, s.size()); numero != NumerosPorLugar::kNinguno) return numero;
    return numerar_el_tramo(s, inicio);
  }
  // The number of a text, in this text or not, when some stretch of this text writes it.
  std::optional<uint32_t> numero_de_texto(std::string_view t) const {
    return numeros_de_tramos_ ? numeros_de_tramos_->textos.numero(t) : std::nullopt;
  }
  uint32_t tramos_numerados() const noexcept {
    return numeros_de_tramos_ ? numeros_de_tramos_->cuantos : 0;
  }
  // The short-form stage's name words of each name text of this text, by the text's number
  // (`numero_del_tramo`): both post-passes read the same names, each split into its words
  // once. The words are views into the text.
  struct PalabrasDeLosNombres {
    static constexpr uint32_t kSinLeer = UINT32_MAX;
    std::vector<uint32_t> desde;  // by name number, the start of its words in `palabras`, or kSinLeer
    std::vector<uint32_t> hasta;  // by name number, their end
    std::vector<std::string_view> palabras;
  };
  PalabrasDeLosNombres& palabras_de_los_nombres();
  // The short-form stage's last sorted words of this text, in their order: the next post-pass
  // over the text mostly takes the same names again. The words are views into the text.
  struct FormasCortasDelTexto {
    std::vector<std::string_view> palabras;
    // By name number, whether the words were taken from that name, and how many names gave
    // them: a later look that takes those names again, and others whose words are all among
    // these, has the same words.
    std::vector<uint8_t> nombres;
    size_t cuantos_nombres = 0;
  };
  std::optional<FormasCortasDelTexto>& formas_cortas_del_texto() noexcept { return formas_cortas_; }
  // The capitals stage's forms of each name text, by the text's number (`numero_del_tramo`):
  // what the name gives the single words, the words as written and the runs, in its order,
  // each form numbered once among all the forms. The forms are the name's and nothing else's,
  // and both post-passes over the text read the same names.
  struct FormasEnMayusculas {
    explicit FormasEnMayusculas(ClavesDeHash claves) : numeros(claves) {}
    enum Lista : uint8_t { kSuelta, kUnica, kRacha };
    struct Paso {
      Lista lista;
      uint32_t forma;
      // Of a word as written, its forms in capitals with and without accents.
      uint32_t con_acentos = 0, sin_acentos = 0;
    };
    static constexpr uint32_t kSinLeer = UINT32_MAX;
    std::vector<uint32_t> desde;  // by name number, the start of its steps in `pasos`, or kSinLeer
    std::vector<uint32_t> hasta;  // by name number, their end
    std::vector<Paso> pasos;
    NumerosDeTextos numeros;               // the forms, by their bytes
    std::vector<std::string_view> formas;  // by number: views into the text, or into `copias`
    std::deque<std::string> copias;        // the forms the text does not write as they are
    // The form's number, its bytes copied the first time unless the view is into the text.
    // A copy is made before the form is looked up, and dropped when it was known: a short
    // copy costs less than hashing the form twice.
    uint32_t numerar(std::string_view forma, bool del_texto) {
      const std::string_view guardada = del_texto ? forma : std::string_view(copias.emplace_back(forma));
      const auto [numero, nueva] = numeros.numerar(guardada);
      if (nueva) {
        formas.push_back(guardada);
      } else if (!del_texto) {
        copias.pop_back();
      }
      return numero;
    }
  };
  std::optional<FormasEnMayusculas>& formas_en_mayusculas() noexcept { return formas_en_mayusculas_; }
  // The comma stage's record of each name text, by the text's number: the record's pieces
  // folded, numbered by their joined form, which two texts may share. What a text gives is
  // its own, and both post-passes over the text read the same names.
  struct RegistrosDelTexto {
    explicit RegistrosDelTexto(ClavesDeHash claves) : claves(claves) {}
    static constexpr uint32_t kSinLeer = UINT32_MAX;
    static constexpr uint32_t kNinguno = UINT32_MAX - 1;  // the text makes no record
    std::vector<uint32_t> de_cada_nombre;      // by name number: its pieces' number, kNinguno or kSinLeer
    std::deque<std::vector<std::string>> piezas;  // by number
    NumerosDeTextos claves;                    // the joined forms, over `juntas`
    std::deque<std::string> juntas;
  };
  std::optional<RegistrosDelTexto>& registros_del_texto() noexcept { return registros_; }
  // Which searches a post-pass over this text repeats in the next one: each keeps its last
  // list of patterns.
  enum Busqueda : uint8_t {
    kSemillas,
    kPalabrasAprendidas,
    kFormasEnMayusculas,
    kParejasConComa,
    kFormasCortasEnMinusculas,
    kBusquedas
  };
  // `buscar_literales_en_texto` over this text. The patterns that the same search was last
  // given, met again in the same order among the new ones, keep their offsets and only the
  // others are searched: the two post-passes over a text often look for the same names.
  // Valid until that search is asked again.
  const std::vector<std::vector<uint64_t>>& ocurrencias(Busqueda cual, std::span<const std::string_view> patrones);
  // The same when `texto` is this reading's text, else `buscar_literales_en_texto` over it; a
  // copy either way.
  static std::vector<std::vector<uint64_t>> ocurrencias_en(LecturaDelTexto* lectura, Busqueda cual, std::string_view texto,
                                                           std::span<const std::string_view> patrones);
  // Those occurrences for a caller that reads only the ones where `en_limites_de_palabra` holds,
  // as the seeds' and the learned words' searches do: every one of those, in order, and maybe
  // others of the literal search, which the caller tells apart. Such a place of a pattern that
  // opens with a letter or digit starts with a whole run of letters and digits of the text:
  // for a search of many patterns, the pattern is looked up among the text's runs, indexed
  // once per reading, and only its places within word bounds are kept; a search of a few is
  // made along the text. Valid until that search is asked again.
  struct LugaresEnLimites {
    std::vector<uint64_t> lugares;  // the places of every pattern, one pattern after another
    std::vector<size_t> hasta;      // by pattern, where its places end in `lugares`
    const std::vector<std::vector<uint64_t>>* todas = nullptr;  // or all the occurrences, by pattern
    std::span<const uint64_t> de(size_t i) const noexcept {
      if (todas != nullptr) return (*todas)[i];
      const size_t desde = i == 0 ? 0 : hasta[i - 1];
      return {lugares.data() + desde, hasta[i] - desde};
    }
  };
  const LugaresEnLimites& ocurrencias_en_limites(Busqueda cual, std::span<const std::string_view> patrones);

 private:
  struct BusquedaHecha {
    std::vector<std::string_view> patrones;  // into the text, or into `copias`
    std::deque<std::string> copias;          // the patterns found outside the text
    std::vector<std::vector<uint64_t>> ocurrencias;
    // The same search's places within word bounds, when it was last asked for those alone.
    std::optional<LugaresEnLimites> en_limites;
  };
  // The text's maximal runs of letters and digits, in its order, chained by their bytes in an
  // open table at most half full.
  struct CorridasDelTexto {
    static constexpr uint32_t kNinguna = UINT32_MAX;
    struct Corrida {
      uint32_t inicio, largo;
    };
    struct Ranura {
      uint32_t huella;   // the high half of the bytes' hash
      uint32_t primera;  // the first run of those bytes
      uint32_t ultima;   // the last
      uint32_t cuantas;  // how many runs write them; 0: a free slot
    };
    std::vector<Corrida> corridas;
    std::vector<uint32_t> siguiente;  // by run, the next run of the same bytes, or kNinguna
    std::vector<Ranura> ranuras;
    uint64_t clave = 0;
    bool leidas = false;  // false when a character of the text is broken, which the runs rule out
  };
  const CorridasDelTexto& corridas();
  // The answer kept for a position (0 or 1), or -1 when it was never asked.
  static int respuesta_de(const std::vector<uint64_t>& preguntadas, const std::vector<uint64_t>& respuestas,
                          size_t posicion) noexcept {
    const size_t palabra = posicion / 64;
    if (palabra >= preguntadas.size()) return -1;
    const uint64_t bit = uint64_t{1} << (posicion % 64);
    if ((preguntadas[palabra] & bit) == 0) return -1;
    return (respuestas[palabra] & bit) != 0 ? 1 : 0;
  }
  bool tras_palabra_de_tabla_preguntando(size_t posicion);
  bool tras_tratamiento_preguntando(size_t posicion);
  // The stretches numbered by their bytes, and by their places.
  struct NumerosDeTramos {
    explicit NumerosDeTramos(size_t largo);
    NumerosDeTextos textos;
    NumerosPorLugar lugares;
    uint32_t cuantos = 0;
  };
  uint32_t numerar_el_tramo(std::string_view s, uint64_t inicio);

  BusquedaHecha busquedas_[kBusquedas];
  std::optional<MapaAbierto<std::string, uint8_t>> respuestas_;
  std::optional<AprendiblesDeLosNombres> aprendibles_;
  std::optional<EstadoDelAleman> aleman_;
  std::optional<PalabrasDeLosNombres> palabras_de_los_nombres_;
  std::optional<NumerosDeTramos> numeros_de_tramos_;
  std::optional<CorridasDelTexto> corridas_;
  // The places within word bounds the runs gave a pattern of this text's own bytes, by the
  // pattern's place: the next post-pass looks again for the names where the last one took them.
  struct LugaresPorPatron {
    explicit LugaresPorPatron(size_t largo) : por_lugar(largo) {}
    NumerosPorLugar por_lugar;     // the pattern's number
    std::vector<uint64_t> lugares;  // every pattern's, one after another
    std::vector<size_t> hasta;      // by number, where its places end
  };
  std::optional<LugaresPorPatron> lugares_por_patron_;
  std::optional<FormasCortasDelTexto> formas_cortas_;
  std::optional<FormasEnMayusculas> formas_en_mayusculas_;
  std::optional<RegistrosDelTexto> registros_;
  const void* catalogo_de_las_respuestas_ = nullptr;
  // Two bits a text position, asked and answer: the positions asked are span starts, many
  // times each, and a bit costs less to read than a hashed key.
  std::vector<uint64_t> tras_tabla_preguntada_;
  std::vector<uint64_t> tras_tabla_;
  std::vector<uint64_t> tras_tratamiento_preguntado_;  // the same two bits for the titles
  std::vector<uint64_t> tras_tratamiento_;
  std::string_view texto_;
  const std::vector<TramoDePalabra>* prestadas_ = nullptr;
  std::span<const FormaDePalabra> formas_prestadas_;  // of `prestadas_`, while it is borrowed
  std::optional<std::vector<TramoDePalabra>> palabras_;
  std::optional<MapasDePalabras> mapas_;
  std::optional<PalabrasDistintas> sueltas_;
  std::optional<MascaraDeCubiertos> mascara_;
  std::optional<ConteoDeRangos> conteo_;
  bool contando_ = false;  // while a post-pass keeps its count here
  MarcasDeCopias marcas_de_copias_;
  size_t cubiertos_ = 0;  // the spans of the list the mask holds, from its start
  uint8_t dos_mayusculas_ = 0;  // 0: not asked; 1: yes; 2: no
  // The word last asked whether it is a title, and the answer: the words before the names are
  // few, and met one after another.
  std::string_view ultima_previa_;
  bool ultima_previa_es_tratamiento_ = false;
};

// The count of spans per range for a stage given a reading, or none.
inline const ConteoDeRangos& conteo_de_rangos(LecturaDelTexto* lectura, std::span<const Tramo> tramos,
                                              const ConjuntoDeRangos& reconocidos, std::optional<ConteoDeRangos>& propio) {
  if (lectura == nullptr) return propio.emplace(contar_tramos_por_rango(tramos, reconocidos));
  return lectura->conteo_de_rangos(tramos, reconocidos, propio);
}

// The person's text ends no place's or institution's word, asked of the text itself.
bool no_tras_palabra_de_tabla(std::string_view texto, const Tramo& t);

[[gnu::always_inline]] inline bool persona_que_ensena(std::string_view texto, const ConteoDeRangos& conteo, const Tramo& t,
                                                      LecturaDelTexto* lectura) {
  if (t.categoria != categoria::kPersona || solo_del_reconocedor(conteo, t.inicio, t.fin)) return false;
  return lectura != nullptr ? !lectura->tras_palabra_de_tabla(t.inicio) : no_tras_palabra_de_tabla(texto, t);
}

// ---- Forms of names ----




// The words joined by single spaces in full capitals, and folded first, then in capitals.
std::pair<std::string, std::string> formas_en_mayusculas(std::span<const std::string_view> palabras);
// A text with no lower-case letter and four letters at least, rewritten piece by piece
// (pieces at U+0020): particles kept, otherwise each letter after the first of a word part
// lowered (JEAN-PIERRE → Jean-Pierre, O'NEIL → O'Neil). Nothing for any other text.
std::optional<std::string> en_mayusculas_a_titulo(std::string_view texto);

// Whether a word may be learned as a neighbour: two characters, capitalised, not "The", new.
bool es_palabra_propia_nueva(const ConjuntoConClave<std::string>& vistas, std::string_view palabra);
bool es_palabra_propia_nueva(const MapaAbierto<std::string_view, uint32_t>& vistas, std::string_view palabra);
// Whether the gap is one space of any width and the word begins with a capital.
bool un_espacio_y_mayuscula(std::string_view texto, RangoDeBytes hueco, RangoDeBytes palabra);

}  // namespace motor
