#include "motor/reglas/personas/personas_externas.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "motor/comun/utf8.h"
#include "motor/datos/codigos_de_categoria.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/reglas/reconocedores/palabras_de_nombre.h"
#include "motor/reglas/reconocedores/predicados_de_forma.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/reglas/transversales/orden_por_rachas.h"

namespace motor {
namespace {

constexpr size_t kVecinosExaminados = 16;
// A name word is short; a longer run before a span is no word to take.
constexpr size_t kLargoDePalabraAnterior = 96;

bool en_tabla(const TablaDeHuellas32& t, std::string_view w) noexcept { return buscar_huella_de_palabra(t, w).encontrada; }

bool abre_citas_o_pregunta(char32_t c) noexcept { return c == 0xA1 || c == 0xAB || c == 0xBF || c == 0x201C; }

// Where a word before a span may begin: after white space or one of " ( , : ; ¡ « ¿ “.
bool corta_palabra_anterior(char32_t c) noexcept {
  return es_espacio(c) || c == U'"' || c == U'(' || c == U',' || c == U':' || c == U';' || abre_citas_o_pregunta(c);
}

char32_t caracter_antes(std::string_view texto, size_t pos) noexcept {
  size_t inicio = 0;
  return leer_caracter_anterior(texto, pos, &inicio);
}

bool termina_en_letra(std::string_view t) noexcept {
  size_t fin = t.size();
  while (fin > 0) {
    size_t inicio = 0;
    const char32_t c = leer_caracter_anterior(t, fin, &inicio);
    if (!es_marca(c)) return es_letra_ascii(c) || (c >= 0xAA && es_letra(c));
    fin = inicio;
  }
  return false;
}

// A tab, a line break or a comma in the span, eight bytes at a time (find_first_of asks
// memchr once per byte): the zero-byte test flags a block with one of the four, and only
// the bytes of the last few are compared one by one.
bool contiene_corte(std::string_view t) noexcept {
  constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = kUnos * 0x80;
  const auto con_cero = [](uint64_t x) { return ((x - kUnos) & ~x & kAltos) != 0; };
  size_t p = 0;
  for (; p + 8 <= t.size(); p += 8) {
    uint64_t x;
    std::memcpy(&x, t.data() + p, 8);
    if (con_cero(x ^ (kUnos * '\t')) || con_cero(x ^ (kUnos * '\n')) || con_cero(x ^ (kUnos * '\r')) ||
        con_cero(x ^ (kUnos * ',')))
      return true;
  }
  for (; p < t.size(); ++p) {
    const char c = t[p];
    if (static_cast<unsigned char>(c) <= ',' && (c == '\t' || c == '\n' || c == '\r' || c == ',')) return true;
  }
  return false;
}

struct PalabrasCapitalizadas {
  size_t cuantas = 0;
  bool en_mayusculas = true;
  std::string_view primera;
};

// The first space of t from `desde` on, or its end: eight bytes without one are passed at
// once, and the rest byte by byte (a span's words are short, and a call of memchr costs more).
size_t primer_espacio(std::string_view t, size_t desde) noexcept {
  constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = kUnos * 0x80;
  size_t p = desde;
  for (; p + 8 <= t.size(); p += 8) {
    uint64_t x;
    std::memcpy(&x, t.data() + p, 8);
    x ^= kUnos * ' ';
    // The lowest byte the zero-byte test flags is always a true space (a wrong flag only ever
    // stands above a true one): in memory order, that is the first.
    if (const uint64_t m = (x - kUnos) & ~x & kAltos; m != 0) {
      if constexpr (std::endian::native == std::endian::little) return p + static_cast<size_t>(std::countr_zero(m)) / 8;
      break;
    }
  }
  while (p < t.size() && t[p] != ' ') ++p;
  return p;
}

// A word's first two bytes, when both are ASCII, settle both case tests as they would: a
// capital and a small letter open a capitalised word that is not all in capitals, and a first
// byte that is no capital opens neither. Most words of a name are so, and cost no call.
PalabrasCapitalizadas palabras_capitalizadas(std::string_view t) {
  PalabrasCapitalizadas p;
  for (size_t desde = 0; desde <= t.size();) {
    const size_t espacio = primer_espacio(t, desde);
    const std::string_view w = t.substr(desde, espacio - desde);
    const bool ascii = w.size() >= 2 && static_cast<unsigned char>(w[0]) < 0x80 && static_cast<unsigned char>(w[1]) < 0x80;
    if (ascii && (!es_mayuscula_ascii(w[0]) || es_minuscula_ascii(w[1]))) {
      if (es_mayuscula_ascii(w[0])) {
        if (p.cuantas++ == 0) p.primera = w;
        p.en_mayusculas = false;
      }
    } else if (empieza_por_mayuscula(w)) {
      if (p.cuantas++ == 0) p.primera = w;
      p.en_mayusculas = p.en_mayusculas && todo_en_mayusculas(w);
    }
    desde = espacio + 1;
  }
  return p;
}

// The start of "Mª " (and M.ª , Mª. , M.ª. ) right before `inicio`, when it stands free.
std::optional<size_t> inicio_de_maria_abreviada(std::string_view texto, size_t inicio) {
  static constexpr std::string_view kFormas[] = {"M\xC2\xAA ", "M.\xC2\xAA ", "M\xC2\xAA. ", "M.\xC2\xAA. "};
  // Every form ends in a space and is four bytes long at least: most spans leave here.
  if (inicio < kFormas[0].size() || inicio > texto.size() || texto[inicio - 1] != ' ') return std::nullopt;
  // ... and has the last byte of ª or a full stop before that space.
  if (texto[inicio - 2] != '\xAA' && texto[inicio - 2] != '.') return std::nullopt;
  for (const std::string_view f : kFormas) {
    if (inicio < f.size() || texto.substr(inicio - f.size(), f.size()) != f) continue;
    const size_t m = inicio - f.size();
    if (m == 0) return m;
    const char32_t c = caracter_antes(texto, m);
    if (es_espacio(c) || c == U'"' || c == U'(' || c == U',' || c == U':' || c == U';' || abre_citas_o_pregunta(c))
      return m;
  }
  return std::nullopt;
}

// Whether `c` may follow the surname a title case adds: the text's end or closing punctuation.
bool cierra_apellido_nuevo(std::string_view texto, size_t fin) noexcept {
  if (fin >= texto.size()) return true;
  size_t sig = 0;
  const char32_t c = leer_caracter(texto, fin, &sig);
  return c == U'\n' || c == U'\r' || c == U'"' || c == U')' || c == U',' || c == U'.' || c == U':' || c == U';' ||
         c == 0x201D || c == 0xBB;
}

// The start of the word right before a span starting at `s` (one space between) when that
// word may be a given name to take: not too long, not led by an ASCII byte other than A-Z, and
// not ended by an ASCII byte other than a letter.
std::optional<size_t> inicio_de_la_palabra_anterior(std::string_view texto, size_t s) {
  if (s == 0 || s > texto.size() || !es_frontera_de_caracter(texto, s) || texto[s - 1] != ' ') return std::nullopt;
  // The judgement takes a word of letters alone, and such a word ("Sr.", "3,") is none: it is
  // told by its last byte, and not walked back over.
  if (const auto b = s >= 2 ? static_cast<unsigned char>(texto[s - 2]) : 0; b < 0x80 && !es_letra_ascii(b))
    return std::nullopt;
  const size_t fin = s - 1;
  size_t inicio = fin;
  while (inicio > 0 && !corta_palabra_anterior(caracter_antes(texto, inicio))) {
    if (fin - inicio > kLargoDePalabraAnterior) return std::nullopt;
    size_t antes = 0;
    leer_caracter_anterior(texto, inicio, &antes);
    inicio = antes;
  }
  if (inicio == fin) return std::nullopt;
  // A word whose first byte is an ASCII byte other than A-Z starts with no capital, which the
  // judgement asks: the common case answers before any table is asked.
  if (const auto b = static_cast<unsigned char>(texto[inicio]); b < 0x80 && !es_mayuscula_ascii(b)) return std::nullopt;
  return inicio;
}

// The rest of palabra_de_nombre_anterior's tests, on the word inicio_de_la_palabra_anterior found.
PalabraAnteriorDeNombre juzgar_la_palabra_anterior(std::string_view texto, size_t s, size_t inicio, bool c,
                                                   bool estricta) {
  const PalabraAnteriorDeNombre no{};
  const std::string_view w = texto.substr(inicio, s - 1 - inicio);
  const bool hallada = en_tabla(datos::huellas_de_nombres_que_abren, w) ||
                       (!estricta && en_tabla(datos::huellas_de_otras_palabras_de_nombre, w));
  if (!hallada || !es_palabra_de_letras(w) || w.find('-') != std::string_view::npos) return no;
  if (!empieza_por_mayuscula(w) || todo_en_mayusculas(w) != c) return no;
  // The free-word test without its given-name list, which holds the very words asked here.
  if (es_palabra_corriente(w) || es_palabra_conocida(w) || es_forma_juridica(w) || es_palabra_vetada_de_nombre(w))
    return no;
  if (estricta && !puede_preceder_a_nombre(w)) return no;
  if (inicio == 0) return {true, inicio};
  const char32_t antes = caracter_antes(texto, inicio);
  if (antes == U'\n' || antes == U'"' || antes == U'(' || antes == U',' || antes == U':' || abre_citas_o_pregunta(antes))
    return {true, inicio};
  if (antes != U' ') return no;
  // The word before: nothing, or a small word that is no street, place or firm word.
  const size_t fin_previa = inicio - 1;
  size_t inicio_previa = fin_previa;
  while (inicio_previa > 0 && fin_previa - inicio_previa < kLargoDePalabraAnterior &&
         !es_espacio(caracter_antes(texto, inicio_previa))) {
    size_t a = 0;
    leer_caracter_anterior(texto, inicio_previa, &a);
    inicio_previa = a;
  }
  const std::string_view previa = texto.substr(inicio_previa, fin_previa - inicio_previa);
  if (previa.empty()) return {true, inicio};
  size_t sig = 0;
  const char32_t c0 = leer_caracter(previa, 0, &sig);
  const bool minuscula = es_minuscula_ascii(c0) || (c0 >= 0xAA && es_caracter_minuscula(c0));
  if (!minuscula || es_palabra_vetada_de_nombre(previa) ||
      buscar_palabra_corta_en_lista_velada(datos::no_segundo_apellido_nombres, previa) ||
      buscar_palabra_corta_en_lista_velada(datos::no_segundo_apellido_empresas, previa))
    return no;
  return {true, inicio};
}

class Ajuste {
 public:
  Ajuste(std::string_view texto, std::vector<Tramo>& tramos, const ListaActual* lista)
      : t_(texto), tramos_(tramos), lista_(lista), consumidos_(tramos.size(), false) {}

