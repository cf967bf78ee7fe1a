#include "motor/reglas/idiomas/pase_ingles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/idiomas/codigo_postal_britanico.h"
#include "motor/reglas/idiomas/direcciones_del_pase_ingles.h"
#include "motor/reglas/idiomas/empresas_del_pase_ingles.h"
#include "motor/reglas/idiomas/fechas_numericas.h"
#include "motor/reglas/idiomas/huellas_de_las_entradas_del_pase_ingles.h"
#include "motor/reglas/idiomas/memoria_de_fichas.h"
#include "motor/reglas/idiomas/frases_desde_token.h"
#include "motor/reglas/idiomas/nombres_tras_frases.h"
#include "motor/reglas/idiomas/reconocedores_por_ficha.h"
#include "motor/reglas/idiomas/siglas_societarias.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/nucleo/perfil.h"
#include "motor/texto/huellas.h"
#include "motor/texto/largos_por_letra.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/velo.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/comun/utf8.h"
#include "motor/reglas/idiomas/posicion_en_la_linea.h"
#include "motor/reglas/idiomas/rachas_de_mayusculas.h"
#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/reglas/idiomas/nombres_tras_palabra_guia.h"
#include "motor/reglas/idiomas/nombres_tras_saludo.h"
#include "motor/reglas/idiomas/nombres_tras_tratamiento.h"
#include "motor/reglas/idiomas/palabras_del_pase_ingles.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr std::string_view kUnEspacio[] = {" "};
// After "A/Prof." and the like initials and a colon may stand before the name.
constexpr std::string_view kSeisSeparadores[] = {" ", ". ", ".  ", ".: ", ": ", ".- "};
// Particles that show "Name, Professor X da Silva" is a list of names, not a title.
constexpr std::string_view kParticulas[] = {"da", "de", "do", "das", "dos"};

// The salutations that open an English letter or message before the addressee's name: the
// first list's open with "h", the second's with "e", "a", "b", "h", "g", "d" or "m".
constexpr char32_t kInicialesDelPrimerSaludo[] = {U'h'};
constexpr char32_t kInicialesDelSegundoSaludo[] = {U'e', U'a', U'b', U'h', U'g', U'd', U'm'};

// `empieza_frase_de_lista` compares the word folded (`huella_de_palabra` folds it the same
// way) with the first word of each phrase.
const HuellasDeLasEntradas& primeras_palabras_de(const ListaVelada& saludos) {
  const auto primera = [](std::string_view entrada) {
    return huella_sembrada(HuellasDeLasEntradas::kSemilla, entrada.substr(0, entrada.find(' ')));
  };
  static const HuellasDeLasEntradas primeros(datos::saludos_en_primeros, primera);
  static const HuellasDeLasEntradas segundos(datos::saludos_en_segundos, primera);
  return &saludos == &datos::saludos_en_primeros ? primeros : segundos;
}

// The fingerprint of word `w` that `puede_empezar_saludo` asks for: one serves both lists.
uint64_t huella_de_saludo(std::string_view w) { return huella_de_palabra(HuellasDeLasEntradas::kSemilla, w); }

bool puede_empezar_saludo(const ListaVelada& saludos, uint64_t huella) {
  return primeras_palabras_de(saludos).puede_estar(huella);
}

// Whether an ASCII word may be the first word of a salutation of either list: the folded
// comparison matches an ASCII word byte for byte, so only with a first word's length and
// first letter; a word turned away here needs no fingerprint.
bool puede_ser_primera_de_saludo(std::string_view ascii) noexcept {
  static const LargosPorLetra largos = [] {
    LargosPorLetra l = largos_por_letra(datos::saludos_en_primeros, true);
    l.anadir(datos::saludos_en_segundos, true);
    return l;
  }();
  return largos.admite(ascii);
}

// The post-nominals are compared with A-Z lowered on both sides, byte for byte: a word is
// one only with the length and first letter of one, which turn most words away before the
// fingerprint is read. Asked of nearly every short capitalised word, which its filters mostly
// turn away at once: a call would cost more than they do.
[[gnu::always_inline]] inline bool puede_ser_posnominal(std::string_view w) {
  static const LargosPorLetra largos = largos_por_letra(datos::posnominales_en);
  static const HuellasDeLasEntradas posnominales(datos::posnominales_en, huella_sin_mayusculas);
  return largos.admite(w) && posnominales.puede_estar(huella_sin_mayusculas(w));
}

enum class TituloAcademico { ninguno, profesor, otro };

TituloAcademico titulo_academico(std::string_view w) noexcept {
  if (w.size() < 6 || w.size() > 11 || (w[0] != 'P' && w[0] != 'A')) return TituloAcademico::ninguno;
  if (w == "Professor") return TituloAcademico::profesor;
  if (w == "A/Prof" || w == "A.Prof" || w == "Assoc/Prof" || w == "A/Professor") return TituloAcademico::otro;
  return TituloAcademico::ninguno;
}

bool es_particula(std::string_view w) noexcept {
  for (std::string_view p : kParticulas)
    if (w == p) return true;
  return false;
}

// The words are the run's own, in order: word i and the gap before it are cut without the
// offset checks of `substr`, as every rule asks them at every word.
std::string_view ficha(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i) noexcept {
  return std::string_view(texto.data() + palabras[i].inicio, palabras[i].fin - palabras[i].inicio);
}

// "Smith, Professor Lee da Costa": a list of surnames and titles, no title before a name.
bool profesor_en_lista(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i) {
  if (i == 0 || i + 2 >= palabras.size()) return false;
  const std::string_view hueco = texto.substr(palabras[i - 1].fin, palabras[i].inicio - palabras[i - 1].fin);
  return hueco == ", " && es_palabra_capitalizada(ficha(texto, palabras, i - 1)) &&
         es_particula(ficha(texto, palabras, i + 2));
}

std::string_view hueco(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i) noexcept {
  return std::string_view(texto.data() + palabras[i - 1].fin, palabras[i].inicio - palabras[i - 1].fin);
}

bool todo_mayusculas(std::string_view w) noexcept {
  bool letra = false;
  for (char c : w) {
    if (c >= 'a' && c <= 'z') return false;
    letra = letra || (c >= 'A' && c <= 'Z');
  }
  return letra;
}

