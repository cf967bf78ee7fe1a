// Two stages of the rule orchestrator that every text goes through whatever its packs:
//
// - labelled references, vehicle numbers and short codes: reference-shaped words after
//   reference wording (taking in a short capital label glued on with a colon, "INV:..."),
//   then one walk over the words for vehicle identification numbers with their check
//   character, codes of six to nine characters after a document label, and customs
//   numbers that begin with their country's code, then short codes of letters and digits
//   of up to three words;
// - organisation identifiers, mistyped IBANs and written dates: the scan for identifiers
//   with separators, the identifiers that follow the GB-COH and GB-PPON prefixes of the
//   organisation registers, IBAN-shaped strings whose check fails after number wording (a
//   typing slip still leaves a person's account in the text), and dates after date wording.
//
// None of these carries a country; each only appends spans to the run's list.

#include <algorithm>
#include <array>
#include <cstddef>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/letras_ascii.h"
#include "motor/texto/velo.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/independientes/bastidores_y_registros.h"
#include "motor/reglas/independientes/busqueda_de_cifras.h"
#include "motor/reglas/independientes/fechas_escritas.h"
#include "motor/reglas/independientes/formas_de_codigo.h"
#include "motor/reglas/independientes/identificadores_con_separadores.h"
#include "motor/reglas/independientes/listas_de_numero.h"
#include "motor/reglas/independientes/reconocedores_independientes.h"
#include "motor/reglas/independientes/respuestas_por_palabra.h"
#include "motor/reglas/independientes/ventanas_de_cifras.h"
#include "motor/reglas/transversales/busqueda_de_literales.h"
#include "motor/reglas/reconocedores/lector_de_iban.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"
#include "motor/reglas/paises/respuestas_por_ventana.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// Word k of the run. The run's words lie on its text's character boundaries, checked once
// when their shapes were taken: they are read as they stand.
std::string_view palabra_de(const PasadaDeLasReglas& p, size_t k) noexcept {
  const TramoDePalabra w = p.palabras[k];
  return std::string_view(p.texto.data() + w.inicio, w.fin - w.inicio);
}

void empujar(PasadaDeLasReglas& p, size_t inicio, size_t fin, uint8_t categoria, uint8_t confianza = 1) {
  p.tramos.push_back({inicio, fin, categoria, confianza, 0});
}

// Whether a phrase of one of the tables stands in the window that ends at `posicion` of the
// run's text.
bool contexto_antes(const PasadaDeLasReglas& p, size_t posicion, std::span<const TablaDeFrases* const> tablas) noexcept {
  return hay_frase_antes(p, posicion, tablas);
}

bool contexto_antes(const PasadaDeLasReglas& p, size_t posicion, const TablaDeFrases& tabla) noexcept {
  const TablaDeFrases* const tablas[] = {&tabla};
  return contexto_antes(p, posicion, tablas);
}

// `contexto_antes` over one table, kept by the bytes of the window before the place: the
// answer depends on those bytes alone, and a text that repeats its lines asks it of the
// same bytes again and again. `pregunta` tells the questions of one walk apart.
bool contexto_guardado(RespuestasPorVentana& respuestas, const PasadaDeLasReglas& p, size_t posicion,
                       uint32_t pregunta, const TablaDeFrases& tabla) noexcept {
  return respuestas.responder(p.texto, posicion, pregunta, false,
                              [&] { return uint64_t{contexto_antes(p, posicion, tabla)}; }) != 0;
}

// ---- Labelled references ----------------------------------------------------------------

