#include "motor/reglas/idiomas/nombres_tras_tratamiento.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <memory>
#include <utility>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/reglas/idiomas/frases_desde_token.h"
#include "motor/reglas/idiomas/lineas_y_formas_juridicas.h"
#include "motor/reglas/idiomas/nombres_tras_frases.h"
#include "motor/reglas/idiomas/nombres_tras_saludo.h"
#include "motor/reglas/idiomas/posicion_en_la_linea.h"
#include "motor/reglas/idiomas/rachas_de_mayusculas.h"
#include "motor/reglas/idiomas/rachas_de_nombre.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// An accounting line is short: its Dr/Cr reading looks this far either side of the title,
// so a long line of titles is not read again for each one.
constexpr size_t kVentanaDeLinea = 256;

// Inline in every test below, which ask them of each token they read.
[[gnu::always_inline]] inline std::string_view ficha(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                     size_t k) noexcept {
  return texto_de_la_palabra(texto, fichas[k]);
}

[[gnu::always_inline]] inline std::string_view hueco_antes(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                           size_t k) noexcept {
  return hueco_entre_palabras(texto, fichas[k - 1], fichas[k]);
}

bool en_lista(const ListaVelada& lista, std::string_view palabra) noexcept {
  return buscar_plegado_en_lista_velada(lista, palabra);
}

// The lead words are compared whole, only the case of A-Z ignored.
bool es_palabra_de_enlace(std::string_view palabra) noexcept {
  char bajas[24];
  if (palabra.empty() || palabra.size() > sizeof bajas) return false;
  // The list's own length and first-letter tests, asked before the word is lowered: both
  // read the same of the word as of its lowered form.
  const ListaVelada& enlaces = datos::palabras_entre_tratamiento_y_nombre;
  if (palabra.size() < enlaces.mas_corta || palabra.size() > enlaces.mas_larga) return false;
  const unsigned letra = (static_cast<unsigned char>(palabra[0]) | 0x20u) - 'a';
  if (letra < 26 && ((enlaces.iniciales >> letra) & 1u) == 0) return false;
  for (size_t k = 0; k < palabra.size(); ++k) bajas[k] = a_minuscula_ascii(palabra[k]);
  return buscar_en_lista_velada(datos::palabras_entre_tratamiento_y_nombre, {bajas, palabra.size()}).has_value();
}

bool es_particula_en_mayusculas(std::string_view palabra) noexcept {
  return buscar_en_lista_velada(datos::particulas_en_mayusculas, palabra).has_value();
}

bool en_tabla_de_nombres(const TablaDeHuellas32& tabla, std::string_view palabra) noexcept {
  return buscar_huella_de_palabra(tabla, palabra).encontrada;
}
// The name tables: words that open a name alone, and words of which two in a row open one.
bool abre_nombre_solo(std::string_view w) noexcept { return en_tabla_de_nombres(datos::huellas_de_nombres_que_abren, w); }
bool abre_nombre_en_pareja(std::string_view w) noexcept {
  return en_tabla_de_nombres(datos::huellas_de_apellidos_en_pareja, w);
}

bool hueco_punto_o_espacio(std::string_view hueco) noexcept { return hueco == ". " || hueco == " "; }

// Whether the word holds two characters at least: its bytes are read only until a second
// character opens, which in a name's word is its second byte.
bool dos_caracteres_al_menos(std::string_view palabra) noexcept {
  size_t n = 0;
  for (const char b : palabra)
    if ((static_cast<unsigned char>(b) & 0xC0) != 0x80 && ++n == 2) return true;
  return false;
}

// The table of titles written with a full stop is asked at every title phrase found. Its
// entries open with ASCII small letters, as the first bytes the data generator writes beside
// it show, and a word's fold opens with its first ASCII byte lowered: a word that opens with
// an ASCII byte whose small letter opens no entry is in none, told before it is fingerprinted.
constexpr const ResumenDeHuellas& kResumenDeTratamientosConPunto = datos::resumen_de_huellas_de_tratamientos_con_punto;
static_assert(kResumenDeTratamientosConPunto.iniciales[2] == 0 && kResumenDeTratamientosConPunto.iniciales[3] == 0 &&
                  (kResumenDeTratamientosConPunto.iniciales[1] & (uint64_t{0x3FFFFFF} << 1)) == 0,
              "every title written with a full stop opens with an ASCII byte that is no capital");

bool es_tratamiento_con_punto(std::string_view w) noexcept {
  if (!w.empty() && static_cast<unsigned char>(w[0]) < 0x80) {
    const auto l = static_cast<unsigned char>(a_minuscula_ascii(w[0]));
    if (((kResumenDeTratamientosConPunto.iniciales[l >> 6] >> (l & 63)) & 1) == 0) return false;
  }
  return palabra_en_tabla(datos::huellas_de_tratamientos_con_punto, w);
}

// Whether only white space other than a line feed stands between the line's start and `posicion`.
bool abre_su_linea(std::string_view texto, size_t posicion) noexcept {
  while (posicion > 0) {
    size_t antes = 0;
    const char32_t c = leer_caracter_anterior(texto, posicion, &antes);
    if (c == '\n') return true;
    if (!es_espacio(c)) return false;
    posicion = antes;
  }
  return true;
}

// Step 1 when no separator matched: the title ends its line and the name opens the next.
bool tratamiento_al_final_de_linea(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t t,
                                   size_t s) noexcept {
  if (s >= fichas.size() || t >= s) return false;
  const std::string_view ultima = ficha(texto, fichas, s - 1);
  const bool titulo = es_tratamiento(ultima) || ultima == "Da" || ultima == "DA" ||
                      ultima == "D\xC2\xAA" || ultima == "d\xC2\xAA";
  if (!titulo) return false;
  std::string_view hueco = hueco_antes(texto, fichas, s);
  const auto relleno = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '.'; };
  while (!hueco.empty() && relleno(hueco.front())) hueco.remove_prefix(1);
  while (!hueco.empty() && relleno(hueco.back())) hueco.remove_suffix(1);
  return hueco == "\n" && abre_su_linea(texto, fichas[t].inicio);
}

