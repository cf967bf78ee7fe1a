// The record of one run of the rule orchestrator and the stage tables it walks. Each stage
// is one entry: its name, the rule packs that gate it, an optional condition and the
// function that runs it. The orchestrator walks the tables in order, so a new recogniser
// or pass is one entry in its place, and the frame never changes for it.
//
// An entry without a function is a stage whose recogniser is not in place yet: it keeps
// its place in the order and does nothing.
//
// What lives for one run lives here and nowhere else: every stage reads the run's text,
// switches and lists from the record it is handed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/nucleo/conjunto_de_categorias.h"
#include "motor/nucleo/listas_de_nombres.h"
#include "motor/nucleo/memorias_de_la_llamada.h"
#include "motor/nucleo/observador_de_telefonos.h"
#include "motor/nucleo/respuestas_de_senales.h"
#include "motor/nucleo/resultado_de_las_reglas.h"
#include "motor/nucleo/tramo.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/numeracion_de_palabras.h"
#include "motor/texto/saltos_de_linea.h"
#include "motor/texto/plegado.h"

namespace motor {

// Rule packs of `mascara_de_paquetes`: a pack runs only when its bit is set. The caller
// passes the profile's switch word; the orchestrator never changes it.
enum PaqueteDeReglas : uint32_t {
  kPaqueteIngles = 0x001,
  kPaqueteEspanol = 0x002,
  kPaqueteAustraliano = 0x004,
  kPaqueteBritanico = 0x008,
  kPaqueteEstadounidense = 0x010,
  kPaqueteIrlandes = 0x020,
  kPaquetePortugues = 0x040,
  kPaqueteFrances = 0x080,
  kPaqueteItaliano = 0x100,
  kPaqueteAleman = 0x200,
};

// The countries a stage row may push categories of: bit i is country index i of
// pais_de_categoria (codigo_de_pais gives its two letters); 0 for a row of no country.
using PaisesDeLaEtapa = uint32_t;

// The country indexes in their order, so that a row names its countries by their letters.
inline constexpr std::string_view kLetrasDePais[] = {
    "ES", "AU", "DE", "IT", "FR", "PT", "GB", "IE", "US", "MX", "AR", "BR", "CL", "CO",
    "PE", "UY", "PA", "CH", "LU", "AT", "CA", "BE", "LI", "MC", "SG", "NZ", "CR"};

// The set of the countries written as two-letter codes apart by spaces ("AU GB"). A code
// that is no country's stops the build, so a row cannot name one by mistake.
consteval PaisesDeLaEtapa paises_de(std::string_view lista) {
  PaisesDeLaEtapa conjunto = 0;
  size_t i = 0;
  while (i < lista.size()) {
    if (lista[i] == ' ') {
      ++i;
      continue;
    }
    const std::string_view letras = lista.substr(i, 2);
    bool hallado = false;
    for (size_t pais = 0; pais < std::size(kLetrasDePais); ++pais)
      if (kLetrasDePais[pais] == letras) {
        conjunto |= PaisesDeLaEtapa{1} << pais;
        hallado = true;
      }
    if (!hallado || (i + 2 < lista.size() && lista[i + 2] != ' ')) throw "not a two-letter country code";
    i += 2;
  }
  return conjunto;
}

// The countries each pack stands for, as the per-country rows use the packs. Canada is in
// the English and the French packs, Switzerland in the French, Italian and German ones,
// Luxembourg and Belgium in the French and German ones.
struct PaisesDelPaquete {
  PaqueteDeReglas paquete;
  PaisesDeLaEtapa paises;
};
inline constexpr PaisesDelPaquete kPaisesDeLosPaquetes[] = {
    {kPaqueteIngles, paises_de("GB IE US AU CA SG NZ")},
    {kPaqueteEspanol, paises_de("ES MX AR CL CO PE UY PA CR")},
    {kPaqueteAustraliano, paises_de("AU")},
    {kPaqueteBritanico, paises_de("GB")},
    {kPaqueteEstadounidense, paises_de("US")},
    {kPaqueteIrlandes, paises_de("IE")},
    {kPaquetePortugues, paises_de("PT BR")},
    {kPaqueteFrances, paises_de("FR BE LU CH MC CA")},
    {kPaqueteItaliano, paises_de("IT CH")},
    {kPaqueteAleman, paises_de("DE AT CH LU LI BE")},
};

// The countries whose rows a pack mask may run: those of every pack of the mask; a row of
// mask 0 runs under every mask, so it may stand for any country.
constexpr PaisesDeLaEtapa paises_de_la_mascara(uint32_t mascara) noexcept {
  PaisesDeLaEtapa conjunto = 0;
  for (const PaisesDelPaquete& p : kPaisesDeLosPaquetes)
    if (mascara == 0 || (mascara & p.paquete) != 0) conjunto |= p.paises;
  return conjunto;
}

// The category codes a row may push, written in the row as kEmpuja<categoria::kX, ...>.
template <uint8_t... codigos>
inline constexpr uint8_t kEmpuja[] = {codigos...};

struct CatalogoDeReglas;
struct Perfil;

// The phrase-window readings one run keeps (motor/nucleo/memoria_de_ventanas.h); only the
// phrase walks see inside it, so a change to it rebuilds only them.
struct MemoriaDeVentanas;
struct BorrarMemoriaDeVentanas {
  void operator()(MemoriaDeVentanas* memoria) const noexcept;
};

// Phrase answers kept by the bytes of the window before a word
// (motor/reglas/paises/respuestas_por_ventana.h); only their owner sees inside.
class RespuestasPorVentana;
struct BorrarRespuestasPorVentana {
  void operator()(RespuestasPorVentana* respuestas) const noexcept;
};

struct PasadaDeLasReglas;

struct EtapaDeLasReglas {
  std::string_view nombre;
  uint32_t paquetes = 0;  // runs only when the mask has one of these bits; 0: for every mask
  bool (*condicion)(const PasadaDeLasReglas&) = nullptr;  // none: always
  void (*ejecutar)(PasadaDeLasReglas&) = nullptr;         // none: not in place yet
  bool anade_y_reordena = false;  // appends to list 1: sort it by start, then end, afterwards
  PaisesDeLaEtapa paises = 0;             // the countries of the categories it may push
  std::span<const uint8_t> categorias{};  // the codes it may push; none for a row that pushes none
};

// A bit the per-word loop adds to a word's shape bits from the word before it, for the
// filters to name: set on a word that opens with a digit and stands one ASCII space after a
// word of ASCII digits alone, a group inside a run of digit groups. Many rows let such a
// word go at once (the number would start at an earlier group); a filter that leaves it out
// keeps them from being asked at all. It lies above every bit of RasgoDePalabra.
inline constexpr uint16_t kRasgoTrasGrupoDeCifras = 1U << 14;
static_assert(kRasgoTrasGrupoDeCifras > kRasgoSiguienteConArroba);

// Another bit of the loop's: set on a word that holds a digit where each of the four words
// before it (all of them, when fewer stand before it; none at the first word) is ASCII
// digits alone, whatever stands between them. Many rows read those four for a keyword
// before a number, and before digit groups alone a list none of whose entries opens with a
// digit has nothing to find: a filter that leaves the word out keeps them from being asked.
// It lies between the bits of RasgoDePalabra and kRasgoTrasGrupoDeCifras.
inline constexpr uint16_t kRasgoTrasCifrasSolas = 1U << 13;
static_assert(kRasgoTrasCifrasSolas > kRasgoSiguienteConArroba && kRasgoTrasCifrasSolas < kRasgoTrasGrupoDeCifras);

// The words before a word that kRasgoTrasCifrasSolas reads.
inline constexpr size_t kPalabrasAntesDeLasCifrasSolas = 4;

// The loop's bits of word `i` of `formas`, as `rasgos_del_bucle` gives them, from
// `cifras_solas`: how many of the words just before it are ASCII digits alone, in a row,
// counted up to kPalabrasAntesDeLasCifrasSolas. A walk over the words keeps that count as it
// goes instead of reading the words before again for each word.
inline uint16_t rasgos_del_bucle_tras(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                      std::span<const FormaDePalabra> formas, size_t i,
                                      size_t cifras_solas) noexcept {
  const uint16_t propios = formas[i].rasgos;
  if ((propios & kRasgoCifra) == 0) return 0;
  uint16_t bits = 0;
  if ((propios & kRasgoEmpiezaPorCifra) != 0 && cifras_solas > 0) {
    const size_t fin = palabras[i - 1].fin;
    if (palabras[i].inicio == fin + 1 && texto[fin] == ' ') bits = kRasgoTrasGrupoDeCifras;
  }
  if (cifras_solas >= std::min(i, kPalabrasAntesDeLasCifrasSolas))
    bits = static_cast<uint16_t>(bits | kRasgoTrasCifrasSolas);
  return bits;
}

// The loop's bits of word `i` of `palabras`, kRasgoTrasGrupoDeCifras and
// kRasgoTrasCifrasSolas where they hold; both need a digit in the word, so a word without
// one reads nothing around it. Both lists are the run's, of one length.
inline uint16_t rasgos_del_bucle(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                 std::span<const FormaDePalabra> formas, size_t i) noexcept {
  if ((formas[i].rasgos & kRasgoCifra) == 0) return 0;
  const size_t antes = std::min(i, kPalabrasAntesDeLasCifrasSolas);
  size_t cifras_solas = 0;
  while (cifras_solas < antes && forma_solo_de_cifras(formas[i - 1 - cifras_solas])) ++cifras_solas;
  return rasgos_del_bucle_tras(texto, palabras, formas, i, cifras_solas);
}

// The shape of word `i` of `palabras` as the loop's filters are asked about it: `formas[i]`
// with the loop's bits (rasgos_del_bucle) set where they hold.
inline FormaDePalabra forma_en_el_bucle(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                        std::span<const FormaDePalabra> formas, size_t i) noexcept {
  FormaDePalabra f = formas[i];
  f.rasgos = static_cast<uint16_t>(f.rasgos | rasgos_del_bucle(texto, palabras, formas, i));
  return f;
}

// The digits a shape may name as the first byte of its words, one bit each, 0 first.
inline constexpr unsigned kClasesDePrimeraCifra = 10;
constexpr unsigned clase_de_primera(char cifra) noexcept {
  return static_cast<unsigned>(static_cast<unsigned char>(cifra)) - '0';
}

// The bits of `FormaAceptada::primeras` for words that open with one of the digits given.
template <typename... Cifras>
constexpr uint16_t primeras_cifras(Cifras... cifras) noexcept {
  return static_cast<uint16_t>(((1U << clase_de_primera(cifras)) | ...));
}

// The ASCII letters a shape may name as the first byte of its words, either case, one bit
// each, 'a' first.
inline constexpr unsigned kLetrasDeInicial = 26;
constexpr unsigned letra_de_inicial(char letra) noexcept {
  return (static_cast<unsigned>(static_cast<unsigned char>(letra)) | 0x20U) - 'a';
}

// The bits of `FormaAceptada::iniciales` for words that open with one of the letters given.
template <typename... Letras>
constexpr uint32_t iniciales_de(Letras... letras) noexcept {
  return ((uint32_t{1} << letra_de_inicial(letras)) | ...);
}

// The class of a word's first byte the loop's keyed walk reads: clase_de_primera for a
// digit, kClasesDePrimeraCifra on for an ASCII letter of either case, and the last class
// for any other byte.
inline constexpr unsigned kClasesDePrimerByte = kClasesDePrimeraCifra + kLetrasDeInicial + 1;
constexpr unsigned clase_de_primer_byte(char c) noexcept {
  const unsigned cifra = static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
  if (cifra < kClasesDePrimeraCifra) return cifra;
  const unsigned letra = letra_de_inicial(c);
  return letra < kLetrasDeInicial ? kClasesDePrimeraCifra + letra : kClasesDePrimerByte - 1;
}

// One word shape a per-word recogniser can accept: every bit of `requiere`, none of
// `excluye`, a length in bytes from `largo_minimo` to `largo_maximo` and at least
// `cifras_minimas` ASCII digits. Where `primeras` is not 0, it also holds the digit that
// opens the word (clase_de_primera), one bit each, and `requiere` must hold
// kRasgoEmpiezaPorCifra: the shape does not hold that byte, so `acepta` does not read it and
// takes the word as if the digit fitted; the loop's keyed walk, which reads the first byte
// of a word that opens with a digit, turns the others away. Where `iniciales` is not 0, the
// word opens with one of its letters (letra_de_inicial) in the same way, read by the keyed
// walk alone; `primeras` is then 0. A word of no bytes is taken as if its first byte fitted.
struct FormaAceptada {
  uint16_t requiere = 0;
  uint16_t excluye = 0;
  uint32_t largo_minimo = 0;
  uint32_t largo_maximo = UINT32_MAX;
  uint8_t cifras_minimas = 0;
  uint16_t primeras = 0;
  uint32_t iniciales = 0;

