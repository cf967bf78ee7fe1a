#include "motor/reglas/idiomas/pistas_de_persona.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/idiomas/frases_desde_token.h"
#include "motor/reglas/idiomas/memoria_de_fichas.h"
#include "motor/reglas/idiomas/nombres_tras_frases.h"
#include "motor/reglas/idiomas/nombres_tras_tratamiento.h"
#include "motor/reglas/idiomas/pasos_de_los_pases_latinos.h"
#include "motor/reglas/idiomas/utilidades_de_los_pases.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/velo.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr uint64_t kSemillaDeLasPistas = 0x2f6b9d0c41e7a853ULL;

std::string_view ficha(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept {
  return texto.substr(fichas[i].inicio, fichas[i].fin - fichas[i].inicio);
}

std::string_view hueco(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept {
  return texto.substr(fichas[i - 1].fin, fichas[i].inicio - fichas[i - 1].fin);
}

// A word folded as the cue register holds it: accents off, small letters, marks dropped, at
// most 96 bytes.
// Appended to `r`, so that the walk folds into buffers it keeps instead of a new string per word.
void plegar_en(std::string_view w, std::string& r) {
  const size_t base = r.size();
  for (size_t p = 0, sig; p < w.size() && r.size() - base <= 96; p = sig) {
    const char32_t c = leer_caracter(w, p, &sig);
    if (es_marca(c)) continue;
    anadir_utf8(r, plegar_caracter(c));
  }
}

std::string plegada(std::string_view w) {
  std::string r;
  plegar_en(w, r);
  return r;
}

// One cue item: its word count and the fingerprint of its folded words joined by spaces.
struct Pista {
  uint64_t huella = 0;
  // The fingerprint of the item's last folded word: a word that folds to another one ends
  // no item of several words, and is turned away before their words are folded and joined.
  uint64_t ultima = 0;
  uint8_t palabras = 0;
};

// What one combination of the five languages reads: its phrase tables, its cue lists (in
// order, each item by its fingerprint only), the first characters of the cues' last words
// and the fingerprints of those last words (the register).
struct EntradaDeLaCombinacion {
  std::vector<TablaFiltrada> tablas;
  // The first-byte filters of the tables read as one: most words pass none, and one test
  // says which do. Made only for the combination asked, not for each of the 32 slots.
  std::optional<TablasQueDejanPasar> filtros;
  std::vector<std::vector<Pista>> listas;
  // The items of every list by fingerprint, list and place: the one-word items by `huella`,
  // the others by `ultima`, each sorted, so that a word finds the items it may be in with
  // one search for all the lists instead of comparing them all.
  struct LugarDePista {
    uint64_t clave;
    uint32_t lista;
    uint32_t posicion;
    bool operator<(const LugarDePista& o) const noexcept {
      return clave != o.clave ? clave < o.clave : lista != o.lista ? lista < o.lista : posicion < o.posicion;
    }
  };
  std::vector<LugarDePista> de_una;
  std::vector<LugarDePista> de_varias;
  std::vector<char32_t> iniciales;
  // The same first characters below U+0080 as bits, so that most words are answered
  // without a search of the list.
  uint64_t iniciales_ascii[2] = {0, 0};
  std::vector<uint64_t> registro;  // sorted
  // The pairs (first character, last byte) of those last words, both below U+0080, as bits
  // of 128 x 128: a word whose pair has no bit is none of them.
  uint64_t pares_ascii[256] = {};
  // The same pairs with the last word's byte length, as bit_de_par_y_largo hashes them to one of
  // 32768 bits: a word of ASCII bytes folds to as many bytes, so a word whose pair and length
  // have no bit is none of them.
  uint64_t pares_y_largos_ascii[512] = {};
  // For each ASCII byte, the character it folds to when that opens some last word, else
  // kSinInicial: the walk reads a word's first byte once, without folding it.
  static constexpr uint8_t kSinInicial = 0xFF;
  uint8_t inicial_por_byte[128] = {};
  bool inicial(char32_t c) const noexcept {
    if (c < 0x80) return ((iniciales_ascii[c >> 6] >> (c & 63)) & 1u) != 0;
    return std::find(iniciales.begin(), iniciales.end(), c) != iniciales.end();
  }
  bool vacia() const noexcept { return tablas.empty() && listas.empty(); }
};

struct Idioma {
  uint32_t bit;
  const ListaVelada* pistas;
  const TablaDeFrasesDeTokens* frases;
};

EntradaDeLaCombinacion construir_entrada(unsigned combinacion, const CatalogoDeReglas* catalogo) {
  // The index order: Spanish + 2 x English + 4 x Portuguese + 8 x French + 16 x Italian.
  const Idioma idiomas[] = {
      {kReglasEspanolas, &datos::pistas_de_persona_es, &datos::frases_de_persona_es},
      {kReglasInglesas, &datos::pistas_de_persona_en, &datos::frases_de_persona_en},
      {kReglasPortuguesas, &datos::pistas_de_persona_pt, &datos::frases_de_persona_pt},
      {kReglasFrancesas, &datos::pistas_de_persona_fr, &datos::frases_de_persona_fr},
      {kReglasItalianas, &datos::pistas_de_persona_it, &datos::frases_de_persona_it},
  };
  EntradaDeLaCombinacion e;
  for (unsigned k = 0; k < 5; ++k) {
    if ((combinacion >> k & 1) == 0) continue;
    e.tablas.emplace_back(*idiomas[k].frases);
    std::vector<Pista> lista;
    const ListaVelada& velada = *idiomas[k].pistas;
    for (uint64_t n = 0; n < velada.cuantas; ++n) {
      // Each entry is unveiled once per process into the list's own cache.
      const std::string_view item = entrada_desvelada(velada, n);
      const std::string p = plegada(item);
      Pista pista;
      pista.huella = huella_sembrada(kSemillaDeLasPistas, std::string_view(p));
      pista.palabras = static_cast<uint8_t>(std::count(p.begin(), p.end(), ' ') + 1);
      const size_t espacio = p.rfind(' ');
      const std::string_view ultima = espacio == std::string::npos ? std::string_view(p) : std::string_view(p).substr(espacio + 1);
      pista.ultima = huella_sembrada(kSemillaDeLasPistas, ultima);
      lista.push_back(pista);
      e.registro.push_back(pista.ultima);
      size_t sig;
      const char32_t c = leer_caracter(ultima, 0, &sig);
      if (std::find(e.iniciales.begin(), e.iniciales.end(), c) == e.iniciales.end()) e.iniciales.push_back(c);
      if (c < 0x80) e.iniciales_ascii[c >> 6] |= uint64_t{1} << (c & 63);
      if (c < 0x80 && !ultima.empty() && static_cast<unsigned char>(ultima.back()) < 0x80) {
        const unsigned par = static_cast<unsigned>(c) * 128u + static_cast<unsigned char>(ultima.back());
        e.pares_ascii[par >> 6] |= uint64_t{1} << (par & 63);
        const unsigned bit = bit_de_par_y_largo(par, ultima.size());
        e.pares_y_largos_ascii[bit >> 6] |= uint64_t{1} << (bit & 63);
      }
    }
    const auto numero = static_cast<uint32_t>(e.listas.size());
    for (size_t n = 0; n < lista.size(); ++n) {
      const Pista& pista = lista[n];
      if (pista.palabras == 1)
        e.de_una.push_back({pista.huella, numero, static_cast<uint32_t>(n)});
      else
        e.de_varias.push_back({pista.ultima, numero, static_cast<uint32_t>(n)});
    }
    e.listas.push_back(std::move(lista));
  }
  std::sort(e.de_una.begin(), e.de_una.end());
  std::sort(e.de_varias.begin(), e.de_varias.end());
  (void)catalogo;
  e.filtros.emplace(std::span<const TablaFiltrada>(e.tablas));
  std::sort(e.registro.begin(), e.registro.end());
  for (char32_t b = 0; b < 0x80; ++b) {
    const char32_t primera = plegar_caracter(b);
    e.inicial_por_byte[b] = primera < 0x80 && e.inicial(primera) ? static_cast<uint8_t>(primera)
                                                                  : EntradaDeLaCombinacion::kSinInicial;
  }
  return e;
}

const EntradaDeLaCombinacion& entrada_de(unsigned combinacion) {
  static std::array<std::once_flag, 32> guardias;
  static std::array<EntradaDeLaCombinacion, 32> entradas;
  std::call_once(guardias[combinacion], [&] { entradas[combinacion] = construir_entrada(combinacion, nullptr); });
  return entradas[combinacion];
}

// The person spans found before the walk, to refuse a name that would overlap one. Most
// walks read no name at all, so the spans are gathered at the first question, from those
// the list held when the walk began: the walk appends to it only after it asks. They mostly
// come in text order already, and are sorted only when they do not.
class RangosDePersona {
 public:
  explicit RangosDePersona(const std::vector<Tramo>& tramos) noexcept : tramos_(tramos), previos_(tramos.size()) {}

  bool solapa(uint64_t inicio, uint64_t fin) {
    if (!reunidos_) reunir();
    // The first range that starts at `fin` or later. The walk asks in text order, so it lies
    // a few ranges from the one the last question found, either way, and is stepped to.
    while (cursor_ < rangos_.size() && rangos_[cursor_].first < fin) ++cursor_;
    while (cursor_ > 0 && rangos_[cursor_ - 1].first >= fin) --cursor_;
    return cursor_ > 0 && maximo_[cursor_ - 1] > inicio;
  }

 private:
  void reunir() {
    reunidos_ = true;
    for (size_t k = 0; k < previos_; ++k)
      if (tramos_[k].categoria == categoria::kPersona) rangos_.emplace_back(tramos_[k].inicio, tramos_[k].fin);
    if (!std::is_sorted(rangos_.begin(), rangos_.end())) std::sort(rangos_.begin(), rangos_.end());
    maximo_.reserve(rangos_.size());
    uint64_t m = 0;
    for (const auto& r : rangos_) maximo_.push_back(m = std::max(m, r.second));
  }
  const std::vector<Tramo>& tramos_;
  size_t previos_;
  bool reunidos_ = false;
  size_t cursor_ = 0;  // where the last question's first range past it stood
  std::vector<std::pair<uint64_t, uint64_t>> rangos_;  // sorted by start, then end
  std::vector<uint64_t> maximo_;                       // the greatest end up to each position
};

// The last text a name was read from after a cue, and what was read: a text that repeats
// itself gives the same reach after each of its cues, and reading a name is the dearest
// step of the walk. The same holds for the refusal test of the name read.
// What the reads of the text after the cues learnt of its cut bytes (see texto_tras_la_pista).
struct CorteTrasLaPista {
  size_t desde = 0;
  size_t hasta = 0;
  bool hallado = false;
};

// Both texts are views into the walk's own text, which outlives the memo: a new read is
// kept without a copy.
struct MemoriaDeLaPista {
  CorteTrasLaPista corte;
  std::string_view leido;
  std::optional<std::pair<size_t, size_t>> nombre;
  bool hay_nombre = false;
  std::string_view refusado;
  bool respuesta_refusado = false;
  bool hay_refusado = false;
};

// A phrase of the entry's tables at word i, or a title word; the word after it and whether
// the dotted gaps may stand before the name.
struct PistaEnPalabra {
  bool hallada = false;
  size_t siguiente = 0;
  bool con_punto = false;
};

// The answer for the word after the last cue: it is asked as the cue's follower, then again
// as the next word of the walk.
struct UltimaPistaEnPalabra {
  size_t palabra = SIZE_MAX;
  PistaEnPalabra pista;
};

// What a word read as the last word of a cue tells by its bytes alone (`pista_y_nombre`):
// whether it may end some item of the lists, and, when it may, its fold's fingerprint, whether
// the fold holds a space, and the first places of that fingerprint in `de_una` and `de_varias`.
// A text ends its cues with the same few words ("you", "Dear", "Hola"): each is read once.
struct UltimaPalabraDeLaPista {
  uint64_t huella = 0;
  uint32_t una = 0;
  uint32_t varias = 0;
  bool termina_alguna = false;
  bool sin_espacio = false;
};

struct Contexto {
  std::string_view texto;
  std::span<const TramoDePalabra> fichas;
  const EntradaDeLaCombinacion& entrada;
  const ContextoDeTablasDeFrases& tablas;
  RangosDePersona& rangos;
  std::vector<Tramo>& tramos;
  // What the walk read off each distinct word's bytes (`hechos_de`); none for a short text.
  MemoriaDeFichas<uint32_t>* hechos;
  MemoriaDeLaPista& memoria;
  UltimaPistaEnPalabra& ultima_pista;
  // The names read after one title, kept from title to title so that each does not allocate.
  std::vector<Tramo>& hallados;
  // The fold of a cue's last word written past ASCII, kept likewise.
  std::string& plegada_de_la_palabra;
  // The run's memo of the readings after titles, when it reads this text and word list.
  MemoriaDeNombresTrasTratamiento* partes;
  // What the walk read off each distinct word asked as a cue's last word; none for a short
  // text.
  MemoriaDeFichas<UltimaPalabraDeLaPista>* ultimas;
  // The same two memos kept by the run's numbering of its words, which take their place when
  // the words are the run's.
  MemoriaDeFichasNumeradas<uint32_t>* hechos_numerados;
  MemoriaDeFichasNumeradas<UltimaPalabraDeLaPista>* ultimas_numeradas;
};

// What the walk reads off a word's bytes alone, kept per distinct word: a text repeats its
// words, and each of the walk's words asks all of it. Bits 0-9: the word's first-word bit,
// when kConPrimera (worked out when a table its first bytes pass has a first-word filter);
// from bit kTablasDesde, the tables of the entry that let it through by its first bytes and
// their first-word filter; kTitulo: a title; kDescartada: its bytes alone show it ends no cue.
constexpr uint32_t kBitsDePrimera = (uint32_t{1} << kBitsDeLaPrimeraPalabra) - 1,
                   kConPrimera = uint32_t{1} << kBitsDeLaPrimeraPalabra, kTitulo = uint32_t{1} << 16,
                   kDescartada = uint32_t{1} << 17;
constexpr unsigned kTablasDesde = kBitsDeLaPrimeraPalabra + 1;
// The most words of a text whose facts are read again at each word instead of kept.
constexpr size_t kPalabrasDeUnTextoCorto = 512;
static_assert(kTablasDesde + 5 <= 16, "one bit for each of the five languages' tables");
// The facts a cue phrase or title at the word needs: without any, the word opens none and
// leaves no first-word bit for the run's memo.
constexpr uint32_t kPideFraseOTratamiento = (uint32_t{0x1F} << kTablasDesde) | kTitulo | kConPrimera;

// The first tests of `pista_y_nombre` of a word that opens with an ASCII byte: they turn most
// words away before any fold.
[[gnu::always_inline]] inline bool descartada_por_sus_bytes(const EntradaDeLaCombinacion& entrada,
                                                             std::string_view w) noexcept {
  if (w.empty()) return true;
  const auto b = static_cast<unsigned char>(w[0]);
  if (b >= 0x80) return false;
  const unsigned primera = entrada.inicial_por_byte[b];
  if (primera == EntradaDeLaCombinacion::kSinInicial || w.size() > 96) return true;
  if (!termina_en_ascii_suelto(w)) return false;
  const unsigned par = primera * 128u + static_cast<unsigned char>(a_minuscula_ascii(w.back()));
  if (((entrada.pares_ascii[par >> 6] >> (par & 63)) & 1u) == 0) return true;
  const unsigned bit = bit_de_par_y_largo(par, w.size());
  return ((entrada.pares_y_largos_ascii[bit >> 6] >> (bit & 63)) & 1u) == 0 && bytes_ascii(w);
}

uint32_t hechos_de(const Contexto& c, std::string_view w) {
  uint32_t h = 0;
  // The filter is made whole only for a token some table lets through by its first bytes.
  const TablasQueDejanPasar::Cuales de_la_ficha = c.entrada.filtros->cuales(w);
  const FiltroDeFicha& filtro = de_la_ficha.filtro;
  const unsigned pasan = de_la_ficha.tablas;
  for (size_t k = 0; k < c.entrada.tablas.size() && (pasan >> k) != 0; ++k)
    if (((pasan >> k) & 1u) != 0 && filtro.primera_pasa(c.entrada.tablas[k].primeras, w))
      h |= uint32_t{1} << (kTablasDesde + k);
  if (filtro.primera >= 0) h |= kConPrimera | static_cast<uint32_t>(filtro.primera);
  // Most words are no title by their length and first byte alone, and are not folded.
  if (puede_ser_tratamiento(w) && es_tratamiento(w)) h |= kTitulo;
  if (descartada_por_sus_bytes(c.entrada, w)) h |= kDescartada;
  return h;
}

// Those of word i, through the walk's memo of the words already read.
[[gnu::always_inline]] inline uint32_t hechos_en(const Contexto& c, size_t i) {
  if (c.hechos_numerados != nullptr)
    return c.hechos_numerados->buscar(i, ficha(c.texto, c.fichas, i),
                                      [&](std::string_view w) { return hechos_de(c, w); });
  if (c.hechos == nullptr) return hechos_de(c, ficha(c.texto, c.fichas, i));
  return c.hechos->buscar(ficha(c.texto, c.fichas, i), [&](std::string_view w) { return hechos_de(c, w); });
}

// A phrase of the entry's tables at word i, or a title word, from the word's facts `h`.
[[gnu::always_inline]] inline PistaEnPalabra frase_o_tratamiento_sin_memoria(const Contexto& c, size_t i, uint32_t h) {
  // The token's first-word bit goes to the run's memo by token, which the languages' phrase
  // walks after this one read.
  if ((h & kConPrimera) != 0 && c.partes != nullptr)
    c.partes->primera_palabra(i) = static_cast<uint16_t>(h & kBitsDePrimera);
  const unsigned tablas = (h >> kTablasDesde) & 0x1Fu;
  for (size_t k = 0; (tablas >> k) != 0; ++k) {
    if (((tablas >> k) & 1u) == 0) continue;
    const TablaFiltrada& t = c.entrada.tablas[k];
    const FraseEncontrada f = frase_desde_token_con_tratamientos({t.tabla, c.texto, c.fichas, &t.entradas}, i);
    if (f.encontrada) return {true, f.siguiente, f.tipo() == 1};
  }
  if ((h & kTitulo) != 0) return {true, i + 1, true};
  return {};
}

// The answer for word i, read from the one kept when word i followed the last cue.
PistaEnPalabra frase_o_tratamiento_en_palabra(const Contexto& c, size_t i, uint32_t h) {
  const UltimaPistaEnPalabra& u = c.ultima_pista;
  return u.palabra == i ? u.pista : frase_o_tratamiento_sin_memoria(c, i, h);
}

// The same for the word after a cue, kept for the walk's next word.
PistaEnPalabra frase_o_tratamiento_tras_la_pista(const Contexto& c, size_t i) {
  UltimaPistaEnPalabra& u = c.ultima_pista;
  if (u.palabra != i) u = {i, frase_o_tratamiento_sin_memoria(c, i, hechos_en(c, i))};
  return u.pista;
}


void anadir_si_libre(const Contexto& c, uint64_t inicio, uint64_t fin) {
  if (inicio >= fin || c.rangos.solapa(inicio, fin)) return;
  c.tramos.push_back({inicio, fin, categoria::kPersona, 1, 0});
}

// Step 3: the name after a cue phrase or a title at word i.
// Whether word k opens with a capital or a byte past ASCII. It takes the walk's text and
// words rather than the context, so that the walk, which asks it of every word, keeps them
// in registers.
bool abre_con_mayuscula(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  if (k >= fichas.size()) return false;
  const auto b = static_cast<unsigned char>(texto[fichas[k].inicio]);
  return b >= 0x80 || (b >= 'A' && b <= 'Z');
}

// The name opens with a capital within the three words after a cue of up to three words:
// the caller asks only when one of words i + 1 to i + 3 opens with one, and gives word i's
// facts.
void nombre_tras_frase_de_persona(const Contexto& c, size_t i, uint32_t h) {
  // A one-letter title ("M." of French) after an initial is an initial too: "J. M. Alonso".
  const std::string_view w = ficha(c.texto, c.fichas, i);
  if (w.size() == 1 && i > 0 && ficha(c.texto, c.fichas, i - 1).size() == 1 && hueco(c.texto, c.fichas, i) == ". ") return;
  const PistaEnPalabra p = frase_o_tratamiento_en_palabra(c, i, h);
  if (!p.hallada || p.siguiente >= c.fichas.size()) return;
  // The name stands on the cue's line: a cue word that ends a line ("Señores") heads an
  // address block, whose next line may as well be a company.
  if (c.texto.substr(c.fichas[i].fin, c.fichas[p.siguiente].inicio - c.fichas[i].fin).find('\n') != std::string_view::npos) return;
  // "Dear Mr Whitfield": the title after the cue reads the name, without itself in it.
  if (frase_o_tratamiento_tras_la_pista(c, p.siguiente).hallada) return;
  std::vector<Tramo>& hallados = c.hallados;
  hallados.clear();
  const std::span<const std::string_view> separadores =
      p.con_punto ? std::span<const std::string_view>(kSeparadoresTrasTitulo)
                  : std::span<const std::string_view>(kSeparadoresTrasTituloSinPunto);
  if (c.partes != nullptr)
    c.partes->nombre_tras_tratamiento_por_partes(i, p.siguiente, 3, 1, separadores, false, hallados);
  else
    nombre_tras_tratamiento(c.texto, c.fichas, i, p.siguiente, 3, 1, separadores, false, hallados);
  for (Tramo& t : hallados) {
    sin_don_al_principio(c.texto, c.fichas, p.siguiente, t);
    anadir_si_libre(c, t.inicio, t.fin);
  }
}

bool abre_frase(std::string_view texto, size_t p) noexcept {
  while (p > 0) {
    size_t antes;
    const char32_t c = leer_caracter_anterior(texto, p, &antes);
    if (c == U' ' || c == U'\t' || c == U'\u00A0') {
      p = antes;
      continue;
    }
    switch (c) {
      case U'\n': case U'\r': case U'!': case U'"': case U'*': case U'-': case U'.': case U':': case U';': case U'?':
      case U'\u2013': case U'\u201C': case U'\u2022': case U'\u00AB':
        return true;
      default:
        return false;
    }
  }
  return true;
}

bool coma_y_un_espacio(std::string_view h) noexcept {
  if (h.empty() || h[0] != ',') return false;
  return coincide_con_espacios_flexibles(h.substr(1), " ");
}

// Whether the item of `palabras` words ending at word i has the fingerprint, its words
// compared folded and one space of any width between them.
bool pista_termina_en(const Contexto& c, size_t i, const Pista& pista) {
  if (pista.palabras == 0 || i + 1 < pista.palabras) return false;
  // The fingerprint of the folds joined by spaces, fed word by word: `huella_de_palabra`
  // folds a word as the register does, and no joined string is made.
  uint64_t h = inicio_sembrado(kSemillaDeLasPistas);
  for (size_t k = i + 1 - pista.palabras; k <= i; ++k) {
    if (k > i + 1 - pista.palabras) {
      if (!coincide_con_espacios_flexibles(hueco(c.texto, c.fichas, k), " ")) return false;
      h = paso_de_huella(h, ' ');
    }
    h = huella_de_palabra_desde(h, ficha(c.texto, c.fichas, k));
  }
  return h == pista.huella;
}

bool nombre_refusado(std::string_view nombre) {
  if (contiene_palabra_excluida(nombre) || contiene_palabra_de_empresa(nombre)) return true;
  size_t inicio = 0;
  for (size_t p = 0; p <= nombre.size(); ++p) {
    if (p < nombre.size() && nombre[p] != ' ' && nombre[p] != '\t') continue;
    if (p > inicio && palabra_en_tabla(datos::huellas_que_no_abren_nombre, nombre.substr(inicio, p - inicio))) return true;
    inicio = p + 1;
  }
  return buscar_plegado_en_lista_velada(datos::vocabulario_que_no_es_nombre, nombre);
}

// Step 4: a cue word or phrase of the lists ending at word i, then the name.
// A name after a cue is read from a short text, so the cues of a long line without line
// feeds cost each a bounded read, not the rest of the text.
constexpr size_t kAlcanceDelNombreTrasLaPista = 256;

bool es_corte(char b) noexcept { return b == '\n' || b == ';' || b == '(' || b == ','; }

// The first cut byte in [p, limite), or limite; eight bytes at a time: a reach is mostly
// words and spaces. A byte equal to c is a zero byte of w ^ c..c, and the lowest byte the
// test marks is the first zero byte, as a borrow runs only upwards from one.
size_t primer_corte(std::string_view texto, size_t p, size_t limite) noexcept {
  constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
  const auto ceros = [](uint64_t x) { return (x - kUnos) & ~x & kAltos; };
  for (; p + 8 <= limite; p += 8) {
    uint64_t ocho;
    std::memcpy(&ocho, texto.data() + p, 8);
    if constexpr (std::endian::native != std::endian::little) ocho = __builtin_bswap64(ocho);
    const uint64_t cortes = ceros(ocho ^ kUnos * '\n') | ceros(ocho ^ kUnos * ';') | ceros(ocho ^ kUnos * '(') |
                            ceros(ocho ^ kUnos * ',');
    if (cortes != 0) return p + static_cast<size_t>(std::countr_zero(cortes)) / 8;
  }
  while (p < limite && !es_corte(texto[p])) ++p;
  return p;
}

// The text a name after a cue is read from: the rest of the line from `desde`, cut at its
// first ";", "(" or ",", and read no further than the reach above. When the cut falls
// inside a word, that word is left out; a reach without white space holds no name.
// The cues come in text order and their reaches overlap, so what earlier reads learnt is
// kept in `corte`: no cut byte stands in [desde, hasta), and, when `hallado`, one stands at
// `hasta`. Each byte of the text is then scanned once, whatever the number of cues.
std::optional<std::string_view> texto_tras_la_pista(std::string_view texto, size_t desde,
                                                    CorteTrasLaPista& corte) noexcept {
  std::string_view resto = texto.substr(desde, std::min(kAlcanceDelNombreTrasLaPista, texto.size() - desde));
  const bool cortado = desde + resto.size() < texto.size();
  const size_t limite = desde + resto.size();
  size_t p = desde;
  if (corte.desde <= desde && desde <= corte.hasta) {
    p = corte.hasta;
  } else {
    corte = {desde, desde, false};
  }
  if (!corte.hallado || p >= limite) {
    if (p < limite) {
      p = primer_corte(texto, p, limite);
      corte.hasta = p;
      corte.hallado = p < limite;
    }
  }
  if (corte.hallado && corte.hasta < limite) return resto.substr(0, corte.hasta - desde);
  if (!cortado) return resto;
  const size_t blanco = resto.find_last_of(" \t\r");
  if (blanco == std::string_view::npos) return std::nullopt;
  return resto.substr(0, blanco);
}

// What pista_y_nombre reads off the word alone, before the lists: whether it may end some
// cue item at all, and where its fingerprint's items start in the two sorted indexes.
UltimaPalabraDeLaPista leer_ultima_palabra_de_pista(const EntradaDeLaCombinacion& entrada, std::string_view w,
                                                    std::string& plegada) {
  UltimaPalabraDeLaPista r;
  // An ASCII first byte is the first character, no mark, folded by itself: most words are
  // turned away by it before any decoding.
  if (w.empty()) return r;
  char32_t primera = static_cast<unsigned char>(w[0]);
  if (primera < 0x80) {
    primera = plegar_caracter(primera);
  } else {
    size_t sig;
    size_t p0 = 0;
    while (p0 < w.size() && es_marca(leer_caracter(w, p0, &sig))) p0 = sig;
    if (p0 >= w.size()) return r;
    primera = plegar_caracter(leer_caracter(w, p0, &sig));
  }
  if (!entrada.inicial(primera)) return r;
  if (w.size() > 96) return r;
  if (primera < 0x80 && termina_en_ascii_suelto(w)) {
    const unsigned par = static_cast<unsigned>(primera) * 128u +
                         static_cast<unsigned char>(a_minuscula_ascii(w.back()));
    if (((entrada.pares_ascii[par >> 6] >> (par & 63)) & 1u) == 0) return r;
  }
  const uint64_t huella = huella_de_palabra(kSemillaDeLasPistas, w);
  if (!std::binary_search(entrada.registro.begin(), entrada.registro.end(), huella)) return r;
  // A fold holding a space is not one word of an item, and is left to the full comparison.
  // The fingerprint above is that of the word's fold, and an ASCII word's fold holds a space
  // only where the word does: only another word is folded to tell.
  bool sin_espacio;
  if (bytes_ascii(w)) {
    sin_espacio = w.find(' ') == std::string_view::npos;
  } else {
    plegada.clear();
    plegar_en(w, plegada);
    sin_espacio = plegada.find(' ') == std::string::npos;
  }
  // The items of every list the word may end, in list order: a word that ends none in any
  // list reads nothing after it.
  using LugarDePista = EntradaDeLaCombinacion::LugarDePista;
  const auto menor = [](const LugarDePista& a, uint64_t h) { return a.clave < h; };
  const std::vector<LugarDePista>& de_una = entrada.de_una;
  const std::vector<LugarDePista>& de_varias = entrada.de_varias;
  const auto una = std::lower_bound(de_una.begin(), de_una.end(), huella, menor);
  const auto varias = std::lower_bound(de_varias.begin(), de_varias.end(), huella, menor);
  const bool con_una = una != de_una.end() && una->clave == huella;
  const bool con_varias = varias != de_varias.end() && varias->clave == huella;
  if (sin_espacio && !con_una && !con_varias) return r;
  r.termina_alguna = true;
  r.sin_espacio = sin_espacio;
  r.huella = huella;
  r.una = static_cast<uint32_t>(una - de_una.begin());
  r.varias = static_cast<uint32_t>(varias - de_varias.begin());
  return r;
}

void pista_y_nombre(const Contexto& c, size_t i) {
  if (i + 1 >= c.fichas.size()) return;
  const std::string_view w = ficha(c.texto, c.fichas, i);
  // What the word alone tells, through the walk's memo of the words already read.
  const auto leer = [&](std::string_view x) {
    return leer_ultima_palabra_de_pista(c.entrada, x, c.plegada_de_la_palabra);
  };
  const UltimaPalabraDeLaPista u = c.ultimas_numeradas != nullptr ? c.ultimas_numeradas->buscar(i, w, leer)
                                   : c.ultimas != nullptr         ? c.ultimas->buscar(w, leer)
                                                                  : leer(w);
  if (!u.termina_alguna) return;
  const bool sin_espacio = u.sin_espacio;
  const uint64_t huella = u.huella;
  using LugarDePista = EntradaDeLaCombinacion::LugarDePista;
  const std::vector<LugarDePista>& de_una = c.entrada.de_una;
  const std::vector<LugarDePista>& de_varias = c.entrada.de_varias;
  auto una = de_una.begin() + u.una;
  auto varias = de_varias.begin() + u.varias;
  const auto con_una = [&] { return una != de_una.end() && una->clave == huella; };
  const auto con_varias = [&] { return varias != de_varias.end() && varias->clave == huella; };
  for (size_t l = 0; l < c.entrada.listas.size(); ++l) {
    const std::vector<Pista>& lista = c.entrada.listas[l];
    const Pista* hallada = nullptr;
    if (sin_espacio) {
      // The first item in the list's order that the word ends: the first one-word item of its
      // fingerprint, unless an earlier item of several words with its last word ends here.
      while (con_una() && una->lista < l) ++una;
      while (con_varias() && varias->lista < l) ++varias;
      // A list that holds no item of the word's fingerprints finds none: the walk goes on at
      // the next list that holds one, and stops past the last.
      const size_t con_alguna = std::min<size_t>(con_una() ? una->lista : SIZE_MAX, con_varias() ? varias->lista : SIZE_MAX);
      if (con_alguna == SIZE_MAX) break;
      if (con_alguna > l) {
        l = con_alguna - 1;
        continue;
      }
      const uint32_t tope = con_una() && una->lista == l ? una->posicion : static_cast<uint32_t>(lista.size());
      for (auto v = varias; v != de_varias.end() && v->clave == huella && v->lista == l && v->posicion < tope; ++v)
        if (pista_termina_en(c, i, lista[v->posicion])) {
          hallada = &lista[v->posicion];
          break;
        }
      if (hallada == nullptr && tope < lista.size()) hallada = &lista[tope];
    } else {
      for (const Pista& pista : lista)
        if ((pista.palabras == 1 && huella == pista.huella) || (pista.palabras > 1 && pista_termina_en(c, i, pista))) {
          hallada = &pista;
          break;
        }
    }
    if (hallada == nullptr) continue;
    const std::string_view h = hueco(c.texto, c.fichas, i + 1);
    if (hallada->palabras == 1) {
      size_t s;
      if (!es_caracter_mayuscula(leer_caracter(w, 0, &s)) || !coma_y_un_espacio(h) ||
          !abre_frase(c.texto, c.fichas[i].inicio))
        continue;
    } else if (!coma_y_un_espacio(h) && !coincide_con_espacios_flexibles(h, " ")) {
      continue;
    }
    if (probar_tablas_de_frases_en_token(c.tablas, i + 1).hallada) continue;
    if ((hechos_en(c, i + 1) & kTitulo) != 0) continue;
    const size_t desde = c.fichas[i + 1].inicio;
    const std::optional<std::string_view> leido = texto_tras_la_pista(c.texto, desde, c.memoria.corte);
    if (!leido) continue;
    const std::string_view resto = *leido;
    MemoriaDeLaPista& m = c.memoria;
    if (!m.hay_nombre || m.leido != resto) {
      m.leido = resto;
      m.nombre = nombre_al_principio(resto);
      m.hay_nombre = true;
    }
    const auto nombre = m.nombre;
    if (!nombre || nombre->first != 0) continue;
    size_t fin = nombre->second;
    if (fin >= 2 && resto[fin - 1] == '.' && resto[fin - 2] >= 'a' && resto[fin - 2] <= 'z') --fin;
    if (hallada->palabras == 1) {
      size_t q = desde + fin;
      while (q < c.texto.size() && (c.texto[q] == ' ' || c.texto[q] == '\t')) ++q;
      if (q >= c.texto.size() || c.texto[q] != ',') continue;
    }
    const std::string_view leido_nombre = resto.substr(0, fin);
    if (!m.hay_refusado || m.refusado != leido_nombre) {
      m.refusado = leido_nombre;
      m.respuesta_refusado = nombre_refusado(leido_nombre);
      m.hay_refusado = true;
    }
    if (m.respuesta_refusado) continue;
    anadir_si_libre(c, desde, desde + fin);
  }
}

}  // namespace

void nombres_tras_pistas_de_persona(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                    const CatalogoDeReglas& catalogo, uint32_t idiomas, std::vector<Tramo>& tramos) {
  nombres_tras_pistas_de_persona(texto, palabras, catalogo, idiomas, tramos, nullptr);
}

void nombres_tras_pistas_de_persona(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                    const CatalogoDeReglas& catalogo, uint32_t idiomas, std::vector<Tramo>& tramos,
                                    MemoriaDeNombresTrasTratamiento* nombres_leidos) {
  MemoriaDeNombresTrasTratamiento* const partes =
      nombres_leidos != nullptr && nombres_leidos->es_de(texto, palabras) ? nombres_leidos : nullptr;
  const unsigned combinacion = ((idiomas & kReglasEspanolas) ? 1u : 0u) | ((idiomas & kReglasInglesas) ? 2u : 0u) |
                               ((idiomas & kReglasPortuguesas) ? 4u : 0u) | ((idiomas & kReglasFrancesas) ? 8u : 0u) |
                               ((idiomas & kReglasItalianas) ? 16u : 0u);
  const EntradaDeLaCombinacion& entrada = entrada_de(combinacion);
  if (entrada.vacia() || palabras.empty()) return;
  RangosDePersona rangos(tramos);
  const ContextoDeTablasDeFrases tablas = contexto_de_tablas_de_frases(idiomas, texto, palabras, catalogo);
  // A short text (a chat message) repeats few of its words: they are read again rather than
  // kept.
  std::optional<MemoriaDeFichas<uint32_t>> hechos;
  std::optional<MemoriaDeFichas<UltimaPalabraDeLaPista>> ultimas;
  // The run's numbering of its words, made for the passes before, keeps them at less than a
  // read per word, whatever the text's length.
  std::optional<MemoriaDeFichasNumeradas<uint32_t>> hechos_numerados;
  std::optional<MemoriaDeFichasNumeradas<UltimaPalabraDeLaPista>> ultimas_numeradas;
  if (const NumeracionDePalabras* numeracion = partes != nullptr ? partes->numeracion() : nullptr) {
    hechos_numerados.emplace(*numeracion);
    ultimas_numeradas.emplace(*numeracion);
  } else if (palabras.size() > kPalabrasDeUnTextoCorto) {
    hechos.emplace(palabras.size());
    ultimas.emplace();
  }
  MemoriaDeLaPista memoria;
  UltimaPistaEnPalabra ultima_pista;
  std::vector<Tramo> hallados;
  std::string plegada_de_la_palabra;
  const Contexto c{texto, palabras, entrada, tablas, rangos, tramos, hechos ? &*hechos : nullptr, memoria,
                   ultima_pista, hallados, plegada_de_la_palabra, partes, ultimas ? &*ultimas : nullptr,
                   hechos_numerados ? &*hechos_numerados : nullptr, ultimas_numeradas ? &*ultimas_numeradas : nullptr};
  // Bit k of `mayusculas`: word i + 1 + k opens with a capital; each word is read once.
  unsigned mayusculas =
      (abre_con_mayuscula(texto, palabras, 1) ? 1u : 0u) | (abre_con_mayuscula(texto, palabras, 2) ? 2u : 0u);
  for (size_t i = 0; i < palabras.size(); ++i) {
    // A word that opens no cue phrase nor title and ends no cue does nothing, whatever the
    // words after it: the numbered memo passes over the words of spellings known so at one
    // look each, and the capitals after the word it stops at are read again.
    if (hechos_numerados) {
      const size_t siguiente = hechos_numerados->siguiente_por_leer(i, kDescartada);
      if (siguiente >= palabras.size()) break;
      if (siguiente != i) {
        i = siguiente;
        mayusculas = (abre_con_mayuscula(texto, palabras, i + 1) ? 1u : 0u) |
                     (abre_con_mayuscula(texto, palabras, i + 2) ? 2u : 0u);
      }
    }
    mayusculas = (mayusculas & 3u) | (abre_con_mayuscula(texto, palabras, i + 3) ? 4u : 0u);
    // A word with no capital after it asks only whether it may end a cue, which its bytes
    // answer at less than the memo's look; with the numbered memo it asks the memo, so that
    // the words of its spelling are passed over after.
    if (mayusculas != 0 || hechos_numerados) {
      const uint32_t h = hechos_en(c, i);
      if (mayusculas != 0 && (h & kPideFraseOTratamiento) != 0) nombre_tras_frase_de_persona(c, i, h);
      if (i + 1 < palabras.size() && (h & kDescartada) == 0) pista_y_nombre(c, i);
    } else if (i + 1 < palabras.size() && !descartada_por_sus_bytes(entrada, ficha(texto, palabras, i))) {
      pista_y_nombre(c, i);
    }
    mayusculas >>= 1;
  }
}

}  // namespace motor
