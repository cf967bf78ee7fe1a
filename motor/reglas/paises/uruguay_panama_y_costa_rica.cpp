#include "motor/reglas/paises/uruguay_panama_y_costa_rica.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/velo.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/paises/comprobaciones_de_panama.h"
#include "motor/reglas/paises/comprobaciones_del_cono_sur.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/reglas/paises/encabezado_de_la_celda.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/piezas_latinoamericanas.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"
#include "motor/reglas/paises/respuestas_de_las_filas.h"
#include "motor/reglas/paises/senales_de_pais.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

using pasada::empujar;
using pasada::palabra_en;
using pasada::un_espacio_antes;

size_t cuantos(std::string_view s, char c) noexcept {
  size_t n = 0;
  for (const char x : s) n += x == c;
  return n;
}

// Whether a word opening with an ASCII byte other than a letter may be an entry of one of the
// lists the Panamanian rules look for before a value (each list is read once).
bool listas_panamenas_con_otra_inicial() {
  // A word that opens with such a byte keeps it first when folded. The lists are built in,
  // so the answer is read once.
  static const bool con_otra = !latam::con_letra_inicial<datos::contexto_de_cedula_largo>() ||
                               !latam::con_letra_inicial<datos::contexto_de_cedula_corto>() ||
                               !latam::con_letra_inicial<datos::contexto_de_seguro_social>() ||
                               !latam::con_letra_inicial<datos::contexto_de_ruc>();
  return con_otra;
}

// What a word tells the Panamanian rules as one of the words before a value on its line, one
// bit each: read at all, a line feed between it and the next word, and an entry of each list
// they look for there (or "seguro" before "social"). A table row asks about each of its
// values the words its other values asked about already: a word is read once for all.
constexpr uint8_t kPreviaLeida = 1, kSaltoTrasLaPrevia = 2, kCedulaLarga = 4, kCedulaCorta = 8,
                  kSeguroSocial = 16, kSeguroYSocial = 32, kRuc = 64;

// The pairs and lengths of the entries of all four lists and of "seguro": an ASCII word that
// opens none of them at its length is asked of none. An ASCII word folds byte for byte, so
// it is "seguro" only at six bytes opening with "se".
const LargosPorPar& pares_de_las_listas_panamenas() {
  static const LargosPorPar pares = [] {
    LargosPorPar p({&datos::contexto_de_cedula_largo, &datos::contexto_de_cedula_corto,
                    &datos::contexto_de_seguro_social, &datos::contexto_de_ruc});
    p.anadir("seguro");
    return p;
  }();
  return pares;
}

// Whether word w (of ASCII bytes when `ascii`) is an entry of the list. Most words are turned
// away by their length, first letter or first two bytes; only the others are folded, once
// for every list that asks, into `plegada` (empty: not folded yet). An ASCII word folds byte
// for byte to its lower case, whose first two bytes an entry equal to it opens with at its
// length.
template <const ListaVelada& lista>
bool previa_en_lista(std::string_view w, bool ascii, std::string& plegada) {
  if (lista.cuantas == 0) return false;
  if (ascii && (w.size() < lista.mas_corta || w.size() > lista.mas_larga ||
                (es_letra_ascii(w[0]) && ((lista.iniciales >> ((w[0] | 0x20) - 'a')) & 1u) == 0) ||
                (w.size() >= 2 && !pares_de_la_lista<lista>().posible_en(
                                      LargosPorPar::par_sin_caja(static_cast<unsigned char>(w[0]),
                                                                 static_cast<unsigned char>(w[1])),
                                      LargosPorPar::bit_de_largo(w.size())))))
    return false;
  if (plegada.empty()) plegada = ascii ? latam::minusculas_ascii(w) : plegar_por_caracteres(w);
  return buscar_en_lista_velada(lista, plegada).has_value();
}

// The list bits of word w, which may open an entry (of ASCII bytes when `ascii`), with
// kSeguroYSocial for "seguro" whatever follows it. Out of line, as few words get this far.
[[gnu::noinline]] uint8_t previa_en_las_listas(std::string_view w, bool ascii) {
  uint8_t bits = kPreviaLeida;
  // Each character of a word folds to one, of one byte at least: a word of fewer bytes than
  // "seguro" has letters is never it.
  if (w.size() >= 6 && igual_plegado(w, "seguro")) bits |= kSeguroYSocial;
  std::string plegada;
  if (previa_en_lista<datos::contexto_de_cedula_largo>(w, ascii, plegada)) bits |= kCedulaLarga;
  if (previa_en_lista<datos::contexto_de_cedula_corto>(w, ascii, plegada)) bits |= kCedulaCorta;
  if (previa_en_lista<datos::contexto_de_seguro_social>(w, ascii, plegada)) bits |= kSeguroSocial;
  if (previa_en_lista<datos::contexto_de_ruc>(w, ascii, plegada)) bits |= kRuc;
  return bits;
}

// The bits word m's bytes alone tell, with kSeguroYSocial for "seguro" whatever follows it.
// Most words are let go by their first byte or, in ASCII, their first two bytes at their
// length, which open no entry of the four lists nor "seguro".
uint8_t listas_de_la_previa(const PasadaDeLasReglas& p, size_t m) {
  const std::string_view w = pasada::palabra_en(p, m);
  // A word that opens with an ASCII byte other than a letter is an entry of none of the lists
  // when all their entries open with a letter.
  const auto primera = w.empty() ? 0 : static_cast<unsigned char>(w[0]);
  if (w.empty() || !(listas_panamenas_con_otra_inicial() || primera >= 0x80 || es_letra_ascii(primera)))
    return kPreviaLeida;
  // A word's shape tells whether it holds a byte from 0x80 without reading it again.
  const bool ascii = p.formas.size() == p.palabras.size() ? (p.formas[m].rasgos & kRasgoNoAscii) == 0
                                                          : todos_los_bytes(w, es_ascii);
  if (ascii && w.size() >= 2 &&
      !pares_de_las_listas_panamenas().posible_en(
          LargosPorPar::par_sin_caja(primera, static_cast<unsigned char>(w[1])), LargosPorPar::bit_de_largo(w.size())))
    return kPreviaLeida;
  return previa_en_las_listas(w, ascii);
}

// The bits of word m, which some word after it on the text follows: a line feed after it,
// or those of its bytes, kept by its spelling where the run's words are numbered, and
// "seguro" before "social".
uint8_t leer_previa(const PasadaDeLasReglas& p, size_t m) {
  const size_t desde = p.palabras[m].fin, hasta = p.palabras[m + 1].inicio;
  // A word before a line feed is read for no value after it.
  if (hasta > desde && (hasta - desde == 1 ? p.texto[desde] == '\n'
                                           : std::memchr(p.texto.data() + desde, '\n', hasta - desde) != nullptr))
    return kPreviaLeida | kSaltoTrasLaPrevia;
  uint8_t bits = 0;
  if (const NumeracionDePalabras* numeracion = p.numeracion_hecha()) {
    std::vector<uint8_t>& por_numero = p.previas_panamenas_por_numero;
    if (por_numero.size() != numeracion->distintas) por_numero.assign(numeracion->distintas, 0);
    uint8_t& guardados = por_numero[numeracion->numeros[m]];
    if (guardados == 0) guardados = listas_de_la_previa(p, m);
    bits = guardados;
  } else {
    bits = listas_de_la_previa(p, m);
  }
  if ((bits & kSeguroYSocial) != 0 && !igual_plegado(pasada::palabra_en(p, m + 1), "social"))
    bits = static_cast<uint8_t>(bits & ~kSeguroYSocial);
  return bits;
}

// The bits of the up to seven words before word i on its line, joined: of all of them, of
// the nearest five and of the nearest four (the windows of the lists that ask).
struct ClavesPrevias {
  uint8_t siete = 0, cinco = 0, cuatro = 0;
};

ClavesPrevias claves_previas(const PasadaDeLasReglas& p, size_t i) {
  std::vector<uint8_t>& leidas = p.previas_panamenas;
  if (leidas.size() != p.palabras.size()) leidas.assign(p.palabras.size(), 0);
  ClavesPrevias r;
  // In a run of words that are no entry, as a run of numbers, every one of the seven before
  // was read by an earlier value but the nearest: with that one read, their seven bits are
  // told apart from "read, nothing" at once instead of word by word.
  if (i >= 7) {
    uint8_t& cercana = leidas[i - 1];
    if (cercana == 0) cercana = leer_previa(p, i - 1);
    uint64_t siete = 0;
    std::memcpy(&siete, leidas.data() + (i - 7), 7);
    constexpr uint64_t kSieteLeidasSinNada = 0x01010101010101ULL * kPreviaLeida;
    if (siete == kSieteLeidasSinNada) return {kPreviaLeida, kPreviaLeida, kPreviaLeida};
  }
  for (size_t k = 1; k <= 7 && k <= i; ++k) {
    uint8_t& b = leidas[i - k];
    if (b == 0) b = leer_previa(p, i - k);
    // A line feed keeps every word before it from the questions after.
    if ((b & kSaltoTrasLaPrevia) != 0) break;
    r.siete |= b;
    if (k <= 5) r.cinco |= b;
    if (k <= 4) r.cuatro |= b;
  }
  return r;
}

// ---- Uruguay ------------------------------------------------------------------------

