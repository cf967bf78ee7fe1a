/*
 * Reads fields laid out with wide gaps instead of delimiters, and passes their values to
 * `m.montar` with the class of their label. One walk looks for a header line and gives each
 * segment below it to the column it overlaps most; the other gathers consecutive lines that each
 * hold a label and its value. Both step over empty lines and use the gap test to turn lines down
 * before cutting or classifying them. Class 255 means no class; class 6 counts as a label, but its
 * values are not passed on.
 */
#include "motor/reglas/personas/tablas_alineadas.h"

#include <algorithm>
#include <string>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/reglas/personas/pruebas_de_nombre.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

std::string_view de(std::string_view texto, const SegmentoDeLinea& s) { return texto.substr(s.inicio, s.fin - s.inicio); }

bool solo_minusculas(std::string_view t) {
  if (t.empty()) return false;
  for (size_t p = 0, sig; p < t.size(); p = sig) {
    const char32_t c = leer_caracter(t, p, &sig);
    if (!(c < 0x80 ? (c >= U'a' && c <= U'z') : es_caracter_minuscula(c))) return false;
  }
  return true;
}

// On true, `clases` holds one class per segment, which the caller indexes by column; after an
// early false it may be shorter.
bool es_cabecera(const LecturaDeMaqueta& m, const std::vector<SegmentoDeLinea>& segs, std::vector<uint8_t>& clases) {
  size_t conocidos = 0, con_clase = 0;
  clases.clear();
  std::vector<bool> del_perfil;
  for (size_t j = 0; j < segs.size(); ++j) {
    // Classifying costs the segment's length: once two known segments cannot be reached,
    // the rest are not read.
    if (conocidos + (segs.size() - j) < 2) return false;
    const std::string_view t = de(m.texto, segs[j]);
    clases.push_back(m.clase(t));
    del_perfil.push_back(clases.back() == 255 && montaje::es_rotulo_del_perfil(t, m.catalogo));
    conocidos += clases.back() != 255 || del_perfil.back();
    con_clase += clases.back() != 255;
  }
  // Labels of the profile count as known but carry no class, so two of them alone make no header.
  if (conocidos < 2 || con_clase < 1) return false;
  // The first segment of more than six words settles this test: ending in one of these marks, it
  // shows prose and the line is refused; otherwise the break leaves later long segments unjudged.
  for (const SegmentoDeLinea& s : segs) {
    const std::string_view t = de(m.texto, s);
    if (contar_palabras_entre_blancos(t) > 6) {
      const char u = t.back();
      if (u == '.' || u == '!' || u == '?' || u == ';') return false;
      break;
    }
  }
  for (const SegmentoDeLinea& s : segs) {
    const std::string_view t = de(m.texto, s);
    if (solo_minusculas(t) && buscar_en_lista_velada(datos::minusculas_que_anulan_cabecera, t)) return false;
  }
  // A segment ending in a colon and followed by plain text reads as a label with its value, not as
  // two column headings.
  for (size_t k = 0; k + 1 < segs.size(); ++k)
    if (de(m.texto, segs[k]).back() == ':' && !(de(m.texto, segs[k + 1]).back() == ':' || clases[k + 1] != 255 ||
                                               del_perfil[k + 1]))
      return false;
  return true;
}

bool es_linea_de_rotulo_numerico(const LecturaDeMaqueta& m, const std::vector<SegmentoDeLinea>& segs) {
  if (segs.size() < 2 || !es_rotulo_de_numero(de(m.texto, segs[0]))) return false;
  for (size_t k = 1; k < segs.size(); ++k) {
    const std::string_view t = de(m.texto, segs[k]);
    if (std::any_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return true;
  }
  return false;
}

bool hay_hueco(const LecturaDeMaqueta& m, const std::vector<TramoDePalabra>& lineas, size_t i) {
  // Lines beyond the end of `m.con_hueco` are searched in the text, so that list may be short or
  // empty.
  return i < m.con_hueco.size() ? m.con_hueco[i] != 0 : tiene_hueco_ancho(m.texto, lineas[i].inicio, lineas[i].fin);
}

}  // namespace

std::optional<RotuloDeLinea> leer_rotulo_de_linea(std::string_view texto, uint64_t inicio, uint64_t fin,
                                                  const CatalogoDeReglas& catalogo, MemoriasDeLaLlamada* memorias) {
  if (texto.substr(inicio, fin - inicio).find(':') != std::string_view::npos || !tiene_hueco_ancho(texto, inicio, fin))
    return std::nullopt;
  RotuloDeLinea r;
  r.segmentos = segmentos_de_la_linea(texto, inicio, fin);
  if (r.segmentos.size() < 2) return std::nullopt;
  r.clase = categoria_de_la_palabra_memo(de(texto, r.segmentos[0]), catalogo, memorias);
  if (r.clase == 255) return std::nullopt;
  // Words are counted from the second segment to the end of the last, so a value split by another
  // wide gap, as in "Ana     Pérez", still counts as two.
  if (contar_palabras_entre_blancos(texto.substr(r.segmentos[1].inicio, r.segmentos.back().fin - r.segmentos[1].inicio)) < 2)
    return std::nullopt;
  return r;
}

