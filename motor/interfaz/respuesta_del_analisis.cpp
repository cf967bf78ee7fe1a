#include "motor/interfaz/respuesta_del_analisis.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/comun/json.h"
#include "motor/datos/listas_veladas.h"
#include "motor/texto/velo.h"
#include "motor/nucleo/categorias.h"
#include "motor/interfaz/conversacion.h"
#include "motor/interfaz/estado_de_la_conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/nucleo/perfil.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace motor {
namespace {

using Elementos = std::vector<RegistroDeTapado>;

constexpr std::array<std::string_view, kIdiomasDeEtiquetas> kCodigosDeIdioma = {"en", "es", "de", "fr", "it", "pt"};

uint8_t idioma_valido(uint8_t idioma) { return idioma < kIdiomasDeEtiquetas ? idioma : 0; }

// What each byte adds when escaped for the inside of a JSON string: \" \\ \t \n \r take
// one more byte, every other character below U+0020 five more (\u00xx); the rest none.
constexpr std::array<uint8_t, 256> kDeMas = [] {
  std::array<uint8_t, 256> t{};
  for (unsigned c = 0; c < 0x20; ++c) t[c] = 5;
  t['"'] = t['\\'] = t['\t'] = t['\n'] = t['\r'] = 1;
  return t;
}();

// Whether any of the eight bytes needs an escape (a byte below 0x20, a quote or a backslash).
bool alguno_se_escapa(uint64_t w) noexcept {
  constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
  // The three tests share one mask and one branch: a high bit set in any of them is set in
  // their union.
  const uint64_t comillas = w ^ (kUnos * '"'), barras = w ^ (kUnos * '\\');
  return ((((w - kUnos * 0x20) & ~w) | ((comillas - kUnos) & ~comillas) | ((barras - kUnos) & ~barras)) & kAltos) != 0;
}

#if defined(__SSE2__)
// Of sixteen bytes, one bit each: those that need an escape, and of them the control bytes
// other than \t, \n and \r, which take five more bytes where the rest take one.
struct EscapesDeDieciseis {
  unsigned todos;
  unsigned largos;
};
inline EscapesDeDieciseis escapes_de(const char* p) noexcept {
  const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // A byte up to 0x1F is its own minimum with 0x1F, compared without sign.
  const __m128i de_control = _mm_cmpeq_epi8(_mm_min_epu8(w, _mm_set1_epi8(0x1F)), w);
  const __m128i simples = _mm_or_si128(_mm_cmpeq_epi8(w, _mm_set1_epi8('"')), _mm_cmpeq_epi8(w, _mm_set1_epi8('\\')));
  const auto control = static_cast<unsigned>(_mm_movemask_epi8(de_control));
  const auto todos = control | static_cast<unsigned>(_mm_movemask_epi8(simples));
  if (control == 0) return {todos, 0};
  const __m128i tab_o_salto = _mm_or_si128(_mm_cmpeq_epi8(w, _mm_set1_epi8('\t')), _mm_cmpeq_epi8(w, _mm_set1_epi8('\n')));
  const __m128i cortos = _mm_or_si128(tab_o_salto, _mm_cmpeq_epi8(w, _mm_set1_epi8('\r')));
  return {todos, control & ~static_cast<unsigned>(_mm_movemask_epi8(cortos))};
}
#endif

// The bytes the escaped text takes, as largo_de_texto_json counts them: sixteen bytes (or
// eight) that need no escape are passed at once, and the others are counted by their kind or
// from the table, without a call.
size_t largo_escapado(std::string_view t) noexcept {
  size_t n = t.size(), i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= t.size(); i += 16) {
    const EscapesDeDieciseis e = escapes_de(t.data() + i);
    if (e.todos == 0) continue;
    n += static_cast<size_t>(std::popcount(e.todos)) + 4 * static_cast<size_t>(std::popcount(e.largos));
  }
#endif
  for (; i + 8 <= t.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, t.data() + i, 8);
    if (!alguno_se_escapa(w)) continue;
    for (size_t k = i; k < i + 8; ++k) n += kDeMas[static_cast<unsigned char>(t[k])];
  }
  for (; i < t.size(); ++i) n += kDeMas[static_cast<unsigned char>(t[i])];
  return n;
}

