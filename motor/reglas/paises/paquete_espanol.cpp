#include "motor/reglas/paises/paquete_espanol.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <span>
#include <string>

#include "motor/comun/utf8.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/paises/antes_sin_letras.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/idiomas/pase_espanol.h"
#include "motor/reglas/idiomas/identificadores_con_mascara.h"
#include "motor/reglas/idiomas/nombres_tras_tratamiento.h"
#include "motor/reglas/independientes/formas_de_codigo.h"
#include "motor/reglas/paises/comprobaciones_de_espana.h"
#include "motor/reglas/paises/frases_antes_de_una_vez.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/respuestas_por_ventana.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"
#include "motor/reglas/reconocedores/piezas_de_codigo.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr std::string_view kLetrasDeMatricula = "BCDFGHJKLMNPRSTVWXYZ";
constexpr std::string_view kTriosVetados[] = {"KWH", "MWH", "GWH", "KGS", "KMS", "RPM", "PSI", "PPM",
                                              "BTU", "CFM", "DBM", "HRS", "MTS", "MTR", "MMS", "CMS",
                                              "LTS", "PZS", "UDS", "TNS", "KMH", "MPH"};
constexpr std::string_view kProvincias[] = {
    "A",  "AB", "AL", "AV", "B",  "BA", "BI", "BU", "C",  "CA", "CC", "CE", "CO", "CR",
    "CS", "CU", "GC", "GE", "GI", "GR", "GU", "H",  "HU", "IB", "J",  "L",  "LE", "LO",
    "LU", "M",  "MA", "ML", "MU", "NA", "O",  "OR", "OU", "P",  "PM", "PO", "S",  "SA",
    "SE", "SG", "SO", "SS", "T",  "TE", "TF", "TO", "V",  "VA", "VI", "Z",  "ZA"};
static_assert(std::size(kProvincias) == 55);
constexpr std::string_view kLetrasDeControl = "TRWAGMYFPDXBNJZSQVHLCKE";
// The kinds of supply point a CUPS may end with, after its frontier digit.
constexpr std::string_view kTiposDePuntoDeSuministro = "CFPRXYZ";
// The prefix letters of lettered plates other than "M": mopeds, special and historic
// vehicles, temporary plates, trailers, and vehicles for sale or in transit.
constexpr std::string_view kPrefijosEspeciales = "CEHPRSTV";
// "M" and the special prefixes as bits of A-Z, asked of every word that opens with a letter.
constexpr uint32_t kPrefijosDeMatriculaConLetra = [] {
  uint32_t m = 1u << ('M' - 'A');
  for (const char c : kPrefijosEspeciales) m |= 1u << (c - 'A');
  return m;
}();

void empujar(PasadaDeLasReglas& p, size_t inicio, size_t fin, uint8_t categoria, uint8_t confianza) {
  p.tramos.push_back({inicio, fin, categoria, confianza, 0});
}

// The confidence of a plate: 2 when a plate phrase stands in the characters before it.
uint8_t confianza_de_matricula(const PasadaDeLasReglas& p, size_t inicio) noexcept {
  return frase_de_tabla_antes(p.texto, inicio, p.catalogo.frases_de_matricula) ? 2 : 1;
}

// The end of the last word of the first `n` pieces.
size_t fin_de_piezas(const PasadaDeLasReglas& p, const PiezasDeCodigo& piezas, size_t n) noexcept {
  return p.palabras[piezas.piezas[n - 1].ficha].fin;
}

// ---- Walk 1: current plates ----------------------------------------------------------------

// Whether a word with no "." or "_", in one case, compacts (hyphens out, capitals) to a
// current plate. The compaction runs in a buffer of the plate's seven characters: nearly
// every word leaves at its first bytes, and no word is copied.
bool matricula_en_una_palabra(std::string_view w) noexcept {
  char siete[7];
  size_t n = 0;
  for (const char c : w) {
    if (c == '-' || c == ' ') continue;
    if (c == '.' || c == '_' || n == 7) return false;
    const char m = a_mayuscula_ascii(c);
    if (!(n < 4 ? es_cifra_ascii(m) : es_mayuscula_ascii(m))) return false;
    siete[n++] = m;
  }
  return n == 7 && letras_de_una_caja(w) && es_matricula_espanola(std::string_view(siete, 7));
}

// Whether a word of that shape may compact to a current plate: its compaction keeps every
// digit and letter, four digits then three letters in one case, and no byte past ASCII, "@",
// "." or "/" is a hyphen, a digit or a letter. The shapes tell most long numbers apart
// without reading them.
constexpr bool forma_de_matricula_en_una_palabra(const FormaDePalabra& f) noexcept {
  constexpr uint16_t kNunca = kRasgoNoAscii | kRasgoArroba | kRasgoPunto | kRasgoBarra;
  const uint16_t letras = f.rasgos & kRasgoLetra;
  return f.cifras == 4 && (f.rasgos & kNunca) == 0 && letras != 0 && letras != kRasgoLetra;
}

// The plate phrase question of the plate walk.
constexpr uint32_t kTrasMatricula = 0;

