/*
 * Looks for evidence that a short legal form in running text really closes a company name. One
 * routine tries the tests in turn and the first that succeeds settles it: first the text after the
 * form, then the shape of the name, and last the word in front of the name. The text tests expect
 * a view that starts just past the separator, so the caller strips ", " or " (" first. The word
 * tests take a half-open range of word indices and read the folded forms from the recognition
 * object.
 */
#include "motor/reglas/organizaciones/contexto_tras_forma_juridica.h"

#include <algorithm>

#include "motor/comun/utf8.h"
#include "motor/reglas/organizaciones/palabras_de_organizacion.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

namespace {

bool es_letra_de_texto(char32_t c) noexcept { return c < 0x80 ? es_letra_ascii(c) : es_letra(c); }

}  // namespace

// A wrong letter case only clears the flag, so the walk still reaches the end of the word. "Zug, "
// passes with three characters, while "Baden-Baden" fails because the capital after the hyphen is
// not lower case.
bool lugar_tras_coma(std::string_view s) {
  size_t pos = 0, sig, n = 0;
  bool forma = true;
  while (pos < s.size()) {
    const char32_t c = leer_caracter(s, pos, &sig);
    if (c != U'-' && !es_letra_de_texto(c)) break;
    if (n == 0 ? !empieza_por_mayuscula_de_organizacion(s.substr(pos)) : (c != U'-' && !es_minuscula_de_organizacion(c)))
      forma = false;
    ++n;
    pos = sig;
  }
  if (n < 3 || !forma) return false;
  const std::string_view r = s.substr(pos);
  return r.empty() || r.starts_with(", ") || r.starts_with(" und ") || r[0] == '.' || r[0] == ')';
}

bool es_palabra_de_via(std::string_view s) {
  size_t pos = 0, sig;
  while (pos < s.size() && es_letra_o_cifra(leer_caracter(s, pos, &sig))) pos = sig;
  // Folding comes before the comparison because the street words are in lower case, and only the
  // ending has to match, so "Bahnhofstrasse 12" passes on its first word. The shortest entries
  // have three letters, so a shorter word cannot match.
  const std::string f = plegar_texto(s.substr(0, pos));
  if (f.size() < 3) return false;
  static constexpr std::string_view kVias[] = {"strasse", "weg", "gasse", "platz", "allee",
                                               "ring",    "route", "chemin", "rue", "via"};
  return termina_con_alguno(kVias, f);
}

std::optional<std::string_view> tras_parentesis_abierto(std::optional<std::string_view> anterior,
                                                        std::string_view resto) noexcept {
  // An earlier candidate wins even when it is empty text, since only its presence is tested.
  if (anterior) return anterior;
  if (resto.starts_with(" (")) return resto.substr(2);
  return std::nullopt;
}

std::string_view quitar_aperturas(std::string_view texto, std::span<const char32_t> aperturas) noexcept {
  size_t pos = 0, sig;
  while (pos < texto.size() &&
         std::find(aperturas.begin(), aperturas.end(), leer_caracter(texto, pos, &sig)) != aperturas.end())
    pos = sig;
  return texto.substr(pos);
}

bool empieza_con_alguno(std::span<const std::string_view> prefijos, std::string_view texto) noexcept {
  return std::any_of(prefijos.begin(), prefijos.end(), [&](std::string_view p) { return texto.starts_with(p); });
}

bool sigla_antes_del_parentesis(std::string_view s) {
  // Without a closing bracket the whole rest is taken, and the limit of eight bytes then usually
  // rejects it.
  const std::string_view antes = s.substr(0, std::min(s.find(')'), s.size()));
  return antes.size() >= 2 && antes.size() <= 8 && parece_sigla(antes);
}

bool alguna_sigla_o_mayuscula_interior(ReconocimientoDeOrganizaciones& r, size_t desde, size_t hasta) {
  for (size_t k = desde; k < hasta; ++k) {
    const std::string_view w = r.texto_de_palabra(k);
    if (parece_sigla(w, r.forma_plegada(k))) return true;
    size_t sig;
    // Decoded only for its length: the first character may take several bytes, and its capital is
    // ordinary, so the search for an inner one starts after it.
    leer_caracter(w, 0, &sig);
    for (size_t pos = sig; pos < w.size(); pos = sig) {
      const char32_t c = leer_caracter(w, pos, &sig);
      if (es_mayuscula_de_organizacion(c)) return true;
    }
  }
  return false;
}