void referencias_con_rotulo(PasadaDeLasReglas& p) {
  // No reference is written without a digit, nor in a shape of no code: the word shapes,
  // when the run made them, say so of most words without reading them.
  const size_t n = p.palabras.size();
  const FormaDePalabra* const formas = p.formas.size() == n ? p.formas.data() : nullptr;
  const bool sin_cifra = ninguna_frase_acaba_en_cifra(p.catalogo.frases_de_referencia);
  CifrasAntes cifras_antes(p.texto);
  RespuestasPorVentana antes_de_la_referencia(p);
  // The numbers with context walk before nearly every word walked at here over the joint
  // list of number tables, and the labelled codes before many over the generic labels: one
  // walk over that list, the reference table and those labels, after it, answers all three,
  // and the answers of the list and the labels are kept for them. A walk never stops at a
  // hit, so each table is found as a walk of its own would find it.
  const ListaConjuntaDeNumeros lista = lista_conjunta_de_numeros(p.catalogo, p.mascara_de_paquetes);
  static_assert(kMaximoDeListasDeNumero + 2 <= 64, "each table of the walk is named by a bit");
  std::array<const TablaDeFrases*, kMaximoDeListasDeNumero + 2> juntas{};
  const bool con_la_lista = !lista.sin_paquetes();
  const size_t de_la_referencia = lista.cuantas, del_rotulo = lista.cuantas + 1;
  std::copy(lista.tablas.begin(), lista.tablas.begin() + lista.cuantas, juntas.begin());
  juntas[de_la_referencia] = &p.catalogo.frases_de_referencia;
  juntas[del_rotulo] = &p.catalogo.rotulos_de_numero_generico;
  std::optional<TablasPorUltima> indice;  // read for the tables' last words at the first walk
  // About one word in six of a text of codes is walked at: room is made at once for more.
  p.frases_ante_las_referencias.clear();
  if (con_la_lista) p.frases_ante_las_referencias.reserve(n / 4 + 16);
  const auto hay_referencia = [&](size_t i, size_t inicio) {
    if (!con_la_lista) return contexto_guardado(antes_de_la_referencia, p, inicio, 0, p.catalogo.frases_de_referencia);
    const uint64_t halladas = antes_de_la_referencia.responder(p.texto, inicio, 0, false, [&] {
      if (!indice) indice.emplace(std::span<const TablaDeFrases* const>(juntas.data(), del_rotulo + 1));
      uint64_t h = 0;
      recorrer_frases_del_texto(p, inicio, *indice, h, anotar_tabla_encontrada);
      return h;
    });
    const uint64_t de_la_lista = (uint64_t{1} << de_la_referencia) - 1;
    p.frases_ante_las_referencias.push_back({i, inicio, halladas & de_la_lista, ((halladas >> del_rotulo) & 1) != 0});
    return ((halladas >> de_la_referencia) & 1) != 0;
  };
  for (size_t i = 0; i < n; ++i) {
    // Most words hold no digit: that bit alone turns them away.
    if (formas != nullptr && (i = pasada::siguiente_forma(formas, i, n, [](const FormaDePalabra& f) {
                                return forma_con_cifra(f) && forma_de_codigo_de_referencia(f);
                              })) == n)
      break;
    const std::string_view w = palabra_de(p, i);
    // The eighteen-character code is told first by its length, inline.
    if (!parece_codigo_de_referencia(p, i) || (w.size() == 18 && codigo_de_dieciocho_caracteres(w))) continue;
    const size_t inicio = inicio_con_rotulo_de_mayusculas(p.texto, p.palabras[i].inicio);
    if (sin_cifra && cifras_antes.solo_cifras_antes(inicio)) continue;
    if (hay_referencia(i, inicio)) empujar(p, inicio, p.palabras[i].fin, categoria::kReferencia);
  }
}

// ---- The walk for vehicle numbers, labelled codes and customs numbers ---------------------

bool codigo_de_seis_a_nueve(std::string_view w) noexcept {
  if (w.size() < 6 || w.size() > 9) return false;
  return std::all_of(w.begin(), w.end(), es_alfanumerico_ascii) && std::any_of(w.begin(), w.end(), es_cifra_ascii);
}

// Whether the keyword of the customs numbers stands, in any case, in the 32 bytes before
// `inicio`. The keyword lives veiled: it is unveiled into four bytes for the search alone
// and wiped right after it.
bool palabra_clave_del_prefijo_antes(std::string_view texto, size_t inicio) noexcept {
  const size_t desde = inicio > 32 ? inicio - 32 : 0;
  const std::string_view ventana = texto.substr(desde, inicio - desde);
  const ListaVelada& lista = datos::palabra_clave_del_prefijo_de_pais;
  if (ventana.size() < 4 || lista.cuantas == 0 || lista.largos[0] != 4) return false;
  std::array<char, 4> clave{};
  EstadoDelVelo velo(lista.clave);
  desvelar_texto(
      velo, std::span<const uint8_t>(lista.datos, lista.largo_total), 0, 4,
      [](std::string_view t, void* destino) {
        if (t.size() == 4) std::memcpy(destino, t.data(), 4);
      },
      clave.data());
  const auto igual = [&](size_t k) {
    for (size_t j = 0; j < 4; ++j)
      if (a_minuscula_ascii(ventana[k + j]) != a_minuscula_ascii(clave[j])) return false;
    return true;
  };
  bool hallada = false;
  for (size_t k = 0; k + 4 <= ventana.size() && !hallada; ++k) hallada = igual(k);
  volatile char* borrar = clave.data();
  for (size_t j = 0; j < clave.size(); ++j) borrar[j] = 0;
  return hallada;
}

// Whether no entry of the list begins with an ASCII digit, asked of each list once.
bool sin_entradas_que_abren_con_cifra(const ListaVelada& lista) noexcept {
  for (uint64_t k = 0; k < lista.cuantas; ++k)
    for (char d = '0'; d <= '9'; ++d)
      if (entrada_velada_empieza_por(lista, k, std::string_view(&d, 1))) return false;
  return true;
}

// Whether the label search behind fillers (`rotulo_antes_con_relleno`) is sure to find
// nothing at `inicio`: the bytes before it are a bare stretch of digits (ventanas_de_cifras.h)
// in which the last run of digits begins, after some other byte, within the stretch. The
// walk there then reads digits alone, the word behind the gap is that run, which no filler
// list holds when none of their entries opens with a digit, and the byte before the gap is
// no letter, so no lower-case word leads to another label. In a long list of numbers each
// number asks this of the one before it.
bool sin_rotulo_tras_cifras(std::string_view t, size_t inicio, CifrasAntes& cifras) noexcept {
  if (!cifras.solo_cifras_antes(inicio)) return false;
  const size_t limite = inicio > CifrasAntes::kVentana ? inicio - CifrasAntes::kVentana : 0;
  size_t fin = inicio;
  while (fin > limite && !es_cifra_ascii(t[fin - 1])) --fin;
  if (fin == limite) return false;
  const size_t desde = inicio_de_las_cifras(t, limite, fin);
  return desde > limite || desde == 0;
}

