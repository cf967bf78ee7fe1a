#include "motor/reglas/personas/pruebas_de_rotulo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "motor/comun/utf8.h"
#include "motor/reglas/personas/lineas_y_celdas.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/reglas/personas/pasada_de_personas.h"
#include "motor/reglas/personas/pruebas_de_nombre.h"
#include "motor/reglas/reconocedores/clasificacion_detallada.h"
#include "motor/reglas/personas/pruebas_del_montaje.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor::montaje {
namespace {

bool es_alfanumerico_amplio(char32_t c) { return c < 0x80 ? es_alfanumerico_ascii(c) : (es_letra(c) || es_digito(c)); }
bool es_espacio_fino(char32_t c) { return c == U' ' || c == 0xA0 || c == 0x202F; }

std::vector<std::string_view> palabras(std::string_view t) {
  std::vector<std::string_view> v;
  recorrer_palabras_entre_blancos(t, [&](std::string_view w) {
    v.push_back(w);
    return true;
  });
  return v;
}

std::string_view sin_espacios_iniciales(std::string_view t) {
  while (!t.empty()) {
    size_t sig;
    if (!es_espacio(leer_caracter(t, 0, &sig))) break;
    t.remove_prefix(sig);
  }
  return t;
}

// The folded lookup finds the entry the folded comparison would meet, without unveiling
// the list entry by entry.
bool igual_a_entrada(const ListaVelada& lista, std::string_view t) { return buscar_plegado_en_lista_velada(lista, t); }

// Whether a gap of the column pieces starts at p: a tab, or two spaces of any width.
bool es_espacio_de_trozo(char32_t c) { return c == U'\t' || es_espacio_de_cualquier_ancho(c); }

// Whether none of eight bytes of valid UTF-8 may start a space or a tab. Every space of any
// width but the ASCII one is led by 0xC2 (U+00A0), 0xE2 (U+2000 block) or 0xE3 (U+3000), and
// such a byte is never inside a character: the other letters of a piece are passed over
// without decoding. A byte equal to c is a zero byte of w ^ c..c, and the test sees a zero
// byte exactly where there is one; 0xE2 and 0xE3 are told at once, with their low bit set.
bool ocho_sin_comienzo_de_espacio(const char* p) noexcept {
  constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = kUnos * 0x80;
  uint64_t w;
  std::memcpy(&w, p, 8);
  const auto hay = [](uint64_t x) { return ((x - kUnos) & ~x & kAltos) != 0; };
  // Eight ASCII bytes hold no lead byte of a wide space.
  return !hay(w ^ (kUnos * ' ')) && !hay(w ^ (kUnos * '\t')) &&
         ((w & kAltos) == 0 || (!hay(w ^ (kUnos * 0xC2)) && !hay((w | kUnos) ^ (kUnos * 0xE3))));
}

bool puede_empezar_un_espacio(unsigned char b) noexcept { return b == ' ' || b == '\t' || b == 0xC2 || (b | 1) == 0xE3; }

}  // namespace

bool linea_sin_hueco(std::string_view t) noexcept {
  constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = kUnos * 0x80, kBajos = kUnos * 0x7F;
  const auto hay = [](uint64_t x) { return ((x - kUnos) & ~x & kAltos) != 0; };
  // 0x80 in each byte of x that is zero, and nothing elsewhere: exact, byte by byte.
  const auto ceros = [](uint64_t x) { return ~(((x & kBajos) + kBajos) | x) & kAltos; };
  uint64_t espacio_antes = 0;  // 0x80 in the first byte when the block follows a space
  size_t p = 0;
#if defined(__SSE2__)
  // Sixteen bytes a step where the machine compares them at once: a byte per bit, each
  // comparison exact.
  {
    const __m128i espacio = _mm_set1_epi8(' '), tabulador = _mm_set1_epi8('\t');
    const __m128i c2 = _mm_set1_epi8(static_cast<char>(0xC2)), e3 = _mm_set1_epi8(static_cast<char>(0xE3));
    const __m128i tres = _mm_set1_epi8(3);
    uint32_t tras_espacio = 0;  // 1 when the block follows a space
    for (; p + 16 <= t.size(); p += 16) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data() + p));
      const __m128i otros = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, tabulador), _mm_cmpeq_epi8(x, c2)),
                                         _mm_cmpeq_epi8(_mm_or_si128(x, tres), e3));
      if (_mm_movemask_epi8(otros) != 0) return false;
      const auto espacios = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, espacio)));
      if ((espacios & ((espacios << 1) | tras_espacio)) != 0) return false;
      tras_espacio = espacios >> 15;
    }
    espacio_antes = tras_espacio != 0 ? 0x80 : 0;
  }
