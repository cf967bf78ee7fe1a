// Whole-text passes after the walk over the words: one-word names that are organisations
// only after a context phrase (trabaja en Mango), the name Creative Commons, a name written
// on the line under an institution heading, and French federations and associations
// (Fédération française de rugby, l'Association pour la recherche sur le cancer).

#include <algorithm>
#include <string>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/reglas/organizaciones/organizaciones.h"
#include "motor/reglas/organizaciones/palabras_de_organizacion.h"
#include "motor/reglas/reconocedores/alias_del_documento.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/saltos_de_linea.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {

namespace {

bool es_espacio_en_blanco(std::string_view t) {
  for (size_t pos = 0, sig; pos < t.size(); pos = sig)
    if (!es_espacio(leer_caracter(t, pos, &sig))) return false;
  return true;
}

// A heading word of the name under an institution heading.
bool palabra_significativa(ReconocimientoDeOrganizaciones& r, size_t k) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  const std::string_view w = r.texto_de_palabra(k);
  const std::string_view f = r.forma_plegada(k);
  return contar_letras(w) >= 4 && empieza_por_mayuscula_de_organizacion(w) && !es_palabra_comun_indexada(f) &&
         !en_grupo_encendido(r.interruptores, l.nucleos_iniciales, f) &&
         !en_grupo_encendido(r.interruptores, l.nucleos_finales, f) && !es_palabra_comun(f) && !en_lista(l.vacias, f) &&
         !en_lista(l.palabras_de_institucion, f);
}

void pasada_de_contexto(ReconocimientoDeOrganizaciones& r) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  const LargosPorPar& pares_de_ambiguos = pares_de_la_lista<datos::nombres_ambiguos_de_organizacion>();
  const size_t n = r.palabras.size();
  // An ASCII word folds byte for byte: the list's lengths by first two bytes, read in line,
  // turn most new spellings away before the list's bounds are asked or the word is folded.
  const auto ambigua = [&](size_t i, std::string_view w) {
    return palabra_posible(pares_de_ambiguos, w) && puede_plegar_a_entrada(l.nombres_ambiguos, w) &&
           en_lista(l.nombres_ambiguos, r.forma_plegada(i));
  };
  const auto creative = [&](size_t i, std::string_view w) {
    return w.size() == 8 && w[0] == 'C' && r.forma_plegada(i) == "creative";
  };
  // Most words open with an ASCII byte that is no capital, and are passed on that byte,
  // eight at a time. Whether the pass reads a capitalised word at all hangs on its spelling
  // alone (an ambiguous name, or Creative): most spellings are told no once, and their words
  // are passed on that answer.
  for (size_t i = r.siguiente_con_primera(0, kPrimeraMayusculaONoAscii); i < n;
       i = r.siguiente_con_primera(i + 1, kPrimeraMayusculaONoAscii)) {
    if (!r.recordar(i, Recuerdo::DeContexto, [&] {
          const std::string_view w = r.texto_de_palabra(i);
          return empieza_por_mayuscula_de_organizacion(w) && (ambigua(i, w) || creative(i, w));
        }))
      continue;
    const std::string_view w = r.texto_de_palabra(i);
    if (i >= 2 && ambigua(i, w)) {
      const size_t desde = i >= 3 ? i - 3 : 0;
      std::string todas, dos;
      for (size_t k = desde; k < i; ++k) {
        if (!todas.empty()) todas += ' ';
        todas += r.forma_plegada(k);
      }
      dos.assign(r.forma_plegada(i - 2));
      dos += ' ';
      dos += r.forma_plegada(i - 1);
      if (en_lista(l.frases_de_contexto, dos) || en_lista(l.frases_de_contexto, todas))
        anadir_organizacion_si_libre(r.lista, r.palabras[i].inicio, r.palabras[i].fin);
    }
    if (creative(i, w) && i + 1 < n && r.palabras[i + 1].pegada && r.forma_plegada(i + 1) == "commons") {
      size_t e = i + 1;
      if (e + 1 < n && r.palabras[e + 1].pegada && empieza_por_mayuscula_de_organizacion(r.texto_de_palabra(e + 1))) ++e;
      anadir_organizacion_si_libre(r.lista, r.palabras[i].inicio, r.palabras[e].fin);
    }
  }
}

