/*
 * Reads honorifics and names off the text's word tokens and answers with token indices or byte
 * offsets. The title probe tries the phrase table before the abbreviations, and the name search
 * refuses to start on a token the abbreviation test accepts, so "Mme Martin" gives no name from
 * token 0. What joins two words is read from the text between their tokens. A failed search is a
 * default result, whose index means nothing while `encontrado` is false.
 */
#include "motor/reglas/idiomas/nombres_del_pase_frances.h"

#include <string>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/reglas/idiomas/lineas_y_formas_juridicas.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The word lists are the text's own: their words are cut without the offset checks.
std::string_view ficha(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  return std::string_view(texto.data() + fichas[k].inicio, fichas[k].fin - fichas[k].inicio);
}

bool es_minuscula(char32_t c) noexcept { return es_minuscula_ascii(c) || (c >= 0x80 && es_caracter_minuscula(c)); }
bool es_mayuscula(char32_t c) noexcept { return es_mayuscula_ascii(c) || (c >= 0x80 && es_caracter_mayuscula(c)); }

}  // namespace

// The token ends before its closing full stop, so the stop is looked for in the text at the
// token's end. In "Mme. Martin" the token ends at 3, the stop is there and `fin` is 4; in "Mme
// Martin" `fin` stays 3.
TratamientoAbreviado tratamiento_abreviado_frances(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                   size_t i) {
  if (i >= fichas.size()) return {};
  const std::string_view w = ficha(texto, fichas, i);
  if (w.empty() || (w[0] != 'D' && w[0] != 'M' && w[0] != 'P')) return {};
  const size_t fin = fichas[i].fin;
  const bool punto = fin < texto.size() && texto[fin] == '.';
  if (buscar_en_lista_velada(datos::tratamientos_con_punto_fr, w)) return punto ? TratamientoAbreviado{true, fin + 1} : TratamientoAbreviado{};
  if (buscar_en_lista_velada(datos::tratamientos_de_punto_opcional_fr, w)) return {true, punto ? fin + 1 : fin};
  return {};
}

TituloEnToken tratamiento_frances_en_token(const ContextoDeFrases& contexto, size_t i) {
  if (const auto siguiente = probar_frase_desde_token(contexto, i)) return {true, *siguiente};
  const TratamientoAbreviado t = tratamiento_abreviado_frances(contexto.texto, contexto.fichas, i);
  if (!t.encontrado) return {};
  // The next token must start at or after the honorific's end, stop included: in "M. Dupont" that
  // end is 2 and token 1 starts at 3. An honorific that closes the text has no such token and is
  // no title.
  for (size_t k = i + 1; k < contexto.fichas.size(); ++k)
    if (contexto.fichas[k].inicio >= t.fin) return {true, k};
  return {};
}

// Digits and signs pass after the first character, since only small letters are refused: "A320"
// counts four characters and is accepted, "DUPoNT" fails at the "o", and "A" alone is too short.
bool es_capitalizada_o_en_mayusculas(std::string_view palabra) noexcept {
  if (es_palabra_capitalizada(palabra)) return true;
  size_t caracteres = 0;
  for (size_t p = 0; p < palabra.size();) {
    const char32_t c = leer_caracter(palabra, p, &p);
    if (caracteres == 0 && !es_mayuscula(c)) return false;
    if (es_minuscula(c)) return false;
    ++caracteres;
  }
  return caracteres >= 2;
}

bool es_palabra_en_mayusculas_admitida(std::string_view palabra) {
  size_t letras = 0;
  for (size_t p = 0; p < palabra.size();) {
    const char32_t c = leer_caracter(palabra, p, &p);
    // Combining marks are passed over without being counted, so an accent written as its own
    // character neither refuses the word nor helps it reach two letters.
    if (es_marca(c) || c == U'\'' || c == U'-' || c == 0xB7 || c == 0x2019) continue;
    if (es_mayuscula_ascii(c)) {
      ++letras;
    } else if (c >= 0x80 && es_letra(c)) {
      if (!es_caracter_mayuscula(c)) return false;
      ++letras;
    } else {
      // Digits and full stops end here, which makes this test stricter than the one above: "A320"
      // and "M.DUPONT" are refused.
      return false;
    }
  }
  return letras >= 2 && !palabra_en_tabla(datos::huellas_de_mayusculas_no_nombres_fr, palabra);
}

namespace {

bool es_particula_francesa(std::string_view w) noexcept {
  return buscar_plegado_en_lista_velada(datos::particulas_de_nombre_fr, w);
}

bool palabra_de_nombre_frances(std::string_view w) {
  return (es_palabra_capitalizada(w) || es_palabra_en_mayusculas_admitida(w)) && !es_palabra_comun(w);
}

}  // namespace

