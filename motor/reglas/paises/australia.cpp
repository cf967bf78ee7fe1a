#include "motor/reglas/paises/australia.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/letras_ascii.h"
#include "motor/texto/velo.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/independientes/formas_de_codigo.h"
#include "motor/reglas/independientes/respuestas_por_palabra.h"
#include "motor/reglas/organizaciones/comprobaciones_de_referencia.h"
#include "motor/reglas/paises/ayudas_de_placas_y_codigos.h"
#include "motor/reglas/paises/gran_bretana.h"
#include "motor/reglas/paises/respuestas_por_clave.h"
#include "motor/reglas/paises/respuestas_por_ventana.h"
#include "motor/reglas/reconocedores/piezas_de_codigo.h"

namespace motor::paises {

// Word `indice` is a short capital label glued to its colon ("TRN:"), the word after it
// right behind the colon.
bool etiqueta_pegada_au(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t indice) noexcept;

namespace {

using namespace placas;

constexpr uint32_t kBitBritanico = 0x008;

// Licence codes leave out I and O, which read as 1 and 0.
bool letra_de_codigo(char c) noexcept { return es_mayuscula_ascii(c) && c != 'I' && c != 'O'; }




const TablaDeFrases* const* etiquetas(const CatalogoDeReglas& c, std::array<const TablaDeFrases*, 5>& t) noexcept {
  t = {&c.etiquetas_de_referencia_au, &c.etiquetas_de_titulo_de_propiedad_au, &c.etiquetas_de_pasaporte_au, &c.etiquetas_de_inmigracion_au, &c.etiquetas_de_numero_comprobado_au};
  return t.data();
}

constexpr std::string_view kEtiquetasGenericas[] = {"no", "nr", "nbr", "num", "number", "ref", "reference", "id", "code"};
static_assert(std::none_of(std::begin(kEtiquetasGenericas), std::end(kEtiquetasGenericas),
                           [](std::string_view g) { return g[0] >= '0' && g[0] <= '9'; }));

// Whether table k of the labels may hold the folded word, by its first bytes and lengths of
// last words: the lookup turns every other word away first.
bool etiqueta_posible_en(const TablaDeFrases& tabla, std::string_view folded) noexcept {
  if (folded.empty()) return true;
  const auto b0 = static_cast<unsigned char>(folded[0]);
  const size_t largo = std::min<size_t>(folded.size(), 63);
  return ((tabla.iniciales[b0 >> 6] >> (b0 & 63)) & 1) != 0 && ((tabla.largos >> largo) & 1) != 0;
}

// A word that labels the number after it, whatever the number is.
bool palabra_de_etiqueta(std::string_view folded, const CatalogoDeReglas& c) noexcept {
  for (std::string_view g : kEtiquetasGenericas)
    if (folded == g) return true;
  std::array<const TablaDeFrases*, 5> t;
  const TablaDeFrases* const* tablas = etiquetas(c, t);
  // Read here, the tables' first bytes and lengths spare the call for nearly every word and table.
  for (size_t k = 0; k < 5; ++k)
    if (etiqueta_posible_en(*tablas[k], folded) && buscar_frase_en_tabla(*tablas[k], &folded, 1)) return true;
  return false;
}

// Whether no last word of a label table opens with an ASCII digit, by the tables' first
// bytes; no generic label does either.
bool ninguna_etiqueta_abre_con_cifra(const CatalogoDeReglas& c) noexcept {
  static_assert('0' / 64 == 0 && '9' / 64 == 0);
  constexpr uint64_t kCifras = uint64_t{0x3FF} << '0';
  std::array<const TablaDeFrases*, 5> t;
  const TablaDeFrases* const* tablas = etiquetas(c, t);
  for (size_t k = 0; k < 5; ++k)
    if ((tablas[k]->iniciales[0] & kCifras) != 0) return false;
  return true;
}

// What `palabra_de_etiqueta` answered for the folded words already asked: the words before
// the numbers of a text are few and asked again and again.
using EtiquetasPorPalabra = RespuestasPorPalabra<>;

// The lengths a label word may have by its folded first byte, over the five tables' first
// bytes and lengths of last words and the generic labels: a word that no table may hold
// and that is no generic label is turned away by one lookup, before it is lowered, and
// without trying each table. Passing it proves nothing.
class LargosDeEtiquetaPorInicial {
 public:
  // Built out of line, once for the walk: the walk that holds it keeps its loop tight.
  [[gnu::noinline]] explicit LargosDeEtiquetaPorInicial(const CatalogoDeReglas& c) noexcept {
    std::array<const TablaDeFrases*, 5> t;
    const TablaDeFrases* const* tablas = etiquetas(c, t);
    // Only the first bytes a table has are visited: a text too short to ask many words
    // pays for a few dozen of them, not for every byte of every table.
    for (size_t k = 0; k < 5; ++k)
      for (size_t w = 0; w < 4; ++w)
        for (uint64_t bits = tablas[k]->iniciales[w]; bits != 0; bits &= bits - 1)
          largos_[w * 64 + static_cast<size_t>(std::countr_zero(bits))] |= tablas[k]->largos;
    for (std::string_view g : kEtiquetasGenericas)
      largos_[static_cast<unsigned char>(g[0])] |= uint64_t{1} << std::min<size_t>(g.size(), 63);
  }

  // False where `palabra_de_etiqueta` is sure to be false on the word `w` folds to: its
  // first byte is lowered as the fold lowers it, and its length stays.
  bool posible(std::string_view w) const noexcept {
    if (w.empty()) return true;
    const auto b0 = static_cast<unsigned char>(a_minuscula_ascii(w[0]));
    return ((largos_[b0] >> std::min<size_t>(w.size(), 63)) & 1) != 0;
  }

 private:
  std::array<uint64_t, 256> largos_{};
};

// The answers of the words asked so far, and the filter read before them.
struct MemoriaDeEtiquetas {
  explicit MemoriaDeEtiquetas(const CatalogoDeReglas& c) noexcept
      : filtro(c), ninguna_con_cifra(ninguna_etiqueta_abre_con_cifra(c)) {}
  // The same for the words of a run numbered by their spellings: the answer of each
  // spelling is kept by its number (0: not asked yet, 1: no, 2: yes), and a word asked again
  // is neither lowered nor hashed.
  MemoriaDeEtiquetas(const CatalogoDeReglas& c, const NumeracionDePalabras* numeracion)
      : MemoriaDeEtiquetas(c) {
    por_numero = BytesPorNumero(numeracion);
  }
  LargosDeEtiquetaPorInicial filtro;
  bool ninguna_con_cifra;  // read off the tables once, not at each word that opens with a digit
  EtiquetasPorPalabra respuestas;
  BytesPorNumero por_numero{nullptr};
};

std::string_view sin_puntos_finales(std::string_view s) noexcept {
  while (!s.empty() && s.back() == '.') s.remove_suffix(1);
  return s;
}

bool palabra_de_etiqueta_leida(std::string_view texto, TramoDePalabra antes, const CatalogoDeReglas& catalogo,
                               MemoriaDeEtiquetas* memoria);

// `palabra_anterior_es_etiqueta_au`, asking the word's tables through `memoria` when there is
// one. The words of a run (`de_la_pasada`) lie on its text's character boundaries, and the gap
// before the word is read as it stands.
bool palabra_anterior_es_etiqueta(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t indice,
                                  const CatalogoDeReglas& catalogo, MemoriaDeEtiquetas* memoria,
                                  bool de_la_pasada = false) {
  if (indice == 0 || indice >= palabras.size()) return false;
  const TramoDePalabra antes = palabras[indice - 1];
  // Most words of a run stand one byte after the word before: that byte is the whole gap.
  if (de_la_pasada && palabras[indice].inicio == antes.fin + 1) {
    const char c = texto[antes.fin];
    if (c == '\n') return false;
    if (c == ':' || c == '#') return true;
  } else {
    const std::string_view h =
        de_la_pasada ? std::string_view(texto.data() + antes.fin, palabras[indice].inicio - antes.fin)
                     : hueco_tras_la_palabra(texto, palabras, indice - 1);
    bool signo = false;
    for (char c : h) {
      if (c == '\n') return false;
      if (c == ':' || c == '#') signo = true;
    }
    if (signo) return true;
  }
  if (de_la_pasada && memoria != nullptr && memoria->por_numero.hay()) {
    uint8_t& r = memoria->por_numero.de(indice - 1);
    if (r == 0) r = palabra_de_etiqueta_leida(texto, antes, catalogo, memoria) ? 2 : 1;
    return r == 2;
  }
  return palabra_de_etiqueta_leida(texto, antes, catalogo, memoria);
}

// Whether the word `antes` of the text is a label word, as `palabra_anterior_es_etiqueta`
// reads it past the gap after it: its bytes alone tell.
bool palabra_de_etiqueta_leida(std::string_view texto, TramoDePalabra antes, const CatalogoDeReglas& catalogo,
                               MemoriaDeEtiquetas* memoria) {
  const std::string_view w = sin_puntos_finales(texto.substr(antes.inicio, antes.fin - antes.inicio));
  if (w.size() > EtiquetasPorPalabra::kLargoMaximo) return false;
  // A word that opens with a digit, as the groups of a number before do, folds to one that
  // still does: no generic label opens so, and no table is asked when none of its last
  // words does.
  if (!w.empty() && es_cifra_ascii(w[0]) &&
      (memoria != nullptr ? memoria->ninguna_con_cifra : ninguna_etiqueta_abre_con_cifra(catalogo)))
    return false;
  if (memoria != nullptr && !memoria->filtro.posible(w)) return false;
  // Lowered eight bytes at a time, and the rest byte by byte; a rest the text holds eight
  // bytes of, as it does for all but its last word, is lowered in one piece too (the bytes
  // past the word are lowered and never read).
  char minusculas[EtiquetasPorPalabra::kLargoMaximo];
  static_assert(EtiquetasPorPalabra::kLargoMaximo % 8 == 0);
  size_t k = 0;
  if constexpr (std::endian::native == std::endian::little) {
    const auto bajar_ocho = [&](size_t desde) {
      uint64_t ocho;
      std::memcpy(&ocho, w.data() + desde, 8);
      ocho |= ascii_entre(ocho, 'A', 'Z') >> 2;
      std::memcpy(minusculas + desde, &ocho, 8);
    };
    for (; k + 8 <= w.size(); k += 8) bajar_ocho(k);
    if (k < w.size() && static_cast<size_t>(texto.data() + texto.size() - (w.data() + k)) >= 8) {
      bajar_ocho(k);
      k = w.size();
    }
  }
  for (; k < w.size(); ++k) minusculas[k] = a_minuscula_ascii(w[k]);
  const std::string_view plegada(minusculas, w.size());
  if (memoria == nullptr) return palabra_de_etiqueta(plegada, catalogo);
  return memoria->respuestas.de(plegada, [&](std::string_view w) { return palabra_de_etiqueta(w, catalogo); });
}

// ---- Short codes before the English pack ----

// The letters and digits of a short code, words [i, ultima], as written: five to eight of
// them, and hyphens.
struct CodigoCorto {
  char caracteres[8];
  size_t cuantos = 0;
  CodigoCorto(const PasadaDeLasReglas& p, size_t i, size_t ultima) noexcept {
    for (size_t j = i; j <= ultima; ++j)
      for (const char b : palabra(p, j))
        if (b != '-' && cuantos < sizeof caracteres) caracteres[cuantos++] = b;
  }
  std::string_view texto() const noexcept { return std::string_view(caracteres, cuantos); }
};

// Whether the words [i, k] joined, already known to hold letters, digits and hyphens alone
// with a letter and a digit, hold a letter run other than "am" or "pm": hyphens part the
// runs, the joins between the words do not, and a code of hours alone is none.
bool letras_no_solo_de_horas(const PasadaDeLasReglas& p, size_t i, size_t k) noexcept {
  size_t largo = 0;
  char primera = 0, segunda = 0;
  const auto cerrar = [&] {
    const bool hora = largo == 2 && (primera == 'a' || primera == 'A' || primera == 'p' || primera == 'P') &&
                      (segunda == 'm' || segunda == 'M');
    const bool otra = largo != 0 && !hora;
    largo = 0;
    return otra;
  };
  for (size_t j = i; j <= k; ++j)
    for (const char c : palabra(p, j)) {
      if (es_letra_ascii(c)) {
        if (largo == 0) primera = c;
        else if (largo == 1) segunda = c;
        ++largo;
      } else if (cerrar()) {
        return true;
      }
    }
  return cerrar();
}

// Whether a short code may start at a word: one of no code character, of more than eight
// letters and digits, or with a small letter and no digit (it is valid alone only with a
// digit, and no longer candidate may hold a small letter) starts none.
bool puede_abrir_codigo_corto(std::string_view w) noexcept {
  size_t alfanumericos = 0;
  bool minuscula = false, cifra = false;
  for (const char c : w) {
    if (es_alfanumerico_ascii(c)) {
      ++alfanumericos;
      minuscula |= es_minuscula_ascii(c);
      cifra |= es_cifra_ascii(c);
    } else if (c != '-') {
      return false;
    }
  }
  return alfanumericos <= 8 && (cifra || !minuscula);
}

// The first word from a place on with an ASCII letter, by the shapes. The walks ask it of
// places that only grow, and a run of numbers is asked it by every word in it: each word's
// shape is read once, not once for each of the few places before it that ask.
template <uint16_t kRasgos>
class SiguienteConRasgo {
 public:
  explicit SiguienteConRasgo(const PasadaDeLasReglas& p) noexcept : formas_(p.formas) {}

