// The names-and-addresses stage, the last rule pass of the run: it reads the layout of the
// text rather than single words (names listed in capitals, a name with its e-mail address,
// author-year references, identifier numbers before a name, lists of names, Brazilian
// addresses before a CEP code). New spans are collected apart and joined at the end.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <optional>

#include "motor/comun/hash.h"
#include "motor/comun/utf8.h"
#include "motor/datos/codigos_de_categoria.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/deteccion/bloques_ascii.h"
#include "motor/deteccion/comprobaciones_de_aprendizaje.h"
#include "motor/deteccion/etapas.h"
#include "motor/deteccion/nombres_y_direcciones.h"
#include "motor/deteccion/orden_por_posicion.h"
#include "motor/reglas/transversales/nombres/pruebas_del_repaso.h"
#include "motor/reglas/transversales/nombres/repaso_de_nombres_propios.h"
#include "motor/deteccion/rangos_ordenados.h"
#include "motor/deteccion/terminos_importados.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/conversacion.h"
#include "motor/nucleo/mapa_abierto.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion.h"
#include "motor/reglas/personas/personas_externas.h"
#include "motor/reglas/reconocedores/nombres_en_contexto.h"
#include "motor/reglas/reconocedores/fichas_de_palabras.h"
#include "motor/reglas/reconocedores/nombres_por_listas.h"
#include "motor/reglas/reconocedores/predicados_de_forma.h"
#include "motor/reglas/reconocedores/utilidades_de_personas.h"
#include "motor/texto/entre_corchetes.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr uint32_t kBitDeDireccionesConCep = 1u << 6;
constexpr size_t kCabezaDeLineaDeLista = 121;
constexpr size_t kNombreAnteContacto = 60;
constexpr size_t kComienzoEnLaLinea = 400;
constexpr size_t kEspaciosAnteNumero = 40;
constexpr size_t kVentanaDelCep = 260;

// A line from its start to its line feed: the list is made once, and the pass of lists of
// lines reads it too.
using Linea = RangoDeBytes;

std::vector<Linea> cortar_lineas(std::string_view t) {
  std::vector<Linea> l;
  // A line for each line break, each found by memchr once, and one after the last. Room for a
  // line every 32 bytes is made at once: most texts' lines are longer.
  l.reserve(t.size() / 32 + 1);
  size_t desde = 0;
  // An empty view may hold no pointer, which memchr must not be given even for no bytes.
  if (!t.empty())
    for (const char *p = t.data(), *fin = t.data() + t.size();
         p < fin && (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(fin - p)))) != nullptr; ++p) {
      const auto salto = static_cast<size_t>(p - t.data());
      l.push_back({desde, salto});
      desde = salto + 1;
    }
  l.push_back({desde, t.size()});
  return l;
}

std::vector<std::string_view> trozos(std::string_view t, char separador) {
  std::vector<std::string_view> r;
  for (size_t desde = 0; desde <= t.size();) {
    const size_t hasta = std::min(t.find(separador, desde), t.size());
    r.push_back(t.substr(desde, hasta - desde));
    desde = hasta + 1;
  }
  return r;
}

// The pieces of `t` between the separators, empty ones too, when there are at most N of
// them: a line whose head holds more is turned away without a list made for it.
template <size_t N>
struct TrozosContados {
  std::array<std::string_view, N> piezas;
  size_t cuantos = 0;

  TrozosContados(std::string_view t, char separador) {
    for (size_t desde = 0; desde <= t.size();) {
      if (cuantos == N) {
        cuantos = N + 1;
        return;
      }
      const size_t hasta = std::min(t.find(separador, desde), t.size());
      piezas[cuantos++] = t.substr(desde, hasta - desde);
      desde = hasta + 1;
    }
  }
  bool caben() const { return cuantos <= N; }
  std::span<const std::string_view> todas() const { return {piezas.data(), cuantos}; }
};

// The spans by start and end, ties in list order, as one stable sort of the whole list
// leaves them: the list is the earlier spans in order and the new ones after them.
void ordenar_por_inicio(std::vector<Tramo>& tramos) { ordenar_por_posicion_estable(tramos); }

