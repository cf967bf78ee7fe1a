#include "motor/reglas/paises/pruebas_de_contexto.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/paises/respuestas_por_ventana.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr size_t kRellenosMaximos = 3;
constexpr size_t kPalabraIntermediaMinima = 3;
constexpr size_t kPalabraIntermediaMaxima = 15;
constexpr size_t kVentanaDeGrupo = 80;

// The start of the run of letters, digits and combining marks that ends at `fin`.
size_t inicio_de_la_palabra(std::string_view texto, size_t fin) noexcept {
  size_t inicio = fin;
  while (inicio > 0) {
    // An ASCII byte is a whole character, and no ASCII character is a mark or a letter or
    // digit beyond A-Z, a-z and 0-9: most of a word is read without decoding.
    const auto b = static_cast<unsigned char>(texto[inicio - 1]);
    if (b < 0x80) {
      if (!es_alfanumerico_ascii(b)) break;
      --inicio;
      continue;
    }
    size_t antes = 0;
    const char32_t c = leer_caracter_anterior(texto, inicio, &antes);
    if (!es_letra_o_cifra(c) && !es_marca(c)) break;
    inicio = antes;
  }
  return inicio;
}

// Where the walks of a label search keep their answers, if anywhere, and under what question.
struct RespuestasDelRotulo {
  RespuestasPorVentana* respuestas = nullptr;
  uint32_t pregunta = 0;
  // A place whose walk the caller made already, and what it found.
  size_t sabida = SIZE_MAX;
  bool en_la_sabida = false;
};

// The phrase walk through the run's memory when there is a run, its answer kept by the
// window's bytes when there are kept answers.
bool hay_rotulo_en(std::string_view texto, const PasadaDeLasReglas* pasada, size_t posicion,
                   const TablaDeFrases& rotulos, RespuestasDelRotulo guardadas = {}) noexcept {
  if (posicion == guardadas.sabida) return guardadas.en_la_sabida;
  const auto caminar = [&] {
    return pasada != nullptr ? hay_frase_antes(*pasada, posicion, rotulos) : hay_frase_antes(texto, posicion, rotulos);
  };
  if (guardadas.respuestas == nullptr) return caminar();
  return guardadas.respuestas->responder(texto, posicion, guardadas.pregunta, false,
                                         [&] { return uint64_t{caminar()}; }) != 0;
}

RellenosSaltados saltar_rellenos(std::string_view texto, size_t posicion, const ListaVelada& rellenos,
                                 const ListaVelada& menores, size_t& leido_desde);

// The fewest bytes a window of 60 characters and the one before them holds, short of the
// text's start.
constexpr size_t kBytesDeLaVentana = 61;

// The walk over the fillers before `posicion`, kept with the label walks' answers by the
// window of 60 characters before it: a walk that read none of the text before its last
// kBytesDeLaVentana bytes depends on the window's bytes alone, and a text that repeats its
// codes asks it of the same bytes again and again. A walk that read further back is kept as
// such, and made again each time; so is one that read the text's first byte, where it may
// have stopped at the text's start: a window that starts there holds the same bytes as one
// further on whose walk goes on past it.
RellenosSaltados rellenos_guardados(std::string_view texto, size_t posicion, RespuestasDelRotulo guardadas) {
  size_t leido_desde = 0;
  const auto saltar = [&] {
    return saltar_rellenos(texto, posicion, datos::rellenos_de_rotulo, datos::rellenos_de_rotulo_menores, leido_desde);
  };
  if (guardadas.respuestas == nullptr) return saltar();
  // Bit 0: the walk kept its reads to the window; bit 1: it passed a number filler; the rest,
  // how far back it ended.
  std::optional<RellenosSaltados> hecho;
  const uint64_t guardado =
      guardadas.respuestas->responder(texto, posicion, guardadas.pregunta | kPreguntaDeLosRellenos, false, [&] {
        hecho = saltar();
        if (leido_desde == 0 || leido_desde + kBytesDeLaVentana < posicion) return uint64_t{0};
        return uint64_t{1} | (hecho->pasado ? uint64_t{2} : 0) | uint64_t{posicion - hecho->posicion} << 2;
      });
  if (hecho) return *hecho;
  if ((guardado & 1) == 0) return saltar();
  return RellenosSaltados{(guardado & 2) != 0, posicion - static_cast<size_t>(guardado >> 2)};
}

