// The name cores of the organisation spans found so far (Talleres Norte of Talleres Norte
// S.L.) and their later mentions without the legal form. The text is read once for all
// spans and all cores: its free-standing lower-case words and the words before ", " and a
// digit are gathered once, and the mentions of every core are found in one walk over the
// starts of the text's runs of letters and digits.

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <deque>
#include <iterator>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/comun/hash.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/reglas/organizaciones/organizaciones.h"
#include "motor/reglas/organizaciones/pieza_corta_sin_puntos.h"
#include "motor/reglas/organizaciones/palabras_de_organizacion.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion_interno.h"
#include "motor/reglas/reconocedores/alias_del_documento.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/pruebas_de_palabras.h"
#include "motor/texto/velo.h"

namespace motor {

namespace {

bool alfanumerico(char32_t c) noexcept {
  if (c < 0x80) return es_alfanumerico_ascii(c);
  return (c >= 0xAA && es_letra(c)) || (c >= 0xB2 && es_digito(c));
}

// Whether lower-casing leaves the run as it is: no capital in it.
bool sin_mayusculas(std::string_view run) {
  for (const char b : run) {
    const auto c = static_cast<unsigned char>(b);
    if (c >= 'A' && c <= 'Z') return false;
    if (c >= 0x80) return minusculas_completas(run) == run;
  }
  return true;
}

bool es_articulo(std::string_view f) {
  for (std::string_view a : {"a", "o", "la", "le", "el", "il", "lo", "die", "der", "das", "les", "the"})
    if (f == a) return true;
  return false;
}

using organizacion::letra_de_nombre;
using organizacion::mayuscula_inicial;

// Per byte: 1 an ASCII letter or digit, 0 another ASCII byte, 2 the first byte of a longer
// character, which is decoded. The walks below read every byte of the text, most of them
// ASCII, so those cost one look-up each.
constexpr std::array<uint8_t, 256> kBytesDeRun = [] {
  std::array<uint8_t, 256> t{};
  for (unsigned b = 0; b < 256; ++b) t[b] = b >= 0x80 ? 2 : es_alfanumerico_ascii(static_cast<char32_t>(b)) ? 1 : 0;
  return t;
}();

// The run of letters and digits that ends right before the space at `espacio`: an ASCII
// byte is told by its look-up, and only a byte past ASCII has its character decoded back.
std::string_view run_antes(std::string_view texto, size_t espacio) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(texto.data());
  size_t a = espacio, antes;
  while (a > 0) {
    const uint8_t clase = kBytesDeRun[bytes[a - 1]];
    if (clase == 1) {
      --a;
    } else if (clase == 2 && alfanumerico(leer_caracter_anterior(texto, a, &antes))) {
      a = antes;
    } else {
      break;
    }
  }
  return texto.substr(a, espacio - a);
}

std::string_view run_desde(std::string_view texto, size_t desde) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(texto.data());
  const size_t n = texto.size();
  size_t b = desde, sig;
  // The ASCII letters and digits, most of a run, are passed in a loop of their own.
  for (;;) {
    while (b < n && kBytesDeRun[bytes[b]] == 1) ++b;
    if (b >= n || kBytesDeRun[bytes[b]] != 2 || !alfanumerico(leer_caracter_no_ascii(texto, b, &sig))) break;
    b = sig;
  }
  return texto.substr(desde, b - desde);
}

// The next start of a run of letters and digits at or after `pos`.
size_t siguiente_run(std::string_view texto, size_t pos) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(texto.data());
  size_t sig;
  while (pos < texto.size()) {
    const uint8_t clase = kBytesDeRun[bytes[pos]];
    if (clase == 1) return pos;
    if (clase == 0) {
      ++pos;
    } else if (alfanumerico(leer_caracter_no_ascii(texto, pos, &sig))) {
      return pos;
    } else {
      pos = sig;
    }
  }
  return pos;
}

// Where the second run of letters and digits of `t` ends, the first ending at `fin_de_una`;
// `fin_de_una` itself when no second run follows.
size_t fin_de_la_segunda_run(std::string_view t, size_t fin_de_una) {
  size_t p = fin_de_una, sig;
  while (p < t.size() && !alfanumerico(leer_caracter(t, p, &sig))) p = sig;
  if (p >= t.size()) return fin_de_una;
  return p + run_desde(t, p).size();
}

// The fewest letters a one-word core needs to be distinctive.
constexpr size_t kLetrasDeDistintiva = 6;

// What the distinctiveness test of a one-word core asks of the whole text. The first few
// questions are answered by searching the text for the word; when more come, the answers are
// gathered in one walk over its runs of letters and digits, and read from there. Both ways
// give the same answers (the text is valid UTF-8, so a run read back from a position ends
// where the walk forward ends it).
class IndiceDeNucleos {
 public:
  explicit IndiceDeNucleos(std::string_view texto) : texto_(texto) {}
  // Whether `minusculas` stands alone somewhere, outside web and mail addresses.
  bool suelta(std::string_view minusculas) {
    if (sin_indice()) return suelta_en_el_texto(minusculas);
    return sueltas_.contains(minusculas);
  }
  // Whether a run that ends in `w` (a capitalised word of letters and marks only) is
  // followed by ", " and a digit somewhere.
  bool ante_coma_y_cifra(std::string_view w) {
    if (sin_indice()) return ante_coma_y_cifra_en_el_texto(w);
    return ante_cifra_.contains(w);
  }

 private:
  static constexpr size_t kPreguntasSinIndice = 8;

  bool sin_indice() {
    if (hecho_) return false;
    if (++preguntas_ <= kPreguntasSinIndice) return true;
    construir();
    return false;
  }