void bastidores_codigos_y_registros(PasadaDeLasReglas& p) {
  const CatalogoDeReglas& c = p.catalogo;
  static const bool rellenos_sin_cifras = sin_entradas_que_abren_con_cifra(datos::rellenos_de_rotulo) &&
                                          sin_entradas_que_abren_con_cifra(datos::rellenos_de_rotulo_menores);
  const bool rotulos_sin_cifras = rellenos_sin_cifras && ninguna_frase_acaba_en_cifra(c.rotulos_de_numero_generico);
  CifrasAntes cifras_antes(p.texto);
  RespuestasPorVentana antes_del_codigo(p);
  enum : uint32_t { kTrasVehiculo, kTrasPrefijoDePais, kTrasRotulo };
  // Each of the three shapes has six to seventeen bytes and a digit: the word shapes, when
  // the run made them, turn most words away without reading them.
  const size_t n = p.palabras.size();
  const FormaDePalabra* const formas = p.formas.size() == n ? p.formas.data() : nullptr;
  const auto puede_serlo = [](const FormaDePalabra& f) { return f.cifras != 0 && f.largo >= 6 && f.largo <= 17; };
  // The labelled references walked over the generic labels right before most of these words.
  const std::vector<PasadaDeLasReglas::FrasesAnteUnaReferencia>& leidas = p.frases_ante_las_referencias;
  size_t leida = 0;
  for (size_t i = 0; i < n; ++i) {
    if (formas != nullptr && (i = pasada::siguiente_forma(formas, i, n, puede_serlo)) == n) break;
    const std::string_view w = palabra_de(p, i);
    const size_t inicio = p.palabras[i].inicio, fin = p.palabras[i].fin;
    // Each shape's length and the registry number's two opening capitals are read here, inline:
    // most words are none of them, and are not handed to the checks.
    if (w.size() == 17 && bastidor_con_cifra_de_control(w) &&
        contexto_guardado(antes_del_codigo, p, inicio, kTrasVehiculo, c.frases_de_numero_de_vehiculo))
      empujar(p, inicio, fin, categoria::kBastidor);
    // Six to nine ASCII letters and digits with a digit: the shape says so when the run made it.
    const bool seis_a_nueve =
        formas != nullptr
            ? w.size() >= 6 && w.size() <= 9 &&
                  (formas[i].rasgos & kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoMayuscula | kRasgoMinuscula)) == 0
            : codigo_de_seis_a_nueve(w);
    if (seis_a_nueve && !(rotulos_sin_cifras && sin_rotulo_tras_cifras(p.texto, inicio, cifras_antes))) {
      while (leida < leidas.size() && leidas[leida].palabra < i) ++leida;
      const bool ya_leida = leida < leidas.size() && leidas[leida].palabra == i && leidas[leida].posicion == inicio;
      if (ya_leida ? rotulo_antes_con_relleno(p, inicio, c, antes_del_codigo, kTrasRotulo, leidas[leida].rotulo)
                   : rotulo_antes_con_relleno(p, inicio, c, antes_del_codigo, kTrasRotulo))
        empujar(p, inicio, fin, categoria::kPasaporte);
    }
    if (w.size() >= 9 && es_mayuscula_ascii(w[0]) && es_mayuscula_ascii(w[1]) &&
        forma_de_registro_con_prefijo_de_pais(w) && palabra_clave_del_prefijo_antes(p.texto, inicio) &&
        contexto_guardado(antes_del_codigo, p, inicio, kTrasPrefijoDePais, c.frases_de_numero_con_prefijo_de_pais))
      empujar(p, inicio, fin, categoria::kNifIva);
  }
}

// ---- Short codes ------------------------------------------------------------------------

// What a short code candidate has gathered so far, its separators left out.
struct CodigoCorto {
  size_t alfanumericos = 0;
  size_t guiones = 0;
  size_t letras = 0;
  size_t cifras = 0;
  bool minuscula = false;
  bool ajeno = false;  // a byte other than "-", an ASCII letter or a digit

  void anadir(std::string_view w) noexcept {
    for (char ch : w) {
      if (ch == '-') {
        ++guiones;
      } else if (es_cifra_ascii(ch)) {
        ++cifras;
        ++alfanumericos;
      } else if (es_mayuscula_ascii(ch) || es_minuscula_ascii(ch)) {
        ++letras;
        ++alfanumericos;
        minuscula = minuscula || es_minuscula_ascii(ch);
      } else {
        ajeno = true;
      }
    }
  }
  // The same from the word's shape, for a word of digits and ASCII letters alone: its digits
  // are counted, its letters are the rest.
  void anadir_sin_guiones(const FormaDePalabra& f) noexcept {
    alfanumericos += f.largo;
    cifras += f.cifras;
    letras += f.largo - f.cifras;
    minuscula = minuscula || (f.rasgos & kRasgoMinuscula) != 0;
  }
  bool aceptable(size_t palabras) const noexcept {
    return alfanumericos >= 5 && alfanumericos <= 8 && !ajeno && guiones < 3 && letras >= 1 && cifras >= 2 &&
           (palabras == 1 || !minuscula);
  }
};

