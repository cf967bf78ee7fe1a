#include "motor/reglas/reconocedores/alias_del_documento.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "motor/comun/hash.h"
#include "motor/comun/utf8.h"
#include "motor/datos/codigos_de_categoria.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/mapa_abierto.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion.h"
#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/reglas/reconocedores/palabras_de_nombre.h"
#include "motor/reglas/reconocedores/plegada_recortada.h"
#include "motor/texto/bytes_iguales.h"
#include "motor/texto/huellas.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/letras_ascii.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {

namespace {

using categoria::kPersona;
using categoria::kOrganizacion;
constexpr size_t kVentanaTrasElTramo = 400;
constexpr size_t kLineaAntesDelTramo = 120;
constexpr size_t kInteriorDelParentesis = 200;
constexpr size_t kComillaDelAliasIntroducido = 120;

bool letra(char32_t c) noexcept { return es_letra(c); }
bool mayuscula(char32_t c) noexcept { return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && es_caracter_mayuscula(c)); }
bool espacio_o_nbsp(char32_t c) noexcept { return c == U' ' || c == 0xA0; }

char32_t primer_caracter(std::string_view t) noexcept {
  if (t.empty()) return 0;
  size_t s;
  return leer_caracter(t, 0, &s);
}

size_t retroceder_a_frontera(std::string_view t, size_t p) noexcept {
  while (p > 0 && p < t.size() && !es_frontera_de_caracter(t, p)) --p;
  return p;
}

size_t avanzar_a_frontera(std::string_view t, size_t p) noexcept {
  while (p < t.size() && !es_frontera_de_caracter(t, p)) ++p;
  return p;
}

bool en_lista(const ListaVelada& lista, std::string_view palabra) noexcept {
  return buscar_plegado_en_lista_velada(lista, palabra);
}

// Whether a word of ASCII letters and digits (`alfanumerica`), which the word tables and the
// keys' table read as its small letters byte for byte, may be in a fingerprint table whose
// entries' lengths and first bytes `r` holds; any other word may.
bool plegada_posible(const ResumenDeHuellas& r, std::string_view palabra, bool alfanumerica) noexcept {
  return !alfanumerica || r.puede(palabra.size(), static_cast<unsigned char>(a_minuscula_ascii(palabra[0])));
}

bool es_comun(std::string_view palabra) noexcept {
  return es_palabra_comun_indexada(palabra).has_value() || es_palabra_comun(palabra);
}

std::string plegada_recortada(std::string_view w) {
  // Most words fit a buffer on the stack: folded and trimmed there, they are copied once.
  char corta[64];
  if (const std::optional<std::string_view> r = plegar_a_palabras_recortado_en(w, corta)) return std::string(*r);
  // Most folded words have no spaces to trim: they are returned as made, not copied again.
  std::string plegada = plegar_a_palabras(w);
  const std::string_view recortada = recortar_espacios(plegada);
  if (recortada.size() == plegada.size()) return plegada;
  return std::string(recortada);
}

std::string en_minusculas(std::string_view w) { return minusculas_completas(w); }

std::string entre_parentesis(std::string_view w) {
  std::string r;
  r.reserve(w.size() + 2);
  r.push_back('(');
  r.append(w);
  r.push_back(')');
  return r;
}

std::string unir_con_espacio(std::string_view a, std::string_view b) {
  std::string r;
  r.reserve(a.size() + b.size() + 1);
  r.append(a);
  r.push_back(' ');
  r.append(b);
  return r;
}

// The letters of `sigla` after its first must follow, in order, among `letras` after the
// first place, which must equal the first letter.
bool letras_en_orden(std::span<const char32_t> sigla, std::span<const char32_t> letras) noexcept {
  if (sigla.empty() || letras.empty() || sigla[0] != letras[0]) return false;
  size_t j = 1;
  for (size_t i = 1; i < sigla.size(); ++i) {
    while (j < letras.size() && letras[j] != sigla[i]) ++j;
    if (j == letras.size()) return false;
    ++j;
  }
  return true;
}

constexpr std::array<std::string_view, 16> kArticulosDelAliasA = {"a", "o", "el", "la", "le", "il", "lo", "os",
                                                                   "as", "the", "los", "las", "les", "der", "die", "das"};
constexpr std::array<std::string_view, 19> kArticulosAnteAlias = {"a",  "o",   "la",  "el",  "as",  "os",  "le",
                                                                   "il", "lo",  "las", "los", "the", "les", "die",
                                                                   "der", "das", "una", "uma", "une"};

template <size_t N>
bool es_uno_de(const std::array<std::string_view, N>& lista, std::string_view w) noexcept {
  return std::find(lista.begin(), lista.end(), w) != lista.end();
}

// ---- Quote pairs ----

char32_t cierre_de_comilla(char32_t c, bool con_apostrofo) noexcept {
  switch (c) {
    case U'"': return U'"';
    case U'\'': return con_apostrofo ? U'\'' : 0;
    case 0xAB: return 0xBB;
    case 0xBB: return 0xAB;
    case 0x2018: return 0x2019;
    case 0x201A: return 0x2018;
    case 0x201C: return 0x201D;
    case 0x201E: return 0x201C;
    case 0x203A: return 0x2039;
    default: return 0;
  }
}

// ---- One span's reading ----

struct Lectura {
  std::string_view texto;      // the whole text
  std::string_view tramo;      // the span's text
  std::string_view ventana;    // the window after the span
  std::string_view linea;      // the line before the span
  std::vector<std::string> claves;  // the span word keys
};

bool es_clave_del_tramo(const Lectura& l, std::string_view clave) noexcept {
  return std::find(l.claves.begin(), l.claves.end(), clave) != l.claves.end();
}

std::string clave_de_palabra(std::string_view w) { return texto_plegado_por_palabras(recortar_no_alfanumericos(w)); }

bool en_tablas_comunes(std::string_view w) noexcept {
  return es_palabra_comun(w) || es_palabra_comun_indexada(w).has_value();
}

// ---- Defined names ----

struct AliasHallado {
  std::string texto;
  bool articulo = false;
  bool entre_parentesis = false;
};

std::optional<AliasHallado> alias_entre_parentesis(const Lectura& l) {
  const size_t abre = l.ventana.find('(');
  if (abre == std::string_view::npos) return std::nullopt;
  std::string_view dentro = l.ventana.substr(abre + 1);
  const size_t cierra = dentro.find(')');
  if (cierra != std::string_view::npos) dentro = dentro.substr(0, cierra);
  if (dentro.size() > kInteriorDelParentesis)
    dentro = dentro.substr(0, retroceder_a_frontera(dentro, kInteriorDelParentesis));
  std::optional<TextoEntreComillas> c = primer_texto_entre_comillas(dentro);
  if (!c) return std::nullopt;
  AliasHallado a{std::string(recortar_espacios(c->texto)), false, true};
  const std::vector<std::string_view> antes = trozos_sin_blancos(dentro.substr(0, c->posicion));
  if (!antes.empty()) a.articulo = es_uno_de(kArticulosDelAliasA, en_minusculas(antes.back()));
  return a;
}

// The first byte from `i` on, below `tope`, that is past ASCII or an ASCII quote ('"', and
// '\'' when `con_apostrofo`): eight bytes are told at once, since windows mostly hold none.
size_t hasta_posible_comilla(std::string_view texto, size_t i, size_t tope, bool con_apostrofo) noexcept {
  constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
  const auto con_cero = [](uint64_t v) { return (v - kUnos) & ~v & kAltos; };
  while (tope - i >= 8) {
    uint64_t x;
    std::memcpy(&x, texto.data() + i, sizeof x);
    uint64_t m = (x & kAltos) | con_cero(x ^ (kUnos * '"'));
    if (con_apostrofo) m |= con_cero(x ^ (kUnos * '\''));
    if (m != 0) break;
    i += 8;
  }
  while (i < tope) {
    const auto b = static_cast<unsigned char>(texto[i]);
    if (b >= 0x80 || b == '"' || (con_apostrofo && b == '\'')) break;
    ++i;
  }
  return i;
}

// Whether some opening quote starts at or before byte `limite`.
bool abre_comilla_hasta(std::string_view texto, size_t limite) noexcept {
  // The only ASCII quotes are '"' and '\'': other ASCII bytes are passed over, and only the
  // bytes that may start another quote are decoded.
  const size_t tope = std::min(texto.size(), limite + 1);
  for (size_t i = 0; i < tope;) {
    i = hasta_posible_comilla(texto, i, tope, true);
    if (i >= tope) break;
    if (const auto b = static_cast<unsigned char>(texto[i]); b < 0x80) return true;
    size_t s;
    if (cierre_de_comilla(leer_caracter(texto, i, &s), true) != 0) return true;
    i = s;
  }
  return false;
}

std::optional<AliasHallado> alias_introducido(const Lectura& l) {
  // Only a first quote within reach of the span counts: a window without one there is not
  // read to its end.
  if (!abre_comilla_hasta(l.ventana, kComillaDelAliasIntroducido)) return std::nullopt;
  std::optional<TextoEntreComillas> c = primer_texto_entre_comillas(l.ventana);
  if (!c || c->posicion > kComillaDelAliasIntroducido) return std::nullopt;
  const std::string_view antes = l.ventana.substr(0, c->posicion);
  const std::vector<std::string_view> palabras = trozos_sin_blancos(antes);
  const size_t n = palabras.size();
  auto w = [&](size_t k) { return k <= n ? en_minusculas(palabras[n - k]) : std::string(); };
  const std::string w1 = w(1), w2 = w(2), w3 = w(3);
  const bool como = n >= 3 && igual_tras_recortar("como", w1) && igual_tras_recortar("que", w3);
  const bool como_opera =
      n >= 2 && igual_tras_recortar("as", w1) && (igual_tras_recortar("trading", w2) || igual_tras_recortar("operating", w2));
  if (!como && !como_opera && !termina_en_frase_de_alias(antes)) return std::nullopt;
  return AliasHallado{std::string(recortar_espacios(c->texto)), false, false};
}

bool alias_atado_al_nombre(const Lectura& l, const AliasHallado& a) {
  const std::vector<std::string_view> palabras = trozos_sin_blancos(a.texto);
  if (palabras.empty() || palabras.size() > 4) return false;
  for (std::string_view w : palabras)
    if (es_palabra_generica_de_alias(recortar_no_alfanumericos(w))) return false;
  if (a.entre_parentesis) {
    const size_t palabras_del_tramo = trozos_sin_blancos(l.tramo).size();
    if (palabras.size() >= palabras_del_tramo) return false;
    for (std::string_view w : palabras)
      if (!es_clave_del_tramo(l, clave_de_palabra(w))) return false;
  } else {
    bool atada = false;
    for (std::string_view w : palabras) {
      const std::string_view limpia = recortar_no_alfanumericos(w);
      if (es_clave_del_tramo(l, clave_de_palabra(w)) && !en_tablas_comunes(limpia)) atada = true;
    }
    if (!atada) return false;
  }
  for (std::string_view w : palabras)
    if (!mayuscula(primer_caracter(w))) return false;
  if (a.articulo && !l.claves.empty()) {
    bool con_la_primera = false;
    for (std::string_view w : palabras) con_la_primera = con_la_primera || clave_de_palabra(w) == l.claves.front();
    if (!con_la_primera) return false;
  }
  if (palabras.size() == 1) {
    size_t alfanumericos = 0;
    for (size_t i = 0; i < a.texto.size();) alfanumericos += es_letra_o_cifra(leer_caracter(a.texto, i, &i));
    if (alfanumericos < 5 || es_palabra_comun(a.texto)) return false;
  }
  return true;
}