  constexpr bool acepta(const FormaDePalabra& f) const noexcept {
    return (f.rasgos & requiere) == requiere && (f.rasgos & excluye) == 0 && f.largo >= largo_minimo &&
           f.largo <= largo_maximo && f.cifras >= cifras_minimas;
  }
};

// The words a per-word recogniser is asked about: those of one of its shapes. A filter is a
// promise about the recogniser's own first tests: for a word of no listed shape it pushes
// nothing and changes nothing, whatever the words around it hold. A filter without shapes
// lets every word through.
struct FiltroDePalabra {
  static constexpr size_t kMaximoDeFormas = 8;
  FormaAceptada formas[kMaximoDeFormas]{};
  uint8_t cuantas = 0;

  constexpr bool todas() const noexcept { return cuantas == 0; }
  constexpr bool acepta(const FormaDePalabra& f) const noexcept {
    if (cuantas == 0) return true;
    for (uint8_t k = 0; k < cuantas; ++k)
      if (formas[k].acepta(f)) return true;
    return false;
  }
};

// The filter of the shapes given.
template <typename... Formas>
constexpr FiltroDePalabra filtro_de(Formas... formas) noexcept {
  static_assert(sizeof...(Formas) >= 1 && sizeof...(Formas) <= FiltroDePalabra::kMaximoDeFormas);
  FiltroDePalabra f;
  ((f.formas[f.cuantas++] = formas), ...);
  return f;
}

// One check of a per-word recogniser, with the shapes of the words its recogniser's
// dispatch hands it.
struct PartePorPalabra {
  void (*ejecutar)(PasadaDeLasReglas&, size_t palabra) = nullptr;
  FiltroDePalabra filtro{};
};

// One recogniser of the per-word loop, asked for every word index in turn whose shape its
// filter accepts. A recogniser whose dispatch hands each word to some of its checks by the
// word's shape may list them as `partes`, in the order it asks them: with the word shapes
// made, `ejecutar` does for a word its filter accepts just what the parts whose filters
// accept it do, in that order. Where the loop keys the shapes it asks those parts instead,
// so that a word meets only the checks that can answer it; everywhere else it runs
// `ejecutar`.
struct EtapaPorPalabra {
  std::string_view nombre;
  uint32_t paquetes = 0;
  bool (*condicion)(const PasadaDeLasReglas&) = nullptr;
  void (*ejecutar)(PasadaDeLasReglas&, size_t palabra) = nullptr;
  PaisesDeLaEtapa paises = 0;
  std::span<const uint8_t> categorias{};
  FiltroDePalabra filtro{};
  std::span<const PartePorPalabra> partes{};
};

// The three tables one run walks: the stages up to the closing stage, the recognisers of
// the per-word loop (run by the loop's own stage) and the steps of the closing stage.
struct TablasDeEtapas {
  std::span<const EtapaDeLasReglas> etapas;
  std::span<const EtapaPorPalabra> por_palabra;
  std::span<const EtapaDeLasReglas> cierre;
};

// Everything one run owns and its stages share. Stages only append to `tramos` until the
// closing stage settles it into `resultado`.
struct PasadaDeLasReglas {
  std::string_view texto;
  uint32_t mascara_de_paquetes = 0;
  const Perfil& perfil;
  const CatalogoDeReglas& catalogo;
  bool anidada = false;  // inside the re-detection of labelled fragments
  std::span<const std::string> recordados;
  bool ocr = false;
  // The switched-off categories of this call: the money-amount stage and the closing stage
  // read them.
  ConjuntoDeCategorias apagadas;

