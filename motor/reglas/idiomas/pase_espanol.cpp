#include "motor/reglas/idiomas/pase_espanol.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/idiomas/calles_del_pase_espanol.h"
#include "motor/reglas/idiomas/fechas_numericas.h"
#include "motor/reglas/idiomas/formas_juridicas_abreviadas.h"
#include "motor/reglas/idiomas/frases_desde_token.h"
#include "motor/reglas/idiomas/lineas_y_formas_juridicas.h"
#include "motor/reglas/idiomas/memoria_de_fichas.h"
#include "motor/reglas/idiomas/nombres_tras_abreviatura.h"
#include "motor/reglas/idiomas/nombres_tras_frases.h"
#include "motor/reglas/idiomas/nombres_tras_palabra_guia.h"
#include "motor/reglas/idiomas/nombres_tras_saludo.h"
#include "motor/reglas/idiomas/nombres_tras_tratamiento.h"
#include "motor/reglas/idiomas/palabras_de_nombre_de_los_pases.h"
#include "motor/reglas/idiomas/pasos_de_los_pases_latinos.h"
#include "motor/reglas/idiomas/posicion_en_la_linea.h"
#include "motor/reglas/idiomas/pruebas_cortas_de_los_pases.h"
#include "motor/reglas/idiomas/rachas_de_mayusculas.h"
#include "motor/reglas/idiomas/rachas_de_nombre.h"
#include "motor/reglas/idiomas/reconocedores_por_ficha.h"
#include "motor/reglas/idiomas/siglas_societarias.h"
#include "motor/reglas/idiomas/utilidades_de_los_pases.h"
#include "motor/reglas/transversales/tablas_perezosas.h"
#include "motor/texto/letras_ascii.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

using Fichas = std::span<const TramoDePalabra>;

// ---- Literals ----------------------------------------------------------------------------

constexpr std::string_view kTrasViaConBarra[] = {"/", "/ ", "/  ", "\u00ba ", "\u00ba", "\u00b0 ", "\u00b0", " "};
constexpr std::string_view kTrasViaConPunto[] = {" ", ". ", ".  ", ".: ", ": ", ".- "};
constexpr std::string_view kTrasVia[] = {" "};
constexpr std::string_view kArticulosDeVia[] = {"la", "los", "las", "les"};
constexpr std::string_view kConectoresDeVia[] = {"dels", "del", "de", "d", "l"};
constexpr std::string_view kTrasCodigoPostal[] = {" ", ", ", " - ", "- ", " \u2013 ", ",  "};
constexpr std::string_view kAntesDeForma[] = {" ",  ". ",  ", ",   ": ",  ".  ", ",  ",  ".: ",  ":  ", ".- ",
                                              ",\n", "\n", ":\n", ".\n", ",\r\n", "\r\n", ":\r\n"};
constexpr std::string_view kRl[] = {" de R.L.", " DE R.L.", " de R. L.", " DE R. L.", " de R.L", " DE R.L"};
constexpr char32_t kInicialesDeSaludo[] = {U'e', U'a', U'b', U'h', U'g', U'q'};
constexpr uint64_t kSemillaDeEtiquetasPostales = 0x2e8f1c6a93b7d045ULL;

// ---- Small tests ---------------------------------------------------------------------------

// The gap before token k, cut without the offset checks: the word list is the text's own.
// REQUIRES: 0 < k < size.
std::string_view hueco(std::string_view texto, Fichas f, size_t k) noexcept {
  return std::string_view(texto.data() + f[k - 1].fin, f[k].inicio - f[k - 1].fin);
}

bool es_un_espacio(std::string_view h) noexcept { return coincide_con_espacios_flexibles(h, " "); }
bool es_salto_de_linea(std::string_view h) noexcept { return h == "\n" || h == "\r\n"; }

bool es_una_de(std::string_view w, std::span<const std::string_view> palabras) noexcept {
  for (const std::string_view p : palabras)
    if (se_pliega_a_clave(w, p)) return true;
  return false;
}

bool repite_el_ultimo(const std::vector<Tramo>& tramos, size_t inicio, size_t fin, uint8_t categoria) noexcept {
  return !tramos.empty() && tramos.back().inicio == inicio && tramos.back().fin == fin &&
         tramos.back().categoria == categoria;
}

// Two rules that read the same span at one token (a written-out form and a company line in
// capitals) append it once.
void empujar(std::vector<Tramo>& tramos, size_t inicio, size_t fin, uint8_t categoria, uint8_t confianza) {
  if (inicio < fin && !repite_el_ultimo(tramos, inicio, fin, categoria))
    tramos.push_back(Tramo{inicio, fin, categoria, confianza, 0});
}

bool es_conjuncion(std::string_view w) noexcept {
  // Each folds to one letter: a word of two ASCII bytes first is two characters, and a word of
  // one ASCII byte folds by lowering.
  if (!w.empty() && static_cast<unsigned char>(w[0]) < 0x80) {
    if (w.size() >= 2 && static_cast<unsigned char>(w[1]) < 0x80) return false;
    if (w.size() == 1) {
      const char c = a_minuscula_ascii(w[0]);
      return c == 'y' || c == 'e' || c == 'i';
    }
  }
  return igual_plegado(w, "y") || igual_plegado(w, "e") || igual_plegado(w, "i");
}

// The word without the ordinal signs that end it (Pº -> P).
std::string_view sin_ordinales(std::string_view w) noexcept {
  for (;;) {
    if (w.size() >= 2 && (w.substr(w.size() - 2) == "\u00ba" || w.substr(w.size() - 2) == "\u00b0"))
      w.remove_suffix(2);
    else
      return w;
  }
}

// A street-type word is short and opens with a letter: the cheap test before any lookup.
bool podria_ser_tipo_de_via(std::string_view w) noexcept {
  return !w.empty() && w.size() <= 16 && (es_letra_ascii(static_cast<unsigned char>(w[0])) ||
                                           static_cast<unsigned char>(w[0]) >= 0xC0);
}

bool es_todo_mayusculas(std::string_view w) noexcept { return es_palabra_en_mayusculas(w); }

// Whether the word may be in capitals, as its first two bytes tell: two bytes at least, the
// first an ASCII capital or past ASCII, the second an ASCII capital or past ASCII. True for
// every word `es_palabra_en_mayusculas` takes, which has two capitals at least.
bool en_mayusculas_por_su_forma(std::string_view w) noexcept {
  return w.size() >= 2 && puede_abrir_nombre(w) &&
         (es_mayuscula_ascii(static_cast<unsigned char>(w[1])) || static_cast<unsigned char>(w[1]) >= 0x80);
}

// The signs the facts of a token look for, as bits: 1 a slash, 2 a full stop, 4 the byte
// 0xAA (the last byte of "ª" and of a few other characters), 8 a byte past ASCII. A short
// token is read byte by byte from a table; a long one eight bytes at a time, its last eight
// read with those before, since a loop of table reads is vectorised into one that costs
// more than the words it reads.
constexpr auto kSignosDeByte = [] {
  std::array<uint8_t, 256> m{};
  for (unsigned b = 0x80; b < 256; ++b) m[b] = 8;
  m['/'] = 1;
  m['.'] = 2;
  m[0xAA] = 4 | 8;
  return m;
}();
unsigned signos_de_la_ficha(std::string_view t) noexcept {
  const size_t n = t.size();
  unsigned signos = 0;
  if (n < 8) {
    for (size_t k = 0; k < n && k < 8; ++k) signos |= kSignosDeByte[static_cast<unsigned char>(t[k])];
    return signos;
  }
  for (size_t k = 0; k < n; k += 8) {
    uint64_t w;
    std::memcpy(&w, t.data() + std::min(k, n - 8), 8);
    signos |= (ascii_entre(w, '/', '/') != 0 ? 1u : 0u) | (ascii_entre(w, '.', '.') != 0 ? 2u : 0u) |
              ((w & 0x8080808080808080ULL) != 0 ? 8u : 0u);
  }
  // Only a token past ASCII may hold the byte 0xAA.
  if ((signos & 8u) != 0 && t.find('\xAA') != std::string_view::npos) signos |= 4u;
  return signos;
}

// ---- A1. Street address after a street-type word -------------------------------------------

// The first token of the street's name after the street type at token i: past an article
// ("de la") or a connector ("del", Catalan "d'"). None when what follows cannot open one.
std::optional<size_t> inicio_del_nombre_de_via(std::string_view texto, Fichas f, size_t primera) noexcept {
  if (primera >= f.size()) return std::nullopt;
  // Every word stepped over opens with "d" or "l", and an ASCII byte folds to itself lowered:
  // the name of most streets ("Mayor", "50") starts at its first word, told by that byte.
  const std::string_view w = texto_de_la_palabra(texto, f, primera);
  const auto b0 = static_cast<unsigned char>(w.empty() ? 'd' : w[0]);
  if (b0 < 0x80 && a_minuscula_ascii(static_cast<char>(b0)) != 'd' && a_minuscula_ascii(static_cast<char>(b0)) != 'l')
    return primera;
  size_t s = primera;
  bool saltado = false;
  if (primera + 2 < f.size() && se_pliega_a_clave(w, "de") &&
      es_hueco_simple(hueco(texto, f, primera + 1)) &&
      es_una_de(texto_de_la_palabra(texto, f, primera + 1), kArticulosDeVia)) {
    s = primera + 2;
    saltado = true;
  } else if (es_una_de(w, kConectoresDeVia)) {
    s = primera + 1;
    saltado = true;
  }
  if (s >= f.size()) return std::nullopt;
  if (saltado) {
    const std::string_view h = hueco(texto, f, s);
    // The Catalan elided connectors (d'Aragó, l'Hospital) join with an apostrophe.
    const bool elision = (se_pliega_a_clave(texto_de_la_palabra(texto, f, s - 1), "d") ||
                          se_pliega_a_clave(texto_de_la_palabra(texto, f, s - 1), "l")) &&
                         (h == "'" || h == "\u2019");
    if (!es_un_espacio(h) && !elision) return std::nullopt;
  }
  return s;
}

