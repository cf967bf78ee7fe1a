#include "motor/reglas/personas/tablas_delimitadas.h"

#include <algorithm>
#include <span>

#include "motor/comun/utf8.h"
#include "motor/reglas/personas/byte_en_las_lineas.h"
#include "motor/reglas/personas/forma_de_las_tablas.h"
#include "motor/reglas/personas/pruebas_de_nombre.h"
#include "motor/reglas/reconocedores/clasificacion_detallada.h"

namespace motor {
namespace {

bool vacia(const RangoDeBytes& r) { return r.inicio == r.fin; }
bool es_cifra(char c) { return c >= '0' && c <= '9'; }

RangoDeBytes ensanchar_sobre_tabuladores(std::string_view texto, RangoDeBytes r) {
  while (r.inicio > 0 && texto[r.inicio - 1] == '\t') --r.inicio;
  while (r.fin < texto.size() && texto[r.fin] == '\t') ++r.fin;
  return r;
}

bool es_fila_de_guiones(std::string_view t) {
  return t.find('-') != std::string_view::npos &&
         std::all_of(t.begin(), t.end(), [](char c) { return c == '\t' || c == ' ' || c == '-' || c == ':' || c == '|'; });
}

bool es_correo(std::string_view t) {
  const size_t arroba = t.find('@');
  if (arroba == std::string_view::npos || arroba == 0) return false;
  for (size_t p = 0, sig; p < arroba; p = sig)
    if (es_espacio(leer_caracter(t, p, &sig))) return false;
  const std::string_view resto = t.substr(arroba + 1);
  for (size_t p = 0, sig; p < resto.size(); p = sig)
    if (es_espacio(leer_caracter(resto, p, &sig))) return false;
  return resto.find('.') != std::string_view::npos && resto.front() != '.' && resto.back() != '.';
}

bool es_iban(std::string_view t) {
  char b[34];
  size_t n = 0;
  for (const char c : t) {
    if (c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ') continue;
    if (n == 34) return false;
    b[n++] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  }
  if (n < 15) return false;
  const auto letra = [](char c) { return c >= 'A' && c <= 'Z'; };
  if (!letra(b[0]) || !letra(b[1]) || !es_cifra(b[2]) || !es_cifra(b[3])) return false;
  unsigned resto = 0;
  for (size_t k = 0; k < n; ++k) {
    const char c = b[(k + 4) % n];
    if (es_cifra(c)) resto = (resto * 10 + static_cast<unsigned>(c - '0')) % 97;
    else if (letra(c)) resto = (resto * 100 + static_cast<unsigned>(c - 'A' + 10)) % 97;
    else return false;
  }
  return resto == 1;
}

bool es_telefono(std::string_view t) {
  size_t grupos[3] = {};
  size_t cuantos = 0, cifras = 0, corrida = 0;
  for (size_t p = 0, sig; p <= t.size(); p = sig) {
    char32_t c = 0;
    sig = p + 1;
    if (p < t.size()) c = leer_caracter(t, p, &sig);
    if (p < t.size() && c >= U'0' && c <= U'9') {
      ++corrida, ++cifras;
      continue;
    }
    if (corrida > 0) {
      if (cuantos < 3) grupos[cuantos] = corrida;
      ++cuantos;
      corrida = 0;
    }
    if (p < t.size() && c != U' ' && c != U'(' && c != U')' && c != U'+' && c != U'-' && c != U'.' && c != 0xA0)
      return false;
  }
  const bool mas = !t.empty() && t.front() == '+';
  const auto entre = [](size_t x, size_t a, size_t b) { return x >= a && x <= b; };
  const bool fecha = cuantos >= 3 && !mas &&
                     ((grupos[0] == 4 && entre(grupos[1], 1, 2) && entre(grupos[2], 1, 2)) ||
                      (entre(grupos[0], 1, 2) && entre(grupos[1], 1, 2) && (grupos[2] == 2 || grupos[2] == 4)));
  if (fecha) return false;
  return (mas && cifras >= 8) || (cuantos >= 2 && cifras >= 9 && cifras <= 13);
}

bool acaba_en_dos_puntos(std::string_view t) {
  t = recortar_espacios(t);
  return !t.empty() && t.back() == ':';
}

bool tiene_cifra_ascii(std::string_view t) { return std::any_of(t.begin(), t.end(), es_cifra); }

// A row with at least two classified cells, more than half of its cells. `clase_de_la_primera`,
// when given, is the class of the first cell.
bool es_fila_rotulada(const LecturaDeMaqueta& m, const CeldasDeFila& f, const uint8_t* clase_de_la_primera = nullptr) {
  // The cells are classified only until the answer is settled: a wide row of plain cells is
  // given up once the rest could no longer make more than half of it.
  const size_t n = f.size();
  size_t con_clase = 0;
  for (size_t k = 0; k < n; ++k) {
    if (2 * (con_clase + (n - k)) <= n) return false;
    con_clase += (k == 0 && clase_de_la_primera != nullptr ? *clase_de_la_primera : m.clase(f[k])) != 255;
    if (con_clase >= 2 && 2 * con_clase > n) return true;
  }
  return false;
}

bool es_valor_de_un_par(const LecturaDeMaqueta& m, std::string_view derecha) {
  const std::string_view d = recortar_espacios(derecha);
  return !d.empty() && d.back() != ':' && m.clase(d) == 255 && !montaje::es_rotulo_del_perfil(d, m.catalogo);
}

// The cell of a ragged row of a person column without a trailing " - " and a number.
RangoDeBytes sin_numero_final(const LecturaDeMaqueta& m, RangoDeBytes c) {
  const std::string_view t = m.de(c);
  const size_t guion = t.rfind(" - ");
  if (guion == std::string_view::npos) return c;
  const std::string_view antes = recortar_espacios(t.substr(0, guion));
  const std::string_view despues = recortar_espacios(t.substr(guion + 3));
  if (antes.empty() || despues.empty() ||
      !std::all_of(despues.begin(), despues.end(), [](char x) { return es_cifra(x) || x == ',' || x == '.'; }))
    return c;
  return {c.inicio, c.inicio + static_cast<uint64_t>(antes.data() + antes.size() - t.data())};
}

void montar_celda(const LecturaDeMaqueta& m, RangoDeBytes c, uint8_t clase) {
  if (acaba_en_dos_puntos(m.de(c))) return;
  m.montar(c.inicio, c.fin, clase, ModoDelMontaje::campo);
}

void leer_columna(const LecturaDeMaqueta& m, const CeldasDeFila& cabecera, std::span<const CeldasDeFila* const> datos,
                  size_t k) {
  const uint8_t c = m.clase(cabecera[k]);
  if (c == 255 || c == 6 || datos.empty()) return;
  struct Celda {
    RangoDeBytes rango;
    bool de_fila_rota;
  };
  std::vector<Celda> celdas;
  std::vector<RangoDeBytes> rangos;
  for (const CeldasDeFila* f : datos) {
    const bool rota = fila_casi_vacia_con_tabulador(m, *f);
    if (rota && (vacia((*f)[k]) || c != kClaseDePersona)) continue;
    celdas.push_back({(*f)[k], rota});
    rangos.push_back((*f)[k]);
  }
  if (celdas.empty()) return;
  if (c == kClaseDePersona)
    for (const Celda& x : celdas)
      if (m.clase(x.rango) == kClaseDePersona) return;
  if (!montaje::valores_verosimiles(m.texto, rangos, c)) return;
  for (const Celda& x : celdas)
    montar_celda(m, (c == kClaseDePersona && x.de_fila_rota) ? sin_numero_final(m, x.rango) : x.rango, c);
}

// `clases` holds the class of each row's first cell.
void leer_filas_de_rotulo_y_valor(const LecturaDeMaqueta& m, std::span<const CeldasDeFila* const> filas,
                                  std::span<const uint8_t> clases) {
  for (size_t n = 0; n < filas.size(); ++n) {
    const CeldasDeFila* f = filas[n];
    if (f->size() < 2) continue;
    const uint8_t l = clases[n];
    if (l == 255 || l == 6) continue;
    montar_celda(m, (*f)[1], l);
    for (size_t k = 2; k < f->size(); ++k) {
      const std::string_view t = recortar_espacios(m.de((*f)[k]));
      if (acaba_en_dos_puntos(t)) continue;
      const bool sirve = l == kClaseDePersona ? montaje::tiene_forma_de_nombre(t) && !alguna_palabra_con_clase(m, t)
                                              : (t.find('@') != std::string_view::npos || tiene_cifra_ascii(t));
      if (sirve) montar_celda(m, (*f)[k], l);
    }
  }
}

void leer_pares_con_dos_puntos(const LecturaDeMaqueta& m, std::span<const CeldasDeFila* const> filas) {
  for (const CeldasDeFila* f : filas)
    for (size_t k = 0; k + 1 < f->size(); ++k) {
      if (!acaba_en_dos_puntos(m.de((*f)[k])) || !es_valor_de_un_par(m, m.de((*f)[k + 1]))) continue;
      const uint8_t l = m.clase((*f)[k]);
      if (l != 255 && l != 6) m.montar((*f)[k + 1].inicio, (*f)[k + 1].fin, l, ModoDelMontaje::campo);
    }
}

// `clases` holds the class of the first cell of each row of the section.
void leer_seccion(const LecturaDeMaqueta& m, std::span<const CeldasDeFila> seccion, std::span<const uint8_t> clases,
                  size_t w, bool primera_bien) {
  const CeldasDeFila& cabecera = seccion.front();
  const std::span<const CeldasDeFila> datos = seccion.subspan(1);
  std::vector<const CeldasDeFila*> todas, sin_numero;
  todas.push_back(&cabecera);
  for (const CeldasDeFila& f : datos) {
    todas.push_back(&f);
    if (!fila_de_rotulo_numerico(m, f)) sin_numero.push_back(&f);
  }
  const bool rotulos_abajo = !datos.empty() && rotulos_en_la_primera_columna(m, cabecera, datos, w, clases.subspan(1));
  if (primera_bien) {
    bool pares = false;
    for (size_t k = 0; k + 1 < cabecera.size() && !pares; ++k)
      pares = acaba_en_dos_puntos(m.de(cabecera[k])) && es_valor_de_un_par(m, m.de(cabecera[k + 1]));
    if (pares) {
      leer_pares_con_dos_puntos(m, todas);
    } else if (rotulos_abajo) {
      leer_filas_de_rotulo_y_valor(m, todas, clases);
    } else {
      for (size_t k = 0; k < w; ++k) leer_columna(m, cabecera, sin_numero, k);
      if (std::all_of(cabecera.begin(), cabecera.end(), [&](const RangoDeBytes& c) { return m.clase(c) == 255; }))
        leer_filas_de_rotulo_y_valor(m, todas, clases);
    }
  }
  if (datos.empty() || rotulos_abajo) return;
  for (size_t k = 0; k < cabecera.size(); ++k) {
    ColumnaDeTabla col;
    for (const CeldasDeFila* f : sin_numero)
      if (k < f->size() && !vacia((*f)[k])) col.celdas.push_back((*f)[k]);
    if (col.celdas.empty()) continue;
    col.cabecera_inicio = cabecera[k].inicio;
    col.cabecera_fin = std::max(cabecera[k].fin, cabecera[k].inicio);
    m.columnas.push_back(std::move(col));
  }
}

// At least two classified cells, more than half of the row's (a weak table's header).
bool cabecera_fuerte(const LecturaDeMaqueta& m, const CeldasDeFila& f) { return es_fila_rotulada(m, f); }

}  // namespace

bool es_celda_tipada(std::string_view celda) {
  const std::string_view t = recortar_espacios(celda);
  return !t.empty() && (es_correo(t) || es_iban(t) || es_telefono(t));
}

namespace {

// The walk of `buscar_tablas_delimitadas`, which hands each table's rows, force and separator
// to `al_cerrar` as it closes it: a reader that gives most tables up on their first row takes
// no copy of theirs.
template <typename AlCerrar>
void recorrer_tablas_delimitadas(std::string_view texto, const std::vector<TramoDePalabra>& lineas,
                                 std::span<const size_t> llena_desde, const CeldasDeLasLineasConTabulador* cortadas,
                                 AlCerrar&& al_cerrar) {
  const size_t n = lineas.size();
  // The line that ends a run of rows is asked again as the first of the next run: the answer
  // for the line asked last is kept.
  size_t preguntada = SIZE_MAX;
  SeparadorDeLinea respuesta{};
  // `separador_de_la_linea` with each byte's places found from one search of the text that
  // the lines, asked in order, share: most lines hold none of the four bytes.
  ByteEnLasLineas tabuladores(texto, '\t'), barras(texto, '|'), puntos_y_comas(texto, ';'), comas(texto, ',');
  const auto separador_de = [&](uint64_t inicio, uint64_t fin) -> SeparadorDeLinea {
    if (inicio == fin) return {};
    if (tabuladores.en(inicio, fin) < fin) return {'\t', 0};
    if (const size_t b = barras.en(inicio, fin); b < fin)
      return {'|', static_cast<uint8_t>(barras.en(b + 1, fin) < fin ? 0 : 1)};
    if (puntos_y_comas.en(inicio, fin) < fin) return {';', 1};
    if (comas.en(inicio, fin) < fin) return {',', 1};
    return {};
  };
  const auto separador = [&](size_t i) {
    if (i != preguntada) {
      respuesta = separador_de(lineas[i].inicio, lineas[i].fin);
      preguntada = i;
    }
    return respuesta;
  };
  const auto linea = [&](size_t i) { return texto.substr(lineas[i].inicio, lineas[i].fin - lineas[i].inicio); };
  // The rows of the run being read: most lines make a run of one row, and the list is kept
  // from line to line instead of being allocated for each (a table takes a copy of its rows).
  std::vector<RangoDeBytes> filas;
  // The cell counts of those rows, kept likewise.
  std::vector<size_t> anchos;
  for (size_t i = 0; i < n;) {
    // An empty line holds no separator: it and the empty lines after it start no table.
    if (lineas[i].inicio == lineas[i].fin) {
      i = i < llena_desde.size() ? llena_desde[i] : i + 1;
      continue;
    }
    const SeparadorDeLinea primero = separador(i);
    if (primero.fuerza == 2) {
      ++i;
      continue;
    }
    const char ch = primero.caracter;
    filas.assign(1, RangoDeBytes{lineas[i].inicio, lineas[i].fin});
    const auto se_une = [&](size_t j) {
      const SeparadorDeLinea s = separador(j);
      if (s.fuerza != 2 && s.caracter == ch) return true;
      if (ch != '\t' || contar_palabras_entre_blancos(linea(j)) > 6) return false;
      const RangoDeBytes ancho = ensanchar_sobre_tabuladores(texto, {lineas[j].inicio, lineas[j].fin});
      if (ancho.inicio == lineas[j].inicio && ancho.fin == lineas[j].fin) return false;
      const SeparadorDeLinea e = separador_de_la_linea(texto, ancho.inicio, ancho.fin);
      return e.fuerza != 2 && e.caracter == '\t';
    };
    size_t j = i + 1;
    for (; j < n && se_une(j); ++j) filas.push_back({lineas[j].inicio, lineas[j].fin});
    if (j + 1 < n && lineas[j].inicio == lineas[j].fin &&
        (filas.size() == 1 || (filas.size() == 2 && es_fila_de_guiones(texto.substr(filas[1].inicio, filas[1].fin - filas[1].inicio))))) {
      size_t k = j + 1;
      for (; k < n; ++k) {
        const SeparadorDeLinea s = separador(k);
        if (s.fuerza == 2 || s.caracter != ch) break;
        filas.push_back({lineas[k].inicio, lineas[k].fin});
      }
      if (k > j + 1) j = k;
    }
    if (filas.size() < 2) {
      i = std::max(j, i + 1);
      continue;
    }
    i = j;
    if (ch == '\t') {
      std::vector<RangoDeBytes> anchas;
      bool cambio = false;
      for (const RangoDeBytes& f : filas) {
        anchas.push_back(ensanchar_sobre_tabuladores(texto, f));
        cambio = cambio || anchas.back().inicio != f.inicio || anchas.back().fin != f.fin;
      }
      if (cambio && filas_con_el_ancho_comun(texto, anchas, ch) > filas_con_el_ancho_comun(texto, filas, ch))
        filas = std::move(anchas);
    }
    const auto cerrar = [&](size_t desde, size_t hasta) {
      al_cerrar(std::span<const RangoDeBytes>(filas).subspan(desde, hasta - desde), primero.fuerza, ch);
    };
    // The rows are cut where the run of the first row's width ends, only when two rows or
    // more make that run and two or more follow it: a table of three rows, or whose first two
    // rows differ in width, is closed whole, and the other rows are not counted.
    anchos.clear();
    size_t pista = 0;
    const auto contar = [&](size_t hasta) {
      for (size_t k = anchos.size(); k < hasta; ++k) {
        const RangoDeBytes& f = filas[k];
        // A row of tabs already cut is counted by its cells.
        const size_t cortada = ch == '\t' && cortadas != nullptr ? cortadas->en(f.inicio, f.fin, pista) : SIZE_MAX;
        if (cortadas != nullptr && cortada < cortadas->lineas.size()) {
          anchos.push_back(cortadas->de(cortada).size());
          pista = cortada + 1;
        } else {
          anchos.push_back(cuantas_celdas(texto, f.inicio, f.fin, ch));
        }
      }
    };
    if (filas.size() <= 3) {
      cerrar(0, filas.size());
      continue;
    }
    contar(2);
    if (anchos[0] != anchos[1]) {
      cerrar(0, filas.size());
      continue;
    }
    contar(filas.size());
    for (size_t actual = 0; actual < filas.size();) {
      size_t fin_de_la_corrida = actual;
      while (fin_de_la_corrida < filas.size() && anchos[fin_de_la_corrida] == anchos[actual]) ++fin_de_la_corrida;
      const size_t despues = filas.size() - fin_de_la_corrida;
      bool partir = fin_de_la_corrida - actual >= 2 && despues >= 2 &&
                    anchos[fin_de_la_corrida] == anchos[fin_de_la_corrida + 1];
      if (partir) {
        const size_t c = anchos[fin_de_la_corrida];
        const auto cuantas = [&](size_t w) {
          return static_cast<size_t>(std::count(anchos.begin() + static_cast<ptrdiff_t>(fin_de_la_corrida), anchos.end(), w));
        };
        const size_t de_c = cuantas(c);
        for (size_t k = fin_de_la_corrida; k < filas.size() && partir; ++k) partir = cuantas(anchos[k]) <= de_c;
      }
      if (!partir) {
        cerrar(actual, filas.size());
        break;
      }
      cerrar(actual, fin_de_la_corrida);
      actual = fin_de_la_corrida;
    }
  }
}

// A weak table stands only on a header of labels (or, with two rows and no commas, on a
// typed row): prose lines with commas or semicolons are given up on their first row,
// before their cells are cut.
bool sin_cabecera_que_la_sostenga(const LecturaDeMaqueta& m, std::span<const RangoDeBytes> filas, uint8_t fuerza,
                                  char separador) {
  if (fuerza == 0) return false;
  std::vector<RangoDeBytes>& cabecera = m.cabecera_leida;
  cabecera.clear();
  size_t k = 0;
  for (; k < filas.size(); ++k) {
    celdas_de_la_fila(m.texto, filas[k].inicio, filas[k].fin, separador, cabecera);
    if (!es_fila_separadora(m.texto, cabecera)) break;
    cabecera.clear();
  }
  if (cabecera_fuerte(m, cabecera)) return false;
  // Under a weak header `leer_tabla` reads only the typed row of a table of three rows at
  // most, two of them kept, of as many cells each and more than one: a longer table, or one
  // with commas, was never read past such a header.
  if (separador == ',' || filas.size() > 3 || k + 1 >= filas.size() || cabecera.size() < 2) return true;
  const size_t ancho = cabecera.size();
  size_t otras = 0, ancho_de_la_otra = 0;
  for (++k; k < filas.size(); ++k) {
    celdas_de_la_fila(m.texto, filas[k].inicio, filas[k].fin, separador, cabecera);
    if (es_fila_separadora(m.texto, cabecera)) continue;
    ++otras;
    ancho_de_la_otra = cabecera.size();
  }
  return otras != 1 || ancho_de_la_otra != ancho;
}

// `detectar_nombres_en_tabla` past the header test.
void leer_tabla(const LecturaDeMaqueta& m, const TablaDelimitada& tabla) {
  CeldasDeLasFilas celdas = celdas_de_las_filas(m.texto, tabla.filas, tabla.separador, m.celdas_con_tabulador);
  const std::vector<CeldasDeFila>& filas = celdas.filas;
  const size_t a = filas.size(), b = tabla.filas.size();
  ComprobacionDeTabla primera = comprobar_tabla(m, celdas, a, b, tabla.fuerza, &m.regiones);
  if (tabla.separador != ',' && a == 2 && filas[0].size() == filas[1].size() && filas[0].size() > 1 &&
      !rotulos_junto_a_valores(m, filas, 2) && !primera_fila_rotulo_y_dato(m, filas[0], std::span(filas).subspan(1))) {
    for (const CeldasDeFila& f : filas) {
      if (std::none_of(f.begin(), f.end(), [&](const RangoDeBytes& c) { return es_celda_tipada(m.de(c)); })) continue;
      for (const RangoDeBytes& c : f)
        if (montaje::tiene_forma_de_nombre(recortar_espacios(m.de(c))))
          m.montar(c.inicio, c.fin, kClaseDePersona, ModoDelMontaje::inicial);
    }
  }
  ComprobacionDeTabla hecha = primera;
  if (!primera.concuerda) {
    hecha = comprobar_tabla(m, celdas, a, b, tabla.fuerza, nullptr);
    if (!hecha.concuerda) return;
  }
  const size_t w = hecha.ancho;
  std::vector<CeldasDeFila> guardadas;
  for (const CeldasDeFila& f : filas)
    if (f.size() == w) guardadas.push_back(f);
  if (guardadas.empty()) return;
  // Each row's first cell is classed once: the section cut, the label column and the label
  // rows all ask it.
  std::vector<uint8_t> clases(guardadas.size(), 255);
  if (w > 0)
    for (size_t k = 0; k < guardadas.size(); ++k) clases[k] = m.clase(guardadas[k][0]);
  for (size_t desde = 0; desde < guardadas.size();) {
    size_t hasta = desde + 1;
    while (hasta < guardadas.size() && !es_fila_rotulada(m, guardadas[hasta], &clases[hasta])) ++hasta;
    leer_seccion(m, std::span<const CeldasDeFila>(guardadas).subspan(desde, hasta - desde),
                 std::span<const uint8_t>(clases).subspan(desde, hasta - desde), w, primera.concuerda);
    desde = hasta;
  }
}

}  // namespace

std::vector<TablaDelimitada> buscar_tablas_delimitadas(std::string_view texto,
                                                       const std::vector<TramoDePalabra>& lineas,
                                                       std::span<const size_t> llena_desde) {
  std::vector<TablaDelimitada> tablas;
  recorrer_tablas_delimitadas(texto, lineas, llena_desde, nullptr,
                              [&](std::span<const RangoDeBytes> filas, uint8_t fuerza, char separador) {
                                tablas.push_back({{filas.begin(), filas.end()}, fuerza, separador});
                              });
  return tablas;
}

void detectar_nombres_en_tabla(const LecturaDeMaqueta& m, const TablaDelimitada& tabla) {
  if (!sin_cabecera_que_la_sostenga(m, tabla.filas, tabla.fuerza, tabla.separador)) leer_tabla(m, tabla);
}

void detectar_nombres_en_las_tablas(const LecturaDeMaqueta& m, const std::vector<TramoDePalabra>& lineas) {
  recorrer_tablas_delimitadas(m.texto, lineas, m.llena_desde, m.celdas_con_tabulador,
                              [&](std::span<const RangoDeBytes> filas, uint8_t fuerza, char separador) {
                                if (sin_cabecera_que_la_sostenga(m, filas, fuerza, separador)) return;
                                leer_tabla(m, TablaDelimitada{{filas.begin(), filas.end()}, fuerza, separador});
                              });
}

}  // namespace motor