// Calls cada(inicio, fin) for every run of letters of the text whose first byte is one of
// `primeros`, marks inside a run kept in it: of the runs `palabras_de_letras` lists, in order
// and without a list made of them. Only the bytes of `primeros` are looked at closely: a run
// starts at a letter after no letter, marks before it passed over.
template <typename Cada>
void por_palabras_de_letras_desde(std::string_view t, const bool (&primeros)[256], Cada&& cada) {
  const auto letra_o_marca = [](char32_t c, bool& marca) {
    marca = c >= 0x80 && es_marca(c);
    return c < 0x80 ? es_letra_ascii(c) : marca || es_letra(c);
  };
  // The next byte from q that is one of `primeros`, or the text's end. Names open mostly with
  // a capital or a character past ASCII: when every first byte is one of those, sixteen bytes
  // are told at once and only their capitals and bytes past ASCII are looked up.
  bool de_mayusculas_o_altos = true;
  for (unsigned b = 0; b < 256; ++b)
    if (primeros[b] && !((b >= 'A' && b <= 'Z') || b >= 0x80)) de_mayusculas_o_altos = false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(t.data());
  const auto siguiente = [&](size_t q) {
#if defined(__SSE2__)
    if (de_mayusculas_o_altos) {
      for (; q + 16 <= t.size(); q += 16) {
        const __m128i w = bloques_ascii::leer(bytes + q);
        for (unsigned m = bloques_ascii::bits(bloques_ascii::en_rango(w, 'A', 'Z')) | bloques_ascii::bits(w); m != 0;
             m &= m - 1) {
          const auto k = static_cast<unsigned>(std::countr_zero(m));
          if (primeros[bytes[q + k]]) return q + k;
        }
      }
    }
#endif
    while (q < t.size() && !primeros[bytes[q]]) ++q;
    return q;
  };
  for (size_t p = siguiente(0), sig; p < t.size(); p = siguiente(p + 1)) {
    bool marca;
    if (!letra_o_marca(leer_caracter(t, p, &sig), marca) || marca) continue;
    bool dentro = false;
    for (size_t q = p, antes; q > 0; q = antes) {
      if (!letra_o_marca(leer_caracter_anterior(t, q, &antes), marca)) break;
      if (!marca) {
        dentro = true;
        break;
      }
    }
    if (dentro) continue;
    size_t fin = sig;
    // A run of ASCII letters is passed a byte at a time, each its own character, with no
    // decoding: most words are such a run to their end.
    while (fin < t.size() && es_letra_ascii(bytes[fin])) ++fin;
    while (fin < t.size() && letra_o_marca(leer_caracter(t, fin, &sig), marca)) fin = sig;
    cada(p, fin);
    p = fin - 1;
  }
}

bool es_palabra_de_lista_en_mayusculas(std::string_view w) {
  if (contar_caracteres(w) < 2 || !todo_en_mayusculas(w)) return false;
  for (size_t pos = 0, sig; pos < w.size(); pos = sig) {
    const char32_t c = leer_caracter(w, pos, &sig);
    if (!(es_letra(c) || es_marca(c) || c == U'-' || c == U'\'' || c == 0x2019)) return false;
  }
  return true;
}

bool palabra_ordinaria(std::string_view w) { return es_palabra_corriente(w) || es_palabra_conocida_o_excluida(w); }

// The short words a name word never is: articles and pronouns, and the words of firm names.
bool de_lista_corta(std::string_view w) noexcept {
  return buscar_plegado_en_lista_velada(datos::no_segundo_apellido_articulos, w) ||
         buscar_palabra_corta_en_lista_velada(datos::no_segundo_apellido_empresas, w);
}

bool abre_nombre(std::string_view w) noexcept { return buscar_huella_de_palabra(datos::huellas_de_nombres_que_abren, w).encontrada; }

class Pasada {
 public:
  Pasada(const LlamadaDelMotor& llamada, const Conversacion& c, std::string_view texto, ResultadoDeLasReglas& reglas)
      : llamada_(llamada), conversacion_(c), t_(texto), reglas_(reglas), tramos_(reglas.tramos),
        lineas_(cortar_lineas(texto)) {
    size_t k = 0;
    indice_.reservar(tramos_.size());
    for (const Tramo& x : tramos_) indice_.anadir(x.inicio, x.fin, k++);
    indice_.ordenar();
  }

  // Answers whether new spans joined the list.
  bool pasar() {
    std::vector<RangoDeBytes> entradas;
    for (const Tramo& e : reglas_.entradas_de_nombres) entradas.push_back({e.inicio, e.fin});
    detectar_nombres_por_listas(t_, tramos_, entradas, &llamada_.lista_actual, nuevos_);
    // Until the citations only person spans that never overlap are in the new list: kept by
    // start, each place is asked with a bisection.
    for (const Tramo& n : nuevos_) personas_nuevas_[n.inicio] = n.fin;
    lineas_en_mayusculas();
    volcar_personas_nuevas();
    mayusculas_continuadas();
    volcar_personas_nuevas();
    nombres_con_contacto();
    volcar_personas_nuevas();
    const std::vector<TramoDePalabra> fichas = tokens_de_palabras_y_cifras(t_);
    detectar_citas_de_autores(t_, fichas, tramos_, nuevos_);
    contexto(fichas);
    numeros_ante_nombres();
    detectar_nombres_en_lineas(t_, tramos_, indice_, nuevos_, llamada_.lista_actual, lineas_);
    extender_nombres();
    if (conversacion_.contexto.grupos_de_paises & kBitDeDireccionesConCep) direcciones_con_cep();
    // A placeholder opens with a bracket: a text without one holds none.
    if (!nuevos_.empty() && t_.find('[') != std::string_view::npos)
      std::erase_if(nuevos_, [&](const Tramo& n) { return entre_corchetes(t_, n.inicio, n.fin); });
    // The run took the switched-off categories out before this stage: what it adds must not
    // bring them back.
    std::erase_if(nuevos_, [&](const Tramo& n) { return conversacion_.contexto.apagadas.contiene(n.categoria); });
    // A name the user told the engine to forget is never proposed again, whichever step found it.
    std::erase_if(nuevos_, [&](const Tramo& n) {
      return n.categoria == categoria::kPersona && contiene_cadena_de_la_lista_actual(llamada_.lista_actual, tramo(n.inicio, n.fin));
    });
    // The outside person spans joined the list after the rules' own adjustment: they are
    // completed here even when the stage found nothing new.
    if (nuevos_.empty()) return ajustar_personas_externas(t_, tramos_, &llamada_.lista_actual);
    tramos_.insert(tramos_.end(), nuevos_.begin(), nuevos_.end());
    ordenar_por_inicio(tramos_);
    ajustar_personas_externas(t_, tramos_, &llamada_.lista_actual);
    return true;
  }

