#include "motor/reglas/organizaciones/palabras_de_organizacion.h"

#include "motor/reglas/organizaciones/organizaciones.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "motor/comun/hash.h"
#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/reglas/organizaciones/palabras_genericas.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/huellas.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

InterruptoresDeIdioma interruptores_de(uint32_t idiomas) noexcept {
  InterruptoresDeIdioma s;
  s.listas[0] = (idiomas & kIdiomaEspanol) != 0;
  s.listas[1] = (idiomas & kIdiomaPortugues) != 0;
  s.listas[2] = (idiomas & kIdiomaIngles) != 0;
  s.listas[3] = (idiomas & kIdiomaAleman) != 0;
  s.listas[4] = (idiomas & kIdiomaFrances) != 0;
  s.listas[5] = (idiomas & kIdiomaItaliano) != 0;
  return s;
}

// ---- The word table ----

namespace {

constexpr bool es_union(char32_t c) noexcept { return c == U'\'' || c == U'-' || c == U'.' || c == 0xB7 || c == 0x2019; }

// What a character is to the word table, as bits: a word character, one that can also be in
// a run of letters and digits (see `de_una_run`), a join, the "&". Most of a text is ASCII,
// whose bytes are classed by a table without decoding them.
constexpr uint8_t kDePalabra = 1, kDeRun = 2, kUnion = 4, kEt = 8;

constexpr std::array<uint8_t, 128> kClasesAscii = [] {
  std::array<uint8_t, 128> t{};
  for (unsigned b = 0; b < 128; ++b) {
    if (es_alfanumerico_ascii(static_cast<char32_t>(b))) t[b] = kDePalabra | kDeRun;
    else if (es_union(static_cast<char32_t>(b))) t[b] = kUnion;
    else if (b == '&') t[b] = kEt;
  }
  return t;
}();

// Bytes that neither start a word nor are read as part of a character that may: ASCII ones
// outside words and "&".
constexpr std::array<bool, 256> kEntrePalabras = [] {
  std::array<bool, 256> t{};
  for (unsigned b = 0; b < 128; ++b) t[b] = (kClasesAscii[b] & (kDePalabra | kEt)) == 0;
  return t;
}();

// ASCII letters and digits: inside a word they keep it going and leave its run unchanged.
constexpr std::array<bool, 256> kAlfanumericoAscii = [] {
  std::array<bool, 256> t{};
  for (unsigned b = 0; b < 128; ++b) t[b] = kClasesAscii[b] == (kDePalabra | kDeRun);
  return t;
}();

// The class of a character from U+0080 on, kept out of the reading loop, which most texts
// pass with ASCII bytes alone.
[[gnu::noinline]] uint8_t clase_no_ascii(std::string_view texto, size_t pos, size_t* sig) noexcept {
  const auto b = static_cast<unsigned char>(texto[pos]);
  // The Latin-1 letters, two bytes from 0xC3, are most of a Latin text's other characters:
  // every one of U+00C0-U+00FF is a letter but the signs U+00D7 and U+00F7, which are none
  // of the kinds below.
  if (b == 0xC3 && pos + 1 < texto.size() && (static_cast<unsigned char>(texto[pos + 1]) & 0xC0) == 0x80) {
    *sig = pos + 2;
    const auto d = static_cast<unsigned char>(texto[pos + 1]);
    return d == 0x97 || d == 0xB7 ? 0 : kDePalabra | kDeRun;
  }
  const char32_t c = leer_caracter_no_ascii(texto, pos, sig);
  // A letter below U+00AA cannot be a digit from U+00B2 either: one lookup answers a letter.
  if (es_letra(c)) return c >= 0xAA ? kDePalabra | kDeRun : kDePalabra;
  if (es_digito(c)) return c >= 0xB2 ? kDePalabra | kDeRun : kDePalabra;
  if (es_marca(c)) return kDePalabra;
  return es_union(c) ? kUnion : 0;
}

[[gnu::always_inline]] inline uint8_t clase_en(std::string_view texto, size_t pos, size_t* sig) noexcept {
  const auto b = static_cast<unsigned char>(texto[pos]);
  if (b < 0x80) {
    *sig = pos + 1;
    return kClasesAscii[b];
  }
  return clase_no_ascii(texto, pos, sig);
}

}  // namespace

// ---- Spellings ----

namespace {

constexpr size_t kSondasDeGrafia = 8;

// The first eight bytes of a word that ends too close to the text's end for one load of
// eight, zero-padded; kept out of line, so that the loop's head stays in a register.
[[gnu::noinline]] uint64_t cabeza_junto_al_final(const char* datos, uint64_t inicio, size_t largo) noexcept {
  uint64_t v = 0;
  std::memcpy(&v, datos + inicio, std::min<size_t>(largo, 8));
  return v;
}

// The bytes of a head that a word of each length up to eight keeps.
constexpr std::array<uint64_t, 9> kBytesDeLaCabeza = [] {
  std::array<uint64_t, 9> m{};
  for (size_t largo = 0; largo < 8; ++largo) m[largo] = (uint64_t{1} << (8 * largo)) - 1;
  m[8] = ~uint64_t{0};
  return m;
}();

// The first eight bytes of a word, zero-padded when it is shorter: one load where the text
// runs on far enough (a word holds no zero byte, so the padding tells lengths apart only
// with the length kept beside it).
[[gnu::always_inline]] inline uint64_t cabeza_de(std::string_view texto, uint64_t inicio, size_t largo) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    if (inicio + 8 <= texto.size()) {
      uint64_t v;
      std::memcpy(&v, texto.data() + inicio, 8);
      return v & kBytesDeLaCabeza[std::min<size_t>(largo, 8)];
    }
  }
  return cabeza_junto_al_final(texto.data(), inicio, largo);
}

uint64_t mezclar(uint64_t x) noexcept {
  x ^= x >> 31;
  x *= 0xbf58476d1ce4e5b9ULL;
  return x ^ (x >> 29);
}

// A slot of the table of spellings: a spelling's head and length kept in it, so that most
// probes are answered without reading the spelling's record.
struct HuecoDeGrafia {
  uint64_t cabeza = 0;
  uint32_t largo = 0;
  uint32_t numero = 0;  // 1 + the spelling's number, 0 when free
};

struct Grafia {
  uint64_t huella;
  uint64_t inicio;  // of its first word
  uint64_t largo;
  uint64_t cabeza;  // kept for the slot it moves to when the table grows
};

// The spellings numbered so far and the slots that find them. The table grows, keeping at
// least half its slots free.
struct TablaDeGrafias {
  // Room for a new spelling in every eight bytes, or for each word where they are fewer,
  // which no allocation touches until it is used: a text of numbered records is most of it
  // new spellings, and never regrows the list.
  // A slot per four words, up to the next power of two, spares a text of many names the
  // first growths, each of which puts every spelling found back, while clearing a slot costs
  // a fraction of reading a word.
  TablaDeGrafias(size_t bytes, size_t palabras) : huecos(std::bit_ceil(std::max<size_t>(palabras / 4, 256))) {
    grafias.reserve(std::min(bytes / 8, palabras) + 1);
  }
  std::vector<Grafia> grafias;
  std::vector<HuecoDeGrafia> huecos;
};

[[gnu::noinline]] void anadir_grafia(TablaDeGrafias& t, const Grafia& g) { t.grafias.push_back(g); }

// Grows the slots by `veces` and puts every spelling back, in the order of their numbers.
[[gnu::noinline]] void agrandar(TablaDeGrafias& t, size_t veces) {
  t.huecos.assign(veces * t.huecos.size(), HuecoDeGrafia{});
  const size_t mascara = t.huecos.size() - 1;
  for (size_t g = 0; g < t.grafias.size(); ++g) {
    const Grafia& x = t.grafias[g];
    if (x.largo > UINT32_MAX) continue;
    for (size_t sonda = 0; sonda < kSondasDeGrafia; ++sonda) {
      HuecoDeGrafia& h = t.huecos[(x.huella + sonda) & mascara];
      if (h.numero == 0) {
        h = {x.cabeza, static_cast<uint32_t>(x.largo), static_cast<uint32_t>(g + 1)};
        break;
      }
    }
  }
}

// The classes of a word's first byte (kPrimeraMayusculaONoAscii and the others).
constexpr std::array<uint8_t, 256> kClasesDePrimera = [] {
  std::array<uint8_t, 256> c{};
  for (unsigned b = 0; b < 256; ++b) {
    if (b >= 0x80 || (b >= 'A' && b <= 'Z')) c[b] |= kPrimeraMayusculaONoAscii | kPrimeraDeCierre;
    if (b == 'F' || b == 'C' || b == 'A' || b == 'l' || b == 'L') c[b] |= kPrimeraDeFederacion;
    if (b == 's' || b == 'S') c[b] |= kPrimeraEse;
    if (b == '&') c[b] |= kPrimeraEt;
    if (b < '0' || b > '9') c[b] |= kPrimeraSinCifra;
    if (b >= 'a' && b <= 'z') c[b] |= kPrimeraMinuscula;
    for (const unsigned char d : {'a', 'b', 'c', 'e', 'v'})
      if ((b | 0x20) == d) c[b] |= kPrimeraDeCierre;
  }
  return c;
}();

