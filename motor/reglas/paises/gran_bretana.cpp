#include "motor/reglas/paises/gran_bretana.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/independientes/formas_de_codigo.h"
#include "motor/reglas/paises/ayudas_de_placas_y_codigos.h"
#include "motor/reglas/paises/respuestas_por_clave.h"
#include "motor/reglas/paises/respuestas_por_ventana.h"
#include "motor/reglas/reconocedores/piezas_de_codigo.h"

namespace motor::paises {

namespace {

using namespace placas;

constexpr uint8_t kCodigoGenerico = categoria::kIdentificador;
constexpr uint8_t kCodigoDeEscocia = categoria::kGbCaseRef;
constexpr uint8_t kCodigoDeTribunal = categoria::kGbClaimNumber;
constexpr uint8_t kCodigoDePermiso = categoria::kGbPermisoConducir;
constexpr uint8_t kCodigoConPrefijo = categoria::kGbPrefixedCode;
constexpr uint8_t kCodigoIhs = categoria::kGbIhsRef;
constexpr uint8_t kCodigoPostal = categoria::kGbCodigoPostal;
constexpr uint8_t kCodigoDeResidencia = categoria::kGbPermisoResidencia;
constexpr uint8_t kCodigoNino = categoria::kGbNino;
constexpr uint8_t kCodigoDeEmpresa = categoria::kGbRegistroMercantil;
constexpr uint8_t kCodigoDeIva = categoria::kGbNifIva;
constexpr uint8_t kCodigoDeReferencia = categoria::kGbReference;

constexpr std::string_view kAlfabetoDeResidencia = "ABCDEFGHJKLMNPQRTUVWXYZ";

bool frase_antes(std::string_view texto, size_t posicion, std::initializer_list<const TablaDeFrases*> tablas) noexcept {
  return hay_frase_antes(texto, posicion, tablas);
}

// The same walk over a run's text, through the run's memory of windows: the walks of the
// other packs before the same word start fill it and read it.
bool frase_antes(const PasadaDeLasReglas& p, size_t posicion, std::initializer_list<const TablaDeFrases*> tablas) noexcept {
  return hay_frase_antes(p, posicion, tablas);
}

// `palabra`: the index in the run's list of the word that starts at `inicio`, or SIZE_MAX.
bool codigo_en_contexto(std::string_view texto, const PasadaDeLasReglas* pasada, size_t inicio,
                        const TablaDeFrases& frases, const TablaDeFrases& saltables, size_t n,
                        size_t palabra = SIZE_MAX) noexcept;

using namespace referencias_inglesas;
// The words asked of a table of skippable words and their answers: the words before the
// reference codes of a text are few and asked again and again. The answers are of the first
// table asked; another one, or a word longer than those kept, is looked up every time.
struct UltimaSaltable {
  static constexpr size_t kLargoGuardado = RespuestasPorClave::kLargoMaximo;
  // With the numbers of a run's words by their spellings, the answer for the word just
  // before a code, which the walk takes from the run's list, is kept by its number too (0:
  // not asked yet, 1: no, 2: yes): a word asked again is neither lowered nor hashed.
  explicit UltimaSaltable(const NumeracionDePalabras* numeracion) : por_numero(numeracion) {}
  const TablaDeFrases* tabla = nullptr;
  RespuestasPorClave respuestas;
  BytesPorNumero por_numero;
};

// The same but for the phrase right before `inicio`, which the caller has asked already.
[[gnu::always_inline]] inline bool codigo_tras_saltables(std::string_view texto, const PasadaDeLasReglas* pasada, size_t inicio,
                           const TablaDeFrases& frases, const TablaDeFrases& saltables, size_t n,
                           UltimaSaltable& ultima, size_t palabra) noexcept;

// A stretch of ASCII letters, digits and spaces only: a code read across a hyphen or a
// slash is some other number.
bool region_llana(std::string_view s) noexcept {
  for (char c : s)
    if (!es_alfanumerico_ascii(c) && c != ' ') return false;
  return true;
}

// The outward part of a postcode: A9, A99, AA9, AA99, A9A, AA9A.
bool parte_exterior(std::string_view s) noexcept {
  if (s.size() < 2 || s.size() > 4 || !es_mayuscula_ascii(s[0])) return false;
  size_t k = 1;
  if (es_mayuscula_ascii(s[k])) ++k;
  if (k >= s.size() || !es_cifra_ascii(s[k])) return false;
  ++k;
  if (k == s.size()) return true;
  if (k + 1 != s.size()) return false;
  return es_cifra_ascii(s[k]) || es_mayuscula_ascii(s[k]);
}

bool parte_interior(std::string_view s) noexcept {
  return s.size() == 3 && es_cifra_ascii(s[0]) && es_mayuscula_ascii(s[1]) && es_mayuscula_ascii(s[2]);
}

// Whether the letters and digits of word w may open a joined code of the shape ("L" a
// letter, "9" a digit): each fits its place and the shape has room for all. A word holding
// any other character than those, "-", "." and "/" opens no joined code at all. Most words
// of running text fail at once, and the joiner is not asked.
bool puede_abrir_codigo(std::string_view w, std::string_view forma) noexcept {
  size_t j = 0;
  for (const char c : w) {
    if (es_letra_ascii(c) || es_cifra_ascii(c)) {
      if (j >= forma.size() || (forma[j] == 'L') != es_letra_ascii(c)) return false;
      ++j;
    } else if (c != '-' && c != '.' && c != '/') {
      return false;
    }
  }
  return true;
}

// The same answer, as far as a word's shape tells it, for a shape of `largo` places that
// opens with two letters and a digit: false for a byte of no code, for a digit first, or,
// with no mark between the letters and digits, for more of them than places or for three
// letters and no digit.
bool forma_puede_abrir_codigo(const FormaDePalabra& f, size_t largo) noexcept {
  constexpr uint16_t kMarcas = kRasgoPunto | kRasgoGuion | kRasgoBarra;
  if ((f.rasgos & (kRasgoNoAscii | kRasgoArroba | kRasgoOtro | kRasgoEmpiezaPorCifra)) != 0) return false;
  // Its first letter or digit is a digit, where the shape wants a letter.
  if ((f.rasgos & kRasgoCifra) != 0 && (f.rasgos & kRasgoLetra) == 0) return false;
  return (f.rasgos & kMarcas) != 0 || (f.largo <= largo && ((f.rasgos & kRasgoCifra) != 0 || f.largo <= 2));
}

// Whether the words from i on, as their shapes tell, may be joined into exactly nine
// letters and digits, as the join of the insurance number takes them: whole words, at most
// five, none of them past nine characters, the last of them holding the number's final
// letter. The number's stretch holds ASCII letters, digits and spaces alone, so each word
// joined is letters and digits alone, as many as its bytes: a word with a mark, which the
// join passes over, gives only candidates the stretch turns away. Where no run of words
// from i makes nine, as after a short word of the prose before a group of digits ("y 1234",
// "et 06 12") or after a word with a full stop ("No. 1234567"), the join would find no
// candidate to take and is not made. The gaps between the words are not read: one that
// stops the join only leaves fewer candidates.
bool nueve_en_las_piezas(std::span<const FormaDePalabra> formas, size_t i) noexcept {
  size_t juntas = 0;
  for (size_t k = i; k < formas.size() && k < i + 5; ++k) {
    const uint16_t bytes = formas[k].rasgos & kRasgosDeLosBytes;
    if ((bytes & ~(kRasgoLetra | kRasgoCifra)) != 0) return false;
    juntas += formas[k].largo;
    if (juntas >= 9) return juntas == 9 && (bytes & kRasgoLetra) != 0;
  }
  return false;
}

// ---- The recognisers of one word ----

// Asked only of a word the walk let through on the shapes (`puede_ser_del_seguro`): one that
// may open the number, with its six digits within its five words.
[[gnu::always_inline]] inline void numero_del_seguro_nacional(PasadaDeLasReglas& p, size_t i, RespuestasPorVentana& respuestas) {
  const std::string_view w = palabra(p, i);
  // A word of nine letters and digits alone fills the join by itself: the next word joins
  // only when it holds no letter or digit, so where it holds one (or there is none) the
  // word, in capitals, is the one candidate of nine characters, and its bytes are read once.
  char propio[9];
  bool solo = false;
  if (p.formas.size() == p.palabras.size() && w.size() == 9 &&
      (p.formas[i].rasgos & kRasgosDeLosBytes & ~(kRasgoLetra | kRasgoCifra)) == 0 &&
      (i + 1 == p.palabras.size() || (p.formas[i + 1].rasgos & (kRasgoLetra | kRasgoCifra)) != 0)) {
    if (p.formas[i].cifras != 6) return;
    for (size_t k = 0; k < 9; ++k) {
      if ((k < 2 || k == 8) != es_letra_ascii(w[k])) return;
      propio[k] = a_mayuscula_ascii(w[k]);
    }
    solo = true;
  }
  if (!solo) {
    if (w.empty() || !es_letra_ascii(w[0])) return;
    if (p.formas.size() == p.palabras.size()) {
      // Its last character is a letter (A to D): past a word shorter than the number it comes
      // from a later word of the five, which then holds a letter, or a byte that is no ASCII.
      if (p.formas[i].largo < 9) {
        bool letra = false;
        for (size_t k = i + 1; k < p.palabras.size() && k < i + 5 && !letra; ++k)
          letra = (p.formas[k].rasgos & (kRasgoLetra | kRasgoNoAscii)) != 0;
        if (!letra) return;
      }
    }
    if (!puede_abrir_codigo(w, "LL999999L")) return;
  }
  const CatalogoDeReglas& c = p.catalogo;
  const size_t inicio = p.palabras[i].inicio;
  // The number's own phrase and the general ones are read in one walk: the walk tries the
  // same runs whatever tables it is given, so each table's answer is the one a walk of its
  // own would give. Bit 0: the number's phrase; bits 1 and 2: the general ones.
  // The two reference tables ride along (bits 3 and 4), for the reference rules ask them
  // before this same word: a walk that ran to its end without stopping knows their answers.
  std::optional<uint8_t> frases;
  const auto leer_frases = [&] {
    if (frases) return *frases;
    const TablaDeFrases* const tablas[] = {&c.frases_nino, &c.frases_generales_de_identificador_gb,
                                           &c.frases_de_codigo_postal_gb, &c.frases_de_referencia_gb,
                                           &c.frases_de_referencia_eeuu};
    constexpr uint8_t kParada = 0x80;
    // Only a word the reference rules will ask about takes them along.
    const bool de_referencia = pasada::puede_ser_codigo_de_referencia(p, i) && parece_codigo_de_referencia(p, i);
    // What the walk finds depends on the window's bytes and the tables alone: a text that
    // repeats a number's line walks the same window once.
    const auto caminar = [&] {
      uint8_t h = 0;
      recorrer_frases_del_texto(p, inicio, std::span<const TablaDeFrases* const>(tablas, de_referencia ? 5 : 3), h,
                                +[](uint8_t& h, size_t tabla) {
                                  h = static_cast<uint8_t>(h | (1u << tabla));
                                  if ((h & 1u) == 0 || (h & 6u) == 0) return false;
                                  h = static_cast<uint8_t>(h | kParada);
                                  return true;
                                });
      return uint64_t{h};
    };
    const auto halladas = static_cast<uint8_t>(respuestas.responder(p.texto, inicio, de_referencia ? 1 : 0, false, caminar));
    if (de_referencia && (halladas & kParada) == 0) guardar_frases_de_referencia_antes(p, i, (halladas & 8u) != 0, (halladas & 16u) != 0);
    frases = static_cast<uint8_t>(halladas & 7u);
    return *frases;
  };
  const auto frase_nino = [&] { return (leer_frases() & 1u) != 0; };
  // Whether the nine characters `candidato`, from the word to `fin`, make the number; it is
  // marked when they do.
  const auto probar = [&](std::string_view candidato, size_t fin) {
    const bool valido = es_numero_del_seguro_britanico(candidato);
    const bool forma = es_letra_ascii(candidato[0]) && es_letra_ascii(candidato[1]) &&
                       son_cifras_ascii_de_largo(candidato.substr(2, 6), 6, 6) && candidato[8] >= 'A' &&
                       candidato[8] <= 'D';
    if (!valido && !(forma && frase_nino())) return false;
    const uint8_t confianza = (leer_frases() & 6u) != 0 ? 2 : 1;
    const std::string_view prefijo = candidato.substr(0, 2);
    const bool prefijo_de_servicio = prefijo == "NC" || prefijo == "PP" || prefijo == "PY" || prefijo == "PZ";
    const uint8_t categoria = valido && !prefijo_de_servicio && frase_nino() ? kCodigoNino : kCodigoGenerico;
    empujar(p, inicio, fin, categoria, confianza);
    return true;
  };
  if (solo) {
    probar(std::string_view(propio, 9), p.palabras[i].fin);
    return;
  }
  const PiezasDeCodigo piezas = unir_trozos_de_codigo(p.texto, p.palabras, i, 5, 9);
  for (size_t k = piezas.cuantas; k-- > 0;) {
    const std::string_view candidato = piezas.texto(k + 1);
    if (candidato.size() != 9) continue;
    const size_t ultima = piezas.piezas[k].ficha;
    const size_t fin = p.palabras[ultima].fin;
    if (!region_llana(p.texto.substr(inicio, fin - inicio))) continue;
    if (probar(candidato, fin)) return;
  }
}

void permiso_de_conducir(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra(p, i);
  if (w.size() != 16 || !todos_los_bytes(w, es_alfanumerico_ascii)) return;
  for (size_t k = 0; k < 5; ++k)
    if (!es_mayuscula_ascii(w[k]) && w[k] != '9') return;
  if (!todos_los_bytes(w.substr(5, 6), es_cifra_ascii)) return;
  const CatalogoDeReglas& c = p.catalogo;
  if (!frase_antes(p, p.palabras[i].inicio,
                   {&c.frases_generales_de_identificador_gb, &c.frases_de_codigo_postal_gb, &c.frases_permiso_gb}))
    return;
  // The month carries 50 more for a woman.
  const int mes = (w[6] - '0') * 10 + (w[7] - '0');
  const int dia = (w[8] - '0') * 10 + (w[9] - '0');
  const bool fecha = ((mes >= 1 && mes <= 12) || (mes >= 51 && mes <= 62)) && dia >= 1 && dia <= 31;
  empujar(p, p.palabras[i].inicio, p.palabras[i].fin, fecha ? kCodigoDePermiso : kCodigoGenerico, 1);
}

bool frase_de_tribunal_antes(const PasadaDeLasReglas& p, size_t i) noexcept {
  const CatalogoDeReglas& c = p.catalogo;
  return frase_antes(p, p.palabras[i].inicio, {&c.frases_de_demanda_y_tribunal_gb, &c.frases_generales_de_identificador_gb});
}

// KB-2023-001234, JR-2023-LON-000123, CO-2021-ABC123456: a listed court or tribunal code,
// a year of this century, then the list's own part.
void codigo_con_prefijo(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra(p, i);
  // The code's two letters end at its first hyphen, and its year's four digits, from "20",
  // at its second: a word without both hyphens there, and that "20", is not cut.
  if (w.size() < 8 || w[2] != '-' || w[7] != '-' || w[3] != '2' || w[4] != '0') return;
  std::array<std::string_view, 4> piezas{};
  size_t n = 0;
  size_t desde = 0;
  for (size_t k = 0; k <= w.size(); ++k) {
    if (k < w.size()) {
      if (static_cast<unsigned char>(w[k]) >= 0x80) return;
      if (w[k] != '-') continue;
    }
    if (n == 4) return;
    piezas[n++] = w.substr(desde, k - desde);
    desde = k + 1;
  }
  if (n < 3) return;
  if (piezas[0].size() != 2 || !son_mayusculas_ascii(piezas[0]) || !son_cifras_ascii_de_largo(piezas[1], 4, 4) ||
      piezas[1].substr(0, 2) != "20")
    return;
  const std::string_view tercera = piezas[2];
  if (n == 4) {
    if (tercera.size() != 3 || !son_mayusculas_ascii(tercera) || !son_cifras_ascii_de_largo(piezas[3], 6, 6)) return;
  } else if (!(tercera.size() == 9 && son_mayusculas_ascii(tercera.substr(0, 3)) &&
               son_cifras_ascii_de_largo(tercera.substr(3), 6, 6)) &&
             !son_cifras_ascii_de_largo(tercera, 6, 6)) {
    return;
  }
  const char minusculas[2] = {static_cast<char>(piezas[0][0] - 'A' + 'a'), static_cast<char>(piezas[0][1] - 'A' + 'a')};
  const std::string_view ficha(minusculas, 2);
  if (!buscar_frase_en_tabla(p.catalogo.codigos_de_tribunal_gb, &ficha, 1)) return;
  if (!frase_de_tribunal_antes(p, i)) return;
  empujar(p, p.palabras[i].inicio, p.palabras[i].fin, kCodigoConPrefijo, 1);
}

// 123MC456, 123JE456: a County Court claim number.
void numero_de_demanda(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra(p, i);
  if (w.size() != 8 || !son_cifras_ascii_de_largo(w.substr(0, 3), 3, 3) ||
      !son_cifras_ascii_de_largo(w.substr(5), 3, 3))
    return;
  const std::string_view medio = w.substr(3, 2);
  const bool juzgado = medio == "MC" || (medio[0] == 'J' && medio[1] >= 'E' && medio[1] <= 'H');
  if (!juzgado || !frase_de_tribunal_antes(p, i)) return;
  empujar(p, p.palabras[i].inicio, p.palabras[i].fin, kCodigoDeTribunal, 1);
}

void referencia_ihs(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra(p, i);
  size_t prefijo = 0;
  if (w.starts_with("IHSC")) prefijo = 4;
  else if (w.starts_with("IHS")) prefijo = 3;
  else return;
  const std::string_view resto = w.substr(prefijo);
  if (resto.size() < 6 || !todos_los_bytes(resto, es_cifra_ascii) || !frase_de_tribunal_antes(p, i)) return;
  empujar(p, p.palabras[i].inicio, p.palabras[i].fin, kCodigoIhs, 1);
}

void permiso_de_residencia(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra(p, i);
  if (!permiso_de_residencia_gb_valido(w)) return;
  if (!frase_antes(p, p.palabras[i].inicio, {&p.catalogo.frases_de_permiso_de_residencia_gb})) return;
  empujar(p, p.palabras[i].inicio, p.palabras[i].fin, kCodigoDeResidencia, 1);
}

void referencia_escocesa(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra(p, i);
  if (w.size() != 11 || w[0] != 'C' || !son_cifras_ascii_de_largo(w.substr(1), 10, 10)) return;
  if (!codigo_en_contexto(p.texto, &p, p.palabras[i].inicio, p.catalogo.frases_de_causa_escocesa,
                             datos::palabras_entre_contexto_y_codigo_gb, 2, i))
    return;
  empujar(p, p.palabras[i].inicio, p.palabras[i].fin, kCodigoDeEscocia, 1);
}

void numero_de_empresa(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra(p, i);
  if (w.size() != 8) return;
  if (!son_cifras_ascii(w) && !(son_mayusculas_ascii(w.substr(0, 2)) && son_cifras_ascii(w.substr(2)))) return;
  if (!codigo_en_contexto(p.texto, &p, p.palabras[i].inicio, p.catalogo.frases_de_numero_de_empresa_gb,
                             datos::palabras_entre_contexto_y_codigo_gb, 6, i))
    return;
  empujar(p, p.palabras[i].inicio, p.palabras[i].fin, kCodigoDeEmpresa, 1);
}

void numero_de_iva(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra(p, i);
  if (!w.starts_with("GB") && !w.starts_with("XI")) return;
  const size_t inicio = p.palabras[i].inicio;
  const PiezasDeCodigo piezas = unir_trozos_de_codigo(p.texto, p.palabras, i, 4, 11);
  for (size_t k = piezas.cuantas; k-- > 0;) {
    const std::string_view candidato = piezas.texto(k + 1);
    if (candidato.size() != 11 || !son_cifras_ascii_de_largo(candidato.substr(2), 9, 9)) continue;
    const size_t ultima = piezas.piezas[k].ficha;
    const size_t fin = p.palabras[ultima].fin;
    if (!region_llana(p.texto.substr(inicio, fin - inicio))) continue;
    // A branch number after it: twelve digits in all, another scheme's number.
    if (ultima + 1 < p.palabras.size() && p.palabras[ultima + 1].inicio == fin + 1 && p.texto[fin] == ' ' &&
        son_cifras_ascii_de_largo(palabra(p, ultima + 1), 3, 3))
      return;
    if (frase_antes(p, inicio, {&p.catalogo.frases_de_iva_gb})) empujar(p, inicio, fin, kCodigoDeIva, 1);
    return;
  }
}

bool frase_de_referencia_guardada(const PasadaDeLasReglas& p, size_t i, bool britanica,
                                  RespuestasPorVentana* respuestas);

// Word i, which may be a reference code: whether a reference phrase stands before it, or
// before the skippable words before it.
// Out of line: the walk over every word with a digit keeps the insurance number's rule
// inline instead, which far more words enter.
[[gnu::noinline]] void referencia_tras_su_frase(PasadaDeLasReglas& p, size_t i, UltimaSaltable& ultima,
                                                RespuestasPorVentana& respuestas) {
  if (!frase_de_referencia_guardada(p, i, true, &respuestas) &&
      !codigo_tras_saltables(p.texto, &p, p.palabras[i].inicio, p.catalogo.frases_de_referencia_gb,
                             datos::palabras_entre_contexto_y_codigo_gb, 3, ultima, i))
    return;
  empujar(p, p.palabras[i].inicio, p.palabras[i].fin, kCodigoDeReferencia, 1);
}

// Asked of every word with a digit: the shape and the kept reading of the word turn most of
// them away here, inline, before any phrase is looked for.
inline void referencia_en_contexto(PasadaDeLasReglas& p, size_t i, UltimaSaltable& ultima,
                                   RespuestasPorVentana& respuestas) {
  if (!pasada::puede_ser_codigo_de_referencia(p, i) || !parece_codigo_de_referencia(p, i)) return;
  referencia_tras_su_frase(p, i, ultima, respuestas);
}

}  // namespace

namespace {

// `codigo_en_contexto_gb`, walking through the memory of the run whose text it reads when
// there is one.
// Walks back from `inicio` over up to `n` skippable words, asking for a phrase before each
// position reached, the first one only unless `desde_la_primera` is false.
[[gnu::always_inline]] inline bool codigo_tras_palabras(std::string_view texto, const PasadaDeLasReglas* pasada, size_t inicio,
                          const TablaDeFrases& frases, const TablaDeFrases& saltables, size_t n,
                          bool desde_la_primera, UltimaSaltable* ultima, size_t palabra) noexcept {
  size_t posicion = inicio;
  for (size_t saltadas = 0;; ++saltadas) {
    if ((saltadas > 0 || desde_la_primera) &&
        (pasada != nullptr ? frase_antes(*pasada, posicion, {&frases}) : frase_antes(texto, posicion, {&frases})))
      return true;
    if (saltadas >= n) return false;
    // The word just before: letters and digits, lower-cased, read back from the position.
    // Before the first position it is the word before in the run's list when that one is
    // plain ASCII letters and digits with no letter or digit after it: its bounds are known.
    size_t fin = posicion, comienzo = posicion;
    bool de_la_lista = false;
    uint8_t* guardada = nullptr;  // the answer kept by the word's number, when it is the list's word
    if (saltadas == 0 && pasada != nullptr && palabra != SIZE_MAX && palabra > 0 &&
        palabra < pasada->palabras.size() && pasada->formas.size() == pasada->palabras.size() &&
        pasada->palabras[palabra].inicio == posicion) {
      const TramoDePalabra a = pasada->palabras[palabra - 1];
      const FormaDePalabra f = pasada->formas[palabra - 1];
      constexpr uint16_t kLetrasYCifras = kRasgoCifra | kRasgoMayuscula | kRasgoMinuscula;
      if (f.largo > 0 && f.largo == a.fin - a.inicio && a.fin <= posicion &&
          (f.rasgos & kRasgosDeLosBytes & ~kLetrasYCifras) == 0 &&
          (a.inicio == 0 || !es_alfanumerico_ascii(texto[a.inicio - 1]))) {
        de_la_lista = true;
        for (size_t k = a.fin; k < posicion && de_la_lista; ++k) de_la_lista = !es_alfanumerico_ascii(texto[k]);
        if (de_la_lista) {
          if (f.largo > 32) return false;
          fin = a.fin;
          comienzo = a.inicio;
          if (ultima != nullptr && ultima->por_numero.hay() &&
              (ultima->tabla == nullptr || ultima->tabla == &saltables)) {
            ultima->tabla = &saltables;
            guardada = &ultima->por_numero.de(palabra - 1);
            if (*guardada == 1) return false;
            if (*guardada == 2) {
              posicion = comienzo;
              continue;
            }
          }
        }
      }
    }
    if (!de_la_lista) {
      while (fin > 0 && !es_alfanumerico_ascii(texto[fin - 1])) --fin;
      comienzo = fin;
      while (comienzo > 0 && fin - comienzo <= 32 && es_alfanumerico_ascii(texto[comienzo - 1])) --comienzo;
    }
    const auto no_saltable = [guardada] {
      if (guardada != nullptr) *guardada = 1;
      return false;
    };
    if (comienzo == fin || fin - comienzo > 32) return no_saltable();
    // The word is a one-token entry only if its first byte, lowered, and its length pass the
    // table's filters, which its look-up reads first: most words before a code fail them,
    // and are neither lowered nor looked up.
    const auto primera = static_cast<unsigned char>(texto[comienzo] | 0x20);
    if (((saltables.iniciales[primera >> 6] >> (primera & 63)) & 1) == 0 ||
        ((saltables.largos >> std::min<size_t>(fin - comienzo, 63)) & 1) == 0)
      return no_saltable();
    // Every byte of the word is an ASCII letter or digit, whose lower case is the byte with
    // bit 5 set (a digit has it already): eight bytes are lowered at a time.
    char minusculas[32];
    const size_t largo = fin - comienzo;
    size_t k = comienzo;
    if (std::endian::native == std::endian::little && largo <= UltimaSaltable::kLargoGuardado &&
        comienzo + 16 <= texto.size()) {
      // A short word is read as two halves of the text from its start, lowered and cut to
      // its length, the bytes past it left zero.
      uint64_t a, b;
      std::memcpy(&a, texto.data() + comienzo, 8);
      std::memcpy(&b, texto.data() + comienzo + 8, 8);
      const auto hasta = [](size_t n) { return n >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * n)) - 1; };
      a = (a | 0x2020202020202020ULL) & hasta(largo);
      b = largo > 8 ? (b | 0x2020202020202020ULL) & hasta(largo - 8) : 0;
      std::memcpy(minusculas, &a, 8);
      std::memcpy(minusculas + 8, &b, 8);
      k = fin;
    } else {
      std::memset(minusculas, 0, UltimaSaltable::kLargoGuardado);
    }
    for (; k + 8 <= fin; k += 8) {
      uint64_t ocho;
      std::memcpy(&ocho, texto.data() + k, 8);
      ocho |= 0x2020202020202020ULL;
      std::memcpy(minusculas + (k - comienzo), &ocho, 8);
    }
    for (; k < fin; ++k) minusculas[k - comienzo] = static_cast<char>(texto[k] | 0x20);
    const std::string_view ficha(minusculas, largo);
    const auto buscar = [&] { return buscar_frase_en_tabla(saltables, &ficha, 1); };
    if (ultima != nullptr && ultima->tabla == nullptr) ultima->tabla = &saltables;
    bool saltable;
    if (ultima != nullptr && ultima->tabla == &saltables && ficha.size() <= UltimaSaltable::kLargoGuardado) {
      uint64_t a, b;
      RespuestasPorClave::en_dos(minusculas, a, b);
      saltable = ultima->respuestas.de(a, b, buscar);
    } else {
      saltable = buscar();
    }
    if (!saltable) return no_saltable();
    if (guardada != nullptr) *guardada = 2;
    posicion = comienzo;
  }
}