// Only one hyphen or one space (of any width) joins the words of a short code.
bool une_un_codigo_corto(std::string_view hueco) noexcept {
  return hueco == "-" || coincide_con_espacios_flexibles(hueco, " ");
}

// The first word from `desde` on, short of `n`, whose shape counts a digit; `n` when none
// does. Out of line, so that the short code walk stays small enough to be inlined.
[[gnu::noinline]] size_t primera_con_cifra(const FormaDePalabra* formas, size_t desde, size_t n) noexcept {
  while (desde < n && formas[desde].cifras == 0) ++desde;
  return desde;
}

// The same for the first word whose shape holds a letter.
[[gnu::noinline]] size_t primera_con_letra(const FormaDePalabra* formas, size_t desde, size_t n) noexcept {
  while (desde < n && (formas[desde].rasgos & kRasgoLetra) == 0) ++desde;
  return desde;
}

void codigos_cortos(PasadaDeLasReglas& p) {
  const TablaDeFrases& frases = p.catalogo.frases_de_codigo_corto;
  const bool sin_cifra = ninguna_frase_acaba_en_cifra(frases);
  CifrasAntes cifras_antes(p.texto);
  RespuestasPorVentana antes_del_codigo(p);
  // A first word with a byte other than "-", a letter or a digit, or with a small letter
  // and fewer than two digits, opens no code: the word shapes, when the run made them, say
  // so of most words without reading them.
  constexpr uint16_t kAjenos = kRasgoNoAscii | kRasgoArroba | kRasgoPunto | kRasgoBarra | kRasgoOtro;
  const bool con_formas = p.formas.size() == p.palabras.size();
  const size_t n = p.palabras.size();
  // Nor does a first word of more than eight letters and digits, or of more than ten bytes
  // with a hyphen, which holds three hyphens or more than eight letters and digits: a code
  // gathers both only ever more.
  const auto puede_abrir = [](const FormaDePalabra& f) {
    return (f.rasgos & kAjenos) == 0 && ((f.rasgos & kRasgoMinuscula) == 0 || f.cifras >= 2) &&
           f.largo <= 8u + ((f.rasgos & kRasgoGuion) != 0 ? 2u : 0u);
  };
  // The first word from one looked at on that holds a digit, once a word without one asked.
  size_t con_cifra = 0;
  size_t con_letra = 0;  // the same for a word with a letter
  for (size_t s = 0; s < n; ++s) {
    if (con_formas) {
      if ((s = pasada::siguiente_forma(p.formas.data(), s, n, puede_abrir)) == n) break;
      // A code holds a letter and two digits, gathered from its up to three words: words
      // that hold no letter among them, or fewer than two digits, make none, however joined.
      // A code of several words has no small letter and no foreign byte, so a later word
      // with one ends every candidate that may pass, and adds nothing to them.
      uint16_t rasgos = 0;
      size_t cifras = 0;
      for (size_t k = s; k < p.palabras.size() && k < s + 3; ++k) {
        if (k > s && (p.formas[k].rasgos & (kAjenos | kRasgoMinuscula)) != 0) break;
        rasgos |= p.formas[k].rasgos;
        cifras += p.formas[k].cifras;
      }
      if ((rasgos & kRasgoLetra) == 0 || cifras < 2) {
        // Nor does any word of a run without a digit but the last two before the next digit:
        // they are passed over, each shape read once.
        // So are those of a run without a letter, as a list of numbers is; elsewhere one of
        // the three words after this one mostly has a letter, and the next is not looked for.
        size_t hasta = s;
        if (cifras == 0) {
          if (con_cifra < s) con_cifra = primera_con_cifra(p.formas.data(), s, n);
          if (con_cifra >= s + 3) hasta = con_cifra - 3;
        }
        if ((rasgos & kRasgoLetra) == 0 && s + 3 < n &&
            ((p.formas[s + 1].rasgos | p.formas[s + 2].rasgos | p.formas[s + 3].rasgos) & kRasgoLetra) == 0) {
          if (con_letra < s) con_letra = primera_con_letra(p.formas.data(), s, n);
          if (con_letra >= s + 3) hasta = std::max(hasta, con_letra - 3);
        }
        s = hasta;
        continue;
      }
    }
    CodigoCorto codigo;
    std::optional<size_t> ultima;  // the last word of the longest accepted candidate
    for (size_t k = s; k < p.palabras.size() && k < s + 3; ++k) {
      if (k > s) {
        const size_t a = p.palabras[k - 1].fin, b = p.palabras[k].inicio;
        if (!une_un_codigo_corto(p.texto.substr(a, b - a))) break;
      }
      // A word of digits and letters alone is counted from its shape; one with a byte other
      // than those and "-" makes the code fail at once, whatever its counts.
      if (con_formas && (p.formas[k].rasgos & (kAjenos | kRasgoGuion)) == 0)
        codigo.anadir_sin_guiones(p.formas[k]);
      else if (con_formas && (p.formas[k].rasgos & kAjenos) != 0)
        codigo.ajeno = true;
      else
        codigo.anadir(palabra_de(p, k));
      if (codigo.aceptable(k - s + 1)) ultima = k;
      // No longer candidate can pass: a code of several words is written without small
      // letters, and what the words gathered only grows.
      if (codigo.ajeno || codigo.alfanumericos > 8 || codigo.minuscula) break;
    }
    if (ultima && !(sin_cifra && cifras_antes.solo_cifras_antes(p.palabras[s].inicio)) &&
        contexto_guardado(antes_del_codigo, p, p.palabras[s].inicio, 0, frases))
      empujar(p, p.palabras[s].inicio, p.palabras[*ultima].fin, categoria::kIdentificador);
  }
}