// Whether two words of `largo` bytes, more than eight, whose first eight are alike, are
// alike: a word of sixteen bytes at most is told by its last eight, read with one load each,
// which overlap the first eight; a longer one is compared past them.
[[gnu::always_inline]] inline bool igual_tras_la_cabeza(const char* datos, uint64_t a, uint64_t b, size_t largo) noexcept {
  if (largo <= 16) {
    uint64_t x, y;
    std::memcpy(&x, datos + a + largo - 8, 8);
    std::memcpy(&y, datos + b + largo - 8, 8);
    return x == y;
  }
  return std::memcmp(datos + a + 8, datos + b + 8, largo - 8) == 0;
}

// The numbering of spellings (see numerar_grafias) of the words [palabras, fin) into
// `numeros`, in the order of the text, and with kConClases the classes of each word's first
// byte into `clases`, which the loop reads anyway. What every word reads (the slots, their
// mask, the count) is kept in this loop's own variables, which the numbers it writes cannot
// change. The count of spellings.
template <bool kConClases>
size_t numerar_en(std::string_view texto, const PalabraDelTexto* palabras, const PalabraDelTexto* fin,
                  uint32_t* numeros, uint8_t* clases) {
  TablaDeGrafias t(texto.size(), static_cast<size_t>(fin - palabras));
  const char* const datos = texto.data();
  const size_t tamano = texto.size();
  HuecoDeGrafia* huecos = t.huecos.data();
  size_t mascara = t.huecos.size() - 1;
  size_t cuantas = 0;
  for (; palabras != fin; ++palabras, ++numeros) {
    const uint64_t inicio = palabras->inicio;
    const size_t largo = palabras->fin - inicio;
    const uint64_t cabeza = cabeza_de(std::string_view(datos, tamano), inicio, largo);
    // A word is never empty, and its head holds its first byte lowest on a little-endian
    // machine: the byte is not loaded again.
    if constexpr (kConClases) {
      if constexpr (std::endian::native == std::endian::little)
        *clases++ = kClasesDePrimera[static_cast<unsigned char>(cabeza)];
      else
        *clases++ = kClasesDePrimera[static_cast<unsigned char>(datos[inicio])];
    }
    // The first and the last eight bytes and the length: a few loads for any word, however
    // long; words that share them all are told apart by comparing them whole, within the
    // probe limit.
    uint64_t huella = mezclar(cabeza ^ (largo * 0x9E3779B97F4A7C15ULL));
    if (largo > 8) {
      uint64_t cola;
      std::memcpy(&cola, datos + inicio + largo - 8, 8);
      huella = mezclar(huella ^ cola);
    }
    // The spelling already in the table, probing from `huella`; a new number when the probes
    // end on a free slot (which then takes it) or run out. A word too long for a slot's
    // length takes a new number of its own.
    HuecoDeGrafia* libre = nullptr;
    uint32_t hallada = 0;
    if (largo <= UINT32_MAX) [[likely]] {
      for (size_t sonda = 0; sonda < kSondasDeGrafia; ++sonda) {
        HuecoDeGrafia& h = huecos[(huella + sonda) & mascara];
        if (h.numero == 0) {
          libre = &h;
          break;
        }
        if (h.cabeza == cabeza && h.largo == largo &&
            (largo <= 8 || igual_tras_la_cabeza(datos, t.grafias[h.numero - 1].inicio, inicio, largo))) {
          hallada = h.numero;
          break;
        }
      }
    }
    if (hallada != 0) {
      *numeros = hallada - 1;
      continue;
    }
    if (libre != nullptr) *libre = {cabeza, static_cast<uint32_t>(largo), static_cast<uint32_t>(cuantas + 1)};
    anadir_grafia(t, {huella, inicio, largo, cabeza});
    *numeros = static_cast<uint32_t>(cuantas++);
    // The table is kept with room for one spelling more at half its slots: only a new
    // spelling uses that room, so the words spelled as one before never ask. While more
    // words are left than spellings were found, it grows fourfold, so that a text of many
    // spellings puts each one back fewer times.
    if (2 * (cuantas + 1) > mascara + 1) {
      agrandar(t, static_cast<size_t>(fin - palabras) > cuantas ? 4 : 2);
      huecos = t.huecos.data();
      mascara = t.huecos.size() - 1;
    }
  }
  return cuantas;
}

// Bytes that end an ASCII word where they follow its letters and digits: ASCII ones that are
// neither a letter, a digit nor a join.
constexpr std::array<bool, 256> kFinDePalabraAscii = [] {
  std::array<bool, 256> t{};
  for (unsigned b = 0; b < 128; ++b) t[b] = (kClasesAscii[b] & (kDePalabra | kUnion)) == 0;
  return t;
}();

// A word with its eight bytes of end and flags made whole in a register: written field by
// field, the flags would each be merged into the end in memory. The flags are the low bits,
// the first fields of their unit, as bit-fields are laid out on a little-endian machine.
[[gnu::always_inline]] inline PalabraDelTexto palabra_de(uint64_t inicio, uint64_t fin, bool pegada,
                                                         bool de_una_run) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    struct Mitades {
      uint64_t inicio, resto;
    };
    return std::bit_cast<PalabraDelTexto>(Mitades{inicio, fin << 2 | uint64_t{de_una_run} << 1 | uint64_t{pegada}});
  } else {
    PalabraDelTexto w;
    w.inicio = inicio;
    w.fin = fin;
    w.pegada = pegada;
    w.de_una_run = de_una_run;
    return w;
  }
}

}  // namespace

namespace {

// The words of tabla_de_palabras that start in [desde, hasta) appended to `palabras`, where
// the whole text's reading is between words at `desde` and no word it reads runs over
// `hasta`; `fin_anterior` is the end of the word before them, or 0. The end of the last word
// appended, else `fin_anterior`.
[[gnu::always_inline]] inline uint64_t leer_palabras(std::string_view texto, size_t desde, size_t hasta,
                                                     uint64_t fin_anterior, std::vector<PalabraDelTexto>& palabras) {
  // The end of the last word is kept beside the table so that the next one's gap is measured
  // without reading the table back; no word ends at 0, as none is empty.
  const auto* bytes = reinterpret_cast<const unsigned char*>(texto.data());
  auto pegada = [&](uint64_t inicio) {
    return fin_anterior != 0 &&
           ((inicio - fin_anterior == 1 && bytes[fin_anterior] == ' ') ||
            (inicio - fin_anterior == 2 && bytes[fin_anterior] == 0xC2 && bytes[fin_anterior + 1] == 0xA0));
  };
  const size_t n = hasta;
  // The last byte that is no ASCII letter or digit ends every run before it: a run read from
  // before it is read without a test of the text's end. It is sought among the last 64 bytes
  // only, so that a text ending in one long run is not read twice; past them every run is
  // read with the test.
  size_t corte = n;
  while (corte > desde && n - corte < 64 && kAlfanumericoAscii[bytes[corte - 1]]) --corte;
  const size_t ultimo_corte = corte > desde && !kAlfanumericoAscii[bytes[corte - 1]] ? corte - 1 : 0;
  size_t pos = desde;
  while (pos < n) {
    // The ASCII bytes between words and the ASCII letters and digits inside one, which leave
    // its run as it is, are most of a text: each is passed with one lookup.
    while (pos < n && kEntrePalabras[bytes[pos]]) ++pos;
    if (pos == n) break;
    size_t inicio = pos;
    uint8_t run;
    if (kAlfanumericoAscii[bytes[pos]]) {
      // Most words are ASCII letters and digits up to an ASCII byte that is no join: such a
      // word is its own run, ended without classing the byte after it again. Most of them
      // are followed by one space and another such word, which is joined to it: that one is
      // read on from here, with neither the gap's walk nor its measure.
      bool junta = pegada(inicio);
      bool sola;
      for (;;) {
        ++pos;
        if (pos < ultimo_corte) {
          while (kAlfanumericoAscii[bytes[pos]]) ++pos;
        } else {
          while (pos < n && kAlfanumericoAscii[bytes[pos]]) ++pos;
        }
        sola = pos == n || kFinDePalabraAscii[bytes[pos]];
        if (!sola) break;
        palabras.push_back(palabra_de(inicio, pos, junta, true));
        fin_anterior = pos;
        if (pos + 1 >= n || bytes[pos] != ' ' || !kAlfanumericoAscii[bytes[pos + 1]]) break;
        inicio = ++pos;
        junta = true;
      }
      if (sola) continue;
      run = kDePalabra | kDeRun;
    } else {
      size_t sig;
      const uint8_t c = clase_en(texto, pos, &sig);
      if (c & kEt) {
        palabras.push_back(palabra_de(pos, sig, pegada(pos), false));
        fin_anterior = sig;
        pos = sig;
        continue;
      }
      if (!(c & kDePalabra)) {
        pos = sig;
        continue;
      }
      run = c;
      pos = sig;
    }
    while (pos < n) {
      if (kAlfanumericoAscii[bytes[pos]]) {
        ++pos;
        continue;
      }
      size_t sig;
      const uint8_t d = clase_en(texto, pos, &sig);
      if (d & kDePalabra) {
        run &= d;
        pos = sig;
        continue;
      }
      size_t tras;
      if (!(d & kUnion) || sig >= n || !(clase_en(texto, sig, &tras) & kDePalabra)) break;
      run = 0;
      pos = tras;
    }
    palabras.push_back(palabra_de(inicio, pos, pegada(inicio), (run & kDeRun) != 0));
    fin_anterior = pos;
  }
  return fin_anterior;
}

}  // namespace

