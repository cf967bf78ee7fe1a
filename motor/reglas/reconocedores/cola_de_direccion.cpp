#include "motor/reglas/reconocedores/cola_de_direccion.h"

#include <optional>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/reglas/reconocedores/palabras_de_direccion.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/reglas/idiomas/posicion_en_la_linea.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr size_t kVentanaDelPaso = 32;
constexpr size_t kVentanaDelCodigoPostal = 64;
constexpr size_t kAtrasDeLaUltimaPalabra = 32;
// Real tails have a handful of parts; a text that repeats one part without end (a line of
// "Street Street ...") is not walked to its end from every address before it.
constexpr int kPasosComoMucho = 12;

// Up to `largo` bytes from `desde`, cut back to a character boundary.
std::string_view ventana(std::string_view texto, size_t desde, size_t largo) noexcept {
  size_t hasta = desde + largo < texto.size() ? desde + largo : texto.size();
  while (hasta > desde && hasta < texto.size() && (static_cast<unsigned char>(texto[hasta]) & 0xC0) == 0x80) --hasta;
  return texto.substr(desde, hasta - desde);
}

bool es_de_la_racha(char c) noexcept { return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ',' || c == '/'; }

size_t espacios_al_principio(std::string_view t) noexcept {
  size_t q = 0;
  while (q < t.size()) {
    size_t sig = 0;
    if (!es_espacio_de_cualquier_ancho(leer_caracter(t, q, &sig))) break;
    q = sig;
  }
  return q;
}

size_t espacios_ascii_al_principio(std::string_view t) noexcept {
  size_t q = 0;
  while (q < t.size() && t[q] == ' ') ++q;
  return q;
}

bool es_conector_de_pueblo(std::string_view w) noexcept {
  if (w.size() < 2 || w.size() > 3) return false;
  char b[3] = {};
  for (size_t k = 0; k < w.size(); ++k) b[k] = a_minuscula_ascii(w[k]);
  const std::string_view m(b, w.size());
  return m == "de" || m == "la" || m == "el" || m == "del" || m == "las" || m == "los";
}

// The address's last word, back to the last separator within 32 bytes: capitalised when it
// opens with a capital and holds only letters, apostrophes, hyphens and middle dots.
bool ultima_palabra_capitalizada(std::string_view texto, size_t fin) noexcept {
  size_t desde = fin > kAtrasDeLaUltimaPalabra ? fin - kAtrasDeLaUltimaPalabra : 0;
  while (desde < fin && (static_cast<unsigned char>(texto[desde]) & 0xC0) == 0x80) ++desde;
  size_t inicio = desde;
  for (size_t q = desde; q < fin; ++q)
    if (es_de_la_racha(texto[q])) inicio = q + 1;
  const std::string_view w = texto.substr(inicio, fin - inicio);
  if (w.empty()) return false;
  size_t sig = 0;
  const char32_t primera = leer_caracter(w, 0, &sig);
  if (!es_mayuscula_ascii(primera) && !(primera >= 0xC0 && es_caracter_mayuscula(primera))) return false;
  for (size_t q = 0; q < w.size();) {
    const char32_t c = leer_caracter(w, q, &q);
    if (!es_letra(c) && !es_apostrofo(c) && c != U'-' && c != 0xB7) return false;
  }
  return true;
}

bool es_codigo_de_puerta(std::string_view w) noexcept {
  while (!w.empty() && (w.back() == ',' || w.back() == '.' || w.back() == ';')) w.remove_suffix(1);
  if (w.empty() || w.size() > 5 || !es_letra_ascii(static_cast<unsigned char>(w.back()))) return false;
  std::string_view cuerpo = w.substr(0, w.size() - 1);
  if (cuerpo.size() >= 2 && cuerpo[cuerpo.size() - 2] == '\xC2' &&
      (cuerpo.back() == '\xAA' || cuerpo.back() == '\xBA' || cuerpo.back() == '\xB0'))
    cuerpo.remove_suffix(2);
  return son_cifras_ascii_de_largo(cuerpo, 1, 3);
}

bool termina_en_signo_ordinal(std::string_view w) noexcept {
  while (!w.empty() && (w.back() == ',' || w.back() == '.')) w.remove_suffix(1);
  return w.size() >= 2 && w[w.size() - 2] == '\xC2' &&
         (w.back() == '\xAA' || w.back() == '\xBA' || w.back() == '\xB0');
}

