#include "motor/reglas/personas/lineas_y_celdas.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"
#include "motor/texto/blancos_de_linea.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/recorte_de_caracteres.h"

namespace motor {
namespace {

RangoDeBytes recortar(std::string_view texto, uint64_t a, uint64_t b) noexcept {
  const auto [inicio, fin] = recortar_caracteres(texto, a, b, [](char32_t c) { return es_espacio(c); });
  return {inicio, fin};
}

// Tab, line feed, form feed, carriage return and space, by one bit of a word each.
bool es_blanco_de_linea_ascii(char c) noexcept {
  constexpr uint64_t kBlancos = (uint64_t{1} << '\t') | (uint64_t{1} << '\n') | (uint64_t{1} << '\f') |
                                (uint64_t{1} << '\r') | (uint64_t{1} << ' ');
  const auto b = static_cast<unsigned char>(c);
  return b <= ' ' && ((kBlancos >> b) & 1u) != 0;
}

}  // namespace

std::vector<TramoDePalabra> lineas_de_la_maqueta(std::string_view texto) {
  std::vector<TramoDePalabra> lineas;
  // Lines of prose and of tables mostly run past 64 bytes: room for one every 64 bytes spares
  // most texts every regrowth copy, where a list grown from nothing is made a dozen times. A
  // run of empty lines, a byte each, is given room for all of its lines at once.
  lineas.reserve(texto.size() / 64 + 16);
  size_t inicio = 0;
  for (;;) {
    if (inicio < texto.size() && texto[inicio] == '\n') {
      size_t fin_de_vacias = inicio + 1;
      while (fin_de_vacias < texto.size() && texto[fin_de_vacias] == '\n') ++fin_de_vacias;
      const size_t vacias = fin_de_vacias - inicio;
      if (lineas.capacity() - lineas.size() < vacias)
        lineas.reserve(std::max(2 * lineas.capacity(), lineas.size() + vacias + 16));
      for (; inicio < fin_de_vacias; ++inicio) lineas.push_back({inicio, inicio});
      continue;
    }
    // An empty view may hold no pointer at all, and memchr may not be handed one.
    const void* salto = inicio < texto.size() ? std::memchr(texto.data() + inicio, '\n', texto.size() - inicio) : nullptr;
    const size_t fin = salto ? static_cast<size_t>(static_cast<const char*>(salto) - texto.data()) : texto.size();
    size_t a = inicio, b = fin;
    // ASCII blanks, the common ones, are stepped over in line; a wider blank is measured.
    for (size_t w; a < b; a += w) {
      if (es_blanco_de_linea_ascii(texto[a])) {
        w = 1;
        continue;
      }
      if (static_cast<unsigned char>(texto[a]) < 0x80 || (w = blanco_de_linea_desde(texto, a, b)) == 0) break;
    }
    for (size_t w; b > a; b -= w) {
      if (es_blanco_de_linea_ascii(texto[b - 1])) {
        w = 1;
        continue;
      }
      if (static_cast<unsigned char>(texto[b - 1]) < 0x80 || (w = blanco_de_linea_hasta(texto, a, b)) == 0) break;
    }
    lineas.push_back(a == b ? TramoDePalabra{fin, fin} : TramoDePalabra{a, b});
    if (!salto) return lineas;
    inicio = fin + 1;
  }
}

bool es_blanco_de_palabra(std::string_view t, size_t p, size_t* sig) noexcept {
  const unsigned char b = static_cast<unsigned char>(t[p]);
  if (b < 0x80) {
    *sig = p + 1;
    return b == ' ' || (b >= '\t' && b <= '\r');
  }
  return es_espacio(leer_caracter(t, p, sig));
}

size_t contar_palabras_entre_blancos(std::string_view t) noexcept {
  size_t n = 0;
  bool dentro = false;
  for (size_t p = 0, sig; p < t.size(); p = sig) {
    const bool blanco = es_blanco_de_palabra(t, p, &sig);
    n += !blanco && !dentro;
    dentro = !blanco;
  }
  return n;
}

SeparadorDeLinea separador_de_la_linea_llena(std::string_view texto, uint64_t inicio, uint64_t fin) noexcept {
  // One vectorised search per character, in the table's order: most lines hold none.
  const char* const d = texto.data() + inicio;
  const size_t n = fin - inicio;
  if (std::memchr(d, '\t', n) != nullptr) return {'\t', 0};
  if (const void* b = std::memchr(d, '|', n)) {
    const char* q = static_cast<const char*>(b) + 1;
    const bool dos = std::memchr(q, '|', static_cast<size_t>(d + n - q)) != nullptr;
    return {'|', static_cast<uint8_t>(dos ? 0 : 1)};
  }
  if (std::memchr(d, ';', n) != nullptr) return {';', 1};
  if (std::memchr(d, ',', n) != nullptr) return {',', 1};
  return {};
}

namespace {

// The cells of texto[inicio, fin) put at the end of `celdas`, as `celdas_de_la_fila` cuts them.
void anadir_celdas_de_la_fila(std::string_view texto, uint64_t inicio, uint64_t fin, char separador,
                              std::vector<RangoDeBytes>& celdas) {
  const size_t primera = celdas.size();
  for (uint64_t desde = inicio;;) {
    const void* s = desde < fin ? std::memchr(texto.data() + desde, separador, fin - desde) : nullptr;
    const uint64_t hasta = s ? static_cast<uint64_t>(static_cast<const char*>(s) - texto.data()) : fin;
    celdas.push_back(recortar(texto, desde, hasta));
    if (!s) break;
    desde = hasta + 1;
  }
  if (separador == '|' && celdas.size() > primera) {
    const auto vacia = [](const RangoDeBytes& r) { return r.inicio == r.fin; };
    if (vacia(celdas[primera])) {
      celdas.erase(celdas.begin() + static_cast<std::ptrdiff_t>(primera));
      if (celdas.size() > primera && vacia(celdas.back())) celdas.pop_back();
    } else if (vacia(celdas.back())) {
      celdas.pop_back();
    }
  }
}

}  // namespace

std::vector<RangoDeBytes> celdas_de_la_fila(std::string_view texto, uint64_t inicio, uint64_t fin, char separador) {
  std::vector<RangoDeBytes> celdas;
  // The cells are counted first: the row's list is then made once at its size, not grown
  // cell by cell.
  if (inicio < fin)
    celdas.reserve(1 + static_cast<size_t>(std::count(texto.data() + inicio, texto.data() + fin, separador)));
  anadir_celdas_de_la_fila(texto, inicio, fin, separador, celdas);
  return celdas;
}

void celdas_de_la_fila(std::string_view texto, uint64_t inicio, uint64_t fin, char separador,
                       std::vector<RangoDeBytes>& celdas) {
  celdas.clear();
  anadir_celdas_de_la_fila(texto, inicio, fin, separador, celdas);
}

size_t cuantas_celdas(std::string_view texto, uint64_t inicio, uint64_t fin, char separador) noexcept {
  const std::string_view t = texto.substr(inicio, fin - inicio);
  // A row holds a few separators among many bytes: memchr passes to each of them many bytes
  // at a time, where a count reads every byte.
  size_t n = 1;
  for (const char *p = t.data(), *const hasta = p + t.size(); p < hasta; ++p, ++n) {
    p = static_cast<const char*>(std::memchr(p, separador, static_cast<size_t>(hasta - p)));
    if (p == nullptr) break;
  }
  if (separador != '|') return n;
  // As the cutting does: one empty outer piece may go at each end.
  const size_t primera = t.find('|'), ultima = t.rfind('|');
  const bool primera_vacia = recortar_espacios(t.substr(0, primera)).empty();
  const bool ultima_vacia =
      primera == std::string_view::npos ? primera_vacia : recortar_espacios(t.substr(ultima + 1)).empty();
  if (primera_vacia) {
    --n;
    if (n > 0 && ultima_vacia) --n;
  } else if (ultima_vacia) {
    --n;
  }
  return n;
}

bool es_fila_separadora(std::string_view texto, const CeldasDeFila& celdas) noexcept {
  if (celdas.empty()) return false;
  for (const RangoDeBytes& c : celdas) {
    if (c.inicio == c.fin) return false;
    for (uint64_t p = c.inicio; p < c.fin; ++p)
      if (texto[p] != ' ' && texto[p] != '-' && texto[p] != ':') return false;
  }
  return true;
}

size_t CeldasDeLasLineasConTabulador::primera_desde(uint64_t inicio) const noexcept {
  return static_cast<size_t>(
      std::lower_bound(lineas.begin(), lineas.end(), inicio, [](const Linea& l, uint64_t x) { return l.inicio < x; }) -
      lineas.begin());
}

CeldasDeLasFilas celdas_de_las_filas(std::string_view texto, const std::vector<RangoDeBytes>& filas, char separador,
                                     const CeldasDeLasLineasConTabulador* cortadas) {
  CeldasDeLasFilas todas;
  // Where each row kept starts in the one list, and where the last ends: the views are made
  // once the list no longer grows.
  std::vector<size_t> limites;
  limites.reserve(filas.size() + 1);
  limites.push_back(0);
  if (separador != '\t') cortadas = nullptr;
  size_t pista = 0;
  for (const RangoDeBytes& f : filas) {
    const size_t desde = todas.celdas.size();
    const size_t k = cortadas ? cortadas->en(f.inicio, f.fin, pista) : 0;
    if (cortadas && k < cortadas->lineas.size()) {
      const CeldasDeFila ya = cortadas->de(k);
      todas.celdas.insert(todas.celdas.end(), ya.begin(), ya.end());
      pista = k + 1;
    } else {
      anadir_celdas_de_la_fila(texto, f.inicio, f.fin, separador, todas.celdas);
    }
    if (es_fila_separadora(texto, CeldasDeFila(todas.celdas).subspan(desde)))
      todas.celdas.resize(desde);
    else
      limites.push_back(todas.celdas.size());
  }
  todas.filas.reserve(limites.size() - 1);
  for (size_t k = 0; k + 1 < limites.size(); ++k)
    todas.filas.push_back(CeldasDeFila(todas.celdas).subspan(limites[k], limites[k + 1] - limites[k]));
  return todas;
}

size_t ancho_mas_frecuente(const std::vector<CeldasDeFila>& filas) {
  // Few distinct counts: one (count, rows, first row) entry each, found by a short walk.
  struct Cuenta {
    size_t ancho, filas;
  };
  std::vector<Cuenta> cuentas;
  for (const CeldasDeFila& f : filas) {
    auto c = std::find_if(cuentas.begin(), cuentas.end(), [&](const Cuenta& x) { return x.ancho == f.size(); });
    if (c == cuentas.end()) cuentas.push_back({f.size(), 1});
    else ++c->filas;
  }
  size_t mejor = 0, filas_del_mejor = 0;
  for (const Cuenta& c : cuentas)  // in order of first row, so the earliest wins a tie
    if (c.filas > filas_del_mejor) mejor = c.ancho, filas_del_mejor = c.filas;
  return mejor;
}

size_t filas_con_el_ancho_comun(std::string_view texto, const std::vector<RangoDeBytes>& filas, char separador) {
  const CeldasDeLasFilas celdas = celdas_de_las_filas(texto, filas, separador);
  const size_t w = ancho_mas_frecuente(celdas.filas);
  if (w < 2) return 0;
  return static_cast<size_t>(
      std::count_if(celdas.filas.begin(), celdas.filas.end(), [&](const CeldasDeFila& f) { return f.size() == w; }));
}

namespace {

bool tiene_hueco_ancho_exacto(std::string_view texto, uint64_t inicio, uint64_t fin) noexcept {
  bool previo = false, visto = false;
  for (uint64_t p = inicio; p < fin;) {
    size_t sig;
    const bool blanco = es_espacio(leer_caracter(texto, p, &sig));
    p = sig;
    if (blanco && previo && visto) {
      for (; p < fin; p = sig)
        if (!es_espacio(leer_caracter(texto, p, &sig))) return true;
      return false;
    }
    visto = visto || !blanco;
    previo = blanco;
  }
  return false;
}

// Whether two space bytes stand side by side, or a tab beside an ASCII blank (a tab, a space
// or another control blank), sixteen bytes at a time: either makes the line's gaps worth the
// exact check. When there are none, `alto` tells whether some byte is past ASCII, as every
// wide blank's are, and `tabulador_ante_alto` whether a tab stands beside such a byte, the
// only tab a wide blank may touch: the tabs of a table's rows are passed without a search
// for each, and a block without a tab is read as if there were none.
bool blancos_juntos(std::string_view t, bool& alto, bool& tabulador_ante_alto) noexcept {
  const auto blanco = [](unsigned char u) { return u == ' ' || (u >= 0x09 && u <= 0x0D); };
  tabulador_ante_alto = false;
#if defined(__SSE2__)
  if (t.size() >= 16) {
    const __m128i espacio = _mm_set1_epi8(' '), tabulador = _mm_set1_epi8('\t');
    const __m128i nueve = _mm_set1_epi8(9), cuatro = _mm_set1_epi8(4);
    // Bit 0: whether the byte before the block is a space, a tab.
    uint32_t espacio_antes = 0, tabulador_antes = 0;
    int con_alto = 0;
    for (size_t p = 0;;) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data() + p));
      const auto espacios = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, espacio)));
      const auto tabuladores = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, tabulador)));
      const int altos = _mm_movemask_epi8(x);
      if ((espacios & ((espacios << 1) | espacio_antes)) != 0) return true;
      if ((tabuladores | tabulador_antes) != 0) {
        const auto u = p > 0 ? static_cast<unsigned char>(t[p - 1]) : 'x';
        // The control blanks 0x09-0x0D are the bytes that stay at most 4 once 9 is taken off.
        const __m128i desde_nueve = _mm_sub_epi8(x, nueve);
        const uint32_t blancos =
            espacios |
            static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(desde_nueve, cuatro), desde_nueve)));
        const uint32_t tras_tabulador = (tabuladores << 1) | tabulador_antes;
        if ((tabuladores & ((blancos << 1) | uint32_t{blanco(u)})) != 0 || (blancos & tras_tabulador) != 0)
          return true;
        const auto a = static_cast<uint32_t>(altos);
        tabulador_ante_alto = tabulador_ante_alto || (tabuladores & ((a << 1) | uint32_t{u >= 0x80})) != 0 ||
                              (a & tras_tabulador) != 0;
      }
      con_alto |= altos;
      if (p + 16 == t.size()) break;
      // The last block ends at the line's end, over bytes already read: a test that some
      // pair is there asks them again to no harm, but its byte before is read as such.
      const size_t siguiente = std::min(p + 16, t.size() - 16);
      if (siguiente == p + 16) {
        espacio_antes = espacios >> 15;
        tabulador_antes = tabuladores >> 15;
      } else {
        espacio_antes = t[siguiente - 1] == ' ';
        tabulador_antes = t[siguiente - 1] == '\t';
      }
      p = siguiente;
    }
    alto = con_alto != 0;
    return false;
  }
