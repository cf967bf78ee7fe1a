// Names in the layout of lines: once some person spans are known, the lines around them show
// the other names of the same list (several a line between commas and conjunctions, or one a
// line in a column); a person span may take one more surname; and a hyphenated surname in
// capitals before a given name is a name.
#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <optional>

#include "motor/comun/utf8.h"
#include "motor/datos/codigos_de_categoria.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/deteccion/bloques_ascii.h"
#include "motor/deteccion/nombres_y_direcciones.h"
#include "motor/deteccion/rangos_ordenados.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/reglas/reconocedores/nombres_en_listas.h"
#include "motor/reglas/reconocedores/utilidades_de_personas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr size_t kLineaCorta = 61;
constexpr size_t kRachaMinima = 3;

struct Linea {
  size_t inicio;
  size_t fin;  // without its trailing carriage returns
};

bool empieza_por_conjuncion(std::string_view resto, size_t& largo) {
  static constexpr std::string_view kConjunciones[] = {"und ", "et ", "e ", "y ", "and ", "sowie "};
  // Every conjunction opens with one of five letters: most gaps leave on the byte after them.
  if (resto.empty()) return false;
  switch (resto[0]) {
    case 'u': case 'e': case 'y': case 'a': case 's': break;
    default: return false;
  }
  for (const std::string_view c : kConjunciones)
    if (resto.starts_with(c)) {
      largo = c.size();
      return true;
    }
  return false;
}