// Whether the title's line holds the words Dr and Cr and an amount: a ledger line.
bool linea_de_cuentas(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t t) noexcept {
  const size_t desde_ventana = fichas[t].inicio > kVentanaDeLinea ? fichas[t].inicio - kVentanaDeLinea : 0;
  const size_t hasta_ventana = std::min(texto.size(), fichas[t].fin + kVentanaDeLinea);
  size_t inicio = fichas[t].inicio;
  while (inicio > desde_ventana && texto[inicio - 1] != '\n') --inicio;
  size_t fin = fichas[t].fin;
  while (fin < hasta_ventana && texto[fin] != '\n') ++fin;
  bool dr = false, cr = false;
  for (size_t p = inicio; p < fin;) {
    const std::optional<size_t> a = inicio_de_la_siguiente_palabra(texto.substr(0, fin), p);
    if (!a) break;
    const size_t b = fin_de_palabra(texto.substr(0, fin), *a);
    const std::string_view w = texto.substr(*a, b - *a);
    dr = dr || igual_plegado(w, "dr");
    cr = cr || igual_plegado(w, "cr");
    p = b > *a ? b : *a + 1;
  }
  if (!dr || !cr) return false;
  size_t k = t;
  while (k > 0 && fichas[k - 1].inicio >= inicio) --k;
  for (; k < fichas.size() && fichas[k].fin <= fin; ++k)
    if (parece_importe(texto, fichas[k].inicio, fichas[k].fin)) return true;
  return false;
}

// Whether the title may fold to dr or cr: an ASCII first byte folds to itself in small
// letters, so only d, D, c and C, or a byte past ASCII, need the fold.
bool puede_ser_dr_o_cr(std::string_view titulo) noexcept {
  if (titulo.empty()) return false;
  const auto b = static_cast<unsigned char>(titulo[0]);
  return b >= 0x80 || b == 'd' || b == 'D' || b == 'c' || b == 'C';
}

// Step 2: after Dr or Cr, the words of a ledger rather than a name.
bool dr_o_cr_de_cuentas(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t t, size_t s) noexcept {
  if (en_lista(datos::tras_dr_o_cr_sin_nombre, ficha(texto, fichas, s))) return true;
  if (linea_de_cuentas(texto, fichas, t)) return true;
  const size_t hasta = std::min(texto.size(), fichas[t].fin + kVentanaDeLinea);
  for (size_t k = s; k < fichas.size() && fichas[k].fin <= hasta; ++k) {
    if (contiene_byte('\n', hueco_antes(texto, fichas, k))) return false;
    if (es_palabra_capitalizada(ficha(texto, fichas, k))) continue;
    if (!parece_importe(texto, fichas[k].inicio, fichas[k].fin)) return false;
    const std::string_view hueco = hueco_antes(texto, fichas, k);
    for (size_t p = 0, sig; p < hueco.size(); p = sig) {
      const char32_t c = leer_caracter(hueco, p, &sig);
      if (!es_espacio(c) && c != '$' && c != '(' && c != '-' && c != ':' && c != 0x20AC && c != 0xA3) return false;
    }
    return true;
  }
  return false;
}

// Step 4: further titles and known words between the title and the name. The token the name
// is read from, or none when the words show no name follows.
std::optional<size_t> tras_palabras_de_enlace(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                              size_t s) noexcept {
  size_t k = s;
  for (int paso = 0; paso < 4; ++paso) {
    if (k >= fichas.size()) return k;
    const std::string_view w = ficha(texto, fichas, k);
    const bool hay_siguiente = k + 1 < fichas.size() && hueco_punto_o_espacio(hueco_antes(texto, fichas, k + 1));
    if (es_palabra_de_enlace(w)) {
      if (!hay_siguiente) return std::nullopt;
      ++k;
      continue;
    }
    if (!es_palabra_conocida(w)) return k;
    const std::string_view siguiente = hay_siguiente ? ficha(texto, fichas, k + 1) : std::string_view();
    if (!hay_siguiente || !es_palabra_capitalizada(siguiente)) {
      if (abre_nombre_en_pareja(w)) return k;
      return std::nullopt;
    }
    if (es_palabra_de_enlace(siguiente) || es_palabra_conocida(siguiente) || abre_nombre_solo(siguiente) ||
        abre_nombre_en_pareja(siguiente)) {
      ++k;
      continue;
    }
    return std::nullopt;
  }
  return k;
}

// Step 7: a name written in capitals after a title word.
std::optional<size_t> nombre_en_mayusculas(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k,
                                           size_t max_palabras, size_t min_palabras) {
  const std::string_view w = ficha(texto, fichas, k);
  if (!es_palabra_en_mayusculas(w)) return std::nullopt;
  const std::string capitalizada = capitalizar_palabra(w);
  if (es_palabra_comun(capitalizada) || es_abreviatura_conocida(capitalizada)) return std::nullopt;
  size_t tomadas = 1, ultima = k, j = k;
  while (tomadas < max_palabras) {
    const size_t sig = j + 1;
    if (sig >= fichas.size() || !es_hueco_simple(texto, fichas[j].fin, fichas[sig].inicio)) break;
    const std::string_view x = ficha(texto, fichas, sig);
    if (es_particula_en_mayusculas(x)) {
      if (sig + 1 < fichas.size() && es_hueco_simple(texto, fichas[sig].fin, fichas[sig + 1].inicio) &&
          es_palabra_en_mayusculas(ficha(texto, fichas, sig + 1))) {
        j = sig;
        continue;
      }
      break;
    }
    if (!es_palabra_en_mayusculas(x)) break;
    ++tomadas;
    ultima = j = sig;
  }
  if (tomadas < std::max<size_t>(min_palabras, 2)) return std::nullopt;
  return ultima;
}