bool codigo_en_contexto(std::string_view texto, const PasadaDeLasReglas* pasada, size_t inicio,
                        const TablaDeFrases& frases, const TablaDeFrases& saltables, size_t n, size_t palabra) noexcept {
  return codigo_tras_palabras(texto, pasada, inicio, frases, saltables, n, true, nullptr, palabra);
}

[[gnu::always_inline]] inline bool codigo_tras_saltables(std::string_view texto, const PasadaDeLasReglas* pasada, size_t inicio,
                           const TablaDeFrases& frases, const TablaDeFrases& saltables, size_t n,
                           UltimaSaltable& ultima, size_t palabra) noexcept {
  return codigo_tras_palabras(texto, pasada, inicio, frases, saltables, n, false, &ultima, palabra);
}

}  // namespace

namespace {

// `frase_de_referencia_antes`, its walk read back from `respuestas` when the same window was
// walked before: the answer depends on the window's bytes alone.
bool frase_de_referencia_guardada(const PasadaDeLasReglas& p, size_t i, bool britanica,
                                  RespuestasPorVentana* respuestas) {
  uint8_t& l = frases_de_referencia_de(p, i);
  if ((l & kLeida) == 0) {
    // The walk tries the same runs whatever tables it is given, so each table's answer is
    // the one a walk of its own would give; it stops once both are known.
    const auto caminar = [&] {
      const TablaDeFrases* const tablas[] = {&p.catalogo.frases_de_referencia_gb, &p.catalogo.frases_de_referencia_eeuu};
      uint8_t halladas = kLeida;
      recorrer_frases_del_texto(p, p.palabras[i].inicio, std::span<const TablaDeFrases* const>(tablas), halladas,
                                +[](uint8_t& h, size_t tabla) {
                                  h = static_cast<uint8_t>(h | (tabla == 0 ? kBritanica : kEstadounidense));
                                  return (h & (kBritanica | kEstadounidense)) == (kBritanica | kEstadounidense);
                                });
      return uint64_t{halladas};
    };
    l = static_cast<uint8_t>(respuestas != nullptr
                                 ? respuestas->responder(p.texto, p.palabras[i].inicio, 0, false, caminar)
                                 : caminar());
  }
  return (l & (britanica ? kBritanica : kEstadounidense)) != 0;
}

}  // namespace