std::vector<PalabraDelTexto> tabla_de_palabras(std::string_view texto) {
  std::vector<PalabraDelTexto> palabras;
  // About one word in six bytes of ordinary text, and one in five where every line is a short
  // record: room for one in four, which no allocation touches until it is used, so that
  // neither grows the table.
  palabras.reserve(texto.size() / 4 + 1);
  leer_palabras(texto, 0, texto.size(), 0, palabras);
  return palabras;
}

std::vector<PalabraDelTexto> tabla_de_palabras_numeradas(std::string_view texto, std::vector<uint32_t>& grafias,
                                                         size_t& distintas, std::vector<uint8_t>* primeras) {
  std::vector<PalabraDelTexto> palabras = tabla_de_palabras(texto);
  grafias.resize(palabras.size());
  const PalabraDelTexto* const desde = palabras.data();
  if (primeras != nullptr) {
    primeras->resize(palabras.size());
    distintas = numerar_en<true>(texto, desde, desde + palabras.size(), grafias.data(), primeras->data());
  } else {
    distintas = numerar_en<false>(texto, desde, desde + palabras.size(), grafias.data(), nullptr);
  }
  return palabras;
}

namespace {

// Whether the bytes [desde, hasta) between two words of the run's cut hold nothing the table
// reads: ASCII bytes that are no letter or digit (none are, between those words), no "&",
// which is a word, and no "'", which may join the words on both sides. A word of the run's
// cut that is ASCII letters and digits and has such gaps on both sides is then a word of
// the table: the run's cut takes in "-" and "." between letters and digits, so neither
// stands alone between two of its words. No gap lies between two of its words; one at
// the text's start or end may be empty.
constexpr std::array<bool, 256> kByteSinLectura = [] {
  std::array<bool, 256> t{};
  for (unsigned b = 0; b < 0x80; ++b) t[b] = b != '&' && b != '\'';
  return t;
}();

[[gnu::always_inline]] inline bool hueco_sin_lectura(const unsigned char* bytes, size_t desde, size_t hasta,
                                                     bool en_un_extremo) noexcept {
  if (hasta - desde == 1) [[likely]]
    return kByteSinLectura[bytes[desde]];
  if (hasta == desde) return en_un_extremo;
  for (size_t k = desde; k < hasta; ++k)
    if (!kByteSinLectura[bytes[k]]) return false;
  return true;
}

constexpr uint16_t kRasgosNoAlfanumericos = kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoMayuscula | kRasgoMinuscula);
// The shapes of a run word that may still be a word of the table: with bytes past ASCII, full
// stops or hyphens, and no other sign.
constexpr uint16_t kRasgosPorMirar = kRasgoNoAscii | kRasgoPunto | kRasgoGuion;

// How a run word of kRasgosPorMirar reads in the table, its gaps aside: as one word when it
// is ASCII letters and digits, Latin-1 letters (two bytes from 0xC3, no sign U+00D7 or
// U+00F7), and full stops or hyphens each followed by one of those, which the table takes in
// as joins; then `de_una_run` when no join is in it.
struct LecturaDeUnaPalabra {
  bool entera = false;
  bool de_una_run = false;
};

// The second bytes after 0xC3 of the Latin-1 letters.
constexpr std::array<bool, 256> kSegundoDeLetraLatina = [] {
  std::array<bool, 256> t{};
  for (unsigned b = 0x80; b <= 0xBF; ++b) t[b] = b != 0x97 && b != 0xB7;
  return t;
}();

LecturaDeUnaPalabra leer_palabra_de_la_pasada(const unsigned char* bytes, size_t inicio, size_t fin) noexcept {
  const auto letra_latina = [&](size_t p) { return bytes[p] == 0xC3 && p + 1 < fin && kSegundoDeLetraLatina[bytes[p + 1]]; };
  bool con_union = false;
  for (size_t p = inicio; p < fin;) {
    const unsigned char b = bytes[p];
    if (kAlfanumericoAscii[b]) {
      ++p;
    } else if (letra_latina(p)) {
      p += 2;
    } else if ((b == '.' || b == '-') && p + 1 < fin && (kAlfanumericoAscii[bytes[p + 1]] || letra_latina(p + 1))) {
      // A run word never opens with a sign, and a sign here is followed by a letter or a
      // digit, so none stands beside another.
      con_union = true;
      ++p;
    } else {
      return {};
    }
  }
  return {true, !con_union};
}

// The table being made from the run's cut: its words, their numbers and first classes, the
// places of the words read apart, and how many words are written.
struct TablaEnCurso {
  std::vector<PalabraDelTexto> palabras;
  std::vector<uint32_t>& grafias;
  std::vector<uint8_t>& primeras;
  std::vector<size_t>& apartes;
  std::vector<PalabraDelTexto> leidas;
  size_t cuantas = 0;
};

// The words of the table in [desde, hasta), read apart from the run's cut between two of its
// words taken, written from `t.cuantas` on with room for `por_tomar` words more after them.
// The end of the last one, else `fin_anterior`. Out of line, so that the walk over the run's
// words keeps its own state in registers.
[[gnu::noinline]] uint64_t leer_palabras_aparte(std::string_view texto, size_t desde, size_t hasta,
                                                uint64_t fin_anterior, size_t por_tomar, TablaEnCurso& t) {
  t.leidas.clear();
  leer_palabras(texto, desde, hasta, fin_anterior, t.leidas);
  if (t.leidas.empty()) return fin_anterior;
  if (const size_t hacen_falta = t.cuantas + t.leidas.size() + por_tomar; hacen_falta > t.palabras.size()) {
    t.palabras.resize(hacen_falta);
    t.grafias.resize(hacen_falta);
    t.primeras.resize(hacen_falta);
  }
  for (const PalabraDelTexto& w : t.leidas) {
    t.palabras[t.cuantas] = w;
    t.grafias[t.cuantas] = 0;
    t.primeras[t.cuantas] = kClasesDePrimera[static_cast<unsigned char>(texto[w.inicio])];
    t.apartes.push_back(t.cuantas++);
  }
  return t.leidas.back().fin;
}

// The words of the table from `desde` to the text's end appended to `palabras`: the end of
// the table read as one stretch, with room for a word in four bytes as tabla_de_palabras.
[[gnu::noinline]] void leer_hasta_el_final(std::string_view texto, size_t desde, uint64_t fin_anterior,
                                           std::vector<PalabraDelTexto>& palabras) {
  palabras.reserve(palabras.size() + (texto.size() - desde) / 4 + 1);
  leer_palabras(texto, desde, texto.size(), fin_anterior, palabras);
}

// The words from k on that the table takes as they stand, while each reads as one word of it
// and the gap after each holds nothing the table reads, written from `cuantas` on: most
// words of a text. Kept apart from the walk below, whose calls and stretches read apart would push this
// loop's state out of registers. The first word not taken; it stops before the last word,
// whose gap runs to the text's end. REQUIRES: the gap before word k holds nothing the table
// reads, and room for every word taken.
template <bool kConNumeros>
[[gnu::noinline]] size_t tomar_palabras_limpias(const unsigned char* bytes, const TramoDePalabra* ya,
                                                const FormaDePalabra* formas, const uint32_t* numeros, size_t k,
                                                size_t m, PalabraDelTexto* salida, uint32_t* numeros_de_salida,
                                                uint8_t* clases, size_t& cuantas, uint64_t& fin_anterior) noexcept {
  size_t c = cuantas;
  uint64_t anterior = fin_anterior;
  // Whether word k is joined by one space to the word before, read off the byte the gap
  // test below loads for every word after the first.
  bool pegada = anterior != 0 && ya[k].inicio == anterior + 1 && bytes[anterior] == ' ';
  for (; k + 1 < m; ++k) {
    const size_t inicio = ya[k].inicio, fin = ya[k].fin, siguiente = ya[k + 1].inicio;
    bool pegada_la_siguiente = false;
    if (siguiente - fin == 1) [[likely]] {
      const unsigned char b = bytes[fin];
      if (!kByteSinLectura[b]) break;
      pegada_la_siguiente = b == ' ';
    } else if (!hueco_sin_lectura(bytes, fin, siguiente, false)) {
      break;
    }
    bool de_una_run = true;
    if (const uint16_t rasgos = formas[k].rasgos & kRasgosNoAlfanumericos; rasgos != 0) [[unlikely]] {
      if ((rasgos & ~kRasgosPorMirar) != 0) break;
      const LecturaDeUnaPalabra l = leer_palabra_de_la_pasada(bytes, inicio, fin);
      if (!l.entera) break;
      de_una_run = l.de_una_run;
    }
    salida[c] = palabra_de(inicio, fin, pegada, de_una_run);
    if constexpr (kConNumeros) numeros_de_salida[c] = numeros[k];
    clases[c] = kClasesDePrimera[bytes[inicio]];
    ++c;
    anterior = fin;
    pegada = pegada_la_siguiente;
  }
  cuantas = c;
  fin_anterior = anterior;
  return k;
}