  std::vector<Tramo> tramos;               // the run's one span list, in push order
  std::vector<TramoDePalabra> palabras;    // the word list, from its stage on
  std::vector<FormaDePalabra> formas;      // the shape of each word of `palabras`, made with it

  // The tables this run walks; a nested run started by a stage walks the same ones.
  TablasDeEtapas tablas;

  // The orchestrator itself, for a stage that runs detection again over a text of its own
  // making: a nested run over `texto` under this run's mask, profile, tables, OCR flag and
  // switched-off set, with no remembered terms. Set by the orchestrator; none in a record
  // made without it, where such a stage finds nothing.
  ResultadoDeLasReglas (*reconocer_anidado)(const PasadaDeLasReglas& exterior, std::string_view texto) = nullptr;

  // A test's watcher of the hand-overs to the telephone recogniser; none outside tests.
  const ObservadorDeTelefonos* observador_de_telefonos = nullptr;

  // The word answers the stages of this run remember; they end with the run.
  MemoriasDeLaLlamada memorias;

  // The answers about the whole text (the country signals), which end with the run too.
  // Asking is no change to the run, so stages that hold the record const ask as well.
  mutable RespuestasDeSenales senales;

  // Answers about one line that a recogniser asks of every candidate word on it, kept for
  // the line last asked, so the words of one long line read it once between them. The slot
  // numbers are the recognisers' own (kRespuestasPorLinea at most).
  static constexpr size_t kRespuestasPorLinea = 4;
  struct RespuestaDeLaLinea {
    size_t linea = SIZE_MAX;  // the line's first byte; nothing asked yet
    size_t valor = 0;
  };
  mutable RespuestaDeLaLinea respuestas_por_linea[kRespuestasPorLinea];