// ---- Organisation identifiers -----------------------------------------------------------

struct IdentificadorDeOrganismo {
  std::string_view prefijo;
  size_t largo;
};

// The registers of organisation identifiers: Companies House numbers and the UK public
// procurement identifiers.
constexpr IdentificadorDeOrganismo kIdentificadoresDeOrganismo[] = {
    {"GB-COH", 8},
    {"GB-PPON", 14},
};

// What the prefixes of the registers open with: no prefix overlaps itself, and each is found
// where this is.
constexpr std::string_view kComienzoDeLosPrefijos = "GB-";
static_assert(!se_solapa_consigo(kComienzoDeLosPrefijos) &&
              std::all_of(std::begin(kIdentificadoresDeOrganismo), std::end(kIdentificadoresDeOrganismo),
                          [](const IdentificadorDeOrganismo& e) {
                            return e.prefijo.starts_with(kComienzoDeLosPrefijos) && !se_solapa_consigo(e.prefijo);
                          }));

void identificadores_de_organismo(PasadaDeLasReglas& p) {
  const std::string_view t = p.texto;
  // The text is searched once for the prefixes' common start; the identifiers of each
  // register are pushed in turn, as a search per prefix would push them.
  std::array<std::vector<size_t>, std::size(kIdentificadoresDeOrganismo)> hallados;
  for (size_t k = t.find(kComienzoDeLosPrefijos); k != std::string_view::npos;
       k = t.find(kComienzoDeLosPrefijos, k + kComienzoDeLosPrefijos.size()))
    for (size_t r = 0; r < hallados.size(); ++r)
      if (t.substr(k).starts_with(kIdentificadoresDeOrganismo[r].prefijo)) hallados[r].push_back(k);
  for (size_t r = 0; r < hallados.size(); ++r) {
    const IdentificadorDeOrganismo& e = kIdentificadoresDeOrganismo[r];
    for (const size_t k : hallados[r]) {
      const size_t tras = k + e.prefijo.size();
      if (tras >= t.size() || (t[tras] != ' ' && t[tras] != '-')) continue;
      const size_t inicio = tras + 1;
      size_t fin = inicio;
      while (fin < t.size() && (es_alfanumerico_ascii(t[fin]) || t[fin] == '-')) ++fin;
      if (fin - inicio != e.largo) continue;
      const std::string_view id = t.substr(inicio, fin - inicio);
      const size_t guiones = static_cast<size_t>(std::count(id.begin(), id.end(), '-'));
      if (e.largo == 8 ? guiones != 0 : guiones != 2) continue;
      empujar(p, inicio, fin, categoria::kIdentificador, 2);
    }
  }
}

// ---- Mistyped IBANs -----------------------------------------------------------------------

#if defined(__SSE2__)
// One bit per place of the sixteen from `p` that opens two capitals and two digits, read
// from the nineteen bytes there: a byte is in a range when what it lies past the range's
// first byte (bytes below it wrap round to large values) is no more than the range's width.
inline unsigned comienzos_de_iban_en_dieciseis(const char* p) noexcept {
  const auto fuera = [](const char* d, char menor, char mayor) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    return _mm_subs_epu8(_mm_sub_epi8(v, _mm_set1_epi8(menor)), _mm_set1_epi8(static_cast<char>(mayor - menor)));
  };
  const __m128i alguno_fuera = _mm_or_si128(_mm_or_si128(fuera(p, 'A', 'Z'), fuera(p + 1, 'A', 'Z')),
                                            _mm_or_si128(fuera(p + 2, '0', '9'), fuera(p + 3, '0', '9')));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(alguno_fuera, _mm_setzero_si128())));
}
#endif