// Digits, then letters or digits: "22", "4B".
bool numero_de_casa(std::string_view w) noexcept {
  if (w.empty() || w[0] < '0' || w[0] > '9') return false;
  for (char c : w)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

bool hueco_de_bloque(std::string_view h) noexcept {
  for (char c : h)
    if (c != '\t' && c != '\n' && c != '\r' && c != ' ' && c != ',' && c != ';' && c != '|') return false;
  return true;
}

// Only tabs, carriage returns and spaces up to a line feed or the end of the text.
bool fin_de_linea(std::string_view texto, size_t p) noexcept {
  for (; p < texto.size(); ++p) {
    if (texto[p] == '\n') return true;
    if (texto[p] != ' ' && texto[p] != '\t' && texto[p] != '\r') return false;
  }
  return true;
}

// The ASCII bytes that end the walk of `al_principio_de_linea` with a no: all but white
// space and ">".
constexpr auto kCierraElPrincipio = [] {
  std::array<bool, 256> t{};
  for (unsigned c = 0; c < 0x80; ++c) t[c] = !(c == ' ' || (c >= 0x09 && c <= 0x0D) || c == '>');
  return t;
}();

// `al_principio_de_linea`, answered at once when such a byte stands right before the token
// or one space before it: so it is for nearly every token of running text.
inline bool abre_la_linea(std::string_view texto, size_t inicio) noexcept {
  if (inicio >= 1) {
    const auto antes = static_cast<unsigned char>(texto[inicio - 1]);
    if (kCierraElPrincipio[antes]) return false;
    if (antes == ' ' && inicio >= 2 && kCierraElPrincipio[static_cast<unsigned char>(texto[inicio - 2])]) return false;
  }
  return al_principio_de_linea(texto, inicio);
}

// "Flat 4, 22 Baker Street\nLondon NW1 6XE": a postcode at token i after its locality, and the
// address lines above it as far as they hold only words, capitals and house numbers. Kept when
// the block holds a house number, or when an address phrase stands just before the block or
// inside it ("Registered office: Acacia House, Bristol BS8 1TH"): a named building and a
// town before a postcode are an address too, but capitalised words before one are not
// always so.
void bloque_de_codigo_postal(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                             const TablaDeFrases& frases_de_direccion, std::vector<Tramo>& tramos) {
  if (i == 0) return;
  const CodigoPostalBritanico c = es_codigo_postal_britanico(texto, palabras, i);
  if (!c.encontrado) return;
  // The locality: up to three capitalised words (or words in capitals) one space apart.
  size_t l = i;
  while (l > 0 && i - l < 3) {
    const std::string_view w = ficha(texto, palabras, l - 1);
    if (!es_palabra_capitalizada(w) && !todo_mayusculas(w)) break;
    if (l < i && hueco(texto, palabras, l) != " ") break;
    --l;
  }
  if (l == i) return;
  const std::string_view antes_del_codigo = hueco(texto, palabras, i);
  if (antes_del_codigo != " " || !es_palabra_capitalizada(ficha(texto, palabras, i - 1))) {
    if (antes_del_codigo != " " && antes_del_codigo != ", " && antes_del_codigo != "\n" && antes_del_codigo != "\r\n")
      return;
    if (!al_principio_de_linea(texto, palabras[l].inicio) || !fin_de_linea(texto, c.fin)) return;
  }
  bool con_numero = false;
  size_t primero = l;
  for (size_t pasos = 0; primero > 0 && pasos < 15; ++pasos) {
    const std::string_view w = ficha(texto, palabras, primero - 1);
    if (!hueco_de_bloque(hueco(texto, palabras, primero))) break;
    const bool numero = numero_de_casa(w);
    if (!numero && !es_palabra_capitalizada(w) && !todo_mayusculas(w)) break;
    con_numero = con_numero || numero;
    --primero;
  }
  if (!con_numero && !frase_de_tabla_antes(texto, palabras[primero].inicio, frases_de_direccion) &&
      !frase_de_tabla_antes(texto, palabras[i].inicio, frases_de_direccion))
    return;
  tramos.push_back({palabras[primero].inicio, c.fin, categoria::kDireccion, 1, 0});
}

// Whether word `w` may open a British postcode, whole ("SW1A1AA", its inward code's digit
// third from the end) or as its outward code ("W1", "M60", "EC1A", a digit second or third,
// or "GIR"): it has 2 to 7 bytes and the digit where the shape puts one.
bool puede_ser_codigo_postal(std::string_view w) noexcept {
  const auto cifra = [&](size_t k) { return es_cifra_ascii(w[k]); };
  switch (w.size()) {
    case 2: return cifra(1);
    case 3: return cifra(1) || cifra(2) || w == "GIR";
    case 4: return cifra(2);
    case 5: case 6: case 7: return cifra(w.size() - 3);
    default: return false;
  }
}

// What one word can open, read from its first bytes once, so that the rules it cannot open
// are not called: nearly every word of a text opens none. Each test is one the rule itself
// makes first, so skipping leaves the answers as they were.
struct IniciosDeLasReglas {
  uint64_t guias[4] = {};  // the lowered first bytes of the cue words of every cue rule
  // For each lowered first byte, the cue rules read off a word's bytes (bit k for the k-th,
  // below `kGuiasDeLaPalabra`) whose cue words open with it.
  uint32_t guias_por_inicial[256] = {};

  IniciosDeLasReglas();
};

bool en_mascara(const uint64_t (&mascara)[4], unsigned char b) noexcept { return ((mascara[b >> 6] >> (b & 63)) & 1) != 0; }

// The cue rules whose word is read off a word's bytes alone: the rules past them are asked
// of every word their first bytes admit.
constexpr size_t kGuiasDeLaPalabra = 32;

IniciosDeLasReglas::IniciosDeLasReglas() {
  const std::span<const ReglaDePalabraGuia> reglas = reglas_de_palabra_guia_inglesas();
  for (size_t k = 0; k < reglas.size(); ++k)
    for (char c : reglas[k].iniciales) {
      const auto b = static_cast<unsigned char>(c);
      guias[b >> 6] |= uint64_t{1} << (b & 63);
      if (k < kGuiasDeLaPalabra && reglas[k].guias != nullptr) guias_por_inicial[b] |= uint32_t{1} << k;
    }
}

// Whether the word is one of the rule's cue words, the rule's own word test: a rule whose
// cue the word is not reads nothing more of the text there.
// REQUIRES: the rule has cue words, and one opens with the word's first byte lowered.
bool es_guia_de(const ReglaDePalabraGuia& regla, std::string_view w) noexcept {
  return w.size() >= regla.guias->mas_corta && buscar_plegado_en_lista_velada(*regla.guias, w);
}

// `puede_ser_sigla_societaria` reads a word's first two ASCII letters alone: for a word that
// opens with two of them, its answer for those two letters, asked once per process.
bool puede_ser_sigla(std::string_view w) noexcept {
  static const auto por_par = [] {
    std::array<bool, 26 * 26> t{};
    for (unsigned a = 0; a < 26; ++a)
      for (unsigned b = 0; b < 26; ++b) {
        const char par[2] = {static_cast<char>('a' + a), static_cast<char>('a' + b)};
        t[a * 26 + b] = puede_ser_sigla_societaria(std::string_view(par, 2));
      }
    return t;
  }();
  const auto c0 = static_cast<unsigned char>(w[0]), c1 = static_cast<unsigned char>(w[1]);
  if (!es_letra_ascii(c0) || !es_letra_ascii(c1)) return puede_ser_sigla_societaria(w);
  return por_par[((c0 | 0x20u) - 'a') * 26 + ((c1 | 0x20u) - 'a')];
}

// `es_palabra_en_mayusculas`, answered at once for a word that opens with an ASCII byte and
// whose first or second ASCII byte is no capital, as most words do.
bool en_mayusculas(std::string_view w) noexcept {
  if (w.size() < 2) return w.size() == 1 && static_cast<unsigned char>(w[0]) >= 0x80 && es_palabra_en_mayusculas(w);
  const auto c0 = static_cast<unsigned char>(w[0]), c1 = static_cast<unsigned char>(w[1]);
  if (c0 < 0x80 && (!es_mayuscula_ascii(static_cast<char>(c0)) || (c1 < 0x80 && !es_mayuscula_ascii(static_cast<char>(c1)))))
    return false;
  // An ASCII byte is a character of its own: the word is read in place up to its first byte
  // above ASCII, and a word of two A-Z or more is in capitals.
  for (const char c : w) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80) return es_palabra_en_mayusculas(w);
    if (!es_mayuscula_ascii(b)) return false;
  }
  return true;
}