// Whether a byte of some kind lies in a range of the text, for ranges asked mostly in text
// order: a stretch of a few windows is searched once and the first such byte in it kept, so a
// run of spans without one costs one search, and no search goes past the stretch.
template <typename Buscar>
class ByteEnElTexto {
 public:
  ByteEnElTexto(std::string_view texto, Buscar buscar) : texto_(texto), buscar_(buscar) {}
  bool hay(size_t desde, size_t hasta) {
    if (desde >= hasta) return false;
    if (desde < desde_ || hasta > hasta_ || hallado_ < desde) {
      desde_ = desde;
      hasta_ = std::min(texto_.size(), std::max(hasta, desde + kTramoBuscado));
      hallado_ = buscar_(texto_, desde_, hasta_);
    }
    return hallado_ < hasta;
  }

 private:
  static constexpr size_t kTramoBuscado = 2 * kVentanaTrasElTramo;
  std::string_view texto_;
  Buscar buscar_;
  size_t desde_ = 0, hasta_ = 0, hallado_ = 0;
};

// The first '(' in a range, or its end.
struct BuscarParentesis {
  size_t operator()(std::string_view x, size_t desde, size_t hasta) const noexcept {
    const void* p = std::memchr(x.data() + desde, '(', hasta - desde);
    return p == nullptr ? hasta : static_cast<size_t>(static_cast<const char*>(p) - x.data());
  }
};
// The first character in a range that opens a quote, apostrophe included, or the range's end:
// `abre_comilla_hasta` for a range of the whole text.
struct BuscarComilla {
  size_t operator()(std::string_view x, size_t desde, size_t hasta) const noexcept {
    for (size_t i = desde; i < hasta;) {
      i = hasta_posible_comilla(x, i, hasta, true);
      if (i >= hasta) break;
      if (static_cast<unsigned char>(x[i]) < 0x80) return i;
      size_t s;
      if (cierre_de_comilla(leer_caracter(x, i, &s), true) != 0) return i;
      i = s;
    }
    return hasta;
  }
};
using ComillasDelTexto = ByteEnElTexto<BuscarComilla>;

// ---- Capitalised alias ----

std::optional<std::string> alias_en_mayusculas(IndiceDelDocumento& indice, std::string_view desde,
                                               ComillasDelTexto& comillas) {
  size_t i = 0;
  if (desde.size() >= 2 && desde[0] == '.' && (desde[1] == ' ' || desde[1] == ',')) i = 1;
  const size_t tras_el_punto = i;
  const size_t antes_de_pasar = i;
  while (i < desde.size()) {
    size_t s;
    const char32_t c = leer_caracter(desde, i, &s);
    if (c != U',' && !espacio_o_nbsp(c)) break;
    i = s;
  }
  if (i - antes_de_pasar >= 4 || (i < desde.size() && desde[i] == '\n')) return std::nullopt;
  if (i >= desde.size()) return std::nullopt;
  if (desde[i] != '(') {
    // A clause between the name and its bracket: ", a company incorporated in Spain (“AH”)".
    std::string_view resto = desde.substr(tras_el_punto);
    size_t r = 0;
    while (r < resto.size() && es_espacio(static_cast<unsigned char>(resto[r]))) ++r;
    const bool coma = r < resto.size() && resto[r] == ',';
    size_t k = r;
    while (k < resto.size() && (resto[k] == ',' || resto[k] == ' ')) ++k;
    // The article after the comma matters only when there is a comma: it is read then.
    const auto indefinido = [&] {
      std::string seis;
      for (size_t p = k, n = 0; p < resto.size() && n < 6; ++n)
        anadir_utf8(seis, plegar_caracter(leer_caracter(resto, p, &p)));
      seis = en_minusculas(seis);
      static constexpr std::array<std::string_view, 9> kIndefinidos = {"a ", "an ", "um ", "un ", "una ",
                                                                         "uma ", "une ", "eine ", "ein "};
      bool es = false;
      for (std::string_view a : kIndefinidos) es = es || seis.starts_with(a);
      return es;
    };
    size_t abre = std::string_view::npos;
    if (coma && indefinido()) {
      const std::string_view tramo = resto.substr(k, 100);
      const size_t p = tramo.find_first_of("(\n.;");
      if (p != std::string_view::npos && tramo[p] == '(') abre = tras_el_punto + k + p;
    } else {
      const bool raya = coma || resto.substr(r).starts_with("-") || resto.substr(r).starts_with("\u2013") ||
                        resto.substr(r).starts_with("\u2014");
      if (raya) {
        const std::string_view tramo = resto.substr(r, 200);
        const size_t p = tramo.find('(');
        if (p != std::string_view::npos) {
          const std::string_view previo = tramo.substr(0, p);
          std::string_view dentro = recortar_espacios(tramo.substr(p + 1));
          const char32_t q = primer_caracter(dentro);
          const bool comilla = q == U'"' || q == 0x201C || q == 0xAB || q == 0x201E || q == 0xBB;
          if (comilla && previo.find(". ") == std::string_view::npos && previo.find(';') == std::string_view::npos)
            abre = tras_el_punto + r + p;
        }
      }
    }
    if (abre == std::string_view::npos) {
      i = std::string_view::npos;
    } else {
      i = abre;
    }
  }
  std::string_view contenido;
  bool parentesis = false;
  if (i != std::string_view::npos && i < desde.size() && desde[i] == '(') {
    const size_t cierra = desde.find(')', i + 1);
    if (cierra == std::string_view::npos) return std::nullopt;
    contenido = desde.substr(i + 1, cierra - i - 1);
    parentesis = true;
  } else {
    const size_t base = i == std::string_view::npos ? tras_el_punto : i;
    contenido = desde.substr(base, std::min<size_t>(120, desde.size() - base));
    contenido = contenido.substr(0, retroceder_a_frontera(contenido, contenido.size()));
    // Without a bracket only a quoted alias counts: most texts after a name open no quote.
    const size_t en = static_cast<size_t>(contenido.data() - indice.texto().data());
    if (!comillas.hay(en, en + contenido.size())) return std::nullopt;
  }
  std::string candidato;
  std::optional<TextoEntreComillas> c = primer_texto_entre_comillas(contenido, false);
  if (c) {
    const std::string_view antes = contenido.substr(0, c->posicion);
    if (!(parentesis && recortar_espacios(antes).empty()) && !termina_en_frase_de_alias(antes)) return std::nullopt;
    candidato = std::move(c->texto);
  } else {
    if (!parentesis) return std::nullopt;
    const std::string plegado = en_minusculas(plegar_texto_simple(contenido));
    const std::string_view sin_blancos = recortar_espacios(plegado);
    size_t mas_larga = 0;
    alguna_entrada_velada(datos::frases_de_alias, [&](std::string_view e) {
      if (!e.empty() && sin_blancos.starts_with(e)) mas_larga = std::max(mas_larga, contar_caracteres(e));
      return false;
    });
    if (mas_larga == 0) return std::nullopt;
    std::string_view resto = recortar_espacios(contenido);
    size_t p = 0;
    for (size_t n = 0; n < mas_larga && p < resto.size(); ++n) leer_caracter(resto, p, &p);
    while (p < resto.size()) {
      size_t s;
      const char32_t d = leer_caracter(resto, p, &s);
      if (!es_espacio(d) && d != U':' && d != U',') break;
      p = s;
    }
    resto = resto.substr(p);
    if (contar_caracteres(resto) >= 11 || contiene_espacio_blanco(resto)) return std::nullopt;
    candidato = std::string(resto);
  }
  const std::string_view limpio = recortar_espacios(candidato);
  const size_t n = contar_caracteres(limpio);
  if (n < 2 || n > 10) return std::nullopt;
  size_t letras = 0;
  for (size_t p = 0; p < limpio.size();) {
    const char32_t d = leer_caracter(limpio, p, &p);
    if (!mayuscula(d) && !(d >= U'0' && d <= U'9') && d != U'-' && d != U'&') return std::nullopt;
    letras += letra(d);
  }
  if (letras < 3 || palabra_ordinaria_del_texto(indice, limpio)) return std::nullopt;
  return std::string(limpio);
}

// ---- The rules of an organisation span ----

// Whether a cleaned word of a span names an organisation (the first word may be a German
// body's name too).
bool palabra_de_organizacion(std::string_view w, bool primera) {
  // Most words are in neither list: a word of ASCII letters and digits is turned away by the
  // lists' entry lengths by first two bytes before it is folded. Both tables are asked first,
  // and the word's bytes read once, only when neither lets it by.
  const size_t n = w.size();
  if (n < 2 || pares_de_la_lista<datos::palabras_de_organizacion>().posible(w[0], w[1], n) ||
      pares_de_la_lista<datos::cabezas_de_organismo>().posible(w[0], w[1], n) ||
      !std::all_of(w.begin(), w.end(), [](char b) { return es_alfanumerico_ascii(static_cast<unsigned char>(b)); })) {
    char corta[64];
    std::string larga;
    const std::string_view plegada = plegada_recortada_en(w, corta, larga);
    if (en_lista(datos::palabras_de_organizacion, plegada) || en_lista(datos::cabezas_de_organismo, plegada)) return true;
  }
  return primera && palabra_de_organismo_aleman(w);
}

// `aparece_suelto`; when `libre` is given and the answer is yes, also whether no place of the
// name goes on with a continuation word (`no_seguido_de_continuacion`): a place that writes the
// name and a space is one the walk reads anyway, so a short name that stands alone costs one
// walk over its places instead of two.
bool aparece_suelto_en(IndiceDelDocumento& indice, std::string_view nombre, std::string_view siguiente,
                       std::string_view anterior, bool* libre);

// What the organisation rules ask of a word, which depends on the word alone: the spans of a
// text share their words (a company's name and legal form come back on every line), so each
// answer is found once per call. -1 while not yet asked.
struct HechosDePalabra {
  int8_t de_organizacion = -1;      // `palabra_de_organizacion` for a word that is not the first
  int8_t de_organismo_aleman = -1;  // what a first word adds to it
  int8_t pasada_al_final = -1;      // a legal form or a short run of capitals, left out of the initials
  int8_t sin_inicial = -1;          // a capitalised word that folds to nothing or to a linking word
  int8_t cabeza_generica = -1;      // folded, a generic head of a name
  int8_t sin_nombre_corto = -1;     // a generic word or no distinctive name
  int8_t distintivo = -1;           // `es_nombre_distintivo`
};

