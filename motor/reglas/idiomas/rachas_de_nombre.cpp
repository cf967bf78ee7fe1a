#include "motor/reglas/idiomas/rachas_de_nombre.h"

#include <cstring>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/reglas/idiomas/frases_desde_token.h"
#include "motor/reglas/idiomas/lineas_y_formas_juridicas.h"
#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/reglas/reconocedores/acronimos.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The word lists are the text's own: their words are cut without the offset checks.
std::string_view ficha(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  return std::string_view(texto.data() + fichas[k].inicio, fichas[k].fin - fichas[k].inicio);
}

bool es_guion(char32_t c) noexcept { return c == U'-' || c == 0x2010 || c == 0x2011; }

// Whether the word begins, past its combining marks, with a small letter.
bool empieza_por_minuscula(std::string_view palabra) noexcept {
  for (size_t p = 0, sig; p < palabra.size(); p = sig) {
    const char32_t c = leer_caracter(palabra, p, &sig);
    if (es_marca(c)) continue;
    return es_minuscula_ascii(c) || (c >= 0xAA && es_caracter_minuscula(c));
  }
  return false;
}

// Asked of the first word of every name read; nearly every one opens a name, and the
// table's filter tells most of those before the bisection.
bool no_abre_nombre(std::string_view palabra) noexcept {
  const TablaDeHuellas& tabla = datos::huellas_que_no_abren_nombre;
  return huella_filtrada_en_tabla(tabla, filtro_de_la_tabla<datos::huellas_que_no_abren_nombre>(),
                                  huella_de_palabra_desde(tabla.inicio, palabra));
}

// The line-break rule: token k was acceptable, but a line break stands before it.
RachaDeNombre tras_salto_de_linea(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t ultima,
                                  size_t k, bool cruzar_linea) noexcept {
  const RachaDeNombre corta{ultima, false};
  const std::string_view hueco(texto.data() + fichas[ultima].fin, fichas[k].inicio - fichas[ultima].fin);
  if (hueco != "\n" && hueco != "\r\n") return corta;
  const std::string_view w = ficha(texto, fichas, k);
  if (es_palabra_comun(w) || no_abre_nombre(w)) return corta;
  if (k + 1 >= fichas.size()) return corta;
  if (!coincide_con_espacios_flexibles(hueco_tras_la_palabra(texto, fichas, k), " ")) return corta;
  if (!empieza_por_minuscula(ficha(texto, fichas, k + 1))) return corta;
  return cruzar_linea ? RachaDeNombre{k, false} : RachaDeNombre{ultima, true};
}

}  // namespace

bool es_palabra_de_nombre(std::string_view palabra) noexcept {
  // The first two open with a capital, the third with a byte from 0x80: a word that opens
  // with another ASCII byte, as most of the words after a name do, answers at once, and one
  // that opens with a capital is not asked the third.
  if (palabra.empty()) return false;
  const auto b = static_cast<unsigned char>(palabra[0]);
  if (b < 0x80) return b >= 'A' && b <= 'Z' && (es_palabra_capitalizada(palabra) || es_letra_mayuscula_sola(palabra));
  return es_palabra_capitalizada(palabra) || es_letra_mayuscula_sola(palabra) || es_escritura_sin_mayusculas(palabra);
}

bool es_palabra_capitalizada_o_inicial(std::string_view palabra) noexcept {
  return es_palabra_capitalizada(palabra) || es_letra_mayuscula_sola(palabra);
}

bool es_particula_de_nombre(std::string_view palabra) noexcept {
  return buscar_plegado_en_lista_velada(datos::particulas_de_nombre, palabra);
}