 private:
  std::string_view tramo(uint64_t a, uint64_t b) const { return t_.substr(a, b - a); }

  bool solapa_con_la_lista(uint64_t a, uint64_t b, bool personas_dentro_libres) const {
    return indice_.recorrer(a, b, [&](const IndiceDeSolapes::Entrada& e) {
      if (!(e.inicio < b && e.fin > a)) return false;
      const Tramo& x = tramos_[e.numero];
      return !(personas_dentro_libres && x.categoria == categoria::kPersona && x.inicio >= a && x.fin <= b);
    });
  }

  // A person span for [a, b) unless a span of either list overlaps it (person spans inside it
  // aside, which the new one replaces in the new list) or it holds a forgotten value.
  void anadir_persona(uint64_t a, uint64_t b) {
    if (a >= b || solapa_con_la_lista(a, b, true)) return;
    auto it = personas_nuevas_.lower_bound(a);
    if (it != personas_nuevas_.begin() && std::prev(it)->second > a) return;  // starts before, reaches in
    auto hasta = it;
    for (; hasta != personas_nuevas_.end() && hasta->first < b; ++hasta)
      if (hasta->second > b) return;  // reaches past the end
    if (contiene_cadena_de_la_lista_actual(llamada_.lista_actual, tramo(a, b))) return;
    personas_nuevas_.erase(it, hasta);
    personas_nuevas_[a] = b;
    sucias_ = true;
  }

  // The new list again from the kept persons, after a step that added some.
  void volcar_personas_nuevas() {
    if (!sucias_) return;
    nuevos_.clear();
    for (const auto& [x, y] : personas_nuevas_) nuevos_.push_back(Tramo{x, y, categoria::kPersona, 1, 0});
    sucias_ = false;
  }

  // "3. GARCÍA LÓPEZ, MARÍA": surnames, a comma and a given name, all in capitals.
  void lineas_en_mayusculas() {
    for (const Linea& l : lineas_) {
      size_t p = l.inicio;
      size_t q = p;
      while (q < l.fin && q - p < 4 && es_cifra_ascii(static_cast<unsigned char>(t_[q]))) ++q;
      if (q > p) {
        size_t r = q;
        if (r < l.fin && (t_[r] == ')' || t_[r] == '.')) ++r;
        if (r < l.fin && (t_[r] == '\t' || t_[r] == ' ')) p = r + 1;
      } else if (t_.substr(p, l.fin - p).starts_with("\xE2\x80\xA2")) {
        p += 3;
      } else if (p < l.fin && (t_[p] == '*' || t_[p] == '-')) {
        ++p;
      }
      while (p < l.fin && es_blanco_ascii(static_cast<unsigned char>(t_[p]))) ++p;
      if (p >= l.fin) continue;  // a blank line has no head
      // The first word must be in capitals: one with an ASCII byte other than A-Z, as most
      // lines' first word has, turns the line away before its pieces are looked for. So does
      // a first word as long as the longest head, which no tab or space ends before it.
      bool en_mayusculas = true;
      size_t e = p;
      for (const size_t tope = std::min(l.fin, p + kCabezaDeLineaDeLista); e < tope && en_mayusculas; ++e) {
        const auto b = static_cast<unsigned char>(t_[e]);
        if (b == ' ' || b == '\t' || (b == ',' && e + 1 < l.fin && t_[e + 1] == ' ')) break;
        en_mayusculas = b >= 0x80 || es_mayuscula_ascii(b);
      }
      if (!en_mayusculas || e == p + kCabezaDeLineaDeLista) continue;
      // A head ends at its first tab or double space, and one as long as the longest is turned
      // away: they are looked for no further than that length and the byte after it.
      const std::string_view resto = tramo(p, l.fin).substr(0, kCabezaDeLineaDeLista + 1);
      const size_t tab = resto.find('\t'), doble = resto.find("  ");
      const std::string_view cabeza = resto.substr(0, std::min(tab, doble));
      const size_t coma = cabeza.find(", ");
      if (cabeza.size() >= kCabezaDeLineaDeLista || coma == std::string_view::npos) continue;
      const TrozosContados<4> trozos_izquierda(cabeza.substr(0, coma), ' ');
      const TrozosContados<3> trozos_derecha(cabeza.substr(coma + 2), ' ');
      if (!trozos_izquierda.caben() || !trozos_derecha.caben()) continue;
      const std::span<const std::string_view> izquierda = trozos_izquierda.todas(), derecha = trozos_derecha.todas();
      bool vale = true, con_nombre = false;
      for (const std::string_view w : izquierda)
        vale = vale && (es_palabra_de_lista_en_mayusculas(w) ||
                        (todo_en_mayusculas(w) && buscar_palabra_corta_en_lista_velada(datos::particulas_de_nombre, w)));
      for (const std::string_view w : derecha) {
        vale = vale && es_palabra_de_lista_en_mayusculas(w);
        con_nombre = con_nombre || abre_nombre(w);
      }
      for (const std::string_view w : izquierda) vale = vale && !palabra_ordinaria(w);
      for (const std::string_view w : derecha) vale = vale && !palabra_ordinaria(w);
      if (vale && con_nombre) anadir_persona(p, p + cabeza.size());
    }
  }

