// What follows a company's name in contracts: its legal form written out after a comma
// (Talleres Norte, sociedad limitada), a short qualifier in parentheses before the legal
// form (Norte Digital (Iberia) GmbH), and the short name a document gives it in
// parentheses (Norte Digital Servicios S.L. (NDS)).

#include <algorithm>
#include <string>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/organizaciones/extension_de_nombres.h"
#include "motor/reglas/organizaciones/organizaciones.h"
#include "motor/reglas/organizaciones/palabras_de_organizacion.h"
#include "motor/reglas/organizaciones/palabras_genericas.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion_interno.h"
#include "motor/reglas/reconocedores/alias_del_documento.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

namespace {

bool es_espacio_de_sociedad(char c) { return c == ' '; }

// Whether the gap holds only spaces U+0020 and U+00A0 (empty counts).
bool solo_espacios(std::string_view hueco, size_t minimo = 0, size_t maximo = SIZE_MAX) {
  size_t n = 0;
  for (size_t p = 0; p < hueco.size();) {
    if (es_espacio_de_sociedad(hueco[p])) {
      ++p;
    } else if (hueco.substr(p).starts_with("\xC2\xA0")) {
      p += 2;
    } else {
      return false;
    }
    ++n;
  }
  return n >= minimo && n <= maximo;
}

// The phrase of `frases_de_sociedad` that the words from i on spell, as the index of its
// last word; each phrase is unveiled alone and wiped after its test.
std::optional<size_t> frase_de_sociedad(ReconocimientoDeOrganizaciones& r, size_t i) {
  std::optional<size_t> ultima;
  alguna_entrada_velada(*listas_de_organizacion().frases_de_sociedad, [&](std::string_view frase) {
    size_t k = i;
    for (size_t p = 0; p <= frase.size(); ++k) {
      const size_t q = std::min(frase.find(' ', p), frase.size());
      if (k >= r.palabras.size() || r.forma_plegada(k) != frase.substr(p, q - p)) return false;
      if (k > i && !solo_espacios(r.hueco_antes(k))) return false;
      p = q + 1;
    }
    ultima = k - 1;
    return true;
  });
  return ultima;
}

}  // namespace

void nombre_y_sociedad(ReconocimientoDeOrganizaciones& r) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  const size_t n = r.palabras.size();
  // Most words are passed on their first byte, eight at a time.
  for (size_t i = r.siguiente_con_primera(1, kPrimeraEse); i < n; i = r.siguiente_con_primera(i + 1, kPrimeraEse)) {
    if (r.palabras[i].fin - r.palabras[i].inicio != 8 || r.forma_plegada(i) != "sociedad") continue;
    const std::string_view hueco = r.hueco_antes(i);
    if (!hueco.starts_with(',') || !solo_espacios(hueco.substr(1), 1, 2)) continue;
    const std::optional<size_t> fin_de_la_forma = frase_de_sociedad(r, i);
    if (!fin_de_la_forma) continue;
    const size_t k = std::min<size_t>(i - 1, 7);
    size_t a = i - 1, aceptadas = 0;
    bool primera_aceptada = false;
    for (size_t j = i - 1;; --j) {
      const std::string_view wj = r.texto_de_palabra(j);
      const std::string_view fj = r.forma_plegada(j);
      const bool pasa = es_palabra_de_denominacion(wj, fj) || parece_sigla(wj, fj) ||
                        (j != i - 1 && (en_lista(l.vacias, fj) || wj == "&"));
      if (!pasa) break;
      if (j == i - 1) primera_aceptada = true;
      a = j;
      if (++aceptadas >= k + 1 || j == 0 || !solo_espacios(r.hueco_antes(j))) break;
    }
    if (!primera_aceptada) continue;
    while (a < i && (en_lista(l.vacias, r.forma_plegada(a)) || r.texto_de_palabra(a) == "&")) ++a;
    if (a >= i) continue;
    bool contenido = false, bloqueo = false;
    for (size_t j = a; j < i; ++j) {
      const std::string_view fj = r.forma_plegada(j);
      contenido = contenido || (!en_lista(l.vacias, fj) && !en_lista(l.relleno, fj) && !es_palabra_comun_indexada(fj) &&
                                r.texto_de_palabra(j) != "&");
      bloqueo = bloqueo || en_lista(l.bloqueo, fj);
    }
    if (!contenido || bloqueo || rango_con_palabra_vetada(r, a, i - 1) || hay_palabra_de_bloqueo_antes(r, a)) continue;
    const uint64_t coma = r.palabras[i - 1].fin;
    const uint64_t fin = r.lista.solapa(r.palabras[a].inicio, coma) ? coma : r.palabras[*fin_de_la_forma].fin;
    marcar_organizacion_envolvente(r.lista, r.texto, r.palabras[a].inicio, fin);
  }
}

