// Names built on an institution word: opened by a head word and a complement of name words
// (Hospital Universitario La Paz, Klinikum Schwabing, Ospedale San Raffaele, Ministerio de
// Sanidad, Bufete Ruiz), or closed by a head word after the name words that stand before it
// (Harborview Medical Center, Kuhn & Becker Advogados, Boston Children's Hospital).

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/reglas/organizaciones/contexto_tras_forma_juridica.h"
#include "motor/reglas/organizaciones/extension_de_nombres.h"
#include "motor/reglas/organizaciones/organizaciones.h"
#include "motor/reglas/organizaciones/palabras_de_organizacion.h"
#include "motor/reglas/organizaciones/palabras_genericas.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {

namespace {

constexpr size_t kAleman = 3, kIngles = 2;

bool es_una_de(std::string_view w, std::initializer_list<std::string_view> opciones) {
  for (std::string_view o : opciones)
    if (w == o) return true;
  return false;
}

InterruptoresDeIdioma seleccion(const InterruptoresDeIdioma& s, std::initializer_list<size_t> idiomas) {
  InterruptoresDeIdioma t;
  for (size_t k : idiomas) t.listas[k] = s.listas[k];
  return t;
}

// es, pt, fr, it; es, pt, en.
InterruptoresDeIdioma romance(const InterruptoresDeIdioma& s) { return seleccion(s, {0, 1, 4, 5}); }
InterruptoresDeIdioma iberica_e_inglesa(const InterruptoresDeIdioma& s) { return seleccion(s, {0, 1, 2}); }

// Every word from a to b is a stop word or an institution word; each spelling is looked up
// once.
bool solo_palabras_de_institucion(ReconocimientoDeOrganizaciones& r, size_t a, size_t b) {
  for (size_t k = a; k <= b; ++k)
    if (!r.recordar(k, Recuerdo::DeInstitucion, [&] { return palabra_de_institucion(r, r.forma_plegada(k)); })) return false;
  return true;
}

// es_palabra_de_denominacion of word k, once per spelling.
bool de_denominacion(ReconocimientoDeOrganizaciones& r, size_t k) {
  return r.recordar(k, Recuerdo::DeDenominacion,
                    [&] { return es_palabra_de_denominacion(r.texto_de_palabra(k), r.forma_plegada(k)); });
}

std::string_view sin_plural(std::string_view f) {
  while (!f.empty() && f.back() == 's') f.remove_suffix(1);
  return f;
}

// The complement of a union, group or consortium says nothing of its own, or names an
// agent (Grupo Inversor Norte): no firm.
bool complemento_sin_nombre_propio(ReconocimientoDeOrganizaciones& r, size_t i, size_t e) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  size_t significativas = 0, primera = 0;
  bool distintiva = false;
  for (size_t k = i + 1; k <= e; ++k) {
    if (!no_es_vacia_ni_temporal(r, k)) continue;
    if (significativas++ == 0) primera = k;
    const std::string_view f = r.forma_plegada(k);
    if (!distintiva && !es_palabra_generica(r, r.texto_de_palabra(k)) && !en_lista(l.genericas, f) &&
        !en_lista(l.genericas, sin_plural(f)))
      distintiva = true;
  }
  if (significativas == 0 || !distintiva) return true;
  if (significativas >= 2) {
    const std::string_view f = r.forma_plegada(primera);
    for (std::string_view s : {"or", "ora", "ante", "ista", "ario", "aria", "ores", "oras"})
      if (f.ends_with(s)) return true;
  }
  return false;
}

// The first words of the heads of several words, gathered once from all six lists, and the
// first bytes they open with.
struct PrimerasDeCabezas {
  std::vector<std::string> palabras;
  std::array<bool, 256> iniciales{};
};

const PrimerasDeCabezas& primeras_de_cabezas_compuestas() {
  static const PrimerasDeCabezas primeras = [] {
    PrimerasDeCabezas p;
    std::vector<std::string>& v = p.palabras;
    const GrupoDeListas* g = listas_de_organizacion().nucleos_iniciales;
    for (const ListaVelada* l : g->listas) {
      if (l == nullptr) continue;
      for (uint64_t k = 0; k < l->cuantas; ++k) {
        const std::string_view e = entrada_desvelada(*l, k);
        const size_t espacio = e.find(' ');
        if (espacio == std::string_view::npos) continue;
        const std::string primera(e.substr(0, espacio));
        if (std::find(v.begin(), v.end(), primera) == v.end()) v.push_back(primera);
      }
    }
    for (const std::string& w : v)
      if (!w.empty()) p.iniciales[static_cast<unsigned char>(w[0])] = true;
    return p;
  }();
  return primeras;
}