class HechosDeLasPalabras {
 public:
  HechosDeLasPalabras()
      : hechos_(nuevo_mapa_abierto<std::string_view, HechosDePalabra>(claves_frescas())), semilla_(claves_frescas().k0) {}
  // Room for `n` words before the table grows.
  void prever(size_t n) { hechos_.reserve(n); }
  // The word must outlive the table: the words asked are views of the text. Words are short:
  // the quick keyed hash of word memos places them, every lookup with the same one.
  HechosDePalabra& de(std::string_view palabra) {
    const uint64_t h = mezcla_con_clave(semilla_, palabra.data(), palabra.size());
    return hechos_.try_emplace_con_huella(h, palabra).first->second;
  }
  // The list a span's cleaned words are cut into, emptied, the last span's kept aside to be
  // compared with them: the words are not copied over from a list of the caller's.
  std::vector<std::string_view>& palabras_nuevas() {
    previas_.swap(actuales_);
    actuales_.clear();
    return actuales_;
  }
  // The span's cleaned words, once in `palabras_nuevas()`, each looked up in the table once
  // however many rules ask. The spans of a text mostly repeat the words of the one before at
  // the same places ("Talleres Gil 1, S.L.", "Talleres Gil 2, S.L."): a word written as the one
  // before it there takes its entry without a lookup.
  void empezar_tramo() {
    previos_.swap(del_tramo_);
    palabras_ = actuales_;
    del_tramo_.assign(actuales_.size(), nullptr);
    if (sueltos_.size() < actuales_.size()) sueltos_.resize(actuales_.size());
    // A number's entry was the span's own: it is not taken again.
    const size_t comunes = std::min(previas_.size(), actuales_.size());
    for (size_t k = 0; k < comunes; ++k)
      if (previos_[k] != nullptr && !abre_con_cifra(previas_[k]) && mismos_bytes(previas_[k], actuales_[k]))
        del_tramo_[k] = previos_[k];
  }
  // A word that opens with a digit is mostly a number new on every line (Talleres Gil 112,
  // S.L.): its facts, cheap to work out, are kept for its span alone, in no entry of the table.
  // Most asks find the entry taken already: the lookup stays out of line, so that those
  // do not save and restore the registers the lookup needs.
  [[gnu::noinline]] HechosDePalabra& del_tramo(size_t k) {
    if (del_tramo_[k] == nullptr) tomar_del_tramo(k);
    return *del_tramo_[k];
  }
  // `no_seguido_de_continuacion` by name: a short name is the same few words on every line
  // that writes it, and each answer walks the name's occurrences in the whole text.
  // The names are short, like the words: placed by the same quick keyed hash.
  bool sin_continuacion(IndiceDelDocumento& indice, const std::string& nombre) {
    const uint64_t h = mezcla_con_clave(semilla_, nombre.data(), nombre.size());
    const auto [it, nueva] = sin_continuacion_.try_emplace_con_huella(h, nombre, false);
    if (nueva) it->second = no_seguido_de_continuacion(indice, nombre);
    return it->second;
  }
  // Whether the text writes the initials as an acronym and never as an ordinary word, by
  // initials: a company named again in another sentence, whose reading is new, has the same.
  bool sigla_del_texto(IndiceDelDocumento& indice, const std::string& sigla) {
    const uint64_t h = mezcla_con_clave(semilla_, sigla.data(), sigla.size());
    const auto [it, nueva] = siglas_.try_emplace_con_huella(h, sigla, false);
    if (nueva) it->second = indice.tiene_sigla(sigla) && !palabra_ordinaria_del_texto(indice, sigla);
    return it->second;
  }

 private:
  MapaAbierto<std::string, bool> sin_continuacion_ = nuevo_mapa_abierto<std::string, bool>(claves_frescas());
  MapaAbierto<std::string, bool> siglas_ = nuevo_mapa_abierto<std::string, bool>(claves_frescas());
  MapaAbierto<std::string_view, HechosDePalabra> hechos_;
  uint64_t semilla_;
  std::span<const std::string_view> palabras_;
  std::vector<HechosDePalabra*> del_tramo_;
  // The words of this span and of the one before, with the entries the one before took.
  std::vector<std::string_view> actuales_, previas_;
  std::vector<HechosDePalabra*> previos_;
  // The facts of the span's words that open with a digit, by place; sized before a span asks.
  std::vector<HechosDePalabra> sueltos_;
  [[gnu::noinline]] void tomar_del_tramo(size_t k) {
    del_tramo_[k] = abre_con_cifra(palabras_[k]) ? &(sueltos_[k] = {}) : &de(palabras_[k]);
  }
  static bool abre_con_cifra(std::string_view w) noexcept {
    return !w.empty() && es_cifra_ascii(static_cast<unsigned char>(w[0]));
  }
};

bool sabido(int8_t& hecho, auto&& averiguar) {
  if (hecho < 0) hecho = averiguar() ? 1 : 0;
  return hecho == 1;
}

bool palabra_de_organizacion(HechosDePalabra& h, std::string_view w, bool primera) {
  if (sabido(h.de_organizacion, [&] { return palabra_de_organizacion(w, false); })) return true;
  return primera && sabido(h.de_organismo_aleman, [&] { return palabra_de_organismo_aleman(w); });
}

bool nombre_distintivo(HechosDePalabra& h, IndiceDelDocumento& indice, std::string_view w) {
  return sabido(h.distintivo, [&] { return es_nombre_distintivo(indice, w); });
}

// `es_forma_juridica_de_las_listas`, which reads a word's ASCII letters lowered: a word of
// ASCII letters alone is that key itself, and most such words are turned away by the lists'
// entry lengths by first two bytes before the six lists are searched.
bool forma_juridica_de_las_listas(std::string_view w) {
  static const LargosPorPar pares({datos::formas_juridicas.listas[0], datos::formas_juridicas.listas[1],
                                          datos::formas_juridicas.listas[2], datos::formas_juridicas.listas[3],
                                          datos::formas_juridicas.listas[4], datos::formas_juridicas.listas[5]});
  // The key is the word's ASCII letters: a word with none, as the numbers of the names of a
  // list mostly are, has no key and is in no list.
  bool con_letra = false, solo_letras = true;
  for (const char b : w) {
    const bool letra = es_letra_ascii(static_cast<unsigned char>(b));
    con_letra |= letra;
    solo_letras &= letra;
  }
  if (!con_letra || (solo_letras && !pares.posible(w))) return false;
  return es_forma_juridica_de_las_listas(w);
}

// Whether a word may fold to a linking word of the initials. A word of ASCII letters and
// digits folds to itself lowered, which is no empty key. The list holds words of one letter,
// which let every word by its own table of lengths by first two bytes: the table of the
// longer entries alone turns most words away.
[[gnu::noinline]] bool enlace_posible(std::string_view w) {
  static const LargosPorPar pares({&datos::enlaces_de_iniciales});
  return pares.posible(w) ||
         !std::all_of(w.begin(), w.end(), [](char b) { return es_alfanumerico_ascii(static_cast<unsigned char>(b)); });
}

// `palabras` are the span's cleaned words, as `siguiente_palabra_limpia` gives them, the ones
// `hechos` was started on.
void regla_de_iniciales(IndiceDelDocumento& indice, HechosDeLasPalabras& hechos,
                        std::span<const std::string_view> palabras, bool con_forma_juridica,
                        std::vector<std::string>& salida) {
  if (!con_forma_juridica) return;
  if (palabras.empty()) return;
  size_t fin = palabras.size();
  size_t k = palabras.size() - 1;
  for (; k >= 1; --k) {
    const std::string_view w = palabras[k];
    const bool pasada = sabido(hechos.del_tramo(k).pasada_al_final, [&] {
      const bool corta_en_mayusculas = contar_caracteres(w) < 3 && !tiene_caracter_no_mayuscula(w);
      return corta_en_mayusculas || forma_juridica_de_las_listas(w);
    });
    if (!pasada) break;
  }
  fin = k + 1;  // k == 0: everything down to the second word was passed over
  // A word gives an initial only when it opens with a capital: fewer than three such words
  // make no acronym, and their words are not asked for one.
  size_t capitales = 0;
  for (size_t i = 0; i < fin && capitales < 3; ++i) capitales += mayuscula(primer_caracter(palabras[i])) ? 1 : 0;
  if (capitales < 3) return;
  std::string sigla;
  for (size_t i = 0; i < fin; ++i) {
    // A word that does not start with a capital gives no initial, whatever it folds to.
    const char32_t c = primer_caracter(palabras[i]);
    if (!mayuscula(c)) continue;
    const bool sin_inicial = sabido(hechos.del_tramo(i).sin_inicial, [&] {
      if (!enlace_posible(palabras[i])) return false;
      char corta[64];
      std::string larga;
      const std::string_view plegada = plegada_recortada_en(palabras[i], corta, larga);
      return plegada.empty() || en_lista(datos::enlaces_de_iniciales, plegada);
    });
    if (sin_inicial) continue;
    char32_t p = plegar_caracter(c);
    if (p >= U'a' && p <= U'z') p = p - U'a' + U'A';
    anadir_utf8(sigla, p);
  }
  const size_t n = contar_caracteres(sigla);
  if (n < 3 || n > 7) return;
  if (!hechos.sigla_del_texto(indice, sigla)) return;
  salida.push_back(std::move(sigla));
}

// `starts_with` and `ends_with` of a few bytes, compared in line: the rules of every span ask
// them of its window and of its line before.
bool empieza_con(std::string_view t, std::string_view p) noexcept {
  return t.size() >= p.size() && mismos_bytes(std::string_view(t.data(), p.size()), p);
}
bool acaba_con(std::string_view t, std::string_view s) noexcept {
  return t.size() >= s.size() && mismos_bytes(std::string_view(t.data() + t.size() - s.size(), s.size()), s);
}

