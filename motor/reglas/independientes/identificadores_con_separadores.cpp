#include "motor/reglas/independientes/identificadores_con_separadores.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/independientes/busqueda_de_cifras.h"
#include "motor/reglas/independientes/formas_de_codigo.h"
#include "motor/reglas/paises/senales_de_pais.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/saltos_de_linea.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

// What the bytes of a token hold, gathered as the line is cut: the rules below ask these
// before they read the token, and most tokens hold none of what a rule looks for.
enum : uint16_t {
  kBlanco = 1 << 0,  // ASCII white space: never inside a token
  kCifra = 1 << 1,
  kGuion = 1 << 2,
  kBarra = 1 << 3,
  kComa = 1 << 4,
  kDosPuntos = 1 << 5,
  kPunto = 1 << 6,
  kAlto = 1 << 7,              // a byte of 0x80 or above
  kNiCifraNiComa = 1 << 8,     // a byte other than a digit or a comma
  kMinuscula = 1 << 9,         // an ASCII small letter
};

constexpr auto kClaseDeByte = [] {
  std::array<uint16_t, 256> t{};
  for (unsigned c = 0; c < 256; ++c) {
    uint16_t r = 0;
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) r |= kBlanco;
    if (c >= '0' && c <= '9') r |= kCifra;
    else if (c != ',') r |= kNiCifraNiComa;
    if (c == '-') r |= kGuion;
    if (c == '/') r |= kBarra;
    if (c == ',') r |= kComa;
    if (c == ':') r |= kDosPuntos;
    if (c == '.') r |= kPunto;
    if (c >= 0x80) r |= kAlto;
    if (c >= 'a' && c <= 'z') r |= kMinuscula;
    t[c] = r;
  }
  return t;
}();

// The last bytes `sin_cola` may take away: a dash ends in 0x93 or 0x94.
constexpr auto kAcabaEnCola = [] {
  std::array<bool, 256> t{};
  for (const unsigned char c : {',', '.', ')', ':', ';'}) t[c] = true;
  t[0x93] = t[0x94] = true;
  return t;
}();

// The rules a token may open, one bit each, from the first test each rule makes of it: a
// rule whose bit is clear would turn the token away at once, so it is not asked; a line
// none of whose tokens carries a rule's bit is not walked by that rule. The prefixed codes
// have five ways in, each a bit of its own.
enum : uint16_t {
  kAbreSuperficie = 1 << 0,
  kAbrePalabraF = 1 << 1,
  kAbreCodigoConAnio = 1 << 2,
  kAbreLineaConDosPuntos = 1 << 3,
  kAbrePalabraRD = 1 << 4,
  kAbrePalabraA = 1 << 5,
  kAbreCodigoDeMayusculas = 1 << 6,
  kAbreDoceCifras = 1 << 7,
  kAbreNumeroBarraAnio = 1 << 8,
  kAbreSeisCifrasYAnio = 1 << 9,
  kAbreGuionBlando = 1 << 10,
  kPrefijoFecha = 1 << 11,
  kPrefijoImporte = 1 << 12,
  kPrefijoConGuiones = 1 << 13,
  kPrefijoConGuionFinal = 1 << 14,
  kPrefijoAnteNumero = 1 << 15,
  kAbreSuperficieOPalabraF = kAbreSuperficie | kAbrePalabraF,
  kAbreCodigoConPrefijo = kPrefijoFecha | kPrefijoImporte | kPrefijoConGuiones | kPrefijoConGuionFinal | kPrefijoAnteNumero,
};

// What each rule asks of a token, split by what it reads: its first byte, its bytes'
// traits, its length and its trimmed length (15 standing for 15 and more), read as one pair,
// and the last byte it keeps once trimmed. A token may open the rules all four let through;
// a surface also looks at the bytes before its last.
struct PuertasDeLasReglas {
  std::array<uint16_t, 256> por_primero{};
  std::array<uint16_t, 1024> por_rasgos{};
  std::array<uint16_t, 256> por_largos{};  // 16 lengths by 16 trimmed lengths
  std::array<uint16_t, 256> por_ultimo{};
};

constexpr PuertasDeLasReglas kPuertas = [] {
  PuertasDeLasReglas p;
  for (unsigned c = 0; c < 256; ++c) {
    uint16_t r = kAbreSuperficie | kAbreLineaConDosPuntos | kAbreDoceCifras | kAbreSeisCifrasYAnio | kPrefijoImporte |
                 kPrefijoConGuionFinal;
    if (c >= '0' && c <= '9') r |= kAbreCodigoConAnio | kAbreNumeroBarraAnio | kAbreGuionBlando | kPrefijoFecha;
    if (c >= 'A' && c <= 'Z') r |= kAbreCodigoDeMayusculas | kPrefijoConGuiones | kPrefijoAnteNumero;
    if (c == 'f' || c == 'F') r |= kAbrePalabraF;
    if (c == 'r' || c == 'R' || c == 'd' || c == 'D') r |= kAbrePalabraRD;
    if (c == 'a' || c == 'A') r |= kAbrePalabraA;
    p.por_primero[c] = r;
  }
  for (unsigned m = 0; m < 1024; ++m) {
    uint16_t r = 0xFFFF;
    if ((m & kGuion) == 0) r &= static_cast<uint16_t>(~(kAbreCodigoConAnio | kPrefijoConGuiones));
    if ((m & kDosPuntos) == 0) r &= static_cast<uint16_t>(~kAbreLineaConDosPuntos);
    if ((m & kCifra) == 0) r &= static_cast<uint16_t>(~kAbreCodigoDeMayusculas);
    if ((m & kBarra) == 0) r &= static_cast<uint16_t>(~kAbreNumeroBarraAnio);
    if ((m & kAlto) == 0) r &= static_cast<uint16_t>(~kAbreGuionBlando);
    if ((m & (kGuion | kBarra)) == 0) r &= static_cast<uint16_t>(~kPrefijoFecha);
    // An amount has a full stop and digits both.
    if ((m & kPunto) == 0 || (m & kCifra) == 0) r &= static_cast<uint16_t>(~kPrefijoImporte);
    // A prefix before its number is capitals alone, what the tail leaves of the token: no
    // digit, "-", "/" or small letter anywhere in it, as the tail takes none of them away.
    if ((m & (kCifra | kGuion | kBarra | kMinuscula)) != 0) r &= static_cast<uint16_t>(~kPrefijoAnteNumero);
    p.por_rasgos[m] = r;
  }
  for (unsigned n = 0; n < 16; ++n) {
    uint16_t r = 0xFFFF;
    if (n < 5 || n > 7) r &= static_cast<uint16_t>(~kAbrePalabraF);
    if (n < 7 || n > 11) r &= static_cast<uint16_t>(~kAbrePalabraRD);
    if (n != 4) r &= static_cast<uint16_t>(~kAbrePalabraA);
    for (unsigned m = 0; m < 16; ++m) {
      uint16_t q = r;
      if (m < 2) q &= static_cast<uint16_t>(~kAbreSuperficie);
      if (m != 12) q &= static_cast<uint16_t>(~kAbreDoceCifras);
      if (m != 11) q &= static_cast<uint16_t>(~kAbreSeisCifrasYAnio);
      if (m < 3 || m > 5) q &= static_cast<uint16_t>(~kPrefijoConGuionFinal);
      if (m < 2 || m > 4) q &= static_cast<uint16_t>(~kPrefijoAnteNumero);
      p.por_largos[n * 16 + m] = q;
    }
  }
  // "85m2", "85m²" end in "2" or in the last byte of "²"; a prefix before its number ends in "-".
  for (unsigned c = 0; c < 256; ++c) {
    uint16_t r = 0xFFFF;
    if (c != '2' && c != 0xB2) r &= static_cast<uint16_t>(~kAbreSuperficie);
    if (c != '-') r &= static_cast<uint16_t>(~kPrefijoConGuionFinal);
    p.por_ultimo[c] = r;
  }
  return p;
}();