bool es_letra_sola(std::string_view w) noexcept { return w.size() == 1 && es_letra_ascii(static_cast<unsigned char>(w[0])); }

// The postcode step and the county step both open by asking whether the window's first
// word names a place, and the table look-up is the dearest part of a step: the last answer
// is kept for the same bytes.
class LugarRecordado {
 public:
  bool es(std::string_view w) noexcept {
    if (respuesta_ < 0 || w.data() != palabra_.data() || w.size() != palabra_.size()) {
      palabra_ = w;
      respuesta_ = es_nombre_de_lugar(w) ? 1 : 0;
    }
    return respuesta_ == 1;
  }

 private:
  std::string_view palabra_;
  int respuesta_ = -1;
};

// The postcode steps: a province's postcode and its town, or a town and its postcode, in the
// postcode window `v` that starts at byte `base` of the text, whose first word is `p`. The
// new end, or nothing.
std::optional<size_t> codigo_postal_y_pueblo(std::string_view v, const std::optional<PrimeraPalabra>& p, size_t base,
                                             LugarRecordado& lugar) noexcept {
  if (!p) return std::nullopt;
  const std::string_view w = p->palabra;
  if (w.size() == 5 && son_cifras_ascii(w)) {
    const int provincia = (w[0] - '0') * 10 + (w[1] - '0');
    if (provincia < 1 || provincia > 52) return std::nullopt;
    const size_t espacios = espacios_al_principio(p->resto);
    if (espacios == 0) return std::nullopt;
    const std::optional<PrimeraPalabra> pueblo = primera_palabra(p->resto.substr(espacios));
    if (!pueblo || !es_nombre_de_lugar(pueblo->palabra)) return std::nullopt;
    return base + w.size() + espacios + pueblo->palabra.size();
  }
  // The place test is the dearest part: without a gap after the word nothing follows it to
  // read, so the test is not made.
  size_t q = w.size();
  const size_t primer_salto = saltar_espacios_y_comas(v.substr(q));
  if (primer_salto == 0 || !lugar.es(w)) return std::nullopt;
  for (int vuelta = 0; vuelta < 4; ++vuelta) {
    const size_t salto = vuelta == 0 ? primer_salto : saltar_espacios_y_comas(v.substr(q));
    if (salto == 0) break;
    q += salto;
    if (const size_t codigo = codigo_postal_al_principio(v.substr(q))) return base + q + codigo;
    const std::optional<PrimeraPalabra> siguiente = primera_palabra(v.substr(q));
    if (!siguiente) break;
    const std::string_view s = siguiente->palabra;
    if (es_nombre_de_lugar(s) || es_conector_de_pueblo(s)) {
      q += s.size();
      continue;
    }
    if (son_mayusculas_ascii_de_largo(s, 2, 3)) {
      const size_t tras = q + s.size();
      const size_t hueco = saltar_espacios_y_comas(v.substr(tras));
      if (hueco == 0) break;
      if (const size_t codigo = codigo_postal_al_principio(v.substr(tras + hueco))) return base + tras + hueco + codigo;
    }
    break;
  }
  return std::nullopt;
}

// The county step, in the postcode window `v` at byte `base`, whose first word is `p`.
std::optional<size_t> condado(std::string_view v, const std::optional<PrimeraPalabra>& p, size_t base,
                              LugarRecordado& lugar) noexcept {
  if (const size_t c = condado_al_principio(v)) return base + c;
  if (!p) return std::nullopt;
  const size_t tras = p->palabra.size();
  const std::string_view resto = v.substr(tras);
  // A county comes after ", " or a second word after a space: the place test waits for either.
  const bool tras_coma = resto.starts_with(", ");
  const bool tras_espacio = resto.size() > 1 && resto[0] == ' ';
  if ((!tras_coma && !tras_espacio) || !lugar.es(p->palabra)) return std::nullopt;
  if (tras_coma)
    if (const size_t c = condado_al_principio(resto.substr(2))) return base + tras + 2 + c;
  if (tras_espacio) {
    const std::optional<PrimeraPalabra> segunda = primera_palabra(resto.substr(1));
    if (segunda && es_nombre_de_lugar(segunda->palabra)) {
      const size_t fin_segunda = tras + 1 + segunda->palabra.size();
      const std::string_view despues = v.substr(fin_segunda);
      if (despues.starts_with(", "))
        if (const size_t c = condado_al_principio(despues.substr(2))) return base + fin_segunda + 2 + c;
    }
  }
  return std::nullopt;
}

