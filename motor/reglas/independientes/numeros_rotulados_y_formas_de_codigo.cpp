// The second word walk: five shapes that need no pack and, each in its own way, little
// context: a long number after a "number" label (Nº, Núm., Nro.), a product key in
// five-character groups, a mixed code on a line that carries a slashed date, a slashed
// number with two-digit hyphen groups, and a dotted date after the file-mark labels
// "Az." and "PK-Nr.". The first shape that takes a word pushes one span of categoria::kIdentificador at
// confidence 1 and the walk goes on with the next word, so a word gets at most one here.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/velo.h"
#include "motor/reglas/independientes/formas_de_codigo.h"
#include "motor/reglas/independientes/reconocedores_independientes.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/saltos_de_linea.h"

namespace motor {
namespace {

// The text's line feeds, asked of the pass on the first question: most texts hold no word
// that asks, and the pass keeps one table for every stage that does.
class SaltosAlPedirlos {
 public:
  explicit SaltosAlPedirlos(const PasadaDeLasReglas& pasada) noexcept : pasada_(pasada) {}
  const SaltosDeLinea& operator*() const { return pasada_.saltos_de_linea(); }

 private:
  const PasadaDeLasReglas& pasada_;
};

// The line part before p: from just after the last line feed before p (or the start).
std::string_view linea_antes(std::string_view texto, SaltosAlPedirlos& saltos, size_t p) {
  const size_t desde = (*saltos).inicio(p);
  return texto.substr(desde, p - desde);
}

// Back from p over the characters of `saltables` (and the no-break space when asked);
// none when the walk reaches the text start.
std::optional<size_t> atras_sobre(std::string_view texto, size_t p, std::string_view saltables, bool sin_corte) {
  while (p > 0) {
    size_t antes = 0;
    const char32_t c = leer_caracter_anterior(texto, p, &antes);
    const bool salta = (c < 0x80 && saltables.find(static_cast<char>(c)) != std::string_view::npos) ||
                       (sin_corte && c == 0xA0);
    if (!salta) return p;
    p = antes;
  }
  return std::nullopt;
}

// ---- A: a long number after a "number" label ----

// `con_barra` false when the word is known to hold no "/".
bool numero_para_rotulo(std::string_view w, bool con_barra) noexcept {
  if (w.size() >= 7 && !hay_no_digito(w)) return true;
  if (!con_barra) return false;
  const size_t barra = w.find('/');
  if (barra == std::string_view::npos || barra < 5 || barra + 1 >= w.size()) return false;
  return !hay_no_digito(w.substr(0, barra)) && !hay_no_digito(w.substr(barra + 1)) && w.size() - 1 >= 8;
}

bool caracter_de_rotulo(char32_t c) noexcept {
  return es_letra(c) || es_digito(c) || es_marca(c) || c == U'.' || c == U'\u00B0';
}

bool tras_rotulo_de_numero(std::string_view texto, SaltosAlPedirlos& saltos, size_t s) {
  const auto q = atras_sobre(texto, s, " \t:", true);
  if (!q) return false;
  const std::string_view linea = linea_antes(texto, saltos, *q);
  if (linea.empty()) return false;
  size_t antes = 0;
  const char32_t ultimo = leer_caracter_anterior(linea, linea.size(), &antes);
  if (ultimo == U'$' || ultimo == U'\u00A3' || ultimo == U'\u20AC') return false;

  // Every label that counts folds to at most four characters besides its dots and marks,
  // so the run back stops at a fifth one: a row of glued numbers is not read to its start.
  size_t inicio = linea.size(), contados = 0;
  while (inicio > 0) {
    const char32_t c = leer_caracter_anterior(linea, inicio, &antes);
    if (!caracter_de_rotulo(c)) break;
    if (c != U'.' && !es_marca(c) && ++contados > 4) return false;
    inicio = antes;
  }
  if (inicio == linea.size()) return false;
  std::string rotulo;
  for (size_t k = inicio; k < linea.size();) {
    const char32_t c = leer_caracter(linea, k, &k);
    if (c != U'.' && !es_marca(c)) anadir_utf8(rotulo, plegar_caracter(c));
  }
  if (rotulo != "n\u00BA" && rotulo != "num" && rotulo != "nro" && rotulo != "nros") return false;

  // The words just before the label tell an article of a law, a page or a telephone
  // line from an identifier. Up to four words, nearest first, each folded on its own: a
  // word is a run of characters that fold to letters or digits, combining marks left out,
  // so the walk reads only as far back as those words and not the whole line.
  const std::string_view previo = linea.substr(0, inicio);
  size_t cuantos = 0, fin_de_palabra = 0;
  bool en_palabra = false;
  const auto excluida = [&](size_t desde) {
    ++cuantos;
    const std::string palabra = plegar_por_caracteres(previo.substr(desde, fin_de_palabra - desde));
    return buscar_en_lista_velada(datos::exclusiones_antes_de_numero, palabra).has_value();
  };
  for (size_t pos = previo.size(); pos > 0 && cuantos < 4; pos = antes) {
    const char32_t c = leer_caracter_anterior(previo, pos, &antes);
    if (es_marca(c)) continue;
    const char32_t plegado = plegar_caracter(c);
    if (es_letra(plegado) || es_digito(plegado)) {
      if (!en_palabra) fin_de_palabra = pos;
      en_palabra = true;
    } else if (en_palabra) {
      en_palabra = false;
      if (excluida(pos)) return false;
    }
  }
  return !(en_palabra && cuantos < 4 && excluida(0));
}

// ---- B: a product key ----

bool clave_de_producto(std::string_view w) noexcept {
  if (w.size() < 29 || w.size() > 71) return false;
  size_t grupos = 0, cifras = 0, mayusculas = 0, desde = 0;
  for (size_t k = 0; k <= w.size(); ++k) {
    if (k < w.size() && w[k] != '-') continue;
    if (k - desde != 5) return false;
    for (size_t j = desde; j < k; ++j) {
      if (es_cifra_ascii(w[j])) ++cifras;
      else if (es_mayuscula_ascii(w[j])) ++mayusculas;
      else return false;
    }
    ++grupos;
    desde = k + 1;
  }
  return grupos >= 5 && cifras >= 1 && mayusculas >= 5;
}

// ---- C: a mixed code on a line with a slashed date ----

bool codigo_mixto(std::string_view w) noexcept {
  if (w.size() < 10 || w.size() > 16) return false;
  size_t cifras = 0, cambios = 0;
  for (size_t k = 0; k < w.size(); ++k) {
    if (!es_cifra_ascii(w[k]) && !es_mayuscula_ascii(w[k])) return false;
    cifras += es_cifra_ascii(w[k]);
    if (k > 0 && es_cifra_ascii(w[k]) != es_cifra_ascii(w[k - 1])) ++cambios;
  }
  return cifras >= 3 && w.size() - cifras >= 3 && cambios >= 4;
}

// Whether the line part before a code or the one after it holds a slashed date. A long line
// of codes would read its whole line again for each of them; instead the line is read once,
// when its first code asks, for the first and the last piece between white space that holds
// a date. A piece wholly on one side answers for itself; the piece the code sits in is cut
// at the code, and a date needs at most ten bytes from its first digit to its last, so the
// cut piece is judged from its own first and last digits and the digits next to the cut.
// The codes ask in text order, so the cut pieces are found by a cursor that goes once along
// the line, and the digits next to a cut are looked for from the cut: every code holds
// digits of its own, so no byte is read for more than two cuts. Nothing is kept per piece:
// a record of every piece of a long line cost more to write than all the questions.
class FechasDeLaLinea {
 public:
  FechasDeLaLinea(std::string_view texto, SaltosAlPedirlos& saltos) noexcept : texto_(texto), saltos_(saltos) {}

