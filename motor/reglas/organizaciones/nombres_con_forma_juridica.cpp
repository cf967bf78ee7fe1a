// Names closed by a legal-form word: a run of name words from the opening word to a legal
// form of a switched-on language (Northwind Traders Ltd, Construcciones Aldama S.L.,
// Müller & Söhne GmbH), possibly followed by more forms (S.A. de C.V.). Short forms that are
// also ordinary words (SA, AG, LP) need more evidence from the name or the text around it.

#include <algorithm>
#include <string>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/reglas/organizaciones/contexto_tras_forma_juridica.h"
#include "motor/reglas/organizaciones/organizaciones.h"
#include "motor/reglas/organizaciones/palabras_de_organizacion.h"
#include "motor/reglas/organizaciones/palabras_genericas.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

namespace {

constexpr size_t kPalabrasContadas = 10;

bool es_una_de(std::string_view w, std::initializer_list<std::string_view> opciones) {
  for (std::string_view o : opciones)
    if (w == o) return true;
  return false;
}

bool forma_del_grupo(ReconocimientoDeOrganizaciones& r, size_t j) { return r.forma_del_grupo(j); }

// contar_caracteres(w) >= 4, counted only as far as the fourth.
bool al_menos_cuatro_caracteres(std::string_view w) noexcept {
  size_t n = 0;
  for (const char b : w)
    if ((static_cast<unsigned char>(b) & 0xC0) != 0x80 && ++n == 4) return true;
  return false;
}

// A folded conjunction that may join two parties: y, et, and, und. Most words of a name are
// none, and are turned away on their length, most with no byte compared.
bool es_conjuncion(std::string_view f) {
  switch (f.size()) {
    case 1:
      return f[0] == 'y';
    case 2:
      return f == "et";
    case 3:
      return f == "and" || f == "und";
    default:
      return false;
  }
}

bool hueco_de_espacios(std::string_view hueco) {
  return hueco.size() >= 2 && hueco.size() <= 16 && hueco.find_first_not_of(' ') == std::string_view::npos;
}

// Whether word j, whose dotless form is in the group, closes the name.
// A Belgian form, which closes a name in any case: vzw, asbl, bvba, cvba, with or without dots.
bool es_forma_belga(std::string_view w) {
  // Each opens with v, a, b or c, in either case, before or after its dots.
  if (w.size() > 8 || w.empty()) return false;
  if (const char c = static_cast<char>(w[0] | 0x20); c != 'v' && c != 'a' && c != 'b' && c != 'c' && w[0] != '.')
    return false;
  char letras[8];
  size_t n = 0;
  for (const char b : w)
    if (b != '.') letras[n++] = a_minuscula_ascii(b);
  const std::string_view d(letras, n);
  return d == "vzw" || d == "asbl" || d == "bvba" || d == "cvba";
}

bool cierra_como_forma(ReconocimientoDeOrganizaciones& r, size_t j) {
  // What the word itself says depends on its spelling alone, and so does the veto of the word
  // after it: each is worked out once per spelling.
  const bool forma = r.recordar(j, Recuerdo::FormaQueCierra, [&] {
    const std::string_view d = r.forma_sin_puntos(j);
    const std::string_view w = r.texto_de_palabra(j);
    const InterruptoresDeIdioma& s = r.interruptores;
    if (es_una_de(d, {"vzw", "asbl", "bvba", "cvba"})) return true;
    bool f = empieza_por_mayuscula_de_organizacion(w) &&
             (w.find('.') != std::string_view::npos || al_menos_cuatro_caracteres(w) || parece_sigla(w, r.forma_plegada(j)) ||
              es_una_de(w, {"SpA", "Ltd", "Inc", "Lda", "Plc", "Pty", "Llc", "ApS"}));
    if (f && d == "srl" && !s.italiano()) f = parece_sigla(quitar_puntos(w));
    if (f && d == "spa" && !s.italiano()) f = w == "SpA";
    if (f && (d == "sas" || d == "sac") && !s.frances() && !s.italiano()) f = w.find('.') != std::string_view::npos;
    return f;
  });
  if (forma && j + 1 < r.palabras.size() && r.palabras[j + 1].pegada &&
      r.recordar(j + 1, Recuerdo::VetoTrasForma,
                 [&] { return en_lista(listas_de_organizacion().vetos_tras_forma_juridica, r.forma_plegada(j + 1)); }))
    return false;
  return forma;
}

enum class Prueba { Cuenta, NoCuenta, Rechaza };

bool tiene_mayuscula(std::string_view w) {
  for (size_t pos = 0, sig; pos < w.size(); pos = sig)
    if (es_mayuscula_de_organizacion(leer_caracter(w, pos, &sig))) return true;
  return false;
}

Prueba probar_palabra_de_nombre(ReconocimientoDeOrganizaciones& r, size_t i, size_t j) {
  const bool vacia = j > i && r.recordar(j, Recuerdo::EsVacia, [&] { return en_lista(listas_de_organizacion().vacias, r.forma_plegada(j)); });
  const bool pasa = r.recordar(j, Recuerdo::PasaComoNombre, [&] {
    const std::string_view w = r.texto_de_palabra(j);
    // A word in small letters only passes none of the tests below, and one of digits alone
    // passes the last of them whatever the others say, so neither needs its fold.
    if (!w.empty() && es_minuscula_ascii(static_cast<unsigned char>(w[0])) && !tiene_mayuscula(w)) return false;
    if (son_cifras_ascii(w)) return true;
    const std::string_view f = r.forma_plegada(j);
    if (es_palabra_de_denominacion(w, f)) return true;
    if (empieza_por_mayuscula_de_organizacion(w) && tiene_minuscula(w) && !es_caracter_repetido(w) &&
        !en_lista(listas_de_organizacion().mayusculas_excluidas, f))
      return true;
    return parece_sigla(w, f) || son_cifras_ascii(w) || apertura_de(w) == Apertura::MayusculaInterior;
  });
  if (!pasa) return vacia ? Prueba::NoCuenta : Prueba::Rechaza;
  return vacia ? Prueba::NoCuenta : Prueba::Cuenta;
}

bool sin_punto(ReconocimientoDeOrganizaciones& r, size_t j) {
  return r.recordar(j, Recuerdo::SinPunto, [&] { return palabra_sin_punto(r, j); });
}

enum class PasoDelHueco { Sigue, Corta, CortaPorEspacios };

// Whether the gap before word j lets the name go on; `espaciado` is set once a wide gap of
// spaces (a letterhead's layout) is crossed.
PasoDelHueco hueco_admitido(ReconocimientoDeOrganizaciones& r, size_t j, bool alguna_sin_punto, bool& espaciado) {
  const std::string_view hueco = r.hueco_antes(j);
  if (hueco_de_espacios(hueco)) {
    if (alguna_sin_punto || sin_punto(r, j)) return PasoDelHueco::CortaPorEspacios;
    espaciado = true;
    return PasoDelHueco::Sigue;
  }
  if (hueco == " (" || hueco == ") ") return PasoDelHueco::Sigue;
  if (hueco == ". " && es_una_de(r.forma_plegada(j - 1), {"co", "cia", "soc", "mfg", "intl", "bros"})) return PasoDelHueco::Sigue;
  if (r.palabras[j].pegada) return PasoDelHueco::Sigue;
  if ((hueco == ", " || hueco == ",\xC2\xA0" || hueco == " , ") && forma_del_grupo(r, j)) return PasoDelHueco::Sigue;
  return PasoDelHueco::Corta;
}

// Whether word j may close a scan that reached it: a capitalised word or a Belgian form
// whose dotless form is in the group. What is left to ask, the word after it, is asked by
// `cierra_como_forma`.
bool cierre_posible(ReconocimientoDeOrganizaciones& r, size_t j) {
  return r.recordar(j, Recuerdo::CierrePosible, [&] {
    const std::string_view w = r.texto_de_palabra(j);
    return (empieza_por_mayuscula_de_organizacion(w) || es_forma_belga(w)) && forma_del_grupo(r, j);
  });
}

// Whether word k can be the closing form of some scan: the legal-form test of the scan
// without its dependence on where the scan began.
bool puede_cerrar_en(ReconocimientoDeOrganizaciones& r, size_t k) {
  const std::string_view w = r.texto_de_palabra(k);
  if (w == "e.V") return true;
  // Every shape `cierra_como_forma` takes needs a form of the group, which the lengths by
  // first two bytes of the group's lists deny most words at once, with no shape tested: the
  // group goes first. It depends on the spelling alone, so each is answered once.
  const bool candidata = r.recordar(k, Recuerdo::FormaCandidata, [&] {
    if (!forma_del_grupo(r, k)) return false;
    if (es_forma_belga(w)) return true;
    if (!empieza_por_mayuscula_de_organizacion(w)) return false;
    return w.find('.') != std::string_view::npos || al_menos_cuatro_caracteres(w) ||
           es_una_de(w, {"SpA", "Ltd", "Inc", "Lda", "Plc", "Pty", "Llc", "ApS"}) ||
           (!tiene_minuscula(w) && parece_sigla(w, r.forma_plegada(k)));
  });
  return candidata && cierra_como_forma(r, k);
}

// Whether some word after word i can close a name. The words that can are found from the
// text's end, once: only the words after the last of them are read.
bool algun_cierre_tras(ReconocimientoDeOrganizaciones& r, size_t i) {
  if (r.cierres_hasta == SIZE_MAX) {
    // Only a word that opens as a closing form may close a name: the others are passed over on
    // their first bytes' classes.
    size_t k = r.palabras.size();
    while (k > 0 && (!(r.primera_de(k - 1) & kPrimeraDeCierre) || !puede_cerrar_en(r, k - 1))) --k;
    r.cierres_hasta = k;
  }
  return i + 1 < r.cierres_hasta;
}

// Whether `hueco_admitido` may let a scan cross the gap before word j: a joining space, or
// one of the few gaps it reads. At any other gap, a line feed or most punctuation, every
// scan stops.
[[gnu::always_inline]] inline bool hueco_blando(const ReconocimientoDeOrganizaciones& r, size_t j) {
  if (r.palabras[j].pegada) return true;
  const std::string_view h = r.hueco_antes(j);
  // Told apart by their length first: most gaps that do not join are a byte or two.
  switch (h.size()) {
    case 0:
    case 1:
      return false;
    case 2:
      return (h[0] == ' ' && (h[1] == '(' || h[1] == ' ')) ||
             (h[1] == ' ' && (h[0] == ')' || h[0] == '.' || h[0] == ','));
    case 3:
      return h == ",\xC2\xA0" || h == " , " || hueco_de_espacios(h);
    default:
      return hueco_de_espacios(h);
  }
}

// Whether a scan may close at word k: "e.V", or a word `cierre_posible` lets through, which
// opens with a capital or, as a Belgian form, with v, a, b or c. Any other ASCII first byte
// answers without a lookup.
[[gnu::always_inline]] inline bool cierre_al_alcance(ReconocimientoDeOrganizaciones& r, size_t k) {
  if (!(r.primera_de(k) & kPrimeraDeCierre)) return false;
  return r.texto_de_palabra(k) == "e.V" || cierre_posible(r, k);
}

// Whether no scan from word i can close: it never gets past the first gap after i that it
// cannot cross, and closes only where `cierre_al_alcance` says it may. The first word after
// i that is either is kept: no word of [parada_buscada_desde, siguiente_parada) is, so the
// openings, in increasing order, are answered by one forward walk. When none can close, no scan from a word before that gap can either, which
// `sin_forma_hasta` is moved up to say.
bool sin_cierre_al_alcance(ReconocimientoDeOrganizaciones& r, size_t i) {
  const size_t n = r.palabras.size();
  const size_t desde = i + 1;
  if (desde < r.parada_buscada_desde || desde > r.siguiente_parada) {
    size_t k = desde;
    while (k < n && hueco_blando(r, k) && !cierre_al_alcance(r, k)) ++k;
    r.parada_buscada_desde = desde;
    r.siguiente_parada = k;
  }
  const size_t k = r.siguiente_parada;
  // A word behind a gap no scan crosses is never reached, whatever it is.
  if (k < n && hueco_blando(r, k)) return false;
  r.sin_forma_hasta = std::max(r.sin_forma_hasta, k);
  return true;
}

std::vector<std::string_view> plegadas_de(ReconocimientoDeOrganizaciones& r, size_t desde, size_t hasta) {
  std::vector<std::string_view> v;
  for (size_t k = desde; k < hasta; ++k) v.push_back(r.forma_plegada(k));
  return v;
}

// The register-context flag: the name reads as running prose, not a timetable or a code.
bool contexto_de_registro(ReconocimientoDeOrganizaciones& r, size_t s, size_t f) {
  if (f > 0 && en_lista(listas_de_organizacion().previas_sin_contexto_de_registro, r.forma_plegada(f - 1))) return false;
  if (!r.interruptores.romance() || !alguna_con_minuscula(r, s, f + 1)) return false;
  const std::string_view despues = recortar_espacios(r.texto.substr(r.palabras[f].fin));
  return !empieza_por_digito(despues) && !r.linea_con_palabra_listada(r.palabras[f].inicio);
}

bool inicial_omitida(ReconocimientoDeOrganizaciones& r, size_t k) {
  return r.recordar(k, Recuerdo::InicialOmitida,
                    [&] { return en_lista(listas_de_organizacion().iniciales_omitidas, r.forma_plegada(k)); });
}

// `todas_de_forma_juridica` and `todas_genericas` of the folded words [s, f), each word's
// answer worked out once per spelling. Their lists are asked through the word's kept answers
// (a stop word, a filler, a form of the group: the dotless fold is the fold with its dots
// taken out), which other rules share, rather than of the fold afresh.
bool de_relleno(ReconocimientoDeOrganizaciones& r, size_t k) {
  return r.recordar(k, Recuerdo::Relleno, [&] { return en_lista(listas_de_organizacion().relleno, r.forma_plegada(k)); });
}
bool es_vacia(ReconocimientoDeOrganizaciones& r, size_t k) {
  return r.recordar(k, Recuerdo::EsVacia, [&] { return en_lista(listas_de_organizacion().vacias, r.forma_plegada(k)); });
}
bool todas_de_forma_en(ReconocimientoDeOrganizaciones& r, size_t s, size_t f) {
  for (size_t k = s; k < f; ++k) {
    const bool pasa = r.recordar(k, Recuerdo::DeFormaORelleno, [&] {
      return de_relleno(r, k) || es_vacia(r, k) || r.forma_plegada(k) == "pty" || forma_del_grupo(r, k);
    });
    if (!pasa) return false;
  }
  return true;
}
bool todas_genericas_en(ReconocimientoDeOrganizaciones& r, size_t s, size_t f) {
  for (size_t k = s; k < f; ++k) {
    const bool pasa = r.recordar(k, Recuerdo::Generica, [&] {
      return en_lista(listas_de_organizacion().genericas, r.forma_plegada(k)) || es_vacia(r, k) || de_relleno(r, k);
    });
    if (!pasa) return false;
  }
  return true;
}

bool nombre_valido(ReconocimientoDeOrganizaciones& r, size_t s, size_t f) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  size_t primera = s;
  while (primera < f && inicial_omitida(r, primera)) ++primera;
  if (primera == f) return false;
  const std::string_view d = r.forma_sin_puntos(f);
  const std::string_view cierre = r.texto_de_palabra(f);
  if ((d == "lllp" || d == "lp") && f - s == 1 &&
      (es_palabra_generica(r, r.texto_de_palabra(s)) || en_lista(l.nombres_vetados_de_comanditaria, r.forma_plegada(s))))
    return false;
  if (todas_de_forma_en(r, s, f) ||
      r.recordar(primera, Recuerdo::DeBloqueo, [&] { return en_lista(l.bloqueo, r.forma_plegada(primera)); }) ||
      todas_genericas_en(r, s, f))
    return false;
  const bool ambigua = en_lista(l.formas_ambiguas_sin_puntos, d);
  if (ambigua && cierre.find('.') == std::string_view::npos && !contexto_de_registro(r, s, f) &&
      !(d != "sa" && alguna_con_minuscula(r, s, f + 1)))
    return false;
  if (ambigua && alguna_de_forma_juridica(r.interruptores, plegadas_de(r, s, f))) return false;
  if (d == "cv" || d == "rl" || d == "sme") return false;
  if (d == "ag" && !corrobora_ag(r, s, f)) return false;
  return true;
}

}  // namespace

