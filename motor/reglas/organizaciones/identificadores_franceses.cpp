#include "motor/reglas/organizaciones/identificadores_franceses.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/independientes/ventanas_de_cifras.h"
#include "motor/reglas/organizaciones/contexto_ante_numero.h"
#include "motor/reglas/reconocedores/isin.h"
#include "motor/reglas/reconocedores/piezas_de_codigo.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

using namespace contexto_ante_numero;

constexpr size_t kFichaMaxima = 22;
constexpr size_t kCaracteresMaximos = 20;
constexpr size_t kCandidatosMaximos = 8;
constexpr size_t kVentanaDelIdentificador = 96;
constexpr std::string_view kIdentificadorDeSalud = "1.2.250.1.213.1.4.8";

// One run of joined words read as one number. The candidates of one word are prefixes of
// each other, so they share one buffer of the longest one's characters; a number never
// holds more than 20 of them. Only the candidates a walk writes are read, so a list of
// them starts unwritten.
struct NumeroCandidato {
  const char* caracteres_;  // the letters (upper-cased) and digits, hyphens dropped
  const char* cifras_;      // the digits, in order
  uint8_t n_caracteres;
  uint8_t n_cifras;
  size_t ultimo_token;

  std::string_view caracteres() const noexcept { return {caracteres_, n_caracteres}; }
  std::string_view cifras() const noexcept { return {cifras_, n_cifras}; }
};

// Room past the last character for a copy eight bytes at a time.
constexpr size_t kHolgura = 8;

// What the candidates of a start hold among the lengths the checks ask about, gathered as
// they are written, so that a check whose length is absent need not look at them.
enum : uint8_t {
  kSoloNueve = 1,        // nine digits alone
  kSoloTrece = 2,        // thirteen digits alone
  kSoloCatorce = 4,      // fourteen digits alone
  kQuince = 8,           // fifteen characters
  kQuinceConCatorce = 16,  // fifteen characters, fourteen of them digits or more
};

// The lengths in characters some check asks about: bit n for n characters.
constexpr uint32_t kLargosPedidos = (1u << 9) | (1u << 13) | (1u << 14) | (1u << 15);
// Words add characters and never take any away, so a walk past the longest length asked
// keeps no more numbers.
constexpr size_t kLargoPedidoMaximo = std::bit_width(kLargosPedidos) - 1;

uint8_t senas_de(uint8_t n_caracteres, uint8_t n_cifras) noexcept {
  if (n_caracteres == 15) return n_cifras >= 14 ? kQuince | kQuinceConCatorce : kQuince;
  if (n_cifras != n_caracteres) return 0;
  return n_cifras == 9 ? kSoloNueve : n_cifras == 13 ? kSoloTrece : n_cifras == 14 ? kSoloCatorce : 0;
}

struct Candidatos {
  NumeroCandidato lista[kCandidatosMaximos];
  size_t cuantos = 0;
  uint8_t senas = 0;
  size_t size() const noexcept { return cuantos; }
  bool empty() const noexcept { return cuantos == 0; }
  const NumeroCandidato& operator[](size_t k) const noexcept { return lista[k]; }
  const NumeroCandidato* begin() const noexcept { return lista; }
  const NumeroCandidato* end() const noexcept { return lista + cuantos; }
};

bool solo_cifras(const NumeroCandidato& c) noexcept { return c.n_cifras == c.n_caracteres; }

// A word may join a number when it is ASCII letters and digits, with hyphens only between
// two digits.
bool se_puede_juntar(std::string_view w) noexcept {
  if (!es_alfanumerico_ascii(static_cast<unsigned char>(w[0]))) return false;
  for (size_t k = 1; k < w.size(); ++k) {
    const unsigned char c = static_cast<unsigned char>(w[k]);
    if (es_alfanumerico_ascii(c)) continue;
    if (c != '-' || k + 1 == w.size() || !es_cifra_ascii(static_cast<unsigned char>(w[k - 1])) ||
        !es_cifra_ascii(static_cast<unsigned char>(w[k + 1])))
      return false;
  }
  return true;
}

// Whether no token the phrase walk may read between `inicio` and `posicion` may end a phrase
// of `t`: the walk reads the 60 characters before the position (ventanas_de_frases.h), which
// over plain ASCII are the 60 bytes, its tokens their runs of letters and digits, lowered,
// and a '#' reads as "number"; every phrase ends in a token whose first byte and length pass
// the table's two filters of a last word. Bytes with one past ASCII, which folding may turn
// into a letter, are not told. A run that `inicio` cuts is read from there, as the window's
// start cuts it. REQUIRES: at most 64 bytes.
bool ninguna_ultima_desde(std::string_view texto, size_t inicio, size_t posicion, const TablaDeFrases& t) noexcept {
  const size_t n = posicion - inicio;
  const char* const bytes = texto.data() + inicio;
  uint64_t alfanumericos = 0;  // bit j for byte inicio + j
  bool almohadilla = false;
#if defined(__SSE2__)
  // Sixteen bytes at a time, the first block overlapping the next when the window is no
  // multiple of sixteen. Once no byte is past ASCII, signed comparisons order the bytes.
  const auto leer = [&](size_t j) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + j));
    if (_mm_movemask_epi8(c) != 0) return false;
    const __m128i y = _mm_or_si128(c, _mm_set1_epi8(0x20));
    const __m128i cifras = _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8('0' - 1)), _mm_cmpgt_epi8(_mm_set1_epi8('9' + 1), c));
    const __m128i letras = _mm_and_si128(_mm_cmpgt_epi8(y, _mm_set1_epi8('a' - 1)), _mm_cmpgt_epi8(_mm_set1_epi8('z' + 1), y));
    almohadilla = almohadilla || _mm_movemask_epi8(_mm_cmpeq_epi8(c, _mm_set1_epi8('#'))) != 0;
    alfanumericos |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(cifras, letras)))) << j;
    return true;
  };
  if (n >= 16) {
    for (size_t j = n % 16; j < n; j += 16)
      if (!leer(j)) return false;
    if (n % 16 != 0 && !leer(0)) return false;
  } else
#endif
  {
    for (size_t j = 0; j < n; ++j) {
      const auto b = static_cast<unsigned char>(bytes[j]);
      if (b >= 0x80) return false;
      almohadilla = almohadilla || b == '#';
      if (es_alfanumerico_ascii(b)) alfanumericos |= uint64_t{1} << j;
    }
  }
  if (almohadilla && t.puede_acabar_en('n', 6)) return false;
  // A token's bytes are letters and digits, which 0x20 lowers or leaves as they are; most
  // tokens are turned away on their first byte, before their length is counted.
  for (uint64_t inicios = alfanumericos & ~(alfanumericos << 1); inicios != 0; inicios &= inicios - 1) {
    const auto j = static_cast<size_t>(std::countr_zero(inicios));
    const auto primera = static_cast<unsigned char>(bytes[j] | 0x20);
    if (((t.iniciales[primera >> 6] >> (primera & 63)) & 1u) != 0 &&
        ((t.largos >> std::min<size_t>(std::countr_one(alfanumericos >> j), 63)) & 1u) != 0)
      return false;
  }
  return true;
}

// The answers of `ninguna_ultima_desde` over the 60 characters before rising positions, for
// one table: where the last window asked held no token that may end a phrase, and the next
// window overlaps it, only the tokens that the overlap does not hold whole are read, those
// from the run that reaches the last window's end on, and the run the new window's start
// cuts shorter. As along a list of numbers each after the same short label.
class VentanaSinUltimas {
 public:
  explicit VentanaSinUltimas(const TablaDeFrases& tabla) noexcept : tabla_(tabla) {}

  // The walk asks at rising positions of one text; a position before the end of the last
  // clean window reads its window afresh, so that no stretch is measured backwards.
  [[gnu::noinline]] bool antes_de(std::string_view texto, size_t posicion) noexcept {
    constexpr size_t kCaracteresDeLaVentana = 60;
    const size_t inicio = posicion > kCaracteresDeLaVentana ? posicion - kCaracteresDeLaVentana : 0;
    const auto alfanumerico = [&texto](size_t q) { return es_alfanumerico_ascii(static_cast<unsigned char>(texto[q])); };
    size_t desde = inicio;
    if (limpia_hasta_ > inicio && limpia_hasta_ <= posicion) {
      desde = limpia_hasta_;
      while (desde > inicio && alfanumerico(desde - 1)) --desde;
      if (desde > inicio && inicio > 0 && alfanumerico(inicio - 1) && alfanumerico(inicio)) {
        size_t fin = inicio + 1;
        while (fin < desde && alfanumerico(fin)) ++fin;
        const auto primera = static_cast<unsigned char>(texto[inicio] | 0x20);
        if (tabla_.puede_acabar_en(primera, fin - inicio)) desde = inicio;
      }
    }
    const bool limpia = ninguna_ultima_desde(texto, desde, posicion, tabla_);
    limpia_hasta_ = limpia ? posicion : kNinguna;
    return limpia;
  }

 private:
  static constexpr size_t kNinguna = SIZE_MAX;
  const TablaDeFrases& tabla_;
  size_t limpia_hasta_ = kNinguna;  // the end of the last window found without such a token
};

// A slash with only plain spaces about it.
bool es_barra_entre_espacios(std::string_view hueco) noexcept {
  const size_t barra = hueco.find('/');
  if (barra == std::string_view::npos) return false;
  for (size_t k = 0; k < hueco.size(); ++k)
    if (k != barra && hueco[k] != ' ') return false;
  return true;
}

// The characters a word that may join adds to a number: its bytes but its hyphens. Such a
// word holds letters, digits and hyphens alone, so one without letters adds its digits
// (at most 255, past every length a number may take), read off its shape.
size_t caracteres_sin_guiones(std::string_view texto, const TramoDePalabra& palabra, const FormaDePalabra& f) noexcept {
  if ((f.rasgos & kRasgoGuion) == 0) return f.largo;
  if ((f.rasgos & kRasgoLetra) == 0) return f.cifras;
  size_t caracteres = f.largo;
  for (size_t p = palabra.inicio; p < palabra.fin; ++p) caracteres -= texto[p] == '-';
  return caracteres;
}

// The shape of a word that cannot join a number: a byte that is no letter, digit nor hyphen.
constexpr uint16_t kNoSeJunta = kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoLetra | kRasgoGuion);

// The words the join from word i may take: those up to the first one that cannot join (a
// byte that is no letter, digit nor hyphen), eight words at most, as the join reads them;
// the gaps are left to the join itself. From them, whether they may hold the nine digits
// every candidate past the VAT number needs, and whether some number joined from them may
// pass the gate of `pasa_la_puerta`: nine, thirteen or fourteen digits alone, or fifteen
// characters with fourteen digits or more. In a list of short groups most starts can do
// neither. The starts are asked in order, and consecutive ones share most of their words:
// the words from the last start on are kept, the words passed are taken off and the new
// ones added, so each word is read once, its characters and digits kept for the starts
// that take it.
class VentanaJuntable {
 public:
  VentanaJuntable(std::string_view texto, std::span<const TramoDePalabra> palabras,
                  std::span<const FormaDePalabra> formas) noexcept
      : texto_(texto), palabras_(palabras), formas_(formas) {}