bool abre_cabeza_compuesta(std::string_view w) {
  if (w.empty()) return false;
  const PrimerasDeCabezas& primeras = primeras_de_cabezas_compuestas();
  // A word that opens with an ASCII byte is compared only with the first words that open
  // with its lower case: when none does, it opens no head.
  const auto primera = static_cast<unsigned char>(w[0]);
  if (primera < 0x80 && !primeras.iniciales[static_cast<unsigned char>(a_minuscula_ascii(w[0]))]) return false;
  std::string f;
  for (const std::string& p : primeras.palabras) {
    if (p.size() > w.size() || w.size() > p.size() * 2) continue;
    if (static_cast<unsigned char>(w[0]) < 0x80 && a_minuscula_ascii(w[0]) != p[0]) continue;
    if (w.size() == p.size()) {
      // An ASCII word folds to its lower case.
      bool igual = true;
      for (size_t k = 0; k < w.size() && igual; ++k)
        igual = static_cast<unsigned char>(w[k]) < 0x80 && a_minuscula_ascii(w[k]) == p[k];
      if (igual) return true;
    }
    if (std::all_of(w.begin(), w.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; })) continue;
    if (f.empty()) f = plegar_texto(w);
    if (f == p) return true;
  }
  return false;
}

// Whether the text, lower-cased, ends in "de la" or "da". Lower-casing maps each character
// on its own to one or more, so the last five characters decide the last five bytes those
// endings are made of; only they are lower-cased, not the whole text before every head.
bool cola_en_minusculas_termina_en_de_la_o_da(std::string_view antes) {
  size_t desde = antes.size(), previo;
  for (int k = 0; k < 5 && desde > 0; ++k) {
    leer_caracter_anterior(antes, desde, &previo);
    desde = previo;
  }
  const std::string_view tramo = antes.substr(desde);
  // ASCII lower-cases byte by byte (A-Z to a-z): such a tail is lowered into a buffer.
  if (tramo.size() <= 8 && std::all_of(tramo.begin(), tramo.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    char bajas[8];
    for (size_t k = 0; k < tramo.size(); ++k) bajas[k] = a_minuscula_ascii(tramo[k]);
    const std::string_view cola(bajas, tramo.size());
    return cola.ends_with("de la") || cola.ends_with("da");
  }
  const std::string cola = minusculas_completas(tramo);
  return std::string_view(cola).ends_with("de la") || std::string_view(cola).ends_with("da");
}

}  // namespace

