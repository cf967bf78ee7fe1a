#include "motor/reglas/idiomas/pase_frances.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/codigos_de_categoria.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/reglas/idiomas/empresas_del_pase_frances.h"
#include "motor/reglas/idiomas/fechas_numericas.h"
#include "motor/reglas/idiomas/formas_juridicas_abreviadas.h"
#include "motor/reglas/idiomas/lineas_y_formas_juridicas.h"
#include "motor/reglas/idiomas/memoria_de_fichas.h"
#include "motor/reglas/idiomas/nombres_del_pase_frances.h"
#include "motor/reglas/idiomas/nombres_tras_palabra_guia.h"
#include "motor/reglas/idiomas/nombres_tras_saludo.h"
#include "motor/reglas/idiomas/palabras_de_nombre_de_los_pases.h"
#include "motor/reglas/idiomas/pasos_de_listas.h"
#include "motor/reglas/idiomas/posicion_en_la_linea.h"
#include "motor/reglas/idiomas/utilidades_de_los_pases.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/texto/blancos_de_linea.h"
#include "motor/texto/huellas.h"
#include "motor/texto/largos_por_letra.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The company forms that close a name, with the writing each needs to stand apart from an
// ordinary word: "SAS" and "SCI" only in capitals without dots ("Sas" is a word).
constexpr FormaJuridicaAbreviada kSiglasDeCierre[] = {
    {"SARL", ReglaDeForma::NoTodaEnMinusculas, false}, {"SASU", ReglaDeForma::NoTodaEnMinusculas, false},
    {"EURL", ReglaDeForma::NoTodaEnMinusculas, false}, {"SNC", ReglaDeForma::NoTodaEnMinusculas, false},
    {"SAS", ReglaDeForma::EnMayusculasSinPunto, false}, {"SCI", ReglaDeForma::EnMayusculasSinPunto, false},
};
constexpr size_t kTokensAntesDeLaSigla = 5;

constexpr std::string_view kCher[] = {"cher"};
constexpr std::string_view kChere[] = {"chere"};
constexpr std::string_view kChers[] = {"chers"};
constexpr std::string_view kCheres[] = {"cheres"};
constexpr FraseDeSaludo kSaludosCher[] = {kCher, kChere, kChers, kCheres};
constexpr char32_t kInicialesDeSaludo[] = {U'b', U's', U'c', U'h'};
constexpr char32_t kInicialDeCher[] = {U'c'};

constexpr size_t kPalabrasDeNombre = 4;
constexpr size_t kBytesDeRotuloDeNombre = 25;
constexpr size_t kBytesDeRotuloDeDireccion = 21;
constexpr size_t kBytesDeRotuloDeFecha = 27;
constexpr size_t kBytesDeRotuloDeLista = 41;
constexpr size_t kHuecoAnteFecha = 5;
constexpr size_t kLineasDeLista = 8;

// The openings of a list's phrases that a space ends ("date de" of "date de naissance"): a
// key of words that is none of them opens no longer entry, so a walk that adds one word at a
// time stops there.
class AperturasDeFrases {
 public:
  explicit AperturasDeFrases(const ListaVelada& lista) {
    alguna_entrada_velada(lista, [this](std::string_view entrada) {
      for (size_t p = entrada.find(' '); p != std::string_view::npos; p = entrada.find(' ', p + 1))
        aperturas_.emplace_back(entrada.substr(0, p));
      return false;
    });
    std::sort(aperturas_.begin(), aperturas_.end());
    aperturas_.erase(std::unique(aperturas_.begin(), aperturas_.end()), aperturas_.end());
  }
  bool abre_otra(std::string_view clave) const noexcept {
    return std::binary_search(aperturas_.begin(), aperturas_.end(), clave,
                              [](std::string_view a, std::string_view b) { return a < b; });
  }

 private:
  std::vector<std::string> aperturas_;
};

// The first two bytes of the honorifics of the given lists, which are looked up byte for
// byte (M., Mme, Dr, Madame, Maître): a word of two bytes or more that opens with no entry's
// first two is none of them, and a word of one byte is one only where some entry is.
class AperturasExactas {
 public:
  explicit AperturasExactas(std::initializer_list<const ListaVelada*> listas) {
    for (const ListaVelada* lista : listas)
      alguna_entrada_velada(*lista, [this](std::string_view e) {
        if (e.size() == 1) de_un_byte_ = true;
        if (e.size() >= 2) {
          const unsigned par = clave(e);
          pares_[par >> 6] |= uint64_t{1} << (par & 63);
        }
        return false;
      });
  }
  bool puede(std::string_view w) const noexcept {
    if (w.size() < 2) return w.size() == 1 && de_un_byte_;
    const unsigned par = clave(w);
    return ((pares_[par >> 6] >> (par & 63)) & 1u) != 0;
  }

 private:
  static unsigned clave(std::string_view w) noexcept {
    return static_cast<unsigned>(static_cast<unsigned char>(w[0])) << 8 | static_cast<unsigned char>(w[1]);
  }
  std::array<uint64_t, 1024> pares_{};
  bool de_un_byte_ = false;
};

// The first two letters a-z of the folded entries of the given lists. A word whose first two
// characters fold to letters a-z folds to a key that opens with them: when no entry opens so,
// the word is in none of the lists. A word whose first two characters fold otherwise is let
// through, as are the entries that open otherwise.
class ParesPlegados {
 public:
  explicit ParesPlegados(std::initializer_list<const ListaVelada*> listas) {
    for (const ListaVelada* lista : listas)
      alguna_entrada_velada(*lista, [this](std::string_view e) {
        if (e.size() >= 2 && e[0] >= 'a' && e[0] <= 'z' && e[1] >= 'a' && e[1] <= 'z')
          bits_[static_cast<unsigned>(e[0] - 'a')] |= uint32_t{1} << (e[1] - 'a');
        return false;
      });
  }
  // `a` and `b`: the word's first two characters folded (0 past a character that folds to
  // no letter a-z).
  bool puede(char a, char b) const noexcept {
    if (a < 'a' || a > 'z' || b < 'a' || b > 'z') return true;
    return ((bits_[static_cast<unsigned>(a - 'a')] >> (b - 'a')) & 1u) != 0;
  }

 private:
  uint32_t bits_[26] = {};
};

// Those of every list the pass asks about word by word, made together on first use.
struct FiltrosDelPase {
  LargosPorLetra saludos, formas_cortas, articulos, terceras_de_forma, primeras_de_forma, funciones,
      tras_determinante, vias, vias_tras_numero, pares_de_firma, primeras_de_firma, tratamientos_con_punto,
      tratamientos_opcionales, tratamientos_largos, rotulos_de_fecha;
  AperturasDeFrases aperturas_de_rotulos_de_fecha;
  AperturasExactas aperturas_de_tratamientos;
  ParesPlegados pares_de_funciones, pares_de_saludos, pares_de_terceras, pares_de_primeras, pares_de_vias;
  LargosPorPar vias_por_par;
  // The first words of the name and address labels.
  LargosPorLetra primeras_de_rotulos_de_nombre, primeras_de_rotulos_de_direccion;
};

const FiltrosDelPase& filtros_del_pase() {
  static const FiltrosDelPase hechos{
      largos_por_letra(datos::saludos_fr, false),
      largos_por_letra(datos::formas_juridicas_cortas_fr, false),
      largos_por_letra(datos::aperturas_de_razon_social_fr, false),
      largos_por_letra(datos::terceras_de_tres_palabras_fr, false),
      largos_por_letra(datos::primeras_de_tres_palabras_fr, false),
      largos_por_letra(datos::palabras_de_funcion_fr, false),
      largos_por_letra(datos::nombres_tras_determinante_fr, false),
      largos_por_letra(datos::tipos_de_via_fr, false),
      largos_por_letra(datos::tipos_de_via_tras_numero_fr, false),
      largos_por_letra(datos::pares_ante_lugar_y_fecha_fr, false),
      largos_por_letra(datos::pares_ante_lugar_y_fecha_fr, true),
      largos_por_letra(datos::tratamientos_con_punto_fr, false),
      largos_por_letra(datos::tratamientos_de_punto_opcional_fr, false),
      largos_por_letra(datos::tratamientos_largos_fr, false),
      largos_por_letra(datos::rotulos_de_fecha_fr, true),
      AperturasDeFrases(datos::rotulos_de_fecha_fr),
      AperturasExactas({&datos::tratamientos_con_punto_fr, &datos::tratamientos_de_punto_opcional_fr,
                        &datos::tratamientos_largos_fr}),
      ParesPlegados({&datos::palabras_de_funcion_fr, &datos::palabras_de_funcion_con_acento_fr,
                     &datos::nombres_tras_determinante_fr}),
      ParesPlegados({&datos::saludos_fr}),
      ParesPlegados({&datos::terceras_de_tres_palabras_fr}),
      ParesPlegados({&datos::primeras_de_tres_palabras_fr}),
      ParesPlegados({&datos::tipos_de_via_fr, &datos::tipos_de_via_tras_numero_fr}),
      LargosPorPar({&datos::tipos_de_via_fr, &datos::tipos_de_via_tras_numero_fr}),
      largos_por_letra(datos::rotulos_de_nombre_fr, true),
      [] {
        LargosPorLetra l;
        l.anadir(datos::rotulos_de_codigo_postal_fr, true);
        l.anadir(datos::rotulos_de_direccion_fr, true);
        return l;
      }(),
  };
  return hechos;
}

// Everything one call reads, with the scratch buffer the label keys are folded into.
struct Pase {
  std::string_view texto;
  std::span<const TramoDePalabra> f;
  const CatalogoDeReglas& catalogo;
  std::vector<Tramo>& tramos;
  std::string clave;  // reused: the words of a label, folded, one space apart
  int forma_escrita_en_el_texto = -1;  // whether a written-out legal form stands somewhere; -1 not asked yet
  std::span<const FormaDePalabra> formas;  // the run's word shapes, or none
  const FiltrosDelPase& filtros = filtros_del_pase();
  const FechasDelIdioma& fechas = fechas_del_idioma(IdiomaDeFechas::Frances);