namespace {

bool alfanumerico(char32_t c) noexcept {
  if (c < 0x80) return es_alfanumerico_ascii(c);
  return (c >= 0xAA && es_letra(c)) || (c >= 0xB2 && es_digito(c));
}
using organizacion::letra_de_nombre;
using organizacion::mayuscula_inicial;

// The accepted word that ends at `fin` walking left, as the start of its first byte.
struct PalabraIzquierda {
  size_t inicio = 0;
  bool aceptada = false;
};

bool palabra_del_nombre_ante_parentesis(std::string_view pieza) {
  size_t a = 0, b = pieza.size(), sig, antes;
  auto queda = [](char32_t c) { return alfanumerico(c) || c == U'&'; };
  while (a < b && !queda(leer_caracter(pieza, a, &sig))) a = sig;
  while (b > a && !queda(leer_caracter_anterior(pieza, b, &antes))) b = antes;
  const std::string_view w = pieza.substr(a, b - a);
  if (w == "&") return true;
  if (w.size() != pieza.size() || w.empty() || !mayuscula_inicial(w)) return false;
  const std::string f = plegar_texto(w);
  const ListasDeOrganizacion& l = listas_de_organizacion();
  return !es_palabra_comun_indexada(f) && !en_lista(l.relleno, f) && !palabra_de_organismo_aleman(f) &&
         !en_lista(l.genericas_e, f);
}

}  // namespace

void nombre_con_parentesis_y_forma(ReconocimientoDeOrganizaciones& r) {
  const std::string_view t = r.texto;
  for (size_t q = t.find(") "); q != std::string_view::npos; q = t.find(") ", q + 2)) {
    const FormaJuridicaInicial forma = forma_juridica_inicial(r.interruptores, t.substr(q + 2));
    if (!forma.es_forma) continue;
    const uint64_t fin = q + 2 + forma.corte;
    // The opening parenthesis: the inside may hold only letters, hyphens and spaces, so
    // the walk back stops at the first other character.
    size_t o = q, antes;
    bool hallado = false;
    while (o > 0) {
      const char32_t c = leer_caracter_anterior(t, o, &antes);
      if (c == U'(') {
        o = antes;
        hallado = true;
        break;
      }
      if (!letra_de_nombre(c) && c != U'-' && c != U' ') break;
      o = antes;
    }
    if (!hallado) continue;
    const std::string_view dentro = t.substr(o + 1, q - o - 1);
    const std::vector<std::string_view> palabras_dentro = organizacion::piezas_entre_espacios(dentro);
    if (palabras_dentro.empty() || palabras_dentro.size() > 2 || recortar_espacios(dentro).size() != dentro.size()) continue;
    bool mayusculas = true;
    for (std::string_view w : palabras_dentro) mayusculas = mayusculas && mayuscula_inicial(w);
    if (!mayusculas) continue;
    const std::string_view antes_del_parentesis = organizacion::recortar_final(t.substr(0, o));
    const size_t b = antes_del_parentesis.size();
    if (std::count(t.begin() + b, t.begin() + o, '\n') > 1) continue;
    // Up to three name words, walking left from b.
    size_t inicio = b, aceptadas = 0, fin_de_pieza = b;
    while (aceptadas < 3 && fin_de_pieza > 0) {
      size_t a = fin_de_pieza, sig;
      while (a > 0 && !es_espacio(leer_caracter_anterior(t, a, &antes))) a = antes;
      if (!palabra_del_nombre_ante_parentesis(t.substr(a, fin_de_pieza - a))) break;
      inicio = a;
      ++aceptadas;
      if (a == 0 || t[a - 1] != ' ') break;
      size_t e = a;
      while (e > 0 && t[e - 1] == ' ') --e;
      if (e > 0 && t[e - 1] == '\n') break;
      fin_de_pieza = e;
      (void)sig;
    }
    if (aceptadas == 0) continue;
    bool personas = true;
    for (std::string_view w : organizacion::piezas_entre_espacios(recortar_espacios(t.substr(inicio, o - inicio))))
      personas = personas && en_tablas_de_nombres_de_persona(w);
    if (personas) continue;
    if (contiene_palabra_de_organizacion(t.substr(inicio, fin - inicio))) continue;
    bool libre = true;
    for (const Tramo& s : r.lista.solapados(inicio, fin))
      libre = libre && s.inicio >= inicio && s.fin <= fin && s.categoria == categoria::kOrganizacion;
    if (!libre) continue;
    r.lista.quitar_dentro(inicio, fin);
    r.lista.anadir(inicio, fin);
  }
}

