/*
 * Reads a name after a Portuguese or Italian form of address and records it as a person or an
 * organisation. For token i, the entry function matches the word against the trigger lists of the
 * language, checks the word before it and the gaps, and works out the index s where a name could
 * start. The reader then grows the name from s and appends at most one span per call. Offsets are
 * bytes of `texto`, so `fichas` must have been cut from that same text. The rules share only the
 * output vector, and none looks at what another has already appended.
 */
#include "motor/reglas/idiomas/nombre_tras_forma_de_tratamiento.h"

#include <string>

#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/idiomas/nombres_tras_frases.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// Connectors do not use up this limit: "Maria da Silva" spends one of the three, so a span may
// cover more than four tokens.
constexpr size_t kPalabrasMasTrasLaPrimera = 3;

std::string_view ficha(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  return texto.substr(fichas[k].inicio, fichas[k].fin - fichas[k].inicio);
}

// The gap before token k. It needs 0 < k < fichas.size(), since k - 1 would wrap at zero; callers
// check this first.
std::string_view hueco(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  return texto.substr(fichas[k - 1].fin, fichas[k].inicio - fichas[k - 1].fin);
}

// The bounds are tested before the gap is taken, so callers may pass i + 1 without checking that
// such a token exists.
bool un_espacio_antes(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  return k > 0 && k < fichas.size() && coincide_con_espacios_flexibles(hueco(texto, fichas, k), " ");
}

// One space, or the dot of an abbreviated form of address and one space: the tokens are
// trimmed of their dots, so "Sr. Silva" reaches here as "Sr", ". ", "Silva".
bool espacio_tras_tratamiento(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  if (k == 0 || k >= fichas.size()) return false;
  const std::string_view h = hueco(texto, fichas, k);
  return coincide_con_espacios_flexibles(h, " ") || coincide_con_espacios_flexibles(h, ". ");
}

bool es_inicial_mayuscula(std::string_view w) noexcept { return w.size() == 1 && w[0] >= 'A' && w[0] <= 'Z'; }

bool palabra_que_no_es_nombre(std::string_view w) noexcept { return palabra_en_tabla(datos::huellas_que_no_abren_nombre, w); }

// Token s+1 follows the initial s after exactly ". ", is capitalised and is no non-name word.
bool inicial_y_apellido(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t s) noexcept {
  if (s + 1 >= fichas.size() || hueco(texto, fichas, s + 1) != ". ") return false;
  const std::string_view apellido = ficha(texto, fichas, s + 1);
  return es_palabra_capitalizada(apellido) && !palabra_que_no_es_nombre(apellido);
}

// A name particle joined by a hyphen to a capitalised word (di-Lorenzo, da-Costa).
bool particula_con_guion(std::string_view w) noexcept {
  // Only the first hyphen splits the word. In "da-Costa" g is 2, so "da" is looked up among the
  // connectors and "Costa" must be capitalised; a hyphen at either end leaves one side empty and
  // fails.
  const size_t g = w.find('-');
  if (g == std::string_view::npos || g == 0 || g + 1 >= w.size()) return false;
  return buscar_plegado_en_lista_velada(datos::conectores_tras_tratamiento, w.substr(0, g)) &&
         es_palabra_capitalizada(w.substr(g + 1));
}

// `conjuntos_del_perfil`: the word's key is in none of the word sets.
bool pasa_el_vocabulario(const VocabularioDelPase* vocabulario, std::string_view w) noexcept {
  // Rule F passes null here, so a word that the sets would refuse can still be part of a name
  // after a spoken form of address.
  if (vocabulario == nullptr) return true;
  const std::string clave = plegar_a_palabras_recortado(w);
  for (const ConjuntoDeHuellas& c : vocabulario->conjuntos)
    if (esta_en_conjunto(c, clave)) return false;
  return true;
}

char primera_letra(std::string_view w) noexcept {
  return w.empty() ? '\0' : a_minuscula_ascii(w[0]);
}

// The trigger data of one language; the pointers refer to lists owned elsewhere. `letras_f` is a
// cheap filter ahead of the lookup in `lista_f`, so an entry whose lower-case first letter is
// missing from it would never trigger.
struct Disparadores {
  std::string_view letras_f;
  const ListaVelada* lista_f;
  const ListaVelada* lista_s;
  const ListaVelada* segundos;  // none in Italian
  const ListaVelada* predecesores_f;
  const ListaVelada* predecesores_s;
};

const Disparadores& disparadores(IdiomaDelTratamiento idioma) noexcept {
  static const Disparadores portugues{"rstu",
                                      &datos::tratamientos_f_pt,
                                      &datos::tratamientos_s_pt,
                                      &datos::segundos_tratamientos_pt,
                                      &datos::predecesores_f_pt,
                                      &datos::predecesores_s_pt};
  static const Disparadores italiano{"acdeilprs",
                                     &datos::tratamientos_f_it,
                                     &datos::tratamientos_s_it,
                                     nullptr,
                                     &datos::predecesores_f_it,
                                     &datos::predecesores_s_it};
  return idioma == IdiomaDelTratamiento::kPortugues ? portugues : italiano;
}

}  // namespace