  // Whether word k is ASCII alone: its fold is then as long as it is.
  bool ascii(size_t k) const noexcept {
    if (k == indice_actual) return actual_ascii;
    if (!formas.empty()) return (formas[k].rasgos & kRasgoNoAscii) == 0;
    return todos_los_bytes(w(k), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  }

  size_t n() const noexcept { return f.size(); }
  // The walk's word is cut once: every rule asks it again.
  size_t indice_actual = SIZE_MAX;
  std::string_view actual{};
  bool actual_ascii = false;
  // Its first two letters folded, once a label rule has asked them.
  size_t dos_letras_de = SIZE_MAX;
  char dos_letras[2] = {0, 0};
  // The first token after `fecha_desde` that opens as a date may (a digit, "-", "." or
  // "/"), as the walk last found it, or the first token it has not read yet.
  size_t fecha_desde = 0, proxima_fecha = 0;
  // Whether each distinct word read so far is a greeting (`es_saludo_de`), made at the first.
  std::optional<MemoriaDeFichas<bool>> saludos{};
  // The word list is the text's own: its words and gaps are cut without the offset checks.
  std::string_view w(size_t k) const noexcept {
    return k == indice_actual ? actual : std::string_view(texto.data() + f[k].inicio, f[k].fin - f[k].inicio);
  }
  // The gap between token k and token k + 1.
  std::string_view hueco(size_t k) const noexcept {
    return std::string_view(texto.data() + f[k].fin, f[k + 1].inicio - f[k].fin);
  }
  void anadir(size_t inicio, size_t fin, uint8_t categoria) {
    tramos.push_back(Tramo{inicio, fin, categoria, 1, 0});
  }
};

bool un_espacio(std::string_view hueco) noexcept { return coincide_con_espacios_flexibles(hueco, " "); }

// One space of any width, an apostrophe, a right single quotation mark or a middle dot.
bool hueco_de_union(std::string_view hueco) noexcept {
  return un_espacio(hueco) || hueco == "'" || hueco == "\u2019" || hueco == "\u00b7";
}

bool tiene_salto(std::string_view t) noexcept { return t.find('\n') != std::string_view::npos; }

// Folding never lengthens a character and keeps an ASCII one a byte: an ASCII word longer
// than every entry of the list folds to none of them, and is turned away before the fold.
bool puede_estar_plegada(const ListaVelada& lista, std::string_view w) noexcept {
  return w.size() <= lista.mas_larga || algun_byte(w, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}
bool en_lista_plegada(const ListaVelada& lista, std::string_view w) noexcept {
  return puede_estar_plegada(lista, w) && buscar_plegado_en_lista_velada(lista, w);
}

// Whether word `w`, ASCII alone when `ascii`, may be an entry of the list the filter was
// made of, exactly or folded (or open one of its phrases, for a filter of first words).
inline bool cabe(const LargosPorLetra& filtro, std::string_view w, bool ascii) noexcept {
  return !ascii || filtro.admite(w);
}

// The folded lookup of a word, ASCII alone when `ascii`, after the tests of its shape.
inline bool en_lista_plegada(const ListaVelada& lista, const LargosPorLetra& filtro, std::string_view w, bool ascii) {
  if (w.size() < lista.mas_corta || !cabe(filtro, w, ascii)) return false;
  return en_lista_plegada(lista, w);
}

// A set of bytes a word may open with. Most rules of the walk take only words that open
// with a few letters: the walk reads each word's first byte once and calls only the rules
// whose set holds it, so a rule's own tests start after that byte.
struct PrimerosBytes {
  uint64_t b[4] = {};
  constexpr bool tiene(unsigned char c) const noexcept { return ((b[c >> 6] >> (c & 63)) & 1u) != 0; }
  constexpr void anadir(unsigned char c) noexcept { b[c >> 6] |= uint64_t{1} << (c & 63); }
  constexpr PrimerosBytes operator|(const PrimerosBytes& o) const noexcept {
    return {{b[0] | o.b[0], b[1] | o.b[1], b[2] | o.b[2], b[3] | o.b[3]}};
  }
};

// The bytes as written.
consteval PrimerosBytes bytes(std::string_view s) {
  PrimerosBytes r;
  for (const char c : s) r.anadir(static_cast<unsigned char>(c));
  return r;
}

// The small ASCII letters given, in either case.
consteval PrimerosBytes en_ambas_cajas(std::string_view minusculas) {
  PrimerosBytes r;
  for (const char c : minusculas) {
    r.anadir(static_cast<unsigned char>(c));
    r.anadir(static_cast<unsigned char>(c - 'a' + 'A'));
  }
  return r;
}

// Every byte from 0x80: the first byte of a character that may fold to any letter.
consteval PrimerosBytes no_ascii() {
  PrimerosBytes r;
  for (unsigned c = 0x80; c <= 0xFF; ++c) r.anadir(static_cast<unsigned char>(c));
  return r;
}

// Every greeting opens with one of these letters.
constexpr PrimerosBytes kAbreSaludo = en_ambas_cajas("bsch");
// Every short legal form of the list is written with a capital first.
constexpr PrimerosBytes kAbreFormaCorta = bytes("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
// "nom", "prénom", "patient", "praticien", whose first letter may come accented.
constexpr PrimerosBytes kAbreRotuloDeNombre = en_ambas_cajas("np") | no_ascii();
// M., Mme, Dr, Pr and the honorifics written out.
constexpr PrimerosBytes kAbreTratamiento = bytes("DMP");
// Me, Mes, Pr.
constexpr PrimerosBytes kAbreTituloProfesional = bytes("MP");
// The job nouns and the nouns after a determiner.
constexpr PrimerosBytes kAbrePalabraDeFuncion = en_ambas_cajas("sermdbtialhpc");
constexpr PrimerosBytes kAbreSieur = en_ambas_cajas("s");
// The street types.
constexpr PrimerosBytes kAbreCalle = en_ambas_cajas("abcefhipqrsv");
// "adresse", "code postal", "CP", "C.P.", "commune", "domicile", "demeurant", "ville",
// "voie", whose first letter may come accented.
constexpr PrimerosBytes kAbreRotuloDeDireccion = en_ambas_cajas("acdv") | no_ascii();
// "né", "née", "date", "décès", "délivré".
constexpr PrimerosBytes kAbreRotuloDeFecha = en_ambas_cajas("nd");
// "fait", "signé", "établi", "délivré", "donné": "é" opens with the byte C3.
constexpr PrimerosBytes kAbreFraseDeFecha = en_ambas_cajas("fsed") | bytes("\xC3");
constexpr PrimerosBytes kAbreFirma = en_ambas_cajas("f");
// Every acronym of the closing table opens with S or E.
constexpr PrimerosBytes kAbreSiglaDeCierre = en_ambas_cajas("se");

// The rules of the walk, one bit each, and for every first byte the rules whose set holds
// it: the walk reads one table entry per word instead of asking each set.
enum : uint16_t {
  kReglaSaludo = 1u << 0,
  kReglaFormaCorta = 1u << 1,
  kReglaRotuloDeNombre = 1u << 2,
  kReglaTratamiento = 1u << 3,
  kReglaTituloProfesional = 1u << 4,
  kReglaPalabraDeFuncion = 1u << 5,
  kReglaSieur = 1u << 6,
  kReglaCalle = 1u << 7,
  kReglaRotuloDeDireccion = 1u << 8,
  kReglaRotuloDeFecha = 1u << 9,
  kReglaFraseDeFecha = 1u << 10,
  kReglaFirma = 1u << 11,
  kReglaSiglaDeCierre = 1u << 12,
  kReglaFormaEscrita = 1u << 13,  // opens at any byte: its length alone rules it out
};
constexpr std::array<uint16_t, 256> kReglasDelPrimerByte = [] {
  std::array<uint16_t, 256> t{};
  const std::pair<const PrimerosBytes*, uint16_t> reglas[] = {
      {&kAbreSaludo, kReglaSaludo},
      {&kAbreFormaCorta, kReglaFormaCorta},
      {&kAbreRotuloDeNombre, kReglaRotuloDeNombre},
      {&kAbreTratamiento, kReglaTratamiento},
      {&kAbreTituloProfesional, kReglaTituloProfesional},
      {&kAbrePalabraDeFuncion, kReglaPalabraDeFuncion},
      {&kAbreSieur, kReglaSieur},
      {&kAbreCalle, kReglaCalle},
      {&kAbreRotuloDeDireccion, kReglaRotuloDeDireccion},
      {&kAbreRotuloDeFecha, kReglaRotuloDeFecha},
      {&kAbreFraseDeFecha, kReglaFraseDeFecha},
      {&kAbreFirma, kReglaFirma},
      {&kAbreSiglaDeCierre, kReglaSiglaDeCierre},
  };
  for (unsigned c = 0; c < 256; ++c)
    for (const auto& [conjunto, regla] : reglas)
      if (conjunto->tiene(static_cast<unsigned char>(c))) t[c] = static_cast<uint16_t>(t[c] | regla);
  return t;
}();

// For every length up to 31 bytes (a longer word is read as one of 31), the rules whose
// first test of the length it passes, and every rule with no such test: the walk reads one
// more table entry per word instead of comparing its length rule by rule.
constexpr std::array<uint16_t, 32> kReglasPorLargo = [] {
  std::array<uint16_t, 32> t{};
  for (size_t n = 0; n < t.size(); ++n) {
    uint16_t r = 0xFFFF;
    const auto sin = [&r](bool fuera, uint16_t regla) {
      if (fuera) r = static_cast<uint16_t>(r & ~regla);
    };
    sin(n < 3 || n > 7, kReglaFormaCorta);
    sin(!((n >= 2 && n <= 3) || (n >= 7 && n <= 16)), kReglaFormaEscrita);
    sin(n < 2 || n > 3, kReglaTituloProfesional);
    sin(n < 6 || n > 17, kReglaPalabraDeFuncion);
    sin(n != 4, kReglaFirma);
    sin(n < 2 || n > 7, kReglaSiglaDeCierre);
    t[n] = r;
  }
  return t;
}();

// The set of small ASCII letters of a word, one bit each.
consteval uint32_t letras(std::string_view s) {
  uint32_t m = 0;
  for (const char c : s) m |= uint32_t{1} << (c - 'a');
  return m;
}

// Whether the word opens with an ASCII letter of the set, in either case.
bool primera_en(std::string_view w, uint32_t conjunto) noexcept {
  if (w.empty()) return false;
  const unsigned letra = (static_cast<unsigned char>(w[0]) | 0x20u) - 'a';
  return letra < 26 && ((conjunto >> letra) & 1u) != 0;
}

// The first two letters of the word, folded ("Né" gives "ne"); "" past a character that
// folds to no ASCII letter.
struct DosLetras {
  char c[2] = {0, 0};
  bool operator==(std::string_view s) const noexcept { return s.size() == 2 && s[0] == c[0] && s[1] == c[1]; }
};
DosLetras dos_letras_leidas(std::string_view w) noexcept {
  DosLetras r;
  size_t q = 0;
  for (int k = 0; k < 2 && q < w.size(); ++k) {
    const char32_t c = plegar_caracter(leer_caracter(w, q, &q));
    if (c < U'a' || c > U'z') return {};
    r.c[k] = static_cast<char>(c);
  }
  return r;
}

// Two ASCII letters, the common case, are lowered in place; anything else is read by character.
inline DosLetras dos_letras(std::string_view w) noexcept {
  if (w.size() >= 2 && es_letra_ascii(static_cast<unsigned char>(w[0])) && es_letra_ascii(static_cast<unsigned char>(w[1]))) {
    DosLetras r;
    r.c[0] = static_cast<char>(w[0] | 0x20);
    r.c[1] = static_cast<char>(w[1] | 0x20);
    return r;
  }
  return dos_letras_leidas(w);
}

// The first two letters of word i, kept for the walk's word: three label rules ask them.
[[gnu::always_inline]] inline DosLetras dos_letras_de(Pase& p, size_t i) noexcept {
  if (i != p.indice_actual) return dos_letras(p.w(i));
  if (p.dos_letras_de != i) {
    const DosLetras d = dos_letras(p.actual);
    p.dos_letras[0] = d.c[0];
    p.dos_letras[1] = d.c[1];
    p.dos_letras_de = i;
  }
  DosLetras d;
  d.c[0] = p.dos_letras[0];
  d.c[1] = p.dos_letras[1];
  return d;
}

// The first two letters, folded, the label rules open with: "nom", "prénom", "patient",
// "praticien"; "adresse", "code postal", "CP", "commune", "domicile", "demeurant", "ville",
// "voie" ("C.P." is read apart); "né", "née", "date", "décès", "délivré".
bool par_de_rotulo_de_nombre(DosLetras d) noexcept { return d == "no" || d == "pr" || d == "pa"; }
bool par_de_rotulo_de_direccion(DosLetras d) noexcept {
  return d == "ad" || d == "co" || d == "cp" || d == "do" || d == "de" || d == "vi" || d == "vo";
}
bool par_de_rotulo_de_fecha(DosLetras d) noexcept { return d == "ne" || d == "da" || d == "de"; }

bool son_cinco_cifras_postales(std::string_view w) noexcept {
  return w.size() == 5 && son_cifras_ascii(w) && !w.starts_with("00") && !w.starts_with("99");
}

// An ordinary capitalised word that no name begins or goes on with.
bool en_tabla_de_parada(std::string_view w) noexcept {
  return es_palabra_comun(w) || buscar_plegado_en_lista_velada(datos::no_abren_nombre_fr, w);
}

bool es_inicial(std::string_view w) noexcept { return es_letra_mayuscula_sola(w); }

bool empieza_por_mayuscula(std::string_view w) noexcept {
  // An ASCII first byte is no mark: it answers alone.
  if (!w.empty() && static_cast<unsigned char>(w[0]) < 0x80) return es_mayuscula_ascii(static_cast<unsigned char>(w[0]));
  for (size_t p = 0; p < w.size();) {
    const char32_t c = leer_caracter(w, p, &p);
    if (es_marca(c)) continue;
    return es_mayuscula_ascii(c) || (c >= 0x80 && es_caracter_mayuscula(c));
  }
  return false;
}

bool solo_letras(std::string_view w) noexcept {
  if (w.empty()) return false;
  for (size_t p = 0; p < w.size();) {
    const char32_t c = leer_caracter(w, p, &p);
    if (!es_letra_ascii(c) && !(c >= 0x80 && (es_letra(c) || es_marca(c)))) return false;
  }
  return true;
}

// A French honorific at token k, abbreviated (M., Mme, Dr) or written out (Madame, Maître).
TratamientoAbreviado tratamiento_frances(const Pase& p, size_t k) {
  if (k >= p.n()) return {};
  // Every list below is looked up byte for byte, so the word's first two bytes settle most.
  if (!p.filtros.aperturas_de_tratamientos.puede(p.w(k))) return {};
  if (const TratamientoAbreviado t = tratamiento_abreviado_frances(p.texto, p.f, k); t.encontrado) return t;
  const std::string_view w = p.w(k);
  if (w.empty() || (w[0] != 'D' && w[0] != 'M' && w[0] != 'P')) return {};
  if (!buscar_en_lista_velada(datos::tratamientos_largos_fr, w)) return {};
  const size_t fin = p.f[k].fin;
  return {true, fin < p.texto.size() && p.texto[fin] == '.' ? fin + 1 : fin};
}

// The words of tokens [a, b], folded, one space apart, into the pass's scratch.
std::string_view clave_de_tokens(Pase& p, size_t a, size_t b) {
  p.clave.clear();
  for (size_t k = a; k <= b; ++k) {
    if (k > a) p.clave.push_back(' ');
    anadir_texto_plegado(p.w(k), p.clave);
  }
  return p.clave;
}

// The text of tokens [a, b] holds no line feed.
bool en_una_linea(const Pase& p, size_t a, size_t b) noexcept {
  return !tiene_salto(tramo_del_texto(p.texto, p.f[a].inicio, p.f[b].fin));
}

// ---- A person's name that ends right before a token ----

// Whether a title stands at token k: a phrase of the pass's first table or an honorific;
// the first token after it.
std::optional<size_t> titulo_en(const Pase& p, size_t k) {
  const ContextoDeFrases contexto{&p.catalogo.trio_frances_a, p.texto, p.f};
  const TituloEnToken t = tratamiento_frances_en_token(contexto, k);
  if (t.encontrado) return t.siguiente;
  if (const TratamientoAbreviado l = tratamiento_frances(p, k); l.encontrado)
    for (size_t j = k + 1; j < p.n(); ++j)
      if (p.f[j].inicio >= l.fin) return j;
  return std::nullopt;
}

size_t caracteres(std::string_view w) noexcept {
  size_t n = 0;
  for (size_t q = 0; q < w.size(); leer_caracter(w, q, &q)) ++n;
  return n;
}

// A person's name that ends right before token k, a title in front of it kept outside;
// the shared reader appends it.
bool nombre_antes_de_token(Pase& p, size_t k) {
  const PruebaDeFicha prueba{&p, [](const void* contexto, size_t i) {
                               const std::optional<size_t> s = titulo_en(*static_cast<const Pase*>(contexto), i);
                               return s ? PruebaEnFicha{true, *s} : PruebaEnFicha{};
                             }};
  return nombre_antes_de_palabra(p.texto, p.f, k, prueba, false, nullptr, p.tramos);
}

// ---- Salutation ----

bool es_saludo(std::string_view w, bool ascii, const FiltrosDelPase& filtros) {
  const DosLetras d = dos_letras(w);
  if (filtros.pares_de_saludos.puede(d.c[0], d.c[1]) && en_lista_plegada(datos::saludos_fr, filtros.saludos, w, ascii))
    return true;
  if (w.size() < 4 || w.size() > 7 || (w[0] | 0x20) != 'c') return false;
  // A second character written in ASCII folds to itself lowered: it must be the "h".
  if (static_cast<unsigned char>(w[1]) < 0x80 && (w[1] | 0x20) != 'h') return false;
  // Folded once: a word with a character that folds to no small letter is none of them.
  const std::optional<PalabraCorta> plegada = plegar_palabra_corta(w);
  if (!plegada) return false;
  const std::string_view v = plegada->vista();
  return v == "cher" || v == "chere" || v == "chers" || v == "cheres";
}

// `es_saludo` of word k, a test of its bytes alone: asked once per distinct word, as a text
// repeats its greetings and the words that open like one.
bool es_saludo_de(Pase& p, size_t k) {
  if (!p.saludos) p.saludos.emplace();
  const bool ascii = p.ascii(k);
  return p.saludos->buscar(p.w(k), [&](std::string_view w) { return es_saludo(w, ascii, p.filtros); });
}

void saludo(Pase& p, size_t i) {
  if (!es_saludo_de(p, i) || i + 1 >= p.n()) return;
  if (buscar_plegado_en_lista_velada(datos::palabras_tras_saludo_fr, p.w(i + 1))) return;
  nombre_tras_saludo_de_lista_velada(p.texto, p.f, i, datos::saludos_fr, false, kInicialesDeSaludo, p.tramos);
  nombre_tras_saludo(p.texto, p.f, i, kSaludosCher, kInicialDeCher, true, p.tramos);
}

// ---- Short legal form, then the company name ----

bool palabra_en_mayusculas(std::string_view w) { return es_palabra_en_mayusculas_admitida(w); }

// Whether it found a name after the form (the form then opens a company name).
bool forma_corta_y_nombre(Pase& p, size_t i) {
  const std::string_view w = p.w(i);
  if (w.size() < 3 || w.size() > 7 || !cabe(p.filtros.formas_cortas, w, p.ascii(i)) ||
      !buscar_en_lista_velada(datos::formas_juridicas_cortas_fr, w))
    return false;
  bool introducida = false;
  bool desde_societe = false;
  if (i > 0 && hueco_de_union(p.hueco(i - 1))) {
    const std::string plegada = palabra_plegada_del_token(p.texto, p.f, i - 1);
    introducida = es_entrada_de_lista(datos::previas_de_forma_juridica_fr, plegada);
    desde_societe = introducida && plegada == "societe";
  }
  if (!introducida) {
    size_t q = p.f[i].inicio;
    while (q > 0 && (p.texto[q - 1] == ' ' || p.texto[q - 1] == '\t')) --q;
    if (q > 0 && p.texto[q - 1] != '\n' && p.texto[q - 1] != '>') return false;
  }
  size_t ultima = i;
  size_t palabras = 0;
  for (size_t k = i + 1; k < p.n() && palabras < 4;) {
    const std::string_view hueco = p.hueco(k - 1);
    if (hueco != " " && recortar_espacios(hueco) != "&") break;
    const std::string_view x = p.w(k);
    if (palabras > 0 && (x == "et" || x == "ET") && k + 1 < p.n() && hueco_de_union(hueco) &&
        hueco_de_union(p.hueco(k))) {
      ++k;
      continue;
    }
    const bool mayusculas = palabra_en_mayusculas(x);
    if (!mayusculas && !(introducida && es_palabra_capitalizada(x))) break;
    ultima = k++;
    ++palabras;
  }
  if (palabras == 0) return false;
  p.anadir(p.f[desde_societe ? i - 1 : i].inicio, p.f[ultima].fin, categoria::kOrganizacion);
  return true;
}

// ---- A legal form written out, with the company name ----

bool forma_escrita_en_algun_token(Pase& p) {
  if (p.forma_escrita_en_el_texto < 0) {
    p.forma_escrita_en_el_texto = 0;
    for (size_t k = 0; k + 2 < p.n(); ++k)
      if (buscar_plegado_en_lista_velada(datos::primeras_de_tres_palabras_fr, p.w(k)) &&
          tres_palabras_de_listas(p.texto, p.f, k)) {
        p.forma_escrita_en_el_texto = 1;
        break;
      }
  }
  return p.forma_escrita_en_el_texto == 1;
}

// Whether the word may open or close a written-out form: the walk asks this before the rule.
bool puede_ser_forma_escrita(std::string_view w, bool ascii, const FiltrosDelPase& filtros) {
  // The lengths of the words the rule tests: the articles, and the first and last words of
  // the written-out forms ("Société", "immobilière", "professionnelle").
  if (w.size() < 2 || (w.size() > 3 && w.size() < 7) || w.size() > 16) return false;
  // A short word is read only as an article of the list.
  if (w.size() <= 3) {
    const ListaVelada& articulos = datos::aperturas_de_razon_social_fr;
    if (w.size() < articulos.mas_corta || w.size() > articulos.mas_larga || articulos.cuantas == 0) return false;
    return cabe(filtros.articulos, w, ascii);
  }
  // and their first letters: "Société", "Groupement", "Association", "immobilière",
  // "professionnelle", "économique", "simplifiée", the articles' L.
  return w.size() < 7 || primera_en(w, letras("agips")) || static_cast<unsigned char>(w[0]) == 0xC3;
}

// REQUIRES: puede_ser_forma_escrita(word i).
void forma_escrita(Pase& p, size_t i) {
  const std::string_view w = p.w(i);
  // token i closes the form ("la société civile immobilière Les Tilleuls").
  const bool ascii = p.ascii(i);
  // Both lists of the form's words are looked up folded: a word is in one only with the
  // first two letters of one of its entries.
  const DosLetras d = w.size() >= 7 ? dos_letras_de(p, i) : DosLetras{};
  if (w.size() >= 7 && i >= 3 && i + 1 < p.n() && p.filtros.pares_de_terceras.puede(d.c[0], d.c[1]) &&
      en_lista_plegada(datos::terceras_de_tres_palabras_fr, p.filtros.terceras_de_forma, w, ascii) &&
      hueco_de_union(p.hueco(i)) &&
      tres_palabras_de_listas(p.texto, p.f, i - 2) && hueco_de_union(p.hueco(i - 3)) &&
      buscar_plegado_en_lista_velada(datos::previas_de_forma_escrita_fr, p.w(i - 3)) && hueco_de_union(p.hueco(i))) {
    const NombreDesdeToken r = alcance_de_nombre_de_empresa(p.texto, p.f, i + 1);
    if (r.encontrado) anadir_empresa_con_sigla(p.texto, p.f, i + 1, r.ultima, p.tramos);
    return;
  }
  // token i opens the form and the name goes on after it ("Société Civile
  // Immobilière du Parc").
  if (w.size() >= 7 && i + 3 < p.n() && p.filtros.pares_de_primeras.puede(d.c[0], d.c[1]) &&
      en_lista_plegada(datos::primeras_de_tres_palabras_fr, p.filtros.primeras_de_forma, w, ascii) &&
      es_palabra_capitalizada(w) &&
      tres_palabras_de_listas(p.texto, p.f, i) && i + 3 < p.n() && hueco_de_union(p.hueco(i + 2)) &&
      buscar_plegado_en_lista_velada(datos::tras_forma_escrita_fr, p.w(i + 3)) &&
      !(i > 0 && hueco_de_union(p.hueco(i - 1)) &&
        buscar_plegado_en_lista_velada(datos::previas_de_forma_escrita_fr, p.w(i - 1)))) {
    const NombreDesdeToken r = alcance_de_nombre_de_empresa(p.texto, p.f, i);
    if (r.encontrado && r.ultima > i + 3) anadir_empresa_con_sigla(p.texto, p.f, i, r.ultima, p.tramos);
    return;
  }
  // an article opens the designation of a company whose form is written out
  // elsewhere in the text ("Le MOULIN, société civile immobilière").
  if (w.size() <= 3 && buscar_en_lista_velada(datos::aperturas_de_razon_social_fr, w) && i + 1 < p.n() &&
      hueco_de_union(p.hueco(i))) {
    const std::string_view x = p.w(i + 1);
    const bool en_mayusculas = caracteres(x) >= 4 && es_capitalizada_o_en_mayusculas(x) && !es_palabra_capitalizada(x);
    if (!buscar_plegado_en_lista_velada(datos::tras_forma_escrita_fr, x) && !en_mayusculas) return;
    if (!forma_escrita_en_algun_token(p)) return;
    const NombreDesdeToken r = alcance_de_nombre_de_empresa(p.texto, p.f, i);
    if (r.encontrado && r.ultima > i) anadir_empresa_con_sigla(p.texto, p.f, i, r.ultima, p.tramos);
  }
}

// ---- Name-field label, then one or more names ----

// The last token of a label of `largo` tokens from token i that a colon follows, in the
// list and shorter than `bytes`; none otherwise.
std::optional<size_t> rotulo_con_dos_puntos(Pase& p, size_t i, size_t largo, size_t bytes, const ListaVelada& lista) {
  const size_t ultima = i + largo - 1;
  if (ultima >= p.n() || !sigue_dos_puntos(p.texto, p.f[ultima].fin)) return std::nullopt;
  if (p.f[ultima].fin - p.f[i].inicio >= bytes || !en_una_linea(p, i, ultima)) return std::nullopt;
  // The colon must follow the label's last token, not a later one.
  if (ultima + 1 < p.n()) {
    const size_t dos_puntos = p.texto.find(':', p.f[ultima].fin);
    if (dos_puntos == std::string_view::npos || dos_puntos > p.f[ultima + 1].inicio) return std::nullopt;
  }
  if (!es_entrada_de_lista(lista, clave_de_tokens(p, i, ultima))) return std::nullopt;
  return ultima;
}

// Whether a colon follows one of tokens i to i + largos - 1, as every label of at most
// `largos` tokens from token i needs: most words are followed by none, and the labels of
// several lengths and lists would each ask it again.
bool dos_puntos_tras_alguna(const Pase& p, size_t i, size_t largos) noexcept {
  for (size_t k = i; k < i + largos && k < p.n(); ++k)
    if (sigue_dos_puntos(p.texto, p.f[k].fin)) return true;
  return false;
}

void rotulo_de_nombre(Pase& p, size_t i) {
  // "nom", "prénom", "patient", "praticien".
  if (!par_de_rotulo_de_nombre(dos_letras_de(p, i))) return;
  if (!dos_puntos_tras_alguna(p, i, 3)) return;
  std::optional<size_t> ultima;
  for (size_t largo = 3; largo >= 1 && !ultima; --largo)
    ultima = rotulo_con_dos_puntos(p, i, largo, kBytesDeRotuloDeNombre, datos::rotulos_de_nombre_fr);
  if (!ultima || *ultima + 1 >= p.n()) return;
  const size_t v = *ultima + 1;
  if (tiene_salto(tramo_del_texto(p.texto, p.f[*ultima].fin, p.f[v].inicio))) return;
  NombreDesdeToken nombre = nombre_frances_desde_token(p.texto, p.f, v, false, false);
  if (!nombre.encontrado) return;
  p.anadir(p.f[v].inicio, p.f[nombre.ultima].fin, categoria::kPersona);
  while (nombre.ultima + 1 < p.n() && coincide_con_espacios_flexibles(p.hueco(nombre.ultima), ", ")) {
    const size_t s = nombre.ultima + 1;
    nombre = nombre_frances_desde_token(p.texto, p.f, s, false, false);
    if (!nombre.encontrado || sigue_dos_puntos(p.texto, p.f[nombre.ultima].fin)) return;
    p.anadir(p.f[s].inicio, p.f[nombre.ultima].fin, categoria::kPersona);
  }
}

// ---- Honorific, then the name ----

void tratamiento_y_nombre(Pase& p, size_t i) {
  const std::string_view w = p.w(i);
  const TratamientoAbreviado t = tratamiento_frances(p, i);
  if (!t.encontrado) return;
  if (i > 0) {
    const std::string_view previa = p.w(i - 1);
    const std::string_view hueco = p.hueco(i - 1);
    if (previa == "SM" || previa == "LL" || previa == "S") return;
    const bool corto = buscar_en_lista_velada(datos::tratamientos_cortos_fr, w).has_value();
    // A greeting is no forename: "Bonjour M. Dupont" names M. Dupont.
    if ((un_espacio(hueco) || coincide_con_espacios_flexibles(hueco, ", ")) && corto && !es_saludo_de(p, i - 1) &&
        (es_palabra_capitalizada(previa) || es_palabra_en_mayusculas_admitida(previa) || es_inicial(previa)))
      return;
    if (coincide_con_espacios_flexibles(hueco, ". ") && es_inicial(previa)) return;
    if (tratamiento_frances(p, i - 1).encontrado) return;
  }
  const size_t s = i + 1;
  if (s >= p.n() || tratamiento_frances(p, s).encontrado) return;
  if (t.fin > p.f[s].inicio || !un_espacio(tramo_del_texto(p.texto, t.fin, p.f[s].inicio))) return;
  const NombreDesdeToken tras = inicio_de_nombre_tras_particulas(p.texto, p.f, s);
  const size_t lectura = tras.encontrado ? tras.ultima : s;
  const NombreDesdeToken nombre = nombre_frances_desde_token(p.texto, p.f, lectura, false, false);
  if (!nombre.encontrado) return;
  p.anadir(p.f[s].inicio, p.f[nombre.ultima].fin, categoria::kPersona);
  // "M. Jean DUPONT (Jeannot)": the name in brackets is his too.
  const size_t b = nombre.ultima + 1;
  if (b < p.n() && p.hueco(nombre.ultima) == " (" && es_palabra_capitalizada(p.w(b)) &&
      es_palabra_en_mayusculas_admitida(p.w(nombre.ultima)) && p.f[b].fin < p.texto.size() && p.texto[p.f[b].fin] == ')')
    p.anadir(p.f[b].inicio, p.f[b].fin, categoria::kPersona);
}

// ---- Professional title, then the name ----

// The word (letters and digits) that ends right before `fin`, trailing white space aside,
// and the word before it when one space parts them; empty when none.
struct PalabrasPrevias {
  std::string_view ultima;
  std::string_view dos;  // "word word", or empty
};

bool es_de_palabra(char32_t c) noexcept { return c < 0x80 ? es_alfanumerico_ascii(c) : es_letra_o_cifra(c); }

size_t inicio_de_palabra_antes(std::string_view t, size_t fin) noexcept {
  size_t q = fin;
  while (q > 0) {
    size_t a = q - 1;
    while (a > 0 && !es_frontera_de_caracter(t, a)) --a;
    size_t sig = a;
    if (!es_de_palabra(leer_caracter(t, a, &sig))) break;
    q = a;
  }
  return q;
}

PalabrasPrevias palabras_previas(std::string_view t, size_t posicion) noexcept {
  size_t fin = posicion;
  while (fin > 0 && (t[fin - 1] == ' ' || t[fin - 1] == '\t' || t[fin - 1] == '\n' || t[fin - 1] == '\r')) --fin;
  const size_t inicio = inicio_de_palabra_antes(t, fin);
  if (inicio == fin) return {};
  PalabrasPrevias r{t.substr(inicio, fin - inicio), {}};
  if (inicio >= 2 && t[inicio - 1] == ' ') {
    const size_t antes = inicio_de_palabra_antes(t, inicio - 1);
    if (antes < inicio - 1) r.dos = t.substr(antes, fin - antes);
  }
  return r;
}

std::string_view palabra_desde(std::string_view t, size_t desde) noexcept {
  size_t q = desde;
  while (q < t.size()) {
    size_t sig = q;
    if (!es_de_palabra(leer_caracter(t, q, &sig))) break;
    q = sig;
  }
  return t.substr(desde, q - desde);
}

void titulo_profesional(Pase& p, size_t i) {
  const std::string_view w = p.w(i);
  if (w.size() < 2 || w.size() > 3 || !buscar_en_lista_velada(datos::titulos_profesionales_fr, w))
    return;
  const bool pr = w == "Pr";
  const bool mes = w == "Mes";
  size_t fin_titulo = p.f[i].fin;
  if (pr && fin_titulo < p.texto.size() && p.texto[fin_titulo] == '.') ++fin_titulo;
  const size_t s = i + 1;
  if (s >= p.n() || fin_titulo > p.f[s].inicio || !un_espacio(tramo_del_texto(p.texto, fin_titulo, p.f[s].inicio)))
    return;
  const NombreDesdeToken primero = nombre_frances_desde_token(p.texto, p.f, s, false, false);
  if (!primero.encontrado) return;
  size_t fin_del_grupo = primero.ultima;
  std::optional<std::pair<size_t, size_t>> segundo;
  if (mes && primero.ultima + 2 < p.n() && p.w(primero.ultima + 1) == "et" && p.hueco(primero.ultima) == " " &&
      p.hueco(primero.ultima + 1) == " ") {
    const size_t t = primero.ultima + 2;
    if (const NombreDesdeToken otro = nombre_frances_desde_token(p.texto, p.f, t, false, false); otro.encontrado) {
      segundo = std::pair{t, otro.ultima};
      fin_del_grupo = otro.ultima;
    }
  }
  // Confirmed before: "représentée par Me Dubois", "le Pr Martin".
  const PalabrasPrevias previas = palabras_previas(p.texto, p.f[i].inicio);
  bool confirmado = !previas.ultima.empty() && (palabra_en_tabla(datos::huellas_antes_de_titulo_fr, previas.ultima) ||
                                                (!previas.dos.empty() && palabra_en_tabla(datos::huellas_antes_de_titulo_fr, previas.dos)));
  if (pr && !confirmado && !previas.ultima.empty())
    confirmado = alguna_entrada_velada(datos::previas_de_titulo_de_profesor_fr, [&](std::string_view e) {
      return e.size() == previas.ultima.size() &&
             std::equal(e.begin(), e.end(), previas.ultima.begin(),
                        [](char a, char b) { return a_minuscula_ascii(a) == a_minuscula_ascii(b); });
    });
  size_t q = p.f[fin_del_grupo].fin;
  size_t saltos = 0;
  while (q < p.texto.size() && std::string_view(" \t\r\n(,").find(p.texto[q]) != std::string_view::npos)
    saltos += p.texto[q++] == '\n';
  const bool separado = q == p.f[fin_del_grupo].fin || saltos >= 2 || q >= p.texto.size();
  const std::string_view despues = p.texto.substr(q);
  const bool sigue_otro_maitre = despues.starts_with("et Me ");
  bool tomado = false;
  if (separado) {
    tomado = confirmado || (!pr && sigue_otro_maitre);
  } else {
    const std::string_view siguiente = palabra_desde(p.texto, q);
    if (pr)
      tomado = palabra_en_tabla(datos::huellas_tras_titulo_de_profesor_fr, siguiente) || confirmado;
    else
      tomado = palabra_en_tabla(datos::huellas_tras_titulo_fr, siguiente) || confirmado || sigue_otro_maitre;
  }
  if (!tomado) return;
  p.anadir(p.f[s].inicio, p.f[primero.ultima].fin, categoria::kPersona);
  if (segundo) p.anadir(p.f[segundo->first].inicio, p.f[segundo->second].fin, categoria::kPersona);
}

// ---- A job noun or the old legal "sieur", then the name ----

bool particula_con_guion(std::string_view w) {
  for (const std::string_view guion : {std::string_view("-"), std::string_view("\u2010"), std::string_view("\u2011")}) {
    const size_t g = w.find(guion);
    if (g == std::string_view::npos || g == 0) continue;
    const std::string_view resto = w.substr(g + guion.size());
    if (buscar_plegado_en_lista_velada(datos::prefijos_con_guion_fr, w.substr(0, g)) && es_palabra_capitalizada(resto))
      return true;
  }
  return false;
}

uint8_t categoria_del_nombre(const Pase& p, size_t a, size_t b) {
  if (empieza_nombre_de_organizacion(p.texto, p.f, a)) return categoria::kOrganizacion;
  if (descartar_persona_tras_guia(p.texto, p.f, a, b)) return 0;
  return categoria::kPersona;
}

void palabra_de_funcion(Pase& p, size_t i) {
  const std::string_view w = p.w(i);
  if (w.size() < 6 || w.size() > 17) return;
  // The three lists below are looked up folded: a word opens an entry of one only with the
  // first two letters of one.
  if (const DosLetras d = dos_letras_de(p, i); !p.filtros.pares_de_funciones.puede(d.c[0], d.c[1])) return;
  // The name after the noun: one space, then an upper-case letter.
  const size_t s = i + 1;
  if (s >= p.n() || !empieza_por_mayuscula(p.w(s)) || !un_espacio(p.hueco(i))) return;
  const bool ascii = p.ascii(i);
  // A word that opens with an ASCII letter folds to a key that opens with that letter, so a
  // list none of whose entries opens with it is not folded for.
  const unsigned letra = (static_cast<unsigned char>(w[0]) | 0x20u) - 'a';
  const auto abre = [letra](const ListaVelada& lista) { return letra >= 26 || ((lista.iniciales >> letra) & 1u) != 0; };
  const bool funcion = ascii ? en_lista_plegada(datos::palabras_de_funcion_fr, p.filtros.funciones, w, true)
                             : abre(datos::palabras_de_funcion_con_acento_fr) &&
                                   buscar_plegado_en_lista_velada(datos::palabras_de_funcion_con_acento_fr, w);
  const bool determinante = i > 0 && (ascii || abre(datos::nombres_tras_determinante_fr)) &&
                            en_lista_plegada(datos::nombres_tras_determinante_fr, p.filtros.tras_determinante, w, ascii) &&
                            un_espacio(p.hueco(i - 1)) && buscar_plegado_en_lista_velada(datos::determinantes_fr, p.w(i - 1));
  if (!funcion && !determinante) return;
  const bool con_inicial = es_inicial(p.w(s)) && s + 1 < p.n() && coincide_con_espacios_flexibles(p.hueco(s), ". ") &&
                           es_palabra_capitalizada(p.w(s + 1)) && !en_tabla_de_parada(p.w(s + 1));
  if (!con_inicial && (!es_palabra_capitalizada(p.w(s)) || en_tabla_de_parada(p.w(s)))) return;
  if (buscar_plegado_en_lista_velada(datos::vetos_tras_palabra_de_funcion_fr, p.w(s))) return;
  size_t ultima = s, actual = s, palabras = 1;
  while (palabras < 4 && actual + 1 < p.n()) {
    const size_t k = actual + 1;
    const std::string_view hueco = p.hueco(actual);
    const bool hueco_bien = (con_inicial && actual == s) ? coincide_con_espacios_flexibles(hueco, ". ") : un_espacio(hueco);
    if (!hueco_bien) break;
    const std::string_view x = p.w(k);
    if (buscar_plegado_en_lista_velada(datos::particulas_de_nombre_fr, x)) {
      actual = k;
      continue;
    }
    if ((!es_palabra_capitalizada(x) && !particula_con_guion(x)) || en_tabla_de_parada(x)) break;
    ultima = actual = k;
    ++palabras;
  }
  if (determinante && palabras < 2) return;
  if (const uint8_t c = categoria_del_nombre(p, s, ultima); c != 0) p.anadir(p.f[s].inicio, p.f[ultima].fin, c);
}

// Whether the profile's word sets leave the word free to be a name.
bool libre_en_los_conjuntos(const Pase& p, std::string_view w) {
  const VocabularioDelPase vocabulario{{p.catalogo.palabras_de_valor_no_nombre, p.catalogo.cargos_tras_articulo,
                                        p.catalogo.palabras_de_linea_fechada},
                                       {}};
  return fuera_del_vocabulario(w, vocabulario);
}

void palabra_sieur(Pase& p, size_t i) {
  const std::string_view w = p.w(i);
  if (w.size() < datos::palabras_del_paso_sieur_fr.mas_corta) return;
  if (i == 0 || i + 1 >= p.n() || !empieza_por_mayuscula(p.w(i + 1))) return;
  if (!buscar_plegado_en_lista_velada(datos::palabras_del_paso_sieur_fr, w)) return;
  const std::string_view antes = p.hueco(i - 1);
  if (antes != " " && antes != "'" && antes != "\u2019") return;
  if (!buscar_plegado_en_lista_velada(datos::previas_del_sieur_fr, p.w(i - 1)) || !un_espacio(p.hueco(i))) return;
  const size_t s = i + 1;
  const std::string_view x = p.w(s);
  const bool con_inicial = es_inicial(x) && s + 1 < p.n() && coincide_con_espacios_flexibles(p.hueco(s), ". ") &&
                           es_palabra_capitalizada(p.w(s + 1)) && !en_tabla_de_parada(p.w(s + 1));
  if (buscar_plegado_en_lista_velada(datos::no_abren_nombre_fr, x)) return;
  if (!con_inicial && (!es_palabra_capitalizada(x) || en_tabla_de_parada(x) || !libre_en_los_conjuntos(p, x))) return;
  size_t ultima = s, actual = s, palabras = 0;
  while (palabras < 3 && actual + 1 < p.n()) {
    const size_t k = actual + 1;
    const std::string_view hueco = p.hueco(actual);
    const bool hueco_bien = (con_inicial && k == s + 1) ? coincide_con_espacios_flexibles(hueco, ". ") : un_espacio(hueco);
    if (!hueco_bien) break;
    const std::string_view y = p.w(k);
    if (buscar_plegado_en_lista_velada(datos::particulas_del_sieur_fr, y)) {
      actual = k;
      continue;
    }
    if ((!es_palabra_capitalizada(y) && !particula_con_guion(y)) || es_palabra_comun(y) || !libre_en_los_conjuntos(p, y))
      break;
    ultima = actual = k;
    ++palabras;
  }
  if (palabras == 0) return;
  if (const uint8_t c = categoria_del_nombre(p, s, ultima); c != 0) p.anadir(p.f[s].inicio, p.f[ultima].fin, c);
}

// ---- Street type, street name and house number ----

// The last token of a street name, or of the house number written after it, as Belgian,
// Swiss and Luxembourg addresses put it ("rue de la Loi 16,"): one to four digits and at
// most three more bytes, one space after the name, and the end of the text, a line break
// or a comma, semicolon or full stop after it.
size_t con_numero_detras(const Pase& p, size_t ultima) noexcept {
  const size_t k = ultima + 1;
  if (k >= p.n() || !un_espacio(p.hueco(ultima))) return ultima;
  const std::string_view w = p.w(k);
  size_t cifras = 0;
  while (cifras < w.size() && es_cifra_ascii(w[cifras])) ++cifras;
  if (cifras == 0 || cifras > 4 || w.size() - cifras > 3) return ultima;
  const size_t tras = p.f[k].fin;
  if (tras < p.texto.size() && std::string_view(",;.\r\n").find(p.texto[tras]) == std::string_view::npos) return ultima;
  return k;
}

void calle(Pase& p, size_t i) {
  const std::string_view w = p.w(i);
  // A street type of the second list opens a street only after a house number, even when
  // the first list holds it too: the second list is asked only where its answer decides.
  const bool ascii = p.ascii(i);
  const bool de_la_primera = en_lista_plegada(datos::tipos_de_via_fr, p.filtros.vias, w, ascii);
  bool con_numero = false;
  if (!de_la_primera) {
    // The list's shape test first, the number before the word next, the lookup last.
    const ListaVelada& tras_numero = datos::tipos_de_via_tras_numero_fr;
    if (w.size() < tras_numero.mas_corta || !cabe(p.filtros.vias_tras_numero, w, ascii) ||
        !numero_de_portal_delante(p.texto, p.f, i) || !en_lista_plegada(tras_numero, w))
      return;
    con_numero = true;
  } else {
    con_numero = numero_de_portal_delante(p.texto, p.f, i);
    if (!con_numero && buscar_plegado_en_lista_velada(datos::tipos_de_via_tras_numero_fr, w)) return;
  }
  if (i + 1 >= p.n() || !un_espacio(p.hueco(i))) return;
  const NombreDesdeToken nombre = nombre_frances_desde_token(p.texto, p.f, i + 1, true, false);
  if (!nombre.encontrado) return;
  const size_t ultima = con_numero ? nombre.ultima : con_numero_detras(p, nombre.ultima);
  p.anadir(p.f[con_numero ? i - 1 : i + 1].inicio, p.f[ultima].fin, categoria::kDireccion);
}

// ---- Postcode and town ----

[[gnu::noinline]] void codigo_postal(Pase& p, size_t i) {
  if (!son_cinco_cifras_postales(p.w(i)) || i + 1 >= p.n() || !un_espacio(p.hueco(i))) return;
  const std::string_view ciudad = p.w(i + 1);
  if (!es_palabra_capitalizada(ciudad) && !es_palabra_en_mayusculas_admitida(ciudad)) return;
  if (palabra_en_tabla(datos::huellas_que_cortan_el_codigo_postal_fr, ciudad)) return;
  if (!linea_previa_con_palabra_de_direccion(p.texto, p.f[i].inicio)) return;
  p.anadir(p.f[i].inicio, p.f[i + 1].fin, categoria::kDireccion);
}

// ---- Address-field label and its value ----

void rotulo_de_direccion(Pase& p, size_t i) {
  // "adresse", "code postal", "CP", "C.P.", "commune", "domicile", "demeurant", "ville",
  // "voie".
  const std::string_view w = p.w(i);
  if (!par_de_rotulo_de_direccion(dos_letras_de(p, i)) && !(w.size() >= 2 && (w[0] | 0x20) == 'c' && w[1] == '.'))
    return;
  if (!dos_puntos_tras_alguna(p, i, 2)) return;
  std::optional<size_t> ultima;
  bool postal = false;
  for (size_t largo = 2; largo >= 1 && !ultima; --largo) {
    ultima = rotulo_con_dos_puntos(p, i, largo, kBytesDeRotuloDeDireccion, datos::rotulos_de_codigo_postal_fr);
    postal = ultima.has_value();
    if (!ultima) ultima = rotulo_con_dos_puntos(p, i, largo, kBytesDeRotuloDeDireccion, datos::rotulos_de_direccion_fr);
  }
  if (!ultima || *ultima + 1 >= p.n()) return;
  const size_t v = *ultima + 1;
  if (tiene_salto(tramo_del_texto(p.texto, p.f[*ultima].fin, p.f[v].inicio))) return;
  if (postal) {
    if (son_cinco_cifras_postales(p.w(v))) p.anadir(p.f[v].inicio, p.f[v].fin, categoria::kDireccion);
    return;
  }
  const NombreDesdeToken nombre = nombre_frances_desde_token(p.texto, p.f, v, true, false);
  if (nombre.encontrado) p.anadir(p.f[v].inicio, p.f[con_numero_detras(p, nombre.ultima)].fin, categoria::kDireccion);
}

// ---- Date-field label and the date ----

bool es_anio(std::string_view w) noexcept { return w.size() == 4 && son_cifras_ascii(w); }

// The first token after i that opens with a digit, "-", "." or "/", when it is one of the
// `alcance` tokens after i; else some token past those (or the count of tokens). The walk
// asks it at rising tokens, so the search goes on from where it last stopped and reads
// every token once over the pass, and no further than the reach asked: in a text without
// such a token one label word would otherwise walk to the text's end.
size_t proxima_ficha_de_fecha(Pase& p, size_t i, size_t alcance) noexcept {
  if (i < p.fecha_desde || p.proxima_fecha <= i) p.proxima_fecha = i + 1;
  p.fecha_desde = i;
  size_t& j = p.proxima_fecha;
  for (const size_t tope = std::min(p.n(), i + alcance + 1); j < tope; ++j) {
    const char c = p.texto[p.f[j].inicio];
    if (es_cifra_ascii(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '/') break;
  }
  return j;
}

// Whether a date label may open at token i: the walk asks it before the rule.
[[gnu::always_inline]] inline bool puede_abrir_rotulo_de_fecha(Pase& p, size_t i) {
  // Every label opens with "né", "née", "date", "décès" or "délivré": an n-word of two to
  // five bytes or a d-word of four bytes and more ("de", "du", "des" open none).
  const std::string_view w = p.w(i);
  if (w.empty() || ((w[0] | 0x20) == 'n' ? w.size() < 2 || w.size() > 5 : (w[0] | 0x20) != 'd' || w.size() < 4))
    return false;
  if (!par_de_rotulo_de_fecha(dos_letras_de(p, i))) return false;
  // An ASCII word without a space folds to as many bytes, its first letter lowered: a label
  // opens with it only if one opens with a word of that length and letter.
  if (w.find(' ') == std::string_view::npos && !cabe(p.filtros.rotulos_de_fecha, w, p.ascii(i))) return false;
  // The date the rule reads opens with a digit, "-", "." or "/", right after a label of at
  // most four tokens shorter than its bytes and a short gap: a word with no such token in
  // that reach opens no label the rule keeps.
  const size_t fecha = proxima_ficha_de_fecha(p, i, 4);
  return fecha < p.n() && fecha <= i + 4 && p.f[fecha].inicio < p.f[i].inicio + kBytesDeRotuloDeFecha + kHuecoAnteFecha;
}

// REQUIRES: puede_abrir_rotulo_de_fecha(p, i).
void rotulo_de_fecha(Pase& p, size_t i) {
  // The label's words are folded once, one more at a time; the longest label wins.
  std::optional<size_t> ultima;
  p.clave.clear();
  for (size_t u = i; u < i + 4 && u + 1 < p.n(); ++u) {
    if (p.f[u].fin - p.f[i].inicio >= kBytesDeRotuloDeFecha || (u > i && tiene_salto(p.hueco(u - 1)))) break;
    if (u > i) p.clave.push_back(' ');
    anadir_texto_plegado(p.w(u), p.clave);
    if (es_entrada_de_lista(datos::rotulos_de_fecha_fr, p.clave)) ultima = u;
    if (!p.filtros.aperturas_de_rotulos_de_fecha.abre_otra(p.clave)) break;
  }
  if (!ultima) return;
  const size_t d = *ultima + 1;
  const std::string_view hueco = p.hueco(*ultima);
  if (hueco.size() >= kHuecoAnteFecha || tiene_salto(hueco)) return;
  const std::string_view fecha = p.w(d);
  const size_t cifras = static_cast<size_t>(std::count_if(fecha.begin(), fecha.end(), [](char c) { return es_cifra_ascii(c); }));
  if (fecha.size() >= 6 && cifras >= 4 &&
      todos_los_bytes(fecha, [](char c) { return es_cifra_ascii(c) || c == '-' || c == '.' || c == '/'; })) {
    p.anadir(p.f[d].inicio, p.f[d].fin, categoria::kFecha);
    return;
  }
  if (fecha.empty() || !es_cifra_ascii(fecha[0]) || d + 2 >= p.n()) return;
  if (!solo_letras(p.w(d + 1)) || !es_anio(p.w(d + 2)) || !un_espacio(p.hueco(d)) || !un_espacio(p.hueco(d + 1))) return;
  p.anadir(p.f[d].inicio, p.f[d + 2].fin, categoria::kFecha);
}

// ---- Signing phrase, place and date ----

struct ContextoDeNombreAntes {
  Pase* pase;
};

bool buscar_nombre_antes(const void* contexto, std::string_view, std::span<const TramoDePalabra>, size_t i) {
  return nombre_antes_de_token(*static_cast<const ContextoDeNombreAntes*>(contexto)->pase, i);
}

// Whether a signing phrase may open at word i, ASCII alone when `ascii`, by the word and
// the gap after it: the phrase's two words are one space apart, and an ASCII first word
// before a space folds to as many bytes, its first letter lowered, so a pair opens with it
// only if some pair's first word has its length and first letter. The walk asks it before
// it calls the rules: most words the first byte lets through, short words above all, fail it.
bool puede_abrir_frase_de_fecha(const Pase& p, size_t i, bool ascii) noexcept {
  if (i + 1 >= p.n() || p.f[i + 1].inicio != p.f[i].fin + 1) return false;
  return p.fechas.pares != &datos::pares_ante_lugar_y_fecha_fr || p.texto[p.f[i].fin] != ' ' || !ascii ||
         p.filtros.primeras_de_firma.admite(std::string_view(p.texto.data() + p.f[i].inicio, p.f[i].fin - p.f[i].inicio));
}

// REQUIRES: `puede_abrir_frase_de_fecha` holds at word i.
void frase_de_fecha(Pase& p, size_t i) {
  const FechasDelIdioma& fechas = p.fechas;
  // Two ASCII words and their space fold to as many bytes, the first letter lowered: a pair
  // whose length and first letter no entry has is none of them, and is not looked up.
  if (fechas.pares == &datos::pares_ante_lugar_y_fecha_fr && p.texto[p.f[i].fin] == ' ' && p.ascii(i) &&
      p.ascii(i + 1) &&
      !cabe(p.filtros.pares_de_firma, tramo_del_texto(p.texto, p.f[i].inicio, p.f[i + 1].fin), true))
    return;
  const ContextoDeNombreAntes contexto{&p};
  const NombreAntesDelToken nombre_antes{&contexto, buscar_nombre_antes};
  fecha_tras_par_de_palabras(p.texto, p.f, i, *fechas.pares, fechas.conector, fechas.cadena_de_meses(), nombre_antes,
                             p.tramos);
}

// ---- "Fait à ..." and the signer ----

std::string_view sin_blancos_al_final(std::string_view t) noexcept {
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r' || t.back() == '\n')) t.remove_suffix(1);
  return t;
}

bool tiene_cifra(std::string_view t) noexcept { return algun_byte(t, [](char c) { return es_cifra_ascii(c); }); }

void firma(Pase& p, size_t i) {
  const std::string_view w = p.w(i);
  if (w.size() != 4 || i + 1 >= p.n()) return;
  if (!igual_plegado(w, "fait") || !un_espacio(p.hueco(i)) || !igual_plegado(p.w(i + 1), "a")) return;
  size_t q = p.f[i].inicio;
  while (q > 0 && (p.texto[q - 1] == ' ' || p.texto[q - 1] == '\t')) --q;
  if (q > 0 && p.texto[q - 1] != '\n') return;
  const size_t inicio = p.f[i].inicio;
  size_t fin_de_linea = p.texto.find('\n', inicio);
  if (fin_de_linea == std::string_view::npos) fin_de_linea = p.texto.size();
  const std::string_view linea = p.texto.substr(inicio, fin_de_linea - inicio);
  size_t desde = 0;
  std::string_view candidato;
  if (const size_t punto = linea.rfind(". "); punto != std::string_view::npos) {
    if (!tiene_cifra(linea.substr(0, punto))) return;
    desde = inicio + punto + 2;
    candidato = sin_blancos_al_final(linea.substr(punto + 2));
  } else {
    std::string_view recortada = sin_blancos_al_final(linea);
    while (!recortada.empty() && recortada.back() == '.') recortada.remove_suffix(1);
    if (!tiene_cifra(recortada)) return;
    for (size_t a = fin_de_linea; a < p.texto.size();) {
      size_t b = p.texto.find('\n', a + 1);
      if (b == std::string_view::npos) b = p.texto.size();
      std::string_view siguiente = p.texto.substr(a + 1 > b ? b : a + 1, b - std::min(b, a + 1));
      if (!siguiente.empty() && siguiente.back() == '\r') siguiente.remove_suffix(1);
      const std::string_view limpia = recortar_espacios(siguiente);
      if (!limpia.empty()) {
        desde = static_cast<size_t>(limpia.data() - p.texto.data());
        candidato = limpia;
        break;
      }
      a = b;
    }
  }
  // Leading blanks are not part of the signer.
  while (!candidato.empty() && (candidato.front() == ' ' || candidato.front() == '\t')) {
    candidato.remove_prefix(1);
    ++desde;
  }
  if (candidato.empty() || es_tratamiento(candidato.substr(0, candidato.find(' ')))) return;
  const std::optional<std::pair<size_t, size_t>> r = nombre_al_principio(candidato);
  if (!r || r->first != 0 || r->second != candidato.size()) return;
  // A company signs with its legal form in its name (Dupont Sarl): no person's name spells one.
  if (contiene_palabra_excluida(candidato) || contiene_palabra_de_empresa(candidato)) return;
  p.anadir(desde, desde + candidato.size(), categoria::kPersona);
}

// ---- Company name closed by its form ----

// The second letters of the closing forms, lowered, a bit each, and for each first letter
// the bits of the second letters after it: the forms are matched on a word's ASCII letters
// alone, so a word whose first two ASCII letters are no form's matches none, and most words
// of two to seven bytes are turned away before the letters are copied.
constexpr uint32_t kSegundasLetrasDeCierre = [] {
  uint32_t m = 0;
  for (const FormaJuridicaAbreviada& f : kSiglasDeCierre) m |= 1u << ((f.letras[1] | 0x20) - 'a');
  return m;
}();
constexpr std::array<uint32_t, 26> kParesDeCierre = [] {
  std::array<uint32_t, 26> m{};
  for (const FormaJuridicaAbreviada& f : kSiglasDeCierre)
    m[static_cast<size_t>((f.letras[0] | 0x20) - 'a')] |= 1u << ((f.letras[1] | 0x20) - 'a');
  return m;
}();

void sigla_de_cierre(Pase& p, size_t i) {
  const std::string_view w = p.w(i);
  if (w.size() < 2 || w.size() > 7) return;
  size_t k = 0;
  for (size_t letras = 0; k < w.size(); ++k)
    if (es_letra_ascii(static_cast<unsigned char>(w[k])) && ++letras == 2) break;
  const unsigned segunda = (w[k < w.size() ? k : 0] | 0x20u) - 'a';
  if (k == w.size() || ((kSegundasLetrasDeCierre >> segunda) & 1u) == 0) return;
  // The second letter is some form's: the first is then asked too, before the copy.
  size_t primera = 0;
  while (!es_letra_ascii(static_cast<unsigned char>(w[primera]))) ++primera;
  if (((kParesDeCierre[static_cast<size_t>((w[primera] | 0x20) - 'a')] >> segunda) & 1u) == 0) return;
  if (!letras_de_alguna_forma(w, kSiglasDeCierre)) return;
  forma_juridica_abreviada(p.texto, p.f, i, kSiglasDeCierre, kTokensAntesDeLaSigla, p.tramos);
}

// ---- After the walk: a label at a line start and the names listed after it ----

size_t token_en(const Pase& p, size_t posicion) {
  const auto it = std::lower_bound(p.f.begin(), p.f.end(), posicion,
                                   [](const TramoDePalabra& t, size_t x) { return t.inicio < x; });
  return static_cast<size_t>(it - p.f.begin());
}

void nombres_de_la_pieza(Pase& p, size_t desde, size_t fin_del_valor) {
  while (desde < fin_del_valor) {
    size_t sig = desde;
    if (!es_espacio(leer_caracter(p.texto, desde, &sig))) break;
    desde = sig;
  }
  size_t k = token_en(p, desde);
  if (k >= p.n() || p.f[k].inicio != desde) return;
  if (tratamiento_frances(p, k).encontrado) {
    if (++k >= p.n() || p.f[k].inicio >= fin_del_valor) return;
  }
  const NombreDesdeToken nombre = nombre_frances_desde_token(p.texto, p.f, k, false, true);
  if (nombre.encontrado && p.f[nombre.ultima].fin <= fin_del_valor)
    p.anadir(p.f[k].inicio, p.f[nombre.ultima].fin, categoria::kPersona);
}

// The end of the line that holds `desde`: its line feed, or the text's end.
size_t fin_de_linea(std::string_view texto, size_t desde) noexcept {
  if (desde >= texto.size()) return texto.size();
  const void* salto = std::memchr(texto.data() + desde, '\n', texto.size() - desde);
  return salto ? static_cast<size_t>(static_cast<const char*>(salto) - texto.data()) : texto.size();
}

// The line [inicio, fin) without the blanks at its ends, as `partir_en_lineas` cuts it: a
// line of blanks alone is left empty at its end.
TramoDePalabra linea_recortada(std::string_view texto, size_t inicio, size_t fin) noexcept {
  size_t a = inicio, b = fin;
  for (size_t w; a < b && (w = blanco_de_linea_desde(texto, a, b)) != 0;) a += w;
  for (size_t w; b > a && (w = blanco_de_linea_hasta(texto, a, b)) != 0;) b -= w;
  return a == b ? TramoDePalabra{fin, fin} : TramoDePalabra{a, b};
}

// Only a line with a colon may open a list of names: each line's first colon is found by
// one search from the line after the last one read, and only that line and the few after it
// are cut and trimmed, so the lines without a colon are never built.
void pasada_de_lineas(Pase& p) {
  const std::string_view t = p.texto;
  for (size_t desde = 0; desde < t.size();) {
    const void* hallado = std::memchr(t.data() + desde, ':', t.size() - desde);
    if (!hallado) return;
    const size_t dos_puntos = static_cast<size_t>(static_cast<const char*>(hallado) - t.data());
    // The line starts after the last line feed before the colon, and none lies before `desde`.
    const void* salto = dos_puntos > desde ? memrchr(t.data() + desde, '\n', dos_puntos - desde) : nullptr;
    const size_t inicio_bruto = salto ? static_cast<size_t>(static_cast<const char*>(salto) - t.data()) + 1 : desde;
    const size_t fin_bruto = fin_de_linea(t, dos_puntos);
    desde = fin_bruto + 1;
    const TramoDePalabra linea = linea_recortada(t, inicio_bruto, fin_bruto);
    const std::string_view rotulo = recortar_espacios(t.substr(linea.inicio, dos_puntos - linea.inicio));
    if (rotulo.empty() || rotulo.size() >= kBytesDeRotuloDeLista ||
        !buscar_plegado_en_lista_velada(datos::rotulos_de_lista_de_nombres_fr, rotulo))
      continue;
    const size_t inicio = dos_puntos + 1;
    size_t fin = linea.fin;
    for (size_t mas = 0, anterior = fin_bruto; mas < kLineasDeLista && anterior < t.size(); ++mas) {
      const size_t a = anterior + 1;
      anterior = fin_de_linea(t, a);
      const TramoDePalabra otra = linea_recortada(t, a, anterior);
      if (otra.inicio == otra.fin || std::memchr(t.data() + otra.inicio, ',', otra.fin - otra.inicio) == nullptr) break;
      fin = otra.fin;
    }
    for (size_t desde_la_coma = inicio; desde_la_coma < fin;) {
      size_t coma = t.find(',', desde_la_coma);
      if (coma == std::string_view::npos || coma > fin) coma = fin;
      nombres_de_la_pieza(p, desde_la_coma, fin);
      desde_la_coma = coma + 1;
    }
  }
}

// Whether the word's length is one an honorific of the lists has, abbreviated or written
// out: the lists' own first test, asked once before the rule reads the word again.
bool largo_de_tratamiento(size_t n) noexcept {
  const auto en = [n](const ListaVelada& l) { return l.cuantas != 0 && n >= l.mas_corta && n <= l.mas_larga; };
  return en(datos::tratamientos_con_punto_fr) || en(datos::tratamientos_de_punto_opcional_fr) ||
         en(datos::tratamientos_largos_fr);
}

// Whether the word may be an honorific of one of the lists, as their exact lookups read it.
bool puede_ser_tratamiento(std::string_view w, bool ascii, const FiltrosDelPase& filtros) noexcept {
  return cabe(filtros.tratamientos_con_punto, w, ascii) || cabe(filtros.tratamientos_opcionales, w, ascii) ||
         cabe(filtros.tratamientos_largos, w, ascii);
}

// Whether the word may be a greeting, as `es_saludo` reads it: one of the list, or a word of
// four to seven bytes that opens with "c" ("cher", "chère", ...).
bool puede_ser_saludo(std::string_view w, bool ascii, const FiltrosDelPase& filtros) noexcept {
  if (w.size() >= 4 && w.size() <= 7 && (w[0] | 0x20) == 'c') return true;
  return w.size() >= datos::saludos_fr.mas_corta && cabe(filtros.saludos, w, ascii);
}

// The rules an entry of the tables below keeps: every rule but those whose test it fails.
struct ReglasQuePasan {
  uint16_t reglas = 0xFFFF;
  void con(bool pasa, uint16_t regla) noexcept {
    if (!pasa) reglas = static_cast<uint16_t>(reglas & ~regla);
  }
};

// For an ASCII word that opens with a letter and is shorter than 63 bytes, by that letter
// (either case) and its length, the rules whose first tests of the word's shape it passes
// (greeting, short and written-out legal form, honorific, function word, street type,
// "sieur" word, professional title), every other rule left set: those tests read nothing
// else of such a word, so they are answered for every word at once, on a word of that
// letter and length, once per process.
using ReglasPorLetraYLargo = std::array<std::array<uint16_t, 63>, 26>;

// For a word that opens with two ASCII letters, by those two (either case), the rules whose
// first test of the word's first two letters folded they pass (the name, address and date
// labels, the function nouns, the closing legal forms, and the street types, which the
// street rule looks up before it reads anything else), every other rule left set: such a
// word's two letters fold to themselves lowered, so those tests are answered for every word
// at once, once per process, and a word of most pairs leaves the walk before any rule is
// called.
using ReglasPorPar = std::array<uint16_t, 26 * 26>;

// Both tables, made together once per process, the second also for the words of seven
// bytes or more, whose written-out form is only a form's first or third word: such a word
// opens none whose first two letters no entry of theirs has.
struct TablasDeLasReglas {
  ReglasPorLetraYLargo por_letra_y_largo{};
  ReglasPorPar por_par{};
  ReglasPorPar por_par_de_siete_o_mas{};
  // The short legal forms are looked up as written, so a word that opens with an ASCII byte
  // is one only when a form opens with its first two bytes: bit b0 * 128 + b1 for each form,
  // a second byte past ASCII counted as 127 (DEL, which opens none).
  std::array<uint64_t, 128 * 128 / 64> dos_bytes_de_formas_cortas{};
  bool puede_ser_forma_corta(unsigned char b0, unsigned char b1) const noexcept {
    if (b0 >= 0x80) return true;
    const unsigned k = b0 * 128u + (b1 < 0x80 ? b1 : 0x7Fu);
    return ((dos_bytes_de_formas_cortas[k / 64] >> (k % 64)) & 1u) != 0;
  }
};

const TablasDeLasReglas& tablas_de_las_reglas() {
  static const TablasDeLasReglas tablas = [] {
    const FiltrosDelPase& f = filtros_del_pase();
    TablasDeLasReglas t;
    for (size_t letra = 0; letra < 26; ++letra)
      for (size_t n = 1; n < 63; ++n) {
        std::string w(n, 'a');
        w[0] = static_cast<char>('a' + letra);
        ReglasQuePasan r;
        r.con(puede_ser_saludo(w, true, f), kReglaSaludo);
        r.con(cabe(f.formas_cortas, w, true), kReglaFormaCorta);
        // A form's first or third word as the rule looks it up: an ASCII word has its length
        // and first letter.
        r.con(puede_ser_forma_escrita(w, true, f) &&
                  (n < 7 || cabe(f.terceras_de_forma, w, true) || cabe(f.primeras_de_forma, w, true)),
              kReglaFormaEscrita);
        r.con(largo_de_tratamiento(n) && puede_ser_tratamiento(w, true, f), kReglaTratamiento);
        r.con(cabe(f.funciones, w, true) || cabe(f.tras_determinante, w, true), kReglaPalabraDeFuncion);
        r.con((n >= datos::tipos_de_via_fr.mas_corta && cabe(f.vias, w, true)) ||
                  (n >= datos::tipos_de_via_tras_numero_fr.mas_corta && cabe(f.vias_tras_numero, w, true)),
              kReglaCalle);
        // Both lists' words open with a letter of their initials, as their lookups ask first.
        r.con(((datos::palabras_del_paso_sieur_fr.iniciales >> letra) & 1u) != 0 &&
                  n >= datos::palabras_del_paso_sieur_fr.mas_corta,
              kReglaSieur);
        r.con(((datos::titulos_profesionales_fr.iniciales >> letra) & 1u) != 0, kReglaTituloProfesional);
        // A label's first word is an ASCII word's fold, its bytes lowered, only with its
        // length and first letter (see `rotulo_con_dos_puntos`).
        r.con(cabe(f.primeras_de_rotulos_de_nombre, w, true), kReglaRotuloDeNombre);
        r.con(cabe(f.primeras_de_rotulos_de_direccion, w, true), kReglaRotuloDeDireccion);
        // The date labels' first test of the length (see `puede_abrir_rotulo_de_fecha`).
        r.con(letra == 'n' - 'a' ? n >= 2 && n <= 5 : letra == 'd' - 'a' && n >= 4, kReglaRotuloDeFecha);
        t.por_letra_y_largo[letra][n] = r.reglas;
      }
    // The short forms, the honorifics and the professional titles are looked up as written:
    // a word that opens with two ASCII letters is one only when an entry opens with the same
    // two, whose pair lowered is kept here.
    const auto pares_en_minusculas = [](uint32_t (&pares)[26], std::string_view e) {
      if (e.size() >= 2 && es_letra_ascii(static_cast<unsigned char>(e[0])) && es_letra_ascii(static_cast<unsigned char>(e[1])))
        pares[(e[0] | 0x20) - 'a'] |= uint32_t{1} << ((e[1] | 0x20) - 'a');
    };
    uint32_t pares_de_tratamientos[26] = {}, pares_de_titulos[26] = {};
    for (const ListaVelada* lista : {&datos::tratamientos_con_punto_fr, &datos::tratamientos_de_punto_opcional_fr,
                                     &datos::tratamientos_largos_fr})
      alguna_entrada_velada(*lista, [&](std::string_view e) {
        pares_en_minusculas(pares_de_tratamientos, e);
        return false;
      });
    alguna_entrada_velada(datos::titulos_profesionales_fr, [&](std::string_view e) {
      pares_en_minusculas(pares_de_titulos, e);
      return false;
    });
    // The "sieur" words are looked up folded.
    const ParesPlegados pares_de_sieur({&datos::palabras_del_paso_sieur_fr});
    uint32_t pares_de_formas_cortas[26] = {};
    alguna_entrada_velada(datos::formas_juridicas_cortas_fr, [&](std::string_view e) {
      pares_en_minusculas(pares_de_formas_cortas, e);
      if (e.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(e[0]), b1 = static_cast<unsigned char>(e[1]);
        // A form opening past ASCII lets every such word through, as the test reads.
        for (unsigned c = 0; c < 128; ++c)
          if (b0 == c || b0 >= 0x80) {
            const unsigned k = c * 128u + (b1 < 0x80 ? b1 : 0x7Fu);
            t.dos_bytes_de_formas_cortas[k / 64] |= uint64_t{1} << (k % 64);
          }
      }
      return false;
    });
    for (size_t a = 0; a < 26; ++a)
      for (size_t b = 0; b < 26; ++b) {
        DosLetras d;
        d.c[0] = static_cast<char>('a' + a);
        d.c[1] = static_cast<char>('a' + b);
        ReglasQuePasan r;
        r.con(par_de_rotulo_de_nombre(d), kReglaRotuloDeNombre);
        // "C." opens the address label too, but its second byte is no letter.
        r.con(par_de_rotulo_de_direccion(d), kReglaRotuloDeDireccion);
        r.con(par_de_rotulo_de_fecha(d), kReglaRotuloDeFecha);
        r.con(f.pares_de_funciones.puede(d.c[0], d.c[1]), kReglaPalabraDeFuncion);
        r.con(f.pares_de_vias.puede(d.c[0], d.c[1]), kReglaCalle);
        // The closing forms are matched on the first two ASCII letters, here the word's first two.
        r.con(((kParesDeCierre[a] >> b) & 1u) != 0, kReglaSiglaDeCierre);
        r.con(((pares_de_formas_cortas[a] >> b) & 1u) != 0, kReglaFormaCorta);
        // A greeting of the list opens with a pair of one of its entries, "cher" and its
        // forms with "ch".
        r.con(f.pares_de_saludos.puede(d.c[0], d.c[1]) || d == "ch", kReglaSaludo);
        // An honorific's first two bytes are those of one of the lists' entries (see
        // `tratamiento_frances`), a title's those of one of its list.
        r.con(((pares_de_tratamientos[a] >> b) & 1u) != 0, kReglaTratamiento);
        r.con(((pares_de_titulos[a] >> b) & 1u) != 0, kReglaTituloProfesional);
        r.con(pares_de_sieur.puede(d.c[0], d.c[1]), kReglaSieur);
        t.por_par[a * 26 + b] = r.reglas;
        r.con(f.pares_de_terceras.puede(d.c[0], d.c[1]) || f.pares_de_primeras.puede(d.c[0], d.c[1]), kReglaFormaEscrita);
        t.por_par_de_siete_o_mas[a * 26 + b] = r.reglas;
      }
    return t;
  }();
  return tablas;
}

// The rules of the walk's bits `r` at word i, `actual` cut from the text, ASCII alone when
// `ascii`; the bits are those the rules' tests of the word's bytes left. Apart from the
// walk, so that the walk over the words most texts are made of, which leave before any
// rule, keeps its few values in registers.
[[gnu::noinline]] void reglas_de_la_palabra(Pase& p, size_t i, uint16_t r, std::string_view actual, bool ascii) {
  p.actual = actual;
  p.actual_ascii = ascii;
  p.indice_actual = i;
  if ((r & kReglaSaludo) != 0) saludo(p, i);
  const bool abre_empresa = (r & kReglaFormaCorta) != 0 && forma_corta_y_nombre(p, i);
  if ((r & kReglaFormaEscrita) != 0) forma_escrita(p, i);
  if ((r & kReglaRotuloDeNombre) != 0) rotulo_de_nombre(p, i);
  if ((r & kReglaTratamiento) != 0) tratamiento_y_nombre(p, i);
  if ((r & kReglaTituloProfesional) != 0) titulo_profesional(p, i);
  // The job noun and the "sieur" word take a name right after them, which opens with a
  // capital: a next word of ASCII bytes alone whose shape says it opens with none takes none.
  const bool mayuscula_despues =
      i + 1 < p.n() && (p.formas.empty() || (p.formas[i + 1].rasgos & (kRasgoEmpiezaPorMayuscula | kRasgoNoAscii)) != 0);
  if ((r & kReglaPalabraDeFuncion) != 0 && mayuscula_despues) palabra_de_funcion(p, i);
  if ((r & kReglaSieur) != 0 && mayuscula_despues) palabra_sieur(p, i);
  if ((r & kReglaCalle) != 0) calle(p, i);
  if ((r & kReglaRotuloDeDireccion) != 0) rotulo_de_direccion(p, i);
  if ((r & kReglaRotuloDeFecha) != 0 && puede_abrir_rotulo_de_fecha(p, i)) rotulo_de_fecha(p, i);
  if ((r & kReglaFraseDeFecha) != 0) frase_de_fecha(p, i);
  if ((r & kReglaFirma) != 0) firma(p, i);
  // A form that opens the name after it does not also close a name before it
  // ("Facture\nSCI LES TILLEULS" names no "Facture SCI").
  if (!abre_empresa && (r & kReglaSiglaDeCierre) != 0) sigla_de_cierre(p, i);
}

}  // namespace

void detectar_en_frances(std::string_view texto, std::span<const TramoDePalabra> palabras,
                         const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                         std::span<const FormaDePalabra> formas, const NumeracionDePalabras* numeracion) {
  if (palabras.empty()) return;
  const bool con_formas = formas.size() == palabras.size();
  Pase p{texto, palabras, catalogo, tramos, {}, -1, con_formas ? formas : std::span<const FormaDePalabra>()};
  const TablasDeLasReglas& tablas = tablas_de_las_reglas();
  const ReglasPorLetraYLargo& por_letra_y_largo = tablas.por_letra_y_largo;
  const ReglasPorPar& por_par = tablas.por_par;
  const ReglasPorPar& por_par_de_siete_o_mas = tablas.por_par_de_siete_o_mas;
  // The bits of `r` left by the tests of the word's shape and first letters, and by the
  // rules' own first tests of the word, all of which read the word's bytes alone; a word of
  // no rule gives 0.
  const auto reglas_de_los_bytes = [&](uint16_t r, std::string_view actual, bool ascii) noexcept -> uint16_t {
    const size_t n = actual.size();
    const auto b0 = static_cast<unsigned char>(actual[0]);
    // The shape tests of an ASCII word that opens with a letter, all at once, then those of
    // its first two letters when both are ASCII.
    const unsigned letra = (b0 | 0x20u) - 'a';
    if (ascii && letra < 26 && n < 63) r &= por_letra_y_largo[letra][n];
    // Every rule below is asked only under its bit: a word with none, most words of most
    // texts, leaves at once, before the pass even notes it as the word at hand.
    if (r == 0) return 0;
    if (letra < 26 && n >= 2) {
      const unsigned segunda = (static_cast<unsigned char>(actual[1]) | 0x20u) - 'a';
      if (segunda < 26 && (r &= (n >= 7 ? por_par_de_siete_o_mas : por_par)[letra * 26 + segunda]) == 0) return 0;
    }
    if ((r & kReglaFormaCorta) != 0 &&
        !tablas.puede_ser_forma_corta(b0, static_cast<unsigned char>(actual[1])) &&
        (r &= static_cast<uint16_t>(~kReglaFormaCorta)) == 0)
      return 0;
    const FiltrosDelPase& filtros = p.filtros;
    const auto sin_si_no = [&r](uint16_t regla, bool pasa) noexcept {
      if (!pasa) r = static_cast<uint16_t>(r & ~regla);
    };
    if ((r & kReglaSaludo) != 0) sin_si_no(kReglaSaludo, puede_ser_saludo(actual, ascii, filtros));
    if ((r & kReglaFormaCorta) != 0) sin_si_no(kReglaFormaCorta, cabe(filtros.formas_cortas, actual, ascii));
    if ((r & kReglaFormaEscrita) != 0) sin_si_no(kReglaFormaEscrita, puede_ser_forma_escrita(actual, ascii, filtros));
    if ((r & kReglaTratamiento) != 0)
      sin_si_no(kReglaTratamiento, largo_de_tratamiento(n) && puede_ser_tratamiento(actual, ascii, filtros));
    // An ASCII word is a job noun, or a noun after a determiner, only with the length and
    // first letter of one.
    if ((r & kReglaPalabraDeFuncion) != 0)
      sin_si_no(kReglaPalabraDeFuncion,
                !ascii || cabe(filtros.funciones, actual, true) || cabe(filtros.tras_determinante, actual, true));
    if ((r & kReglaSieur) != 0) sin_si_no(kReglaSieur, n >= datos::palabras_del_paso_sieur_fr.mas_corta);
    // An ASCII word folds to a street type only with the length and first two bytes of one:
    // the pair and the length asked together, as the lists' entries have them.
    if ((r & kReglaCalle) != 0)
      sin_si_no(kReglaCalle, !ascii || n < 2 || filtros.vias_por_par.posible(actual[0], actual[1], n));
    return r;
  };
  const bool numerada = numeracion != nullptr && numeracion->numeros.size() == palabras.size();
  std::optional<MemoriaDeFichasNumeradas<uint16_t>> numeradas;
  if (numerada) numeradas.emplace(*numeracion);
  for (size_t i = 0; i < palabras.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(texto[palabras[i].inicio]);
    // Of all the rules only the postcode's opens with a digit, and it takes nothing else: a
    // postcode has five bytes.
    if (es_cifra_ascii(b0)) {
      if (palabras[i].fin - palabras[i].inicio == 5) codigo_postal(p, i);
      continue;
    }
    // Each rule's first test of the word's length is asked here, where the length is read
    // once, so that the words of other languages cost no call: most through the table of
    // lengths, the others below.
    const size_t n = palabras[i].fin - palabras[i].inicio;
    uint16_t r = static_cast<uint16_t>((kReglasDelPrimerByte[b0] | kReglaFormaEscrita) &
                                       kReglasPorLargo[std::min<size_t>(n, kReglasPorLargo.size() - 1)]);
    // The tables below only take bits away: a word these two leave none leaves before its
    // shape is read.
    if (r == 0) continue;
    // The word list is the text's own: the word is cut without the offset checks.
    const std::string_view actual(texto.data() + palabras[i].inicio, n);
    const auto es_ascii_la_palabra = [&]() noexcept {
      return con_formas ? (formas[i].rasgos & kRasgoNoAscii) == 0 : todos_los_bytes(actual, es_ascii);
    };
    // The tests of the word's bytes alone, read once per distinct word when the words are
    // numbered: a text repeats most of its words. Only a word they leave a rule has its
    // shape read.
    const auto leer = [&](std::string_view) { return reglas_de_los_bytes(r, actual, todos_los_bytes(actual, es_ascii)); };
    r = numeradas ? numeradas->buscar(i, actual, leer) : reglas_de_los_bytes(r, actual, es_ascii_la_palabra());
    if (r == 0) continue;
    const bool ascii = es_ascii_la_palabra();
    if ((r & kReglaFraseDeFecha) != 0 && !puede_abrir_frase_de_fecha(p, i, ascii) &&
        (r &= static_cast<uint16_t>(~kReglaFraseDeFecha)) == 0)
      continue;
    reglas_de_la_palabra(p, i, r, actual, ascii);
  }
  pasada_de_lineas(p);
}

}  // namespace motor