// Whether the word after a street type may open the street's name or the article or
// connector before it: every name opens with a capital or a byte past ASCII, as both
// readings of it ask (a capitalised word or an initial, a word in capitals), and every word
// stepped over before it with "d" or "l". After "Calle 50" or "calle mayor" no name is read.
bool puede_abrir_nombre_de_via(std::string_view texto, const TramoDePalabra& w) noexcept {
  if (w.inicio >= w.fin) return true;
  const auto b0 = static_cast<unsigned char>(texto[w.inicio]);
  const char c = a_minuscula_ascii(static_cast<char>(b0));
  return b0 >= 0x80 || es_mayuscula_ascii(b0) || c == 'd' || c == 'l';
}

// Steps 5 and 6 of the street rule from the name's first token; `literal`: a listed
// separator followed the street type. Appends the span; returns whether it did.
bool calle_desde_nombre(std::string_view texto, Fichas f, size_t i, size_t s, bool literal, bool solo_con_numero,
                        std::vector<Tramo>& tramos) {
  const NombreCorto nombre = nombre_corto_desde_token(texto, f, s, 4);
  if (!nombre.encontrado) return false;
  const PortalTrasNombre portal = numero_de_portal_tras_nombre(texto, f, nombre.ultima, 4);
  if (portal.estado != EstadoDelPortal::Ninguno) {
    empujar(tramos, f[s].inicio, portal.fin, categoria::kDireccion, 1);
    return true;
  }
  const size_t e = nombre.ultima;
  if (e + 1 < f.size() && es_salto_de_linea(hueco(texto, f, e + 1)) && !puntos_guia_antes(texto, f[e].fin)) {
    const std::string_view siguiente = texto_de_la_palabra(texto, f, e + 1);
    if (son_cifras_ascii_de_largo(siguiente, 1, 4)) {
      empujar(tramos, f[s].inicio, f[e + 1].fin, categoria::kDireccion, 1);
      return true;
    }
    if (es_palabra_capitalizada(siguiente)) {
      const PortalTrasNombre tras = numero_de_portal_tras_nombre(texto, f, e + 1, 4);
      if (tras.estado != EstadoDelPortal::Ninguno) {
        empujar(tramos, f[s].inicio, tras.fin, categoria::kDireccion, 1);
        return true;
      }
    }
  }
  if (solo_con_numero || !literal) return false;
  uint8_t confianza = 0;
  if (i >= 2 && buscar_plegado_en_lista_velada(datos::vias_tras_la_es, texto_de_la_palabra(texto, f, i)) &&
      se_pliega_a_clave(texto_de_la_palabra(texto, f, i - 1), "la") &&
      solo_blancos_con_un_salto(texto, f[i - 2].fin, f[i - 1].inicio) &&
      solo_blancos_con_un_salto(texto, f[i - 1].fin, f[i].inicio))
    confianza =
        buscar_plegado_en_lista_velada(datos::previas_de_la_via_es, texto_de_la_palabra(texto, f, i - 2)) ? 1 : 0;
  empujar(tramos, f[s].inicio, f[nombre.ultima].fin, categoria::kDireccion, confianza);
  return true;
}

// Whether a token is a street type (kEsTipoDeVia) and one abbreviated with a full stop
// (kEsViaConPunto), as the lists give them, and whether it holds a slash (kConBarra).
enum : uint8_t { kEsTipoDeVia = 1, kEsViaConPunto = 2, kConBarra = 4 };

// `tipo`: the token's kEsTipoDeVia, kEsViaConPunto and kConBarra.
void calle_tras_tipo_de_via(std::string_view texto, Fichas f, size_t i, uint8_t tipo, std::vector<Tramo>& tramos) {
  const std::string_view t = texto_de_la_palabra(texto, f, i);
  const size_t barra = (tipo & kConBarra) != 0 ? t.find('/') : std::string_view::npos;
  const std::string_view sin_signos = sin_ordinales(t);
  if (barra == std::string_view::npos && !podria_ser_tipo_de_via(t)) return;

  // "C/Mayor" is one token: the street's name starts after the slash.
  if (barra != std::string_view::npos) {
    if (barra + 1 >= t.size()) return;
    const std::string_view antes = t.substr(0, barra);
    const std::string_view despues = t.substr(barra + 1);
    if (antes.empty() || !buscar_plegado_en_lista_velada(datos::vias_con_barra_es, antes) ||
        !es_palabra_capitalizada(despues))
      return;
    const RachaDeNombre racha = extender_racha_de_nombre(texto, f, i, 3, es_palabra_capitalizada, false);
    const std::optional<size_t> ultima = recortar_final_de_racha(texto, f, racha.ultima, i);
    const size_t fin_del_nombre = f[ultima.value_or(i)].fin;
    const PortalTrasNombre portal = numero_de_portal_tras_nombre(texto, f, ultima.value_or(i), 4);
    const size_t desde = f[i].inicio + barra + 1;
    if (portal.estado != EstadoDelPortal::Ninguno)
      empujar(tramos, desde, portal.fin, categoria::kDireccion, 1);
    else
      empujar(tramos, desde, fin_del_nombre, categoria::kDireccion, 0);
    return;
  }

  std::span<const std::string_view> separadores;
  const bool acortada = sin_signos.size() < t.size();
  const char tras = f[i].fin < texto.size() ? texto[f[i].fin] : '\0';
  const bool signo_detras = tras == '/' || texto.substr(f[i].fin).starts_with("\u00ba") ||
                            texto.substr(f[i].fin).starts_with("\u00b0");
  if ((acortada || signo_detras) && !sin_signos.empty() &&
      buscar_plegado_en_lista_velada(datos::vias_con_barra_es, sin_signos)) {
    separadores = kTrasViaConBarra;
  } else if (!acortada && (tipo & kEsTipoDeVia) != 0) {
    separadores = (tipo & kEsViaConPunto) != 0 ? std::span<const std::string_view>(kTrasViaConPunto)
                                                : std::span<const std::string_view>(kTrasVia);
  } else {
    return;
  }
  if (i + 1 >= f.size() || !puede_abrir_nombre_de_via(texto, f[i + 1])) return;
  const bool literal = separador_antes_del_token(texto, f, i + 1, separadores);
  if (!literal && !(es_salto_de_linea(hueco(texto, f, i + 1)) && !puntos_guia_antes(texto, f[i].fin))) return;

  const std::optional<size_t> s = inicio_del_nombre_de_via(texto, f, i + 1);
  if (!s) return;
  if (calle_desde_nombre(texto, f, i, *s, literal, false, tramos)) return;

  // A street written in capitals: CALLE MAYOR, 5.
  if (!es_todo_mayusculas(t) || !es_todo_mayusculas(texto_de_la_palabra(texto, f, *s))) return;
  const RachaDeNombre racha = extender_racha_de_nombre(texto, f, *s, 2, es_todo_mayusculas, false);
  const std::optional<size_t> ultima = recortar_final_de_racha(texto, f, racha.ultima, *s);
  if (!ultima) return;
  const PortalTrasNombre portal = numero_de_portal_tras_nombre(texto, f, *ultima, 3);
  if (portal.estado == EstadoDelPortal::Marcado) empujar(tramos, f[*s].inicio, portal.fin, categoria::kDireccion, 1);
}

// ---- A2. Grid address: Calle 26 # 68C-61 ---------------------------------------------------

// 1 to 3 digits, then 0 to `letras` ASCII capitals and nothing else.
bool cifras_y_mayusculas(std::string_view w, size_t letras) noexcept {
  size_t p = 0;
  while (p < w.size() && p < 4 && es_cifra_ascii(w[p])) ++p;
  if (p == 0 || p > 3) return false;
  size_t m = 0;
  while (p + m < w.size() && es_mayuscula_ascii(w[p + m])) ++m;
  return p + m == w.size() && m <= letras;
}

// The plate of a grid address: 1-3 digits and capitals, a hyphen, 1-3 digits.
bool es_placa(std::string_view w) noexcept {
  const size_t guion = w.find('-');
  if (guion == std::string_view::npos) return false;
  return cifras_y_mayusculas(w.substr(0, guion), 8) && son_cifras_ascii_de_largo(w.substr(guion + 1), 1, 3);
}

// Whether the word is a street type of a grid address: a word's own fact, which the walk asks
// once per distinct word.
bool es_via_de_cuadricula(std::string_view t) noexcept {
  if (t.size() < 2 || t.size() > 11) return false;
  const char c = a_minuscula_ascii(t[0]);
  if (c != 'a' && c != 'c' && c != 'd' && c != 'k' && c != 't') return false;
  return buscar_plegado_en_lista_velada(datos::vias_de_cuadricula, t);
}