bool es_i_o_y(std::string_view w) noexcept { return w == "i" || w == "y" || w == "I" || w == "Y"; }

// Step 8d: "Ana Pérez y García dijeron": a second person joined by y or i.
void segundo_apellido(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t ultima,
                      std::vector<Tramo>& tramos) {
  const size_t y = ultima + 1, otro = ultima + 2;
  if (otro >= fichas.size() || !es_i_o_y(ficha(texto, fichas, y))) return;
  if (hueco_antes(texto, fichas, y) != " " || hueco_antes(texto, fichas, otro) != " ") return;
  const std::string_view w = ficha(texto, fichas, otro);
  if (!es_palabra_capitalizada(w) || es_letra_mayuscula_sola(w)) return;
  if (en_lista(datos::mayusculas_que_no_son_nombre, w) || es_particula_de_nombre(w)) return;
  if (es_palabra_conocida(w) && !abre_nombre_en_pareja(w)) return;
  if (otro + 1 < fichas.size()) {
    const std::string_view tras = ficha(texto, fichas, otro + 1);
    size_t sig = 0;
    const char32_t c = tras.empty() ? 0 : leer_caracter(tras, 0, &sig);
    if (!(es_minuscula_ascii(c) || (c >= 0xAA && es_caracter_minuscula(c))) || es_i_o_y(tras)) return;
  }
  tramos.push_back(Tramo{fichas[otro].inicio, fichas[otro].fin, categoria::kPersona, 1, 0});
}

// The name run at token k, carried over a line break only inside a line of running text;
// through the run's parts when there are.
NombreEncontrado nombre_desde(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k, size_t max,
                              size_t min, bool forma_permitida, MemoriaDeNombresTrasTratamiento* partes) {
  const auto leer = [&](bool cruzar) {
    return partes != nullptr ? partes->nombre_con_forma_juridica(k, max, min, forma_permitida, cruzar)
                             : nombre_con_forma_juridica(texto, fichas, k, max, min, forma_permitida, cruzar);
  };
  const NombreEncontrado n = leer(false);
  if (n.continua && k < fichas.size() && dentro_de_linea_de_texto_corrido(texto, fichas[k].inicio)) {
    const NombreEncontrado cruzado = leer(true);
    if (cruzado.encontrado) return cruzado;
  }
  return n;
}

constexpr std::string_view kTrasCierre[] = {" ",   ". ",  ", ",  ": ",  ".  ",   ",  ",   ".: ", ":  ",
                                            ".- ", ",\n", "\n",  ":\n", ".\n", ",\r\n", "\r\n", ":\r\n"};
constexpr std::string_view kTrasCierreSinPunto[] = {" ",  ", ",  ": ",  ",  ",   ":  ",   ",\n",
                                                    "\n", ":\n", ",\r\n", "\r\n", ":\r\n"};

// What the label walk below makes of an ASCII byte, read from one table.
enum : uint8_t { kOtroByte, kCortaElRotulo, kDosPuntos, kBlancoDelRotulo };
constexpr auto kBytesDelRotulo = [] {
  std::array<uint8_t, 128> t{};
  for (unsigned c = 0x09; c <= 0x0D; ++c) t[c] = kBlancoDelRotulo;
  t[' '] = kBlancoDelRotulo;
  t['\n'] = t[','] = t['-'] = t['|'] = kCortaElRotulo;
  t[':'] = kDosPuntos;
  return t;
}();

// Step 2 of the closing phrase: "Saludos Tel: 91 555" is a label and its value. An ASCII
// byte is a character of its own, classed by the table without decoding.
bool rotulo_con_valor(std::string_view texto, size_t desde) noexcept {
  size_t palabras = 0;
  bool en_palabra = false;
  for (size_t p = desde, sig; p < texto.size(); p = sig) {
    const auto b = static_cast<unsigned char>(texto[p]);
    if (b < 0x80) {
      sig = p + 1;
      const uint8_t clase = kBytesDelRotulo[b];
      if (clase == kCortaElRotulo) return false;
      if (clase == kOtroByte) {
        if (!en_palabra && ++palabras > 3) return false;
        en_palabra = true;
        // The rest of the word's ASCII bytes change nothing; they are passed at once.
        while (sig < texto.size() && static_cast<unsigned char>(texto[sig]) < 0x80 &&
               kBytesDelRotulo[static_cast<unsigned char>(texto[sig])] == kOtroByte)
          ++sig;
        continue;
      }
      if (clase != kDosPuntos) {
        const bool blanco_ascii = clase == kBlancoDelRotulo;
        if (!blanco_ascii && !en_palabra && ++palabras > 3) return false;
        en_palabra = !blanco_ascii;
        continue;
      }
    }
    const char32_t c = b < 0x80 ? char32_t{b} : leer_caracter(texto, p, &sig);
    if (c == '\n' || c == ',' || c == '-' || c == '|' || c == 0x2013) return false;
    if (c == ':') {
      if (palabras < 1 || palabras > 3) return false;
      for (size_t q = sig, sig2; q < texto.size(); q = sig2) {
        const char32_t d = leer_caracter(texto, q, &sig2);
        if (d == '\n') return false;
        if (!es_espacio(d)) return true;
      }
      return false;
    }
    const bool blanco = es_espacio(c);
    if (!blanco && !en_palabra && ++palabras > 3) return false;
    en_palabra = !blanco;
  }
  return false;
}

bool hueco_de_parrafo_aparte(std::string_view hueco) noexcept {
  if (hueco.starts_with(',')) hueco.remove_prefix(1);
  size_t saltos = 0;
  for (size_t p = 0, sig; p < hueco.size(); p = sig) {
    const char32_t c = leer_caracter(hueco, p, &sig);
    if (c == '\n') {
      ++saltos;
      continue;
    }
    if (c != '\t' && c != '\r' && !es_espacio_de_cualquier_ancho(c)) return false;
  }
  return saltos == 2;
}

}  // namespace