  // The first word at or after `i` with a byte of `kRasgos`; the count of words when none.
  size_t desde(size_t i) noexcept {
    if (i < desde_ || i > hasta_) {
      desde_ = i;
      hasta_ = i;
      while (hasta_ < formas_.size() && (formas_[hasta_].rasgos & kRasgos) == 0) ++hasta_;
    }
    return hasta_;
  }

 private:
  std::span<const FormaDePalabra> formas_;
  // The words [desde_, hasta_) hold no such byte, and word hasta_ does; nothing read at first.
  size_t desde_ = 1, hasta_ = 0;
};
using SiguienteConLetra = SiguienteConRasgo<kRasgoLetra>;
using SiguienteConCifra = SiguienteConRasgo<kRasgoCifra>;

// The same answer read off the word's shape, when the run has the shapes: only a word of
// more than eight bytes with hyphens and letters is read again, as one without letters
// holds digits and hyphens alone, whose digits the shape counts. A word without both a
// letter and a digit is no code alone, so it starts one only if the next word may join it:
// after a hyphen or a space, with no small letter and no character of no code.
bool puede_abrir_codigo_corto(const PasadaDeLasReglas& p, size_t i, const FormaDePalabra* formas,
                              SiguienteConLetra& letras) {
  if (formas == nullptr) return puede_abrir_codigo_corto(palabra(p, i));
  constexpr uint16_t kDeUnCodigo = kRasgoMayuscula | kRasgoMinuscula | kRasgoCifra | kRasgoGuion;
  const auto ajena = [](const FormaDePalabra& f) { return (f.rasgos & kRasgosDeLosBytes & ~kDeUnCodigo) != 0; };
  const FormaDePalabra f = formas[i];
  if (ajena(f)) return false;
  if ((f.rasgos & kRasgoMinuscula) != 0 && f.cifras == 0) return false;
  if (f.largo > 8 && ((f.rasgos & kRasgoGuion) == 0 ||
                      ((f.rasgos & kRasgoLetra) == 0 ? f.cifras > 8 : !puede_abrir_codigo_corto(palabra(p, i)))))
    return false;
  if ((f.rasgos & (kRasgoMayuscula | kRasgoMinuscula)) != 0 && f.cifras > 0) return true;
  if (i + 1 >= p.palabras.size()) return false;
  // A code holds a letter, from the word or the two joined after it: most runs of numbers
  // hold none at all.
  if ((f.rasgos & kRasgoLetra) == 0 && letras.desde(i + 1) >= i + 3) return false;
  const FormaDePalabra g = formas[i + 1];
  if (ajena(g) || (g.rasgos & kRasgoMinuscula) != 0) return false;
  // The word alone is no code, and the letters and digits of the two words joined are at
  // least those their shapes count: past eight, as after a capital label before a long
  // number ("DNI 12345678Z"), the join and every longer one are too long, and the gap
  // between them is not read.
  const auto alfanumericos_al_menos = [](const FormaDePalabra& h) -> size_t {
    if ((h.rasgos & kRasgoGuion) == 0) return h.largo;
    return size_t{h.cifras} + ((h.rasgos & kRasgoLetra) != 0 ? 1 : 0);
  };
  if (alfanumericos_al_menos(f) + alfanumericos_al_menos(g) > 8) return false;
  return espacio_o_guion_tras(p, i);
}

// The last word of the short code that starts at word i, if one does; `formas` are the
// run's shapes, or null when it has none.
std::optional<size_t> leer_codigo_corto(const PasadaDeLasReglas& p, size_t i, const FormaDePalabra* formas,
                                        SiguienteConLetra& letras) {
  // A code holds a letter and a digit, and they can only come from the three words joined,
  // of which none after the first holds a small letter, and none after a first that does:
  // a run of numbers, or of numbers between words, is turned away on their shapes, without
  // reading a byte.
  if (!puede_abrir_codigo_corto(p, i, formas, letras)) return std::nullopt;
  if (formas != nullptr) {
    // A first word with a small letter holds a digit too, or it opens no code: it is read
    // alone.
    const uint16_t primera = formas[i].rasgos;
    bool letra = (primera & kRasgoLetra) != 0, cifra = (primera & kRasgoCifra) != 0;
    for (size_t k = i + 1; (!letra || !cifra) && k < p.palabras.size() && k < i + 3; ++k) {
      const uint16_t r = formas[k].rasgos;
      if ((r & kRasgoMinuscula) != 0) break;
      letra = letra || (r & kRasgoMayuscula) != 0;
      cifra = cifra || (r & kRasgoCifra) != 0;
    }
    if (!letra || !cifra) return std::nullopt;
  }
  // The last word of the longest valid candidate so far: its characters are gathered only
  // where the code is kept and its kind asks for them.
  std::optional<size_t> ultima_valida;
  const auto mejor = [&] { return ultima_valida; };
  // What the candidate (words i to k, joined) holds so far, counted word by word as it
  // grows: a candidate is joined and read whole only when these let it be valid. A word of
  // ASCII letters and digits alone is counted off its shape, every byte one of them.
  size_t alfanumericos = 0;
  bool letra = false, cifra = false, minuscula = false;
  for (size_t k = i; k < p.palabras.size() && k < i + 3; ++k) {
    if (k > i && !espacio_o_guion_tras(p, k - 1)) break;
    bool ajeno = false;  // a character of no code
    if (formas != nullptr &&
        (formas[k].rasgos & kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoMayuscula | kRasgoMinuscula)) == 0) {
      const FormaDePalabra f = formas[k];
      alfanumericos += f.largo;
      letra |= (f.rasgos & kRasgoLetra) != 0;
      cifra |= (f.rasgos & kRasgoCifra) != 0;
      minuscula |= (f.rasgos & kRasgoMinuscula) != 0;
    } else {
      for (const char c : palabra(p, k)) {
        if (es_alfanumerico_ascii(c)) {
          ++alfanumericos;
          letra |= es_letra_ascii(c);
          cifra |= es_cifra_ascii(c);
          minuscula |= es_minuscula_ascii(c);
        } else if (c != '-') {
          ajeno = true;
        }
      }
    }
    if (k > i && minuscula) break;
    if (!ajeno && alfanumericos >= 5 && alfanumericos <= 8 && letra && cifra && letras_no_solo_de_horas(p, i, k))
      ultima_valida = k;
    // A longer candidate keeps every character of this one: past eight letters and digits,
    // or with a character of no code, none of them can be valid.
    if (ajeno) return mejor();
    if (alfanumericos > 8) break;
  }
  return mejor();
}

bool es_matricula_britanica(std::string_view c) noexcept {
  return c.size() == 7 && todos_los_bytes(c.substr(0, 2), es_mayuscula_ascii) &&
         todos_los_bytes(c.substr(2, 2), es_cifra_ascii) && todos_los_bytes(c.substr(4), es_mayuscula_ascii);
}

// ---- The second walk ----

// Whether a word is labelled by the word before it (`palabra_anterior_es_etiqueta_au`), read
// once for the run: the reference, the grouped number and the two code rules all ask it of
// the same word.
class EtiquetasAnteriores {
 public:
  explicit EtiquetasAnteriores(const PasadaDeLasReglas& p)
      : p_(p),
        leidas_(p.palabras.size(), 0),
        por_palabra_(p.catalogo, p.numeracion_hecha()),
        claves_por_numero_(p.numeracion_hecha()) {}