// The three tables of phrases before or after a name that the person rules probe from a
// word, each with its first-word filter: a word that gets past none of a table's filters
// (first byte, first pair, first word) starts none of its phrases, so it is not probed.
struct TablasDeLasPersonas {
  TablaFiltrada ante_nombre, pendientes, cierre;
};

// The first-byte and first-pair filters of the pass's token tables turned round: for each
// folded first byte and each pair bit, the tables (one bit each, in the order handed in) that
// let a token with it through. A word's mask is read once for all of them: a table whose bit
// is clear turns the word away, one whose bit is set is asked in full, first-word filter and
// all. A word that opens with no ASCII byte is left to every table that has phrases.
class TablasPorFiltro {
 public:
  explicit TablasPorFiltro(std::initializer_list<const TablaFiltrada*> tablas) noexcept {
    unsigned k = 0;
    for (const TablaFiltrada* t : tablas) {
      const auto bit = static_cast<uint16_t>(1u << k++);
      const TablaDeFrasesDeTokens& tabla = *t->tabla;
      if (tabla.entradas.cuantos == 0) continue;  // such a table lets no word through
      todas_ = static_cast<uint16_t>(todas_ | bit);
      marcar(tabla.iniciales, 4, por_inicial_, bit);
      marcar(tabla.sin_filtro_de_pares, 4, sin_pares_, bit);
      marcar(tabla.pares, 32, por_par_, bit);
    }
  }
  uint16_t de(const FiltroDeFicha& f) const noexcept {
    if (!f.ascii) return todas_;
    uint16_t m = por_inicial_[f.b0];
    if (f.con_par) m = static_cast<uint16_t>(m & (sin_pares_[f.b0] | por_par_[f.par]));
    return m;
  }

 private:
  static void marcar(const uint64_t* mascara, size_t cuantas, uint16_t* destino, uint16_t bit) noexcept {
    for (size_t p = 0; p < cuantas; ++p)
      for (uint64_t m = mascara[p]; m != 0; m &= m - 1)
        destino[p * 64 + static_cast<size_t>(std::countr_zero(m))] |= bit;
  }
  uint16_t todas_ = 0;
  uint16_t por_inicial_[256] = {};
  uint16_t sin_pares_[256] = {};
  uint16_t por_par_[2048] = {};
};

// The bits of the tables in `TablasPorFiltro`, in the order the pass hands them in.
enum : uint16_t {
  kComprobada = 1 << 9,
  kFrasesDeNombre = 0x3FF,  // the three trios and the checked phrases
  kAnteNombre = 1 << 10,
  kPendientes = 1 << 11,
  kCierre = 1 << 12,
};

// What the walk reads off a word's bytes alone, before it looks at the words around it:
// the tests each rule makes of the word itself first, so that a rule the word cannot open
// is not called.
enum ReglaDeLaPalabra : uint16_t {
  kLeeSigla = 1u << 0,          // a legal-form abbreviation of 2 to 13 bytes, an ASCII letter first
  kLeeEnMayusculas = 1u << 1,   // wholly in capitals, an ASCII capital or a byte past ASCII first
  kLeePosnominal = 1u << 2,     // a listed post-nominal
  kLeeCodigoPostal = 1u << 3,   // an ASCII capital first and a British postcode's digits
  kLeeFecha = 1u << 4,          // a digit first, or a capitalised weekday, "Dated" or "Date"
  kLeeProfesor = 1u << 5,       // "Professor"
  kLeeOtroTitulo = 1u << 6,     // "A/Prof" and the like
  kLeeGuia = 1u << 7,           // a cue word of some cue rule
  kLeePrimerSaludo = 1u << 8,   // the first word of a salutation of the first list
  kLeeSegundoSaludo = 1u << 9,  // the first word of a salutation of the second list
  kLeeEtiqueta = 1u << 10,      // a label's first byte, length and first two letters
  kLeeDireccion = 1u << 11,     // `puede_abrir_direccion_inglesa`
  kLeeEmpresa = 1u << 12,       // `puede_abrir_empresa_inglesa`
  kLeeSaludoAustraliano = 1u << 13,  // "G"
  // In capitals, a given name and no common word: only such a word opens a name in capitals.
  kAbreNombreEnMayusculas = 1u << 14,
  // The salutations' lists are asked only of a word that opens a line, as few do.
  kLeeSaludo = kLeePrimerSaludo | kLeeSegundoSaludo,
  // The person rules read at any word of a line; a name's label, like a salutation, is
  // read only at a line's first word (`abre_linea`).
  kLeePersonaEnTodaLinea = kLeeProfesor | kLeeOtroTitulo | kLeeGuia,
  // The rules the walk asks after the people rules.
  kLeeLasDemas = kLeePosnominal | kLeeFecha | kLeeSaludoAustraliano | kLeeEmpresa | kLeeCodigoPostal,
};