// The label right before the position, or behind the number fillers before it.
bool rotulo_directo_o_tras_rellenos(std::string_view texto, const PasadaDeLasReglas* pasada, size_t posicion,
                                    const TablaDeFrases& rotulos, RespuestasDelRotulo guardadas) {
  if (hay_rotulo_en(texto, pasada, posicion, rotulos, guardadas)) return true;
  const RellenosSaltados saltados = rellenos_guardados(texto, posicion, guardadas);
  return saltados.pasado && hay_rotulo_en(texto, pasada, saltados.posicion, rotulos, guardadas);
}

bool rotulo_antes_con_relleno(std::string_view texto, const PasadaDeLasReglas* pasada, size_t posicion,
                              const TablaDeFrases& rotulos, RespuestasDelRotulo guardadas = {}) {
  if (rotulo_directo_o_tras_rellenos(texto, pasada, posicion, rotulos, guardadas)) return true;

  // An ASCII byte is a whole character: only the others are decoded.
  size_t fin = posicion;
  while (fin > 0) {
    if (const auto b = static_cast<unsigned char>(texto[fin - 1]); b < 0x80) {
      if (!es_espacio(b) && b != ':' && b != ',') break;
      --fin;
      continue;
    }
    size_t antes = 0;
    const char32_t c = leer_caracter_anterior(texto, fin, &antes);
    if (!es_espacio(c) && c != ':' && c != ',') break;
    fin = antes;
  }
  if (fin == 0) return false;
  // A word of more letters than the longest one let through is turned down without reading
  // the rest of it.
  size_t inicio = fin, letras = 0;
  char32_t primera = 0;
  while (inicio > 0 && letras <= kPalabraIntermediaMaxima) {
    if (const auto b = static_cast<unsigned char>(texto[inicio - 1]); b < 0x80) {
      if (!es_letra(b)) break;
      primera = b;
      ++letras;
      --inicio;
      continue;
    }
    size_t antes = 0;
    const char32_t c = leer_caracter_anterior(texto, inicio, &antes);
    if (!es_letra(c)) break;
    primera = c;
    ++letras;
    inicio = antes;
  }
  if (letras < kPalabraIntermediaMinima || letras > kPalabraIntermediaMaxima || !es_caracter_minuscula(primera))
    return false;
  return rotulo_directo_o_tras_rellenos(texto, pasada, inicio, rotulos, guardadas);
}

}  // namespace

RellenosSaltados saltar_palabras_de_relleno(std::string_view texto, size_t posicion) {
  return saltar_palabras_de_relleno(texto, posicion, datos::rellenos_de_rotulo, datos::rellenos_de_rotulo_menores);
}

RellenosSaltados saltar_palabras_de_relleno(std::string_view texto, size_t posicion, const ListaVelada& rellenos,
                                            const ListaVelada& menores) {
  size_t leido_desde = 0;
  return saltar_rellenos(texto, posicion, rellenos, menores, leido_desde);
}