  // The code at [s, e), which holds no white space.
  bool antes_o_despues(size_t s, size_t e) {
    leer_la_linea_de(s);
    return fecha_antes(s) || fecha_despues(e);
  }

 private:
  static constexpr size_t kNinguna = static_cast<size_t>(-1);

  struct Trozo {
    size_t inicio, fin;                  // in the text
    size_t primera_cifra, ultima_cifra;  // kNinguna when the piece holds no digit
  };

  void leer_la_linea_de(size_t s) {
    const size_t inicio = (*saltos_).inicio(s);
    if (leida_ && inicio == inicio_) return;
    leida_ = true;
    inicio_ = inicio;
    linea_ = texto_.substr(inicio, (*saltos_).fin(s) - inicio);
    primer_fin_de_fecha_ = kNinguna;
    ultimo_inicio_de_fecha_ = kNinguna;
    por_trozos_sin_blancos(linea_, [&](size_t a, size_t b) {
      // A slashed date takes eight bytes at least, two of them slashes: most pieces of a
      // line are turned down on their length or their lack of a slash.
      const std::string_view trozo = linea_.substr(a, b - a);
      if (trozo.size() < 8 || trozo.find('/') == std::string_view::npos || !fecha_con_barras_en_el_trozo(trozo)) return;
      if (primer_fin_de_fecha_ == kNinguna) primer_fin_de_fecha_ = inicio + b;
      ultimo_inicio_de_fecha_ = inicio + a;
    });
    volver_al_principio();
  }

