/*
 * Settles what the name stage left undecided, through three entry points that work on the span
 * list of the one PasadaDeLasReglas they are handed. listas_de_nombres needs that list sorted by
 * start and appends the people it finds at the back, so it may be unsorted afterwards.
 * reclasificar_tramos_abiertos changes categories alone, closing open spans as organisations or
 * addresses and opening some person spans. correos_y_telefonos_en_tramos_abiertos rebuilds the
 * list, putting e-mail and telephone spans in place of an open span that holds little else. The
 * first two share extraer_nombre_del_segmento to read a name.
 */
#include "motor/reglas/transversales/listas_y_tramos_abiertos.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/independientes/direcciones_de_red.h"
#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/reglas/transversales/cobertura_y_limites.h"
#include "motor/reglas/transversales/nombres/nombre_al_comienzo.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// Of two spans with the same start the shorter comes first, which decides the one kept when
// overlapping items are thinned out below.
bool antes_por_posicion(const Tramo& a, const Tramo& b) {
  return a.inicio != b.inicio ? a.inicio < b.inicio : a.fin < b.fin;
}

// Both ends must match to the byte: a span trimmed or widened since its range was noted is no
// longer found.
bool pertenece(const std::vector<RangoDeBytes>& rangos, const Tramo& t) {
  return std::any_of(rangos.begin(), rangos.end(), [&](const RangoDeBytes& r) { return r.inicio == t.inicio && r.fin == t.fin; });
}

// Advances by whole characters and answers t.size() when only white space is left, so callers
// compare with the size to learn that nothing follows.
size_t saltar_blancos(std::string_view t, size_t i) {
  while (i < t.size()) {
    size_t siguiente = i;
    if (!es_espacio(leer_caracter(t, i, &siguiente))) break;
    i = siguiente;
  }
  return i;
}

// Upper case as the closing stage reads it: A-Z, or an upper-case letter from U+00C0 on.
bool es_mayuscula_del_cierre(char32_t c) { return es_mayuscula_ascii(c) || (c >= 0xC0 && es_caracter_mayuscula(c)); }

// The ranges are offsets within `t`, in order and never empty; a blank text gives no range.
std::vector<RangoDeBytes> piezas_entre_blancos(std::string_view t) {
  std::vector<RangoDeBytes> piezas;
  size_t i = 0;
  while (true) {
    i = saltar_blancos(t, i);
    if (i >= t.size()) break;
    size_t fin = i;
    while (fin < t.size()) {
      size_t siguiente = fin;
      if (es_espacio(leer_caracter(t, fin, &siguiente))) break;
      fin = siguiente;
    }
    piezas.push_back({i, fin});
    i = fin;
  }
  return piezas;
}

}  // namespace

std::optional<RangoDeBytes> extraer_nombre_del_segmento(std::string_view pieza) {
  // With no separator find_first_of answers npos, and the minimum turns that into the whole piece.
  // The segment starts where the piece does, so offsets in one hold in the other.
  const size_t corte = std::min(pieza.find_first_of("\n,;"), pieza.size());
  const std::string_view segmento = pieza.substr(0, corte);
  const size_t a = saltar_blancos(segmento, 0);
  if (a >= segmento.size()) return std::nullopt;
  const std::optional<size_t> largo = extraer_nombre_de_persona(segmento.substr(a));
  if (!largo || *largo == 0) return std::nullopt;
  const size_t b = a + *largo;
  // The name must fill its segment: if other words follow it before the cut, the piece is not
  // taken as a list item, not even in part.
  if (saltar_blancos(segmento, b) != segmento.size()) return std::nullopt;
  if (contiene_palabra_excluida(segmento.substr(a, b - a))) return std::nullopt;
  return RangoDeBytes{a, b};
}

// An empty answer tells listas_de_nombres that the list ends after the name just read.
std::optional<size_t> saltar_separador_de_nombres(std::string_view pieza) {
  const UnionDeLista u = empieza_por_union_de_lista(pieza);
  if (!u.hallada) return std::nullopt;
  return u.desplazamiento;
}