#endif
  for (; p + 8 <= t.size(); p += 8) {
    uint64_t w;
    std::memcpy(&w, t.data() + p, 8);
    // A block of ASCII bytes alone, most of a line, holds no byte that leads a wide space.
    if (hay(w ^ (kUnos * '\t')) ||
        ((w & kAltos) != 0 && (hay(w ^ (kUnos * 0xC2)) || hay((w | (kUnos * 0x03)) ^ (kUnos * 0xE3)))))
      return false;
    const uint64_t espacios = ceros(w ^ (kUnos * ' '));
    if ((espacios & ((espacios << 8) | espacio_antes)) != 0) return false;
    espacio_antes = espacios >> 56;
  }
  for (bool antes = espacio_antes != 0; p < t.size(); ++p) {
    const auto b = static_cast<unsigned char>(t[p]);
    if (b == '\t' || b == 0xC2 || (b | 0x03) == 0xE3 || (b == ' ' && antes)) return false;
    antes = b == ' ';
  }
  return true;
}

void lineas_sin_hueco(std::string_view texto, std::span<const TramoDePalabra> lineas, std::span<const size_t> llenas,
                      std::vector<uint8_t>& sin_hueco) {
  // An empty line holds no gap: a text of line feeds alone reads none of its lines.
  sin_hueco.assign(lineas.size(), 1);
  // The lines lie in the text: their bounds need no check at each one.
  for (const size_t i : llenas)
    sin_hueco[i] = linea_sin_hueco(std::string_view(texto.data() + lineas[i].inicio, lineas[i].fin - lineas[i].inicio)) ? 1 : 0;
}

std::optional<CabeceraDeCorreo> leer_cabecera_de_correo(std::string_view texto, uint64_t inicio, uint64_t fin) {
  std::string_view l = sin_espacios_iniciales(texto.substr(inicio, fin - inicio));
  while (const std::optional<size_t> e = etiqueta_de_marcado_inicial(l)) l = sin_espacios_iniciales(l.substr(*e));
  const size_t dos = l.substr(0, 17).find(':');
  if (dos == std::string_view::npos || dos == 0) return std::nullopt;
  std::string_view rotulo = recortar_espacios(l.substr(0, dos));
  while (!rotulo.empty() && (rotulo.front() == '>' || rotulo.front() == ' ')) rotulo.remove_prefix(1);
  rotulo = recortar_espacios(rotulo);
  static constexpr std::string_view kDeDireccion[] = {"de", "para", "cc", "cco", "bcc", "from", "to"};
  CabeceraDeCorreo c;
  c.de_direccion = std::any_of(std::begin(kDeDireccion), std::end(kDeDireccion),
                               [&](std::string_view w) { return igual_plegado(rotulo, w); });
  if (!c.de_direccion && !igual_a_entrada(datos::cabeceras_de_correo, rotulo)) return std::nullopt;
  c.de_envio = igual_a_entrada(datos::cabeceras_de_correo_de_envio, rotulo);
  c.valor = static_cast<uint64_t>(l.data() + dos + 1 - texto.data());
  return c;
}

std::string_view cortar_antes_del_rotulo(std::string_view texto, const CatalogoDeReglas& catalogo,
                                         MemoriasDeLaLlamada* memorias) {
  const std::string_view cortado = cortar_en_separador_de_campo(texto, 81);
  if (cortado.size() < texto.size()) return cortado;
  int profundidad = 0;
  for (size_t p = 0; p < texto.size(); ++p) {
    const char c = texto[p];
    if (c == '[') ++profundidad;
    else if (c == ']') profundidad = std::max(0, profundidad - 1);
    else if (c == ':' && profundidad == 0) {
      const std::string_view antes = texto.substr(0, p);
      const ColaClasificada cola = categoria_de_la_cola(antes, catalogo, memorias);
      if (cola.clase != 255) return texto.substr(0, cola.desplazamiento);
      size_t fin = antes.size();
      while (fin > 0) {
        size_t ini;
        if (!es_espacio(leer_caracter_anterior(antes, fin, &ini))) break;
        fin = ini;
      }
      if (fin == 0) return texto;
      size_t ini_palabra = fin;
      while (ini_palabra > 0) {
        size_t ini;
        if (es_espacio(leer_caracter_anterior(antes, ini_palabra, &ini))) break;
        ini_palabra = ini;
      }
      return texto.substr(0, ini_palabra);
    }
  }
  return texto;
}

