#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/independientes/busqueda_de_cifras.h"
#include "motor/reglas/independientes/lineas_del_texto.h"
#include "motor/reglas/independientes/reconocedores_independientes.h"
#include "motor/reglas/independientes/signos_de_moneda.h"
#include "motor/reglas/reconocedores/lector_de_iban.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/reglas/reconocedores/zonas_legibles.h"

namespace motor {

namespace {

// ---- Travel-document zones ----------------------------------------------------------------

constexpr bool es_de_zona(char c) noexcept { return c == '<' || es_mayuscula_ascii(c) || es_cifra_ascii(c); }
constexpr bool es_de_nombre(char c) noexcept { return c == '<' || es_mayuscula_ascii(c); }
constexpr bool largo_de_zona(size_t n) noexcept { return n == 30 || n == 36 || n == 44; }

bool todo_de_zona(std::string_view s) noexcept {
  for (const char c : s)
    if (!es_de_zona(c)) return false;
  return true;
}

bool todo_de_nombre(std::string_view s) noexcept {
  for (const char c : s)
    if (!es_de_nombre(c)) return false;
  return true;
}

bool hay_relleno(std::string_view s) noexcept { return std::memchr(s.data(), '<', s.size()) != nullptr; }

bool es_linea_de_zona(std::string_view s) noexcept { return largo_de_zona(s.size()) && todo_de_zona(s); }

// A zone copied with a label before it ("MRZ: P<ESP...") or a note after it keeps only the
// run of zone characters that has a zone's length; a longer run is not a zone line at all.
TramoDePalabra recortar_a_la_zona(std::string_view texto, TramoDePalabra l) noexcept {
  const std::string_view s = texto.substr(l.inicio, l.fin - l.inicio);
  if (es_linea_de_zona(s)) return l;
  size_t delante = 0;
  while (delante < s.size() && es_de_zona(s[delante])) ++delante;
  if (largo_de_zona(delante)) return {l.inicio, l.inicio + delante};
  size_t detras = 0;
  while (detras < s.size() && es_de_zona(s[s.size() - 1 - detras])) ++detras;
  if (largo_de_zona(detras)) return {l.fin - detras, l.fin};
  return l;
}

// The zones of a text are short runs of lines; what a scan or a copy puts between them
// (blank lines, a page number, a smudge) is passed over, but a line of real prose is not.
constexpr size_t kLineasDeHolgura = 3;
constexpr size_t kLargoDeProsa = 41;

std::optional<size_t> linea_companera(std::span<const std::string_view> lineas, size_t i) noexcept {
  for (size_t j = i + 1; j < lineas.size() && j <= i + kLineasDeHolgura; ++j) {
    if (es_linea_de_zona(lineas[j])) return j;
    if (lineas[j].size() >= kLargoDeProsa) return std::nullopt;
  }
  return std::nullopt;
}

// The second line of a two-line zone (or a lone one) with all its check digits.
bool segunda_linea_completa(std::string_view s) noexcept { return mrz_datos_basicos_validos(s) && mrz_compuesto_valido(s); }

// Two lines of 36 or 44: the document code, issuer and name field above, the checked data below.
bool zona_de_dos_lineas(std::string_view f, std::string_view s) noexcept {
  if (!es_mayuscula_ascii(f[0]) || !todo_de_nombre(f.substr(1, 4)) || !todo_de_nombre(f.substr(5)) ||
      !hay_relleno(f.substr(5)))
    return false;
  if (!mrz_datos_basicos_validos(s)) return false;
  // A visa's second line carries no personal number, and its composite digit is optional.
  return f[0] == 'V' || mrz_compuesto_valido(s);
}

// Three lines of 30: document number above, dates in the middle, the name below.
bool zona_de_tres_lineas(std::string_view a, std::string_view b, std::string_view c) noexcept {
  if (a.size() != 30 || b.size() != 30 || c.size() != 30) return false;
  if (!es_mayuscula_ascii(a[0]) || !todo_de_nombre(a.substr(1, 4))) return false;
  // A "<" in place of the check digit means the number runs on into the optional field;
  // the composite digit below still covers it.
  if (a[14] != '<') {
    const std::optional<uint8_t> control = digito_de_control_mrz(a.substr(5, 9));
    if (!es_cifra_ascii(a[14]) || !control || *control != a[14] - '0') return false;
  }
  if (!mrz_fecha_valida(b, 0, 6)) return false;
  if (b[7] != '<' && b[7] != 'F' && b[7] != 'M' && b[7] != 'X') return false;
  if (!mrz_fecha_valida(b, 8, 14) || !todo_de_nombre(b.substr(15, 3))) return false;
  if (!todo_de_nombre(c) || !hay_relleno(c)) return false;
  const std::array<std::string_view, 4> trozos = {a.substr(5, 25), b.substr(0, 7), b.substr(8, 7), b.substr(18, 11)};
  return mrz_compuesto_de_tramos(trozos, b[29]);
}

void empujar(PasadaDeLasReglas& p, size_t inicio, size_t fin, uint8_t categoria) {
  p.tramos.push_back({inicio, fin, categoria, 2, 0});
}

// One span over lines that follow each other (the breaks between them are part of the zone);
// one per line when other lines stood between them.
void marcar_grupo(PasadaDeLasReglas& p, std::span<const TramoDePalabra> rangos, std::span<const size_t> grupo) {
  bool seguidas = true;
  for (size_t k = 1; k < grupo.size(); ++k) seguidas = seguidas && grupo[k] == grupo[k - 1] + 1;
  if (seguidas) {
    empujar(p, rangos[grupo.front()].inicio, rangos[grupo.back()].fin, categoria::kZlm);
    return;
  }
  for (const size_t k : grupo) empujar(p, rangos[k].inicio, rangos[k].fin, categoria::kZlm);
}

// ---- Money amounts ----------------------------------------------------------------------

using namespace std::string_view_literals;

// What may stand between a number and its currency, in the order tried; nothing comes last.
constexpr std::array kHuecos = {"\u00A0"sv, "\u202F"sv, " "sv, ""sv};

size_t cifras_desde(std::string_view t, size_t i) noexcept {
  size_t n = 0;
  while (i + n < t.size() && es_cifra_ascii(t[i + n])) ++n;
  return n;
}

bool puede_empezar_importe(std::string_view t, size_t p) noexcept {
  if (!es_cifra_ascii(t[p])) return false;
  if (p == 0) return true;
  const char c = t[p - 1];
  return !(es_cifra_ascii(c) || es_letra_ascii(c) || c == '+' || c == ',' || c == '-' || c == '.' || c == '/');
}

// The end of the number starting at `p`, or none when it cannot be an amount: more than
// twelve digits in a row, a third decimal, or digits running on after a joiner.
std::optional<size_t> fin_del_numero(std::string_view t, size_t p) noexcept {
  const size_t d = cifras_desde(t, p);
  if (d >= 13) return std::nullopt;
  size_t fin = p + d;
  std::string_view separador;
  if (d <= 3) {
    while (const std::optional<std::string_view> s = separador_de_miles_en(t, fin)) {
      if (!separador.empty() && *s != separador) break;
      if (cifras_desde(t, fin + s->size()) != 3) break;
      separador = *s;
      fin += s->size() + 3;
    }
  }
  if (fin < t.size() && (t[fin] == ',' || t[fin] == '.') && !(separador.size() == 1 && separador[0] == t[fin])) {
    const size_t decimales = cifras_desde(t, fin + 1);
    if (decimales >= 3) return std::nullopt;
    if (decimales > 0) fin += 1 + decimales;
  }
  if (fin < t.size()) {
    const char c = t[fin];
    if (es_cifra_ascii(c)) return std::nullopt;
    if ((c == ',' || c == '-' || c == '.' || c == '/') && fin + 1 < t.size() && es_cifra_ascii(t[fin + 1]))
      return std::nullopt;
  }
  return fin;
}

std::optional<size_t> moneda_delante(std::string_view t, size_t p) noexcept {
  if (const std::optional<size_t> m = moneda_antes_de(t, p)) return m;
  for (const std::string_view h : kHuecos) {
    if (h.empty() || p < h.size() || t.substr(p - h.size(), h.size()) != h) continue;
    return moneda_antes_de(t, p - h.size());
  }
  return std::nullopt;
}

// The end of the run of letters (ASCII or Alphabetic) from `i`.
size_t fin_de_letras(std::string_view t, size_t i) noexcept {
  while (i < t.size()) {
    size_t siguiente;
    const char32_t c = leer_caracter(t, i, &siguiente);
    if (!(c < 0x80 ? es_letra_ascii(static_cast<char>(c)) : es_letra(c))) break;
    i = siguiente;
  }
  return i;
}

// A magnitude between the number and a currency after it ("2,5 Mio. EUR"): the end past it
// (and past its full stop), or `e` itself.
size_t saltar_magnitud(std::string_view t, size_t e) noexcept {
  for (const std::string_view h : kHuecos) {
    if (!t.substr(e).starts_with(h)) continue;
    const size_t desde = e + h.size();
    const size_t hasta = fin_de_letras(t, desde);
    const size_t largo = hasta - desde;
    if (largo < 1 || largo > 10 ||
        !buscar_plegado_en_lista_velada(datos::palabras_entre_importe_y_moneda, t.substr(desde, largo)))
      continue;
    return hasta < t.size() && t[hasta] == '.' ? hasta + 1 : hasta;
  }
  return e;
}

// The end of the currency that follows `e` across one gap, or none.
std::optional<size_t> moneda_detras(std::string_view t, size_t e) noexcept {
  for (const std::string_view h : kHuecos) {
    if (!t.substr(e).starts_with(h)) continue;
    const size_t i = e + h.size();
    size_t fin = 0;
    if (const size_t signo = signo_de_moneda_en(t, i)) {
      fin = i + signo;
    } else if (t.substr(i).starts_with("Fr.")) {
      fin = i + 3;
    } else if (i + 3 <= t.size() && codigo_de_moneda_en_lista(codigos_de_moneda(), t.substr(i, 3))) {
      fin = i + 3;
    } else {
      continue;
    }
    if (!empieza_por_alfanumerico(t, fin)) return fin;
  }
  return std::nullopt;
}


// Whether the amount stands on its own: no sign of a formula, tag or template in its token,
// no star inside what follows it (a footnote star at the end is fine), and no control
// character close by, which marks binary or mangled text rather than prose.
//
// A token (a run of characters other than white space) may hold many amounts glued
// together; it is read once, when the first of them asks, for where its vetoed signs and
// its last byte that is no star stand, so each amount after it asks in constant time.
// Every sign and the star are ASCII, so bytes answer for characters. The amounts come in
// the order of their ends, so the star after an amount's end is sought from where the last
// search stopped.
class VecinosDelImporte {
 public:
  explicit VecinosDelImporte(std::string_view t) noexcept : t_(t) {}