namespace {

// `saltar_palabras_de_relleno`, with the first byte of the text it read (or one before it).
RellenosSaltados saltar_rellenos(std::string_view texto, size_t posicion, const ListaVelada& rellenos,
                                 const ListaVelada& menores, size_t& leido_desde) {
  RellenosSaltados r{false, posicion};
  leido_desde = posicion;
  // Folding keeps every ASCII byte one byte: a word ending in more ASCII letters and digits
  // than the longest entry of either list has is neither, and is let go without reading the
  // rest of it.
  const size_t mas_larga = static_cast<size_t>(std::max(rellenos.mas_larga, menores.mas_larga));
  for (size_t vueltas = 0; vueltas < kRellenosMaximos; ++vueltas) {
    size_t fin = r.posicion;
    while (fin > 0) {
      // An ASCII byte is a whole character, which folding keeps a letter or digit or not.
      if (const auto b = static_cast<unsigned char>(texto[fin - 1]); b < 0x80) {
        if (es_alfanumerico_ascii(b)) break;
        --fin;
        continue;
      }
      // A character past ASCII may be read from the bytes before it too.
      leido_desde = 0;
      size_t antes = 0;
      if (es_letra_o_cifra(plegar_caracter(leer_caracter_anterior(texto, fin, &antes)))) break;
      fin = antes;
    }
    if (fin == 0) {
      leido_desde = 0;
      break;
    }
    // The byte past the longest entry bounds the run once, not at every byte of it.
    const size_t tope = fin > mas_larga ? fin - mas_larga - 1 : 0;
    size_t inicio = fin;
    while (inicio > tope && es_alfanumerico_ascii(static_cast<unsigned char>(texto[inicio - 1]))) --inicio;
    leido_desde = std::min(leido_desde, inicio > 0 ? inicio - 1 : 0);
    if (fin - inicio > mas_larga) break;
    // Only a word with a character beyond ASCII before its ASCII tail needs decoding.
    const bool ascii = inicio == 0 || static_cast<unsigned char>(texto[inicio - 1]) < 0x80;
    if (!ascii) {
      inicio = inicio_de_la_palabra(texto, inicio);
      leido_desde = 0;
    }
    // Nearly every word passed is short and ASCII, whose fold is its lower case: it is
    // folded on the stack, and only another word gets a string of its own.
    const std::string_view cruda = texto.substr(inicio, fin - inicio);
    char corta[24];
    std::string larga;
    std::string_view palabra;
    if (cruda.size() <= sizeof(corta) &&
        (ascii || todos_los_bytes(cruda, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))) {
      for (size_t k = 0; k < cruda.size(); ++k) corta[k] = a_minuscula_ascii(cruda[k]);
      palabra = std::string_view(corta, cruda.size());
    } else {
      larga = plegar_por_caracteres(cruda);
      palabra = larga;
    }
    if (buscar_en_lista_velada(rellenos, palabra)) {
      r.pasado = true;
    } else if (!buscar_en_lista_velada(menores, palabra)) {
      break;
    }
    r.posicion = inicio;
  }
  return r;
}

}  // namespace

bool rotulo_antes_con_relleno(std::string_view texto, size_t posicion, const TablaDeFrases& rotulos) {
  return rotulo_antes_con_relleno(texto, nullptr, posicion, rotulos);
}

bool rotulo_antes_con_relleno(const PasadaDeLasReglas& pasada, size_t posicion, const TablaDeFrases& rotulos) {
  return rotulo_antes_con_relleno(pasada.texto, &pasada, posicion, rotulos);
}

bool rotulo_antes_con_relleno(const PasadaDeLasReglas& pasada, size_t posicion, const CatalogoDeReglas& catalogo) {
  return rotulo_antes_con_relleno(pasada, posicion, catalogo.rotulos_de_numero_generico);
}

bool rotulo_antes_con_relleno(const PasadaDeLasReglas& pasada, size_t posicion, const CatalogoDeReglas& catalogo,
                              RespuestasPorVentana& respuestas, uint32_t pregunta) {
  return rotulo_antes_con_relleno(pasada.texto, &pasada, posicion, catalogo.rotulos_de_numero_generico,
                                  RespuestasDelRotulo{&respuestas, pregunta});
}