  // What a recogniser of a later layer keeps for the whole run, made by its owner on first
  // use and dropped with the run: the header lines of the table cells asked about
  // (motor/reglas/paises/encabezado_de_la_celda.h), read once per line between the
  // recognisers that ask.
  struct EstadoDeLaPasada {
    virtual ~EstadoDeLaPasada() = default;
  };
  mutable std::unique_ptr<EstadoDeLaPasada> encabezados_de_celdas;
  // The context answers the per-word rows keep by the bytes before a word
  // (motor/reglas/paises/respuestas_por_ventana.h), made on first use.
  mutable std::unique_ptr<EstadoDeLaPasada> respuestas_de_las_filas;
  // The answer in slot `hueco` for the line starting at `linea`, else `evaluar()`, kept.
  template <typename Evaluacion>
  size_t responder_por_linea(size_t hueco, size_t linea, Evaluacion&& evaluar) const {
    RespuestaDeLaLinea& r = respuestas_por_linea[hueco];
    if (r.linea != linea) r = {linea, evaluar()};
    return r.valor;
  }

  // What the phrase walks of this run have read before word starts, kept by position so
  // that the recognisers asking about the same place read and normalise it once between
  // them; made on first use and dropped with the run. Walk through the overloads that take
  // the run (motor/reglas/frases/ventanas_de_frases.h) rather than through this member.
  mutable std::unique_ptr<MemoriaDeVentanas, BorrarMemoriaDeVentanas> memoria_de_ventanas;

