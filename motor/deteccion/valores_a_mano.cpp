#include "motor/deteccion/valores_a_mano.h"

#include <algorithm>
#include <array>
#include <span>

#include "motor/comun/utf8.h"
#include "motor/deteccion/etapas.h"
#include "motor/nucleo/categorias.h"
#include "motor/texto/plegado.h"
#include "motor/nucleo/conversacion.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr std::array<uint8_t, 7> kCodigoDelTipo = {
    categoria::kTermino,  categoria::kPersona, categoria::kOrganizacion, categoria::kDireccion,
    categoria::kTelefono, categoria::kCorreo,  categoria::kIdentificador};

uint8_t codigo_del_tipo(uint8_t tipo) { return tipo < kCodigoDelTipo.size() ? kCodigoDelTipo[tipo] : kCodigoDelTipo[6]; }

// Latin-1 accented letters to their lower-case base letter, anything else to its full lower
// case, marks to nothing.
void empujar_caracter_plegado(std::vector<char32_t>& destino, char32_t c) {
  if (es_marca(c)) return;
  const char32_t base = plegar_caracter(c);
  if (base != c) {
    destino.push_back(base);  // the fold table and A-Z give small letters already
    return;
  }
  char32_t m[3];
  const size_t n = minuscula_completa(c, m);
  destino.insert(destino.end(), m, m + n);
}

// The same into `m`, which takes three at most; answers how many.
size_t caracter_plegado(char32_t c, char32_t (&m)[3]) {
  if (es_marca(c)) return 0;
  const char32_t base = plegar_caracter(c);
  if (base != c) {
    m[0] = base;
    return 1;
  }
  return minuscula_completa(c, m);
}

// The fold of each ASCII byte other than white space and NUL (A-Z lowered, the rest as it
// is), and 0 for those and for every byte past ASCII.
constexpr auto kAsciiPlegado = [] {
  std::array<uint8_t, 256> t{};
  for (unsigned c = 1; c < 0x80; ++c)
    if (c != ' ' && (c < '\t' || c > '\r')) t[c] = static_cast<uint8_t>(c >= 'A' && c <= 'Z' ? c + 0x20 : c);
  return t;
}();

// Whether an ASCII character is a letter or a digit.
constexpr auto kDePalabraAscii = [] {
  std::array<bool, 128> t{};
  for (unsigned c = 0; c < 128; ++c) t[c] = (c | 0x20) - 'a' < 26 || c - '0' < 10;
  return t;
}();

bool se_solapan(uint64_t a, uint64_t b, uint64_t c, uint64_t d) { return a < d && c < b; }

void ordenar(std::vector<Tramo>& tramos) {
  std::stable_sort(tramos.begin(), tramos.end(), [](const Tramo& x, const Tramo& y) {
    return x.inicio != y.inicio ? x.inicio < y.inicio : x.fin < y.fin;
  });
}

}  // namespace