bool termina_en_rl_o_cv(std::string_view t) noexcept {
  while (!t.empty() && es_espacio(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  return acaba_con(t, "R.L") || acaba_con(t, "R.L.") || acaba_con(t, "C.V") || acaba_con(t, "C.V.");
}

bool es_generica(std::string_view palabra) noexcept {
  return en_lista(datos::cabezas_genericas_de_nombre, palabra) || palabra_en_tabla(datos::huellas_de_palabras_genericas, palabra);
}

// `limpias` are the span's words as `siguiente_palabra_limpia` cuts them, which are the words
// the rule reads when the span has no '&'.
void regla_de_nombres_cortos(IndiceDelDocumento& indice, HechosDeLasPalabras& hechos, const Lectura& l,
                             std::span<const std::string_view> limpias, bool con_forma_juridica,
                             std::vector<std::string>& salida) {
  if (!con_forma_juridica && !termina_en_rl_o_cv(l.tramo)) return;
  // The rule reads the first three words and, for one case, whether there are more: the fourth
  // is cut only then.
  std::array<std::string_view, 3> w;
  size_t palabras = 0;
  IteradorDePalabras it{l.tramo};
  const bool con_et = l.tramo.find('&') != std::string_view::npos;
  if (con_et) {
    while (palabras < w.size())
      if (std::optional<std::string_view> p = siguiente_palabra_limpia_con_et(it)) w[palabras++] = *p;
      else break;
  } else {
    for (; palabras < w.size() && palabras < limpias.size(); ++palabras) w[palabras] = limpias[palabras];
  }
  if (palabras < 3) return;
  const auto hay_cuarta = [&] { return con_et ? siguiente_palabra_limpia_con_et(it).has_value() : limpias.size() > 3; };
  // At most two candidates: kept in place, no vector allocated for every span.
  std::array<std::string, 2> candidatos;
  size_t n_candidatos = 0;
  // Whether no place of a candidate goes on with a continuation word, when a walk already told
  // it (-1: not told, asked through the memo of names).
  std::array<int8_t, 2> libres = {-1, -1};
  // Without '&' the words are the span's cleaned words, each looked up once for the span.
  const auto hechos_de = [&](size_t k) -> HechosDePalabra& { return con_et ? hechos.de(w[k]) : hechos.del_tramo(k); };
  HechosDePalabra& primera = hechos_de(0);
  const bool cabeza = sabido(primera.cabeza_generica, [&] {
    if (!alfanumerica_posible(pares_de_la_lista<datos::cabezas_genericas_de_nombre>(), w[0])) return false;
    char corta[64];
    std::string larga;
    return en_lista(datos::cabezas_genericas_de_nombre, plegada_recortada_en(w[0], corta, larga));
  });
  if (!cabeza) {
    if (sabido(primera.sin_nombre_corto, [&] {
          return palabra_en_tabla(datos::huellas_de_palabras_genericas, w[0]) || !nombre_distintivo(primera, indice, w[0]);
        }))
      return;
    if (mayuscula(primer_caracter(w[1])) && hay_cuarta() &&
        !forma_juridica_de_las_listas(w[1]))
      candidatos[n_candidatos++] = unir_con_espacio(w[0], w[1]);
    bool libre = true;
    if (aparece_suelto_en(indice, w[0], w[1], {}, &libre)) {
      libres[n_candidatos] = libre ? 1 : 0;
      candidatos[n_candidatos++] = w[0];
    }
  } else {
    if (!nombre_distintivo(hechos_de(1), indice, w[1])) return;
    candidatos[n_candidatos++] = unir_con_espacio(w[0], w[1]);
    bool libre = true;
    if (aparece_suelto_en(indice, w[1], w[2], w[0], &libre)) {
      libres[n_candidatos] = libre ? 1 : 0;
      candidatos[n_candidatos++] = w[1];
      // Every place of the head, a space and the name is a place of the name, on a run of its
      // own when it opens with a letter or digit, followed by the same words: when none of the
      // name's places goes on, none of the longer name's does.
      if (libre && !IndiceDelDocumento::primera_corrida(w[1]).empty()) libres[0] = 1;
    }
  }
  for (size_t k = 0; k < n_candidatos; ++k)
    if (libres[k] >= 0 ? libres[k] == 1 : hechos.sin_continuacion(indice, candidatos[k]))
      salida.push_back(std::move(candidatos[k]));
}

bool sigla_de_palabra_inicial(std::string_view palabra, std::string_view resto) {
  std::vector<char32_t> sigla = caracteres_plegados_de_palabra(palabra);
  std::vector<char32_t> letras = letras_plegadas_del_texto(resto);
  // The rest's first character, not its first letter, must open the acronym.
  if (letras.empty() || sigla.empty() || plegar_caracter(primer_caracter(resto)) != sigla[0]) return false;
  letras[0] = sigla[0];
  return letras_en_orden(sigla, letras);
}

void regla_de_palabra_inicial(IndiceDelDocumento& indice, const Lectura& l, std::vector<std::string>& salida) {
  // The first word must be all capitals or all small letters: one that opens with an ASCII
  // capital and a small ASCII letter, as most names do, is neither.
  if (l.tramo.size() >= 2 && es_mayuscula_ascii(static_cast<unsigned char>(l.tramo[0])) &&
      es_minuscula_ascii(static_cast<unsigned char>(l.tramo[1])))
    return;
  size_t fin = 0;
  while (fin < l.tramo.size()) {
    size_t s;
    if (es_espacio(leer_caracter(l.tramo, fin, &s))) break;
    fin = s;
  }
  const std::string_view palabra = l.tramo.substr(0, fin);
  const size_t n = contar_caracteres(palabra);
  if (n < 3 || n > 6 || fin >= l.tramo.size()) return;
  bool mayusculas = true, minusculas = true;
  for (size_t i = 0; i < palabra.size();) {
    const char32_t c = leer_caracter(palabra, i, &i);
    mayusculas = mayusculas && letra(c) && mayuscula(c);
    minusculas = minusculas && letra(c) && es_caracter_minuscula(c);
  }
  if (!(mayusculas && !palabra_ordinaria_del_texto(indice, palabra)) && !minusculas) return;
  if (en_lista(datos::no_siglas, palabra) || es_comun(palabra)) return;
  size_t s;
  leer_caracter(l.tramo, fin, &s);
  const std::string_view resto = recortar_espacios(l.tramo.substr(s));
  if (!mayuscula(primer_caracter(resto))) return;
  if (sigla_de_palabra_inicial(palabra, resto)) salida.emplace_back(palabra);
}

bool regla_de_raya(const Lectura& l, std::string_view desde, std::vector<std::string>& salida) {
  size_t i = 0;
  bool pasado = false;
  while (i < desde.size()) {
    size_t s;
    const char32_t c = leer_caracter(desde, i, &s);
    if (!espacio_o_nbsp(c) && c != U'\t') break;
    pasado = true;
    i = s;
  }
  if (i < desde.size() && desde[i] == '\n') {
    ++i;
    while (i < desde.size() && (desde[i] == ' ' || desde[i] == '\t')) ++i;
  } else if (!pasado) {
    return false;
  }
  const std::string_view resto = desde.substr(i);
  size_t p;
  if (empieza_con(resto, "-")) p = 1;
  else if (empieza_con(resto, "\u2013") || empieza_con(resto, "\u2014")) p = 3;
  else return false;
  while (p < resto.size()) {
    size_t s;
    if (!espacio_o_nbsp(leer_caracter(resto, p, &s))) break;
    p = s;
  }
  size_t f = p;
  while (f < resto.size()) {
    size_t s;
    const char32_t c = leer_caracter(resto, f, &s);
    if (!es_letra_o_cifra(c) && c != U'&') break;
    f = s;
  }
  const std::string_view palabra = resto.substr(p, f - p);
  if (palabra.empty()) return false;
  if (f < resto.size() && (resto[f] == '@' || resto[f] == '-' || resto[f] == '/')) return false;
  const std::string entre = entre_parentesis(palabra);
  if (std::optional<std::string_view> s = sigla_entre_parentesis(l.tramo, entre)) {
    salida.emplace_back(*s);
    return true;
  }
  const size_t n = contar_caracteres(palabra);
  if (n < 3 || n > 8 || tiene_caracter_no_mayuscula(palabra)) return false;
  if (en_lista(datos::no_siglas, palabra) || es_comun(palabra)) return false;
  const std::vector<char32_t> sigla = caracteres_plegados_de_palabra(palabra);
  const std::vector<char32_t> letras = letras_plegadas_del_texto(l.tramo);
  if (!letras_en_orden(sigla, letras)) return false;
  salida.emplace_back(palabra);
  return true;
}

void regla_de_sigla_previa(const Lectura& l, std::vector<std::string>& salida) {
  std::string_view linea = l.linea;
  // Most spans follow running text: one space after an ASCII byte that is no blank, dash or
  // colon, which no mark ends in and no run of blanks holds.
  if (const size_t n = linea.size(); n >= 2 && linea[n - 1] == ' ')
    if (const auto b = static_cast<unsigned char>(linea[n - 2]); b < 0x80 && b != ' ' && b != '\t' && b != '-' && b != ':')
      return;
  size_t fin = linea.size();
  while (fin > 0) {
    size_t p;
    const char32_t c = leer_caracter_anterior(linea, fin, &p);
    if (!espacio_o_nbsp(c) && c != U'\t') break;
    fin = p;
  }
  const std::string_view blancos = linea.substr(fin);
  if (blancos.empty()) return;
  std::string_view antes = linea.substr(0, fin);
  if (acaba_con(antes, " -")) antes.remove_suffix(1);
  else if (acaba_con(antes, " \u2013") || acaba_con(antes, " \u2014")) antes.remove_suffix(3);
  else if (acaba_con(antes, ":")) antes.remove_suffix(1);
  else if (!(blancos == "\t" || blancos.size() >= 2))
    return;  // a single space is ordinary running text
  // The candidate: the last white-space word before the mark or the blanks.
  size_t a = antes.size();
  while (a > 0 && es_espacio(static_cast<unsigned char>(antes[a - 1]))) --a;
  const size_t fin_de_palabra = a;
  while (a > 0 && !es_espacio(static_cast<unsigned char>(antes[a - 1]))) --a;
  const std::string_view palabra = antes.substr(a, fin_de_palabra - a);
  if (palabra.empty()) return;
  const std::string_view previo = antes.substr(0, a);
  if (!recortar_espacios(previo).empty() && !acaba_con(previo, "  ") && !acaba_con(previo, "\t")) return;
  const std::string entre = entre_parentesis(palabra);
  if (std::optional<std::string_view> s = sigla_entre_parentesis(l.tramo, entre)) salida.emplace_back(*s);
}

void regla_de_forma_corta(const Lectura& l, std::vector<std::string>& salida) {
  size_t i = 0;
  while (i < l.ventana.size()) {
    size_t s;
    if (!espacio_o_nbsp(leer_caracter(l.ventana, i, &s))) break;
    i = s;
  }
  if (i >= 3 || i >= l.ventana.size() || l.ventana[i] != '(') return;
  const size_t cierra = l.ventana.find(')', i + 1);
  if (cierra == std::string_view::npos) return;
  const std::string_view contenido = recortar_espacios(l.ventana.substr(i + 1, cierra - i - 1));
  if (contenido.size() >= 61) return;
  const std::vector<std::string_view> c = trozos_sin_blancos(contenido);
  const std::vector<std::string_view> t = trozos_sin_blancos(l.tramo);
  const size_t k = c.size(), n = t.size();
  if (k < 2 || k > 5 || k >= n) return;
  const size_t largo = contar_caracteres(c[0]);
  if (largo < 2 || largo > 6 || tiene_caracter_no_mayuscula(c[0])) return;
  if (palabras_difieren(std::span(t).subspan(n - k + 1), std::span(c).subspan(1))) return;
  if (iniciales_sin_enlaces(std::span(t).first(n - k + 1)) != plegar_a_palabras_recortado(c[0])) return;
  salida.emplace_back(contenido);
  std::string unido(c[0]);
  for (size_t j = 1; j < k; ++j) unido.append(" ").append(c[j]);
  if (unido != contenido) salida.push_back(std::move(unido));
}

void regla_de_nombre_comercial(IndiceDelDocumento& indice, const Lectura& l, std::vector<std::string>& salida) {
  size_t i = 0, pasados = 0;
  bool recta = false;
  while (i < l.ventana.size()) {
    size_t s;
    const char32_t c = leer_caracter(l.ventana, i, &s);
    if (c != U' ' && c != U'"' && c != U',' && c != 0xA0 && c != 0xBB && c != 0x2019 && c != 0x201D) break;
    if (++pasados > 4) return;
    recta = recta || c == U'"';
    i = s;
  }
  if (!recta) return;
  const std::string_view resto = l.ventana.substr(i);
  size_t f = 0;
  while (f < resto.size()) {
    size_t s;
    const char32_t c = leer_caracter(resto, f, &s);
    if (c == 0x201D || c == 0x2019 || c == U'"' || c == 0xBB) break;
    f = s;
  }
  const std::string_view nombre = recortar_espacios(resto.substr(0, f));
  const std::vector<std::string_view> palabras = trozos_sin_blancos(nombre);
  if (palabras.empty() || palabras.size() > 3) return;
  size_t letras = 0;
  for (size_t p = 0; p < nombre.size();) letras += letra(leer_caracter(nombre, p, &p));
  if (letras < 5) return;
  for (std::string_view w : palabras)
    if (!mayuscula(primer_caracter(w))) return;
  for (std::string_view w : palabras) {
    if (en_tablas_comunes(w)) continue;
    if (alguna_palabra_generica_de_alias(palabras)) return;
    if (palabras.size() == 1 && aparece_tras_articulo(indice, nombre)) return;
    salida.emplace_back(nombre);
    return;
  }
}

// Where the text's blank lines ("\n\n") start, asked for windows that mostly move forward, a
// line at a time, over a text that has few of them: the stretch last found to hold none is
// kept, and a window is searched only past it. A window before that stretch or past its end
// starts a new one, so none is searched for more than its own bytes.
class LineasEnBlanco {
 public:
  explicit LineasEnBlanco(std::string_view texto) : t_(texto) {}
  // The first p in [desde, hasta - 1) with "\n\n" at p, or npos.
  size_t primera(size_t desde, size_t hasta) {
    if (desde < libre_desde_ || desde > libre_hasta_) {
      libre_desde_ = libre_hasta_ = desde;
      hallada_ = false;
    }
    // No start in [libre_desde_, libre_hasta_); a blank line at libre_hasta_ when hallada_.
    if (!hallada_) {
      while (libre_hasta_ + 1 < hasta) {
        const void* salto = std::memchr(t_.data() + libre_hasta_, '\n', hasta - 1 - libre_hasta_);
        if (salto == nullptr) {
          libre_hasta_ = hasta - 1;
          break;
        }
        libre_hasta_ = static_cast<size_t>(static_cast<const char*>(salto) - t_.data());
        if (t_[libre_hasta_ + 1] == '\n') {
          hallada_ = true;
          break;
        }
        ++libre_hasta_;
      }
    }
    return hallada_ && libre_hasta_ + 1 < hasta ? libre_hasta_ : std::string_view::npos;
  }

 private:
  std::string_view t_;
  size_t libre_desde_ = 0;
  size_t libre_hasta_ = 0;
  bool hallada_ = false;
};

// The span's text and the context around it, without its word keys. Only an organisation's
// rules read the line before it: a person's reading leaves it empty. `blancas` answers where
// the text's blank lines start.
Lectura vistas_del_tramo(std::string_view texto, const Tramo& t, bool con_linea, LineasEnBlanco& blancas) {
  // The caller's span lies within the text, and so does every piece cut below: each is made
  // from its bounds, with no test of them again.
  const auto pieza = [&](size_t desde, size_t hasta) { return std::string_view(texto.data() + desde, hasta - desde); };
  Lectura l;
  l.texto = texto;
  l.tramo = pieza(t.inicio, t.fin);
  const size_t fin_de_ventana = retroceder_a_frontera(texto, std::min<size_t>(texto.size(), t.fin + kVentanaTrasElTramo));
  const size_t blanca = blancas.primera(t.fin, fin_de_ventana);
  l.ventana = pieza(t.fin, blanca != std::string_view::npos ? blanca : fin_de_ventana);
  if (!con_linea) return l;
  size_t desde = avanzar_a_frontera(texto, t.inicio > kLineaAntesDelTramo ? t.inicio - kLineaAntesDelTramo : 0);
  // The line break is searched for from the end a word at a time, not byte by byte.
  if (const void* salto = desde < t.inicio ? memrchr(texto.data() + desde, '\n', t.inicio - desde) : nullptr)
    desde = static_cast<size_t>(static_cast<const char*>(salto) - texto.data()) + 1;
  l.linea = pieza(desde, t.inicio);
  return l;
}

void anadir_claves_del_tramo(Lectura& l) {
  l.claves.reserve(4);
  por_trozos_sin_blancos(l.tramo, [&](size_t a, size_t b) {
    std::string clave = clave_de_palabra(l.tramo.substr(a, b - a));
    if (!clave.empty()) l.claves.push_back(std::move(clave));
  });
}

// A span's reading is its line before, its text and its window after, which lie one after
// the other in the text: the run of bytes they make and where the span starts and ends in it.
struct ClaveDeLectura {
  std::string_view entorno;
  size_t linea = 0;
  size_t tramo = 0;
  uint8_t categoria = 0;
  uint64_t huella = 0;
  bool operator==(const ClaveDeLectura& o) const noexcept {
    return linea == o.linea && tramo == o.tramo && categoria == o.categoria && entorno == o.entorno;
  }
};
struct HuellaDeLectura {
  size_t operator()(const ClaveDeLectura& c) const noexcept { return c.huella; }
};

ClaveDeLectura clave_de_lectura(const Lectura& l, uint8_t categoria, ClavesDeHash claves) {
  ClaveDeLectura c;
  c.entorno = std::string_view(l.linea.data(), l.linea.size() + l.tramo.size() + l.ventana.size());
  c.linea = l.linea.size();
  c.tramo = l.tramo.size();
  c.categoria = categoria;
  const uint64_t forma = (uint64_t{c.linea} << 40) ^ (uint64_t{c.tramo} << 8) ^ categoria;
  c.huella = siphash_1_3(claves, c.entorno.data(), c.entorno.size()) ^ ((forma + 1) * 0x9E3779B97F4A7C15ULL);
  return c;
}

// Where rules 4 and 5 and the capitalised alias start reading: the window, or the bracket
// that opens the line after the name.
std::string_view inicio_de_la_sigla(std::string_view ventana) noexcept {
  size_t i = 0;
  const auto desde = [&](size_t k) { return std::string_view(ventana.data() + k, ventana.size() - k); };
  while (i < ventana.size() && (ventana[i] == ' ' || ventana[i] == '\t' || empieza_con(desde(i), "\u00A0")))
    i += ventana[i] == ' ' || ventana[i] == '\t' ? 1 : 2;
  if (empieza_con(desde(i), "\r\n")) i += 2;
  else if (i < ventana.size() && ventana[i] == '\n') i += 1;
  else return ventana;
  while (i < ventana.size() && (ventana[i] == ' ' || ventana[i] == '\t')) ++i;
  if (i < ventana.size() && ventana[i] == '(') return ventana.substr(i);
  return ventana;
}

// Calls `cada(inicio)` for every occurrence of `nombre`, byte for byte, that no letter or
// digit glues on the left (it starts a run of the index); `cada` answers whether to go on.
template <typename Cada>
void por_apariciones_de(IndiceDelDocumento& indice, std::string_view nombre, Cada&& cada) {
  indice.por_apariciones_del_nombre(nombre, cada);
}

// The last piece between white space of a span whose last piece and the white space after
// it are ASCII, or nothing: `termina_en_forma_juridica` reads such a span's last piece alone.
std::string_view cola_ascii(std::string_view tramo) noexcept {
  size_t fin = tramo.size();
  for (; fin > 0; --fin) {
    const auto b = static_cast<unsigned char>(tramo[fin - 1]);
    if (b >= 0x80) return {};
    if (!es_espacio(b)) break;
  }
  size_t inicio = fin;
  for (; inicio > 0; --inicio) {
    const auto b = static_cast<unsigned char>(tramo[inicio - 1]);
    if (b >= 0x80) return {};
    if (es_espacio(b)) break;
  }
  return tramo.substr(inicio, fin - inicio);
}

// `termina_en_forma_juridica` of the spans in turn: the spans of a text mostly end in the same
// legal form, and a span whose ASCII last piece is the one before's takes its answer.
class FormaDeLaCola {
 public:
  bool de(std::string_view tramo) {
    const std::string_view cola = cola_ascii(tramo);
    if (cola.empty()) return termina_en_forma_juridica(tramo);
    if (!mismos_bytes(cola, cola_)) {
      cola_ = cola;
      forma_ = termina_en_forma_juridica(tramo);
    }
    return forma_;
  }

 private:
  std::string_view cola_;  // empty until a span's answer is kept
  bool forma_ = false;
};

bool activo(uint8_t c, std::span<const uint8_t> a, std::span<const uint8_t> b) noexcept {
  return std::find(a.begin(), a.end(), c) != a.end() || std::find(b.begin(), b.end(), c) != b.end();
}

}  // namespace

std::vector<TerminoDelDocumento> detectar_empresas_del_documento(IndiceDelDocumento& indice,
                                                                 std::span<const Tramo> tramos,
                                                                 std::span<const uint8_t> activos,
                                                                 std::span<const uint8_t> otros_activos) {
  const std::string_view texto = indice.texto();
  std::vector<TerminoDelDocumento> terminos;
  const ClavesDeHash claves = claves_frescas();
  using Leidas = std::unordered_map<ClaveDeLectura, std::vector<std::string>, HuellaDeLectura>;
  Leidas leidas;
  // By span text: the reading last kept for it. A span mostly comes back in the same
  // sentence, and telling that reading equal byte for byte costs less than hashing it again.
  auto nombres_vistos = nuevo_mapa_abierto<std::string_view, const Leidas::value_type*>(claves_frescas());
  // Span texts are short: the quick keyed hash of word memos places them.
  const uint64_t semilla = claves_frescas().k0;
  // A defined name needs a bracket in the window after the span, or a quote that opens within
  // reach of it: most windows have neither, and a person's span yields nothing else.
  HechosDeLasPalabras hechos;
  FormaDeLaCola formas_de_las_colas;
  // A span's findings, in a list kept from span to span: most spans find nothing new.
  std::vector<std::string> hallados;
  ByteEnElTexto<BuscarParentesis> parentesis(texto, {});
  ComillasDelTexto comillas(texto, {});
  LineasEnBlanco blancas(texto);
  // Only these two categories are read, each span asking whether its own is active.
  const bool persona_activa = activo(kPersona, activos, otros_activos);
  const bool organizacion_activa = activo(kOrganizacion, activos, otros_activos);
  // Only an organisation's span asks whether a word is written in lower case too.
  if (organizacion_activa) {
    const auto organizaciones = static_cast<size_t>(
        std::count_if(tramos.begin(), tramos.end(), [](const Tramo& t) { return t.categoria == kOrganizacion; }));
    indice.prever_nombres(organizaciones);
    // Each organisation's span adds at most one text to the readings met and mostly a new word
    // or two to the words' facts: the tables are made that large at once, two words a span,
    // instead of being rebuilt each time they fill.
    nombres_vistos.reserve(organizaciones);
    hechos.prever(2 * organizaciones);
  }
  for (const Tramo& t : tramos) {
    if (t.categoria != kPersona && t.categoria != kOrganizacion) continue;
    if (!(t.categoria == kPersona ? persona_activa : organizacion_activa)) continue;
    if (t.inicio > t.fin || t.fin > texto.size() || !es_frontera_de_caracter(texto, t.inicio) ||
        !es_frontera_de_caracter(texto, t.fin))
      continue;
    // The window's end before it is cut at a blank line: the window lies within. An
    // organisation's window is looked at only when its reading was not met before.
    bool con_parentesis = false, con_comilla = false;
    const auto mirar_la_ventana = [&] {
      const size_t fin_de_ventana =
          retroceder_a_frontera(texto, std::min<size_t>(texto.size(), t.fin + kVentanaTrasElTramo));
      con_parentesis = parentesis.hay(t.fin, fin_de_ventana);
      con_comilla = comillas.hay(t.fin, std::min<size_t>(fin_de_ventana, t.fin + kComillaDelAliasIntroducido + 1));
    };
    if (t.categoria == kPersona) {
      mirar_la_ventana();
      if (!con_parentesis && !con_comilla) continue;
    }
    Lectura l = vistas_del_tramo(texto, t, t.categoria == kOrganizacion, blancas);
    // What a span yields depends on its reading alone, and texts repeat sentences: a reading
    // met before gives its findings again without the rules being asked. Only an
    // organisation's reading costs enough to be kept, and only one whose text was met before
    // has its whole context hashed.
    std::vector<std::string>* guardar = nullptr;
    if (t.categoria == kOrganizacion) {
      const auto [visto, nuevo] =
          nombres_vistos.try_emplace_con_huella(mezcla_con_clave(semilla, l.tramo.data(), l.tramo.size()), l.tramo, nullptr);
      if (!nuevo) {
        const Leidas::value_type* ultima = visto->second;
        const std::string_view entorno(l.linea.data(), l.linea.size() + l.tramo.size() + l.ventana.size());
        if (ultima != nullptr && ultima->first.linea == l.linea.size() && ultima->first.tramo == l.tramo.size() &&
            ultima->first.categoria == t.categoria && ultima->first.entorno == entorno) {
          for (const std::string& h : ultima->second) terminos.push_back({h, t.categoria, t.confianza});
          continue;
        }
        const auto [vista, nueva] = leidas.try_emplace(clave_de_lectura(l, t.categoria, claves));
        visto->second = &*vista;
        if (!nueva) {
          for (const std::string& h : vista->second) terminos.push_back({h, t.categoria, t.confianza});
          continue;
        }
        guardar = &vista->second;
      }
    }
    if (t.categoria == kOrganizacion) mirar_la_ventana();
    std::optional<AliasHallado> alias;
    if (con_parentesis) alias = alias_entre_parentesis(l);
    hallados.clear();
    if (t.categoria == kOrganizacion) {
      // The organisation-word test and the initials read the same cleaned words: they are
      // cut once, into a list kept from span to span.
      std::vector<std::string_view>& palabras = hechos.palabras_nuevas();
      IteradorDePalabras it{l.tramo};
      while (std::optional<std::string_view> w = siguiente_palabra_limpia(it)) palabras.push_back(*w);
      hechos.empezar_tramo();
      bool de_organizacion = false;
      for (size_t k = 0; k < palabras.size() && !de_organizacion; ++k)
        de_organizacion = palabra_de_organizacion(hechos.del_tramo(k), palabras[k], k == 0);
      // Both rules that ask it ask of the same span.
      const bool con_forma_juridica = formas_de_las_colas.de(l.tramo);
      regla_de_iniciales(indice, hechos, palabras, con_forma_juridica, hallados);
      if (!de_organizacion) {
        regla_de_nombres_cortos(indice, hechos, l, palabras, con_forma_juridica, hallados);
        regla_de_palabra_inicial(indice, l, hallados);
        // Where the window holds no bracket, it is where they start reading: the acronym in
        // brackets then has none to read, and the capitalised alias only a quote within the
        // reach the window's look measured, which a window with neither lacks.
        const std::string_view desde = inicio_de_la_sigla(l.ventana);
        if (std::optional<std::string_view> s =
                con_parentesis ? sigla_entre_parentesis(l.tramo, desde) : std::nullopt) {
          hallados.emplace_back(*s);
        } else if (std::optional<std::string> a = con_parentesis || con_comilla
                                                      ? alias_en_mayusculas(indice, desde, comillas)
                                                      : std::nullopt) {
          hallados.push_back(std::move(*a));
        } else {
          regla_de_raya(l, desde, hallados);
        }
        regla_de_sigla_previa(l, hallados);
        // The short form opens with a bracket after the name, the trade name with a straight
        // quote right after it.
        if (con_parentesis) regla_de_forma_corta(l, hallados);
        if (con_comilla) regla_de_nombre_comercial(indice, l, hallados);
      }
    }
    if (!alias && con_comilla) alias = alias_introducido(l);
    if (alias) {
      // Only the test of an alias against its name reads the span's word keys: most spans
      // have no alias and never fold their words.
      anadir_claves_del_tramo(l);
      if (alias_atado_al_nombre(l, *alias)) hallados.push_back(std::move(alias->texto));
    }
    for (const std::string& h : hallados) terminos.push_back({h, t.categoria, t.confianza});
    if (guardar != nullptr) *guardar = std::move(hallados);
  }
  return terminos;
}

// ---- Organisation short forms ----

std::optional<std::string_view> sigla_entre_parentesis(std::string_view nombre, std::string_view siguiente) {
  size_t i = 0;
  while (i < siguiente.size()) {
    size_t s;
    if (!espacio_o_nbsp(leer_caracter(siguiente, i, &s))) break;
    i = s;
  }
  if (i >= 3 || i >= siguiente.size() || siguiente[i] != '(') return std::nullopt;
  const size_t cierra = siguiente.find(')', i + 1);
  if (cierra == std::string_view::npos) return std::nullopt;
  const std::string_view contenido = siguiente.substr(i + 1, cierra - i - 1);
  const size_t n = contar_caracteres(contenido);
  if (n < 3 || n > 10) return std::nullopt;
  std::vector<char32_t> letras;
  for (size_t p = 0; p < contenido.size();) {
    const char32_t c = leer_caracter(contenido, p, &p);
    if (!mayuscula(c) && !(c >= U'0' && c <= U'9') && c != U'&') return std::nullopt;
    if (letra(c)) letras.push_back(c);
  }
  if (letras.size() < 3) return std::nullopt;
  if (es_comun(contenido) || es_palabra_generica_de_alias(contenido)) return std::nullopt;
  const std::vector<char32_t> iniciales = minusculas_de_caracteres(iniciales_de_palabras_capitalizadas(nombre));
  if (!letras_en_orden(plegar_caracteres(letras), iniciales)) return std::nullopt;
  return contenido;
}

std::string iniciales_sin_enlaces(std::span<const std::string_view> palabras) {
  std::string salida;
  for (std::string_view w : palabras) {
    const std::string plegada = plegada_recortada(w);
    if (plegada.empty() || en_lista(datos::enlaces_de_iniciales, plegada)) continue;
    salida.push_back(plegada[0]);
  }
  return salida;
}

bool palabras_difieren(std::span<const std::string_view> a, std::span<const std::string_view> b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const std::string pa = plegada_recortada(a[i]);
    if (pa.empty() || pa != plegada_recortada(b[i])) return true;
  }
  return false;
}