// `sin_cola` ends the token's text without its trailing signs: the line's tokens have it
// worked out once, as most tests ask for the trimmed token, some of them several times.
// Places are kept in 32 bits, as a document is far below 4 GiB: the token list, a token every
// few bytes of the text, is then half as large to write and to read.
struct Ficha {
  static constexpr uint32_t kSinCalcular = UINT32_MAX;
  uint32_t inicio = 0;
  uint32_t fin = 0;
  uint32_t sin_cola = kSinCalcular;
  uint16_t rasgos = 0;
  uint16_t abre = 0;

  Ficha() = default;
  Ficha(size_t desde, size_t hasta, size_t recortada = kSinCalcular, uint16_t de_sus_bytes = 0,
        uint16_t que_abre = 0) noexcept
      : inicio(static_cast<uint32_t>(desde)),
        fin(static_cast<uint32_t>(hasta)),
        sin_cola(static_cast<uint32_t>(recortada)),
        rasgos(de_sus_bytes),
        abre(que_abre) {}
};

// One line: its bytes without the line feed, whether it holds a digit, and its tokens as a
// range of the scan's one token list (empty when it holds neither a digit nor a "-"), with
// the rules its tokens may open and whether one of them holds a comma, without which no list
// of numbers opens on it.
// Without member initialisers, so that the lines' list is made zeroed in one block; a line is
// made with `{}`.
struct Linea {
  uint32_t inicio;
  uint32_t fin;
  uint32_t primera;
  uint32_t ultima;
  uint16_t abre;
  bool tiene_cifra;
  bool con_coma;
  size_t cuantas() const { return ultima - primera; }
};

struct Escaneo {
  std::string_view texto;
  std::vector<Linea> lineas;
  std::vector<Ficha> fichas;
  std::vector<Tramo>& tramos;
  // The lines that hold a token, in order: the walks over tokens pass the others by.
  std::vector<uint32_t> con_fichas{};

  std::string_view de(const Ficha& f) const { return texto.substr(f.inicio, f.fin - f.inicio); }
  std::string_view recortada(const Ficha& f) const {
    if (f.sin_cola != Ficha::kSinCalcular) return texto.substr(f.inicio, f.sin_cola - f.inicio);
    return motor::sin_cola(de(f));
  }
  const Ficha& ficha(const Linea& l, size_t i) const { return fichas[l.primera + i]; }
  void empujar(size_t inicio, size_t fin, uint8_t categoria = categoria::kIdentificador) {
    tramos.push_back(Tramo{inicio, fin, categoria, 1, 0});
  }
};

bool es_anio(std::string_view s) noexcept {
  return s.size() == 4 && son_cifras_ascii(s) && (s.starts_with("19") || s.starts_with("20"));
}

bool solo_mayusculas_o_cifras(std::string_view s) noexcept {
  return !s.empty() && todos_los_bytes(s, [](char c) { return es_mayuscula_o_cifra_ascii(c); });
}

// Tokens are a few bytes long: the separators are looked for byte by byte, with no library
// search per piece.
template <typename Cada>
void por_piezas(std::string_view s, char separador, Cada&& cada) {
  size_t desde = 0;
  for (size_t k = 0; k < s.size(); ++k)
    if (s[k] == separador) {
      cada(s.substr(desde, k - desde));
      desde = k + 1;
    }
  cada(s.substr(desde));
}

size_t cuantas_piezas(std::string_view s, char separador) noexcept {
  return static_cast<size_t>(std::count(s.begin(), s.end(), separador)) + 1;
}

bool en_plegada(const ListaVelada& lista, std::string_view palabra) noexcept {
  return buscar_plegado_en_lista_velada(lista, palabra);
}

bool en_exacta(const ListaVelada& lista, std::string_view palabra) {
  const std::string plegada = plegar_alfanumerico(palabra);
  return !plegada.empty() && buscar_en_lista_velada(lista, plegada).has_value();
}

// The first test of `parece_fecha_con_separadores`, on the length and first bytes alone: the
// shortest date is "1/2/34", the longest "12-ABC-2019", and the first separator is second or
// third.
bool abre_como_fecha(std::string_view t) noexcept {
  return t.size() >= 6 && t.size() <= 11 && es_cifra_ascii(t[0]) &&
         (t[1] == '/' || t[1] == '-' || t[2] == '/' || t[2] == '-');
}

// An amount written with a decimal point and two decimals, thousands apart by commas.
bool es_importe(std::string_view s) noexcept {
  // The point stands third from the end: most tokens leave on that one byte.
  if (s.size() < 4 || s[s.size() - 3] != '.') return false;
  const size_t punto = s.rfind('.');
  if (punto == std::string_view::npos || punto == 0 || s.size() - punto != 3) return false;
  if (!son_cifras_ascii(s.substr(punto + 1))) return false;
  return todos_los_bytes(s.substr(0, punto), [](char c) { return es_cifra_ascii(c) || c == ','; });
}

// ---- Lines and tokens ----

// The rules token `crudo` (`largo` bytes once trimmed, holding `rasgos`) may open.
uint16_t reglas_que_abre(std::string_view crudo, size_t largo, uint16_t rasgos) noexcept {
  // A token trimmed to nothing opens none of the rules that read its last byte, whatever byte
  // stands in for it.
  const auto ultimo = static_cast<unsigned char>(crudo[largo - (largo != 0)]);
  uint16_t r = static_cast<uint16_t>(
      kPuertas.por_primero[static_cast<unsigned char>(crudo[0])] & kPuertas.por_rasgos[rasgos & 0x3FF] &
      kPuertas.por_largos[std::min<size_t>(crudo.size(), 15) * 16 + std::min<size_t>(largo, 15)] &
      kPuertas.por_ultimo[ultimo]);
  // "85m2", "85m²": the trimmed token ends in the unit.
  if ((r & kAbreSuperficie) != 0) {
    const auto metro = [&](size_t k) { return crudo[k] == 'm' || crudo[k] == 'M'; };
    if (!((crudo[largo - 1] == '2' && metro(largo - 2)) ||
          (largo >= 3 && crudo[largo - 1] == '\xB2' && crudo[largo - 2] == '\xC2' && metro(largo - 3))))
      r &= static_cast<uint16_t>(~kAbreSuperficie);
  }
  return r;
}

// A word in f opens its rule only before a token with a digit, a hyphen or a slash: once a
// line is cut (its tokens [primera, ultima) of `fichas`), a word before any other token, or
// at the line's end, loses that way in, and the line's ways in, returned, are gathered
// again, so that a line whose word in f stands before a plain word is not walked for it.
[[gnu::noinline]] uint16_t asentar_palabras_f(std::vector<Ficha>& fichas, uint32_t primera, uint32_t ultima) noexcept {
  uint16_t abre = 0;
  for (uint32_t k = primera; k < ultima; ++k) {
    Ficha& f = fichas[k];
    if ((f.abre & kAbrePalabraF) != 0 && (k + 1 == ultima || (fichas[k + 1].rasgos & (kCifra | kGuion | kBarra)) == 0))
      f.abre = static_cast<uint16_t>(f.abre & ~kAbrePalabraF);
    abre = static_cast<uint16_t>(abre | f.abre);
  }
  return abre;
}

