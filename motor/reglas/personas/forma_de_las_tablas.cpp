/*
 * Judges rows already cut into cells: whether they form a table, and whether labels stand beside
 * their values. Cells are byte ranges that `m` turns into text and word classes, where 255 means
 * no class. comprobar_tabla sets a minimum row count from the header and the two-row label test,
 * then asks the rows to agree on one width. It alone changes its input, by replacing the cell list
 * and adding regions; the other tests only read. The first-column tests work on a header row and
 * its data rows, and fall back on reading the first row as label and value.
 */
#include "motor/reglas/personas/forma_de_las_tablas.h"

#include <algorithm>

#include "motor/comun/utf8.h"
#include "motor/reglas/personas/pruebas_de_nombre.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

bool vacia(const RangoDeBytes& r) { return r.inicio == r.fin; }

bool acaba_en_dos_puntos(std::string_view t) {
  t = recortar_espacios(t);
  return !t.empty() && t.back() == ':';
}

// The pointer leads into the row's own cells, so callers may step on from it or compare it with
// the last cell, as long as the row's storage is not replaced.
const RangoDeBytes* primera_no_vacia(const CeldasDeFila& fila) {
  for (const RangoDeBytes& c : fila)
    if (!vacia(c)) return &c;
  return nullptr;
}

bool empieza_por_minuscula(std::string_view t) {
  if (t.empty()) return false;
  size_t sig;
  const char32_t c = leer_caracter(t, 0, &sig);
  return c < 0x80 ? (c >= U'a' && c <= U'z') : es_caracter_minuscula(c);
}

struct FigurasDeCabecera {
  size_t celdas = 0;       // L
  size_t con_clase = 0;    // H
  // At least two labels and a strict majority: 2 of 3 cells pass, 2 of 4 do not.
  bool fuerte() const { return con_clase >= 2 && 2 * con_clase > celdas; }
};

FigurasDeCabecera figuras(const LecturaDeMaqueta& m, const std::vector<CeldasDeFila>& filas) {
  FigurasDeCabecera f;
  if (filas.empty()) return f;
  f.celdas = filas.front().size();
  for (const RangoDeBytes& c : filas.front()) f.con_clase += m.clase(c) != 255;
  return f;
}

// Whether the cell has the shape of a name and none of its words is a label.
bool nombre_sin_rotulos(const LecturaDeMaqueta& m, std::string_view t) {
  return montaje::tiene_forma_de_nombre(t) && !alguna_palabra_con_clase(m, t);
}

}  // namespace

bool alguna_palabra_con_clase(const LecturaDeMaqueta& m, std::string_view texto) {
  for (size_t p = 0; p < texto.size();) {
    size_t sig;
    if (es_espacio(leer_caracter(texto, p, &sig))) {
      p = sig;
      continue;
    }
    // The character at `p` is no space here, so `fin` moves at least once and the outer loop
    // advances.
    size_t fin = p;
    while (fin < texto.size() && !es_espacio(leer_caracter(texto, fin, &sig))) fin = sig;
    if (m.clase(texto.substr(p, fin - p)) != 255) return true;
    p = fin;
  }
  return false;
}