  void construir() {
    hecho_ = true;
    const std::string_view texto = texto_;
    for (size_t pos = siguiente_run(texto, 0); pos < texto.size(); pos = siguiente_run(texto, pos)) {
      const std::string_view run = run_desde(texto, pos);
      const size_t fin = pos + run.size();
      // A word asked about has six letters at least, so its lower case is six bytes at least:
      // shorter runs, most of the text, are never asked for and stay out of the set.
      if (run.size() >= kLetrasDeDistintiva && libre_antes(pos) && libre_despues(fin) && sin_mayusculas(run))
        sueltas_.insert(run);
      if (ante_coma_y_cifra_en(fin)) anadir_colas_capitalizadas(pos, fin);
      pos = fin;
    }
  }

  bool libre_antes(size_t pos) const {
    const char antes = pos > 0 ? texto_[pos - 1] : ' ';
    return antes != '.' && antes != '/' && antes != '@';
  }
  bool libre_despues(size_t fin) const {
    return !(fin < texto_.size() && (texto_[fin] == '.' || texto_[fin] == '@') && empieza_por_alfanumerico(texto_, fin + 1));
  }
  bool ante_coma_y_cifra_en(size_t fin) const {
    return texto_.substr(fin).starts_with(", ") && fin + 2 < texto_.size() &&
           es_cifra_ascii(static_cast<unsigned char>(texto_[fin + 2]));
  }
  static bool todo_alfanumerico(std::string_view w) {
    if (w.empty()) return false;
    for (size_t pos = 0, sig; pos < w.size(); pos = sig)
      if (!alfanumerico(leer_caracter(w, pos, &sig))) return false;
    return true;
  }
  // Whether a whole run of the text starts at `p` and ends at `fin`.
  bool run_entera(size_t p, size_t fin) const {
    size_t antes, sig;
    return (p == 0 || !alfanumerico(leer_caracter_anterior(texto_, p, &antes))) &&
           (fin >= texto_.size() || !alfanumerico(leer_caracter(texto_, fin, &sig)));
  }

  bool suelta_en_el_texto(std::string_view m) const {
    if (m.size() < kLetrasDeDistintiva || !todo_alfanumerico(m) || !sin_mayusculas(m)) return false;
    for (size_t p = texto_.find(m); p != std::string_view::npos; p = texto_.find(m, p + 1)) {
      const size_t fin = p + m.size();
      if (run_entera(p, fin) && libre_antes(p) && libre_despues(fin)) return true;
    }
    return false;
  }

  // The tails `anadir_colas_capitalizadas` keeps of the run that ends at `fin` start at a
  // capital no more than four bytes before the run's last capital.
  bool ante_coma_y_cifra_en_el_texto(std::string_view w) const {
    if (!todo_alfanumerico(w)) return false;
    for (size_t p = texto_.find(w); p != std::string_view::npos; p = texto_.find(w, p + 1)) {
      const size_t fin = p + w.size();
      if (!ante_coma_y_cifra_en(fin)) continue;
      size_t inicio = p, antes;
      while (inicio > 0 && alfanumerico(leer_caracter_anterior(texto_, inicio, &antes))) inicio = antes;
      size_t ultima = fin, q = fin;
      while (q > inicio) {
        const char32_t c = leer_caracter_anterior(texto_, q, &antes);
        q = antes;
        if (es_caracter_mayuscula(c)) {
          ultima = q;
          break;
        }
      }
      if (ultima == fin || p > ultima || ultima - p > 4) continue;
      size_t sig;
      if (es_caracter_mayuscula(leer_caracter(texto_, p, &sig))) return true;
    }
    return false;
  }

  // A capitalised word has its capitals in its first five bytes (an inner one only after a
  // short prefix, McDonald), so a tail of the run spelling one starts at a capital at most
  // four bytes before the run's last capital: only those few tails are kept, and each core
  // is one look-up however many places the text has.
  void anadir_colas_capitalizadas(size_t inicio, size_t fin) {
    size_t ultima = fin, p = fin, antes;
    while (p > inicio) {
      const char32_t c = leer_caracter_anterior(texto_, p, &antes);
      p = antes;
      if (es_caracter_mayuscula(c)) {
        ultima = p;
        break;
      }
    }
    if (ultima == fin) return;
    for (p = ultima;;) {
      size_t sig;
      if (es_caracter_mayuscula(leer_caracter(texto_, p, &sig))) ante_cifra_.insert(texto_.substr(p, fin - p));
      if (p == inicio) break;
      leer_caracter_anterior(texto_, p, &antes);
      if (ultima - antes > 4) break;
      p = antes;
    }
  }

  std::string_view texto_;
  bool hecho_ = false;
  size_t preguntas_ = 0;
  std::unordered_set<std::string_view> sueltas_;
  std::unordered_set<std::string_view> ante_cifra_;
};

bool forma_de_nucleo(ReconocimientoDeOrganizaciones& r, std::string_view clave, bool ya_quitada) {
  if (clave.empty()) return false;
  return en_grupo_encendido(r.interruptores, listas_de_organizacion().formas_juridicas, clave) ||
         (r.interruptores.aleman() && clave == "ag") || (ya_quitada && clave == "de");
}

bool distintiva(IndiceDeNucleos& indice, std::string_view w) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  size_t letras = 0;
  for (size_t pos = 0, sig; pos < w.size(); pos = sig) {
    const char32_t c = leer_caracter(w, pos, &sig);
    if (letra_de_nombre(c)) {
      ++letras;
    } else if (!es_marca(c)) {
      return false;
    }
  }
  if (letras < kLetrasDeDistintiva || !es_palabra_capitalizada(w) || en_tablas_de_nombres_de_persona(w)) return false;
  const std::string f = plegar_texto(w);
  if (es_palabra_comun(f) || en_lista(l.vetadas, f) || tiene_palabras_de_empresa(w) || es_palabra_comun_indexada(f) ||
      en_lista(l.genericas_d, f) || palabra_de_organismo_aleman(f) || en_grupo(l.nucleos_iniciales, f) ||
      en_grupo(l.nucleos_finales, f) || en_lista(l.genericas, f) || en_lista(l.relleno, f) || en_lista(l.genericas_f, f))
    return false;
  for (std::string_view s : {"coes", "cao", "mentos", "mento", "dades", "dade", "dad", "ciones", "cion", "siones", "sion",
                             "turas", "tura"})
    if (f.ends_with(s)) return false;
  if (indice.ante_coma_y_cifra(w)) return false;
  return !indice.suelta(minusculas_completas(w));
}