  bool de(size_t k) {
    if (k >= leidas_.size())
      return palabra_anterior_es_etiqueta(p_.texto, p_.palabras, k, p_.catalogo, &por_palabra_, true);
    uint8_t& l = leidas_[k];
    if (l == 0) l = palabra_anterior_es_etiqueta(p_.texto, p_.palabras, k, p_.catalogo, &por_palabra_, true) ? 2 : 1;
    return l == 2;
  }
  // `es_referencia_con_etiqueta_au` with the label read once. A glued label is two to six
  // capitals: the shape turns away any other word before it is read.
  bool referencia(size_t k) {
    if (k < p_.formas.size() && p_.formas.size() == p_.palabras.size()) {
      const FormaDePalabra f = p_.formas[k];
      if ((f.rasgos & kRasgosDeLosBytes) != kRasgoMayuscula || f.largo < 2 || f.largo > 6) return de(k);
    }
    return etiqueta_pegada_au(p_.texto, p_.palabras, k) || de(k);
  }

  // `hay_palabra_de_referencia_antes` and `hay_palabra_con_no_antes` of word k. Their walk
  // back asks of each word before, up to three, whether it is a keyword, and goes on past it
  // only when it is a filler word: both answers depend on the word alone and are kept by it.
  bool palabra_de_referencia_antes(size_t k) {
    const CatalogoDeReglas& c = p_.catalogo;
    return clave_antes(k, de_referencia_, kReferenciaLeida,
                       [&](std::string_view w) { return es_palabra_de_referencia(w, c); });
  }
  bool palabra_con_no_antes(size_t k) {
    const CatalogoDeReglas& c = p_.catalogo;
    return clave_antes(k, con_no_, kConNoLeida, [&](std::string_view w) { return es_palabra_con_no(w, c); });
  }

 private:
  // The answer kept for a keyword as `clave_tras_rellenos` hands it, in its sixteen bytes.
  template <typename Preguntar>
  static bool guardada(RespuestasPorClave& respuestas, std::string_view clave, Preguntar&& preguntar) {
    uint64_t a, b;
    RespuestasPorClave::en_dos(clave.data(), a, b);
    return respuestas.de(a, b, preguntar);
  }

  // The walk back from word k, with the answers of both tests kept. It opens on the word
  // before, which it takes only as ASCII letters with a full stop at most: a word with any
  // other byte, as its shape says, ends it unread.
  template <typename EsClave>
  bool clave_antes(size_t k, RespuestasPorClave& claves, uint8_t leida, EsClave&& es_clave) {
    if (k == 0 || k > p_.palabras.size()) return false;
    if (p_.formas.size() == p_.palabras.size()) {
      const FormaDePalabra f = p_.formas[k - 1];
      if (f.largo == p_.palabras[k - 1].fin - p_.palabras[k - 1].inicio &&
          (f.rasgos & kRasgosDeLosBytes & ~(kRasgoLetra | kRasgoPunto)) != 0)
        return false;
    }
    return clave_antes_leida(k, claves, leida, es_clave);
  }

  // The walk of `clave_antes` past the word before's shape, out of line: most words with a
  // digit leave on that shape, and the walk's rule keeps its loop small.
  template <typename EsClave>
  [[gnu::noinline]] bool clave_antes_leida(size_t k, RespuestasPorClave& claves, uint8_t leida, EsClave& es_clave) {
    const auto clave = [&](std::string_view w) { return guardada(claves, w, [&] { return es_clave(w); }); };
    const auto relleno = [&](std::string_view w) {
      return guardada(rellenos_, w, [&] { return es_relleno_ante_referencia(w); });
    };
    if (!claves_por_numero_.hay()) return clave_tras_rellenos(p_.texto, p_.palabras, k, clave, relleno);
    // The same walk with what each word gives it kept by the word's number: whether it is a
    // keyword of the walk's shape at all, and each test's answer, each read at its first ask.
    for (size_t j = k - 1, paso = 0;; --j, ++paso) {
      uint8_t& l = claves_por_numero_.de(j);
      char letras[16];
      const auto leer = [&](uint8_t bit, auto&& prueba) {
        if ((l & bit) == 0) {
          const std::string_view w = clave_de_la_palabra(j, letras);
          l = static_cast<uint8_t>(l | bit | (prueba(w) ? bit << 1 : 0));
        }
        return (l & (bit << 1)) != 0;
      };
      if ((l & kFormaLeida) == 0) {
        l |= kFormaLeida;
        if (clave_de_la_palabra(j, letras).empty()) l |= kSinForma;
      }
      if ((l & kSinForma) != 0) return false;
      if (leer(leida, clave)) return true;
      if (paso == 2 || j == 0 || !leer(kRellenoLeido, relleno)) return false;
    }
  }

  // The keyword `clave_tras_rellenos` reads off word j, in `letras`.
  std::string_view clave_de_la_palabra(size_t j, char (&letras)[16]) const noexcept {
    return clave_de_la_ficha(p_.texto, p_.palabras[j], letras);
  }

  // The bits kept for each word number: its keyword shape read, and no keyword there; then
  // each test read, and its answer in the bit above.
  static constexpr uint8_t kFormaLeida = 0x01, kSinForma = 0x02, kReferenciaLeida = 0x04, kConNoLeida = 0x10,
                           kRellenoLeido = 0x40;

  const PasadaDeLasReglas& p_;
  std::vector<uint8_t> leidas_;
  MemoriaDeEtiquetas por_palabra_;
  RespuestasPorClave de_referencia_, con_no_, rellenos_;
  // The keyword bits of each of the run's word numbers, when a stage made them.
  BytesPorNumero claves_por_numero_;
};

// The phrase answers of a walk over the words, kept by the bytes of the window before the
// place asked: each depends on those bytes alone, and a text that repeats its lines asks
// them of the same bytes again and again.
enum : uint32_t { kTrasEtiquetaDeReferencia, kTrasEtiquetaDeNumero, kTrasFraseDeNumero, kTrasFraseDeCodigo,
                  kTrasFraseDeConfianza, kTrasPermiso, kTrasTarjetaDePermiso, kTrasCrn, kTrasTitulo, kTrasPlano,
                  kTrasNombreDeNumero, kTrasEtiquetaYReferenciasInglesas, kTrasContextoDeReferencia, kTrasPalabraConNumero };

// The tables that name a checked number, in the order they are asked: ABN, ACN, TFN,
// Medicare, BSB. The first with a phrase in the window before `inicio`, as
// `frase_de_tabla_antes` finds it; 5 for none.
size_t primera_tabla_de_numero(std::string_view texto, size_t inicio, const CatalogoDeReglas& c) {
  const TablaDeFrases* const tablas[5] = {&c.frases_de_abn, &c.frases_de_acn, &c.frases_de_tfn, &c.frases_de_medicare,
                                          &c.frases_de_bsb};
  for (size_t k = 0; k < 5; ++k)
    if (frase_de_tabla_antes(texto, inicio, *tablas[k])) return k;
  return 5;
}
class FrasesGuardadas {
 public:
  explicit FrasesGuardadas(const PasadaDeLasReglas& p) noexcept : p_(p), respuestas_(p) {}
  FrasesGuardadas(const FrasesGuardadas&) = delete;
  FrasesGuardadas& operator=(const FrasesGuardadas&) = delete;