// Whether no entry of the lists `palabra_de_institucion` asks holds an ASCII digit.
bool listas_de_institucion_sin_cifras() {
  static const bool sin_cifras = [] {
    const ListasDeOrganizacion& l = listas_de_organizacion();
    const auto con_cifra = [](const ListaVelada* lista) { return lista != nullptr && alguna_entrada_con_cifra(*lista); };
    if (con_cifra(l.vacias) || con_cifra(l.palabras_de_institucion)) return false;
    for (const GrupoDeListas* grupo : {l.nucleos_iniciales, l.nucleos_finales})
      for (const ListaVelada* lista : grupo->listas)
        if (con_cifra(lista)) return false;
    return true;
  }();
  return sin_cifras;
}

void pasada_de_encabezados(ReconocimientoDeOrganizaciones& r) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  const size_t n = r.palabras.size();
  // A heading's run of joined words ends its line, and a gap with a line feed joins no
  // words: the first run from word a on that ends a line is the one that ends before the
  // first line feed past word a. It is found from the line feeds, one after another, and
  // the words up to it are passed over on their starts alone.
  const SaltosDeLinea& saltos = r.saltos_de_linea();
  size_t siguiente_salto = 0;
  size_t fin_de_la_corrida = 0;
  const PalabraDelTexto* const palabras = r.palabras.data();
  for (size_t a = 1; a < n;) {
    if (a > fin_de_la_corrida || a == 1) {
      while (siguiente_salto < saltos.cuantos_saltos() && saltos.salto_numero(siguiente_salto) < palabras[a].fin)
        ++siguiente_salto;
      if (siguiente_salto == saltos.cuantos_saltos()) break;
      const size_t salto = saltos.salto_numero(siguiente_salto);
      // The table never changes: it is walked by a pointer of its own to the first word past
      // the line feed.
      const PalabraDelTexto* tras = palabras + a + 1;
      while (tras != palabras + n && tras->inicio < salto) ++tras;
      // A run that ends the text ends no line of a heading.
      if (tras == palabras + n) break;
      fin_de_la_corrida = static_cast<size_t>(tras - palabras) - 1;
      // A heading runs to the run's end through stop words and institution words alone: a
      // run whose last word is neither holds none, and its words are passed at once. A word
      // with an ASCII digit folds to a key with it: when no entry holds one, such a word, a
      // number or a code that ends many a line, is none, unfolded and unasked.
      const std::string_view ultima = r.texto_de_palabra(fin_de_la_corrida);
      if ((listas_de_institucion_sin_cifras() &&
           std::any_of(ultima.begin(), ultima.end(), [](char b) { return es_cifra_ascii(static_cast<unsigned char>(b)); })) ||
          !r.recordar(fin_de_la_corrida, Recuerdo::DeInstitucion,
                      [&] { return palabra_de_institucion(r, r.forma_plegada(fin_de_la_corrida)); })) {
        a = fin_de_la_corrida + 1;
        continue;
      }
      // The run starts after the last gap before its end that joins no words, or at word a.
      for (size_t k = fin_de_la_corrida; k > a; --k)
        if (!palabras[k].pegada) {
          a = k;
          break;
        }
    }
    // A word before the heading's head, and the head: each hangs on its word's spelling.
    const bool previa = r.recordar(a - 1, Recuerdo::PreviaDeEncabezado, [&] {
      return puede_plegar_a_entrada(l.previas_de_encabezado, r.texto_de_palabra(a - 1)) &&
             en_lista(l.previas_de_encabezado, r.forma_plegada(a - 1));
    });
    if (!previa || !r.recordar(a, Recuerdo::CabezaDeEncabezado, [&] {
          const std::string_view wa = r.texto_de_palabra(a);
          return (puede_plegar_a_entrada(r.interruptores, l.nucleos_iniciales, wa) ||
                  puede_plegar_a_entrada(l.palabras_de_institucion, wa)) &&
                 (en_grupo_encendido(r.interruptores, l.nucleos_iniciales, r.forma_plegada(a)) ||
                  en_lista(l.palabras_de_institucion, r.forma_plegada(a)));
        })) {
      ++a;
      continue;
    }
    size_t z = a;
    while (z + 1 < n && r.palabras[z + 1].pegada) ++z;
    const size_t tras_la_cabecera = z + 1;
    if (z + 1 >= n) {
      a = tras_la_cabecera;
      continue;
    }
    // The heading alone on its line: blank up to the line feed, two words at least that are
    // no stop words, and institution words only.
    const std::string_view hueco = r.hueco_antes(z + 1);
    const size_t salto = hueco.find('\n');
    size_t plenas = 0;
    bool todas = true;
    for (size_t k = a; k <= z; ++k) {
      const std::string_view f = r.forma_plegada(k);
      plenas += !en_lista(l.vacias, f);
      todas = todas && palabra_de_institucion(r, f);
    }
    if (salto == std::string_view::npos || !es_espacio_en_blanco(hueco.substr(0, salto)) || plenas < 2 || !todas ||
        hueco.find('\n', salto + 1) != std::string_view::npos || !es_espacio_en_blanco(hueco)) {
      a = tras_la_cabecera;
      continue;
    }
    const size_t cabeza = a, primera = z + 1;
    size_t ultima = primera;
    while (ultima + 1 < n && ultima + 1 < primera + 4 && r.palabras[ultima + 1].pegada) ++ultima;
    a = ultima + 1;
    size_t p = r.palabras[ultima].fin;
    while (p < r.texto.size() && (r.texto[p] == ' ' || r.texto[p] == ',' || r.texto[p] == '.')) ++p;
    if (p < r.texto.size() && es_cifra_ascii(static_cast<unsigned char>(r.texto[p]))) continue;
    bool significativas = true;
    for (size_t k = primera; k <= ultima && significativas; ++k) significativas = palabra_significativa(r, k);
    if (!significativas) continue;
    const uint64_t tras = r.palabras[ultima].fin;
    if (tras < r.texto.size() && r.texto[tras] != '\n' && r.texto[tras] != ',' && r.texto[tras] != '.') continue;
    std::string nombre;
    for (size_t k = primera; k <= ultima; ++k) {
      if (!nombre.empty()) nombre += ' ';
      nombre += r.texto_de_palabra(k);
    }
    if (contiene_palabra_de_organizacion(nombre)) continue;
    anadir_organizacion_si_libre(r.lista, r.palabras[cabeza].inicio, tras);
  }
}