  size_t linea_de(uint64_t pos) const {
    return std::upper_bound(lineas_.begin(), lineas_.end(), pos, [](uint64_t v, const Linea& l) { return v < l.inicio; }) -
           lineas_.begin() - 1;
  }

  // A name in capitals whose last word went onto the next line, under it.
  void mayusculas_continuadas() {
    // The person spans of both lists are read where they stand: the step changes neither list.
    const auto mirar = [&](const Tramo& x) {
      if (x.categoria != categoria::kPersona) return;
      const std::string_view texto = tramo(x.inicio, x.fin);
      // An ASCII byte other than a capital and the four left out stays in the cleaned text and
      // keeps it from being in capitals: most names are turned away by it before any copy, and
      // a name across lines by its line break.
      const bool con_otro_ascii = std::any_of(texto.begin(), texto.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x80 && !es_mayuscula_ascii(b) && c != ' ' && c != ',' && c != '-' && c != '\'';
      });
      if (con_otro_ascii) return;
      std::string limpio;
      for (const char c : texto)
        if (c != ' ' && c != ',' && c != '-' && c != '\'') limpio.push_back(c);
      if (limpio.empty() || !todo_en_mayusculas(limpio)) return;
      const size_t n = linea_de(x.inicio);
      if (n + 1 >= lineas_.size()) return;
      const Linea& l = lineas_[n];
      if (x.inicio - l.inicio >= kComienzoEnLaLinea || x.fin > l.fin) return;
      const std::string_view tras = tramo(x.fin, l.fin);
      if (!(tras.empty() || tras.starts_with("  ") || tras.starts_with('\t'))) return;
      const size_t sangria = contar_caracteres(tramo(l.inicio, x.inicio));
      const Linea& abajo = lineas_[n + 1];
      size_t p = abajo.inicio;
      for (size_t k = 0; k < sangria && p < abajo.fin && (t_[p] == ' ' || t_[p] == '\t'); ++k) ++p;
      if (contar_caracteres(tramo(abajo.inicio, p)) != sangria || p >= abajo.fin || es_blanco_ascii(static_cast<unsigned char>(t_[p])))
        return;
      size_t fin = p;
      while (fin < abajo.fin && t_[fin] != ' ' && t_[fin] != '\t' && t_[fin] != '\r') ++fin;
      const std::string_view resto = tramo(fin, abajo.fin);
      if (!(resto.empty() || resto == "\r" || resto.starts_with("  ") || resto.starts_with('\t'))) return;
      const std::string_view w = tramo(p, fin);
      if (!todo_en_mayusculas(w) || contar_caracteres(w) < 3 || de_lista_corta(w) || es_palabra_corriente(w)) return;
      anadir_persona(x.inicio, fin);
    };
    for (const Tramo& x : tramos_) mirar(x);
    for (const Tramo& x : nuevos_) mirar(x);
  }

  // The first words of the lines are few and met on line after line: each is looked up once.
  bool es_tratamiento_visto(std::string_view w) {
    const auto [it, nueva] =
        tratamientos_.try_emplace_con_huella(mezcla_con_clave(semilla_de_tratamientos_, w.data(), w.size()), w, false);
    if (nueva) it->second = es_tratamiento(w);
    return it->second;
  }

  bool palabra_de_nombre_de_contacto(std::string_view w) const {
    if (w.empty() || !empieza_por_letra_mayuscula(w)) return false;
    for (size_t pos = 0, sig; pos < w.size(); pos = sig) {
      const char32_t c = leer_caracter(w, pos, &sig);
      if (!(es_letra(c) || es_marca(c) || c == U'\'' || c == 0x2019 || c == U'-' || c == U'.')) return false;
    }
    const bool inicial = contar_caracteres(w) == 2 && w.back() == '.';
    return inicial || (!de_lista_corta(w) && !es_palabra_corriente(w));
  }

  // "Juan Pérez, juan.perez@...": a name before its e-mail address or telephone number.
  void nombres_con_contacto() {
    // A head is taken only with an e-mail address or a telephone number that starts after it
    // on its line: their starts, in order, turn away at once every line where none starts.
    std::vector<uint64_t> contactos;
    for (const Tramo& x : tramos_)
      if (x.categoria == categoria::kTelefono || x.categoria == categoria::kCorreo) contactos.push_back(x.inicio);
    if (!std::is_sorted(contactos.begin(), contactos.end())) std::sort(contactos.begin(), contactos.end());
    size_t siguiente_contacto = 0;
    for (const Linea& l : lineas_) {
      // Tabs, spaces, brackets, stars, dashes and bullets before the name, each byte of the
      // first five told by one table look.
      static constexpr auto kAnteElNombre = [] {
        std::array<bool, 256> m{};
        for (const unsigned char c : {'\t', ' ', '(', '*', '-'}) m[c] = true;
        return m;
      }();
      size_t p = l.inicio;
      for (;;) {
        while (p < l.fin && kAnteElNombre[static_cast<unsigned char>(t_[p])]) ++p;
        if (p >= l.fin || t_[p] != '\xE2' || !tramo(p, l.fin).starts_with("\xE2\x80\xA2")) break;
        p += 3;
      }
      if (p >= l.fin) continue;  // a blank line has no comma
      while (siguiente_contacto < contactos.size() && contactos[siguiente_contacto] < p) ++siguiente_contacto;
      if (siguiente_contacto == contactos.size()) return;
      if (contactos[siguiente_contacto] >= l.fin) continue;
      // The comma is looked for no further than a name before a contact may reach.
      const size_t coma = tramo(p, std::min<size_t>(l.fin, p + kNombreAnteContacto + 2)).find(", ");
      if (coma == std::string_view::npos || coma > kNombreAnteContacto) continue;
      // Two titles and four words at most: a longer head is no name.
      const TrozosContados<6> trozos_de_la_cabeza(tramo(p, p + coma), ' ');
      if (!trozos_de_la_cabeza.caben()) continue;
      const std::span<const std::string_view> w = trozos_de_la_cabeza.todas();
      if (w.size() < 2) continue;  // fewer than two words however many are titles
      size_t primera = 0;
      if (es_tratamiento_visto(w[0])) {
        ++primera;
        if (es_tratamiento_visto(w[1])) ++primera;
      }
      const size_t cuantas = w.size() - primera;
      if (cuantas < 2 || cuantas > 4) continue;
      const uint64_t a = w[primera].data() - t_.data(), b = p + coma;
      const uint64_t desde = b + 2;
      bool con_contacto = false, por_correo = false;
      const auto mirar = [&](const Tramo& x) {
        if (x.inicio < desde || x.fin > l.fin) return;
        if (x.categoria == categoria::kTelefono) con_contacto = true;
        if (x.categoria != categoria::kCorreo) return;
        con_contacto = true;
        const std::string_view correo = tramo(x.inicio, x.fin);
        size_t arroba = correo.find('@');
        if (arroba == std::string_view::npos) arroba = correo.find("\xEF\xBC\xA0");
        const std::string local = minusculas_completas(correo.substr(0, arroba));
        for (size_t k = primera; k < w.size(); ++k)
          if (contar_caracteres(w[k]) >= 3) {
            const std::string plegada = plegar_texto(w[k]);
            if (local.find(plegada) != std::string::npos) por_correo = true;
          }
      };
      indice_.recorrer(desde, l.fin, [&](const IndiceDeSolapes::Entrada& e) {
        mirar(tramos_[e.numero]);
        return false;
      });
      // The words are asked only of a head with a contact after it: most lines have none.
      if (!con_contacto) continue;
      bool vale = true;
      for (size_t k = primera; k < w.size(); ++k) vale = vale && palabra_de_nombre_de_contacto(w[k]);
      if (vale && (por_correo || abre_nombre(w[primera]))) anadir_persona(a, b);
    }
  }

  void contexto(std::span<const TramoDePalabra> fichas) {
    // The recogniser reads both lists as one: the new spans stand after the list's own for the
    // call and are taken off again, so no copy of the whole list is made. The list grows to
    // take them at the end of the stage in any case.
    const size_t propios = tramos_.size();
    tramos_.insert(tramos_.end(), nuevos_.begin(), nuevos_.end());
    detectar_nombres_en_contexto(t_, fichas, tramos_, nuevos_);
    tramos_.resize(propios);
  }

  // "12345678 GARCÍA LÓPEZ, ANA": an identifier number right before a listed name.
  void numeros_ante_nombres() {
    // Few names stand after such a number: the index of the spans is made at the first one.
    std::optional<IndiceDeSolapes> al_empezar;
    const auto indice_al_empezar = [&]() -> const IndiceDeSolapes& {
      if (!al_empezar) {
        al_empezar.emplace();
        size_t k = 0;
        for (const std::vector<Tramo>* lista : {&tramos_, &nuevos_})
          for (const Tramo& x : *lista) al_empezar->anadir(x.inicio, x.fin, k++);
        al_empezar->ordenar();
      }
      return *al_empezar;
    };
    std::vector<Tramo> numeros;
    // The numbers taken so far never overlap one another: kept by start too, a new one is
    // asked only of the last that starts before its end.
    std::map<uint64_t, uint64_t> numeros_por_inicio;
    const size_t en_la_lista = tramos_.size(), nuevos_al_empezar = nuevos_.size();
    for (size_t n = 0; n < en_la_lista + nuevos_al_empezar; ++n) {
      const Tramo& x = n < en_la_lista ? tramos_[n] : nuevos_[n - en_la_lista];
      if (x.categoria != categoria::kPersona) continue;
      // The number before the name is asked first: a few bytes before it tell, where the comma
      // is looked for through the name.
      size_t p = x.inicio;
      while (p > 0 && x.inicio - p < kEspaciosAnteNumero && (t_[p - 1] == ' ' || t_[p - 1] == '\t')) --p;
      if (p == x.inicio || (p > 0 && (t_[p - 1] == ' ' || t_[p - 1] == '\t'))) continue;
      size_t q = p;
      while (q > 0 && p - q < 10 && es_cifra_ascii(static_cast<unsigned char>(t_[q - 1]))) --q;
      const size_t cifras = p - q;
      if (cifras < 6 || cifras > 9) continue;
      const bool con_coma = tramo(x.inicio, x.fin).find(", ") != std::string_view::npos ||
                            (t_.substr(x.fin).starts_with(", ") && empieza_por_caracter_mayuscula(t_.substr(x.fin + 2)));
      if (!con_coma) continue;
      if (q > 0 && !(t_[q - 1] == '\t' || t_[q - 1] == '\n' || t_[q - 1] == '\f' || t_[q - 1] == '\r' || t_[q - 1] == ' '))
        continue;
      const auto tras = numeros_por_inicio.lower_bound(p);
      const bool ocupado = indice_al_empezar().recorrer(q, p, [&](const IndiceDeSolapes::Entrada& e) { return e.inicio < p && e.fin > q; }) ||
                           (tras != numeros_por_inicio.begin() && std::prev(tras)->second > q);
      if (!ocupado) {
        numeros.push_back(Tramo{q, p, categoria::kIdentificador, 1, 0});
        numeros_por_inicio.emplace(q, p);
      }
    }
    nuevos_.insert(nuevos_.end(), numeros.begin(), numeros.end());
  }

  // `externos` are the outside spans' ranges of this text, by start then end.
  bool candidato_externo(const Tramo& x, std::span<const RangoDeBytes> externos) const {
    if (x.categoria != categoria::kPersona || !esta_el_rango(externos, x.inicio, x.fin)) return false;
    const std::string_view texto = recortar_espacios(tramo(x.inicio, x.fin));
    if (texto.find_first_of(" \t\n") == std::string_view::npos) return false;
    if (tiene_palabras_de_empresa(texto) || nombre_en_tablas_fijas(texto)) return false;
    for (const std::string_view w : trozos(texto, ' '))
      if (!w.empty() && es_palabra_generica(w)) return false;
    return true;
  }

  // A person name of two words or more found once is covered where else it stands free.
  void extender_nombres() {
    std::vector<std::string_view> nombres;
    // A name is taken or turned away by its text alone: the one just looked at, met again
    // (as runs of the same name are), is passed at once instead of being sorted away later.
    std::optional<std::string_view> anterior;
    const auto anotar = [&](const Tramo& x) {
      if (x.categoria != categoria::kPersona) return;
      const std::string_view n = recortar_espacios(tramo(x.inicio, x.fin));
      if (anterior == n) return;
      anterior = n;
      if (n.find_first_of(" \t") == std::string_view::npos || contar_caracteres(n) < 6 ||
          n.find('\n') != std::string_view::npos || contiene_cadena_de_la_lista_actual(llamada_.lista_actual, n))
        return;
      nombres.push_back(n);
    };
    for (const Tramo& x : nuevos_) anotar(x);
    // Each person span asks whether it is an outside span: the outside spans are put in
    // order once and each is found by a bisection, not by a walk of them all.
    const TramosExternosDelTexto& de_fuera = llamada_.tramos_externos;
    if (de_fuera.largo == t_.size() && !de_fuera.rangos.empty()) {
      const std::vector<RangoDeBytes> externos = rangos_ordenados(de_fuera.rangos);
      for (const Tramo& x : tramos_)
        if (candidato_externo(x, externos)) anotar(x);
    }
    if (nombres.empty()) return;
    std::sort(nombres.begin(), nombres.end());
    nombres.erase(std::unique(nombres.begin(), nombres.end()), nombres.end());

    IndiceDeSolapes nuevos_al_empezar;
    for (size_t k = 0; k < nuevos_.size(); ++k) nuevos_al_empezar.anadir(nuevos_[k].inicio, nuevos_[k].fin, k);
    nuevos_al_empezar.ordenar();
    std::map<uint64_t, uint64_t> anadidos;  // disjoint, by start
    const auto libre = [&](uint64_t a, uint64_t b) {
      const auto choca = [&](const IndiceDeSolapes::Entrada& e) { return e.inicio < b && e.fin > a; };
      if (indice_.recorrer(a, b, choca) || nuevos_al_empezar.recorrer(a, b, choca)) return false;
      const auto sig = anadidos.lower_bound(b);
      return sig == anadidos.begin() || std::prev(sig)->second <= a;
    };
    // Every name is looked for at once: at each run of letters of the text, the names that
    // begin with that run, one probe per length they come in; a name is thus never searched
    // through the whole text on its own.
    std::unordered_map<std::string_view, std::vector<size_t>> largos_por_comienzo;
    std::unordered_set<std::string_view> buscados;
    // A word of the text whose first byte opens no name is passed without a lookup, and so is
    // one whose length no name's first word with that first byte has (the longest lengths
    // counted as one).
    bool primeros[256] = {};
    constexpr size_t kLargoLargo = 63;
    std::array<uint64_t, 256> largos_de_comienzo{};
    for (const std::string_view n : nombres) {
      const std::vector<TramoDePalabra> w = palabras_de_letras(n.substr(0, std::min<size_t>(n.size(), 64)));
      if (w.empty() || w[0].inicio != 0) continue;
      std::vector<size_t>& largos = largos_por_comienzo[n.substr(0, w[0].fin)];
      if (std::find(largos.begin(), largos.end(), n.size()) == largos.end()) largos.push_back(n.size());
      buscados.insert(n);
      primeros[static_cast<unsigned char>(n[0])] = true;
      largos_de_comienzo[static_cast<unsigned char>(n[0])] |= uint64_t{1} << std::min(w[0].fin, kLargoLargo);
    }
    por_palabras_de_letras_desde(t_, primeros, [&](size_t p, size_t fin_de_palabra) {
      if (((largos_de_comienzo[static_cast<unsigned char>(t_[p])] >> std::min(fin_de_palabra - p, kLargoLargo)) & 1) == 0)
        return;
      const auto it = largos_por_comienzo.find(t_.substr(p, fin_de_palabra - p));
      if (it == largos_por_comienzo.end()) return;
      size_t a = 0, s = 0;
      if (p > 0 && es_letra_o_cifra(leer_caracter_anterior(t_, p, &a))) return;
      for (const size_t largo : it->second) {
        const size_t fin = p + largo;
        if (fin > t_.size() || !buscados.contains(t_.substr(p, largo))) continue;
        if (fin < t_.size() && es_letra_o_cifra(leer_caracter(t_, fin, &s))) continue;
        if (libre(p, fin)) anadidos[p] = fin;
      }
    });
    for (const auto& [a, b] : anadidos) nuevos_.push_back(Tramo{a, b, categoria::kPersona, 1, 0});
  }

  // "Rua das Flores, 123 - CEP 01310-100": the address from its street type to the code.
  void direcciones_con_cep() {
    // Where each address runs depends on the text alone, and what it takes away on its range
    // alone: the addresses are found first, in the order of their codes, and the lists are
    // swept once for all of them.
    struct DeCep {
      uint64_t inicio;
      uint64_t fin;
      size_t cep;  // where its code's "CEP" stands
    };
    std::vector<DeCep> halladas;
    for (size_t c = t_.find("CEP"); c != std::string_view::npos; c = t_.find("CEP", c + 3)) {
      size_t q = c + 3;
      while (q < t_.size() && (t_[q] == ':' || t_[q] == ' ')) ++q;
      if (q >= t_.size() || !es_cifra_ascii(static_cast<unsigned char>(t_[q]))) continue;
      size_t ventana = c > kVentanaDelCep ? c - kVentanaDelCep : 0;
      while (ventana < c && (static_cast<unsigned char>(t_[ventana]) & 0xC0) == 0x80) ++ventana;
      const std::string_view trozo = tramo(ventana, c);
      std::optional<uint64_t> desde;
      alguna_entrada_velada(datos::tipos_de_via_ante_cep, [&](std::string_view via) {
        std::vector<Apariciones> a;
        ultima_aparicion_seguida_de_espacio(a, trozo, via);
        if (!a.empty() && a[0].hallada && (!desde || ventana + a[0].posicion > *desde)) desde = ventana + a[0].posicion;
        return false;
      });
      if (!desde) continue;
      size_t fin = c;
      while (fin > *desde && (t_[fin - 1] == ' ' || t_[fin - 1] == '\n' || t_[fin - 1] == '\r' || t_[fin - 1] == ',' ||
                              t_[fin - 1] == '-'))
        --fin;
      const std::string_view direccion = tramo(*desde, fin);
      if (direccion.size() <= 8 || direccion.find(';') != std::string_view::npos ||
          direccion.find("\n\n") != std::string_view::npos || direccion.find("\n\r\n") != std::string_view::npos)
        continue;
      halladas.push_back({*desde, fin, c});
    }
    if (halladas.empty()) return;
    // A person or address span that some address holds goes. The addresses by start, with
    // the furthest end up to each, tell it by one bisection.
    std::vector<RangoDeBytes> por_inicio;
    por_inicio.reserve(halladas.size());
    for (const DeCep& h : halladas) por_inicio.push_back({h.inicio, h.fin});
    std::sort(por_inicio.begin(), por_inicio.end(),
              [](const RangoDeBytes& x, const RangoDeBytes& y) { return x.inicio < y.inicio; });
    std::vector<uint64_t> fin_mayor(por_inicio.size());
    for (size_t k = 0; k < por_inicio.size(); ++k) fin_mayor[k] = std::max(por_inicio[k].fin, k ? fin_mayor[k - 1] : 0);
    const auto dentro = [&](const Tramo& x) {
      if (x.categoria != categoria::kPersona && x.categoria != categoria::kDireccion) return false;
      const auto tras = std::upper_bound(por_inicio.begin(), por_inicio.end(), x.inicio,
                                         [](uint64_t v, const RangoDeBytes& r) { return v < r.inicio; });
      const auto n = static_cast<size_t>(tras - por_inicio.begin());
      return n > 0 && fin_mayor[n - 1] >= x.fin;
    };
    std::erase_if(nuevos_, dentro);
    std::erase_if(tramos_, dentro);
    // An address goes as well when a later one holds it: only one whose code stands within a
    // window's length after the address's start can reach back over it.
    for (size_t i = 0; i < halladas.size(); ++i) {
      bool tomada = false;
      for (size_t j = i + 1; j < halladas.size() && halladas[j].cep <= halladas[i].inicio + kVentanaDelCep && !tomada; ++j)
        tomada = halladas[j].inicio <= halladas[i].inicio && halladas[i].fin <= halladas[j].fin;
      if (!tomada) nuevos_.push_back(Tramo{halladas[i].inicio, halladas[i].fin, categoria::kDireccion, 2, 0});
    }
  }

  const LlamadaDelMotor& llamada_;
  const Conversacion& conversacion_;
  std::string_view t_;
  ResultadoDeLasReglas& reglas_;
  std::vector<Tramo>& tramos_;
  std::vector<Linea> lineas_;
  IndiceDeSolapes indice_;  // over tramos_ as the stage found it
  std::vector<Tramo> nuevos_;
  std::map<uint64_t, uint64_t> personas_nuevas_;  // the new list up to the citations, by start
  bool sucias_ = false;
  // The words asked whether they are titles, with the answer: a few words asked at most lines,
  // placed by the quick keyed hash of word memos.
  MapaAbierto<std::string_view, bool> tratamientos_ = nuevo_mapa_abierto<std::string_view, bool>(claves_frescas());
  uint64_t semilla_de_tratamientos_ = claves_frescas().k0;
};