// Out of line, as the pack's other walks are: the stage's cost splits into the name pass and
// each walk of its own.
[[gnu::noinline]] void recorrido_de_matriculas(PasadaDeLasReglas& p) {
  const size_t cuantas = p.palabras.size();
  const bool con_formas = p.formas.size() == cuantas;
  // Kept in locals: every push below is a call, after which the run's vectors would be read anew.
  const FormaDePalabra* const formas = p.formas.data();
  const TramoDePalabra* const palabras = p.palabras.data();
  const char* const texto = p.texto.data();
  // The plate phrase stands anywhere in the 48 characters before the plate: asked once per
  // stretch of text.
  RespuestasPorVentana antes_de_la_matricula(p);
  const auto confianza = [&](size_t inicio) {
    return static_cast<uint8_t>(antes_de_la_matricula.responder(p.texto, inicio, kTrasMatricula, true, [&] {
      return uint64_t{confianza_de_matricula(p, inicio)};
    }));
  };
  for (size_t i = 0; i < cuantas; ++i) {
    // Both plates open with their four digits.
    if (con_formas) {
      while (i < cuantas && formas[i].cifras < 4) ++i;
      if (i == cuantas) break;
    }
    const TramoDePalabra a = palabras[i];
    const std::string_view w(texto + a.inicio, a.fin - a.inicio);
    if (w.size() >= 7 && (!con_formas || forma_de_matricula_en_una_palabra(formas[i])) && matricula_en_una_palabra(w)) {
      empujar(p, a.inicio, a.fin, categoria::kMatricula, confianza(a.inicio));
      continue;
    }
    // "1234 BCD": the digits and the letters as two words one space apart. A word is four
    // digits when its shape counts four bytes, all of them digits.
    const bool cuatro_cifras =
        con_formas ? formas[i].largo == 4 && formas[i].cifras == 4 : w.size() == 4 && son_cifras_ascii(w);
    if (i + 1 >= cuantas || !cuatro_cifras) continue;
    const TramoDePalabra b = p.palabras[i + 1];
    const std::string_view letras = pasada::palabra_en(p, i + 1);
    if (letras.size() != 3 || !letras_de_una_caja(letras) || !separado_por_un_espacio(p.texto, a.fin, b.inicio))
      continue;
    char siete[7];
    std::copy(w.begin(), w.end(), siete);
    // The three letters, their count known: the compiler cannot tell it through a transform.
    for (size_t k = 0; k < 3; ++k) siete[4 + k] = a_mayuscula_ascii(letras[k]);
    if (es_matricula_espanola(std::string_view(siete, 7)))
      empujar(p, a.inicio, b.fin, categoria::kMatricula, confianza(a.inicio));
  }
}

// ---- Walk 2: supply points, registry and file numbers, bank accounts ---------------------

bool es_cups(std::string_view t) noexcept {
  if (t.size() < 20 || t.size() > 26 || !t.starts_with("ES") || !son_cifras_ascii(t.substr(2, 16))) return false;
  const std::optional<std::array<char, 2>> control = letras_de_control_cups(t.substr(2, 16));
  if (!control || t[18] != (*control)[0] || t[19] != (*control)[1]) return false;
  const std::string_view resto = t.substr(20);
  const auto tipo = [](std::string_view r) {
    return es_cifra_ascii(r[0]) && kTiposDePuntoDeSuministro.find(r[1]) != std::string_view::npos;
  };
  switch (resto.size()) {
    case 0: return true;
    case 2: return tipo(resto);
    case 4: return letra_f_o_a_con_tres_cifras(resto);
    case 6: return tipo(resto) && letra_f_o_a_con_tres_cifras(resto.substr(2));
    default: return false;
  }
}

// Whether the word shapes alone rule out a supply point joined from word i: every join long
// enough for one reads its first control letter at character 18, and a join keeps all the
// letters and digits of the words it takes, so a word after word i of digits alone that
// holds that character makes every such join fail. So does a word after word i of letters
// alone that starts before it, where the 16 digits stand: the Spanish "es" before a word
// is no supply point. The words are counted by their lengths while they hold letters and
// digits only; false when it cannot be told.
bool cups_descartado_por_las_formas(const PasadaDeLasReglas& p, size_t i) noexcept {
  if (p.formas.size() != p.palabras.size()) return false;
  constexpr uint16_t kLetrasYCifras = kRasgoCifra | kRasgoMayuscula | kRasgoMinuscula;
  size_t desde = 0;
  for (size_t k = i; k < p.formas.size(); ++k) {
    const FormaDePalabra f = p.formas[k];
    const uint16_t bytes = f.rasgos & kRasgosDeLosBytes;
    if ((bytes & ~kLetrasYCifras) != 0) return false;
    if (k > i && desde < 18 && bytes != 0 && (bytes & kRasgoCifra) == 0) return true;
    const size_t hasta = desde + f.largo;
    if (hasta > 18) return k > i && bytes == kRasgoCifra;
    desde = hasta;
  }
  return false;
}

// Whether the code collector may take word i + 1 after word i: the gap is one space of any
// width or one hyphen, as the collector asks.
bool trozo_unible_tras(const PasadaDeLasReglas& p, size_t i) noexcept {
  if (i + 1 >= p.palabras.size()) return false;
  const std::string_view hueco = pasada::hueco_tras(p, i);
  if (hueco.size() == 1) return hueco[0] == '-' || hueco[0] == ' ';
  return coincide_con_espacios_flexibles(hueco, " ");
}

