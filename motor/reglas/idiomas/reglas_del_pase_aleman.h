// The rules of the German pass, tried in a fixed order at every token of one walk over the
// token list: company names with a German legal form, people after forms of address, in
// salutations, signatures and court cases, dates, and street addresses with postcodes.
// German writes every noun with a capital, so no rule takes a capitalised word for a name
// on its own: each one starts at a legal form, a form of address, a greeting, a closing
// formula, a date marker or a street word, and the words around it must look like a name.
//
// Thread rule: no state beyond one walk; any thread may call.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/tramo.h"
#include "motor/reglas/idiomas/pasos_de_los_pases_latinos.h"
#include "motor/reglas/idiomas/pruebas_del_pase_aleman.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/largos_por_letra.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/plegado.h"
#include "motor/texto/primeros_ocho_bytes.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

struct CatalogoDeReglas;
struct ListaVelada;

// The address and organisation spans of the run's list, which finishing a company name
// asks about, kept so that a question reads only the few spans near the name. The spans
// already in the list at the first question (those of earlier passes among them) are
// sorted once; each span appended after it goes into a second group, in its place: the
// rules append at the walk's token, so a new span goes in at or near the end. A question
// brings both groups up to date with the list first.
class TramosDeEmpresas {
 public:
  // Whether an address span holds the offset (start <= x < end).
  bool direccion_sobre(const std::vector<Tramo>& tramos, uint64_t x);
  // The smallest start among the organisation spans that start before `desde`, end after
  // it and end at or before `fin`; `desde` when there is none.
  uint64_t inicio_de_organizacion_que_entra(const std::vector<Tramo>& tramos, uint64_t desde, uint64_t fin);

 private:
  struct Grupo {
    std::vector<std::pair<uint64_t, uint64_t>> direcciones;     // (start, end), by start
    std::vector<uint64_t> fin_mayor;                           // the largest end up to each address
    std::vector<std::pair<uint64_t, uint64_t>> organizaciones;  // (end, start), by end
    void poner(const Tramo& t);    // in its place
    void guardar(const Tramo& t);  // at the end, for `ordenar`
    void ordenar();
    bool direccion_sobre(uint64_t x) const;
    uint64_t inicio_de_organizacion_que_entra(uint64_t desde, uint64_t fin) const;
  };
  void al_dia(const std::vector<Tramo>& tramos);

  Grupo previos_, nuevos_;
  size_t leidos_ = 0;        // the list's spans both groups hold
  bool con_previos_ = false;  // the first question has come
};

// The memories of the last words below keep a word's first eight bytes whole
// (`primeros_ocho_bytes`), so a word of eight bytes or fewer is told apart by them and its
// length alone, without a call to compare its bytes.

// Whether an entry that keeps `largo` bytes `letras` whose first eight are `primeros` holds
// the text `w`, its first eight bytes `primeros_de_w`.
inline bool misma_palabra(uint64_t primeros, uint8_t largo, const char* letras, uint64_t primeros_de_w,
                          std::string_view w) noexcept {
  return largo == w.size() && primeros == primeros_de_w &&
         (w.size() <= 8 || std::memcmp(letras + 8, w.data() + 8, w.size() - 8) == 0);
}

// What every rule of one walk reads: the text, its tokens, the catalogue, the span list
// the rules append to, and two flags noted once per text.
// The answers of the word lists the company rules ask of the words before a legal form,
// kept for the last few words asked in one pass: a text that repeats a company name asks
// them of the same words at every repetition.
struct MemoriaAnteEmpresa {
  struct Entrada {
    std::string palabra;
    bool usada = false;
    uint8_t sabidas = 0;  // a bit per question asked
    uint8_t si = 0;       // the same bits for the answers that were yes
  };
  Entrada entradas[8];
  size_t siguiente = 0;
};

// Whether a capitalised word, folded, ends in a company head noun (Müller Maschinenbau
// GmbH) and is that noun alone, kept for the last few words asked in one pass: the walk
// back from a short legal form asks it of the same words at every repetition of a name.
struct MemoriaDeCabezas {
  struct Entrada {
    std::string palabra;
    bool usada = false;
    bool termina = false;  // the folded word ends in a head noun
    bool sola = false;     // the folded word is a head noun (asked only when it ends in one)
  };
  Entrada entradas[8];
  size_t siguiente = 0;
};

// Whether a word is a cue word of the role, address or court-role lists, kept for the last
// few words asked in one pass: a name repeated in a text puts the same capitalised words
// after the same cue letters again and again.
// A word is kept in place, on the record, when it fits: a longer one is simply asked again.
// Its slot is chosen by its first bytes and length, and holds the last word that fell in it.
struct MemoriaDeGuias {
  struct Entrada {
    uint64_t primeros = 0;  // the first eight bytes, as `primeros_ocho_bytes` reads them
    char letras[21];
    uint8_t largo = 0;    // 0 for an unused entry
    uint8_t sabidas = 0;  // a bit per list asked
    uint8_t si = 0;       // the same bits for the lists that hold the word
  };
  static constexpr size_t kEntradas = 64;
  Entrada entradas[kEntradas];
};