std::string_view parte_del_valor(std::string_view valor, const CatalogoDeReglas& catalogo, MemoriasDeLaLlamada* memorias) {
  return cortar_antes_del_rotulo(valor, catalogo, memorias);
}

bool tiene_dos_puntos_de_rotulo(std::string_view texto) {
  {
    const std::string_view r = recortar_espacios(texto);
    if (!r.empty() && r.back() == ':') return true;
  }
  for (size_t p = texto.find(':'); p != std::string_view::npos; p = texto.find(':', p + 1)) {
    if (p == 0) continue;
    size_t capitales = 0;
    while (capitales < p && es_mayuscula_ascii(static_cast<unsigned char>(texto[p - 1 - capitales]))) ++capitales;
    const size_t antes = p - capitales;
    const bool al_borde = antes == 0 || std::string_view("\t\n\f\r ").find(texto[antes - 1]) != std::string_view::npos;
    if (capitales >= 2 && capitales <= 6 && al_borde && p + 1 < texto.size() && es_cifra_ascii(static_cast<unsigned char>(texto[p + 1])))
      continue;
    size_t ini;
    const char32_t previo = leer_caracter_anterior(texto, p, &ini);
    if (es_espacio(previo)) {
      const bool simple = previo == U' ' || previo == 0xA0 || previo == 0x202F;
      size_t ini2;
      if (!(simple && ini > 0 && !es_espacio(leer_caracter_anterior(texto, ini, &ini2)))) continue;
    }
    return true;
  }
  return false;
}

bool es_fila_de_rotulo(std::string_view texto, const CatalogoDeReglas& catalogo, MemoriasDeLaLlamada* memorias) {
  std::string_view t = recortar_espacios(texto);
  while (!t.empty() && t.front() == '|') t.remove_prefix(1);
  const size_t corte = t.find_first_of("|\t");
  if (corte == std::string_view::npos) return false;
  const std::string_view celda = recortar_espacios(t.substr(0, corte));
  std::string_view resto = recortar_espacios(t.substr(corte + 1));
  while (!resto.empty() && resto.front() == '|') resto.remove_prefix(1);
  while (!resto.empty() && resto.back() == '|') resto.remove_suffix(1);
  resto = recortar_espacios(resto);
  if (celda.empty() || resto.empty()) return false;
  return categoria_de_la_palabra_memo(celda, catalogo, memorias) != 255;
}

namespace {

// The walk of a line's column pieces, character by character: `abre` is told of each piece
// as it starts, and the walk stops when it answers false; `cierra` is handed each piece as it
// ends. With `kConTope`, a piece is read no further than `tope` bytes, and the walk answers
// false as soon as one reaches them, so that a long line is not read to its end for that.
template <bool kConTope, typename Abre, typename Cierra>
bool recorrer_trozos_paso_a_paso(std::string_view texto, Abre&& abre, Cierra&& cierra, size_t tope) {
  bool abierto = false;
  RangoDeBytes actual;
  for (size_t p = 0, sig; p < texto.size();) {
    const char32_t c = leer_caracter(texto, p, &sig);
    if (!es_espacio_de_trozo(c)) {
      if (!abierto) {
        if (!abre()) return true;
        actual = {p, p}, abierto = true;
      }
      const auto dentro = [&] { return !kConTope || sig - actual.inicio < tope; };
      // The bytes after it that cannot start a space nor a tab are read without decoding: a
      // piece is mostly such bytes, and it ends only at a space of some width.
      while (dentro() && sig + 8 <= texto.size() && ocho_sin_comienzo_de_espacio(texto.data() + sig)) sig += 8;
      while (dentro() && sig < texto.size() && !puede_empezar_un_espacio(static_cast<unsigned char>(texto[sig]))) ++sig;
      if (!dentro()) return false;
      actual.fin = sig;
      p = sig;
      continue;
    }
    // One ASCII space before a byte that is no space nor tab, the common case between
    // words, is no gap.
    if (c == U' ' && (sig == texto.size() || (static_cast<unsigned char>(texto[sig]) < 0x80 && texto[sig] != ' ' &&
                                               texto[sig] != '\t'))) {
      p = sig;
      continue;
    }
    // A run of tabs and spaces: a gap when it holds a tab or two characters.
    size_t fin = p, cuantos = 0;
    bool tabulador = false;
    for (size_t s; fin < texto.size();) {
      const char32_t d = leer_caracter(texto, fin, &s);
      if (!es_espacio_de_trozo(d)) break;
      tabulador = tabulador || d == U'\t';
      ++cuantos;
      fin = s;
    }
    if ((tabulador || cuantos >= 2) && abierto) {
      cierra(actual);
      abierto = false;
    }
    p = fin;
  }
  if (abierto) cierra(actual);
  return true;
}

// The same walk, with a line without a gap taken whole as one piece.
template <typename Abre, typename Cierra>
void recorrer_trozos_de_la_linea(std::string_view texto, Abre&& abre, Cierra&& cierra) {
  if (linea_sin_hueco(texto)) {
    // One piece, without the lone spaces at its ends.
    size_t inicio = 0, fin = texto.size();
    while (inicio < fin && texto[inicio] == ' ') ++inicio;
    while (fin > inicio && texto[fin - 1] == ' ') --fin;
    if (inicio < fin && abre()) cierra(RangoDeBytes{inicio, fin});
    return;
  }
  recorrer_trozos_paso_a_paso<false>(texto, abre, cierra, 0);
}

}  // namespace