void buscar_tablas_alineadas(const LecturaDeMaqueta& m, const std::vector<TramoDePalabra>& lineas) {
  std::vector<uint8_t> clases;
  for (size_t h = 0; h < lineas.size();) {
    if (lineas[h].inicio == lineas[h].fin) {
      h = m.tras_la_vacia(h);
      continue;
    }
    // A header with no line under it, before the end or an empty line, heads no rows and
    // leaves the walk where a line that is no header does: it is not read.
    if (!hay_hueco(m, lineas, h) || h + 1 == lineas.size() || lineas[h + 1].inicio == lineas[h + 1].fin) {
      ++h;
      continue;
    }
    const std::vector<SegmentoDeLinea> cab = segmentos_de_la_linea(m.texto, lineas[h].inicio, lineas[h].fin);
    // A header needs two known segments: a line of one is never classified.
    if (cab.size() < 2 || !es_cabecera(m, cab, clases)) {
      ++h;
      continue;
    }
    std::vector<std::vector<RangoDeBytes>> celdas(cab.size());
    size_t d = h + 1;
    for (; d < lineas.size(); ++d) {
      if (lineas[d].inicio == lineas[d].fin) break;
      // A line without a gap, or with a single segment, is passed over without ending the table.
      if (!hay_hueco(m, lineas, d)) continue;
      const std::vector<SegmentoDeLinea> segs = segmentos_de_la_linea(m.texto, lineas[d].inicio, lineas[d].fin);
      if (segs.size() < 2) continue;
      size_t con_clase = 0;
      for (const SegmentoDeLinea& s : segs) con_clase += m.clase(de(m.texto, s)) != 255;
      // More than half classed ends the table: with two segments both must be classed, since one
      // gives 2 > 2, which is false.
      if (2 * con_clase > segs.size()) break;
      if (es_linea_de_rotulo_numerico(m, segs)) continue;
      for (const SegmentoDeLinea& s : segs) {
        size_t mejor = cab.size();
        uint64_t solape_mejor = 0;
        for (size_t k = 0; k < cab.size(); ++k) {
          const uint64_t a = std::max(s.columna_inicio, cab[k].columna_inicio);
          const uint64_t b = std::min(s.columna_fin, cab[k].columna_fin);
          // The strict comparison keeps the left column on a tie: a cell over columns 4 to 10
          // overlaps headers 0-6 and 8-14 by 2 each and goes to the first.
          if (b > a && b - a > solape_mejor) mejor = k, solape_mejor = b - a;
        }
        if (mejor == cab.size()) continue;
        // The cell is kept for the column whatever its class; only the call to `m.montar` depends
        // on the class and on the cell not ending in a colon.
        celdas[mejor].push_back({s.inicio, s.fin});
        if (clases[mejor] != 255 && clases[mejor] != 6 && de(m.texto, s).back() != ':')
          m.montar(s.inicio, s.fin, clases[mejor], ModoDelMontaje::campo);
      }
    }
    for (size_t k = 0; k < cab.size(); ++k)
      if (!celdas[k].empty()) m.columnas.push_back({std::move(celdas[k]), cab[k].inicio, cab[k].fin});
    if (d >= lineas.size()) break;
    // The walk resumes on the line that stopped the table, so a line of labels there can head the
    // next one.
    h = d == h + 1 ? h + 1 : d;
  }
}

void buscar_lineas_de_rotulo(const LecturaDeMaqueta& m, const std::vector<TramoDePalabra>& lineas) {
  std::vector<RotuloDeLinea> corrida;
  for (size_t i = 0; i < lineas.size();) {
    // Most lines hold no gap, and start no run; a run of empty lines is stepped over at once.
    if (lineas[i].inicio == lineas[i].fin) {
      i = m.tras_la_vacia(i);
      continue;
    }
    // A run takes two lines: a line whose next one holds no gap starts none, and is not read.
    if (!hay_hueco(m, lineas, i) || i + 1 == lineas.size() || !hay_hueco(m, lineas, i + 1)) {
      ++i;
      continue;
    }
    corrida.clear();
    size_t j = i;
    for (; j < lineas.size(); ++j) {
      if (!hay_hueco(m, lineas, j)) break;
      std::optional<RotuloDeLinea> r = leer_rotulo_de_linea(m.texto, lineas[j].inicio, lineas[j].fin, m.catalogo, m.memorias);
      if (!r) break;
      corrida.push_back(std::move(*r));
    }
    // A lone label line is not enough evidence. Lines of class 6 help to reach two, though their
    // own values are skipped.
    if (corrida.size() >= 2)
      for (const RotuloDeLinea& r : corrida)
        if (r.clase != 6) m.montar(r.segmentos[1].inicio, r.segmentos.back().fin, r.clase, ModoDelMontaje::libre);
    // When line i itself was no label line, j never moved and the walk must step on by one or it
    // would loop forever; otherwise it resumes on the line that ended the run.
    i = j == i ? i + 1 : j;
  }
}

}  // namespace motor