  // Whether the words from word i may hold nine digits; it sets the window to start i.
  bool nueve_cifras_desde(size_t i) noexcept {
    if (i < desde_ || i >= hasta_) {
      desde_ = hasta_ = i;
      cifras_ = 0;
      parada_ = false;
    }
    for (; desde_ < i; ++desde_) cifras_ -= formas_[desde_].cifras;
    const size_t tope = std::min(formas_.size(), i + kCandidatosMaximos);
    for (; !parada_ && hasta_ < tope; ++hasta_) {
      const FormaDePalabra& f = formas_[hasta_];
      if ((f.rasgos & kNoSeJunta) != 0) {
        parada_ = true;
        break;
      }
      cifras_ += f.cifras;
      // Past the longest length asked any count gives the same answers.
      caracteres_[hasta_ % kCandidatosMaximos] =
          static_cast<uint8_t>(std::min<size_t>(caracteres_sin_guiones(texto_, palabras_[hasta_], f), 16));
    }
    return cifras_ >= 9;
  }

  // Whether some number joined from the start of the last `nueve_cifras_desde` may pass the
  // gate. Words add characters and never take any away, so the walk stops past the longest
  // length asked. A word short enough to go on adds no fewer characters than digits, so
  // once two characters are no digits, as behind a word of letters, no number after is
  // digits alone or fifteen characters with fourteen digits: the walk stops there too.
  bool puede_pasar_la_puerta() const noexcept {
    size_t n_caracteres = 0;
    size_t n_cifras = 0;
    for (size_t k = desde_; k < hasta_; ++k) {
      n_caracteres += caracteres_[k % kCandidatosMaximos];
      if (n_caracteres > kLargoPedidoMaximo) return false;
      n_cifras += formas_[k].cifras;
      if (((kLargosPedidos >> n_caracteres) & 1u) != 0 &&
          (n_caracteres == 15 ? n_cifras >= 14 : n_cifras == n_caracteres))
        return true;
      if (n_caracteres > n_cifras + 1) return false;
    }
    return false;
  }

  // The words counted from the start of the last `nueve_cifras_desde`: every word from that
  // start to `hasta` - 1 may join, and word `hasta` cannot or lies past the most a start
  // joins. Each word's characters are kept, sixteen standing for sixteen or more. A copy,
  // so that the walk keeps the window to itself.
  struct Cuentas {
    size_t hasta = 0;
    std::array<uint8_t, kCandidatosMaximos> caracteres_por_resto{};
    size_t caracteres(size_t k) const noexcept { return caracteres_por_resto[k % kCandidatosMaximos]; }
  };
  Cuentas cuentas() const noexcept {
    Cuentas c;
    c.hasta = hasta_;
    std::memcpy(c.caracteres_por_resto.data(), caracteres_, kCandidatosMaximos);
    return c;
  }

 private:
  std::string_view texto_;
  std::span<const TramoDePalabra> palabras_;
  std::span<const FormaDePalabra> formas_;
  size_t desde_ = 0, hasta_ = 0;  // the words counted
  size_t cifras_ = 0;
  bool parada_ = false;  // word hasta_ cannot join
  uint8_t caracteres_[kCandidatosMaximos] = {};  // of the words counted, by index modulo the size
};

// The first digits a social-security number may open with: 1 to 4, 7 and 8.
bool abre_numero_social(char c) noexcept {
  return c == '1' || c == '2' || c == '3' || c == '4' || c == '7' || c == '8';
}

// Whether the register's mention may follow the word that ends at `pos`: past commas and
// spaces of either width, the "R" both its forms open with.
inline bool r_tras(std::string_view texto, size_t pos) noexcept {
  while (pos < texto.size()) {
    if (texto[pos] == ' ' || texto[pos] == ',') ++pos;
    else if (texto[pos] == '\xC2' && pos + 1 < texto.size() && texto[pos + 1] == '\xA0') pos += 2;
    else break;
  }
  return pos < texto.size() && texto[pos] == 'R';
}

// The bytes of a word of the text into a buffer with `kHolgura` bytes to spare, eight at a
// time while the text has them: the bytes copied past the word are overwritten or never read.
void copiar_corto(char* destino, std::string_view w, std::string_view texto) noexcept {
  const char* const fin_del_texto = texto.data() + texto.size();
  size_t k = 0;
  for (; k < w.size() && fin_del_texto - (w.data() + k) >= 8; k += 8) memcpy(destino + k, w.data() + k, 8);
  for (; k < w.size(); ++k) destino[k] = w[k];
}

// The numbers joined from each word start. Consecutive starts join the same words, so each
// word is read once, as it is first reached: whether it may join, what it adds to both
// buffers, and whether the gap before it lets it join. A number from a start is then the
// buffers' bytes from that start's word on, and a walk only adds up lengths. The words are
// written one after another into two buffers, so the candidates of one start share them;
// the starts come in order, and only the last few words are ever read again.
class TiraDeCandidatos {
 public:
  TiraDeCandidatos(std::string_view texto, std::span<const TramoDePalabra> palabras,
                   std::span<const FormaDePalabra> formas) noexcept
      : texto_(texto), palabras_(palabras), formas_(formas) {}

  void desde(size_t i, Candidatos& candidatos) {
    empezar_en(i);
    // The start word alone is the first candidate; a word that joins nothing, or one longer
    // than any number, gives none.
    const Palabra& primera = leer(i, kHuecoCerrado);
    if (!primera.une || primera.n_caracteres > kLargoPedidoMaximo) return;
    const char* const caracteres = caracteres_ + primera.caracteres;
    const char* const cifras = cifras_ + primera.cifras;
    uint8_t n_caracteres = primera.n_caracteres;
    uint8_t n_cifras = primera.n_cifras;
    size_t cuantos = 0;  // kept
    uint8_t senas = 0;
    // Every check asks for nine, thirteen, fourteen or fifteen characters, so only those
    // numbers are kept, in order; the words joined still count to the most a start joins.
    const auto guardar = [&](size_t ultimo) {
      if (((kLargosPedidos >> n_caracteres) & 1u) == 0) return;
      senas |= senas_de(n_caracteres, n_cifras);
      candidatos.lista[cuantos++] = {caracteres, cifras, n_caracteres, n_cifras, ultimo};
    };
    guardar(i);
    // A start joins at most kCandidatosMaximos words: each word joined moves k on by one.
    const size_t tope = std::min(palabras_.size(), i + kCandidatosMaximos);
    for (size_t k = i + 1; k < tope; ++k) {
      // A word not read yet is read only when its gap lets it join: a closed gap closes it
      // to every start before it.
      uint8_t hueco = kHuecoCerrado;
      if (k >= leidas_ && (hueco = hueco_ante(k)) == kHuecoCerrado) break;
      const Palabra& p = leer(k, hueco);
      if (!p.sigue && !(p.une && p.hueco == kHuecoConBarra && n_caracteres == 13)) break;
      if (n_caracteres + p.n_caracteres > kLargoPedidoMaximo) break;
      n_caracteres = static_cast<uint8_t>(n_caracteres + p.n_caracteres);
      n_cifras = static_cast<uint8_t>(n_cifras + p.n_cifras);
      guardar(k);
    }
    candidatos.cuantos = cuantos;
    candidatos.senas = senas;
  }

 private:
  // How the gap before a word lets it join the word before it.
  enum : uint8_t { kHuecoCerrado, kHuecoAbierto, kHuecoConBarra };
  struct Palabra {
    uint16_t caracteres = 0;  // where its characters start in the buffers
    uint16_t cifras = 0;
    uint8_t n_caracteres = 0;
    uint8_t n_cifras = 0;
    bool une = false;
    uint8_t hueco = kHuecoCerrado;
    bool sigue = false;  // it joins, after an open gap: the common case, tested at once
  };
  // A walk reads at most eight words from its start, and the starts only go forward.
  static constexpr size_t kVivas = 16;
  static constexpr size_t kBuffer = 1024;

  // Words before the start are never read again: their bytes are dropped when the buffers
  // run short, and a start past every word read begins them anew.
  void empezar_en(size_t i) {
    if (leidas_ <= i) {
      leidas_ = i;
      usados_caracteres_ = usados_cifras_ = 0;
      return;
    }
    if (usados_caracteres_ + kCandidatosMaximos * kCaracteresMaximos + kHolgura <= kBuffer &&
        usados_cifras_ + kCandidatosMaximos * kCaracteresMaximos + kHolgura <= kBuffer)
      return;
    const uint16_t desde_caracteres = vivas_[i % kVivas].caracteres;
    const uint16_t desde_cifras = vivas_[i % kVivas].cifras;
    memmove(caracteres_, caracteres_ + desde_caracteres, usados_caracteres_ - desde_caracteres);
    memmove(cifras_, cifras_ + desde_cifras, usados_cifras_ - desde_cifras);
    usados_caracteres_ -= desde_caracteres;
    usados_cifras_ -= desde_cifras;
    for (size_t k = i; k < leidas_; ++k) {
      vivas_[k % kVivas].caracteres = static_cast<uint16_t>(vivas_[k % kVivas].caracteres - desde_caracteres);
      vivas_[k % kVivas].cifras = static_cast<uint16_t>(vivas_[k % kVivas].cifras - desde_cifras);
    }
  }

  // How the gap before word k (k > 0) lets it join the word before it.
  [[gnu::always_inline]] uint8_t hueco_ante(size_t k) const noexcept {
    // The common gap, one space, hyphen or full stop, is read as one byte.
    const size_t tras = palabras_[k - 1].fin;
    if (tras + 1 == palabras_[k].inicio && (texto_[tras] == ' ' || texto_[tras] == '-' || texto_[tras] == '.'))
      return kHuecoAbierto;
    return hueco_largo_ante(k);
  }
  [[gnu::noinline]] uint8_t hueco_largo_ante(size_t k) const noexcept {
    // A gap of two bytes or more that opens with an ASCII byte is no one space of any width:
    // only a slash between spaces, before a word of two digits, lets the word join.
    const size_t tras = palabras_[k - 1].fin;
    if (palabras_[k].inicio > tras + 1 && static_cast<unsigned char>(texto_[tras]) < 0x80 &&
        palabras_[k].fin - palabras_[k].inicio != 2)
      return kHuecoCerrado;
    const std::string_view hueco = hueco_entre_palabras(texto_, palabras_[k - 1], palabras_[k]);
    if (hueco == " " || hueco == "-" || hueco == "." || coincide_con_espacios_flexibles(hueco, " ")) return kHuecoAbierto;
    if (son_cifras_ascii_de_largo(texto_de_la_palabra(texto_, palabras_[k]), 2, 2) && es_barra_entre_espacios(hueco))
      return kHuecoConBarra;
    return kHuecoCerrado;
  }