// ---- Quoted aliases ----

std::optional<TextoEntreComillas> primer_texto_entre_comillas(std::string_view texto, bool con_apostrofo) {
  // An ASCII byte is its own character: the ASCII bytes that open no quote are passed over
  // by a table, and only the others are decoded.
  static constexpr auto kPorMirar = [] {
    std::array<std::array<bool, 256>, 2> t{};
    for (size_t b = 0x80; b < 256; ++b) t[0][b] = t[1][b] = true;
    t[0]['"'] = t[1]['"'] = true;
    t[1]['\''] = true;
    return t;
  }();
  const std::array<bool, 256>& por_mirar = kPorMirar[con_apostrofo ? 1 : 0];
  for (size_t i = 0; i < texto.size();) {
    if (!por_mirar[static_cast<unsigned char>(texto[i])]) {
      i = hasta_posible_comilla(texto, i, texto.size(), con_apostrofo);
      continue;
    }
    size_t s;
    const char32_t c = leer_caracter(texto, i, &s);
    const char32_t cierre = cierre_de_comilla(c, con_apostrofo);
    if (cierre != 0) {
      for (size_t j = s; j < texto.size();) {
        size_t t;
        if (const auto b = static_cast<unsigned char>(texto[j]); b < 0x80) {
          t = j + 1;
          if (b == cierre) return TextoEntreComillas{i, std::string(texto.substr(s, j - s))};
        } else if (leer_caracter(texto, j, &t) == cierre) {
          return TextoEntreComillas{i, std::string(texto.substr(s, j - s))};
        }
        j = t;
      }
      return std::nullopt;
    }
    i = s;
  }
  return std::nullopt;
}