// REQUIRES: token i is a street type of a grid address (`es_via_de_cuadricula`).
void direccion_en_cuadricula(std::string_view texto, Fichas f, size_t i, std::vector<Tramo>& tramos) {
  const std::string_view t = texto_de_la_palabra(texto, f, i);
  if (i + 1 >= f.size()) return;
  const std::string_view tras = hueco(texto, f, i + 1);
  if (!es_un_espacio(tras) && !coincide_con_espacios_flexibles(tras, ". ")) return;
  if (!cifras_y_mayusculas(texto_de_la_palabra(texto, f, i + 1), 2)) return;
  size_t ultima = i + 1;
  for (size_t n = 0; n < 2 && ultima + 1 < f.size(); ++n) {
    const std::string_view w = texto_de_la_palabra(texto, f, ultima + 1);
    if (!es_un_espacio(hueco(texto, f, ultima + 1))) break;
    if (!buscar_plegado_en_lista_velada(datos::calificativos_de_numero_de_via, w) &&
        !(w.size() == 1 && es_mayuscula_ascii(w[0])))
      break;
    ++ultima;
  }
  std::optional<size_t> placa;
  if (ultima + 1 < f.size()) {
    const std::string_view h = hueco(texto, f, ultima + 1);
    // Most gaps hold no "#", which is read before the gap's white space is trimmed.
    if (h.find('#') != std::string_view::npos && recortar_espacios(h) == "#") {
      placa = ultima + 1;
    } else if (es_un_espacio(h) && ultima + 2 < f.size() &&
               buscar_plegado_en_lista_velada(datos::palabras_de_numero_de_placa,
                                              texto_de_la_palabra(texto, f, ultima + 1))) {
      const std::string_view h2 = hueco(texto, f, ultima + 2);
      if (h2 == " " || h2 == ". ") placa = ultima + 2;
    }
  }
  if (placa && es_placa(texto_de_la_palabra(texto, f, *placa))) {
    empujar(tramos, f[i + 1].inicio, f[*placa].fin, categoria::kDireccion, 1);
    return;
  }
  // Calle 10, Colonia Centro.
  if (ultima != i + 1 || i + 3 >= f.size()) return;
  // The gap first: a comma after the number is rare, the list lookup dearer.
  if (hueco(texto, f, i + 2) != ", " || !buscar_plegado_en_lista_velada(datos::vias_ante_localidad, t)) return;
  if (!buscar_plegado_en_lista_velada(datos::localidades_tras_via, texto_de_la_palabra(texto, f, i + 2))) return;
  if (!separador_antes_del_token(texto, f, i + 3, kTrasViaConPunto)) return;
  const NombreCorto lugar = nombre_corto_desde_token(texto, f, i + 3, 3);
  if (lugar.encontrado) empujar(tramos, f[i + 1].inicio, f[lugar.ultima].fin, categoria::kDireccion, 1);
}

// ---- A3. Street-type word split by a line break ----------------------------------------------

void via_partida_por_un_salto(std::string_view texto, Fichas f, size_t i, std::vector<Tramo>& tramos) {
  if (i + 2 >= f.size() || !es_salto_de_linea(hueco(texto, f, i + 1))) return;
  const std::string_view a = texto_de_la_palabra(texto, f, i);
  const std::string_view b = texto_de_la_palabra(texto, f, i + 1);
  if (a.size() + b.size() >= 17 || !es_letra_ascii(static_cast<unsigned char>(a[0]))) return;
  char unida[17];
  std::copy(a.begin(), a.end(), unida);
  std::copy(b.begin(), b.end(), unida + a.size());
  if (!buscar_plegado_en_lista_velada(datos::tipos_de_via_es, std::string_view(unida, a.size() + b.size()))) return;
  if (!abre_su_linea(texto, f[i].inicio) || !es_un_espacio(hueco(texto, f, i + 2))) return;
  const std::optional<size_t> s = inicio_del_nombre_de_via(texto, f, i + 2);
  if (s) calle_desde_nombre(texto, f, i + 1, *s, true, true, tramos);
}

// ---- A4. Postcode followed by a town --------------------------------------------------------

void codigo_postal_y_poblacion(std::string_view texto, Fichas f, size_t i, std::vector<Tramo>& tramos) {
  const std::string_view t = texto_de_la_palabra(texto, f, i);
  if (t.size() != 5 || !son_cifras_ascii(t) || i + 1 >= f.size()) return;
  // A capitalised town opens with a capital or a byte past ASCII: most numbers of five
  // digits are followed by neither, which one byte tells before the separators are read.
  const std::string_view poblacion = texto_de_la_palabra(texto, f, i + 1);
  if (!puede_abrir_nombre(poblacion) || !separador_antes_del_token(texto, f, i + 1, kTrasCodigoPostal)) return;
  if (contar_caracteres(poblacion) < 3 || !es_palabra_capitalizada(poblacion) ||
      palabra_en_tabla(datos::huellas_de_lugares_comunes_es, poblacion))
    return;
  const NombreCorto nombre = nombre_corto_desde_token(texto, f, i + 1, 4);
  if (!nombre.encontrado) return;
  // The window before the postcode is read once for the labels and the long street words.
  if (!frase_de_tablas_antes(texto, f[i].inicio,
                             tabla_de_frases_de_lista(datos::contexto_de_codigo_postal_es, kSemillaDeEtiquetasPostales),
                             &frases_del_espanol_largas()) &&
      !frase_de_tabla_antes(texto, f[i].inicio, frases_del_espanol_cortas()))
    return;
  empujar(tramos, f[i].inicio, f[nombre.ultima].fin, categoria::kDireccion, 1);
}

// ---- N1. A title glued to a name by a dot: Sr.García -----------------------------------------

// `ante_nombre`: the walk's filtered table of the catalogue's title phrases; `reglas`: the
// token's rule bits, of which `pasa_ante_nombre` says the table's filters let it through. The
// bit is tested only for a token of two dots, so the many of one dot pay nothing for it.
template <uint32_t pasa_ante_nombre>
void nombre_tras_tratamiento_pegado(std::string_view texto, Fichas f, size_t i, const TablaFiltrada& ante_nombre,
                                    uint32_t reglas, std::vector<Tramo>& tramos) {
  const std::string_view t = texto_de_la_palabra(texto, f, i);
  const size_t punto = t.find('.');
  if (punto == std::string_view::npos || punto == 0) return;
  if (t.find('.', punto + 1) != std::string_view::npos) {
    // "Excmo.Sr.D." and the like: a dotted abbreviation of the catalogue's title phrases.
    if ((reglas & pasa_ante_nombre) != 0) nombre_tras_frase_de_tratamiento_filtrada(texto, f, i, ante_nombre, tramos);
    return;
  }
  const std::string_view titulo = t.substr(0, punto);
  const std::string_view nombre = t.substr(punto + 1);
  // A second title is no name: "Excmo.Sr. Luis Gil" names Luis Gil, not "Sr".
  if (!palabra_en_tabla(datos::huellas_de_tratamientos_pegados, titulo) || !es_palabra_capitalizada(nombre) ||
      es_palabra_comun(nombre) || palabra_en_tabla(datos::huellas_de_tratamientos_pegados, nombre) ||
      buscar_plegado_en_lista_velada(datos::vetadas_tras_tratamiento_pegado, nombre))
    return;
  const RachaDeNombre racha = extender_racha_de_nombre(texto, f, i, 3, es_palabra_capitalizada_o_inicial, false);
  const size_t ultima = recortar_final_de_racha(texto, f, racha.ultima, i).value_or(i);
  if (palabra_en_tabla(datos::huellas_de_tratamientos_pegados_de_dos, titulo) && ultima == i) return;
  empujar(tramos, f[i].inicio + punto + 1, f[ultima].fin, categoria::kPersona, 1);
}

// The last token of a name that ends at token e, run on over one or two lowercase name
// particles and the capitalised word after them (del Río, de la Vega), one space apart.
// The particle and common-word answers are taken from the run's answers by token when the
// memo reads this text and word list and keeps them: the name's reading has mostly asked
// them of the token after the name already.
// Out of line: read only after a name, it keeps its caller small enough to stay in the walk.
[[gnu::noinline]] size_t fin_tras_particulas(std::string_view texto, Fichas f, size_t e,
                                             MemoriaDeNombresTrasTratamiento* memoria) {
  // Looked up only once a token is read: most names end before a gap or a capital.
  const auto sabida = [&](size_t k, std::optional<bool> (ClasesDeNombrePorFicha::*cual)(size_t) const noexcept) {
    return memoria != nullptr && memoria->es_de(texto, f) ? (memoria->comunes().*cual)(k) : std::nullopt;
  };
  const auto particula = [&](size_t k) {
    const std::optional<bool> r = sabida(k, &ClasesDeNombrePorFicha::particula_sabida);
    return r ? *r : es_particula_de_nombre(texto_de_la_palabra(texto, f, k));
  };
  const auto comun = [&](size_t k) {
    const std::optional<bool> r = sabida(k, &ClasesDeNombrePorFicha::comun_sabida);
    return r ? *r : es_palabra_comun(texto_de_la_palabra(texto, f, k));
  };
  size_t k = e + 1;
  while (k < f.size() && k <= e + 2 && es_hueco_simple(hueco(texto, f, k)) &&
         !empieza_por_mayuscula_latina(texto_de_la_palabra(texto, f, k)) && particula(k) &&
         !es_conjuncion(texto_de_la_palabra(texto, f, k)))
    ++k;
  if (k == e + 1 || k >= f.size() || !es_hueco_simple(hueco(texto, f, k))) return e;
  return es_palabra_capitalizada(texto_de_la_palabra(texto, f, k)) && !comun(k) ? k : e;
}

