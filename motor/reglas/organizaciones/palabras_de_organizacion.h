// The word table of the organisation recogniser and the small tests every one of its rules
// shares: one call's words with the gap before each, the folded form of each word made at
// most once, the language switches, the span list the rules append to, and the tests on a
// word (an acronym, a name word, a legal form) or on a range of words (some word in lower
// case, all words generic).
//
// Everything here lives for one call of `detectar_organizaciones`; nothing outlives it.
// REQUIRES: the text is valid UTF-8; word indexes are inside the word table.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_palabras.h"
#include "motor/nucleo/tramo.h"
#include "motor/reglas/organizaciones/organizaciones.h"
#include "motor/reglas/organizaciones/marcado_de_organizaciones.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion_interno.h"
#include "motor/texto/saltos_de_linea.h"
#include "motor/texto/velo.h"

namespace motor {

// ---- Language switches ----

// Bits of the language set the recogniser reads (the rule-pack bits of the run).
inline constexpr uint32_t kIdiomaIngles = 0x001, kIdiomaEspanol = 0x002, kIdiomaPortugues = 0x040,
                          kIdiomaFrances = 0x080, kIdiomaItaliano = 0x100, kIdiomaAleman = 0x200;

// The six switch bytes of a six-list group, in the order es, pt, en, de, fr, it.
struct InterruptoresDeIdioma {
  bool listas[6] = {};
  bool espanol() const noexcept { return listas[0]; }
  bool portugues() const noexcept { return listas[1]; }
  bool ingles() const noexcept { return listas[2]; }
  bool aleman() const noexcept { return listas[3]; }
  bool frances() const noexcept { return listas[4]; }
  bool italiano() const noexcept { return listas[5]; }
  bool romance() const noexcept { return listas[0] || listas[1] || listas[4] || listas[5]; }
  bool alguno() const noexcept { return romance() || listas[2] || listas[3]; }
};

InterruptoresDeIdioma interruptores_de(uint32_t idiomas) noexcept;

// ---- The word table ----

// Whether a word ends in a possessive 's (with ' or U+2019).
inline bool termina_en_posesivo(std::string_view w) noexcept {
  return w.ends_with("\xE2\x80\x99s") || w.ends_with("'s");
}

// A table holds a word per five or six bytes of text: the two flags share the end's eight
// bytes (no text reaches 2^62 bytes), below it, so that a word takes sixteen and its end is
// read with one shift.
struct PalabraDelTexto {
  uint64_t inicio = 0;
  // The gap from the previous word is exactly one U+0020 or one U+00A0 (never the first word).
  bool pegada : 1 = false;
  // The word is one run of letters and digits (ASCII ones, letters from U+00AA, digits from
  // U+00B2): no join, mark or "&" in it, so the runs of the text are its words but for the
  // few words that are not.
  bool de_una_run : 1 = false;
  uint64_t fin : 62 = 0;
};
static_assert(sizeof(PalabraDelTexto) == 16);

// What the passes over the whole table look for in a word's first byte, as bits: an ASCII
// capital or a byte past ASCII, one of F, C, A, l and L, an s in either case, what a
// closing legal form may open with (a capital, a byte past ASCII, or a, b, c, e or v in
// either case), "&", which is a word alone, any byte but an ASCII digit, and a small ASCII
// letter.
inline constexpr uint8_t kPrimeraMayusculaONoAscii = 1, kPrimeraDeFederacion = 2, kPrimeraEse = 4,
                         kPrimeraDeCierre = 8, kPrimeraEt = 16, kPrimeraSinCifra = 32, kPrimeraMinuscula = 64;

// Words start at a letter, digit or combining mark and run over them; "&" is a word alone;
// ' - . · and U+2019 stay inside a word only before a letter, digit or mark.
std::vector<PalabraDelTexto> tabla_de_palabras(std::string_view texto);

// The same bytes make the same word: every word gets the number of its spelling, shared by
// all the words spelled alike, so that what depends on a word's bytes alone is worked out
// once per spelling, not once per occurrence. Numbers run from 0 in order of first
// occurrence; `distintas` is set to how many there are. A spelling whose slot in the table
// is not found within a few probes takes a new number of its own: the answers stay the
// same, only shared less, and no text can make the numbering slower than linear.
std::vector<uint32_t> numerar_grafias(std::string_view texto, std::span<const PalabraDelTexto> palabras,
                                      size_t& distintas);

// tabla_de_palabras and numerar_grafias of the text in one call: the table is read first and
// numbered in a loop of its own, so that neither loop's state is pushed out of registers by
// the other's. With `primeras`, the numbering writes there the classes of each word's first
// byte (kPrimeraMayusculaONoAscii and the others), one per word.
std::vector<PalabraDelTexto> tabla_de_palabras_numeradas(std::string_view texto, std::vector<uint32_t>& grafias,
                                                         size_t& distintas, std::vector<uint8_t>* primeras = nullptr);
// The same read off the run's cut of the text where it makes the same words: a word of
// ASCII letters and digits alone, with ASCII gaps on both sides that hold no "&" and no "'",
// is a word of the table as it stands, and only the text around the others is read. With
// the run's numbers those words take theirs, and the others are numbered apart from
// `pasada.distintas` on: two words share a number only when spelled alike, as above, but
// the numbers are not in order of first occurrence.
std::vector<PalabraDelTexto> tabla_de_palabras_numeradas(std::string_view texto, const PalabrasDeLaPasada& pasada,
                                                         std::vector<uint32_t>& grafias, size_t& distintas,
                                                         std::vector<uint8_t>* primeras = nullptr);

// One slot per spelling, filled on first use with the word's `plegar_texto` form (and,
// apart, that form without its dots). The forms live in blocks that never move, or are the
// word itself where folding changes nothing, so a view handed out stays valid for the
// cache's life while the text does. REQUIRES: every word asked is a view of a text that
// outlives the cache.
class FormasPlegadas {
 public:
  explicit FormasPlegadas(size_t grafias) : plegadas_(grafias), sin_puntos_(grafias), claves_(grafias) {}
  // Asked many times per word: the stored form is handed back inline.
  std::string_view plegada(std::string_view palabra, uint32_t grafia) {
    return plegadas_[grafia].data() != nullptr ? plegadas_[grafia] : plegar(palabra, grafia);
  }
  std::string_view sin_puntos(std::string_view palabra, uint32_t grafia);
  // The word's `clave_normalizada`.
  std::string_view clave(std::string_view palabra, uint32_t grafia);

