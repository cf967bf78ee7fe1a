/*
 * Decides where a company name stops when read rightwards from a linking word or leftwards from
 * its last word, working on word indexes into the recogniser. Rightwards, a keyword is first
 * checked against its neighbours, then the run after it is gathered and only afterwards refused or
 * accepted, with the veto on ranges among the last tests. Leftwards, a walk moves the start back
 * while each word's own text qualifies, and does not consult that veto. Answers that depend on a
 * word's spelling alone are remembered in the recogniser.
 */
#include "motor/reglas/organizaciones/extension_de_nombres.h"

#include <cstring>
#include <string>

#include "motor/comun/utf8.h"
#include "motor/reglas/organizaciones/palabras_de_organizacion.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion.h"
#include "motor/texto/largos_por_letra.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

namespace {

// The lengths of the barred pairs' first words by their first letter, learnt once per
// process: a word no first word matches so opens no barred pair, and the pair is not written.
const LargosPorLetra& primeras_de_pares_vetados() {
  static const LargosPorLetra hecho = [] {
    LargosPorLetra l;
    if (const ListaVelada* pares = listas_de_organizacion().pares_vetados; pares != nullptr) l.anadir(*pares, true);
    return l;
  }();
  return hecho;
}

bool es_conector(std::string_view f) {
  for (std::string_view c : {"&", "e", "y", "de", "da", "do", "du", "del", "and", "des"})
    if (f == c) return true;
  return false;
}

}  // namespace

bool es_palabra_de_nombre_tras_enlace(ReconocimientoDeOrganizaciones& r, size_t j) {
  const std::string_view w = r.texto_de_palabra(j);
  const std::string_view f = r.forma_plegada(j);
  return (es_palabra_de_denominacion(w, f) || parece_sigla(w, f)) && !en_lista(listas_de_organizacion().vacias, f);
}

Continuacion continuacion_tras_enlace(ReconocimientoDeOrganizaciones& r, size_t i, bool directo) {
  const size_t a = i + 1, n = r.palabras.size();
  // Whether word a is joined to word i is not tested here; nombre_tras_palabra_clave tests it
  // before calling.
  if (a >= n || !es_palabra_de_nombre_tras_enlace(r, a)) return {false, a};
  size_t ultima = a, tomadas = 1;
  // Connectors neither count towards the five nor move `ultima`, so a trailing one drops out: in
  // "con Zorblat de Ferrox" word 2 is crossed and `ultima` becomes 3, while "con Zorblat y" ends
  // at 1.
  for (size_t j = i + 2; j < n && r.palabras[j].pegada && tomadas < 5; ++j) {
    if (es_palabra_de_nombre_tras_enlace(r, j)) {
      ++tomadas;
      ultima = j;
    } else if (!es_conector(r.forma_plegada(j))) {
      break;
    }
  }
  size_t siglas = 0;
  for (size_t k = a; k <= ultima; ++k) siglas += parece_sigla(r.texto_de_palabra(k), r.forma_plegada(k));
  // Two acronyms may stand in a name, as in "ABC DEF Zorblat"; "ABC DEF GHI" counts three and is
  // refused.
  if (siglas > 2) return {false, ultima};
  if (ultima == a && en_tablas_de_nombres_de_persona(r.texto_de_palabra(a))) return {false, ultima};
  if (ultima + 1 < n && r.palabras[ultima + 1].pegada && empieza_por_digito(r.texto_de_palabra(ultima + 1)))
    return {false, ultima};
  const ListasDeOrganizacion& l = listas_de_organizacion();
  const std::string_view f = r.forma_plegada(a);
  // The range check also looks at the word before a, which is the linking word itself, when the
  // two are joined.
  if (en_lista(l.relleno, f) || en_lista(l.no_continuan, f) || rango_con_palabra_vetada(r, a, ultima))
    return {false, ultima};
  // A direct introducer skips just the tests below, so "Zorblat Servicios" passes here but is
  // refused for a checked one.
  if (directo) return {true, ultima};
  const std::string_view t = tramo_del_texto(r.texto, r.palabras[a].inicio, r.palabras[ultima].fin);
  if (tiene_palabras_de_empresa(t) || (ultima == a && es_palabra_comun(f))) return {false, ultima};
  return {true, ultima};
}

Continuacion nombre_tras_palabra_clave(ReconocimientoDeOrganizaciones& r, size_t a) {
  if (a == 0 || a + 1 >= r.palabras.size() || !r.palabras[a].pegada || !r.palabras[a + 1].pegada) return {false, a};
  const ListasDeOrganizacion& l = listas_de_organizacion();
  // Whether the word introduces at all hangs on its spelling: asked once per spelling.
  const bool presenta = r.recordar(a, Recuerdo::Presentador, [&] {
    // The raw spelling is tried first, so the folded form is requested only for words that could
    // match. Nothing about the neighbours may enter this lambda, since its answer is reused for
    // the same spelling.
    const std::string_view w = r.texto_de_palabra(a);
    if (!puede_plegar_a_entrada(r.interruptores, l.presentadores_directos, w) &&
        !puede_plegar_a_entrada(r.interruptores, l.presentadores_comprobados, w))
      return false;
    const std::string_view k = r.forma_plegada(a);
    return en_grupo_encendido(r.interruptores, l.presentadores_directos, k) ||
           en_grupo_encendido(r.interruptores, l.presentadores_comprobados, k);
  });
  if (!presenta) return {false, a};
  // The remembered answer merges both groups, so the direct one is asked again; a keyword in both
  // counts as direct.
  const bool directo = en_grupo_encendido(r.interruptores, l.presentadores_directos, r.forma_plegada(a));
  if (!en_lista(l.previas_al_presentador, r.forma_plegada(a - 1))) return {false, a};
  return continuacion_tras_enlace(r, a, directo);
}

