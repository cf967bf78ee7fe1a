#include "motor/reglas/idiomas/pase_italiano.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>

#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/idiomas/fechas_numericas.h"
#include "motor/reglas/idiomas/memoria_de_fichas.h"
#include "motor/reglas/idiomas/formas_juridicas_abreviadas.h"
#include "motor/reglas/idiomas/nombres_tras_saludo.h"
#include "motor/reglas/idiomas/palabras_de_nombre_de_los_pases.h"
#include "motor/reglas/idiomas/pasos_de_los_pases_latinos.h"
#include "motor/reglas/idiomas/posicion_en_la_linea.h"
#include "motor/reglas/idiomas/pruebas_cortas_de_los_pases.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

using Fichas = std::span<const TramoDePalabra>;

constexpr std::string_view kMeses[] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                      "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};

// What a token's first byte lets the walk's rules read, one table read per token: a
// greeting opens with b, c, s or a byte past ASCII, a legal form of the table with s; a
// street type or form of address, and a date's label, with the bytes their lists open
// with, which the walk adds from the lists.
enum : uint8_t { kAbreSaludo = 1, kAbreForma = 2, kAbreViaOTrato = 4, kAbreEtiquetaDeFecha = 8 };
constexpr auto kPorElPrimerByte = [] {
  std::array<uint8_t, 256> t{};
  for (unsigned b = 0; b < 256; ++b) {
    const char c = a_minuscula_ascii(static_cast<char>(b));
    if (c == 'b' || c == 'c' || c == 's' || b >= 0x80) t[b] |= kAbreSaludo;
    if (c == 's') t[b] |= kAbreForma;
  }
  return t;
}();

constexpr FormaJuridicaAbreviada kFormas[] = {
    {"SRL", ReglaDeForma::NoTodaEnMinusculas, false},   {"SPA", ReglaDeForma::ConPunto, false},
    {"SNC", ReglaDeForma::NoTodaEnMinusculas, false},   {"SCARL", ReglaDeForma::NoTodaEnMinusculas, false},
    {"SAS", ReglaDeForma::EnMayusculasSinPunto, false},
};
constexpr char32_t kInicialesPrimeras[] = {U'b', U'c', U's'};
constexpr char32_t kInicialesSegundas[] = {U'c'};
constexpr std::string_view kMarcasDeNumero[] = {"n", "nr", "num", "civ", "civico"};
constexpr ReglaDeNombreDeLugar kLugar{&datos::paradas_de_lugar_it, &datos::conectores_de_lugar_it, 3, false, true,
                                      false, true};
constexpr size_t kVentanaDeContexto = 100;

// Whether the word may fold to the article "il": an ASCII byte is no mark and folds to
// itself lowered, so a word opening with one other than i or I folds to something else.
bool puede_plegarse_al_articulo(std::string_view w) noexcept {
  if (w.empty()) return false;
  const auto b = static_cast<unsigned char>(w[0]);
  return b >= 0x80 || a_minuscula_ascii(static_cast<char>(b)) == 'i';
}

// ---- 1. Greeting and name ----------------------------------------------------------------------

const SaludosDelPase& saludos_italianos() {
  static const SaludosDelPase saludos(datos::saludos_it_primeros, datos::saludos_it_segundos,
                                      datos::vetadas_tras_saludo_it, kInicialesPrimeras, kInicialesSegundas, "bcs");
  return saludos;
}

void saludo_y_nombre(std::string_view texto, Fichas f, size_t i, std::vector<Tramo>& tramos) {
  saludos_italianos().nombre_tras_saludo(texto, f, i, 1, tramos);
}

// ---- 2. Postcode, place and province ------------------------------------------------------------

// The answers of the context search for the last few windows asked, by their bytes: a text
// that repeats an address block asks the same window at every repetition, and the search
// folds and looks up every word of it.
struct MemoriaDeContextos {
  struct Entrada {
    std::string_view ventana;
    bool si = false;
    bool usada = false;
  };
  Entrada entradas[8];
  size_t siguiente = 0;
};

bool buscar_contexto_de_codigo_postal(std::string_view ventana) {
  const std::string contexto = plegar_a_palabras(ventana);
  static const std::vector<uint64_t> las_dos = unir_huellas(huellas_de_entradas_de_lista(datos::contexto_de_codigo_postal_it),
                                                              huellas_de_entradas_de_lista(datos::vias_ante_codigo_postal_it));
  static const FiltroDeHuellas filtro{std::span<const uint64_t>(las_dos)};
  // The entries too long for the fingerprints are searched as they are written.
  static const std::vector<EntradaLarga> largas_1 = entradas_largas_de_lista(datos::contexto_de_codigo_postal_it);
  static const std::vector<EntradaLarga> largas_2 = entradas_largas_de_lista(datos::vias_ante_codigo_postal_it);
  return contiene_entrada(las_dos, contexto, filtro) ||
         alguna_entrada_larga_entre_espacios(datos::contexto_de_codigo_postal_it, largas_1, contexto) ||
         alguna_entrada_larga_entre_espacios(datos::vias_ante_codigo_postal_it, largas_2, contexto);
}