  // `confirmar_contexto_de_referencia`, the folded lines kept from one code to the next and
  // its two phrase answers kept by the window before the code, as the other questions here.
  bool contexto_de_referencia(size_t posicion) {
    return confirmar_contexto_de_referencia(p_, posicion, contexto_, [&](size_t cual, const TablaDeFrases& tabla) {
      return antes(posicion, cual == 0 ? kTrasContextoDeReferencia : kTrasPalabraConNumero, tabla);
    });
  }
  // `hay_frase_antes` over one table.
  bool antes(size_t posicion, uint32_t pregunta, const TablaDeFrases& tabla) noexcept {
    return respuestas_.responder(p_.texto, posicion, pregunta, false,
                                 [&] { return uint64_t{hay_frase_antes(p_, posicion, tabla)}; }) != 0;
  }
  // `frase_de_tabla_antes` over one table.
  bool en_la_ventana(size_t posicion, uint32_t pregunta, const TablaDeFrases& tabla) noexcept {
    return respuestas_.responder(p_.texto, posicion, pregunta, true,
                                 [&] { return uint64_t{frase_de_tabla_antes(p_.texto, posicion, tabla)}; }) != 0;
  }
  // `primera_tabla_de_numero`: the five tables are asked of one window once.
  size_t tabla_de_numero(size_t posicion) noexcept {
    return static_cast<size_t>(respuestas_.responder(p_.texto, posicion, kTrasNombreDeNumero, true, [&] {
      return uint64_t{primera_tabla_de_numero(p_.texto, posicion, p_.catalogo)};
    }));
  }
  // The first of the tables the walk finds a phrase of, as `recordar_primera_tabla` learns it.
  std::optional<size_t> primera(size_t posicion, uint32_t pregunta, std::span<const TablaDeFrases* const> tablas) noexcept {
    const uint64_t r = respuestas_.responder(p_.texto, posicion, pregunta, false, [&] {
      std::optional<size_t> clase;
      recorrer_frases_del_texto(p_, posicion, tablas, clase, recordar_primera_tabla);
      return clase ? uint64_t{*clase} + 1 : uint64_t{0};
    });
    return r == 0 ? std::nullopt : std::optional<size_t>(r - 1);
  }
  // `primera` over the five label tables, with the British and United States reference
  // tables and the driver licence table riding along: the walk goes on past the first label
  // table it finds until it has found one of each of the four kinds or tried every run, so
  // each answer is the one a walk of its own gives. Bits 0-3: the first label table found
  // plus one, 0 for none; bits 4 and 5: whether the two reference tables have a phrase
  // there; bit 6, the licence table (`antes` over it). The walks read the tables that may
  // take a place's last token from the list's index, made at the first.
  uint64_t etiqueta_y_referencias_inglesas(size_t posicion) noexcept {
    // A walk kept by the first walk over the words is read back in order.
    while (leida_ < guardadas_.size() && guardadas_[leida_].posicion < posicion) ++leida_;
    if (leida_ < guardadas_.size() && guardadas_[leida_].posicion == posicion) return guardadas_[leida_].respuesta;
    return caminar_etiqueta_y_referencias(posicion);
  }
  // The same answer asked by the first walk over the words, before the second walk asks it
  // at the same place: kept for it in the order of the places, as the windows between the
  // two asks are more than the window store keeps. REQUIRES: places asked in ascending
  // order, all before the second walk asks any.
  uint64_t etiqueta_y_referencias_inglesas_para_luego(size_t posicion) {
    const uint64_t r = caminar_etiqueta_y_referencias(posicion);
    guardadas_.push_back({posicion, r});
    return r;
  }

 private:
  uint64_t caminar_etiqueta_y_referencias(size_t posicion) noexcept {
    if (!con_inglesas_) {
      std::array<const TablaDeFrases*, 5> t;
      const TablaDeFrases* const* e = etiquetas(p_.catalogo, t);
      lista_con_inglesas_ = {e[0], e[1], e[2], e[3], e[4], &p_.catalogo.frases_de_referencia_gb,
                             &p_.catalogo.frases_de_referencia_eeuu, &p_.catalogo.frases_de_permiso_de_conducir_au};
      con_inglesas_.emplace(lista_con_inglesas_);
    }
    const TablasPorUltima& indice = *con_inglesas_;
    return respuestas_.responder(p_.texto, posicion, kTrasEtiquetaYReferenciasInglesas, false, [&] {
      struct Halladas {
        size_t otras;  // the place of the first of the last three
        uint8_t primera = 0, tres = 0;
      } h{indice.tablas().size() - 3};
      recorrer_frases_del_texto(p_, posicion, indice, h, +[](Halladas& h, size_t tabla) {
        if (tabla < h.otras) {
          if (h.primera == 0) h.primera = static_cast<uint8_t>(tabla + 1);
        } else {
          h.tres = static_cast<uint8_t>(h.tres | (1u << (tabla - h.otras)));
        }
        return h.primera != 0 && h.tres == 7;
      });
      return uint64_t{h.primera} | uint64_t{h.tres} << 4;
    });
  }