// The answers of one step for the walk without floors and counties (`sin`) and for the walk
// with them (`con`): the new end, or nothing to stop.
struct DosPasos {
  std::optional<size_t> sin, con;
};

// One step from `actual`, for the walks asked (kSin, kCon); the answer of a walk not asked
// is left empty. The walk with floors and counties tries the floor after an ordinal before
// the parts both walks share and a county after them: both walks read the shared parts once.
template <bool kSin, bool kCon>
DosPasos un_paso(std::string_view texto, const SaltosDeLinea& saltos, size_t actual, const TablaDeHuellas& pisos) noexcept {
  const auto los_dos = [](std::optional<size_t> r) { return DosPasos{r, r}; };
  const std::string_view v = ventana(texto, actual, kVentanaDelPaso);
  size_t s = 0;
  while (s < v.size() && es_de_la_racha(v[s])) ++s;
  if (s == 0) return los_dos(std::nullopt);
  const std::string_view racha = v.substr(0, s);
  if (!salto_de_linea_blando(texto, saltos, actual, racha)) return los_dos(std::nullopt);
  const std::string_view tras = v.substr(s);
  const std::optional<PrimeraPalabra> pp = primera_palabra(tras);
  if (!pp) return los_dos(std::nullopt);
  const std::string_view w = pp->palabra;
  const size_t inicio = actual + s;
  const size_t fin_w = inicio + w.size();
  // A word the window cut ("St" of "Street") is no word of the tail: an end inside a word
  // would cut the value.
  if (pp->resto.empty() && fin_w < texto.size() && es_letra_o_cifra(leer_caracter(texto, fin_w, &s)))
    return los_dos(std::nullopt);

  const bool con_coma_o_barra = racha.find_first_of(",/") != std::string_view::npos;
  if (!con_coma_o_barra &&
      (buscar_plegado_en_lista_velada(datos::continuacion_de_direccion_a, w) ||
       buscar_plegado_en_lista_velada(datos::continuacion_de_direccion_b, w)) &&
      ultima_palabra_capitalizada(texto, actual))
    return los_dos(fin_w);

  // The floor after an ordinal, asked by the walk with floors only.
  const auto tras_el_ordinal = [&]() -> std::optional<size_t> {
    const size_t ordinal = ordinal_abreviado(tras);
    if (ordinal == 0) return std::nullopt;
    const std::string_view despues = tras.substr(ordinal);
    const size_t espacios = espacios_ascii_al_principio(despues);
    if (espacios == 0) {
      if (despues.empty() || despues[0] == '\n' || despues[0] == '\r' || despues[0] == ')' || despues[0] == ',' ||
          despues[0] == '.' || despues[0] == ';')
        return inicio + ordinal;
      return std::nullopt;
    }
    const std::string_view resto = despues.substr(espacios);
    const size_t desde = inicio + ordinal + espacios;
    if (const size_t segundo = ordinal_abreviado(resto)) return desde + segundo;
    if (const std::optional<PrimeraPalabra> q = primera_palabra(resto)) {
      if (es_palabra_de_piso_o_puerta(q->palabra, pisos)) return desde + q->palabra.size();
      if (q->palabra.size() == 1 && es_mayuscula_ascii(q->palabra[0])) return desde + 1;
    }
    return std::nullopt;
  };
  std::optional<size_t> del_ordinal;
  if constexpr (kCon) {
    del_ordinal = tras_el_ordinal();
    if (!kSin && del_ordinal) return {std::nullopt, del_ordinal};
  }
  // An answer of the shared parts: the walk with floors keeps the ordinal's if it had one.
  const auto dar = [&](std::optional<size_t> r) { return DosPasos{r, del_ordinal ? del_ordinal : r}; };

  const PisoOUnidad piso_o_unidad_w = piso_o_unidad(w, pisos);
  if (piso_o_unidad_w.piso) {
    const size_t espacios = espacios_al_principio(pp->resto);
    const std::optional<PrimeraPalabra> n = primera_palabra(pp->resto.substr(espacios));
    if (n && es_numero_de_portal(n->palabra, true)) return dar(fin_w + espacios + n->palabra.size());
    if (algun_byte(w, [](char c) { return es_cifra_ascii(static_cast<unsigned char>(c)); })) return dar(std::nullopt);
    return dar(fin_w);
  }
  if (piso_o_unidad_w.unidad) {
    size_t q = 0;
    const std::string_view resto = pp->resto;
    while (q < resto.size()) {
      size_t sig = 0;
      const char32_t c = leer_caracter(resto, q, &sig);
      if (c != U'.' && !es_espacio_de_cualquier_ancho(c)) break;
      q = sig;
    }
    const std::optional<PrimeraPalabra> n = primera_palabra(resto.substr(q));
    if (n && es_numero_de_portal(n->palabra, false)) return dar(fin_w + q + n->palabra.size());
    return dar(std::nullopt);
  }
  if (es_numero_de_portal(w, false)) {
    const size_t espacios = espacios_al_principio(pp->resto);
    if (const std::optional<PrimeraPalabra> w2 = primera_palabra(pp->resto.substr(espacios))) {
      if (es_palabra_de_piso_o_puerta(w2->palabra, pisos)) return dar(fin_w + espacios + w2->palabra.size());
      if (termina_en_signo_ordinal(w) && es_letra_sola(w2->palabra)) return dar(fin_w + espacios + 1);
    }
  }
  if (es_codigo_de_puerta(w)) return dar(fin_w);

  const std::string_view postal = ventana(texto, inicio, kVentanaDelCodigoPostal);
  // Both windows open at the word: when the step's window held all of it, a separator after
  // it, the wider window's first word is the same.
  const std::optional<PrimeraPalabra> primera_del_postal =
      pp->resto.empty() ? primera_palabra(postal) : PrimeraPalabra{postal.substr(0, w.size()), postal.substr(w.size())};
  LugarRecordado lugar;
  if (const std::optional<size_t> fin = codigo_postal_y_pueblo(postal, primera_del_postal, inicio, lugar)) return dar(fin);
  if (!kCon || del_ordinal) return {std::nullopt, del_ordinal};
  if (racha.find(',') == std::string_view::npos) return {std::nullopt, std::nullopt};
  return {std::nullopt, condado(postal, primera_del_postal, inicio, lugar)};
}