// What the street rules before a house number learn of a word's key alone: whether it is a
// street word of the list, and whether it is one or ends in one. A text names the same
// streets again and again; the slot is chosen by the word's first bytes and length, and a
// word longer than an entry holds is simply asked again.
struct MemoriaDeCallesAlemanas {
  struct Entrada {
    uint64_t primeros = 0;  // the first eight bytes, as `primeros_ocho_bytes` reads them
    char letras[30];
    uint8_t largo = 0;  // 0 for an unused entry
    uint8_t respuestas = 0;  // kEnLaLista and kEsCalle
  };
  static constexpr uint8_t kEnLaLista = 1, kEsCalle = 2;
  static constexpr size_t kEntradas = 64;
  Entrada entradas[kEntradas];
};

// One yes-or-no answer about a short text (a word, a label of a few words), kept for the
// last texts asked in one pass in slots chosen by their first bytes and length; a text
// longer than an entry holds is simply asked again.
class MemoriaDeRespuestas {
 public:
  // `fin_del_texto`, when given, is the end of the text `texto` lies in.
  template <typename Pregunta>
  bool preguntar(std::string_view texto, const Pregunta& pregunta, const char* fin_del_texto = nullptr) {
    if (texto.empty() || texto.size() > sizeof entradas_[0].letras) return pregunta(texto);
    const uint64_t primeros = primeros_ocho_bytes(texto, fin_del_texto);
    Entrada& e = entradas_[((primeros ^ texto.size()) * 0x9E3779B97F4A7C15ULL) >> 58];
    if (!misma_palabra(e.primeros, e.largo, e.letras, primeros, texto)) {
      std::memcpy(e.letras, texto.data(), texto.size());
      e.primeros = primeros;
      e.largo = static_cast<uint8_t>(texto.size());
      e.si = pregunta(texto);
    }
    return e.si;
  }

 private:
  struct Entrada {
    uint64_t primeros = 0;  // the first eight bytes, as `primeros_ocho_bytes` reads them
    char letras[30];
    uint8_t largo = 0;  // 0 for an unused entry
    bool si = false;
  };
  Entrada entradas_[64];
};

// The (first, last) character pairs of a list's keys, as bits: a key of the word fold
// opens and ends with a-z or 0-9. A word whose first and last bytes are ASCII letters or
// digits keys to a text that opens and ends with them lowered (nothing before or after
// them is dropped or folded), so when their pair is no entry's, the word is none. An entry
// opening or ending otherwise lets every word through.
class ParesDeRotulos {
 public:
  explicit ParesDeRotulos(const ListaVelada& lista);
  // Whether a word that opens and ends with a digit may key to an entry.
  bool alguno_abre_con_cifra() const noexcept { return todos_ || con_cifra_inicial_; }
  // False only when the word can key to no entry.
  bool puede(std::string_view w) const noexcept {
    if (todos_ || w.empty()) return true;
    const unsigned a = indice(a_minuscula_ascii(w.front())), b = indice(a_minuscula_ascii(w.back()));
    if (a == kNinguno || b == kNinguno) return true;
    const unsigned par = a * kCaracteres + b;
    return ((bits_[par / 64] >> (par % 64)) & 1u) != 0;
  }

 private:
  static constexpr unsigned kCaracteres = 36, kNinguno = kCaracteres;
  static unsigned indice(char c) noexcept {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a');
    if (c >= '0' && c <= '9') return 26 + static_cast<unsigned>(c - '0');
    return kNinguno;
  }
  uint64_t bits_[(kCaracteres * kCaracteres + 63) / 64] = {};
  bool con_cifra_inicial_ = false;  // some pair opens with a digit
  bool todos_ = false;
};
// The pairs of the address labels, made once per process.
const ParesDeRotulos& pares_de_rotulos_de_direccion();
// The lengths of the address labels by first letter, made once per process.
const LargosPorLetra& largos_de_rotulos_de_direccion();
// The lengths by first letter of the loose greetings, and of the cue lists of the name
// rules (role words, forms of address with h, court roles with b), made once per process.
const LargosPorLetra& largos_de_saludos_sueltos_alemanes();
const LargosPorLetra& largos_de_guias_alemanas();
// The first two letters of the same lists, made once per process.
const LargosPorPar& pares_de_saludos_sueltos_alemanes();
const LargosPorPar& pares_de_guias_alemanas();
// The pairs of ends of the date labels' first words, with their lengths, made once per process.
const ParesDePliegues& pliegues_de_rotulos_de_fecha_alemanes();