// Where the second letter of a join's characters stands, or their count when they hold fewer:
// the join of the first pieces holds one letter at most exactly when it ends there or
// sooner. Its characters are digits and capitals only: a capital has the 0x40 bit, a digit
// has not. Eight bytes at a time, the last of them read with the eight before the end,
// those already read masked off. REQUIRES: eight characters at least.
size_t segunda_letra_de_la_union(std::string_view t) noexcept {
  bool una = false;
  // Whether the letters of the eight bytes from `desde` that `mascara` keeps hold the second
  // letter, written to `donde`.
  const auto letras_en = [&](size_t desde, uint64_t mascara, size_t& donde) {
    uint64_t ocho;
    std::memcpy(&ocho, t.data() + desde, 8);
    for (uint64_t letras = ocho & mascara; letras != 0; letras &= letras - 1) {
      if (una) {
        donde = desde + static_cast<size_t>(std::countr_zero(letras)) / 8;
        return true;
      }
      una = true;
    }
    return false;
  };
  constexpr uint64_t kBitsDeLetra = 0x4040404040404040ULL;
  size_t donde = t.size();
  size_t k = 0;
  for (; k + 8 <= t.size(); k += 8)
    if (letras_en(k, kBitsDeLetra, donde)) return donde;
  if (k < t.size()) {
    const size_t desde = t.size() - 8;
    letras_en(desde, kBitsDeLetra & (~uint64_t{0} << (8 * (k - desde))), donde);
  }
  return donde;
}

// Where the first digit of a join's characters stands, or their count when they hold none:
// the join of the first pieces holds a digit exactly when it ends past it.
size_t primera_cifra_de_la_union(std::string_view t) noexcept {
  size_t k = 0;
  while (k < t.size() && !es_cifra_ascii(t[k])) ++k;
  return k;
}

// The phrase questions of the code walk.
enum : uint32_t { kTrasExpediente, kTrasRegistro, kTrasCatastral, kTrasCuenta };