bool empieza_por_minuscula(std::string_view w) {
  size_t sig;
  return !w.empty() && es_minuscula_de_organizacion(leer_caracter(w, 0, &sig));
}

bool es_adjetivo_de_nacionalidad(ReconocimientoDeOrganizaciones& r, size_t k) {
  if (k >= r.palabras.size() || !r.palabras[k].pegada || !empieza_por_minuscula(r.texto_de_palabra(k))) return false;
  const std::string_view f = r.forma_plegada(k);
  if (f.size() < 4) return false;
  for (std::string_view s : {"ienne", "iennes", "ien", "iens", "aise", "aises", "ais", "ale", "ales", "al", "aux", "elle",
                             "elles", "el", "ique", "iques", "aine", "aines", "ain", "oise", "oises", "ois"})
    if (f.ends_with(s)) return true;
  return false;
}

size_t largo_de_elision(std::string_view w, std::initializer_list<std::string_view> elisiones) {
  for (std::string_view e : elisiones)
    if (w.starts_with(e) && w.size() > e.size()) return e.size();
  return 0;
}

bool es_una_de(std::string_view w, std::initializer_list<std::string_view> opciones) {
  for (std::string_view o : opciones)
    if (w == o) return true;
  return false;
}

// A French federation or association from word c; the index of its last word, or c when
// none stands there.
size_t federacion_o_asociacion(ReconocimientoDeOrganizaciones& r, size_t c) {
  const size_t n = r.palabras.size();
  const std::string_view w = r.texto_de_palabra(c);
  const size_t elision = largo_de_elision(w, {"l\xE2\x80\x99", "l'", "L\xE2\x80\x99", "L'"});
  const bool cabeza = r.recordar(c, Recuerdo::CabezaDeFederacion, [&] {
    const std::string_view resto = w.substr(elision);
    if (resto.empty() || (resto[0] != 'F' && resto[0] != 'C' && resto[0] != 'A') || !es_palabra_capitalizada(resto))
      return false;
    // Without an elided article the head is the word, whose fold the table keeps.
    const auto es_cabeza = [](std::string_view f) { return f == "federation" || f == "confederation" || f == "association"; };
    return elision == 0 ? es_cabeza(r.forma_plegada(c)) : es_cabeza(plegar_texto(resto));
  });
  if (!cabeza) return c;
  size_t k = es_adjetivo_de_nacionalidad(r, c + 1) ? c + 2 : c + 1;
  if (k >= n) return c;
  size_t e = c, complementos = 0;
  while (k < n && k < c + 14 && r.palabras[k].pegada) {
    size_t j = k;
    const std::string_view f = r.forma_plegada(j);
    if (complementos > 0 && f == "et" && j + 1 < n && r.palabras[j + 1].pegada &&
        es_una_de(r.forma_plegada(j + 1), {"pour", "des", "de", "du"})) {
      ++j;
    } else if (!es_una_de(f, {"pour", "des", "sur", "de", "du"})) {
      break;
    }
    ++j;
    if (j < n && r.palabras[j].pegada && es_una_de(r.forma_plegada(j), {"les", "la", "le"})) ++j;
    if (j >= n || !r.palabras[j].pegada) break;
    const std::string_view z = r.texto_de_palabra(j);
    const std::string_view zr = z.substr(largo_de_elision(z, {"l\xE2\x80\x99", "l'", "d\xE2\x80\x99", "d'"}));
    if (!empieza_por_minuscula(zr) || contar_caracteres(zr) < 3) break;
    e = es_adjetivo_de_nacionalidad(r, j + 1) ? j + 1 : j;
    ++complementos;
    k = e + 1;
  }
  if (complementos == 0) return c;
  if (e + 1 < n && r.palabras[e + 1].pegada && r.forma_plegada(e + 1) == "inc") ++e;
  const uint64_t fin = r.forma_plegada(e) == "inc" ? fin_con_punto(r.texto, r.palabras[e].fin) : r.palabras[e].fin;
  const uint64_t inicio = r.palabras[c].inicio + elision;
  const std::string_view candidata = tramo_del_texto(r.texto, inicio, fin);
  for (size_t pos = 0, sig; pos < candidata.size();) {
    if (!es_letra_o_cifra(leer_caracter(candidata, pos, &sig))) {
      pos = sig;
      continue;
    }
    size_t q = sig;
    while (q < candidata.size() && es_letra_o_cifra(leer_caracter(candidata, q, &sig))) q = sig;
    const std::string f = plegar_texto(candidata.substr(pos, q - pos));
    for (std::string_view p : {"nation", "gouvern", "federal", "municipal"})
      if (f.starts_with(p)) return e;
    pos = q;
  }
  anadir_organizacion_si_libre(r.lista, inicio, fin);
  return e;
}

}  // namespace

void federaciones_y_asociaciones(ReconocimientoDeOrganizaciones& r) {
  const size_t n = r.palabras.size();
  // The head opens with F, C or A, after an elided article or none: the other words are
  // passed over here, unread, eight at a time.
  for (size_t c = r.siguiente_con_primera(0, kPrimeraDeFederacion); c < n;
       c = r.siguiente_con_primera(c + 1, kPrimeraDeFederacion)) {
    // A spelling known to open no head is passed too.
    if (r.recordada(c, Recuerdo::CabezaDeFederacion).value_or(true)) c = federacion_o_asociacion(r, c);
  }
}

void nombres_por_contexto_y_encabezados(ReconocimientoDeOrganizaciones& r) {
  pasada_de_contexto(r);
  if (r.palabras.size() >= 2) pasada_de_encabezados(r);
}

}  // namespace motor
