#include "motor/reglas/transversales/pasadas_sobre_los_tramos.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/paises/candidatos_numericos.h"
#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/reglas/reconocedores/palabras_de_direccion.h"
#include "motor/reglas/transversales/busqueda_de_literales.h"
#include "motor/reglas/transversales/cobertura_y_limites.h"
#include "motor/reglas/transversales/tablas_perezosas.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/predicados_de_palabras.h"

namespace motor {
namespace {

bool es_palabra_comun_de_alguna_tabla(std::string_view w) {
  return es_palabra_comun(w) || es_palabra_comun_indexada(w).has_value();
}

// The start of the run of word characters that ends at `fin`.
size_t inicio_de_la_palabra_antes(std::string_view texto, size_t fin) {
  size_t i = fin;
  while (i > 0) {
    size_t antes = i;
    if (!es_caracter_de_palabra(leer_caracter_anterior(texto, i, &antes))) break;
    i = antes;
  }
  return i;
}

}  // namespace

void quitar_numeros_de_empresa_debiles(std::vector<Tramo>& tramos) {
  const auto debil = [](const Tramo& t) { return t.categoria == categoria::kAuAbn && t.confianza == 1; };
  if (std::none_of(tramos.begin(), tramos.end(), debil)) return;
  RangosConMaximos otros;
  for (const Tramo& t : tramos)
    if (t.categoria != categoria::kAuAbn) otros.anadir(t.inicio, t.fin);
  otros.preparar();
  std::erase_if(tramos, [&](const Tramo& t) { return debil(t) && otros.solapa(t.inicio, t.fin); });
}

void menciones_de_nombres_posesivos(std::string_view texto, std::vector<Tramo>& tramos) {
  // The words written with a possessive come first: a text without any needs no name words.
  std::vector<std::string_view> posesivas;
  for (const std::string_view sufijo : {std::string_view("'s"), std::string_view("\xE2\x80\x99s")}) {
    for (size_t q = texto.find(sufijo); q != std::string_view::npos; q = texto.find(sufijo, q + 1)) {
      const size_t inicio = inicio_de_la_palabra_antes(texto, q);
      if (inicio == q || !en_limites_de_palabra(texto, inicio, q)) continue;
      posesivas.push_back(texto.substr(inicio, q - inicio));
    }
  }
  if (posesivas.empty()) return;
  // Only a name word written with a possessive is asked for: a word of the person spans is
  // looked up among those few before the tests of a name word are asked of it.
  std::sort(posesivas.begin(), posesivas.end());
  posesivas.erase(std::unique(posesivas.begin(), posesivas.end()), posesivas.end());
  std::set<std::string_view> palabras_de_nombre;
  for (const Tramo& t : tramos) {
    if (t.categoria != categoria::kPersona || !tramo_en_el_texto(texto, t)) continue;
    const std::string_view valor = texto.substr(t.inicio, t.fin - t.inicio);
    for (size_t i = 0; i < valor.size();) {
      const size_t fin = std::min(valor.find_first_of(" \t\n\r\v\f", i), valor.size());
      const std::string_view pieza = valor.substr(i, fin - i);
      const std::string_view w = recortar_a_caracteres_de_palabra(pieza);
      if (std::binary_search(posesivas.begin(), posesivas.end(), w) && contar_caracteres(w) >= 3 &&
          es_palabra_capitalizada(w) && !es_palabra_comun_de_alguna_tabla(w))
        palabras_de_nombre.insert(w);
      i = fin + 1;
    }
  }
  if (palabras_de_nombre.empty()) return;

  std::set<std::string> valores;
  for (const std::string_view w : posesivas)
    if (palabras_de_nombre.count(w)) valores.insert(minusculas_completas(w));
  if (valores.empty()) return;

  // Found by exact bytes, so only the occurrences written in small letters come back.
  const MascaraDeCubiertos cubiertos = mascara_de_cubiertos(texto.size(), tramos);
  std::set<std::pair<uint64_t, uint64_t>> vistos;
  std::vector<Tramo> nuevos;
  const std::vector<std::string_view> patrones(valores.begin(), valores.end());
  const std::vector<std::vector<uint64_t>> apariciones = buscar_literales_en_texto(texto, patrones);
  for (size_t k = 0; k < patrones.size(); ++k) {
    for (const uint64_t q : apariciones[k]) {
      const uint64_t fin = q + patrones[k].size();
      if (!en_limites_de_palabra(texto, q, fin) || toca_lo_cubierto(cubiertos, q, fin)) continue;
      if (vistos.insert({q, fin}).second) nuevos.push_back({q, fin, categoria::kPersona, 1, 0});
    }
  }
  tramos.insert(tramos.end(), nuevos.begin(), nuevos.end());
}

void quitar_direcciones_cortadas_por_telefonos(std::vector<Tramo>& tramos) {
  std::vector<RangoDeBytes> telefonos;
  for (const Tramo& t : tramos)
    if (t.categoria == categoria::kTelefono) telefonos.push_back({t.inicio, t.fin});
  if (telefonos.empty()) return;
  std::sort(telefonos.begin(), telefonos.end(), [](const RangoDeBytes& a, const RangoDeBytes& b) { return a.inicio < b.inicio; });
  std::erase_if(tramos, [&](const Tramo& d) {
    if (d.categoria != categoria::kDireccion) return false;
    auto t = std::upper_bound(telefonos.begin(), telefonos.end(), d.inicio,
                              [](uint64_t inicio, const RangoDeBytes& r) { return inicio < r.inicio; });
    for (; t != telefonos.end() && t->inicio < d.fin; ++t)
      if (t->fin > d.fin) return true;
    return false;
  });
}

namespace {

bool es_palabra_de_unidad_o_piso(std::string_view w) {
  return es_palabra_de_unidad(w) || es_palabra_de_piso_o_puerta(w, datos::huellas_de_pisos_y_puertas);
}

// The word just before the gap to the address: a unit number or letter ("4", "3B", "B"), or
// a unit or floor word standing alone ("Basement").
bool palabra_de_direccion_final(std::string_view w) {
  return es_numero_de_portal(w, true) || es_palabra_de_unidad_o_piso(w);
}

// A word inside the part before the address.
bool palabra_de_direccion(std::string_view w) { return palabra_de_direccion_final(w); }

// The part before an address opens with a unit or floor word written with a capital, so
// that prose ("the flat 4, 22 Baker Street", "bajo 3, ...") is left alone.
bool prueba_de_direccion_antes(std::string_view w) {
  return !w.empty() && es_mayuscula_ascii(static_cast<unsigned char>(w[0])) && es_palabra_de_unidad_o_piso(w);
}

bool es_hueco_ante_direccion(char c) {
  return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ',' || c == '/';
}

bool es_hueco_entre_palabras(char c) { return c == '\t' || c == ' ' || c == ','; }

// The last word asked whether it may stand in the part before an address, with its answer:
// the addresses of a list mostly have the same word before them ("en", "at"), which is then
// looked up once.
struct UltimaPalabraAnterior {
  std::string_view palabra;
  bool respuesta = false;
  bool puesta = false;