void recorrido_de_codigos(PasadaDeLasReglas& p) {
  const CatalogoDeReglas& c = p.catalogo;
  RespuestasPorVentana antes_del_numero(p);
  const size_t cuantas = p.palabras.size();
  const bool con_formas = p.formas.size() == cuantas;
  const FormaDePalabra* const formas = p.formas.data();
  const TramoDePalabra* const palabras = p.palabras.data();
  const char* const texto = p.texto.data();
  PiezasDeCodigo uniones[2];
  size_t unida = SIZE_MAX;  // the word whose join is kept in uniones[unida & 1]
  // Before a number of a run of digit groups the file and registry phrases stand nowhere:
  // their last words open with letters, and the bytes before such a number hold none.
  AntesSinLetrasCon<true> sin_letras(p.texto, p.palabras, p.formas);
  const bool con_sin_letras = sin_letras.util() && ultimas_palabras_con_letra(c.frases_de_expediente_es) &&
                              ultimas_palabras_con_letra(c.frases_de_numero_de_registro);
  // Nor where the short words between the groups end no phrase of either ("et", "y").
  const TablaDeFrases* const antes_de_los_grupos[] = {&c.frases_de_expediente_es, &c.frases_de_numero_de_registro};
  sin_letras.admitir_cortas_sin_ultima(antes_de_los_grupos);
  // Nor does a registry phrase stand right after a word of digits alone, a run's group
  // before, when no phrase of its table ends in a word that opens with a digit.
  const bool registro_tras_cifras = sin_frase_tras_cifras(c.frases_de_numero_de_registro);
  for (size_t i = 0; i < cuantas; ++i) {
    // Every rule below reads a digit in the word, but for the supply point's "ES" alone: the
    // words that hold none are stepped over in a loop of their own, which reads only shapes
    // and, of a word of two bytes, its two bytes.
    if (con_formas) {
      const auto sin_cifra_ni_es = [&](size_t k) {
        if ((formas[k].rasgos & kRasgoCifra) != 0) return false;
        if (formas[k].largo != 2) return true;
        const char* const b = texto + palabras[k].inicio;
        return (b[0] | 0x20) != 'e' || (b[1] | 0x20) != 's';
      };
      while (i < cuantas && sin_cifra_ni_es(i)) ++i;
      if (i == cuantas) break;
    }
    const TramoDePalabra a = palabras[i];
    const std::string_view w(texto + a.inicio, a.fin - a.inicio);

    // Supply point: "ES" and 16 digits, their two control letters, then the frontier and
    // kind of the point if it has them; written whole or in groups.
    if (w.size() >= 2 && (w[0] | 0x20) == 'e' && (w[1] | 0x20) == 's' && (w.size() == 2 || es_cifra_ascii(w[2])) &&
        !cups_descartado_por_las_formas(p, i)) {
      const PiezasDeCodigo piezas = unir_trozos_de_codigo(p.texto, p.palabras, i, 7, 26);
      for (size_t n = piezas.cuantas; n > 0; --n) {
        if (!es_cups(piezas.texto(n))) continue;
        empujar(p, a.inicio, fin_de_piezas(p, piezas, n), categoria::kCups, 2);
        break;
      }
    }

    // The joined pieces are read before the phrases are looked for: most numbers join to
    // no code of the right shape, and then no phrase needs to be looked for at all. One join
    // of six pieces serves every test: a join of five is its first five pieces.
    const bool numero =
        w.size() < 27 && (con_formas ? (formas[i].rasgos & kRasgoCifra) != 0 : algun_byte(w, es_cifra_ascii));
    if (!numero) continue;
    // Every code below has seven characters at least, a registry or cadastral number twelve:
    // a word that takes no word after it joins to its own letters and digits alone, so a
    // short one joins to no code, and one of fewer than twelve bytes to no registry number.
    // The common gap, one space or hyphen byte, is read before the collector's own test.
    const bool une_la_siguiente =
        w.size() < 12 && i + 1 < cuantas &&
        ((palabras[i + 1].inicio == a.fin + 1 && (texto[a.fin] == ' ' || texto[a.fin] == '-')) ||
         trozo_unible_tras(p, i));
    const bool sin_registro = w.size() < 12 && !une_la_siguiente;
    if (sin_registro && w.size() < 7) continue;
    // A registry number holds one letter at most, so no join that takes a word of two
    // letters or more is one; and a word of fewer than twelve bytes reaches twelve
    // characters only with the word after it: "556 and" holds none. A word of letters and
    // digits alone holds as many letters as its bytes that are no digits.
    const auto dos_letras = [&](size_t k) {
      const uint16_t bytes = formas[k].rasgos & kRasgosDeLosBytes;
      return (bytes & ~(kRasgoLetra | kRasgoCifra)) == 0 && formas[k].largo - formas[k].cifras >= 2;
    };
    const bool registro_posible =
        !sin_registro && (!con_formas || (!dos_letras(i) && (w.size() >= 12 || !dos_letras(i + 1))));
    // The phrase questions before the number, each answered once per stretch of text.
    const auto tras_frase = [&](uint32_t pregunta, const TablaDeFrases& tabla) {
      return antes_del_numero.responder(p.texto, a.inicio, pregunta, false,
                                        [&] { return uint64_t{hay_frase_antes(p, a.inicio, tabla)}; }) != 0;
    };
    // Bank account: 20 digits whole, in the 4-4-2-10 groups, or with hyphens. A word of
    // digits alone is told by its shape: as many digits as bytes.
    // The account's join keeps every letter and digit of its words, so it reads 20 digits
    // only where the digits of its first words, none with a letter, add up to 20 exactly:
    // in a run of groups the last four groups before a letter join to no account, and their
    // joins are not made for one. Asked after the phrases, which every number asks.
    const auto veinte_cifras_posibles = [&] {
      size_t cifras = 0;
      for (size_t k = i; k < cuantas && k < i + 5; ++k) {
        if ((formas[k].rasgos & kRasgoLetra) != 0) return false;
        cifras += formas[k].cifras;
        if (cifras >= 20) return cifras == 20;
      }
      return false;
    };
    const bool forma_de_cuenta = ((w.size() == 4 || w.size() == 20) &&
                                  (con_formas ? formas[i].cifras == formas[i].largo : son_cifras_ascii(w))) ||
                                 (w.size() == 23 && son_cifras_ascii(w.substr(0, 4)) && w[4] == '-');
    // The file phrases stand anywhere in the 48 characters before the number, the registry
    // phrases in the 60 before it; neither where the 64 bytes before it hold no letter.
    bool tras_expediente = false, tras_registro = false;
    if (!(con_sin_letras && sin_letras.tras_cuatro_sin_letras(i))) {
      tras_expediente = antes_del_numero.responder(p.texto, a.inicio, kTrasExpediente, true, [&] {
        return uint64_t{frase_de_tabla_antes(p.texto, a.inicio, c.frases_de_expediente_es)};
      }) != 0;
      // A registry or cadastral number and a file reference are read only after their
      // phrases, which a window's answers tell more cheaply than a join is made: a number
      // after neither, and of no account's shape, is not joined at all.
      tras_registro = registro_posible && !(registro_tras_cifras && pasada::tras_cifras_entre_blancos(p, i)) &&
                      tras_frase(kTrasRegistro, c.frases_de_numero_de_registro);
    }
    const bool cuenta_posible = forma_de_cuenta && (!con_formas || veinte_cifras_posibles());
    if (!tras_expediente && !tras_registro && !cuenta_posible) continue;
    // The join of the word before, when it was made, holds this one's but for its first
    // piece: in a run of groups the join goes on from it instead of reading the groups again.
    PiezasDeCodigo& piezas = uniones[i & 1];
    if (i > 0 && unida == i - 1)
      seguir_trozos_de_codigo(p.texto, p.palabras, i, uniones[(i - 1) & 1], 6, 20, piezas);
    else  // made in its place: the record spans a few cache lines, and nearly every number is joined
      ::new (static_cast<void*>(&piezas)) PiezasDeCodigo(unir_trozos_de_codigo(p.texto, p.palabras, i, 6, 20));
    unida = i;
    const size_t hasta_cinco = std::min<size_t>(piezas.cuantas, 5);
    bool empujado = false;
    // The joins of the first n pieces are the first characters of the whole join, as many as
    // the n-th piece counts: what each holds is told by where a letter or a digit stands in it.
    // Each is read only after its phrase: a run of account groups has neither.
    const std::string_view union_entera = piezas.texto();
    if (tras_registro && union_entera.size() >= 12) {
      const size_t segunda_letra = segunda_letra_de_la_union(union_entera);
      size_t n = piezas.cuantas;
      for (; n > 0; --n) {
        const size_t largo = piezas.piezas[n - 1].caracteres;
        // The joins only shorten from here: past twelve characters none is left.
        if (largo < 12) {
          n = 0;
          break;
        }
        if (largo <= 20 && largo <= segunda_letra) break;
      }
      if (n > 0) {
        const bool catastral = tras_frase(kTrasCatastral, c.frases_de_referencia_catastral);
        empujar(p, a.inicio, fin_de_piezas(p, piezas, n), catastral ? categoria::kRefCatastral : categoria::kIdentificador, 1);
        empujado = true;
      }
    }
    if (!empujado && tras_expediente) {
      size_t n = hasta_cinco;
      const size_t primera_cifra = primera_cifra_de_la_union(union_entera);
      for (; n > 0; --n) {
        const size_t largo = piezas.piezas[n - 1].caracteres;
        if (largo < 7) {
          n = 0;
          break;
        }
        // The join takes any word one space on, so a code never ends in a word without a
        // digit: in "Ref. 2023/AB-1234 enviado" the last word is the sentence's, not the code's.
        if (largo > primera_cifra &&
            (n == 1 || algun_byte(pasada::palabra_en(p, piezas.piezas[n - 1].ficha), es_cifra_ascii)))
          break;
      }
      if (n > 0) empujar(p, a.inicio, fin_de_piezas(p, piezas, n), categoria::kEsReferencia, 1);
    }

    // The bank account's control digits are asked before its phrase: few joins of 20
    // digits pass them.
    if (!cuenta_posible) continue;
    for (size_t n = hasta_cinco; n > 0; --n) {
      const std::string_view t = piezas.texto(n);
      // The joins only shorten from here: past a join under 20 characters none is left.
      if (t.size() < 20) break;
      // The control digits read the join's 20 characters, and turn away any that is no digit.
      if (!control_ccc(t)) continue;
      if (antes_del_numero.responder(p.texto, a.inicio, kTrasCuenta, false, [&] {
            return uint64_t{hay_frase_antes(p, a.inicio, c.frases_de_cuenta)};
          }) != 0)
        empujar(p, a.inicio, fin_de_piezas(p, piezas, n), categoria::kCcc, 1);
      break;
    }
  }
}