// A stretch read apart costs several words taken: once the stretches come more often than
// one per kTomadasPorTramo words taken, past the first kTramosDeGracia, the rest of the text
// is read as one stretch, so that no text is read much slower than by tabla_de_palabras; and
// where that comes within the first eighth of the run's words, as in a text of codes or
// addresses, or where more than a quarter of the words met so far there are not taken, the
// table is left to tabla_de_palabras from the start.
constexpr size_t kTomadasPorTramo = 6, kTramosDeGracia = 64, kPrimerasMiradas = 128;

// The table of tabla_de_palabras made from the run's cut, with the classes of each word's
// first byte and, with kConNumeros, the run's number of each word taken as it stands; the
// words read apart are given 0 and their places are kept in `apartes`, but for those from
// `cola` on, read as one stretch to the text's end (`cola` is the table's size without one).
// No table, and `cola` SIZE_MAX, when it is left to tabla_de_palabras.
template <bool kConNumeros>
std::vector<PalabraDelTexto> tabla_desde_la_pasada(std::string_view texto, const PalabrasDeLaPasada& pasada,
                                                   std::vector<uint32_t>& grafias, std::vector<uint8_t>& primeras,
                                                   std::vector<size_t>& apartes, size_t& cola) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(texto.data());
  const TramoDePalabra* const ya = pasada.palabras.data();
  const FormaDePalabra* const formas = pasada.formas.data();
  const uint32_t* const numeros = pasada.numeros.data();
  const size_t m = pasada.palabras.size(), n = texto.size();
  // The first words tell a text of codes or addresses before the table is made: where more
  // than a quarter of the first kPrimerasMiradas would not be taken, and they are an eighth of
  // the run's words at most, the table is left to tabla_de_palabras.
  if (m >= 8 * kPrimerasMiradas) {
    size_t no_tomadas = 0;
    for (size_t k = 0; k < kPrimerasMiradas; ++k) {
      const bool limpia = hueco_sin_lectura(bytes, k == 0 ? 0 : ya[k - 1].fin, ya[k].inicio, k == 0) &&
                          hueco_sin_lectura(bytes, ya[k].fin, ya[k + 1].inicio, false);
      const uint16_t rasgos = formas[k].rasgos & kRasgosNoAlfanumericos;
      no_tomadas += !limpia || (rasgos != 0 && ((rasgos & ~kRasgosPorMirar) != 0 ||
                                                !leer_palabra_de_la_pasada(bytes, ya[k].inicio, ya[k].fin).entera));
    }
    if (no_tomadas * 4 > kPrimerasMiradas) {
      cola = SIZE_MAX;
      return {};
    }
  }
  // Room for every word of the run's cut, written by index; the words read apart may need
  // more, made before they are written.
  TablaEnCurso t{std::vector<PalabraDelTexto>(m), grafias, primeras, apartes, {}, 0};
  grafias.resize(m);
  primeras.resize(m);
  PalabraDelTexto* salida = t.palabras.data();
  uint32_t* numeros_de_salida = grafias.data();
  uint8_t* clases = primeras.data();
  size_t cuantas = 0;
  uint64_t fin_anterior = 0;
  // Whether a word of the run's cut after the last word taken was not: then the text from
  // that word's end (`fin_anterior`, where the reading is between words) to the next word
  // taken is read.
  bool pendiente = m == 0;
  size_t tomadas = 0, tramos = 0;
  bool limpio_antes = m == 0 || hueco_sin_lectura(bytes, 0, ya[0].inicio, true);
  for (size_t k = 0; k < m; ++k) {
    if (!pendiente && limpio_antes) {
      const size_t hasta = tomar_palabras_limpias<kConNumeros>(bytes, ya, formas, numeros, k, m, salida,
                                                                numeros_de_salida, clases, cuantas, fin_anterior);
      tomadas += hasta - k;
      k = hasta;
    }
    const size_t inicio = ya[k].inicio, fin = ya[k].fin;
    const bool limpio_despues = hueco_sin_lectura(bytes, fin, k + 1 < m ? ya[k + 1].inicio : n, k + 1 == m);
    const uint16_t rasgos = formas[k].rasgos & kRasgosNoAlfanumericos;
    bool entera = limpio_antes && limpio_despues, de_una_run = true;
    limpio_antes = limpio_despues;
    if (entera && rasgos != 0) [[unlikely]] {
      const LecturaDeUnaPalabra l = (rasgos & ~kRasgosPorMirar) == 0 ? leer_palabra_de_la_pasada(bytes, inicio, fin)
                                                                      : LecturaDeUnaPalabra{};
      entera = l.entera;
      de_una_run = l.de_una_run;
    }
    if (!entera) [[unlikely]] {
      pendiente = true;
      if ((k & 63) == 63 && k < m / 8 && (k + 1 - tomadas) * 4 > k + 1) {
        cola = SIZE_MAX;
        return {};
      }
      continue;
    }
    if (pendiente) [[unlikely]] {
      if (++tramos > kTramosDeGracia && tramos * kTomadasPorTramo > tomadas) {
        if (k < m / 8) {
          cola = SIZE_MAX;
          return {};
        }
        break;
      }
      t.cuantas = cuantas;
      fin_anterior = leer_palabras_aparte(texto, fin_anterior, inicio, fin_anterior, m - k, t);
      cuantas = t.cuantas;
      salida = t.palabras.data();
      numeros_de_salida = grafias.data();
      clases = primeras.data();
      pendiente = false;
    }
    const bool pegada = fin_anterior != 0 && inicio == fin_anterior + 1 && bytes[fin_anterior] == ' ';
    salida[cuantas] = palabra_de(inicio, fin, pegada, de_una_run);
    if constexpr (kConNumeros) numeros_de_salida[cuantas] = numeros[k];
    clases[cuantas] = kClasesDePrimera[bytes[inicio]];
    ++cuantas;
    ++tomadas;
    fin_anterior = fin;
  }
  t.palabras.resize(cuantas);
  cola = cuantas;
  if (pendiente && fin_anterior < n) leer_hasta_el_final(texto, fin_anterior, fin_anterior, t.palabras);
  grafias.resize(t.palabras.size());
  primeras.resize(t.palabras.size());
  return std::move(t.palabras);
}

}  // namespace

std::vector<PalabraDelTexto> tabla_de_palabras_numeradas(std::string_view texto, const PalabrasDeLaPasada& pasada,
                                                         std::vector<uint32_t>& grafias, size_t& distintas,
                                                         std::vector<uint8_t>* primeras) {
  const size_t m = pasada.palabras.size();
  if (pasada.formas.size() != m) return tabla_de_palabras_numeradas(texto, grafias, distintas, primeras);
  std::vector<uint8_t> clases_propias;
  std::vector<uint8_t>& clases = primeras != nullptr ? *primeras : clases_propias;
  std::vector<size_t> apartes;
  size_t cola = 0;
  if (pasada.numeros.size() != m || m == 0 || pasada.distintas >= UINT32_MAX / 2) {
    std::vector<PalabraDelTexto> palabras = tabla_desde_la_pasada<false>(texto, pasada, grafias, clases, apartes, cola);
    if (cola == SIZE_MAX) return tabla_de_palabras_numeradas(texto, grafias, distintas, primeras);
    // The classes of the last stretch's words are written with the numbers.
    const PalabraDelTexto* const desde = palabras.data();
    distintas = numerar_en<true>(texto, desde, desde + palabras.size(), grafias.data(), clases.data());
    return palabras;
  }
  std::vector<PalabraDelTexto> palabras = tabla_desde_la_pasada<true>(texto, pasada, grafias, clases, apartes, cola);
  if (cola == SIZE_MAX) return tabla_de_palabras_numeradas(texto, grafias, distintas, primeras);
  // The words read apart are numbered among themselves, past the run's numbers, and those of
  // the last stretch in place, past those.
  distintas = pasada.distintas;
  if (!apartes.empty()) {
    std::vector<PalabraDelTexto> leidas;
    leidas.reserve(apartes.size());
    for (const size_t i : apartes) leidas.push_back(palabras[i]);
    std::vector<uint32_t> propios(leidas.size());
    const auto desde = static_cast<uint32_t>(distintas);
    distintas += numerar_en<false>(texto, leidas.data(), leidas.data() + leidas.size(), propios.data(), nullptr);
    for (size_t k = 0; k < leidas.size(); ++k) grafias[apartes[k]] = desde + propios[k];
  }
  if (cola < palabras.size()) {
    const auto desde = static_cast<uint32_t>(distintas);
    distintas += numerar_en<true>(texto, palabras.data() + cola, palabras.data() + palabras.size(),
                                  grafias.data() + cola, clases.data() + cola);
    for (size_t i = cola; i < palabras.size(); ++i) grafias[i] += desde;
  }
  return palabras;
}

std::vector<uint32_t> numerar_grafias(std::string_view texto, std::span<const PalabraDelTexto> palabras,
                                      size_t& distintas) {
  std::vector<uint32_t> numeros(palabras.size());
  distintas = numerar_en<false>(texto, palabras.data(), palabras.data() + palabras.size(), numeros.data(), nullptr);
  return numeros;
}


// ---- Folded forms ----