void anadir_plegado_con_posiciones(std::string_view texto, uint64_t desde, std::vector<CaracterPlegadoConPosicion>& r) {
  const size_t n = texto.size();
  // One entry a byte at most, but for the few characters that fold to more characters than
  // they have bytes: the entries are written in place into room made up front, which always
  // holds as many entries as there are bytes left, and only those characters make more.
  const size_t base = r.size();
  r.resize(base + n);
  CaracterPlegadoConPosicion* d = r.data();
  size_t w = base;
  const auto ultima_es_espacio = [&] { return w > base && d[w - 1].caracter == U' '; };
  for (size_t i = 0; i < n;) {
    // Most characters are ASCII other than white space, each its own entry: one table read a
    // byte tells it and gives its fold, with no decoding.
    while (i < n) {
      const uint8_t c = kAsciiPlegado[static_cast<unsigned char>(texto[i])];
      if (c == 0) break;
      d[w++] = {desde + i, desde + i + 1, c, true, kDePalabraAscii[c]};
      ++i;
    }
    if (i >= n) break;
    const auto b = static_cast<unsigned char>(texto[i]);
    if (b < 0x80 && (b == ' ' || (b >= '\t' && b <= '\r'))) {
      // A run of white space is one space.
      size_t fin = i + 1;
      while (fin < n && (texto[fin] == ' ' || (texto[fin] >= '\t' && texto[fin] <= '\r'))) ++fin;
      if (ultima_es_espacio()) d[w - 1].fin = desde + fin;
      else d[w++] = {desde + i, desde + fin, U' ', true, false};
      i = fin;
      continue;
    }
    size_t siguiente = 0;
    const char32_t c = leer_caracter(texto, i, &siguiente);
    if (c < 0x80) {
      d[w++] = {desde + i, desde + siguiente, c, true, false};  // a byte the table leaves out: NUL
    } else if (es_espacio(c)) {
      if (ultima_es_espacio()) d[w - 1].fin = desde + siguiente;
      else d[w++] = {desde + i, desde + siguiente, U' ', true, false};
    } else {
      char32_t plegados[3];
      const size_t cuantos = caracter_plegado(c, plegados);
      if (cuantos == 0) {
        if (w > base) {
          const uint64_t inicio = d[w - 1].inicio;
          for (size_t e = w; e > base && d[e - 1].inicio == inicio; --e) d[e - 1].fin = desde + siguiente;
        }
      } else {
        if (const size_t hace_falta = w + cuantos + (n - siguiente); hace_falta > r.size()) {
          r.resize(hace_falta);
          d = r.data();
        }
        for (size_t k = 0; k < cuantos; ++k) {
          const char32_t p = plegados[k];
          d[w++] = {desde + i, desde + siguiente, p, k == 0, p < 0x80 ? kDePalabraAscii[p] : es_letra(p) || es_digito(p)};
        }
      }
    }
    i = siguiente;
  }
  r.resize(w);
}

std::vector<CaracterPlegadoConPosicion> texto_plegado_con_posiciones(std::string_view texto) {
  std::vector<CaracterPlegadoConPosicion> r;
  anadir_plegado_con_posiciones(texto, 0, r);
  return r;
}

std::vector<RangoDeBytes> buscar_valor_plegado(std::string_view texto, const std::vector<CaracterPlegadoConPosicion>& plegado,
                                               std::string_view valor) {
  std::vector<char32_t> v;
  char32_t primero = 0;
  char32_t ultimo = 0;
  for (size_t i = 0; i < valor.size();) {
    const char32_t c = leer_caracter(valor, i, &i);
    if (primero == 0) primero = c;
    ultimo = c;
    if (es_espacio(c)) {
      if (v.empty() || v.back() != U' ') v.push_back(U' ');
    } else {
      empujar_caracter_plegado(v, c);
    }
  }
  std::vector<RangoDeBytes> r;
  if (v.empty()) return r;
  const bool empieza_en_palabra = es_letra_o_cifra(primero);
  const bool acaba_en_palabra = es_letra_o_cifra(ultimo);
  for (size_t i = 0; i + v.size() <= plegado.size();) {
    bool vale = plegado[i].primero;
    for (size_t k = 0; vale && k < v.size(); ++k) vale = plegado[i + k].caracter == v[k];
    const size_t tras = i + v.size();
    if (vale && tras < plegado.size()) vale = plegado[tras].primero;
    const uint64_t inicio = vale ? plegado[i].inicio : 0;
    const uint64_t fin = vale ? plegado[tras - 1].fin : 0;
    if (vale && empieza_en_palabra && inicio > 0) {
      size_t antes = 0;
      const char32_t c = leer_caracter_anterior(texto, inicio, &antes);
      vale = !es_letra_o_cifra(c) && !es_marca(c);
    }
    if (vale && acaba_en_palabra && fin < texto.size()) {
      size_t despues = 0;
      vale = !es_letra_o_cifra(leer_caracter(texto, fin, &despues));
    }
    if (!vale) {
      ++i;
      continue;
    }
    r.push_back({inicio, fin});
    i = tras;
  }
  return r;
}