bool rotulo_antes_con_relleno(const PasadaDeLasReglas& pasada, size_t posicion, const CatalogoDeReglas& catalogo,
                              RespuestasPorVentana& respuestas, uint32_t pregunta, bool rotulo_justo_antes) {
  return rotulo_antes_con_relleno(pasada.texto, &pasada, posicion, catalogo.rotulos_de_numero_generico,
                                  RespuestasDelRotulo{&respuestas, pregunta, posicion, rotulo_justo_antes});
}

bool rotulo_antes_con_relleno(std::string_view texto, size_t posicion, const CatalogoDeReglas& catalogo) {
  return rotulo_antes_con_relleno(texto, posicion, catalogo.rotulos_de_numero_generico);
}

bool sigla_en_tabla(std::string_view ficha, const TablaDeFrases& siglas) noexcept {
  if (ficha.empty() || ficha.size() > 2) return false;
  char minusculas[2];
  for (size_t k = 0; k < ficha.size(); ++k) {
    if (ficha[k] < 'A' || ficha[k] > 'Z') return false;
    minusculas[k] = static_cast<char>(ficha[k] | 0x20);
  }
  const std::string_view token(minusculas, ficha.size());
  return buscar_frase_en_tabla(siglas, &token, 1);
}

bool sigla_en_tabla(std::string_view ficha, const CatalogoDeReglas& catalogo) noexcept {
  return sigla_en_tabla(ficha, catalogo.tabla_de_siglas);
}

size_t inicio_de_la_palabra_hasta(std::string_view texto, size_t posicion) noexcept {
  return inicio_de_la_palabra(texto, posicion);
}

std::optional<PalabraHasta> palabra_plegada_hasta(std::string_view texto, size_t posicion) {
  const size_t inicio = inicio_de_la_palabra(texto, posicion);
  if (inicio == posicion) return std::nullopt;
  const std::string_view palabra = texto.substr(inicio, posicion - inicio);
  // The simple fold leaves an ASCII character as it is but for a capital, which it writes in
  // lower case: such a word is folded without decoding.
  if (todos_los_bytes(palabra, es_ascii)) {
    PalabraHasta r{inicio, std::string(palabra)};
    for (char& c : r.plegada) c = a_minuscula_ascii(c);
    return r;
  }
  return PalabraHasta{inicio, plegar_texto_simple(palabra)};
}

std::string palabra_anterior_plegada(std::string_view texto, size_t posicion) {
  size_t fin = posicion;
  while (fin > 0) {
    size_t antes = 0;
    const char32_t c = leer_caracter_anterior(texto, fin, &antes);
    if (c != ' ' && c != 0xA0) break;
    fin = antes;
  }
  // Back to the word's end, never past a line feed; the word itself holds none.
  while (fin > 0) {
    size_t antes = 0;
    const char32_t c = leer_caracter_anterior(texto, fin, &antes);
    if (c == '\n' || es_letra_o_cifra(c)) break;
    fin = antes;
  }
  const size_t inicio = inicio_de_la_palabra(texto, fin);
  return plegar_por_caracteres(texto.substr(inicio, fin - inicio));
}

bool palabra_en_listas(std::span<const ListaDeLaCadena> cadena, std::string_view palabra) noexcept {
  for (const ListaDeLaCadena& lista : cadena.first(std::min<size_t>(cadena.size(), 3))) {
    if (std::find(lista.simple.begin(), lista.simple.end(), palabra) != lista.simple.end()) return true;
    // The masked comparison is byte for byte and never unveils the list.
    if (lista.velada != nullptr && buscar_en_lista_velada(*lista.velada, palabra)) return true;
  }
  return false;
}