bool parece_importe(std::string_view texto, size_t inicio, size_t fin) noexcept {
  const std::string_view w = tramo_del_texto(texto, inicio, fin);
  if (w.empty() || !es_cifra_ascii(static_cast<unsigned char>(w[0]))) return false;
  if (inicio > 0) {
    size_t antes = 0;
    const char32_t c = leer_caracter_anterior(texto, inicio, &antes);
    if (c == 0x20AC || c == '$' || c == 0xA3) return true;
  }
  const auto cifra = [&](size_t p) { return p < w.size() && es_cifra_ascii(static_cast<unsigned char>(w[p])); };
  const size_t ultimo = w.find_last_of(",.");
  if (ultimo != std::string_view::npos && w.size() - ultimo - 1 == 2 && cifra(ultimo + 1) && cifra(ultimo + 2))
    return true;
  for (size_t p = w.find_first_of(",."); p != std::string_view::npos; p = w.find_first_of(",.", p + 1)) {
    const size_t siguiente = w.find_first_of(",.", p + 1);
    const size_t largo = (siguiente == std::string_view::npos ? w.size() : siguiente) - p - 1;
    if (largo != 3 || !cifra(p + 1) || !cifra(p + 2)) continue;
    if (siguiente == std::string_view::npos || cifra(p + 3)) return true;
  }
  return false;
}

std::string capitalizar_palabra(std::string_view palabra) {
  if (palabra.empty()) return {};
  size_t sig = 0;
  leer_caracter(palabra, 0, &sig);
  return std::string(palabra.substr(0, sig)) + minusculas_completas(palabra.substr(sig));
}

bool palabra_que_termina_nombre(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  return en_lista(datos::palabras_que_terminan_nombre, ficha(texto, fichas, k));
}

namespace {

// The lists a reading asks of its title and name words, by their place in the byte each
// spelling keeps in the run's memo: bit 2 x the place once asked, the next bit its answer.
enum ListaDeLaLectura : unsigned { kVigilados, kQueCortan, kFinalesQueNoSonNombre, kQueTerminanNombre };

const ListaVelada& lista_de_la_lectura(ListaDeLaLectura cual) noexcept {
  switch (cual) {
    case kVigilados: return datos::tratamientos_vigilados;
    case kQueCortan: return datos::tratamientos_que_cortan;
    case kFinalesQueNoSonNombre: return datos::finales_que_no_son_nombre;
    case kQueTerminanNombre: break;
  }
  return datos::palabras_que_terminan_nombre;
}

// Whether token k is in the list, through the byte of its spelling when the memo has one.
// Inline, with one lookup of the list: a word of a spelling not asked yet, as most are on a
// text of many spellings, costs about what the lookup alone costs.
[[gnu::always_inline]] inline bool en_lista_de_la_lectura(std::string_view texto,
                                                          std::span<const TramoDePalabra> fichas, size_t k,
                                                          ListaDeLaLectura cual,
                                                          MemoriaDeNombresTrasTratamiento* partes) {
  uint8_t* const guardado = partes != nullptr ? partes->listas_de_la_palabra(k) : nullptr;
  const auto sabida = static_cast<uint8_t>(1u << (2 * cual)), dentro = static_cast<uint8_t>(2u << (2 * cual));
  if (guardado != nullptr && (*guardado & sabida) != 0) return (*guardado & dentro) != 0;
  const bool en = en_lista(lista_de_la_lectura(cual), ficha(texto, fichas, k));
  if (guardado != nullptr) *guardado |= static_cast<uint8_t>(sabida | (en ? dentro : 0u));
  return en;
}

// The steps of `nombre_tras_tratamiento` before the name-run test: the token the name is
// read from, or none when the title and the words after it show no name follows.
std::optional<size_t> inicio_del_nombre(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t t,
                                        size_t s, std::span<const std::string_view> separadores,
                                        MemoriaDeNombresTrasTratamiento* partes) {
  const size_t n = fichas.size();
  if (!separador_antes_del_token(texto, fichas, s, separadores) && !tratamiento_al_final_de_linea(texto, fichas, t, s))
    return std::nullopt;
  const std::string_view titulo = ficha(texto, fichas, t);
  if (puede_ser_dr_o_cr(titulo) && (igual_plegado(titulo, "dr") || igual_plegado(titulo, "cr")) && s < n &&
      dr_o_cr_de_cuentas(texto, fichas, t, s))
    return std::nullopt;
  if (en_lista_de_la_lectura(texto, fichas, t, kVigilados, partes)) {
    if (s < n && en_listas_plegadas_sin_puntos(ficha(texto, fichas, s))) return std::nullopt;
    if (t > 0 && es_palabra_capitalizada(ficha(texto, fichas, t - 1)) &&
        coincide_con_espacios_flexibles(hueco_antes(texto, fichas, t), ", "))
      return std::nullopt;
  }
  return partes != nullptr ? partes->enlaces_desde(s) : tras_palabras_de_enlace(texto, fichas, s);
}

// The steps after it: the spans of the name from token `primera` to `ultima` after the
// title at token t.
void tramos_del_nombre(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t t, size_t primera,
                       size_t ultima, std::vector<Tramo>& tramos, MemoriaDeNombresTrasTratamiento* partes) {
  if (en_lista_de_la_lectura(texto, fichas, ultima, kFinalesQueNoSonNombre, partes)) return;
  if (ultima > primera && (en_lista_de_la_lectura(texto, fichas, t, kQueCortan, partes) ||
                           (t > 0 && en_lista_de_la_lectura(texto, fichas, t - 1, kQueCortan, partes)))) {
    for (size_t l = primera + 1; l <= ultima; ++l) {
      if (en_lista_de_la_lectura(texto, fichas, l, kQueTerminanNombre, partes)) {
        ultima = l - 1;
        break;
      }
    }
  }
  tramos.push_back(tramo_de_persona_tras_saludo(texto, fichas, primera, ultima));
  if (ultima > primera) segundo_apellido(texto, fichas, ultima, tramos);
}

// What a reading found around its name-run test: the token the name is read from, none when
// no name follows; the name's first and last token, none when it read none; and the spans
// it gave.
struct LecturaHecha {
  std::optional<size_t> desde;
  std::optional<std::pair<size_t, size_t>> nombre;
  std::span<const Tramo> tramos;
};

// `nombre_tras_tratamiento`, with the parts of the reading taken from a run's memo when
// there is one. What it finds goes to `hecha` when given; with `hermana`, a reading after
// the same title with the same separators and other limits, its steps before and after the
// name-run test are taken from that one.
void leer_nombre_tras_tratamiento(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t t, size_t s,
                                  size_t max_palabras, size_t min_palabras,
                                  std::span<const std::string_view> separadores, bool forma_juridica_permitida,
                                  std::vector<Tramo>& tramos, MemoriaDeNombresTrasTratamiento* partes,
                                  LecturaHecha* hecha = nullptr, const LecturaHecha* hermana = nullptr) {
  const size_t n = fichas.size();
  const std::optional<size_t> desde =
      hermana != nullptr ? hermana->desde : inicio_del_nombre(texto, fichas, t, s, separadores, partes);
  if (hecha != nullptr) hecha->desde = desde;
  if (!desde) return;
  const size_t k = *desde;
  size_t primera = k, ultima = k;
  const NombreEncontrado nombre =
      nombre_desde(texto, fichas, k, max_palabras, min_palabras, forma_juridica_permitida, partes);
  if (nombre.encontrado) {
    primera = nombre.primera;
    ultima = nombre.ultima;
  } else {
    if (k >= n || !es_tratamiento(ficha(texto, fichas, t))) return;
    const std::optional<size_t> mayusculas = nombre_en_mayusculas(texto, fichas, k, max_palabras, min_palabras);
    if (!mayusculas) return;
    ultima = *mayusculas;
  }
  if (hecha != nullptr) hecha->nombre = std::pair{primera, ultima};
  if (hermana != nullptr && hermana->nombre == std::pair{primera, ultima}) {
    tramos.insert(tramos.end(), hermana->tramos.begin(), hermana->tramos.end());
    return;
  }
  tramos_del_nombre(texto, fichas, t, primera, ultima, tramos, partes);
}

}  // namespace