// ---- N2. A phrase of the catalogue before a name -------------------------------------------------

// A name read after a title phrase that begins with a second form of address (Sr. D. Carlos
// Gómez read from Sr.) is left to the title-word rule, which starts it after the D.
// REQUIRES: the table's filters let token i pass (the walk asks them before the call).
void nombre_tras_frase_del_catalogo(std::string_view texto, Fichas f, size_t i, const TablaFiltrada& ante_nombre,
                                    std::vector<Tramo>& tramos, MemoriaDeNombresTrasTratamiento* memoria) {
  const size_t antes = tramos.size();
  nombre_tras_frase_de_tratamiento_filtrada(texto, f, i, ante_nombre, tramos, memoria);
  if (tramos.size() != antes + 1) return;
  const Tramo nuevo = tramos.back();
  if (antes > 0 && tramos[antes - 1].inicio == nuevo.inicio && tramos[antes - 1].fin == nuevo.fin &&
      tramos[antes - 1].categoria == nuevo.categoria) {
    tramos.pop_back();
    return;
  }
  size_t k = i + 1;
  while (k < f.size() && f[k].inicio < nuevo.inicio) ++k;
  if (k < f.size() && f[k].inicio == nuevo.inicio &&
      buscar_plegado_en_lista_velada(datos::companeros_de_tratamientos_terceros_es, texto_de_la_palabra(texto, f, k))) {
    tramos.pop_back();
    return;
  }
  // The surname's particles stand inside the name: "D. José Martín del Río".
  size_t e = k;
  while (e + 1 < f.size() && f[e + 1].inicio < nuevo.fin) ++e;
  // Most names end before a gap that is no simple space, after which no particle is read.
  if (e + 1 < f.size() && f[e].fin == nuevo.fin && es_hueco_simple(hueco(texto, f, e + 1)))
    tramos.back().fin = f[fin_tras_particulas(texto, f, e, memoria)].fin;
}

// ---- Dates with a month name: el 14 de marzo de 2025 ----------------------------------------------

constexpr std::string_view kMeses[] = {
    "enero",   "febrero", "marzo",    "abril",     "mayo",      "junio",     "julio",    "agosto",
    "septiembre", "setiembre", "octubre", "noviembre", "diciembre", "gener",  "febrer",   "marc",
    "maig",    "juny",    "juliol",   "agost",     "setembre",  "novembre",  "desembre", "january",
    "february", "march",  "april",    "may",       "june",      "july",      "august",   "september",
    "october", "november", "december", "jan",      "feb",       "mar",       "apr",      "jun",
    "jul",     "aug",     "sep",      "sept",      "oct",       "nov",       "dec"};
static_assert(std::size(kMeses) == 47);

// ---- L1 to L4. Legal forms --------------------------------------------------------------------

// The first token of the company name that ends at token `ultima`, or none.
std::optional<size_t> inicio_de_empresa(std::string_view texto, Fichas f, size_t ultima, size_t forma,
                                        bool mayusculas) noexcept {
  const InicioDeNombre inicio = inicio_de_nombre_ante_forma(texto, f, ultima, 5, mayusculas);
  if (!inicio.encontrado) return std::nullopt;
  const InicioTrasNumero ajustado = inicio_de_empresa_tras_numero(texto, f, inicio.primera, forma);
  if (!ajustado.antes_del_limite) return std::nullopt;
  size_t s = ajustado.indice;
  // Articles and months cannot open a company name: "la Construcciones Pérez, S.A." starts after them.
  while (s < ultima && (es_una_de(texto_de_la_palabra(texto, f, s), kArticulosDeVia) ||
                        se_pliega_a_clave(texto_de_la_palabra(texto, f, s), "el")))
    ++s;
  if (s > ultima) return std::nullopt;
  // The name is moved back only to an opening word ("Grupo", "Banco") within five tokens
  // before it ends and before s, and every opening word is an entry of the list of them:
  // where none of those tokens is, the walk back over the name's stretch is not made.
  bool apertura_posible = false;
  for (size_t k = ultima >= 5 ? ultima - 5 : 0; k < s && !apertura_posible; ++k)
    apertura_posible = es_apertura_de_empresa(texto_de_la_palabra(texto, f, k));
  if (!apertura_posible) return s;
  const size_t apertura = primera_palabra_de_apertura_de_empresa(texto, f, ultima);
  if (apertura < s && apertura + 5 >= ultima) s = apertura;
  return s;
}

bool tiene_minuscula_ascii(std::string_view w) noexcept {
  for (const char c : w)
    if (c >= 'a' && c <= 'z') return true;
  return false;
}

// `sigla`: whether the token is a legal-form abbreviation (`es_sigla_societaria`), which the
// walk reads off the token's facts.
void forma_juridica_abreviada_es(std::string_view texto, Fichas f, size_t i, bool sigla, std::vector<Tramo>& tramos) {
  const std::string_view t = texto_de_la_palabra(texto, f, i);
  const bool con_punto = t.find('.') != std::string_view::npos;
  if (t.size() < 2 || t.size() > (con_punto ? 13u : 7u) || !es_letra_ascii(static_cast<unsigned char>(t[0]))) return;
  if (i == 0) return;
  bool suelta = false;  // a bare SA that only its neighbours make a legal form
  if (t == "SA") {
    if (i < 2 || !es_palabra_capitalizada(texto_de_la_palabra(texto, f, i - 1)) ||
        !es_palabra_capitalizada(texto_de_la_palabra(texto, f, i - 2)) ||
        buscar_en_lista_velada(datos::previas_de_sa_suelta, texto_de_la_palabra(texto, f, i - 1)))
      return;
    if (i + 1 < f.size()) {
      const std::string_view sig = texto_de_la_palabra(texto, f, i + 1);
      if ((sig.size() == 4 && son_cifras_ascii(sig)) || buscar_en_lista_velada(datos::siguientes_de_sa_suelta, sig))
        return;
    }
    suelta = !sigla;
  } else if (!sigla) {
    return;
  }
  if (!separador_antes_del_token(texto, f, i, kAntesDeForma)) return;
  const std::optional<size_t> s = inicio_de_empresa(texto, f, i - 1, i, !tiene_minuscula_ascii(t));
  if (!s || (suelta && i - *s < 2)) return;
  size_t fin = f[i].fin;
  // The full stop of an abbreviation belongs to it: S.A. and Ltda. alike (an acronym in
  // capitals, SL, leaves a full stop after it to the sentence).
  const bool abreviatura = con_punto || tiene_minuscula_ascii(t);
  if (abreviatura && fin < texto.size() && texto[fin] == '.') ++fin;
  if (con_punto) fin = sufijo_de_capital_variable(texto, fin);
  empujar(tramos, f[*s].inicio, fin, categoria::kOrganizacion, 1);
}

// The gap inside a written-out legal form: one space, or a line break.
bool hueco_de_forma_larga(std::string_view h) noexcept { return es_hueco_simple(h) || es_salto_de_linea(h); }

void forma_juridica_escrita(std::string_view texto, Fichas f, size_t i, std::vector<Tramo>& tramos) {
  if (i < 2 || !buscar_plegado_en_lista_velada(datos::formas_escritas_segunda, texto_de_la_palabra(texto, f, i)) ||
      !buscar_plegado_en_lista_velada(datos::formas_escritas_primera, texto_de_la_palabra(texto, f, i - 1)) ||
      !hueco_de_forma_larga(hueco(texto, f, i)))
    return;
  const std::string_view antes = hueco(texto, f, i - 1);
  if (!antes.empty() && antes[0] == ',' && antes.size() > 1 && !hueco_de_forma_larga(antes.substr(1))) return;
  const std::optional<size_t> s =
      inicio_de_empresa(texto, f, i - 2, i - 1, es_todo_mayusculas(texto_de_la_palabra(texto, f, i - 1)));
  if (!s) return;
  size_t fin = f[i].fin;
  if (i + 1 < f.size() &&
      buscar_plegado_en_lista_velada(datos::formas_escritas_tercera, texto_de_la_palabra(texto, f, i + 1)) &&
      hueco_de_forma_larga(hueco(texto, f, i + 1)))
    fin = f[i + 1].fin;
  empujar(tramos, f[*s].inicio, fin, categoria::kOrganizacion, 1);
}

// Whether the text at p is not followed by a letter or a digit.
bool sigue_fin_de_palabra(std::string_view texto, size_t p) noexcept {
  if (p >= texto.size()) return true;
  size_t sig = 0;
  return !es_letra_o_cifra(leer_caracter(texto, p, &sig));
}