  bool limpios(size_t inicio, size_t fin) {
    const Ficha& antes = ficha_en(inicio, ficha_de_inicio_);
    if (antes.primer_vetado < inicio) return false;
    Ficha& despues = ficha_en(fin, ficha_de_fin_);
    if (despues.ultimo_vetado != kNinguna && despues.ultimo_vetado >= fin) return false;
    // What follows the amount in its token, less the stars that end the token, holds a star.
    if (despues.ultimo_no_asterisco != kNinguna && despues.ultimo_no_asterisco > fin &&
        asterisco_desde(despues, fin) < despues.ultimo_no_asterisco)
      return false;

    size_t desde = inicio >= 8 ? inicio - 8 : 0;
    while (!es_frontera_de_caracter(t_, desde)) --desde;
    size_t hasta = std::min(t_.size(), fin + 8);
    while (!es_frontera_de_caracter(t_, hasta)) ++hasta;
    for (size_t i = desde; i < hasta;) {
      if (es_control_salvo_tabulador_y_fin_de_linea(leer_caracter(t_, i, &i))) return false;
    }
    return true;
  }

 private:
  static constexpr size_t kNinguna = static_cast<size_t>(-1);

  struct Ficha {
    bool leida = false;
    size_t inicio = 0, fin = 0;  // the token's bytes [inicio, fin)
    size_t primer_vetado = kNinguna, ultimo_vetado = kNinguna;
    size_t ultimo_no_asterisco = kNinguna;
    size_t asterisco = 0;  // the first star at or after `buscado_desde`, or `fin`
    size_t buscado_desde = kNinguna;
  };