void ibanes_mal_escritos(PasadaDeLasReglas& p) {
  const ListaDeNumeroPorPaquete listas = listas_de_numero_por_paquete(p.catalogo, p.mascara_de_paquetes);
  if (listas.cuantas == 0) return;
  const std::string_view t = p.texto;
  // Whether an IBAN checks out depends on its characters alone, and a text that repeats one
  // is spared checking it again: the last one read and its answer are kept.
  char ultimo[34];
  uint8_t largo_del_ultimo = 0;
  bool ultimo_valido = false;
  const auto valido = [&](const char* compacto, uint8_t largo) {
    if (largo != largo_del_ultimo || std::memcmp(compacto, ultimo, largo) != 0) {
      std::memcpy(ultimo, compacto, largo);
      largo_del_ultimo = largo;
      ultimo_valido = iban_valido(std::string_view(compacto, largo));
    }
    return ultimo_valido;
  };
  // The reading of an IBAN hangs on the bytes from its start to a few past its end alone (a
  // separator or the byte after the number is read there, never further), so a text that
  // repeats one is spared reading it again: the bytes the last one was read from, while they
  // lie whole inside the text, and what was read are kept, and the same bytes give the same.
  constexpr size_t kTrasElFin = 8;
  const char* leidos = nullptr;
  size_t largo_leido = 0;
  IbanEnElSitio leido{};
  char compacto_leido[34];
  const auto leer_repetido = [&](size_t desde, char (&compacto)[34]) -> std::optional<IbanEnElSitio> {
    if (largo_leido != 0 && desde + largo_leido <= t.size() &&
        std::memcmp(t.data() + desde, leidos, largo_leido) == 0) {
      std::memcpy(compacto, compacto_leido, leido.largo);
      return IbanEnElSitio{desde + largo_leido - kTrasElFin, leido.largo};
    }
    const std::optional<IbanEnElSitio> nuevo = leer_iban_en(t, desde, compacto);
    if (nuevo && nuevo->fin + kTrasElFin <= t.size()) {
      leidos = t.data() + desde;
      largo_leido = nuevo->fin - desde + kTrasElFin;
      leido = *nuevo;
      std::memcpy(compacto_leido, compacto, nuevo->largo);
    }
    return nuevo;
  };
  for (size_t q = 0; q + 4 <= t.size();) {
    // An IBAN opens with a capital: the bytes before the next capital among eight open none,
    // and are passed at once. Their high bits are set aside first, so no byte carries into
    // the next.
    // Where nineteen bytes remain, the four bytes of each of sixteen starts are read at once
    // in four vector loads; most blocks open no IBAN and are passed on them.
#if defined(__SSE2__)
    if (q + 19 <= t.size()) {
      const unsigned comienzos = comienzos_de_iban_en_dieciseis(t.data() + q);
      if (comienzos == 0) {
        q += 16;
        continue;
      }
      q += static_cast<size_t>(std::countr_zero(comienzos));
    } else
#endif
    // Where eleven bytes remain, the four of each of the eight starts are read at once: two
    // capitals, then two digits, each from the eight bytes that begin one to three later.
    if (std::endian::native == std::endian::little && q + 11 <= t.size()) {
      const auto entre = [&](size_t desde, char menor, char mayor) {
        uint64_t ocho;
        std::memcpy(&ocho, t.data() + desde, 8);
        return ascii_entre(ocho, static_cast<unsigned char>(menor), static_cast<unsigned char>(mayor));
      };
      // Most blocks hold no capital: they are passed on the first read alone.
      uint64_t comienzos = entre(q, 'A', 'Z');
      if (comienzos != 0) comienzos &= entre(q + 1, 'A', 'Z') & entre(q + 2, '0', '9') & entre(q + 3, '0', '9');
      if (comienzos == 0) {
        q += 8;
        continue;
      }
      q += static_cast<size_t>(std::countr_zero(comienzos)) / 8;
    } else if (std::endian::native == std::endian::little && q + 8 <= t.size()) {
      uint64_t ocho;
      std::memcpy(&ocho, t.data() + q, 8);
      const uint64_t capitales = ascii_entre(ocho, 'A', 'Z');
      if (capitales == 0) {
        q += 8;
        continue;
      }
      q += static_cast<size_t>(std::countr_zero(capitales)) / 8;
      if (q + 4 > t.size()) break;
    }
    if (!es_mayuscula_ascii(t[q]) || !es_mayuscula_ascii(t[q + 1]) || !es_cifra_ascii(t[q + 2]) || !es_cifra_ascii(t[q + 3]) ||
        alfanumerico_antes(t, q)) {
      ++q;
      continue;
    }
    char compacto[34];
    const std::optional<IbanEnElSitio> candidato = leer_repetido(q, compacto);
    // A number whose check holds is the IBAN recogniser's.
    if (!candidato || valido(compacto, candidato->largo)) {
      ++q;
      continue;
    }
    if (contexto_antes(p, q, listas.vista())) {
      empujar(p, q, candidato->fin, categoria::kPendiente);
      q = candidato->fin;
    } else {
      ++q;
    }
  }
}

// ---- Written dates ------------------------------------------------------------------------

bool hueco_es(const PasadaDeLasReglas& p, size_t i, std::string_view literal) noexcept {
  const size_t a = p.palabras[i].fin, b = p.palabras[i + 1].inicio;
  return p.texto.substr(a, b - a) == literal;
}

// Whether four ASCII digits stand in a row somewhere in `w`: a date written whole holds its
// year so, as a piece of its own.
bool cuatro_cifras_seguidas(std::string_view w) noexcept {
  size_t seguidas = 0;
  for (const char c : w) {
    seguidas = es_cifra_ascii(c) ? seguidas + 1 : 0;
    if (seguidas == 4) return true;
  }
  return false;
}