bool termina_en_frase_de_alias(std::string_view texto) {
  // A defining phrase is mostly set off from the name by a comma or a colon: "en adelante, «ACME»".
  std::string_view t = texto;
  while (!t.empty() && (es_espacio(static_cast<unsigned char>(t.back())) || t.back() == ',' || t.back() == ':'))
    t.remove_suffix(1);
  const std::string plegado = en_minusculas(plegar_texto_simple(recortar_espacios(t)));
  return alguna_entrada_velada(datos::frases_de_alias, [&](std::string_view e) {
    if (e.empty() || !std::string_view(plegado).ends_with(e)) return false;
    if (e.size() == plegado.size()) return true;
    size_t p;
    return !es_letra_o_cifra(leer_caracter_anterior(plegado, plegado.size() - e.size(), &p));
  });
}

bool aparece_tras_articulo(IndiceDelDocumento& indice, std::string_view alias) {
  const std::string minusculas = en_minusculas(alias);
  const std::string_view texto = indice.texto();
  bool hallado = false;
  por_apariciones_de(indice, minusculas, [&](size_t p) {
    const size_t fin = p + minusculas.size();
    if (fin < texto.size()) {
      size_t s;
      if (es_letra_o_cifra(leer_caracter(texto, fin, &s))) return true;
    }
    size_t a = p;
    while (a > 0 && texto[a - 1] == ' ') --a;
    if (a == p) return true;
    const std::string previa = en_minusculas(palabra_alfanumerica_anterior(texto, a));
    hallado = es_uno_de(kArticulosAnteAlias, previa);
    return !hallado;
  });
  return hallado;
}

bool es_palabra_generica_de_alias(std::string_view palabra) {
  return buscar_plegado_en_lista_velada(datos::palabras_que_anulan_el_alias, palabra);
}

bool alguna_palabra_generica_de_alias(std::span<const std::string_view> palabras) {
  return std::any_of(palabras.begin(), palabras.end(), [](std::string_view w) { return es_palabra_generica_de_alias(w); });
}

// ---- Candidate tests ----

bool contiene_palabra_de_organizacion(std::string_view texto) {
  // A text of ASCII letters and digits alone, as most words of a name are, is its one word.
  if (!texto.empty() &&
      std::all_of(texto.begin(), texto.end(), [](char b) { return es_alfanumerico_ascii(static_cast<unsigned char>(b)); }))
    return palabra_de_organizacion(texto, true);
  IteradorDePalabras it{texto};
  bool primera = true;
  while (std::optional<std::string_view> w = siguiente_palabra_limpia(it)) {
    if (palabra_de_organizacion(*w, primera)) return true;
    primera = false;
  }
  return false;
}

bool es_nombre_distintivo(IndiceDelDocumento& indice, std::string_view palabra) {
  // A word of ASCII letters alone folds to its small letters: they are written as the letters
  // are counted, and such a word is folded by no second walk.
  char corta[64];
  size_t letras = 0;
  bool de_letras_ascii = true;
  for (size_t i = 0; i < palabra.size();) {
    if (const auto b = static_cast<unsigned char>(palabra[i]); b < 0x80) {
      const bool es = es_letra_ascii(b);
      letras += es;
      de_letras_ascii = de_letras_ascii && es;
      if (i < sizeof corta) corta[i] = static_cast<char>(b | 0x20);
      ++i;
      continue;
    }
    de_letras_ascii = false;
    letras += letra(leer_caracter(palabra, i, &i));
  }
  if (letras < 5 || !mayuscula(primer_caracter(palabra))) return false;
  // Any other word is folded only when long enough and capitalised, which the lists are then
  // asked about.
  std::string larga;
  const std::string_view plegada = de_letras_ascii && palabra.size() <= sizeof corta
                                       ? std::string_view(corta, palabra.size())
                                       : plegada_recortada_en(palabra, corta, larga);
  if (de_letras_ascii) {
    // Most words asked are ASCII letters alone: such a word folds to its small letters, which
    // the lists that fold it are asked alike, is its own last piece and its one run of
    // letters. Its fold answers the generic heads and the legal forms, and the run the
    // company words.
    // Its five letters or more are its length and first two bytes to the generic heads'
    // table. The generic and the common words' tables are fingerprinted from one start: the
    // word's fingerprint then answers both.
    if (pares_de_la_lista<datos::cabezas_genericas_de_nombre>().posible(palabra[0], palabra[1], palabra.size()) &&
        en_lista(datos::cabezas_genericas_de_nombre, plegada))
      return false;
    const TablaDeHuellas& genericas = datos::huellas_de_palabras_genericas;
    const TablaDeHuellas& comunes = datos::huellas_de_palabras_comunes;
    const uint64_t huella = huella_de_palabra_desde(genericas.inicio, palabra);
    if (huella_en_tabla(genericas, huella) || es_forma_juridica_plegada(plegada) ||
        (plegada_posible(datos::resumen_de_huellas_de_palabras_comunes_indexadas, palabra, true) &&
         es_palabra_comun_indexada(palabra).has_value()) ||
        (comunes.inicio == genericas.inicio ? huella_en_tabla(comunes, huella) : es_palabra_comun(palabra)) ||
        es_palabra_de_nombre_propio(palabra) || racha_de_empresa(palabra))
      return false;
    return !indice.tiene_minuscula(plegada);
  }
  if (es_generica(palabra) || en_lista(datos::cabezas_genericas_de_nombre, plegada)) return false;
  if (termina_en_forma_juridica(palabra) || es_comun(palabra) || es_palabra_de_nombre_propio(palabra)) return false;
  if (tiene_palabras_de_empresa(palabra)) return false;
  // The text's lower-case words are gathered from the whole text, once: asked last, they are
  // gathered only when a word passes every list, which most never do.
  return !indice.tiene_minuscula(plegada);
}