std::optional<size_t> nombre_abierto_por_institucion(ReconocimientoDeOrganizaciones& r, size_t i) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  const size_t n = r.palabras.size();
  const std::string_view w = r.texto_de_palabra(i);
  // A head of one word is asked of the lists as written first; a longer one opens with one
  // of a few words.
  const bool compuesta = r.recordar(i, Recuerdo::AbreCabezaCompuesta, [&] { return abre_cabeza_compuesta(w); });
  // Whether the word can open a head at all hangs on its spelling alone: it is asked once
  // per spelling, and the rest of the rule runs only for the words that can.
  // The list is asked before the shape tests, which cost more and which most words that
  // are no head would pass; and the group's filter before the word is folded, as most new
  // spellings are folded by no rule at all. The filter's fingerprint, which the closing
  // heads read too, goes first.
  const bool puede_abrir = r.recordar(i, Recuerdo::AbreInstitucion, [&] {
    if (!compuesta && (r.fuera_del_grupo_filtrado(i, l.nucleos_iniciales) ||
                       !puede_plegar_a_entrada(r.interruptores, l.nucleos_iniciales, w) ||
                       !en_grupo_encendido(r.interruptores, l.nucleos_iniciales, r.forma_plegada(i))))
      return false;
    return parece_sigla(w, r.forma_plegada(i)) || es_palabra_capitalizada(w);
  });
  if (!puede_abrir) return std::nullopt;
  const std::string_view fi = r.forma_plegada(i);
  const bool sigla = parece_sigla(w, fi);

  // The head: the longest phrase of one to three joined words of the group. A word that
  // opens no head of several words can open only itself, which `puede_abrir` found in the
  // group already.
  std::string frase(fi), cabeza;
  size_t h = n;
  if (!compuesta) {
    h = i;
    cabeza = frase;
  } else {
    for (size_t k = i; k < n && k < i + 3 && (k == i || r.palabras[k].pegada); ++k) {
      if (k > i) {
        frase += ' ';
        frase += r.forma_plegada(k);
      }
      if (en_grupo_encendido(r.interruptores, l.nucleos_iniciales, frase)) {
        h = k;
        cabeza = frase;
      }
    }
  }
  if (h == n) return std::nullopt;
  if (h + 1 < n && r.palabras[h + 1].pegada && es_una_de(r.forma_plegada(h + 1), {"of", "in", "on", "for", "the", "and"}) &&
      !en_grupo_encendido(iberica_e_inglesa(r.interruptores), l.nucleos_iniciales, cabeza))
    return std::nullopt;
  if (i > 0 && r.palabras[i].pegada &&
      es_una_de(r.forma_plegada(i - 1), {"ficha", "informe", "historia", "historial", "historico", "historica"}))
    return std::nullopt;

  // The complement: name words after the head, stop words in lower case passed over.
  const InterruptoresDeIdioma rom = romance(r.interruptores);
  const size_t maximo = sigla ? 4 : 6;
  size_t aceptadas = 0, f = n, ultima = n;
  for (size_t k = h + 1; k < n && r.palabras[k].pegada && aceptadas < maximo; ++k) {
    const std::string_view wk = r.texto_de_palabra(k);
    const std::string_view fk = r.forma_plegada(k);
    const bool vacia = en_lista(l.vacias, fk);
    if (sigla) {
      if (aceptadas > 0 && (en_grupo_encendido(rom, l.nucleos_iniciales, fk) ||
                            es_una_de(fk, {"villa", "barrio", "paraje", "colonia", "localidad", "departamento"})))
        break;
      if (parece_sigla(wk, fk) && !vacia) {
        if (aceptadas++ == 0) f = k;
        ultima = k;
      } else if (!(vacia && !tiene_minuscula(wk))) {
        break;
      }
    } else if (de_denominacion(r, k)) {
      if (aceptadas++ == 0) f = k;
      ultima = k;
    } else if (!(vacia && !empieza_por_mayuscula_de_organizacion(wk))) {
      break;
    }
  }
  if (aceptadas == 0) return std::nullopt;

  const std::string_view ff = r.forma_plegada(f);
  if ((cabeza == "bufete" || cabeza == "despacho") && f != h + 1) return std::nullopt;
  if (cabeza == "college of" && !(ff.ends_with("ists") || ff.ends_with("ians") || ff.ends_with("eons") || ff.ends_with("ers")))
    return std::nullopt;
  if (r.recordar(f, Recuerdo::NoContinuaNombre,
                 [&] { return en_lista(l.no_continuan, ff) || en_grupo_encendido(rom, l.nucleos_iniciales, ff); }))
    return std::nullopt;
  if (en_lista(l.nucleos_iniciales->listas[kAleman], cabeza) && f == ultima &&
      !en_tablas_de_nombres_de_persona(r.texto_de_palabra(f))) {
    const std::string_view tras = r.texto.substr(r.palabras[f].fin);
    if (tras.starts_with(", ") && empieza_enumeracion(tras.substr(2))) return std::nullopt;
  }
  if (es_una_de(cabeza, {"colegio", "colegio de", "college of", "royal college of"})) {
    if (en_lista(l.complementos_vetados_de_colegio, ff)) return std::nullopt;
    if ((cabeza == "colegio" || cabeza == "colegio de") &&
        (f == ultima || tiene_palabras_de_empresa(tramo_del_texto(r.texto, r.palabras[f].inicio, r.palabras[ultima].fin))))
      return std::nullopt;
  }
  if (cabeza == "federacion" || cabeza == "federacao") {
    if (cola_en_minusculas_termina_en_de_la_o_da(organizacion::recortar_final(r.texto.substr(0, r.palabras[i].inicio))))
      return std::nullopt;
  }

  if (rango_con_palabra_vetada(r, i, ultima)) return std::nullopt;
  size_t previa = i;
  while (previa > 0 && i - previa < 3 && r.palabras[previa].pegada &&
         de_denominacion(r, previa - 1))
    --previa;
  if (previa < i && rango_con_palabra_vetada(r, previa, i - 1)) return std::nullopt;
  if (es_una_de(cabeza, {"caja", "banco", "banca", "cassa", "banque", "caisse", "laboratorio", "laboratorios"}) &&
      alguna_de_lista_en_rango(r, h + 1, ultima))
    return std::nullopt;

  size_t e = ultima;
  while (en_lista(l.vacias, r.forma_plegada(e)) && e + 1 < n && r.palabras[e + 1].pegada &&
         empieza_por_mayuscula_de_organizacion(r.texto_de_palabra(e + 1)))
    ++e;

  if (fi == "union" || fi == "grupo" || fi == "consorcio") {
    if (fi == "grupo") {
      if (r.texto_de_grupos_parlamentarios()) return e;
      for (size_t k = i + 1; k < n; ++k) {
        const std::string_view fk = r.forma_plegada(k);
        if (en_lista(l.vacias, fk)) continue;
        if (en_lista(l.complementos_vetados_de_grupo, fk) || en_lista(l.vetadas, fk)) return e;
        break;
      }
    }
    if (complemento_sin_nombre_propio(r, i, e)) return e;
    if (fi == "grupo" && e + 1 < n && r.palabras[e + 1].pegada && son_cifras_ascii(r.texto_de_palabra(e + 1))) ++e;
  }

  if (solo_palabras_de_institucion(r, i, e) || hay_palabra_de_bloqueo_antes(r, i)) return std::nullopt;
  anadir_organizacion_si_libre(r.lista, r.palabras[i].inicio, r.palabras[e].fin);
  return e;
}