void trozos_de_la_linea(std::string_view texto, std::vector<RangoDeBytes>& trozos) {
  trozos.clear();
  recorrer_trozos_de_la_linea(texto, [] { return true; }, [&](const RangoDeBytes& t) { trozos.push_back(t); });
}

// The walk of the pieces, stopped as soon as a second one would open or the first has grown to
// `tope`; the shortcut for a line without a gap is not taken, as finding that reads the line.
bool primer_trozo_mas_corto_que(std::string_view texto, size_t tope) {
  bool primero = true;
  return recorrer_trozos_paso_a_paso<true>(
      texto, [&] { return std::exchange(primero, false); }, [](const RangoDeBytes&) {}, tope);
}

size_t cuantos_trozos_de_la_linea(std::string_view texto, size_t tope) {
  // A tab always falls in a gap, so the stretches between tabs that hold an ASCII letter or
  // digit hold a piece each: a row of more such cells than `tope` stops the count as the walk
  // would, found from tab to tab without reading the cells' characters.
  size_t celdas = 0;
  for (size_t desde = 0; desde < texto.size() && celdas <= tope;) {
    const void* tab = std::memchr(texto.data() + desde, '\t', texto.size() - desde);
    if (tab == nullptr && celdas == 0) break;
    const size_t hasta = tab == nullptr ? texto.size() : static_cast<size_t>(static_cast<const char*>(tab) - texto.data());
    for (size_t q = desde; q < hasta; ++q)
      if (es_alfanumerico_ascii(static_cast<unsigned char>(texto[q]))) {
        ++celdas;
        break;
      }
    desde = hasta + 1;
  }
  if (celdas > tope) return tope + 1;
  size_t n = 0;
  recorrer_trozos_de_la_linea(texto, [&] { return n++ < tope; }, [](const RangoDeBytes&) {});
  return n;
}

std::vector<RangoDeBytes> trozos_de_la_linea(std::string_view texto) {
  std::vector<RangoDeBytes> trozos;
  trozos_de_la_linea(texto, trozos);
  return trozos;
}

// The pieces are counted rather than kept, and the second line's only up to the first's.
bool mismas_columnas(std::string_view linea1, std::string_view linea2) {
  const size_t n = cuantos_trozos_de_la_linea(linea1, SIZE_MAX - 1);
  return n >= 2 && cuantos_trozos_de_la_linea(linea2, n) == n;
}

bool fila_con_nombre(std::string_view linea1, std::optional<std::string_view> linea2) {
  if (!linea2 || !mismas_columnas(linea1, *linea2)) return false;
  const std::vector<RangoDeBytes> t2 = trozos_de_la_linea(*linea2);
  return parece_nombre_de_persona(linea2->substr(t2[0].inicio, t2[0].fin - t2[0].inicio));
}

bool segmento_sin_clase(std::span<const RangoDeBytes> trozos, std::string_view texto, size_t actual, size_t atras,
                        const CatalogoDeReglas& catalogo, MemoriasDeLaLlamada* memorias) {
  const RangoDeBytes r = trozos[actual - atras];
  const std::string_view t = recortar_espacios(texto.substr(r.inicio, r.fin - r.inicio));
  return t.empty() || t.find(':') != std::string_view::npos || categoria_de_la_palabra_memo(t, catalogo, memorias) == 255;
}