 private:
  std::string_view guardar(std::string_view forma);
  // Room for `largo` bytes in the last block, or in a new one.
  char* reservar(size_t largo);
  // A new last block with room for `largo` bytes at least.
  void nuevo_bloque(size_t largo);
  std::string_view plegar(std::string_view palabra, uint32_t grafia);
  // Whether the word is ASCII letters, digits and full stops only, whose key is its fold:
  // each byte lower-cased, none dropped or read as a separator.
  static bool clave_como_plegada(std::string_view palabra) noexcept;

  // A form not made yet is a view of no bytes at all; a made one points somewhere, even when
  // empty: sixteen bytes a slot, three slots per spelling.
  std::vector<std::string_view> plegadas_;
  std::vector<std::string_view> sin_puntos_;
  std::vector<std::string_view> claves_;
  std::vector<std::unique_ptr<char[]>> bloques_;
  char* ultimo_ = nullptr;  // the last block, which stays in place as blocks are added
  size_t usado_ = 0;      // bytes used of the last block
  size_t capacidad_ = 0;  // its size
  std::string borrador_;
};

// Offsets of the line starts of a text, found once, so that every rule asks for the line of a
// position by bisection instead of walking to the nearest line feeds.
class LineasDelTexto {
 public:
  explicit LineasDelTexto(std::string_view texto);
  // [inicio, fin) of the line that holds `posicion`, line feeds left out.
  RangoDeBytes linea_de(uint64_t posicion) const noexcept;
  size_t numero_de(uint64_t posicion) const noexcept;
  size_t cuantas() const noexcept { return inicios_.size(); }