namespace {
constexpr size_t kBloque = 4096;
// Where a made form of no bytes points: somewhere, unlike a form not made yet.
constexpr char kFormaVacia[1] = {};
}

// Kept out of `reservar`, which every new form asks and which then fits in its caller.
[[gnu::noinline]] void FormasPlegadas::nuevo_bloque(size_t largo) {
  capacidad_ = std::max(kBloque, largo);
  bloques_.push_back(std::make_unique<char[]>(capacidad_));
  ultimo_ = bloques_.back().get();
  usado_ = 0;
}

inline char* FormasPlegadas::reservar(size_t largo) {
  if (largo > capacidad_ - usado_) nuevo_bloque(largo);
  char* destino = ultimo_ + usado_;
  usado_ += largo;
  return destino;
}

std::string_view FormasPlegadas::guardar(std::string_view forma) {
  if (forma.empty()) return std::string_view(kFormaVacia, 0);
  char* destino = reservar(forma.size());
  std::memcpy(destino, forma.data(), forma.size());
  return {destino, forma.size()};
}

bool FormasPlegadas::clave_como_plegada(std::string_view palabra) noexcept {
  for (const char b : palabra)
    if (!es_alfanumerico_ascii(static_cast<unsigned char>(b)) && b != '.') return false;
  return true;
}