  const PasadaDeLasReglas& p_;
  RespuestasPorVentana respuestas_;
  MemoriaDelContextoDeReferencia contexto_;
  // The index holds a view of the list beside it.
  std::array<const TablaDeFrases*, 8> lista_con_inglesas_{};
  std::optional<TablasPorUltima> con_inglesas_;
  struct Guardada {
    size_t posicion;
    uint64_t respuesta;
  };
  std::vector<Guardada> guardadas_;
  size_t leida_ = 0;
};

// `comprobar_numero_au`, the table that names the number asked of `tabla_antes()` (as
// `primera_tabla_de_numero` answers) only once the digits pass a check.
template <typename TablaAntes>
bool comprobar_numero_au_con(std::string_view texto, size_t inicio, size_t fin, TablaAntes&& tabla_antes) {
  if (inicio >= fin || fin > texto.size()) return false;
  // No number checked here has more than eleven digits: a longer run fails every check
  // whatever its label, and the digits are kept on the stack.
  constexpr size_t kMaximoDeCifras = 11;
  uint8_t cifras[kMaximoDeCifras];
  size_t cuantas = 0;
  for (const char ch : texto.substr(inicio, fin - inicio)) {
    if (es_cifra_ascii(ch)) {
      if (cuantas == kMaximoDeCifras) return false;
      cifras[cuantas++] = static_cast<uint8_t>(ch - '0');
    } else if (ch != ' ' && ch != '-' && ch != '\t' && ch != '\n' && ch != '\r') {
      return false;
    }
  }
  if (cuantas == 0) return false;
  const std::span<const uint8_t> d(cifras, cuantas);
  // Every answer below is one of the checks, or six digits after a BSB label: digits that
  // pass none of them fail whatever the labels before them, which are then not looked for.
  const bool abn = abn_valido(d), acn = acn_valido(d), tfn = tfn_valido(d), medicare = medicare_valido(d);
  if (!abn && !acn && !tfn && !medicare && d.size() != 6) return false;
  switch (tabla_antes()) {
    case 0: return abn;
    case 1: return acn;
    case 2: return tfn;
    case 3: return medicare;
    // A BSB carries no check digit: six digits after its label are enough.
    case 4: return d.size() == 6;
    default: return abn || acn || tfn || medicare;
  }
}

// `comprobar_numero_au` for a word walk, the naming tables' answer kept by the window.
bool comprobar_numero_au_guardado(PasadaDeLasReglas& p, size_t inicio, size_t fin, FrasesGuardadas& frases) {
  return comprobar_numero_au_con(p.texto, inicio, fin, [&] { return frases.tabla_de_numero(inicio); });
}

// Volume and folio: "Vol 123 Fol 45".
bool volumen_y_folio(PasadaDeLasReglas& p, size_t i, FrasesGuardadas& frases) {
  if (i + 3 >= p.palabras.size()) return false;
  const std::string_view v = palabra(p, i);
  if ((v.size() != 3 && v.size() != 6) || !son_letras_ascii_de_largo(v, 3, 6) || (v[0] != 'v' && v[0] != 'V')) return false;
  const std::string_view f = palabra(p, i + 2);
  if ((f.size() != 3 && f.size() != 5) || !son_letras_ascii_de_largo(f, 3, 5) || (f[0] != 'f' && f[0] != 'F')) return false;
  if (!pasada::cifras_de_largo(p, i + 1, 1, 6) || !pasada::cifras_de_largo(p, i + 3, 1, 6))
    return false;
  if (!frases.antes(p.palabras[i].inicio, kTrasTitulo, p.catalogo.etiquetas_de_titulo_de_propiedad_au)) return false;
  anadir_tramo_entre_tokens(p.palabras, i, i + 3, categoria::kAuRegistroPropiedad, 1, p.tramos);
  return true;
}

// Whether a word of this shape may be the word that introduces a plan number, as
// `palabra_que_introduce` reads it: ASCII letters and full stops alone, and four or six
// bytes where it has no full stop.
constexpr bool forma_que_introduce(const FormaDePalabra& f) noexcept {
  return (f.rasgos & kRasgosDeLosBytes & ~(kRasgoLetra | kRasgoPunto)) == 0 &&
         ((f.rasgos & kRasgoPunto) != 0 || f.largo == 4 || f.largo == 6);
}

// Whether word k is the word that introduces a plan number: four or six ASCII letters,
// full stops after them aside, the last an "e" or an "n".
bool palabra_que_introduce(const PasadaDeLasReglas& p, size_t k) noexcept {
  const std::string_view w = sin_puntos_finales(palabra(p, k));
  if ((w.size() != 4 && w.size() != 6) || !son_letras_ascii_de_largo(w, 4, 6)) return false;
  const char ultima = a_minuscula_ascii(w.back());
  return ultima == 'e' || ultima == 'n';
}

// "Plan No. 12345", "Lot 7": a number after the word that introduces it. REQUIRES: word i,
// not the first, is one to six ASCII digits, and the word before holds no digit when the run
// has the shapes: it is either an abbreviation or the introducing word, letters both, and a
// word with a digit, as in a run of digit groups, is neither.
void numero_tras_palabra(PasadaDeLasReglas& p, size_t i, FrasesGuardadas& frases) {
  // The introducing word is one of the three words before, the first that is no
  // abbreviation: where none of them may introduce, as before most groups of digits, no
  // abbreviation is folded or looked up.
  if (p.formas.size() == p.palabras.size()) {
    bool alguna_introduce = false;
    for (size_t k = i; k > 0 && k + 3 > i && !alguna_introduce; --k)
      alguna_introduce = forma_que_introduce(p.formas[k - 1]) && palabra_que_introduce(p, k - 1);
    if (!alguna_introduce) return;
  }
  size_t j = i - 1;
  for (size_t pasadas = 0;; ++pasadas) {
    const std::string_view w = sin_puntos_finales(palabra(p, j));
    char plegada[6];
    const bool letras = son_letras_ascii_de_largo(w, 1, 6);
    if (letras)
      for (size_t k = 0; k < w.size(); ++k) plegada[k] = a_minuscula_ascii(w[k]);
    const bool abreviatura =
        letras && buscar_en_lista_velada(datos::abreviaturas_au, std::string_view(plegada, w.size()));
    if (!abreviatura || pasadas == 2) break;
    if (j == 0) return;
    --j;
  }
  if (!palabra_que_introduce(p, j)) return;
  if (!frases.antes(p.palabras[i].inicio, kTrasPlano, p.catalogo.frases_de_numero_de_plano_au)) return;
  anadir_tramo_entre_tokens(p.palabras, i, i, categoria::kAuPlanNumber, 1, p.tramos);
}

// "TRN:EGO1234567": a short capital label glued on with a colon starts the span.
size_t inicio_con_etiqueta_pegada(std::string_view texto, size_t inicio) noexcept {
  if (inicio == 0 || texto[inicio - 1] != ':') return inicio;
  size_t k = inicio - 1;
  while (k > 0 && es_mayuscula_ascii(texto[k - 1])) --k;
  const size_t letras = inicio - 1 - k;
  if (letras < 2 || letras > 6) return inicio;
  if (k > 0) {
    const char antes = texto[k - 1];
    if (antes != '\t' && antes != '\n' && antes != '\f' && antes != '\r' && antes != ' ') return inicio;
  }
  return k;
}

// Whether the walk before word i, a reference code whose span starts at `inicio`, takes the
// British and United States reference tables along: where it starts at the word, those
// stages walk from there too, unless their answers are kept already.
bool con_las_referencias_inglesas(const PasadaDeLasReglas& p, size_t i, size_t inicio) {
  return inicio == p.palabras[i].inicio && (p.mascara_de_paquetes & (kPaqueteBritanico | kPaqueteEstadounidense)) != 0 &&
         !frases_de_referencia_leidas(p, i);
}

// Whether the reference rule walks from word i's start over the label tables, the British
// and United States ones with them, before it asks the label: where the British stage walks
// from there too and has not yet.
bool caminada_antes_de_la_etiqueta(const PasadaDeLasReglas& p, size_t i, size_t inicio) {
  return (p.mascara_de_paquetes & kPaqueteBritanico) != 0 && con_las_referencias_inglesas(p, i, inicio);
}

// The first of the five label tables with a phrase before `inicio`, where word i, a
// reference code, starts or its glued label does. The British and United States stages
// after this one walk from the same word's start over their reference tables: with
// `con_las_inglesas` (`con_las_referencias_inglesas`) those ride along, and the walk is not
// made again there. Out of line, as most words leave before it.
[[gnu::noinline]] std::optional<size_t> tabla_de_la_referencia(PasadaDeLasReglas& p, size_t i, size_t inicio,
                                                               FrasesGuardadas& frases, bool con_las_inglesas) {
  if (con_las_inglesas) {
    const uint64_t r = frases.etiqueta_y_referencias_inglesas(inicio);
    guardar_frases_de_referencia_antes(p, i, ((r >> 4) & 1) != 0, ((r >> 5) & 1) != 0);
    if ((r & 15) == 0) return std::nullopt;
    return (r & 15) - 1;
  }
  // The walk that takes the English tables along lists the label tables from its own index:
  // only this one is handed their list.
  std::array<const TablaDeFrases*, 5> t;
  const TablaDeFrases* const* tablas = etiquetas(p.catalogo, t);
  return frases.primera(inicio, kTrasEtiquetaDeReferencia, std::span<const TablaDeFrases* const>(tablas, 5));
}

// REQUIRES: `pasada::puede_ser_codigo_de_referencia(p, i)`, which the walk asks before it
// enters the rule.
void referencia_rotulada(PasadaDeLasReglas& p, size_t i, EtiquetasAnteriores& anteriores, FrasesGuardadas& frases) {
  const std::string_view w = palabra(p, i);
  if (w.size() < 3 || w.size() > 25) return;
  const size_t inicio = inicio_con_etiqueta_pegada(p.texto, p.palabras[i].inicio);
  const size_t indice = i > 0 && p.palabras[i - 1].inicio == inicio ? i - 1 : i;
  if (!parece_codigo_de_referencia(p, i)) return;
  // The British stage walks from the start of every word of a reference code's shape over
  // its reference tables, which the walk for the label tables takes along and keeps for it:
  // there the walk costs nothing the run would not pay later, and is asked before the
  // label, which most such words lack ("DNI 12345678Z").
  const bool con_las_inglesas = con_las_referencias_inglesas(p, i, inicio);
  const bool caminada_de_todos_modos = con_las_inglesas && (p.mascara_de_paquetes & kPaqueteBritanico) != 0;
  std::optional<size_t> clase;
  if (caminada_de_todos_modos && !(clase = tabla_de_la_referencia(p, i, inicio, frases, true))) return;
  if (!anteriores.referencia(indice) && !(indice > 0 && anteriores.palabra_de_referencia_antes(indice))) return;
  if (!caminada_de_todos_modos && !(clase = tabla_de_la_referencia(p, i, inicio, frases, con_las_inglesas))) return;
  uint8_t categoria = 0;
  switch (*clase) {
    case 0:
      categoria = categoria::kAuReference;
      break;
    case 1:
      categoria = categoria::kAuRegistroPropiedad;
      break;
    case 2:
      if (w.size() < 10 && es_letra_ascii(w[0]) && todos_los_bytes(w, es_alfanumerico_ascii)) categoria = categoria::kAuPasaporte;
      break;
    case 3:
      if (w.size() == 10 && w.starts_with("AC") && todos_los_bytes(w.substr(2), es_cifra_ascii))
        categoria = categoria::kAuImmiRef;
      break;
    default:
      if (comprobar_numero_au_guardado(p, p.palabras[i].inicio, p.palabras[i].fin, frases) &&
          hay_frase_de_contexto_cerca(p.texto, p.palabras[i].inicio, p.palabras[i].fin, p.catalogo))
        categoria = categoria::kAuCheckedNumber;
      break;
  }
  if (categoria != 0) empujar(p, inicio, p.palabras[i].fin, categoria, 1);
}

// What the walks over groups of digits ask of a word, read once for the run: a word is
// asked again by every walk that starts up to a dozen digits before it.
class GruposDeCifras {
 public:
  explicit GruposDeCifras(const PasadaDeLasReglas& p) : p_(p), leidas_(p.palabras.size(), 0) {}

  // The word's length when it is ASCII digits alone, of one to six bytes; else 0.
  size_t cifras(size_t k) {
    uint8_t& l = leidas_[k];
    if ((l & kCifrasLeidas) == 0) {
      l |= kCifrasLeidas;
      if (pasada::cifras_de_largo(p_, k, 1, 6)) l |= static_cast<uint8_t>(palabra(p_, k).size());
    }
    return l & kLargo;
  }
  // The last walk over digit groups: from its first group to its last, and the digits it
  // gathered; none yet while `hasta` is 0.
  struct Recorrido {
    size_t desde = 0;
    size_t hasta = 0;
    size_t cifras = 0;
  };
  Recorrido ultimo_recorrido() const noexcept { return recorrido_; }
  void recorrido_hecho(Recorrido r) noexcept { recorrido_ = r; }

  // The last group, up to word `tope`, of the chain from word k, a group of one to four
  // digits: the groups of one to four digits after it, each one space of any width after
  // the one before. A rule that wants a few groups asks no further than one past them, so
  // a long run of groups is not walked to its end from each of its first groups.
  size_t fin_de_los_grupos_cortos(size_t k, size_t tope) {
    size_t fin = k;
    while (fin < tope && fin + 1 < leidas_.size() && espacio_tras(fin) && cifras(fin + 1) != 0 && cifras(fin + 1) <= 4)
      ++fin;
    return fin;
  }
  // Whether one space of any width stands between word k and word k + 1.
  bool espacio_tras(size_t k) {
    uint8_t& l = leidas_[k];
    if ((l & kEspacioLeido) == 0) {
      l |= kEspacioLeido;
      if (placas::espacio_tras(p_, k)) l |= kEspacioTras;
    }
    return (l & kEspacioTras) != 0;
  }

 private:
  static constexpr uint8_t kLargo = 0x07, kEspacioTras = 0x08, kCifrasLeidas = 0x40, kEspacioLeido = 0x80;