bool parece_valor(std::string_view texto) {
  if (texto.empty()) return false;
  size_t sig;
  const char32_t primero = leer_caracter(texto, 0, &sig);
  if (std::u32string_view(U"!),.:;?]}\u00BB\u2026").find(primero) != std::u32string_view::npos) return false;
  if (primero == U'(') {
    const size_t cierre = texto.find(')');
    if (cierre == std::string_view::npos || cierre == 1) return false;
    bool cifra = false;
    for (size_t p = 1, s; p < cierre; p = s) {
      const char32_t c = leer_caracter(texto, p, &s);
      cifra = cifra || (c < 0x80 ? es_cifra_ascii(c) : es_digito(c));
    }
    if (!cifra) return false;
  }
  size_t p = 0;
  char32_t c = 0;
  for (; p < texto.size(); p = sig) {
    c = leer_caracter(texto, p, &sig);
    if (es_alfanumerico_amplio(c)) break;
  }
  if (p >= texto.size()) return false;
  for (size_t q = sig, s; q < texto.size(); q = s)
    if (es_alfanumerico_amplio(leer_caracter(texto, q, &s))) return true;
  const bool con_caja = c < 0x80 ? es_letra_ascii(c) : (es_caracter_mayuscula(c) || es_caracter_minuscula(c));
  return !con_caja;
}

std::optional<std::string_view> tras_dos_cifras(std::string_view texto) noexcept {
  if (texto.size() < 2 || !es_cifra_ascii(static_cast<unsigned char>(texto[0])) ||
      !es_cifra_ascii(static_cast<unsigned char>(texto[1])))
    return std::nullopt;
  if (texto.size() > 2 && es_cifra_ascii(static_cast<unsigned char>(texto[2]))) return std::nullopt;
  return texto.substr(2);
}

std::string_view saltar_espacios(std::string_view texto) noexcept {
  size_t p = 0, sig;
  while (p < texto.size() && es_espacio_fino(leer_caracter(texto, p, &sig))) p = sig;
  return texto.substr(p);
}

std::string_view saltar_meridiano(std::string_view texto) {
  const std::string_view t = saltar_espacios(texto);
  std::string_view resultado = texto;
  alguna_entrada_velada(datos::marcas_de_la_hora, [&](std::string_view marca) {
    if (marca.empty() || (marca.front() != 'p' && marca.front() != 'a')) return false;
    size_t p = 0, sig;
    for (size_t k = 0; k < marca.size(); ++k) {
      if (marca[k] == ' ') {
        while (p < t.size() && es_espacio_fino(leer_caracter(t, p, &sig))) p = sig;
        continue;
      }
      if (p >= t.size()) return false;
      const char c = a_minuscula_ascii(t[p]);
      if (c != marca[k]) return false;
      ++p;
    }
    if (p < t.size() && es_alfanumerico_amplio(leer_caracter(t, p, &sig))) return false;
    resultado = t.substr(p);
    return true;
  });
  return resultado;
}

std::optional<std::string_view> tras_guion(std::string_view texto) noexcept {
  if (texto.starts_with("-")) return texto.substr(1);
  if (texto.starts_with("\u2013")) return texto.substr(3);
  return std::nullopt;
}

bool empieza_por_espacio(std::string_view texto) noexcept {
  if (texto.empty()) return false;
  size_t sig;
  return es_espacio(leer_caracter(texto, 0, &sig));
}

bool es_rotulo_de_lista(std::string_view texto) {
  bool hallada = false;
  recorrer_palabras_entre_blancos(clave_normalizada(texto), [&](std::string_view w) {
    hallada = palabra_en_tabla(datos::huellas_de_rotulos_de_lista, w);
    return !hallada;
  });
  return hallada;
}

bool se_parte_en_rotulos_del_perfil(std::string_view texto, const CatalogoDeReglas& catalogo) {
  const std::vector<std::string_view> ws = palabras(texto);
  if (ws.size() < 2) return false;
  size_t rotulos = 0;
  for (size_t p = 0; p < ws.size();) {
    size_t n = std::min<size_t>(3, ws.size() - p);
    for (; n > 0; --n) {
      std::string unido;
      for (size_t k = 0; k < n; ++k) {
        if (k) unido += ' ';
        unido += ws[p + k];
      }
      if (es_rotulo_del_perfil(unido, catalogo)) break;
    }
    if (n == 0) return false;
    ++rotulos;
    p += n;
  }
  return rotulos >= 2;
}