bool caminar_frase_de_referencia_antes(const PasadaDeLasReglas& p, size_t i, bool britanica) {
  return frase_de_referencia_guardada(p, i, britanica, nullptr);
}

[[gnu::noinline]] void preparar_frases_de_referencia(const PasadaDeLasReglas& p) {
  p.frases_de_referencia_inglesas.assign(p.palabras.size(), 0);
}

bool codigo_en_contexto_gb(std::string_view texto, size_t inicio, const TablaDeFrases& frases,
                           const TablaDeFrases& saltables, size_t n) noexcept {
  return codigo_en_contexto(texto, nullptr, inicio, frases, saltables, n);
}

std::optional<size_t> codigo_postal_gb_en(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                          size_t i) noexcept {
  if (i >= palabras.size()) return std::nullopt;
  const std::string_view w = texto.substr(palabras[i].inicio, palabras[i].fin - palabras[i].inicio);
  // One word: the inward code is its last three characters.
  if (w.size() >= 5 && w.size() <= 7 && parte_interior(w.substr(w.size() - 3)) &&
      (parte_exterior(w.substr(0, w.size() - 3)) || w == "GIR0AA"))
    return palabras[i].fin;
  if (i + 1 >= palabras.size()) return std::nullopt;
  if (!parte_exterior(w) && w != "GIR") return std::nullopt;
  const std::string_view hueco = texto.substr(palabras[i].fin, palabras[i + 1].inicio - palabras[i].fin);
  if (!coincide_con_espacios_flexibles(hueco, " ")) return std::nullopt;
  const std::string_view interior =
      texto.substr(palabras[i + 1].inicio, palabras[i + 1].fin - palabras[i + 1].inicio);
  if (w == "GIR" ? interior != "0AA" : !parte_interior(interior)) return std::nullopt;
  return palabras[i + 1].fin;
}