#endif
  bool espacio_antes = false, blanco_antes = false, tabulador_antes = false, alto_antes = false, con_alto = false;
  for (const char c : t) {
    const auto u = static_cast<unsigned char>(c);
    const bool espacio = u == ' ', tab = u == '\t', es_blanco = blanco(u), es_alto = u >= 0x80;
    if ((espacio && espacio_antes) || (tab && blanco_antes) || (es_blanco && tabulador_antes)) return true;
    tabulador_ante_alto = tabulador_ante_alto || (tab && alto_antes) || (es_alto && tabulador_antes);
    espacio_antes = espacio;
    blanco_antes = es_blanco;
    tabulador_antes = tab;
    alto_antes = es_alto;
    con_alto = con_alto || es_alto;
  }
  alto = con_alto;
  return false;
}

// Whether some byte of t may open a blank past ASCII: every such blank (U+0085, U+00A0,
// U+1680, U+2000-U+205F, U+3000) opens with 0xC2 or a byte of 0xE0-0xE3. Sixteen bytes are
// compared at a time where the machine has the instructions, as a line of letters past ASCII
// is read whole; then eight, where a block of ASCII bytes alone is passed at its first test.
bool con_inicio_de_blanco_ancho(std::string_view t) noexcept {
  constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = kUnos * 0x80;
  const auto hay = [](uint64_t x) { return ((x - kUnos) & ~x & kAltos) != 0; };
  size_t p = 0;
#if defined(__SSE2__)
  const __m128i c2 = _mm_set1_epi8(static_cast<char>(0xC2)), e3 = _mm_set1_epi8(static_cast<char>(0xE3)),
                tres = _mm_set1_epi8(0x03);
  for (; p + 16 <= t.size(); p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data() + p));
    if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, c2), _mm_cmpeq_epi8(_mm_or_si128(v, tres), e3))) != 0)
      return true;
  }