void anadir_tramos_a_mano(std::vector<Tramo>& tramos, std::vector<RangoDeBytes>& rangos,
                          std::span<const RangoDeBytes> ocurrencias, uint8_t tipo) {
  if (ocurrencias.empty()) return;
  const uint8_t codigo = codigo_del_tipo(tipo);
  const size_t n = tramos.size();
  // The hand spans of this sweep in the order they are made; each one starts and ends at or
  // after the one before, as a later occurrence can only swallow it or lie past it.
  std::vector<Tramo> manos;
  std::vector<bool> mano_tragada;
  std::vector<bool> tragado(n, false);
  // The spans (below n: of the list, from n on: hand spans) that start before the current
  // occurrence ends and may still reach into it, by start. A span that ends at or before an
  // occurrence starts can meet no later occurrence and leaves for good.
  std::vector<size_t> abiertos;
  const auto de = [&](size_t k) -> const Tramo& { return k < n ? tramos[k] : manos[k - n]; };
  size_t siguiente = 0;
  for (const RangoDeBytes& o : ocurrencias) {
    for (; siguiente < n && tramos[siguiente].inicio < o.fin; ++siguiente) abiertos.push_back(siguiente);
    std::erase_if(abiertos, [&](size_t k) { return de(k).fin <= o.inicio; });
    // What is left is exactly the spans over the occurrence, by start.
    uint64_t cubierto = o.inicio;
    bool cubre = false;
    for (const size_t k : abiertos) {
      const Tramo& t = de(k);
      if (t.inicio > cubierto) break;
      cubierto = std::max(cubierto, t.fin);
      if (cubierto >= o.fin) {
        cubre = true;
        break;
      }
    }
    if (cubre) continue;
    uint64_t a = o.inicio;
    uint64_t b = o.fin;
    for (const size_t k : abiertos) {
      a = std::min(a, de(k).inicio);
      b = std::max(b, de(k).fin);
      if (k < n) tragado[k] = true;
      else mano_tragada[k - n] = true;
    }
    abiertos.assign(1, n + manos.size());
    manos.push_back(Tramo{a, b, codigo, 2, 0});
    mano_tragada.push_back(false);
  }
  if (manos.empty()) return;

  // Each hand span stands before the first span left that starts at or after it.
  std::vector<Tramo> quedan;
  quedan.reserve(n + manos.size());
  size_t h = 0;
  for (size_t k = 0; k <= n; ++k) {
    for (; h < manos.size() && (k == n || manos[h].inicio <= tramos[k].inicio); ++h)
      if (!mano_tragada[h]) quedan.push_back(manos[h]);
    if (k < n && !tragado[k]) quedan.push_back(tramos[k]);
  }
  tramos = std::move(quedan);

  // The ranges grown here start and end in order too: an older range meets one of them
  // exactly when it meets the first that ends after its start, and a grown range is
  // dropped by a later one exactly when the next one meets it.
  std::erase_if(rangos, [&](const RangoDeBytes& r) {
    const auto m = std::partition_point(manos.begin(), manos.end(), [&](const Tramo& t) { return t.fin <= r.inicio; });
    return m != manos.end() && se_solapan(r.inicio, r.fin, m->inicio, m->fin);
  });
  for (size_t j = 0; j < manos.size(); ++j)
    if (j + 1 == manos.size() || !se_solapan(manos[j].inicio, manos[j].fin, manos[j + 1].inicio, manos[j + 1].fin))
      rangos.push_back({manos[j].inicio, manos[j].fin});
}

void anadir_tramo_a_mano(std::vector<Tramo>& tramos, std::vector<RangoDeBytes>& rangos, uint64_t inicio, uint64_t fin,
                         uint8_t tipo) {
  const RangoDeBytes una{inicio, fin};
  anadir_tramos_a_mano(tramos, rangos, std::span<const RangoDeBytes>(&una, 1), tipo);
}