// The bytes of a text of fewer than eight, in order from the lowest, the others zero: what
// copying them into a zeroed word gives, read with fixed loads (most words are that short,
// and a copy of a length known only then is a library call).
[[gnu::always_inline]] inline uint64_t corto_en_orden(std::string_view t) noexcept {
  const auto* p = reinterpret_cast<const unsigned char*>(t.data());
  const size_t n = t.size();
  if constexpr (std::endian::native != std::endian::little) {
    uint64_t v = 0;
    std::memcpy(&v, p, n);
    return v;
  } else {
    if (n >= 4) {
      // Two loads of four that overlap where n < 8; the bytes read twice are alike.
      uint32_t bajo, alto;
      std::memcpy(&bajo, p, 4);
      std::memcpy(&alto, p + n - 4, 4);
      return bajo | (uint64_t{alto} << (8 * (n - 4)));
    }
    if (n == 0) return 0;
    return uint64_t{p[0]} | (uint64_t{p[n / 2]} << (8 * (n / 2))) | (uint64_t{p[n - 1]} << (8 * (n - 1)));
  }
}

// What the core walk keeps of a text by its bytes (a span, a word): one array probed in
// line, so that a new text costs no allocation of its own and a lookup no node walk. The
// texts are views into the text of the call, which outlives the memo: a slot keeps where the
// text lies there, in 32-bit offsets, and 32 bits of its hash, sixteen bytes in all, for the
// spans of a long text fill many thousands. A text whose slot is not found within a few
// probes gets none, and so does every text of a call whose text 32 bits do not reach: its
// answer is worked out again, the same, and no text can make the walk slower than linear.
// REQUIRES: every text asked is a view into `base`.
template <typename V>
class MemoriaPorBytes {
 public:
  explicit MemoriaPorBytes(std::string_view base)
      : base_(base.data()), con_sitio_(base.size() <= UINT32_MAX), celdas_(16), mascara_(15) {}

  // Room for `n` texts more without moving the answers handed out already.
  void preparar(size_t n) {
    while (2 * (usadas_ + n) > celdas_.size() && celdas_.size() < kCeldasMaximas) crecer();
  }
  // The answer slot of `t` and whether it is new (its answer then V{}); nullptr when the
  // probes find neither it nor a free slot.
  std::pair<V*, bool> buscar(std::string_view t) {
    if (!con_sitio_) return {nullptr, true};
    const auto desde = static_cast<uint32_t>(t.data() - base_);
    preparar(1);
    const uint32_t h = huella(t);
    for (size_t sonda = 0; sonda < kSondas; ++sonda) {
      Celda& c = celdas_[(h + sonda) & mascara_];
      if (!c.ocupada) {
        c = {desde, static_cast<uint32_t>(t.size()), h, V{}, true};
        ++usadas_;
        return {&c.valor, true};
      }
      if (c.huella == h && c.largo == t.size() && std::memcmp(base_ + c.desde, t.data(), t.size()) == 0)
        return {&c.valor, false};
    }
    return {nullptr, true};
  }

 private:
  static constexpr size_t kSondas = 8;
  // Slots are placed by the 32 bits kept of the hash.
  static constexpr size_t kCeldasMaximas = size_t{1} << 31;
  struct Celda {
    uint32_t desde = 0;
    uint32_t largo = 0;
    uint32_t huella = 0;
    V valor{};
    bool ocupada = false;
  };
  static_assert(sizeof(Celda) <= 16);

  [[gnu::always_inline]] static uint32_t huella(std::string_view t) noexcept {
    uint64_t a = 0, b = 0;
    const size_t n = t.size();
    if (n >= 8) {
      std::memcpy(&a, t.data(), 8);
      std::memcpy(&b, t.data() + n - 8, 8);
    } else {
      a = corto_en_orden(t);
    }
    uint64_t h = (a * 0x9E3779B97F4A7C15ULL) ^ (b * 0xC2B2AE3D27D4EB4FULL) ^ (n * 0x165667B19E3779F9ULL);
    // The bytes between the first and the last eight count too: spans alike at both ends
    // (Talleres Gil 112, S.L. and Talleres Gil 212, S.L.) would otherwise share one run of
    // slots, each compared whole, until the probes run out.
    for (size_t k = 8; k + 8 < n; k += 8) {
      uint64_t m;
      std::memcpy(&m, t.data() + k, 8);
      h = (h ^ m) * 0xBF58476D1CE4E5B9ULL;
      h ^= h >> 31;
    }
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ULL;
    return static_cast<uint32_t>(h ^ (h >> 32));
  }

  // Seldom called: kept out of the lookup, which the walk makes for every span and word.
  // Fourfold, so that a text of a new company on every line puts each text back fewer times.
  [[gnu::noinline]] void crecer() {
    std::vector<Celda> viejas(celdas_.size() * (4 * celdas_.size() <= kCeldasMaximas ? 4 : 2));
    viejas.swap(celdas_);
    mascara_ = celdas_.size() - 1;
    usadas_ = 0;
    for (const Celda& v : viejas) {
      if (!v.ocupada) continue;
      for (size_t sonda = 0; sonda < kSondas; ++sonda) {
        Celda& c = celdas_[(v.huella + sonda) & mascara_];
        if (!c.ocupada) {
          c = v;
          ++usadas_;
          break;
        }
      }
    }
  }

  const char* base_;
  bool con_sitio_;
  std::vector<Celda> celdas_;
  size_t mascara_;
  size_t usadas_ = 0;
};

// Texts to numbers, exact: one array of (hash, text, number) slots probed in line, kept at
// most half full, so a lookup reads a slot or two where a node map walks a chain and every
// insertion allocates. The keyed hash of every byte keeps texts alike at some bytes (Talleres
// Gil 1, Talleres Gil 2 ...) and crafted texts from crowding one run of slots. The texts are
// views that outlive the table.
class TextosExactos {
 public:
  static constexpr uint32_t kNinguno = UINT32_MAX;

