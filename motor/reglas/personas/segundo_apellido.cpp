/*
 * Extends a person span over a second surname joined by " i " or " I ", as in "Puig i Soler". The
 * joint is checked first, then the word after it is measured, the text behind that word is
 * searched for signs that the phrase goes on, and the word itself is tested for letter case and
 * against exclusion lists. Only when no other span conflicts is the caller's vector changed. The
 * helpers keep no state and pass views into the text, so that text must outlive them.
 */
#include "motor/reglas/personas/segundo_apellido.h"

#include <array>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/texto/exclusiones_de_segundo_apellido.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

// Closing marks and white space end a word; hyphens and apostrophes do not, so a hyphenated
// surname stays in one piece for the later split.
bool corta_la_palabra(char32_t c) noexcept {
  switch (c) {
    case U'!': case U'"': case U')': case U',': case U'.': case U':': case U';': case U'?': case U']':
    case 0xBB: case 0x201D: case 0x2026:
      return true;
    default:
      return es_espacio(c);
  }
}

// Empty text gives 0, which counts as neither capital nor digit, so callers need no separate test
// for the end of the text.
char32_t primer_caracter(std::string_view t) noexcept {
  size_t sig;
  return t.empty() ? 0 : leer_caracter(t, 0, &sig);
}

// The word that starts at `t` and runs to the next ASCII space (or the end).
std::string_view hasta_el_espacio(std::string_view t) noexcept { return t.substr(0, t.find(' ')); }

bool es_una_de(std::string_view w, std::initializer_list<std::string_view> palabras) noexcept {
  for (const std::string_view p : palabras)
    if (w == p) return true;
  return false;
}

bool igual_sin_mayusculas_ascii(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a_minuscula_ascii(a[i]) != a_minuscula_ascii(b[i])) return false;
  }
  return true;
}

// Both flags are false when there are no letters or when the cases are mixed, as in "Puig".
// Letters that have no case set both, because each flag only records that the opposite case was
// not seen.
struct CasoDeLetras {
  bool mayusculas = false;
  bool minusculas = false;
};

CasoDeLetras caso_de_letras(std::string_view t) noexcept {
  bool letras = false, alguna_minuscula = false, alguna_mayuscula = false;
  for (size_t pos = 0, sig; pos < t.size(); pos = sig) {
    const char32_t c = leer_caracter(t, pos, &sig);
    if (!es_letra(c)) continue;
    letras = true;
    alguna_minuscula = alguna_minuscula || es_caracter_minuscula(c);
    alguna_mayuscula = alguna_mayuscula || es_caracter_mayuscula(c);
  }
  return {letras && !alguna_minuscula, letras && !alguna_mayuscula};
}

// Places and geographic names, given names that are no surnames, and the words that join
// a name to a company ("Puig i Fills"): three lists of short folded words.
bool en_listas_cortas(std::string_view parte, std::string_view siguiente) noexcept {
  const std::optional<PalabraCorta> corta = plegar_palabra_corta(parte);
  if (!corta) return false;
  const std::string_view w = corta->vista();
  // Torres is a common surname; only the strait of that name is a place after "i".
  if (buscar_en_lista_velada(datos::no_segundo_apellido_lugares, w) &&
      !(w == "torres" && !igual_sin_mayusculas_ascii(siguiente, "strait")))
    return true;
  return buscar_en_lista_velada(datos::no_segundo_apellido_nombres, w).has_value() ||
         buscar_en_lista_velada(datos::no_segundo_apellido_empresas, w).has_value();
}

// Full stops at the end are dropped before the lookups, so "sr." and "sr" get the same answer.
bool en_listas_plegadas(std::string_view parte) noexcept {
  while (!parte.empty() && parte.back() == '.') parte.remove_suffix(1);
  if (buscar_plegado_en_lista_velada(datos::no_segundo_apellido_tratamientos, parte) ||
      buscar_plegado_en_lista_velada(datos::no_segundo_apellido_articulos, parte))
    return true;
  static constexpr std::array<const ListaVelada*, 4> registro = {
      &datos::no_segundo_apellido_fechas, &datos::no_segundo_apellido_instituciones,
      &datos::no_segundo_apellido_comunes, &datos::no_segundo_apellido_ingles};
  return buscar_plegado_en_listas_veladas(RegistroDeListasVeladas{registro}, parte);
}