// The last characters of the street words, as bits. A word of up to 64 bytes keys on the
// stack, an ASCII letter or digit lowered as it is and nothing after it dropped, so when
// the word ends with one, so does its key: a key that ends in a street word then ends in
// one of these characters.
struct FinalesDeCalle {
  uint64_t bits[2] = {};
  bool todos = false;  // some entry ends otherwise: every word may
  // False only when the word's key can end in no street word.
  bool puede(std::string_view w) const noexcept {
    if (todos || w.empty() || w.size() > 64) return true;
    const auto u = static_cast<unsigned char>(w.back());
    if (!es_alfanumerico_ascii(u)) return true;
    const auto c = static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(u)));
    return ((bits[c >> 6] >> (c & 63)) & 1u) != 0;
  }
  // Whether a word of at most 64 bytes that ends with a digit may key to a street word.
  bool alguno_acaba_en_cifra() const noexcept {
    return todos || ((bits['0' >> 6] >> ('0' & 63)) & 0x3FFu) != 0;
  }
};
// Those of the street words of the German address rules, made once per process.
FinalesDeCalle finales_de_calles_alemanas();

// False when the word opens with an ASCII byte and the pair of its ends is no first word's
// (`PrimerasPalabras`): then it is none of them, without its fingerprint.
inline bool puede_ser_primera_palabra(const PrimerasPalabras& primeras, std::string_view w) noexcept {
  unsigned par;
  return !par_de_extremos_ascii(w, &par) || ((primeras.pares[par >> 6] >> (par & 63)) & 1u) != 0;
}

// The people and date rules a token's first byte lets start (`kAbrePersona...` bits), a
// table made once per process.
const uint8_t* aperturas_de_personas_alemanas();
inline constexpr uint8_t kAbrePersonaEncargo = 1;      // "i": "i.A." or "i.V."
inline constexpr uint8_t kAbrePersonaMayuscula = 2;    // A-Z: a court party
inline constexpr uint8_t kAbrePersonaNoMinuscula = 4;  // not a-z: a salutation's name
inline constexpr uint8_t kAbrePersonaGuia = 8;         // a cue word's first letter
inline constexpr uint8_t kAbrePersonaRotulo = 16;      // a date label's first letter
inline constexpr uint8_t kAbrePersonaSaludo = 32;      // a greeting's first letter
inline constexpr uint8_t kAbrePersonaCierre = 64;      // "G": a closing with G (Grüße, Gruß)
inline constexpr uint8_t kAbrePersonaDia = 128;        // a weekday's first letter: a date after "am"
// A date label's reach: its tokens, its bytes and the gap before the date.
inline constexpr size_t kPalabrasDeRotuloDeFecha = 5, kBytesDeRotuloDeFecha = 30, kHuecoTrasElRotuloDeFecha = 4;

// For every letter a to z, bit n: a company rule may start at a word of n bytes (63 for 63
// and more) that opens with that letter in either case; then the same for a word of ASCII
// letters and digits alone (26 entries on). Made once per process.
const uint64_t* largos_de_empresa_por_letra();
// The first two letters of every word a company rule may start at, as `LargosPorPar` keeps
// them (the exact words of the rules, the acronyms and the entries of the lists the rules
// look words up in), made once per process.
const LargosPorPar& pares_de_empresa_alemanes();
// Whether some short form after a head noun opens with a digit, as the company rules ask.
bool alguna_forma_corta_aleman_abre_con_cifra();
// Whether a company rule may start at a word that opens with a digit: only as such a short
// form, or as a form of the further list when one of them holds a digit.
bool cifra_puede_abrir_empresa_alemana();