// The runs without white space of a line that holds a digit or a "-" (Unicode White_Space,
// as `por_trozos_sin_blancos` finds them), with an ASCII byte told by one table read and
// only the rest decoded.
void cortar(Escaneo& e, const SaltosDeLinea& saltos) {
  const std::string_view t = e.texto;
  // Every line gets its place at once: a text of many short or empty lines then costs a few
  // stores a line, with no growth of the list and no copy of its lines. Each line's end is
  // read from the index of the line feeds.
  e.lineas.resize(saltos.cuantos_saltos() + 1);
  Linea* const lineas = e.lineas.data();
  // Room for a token every four bytes, as running text with digits holds about, so that the
  // list is rarely copied as it grows.
  e.fichas.reserve(t.size() / 4 + 8);
  e.con_fichas.reserve(e.lineas.size());
  size_t inicio = 0;
  for (size_t L = 0;; ++L) {
    // A run of empty lines, as between paragraphs, holds nothing to read: no search for an end.
    if (inicio < t.size() && t[inicio] == '\n') {
      const size_t fichas = e.fichas.size();
      do {
        Linea& vacia = lineas[L];
        vacia.inicio = vacia.fin = static_cast<uint32_t>(inicio);
        vacia.primera = vacia.ultima = static_cast<uint32_t>(fichas);
        ++inicio;
        ++L;
      } while (inicio < t.size() && t[inicio] == '\n');
      --L;
      continue;
    }
    const size_t salto = L < saltos.cuantos_saltos() ? saltos.salto_numero(L) : std::string_view::npos;
    Linea l{};
    l.inicio = static_cast<uint32_t>(inicio);
    l.fin = static_cast<uint32_t>(salto == std::string_view::npos ? t.size() : salto);
    const std::string_view linea = t.substr(l.inicio, l.fin - l.inicio);
    l.tiene_cifra = hay_cifra(linea);
    l.primera = l.ultima = static_cast<uint32_t>(e.fichas.size());
    if (l.tiene_cifra || linea.find('-') != std::string_view::npos) {
      const char* const d = linea.data();
      const size_t n = linea.size();
      // The line feed after a line is white space and ends its last token: the bytes are read
      // up to it without a test of the line's end. The text's last line may end without one;
      // its tokens before its last ASCII blank are read so too, as that blank ends them.
      size_t tope = n;
      if (l.fin == t.size()) {
        tope = 0;
        for (size_t q = n; q > 0; --q)
          if ((kClaseDeByte[static_cast<unsigned char>(d[q - 1])] & kBlanco) != 0) {
            tope = q - 1;
            break;
          }
      }
      uint16_t rasgos_de_la_linea = 0;
      size_t p = 0;
      while (p < n) {
        uint16_t clase = kClaseDeByte[static_cast<unsigned char>(d[p])];
        if ((clase & kBlanco) != 0) {
          ++p;
          continue;
        }
        if ((clase & kAlto) != 0) {
          size_t sig = p;
          if (es_espacio(leer_caracter_no_ascii(linea, p, &sig))) {
            p = sig;
            continue;
          }
        }
        // A token: what its bytes hold is gathered as it is read, an ASCII byte told by one
        // table read and only the rest decoded. The white space that ends it is passed at
        // once: `sigue` is where the next token may start.
        const size_t trozo = p;
        uint16_t rasgos = 0;
        size_t sigue = n;
        for (;;) {
          if (p < tope) {
            while ((clase & (kBlanco | kAlto)) == 0) {
              rasgos |= clase;
              clase = kClaseDeByte[static_cast<unsigned char>(d[++p])];
            }
          } else {
            while ((clase & (kBlanco | kAlto)) == 0) {
              rasgos |= clase;
              if (++p == n) break;
              clase = kClaseDeByte[static_cast<unsigned char>(d[p])];
            }
            if (p == n) break;
          }
          if ((clase & kBlanco) != 0) {
            sigue = p + 1;
            break;
          }
          size_t sig = p;
          if (es_espacio(leer_caracter_no_ascii(linea, p, &sig))) {
            sigue = sig;
            break;
          }
          // A broken sequence may take in ASCII bytes too: every byte read counts.
          for (; p < sig; ++p) rasgos |= static_cast<uint16_t>(kClaseDeByte[static_cast<unsigned char>(d[p])] & ~kBlanco);
          if (p == n) break;
          clase = kClaseDeByte[static_cast<unsigned char>(d[p])];
        }
        const std::string_view crudo(d + trozo, p - trozo);
        // Most tokens end in a byte `sin_cola` keeps: they are not handed to it. Of the rest,
        // most lose one ASCII sign, which the byte before it keeps: nor are those.
        size_t cola = crudo.size();
        if (const auto ultimo = static_cast<unsigned char>(crudo.back()); kAcabaEnCola[ultimo])
          cola = ultimo < 0x80 && (cola == 1 || !kAcabaEnCola[static_cast<unsigned char>(crudo[cola - 2])])
                     ? cola - 1
                     : sin_cola(crudo).size();
        const uint16_t abre = reglas_que_abre(crudo, cola, rasgos);
        e.fichas.push_back({l.inicio + trozo, l.inicio + p, l.inicio + trozo + cola, rasgos, abre});
        l.abre |= abre;
        rasgos_de_la_linea |= rasgos;
        p = sigue;
      }
      l.ultima = static_cast<uint32_t>(e.fichas.size());
      if ((l.abre & kAbrePalabraF) != 0) l.abre = asentar_palabras_f(e.fichas, l.primera, l.ultima);
      l.con_coma = (rasgos_de_la_linea & kComa) != 0;
    }
    if (l.cuantas() != 0) e.con_fichas.push_back(static_cast<uint32_t>(L));
    lineas[L] = l;
    if (salto == std::string_view::npos) break;
    inicio = salto + 1;
  }
}

// ---- Prefixed codes near dates and amounts ----

struct CandidatoConPrefijo {
  std::string_view prefijo;
  size_t inicio = 0;
  size_t fin = 0;
  size_t linea = 0;
  size_t inicio_del_tramo = 0;
  bool con_anio = false;
  bool linea_entera = false;
};

bool prefijo_de_codigo(std::string_view p) noexcept {
  return p.size() >= 2 && p.size() <= 4 && son_mayusculas_ascii(p) && !en_plegada(datos::siglas_sin_codigo, p);
}