bool frase_nueva_en_ventana(std::span<const std::string_view> palabras, size_t c, size_t k, const TablaDeFrases& tabla) {
  c = std::min(c, palabras.size());
  if (k == 0 || k > c) return false;
  const auto unir = [&](size_t desde, size_t hasta) {
    std::string unidas;
    for (size_t j = desde; j < hasta; ++j) {
      if (j > desde) unidas += ' ';
      unidas += palabras[j];
    }
    return unidas;
  };
  if (!buscar_frases_en_texto(tabla, unir(c - k, c))) return false;
  return k == 1 || !buscar_frases_en_texto(tabla, unir(c - k, c - 1));
}

std::string_view palabras_de_la_ventana(std::string_view texto, size_t posicion,
                                        bool (*pegada)(std::string_view texto, size_t inicio) noexcept,
                                        char (&buffer)[kVentanaDeCuarenta]) noexcept {
  // Most windows are ASCII: every byte is a character that counts, and folds to its lower
  // case or to a break. The window's start is found back over its bytes, and its words are
  // written front to back in one read; a window with another byte is read as below.
  {
    size_t inicio = posicion;
    bool cortada = false, ascii = true;
    const size_t tope = std::min(posicion, kVentanaDeCuarenta);
    for (size_t k = 0; k < tope; ++k) {
      const auto b = static_cast<unsigned char>(texto[posicion - 1 - k]);
      if (b >= 0x80) {
        ascii = false;
        break;
      }
      if (b == '\n') {
        cortada = true;
        break;
      }
      --inicio;
    }
    if (ascii) {
      bool saltar = !cortada && inicio > 0 && pegada(texto, inicio);
      bool en_palabra = false, saltando = false;
      size_t largo = 0;
      for (size_t k = inicio; k < posicion; ++k) {
        const char f = a_minuscula_ascii(texto[k]);
        if (!es_minuscula_o_cifra_ascii(static_cast<unsigned char>(f))) {
          en_palabra = saltando = false;
          continue;
        }
        if (!en_palabra) {
          en_palabra = true;
          if (saltar) {
            saltar = false;
            saltando = true;
          } else if (largo > 0) {
            buffer[largo++] = ' ';
          }
        }
        if (!saltando) buffer[largo++] = f;
      }
      return std::string_view(buffer, largo);
    }
  }
  // Read back once: the first line feed met is the window's last one.
  char al_reves[kVentanaDeCuarenta];
  size_t plegados = 0, inicio = posicion;
  bool cortada = false;
  for (size_t contados = 0; inicio > 0 && contados < kVentanaDeCuarenta;) {
    // Most windows are ASCII: a byte below 0x80 is a whole character, and its fold is its
    // lower case, so neither the decoder nor the fold table is asked for it.
    const auto b = static_cast<unsigned char>(texto[inicio - 1]);
    if (b < 0x80) {
      if (b == '\n') {
        cortada = true;
        break;
      }
      --inicio;
      ++contados;
      const char f = a_minuscula_ascii(static_cast<char>(b));
      al_reves[plegados++] = es_minuscula_o_cifra_ascii(static_cast<unsigned char>(f)) ? f : ' ';
      continue;
    }
    size_t antes = 0;
    const char32_t c = leer_caracter_anterior(texto, inicio, &antes);
    inicio = antes;
    if (es_marca(c)) continue;
    ++contados;
    const char32_t f = plegar_caracter(c);
    al_reves[plegados++] = es_minuscula_o_cifra_ascii(f) ? static_cast<char>(f) : ' ';
  }
  bool saltar = !cortada && inicio > 0 && pegada(texto, inicio);
  size_t largo = 0;
  for (size_t k = plegados; k-- > 0;) {
    const char c = al_reves[k];
    if (c == ' ') continue;
    const bool empieza = k + 1 == plegados || al_reves[k + 1] == ' ';
    if (empieza && saltar) {
      while (k > 0 && al_reves[k - 1] != ' ') --k;
      saltar = false;
      continue;
    }
    if (empieza && largo > 0) buffer[largo++] = ' ';
    buffer[largo++] = c;
  }
  return std::string_view(buffer, largo);
}