  // The token around `p`: back from p and on from p over characters other than white space.
  Ficha& ficha_en(size_t p, Ficha& f) {
    if (f.leida && f.inicio <= p && p <= f.fin) return f;
    f = Ficha{};
    f.leida = true;
    size_t a = p;
    while (a > 0) {
      size_t antes;
      if (es_espacio(leer_caracter_anterior(t_, a, &antes))) break;
      a = antes;
    }
    size_t b = p;
    while (b < t_.size()) {
      size_t siguiente;
      if (es_espacio(leer_caracter(t_, b, &siguiente))) break;
      b = siguiente;
    }
    f.inicio = a;
    f.fin = b;
    for (size_t k = a; k < b; ++k) {
      const char c = t_[k];
      if (es_signo_vetado_en_importe(static_cast<unsigned char>(c))) {
        if (f.primer_vetado == kNinguna) f.primer_vetado = k;
        f.ultimo_vetado = k;
      }
      if (c != '*') f.ultimo_no_asterisco = k;
    }
    return f;
  }

  // The first star at or after `desde` in the token, or its end. The last answer still
  // holds when it was sought from no later and lies at or after `desde`.
  size_t asterisco_desde(Ficha& f, size_t desde) const noexcept {
    if (f.buscado_desde == kNinguna || f.buscado_desde > desde || f.asterisco < desde) {
      const void* hallado = desde < f.fin ? std::memchr(t_.data() + desde, '*', f.fin - desde) : nullptr;
      f.asterisco = hallado ? static_cast<size_t>(static_cast<const char*>(hallado) - t_.data()) : f.fin;
      f.buscado_desde = desde;
    }
    return f.asterisco;
  }