size_t codigos_con_prefijo(Escaneo& e, std::vector<uint8_t>& con_fecha, std::vector<uint8_t>& con_importe) {
  std::vector<CandidatoConPrefijo> candidatos;
  size_t lineas_con_fecha = 0;
  for (const size_t L : e.con_fichas) {
    const Linea& linea = e.lineas[L];
    if (linea.cuantas() == 0 || (linea.abre & kAbreCodigoConPrefijo) == 0) continue;
    const size_t antes = candidatos.size();
    const Ficha* const fichas = e.fichas.data() + linea.primera;
    const size_t cuantas = linea.cuantas();
    // A short capital word with only the way in before a number-year token (C) open is of
    // use only when the next token holds a hyphen; it marks no date or amount either.
    // A token with the date's way in alone does nothing but mark its line with a date, once.
    const auto entra = [&](size_t i) {
      const uint16_t a = fichas[i].abre & kAbreCodigoConPrefijo;
      if (a == kPrefijoFecha) return !con_fecha[L] && abre_como_fecha(e.recortada(fichas[i]));
      if (a != kPrefijoAnteNumero) return a != 0;
      return i + 1 < cuantas && (fichas[i + 1].rasgos & kGuion) != 0;
    };
    for (size_t i = 0; i < cuantas; ++i) {
      while (i < cuantas && !entra(i)) ++i;
      if (i == cuantas) break;
      const Ficha& T = fichas[i];
      const std::string_view t = e.recortada(T);
      const bool hay_siguiente = i + 1 < linea.cuantas();
      const Ficha* N = hay_siguiente ? &e.ficha(linea, i + 1) : nullptr;
      const std::string_view n = N ? e.recortada(*N) : std::string_view();
      // A line is marked once: a second date or amount on it changes nothing.
      if (!con_fecha[L] && (T.rasgos & (kGuion | kBarra)) != 0 && parece_fecha_con_separadores(t)) {
        con_fecha[L] = 1;
        ++lineas_con_fecha;
      }
      if (!con_importe[L] && (T.rasgos & kPunto) != 0 && es_importe(t)) con_importe[L] = 1;
      if (t.empty()) continue;
      // A: the prefix glued to its number by hyphens.
      // The trimmed tail never holds a "-": a token with one keeps it.
      if ((T.rasgos & kGuion) != 0 && es_mayuscula_ascii(t[0])) {
        // One walk over the pieces keeps the first and the last two as it goes.
        std::string_view p0, ultima, penultima;
        bool buenas = true;
        size_t partes = 0;
        por_piezas(t, '-', [&](std::string_view p) {
          if (partes == 0) p0 = p;
          penultima = ultima;
          ultima = p;
          buenas = buenas && p.size() >= 1 && p.size() <= 6 && solo_mayusculas_o_cifras(p);
          ++partes;
        });
        // The prefix, a lookup in a list, is asked last.
        if (partes >= 2 && buenas && son_cifras_ascii(ultima) && prefijo_de_codigo(p0)) {
          const bool anio = es_anio(ultima) || (partes > 2 && ultima.size() == 2 && son_cifras_ascii(penultima));
          candidatos.push_back({p0, T.inicio, T.inicio + t.size(), L, T.inicio, anio, false});
          continue;
        }
      }
      // B: a prefix with a trailing hyphen, the number in the next token or alone on the next line.
      if (t.size() >= 3 && t.size() <= 5 && t.back() == '-') {
        const std::string_view p = t.substr(0, t.size() - 1);
        if (son_mayusculas_ascii(p) && !en_plegada(datos::siglas_sin_codigo, p)) {
          if (N && son_cifras_ascii_de_largo(n, 1, 6)) {
            candidatos.push_back({p, T.inicio, N->inicio + n.size(), L, N->inicio, false, false});
          } else if (!N && L + 1 < e.lineas.size() && e.lineas[L + 1].cuantas() == 1) {
            const Ficha& sola = e.ficha(e.lineas[L + 1], 0);
            const std::string_view s = e.recortada(sola);
            if (son_cifras_ascii_de_largo(s, 1, 6))
              candidatos.push_back({p, T.inicio, sola.inicio + s.size(), L, sola.inicio, false, false});
          }
          continue;
        }
      }
      // C: a prefix and a number-year token; the number is read before the prefix is looked up.
      if (N && (N->rasgos & kGuion) != 0) {
        const size_t guion = n.find('-');
        if (guion != std::string_view::npos && son_cifras_ascii_de_largo(n.substr(0, guion), 1, 4)) {
          const std::string_view tras = n.substr(guion + 1);
          if ((es_anio(tras) || (tras.size() == 2 && son_cifras_ascii(tras))) && prefijo_de_codigo(t))
            candidatos.push_back({t, T.inicio, N->inicio + n.size(), L, T.inicio, true, false});
        }
      }
    }
    if (candidatos.size() == antes + 1) {
      CandidatoConPrefijo& c = candidatos.back();
      const Ficha& primera = e.ficha(linea, 0);
      const Ficha& ultima = e.ficha(linea, linea.cuantas() - 1);
      if (c.inicio == primera.inicio && (c.fin >= ultima.fin || c.fin == ultima.inicio + e.recortada(ultima).size()))
        c.linea_entera = true;
    }
  }
  if (candidatos.empty()) return 0;

  // Each candidate's window is the four lines from two before its own to the one after: the
  // candidates, in the order of their lines, are counted there between two bounds that only
  // move on, and the window's marks of dates and amounts are read where they stand.
  const size_t L = e.lineas.size();
  const size_t n = candidatos.size();
  std::vector<uint8_t> aceptado(n, 0);
  const auto alguna_en = [](const std::vector<uint8_t>& marcas, size_t lo, size_t hi) {
    for (size_t x = lo; x <= hi; ++x)
      if (marcas[x] != 0) return true;
    return false;
  };
  size_t desde = 0, hasta = 0;  // the candidates of the window: [desde, hasta)
  size_t anios = 0;  // how many of them hold a year, kept as the bounds move
  for (size_t k = 0; k < n; ++k) {
    const CandidatoConPrefijo& c = candidatos[k];
    const size_t lo = c.linea < 2 ? 0 : c.linea - 2;
    const size_t hi = std::min(c.linea + 1, L - 1);
    for (; candidatos[desde].linea < lo; ++desde) anios -= candidatos[desde].con_anio ? 1 : 0;
    for (; hasta < n && candidatos[hasta].linea <= hi; ++hasta) anios += candidatos[hasta].con_anio ? 1 : 0;
    const bool cerca = hasta - desde > 1;
    const bool anio_cerca = anios > 0;
    if (!alguna_en(con_fecha, lo, hi)) {
      aceptado[k] = cerca && anio_cerca;
    } else {
      const size_t guion = e.texto.substr(c.inicio, c.fin - c.inicio).find('-');
      aceptado[k] = cerca || (alguna_en(con_importe, lo, hi) && guion != std::string_view::npos && guion >= 3);
    }
  }
  // The same prefix heading three whole lines or more of a text with three dated lines.
  if (lineas_con_fecha >= 3) {
    std::vector<std::string_view> enteras;
    for (const CandidatoConPrefijo& c : candidatos)
      if (c.linea_entera) enteras.push_back(c.prefijo);
    std::sort(enteras.begin(), enteras.end());
    for (size_t k = 0; k < candidatos.size(); ++k) {
      if (!candidatos[k].linea_entera) continue;
      const auto r = std::equal_range(enteras.begin(), enteras.end(), candidatos[k].prefijo);
      if (r.second - r.first >= 3) aceptado[k] = 1;
    }
  }
  size_t empujados = 0;
  for (size_t k = 0; k < candidatos.size(); ++k) {
    if (!aceptado[k] || en_plegada(datos::prefijos_vetados, candidatos[k].prefijo)) continue;
    e.empujar(candidatos[k].inicio_del_tramo, candidatos[k].fin);
    ++empujados;
  }
  return empujados;
}

// ---- Reference tables and comma lists ----

bool todas_son_anios(const std::vector<Ficha>& celdas, const Escaneo& e) {
  return std::all_of(celdas.begin(), celdas.end(), [&](const Ficha& c) {
    const std::string_view s = e.de(c);
    return s.size() == 4 && son_cifras_ascii(s) && (s[0] == '1' || s[0] == '2');
  });
}

void filas_de_referencias(Escaneo& e) {
  std::vector<Ficha> celdas;
  for (const size_t L : e.con_fichas) {
    const Linea& linea = e.lineas[L];
    if (linea.cuantas() == 0) continue;
    bool suelto = false;
    for (size_t i = 0; i < linea.cuantas(); ++i) suelto = suelto || e.de(e.ficha(linea, i)) == "-";
    celdas.clear();
    bool nada = false;
    for (size_t i = 0; i < linea.cuantas(); ++i) {
      const Ficha& f = e.ficha(linea, i);
      const std::string_view s = e.de(f);
      if (s == "-") continue;
      if (parece_celda_de_referencia(s, suelto)) {
        Ficha celda{f.inicio, f.inicio + recortar_al_final(s, ",").size()};
        if (e.de(celda).ends_with('/') && i + 1 < linea.cuantas()) {
          const Ficha& sig = e.ficha(linea, i + 1);
          if (son_cifras_ascii_de_largo(e.de(sig), 3, 5)) {
            celda.fin = sig.fin;
            ++i;
          }
        }
        celdas.push_back(celda);
        continue;
      }
      if (celdas.empty()) {
        nada = true;
        break;
      }
      for (size_t j = i; j < linea.cuantas(); ++j)
        if (!es_importe(e.de(e.ficha(linea, j)))) nada = true;
      break;
    }
    if (nada || celdas.empty()) continue;
    if (celdas.size() == 1) {
      const std::string_view s = e.de(celdas[0]);
      if (s.size() == 5 && son_cifras_ascii(s.substr(0, 4)) && es_cifra_ascii(s[4])) continue;
      if (todas_son_anios(celdas, e)) continue;
    } else if (todas_son_anios(celdas, e)) {
      continue;
    }
    if (celdas[0].inicio != e.ficha(linea, 0).inicio) continue;
    for (const Ficha& c : celdas) e.empujar(c.inicio, c.fin);
  }
}