// ---- Walk 3: references, health cards, vehicle numbers, lettered and provincial plates ---

// The personal code of a health card: four capitals of the holder's names, the sex digit,
// then the birth date (year, month, day) and a serial: 13 or 14 characters.
bool es_codigo_sanitario(std::string_view t) noexcept {
  if (t.size() != 13 && t.size() != 14) return false;
  if (!std::all_of(t.begin(), t.begin() + 4, es_mayuscula_ascii) || !son_cifras_ascii(t.substr(4))) return false;
  if (t[4] != '0' && t[4] != '1') return false;
  const int mes = (t[7] - '0') * 10 + (t[8] - '0');
  const int dia = (t[9] - '0') * 10 + (t[10] - '0');
  return mes >= 1 && mes <= 12 && dia >= 1 && dia <= 31;
}

// Whether the text before `posicion`, without its trailing white space and colons, ends in
// the word "cip" or "tsi", the short labels of a health card.
bool tras_cip_o_tsi(std::string_view texto, size_t posicion) noexcept {
  std::string_view antes = texto.substr(0, posicion);
  while (!antes.empty()) {
    const char u = antes.back();
    if (u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f' || u == '\v' || u == ':') {
      antes.remove_suffix(1);
    } else if (antes.ends_with("\xC2\xA0")) {
      antes.remove_suffix(2);
    } else {
      break;
    }
  }
  if (antes.size() < 3) return false;
  const std::string_view fin = antes.substr(antes.size() - 3);
  const auto igual = [&](std::string_view palabra) {
    for (size_t k = 0; k < 3; ++k)
      if ((fin[k] | 0x20) != palabra[k] || !es_letra_ascii(fin[k])) return false;
    return true;
  };
  if (!igual("cip") && !igual("tsi")) return false;
  return antes.size() == 3 || !alfanumerico_antes(antes, antes.size() - 3);
}

// The end of the health-card code that word i opens, or nothing: words joined across " ",
// "-" or " - " while they hold only capitals, digits and hyphens. The code is gathered in a
// buffer of its greatest length; past its four capitals only digits can still make one, and
// its fifth character is the sex digit, so the gathering stops at the first byte that rules
// every longer join out.
std::optional<size_t> codigo_sanitario_desde(const PasadaDeLasReglas& p, size_t i) noexcept {
  char codigo[14];
  size_t largo = 0;
  std::optional<size_t> ultimo;
  for (size_t k = i; k < p.palabras.size(); ++k) {
    if (k > i) {
      const std::string_view hueco = p.texto.substr(p.palabras[k - 1].fin, p.palabras[k].inicio - p.palabras[k - 1].fin);
      if (hueco != " " && hueco != "-" && hueco != " - ") break;
    }
    const std::string_view w = pasada::palabra_en(p, k);
    if (!std::all_of(w.begin(), w.end(), [](char x) { return es_mayuscula_ascii(x) || es_cifra_ascii(x) || x == '-'; })) break;
    for (const char x : w) {
      if (x == '-') continue;
      if (largo == 14) return ultimo;
      if (largo >= 4 && (!es_cifra_ascii(x) || (largo == 4 && x != '0' && x != '1'))) return ultimo;
      codigo[largo++] = x;
    }
    if (es_codigo_sanitario(std::string_view(codigo, largo))) ultimo = k;
  }
  return ultimo;
}

// The tables the third walk asks about before a word, one walk for all of them; the last
// three are the Portuguese reference tables, read for the Portuguese identifiers.
enum : size_t {
  kCsv,
  kTarjetaSanitaria,
  kBastidor,
  kMatriculaM,
  kMatriculaEspecial,
  kReferenciaPortuguesaA,
  kReferenciaPortuguesaB,
  kReferenciaPortuguesaC,
  kTablasDeLasReferencias
};

// The tables one word asks about, walked for once through the run's memory of windows:
// the other packs ask about the same word starts, and the memory keeps the dear part of
// the walk (the dropped filler and dictionary words) from one ask to the next.
using FrasesAntesEnLaPasada = FrasesAntesDeUnaVezEn<const PasadaDeLasReglas&, kTablasDeLasReferencias>;

// Whether a span of text made by joining words holds a "." or "/" (a date, a version, a
// path), which no plate is written with.
bool con_punto_o_barra(std::string_view rango) noexcept { return rango.find_first_of("./") != std::string_view::npos; }