namespace {

constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;

uint64_t ocho_de(const char* p) noexcept {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// 0x80 at each byte of eight ASCII bytes that is a capital A-Z, 0 at the others.
uint64_t capitales_de(uint64_t v) noexcept {
  return (v + kUnos * (0x80 - 'A')) & ~(v + kUnos * (0x80 - 'Z' - 1)) & kAltos;
}

}  // namespace

std::string_view FormasPlegadas::plegar(std::string_view palabra, uint32_t grafia) {
  // The fold of an ASCII word is its lower case: a word without capitals is its own fold,
  // handed out as it stands in the text, and the others are lowered straight into a block.
  // Words of eight bytes or more are read eight bytes at a time, the last eight overlapping
  // the ones before.
  const size_t n = palabra.size();
  const char* const datos = palabra.data();
  bool ascii = true, capital = false;
  if (n > 0 && n < 8) {
    // A shorter word, most of them, is read as one word too, the bytes past it zero.
    const uint64_t v = bytes_en_palabra(datos, n);
    ascii = (v & kAltos) == 0;
    capital = capitales_de(v & ~kAltos) != 0;
  } else if (n >= 8) {
    uint64_t todos = 0, capitales = 0;
    for (size_t k = 0; k + 8 <= n; k += 8) {
      const uint64_t v = ocho_de(datos + k);
      todos |= v;
      capitales |= capitales_de(v & ~kAltos);
    }
    const uint64_t ultimos = ocho_de(datos + n - 8);
    todos |= ultimos;
    capitales |= capitales_de(ultimos & ~kAltos);
    ascii = (todos & kAltos) == 0;
    capital = capitales != 0;
  }
  if (ascii && n != 0) {
    if (!capital) {
      plegadas_[grafia] = palabra;
      return palabra;
    }
    char* destino = reservar(n);
    if (n >= 8) {
      // A capital's bit 0x80 moved to 0x20 lowers it; the overlapping last eight are lowered
      // from the word's own bytes, so the bytes written twice are written alike.
      for (size_t k = 0; k + 8 <= n; k += 8) {
        const uint64_t v = ocho_de(datos + k);
        const uint64_t bajada = v | (capitales_de(v) >> 2);
        std::memcpy(destino + k, &bajada, 8);
      }
      const uint64_t v = ocho_de(datos + n - 8);
      const uint64_t bajada = v | (capitales_de(v) >> 2);
      std::memcpy(destino + n - 8, &bajada, 8);
    } else if (n >= 4) {
      // Two writes of four that overlap where n < 8, alike where they do.
      const uint64_t v = bytes_en_palabra(datos, n);
      const uint64_t bajada = v | (capitales_de(v) >> 2);
      uint32_t bajo = static_cast<uint32_t>(bajada), alto = static_cast<uint32_t>(bajada >> (8 * (n - 4)));
      if constexpr (std::endian::native == std::endian::big) {
        bajo = __builtin_bswap32(bajo);
        alto = __builtin_bswap32(alto);
      }
      std::memcpy(destino, &bajo, 4);
      std::memcpy(destino + n - 4, &alto, 4);
    } else {
      for (size_t k = 0; k < n; ++k) destino[k] = a_minuscula_ascii(datos[k]);
    }
    plegadas_[grafia] = std::string_view(destino, n);
    return plegadas_[grafia];
  }
  borrador_.clear();
  anadir_texto_plegado(palabra, borrador_);
  plegadas_[grafia] = guardar(borrador_);
  return plegadas_[grafia];
}

std::string_view FormasPlegadas::sin_puntos(std::string_view palabra, uint32_t grafia) {
  if (sin_puntos_[grafia].data() == nullptr) {
    const std::string_view p = plegada(palabra, grafia);
    if (p.find('.') == std::string_view::npos) {
      sin_puntos_[grafia] = p;
    } else {
      borrador_.clear();
      for (const char b : p)
        if (b != '.') borrador_.push_back(b);
      sin_puntos_[grafia] = guardar(borrador_);
    }
  }
  return sin_puntos_[grafia];
}

std::string_view FormasPlegadas::clave(std::string_view palabra, uint32_t grafia) {
  if (claves_[grafia].data() == nullptr) {
    // The fold is the key of most words, and costs less to make than the key read apart.
    if (clave_como_plegada(palabra)) {
      claves_[grafia] = plegada(palabra, grafia);
      return claves_[grafia];
    }
    borrador_.resize(palabra.size());
    borrador_.resize(clave_normalizada_en(palabra, borrador_.data()));
    claves_[grafia] = guardar(borrador_);
  }
  return claves_[grafia];
}

// ---- Lines ----

LineasDelTexto::LineasDelTexto(std::string_view texto) : texto_(texto) {
  inicios_.push_back(0);
  for (size_t p = texto.find('\n'); p != std::string_view::npos; p = texto.find('\n', p + 1)) inicios_.push_back(p + 1);
}

size_t LineasDelTexto::numero_de(uint64_t posicion) const noexcept {
  return static_cast<size_t>(std::upper_bound(inicios_.begin(), inicios_.end(), posicion) - inicios_.begin()) - 1;
}

RangoDeBytes LineasDelTexto::linea_de(uint64_t posicion) const noexcept {
  const size_t n = numero_de(posicion);
  const uint64_t fin = n + 1 < inicios_.size() ? inicios_[n + 1] - 1 : texto_.size();
  return {inicios_[n], fin};
}

// ---- One call ----

ReconocimientoDeOrganizaciones::ReconocimientoDeOrganizaciones(std::string_view t, uint32_t idiomas,
                                                               std::vector<Tramo>& tramos,
                                                               const PalabrasDeLaPasada* pasada)
    : texto(t), interruptores(interruptores_de(idiomas)), palabras(), formas(0), lista(tramos) {
  if (interruptores.alguno())
    palabras = pasada != nullptr ? tabla_de_palabras_numeradas(t, *pasada, grafias, distintas_, &primeras_)
                                    : tabla_de_palabras_numeradas(t, grafias, distintas_, &primeras_);
  formas = FormasPlegadas(distintas_);
  recordadas_.assign(distintas_, 0);
  aperturas_.assign(distintas_, kSinApertura);
}

const SaltosDeLinea& ReconocimientoDeOrganizaciones::saltos_de_linea() {
  if (saltos_de_fuera != nullptr) return *saltos_de_fuera;
  if (!saltos_propios) saltos_propios.emplace(texto);
  return *saltos_propios;
}

ReconocimientoDeOrganizaciones::~ReconocimientoDeOrganizaciones() = default;


const LineasDelTexto& ReconocimientoDeOrganizaciones::lineas() {
  if (!lineas_) lineas_ = std::make_unique<LineasDelTexto>(texto);
  return *lineas_;
}

OcurrenciasEnMinusculas& ReconocimientoDeOrganizaciones::ocurrencias() {
  if (!ocurrencias_) ocurrencias_ = std::make_unique<OcurrenciasEnMinusculas>(texto, palabras);
  return *ocurrencias_;
}

bool ReconocimientoDeOrganizaciones::linea_con_palabra_listada(uint64_t posicion) {
  const LineasDelTexto& l = lineas();
  if (lineas_con_palabra_.empty()) lineas_con_palabra_.assign(l.cuantas(), -1);
  int8_t& respuesta = lineas_con_palabra_[l.numero_de(posicion)];
  if (respuesta < 0) {
    const RangoDeBytes r = l.linea_de(posicion);
    respuesta = 0;
    const ListaVelada* lista = listas_de_organizacion().palabras_de_linea;
    for (size_t p = r.inicio; p < r.fin && respuesta == 0;) {
      if (!es_letra_ascii(static_cast<unsigned char>(texto[p]))) {
        ++p;
        continue;
      }
      size_t q = p;
      while (q < r.fin && es_letra_ascii(static_cast<unsigned char>(texto[q]))) ++q;
      respuesta = en_lista(lista, texto.substr(p, q - p)) ? 1 : 0;
      p = q;
    }
  }
  return respuesta == 1;
}

uint64_t ReconocimientoDeOrganizaciones::fin_con_punto_de(size_t i) {
  const uint64_t inicio = palabras[i].inicio, fin = palabras[i].fin;
  if (fin >= texto.size() || texto[fin] != '.') return fin;
  if (inicio > 0) {
    size_t antes;
    const char32_t c = leer_caracter_anterior(texto, inicio, &antes);
    if (!es_espacio(c) && c != U',') return fin_con_punto(texto, fin);
  }
  if (toma_el_punto_.empty()) toma_el_punto_.assign(distintas_, -1);
  int8_t& respuesta = toma_el_punto_[grafias[i]];
  if (respuesta < 0) respuesta = fin_con_punto(texto, fin) != fin ? 1 : 0;
  return fin + static_cast<uint64_t>(respuesta);
}

namespace {

// Whether the dotless fold of a word as written is surely in no list of the built-in group of
// legal forms: an ASCII word without full stops folds to its lower case, of its length and
// first two bytes lowered, which the lists' entries mostly lack. False for the other words.
bool fuera_de_las_formas_por_pares(std::string_view cruda) noexcept {
  static const LargosPorPar pares({datos::formas_juridicas_del_reconocedor.listas[0],
                                   datos::formas_juridicas_del_reconocedor.listas[1],
                                   datos::formas_juridicas_del_reconocedor.listas[2],
                                   datos::formas_juridicas_del_reconocedor.listas[3],
                                   datos::formas_juridicas_del_reconocedor.listas[4],
                                   datos::formas_juridicas_del_reconocedor.listas[5]});
  if (cruda.size() < 2 || pares.posible(cruda[0], cruda[1], cruda.size())) return false;
  // Eight bytes at a time: none from 0x80 up, and none a full stop (exact: a byte borrowed
  // from is above a zero one).
  const auto ascii_sin_punto = [](uint64_t v) {
    const uint64_t x = v ^ (kUnos * '.');
    return (v & kAltos) == 0 && ((x - kUnos) & ~x & kAltos) == 0;
  };
  const char* const p = cruda.data();
  const size_t n = cruda.size();
  if (n < 8) return ascii_sin_punto(bytes_en_palabra(p, n));
  for (size_t k = 0; k + 8 <= n; k += 8)
    if (!ascii_sin_punto(ocho_de(p + k))) return false;
  return ascii_sin_punto(ocho_de(p + n - 8));
}

}  // namespace

bool ReconocimientoDeOrganizaciones::calcular_forma_del_grupo(size_t i) {
  if (formas_del_grupo_.empty()) formas_del_grupo_.assign(distintas_, -1);
  int8_t& respuesta = formas_del_grupo_[grafias[i]];
  if (respuesta < 0) {
    const GrupoDeListas* grupo = listas_de_organizacion().formas_juridicas;
    // The lists' lengths by first two bytes turn most words away before the group's filter.
    const bool por_pares = grupo == &datos::formas_juridicas_del_reconocedor &&
                           fuera_de_las_formas_por_pares(texto_de_palabra(i));
    respuesta = !por_pares && !fuera_del_grupo_filtrado(i, grupo) &&
                        en_grupo_encendido(interruptores, grupo, forma_sin_puntos(i))
                    ? 1
                    : 0;
  }
  return respuesta == 1;
}

bool ReconocimientoDeOrganizaciones::hay_clave_de_contexto() {
  if (!clave_de_contexto_) {
    const ListaVelada* lista = listas_de_organizacion().claves_de_contexto;
    clave_de_contexto_ = lista != nullptr && alguna_entrada_dentro(*lista, texto);
  }
  return *clave_de_contexto_;
}

bool ReconocimientoDeOrganizaciones::texto_de_grupos_parlamentarios() {
  if (!grupos_parlamentarios_) {
    bool hay = false;
    for (std::string_view t : {"Grupo Parlamentario", "Grupo Mixto", "Diario de Sesiones", "Grupo Municipal"})
      hay = hay || texto.find(t) != std::string_view::npos;
    grupos_parlamentarios_ = hay;
  }
  return *grupos_parlamentarios_;
}

// ---- Lists ----

const ListasDeOrganizacion& listas_de_organizacion() noexcept {
  static const ListasDeOrganizacion integradas{
      .formas_juridicas = &datos::formas_juridicas_del_reconocedor,
      .nucleos_iniciales = &datos::nucleos_iniciales_de_organizacion,
      .nucleos_finales = &datos::nucleos_finales_de_organizacion,
      .vacias = &datos::vacias_de_organizacion,
      .relleno = &datos::relleno_de_organizacion,
      .genericas = &datos::genericas_de_organizacion,
      .genericas_a = &datos::genericas_a_de_organizacion,
      .genericas_b = &datos::genericas_b_de_organizacion,
      .genericas_c = &datos::genericas_c_de_organizacion,
      .genericas_d = &datos::genericas_d_de_organizacion,
      .genericas_e = &datos::genericas_e_de_organizacion,
      .genericas_f = &datos::genericas_f_de_organizacion,
      .mayusculas_excluidas = &datos::mayusculas_excluidas_de_organizacion,
      .vetadas = &datos::vetadas_de_organizacion,
      .bloqueo = &datos::bloqueo_de_organizacion,
      .iniciales_omitidas = &datos::iniciales_omitidas_de_organizacion,
      .iniciales_omitidas_b = &datos::iniciales_omitidas_b_de_organizacion,
      .introductoras_a = &datos::introductoras_a_de_organizacion,
      .introductoras_b = &datos::introductoras_b_de_organizacion,
      .cortes_de_nombre = &datos::cortes_de_nombre_de_organizacion,
      .claves_de_contexto = &datos::claves_de_contexto_de_organizacion,
      .palabras_de_linea = &datos::palabras_de_linea_de_organizacion,
      .vetos_tras_forma_juridica = &datos::vetos_tras_forma_juridica,
      .formas_ambiguas_sin_puntos = &datos::formas_ambiguas_sin_puntos,
      .previas_sin_contexto_de_registro = &datos::previas_sin_contexto_de_registro,
      .nombres_vetados_de_comanditaria = &datos::nombres_vetados_de_comanditaria,
      .presentadores_directos = &datos::presentadores_directos_de_organizacion,
      .presentadores_comprobados = &datos::presentadores_comprobados_de_organizacion,
      .socios = &datos::socios_de_organizacion,
      .acuerdos = {&datos::acuerdos_a_de_organizacion, &datos::acuerdos_b_de_organizacion,
                   &datos::acuerdos_c_de_organizacion, &datos::acuerdos_d_de_organizacion},
      .acuerdos_ingleses = &datos::acuerdos_ingleses_de_organizacion,
      .previas_al_presentador = &datos::previas_al_presentador,
      .no_continuan = &datos::no_continuan_de_organizacion,
      .pares_vetados = &datos::pares_vetados_de_organizacion,
      .tabla_de_organismos = &datos::tabla_de_organismos,
      .palabras_de_institucion = &datos::palabras_de_institucion,
      .previas_de_empresa = &datos::previas_de_empresa_de_organizacion,
      .posteriores_de_empresa = &datos::posteriores_de_empresa,
      .complementos_vetados_de_colegio = &datos::complementos_vetados_de_colegio,
      .complementos_vetados_de_grupo = &datos::complementos_vetados_de_grupo,
      .nombres_ambiguos = &datos::nombres_ambiguos_de_organizacion,
      .frases_de_contexto = &datos::frases_de_contexto_de_organizacion,
      .previas_de_encabezado = &datos::previas_de_encabezado,
      .cabeceras_de_listado = &datos::cabeceras_de_listado,
      .frases_de_sociedad = &datos::frases_de_sociedad,
  };
  return integradas;
}

namespace {

// The groups nearly every capitalised word is asked about, each word in up to six lists:
// one bit per fingerprint of every entry of the six, made on first use, turns away the words
// no list holds with one test. A bit set by another entry only lets the lookup run.
class FiltroDeGrupo {
 public:
  static constexpr size_t kBits = size_t{1} << 16;
  explicit FiltroDeGrupo(const GrupoDeListas* grupo) : grupo_(grupo), bits_(kBits / 64, 0) {
    for (const ListaVelada* lista : grupo->listas)
      if (lista != nullptr)
        alguna_entrada_velada(*lista, [&](std::string_view entrada) {
          const size_t b = bit_de(entrada);
          bits_[b >> 6] |= uint64_t{1} << (b & 63);
          return false;
        });
  }
  const GrupoDeListas* grupo() const noexcept { return grupo_; }
  bool puede(std::string_view palabra) const noexcept { return puesto(bit_de(palabra)); }
  // `puede` of the lower case of an ASCII word without full stops, read from the word as
  // written. True for any other word.
  bool puede_en_minusculas(std::string_view cruda) const noexcept {
    const size_t b = bit_en_minusculas(cruda);
    return b == kSinBit || puesto(b);
  }
  static constexpr size_t kSinBit = kBits;
  // The bit `puede` reads of the lower case of an ASCII word without full stops, the same
  // for every group: each load `bit_de` makes is lowered as it is made. kSinBit for any
  // other word.
  static size_t bit_en_minusculas(std::string_view cruda) noexcept {
    const Cargas c = cargas_de(cruda);
    uint64_t altos = c.a | c.b;
    bool punto = con_punto(c.a) || con_punto(c.b);
    // A long word's loads leave bytes between them unread: its blocks are read whole.
    for (size_t k = 0; cruda.size() >= 8 && k + 8 <= cruda.size(); k += 8) {
      const uint64_t v = ocho_de(cruda.data() + k);
      altos |= v;
      punto = punto || con_punto(v);
    }
    if ((altos & kAltos) != 0 || punto) return kSinBit;
    return mezcla(bajar(c.a), bajar(c.b), cruda.size());
  }
  bool puesto(size_t b) const noexcept { return ((bits_[b >> 6] >> (b & 63)) & 1u) != 0; }

