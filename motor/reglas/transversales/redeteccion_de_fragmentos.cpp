/*
 * Gives the values written under a label a second detection, working from the spans and label
 * records the first run left in the pass. The entry function indexes those spans, drops labels and
 * fragments that clash with them, and sends the first three fragments kept from each record
 * through the nested run. What comes back decides how the remaining fragments are handled. New
 * spans wait in a list of their own and join the pass after the last record, because the indexes
 * describe the list as it stood at the start. The German company rules come last and see the
 * joined list.
 */
#include "motor/reglas/transversales/redeteccion_de_fragmentos.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "motor/comun/utf8.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/idiomas/reglas_del_pase_aleman.h"
#include "motor/reglas/transversales/cobertura_y_limites.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

// Moves both ends inward past white space: 20..26 with one blank at each end becomes 21..25. A
// range of blanks alone comes back empty, both ends at its old end.
RangoDeBytes sin_blancos(std::string_view texto, RangoDeBytes r) {
  while (r.inicio < r.fin) {
    size_t s = r.inicio;
    if (!es_espacio(leer_caracter(texto, r.inicio, &s))) break;
    r.inicio = s;
  }
  while (r.fin > r.inicio) {
    size_t a = r.fin;
    if (!es_espacio(leer_caracter_anterior(texto, r.fin, &a))) break;
    r.fin = a;
  }
  return r;
}

// What a recognised first value lends to later ones of the same shape.
struct Valor {
  std::string forma;
  uint8_t categoria, confianza;
};

}  // namespace

std::string forma_del_texto(std::string_view texto) {
  std::string forma;
  forma.reserve(texto.size());
  for (size_t i = 0; i < texto.size();) {
    size_t s = i;
    const char32_t c = leer_caracter(texto, i, &s);
    if (es_digito(c) || (c >= U'0' && c <= U'9')) {
      forma.push_back('9');
    } else if (es_letra(c)) {
      // One 'a' per character, not per byte, so "Ñu-07" gives "aa-99".
      forma.push_back('a');
    } else if (es_espacio(c)) {
      if (forma.empty() || forma.back() != ' ') forma.push_back(' ');
    } else {
      forma.append(texto.substr(i, s - i));
    }
    i = s;
  }
  return forma;
}

std::vector<Tramo> redetectar_fragmentos_unidos(const PasadaDeLasReglas& p, std::string_view etiqueta,
                                                std::span<const RangoDeBytes> fragmentos,
                                                const std::vector<uint8_t>* filtro) {
  // Where one fragment's copy lies in the joined text, end exclusive, and where the fragment
  // starts in the real text.
  struct Copia {
    uint64_t inicio_unido, fin_unido, inicio_original;
  };
  std::string unido;
  size_t capacidad = 0;
  // The 3 covers the ": " and the line feed around each fragment.
  for (const RangoDeBytes& f : fragmentos) capacidad += etiqueta.size() + (f.fin - f.inicio) + 3;
  unido.reserve(capacidad);
  std::vector<Copia> copias;
  for (const RangoDeBytes& f : fragmentos) {
    unido.append(etiqueta).append(": ");
    const uint64_t desde = unido.size();
    unido.append(p.texto.substr(f.inicio, f.fin - f.inicio));
    // Taken before the line feed is added, so the copy's range holds the fragment alone. With the
    // label "Ref", a five-byte fragment at 40 gets the copy 5..10; a span found at 6..10 then maps
    // back to 41..45.
    copias.push_back({desde, unido.size(), f.inicio});
    unido.push_back('\n');
  }
  if (p.reconocer_anidado == nullptr) return {};
  const ResultadoDeLasReglas r = p.reconocer_anidado(p, unido);
  std::vector<Tramo> vueltos;
  for (const Tramo& t : r.tramos) {
    if (!categoria_no_especial(t.categoria) || t.categoria == categoria::kDireccion) continue;
    if (filtro && std::find(filtro->begin(), filtro->end(), t.categoria) == filtro->end()) continue;
    // The copies were added in ascending order, so the one just before the first that starts after
    // the span is the only one that can hold it. No such copy means the span starts in the first
    // label.
    auto c = std::upper_bound(copias.begin(), copias.end(), t.inicio,
                              [](uint64_t v, const Copia& k) { return v < k.inicio_unido; });
    if (c == copias.begin()) continue;
    --c;
    // Also turns away a span that starts in the next line's label, since it ends past the previous
    // copy.
    if (t.fin > c->fin_unido) continue;
    vueltos.push_back({t.inicio - c->inicio_unido + c->inicio_original, t.fin - c->inicio_unido + c->inicio_original,
                       t.categoria, t.confianza, t.marca});
  }
  return vueltos;
}