// `es_fecha_numerica_escrita` for a word of ASCII bytes, read in one pass without a list of
// its pieces: three runs of digits between "/", "-" or ".", each valued with the same
// ceiling, then the same three orders of year, month and day.
bool fecha_numerica_escrita_ascii(std::string_view w) noexcept {
  if (w.size() < 5 || !es_cifra_ascii(w[0])) return false;
  uint32_t v[3] = {};
  size_t pieza = 0, largo = 0;
  for (const char c : w) {
    if (c == '/' || c == '-' || c == '.') {
      if (largo == 0 || ++pieza == 3) return false;
      largo = 0;
      continue;
    }
    if (!es_cifra_ascii(c)) return false;
    uint32_t& x = v[pieza];
    x = x >= 100000 ? x : x * 10 + static_cast<uint32_t>(c - '0');
    ++largo;
  }
  if (pieza != 2 || largo == 0) return false;
  const auto anio = [](uint32_t x) { return x >= 1900 && x <= 2030; };
  const auto mes = [](uint32_t x) { return x >= 1 && x <= 12; };
  const auto dia = [](uint32_t x) { return x >= 1 && x <= 31; };
  const uint32_t a = v[0], b = v[1], c = v[2];
  if (a >= 32) return anio(a) && mes(b) && dia(c);
  if (a >= 13) return mes(b) && anio(c);
  return a >= 1 && dia(b) && anio(c);
}

// The last word of a date that begins at word i, or none. `meses_vistos` keeps what
// `es_mes_de_fecha` answered for the words already asked.
std::optional<size_t> fin_de_fecha(const PasadaDeLasReglas& p, size_t i, RespuestasPorPalabra<>& meses_vistos) {
  const ListaVelada& meses = datos::meses_de_fecha;
  // Every name opens with an ASCII letter among the list's first letters and is no shorter
  // than its shortest, as `es_mes_de_fecha` asks first: a word that fails these is no month
  // without hashing it for the memo.
  const auto es_mes = [&](std::string_view palabra) {
    if (palabra.empty() || palabra.size() < meses.mas_corta || !es_letra_ascii(static_cast<unsigned char>(palabra[0])) ||
        ((meses.iniciales >> ((static_cast<unsigned char>(palabra[0]) | 0x20u) - 'a')) & 1u) == 0)
      return false;
    return meses_vistos.de(palabra, es_mes_de_fecha);
  };
  // Folding keeps a leading digit, so a word that opens with one is no "de" nor "of".
  const auto es_enlace = [&](std::string_view palabra, std::string_view enlace) {
    return !palabra.empty() && !es_cifra_ascii(static_cast<unsigned char>(palabra[0])) && igual_plegado(palabra, enlace);
  };
  const size_t n = p.palabras.size();
  const std::string_view w = palabra_de(p, i);
  // A date opens with a digit or, its month first, with an ASCII letter; of the digit
  // forms, one written whole has five bytes at least and a day alone four at most.
  if (w.empty()) return std::nullopt;
  const bool cifra = es_cifra_ascii(w[0]);
  if (!cifra && !es_letra_ascii(w[0])) return std::nullopt;
  if (cifra && w.size() >= 5) {
    // Written whole, a date is three runs of digits between "/", "-" or ".": a word whose
    // shape holds another byte, or none of those, is none.
    if (p.formas.size() == n) {
      constexpr uint16_t kAjenos = kRasgoMayuscula | kRasgoMinuscula | kRasgoNoAscii | kRasgoArroba | kRasgoOtro;
      const uint16_t rasgos = p.formas[i].rasgos;
      if ((rasgos & kAjenos) != 0 || (rasgos & (kRasgoBarra | kRasgoGuion | kRasgoPunto)) == 0) return std::nullopt;
      // Its three pieces hold a digit each and the year four.
      if (p.formas[i].cifras < 6) return std::nullopt;
      // Its bytes are digits and separators, two of them separators: a word of up to 255
      // bytes, whose digits the shape counts exactly, has as many as its other bytes.
      if (p.formas[i].largo <= 255 && p.formas[i].largo - p.formas[i].cifras != 2) return std::nullopt;
    }
    // A shape with no byte past ASCII, as above, says the word is ASCII without reading it.
    // The one pass over an ASCII word's pieces finds its year, four digits in a row, where
    // the date has one: the digits in a row are counted first only for any other word.
    const bool fecha = p.formas.size() == n || todos_los_bytes(w, es_ascii)
                           ? fecha_numerica_escrita_ascii(w)
                           : cuatro_cifras_seguidas(w) && es_fecha_numerica_escrita(w);
    return fecha ? std::optional<size_t>(i) : std::nullopt;
  }
  // "March 15, 1990", "May 1st 2001". A month's name is no shorter than the list's shortest
  // (folding never lengthens a word) and opens with one of its first letters: most words
  // are turned away on these two reads, before the call.
  if (!cifra && w.size() >= meses.mas_corta &&
      ((meses.iniciales >> ((static_cast<unsigned char>(w[0]) | 0x20u) - 'a')) & 1u) != 0 && es_mes(w)) {
    if (i + 2 < n && hueco_es(p, i, " ") &&
        dia_del_mes_con_ordinal(palabra_de(p, i + 1)) &&
        (hueco_es(p, i + 1, ", ") || hueco_es(p, i + 1, " ")) &&
        es_anio_de_fecha(palabra_de(p, i + 2)))
      return i + 2;
    return std::nullopt;
  }
  // "15 de marzo de 1990", "1st of May 2001", "3 March 2020"
  if (!cifra || !dia_del_mes_con_ordinal(w)) return std::nullopt;
  size_t k = i + 1;
  if (k < n && (es_enlace(palabra_de(p, k), "de") ||
                es_enlace(palabra_de(p, k), "of")))
    ++k;
  if (k >= n || !es_mes(palabra_de(p, k))) return std::nullopt;
  ++k;
  if (k < n && es_enlace(palabra_de(p, k), "de")) ++k;
  if (k >= n || !es_anio_de_fecha(palabra_de(p, k))) return std::nullopt;
  return k;
}