struct HechosDeLaPalabra {
  uint16_t pasan = 0;   // the tables whose filters, the first-word one too, let the word through
  uint16_t reglas = 0;  // ReglaDeLaPalabra bits
  int primera = -1;     // the first-word bit, when a table's filter asked for it
  uint32_t guias = 0;   // the cue rules (bit k for the k-th) of which the word is a cue word
};

// `tabla.deja_pasar(filtro, w)` for a table whose bit the word's mask has set: for a word
// opening with an ASCII byte the bit is the answer of the first-byte and first-pair filters,
// so only the first-word filter is left to ask.
inline bool pasa_con_su_bit(const TablaFiltrada& tabla, const FiltroDeFicha& filtro, std::string_view w) noexcept {
  return filtro.ascii ? filtro.primera_pasa(tabla.primeras, w) : tabla.deja_pasar(filtro, w);
}

// A cue rule reads a name only from one of the two words after the cue, and a name word
// starts with a capital: an ASCII byte other than A-Z cannot open one.
bool puede_abrir_nombre(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t k) noexcept {
  if (k >= palabras.size() || palabras[k].inicio >= palabras[k].fin) return false;
  const auto b = static_cast<unsigned char>(texto[palabras[k].inicio]);
  return b >= 0x80 || (b >= 'A' && b <= 'Z');
}

// The month names of the dates the pass reads (Spanish, Catalan and English, with the short
// English forms), and the words that introduce a date at a line's start.
constexpr std::string_view kMeses[] = {
    "enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "setiembre", "octubre",
    "noviembre", "diciembre", "gener", "febrer", "marc", "maig", "juny", "juliol", "agost", "setembre", "novembre",
    "desembre", "january", "february", "march", "april", "may", "june", "july", "august", "september", "october",
    "november", "december", "jan", "feb", "mar", "apr", "jun", "jul", "aug", "sep", "sept", "oct", "nov", "dec"};
constexpr FuenteDePalabras kFuenteDeMeses[] = {{kMeses}};
constexpr std::string_view kAnteFecha[] = {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday",
                                           "sunday", "dated", "date"};
constexpr FuenteDePalabras kFuenteAnteFecha[] = {{kAnteFecha}};

// Bit i: some word of the list begins with letter i of a-z. A word whose first byte is an
// ASCII letter folds it to its lower case, so with no bit it equals no word of the list.
template <size_t N>
constexpr uint32_t iniciales_de(const std::string_view (&palabras)[N]) noexcept {
  uint32_t bits = 0;
  for (std::string_view p : palabras) bits |= uint32_t{1} << (p[0] - 'a');
  return bits;
}
constexpr uint32_t kInicialesAnteFecha = iniciales_de(kAnteFecha);
// Bit n: some word of the list has n bytes.
constexpr uint32_t kLargosAnteFecha = [] {
  uint32_t bits = 0;
  for (std::string_view p : kAnteFecha) bits |= uint32_t{1} << p.size();
  return bits;
}();

// No two words of the list share their first letter and their length: by both, the one
// word a word may be, one past its place in the list (0 for none).
constexpr auto kAnteFechaPorLetraYLargo = [] {
  std::array<std::array<uint8_t, 32>, 26> t{};
  for (size_t k = 0; k < std::size(kAnteFecha); ++k) {
    uint8_t& sitio = t[static_cast<size_t>(kAnteFecha[k][0] - 'a')][kAnteFecha[k].size()];
    if (sitio != 0) throw "two words of one letter and length";
    sitio = static_cast<uint8_t>(k + 1);
  }
  return t;
}();

// `es_palabra_de_lista(kFuenteAnteFecha, w)`: an ASCII word folds to itself with its
// capitals lowered, so it is compared byte by byte with the one word of its first letter
// and length; a word with other bytes is folded.
bool es_palabra_ante_fecha(std::string_view w) noexcept {
  if (!todos_los_bytes(w, es_ascii)) return es_palabra_de_lista(kFuenteAnteFecha, w);
  if (w.size() >= 32 || ((kLargosAnteFecha >> w.size()) & 1u) == 0) return false;
  // Every word of the list opens with a letter a to z, which an ASCII word's first byte
  // lowered must be.
  const unsigned letra = static_cast<unsigned char>(a_minuscula_ascii(w[0])) - unsigned{'a'};
  if (letra >= 26) return false;
  const uint8_t sitio = kAnteFechaPorLetraYLargo[letra][w.size()];
  if (sitio == 0) return false;
  const std::string_view p = kAnteFecha[sitio - 1];
  for (size_t k = 1; k < p.size(); ++k)
    if (a_minuscula_ascii(w[k]) != p[k]) return false;
  return true;
}

// "12 March 2024" alone on its line (a letter's date), or after a weekday or "Dated" at a
// line start ("Monday, 12 March 2024", "Dated: 3 May 2023", "Friday on 5 April 2024").
// REQUIRES: token i opens a line (`abre_la_linea`) and with a digit or A-Z.
void fecha_con_nombre_de_mes(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                             std::vector<Tramo>& tramos) {
  const std::string_view w = ficha(texto, palabras, i);
  if (w[0] >= '0' && w[0] <= '9') {
    const FechaNumerica f = es_fecha_numerica(texto, palabras, i, kFuenteDeMeses);
    if (f.es_fecha && f.fin > palabras[i].fin && fin_de_linea(texto, f.fin))
      tramos.push_back({palabras[i].inicio, f.fin, categoria::kFecha, 1, 0});
    return;
  }
  if (i + 1 >= palabras.size() || ((kInicialesAnteFecha >> ((w[0] | 0x20) - 'a')) & 1u) == 0 ||
      !es_palabra_capitalizada(w) || !es_palabra_ante_fecha(w))
    return;
  const std::string_view h = hueco(texto, palabras, i + 1);
  if (h != " " && h != ", " && h != ": ") return;
  size_t d = i + 1;
  if (d + 1 < palabras.size() && (igual_plegado(ficha(texto, palabras, d), "on") || igual_plegado(ficha(texto, palabras, d), "the")) &&
      hueco(texto, palabras, d + 1) == " ")
    ++d;
  const FechaNumerica f = es_fecha_numerica(texto, palabras, d, kFuenteDeMeses);
  if (f.es_fecha) tramos.push_back({palabras[d].inicio, f.fin, categoria::kFecha, 1, 0});
}