  void ajustar() {
    for (size_t k = 0; k < tramos_.size(); ++k)
      if (!consumidos_[k]) ajustar_uno(k);
    // Every change to a span sets the flag: a list left as it came is still sorted and whole.
    if (!cambio_ && nuevos_.empty()) return;
    size_t escrito = 0;
    for (size_t k = 0; k < tramos_.size(); ++k)
      if (!consumidos_[k]) tramos_[escrito++] = tramos_[k];
    tramos_.resize(escrito);
    tramos_.insert(tramos_.end(), nuevos_.begin(), nuevos_.end());
    cambio_ = cambio_ || !nuevos_.empty() || escrito < consumidos_.size();
    if (tramos_.size() >= 2) ordenar(tramos_);
  }

  bool cambio() const noexcept { return cambio_; }

  static void ordenar(std::vector<Tramo>& tramos) {
    const auto antes = [](const Tramo& a, const Tramo& b) { return a.inicio != b.inicio ? a.inicio < b.inicio : a.fin < b.fin; };
    // The list mostly comes sorted already (the names stage sorts it right before): a stable
    // sort would leave it as it is, and one walk tells so.
    ordenar_estable_por_rachas(tramos, antes);
  }

 private:
  bool olvidado(uint64_t a, uint64_t b) const {
    return lista_ != nullptr && contiene_cadena_de_la_lista_actual(*lista_, t_.substr(a, b - a));
  }