void detectar_sociedades_alemanas(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                  const CatalogoDeReglas& catalogo, std::span<const FichaDeNombre> fichas,
                                  std::vector<Tramo>& tramos) {
  std::vector<Tramo> halladas;
  for (const FichaDeNombre& ficha : fichas)
    for (const RangoDeBytes& f : ficha.fragmentos) {
      if (f.fin > texto.size() || f.inicio >= f.fin) continue;
      // The words wholly inside the value, found by two binary searches over the word list.
      const auto desde = std::lower_bound(palabras.begin(), palabras.end(), f.inicio,
                                          [](const TramoDePalabra& w, uint64_t v) { return w.inicio < v; });
      // The walk stops at the first word that ends past the value, so a word straddling its end is
      // left out. It relies on the words being in text order.
      auto hasta = desde;
      while (hasta != palabras.end() && hasta->fin <= f.fin) ++hasta;
      if (desde == hasta) continue;
      std::vector<Tramo> del_valor;
      // The pass gets the whole text but only this value's words, so its spans already carry the
      // text's offsets; the range check below keeps those inside the value.
      PaseAleman pase{texto, std::span<const TramoDePalabra>(desde, hasta), catalogo, del_valor};
      for (size_t k = 0; k < pase.cuantas(); ++k) empresas_en_aleman(pase, k);
      for (const Tramo& t : del_valor)
        if (t.categoria == categoria::kOrganizacion && t.inicio >= f.inicio && t.fin <= f.fin) halladas.push_back(t);
    }
  if (halladas.empty()) return;
  RangosConMaximos organizaciones;
  for (const Tramo& t : tramos)
    if (t.categoria == categoria::kOrganizacion) organizaciones.anadir(t.inicio, t.fin);
  organizaciones.preparar();
  // The longest of the companies that start together first; a rule that found a shorter
  // piece of it, or a second record naming the same value, adds nothing more.
  std::sort(halladas.begin(), halladas.end(), [](const Tramo& a, const Tramo& b) {
    // With 14..39 found twice and 22..39 once, the first 14..39 is kept and the other two start
    // before 39, so they fall away.
    return a.inicio != b.inicio ? a.inicio < b.inicio : a.fin > b.fin;
  });
  uint64_t fin_de_la_ultima = 0;
  for (const Tramo& t : halladas) {
    // The index holds only the spans present before this loop; overlaps among the new companies
    // are caught by the end of the last one kept. A rejected company does not move that end.
    if (t.inicio < fin_de_la_ultima || organizaciones.solapa(t.inicio, t.fin)) continue;
    tramos.push_back(t);
    fin_de_la_ultima = t.fin;
  }
}