ComprobacionDeTabla comprobar_tabla(const LecturaDeMaqueta& m, CeldasDeLasFilas& tabla, size_t a, size_t b,
                                    uint8_t fuerza, std::vector<RegionDeTabla>* regiones) {
  std::vector<CeldasDeFila>& filas = tabla.filas;
  const FigurasDeCabecera cab = figuras(m, filas);
  // `g` is the least number of rows accepted; fewer give the empty result.
  size_t g;
  if (fuerza != 0) {
    // Rows cut with a nonzero `fuerza` need a strong header, whatever their number.
    if (a == 0 || cab.celdas == 0 || !cab.fuerte()) return {};
    g = 2;
  } else if (rotulos_junto_a_valores(m, filas, a)) {
    // The label test holds only for two rows, so a `g` of 3 refuses them here. They pass if a row
    // was skipped (a < b) or the header is strong: with a = b = 2 and one label in two header
    // cells, the result is empty.
    g = a < b ? 2 : (a == 0 || cab.celdas == 0) ? 3 : cab.fuerte() ? 2 : 3;
  } else if (regiones != nullptr) {
    if (a == 0) return {};
    // Two rows are enough when a row was skipped or the header has at least one label; otherwise
    // three are needed.
    g = (a < b || cab.con_clase >= 1) ? 2 : 3;
  } else {
    g = 2;
    if (a == 0) return {};
  }
  if (a < g) return {};
  const size_t w = ancho_mas_frecuente(filas);
  // Filling needs a header of the common width and no wider row, so the resize below only ever
  // adds cells. With w = 3 and rows of 3, 3 and 2 cells, the last row gains one empty cell.
  if (fuerza == 0 && w >= 2 && w == cab.celdas &&
      std::none_of(filas.begin(), filas.end(), [&](const CeldasDeFila& f) { return f.size() > w; }) &&
      std::any_of(filas.begin(), filas.end(), [&](const CeldasDeFila& f) { return f.size() < w; })) {
    // Every row is then w cells long: the list is made again with the short rows filled.
    std::vector<RangoDeBytes> llenas;
    llenas.reserve(filas.size() * w);
    for (const CeldasDeFila& f : filas) {
      llenas.insert(llenas.end(), f.begin(), f.end());
      // The added cells are empty ranges at the row's end, which keeps the row's extent unchanged.
      const uint64_t fin = f.empty() ? 0 : f.back().fin;
      llenas.resize(llenas.size() + (w - f.size()), RangoDeBytes{fin, fin});
    }
    // The rows are views into the cell list. After the swap the old cells live on in `llenas`
    // until the block ends, so each row must be pointed at the new list before then.
    tabla.celdas.swap(llenas);
    for (size_t k = 0; k < filas.size(); ++k) filas[k] = CeldasDeFila(tabla.celdas).subspan(k * w, w);
  }
  const size_t s =
      static_cast<size_t>(std::count_if(filas.begin(), filas.end(), [&](const CeldasDeFila& f) { return f.size() == w; }));
  // Four rows in five must share the width: of 5 rows, 4 agreeing pass and 3 fail.
  if (w >= 2 && static_cast<float>(s) >= 0.8f * static_cast<float>(a)) {
    // The table stands, and each row of another width is recorded as a region of its own.
    if (s < a && regiones != nullptr && cab.fuerte())
      for (const CeldasDeFila& f : filas)
        if (f.size() != w && !f.empty()) regiones->push_back({1, f.front().inicio, f.back().fin, 0});
    return {true, w};
  }
  // The widths disagree, but a strong header still records the whole extent with its row count. A
  // strong header has at least two cells, so reading the first row's front is valid.
  if (regiones != nullptr && cab.fuerte() && !filas.back().empty())
    regiones->push_back({0, filas.front().front().inicio, filas.back().back().fin, a});
  return {};
}

bool rotulos_junto_a_valores(const LecturaDeMaqueta& m, const std::vector<CeldasDeFila>& filas, size_t a) {
  if (a != 2 || filas.size() < 2) return false;
  // A label opening the second row is enough by itself, as labels then run downwards.
  if (const RangoDeBytes* c = primera_no_vacia(filas[1]))
    if (acaba_en_dos_puntos(m.de(*c)) || m.clase(*c) != 255) return true;
  const CeldasDeFila& primera = filas[0];
  if (primera.empty()) return false;
  for (const RangoDeBytes& c : primera)
    if (acaba_en_dos_puntos(m.de(c))) return true;
  const RangoDeBytes* r = primera_no_vacia(primera);
  if (r == nullptr || m.clase(*r) == 255) return false;
  for (const RangoDeBytes* c = r + 1; c != primera.data() + primera.size(); ++c) {
    // Empty cells and those starting in lower case prove nothing either way; a later cell without
    // a class is taken as the value.
    if (vacia(*c) || empieza_por_minuscula(m.de(*c))) continue;
    if (m.clase(*c) == 255) return true;
  }
  return false;
}