struct PaseAleman {
  std::string_view texto;
  std::span<const TramoDePalabra> fichas;
  const CatalogoDeReglas& catalogo;
  std::vector<Tramo>& tramos;
  bool con_barra_y_punto = false;  // the text holds "/." somewhere (court parties)
  bool ocr = false;                // the text was read by character recognition
  TramosDeEmpresas vistos{};       // what finishing a company name asks of `tramos`
  MemoriaDeUnionDeEmpresa union_de_empresa{};  // what the company walk learnt of its last words
  MemoriaAnteEmpresa ante_empresa{};           // the lists asked of the words before a form
  MemoriaDeCabezas cabezas{};                  // the head nouns asked of the words before a form
  MemoriaDeGuias guias{};                      // the cue lists asked of the words before a name
  MemoriaDeCallesAlemanas calles{};            // the street lists asked of the words before a number
  MemoriaDeRespuestas primeras_de_fecha{};     // whether a word opens some date label
  MemoriaDeRespuestas rotulos_de_fecha{};      // whether a text is a date label
  MemoriaDeRespuestas formas_tras_cabeza{};    // whether a word's short form follows a head noun
  // The first token after `cifra_desde` that opens with a digit, as the walk last found it.
  size_t cifra_desde = 0, proxima_cifra = 0;
  // The shape of every token, when the caller has them; empty otherwise.
  std::span<const FormaDePalabra> formas{};
  const ParesDeRotulos* pares_de_rotulos = &pares_de_rotulos_de_direccion();
  const LargosPorLetra* largos_de_rotulos = &largos_de_rotulos_de_direccion();
  const LargosPorLetra* largos_de_saludos = &largos_de_saludos_sueltos_alemanes();
  const LargosPorLetra* largos_de_guias = &largos_de_guias_alemanas();
  const LargosPorPar* pares_de_saludos = &pares_de_saludos_sueltos_alemanes();
  const LargosPorPar* pares_de_guias = &pares_de_guias_alemanas();
  const uint64_t* largos_de_empresa = largos_de_empresa_por_letra();
  const LargosPorPar* pares_de_empresa = &pares_de_empresa_alemanes();
  // Whether a word of digits alone may open a company name: asked once, not at every number.
  bool forma_corta_con_cifra = alguna_forma_corta_aleman_abre_con_cifra();
  // Whether a word opening with a digit may open a company name: asked once, not at every such word.
  bool empresa_con_cifra_inicial = cifra_puede_abrir_empresa_alemana();
  // Whether the text may hold "*", a birth mark: false only once the walk has found none.
  bool con_asterisco = true;
  FinalesDeCalle finales_de_calle = finales_de_calles_alemanas();
  const uint8_t* aperturas_de_personas = aperturas_de_personas_alemanas();
  // The first words of the date labels, with the pairs of their ends.
  PrimerasPalabras primeras_de_rotulo_de_fecha = primeras_palabras_con_pares(datos::frases_ante_fecha_de);
  // The pairs of ends of the same first words' folds, with their lengths.
  const ParesDePliegues* pliegues_de_rotulo_de_fecha = &pliegues_de_rotulos_de_fecha_alemanes();

  size_t cuantas() const noexcept { return fichas.size(); }
  // The end of the text every token lies in, for the memories that read eight bytes at once.
  const char* fin_del_texto() const noexcept { return texto.data() + texto.size(); }
  // The tokens lie inside the text in order, so both views are cut without the range checks
  // of `substr`: every rule asks them several times at every token.
  std::string_view ficha(size_t k) const noexcept {
    return std::string_view(texto.data() + fichas[k].inicio, fichas[k].fin - fichas[k].inicio);
  }
  // The gap between tokens k - 1 and k. REQUIRES: 0 < k < cuantas().
  std::string_view hueco_antes(size_t k) const noexcept {
    return std::string_view(texto.data() + fichas[k - 1].fin, fichas[k].inicio - fichas[k - 1].fin);
  }
  // The shape of token k, when the tokens' shapes are known.
  const FormaDePalabra* forma(size_t k) const noexcept { return formas.empty() ? nullptr : &formas[k]; }
  void anadir(size_t inicio, size_t fin, uint8_t categoria, uint8_t confianza = 1) {
    tramos.push_back(Tramo{inicio, fin, categoria, confianza, 0});
  }
};

// ---- Notions every rule shares ----

// Token k follows token k - 1 on the same line with white space between them only, after
// one optional hyphen; an empty gap or a lone hyphen is no join.
bool unida_a_la_anterior(const PaseAleman& p, size_t k) noexcept;
// The gap is exactly one or two ASCII spaces.
bool uno_o_dos_espacios(std::string_view hueco) noexcept;
// The first character is A to Z or an upper-case letter. Asked of most words, so inline.
inline bool mayuscula_inicial(std::string_view palabra) noexcept {
  if (palabra.empty()) return false;
  const auto b = static_cast<unsigned char>(palabra[0]);
  if (b >= 'A' && b <= 'Z') return true;
  return b >= 0x80 && empieza_por_caracter_mayuscula(palabra);
}
// Every character is a small letter (ASCII or Unicode); false for the empty word.
bool todo_minusculas(std::string_view palabra) noexcept;
// A-Z lowered and Latin-1 accents folded (`plegar_texto_simple`), then lower-cased.
std::string palabra_plegada_aleman(std::string_view palabra);
// The word, folded, is an entry of the list.
bool en_lista(const ListaVelada& lista, std::string_view palabra) noexcept;
// The token's ASCII letters and digits, folded and lower-cased (GmbH, e.V. and e.K. give
// "gmbh", "ev" and "ek"), on the stack; empty for a word of more than 15 of them, as no
// legal form is that long.
struct FormaCorta {
  char letras[15];
  size_t largo = 0;
  std::string_view vista() const noexcept { return {letras, largo}; }
  bool operator==(std::string_view otra) const noexcept { return vista() == otra; }
};
FormaCorta forma_corta(std::string_view palabra) noexcept;
// Whether a byte of the word is outside a to z (a capital, a dot, a digit). Asked of every
// word, so inline.
inline bool tiene_byte_fuera_de_minusculas(std::string_view palabra) noexcept {
  for (const char c : palabra)
    if (c < 'a' || c > 'z') return true;
  return false;
}