bool tiene_forma_de_direccion(std::string_view texto) {
  const std::vector<RangoDeBytes> piezas = piezas_entre_blancos(texto);
  if (piezas.size() < 2) return false;
  const std::string_view numero = texto.substr(piezas[0].inicio, piezas[0].fin - piezas[0].inicio);
  size_t cifras = 0;
  while (cifras < numero.size() && es_cifra_ascii(static_cast<unsigned char>(numero[cifras]))) ++cifras;
  if (cifras < 1 || cifras > 5) return false;
  // The number is digits alone or digits and one letter: "12B" has 2 digits and size 3, so the B
  // is tested and passes, while "12BC" has size 4 and fails.
  if (!(numero.size() == cifras ||
        (numero.size() == cifras + 1 && es_letra_ascii(static_cast<unsigned char>(numero[cifras])))))
    return false;
  // Commas glued to the street word are dropped before its letters are tested, so "Baker," reads
  // as "Baker"; a piece of commas alone leaves nothing and fails.
  std::string_view calle = texto.substr(piezas[1].inicio, piezas[1].fin - piezas[1].inicio);
  while (!calle.empty() && calle.back() == ',') calle.remove_suffix(1);
  if (calle.empty()) return false;
  size_t i = 0;
  // The first character must be upper case and the later ones letters, apostrophes or hyphens:
  // "O'Connell" passes, "St." fails on its full stop.
  for (bool primera = true; i < calle.size(); primera = false) {
    size_t siguiente = i;
    const char32_t c = leer_caracter(calle, i, &siguiente);
    if (primera ? !es_mayuscula_del_cierre(c) : !(es_letra(c) || es_apostrofo(c) || c == U'-')) return false;
    i = siguiente;
  }
  // The search runs over the whole text, so a comma trimmed from the street word still counts. "22
  // Baker, 4" fails because no letter follows the comma.
  for (size_t coma = texto.find(','); coma != std::string_view::npos; coma = texto.find(',', coma + 1)) {
    for (size_t j = coma + 1; j < texto.size();) {
      size_t siguiente = j;
      const char32_t c = leer_caracter(texto, j, &siguiente);
      if (es_letra(c)) return true;
      j = siguiente;
    }
  }
  return false;
}

void listas_de_nombres(PasadaDeLasReglas& p) {
  std::vector<Tramo>& lista = p.lista();
  const std::string_view texto = p.texto;
  std::vector<Tramo> nuevos;
  // Shared by all the ranges, so that overlapping ranges do not add the same span twice; `vistos`
  // below is made anew for each range and compares the names' text.
  std::set<std::pair<uint64_t, uint64_t>> puestos;
  for (const RangoDeBytes& r : p.rangos.de_listas_de_nombres) {
    // Empty or inverted ranges, and those that leave the text or cut a character in two, are
    // passed over before any substr or decoding relies on them.
    if (!(r.inicio < r.fin && r.fin <= texto.size() && es_frontera_de_caracter(texto, r.inicio) &&
          es_frontera_de_caracter(texto, r.fin)))
      continue;
    // The text is cut at the range's end but not at its start, which keeps `pos` an offset in the
    // full text.
    size_t pos = saltar_blancos(texto.substr(0, r.fin), r.inicio);
    if (pos >= r.fin) continue;
    // The list is sorted by start: the last span starting at or before pos.
    auto despues = std::upper_bound(lista.begin(), lista.end(), pos, [](uint64_t x, const Tramo& t) { return x < t.inicio; });
    if (despues != lista.begin() && std::prev(despues)->fin > pos) continue;
    // Names are read no further than the next span already in the list, so a new span cannot
    // overlap it.
    const size_t limite = despues != lista.end() ? std::min<uint64_t>(r.fin, despues->inicio) : r.fin;
    std::set<std::string_view> vistos;
    // `pos` may equal `limite` when a separator ends right there; the piece is then empty, gives
    // no name and ends the loop.
    while (pos <= limite) {
      const std::optional<RangoDeBytes> nombre = extraer_nombre_del_segmento(texto.substr(pos, limite - pos));
      if (!nombre) break;
      const std::string_view n = texto.substr(pos + nombre->inicio, nombre->fin - nombre->inicio);
      // A name met twice in one range ends the list there, and the names after the repeat are not
      // read.
      if (!vistos.insert(n).second) break;
      if (puestos.insert({pos + nombre->inicio, pos + nombre->fin}).second)
        nuevos.push_back({pos + nombre->inicio, pos + nombre->fin, categoria::kPersona, 1, 0});
      const size_t tras = pos + nombre->fin;
      const std::optional<size_t> salto = saltar_separador_de_nombres(texto.substr(tras, limite - tras));
      if (!salto) break;
      pos = tras + *salto;
    }
  }
  // Added only after all the ranges are read: the binary search above needs the list sorted, and
  // an insertion could invalidate its iterators.
  lista.insert(lista.end(), nuevos.begin(), nuevos.end());
}