 private:
  // The ASCII capitals of eight bytes lowered; the byte positions of `bit_de`'s loads are
  // kept, so a lowered load is the load of the lowered word.
  static uint64_t bajar(uint64_t v) noexcept { return v | (capitales_de(v) >> 2); }
  // Whether some byte of v is a full stop (exact: a byte borrowed from is above a zero one).
  static bool con_punto(uint64_t v) noexcept {
    const uint64_t x = v ^ (kUnos * '.');
    return ((x - kUnos) & ~x & kAltos) != 0;
  }
  // A few loads of the word: the first and last eight bytes of a long word, the first and
  // last four of one of four to seven, each byte of a shorter one at its own place.
  struct Cargas {
    uint64_t a = 0, b = 0;
  };
  static Cargas cargas_de(std::string_view palabra) noexcept {
    const char* const p = palabra.data();
    const size_t n = palabra.size();
    Cargas c;
    if (n >= 8) {
      std::memcpy(&c.a, p, 8);
      std::memcpy(&c.b, p + n - 8, 8);
    } else if (n >= 4) {
      uint32_t x, y;
      std::memcpy(&x, p, 4);
      std::memcpy(&y, p + n - 4, 4);
      c.a = x;
      c.b = y;
    } else if (n > 0) {
      c.a = static_cast<unsigned char>(p[0]) | static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
            static_cast<uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
    }
    return c;
  }
  // The loads and the word's length, mixed.
  static size_t bit_de(std::string_view palabra) noexcept {
    const Cargas c = cargas_de(palabra);
    return mezcla(c.a, c.b, palabra.size());
  }
  static size_t mezcla(uint64_t a, uint64_t b, size_t n) noexcept {
    uint64_t h = (a * 0x9E3779B97F4A7C15ULL) ^ (b * 0xC2B2AE3D27D4EB4FULL) ^ (n * 0x165667B19E3779F9ULL);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 32;
    return static_cast<size_t>(h) & (kBits - 1);
  }
  const GrupoDeListas* grupo_;
  std::vector<uint64_t> bits_;
};

// The groups with a filter, in the order of their filters.
constexpr const GrupoDeListas* kGruposFiltrados[] = {&datos::formas_juridicas_del_reconocedor,
                                                     &datos::nucleos_iniciales_de_organizacion,
                                                     &datos::nucleos_finales_de_organizacion};

// Made once, on first use, out of the lookups' way.
[[gnu::noinline]] const FiltroDeGrupo* hacer_filtros() {
  static const FiltroDeGrupo filtros[] = {FiltroDeGrupo(kGruposFiltrados[0]), FiltroDeGrupo(kGruposFiltrados[1]),
                                          FiltroDeGrupo(kGruposFiltrados[2])};
  return filtros;
}

// A group is told by its address, so a group without a filter is answered before the filters
// are touched.
const FiltroDeGrupo* filtro_de_grupo(const GrupoDeListas* grupo) noexcept {
  for (size_t k = 0; k < std::size(kGruposFiltrados); ++k) {
    if (kGruposFiltrados[k] != grupo) continue;
    static const FiltroDeGrupo* const filtros = hacer_filtros();
    return &filtros[k];
  }
  return nullptr;
}

}  // namespace

bool fuera_del_grupo_sin_plegar(const GrupoDeListas* grupo, std::string_view cruda) noexcept {
  const FiltroDeGrupo* filtro = filtro_de_grupo(grupo);
  return filtro != nullptr && !cruda.empty() && !filtro->puede_en_minusculas(cruda);
}

bool ReconocimientoDeOrganizaciones::fuera_del_grupo_filtrado(size_t i, const GrupoDeListas* grupo) {
  const FiltroDeGrupo* filtro = filtro_de_grupo(grupo);
  if (filtro == nullptr) return false;
  if (bits_de_filtro_.empty()) bits_de_filtro_.assign(distintas_, kBitSinHacer);
  uint32_t& bit = bits_de_filtro_[grafias[i]];
  if (bit == kBitSinHacer) bit = static_cast<uint32_t>(FiltroDeGrupo::bit_en_minusculas(texto_de_palabra(i)));
  return bit != FiltroDeGrupo::kSinBit && !filtro->puesto(bit);
}

bool organizacion::fuera_del_grupo(const GrupoDeListas* grupo, std::string_view palabra) noexcept {
  const FiltroDeGrupo* filtro = filtro_de_grupo(grupo);
  // The legal forms the word predicates ask of a name's last word, which the recogniser's
  // walk never asks: their filter is kept apart, out of that walk's lookups.
  if (filtro == nullptr && grupo == &datos::formas_juridicas) {
    static const FiltroDeGrupo formas(&datos::formas_juridicas);
    filtro = &formas;
  }
  return filtro != nullptr && !filtro->puede(palabra);
}

bool en_grupo_encendido(const InterruptoresDeIdioma& s, const GrupoDeListas* grupo, std::string_view plegada) noexcept {
  if (grupo == nullptr) return false;
  if (const FiltroDeGrupo* filtro = filtro_de_grupo(grupo); filtro != nullptr && !filtro->puede(plegada)) return false;
  return en_alguna_lista_velada(s.listas, *grupo, plegada);
}

bool palabra_de_institucion(const ReconocimientoDeOrganizaciones& r, std::string_view plegada) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  return en_lista(l.vacias, plegada) || en_lista(l.palabras_de_institucion, plegada) ||
         en_grupo_encendido(r.interruptores, l.nucleos_iniciales, plegada) ||
         en_grupo_encendido(r.interruptores, l.nucleos_finales, plegada);
}

namespace {

// The bytes' top bits gathered a few loads at a time: eight bytes per load and the last eight
// overlapping the ones before, four and the last four for a word of four to seven bytes, and
// the first, middle and last byte of a shorter one, which are all of its bytes.
bool es_ascii_entera(std::string_view t) noexcept {
  const char* const p = t.data();
  const size_t n = t.size();
  uint64_t altos = 0;
  if (n >= 8) {
    uint64_t v;
    for (size_t k = 0; k + 8 <= n; k += 8) {
      std::memcpy(&v, p + k, 8);
      altos |= v;
    }
    std::memcpy(&v, p + n - 8, 8);
    altos |= v;
  } else if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    altos = a | b;
  } else if (n > 0) {
    altos = static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) | static_cast<unsigned char>(p[n - 1]);
  }
  return (altos & 0x8080808080808080ULL) == 0;
}

bool cabe_en(const ListaVelada& l, std::string_view cruda) noexcept {
  if (cruda.size() < l.mas_corta || cruda.size() > l.mas_larga || l.cuantas == 0) return false;
  const unsigned letra = (static_cast<unsigned char>(cruda[0]) | 0x20u) - 'a';
  return letra >= 26 || ((l.iniciales >> letra) & 1u) != 0;
}

}  // namespace

bool puede_plegar_a_entrada(const ListaVelada* lista, std::string_view cruda) noexcept {
  if (lista == nullptr || cruda.empty()) return lista != nullptr;
  // The two tests answer alike in either order: the one of a few loads goes first.
  return cabe_en(*lista, cruda) || !es_ascii_entera(cruda);
}

bool puede_plegar_a_entrada(const InterruptoresDeIdioma& s, const GrupoDeListas* grupo, std::string_view cruda) noexcept {
  if (grupo == nullptr) return false;
  if (cruda.empty()) return true;
  for (size_t k = 0; k < 6; ++k)
    if (s.listas[k] && grupo->listas[k] != nullptr && cabe_en(*grupo->listas[k], cruda)) return true;
  return !es_ascii_entera(cruda);
}

// ---- Tests on a character or a text ----


bool es_caracter_repetido(std::string_view t) noexcept {
  if (t.empty()) return true;
  size_t sig;
  const char32_t primero = leer_caracter(t, 0, &sig);
  size_t n = 1;
  for (size_t pos = sig; pos < t.size(); pos = sig, ++n)
    if (leer_caracter(t, pos, &sig) != primero) return false;
  return n >= 3;
}

bool es_mayuscula_de_organizacion(char32_t c) noexcept {
  return es_mayuscula_ascii(c) || (c >= 0x80 && es_caracter_mayuscula(c));
}
bool es_minuscula_de_organizacion(char32_t c) noexcept {
  return es_minuscula_ascii(c) || (c >= 0x80 && es_caracter_minuscula(c));
}

size_t contar_letras(std::string_view t) noexcept {
  size_t n = 0;
  for (size_t pos = 0, sig; pos < t.size(); pos = sig) {
    const char32_t c = leer_caracter(t, pos, &sig);
    n += c < 0x80 ? es_letra_ascii(c) : (c >= 0xAA && es_letra(c));
  }
  return n;
}