  bool choca_con_el_ultimo_nuevo(uint64_t a, uint64_t b) const noexcept {
    return !nuevos_.empty() && nuevos_.back().inicio < b && a < nuevos_.back().fin;
  }

  // The widening checks: the added stretch [a, b) overlaps no neighbour nor the last new span,
  // and the widened span [desde, hasta) holds no forgotten value.
  bool puede_ensanchar(size_t k, uint64_t a, uint64_t b, uint64_t desde, uint64_t hasta,
                       std::optional<size_t> tambien = std::nullopt) const {
    return !solapa_con_tramos_vecinos(tramos_, a, b, k, tambien) && !choca_con_el_ultimo_nuevo(a, b) &&
           !olvidado(desde, hasta);
  }

  void ajustar_uno(size_t k) {
    Tramo& tr = tramos_[k];
    if (tr.categoria != categoria::kPersona || !tramo_en_el_texto(t_, tr) || tr.inicio == tr.fin) return;
    const uint64_t inicio_original = tr.inicio;
    // What might widen the span, from the bytes beside it alone: most spans have no Mª, no
    // given name, no capital and no one-letter connector beside them, and then their own
    // words are never read. The steps below move only the start, so the end read here stays.
    const bool maria_posible = inicio_original >= 4 && t_[inicio_original - 1] == ' ' &&
                               (t_[inicio_original - 2] == '\xAA' || t_[inicio_original - 2] == '.');
    // The word before is found first, as most spans have none to take and then no table of
    // the span's first word needs asking.
    const std::optional<size_t> inicio_anterior = inicio_de_la_palabra_anterior(t_, inicio_original);
    const bool con_espacio_detras = tr.fin < t_.size() && t_[tr.fin] == ' ';
    const size_t tras_espacio = tr.fin + 1;
    const auto primer_byte =
        con_espacio_detras && tras_espacio < t_.size() ? static_cast<unsigned char>(t_[tras_espacio]) : 0;
    // A next word whose first byte is an ASCII byte other than A-Z is no surname to take
    // (admite_palabra_siguiente asks a capital first), so it is not cut out.
    const bool apellido_posible = primer_byte >= 0x80 || es_mayuscula_ascii(primer_byte);
    // The piece up to the next space matters only when it is a one-letter connector.
    const bool enlace_posible = con_espacio_detras && tras_espacio + 1 < t_.size() && t_[tras_espacio + 1] == ' ' &&
                                (primer_byte == 'i' || primer_byte == 'e' || primer_byte == 'y');
    if (!maria_posible && !inicio_anterior && !apellido_posible && !enlace_posible) return;

    const std::string_view texto_del_tramo = t_.substr(tr.inicio, tr.fin - tr.inicio);
    if (!termina_en_letra(texto_del_tramo) || contiene_corte(texto_del_tramo)) return;
    const PalabrasCapitalizadas capitalizadas = palabras_capitalizadas(texto_del_tramo);
    if (capitalizadas.cuantas < 2) return;
    const bool estado = capitalizadas.en_mayusculas;

    if (const std::optional<size_t> m = inicio_de_maria_abreviada(t_, tr.inicio))
      if (puede_ensanchar(k, *m, tr.inicio, *m, tr.fin)) {
        tr.inicio = *m;
        cambio_ = true;
      }

    // One more given name before; a surname-table first word asks the loose test, so that a
    // span the model stopped at the surnames takes the given name back.
    std::optional<PalabraAnteriorDeNombre> anterior;
    if (inicio_anterior) {
      if (en_tabla(datos::huellas_de_nombres_que_abren, capitalizadas.primera))
        anterior = juzgar_la_palabra_anterior(t_, inicio_original, *inicio_anterior, estado, true);
      else if (estado || en_tabla(datos::huellas_de_apellidos_en_pareja, capitalizadas.primera))
        anterior = juzgar_la_palabra_anterior(t_, inicio_original, *inicio_anterior, estado, false);
    }
    if (anterior && anterior->aceptada && anterior->inicio < tr.inicio &&
        puede_ensanchar(k, anterior->inicio, inicio_original, anterior->inicio, tr.fin)) {
      tr.inicio = anterior->inicio;
      cambio_ = true;
    }

    if (apellido_posible)
      if (const std::optional<PalabraSinContinuacion> sig = siguiente_palabra_sin_continuacion(t_, tras_espacio))
        if (admite_palabra_siguiente(sig->palabra, estado, sig->siguiente) &&
            puede_ensanchar(k, tras_espacio, sig->fin, tr.inicio, sig->fin)) {
          tr.fin = sig->fin;
          cambio_ = true;
          return;
        }

    if (!enlace_posible) return;
    const size_t tras_enlace = tras_espacio + 2;
    if (primer_byte == 'i' && unir_apellido_catalan(k, tras_enlace, estado)) return;
    anadir_apellido_tras_tratamiento(k, tras_enlace, estado);
  }