  void volver_al_principio() noexcept {
    cursor_ = 0;
    hay_trozo_ = false;
    consultado_ = 0;
  }

  // The piece after the cursor, read with its digits; false at the line's end. White space
  // as `por_trozos_sin_blancos` reads it.
  bool siguiente_trozo() {
    size_t p = cursor_, sig = 0;
    while (p < linea_.size() && es_espacio(leer_caracter(linea_, p, &sig))) p = sig;
    if (p >= linea_.size()) {
      cursor_ = linea_.size();
      hay_trozo_ = false;
      return false;
    }
    trozo_ = {inicio_ + p, 0, kNinguna, kNinguna};
    while (p < linea_.size() && !es_espacio(leer_caracter(linea_, p, &sig))) {
      if (es_cifra_ascii(linea_[p])) {
        if (trozo_.primera_cifra == kNinguna) trozo_.primera_cifra = inicio_ + p;
        trozo_.ultima_cifra = inicio_ + p;
      }
      p = sig;
    }
    trozo_.fin = inicio_ + p;
    cursor_ = p;
    hay_trozo_ = true;
    return true;
  }

  // The piece that holds the bytes on both sides of p, if any. A question behind the last
  // one reads the line's pieces again from its start.
  const Trozo* trozo_partido_en(size_t p) {
    if (p < consultado_) volver_al_principio();
    consultado_ = p;
    while (!hay_trozo_ || trozo_.fin <= p)
      if (!siguiente_trozo()) return nullptr;
    return trozo_.inicio < p && p < trozo_.fin ? &trozo_ : nullptr;
  }

  // The digits from `primera` to `ultima` (both included) read as a slashed date.
  bool fecha_entre(size_t primera, size_t ultima) const noexcept {
    if (primera == kNinguna || ultima == kNinguna || primera > ultima || ultima - primera >= 10) return false;
    return fecha_con_barras_en_el_trozo(texto_.substr(primera, ultima - primera + 1));
  }

  bool fecha_antes(size_t s) {
    if (primer_fin_de_fecha_ != kNinguna && primer_fin_de_fecha_ <= s) return true;
    const Trozo* t = trozo_partido_en(s);
    if (t == nullptr) return false;
    const size_t primera = t->primera_cifra;
    if (primera == kNinguna || primera >= s) return false;
    // The last digit before s: the piece's first one at the farthest.
    size_t ultima = s - 1;
    while (!es_cifra_ascii(texto_[ultima])) --ultima;
    return fecha_entre(primera, ultima);
  }

  bool fecha_despues(size_t e) {
    if (ultimo_inicio_de_fecha_ != kNinguna && ultimo_inicio_de_fecha_ >= e) return true;
    const Trozo* t = trozo_partido_en(e);
    if (t == nullptr) return false;
    const size_t ultima = t->ultima_cifra;
    if (ultima == kNinguna || ultima < e) return false;
    // The first digit at or after e: the piece's last one at the farthest.
    size_t primera = e;
    while (!es_cifra_ascii(texto_[primera])) ++primera;
    return fecha_entre(primera, ultima);
  }