  // What the phrase walks of the Spanish identity recogniser answered before its numbers,
  // kept by the bytes of the window (a text that repeats its lines asks the same of them);
  // made on first use by that recogniser (motor/reglas/paises/espana_por_palabra.cpp) and
  // dropped with the run.
  mutable std::unique_ptr<RespuestasPorVentana, BorrarRespuestasPorVentana> respuestas_de_identidad;
  // What the same recogniser made of each word's bytes alone (its compact form's checks),
  // kept by those bytes; made on first use there and dropped with the run.
  mutable std::unique_ptr<EstadoDeLaPasada> identidades_por_palabra;

  // What parece_codigo_de_referencia answered for each word of `palabras` (0: not asked
  // yet, 1: no, 2: yes): several recognisers ask it of the same words, and the word list
  // never changes once made. Sized on first use; ask through the overload that takes the run
  // (motor/reglas/independientes/formas_de_codigo.h).
  mutable std::vector<uint8_t> codigos_de_referencia;
  // Whether the British and the United States reference phrases stand before each word of
  // `palabras` (bit 0: read; bit 1: British; bit 2: United States): both packs ask it of the
  // same reference-like words, and one walk over the two tables answers both. Sized on first
  // use (motor/reglas/paises/gran_bretana.h).
  mutable std::vector<uint8_t> frases_de_referencia_inglesas;
  // Whether the three Portuguese reference tables have a phrase before each word of
  // `palabras` (kReferenciaPortuguesaLeida, then bit 1 + k for table k): when the Portuguese
  // pack runs, the Spanish pack's walk before a reference-like word reads them with its own
  // tables, and the Portuguese identifiers take the answer instead of walking the same
  // window again. Sized on first use (motor/reglas/paises/paquete_espanol.cpp).
  mutable std::vector<uint8_t> frases_de_referencia_portuguesas;
  static constexpr uint8_t kReferenciaPortuguesaLeida = 1;
  // What the phrase walk before a reference-like word found over the joint list of number
  // tables (motor/reglas/independientes/listas_de_numero.h), bit k for its table k, and over
  // the generic document-number labels, with the word and the place walked from, in word
  // order: the labelled references walk there over that list, those labels and their own
  // table at once, and the numbers with context and the labelled codes, which walk before the
  // same words over the list or the labels, read the answer back instead of walking again.
  // Only the words the references walked at are here (motor/reglas/independientes/
  // referencias_y_organizaciones.cpp).
  struct FrasesAnteUnaReferencia {
    size_t palabra = 0;
    size_t posicion = 0;
    uint64_t halladas = 0;
    bool rotulo = false;  // a generic document-number label
  };
  std::vector<FrasesAnteUnaReferencia> frases_ante_las_referencias;
  // Which pairs of neighbouring bytes the text holds, as the gate of the company-phrase step
  // marked them while it looked for a phrase (one byte a pair, at the pair read as one
  // little-endian 16-bit number; empty: not marked): the step then looks only for the phrases
  // whose every pair is there. Those of the text as written when `pares_sin_bajar` (an ASCII
  // text, whose capitals stand for their small letters), else of its lower-cased form.
  mutable std::vector<uint8_t> pares_de_frases_de_empresa;
  mutable bool pares_sin_bajar = false;
  // The names the language passes read after titles, kept by the arguments of the reading
  // (motor/reglas/idiomas/nombres_tras_tratamiento.h); made on first use there.
  mutable std::unique_ptr<EstadoDeLaPasada> nombres_tras_tratamiento;