char* escribir_un_escape(char* o, unsigned char c) noexcept {
  static constexpr char kHex[] = "0123456789abcdef";
  *o++ = '\\';
  switch (c) {
    case '"': *o++ = '"'; break;
    case '\\': *o++ = '\\'; break;
    case '\t': *o++ = 't'; break;
    case '\n': *o++ = 'n'; break;
    case '\r': *o++ = 'r'; break;
    default:
      *o++ = 'u';
      *o++ = '0';
      *o++ = '0';
      *o++ = kHex[c >> 4];
      *o++ = kHex[c & 0xF];
  }
  return o;
}

// Writes `t` escaped as escribir_texto_json does from `o` on and returns where it ended. The
// room from `o` holds at least the escaped text.
char* escribir_escapado(char* o, std::string_view t) noexcept {
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= t.size(); i += 16) {
    const unsigned escapes = escapes_de(t.data() + i).todos;
    if (escapes == 0) {
      std::memcpy(o, t.data() + i, 16);
      o += 16;
      continue;
    }
    // The bytes between escapes go as one copy of sixteen, whose end the next writing covers:
    // with sixteen bytes or more of the text left from a run's start, the room left holds them.
    // Nearer the end the run goes a byte at a time.
    const char* const b = t.data() + i;
    const auto copiar_tramo = [&](unsigned desde, unsigned hasta) {
      if (i + desde + 16 <= t.size()) {
        std::memcpy(o, b + desde, 16);
        o += hasta - desde;
      } else {
        for (unsigned k = desde; k < hasta; ++k) *o++ = b[k];
      }
    };
    unsigned k = 0;
    for (unsigned m = escapes; m != 0; m &= m - 1) {
      const auto e = static_cast<unsigned>(std::countr_zero(m));
      copiar_tramo(k, e);
      o = escribir_un_escape(o, static_cast<unsigned char>(b[e]));
      k = e + 1;
    }
    copiar_tramo(k, 16);
  }
#endif
  for (; i + 8 <= t.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, t.data() + i, 8);
    if (!alguno_se_escapa(w)) {
      std::memcpy(o, &w, 8);
      o += 8;
      continue;
    }
    for (size_t k = i; k < i + 8; ++k) {
      const auto c = static_cast<unsigned char>(t[k]);
      if (kDeMas[c] == 0) *o++ = static_cast<char>(c);
      else o = escribir_un_escape(o, c);
    }
  }
  for (; i < t.size(); ++i) {
    const auto c = static_cast<unsigned char>(t[i]);
    if (kDeMas[c] == 0) *o++ = static_cast<char>(c);
    else o = escribir_un_escape(o, c);
  }
  return o;
}

// Appends `t` escaped, knowing the `largo` it takes: the string grows once and the bytes are
// written through a pointer, with no capacity check per piece.
template <typename Destino>
void anadir_escapado(Destino& d, std::string_view t, size_t largo) {
  const size_t antes = d.size();
  d.resize(antes + largo);
  char* o = d.data() + antes;
  if (largo == t.size()) {
    if (!t.empty()) std::memcpy(o, t.data(), t.size());
    return;
  }
  escribir_escapado(o, t);
}

char* copiar(char* o, std::string_view t) noexcept {
  std::memcpy(o, t.data(), t.size());
  return o + t.size();
}

// The decimal digits of n, written into `cifras`: 20 hold the largest.
std::string_view cifras_de(uint64_t n, char (&cifras)[20]) noexcept {
  return std::string_view(cifras, static_cast<size_t>(std::to_chars(cifras, cifras + 20, n).ptr - cifras));
}