  std::string_view t_;
  Ficha ficha_de_inicio_, ficha_de_fin_;
};

}  // namespace

void buscar_zonas_de_lectura_mecanica(PasadaDeLasReglas& p) {
  const std::string_view t = p.texto;
  std::vector<TramoDePalabra> rangos = lineas_sin_espacios_en_los_bordes(t);
  for (TramoDePalabra& l : rangos) l = recortar_a_la_zona(t, l);
  std::vector<std::string_view> lineas;
  lineas.reserve(rangos.size());
  for (const TramoDePalabra& l : rangos) lineas.push_back(t.substr(l.inicio, l.fin - l.inicio));

  for (size_t i = 0; i < lineas.size();) {
    const std::string_view linea = lineas[i];
    size_t siguiente = i + 1;
    if (!es_linea_de_zona(linea)) {
      i = siguiente;
      continue;
    }
    const size_t largo = linea.size();
    bool marcada = false;
    const std::optional<size_t> j = linea_companera(lineas, i);
    if (j && lineas[*j].size() == largo) {
      if (largo == 30) {
        // A lone line, or a pair, of an identity card is too little to tell from noise:
        // only the three lines together are marked.
        if (const std::optional<size_t> k = linea_companera(lineas, *j)) {
          if (zona_de_tres_lineas(linea, lineas[*j], lineas[*k])) {
            const std::array<size_t, 3> grupo = {i, *j, *k};
            marcar_grupo(p, rangos, grupo);
            marcada = true;
            siguiente = *k + 1;
          }
        }
      } else if (zona_de_dos_lineas(linea, lineas[*j])) {
        const std::array<size_t, 2> grupo = {i, *j};
        marcar_grupo(p, rangos, grupo);
        marcada = true;
        siguiente = *j + 1;
      }
    }
    // Without a zone to belong to, a line of 36 or 44 still counts when it is a second
    // line with all its check digits right.
    if (!marcada && largo != 30 && segunda_linea_completa(linea))
      empujar(p, rangos[i].inicio, rangos[i].fin, categoria::kZlm);
    i = siguiente;
  }
}

void buscar_iban(PasadaDeLasReglas& p) {
  const std::string_view t = p.texto;
  // Whether an IBAN checks out depends on its characters alone, and a text that repeats one
  // is spared checking it again.
  std::string ultimo;
  bool ultimo_valido = false, con_ultimo = false;
  const auto valido = [&](std::string_view compacto) {
    if (!con_ultimo || compacto != ultimo) {
      ultimo.assign(compacto);
      ultimo_valido = iban_valido(compacto);
      con_ultimo = true;
    }
    return ultimo_valido;
  };
  char compacto[34];
  for (size_t i = 0; i + 4 <= t.size();) {
    // The third byte of an IBAN is a digit: no IBAN starts before the next digit but two. The
    // next two bytes are tried one at a time, as in a text dense in digits, and beyond them
    // the text up to that digit is passed over a block at a time, as in prose.
    if (!es_cifra_ascii(t[i + 2])) {
      size_t cifra = i + 3;
      if (cifra < t.size() && !es_cifra_ascii(t[cifra]) && ++cifra < t.size() && !es_cifra_ascii(t[cifra]))
        cifra = siguiente_cifra(t, cifra + 1);
      i = cifra - 2;
      continue;
    }
    // An IBAN opens with two letters, and the digit at i + 2 is neither: no IBAN starts at
    // i + 1 or i + 2 either, and the next start tried is i + 3.
    if (!es_letra_ascii(t[i]) || !es_letra_ascii(t[i + 1]) || !es_cifra_ascii(t[i + 3]) || alfanumerico_antes(t, i)) {
      i += 3;
      continue;
    }
    const std::optional<IbanEnElSitio> leido = leer_iban_en(t, i, compacto, p.ocr);
    if (!leido || !valido(std::string_view(compacto, leido->largo))) {
      i += 3;
      continue;
    }
    empujar(p, i, leido->fin, categoria::kIban);
    i = leido->fin;
  }
}

void buscar_importes_con_moneda(PasadaDeLasReglas& p) {
  const std::string_view t = p.texto;
  VecinosDelImporte vecinos(t);
  for (size_t i = 0; i < t.size();) {
    if (!puede_empezar_importe(t, i)) {
      ++i;
      continue;
    }
    const std::optional<size_t> numero = fin_del_numero(t, i);
    if (!numero) {
      ++i;
      continue;
    }
    const std::optional<size_t> delante = moneda_delante(t, i);
    const size_t e = saltar_magnitud(t, *numero);
    const std::optional<size_t> detras = moneda_detras(t, e);
    if (!delante && !detras) {
      i = *numero;
      continue;
    }
    const size_t inicio = delante.value_or(i);
    const size_t fin = detras.value_or(e);
    if (vecinos.limpios(inicio, fin)) empujar(p, inicio, fin, categoria::kImporte);
    i = fin;
  }
}

}  // namespace motor
