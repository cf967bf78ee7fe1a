#include "motor/texto/huellas.h"
#include "motor/texto/sondas_de_frases.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <optional>

#include "motor/comun/utf8.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/texto/letras_ascii.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The UTF-8 bytes of c into `bytes`; their count.
size_t codificar(char32_t c, char (&bytes)[4]) noexcept {
  size_t n = 0;
  if (c < 0x80) {
    bytes[n++] = static_cast<char>(c);
  } else if (c < 0x800) {
    bytes[n++] = static_cast<char>(0xC0 | (c >> 6));
    bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    bytes[n++] = static_cast<char>(0xE0 | (c >> 12));
    bytes[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    bytes[n++] = static_cast<char>(0xF0 | (c >> 18));
    bytes[n++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    bytes[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
  }
  return n;
}

uint64_t seguir_caracter(uint64_t h, char32_t c) noexcept {
  char bytes[4];
  return seguir_huella(h, {bytes, codificar(c, bytes)});
}

// The next character of a valid UTF-8 text, ASCII without a call. The decoder is handed a
// copy of the position: were it handed the caller's own, every loop over a text would keep
// its position in memory, written and read again at each ASCII step.
char32_t siguiente_caracter(std::string_view texto, size_t& i) noexcept {
  const auto b = static_cast<unsigned char>(texto[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  size_t tras = i;
  const char32_t c = leer_caracter_no_ascii(texto, i, &tras);
  i = tras;
  return c;
}

char32_t plegar(char32_t c) noexcept {
  if (c < 0x80) return es_mayuscula_ascii(c) ? c + 0x20 : c;
  return plegar_caracter(c);
}

// How `plegar` folds each ASCII byte, read from a table: the folds below step over most
// of a word's bytes one load each.
constexpr auto kAsciiPlegado = [] {
  std::array<uint8_t, 128> t{};
  for (size_t c = 0; c < 128; ++c) t[c] = static_cast<uint8_t>(es_mayuscula_ascii(c) ? c + 0x20 : c);
  return t;
}();

// The folded byte of each ASCII byte that a token's plain walk takes as it is, and
// kParaElPaso for the bytes that stop that walk: the hyphen, the full stop and every byte
// from 0x80. One read gives both.
constexpr uint16_t kParaElPaso = 0x100;
constexpr auto kByteDelPaso = [] {
  std::array<uint16_t, 256> t{};
  for (size_t b = 0; b < 256; ++b) t[b] = b >= 0x80 || b == '-' || b == '.' ? kParaElPaso : kAsciiPlegado[b];
  return t;
}();

// What a normalised key makes of each ASCII byte: the apostrophe nothing, the full stop,
// letters and digits their folded byte, every other byte a separator.
constexpr uint8_t kNadaEnLaClave = 0;
constexpr uint8_t kSeparadorDeClave = 1;
constexpr auto kByteDeClave = [] {
  std::array<uint8_t, 128> t{};
  for (size_t c = 0; c < 128; ++c)
    t[c] = c == '\'' ? kNadaEnLaClave
           : c == '.' || es_alfanumerico_ascii(static_cast<char32_t>(c)) ? kAsciiPlegado[c]
                                                                         : kSeparadorDeClave;
  return t;
}();

}  // namespace

// ---- The fingerprint rule ----


uint64_t huella_sembrada(uint64_t semilla, std::span<const std::string_view> fichas) noexcept {
  return seguir_huella_de_fichas(inicio_sembrado(semilla), fichas);
}

// ---- Words ----

namespace {

// The fingerprint of a word from its first character past ASCII on, at `i`.
[[gnu::noinline]] uint64_t huella_de_palabra_desde_otros(uint64_t h, std::string_view palabra, size_t i) noexcept {
  while (i < palabra.size()) {
    const auto b = static_cast<unsigned char>(palabra[i]);
    if (b < 0x80) {
      h = paso_de_huella(h, kAsciiPlegado[b]);
      ++i;
      continue;
    }
    const char32_t c = siguiente_caracter(palabra, i);
    if (!es_marca(c)) h = seguir_caracter(h, plegar_caracter(c));
  }
  return h;
}

}  // namespace

uint64_t huella_de_palabra_desde(uint64_t h, std::string_view palabra) noexcept {
  // Most words are ASCII throughout: their loop makes no call, so it saves no registers;
  // the first other character hands the rest to the full fold. Four bytes are told ASCII
  // by one test, so the steps of a long run pay no test of their own.
  const char* p = palabra.data();
  const size_t n = palabra.size();
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    uint32_t cuatro;
    std::memcpy(&cuatro, p + i, 4);
    if ((cuatro & 0x80808080u) != 0) break;
    h = paso_de_huella(h, kAsciiPlegado[static_cast<unsigned char>(p[i])]);
    h = paso_de_huella(h, kAsciiPlegado[static_cast<unsigned char>(p[i + 1])]);
    h = paso_de_huella(h, kAsciiPlegado[static_cast<unsigned char>(p[i + 2])]);
    h = paso_de_huella(h, kAsciiPlegado[static_cast<unsigned char>(p[i + 3])]);
  }
  for (; i < n; ++i) {
    const auto b = static_cast<unsigned char>(p[i]);
    if (b >= 0x80) return huella_de_palabra_desde_otros(h, palabra, i);
    h = paso_de_huella(h, kAsciiPlegado[b]);
  }
  return h;
}

uint64_t huella_de_palabra(uint64_t semilla, std::string_view palabra) noexcept {
  return huella_de_palabra_desde(inicio_sembrado(semilla), palabra);
}

size_t clave_normalizada_en(std::string_view texto, char* destino) noexcept {
  const auto* const d = reinterpret_cast<const unsigned char*>(texto.data());
  const size_t m = texto.size();
  size_t n = 0;
  for (size_t i = 0; i < m;) {
    const unsigned char b = d[i];
    if (es_minuscula_ascii(b)) {
      // A run of small letters is copied as it is: eight in one step while eight remain, so
      // that no letter of a word is looked at twice.
      while (i + 8 <= m && ocho_minusculas_ascii(texto.data() + i)) {
        std::memcpy(destino + n, d + i, 8);
        n += 8;
        i += 8;
      }
      while (i < m && es_minuscula_ascii(d[i])) destino[n++] = static_cast<char>(d[i++]);
      continue;
    }
    if (b < 0x80) {  // most other characters: one folded byte, a separator or nothing
      ++i;
      const uint8_t clave = kByteDeClave[b];
      if (clave > kSeparadorDeClave)
        destino[n++] = static_cast<char>(clave);
      else if (clave == kSeparadorDeClave && n > 0 && destino[n - 1] != ' ')
        destino[n++] = ' ';
      continue;
    }
    // The position is handed to the decoder by a copy, so that the ASCII steps above keep
    // theirs in a register.
    size_t tras = i;
    const char32_t c = leer_caracter(texto, i, &tras);
    i = tras;
    if (es_apostrofo(c) || es_marca(c)) continue;
    const bool se_copia =
        c < 0x80 ? c == U'.' || es_alfanumerico_ascii(c) : plegar_caracter(c) != c || es_letra(c) || es_digito(c);
    if (se_copia) {
      char bytes[4];
      const size_t largo = codificar(plegar(c), bytes);
      for (size_t k = 0; k < largo; ++k) destino[n++] = bytes[k];
    } else if (n > 0 && destino[n - 1] != ' ') {
      destino[n++] = ' ';
    }
  }
  // Only a separator can have written the last byte as a space.
  if (n > 0 && destino[n - 1] == ' ') --n;
  return n;
}

std::string clave_normalizada(std::string_view texto) {
  std::string clave(texto.size(), '\0');
  clave.resize(clave_normalizada_en(texto, clave.data()));
  return clave;
}

std::vector<std::string_view> palabras_de_la_clave(std::string_view clave) {
  std::vector<std::string_view> palabras;
  for (size_t desde = 0; desde < clave.size();) {
    const size_t espacio = std::min(clave.find(' ', desde), clave.size());
    std::string_view p = clave.substr(desde, espacio - desde);
    desde = espacio + 1;
    if (p.empty()) continue;
    while (!p.empty() && p.back() == '.') p.remove_suffix(1);
    palabras.push_back(p);
  }
  return palabras;
}

// ---- Sorted tables ----


bool palabra_en_tabla(const TablaDeHuellas& t, std::string_view palabra) noexcept {
  return huella_en_tabla(t, huella_de_palabra_desde(t.inicio, palabra));
}

uint32_t huella32_de_palabra(std::string_view palabra) noexcept {
  return static_cast<uint32_t>(huella_de_palabra_desde(kBaseDeHuella32, palabra) >> 32);
}

HuellaEncontrada buscar_huella_de_palabra(const uint32_t* tabla, size_t cuantas, std::string_view palabra) noexcept {
  const uint32_t h = huella32_de_palabra(palabra);
  if (cuantas == 0) return {false, 0};
  // std::lower_bound's answer without a branch on each comparison, which the random
  // fingerprints mispredict every other step: the place lies in [base, base + n] throughout.
  const uint32_t* base = tabla;
  size_t n = cuantas;
  // Fingerprints spread evenly over 32 bits, so in a long table the place of `h` lies near
  // h / 2^32 of the way along, seldom farther than the table's square root from it. A window
  // of twice that on either side is searched alone when the entries just outside it show that
  // the place is inside; else the whole table is, so any table answers the same.
  if (constexpr size_t kLargoConVentana = 1024; cuantas >= kLargoConVentana) {
    const size_t radio = size_t{2} << (std::bit_width(cuantas) / 2);
    const auto centro = static_cast<size_t>((uint64_t{h} * cuantas) >> 32);
    const size_t desde = centro > radio ? centro - radio : 0;
    const size_t hasta = std::min(cuantas, centro + radio);
    if ((desde == 0 || tabla[desde - 1] < h) && (hasta == cuantas || tabla[hasta] >= h)) {
      base = tabla + desde;
      n = hasta - desde;
    }
  }
  for (; n > 1;) {
    const size_t mitad = n / 2;
    base = base[mitad] < h ? base + mitad : base;
    n -= mitad;
  }
  const size_t posicion = static_cast<size_t>(base - tabla) + (*base < h ? 1 : 0);
  return {posicion < cuantas && tabla[posicion] == h, posicion};
}

// ---- The fixed phrase tables ----

namespace {

// A table whose readers' data is not written yet: empty, under a seed of its own.
constexpr TablaFijaDeFrases kTablaFija3 = {0x5d1e3c0b7a29f4e3ULL, nullptr, 0, nullptr, 0};

const TablaFijaDeFrases* const kTablasFijas_[kTablasFijas] = {
    &datos::formas_juridicas_por_segmentos,    // 0: legal forms
    &datos::frases_de_organismo,               // 1: public bodies, by their first or last words
    &datos::primeras_palabras_de_empresa,      // 2: words that open a company name
    &kTablaFija3,                              // 3: words the language passes test one by one
    &datos::nombres_conocidos_cortos,          // 4: short names of well-known organisations
    &datos::nombres_conocidos_largos,          // 5: long names of well-known organisations
    &datos::nombres_de_lugar,                  // 6: place names, read as whole short texts
};

}  // namespace

const TablaFijaDeFrases& tabla_fija(unsigned numero) noexcept { return *kTablasFijas_[numero]; }

FrasesEnLosExtremos buscar_en_tabla(const TablaFijaDeFrases& t, std::span<const std::string_view> palabras) noexcept {
  FrasesEnLosExtremos r;
  const uint64_t inicio = inicio_sembrado(t.semilla);
  const std::span<const uint64_t> huellas(t.huellas, t.cuantas);
  for (size_t k = 0; k < t.cuantos_largos; ++k) {
    const size_t largo = t.largos[k];
    if (largo > palabras.size()) continue;
    if (huella_en_tabla(huellas, seguir_huella_de_fichas(inicio, palabras.first(largo)))) {
      r.al_principio = true;
      r.largo_al_principio = largo;
    }
    if (huella_en_tabla(huellas, seguir_huella_de_fichas(inicio, palabras.last(largo)))) {
      r.al_final = true;
      r.largo_al_final = largo;
    }
  }
  return r;
}

FrasesEnLosExtremos buscar_en_tabla_fija(std::span<const std::string_view> palabras, unsigned numero) noexcept {
  if (numero >= kTablasFijas) return {};
  return buscar_en_tabla(tabla_fija(numero), palabras);
}

// ---- The four fixed word tables and the whole-text test ----

const TablaDeHuellas& huellas_de_palabras_de_empresa() noexcept { return datos::huellas_de_palabras_de_empresa; }
const TablaDeHuellas& huellas_de_primeras_palabras_de_organismo() noexcept { return datos::huellas_de_primeras_palabras_de_organismo; }
const TablaDeHuellas& huellas_de_palabras_y_pares() noexcept { return datos::huellas_de_palabras_y_pares; }
const TablaDeHuellas& huellas_de_claves() noexcept { return datos::huellas_de_claves; }

namespace {

// The normalised key of a text, written on the stack when it fits (as most texts asked
// about are a few words), else in `largo`.
constexpr size_t kClaveCorta = 256;
std::string_view clave_en(std::string_view texto, char (&corta)[kClaveCorta], std::string& largo) {
  if (texto.size() <= kClaveCorta) return {corta, clave_normalizada_en(texto, corta)};
  largo = clave_normalizada(texto);
  return largo;
}

// The words `palabras_de_la_clave` gives, in order, each handed to `f` until it answers
// true; no list is built.
template <typename F>
bool alguna_palabra_de_la_clave(std::string_view clave, F f) {
  const char* const c = clave.data();
  const size_t n = clave.size();
  for (size_t desde = 0; desde < n;) {
    size_t espacio = desde;
    while (espacio < n && c[espacio] != ' ') ++espacio;
    const size_t inicio = desde;
    size_t fin = espacio;
    desde = espacio + 1;
    if (fin == inicio) continue;
    while (fin > inicio && c[fin - 1] == '.') --fin;
    if (f(std::string_view(c + inicio, fin - inicio))) return true;
  }
  return false;
}

}  // namespace

bool alguna_palabra_en_tabla(const TablaDeHuellas& t, std::string_view texto) {
  char corta[kClaveCorta];
  std::string larga;
  return alguna_palabra_de_la_clave(clave_en(texto, corta, larga), [&t](std::string_view p) {
    return huella_en_tabla(t, seguir_huella(t.inicio, p));
  });
}

bool palabra_o_par_en_tabla(const TablaDeHuellas& t, std::string_view texto) {
  char corta[kClaveCorta];
  std::string larga;
  // Only whether some word or pair is there is asked: each word is tried alone, then with
  // the one before it, in one pass.
  std::string_view par[2];
  bool con_previa = false;
  return alguna_palabra_de_la_clave(clave_en(texto, corta, larga), [&](std::string_view p) {
    if (huella_en_tabla(t, seguir_huella(t.inicio, p))) return true;
    par[1] = p;
    if (con_previa && huella_en_tabla(t, seguir_huella_de_fichas(t.inicio, par))) return true;
    par[0] = p;
    con_previa = true;
    return false;
  });
}

bool clave_en_tabla(const TablaDeHuellas& t, std::string_view texto) {
  char corta[kClaveCorta];
  std::string larga;
  return huella_en_tabla(t, seguir_huella(t.inicio, clave_en(texto, corta, larga)));
}

bool texto_es_frase_de(const TablaFijaDeFrases& t, std::string_view texto) {
  if (texto.size() > 64) return false;
  std::string sin_eszett;
  for (size_t desde = 0;;) {
    const size_t ss = texto.find("\xC3\x9F", desde);
    sin_eszett.append(texto.substr(desde, ss == std::string_view::npos ? std::string_view::npos : ss - desde));
    if (ss == std::string_view::npos) break;
    sin_eszett += "ss";
    desde = ss + 2;
  }
  const std::string clave = clave_normalizada(sin_eszett);
  const std::vector<std::string_view> palabras = palabras_de_la_clave(clave);
  if (palabras.empty() || palabras.size() > 6) return false;
  const FrasesEnLosExtremos r = buscar_en_tabla(t, palabras);
  return r.al_principio && r.largo_al_principio == palabras.size();
}

bool contiene_palabra_de_empresa(std::string_view texto) { return alguna_palabra_en_tabla(huellas_de_palabras_de_empresa(), texto); }
bool contiene_primera_palabra_de_organismo(std::string_view texto) {
  return alguna_palabra_en_tabla(huellas_de_primeras_palabras_de_organismo(), texto);
}
bool palabra_o_par_en_huellas(std::string_view texto) { return palabra_o_par_en_tabla(huellas_de_palabras_y_pares(), texto); }
bool clave_en_huellas_fijas(std::string_view texto) { return clave_en_tabla(huellas_de_claves(), texto); }
bool palabras_en_tablas_fijas(std::string_view texto) { return texto_es_frase_de(tabla_fija(6), texto); }

// ---- Sets ----

bool esta_en_conjunto(const ConjuntoDeHuellas& c, std::string_view texto) noexcept {
  return huella_en_tabla(c.huellas.vista(), huella_sembrada(c.semilla, texto));
}

bool esta_en_conjunto(const ConjuntoDeHuellas& c, std::span<const std::string_view> fichas) noexcept {
  return huella_en_tabla(c.huellas.vista(), huella_sembrada(c.semilla, fichas));
}

bool huella_en_cubeta(const TablaDeHuellasPorLargo& t, uint8_t largo, uint64_t huella) noexcept {
  const std::span<const uint8_t> largos = t.largos.vista();
  const auto p = std::lower_bound(largos.begin(), largos.end(), largo);
  if (p == largos.end() || *p != largo) return false;
  const size_t b = static_cast<size_t>(p - largos.begin());
  const uint32_t* cortes = t.cortes.datos;
  return huella_en_tabla(t.huellas.vista().subspan(cortes[b], cortes[b + 1] - cortes[b]), huella);
}

// ---- Phrase tables ----

namespace {

bool bit(const uint64_t* bits, size_t i) noexcept { return (bits[i / 64] >> (i % 64)) & 1; }
void poner(uint64_t* bits, size_t i) noexcept { bits[i / 64] |= uint64_t{1} << (i % 64); }

std::span<const uint64_t> cubeta(const TablaDeFrases& t, size_t b) noexcept {
  const uint32_t* cortes = t.cortes.datos;
  return t.huellas.vista().subspan(cortes[b], cortes[b + 1] - cortes[b]);
}

// The bucket of word count n, or none.
std::optional<size_t> cubeta_de(std::span<const uint8_t> conteos, size_t n) noexcept {
  if (n > 255) return std::nullopt;
  const auto p = std::lower_bound(conteos.begin(), conteos.end(), static_cast<uint8_t>(n));
  if (p == conteos.end() || *p != n) return std::nullopt;
  return static_cast<size_t>(p - conteos.begin());
}

template <typename T>
ListaDelCatalogo<T> lista_propia(const std::vector<T>& v) {
  if (v.empty()) return {0, nullptr, 0};
  T* datos = new T[v.size()];
  std::copy(v.begin(), v.end(), datos);
  return {static_cast<int64_t>(v.size()), datos, v.size()};
}

size_t cuantas_palabras(std::string_view frase) noexcept {
  return static_cast<size_t>(std::count(frase.begin(), frase.end(), ' ')) + 1;
}

}  // namespace

namespace {

// The last-token filters: most probes stop at these two reads, before any hashing.
bool ultima_pasa(const TablaDeFrases& t, std::string_view ultima) noexcept {
  return ultima.empty() || (bit(t.iniciales, static_cast<unsigned char>(ultima[0])) &&
                            ((t.largos >> std::min<size_t>(ultima.size(), 63)) & 1));
}

// Whether one of the runs of the last words that ends at the newest word is a phrase;
// `palabra(k)` is the k-th word back from it (0 the newest), `hay` how many there are.
// The newest word is the last token of every such run, so one filter read serves them all.
// A built-in table's last-word filter (`filtro`, or none) is read after the cheap ones.
template <typename Palabra>
bool corrida_que_acaba_aqui(const TablaDeFrases& t, const uint64_t* filtro, uint64_t inicio, size_t hay,
                            Palabra palabra) noexcept {
  const std::string_view ultima = palabra(0);
  if (!ultima_pasa(t, ultima)) return false;
  if (filtro != nullptr && !ultima.empty() && !ultima_palabra_en_filtro(filtro, bit_de_ultima_palabra(ultima)))
    return false;
  const std::span<const uint8_t> conteos = t.conteos.vista();
  for (size_t b = 0; b < conteos.size() && conteos[b] <= hay; ++b) {
    const size_t largo = conteos[b];
    uint64_t h = inicio;
    for (size_t k = largo; k-- > 0;) {
      h = seguir_huella(h, palabra(k));
      if (k > 0) h = paso_de_huella(h, ' ');
    }
    if (huella_en_tabla(cubeta(t, b), h)) return true;
  }
  return false;
}

}  // namespace

bool frase_pasa_los_filtros(const TablaDeFrases& t, const std::string_view* fichas, size_t n) noexcept {
  if (n == 0 || !ultima_pasa(t, fichas[n - 1])) return false;
  return cubeta_de(t.conteos.vista(), n).has_value();
}

bool buscar_frase_en_tabla(const TablaDeFrases& t, const std::string_view* fichas, size_t n) noexcept {
  if (n == 0 || !ultima_pasa(t, fichas[n - 1])) return false;
  // The count asked is most often the table's first: one word of a table of single words.
  const std::span<const uint8_t> conteos = t.conteos.vista();
  const std::optional<size_t> b =
      !conteos.empty() && conteos[0] == n ? std::optional<size_t>(0) : cubeta_de(conteos, n);
  if (!b) return false;
  const uint64_t h = seguir_huella_de_fichas(inicio_sembrado(t.semilla), std::span(fichas, std::min<size_t>(n, 4)));
  return huella_en_tabla(cubeta(t, *b), h);
}

bool buscar_frases_en_texto(const TablaDeFrases& t, std::string_view texto) noexcept {
  const std::span<const uint8_t> conteos = t.conteos.vista();
  if (conteos.empty() || texto.empty()) return false;
  const uint64_t inicio = inicio_sembrado(t.semilla);
  // Most words of a text end no phrase of a built-in table: its last-word filter turns them
  // away, each word fingerprinted once, before any run ending there is.
  const uint64_t* filtro = datos::filtro_de_ultimas_palabras(t.huellas.datos);
  // The last 256 words in a ring: a phrase has at most 255, so every run is in it. Raw
  // room, left unset: only the words written are read, and clearing 4 KB per call cost
  // more than most searches.
  alignas(std::string_view) unsigned char sitio[256 * sizeof(std::string_view)];
  auto* const anillo = reinterpret_cast<std::string_view*>(sitio);
  size_t n = 0;
  const char* const p = texto.data();
  const size_t largo = texto.size();
  constexpr uint64_t kUnos = 0x0101010101010101ULL;
  constexpr uint64_t kAltos = 0x8080808080808080ULL;
  for (size_t desde = 0; desde < largo;) {
    // Words are short: the next space is looked for eight bytes at a time (a byte equal to
    // the space is a zero byte of the word XOR spaces, found exactly from the lowest), and
    // byte by byte near the end.
    size_t espacio = desde;
    for (;;) {
      if (espacio + 8 <= largo) {
        uint64_t w;
        std::memcpy(&w, p + espacio, 8);
        const uint64_t x = w ^ (kUnos * ' ');
        const uint64_t ceros = (x - kUnos) & ~x & kAltos;
        if (ceros == 0) {
          espacio += 8;
          continue;
        }
        espacio += static_cast<size_t>(std::countr_zero(ceros)) / 8;
        break;
      }
      while (espacio < largo && p[espacio] != ' ') ++espacio;
      break;
    }
    if (espacio > desde) {
      new (anillo + n++ % 256) std::string_view(p + desde, espacio - desde);
      const size_t hay = std::min<size_t>(n, 255);
      if (corrida_que_acaba_aqui(t, filtro, inicio, hay, [&](size_t k) { return anillo[(n - 1 - k) % 256]; }))
        return true;
    }
    desde = espacio + 1;
  }
  return false;
}

namespace {

// Only whether some run is a phrase is asked, so the runs may be tried in any order: by
// their first word, each start hashed once forward up to its longest run whose last word
// passes the filters and whose word count has a bucket. The runs that share a start share
// their hashing, and no run is hashed that the walk by last words would not hash.
bool fichas_con_ultimas(const TablaDeFrases& t, const std::string_view* fichas, size_t n, uint64_t pasan) noexcept {
  if (pasan == 0) return false;
  // A built-in table's last-word filter then turns away most of the words left, each
  // fingerprinted once, before any run is.
  const uint64_t* filtro = datos::filtro_de_ultimas_palabras(t.huellas.datos);
  // The filter's bit of each word read so far (bit j of `con_bit` for word j): its filter of
  // the words before the last reads the same bit.
  unsigned bit_de[64];
  uint64_t con_bit = 0;
  const auto bit_de_la_ficha = [&](size_t j) {
    if (!((con_bit >> j) & 1)) {
      bit_de[j] = bit_de_ultima_palabra(fichas[j]);
      con_bit |= uint64_t{1} << j;
    }
    return bit_de[j];
  };
  if (filtro != nullptr)
    for (uint64_t bits = pasan; bits != 0; bits &= bits - 1) {
      const size_t j = static_cast<size_t>(std::countr_zero(bits));
      if (!fichas[j].empty() && !ultima_palabra_en_filtro(filtro, bit_de_la_ficha(j))) pasan &= ~(uint64_t{1} << j);
    }
  if (pasan == 0) return false;
  // A run of two words or more whose word before the last has no bit in that filter is no
  // phrase: bit j, word j may stand before the last word of one. Only the words right
  // before a last word that passed are read for it.
  uint64_t penultimas = ~uint64_t{0};
  if (filtro != nullptr) {
    const uint64_t* de_penultimas = filtro_de_penultimas(filtro);
    for (uint64_t bits = pasan >> 1; bits != 0; bits &= bits - 1) {
      const size_t j = static_cast<size_t>(std::countr_zero(bits));
      if (!fichas[j].empty() && !ultima_palabra_en_filtro(de_penultimas, bit_de_la_ficha(j)))
        penultimas &= ~(uint64_t{1} << j);
    }
  }
  // Worked out only now: most calls end at the filters above.
  const uint64_t inicio = inicio_sembrado(t.semilla);
  uint64_t largos = 0;  // bit L - 1: a bucket of L words, L <= 64
  uint8_t cubeta_de_largo[64];
  const std::span<const uint8_t> conteos = t.conteos.vista();
  for (size_t b = 0; b < conteos.size() && conteos[b] <= 64; ++b) {
    if (conteos[b] == 0) continue;
    largos |= uint64_t{1} << (conteos[b] - 1);
    cubeta_de_largo[conteos[b] - 1] = static_cast<uint8_t>(b);
  }
  for (size_t i = 0; i < n; ++i) {
    // Bit L - 1: the run of L words from i, whose word before the last is word i + L - 2.
    const uint64_t pedidas = (pasan >> i) & largos & (uint64_t{1} | ((penultimas >> i) << 1));
    if (pedidas == 0) continue;
    const size_t hasta = static_cast<size_t>(std::bit_width(pedidas));
    uint64_t h = inicio;
    for (size_t l = 0; l < hasta; ++l) {
      if (l > 0) h = paso_de_huella(h, ' ');
      h = seguir_huella(h, fichas[i + l]);
      if (((pedidas >> l) & 1) && huella_en_tabla(cubeta(t, cubeta_de_largo[l]), h)) return true;
    }
  }
  return false;
}

}  // namespace

bool buscar_frases_en_fichas(const TablaDeFrases& t, const std::string_view* fichas, size_t n,
                             uint64_t pasan) noexcept {
  return t.conteos.cuantos != 0 && fichas_con_ultimas(t, fichas, n, pasan);
}

bool buscar_frases_en_fichas(const TablaDeFrases& t, const std::string_view* fichas, size_t n) noexcept {
  if (t.conteos.cuantos == 0) return false;
  if (n <= 64) {
    uint64_t pasan = 0;
    for (size_t j = 0; j < n; ++j) pasan |= static_cast<uint64_t>(ultima_pasa(t, fichas[j])) << j;
    return fichas_con_ultimas(t, fichas, n, pasan);
  }
  const uint64_t inicio = inicio_sembrado(t.semilla);
  const uint64_t* filtro = datos::filtro_de_ultimas_palabras(t.huellas.datos);
  for (size_t j = 1; j <= n; ++j)
    if (corrida_que_acaba_aqui(t, filtro, inicio, j, [&](size_t k) { return fichas[j - 1 - k]; })) return true;
  return false;
}

std::string ErrorDeTablaDeFrases::texto() const {
  switch (tipo) {
    case Tipo::Vacia: return "Vacia";
    case Tipo::DemasiadasPalabras: return "DemasiadasPalabras " + entrada;
    case Tipo::Colision: return "Colision " + std::to_string(primera) + " " + std::to_string(segunda);
  }
  return {};
}

TablaDeFrasesConstruida::~TablaDeFrasesConstruida() {
  soltar_lista(tabla_.conteos);
  soltar_lista(tabla_.cortes);
  soltar_lista(tabla_.huellas);
}

TablaDeFrases TablaDeFrasesConstruida::soltar() noexcept {
  TablaDeFrases t = tabla_;
  tabla_ = {};
  return t;
}

std::variant<TablaDeFrasesConstruida, ErrorDeTablaDeFrases> construir_tabla_de_frases(
    std::span<const std::string_view> frases, uint64_t semilla) {
  using Tipo = ErrorDeTablaDeFrases::Tipo;
  std::vector<uint8_t> conteos;
  for (std::string_view f : frases) {
    if (f.empty()) return ErrorDeTablaDeFrases{Tipo::Vacia, {}};
    const size_t n = cuantas_palabras(f);
    if (n >= 256) return ErrorDeTablaDeFrases{Tipo::DemasiadasPalabras, std::string(f)};
    const auto p = std::lower_bound(conteos.begin(), conteos.end(), static_cast<uint8_t>(n));
    if (p == conteos.end() || *p != n) conteos.insert(p, static_cast<uint8_t>(n));
  }
  std::vector<uint32_t> cortes = {0};
  std::vector<uint64_t> huellas;
  for (uint8_t n : conteos) {
    std::vector<std::string_view> de_n;
    for (std::string_view f : frases)
      if (cuantas_palabras(f) == n) de_n.push_back(f);
    std::vector<std::pair<uint64_t, uint32_t>> pares;
    for (uint32_t k = 0; k < de_n.size(); ++k) pares.emplace_back(huella_sembrada(semilla, de_n[k]), k);
    // Stable, so the first phrase of a run of equal fingerprints is the earliest given.
    std::stable_sort(pares.begin(), pares.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t k = 0; k < pares.size(); ++k) {
      if (k > 0 && pares[k].first == pares[k - 1].first) {
        size_t primera = k - 1;
        while (primera > 0 && pares[primera - 1].first == pares[k].first) --primera;
        if (de_n[pares[primera].second] != de_n[pares[k].second])
          return ErrorDeTablaDeFrases{Tipo::Colision, {}, pares[primera].second, pares[k].second};
        continue;
      }
      huellas.push_back(pares[k].first);
    }
    cortes.push_back(static_cast<uint32_t>(huellas.size()));
  }
  TablaDeFrases t;
  for (std::string_view f : frases) {
    const std::string_view ultima = f.substr(f.rfind(' ') == std::string_view::npos ? 0 : f.rfind(' ') + 1);
    if (ultima.empty()) {
      std::fill(std::begin(t.iniciales), std::end(t.iniciales), ~uint64_t{0});
      t.largos = ~uint64_t{0};
      break;
    }
    poner(t.iniciales, static_cast<unsigned char>(ultima[0]));
    t.largos |= uint64_t{1} << std::min<size_t>(ultima.size(), 63);
  }
  t.conteos = lista_propia(conteos);
  t.cortes = lista_propia(cortes);
  t.huellas = lista_propia(huellas);
  t.semilla = semilla;
  return TablaDeFrasesConstruida(t);
}

// ---- Token phrase tables ----

bool es_hueco_simple(std::string_view hueco) noexcept {
  if (hueco.empty()) return false;
  size_t fin;
  const char32_t c = leer_caracter(hueco, 0, &fin);
  if (fin != hueco.size()) return false;
  return es_espacio_de_cualquier_ancho(c) || es_apostrofo(c) || c == 0xB7;
}

namespace {

// The folded byte stream of one token, as the table's entries were written: marks
// skipped, a run of hyphens and full stops one space, the rest through plegar_caracter.
struct FlujoDeFicha {
  uint64_t h;
  size_t bytes = 0;
  size_t espacios = 0;  // words the runs of hyphens and full stops opened
};

FlujoDeFicha seguir_ficha(uint64_t h, std::string_view ficha) noexcept {
  FlujoDeFicha f{h};
  bool en_corrida = false;
  const auto* const d = reinterpret_cast<const unsigned char*>(ficha.data());
  const size_t n = ficha.size();
  for (size_t i = 0; i < n;) {
    // Most characters are one lowered byte, no decoding: their run is walked in registers,
    // the decoder's position kept apart from it.
    size_t k = i;
    uint64_t hk = f.h;
    for (uint16_t plegado; k < n && (plegado = kByteDelPaso[d[k]]) != kParaElPaso; ++k)
      hk = paso_de_huella(hk, static_cast<uint8_t>(plegado));
    if (k != i) {
      en_corrida = false;
      f.h = hk;
      f.bytes += k - i;
      i = k;
      if (i == n) break;
    }
    const char32_t c = siguiente_caracter(ficha, i);
    if (es_marca(c)) continue;
    if (c == U'-' || c == U'.') {
      if (!en_corrida) {
        f.h = paso_de_huella(f.h, ' ');
        ++f.bytes;
        ++f.espacios;
      }
      en_corrida = true;
      continue;
    }
    en_corrida = false;
    const char32_t p = plegar(c);
    f.h = seguir_caracter(f.h, p);
    f.bytes += largo_utf8(p);
  }
  return f;
}

// The first two bytes of a token's folded stream (fewer when it is shorter).
size_t primeros_bytes(std::string_view ficha, unsigned char (&b)[2]) noexcept {
  size_t n = 0;
  bool en_corrida = false;
  for (size_t i = 0; i < ficha.size() && n < 2;) {
    const char32_t c = siguiente_caracter(ficha, i);
    if (es_marca(c)) continue;
    if (c == U'-' || c == U'.') {
      if (!en_corrida) b[n++] = ' ';
      en_corrida = true;
      continue;
    }
    en_corrida = false;
    char u[4];
    const size_t largo = codificar(plegar(c), u);
    for (size_t k = 0; k < largo && n < 2; ++k) b[n++] = static_cast<unsigned char>(u[k]);
  }
  return n;
}

}  // namespace

namespace {

// The pair bit of the first two bytes of a token's folded stream, whose first byte is `b0`
// when the token opens with an ASCII byte; false when the stream has fewer than two bytes.
// REQUIRES: the token is not empty.
[[gnu::always_inline]] inline bool par_del_flujo(std::string_view ficha, unsigned char b0, unsigned& par) noexcept {
  const auto c0 = static_cast<unsigned char>(ficha[0]);
  unsigned char b[2];
  const auto c1 = ficha.size() >= 2 ? static_cast<unsigned char>(ficha[1]) : 0x80;
  if (c0 < 0x80 && c0 != '-' && c0 != '.' && c1 < 0x80) {
    // Two ASCII characters, the first no hyphen or full stop: their folded bytes, a space
    // for a second that is one.
    b[0] = b0;
    b[1] = c1 == '-' || c1 == '.' ? ' ' : kAsciiPlegado[c1];
  } else if (primeros_bytes(ficha, b) < 2) {
    return false;
  }
  par = par_de_bytes(b[0], b[1]);
  return true;
}

// Inline in the phrase walk below, which asks it of every token it starts from.
[[gnu::always_inline]] inline bool pasa_los_filtros(const TablaDeFrasesDeTokens& t, std::string_view ficha) noexcept {
  if (ficha.empty()) return false;
  const auto c0 = static_cast<unsigned char>(ficha[0]);
  unsigned char b0 = kAsciiPlegado[c0 & 0x7F];  // most first characters are ASCII: no decoding
  if (c0 >= 0x80) {
    size_t i = 0;
    char primero[4];
    codificar(plegar(siguiente_caracter(ficha, i)), primero);
    b0 = static_cast<unsigned char>(primero[0]);
  }
  if (!bit(t.iniciales, b0)) return false;
  if (bit(t.sin_filtro_de_pares, b0)) return true;
  unsigned par = 0;
  return !par_del_flujo(ficha, b0, par) || bit(t.pares, par);
}

// Whether a token may open the second word of a phrase of two words or more, by the pair
// of its stream's first two bytes in the table's second-word pairs (a stream of fewer may).
[[gnu::always_inline]] inline bool segunda_pasa(const uint64_t* segundas, std::string_view ficha) noexcept {
  if (ficha.empty()) return true;
  unsigned par = 0;
  return !par_del_flujo(ficha, kAsciiPlegado[static_cast<unsigned char>(ficha[0]) & 0x7F], par) || bit(segundas, par);
}

}  // namespace

bool token_pasa_los_filtros(const TablaDeFrasesDeTokens& t, std::string_view ficha) noexcept {
  return pasa_los_filtros(t, ficha);
}

namespace {

// The first word's fingerprint from its first character past ASCII on, at `i`.
[[gnu::noinline]] uint64_t primera_palabra_desde_otros(uint64_t h, std::string_view ficha, size_t i) noexcept {
  while (i < ficha.size()) {
    const char32_t c = siguiente_caracter(ficha, i);
    if (es_marca(c)) continue;
    if (c == U'-' || c == U'.') break;
    h = seguir_caracter(h, plegar(c));
  }
  return h;
}

}  // namespace

unsigned bit_de_primera_palabra(std::string_view ficha) noexcept {
  uint64_t h = inicio_sembrado(kSemillaDePrimerasPalabras);
  // Most tokens are ASCII: one folded byte each, read with its stop test from one table, and
  // no call, up to the first hyphen or full stop; the first other character hands the rest
  // to the full fold.
  for (size_t i = 0; i < ficha.size(); ++i) {
    const auto b = static_cast<unsigned char>(ficha[i]);
    const uint16_t plegado = kByteDelPaso[b];
    if (plegado == kParaElPaso) [[unlikely]] {
      if (b >= 0x80) h = primera_palabra_desde_otros(h, ficha, i);
      break;
    }
    h = paso_de_huella(h, static_cast<uint8_t>(plegado));
  }
  return static_cast<unsigned>(h >> (64 - kBitsDeLaPrimeraPalabra));
}

const uint64_t* filtro_de_prefijos(const TablaDeFrasesDeTokens& t) noexcept {
  return datos::filtro_de_prefijos(t.entradas.datos);
}

namespace {

bool contiene_conteo(std::span<const uint8_t> conteos, size_t n) noexcept { return cubeta_de(conteos, n).has_value(); }

}  // namespace


FraseEncontrada frase_de_tabla_desde_token(const TablaDeFrasesDeTokens& t, std::string_view texto,
                                           std::span<const TramoDePalabra> fichas, size_t i,
                                           const TablaDeHuellas* abreviaturas) noexcept {
  return frase_de_tabla_desde_token(t, texto, fichas, i, abreviaturas, nullptr);
}

FraseEncontrada frase_de_tabla_desde_token(const TablaDeFrasesDeTokens& t, std::string_view texto,
                                           std::span<const TramoDePalabra> fichas, size_t i,
                                           const TablaDeHuellas* abreviaturas,
                                           const FiltroDeEntradas* filtro) noexcept {
  const std::span<const uint8_t> conteos = t.conteos.vista();
  if (t.entradas.cuantos == 0 || conteos.empty() || i >= fichas.size()) return {};
  auto ficha = [&](size_t k) { return texto_de_la_palabra(texto, fichas[k]); };
  // The token walked next: each one's offsets are checked with the gap before it, once.
  std::string_view actual = ficha(i);
  // The first-byte and pair filters only turn away tokens that start no phrase, so a walk
  // from any token answers the same without them. The walks handed the entry filter are
  // those over many tokens that ask them of each token first: they are not asked twice.
  if (filtro != nullptr ? actual.empty() : !pasa_los_filtros(t, actual)) return {};

  const size_t maximo = conteos.back();
  // The word counts as bits (counts of 64 words or more asked of the list): a phrase is
  // looked for at every count reached.
  uint64_t con_conteo = 0;
  uint64_t h;
  if (filtro != nullptr) {
    con_conteo = filtro->con_conteo;
    h = filtro->inicio;
  } else {
    for (const uint8_t c : conteos)
      if (c < 64) con_conteo |= uint64_t{1} << c;
    h = inicio_sembrado(t.semilla);
  }
  const std::span<const EntradaDeFrase> entradas = t.entradas.vista();
  size_t tomadas = 0, palabras = 0, bytes = 0;
  FraseEncontrada mejor;
  const uint64_t* prefijos = filtro != nullptr ? filtro->prefijos : nullptr;
  const uint64_t* segundas = filtro != nullptr ? filtro->segundas : nullptr;
  while (tomadas < maximo && i + tomadas < fichas.size()) {
    const size_t k = i + tomadas;
    if (tomadas > 0) {
      if (prefijos != nullptr && ((prefijos[bit_de_prefijo(h) >> 6] >> (bit_de_prefijo(h) & 63)) & 1) == 0) break;
      const TramoDePalabra anterior = fichas[k - 1], siguiente = fichas[k];
      const bool sanos = hueco_y_palabra_sanos(texto, anterior, siguiente);
      const std::string_view hueco =
          sanos ? std::string_view(texto.data() + anterior.fin, siguiente.inicio - anterior.fin)
                : hueco_entre_palabras(texto, anterior, siguiente);
      // Most gaps are one plain space, a simple gap without decoding.
      if (!(hueco.size() == 1 && hueco[0] == ' ')) {
        const bool abreviatura = hueco == ". " && abreviaturas &&
                                 huella_en_tabla(*abreviaturas, huella_de_palabra_desde(abreviaturas->inicio, ficha(k - 1)));
        if (!es_hueco_simple(hueco) && !abreviatura) break;
      }
      h = paso_de_huella(h, ' ');
      ++bytes;
      actual = sanos ? std::string_view(texto.data() + siguiente.inicio, siguiente.fin - siguiente.inicio) : ficha(k);
      // A token that opens the second word opens it as some phrase's, or the walk is done.
      if (palabras == 1 && segundas != nullptr && !segunda_pasa(segundas, actual)) break;
    }
    const FlujoDeFicha f = seguir_ficha(h, actual);
    h = f.h;
    bytes += f.bytes;
    palabras += f.espacios;
    if (bytes > t.limite) break;
    if (++palabras > maximo) break;
    ++tomadas;
    if (palabras < 64 ? ((con_conteo >> palabras) & 1) == 0 : !contiene_conteo(conteos, palabras)) continue;
    if (filtro != nullptr && !filtro->puede(h)) continue;
    // The entries are sorted by fingerprint: the first not below `h`, found without a
    // branch on each comparison.
    const EntradaDeFrase* base = entradas.data();
    for (size_t n = entradas.size(); n > 1;) {
      const size_t mitad = n / 2;
      base = base[mitad - 1].huella < h ? base + mitad : base;
      n -= mitad;
    }
    if (!entradas.empty() && base->huella < h) ++base;
    for (auto e = entradas.begin() + (base - entradas.data()); e != entradas.end() && e->huella == h; ++e) {
      if (e->palabras != palabras || (mejor.encontrada && e->numero >= mejor.numero)) continue;
      mejor = {true, i + tomadas, e->numero, e->variante};
    }
  }
  return mejor;
}

bool ninguna_frase_desde_token(const FiltroDeEntradas& filtro, std::string_view texto,
                               std::span<const TramoDePalabra> fichas, size_t i) noexcept {
  if (filtro.segundas == nullptr || i + 1 >= fichas.size()) return false;
  if (((filtro.con_conteo >> 1) & 1) != 0) {
    const std::string_view primera = texto_de_la_palabra(texto, fichas[i]);
    if (primera.empty()) return false;
    // Folded here only while each byte is one folded byte, as the walk folds it; any other
    // (a hyphen or full stop that opens a second word inside the token, a byte past ASCII)
    // leaves the token to the walk. A token that may be a phrase alone is left to it first:
    // the next token's pairs would not turn it away.
    uint64_t h = filtro.inicio;
    for (const char c : primera) {
      const uint16_t plegado = kByteDelPaso[static_cast<unsigned char>(c)];
      if (plegado == kParaElPaso) return false;
      h = paso_de_huella(h, static_cast<uint8_t>(plegado));
    }
    if (filtro.puede(h)) return false;
  }
  return !segunda_pasa(filtro.segundas, texto_de_la_palabra(texto, fichas[i + 1]));
}

}  // namespace motor