// L3 "S. de R.L.", else L4 a single written-out form word.
void forma_de_responsabilidad_limitada(std::string_view texto, Fichas f, size_t i, std::vector<Tramo>& tramos) {
  const std::string_view t = texto_de_la_palabra(texto, f, i);
  if (t == "S" && i > 0 && f[i].fin < texto.size() && texto[f[i].fin] == '.') {
    const std::string_view resto = texto.substr(f[i].fin + 1);
    for (const std::string_view forma : kRl) {
      if (!resto.starts_with(forma)) continue;
      // "S. de R.L.x" is no form: the shorter spelling without the last dot is not tried.
      if (!sigue_fin_de_palabra(texto, f[i].fin + 1 + forma.size())) return;
      if (!separador_antes_del_token(texto, f, i, kAntesDeForma)) return;
      const std::optional<size_t> s = inicio_de_empresa(texto, f, i - 1, i, forma.find("DE") != std::string_view::npos);
      if (!s) return;
      empujar(tramos, f[*s].inicio, sufijo_de_capital_variable(texto, f[i].fin + 1 + forma.size()),
              categoria::kOrganizacion, 1);
      return;
    }
  }
  if (t.size() != 8 || i == 0 || !buscar_plegado_en_lista_velada(datos::formas_de_ocho_bytes, t)) return;
  const std::string_view antes = texto_de_la_palabra(texto, f, i - 1);
  if (buscar_plegado_en_lista_velada(datos::previas_vetadas_de_forma_de_ocho, antes) ||
      !empieza_por_mayuscula_latina(antes) || !separador_antes_del_token(texto, f, i, kAntesDeForma))
    return;
  const std::optional<size_t> s = inicio_de_empresa(texto, f, i - 1, i, es_todo_mayusculas(t));
  if (s) empujar(tramos, f[*s].inicio, f[i].fin, categoria::kOrganizacion, 1);
}

// ---- L5. An all-capital company name opening a line ---------------------------------------------

// REQUIRES: token i opens its line (abre_su_linea). Most words in capitals stand inside a
// line, which the few bytes before them tell sooner than the word's own characters tell its
// case: the pass asks that before it calls.
void empresa_en_mayusculas_al_principio(std::string_view texto, Fichas f, size_t i, std::vector<Tramo>& tramos) {
  const std::string_view t = texto_de_la_palabra(texto, f, i);
  if (!es_todo_mayusculas(t)) return;
  if (palabra_en_tabla(datos::huellas_de_mayusculas_que_no_abren_empresa, t)) return;
  size_t ultima = i;
  size_t contadas = 1;
  for (size_t k = i + 1; k < f.size() && contadas < 6; ++k) {
    if (!es_hueco_simple(hueco(texto, f, k))) break;
    const std::string_view w = texto_de_la_palabra(texto, f, k);
    if (buscar_plegado_en_lista_velada(datos::enlaces_de_empresa_en_mayusculas, w)) {
      if (k + 1 < f.size() && es_hueco_simple(hueco(texto, f, k + 1)) &&
          es_todo_mayusculas(texto_de_la_palabra(texto, f, k + 1)))
        continue;
      break;
    }
    if (!es_todo_mayusculas(w)) break;
    ultima = k;
    ++contadas;
  }
  if (contadas < 2 || contadas > 5) return;
  size_t p = f[ultima].fin;
  while (p < texto.size() && (texto[p] == ' ' || texto[p] == '\t')) ++p;
  if (p >= texto.size() || texto[p] != ',') return;
  ++p;
  while (p < texto.size() && texto[p] == ' ') ++p;
  const std::string_view resto = texto.substr(p);
  size_t fin = 0;
  alguna_entrada_velada(datos::frases_de_empresa_tras_coma, [&](std::string_view frase) {
    if (!resto.starts_with(frase)) return false;
    // A form that ends in its own full stop needs no word boundary after it.
    if (frase.back() != '.' && !sigue_fin_de_palabra(texto, p + frase.size())) return false;
    fin = p + frase.size();
    return true;
  });
  if (fin == 0) {
    const size_t fin_de_la_palabra = fin_de_palabra(texto, p);
    if (fin_de_la_palabra > p &&
        buscar_plegado_en_lista_velada(datos::palabras_de_empresa_tras_coma, texto.substr(p, fin_de_la_palabra - p)))
      fin = fin_de_la_palabra;
  }
  if (fin != 0) empujar(tramos, f[i].inicio, fin, categoria::kOrganizacion, 1);
}

// ---- N3. Attribution phrase: a favor de Juan Pérez ----------------------------------------------

bool palabra_de_relleno(std::string_view w) noexcept { return es_palabra_capitalizada(w) || es_letra_mayuscula_sola(w); }

void nombre_tras_atribucion(std::string_view texto, Fichas f, size_t i, std::vector<Tramo>& tramos) {
  if (i < 2 || i + 1 >= f.size() || !igual_plegado(texto_de_la_palabra(texto, f, i), "de")) return;
  if (!igual_plegado(texto_de_la_palabra(texto, f, i - 2), "a") ||
      !buscar_plegado_en_lista_velada(datos::palabras_de_atribucion, texto_de_la_palabra(texto, f, i - 1)))
    return;
  for (size_t k = i - 1; k <= i + 1; ++k)
    if (!es_hueco_simple(hueco(texto, f, k))) return;
  const std::string_view primera = texto_de_la_palabra(texto, f, i + 1);
  if (!palabra_de_relleno(primera) || es_palabra_comun(primera) ||
      buscar_en_lista_velada(datos::paradas_tras_atribucion, primera))
    return;
  size_t ultima = i + 1;
  for (size_t k = i + 2; k < f.size() && k <= i + 4; ++k) {
    if (!es_hueco_simple(hueco(texto, f, k))) break;
    const std::string_view w = texto_de_la_palabra(texto, f, k);
    // Particles stand inside a name (Juan de la Vega) but never end it.
    if (!empieza_por_mayuscula_latina(w) && es_particula_de_nombre(w)) continue;
    if (!palabra_de_relleno(w) || buscar_en_lista_velada(datos::paradas_tras_atribucion, w)) break;
    ultima = k;
  }
  if (ultima == i + 1 && !es_palabra_capitalizada(primera)) return;
  if (forma_juridica_tras_nombre(texto, f, ultima) || hay_sigla_societaria_en_tokens(texto, f, i + 1, ultima)) return;
  empujar(tramos, f[i + 1].inicio, f[ultima].fin, categoria::kPersona, 1);
}

// ---- N4. Form marker D/Dña. ------------------------------------------------------------------------

// A word of the name after the marker: up to white space or one of ( ) , . : ;
size_t fin_de_palabra_de_formulario(std::string_view texto, size_t p) noexcept {
  while (p < texto.size()) {
    const char c = texto[p];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '(' || c == ')' || c == ',' || c == '.' || c == ':' ||
        c == ';')
      break;
    size_t sig = p;
    const char32_t u = leer_caracter(texto, p, &sig);
    if (es_espacio(u)) break;
    p = sig;
  }
  return p;
}

void nombre_tras_marcador_de_formulario(std::string_view texto, Fichas f, size_t i, std::vector<Tramo>& tramos) {
  const TramoDePalabra w = f[i];
  if (w.fin - w.inicio < 3) return;
  size_t desde = w.inicio >= 2 ? w.inicio - 2 : 0;
  while (desde < w.inicio && (static_cast<unsigned char>(texto[desde]) & 0xC0) == 0x80) ++desde;
  const std::string_view ventana = texto.substr(desde, w.fin - desde);
  size_t marca = ventana.find("D/D");
  if (marca == std::string_view::npos) marca = ventana.find("d/d");
  if (marca == std::string_view::npos) return;
  size_t p = desde + marca + 3;
  // Only the marker's first token answers: "D/Dña" holds the marker once.
  if (p <= w.inicio || p > w.fin) return;
  bool sufijo = false;
  for (const std::string_view s : {"\u00f1a", "na", "\u00aa", "a", "\u00d1\u00aa"})
    if (texto.substr(p).starts_with(s)) {
      p += s.size();
      sufijo = true;
      break;
    }
  if (!sufijo) return;
  if (p < texto.size() && texto[p] == '.') ++p;
  size_t saltos = 0;
  while (p < texto.size() && (texto[p] == ' ' || texto[p] == '\t' || texto[p] == '\n' || texto[p] == '\r'))
    saltos += texto[p++] == '\n';
  if (saltos >= 2) return;
  size_t primera = 0, ultima = 0, palabras = 0;
  while (palabras < 4 && p < texto.size()) {
    const size_t fin = fin_de_palabra_de_formulario(texto, p);
    if (fin == p) break;
    const std::string_view palabra = texto.substr(p, fin - p);
    if (buscar_en_lista_velada(datos::vetadas_tras_marcador_de_formulario, palabra)) break;
    const bool mayusculas = es_todo_mayusculas(palabra);
    const bool valida = mayusculas || (contar_caracteres(palabra) >= 2 && empieza_por_mayuscula_latina(palabra) &&
                                       (palabras > 0 || !es_palabra_comun(palabra)));
    if (!valida) break;
    if (palabras == 0) primera = p;
    ultima = fin;
    ++palabras;
    if (fin >= texto.size() || texto[fin] != ' ') break;
    p = fin + 1;
  }
  if (palabras < 2) return;
  for (const Tramo& t : tramos)
    if (t.categoria == categoria::kPersona && t.inicio < ultima && primera < t.fin) return;
  empujar(tramos, primera, ultima, categoria::kPersona, 1);
}

// ---- Case-file references: Expediente nº 1234/2023 ---------------------------------------------------

bool hueco_de_referencia(std::string_view h) noexcept {
  if (h.empty()) return false;
  for (const char c : h)
    if (c != '\t' && c != ' ' && c != '.' && c != ':') return false;
  return true;
}

bool solo_letras(std::string_view w) noexcept {
  for (size_t p = 0; p < w.size();)
    if (!es_letra(leer_caracter(w, p, &p))) return false;
  return !w.empty();
}