bool es_nombre_con_prefijo_y_guion(std::string_view palabra) noexcept {
  // A hyphen is "-", or a character read from a lead byte 0xE2, or an overlong form from
  // 0xF0 on: a word with none of those bytes is not decoded.
  bool puede_tener_guion = false;
  for (const char c : palabra) {
    const auto b = static_cast<unsigned char>(c);
    puede_tener_guion |= b == '-' || b == 0xE2 || b >= 0xF0;
  }
  if (!puede_tener_guion) return false;
  for (size_t p = 0, sig; p < palabra.size(); p = sig) {
    if (!es_guion(leer_caracter(palabra, p, &sig))) continue;
    return buscar_plegado_en_lista_velada(datos::prefijos_con_guion_de_nombre, palabra.substr(0, p)) &&
           es_palabra_capitalizada(palabra.substr(sig));
  }
  return false;
}

bool tokens_unidos_en_nombre(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept {
  if (es_hueco_simple(texto, fichas[i].fin, fichas[i + 1].inicio)) return true;
  static constexpr std::string_view kTrasInicial[] = {" ", ". ", ".  ", ".: ", ": ", ".- "};
  return es_letra_mayuscula_sola(ficha(texto, fichas, i)) && separador_antes_del_token(texto, fichas, i + 1, kTrasInicial);
}

namespace {

// The run extension, each token's words asked of `clases`: particula, de_nombre (the caller's
// predicate) and con_prefijo_y_guion of token k, whose text w is read once for all three.
template <typename Clases>
RachaDeNombre extender_con_clases(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t primera,
                                  size_t mas, Clases& clases, bool cruzar_linea) {
  if (mas == 0) return {primera, false, true};
  size_t ultima = primera, quedan = mas, presupuesto = 2 * mas + 2;
  for (;;) {
    const size_t k = ultima + 1;
    if (k >= fichas.size()) return {ultima, false};
    const std::string_view w = ficha(texto, fichas, k);
    const bool particula = clases.particula(k, w);
    bool palabra_de_nombre;
    if (clases.de_nombre(k, w)) {
      palabra_de_nombre = !particula;
    } else if (particula) {
      palabra_de_nombre = false;
    } else if (clases.con_prefijo_y_guion(k, w)) {
      palabra_de_nombre = true;
    } else {
      return {ultima, false};
    }
    if (!tokens_unidos_en_nombre(texto, fichas, ultima)) return tras_salto_de_linea(texto, fichas, ultima, k, cruzar_linea);
    --presupuesto;
    if (palabra_de_nombre) --quedan;
    ultima = k;
    if (quedan == 0 || presupuesto == 0) return {k, false, true};
  }
}

// The questions asked anew of each token, with the caller's predicate.
struct ClasesSinMemoria {
  PredicadoDePalabra predicado;
  bool particula(size_t, std::string_view w) const noexcept { return es_particula_de_nombre(w); }
  bool de_nombre(size_t, std::string_view w) const noexcept { return predicado(w); }
  bool con_prefijo_y_guion(size_t, std::string_view w) const noexcept { return es_nombre_con_prefijo_y_guion(w); }
};

// The same through the run's classes, which read the word only when they do not know it.
struct ClasesDeLaCorrida {
  ClasesDeNombrePorFicha& clases;
  bool particula(size_t k, std::string_view) const { return clases.particula(k); }
  bool de_nombre(size_t k, std::string_view) const { return clases.de_nombre(k); }
  bool con_prefijo_y_guion(size_t k, std::string_view) const { return clases.con_prefijo_y_guion(k); }
};

}  // namespace

RachaDeNombre extender_racha_de_nombre(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t primera,
                                       size_t mas, PredicadoDePalabra predicado, bool cruzar_linea) noexcept {
  ClasesSinMemoria sin_memoria{predicado};
  return extender_con_clases(texto, fichas, primera, mas, sin_memoria, cruzar_linea);
}

RachaDeNombre extender_racha_de_nombre(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t primera,
                                       size_t mas, ClasesDeNombrePorFicha& clases, bool cruzar_linea) {
  ClasesDeLaCorrida de_la_corrida{clases};
  return extender_con_clases(texto, fichas, primera, mas, de_la_corrida, cruzar_linea);
}

template <unsigned kCual>
bool ClasesDeNombrePorFicha::responder(size_t k) {
  const std::string_view w = ficha(texto_, fichas_, k);
  bool si;
  if constexpr (kCual == kParticula)
    si = es_particula_de_nombre(w);
  else if constexpr (kCual == kDeNombre)
    si = es_palabra_de_nombre(w);
  else if constexpr (kCual == kConPrefijoYGuion)
    si = es_nombre_con_prefijo_y_guion(w);
  else
    si = es_palabra_comun(w);
  clases_[k] = static_cast<uint8_t>(clases_[k] | (1u << kCual) | (si ? 2u << kCual : 0u));
  return si;
}
template bool ClasesDeNombrePorFicha::responder<ClasesDeNombrePorFicha::kParticula>(size_t);
template bool ClasesDeNombrePorFicha::responder<ClasesDeNombrePorFicha::kDeNombre>(size_t);
template bool ClasesDeNombrePorFicha::responder<ClasesDeNombrePorFicha::kConPrefijoYGuion>(size_t);
template bool ClasesDeNombrePorFicha::responder<ClasesDeNombrePorFicha::kComun>(size_t);

namespace {

// `recortar_final_de_racha`, the particle test through the run's classes when given: the
// run's extension has asked it of every token past its first.
std::optional<size_t> recortar_con_clases(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                          size_t ultima, size_t primera, ClasesDeNombrePorFicha* clases) {
  for (size_t k = ultima + 1; k-- > primera;)
    if (!es_letra_mayuscula_sola(ficha(texto, fichas, k)) && !es_ficha_particula(texto, fichas, k, clases)) return k;
  return std::nullopt;
}

}  // namespace

std::optional<size_t> recortar_final_de_racha(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                              size_t ultima, size_t primera) noexcept {
  return recortar_con_clases(texto, fichas, ultima, primera, nullptr);
}

bool empieza_una_direccion(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  const size_t n = fichas.size();
  if (k + 1 >= n) return false;
  // The number stands two to six tokens on, whichever particles come between: with none
  // there, the street-word lookup cannot lead anywhere.
  bool hay_numero = false;
  for (size_t j = k + 2; j < n && j <= k + 6 && !hay_numero; ++j) hay_numero = son_cifras_ascii(ficha(texto, fichas, j));
  if (!hay_numero || !primera_palabra_en_tabla(ficha(texto, fichas, k))) return false;
  size_t m = k;
  if (es_particula_de_nombre(ficha(texto, fichas, k + 1))) {
    if (k + 2 >= n) return false;
    m = k + 1;
    if (es_particula_de_nombre(ficha(texto, fichas, k + 2))) {
      if (k + 3 >= n) return false;
      m = k + 2;
    }
  }
  if (m + 1 >= n || !es_palabra_capitalizada(ficha(texto, fichas, m + 1))) return false;
  if (n - 1 < m + 2) return false;
  const size_t hasta = std::min(m + 4, n - 1);
  for (size_t j = m + 2; j <= hasta; ++j)
    if (son_cifras_ascii(ficha(texto, fichas, j))) return true;
  return false;
}

bool es_simbolo_no_ascii(char32_t c) noexcept {
  if (c < 0xA0 || es_letra(c) || es_digito(c) || es_espacio(c)) return false;
  static constexpr char32_t kPuntuacion[] = {0x00AB, 0x00BB, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026, 0x00B7,
                                             0x00BF, 0x00A1, 0x060C, 0x061B, 0x061F, 0x06D4, 0x0964, 0x0965,
                                             0xFF0C, 0xFF01, 0xFF1F, 0xFF1A, 0xFF1B, 0xFF08, 0xFF09, 0x300C,
                                             0x300D, 0x300E, 0x300F, 0x2013, 0x2014, 0x3001, 0x3002};
  for (const char32_t p : kPuntuacion)
    if (c == p) return false;
  return true;
}

bool palabra_que_corta_nombre(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t inicio,
                              size_t k) noexcept {
  if (es_palabra_comun(ficha(texto, fichas, k))) return true;
  return k == inicio && primera_no_comun_que_corta_nombre(texto, fichas, k);
}

bool primera_no_comun_que_corta_nombre(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                       size_t k) noexcept {
  const std::string_view w = ficha(texto, fichas, k);
  if (no_abre_nombre(w)) return true;
  // A hyphenated lower-case piece right before a brace or an arrow is code, not a name. A
  // word with no hyphen between its first and last bytes has none: it is searched at once.
  if (w.size() < 3 || std::memchr(w.data() + 1, '-', w.size() - 2) == nullptr) return false;
  const size_t guion = w.rfind('-');
  if (guion == std::string_view::npos || guion == 0 || guion + 1 >= w.size()) return false;
  if (!empieza_por_minuscula(w.substr(guion + 1))) return false;
  const size_t tras = fichas[k].fin;
  if (tras >= texto.size()) return false;
  const char c = texto[tras];
  return c == '>' || c == '~' || c == '^' || c == '{' || c == '}' || c == '\\';
}

bool es_nombre_propio_pleno(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  const std::string_view w = ficha(texto, fichas, k);
  return es_palabra_capitalizada(w) && !es_letra_mayuscula_sola(w) &&
         !buscar_plegado_en_lista_velada(datos::mayusculas_que_no_son_nombre, w) && !es_particula_de_nombre(w);
}

bool hay_nombre_propio_pleno(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t a,
                             size_t b) noexcept {
  for (size_t k = a; k <= b; ++k)
    if (es_nombre_propio_pleno(texto, fichas, k)) return true;
  return false;
}

bool token_es_forma_juridica(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t base,
                             size_t k) noexcept {
  if (base + k >= fichas.size()) return false;
  const std::string_view w = ficha(texto, fichas, base + k);
  // The test keeps a word's ASCII letters: every legal form it knows opens with s, c, l, p or
  // i, so a word whose first byte is another ASCII letter is none; and with sl, sa, sc, cb,
  // lt, li, pt or in, so a word whose first two bytes are ASCII letters of another pair is
  // none either, as most capitalised words after a name are.
  const auto b = w.empty() ? 0u : static_cast<unsigned char>(w[0]);
  if (es_letra_ascii(b)) {
    const char c = a_minuscula_ascii(static_cast<char>(b));
    if (c != 's' && c != 'c' && c != 'l' && c != 'p' && c != 'i') return false;
    if (w.size() >= 2 && es_letra_ascii(static_cast<unsigned char>(w[1]))) {
      const char d = a_minuscula_ascii(w[1]);
      const bool par_de_forma = c == 's' ? d == 'l' || d == 'a' || d == 'c'
                                : c == 'l' ? d == 't' || d == 'i'
                                : c == 'c' ? d == 'b'
                                : c == 'p' ? d == 't'
                                           : d == 'n';
      if (!par_de_forma) return false;
    }
  }
  return es_forma_juridica(w);
}

NombreEncontrado nombre_con_forma_juridica(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                           size_t inicio, size_t max_palabras, size_t min_palabras,
                                           bool forma_juridica_permitida, bool cruzar_linea) noexcept {
  if (inicio >= fichas.size() || !es_palabra_de_nombre(ficha(texto, fichas, inicio))) return {};
  const RachaDeNombre racha = extender_racha_de_nombre(texto, fichas, inicio, std::max<size_t>(max_palabras, 1) - 1,
                                                       es_palabra_de_nombre, cruzar_linea);
  return nombre_tras_racha(texto, fichas, inicio, racha, min_palabras, forma_juridica_permitida);
}

bool es_ficha_comun(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k,
                    ClasesDeNombrePorFicha* comunes) {
  return comunes != nullptr ? comunes->es_comun(k) : es_palabra_comun(ficha(texto, fichas, k));
}

bool es_ficha_particula(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k,
                        ClasesDeNombrePorFicha* comunes) {
  return comunes != nullptr ? comunes->particula(k) : es_particula_de_nombre(ficha(texto, fichas, k));
}

bool es_ficha_con_prefijo_y_guion(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k,
                                  ClasesDeNombrePorFicha* comunes) {
  return comunes != nullptr ? comunes->con_prefijo_y_guion(k) : es_nombre_con_prefijo_y_guion(ficha(texto, fichas, k));
}

namespace {

// Where the name from token s with the run that ends at token `ultima` ends, or none when it
// is turned away, before the legal-form test: turned away too where it holds fewer than
// `min_palabras` tokens, which is then asked before the common-word tests.
std::optional<size_t> final_con_minimo(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t s,
                                       size_t ultima, size_t min_palabras, ClasesDeNombrePorFicha* comunes) {
  std::optional<size_t> recortada = recortar_con_clases(texto, fichas, ultima, s, comunes);
  if (!recortada) return std::nullopt;
  size_t e = *recortada;
  for (size_t k = s + 1; k <= e; ++k) {
    if (empieza_una_direccion(texto, fichas, k)) {
      e = k - 1;
      break;
    }
  }
  // A word of a script without capitals opens with a byte from 0x80: one that opens with an
  // ASCII byte, as nearly every name does, is none, told without the call.
  bool sin_mayusculas = false;
  for (size_t k = s; k <= e && !sin_mayusculas; ++k)
    sin_mayusculas = fichas[k].fin > fichas[k].inicio && static_cast<unsigned char>(texto[fichas[k].inicio]) >= 0x80 &&
                     es_escritura_sin_mayusculas(ficha(texto, fichas, k));
  if (sin_mayusculas) {
    size_t antes = 0, despues = 0;
    if (fichas[s].inicio > 0 && es_simbolo_no_ascii(leer_caracter_anterior(texto, fichas[s].inicio, &antes)))
      return std::nullopt;
    if (fichas[e].fin < texto.size() && es_simbolo_no_ascii(leer_caracter(texto, fichas[e].fin, &despues)))
      return std::nullopt;
  }
  if (e - s + 1 < min_palabras) return std::nullopt;
  for (size_t k = s; k <= e; ++k) {
    // palabra_que_corta_nombre, its common-word test through `comunes`.
    if (!es_ficha_comun(texto, fichas, k, comunes) && !(k == s && primera_no_comun_que_corta_nombre(texto, fichas, k)))
      continue;
    if (k == s) return std::nullopt;
    recortada = recortar_con_clases(texto, fichas, k - 1, s, comunes);
    if (!recortada) return std::nullopt;
    e = *recortada;
    if (e - s + 1 < min_palabras || !hay_nombre_propio_pleno(texto, fichas, s, e)) return std::nullopt;
    break;
  }
  return e;
}

}  // namespace

bool forma_juridica_tras_el_nombre(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                   size_t ultima) noexcept {
  for (size_t k = 1; k <= 3; ++k)
    if (token_es_forma_juridica(texto, fichas, ultima, k)) return true;
  return false;
}

NombreEncontrado nombre_tras_racha(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t inicio,
                                   RachaDeNombre racha, size_t min_palabras, bool forma_juridica_permitida,
                                   ClasesDeNombrePorFicha* comunes) {
  NombreEncontrado r;
  r.continua = racha.continua;
  const std::optional<size_t> e = final_con_minimo(texto, fichas, inicio, racha.ultima, min_palabras, comunes);
  if (!e || (!forma_juridica_permitida && forma_juridica_tras_el_nombre(texto, fichas, *e))) return r;
  r.encontrado = true;
  r.primera = inicio;
  r.ultima = *e;
  return r;
}

std::optional<size_t> final_del_nombre_tras_racha(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                  size_t inicio, size_t ultima, ClasesDeNombrePorFicha* comunes) {
  return final_con_minimo(texto, fichas, inicio, ultima, 0, comunes);
}

}  // namespace motor