// A day number from 1 to 31 at token k, one space and a month word.
bool dia_y_mes_tras(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t k) noexcept {
  if (k + 1 >= palabras.size()) return false;
  const std::string_view d = ficha(texto, palabras, k);
  if (d.empty() || d.size() > 2 || !es_cifra_ascii(d[0]) || (d.size() == 2 && !es_cifra_ascii(d[1]))) return false;
  const int dia = d.size() == 1 ? d[0] - '0' : (d[0] - '0') * 10 + (d[1] - '0');
  return dia >= 1 && dia <= 31 && hueco(texto, palabras, k + 1) == " " &&
         es_palabra_de_lista(kFuenteDeMeses, ficha(texto, palabras, k + 1));
}

// A line start at token i: the text's first token with only white space before it, or a line
// feed in the gap before the token.
bool abre_linea(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i) noexcept {
  const std::string_view antes = i == 0 ? texto.substr(0, palabras[0].inicio) : hueco(texto, palabras, i);
  // Most gaps are a space or two: those are read in place, without a call.
  if (i > 0) {
    if (antes.size() > 8) return antes.find('\n') != std::string_view::npos;
    for (const char c : antes)
      if (c == '\n') return true;
    return false;
  }
  for (char c : antes)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}

// Rule 7: a name after a label at a line start: "Met John Smith, 3 May" (one word, then a
// comma and a day and month) or "Customer name Jane Doe" (two words, the name ending the
// line or followed by a comma).
// Every label's first word has 3 or 8 bytes and opens with a capital: a test cheap enough
// to make before the call.
bool puede_abrir_etiqueta(std::string_view w) noexcept { return (w.size() == 3 || w.size() == 8) && w[0] >= 'A' && w[0] <= 'Z'; }

// Whether word `w` may open a name label, by its shape and its first two letters: a word
// folds, alone or with the word after it, to a text that opens with its first two lowered.
bool puede_ser_etiqueta(std::string_view w) noexcept {
  return puede_abrir_etiqueta(w) && pares_de_la_lista<datos::etiquetas_de_nombre_en>().abre_alguna(w);
}

// REQUIRES: `puede_abrir_etiqueta` holds for token i, which opens a line (`abre_linea`).
void nombre_tras_etiqueta(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                          std::vector<Tramo>& tramos) {
  const std::string_view w = ficha(texto, palabras, i);
  size_t primera = i + 1;
  bool dos_palabras = false;
  if (!buscar_plegado_en_lista_velada(datos::etiquetas_de_nombre_en, w)) {
    if (i + 1 >= palabras.size() || !hueco_de_union(hueco(texto, palabras, i + 1))) return;
    // The two words and the space are put together on the stack when they fit, as they
    // nearly always do.
    const std::string_view siguiente = ficha(texto, palabras, i + 1);
    char en_la_pila[48];
    std::string en_el_monton;
    std::string_view etiqueta;
    if (w.size() + 1 + siguiente.size() <= sizeof en_la_pila) {
      std::memcpy(en_la_pila, w.data(), w.size());
      en_la_pila[w.size()] = ' ';
      std::memcpy(en_la_pila + w.size() + 1, siguiente.data(), siguiente.size());
      etiqueta = std::string_view(en_la_pila, w.size() + 1 + siguiente.size());
    } else {
      en_el_monton = std::string(w) + " " + std::string(siguiente);
      etiqueta = en_el_monton;
    }
    if (!buscar_plegado_en_lista_velada(datos::etiquetas_de_nombre_en, etiqueta)) return;
    primera = i + 2;
    dos_palabras = true;
  }
  size_t cuantas = 0;
  while (cuantas < 4 && primera + cuantas < palabras.size() && hueco(texto, palabras, primera + cuantas) == " ") ++cuantas;
  // The longest run of name tokens whose line goes on as the label asks.
  for (; cuantas > 0; --cuantas) {
    const size_t ultima = primera + cuantas - 1;
    if (!parece_nombre_de_persona(texto.substr(palabras[primera].inicio, palabras[ultima].fin - palabras[primera].inicio)))
      continue;
    const size_t fin = palabras[ultima].fin;
    const bool coma = texto.substr(fin, 2) == ", ";
    const bool sigue = dos_palabras ? (coma || fin_de_linea(texto, fin))
                                    : (coma && ultima + 1 < palabras.size() && palabras[ultima + 1].inicio == fin + 2 &&
                                       dia_y_mes_tras(texto, palabras, ultima + 1));
    if (!sigue) continue;
    nombre_tras_tratamiento(texto, palabras, primera - 1, primera, cuantas, 1, kUnEspacio, false, tramos);
    return;
  }
}

// The tokens a name read after a phrase may span: three name words and the small words
// between them.
constexpr size_t kPalabrasDelNombreLeido = 8;

// A role or formula of the second table at token i, then the name after it, read even when
// a legal form follows the name ("Managing Director Jane Smith, Acme Ltd"): at most three
// words after one space, or after the dotted gaps where the phrase is an abbreviation.
void nombre_tras_frase_de_la_segunda_tabla(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                                           const TablaFiltrada& tabla, std::vector<Tramo>& tramos) {
  const FraseEncontrada f = frase_desde_token_con_tratamientos({tabla.tabla, texto, palabras, &tabla.entradas}, i);
  if (!f.encontrada || f.siguiente >= palabras.size()) return;
  const size_t antes = tramos.size();
  if (f.tipo() == 1)
    nombre_tras_tratamiento(texto, palabras, i, f.siguiente, 3, 1, kSeisSeparadores, true, tramos);
  else
    nombre_tras_tratamiento(texto, palabras, i, f.siguiente, 3, 1, kUnEspacio, true, tramos);
  // A legal form may follow the name, but one among its own words makes it a company's
  // name: "Company Secretary Harbour Lights Ltd" names no secretary.
  if (tramos.size() == antes) return;
  const size_t fin = tramos.back().fin;
  size_t ultima = f.siguiente;
  while (ultima + 1 < palabras.size() && palabras[ultima].fin < fin && ultima < f.siguiente + kPalabrasDelNombreLeido)
    ++ultima;
  if (palabras[ultima].fin == fin && hay_forma_juridica_en_tokens(texto, palabras, f.siguiente, ultima))
    tramos.resize(antes);
}

