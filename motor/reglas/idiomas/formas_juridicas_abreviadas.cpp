/*
 * Recognises one token as an abbreviated legal form and finds where the company name before it
 * begins. forma_juridica_abreviada filters token i by length, letters, case rule and separator,
 * then hands token i - 1 to inicio_de_nombre_ante_forma. That search tries capitalised words with
 * particles first, and turns to runs of acronyms only when these give nothing and the form is all
 * in capitals. Names grow backwards from their last token, and max_tokens bounds the name without
 * counting the form. No state is kept between calls; a call appends at most one span to tramos.
 */
#include "motor/reglas/idiomas/formas_juridicas_abreviadas.h"

#include <algorithm>

#include "motor/comun/utf8.h"
#include "motor/datos/codigos_de_categoria.h"
#include "motor/datos/listas_veladas.h"
#include "motor/reglas/idiomas/frases_desde_token.h"
#include "motor/reglas/idiomas/rachas_de_mayusculas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// Counts the bytes of the whole token, full stops included, so it also bounds the letter buffer in
// forma_juridica_abreviada.
constexpr size_t kLetrasDeForma = 7;

// The word lists are the text's own: their words and gaps are cut without the offset checks.
std::string_view ficha(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  return std::string_view(texto.data() + fichas[k].inicio, fichas[k].fin - fichas[k].inicio);
}
std::string_view hueco_sin_comprobar(std::string_view texto, TramoDePalabra a, TramoDePalabra b) noexcept {
  // The difference is unsigned and would wrap if b began before a ended: pass neighbouring tokens
  // in text order.
  return std::string_view(texto.data() + a.fin, b.inicio - a.fin);
}

// The separators a legal form follows its name with, in the order they are tried.
constexpr std::string_view kSeparadores[] = {" ",   ". ",  ", ", ": ",    ".  ",  ",  ",      ".: ",  ":  ", ".- ",
                                             ",\n", "\n",  ":\n", ".\n", ",\r\n", "\r\n", ":\r\n"};

// Whether the word, its A-Z lowered, is an entry of a list written in small letters: the
// comparison without ASCII case, on the stack.
bool en_lista_sin_mayusculas(const ListaVelada& lista, std::string_view w) noexcept {
  char baja[32];
  // A longer word counts as not listed, so es_sigla_de_nombre does not exclude it.
  if (w.size() > sizeof baja) return false;
  for (size_t k = 0; k < w.size(); ++k) baja[k] = a_minuscula_ascii(w[k]);
  return buscar_en_lista_velada(lista, std::string_view(baja, w.size())).has_value();
}

}  // namespace

bool letras_de_alguna_forma(std::string_view palabra, std::span<const FormaJuridicaAbreviada> formas) noexcept {
  char letras[8];
  size_t n = 0;
  for (const char c : palabra) {
    if (!es_letra_ascii(static_cast<unsigned char>(c))) continue;
    // A ninth letter means no match, and the return keeps the write below inside the buffer.
    if (n == sizeof letras) return false;
    letras[n++] = a_minuscula_ascii(c);
  }
  for (const FormaJuridicaAbreviada& f : formas) {
    if (f.letras.size() != n) continue;
    size_t k = 0;
    while (k < n && a_minuscula_ascii(f.letras[k]) == letras[k]) ++k;
    if (k == n) return true;
  }
  return false;
}

bool es_sigla_de_nombre(std::string_view texto, size_t inicio, size_t fin) {
  const std::string_view w = tramo_del_texto(texto, inicio, fin);
  return es_palabra_en_mayusculas(w) && !en_lista_sin_mayusculas(datos::siglas_que_no_nombran, w);
}

bool es_palabra_de_enlace(std::string_view token) {
  return en_lista_sin_mayusculas(datos::enlaces_ante_forma_juridica, token);
}

bool parentesis_equilibrados(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                             size_t ultima) noexcept {
  if (i > ultima || ultima >= fichas.size()) return true;
  const std::string_view t = tramo_del_texto(texto, fichas[i].inicio, fichas[ultima].fin);
  // Only the totals are compared, not the order. In "ACME (NORD" the count from ACME is one to
  // none, but from NORD the bracket lies before the start and the text balances.
  return std::count(t.begin(), t.end(), '(') == std::count(t.begin(), t.end(), ')');
}