  bool unir_apellido_catalan(size_t k, size_t posicion, bool estado) {
    const std::optional<PalabraSinContinuacion> sig = siguiente_palabra_sin_continuacion(t_, posicion);
    if (!sig || sig->palabra.empty()) return false;
    Tramo& tr = tramos_[k];
    std::optional<size_t> cubre;
    for (size_t j = k + 1; j < tramos_.size() && tramos_[j].inicio <= posicion; ++j)
      if (!consumidos_[j] && tramos_[j].categoria == categoria::kPersona && tramos_[j].inicio == posicion &&
          tramos_[j].fin == sig->fin)
        cubre = j;
    if (!partes_de_nombre_libres(sig->palabra, estado, sig->siguiente)) return false;
    if (!cubre && solapa_con_tramos_vecinos(tramos_, posicion, sig->fin, k)) return false;
    if (!puede_ensanchar(k, tr.fin, sig->fin, tr.inicio, sig->fin, cubre)) return false;
    tr.fin = sig->fin;
    cambio_ = true;
    if (cubre) consumidos_[*cubre] = true;
    return true;
  }

  void anadir_apellido_tras_tratamiento(size_t k, size_t posicion, bool estado) {
    if (!tratamiento_antes_del_tramo(t_, tramos_[k].inicio)) return;
    const std::optional<PalabraSinContinuacion> sig = siguiente_palabra_sin_continuacion(t_, posicion);
    if (!sig || sig->palabra.empty() || !cierra_apellido_nuevo(t_, sig->fin)) return;
    if (!admite_palabra_siguiente(sig->palabra, estado, sig->siguiente)) return;
    if (solapa_con_tramos_vecinos(tramos_, posicion, sig->fin, std::nullopt)) return;
    if (choca_con_el_ultimo_nuevo(posicion, sig->fin) || olvidado(posicion, sig->fin)) return;
    nuevos_.push_back(Tramo{posicion, sig->fin, categoria::kPersona, 1, 0});
  }