void fechas_escritas(PasadaDeLasReglas& p) {
  const TablaDeFrases& frases = p.catalogo.frases_de_fecha;
  // A list of dates asks the walk at each of them (ventanas_de_cifras.h); its window does
  // not count carriage returns, so a stretch with one is not bare here.
  const bool sin_cifra = ninguna_frase_acaba_en_cifra(frases);
  CifrasAntes cifras_antes(p.texto, true);
  size_t fin_anterior = 0;  // the end of the last date taken: its wording does not count again
  RespuestasPorPalabra<> meses_vistos;
  const ListaVelada& meses = datos::meses_de_fecha;
  const LargosPorPar& pares = pares_de_la_lista<datos::meses_de_fecha>();
  const size_t n = p.palabras.size();
  const TramoDePalabra* const palabras = p.palabras.data();
  const char* const bytes = p.texto.data();
  const FormaDePalabra* const formas = p.formas.size() == n ? p.formas.data() : nullptr;
  // The first tests of `fin_de_fecha`, read off the word's first byte and length (and its
  // shape) without cutting it: a word that opens with a letter opens a date only as a
  // month's name. Most words of any text fail them, and are passed over in a loop of their
  // own; with the shapes, a word that opens with a digit is told below.
  const auto puede_abrir = [&](size_t i) {
    const TramoDePalabra palabra = palabras[i];
    const size_t largo = palabra.fin - palabra.inicio;
    if (largo == 0) return false;
    const auto primera = static_cast<unsigned char>(bytes[palabra.inicio]);
    if (es_cifra_ascii(primera)) return true;
    return es_letra_ascii(primera) && largo >= meses.mas_corta &&
           ((meses.iniciales >> ((primera | 0x20u) - 'a')) & 1u) != 0 &&
           !(formas != nullptr && largo >= 2 && (formas[i].rasgos & kRasgoNoAscii) == 0 &&
             !pares.posible(static_cast<char>(primera), bytes[palabra.inicio + 1], largo));
  };
  // A date opens with its digits or with a month's name that its day, which opens with a
  // digit, follows: a word that opens with no digit opens none unless the next word opens
  // with one. Of five bytes or more, a word that opens with a digit opens one only written
  // whole, with a separator. The shapes tell so of most words of prose, and of a run of
  // numbers, without reading the words, and one of digits alone shorter than a date written
  // whole opens one only as a day, one or two digits from 1 to 31. With `puede_abrir` they
  // are one test, asked of every word: a word of prose is mostly let go on the next word's
  // shape, and a word of digits is read once.
  const auto puede_abrir_con_su_forma = [&](size_t i) {
    const FormaDePalabra f = formas[i];
    if ((f.rasgos & kRasgoEmpiezaPorCifra) == 0)
      return i + 1 < n && (formas[i + 1].rasgos & kRasgoEmpiezaPorCifra) != 0 && puede_abrir(i);
    if (f.largo >= 5) return (f.rasgos & (kRasgoBarra | kRasgoGuion | kRasgoPunto)) != 0;
    if (!forma_solo_de_cifras(f)) return true;
    if (f.largo > 2) return false;
    const char* const cifras = bytes + palabras[i].inicio;
    const int dia = f.largo == 1 ? cifras[0] - '0' : (cifras[0] - '0') * 10 + (cifras[1] - '0');
    return dia >= 1 && dia <= 31;
  };
  for (size_t i = 0; i < n; ++i) {
    if (formas != nullptr) {
      while (i < n && !puede_abrir_con_su_forma(i)) ++i;
    } else {
      while (i < n && !puede_abrir(i)) ++i;
    }
    if (i == n) break;
    // A day alone is followed by "de", "of" or a month's name, none of which opens with a
    // digit: in a run of numbers a day's digits open no date.
    if (formas != nullptr && formas[i].largo <= 2 && forma_solo_de_cifras(formas[i]) &&
        (i + 1 == n || es_cifra_ascii(static_cast<unsigned char>(bytes[palabras[i + 1].inicio]))))
      continue;
    const std::optional<size_t> ultima = fin_de_fecha(p, i, meses_vistos);
    if (!ultima) continue;
    const size_t inicio = p.palabras[i].inicio, fin = p.palabras[*ultima].fin;
    if (inicio < fin_anterior) continue;
    if (sin_cifra && cifras_antes.solo_cifras_antes(inicio)) continue;
    if (!frase_de_tabla_antes(p.texto.substr(fin_anterior), inicio - fin_anterior, frases)) continue;
    empujar(p, inicio, fin, categoria::kFecha);
    fin_anterior = fin;
  }
}

}  // namespace

void buscar_referencias_rotuladas(PasadaDeLasReglas& p) {
  referencias_con_rotulo(p);
  bastidores_codigos_y_registros(p);
  codigos_cortos(p);
}

void buscar_identificadores_de_organizacion(PasadaDeLasReglas& p) {
  detectar_identificadores_con_separadores(p.texto, p.tramos, &p.saltos_de_linea());
  identificadores_de_organismo(p);
  ibanes_mal_escritos(p);
  fechas_escritas(p);
}

}  // namespace motor