// ---- The rule groups, in the order of the walk ----

// Company names with a German legal form (rules C1 to C6) at token i.
void empresas_en_aleman(PaseAleman& p, size_t i);
// Whether the company rules may append anything at a token of this shape: every one of
// them starts at a token holding a capital, a dot or a hyphen, or at one of a few exact
// words, and only the short form after a head noun reads a number alone. Most tokens are
// turned away here, before a call.
inline bool forma_que_puede_abrir_empresa(const PaseAleman& p, const FormaDePalabra& f) {
  const uint16_t bytes = f.rasgos & kRasgosDeLosBytes;
  if (f.largo == 0 || bytes == kRasgoMinuscula) return false;
  return bytes != kRasgoCifra || p.forma_corta_con_cifra;
}
// Whether a company rule may start at token i, its shape known, by the token's first
// letter and length and its first two letters: every rule that starts at a word opening
// with an ASCII letter asks one of a few letters and lengths first
// (`largos_de_empresa_por_letra`) and reads the word's first two letters
// (`pares_de_empresa_alemanes`), but for the hyphenated name. REQUIRES: the shapes are
// known.
inline bool puede_abrir_empresa_por_su_letra(const PaseAleman& p, size_t i) noexcept {
  const FormaDePalabra& f = p.formas[i];
  // The acronyms, "AG", the company types and each piece of a hyphenated name open with a
  // letter, so a word opening with a digit (a phone or file number with a hyphen, a code)
  // may only be a short form or a further form, and only when some such form holds a digit.
  if ((f.rasgos & kRasgoEmpiezaPorCifra) != 0) return p.empresa_con_cifra_inicial;
  if ((f.rasgos & kRasgoGuion) != 0) return true;
  const unsigned letra = (static_cast<unsigned char>(p.texto[p.fichas[i].inicio]) | 0x20u) - 'a';
  if (letra >= 26) return true;
  const bool alfanumerica = (f.rasgos & kRasgosDeLosBytes & ~(kRasgoMayuscula | kRasgoMinuscula | kRasgoCifra)) == 0;
  if (((p.largos_de_empresa[alfanumerica ? 26 + letra : letra] >> (f.largo < 63 ? f.largo : 63)) & 1u) == 0)
    return false;
  // A word that opens with two ASCII letters keeps them first, lowered, in its short form
  // and its fold, and an acronym's letters are its first two: some such word must open
  // with them.
  return p.pares_de_empresa->abre_alguna(p.ficha(i));
}
// The people and date rules, one bit each, for a caller that knows which of them may
// append anything at a token; the rules a word that opens with no digit may start come
// first, in the order their filter asks them (`reglas_de_persona_o_fecha`).
enum ReglaDePersonaAlemana : uint16_t {
  kReglaDelEncargo = 1u << 0,         // P7: the signer after "i.A." or "i.V."
  kReglaDelDia = 1u << 1,             // D2: a date after a weekday and "am"
  kReglaDelCierre = 1u << 2,          // P6: the signer after a closing
  kReglaDeLaCausa = 1u << 3,          // P1: the parties of a court case
  kReglaDelSaludoConComa = 1u << 4,   // P5: the name of a salutation line
  kReglaDelSaludoSuelto = 1u << 5,    // P8: a name after a greeting
  kReglaDeLaGuia = 1u << 6,           // P2 to P4: a name after a cue word
  kReglaDelRotuloDeFecha = 1u << 7,   // D1: a date after a label
  kReglaDelNacimiento = 1u << 8,      // D3: a date of birth after its mark
  kReglaDeLaParticula = 1u << 9,      // P9: a name with a particle in recognised text
  kReglasDePersonaAlemanas = (1u << 10) - 1,
};
// A rule and those its filter asks after it, for a word that opens with no digit.
constexpr uint16_t reglas_de_persona_desde(uint16_t regla) noexcept {
  return static_cast<uint16_t>(kReglasDePersonaAlemanas & ~(regla - 1u) & ~kReglaDelNacimiento);
}
// People and dates (rules P1 to P4, D1 to D3, P5 to P9) at token i, of the rules in
// `reglas` alone: a rule left out must be one that appends nothing there.
void personas_y_fechas_en_aleman(PaseAleman& p, size_t i, uint16_t reglas = kReglasDePersonaAlemanas);
// The first token after i that opens with a digit (the count of tokens when none does),
// left in `p.proxima_cifra`. The walk asks it at rising tokens, so the search goes on from
// where it last stopped and reads every token once over the pass.
inline size_t proxima_ficha_con_cifra(PaseAleman& p, size_t i) noexcept {
  if (i < p.cifra_desde || p.proxima_cifra <= i) p.proxima_cifra = i + 1;
  p.cifra_desde = i;
  size_t j = p.proxima_cifra;
  // The shapes, when known, tell a token that opens with a digit without its bytes.
  if (!p.formas.empty())
    while (j < p.cuantas() && (p.formas[j].rasgos & kRasgoEmpiezaPorCifra) == 0) ++j;
  else
    while (j < p.cuantas() && !es_cifra_ascii(static_cast<unsigned char>(p.texto[p.fichas[j].inicio]))) ++j;
  p.proxima_cifra = j;
  return j;
}
// Whether a date label read from token i can reach a date: the first token after i that
// opens with a digit lies within the label's tokens and its bytes and gap.
inline bool cifra_al_alcance_de_un_rotulo(PaseAleman& p, size_t i) noexcept {
  const size_t cifra = proxima_ficha_con_cifra(p, i);
  return cifra < p.cuantas() && cifra <= i + kPalabrasDeRotuloDeFecha &&
         p.fichas[cifra].inicio <= p.fichas[i].inicio + kBytesDeRotuloDeFecha + kHuecoTrasElRotuloDeFecha;
}
// Whether "am" may be the next token, one more following: two bytes, the first, when
// ASCII, an a ("am" folds from no other).
inline bool puede_seguir_am(const PaseAleman& p, size_t i) noexcept {
  if (i + 2 >= p.cuantas() || p.fichas[i + 1].fin - p.fichas[i + 1].inicio != 2) return false;
  const auto a = static_cast<unsigned char>(p.texto[p.fichas[i + 1].inicio]);
  return a >= 0x80 || a_minuscula_ascii(static_cast<char>(a)) == 'a';
}
// Whether the birth date rule may find its mark before token i: "*" in the gap, or "geb"
// (three bytes) one token back or two past a two-byte "am". Nearly every number has
// neither.
inline bool puede_tener_marca_de_nacimiento(const PaseAleman& p, size_t i) noexcept {
  if (i < 2) return false;
  // "geb" folds from three bytes whose first, when ASCII, is a g.
  const auto puede_ser_geb = [&](size_t k) {
    if (p.fichas[k].fin - p.fichas[k].inicio != 3) return false;
    const auto b = static_cast<unsigned char>(p.texto[p.fichas[k].inicio]);
    return b >= 0x80 || a_minuscula_ascii(static_cast<char>(b)) == 'g';
  };
  const size_t previa = p.fichas[i - 1].fin - p.fichas[i - 1].inicio;
  if (puede_ser_geb(i - 1) || (previa == 2 && puede_ser_geb(i - 2))) return true;
  // A text without "*" has none in any gap: the gap of every number is not read.
  if (!p.con_asterisco) return false;
  for (const char c : p.hueco_antes(i))
    if (c == '*') return true;
  return false;
}
// False when an ASCII byte that is neither white space nor ">" stands right before
// `inicio`, or one space before it: then no line opens there (`al_principio_de_linea`),
// as is so for nearly every word of running text.
inline bool puede_abrir_su_linea(std::string_view texto, size_t inicio) noexcept {
  const auto cierra = [](unsigned char b) { return b < 0x80 && b != ' ' && !(b >= 0x09 && b <= 0x0D) && b != '>'; };
  if (inicio >= 1) {
    const auto antes = static_cast<unsigned char>(texto[inicio - 1]);
    if (cierra(antes)) return false;
    if (antes == ' ' && inicio >= 2 && cierra(static_cast<unsigned char>(texto[inicio - 2]))) return false;
  }
  return true;
}
// Whether a date label may be read from token i: with a space after it, an ASCII token is
// a label's first word or opens none, and the pair of its ends with its length turns most
// such tokens away.
inline bool rotulo_de_fecha_posible(const PaseAleman& p, size_t i) noexcept {
  const size_t fin = p.fichas[i].fin;
  if (fin >= p.texto.size() || p.texto[fin] != ' ') return true;
  const std::string_view w = p.ficha(i);
  // The token's shape, when known, says whether it is ASCII without a space (a space is one
  // of its "other" bytes): its bytes are read only when it holds such bytes.
  const bool ascii_sin_espacios =
      p.formas.empty() || (p.formas[i].rasgos & kRasgoOtro) != 0
          ? todos_los_bytes(w, [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != ' '; })
          : (p.formas[i].rasgos & kRasgoNoAscii) == 0;
  return !ascii_sin_espacios || (!w.empty() && p.pliegues_de_rotulo_de_fecha->puede_ascii(w));
}
// Whether only spaces and tabs stand between the comma at `coma` and the end of its line
// (a line feed, a carriage return and a line feed, or the end of the text).
inline bool coma_al_final_de_la_linea(std::string_view texto, size_t coma) noexcept {
  size_t q = coma + 1;
  while (q < texto.size() && (texto[q] == ' ' || texto[q] == '\t')) ++q;
  return q >= texto.size() || texto[q] == '\n' || texto.substr(q, 2) == "\r\n";
}
// Whether token i may be a greeting of the loose salutations, and a cue word of the name
// rules: a word known to be ASCII is one only with the length and first letter of one
// (`LargosPorLetra`), and its first two letters (`LargosPorPar::abre_alguna`). True when the shapes are
// unknown.
inline bool saludo_suelto_posible(const PaseAleman& p, size_t i) noexcept {
  return p.formas.empty() || (p.formas[i].rasgos & kRasgoNoAscii) != 0 ||
         (p.largos_de_saludos->admite(p.ficha(i)) && p.pares_de_saludos->abre_alguna(p.ficha(i)));
}
inline bool palabra_guia_posible(const PaseAleman& p, size_t i) noexcept {
  return p.formas.empty() || (p.formas[i].rasgos & kRasgoNoAscii) != 0 ||
         (p.largos_de_guias->admite(p.ficha(i)) && p.pares_de_guias->abre_alguna(p.ficha(i)));
}
// The people and date rules that may append anything at token i (`ReglaDePersonaAlemana`
// bits; 0 for none): each one needs what its first lines ask (a token's first byte, "am"
// as the next token, a comma right after it, a capital opening the next token, a digit
// within a label's reach, a short word, text read by recognition). The needs are asked in
// turn up to the first one the token meets: the rules of those it did not meet are left
// out, so that the rules' walk does not ask them again, and the others are left to ask
// their own. Most tokens are turned away here, before a call; the walk asks it of every
// token, so it is always inline.
[[gnu::always_inline]] inline uint16_t reglas_de_persona_o_fecha(PaseAleman& p, size_t i) noexcept {
  const size_t inicio = p.fichas[i].inicio, fin = p.fichas[i].fin, n = p.cuantas();
  if (inicio >= fin) return 0;
  if (p.ocr) return kReglasDePersonaAlemanas;
  const auto b = static_cast<unsigned char>(p.texto[inicio]);
  if (es_cifra_ascii(b))
    return puede_seguir_am(p, i) || puede_tener_marca_de_nacimiento(p, i) ? kReglasDePersonaAlemanas : 0;
  // Each rule below is asked only under a bit of the first byte's, most words' none.
  const uint8_t r = p.aperturas_de_personas[b];
  if (r == 0) return 0;
  // "i.A." and "i.V." are read from a word "i" or "i.A" and "i.V".
  if ((r & kAbrePersonaEncargo) != 0 && (fin - inicio == 1 || (fin - inicio == 3 && p.texto[inicio + 1] == '.')))
    return reglas_de_persona_desde(kReglaDelEncargo);
  if ((r & kAbrePersonaDia) != 0 && puede_seguir_am(p, i)) return reglas_de_persona_desde(kReglaDelDia);
  // Every closing with G has an r second, which folds from no other ASCII letter: a word
  // with another ASCII letter there is none, whatever the bytes after it.
  if ((r & kAbrePersonaCierre) != 0 &&
      (fin - inicio < 2 || !es_letra_ascii(static_cast<unsigned char>(p.texto[inicio + 1])) ||
       (p.texto[inicio + 1] | 0x20) == 'r'))
    return reglas_de_persona_desde(kReglaDelCierre);
  if ((r & kAbrePersonaMayuscula) != 0 && p.con_barra_y_punto) return reglas_de_persona_desde(kReglaDeLaCausa);
  // A salutation's name follows one space and ends before a comma that ends its line.
  if ((r & kAbrePersonaNoMinuscula) != 0 && fin < p.texto.size() && p.texto[fin] == ',' && i >= 2 &&
      inicio - p.fichas[i - 1].fin == 1 && p.texto[inicio - 1] == ' ' && coma_al_final_de_la_linea(p.texto, fin))
    return reglas_de_persona_desde(kReglaDelSaludoConComa);
  if ((r & kAbrePersonaSaludo) != 0 && fin - inicio <= 7 && puede_abrir_su_linea(p.texto, inicio) &&
      saludo_suelto_posible(p, i))
    return reglas_de_persona_desde(kReglaDelSaludoSuelto);
  if ((r & kAbrePersonaGuia) != 0 && i + 1 < n && p.fichas[i + 1].inicio < p.fichas[i + 1].fin) {
    const auto siguiente = static_cast<unsigned char>(p.texto[p.fichas[i + 1].inicio]);
    if ((siguiente >= 0x80 || es_mayuscula_ascii(siguiente)) && palabra_guia_posible(p, i))
      return reglas_de_persona_desde(kReglaDeLaGuia);
  }
  return (r & kAbrePersonaRotulo) != 0 && rotulo_de_fecha_posible(p, i) && cifra_al_alcance_de_un_rotulo(p, i)
             ? kReglaDelRotuloDeFecha
             : 0;
}
// Street addresses and postcodes (rules A1 to A4) at token i.
void direcciones_en_aleman(PaseAleman& p, size_t i);
// Whether the address rules may append anything at token i: the street rules need a house
// number after it, a token opening with a digit; the postcode rule five digits; and the
// label rule a word no shorter than the shortest label and at most twice the longest (a
// key at most halves its word) whose first byte, when an ASCII letter, opens some label,
// whose first and last bytes may be those of a label's key, which a colon or a space
// follows and whose next token may open a street. Most tokens are turned away here, before
// a call.
inline bool puede_abrir_direccion(const PaseAleman& p, size_t i) noexcept {
  const size_t largo = p.fichas[i].fin - p.fichas[i].inicio;
  if (largo == 0) return false;
  const auto b = static_cast<unsigned char>(p.texto[p.fichas[i].inicio]);
  if (largo == 5 && es_cifra_ascii(b)) return true;
  // A house number holds four digits at most (`es_numero_de_portal`), and the token's key
  // must end in a street word.
  // The next token's shape, when known, tells both without its bytes.
  const bool numero_despues =
      i + 1 < p.cuantas() &&
      (p.formas.empty() ? es_cifra_ascii(static_cast<unsigned char>(p.texto[p.fichas[i + 1].inicio]))
                        : (p.formas[i + 1].rasgos & kRasgoEmpiezaPorCifra) != 0 && p.formas[i + 1].cifras <= 4);
  if (numero_despues && p.finales_de_calle.puede(std::string_view(p.texto.data() + p.fichas[i].inicio, largo)))
    return true;
  const ListaVelada& rotulos = datos::rotulos_de_direccion_aleman;
  if (largo < rotulos.mas_corta || largo > 2 * rotulos.mas_larga) return false;
  if (es_letra_ascii(b) && ((rotulos.iniciales >> ((b | 0x20) - 'a')) & 1u) == 0) return false;
  // The street after a label opens the next token with a capital or a byte past ASCII, or
  // follows an "in" or "an" there (`calle_tras_rotulo`): the next token's shape turns away
  // most words before the label's gap and ends are read.
  if (i + 1 >= p.cuantas()) return false;
  if (!p.formas.empty() && (p.formas[i + 1].rasgos & (kRasgoEmpiezaPorMayuscula | kRasgoNoAscii)) == 0 &&
      p.formas[i + 1].largo != 2)
    return false;
  // The label's gap: an optional colon and one to three spaces.
  const size_t hueco = p.fichas[i + 1].inicio - p.fichas[i].fin;
  const char g = p.texto[p.fichas[i].fin];
  if (hueco == 0 || hueco > 4 || (g != ':' && g != ' ')) return false;
  const std::string_view w = p.ficha(i);
  if (!p.pares_de_rotulos->puede(w)) return false;
  // A word of ASCII letters and digits alone keys to its bytes lowered.
  return p.formas.empty() ||
         (p.formas[i].rasgos & kRasgosDeLosBytes & ~(kRasgoMayuscula | kRasgoMinuscula | kRasgoCifra)) != 0 ||
         p.largos_de_rotulos->admite(w);
}