  std::string_view texto_;
  SaltosAlPedirlos& saltos_;
  bool leida_ = false;
  size_t inicio_ = 0;
  std::string_view linea_;
  size_t primer_fin_de_fecha_ = kNinguna, ultimo_inicio_de_fecha_ = kNinguna;
  // The cursor over the line's pieces: where the next one is looked for (in the line), the
  // piece it last read, and the last position asked about (in the text).
  size_t cursor_ = 0;
  bool hay_trozo_ = false;
  Trozo trozo_{};
  size_t consultado_ = 0;
};

// ---- D: a slashed number with two-digit hyphen groups ----

bool numero_con_barra_y_grupos(std::string_view w) noexcept {
  const size_t barra = w.find('/');
  if (barra == std::string_view::npos || barra < 3 || barra > 5 || hay_no_digito(w.substr(0, barra))) return false;
  std::string_view resto = w.substr(barra + 1);
  if (!resto.empty() && resto.back() == '-') resto.remove_suffix(1);
  if (resto.find('-') == std::string_view::npos) return false;
  size_t largos[5], grupos = 0, desde = 0;
  for (size_t k = 0; k <= resto.size(); ++k) {
    if (k < resto.size() && resto[k] != '-') continue;
    const std::string_view g = resto.substr(desde, k - desde);
    if (grupos == 4 || g.empty() || hay_no_digito(g)) return false;
    largos[grupos++] = g.size();
    desde = k + 1;
  }
  if (largos[0] != 2 || largos[1] != 2 || largos[2] != 2) return false;
  return grupos == 3 || (grupos == 4 && largos[3] <= 2);
}

// ---- E: a dotted date after a file-mark label ----

bool fecha_con_puntos(std::string_view w) noexcept {
  const size_t a = w.find('.');
  if (a == std::string_view::npos) return false;
  const size_t b = w.find('.', a + 1);
  if (b == std::string_view::npos || w.find('.', b + 1) != std::string_view::npos) return false;
  const std::string_view d = w.substr(0, a), m = w.substr(a + 1, b - a - 1), y = w.substr(b + 1);
  return d.size() >= 1 && d.size() <= 2 && m.size() >= 1 && m.size() <= 2 && y.size() == 4 && !hay_no_digito(d) &&
         !hay_no_digito(m) && !hay_no_digito(y);
}

bool solo_blancos(std::string_view s) {
  for (size_t k = 0; k < s.size();)
    if (!es_espacio(leer_caracter(s, k, &k))) return false;
  return true;
}

// Whether the line part before q holds only white space. Its last character is never a
// space, a tab or a colon (the walk back passed those), so that character alone answers for
// almost every line, and the line is read through only when it is white space.
bool solo_blancos_al_final(std::string_view linea) {
  const auto ultimo = static_cast<unsigned char>(linea.back());
  if (ultimo < 0x80 && !es_espacio(ultimo)) return false;
  return solo_blancos(linea);
}

bool tras_rotulo_de_expediente(std::string_view texto, SaltosAlPedirlos& saltos, size_t s) {
  const auto q = atras_sobre(texto, s, " \t:", false);
  if (!q) return false;
  std::string_view linea = linea_antes(texto, saltos, *q);
  if (linea.empty() || solo_blancos_al_final(linea)) {
    // The label may stand alone on the line above the date.
    const std::string_view antes = recortar_al_final(texto.substr(0, *q), "\n \t:");
    linea = linea_antes(antes, saltos, antes.size());
    if (linea.empty()) return false;
  }
  linea = recortar_al_final(linea, " .:");
  if (linea.empty()) return false;
  // Every accepted ending fits in the last nine bytes: only those are lower-cased.
  const size_t cola = std::min<size_t>(linea.size(), 9);
  char r[9];
  for (size_t k = 0; k < cola; ++k) {
    const char c = linea[linea.size() - cola + k];
    r[k] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
  }
  const std::string_view t(r, cola);
  return (linea.size() == 2 && t == "az") || t.ends_with(" az") || t.ends_with("\taz") || t.ends_with("pk-nr") ||
         t.ends_with("pk nr") || t.ends_with("pk-nummer");
}

// How far the date's span reaches into what follows it: to the last digit before a line
// feed, the 71st byte or a character that does not belong ("01.02.1990 - 1234", "-X-").
size_t extension_tras_fecha(std::string_view texto, size_t e) {
  size_t x = 0;
  for (size_t k = e; k < texto.size();) {
    const size_t desplazamiento = k - e;
    size_t sig = 0;
    const char32_t c = leer_caracter(texto, k, &sig);
    if (c == U'\n' || desplazamiento >= 71) break;
    const bool permitido = (c >= U'0' && c <= U'9') || c == U'\t' || c == U' ' || c == U'-' || c == U'.' ||
                           c == U'/' || c == U'\u00AD';
    const bool mayuscula_entre_guiones =
        desplazamiento > 0 && c >= U'A' && c <= U'Z' && texto[k - 1] == '-' && sig < texto.size() && texto[sig] == '-';
    if (!permitido && !mayuscula_entre_guiones) break;
    if (c >= U'0' && c <= U'9') x = sig - e;
    k = sig;
  }
  return x;
}

}  // namespace

void numeros_rotulados_y_formas_de_codigo(PasadaDeLasReglas& pasada) {
  const std::string_view texto = pasada.texto;
  SaltosAlPedirlos saltos(pasada);
  FechasDeLaLinea fechas(texto, saltos);
  // Every shape below holds an ASCII digit, and digits alone are one only from seven bytes
  // on (the labelled number; the others want capitals, a slash or a dot): the run's word
  // shapes, when it made them, turn the other words, and the groups of a run of numbers,
  // away unread.
  const size_t n = pasada.palabras.size();
  const bool con_formas = pasada.formas.size() == n;
  const FormaDePalabra* const formas = con_formas ? pasada.formas.data() : nullptr;
  const auto puede_serlo = [](const FormaDePalabra& f) {
    return forma_con_cifra(f) && !(forma_solo_de_cifras(f) && f.largo < 7);
  };
  for (size_t i = 0; i < n; ++i) {
    if (formas != nullptr && (i = pasada::siguiente_forma(formas, i, n, puede_serlo)) == n) break;
    const size_t s = pasada.palabras[i].inicio, e = pasada.palabras[i].fin;
    const std::string_view w = texto.substr(s, e - s);
    if (w.empty() || !((w[0] >= '0' && w[0] <= '9') || (w[0] >= 'A' && w[0] <= 'Z') || (w[0] >= 'a' && w[0] <= 'z')))
      continue;
    // The slash and the dot the shapes below need are in the word's shape: most words are
    // not searched for them.
    const uint16_t rasgos = con_formas ? pasada.formas[i].rasgos : uint16_t{0xFFFF};
    const bool con_barra = (rasgos & kRasgoBarra) != 0;
    size_t fin = 0;
    // A long number of digits alone, and a mixed code of capitals and digits alone, are told
    // by the shape before their bytes are read.
    const bool solo_cifras = con_formas && forma_solo_de_cifras(pasada.formas[i]);
    // A mixed code holds three digits and three capitals at least: a long number of digits,
    // and most codes of capitals, are told by the counts of their shape.
    const bool de_mayusculas_y_cifras =
        !con_formas || ((rasgos & kRasgosDeLosBytes & ~(kRasgoMayuscula | kRasgoCifra)) == 0 &&
                        pasada.formas[i].cifras >= 3 && pasada.formas[i].largo >= pasada.formas[i].cifras + 3u);
    if (((solo_cifras && w.size() >= 7) || (!solo_cifras && numero_para_rotulo(w, con_barra))) &&
        tras_rotulo_de_numero(texto, saltos, s))
      fin = e;
    else if (clave_de_producto(w)) fin = e;
    else if (de_mayusculas_y_cifras && codigo_mixto(w) && fechas.antes_o_despues(s, e)) fin = e;
    else if (con_barra && (rasgos & kRasgoGuion) != 0 && numero_con_barra_y_grupos(w)) fin = e;
    else if ((rasgos & kRasgoPunto) != 0 && fecha_con_puntos(w) && tras_rotulo_de_expediente(texto, saltos, s))
      fin = e + extension_tras_fecha(texto, e);
    if (fin != 0) pasada.tramos.push_back({s, fin, categoria::kIdentificador, 1, 0});
  }
}

}  // namespace motor