void referencia_de_expediente(std::string_view texto, Fichas f, size_t i, std::vector<Tramo>& tramos) {
  const std::string_view t = texto_de_la_palabra(texto, f, i);
  const char c = a_minuscula_ascii(t[0]);
  if (c != 'e' && c != 'r') return;
  const bool punto = f[i].fin < texto.size() && texto[f[i].fin] == '.';
  if (!se_pliega_a_clave(t, "expediente") && !(punto && (se_pliega_a_clave(t, "exp") || se_pliega_a_clave(t, "ref")))) return;
  size_t k = i + 1;
  size_t conectores = 0;
  for (; k < f.size(); ++k) {
    if (!hueco_de_referencia(hueco(texto, f, k))) break;
    const std::string_view w = texto_de_la_palabra(texto, f, k);
    const bool conector = solo_letras(w) && (buscar_plegado_en_lista_velada(datos::palabras_de_numero_de_expediente, w) ||
                                             (conectores > 0 && (igual_plegado(w, "de") || igual_plegado(w, "del"))));
    if (!conector) break;
    if (++conectores == 4) return;
  }
  if (k >= f.size()) return;
  size_t ultima = k;
  if (!tiene_cifra_ascii(texto_de_la_palabra(texto, f, k))) return;
  while (ultima + 1 < f.size() && hueco(texto, f, ultima + 1) == " ") {
    const std::string_view w = texto_de_la_palabra(texto, f, ultima + 1);
    if (contar_caracteres(w) >= 5 || !tiene_cifra_ascii(w)) break;
    ++ultima;
  }
  const std::string_view valor = texto.substr(f[k].inicio, f[ultima].fin - f[k].inicio);
  size_t cifras = 0;
  bool letras = false, separador = false;
  for (size_t p = 0; p < valor.size();) {
    const char32_t u = leer_caracter(valor, p, &p);
    if (u == U'.') break;
    if (u >= U'0' && u <= U'9') ++cifras;
    else if (es_letra(u)) letras = true;
    else if (u == U'-' || u == U'/') separador = true;
  }
  if (ultima == k && es_fecha_numerica(texto, f, k, fechas_del_idioma(IdiomaDeFechas::Espanol).cadena_de_meses()).es_fecha)
    return;
  if (cifras < 4) return;
  if (cifras == 4 && !letras && !separador) return;
  if (valor.size() == 4 && cifras == 4) return;
  empujar(tramos, f[k].inicio, f[ultima].fin, categoria::kIdentificador, 2);
}

// ---- N6. A title word and the name after it ---------------------------------------------------------

bool hueco_de_titulo_previo(std::string_view h) noexcept { return h == " " || h == "'" || h == "\u2019"; }

// The name after a title word, from token s: an initial and a surname, or a capitalised
// first word and one to three more, particles stepped over.
void nombre_tras_titulo(std::string_view texto, Fichas f, size_t s, bool conjuntos, const CatalogoDeReglas& catalogo,
                        std::vector<Tramo>& tramos, ClasesDeNombrePorFicha* comunes) {
  if (s >= f.size()) return;
  const std::string_view primera = texto_de_la_palabra(texto, f, s);
  const bool inicial = es_letra_mayuscula_sola(primera) && s + 1 < f.size() &&
                       inicial_seguida_de_apellido(ContextoDeToken{texto, f, s}, f[s + 1].inicio, f[s + 1].fin);
  // The tests of the first word only turn the name away.
  const auto primera_admitida = [&] {
    if (!es_palabra_capitalizada(primera) || es_ficha_comun(texto, f, s, comunes)) return false;
    if (buscar_plegado_en_lista_velada(datos::vetadas_tras_tratamiento_pegado, primera)) return false;
    if (probar_tabla_en_token(TablaEnToken{&catalogo, &CatalogoDeReglas::frases_ante_nombre_es, texto, f}, s).hallada)
      return false;
    // The word is no common word (asked above): only the first word's own test is left.
    return !(conjuntos && primera_no_comun_que_corta_nombre(texto, f, s));
  };
  // When the last span opens on this word, another rule has most likely just read the same
  // name, which is appended once: the run is read first, and the first word's tests are
  // asked only of a run that does not end where that span does.
  const bool tras_el_mismo_inicio = !tramos.empty() && tramos.back().inicio == f[s].inicio;
  if (!inicial && !tras_el_mismo_inicio && !primera_admitida()) return;
  size_t ultima = s;
  size_t mas = 0;
  for (size_t k = s + 1; k < f.size() && mas < 3; ++k) {
    const std::string_view h = hueco(texto, f, k);
    if (h != " " && !(inicial && k == s + 1 && h == ". ")) break;
    const std::string_view w = texto_de_la_palabra(texto, f, k);
    // "Sres. Ana López y Juan Pérez" are two people: a conjunction ends the name.
    if (es_conjuncion(w)) break;
    if (!empieza_por_mayuscula_latina(w) && es_ficha_particula(texto, f, k, comunes)) continue;
    if ((!es_palabra_capitalizada(w) && !es_ficha_con_prefijo_y_guion(texto, f, k, comunes)) ||
        es_ficha_comun(texto, f, k, comunes))
      break;
    ultima = k;
    ++mas;
  }
  if (mas == 0) return;
  // Two title variants that read the same name (Sr. García after "y") append it once.
  if (tras_el_mismo_inicio && tramos.back().fin == f[ultima].fin) return;
  if (!inicial && tras_el_mismo_inicio && !primera_admitida()) return;
  if (empieza_nombre_de_organizacion(texto, f, s)) {
    empujar(tramos, f[s].inicio, f[ultima].fin, categoria::kOrganizacion, 1);
    return;
  }
  if (descartar_persona_tras_guia(texto, f, s, ultima)) return;
  empujar(tramos, f[s].inicio, f[ultima].fin, categoria::kPersona, 1);
}

// The token after an X3 form of address: one later when a companion word follows it (Sr. D.).
size_t tras_companero(std::string_view texto, Fichas f, size_t i) noexcept {
  size_t s = i + 1;
  if (s < f.size() &&
      buscar_plegado_en_lista_velada(datos::companeros_de_tratamientos_terceros_es, texto_de_la_palabra(texto, f, s)) &&
      separador_antes_del_token(texto, f, s, kTrasViaConPunto))
    ++s;
  return s;
}

// The three title lists, as bits of the walk's fingerprint sets (the same bit of both).
constexpr uint32_t kDeTitulosPrimeros = 4, kDeTitulosSegundos = 8, kDeTitulosTerceros = 16;

// `titulos`: the title lists that hold the token, as those bits.
void nombres_tras_titulos(std::string_view texto, Fichas f, size_t i, uint32_t titulos, const CatalogoDeReglas& catalogo,
                          std::vector<Tramo>& tramos, ClasesDeNombrePorFicha* comunes) {
  const std::string_view t = texto_de_la_palabra(texto, f, i);
  const char c = a_minuscula_ascii(t[0]);
  if (!(c >= 'a' && c <= 'v') && static_cast<unsigned char>(t[0]) < 0x80) return;
  if (i + 1 >= f.size()) return;
  // A first or a second title reads the same name from the same token: once either is
  // found, the other is not asked for (a second reading would append nothing).
  if (((titulos & kDeTitulosPrimeros) != 0 && es_un_espacio(hueco(texto, f, i + 1))) ||
      (i > 0 && (titulos & kDeTitulosSegundos) != 0 && hueco_de_titulo_previo(hueco(texto, f, i)) &&
       buscar_plegado_en_lista_velada(datos::companeros_de_tratamientos_segundos_es,
                                      texto_de_la_palabra(texto, f, i - 1)) &&
       es_un_espacio(hueco(texto, f, i + 1))))
    nombre_tras_titulo(texto, f, i + 1, false, catalogo, tramos, comunes);
  if ((titulos & kDeTitulosTerceros) == 0) return;
  const size_t s = tras_companero(texto, f, i);
  if (s >= f.size() || !separador_antes_del_token(texto, f, s, kTrasViaConPunto)) return;
  // After a courtesy or an article ("Gracias, Sr. Ruiz", "el Sr. Ruiz") the name is the one
  // read here, from the same token with the same rule: a second reading appends nothing.
  nombre_tras_titulo(texto, f, s, true, catalogo, tramos, comunes);
}

// The rules of the walk that may read a token, by what its own bytes tell: each rule's
// first tests of the token alone, asked once per distinct token. A rule whose bit is unset
// would return before it reads anything else.
enum ReglaDeLaFicha : uint32_t {
  kLeeAbreviatura = 1u << 0,       // a capital first, a full stop or an "ª": an abbreviated honorific
  kLeeVia = 1u << 1,               // a slash, a listed street type, or an ordinal sign at its end
  kLeeCuadricula = 1u << 2,        // a street type of a grid address
  kLeePartible = 1u << 3,          // an ASCII letter first, under 17 bytes: a street type split by a line break
  kLeePegado = 1u << 4,            // a full stop: a title glued to a name
  kLeeAnteNombre = 1u << 5,        // the filters of the table of phrases before a name let it through
  kLeeSaludo = 1u << 6,            // the first word of a greeting
  kLeeFormaAbreviada = 1u << 7,    // may open a name or holds a full stop, and is a legal-form acronym or "SA"
  kLeeResponsabilidad = 1u << 8,   // may open a name or holds a full stop, and is "S" or has eight bytes
  kLeeFormaEscrita = 1u << 9,      // the second word of a written-out legal form
  kLeeDe = 1u << 10,               // "de"
  kLeeBarra = 1u << 11,            // a slash: a form marker
  kLeeEmpresaEnMayusculas = 1u << 12,  // a word in capitals, an ASCII capital first
  kLeeExpediente = 1u << 13,       // may be "expediente", "exp" or "ref"
  kLeeTitulo = 1u << 14,           // a title word
  kLeeEtiquetaDeFecha = 1u << 15,  // the first word of a date label
  kLeePendiente = 1u << 16,        // the filters of the pending phrase table let it through
  kLeeSigla = 1u << 17,            // a legal-form acronym of 2 to 13 bytes, an ASCII letter first
  kLeeEnMayusculas = 1u << 18,     // a word in capitals
};