void reclasificar_tramos_abiertos(PasadaDeLasReglas& p) {
  std::vector<Tramo>& lista = p.lista();
  const std::string_view texto = p.texto;
  // Runs before the address test, which looks at open spans only, so a span noted in both range
  // lists becomes an organisation.
  for (Tramo& t : lista)
    if (t.categoria == categoria::kPendiente && pertenece(p.rangos.de_organizacion_exactos, t))
      t.categoria = categoria::kOrganizacion;

  if (!p.rangos.de_direccion_posible.empty()) {
    // Ends are exclusive, so ranges that merely touch do not overlap: for 9-24 and 24-30, 24 < 24
    // is false.
    const auto solapa = [](uint64_t a, uint64_t b, uint64_t c, uint64_t d) { return a < d && c < b; };
    for (Tramo& t : lista) {
      if (t.categoria != categoria::kPendiente || !pertenece(p.rangos.de_direccion_posible, t) ||
          !tramo_en_el_texto(texto, t))
        continue;
      const std::string_view valor = texto.substr(t.inicio, t.fin - t.inicio);
      // A value that opens with a person's name stays open, unless an address candidate overlaps
      // that name, in which case the name is no obstacle.
      bool nombre = false;
      if (const std::optional<RangoDeBytes> n = extraer_nombre_del_segmento(valor)) {
        const uint64_t a = t.inicio + n->inicio, b = t.inicio + n->fin;
        nombre = std::none_of(p.candidatos.begin(), p.candidatos.end(), [&](const Tramo& c) {
          return c.categoria == categoria::kDireccion && solapa(a, b, c.inicio, c.fin);
        });
      }
      const bool fuera = std::any_of(p.limites_externos.begin(), p.limites_externos.end(),
                                     [&](const RangoDeBytes& r) { return solapa(t.inicio, t.fin, r.inicio, r.fin); });
      if (fuera || nombre) continue;
      const bool con_direccion = std::any_of(p.candidatos.begin(), p.candidatos.end(), [&](const Tramo& c) {
        return c.categoria == categoria::kDireccion && c.inicio >= t.inicio && c.fin <= t.fin;
      });
      // An address candidate lying wholly inside the span is enough; the shape is tested only
      // without one.
      if (con_direccion || tiene_forma_de_direccion(valor)) t.categoria = categoria::kDireccion;
    }
  }

  // Comes last, so a person span opened here is not tried as an organisation or address in the
  // same call.
  for (Tramo& t : lista)
    if (t.categoria == categoria::kPersona && t.inicio <= texto.size() && termina_en_palabra_de_tabla(texto, t.inicio))
      t.categoria = categoria::kPendiente;
}

namespace {

// Whether a word left beside the kept items of an open span is a telephone label in
// parentheses: "(móvil)", "(work),".
bool es_rotulo_de_telefono(std::string_view palabra, const CatalogoDeReglas& catalogo) {
  while (!palabra.empty() && (palabra.back() == ',' || palabra.back() == '.' || palabra.back() == ';'))
    palabra.remove_suffix(1);
  // Three bytes at least, so that "()" with nothing inside is no label.
  if (palabra.size() < 3 || palabra.front() != '(' || palabra.back() != ')') return false;
  const std::string_view dentro = palabra.substr(1, palabra.size() - 2);
  for (size_t i = 0; i < dentro.size();) {
    size_t siguiente = i;
    if (!es_letra(leer_caracter(dentro, i, &siguiente))) return false;
    i = siguiente;
  }
  // `ficha` is a view into `plegado`, which must outlive the table lookup.
  const std::string plegado = plegar_a_palabras(dentro);
  const std::string_view ficha = recortar_espacios(plegado);
  return !ficha.empty() && ficha.find(' ') == std::string_view::npos &&
         buscar_frase_en_tabla(catalogo.rotulos_de_telefono, &ficha, 1);
}

// True when the word has no letter or digit, as with "-" or an empty word; such leftovers do not
// stop a split.
bool solo_letras_o_cifras_recortado_vacio(std::string_view w) {
  for (size_t i = 0; i < w.size();) {
    size_t siguiente = i;
    if (es_letra_o_cifra(leer_caracter(w, i, &siguiente))) return false;
    i = siguiente;
  }
  return true;
}

}  // namespace