// A lettered plate: its prefix letter, four digits and three plate letters in one case.
bool es_matricula_con_letra(std::string_view compacto, char prefijo, std::string_view rango) noexcept {
  if (compacto.size() != 8 || compacto[0] != prefijo || !son_cifras_ascii(compacto.substr(1, 4))) return false;
  const std::string_view letras = compacto.substr(5);
  if (!std::all_of(letras.begin(), letras.end(), es_letra_de_matricula) || es_trio_vetado(letras)) return false;
  // The three letters as written: the last three letters of the range.
  std::string escritas;
  for (const char x : rango)
    if (es_letra_ascii(x)) escritas.push_back(x);
  return escritas.size() >= 4 && letras_de_una_caja(std::string_view(escritas).substr(escritas.size() - 3));
}

// The prefix letter of a lettered plate that word i may open, by its shape alone; 0 when
// it opens none.
char prefijo_de_matricula_con_letra(const PasadaDeLasReglas& p, size_t i) noexcept {
  const std::string_view w = pasada::palabra_en(p, i);
  if (w.empty() || w.size() > 10 || !es_letra_ascii(w[0])) return 0;
  const char prefijo = a_mayuscula_ascii(w[0]);
  if (((kPrefijosDeMatriculaConLetra >> (prefijo - 'A')) & 1u) == 0) return 0;
  const bool forma = (w.size() >= 2 && es_cifra_ascii(w[1])) || (w.size() >= 3 && w[1] == '-' && es_cifra_ascii(w[2])) ||
                     (w.size() == 1 && i + 1 < p.palabras.size() && es_cifra_ascii(p.texto[p.palabras[i + 1].inicio]));
  return forma ? prefijo : 0;
}

// Once the plate phrase is there: the plate the word opens with that prefix.
void matricula_con_letra(PasadaDeLasReglas& p, size_t i, char prefijo) {
  const bool de_m = prefijo == 'M';
  const TramoDePalabra a = p.palabras[i];
  const PiezasDeCodigo piezas = unir_trozos_de_codigo(p.texto, p.palabras, i, 3, 8);
  for (size_t n = piezas.cuantas; n > 0; --n) {
    const size_t fin = fin_de_piezas(p, piezas, n);
    const std::string_view rango = p.texto.substr(a.inicio, fin - a.inicio);
    if (con_punto_o_barra(rango) || !es_matricula_con_letra(piezas.texto(n), prefijo, rango)) continue;
    if (de_m)
      empujar(p, a.inicio, fin, categoria::kMatriculaM, 1);
    else
      empujar(p, a.inicio, fin, categoria::kMatriculaEspecial, confianza_de_matricula(p, a.inicio));
    return;
  }
}

// The length of the province code of a provincial plate that word i may open, by its shape
// alone; 0 when it opens none.
size_t codigo_de_matricula_provincial(const PasadaDeLasReglas& p, size_t i) noexcept {
  const std::string_view w = pasada::palabra_en(p, i);
  size_t codigo = 0;
  while (codigo < w.size() && codigo <= 2 && es_mayuscula_ascii(w[codigo])) ++codigo;
  if (codigo == 0 || codigo > 2) return 0;
  const bool sigue = codigo < w.size() ? es_cifra_ascii(w[codigo]) || w[codigo] == '-'
                                       : i + 1 < p.palabras.size() && es_cifra_ascii(p.texto[p.palabras[i + 1].inicio]);
  return sigue && es_codigo_de_provincia(w.substr(0, codigo)) ? codigo : 0;
}

// Once the plate phrase is there: the plate the word opens with a code of that length.
void matricula_provincial(PasadaDeLasReglas& p, size_t i, size_t codigo) {
  const TramoDePalabra a = p.palabras[i];
  const PiezasDeCodigo piezas = unir_trozos_de_codigo(p.texto, p.palabras, i, 3, 8);
  for (size_t n = piezas.cuantas; n > 0; --n) {
    const size_t fin = fin_de_piezas(p, piezas, n);
    const std::string_view rango = p.texto.substr(a.inicio, fin - a.inicio);
    if (con_punto_o_barra(rango) || std::any_of(rango.begin(), rango.end(), es_minuscula_ascii)) continue;
    const std::string_view t = piezas.texto(n);
    if (t.size() != codigo + 5 && t.size() != codigo + 6) continue;
    const std::string_view letras = t.substr(codigo + 4);
    if (!son_cifras_ascii(t.substr(codigo, 4)) || !std::all_of(letras.begin(), letras.end(), es_mayuscula_ascii)) continue;
    empujar(p, a.inicio, fin, categoria::kMatricula, confianza_de_matricula(p, a.inicio));
    return;
  }
}