// What the rules may learn of a word from its bytes alone, as bits: the same for every
// word of the same bytes, so the walk reads it once per distinct word of the text. Each
// bit is a need of some rules that the word meets; a word with none of them is one at
// which no rule appends anything, whatever stands around it, and a rule's own filter is
// asked only at a word whose bits and neighbours let it through.
enum HechoDeLaPalabraAlemana : uint8_t {
  kHechoEmpresa = 1u << 0,            // a company rule may start at it (`puede_abrir_empresa_por_su_letra`)
  kHechoPersona = 1u << 1,            // a people or date rule may append at it, by its neighbours
  kHechoSaludoConComa = 1u << 2,      // it may be a salutation's name, when a comma follows it
  kHechoRotuloSinEspacio = 1u << 3,   // a date label may open with it, when no space follows it
  kHechoRotuloDeDireccion = 1u << 4,  // it keys to an address label
  kHechoCalle = 1u << 5,              // its key may end in a street word, when a house number follows
  kHechoCodigoPostal = 1u << 6,       // five digits
};
// The people and date rules' bits of token i (kHechoPersona, kHechoSaludoConComa and
// kHechoRotuloSinEspacio): every word of text read by recognition may open them.
uint8_t hechos_de_persona_de_la_palabra(const PaseAleman& p, size_t i);
// The address rules' bits of token i (kHechoRotuloDeDireccion, kHechoCalle and
// kHechoCodigoPostal).
uint8_t hechos_de_direccion_de_la_palabra(const PaseAleman& p, size_t i);

}  // namespace motor