// A Uruguayan card as written: its 6 or 7 digits, the check digit, and how it was written.
struct CedulaEscrita {
  std::string cifras;
  char control = 0;
  bool ocho_cifras = false;  // eight plain digits, the last one the check digit
};

std::optional<CedulaEscrita> leer_cedula_uruguaya(std::string_view w) {
  if (w.size() == 8 && son_cifras_ascii(w)) return CedulaEscrita{std::string(w.substr(0, 7)), w[7], true};
  if (w.size() < 3 || !es_cifra_ascii(w.back())) return std::nullopt;
  const char separador = w[w.size() - 2];
  if (separador != '-' && separador != '.') return std::nullopt;
  const std::string_view cuerpo = w.substr(0, w.size() - 2);
  std::string cifras;
  if (son_cifras_ascii(cuerpo)) {
    if (separador == '.') return std::nullopt;  // a '.' before the check digit needs a dotted body
    cifras = std::string(cuerpo);
  } else if (std::optional<std::string> con_puntos = numero_con_puntos(cuerpo)) {
    cifras = std::move(*con_puntos);
  } else {
    return std::nullopt;
  }
  if (cifras.size() != 6 && cifras.size() != 7) return std::nullopt;
  return CedulaEscrita{std::move(cifras), w.back(), false};
}

std::optional<uint8_t> confianza_de_la_cedula(const PasadaDeLasReglas& p, size_t inicio, size_t fin,
                                              std::string_view w, const CedulaEscrita& c) {
  const std::string_view texto = p.texto;
  static const TablaDeFrases* const kTablas[] = {&datos::frases_de_cedula_uy_comunes,
                                                 &datos::frases_de_cedula_uy_explicitas,
                                                 &datos::frases_de_documento_uy_debiles};
  uint64_t frases = 0;
  recorrer_frases_del_texto(texto, inicio, kTablas, frases, anotar_tabla_encontrada);
  const bool etiqueta = frases & 1, nombrada = frases & 2, documento = frases & 4;
  const bool puntos_y_guion = contiene_byte('.', w) && contiene_byte('-', w);

  // The common labels are also those of a Chilean RUT: a number both checks pass needs the
  // text to be Uruguayan.
  if (etiqueta) {
    if (paises::rut_chileno_de_siete_valido(c.cifras, c.control) && !senales_de_uruguay(p)) return std::nullopt;
    return 2;
  }
  if (c.ocho_cifras) return std::nullopt;
  // A phrase that names the Uruguayan card, or the way Uruguayans write it (dots and a
  // hyphen, not an amount after "$"), in a Uruguayan text.
  if ((nombrada || (puntos_y_guion && !termina_en_dolar(texto, inicio))) && senales_de_uruguay(p)) return 2;
  if (documento && puntos_y_guion && !paises::rut_chileno_de_siete_valido(c.cifras, c.control)) return 2;
  if (c.cifras.size() == 7 && contiene_byte('-', w) && paises::matricula_uruguaya_en_celda(texto, inicio) &&
      paises::senales_fuertes_de_uruguay(p))
    return 2;
  return paises::confianza_de_cedula_uruguaya(c.cifras, c.control, true,
                                              encabezados_de_la_pasada(p).de_la_celda(inicio, fin), w);
}

// The pieces of a RUT as written: 2, 6, 4 or 2, 6, 3, 1 digits.
bool grupos_de_rut(std::span<const size_t> largos) noexcept {
  static constexpr std::array<size_t, 3> kTres{2, 6, 4};
  static constexpr std::array<size_t, 4> kCuatro{2, 6, 3, 1};
  return (largos.size() == 3 && std::equal(largos.begin(), largos.end(), kTres.begin())) ||
         (largos.size() == 4 && std::equal(largos.begin(), largos.end(), kCuatro.begin()));
}

// ---- Panama -------------------------------------------------------------------------

std::vector<std::string_view> partir(std::string_view s, char separador) {
  std::vector<std::string_view> trozos;
  size_t desde = 0;
  for (;;) {
    const size_t q = s.find(separador, desde);
    trozos.push_back(s.substr(desde, q == std::string_view::npos ? std::string_view::npos : q - desde));
    if (q == std::string_view::npos) return trozos;
    desde = q + 1;
  }
}

bool entre(size_t n, size_t a, size_t b) noexcept { return n >= a && n <= b; }

bool cifras_y_guiones(std::string_view s) noexcept {
  for (const char c : s)
    if (!es_cifra_ascii(c) && c != '-') return false;
  return true;
}

// The RUC shapes beside the cédula itself.
bool forma_de_ruc(std::string_view w, uint8_t forma) {
  if (forma != paises::kNoEsCedula) return true;
  const size_t guiones = cuantos(w, '-');
  if (guiones != 2 && guiones != 3) return false;  // most words: no need to cut them
  // Three or four pieces, cut in place.
  std::array<std::string_view, 4> t;
  size_t piezas = 0;
  for (size_t desde = 0;;) {
    const size_t q = w.find('-', desde);
    t[piezas++] = w.substr(desde, q == std::string_view::npos ? std::string_view::npos : q - desde);
    if (q == std::string_view::npos) break;
    desde = q + 1;
  }
  if (piezas == 4) {
    if (t[3].size() == 2 && son_cifras_ascii(t[3]) &&
        paises::leer_cedula_panamena(w.substr(0, w.size() - 3)) != paises::kNoEsCedula)
      return true;
    return entre(t[0].size(), 1, 2) && son_cifras_ascii(t[0]) && t[1] == "NT" && entre(t[2].size(), 1, 4) &&
           son_cifras_ascii(t[2]) && entre(t[3].size(), 1, 6) && son_cifras_ascii(t[3]);
  }
  // A legal person: a register number, the book 2 or 3 and a year.
  return piezas == 3 && entre(t[0].size(), 8, 9) && son_cifras_ascii(t[0]) && (t[1] == "2" || t[1] == "3") &&
         t[2].size() == 4 && son_cifras_ascii(t[2]) && (t[2].starts_with("19") || t[2].starts_with("20"));
}

// The tabs of the line [inicio, fin): found once in the run's tab index, so that a wide row
// is never walked from its start for each of its cells.
struct TabuladoresDeLaLinea {
  size_t inicio = 0, fin = 0;
  size_t primero = 0;      // the line's first tab, numbered in the index
  size_t en_la_linea = 0;  // its tabs

  TabuladoresDeLaLinea() = default;
  TabuladoresDeLaLinea(const SaltosDeLinea& tabuladores, size_t a, size_t b)
      : TabuladoresDeLaLinea(a, b, tabuladores.cuantos_antes(a), tabuladores.cuantos_antes(b)) {}
  // The same from the tabs before `a` and before `b`, when they are known.
  TabuladoresDeLaLinea(size_t a, size_t b, size_t tabs_en_a, size_t tabs_en_b)
      : inicio(a), fin(b), primero(tabs_en_a), en_la_linea(tabs_en_b - tabs_en_a) {}
};

// The k-th tab-separated cell of the line, trimmed, as a range of the text; none when the
// line has fewer cells.
std::optional<std::pair<size_t, size_t>> celda(std::string_view texto, const SaltosDeLinea& tabuladores,
                                               const TabuladoresDeLaLinea& linea, size_t k) {
  if (k > linea.en_la_linea) return std::nullopt;
  const size_t a = k == 0 ? linea.inicio : tabuladores.salto_numero(linea.primero + k - 1) + 1;
  const size_t b = k < linea.en_la_linea ? tabuladores.salto_numero(linea.primero + k) : linea.fin;
  const std::string_view recortada = recortar_espacios(texto.substr(a, b - a));
  if (recortada.empty()) return std::pair{a, a};
  const size_t desde = static_cast<size_t>(recortada.data() - texto.data());
  return std::pair{desde, desde + recortada.size()};
}

size_t palabras_de_dos_o_mas(std::string_view s) {
  // An ASCII word's characters are its bytes, counted as they go by; a cell with any other
  // byte is cut and its words' characters counted.
  size_t n = 0, largo = 0;
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80) {
      n = 0;
      paises::por_trozos_de_la_celda(s, [&](size_t a, size_t z) { n += contar_caracteres(s.substr(a, z - a)) >= 2; });
      return n;
    }
    if (es_espacio(b)) {
      n += largo >= 2;
      largo = 0;
    } else {
      ++largo;
    }
  }
  return n + (largo >= 2);
}

// A trimmed cell that opens with an ASCII byte other than a capital holds no name: the
// digits and codes of a table leave before their words are split and looked up.
bool nombre_en_la_celda(std::string_view texto, const std::optional<std::pair<size_t, size_t>>& c) {
  if (!c || c->first == c->second) return false;
  const auto primera = static_cast<unsigned char>(texto[c->first]);
  if (primera < 0x80 && !es_mayuscula_ascii(static_cast<char>(primera))) return false;
  return paises::parece_nombre_de_persona(texto.substr(c->first, c->second - c->first));
}

// `nombre_en_la_celda` of a line's cell k, which must exist, kept for the run: a line's
// cells are the same whatever row asks, since both ends of a line are always read the same
// way (its first byte, and its line feed less a carriage return before it). A cell after a
// tab is numbered by that tab; a line's first cell by the line's first tab, in a second
// half of the slots; on a line without tabs it is read each time.
class NombresEnCeldas {
 public:
  NombresEnCeldas(const PasadaDeLasReglas& p, const SaltosDeLinea& tabuladores)
      : texto_(p.texto), tabuladores_(tabuladores), tabs_(tabuladores_.cuantos_saltos()), vistos_(p.nombres_en_celdas) {
    if (vistos_.empty()) vistos_.assign(2 * tabs_, 0);
  }