 private:
  std::string_view texto_;
  std::vector<uint64_t> inicios_;
};

class OcurrenciasEnMinusculas;

// The answers `ReconocimientoDeOrganizaciones::recordar` keeps per spelling, one slot each
// (at most 32), named by the rule that asks.
enum class Recuerdo : unsigned {
  PasaComoNombre,      // a name word of the legal-form rule
  EsVacia,             // a stop word
  SinPunto,            // palabra_sin_punto
  CierrePosible,       // may close a legal-form scan, the next word apart
  FormaCandidata,      // may close some legal-form scan, the next word apart
  AbreCabezaCompuesta, // opens an institution head of several words
  AbreInstitucion,     // may open an institution head
  CabezaFinal,         // an institution word that closes a name
  CabezaFinalTrasPosesivo,  // the same after a possessive
  DeContexto,          // capitalised, and a one-word name that needs a context phrase or Creative
  AbreNombreAnunciado, // a capital or a digit first: may open an announced name
  PreviaDeEncabezado,  // a word before an institution heading
  CabezaDeEncabezado,  // the head of an institution heading
  CabezaDeFederacion,  // a French federation or association head
  PrimeraDeNombreConocido,  // the first word of a name of the built-in phrase tables
  Presentador,         // an introducing keyword
  PresentadorAleman,   // a German introducing noun
  Vetada,              // in `palabras_vetadas`
  Organismo,           // in the table of bodies, or a German body word
  DeBloqueo,           // in `palabras_de_bloqueo`
  DeInstitucion,       // a stop word or an institution word of the switched-on lists
  DeDenominacion,      // es_palabra_de_denominacion
  NoContinuaNombre,    // no complement opens with it after an institution head
  DeFormaORelleno,     // a word `todas_de_forma_juridica` lets through
  Generica,            // a word `todas_genericas` lets through
  InicialOmitida,      // in `iniciales_omitidas`
  FormaQueCierra,      // a legal form that closes a name, the word after it apart
  VetoTrasForma,       // in `vetos_tras_forma_juridica`
  Relleno,             // in `palabras_de_relleno`
  RellenoVaciaOComun,  // a filler, a stop word or a common word, before a closing head
  AcuerdoIberico,      // in `acuerdos_a` or `acuerdos_b`
  AcuerdoFrancesOItaliano,  // in `acuerdos_c` or `acuerdos_d`
  Cuantos,
};
static_assert(static_cast<unsigned>(Recuerdo::Cuantos) <= 32, "two bits per slot in 64");

// One call of the recogniser: the text, its switches, its words and forms, the span list and
// the answers about the whole text that rules ask for repeatedly (made on first use).
struct ReconocimientoDeOrganizaciones {
  // `pasada` as for detectar_organizaciones.
  ReconocimientoDeOrganizaciones(std::string_view texto, uint32_t idiomas, std::vector<Tramo>& tramos,
                                 const PalabrasDeLaPasada* pasada = nullptr);
  ~ReconocimientoDeOrganizaciones();

  std::string_view texto;
  // The line feeds of the text: the caller's table when it gave one, else found on the
  // first question.
  const SaltosDeLinea& saltos_de_linea();
  const SaltosDeLinea* saltos_de_fuera = nullptr;
  std::optional<SaltosDeLinea> saltos_propios;
  InterruptoresDeIdioma interruptores;
  std::vector<PalabraDelTexto> palabras;
  // The number of each word's spelling (see numerar_grafias).
  std::vector<uint32_t> grafias;
  FormasPlegadas formas;
  ListaDeOrganizaciones lista;
  // The legal-form rule's scans cannot succeed from an opening word before this index (see
  // nombre_con_forma_juridica).
  size_t sin_forma_hasta = 0;
  // One past the last word that can close a name under the legal-form rule (0 for none), so
  // that no word from it on can; SIZE_MAX before it is first asked.
  size_t cierres_hasta = SIZE_MAX;
  // The first word at which every scan of that rule stops or may close (see
  // nombre_con_forma_juridica), as it last found it for openings from `parada_buscada_desde`.
  size_t parada_buscada_desde = SIZE_MAX;
  size_t siguiente_parada = 0;
  // The opening word of that rule's last scan that met its closing form, and that form; none
  // before the first.
  size_t escaneo_abierto_en = SIZE_MAX;
  size_t escaneo_cerrado_en = 0;
  // The span that covered whole the last name of that rule the list refused, and the list's
  // count of removals then: while no span is removed, a name inside it, as the scans from the
  // later words of the refused name mostly give, is refused alike without asking the list.
  RangoDeBytes cubierta_de_forma;
  size_t cubierta_tras_retiradas = 0;