  bool de_direccion(std::string_view w) {
    if (!puesta || w != palabra) {
      palabra = w;
      respuesta = palabra_de_direccion(w);
      puesta = true;
    }
    return respuesta;
  }
};

// Where the address that starts at `inicio` starts once the unit or floor part before it
// is taken in; `inicio` when nothing before it belongs to it. Reads at most 32 bytes back.
size_t inicio_con_la_parte_anterior(std::string_view texto, size_t inicio, UltimaPalabraAnterior& ultima) {
  constexpr size_t kVentana = 32;
  constexpr int kPalabrasMaximas = 4;
  size_t desde = inicio > kVentana ? inicio - kVentana : 0;
  while (desde < inicio && (static_cast<unsigned char>(texto[desde]) & 0xC0) == 0x80) ++desde;
  size_t fin = inicio;
  while (fin > desde && es_hueco_ante_direccion(texto[fin - 1])) --fin;
  size_t nuevo = inicio;
  for (int n = 0; n < kPalabrasMaximas && fin > desde; ++n) {
    size_t i = fin;
    while (i > desde && !es_hueco_ante_direccion(texto[i - 1])) --i;
    // A word cut by the window's edge is not read.
    if (i == desde && desde > 0 && !es_hueco_ante_direccion(texto[desde - 1])) break;
    const std::string_view w = texto.substr(i, fin - i);
    if (!ultima.de_direccion(w)) break;  // the final word and the others ask the same test
    if (prueba_de_direccion_antes(w)) nuevo = i;
    size_t j = i;
    while (j > desde && es_hueco_entre_palabras(texto[j - 1])) --j;
    if (j == i) break;
    fin = j;
  }
  return nuevo;
}

}  // namespace

void empezar_direcciones_antes(std::string_view texto, std::vector<Tramo>& tramos) {
  constexpr uint64_t kAntesDeLaParte = 8;  // the separators an address's tail may run over
  if (std::none_of(tramos.begin(), tramos.end(), [](const Tramo& t) { return t.categoria == categoria::kDireccion; }))
    return;
  // Every span, an address's own included: its bytes never lie before its start, and a part
  // that another address already holds stays with it. Most addresses take no part before
  // them, so the spans are gathered only when the first one might, which is still before
  // any start has moved.
  RangosConMaximos otros;
  std::vector<uint64_t> fines_de_direcciones;
  bool preparados = false;
  const auto preparar = [&] {
    preparados = true;
    for (const Tramo& t : tramos) {
      otros.anadir(t.inicio, t.fin);
      if (t.categoria == categoria::kDireccion) fines_de_direcciones.push_back(t.fin);
    }
    otros.preparar();
    // The addresses come mostly by start, so their ends too: only an unordered tail is sorted.
    const auto corte = std::is_sorted_until(fines_de_direcciones.begin(), fines_de_direcciones.end());
    if (corte != fines_de_direcciones.end()) {
      std::sort(corte, fines_de_direcciones.end());
      std::inplace_merge(fines_de_direcciones.begin(), corte, fines_de_direcciones.end());
    }
  };
  // A unit part that follows another address closely ("12 Grove Drive, Apt 3C, Austin, TX
  // 78704") is that address's tail, which the address tails take; it is left to them.
  const auto direccion_que_acaba_antes = [&](uint64_t desde, uint64_t hasta) {
    const auto f = std::lower_bound(fines_de_direcciones.begin(), fines_de_direcciones.end(), desde);
    return f != fines_de_direcciones.end() && *f < hasta;
  };
  UltimaPalabraAnterior ultima;
  for (Tramo& t : tramos) {
    if (t.categoria != categoria::kDireccion || t.inicio >= t.fin || t.fin > texto.size()) continue;
    const size_t nuevo = inicio_con_la_parte_anterior(texto, t.inicio, ultima);
    if (nuevo == t.inicio) continue;
    if (!preparados) preparar();
    if (otros.solapa(nuevo, t.inicio)) continue;
    if (direccion_que_acaba_antes(nuevo > kAntesDeLaParte ? nuevo - kAntesDeLaParte : 0, nuevo + 1)) continue;
    t.inicio = nuevo;
  }
}

const TablaDeFrases& frases_de_cuenta_australiana() {
  constexpr uint64_t kSemilla = 0x3e81c5a0d27f4b69ULL;
  static std::once_flag guardia;
  static TablaDeFrases tabla;
  std::call_once(guardia, [] { tabla = construir_tabla_desde_lista_velada(datos::frases_de_cuenta_au, kSemilla); });
  return tabla;
}

void cuentas_junto_a_codigos_de_sucursal(std::string_view texto, std::vector<Tramo>& tramos,
                                         const TablaDeFrases& frases_de_cuenta) {
  constexpr size_t kHuecoMaximo = 240;
  bool alguno = false;
  for (const Tramo& t : tramos) alguno = alguno || t.categoria == categoria::kAuBsb;
  if (!alguno) return;
  std::vector<CandidatoNumerico> candidatos = buscar_candidatos_numericos(texto);
  std::erase_if(candidatos, [](const CandidatoNumerico& c) { return c.unido || c.digitos.size() > 10; });
  const auto solo_separadores = [&](size_t a, size_t b) {
    for (size_t k = a; k < b; ++k)
      if (texto[k] != '\t' && texto[k] != ' ' && texto[k] != '/') return false;
    return true;
  };
  const TablaDeFrases* const tablas[] = {&frases_de_cuenta};
  const auto anunciada = [&](size_t posicion) {
    bool hallada = false;
    recorrer_frases_del_texto(texto, posicion, std::span<const TablaDeFrases* const>(tablas), hallada,
                              +[](bool& h, size_t) { return h = true; });
    return hallada;
  };
  std::vector<Tramo> nuevos;
  for (const Tramo& t : tramos) {
    if (t.categoria != categoria::kAuBsb) continue;
    const CandidatoNumerico* mejor = nullptr;
    size_t mejor_hueco = SIZE_MAX;
    for (const CandidatoNumerico& c : candidatos) {
      if (c.inicio == t.inicio) continue;
      size_t a, b;  // the bytes between the candidate and the branch code
      if (c.inicio >= t.fin) {
        a = t.fin;
        b = c.inicio;
      } else if (c.fin <= t.inicio) {
        a = c.fin;
        b = t.inicio;
      } else {
        continue;
      }
      if (b - a > kHuecoMaximo || b - a >= mejor_hueco) continue;
      if (!solo_separadores(a, b) && !anunciada(c.inicio)) continue;
      mejor = &c;
      mejor_hueco = b - a;
    }
    if (mejor != nullptr) nuevos.push_back({mejor->inicio, mejor->fin, categoria::kAuCuentaBancaria, 1, 0});
  }
  tramos.insert(tramos.end(), nuevos.begin(), nuevos.end());
}

namespace {

bool es_cargo(std::string_view palabras) {
  const std::string clave = clave_normalizada(palabras);
  return !clave.empty() && buscar_en_lista_velada(datos::cargos_ante_nombre, clave).has_value();
}

bool es_enlace(std::string_view palabra) {
  const std::string clave = clave_normalizada(palabra);
  return !clave.empty() && buscar_en_lista_velada(datos::enlaces_ante_cargo, clave).has_value();
}

// The word after an elided "l'" or "l’" (either case), or nothing.
std::optional<std::string_view> tras_l_elidida(std::string_view w) {
  if (w.size() < 2 || (w[0] != 'l' && w[0] != 'L')) return std::nullopt;
  if (w[1] == '\'') return w.substr(2);
  if (w.substr(1, 3) == "\xE2\x80\x99") return w.substr(4);
  return std::nullopt;
}

// Up to three whitespace-separated words that end before `q` on its line, the nearest last:
// the walk goes back word by word and stops at the line feed, so it reads only those words.
size_t palabras_antes_en_la_linea(std::string_view texto, size_t q, std::string_view (&w)[3]) {
  size_t n = 0;
  size_t i = q;
  while (n < 3) {
    // Over the blanks before the word.
    while (i > 0) {
      size_t antes = i;
      const char32_t c = leer_caracter_anterior(texto, i, &antes);
      if (c == U'\n' || !es_espacio(c)) break;
      i = antes;
    }
    if (i == 0 || texto[i - 1] == '\n') break;
    const size_t fin = i;
    while (i > 0) {
      size_t antes = i;
      if (es_espacio(leer_caracter_anterior(texto, i, &antes))) break;
      i = antes;
    }
    w[n++] = texto.substr(i, fin - i);
  }
  // Nearest last.
  for (size_t k = 0; k < n / 2; ++k) std::swap(w[k], w[n - 1 - k]);
  return n;
}

}  // namespace

void nombres_entre_comas(std::string_view texto, std::vector<Tramo>& tramos) {
  constexpr size_t kCaracteresMaximos = 80;
  // The person spans found before this pass, by start, with the largest end up to each one:
  // a candidate asks them by bisection, so a text full of accepted names stays linear. The
  // names this pass adds need no such test: each ends at a comma that the next one starts after.
  // They are gathered only when a first name is accepted: most texts have none, and a text
  // full of person spans would otherwise sort them all for nothing.
  std::vector<std::pair<size_t, size_t>> personas;
  std::vector<size_t> fin_mayor;
  bool reunidas = false;
  const size_t ya_hallados = tramos.size();
  const auto reunir_personas = [&] {
    reunidas = true;
    for (size_t k = 0; k < ya_hallados; ++k)
      if (tramos[k].categoria == categoria::kPersona) personas.emplace_back(tramos[k].inicio, tramos[k].fin);
    if (!std::is_sorted(personas.begin(), personas.end())) std::sort(personas.begin(), personas.end());
    fin_mayor.resize(personas.size());
    for (size_t k = 0; k < personas.size(); ++k)
      fin_mayor[k] = std::max(personas[k].second, k > 0 ? fin_mayor[k - 1] : size_t{0});
  };
  const auto solapa_con_una_persona = [&](size_t inicio, size_t fin) {
    if (!reunidas) reunir_personas();
    const auto hasta = std::lower_bound(personas.begin(), personas.end(), std::pair<size_t, size_t>{fin, 0});
    return hasta != personas.begin() && fin_mayor[static_cast<size_t>(hasta - personas.begin()) - 1] > inicio;
  };
  for (size_t q = texto.find(", "); q != std::string_view::npos; q = texto.find(", ", q + 1)) {
    const size_t s = q + 2;
    if (s >= texto.size()) break;
    size_t sig = s;
    const char32_t primera = leer_caracter(texto, s, &sig);
    if (!es_mayuscula_ascii(primera) && !es_letra_mayuscula(primera)) continue;
    // The next comma of the line, at most 80 characters on. Eight ASCII bytes with no comma
    // and no line feed are eight characters, passed at once while the count stays in bounds.
    size_t c = s, contados = 0;
    while (c < texto.size() && texto[c] != ',' && texto[c] != '\n' && contados <= kCaracteresMaximos) {
      if (c + 8 <= texto.size() && contados + 8 <= kCaracteresMaximos + 1) {
        constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
        uint64_t ocho;
        std::memcpy(&ocho, texto.data() + c, 8);
        const auto tiene = [&](char b) {
          const uint64_t x = ocho ^ (kUnos * static_cast<unsigned char>(b));
          return ((x - kUnos) & ~x & kAltos) != 0;
        };
        if ((ocho & kAltos) == 0 && !tiene(',') && !tiene('\n')) {
          c += 8;
          contados += 8;
          continue;
        }
      }
      leer_caracter(texto, c, &sig);
      c = sig;
      ++contados;
    }
    if (c >= texto.size() || texto[c] != ',' || contados > kCaracteresMaximos) continue;
    const std::string_view nombre = texto.substr(s, c - s);
    if (!parece_nombre_de_persona(nombre) || contiene_palabra_excluida(nombre)) continue;
    // The words of the line before the comma decide.
    std::string_view w[3];
    const size_t n = palabras_antes_en_la_linea(texto, q, w);
    if (n < 2) continue;
    const std::optional<std::string_view> elidida = tras_l_elidida(w[n - 1]);
    bool aceptado = elidida && es_cargo(*elidida);
    aceptado = aceptado || (es_cargo(w[n - 1]) && es_enlace(w[n - 2]));
    if (!aceptado && n >= 3) {
      const std::string dos = std::string(w[n - 2]) + " " + std::string(w[n - 1]);
      aceptado = es_cargo(dos) && es_enlace(w[n - 3]);
    }
    if (!aceptado) continue;
    if (!solapa_con_una_persona(s, c)) tramos.push_back({s, c, categoria::kPersona, 1, 0});
  }
}

void etapa_de_nombres_entre_comas(PasadaDeLasReglas& p) { nombres_entre_comas(p.texto, p.tramos); }

void etapa_de_cuentas_junto_a_codigos_de_sucursal(PasadaDeLasReglas& p) {
  cuentas_junto_a_codigos_de_sucursal(p.texto, p.tramos, frases_de_cuenta_australiana());
}

void etapa_de_numeros_de_empresa_debiles(PasadaDeLasReglas& p) { quitar_numeros_de_empresa_debiles(p.tramos); }
void etapa_de_menciones_posesivas(PasadaDeLasReglas& p) { menciones_de_nombres_posesivos(p.texto, p.tramos); }
void etapa_de_inicios_de_direcciones(PasadaDeLasReglas& p) { empezar_direcciones_antes(p.texto, p.tramos); }
void etapa_de_direcciones_cortadas_por_telefonos(PasadaDeLasReglas& p) {
  quitar_direcciones_cortadas_por_telefonos(p.tramos);
}

}  // namespace motor