void recorrido_de_referencias(PasadaDeLasReglas& p) {
  const CatalogoDeReglas& c = p.catalogo;
  RespuestasPorVentana antes_de_la_palabra(p);
  const size_t cuantas = p.palabras.size();
  const bool con_formas = p.formas.size() == cuantas;
  const FormaDePalabra* const formas = p.formas.data();
  const TramoDePalabra* const palabras = p.palabras.data();
  const char* const texto = p.texto.data();
  // The Portuguese identifiers, when they run, walk before every reference-like word but one
  // opening with "P/" for their three reference tables: the walk here reads those tables
  // too, and keeps their answer for them. The walk never stops at a hit, so each table's
  // answer is the one a walk of its own gives.
  const bool con_portuguesas = con_formas && (p.mascara_de_paquetes & kPaquetePortugues) != 0;
  if (con_portuguesas && p.frases_de_referencia_portuguesas.size() != cuantas)
    p.frases_de_referencia_portuguesas.assign(cuantas, 0);
  for (size_t i = 0; i < cuantas; ++i) {
    // No rule below reads a word without a digit or a capital, but for a lone letter that
    // may open a plate ("M 1234 BC").
    // A word of three bytes or more without a digit holds no reference and no vehicle
    // number, opens no lettered plate (a digit follows its prefix letter) and no provincial
    // one without a hyphen after its capitals: only a health card may open there, whose
    // words are capitals, digits and hyphens, the first four of its code capitals. The
    // shape tells a capitalised word of a sentence apart without reading it. A word of two
    // bytes without a digit or a hyphen opens only the provincial plate of its two capitals
    // ("GC 1234 AB"): "Sr" or "De" opens nothing. A word that opens with a digit opens no
    // health card and no plate, so only a reference or a vehicle number of 17 bytes: a
    // group of a run of numbers has the shape of neither. The words turned away are stepped
    // over in a loop of their own, which reads only shapes.
    if (con_formas) {
      const auto apartada = [&](const FormaDePalabra& f) {
        return ((f.rasgos & (kRasgoCifra | kRasgoMayuscula)) == 0 && f.largo != 1) ||
               ((f.rasgos & (kRasgoCifra | kRasgoGuion)) == 0 && f.largo >= 2 &&
                (f.largo == 3 || (f.rasgos & kRasgosDeLosBytes & ~kRasgoMayuscula) != 0)) ||
               ((f.rasgos & kRasgoEmpiezaPorCifra) != 0 && f.largo != 17 && !forma_de_codigo_de_referencia(f));
      };
      while (i < cuantas && apartada(formas[i])) ++i;
      if (i == cuantas) break;
    }
    const TramoDePalabra a = palabras[i];
    const std::string_view w(texto + a.inicio, a.fin - a.inicio);

    // The shapes first, all of them pure: only a word that one of them keeps asks for a
    // phrase, and its one walk reads only the tables those shapes ask for. No reference is
    // written without a digit, which the word shapes tell without reading the word.
    const bool con_cifra = !con_formas || (formas[i].rasgos & kRasgoCifra) != 0;
    // The run keeps the answer for each word: the labelled references ask the same of it.
    const bool referencia =
        con_cifra && pasada::puede_ser_codigo_de_referencia(p, i) && parece_codigo_de_referencia(p, i);
    // A health card and both plates open with a letter: a word that opens with a digit, as
    // every group of a run of numbers does, opens none of them.
    const bool abre_con_cifra = con_formas && (formas[i].rasgos & kRasgoEmpiezaPorCifra) != 0;
    const std::optional<size_t> sanitario =
        !abre_con_cifra && w.size() >= 4 && std::all_of(w.begin(), w.begin() + 4, es_mayuscula_ascii)
            ? codigo_sanitario_desde(p, i)
            : std::nullopt;
    // A vehicle number has 17 characters: no other word is read for one.
    const bool bastidor = con_cifra && w.size() == 17 && es_numero_de_bastidor(w);
    const char prefijo = abre_con_cifra ? 0 : prefijo_de_matricula_con_letra(p, i);
    const size_t provincia = abre_con_cifra ? 0 : codigo_de_matricula_provincial(p, i);
    if (!referencia && !sanitario && !bastidor && prefijo == 0 && provincia == 0) continue;
    // A verification code has 16 letters and digits, a digit among them; before any other
    // reference its phrase only holds a health-card phrase back, so it is looked for only
    // once that phrase is found.
    const bool forma_de_csv = referencia && w.size() == 16 && algun_byte(w, es_cifra_ascii) &&
                              std::all_of(w.begin(), w.end(), [](char x) { return es_letra_ascii(x) || es_cifra_ascii(x); });
    uint32_t preguntadas = 0;
    if (forma_de_csv) preguntadas |= 1u << kCsv;
    if (referencia || sanitario) preguntadas |= 1u << kTarjetaSanitaria;
    if (bastidor) preguntadas |= 1u << kBastidor;
    if (prefijo == 'M') preguntadas |= 1u << kMatriculaM;
    if ((prefijo != 0 && prefijo != 'M') || provincia != 0) preguntadas |= 1u << kMatriculaEspecial;
    const bool portuguesa = con_portuguesas && referencia && !(w.size() >= 2 && w[0] == 'P' && w[1] == '/');
    if (portuguesa)
      preguntadas |= (1u << kReferenciaPortuguesaA) | (1u << kReferenciaPortuguesaB) | (1u << kReferenciaPortuguesaC);
    // The tables found before the word among those asked, in one walk.
    const auto halladas = [&](uint32_t tablas) {
      return antes_de_la_palabra.responder(p.texto, a.inicio, tablas, false, [&] {
        const TablaDeFrases* de[kTablasDeLasReferencias];
        de[kCsv] = &c.frases_de_csv;
        de[kTarjetaSanitaria] = &c.frases_de_tarjeta_sanitaria;
        de[kBastidor] = &c.frases_de_bastidor;
        de[kMatriculaM] = &c.frases_de_matricula_m;
        de[kMatriculaEspecial] = &c.frases_de_matricula_especial;
        de[kReferenciaPortuguesaA] = &c.frases_de_referencia_a;
        de[kReferenciaPortuguesaB] = &c.frases_de_referencia_b;
        de[kReferenciaPortuguesaC] = &c.frases_de_referencia_c;
        FrasesAntesEnLaPasada frases(p, a.inicio);
        for (size_t k = 0; k < kTablasDeLasReferencias; ++k)
          if ((tablas >> k) & 1u) frases.anadir(k, *de[k]);
        uint64_t r = 0;
        for (size_t k = 0; k < kTablasDeLasReferencias; ++k)
          if (((tablas >> k) & 1u) && frases.alguna(uint64_t{1} << k)) r |= uint64_t{1} << k;
        return r;
      });
    };
    const uint64_t halladas_antes = halladas(preguntadas);
    const auto hallada = [&](size_t tabla) { return ((halladas_antes >> tabla) & 1u) != 0; };
    if (portuguesa)
      p.frases_de_referencia_portuguesas[i] =
          static_cast<uint8_t>(PasadaDeLasReglas::kReferenciaPortuguesaLeida |
                               (((halladas_antes >> kReferenciaPortuguesaA) & 7u) << 1));

    // A reference after a verification-code or health-card phrase: a verification code
    // when its phrase is among them and the word has the code's 16 characters.
    if (referencia) {
      const auto tras_frase_de_csv = [&] {
        return forma_de_csv ? hallada(kCsv) : (halladas(1u << kCsv) & (1u << kCsv)) != 0;
      };
      if (hallada(kTarjetaSanitaria) && !tras_frase_de_csv()) {
        empujar(p, a.inicio, a.fin, categoria::kTarjetaSanitaria, 1);
      } else if (forma_de_csv && hallada(kCsv)) {
        empujar(p, a.inicio, a.fin, categoria::kCsv, 1);
      }
    }

    if (sanitario && (hallada(kTarjetaSanitaria) || tras_cip_o_tsi(p.texto, a.inicio)))
      empujar(p, a.inicio, p.palabras[*sanitario].fin, categoria::kTarjetaSanitaria, 1);

    if (bastidor && hallada(kBastidor)) empujar(p, a.inicio, a.fin, categoria::kBastidor, 1);

    if (prefijo != 0 && hallada(prefijo == 'M' ? kMatriculaM : kMatriculaEspecial))
      matricula_con_letra(p, i, prefijo);
    if (provincia != 0 && hallada(kMatriculaEspecial)) matricula_provincial(p, i, provincia);
  }
}

}  // namespace