  // The table's words and the gaps between them lie inside the text and on character
  // boundaries by construction, so they are cut without the checks of `tramo_del_texto`.
  std::string_view texto_de_palabra(size_t i) const noexcept {
    return std::string_view(texto.data() + palabras[i].inicio, palabras[i].fin - palabras[i].inicio);
  }
  std::string_view forma_plegada(size_t i) { return formas.plegada(texto_de_palabra(i), grafias[i]); }
  std::string_view forma_sin_puntos(size_t i) { return formas.sin_puntos(texto_de_palabra(i), grafias[i]); }
  std::string_view clave_de_palabra(size_t i) { return formas.clave(texto_de_palabra(i), grafias[i]); }
  // Whether the dotless folded form of word i is in `grupo_formas_juridicas` under the
  // switches; asked many times per word, answered once, so the kept answer is read inline.
  bool forma_del_grupo(size_t i) {
    if (!formas_del_grupo_.empty())
      if (const int8_t respuesta = formas_del_grupo_[grafias[i]]; respuesta >= 0) return respuesta == 1;
    return calcular_forma_del_grupo(i);
  }
  // apertura_de of word i, once per spelling; asked of every word, so inline.
  Apertura apertura(size_t i) {
    uint8_t& a = aperturas_[grafias[i]];
    if (a == kSinApertura) a = static_cast<uint8_t>(apertura_de(texto_de_palabra(i)));
    return static_cast<Apertura>(a);
  }
  // A word's answer that depends on its spelling alone and that rules ask again and again:
  // the slot of word i's spelling, worked out by `calcular` on first use.
  template <typename Calcular>
  bool recordar(size_t i, Recuerdo k, Calcular&& calcular) {
    uint64_t& m = recordadas_[grafias[i]];
    const unsigned desplazamiento = 2 * static_cast<unsigned>(k);
    const uint64_t preguntada = uint64_t{1} << desplazamiento, cierta = uint64_t{2} << desplazamiento;
    if (!(m & preguntada)) m |= preguntada | (calcular() ? cierta : 0);
    return (m & cierta) != 0;
  }
  // The answer `recordar` keeps for word i's spelling under k; none before it was asked.
  std::optional<bool> recordada(size_t i, Recuerdo k) const {
    const uint64_t m = recordadas_[grafias[i]];
    const unsigned desplazamiento = 2 * static_cast<unsigned>(k);
    if (!(m & (uint64_t{1} << desplazamiento))) return std::nullopt;
    return (m & (uint64_t{2} << desplazamiento)) != 0;
  }
  // The slots of `recordar` for word i's spelling, two bits each (asked, then true), for a
  // walk that reads several of them at once.
  uint64_t recordadas_de(size_t i) const noexcept { return recordadas_[grafias[i]]; }
  // The asked bit of slot k in what `recordadas_de` gives.
  static constexpr uint64_t preguntada(Recuerdo k) noexcept { return uint64_t{1} << (2 * static_cast<unsigned>(k)); }
  // Whether every slot whose asked bit is in `preguntadas` was asked and answered false.
  static constexpr bool todas_falsas(uint64_t recordadas, uint64_t preguntadas) noexcept {
    return (recordadas & (preguntadas | preguntadas << 1)) == preguntadas;
  }
  // `forma_del_grupo` of word i when it was asked already; none before.
  std::optional<bool> forma_del_grupo_sabida(size_t i) const {
    if (formas_del_grupo_.empty() || formas_del_grupo_[grafias[i]] < 0) return std::nullopt;
    return formas_del_grupo_[grafias[i]] == 1;
  }
  // fuera_del_grupo_sin_plegar of word i: the fingerprint the groups' filters read is one
  // for every group, made once per spelling.
  bool fuera_del_grupo_filtrado(size_t i, const GrupoDeListas* grupo);
  // fin_con_punto at the end of word i. A word ends on a letter, digit or mark, so when a
  // separator or the text's start stands before it the last word read is the word itself,
  // and whether the stop is taken in is worked out once per spelling.
  uint64_t fin_con_punto_de(size_t i);
  // The first word from i on whose first byte has a bit of `clases`, or the table's size.
  // Most words have none: the row of classes is read eight words at a time.
  size_t siguiente_con_primera(size_t i, uint8_t clases) const noexcept {
    const size_t n = primeras_.size();
    const uint8_t* const p = primeras_.data();
    const uint64_t buscadas = 0x0101010101010101ULL * clases;
    for (; i + 8 <= n; i += 8) {
      uint64_t ocho;
      std::memcpy(&ocho, p + i, 8);
      if constexpr (std::endian::native != std::endian::little) ocho = __builtin_bswap64(ocho);
      if (const uint64_t halladas = ocho & buscadas; halladas != 0)
        return i + static_cast<size_t>(std::countr_zero(halladas)) / 8;
    }
    while (i < n && (p[i] & clases) == 0) ++i;
    return i;
  }
  // The classes of word i's first byte.
  uint8_t primera_de(size_t i) const noexcept { return primeras_[i]; }
  // Whether word i is joined to a previous word that ends in a possessive 's. REQUIRES: i > 0.
  bool tras_posesivo(size_t i) const noexcept {
    return palabras[i].pegada && termina_en_posesivo(texto_de_palabra(i - 1));
  }
  // The gap between word i - 1 and word i. REQUIRES: i > 0.
  std::string_view hueco_antes(size_t i) const noexcept {
    return std::string_view(texto.data() + palabras[i - 1].fin, palabras[i].inicio - palabras[i - 1].fin);
  }