void nombre_tras_tratamiento(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t t, size_t s,
                             size_t max_palabras, size_t min_palabras, std::span<const std::string_view> separadores,
                             bool forma_juridica_permitida, std::vector<Tramo>& tramos) {
  leer_nombre_tras_tratamiento(texto, fichas, t, s, max_palabras, min_palabras, separadores, forma_juridica_permitida,
                               tramos, nullptr);
}

void nombre_tras_frase_de_tratamiento(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                      const TablaDeFrasesDeTokens& tabla, std::vector<Tramo>& tramos) {
  // The phrase walk is dear; the table's filters on the first bytes and the first word turn
  // most tokens away before it.
  if (i >= fichas.size()) return;
  const TablaFiltrada filtrada(tabla);
  if (!filtrada.deja_pasar(FiltroDeFicha(ficha(texto, fichas, i)), ficha(texto, fichas, i))) return;
  nombre_tras_frase_de_tratamiento_filtrada(texto, fichas, i, filtrada, tramos);
}

FraseEncontrada nombre_tras_frase_de_tratamiento_filtrada(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                          size_t i, const TablaFiltrada& filtrada,
                                                          std::vector<Tramo>& tramos,
                                                          MemoriaDeNombresTrasTratamiento* memoria) {
  // Most words that open some title phrase ("el", "la") are followed by a word that opens
  // none of their second words: they are turned away before the walk.
  if (ninguna_frase_desde_token(filtrada.entradas, texto, fichas, i)) return {};
  const ContextoDeFrases contexto{filtrada.tabla, texto, fichas, &filtrada.entradas};
  const FraseEncontrada f = frase_desde_token_con_tratamientos(contexto, i);
  if (!f.encontrada) return f;
  const size_t s = f.siguiente;
  const std::string_view primera = ficha(texto, fichas, i);
  if (s == i + 1 && primera.size() == 1 && es_minuscula_ascii(static_cast<unsigned char>(primera[0])) &&
      byte_tras_la_palabra(texto, fichas[i]) != '.')
    return f;
  // A second phrase right after the first: the table's filters answer most tokens before
  // the walk.
  if (s < fichas.size()) {
    const std::string_view siguiente = ficha(texto, fichas, s);
    if (dos_caracteres_al_menos(siguiente) && filtrada.deja_pasar(FiltroDeFicha(siguiente), siguiente) &&
        frase_desde_token_con_tratamientos(contexto, s).encontrada)
      return f;
  }
  const std::string_view ultima = ficha(texto, fichas, s - 1);
  if (es_tratamiento_con_punto(ultima) &&
      (byte_tras_la_palabra(texto, fichas[s - 1]) != '.' || !empieza_por_letra_mayuscula(ultima)))
    return f;
  const std::span<const std::string_view> separadores =
      f.tipo() == 1 ? std::span<const std::string_view>(kSeparadoresTrasTitulo)
                    : std::span<const std::string_view>(kSeparadoresTrasTituloSinPunto);
  if (memoria != nullptr && memoria->es_de(texto, fichas))
    memoria->nombre_tras_tratamiento(i, s, 4, f.clase(), separadores, false, tramos);
  else
    nombre_tras_tratamiento(texto, fichas, i, s, 4, f.clase(), separadores, false, tramos);
  return f;
}

MemoriaDeNombresTrasTratamiento::MemoriaDeNombresTrasTratamiento(std::string_view texto,
                                                                 std::span<const TramoDePalabra> fichas)
    // A long text reads a name after some title every few words: its table starts about as
    // large as those readings will make it, and is not grown and filled again step by step.
    : texto_(texto), fichas_(fichas), ranuras_(std::bit_ceil(std::max<size_t>(64, fichas.size() / 8))),
      clases_(texto, fichas) {}