  bool operator()(const TabuladoresDeLaLinea& linea, size_t k) {
    return de_los_tabs(linea.primero, linea.en_la_linea, k, [&]() -> const TabuladoresDeLaLinea& { return linea; });
  }

  // The same for a line told by its first tab and its count of tabs, made by `linea` only
  // when its cell is read: a kept cell is read back from its slot alone.
  template <typename Linea>
  bool de_los_tabs(size_t primero, size_t en_la_linea, size_t k, Linea&& linea) {
    if (en_la_linea == 0) return leer(linea(), k);
    uint8_t& visto = vistos_[k == 0 ? tabs_ + primero : primero + k - 1];
    if (visto == 0) visto = leer(linea(), k) ? 2 : 1;
    return visto == 2;
  }

  // How many of `cuantas` lines, told by their tabs before their start and before their end,
  // hold a name in their cell k: counted until `hacen_falta` is reached or out of reach. Line
  // n is made by `linea(n)` only when its cell is read. The lines hold tabs, so each cell has
  // its slot of `de_los_tabs`, reached from one pointer kept for the count: the count of a
  // wide table runs over every column of every row.
  template <typename Linea>
  size_t nombres_en_la_columna(const std::pair<size_t, size_t>* tabs, size_t cuantas, size_t k, size_t hacen_falta,
                               Linea&& linea) {
    uint8_t* const vistos = vistos_.data() + (k == 0 ? tabs_ : k - 1);
    size_t con_nombre = 0;
    if (hacen_falta > cuantas) return 0;
    // The lines without a name the count may still meet: past them, `hacen_falta` is out of
    // reach, and short of them every line counted stands before the last.
    const size_t sin_nombre_posibles = cuantas - hacen_falta;
    for (size_t n = 0; con_nombre < hacen_falta && n - con_nombre <= sin_nombre_posibles; ++n) {
      const auto [primero, tras_el_fin] = tabs[n];
      if (k > tras_el_fin - primero) continue;
      uint8_t& visto = vistos[primero];
      if (visto == 0) visto = leer(linea(n), k) ? 2 : 1;
      con_nombre += visto == 2;
    }
    return con_nombre;
  }

 private:
  // Out of line, so that the count of a column over the lines around, mostly of cells
  // already read, stays a short loop.
  [[gnu::noinline]] bool leer(const TabuladoresDeLaLinea& linea, size_t k) const {
    return nombre_en_la_celda(texto_, celda(texto_, tabuladores_, linea, k));
  }

  std::string_view texto_;
  const SaltosDeLinea& tabuladores_;
  size_t tabs_;
  std::vector<uint8_t>& vistos_;
};

// The name cells of each column of a wide table counted over the nearby lines of the last
// row whose people were read, every line of them, with the lines they were counted over: a
// row on the next line of a long column has all but a line or two of those lines again, so
// each count is made from the one before by the lines that left reach and those that came
// in, rather than by reading every nearby line's cell again in each of the many columns.
struct NombresPorColumna final : PasadaDeLasReglas::EstadoDeLaPasada {
  static constexpr uint32_t kSinCuenta = UINT32_MAX;  // not counted over these lines
  static constexpr size_t kLineas = 16;
  std::vector<size_t> numeros;  // the lines, by number
  std::vector<std::pair<size_t, size_t>> lineas, tabuladores;
  std::vector<uint32_t> cuentas;  // by column
};

// A row with fewer cells counts each of its name columns afresh, stopping once the count is
// settled: the kept counts pay only across many columns.
constexpr size_t kCeldasParaLasCuentas = 8;

// The lines of `antes` that `despues` does not hold, as indexes into `antes`, and those of
// `despues` that `antes` does not, as indexes into `despues`: sets of at most 16 line
// numbers, told by one mask from `base`. False when some line lies 64 or more past it.
bool lineas_que_cambian(std::span<const size_t> antes, std::span<const size_t> despues, size_t base,
                        std::array<uint8_t, NombresPorColumna::kLineas>& salen, size_t& cuantas_salen,
                        std::array<uint8_t, NombresPorColumna::kLineas>& entran, size_t& cuantas_entran) noexcept {
  const auto mascara = [base](std::span<const size_t> lineas, uint64_t& m) {
    m = 0;
    for (const size_t n : lineas) {
      if (n < base || n - base >= 64) return false;
      m |= uint64_t{1} << (n - base);
    }
    return true;
  };
  uint64_t en_antes = 0, en_despues = 0;
  if (!mascara(antes, en_antes) || !mascara(despues, en_despues)) return false;
  cuantas_salen = cuantas_entran = 0;
  for (size_t q = 0; q < antes.size(); ++q)
    if (((en_despues >> (antes[q] - base)) & 1) == 0) salen[cuantas_salen++] = static_cast<uint8_t>(q);
  for (size_t q = 0; q < despues.size(); ++q)
    if (((en_antes >> (despues[q] - base)) & 1) == 0) entran[cuantas_entran++] = static_cast<uint8_t>(q);
  return true;
}

// The people of a cédula's row: name cells whose column holds names in most lines of the
// block, joined across neighbouring columns.
void nombres_de_la_fila(PasadaDeLasReglas& p, const paises::ColumnaDeCedulas& columna) {
  const std::string_view texto = p.texto;
  const SaltosDeLinea& tabuladores = p.tabuladores();
  // The row's own line and its tabs, as the column search found them: a word holds no line
  // feed, so the line around the candidate's start is the line around its range.
  const TabuladoresDeLaLinea propia(columna.inicio_propio, columna.fin_propio, columna.tabs_al_inicio,
                                    columna.tabs_al_final);
  // The other lines of the block (eight above and eight below at most), from the ends and
  // tab counts the column search found, each made when a column's count reaches it: most
  // counts settle before the block's last lines.
  const size_t cuantas_otras = std::min<size_t>(columna.lineas.size(), 16);
  const auto otra = [&](size_t n) {
    return TabuladoresDeLaLinea(columna.lineas[n].first, columna.lineas[n].second, columna.tabuladores[n].first,
                                columna.tabuladores[n].second);
  };

  NombresEnCeldas nombre_en_la_celda_de(p, tabuladores);
  // Most lines of the block, counting this one: the count of a column stops once it is
  // settled.
  const size_t lineas_del_bloque = cuantas_otras + 1;
  const size_t hacen_falta = (lineas_del_bloque * 3 + 4) / 5 - 1;
  // The name columns are joined as they are settled, in order: a run of neighbouring ones
  // is a person once its cells hold two words of two characters, so a cell is cut and its
  // words counted only while the run has fewer, and the run's ends are cut for its range.
  size_t primera_del_tramo = 0, ultima_del_tramo = 0, palabras = 0, inicio_del_tramo = 0;
  // The end of the run's last cell when its words were counted (SIZE_MAX: not cut then).
  size_t fin_de_la_ultima = SIZE_MAX;
  bool hay_tramo = false;
  const auto cerrar_tramo = [&] {
    if (hay_tramo && palabras >= 2)
      empujar(p, inicio_del_tramo,
              fin_de_la_ultima != SIZE_MAX ? fin_de_la_ultima : celda(texto, tabuladores, propia, ultima_del_tramo)->second,
              categoria::kPersona, 1);
  };
  // A wide row whose nearby lines are numbered (16 at most, on lines of their own around its
  // own) keeps each column's count for the next row; any other row drops the kept counts.
  NombresPorColumna* guardadas = nullptr;
  std::array<uint8_t, NombresPorColumna::kLineas> salen, entran;
  size_t cuantas_salen = 0, cuantas_entran = 0;
  if (propia.en_la_linea + 1 >= kCeldasParaLasCuentas && columna.numero_propio != SIZE_MAX &&
      columna.numeros.size() == columna.lineas.size() && columna.lineas.size() <= NombresPorColumna::kLineas) {
    if (p.nombres_por_columna == nullptr) p.nombres_por_columna = std::make_unique<NombresPorColumna>();
    guardadas = static_cast<NombresPorColumna*>(p.nombres_por_columna.get());
    // The lines of both blocks stand within sixteen of the row's own and of the row before.
    constexpr size_t kAntes = 2 * NombresPorColumna::kLineas;
    const size_t base = columna.numero_propio > kAntes ? columna.numero_propio - kAntes : 0;
    if (!lineas_que_cambian(guardadas->numeros, columna.numeros, base, salen, cuantas_salen, entran, cuantas_entran))
      guardadas->cuentas.clear();
    guardadas->cuentas.resize(propia.en_la_linea + 1, NombresPorColumna::kSinCuenta);
  } else if (p.nombres_por_columna != nullptr) {
    static_cast<NombresPorColumna*>(p.nombres_por_columna.get())->cuentas.clear();
  }
  // Whether cell k of a nearby line, told by its ends and tabs, holds a name.
  const auto con_nombre = [&](const std::pair<size_t, size_t>& extremos, const std::pair<size_t, size_t>& tabs,
                              size_t k) {
    if (k > tabs.second - tabs.first) return false;
    return nombre_en_la_celda_de.de_los_tabs(tabs.first, tabs.second - tabs.first, k, [&] {
      return TabuladoresDeLaLinea(extremos.first, extremos.second, tabs.first, tabs.second);
    });
  };
  // Whether the other lines of the block, which hold a cédula cell after three tabs at
  // least, hold names in column k in most of them.
  const auto columna_de_nombres = [&](size_t k) {
    if (guardadas == nullptr)
      return nombre_en_la_celda_de.nombres_en_la_columna(columna.tabuladores.data(), cuantas_otras, k, hacen_falta,
                                                         otra) >= hacen_falta;
    uint32_t& cuenta = guardadas->cuentas[k];
    if (cuenta == NombresPorColumna::kSinCuenta) {
      cuenta = 0;
      for (size_t n = 0; n < cuantas_otras; ++n) cuenta += con_nombre(columna.lineas[n], columna.tabuladores[n], k);
    } else {
      for (size_t q = 0; q < cuantas_salen; ++q)
        cuenta -= con_nombre(guardadas->lineas[salen[q]], guardadas->tabuladores[salen[q]], k);
      for (size_t q = 0; q < cuantas_entran; ++q)
        cuenta += con_nombre(columna.lineas[entran[q]], columna.tabuladores[entran[q]], k);
    }
    return cuenta >= hacen_falta;
  };
  for (size_t k = 0; k <= propia.en_la_linea; ++k) {
    if (k == columna.columna || !nombre_en_la_celda_de(propia, k)) {
      // A column not counted for this row keeps no count over its lines.
      if (guardadas != nullptr) guardadas->cuentas[k] = NombresPorColumna::kSinCuenta;
      continue;
    }
    if (!columna_de_nombres(k)) continue;
    if (!hay_tramo || k != ultima_del_tramo + 1) {
      cerrar_tramo();
      hay_tramo = true;
      primera_del_tramo = k;
      palabras = 0;
    }
    ultima_del_tramo = k;
    fin_de_la_ultima = SIZE_MAX;
    if (palabras < 2) {
      const std::pair<size_t, size_t> c = *celda(texto, tabuladores, propia, k);
      if (k == primera_del_tramo) inicio_del_tramo = c.first;
      fin_de_la_ultima = c.second;
      palabras += palabras_de_dos_o_mas(texto.substr(c.first, c.second - c.first));
    }
  }
  cerrar_tramo();
  if (guardadas != nullptr) {
    guardadas->numeros.assign(columna.numeros.begin(), columna.numeros.end());
    guardadas->lineas.assign(columna.lineas.begin(), columna.lineas.end());
    guardadas->tabuladores.assign(columna.tabuladores.begin(), columna.tabuladores.end());
  }
}