// The hundred pairs of decimal digits, "00" to "99", one after another.
constexpr std::array<char, 200> kParesDeCifras = [] {
  std::array<char, 200> t{};
  for (unsigned i = 0; i < 100; ++i) {
    t[2 * i] = static_cast<char>('0' + i / 10);
    t[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// 10^0 to 10^19, every power of ten a 64-bit number reaches.
constexpr std::array<uint64_t, 20> kPotenciasDeDiez = [] {
  std::array<uint64_t, 20> t{};
  uint64_t p = 1;
  for (uint64_t& x : t) {
    x = p;
    p *= 10;
  }
  return t;
}();

// How many decimal digits n takes. The number's bit width leaves two counts possible:
// 1233 / 4096 is just below log10(2), and one comparison with a power of ten tells which.
size_t cifras_decimales(uint64_t n) noexcept {
  const auto aproximada = static_cast<size_t>((std::bit_width(n | 1) * 1233) >> 12);
  return aproximada + ((n | 1) < kPotenciasDeDiez[aproximada] ? 0 : 1);
}

// The decimal digits of n from `o` on, where 20 bytes are free: written in place, with no
// copy from a buffer of their own, two at a time from the last, as std::to_chars writes them.
// The offsets of a suggestion, two for each, are most of the numbers an answer holds.
char* escribir_cifras(char* o, uint64_t n) noexcept {
  char* const fin = o + cifras_decimales(n);
  char* p = fin;
  for (; n >= 100; n /= 100) {
    p -= 2;
    std::memcpy(p, kParesDeCifras.data() + 2 * (n % 100), 2);
  }
  if (n >= 10) {
    std::memcpy(p - 2, kParesDeCifras.data() + 2 * n, 2);
  } else {
    p[-1] = static_cast<char>('0' + n);
  }
  return fin;
}

template <typename Destino>
void cadena(Destino& d, std::string_view t) {
  d.push_back('"');
  anadir_escapado(d, t, largo_escapado(t));
  d.push_back('"');
}

// Labels are built-in texts of capitals, digits, "_" and "-" (accented capitals in some
// languages): they are copied, never escaped.
template <typename Destino>
void rotulo(Destino& d, uint8_t categoria, uint8_t idioma) {
  d.push_back('"');
  d += etiqueta_de_categoria(categoria, idioma);
  d.push_back('"');
}

// The decimal digits of n appended at once rather than one push_back each.
template <typename Destino>
void escribir_numero(Destino& d, uint64_t n) {
  char cifras[20];
  d += cifras_de(n, cifras);
}

template <typename Destino>
void numero(Destino& d, std::string_view clave, uint64_t n) {
  d += clave;
  escribir_numero(d, n);
}

std::string_view razon(uint8_t categoria, uint8_t idioma) {
  if (categoria >= kCategorias) return {};
  return entrada_desvelada(*datos::razones.listas[idioma_valido(idioma)], categoria);
}

template <typename Destino>
void escribir_cuentas(Destino& d, const Elementos* elementos, uint8_t idioma) {
  d += "\"counts\":[";
  if (elementos) {
    std::array<uint64_t, 256> cuantos{};
    for (const RegistroDeTapado& e : *elementos) ++cuantos[e.categoria];
    bool primero = true;
    for (unsigned c = 0; c < cuantos.size(); ++c) {
      if (cuantos[c] == 0) continue;
      if (!primero) d.push_back(',');
      primero = false;
      d += "{\"category\":";
      rotulo(d, static_cast<uint8_t>(c), idioma);
      numero(d, ",\"count\":", cuantos[c]);
      d.push_back('}');
    }
  }
  d.push_back(']');
}

// The category-and-reason piece of each suggested category the elements hold: the same text
// in every suggestion of its category, written once, then copied.
struct PiezasDeSugerencias {
  std::array<bool, 256> sugerida{};
  std::array<uint16_t, 256> pieza_de{};
  std::vector<std::string> piezas;

  // Whether the marker of every suggestion is written as it is, with nothing to escape: asked
  // here once, the sizing and the writing of the suggestions then only copy the markers.
  bool marcas_sin_escapes = true;

  PiezasDeSugerencias(const Elementos& elementos, const ResultadoDeLaDeteccion& r, uint8_t idioma) {
    for (const uint8_t c : r.decision.codigos_a_sugerir) sugerida[c] = true;
    // A marker mostly comes again right after itself (a name repeated along a row): it was
    // asked already.
    const std::string* anterior = nullptr;
    for (const RegistroDeTapado& e : elementos) {
      if (!sugerida[e.categoria]) continue;
      if (marcas_sin_escapes && (anterior == nullptr || e.marcador != *anterior)) {
        if (largo_escapado(e.marcador) != e.marcador.size()) marcas_sin_escapes = false;
        anterior = &e.marcador;
      }
      if (pieza_de[e.categoria] != 0) continue;
      std::string p = ",\"category\":";
      rotulo(p, e.categoria, idioma);
      p += ",\"reason\":";
      cadena(p, razon(e.categoria, r.idioma));
      piezas.push_back(std::move(p));
      pieza_de[e.categoria] = static_cast<uint16_t>(piezas.size());
    }
  }
  const std::string* de(uint8_t categoria) const {
    return pieza_de[categoria] == 0 ? nullptr : &piezas[pieza_de[categoria] - 1];
  }
};

// The bytes the suggestions of `escribir_sugerencias` take between their brackets, or a few
// more: each number is given the digits of the largest.
size_t largo_de_las_sugerencias(const Elementos& elementos, const PiezasDeSugerencias& piezas) {
  constexpr size_t kFijos = std::string_view(",{\"label\":\"\",\"start\":,\"end\":}").size();
  size_t n = 0, cuantas = 0;
  uint64_t mayor = 0;
  for (const RegistroDeTapado& e : elementos)
    if (const std::string* pieza = piezas.de(e.categoria)) {
      n += kFijos + (piezas.marcas_sin_escapes ? e.marcador.size() : largo_escapado(e.marcador)) + pieza->size();
      mayor = std::max({mayor, e.inicio, e.fin});
      ++cuantas;
    }
  return n + 2 * cuantas * cifras_decimales(mayor);
}

// Room for `n` bytes past the end of the answer, to be written through the pointer given and
// closed by `escritos_hasta`: a string is grown by them and cut back, the answer's block only
// grown when it has not the room.
char* sitio_para(std::string& d, size_t n) {
  const size_t antes = d.size();
  d.resize(antes + n);
  return d.data() + antes;
}
void escritos_hasta(std::string& d, const char* fin) { d.resize(static_cast<size_t>(fin - d.data())); }

template <typename Destino>
void escribir_sugerencias(Destino& d, const Elementos* elementos, const PiezasDeSugerencias* piezas) {
  d += "\"suggestions\":[";
  if (elementos) {
    bool primero = true;
    // Each suggestion is written whole in place, in room asked for it once.
    constexpr size_t kHolgura = 80;  // the fixed keys, the comma, the braces and two numbers
    for (const RegistroDeTapado& e : *elementos) {
      const std::string* de_la_categoria = piezas->de(e.categoria);
      if (de_la_categoria == nullptr) continue;
      const std::string& pieza = *de_la_categoria;
      const size_t largo_de_la_marca = piezas->marcas_sin_escapes ? e.marcador.size() : largo_escapado(e.marcador);
      char* o = sitio_para(d, largo_de_la_marca + pieza.size() + kHolgura);
      if (!primero) *o++ = ',';
      primero = false;
      o = copiar(o, "{\"label\":\"");
      o = largo_de_la_marca == e.marcador.size() ? copiar(o, e.marcador) : escribir_escapado(o, e.marcador);
      *o++ = '"';
      o = copiar(o, pieza);
      o = copiar(o, ",\"start\":");
      o = escribir_cifras(o, e.inicio);
      o = copiar(o, ",\"end\":");
      o = escribir_cifras(o, e.fin);
      *o++ = '}';
      escritos_hasta(d, o);
    }
  }
  d.push_back(']');
}

template <typename Destino>
void escribir_avisos(Destino& d, const ResultadoDeLaDeteccion& r, uint8_t idioma) {
  d += "\"warnings\":[";
  std::array<std::string_view, 256> etiquetas{};  // looked up once per category
  for (size_t i = 0; i < r.decision.tramos_de_aviso.size(); ++i) {
    const Tramo& t = r.decision.tramos_de_aviso[i];
    if (i != 0) d.push_back(',');
    d += "{\"category\":";
    if (etiquetas[t.categoria].empty()) etiquetas[t.categoria] = etiqueta_de_categoria(t.categoria, idioma);
    d.push_back('"');
    d += etiquetas[t.categoria];
    d.push_back('"');
    numero(d, ",\"start\":", t.inicio);
    numero(d, ",\"end\":", t.fin);
    d.push_back('}');
  }
  d.push_back(']');
}

template <typename Destino>
void escribir_rancios(Destino& d, const ResultadoDeLaDeteccion& r) {
  d += "\"staleMarkers\":[";
  for (size_t i = 0; i < r.marcadores_rancios.size(); ++i) {
    if (i != 0) d.push_back(',');
    cadena(d, r.marcadores_rancios[i]);
  }
  d.push_back(']');
}

// In code order, whatever order the hash table keeps.
template <typename Destino>
void escribir_contadores(Destino& d, const MapaConClave<uint8_t, uint64_t>* contadores, uint8_t idioma) {
  d += "\"contadores\":";
  if (!contadores) {
    d += "null";
    return;
  }
  d.push_back('{');
  bool primero = true;
  for (unsigned c = 0; c < kCategorias; ++c) {
    const auto it = contadores->find(static_cast<uint8_t>(c));
    if (it == contadores->end()) continue;
    if (!primero) d.push_back(',');
    primero = false;
    rotulo(d, static_cast<uint8_t>(c), idioma);
    d.push_back(':');
    escribir_numero(d, it->second);
  }
  d.push_back('}');
}

// Opaque labels hold only capitals, digits, "_" and "-", so escaping them changes nothing;
// it is done anyway so that a label that broke that rule could not break the JSON.
template <typename Destino>
void escribir_opacos(Destino& d, const std::vector<ContadorOpaco>& opacos) {
  d += ",\"contadores_opacos\":{";
  for (size_t i = 0; i < opacos.size(); ++i) {
    if (i != 0) d.push_back(',');
    cadena(d, opacos[i].etiqueta);
    d.push_back(':');
    escribir_numero(d, opacos[i].cuenta);
  }
  d.push_back('}');
}

}  // namespace

CifrasDelVocabulario cifras_del_vocabulario_del_hilo() {
  CifrasDelVocabulario cifras;
  cifras.vocabulario = ParteDelHilo<ContadoresDeGeneracion>::leer()->catalogo;
  const auto combinado = ParteDelHilo<VocabularioCombinado>::leer();
  if (combinado->contexto) cifras.diccionario = combinado->contexto->entradas().size();
  return cifras;
}

namespace {

// The answer written straight into the block the entry points hand out: the length first,
// then the text, in one allocation from the C allocator that grows in place when it must.
// Nothing is copied from a string of its own afterwards.
class BloqueDeRespuesta {
 public:
  BloqueDeRespuesta() = default;
  BloqueDeRespuesta(const BloqueDeRespuesta&) = delete;
  BloqueDeRespuesta& operator=(const BloqueDeRespuesta&) = delete;
  ~BloqueDeRespuesta() { std::free(bloque_); }

  size_t size() const noexcept { return largo_; }
  char* data() noexcept { return bloque_ + kCabecera; }
  void reserve(size_t n) {
    if (n + kCabecera > capacidad_) crecer_a(n + kCabecera);
  }
  void resize(size_t n) {
    if (n + kCabecera > capacidad_) crecer_a(std::max(n + kCabecera, 2 * capacidad_));
    largo_ = n;
  }
  // Room for `n` more bytes past the end, grown by half again when there is not.
  char* sitio_para(size_t n) {
    if (largo_ + n + kCabecera > capacidad_) crecer_a(std::max(largo_ + n + kCabecera, capacidad_ + capacidad_ / 2));
    return data() + largo_;
  }
  void escritos_hasta(const char* fin) noexcept { largo_ = static_cast<size_t>(fin - data()); }
  void push_back(char c) {
    resize(largo_ + 1);
    data()[largo_ - 1] = c;
  }
  void append(const char* p, size_t n) {
    const size_t antes = largo_;
    resize(largo_ + n);
    if (n != 0) std::memcpy(data() + antes, p, n);
  }
  BloqueDeRespuesta& operator+=(std::string_view t) {
    append(t.data(), t.size());
    return *this;
  }
  // The block with its length written, cut to exactly its length and the four bytes before,
  // as the entry points promise (a shrinking realloc moves nothing); null, as
  // hacer_respuesta answers, past 4 GB.
  uint8_t* soltar() {
    if (largo_ > std::numeric_limits<uint32_t>::max()) return nullptr;
    if (capacidad_ != largo_ + kCabecera) crecer_a(largo_ + kCabecera);
    const auto n = static_cast<uint32_t>(largo_);
    std::memcpy(bloque_, &n, kCabecera);
    return reinterpret_cast<uint8_t*>(std::exchange(bloque_, nullptr));
  }

 private:
  static constexpr size_t kCabecera = 4;
  void crecer_a(size_t n) {
    void* nuevo = std::realloc(bloque_, n);
    if (nuevo == nullptr) throw std::bad_alloc();
    bloque_ = static_cast<char*>(nuevo);
    capacidad_ = n;
  }
  char* bloque_ = nullptr;
  size_t largo_ = 0;
  size_t capacidad_ = 0;
};

char* sitio_para(BloqueDeRespuesta& d, size_t n) { return d.sitio_para(n); }
void escritos_hasta(BloqueDeRespuesta& d, const char* fin) { d.escritos_hasta(fin); }

// The bytes the answer takes, or a little more, given the room kept for the output text:
// each list is measured as it will be written, so that the buffer is mostly taken once and
// the long output text is not copied by a growing one; the fixed keys and the header fit in
// the slack.
size_t largo_de_la_respuesta(const ResultadoDeLaDeteccion& r, const Elementos* elementos,
                             const PiezasDeSugerencias* piezas, uint8_t idioma, ContadoresDeLaRespuesta contadores,
                             size_t sitio_de_la_salida) {
  constexpr size_t kHolgura = 1024;
  std::array<size_t, 256> rotulos{};  // each label's bytes plus one, looked up once
  const auto rotulo_de = [&](uint8_t c) {
    if (rotulos[c] == 0) rotulos[c] = etiqueta_de_categoria(c, idioma).size() + 1;
    return rotulos[c] - 1;
  };
  size_t n = kHolgura + sitio_de_la_salida + largo_escapado(r.decision.politica);
  if (elementos) {
    std::array<bool, 256> contada{};
    for (const RegistroDeTapado& e : *elementos) {
      if (contada[e.categoria]) continue;
      contada[e.categoria] = true;
      n += 48 + rotulo_de(e.categoria);
    }
    n += largo_de_las_sugerencias(*elementos, *piezas);
  }
  for (const Tramo& t : r.decision.tramos_de_aviso) n += 80 + rotulo_de(t.categoria);
  for (const std::string& m : r.marcadores_rancios) n += largo_escapado(m) + 3;
  if (contadores.contadores)
    for (const auto& contador : *contadores.contadores) n += 24 + rotulo_de(contador.first);
  if (contadores.opacos)
    for (const ContadorOpaco& o : *contadores.opacos) n += largo_escapado(o.etiqueta) + 16;
  return n;
}

// The output text escaped onto the answer block, in pieces, each given the room its worst
// case asks: the text is read once, where counting what it takes first would read it twice.
void anadir_escapado_por_trozos(BloqueDeRespuesta& d, std::string_view t) {
  constexpr size_t kTrozo = 256;
  constexpr size_t kPeorPorByte = 6;  // \u00xx
  for (size_t i = 0; i < t.size(); i += kTrozo) {
    const std::string_view trozo = t.substr(i, kTrozo);
    d.escritos_hasta(escribir_escapado(d.sitio_para(kPeorPorByte * trozo.size()), trozo));
  }
}
void anadir_escapado_por_trozos(std::string& d, std::string_view t) { anadir_escapado(d, t, largo_escapado(t)); }

// The room the output text is given beforehand: its bytes and one in sixteen more, which
// holds the escapes of most texts (line breaks, tabs, quotes); the block grows for the rest.
size_t sitio_para_la_salida(const BloqueDeRespuesta&, std::string_view salida) { return salida.size() + salida.size() / 16; }
size_t sitio_para_la_salida(const std::string&, std::string_view salida) { return largo_escapado(salida); }

template <typename Destino>
void escribir_respuesta(Destino& d, const ResultadoDeLaDeteccion& r, uint8_t idioma, ContadoresDeLaRespuesta contadores,
                        CifrasDelVocabulario cifras) {
  idioma = idioma_valido(idioma);
  const Elementos* elementos = r.escrito ? &r.escrito->tapados : nullptr;
  std::optional<PiezasDeSugerencias> piezas;
  if (elementos) piezas.emplace(*elementos, r, idioma);
  d.reserve(largo_de_la_respuesta(r, elementos, piezas ? &*piezas : nullptr, idioma, contadores,
                                  sitio_para_la_salida(d, r.salida)));
  d += "{\"idioma\":\"";
  d += kCodigosDeIdioma[idioma];
  numero(d, "\",\"vocabulario\":", cifras.vocabulario);
  numero(d, ",\"diccionario\":", cifras.diccionario);
  d += ",\"action\":\"";
  d += palabra_de_accion(static_cast<AccionDeCategoria>(r.decision.accion));
  d += r.decision.accion == static_cast<uint8_t>(AccionDeCategoria::Bloquear) ? "\",\"blocked\":true"
                                                                              : "\",\"blocked\":false";
  d += ",\"policy\":";
  cadena(d, r.decision.politica);
  d.push_back(',');
  escribir_cuentas(d, elementos, idioma);
  d.push_back(',');
  escribir_sugerencias(d, elementos, piezas ? &*piezas : nullptr);
  d.push_back(',');
  escribir_avisos(d, r, idioma);
  d.push_back(',');
  escribir_rancios(d, r);
  d.push_back(',');
  escribir_contadores(d, contadores.contadores, idioma);
  if (contadores.opacos) escribir_opacos(d, *contadores.opacos);
  d += ",\"output\":\"";
  anadir_escapado_por_trozos(d, r.salida);
  d.push_back('"');
  d.push_back('}');
}

}  // namespace

std::string json_del_resultado(const ResultadoDeLaDeteccion& r, uint64_t largo_del_texto, uint8_t idioma,
                               ContadoresDeLaRespuesta contadores, CifrasDelVocabulario cifras) {
  (void)largo_del_texto;
  std::string d;
  escribir_respuesta(d, r, idioma, contadores, cifras);
  return d;
}

uint8_t* respuesta_del_resultado(const ResultadoDeLaDeteccion& r, uint8_t idioma, ContadoresDeLaRespuesta contadores,
                                 CifrasDelVocabulario cifras) {
  BloqueDeRespuesta d;
  escribir_respuesta(d, r, idioma, contadores, cifras);
  return d.soltar();
}

std::string json_del_resultado(const ResultadoDeLaDeteccion& r, uint64_t largo_del_texto, uint8_t idioma,
                               ContadoresDeLaRespuesta contadores) {
  return json_del_resultado(r, largo_del_texto, idioma, contadores, cifras_del_vocabulario_del_hilo());
}

}  // namespace motor