  std::string_view t_;
  std::vector<Tramo>& tramos_;
  const ListaActual* lista_;
  std::vector<bool> consumidos_;
  std::vector<Tramo> nuevos_;
  bool cambio_ = false;
};

}  // namespace

bool es_palabra_vetada_de_nombre(std::string_view palabra) noexcept {
  return buscar_palabra_corta_en_lista_velada(datos::vetadas_ante_nombre_externo, palabra) ||
         buscar_palabra_corta_en_lista_velada(datos::vetadas_para_nombre, palabra);
}

bool puede_preceder_a_nombre(std::string_view palabra) noexcept {
  return buscar_palabra_corta_en_lista_velada(datos::nombres_que_preceden_a_otro, palabra);
}

bool es_tratamiento_sin_puntos(std::string_view palabra) {
  std::string sin_puntos;
  sin_puntos.reserve(palabra.size());
  for (const char c : palabra)
    if (c != '.') sin_puntos.push_back(c);
  return !sin_puntos.empty() && es_tratamiento(sin_puntos);
}

bool tratamiento_antes_del_tramo(std::string_view texto, size_t posicion) {
  if (posicion == 0 || posicion > texto.size() || !es_frontera_de_caracter(texto, posicion) || texto[posicion - 1] != ' ')
    return false;
  size_t fin = posicion - 1;
  size_t inicio = fin;
  while (inicio > 0 && fin - inicio < kLargoDePalabraAnterior && !es_espacio(caracter_antes(texto, inicio))) {
    size_t antes = 0;
    leer_caracter_anterior(texto, inicio, &antes);
    inicio = antes;
  }
  std::string_view w = texto.substr(inicio, fin - inicio);
  while (!w.empty() && w.back() == '.') w.remove_suffix(1);
  return !w.empty() && es_tratamiento_sin_puntos(w);
}

PalabraAnteriorDeNombre palabra_de_nombre_anterior(std::string_view texto, size_t s, bool c, bool estricta) {
  const std::optional<size_t> inicio = inicio_de_la_palabra_anterior(texto, s);
  return inicio ? juzgar_la_palabra_anterior(texto, s, *inicio, c, estricta) : PalabraAnteriorDeNombre{};
}


std::optional<PalabraSinContinuacion> siguiente_palabra_sin_continuacion(std::string_view texto, size_t p) {
  if (p > texto.size() || !es_frontera_de_caracter(texto, p)) return std::nullopt;
  const size_t fin = p + fin_de_palabra_o_puntuacion(texto.substr(p)).posicion;
  PalabraSinContinuacion r{texto.substr(p, fin - p), fin, {}};
  if (fin < texto.size() && texto[fin] == ' ') {
    const size_t q = fin + 1;
    r.siguiente = texto.substr(q, fin_de_palabra_o_puntuacion(texto.substr(q)).posicion);
  }
  if (sigue_continuacion_de_nombre(texto.substr(fin))) return std::nullopt;
  return r;
}

bool admite_palabra_siguiente(std::string_view w, bool c, std::string_view f) noexcept {
  if (!es_palabra_de_letras(w)) return false;
  bool en_tabla_de_apellidos = false;
  for (size_t desde = 0; desde <= w.size();) {
    const size_t guion = std::min(w.find('-', desde), w.size());
    const std::string_view parte = w.substr(desde, guion - desde);
    if (parte.empty() || !empieza_por_mayuscula(parte) || todo_en_mayusculas(parte) != c) return false;
    en_tabla_de_apellidos |= en_tabla(datos::huellas_de_apellidos_en_pareja, parte);
    desde = guion + 1;
  }
  // Each part as a free surname (Torres before "strait" aside).
  return en_tabla_de_apellidos && partes_de_nombre_libres(w, c, f);
}

bool solapa_con_tramos_vecinos(std::span<const Tramo> tramos, uint64_t a, uint64_t b, std::optional<size_t> ignorar,
                               std::optional<size_t> ignorar_tambien) {
  const size_t n = std::lower_bound(tramos.begin(), tramos.end(), b,
                                    [](const Tramo& t, uint64_t v) { return t.inicio < v; }) -
                   tramos.begin();
  for (size_t k = n > kVecinosExaminados ? n - kVecinosExaminados : 0; k < n; ++k) {
    if (k == ignorar || k == ignorar_tambien) continue;
    if (tramos[k].inicio < b && tramos[k].fin > a) return true;
  }
  return false;
}

bool ajustar_personas_externas(std::string_view texto, std::vector<Tramo>& tramos, const ListaActual* lista) {
  if (std::none_of(tramos.begin(), tramos.end(), [](const Tramo& t) { return t.categoria == categoria::kPersona; }))
    return false;
  Ajuste::ordenar(tramos);
  Ajuste a(texto, tramos, lista);
  a.ajustar();
  return a.cambio();
}

}  // namespace motor