void listas_con_comas(Escaneo& e) {
  std::vector<Ficha> corrida;
  const auto vaciar = [&] {
    if (corrida.size() >= 3 &&
        std::any_of(corrida.begin(), corrida.end(), [&](const Ficha& f) { return e.texto[f.inicio] == '0'; }))
      for (const Ficha& f : corrida) e.empujar(f.inicio, f.fin);
    corrida.clear();
  };
  const auto sin_numero = [](const Ficha& f) { return (f.rasgos & kNiCifraNiComa) != 0 || (f.rasgos & kCifra) == 0; };
  // With no list open, a token of one piece is pushed and let go at once, and one without a
  // number only empties the empty run: only digits with a comma can open a list, and only
  // when they hold a piece of six digits or more.
  const auto abre_lista = [](const Ficha& f) {
    return (f.rasgos & (kNiCifraNiComa | kCifra | kComa)) == (kCifra | kComa) && f.fin - f.inicio >= 6;
  };
  for (const size_t L : e.con_fichas) {
    const Linea& linea = e.lineas[L];
    if (!linea.con_coma) continue;
    const Ficha* const fichas = e.fichas.data() + linea.primera;
    const size_t cuantas = linea.cuantas();
    for (size_t i = 0; i < cuantas; ++i) {
      if (corrida.empty()) {
        while (i < cuantas && !abre_lista(fichas[i])) ++i;
        if (i == cuantas) break;
      }
      const Ficha& f = fichas[i];
      // A byte other than a digit or a comma spoils the token, and one without a digit holds
      // no number.
      if (sin_numero(f)) {
        vaciar();
        continue;
      }
      const std::string_view s = e.de(f);
      if ((f.rasgos & kComa) == 0) {
        // One piece, the whole token.
        if (!son_cifras_ascii_de_largo(s, 6, 8)) {
          vaciar();
          continue;
        }
        corrida.push_back({f.inicio, f.fin});
        vaciar();
        continue;
      }
      bool buena = false, mala = false;
      por_piezas(s, ',', [&](std::string_view p) {
        if (p.empty()) return;
        if (son_cifras_ascii_de_largo(p, 6, 8)) buena = true;
        else mala = true;
      });
      if (!buena || mala) {
        vaciar();
        continue;
      }
      size_t desde = 0;
      por_piezas(s, ',', [&](std::string_view p) {
        if (!p.empty()) corrida.push_back({f.inicio + desde, f.inicio + desde + p.size()});
        desde += p.size() + 1;
      });
      if (s.back() != ',') vaciar();
    }
    vaciar();
  }
}

// ---- Coded register entries ----

constexpr std::array<std::string_view, 9> kPrefijosDeRegistro = {"ORG", "LOT", "TEN", "CON", "TPA",
                                                                 "RES", "PAR", "GLO", "UBO"};

// The register prefix of a code token ("ORG-0002"), or empty.
std::string_view codigo_de_registro(std::string_view s) noexcept {
  if (s.size() != 8 || s[3] != '-' || !son_cifras_ascii(s.substr(4))) return {};
  const std::string_view p = s.substr(0, 3);
  return std::find(kPrefijosDeRegistro.begin(), kPrefijosDeRegistro.end(), p) != kPrefijosDeRegistro.end()
             ? p
             : std::string_view();
}

bool empieza_por_capital(std::string_view s) {
  if (s.empty()) return false;
  if (es_mayuscula_ascii(s[0])) return true;
  size_t sig = 0;
  const char32_t c = leer_caracter(s, 0, &sig);
  return c >= 0xC0 && es_caracter_mayuscula(c);
}

bool palabra_de_nombre_de_registro(std::string_view s) {
  if (s.size() < 2 || !algun_byte(s, [](char c) { return es_mayuscula_ascii(c); }) || !codigo_de_registro(s).empty())
    return false;
  for (size_t i = 0; i < s.size();) {
    size_t sig = i;
    const char32_t c = leer_caracter(s, i, &sig);
    const bool vale = es_mayuscula_ascii(c) || es_cifra_ascii(c) || c == U'&' || c == U'\'' || c == U'-' ||
                      c == U'.' || c == 0x2019 || (c >= 0xC0 && es_caracter_mayuscula(c));
    if (!vale) return false;
    i = sig;
  }
  return true;
}

bool nombre_vetado(std::string_view palabra) {
  bool vetado = false;
  size_t desde = 0;
  for (size_t i = 0; i <= palabra.size() && !vetado;) {
    size_t sig = i + 1;
    bool corte = i == palabra.size();
    if (!corte) {
      const char32_t c = leer_caracter(palabra, i, &sig);
      corte = c == U'\'' || c == 0x2019 || c == U'-';
    }
    if (corte) {
      const std::string plegada = plegar_alfanumerico(palabra.substr(desde, i - desde));
      if (plegada.size() >= 4 && plegada.size() <= 14 &&
          buscar_en_lista_velada(datos::palabras_que_vetan_la_organizacion, plegada))
        vetado = true;
      desde = sig;
    }
    i = sig;
  }
  return vetado;
}

void entradas_de_registro(Escaneo& e) {
  const size_t primera = e.texto.find("ORG-0");
  if (primera == std::string_view::npos || e.texto.find("ORG-0", primera + 1) == std::string_view::npos) return;
  const std::vector<Ficha>& t = e.fichas;
  const size_t n = t.size();
  for (size_t k = 0; k < n; ++k) {
    const std::string_view s = e.de(t[k]);
    const std::string_view prefijo = codigo_de_registro(s);
    if (prefijo == "ORG" && s != "ORG-0001" && k + 1 < n) {
      size_t j = k + 1;
      while (j <= k + 4 && j < n && palabra_de_nombre_de_registro(e.de(t[j]))) ++j;
      if (j == k + 1) continue;
      bool vetado = false;
      for (size_t m = k + 1; m < j && !vetado; ++m) vetado = nombre_vetado(e.de(t[m]));
      if (!vetado) e.empujar(t[k + 1].inicio, t[j - 1].fin, categoria::kOrganizacion);
    } else if (prefijo == "LOT") {
      size_t m = k + 1;
      while (m <= k + 7 && m < n) {
        const std::string_view p = codigo_de_registro(e.de(t[m]));
        if (p == "TEN" || p == "CON") break;
        ++m;
      }
      if (m > k + 7 || m >= n || m == k + 1) continue;
      bool bien = true;
      for (size_t x = k + 1; x < m && bien; ++x) {
        const std::string_view p = codigo_de_registro(e.de(t[x]));
        bien = empieza_por_capital(e.de(t[x])) && p != "LOT" && p != "ORG" && p != "TPA";
      }
      if (bien) e.empujar(t[k + 1].inicio, t[m - 1].fin, categoria::kOrganizacion);
    }
  }
}

// ---- Per-line rules ----

bool cifras_guiones_o_barras(std::string_view s) noexcept {
  return !s.empty() && algun_byte(s, [](char c) { return es_cifra_ascii(c); }) &&
         todos_los_bytes(s, [](char c) { return es_cifra_ascii(c) || c == '-' || c == '/'; });
}