  // Whether each table cell a cédula's row rule read holds a person's name (0: not asked
  // yet, 1: no, 2: yes): every row of a column of cédulas reads the cells of the rows
  // around it again. Numbered by the tabs of the text, twice over: sized on first use by the
  // rule that asks (motor/reglas/paises/uruguay_panama_y_costa_rica.cpp).
  mutable std::vector<uint8_t> nombres_en_celdas;
  // The same of whether each holds a cédula, for the search of the column itself
  // (motor/reglas/paises/comprobaciones_de_panama.h).
  mutable std::vector<uint8_t> cedulas_en_celdas;
  // The tabs of the text before each line's start, by the line's number, counted once for
  // that search (motor/reglas/paises/comprobaciones_de_panama.h).
  mutable std::vector<size_t> tabs_por_linea;
  // The nearby lines of the last column that search found and their tabs: every row of a
  // long column asks, and each fills the buffers the row before left instead of new ones.
  mutable std::vector<std::pair<size_t, size_t>> lineas_de_la_columna, tabs_de_la_columna;
  // The numbers of those lines, and the column and the number of the row's own line when the
  // search ran over every nearby line (SIZE_MAX otherwise): the row on the next line makes its
  // answer from that one, reading only the line that comes into reach.
  mutable std::vector<size_t> numeros_de_la_columna;
  mutable size_t fila_de_la_columna = SIZE_MAX, indice_de_la_columna = 0;
  // What each word of `palabras` tells the Panamanian rules as a word before a value on its
  // line, a line feed after it and the lists it is an entry of (0: not read yet): the values
  // of one row ask about the same words. Sized on first use
  // (motor/reglas/paises/uruguay_panama_y_costa_rica.cpp).
  mutable std::vector<uint8_t> previas_panamenas;
  // Of those, the list bits a word's bytes alone tell, by the number of its spelling in the
  // run's numbering where a stage has made it: the words before the values of a text are
  // mostly a few labels, each read once. Sized on first use there.
  mutable std::vector<uint8_t> previas_panamenas_por_numero;
  // How many numbers the Peruvian register row has read the words before of while the
  // country's signal, a reading of the whole text, was not known yet
  // (motor/reglas/paises/peru_por_palabra.cpp): past a share of the text's length, the
  // signal is the cheaper question, and it is asked first.
  size_t numeros_sin_senal_peruana = 0;