// ---- Costa Rica ---------------------------------------------------------------------

// The first word that ends after `fin`, when it starts one space after it. The words before
// `desde` all end by `fin`, so the search goes on from there, a word or two.
std::optional<size_t> palabra_justo_despues(const PasadaDeLasReglas& p, size_t fin, size_t desde) {
  size_t j = desde;
  while (j < p.palabras.size() && p.palabras[j].fin <= fin) ++j;
  if (j == p.palabras.size()) return std::nullopt;
  if (!un_espacio_antes(p, fin, j)) return std::nullopt;
  return j;
}

// Whether that word is all digits: the value is then part of a longer number.
bool seguido_de_cifras(const PasadaDeLasReglas& p, size_t fin, size_t desde) {
  const std::optional<size_t> j = palabra_justo_despues(p, fin, desde);
  return j && pasada::de_cifras(p, *j);
}

// Whether the legal-person class after the first digit is one the register hands out.
bool clase_juridica(char primera, int clase) noexcept {
  switch (primera) {
    case '2':
      return clase == 100 || clase == 200 || clase == 300 || clase == 400;
    case '3':
      return (clase >= 2 && clase <= 14) || (clase >= 101 && clase <= 110) || clase == 120 || clase == 130;
    case '4':
      return clase == 0;
    case '5':
      return clase == 1;
    default:
      return false;
  }
}

// `forma` is the word's shape when the caller knows it to hold digits and hyphens alone, at
// most eleven bytes: the digit tests of its pieces are then its hyphens' count and places.
void cedula_fisica_cr(PasadaDeLasReglas& p, size_t i, const FormaDePalabra* forma = nullptr) {
  const std::string_view w = palabra_en(p, i);
  if (forma == nullptr && (w.empty() || w.size() > 11 || !todos_los_bytes(w, es_ascii))) return;
  const size_t inicio = p.palabras[i].inicio;
  size_t fin = p.palabras[i].fin;
  bool completa = false, separada = false;
  char primera = w[0];
  if (w.size() == 1) {
    if (!es_cifra_ascii(w[0]) || !un_espacio_antes(p, fin, i + 1) || !un_espacio_antes(p, p.palabras[i + 1].fin, i + 2))
      return;
    const std::string_view b = palabra_en(p, i + 1), c = palabra_en(p, i + 2);
    if (b.size() != 4 || c.size() != 4 || !son_cifras_ascii(b) || !son_cifras_ascii(c)) return;
    fin = p.palabras[i + 2].fin;
    completa = true;
  } else if (forma != nullptr) {
    const size_t guiones = w.size() - forma->cifras;
    if (guiones == 0) {
      if (w.size() == 10 && w[0] == '0')
        primera = w[1];
      else if (w.size() != 9)
        return;
      completa = true;
    } else if (guiones != 2 || w[1] != '-') {
      return;
    } else if (w.size() == 11 && w[6] == '-') {
      completa = separada = true;
    } else {
      const size_t g2 = w.find('-', 2);
      if (!entre(g2 - 2, 1, 4) || !entre(w.size() - g2 - 1, 1, 4)) return;
      separada = true;
    }
  } else if (w.size() == 9 && son_cifras_ascii(w)) {
    completa = true;
  } else if (w.size() == 10 && son_cifras_ascii(w) && w[0] == '0') {
    completa = true;
    primera = w[1];
  } else if (w.size() == 11 && es_cifra_ascii(w[0]) && w[1] == '-' && son_cifras_ascii(w.substr(2, 4)) && w[6] == '-' &&
             son_cifras_ascii(w.substr(7, 4))) {
    completa = separada = true;
  } else {
    // Most words: no need to cut them, nor even to count their hyphens when their shape has none.
    if (p.formas.size() == p.palabras.size() && (p.formas[i].rasgos & kRasgoGuion) == 0) return;
    if (cuantos(w, '-') != 2) return;
    const size_t g1 = w.find('-'), g2 = w.find('-', g1 + 1);
    const std::string_view t[3] = {w.substr(0, g1), w.substr(g1 + 1, g2 - g1 - 1), w.substr(g2 + 1)};
    if (t[0].size() != 1 || !son_cifras_ascii(t[0]) || !entre(t[1].size(), 1, 4) || !son_cifras_ascii(t[1]) ||
        !entre(t[2].size(), 1, 4) || !son_cifras_ascii(t[2]))
      return;
    separada = true;
  }
  if (pegado_a_alfanumerico(p.texto, inicio, fin) || (inicio > 0 && p.texto[inicio - 1] == '+') ||
      seguido_de_cifras(p, fin, i + 1))
    return;
  // Bit 0: an excluding word; bit 1: a context word; bit 2: a weak one.
  const uint64_t palabras = respuesta_de_las_previas(p, PreguntaDeFila::kCedulaFisicaCr, i, 5, [&] {
    const PreviasDeLaLinea antes(p.texto, p.palabras, i, 5);
    if (antes.alguna_plegada_en(datos::exclusiones_de_cedula_cr)) return uint64_t{1};
    return (antes.alguna_plegada_en(datos::contexto_de_cedula_cr) ? uint64_t{2} : 0) |
           (antes.alguna_plegada_en(datos::contexto_de_cedula_cr_debil) ? uint64_t{4} : 0);
  });
  if ((palabras & 1) != 0) return;
  const bool contexto = (palabras & 2) != 0 || ((palabras & 4) != 0 && senales_de_costa_rica(p));
  if (contexto) {
    const bool fuerte = primera != '0' && (completa || senales_de_costa_rica(p));
    empujar(p, inicio, fin, categoria::kCrCedula, fuerte ? 2 : 1);
  } else if (separada && primera != '0' && senales_de_costa_rica(p)) {
    empujar(p, inicio, fin, categoria::kCrCedula, 1);
  }
}