  const PasadaDeLasReglas& p_;
  std::vector<uint8_t> leidas_;
  Recorrido recorrido_;
};

// "ABN 51 824 753 556", "Medicare\n2123 45670 1": a checked number written in groups.
void numero_en_grupos(PasadaDeLasReglas& p, size_t i, GruposDeCifras& grupos, EtiquetasAnteriores& anteriores,
                      FrasesGuardadas& frases) {
  const std::string_view w = palabra(p, i);
  if (w.size() > 6) return;
  // The shape, when the run made it, says without the bytes whether the word is capitals alone.
  const bool con_prefijo =
      !w.empty() && w.size() < 6 &&
      (p.formas.size() == p.palabras.size() ? (p.formas[i].rasgos & kRasgosDeLosBytes) == kRasgoMayuscula
                                            : todos_los_bytes(w, es_mayuscula_ascii));
  size_t g = i;
  bool prefijo_en_la_linea_anterior = false;
  if (con_prefijo) {
    if (i + 1 >= p.palabras.size()) return;
    g = i + 1;
    const std::string_view h = hueco_tras_la_palabra(p.texto, p.palabras, i);
    if (!es_un_espacio_de_cualquier_ancho(h)) {
      size_t saltos = 0;
      for (char c : h) {
        if (c == '\n') ++saltos;
        else if (c != ' ' && c != '\t' && c != '\r') return;
      }
      if (saltos != 1) return;
      prefijo_en_la_linea_anterior = true;
    }
  }
  if (!pasada::cifras_de_largo(p, g, 1, 6)) return;
  // A group alone is no number without a prefix, which the next word's shape says; the
  // label, read once for the word and asked by the other rules too, turns away most other
  // groups before their chain is walked.
  if (!con_prefijo && p.formas.size() == p.palabras.size() &&
      (g + 1 == p.palabras.size() || (p.formas[g + 1].rasgos & kRasgosDeLosBytes) != kRasgoCifra))
    return;
  // A capital prefix asks the label before no other rule does, and its group is most
  // often too short for a number ("NSW 2000", "KG 01234"): there the groups, read once
  // for the run, are counted before the label is asked. A group without a prefix has its
  // label asked by the split code's rule too, and asks it first.
  if (!con_prefijo && !anteriores.referencia(i)) return;
  // Past twelve digits the number is too long whatever follows: the walk stops there, so a
  // long run of digit groups is read once and not once per group. A walk from the group
  // after the last walk's start goes through the words that walk joined (fewer digits
  // cannot stop it sooner) and goes on from where that one stopped.
  size_t ultima = g;
  size_t cuantas = palabra(p, g).size();
  if (const GruposDeCifras::Recorrido r = grupos.ultimo_recorrido(); r.hasta != 0 && r.desde <= g && g <= r.hasta) {
    ultima = r.hasta;
    cuantas = r.cifras;
    for (size_t k = r.desde; k < g; ++k) cuantas -= grupos.cifras(k);
  }
  while (cuantas <= 12 && ultima + 1 < p.palabras.size() && grupos.espacio_tras(ultima) &&
         grupos.cifras(ultima + 1) != 0) {
    ++ultima;
    cuantas += grupos.cifras(ultima);
  }
  grupos.recorrido_hecho({g, ultima, cuantas});
  if (cuantas < 6 || cuantas > 12 || (!con_prefijo && ultima == g)) return;
  if (con_prefijo && !anteriores.referencia(i)) return;
  if (!frases.antes(p.palabras[i].inicio, kTrasEtiquetaDeNumero, p.catalogo.etiquetas_de_numero_comprobado_au)) return;
  // The prefix is letters and never part of the check.
  if (!comprobar_numero_au_guardado(p, p.palabras[g].inicio, p.palabras[ultima].fin, frases) ||
      !hay_frase_de_contexto_cerca(p.texto, p.palabras[g].inicio, p.palabras[ultima].fin, p.catalogo))
    return;
  if (prefijo_en_la_linea_anterior) {
    anadir_tramo_entre_tokens(p.palabras, g, ultima, categoria::kAuCheckedNumber, 1, p.tramos);
    anadir_tramo_entre_tokens(p.palabras, i, i, categoria::kAuCheckedNumber, 1, p.tramos);
  } else {
    anadir_tramo_entre_tokens(p.palabras, i, ultima, categoria::kAuCheckedNumber, 1, p.tramos);
  }
}

// Whether word i, by its shape, may open one of the rules of the second walk: it holds a
// digit, or it is the volume word of "Vol 123 Fol 45" (three or six letters from a "v"), or
// it is ASCII capitals alone of one to five bytes before a word of digits alone, the prefix
// of a grouped number.
bool sin_cifra_abre_algo(const PasadaDeLasReglas& p, size_t i) noexcept {
  const FormaDePalabra f = p.formas[i];
  if ((f.rasgos & kRasgoCifra) != 0) return true;
  const uint16_t bytes = f.rasgos & kRasgosDeLosBytes;
  if (bytes == kRasgoMayuscula && f.largo >= 1 && f.largo < 6 && i + 1 < p.formas.size() &&
      forma_solo_de_cifras(p.formas[i + 1]))
    return true;
  if ((bytes & ~kRasgoLetra) != 0 || (f.largo != 3 && f.largo != 6)) return false;
  const char v = p.texto[p.palabras[i].inicio];
  return v == 'v' || v == 'V';
}

void codigo_tras_etiqueta(PasadaDeLasReglas& p, size_t i, EtiquetasAnteriores& anteriores, FrasesGuardadas& frases) {
  const std::string_view w = palabra(p, i);
  if (w.size() < 5 || w.size() > 11) return;
  // Capitals and digits alone, four digits at least: the shape, when the run made it, says
  // so without the bytes.
  if (p.formas.size() == p.palabras.size()) {
    const FormaDePalabra f = p.formas[i];
    if ((f.rasgos & kRasgosDeLosBytes & ~(kRasgoMayuscula | kRasgoCifra)) != 0 || f.cifras < 4) return;
  } else {
    size_t cifras = 0;
    for (char c : w) {
      if (!es_mayuscula_ascii(c) && !es_cifra_ascii(c)) return;
      cifras += es_cifra_ascii(c) ? 1 : 0;
    }
    if (cifras < 4) return;
  }
  // A label and the number wording before the code, or a keyword with "No." confirmed by
  // reference wording in the lines above it.
  const bool rotulado =
      anteriores.de(i) && frases.en_la_ventana(p.palabras[i].inicio, kTrasFraseDeNumero, p.catalogo.frases_de_numero_au);
  if (!rotulado && !(i > 0 && anteriores.palabra_con_no_antes(i) &&
                     frases.contexto_de_referencia(p.palabras[i].inicio)))
    return;
  anadir_tramo_entre_tokens(p.palabras, i, i, categoria::kAuLabelledCode, 1, p.tramos);
}

void codigo_partido_tras_etiqueta(PasadaDeLasReglas& p, size_t i, GruposDeCifras& grupos,
                                  EtiquetasAnteriores& anteriores, FrasesGuardadas& frases) {
  if (i + 1 >= p.palabras.size() || !pasada::cifras_de_largo(p, i, 1, 4)) return;
  // A group alone is no code, which the next word's shape says; the label, read once for
  // the word and asked by the other rules too, turns away most other groups before their
  // chain is walked.
  if (p.formas.size() == p.palabras.size() && (p.formas[i + 1].rasgos & kRasgosDeLosBytes) != kRasgoCifra) return;
  if (!anteriores.de(i)) return;
  // The code takes every group of the chain from word i, two to four of them: a chain that
  // goes on past the third group after it holds one group too many.
  const size_t ultima = grupos.fin_de_los_grupos_cortos(i, i + 4);
  if (ultima == i || ultima > i + 3) return;
  size_t cuantas = 0;
  for (size_t k = i; k <= ultima; ++k) cuantas += grupos.cifras(k);
  if (cuantas < 6 || cuantas > 10) return;
  if (!frases.en_la_ventana(p.palabras[i].inicio, kTrasFraseDeNumero, p.catalogo.frases_de_numero_au)) return;
  anadir_tramo_entre_tokens(p.palabras, i, ultima, categoria::kAuLabelledCode, 1, p.tramos);
}

}  // namespace

bool abn_valido(std::span<const uint8_t> d) noexcept {
  static constexpr unsigned kPesos[11] = {10, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19};
  if (d.size() != 11 || d[0] == 0) return false;
  unsigned suma = 0;
  for (size_t k = 0; k < 11; ++k) suma += kPesos[k] * (k == 0 ? d[0] - 1u : d[k]);
  return suma % 89 == 0;
}

bool acn_valido(std::span<const uint8_t> d) noexcept {
  if (d.size() != 9) return false;
  unsigned suma = 0;
  for (size_t k = 0; k < 8; ++k) suma += static_cast<unsigned>(8 - k) * d[k];
  return (10 - suma % 10) % 10 == d[8];
}

bool tfn_valido(std::span<const uint8_t> d) noexcept {
  static constexpr unsigned kNueve[9] = {1, 4, 3, 7, 5, 8, 6, 9, 10};
  static constexpr unsigned kOcho[8] = {10, 7, 8, 4, 6, 3, 5, 1};
  if (d.size() != 9 && d.size() != 8) return false;
  const unsigned* pesos = d.size() == 9 ? kNueve : kOcho;
  unsigned suma = 0;
  for (size_t k = 0; k < d.size(); ++k) suma += pesos[k] * d[k];
  return suma % 11 == 0;
}

bool medicare_valido(std::span<const uint8_t> d) noexcept {
  static constexpr unsigned kPesos[8] = {1, 3, 7, 9, 1, 3, 7, 9};
  if ((d.size() != 10 && d.size() != 11) || d[0] < 2 || d[0] > 6) return false;
  unsigned suma = 0;
  for (size_t k = 0; k < 8; ++k) suma += kPesos[k] * d[k];
  return suma % 10 == d[8];
}

bool comprobar_numero_au(std::string_view texto, size_t inicio, size_t fin, const CatalogoDeReglas& c) {
  return comprobar_numero_au_con(texto, inicio, fin, [&] { return primera_tabla_de_numero(texto, inicio, c); });
}

bool palabra_anterior_es_etiqueta_au(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                     size_t indice, const CatalogoDeReglas& catalogo) {
  return palabra_anterior_es_etiqueta(texto, palabras, indice, catalogo, nullptr);
}

bool etiqueta_pegada_au(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t indice) noexcept {
  if (indice >= palabras.size()) return false;
  const std::string_view w = texto.substr(palabras[indice].inicio, palabras[indice].fin - palabras[indice].inicio);
  return w.size() >= 2 && w.size() <= 6 && todos_los_bytes(w, es_mayuscula_ascii) && palabras[indice].fin < texto.size() &&
         texto[palabras[indice].fin] == ':' && indice + 1 < palabras.size() &&
         palabras[indice + 1].inicio == palabras[indice].fin + 1;
}