  const LineasDelTexto& lineas();
  OcurrenciasEnMinusculas& ocurrencias();
  // Whether the line of `posicion` holds a word of `palabras_de_linea`; each line read once.
  bool linea_con_palabra_listada(uint64_t posicion);
  // Whether the text holds an entry of `claves_de_contexto` anywhere; the text is read once.
  bool hay_clave_de_contexto();
  // Whether the text names a parliamentary or council group or the record of a session
  // anywhere, under which a heading that opens with Grupo names no firm; read once.
  bool texto_de_grupos_parlamentarios();

 private:
  bool calcular_forma_del_grupo(size_t i);

  size_t distintas_ = 0;  // spellings
  std::unique_ptr<LineasDelTexto> lineas_;
  std::unique_ptr<OcurrenciasEnMinusculas> ocurrencias_;
  std::vector<int8_t> lineas_con_palabra_;  // -1 not asked yet
  std::vector<int8_t> formas_del_grupo_;    // per spelling; -1 not asked yet
  std::vector<int8_t> toma_el_punto_;       // per spelling, of fin_con_punto_de; -1 not asked yet
  // Per spelling, the filters' bit of fuera_del_grupo_filtrado, or none; kBitSinHacer not
  // made yet.
  static constexpr uint32_t kBitSinHacer = UINT32_MAX;
  std::vector<uint32_t> bits_de_filtro_;
  // Sized by the constructor, as nearly every word asks them.
  std::vector<uint64_t> recordadas_;        // per spelling, two bits per slot of `recordar`
  static constexpr uint8_t kSinApertura = 0xFF;
  std::vector<uint8_t> aperturas_;          // per spelling; kSinApertura not asked yet
  std::vector<uint8_t> primeras_;           // per word, the classes of its first byte
  std::optional<bool> clave_de_contexto_;
  std::optional<bool> grupos_parlamentarios_;
};

// ---- The lists, by their role ----

struct ListasDeOrganizacion {
  const GrupoDeListas* formas_juridicas;  // grupo_formas_juridicas
  const GrupoDeListas* nucleos_iniciales;
  const GrupoDeListas* nucleos_finales;
  const ListaVelada* vacias;              // palabras_vacias
  const ListaVelada* relleno;             // palabras_de_relleno
  const ListaVelada* genericas;           // palabras_genericas
  const ListaVelada* genericas_a;
  const ListaVelada* genericas_b;
  const ListaVelada* genericas_c;
  const ListaVelada* genericas_d;
  const ListaVelada* genericas_e;
  const ListaVelada* genericas_f;
  const ListaVelada* mayusculas_excluidas;
  const ListaVelada* vetadas;             // palabras_vetadas
  const ListaVelada* bloqueo;             // palabras_de_bloqueo
  const ListaVelada* iniciales_omitidas;
  const ListaVelada* iniciales_omitidas_b;
  const ListaVelada* introductoras_a;
  const ListaVelada* introductoras_b;
  const ListaVelada* cortes_de_nombre;
  const ListaVelada* claves_de_contexto;
  const ListaVelada* palabras_de_linea;
  const ListaVelada* vetos_tras_forma_juridica;
  const ListaVelada* formas_ambiguas_sin_puntos;
  const ListaVelada* previas_sin_contexto_de_registro;
  const ListaVelada* nombres_vetados_de_comanditaria;
  const GrupoDeListas* presentadores_directos;     // grupo_presentadores_directos
  const GrupoDeListas* presentadores_comprobados;  // grupo_presentadores_comprobados
  const GrupoDeListas* socios;                     // grupo_socios
  const ListaVelada* acuerdos[4];                  // acuerdos_a to acuerdos_d (es, pt, fr, it)
  const ListaVelada* acuerdos_ingleses;
  const ListaVelada* previas_al_presentador;
  const ListaVelada* no_continuan;
  const ListaVelada* pares_vetados;
  const TablaDeHuellas* tabla_de_organismos;
  const ListaVelada* palabras_de_institucion;
  const ListaVelada* previas_de_empresa;
  const ListaVelada* posteriores_de_empresa;
  const ListaVelada* complementos_vetados_de_colegio;
  const ListaVelada* complementos_vetados_de_grupo;
  const ListaVelada* nombres_ambiguos;
  const ListaVelada* frases_de_contexto;
  const ListaVelada* previas_de_encabezado;
  const ListaVelada* cabeceras_de_listado;
  const ListaVelada* frases_de_sociedad;
};

const ListasDeOrganizacion& listas_de_organizacion() noexcept;

// Lookups that answer false for a missing list: `en_lista` and `en_grupo` (all six lists) of
// the organisation word predicates, and the group under the switches.
using organizacion::en_grupo;
using organizacion::en_lista;
using organizacion::en_tabla;
// Whether the dotless fold of a word as written is surely in no list of the group, told
// without folding it: an ASCII word without full stops folds to its lower case, which the
// group's filter of fingerprints mostly turns away. False for the others, and for a group
// without a filter.
bool fuera_del_grupo_sin_plegar(const GrupoDeListas* grupo, std::string_view cruda) noexcept;
// In list k of the group for each switch k that is on.
bool en_grupo_encendido(const InterruptoresDeIdioma& s, const GrupoDeListas* grupo, std::string_view plegada) noexcept;
// Whether a folded word is a stop word, an institution word or a core word of a switched-on
// language: the words an institution's name may be made of alone without naming one.
bool palabra_de_institucion(const ReconocimientoDeOrganizaciones& r, std::string_view plegada);

// Whether a word as written may fold to an entry of the list (of the switched-on lists of the
// group): an ASCII word folds to its lower case, of the same length and first letter, so the
// lists' length bounds and first letters answer without folding it; any other word may.
bool puede_plegar_a_entrada(const ListaVelada* lista, std::string_view cruda) noexcept;
bool puede_plegar_a_entrada(const InterruptoresDeIdioma& s, const GrupoDeListas* grupo, std::string_view cruda) noexcept;

// ---- Tests on a character or a text ----

// A-Z or the Uppercase property; a-z or the Lowercase property.
bool es_mayuscula_de_organizacion(char32_t c) noexcept;
bool es_minuscula_de_organizacion(char32_t c) noexcept;
// Empty, or at least three characters all the same.
bool es_caracter_repetido(std::string_view t) noexcept;
// At least two letters, none in lower case, not one repeated character, not an excluded word.
bool parece_sigla(std::string_view w);
// The same with the word's folded form already at hand.
bool parece_sigla(std::string_view w, std::string_view plegada);
// A capitalised word, or a short acronym of letters and digits only; never an excluded word.
bool es_palabra_de_denominacion(std::string_view w);
bool es_palabra_de_denominacion(std::string_view w, std::string_view plegada);
bool no_solo_mayusculas_y_puntos(std::string_view t) noexcept;
bool empieza_por_digito(std::string_view t) noexcept;
bool no_solo_digitos(std::string_view t) noexcept;
bool termina_con_alguno(std::span<const std::string_view> sufijos, std::string_view t) noexcept;
// The first piece of `t` (cut at white space or ) , / ;) as a legal form, and that piece's length.
struct FormaJuridicaInicial {
  bool es_forma = false;
  size_t corte = 0;
};
FormaJuridicaInicial forma_juridica_inicial(const InterruptoresDeIdioma& s, std::string_view t);
// Number of letters (ASCII letters and Alphabetic characters).
size_t contar_letras(std::string_view t) noexcept;
// Whether the first character is upper case (A-Z or the Uppercase property); false when empty.
bool empieza_por_mayuscula_de_organizacion_no_ascii(std::string_view t) noexcept;
// Asked of nearly every word: the ASCII answer is inline.
inline bool empieza_por_mayuscula_de_organizacion(std::string_view t) noexcept {
  if (t.empty()) return false;
  const auto b = static_cast<unsigned char>(t[0]);
  return b < 0x80 ? (b >= 'A' && b <= 'Z') : empieza_por_mayuscula_de_organizacion_no_ascii(t);
}
bool tiene_minuscula(std::string_view t) noexcept;
// Whether the word is a known given name or surname (either person-name fingerprint table).
bool en_tablas_de_nombres_de_persona(std::string_view w) noexcept;

// ---- Tests on words of the table ----

// Not an acronym, not only digits and hyphens, and no full stop.
bool palabra_sin_punto(ReconocimientoDeOrganizaciones& r, size_t i);
bool no_es_vacia_ni_temporal(ReconocimientoDeOrganizaciones& r, size_t i);
// Ranges [desde, hasta); false when empty.
bool alguna_con_minuscula(ReconocimientoDeOrganizaciones& r, size_t desde, size_t hasta);
bool alguna_no_generica_de_lista(ReconocimientoDeOrganizaciones& r, size_t desde, size_t hasta);
bool alguna_vetada(ReconocimientoDeOrganizaciones& r, size_t desde, size_t hasta);
// [desde, hasta] inclusive.
bool alguna_de_lista_en_rango(ReconocimientoDeOrganizaciones& r, size_t desde, size_t hasta);
// A word up to five words before word n, with no punctuation between, in `palabras_de_bloqueo`.
bool hay_palabra_de_bloqueo_antes(ReconocimientoDeOrganizaciones& r, size_t n);

// ---- Tests on folded words (true for none, for the "todas" forms) ----

std::vector<std::string> palabras_normalizadas(std::span<const std::string_view> textos);
bool todas_genericas(std::span<const std::string_view> plegadas);
bool todas_de_forma_juridica(const InterruptoresDeIdioma& s, std::span<const std::string_view> plegadas);
bool alguna_de_forma_juridica(const InterruptoresDeIdioma& s, std::span<const std::string_view> plegadas);
bool todas_comunes_o_de_relleno(std::span<const std::string> normalizadas);
// Every word (as written) is a known given name or surname, or folds to a stop word.
bool todas_nombres_de_persona_o_vacias(std::span<const std::string_view> palabras);

}  // namespace motor