// The rules that read a person's name after a word: academic titles, titles and title
// phrases, cue words, salutations and closings. One word may open several at once: the first
// that reads a name after it is the one kept.
// REQUIRES: `hechos` are those of token i.
void personas_en_token(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                       const HechosDeLaPalabra& hechos, const TablasDeLasPersonas& tablas,
                       const PredicadoConEntorno& admitida, std::vector<Tramo>& tramos) {
  const uint16_t pasan = hechos.pasan, reglas = hechos.reglas;
  const size_t antes = tramos.size();
  // Each rule below runs only while none before it has read a name: the walk leaves at the
  // first that has.
  const auto leido = [&] { return tramos.size() != antes; };
  if ((reglas & kLeeProfesor) != 0) {
    if (!profesor_en_lista(texto, palabras, i))
      nombre_tras_tratamiento(texto, palabras, i, i + 1, 3, 2, kUnEspacio, true, tramos);
  } else if ((reglas & kLeeOtroTitulo) != 0) {
    nombre_tras_tratamiento(texto, palabras, i, i + 1, 3, 1, kSeisSeparadores, true, tramos);
  } else if ((pasan & kAnteNombre) == 0 ||
             !nombre_tras_frase_de_tratamiento_filtrada(texto, palabras, i, tablas.ante_nombre, tramos).encontrada) {
    // The word's bit is the table's filters passed: the phrase is walked once, and the name
    // after it read from there; a word that opens no phrase of the first table may open one
    // of the second.
    if ((pasan & kPendientes) != 0)
      nombre_tras_frase_de_la_segunda_tabla(texto, palabras, i, tablas.pendientes, tramos);
  }
  if (leido()) return;
  if ((reglas & kLeeGuia) != 0 &&
      (puede_abrir_nombre(texto, palabras, i + 1) || puede_abrir_nombre(texto, palabras, i + 2))) {
    const std::span<const ReglaDePalabraGuia> reglas = reglas_de_palabra_guia_inglesas();
    for (size_t k = 0; k < reglas.size(); ++k)
      if (k >= kGuiasDeLaPalabra || ((hechos.guias >> k) & 1u) != 0) {
        nombre_tras_palabra_guia(texto, palabras, i, reglas[k], nullptr, admitida, tramos);
        if (leido()) return;
      }
  }
  // A salutation opens a line: only there are its lists asked.
  const bool saludo_posible =
      (reglas & (kLeePrimerSaludo | kLeeSegundoSaludo)) != 0 && abre_la_linea(texto, palabras[i].inicio);
  if (saludo_posible && (reglas & kLeePrimerSaludo) != 0) {
    nombre_tras_saludo_de_lista_velada(texto, palabras, i, datos::saludos_en_primeros, false, kInicialesDelPrimerSaludo,
                                       tramos);
    if (leido()) return;
  }
  if ((reglas & kLeeEtiqueta) != 0 && abre_linea(texto, palabras, i)) {
    nombre_tras_etiqueta(texto, palabras, i, tramos);
    if (leido()) return;
  }
  if (saludo_posible && (reglas & kLeeSegundoSaludo) != 0) {
    nombre_tras_saludo_de_lista_velada(texto, palabras, i, datos::saludos_en_segundos, false, kInicialesDelSegundoSaludo,
                                       tramos);
    if (leido()) return;
  }
  if ((pasan & kCierre) != 0) nombre_tras_frase_de_cierre(texto, palabras, i, tablas.cierre, tramos);
}

// The first bytes `puede_abrir_empresa_inglesa` reads a word at (a legal form, an Australian
// fund's word, a four-digit cue, a trading name): most words open with another and need
// no call.
constexpr bool abre_empresa_por_su_byte(unsigned char b) noexcept {
  switch (b) {
    case 'L': case 'I': case 'P': case 'S': case 'F': case 'e': case 'E': case 'd': case 'D': case 't': case 'T':
      return true;
    default:
      return false;
  }
}

// The word-only facts of `ReglaDeLaPalabra` and the tables that let word `w` through.
// REQUIRES: `w` is not empty; `tablas` are those of `por_filtro`, in its order.
HechosDeLaPalabra hechos_de_la_palabra(std::string_view w, const TablasPorFiltro& por_filtro,
                                       std::span<const TablaFiltrada* const> tablas, const IniciosDeLasReglas& inicios,
                                       uint32_t idiomas) {
  HechosDeLaPalabra r;
  const FiltroDeFicha filtro(w);
  for (uint16_t m = por_filtro.de(filtro); m != 0; m = static_cast<uint16_t>(m & (m - 1))) {
    const auto k = static_cast<unsigned>(std::countr_zero(m));
    if (pasa_con_su_bit(*tablas[k], filtro, w)) r.pasan = static_cast<uint16_t>(r.pasan | (1u << k));
  }
  r.primera = filtro.primera;
  const auto b0 = static_cast<unsigned char>(w[0]);
  const auto minuscula = static_cast<unsigned char>(a_minuscula_ascii(w[0]));
  const bool mayuscula = b0 >= 'A' && b0 <= 'Z';
  uint16_t reglas = 0;
  const auto si = [&](bool cierto, uint16_t regla) {
    if (cierto) reglas = static_cast<uint16_t>(reglas | regla);
  };
  // The abbreviation's own test is the word's alone: made here once per distinct word, not
  // at each of its places, as a text repeats the words that open like a form.
  si(w.size() >= 2 && w.size() <= 13 && es_letra_ascii(b0) && puede_ser_sigla(w) && es_sigla_societaria(w), kLeeSigla);
  // A capital followed by an ASCII byte that is none, or alone, opens no word in capitals.
  const bool dos_mayusculas = mayuscula && w.size() >= 2 &&
                              (static_cast<unsigned char>(w[1]) >= 0x80 || es_mayuscula_ascii(w[1]));
  si((b0 >= 0x80 || dos_mayusculas) && en_mayusculas(w), kLeeEnMayusculas);
  si((reglas & kLeeEnMayusculas) != 0 && abre_nombre_en_mayusculas(w), kAbreNombreEnMayusculas);
  si(mayuscula && w.size() <= 6 && puede_ser_posnominal(w) && es_palabra_de_lista_velada_sin_mayusculas(w),
     kLeePosnominal);
  si(mayuscula && puede_ser_codigo_postal(w), kLeeCodigoPostal);
  // A word that opens a date by its letters is a capitalised weekday or "Dated": a fact of
  // the word alone, so it is learnt here once rather than at every capitalised F, M or T.
  si(es_cifra_ascii(b0) || (mayuscula && ((kInicialesAnteFecha >> (b0 - 'A')) & 1u) != 0 &&
                            es_palabra_ante_fecha(w) && es_palabra_capitalizada(w)),
     kLeeFecha);
  const TituloAcademico titulo = titulo_academico(w);
  si(titulo == TituloAcademico::profesor, kLeeProfesor);
  si(titulo == TituloAcademico::otro, kLeeOtroTitulo);
  if (en_mascara(inicios.guias, minuscula)) {
    const std::span<const ReglaDePalabraGuia> guias = reglas_de_palabra_guia_inglesas();
    for (uint32_t m = inicios.guias_por_inicial[minuscula]; m != 0; m &= m - 1) {
      const auto k = static_cast<unsigned>(std::countr_zero(m));
      if (es_guia_de(guias[k], w)) r.guias |= uint32_t{1} << k;
    }
    si(r.guias != 0 || guias.size() > kGuiasDeLaPalabra, kLeeGuia);
  }
  const bool inicial_de_saludo = b0 >= 0x80 || minuscula == 'e' || minuscula == 'a' || minuscula == 'b' ||
                                 minuscula == 'h' || minuscula == 'g' || minuscula == 'd' || minuscula == 'm';
  if (inicial_de_saludo && (puede_ser_primera_de_saludo(w) || !todos_los_bytes(w, es_ascii))) {
    const uint64_t huella = huella_de_saludo(w);
    si((b0 >= 0x80 || minuscula == 'h') && puede_empezar_saludo(datos::saludos_en_primeros, huella) &&
           empieza_frase_de_lista(datos::saludos_en_primeros, w),
       kLeePrimerSaludo);
    si(puede_empezar_saludo(datos::saludos_en_segundos, huella) && empieza_frase_de_lista(datos::saludos_en_segundos, w),
       kLeeSegundoSaludo);
  }
  si(puede_ser_etiqueta(w), kLeeEtiqueta);
  si(puede_abrir_direccion_inglesa(w, idiomas), kLeeDireccion);
  si(abre_empresa_por_su_byte(b0) && puede_abrir_empresa_inglesa(w, idiomas), kLeeEmpresa);
  si(b0 == 'G' && w.size() == 1, kLeeSaludoAustraliano);
  r.reglas = reglas;
  return r;
}