bool es_referencia_con_etiqueta_au(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t indice,
                                   const CatalogoDeReglas& catalogo) {
  if (indice >= palabras.size()) return false;
  return etiqueta_pegada_au(texto, palabras, indice) || palabra_anterior_es_etiqueta_au(texto, palabras, indice, catalogo);
}

bool codigo_en_contexto_au(std::string_view texto, size_t inicio, const CatalogoDeReglas& catalogo) noexcept {
  return frase_de_tabla_antes(texto, inicio, catalogo.frases_de_numero_au);
}

bool prueba_de_codigo_au(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t primera,
                         size_t ultima) {
  if (primera > ultima || ultima >= palabras.size()) return true;
  // Only a code with one run of letters is tested, and no list entry is longer than four
  // letters: the run is kept lower-cased on the stack, and a longer one matches nothing.
  constexpr size_t kLetrasGuardadas = 4;
  char primer_tramo[kLetrasGuardadas];
  size_t largo_del_tramo = 0;
  size_t tramos = 0;
  size_t cuantas_cifras = 0;
  bool en_letras = false;
  for (size_t k = palabras[primera].inicio; k < palabras[ultima].fin; ++k) {
    const char c = texto[k];
    if (es_letra_ascii(c)) {
      if (!en_letras) ++tramos;
      if (tramos == 1) {
        if (largo_del_tramo < kLetrasGuardadas) primer_tramo[largo_del_tramo] = a_minuscula_ascii(c);
        ++largo_del_tramo;
      }
      en_letras = true;
    } else {
      en_letras = false;
      if (es_cifra_ascii(c)) ++cuantas_cifras;
    }
  }
  // The run of at most four letters is packed into one number, its length in the top
  // byte, and told apart by one switch over the packed entries: no entry is longer than
  // four letters, and no entry is in two of the lists.
  static constexpr auto empacar = [](std::string_view e) {
    uint64_t n = static_cast<uint64_t>(e.size()) << 32;
    for (size_t k = 0; k < e.size(); ++k) n |= static_cast<uint64_t>(static_cast<unsigned char>(e[k])) << (8 * k);
    return n;
  };
  enum class Lista { kNinguna, kEstado, kUnidad, kMes };
  const auto lista_de = [](uint64_t l) {
    switch (l) {
      case empacar("nsw"): case empacar("vic"): case empacar("qld"): case empacar("sa"):
      case empacar("wa"): case empacar("tas"): case empacar("nt"): case empacar("act"):
        return Lista::kEstado;
      case empacar("mg"): case empacar("kg"): case empacar("km"): case empacar("ml"): case empacar("cm"):
      case empacar("mm"): case empacar("gb"): case empacar("mb"): case empacar("kb"): case empacar("tb"):
      case empacar("kw"): case empacar("kwh"): case empacar("hz"): case empacar("mhz"): case empacar("ghz"):
      case empacar("mah"): case empacar("gsm"): case empacar("mp"): case empacar("px"):
        return Lista::kUnidad;
      case empacar("jan"): case empacar("feb"): case empacar("mar"): case empacar("apr"): case empacar("may"):
      case empacar("jun"): case empacar("jul"): case empacar("aug"): case empacar("sep"): case empacar("sept"):
      case empacar("oct"): case empacar("nov"): case empacar("dec"):
        return Lista::kMes;
      default:
        return Lista::kNinguna;
    }
  };
  if (tramos == 1 && largo_del_tramo <= kLetrasGuardadas) {
    switch (lista_de(empacar(std::string_view(primer_tramo, largo_del_tramo)))) {
      case Lista::kEstado: return cuantas_cifras == 4;
      case Lista::kUnidad: return es_cifra_ascii(texto[palabras[primera].inicio]);
      case Lista::kMes: return cuantas_cifras <= 6;
      case Lista::kNinguna: break;
    }
  }
  return false;
}

void buscar_codigos_australianos(PasadaDeLasReglas& p) {
  FrasesGuardadas frases(p);
  SiguienteConLetra letras(p);
  SiguienteConCifra cifras(p);
  const size_t n = p.palabras.size();
  const FormaDePalabra* const formas = p.formas.size() == n ? p.formas.data() : nullptr;
  // The first tests of `puede_abrir_codigo_corto`, on the shapes alone: a word opens no code
  // when it holds a character of no code, small letters and no digit, as most words of
  // prose do, or more than eight bytes and no hyphen; nor, short of a letter or a digit,
  // when the next word, which would have to join it, holds a small letter or a character of
  // no code, as after most numbers. Those are passed over without a call.
  const auto puede_abrir = [formas, n](size_t k) {
    constexpr uint16_t kAjenos = kRasgosDeLosBytes & ~(kRasgoMayuscula | kRasgoMinuscula | kRasgoCifra | kRasgoGuion);
    const FormaDePalabra f = formas[k];
    // Small letters without a digit first: the words of prose.
    if ((f.rasgos & (kRasgoMinuscula | kRasgoCifra)) == kRasgoMinuscula || (f.rasgos & kAjenos) != 0 ||
        (f.largo > 8 && (f.rasgos & kRasgoGuion) == 0))
      return false;
    if ((f.rasgos & kRasgoLetra) != 0 && (f.rasgos & kRasgoCifra) != 0) return true;
    return k + 1 < n && (formas[k + 1].rasgos & (kAjenos | kRasgoMinuscula)) == 0;
  };
  for (size_t i = 0; i < n; ++i) {
    if (formas != nullptr) {
      while (i < n && !puede_abrir(i)) ++i;
      if (i == n) break;
    }
    // A code holds a letter from its three words at most: in a run of words without one,
    // every word but the last two before the next letter opens none, and is passed over
    // at once.
    if (formas != nullptr && (formas[i].rasgos & kRasgoLetra) == 0) {
      const size_t con_letra = letras.desde(i);
      if (con_letra >= i + 3) {
        i = con_letra - 3;
        continue;
      }
    }
    // So does a digit: in a run of words of letters alone, as a list of names or of
    // capitals, the words but the last two before the next digit are passed over too.
    if (formas != nullptr && (formas[i].rasgos & kRasgoCifra) == 0) {
      const size_t con_cifra = cifras.desde(i);
      if (con_cifra >= i + 3) {
        i = con_cifra - 3;
        continue;
      }
    }
    const auto ultima = leer_codigo_corto(p, i, formas, letras);
    if (!ultima) continue;
    const size_t inicio = p.palabras[i].inicio;
    // The code phrase, kept by the window's bytes, is asked before the code's own test,
    // which reads its bytes again: most codes of a text stand after none.
    if (inicio > 0 && p.texto[inicio - 1] == '#') continue;
    if (!frases.en_la_ventana(inicio, kTrasFraseDeCodigo, p.catalogo.frases_de_codigo_au)) continue;
    if (prueba_de_codigo_au(p.texto, p.palabras, i, *ultima)) continue;
    const bool generico = frases.en_la_ventana(inicio, kTrasFraseDeConfianza, p.catalogo.frases_de_confianza_au) ||
                          ((p.mascara_de_paquetes & kBitBritanico) != 0 &&
                           es_matricula_britanica(CodigoCorto(p, i, *ultima).texto()));
    anadir_tramo_entre_tokens(p.palabras, i, *ultima, generico ? categoria::kIdentificador : categoria::kAuCode,
                              generico ? 1 : 2, p.tramos);
    i = *ultima;
  }
}