size_t contar_palabras_plenas(ReconocimientoDeOrganizaciones& r, size_t desde, size_t hasta) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  size_t n = 0;
  for (size_t k = desde; k < hasta; ++k) {
    const std::string_view f = r.forma_plegada(k);
    n += !en_lista(l.vacias, f) && !en_lista(l.relleno, f);
  }
  return n;
}

bool nombre_tras_palabra_introductora(ReconocimientoDeOrganizaciones& r, size_t a, size_t e) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  // The first word of the text has nothing before it, and this check also keeps a - 1 from
  // wrapping round.
  if (a == 0 || en_lista(l.introductoras_a, r.forma_plegada(a))) return false;
  const std::string_view previa = r.forma_plegada(a - 1);
  if (!en_lista(l.introductoras_b, previa) && !en_lista(l.introductoras_a, previa)) return false;
  // Exactly one space is required, so a comma or line break between the two words breaks the link.
  if (r.hueco_antes(a) != " ") return false;
  for (size_t k = a; k < e; ++k) {
    const std::string_view w = r.texto_de_palabra(k);
    if (en_lista(l.cortes_de_nombre, r.forma_plegada(k)) || w.empty() || contar_letras(w) < 2 ||
        tiene_palabras_de_empresa(w))
      return false;
  }
  return r.hay_clave_de_contexto();
}

bool empieza_enumeracion(std::string_view s) {
  size_t pos = 0, sig;
  while (pos < s.size()) {
    const char32_t c = leer_caracter(s, pos, &sig);
    if (c != U'-' && !es_letra_o_cifra(c)) break;
    pos = sig;
  }
  if (pos == 0 || !empieza_por_mayuscula_de_organizacion(s)) return false;
  const std::string_view r = s.substr(pos);
  // Unlike a place after a comma, a word that ends the text does not count, as nothing follows to
  // be listed.
  if (r.empty()) return false;
  return r[0] == ',' || (r.size() >= 5 && r.starts_with(" und ")) || (r.size() >= 6 && r.starts_with(" oder "));
}

bool corrobora_ag(ReconocimientoDeOrganizaciones& r, size_t desde, size_t f) {
  const std::string_view resto = r.texto.substr(r.palabras[f].fin);
  static constexpr char32_t kAperturas[] = {U'(', U'\u00AB', U'"', U'\u201E'};
  static constexpr std::string_view kDefinicion[] = {"nachfolgend", "im folgenden", "hiernach", "hienach", "fortan"};
  const std::string_view abierto = recortar_espacios(quitar_aperturas(recortar_espacios(resto), kAperturas));
  // At most 20 characters are folded, enough for the longest opening, "im folgenden" with 12.
  // Stepping by character keeps the cut from splitting a multi-byte one.
  size_t corte = 0, sig;
  for (size_t n = 0; n < 20 && corte < abierto.size(); ++n) {
    leer_caracter(abierto, corte, &sig);
    corte = sig;
  }
  if (empieza_con_alguno(kDefinicion, plegar_texto(abierto.substr(0, corte)))) return true;
  // An acronym or inner capital is not enough alone: the name also needs two words that are
  // neither stop nor filler words.
  if (alguna_sigla_o_mayuscula_interior(r, desde, f) && contar_palabras_plenas(r, desde, f) >= 2) return true;
  if (resto.starts_with(" (") && sigla_antes_del_parentesis(resto.substr(2))) return true;
  std::optional<std::string_view> tras_coma;
  if (resto.starts_with(", ")) {
    tras_coma = resto.substr(2);
    if (es_palabra_de_via(*tras_coma) || lugar_tras_coma(*tras_coma)) return true;
  }
  // The company number may follow either ", " or " (". For ", CHE-123" the place test has already
  // failed on the capital H, so the text gets here.
  const std::optional<std::string_view> numero = tras_parentesis_abierto(tras_coma, resto);
  if (numero && numero->size() >= 4 &&
      (numero->starts_with("CHE-") || numero->starts_with("CHE ") || numero->starts_with("CHE.")))
    return true;
  return nombre_tras_palabra_introductora(r, desde, f);
}

}  // namespace motor