std::string_view recortar_dos_caracteres(std::string_view texto, char32_t primero, char32_t segundo) noexcept {
  size_t a = 0, b = texto.size();
  while (a < b) {
    size_t sig = 0;
    const char32_t c = leer_caracter(texto, a, &sig);
    if (c != primero && c != segundo) break;
    a = sig;
  }
  // Stops at a, so a text made only of the two characters gives an empty view.
  while (b > a) {
    size_t antes = 0;
    const char32_t c = leer_caracter_anterior(texto, b, &antes);
    if (c != primero && c != segundo) break;
    b = antes;
  }
  return texto.substr(a, b - a);
}

InicioDeNombre inicio_de_nombre_con_particulas(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                               size_t ultima, size_t max_tokens) {
  const InicioDeRacha racha = inicio_de_nombre_capitalizado(texto, fichas, ultima, max_tokens);
  if (!racha.calificada) return {};
  size_t primera = racha.primera;
  // A particle needs a token before it, hence primera > 1, and room in the budget. Each turn
  // either moves primera back past a particle or leaves the loop.
  while (ultima - primera + 1 < max_tokens && primera > 1) {
    const size_t particula = primera - 1;
    if (!buscar_plegado_en_lista_velada(datos::particulas_ante_forma_juridica, ficha(texto, fichas, particula)) ||
        !es_hueco_simple(hueco_sin_comprobar(texto, fichas[particula], fichas[primera])) ||
        !es_hueco_simple(hueco_sin_comprobar(texto, fichas[particula - 1], fichas[particula])))
      break;
    // What is left after the tokens held and the particle. For "Gesellschaft für Anlagenbau" with
    // a budget of 4 it is 4 - 1 - 1 = 2, enough for "Gesellschaft"; with 2 it is 0 and the name
    // stays "Anlagenbau".
    const size_t resto = max_tokens - (ultima - primera + 1) - 1;
    if (resto == 0) break;
    const InicioDeRacha antes = inicio_de_nombre_capitalizado(texto, fichas, particula - 1, resto);
    // A particle joins only together with a run before it, so no name begins with the particle
    // itself.
    if (!antes.calificada) break;
    primera = antes.primera;
  }
  return {true, primera};
}

namespace {

// The gap of a run of acronyms: a simple gap, or "&", "(" or ")" with spaces around, in at
// most 4 bytes.
bool hueco_de_siglas(std::string_view hueco) noexcept {
  if (es_hueco_simple(hueco)) return true;
  if (hueco.size() > 4) return false;
  size_t a = 0, b = hueco.size();
  while (a < b && hueco[a] == ' ') ++a;
  while (b > a && hueco[b - 1] == ' ') --b;
  const std::string_view resto = hueco.substr(a, b - a);
  return resto == "&" || resto == "(" || resto == ")";
}

// Whether only spaces and tabs, or a list marker ("1 -", "2-", "(3)") with them, stand
// between the start of the line and `posicion`. Walks back over the marker only.
bool tras_inicio_o_marcador_de_lista(std::string_view texto, size_t posicion) noexcept {
  size_t p = posicion;
  const auto blancos = [&] {
    while (p > 0 && (texto[p - 1] == ' ' || texto[p - 1] == '\t')) --p;
  };
  const auto al_principio = [&] { return p == 0 || texto[p - 1] == '\n'; };
  // Steps back over digits and tells whether there was at least one, so a bare "- " is no list
  // marker.
  const auto cifras = [&] {
    const size_t desde = p;
    while (p > 0 && es_cifra_ascii(static_cast<unsigned char>(texto[p - 1]))) --p;
    return p < desde;
  };
  blancos();
  // Besides answering the plain case, this rules out p == 0 before texto[p - 1] is read below.
  if (al_principio()) return true;
  if (texto[p - 1] == '-') {
    --p;
    blancos();
    if (!cifras()) return false;
  } else if (texto[p - 1] == ')') {
    --p;
    // The digits must touch both brackets: "(3)" passes, "3)" and "( 3)" do not.
    if (!cifras() || p == 0 || texto[p - 1] != '(') return false;
    --p;
  } else {
    return false;
  }
  blancos();
  return al_principio();
}

}  // namespace