// "Jane Smith, PhD", "Dr Alan Grant, QC": the two or three capitalised words before a
// post-nominal, titles left out; a digit after it ("Smith, MA 2019") stops the rule.
void posnominal(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i, std::vector<Tramo>& tramos) {
  if (i == 0) return;
  const std::string_view w = ficha(texto, palabras, i);
  if (w[0] < 'A' || w[0] > 'Z' || w.size() > 6 || hueco(texto, palabras, i) != ", ") return;
  if (!puede_ser_posnominal(w) || !es_palabra_de_lista_velada_sin_mayusculas(w)) return;
  size_t p = palabras[i].fin;
  while (p < texto.size() && (texto[p] == ' ' || texto[p] == ',' || texto[p] == '.')) ++p;
  if (p < texto.size() && texto[p] >= '0' && texto[p] <= '9') return;
  std::optional<size_t> primera = nombres_antes_de(texto, palabras, i - 1, 3);
  if (!primera) return;
  size_t f = *primera;
  while (f < i - 1 && es_tratamiento(ficha(texto, palabras, f))) ++f;
  if (f + 1 > i - 1) return;  // fewer than two words left
  tramos.push_back({palabras[f].inicio, palabras[i - 1].fin, categoria::kPersona, 1, 0});
}

// "G'day Bruce!": the greeted word alone, at a line start and ending its clause.
void buenos_dias_australiano(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                             std::vector<Tramo>& tramos) {
  if (i + 2 >= palabras.size() || ficha(texto, palabras, i) != "G") return;
  const std::string_view apostrofo = hueco(texto, palabras, i + 1);
  if (apostrofo != "'" && apostrofo != "\u2019") return;
  if (!igual_plegado(ficha(texto, palabras, i + 1), "day")) return;
  for (size_t p = palabras[i].inicio; p > 0; --p) {
    const char c = texto[p - 1];
    if (c == '\n') break;
    if (c != ' ' && c != '\t') return;
  }
  const std::string_view tras_day = hueco(texto, palabras, i + 2);
  if (tras_day != " " && tras_day != ", ") return;
  const std::string_view nombre = ficha(texto, palabras, i + 2);
  if (!es_palabra_capitalizada(nombre)) return;
  size_t p = palabras[i + 2].fin;
  while (p < texto.size() && (texto[p] == ' ' || texto[p] == '\t')) ++p;
  if (p < texto.size() && texto[p] != '\n' && texto[p] != '\r' && texto[p] != '!' && texto[p] != ',' && texto[p] != '.')
    return;
  if (palabra_en_tabla(datos::huellas_que_no_abren_nombre, nombre) ||
      palabra_en_tabla(datos::huellas_de_palabras_genericas, nombre) || es_palabra_comun_indexada(nombre).has_value())
    return;
  tramos.push_back({palabras[i + 2].inicio, palabras[i + 2].fin, categoria::kPersona, 1, 0});
}

}  // namespace