void redetectar_fragmentos_rotulados(PasadaDeLasReglas& p) {
  // The records are used up on this exit too, so none stays behind in the pass.
  if (p.anidada || p.fichas_de_nombres.empty()) {
    p.fichas_de_nombres.clear();
    return;
  }
  const std::string_view texto = p.texto;
  const std::vector<FichaDeNombre> fichas = p.fichas_de_nombres;  // the German company pass reads them too
  // Three views of the spans found so far: lista_a holds addresses and special kinds, lista_b the
  // open spans (kPendiente), lista_c every span. An open span never enters lista_a.
  RangosConMaximos lista_a, lista_b, lista_c;
  std::unordered_set<uint64_t> exactos_b;  // the exact ranges of the open spans, start * 2^32 ^ end
  std::vector<RangoDeBytes> rangos_b;
  const auto clave = [](uint64_t a, uint64_t b) { return (a << 32) ^ b; };
  for (const Tramo& t : p.tramos) {
    lista_c.anadir(t.inicio, t.fin);
    if (t.categoria == categoria::kPendiente) {
      lista_b.anadir(t.inicio, t.fin);
      exactos_b.insert(clave(t.inicio, t.fin));
    } else if (t.categoria == categoria::kDireccion || !categoria_no_especial(t.categoria)) {
      lista_a.anadir(t.inicio, t.fin);
    }
  }
  lista_a.preparar();
  lista_b.preparar();
  lista_c.preparar();
  std::map<uint8_t, RangosConMaximos> por_categoria;
  // Builds a category's index the first time it is asked for. The references stay valid because a
  // map does not move its elements, and the indexes stay true because p.tramos is not changed
  // until the record loop ends.
  const auto de_la_categoria = [&](uint8_t c) -> const RangosConMaximos& {
    auto it = por_categoria.find(c);
    if (it != por_categoria.end()) return it->second;
    RangosConMaximos& r = por_categoria[c];
    for (const Tramo& t : p.tramos)
      if (t.categoria == c) r.anadir(t.inicio, t.fin);
    r.preparar();
    return r;
  };

  std::vector<Tramo> nuevos;
  for (const FichaDeNombre& ficha : fichas) {
    if (ficha.etiqueta.fin > texto.size() || ficha.etiqueta.inicio > ficha.etiqueta.fin) continue;
    std::string_view etiqueta = texto.substr(ficha.etiqueta.inicio, ficha.etiqueta.fin - ficha.etiqueta.inicio);
    // The joined lines add their own ": ", so a label such as "Nombre : " is cut back to "Nombre"
    // first. One made only of blanks and colons becomes empty and its record is skipped.
    while (!etiqueta.empty()) {
      size_t a = etiqueta.size();
      const char32_t c = leer_caracter_anterior(etiqueta, etiqueta.size(), &a);
      if (!es_espacio(c) && c != U':') break;
      etiqueta = etiqueta.substr(0, a);
    }
    if (etiqueta.empty() || lista_c.solapa(ficha.etiqueta.inicio, ficha.etiqueta.fin)) continue;
    std::vector<RangoDeBytes> guardados;
    for (const RangoDeBytes& f : ficha.fragmentos) {
      if (f.fin > texto.size() || f.inicio > f.fin) continue;
      if (lista_a.solapa(f.inicio, f.fin)) continue;
      // A fragment touching an open span is kept only when its trimmed range is exactly an open
      // span. For 21..25, an open span 21..25 passes, while 21..23 or 20..30 alone does not.
      if (lista_b.solapa(f.inicio, f.fin)) {
        const RangoDeBytes r = sin_blancos(texto, f);
        if (!exactos_b.count(clave(r.inicio, r.fin))) continue;
      }
      guardados.push_back(f);
    }
    if (guardados.empty()) continue;
    // The first three kept fragments run without a filter and act as the sample. If they yield
    // nothing, the whole record is dropped, later values included.
    const size_t primeros = std::min<size_t>(3, guardados.size());
    std::vector<Tramo> vueltos =
        redetectar_fragmentos_unidos(p, etiqueta, std::span<const RangoDeBytes>(guardados).first(primeros), nullptr);
    if (vueltos.empty()) continue;
    std::vector<uint8_t> categorias;
    for (const Tramo& t : vueltos) categorias.push_back(t.categoria);
    std::sort(categorias.begin(), categorias.end());
    categorias.erase(std::unique(categorias.begin(), categorias.end()), categorias.end());
    if (guardados.size() > 3) {
      // The first values recognised whole give shapes that vouch for later open values.
      std::vector<Valor> valores;
      for (size_t k = 0; k < primeros; ++k) {
        const RangoDeBytes& f = guardados[k];
        // Only a first value that was open and came back recognised from end to end may vouch for
        // others; a partial hit says nothing about the whole shape.
        if (!lista_b.solapa(f.inicio, f.fin)) continue;
        const RangoDeBytes r = sin_blancos(texto, f);
        const auto exacto = std::find_if(vueltos.begin(), vueltos.end(),
                                         [&](const Tramo& t) { return t.inicio == r.inicio && t.fin == r.fin; });
        if (exacto != vueltos.end())
          valores.push_back({forma_del_texto(texto.substr(r.inicio, r.fin - r.inicio)), exacto->categoria, exacto->confianza});
      }
      std::vector<RangoDeBytes> sin_abiertos;
      std::vector<RangoDeBytes> abiertos;
      // Later values without an open span go through the nested run, limited to the sample's
      // categories; open ones are judged by shape alone.
      for (size_t k = 3; k < guardados.size(); ++k)
        (lista_b.solapa(guardados[k].inicio, guardados[k].fin) ? abiertos : sin_abiertos).push_back(guardados[k]);
      if (!sin_abiertos.empty()) {
        const std::vector<Tramo> mas = redetectar_fragmentos_unidos(p, etiqueta, sin_abiertos, &categorias);
        vueltos.insert(vueltos.end(), mas.begin(), mas.end());
      }
      for (const RangoDeBytes& f : abiertos) {
        const RangoDeBytes r = sin_blancos(texto, f);
        const std::string forma = forma_del_texto(texto.substr(r.inicio, r.fin - r.inicio));
        // If "AB-12" was recognised whole, an open "CD-77" shares the shape "aa-99" and takes its
        // category and confidence, while "CD-777" matches nothing and adds no span. The earliest
        // value with the shape wins.
        const auto v = std::find_if(valores.begin(), valores.end(), [&](const Valor& x) { return x.forma == forma; });
        if (v != valores.end()) vueltos.push_back({r.inicio, r.fin, v->categoria, v->confianza, 0});
      }
    }
    for (const Tramo& t : vueltos)
      if (!de_la_categoria(t.categoria).solapa(t.inicio, t.fin)) nuevos.push_back(t);
  }
  p.tramos.insert(p.tramos.end(), nuevos.begin(), nuevos.end());
  // Runs after the insertion so that organisation spans added just above also block a second
  // reading. It gets all the records, even those the loop skipped.
  if (idiomas_activos(p.perfil, p.mascara_de_paquetes) & kReglasAlemanas)
    detectar_sociedades_alemanas(texto, p.palabras, p.catalogo, fichas, p.tramos);
  p.fichas_de_nombres.clear();
}

}  // namespace motor