  // Word k with the gap before it, as read; a word first read as a start keeps its gap
  // unread, since no later start is before it.
  const Palabra& leer(size_t k, uint8_t hueco) {
    if (k < leidas_) return vivas_[k % kVivas];
    // Words are read in order from the start on, so word k follows the last one read.
    Palabra& p = vivas_[k % kVivas];
    p = Palabra{};
    p.caracteres = static_cast<uint16_t>(usados_caracteres_);
    p.cifras = static_cast<uint16_t>(usados_cifras_);
    p.hueco = hueco;
    leidas_ = k + 1;
    const std::string_view w(texto_.data() + palabras_[k].inicio, palabras_[k].fin - palabras_[k].inicio);
    if (w.empty()) {
      p.une = true;
      p.sigue = hueco == kHuecoAbierto;
      return p;
    }
    // A word of ASCII letters and digits alone, as its shape tells, joins and keeps every byte.
    constexpr uint16_t kNoLetraNiCifra = kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoLetra);
    const bool limpia = (formas_[k].rasgos & kNoLetraNiCifra) == 0;
    if (!limpia && !se_puede_juntar(w)) return p;
    size_t sin_guiones = w.size();
    if (!limpia)
      for (const char c : w) sin_guiones -= c == '-';
    // Longer than any number, it joins none.
    if (sin_guiones > kCaracteresMaximos) return p;
    p.une = true;
    p.sigue = hueco == kHuecoAbierto;
    if (limpia && (formas_[k].rasgos & kRasgoLetra) == 0) {
      // Digits alone, the commonest joined word, go as they are to both buffers.
      copiar_corto(caracteres_ + usados_caracteres_, w, texto_);
      copiar_corto(cifras_ + usados_cifras_, w, texto_);
      p.n_caracteres = p.n_cifras = static_cast<uint8_t>(w.size());
    } else {
      for (const char c : w) {
        if (c == '-') continue;
        caracteres_[usados_caracteres_ + p.n_caracteres++] = a_mayuscula_ascii(c);
        if (es_cifra_ascii(static_cast<unsigned char>(c))) cifras_[usados_cifras_ + p.n_cifras++] = c;
      }
    }
    usados_caracteres_ += p.n_caracteres;
    usados_cifras_ += p.n_cifras;
    return p;
  }

  std::string_view texto_;
  std::span<const TramoDePalabra> palabras_;
  std::span<const FormaDePalabra> formas_;
  Palabra vivas_[kVivas];
  size_t leidas_ = 0;  // the words before it are read
  size_t usados_caracteres_ = 0;
  size_t usados_cifras_ = 0;
  char caracteres_[kBuffer];
  char cifras_[kBuffer];
};

// The Luhn check of digits alone, as `luhn_valido` reads them: a candidate's digits need no
// test of their bytes.
// A digit doubled as the Luhn check adds it: its digits summed.
constexpr uint8_t kDobleDeLuhn[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};

bool luhn_de_cifras(std::string_view cifras) noexcept {
  uint32_t suma = 0;
  const size_t n = cifras.size();
  for (size_t k = 0; k < n; ++k) {
    const auto d = static_cast<uint8_t>(cifras[n - 1 - k] - '0');
    suma += (k & 1) != 0 ? kDobleDeLuhn[d] : d;
  }
  return n != 0 && suma % 10 == 0;
}

// Whether an entry the line is searched for begins with a digit, asked once per process:
// when none does, a line without letters holds none of them.
bool entrada_de_empresa_abre_con_cifra() {
  static const bool abre = [] {
    for (char d = '0'; d <= '9'; ++d)
      for (uint64_t k = 5; k <= 8; ++k)
        if (entrada_velada_empieza_por(datos::lista_de_empresa, k, std::string_view(&d, 1))) return true;
    return false;
  }();
  return abre;
}

uint64_t valor_de(std::string_view cifras) noexcept {
  uint64_t v = 0;
  for (const char c : cifras) v = v * 10 + static_cast<uint64_t>(c - '0');
  return v;
}

// The shape of a social-security number, its key unchecked.
bool tiene_forma_de_numero_social(const NumeroCandidato& c) noexcept {
  if (c.n_caracteres != 15 || !abre_numero_social(c.caracteres_[0])) return false;
  if (c.n_cifras == 15) return true;
  return c.n_cifras == 14 && c.caracteres_[5] == '2' && (c.caracteres_[6] == 'A' || c.caracteres_[6] == 'B');
}