NombreDesdeToken nombre_frances_desde_token(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t s,
                                            bool particulas_primero, bool salto_permitido) {
  const auto hueco_bien = [&](size_t k) {  // the gap between tokens k and k + 1
    const std::string_view h = hueco_entre_palabras(texto, fichas[k], fichas[k + 1]);
    // Callers make sure that token k + 1 exists before asking. Two spaces are no join, so "Jean
    // Dupont" gives "Jean".
    return coincide_con_espacios_flexibles(h, " ") || (salto_permitido && (h == "\n" || h == "\r\n"));
  };
  if (s >= fichas.size()) return {};
  size_t f = s;
  if (particulas_primero) {
    for (int pasadas = 0; pasadas < 2 && es_particula_francesa(ficha(texto, fichas, f)); ++pasadas) {
      // A particle needs a word after it: "de" at the end of the list gives no name.
      if (f + 1 >= fichas.size() || !hueco_bien(f)) return {};
      ++f;
    }
  }
  if (tratamiento_abreviado_frances(texto, fichas, f).encontrado || !palabra_de_nombre_frances(ficha(texto, fichas, f)))
    return {};
  // `actual` moves over particles too, `ultima` only over name words, so particles that lead to no
  // name word are left out: "Dupont de la rue" ends at "Dupont".
  size_t ultima = f, actual = f;
  // Only name words count towards the four; particles between them are free. "Jean Pierre Marie
  // Louis Dupont" therefore stops at "Louis".
  for (size_t palabras = 1; palabras < 4;) {
    const size_t k = actual + 1;
    if (k >= fichas.size() || !hueco_bien(actual)) break;
    if (es_particula_francesa(ficha(texto, fichas, k))) {
      actual = k;
      continue;
    }
    if (!palabra_de_nombre_frances(ficha(texto, fichas, k))) break;
    ultima = actual = k;
    ++palabras;
  }
  return {true, ultima};
}

namespace {

constexpr size_t kParticulasAntesDelNombre = 3;

bool empieza_por_minuscula(std::string_view w) noexcept {
  if (w.empty()) return false;
  size_t sig = 0;
  return es_minuscula(leer_caracter(w, 0, &sig));
}

// Whether the words from token g (at most four) open with a legal form as it is written.
bool abre_forma_juridica(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t g) {
  // The subtraction needs a non-empty list, which the caller grants by checking g first. Near the
  // end of the list fewer than four words are read.
  const size_t ultima = std::min(g + 3, fichas.size() - 1);
  const std::vector<SegmentoNormalizado> segmentos =
      segmentos_normalizados(tramo_del_texto(texto, fichas[g].inicio, fichas[ultima].fin));
  if (segmentos.empty()) return false;
  std::vector<std::string_view> claves;
  claves.reserve(segmentos.size());
  for (const SegmentoNormalizado& s : segmentos) claves.emplace_back(s.palabra);
  const FrasesEnLosExtremos r = buscar_en_tabla_fija(claves, 0);
  const size_t largo = std::max(r.al_principio ? r.largo_al_principio : 0, r.al_final ? r.largo_al_final : 0);
  if (largo == 0) return false;
  // A form of two or more words is enough by itself; a single word must also pass the spelling
  // check below.
  if (largo >= 2) return true;
  // Segment offsets count from the start of token g, so the written form is cut from that same
  // stretch and not from the whole text.
  const std::string_view escrito = tramo_del_texto(texto, fichas[g].inicio, fichas[ultima].fin)
                                       .substr(segmentos[0].inicio, segmentos[0].fin - segmentos[0].inicio);
  return forma_juridica_bien_escrita(escrito, segmentos[0].palabra);
}

}  // namespace

// On success `ultima` holds the token where the name starts, not its last word. In "de la
// Fontaine" two particles are passed and the answer is 2. Any small-letter word that is no
// particle ends the search with no result, as in "dans Paris".
NombreDesdeToken inicio_de_nombre_tras_particulas(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                  size_t s) {
  size_t g = s;
  size_t pasadas = 0;
  while (pasadas < kParticulasAntesDelNombre && g < fichas.size()) {
    const std::string_view w = ficha(texto, fichas, g);
    if (!empieza_por_minuscula(w)) break;
    if (g + 1 >= fichas.size()) return {};
    const std::string_view hueco = hueco_entre_palabras(texto, fichas[g], fichas[g + 1]);
    // An elided particle is a token of its own with the apostrophe in the gap. Other particles
    // need exactly one plain space, so a no-break space after "de" gives nothing.
    const bool elidida = (w == "d" || w == "l") && (hueco == "'" || hueco == "\u2019");
    const bool particula = hueco == " " && (buscar_plegado_en_lista_velada(datos::particulas_de_nombre, w) ||
                                            buscar_plegado_en_lista_velada(datos::particulas_tras_palabra_de_calle, w));
    if (!elidida && !particula) return {};
    ++g;
    ++pasadas;
  }
  // Without a particle there is nothing to report, even when token s itself could open a name.
  if (pasadas == 0 || g >= fichas.size()) return {};
  const std::string_view w = ficha(texto, fichas, g);
  if (!es_palabra_capitalizada(w) && !es_letra_mayuscula_sola(w)) return {};
  if (es_palabra_comun(w) || es_palabra_comun_indexada(w)) return {};
  const std::string plegada = plegar_a_palabras_recortado(w);
  const std::string_view una[] = {plegada};
  if (lista_excluida_contiene(una)) return {};
  if (abre_forma_juridica(texto, fichas, g)) return {};
  return {true, g};
}

bool sigue_dos_puntos_tras_blancos(std::string_view texto, size_t posicion) noexcept {
  // A position past the end is brought back to the end, where the answer is false.
  size_t p = std::min(posicion, texto.size());
  while (p < texto.size()) {
    size_t sig = 0;
    const char32_t c = leer_caracter(texto, p, &sig);
    if (!es_espacio(c)) return c == U':';
    p = sig;
  }
  return false;
}

}  // namespace motor