// The walk of one kind from `actual`, at step `paso`.
template <bool kCon>
size_t seguir_la_cola(std::string_view texto, const SaltosDeLinea& saltos, size_t actual, int paso,
                      const TablaDeHuellas& pisos) noexcept {
  for (; paso < kPasosComoMucho && actual < texto.size(); ++paso) {
    const DosPasos d = un_paso<!kCon, kCon>(texto, saltos, actual, pisos);
    const std::optional<size_t> nuevo = kCon ? d.con : d.sin;
    if (!nuevo || *nuevo <= actual) break;
    actual = *nuevo;
  }
  return actual;
}

}  // namespace

bool salto_de_linea_blando(std::string_view texto, const SaltosDeLinea& saltos, size_t desde,
                           std::string_view pieza) noexcept {
  const size_t primero = pieza.find('\n');
  if (primero == std::string_view::npos) return true;
  if (pieza.find('\n', primero + 1) != std::string_view::npos) return false;
  return dentro_de_linea_corrida(texto, saltos, desde + primero);
}

FinDeDireccion alargar_direccion(std::string_view texto, const SaltosDeLinea& saltos, size_t fin,
                                 const TablaDeHuellas& pisos, bool pisos_y_condados) noexcept {
  const size_t actual = pisos_y_condados ? seguir_la_cola<true>(texto, saltos, fin, 0, pisos)
                                         : seguir_la_cola<false>(texto, saltos, fin, 0, pisos);
  return {actual != fin, actual};
}

FinesDeDireccion alargar_direccion_de_las_dos_maneras(std::string_view texto, const SaltosDeLinea& saltos, size_t fin,
                                                      const TablaDeHuellas& pisos) noexcept {
  size_t actual = fin;
  for (int paso = 0; paso < kPasosComoMucho && actual < texto.size(); ++paso) {
    const DosPasos d = un_paso<true, true>(texto, saltos, actual, pisos);
    const bool sin_sigue = d.sin && *d.sin > actual, con_sigue = d.con && *d.con > actual;
    if (sin_sigue && con_sigue && *d.sin == *d.con) {
      actual = *d.sin;
      continue;
    }
    // The walks part here: each goes on alone from its own end.
    const size_t sin = sin_sigue ? seguir_la_cola<false>(texto, saltos, *d.sin, paso + 1, pisos) : actual;
    const size_t con = con_sigue ? seguir_la_cola<true>(texto, saltos, *d.con, paso + 1, pisos) : actual;
    return {{sin != fin, sin}, {con != fin, con}};
  }
  return {{actual != fin, actual}, {actual != fin, actual}};
}

}  // namespace motor