std::optional<size_t> nombre_con_forma_juridica(ReconocimientoDeOrganizaciones& r, size_t i) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  const size_t n = r.palabras.size();
  // A scan from an earlier word that stopped at a gap or a word at `sin_forma_hasta` would
  // stop there from this word too, having met no closing form on the way.
  if (i < r.sin_forma_hasta) return std::nullopt;
  // A name never opens with a stop word or a legal form (see below): where the word's
  // spelling was judged so already, the scan is not made. What a scan leaves behind only
  // spares later scans, which find the same without it.
  if (r.recordada(i, Recuerdo::EsVacia).value_or(false) || r.forma_del_grupo_sabida(i).value_or(false))
    return std::nullopt;
  if (sin_cierre_al_alcance(r, i)) return std::nullopt;

  // The scan: name words from i up to the closing legal form f.
  size_t contadas = 0;
  bool vista = false, espaciado = false, alguna_sin_punto = false;
  std::optional<size_t> cierre;
  // A scan that met its form at f from an earlier word crossed every gap up to f and took
  // word i as a name word (a stop word is declined above): from i it counts fewer words, has
  // crossed fewer wide gaps, has seen a name word from the word after i on, and so stops at
  // f too. What it might ask besides, whether any word after i can close, is asked
  // first. The names whose checks below refused them (a person's name at the start of a
  // clause) are scanned once, not from each of their words.
  if (i > r.escaneo_abierto_en && i < r.escaneo_cerrado_en && algun_cierre_tras(r, i))
    cierre = r.escaneo_cerrado_en;
  for (size_t j = i; !cierre; ++j) {
    if (j > i) {
      const PasoDelHueco h = hueco_admitido(r, j, alguna_sin_punto, espaciado);
      if (h == PasoDelHueco::Corta) r.sin_forma_hasta = j;
      if (h != PasoDelHueco::Sigue) return std::nullopt;
      if (espaciado && forma_del_grupo(r, j) && r.texto_de_palabra(j).find('.') == std::string_view::npos)
        return std::nullopt;
      if (vista && (r.texto_de_palabra(j) == "e.V" || (cierre_posible(r, j) && cierra_como_forma(r, j)))) {
        cierre = j;
        r.escaneo_abierto_en = i;
        r.escaneo_cerrado_en = j;
        break;
      }
    }
    const Prueba p = probar_palabra_de_nombre(r, i, j);
    if (p == Prueba::Rechaza) {
      r.sin_forma_hasta = j;
      return std::nullopt;
    }
    if (p == Prueba::Cuenta) {
      ++contadas;
      vista = true;
      // A long run of name words asks whether any word after it can close a name at all;
      // short runs end sooner without the lookups that question costs.
      if (contadas == 3 && !algun_cierre_tras(r, i)) {
        r.sin_forma_hasta = n;
        return std::nullopt;
      }
    }
    alguna_sin_punto = alguna_sin_punto || sin_punto(r, j);
    if (j + 1 >= n) r.sin_forma_hasta = n;
    if (j + 1 >= n || contadas >= kPalabrasContadas) return std::nullopt;
  }
  const size_t f = *cierre;
  // A name never opens with a stop word or a legal form. Asked only now, as it changes
  // nothing in the scan, so that most openings never look their word up.
  if (r.recordar(i, Recuerdo::EsVacia, [&] { return en_lista(l.vacias, r.forma_plegada(i)); }) || forma_del_grupo(r, i))
    return std::nullopt;

  // Further forms joined after the first (S.A. de C.V., S.à r.l.). A dotted form's closing
  // full stop lies outside its word, so ". " after a word with a dot joins as one space does.
  size_t e = f;
  auto unida = [&](size_t k) {
    return r.palabras[k].pegada ||
           (r.hueco_antes(k) == ". " && r.texto_de_palabra(k - 1).find('.') != std::string_view::npos);
  };
  for (size_t k = f + 1; k < n && k <= f + 4 && unida(k); ++k) {
    const std::string_view d = r.forma_sin_puntos(k);
    if (d == "de") continue;
    if (forma_del_grupo(r, k) && empieza_por_mayuscula_de_organizacion(r.texto_de_palabra(k))) {
      e = k;
    } else if (d == "rl" && e == k - 1 && r.forma_sin_puntos(k - 1) == "sa" &&
               r.texto_de_palabra(k - 1).find("\xC3\xA0") != std::string_view::npos) {
      e = k;
    } else {
      break;
    }
  }

  // The name starts at word i or after it (s below): where the span that covered the last
  // name the list refused covers word i to word e, this name is refused alike, before its
  // first words are read.
  if (r.palabras[i].inicio >= r.cubierta_de_forma.inicio && r.palabras[e].fin + 1 <= r.cubierta_de_forma.fin &&
      r.cubierta_tras_retiradas == r.lista.retiradas())
    return std::nullopt;

  // Words that stand before a name but are no part of it.
  size_t s = i;
  while (s + 1 < f && (inicial_omitida(r, s) ||
                       r.recordar(s, Recuerdo::EsVacia, [&] { return en_lista(l.vacias, r.forma_plegada(s)); })))
    ++s;
  for (size_t k = f; k-- > s;) {
    if (!es_conjuncion(r.forma_plegada(k))) continue;
    // Two words or more between the conjunction and the form are a whole name of their own:
    // what stands before the conjunction is another party ("entre Ana y Tecnologías
    // Avanzadas S.L."), while one word is a partner of a firm ("Pérez y Cía S.L.").
    if (f - k >= 3 || (f - k >= 2 && (!alguna_no_generica_de_lista(r, s, k) || alguna_vetada(r, s, k)))) s = k + 1;
    break;
  }

  // A name the list refuses whatever it is (a span of another kind in it, or one over all of
  // it) is not judged: the list is asked first, and its answer kept for the marking, as
  // judging the name asks nothing of the list.
  const uint64_t inicio = r.palabras[s].inicio;
  // The closing full stop adds a byte at most to the name's end.
  if (inicio >= r.cubierta_de_forma.inicio && r.palabras[e].fin + 1 <= r.cubierta_de_forma.fin &&
      r.cubierta_tras_retiradas == r.lista.retiradas())
    return std::nullopt;
  const uint64_t fin = r.fin_con_punto_de(e);
  std::vector<Tramo>* const dentro = r.lista.solapados_de_organizacion_sin_cubrir(inicio, fin);
  if (dentro == nullptr) {
    if (const std::optional<RangoDeBytes> cubierta = r.lista.cubierta_por(inicio, fin)) {
      r.cubierta_de_forma = *cubierta;
      r.cubierta_tras_retiradas = r.lista.retiradas();
    }
    return std::nullopt;
  }
  if (!nombre_valido(r, s, f) || !marcar_organizacion_envolvente_en(r.lista, r.texto, inicio, fin, *dentro))
    return std::nullopt;
  return e;
}

}  // namespace motor
