#include "motor/reglas/paises/comprobaciones_de_panama.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <ranges>
#include <type_traits>

#include "motor/comun/utf8.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/datos/tablas_de_huellas.h"

namespace motor::paises {

namespace {

uint8_t leer_provincia(std::string_view provincia) noexcept {
  size_t cifras = 0;
  while (cifras < provincia.size() && es_cifra_ascii(provincia[cifras])) ++cifras;
  if (cifras == 0) {
    if (provincia == "E" || provincia == "N" || provincia == "PE" || provincia == "EE") return kCedulaConLetras;
    return kNoEsCedula;
  }
  // Two digits are enough for 1-13; a longer run is out of range and never read further.
  if (provincia[0] == '0' || cifras > 2) return kNoEsCedula;
  uint32_t valor = 0;
  for (size_t k = 0; k < cifras; ++k) valor = valor * 10 + static_cast<uint32_t>(provincia[k] - '0');
  if (valor < 1 || valor > 13) return kNoEsCedula;
  const std::string_view resto = provincia.substr(cifras);
  if (resto.empty()) return kCedulaSimple;
  if (resto == "PI" || resto == "AV" || resto == "SB") return kCedulaConLetras;
  return kNoEsCedula;
}

// An unsigned 32-bit decimal with an optional leading "+"; nothing for anything else.
std::optional<uint32_t> leer_u32(std::string_view s) noexcept {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  uint64_t valor = 0;
  for (char c : s) {
    if (!es_cifra_ascii(c)) return std::nullopt;
    valor = valor * 10 + static_cast<uint64_t>(c - '0');
    if (valor > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<uint32_t>(valor);
}

// A cell 12-05-1990 has the cédula shape but is far more likely a date.
bool es_fecha(std::string_view celda) noexcept {
  std::array<uint32_t, 3> numeros{};
  size_t n = 0;
  size_t desde = 0;
  for (size_t p = 0; p <= celda.size(); ++p) {
    if (p < celda.size() && celda[p] != '-') continue;
    if (const auto v = leer_u32(celda.substr(desde, p - desde))) {
      if (n == 3) return false;
      numeros[n++] = *v;
    }
    desde = p + 1;
  }
  return n == 3 && numeros[0] >= 1 && numeros[0] <= 31 && numeros[1] >= 1 && numeros[1] <= 12 &&
         numeros[2] >= 1900 && numeros[2] <= 2099;
}

// `es_fecha` of a cell `leer_cedula_panamena` reads as kCedulaSimple, its hyphens at
// `primero` and `segundo`: its three parts are digits alone, the province from 1 to 13 is
// always a day, and the volume and the entry, of at most four and six digits, are read as
// the month and the year in place; a volume past 12 is no month, and the year is not read.
bool fecha_de_cedula_simple(std::string_view celda, size_t primero, size_t segundo) noexcept {
  const auto valor = [&](size_t desde, size_t hasta) {
    uint32_t v = 0;
    for (size_t k = desde; k < hasta; ++k) v = v * 10 + static_cast<uint32_t>(celda[k] - '0');
    return v;
  };
  const uint32_t mes = valor(primero + 1, segundo);
  if (mes < 1 || mes > 12) return false;
  const uint32_t anio = valor(segundo + 1, celda.size());
  return anio >= 1900 && anio <= 2099;
}

std::string_view sin_retorno_final(std::string_view linea) noexcept {
  if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
  return linea;
}

bool en_tablas_de_nombres(std::string_view palabra) noexcept {
  return buscar_huella_de_palabra(datos::huellas_de_nombres_de_pila, palabra).encontrada ||
         buscar_huella_de_palabra(datos::huellas_de_apellidos, palabra).encontrada;
}

// Starts with a capital; then only letters, apostrophes (straight or U+2019) and hyphens.
bool palabra_de_nombre(std::string_view palabra) {
  bool primera = true;
  for (size_t p = 0; p < palabra.size();) {
    // An ASCII byte is its own character: a letter only when it is one of A-Z or a-z.
    if (const auto b = static_cast<unsigned char>(palabra[p]); b < 0x80) {
      if (primera ? !es_mayuscula_ascii(b) : !es_letra_ascii(b) && b != '\'' && b != '-') return false;
      primera = false;
      ++p;
      continue;
    }
    size_t sig = 0;
    const char32_t c = leer_caracter(palabra, p, &sig);
    if (primera) {
      if (!es_caracter_mayuscula(c)) return false;
      primera = false;
    } else if (!es_letra(c) && c != U'\'' && c != U'\u2019' && c != U'-') {
      return false;
    }
    p = sig;
  }
  return !primera;
}

// The bytes a cédula is written with: digits, the capitals of its letter codes and "-".
bool byte_de_cedula(char c) noexcept {
  switch (c) {
    case '-': case 'A': case 'B': case 'E': case 'I': case 'N': case 'P': case 'S': case 'V':
      return true;
    default:
      return es_cifra_ascii(c);
  }
}

constexpr size_t kLargoMaximoDeCedula = 16;  // "13PI-1234-123456"

// Whether the cell around `inicio` (from the tab or line start before it to the tab or line
// end after it) might read as a cédula once trimmed, judged from the bytes next to the
// candidate alone: a cédula has no blank inside and at most 16 bytes, so any other byte
// between the candidate and the cell's edges rules the cell out. A long line of candidates
// is thus never walked to its ends for each of them. Answers "might" when a byte beyond
// ASCII stands in the way, leaving the verdict to the full reading of the line.
bool celda_propia_posible(std::string_view texto, size_t inicio) noexcept {
  const auto blanco = [](char c) { return c != '\t' && c != '\n' && es_espacio(static_cast<unsigned char>(c)); };
  size_t a = inicio, b = inicio;
  while (a > 0 && byte_de_cedula(texto[a - 1]) && b - a <= kLargoMaximoDeCedula) --a;
  while (b < texto.size() && byte_de_cedula(texto[b]) && b - a <= kLargoMaximoDeCedula) ++b;
  if (b - a > kLargoMaximoDeCedula) return false;
  while (a > 0 && blanco(texto[a - 1])) --a;
  while (b < texto.size() && blanco(texto[b])) ++b;
  const auto borde = [](char c) { return c == '\t' || c == '\n' || static_cast<unsigned char>(c) >= 0x80; };
  return (a == 0 || borde(texto[a - 1])) && (b == texto.size() || borde(texto[b]));
}

// `leer_cedula_panamena`, with the places of the two hyphens when the answer is a cédula:
// the test for a date reads its parts from them. Read in one walk back from the end: the
// entry's one to six digits, a hyphen, the volume's one to four and a hyphen. What is left
// is the province, which holds no hyphen: a third one leaves a province no reading takes.
// Five bytes at the least and sixteen at the most ("13PI-1234-123456"), so every other word
// with a hyphen is let go by its length.
[[gnu::always_inline]] inline uint8_t leer_cedula_y_guiones(std::string_view candidato, size_t& primero,
                                                           size_t& segundo) noexcept {
  const size_t n = candidato.size();
  if (n < 5 || n > kLargoMaximoDeCedula) return kNoEsCedula;
  size_t p = n;
  while (p > 0 && es_cifra_ascii(candidato[p - 1])) --p;
  const size_t cifras_de_la_entrada = n - p;
  if (cifras_de_la_entrada == 0 || cifras_de_la_entrada > 6 || p == 0 || candidato[p - 1] != '-') return kNoEsCedula;
  segundo = --p;
  while (p > 0 && es_cifra_ascii(candidato[p - 1])) --p;
  const size_t cifras_del_tomo = segundo - p;
  if (cifras_del_tomo == 0 || cifras_del_tomo > 4 || p == 0 || candidato[p - 1] != '-') return kNoEsCedula;
  primero = p - 1;
  return leer_provincia(candidato.substr(0, primero));
}

}  // namespace

uint8_t leer_cedula_panamena(std::string_view candidato) noexcept {
  size_t primero = 0, segundo = 0;
  return leer_cedula_y_guiones(candidato, primero, segundo);
}

bool celda_de_cedula(size_t k, std::string_view linea) noexcept {
  size_t tabuladores = 0;
  for (char c : linea) tabuladores += c == '\t';
  if (tabuladores < 3 || k > tabuladores) return false;
  size_t desde = 0;
  for (size_t vistos = 0; vistos < k; ++vistos) desde = linea.find('\t', desde) + 1;
  const size_t hasta = linea.find('\t', desde);
  const std::string_view celda =
      recortar_espacios(linea.substr(desde, hasta == std::string_view::npos ? std::string_view::npos : hasta - desde));
  if (leer_cedula_panamena(celda) == kNoEsCedula) return false;
  return !es_fecha(celda);
}

namespace {

// `celda_de_cedula(k, texto[a, b))` read from the tab index, given the tabs before `a` and
// before `b`: cell k is found by its number, so only the cell itself is read.
bool celda_de_cedula_contada(size_t k, std::string_view texto, size_t a, size_t b, const SaltosDeLinea& tabuladores,
                             size_t primero, size_t antes_del_fin) noexcept {
  const size_t cuantos_en_la_linea = antes_del_fin - primero;
  if (cuantos_en_la_linea < 3 || k > cuantos_en_la_linea) return false;
  const size_t desde = k == 0 ? a : tabuladores.salto_numero(primero + k - 1) + 1;
  const size_t hasta = k < cuantos_en_la_linea ? tabuladores.salto_numero(primero + k) : b;
  const std::string_view celda = recortar_espacios(texto.substr(desde, hasta - desde));
  size_t guion = 0, otro_guion = 0;
  const uint8_t forma = leer_cedula_y_guiones(celda, guion, otro_guion);
  if (forma == kNoEsCedula) return false;
  // A province or suffix of letters is no day: such a cell never reads as a date.
  return forma == kCedulaConLetras || !fecha_de_cedula_simple(celda, guion, otro_guion);
}

// How many tabs stand before `x`, given that the tabs numbered before `bajo` stand before it
// and those from `alto` on do not.
size_t tabs_antes_entre(const SaltosDeLinea& tabuladores, size_t x, size_t bajo, size_t alto) noexcept {
  const auto numeros = std::views::iota(bajo, alto);
  const auto primero_detras = std::ranges::partition_point(
      numeros, [&](size_t i) { return tabuladores.salto_numero(i) < x; });
  return bajo + static_cast<size_t>(primero_detras - numeros.begin());
}

// How many tabs stand before `a`, given that `n` stand before a later place on a's line:
// bounded back from `n` by doubling steps, so a line costs the logarithm of its own tabs
// rather than of the text's.
size_t tabs_antes_desde_despues(const SaltosDeLinea& tabuladores, size_t a, size_t n) noexcept {
  size_t bajo = 0, alto = n;  // the tabs numbered from `alto` on stand at or after `a`
  for (size_t paso = 1; alto > 0; paso *= 2) {
    const size_t i = alto > paso ? alto - paso : 0;
    if (tabuladores.salto_numero(i) < a) {
      bajo = i + 1;
      break;
    }
    alto = i;
  }
  return tabs_antes_entre(tabuladores, a, bajo, alto);
}

// The same forward: how many stand before `b`, given that `n` stand before an earlier place
// on b's line.
size_t tabs_antes_desde_antes(const SaltosDeLinea& tabuladores, size_t b, size_t n) noexcept {
  const size_t total = tabuladores.cuantos_saltos();
  size_t bajo = n, alto = total;  // the tabs numbered before `bajo` stand before `b`
  for (size_t paso = 1; bajo < total; paso *= 2) {
    const size_t i = std::min(bajo + paso - 1, total - 1);
    if (tabuladores.salto_numero(i) >= b) {
      alto = i;
      break;
    }
    bajo = i + 1;
  }
  return tabs_antes_entre(tabuladores, b, bajo, alto);
}

// `celda_de_cedula_contada` of a whole line of the text, kept in `vistas` when there are
// any: a line's cell reads the same whatever row asks about it.
// The first reading of such a cell, kept: out of line, so that the lookup before it, which
// a long column makes sixteen times a row, stays small enough to sit in its caller.
[[gnu::noinline]] bool leer_y_guardar_la_celda(size_t k, std::string_view texto, size_t a, size_t b,
                                               const SaltosDeLinea& tabuladores, size_t primero, size_t antes_del_fin,
                                               std::vector<uint8_t>& vistas) {
  const size_t tabs = tabuladores.cuantos_saltos();
  if (vistas.empty()) vistas.assign(2 * tabs, 0);
  uint8_t& vista = vistas[k == 0 ? tabs + primero : primero + k - 1];
  if (vista == 0) vista = celda_de_cedula_contada(k, texto, a, b, tabuladores, primero, antes_del_fin) ? 2 : 1;
  return vista == 2;
}

// What `vistas` keeps of cell k of a line told by its tabs: 0 when it is not kept, nor
// asked yet (a line of fewer than three tabs, or of fewer than k, is never kept).
uint8_t celda_guardada(size_t k, const SaltosDeLinea& tabuladores, size_t primero, size_t antes_del_fin,
                       const std::vector<uint8_t>* vistas) noexcept {
  const size_t cuantos_en_la_linea = antes_del_fin - primero;
  if (vistas == nullptr || vistas->empty() || cuantos_en_la_linea < 3 || k > cuantos_en_la_linea) return 0;
  return (*vistas)[k == 0 ? tabuladores.cuantos_saltos() + primero : primero + k - 1];
}

bool celda_de_cedula_de_la_linea(size_t k, std::string_view texto, size_t a, size_t b, const SaltosDeLinea& tabuladores,
                                 size_t primero, size_t antes_del_fin, std::vector<uint8_t>* vistas) {
  const size_t cuantos_en_la_linea = antes_del_fin - primero;
  if (vistas == nullptr || cuantos_en_la_linea < 3 || k > cuantos_en_la_linea)
    return celda_de_cedula_contada(k, texto, a, b, tabuladores, primero, antes_del_fin);
  if (const uint8_t vista = celda_guardada(k, tabuladores, primero, antes_del_fin, vistas); vista != 0)
    return vista == 2;
  return leer_y_guardar_la_celda(k, texto, a, b, tabuladores, primero, antes_del_fin, *vistas);
}

// `n` values moved from `desde` to `hacia`, the two ranges overlapping or not, as one block of
// bytes: a pair's assignment is no trivial one, so std::copy would move a row's pairs one by
// one, and a long column slides both vectors of pairs at every row.
template <typename T>
void mover_en_su_sitio(T* hacia, const T* desde, size_t n) noexcept {
  static_assert(std::is_trivially_copy_constructible_v<T> && std::is_trivially_destructible_v<T>);
  std::memmove(static_cast<void*>(hacia), static_cast<const void*>(desde), n * sizeof(T));
}

// The tabs of the text before each line's start, by the line's number, and the text's tabs
// after the last: the line feeds and the tabs are merged once, in one walk of both indexes.
void contar_tabs_por_linea(const SaltosDeLinea& lineas, const SaltosDeLinea& tabuladores, std::vector<size_t>& tabs) {
  const size_t saltos = lineas.cuantos_saltos(), total = tabuladores.cuantos_saltos();
  tabs.assign(saltos + 2, 0);
  size_t t = 0;
  for (size_t n = 0; n < saltos; ++n) {
    const size_t salto = lineas.salto_numero(n);
    while (t < total && tabuladores.salto_numero(t) < salto) ++t;
    tabs[n + 1] = t;
  }
  tabs[saltos + 1] = total;
}

bool columna_de_cedulas_en(std::string_view texto, size_t inicio, size_t fin, const SaltosDeLinea& lineas,
                           const SaltosDeLinea& tabuladores, std::vector<uint8_t>* vistas,
                           std::vector<size_t>* tabs_por_linea, ColumnaDeCedulas& columna) {
  // What the record held of the row before, if it read every nearby line; it holds nothing
  // to go on from until this search has read them all.
  const size_t fila_anterior = columna.numero_propio, columna_anterior = columna.columna;
  columna.numero_propio = SIZE_MAX;
  if (inicio > fin || fin > texto.size()) return false;
  // The candidate's own cell must stand on a line of three tabs at least: a text with fewer
  // has no column, and its lines are not read.
  if (tabuladores.cuantos_saltos() < 3) return false;
  // The line feeds are numbered once, before the candidate and before its end; each nearby
  // line then ends at the next or the previous one, read from the index by its number.
  // The line feeds before the end are those before the start and those inside the range,
  // which a word never holds: the index is searched once for it.
  // A row on the line after the row before finds its line feeds there, without a search.
  const size_t saltos = lineas.cuantos_saltos();
  const bool tras_la_anterior = fila_anterior < saltos && lineas.salto_numero(fila_anterior) < inicio &&
                                (fila_anterior + 1 >= saltos || lineas.salto_numero(fila_anterior + 1) >= inicio);
  // The bytes around the candidate rule out its cell before its line is found. A row on the
  // line after the row before finds its line at once, and its cell was mostly read as a
  // nearby line of that row: the kept answer is asked first, and the bytes only without it.
  // Whether the range holds a line feed is asked once, for the guard and for the line feeds
  // before the end.
  const bool sin_salto = std::memchr(texto.data() + inicio, '\n', fin - inicio) == nullptr;
  const bool con_guarda = inicio < texto.size() && byte_de_cedula(texto[inicio]) && sin_salto;
  if (con_guarda && !tras_la_anterior && !celda_propia_posible(texto, inicio)) return false;
  const size_t saltos_antes = tras_la_anterior ? fila_anterior + 1 : lineas.cuantos_antes(inicio);
  const size_t saltos_antes_del_fin = sin_salto ? saltos_antes : lineas.cuantos_antes(fin);
  const auto salto_siguiente_numero = [&](size_t n, size_t desde) {
    return n < saltos ? lineas.salto_numero(n) : lineas.salto_siguiente(desde);
  };
  const size_t inicio_de_linea = saltos_antes > 0 ? lineas.salto_numero(saltos_antes - 1) + 1 : 0;
  const size_t fin_de_linea = salto_siguiente_numero(saltos_antes_del_fin, fin);
  const auto fin_sin_retorno = [&](size_t a, size_t b) {
    return a + sin_retorno_final(texto.substr(a, b - a)).size();
  };
  // A line's tabs are counted at its ends; a line feed and the carriage return before it
  // are no tabs, so a line's count at its end is its neighbour's at its start, and each
  // line of the block costs one count.
  // With the counts of every line at hand, a line's are read by its number: neither a line
  // feed nor a carriage return is a tab, so the tabs before a line's end, carriage return
  // left out, are those before the next line's start (or all of them, after the last line).
  if (tabs_por_linea != nullptr && tabs_por_linea->empty()) contar_tabs_por_linea(lineas, tabuladores, *tabs_por_linea);
  const size_t* const tabs_de = tabs_por_linea != nullptr ? tabs_por_linea->data() : nullptr;
  const auto tabs_al_final_de = [&](size_t numero) { return tabs_de[std::min(numero, saltos) + 1]; };
  const size_t tabs_al_inicio = tabs_de ? tabs_de[saltos_antes] : tabuladores.cuantos_antes(inicio_de_linea);
  const size_t k = (tabs_de ? tabs_antes_entre(tabuladores, inicio, tabs_al_inicio, tabs_al_final_de(saltos_antes))
                            : tabuladores.cuantos_antes(inicio)) -
                   tabs_al_inicio;
  const size_t fin_propio = fin_sin_retorno(inicio_de_linea, fin_de_linea);
  const size_t tabs_al_final = tabs_de ? tabs_al_final_de(saltos_antes_del_fin) : tabuladores.cuantos_antes(fin_propio);
  if (con_guarda && tras_la_anterior &&
      celda_guardada(k, tabuladores, tabs_al_inicio, tabs_al_final, saltos_antes == saltos_antes_del_fin ? vistas : nullptr) ==
          0 &&
      !celda_propia_posible(texto, inicio))
    return false;
  // A candidate on one line reads its own line as any nearby one is read, so its cell is
  // kept with theirs; a range across lines reads a span that is no line.
  if (!celda_de_cedula_de_la_linea(k, texto, inicio_de_linea, fin_propio, tabuladores, tabs_al_inicio, tabs_al_final,
                                   saltos_antes == saltos_antes_del_fin ? vistas : nullptr))
    return false;

  // At most eight lines above and eight below.
  columna.columna = k;
  columna.inicio_propio = inicio_de_linea;
  columna.fin_propio = fin_propio;
  columna.tabs_al_inicio = tabs_al_inicio;
  columna.tabs_al_final = tabs_al_final;
  if (tabs_de != nullptr && vistas != nullptr) {
    // With every line's tabs counted and the cells kept, a line is told by its number alone:
    // a line of fewer than three tabs, or of fewer than k, holds no such cell and its ends
    // are not read, and a kept cell is read back before them.
    const size_t tabs_del_texto = tabuladores.cuantos_saltos();
    std::vector<uint8_t>& guardadas = *vistas;
    // Whether line m holds such a cell, with its ends and tabs when it does.
    const auto leer_la_linea = [&](size_t m, std::pair<size_t, size_t>& extremos,
                                   std::pair<size_t, size_t>& tabs) {
      const size_t tabs_en_a = tabs_de[m], tabs_en_e = tabs_al_final_de(m);
      const size_t cuantos_en_la_linea = tabs_en_e - tabs_en_a;
      if (cuantos_en_la_linea < 3 || k > cuantos_en_la_linea) return false;
      const uint8_t vista =
          guardadas.empty() ? 0 : guardadas[k == 0 ? tabs_del_texto + tabs_en_a : tabs_en_a + k - 1];
      if (vista == 1) return false;
      const size_t a = m > 0 ? lineas.salto_numero(m - 1) + 1 : 0;
      const size_t e = fin_sin_retorno(a, salto_siguiente_numero(m, a));
      if (vista == 0 && !leer_y_guardar_la_celda(k, texto, a, e, tabuladores, tabs_en_a, tabs_en_e, guardadas))
        return false;
      extremos = {a, e};
      tabs = {tabs_en_a, tabs_en_e};
      return true;
    };
    const bool una_linea = saltos_antes == saltos_antes_del_fin;
    std::pair<size_t, size_t> extremos, tabs;
    if (una_linea && fila_anterior != SIZE_MAX && fila_anterior + 1 == saltos_antes && columna_anterior == k &&
        columna.numeros.size() == columna.lineas.size() && columna.numeros.size() == columna.tabuladores.size()) {
      // The row before stood on the line above, in this column, and its nearby lines were all
      // read: lines m - 9 to m + 7 but m - 1, in the order of the answer. Line m - 9 leaves
      // reach and line m, this row's own, is none of its neighbours; line m - 1 comes in
      // first, nearest above, and line m + 8 last.
      const size_t m = saltos_antes;
      // The old answer slides in place. It lists the lines above nearest first, then those
      // below in order, so line m - 9 can only close the first part and line m only open
      // the second: each part that stays moves as one block, the part below first, to where
      // the line above, when it comes in, opens the answer and the line below closes it. In
      // a long column as many lines leave as come in, and the vectors keep their size.
      std::pair<size_t, size_t> extremos_arriba, tabs_arriba;
      const bool arriba = leer_la_linea(m - 1, extremos_arriba, tabs_arriba);
      const bool abajo = m + 8 <= saltos && leer_la_linea(m + 8, extremos, tabs);
      const size_t antes = columna.numeros.size();
      size_t corte = 0;
      while (corte < antes && columna.numeros[corte] < m) ++corte;
      const size_t quedan_arriba = corte > 0 && columna.numeros[corte - 1] + 8 < m ? corte - 1 : corte;
      const size_t desde_abajo = corte < antes && columna.numeros[corte] == m ? corte + 1 : corte;
      const size_t hacia_abajo = size_t{arriba} + quedan_arriba;
      const size_t total = hacia_abajo + (antes - desde_abajo) + size_t{abajo};
      const auto medir = [&](size_t n) {
        columna.numeros.resize(n);
        columna.lineas.resize(n);
        columna.tabuladores.resize(n);
      };
      if (total > antes) medir(total);
      const auto deslizar = [&](auto* v) {
        if (hacia_abajo != desde_abajo) mover_en_su_sitio(v + hacia_abajo, v + desde_abajo, antes - desde_abajo);
        if (arriba) mover_en_su_sitio(v + 1, v, quedan_arriba);
      };
      deslizar(columna.numeros.data());
      deslizar(columna.lineas.data());
      deslizar(columna.tabuladores.data());
      if (total < antes) medir(total);
      size_t* const numeros = columna.numeros.data();
      std::pair<size_t, size_t>* const extremos_de = columna.lineas.data();
      std::pair<size_t, size_t>* const tabs_de_la_linea = columna.tabuladores.data();
      if (arriba) {
        numeros[0] = m - 1;
        extremos_de[0] = extremos_arriba;
        tabs_de_la_linea[0] = tabs_arriba;
      }
      if (abajo) {
        numeros[total - 1] = m + 8;
        extremos_de[total - 1] = extremos;
        tabs_de_la_linea[total - 1] = tabs;
      }
      columna.numero_propio = m;
      return columna.lineas.size() >= 2;
    }
    columna.lineas.clear();
    columna.tabuladores.clear();
    columna.numeros.clear();
    columna.lineas.reserve(16);
    columna.tabuladores.reserve(16);
    columna.numeros.reserve(16);
    // The lines in the order of the answer: above, nearest first; then below, down to the
    // line after the text's last line feed.
    std::array<size_t, 16> numeros;
    size_t cuantos_numeros = 0;
    for (size_t m = saltos_antes, n = 0; m > 0 && n < 8; ++n) numeros[cuantos_numeros++] = --m;
    for (size_t m = saltos_antes_del_fin + 1, n = 0; m <= saltos && n < 8; ++m, ++n) numeros[cuantos_numeros++] = m;
    for (size_t q = 0; q < cuantos_numeros; ++q) {
      if (!leer_la_linea(numeros[q], extremos, tabs)) continue;
      columna.numeros.push_back(numeros[q]);
      columna.lineas.push_back(extremos);
      columna.tabuladores.push_back(tabs);
    }
    if (una_linea) columna.numero_propio = saltos_antes;
    return columna.lineas.size() >= 2;
  }
  columna.lineas.clear();
  columna.tabuladores.clear();
  columna.numeros.clear();
  columna.lineas.reserve(16);
  columna.tabuladores.reserve(16);
  // Each nearby line is a whole line of the text, whatever the candidate's range.
  auto probar = [&](size_t a, size_t b, size_t tabs_en_a, size_t tabs_en_e) {
    const size_t e = fin_sin_retorno(a, b);
    if (celda_de_cedula_de_la_linea(k, texto, a, e, tabuladores, tabs_en_a, tabs_en_e, vistas)) {
      columna.lineas.emplace_back(a, e);
      columna.tabuladores.emplace_back(tabs_en_a, tabs_en_e);
    }
  };
  // Above, nearest first: each line ends at the line feed just before the previous start.
  size_t fin_arriba = inicio_de_linea, tabs_en_fin_arriba = tabs_al_inicio;
  size_t numero_arriba = saltos_antes;  // the line feed just before `fin_arriba` is number - 1
  for (int n = 0; n < 8 && fin_arriba > 0; ++n) {
    const size_t salto = fin_arriba - 1;  // the line feed ending the line above
    --numero_arriba;
    const size_t a = numero_arriba > 0 ? lineas.salto_numero(numero_arriba - 1) + 1 : 0;
    const size_t tabs_en_a =
        tabs_de ? tabs_de[numero_arriba] : tabs_antes_desde_despues(tabuladores, a, tabs_en_fin_arriba);
    probar(a, salto, tabs_en_a, tabs_en_fin_arriba);
    fin_arriba = a;
    tabs_en_fin_arriba = tabs_en_a;
  }
  size_t inicio_abajo = fin_de_linea, tabs_en_inicio_abajo = tabs_al_final;
  size_t numero_abajo = saltos_antes_del_fin;  // the number of the line feed at `inicio_abajo`
  for (int n = 0; n < 8 && inicio_abajo < texto.size(); ++n) {
    const size_t a = inicio_abajo + 1;
    const size_t b = salto_siguiente_numero(++numero_abajo, a);
    const size_t tabs_en_e = tabs_de ? tabs_al_final_de(numero_abajo)
                                     : tabs_antes_desde_antes(tabuladores, fin_sin_retorno(a, b), tabs_en_inicio_abajo);
    probar(a, b, tabs_en_inicio_abajo, tabs_en_e);
    inicio_abajo = b;
    tabs_en_inicio_abajo = tabs_en_e;
  }
  return columna.lineas.size() >= 2;
}

std::optional<ColumnaDeCedulas> columna_de_cedulas_con(std::string_view texto, size_t inicio, size_t fin,
                                                       const SaltosDeLinea& lineas, const SaltosDeLinea& tabuladores,
                                                       std::vector<uint8_t>* vistas,
                                                       std::vector<size_t>* tabs_por_linea = nullptr) {
  ColumnaDeCedulas columna;
  if (!columna_de_cedulas_en(texto, inicio, fin, lineas, tabuladores, vistas, tabs_por_linea, columna))
    return std::nullopt;
  return columna;
}

}  // namespace

std::optional<ColumnaDeCedulas> columna_de_cedulas(std::string_view texto, size_t inicio, size_t fin,
                                                   const SaltosDeLinea& lineas, const SaltosDeLinea& tabuladores) {
  return columna_de_cedulas_con(texto, inicio, fin, lineas, tabuladores, nullptr);
}

std::optional<ColumnaDeCedulas> columna_de_cedulas(std::string_view texto, size_t inicio, size_t fin,
                                                   const SaltosDeLinea& lineas, const SaltosDeLinea& tabuladores,
                                                   std::vector<uint8_t>& vistas) {
  return columna_de_cedulas_con(texto, inicio, fin, lineas, tabuladores, &vistas);
}

std::optional<ColumnaDeCedulas> columna_de_cedulas(std::string_view texto, size_t inicio, size_t fin,
                                                   const SaltosDeLinea& lineas, const SaltosDeLinea& tabuladores,
                                                   std::vector<uint8_t>& vistas, std::vector<size_t>& tabs_por_linea) {
  return columna_de_cedulas_con(texto, inicio, fin, lineas, tabuladores, &vistas, &tabs_por_linea);
}

bool columna_de_cedulas(std::string_view texto, size_t inicio, size_t fin, const SaltosDeLinea& lineas,
                        const SaltosDeLinea& tabuladores, std::vector<uint8_t>& vistas,
                        std::vector<size_t>& tabs_por_linea, ColumnaDeCedulas& columna) {
  return columna_de_cedulas_en(texto, inicio, fin, lineas, tabuladores, &vistas, &tabs_por_linea, columna);
}

std::optional<ColumnaDeCedulas> columna_de_cedulas(std::string_view texto, size_t inicio, size_t fin) {
  return columna_de_cedulas(texto, inicio, fin, SaltosDeLinea(texto), SaltosDeLinea(texto, '\t'));
}

namespace {

constexpr size_t kPalabrasMaximas = 4;

// What each byte is to the walk of a cell of ASCII bytes: one table read tells it, where
// the tests one after another cost a compare each for every byte of every cell. Past a
// word's capital, a small letter, an apostrophe and a hyphen go on alike.
enum : uint8_t { kByteOtro, kByteBlanco, kByteMayuscula, kByteDeNombre, kBytePunto, kByteAlto };
constexpr std::array<uint8_t, 256> kByteDeLaCelda = [] {
  std::array<uint8_t, 256> t{};
  for (unsigned b = 0; b < 256; ++b)
    t[b] = b >= 0x80                                            ? kByteAlto
           : b == ' ' || (b >= 0x09 && b <= 0x0D)                ? kByteBlanco  // as es_espacio tells an ASCII byte
           : es_mayuscula_ascii(b)                               ? kByteMayuscula
           : es_minuscula_ascii(b) || b == '\'' || b == '-'      ? kByteDeNombre
           : b == '.'                                            ? kBytePunto
                                                                 : kByteOtro;
  return t;
}();

bool parece_nombre_de_persona_descodificado(std::string_view celda) {
  std::array<std::string_view, kPalabrasMaximas> palabras;
  size_t cuantas = 0;
  bool demasiadas = false;
  por_trozos_de_la_celda(celda, [&](size_t a, size_t b) {
    if (cuantas < kPalabrasMaximas)
      palabras[cuantas++] = celda.substr(a, b - a);
    else
      demasiadas = true;
  });
  if (cuantas == 0 || demasiadas) return false;
  // The shape of every word before the tables are searched for the first one.
  for (size_t k = 0; k < cuantas; ++k) {
    std::string_view w = palabras[k];
    while (!w.empty() && w.back() == '.') w.remove_suffix(1);
    if (w.empty() || !palabra_de_nombre(w)) return false;
  }
  return contar_caracteres(palabras[0]) >= 2 && en_tablas_de_nombres(palabras[0]);
}

}  // namespace

bool parece_nombre_de_persona(std::string_view celda) {
  // A cell of ASCII bytes is judged in one walk, its words cut and their shapes read as the
  // bytes go by: an ASCII byte is its own character, and a word's trailing dots are the only
  // dots it may hold. Most cells of a table fail at their first word's first bytes. At the
  // first byte from 0x80 on, a character may be a blank or a letter the bytes do not tell,
  // and the cell is read again decoded.
  // Each word is walked in one run: its capital, its letters, apostrophes and hyphens, its
  // trailing dots, and then a blank or the cell's end must follow.
  const auto clase = [&](size_t p) { return kByteDeLaCelda[static_cast<unsigned char>(celda[p])]; };
  const size_t n = celda.size();
  size_t palabras = 0, inicio_de_la_primera = 0, fin_de_la_primera = 0;
  for (size_t p = 0;;) {
    while (p < n && clase(p) == kByteBlanco) ++p;
    if (p == n) break;
    uint8_t c = clase(p);
    if (c == kByteAlto) return parece_nombre_de_persona_descodificado(celda);
    if (c != kByteMayuscula || ++palabras > kPalabrasMaximas) return false;
    const size_t desde = p++;
    while (p < n && ((c = clase(p)) == kByteMayuscula || c == kByteDeNombre)) ++p;
    while (p < n && (c = clase(p)) == kBytePunto) ++p;
    if (p < n && c != kByteBlanco) return c == kByteAlto && parece_nombre_de_persona_descodificado(celda);
    if (palabras == 1) {
      inicio_de_la_primera = desde;
      fin_de_la_primera = p;
    }
  }
  if (palabras == 0) return false;
  return fin_de_la_primera - inicio_de_la_primera >= 2 &&
         en_tablas_de_nombres(celda.substr(inicio_de_la_primera, fin_de_la_primera - inicio_de_la_primera));
}

}  // namespace motor::paises