MemoriaDeNombresTrasTratamiento::MemoriaDeNombresTrasTratamiento(const PasadaDeLasReglas& pasada)
    : MemoriaDeNombresTrasTratamiento(pasada.texto, pasada.palabras) {
  pasada_ = &pasada;
}

const NumeracionDePalabras* MemoriaDeNombresTrasTratamiento::numeracion() const {
  return pasada_ != nullptr ? &pasada_->numeracion_de_palabras() : nullptr;
}

const MemoriaDeNombresTrasTratamiento::PalabrasPorNumero& MemoriaDeNombresTrasTratamiento::palabras_por_numero() {
  if (por_numero_hecho_) return por_numero_;
  por_numero_hecho_ = true;
  const NumeracionDePalabras* const n = numeracion();
  const size_t cuantas = fichas_.size();
  if (n == nullptr || n->numeros.size() != cuantas || cuantas >= UINT32_MAX) return por_numero_;
  // Read from the list's end, the word last seen of each number is the next of its number
  // after the word at hand, and at the list's start it is the number's first.
  std::vector<uint32_t> primeras(n->distintas, static_cast<uint32_t>(cuantas));
  decltype(PalabrasPorNumero::siguientes) siguientes(cuantas);
  const uint32_t* const numeros = n->numeros.data();
  uint32_t* const proxima = primeras.data();
  uint32_t* const siguiente = siguientes.data();
  for (size_t k = cuantas; k-- > 0;) {
    const uint32_t m = numeros[k];
    siguiente[k] = proxima[m];
    proxima[m] = static_cast<uint32_t>(k);
  }
  por_numero_.primeras = std::move(primeras);
  por_numero_.siguientes = std::move(siguientes);
  return por_numero_;
}

uint8_t* MemoriaDeNombresTrasTratamiento::listas_de_la_palabra(size_t k) {
  if (!listas_hechas_) {
    listas_hechas_ = true;
    const NumeracionDePalabras* const n = numeracion();
    if (n != nullptr && n->numeros.size() == fichas_.size()) listas_ = BytesPorNumero(n);
  }
  return listas_.hay() ? &listas_.de(k) : nullptr;
}

std::optional<uint64_t> MemoriaDeNombresTrasTratamiento::clave_de(size_t t, size_t s, size_t max_palabras,
                                                                   size_t min_palabras,
                                                                   std::span<const std::string_view> separadores,
                                                                   bool forma) noexcept {
  if (t >= (uint64_t{1} << 36) || s < t || s - t > 255 || max_palabras > 15 || min_palabras > 15) return std::nullopt;
  size_t lista = 0;
  while (lista < std::size(separadores_) && separadores_[lista] != nullptr &&
         (separadores_[lista] != separadores.data() || largos_de_separadores_[lista] != separadores.size()))
    ++lista;
  if (lista == std::size(separadores_)) return std::nullopt;
  if (separadores_[lista] == nullptr) {
    separadores_[lista] = separadores.data();
    largos_de_separadores_[lista] = separadores.size();
  }
  // Never 0, the mark of a free slot: the list's number counts from 1.
  return (uint64_t{t} << 28) | (uint64_t{s - t} << 20) | (uint64_t{max_palabras} << 16) |
         (uint64_t{min_palabras} << 12) | (uint64_t{forma} << 8) | (lista + 1);
}

namespace {

// The slot of a key: its bits mixed, since keys told apart by their title alone differ only
// in their high bits.
size_t lugar(uint64_t clave) noexcept {
  clave ^= clave >> 33;
  clave *= 0xFF51AFD7ED558CCDULL;
  clave ^= clave >> 33;
  clave *= 0xC4CEB9FE1A85EC53ULL;
  return static_cast<size_t>(clave ^ (clave >> 33));
}

}  // namespace

void MemoriaDeNombresTrasTratamiento::crecer() {
  std::vector<Ranura> viejas(ranuras_.size() * 2);
  viejas.swap(ranuras_);
  const size_t mascara = ranuras_.size() - 1;
  for (const Ranura& r : viejas) {
    if (r.clave == 0) continue;
    size_t k = lugar(r.clave) & mascara;
    while (ranuras_[k].clave != 0) k = (k + 1) & mascara;
    ranuras_[k] = r;
  }
}

size_t MemoriaDeNombresTrasTratamiento::hueco_de(uint64_t clave) const noexcept {
  const size_t mascara = ranuras_.size() - 1;
  size_t k = lugar(clave) & mascara;
  while (ranuras_[k].clave != 0 && ranuras_[k].clave != clave) k = (k + 1) & mascara;
  return k;
}

void MemoriaDeNombresTrasTratamiento::nombre_tras_tratamiento(size_t t, size_t s, size_t max_palabras,
                                                              size_t min_palabras,
                                                              std::span<const std::string_view> separadores,
                                                              bool forma_juridica_permitida, std::vector<Tramo>& tramos) {
  const std::optional<uint64_t> clave =
      clave_de(t, s, max_palabras, min_palabras, separadores, forma_juridica_permitida);
  if (!clave) {
    leer_nombre_tras_tratamiento(texto_, fichas_, t, s, max_palabras, min_palabras, separadores,
                                 forma_juridica_permitida, tramos, this);
    return;
  }
  if (2 * (ocupadas_ + 1) > ranuras_.size()) crecer();
  Ranura& r = ranuras_[hueco_de(*clave)];
  if (r.clave == 0) {
    const size_t antes = tramos.size();
    LecturaHecha hecha;
    leer_nombre_tras_tratamiento(texto_, fichas_, t, s, max_palabras, min_palabras, separadores,
                                 forma_juridica_permitida, tramos, this, &hecha);
    // A reading gives two spans at most; the token it reads the name from is at most four
    // past s.
    r = Ranura{*clave, static_cast<uint32_t>(leidos_.size()), static_cast<uint8_t>(tramos.size() - antes)};
    if (hecha.desde) {
      const size_t k = *hecha.desde;
      r.tras_enlaces = static_cast<uint8_t>(k - s + 1);
      if (hecha.nombre && hecha.nombre->first >= k && hecha.nombre->second >= hecha.nombre->first &&
          hecha.nombre->second - k < 254) {
        r.primera = static_cast<uint8_t>(hecha.nombre->first - k + 1);
        r.ultima = static_cast<uint8_t>(hecha.nombre->second - k + 1);
      }
    }
    ++ocupadas_;
    leidos_.insert(leidos_.end(), tramos.begin() + static_cast<std::ptrdiff_t>(antes), tramos.end());
    return;
  }
  tramos.insert(tramos.end(), leidos_.begin() + r.desde, leidos_.begin() + r.desde + r.cuantos);
}