void buscar_identificadores_australianos(PasadaDeLasReglas& p) {
  if (p.palabras.empty()) return;
  const CatalogoDeReglas& c = p.catalogo;
  FrasesGuardadas frases(p);
  SiguienteConLetra letras(p);
  const bool con_formas = p.formas.size() == p.palabras.size();
  const size_t n = p.palabras.size();
  const FormaDePalabra* const formas = con_formas ? p.formas.data() : nullptr;
  // Both rules below want a word of ten or eleven bytes, or one of three to ten that opens
  // with a digit: the shape turns away most words, and the short groups of a run of
  // numbers, before the word is read.
  const auto puede_abrir = [](const FormaDePalabra& f) {
    return f.largo == 10 || f.largo == 11 || ((f.rasgos & kRasgoEmpiezaPorCifra) != 0 && f.largo >= 3 && f.largo <= 10);
  };
  // A word of other lengths than ten and eleven opens the number with a letter alone, whose
  // letter comes from the four words from it: before the fourth word ahead of the next word
  // with a letter, as in a run of digit groups, only words of those two lengths are looked at.
  const auto diez_u_once = [formas](size_t k) { return formas[k].largo == 10 || formas[k].largo == 11; };
  // The number's letter comes from one of the four words joined, right after nine digits:
  // the joiner keeps every letter and digit of the words it takes, so the first of them
  // with a letter, word m, must hold the digits the words from word k before it leave short
  // of nine.
  const auto nueve_cifras_hasta_la_letra = [formas](size_t k, size_t m) {
    size_t cifras = 0;
    for (size_t j = k; j < m; ++j) cifras += formas[j].cifras;
    return cifras <= 9 && cifras + formas[m].cifras >= 9;
  };
  for (size_t i = 0; i < n; ++i) {
    if (formas != nullptr) {
      while ((i = pasada::siguiente_forma(formas, i, n, puede_abrir)) < n && !diez_u_once(i)) {
        const size_t m = letras.desde(i);
        // Of those lengths only that number is left, whose letter and digits the shapes
        // tell: a word they turn away is not looked at.
        if (m != n && m < i + 4) {
          if (nueve_cifras_hasta_la_letra(i, m)) break;
          ++i;
          continue;
        }
        const size_t hasta = m == n ? n : m - 3;
        for (++i; i < hasta && !diez_u_once(i);) ++i;
      }
      if (i == n) break;
    }
    const std::string_view w = palabra(p, i);
    const size_t inicio = p.palabras[i].inicio;
    // Each shape is read from the joined pieces before the phrase walk, the dear part, is asked.
    // One word alone is joined: ten bytes give the same piece under either limit, so the
    // two rules on ten bytes share it.
    const bool con_cifra =
        (w.size() == 10 || w.size() == 11) && (formas != nullptr ? formas[i].cifras != 0 : algun_byte(w, es_cifra_ascii));
    const bool solo_letras_y_cifras =
        formas != nullptr && (formas[i].rasgos & kRasgosDeLosBytes & ~(kRasgoLetra | kRasgoCifra)) == 0;
    // A word of ten bytes with any other byte keeps nine letters and digits at most, too few
    // for either rule: it is not joined at all.
    if ((con_cifra || w.size() == 10) && (solo_letras_y_cifras || formas == nullptr || w.size() == 11)) {
      // A word of ASCII letters and digits alone, as its shape tells, is its own piece in
      // capitals: it fits either limit whole.
      // The joiner's record is made in its place, never copied, and only when it is asked.
      static_assert(std::is_trivially_destructible_v<PiezasDeCodigo>);
      alignas(PiezasDeCodigo) unsigned char sitio[sizeof(PiezasDeCodigo)];
      char propio[11];
      std::string_view k;
      if (solo_letras_y_cifras) {
        // Ten or eleven bytes, as the test above lets in.
        const size_t largo = w.size() == 10 ? size_t{10} : size_t{11};
        for (size_t j = 0; j < largo; ++j) propio[j] = a_mayuscula_ascii(w[j]);
        k = std::string_view(propio, largo);
      } else {
        const PiezasDeCodigo* const piezas =
            new (sitio) PiezasDeCodigo(unir_trozos_de_codigo(p.texto, p.palabras, i, 1, w.size() == 10 ? 10 : 11));
        k = piezas->texto(1);
      }
      // A licence number that the reference rule will walk from before its label, as it
      // walks from a reference code of its own shape at the word's start, reads the licence
      // table off that walk, made once for both.
      const auto permiso_antes = [&] {
        if (pasada::puede_ser_codigo_de_referencia(p, i) && inicio_con_etiqueta_pegada(p.texto, inicio) == inicio &&
            parece_codigo_de_referencia(p, i) && caminada_antes_de_la_etiqueta(p, i, inicio))
          return ((frases.etiqueta_y_referencias_inglesas_para_luego(inicio) >> 6) & 1) != 0;
        return frases.antes(inicio, kTrasPermiso, c.frases_de_permiso_de_conducir_au);
      };
      if (con_cifra && (k.size() == 10 || k.size() == 11) && todos_los_bytes(k.substr(0, 10), [](char ch) noexcept {
            return es_cifra_ascii(ch) || letra_de_codigo(ch);
          }) && permiso_antes()) {
        uint8_t confianza = 1;
        if (k.size() == 11 && es_cifra_ascii(k[10])) {
          const auto control = digito_de_control_alfanumerico(k.substr(0, 10));
          if (control && *control == k[10] - '0') confianza = 2;
        }
        anadir_tramo_entre_tokens(p.palabras, i, i, categoria::kAuPermisoConducir, confianza, p.tramos);
      }
      if (w.size() == 10 && k.size() == 10 && !todos_los_bytes(k, es_cifra_ascii) &&
          todos_los_bytes(k, [](char ch) noexcept { return (ch >= '2' && ch <= '9') || letra_de_codigo(ch); }) &&
          frases.antes(inicio, kTrasTarjetaDePermiso, c.frases_de_tarjeta_de_permiso_au))
        anadir_tramo_entre_tokens(p.palabras, i, i, categoria::kAuTarjetaPermiso, 1, p.tramos);
    }

    // Words that cannot give the number's letter after nine digits are not joined at all.
    const auto letra_en_las_cuatro = [&] {
      if (formas == nullptr) return true;
      const size_t m = letras.desde(i);
      if (m == n || m >= i + 4) return false;
      return nueve_cifras_hasta_la_letra(i, m);
    };
    if (w.size() >= 3 && w.size() <= 10 && es_cifra_ascii(w[0]) && letra_en_las_cuatro()) {
      const PiezasDeCodigo piezas = unir_trozos_de_codigo(p.texto, p.palabras, i, 4, 10);
      for (size_t n = piezas.cuantas; n-- > 0;) {
        const std::string_view k = piezas.texto(n + 1);
        if (k.size() == 10 && todos_los_bytes(k.substr(0, 9), es_cifra_ascii) && es_letra_ascii(k[9])) {
          if (frases.antes(inicio, kTrasCrn, c.frases_de_crn_con_letra_au))
            anadir_tramo_entre_tokens(p.palabras, i, piezas.piezas[n].ficha, categoria::kAuCrn, 1, p.tramos);
          break;
        }
      }
    }
  }

  GruposDeCifras grupos(p);
  EtiquetasAnteriores anteriores(p);
  const bool ninguna_con_cifra = ninguna_etiqueta_abre_con_cifra(c);
  for (size_t i = 0; i < n; ++i) {
    // Every rule below but two wants a digit in the word: the volume word ("Vol") and the
    // short capital prefix of a grouped number ("ABN") are the only words without one that
    // open anything, so running text is passed over on its shape, in a loop of its own.
    if (con_formas) {
      // A group of up to four digits one space after a word that opens with a digit is
      // too short for the reference and the labelled code, follows no introducing word, and
      // has no label before it (below): no rule is entered for it, and a run of digit groups
      // is passed over in this loop.
      const auto grupo_corto_tras_cifra = [&](size_t k) {
        return (p.formas[k].rasgos & kRasgosDeLosBytes) == kRasgoCifra && p.formas[k].largo < 5 && ninguna_con_cifra &&
               k > 0 && (p.formas[k - 1].rasgos & kRasgoEmpiezaPorCifra) != 0 &&
               p.palabras[k].inicio == p.palabras[k - 1].fin + 1 && p.texto[p.palabras[k - 1].fin] == ' ';
      };
      // A word without a digit opens something only before a word with one (the volume
      // word's number, the prefix's group): two such words in a row are passed over on
      // their digit bits alone.
      for (;; ++i) {
        while (i + 1 < n && (formas[i].rasgos & kRasgoCifra) == 0 && (formas[i + 1].rasgos & kRasgoCifra) == 0) ++i;
        if (i >= n || (sin_cifra_abre_algo(p, i) && !grupo_corto_tras_cifra(i))) break;
      }
      if (i >= n) break;
    }
    // Each rule but the reference wants a word of its own lengths, read here once: a word
    // is handed only to the rules its length lets in.
    const size_t largo = p.palabras[i].fin - p.palabras[i].inicio;
    // The volume word is letters alone.
    if ((largo == 3 || largo == 6) && (!con_formas || (p.formas[i].rasgos & kRasgoCifra) == 0) &&
        volumen_y_folio(p, i, frases)) {
      i += 3;
      continue;
    }
    // The number after its introducing word follows a word without a digit.
    if (i > 0 && (!con_formas || (p.formas[i - 1].rasgos & kRasgoCifra) == 0) && pasada::cifras_de_largo(p, i, 1, 6))
      numero_tras_palabra(p, i, frases);
    // Most words cannot be a reference on their shape: the rule is not entered for them.
    if (pasada::puede_ser_codigo_de_referencia(p, i)) referencia_rotulada(p, i, anteriores, frases);
    // A group of digits one space after a word that opens with a digit, as every group of a
    // run but its first stands, has no label before it: the word before would open with a
    // digit, which no label does. The two rules that want that label, and walk the run of
    // groups first, are not entered for it.
    const uint16_t bytes = con_formas ? p.formas[i].rasgos & kRasgosDeLosBytes : kRasgoCifra;
    const bool grupo_sin_etiqueta = con_formas && bytes == kRasgoCifra && ninguna_con_cifra && i > 0 &&
                                    (p.formas[i - 1].rasgos & kRasgoEmpiezaPorCifra) != 0 &&
                                    p.palabras[i].inicio == p.palabras[i - 1].fin + 1 &&
                                    p.texto[p.palabras[i - 1].fin] == ' ';
    // A grouped number opens with its first group of digits, before another group, or with
    // a capital prefix of up to five letters before a group of up to six digits; a split
    // code with a group of up to four before another. The shapes turn away every other word
    // before the rules are entered, and those rules' own first tests, with them.
    const uint16_t siguiente =
        con_formas && i + 1 < p.palabras.size() ? p.formas[i + 1].rasgos & kRasgosDeLosBytes : uint16_t{0};
    const bool ante_un_grupo = !con_formas || siguiente == kRasgoCifra;
    if (largo <= 6 && !grupo_sin_etiqueta && ante_un_grupo &&
        (bytes == kRasgoCifra || (bytes == kRasgoMayuscula && largo <= 5 && p.formas[i + 1].largo <= 6)))
      numero_en_grupos(p, i, grupos, anteriores, frases);
    // The labelled code is capitals and digits alone, four digits at least.
    if (largo >= 5 && largo <= 11 &&
        (!con_formas || ((bytes & ~(kRasgoMayuscula | kRasgoCifra)) == 0 && p.formas[i].cifras >= 4)))
      codigo_tras_etiqueta(p, i, anteriores, frases);
    if (largo <= 4 && !grupo_sin_etiqueta && ante_un_grupo && bytes == kRasgoCifra)
      codigo_partido_tras_etiqueta(p, i, grupos, anteriores, frases);
  }
}

}  // namespace motor::paises
