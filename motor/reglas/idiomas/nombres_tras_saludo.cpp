/*
 * Tries salutation phrases, plain or veiled, at one token and turns the name after the matching
 * phrase into a person span. Both entry points make the same opening test and hand a match to the
 * same closing steps; they differ only in how they obtain the words of a phrase. What passes
 * between the steps is token indexes: the phrase match gives the index after it, and the name run
 * gives its first and last token. The first phrase that matches settles the token, and a name
 * refused later leaves the output vector untouched.
 */
#include "motor/reglas/idiomas/nombres_tras_saludo.h"

#include "motor/comun/utf8.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/idiomas/frases_desde_token.h"
#include "motor/reglas/idiomas/posicion_en_la_linea.h"
#include "motor/reglas/idiomas/utilidades_de_los_pases.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The first two tests, made before any phrase is looked at.
bool puede_abrir_saludo(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                        std::span<const char32_t> iniciales) noexcept {
  if (i >= fichas.size() || fichas[i].fin == fichas[i].inicio) return false;
  size_t sig = 0;
  // The character is decoded whole, so an initial past ASCII can match, and folded because
  // `iniciales` holds folded characters. The guard above ensures there is a character to read.
  const char32_t c = plegar_caracter(leer_caracter(texto, fichas[i].inicio, &sig));
  bool inicial = false;
  for (const char32_t x : iniciales) inicial = inicial || x == c;
  return inicial && al_principio_de_linea(texto, fichas[i].inicio);
}

// Steps 4 to 10, once a phrase matched and token s follows it.
void nombre_tras_la_frase(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t s, bool plural,
                          bool estricto, std::vector<Tramo>& tramos) {
  static constexpr std::string_view kSeparadores[] = {" ", ", "};
  // `s` equals the token count when the phrase ends the text, so the bound is tested before the
  // separator is read.
  if (s >= fichas.size() || !separador_antes_del_token(texto, fichas, s, kSeparadores)) return;
  const size_t tras = fichas[s].fin;
  // A straight or typographic (U+2019) apostrophe right after the token switches off the title
  // test below, so a token that is also a title can still open a name there.
  const bool apostrofo = texto.substr(tras).starts_with('\'') || texto.substr(tras).starts_with("\xE2\x80\x99");
  if (!apostrofo && es_abreviatura_conocida(texto_de_la_palabra(texto, fichas[s]))) return;
  const NombreEncontrado n = nombre_tras_saludo_en_linea(texto, fichas, s);
  if (!n.encontrado) return;
  // The name run may itself take in a legal form, so the tokens inside the run are tested as well
  // as those after it.
  if (hay_forma_juridica_en_tokens(texto, fichas, n.primera, n.ultima) ||
      forma_juridica_tras_nombre(texto, fichas, n.ultima))
    return;
  // With the strict flag, a plural salutation needs a name of at least two words: after
  // "Estimados", "Ana López" can stand but "López" alone is dropped.
  if (estricto && plural && n.primera == n.ultima) return;
  if (!final_de_nombre_aceptable(texto, fichas[n.ultima].fin, estricto)) return;
  tramos.push_back(tramo_de_persona_tras_saludo(texto, fichas, n.primera, n.ultima));
}

bool es_importe_al_principio(std::string_view linea) noexcept {
  // REQUIRES a non-empty line, since `front()` is read at once; the caller passes only trimmed
  // lines that are not blank.
  const char c = linea.front();
  if (es_cifra_ascii(static_cast<unsigned char>(c)) || c == '$' || c == '(' || c == '+' || c == '-') return true;
  // The UTF-8 bytes of the pound and euro signs.
  if (linea.starts_with("\xC2\xA3") || linea.starts_with("\xE2\x82\xAC")) return true;
  // A currency code and a number: "EUR 1.200".
  return linea.size() > 4 && son_mayusculas_ascii(linea.substr(0, 3)) && es_espacio(static_cast<unsigned char>(linea[3])) &&
         [&] {
           // Index 4 exists because the size was tested first. In "EUR 1.200" index 3 is the space
           // and index 4 the digit 1; further spaces before the digit are skipped.
           size_t p = 4;
           while (p < linea.size() && es_espacio(static_cast<unsigned char>(linea[p]))) ++p;
           return p < linea.size() && es_cifra_ascii(static_cast<unsigned char>(linea[p]));
         }();
}

