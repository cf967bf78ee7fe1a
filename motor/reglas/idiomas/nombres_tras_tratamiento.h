// A person's name after a title or a closing phrase: "Dr. Ana López", "Herr Weber
// Geschäftsführer" (cut before the function), "Mr JOHN SMITH", "Saludos,\n\nAna López" (a
// signature alone in the next paragraph). The pass has already matched the title in one of
// its phrase tables, or hands the table to the entry points below; around the name-run test
// these add what is particular to titles: the title at the end of a line with the name on
// the next, the Dr and Cr of a ledger, further titles between title and name, names in
// capitals, and a second surname joined by y or i.
//
// Thread rule: pure functions over constant lists; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/reglas/idiomas/rachas_de_nombre.h"
#include "motor/texto/huellas.h"
#include "motor/texto/numeracion_de_palabras.h"
#include "motor/texto/plegado.h"

namespace motor {

struct TablaFiltrada;
struct PasadaDeLasReglas;
struct NumeracionDePalabras;
struct NombreEncontrado;

// What may stand between a title and the name after it, after a title written with a full
// stop and after one without: one list of each for every pass, as a run's memo tells the
// separators of its readings apart by their list's address.
inline constexpr std::string_view kSeparadoresTrasTitulo[] = {" ", ". ", ".  ", ".: ", ": ", ".- "};
inline constexpr std::string_view kSeparadoresTrasTituloSinPunto[] = {" "};

// Appends the person's name that follows the title that starts at token t; token s is the
// first after the title phrase. `separadores` may stand between title and name (a space of a
// separator matches one space of any width); `max_palabras`, `min_palabras` and
// `forma_juridica_permitida` go to the name-run test. REQUIRES: t < fichas.size().
void nombre_tras_tratamiento(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t t, size_t s,
                             size_t max_palabras, size_t min_palabras, std::span<const std::string_view> separadores,
                             bool forma_juridica_permitida, std::vector<Tramo>& tramos);

// What `nombre_tras_tratamiento` appended, kept by its arguments for one run's text and word
// list: the language passes of a run each read the name after the same titles, most with the
// same arguments, so a later pass takes the reading of the first. A run's own; one thread.
class MemoriaDeNombresTrasTratamiento {
 public:
  MemoriaDeNombresTrasTratamiento(std::string_view texto, std::span<const TramoDePalabra> fichas);
  // The memo of a run, over its text and word list, which also hands out the run's numbering.
  explicit MemoriaDeNombresTrasTratamiento(const PasadaDeLasReglas& pasada);
  // Whether the memo reads this text and word list.
  bool es_de(std::string_view texto, std::span<const TramoDePalabra> fichas) const noexcept {
    return texto.data() == texto_.data() && texto.size() == texto_.size() && fichas.data() == fichas_.data() &&
           fichas.size() == fichas_.size();
  }
  // `nombre_tras_tratamiento` over the memo's text and words, read once per set of arguments.
  void nombre_tras_tratamiento(size_t t, size_t s, size_t max_palabras, size_t min_palabras,
                               std::span<const std::string_view> separadores, bool forma_juridica_permitida,
                               std::vector<Tramo>& tramos);
  // The same reading for arguments no other pass asks with: it is not kept whole, but the
  // parts that readings after other titles share are taken from the memo and given to it.
  void nombre_tras_tratamiento_por_partes(size_t t, size_t s, size_t max_palabras, size_t min_palabras,
                                          std::span<const std::string_view> separadores,
                                          bool forma_juridica_permitida, std::vector<Tramo>& tramos);
  // Those parts, each worked out once for the run: the token the name is read from past the
  // words that may stand between title and name from token s (none when they show no name
  // follows), and the name-run test at token k (nombre_con_forma_juridica), kept by where the
  // run from k ends, since the rest of the test reads nothing else of the limits.
  std::optional<size_t> enlaces_desde(size_t s);
  NombreEncontrado nombre_con_forma_juridica(size_t k, size_t max_palabras, size_t min_palabras, bool forma,
                                             bool cruzar_linea);
  // The memo's answers by token, the common-word test among them, which the passes ask of
  // the names they read.
  ClasesDeNombrePorFicha& comunes() noexcept { return clases_; }
  // The first two bytes of each token as the phrase walks' filters read them
  // (`TablasQueDejanPasar::aperturas`), empty until a walk makes them: every language's walk
  // over the run's tokens reads the same bytes.
  std::vector<uint16_t>& aperturas() noexcept { return aperturas_; }
  // The first-word bit of token k (`bit_de_primera_palabra`), or kPrimeraPorSaber until a
  // walk works it out and keeps it here: the phrase walks of every language ask it of the
  // same tokens. REQUIRES: k < the list's size.
  static constexpr uint16_t kPrimeraPorSaber = 0xFFFF;  // no bit of a 1024-bit filter
  uint16_t& primera_palabra(size_t k) { return primeras_palabras()[k]; }
  // The same bits for every token at once, for a walk that keeps one at each token it reads.
  uint16_t* primeras_palabras() {
    if (primeras_.empty()) primeras_.assign(fichas_.size(), kPrimeraPorSaber);
    return primeras_.data();
  }
  // The run's numbering of the memo's words (PasadaDeLasReglas::numeracion_de_palabras), by
  // which the walks over them keep what they read off each word; none for a memo made
  // without its run.
  const NumeracionDePalabras* numeracion() const;
  // The run's words by spelling, made from its numbering on first use: the first word of
  // each number and, for each word, the next word of its number (the list's size after the
  // last), so that a walk that wants the words of a few spellings follows their chains
  // instead of reading every word. Empty for a memo made without its run.
  struct PalabrasPorNumero {
    std::vector<uint32_t> primeras;
    // Every word's entry is written when the chains are made: the list is not zeroed first.
    std::vector<uint32_t, NumeracionDePalabras::SinValorInicial<uint32_t>> siguientes;
  };
  const PalabrasPorNumero& palabras_por_numero();
  // The byte of token k's spelling in which the readings keep what they asked of it in the
  // lists they read titles and name words in, 0 until asked: a text repeats its titles and
  // names. None for a memo made without its run. REQUIRES: k < the list's size.
  uint8_t* listas_de_la_palabra(size_t k);