// The answer depends on the window's bytes alone, so a window read before answers from the memory.
bool contexto_de_codigo_postal(std::string_view texto, size_t p, MemoriaDeContextos& memoria) {
  const size_t desde = inicio_de_la_ventana(texto, p, kVentanaDeContexto, false);
  const std::string_view ventana = texto.substr(desde, p - desde);
  for (const MemoriaDeContextos::Entrada& e : memoria.entradas)
    if (e.usada && e.ventana == ventana) return e.si;
  MemoriaDeContextos::Entrada& nueva = memoria.entradas[memoria.siguiente];
  memoria.siguiente = (memoria.siguiente + 1) % std::size(memoria.entradas);
  nueva = {ventana, buscar_contexto_de_codigo_postal(ventana), true};
  return nueva.si;
}

// The end of a province code "(MI)" after at most one space at p, or none.
std::optional<size_t> fin_de_la_provincia(std::string_view texto, size_t p) noexcept {
  if (p < texto.size() && texto[p] == ' ') ++p;
  if (p + 4 > texto.size() || texto[p] != '(' || !es_mayuscula_ascii(texto[p + 1]) || !es_mayuscula_ascii(texto[p + 2]) ||
      texto[p + 3] != ')')
    return std::nullopt;
  return p + 4;
}

void codigo_postal_lugar_y_provincia(std::string_view texto, Fichas f, size_t i, MemoriaDeContextos& contextos,
                                     std::vector<Tramo>& tramos) {
  // Asked of every number: the word list is the text's own, so the word is cut without the
  // offset checks.
  const std::string_view t(texto.data() + f[i].inicio, f[i].fin - f[i].inicio);
  if (t.size() != 5 || !son_cifras_ascii(t) || i + 1 >= f.size()) return;
  unsigned valor = 0;
  for (const char c : t) valor = valor * 10 + static_cast<unsigned>(c - '0');
  if (valor < 10 || valor > 98168) return;
  const std::optional<size_t> ultima = nombre_de_lugar_desde(texto, f, i + 1, kLugar);
  if (!ultima || !contexto_de_codigo_postal(texto, f[i].inicio, contextos)) return;
  const size_t fin = fin_de_la_provincia(texto, f[*ultima].fin).value_or(f[*ultima].fin);
  tramos.push_back(Tramo{f[i].inicio, fin, categoria::kDireccion, 1, 0});
}

// ---- 3. Street address with house number ----------------------------------------------------


// 1 to 4 digits, then at most one ASCII letter: 12, 12A.
bool es_numero_de_casa(std::string_view w) noexcept {
  size_t cifras = 0;
  while (cifras < w.size() && es_cifra_ascii(w[cifras])) ++cifras;
  if (cifras == 0 || cifras > 4) return false;
  return w.size() == cifras || (w.size() == cifras + 1 && es_letra_ascii(static_cast<unsigned char>(w[cifras])));
}

// In text read by OCR a house number 0 comes out as the letter O: "Via Roma O," ends there.
bool o_leida_como_cero(std::string_view texto, size_t p) noexcept {
  while (p < texto.size() && (texto[p] == ' ' || texto[p] == '\t')) ++p;
  return p >= texto.size() || texto[p] == ',' || texto[p] == '.' || texto[p] == '\n' || texto[p] == '\r' ||
         texto[p] == ';';
}

// False when `es_marca_de_numero(w, kMarcasDeNumero)` is sure to be: every mark is a key
// of ASCII letters, and a word whose first byte is ASCII folds to a key only when that byte,
// lowered, opens the key (cutting the word's trailing marks leaves its first byte, or
// nothing). Most words after a street's name are house numbers, which open with a digit.
bool puede_ser_marca_de_numero(std::string_view w) noexcept {
  if (w.empty() || static_cast<unsigned char>(w[0]) >= 0x80) return true;
  const char c = a_minuscula_ascii(w[0]);
  for (const std::string_view m : kMarcasDeNumero)
    if (m[0] == c) return true;
  return false;
}