// After "Name:" with the strict flag: the rest of the line blank, and the next non-blank
// line no amount.
bool dos_puntos_estrictos(std::string_view texto, size_t p) noexcept {
  size_t salto = texto.find('\n', p);
  const std::string_view resto = texto.substr(p, (salto == std::string_view::npos ? texto.size() : salto) - p);
  if (!recortar_espacios(resto).empty()) return false;
  // Blank lines are passed over and the first line with text decides: "Ana:", an empty line and
  // then "$50" is refused.
  while (salto != std::string_view::npos) {
    const size_t desde = salto + 1;
    salto = texto.find('\n', desde);
    const std::string_view linea =
        recortar_espacios(texto.substr(desde, (salto == std::string_view::npos ? texto.size() : salto) - desde));
    if (!linea.empty()) return !es_importe_al_principio(linea);
  }
  // Nothing but blanks follows the colon up to the end of the text, so there is no amount to
  // refuse the name for.
  return true;
}

}  // namespace

bool es_abreviatura_conocida(std::string_view palabra) noexcept {
  return palabra_en_tabla(datos::huellas_de_tratamientos, palabra);
}

std::pair<bool, size_t> frase_en_tokens(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                        size_t primero, FraseDeSaludo palabras) noexcept {
  for (size_t k = 0; k < palabras.size(); ++k) {
    const size_t t = primero + k;
    if (t >= fichas.size() || !se_pliega_a_clave(texto_de_la_palabra(texto, fichas[t]), palabras[k])) return {false, 0};
    // Only gaps between the phrase's own words are tested; what stands before its first word is
    // the caller's concern. A two-word phrase matched at token 5 returns 7.
    if (k > 0 && !es_hueco_simple(texto, fichas[t - 1].fin, fichas[t].inicio)) return {false, 0};
  }
  return {true, primero + palabras.size()};
}

NombreEncontrado nombre_tras_saludo_en_linea(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                             size_t inicio) noexcept {
  const NombreEncontrado n = nombre_con_forma_juridica(texto, fichas, inicio, 4, 1, true, false);
  // The second reading, which may cross the line break, is made only when the first reports that
  // the run goes on and the line is running text. If it finds nothing, the first result stands.
  if (n.continua && inicio < fichas.size() && dentro_de_linea_de_texto_corrido(texto, fichas[inicio].inicio)) {
    const NombreEncontrado cruzado = nombre_con_forma_juridica(texto, fichas, inicio, 4, 1, true, true);
    if (cruzado.encontrado) return cruzado;
  }
  return n;
}

bool hay_forma_juridica_en_tokens(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t a,
                                  size_t b) noexcept {
  for (size_t k = a; k <= b && k < fichas.size(); ++k)
    if (es_forma_juridica(texto_de_la_palabra(texto, fichas[k]))) return true;
  return false;
}

bool forma_juridica_tras_nombre(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t b) noexcept {
  // The word is tested before the gap in front of it, so a legal form that opens the next line
  // still counts, while the tokens after it are not reached.
  for (size_t k = b + 1; k <= b + 3 && k < fichas.size(); ++k) {
    if (es_forma_juridica(texto_de_la_palabra(texto, fichas[k]))) return true;
    if (contiene_byte('\n', hueco_entre_palabras(texto, fichas[k - 1], fichas[k]))) return false;
  }
  return false;
}

bool final_de_nombre_aceptable(std::string_view texto, size_t posicion, bool estricto) noexcept {
  // A name that ends the text passes only without the strict flag.
  if (posicion >= texto.size()) return !estricto;
  const char c = texto[posicion];
  if (c == '\n' || c == '!' || c == '.' || c == ';' || c == '?' || c == ',') return true;
  if (c == ':') return !estricto || dos_puntos_estrictos(texto, posicion + 1);
  size_t sig = 0;
  if (!es_espacio(leer_caracter(texto, posicion, &sig))) return false;
  // Past a blank, the rest of the line must be blank too: "John came" is refused in both modes,
  // and a name with only trailing blanks passes only in the loose one.
  for (size_t p = posicion; p < texto.size(); p = sig) {
    const char32_t x = leer_caracter(texto, p, &sig);
    if (x == '\n') break;
    if (!es_espacio(x)) return false;
  }
  return !estricto;
}