// The following word matters only to the short lists, for "torres"; the other tests judge the part
// alone.
bool parte_excluida(std::string_view parte, std::string_view siguiente) noexcept {
  if (en_listas_cortas(parte, siguiente)) return true;
  if (es_palabra_comun(parte)) return true;
  if (en_listas_plegadas(parte)) return true;
  if (es_forma_juridica_de_las_listas(parte)) return true;
  return en_exclusiones_de_segundo_apellido(parte);
}

// Cut at every hyphen (- or U+2010); empty parts are kept so that the caller sees them.
std::vector<std::string_view> partes_entre_guiones(std::string_view w) {
  // A word with n hyphens gives n + 1 parts. "Puig-" gives "Puig" and an empty part, which the
  // surname test then refuses.
  std::vector<std::string_view> partes;
  size_t desde = 0;
  for (size_t pos = 0, sig; pos < w.size(); pos = sig) {
    const char32_t c = leer_caracter(w, pos, &sig);
    if (c != U'-' && c != 0x2010) continue;
    partes.push_back(w.substr(desde, pos - desde));
    desde = sig;
  }
  partes.push_back(w.substr(desde));
  return partes;
}

// Three characters are the minimum, counted as characters and not bytes. A hyphen is not a small
// letter, so hyphenated words fail here.
bool todo_minusculas(std::string_view w) noexcept {
  size_t caracteres = 0;
  for (size_t pos = 0, sig; pos < w.size(); pos = sig) {
    if (!es_caracter_minuscula(leer_caracter(w, pos, &sig))) return false;
    ++caracteres;
  }
  return caracteres >= 3;
}

// Ranges are half open: [0, 4) and [4, 7) touch but do not overlap.
bool solapa(const Tramo& t, size_t inicio, size_t fin) noexcept { return t.inicio < fin && inicio < t.fin; }

}  // namespace

size_t largo_de_la_palabra_siguiente(std::string_view texto) noexcept {
  for (size_t pos = 0, sig; pos < texto.size(); pos = sig)
    if (corta_la_palabra(leer_caracter(texto, pos, &sig))) return pos;
  return texto.size();
}

// True means the candidate word probably belongs to a longer phrase, and the join is given up.
// `resto` must begin right after that word, at the mark or space that ended it.
bool hay_continuacion_tras_el_apellido(std::string_view resto) noexcept {
  if (resto.empty()) return false;
  if (resto[0] == ' ') {
    const std::string_view tras = resto.substr(1);
    const char32_t c = primer_caracter(tras);
    if (es_caracter_mayuscula(c) || es_digito(c)) return true;
    const std::string_view palabra = hasta_el_espacio(tras);
    const std::string_view despues =
        palabra.size() < tras.size() ? hasta_el_espacio(tras.substr(palabra.size() + 1)) : std::string_view();
    // A linking word counts only with a capital after it: " de Girona" continues the phrase, " de
    // nuevo" does not.
    if (es_una_de(palabra, {"de", "del", "dos", "das", "von", "van", "of", "da", "do", "di"}) &&
        es_caracter_mayuscula(primer_caracter(despues)))
      return true;
    // These words count only before a digit, as in " en 2020".
    return es_una_de(palabra, {"a", "em", "en", "el"}) && es_cifra_ascii(primer_caracter(despues));
  }
  if (resto[0] == ',') {
    const size_t primero = resto.find_first_not_of(' ', 1);
    return primero != std::string_view::npos && es_cifra_ascii(static_cast<unsigned char>(resto[primero]));
  }
  // A full stop followed directly by more text, as in ".com", is no sentence end; ". Vino" and a
  // final "." are.
  if (resto[0] == '.') return resto.size() > 1 && !es_espacio(primer_caracter(resto.substr(1)));
  return false;
}