// `de_h`: the sets of the pass's fingerprints that hold the token's, its trailing dots cut.
// A word folds to an entry of a street list only when its fingerprint is in that list's set,
// so each list is looked up only when its own set holds the fingerprint. The answer depends
// on the token's bytes alone (its sets too), and a text repeats its street types: it is
// looked up once per distinct token of the walk, in `vias`, made on the first one.
void calle_con_numero(std::string_view texto, Fichas f, size_t i, uint32_t de_h, bool del_ocr,
                      std::optional<MemoriaDeFichas<bool>>& vias, std::vector<Tramo>& tramos) {
  const std::string_view t = texto_de_la_palabra(texto, f, i);
  if (t.size() > 20 || i + 2 >= f.size()) return;
  constexpr uint32_t kEsViaEscrita = 1, kEsViaAbreviada = 2;
  static_assert((kEsViaEscrita | kEsViaAbreviada) == HuellasDeViasYTratos::kEsVia);
  if (!vias) vias.emplace();
  if (!vias->buscar(t, [de_h](std::string_view w) {
        return ((de_h & kEsViaEscrita) != 0 && en_lista_sin_puntos(datos::tipos_de_via_it, w)) ||
               ((de_h & kEsViaAbreviada) != 0 && en_lista_sin_puntos(datos::tipos_de_via_abreviados_it, w));
      }))
    return;
  // A digit survives every fold, so a word opening with one is no connector when none holds a
  // digit: the house number after the name ends the walk without a lookup.
  static const bool conectores_con_cifra = alguna_entrada_con_cifra(datos::conectores_de_lugar_it);
  // The street's name: capitalised words, the connectors among them stepped over.
  std::optional<size_t> ultima;
  size_t contadas = 0;
  for (size_t k = i + 1; k < f.size() && contadas < 4; ++k) {
    if (!(k == i + 1 ? hueco_tras_abreviatura : hueco_blanco_corto)(texto, f[k - 1].fin, f[k].inicio, false)) {
      // "Piazza dell'Unità": an elided connector joins its word with an apostrophe.
      const std::string_view h = hueco_entre_palabras(texto, f[k - 1], f[k]);
      if (!((h == "'" || h == "\u2019") && (!ultima || *ultima != k - 1))) break;
    }
    const std::string_view w = texto_de_la_palabra(texto, f, k);
    if (empieza_por_mayuscula_latina(w)) {
      ultima = k;
      ++contadas;
      continue;
    }
    if (!conectores_con_cifra && !w.empty() && es_cifra_ascii(static_cast<unsigned char>(w[0]))) break;
    if (!en_lista_sin_puntos(datos::conectores_de_lugar_it, sin_puntos_finales(w, true))) break;
  }
  if (!ultima) return;
  if (del_ocr && contadas >= 2 && texto_de_la_palabra(texto, f, *ultima) == "O" &&
      o_leida_como_cero(texto, f[*ultima].fin)) {
    tramos.push_back(Tramo{f[i].inicio, f[*ultima].fin, categoria::kDireccion, 1, 0});
    return;
  }
  if (*ultima + 1 >= f.size()) return;
  size_t numero = *ultima + 1;
  if (const std::string_view marca = texto_de_la_palabra(texto, f, numero);
      puede_ser_marca_de_numero(marca) && es_marca_de_numero(marca, kMarcasDeNumero) && hueco_de_numero(texto, f, numero) &&
      numero + 1 < f.size())
    ++numero;
  if (!hueco_de_numero(texto, f, numero) || !es_numero_de_casa(texto_de_la_palabra(texto, f, numero))) return;
  tramos.push_back(Tramo{f[i].inicio, f[numero].fin, categoria::kDireccion, 1, 0});
}

// ---- 5 to 7. A name after a form of address -------------------------------------------------

// `de_h`: the sets of the pass's fingerprints that hold the token's, its trailing dots cut.
void nombres_tras_tratamiento(std::string_view texto, Fichas f, size_t i, uint32_t de_h, const ListasDeLosTratos& listas,
                              TratosDeLasFichas& leidos, std::vector<Tramo>& tramos) {
  const std::string_view t = texto_de_la_palabra(texto, f, i);
  const char c = a_minuscula_ascii(t[0]);
  if (std::string_view("acdeilprs").find(c) == std::string_view::npos || i + 1 >= f.size()) return;
  const uint32_t en_listas = leidos.de(t, de_h, c == 's');
  // F: il dott. Marco Rossi, all'avv. Giulia Verdi.
  if ((en_listas & HuellasDeViasYTratos::kEsTratoF) != 0)
    nombre_tras_previa_y_trato(texto, f, i, datos::previas_f_it, listas.f, tramos);
  if ((en_listas & HuellasDeViasYTratos::kEsTratoS) == 0) return;
  // G: Sig. Mario Rossi. H, a courtesy word before the form (Grazie, Sig.ra Bianchi), reads
  // the same name from the same token with the same lists: the reading here is the only one.
  nombre_tras_forma_de_trato(texto, f, i + 1, listas.s, tramos);
}