  // Name stage.
  RangosDeNombres rangos;
  ConjuntoDeRangos rangos_de_nombres_vistos;
  std::vector<Tramo> entradas_de_nombres;
  std::vector<FichaDeNombre> fichas_de_nombres;
  std::vector<RegionDeTabla> regiones_de_tablas;   // the tables the layout name pass saw
  std::vector<ColumnaDeTabla> columnas_de_tablas;  // their columns, for the table column pass

  // Closing stage.
  std::vector<Tramo> candidatos;            // the snapshot of non-special spans after the organisation pass
  std::vector<RangoDeBytes> limites_externos;  // persons and organisations then, when an address may be settled
  ResultadoDeLasReglas resultado;
  bool resultado_montado = false;          // list 1 of `resultado` now holds the spans

  PasadaDeLasReglas(std::string_view t, uint32_t mascara, const Perfil& p, const CatalogoDeReglas& c, bool a,
                    std::span<const std::string> r, bool o, ConjuntoDeCategorias apagadas_de_la_llamada);

  // The span list the current stage works on: the run's list, or list 1 of the result
  // once the closing stage has assembled it.
  std::vector<Tramo>& lista() noexcept { return resultado_montado ? resultado.tramos : tramos; }
  const std::vector<Tramo>& lista() const noexcept { return resultado_montado ? resultado.tramos : tramos; }

  // The text with every character in full lower case, made on first use.
  const std::string& texto_en_minusculas() const;