void cedula_juridica_cr(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra_en(p, i);
  const size_t inicio = p.palabras[i].inicio;
  size_t fin = p.palabras[i].fin;
  std::string cifras;
  bool separada = false;
  if (w.size() == 10 && son_cifras_ascii(w)) {
    cifras = std::string(w);
  } else if (w.size() == 12 && es_cifra_ascii(w[0]) && w[1] == '-' && son_cifras_ascii(w.substr(2, 3)) && w[5] == '-' &&
             son_cifras_ascii(w.substr(6, 6))) {
    cifras = std::string(w.substr(0, 1)).append(w.substr(2, 3)).append(w.substr(6, 6));
    separada = true;
  } else if (w.size() == 1 && es_cifra_ascii(w[0]) && un_espacio_antes(p, fin, i + 1) &&
             un_espacio_antes(p, p.palabras[i + 1].fin, i + 2)) {
    const std::string_view b = palabra_en(p, i + 1), c = palabra_en(p, i + 2);
    if (b.size() != 3 || c.size() != 6 || !son_cifras_ascii(b) || !son_cifras_ascii(c)) return;
    cifras = std::string(w).append(b).append(c);
    fin = p.palabras[i + 2].fin;
    separada = true;
  } else {
    return;
  }
  if (cifras[0] < '2' || cifras[0] > '5' || pegado_a_alfanumerico(p.texto, inicio, fin)) return;
  const int clase = (cifras[1] - '0') * 100 + (cifras[2] - '0') * 10 + (cifras[3] - '0');
  const bool encaja = clase_juridica(cifras[0], clase);
  // Bit 0: a context word or pair; bit 1: a weak context word.
  const uint64_t palabras = respuesta_de_las_previas(p, PreguntaDeFila::kCedulaJuridicaCr, i, 5, [&] {
    const PreviasDeLaLinea antes(p.texto, p.palabras, i, 5);
    return (antes.alguna_plegada_en(datos::contexto_juridico_cr) ||
                    par_de_palabras_previas_en_lista(antes, datos::pares_juridicos_cr)
                ? uint64_t{1}
                : 0) |
           (antes.alguna_plegada_en(datos::contexto_juridico_cr_debil) ? uint64_t{2} : 0);
  });
  if ((palabras & 1) != 0) {
    empujar(p, inicio, fin, categoria::kCrCedulaJuridica, encaja ? 2 : 1);
  } else if ((palabras & 2) != 0 && senales_de_costa_rica(p)) {
    if (encaja) empujar(p, inicio, fin, categoria::kCrCedulaJuridica, 2);
  } else if (encaja) {
    const std::optional<size_t> tras = palabra_justo_despues(p, fin, i + 1);
    if (tras && es_entrada_de_lista(datos::tras_la_cedula_juridica_cr, plegar_alfanumerico(palabra_en(p, *tras))))
      empujar(p, inicio, fin, categoria::kCrCedulaJuridica, 2);
    else if (separada && senales_de_costa_rica(p))
      empujar(p, inicio, fin, categoria::kCrCedulaJuridica, 1);
  }
}

void dimex_cr(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra_en(p, i);
  const size_t inicio = p.palabras[i].inicio, fin = p.palabras[i].fin;
  if ((w.size() != 11 && w.size() != 12) || !son_cifras_ascii(w) || pegado_a_alfanumerico(p.texto, inicio, fin)) return;
  if (respuesta_de_las_previas(p, PreguntaDeFila::kDimexCr, i, 6, [&] {
        const PreviasDeLaLinea antes(p.texto, p.palabras, i, 6);
        return antes.alguna_plegada_en(datos::contexto_de_dimex) ||
               par_de_palabras_previas_en_lista(antes, datos::pares_de_dimex);
      }))
    empujar(p, inicio, fin, categoria::kCrDimex, w[0] == '1' ? 2 : 1);
  else if (w[0] == '1' && senales_de_costa_rica(p))
    empujar(p, inicio, fin, categoria::kCrDimex, 1);
}

// A plate prefix: one to three capitals that name a vehicle class. 0 none, 1 weak, 2 strong.
int prefijo_de_placa(std::string_view s) {
  if (s.empty() || s.size() > 3 || !son_mayusculas_ascii(s)) return 0;
  const std::string minusculas = plegar_alfanumerico(s);
  if (es_entrada_de_lista(datos::prefijos_de_placa_cr, minusculas)) return 2;
  return es_entrada_de_lista(datos::prefijos_de_placa_cr_debiles, minusculas) ? 1 : 0;
}

bool numero_de_placa(std::string_view s) noexcept {
  return entre(s.size(), 1, 6) && es_cifra_ascii(s[0]) && todos_los_bytes(s, es_mayuscula_o_cifra_ascii);
}

// The first byte of a word's fold to its letters and digits when only ASCII bytes stand
// before its first ASCII letter or digit (the fold drops them); 0 when the word folds to
// nothing that way; -1 when a byte from 0x80 comes first and only the fold can tell.
int primer_byte_plegado(std::string_view w) noexcept {
  for (const char c : w) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80) return -1;
    if (es_alfanumerico_ascii(b)) return static_cast<unsigned char>(a_minuscula_ascii(c));
  }
  return 0;
}

bool abre_la_lista(const PrimerasDeLista& primeras, int c) noexcept {
  return ((primeras.bits[c / 64] >> (c % 64)) & 1) != 0;
}

// Whether every entry of the lists a plate looks for before it opens with a letter.
bool listas_de_placa_con_letra_inicial() {
  static const bool todas = latam::con_letra_inicial<datos::contexto_de_placa_cr>() &&
                            latam::con_letra_inicial<datos::antecedentes_de_placa_cr>();
  return todas;
}

void placa_cr(PasadaDeLasReglas& p, size_t i) {
  // A plate is taken only after a plate word, or the word before one, standing just before it
  // on its line: when that word's fold can open neither list's entries the value is let go
  // before its shape is read.
  if (i == 0) return;
  // Without the text's signal only a plate with a strong prefix is taken, and a prefix is
  // capitals from the word's first byte: once the run knows the signal is missing, a word
  // that opens otherwise, as a number does, is let go before anything around it is read.
  if (senal_sabida_ausente(p, SenalDePais::kCostaRica) &&
      (p.palabras[i].fin == p.palabras[i].inicio || !es_mayuscula_ascii(p.texto[p.palabras[i].inicio])))
    return;
  {
    // The gap is mostly one byte, read as it stands.
    const size_t desde = p.palabras[i - 1].fin, hasta = p.palabras[i].inicio;
    if (hasta > desde && (hasta - desde == 1 ? p.texto[desde] == '\n'
                                             : std::memchr(p.texto.data() + desde, '\n', hasta - desde) != nullptr))
      return;
    const int c = primer_byte_plegado(palabra_en(p, i - 1));
    if (c == 0 || (c > 0 && !abre_la_lista(primeras_de_la_lista<datos::contexto_de_placa_cr>(), c) &&
                   !abre_la_lista(primeras_de_la_lista<datos::antecedentes_de_placa_cr>(), c)))
      return;
    // That word must be an entry of one list or the other (the plate word, or the word
    // before one): it is looked up before the value is read, and most words before a number
    // are let go here.
    // An entry equal to the fold has its first two bytes and length: a word that no entry of
    // either list opens so is let go without a lookup, and a word of ASCII letters and digits
    // alone, whose shape tells them, before it is folded.
    const auto fuera_de_ambas = [](const pasada::ParDeLaPlegada& par) {
      return par.fuera_de(pares_de_la_lista<datos::contexto_de_placa_cr>()) &&
             par.fuera_de(pares_de_la_lista<datos::antecedentes_de_placa_cr>());
    };
    const pasada::ParDeLaPlegada por_su_forma = pasada::par_de_la_plegada(p, i - 1);
    if (por_su_forma.leido && fuera_de_ambas(por_su_forma)) return;
    char corta[pasada::kPlegadaCorta];
    const std::string_view previa = pasada::plegada_en(p, i - 1, corta);
    if (!por_su_forma.leido && fuera_de_ambas(pasada::par_de_la_clave(previa))) return;
    if (!es_entrada_de_lista(datos::contexto_de_placa_cr, previa) &&
        !es_entrada_de_lista(datos::antecedentes_de_placa_cr, previa))
      return;
  }
  const std::string_view w = palabra_en(p, i);
  const size_t inicio = p.palabras[i].inicio;
  size_t fin = p.palabras[i].fin;
  int prefijo = 0;
  // A number just before the value is no word of either list: asked before the value's
  // form, so a run of numbers is let go at once.
  if (i > 0 && latam::abre_con_cifra(p, i - 1) && latam::con_letra_inicial<datos::contexto_de_placa_cr>() &&
      latam::con_letra_inicial<datos::antecedentes_de_placa_cr>())
    return;
  const size_t guion = w.find('-');
  // The number after a prefix is read before the prefix is folded and looked up.
  if (un_espacio_antes(p, fin, i + 1) && numero_de_placa(palabra_en(p, i + 1)) && prefijo_de_placa(w) != 0) {
    const size_t fin_numero = p.palabras[i + 1].fin;
    if (un_espacio_antes(p, fin_numero, i + 2) && son_mayusculas_ascii(palabra_en(p, i + 2))) return;
    prefijo = prefijo_de_placa(w);
    fin = fin_numero;
  } else if (guion != std::string_view::npos && numero_de_placa(w.substr(guion + 1)) &&
             prefijo_de_placa(w.substr(0, guion)) != 0) {
    prefijo = prefijo_de_placa(w.substr(0, guion));
  } else {
    const bool letras_y_cifras =
        (w.size() == 6 && son_mayusculas_ascii(w.substr(0, 3)) && son_cifras_ascii(w.substr(3))) ||
        (w.size() == 7 && son_mayusculas_ascii(w.substr(0, 3)) && w[3] == '-' && son_cifras_ascii(w.substr(4)));
    const bool cifras = entre(w.size(), 3, 6) && son_cifras_ascii(w);
    if (!letras_y_cifras && !cifras) return;
    // A number with a decimal or thousands part after it is an amount, not a plate.
    if (cifras && fin < p.texto.size() && (p.texto[fin] == ',' || p.texto[fin] == '.')) return;
  }
  if (pegado_a_alfanumerico(p.texto, inicio, fin)) return;
  const PreviasDeLaLinea antes(p.texto, p.palabras, i, 2);
  const bool contexto = (antes.size() >= 1 && es_entrada_de_lista(datos::contexto_de_placa_cr, antes.plegada(0))) ||
                        (antes.size() == 2 && es_entrada_de_lista(datos::antecedentes_de_placa_cr, antes.plegada(0)) &&
                         es_entrada_de_lista(datos::contexto_de_placa_cr, antes.plegada(1)));
  if (contexto && (prefijo == 2 || senales_de_costa_rica(p))) empujar(p, inicio, fin, categoria::kCrPlaca, 2);
}