Tramo tramo_de_persona_tras_saludo(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t a,
                                   size_t b) noexcept {
  const size_t inicio = fichas[a].inicio, fin = fichas[b].fin;
  // A line feed can lie inside the span because the name run may cross a line break.
  const bool salto = contiene_byte('\n', tramo_del_texto(texto, inicio, fin));
  return Tramo{inicio, fin, categoria::kPersona, 1, static_cast<uint8_t>(salto ? 1 : 0)};
}

void nombre_tras_saludo(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                        std::span<const FraseDeSaludo> frases, std::span<const char32_t> iniciales, bool estricto,
                        std::vector<Tramo>& tramos) {
  if (!puede_abrir_saludo(texto, fichas, i, iniciales)) return;
  for (const FraseDeSaludo frase : frases) {
    const auto [casa, siguiente] = frase_en_tokens(texto, fichas, i, frase);
    if (!casa) continue;
    // Plural is judged by the last letter of the phrase's first word: "estimados" counts,
    // "estimada" does not. An empty phrase has no first word to read, hence the guard.
    const bool plural = !frase.empty() && frase.front().ends_with('s');
    nombre_tras_la_frase(texto, fichas, siguiente, plural, estricto, tramos);
    // Later phrases are not tried even when the name was refused, so the order of `frases` matters
    // when one phrase begins with another.
    return;
  }
}

void nombre_tras_saludo_de_lista_velada(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                        const ListaVelada& frases, bool estricto,
                                        std::span<const char32_t> iniciales, std::vector<Tramo>& tramos) {
  if (!puede_abrir_saludo(texto, fichas, i, iniciales)) return;
  // The index and the plural flag are copied out of the callback because the unveiled entry lasts
  // only for its own comparison.
  size_t siguiente = 0;
  bool plural = false;
  const bool casa = alguna_entrada_velada(frases, [&](std::string_view entrada) {
    std::string_view palabras[8];
    size_t n = 0;
    // At most eight words are split off; a longer entry is compared by its first eight. "sehr
    // geehrter" has its space at 4, so the second word starts at 5.
    for (size_t desde = 0; n < 8;) {
      const size_t espacio = entrada.find(' ', desde);
      palabras[n++] = entrada.substr(desde, espacio == std::string_view::npos ? std::string_view::npos : espacio - desde);
      if (espacio == std::string_view::npos) break;
      desde = espacio + 1;
    }
    const auto [si, tras] = frase_en_tokens(texto, fichas, i, FraseDeSaludo(palabras, n));
    if (si) {
      siguiente = tras;
      plural = palabras[0].ends_with('s');
    }
    return si;
  });
  if (casa) nombre_tras_la_frase(texto, fichas, siguiente, plural, estricto, tramos);
}

bool empieza_frase_de_lista(const ListaVelada& frases, std::string_view palabra) {
  if (!palabra.empty()) {
    // Setting bit 0x20 lowers an ASCII letter, so "D" and "d" both give bit 3 of the mask. For
    // other bytes the value may be too large to shift by, so the letter test must stay ahead of
    // the shift.
    const unsigned letra = (static_cast<unsigned char>(palabra[0]) | 0x20u) - 'a';
    if (es_letra_ascii(static_cast<unsigned char>(palabra[0])) && ((frases.iniciales >> letra) & 1u) == 0) return false;
  }
  return alguna_entrada_velada(frases, [&](std::string_view entrada) {
    // For a one-word entry `find` gives npos and `substr` keeps the whole entry.
    return igual_plegado(palabra, entrada.substr(0, entrada.find(' ')));
  });
}

bool empieza_frase_de_lista(std::span<const FraseDeSaludo> frases, std::string_view palabra) noexcept {
  for (const FraseDeSaludo f : frases)
    if (!f.empty() && igual_plegado(palabra, f.front())) return true;
  return false;
}

}  // namespace motor