void MemoriaDeNombresTrasTratamiento::nombre_tras_tratamiento_por_partes(size_t t, size_t s, size_t max_palabras,
                                                                         size_t min_palabras,
                                                                         std::span<const std::string_view> separadores,
                                                                         bool forma_juridica_permitida,
                                                                         std::vector<Tramo>& tramos) {
  // The passes of the languages read the name after a title with four words at most and
  // one at least: a reading with other limits after the same title takes from that one what
  // its limits change nothing of.
  const std::optional<uint64_t> clave_hermana =
      max_palabras != 4 || min_palabras != 1 ? clave_de(t, s, 4, 1, separadores, forma_juridica_permitida)
                                             : std::nullopt;
  if (clave_hermana) {
    const Ranura& r = ranuras_[hueco_de(*clave_hermana)];
    if (r.clave != 0) {
      LecturaHecha hermana;
      if (r.tras_enlaces != 0) hermana.desde = s + r.tras_enlaces - 1;
      if (r.primera != 0) hermana.nombre = std::pair{*hermana.desde + r.primera - 1, *hermana.desde + r.ultima - 1};
      hermana.tramos = std::span<const Tramo>(leidos_).subspan(r.desde, r.cuantos);
      leer_nombre_tras_tratamiento(texto_, fichas_, t, s, max_palabras, min_palabras, separadores,
                                   forma_juridica_permitida, tramos, this, nullptr, &hermana);
      return;
    }
  }
  leer_nombre_tras_tratamiento(texto_, fichas_, t, s, max_palabras, min_palabras, separadores,
                               forma_juridica_permitida, tramos, this);
}

std::optional<size_t> MemoriaDeNombresTrasTratamiento::enlaces_desde(size_t s) {
  if (s >= fichas_.size()) return tras_palabras_de_enlace(texto_, fichas_, s);
  if (enlaces_.empty()) enlaces_.resize(fichas_.size());
  uint8_t& leido = enlaces_[s];
  if (leido == 0) {
    // The token read is at most four past s.
    const std::optional<size_t> desde = tras_palabras_de_enlace(texto_, fichas_, s);
    leido = static_cast<uint8_t>(desde ? *desde - s + 2 : 1);
  }
  if (leido == 1) return std::nullopt;
  return s + leido - 2;
}

NombreEncontrado MemoriaDeNombresTrasTratamiento::nombre_con_forma_juridica(size_t k, size_t max_palabras,
                                                                            size_t min_palabras, bool forma,
                                                                            bool cruzar_linea) {
  if (k >= fichas_.size() || !clases_.de_nombre(k)) return {};
  // The passes read the name at k with other limits and other legal-form rules, which tell
  // their answers apart only after the rest of the test: that part is kept by how far past k
  // the run ends. Kept: the part's end past k, whether it found one, and the legal-form test
  // after that end once asked, with its answer; and the run itself, with the limit and line
  // rule it was read under (bits 16 to 23).
  constexpr uint32_t kSabido = uint32_t{1} << 31, kConFinal = uint32_t{1} << 30, kFormaSabida = uint32_t{1} << 29,
                     kConForma = uint32_t{1} << 28, kRachaSabida = uint32_t{1} << 23,
                     kRachaCruzando = uint32_t{1} << 22, kRachaContinua = uint32_t{1} << 21,
                     kRachaAlAlcance = uint32_t{1} << 20, kBitsDeLaRacha = uint32_t{0xFF} << 16;
  if (nombres_.empty()) nombres_.resize(fichas_.size());
  uint32_t& guardado = nombres_[k];
  const size_t mas = std::max<size_t>(max_palabras, 1) - 1;
  // A run that stopped short of its limit stops at the same token under a larger limit, and
  // under a smaller one than it took tokens, since it took no more name words than tokens:
  // the passes read the same name with limits of three and four words.
  const size_t leida_con = (guardado >> 16) & 0xF, tomadas = guardado & 0xFF;
  const bool racha_sabida =
      (guardado & kRachaSabida) != 0 && ((guardado & kRachaCruzando) != 0) == cruzar_linea &&
      (leida_con == mas || ((guardado & kRachaAlAlcance) == 0 && (mas > leida_con || tomadas < mas)));
  const RachaDeNombre racha =
      racha_sabida ? RachaDeNombre{k + tomadas, (guardado & kRachaContinua) != 0, (guardado & kRachaAlAlcance) != 0}
                   : extender_racha_de_nombre(texto_, fichas_, k, mas, clases_, cruzar_linea);
  if (racha.ultima - k > 255) return nombre_tras_racha(texto_, fichas_, k, racha, min_palabras, forma, &clases_);
  const uint32_t racha_leida = static_cast<uint32_t>(racha.ultima - k);
  if ((guardado & kSabido) == 0 || (guardado & 0xFF) != racha_leida) {
    const std::optional<size_t> e = final_del_nombre_tras_racha(texto_, fichas_, k, racha.ultima, &clases_);
    // A name's end lies within the run.
    guardado = kSabido | racha_leida | (e ? kConFinal | static_cast<uint32_t>(*e - k) << 8 : 0u);
  }
  guardado &= ~kBitsDeLaRacha;
  if (mas <= 0xF)
    guardado |= kRachaSabida | (cruzar_linea ? kRachaCruzando : 0u) | (racha.continua ? kRachaContinua : 0u) |
                (racha.al_alcance ? kRachaAlAlcance : 0u) | static_cast<uint32_t>(mas) << 16;
  NombreEncontrado n;
  n.continua = racha.continua;
  if ((guardado & kConFinal) == 0) return n;
  const size_t ultima = k + ((guardado >> 8) & 0xFF);
  if (ultima - k + 1 < min_palabras) return n;
  if (!forma) {
    if ((guardado & kFormaSabida) == 0)
      guardado |= kFormaSabida | (forma_juridica_tras_el_nombre(texto_, fichas_, ultima) ? kConForma : 0u);
    if ((guardado & kConForma) != 0) return n;
  }
  n.encontrado = true;
  n.primera = k;
  n.ultima = ultima;
  return n;
}