namespace {

// `alguna_con_clase`, when known, tells whether the first cell of some other row has a class.
bool primera_fila_rotulo_y_dato_con(const LecturaDeMaqueta& m, const CeldasDeFila& primera,
                                    std::span<const CeldasDeFila> otras, const bool* alguna_con_clase) {
  bool veredicto = false;
  if (primera.size() >= 2) {
    const uint8_t clase_del_rotulo = m.clase(primera[0]);
    const std::string_view valor = recortar_espacios(m.de(primera[1]));
    if (clase_del_rotulo != 255 && clase_del_rotulo != 6 && m.clase(valor) == 255) {
      if (nombre_sin_rotulos(m, valor)) {
        veredicto = true;
      } else {
        const size_t cifras = static_cast<size_t>(std::count_if(valor.begin(), valor.end(),
                                                                [](char c) { return c >= '0' && c <= '9'; }));
        // A value that is no name must hold an @ or at least six digits.
        veredicto = valor.find('@') != std::string_view::npos || cifras > 5;
      }
    }
  } else {
    return false;
  }
  if (alguna_con_clase != nullptr) {
    if (*alguna_con_clase) return veredicto;
  } else {
    for (const CeldasDeFila& f : otras)
      if (!f.empty() && m.clase(f[0]) != 255) return veredicto;
  }
  // No other row opens with a label here, so a name in a first cell suggests a column of names
  // under a header, and the verdict is withdrawn.
  for (const CeldasDeFila& f : otras)
    if (!f.empty() && nombre_sin_rotulos(m, recortar_espacios(m.de(f[0])))) return false;
  return veredicto;
}

}  // namespace

bool primera_fila_rotulo_y_dato(const LecturaDeMaqueta& m, const CeldasDeFila& primera,
                                std::span<const CeldasDeFila> otras) {
  return primera_fila_rotulo_y_dato_con(m, primera, otras, nullptr);
}

bool rotulos_en_la_primera_columna(const LecturaDeMaqueta& m, const CeldasDeFila& cabecera,
                                   std::span<const CeldasDeFila> datos, size_t ancho,
                                   std::span<const uint8_t> clases_de_las_primeras) {
  bool solo_en_la_primera = true;
  for (size_t k = 1; k < ancho && k < cabecera.size(); ++k) {
    const uint8_t c = m.clase(cabecera[k]);
    // Class 6 does not count as a header label here, just as it is refused as the label in the
    // first-row test.
    if (c != 255 && c != 6) solo_en_la_primera = false;
  }
  if (solo_en_la_primera) {
    size_t d = 0;
    for (const uint8_t c : clases_de_las_primeras.first(datos.size())) d += c != 255;
    // At least two labels and more than half of the data rows: 2 of 3 pass (3 < 4), 2 of 4 do not.
    if (d >= 2 && datos.size() < 2 * d) return true;
    // The rows' first cells are classified once, for both questions.
    const bool alguna_con_clase = d > 0;
    return primera_fila_rotulo_y_dato_con(m, cabecera, datos, &alguna_con_clase);
  }
  return primera_fila_rotulo_y_dato(m, cabecera, datos);
}

bool fila_de_rotulo_numerico(const LecturaDeMaqueta& m, const CeldasDeFila& fila) {
  const RangoDeBytes* r = primera_no_vacia(fila);
  // A label in the last cell has no later cell to hold its number.
  if (r == nullptr || r == &fila.back() || !es_rotulo_de_numero(m.de(*r))) return false;
  for (const RangoDeBytes* c = r + 1; c != fila.data() + fila.size(); ++c) {
    const std::string_view t = m.de(*c);
    if (std::any_of(t.begin(), t.end(), [](char x) { return x >= '0' && x <= '9'; })) return true;
  }
  return false;
}

bool fila_casi_vacia_con_tabulador(const LecturaDeMaqueta& m, const CeldasDeFila& fila) {
  if (fila.empty()) return false;
  size_t llenas = 0;
  for (const RangoDeBytes& c : fila) llenas += !vacia(c);
  if (llenas >= 2) return false;
  const uint64_t a = std::min(fila.front().inicio, fila.back().inicio);
  const uint64_t b = std::max(fila.front().fin, fila.back().fin);
  // The text read runs from the first cell to the last, so a tab between cells counts as well as
  // one inside them.
  return m.de(a, b).find('\t') != std::string_view::npos;
}

}  // namespace motor