// A surface in square metres, then a number of 5 to 8 digits; an f-word, then a number
// written with "-" or "/".
void superficie_y_palabra_f(Escaneo& e, const Linea& l) {
  for (size_t i = 0; i < l.cuantas(); ++i) {
    const Ficha& T = e.ficha(l, i);
    if ((T.abre & kAbreSuperficieOPalabraF) == 0) continue;
    const std::string_view t = e.recortada(T);
    const bool hay_siguiente = i + 1 < l.cuantas();
    // The figure stands before the unit: "85m2", never "m2" alone. The token's way in says
    // whether it ends in the unit, and which way in it has says which of the two it may open.
    size_t unidad = 0;
    if ((T.abre & kAbreSuperficie) != 0) unidad = t.ends_with("2") ? 2 : 3;
    if (hay_siguiente && unidad > 0 &&
        algun_byte(t.substr(0, t.size() - unidad), [](char c) { return es_cifra_ascii(c); })) {
      const Ficha& N = e.ficha(l, i + 1);
      const std::string_view n = e.recortada(N);
      if (son_cifras_ascii_de_largo(n, 5, 8)) e.empujar(N.inicio, N.inicio + n.size());
    }
    // The run after the word opens with a number or a lone "-" or "/": the scan left the
    // word its way in only before a token with a digit, a hyphen or a slash, and before any
    // other the word is not looked up.
    if ((T.abre & kAbrePalabraF) != 0 && en_plegada(datos::palabras_f_ante_numero, t)) {
      size_t desde = 0, hasta = 0;
      bool registrado = false;
      for (size_t j = i + 1; j < l.cuantas(); ++j) {
        const Ficha& F = e.ficha(l, j);
        const std::string_view s = e.recortada(F);
        if (s.empty()) break;
        if (cifras_guiones_o_barras(s)) {
          if (!registrado) desde = F.inicio;
          registrado = true;
          hasta = F.inicio + s.size();
          continue;
        }
        if (s == "-" || s == "/") continue;
        break;
      }
      if (!registrado) continue;
      const std::string_view corrida = e.texto.substr(desde, hasta - desde);
      const size_t separadores = cuantos_bytes(corrida, [](char c) { return c == '-' || c == '/'; });
      if (separadores == 2 && parece_fecha_con_separadores(corrida)) continue;
      if (cuantos_bytes(corrida, [](char c) { return es_cifra_ascii(c); }) >= 4 && separadores >= 1)
        e.empujar(desde, hasta);
    }
  }
}

void codigos_con_anio(Escaneo& e, const Linea& l) {
  for (size_t i = 0; i < l.cuantas(); ++i) {
    const Ficha& T = e.ficha(l, i);
    if ((T.abre & kAbreCodigoConAnio) == 0) continue;
    const std::string_view t = e.recortada(T);
    if (t.empty() || !es_cifra_ascii(t[0]) || i == 0) continue;
    // Its first piece has 2 to 6 digits and a year of four comes next: a token whose bytes
    // after the first hyphen are not so leaves before it is cut. The hyphen is sought once.
    {
      const size_t g = t.find('-');
      if (g == std::string_view::npos || g < 2 || g > 6 || g + 5 > t.size() || (g + 5 < t.size() && t[g + 5] != '-') ||
          !es_anio(t.substr(g + 1, 4)))
        continue;
    }
    const std::string_view resto = recortar_al_final(t, "-");
    const size_t partes = cuantas_piezas(resto, '-');
    std::string_view p0, p1;
    bool sufijo = partes > 2;
    size_t k = 0;
    por_piezas(resto, '-', [&](std::string_view p) {
      if (k == 0) p0 = p;
      else if (k == 1) p1 = p;
      else
        por_piezas(p, '/', [&](std::string_view q) { sufijo = sufijo && son_mayusculas_ascii_de_largo(q, 2, 8); });
      ++k;
    });
    if (partes < 2 || !son_cifras_ascii_de_largo(p0, 2, 6) || !es_anio(p1)) continue;
    if (partes > 2 && !sufijo) continue;
    bool anuncia = false, veta = false;
    for (size_t j = i >= 5 ? i - 5 : 0; j < i; ++j) {
      const std::string plegada = plegar_alfanumerico(e.de(e.ficha(l, j)));
      if (plegada.size() >= 6 && plegada.size() <= 11 && buscar_en_lista_velada(datos::palabras_ante_codigo_anual, plegada))
        anuncia = true;
      if (plegada.size() >= 3 && plegada.size() <= 11 &&
          buscar_en_lista_velada(datos::palabras_que_vetan_codigo_anual, plegada))
        veta = true;
    }
    if (!anuncia || veta) continue;
    if (partes > 2) {
      e.empujar(T.inicio, T.inicio + t.size());
      continue;
    }
    // The code goes on at the start of the next line.
    if (l.fin >= e.texto.size()) continue;
    size_t p = l.fin + 1;
    const auto espacios = [&] {
      while (p < e.texto.size() && (e.texto[p] == ' ' || e.texto[p] == '\t')) ++p;
    };
    espacios();
    if (p < e.texto.size() && e.texto[p] == '-') ++p;
    else if (!t.ends_with('-')) continue;
    espacios();
    size_t q = p;
    while (q < e.texto.size() && (es_mayuscula_ascii(e.texto[q]) || e.texto[q] == '-')) ++q;
    const std::string_view cola = recortar_al_final(e.texto.substr(p, q - p), "-");
    if (cola.size() < 2) continue;
    bool piezas = true;
    por_piezas(cola, '-', [&](std::string_view x) { piezas = piezas && son_mayusculas_ascii_de_largo(x, 2, 8); });
    if (piezas) e.empujar(T.inicio, p + cola.size());
  }
}

void linea_etiquetada_con_c(Escaneo& e, const Linea& l) {
  const std::string_view linea = e.texto.substr(l.inicio, l.fin - l.inicio);
  const size_t dos_puntos = linea.find(':');
  if (dos_puntos == std::string_view::npos || dos_puntos > 96) return;
  size_t a = 0;
  while (a < linea.size()) {
    size_t sig = a;
    if (!es_espacio(leer_caracter(linea, a, &sig))) break;
    a = sig;
  }
  if (a >= linea.size() || (linea[a] != 'C' && linea[a] != 'c')) return;
  std::string clave;
  por_trozos_sin_blancos(linea.substr(0, dos_puntos), [&](size_t x, size_t y) {
    clave += plegar_alfanumerico(linea.substr(x, y - x));
  });
  if (clave.empty() || !buscar_en_lista_velada(datos::etiquetas_de_linea_con_c, clave)) return;
  for (size_t i = 0; i < l.cuantas(); ++i) {
    const Ficha& T = e.ficha(l, i);
    if (T.inicio <= l.inicio + dos_puntos) continue;
    const std::string_view t = e.recortada(T);
    if (algun_byte(t, [](char c) { return es_cifra_ascii(c); }) &&
        todos_los_bytes(t, [](char c) { return c == '-' || es_alfanumerico_ascii(c); }))
      e.empujar(T.inicio, T.inicio + t.size());
    return;
  }
}

void palabra_r_d_y_numeros(Escaneo& e, const Linea& l) {
  for (size_t i = 0; i < l.cuantas(); ++i) {
    if ((e.ficha(l, i).abre & kAbrePalabraRD) == 0) continue;
    const std::string_view crudo = e.de(e.ficha(l, i));
    if (crudo.size() < 7 || crudo.size() > 11 || std::string_view("rRdD").find(crudo[0]) == std::string_view::npos ||
        !en_plegada(datos::palabras_ante_varios_numeros, crudo))
      continue;
    std::array<Ficha, 64> numeros;
    size_t cuantos = 0;
    for (size_t j = i + 1; j < l.cuantas(); ++j) {
      const Ficha& F = e.ficha(l, j);
      const std::string_view s = e.recortada(F);
      if (son_cifras_ascii_de_largo(s, 6, 8)) {
        if (cuantos < numeros.size()) numeros[cuantos++] = {F.inicio, F.inicio + s.size()};
        continue;
      }
      if (e.de(F) == "e" || e.de(F) == "y") continue;
      break;
    }
    if (cuantos >= 2)
      for (size_t k = 0; k < cuantos; ++k) e.empujar(numeros[k].inicio, numeros[k].fin);
  }
}