std::optional<size_t> nombre_cerrado_por_institucion(ReconocimientoDeOrganizaciones& r, size_t i) {
  if (i == 0) return std::nullopt;
  const ListasDeOrganizacion& l = listas_de_organizacion();
  const bool tras_posesivo = r.tras_posesivo(i);
  const std::string_view wi = r.texto_de_palabra(i);
  // A closing head of the switched-on lists, or of the English one after a possessive: the
  // answer hangs on the spelling and on that one fact, so each is worked out once.
  // The lists are asked first, and the shape test only of the few words they hold; the
  // group's filter, which holds the English list too, turns most words away unfolded.
  auto es_cabeza_final = [&](bool posesiva) {
    if (r.fuera_del_grupo_filtrado(i, l.nucleos_finales)) return false;
    const std::string_view f = r.forma_plegada(i);
    if (!en_grupo_encendido(r.interruptores, l.nucleos_finales, f) &&
        !(posesiva && en_lista(l.nucleos_finales->listas[kIngles], f)))
      return false;
    return es_palabra_capitalizada(wi);
  };
  const bool cabeza = tras_posesivo ? r.recordar(i, Recuerdo::CabezaFinalTrasPosesivo, [&] { return es_cabeza_final(true); })
                                    : r.recordar(i, Recuerdo::CabezaFinal, [&] { return es_cabeza_final(false); });
  if (!cabeza) return std::nullopt;
  // The name takes the head in, and the list refuses a name over a span: where a span lies
  // over the head already, the name is refused before the words before the head are read.
  if (r.lista.solapa(r.palabras[i].inicio, r.palabras[i].fin)) return std::nullopt;

  size_t s = i, aceptadas = 0;
  for (size_t k = i; k-- > 0 && r.palabras[k + 1].pegada && aceptadas < 4;) {
    std::string_view w = r.texto_de_palabra(k);
    // A word as written is folded and judged once per spelling; only a possessive one, cut
    // short, is folded here.
    std::string plegada_sin_posesivo;
    std::string_view f;
    bool denominacion;
    if (termina_en_posesivo(w)) {
      w.remove_suffix(w.ends_with("'s") ? 2 : 4);
      plegada_sin_posesivo = plegar_texto(w);
      f = plegada_sin_posesivo;
      denominacion = es_palabra_de_denominacion(w, f) && !en_lista(l.vacias, f);
    } else {
      f = r.forma_plegada(k);
      denominacion = de_denominacion(r, k) && !r.recordar(k, Recuerdo::EsVacia, [&] { return en_lista(l.vacias, f); });
    }
    if (denominacion) {
      s = k;
      ++aceptadas;
    } else if (es_una_de(f, {"&", "e", "y", "and", "und"})) {
      continue;
    } else if (k > 0 && es_una_de(f, {"de", "di", "d"}) && en_lista(l.palabras_de_institucion, r.forma_plegada(k - 1))) {
      continue;
    } else {
      break;
    }
  }
  if (aceptadas == 0) return std::nullopt;
  // The words before a head are judged by their spelling alone, and a name is written again
  // and again: each answer is worked out once per spelling.
  const auto de_relleno = [&](size_t k) {
    return r.recordar(k, Recuerdo::Relleno, [&] { return en_lista(l.relleno, r.forma_plegada(k)); });
  };
  while (s < i && r.recordar(s, Recuerdo::RellenoVaciaOComun, [&] {
           const std::string_view f = r.forma_plegada(s);
           return en_lista(l.relleno, f) || en_lista(l.vacias, f) || es_palabra_comun(f);
         }))
    ++s;
  if (s >= i) return std::nullopt;
  for (size_t k = s; k < i; ++k)
    if (de_relleno(k)) return std::nullopt;
  const std::string_view ws = r.texto_de_palabra(s);
  for (const char b : ws)
    if (es_cifra_ascii(static_cast<unsigned char>(b))) return std::nullopt;
  // The list refuses a name over a span whatever the tests below say, and they only decline:
  // such a name is declined before they read its words.
  const uint64_t inicio = r.palabras[s].inicio, fin = r.palabras[i].fin;
  if (r.lista.solapa(inicio, fin)) return std::nullopt;
  if (rango_con_palabra_vetada(r, s, i) || solo_palabras_de_institucion(r, s, i) || hay_palabra_de_bloqueo_antes(r, s))
    return std::nullopt;
  r.lista.anadir(inicio, fin);
  return i;
}

}  // namespace motor