// The people this stage found spread to their other places in the text. The post-pass also
// repeats a span over its own range, which the settled list does not need twice.
bool repasar_nombres_de_la_etapa(const Conversacion& conversacion, std::string_view texto, std::vector<Tramo>& tramos,
                                 LecturaDelTexto& lectura) {
  const size_t antes = tramos.size();
  // The list comes mostly in order: sorted once. The new spans come in text order too, and
  // each is looked for from where the one before was.
  std::vector<RangoDeBytes> previos;
  previos.reserve(antes);
  for (const Tramo& t : tramos) previos.push_back({t.inicio, t.fin});
  if (!std::is_sorted(previos.begin(), previos.end(), RangoAntesQue{}))
    std::sort(previos.begin(), previos.end(), RangoAntesQue{});
  repasar_nombres_propios(texto, tramos, nuevo_conjunto_de_rangos(claves_frescas()), {},
                          ContextoDelRepaso{conversacion.contexto.catalogo.get(), nullptr}, lectura);
  RangosEnOrden en_previos(previos);
  const auto repetido = [&](const Tramo& t) { return en_previos.esta(t.inicio, t.fin); };
  tramos.erase(std::remove_if(tramos.begin() + static_cast<ptrdiff_t>(antes), tramos.end(), repetido), tramos.end());
  if (tramos.size() == antes) return false;
  ordenar_por_inicio(tramos);
  return true;
}

}  // namespace

bool detectar_nombres_y_direcciones(const LlamadaDelMotor& llamada, Conversacion& conversacion, std::string_view texto,
                                    ResultadoDeLasReglas& reglas, LecturaDelTexto* lectura) {
  if (conversacion.contexto.grupos_de_paises == 0) return buscar_terminos_importados(conversacion, texto, reglas.tramos);
  bool cambio = Pasada(llamada, conversacion, texto, reglas).pasar();
  const bool importados = buscar_terminos_importados(conversacion, texto, reglas.tramos);
  std::optional<LecturaDelTexto> propia;
  if (lectura == nullptr) lectura = &propia.emplace(texto);
  if (repasar_nombres_de_la_etapa(conversacion, texto, reglas.tramos, *lectura)) cambio = true;
  return cambio || importados;
}

}  // namespace motor