  explicit TextosExactos(size_t previstos = 0) : clave_(claves_frescas().k0) {
    size_t n = 16;
    while (n < 2 * previstos) n *= 2;
    ranuras_.resize(n);
  }
  // The number kept for `t`, or kNinguno.
  uint32_t buscar(std::string_view t) const {
    const uint64_t h = mezcla_con_clave(clave_, t.data(), t.size());
    for (size_t i = h & (ranuras_.size() - 1);; i = (i + 1) & (ranuras_.size() - 1)) {
      const Ranura& r = ranuras_[i];
      if (r.numero == kNinguno) return kNinguno;
      if (r.huella == h && igual(r, t)) return r.numero;
    }
  }
  // Keeps `numero` for `t` unless `t` has a number already; answers the number `t` has now.
  uint32_t anadir(std::string_view t, uint32_t numero) {
    if (2 * (usadas_ + 1) > ranuras_.size()) crecer();
    const uint64_t h = mezcla_con_clave(clave_, t.data(), t.size());
    for (size_t i = h & (ranuras_.size() - 1);; i = (i + 1) & (ranuras_.size() - 1)) {
      Ranura& r = ranuras_[i];
      if (r.numero == kNinguno) {
        r = {h, t.data(), t.size(), numero};
        ++usadas_;
        return numero;
      }
      if (r.huella == h && igual(r, t)) return r.numero;
    }
  }

 private:
  struct Ranura {
    uint64_t huella = 0;
    const char* datos = nullptr;
    size_t largo = 0;
    uint32_t numero = kNinguno;
  };

  static bool igual(const Ranura& r, std::string_view t) noexcept {
    return r.largo == t.size() && std::memcmp(r.datos, t.data(), t.size()) == 0;
  }

  void crecer() {
    std::vector<Ranura> viejas(2 * ranuras_.size());
    viejas.swap(ranuras_);
    for (const Ranura& v : viejas) {
      if (v.numero == kNinguno) continue;
      size_t i = v.huella & (ranuras_.size() - 1);
      while (ranuras_[i].numero != kNinguno) i = (i + 1) & (ranuras_.size() - 1);
      ranuras_[i] = v;
    }
  }

  uint64_t clave_;
  std::vector<Ranura> ranuras_;
  size_t usadas_ = 0;
};

// Whether some entry of the list holds no ASCII letter and no other character but ASCII ones.
bool alguna_entrada_sin_letra(const ListaVelada& lista) {
  return alguna_entrada_velada(lista, [](std::string_view e) {
    for (const char b : e) {
      const auto c = static_cast<unsigned char>(b);
      if (c >= 0x80 || es_letra_ascii(c)) return false;
    }
    return true;
  });
}

bool con_alfanumerico_ascii(std::string_view w) noexcept {
  for (const char b : w) {
    const auto c = static_cast<unsigned char>(b);
    if (es_letra_ascii(c) || es_cifra_ascii(c)) return true;
  }
  return false;
}

bool de_cifras_ascii(std::string_view w) noexcept {
  if (w.empty()) return false;
  for (const char b : w)
    if (!es_cifra_ascii(static_cast<unsigned char>(b))) return false;
  return true;
}

// contiene_palabra_de_organizacion of the core, the words of `palabras` joined by spaces,
// read from the answers for each word alone, kept in `juicio` (see there). The core's words
// are the words' own, and an organisation word that is not the first one is one alone too;
// so the first word's answer alone, and no other word's, settle it. Only when a later word
// says yes is the core read whole, for that word may count only in the first place.
// The answers are the entries of the core's words, in order, looked up already.
bool contiene_nucleo_palabra_de_organizacion(std::span<uint8_t* const> juicios, std::span<const std::string_view> palabras,
                                             std::string_view nucleo) {
  // A word of digits alone is one clean word, and matches only an entry without a letter:
  // when the organisation lists hold none, the number of each span (Talleres Gil 112), new
  // on every line, is judged without being read.
  static const bool cifras_sin_entrada = !alguna_entrada_sin_letra(datos::palabras_de_organizacion) &&
                                         !alguna_entrada_sin_letra(datos::cabezas_de_organismo) &&
                                         !alguna_entrada_sin_letra(datos::organismos_alemanes);
  bool primera = true;
  for (size_t k = 0; k < palabras.size(); ++k) {
    const std::string_view w = palabras[k];
    uint8_t& j = *juicios[k];
    if (!(j & 4)) {
      j |= 4;
      if (cifras_sin_entrada && de_cifras_ascii(w)) {
        j |= 16;
      } else {
        // An ASCII letter or digit is a letter or number of whatever piece holds it, so such a
        // word holds a clean word without being cut into them.
        if (con_alfanumerico_ascii(w)) {
          j |= 16;
        } else {
          IteradorDePalabras it{w};
          if (siguiente_palabra_limpia(it)) j |= 16;
        }
        if ((j & 16) && contiene_palabra_de_organizacion(w)) j |= 8;
      }
    }
    if (!(j & 16)) continue;
    if (primera) {
      if (j & 8) return true;
      primera = false;
    } else if (j & 8) {
      return contiene_palabra_de_organizacion(nucleo);
    }
  }
  return false;
}

// The bit of a run's length among the lengths kept per first byte; from 63 bytes on, one.
uint64_t bit_de_largo(size_t largo) noexcept { return uint64_t{1} << std::min<size_t>(largo, 63); }