// What the walk reads off a token's bytes alone, before it looks at the tokens around it.
struct HechosDeFicha {
  uint64_t h = 0;       // the folded fingerprint, 0 when no set of the walk may hold it
  uint32_t de_h = 0;    // the sets of the walk that hold it
  uint32_t reglas = 0;  // ReglaDeLaFicha bits
  int primera = -1;     // the first-word bit, when a table's filter asked for it
  uint8_t titulos = 0;  // the title lists that hold it (kDeTitulosPrimeros...)
  uint8_t tipo_de_via = 0;  // kEsTipoDeVia, kEsViaConPunto and kConBarra
};

}  // namespace

void detectar_en_espanol(std::string_view texto, std::span<const TramoDePalabra> palabras,
                         const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos) {
  detectar_en_espanol(texto, palabras, catalogo, tramos, nullptr);
}

void detectar_en_espanol(std::string_view texto, std::span<const TramoDePalabra> palabras,
                         const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                         MemoriaDeNombresTrasTratamiento* nombres_leidos) {
  const Fichas f = palabras;
  const FechasDelIdioma& fechas = fechas_del_idioma(IdiomaDeFechas::Espanol);
  ProximaFichaPorByte<byte_de_cifra> cifra;
  ProximaFichaPorByte<byte_que_abre_nombre> nombre;
  // The lists most tokens are asked about, as fingerprints: one fingerprint of the token
  // answers them all before a lookup unveils anything.
  static const std::span<const uint64_t> vias = huellas_de_entradas_de_lista(datos::tipos_de_via_es);
  static const std::span<const uint64_t> cuadricula = huellas_de_entradas_de_lista(datos::vias_de_cuadricula);
  static const std::span<const uint64_t> titulos_1 = huellas_de_entradas_de_lista(datos::tratamientos_primeros_es);
  static const std::span<const uint64_t> titulos_2 = huellas_de_entradas_de_lista(datos::tratamientos_segundos_es);
  static const std::span<const uint64_t> titulos_3 = huellas_de_entradas_de_lista(datos::tratamientos_terceros_es);
  static const std::span<const uint64_t> formas_2 = huellas_de_entradas_de_lista(datos::formas_escritas_segunda);
  static const FiltroDeHuellas filtro_de_huellas{vias, cuadricula, titulos_1, titulos_2, titulos_3, formas_2,
                                      primeras_palabras_de_lista(*fechas.frases), primeras_palabras_de_lista(datos::saludos_es)};
  // The sets of a fingerprint that passed the filter, from one search: a name word passes
  // it often, and is then asked about most of the eight.
  enum : uint32_t {
    kVias = 1,
    kCuadricula = 2,
    kTitulos = kDeTitulosPrimeros | kDeTitulosSegundos | kDeTitulosTerceros,
    kFormas2 = 32,
    kEtiquetasDeFecha = 64,
    kSaludos = 128
  };
  // Most words are ASCII, and most of those no entry of the eight sets can be, as the pair
  // of their ends and their length tell without a fingerprint.
  static const ParesDePliegues pares_de_los_conjuntos(
      {&datos::tipos_de_via_es, &datos::vias_de_cuadricula, &datos::tratamientos_primeros_es,
       &datos::tratamientos_segundos_es, &datos::tratamientos_terceros_es, &datos::formas_escritas_segunda},
      {fechas.frases, &datos::saludos_es});
  static const ConjuntosDeHuellas conjuntos{vias, cuadricula, titulos_1, titulos_2, titulos_3, formas_2,
                                            primeras_palabras_de_lista(*fechas.frases), primeras_palabras_de_lista(datos::saludos_es)};
  // The two token tables' first-word filters, looked up once rather than at every token.
  const TablaFiltrada ante_nombre(catalogo.frases_ante_nombre_es);
  const TablaFiltrada pendientes(catalogo.frases_de_tokens_pendientes_del_pase_espanol);
  // A number opens with a digit, which the pending table's first-byte filter turns away
  // unless one of its phrases opens with one: then alone are numbers asked about.
  static_assert('9' < 64, "the digits' first-byte bits lie in the filter's first word");
  const bool pendientes_con_cifra = (pendientes.tabla->iniciales[0] & (uint64_t{0x3FF} << '0')) != 0;
  // The word's own facts below, read once per distinct word: a text repeats its words, and
  // each fact depends on the word's bytes alone.
  const auto hechos_de = [&](std::string_view t) {
    HechosDeFicha r;
    const unsigned signos = signos_de_la_ficha(t);
    const bool con_barra = (signos & 1u) != 0, con_punto = (signos & 2u) != 0, con_aa = (signos & 4u) != 0;
    const bool ascii = (signos & 8u) == 0;
    // A token that no set may hold keeps the fingerprint 0, which no set holds either.
    uint64_t h = t.size() <= 24 && (!ascii || pares_de_los_conjuntos.puede_ascii(t)) ? huella_plegada(t) : 0;
    if (!filtro_de_huellas.puede(h)) h = 0;
    r.h = h;
    const uint32_t de_h = h != 0 ? conjuntos.de(h) : 0;
    r.de_h = de_h;
    // The token's filter reading, its first-word bit worked out once for both tables.
    const FiltroDeFicha filtro(t);
    const bool ante = ante_nombre.deja_pasar(filtro, t);
    const bool pendiente = pendientes.deja_pasar(filtro, t);
    r.primera = filtro.primera;
    // No legal-form acronym the rules take is longer than 13 bytes.
    const bool sigla = t.size() <= 13 && puede_ser_sigla_societaria(t);
    const bool sigla_entera = sigla && es_sigla_societaria(t);
    const auto b0 = static_cast<unsigned char>(t[0]);
    const bool ordinal_al_final = t.size() >= 2 && t[t.size() - 2] == '\xC2' &&
                                  (t[t.size() - 1] == '\xBA' || t[t.size() - 1] == '\xB0');
    const bool ante_forma = con_punto || puede_abrir_nombre(t);
    uint32_t reglas = 0;
    const auto si = [&](bool b, uint32_t bit) {
      if (b) reglas |= bit;
    };
    // An abbreviated honorific is a word of the list: asked here once per distinct word, as
    // a text repeats its abbreviations ("S.L.", "Sr.") and the words that close its sentences.
    // The rule asks it of a word that opens with one of the honorifics' first letters and
    // holds a full stop or an "ª".
    si(es_mayuscula_ascii(b0) && (con_punto || con_aa) &&
           (b0 == 'A' || b0 == 'D' || b0 == 'E' || b0 == 'P' || b0 == 'S') &&
           (con_punto || t.find("\xC2\xAA") != std::string_view::npos) &&
           es_palabra_de_lista_velada(t, datos::tratamientos_abreviados_es),
       kLeeAbreviatura);
    si(con_barra || (de_h & kVias) != 0 || ordinal_al_final, kLeeVia);
    si((de_h & kCuadricula) != 0 && es_via_de_cuadricula(t), kLeeCuadricula);
    si(es_letra_ascii(b0) && t.size() < 17, kLeePartible);
    si(con_punto, kLeePegado);
    si(ante, kLeeAnteNombre);
    si((de_h & kSaludos) != 0, kLeeSaludo);
    si(ante_forma && sigla && (sigla_entera || t == "SA"), kLeeFormaAbreviada);
    si(ante_forma && (t.size() == 8 || t == "S"), kLeeResponsabilidad);
    si((de_h & kFormas2) != 0, kLeeFormaEscrita);
    si(t.size() == 2 && (t[0] | 0x20) == 'd' && (t[1] | 0x20) == 'e', kLeeDe);
    si(con_barra, kLeeBarra);
    // Both rules of words in capitals ask first that the word is one; a long word is left to
    // them, which ask only where its neighbours may make it a name or a company.
    const bool en_mayusculas = en_mayusculas_por_su_forma(t) && (t.size() > 64 || es_palabra_en_mayusculas(t));
    si(b0 >= 'A' && b0 <= 'Z' && t.size() >= 2 &&
           (es_mayuscula_ascii(static_cast<unsigned char>(t[1])) || static_cast<unsigned char>(t[1]) >= 0x80) &&
           en_mayusculas,
       kLeeEmpresaEnMayusculas);
    // An ASCII word folds letter for letter: only one of ten or three letters may be
    // "expediente", "exp" or "ref".
    si(t.size() >= 3 && t.size() <= 10 && ((b0 | 0x20) == 'e' || (b0 | 0x20) == 'r') &&
           (!ascii || t.size() == 10 || t.size() == 3),
       kLeeExpediente);
    // The title lists are looked up here, once per distinct token: a text repeats its
    // titles before many names. A list whose fingerprint set lacks the token's fingerprint
    // does not hold it.
    const auto titulo = [&](uint32_t bit, const ListaVelada& lista) {
      return (de_h & bit) != 0 && buscar_plegado_en_lista_velada(lista, t) ? bit : 0u;
    };
    r.titulos = static_cast<uint8_t>(titulo(kDeTitulosPrimeros, datos::tratamientos_primeros_es) |
                                     titulo(kDeTitulosSegundos, datos::tratamientos_segundos_es) |
                                     titulo(kDeTitulosTerceros, datos::tratamientos_terceros_es));
    si(r.titulos != 0, kLeeTitulo);
    // So is the list of street types, whose set the fingerprint names too; a token too long
    // to be fingerprinted, which a slash after it may still make a street type, is looked up.
    if ((t.size() > 24 || (de_h & kVias) != 0) && buscar_plegado_en_lista_velada(datos::tipos_de_via_es, t))
      r.tipo_de_via = buscar_plegado_en_lista_velada(datos::vias_abreviadas_con_punto_es, t)
                          ? kEsTipoDeVia | kEsViaConPunto
                          : kEsTipoDeVia;
    if (con_barra) r.tipo_de_via |= kConBarra;
    si(h != 0 && (de_h & kEtiquetasDeFecha) != 0, kLeeEtiquetaDeFecha);
    si(pendiente, kLeePendiente);
    si(t.size() >= 2 && t.size() <= 13 && es_letra_ascii(b0) && sigla_entera, kLeeSigla);
    si(en_mayusculas, kLeeEnMayusculas);
    r.reglas = reglas;
    return r;
  };
  // The run's common-word answers by token, when the memo reads this text and word list.
  MemoriaDeNombresTrasTratamiento* const por_ficha =
      nombres_leidos != nullptr && nombres_leidos->es_de(texto, palabras) ? nombres_leidos : nullptr;
  // The facts are kept by the run's numbering of its words where the words are the run's,
  // else by their bytes.
  const NumeracionDePalabras* const numeracion = por_ficha != nullptr ? por_ficha->numeracion() : nullptr;
  std::optional<MemoriaDeFichasNumeradas<HechosDeFicha>> numeradas;
  if (numeracion != nullptr) numeradas.emplace(*numeracion);
  MemoriaDeFichas<HechosDeFicha> memoria;
  ClasesDeNombrePorFicha* const comunes = por_ficha != nullptr ? &por_ficha->comunes() : nullptr;
  uint16_t* const primeras = por_ficha != nullptr && !f.empty() ? por_ficha->primeras_palabras() : nullptr;
  // A token's neighbours are cut only for the few tokens some rule reads on: most tokens
  // leave at their own facts. The word list is the text's own, so no offset is checked.
  const auto cortar = [&](size_t k) noexcept {
    return k < f.size() ? std::string_view(texto.data() + f[k].inicio, f[k].fin - f[k].inicio) : std::string_view();
  };
  // The last token known to be a word in capitals (its facts say so and it is short enough
  // for them to have asked): the name rule in capitals answers only at a run's first word,
  // so a word in capitals one space after such a token is not asked at all. No rule between
  // the facts and that rule leaves the loop early for a word in capitals.
  size_t en_mayusculas_antes = SIZE_MAX;
  for (size_t i = 0; i < f.size(); ++i) {
    const std::string_view t(texto.data() + f[i].inicio, f[i].fin - f[i].inicio);
    if (t.empty()) continue;
    const auto b0 = static_cast<unsigned char>(t[0]);
    if (es_cifra_ascii(b0)) {
      // A postcode has five digits, a day one or two: other numbers are not cut again.
      if (t.size() == 5) codigo_postal_y_poblacion(texto, f, i, tramos);
      if (t.size() <= 2) fecha_con_nombre_de_mes(texto, f, i, "el", kMeses, tramos);
      // A number opens no listed phrase, legal form or name in capitals as the tables and
      // shapes below read them; only the pending table is asked, as for any other token.
      if (pendientes_con_cifra) {
        const FiltroDeFicha filtro(t);
        if (pendientes.deja_pasar(filtro, t))
          nombre_tras_frase_comprobado(texto, f, i, filtro, pendientes, tramos, nombres_leidos);
      }
      continue;
    }
    const HechosDeFicha hechos = numeradas ? numeradas->buscar(i, t, hechos_de) : memoria.buscar(t, hechos_de);
    // The first-word bit the word's facts worked out is the token's: the phrase walks of the
    // other languages read it from the run's memo by token.
    if (primeras != nullptr && hechos.primera >= 0) primeras[i] = static_cast<uint16_t>(hechos.primera);
    uint32_t reglas = hechos.reglas;
    // The bytes right after the token: a slash or an ordinal sign there makes it a street
    // type (C /, Pº read as P and º), a line break may split a street type. Read in place: the
    // text's end reads as a byte that is none of them.
    const size_t tras = f[i].fin;
    const char d = tras < texto.size() ? texto[tras] : '\0';
    if (d == '/' || (d == '\xC2' && tras + 1 < texto.size() && (texto[tras + 1] == '\xBA' || texto[tras + 1] == '\xB0')))
      reglas |= kLeeVia;
    if (d != '\n' && d != '\r') reglas &= ~kLeePartible;
    if (reglas == 0) continue;
    // Nearly every rule reads a name, a number or a legal form in the next two tokens.
    const std::string_view siguiente = cortar(i + 1);
    const bool nombre_cerca = puede_abrir_nombre(siguiente) || puede_abrir_nombre(cortar(i + 2));
    if (reglas & kLeeAbreviatura)
      nombre_tras_abreviatura_de_tratamiento(texto, f, i, datos::tratamientos_abreviados_es, nombre_al_principio,
                                             tramos);
    if (reglas & kLeeVia) calle_tras_tipo_de_via(texto, f, i, hechos.tipo_de_via, tramos);
    if ((reglas & kLeeCuadricula) && !siguiente.empty() && es_cifra_ascii(static_cast<unsigned char>(siguiente[0])))
      direccion_en_cuadricula(texto, f, i, tramos);
    if (reglas & kLeePartible) via_partida_por_un_salto(texto, f, i, tramos);
    if (reglas & kLeePegado) nombre_tras_tratamiento_pegado<kLeeAnteNombre>(texto, f, i, ante_nombre, reglas, tramos);
    if ((reglas & kLeeAnteNombre) && nombre.tras(texto, f, i) - i <= kAlcanceDeLaFraseDeNombre)
      nombre_tras_frase_del_catalogo(texto, f, i, ante_nombre, tramos, nombres_leidos);
    if ((reglas & kLeeSaludo) && nombre_cerca && abre_su_linea(texto, f[i].inicio))
      nombre_tras_saludo_de_lista_velada(texto, f, i, datos::saludos_es, false, kInicialesDeSaludo, tramos);
    if ((reglas & (kLeeFormaAbreviada | kLeeResponsabilidad)) && i > 0 && puede_abrir_nombre(cortar(i - 1))) {
      // The acronym test of the facts is the form's: no acronym has more than 13 bytes.
      if (reglas & kLeeFormaAbreviada) forma_juridica_abreviada_es(texto, f, i, (reglas & kLeeSigla) != 0, tramos);
      if (reglas & kLeeResponsabilidad) forma_de_responsabilidad_limitada(texto, f, i, tramos);
    }
    if ((reglas & kLeeFormaEscrita) && i >= 2) forma_juridica_escrita(texto, f, i, tramos);
    if (reglas & kLeeDe) nombre_tras_atribucion(texto, f, i, tramos);
    if (reglas & kLeeBarra) nombre_tras_marcador_de_formulario(texto, f, i, tramos);
    // The rule reads only a word that opens its line, which the bytes before it tell first:
    // most words in capitals stand inside a line.
    if ((reglas & kLeeEmpresaEnMayusculas) && nombre_cerca && abre_su_linea(texto, f[i].inicio))
      empresa_en_mayusculas_al_principio(texto, f, i, tramos);
    if (reglas & kLeeExpediente) referencia_de_expediente(texto, f, i, tramos);
    if ((reglas & kLeeTitulo) && nombre_cerca)
      nombres_tras_titulos(texto, f, i, hechos.titulos, catalogo, tramos, comunes);
    if ((reglas & kLeeEtiquetaDeFecha) && cifra.tras(texto, f, i) - i <= kAlcanceDeLaEtiquetaDeFecha)
      fecha_tras_frase(texto, f, i, *fechas.frases, fechas.cadena_de_meses(), tramos);
    if (reglas & kLeePendiente) {
      FiltroDeFicha filtro(t);
      filtro.primera = hechos.primera;
      nombre_tras_frase_comprobado(texto, f, i, filtro, pendientes, tramos, nombres_leidos);
    }
    // A legal-form abbreviation opens with a letter and its own two letters.
    if ((reglas & kLeeSigla) && i > 0) reconocer_empresa_ante_sigla(texto, f, i, tramos);
    // A name in capitals is two words in capitals at least, and every character of such a
    // word is a capital: its second byte an ASCII capital or a byte past ASCII. Most words
    // in capitals are acronyms before a word of another shape or before a code of capitals
    // and digits ("RFC GODE561231GR8"), which the lookups of the name rule are not asked
    // about.
    if (reglas & kLeeEnMayusculas) {
      const bool tras_mayusculas =
          i > 0 && en_mayusculas_antes + 1 == i && f[i].inicio == f[i - 1].fin + 1 && texto[f[i - 1].fin] == ' ';
      if (t.size() <= 64) en_mayusculas_antes = i;
      if (!tras_mayusculas && en_mayusculas_por_su_forma(siguiente) && es_palabra_en_mayusculas(siguiente))
        reconocer_nombres_en_mayusculas(texto, f, i, tramos);
    }
  }
}

}  // namespace motor