bool cola_de_palabras_en_lista(std::string_view unidas, const ListaVelada& lista) noexcept {
  // One exact lookup per tail compares masked bytes; the tails grow, so the first one
  // longer than every entry ends the search.
  for (size_t desde = unidas.size(); desde > 0 && lista.cuantas > 0;) {
    const size_t espacio = unidas.rfind(' ', desde - 1);
    const size_t comienzo = espacio == std::string_view::npos ? 0 : espacio + 1;
    const std::string_view cola = unidas.substr(comienzo);
    if (cola.size() > lista.mas_larga) return false;
    if (cola.size() >= lista.mas_corta && buscar_en_lista_velada(lista, cola)) return true;
    if (espacio == std::string_view::npos) return false;
    desde = espacio;
  }
  return false;
}

std::vector<uint8_t> digitos_a_valores(std::string_view cifras) {
  std::vector<uint8_t> valores;
  valores.reserve(cifras.size());
  for (const char c : cifras) valores.push_back(static_cast<uint8_t>(c - '0'));
  return valores;
}

bool acaba_en_punto_y_dos_cifras(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept {
  const std::string_view t = texto.substr(fichas[i].inicio, fichas[i].fin - fichas[i].inicio);
  const size_t punto = t.rfind('.');
  return punto != std::string_view::npos && t.size() - punto == 3 && es_cifra_ascii(t[punto + 1]) && es_cifra_ascii(t[punto + 2]);
}

bool fecha_con_barras_en_el_trozo(std::string_view t) noexcept {
  size_t primera = 0, ultima = t.size();
  while (primera < ultima && !es_cifra_ascii(t[primera])) ++primera;
  while (ultima > primera && !es_cifra_ascii(t[ultima - 1])) --ultima;
  if (primera == ultima) return false;
  // One walk of the digits and slashes between the outer digits: a fourth piece, a piece
  // longer than four digits or any other byte ends it.
  size_t largos[3], piezas = 0, largo = 0;
  for (size_t k = primera; k < ultima; ++k) {
    if (es_cifra_ascii(t[k])) {
      if (++largo > 4) return false;
    } else if (t[k] == '/' && piezas < 2) {
      largos[piezas++] = largo;
      largo = 0;
    } else {
      return false;
    }
  }
  largos[piezas++] = largo;
  return piezas == 3 && largos[0] >= 1 && largos[0] <= 2 && largos[1] >= 1 && largos[1] <= 2 && largos[2] == 4;
}

bool contiene_fecha_con_barras(std::string_view texto) noexcept {
  bool hay = false;
  por_trozos_sin_blancos(texto, [&](size_t a, size_t b) { hay = hay || fecha_con_barras_en_el_trozo(texto.substr(a, b - a)); });
  return hay;
}

bool dia_del_mes_con_ordinal(std::string_view ficha) noexcept {
  if (ficha.empty() || !es_cifra_ascii(ficha[0])) return false;
  size_t fin = ficha.size();
  while (fin > 0 && ((ficha[fin - 1] | 0x20) >= 'a' && (ficha[fin - 1] | 0x20) <= 'z')) --fin;
  const std::string_view numero = ficha.substr(0, fin), sufijo = ficha.substr(fin);
  if (numero.empty() || numero.size() > 2 || !std::all_of(numero.begin(), numero.end(), es_cifra_ascii)) return false;
  if (!sufijo.empty()) {
    if (sufijo.size() != 2) return false;
    const char s[2] = {static_cast<char>(sufijo[0] | 0x20), static_cast<char>(sufijo[1] | 0x20)};
    const std::string_view v(s, 2);
    if (v != "st" && v != "nd" && v != "rd" && v != "th") return false;
  }
  const int dia = numero.size() == 1 ? numero[0] - '0' : (numero[0] - '0') * 10 + (numero[1] - '0');
  return dia >= 1 && dia <= 31;
}

std::vector<std::pair<size_t, size_t>> partir_por_separadores(std::string_view texto, size_t base,
                                                              const char32_t (&separadores)[3],
                                                              bool conservar_vacio_final) {
  std::vector<std::pair<size_t, size_t>> piezas;
  size_t inicio = 0;
  for (size_t p = 0; p < texto.size();) {
    size_t sig = 0;
    const char32_t c = leer_caracter(texto, p, &sig);
    if (c == separadores[0] || c == separadores[1] || c == separadores[2]) {
      piezas.emplace_back(base + inicio, p - inicio);
      inicio = sig;
    }
    p = sig;
  }
  if (inicio < texto.size() || conservar_vacio_final) piezas.emplace_back(base + inicio, texto.size() - inicio);
  return piezas;
}

std::optional<size_t> inicio_de_la_linea(std::string_view texto, size_t posicion) noexcept {
  const size_t salto = texto.substr(0, posicion).rfind('\n');
  if (salto == std::string_view::npos) return std::nullopt;
  return salto;
}

size_t inicio_de_ventana_de_80(std::string_view texto, size_t posicion) noexcept {
  return inicio_de_la_ventana(texto, posicion, kVentanaDeGrupo, true);
}

std::optional<size_t> buscar_grupo_cuatro_tres(CursorDeGrupos& cursor, std::string_view texto) noexcept {
  const auto cifra = [&](size_t k) { return k < texto.size() && es_cifra_ascii(texto[k]); };
  for (size_t p = cursor.siguiente; p <= cursor.ultimo && p + 8 <= texto.size(); ++p) {
    if (!cifra(p) || !cifra(p + 1) || !cifra(p + 2) || !cifra(p + 3) || texto[p + 4] != '-' || !cifra(p + 5) ||
        !cifra(p + 6) || !cifra(p + 7))
      continue;
    if (p > 0 && es_alfanumerico_ascii(texto[p - 1])) continue;
    if (p + 8 < texto.size() && es_alfanumerico_ascii(texto[p + 8])) continue;
    cursor.siguiente = p + 1;
    return p;
  }
  cursor.siguiente = cursor.ultimo + 1;
  return std::nullopt;
}

size_t salto_de_linea_siguiente(std::string_view texto, size_t posicion) noexcept {
  size_t p = posicion, saltos = 0;
  while (p < texto.size()) {
    size_t sig = 0;
    const char32_t c = leer_caracter(texto, p, &sig);
    if (c == '\n') {
      if (++saltos == 2) return 0;
    } else if (!es_espacio_de_cualquier_ancho_o_retorno(c)) {
      break;
    }
    p = sig;
  }
  return saltos == 1 ? p - posicion : 0;
}

bool linea_con_tabulador(std::string_view texto, size_t posicion, size_t inicio_del_tramo) noexcept {
  const size_t salto = texto.substr(0, posicion).rfind('\n');
  const size_t comienzo = salto == std::string_view::npos ? 0 : salto + 1;
  const size_t siguiente = texto.find('\n', inicio_del_tramo);
  const size_t fin = siguiente == std::string_view::npos ? texto.size() : siguiente;
  return fin > comienzo && std::memchr(texto.data() + comienzo, '\t', fin - comienzo) != nullptr;
}

bool linea_con_tabulador(const PasadaDeLasReglas& pasada, size_t posicion, size_t inicio_del_tramo) {
  const SaltosDeLinea& saltos = pasada.saltos_de_linea();
  const std::optional<size_t> salto = saltos.salto_anterior(posicion);
  const size_t comienzo = salto ? *salto + 1 : 0;
  const size_t fin = saltos.salto_siguiente(inicio_del_tramo);
  const SaltosDeLinea& tabuladores = pasada.tabuladores();
  return fin > comienzo && tabuladores.cuantos_antes(fin) > tabuladores.cuantos_antes(comienzo);
}

}  // namespace motor