void codigo_postal_cr(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra_en(p, i);
  const size_t inicio = p.palabras[i].inicio, fin = p.palabras[i].fin;
  if (w.size() != 5 || !son_cifras_ascii(w) || w[0] < '1' || w[0] > '7' ||
      pegado_a_alfanumerico(p.texto, inicio, fin) || !un_espacio_antes(p, fin, i + 1))
    return;
  // The place is the next word's fold, alone or with the word after it: an entry opens with
  // it either way, so a next word whose first two bytes open none at its length or longer is
  // let go before it is folded.
  if (const pasada::ParDeLaPlegada par = pasada::par_de_la_plegada(p, i + 1);
      par.leido && par.no_abre_ninguna(pares_de_la_lista<datos::lugares_cr>()))
    return;
  const std::string lugar = plegar_alfanumerico(palabra_en(p, i + 1));
  if (es_entrada_de_lista(datos::lugares_cr, lugar)) {
    empujar(p, inicio, p.palabras[i + 1].fin, categoria::kDireccion, 1);
  } else if (un_espacio_antes(p, p.palabras[i + 1].fin, i + 2) &&
             es_entrada_de_lista(datos::lugares_cr, lugar + plegar_alfanumerico(palabra_en(p, i + 2)))) {
    empujar(p, inicio, p.palabras[i + 2].fin, categoria::kDireccion, 1);
  }
}

}  // namespace

// ---- Uruguay ------------------------------------------------------------------------

void cedula_uruguaya_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra_en(p, i);
  const size_t inicio = p.palabras[i].inicio, fin = p.palabras[i].fin;
  // Eight digits, or six or seven (plain, or dotted in 7 or 9 bytes) and the check digit.
  if (w.size() != 8 && w.size() != 9 && w.size() != 11) return;
  if (!es_cifra_ascii(w[0]) || (inicio > 0 && p.texto[inicio - 1] == '+')) return;
  // Past eight plain digits, the check digit follows a hyphen or a dot: a word of nine or
  // eleven bytes without one there is no card, and is not read as one.
  if (w.size() != 8 && w[w.size() - 2] != '-' && w[w.size() - 2] != '.') return;
  const std::optional<CedulaEscrita> c = leer_cedula_uruguaya(w);
  if (!c || !paises::cedula_uruguaya_valida(c->cifras, c->control)) return;
  if (const std::optional<uint8_t> confianza = confianza_de_la_cedula(p, inicio, fin, w, *c))
    empujar(p, inicio, fin, categoria::kUyCedula, *confianza);
}

namespace {

// Out of line, so that a word its length or shape lets go costs that test alone.
[[gnu::noinline]] void rut_uruguayo_leido(PasadaDeLasReglas& p, size_t i) {
  std::string_view cuerpo = palabra_en(p, i);
  const size_t inicio = p.palabras[i].inicio;
  if (cuerpo.starts_with("UY")) cuerpo.remove_prefix(2);
  if (cuerpo.empty() || !es_cifra_ascii(cuerpo[0]) || (inicio > 0 && p.texto[inicio - 1] == '+')) return;

  std::string cifras;
  // The groups' lengths: a RUT has three or four, so a fifth only marks the word as none.
  struct Largos {
    size_t v[4] = {};
    size_t n = 0;
    bool de_mas = false;
    void push_back(size_t x) noexcept {
      if (n == 4) de_mas = true;
      else v[n++] = x;
    }
    bool de_rut() const noexcept { return !de_mas && grupos_de_rut(std::span<const size_t>(v, n)); }
  } largos;
  // Whether the groups read so far can still begin 2, 6, 4 or 2, 6, 3, 1.
  const auto comienzo_de_rut = [&]() noexcept {
    static constexpr size_t kTres[] = {2, 6, 4}, kCuatro[] = {2, 6, 3, 1};
    const auto empieza = [&](std::span<const size_t> patron) {
      return largos.n <= patron.size() && std::equal(largos.v, largos.v + largos.n, patron.begin());
    };
    return empieza(kTres) || empieza(kCuatro);
  };
  size_t fin = p.palabras[i].fin;
  bool sin_grupos = false;
  // The first group has two digits: in a word of its own, or before the first separator of
  // a whole RUT of 14 or 15 bytes.
  const bool de_cifras = son_cifras_ascii(cuerpo);
  if (de_cifras ? cuerpo.size() < 12 && cuerpo.size() != 2
                : (cuerpo.size() != 14 && cuerpo.size() != 15) || (cuerpo[2] != '-' && cuerpo[2] != '.'))
    return;
  if (de_cifras) {
    if (cuerpo.size() < 12 && i + 1 < p.palabras.size()) {
      // The two digits go on only into six in the next word: before any other (a run of
      // two- and three-digit groups) the groups are not gathered.
      if (p.formas.size() == p.palabras.size() &&
          (p.formas[i + 1].largo != 6 || !forma_solo_de_cifras(p.formas[i + 1])))
        return;
      cifras = std::string(cuerpo);
      largos.push_back(cuerpo.size());
      for (size_t j = i + 1; cifras.size() < 12 && j <= i + 3; ++j) {
        if (!un_espacio_antes(p, fin, j)) return;
        const std::string_view g = palabra_en(p, j);
        if (!son_cifras_ascii(g)) return;
        largos.push_back(g.size());
        if (!comienzo_de_rut()) return;  // these groups make no RUT, whatever follows
        cifras.append(g);
        fin = p.palabras[j].fin;
      }
      if (!largos.de_rut()) return;
    } else {
      if (cuerpo.size() != 12) return;
      cifras = std::string(cuerpo);
      sin_grupos = true;
    }
  } else {
    const char separador = contiene_byte('-', cuerpo) ? '-' : '.';
    for (const std::string_view t : partir(cuerpo, separador)) {
      if (!son_cifras_ascii(t)) return;
      cifras.append(t);
      largos.push_back(t.size());
    }
    if (!largos.de_rut()) return;
  }
  if (cifras.compare(8, 3, "001") != 0 || alfanumerico_ascii_en(p.texto, fin)) return;
  const bool valido = paises::rut_uruguayo_valido(cifras);
  if (palabra_clave_antes(p.texto, p.palabras, i, datos::contexto_rut_uruguay))
    empujar(p, inicio, fin, categoria::kUyRut, valido ? 2 : 1);
  else if (valido && !sin_grupos)
    empujar(p, inicio, fin, categoria::kUyRut, 2);
}

}  // namespace

void rut_uruguayo_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  // The first group's two digits, "UY" and them, or a whole RUT of 12 bytes or more: the
  // groups of a longer run of digits are let go before they are read.
  const size_t largo = p.palabras[i].fin - p.palabras[i].inicio;
  if (largo != 2 && largo != 4 && largo < 12) return;
  // Four bytes are only "UY" and the first group's two digits.
  if (largo == 4 && p.texto[p.palabras[i].inicio] != 'U') return;
  // Two digits alone go on only into six in the next word, as the shapes tell before the
  // word is read (the same test stands below for the words it reads).
  if (largo == 2 && p.formas.size() == p.palabras.size() && forma_solo_de_cifras(p.formas[i]) &&
      (i + 1 >= p.formas.size() || p.formas[i + 1].largo != 6 || !forma_solo_de_cifras(p.formas[i + 1])))
    return;
  rut_uruguayo_leido(p, i);
}

namespace {

// Out of line, so that a word its shape lets go costs that test alone.
[[gnu::noinline]] void codigos_con_letras_y_matriculas_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  const std::string_view texto = p.texto;
  const std::string_view w = palabra_en(p, i);
  const size_t inicio = p.palabras[i].inicio;

  const auto abre_con_cifra = [&](size_t k) {
    return k < p.palabras.size() && p.palabras[k].fin > p.palabras[k].inicio && es_cifra_ascii(texto[p.palabras[k].inicio]);
  };