void lectura_del_nombre_tras_tratamiento(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t s,
                                         const TablaDeFrasesDeTokens& primera_tabla, const ListaVelada& excluidas,
                                         const VocabularioDelPase* vocabulario, std::vector<Tramo>& tramos) {
  if (s >= fichas.size()) return;
  const std::string_view primera = ficha(texto, fichas, s);
  // An initial with its surname skips the capitalised-word, non-name and vocabulary tests for the
  // first token. The exclusion list and the phrase table below still apply to it.
  const bool con_inicial = es_inicial_mayuscula(primera) && inicial_y_apellido(texto, fichas, s);
  if (!con_inicial && (!es_palabra_capitalizada(primera) || palabra_que_no_es_nombre(primera) ||
                       !pasa_el_vocabulario(vocabulario, primera)))
    return;
  if (buscar_plegado_en_lista_velada(excluidas, primera)) return;
  if (frase_en_el_token(ContextoDeToken{texto, fichas, s}, primera_tabla)) return;

  // `ultima` moves only when a name word is accepted, so a connector with no name word after it
  // stays outside the span: "João Silva da" ends at "Silva".
  size_t ultima = s, aceptadas = 0;
  for (size_t k = s + 1; k < fichas.size() && aceptadas < kPalabrasMasTrasLaPrimera; ++k) {
    // The dot is allowed in one gap alone, between the initial and its surname. In any other gap
    // it ends the name.
    const bool tras_inicial = con_inicial && k == s + 1 && hueco(texto, fichas, k) == ". ";
    if (!tras_inicial && !un_espacio_antes(texto, fichas, k)) break;
    const std::string_view w = ficha(texto, fichas, k);
    if (buscar_plegado_en_lista_velada(datos::conectores_tras_tratamiento, w)) continue;
    if (!(es_palabra_capitalizada(w) || particula_con_guion(w)) || es_palabra_comun(w) ||
        !pasa_el_vocabulario(vocabulario, w))
      break;
    ultima = k;
    ++aceptadas;
  }
  if (aceptadas == 0) return;
  const Tramo t{fichas[s].inicio, fichas[ultima].fin, categoria::kPersona, 1, 0};
  // The organisation test comes before the doubtful-person test, so that second test cannot drop
  // an organisation.
  if (empieza_nombre_de_organizacion(texto, fichas, s)) {
    tramos.push_back(Tramo{t.inicio, t.fin, categoria::kOrganizacion, 1, 0});
    return;
  }
  if (!es_nombre_de_persona_dudoso(texto, fichas, s, ultima)) tramos.push_back(t);
}

void nombres_tras_formas_de_tratamiento(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                        IdiomaDelTratamiento idioma, const CatalogoDeReglas& catalogo,
                                        std::vector<Tramo>& tramos) {
  if (i >= fichas.size()) return;
  const std::string_view w = ficha(texto, fichas, i);
  const char c = primera_letra(w);
  if (c == '\0') return;
  const Disparadores& d = disparadores(idioma);
  const TablaDeFrasesDeTokens& primera_tabla =
      idioma == IdiomaDelTratamiento::kPortugues ? catalogo.trio_portugues_a : catalogo.trio_italiano_a;
  const VocabularioDelPase vocabulario{{catalogo.primer_conjunto_vacio_del_orquestador,
                                        catalogo.segundo_conjunto_vacio_del_orquestador,
                                        catalogo.tercer_conjunto_vacio_del_orquestador}};

  // Rule F: a spoken form of address after an article ("o senhor", "l'avvocato").
  if (d.letras_f.find(c) != std::string_view::npos && w.size() >= d.lista_f->mas_corta &&
      buscar_plegado_en_lista_velada(*d.lista_f, w) && i > 0) {
    // The apostrophes serve elided articles: "l'avvocato" is the tokens "l" and "avvocato" with
    // "'" as the gap. The i > 0 test above protects both this gap and the look at token i - 1.
    const std::string_view antes = hueco(texto, fichas, i);
    if ((antes == " " || antes == "'" || antes == "\u2019") &&
        buscar_plegado_en_lista_velada(*d.predecesores_f, ficha(texto, fichas, i - 1)) && un_espacio_antes(texto, fichas, i + 1))
      lectura_del_nombre_tras_tratamiento(texto, fichas, i + 1, primera_tabla, datos::excluidas_tras_tratamiento_1,
                                          nullptr, tramos);
  }
  // Both languages share this first-letter test, so an entry of `lista_s` that starts with another
  // letter would never match. Rules G and H both depend on this line.
  if (c != 's' || w.size() < d.lista_s->mas_corta || !buscar_plegado_en_lista_velada(*d.lista_s, w)) return;
  size_t s = i + 1;
  // With "Sr. Dr. João Silva" and i = 0, token 1 is a second form of address and s becomes 2. If
  // the text ends there, s equals fichas.size() and the gap check in `leer` refuses it.
  if (d.segundos != nullptr && espacio_tras_tratamiento(texto, fichas, i + 1) &&
      buscar_plegado_en_lista_velada(*d.segundos, ficha(texto, fichas, i + 1)))
    s = i + 2;
  // `s` has its final value before the first call, so rules G and H read the same name. When both
  // apply, two equal spans are appended, and a caller that wants one must merge them.
  auto leer = [&] {
    if (espacio_tras_tratamiento(texto, fichas, s))
      lectura_del_nombre_tras_tratamiento(texto, fichas, s, primera_tabla, datos::excluidas_tras_tratamiento_2,
                                          &vocabulario, tramos);
  };
  // Rule G: a written form of address.
  leer();
  // Rule H: the same after a letter's opening word ("Caro Sr.", "Gentile Sig.").
  if (i > 0) {
    const std::string_view antes = hueco(texto, fichas, i);
    if ((antes == ", " || antes == " " || antes == ",") &&
        buscar_plegado_en_lista_velada(*d.predecesores_s, ficha(texto, fichas, i - 1)))
      leer();
  }
}

}  // namespace motor