  // Word k of `palabras` folded to its ASCII letters and digits (plegar_a_letras_y_cifras_ascii),
  // made on first use and kept for the run, so that the recognisers that read the same
  // neighbour as context fold it once between them. The view lasts as long as the run.
  std::string_view palabra_plegada(size_t k) const;

  // The line feeds and the tabs of the text, indexed on first use and kept for the run, so
  // that the rules asking for a word's line or table cell answer by a binary search.
  const SaltosDeLinea& saltos_de_linea() const;
  const SaltosDeLinea& tabuladores() const;

  // A number for each distinct spelling of `palabras` (numerar_palabras), made on first use
  // and kept for the run: the walks over the run's words keep what they read off a word's
  // bytes by that number, and number the list once between them.
  const NumeracionDePalabras& numeracion_de_palabras() const;
  // That numbering when a stage has made it for the current list, else none: for a walk that
  // would save only a little by the numbers, or that has a numbering of its own to fall back on.
  const NumeracionDePalabras* numeracion_hecha() const noexcept {
    return numeracion_ && numeracion_->numeros.size() == palabras.size() ? &*numeracion_ : nullptr;
  }

 private:
  mutable std::optional<NumeracionDePalabras> numeracion_;
  mutable std::optional<SaltosDeLinea> saltos_de_linea_;
  mutable std::optional<SaltosDeLinea> tabuladores_;
  mutable std::optional<std::string> minusculas_;
  // The folds asked for, one after another in blocks that are never moved nor freed before
  // the run ends, so no view into them ever moves; a fold longer than a block gets one of its
  // own. The rules ask for the folds of a few context words among many: where each lies is
  // found by word number in a table of open addressing, at most half full, rather than in a
  // record for every word. A text the engine takes is far below 4 GiB, so its word numbers
  // fit 32 bits.
  struct Plegada {
    uint32_t palabra = UINT32_MAX;  // none: a free slot
    uint32_t largo = 0;
    const char* datos = nullptr;
  };
  mutable std::vector<std::unique_ptr<char[]>> bloques_de_plegadas_;
  mutable char* siguiente_plegada_ = nullptr;  // the first free byte of the last block
  mutable size_t libres_en_el_bloque_ = 0;
  mutable std::vector<Plegada> plegada_de_;
  mutable size_t plegadas_hechas_ = 0;
  mutable size_t palabras_plegables_ = SIZE_MAX;  // the size of the word list the table is for

 public:
  // The names counted in each column of a wide table of cédulas over the nearby lines of the
  // last row whose people were read: the row on the next line makes its counts from those,
  // by the lines that left reach and came in. Made on first use by the rule that counts
  // (motor/reglas/paises/uruguay_panama_y_costa_rica.cpp).
  mutable std::unique_ptr<EstadoDeLaPasada> nombres_por_columna;
};

// Whether an entry's gate lets it run in this run.
bool etapa_habilitada(uint32_t paquetes, bool (*condicion)(const PasadaDeLasReglas&),
                      const PasadaDeLasReglas& pasada);

// Runs the entries of `etapas` in order on `pasada`.
void ejecutar_etapas(std::span<const EtapaDeLasReglas> etapas, PasadaDeLasReglas& pasada);

// The per-word loop over `pasada.palabras`: for every word, every recogniser of the
// table in order whose filter accepts the word's shape (as `forma_en_el_bucle` gives it),
// or of a recogniser with parts, the parts that take it. The shapes are those of
// `pasada.formas`, made here when the word list came without them.
void recorrer_palabras(std::span<const EtapaPorPalabra> por_palabra, PasadaDeLasReglas& pasada);

// What the review of the name stage drops: every span of `pasada.tramos` with exactly one
// of `rangos` (the others keep their order), and the same pairs in the five range lists
// and the set of names seen.
void quitar_rangos_revisados(PasadaDeLasReglas& pasada, std::span<const RangoDeBytes> rangos);

}  // namespace motor