// The items of one line: cut at commas, semicolons and conjunctions, bracketed remarks left
// out, the part before a colon thrown away.
void elementos_de_la_linea(std::string_view t, Linea l, std::vector<RangoDeBytes>& elementos) {
  elementos.clear();
  const auto cerrar = [&](size_t a, size_t b) {
    if (recortar_espacios(t.substr(a, b - a)).size() >= 2) elementos.push_back({a, b});
  };
  size_t profundidad = 0;
  size_t actual = l.inicio;
  // Only six bytes cut or bracket an item: every other byte is passed by one table look.
  static constexpr auto kDeCorte = [] {
    std::array<bool, 256> m{};
    for (const unsigned char c : {',', ';', ' ', '(', ')', ':'}) m[c] = true;
    return m;
  }();
  // The next byte from q that may cut or bracket an item, sixteen bytes told at once: a space
  // counts only before one of the five letters a conjunction opens with. The bytes are read
  // as far as the text goes, and those past the line's end are left out of the answer, so
  // that the line's last bytes are told at once too.
  const auto siguiente_corte = [&](size_t q) {
#if defined(__SSE2__)
    const auto* b = reinterpret_cast<const unsigned char*>(t.data());
    for (; q < l.fin && q + 17 <= t.size(); q += 16) {
      const __m128i w = bloques_ascii::leer(b + q);
      const __m128i tras = bloques_ascii::leer(b + q + 1);
      const auto es = [](__m128i x, char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
      const __m128i signos = _mm_or_si128(_mm_or_si128(es(w, ','), es(w, ';')),
                                          _mm_or_si128(_mm_or_si128(es(w, '('), es(w, ')')), es(w, ':')));
      const __m128i abre_conjuncion = _mm_or_si128(_mm_or_si128(es(tras, 'u'), es(tras, 'e')),
                                                   _mm_or_si128(_mm_or_si128(es(tras, 'y'), es(tras, 'a')), es(tras, 's')));
      unsigned cortes = bloques_ascii::bits(_mm_or_si128(signos, _mm_and_si128(es(w, ' '), abre_conjuncion)));
      if (l.fin - q < 16) cortes &= (1u << (l.fin - q)) - 1;
      if (cortes != 0) return q + static_cast<size_t>(std::countr_zero(cortes));
    }
#endif
    while (q < l.fin && !kDeCorte[static_cast<unsigned char>(t[q])]) ++q;
    return std::min(q, l.fin);
  };
  for (size_t p = siguiente_corte(l.inicio); p < l.fin; p = siguiente_corte(p + 1)) {
    const char c = t[p];
    size_t largo = 0;
    if (profundidad == 0 && (c == ',' || c == ';')) {
      cerrar(actual, p);
      actual = p + 1;
    } else if (profundidad == 0 && c == ' ' && empieza_por_conjuncion(t.substr(p + 1, l.fin - p - 1), largo)) {
      cerrar(actual, p);
      actual = p + 1 + largo;
      p += largo;
    } else if (c == '(') {
      if (profundidad == 0) cerrar(actual, p);
      ++profundidad;
    } else if (c == ')') {
      if (profundidad <= 1) {
        profundidad = 0;
        actual = p + 1;
      } else {
        --profundidad;
      }
    } else if (profundidad == 0 && c == ':') {
      elementos.clear();
      actual = p + 1;
    }
  }
  if (profundidad == 0 && actual < l.fin) cerrar(actual, l.fin);
}

bool sin_cifras(std::string_view t) noexcept {
  for (const char c : t)
    if (c >= '0' && c <= '9') return false;
  return true;
}

class Lineas {
 public:
  Lineas(std::string_view texto, std::span<const Tramo> tramos, const IndiceDeSolapes& de_la_lista,
         std::vector<Tramo>& nuevos, const ListaActual& lista, std::span<const RangoDeBytes> lineas)
      : t_(texto), tramos_(tramos), de_la_lista_(de_la_lista), nuevos_(nuevos), lista_(lista), lineas_(lineas),
        palabras_del_texto_(texto) {
    // The list's spans are indexed by the caller already; only the new ones are indexed here.
    // Neither list changes before the candidates are merged at the end.
    de_los_nuevos_.reservar(nuevos.size());
    for (const Tramo& x : tramos)
      if (x.categoria == categoria::kPersona) personas_.push_back({x.inicio, x.fin});
    size_t k = 0;
    for (const Tramo& x : nuevos) {
      de_los_nuevos_.anadir(x.inicio, x.fin, k++);
      if (x.categoria == categoria::kPersona) personas_.push_back({x.inicio, x.fin});
    }
    de_los_nuevos_.ordenar();
    // The persons of the two lists come each in order, mostly: merged, not sorted again.
    const auto medio = std::is_sorted_until(personas_.begin(), personas_.end(), RangoAntesQue{});
    if (medio != personas_.end()) {
      if (std::is_sorted(medio, personas_.end(), RangoAntesQue{}))
        std::inplace_merge(personas_.begin(), medio, personas_.end(), RangoAntesQue{});
      else
        std::sort(personas_.begin(), personas_.end(), RangoAntesQue{});
    }
  }

  void buscar() {
    if (!personas_.empty()) {
      listas_de_lineas();
      apellido_tras_persona();
    }
    apellidos_con_guion();
    std::erase_if(candidatos_, [&](const Tramo& c) {
      return contiene_cadena_de_la_lista_actual(lista_, t_.substr(c.inicio, c.fin - c.inicio));
    });
    // Person spans of the new list that a candidate holds and differs from give way to it. The
    // candidates sorted by start, with the largest end up to each: one that starts before a span
    // and reaches its end, or starts at it and reaches past it, holds it.
    std::vector<Tramo> ordenados(candidatos_);
    std::sort(ordenados.begin(), ordenados.end(), [](const Tramo& a, const Tramo& b) { return a.inicio < b.inicio; });
    std::vector<uint64_t> fin_mayor(ordenados.size());
    for (size_t k = 0, m = 0; k < ordenados.size(); ++k) fin_mayor[k] = m = std::max<uint64_t>(m, ordenados[k].fin);
    const auto mayor_fin_antes = [&](uint64_t pos, bool incluido) -> uint64_t {
      const auto it = incluido ? std::upper_bound(ordenados.begin(), ordenados.end(), pos,
                                                  [](uint64_t v, const Tramo& c) { return v < c.inicio; })
                               : std::lower_bound(ordenados.begin(), ordenados.end(), pos,
                                                  [](const Tramo& c, uint64_t v) { return c.inicio < v; });
      const size_t n = it - ordenados.begin();
      return n == 0 ? 0 : fin_mayor[n - 1];
    };
    std::erase_if(nuevos_, [&](const Tramo& n) {
      return n.categoria == categoria::kPersona &&
             (mayor_fin_antes(n.inicio, true) > n.fin || mayor_fin_antes(n.inicio, false) >= n.fin);
    });
    nuevos_.insert(nuevos_.end(), candidatos_.begin(), candidatos_.end());
  }

 private:
  bool en_instantanea(uint64_t a, uint64_t b) const {
    const auto solapa = [&](const IndiceDeSolapes::Entrada& e) { return e.inicio < b && e.fin > a; };
    return de_la_lista_.recorrer(a, b, solapa) || de_los_nuevos_.recorrer(a, b, solapa);
  }
  bool solapa_salvo_personas_dentro(uint64_t a, uint64_t b) const {
    const auto estorba = [&](const IndiceDeSolapes::Entrada& e, const Tramo& x) {
      return e.inicio < b && e.fin > a && !(e.inicio >= a && e.fin <= b && x.categoria == categoria::kPersona);
    };
    const bool en_la_lista =
        de_la_lista_.recorrer(a, b, [&](const IndiceDeSolapes::Entrada& e) { return estorba(e, tramos_[e.numero]); }) ||
        de_los_nuevos_.recorrer(a, b, [&](const IndiceDeSolapes::Entrada& e) { return estorba(e, nuevos_[e.numero]); });
    if (en_la_lista) return true;
    for (const RangoDeBytes& p : personas_en(a, b))
      if (!(p.inicio >= a && p.fin <= b)) return true;
    return false;
  }
  bool ocupado(uint64_t a, uint64_t b) const {
    if (en_instantanea(a, b)) return true;
    const auto sig = de_las_listas_.lower_bound(b);
    return sig != de_las_listas_.begin() && std::prev(sig)->second > a;
  }
  // The person ranges that overlap [a, b): sorted by start, so a bisection finds where they end.
  std::span<const RangoDeBytes> personas_en(uint64_t a, uint64_t b) const {
    const auto fin = std::lower_bound(personas_.begin(), personas_.end(), b,
                                      [](const RangoDeBytes& r, uint64_t v) { return r.inicio < v; });
    auto desde = fin;
    while (desde != personas_.begin() && (desde - 1)->fin > a) --desde;
    return {desde, fin};
  }

  void entregar(std::span<const CandidatoDeLista> registros) {
    if (registros.empty()) return;
    const uint64_t a = registros.front().inicio, b = registros.back().fin;
    const RangoOcupado ocupado_aqui = [&](uint64_t x, uint64_t y) { return ocupado(x, y); };
    std::vector<Tramo> anadidos;
    detectar_nombres_en_listas(t_, registros, personas_en(a, b), ocupado_aqui, palabras_del_texto_, anadidos);
    for (const Tramo& t : anadidos) {
      candidatos_.push_back(t);
      de_las_listas_[t.inicio] = t.fin;
    }
  }

  void cerrar_racha() {
    if (racha_.size() >= kRachaMinima) rachas_.push_back(racha_);
    racha_.clear();
  }

  void listas_de_lineas() {
    // The persons that start before the line's end, counted on as the lines go down the text:
    // the line touches a person when the last of them reaches into it, as `personas_en` finds.
    size_t antes_del_fin = 0;
    for (const RangoDeBytes& cortada : lineas_) {
      Linea l{cortada.inicio, cortada.fin};
      while (l.fin > l.inicio && t_[l.fin - 1] == '\r') --l.fin;
      const std::string_view recortada = recortar_espacios(t_.substr(l.inicio, l.fin - l.inicio));
      while (antes_del_fin < personas_.size() && personas_[antes_del_fin].inicio < l.fin) ++antes_del_fin;
      const bool toca = antes_del_fin > 0 && personas_[antes_del_fin - 1].fin > l.inicio;
      // Whether the line may be one name of a column: asked only of a line that touches no person.
      const auto corta = [&] {
        return !recortada.empty() && recortada.size() < kLineaCorta && empieza_por_letra_mayuscula(recortada) &&
               sin_cifras(recortada);
      };
      if (!toca && !corta()) {
        cerrar_racha();
        continue;
      }
      std::vector<RangoDeBytes>& elementos = elementos_;
      // A line that repeats the bytes of the last line walked has its items and their readings:
      // only the bytes around each item are read again.
      const std::string_view bytes = t_.substr(l.inicio, l.fin - l.inicio);
      const bool repetida = previa_leida_ && bytes == previa_;
      if (repetida) {
        elementos.clear();
        for (const RangoDeBytes& e : elementos_de_la_previa_) elementos.push_back({l.inicio + e.inicio, l.inicio + e.fin});
      } else {
        elementos_de_la_linea(t_, l, elementos);
      }
      // A line that touches no person only counts as one name of a column.
      if (!toca && elementos.size() != 1) {
        cerrar_racha();
        continue;
      }
      std::vector<CandidatoDeLista>& registros = registros_;
      registros.clear();
      if (repetida) {
        candidatos_ya_leidos(t_, elementos, lecturas_de_la_previa_, registros);
      } else {
        lecturas_de_la_previa_.clear();
        RecorridoDeElementos recorrido{elementos, 0, t_, std::move(palabras_de_un_elemento_), &elementos_leidos_,
                                       &lecturas_de_la_previa_};
        // A line of two items or more counts only with two candidates or more, and an item
        // gives one at most: when the items before the last give none, the last is not read.
        // A line read only in part is no reading to repeat.
        bool entera = true;
        const std::span<const RangoDeBytes> todos(elementos);
        if (todos.size() >= 2) recorrido.elementos = todos.first(todos.size() - 1);
        if (std::optional<CandidatoDeLista> c = siguiente_candidato_de_lista(recorrido)) {
          registros.push_back(*c);
          recorrido.elementos = todos;
          while ((c = siguiente_candidato_de_lista(recorrido))) registros.push_back(*c);
        } else {
          entera = todos.size() < 2;
        }
        palabras_de_un_elemento_ = std::move(recorrido.palabras);
        previa_ = bytes;
        previa_leida_ = entera;
        elementos_de_la_previa_.clear();
        for (const RangoDeBytes& e : elementos) elementos_de_la_previa_.push_back({e.inicio - l.inicio, e.fin - l.inicio});
      }
      if (elementos.size() == 1 && !registros.empty() && registros[0].palabras >= 2 &&
          recortada == t_.substr(registros[0].inicio, registros[0].fin - registros[0].inicio))
        racha_.push_back(registros[0]);
      else
        cerrar_racha();
      if (toca && registros.size() >= 2) entregar(registros);
    }
    cerrar_racha();
    for (const std::vector<CandidatoDeLista>& r : rachas_)
      if (std::all_of(r.begin(), r.end(), [&](const CandidatoDeLista& c) { return c.en_mayusculas == r[0].en_mayusculas; }))
        entregar(r);
  }

  // The end of the run of letters that starts at `desde` (marks go on a run, never open one).
  size_t fin_de_letras(size_t desde) const {
    size_t fin = desde;
    while (fin < t_.size()) {
      size_t sig = 0;
      const char32_t c = leer_caracter(t_, fin, &sig);
      if (!(es_letra(c) || (fin > desde && es_marca(c)))) break;
      fin = sig;
    }
    return fin;
  }

  void apellido_tras_persona() {
    for (const RangoDeBytes& p : personas_) {
      if (p.fin + 1 >= t_.size() || t_[p.fin] != ' ') continue;
      const size_t desde = p.fin + 1;
      const size_t fin = fin_de_letras(desde);
      const std::string_view w = t_.substr(desde, fin - desde);
      // The capital first: most words after a name are not capitalised, and need no lookup.
      if (w.empty() || !empieza_por_mayuscula(w) || !buscar_palabra_corta_en_lista_velada(datos::continuaciones_de_nombre, w))
        continue;
      const std::string_view nombre = t_.substr(p.inicio, p.fin - p.inicio);
      const size_t espacio = nombre.rfind(' ');
      const std::string_view ultima = espacio == std::string_view::npos ? nombre : nombre.substr(espacio + 1);
      if (todo_en_mayusculas(w) != todo_en_mayusculas(ultima)) continue;
      candidatos_.push_back(Tramo{p.inicio, fin, categoria::kPersona, 1, 0});
    }
  }

  // A run of letters and hyphens around each hyphen, every part in capitals, then a given name.
  void apellidos_con_guion() {
    const auto letra_o_guion = [&](size_t pos, size_t* sig) {
      const char32_t c = leer_caracter(t_, pos, sig);
      return c == U'-' || c == 0x2010 || es_letra(c) || es_marca(c);
    };
    for (size_t g = t_.find('-'); g != std::string_view::npos; g = t_.find('-', g + 1)) {
      const size_t guion = g;
      size_t fin = g, sig = 0;
      while (fin < t_.size() && letra_o_guion(fin, &sig)) fin = sig;
      g = fin == 0 ? g : fin - 1;
      // A space must follow the word: most hyphens, in numbers, dates and codes, are let go
      // on that byte before the letters before them are walked.
      if (fin + 1 >= t_.size() || t_[fin] != ' ') continue;
      size_t inicio = guion;
      while (inicio > 0) {
        size_t a = 0;
        const char32_t c = leer_caracter_anterior(t_, inicio, &a);
        if (!(c == U'-' || c == 0x2010 || es_letra(c) || es_marca(c))) break;
        inicio = a;
      }
      const std::string_view palabra = t_.substr(inicio, fin - inicio);
      bool partes_en_mayusculas = true;
      for (size_t d = 0; d <= palabra.size() && partes_en_mayusculas;) {
        size_t h = d;
        while (h < palabra.size() && palabra[h] != '-' && palabra.compare(h, 3, "\xE2\x80\x90") != 0) ++h;
        partes_en_mayusculas = todo_en_mayusculas(palabra.substr(d, h - d));
        if (h >= palabra.size()) break;
        d = h + (palabra[h] == '-' ? 1 : 3);
      }
      if (!partes_en_mayusculas) continue;
      const size_t desde = fin + 1;
      const size_t hasta = fin_de_letras(desde);
      const std::string_view nombre = t_.substr(desde, hasta - desde);
      if (nombre.empty() || !empieza_por_letra_mayuscula(nombre) || todo_en_mayusculas(nombre) ||
          !buscar_huella_de_palabra(datos::huellas_de_nombres_que_abren, nombre).encontrada)
        continue;
      // The given name alone is usually a person already: a person span inside the range
      // does not block it, and the merge below replaces it.
      if (solapa_salvo_personas_dentro(inicio, hasta)) continue;
      if (empieza_por_alfanumerico_o_guion(t_.substr(hasta))) continue;
      candidatos_.push_back(Tramo{inicio, hasta, categoria::kPersona, 1, 0});
    }
  }

  std::string_view t_;
  std::span<const Tramo> tramos_;
  const IndiceDeSolapes& de_la_lista_;  // over tramos_, numbered by place
  std::vector<Tramo>& nuevos_;
  const ListaActual& lista_;
  std::span<const RangoDeBytes> lineas_;  // to their line feeds, carriage returns still on
  PalabrasDelTexto palabras_del_texto_;
  IndiceDeSolapes de_los_nuevos_;  // over nuevos_ as the stage had them, numbered by place
  std::vector<RangoDeBytes> personas_;
  std::vector<Tramo> candidatos_;
  // The candidates of the list recogniser, which never overlap one another, by start.
  std::map<uint64_t, uint64_t> de_las_listas_;
  std::vector<CandidatoDeLista> racha_;
  std::vector<std::vector<CandidatoDeLista>> rachas_;
  std::vector<TramoDePalabra> palabras_de_un_elemento_;
  // Each line's items and candidates, emptied for the next line rather than made anew.
  std::vector<RangoDeBytes> elementos_;
  std::vector<CandidatoDeLista> registros_;  // lent to each line's walk, so lines make no list of their own
  ElementosLeidos elementos_leidos_{0, HashConClave<std::string_view>{claves_frescas()}};
  // The last line walked item by item: its bytes, its items from its start and their readings.
  std::string_view previa_;
  bool previa_leida_ = false;
  std::vector<RangoDeBytes> elementos_de_la_previa_;
  std::vector<ElementoLeido*> lecturas_de_la_previa_;
};

}  // namespace

void detectar_nombres_en_lineas(std::string_view texto, std::span<const Tramo> tramos, const IndiceDeSolapes& indice,
                                std::vector<Tramo>& nuevos, const ListaActual& lista,
                                std::span<const RangoDeBytes> lineas) {
  Lineas(texto, tramos, indice, nuevos, lista, lineas).buscar();
}

}  // namespace motor