 private:
  // A reading kept, with what it found around its name-run test, the one step that reads its
  // limits and legal-form rule: a reading with other limits after the same title takes the
  // rest from it. The token the name was read from as its distance past s plus 1 (0 when no
  // name follows), and the name's first and last token as distances past that token plus 1
  // (0: no name read, or one too long to keep).
  struct Ranura {
    uint64_t clave = 0;  // 0: free
    uint32_t desde = 0;  // the reading's first span in `leidos_`
    uint8_t cuantos = 0;
    uint8_t tras_enlaces = 0, primera = 0, ultima = 0;
  };
  std::optional<uint64_t> clave_de(size_t t, size_t s, size_t max_palabras, size_t min_palabras,
                                   std::span<const std::string_view> separadores, bool forma) noexcept;
  // The slot of a key: the one that holds it, or the free one where it would go.
  size_t hueco_de(uint64_t clave) const noexcept;
  void crecer();
  std::string_view texto_;
  std::span<const TramoDePalabra> fichas_;
  const PasadaDeLasReglas* pasada_ = nullptr;
  std::vector<Ranura> ranuras_;
  size_t ocupadas_ = 0;
  std::vector<Tramo> leidos_;
  // The parts by token, made at their first use, 0 where none is known: the token read past
  // the words of enlace from each token (one more than its distance, 1 for none), and the
  // part of the name-run test at each token that reads no limit, with the run it was read for
  // and that run's limit and line rule.
  std::vector<uint8_t> enlaces_;
  std::vector<uint32_t> nombres_;
  ClasesDeNombrePorFicha clases_;
  std::vector<uint16_t> aperturas_;
  std::vector<uint16_t> primeras_;
  PalabrasPorNumero por_numero_;
  bool por_numero_hecho_ = false;
  BytesPorNumero listas_{nullptr};
  bool listas_hechas_ = false;
  // The separator lists seen, told apart by their address; a key holds the list's number.
  const std::string_view* separadores_[7] = {};
  size_t largos_de_separadores_[7] = {};
};

// The run's memo, made on first use and dropped with the run.
MemoriaDeNombresTrasTratamiento& memoria_de_nombres_tras_tratamiento(const PasadaDeLasReglas& pasada);

// Whether the token [inicio, fin) looks like an amount of money: a digit first, and a
// currency sign before it, two decimals after its last separator or a group of three.
bool parece_importe(std::string_view texto, size_t inicio, size_t fin) noexcept;

// The word with its first character as written and the rest in small letters (GARCIA: Garcia).
std::string capitalizar_palabra(std::string_view palabra);

// Whether token k ends a name after a cutting title (a function noun: Geschäftsführer).
bool palabra_que_termina_nombre(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept;

// A title of the phrase table at token i, then its name.
void nombre_tras_frase_de_tratamiento(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                      const TablaDeFrasesDeTokens& tabla, std::vector<Tramo>& tramos);
// The same for a token already let through by the table's filters on its first bytes and
// its first word (TablaFiltrada, motor/reglas/idiomas/nombres_tras_frases.h), which are not
// asked again; answers the phrase found at token i, so a caller need not walk it again.
// With a run's memo, the name after the phrase is read through it.
FraseEncontrada nombre_tras_frase_de_tratamiento_filtrada(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                          size_t i, const TablaFiltrada& tabla,
                                                          std::vector<Tramo>& tramos,
                                                          MemoriaDeNombresTrasTratamiento* memoria = nullptr);

// A closing phrase of the table at token i, then the name on its line, on the next line or
// alone in the next paragraph. Gives the phrase found, which a caller that checks the new
// spans against its end reads without walking the table again. With a run's memo, the name
// on the phrase's line is read through it.
FraseEncontrada nombre_tras_frase_de_cierre(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                            const TablaDeFrasesDeTokens& tabla, std::vector<Tramo>& tramos,
                                            MemoriaDeNombresTrasTratamiento* memoria = nullptr);
// The same with the table's entry filter, made once for a walk over many tokens: the phrase
// is found from fewer fingerprints.
FraseEncontrada nombre_tras_frase_de_cierre(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                            const TablaFiltrada& tabla, std::vector<Tramo>& tramos,
                                            MemoriaDeNombresTrasTratamiento* memoria = nullptr);

// A name alone at token s in the paragraph after a phrase: one blank line before it, nothing
// else on its line, and no line in small letters right after it.
void nombre_en_parrafo_aparte(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t s,
                              size_t max_palabras, const TablaDeFrasesDeTokens& tabla, std::vector<Tramo>& tramos);

// Whether only white space and at most one "," or "." stand from the offset to the line's end.
bool resto_de_linea_vacio(std::string_view texto, size_t posicion) noexcept;

// Whether the line after the offset's line begins, past its blanks, with a small letter.
bool linea_siguiente_en_minuscula(std::string_view texto, size_t posicion) noexcept;

}  // namespace motor