std::string forma_del_prefijo(std::string_view texto) {
  std::string forma;
  for (size_t p = 0, sig; p < texto.size(); p = sig) {
    const char32_t c = leer_caracter(texto, p, &sig);
    if (c < 0x80 ? es_letra_ascii(c) : es_letra(c)) break;
    if (es_cifra_ascii(c)) forma += '9';
    else forma.append(texto.substr(p, sig - p));
  }
  return forma;
}

void continuar_lista_de_nombres(ListaBajoRotulo& l, size_t indice, std::string_view rotulo) {
  if (indice >= l.lineas.size()) return;
  bool de_lista = es_rotulo_de_lista(rotulo);
  if (!de_lista)
    recorrer_palabras_entre_blancos(clave_normalizada(rotulo), [&](std::string_view w) {
      de_lista = buscar_en_lista_velada(datos::palabras_de_rotulo_de_lista, w).has_value();
      return !de_lista;
    });
  if (!de_lista) return;
  const auto linea = [&](size_t i) { return l.texto.substr(l.lineas[i].inicio, l.lineas[i].fin - l.lineas[i].inicio); };
  const TramoDePalabra primera = l.lineas[indice];
  if (std::none_of(l.tramos.begin(), l.tramos.end(), [&](const Tramo& t) {
        return t.categoria == categoria::kPersona && t.inicio >= primera.inicio && t.fin <= primera.fin;
      }))
    return;
  const std::string forma = forma_del_prefijo(linea(indice));
  for (size_t i = indice + 1; i < l.lineas.size(); ++i) {
    const std::string_view cur = recortar_espacios(linea(i));
    const std::string_view sig = i + 1 < l.lineas.size() ? recortar_espacios(linea(i + 1)) : std::string_view();
    bool clasificada = false;
    recorrer_palabras_entre_blancos(cur, [&](std::string_view w) {
      clasificada = contar_caracteres(w) >= 2 && categoria_de_la_palabra_memo(w, l.catalogo, l.memorias) != 255;
      return !clasificada;
    });
    if (clasificada) return;
    if (!sig.empty() && sig.find(':') == std::string_view::npos &&
        (sig.find('@') != std::string_view::npos ||
         std::any_of(sig.begin(), sig.end(), [](char c) { return c >= '0' && c <= '9'; })))
      return;
    if (cur.empty()) return;
    // The untrimmed line: the line list is trimmed of spaces at both ends already.
    if (forma_del_prefijo(linea(i)) != forma) return;
    if (palabras(cur).size() > 6 || cur.back() == '.') return;
    std::string_view sin_dos_puntos = cur;
    while (!sin_dos_puntos.empty() && sin_dos_puntos.back() == ':') sin_dos_puntos.remove_suffix(1);
    if (!sin_dos_puntos.empty() && categoria_de_la_palabra_memo(sin_dos_puntos, l.catalogo, l.memorias) != 255) return;
    if (tiene_dos_puntos_de_rotulo(linea(i)) || es_fila_de_rotulo(linea(i), l.catalogo, l.memorias) ||
        se_parte_en_rotulos_del_perfil(cur, l.catalogo))
      return;
    const std::string_view t = linea(i);
    size_t p = 0;
    for (size_t s; p < t.size(); p = s) {
      const char32_t c = leer_caracter(t, p, &s);
      if (c < 0x80 ? es_letra_ascii(c) : es_letra(c)) break;
    }
    if (p >= t.size()) p = 0;
    const size_t antes = l.tramos.size();
    montar_nombre_de_persona(l.lineas[i].inicio + p, t.substr(p), kClaseDePersona, l.tramos, l.rangos,
                             ModoDelMontaje::inicial, l.memorias);
    if (l.tramos.size() == antes) return;
    for (size_t k = antes; k < l.tramos.size(); ++k) l.nombres.insert(RangoDeBytes{l.tramos[k].inicio, l.tramos[k].fin});
  }
}

bool pide_nombre_inicial(std::string_view texto) {
  const std::string clave = clave_normalizada(texto);
  const std::vector<std::string_view> ws = palabras(clave);
  if (ws.empty()) return false;
  if (ws.size() == 1) return palabra_en_tabla(datos::huellas_de_rotulos_de_nombre_inicial, ws[0]);
  return std::any_of(ws.begin(), ws.end(), [](std::string_view w) {
    return palabra_en_tabla(datos::huellas_de_rotulos_de_nombre_inicial, w) &&
           !buscar_plegado_en_lista_velada(datos::anulan_nombre_inicial, w);
  });
}

}  // namespace motor::montaje