bool es_palabra_para_la_izquierda(std::string_view w) {
  size_t letras = 0;
  for (size_t pos = 0, sig; pos < w.size(); pos = sig) {
    const char32_t c = leer_caracter(w, pos, &sig);
    if (c < 0x80 ? es_letra_ascii(c) : es_letra(c)) {
      ++letras;
    } else if (c != U'\'' && c != U'-' && c != 0x2019) {
      return false;
    }
  }
  if (letras < 2 || es_caracter_repetido(w)) return false;
  const std::string f = plegar_texto(w);
  if (!es_palabra_capitalizada(w) && !parece_sigla(w, f)) return false;
  const ListasDeOrganizacion& l = listas_de_organizacion();
  if (en_lista(l.mayusculas_excluidas, f) || en_lista(l.vacias, f) || en_lista(l.palabras_de_institucion, f) ||
      en_lista(l.relleno, f) || en_lista(l.posteriores_de_empresa, f) || en_lista(l.previas_de_empresa, f))
    return false;
  if (es_palabra_comun(f) || es_palabra_comun_indexada(f) || f == "chartered" || f == "certified") return false;
  return !en_grupo(l.socios, f);
}

size_t extender_por_la_izquierda(ReconocimientoDeOrganizaciones& r, size_t a) {
  // Both counters include the starting word and stretch, so a limit of 3 allows two more. From
  // Charlie in "Alfa, Bravo & Charlie", the ampersand makes s 2 and the comma makes it 3, ending
  // at word 0.
  unsigned c = 1, s = 1;
  auto pasa = [&](size_t k) { return es_palabra_para_la_izquierda(r.texto_de_palabra(k)); };
  while (a > 0) {
    if (r.palabras[a].pegada && c < 3 && pasa(a - 1)) {
      --a;
      ++c;
    } else if (r.hueco_antes(a) == ", " && s < 3 && pasa(a - 1)) {
      --a;
      c = 1;
      ++s;
    } else if (a >= 2 && r.palabras[a].pegada && r.texto_de_palabra(a - 1) == "&" && r.palabras[a - 1].pegada && s < 3 &&
               pasa(a - 2)) {
      a -= 2;
      c = 1;
      ++s;
    } else {
      break;
    }
  }
  return a;
}

bool rango_con_palabra_vetada(ReconocimientoDeOrganizaciones& r, size_t a, size_t b) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  // Whether a word is barred hangs on its spelling alone: each is looked up once.
  const auto vetada = [&](size_t k) {
    return r.recordar(k, Recuerdo::Vetada, [&] { return en_lista(l.vetadas, r.forma_plegada(k)); });
  };
  // The word before counts only when joined: "Calle Zorblat" is vetoed at word 1, "Calle, Zorblat"
  // is not.
  if (a > 0 && r.palabras[a].pegada && vetada(a - 1)) return true;
  // A pair of words is written into a buffer on the stack when it fits, into a string when not.
  char corto[64];
  std::string largo;
  const LargosPorLetra& primeras = primeras_de_pares_vetados();
  for (size_t k = a; k <= b && k < r.palabras.size(); ++k) {
    if (vetada(k)) return true;
    if (k < b && k + 1 < r.palabras.size()) {
      const std::string_view x = r.forma_plegada(k);
      if (!primeras.admite(x)) continue;
      std::string_view par;
      // The first word's bytes are copied before the second form is requested. No terminator is
      // needed, so a pair may fill all 64 bytes: 30 + 1 + 33 fits, one byte more goes to the
      // string.
      if (x.size() + 1 < sizeof corto) {
        std::memcpy(corto, x.data(), x.size());
        corto[x.size()] = ' ';
        const std::string_view y = r.forma_plegada(k + 1);
        if (x.size() + 1 + y.size() <= sizeof corto) {
          std::memcpy(corto + x.size() + 1, y.data(), y.size());
          par = std::string_view(corto, x.size() + 1 + y.size());
        } else {
          largo.assign(corto, x.size() + 1);
          largo += y;
          par = largo;
        }
      } else {
        largo.assign(x);
        largo += ' ';
        largo += r.forma_plegada(k + 1);
        par = largo;
      }
      if (en_lista(l.pares_vetados, par)) return true;
    }
  }
  // Only the opening word is asked, so "Gobierno Zorblat" is vetoed and "Zorblat Gobierno" is not.
  if (a <= b && a < r.palabras.size() && r.recordar(a, Recuerdo::Organismo, [&] {
        const std::string_view f = r.forma_plegada(a);
        return en_tabla(l.tabla_de_organismos, f) || palabra_de_organismo_aleman(f);
      }))
    return true;
  return false;
}

}  // namespace motor