void alias_entre_parentesis(ReconocimientoDeOrganizaciones& r) {
  const std::string_view t = r.texto;
  const ListasDeOrganizacion& l = listas_de_organizacion();
  std::vector<std::string_view> palabras;
  // The spans this pass reads are the organisation spans present when it starts: it only
  // appends to the list, so they are the first ones, read in place by position, each copied
  // before the list can grow.
  const size_t presentes = r.lista.tramos().size();
  for (size_t k = 0; k < presentes; ++k) {
    const Tramo& tramo = r.lista.tramos()[k];
    if (tramo.categoria != categoria::kOrganizacion) continue;
    const uint64_t s = tramo.inicio, f = tramo.fin;
    if (f > t.size() || s > f) continue;
    std::string_view resto = t.substr(f);
    if (resto.size() >= 2 && resto[0] == '.' && resto[1] == ' ') resto.remove_prefix(1);
    // Each of those tails opens with " de " in ASCII, and no other character lowers to one
    // of those bytes: a rest that does not open so is not lowered at all.
    if (resto.size() >= 8 && resto[0] == ' ' && (resto[1] | 0x20) == 'd' && (resto[2] | 0x20) == 'e' && resto[3] == ' ') {
      size_t corte = 0, n = 0;
      while (corte < resto.size() && n < 12) {
        size_t sig;
        leer_caracter(resto, corte, &sig);
        corte = sig;
        ++n;
      }
      const std::string cabeza = minusculas_completas(resto.substr(0, corte));
      for (std::string_view cola : {" de c.v.", " de c. v.", " de r.l.", " de r. l."})
        if (std::string_view(cabeza).starts_with(cola)) {
          resto.remove_prefix(cola.size());
          break;
        }
    }
    bool coma = false;
    if (resto.starts_with(',')) {
      resto.remove_prefix(1);
      coma = true;
    }
    size_t blancos = 0, saltos = 0;
    while (!resto.empty()) {
      size_t sig;
      const char32_t c = leer_caracter(resto, 0, &sig);
      if (!es_espacio(c)) break;
      saltos += c == U'\n';
      ++blancos;
      resto.remove_prefix(sig);
    }
    if (saltos > 1 || (coma && blancos == 0)) continue;
    if (!resto.starts_with('(')) continue;
    // What the parentheses hold is at most 40 characters long, so a ")" further on closes
    // nothing this step takes: the search stops there instead of at the text's end.
    // Forty-one characters take at most 164 bytes, so the first ")" is looked for in the 164
    // bytes after "(" and taken when at most forty characters stand before it.
    const std::string_view cabida = resto.substr(1, 164);
    const size_t dentro = cabida.find(')');
    if (dentro == std::string_view::npos) continue;
    size_t caracteres = 0;
    for (size_t k = 0; k < dentro; ++k) caracteres += (static_cast<unsigned char>(cabida[k]) & 0xC0) != 0x80;
    if (caracteres > 40) continue;
    const size_t cierre = dentro + 1;
    const std::string_view p = resto.substr(1, cierre - 1);
    // The tests of the bytes alone come first: most of what parentheses hold is turned away
    // by them before it is split into words.
    if (recortar_espacios(p).size() != p.size() || p.find_first_of("0123456789\n\"'(,:;") != std::string_view::npos)
      continue;
    organizacion::piezas_entre_espacios(p, palabras);
    if (palabras.empty() || palabras.size() > 4 || contar_caracteres(p) > 40 || !mayuscula_inicial(palabras.front()))
      continue;
    bool prohibido = false;
    for (std::string_view c : {"\xE2\x80\x98", "\xE2\x80\x99", "\xE2\x80\x9C", "\xE2\x80\x9D", "\xC2\xAB", "\xC2\xBB"})
      prohibido = prohibido || p.find(c) != std::string_view::npos;
    if (prohibido) continue;
    const std::vector<std::string> normalizadas = palabras_normalizadas(palabras);
    const std::string_view tras = resto.substr(cierre + 1);
    if (tras.starts_with(' ') && forma_juridica_inicial(r.interruptores, tras.substr(1)).es_forma) continue;
    if (!termina_en_forma_juridica(t.substr(s, f - s))) continue;
    if (!tras.empty()) {
      size_t sig;
      if (alfanumerico(leer_caracter(tras, 0, &sig))) continue;
    }
    bool marcador = false;
    for (std::string_view m : {"a", "o", "la", "el", "le", "il", "lo", "os", "as", "en", "ci", "the", "les", "los", "las",
                               "die", "der", "das", "hereinafter", "nachfolgend"})
      marcador = marcador || normalizadas.front() == m;
    if (marcador) continue;
    bool todas_formas = true;
    for (const std::string& w : normalizadas)
      todas_formas = todas_formas && en_grupo_encendido(r.interruptores, l.formas_juridicas, w);
    if (todas_formas || todas_nombres_de_persona_o_vacias(palabras) || contar_letras(p) < 3 ||
        alguna_palabra_generica(r, palabras) || todas_comunes_o_de_relleno(normalizadas) ||
        contiene_palabra_de_organizacion(p) || tiene_palabras_de_empresa(p))
      continue;
    const uint64_t inicio = static_cast<uint64_t>(p.data() - t.data());
    anadir_organizacion_si_libre(r.lista, inicio, inicio + p.size());
  }
}

}  // namespace motor