namespace {

// Whether one of the two capitalised words after the name that ends at `q` continues an
// organisation name (Group, Holding); only a space right at `q` leads to one.
bool sigue_con_continuacion(std::string_view texto, size_t q) {
  for (int k = 0; k < 2 && q < texto.size() && texto[q] == ' '; ++k) {
    const size_t inicio = q + 1;
    size_t fin = texto.find(' ', inicio);
    if (fin == std::string_view::npos) fin = texto.size();
    const std::string_view w = texto.substr(inicio, fin - inicio);
    if (w.empty() || !mayuscula(primer_caracter(w))) break;
    size_t f = 0;
    while (f < w.size()) {
      if (const auto u = static_cast<unsigned char>(w[f]); u < 0x80) {
        if (!es_letra_ascii(u)) break;
        ++f;
        continue;
      }
      size_t s;
      if (!letra(leer_caracter(w, f, &s))) break;
      f = s;
    }
    // Most words after a name continue none: an ASCII one is turned away by the list's entry
    // lengths by first two bytes before it is folded. One letter alone (the S of "S.L.", a
    // character past ASCII takes two bytes) folds to one byte, which no entry of two or more is.
    const std::string_view letras = w.substr(0, f);
    const LargosPorPar& pares = pares_de_la_lista<datos::continuaciones_de_empresa>();
    char corta[64];
    std::string larga;
    if ((letras.size() == 1 ? pares.con_cortas() : palabra_posible(pares, letras)) &&
        en_lista(datos::continuaciones_de_empresa, plegada_recortada_en(letras, corta, larga)))
      return true;
    q = fin;
  }
  return false;
}

// Whether `texto` opens with `palabra` followed by its end or an ASCII byte that is no letter or
// digit: its first run of letters and digits is then `palabra` or begins it, and need not be cut.
bool escrita_antes_de_un_corte(std::string_view texto, std::string_view palabra) noexcept {
  const size_t n = palabra.size();
  if (n == 0 || texto.size() < n || !mismos_bytes(texto.substr(0, n), palabra)) return false;
  if (texto.size() == n) return true;
  const auto b = static_cast<unsigned char>(texto[n]);
  return b < 0x80 && !es_alfanumerico_ascii(b);
}

// Whether the bytes of `texto` that end at `a` are `palabra`, a word of ASCII letters alone,
// with the text's start or an ASCII byte that is no letter before them: the last run of letters
// before `a` is then `palabra`, told with no walk back over it.
bool escrita_tras_un_corte(std::string_view texto, size_t a, std::string_view palabra) noexcept {
  const size_t n = palabra.size();
  if (n == 0 || a < n || !mismos_bytes(texto.substr(a - n, n), palabra)) return false;
  for (const char c : palabra)
    if (!es_letra_ascii(static_cast<unsigned char>(c))) return false;
  if (a == n) return true;
  const auto b = static_cast<unsigned char>(texto[a - n - 1]);
  return b < 0x80 && !es_letra_ascii(b);
}

bool aparece_suelto_en(IndiceDelDocumento& indice, std::string_view nombre, std::string_view siguiente,
                       std::string_view anterior, bool* libre) {
  const std::string_view texto = indice.texto();
  bool suelto = true;
  por_apariciones_de(indice, nombre, [&](size_t p) {
    const size_t fin = p + nombre.size();
    // The places of the name and a space are this walk's places followed by a space.
    if (libre != nullptr && *libre && sigue_con_continuacion(texto, fin)) *libre = false;
    size_t s;
    if (fin < texto.size() && es_letra_o_cifra(leer_caracter(texto, fin, &s))) return true;
    bool tras_nombre = false;
    if (p > 0 && texto[p - 1] == ' ') {
      size_t a = p;
      while (a > 0) {
        size_t q;
        if (!espacio_o_nbsp(leer_caracter_anterior(texto, a, &q))) break;
        a = q;
      }
      if (!escrita_tras_un_corte(texto, a, anterior)) {
        const std::string_view previa = palabra_alfanumerica_anterior(texto, a);
        tras_nombre = !previa.empty() && mayuscula(primer_caracter(previa)) && !mismos_bytes(previa, anterior) &&
                      es_palabra_de_nombre_propio(previa);
      }
    }
    if (fin < texto.size() && texto[fin] == ' ' && !escrita_antes_de_un_corte(texto.substr(fin + 1), siguiente)) {
      const std::string_view despues = IndiceDelDocumento::primera_corrida(texto.substr(fin + 1));
      if (!despues.empty() && mayuscula(primer_caracter(despues)) && !mismos_bytes(despues, siguiente) &&
          !siguiente.starts_with(despues)) {
        size_t e = fin + 1;
        while (e < texto.size() && !es_espacio(static_cast<unsigned char>(texto[e]))) ++e;
        if (tras_nombre || !termina_en_forma_juridica(texto.substr(fin + 1, e - fin - 1))) {
          suelto = false;
          return false;
        }
      }
    }
    if (tras_nombre) suelto = false;
    return suelto;
  });
  return suelto;
}

}  // namespace

bool aparece_suelto(IndiceDelDocumento& indice, std::string_view nombre, std::string_view siguiente,
                    std::string_view anterior) {
  return aparece_suelto_en(indice, nombre, siguiente, anterior, nullptr);
}

bool no_seguido_de_continuacion(IndiceDelDocumento& indice, std::string_view nombre) {
  const std::string_view texto = indice.texto();
  bool libre = true;
  // Only a place where a space follows the name can go on with a word, and with the space the
  // name's last run is whole there: the index may then walk whichever run is rarest.
  // A name is mostly short: it is written with its space on the stack when it fits.
  char corto[64];
  std::string largo;
  std::string_view con_espacio;
  if (nombre.size() < sizeof corto) {
    std::memcpy(corto, nombre.data(), nombre.size());
    corto[nombre.size()] = ' ';
    con_espacio = std::string_view(corto, nombre.size() + 1);
  } else {
    largo.reserve(nombre.size() + 1);
    largo.append(nombre).push_back(' ');
    con_espacio = largo;
  }
  por_apariciones_de(indice, con_espacio, [&](size_t p) {
    if (sigue_con_continuacion(texto, p + nombre.size())) {
      libre = false;
      return false;
    }
    return true;
  });
  return libre;
}

// ---- Word and character routines ----

std::optional<std::string> siguiente_palabra_plegada_limpia(IteradorDePalabras& palabras) {
  const std::string_view t = palabras.texto;
  size_t& pos = palabras.posicion;
  while (pos < t.size()) {
    size_t sig;
    if (es_espacio(leer_caracter(t, pos, &sig))) {
      pos = sig;
      continue;
    }
    const size_t inicio = pos;
    while (pos < t.size() && !es_espacio(leer_caracter(t, pos, &sig))) pos = sig;
    const std::string plegada = plegar_texto(t.substr(inicio, pos - inicio));
    const std::string_view limpia = recortar_no_alfanumericos(plegada);
    if (!limpia.empty()) return std::string(limpia);
  }
  return std::nullopt;
}

std::string_view palabra_alfanumerica_anterior(std::string_view texto, size_t fin) noexcept {
  fin = std::min(fin, texto.size());
  size_t b = fin;
  if (b > 0) {
    size_t p;
    if (!letra(leer_caracter_anterior(texto, b, &p))) b = p;
  }
  size_t a = b;
  while (a > 0) {
    // An ASCII byte is a character of its own: the word's ASCII letters are passed a byte at
    // a time, and only a character from 0x80 is decoded.
    if (const auto u = static_cast<unsigned char>(texto[a - 1]); u < 0x80) {
      if (!es_letra_ascii(u)) break;
      --a;
      continue;
    }
    size_t p;
    if (!letra(leer_caracter_anterior(texto, a, &p))) break;
    a = p;
  }
  return texto.substr(a, b - a);
}

bool igual_tras_recortar(std::string_view literal, std::string_view palabra) noexcept {
  return recortar_no_alfanumericos(palabra) == literal;
}

bool contiene_espacio_blanco(std::string_view texto) noexcept {
  for (size_t i = 0; i < texto.size();)
    if (es_espacio(leer_caracter(texto, i, &i))) return true;
  return false;
}

bool tiene_caracter_no_mayuscula(std::string_view texto) noexcept {
  for (size_t i = 0; i < texto.size();)
    if (!mayuscula(leer_caracter(texto, i, &i))) return true;
  return false;
}

std::vector<char32_t> caracteres_plegados_de_palabra(std::string_view texto) {
  std::vector<char32_t> salida;
  for (size_t i = 0; i < texto.size();) salida.push_back(plegar_caracter(leer_caracter(texto, i, &i)));
  return salida;
}

std::vector<char32_t> letras_plegadas_del_texto(std::string_view texto) {
  std::vector<char32_t> salida;
  for (size_t i = 0; i < texto.size();) {
    const char32_t c = leer_caracter(texto, i, &i);
    if (letra(c)) salida.push_back(plegar_caracter(c));
  }
  return salida;
}

std::vector<char32_t> iniciales_de_palabras_capitalizadas(std::string_view texto) {
  std::vector<char32_t> salida;
  bool buscando = true;  // at a word's start, before its first letter
  for (size_t i = 0; i < texto.size();) {
    const char32_t c = leer_caracter(texto, i, &i);
    if (es_espacio(c) || c == U'-') {
      buscando = true;
      continue;
    }
    if (!buscando || !letra(c)) continue;
    buscando = false;
    if (mayuscula(c)) salida.push_back(plegar_caracter(c));
  }
  return salida;
}

std::vector<char32_t> plegar_caracteres(std::span<const char32_t> caracteres) {
  std::vector<char32_t> salida = minusculas_de_caracteres(caracteres);
  for (char32_t& c : salida) c = plegar_caracter(c);
  return salida;
}

std::vector<char32_t> minusculas_de_caracteres(std::span<const char32_t> caracteres) {
  std::vector<char32_t> salida;
  salida.reserve(caracteres.size());
  for (char32_t c : caracteres) {
    if (c >= U'A' && c <= U'Z') {
      salida.push_back(c - U'A' + U'a');
    } else if (c >= 0xC0) {
      char32_t m[3];
      salida.push_back(minuscula_completa(c, m) > 0 ? m[0] : c);
    } else {
      salida.push_back(c);
    }
  }
  return salida;
}

// ---- Word and span tests of the document-level pass ----

bool palabra_con_categoria_o_comun(const CatalogoDeReglas* catalogo, std::string_view palabra, uint8_t respuesta) {
  if ((respuesta & kClasePreguntada) != 0) {
    if ((respuesta & kConClase) != 0) return true;
  } else if (catalogo != nullptr && categoria_de_la_palabra_memo(palabra, *catalogo, nullptr) != 255) {
    return true;
  }
  // The word tables fingerprint a word of ASCII letters and digits as its small letters, byte
  // for byte (the keys' table too, whose key of such a word is that), and the last table the
  // word as written: a word whose length and first byte so read no entry of a table has is in
  // none of its, and is not fingerprinted for it. Long names, most words asked, are in none.
  const bool alfanumerica =
      !palabra.empty() &&
      std::all_of(palabra.begin(), palabra.end(), [](char b) { return es_alfanumerico_ascii(static_cast<unsigned char>(b)); });
  const auto plegada_puede = [&](const ResumenDeHuellas& r) { return plegada_posible(r, palabra, alfanumerica); };
  const bool escrita_puede =
      palabra.empty() || datos::resumen_de_clasificador_tabla_d.puede(palabra.size(), static_cast<unsigned char>(palabra[0]));
  return (plegada_puede(datos::resumen_de_huellas_de_palabras_comunes) && es_palabra_comun(palabra)) ||
         (plegada_puede(datos::resumen_de_huellas_de_palabras_comunes_indexadas) &&
          es_palabra_comun_indexada(palabra).has_value()) ||
         (plegada_puede(datos::resumen_de_huellas_de_claves) && clave_en_huellas_fijas(palabra)) ||
         (escrita_puede &&
          huella_en_tabla(datos::clasificador_tabla_d, seguir_huella(datos::clasificador_tabla_d.inicio, palabra)));
}