// The runs of the text whose first byte and length are among `largos` (the bits of
// `bit_de_largo` per first byte), in text order, each with whether a span of the list lies
// over its start. The list must not change while they are used.
RunsDeMencion runs_que_abren_como(ReconocimientoDeOrganizaciones& r, const uint64_t (&largos)[256]) {
  RunsDeMencion hallados;
  hallados.hechas = true;
  const std::string_view texto = r.texto;
  // The starts are asked in text order.
  ListaDeOrganizaciones::Cobertura cubiertas(r.lista);
  auto apuntar = [&](size_t pos, size_t largo) {
    const auto primera = static_cast<unsigned char>(texto[pos]);
    if (!(largos[primera] & bit_de_largo(largo))) return;
    const bool cubierta = cubiertas.cubre(pos);
    hallados.runs.push_back({pos, largo, cubierta});
    if (!cubierta) hallados.libres[primera] |= bit_de_largo(largo);
  };
  // Every run lies inside a word of the table, and most words are one run each: only the
  // others are read byte by byte.
  for (const PalabraDelTexto& w : r.palabras) {
    if (w.de_una_run) {
      // The word is its run: most words open with no first byte sought and are passed here,
      // before their end is read.
      if (largos[static_cast<unsigned char>(texto[w.inicio])] == 0) continue;
      apuntar(w.inicio, w.fin - w.inicio);
      continue;
    }
    // A run opens at one of the word's bytes: a word none of whose bytes opens a run sought,
    // as most codes and numbers, is passed without its runs being read.
    bool alguno = false;
    for (uint64_t k = w.inicio; k < w.fin && !alguno; ++k) alguno = largos[static_cast<unsigned char>(texto[k])] != 0;
    if (!alguno) continue;
    for (size_t pos = siguiente_run(texto, w.inicio); pos < w.fin;) {
      const size_t largo = run_desde(texto, pos).size();
      apuntar(pos, largo);
      pos = siguiente_run(texto, pos + largo);
    }
  }
  return hallados;
}

// Whether the core of the span `s` could be mentioned nowhere a mention may be marked: a
// core opens with its span's first run, and no run of the text free of spans opens like it.
bool sin_mencion_posible(const RunsDeMencion& runs, std::string_view s) {
  if (s.empty()) return false;
  // Most such spans open with a byte no free run opens with: their run is not measured.
  const auto primera = static_cast<unsigned char>(s[0]);
  if (const uint64_t libres = runs.libres[primera]; libres != 0) {
    const size_t largo = run_desde(s, 0).size();
    return largo != 0 && !(libres & bit_de_largo(largo));
  }
  return kBytesDeRun[primera] == 1 || !run_desde(s, 0).empty();
}

}  // namespace

RunsDeMencion runs_de_mencion(ReconocimientoDeOrganizaciones& r) {
  uint64_t primeras[256] = {};
  for (const Tramo& t : r.lista.tramos()) {
    if (t.categoria != categoria::kOrganizacion || !tramo_en_el_texto(r.texto, t)) continue;
    const std::string_view cabeza = run_desde(r.texto.substr(t.inicio, t.fin - t.inicio), 0);
    if (!cabeza.empty()) primeras[static_cast<unsigned char>(cabeza[0])] |= bit_de_largo(cabeza.size());
  }
  return runs_que_abren_como(r, primeras);
}