bool empieza_por_mayuscula_de_organizacion_no_ascii(std::string_view t) noexcept {
  size_t sig;
  return !t.empty() && es_mayuscula_de_organizacion(leer_caracter(t, 0, &sig));
}

bool tiene_minuscula(std::string_view t) noexcept {
  for (size_t pos = 0, sig; pos < t.size(); pos = sig)
    if (es_minuscula_de_organizacion(leer_caracter(t, pos, &sig))) return true;
  return false;
}

bool en_tablas_de_nombres_de_persona(std::string_view w) noexcept {
  return buscar_huella_de_palabra(datos::huellas_de_nombres_de_pila, w).encontrada ||
         buscar_huella_de_palabra(datos::huellas_de_apellidos, w).encontrada;
}

bool parece_sigla(std::string_view w, std::string_view plegada) {
  if (tiene_minuscula(w) || contar_letras(w) < 2 || es_caracter_repetido(w)) return false;
  return !en_lista(listas_de_organizacion().mayusculas_excluidas, plegada);
}

bool parece_sigla(std::string_view w) {
  // The shape tests go before the fold, which only the list needs.
  if (tiene_minuscula(w) || contar_letras(w) < 2 || es_caracter_repetido(w)) return false;
  return !en_lista(listas_de_organizacion().mayusculas_excluidas, plegar_texto(w));
}

bool es_palabra_de_denominacion(std::string_view w, std::string_view plegada) {
  if (es_caracter_repetido(w)) return false;
  if (en_lista(listas_de_organizacion().mayusculas_excluidas, plegada)) return false;
  if (es_palabra_capitalizada(w)) return true;
  // An acronym, whose repeat and list tests were just made: only its shape is left to test.
  if (contar_caracteres(w) > 6 || tiene_minuscula(w) || contar_letras(w) < 2) return false;
  for (size_t pos = 0, sig; pos < w.size(); pos = sig)
    if (!es_letra_o_cifra(leer_caracter(w, pos, &sig))) return false;
  return true;
}

bool es_palabra_de_denominacion(std::string_view w) { return es_palabra_de_denominacion(w, plegar_texto(w)); }

bool no_solo_mayusculas_y_puntos(std::string_view t) noexcept {
  for (size_t pos = 0, sig; pos < t.size(); pos = sig) {
    const char32_t c = leer_caracter(t, pos, &sig);
    if (c == U'.' || es_mayuscula_ascii(c)) continue;
    if (c >= 0xC0 && c <= 0x1F3FF && es_caracter_mayuscula(c)) continue;
    return true;
  }
  return false;
}

bool empieza_por_digito(std::string_view t) noexcept { return !t.empty() && es_cifra_ascii(static_cast<unsigned char>(t[0])); }

bool no_solo_digitos(std::string_view t) noexcept { return !t.empty() && !cifras_ascii_o_vacio(t); }

bool termina_con_alguno(std::span<const std::string_view> sufijos, std::string_view t) noexcept {
  return std::any_of(sufijos.begin(), sufijos.end(), [&](std::string_view s) { return t.ends_with(s); });
}

FormaJuridicaInicial forma_juridica_inicial(const InterruptoresDeIdioma& s, std::string_view t) {
  size_t corte = t.size();
  for (size_t pos = 0, sig; pos < t.size(); pos = sig) {
    const char32_t c = leer_caracter(t, pos, &sig);
    if (es_espacio(c) || c == U')' || c == U',' || c == U'/' || c == U';') {
      corte = pos;
      break;
    }
  }
  std::string_view w = t.substr(0, corte);
  while (!w.empty() && w.back() == '.') w.remove_suffix(1);
  const std::string d = quitar_puntos(plegar_texto(w));
  const bool es = !d.empty() && (en_grupo_encendido(s, listas_de_organizacion().formas_juridicas, d) || (s.aleman() && d == "ag"));
  return {es, corte};
}

// ---- Tests on words of the table ----

bool palabra_sin_punto(ReconocimientoDeOrganizaciones& r, size_t i) {
  const std::string_view w = r.texto_de_palabra(i);
  if (parece_sigla(w, r.forma_plegada(i))) return false;
  if (std::all_of(w.begin(), w.end(), [](char b) { return b == '-' || es_cifra_ascii(static_cast<unsigned char>(b)); }))
    return false;
  return w.find('.') == std::string_view::npos;
}

bool no_es_vacia_ni_temporal(ReconocimientoDeOrganizaciones& r, size_t i) {
  const std::string_view f = r.forma_plegada(i);
  return !en_lista(listas_de_organizacion().vacias, f) && f != "temporal";
}

bool alguna_con_minuscula(ReconocimientoDeOrganizaciones& r, size_t desde, size_t hasta) {
  for (size_t k = desde; k < hasta; ++k)
    if (tiene_minuscula(r.texto_de_palabra(k))) return true;
  return false;
}

bool alguna_no_generica_de_lista(ReconocimientoDeOrganizaciones& r, size_t desde, size_t hasta) {
  for (size_t k = desde; k < hasta; ++k)
    if (!en_lista(listas_de_organizacion().genericas, r.forma_plegada(k))) return true;
  return false;
}

bool alguna_vetada(ReconocimientoDeOrganizaciones& r, size_t desde, size_t hasta) {
  for (size_t k = desde; k < hasta; ++k)
    if (r.recordar(k, Recuerdo::Vetada, [&] { return en_lista(listas_de_organizacion().vetadas, r.forma_plegada(k)); }))
      return true;
  return false;
}

bool alguna_de_lista_en_rango(ReconocimientoDeOrganizaciones& r, size_t desde, size_t hasta) {
  for (size_t k = desde; k <= hasta && k < r.palabras.size(); ++k)
    if (en_lista(listas_de_organizacion().genericas_f, r.forma_plegada(k))) return true;
  return false;
}

bool hay_palabra_de_bloqueo_antes(ReconocimientoDeOrganizaciones& r, size_t n) {
  for (int vuelta = 0; vuelta < 5 && n > 0; ++vuelta) {
    const size_t k = n - 1;
    const std::string_view hueco = r.hueco_antes(n);
    // A line feed, a sign of these or a guillemet in the gap ends the walk; the gap is read
    // once, byte by byte.
    for (size_t b = 0; b < hueco.size(); ++b) {
      switch (hueco[b]) {
        case '\n': case ',': case ';': case '.': case ':': case '(': case ')': case '"':
          return false;
        case '\xC2':
          if (b + 1 < hueco.size() && (hueco[b + 1] == '\xAB' || hueco[b + 1] == '\xBB')) return false;
          break;
        default:
          break;
      }
    }
    if (r.recordar(k, Recuerdo::DeBloqueo, [&] { return en_lista(listas_de_organizacion().bloqueo, r.forma_plegada(k)); }))
      return true;
    n = k;
  }
  return false;
}

// ---- Tests on folded words ----

std::vector<std::string> palabras_normalizadas(std::span<const std::string_view> textos) {
  std::vector<std::string> salida;
  salida.reserve(textos.size());
  auto queda = [](char32_t c) { return c == U'.' || es_letra_o_cifra(c); };
  for (std::string_view t : textos) {
    size_t a = 0, b = t.size(), sig, antes;
    while (a < b && !queda(leer_caracter(t, a, &sig))) a = sig;
    while (b > a && !queda(leer_caracter_anterior(t, b, &antes))) b = antes;
    salida.push_back(quitar_puntos(plegar_texto(t.substr(a, b - a))));
  }
  return salida;
}

bool todas_genericas(std::span<const std::string_view> plegadas) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  return std::all_of(plegadas.begin(), plegadas.end(), [&](std::string_view f) {
    return en_lista(l.genericas, f) || en_lista(l.vacias, f) || en_lista(l.relleno, f);
  });
}

bool todas_de_forma_juridica(const InterruptoresDeIdioma& s, std::span<const std::string_view> plegadas) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  return std::all_of(plegadas.begin(), plegadas.end(), [&](std::string_view f) {
    return en_lista(l.relleno, f) || en_lista(l.vacias, f) || f == "pty" || en_grupo_encendido(s, l.formas_juridicas, quitar_puntos(f));
  });
}

bool alguna_de_forma_juridica(const InterruptoresDeIdioma& s, std::span<const std::string_view> plegadas) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  return std::any_of(plegadas.begin(), plegadas.end(),
                     [&](std::string_view f) { return en_grupo_encendido(s, l.formas_juridicas, quitar_puntos(f)); });
}

bool todas_comunes_o_de_relleno(std::span<const std::string> normalizadas) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  return std::all_of(normalizadas.begin(), normalizadas.end(), [&](const std::string& f) {
    return es_palabra_comun_indexada(f).has_value() || en_lista(l.genericas, f) || en_lista(l.relleno, f) ||
           en_lista(l.vacias, f);
  });
}

bool todas_nombres_de_persona_o_vacias(std::span<const std::string_view> palabras) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  return std::all_of(palabras.begin(), palabras.end(), [&](std::string_view w) {
    return en_tablas_de_nombres_de_persona(w) || en_lista(l.vacias, plegar_texto(w));
  });
}

}  // namespace motor