namespace {

// What folding makes of each ASCII character, learnt once from the folding itself: most
// words are ASCII, and their bytes need no decoding and no call.
struct PlegadoAscii {
  static constexpr int16_t kNada = -1, kVarios = -2;
  int16_t byte[128];  // the one byte a character folds to, or kNada, or kVarios
  // Whether every byte above the space folds to itself, a capital to its small letter: eight
  // such bytes are then folded at once.
  bool solo_minusculas = true;
  PlegadoAscii() {
    for (char32_t c = 0; c < 128; ++c) {
      std::string s;
      empujar_caracter_plegado(c, s);
      byte[c] = s.empty() ? kNada : s.size() > 1 ? kVarios : static_cast<int16_t>(static_cast<unsigned char>(s[0]));
      const char32_t esperado = c >= U'A' && c <= U'Z' ? c + 0x20 : c;
      if (c > U' ' && byte[c] != static_cast<int16_t>(esperado)) solo_minusculas = false;
    }
  }
};

// The high bit of each of the eight bytes that is white space, another byte up to the space,
// or a byte past ASCII: where a word of ASCII bytes that fold one to one ends.
uint64_t fuera_de_palabra_ascii(uint64_t ocho) noexcept {
  return ascii_entre(ocho, 0x00, 0x20) | (ocho & 0x8080808080808080ULL);
}

}  // namespace

std::string texto_plegado_por_palabras(std::string_view texto) {
  std::string salida;
  salida.reserve(texto.size());
  anadir_texto_plegado_por_palabras(texto, salida);
  return salida;
}

void anadir_texto_plegado_por_palabras(std::string_view texto, std::string& salida) {
  static const PlegadoAscii ascii;
  const size_t antes = salida.size();
  {
    // An ASCII text whose every byte folds to one byte or none (most texts) is written in one
    // pass, into room made once: it never grows, a space standing for the white space before
    // each word. Any other is cut into words below.
    // Eight bytes past the text's room, where a block may be written whole.
    salida.resize(antes + texto.size() + 8);
    char* const d = salida.data() + antes;
    char* w = d;
    bool en_palabra = false, ascii_simple = true;
    size_t probar_ocho_en = 0;  // after eight bytes that were no small letters, the next try
    // A word's ASCII bytes are folded eight at a time, its capitals lowered: as many as come
    // before the first byte of the eight that ends the word, which the walk then reads. The
    // output never outruns the input, so eight bytes always fit where the word goes on.
    const bool de_ocho_en_ocho = ascii.solo_minusculas && std::endian::native == std::endian::little;
    // A single space after a word, most words' end, is passed with the word's block.
    const bool espacio_simple = ascii.byte[' '] != PlegadoAscii::kVarios;
    for (size_t i = 0; i < texto.size(); ++i) {
      const auto u = static_cast<unsigned char>(texto[i]);
      if (de_ocho_en_ocho && i >= probar_ocho_en && u > ' ' && u < 0x80) {
        // Short of eight bytes, the block holds the text's last ones and zeros after them,
        // which end a word as a control byte does: a text's last word is folded so too.
        uint64_t ocho = 0;
        const size_t quedan = texto.size() - i;
        if (quedan >= 8) {
          std::memcpy(&ocho, texto.data() + i, 8);
        } else if (texto.size() >= 8) {
          // The text's last eight bytes, shifted down to its last ones: one load, not a
          // byte at a time, for the last word of every text of eight bytes or more.
          std::memcpy(&ocho, texto.data() + texto.size() - 8, 8);
          ocho >>= 8 * (8 - quedan);
        } else {
          for (size_t k = 0; k < quedan; ++k) ocho |= uint64_t{static_cast<unsigned char>(texto[i + k])} << (8 * k);
        }
        const uint64_t fuera = fuera_de_palabra_ascii(ocho);
        const size_t dentro = fuera == 0 ? 8 : static_cast<size_t>(std::countr_zero(fuera)) / 8;
        if (dentro > 1) {
          if (!en_palabra && w > d) *w++ = ' ';
          en_palabra = true;
          const uint64_t plegados = ocho | (ascii_entre(ocho, 'A', 'Z') >> 2);
          std::memcpy(w, &plegados, 8);
          w += dentro;
          i += dentro - 1;
          if (espacio_simple && dentro < quedan && texto[i + 1] == ' ') {
            en_palabra = false;
            ++i;
          }
          continue;
        }
        probar_ocho_en = i + 8;
      }
      if (u >= 0x80 || ascii.byte[u] == PlegadoAscii::kVarios) {
        ascii_simple = false;
        break;
      }
      if (u == ' ' || (u >= 0x09 && u <= 0x0D)) {
        en_palabra = false;
        continue;
      }
      if (!en_palabra && w > d) *w++ = ' ';
      en_palabra = true;
      if (ascii.byte[u] != PlegadoAscii::kNada) *w++ = static_cast<char>(ascii.byte[u]);
    }
    if (ascii_simple) {
      salida.resize(antes + static_cast<size_t>(w - d));
      return;
    }
    salida.resize(antes);
  }
  por_trozos_sin_blancos(texto, [&](size_t a, size_t b) {
    const std::string_view w = texto.substr(a, b - a);
    if (salida.size() > antes) salida.push_back(' ');
    for (size_t i = 0; i < w.size();) {
      // Eight small letters, which fold to themselves, are appended in one step.
      if (i + 8 <= w.size() && ocho_minusculas_ascii(w.data() + i)) {
        salida.append(w.data() + i, 8);
        i += 8;
        continue;
      }
      if (const auto u = static_cast<unsigned char>(w[i]); u < 0x80 && ascii.byte[u] != PlegadoAscii::kVarios) {
        if (ascii.byte[u] != PlegadoAscii::kNada) salida.push_back(static_cast<char>(ascii.byte[u]));
        ++i;
        continue;
      }
      empujar_caracter_plegado(leer_caracter(w, i, &i), salida);
    }
  });
}

bool palabra_ordinaria_del_texto(IndiceDelDocumento& indice, std::string_view palabra) {
  const std::string minusculas = en_minusculas(palabra);
  if (es_palabra_comun_indexada(palabra).has_value() || es_palabra_comun_indexada(minusculas).has_value() ||
      es_palabra_comun(palabra) || es_palabra_generica_de_alias(palabra))
    return true;
  return indice.aparece_como_palabra(minusculas) || en_lista(datos::no_siglas, minusculas);
}

bool comprobar_nombre_del_tramo(std::string_view texto, std::span<const uint8_t> marcas,
                                const CatalogoDeReglas* catalogo, size_t inicio, size_t fin) {
  if (inicio >= fin || fin > texto.size()) return false;
  for (size_t i = inicio; i < fin && i < marcas.size(); ++i)
    if (marcas[i] != 0) return false;
  return comprobar_texto_del_nombre(texto.substr(inicio, fin - inicio), catalogo);
}

bool comprobar_texto_del_nombre(std::string_view tramo, const CatalogoDeReglas* catalogo) {
  if (tramo.empty()) return false;
  std::vector<std::string_view> lineas;
  for (size_t a = 0;;) {
    const size_t b = tramo.find('\n', a);
    lineas.push_back(tramo.substr(a, b == std::string_view::npos ? std::string_view::npos : b - a));
    if (b == std::string_view::npos) break;
    a = b + 1;
  }
  if (lineas.size() >= 3)
    for (size_t k = 1; k + 1 < lineas.size(); ++k)
      if (recortar_espacios(lineas[k]).empty()) return false;
  std::vector<std::string_view> palabras;
  IteradorDePalabras it{tramo};
  while (std::optional<std::string_view> w = siguiente_palabra_limpia(it)) palabras.push_back(*w);
  if (palabras.empty()) return false;
  auto sin_nombre = [&](std::string_view w) {
    return (catalogo != nullptr && categoria_de_la_palabra_memo(w, *catalogo, nullptr) != 255) ||
           palabra_en_tabla(datos::huellas_de_palabras_genericas, w);
  };
  if (sin_nombre(palabras.front()) || sin_nombre(palabras.back()) || es_palabra_comun(palabras.back()))
    return false;
  return parece_nombre_de_persona(tramo);
}

bool no_repite_lo_anterior(std::string_view texto, size_t inicio, size_t fin) noexcept {
  if (inicio > fin || fin > texto.size()) return true;
  size_t p = inicio;
  while (p > 0) {
    const char c = texto[p - 1];
    if (c != '\t' && c != ' ' && c != ',' && c != ';' && c != '|') break;
    --p;
  }
  if (p == inicio) return true;
  const size_t n = fin - inicio;
  return !(p >= n && texto.compare(p - n, n, texto.substr(inicio, n)) == 0);
}

namespace {

// `cada_indice` calls its argument with each position of the list to look at, ascending.
template <typename CadaIndice>
std::optional<Fusion> absorber(std::span<const Tramo> tramos, CadaIndice&& cada_indice, std::span<const uint8_t> activos,
                               std::span<const uint8_t> otros_activos, uint64_t inicio, uint64_t fin, uint8_t categoria) {
  Fusion f{{}, inicio, fin};
  bool rechazada = false;
  cada_indice([&](size_t i) {
    const Tramo& t = tramos[i];
    if (!(t.fin > inicio && t.inicio < fin)) return true;
    const bool es_activo = activo(t.categoria, activos, otros_activos);
    const bool sobresale = t.inicio < inicio || t.fin > fin;
    if ((sobresale && !(categoria == kOrganizacion && t.categoria == kOrganizacion && es_activo)) ||
        (es_activo && t.categoria != 234 && t.categoria != kPersona && t.categoria != kOrganizacion && t.categoria != 238)) {
      rechazada = true;
      return false;
    }
    f.indices.push_back(i);
    f.inicio = std::min(f.inicio, t.inicio);
    f.fin = std::max(f.fin, t.fin);
    return true;
  });
  if (rechazada || f.indices.empty()) return std::nullopt;
  return f;
}

}  // namespace

std::optional<Fusion> tramos_absorbibles(std::span<const Tramo> tramos, std::span<const uint8_t> activos,
                                         std::span<const uint8_t> otros_activos, uint64_t inicio, uint64_t fin,
                                         uint8_t categoria) {
  const auto todos = [&](auto&& cada) {
    for (size_t i = 0; i < tramos.size() && cada(i); ++i) {
    }
  };
  return absorber(tramos, todos, activos, otros_activos, inicio, fin, categoria);
}

std::optional<Fusion> tramos_absorbibles(std::span<const Tramo> tramos, std::span<const size_t> candidatos,
                                         std::span<const uint8_t> activos, std::span<const uint8_t> otros_activos,
                                         uint64_t inicio, uint64_t fin, uint8_t categoria) {
  const auto solo = [&](auto&& cada) {
    for (size_t k = 0; k < candidatos.size() && cada(candidatos[k]); ++k) {
    }
  };
  return absorber(tramos, solo, activos, otros_activos, inicio, fin, categoria);
}

bool hay_marca_en_el_rango(std::span<const uint8_t> marcas, size_t desde, size_t hasta) noexcept {
  hasta = std::min(hasta, marcas.size());
  for (size_t i = desde; i < hasta; ++i)
    if (marcas[i] == 1) return true;
  return false;
}

}  // namespace motor