void palabra_a_y_numero_con_punto(Escaneo& e, const Linea& l) {
  for (size_t i = 0; i < l.cuantas(); ++i) {
    if ((e.ficha(l, i).abre & kAbrePalabraA) == 0) continue;
    const std::string_view crudo = e.de(e.ficha(l, i));
    if (crudo.size() != 4 || (crudo[0] != 'a' && crudo[0] != 'A') ||
        !en_plegada(datos::palabras_ante_numero_con_punto, crudo))
      continue;
    size_t j = i + 1;
    if (j < l.cuantas() && en_exacta(datos::enlaces_ante_numero_con_punto, e.de(e.ficha(l, j)))) j = i + 2;
    if (j >= l.cuantas()) continue;
    const Ficha& F = e.ficha(l, j);
    const std::string_view s = e.recortada(F);
    const size_t punto = s.find('.');
    if (punto >= 1 && punto <= 3 && s.size() == punto + 4 && son_cifras_ascii(s.substr(0, punto)) &&
        son_cifras_ascii(s.substr(punto + 1)))
      e.empujar(F.inicio, F.inicio + s.size());
  }
}

// Capital codes: a CPF code, three capitals and ten to twelve digits, codes of capitals and
// digit groups with a year.
void codigos_de_mayusculas(Escaneo& e, const Linea& l) {
  for (size_t i = 0; i < l.cuantas(); ++i) {
    const Ficha& T = e.ficha(l, i);
    if ((T.abre & kAbreCodigoDeMayusculas) == 0) continue;
    std::string_view p = e.de(T);
    // Cutting at a dash and the tail keeps the first byte, which must be a capital.
    if (p.empty() || !es_mayuscula_ascii(p[0])) continue;
    // What is kept below is a start of the token and must hold a digit: a token without one
    // is not cut at all.
    if ((T.rasgos & kCifra) == 0) continue;
    if ((T.rasgos & kAlto) == 0) {
      // A dash is written from 0x80 up: without such a byte nothing is cut but the tail, which
      // the token has trimmed already, and which holds neither its first capital nor a digit.
      p = e.recortada(T);
    } else {
      for (const std::string_view raya : {"\u2013", "\u2014"}) p = p.substr(0, std::min(p.size(), p.find(raya)));
      p = sin_cola(p);
      if (p.empty() || !es_mayuscula_ascii(p[0]) || !algun_byte(p, [](char c) { return es_cifra_ascii(c); })) continue;
    }
    const size_t k = (T.rasgos & kGuion) == 0 ? 1 : cuantas_piezas(p, '-');
    // Fewer than three pieces can pass only the test of 13 to 15 bytes below.
    if (k < 3 && (p.size() < 13 || p.size() > 15)) continue;
    std::array<std::string_view, 16> partes;
    size_t n = 0;
    por_piezas(p, '-', [&](std::string_view x) {
      if (n < partes.size()) partes[n] = x;
      ++n;
    });
    bool vale = false;
    if (k == 4 && partes[0] == "CPF" && son_cifras_ascii_de_largo(partes[1], 1, 2) &&
        son_cifras_ascii_de_largo(partes[2], 4, 4) && son_cifras_ascii_de_largo(partes[3], 4, 4))
      vale = true;
    if (!vale && p.size() >= 13 && p.size() <= 15 && son_mayusculas_ascii(p.substr(0, 3)) && son_cifras_ascii(p.substr(3))) {
      for (size_t j = i >= 3 ? i - 3 : 0; j < i && !vale; ++j)
        vale = en_plegada(datos::palabras_ante_letras_y_cifras, e.recortada(e.ficha(l, j)));
      if (!vale && i + 1 < l.cuantas()) vale = plegar_alfanumerico(e.de(e.ficha(l, i + 1))).starts_with("emitid");
    }
    if (!vale && k >= 3 && k <= partes.size()) {
      const std::string_view p0 = partes[0];
      const bool prefijo = son_mayusculas_ascii_de_largo(p0, 2, 5) && !en_plegada(datos::siglas_sin_codigo, p0);
      size_t numericas = 0;
      bool alguna_anio = false, limpias = true, cortas = true;
      for (size_t x = 0; x < k; ++x) {
        numericas += son_cifras_ascii(partes[x]);
        alguna_anio = alguna_anio || es_anio(partes[x]);
        limpias = limpias && solo_mayusculas_o_cifras(partes[x]);
        cortas = cortas && partes[x].size() >= 1 && partes[x].size() <= 6;
      }
      if (prefijo && alguna_anio && numericas >= 2 && limpias && i >= 2 &&
          en_exacta(datos::palabras_previas_de_codigo, e.de(e.ficha(l, i - 1))) &&
          en_plegada(datos::segundas_palabras_previas_de_codigo, e.de(e.ficha(l, i - 2))))
        vale = true;
      if (!vale && k >= 4 && prefijo && es_anio(partes[k - 1]) && numericas >= 2 && limpias && cortas) {
        bool excluida = false;
        for (const RangoDeTexto& w : palabras_antes_de(e.texto, T.inicio, 3))
          excluida = excluida || en_exacta(datos::palabras_que_excluyen_codigo, e.texto.substr(w.inicio, w.fin - w.inicio));
        vale = !excluida;
      }
    }
    if (vale) e.empujar(T.inicio, T.inicio + p.size());
  }
}

bool mayusculas_de_largo(std::string_view s, size_t n) noexcept { return s.size() == n && son_mayusculas_ascii(s); }

void doce_cifras_tras_siglas(Escaneo& e, const Linea& l) {
  for (size_t i = 0; i < l.cuantas(); ++i) {
    const Ficha& T = e.ficha(l, i);
    if ((T.abre & kAbreDoceCifras) == 0) continue;
    if (!son_cifras_ascii_de_largo(e.recortada(T), 12, 12)) continue;
    const std::vector<RangoDeTexto> antes = palabras_antes_de(e.texto, T.inicio, 2);
    if (antes.size() < 2) continue;
    const std::string_view cerca = e.texto.substr(antes[0].inicio, antes[0].fin - antes[0].inicio);
    const std::string_view lejos = e.texto.substr(antes[1].inicio, antes[1].fin - antes[1].inicio);
    if (!mayusculas_de_largo(cerca, 3) || lejos.size() < 3 || lejos.size() > 5 ||
        !son_mayusculas_ascii(lejos.substr(0, 2)) || !solo_mayusculas_o_cifras(lejos) ||
        !algun_byte(lejos, [](char c) { return es_cifra_ascii(c); }))
      continue;
    e.empujar(T.inicio, T.inicio + 12);
  }
}

void numero_barra_anio_tras_palabra_a(Escaneo& e, const Linea& l) {
  for (size_t i = 0; i < l.cuantas(); ++i) {
    const Ficha& T = e.ficha(l, i);
    if ((T.abre & kAbreNumeroBarraAnio) == 0) continue;
    const std::string_view t = e.recortada(T);
    const size_t barra = t.find('/');
    if (barra == std::string_view::npos || barra < 1 || barra > 5 || !son_cifras_ascii(t.substr(0, barra)) ||
        !es_anio(t.substr(barra + 1)))
      continue;
    const std::vector<RangoDeTexto> antes = palabras_antes_de(e.texto, T.inicio, 6);
    size_t k = 0;
    while (k < antes.size() &&
           en_exacta(datos::enlaces_ante_numero_barra_anio, e.texto.substr(antes[k].inicio, antes[k].fin - antes[k].inicio)))
      ++k;
    if (k >= antes.size() || k > 4) continue;
    const std::string_view w = e.texto.substr(antes[k].inicio, antes[k].fin - antes[k].inicio);
    if (w.size() == 6 && (w[0] == 'a' || w[0] == 'A') && en_plegada(datos::palabras_ante_numero_barra_anio, w))
      e.empujar(T.inicio, T.inicio + t.size());
  }
}

bool seis_cifras_guion_anio(std::string_view s) noexcept {
  return s.size() == 11 && s[6] == '-' && son_cifras_ascii(s.substr(0, 6)) && es_anio(s.substr(7));
}