void correos_y_telefonos_en_tramos_abiertos(PasadaDeLasReglas& p) {
  std::vector<Tramo>& lista = p.lista();
  const std::string_view texto = p.texto;
  if (std::none_of(lista.begin(), lista.end(), [](const Tramo& t) { return t.categoria == categoria::kPendiente; })) return;
  std::vector<Tramo> nueva;
  nueva.reserve(lista.size());
  for (const Tramo& s : lista) {
    if (s.categoria != categoria::kPendiente || !tramo_en_el_texto(texto, s)) {
      nueva.push_back(s);
      continue;
    }
    std::vector<Tramo> items;
    for (const Tramo& c : p.candidatos)
      if ((c.categoria == categoria::kCorreo || c.categoria == categoria::kTelefono) && c.inicio >= s.inicio &&
          c.fin <= s.fin && c.inicio < c.fin)
        items.push_back(c);
    const std::string_view valor = texto.substr(s.inicio, s.fin - s.inicio);
    const std::vector<RangoDeBytes> piezas = piezas_entre_blancos(valor);
    // Looks for an address broken after its domain name: the first piece has one '@', not at its
    // start, and no dot after it, and the second has no '@'. "ana.gil@ejemplo" and ".es" qualify
    // once their joined text passes as an e-mail address.
    for (size_t k = 0; k + 1 < piezas.size(); ++k) {
      const std::string_view a = valor.substr(piezas[k].inicio, piezas[k].fin - piezas[k].inicio);
      const std::string_view b = valor.substr(piezas[k + 1].inicio, piezas[k + 1].fin - piezas[k + 1].inicio);
      const std::string_view entre = valor.substr(piezas[k].fin, piezas[k + 1].inicio - piezas[k].fin);
      const size_t arroba = a.find('@');
      if (arroba == std::string_view::npos || arroba == 0 || a.find('@', arroba + 1) != std::string_view::npos ||
          a.find('.', arroba) != std::string_view::npos || b.find('@') != std::string_view::npos)
        continue;
      if (entre != "\n" && entre != " " && entre != "\r\n") continue;
      if (!es_correo_electronico(std::string(a) + std::string(b))) continue;
      // The span runs from the first piece to the end of the second, so the break between them is
      // part of it.
      const uint64_t inicio = s.inicio + piezas[k].inicio, fin = s.inicio + piezas[k + 1].fin;
      if (std::any_of(items.begin(), items.end(), [&](const Tramo& i) { return i.inicio < fin && inicio < i.fin; }))
        continue;
      items.push_back({inicio, fin, categoria::kCorreo, s.confianza, 0});
    }
    if (items.empty()) {
      nueva.push_back(s);
      continue;
    }
    std::stable_sort(items.begin(), items.end(), antes_por_posicion);
    std::vector<Tramo> guardados;
    // Keeps an item only if it starts at or after the end of the last one kept: of 10-20 and
    // 10-24, the second is dropped.
    for (const Tramo& i : items)
      if (guardados.empty() || i.inicio >= guardados.back().fin) guardados.push_back(i);
    const bool con_telefono =
        std::any_of(guardados.begin(), guardados.end(), [](const Tramo& i) { return i.categoria == categoria::kTelefono; });
    // What the kept items leave of the span must be punctuation or telephone labels.
    bool vale = true;
    uint64_t desde = s.inicio;
    // One turn more than there are items, so that the text after the last one is tested too. For a
    // span 10-45 with items 10-24 and 25-36, the rests are 10-10, 24-25 and 36-45.
    for (size_t k = 0; k <= guardados.size() && vale; ++k) {
      const uint64_t hasta = k < guardados.size() ? guardados[k].inicio : s.fin;
      const std::string_view resto = texto.substr(desde, hasta - desde);
      for (const RangoDeBytes& w : piezas_entre_blancos(resto)) {
        const std::string_view palabra = resto.substr(w.inicio, w.fin - w.inicio);
        if (solo_letras_o_cifras_recortado_vacio(palabra)) continue;
        if (con_telefono && es_rotulo_de_telefono(palabra, p.catalogo)) continue;
        vale = false;
        break;
      }
      if (k < guardados.size()) desde = guardados[k].fin;
    }
    if (!vale) {
      nueva.push_back(s);
      continue;
    }
    // The items take the open span's place and its confidence, not the candidates' own; accepted
    // labels and punctuation end up in no span.
    for (const Tramo& i : guardados) nueva.push_back({i.inicio, i.fin, i.categoria, s.confianza, 0});
  }
  lista = std::move(nueva);
}

}  // namespace motor