// What the walk's rules may learn of a word from its bytes alone, as bits, the same at
// every word of the same bytes: the sets of the pass's fingerprints that hold the word's
// (`HuellasDeViasYTratos::conjuntos`, the low bits), whether it may be a legal form, and
// whether its first byte may open a greeting or a date's label. A word with none of them
// opens none of the rules, whatever its neighbours. A greeting's and a label's first word
// are fingerprinted whole: a word longer than `kBytesDeHuellaSabida` is asked only where
// its neighbours let the rule through, as a word that fills a text is.
enum : uint16_t { kHechoSaludo = 1u << 4, kHechoForma = 1u << 5, kHechoEtiquetaDeFecha = 1u << 6 };
constexpr size_t kBytesDeHuellaSabida = 64;
// A legal form of the table has at most eight letters, a full stop after each at most: a
// longer word is none, and its letters are not read.
constexpr size_t kBytesDeForma = 16;
static_assert((HuellasDeViasYTratos::kEsVia | HuellasDeViasYTratos::kEsTrato) < kHechoSaludo);

}  // namespace

void detectar_en_italiano(std::string_view texto, std::span<const TramoDePalabra> palabras, const CatalogoDeReglas& catalogo,
                          std::vector<Tramo>& tramos, bool del_ocr, std::span<const FormaDePalabra> formas,
                          const NumeracionDePalabras* numeracion) {
  const Fichas f = palabras;
  NumeracionDePalabras propia;
  if (numeracion == nullptr || numeracion->numeros.size() != palabras.size()) {
    propia = numerar_palabras(texto, palabras);
    numeracion = &propia;
  }
  MemoriaDeFichasNumeradas<uint16_t> hechos(*numeracion);
  const FormaDePalabra* const forma = formas.size() == f.size() ? formas.data() : nullptr;
  const FechasDelIdioma& fechas = fechas_del_idioma(IdiomaDeFechas::Italiano);
  const ListasDeLosTratos tratos(catalogo, &CatalogoDeReglas::trio_italiano_a);
  ProximaFichaPorByte<byte_de_cifra> cifra;
  // What `cifra` last answered, which it answers again for a word before it (none yet).
  size_t cifra_hallada = 0;
  bool cifra_leida = false;
  MemoriaDeContextos contextos;
  static const HuellasDeViasYTratos huellas(datos::tipos_de_via_it, datos::tipos_de_via_abreviados_it,
                                            datos::tratamientos_f_it, datos::tratamientos_s_it);
  TratosDeLasFichas tratos_leidos(datos::tratamientos_f_it, datos::tratamientos_s_it);
  std::optional<MemoriaDeFichas<bool>> vias_leidas;
  const PrimerasPalabras etiquetas_de_fecha = primeras_palabras_con_pares(*fechas.frases);
  // The first bytes of the lists never change: the table of what each may open is read
  // once for every call, and a token whose byte opens no street type, form of address nor
  // greeting leaves its neighbours unread.
  static const std::array<uint8_t, 256> por_el_primer_byte = [] {
    std::array<uint8_t, 256> t = kPorElPrimerByte;
    const InicialesDeLista iniciales(*fechas_del_idioma(IdiomaDeFechas::Italiano).frases);
    for (unsigned b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      if (huellas.abre_alguna_entrada(static_cast<unsigned char>(b))) t[b] |= kAbreViaOTrato;
      if (iniciales.admite(std::string_view(&c, 1))) t[b] |= kAbreEtiquetaDeFecha;
    }
    return t;
  }();
  // Whether token k may open a name (`puede_abrir_nombre`), read from its first byte, and
  // only for a token that is no number: a number's rules read no name after it.
  const auto abre = [&](size_t k) {
    return k < f.size() && f[k].inicio < f[k].fin && byte_que_abre_nombre(static_cast<unsigned char>(texto[f[k].inicio]));
  };
  for (size_t i = 0; i < f.size(); ++i) {
    // A word whose bits were read empty leaves at once, as the first of its spelling did: the
    // walk passes over those before it cuts a word. A number, whose rules come before the
    // bits, never has its bits read.
    i = hechos.siguiente_por_leer(i);
    if (i == f.size()) break;
    // The word lists come from the text, so the word is cut without the offset checks.
    const std::string_view t(texto.data() + f[i].inicio, f[i].fin - f[i].inicio);
    if (t.empty()) continue;
    if (es_cifra_ascii(static_cast<unsigned char>(t[0]))) {
      codigo_postal_lugar_y_provincia(texto, f, i, contextos, tramos);
      // The date needs a day of one or two digits and the article before it, which a word
      // opening with an ASCII byte other than i or I cannot fold to.
      if (t.size() <= 2 && i > 0 &&
          puede_plegarse_al_articulo(std::string_view(texto.data() + f[i - 1].inicio, f[i - 1].fin - f[i - 1].inicio)))
        fecha_con_nombre_de_mes(texto, f, i, "il", kMeses, tramos);
      continue;
    }
    // A byte that opens none of the rules below leaves the word's bits empty, and the word at
    // once. The bits are read once per distinct word, out of the walk's line, which every
    // token takes; the word and its index go in by value, so the walk's own stay in registers.
    const uint16_t de_la_palabra = hechos.buscar(i, t, [&, i](std::string_view w) __attribute__((noinline)) -> uint16_t {
      const uint8_t abre_reglas = por_el_primer_byte[static_cast<unsigned char>(w[0])];
      if (abre_reglas == 0) return 0;
      // A word the shape says is ASCII with no full stop has its fingerprint's filters read
      // off its two ends; both answers come from one search of the four sets.
      const uint64_t h = (abre_reglas & kAbreViaOTrato) == 0 ? 0
                         : forma != nullptr && (forma[i].rasgos & (kRasgoNoAscii | kRasgoPunto)) == 0
                             ? huellas.de_ascii_sin_puntos(w)
                             : huellas.de(w);
      uint16_t r = static_cast<uint16_t>(huellas.conjuntos(h));
      const bool corta = w.size() <= kBytesDeHuellaSabida;
      if ((abre_reglas & kAbreSaludo) != 0 && (!corta || saludos_italianos().puede_abrir_saludo(w))) r |= kHechoSaludo;
      if ((abre_reglas & kAbreForma) != 0 && w.size() <= kBytesDeForma && letras_de_alguna_forma(w, kFormas))
        r |= kHechoForma;
      if ((abre_reglas & kAbreEtiquetaDeFecha) != 0 && (!corta || etiquetas_de_fecha.contiene(w)))
        r |= kHechoEtiquetaDeFecha;
      return r;
    });
    if (de_la_palabra == 0) continue;
    const uint32_t de_h = de_la_palabra & (HuellasDeViasYTratos::kEsVia | HuellasDeViasYTratos::kEsTrato);
    // nombre_posible_tras(texto, f, i): token i + 1 or token i + 2 may open a name.
    if ((de_h != 0 || (de_la_palabra & kHechoSaludo) != 0) && (abre(i + 1) || abre(i + 2))) {
      if ((de_la_palabra & kHechoSaludo) != 0 && abre_su_linea(texto, f[i].inicio)) saludo_y_nombre(texto, f, i, tramos);
      if ((de_h & HuellasDeViasYTratos::kEsVia) != 0) calle_con_numero(texto, f, i, de_h, del_ocr, vias_leidas, tramos);
      if ((de_h & HuellasDeViasYTratos::kEsTrato) != 0)
        nombres_tras_tratamiento(texto, f, i, de_h, tratos, tratos_leidos, tramos);
    }
    if ((de_la_palabra & kHechoForma) != 0 && i > 0 &&
        puede_abrir_nombre(std::string_view(texto.data() + f[i - 1].inicio, f[i - 1].fin - f[i - 1].inicio)))
      forma_juridica_abreviada(texto, f, i, kFormas, 5, tramos);
    // The list's first letters, then the next digit when the last walk to it already lies
    // past the word and out of reach, as all through a text without digits; else the pair of
    // the word's ends before the walk, which may then skip the tokens in between; and the
    // word's fingerprint last.
    // The first word that asks walks to the next digit at once, so that through a text
    // without digits every later word is answered without its ends.
    if ((de_la_palabra & kHechoEtiquetaDeFecha) != 0) {
      if (!cifra_leida) {
        cifra_hallada = cifra.tras(texto, f, i);
        cifra_leida = true;
      }
      if (!(cifra_hallada > i && cifra_hallada - i > kAlcanceDeLaEtiquetaDeFecha) &&
          (cifra_hallada = cifra.tras(texto, f, i)) - i <= kAlcanceDeLaEtiquetaDeFecha &&
          (t.size() <= kBytesDeHuellaSabida || etiquetas_de_fecha.contiene(t)))
        fecha_tras_frase(texto, f, i, *fechas.frases, fechas.cadena_de_meses(), tramos);
    }
  }
}

}  // namespace motor