// The shape of the parts is settled before the list lookups, and one bad part refuses the whole
// surname. Letter case must agree with the first name: after "PUIG", "SOLER" fits and "Soler" does
// not.
bool segundo_apellido_admisible(std::string_view apellido, bool primera_en_mayusculas, std::string_view siguiente) {
  if (!es_palabra_de_letras(apellido)) return false;
  const std::vector<std::string_view> partes = partes_entre_guiones(apellido);
  for (const std::string_view parte : partes) {
    if (parte.empty() || !empieza_por_mayuscula(parte)) return false;
    if (todo_en_mayusculas(parte) != primera_en_mayusculas) return false;
  }
  for (const std::string_view parte : partes)
    if (parte_excluida(parte, siguiente)) return false;
  return true;
}

// Empty text passes, as there is no character to refuse it.
bool solo_letras_cifras_y_espacios(std::string_view texto) noexcept {
  for (size_t pos = 0, sig; pos < texto.size(); pos = sig) {
    const char32_t c = leer_caracter(texto, pos, &sig);
    if (!(es_letra(c) || es_digito(c) || es_espacio(c) || es_marca(c))) return false;
  }
  return true;
}

// Returns the index of a person span that exactly covers the added surname, for the caller to deal
// with, since it is left in the vector. No value comes back both when nothing was joined and when
// the join covered no such span; only the span's `fin` tells these apart.
std::optional<size_t> unir_segundo_apellido(std::string_view texto, std::vector<Tramo>& tramos, size_t indice) {
  if (indice >= tramos.size()) return std::nullopt;
  const Tramo t = tramos[indice];
  // The bounds must hold before the substr calls below, which throw when they start past the end.
  if (t.inicio > t.fin || t.fin > texto.size()) return std::nullopt;
  // Either joint first, from its three bytes: most spans are followed by neither, and the case
  // of their letters, which picks one, costs a walk of the span.
  const std::string_view tras = texto.substr(t.fin, 3);
  if (tras.size() < 3 || tras[0] != ' ' || (tras[1] != 'I' && tras[1] != 'i') || tras[2] != ' ') return std::nullopt;
  const CasoDeLetras caso = caso_de_letras(texto.substr(t.inicio, t.fin - t.inicio));
  const std::string_view union_ = caso.mayusculas ? " I " : " i ";
  // The joint's case must match the name: "PUIG I" and "Puig i" go on, "PUIG i" and "Puig I" stop
  // here.
  if (texto.substr(t.fin, 3) != union_) return std::nullopt;

  // For "Puig i Soler" with the span [0, 4), the surname starts at 7 and ends at 12.
  const size_t inicio = t.fin + 3;
  const size_t fin = inicio + largo_de_la_palabra_siguiente(texto.substr(inicio));
  // A second space or a closing mark right after the joint leaves an empty word.
  if (fin == inicio) return std::nullopt;
  const std::string_view apellido = texto.substr(inicio, fin - inicio);
  const std::string_view resto = texto.substr(fin);
  if (hay_continuacion_tras_el_apellido(resto)) return std::nullopt;
  // A next word starting with a capital has already ended the call above, so what is passed on
  // starts otherwise, as "strait" in small letters does.
  const std::string_view siguiente =
      !resto.empty() && resto[0] == ' ' ? resto.substr(1, largo_de_la_palabra_siguiente(resto.substr(1))) : std::string_view();

  if (caso.minusculas) {
    // A name written all in small letters joins only a surname known as one.
    if (!todo_minusculas(apellido) || !buscar_huella_de_palabra(datos::huellas_de_apellidos, apellido).encontrada)
      return std::nullopt;
  } else if (!segundo_apellido_admisible(apellido, caso.mayusculas, siguiente)) {
    return std::nullopt;
  }

  // This pass only reads, so a conflict found late still leaves the vector untouched. A person
  // span with exactly the surname's bounds is tolerated, and the first one is remembered; another
  // overlapping span refuses the join.
  std::optional<size_t> persona_encima;
  for (size_t k = 0; k < tramos.size(); ++k) {
    if (k == indice || !solapa(tramos[k], inicio, fin)) continue;
    if (tramos[k].categoria == categoria::kPersona && tramos[k].inicio == inicio && tramos[k].fin == fin) {
      if (!persona_encima) persona_encima = k;
      continue;
    }
    return std::nullopt;
  }
  // The start stays put, so the span now covers name, joint and surname, and its category becomes
  // person whatever it was before.
  tramos[indice].fin = fin;
  tramos[indice].categoria = categoria::kPersona;
  return persona_encima;
}

}  // namespace motor