// The value of eight ASCII digits, the first the most significant, read as one word of a
// little-endian host: the digits are paired, then the pairs, then the fours.
uint64_t ocho_cifras(const char* d) noexcept {
  uint64_t v;
  memcpy(&v, d, 8);
  v -= 0x3030303030303030ULL;
  v = v * 10 + (v >> 8);
  return (((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
          (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
         32;
}

// The key check of fifteen ASCII digits, as `es_numero_social_frances_valido` reads it but
// for the first digit, which the caller has tested: digits need no test of their bytes.
bool clave_de_quince_cifras(const char* d) noexcept {
  uint64_t n = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // The first thirteen digits as the first eight and the last five of digits 5 to 12,
    // each eight read at once.
    n = ocho_cifras(d) * 100000 + ocho_cifras(d + 5) % 100000;
  } else {
    for (size_t k = 0; k < 13; ++k) n = n * 10 + static_cast<uint64_t>(d[k] - '0');
  }
  return static_cast<uint64_t>((d[13] - '0') * 10 + (d[14] - '0')) == 97 - (n % 97);
}

// The key check of a candidate with the shape, as `es_numero_social_frances_valido` reads
// it: fifteen digits, the commonest shape, need no test of their bytes.
bool numero_social_valido(const NumeroCandidato& c) noexcept {
  if (c.n_cifras != 15) return es_numero_social_frances_valido(c.caracteres());
  return clave_de_quince_cifras(c.caracteres_);
}

bool es_separador_del_identificador(char32_t c) noexcept {
  return es_espacio(c) || c == U'"' || c == U'\'' || c == U',' || c == U'/' || c == U':' || c == U'<' || c == U'=' ||
         c == U'>';
}

// The search of `tras_el_identificador_de_salud` past its first test.
[[gnu::noinline]] bool tras_el_identificador_de_salud_en_la_ventana(std::string_view texto, size_t inicio) {
  size_t desde = inicio > kVentanaDelIdentificador ? inicio - kVentanaDelIdentificador : 0;
  while (desde < inicio && (static_cast<unsigned char>(texto[desde]) & 0xC0) == 0x80) ++desde;
  // Behind the separators right before the number stands the identifier's last byte or the
  // last of "value": the separators that are ASCII are passed, and any other ASCII byte
  // found there settles it.
  size_t ultimo = inicio;
  while (ultimo > desde) {
    const auto b = static_cast<unsigned char>(texto[ultimo - 1]);
    if (b >= 0x80) break;
    if (!es_separador_del_identificador(b)) {
      if (b != kIdentificadorDeSalud.back() && b != 'e') return false;
      break;
    }
    --ultimo;
  }
  const std::string_view ventana = texto.substr(desde, inicio - desde);
  // The identifier is mostly not in the window at all: a window without a full stop, then
  // one without the identifier, is turned away a block at a time, and rfind finds its last
  // place only in the rest.
  if (ventana.size() < kIdentificadorDeSalud.size() || memchr(ventana.data(), '.', ventana.size()) == nullptr ||
      memmem(ventana.data(), ventana.size(), kIdentificadorDeSalud.data(), kIdentificadorDeSalud.size()) == nullptr)
    return false;
  const size_t sitio = ventana.rfind(kIdentificadorDeSalud);
  if (sitio == std::string_view::npos) return false;
  const std::string_view resto = ventana.substr(sitio + kIdentificadorDeSalud.size());
  for (size_t pos = 0, sig = 0; pos < resto.size(); pos = sig) {
    if (resto.substr(pos, 5) == "value") {
      sig = pos + 5;
      continue;
    }
    if (!es_separador_del_identificador(leer_caracter(resto, pos, &sig))) return false;
  }
  return true;
}

// A structured identifier naming the national health identifier, then only separators and
// the word "value" up to the number.
inline bool tras_el_identificador_de_salud(std::string_view texto, size_t inicio) {
  // Mostly a letter or digit stands right before the number, or one space before it: when it
  // is not the identifier's last byte nor the last of "value", that settles it in place, as
  // for every group of a list of numbers (see the search).
  if (inicio >= 2) {
    auto b = static_cast<unsigned char>(texto[inicio - 1]);
    if (b == ' ') b = static_cast<unsigned char>(texto[inicio - 2]);
    if (es_alfanumerico_ascii(b) && b != static_cast<unsigned char>(kIdentificadorDeSalud.back()) && b != 'e')
      return false;
  }
  return tras_el_identificador_de_salud_en_la_ventana(texto, inicio);
}

// The callback of a walk that learns every table that matched: bit k for table k; it never
// stops the walk.
bool anotar_tabla(uint64_t& halladas, size_t tabla) noexcept {
  halladas |= uint64_t{1} << tabla;
  return false;
}

// What the lists answered about the line before a number, kept by the line's bytes. Those
// answers read the line before the number (at most 64 bytes, back to a line feed) and
// nothing else, so a text that repeats its lines, or the groups of one number, ask them of
// the same bytes again and again, and folding the line's words is the dear part. A few are
// kept, each in the slot its bytes and its list choose; a slot asked about other bytes is
// answered anew and taken over, so no question costs more than one reading. A kept answer
// notes where its bytes stand in the text, which outlives the walk.
class RespuestasDeLaLinea {
 public:
  enum Pregunta : uint8_t { kTerminaCon, kFraseEnLaLinea };

  template <typename Evaluar>
  bool responder(std::string_view linea, const ListaVelada& lista, Pregunta pregunta, Evaluar&& evaluar) {
    if (linea.size() > kLargoMaximo) return evaluar();
    constexpr uint64_t kMezcla = 0x9E3779B97F4A7C15ULL;
    uint64_t h = (lista.clave ^ (uint64_t{pregunta} << 8) ^ linea.size()) * kMezcla;
    size_t k = 0;
    for (; k + 8 <= linea.size(); k += 8) {
      uint64_t ocho;
      std::memcpy(&ocho, linea.data() + k, 8);
      h = (h ^ ocho) * kMezcla;
    }
    uint64_t resto = 0;
    std::memcpy(&resto, linea.data() + k, linea.size() - k);
    h = (h ^ resto) * kMezcla;
    // Two slots for each place, the one read longer ago taken over.
    const size_t lugar = static_cast<size_t>(h >> (64 - kBitsDeLugares));
    for (size_t via = 0; via < 2; ++via) {
      const Celda& c = celdas_[lugar][via];
      if (c.lista == &lista && c.pregunta == pregunta && c.largo == linea.size() &&
          std::memcmp(c.bytes, linea.data(), linea.size()) == 0) {
        antigua_[lugar] = static_cast<uint8_t>(via ^ 1);
        return c.valor;
      }
    }
    const bool valor = evaluar();
    Celda& c = celdas_[lugar][antigua_[lugar]];
    antigua_[lugar] ^= 1;
    c.lista = &lista;
    c.pregunta = pregunta;
    c.largo = static_cast<uint8_t>(linea.size());
    c.valor = valor;
    c.bytes = linea.data();
    return valor;
  }

 private:
  static constexpr size_t kLargoMaximo = 64;
  static constexpr unsigned kBitsDeLugares = 6;
  struct Celda {
    const ListaVelada* lista = nullptr;
    uint8_t pregunta = 0;
    uint8_t largo = 0;
    bool valor = false;
    const char* bytes = nullptr;  // the line's bytes in the text
  };
  Celda celdas_[size_t{1} << kBitsDeLugares][2];
  uint8_t antigua_[size_t{1} << kBitsDeLugares] = {};
};

// Whether words i to i + 6, fifteen digits but their hyphens, open with a month a
// social-security number may hold and pass its key: with no label anywhere before it, all
// such a number of seven words needs (see `numero_social`).
bool siete_palabras_con_mes_y_clave(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                    std::span<const FormaDePalabra> formas, size_t i) noexcept {
  // The words' bytes but their hyphens. A word without a hyphen is copied eight bytes at a
  // time, into the room past the fifteen.
  char cifras[15 + kHolgura];
  size_t n = 0;
  for (size_t j = i; j <= i + 6; ++j) {
    const std::string_view w(texto.data() + palabras[j].inicio, palabras[j].fin - palabras[j].inicio);
    if ((formas[j].rasgos & kRasgoGuion) == 0) {
      copiar_corto(cifras + n, w, texto);
      n += w.size();
    } else {
      for (const char c : w)
        if (c != '-') cifras[n++] = c;
    }
  }
  const int mes = (cifras[3] - '0') * 10 + (cifras[4] - '0');
  return ((mes >= 1 && mes <= 12) || (mes >= 20 && mes <= 42) || mes >= 50) && abre_numero_social(cifras[0]) &&
         clave_de_quince_cifras(cifras);
}

// For the starts `puede_marcarse_sin_rotulo` is asked about, the fewest words from the start
// whose characters come to nine, thirteen and fifteen, and the first word of the window that
// is not digits alone. In a list of digit groups consecutive groups are asked: the counts are
// carried from one start to the next, a start passed taking its word's characters off and
// each end only moving forward, so each word is added once; any other start begins them
// anew. Kept by the walk, read only where a start is asked, and by the gate of the start
// after one that was.
class AlcancesDeLasCifras {
 public:
  explicit AlcancesDeLasCifras(std::span<const FormaDePalabra> formas) noexcept : formas_(formas) {}

  // Sets the counts to start i, whose words up to `juntables.hasta` may join; false when one
  // of those words is not digits alone, for which the counts say nothing.
  bool desde(size_t i, const VentanaJuntable::Cuentas& juntables) noexcept {
    if (leido_ && i == inicio_) return solo_cifras_;
    solo_cifras_ = desde_otro(i, juntables);
    return solo_cifras_;
  }
  // Whether the counts were last set to the start before i, whose words were digits alone,
  // so that setting them to i costs a word or two.
  bool siguen_a(size_t i) const noexcept { return leido_ && solo_cifras_ && i == inicio_ + 1; }
  // Whether a number joined from the start of the last `desde`, its words digits alone,
  // passes the gate of `pasa_la_puerta`: digits alone pass when the characters of some first
  // words come to nine, or to thirteen up to fifteen, which the fewest words reaching nine
  // and thirteen tell.
  bool pasa_la_puerta(const VentanaJuntable::Cuentas& juntables) noexcept {
    if (nueve_.suma == 9) return true;
    alcanzar(trece_, 13, juntables);
    return trece_.suma >= 13 && trece_.suma <= 15;
  }
  // The count of the first words that come to nine characters, and to fifteen (0: none do).
  size_t nueve() const noexcept { return nueve_.suma == 9 ? nueve_.fin - inicio_ : 0; }
  size_t quince() const noexcept { return quince_.suma == 15 ? quince_.fin - inicio_ : 0; }

 private:
  bool desde_otro(size_t i, const VentanaJuntable::Cuentas& juntables) noexcept {
    const size_t hasta = juntables.hasta;
    if (i != inicio_ + 1 || !leido_) {
      leido_ = true;
      nueve_ = trece_ = quince_ = Alcance{i, 0};
      revisadas_ = i;
      impura_ = SIZE_MAX;
    } else {
      quitar(nueve_, inicio_);
      quitar(trece_, inicio_);
      quitar(quince_, inicio_);
    }
    inicio_ = i;
    // The words before `revisadas_` from the start on are digits alone but `impura_`, where
    // their reading stopped.
    if (impura_ != SIZE_MAX && impura_ >= i) return false;
    for (; revisadas_ < hasta; ++revisadas_) {
      if (!forma_solo_de_cifras(formas_[revisadas_])) {
        impura_ = revisadas_++;
        return false;
      }
    }
    alcanzar(nueve_, 9, juntables);
    alcanzar(quince_, 15, juntables);
    return true;
  }

  // The words from the start up to `fin` and their characters.
  struct Alcance {
    size_t fin = 0;
    size_t suma = 0;
  };
  void quitar(Alcance& a, size_t k) noexcept {
    if (a.fin > k) a.suma -= caracteres_[k % kGuardadas];
    else a.fin = k + 1;
  }
  void alcanzar(Alcance& a, size_t largo, const VentanaJuntable::Cuentas& juntables) noexcept {
    for (; a.suma < largo && a.fin < juntables.hasta; ++a.fin) {
      const size_t c = juntables.caracteres(a.fin);
      caracteres_[a.fin % kGuardadas] = static_cast<uint8_t>(c);
      a.suma += c;
    }
  }
  // A start's ends lie at most kCandidatosMaximos words on, and a word's characters are read
  // again when its start is passed.
  static constexpr size_t kGuardadas = 2 * kCandidatosMaximos;
  std::span<const FormaDePalabra> formas_;
  bool leido_ = false;
  bool solo_cifras_ = false;  // what the last `desde` answered
  size_t inicio_ = 0;
  Alcance nueve_, trece_, quince_;
  size_t revisadas_ = 0;
  size_t impura_ = SIZE_MAX;  // the word not digits alone the reading stopped at
  uint8_t caracteres_[kGuardadas] = {};
};

// Whether some number joined from word i may be marked with no label anywhere before it:
// with none, only a social-security number of fifteen characters or nine digits before the
// register's mention can be. A social-security number needs the health identifier before it
// or, of seven words, a valid key and a month (see `numero_social`). Read off the shapes as
// `puede_pasar_la_puerta` reads them, from the counts the window of joinable words holds for
// start i (its last `nueve_cifras_desde`); what they cannot settle (a word of no characters,
// a number with letters) is let through.
bool puede_marcarse_sin_rotulo(std::string_view texto, std::span<const TramoDePalabra> palabras,
                               std::span<const FormaDePalabra> formas, size_t i,
                               const VentanaJuntable::Cuentas& juntables, AlcancesDeLasCifras& alcances) noexcept {
  // Words only add characters: past the longest length the start may take, none is left.
  const size_t largo_maximo = abre_numero_social(texto[palabras[i].inicio]) ? 15 : 9;
  if (alcances.desde(i, juntables)) {
    // Words of digits alone, each with characters, add as many digits: of the walk below
    // only the first words that come to nine, then to fifteen, can answer.
    if (const size_t nueve = alcances.nueve(); nueve != 0 && r_tras(texto, palabras[i + nueve - 1].fin)) return true;
    const size_t quince = alcances.quince();
    if (largo_maximo < 15 || quince == 0) return false;
    return tras_el_identificador_de_salud(texto, palabras[i].inicio) ||
           (quince == 7 && siete_palabras_con_mes_y_clave(texto, palabras, formas, i));
  }
  const size_t hasta = juntables.hasta;
  size_t n_caracteres = 0;
  size_t n_cifras = 0;
  for (size_t k = i; k < hasta; ++k) {
    const size_t caracteres = juntables.caracteres(k);
    // A word of no characters makes two numbers of one length, which the shapes do not tell apart.
    if (caracteres == 0) return true;
    if (n_caracteres + caracteres > largo_maximo) return false;
    n_caracteres += caracteres;
    n_cifras += formas[k].cifras;
    if (n_caracteres == 9 && n_cifras == 9 && r_tras(texto, palabras[k].fin)) return true;
    if (n_caracteres < 15 || n_cifras < 14) continue;
    if (n_cifras == 14 || tras_el_identificador_de_salud(texto, palabras[i].inicio)) return true;
    if (k + 1 < hasta && juntables.caracteres(k + 1) == 0) return true;
    return k == i + 6 && siete_palabras_con_mes_y_clave(texto, palabras, formas, i);
  }
  return false;
}

// `separador_corto`, its commonest gap, one ASCII byte, read in place: no byte of such a gap
// needs decoding.
inline bool separador_corto_sin_llamada(std::string_view texto, size_t a, size_t b) noexcept {
  if (b == a + 1 && b <= texto.size()) {
    const auto c = static_cast<unsigned char>(texto[a]);
    if (c < 0x80) return c == ' ' || c == '.' || c == ':';
  }
  return separador_corto(texto, a, b);
}

// Whether two capitals are a country prefix of `prefijos_de_dos_letras`, the table asked
// once per pair and call: the codes and acronyms of a text repeat a few pairs.
class PrefijosDeDosLetras {
 public:
  explicit PrefijosDeDosLetras(const TablaDeFrases& tabla) : tabla_(tabla) { respuestas_.fill(-1); }
  // REQUIRES: `a` and `b` are ASCII capitals.
  bool tiene(unsigned char a, unsigned char b) {
    int8_t& respuesta = respuestas_[static_cast<size_t>(a - 'A') * 26 + static_cast<size_t>(b - 'A')];
    if (respuesta < 0) {
      const char par[2] = {a_minuscula_ascii(static_cast<char>(a)), a_minuscula_ascii(static_cast<char>(b))};
      const std::string_view prefijo(par, 2);
      respuesta = buscar_frase_en_tabla(tabla_, &prefijo, 1) ? 1 : 0;
    }
    return respuesta == 1;
  }

 private:
  const TablaDeFrases& tabla_;
  std::array<int8_t, 26 * 26> respuestas_;
};

// Whether one of the shapes `probar_formas` tries may take the word, by the lengths each
// reads first: a word of digits alone is one of them only at 2, 3, 5, 7, 9, 10 or 12
// digits. Every shape of any other word holds an ASCII capital, so a group of digits and
// hyphens, as a phone or a list of codes writes it, takes none; one with a capital may at
// most two bytes long (a register section, a plate's letters or a prefix), at 8, 9, 10 or
// 17, or up to 15 when it opens with two capitals of a country prefix (a code with that
// prefix, the only shape left at the other lengths).
// Of two, three or five digits alone the word is read only as the first words of a passport
// number (two digits, two capitals, five digits) or of a register reference, whose section of
// one or two bytes ending in a capital stands right after it or after three digits more: the
// shapes of the next words tell those apart from the groups of a phone or an account.
bool puede_tomar_alguna_forma(std::span<const FormaDePalabra> formas, size_t i, std::string_view w,
                              PrefijosDeDosLetras& prefijos) noexcept {
  const FormaDePalabra& f = formas[i];
  const size_t n = w.size();
  if (forma_solo_de_cifras(f)) {
    if (n == 7 || n == 9 || n == 10 || n == 12) return true;
    const auto cifras = [&formas](size_t k, size_t largo) {
      return k < formas.size() && formas[k].largo == largo && forma_solo_de_cifras(formas[k]);
    };
    const auto seccion = [&formas](size_t k) {
      return k < formas.size() && formas[k].largo >= 1 && formas[k].largo <= 2 && (formas[k].rasgos & kRasgoMayuscula) != 0;
    };
    if (n == 2)
      return i + 2 < formas.size() && formas[i + 1].largo == 2 &&
             (formas[i + 1].rasgos & kRasgosDeLosBytes) == kRasgoMayuscula && cifras(i + 2, 5);
    if (n == 3) return seccion(i + 1);
    if (n == 5) return seccion(i + 1) || (cifras(i + 1, 3) && seccion(i + 2));
    return false;
  }
  if ((f.rasgos & kRasgoMayuscula) == 0) return false;
  if (n <= 2 || n == 8 || n == 9 || n == 10 || n == 17) return true;
  const auto a = static_cast<unsigned char>(w[0]), b = static_cast<unsigned char>(w[1]);
  return n <= 15 && es_mayuscula_ascii(a) && es_mayuscula_ascii(b) && prefijos.tiene(a, b);
}

// The last word before a word whose shape gives a phrase walk letters, among the four
// before it. The words are asked in order, so each one's shape is read once over the walk,
// and only in the reach of a word asked: in a long list of digit groups every group asks.
class LetrasAntes {
 public:
  static constexpr size_t kNinguna = SIZE_MAX;
  explicit LetrasAntes(std::span<const FormaDePalabra> formas) noexcept : formas_(formas) {}
  // The last word before word i whose shape gives letters, when it is one of the four
  // before it; otherwise that or some earlier word, or kNinguna.
  // REQUIRES: i is no smaller than at the call before.
  size_t ultima_antes_de(size_t i) noexcept {
    constexpr uint16_t kDaLetras = kRasgoLetra | kRasgoNoAscii;
    if (leidas_ + 4 < i) leidas_ = i - 4;  // the words before those four are not asked
    for (; leidas_ < i; ++leidas_)
      if ((formas_[leidas_].rasgos & kDaLetras) != 0) ultima_ = leidas_;
    return ultima_;
  }

 private:
  std::span<const FormaDePalabra> formas_;
  size_t leidas_ = 0;  // the words before it are read
  size_t ultima_ = kNinguna;
};

// `CifrasAntes` asked by word, with the last word found behind a bare stretch: the word
// after it is behind one too when only the digits of that word and one space stand between
// them, as in a long list of digit groups, where the stretch would otherwise be read again
// for every group. The window of the later word lies within the earlier one's and those
// bytes; but for the '#' that `CifrasAntes` may place a few bytes late, so the eight bytes
// before the later window are read for one.
class CifrasAntesDeLaPalabra {
 public:
  CifrasAntesDeLaPalabra(std::string_view texto, std::span<const TramoDePalabra> palabras,
                         std::span<const FormaDePalabra> formas) noexcept
      : texto_(texto), palabras_(palabras), formas_(formas), cifras_(texto) {}

  // Whether the word before word i was the last one asked and found behind a bare stretch,
  // so that word i is answered in place when it is behind one too.
  bool sigue_a_una_sola(size_t i) const noexcept { return i > 0 && sola_ == i - 1; }
  // Whether word i was the last one asked and found behind a bare stretch.
  bool sola(size_t i) const noexcept { return sola_ == i; }

  bool solo_cifras_antes(size_t i) noexcept {
    const size_t inicio = palabras_[i].inicio;
    if (i > 0 && sola_ == i - 1 && forma_solo_de_cifras(formas_[i - 1]) && palabras_[i - 1].fin + 1 == inicio &&
        texto_[inicio - 1] == ' ' && sin_almohadilla_ante_la_ventana(inicio)) {
      sola_ = i;
      return true;
    }
    return leer_el_tramo(i, inicio);
  }

 private:
  [[gnu::noinline]] bool leer_el_tramo(size_t i, size_t inicio) noexcept {
    const bool sola = cifras_.solo_cifras_antes(inicio);
    sola_ = sola ? i : SIZE_MAX;
    return sola;
  }

  bool sin_almohadilla_ante_la_ventana(size_t inicio) const noexcept {
    if (inicio <= CifrasAntes::kVentana) return true;
    const size_t desde = inicio - CifrasAntes::kVentana;
    if (desde < 8) return std::memchr(texto_.data(), '#', desde) == nullptr;
    constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
    uint64_t ocho;
    std::memcpy(&ocho, texto_.data() + desde - 8, 8);
    const uint64_t x = ocho ^ (kUnos * '#');
    return ((x - kUnos) & ~x & kAltos) == 0;
  }

  std::string_view texto_;
  std::span<const TramoDePalabra> palabras_;
  std::span<const FormaDePalabra> formas_;
  CifrasAntes cifras_;
  size_t sola_ = SIZE_MAX;  // the last word asked, when found behind a bare stretch
};

// What every word's analysis reads of the walk: the text, its words and shapes, the
// catalogue, the spans found, and the memories the words share. Set up once per walk, so
// that a word's analysis holds one reference to it and sets up only its own few fields.
struct RecorridoDeLasPalabras {
  std::string_view texto;
  std::span<const TramoDePalabra> palabras;
  std::span<const FormaDePalabra> formas;
  const CatalogoDeReglas& cat;
  std::vector<Tramo>& tramos;
  const PasadaDeLasReglas* pasada;
  TiraDeCandidatos& tira;
  CifrasAntesDeLaPalabra& cifras;
  RespuestasDeLaLinea& respuestas;
  LetrasAntes& letras;
  AlcancesDeLasCifras& alcances;
  PrefijosDeDosLetras& prefijos;
  // Whether no label a number behind bare digits may need can be read there (see
  // detectar_datos_franceses).
  bool rotulos_sin_cifras;
  // Whether no phrase of the labels the shapes of digits alone ask for ends in a digit.
  bool formas_de_cifras_sin_rotulo;
  // The windows before the seven-digit numbers, asked in order.
  VentanaSinUltimas& ventanas_de_siete_cifras;
};

// `puede_marcarse_sin_rotulo` read off the shapes alone for the starts of a run, when the
// words their numbers reach are digits alone, as along a list of digit groups: then the window
// of joinable words and the counts carried along it, which the walk of the candidates keeps,
// need not be set to each start. Such a word adds as many characters as digits, one at least,
// so the sums of the first words rise by one word at a time and only the first that come to
// nine, then to fifteen, can answer; each is carried from one start to the next, the start
// passed taking its word off and the end only moving on, so each word is added once. The reach
// ends where `VentanaJuntable` ends it: at a word that cannot join or past the most a start
// joins. Unknown when a word of the reach is not digits alone, or when the word after the
// fifteen is none but may join, which the full test reads.
enum class MarcaSinRotulo : uint8_t { kNo, kSi, kSinSaber };
class MarcasEntreCifras {
 public:
  explicit MarcasEntreCifras(const RecorridoDeLasPalabras& recorrido) noexcept
      : texto_(recorrido.texto), palabras_(recorrido.palabras), formas_(recorrido.formas) {}

  MarcaSinRotulo en(size_t i) noexcept {
    const size_t tope = std::min(formas_.size(), i + kCandidatosMaximos);
    if (!alcanzar(nueve_, i, 9, tope) || !alcanzar(quince_, i, 15, tope)) return MarcaSinRotulo::kSinSaber;
    if (nueve_.suma == 9 && !digitos_tras_un_byte(nueve_.fin) && r_tras(texto_, palabras_[nueve_.fin - 1].fin))
      return MarcaSinRotulo::kSi;
    if (quince_.suma != 15 || !abre_numero_social(texto_[palabras_[i].inicio])) return MarcaSinRotulo::kNo;
    const size_t k = quince_.fin;
    if (k < tope && (formas_[k].rasgos & kNoSeJunta) == 0 && !forma_solo_de_cifras(formas_[k]))
      return MarcaSinRotulo::kSinSaber;
    return tras_el_identificador_de_salud(texto_, palabras_[i].inicio) ||
                   (k - i == 7 && siete_palabras_con_mes_y_clave(texto_, palabras_, formas_, i))
               ? MarcaSinRotulo::kSi
               : MarcaSinRotulo::kNo;
  }

 private:
  // Whether word k, read as digits alone by the sum to fifteen, stands one byte after the word
  // before it: the register's mention, which opens with a letter, cannot follow that word then.
  bool digitos_tras_un_byte(size_t k) const noexcept {
    return k < quince_.fin && palabras_[k].inicio == palabras_[k - 1].fin + 1 && texto_[palabras_[k - 1].fin] != 'R';
  }
  // The words from `inicio` up to `fin` (past the last) and their characters.
  struct Alcance {
    size_t inicio = SIZE_MAX;
    size_t fin = 0;
    size_t suma = 0;
  };
  // Sets the sum to start i, from the start before when that was i - 1 (its word taken off),
  // and adds words while it is short of `largo`: false at a word that may join but is not
  // digits alone.
  bool alcanzar(Alcance& a, size_t i, size_t largo, size_t tope) noexcept {
    if (a.inicio != SIZE_MAX && a.inicio + 1 == i && a.fin > a.inicio) {
      a.suma -= formas_[a.inicio].largo;
    } else {
      a.fin = i;
      a.suma = 0;
    }
    a.inicio = i;
    for (; a.suma < largo && a.fin < tope; ++a.fin) {
      // A shape of digits alone has bytes, so its one test stands for both.
      const FormaDePalabra& f = formas_[a.fin];
      if ((f.rasgos & kRasgosDeLosBytes) != kRasgoCifra) return (f.rasgos & kNoSeJunta) != 0;
      a.suma += f.largo;
    }
    return true;
  }

  std::string_view texto_;
  std::span<const TramoDePalabra> palabras_;
  std::span<const FormaDePalabra> formas_;
  Alcance nueve_, quince_;
};

class AnalisisDelToken {
 public:
  AnalisisDelToken(const RecorridoDeLasPalabras& recorrido, size_t i, std::string_view palabra)
      : r_(recorrido), i_(i), inicio_(recorrido.palabras[i].inicio), palabra_(palabra) {}

  // `juntables`: the counts of the words that may join from this word on, unless it is "FR".
  // Apart from the walk over the words, which stays tight for the words that ask nothing.
  [[gnu::noinline]] void analizar_candidatos(VentanaJuntable::Cuentas juntables) {
    if (r_.rotulos_sin_cifras && nada_sin_rotulo(juntables)) return;
    if (!palabra_.starts_with("FR") && solo_nueve_cifras_sin_su_clave(juntables)) return;
    Candidatos cs;
    r_.tira.desde(i_, cs);
    if (cs.empty()) return;
    if (iva(cs)) return;
    if (!pasa_la_puerta(cs)) return;
    if (numero_social(cs)) return;
    if (catorce_cifras(cs)) return;
    if (numero_de_empresa(cs)) return;
    trece_cifras(cs);
  }

  // Whether word i, digits alone, gives nothing at all: behind a bare stretch of digits, with
  // no letter near that `nada_sin_rotulo` would stop at, no number joined from it can be
  // marked without a label, and no shape takes it (see `probar_formas`). Read off the shapes
  // of the words it may join, so that along a list of digit groups a group is let go after a
  // few tests; what they cannot settle is left to the walk of the candidates.
  // REQUIRES: the labels and shapes ask for no phrase that ends in a digit (see
  // `RecorridoDeLasPalabras`).
  // `tras_otra`: word i - 1 was let go so too, and is digits alone, so that the words before
  // word i with a letter are those before word i - 1, none of them near enough.
  [[gnu::always_inline]] bool nada_tras_cifras_desnudas(MarcasEntreCifras& marcas, bool tras_otra) {
    if (letra_en_los_ocho_de_antes() || (!tras_otra && letra_en_las_palabras_de_antes()) || !solo_cifras_antes())
      return false;
    return marcas.en(i_) == MarcaSinRotulo::kNo;
  }

  [[gnu::always_inline]] void probar_formas() {
    // A word of digits alone takes only the shapes that may open with digits, and each of
    // them only at its own lengths. Each shape is asked from one place, so that it stays
    // inlined here.
    const bool solo_cifras = forma_solo_de_cifras(r_.formas[i_]);
    // Behind a bare stretch of digits a word of digits alone takes no shape: each one it may
    // take asks for a label, of which no phrase ends in a digit, or for the words of the
    // line before it, and the stretch has neither. Asked only when the stretch is known
    // already, as the numbers' walk leaves it: read for this alone it would cost more than
    // the shapes' own first tests.
    if (solo_cifras && r_.formas_de_cifras_sin_rotulo && solo_cifras_antes_.value_or(false)) return;
    const uint32_t n = r_.formas[i_].largo;
    if (!solo_cifras) {
      matricula();
      asociacion();
    }
    if (!solo_cifras || n == 7) siete_cifras();
    if (!solo_cifras || n == 12) doce_cifras();
    if (!solo_cifras || n == 9 || n == 10) nueve_o_diez_cifras();
    if (!solo_cifras) codigo_con_prefijo();
    if (!solo_cifras || n == 2) pasaporte();
    if (!solo_cifras) bastidor();
    if (!solo_cifras || n == 3 || n == 5) referencia_por_secciones();
  }

 private:
  // The word list is the text's own: its words are cut without the offset checks.
  std::string_view ficha(size_t k) const {
    return std::string_view(r_.texto.data() + r_.palabras[k].inicio, r_.palabras[k].fin - r_.palabras[k].inicio);
  }
  bool hay(size_t k) const { return k < r_.palabras.size(); }
  bool un_espacio_hasta(size_t k) const {
    return hay(k) && separados_por_un_espacio(r_.texto, r_.palabras[k - 1].fin, r_.palabras[k].inicio);
  }
  // Through the run when there is one: its other recognisers ask about the same word starts,
  // and the run keeps what a walk read there.
  bool frase(const TablaDeFrases& t) {
    if (ninguna_frase_acaba_en_cifra(t) && solo_cifras_antes()) return false;
    return r_.pasada ? hay_frase_antes(*r_.pasada, inicio_, t) : hay_frase_antes(r_.texto, inicio_, t);
  }
  // Whether a walk from the word reads digit tokens alone (ventanas_de_cifras.h): in a
  // list of numbers most words are so, and no table the shapes ask ends in a digit. The same
  // bytes, as wide as the window of `linea_antes_de` or wider, hold no letter then either:
  // the line before the word folds to no word and ends with no label.
  bool solo_cifras_antes() {
    if (!solo_cifras_antes_) solo_cifras_antes_ = r_.cifras.solo_cifras_antes(i_);
    return *solo_cifras_antes_;
  }
  bool sin_palabras_antes() { return solo_cifras_antes(); }
  // Whether the only number joined from this word that may pass the gate is nine digits
  // alone that fail their check, which every check after the gate then turns away: of the
  // numbers the join may give, none has fifteen characters, none thirteen or fourteen digits
  // alone. The join takes the words the window counts, in order, up to a gap or a word that
  // stops it, so its numbers are among the window's first words, their characters as the
  // window counts them: those sums are read off the counts, and the nine digits, when the
  // first words come to them, off the words' bytes, without joining anything. As in a phone
  // number of short groups after a word, where most starts reach nine digits alone.
  bool solo_nueve_cifras_sin_su_clave(const VentanaJuntable::Cuentas& juntables) const noexcept {
    size_t n_caracteres = 0, n_cifras = 0, nueve = SIZE_MAX;
    for (size_t k = i_; k < juntables.hasta; ++k) {
      n_caracteres += juntables.caracteres(k);
      if (n_caracteres > kLargoPedidoMaximo) break;
      n_cifras += r_.formas[k].cifras;
      if (n_caracteres == 15 || ((n_caracteres == 13 || n_caracteres == 14) && n_cifras == n_caracteres)) return false;
      if (n_caracteres == 9 && n_cifras == 9 && nueve == SIZE_MAX) nueve = k;
    }
    if (nueve == SIZE_MAX) return true;
    // Nine digits: counted from the right the doubled ones, the second, fourth and so on,
    // are the second, fourth and so on from the left too, so the check is summed as the
    // digits are read, with no copy of them.
    uint32_t suma = 0;
    size_t n = 0;
    for (size_t k = i_; k <= nueve; ++k)
      for (size_t q = r_.palabras[k].inicio; q < r_.palabras[k].fin; ++q)
        if (const auto d = static_cast<uint8_t>(static_cast<unsigned char>(r_.texto[q]) - '0'); d <= 9)
          suma += (n++ & 1) != 0 ? kDobleDeLuhn[d] : d;
    return !(n != 0 && suma % 10 == 0);
  }
  // Behind a bare stretch of digits the words are joined only when they may be a number
  // that needs no label: in a long list of digit groups most are not. Apart, so that the
  // walk of the candidates is compiled as it is without it.
  [[gnu::noinline]] bool nada_sin_rotulo(VentanaJuntable::Cuentas juntables) {
    return !letra_en_los_ocho_de_antes() && !letra_en_las_palabras_de_antes() && !palabra_.starts_with("FR") &&
           solo_cifras_antes() &&
           !puede_marcarse_sin_rotulo(r_.texto, r_.palabras, r_.formas, i_, juntables, r_.alcances);
  }
  // Whether one of the four words before this one, lying whole in the window of
  // `solo_cifras_antes`, holds a letter, which that window then holds too: read off their
  // shapes, without the bytes. Of them only the last with letters matters: the words after
  // it start later, so when it lies in the window all of them do.
  bool letra_en_las_palabras_de_antes() const noexcept {
    const size_t k = r_.letras.ultima_antes_de(i_);
    return k != LetrasAntes::kNinguna && k + 4 >= i_ && r_.palabras[k].inicio + CifrasAntes::kVentana >= inicio_;
  }
  // Whether a byte from 0x40 stands among the eight before the word, which `solo_cifras_antes`
  // then denies at once: its first test, read here without the call where words and digits
  // are mixed.
  bool letra_en_los_ocho_de_antes() const noexcept {
    if (inicio_ < 8) return false;
    uint64_t ocho;
    std::memcpy(&ocho, r_.texto.data() + inicio_ - 8, 8);
    return ((ocho | (ocho << 1)) & 0x8080808080808080ULL) != 0;
  }
  // The labels of the fourteen- and nine-digit numbers, asked for in one walk the first time
  // one is asked, since a number that asks for one mostly asks for another: a table's hits
  // do not depend on the other tables the walk tries.
  enum : unsigned { kFraseCatorceLibres, kFraseEmpresa, kFraseCatorce };
  std::array<const TablaDeFrases*, 3> tablas_de_numero() const noexcept {
    return {&r_.cat.frases_de_catorce_cifras_libres, &r_.cat.frases_de_numero_de_empresa_fr, &r_.cat.frases_de_catorce_cifras};
  }
  bool frase_de_numero(unsigned tabla) {
    if (!frases_de_numero_) {
      const std::array<const TablaDeFrases*, 3> tablas = tablas_de_numero();
      uint64_t halladas = 0;
      if (!ninguna_frase_acaba_en_cifra(tablas) || !solo_cifras_antes()) {
        if (r_.pasada)
          recorrer_frases_del_texto(*r_.pasada, inicio_, tablas, halladas, anotar_tabla);
        else
          recorrer_frases_del_texto(r_.texto, inicio_, tablas, halladas, anotar_tabla);
      }
      frases_de_numero_ = halladas;
    }
    return ((*frases_de_numero_ >> tabla) & 1) != 0;
  }
  void anotar(size_t ultimo, uint8_t categoria) { anotar_tramo_de_tokens(r_.palabras, i_, ultimo, categoria, r_.tramos); }

  // The folded words, digits dropped, of the line before the token.
  const std::vector<std::string>& palabras_antes() {
    if (!w_) w_ = sin_palabras_antes() ? std::vector<std::string>() : palabras_plegadas(linea_antes_de(r_.texto, inicio_), false);
    return *w_;
  }
  // No list ends a line without words.
  bool termina_con(const ListaVelada& lista) {
    if (sin_palabras_antes()) return false;
    return r_.respuestas.responder(linea_antes(), lista, RespuestasDeLaLinea::kTerminaCon,
                                 [&] { return termina_con_frase_de_lista(palabras_antes(), lista); });
  }
  bool frase_de_lista_en_la_linea(const ListaVelada& lista) {
    return r_.respuestas.responder(linea_antes(), lista, RespuestasDeLaLinea::kFraseEnLaLinea,
                                 [&] { return linea_con_frase_de_lista(r_.texto, inicio_, lista); });
  }
  std::string_view linea_antes() {
    if (!linea_) linea_ = linea_antes_de(r_.texto, inicio_);
    return *linea_;
  }

  bool iva(const Candidatos& cs) {
    const std::string_view w = palabra_;
    if (w.size() < 2 || w.substr(0, 2) != "FR") return false;
    for (size_t k = cs.size(); k-- > 0;) {
      if (cs[k].n_caracteres == 13 && cs[k].n_cifras == 11 && es_iva_frances_valido(cs[k].caracteres())) {
        anotar(cs[k].ultimo_token, categoria::kIdentificador);
        return true;
      }
    }
    return false;
  }

  // The checks after the gate mark nine, thirteen or fourteen digits alone, or a number of
  // the social-security shape, fifteen characters of which fourteen digits at least: a start
  // with none of these among its candidates is marked by none of them.
  static bool pasa_la_puerta(const Candidatos& cs) {
    return (cs.senas & (kQuinceConCatorce | kSoloNueve | kSoloTrece | kSoloCatorce)) != 0;
  }

  // Whether some window of the last eight words starts with a social-security label.
  bool ventana_del_numero_social() {
    const std::vector<std::string>& w = palabras_antes();
    const size_t n = w.size();
    const ListaVelada& lista = datos::lista_del_numero_social;
    for (size_t s = n > 8 ? n - 8 : 0; s < n; ++s) {
      std::string junta;
      for (size_t c = 1; s + c <= n; ++c) {
        if (c > 1) junta.push_back(' ');
        junta.append(w[s + c - 1]);
        if (junta.size() > lista.mas_larga) break;
        if (buscar_en_lista_velada(lista, junta)) return true;
      }
      std::string_view fichas[3];
      for (size_t c = 1; c <= 3 && s + c <= n; ++c) {
        fichas[c - 1] = w[s + c - 1];
        if (buscar_frase_en_tabla(r_.cat.frases_del_numero_social, fichas, c)) return true;
      }
    }
    return false;
  }

  bool numero_social(const Candidatos& cs) {
    // The context decides between candidates; without one that could be written it
    // decides nothing, and reading it is the dear part.
    if ((cs.senas & kQuince) == 0 ||
        std::none_of(cs.begin(), cs.end(), [](const NumeroCandidato& c) { return tiene_forma_de_numero_social(c); }))
      return false;
    const bool con_contexto =
        (es_cifra_ascii(static_cast<unsigned char>(palabra_[0])) && tras_el_identificador_de_salud(r_.texto, inicio_)) ||
        termina_con(datos::lista_del_numero_social) || frase(r_.cat.frases_del_numero_social);
    if (con_contexto) {
      for (size_t k = cs.size(); k-- > 0;) {
        if (tiene_forma_de_numero_social(cs[k]) && numero_social_valido(cs[k])) {
          anotar(cs[k].ultimo_token, categoria::kFrSeguridadSocial);
          return true;
        }
      }
      for (size_t k = cs.size(); k-- > 0;) {
        if (tiene_forma_de_numero_social(cs[k])) {
          anotar(cs[k].ultimo_token, categoria::kIdentificador);
          return true;
        }
      }
    }
    for (size_t k = cs.size(); k-- > 0;) {
      const NumeroCandidato& c = cs[k];
      // A valid number has the shape; the shape's cheap test turns most candidates away.
      if (!tiene_forma_de_numero_social(c) || !numero_social_valido(c)) continue;
      if (c.ultimo_token == i_ + 6 && es_cifra_ascii(static_cast<unsigned char>(c.caracteres_[3])) &&
          es_cifra_ascii(static_cast<unsigned char>(c.caracteres_[4]))) {
        const int mes = (c.caracteres_[3] - '0') * 10 + (c.caracteres_[4] - '0');
        if ((mes >= 1 && mes <= 12) || (mes >= 20 && mes <= 42) || mes >= 50) {
          anotar(c.ultimo_token, categoria::kFrSeguridadSocial);
          return true;
        }
      }
      if (ventana_del_numero_social()) {
        anotar(c.ultimo_token, categoria::kFrSeguridadSocial);
        return true;
      }
      return false;
    }
    return false;
  }

  bool catorce_cifras(const Candidatos& cs) {
    if ((cs.senas & kSoloCatorce) == 0 || !frase_de_numero(kFraseCatorce))
      return false;
    for (size_t k = cs.size(); k-- > 0;) {
      if (cs[k].n_cifras == 14 && cs[k].n_caracteres == 14) {
        anotar(cs[k].ultimo_token, categoria::kFrPuntoSuministro);
        return true;
      }
    }
    return false;
  }

  // Nine digits followed by commas and spaces, "RCS " or "R.C.S. " and a capital: the
  // register's town.
  bool mencion_del_rcs(const Candidatos& cs) const {
    if ((cs.senas & kSoloNueve) == 0) return false;
    for (const NumeroCandidato& c : cs) {
      if (c.n_cifras != 9 || c.n_caracteres != 9) continue;
      size_t pos = r_.palabras[c.ultimo_token].fin;
      while (pos < r_.texto.size()) {
        if (r_.texto[pos] == ' ' || r_.texto[pos] == ',') ++pos;
        else if (r_.texto[pos] == '\xC2' && pos + 1 < r_.texto.size() && r_.texto[pos + 1] == '\xA0') pos += 2;
        else break;
      }
      // Both forms of the register open with "R", which most numbers are not followed by.
      if (pos >= r_.texto.size() || r_.texto[pos] != 'R') continue;
      const std::string_view resto = r_.texto.substr(pos);
      if (resto.starts_with("RCS ")) pos += 4;
      else if (resto.starts_with("R.C.S. ")) pos += 7;
      else continue;
      size_t sig = pos;
      char32_t ch = 0;
      while (pos < r_.texto.size() && es_espacio(ch = leer_caracter(r_.texto, pos, &sig))) pos = sig;
      if (pos < r_.texto.size() && es_caracter_mayuscula(leer_caracter(r_.texto, pos, &sig))) return true;
    }
    return false;
  }

  bool numero_de_empresa(const Candidatos& cs) {
    // Only nine or fourteen digits alone can be one.
    if ((cs.senas & (kSoloNueve | kSoloCatorce)) == 0) return false;
    // Behind a bare stretch of digits no list ends the line and no walk finds a label, nor,
    // when no company entry opens with a digit, does the line hold one: the register's
    // mention after the number is then the only context left, and without it no candidate
    // is marked whatever its check, which is not read.
    if (sin_palabras_antes() && !entrada_de_empresa_abre_con_cifra() &&
        ninguna_frase_acaba_en_cifra(tablas_de_numero()) && !mencion_del_rcs(cs))
      return false;
    // Each candidate's check is read once; only a candidate that passes it, or fourteen
    // digits with the loose labels, can be marked, so the labels are read only then, and
    // the company's labels only when the loose ones are absent, since those alone settle it.
    int8_t luhn[kCandidatosMaximos];  // -1 while unread
    const auto valido = [&](size_t k) {
      if (luhn[k] < 0) luhn[k] = luhn_de_cifras(cs[k].cifras()) ? 1 : 0;
      return luhn[k] == 1;
    };
    bool alguno_de_nueve_valido = false;
    bool alguno_de_catorce = false;
    for (size_t k = 0; k < cs.size(); ++k) {
      luhn[k] = -1;
      const NumeroCandidato& c = cs[k];
      if (!solo_cifras(c)) continue;
      if (c.n_cifras == 14) alguno_de_catorce = true;
      else if (c.n_cifras == 9 && valido(k)) alguno_de_nueve_valido = true;
    }
    if (!alguno_de_nueve_valido && !alguno_de_catorce) return false;
    const bool suelto = termina_con(datos::lista_de_catorce_cifras_libres) || frase_de_numero(kFraseCatorceLibres);
    if (!suelto && !alguno_de_nueve_valido) {
      bool alguno_valido = false;
      for (size_t k = 0; k < cs.size() && !alguno_valido; ++k)
        alguno_valido = solo_cifras(cs[k]) && cs[k].n_cifras == 14 && valido(k);
      if (!alguno_valido) return false;
    }
    bool general = false;
    if (!suelto) {
      const bool de_empresa =
          termina_con(datos::lista_de_empresa) || frase_de_numero(kFraseEmpresa) ||
          (!(sin_palabras_antes() && !entrada_de_empresa_abre_con_cifra()) &&
           frase_de_lista_en_la_linea(datos::lista_de_empresa)) ||
          mencion_del_rcs(cs);
      if (!de_empresa) {
        if (!termina_con(datos::lista_de_numero_generico)) return false;
        general = true;
      }
    }
    for (size_t k = cs.size(); k-- > 0;) {
      const NumeroCandidato& c = cs[k];
      if (!solo_cifras(c)) continue;
      const size_t n = c.n_cifras;
      if (n != 9 && n != 14) continue;
      if (valido(k)) {
        anotar(c.ultimo_token, general ? categoria::kIdentificador : n == 9 ? categoria::kFrSiren : categoria::kFrSiret);
        return true;
      }
      if (n == 14 && suelto) {
        anotar(c.ultimo_token, categoria::kIdentificador);
        return true;
      }
    }
    return false;
  }

  void trece_cifras(const Candidatos& cs) {
    if ((cs.senas & kSoloTrece) == 0 || !termina_con(datos::lista_de_trece_cifras))
      return;
    for (size_t k = cs.size(); k-- > 0;) {
      if (cs[k].n_cifras == 13 && cs[k].n_caracteres == 13) {
        anotar(cs[k].ultimo_token, categoria::kFrNumeroFiscal);
        return;
      }
    }
  }

  // ---- Shapes of one word and the few after it ----

  void matricula() {
    const std::string_view w = palabra_;
    std::optional<size_t> ultimo;
    if (w.size() == 9 && son_mayusculas_ascii(w.substr(0, 2)) && w[2] == '-' && son_cifras_ascii(w.substr(3, 3)) &&
        w[6] == '-' && son_mayusculas_ascii(w.substr(7, 2))) {
      ultimo = i_;
    } else if (son_mayusculas_ascii_de_largo(w, 2, 2) && un_espacio_hasta(i_ + 1) &&
               son_cifras_ascii_de_largo(ficha(i_ + 1), 3, 3) && un_espacio_hasta(i_ + 2) &&
               son_mayusculas_ascii_de_largo(ficha(i_ + 2), 2, 2)) {
      ultimo = i_ + 2;
    }
    if (!ultimo) return;
    if (termina_con(datos::lista_de_matricula) || frase(r_.cat.frases_de_matricula))
      anotar(*ultimo, categoria::kFrMatricula);
  }

  void asociacion() {
    const std::string_view w = palabra_;
    if (w.size() == 10 && w[0] == 'W' && son_cifras_ascii(w.substr(1)) && frase(r_.cat.frases_de_asociacion))
      anotar(i_, categoria::kFrAsociacion);
  }

  void siete_cifras() {
    const std::string_view w = palabra_;
    std::optional<size_t> ultimo;
    if (w.size() == 8 && son_cifras_ascii(w.substr(0, 7)) && es_mayuscula_ascii(static_cast<unsigned char>(w[7]))) {
      ultimo = i_;
    } else if (son_cifras_ascii_de_largo(w, 7, 7)) {
      if (un_espacio_hasta(i_ + 1) && son_mayusculas_ascii_de_largo(ficha(i_ + 1), 1, 1)) {
        ultimo = i_ + 1;
      } else {
        const size_t fin = r_.palabras[i_].fin;
        size_t sig = fin;
        if (fin >= r_.texto.size() || !es_letra_o_cifra(leer_caracter(r_.texto, fin, &sig))) ultimo = i_;
      }
    }
    // A list of references of seven digits, each after the same short label, asks at every
    // number: where no word of the window may end a label the walk, which would read each
    // window through its drops, is not taken.
    if (ultimo && !r_.ventanas_de_siete_cifras.antes_de(r_.texto, inicio_) &&
        frase(r_.cat.frases_de_siete_cifras))
      anotar(*ultimo, categoria::kFrCaf);
  }

  void doce_cifras() {
    if (son_cifras_ascii_de_largo(palabra_, 12, 12) && frase(r_.cat.frases_de_doce_cifras))
      anotar(i_, categoria::kFrPermisoConducir);
  }

  void nueve_o_diez_cifras() {
    const std::string_view w = palabra_;
    const bool forma = son_cifras_ascii_de_largo(w, 9, 10) ||
                       (w.size() == 10 && es_mayuscula_ascii(static_cast<unsigned char>(w[0])) &&
                        son_cifras_ascii(w.substr(1)));
    if (forma && frase(r_.cat.frases_de_nueve_o_diez_cifras)) anotar(i_, categoria::kFrNumExtranjero);
  }

  void codigo_con_prefijo() {
    const std::string_view w = palabra_;
    if (w.size() < 2 || !es_mayuscula_ascii(static_cast<unsigned char>(w[0])) ||
        !es_mayuscula_ascii(static_cast<unsigned char>(w[1])))
      return;
    if (!r_.prefijos.tiene(static_cast<unsigned char>(w[0]), static_cast<unsigned char>(w[1]))) return;
    std::string resto(w.substr(2));
    size_t ultimo = i_;
    if (w.size() >= 15) {
      if (resto.size() != 13) return;
    } else {
      while (resto.size() < 13) {
        const size_t k = ultimo + 1;
        if (!un_espacio_hasta(k)) return;
        const std::string_view siguiente = ficha(k);
        if (!todos_los_bytes(siguiente, [](char c) { return es_alfanumerico_ascii(static_cast<unsigned char>(c)); }))
          return;
        resto.append(siguiente);
        ultimo = k;
      }
    }
    if (resto.size() != 13) return;
    const auto cifras = [&](size_t a, size_t b) { return son_cifras_ascii(std::string_view(resto).substr(a, b - a)); };
    const bool cabeza = cifras(0, 3) || (resto[0] == '0' && resto[1] == '2' && (resto[2] == 'A' || resto[2] == 'B'));
    const bool octavo = es_mayuscula_o_cifra_ascii(static_cast<unsigned char>(resto[8]));
    if (cabeza && cifras(3, 8) && octavo && cifras(9, 13)) anotar(ultimo, categoria::kFrCatastro);
  }

  void pasaporte() {
    const std::string_view w = palabra_;
    std::optional<size_t> ultimo;
    if (w.size() == 9 && son_cifras_ascii(w.substr(0, 2)) && son_mayusculas_ascii(w.substr(2, 2)) &&
        son_cifras_ascii(w.substr(4))) {
      ultimo = i_;
    } else if (son_cifras_ascii_de_largo(w, 2, 2) && hay(i_ + 2) && son_mayusculas_ascii_de_largo(ficha(i_ + 1), 2, 2) &&
               son_cifras_ascii_de_largo(ficha(i_ + 2), 5, 5) && un_espacio_hasta(i_ + 1) && un_espacio_hasta(i_ + 2)) {
      // The words' shapes, cheaper than the gaps, are read first.
      ultimo = i_ + 2;
    }
    if (!ultimo) return;
    if (frase(r_.cat.frases_de_pasaporte)) anotar(*ultimo, categoria::kPasaporte);
    else if (frase(r_.cat.frases_de_pasaporte_general)) anotar(*ultimo, categoria::kIdentificador);
  }

  void bastidor() {
    if (!es_numero_de_bastidor(palabra_)) return;
    if (frase(r_.cat.frases_de_bastidor)) {
      anotar(i_, categoria::kBastidor);
      return;
    }
    const bool codigo = (!ninguna_frase_acaba_en_cifra(r_.cat.frases_de_codigo_a) ||
                         !ninguna_frase_acaba_en_cifra(r_.cat.frases_de_codigo_b) || !solo_cifras_antes()) &&
                        (r_.pasada ? hay_frase_antes(*r_.pasada, inicio_, {&r_.cat.frases_de_codigo_a, &r_.cat.frases_de_codigo_b})
                                 : hay_frase_antes(r_.texto, inicio_, {&r_.cat.frases_de_codigo_a, &r_.cat.frases_de_codigo_b}));
    if (codigo)
      anotar(i_, categoria::kIdentificador);
  }

  void referencia_por_secciones() {
    size_t k = i_;
    const auto avanzar = [&]() {
      if (!hay(k + 1) || !separador_corto_sin_llamada(r_.texto, r_.palabras[k].fin, r_.palabras[k + 1].inicio))
        return false;
      ++k;
      return true;
    };
    if (son_cifras_ascii_de_largo(ficha(k), 5, 5) && !avanzar()) return;
    if (son_cifras_ascii_de_largo(ficha(k), 3, 3) && !avanzar()) return;
    const std::string_view seccion = ficha(k);
    if (seccion.empty() || seccion.size() > 2 || !es_mayuscula_ascii(static_cast<unsigned char>(seccion.back())) ||
        (seccion.size() == 2 && !es_mayuscula_ascii(static_cast<unsigned char>(seccion[0])) && seccion[0] != '0'))
      return;
    for (size_t palabras_de_lista = 0;;) {
      if (!avanzar()) return;
      const std::string_view w = ficha(k);
      if (son_cifras_ascii_de_largo(w, 1, 4)) break;
      if (palabras_de_lista == 2 || !buscar_plegado_en_lista_velada(datos::lista_de_seccion_y_numero, w)) return;
      ++palabras_de_lista;
    }
    const size_t fin = r_.palabras[k].fin;
    size_t sig = fin;
    if (fin < r_.texto.size() && es_letra_o_cifra(leer_caracter(r_.texto, fin, &sig))) return;
    if (termina_con(datos::lista_de_referencia_por_secciones))
      anotar(k, categoria::kIdentificador);
  }

  const RecorridoDeLasPalabras& r_;
  size_t i_;
  size_t inicio_;
  std::string_view palabra_;  // word i, which every shape reads
  std::optional<std::vector<std::string>> w_;
  std::optional<std::string_view> linea_;
  std::optional<bool> solo_cifras_antes_;
  std::optional<uint64_t> frases_de_numero_;
};

}  // namespace

bool es_numero_social_frances_valido(std::string_view c) noexcept {
  if (c.size() != 15 || !abre_numero_social(c[0])) return false;
  uint64_t n = 0;
  uint64_t resta = 0;
  for (size_t k = 0; k < 13; ++k) {
    const char x = c[k];
    if (es_cifra_ascii(static_cast<unsigned char>(x))) {
      n = n * 10 + static_cast<uint64_t>(x - '0');
    } else if (k == 6 && c[5] == '2' && (x == 'A' || x == 'B')) {
      n = n * 10;
      resta = x == 'A' ? 1000000 : 2000000;
    } else {
      return false;
    }
  }
  const char a = c[13], b = c[14];
  if (!es_cifra_ascii(static_cast<unsigned char>(a)) || !es_cifra_ascii(static_cast<unsigned char>(b))) return false;
  n -= resta;
  return static_cast<uint64_t>((a - '0') * 10 + (b - '0')) == 97 - (n % 97);
}

bool es_iva_frances_valido(std::string_view c) noexcept {
  if (c.size() != 13 || c.substr(0, 2) != "FR" || !son_cifras_ascii(c.substr(2))) return false;
  const std::string_view siren = c.substr(4);
  if (!luhn_valido(siren)) return false;
  return valor_de(c.substr(2, 2)) == (12 + 3 * (valor_de(siren) % 97)) % 97;
}

namespace {

// Whether some number joined from word i may pass the gate of `pasa_la_puerta`, the window
// set to start i: through the counts carried from the start before when that start asked for
// them and the words are digits alone, as along a list of digit groups.
inline bool pasa_la_puerta(size_t i, VentanaJuntable& juntables, AlcancesDeLasCifras& alcances) noexcept {
  if (alcances.siguen_a(i)) {
    const VentanaJuntable::Cuentas cuentas = juntables.cuentas();
    if (alcances.desde(i, cuentas)) return alcances.pasa_la_puerta(cuentas);
  }
  return juntables.puede_pasar_la_puerta();
}

// The first word after word i, found behind a bare stretch, that is not let go by
// `nada_tras_cifras_desnudas`: a word of digits alone the walk takes. Apart from the walk
// over the words, which stays tight for the words that ask nothing.
[[gnu::noinline]] size_t tras_las_cifras_desnudas(const RecorridoDeLasPalabras& r, size_t i) {
  MarcasEntreCifras marcas(r);
  size_t k = i + 1;
  for (; k < r.palabras.size(); ++k) {
    const FormaDePalabra& f = r.formas[k];
    if (!forma_solo_de_cifras(f) || f.largo > kFichaMaxima || !r.cifras.sigue_a_una_sola(k)) break;
    const std::string_view w(r.texto.data() + r.palabras[k].inicio, r.palabras[k].fin - r.palabras[k].inicio);
    if (!AnalisisDelToken(r, k, w).nada_tras_cifras_desnudas(marcas, k > i + 1)) break;
  }
  return k;
}

}  // namespace

void detectar_datos_franceses(std::string_view texto, std::span<const TramoDePalabra> palabras,
                              const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                              const PasadaDeLasReglas* pasada) {
  std::vector<FormaDePalabra> propias;
  const std::span<const FormaDePalabra> formas = formas_hechas_o_propias(
      texto, palabras, pasada != nullptr ? std::span<const FormaDePalabra>(pasada->formas) : std::span<const FormaDePalabra>(),
      propias);
  TiraDeCandidatos tira(texto, palabras, formas);
  VentanaJuntable juntables(texto, palabras, formas);
  CifrasAntesDeLaPalabra cifras(texto, palabras, formas);
  RespuestasDeLaLinea respuestas;
  PrefijosDeDosLetras prefijos(catalogo.prefijos_de_dos_letras);
  // No phrase of the labels a number behind bare digits may need ends in a digit, and no
  // company entry opens with one: such a number has no label to read (see
  // `puede_marcarse_sin_rotulo`).
  const bool rotulos_sin_cifras = ninguna_frase_acaba_en_cifra(catalogo.frases_del_numero_social) &&
                                  ninguna_frase_acaba_en_cifra(catalogo.frases_de_catorce_cifras_libres) &&
                                  ninguna_frase_acaba_en_cifra(catalogo.frases_de_numero_de_empresa_fr) &&
                                  ninguna_frase_acaba_en_cifra(catalogo.frases_de_catorce_cifras) &&
                                  !entrada_de_empresa_abre_con_cifra();
  const bool formas_de_cifras_sin_rotulo = ninguna_frase_acaba_en_cifra(catalogo.frases_de_siete_cifras) &&
                                           ninguna_frase_acaba_en_cifra(catalogo.frases_de_doce_cifras) &&
                                           ninguna_frase_acaba_en_cifra(catalogo.frases_de_nueve_o_diez_cifras) &&
                                           ninguna_frase_acaba_en_cifra(catalogo.frases_de_pasaporte) &&
                                           ninguna_frase_acaba_en_cifra(catalogo.frases_de_pasaporte_general);
  LetrasAntes letras(formas);
  AlcancesDeLasCifras alcances(formas);
  VentanaSinUltimas ventanas_de_siete_cifras(catalogo.frases_de_siete_cifras);
  const RecorridoDeLasPalabras recorrido{texto,  palabras, formas,     catalogo, tramos,
                                         pasada, tira,     cifras,     respuestas, letras,
                                         alcances, prefijos, rotulos_sin_cifras, formas_de_cifras_sin_rotulo,
                                         ventanas_de_siete_cifras};
  for (size_t i = 0; i < palabras.size(); ++i) {
    const FormaDePalabra& f = formas[i];
    // Every shape opens with a digit or a capital: the words of prose are spared the tests,
    // most of them by this one test of their shape before their length is read.
    const bool abre = (f.rasgos & (kRasgoEmpiezaPorCifra | kRasgoEmpiezaPorMayuscula)) != 0;
    if (!abre && !forma_con_cifra(f)) continue;
    if (f.largo == 0 || f.largo > kFichaMaxima) continue;
    // The word list is the text's own: the word is cut without the offset checks.
    const std::string_view w(texto.data() + palabras[i].inicio, palabras[i].fin - palabras[i].inicio);
    // A number not opened by "FR" is read only past the gate, which its shapes may rule out.
    const bool candidatos =
        w == "FR" || (forma_con_cifra(f) && juntables.nueve_cifras_desde(i) &&
                      (w.starts_with("FR") || pasa_la_puerta(i, juntables, alcances)));
    // Every shape of one word and the few after it is written in digits and capitals: a
    // word with a small letter takes none of them.
    const bool formas_de_la_palabra = abre && (f.rasgos & kRasgoMinuscula) == 0 && puede_tomar_alguna_forma(formas, i, w, prefijos);
    if (!candidatos && !formas_de_la_palabra) continue;
    AnalisisDelToken analisis(recorrido, i, w);
    if (candidatos) analisis.analizar_candidatos(juntables.cuentas());
    if (formas_de_la_palabra) analisis.probar_formas();
    // Along a list of digit groups behind a bare stretch the groups after this one are mostly
    // let go at once.
    if (recorrido.rotulos_sin_cifras && recorrido.formas_de_cifras_sin_rotulo && recorrido.cifras.sola(i)) [[unlikely]]
      i = tras_las_cifras_desnudas(recorrido, i) - 1;
  }
}

void buscar_datos_franceses(PasadaDeLasReglas& p) { detectar_datos_franceses(p.texto, p.palabras, p.catalogo, p.tramos, &p); }

}  // namespace motor