InicioDeNombre inicio_de_nombre_ante_forma(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                           size_t ultima, size_t max_tokens, bool en_mayusculas) {
  if (const InicioDeNombre n = inicio_de_nombre_con_particulas(texto, fichas, ultima, max_tokens); n.encontrado)
    return n;
  if (!en_mayusculas || ultima >= fichas.size() || max_tokens == 0) return {};
  const auto sigla = [&](size_t k) { return es_sigla_de_nombre(texto, fichas[k].inicio, fichas[k].fin); };
  if (!sigla(ultima)) return {};
  // A run longer than max_tokens is refused below whatever its start: the walk stops there.
  size_t g = ultima;
  // This walk also crosses joining words, as in "SMITH UND JONES", and may take one token more
  // than the budget so that the test below can tell a run that is too long.
  while (g > 0 && ultima - g < max_tokens &&
         hueco_de_siglas(hueco_sin_comprobar(texto, fichas[g - 1], fichas[g])) &&
         (sigla(g - 1) || es_palabra_de_enlace(ficha(texto, fichas, g - 1))))
    --g;
  // The wide run counts only as a whole: within the budget, at a line start or after a list
  // marker, not opened by a joining word, and with balanced brackets.
  if (ultima - g + 1 <= max_tokens && tras_inicio_o_marcador_de_lista(texto, fichas[g].inicio) &&
      !es_palabra_de_enlace(ficha(texto, fichas, g)) && parentesis_equilibrados(texto, fichas, g, ultima))
    return {true, g};
  size_t h = ultima;
  // The narrower walk needs no line start but crosses acronyms only, and stops at the budget. With
  // 3 tokens allowed, "AA BB XX DD EE" is refused above at four tokens and begins here at XX.
  while (h > 0 && ultima - h + 1 < max_tokens && hueco_de_siglas(hueco_sin_comprobar(texto, fichas[h - 1], fichas[h])) &&
         sigla(h - 1))
    --h;
  // Drops tokens from the left until the brackets balance; failing that, the last acronym stands
  // alone.
  for (size_t k = h; k < ultima; ++k)
    if (parentesis_equilibrados(texto, fichas, k, ultima)) return {true, k};
  return {true, ultima};
}

void forma_juridica_abreviada(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                              std::span<const FormaJuridicaAbreviada> formas, size_t max_tokens,
                              std::vector<Tramo>& tramos) {
  if (i >= fichas.size()) return;
  const std::string_view w = ficha(texto, fichas, i);
  // The length limit is what keeps letras from overflowing, and the letter in front makes n at
  // least 1.
  if (w.size() < 2 || w.size() > kLetrasDeForma || !es_letra_ascii(static_cast<unsigned char>(w[0]))) return;
  char letras[kLetrasDeForma];
  size_t n = 0;
  bool con_punto = false, alguna_mayuscula = false, todas_mayusculas = true;
  for (const char c : w) {
    const auto b = static_cast<unsigned char>(c);
    con_punto |= c == '.';
    if (!es_letra_ascii(b)) continue;
    letras[n++] = c;
    alguna_mayuscula |= es_mayuscula_ascii(b);
    todas_mayusculas &= es_mayuscula_ascii(b);
  }
  const std::string_view leidas(letras, n);
  const FormaJuridicaAbreviada* forma = nullptr;
  // The first entry with these letters decides; a later one with the same letters and another rule
  // is not tried.
  for (const FormaJuridicaAbreviada& f : formas) {
    if (f.letras.size() != n) continue;
    bool igual = true;
    for (size_t k = 0; k < n && igual; ++k) igual = a_minuscula_ascii(f.letras[k]) == a_minuscula_ascii(leidas[k]);
    if (igual) {
      forma = &f;
      break;
    }
  }
  if (forma == nullptr) return;
  switch (forma->regla) {
    case ReglaDeForma::NoTodaEnMinusculas:
      if (!alguna_mayuscula) return;
      break;
    case ReglaDeForma::ConPunto:
      if (!con_punto) return;
      break;
    default:
      if (con_punto || !todas_mayusculas) return;
  }
  // Also false for i = 0, which keeps i - 1 below from wrapping.
  if (!separador_antes_del_token(texto, fichas, i, kSeparadores)) return;
  const InicioDeNombre inicio = inicio_de_nombre_ante_forma(texto, fichas, i - 1, max_tokens, todas_mayusculas);
  if (!inicio.encontrado) return;
  size_t fin = fichas[i].fin;
  // The token may end before its closing full stop. It joins the span when the token already holds
  // a full stop or the entry asks for it: "GmbH." whole, but "OHG" without its stop in the test's
  // list.
  if (fin < texto.size() && texto[fin] == '.' && (con_punto || forma->punto_final)) ++fin;
  tramos.push_back(Tramo{fichas[inicio.primera].inicio, fin, categoria::kOrganizacion, 1, 0});
}

}  // namespace motor