  // One to six digits, alone or in dotted groups, as the shape of word k tells.
  const auto numero_corto = [&](size_t k) {
    if (p.formas.size() != p.palabras.size()) return true;
    if (k >= p.formas.size()) return false;
    const FormaDePalabra f = p.formas[k];
    return (f.rasgos & kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoPunto)) == 0 && f.cifras >= 1 && f.cifras <= 6;
  };

  // A series of three capitals and its number: "ABC 12345", "BCA Nº 1.234". The number,
  // digits or dotted, opens with a digit and holds six digits at most: unless one of the two
  // words after the series is such a number, the sign between them is not looked up.
  // The series is announced by a word of its list among the four before it, or by
  // credentials on the line before: where no word there can open an entry, the line before
  // is asked first, and without credentials the sign and the number are not read.
  const auto anunciada_posible = [&] {
    return alguna_clave_posible_antes(texto, p.palabras, i, datos::contexto_de_codigo_con_letras,
                                      primeras_de_la_lista<datos::contexto_de_codigo_con_letras>()) ||
           credenciales_en_la_linea_anterior(texto, inicio);
  };
  if (w.size() == 3 && son_mayusculas_ascii(w) && w[0] <= 'T' && !(inicio > 0 && alfanumerico_ascii_en(texto, inicio - 1)) &&
      (abre_con_cifra(i + 1) || abre_con_cifra(i + 2)) && (numero_corto(i + 1) || numero_corto(i + 2)) &&
      anunciada_posible()) {
    size_t j = i + 1;
    if (j < p.palabras.size()) {
      std::string_view signo = palabra_en(p, j);
      while (!signo.empty() && signo.back() == '.') signo.remove_suffix(1);
      if (signo.ends_with("\xC2\xBA")) signo.remove_suffix(2);
      if (buscar_plegado_en_lista_velada(datos::signos_de_numero, signo)) ++j;
    }
    if (j < p.palabras.size() && sin_salto_entre_palabras(texto, p.palabras, i, j)) {
      const std::string_view n = palabra_en(p, j);
      const std::optional<std::string> cifras =
          son_cifras_ascii(n) ? std::optional<std::string>(n) : numero_con_puntos(n);
      const size_t fin = p.palabras[j].fin;
      if (cifras && entre(cifras->size(), 1, 6) && !alfanumerico_ascii_en(texto, fin) &&
          (respuesta_de_las_previas(p, PreguntaDeFila::kCodigoConLetrasUy, i, 4, [&] {
             return palabra_clave_antes(texto, p.palabras, i, datos::contexto_de_codigo_con_letras);
           }) != 0 ||
           credenciales_en_la_linea_anterior(texto, inicio)))
        empujar(p, inicio, fin, categoria::kIdentificador, 2);
    }
  }

  // The Uruguayan plate: "SBA 1234", "SBA-1234", "SBA1234", the older "ABC 123".
  if (w.empty() || w[0] < 'A' || w[0] > 'S') return;
  // Its digits are in the word, or in a next word of three or four digits after three bytes
  // (hyphens aside).
  if (p.formas.size() == p.palabras.size() && (p.formas[i].rasgos & (kRasgoCifra | kRasgoGuion)) == 0 &&
      !(w.size() == 3 && i + 1 < p.palabras.size() && pasada::cifras_de_largo(p, i + 1, 3, 4)))
    return;
  std::string placa;
  for (const char c : w)
    if (c != '-') placa.push_back(c);
  size_t fin = p.palabras[i].fin;
  if (placa.size() == 3 && un_espacio_antes(p, fin, i + 1) && entre(palabra_en(p, i + 1).size(), 3, 4)) {
    placa.append(palabra_en(p, i + 1));
    fin = p.palabras[i + 1].fin;
  }
  if ((placa.size() != 6 && placa.size() != 7) || !son_mayusculas_ascii(std::string_view(placa).substr(0, 3)) ||
      !son_cifras_ascii(std::string_view(placa).substr(3)) || cuantos(tramo_del_texto(texto, inicio, fin), '-') > 1 ||
      pegado_a_alfanumerico(texto, inicio, fin))
    return;
  // Bit 0: a plate word before it; bit 1: a weak one.
  const auto palabras_de_matricula = [&] {
    return respuesta_de_las_previas(p, PreguntaDeFila::kMatriculaUy, i, 4, [&] {
      return (palabra_clave_antes(texto, p.palabras, i, datos::contexto_de_matricula) ? uint64_t{1} : 0) |
             (palabra_clave_antes(texto, p.palabras, i, datos::contexto_de_matricula_debil) ? uint64_t{2} : 0);
    });
  };
  if (placa.size() == 7 && ((palabras_de_matricula() & 1) != 0 ||
                            ((palabras_de_matricula() & 2) != 0 && senales_de_uruguay(p)))) {
    empujar(p, inicio, fin, categoria::kUyMatricula, 2);
    return;
  }
  // Without a plate word, a plate counts as a cell of a vehicle list of a Uruguayan text.
  size_t q = inicio;
  while (q > 0 && (texto[q - 1] == ' ' || texto[q - 1] == '\t')) --q;
  const bool en_celda = q == 0 || texto[q - 1] == '\n' || (inicio >= 2 && texto.substr(inicio - 2, 2) == "  ") ||
                        (inicio >= 1 && texto[inicio - 1] == '\t');
  if (en_celda && paises::fecha_o_cedula_despues(texto, fin) && paises::senales_fuertes_de_uruguay(p))
    empujar(p, inicio, fin, categoria::kUyMatricula, 2);
}

}  // namespace

void codigos_con_letras_y_matriculas_uruguayas_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  // Both need three capitals alone, or, without a hyphen, a plate of six or seven bytes with
  // its digits: any other word is let go before anything is read.
  if (p.formas.size() == p.palabras.size()) {
    const FormaDePalabra f = p.formas[i];
    const uint16_t bytes = f.rasgos & kRasgosDeLosBytes;
    if ((bytes & kRasgoGuion) == 0 && !(f.largo == 3 && bytes == kRasgoMayuscula) &&
        !((f.largo == 6 || f.largo == 7) && (bytes & kRasgoCifra) != 0))
      return;
    // Three capitals alone are a series only before a number one or two words on, and a
    // plate only before its digits: a word that opens with a digit must follow, and one of
    // the two words after is one to six digits, alone or dotted, as the plate's three or
    // four digits are.
    const auto empieza_por_cifra = [&](size_t k) {
      return k < p.formas.size() && (p.formas[k].rasgos & kRasgoEmpiezaPorCifra) != 0;
    };
    const auto numero_corto = [&](size_t k) {
      if (k >= p.formas.size()) return false;
      const FormaDePalabra g = p.formas[k];
      return (g.rasgos & kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoPunto)) == 0 && g.cifras >= 1 && g.cifras <= 6;
    };
    if (bytes == kRasgoMayuscula && ((!empieza_por_cifra(i + 1) && !empieza_por_cifra(i + 2)) ||
                                     (!numero_corto(i + 1) && !numero_corto(i + 2))))
      return;
  }
  codigos_con_letras_y_matriculas_de_la_palabra(p, i);
}

// ---- Panama -------------------------------------------------------------------------

namespace {

// Out of line, so that a word its shape lets go costs that test alone.
[[gnu::noinline]] void identificadores_panamenos_leidos(PasadaDeLasReglas& p, size_t i) {
  const std::string_view texto = p.texto;
  const std::string_view w = palabra_en(p, i);
  const size_t inicio = p.palabras[i].inicio, fin = p.palabras[i].fin;
  // A cédula and a RUC are cut at their hyphens: a word without one is neither.
  const bool con_guion = p.formas.size() != p.palabras.size() || (p.formas[i].rasgos & kRasgoGuion) != 0;
  // Its two hyphens are two bytes that are no digits: a word with fewer, such as a
  // telephone number with one hyphen, is not read for them.
  const bool dos_no_cifras = p.formas.size() != p.palabras.size() || p.formas[i].largo - p.formas[i].cifras >= 2;
  const uint8_t forma = con_guion && dos_no_cifras ? paises::leer_cedula_panamena(w) : paises::kNoEsCedula;
  const bool es_cedula = forma != paises::kNoEsCedula;
  // Asked only of a word of some shape below.
  std::optional<bool> pegada_;
  const auto pegada = [&] {
    if (!pegada_) pegada_ = pegado_a_alfanumerico_o_guion(texto, inicio, fin);
    return *pegada_;
  };

  // The cédula: a label, a column of a pasted table, or a foreigner's letters in a
  // Panamanian text.
  std::optional<ClavesPrevias> previas_;
  const auto previas = [&]() -> const ClavesPrevias& {
    if (!previas_) previas_ = claves_previas(p, i);
    return *previas_;
  };
  if (es_cedula && !pegada()) {
    if ((previas().siete & kCedulaLarga) != 0 || (previas().cinco & kCedulaCorta) != 0) {
      empujar(p, inicio, fin, categoria::kPaCedula, 2);
    } else {
      // The column's vectors are the run's, lent for this row and handed back after it; a
      // text of fewer than three tabs has no column, and nothing is lent.
      bool en_columna = false;
      if (p.tabuladores().cuantos_saltos() >= 3) {
        paises::ColumnaDeCedulas columna;
        columna.lineas.swap(p.lineas_de_la_columna);
        columna.tabuladores.swap(p.tabs_de_la_columna);
        columna.numeros.swap(p.numeros_de_la_columna);
        columna.numero_propio = p.fila_de_la_columna;
        columna.columna = p.indice_de_la_columna;
        en_columna = paises::columna_de_cedulas(texto, inicio, fin, p.saltos_de_linea(), p.tabuladores(),
                                                p.cedulas_en_celdas, p.tabs_por_linea, columna);
        if (en_columna) {
          empujar(p, inicio, fin, categoria::kPaCedula, 1);
          nombres_de_la_fila(p, columna);
        }
        columna.lineas.swap(p.lineas_de_la_columna);
        columna.tabuladores.swap(p.tabs_de_la_columna);
        columna.numeros.swap(p.numeros_de_la_columna);
        p.fila_de_la_columna = columna.numero_propio;
        p.indice_de_la_columna = columna.columna;
      }
      if (!en_columna && forma == paises::kCedulaConLetras && senales_de_panama(p))
        empujar(p, inicio, fin, categoria::kPaCedula, 1);
    }
  }

  // The social-security number: a cédula, or a run of digits with at most two hyphens.
  bool con_previas = false;
  {
    bool corta = false, larga = false;
    if (!es_cedula && !w.empty() && es_cifra_ascii(w.front()) && es_cifra_ascii(w.back())) {
      // The word's shape holds its digit count and its byte kinds: a word of digits and
      // hyphens alone has the rest of its bytes for hyphens, and is not read for them.
      size_t guiones = 0;
      bool de_cifras_y_guiones = false;
      if (p.formas.size() == p.palabras.size() && w.size() < 255) {
        const FormaDePalabra f = p.formas[i];
        de_cifras_y_guiones = (f.rasgos & kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoGuion)) == 0;
        guiones = w.size() - f.cifras;
      } else if (cifras_y_guiones(w)) {
        de_cifras_y_guiones = true;
        guiones = cuantos(w, '-');
      }
      if (de_cifras_y_guiones) {
        const size_t cifras = w.size() - guiones;
        corta = guiones <= 1 && entre(cifras, 6, 9);
        larga = entre(guiones, 1, 2) && entre(cifras, 7, 12) && (guiones < 2 || w.find("--") == std::string_view::npos);
      }
    }
    con_previas = es_cedula || corta || larga;
    if (con_previas && (previas().siete & (kSeguroSocial | kSeguroYSocial)) != 0 && !pegada()) {
      const bool clave = (previas().siete & kSeguroSocial) != 0;
      const bool seguro_social = (previas().siete & kSeguroYSocial) != 0;
      if (clave || (seguro_social && (es_cedula || (corta && senales_de_panama(p)))))
        empujar(p, inicio, fin, categoria::kPaCss, 2);
    }
  }