void detectar_en_ingles(std::string_view texto, std::span<const TramoDePalabra> palabras,
                        const CatalogoDeReglas& catalogo, uint32_t idiomas, std::vector<Tramo>& tramos,
                        const NumeracionDePalabras* numeracion) {
  if ((idiomas & kReglasInglesas) == 0 || palabras.empty()) return;
  const PredicadoConEntorno admitida{nullptr, palabra_de_nombre_admitida_en_ingles};
  // A name already read after a phrase is not read again from a later word of the same phrase
  // ("Kind regards" and "regards", "Dear" as a title and as a salutation).
  size_t nombre_desde = 0;
  const IniciosDeLasReglas inicios;
  const TablaFiltrada a1(catalogo.trio_ingles_1_a), b1(catalogo.trio_ingles_1_b), c1(catalogo.trio_ingles_1_c);
  const TablaFiltrada a2(catalogo.trio_ingles_2_a), b2(catalogo.trio_ingles_2_b), c2(catalogo.trio_ingles_2_c);
  const TablaFiltrada a3(catalogo.trio_ingles_3_a), b3(catalogo.trio_ingles_3_b), c3(catalogo.trio_ingles_3_c);
  const TablaFiltrada comprobada(catalogo.frases_de_nombre_comprobado_en);
  const TablasDeLasPersonas de_las_personas{TablaFiltrada(catalogo.frases_ante_nombre_en),
                                            TablaFiltrada(catalogo.frases_ante_nombre_en_pendientes),
                                            TablaFiltrada(datos::frases_de_cierre_en)};
  const TablasPorFiltro por_filtro{&a1, &b1, &c1, &a2, &b2, &c2, &a3, &b3, &c3, &comprobada,
                                   &de_las_personas.ante_nombre, &de_las_personas.pendientes,
                                   &de_las_personas.cierre};
  const TablaFiltrada* const en_orden[] = {&a1, &b1, &c1, &a2, &b2, &c2, &a3, &b3, &c3, &comprobada,
                                           &de_las_personas.ante_nombre, &de_las_personas.pendientes,
                                           &de_las_personas.cierre};
  const auto hechos_de = [&](std::string_view w) { return hechos_de_la_palabra(w, por_filtro, en_orden, inicios, idiomas); };
  std::optional<MemoriaDeFichasNumeradas<HechosDeLaPalabra>> numeradas;
  if (numeracion != nullptr) numeradas.emplace(*numeracion);
  MemoriaDeFichas<HechosDeLaPalabra> memoria(numeradas ? 0 : palabras.size());
  MemoriaDeCalles calles;
  // Of the rules read off a word's bytes, only the date rule opens at a digit, unless a table
  // lets a digit through or a cue word opens with one: a text's many numbers then need
  // neither the memo nor the word's facts.
  bool cifra_solo_de_fecha = true;
  for (char d = '0'; d <= '9'; ++d) {
    const char cifra[1] = {d};
    if (por_filtro.de(FiltroDeFicha(std::string_view(cifra, 1))) != 0 ||
        en_mascara(inicios.guias, static_cast<unsigned char>(d)))
      cifra_solo_de_fecha = false;
  }
  // The last word found in capitals by its facts (SIZE_MAX: none yet).
  size_t en_mayusculas_la_anterior = SIZE_MAX;
  for (size_t i = 0; i < palabras.size(); ++i) {
    const std::string_view w = ficha(texto, palabras, i);
    if (w.empty()) continue;
    if (es_cifra_ascii(static_cast<unsigned char>(w[0])) && cifra_solo_de_fecha) [[unlikely]] {
      if (abre_la_linea(texto, palabras[i].inicio)) fecha_con_nombre_de_mes(texto, palabras, i, tramos);
      continue;
    }
    const HechosDeLaPalabra hechos = numeradas ? numeradas->buscar(i, w, hechos_de) : memoria.buscar(w, hechos_de);
    const uint16_t pasan = hechos.pasan, reglas = hechos.reglas;
    if ((pasan | reglas) == 0) continue;  // most words open no rule at all
    // A number, or a capitalised weekday, mostly opens the date rule alone: that rule is
    // asked at once and the others' bits are not read.
    if (pasan == 0 && reglas == kLeeFecha) {
      if (abre_la_linea(texto, palabras[i].inicio)) fecha_con_nombre_de_mes(texto, palabras, i, tramos);
      continue;
    }
    // Both recognisers need what nearly no word is: a legal-form abbreviation after a word;
    // a word wholly in capitals followed by another, as a name in capitals has two words at
    // least.
    if (i > 0 && (reglas & kLeeSigla) != 0) reconocer_empresa_ante_sigla(texto, palabras, i, tramos);
    if ((reglas & kLeeEnMayusculas) != 0) {
      // Only the first word of a run in capitals reads a name there: a word one space after
      // another in capitals is none, and a heading's every word would read the run again.
      const bool en_la_racha = i > 0 && en_mayusculas_la_anterior == i - 1 &&
                               palabras[i - 1].fin + 1 == palabras[i].inicio && texto[palabras[i - 1].fin] == ' ';
      en_mayusculas_la_anterior = i;
      if ((reglas & kAbreNombreEnMayusculas) != 0 && !en_la_racha && i + 1 < palabras.size() &&
          en_mayusculas(ficha(texto, palabras, i + 1)))
        reconocer_nombres_en_mayusculas(texto, palabras, i, tramos);
      // A word in capitals that opens nothing else, as a heading's words mostly are, is done.
      if (pasan == 0 && (reglas & ~kAbreNombreEnMayusculas) == kLeeEnMayusculas) continue;
    }
    if ((reglas & kLeeDireccion) != 0) direcciones_inglesas_en_token(texto, palabras, i, idiomas, tramos, calles);
    if (palabras[i].inicio >= nombre_desde &&
        ((pasan & (kAnteNombre | kPendientes | kCierre)) != 0 || (reglas & kLeePersonaEnTodaLinea) != 0 ||
         ((reglas & kLeeEtiqueta) != 0 && abre_linea(texto, palabras, i)) ||
         ((reglas & kLeeSaludo) != 0 && abre_la_linea(texto, palabras[i].inicio)))) {
      const size_t antes = tramos.size();
      personas_en_token(texto, palabras, i, hechos, de_las_personas, admitida, tramos);
      if (tramos.size() != antes) nombre_desde = tramos.back().inicio;
    }
    // The rules left are each asked under its own bit: a word with none of them, as a word
    // in capitals or a label mostly is, leaves here.
    if ((reglas & kLeeLasDemas) == 0 && (pasan & kFrasesDeNombre) == 0) continue;
    if ((reglas & kLeePosnominal) != 0) posnominal(texto, palabras, i, tramos);
    if ((reglas & kLeeFecha) != 0 && abre_la_linea(texto, palabras[i].inicio)) fecha_con_nombre_de_mes(texto, palabras, i, tramos);
    if ((reglas & kLeeSaludoAustraliano) != 0) buenos_dias_australiano(texto, palabras, i, tramos);
    if ((reglas & kLeeEmpresa) != 0) empresas_inglesas_en_token(texto, palabras, i, idiomas, tramos);
    if ((pasan & kFrasesDeNombre) == 0) {
      if ((idiomas & kReglasBritanicas) != 0 && (reglas & kLeeCodigoPostal) != 0)
        bloque_de_codigo_postal(texto, palabras, i, catalogo.frases_de_direccion_en, tramos);
      continue;
    }
    // The phrase rules read the filter again; its first-word bit is the one already known.
    FiltroDeFicha filtro(w);
    filtro.primera = hechos.primera;
    if ((idiomas & kReglasBritanicas) != 0) {
      if ((pasan & 7u) != 0) nombres_tras_frases_en_palabra(texto, palabras, i, filtro, a1, b1, c1, tramos);
      if ((reglas & kLeeCodigoPostal) != 0)
        bloque_de_codigo_postal(texto, palabras, i, catalogo.frases_de_direccion_en, tramos);
    }
    if ((idiomas & kReglasInglesasSegundas) != 0 && ((pasan >> 3) & 7u) != 0)
      nombres_tras_frases_en_palabra(texto, palabras, i, filtro, a2, b2, c2, tramos);
    if ((idiomas & kReglasInglesasTerceras) != 0 && ((pasan >> 6) & 7u) != 0)
      nombres_tras_frases_en_palabra(texto, palabras, i, filtro, a3, b3, c3, tramos);
    if ((pasan & kComprobada) != 0) nombre_tras_frase_comprobado(texto, palabras, i, filtro, comprobada, tramos);
  }
}

}  // namespace motor