bool letras_de_una_caja(std::string_view bytes) noexcept {
  bool mayusculas = false, minusculas = false;
  for (const char c : bytes) {
    mayusculas = mayusculas || es_mayuscula_ascii(c);
    minusculas = minusculas || es_minuscula_ascii(c);
  }
  return !(mayusculas && minusculas);
}

bool es_letra_de_matricula(char c) noexcept { return c != 0 && kLetrasDeMatricula.find(c) != std::string_view::npos; }

bool es_trio_vetado(std::string_view tres) noexcept {
  return std::find(std::begin(kTriosVetados), std::end(kTriosVetados), tres) != std::end(kTriosVetados);
}

bool es_matricula_espanola(std::string_view siete) noexcept {
  if (siete.size() != 7 || !son_cifras_ascii(siete.substr(0, 4))) return false;
  const std::string_view letras = siete.substr(4);
  return std::all_of(letras.begin(), letras.end(), es_letra_de_matricula) && !es_trio_vetado(letras);
}

namespace {

// A code of one or two capitals as one number: 0-25 for one, 26 on for two.
constexpr size_t kCodigosDeUnaODosLetras = 26 + 26 * 26;
constexpr size_t numero_de_codigo(std::string_view codigo) noexcept {
  return codigo.size() == 1 ? static_cast<size_t>(codigo[0] - 'A')
                            : 26 + static_cast<size_t>(codigo[0] - 'A') * 26 + static_cast<size_t>(codigo[1] - 'A');
}

// Every province code is one or two capitals: each has its place in one table, read once
// per word instead of comparing the word with the codes one by one.
constexpr auto kEsProvincia = [] {
  std::array<bool, kCodigosDeUnaODosLetras> t{};
  for (const std::string_view codigo : kProvincias) t[numero_de_codigo(codigo)] = true;
  return t;
}();

}  // namespace

bool es_codigo_de_provincia(std::string_view codigo) noexcept {
  if (codigo.empty() || codigo.size() > 2 || !es_mayuscula_ascii(codigo[0]) ||
      (codigo.size() == 2 && !es_mayuscula_ascii(codigo[1])))
    return false;
  return kEsProvincia[numero_de_codigo(codigo)];
}

std::optional<std::array<char, 2>> letras_de_control_cups(std::string_view dieciseis) noexcept {
  if (dieciseis.size() != 16 || !son_cifras_ascii(dieciseis)) return std::nullopt;
  uint64_t numero = 0;
  for (const char c : dieciseis) numero = numero * 10 + static_cast<uint64_t>(c - '0');
  const uint64_t resto = numero % 529;
  return std::array<char, 2>{kLetrasDeControl[resto / 23], kLetrasDeControl[resto % 23]};
}

bool control_ccc(std::string_view veinte) noexcept {
  if (veinte.size() != 20) return false;
  // A byte that is no digit becomes a value above 9, which the check turns away: the digits
  // are not tested apart before it.
  std::array<uint8_t, 20> cifras;
  for (size_t k = 0; k < 20; ++k) cifras[k] = static_cast<uint8_t>(static_cast<unsigned char>(veinte[k]) - '0');
  return digitos_de_control_de_cuenta_bancaria(cifras);
}

void buscar_en_el_paquete_espanol(PasadaDeLasReglas& p) {
  recorrido_de_matriculas(p);
  if ((idiomas_activos(p.perfil, p.mascara_de_paquetes) & kReglasEspanolas) != 0)
    detectar_en_espanol(p.texto, p.palabras, p.catalogo, p.tramos, &memoria_de_nombres_tras_tratamiento(p));
  recorrido_de_codigos(p);
  recorrido_de_referencias(p);
}

}  // namespace motor