std::vector<RangoDeBytes> celdas_de_la_columna(std::string_view texto, uint64_t linea, uint64_t columna) {
  struct Linea {
    size_t inicio;
    std::string_view texto;
  };
  std::vector<Linea> lineas;
  for (size_t i = 0;;) {
    const size_t salto = texto.find('\n', i);
    std::string_view l = texto.substr(i, salto == std::string_view::npos ? std::string_view::npos : salto - i);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    lineas.push_back({i, l});
    if (salto == std::string_view::npos) break;
    i = salto + 1;
  }
  std::vector<RangoDeBytes> r;
  if (lineas.size() <= linea) return r;
  const auto tabuladores = [](std::string_view l) { return std::count(l.begin(), l.end(), '\t'); };
  const auto por_fila = tabuladores(lineas[linea].texto);
  for (size_t n = linea + 1; n < lineas.size(); ++n) {
    const std::string_view l = lineas[n].texto;
    if (l.empty() || l.front() == '\t' || tabuladores(l) != por_fila) break;
    size_t desde = 0;
    bool hay = true;
    for (uint64_t c = 0; c < columna && hay; ++c) {
      const size_t tab = l.find('\t', desde);
      if (tab == std::string_view::npos) hay = false;
      else desde = tab + 1;
    }
    if (!hay) continue;
    const size_t hasta = std::min(l.find('\t', desde), l.size());
    const std::string_view celda = recortar_espacios(l.substr(desde, hasta - desde));
    if (celda.empty()) continue;
    const uint64_t inicio = lineas[n].inicio + static_cast<uint64_t>(celda.data() - l.data());
    r.push_back({inicio, inicio + celda.size()});
  }
  return r;
}

std::vector<RangoDeBytes> tapar_valores_y_columnas_a_mano(Conversacion& conversacion, std::string_view texto,
                                                         std::vector<Tramo>& tramos) {
  AlmacenDeMarcadores& a = conversacion.almacen;
  std::vector<RangoDeBytes> rangos;
  if (!a.valores_a_mano.empty()) {
    ordenar(tramos);
    const std::vector<CaracterPlegadoConPosicion> plegado = texto_plegado_con_posiciones(texto);
    for (const ValorAMano& v : a.valores_a_mano)
      anadir_tramos_a_mano(tramos, rangos, buscar_valor_plegado(texto, plegado, v.valor), v.tipo);
  }
  if (!a.columnas_a_tapar.empty()) {
    const std::vector<ColumnaATapar> columnas = std::move(a.columnas_a_tapar);
    a.columnas_a_tapar.clear();
    ordenar(tramos);
    std::vector<RangoDeBytes> de_columnas;
    std::vector<uint64_t> celdas;
    for (const ColumnaATapar& c : columnas) {
      const std::vector<RangoDeBytes> encontradas = celdas_de_la_columna(texto, c.linea, c.col);
      anadir_tramos_a_mano(tramos, de_columnas, encontradas, c.clase);
      celdas.push_back(encontradas.size());
    }
    // The cell ranges overlap none another and none is empty: by start, they end in order too.
    std::vector<RangoDeBytes> por_inicio = de_columnas;
    std::sort(por_inicio.begin(), por_inicio.end(),
              [](const RangoDeBytes& x, const RangoDeBytes& y) { return x.inicio < y.inicio; });
    std::erase_if(rangos, [&](const RangoDeBytes& r) {
      const auto c = std::partition_point(por_inicio.begin(), por_inicio.end(),
                                          [&](const RangoDeBytes& x) { return x.fin <= r.inicio; });
      return c != por_inicio.end() && se_solapan(r.inicio, r.fin, c->inicio, c->fin);
    });
    rangos.insert(rangos.end(), de_columnas.begin(), de_columnas.end());
    a.celdas_por_columna = std::move(celdas);
  }
  return rangos;
}

}  // namespace motor