NucleosDeNombre recoger_nucleos_en_vistas(ReconocimientoDeOrganizaciones& r, std::vector<RangoDeBytes>* origenes,
                                          RunsDeMencion* runs) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  // Read in place: nothing below adds to the list.
  const std::vector<Tramo>& tramos = r.lista.tramos();
  // A core is kept once. The set holds views of the kept cores themselves: views into the
  // text, or into the strings of `escritos`, which a deque keeps in place as it grows.
  NucleosDeNombre hallados;
  TextosExactos vistos;
  std::optional<IndiceDeNucleos> indice;
  // What a span gives hangs on its text and on whether it is preceded (below) alone, and a
  // core is kept once: a span written again, preceded alike, adds nothing and is passed over.
  MemoriaPorBytes<bool> hechas[2] = {MemoriaPorBytes<bool>(r.texto), MemoriaPorBytes<bool>(r.texto)};
  // What the tests below find of a word hangs on its text alone, and the spans share their
  // words (Talleres, S.L.): each text is judged once. The views point into the text.
  MemoriaPorBytes<bool> previa_vacia(r.texto);
  MemoriaPorBytes<int8_t> forma_final[2] = {MemoriaPorBytes<int8_t>(r.texto),
                                            MemoriaPorBytes<int8_t>(r.texto)};  // by whether a form was taken already
  // 1: generic, filler or stop word; 2: own word; 32: 1 and 2 worked out; 4: the word alone
  // read by `contiene_palabra_de_organizacion`, 8: with that answer, 16: holding a word of it.
  MemoriaPorBytes<uint8_t> juicio(r.texto);
  std::vector<std::string_view> palabras;
  std::vector<uint8_t*> juicios;  // the entries of `juicio` for `palabras`
  std::vector<uint8_t> sin_memoria;  // the answers of the words `juicio` keeps none for
  std::string nucleo;
  for (const Tramo& t : tramos) {
    if (t.categoria != categoria::kOrganizacion || !tramo_en_el_texto(r.texto, t)) continue;
    const std::string_view s = r.texto.substr(t.inicio, t.fin - t.inicio);
    if (runs != nullptr && runs->hechas && sin_mencion_posible(*runs, s)) continue;
    // Whether the span follows, one space away, a capitalised word, a digit or a stop word.
    bool precedida = false;
    if (t.inicio > 0 && r.texto[t.inicio - 1] == ' ') {
      const std::string_view p = run_antes(r.texto, t.inicio - 1);
      size_t sig;
      const bool fuerte = !p.empty() && (mayuscula_inicial(p) || es_cifra_ascii(leer_caracter(p, 0, &sig)));
      if (!fuerte) {
        const auto [vacia, nueva] = previa_vacia.buscar(p);
        precedida = vacia != nullptr && !nueva ? *vacia : en_lista(l.vacias, plegar_texto(p));
        if (vacia != nullptr) *vacia = precedida;
      } else {
        precedida = true;
      }
    }
    if (!hechas[precedida].buscar(s).second) continue;
    organizacion::piezas_entre_espacios(s, palabras);
    if (palabras.empty()) continue;
    // Trailing legal forms.
    size_t quitadas = 0;
    while (quitadas < palabras.size()) {
      const std::string_view w = palabras[palabras.size() - 1 - quitadas];
      // A word that opens with a digit is mostly a number new on every line (Talleres Gil
      // 112, S.L.): its answer, cheap to work out, takes no slot of the memo.
      const bool de_cifra = !w.empty() && es_cifra_ascii(static_cast<unsigned char>(w[0]));
      const auto [forma, nueva] =
          de_cifra ? std::pair<int8_t*, bool>{nullptr, true} : forma_final[quitadas > 0].buscar(w);
      int8_t es_forma = forma != nullptr ? *forma : 0;
      if (nueva) {
        size_t a = 0, b = w.size(), sig, antes;
        while (a < b && !(alfanumerico(leer_caracter(w, a, &sig)) || w[a] == '.')) a = sig;
        while (b > a && !(alfanumerico(leer_caracter_anterior(w, b, &antes)) || w[b - 1] == '.')) b = antes;
        const std::string_view pieza = w.substr(a, b - a);
        char corta[32];
        size_t largo = 0;
        const bool ascii = bajar_sin_puntos_si_es_ascii(pieza, corta, largo);
        const bool es = ascii ? forma_de_nucleo(r, std::string_view(corta, largo), quitadas > 0)
                              : forma_de_nucleo(r, quitar_puntos(plegar_texto(pieza)), quitadas > 0);
        es_forma = es ? 1 : 0;
        if (forma != nullptr) *forma = es_forma;
      }
      if (es_forma == 0) break;
      ++quitadas;
    }
    if (quitadas == 0 || quitadas == palabras.size()) continue;
    palabras.resize(palabras.size() - quitadas);
    std::string_view& ultima = palabras.back();
    {
      size_t b = ultima.size(), antes;
      while (b > 0 && !alfanumerico(leer_caracter_anterior(ultima, b, &antes))) b = antes;
      ultima = ultima.substr(0, b);
    }
    bool apta;
    if (palabras.size() >= 2) {
      apta = !palabras.front().empty() && mayuscula_inicial(palabras.front());
    } else if (contar_letras(palabras.front()) >= 4 && parece_sigla(palabras.front())) {
      apta = true;
    } else if (precedida) {
      apta = false;
    } else {
      if (!indice) indice.emplace(r.texto);
      apta = distintiva(*indice, palabras.front());
    }
    if (!apta) continue;
    bool todas_genericas = true, alguna_propia = false;
    juicios.clear();
    // The slots handed out stay in place while the span's words are looked up.
    juicio.preparar(palabras.size());
    sin_memoria.assign(palabras.size(), 0);
    for (size_t k = 0; k < palabras.size(); ++k) {
      const std::string_view w = palabras[k];
      uint8_t* const dado = de_cifras_ascii(w) ? nullptr : juicio.buscar(w).first;
      uint8_t& j = dado != nullptr ? *dado : sin_memoria[k];
      juicios.push_back(&j);
      // Once a word is no generic one and a word is the span's own, the words after them
      // change neither answer: they are judged only when a later span needs them.
      if (!todas_genericas && alguna_propia) continue;
      if (!(j & 32)) {
        const std::string f = plegar_texto(w);
        const bool generica = en_lista(l.genericas, f) || en_lista(l.relleno, f) || en_lista(l.vacias, f);
        const bool propia = !en_tablas_de_nombres_de_persona(w) && !en_lista(l.vacias, f);
        j |= static_cast<uint8_t>(32 | (generica ? 1 : 0) | (propia ? 2 : 0));
      }
      todas_genericas = todas_genericas && (j & 1) != 0;
      alguna_propia = alguna_propia || (j & 2) != 0;
    }
    if (todas_genericas || !alguna_propia) continue;
    // The words are views into the text: one space apart there, they are the core as written.
    bool seguidas = true;
    for (size_t k = 1; k < palabras.size() && seguidas; ++k) {
      const char* const tras = palabras[k - 1].data() + palabras[k - 1].size();
      seguidas = palabras[k].data() == tras + 1 && *tras == ' ';
    }
    std::string_view vista;
    if (seguidas) {
      const char* const desde = palabras.front().data();
      vista = std::string_view(desde, static_cast<size_t>(palabras.back().data() + palabras.back().size() - desde));
    } else {
      nucleo.clear();
      for (std::string_view w : palabras) {
        if (!nucleo.empty()) nucleo += ' ';
        nucleo += w;
      }
      vista = nucleo;
    }
    if (contiene_nucleo_palabra_de_organizacion(juicios, palabras, vista)) continue;
    if (runs != nullptr && !runs->hechas) {
      *runs = runs_de_mencion(r);
      if (sin_mencion_posible(*runs, s)) continue;
    }
    const auto numero = static_cast<uint32_t>(hallados.nucleos.size());
    if (!seguidas) {
      if (vistos.buscar(vista) != TextosExactos::kNinguno) continue;
      vista = hallados.escritos.emplace_back(nucleo);
    }
    if (vistos.anadir(vista, numero) != numero) continue;
    hallados.nucleos.push_back(vista);
    if (origenes != nullptr) origenes->push_back({t.inicio, t.fin});
  }
  return hallados;
}

std::vector<std::string> recoger_nucleos_de_nombre(ReconocimientoDeOrganizaciones& r,
                                                   std::vector<RangoDeBytes>* origenes) {
  const NucleosDeNombre hallados = recoger_nucleos_en_vistas(r, origenes);
  return std::vector<std::string>(hallados.nucleos.begin(), hallados.nucleos.end());
}

void marcar_menciones_de_nucleo(ReconocimientoDeOrganizaciones& r, const std::vector<std::string>& nucleos,
                                std::span<const RangoDeBytes> origenes) {
  const std::vector<std::string_view> vistas(nucleos.begin(), nucleos.end());
  marcar_menciones_de_nucleos(r, vistas, origenes);
}