bool permiso_de_residencia_gb_valido(std::string_view w) noexcept {
  if (w.size() != 13 || !son_cifras_ascii_de_largo(w.substr(1, 11), 11, 11)) return false;
  const auto valor = [](char c) -> int {
    if (es_cifra_ascii(c)) return c - '0';
    const size_t k = kAlfabetoDeResidencia.find(c);
    return k == std::string_view::npos ? -1 : static_cast<int>(k);
  };
  if (kAlfabetoDeResidencia.find(w[0]) == std::string_view::npos || valor(w[12]) < 0) return false;
  int suma = 0;
  for (size_t k = 2; k <= 13; ++k) suma += static_cast<int>(k) * valor(w[k - 1]);
  return kAlfabetoDeResidencia[static_cast<size_t>(suma % 23)] == w[0];
}

void buscar_identificadores_britanicos(PasadaDeLasReglas& p) {
  if (p.palabras.empty()) return;
  const bool con_formas = p.formas.size() == p.palabras.size();
  UltimaSaltable ultima(p.numeracion_hecha());
  RespuestasPorVentana antes_de_la_referencia(p);
  RespuestasPorVentana antes_del_numero_del_seguro(p);
  // The first tests of the insurance and VAT numbers, read here: nearly every word fails
  // them, and is not handed to either rule.
  const size_t n = p.palabras.size();
  const FormaDePalabra* const formas = con_formas ? p.formas.data() : nullptr;
  constexpr uint16_t kMarcasDelCodigo = kRasgoPunto | kRasgoGuion | kRasgoBarra;
  const auto puede_ser_del_seguro = [&](size_t i) {
    if (!con_formas) return true;
    // The number has six places for digits, and a word that opens it fills places in order:
    // one with more digits opens none.
    if ((formas[i].rasgos & kRasgoLetra) == 0 || formas[i].cifras > 6 || !forma_puede_abrir_codigo(formas[i], 9))
      return false;
    // The number's stretch holds letters, digits and spaces alone (`nueve_en_las_piezas`): a
    // word with a mark opens none.
    if ((formas[i].rasgos & kMarcasDelCodigo) != 0) return false;
    // Its six digits come from the five words joined at most: after a short word of letters
    // ("to", "a"), words with fewer digits between them join into no number, and a short
    // word of the prose, far from any digit, is not handed over.
    size_t cifras = 0;
    for (size_t k = i; k < n && k < i + 5 && cifras < 6; ++k) cifras += formas[k].cifras;
    if (cifras < 6) return false;
    // Nor from words that join into no nine letters and digits; a word of nine of them alone
    // makes them, as most numbers are written, without the walk over the words.
    return (formas[i].largo == 9 && (formas[i].rasgos & kRasgosDeLosBytes & ~(kRasgoLetra | kRasgoCifra)) == 0) ||
           nueve_en_las_piezas(p.formas, i);
  };
  const auto puede_ser_de_iva = [&](size_t i) {
    // "G" and "X" are capitals: the shape turns away a word that opens with none unread.
    if (con_formas && (p.formas[i].rasgos & kRasgoEmpiezaPorMayuscula) == 0) return false;
    const TramoDePalabra t = p.palabras[i];
    return t.fin > t.inicio && (p.texto[t.inicio] == 'G' || p.texto[t.inicio] == 'X');
  };
  // A word that may be neither number and holds no digit opens nothing below: those words
  // are passed over on their shapes, and a capitalised one on its first byte too, as only
  // the VAT number opens such a word, with a "G" or an "X".
  const TramoDePalabra* const palabras = p.palabras.data();
  const char* const bytes = p.texto.data();
  // Digits alone, as a group of a run of numbers, are one of these numbers only at its own
  // length, or a reference of a reference code's shape: any other group is passed over too.
  const auto abre_algo = [&](size_t k) {
    const FormaDePalabra& f = formas[k];
    if ((f.rasgos & kRasgoCifra) != 0)
      return !forma_solo_de_cifras(f) || f.largo == 8 || f.largo == 11 || f.largo == 13 || f.largo == 16 ||
             forma_de_codigo_de_referencia(f);
    // Without a digit, a word of letters opens the insurance number, never with a mark, or
    // the VAT number with its "G" or "X" below.
    if ((f.rasgos & kRasgoLetra) != 0 && (f.rasgos & kMarcasDelCodigo) == 0 && forma_puede_abrir_codigo(f, 9))
      return true;
    if ((f.rasgos & kRasgoEmpiezaPorMayuscula) == 0) return false;
    const char primera = bytes[palabras[k].inicio];
    return primera == 'G' || primera == 'X';
  };
  // A postcode opens with a capital, and its outward part holds a digit unless it is "GIR";
  // the word that opens it, the outward part or the whole code, is two to seven capitals
  // and digits. Every word that may open one is a word the walk below stops at, which notes
  // it there for the postcode walk after it, so that no second walk over the shapes finds
  // them again.
  const auto puede_abrir_el_codigo_postal = [&](size_t k) {
    const FormaDePalabra& f = formas[k];
    if ((f.rasgos & kRasgosDeLosBytes & ~(kRasgoMayuscula | kRasgoCifra)) != 0 || f.largo < 2 || f.largo > 7)
      return false;
    return (f.rasgos & kRasgoEmpiezaPorMayuscula) != 0 &&
           ((f.rasgos & kRasgoCifra) != 0 || (f.largo == 3 && palabra(p, k) == "GIR"));
  };
  std::vector<size_t> aperturas_postales;
  for (size_t i = 0; i < n; ++i) {
    if (formas != nullptr) {
      while (i < n && !abre_algo(i)) ++i;
      if (i == n) break;
      if (puede_abrir_el_codigo_postal(i)) aperturas_postales.push_back(i);
    }
    if (puede_ser_del_seguro(i)) numero_del_seguro_nacional(p, i, antes_del_numero_del_seguro);
    // The licence, court, claim, IHS, residence, Scottish and company numbers all hold a
    // digit in the word itself, and so does a reference.
    if (con_formas && (p.formas[i].rasgos & kRasgoCifra) == 0) {
      if (puede_ser_de_iva(i)) numero_de_iva(p, i);
      continue;
    }
    // Each of these numbers has a length of its own, a hyphen third or an opening capital,
    // all in the word's shape: a word is handed only to those its shape lets in. A group
    // of digits alone of any other length, and of no reference code's shape, was passed
    // over by the walk on its shape already.
    const uint32_t largo = con_formas ? p.formas[i].largo : 0;
    const uint16_t rasgos = con_formas ? p.formas[i].rasgos : uint16_t{0xFFFF};
    if (!con_formas || largo == 16) permiso_de_conducir(p, i);
    if ((rasgos & kRasgoGuion) != 0) codigo_con_prefijo(p, i);
    if (!con_formas || largo == 8) numero_de_demanda(p, i);
    if ((rasgos & kRasgoEmpiezaPorMayuscula) != 0) referencia_ihs(p, i);
    if (!con_formas || largo == 13) permiso_de_residencia(p, i);
    if (!con_formas || largo == 11) referencia_escocesa(p, i);
    if (!con_formas || largo == 8) numero_de_empresa(p, i);
    if (puede_ser_de_iva(i)) numero_de_iva(p, i);
    referencia_en_contexto(p, i, ultima, antes_de_la_referencia);
  }
  const auto codigo_postal = [&](size_t i) {
    const auto fin = codigo_postal_gb_en(p.texto, p.palabras, i);
    if (!fin || !frase_antes(p, p.palabras[i].inicio, {&p.catalogo.frases_de_codigo_postal_gb})) return;
    empujar(p, p.palabras[i].inicio, *fin, kCodigoPostal, 2);
  };
  if (formas != nullptr) {
    for (const size_t i : aperturas_postales) codigo_postal(i);
  } else {
    for (size_t i = 0; i < n; ++i) codigo_postal(i);
  }
}