namespace {

struct EstadoDeNombresTrasTratamiento : PasadaDeLasReglas::EstadoDeLaPasada {
  explicit EstadoDeNombresTrasTratamiento(const PasadaDeLasReglas& p) : memoria(p) {}
  MemoriaDeNombresTrasTratamiento memoria;
};

}  // namespace

MemoriaDeNombresTrasTratamiento& memoria_de_nombres_tras_tratamiento(const PasadaDeLasReglas& pasada) {
  std::unique_ptr<PasadaDeLasReglas::EstadoDeLaPasada>& estado = pasada.nombres_tras_tratamiento;
  if (estado == nullptr) estado = std::make_unique<EstadoDeNombresTrasTratamiento>(pasada);
  return static_cast<EstadoDeNombresTrasTratamiento&>(*estado).memoria;
}

namespace {

FraseEncontrada nombre_tras_cierre_en(const ContextoDeFrases& contexto, size_t i, std::vector<Tramo>& tramos,
                                      MemoriaDeNombresTrasTratamiento* memoria) {
  const std::string_view texto = contexto.texto;
  const std::span<const TramoDePalabra> fichas = contexto.fichas;
  const TablaDeFrasesDeTokens& tabla = *contexto.tabla;
  const FraseEncontrada f = frase_desde_token_con_tratamientos(contexto, i);
  if (!f.encontrada) return f;
  const size_t s = f.siguiente;
  if (s < fichas.size() && rotulo_con_valor(texto, fichas[s].inicio)) return f;
  const std::span<const std::string_view> separadores =
      f.tipo() == 1 ? std::span<const std::string_view>(kTrasCierre) : std::span<const std::string_view>(kTrasCierreSinPunto);
  if (memoria != nullptr && memoria->es_de(texto, fichas))
    memoria->nombre_tras_tratamiento(i, s, 4, 1, separadores, false, tramos);
  else
    nombre_tras_tratamiento(texto, fichas, i, s, 4, 1, separadores, false, tramos);
  nombre_en_parrafo_aparte(texto, fichas, s, 4, tabla, tramos);
  return f;
}

}  // namespace

FraseEncontrada nombre_tras_frase_de_cierre(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                            const TablaDeFrasesDeTokens& tabla, std::vector<Tramo>& tramos,
                                            MemoriaDeNombresTrasTratamiento* memoria) {
  return nombre_tras_cierre_en({&tabla, texto, fichas}, i, tramos, memoria);
}

FraseEncontrada nombre_tras_frase_de_cierre(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                            const TablaFiltrada& tabla, std::vector<Tramo>& tramos,
                                            MemoriaDeNombresTrasTratamiento* memoria) {
  return nombre_tras_cierre_en({tabla.tabla, texto, fichas, &tabla.entradas}, i, tramos, memoria);
}

void nombre_en_parrafo_aparte(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t s,
                              size_t max_palabras, const TablaDeFrasesDeTokens& tabla, std::vector<Tramo>& tramos) {
  if (s == 0 || s >= fichas.size() || !hueco_de_parrafo_aparte(hueco_antes(texto, fichas, s))) return;
  if (frase_desde_token_con_tratamientos({&tabla, texto, fichas}, s).encontrada) return;
  if (es_abreviatura_conocida(ficha(texto, fichas, s))) return;
  const NombreEncontrado n = nombre_desde(texto, fichas, s, max_palabras, 1, true, nullptr);
  if (!n.encontrado) return;
  if (hay_forma_juridica_en_tokens(texto, fichas, n.primera, n.ultima) ||
      forma_juridica_tras_nombre(texto, fichas, n.ultima))
    return;
  const size_t fin = fichas[n.ultima].fin;
  if (!resto_de_linea_vacio(texto, fin) || linea_siguiente_en_minuscula(texto, fin)) return;
  tramos.push_back(tramo_de_persona_tras_saludo(texto, fichas, n.primera, n.ultima));
}

bool resto_de_linea_vacio(std::string_view texto, size_t posicion) noexcept {
  bool signo = false;
  for (size_t p = posicion, sig; p < texto.size(); p = sig) {
    const char32_t c = leer_caracter(texto, p, &sig);
    if (c == '\n') return true;
    if (es_espacio(c)) continue;
    if ((c == ',' || c == '.') && !signo) {
      signo = true;
      continue;
    }
    return false;
  }
  return true;
}

bool linea_siguiente_en_minuscula(std::string_view texto, size_t posicion) noexcept {
  const size_t salto = texto.find('\n', posicion);
  if (salto == std::string_view::npos) return false;
  for (size_t p = salto + 1, sig; p < texto.size(); p = sig) {
    const char32_t c = leer_caracter(texto, p, &sig);
    if (c == '\n') return false;
    if (es_espacio(c)) continue;
    return es_minuscula_ascii(c) || (c >= 0xAA && es_caracter_minuscula(c));
  }
  return false;
}

}  // namespace motor