void marcar_menciones_de_nucleos(ReconocimientoDeOrganizaciones& r, std::span<const std::string_view> nucleos,
                                 std::span<const RangoDeBytes> origenes, const RunsDeMencion* runs) {
  if (nucleos.empty()) return;
  const std::string_view texto = r.texto;
  const ListasDeOrganizacion& l = listas_de_organizacion();
  // The cores by their leading runs of letters and digits: a mention free on its left starts
  // where a run of the text starts, and its first run, or its first two runs with what lies
  // between them, are those of the text there (a run of the core ends where the text's does,
  // or the mention is not free on its right). Keying by two runs keeps the cores that share
  // a first word (Talleres ...) apart. Cores that share their first two runs as well
  // (Talleres Gil 1, Talleres Gil 2 ...) are told apart by their whole text: a run of the
  // text asks, for each length its two runs' cores come in, for the core written there.
  // The first two runs of the cores numbered in a table probed in line, and the lengths of
  // the cores of each number chained in one array, in the order they came: no node and no
  // list of its own per text of two runs, which nearly every core of a text of many spans
  // has.
  struct LargoDeNucleo {
    size_t largo;
    uint32_t siguiente;
    // Whether a core of this length may be met again before its end (Gil Gil Gil in Gil Gil
    // Gil Gil). Where none may, a text run on by a letter or digit right after one of this
    // length mentions none of them, and nothing met there bears on a later mention.
    bool solapable = false;
  };
  // Whether the core is met again at some offset inside it: only offsets where its first
  // byte comes back are compared.
  const auto solapable = [](std::string_view n) {
    for (size_t d = n.find(n[0], 1); d != std::string_view::npos; d = n.find(n[0], d + 1))
      if (n.substr(d) == n.substr(0, n.size() - d)) return true;
    return false;
  };
  std::vector<size_t> sin_cabeza;
  // A run of the text can open a mention only where it is some core's first run whole: the
  // lengths of the first runs, per first byte, one bit each (the last bit for 63 bytes and
  // more), pass over most runs on their first byte and length, without reading them.
  uint64_t largos_de_cabeza[256] = {};
  // Where each core's first run ends, and its second (the first's end when none follows);
  // for a core of two runs, whether it may be met again inside itself (0 not asked yet, 1 no,
  // 2 yes), asked until one may.
  std::vector<size_t> fin_de_una(nucleos.size()), fin_de_dos(nucleos.size());
  std::vector<uint8_t> se_solapa(nucleos.size(), 0);
  bool alguna_solapable = false;
  for (size_t c = 0; c < nucleos.size(); ++c) {
    const std::string_view n = nucleos[c];
    const std::string_view cabeza = run_desde(n, 0);
    if (cabeza.empty()) {
      sin_cabeza.push_back(c);
      continue;
    }
    largos_de_cabeza[static_cast<unsigned char>(n[0])] |= bit_de_largo(cabeza.size());
    fin_de_una[c] = cabeza.size();
    fin_de_dos[c] = fin_de_la_segunda_run(n, cabeza.size());
    if (fin_de_dos[c] != cabeza.size() && !alguna_solapable) {
      se_solapa[c] = solapable(n) ? 2 : 1;
      alguna_solapable = se_solapa[c] == 2;
    }
  }
  // A mention is appended only where no span of the list lies, and the list only grows: a
  // run that starts inside a span opens none. Where no core can be met again inside itself,
  // what `probar` keeps of a core met there (`reanudar`) bears on no later place either, so
  // such a run is passed before its cores are looked up; nearly every core is met first
  // inside the span it came from. The list grows only after the runs are read.
  const bool sin_solapables = !alguna_solapable;
  // The runs that open as some core does, in text order: the cores are looked up at them
  // once the walk is over. Where none does, as where every core was met only in its own span,
  // the cores' tables are never made.
  RunsDeMencion propias;
  if (runs == nullptr || !runs->hechas) {
    propias = runs_que_abren_como(r, largos_de_cabeza);
    runs = &propias;
  }
  struct RunPorMirar {
    size_t inicio, largo;
  };
  std::vector<RunPorMirar> por_mirar;
  for (const RunsDeMencion::Run& m : runs->runs)
    if ((largos_de_cabeza[static_cast<unsigned char>(texto[m.inicio])] & bit_de_largo(m.largo)) &&
        !(sin_solapables && m.cubierta))
      por_mirar.push_back({m.inicio, m.largo});
  struct Mencion {
    size_t nucleo;
    uint64_t inicio, fin;
  };
  std::vector<Mencion> menciones;
  std::vector<uint64_t> reanudar(nucleos.size(), 0);
  auto probar = [&](size_t c, uint64_t p) {
    const std::string_view n = nucleos[c];
    if (p < reanudar[c] || texto.substr(p, n.size()) != n) return;
    const uint64_t q = p + n.size();
    reanudar[c] = q;
    // A mention over the span its core came from, which stays in the list, would be
    // dropped for the overlap: most cores are met there first.
    if (c < origenes.size() && p < origenes[c].fin && origenes[c].inicio < q) return;
    size_t sig, antes;
    const bool libre_izquierda = p == 0 || !alfanumerico(leer_caracter_anterior(texto, p, &antes));
    const bool libre_derecha = q >= texto.size() || !alfanumerico(leer_caracter(texto, q, &sig));
    if (!libre_izquierda || !libre_derecha) return;
    std::optional<std::string_view> previa, siguiente;
    if (p > 0 && texto[p - 1] == ' ') previa = run_antes(texto, p - 1);
    if (q < texto.size() && texto[q] == ' ') siguiente = run_desde(texto, q + 1);
    bool contexto;
    if (previa && !previa->empty() && mayuscula_inicial(*previa) && !es_articulo(plegar_texto(*previa))) {
      contexto = false;
    } else {
      contexto = !(siguiente && !siguiente->empty() && mayuscula_inicial(*siguiente));
    }
    if (!contexto) return;
    if (n.find(' ') == std::string_view::npos && !parece_sigla(n)) {
      if (previa && en_lista(l.vacias, plegar_texto(*previa))) return;
      if (siguiente && !siguiente->empty() && es_cifra_ascii(static_cast<unsigned char>((*siguiente)[0]))) return;
    }
    menciones.push_back({c, p, q});
  };
  const size_t con_tablas = por_mirar.empty() ? 0 : nucleos.size();
  std::unordered_multimap<std::string_view, size_t> por_una;
  TextosExactos por_dos(con_tablas);
  std::vector<uint32_t> primer_largo, ultimo_largo;  // per number, into `largos`
  std::vector<LargoDeNucleo> largos;
  // Nearly every core has a text of its own: the table keeps the first core of each text, and
  // `otra_igual` chains on the others written alike.
  TextosExactos por_texto(con_tablas);
  std::vector<uint32_t> otra_igual(con_tablas, TextosExactos::kNinguno);
  std::vector<std::string_view> dos_del_nucleo(con_tablas);
  // Cores in a row mostly share their first two runs (Talleres Gil 1, Talleres Gil 2 ...), and
  // so do mentions in a row: the last entry met is compared before the map is hashed. The
  // map's entries stay in place as it grows.
  std::string_view dos_anterior;
  uint32_t dos_anteriores = TextosExactos::kNinguno;  // the number of `dos_anterior`, if any
  for (size_t c = 0; c < con_tablas; ++c) {
    const std::string_view n = nucleos[c];
    if (fin_de_una[c] == 0) continue;
    if (fin_de_dos[c] == fin_de_una[c]) {
      por_una.emplace(n.substr(0, fin_de_una[c]), c);
      continue;
    }
    dos_del_nucleo[c] = n.substr(0, fin_de_dos[c]);
    if (dos_anteriores == TextosExactos::kNinguno || dos_anterior != dos_del_nucleo[c]) {
      const auto nuevo = static_cast<uint32_t>(primer_largo.size());
      dos_anteriores = por_dos.anadir(dos_del_nucleo[c], nuevo);
      if (dos_anteriores == nuevo) {
        primer_largo.push_back(TextosExactos::kNinguno);
        ultimo_largo.push_back(TextosExactos::kNinguno);
      }
      dos_anterior = dos_del_nucleo[c];
    }
    // Cores in a row are mostly of one length too: the last length kept is looked at first.
    const uint32_t ultimo = ultimo_largo[dos_anteriores];
    uint32_t del_largo = ultimo != TextosExactos::kNinguno && largos[ultimo].largo == n.size()
                             ? ultimo
                             : TextosExactos::kNinguno;
    for (uint32_t k = primer_largo[dos_anteriores]; k != TextosExactos::kNinguno && del_largo == TextosExactos::kNinguno;
         k = largos[k].siguiente)
      if (largos[k].largo == n.size()) del_largo = k;
    if (del_largo == TextosExactos::kNinguno) {
      del_largo = static_cast<uint32_t>(largos.size());
      largos.push_back({n.size(), TextosExactos::kNinguno});
      if (primer_largo[dos_anteriores] == TextosExactos::kNinguno) primer_largo[dos_anteriores] = del_largo;
      else largos[ultimo_largo[dos_anteriores]].siguiente = del_largo;
      ultimo_largo[dos_anteriores] = del_largo;
    }
    if (!largos[del_largo].solapable && (se_solapa[c] != 0 ? se_solapa[c] == 2 : solapable(n)))
      largos[del_largo].solapable = true;
    const auto numero = static_cast<uint32_t>(c);
    const uint32_t primera = por_texto.anadir(n, numero);
    if (primera != numero) {
      otra_igual[c] = otra_igual[primera];
      otra_igual[primera] = numero;
    }
  }
  for (const RunPorMirar& m : por_mirar) {
    const size_t pos = m.inicio;
    if (!por_una.empty()) {
      const auto [desde, hasta] = por_una.equal_range(texto.substr(pos, m.largo));
      for (auto it = desde; it != hasta; ++it) probar(it->second, pos);
    }
    if (primer_largo.empty()) continue;
    const size_t fin_de_las_dos = pos + fin_de_la_segunda_run(texto.substr(pos), m.largo);
    const std::string_view dos = texto.substr(pos, fin_de_las_dos - pos);
    if (dos_anteriores == TextosExactos::kNinguno || dos != dos_anterior) {
      dos_anteriores = por_dos.buscar(dos);
      dos_anterior = dos;
      if (dos_anteriores == TextosExactos::kNinguno) continue;
    }
    for (uint32_t k = primer_largo[dos_anteriores]; k != TextosExactos::kNinguno; k = largos[k].siguiente) {
      const size_t largo = largos[k].largo;
      if (largo > texto.size() - pos) continue;
      if (largo < texto.size() - pos && !largos[k].solapable &&
          es_alfanumerico_ascii(static_cast<unsigned char>(texto[pos + largo])))
        continue;
      for (uint32_t c = por_texto.buscar(texto.substr(pos, largo)); c != TextosExactos::kNinguno; c = otra_igual[c])
        if (dos_del_nucleo[c] == dos) probar(c, pos);
    }
  }
  for (size_t c : sin_cabeza)
    for (size_t p = texto.find(nucleos[c]); p != std::string_view::npos; p = texto.find(nucleos[c], p + 1)) probar(c, p);
  // The mentions come in text order, and mostly in core order too when each core is met
  // first where it was found: a list in order already is left as it is.
  const auto antes = [](const Mencion& a, const Mencion& b) {
    return a.nucleo != b.nucleo ? a.nucleo < b.nucleo : a.inicio < b.inicio;
  };
  if (!std::is_sorted(menciones.begin(), menciones.end(), antes)) std::stable_sort(menciones.begin(), menciones.end(), antes);
  for (const Mencion& m : menciones) anadir_organizacion_si_libre(r.lista, m.inicio, m.fin);
}

}  // namespace motor