void buscar_matriculas_britanicas(PasadaDeLasReglas& p) {
  const size_t n = p.palabras.size();
  const FormaDePalabra* const formas = p.formas.size() == n ? p.formas.data() : nullptr;
  // The plate's two digits come from its two words at most, and the joiner gives at most
  // one character for each byte of the two: a word without a digit before one without, and
  // two short words, as "et 02", give no plate and are passed over on their shapes, in the
  // walk's own loop.
  const auto puede_abrir = [](const FormaDePalabra& f) { return forma_puede_abrir_codigo(f, 7); };
  // The joiner takes whole words, all their letters and digits: the plate's seven are the
  // word's own or the two words' together. A word holds at least its digits and a letter if
  // it has one, and at most its bytes but one where it has a mark; a word with any other
  // byte is not joined. Where neither count can be seven, as for a short word before a long
  // number ("No. 1234567"), the word is not joined at all.
  const auto siete_posibles = [formas, n](size_t k) {
    constexpr uint16_t kMarcas = kRasgoPunto | kRasgoGuion | kRasgoBarra;
    const auto al_menos = [](const FormaDePalabra& f) {
      return size_t{f.cifras} + ((f.rasgos & kRasgoLetra) != 0 ? 1 : 0);
    };
    const auto a_lo_sumo = [](const FormaDePalabra& f) {
      return size_t{f.largo} - ((f.rasgos & kMarcas) != 0 ? 1 : 0);
    };
    const FormaDePalabra f = formas[k];
    if (al_menos(f) <= 7 && a_lo_sumo(f) >= 7) return true;
    if (k + 1 >= n) return false;
    const FormaDePalabra g = formas[k + 1];
    if ((g.rasgos & kRasgosDeLosBytes & ~(kRasgoLetra | kRasgoCifra | kMarcas)) != 0) return false;
    return al_menos(f) + al_menos(g) <= 7 && a_lo_sumo(f) + a_lo_sumo(g) >= 7;
  };
  const auto abre_aqui = [formas, n, &siete_posibles](size_t k) {
    const bool con_siguiente = k + 1 < n;
    if ((formas[k].rasgos & kRasgoCifra) == 0 && (!con_siguiente || (formas[k + 1].rasgos & kRasgoCifra) == 0))
      return false;
    return formas[k].largo + (con_siguiente ? formas[k + 1].largo : 0) >= 7 && siete_posibles(k);
  };
  for (size_t i = 0; i < n; ++i) {
    if (formas != nullptr) {
      while ((i = pasada::siguiente_forma(formas, i, n, puede_abrir)) < n && !abre_aqui(i)) ++i;
      if (i == n) break;
    }
    // The word's bytes are read last, once its shape and its neighbour's have let it through.
    if (!puede_abrir_codigo(palabra(p, i), "LL99LLL")) continue;
    const PiezasDeCodigo piezas = unir_trozos_de_codigo(p.texto, p.palabras, i, 2, 7);
    for (size_t k = piezas.cuantas; k-- > 0;) {
      const std::string_view c = piezas.texto(k + 1);
      if (c.size() != 7) continue;
      // The joiner gives capitals; two letters, two digits, three letters.
      if (!son_mayusculas_ascii(c.substr(0, 2)) || !son_cifras_ascii(c.substr(2, 2)) ||
          !son_mayusculas_ascii(c.substr(4)))
        continue;
      if (frase_de_tabla_antes(p.texto, p.palabras[i].inicio, p.catalogo.frases_de_matricula_gb))
        empujar(p, p.palabras[i].inicio, p.palabras[piezas.piezas[k].ficha].fin, kCodigoGenerico, 1);
      break;
    }
  }
}

}  // namespace motor::paises