void seis_cifras_y_anio(Escaneo& e, const Linea& l) {
  if (l.cuantas() == 1) {
    const Ficha& T = e.ficha(l, 0);
    const std::string_view t = e.recortada(T);
    if (!seis_cifras_guion_anio(t)) return;
    size_t p = T.inicio;
    while (p > 0) {
      size_t antes = p;
      if (!es_espacio(leer_caracter_anterior(e.texto, p, &antes))) break;
      p = antes;
    }
    if (p > 0 && e.texto[p - 1] == '.') e.empujar(T.inicio, T.inicio + t.size());
    return;
  }
  for (size_t j = 1; j < l.cuantas(); ++j) {
    const Ficha& T = e.ficha(l, j);
    if ((T.abre & kAbreSeisCifrasYAnio) == 0) continue;
    const std::string_view t = e.recortada(T);
    if (!seis_cifras_guion_anio(t)) continue;
    size_t clave = j - 1;
    if (j >= 2 && en_plegada(datos::enlaces_ante_seis_cifras_anio, e.recortada(e.ficha(l, j - 1)))) clave = j - 2;
    if (en_plegada(datos::palabras_ante_seis_cifras_anio, e.recortada(e.ficha(l, clave))))
      e.empujar(T.inicio, T.inicio + t.size());
  }
}

void codigos_con_guion_blando(Escaneo& e, const Linea& l) {
  constexpr std::string_view kBlando = "\u00AD";
  for (size_t i = 0; i < l.cuantas(); ++i) {
    const Ficha& T = e.ficha(l, i);
    if ((T.abre & kAbreGuionBlando) == 0) continue;
    const std::string_view t = e.recortada(T);
    const size_t p = t.find(kBlando);
    if (p == std::string_view::npos || p == 0 || !son_cifras_ascii(t.substr(0, p))) continue;
    std::string resto;
    for (std::string_view r = t.substr(p + kBlando.size()); !r.empty();) {
      if (r.starts_with(kBlando)) {
        r.remove_prefix(kBlando.size());
        continue;
      }
      resto += r.front();
      r.remove_prefix(1);
    }
    if (resto.size() > 3 && resto.find('/') != std::string::npos &&
        todos_los_bytes(resto, [](char c) { return es_cifra_ascii(c) || c == '/'; }))
      e.empujar(T.inicio, T.inicio + t.size());
  }
}

}  // namespace

// Called for nearly every word: the last byte alone says which case holds, without a search
// of the sign set; only a last byte of 0x93 or 0x94 may end a dash.
std::string_view sin_cola(std::string_view texto) noexcept {
  while (!texto.empty()) {
    switch (texto.back()) {
      case ',':
      case '.':
      case ')':
      case ':':
      case ';':
        texto.remove_suffix(1);
        continue;
      case '\x93':
      case '\x94':
        if (texto.ends_with("\u2013") || texto.ends_with("\u2014")) {
          texto.remove_suffix(3);
          continue;
        }
        return texto;
      default:
        return texto;
    }
  }
  return texto;
}

bool parece_fecha_con_separadores(std::string_view texto) noexcept {
  // Most tokens leave on their length and first bytes.
  if (!abre_como_fecha(texto)) return false;
  // The three pieces are told by where their two separators must stand, with no split of the
  // token: the day's one or two digits end at the second or third byte, the year's two or
  // four digits end the token, and the month between holds no separator, as neither of its
  // shapes does.
  const auto separador = [](char c) { return c == '/' || c == '-'; };
  const size_t fin_del_dia = separador(texto[1]) ? 1 : 2;
  if (fin_del_dia == 2 && !es_cifra_ascii(texto[1])) return false;
  const size_t inicio_del_anio = separador(texto[texto.size() - 3]) ? texto.size() - 2 : texto.size() - 4;
  if (!separador(texto[inicio_del_anio - 1]) || inicio_del_anio - 1 <= fin_del_dia ||
      !son_cifras_ascii(texto.substr(inicio_del_anio)))
    return false;
  const std::string_view mes = texto.substr(fin_del_dia + 1, inicio_del_anio - 1 - (fin_del_dia + 1));
  const auto letras = [](std::string_view s) {
    size_t cuantas = 0;
    for (size_t i = 0; i < s.size();) {
      size_t sig = i;
      if (!es_letra(leer_caracter(s, i, &sig))) return false;
      ++cuantas;
      i = sig;
    }
    return cuantas >= 2;
  };
  return son_cifras_ascii_de_largo(mes, 1, 2) || (mes.size() == 3 && letras(mes));
}

bool parece_celda_de_referencia(std::string_view texto, bool con_guion_suelto) noexcept {
  const std::string_view s = recortar_al_final(texto, ",");
  if (s.empty() || !es_cifra_ascii(s[0])) return false;
  if (!todos_los_bytes(s, [](char c) { return es_cifra_ascii(c) || c == '-' || c == '/'; })) return false;
  if (son_cifras_ascii(s)) return s.size() >= (con_guion_suelto ? 3u : 5u) && s.size() <= 8;
  if (parece_fecha_con_separadores(s)) return false;
  size_t n = 0, desde = 0;
  bool bien = true;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i < s.size() && s[i] != '/' && s[i] != '-') continue;
    const size_t largo = i - desde;
    bien = bien && (n == 0 ? largo >= 3 && largo <= 6 : largo <= 6);
    ++n;
    desde = i + 1;
  }
  return bien && (n == 2 || n == 3);
}

std::vector<RangoDeTexto> palabras_antes_de(std::string_view texto, size_t posicion, size_t n) {
  std::vector<RangoDeTexto> palabras;
  size_t p = std::min(posicion, texto.size());
  while (palabras.size() < n) {
    while (p > 0) {
      size_t antes = p;
      if (!es_espacio(leer_caracter_anterior(texto, p, &antes))) break;
      p = antes;
    }
    if (p == 0) break;
    const size_t fin = p;
    while (p > 0) {
      size_t antes = p;
      if (es_espacio(leer_caracter_anterior(texto, p, &antes))) break;
      p = antes;
    }
    palabras.push_back({p, fin});
  }
  return palabras;
}

void detectar_identificadores_con_separadores(std::string_view texto, std::vector<Tramo>& tramos,
                                              const SaltosDeLinea* saltos) {
  Escaneo e{texto, {}, {}, tramos, {}};
  // A caller without the run's index of the line feeds gets one made here: the lines are
  // cut one way.
  std::optional<SaltosDeLinea> propios;
  if (saltos == nullptr) saltos = &propios.emplace(texto);
  cortar(e, *saltos);
  std::vector<uint8_t> con_fecha(e.lineas.size(), 0), con_importe(e.lineas.size(), 0);
  if (codigos_con_prefijo(e, con_fecha, con_importe) >= 3) filas_de_referencias(e);
  listas_con_comas(e);
  entradas_de_registro(e);
  for (const size_t L : e.con_fichas) {
    const Linea& l = e.lineas[L];
    if (!l.tiene_cifra) continue;
    const uint16_t abre = l.abre;
    if ((abre & kAbreSuperficieOPalabraF) != 0) superficie_y_palabra_f(e, l);
    if ((abre & kAbreCodigoConAnio) != 0) codigos_con_anio(e, l);
    if ((abre & kAbreLineaConDosPuntos) != 0) linea_etiquetada_con_c(e, l);
    if ((abre & kAbrePalabraRD) != 0) palabra_r_d_y_numeros(e, l);
    if ((abre & kAbrePalabraA) != 0) palabra_a_y_numero_con_punto(e, l);
    if ((abre & kAbreCodigoDeMayusculas) != 0) codigos_de_mayusculas(e, l);
    if ((abre & kAbreDoceCifras) != 0) doce_cifras_tras_siglas(e, l);
    if ((abre & kAbreNumeroBarraAnio) != 0) numero_barra_anio_tras_palabra_a(e, l);
    if ((abre & kAbreSeisCifrasYAnio) != 0) seis_cifras_y_anio(e, l);
    if ((abre & kAbreGuionBlando) != 0) codigos_con_guion_blando(e, l);
  }
}

}  // namespace motor