  // The RUC: a cédula with or without its check digits, or a legal person's register number.
  // Either has two hyphens at least, so a word of fewer bytes that are no digits is not cut.
  if (con_guion && dos_no_cifras && forma_de_ruc(w, forma) && !pegada()) {
    // The check digits' one or two digits are read before the word between is looked up,
    // and that word, which few are, before the line feeds around it are looked for.
    const bool dv = i + 2 < p.palabras.size() && entre(palabra_en(p, i + 2).size(), 1, 2) &&
                    pasada::de_cifras(p, i + 2) &&
                    token_en_lista_plegada(texto, p.palabras, i + 1, datos::palabras_tras_el_ruc) &&
                    sin_salto_entre_palabras(texto, p.palabras, i, i + 1) &&
                    sin_salto_entre_palabras(texto, p.palabras, i + 1, i + 2);
    if (dv)
      empujar(p, inicio, p.palabras[i + 2].fin, categoria::kPaRuc, 1);
    // The RUC's keywords are among the lists the words before a cédula or a social-security
    // number were read for: the walk's four words before on the line are the nearest of
    // them, already read.
    else if (con_previas ? (previas().cuatro & kRuc) != 0
                         : palabra_clave_antes<datos::contexto_de_ruc>(texto, p.palabras, i))
      empujar(p, inicio, fin, categoria::kPaRuc, 1);
  }

  // The six-character plate: "AB1234", "AB 1234", "123456".
  // The plate's first two characters are both capitals or both digits, whichever word ends it.
  const auto dos_iguales = [](char a, char b) {
    return (es_mayuscula_ascii(a) && es_mayuscula_ascii(b)) || (es_cifra_ascii(a) && es_cifra_ascii(b));
  };
  if ((w.size() == 2 || w.size() == 6) && dos_iguales(w[0], w[1]) && !contiene_byte('-', w)) {
    // The value is the word, or two letters or digits and the word one space after them,
    // read in place: its first two characters and the rest.
    size_t fin_valor = fin;
    std::string_view resto = w.substr(2);
    if (w.size() == 2 && un_espacio_antes(p, fin, i + 1)) {
      resto = palabra_en(p, i + 1);
      fin_valor = p.palabras[i + 1].fin;
    }
    const std::string_view cabeza = w.substr(0, 2);
    const bool forma_de_placa = cabeza.size() + resto.size() == 6 && son_cifras_ascii(resto) &&
                                (son_cifras_ascii(cabeza) || son_mayusculas_ascii(cabeza));
    if (forma_de_placa && !pegado_a_alfanumerico_o_guion(texto, inicio, fin_valor) &&
        palabra_clave_antes<datos::contexto_de_codigo_pa>(texto, p.palabras, i) &&
        (senales_de_panama(p) || etiqueta_con_dos_puntos(p, i)))
      empujar(p, inicio, fin_valor, categoria::kPaPlaca, 2);
  }
}

}  // namespace

void identificadores_panamenos_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  // Without a hyphen a word can only be a social-security number of six to nine digits or a
  // plate of two or six bytes: any other such word is let go before anything is read.
  if (p.formas.size() == p.palabras.size()) {
    const FormaDePalabra f = p.formas[i];
    if ((f.rasgos & kRasgoGuion) == 0 && f.largo != 2 && f.largo != 6 &&
        !((f.rasgos & kRasgosDeLosBytes) == kRasgoCifra && f.largo >= 6 && f.largo <= 9))
      return;
    // Two bytes without a hyphen are only the head of a plate, whose four digits are the
    // next word: before any other word (a run of two-digit groups) nothing is read.
    if ((f.rasgos & kRasgoGuion) == 0 && f.largo == 2 &&
        !(i + 1 < p.formas.size() && p.formas[i + 1].largo == 4 && forma_solo_de_cifras(p.formas[i + 1])))
      return;
  }
  identificadores_panamenos_leidos(p, i);
}

// ---- Costa Rica ---------------------------------------------------------------------

void cedula_fisica_costarricense_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  cedula_fisica_cr(p, i, p.formas.size() == p.palabras.size() ? &p.formas[i] : nullptr);
}

void cedula_juridica_costarricense_de_la_palabra(PasadaDeLasReglas& p, size_t i) { cedula_juridica_cr(p, i); }

void dimex_costarricense_de_la_palabra(PasadaDeLasReglas& p, size_t i) { dimex_cr(p, i); }

// Whether the words around word i, as their shapes tell, may let it open a plate: capitals
// alone are only a prefix, before the plate's number of one to six capitals and digits, a
// digit first; and a number just before is no word of either list the plate needs there.
[[gnu::always_inline]] inline bool placa_cr_posible_entre_sus_vecinas(const PasadaDeLasReglas& p, size_t i) noexcept {
  if ((p.formas[i].rasgos & kRasgosDeLosBytes) == kRasgoMayuscula &&
      !(i + 1 < p.formas.size() && (p.formas[i + 1].rasgos & kRasgoEmpiezaPorCifra) != 0 &&
        p.formas[i + 1].largo <= 6 &&
        (p.formas[i + 1].rasgos & kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoMayuscula)) == 0))
    return false;
  return !(i > 0 && (p.formas[i - 1].rasgos & kRasgoEmpiezaPorCifra) != 0 && listas_de_placa_con_letra_inicial());
}

void placa_costarricense_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  if (p.formas.size() == p.palabras.size() && !placa_cr_posible_entre_sus_vecinas(p, i)) return;
  placa_cr(p, i);
}

void codigo_postal_costarricense_de_la_palabra(PasadaDeLasReglas& p, size_t i) { codigo_postal_cr(p, i); }

void numeros_costarricenses_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  if (p.formas.size() != p.palabras.size()) {
    cedula_fisica_cr(p, i);
    cedula_juridica_cr(p, i);
    dimex_cr(p, i);
    placa_cr(p, i);
    codigo_postal_cr(p, i);
    return;
  }
  // Each check's first tests read the word's bytes alone, so its shape tells at once which
  // checks can go further: most words that come here are let go by four of the five.
  const FormaDePalabra f = p.formas[i];
  const uint16_t bytes = f.rasgos & kRasgosDeLosBytes;
  const bool cifras = bytes == kRasgoCifra;
  const bool cifras_y_guiones = (bytes & kRasgoCifra) != 0 && (bytes & ~(kRasgoCifra | kRasgoGuion)) == 0;
  const bool con_guion = (bytes & kRasgoGuion) != 0;
  if (cifras_y_guiones && f.largo <= 11 && (f.largo == 1 || f.largo >= 9 || con_guion)) cedula_fisica_cr(p, i, &f);
  if (cifras_y_guiones && (f.largo == 1 || f.largo == 10 || f.largo == 12)) cedula_juridica_cr(p, i);
  if (cifras && (f.largo == 11 || f.largo == 12)) dimex_cr(p, i);
  if (bytes != 0 && (bytes & ~(kRasgoMayuscula | kRasgoCifra | kRasgoGuion)) == 0 &&
      ((bytes == kRasgoMayuscula && f.largo <= 3) || con_guion ||
       ((bytes & kRasgoCifra) != 0 && f.largo >= 3 && f.largo <= 7)) &&
      placa_cr_posible_entre_sus_vecinas(p, i))
    placa_cr(p, i);
  if (cifras && f.largo == 5) codigo_postal_cr(p, i);
}

}  // namespace motor