#endif
  for (; p + 8 <= t.size(); p += 8) {
    uint64_t w;
    std::memcpy(&w, t.data() + p, 8);
    if ((w & kAltos) != 0 && (hay(w ^ (kUnos * 0xC2)) || hay((w | (kUnos * 0x03)) ^ (kUnos * 0xE3)))) return true;
  }
  for (; p < t.size(); ++p) {
    const auto b = static_cast<unsigned char>(t[p]);
    if (b == 0xC2 || (b | 0x03) == 0xE3) return true;
  }
  return false;
}

}  // namespace

bool tiene_hueco_ancho_en_cuatro_o_mas(std::string_view texto, uint64_t inicio, uint64_t fin) noexcept {
  // Only two blanks in a row can make a gap, so the line is searched for the few places
  // where one blank may touch another (two spaces, a tab, a wider blank) rather than read
  // character by character; each such place is then checked exactly.
  const std::string_view t = texto.substr(inicio, fin - inicio);
  bool alto = true, tabulador_ante_alto = true;
  if (blancos_juntos(t, alto, tabulador_ante_alto)) return tiene_hueco_ancho_exacto(texto, inicio, fin);
  // Among ASCII bytes alone no tab stands beside a blank, nor is any wider blank written; nor
  // where no byte opens a wider blank, as no tab stands beside an ASCII one here.
  if (!alto || !con_inicio_de_blanco_ancho(t)) return false;
  const auto junto_a_otro_blanco = [&](size_t p, size_t largo) {
    size_t ini, sig;
    return (p > 0 && es_espacio(leer_caracter_anterior(t, p, &ini))) ||
           (p + largo < t.size() && es_espacio(leer_caracter(t, p + largo, &sig)));
  };
  for (size_t p = tabulador_ante_alto ? t.find('\t') : std::string_view::npos; p != std::string_view::npos;
       p = t.find('\t', p + 1))
    if (junto_a_otro_blanco(p, 1)) return tiene_hueco_ancho_exacto(texto, inicio, fin);
  // The other blanks start with these bytes (U+0085, U+00A0, U+1680, U+2000-U+205F, U+3000).
  for (const char b : {'\xC2', '\xE1', '\xE2', '\xE3'})
    for (size_t p = t.find(b); p != std::string_view::npos; p = t.find(b, p + 1)) {
      size_t sig;
      if (es_espacio(leer_caracter(t, p, &sig)) && junto_a_otro_blanco(p, sig - p))
        return tiene_hueco_ancho_exacto(texto, inicio, fin);
    }
  return false;
}

std::vector<SegmentoDeLinea> segmentos_de_la_linea(std::string_view texto, uint64_t inicio, uint64_t fin) {
  std::vector<SegmentoDeLinea> segmentos;
  const size_t salto = inicio == 0 ? std::string_view::npos : texto.rfind('\n', inicio - 1);
  const uint64_t linea = salto == std::string_view::npos ? 0 : salto + 1;
  uint64_t columna = contar_caracteres(texto.substr(linea, inicio - linea));
  bool abierto = false, blanco_previo = false;
  SegmentoDeLinea actual;
  for (uint64_t p = inicio; p < fin; ++columna) {
    size_t sig;
    const char32_t c = leer_caracter(texto, p, &sig);
    if (!es_espacio(c)) {
      if (!abierto) {
        actual = {p, p, columna, columna};
        abierto = true;
      }
      actual.fin = sig;
      actual.columna_fin = columna + 1;
      blanco_previo = false;
    } else {
      if (blanco_previo && abierto) {
        segmentos.push_back(actual);
        abierto = false;
      }
      blanco_previo = true;
    }
    p = sig;
  }
  if (abierto) segmentos.push_back(actual);
  return segmentos;
}

}  // namespace motor
