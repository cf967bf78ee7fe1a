#include "motor/reglas/reconocedores/nombres_en_contexto.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <utility>

#include "motor/comun/hash.h"
#include "motor/comun/utf8.h"
#include "motor/datos/codigos_de_categoria.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/reglas/reconocedores/fichas_de_palabras.h"
#include "motor/reglas/reconocedores/palabras_de_nombre.h"
#include "motor/texto/bytes_iguales.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

constexpr size_t kPalabrasDelNombre = 3;
// Connectors between the context word and the name ("la paciente Sra. Ruiz", "hija de la"):
// two at most, so that a word far before a capitalised run never counts as its context.
constexpr size_t kConectoresSeguidos = 2;
// Names followed from one context word through conjunctions and commas: a longer chain is a
// list that other passes take, and the bound keeps the walk linear.
constexpr size_t kNombresPorContexto = 16;
// Tokens a parenthesised remark after a name may run over before the comma.
constexpr size_t kFichasDelParentesis = 12;

// The lists a token is asked about. Every answer depends on the token's text alone.
enum Lista : uint8_t {
  kLexico,
  kConector,
  kParticula,
  kParada,
  kSegundaDeContextoDoble,
  kPrimeraDeContextoDoble,
  kContextoFuerte,
  kContextoQueNoEsDePersona,
  kLexicoPrimero,
  kLexicoSegundo,
  kContextoDebil,
  kConjuncion,
  // Two questions about the word as written, not its key: asked of the words of every run.
  kNombrePropio,
  kComunIndexada,
  // A context word whose key ends as a plural or a feminine plural: it heads a list of names.
  kAbreLista,
  // None of the lists a context word is in (the second of a double context, a role, the
  // lexicon), kept as one more answer: asked first of every token that may be a context.
  kSinContexto,
  kListas
};

// Whether a word's key ends as a plural or a feminine plural. Out of line, with the long key it
// may fold: the answers to every other list are given without a string on the stack.
[[gnu::noinline]] bool termina_en_plural(std::optional<std::string_view> corta, std::string_view w) {
  const std::string larga = corta ? std::string() : plegar_letras_y_cifras(w);
  const std::string_view clave = corta ? *corta : std::string_view(larga);
  return (clave.size() >= 5 && clave.ends_with("innen")) || clave.ends_with("es") || clave.ends_with("i");
}

// The lists asked of a token's key alone, entry by entry (the lexicon and the plural test
// aside), as bits of `Lista`; a key none of them holds answers no to every one.
constexpr uint16_t kListasCortas = (1u << kConector) | (1u << kParticula) | (1u << kParada) |
                                   (1u << kSegundaDeContextoDoble) | (1u << kPrimeraDeContextoDoble) |
                                   (1u << kContextoFuerte) | (1u << kContextoQueNoEsDePersona) |
                                   (1u << kContextoDebil) | (1u << kConjuncion);

const LargosPorPar& pares_de_las_listas_cortas() {
  static const LargosPorPar pares({&datos::conectores_ante_nombre, &datos::particulas_de_nombre,
                                          &datos::conjunciones_entre_nombres, &datos::paradas_de_nombre_en_contexto,
                                          &datos::segundas_de_contexto_doble, &datos::primeras_de_contexto_doble,
                                          &datos::contexto_fuerte_de_persona, &datos::contexto_que_no_es_de_persona,
                                          &datos::contexto_debil_de_persona});
  return pares;
}

// The short lists that cannot hold a folded key, as bits of `Lista`. Most keys open no entry
// of any of them at their length, and are told so by one look; a key that some entry lets by
// (a name of two or three letters, as a connector or a particle is) is looked at in each
// list's own table, and only the lists that let it by are asked for it. A particle is no
// conjunction too: the particle's list alone tells when it cannot be one.
uint16_t listas_cortas_sin(std::string_view clave) {
  if (clave.size() < 2) return 0;
  if (!pares_de_las_listas_cortas().posible(clave)) return kListasCortas;
  const size_t par = LargosPorPar::par_sin_caja(static_cast<unsigned char>(clave[0]), static_cast<unsigned char>(clave[1]));
  const uint64_t largo = LargosPorPar::bit_de_largo(clave.size());
  uint16_t sin = 0;
  const auto sin_la = [&](const LargosPorPar& pares, Lista cual) {
    if (!pares.con_cortas() && !pares.posible_en(par, largo)) sin |= static_cast<uint16_t>(1u << cual);
  };
  sin_la(pares_de_la_lista<datos::conectores_ante_nombre>(), kConector);
  sin_la(pares_de_la_lista<datos::particulas_de_nombre>(), kParticula);
  sin_la(pares_de_la_lista<datos::paradas_de_nombre_en_contexto>(), kParada);
  sin_la(pares_de_la_lista<datos::segundas_de_contexto_doble>(), kSegundaDeContextoDoble);
  sin_la(pares_de_la_lista<datos::primeras_de_contexto_doble>(), kPrimeraDeContextoDoble);
  sin_la(pares_de_la_lista<datos::contexto_fuerte_de_persona>(), kContextoFuerte);
  sin_la(pares_de_la_lista<datos::contexto_que_no_es_de_persona>(), kContextoQueNoEsDePersona);
  sin_la(pares_de_la_lista<datos::contexto_debil_de_persona>(), kContextoDebil);
  sin_la(pares_de_la_lista<datos::conjunciones_entre_nombres>(), kConjuncion);
  return sin;
}

// The lists whose entries hold no ASCII digit, as bits of `Lista`: a digit survives the fold,
// so a token that opens with one is in none of them. Learnt once, from every entry. A
// particle is one of its own list whatever the conjunctions hold, and the lexicon is its two
// lists for a word too short to end as a compound.
uint16_t listas_sin_cifras() {
  static const uint16_t bits = [] {
    uint16_t b = 0;
    const auto sin = [&](const ListaVelada& l, Lista cual) {
      if (!alguna_entrada_con_cifra(l)) b |= static_cast<uint16_t>(1u << cual);
    };
    sin(datos::conectores_ante_nombre, kConector);
    sin(datos::particulas_de_nombre, kParticula);
    sin(datos::paradas_de_nombre_en_contexto, kParada);
    sin(datos::segundas_de_contexto_doble, kSegundaDeContextoDoble);
    sin(datos::primeras_de_contexto_doble, kPrimeraDeContextoDoble);
    sin(datos::contexto_fuerte_de_persona, kContextoFuerte);
    sin(datos::contexto_que_no_es_de_persona, kContextoQueNoEsDePersona);
    sin(datos::lexico_primero, kLexicoPrimero);
    sin(datos::lexico_segundo, kLexicoSegundo);
    sin(datos::contexto_debil_de_persona, kContextoDebil);
    sin(datos::conjunciones_entre_nombres, kConjuncion);
    return b;
  }();
  return bits;
}

constexpr uint16_t kListasDelLexico = (1u << kLexicoPrimero) | (1u << kLexicoSegundo);
constexpr size_t kLargoDeCompuesto = 11;

class Fichas {
 public:
  Fichas(std::string_view texto, std::span<const TramoDePalabra> fichas)
      : t_(texto), f_(fichas), palabra_(f_.size(), 0) {
    // A text has some one distinct word in eight tokens or fewer: the table is made that large
    // at once, and the new hashing of every word met before is spared. A text of names met
    // once has a new word in every two tokens or so: the lists by number are given room for
    // that many, so that they grow with no copy, and the room is never touched where the
    // words repeat.
    const size_t previstas = f_.size() / 8;
    huecos_.assign(std::bit_ceil(std::max<size_t>(256, 2 * (previstas + 1))), 0);
    const size_t a_lo_sumo = f_.size() / 2;
    palabras_.reserve(a_lo_sumo);
    huellas_.reserve(a_lo_sumo);
    respuestas_.reserve(a_lo_sumo);
  }

  size_t cuantas() const noexcept { return f_.size(); }
  // The tokens are the text's own (`tokens_de_palabras_y_cifras` of it): their bounds need no
  // check at every ask, and the gap after the last one runs to the text's end.
  std::string_view txt(size_t k) const noexcept { return {t_.data() + f_[k].inicio, f_[k].fin - f_[k].inicio}; }
  std::string_view hueco(size_t k) const noexcept {  // after token k
    const size_t fin = k + 1 < f_.size() ? f_[k + 1].inicio : t_.size();
    return {t_.data() + f_[k].fin, fin - f_[k].fin};
  }
  const TramoDePalabra& ficha(size_t k) const noexcept { return f_[k]; }
  std::span<const TramoDePalabra> fichas() const noexcept { return f_; }

  // The answers are kept per distinct word, not per token: a text repeats its words, and
  // each answer costs a fold of the word and a lookup that may unveil an entry.
  // Most tokens asked are words already answered elsewhere in the text: a token seen for the
  // first time is only numbered, and the answer looked for again, before the full question.
  bool es(Lista cual, size_t k) {
    uint32_t id = palabra_[k];
    if (id == 0) id = numerar(k);
    const uint16_t bit = static_cast<uint16_t>(1u << cual);
    if ((respuestas_[id - 1].sabidas & bit) != 0) return (respuestas_[id - 1].si & bit) != 0;
    return responder(cual, k);
  }

  // Whether token k is in none of the lists a context word is in: most tokens a capitalised
  // one follows are in none, and are told so by one look once their word was asked.
  bool sin_contexto(size_t k) {
    uint32_t id = palabra_[k];
    if (id == 0) id = numerar(k);
    constexpr uint16_t bit = uint16_t{1} << kSinContexto;
    if ((respuestas_[id - 1].sabidas & bit) == 0) {
      const bool sin = !es(kSegundaDeContextoDoble, k) && !es(kContextoFuerte, k) && !es(kLexico, k);
      respuestas_[id - 1].sabidas |= bit;
      if (sin) respuestas_[id - 1].si |= bit;
    }
    return (respuestas_[id - 1].si & bit) != 0;
  }

  // Whether token k is numbered and its word was found in none of those lists: asks nothing
  // new of a token.
  bool ya_sin_contexto(size_t k) const noexcept {
    const uint32_t id = palabra_[k];
    return id != 0 && (respuestas_[id - 1].si & (uint16_t{1} << kSinContexto)) != 0;
  }

  // An upper-case first letter and at least one small letter.
  bool capitalizada(size_t k) const noexcept {
    const std::string_view w = txt(k);
    size_t sig = 0;
    const char32_t c = leer_caracter(w, 0, &sig);
    if (!(es_mayuscula_ascii(c) || (c >= 0xC0 && es_caracter_mayuscula(c)))) return false;
    return con_minuscula_desde(w, sig);
  }
  static bool con_minuscula_desde(std::string_view w, size_t pos) noexcept {
    for (size_t sig; pos < w.size(); pos = sig)
      if (es_letra_minuscula(leer_caracter(w, pos, &sig))) return true;
    return false;
  }
  // The first capitalised token from k on, or `cuantas()` when none is left. A token whose
  // first byte is ASCII is told by that byte, with no decoding: most are passed on it alone,
  // and an ASCII capital is only looked at past it.
  size_t siguiente_capitalizada(size_t k) const noexcept {
    const auto* const d = reinterpret_cast<const unsigned char*>(t_.data());
    for (; k < f_.size(); ++k) {
      const unsigned char b = d[f_[k].inicio];
      if (b < 0x80 ? es_mayuscula_ascii(b) && con_minuscula_desde(txt(k), 1) : capitalizada(k)) break;
    }
    return k;
  }
  bool inicial(size_t k) const noexcept {
    const std::string_view w = txt(k);
    size_t sig = 0;
    const char32_t c = leer_caracter(w, 0, &sig);
    return sig == w.size() && (es_mayuscula_ascii(c) || (c >= 0xC0 && es_caracter_mayuscula(c))) &&
           k + 1 < f_.size() && hueco(k) == ". ";
  }

 private:
  // The answer not known yet for a numbered word: its key is folded (once for every list
  // asked of it in a row) and looked up.
  [[gnu::noinline]] uint32_t numerar(size_t k) { return palabra_[k] = id_de(txt(k)); }

  [[gnu::noinline]] bool responder(Lista cual, size_t k) {
    const uint32_t id = palabra_[k];
    const uint16_t bit = static_cast<uint16_t>(1u << cual);
    if (cual == kNombrePropio || cual == kComunIndexada) {
      const bool si = cual == kNombrePropio ? es_palabra_de_nombre_propio(txt(k)) : es_palabra_comun_indexada(txt(k)).has_value();
      Respuestas& r = respuestas_[id - 1];
      r.sabidas |= bit;
      if (si) r.si |= bit;
      return si;
    }
    // A context word and the word before it are asked in turn: the keys of the last two words
    // folded are kept, each by its number.
    Plegada* plegada = plegadas_[0].de == id ? &plegadas_[0] : plegadas_[1].de == id ? &plegadas_[1] : nullptr;
    if (plegada == nullptr) {
      // A token that opens with a digit (a number, the commonest word of a text of records)
      // is in none of the lists without one: all those answers are known at once, with no fold.
      if (es_cifra_ascii(static_cast<unsigned char>(t_[f_[k].inicio]))) {
        uint16_t sin = listas_sin_cifras();
        if ((sin & kListasDelLexico) == kListasDelLexico && txt(k).size() < kLargoDeCompuesto)
          sin |= static_cast<uint16_t>(1u << kLexico);
        respuestas_[id - 1].sabidas |= sin;
        if ((sin & bit) != 0) return false;
      }
      plegada = &plegadas_[siguiente_plegada_];
      siguiente_plegada_ ^= 1;
      const std::optional<std::string_view> corta = plegar_corta(txt(k), plegada->buffer);
      plegada->cabe = corta.has_value();
      plegada->preparada = PalabraParaListas(corta.value_or(std::string_view()));
      plegada->de = id;
      // Most words are in none of the short lists, or in few: their entry lengths by first two
      // bytes answer the others, and the next questions are answered without a lookup.
      if (plegada->cabe) {
        const uint16_t sin = listas_cortas_sin(*corta);
        respuestas_[id - 1].sabidas |= sin;
        if ((sin & bit) != 0) return false;
      }
    }
    const std::optional<std::string_view> corta =
        plegada->cabe ? std::optional<std::string_view>(plegada->preparada.palabra) : std::nullopt;
    const auto en_la = [&](const ListaVelada& l) {
      return plegada->cabe ? buscar_en_lista_velada(l, plegada->preparada).has_value()
                           : token_en_lista_velada(std::nullopt, t_, f_, k, l);
    };
    bool si = false;
    switch (cual) {
      case kLexico: si = plegada->cabe ? es_palabra_del_lexico(plegada->preparada, txt(k)) : es_palabra_del_lexico(std::nullopt, txt(k)); break;
      case kConector: si = en_la(datos::conectores_ante_nombre); break;
      // A conjunction joins two names, not the parts of one (the run ends there).
      case kParticula: si = en_la(datos::particulas_de_nombre) && !en_la(datos::conjunciones_entre_nombres); break;
      case kParada: si = en_la(datos::paradas_de_nombre_en_contexto); break;
      case kSegundaDeContextoDoble: si = en_la(datos::segundas_de_contexto_doble); break;
      case kPrimeraDeContextoDoble: si = en_la(datos::primeras_de_contexto_doble); break;
      case kContextoFuerte: si = en_la(datos::contexto_fuerte_de_persona); break;
      case kContextoQueNoEsDePersona: si = en_la(datos::contexto_que_no_es_de_persona); break;
      case kLexicoPrimero: si = en_la(datos::lexico_primero); break;
      case kLexicoSegundo: si = en_la(datos::lexico_segundo); break;
      case kContextoDebil: si = en_la(datos::contexto_debil_de_persona); break;
      case kConjuncion: si = en_la(datos::conjunciones_entre_nombres); break;
      case kAbreLista: si = termina_en_plural(corta, txt(k)); break;
      default: break;
    }
    Respuestas& r = respuestas_[id - 1];
    r.sabidas |= bit;
    if (si) r.si |= bit;
    return si;
  }

  // The short key of a token (`plegar_letras_y_cifras_corto`). A token of one to eight ASCII
  // letters, with eight bytes of the text from its start, keys as its bytes lowered: they are
  // read, lowered and told to be letters at once, eight in one number.
  std::optional<std::string_view> plegar_corta(std::string_view w, char (&buffer)[kLargoDeClaveCorta]) const noexcept {
    const size_t largo = w.size();
    if (std::endian::native == std::endian::little && largo > 0 && largo <= 8 &&
        w.data() + 8 <= t_.data() + t_.size()) {
      constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = kUnos * 0x80;
      uint64_t x;
      std::memcpy(&x, w.data(), 8);
      const uint64_t dentro = ~uint64_t{0} >> (64 - 8 * largo);
      // Lowered, an ASCII letter lies in a-z; no byte below 0x80 carries into the next when
      // the bounds are added.
      const uint64_t bajada = (x | (kUnos * 0x20)) & dentro;
      const uint64_t desde_la_a = bajada + kUnos * (0x80 - 'a');
      const uint64_t tras_la_z = bajada + kUnos * (0x80 - 'z' - 1);
      if ((x & kAltos & dentro) == 0 && (desde_la_a & ~tras_la_z & kAltos & dentro) == (kAltos & dentro)) {
        std::memcpy(buffer, &bajada, 8);
        return std::string_view(buffer, largo);
      }
    }
    return plegar_letras_y_cifras_corto(w, buffer);
  }

  // A keyed hash of all the word's bytes: equal words always meet, and the table compares.
  // The words are views into the text, whose bytes past a short word are read with it.
  uint64_t mezcla(std::string_view w) const noexcept {
    return mezcla_con_clave(semilla_, w.data(), w.size(), t_.data() + t_.size());
  }

  // The number (from 1) of the distinct word w, given it on first sight. Open addressing
  // under a short hash of the bytes, kept at most half full. A word of one to seven bytes met
  // a moment ago is found first in a small table under a cheap mix of the bytes it is, read as
  // one number with its length: its bytes are compared by that number, and the open table is
  // not probed.
  uint32_t id_de(std::string_view w) {
    const size_t largo = w.size();
    if (largo > 0 && largo < 8 && w.data() + 8 <= t_.data() + t_.size()) {
      uint64_t b;
      std::memcpy(&b, w.data(), 8);
      b = (b & (~uint64_t{0} >> (64 - 8 * largo))) | (uint64_t{largo} << 56);
      Reciente& r = recientes_[static_cast<size_t>((b * 0x9E3779B97F4A7C15ULL) >> (64 - kBitsDeRecientes))];
      if (r.id != 0 && r.bytes == b) return r.id;
      r = {b, id_en_la_tabla(w)};
      return r.id;
    }
    return id_en_la_tabla(w);
  }
  uint32_t id_en_la_tabla(std::string_view w) {
    if (2 * (palabras_.size() + 1) > huecos_.size()) crecer();
    const size_t mascara = huecos_.size() - 1;
    const uint64_t huella = mezcla(w);
    for (size_t k = huella & mascara;; k = (k + 1) & mascara) {
      const uint32_t h = huecos_[k];
      if (h == 0) {
        palabras_.push_back(w);
        huellas_.push_back(huella);
        respuestas_.emplace_back();
        huecos_[k] = static_cast<uint32_t>(palabras_.size());
        return huecos_[k];
      }
      if (mismos_bytes(palabras_[h - 1], w)) return h;
    }
  }
  // Most words are short: compared in line, with no call. Both are views into the text: a
  // word of fewer than eight bytes with eight bytes of the text from its start is read with
  // one load and masked.
  bool mismos_bytes(std::string_view a, std::string_view b) const noexcept {
    const size_t n = a.size();
    const char* const fin = t_.data() + t_.size();
    if (std::endian::native == std::endian::little && n > 0 && n < 8 && n == b.size() && a.data() + 8 <= fin &&
        b.data() + 8 <= fin) {
      uint64_t a0, b0;
      std::memcpy(&a0, a.data(), 8);
      std::memcpy(&b0, b.data(), 8);
      return ((a0 ^ b0) & (~uint64_t{0} >> (64 - 8 * n))) == 0;
    }
    return motor::mismos_bytes(a, b);
  }
  void crecer() {
    std::vector<uint32_t> nuevos(huecos_.empty() ? 256 : 2 * huecos_.size(), 0);
    const size_t mascara = nuevos.size() - 1;
    for (uint32_t id = 1; id <= palabras_.size(); ++id) {
      size_t k = huellas_[id - 1] & mascara;
      while (nuevos[k] != 0) k = (k + 1) & mascara;
      nuevos[k] = id;
    }
    huecos_.swap(nuevos);
  }

  std::string_view t_;
  std::span<const TramoDePalabra> f_;
  std::vector<uint32_t> palabra_;          // per token: the number of its word, 0 not yet known
  std::vector<std::string_view> palabras_;  // the distinct words, by number - 1
  std::vector<uint64_t> huellas_;           // each word's hash, so that growth hashes nothing again
  std::vector<uint32_t> huecos_;           // the open table of word numbers, 0 free
  uint64_t semilla_ = claves_frescas().k0;  // the key of the table's hash
  // Per word, a bit for each list: whether it was asked, and the answer.
  struct Respuestas {
    uint16_t sabidas = 0;
    uint16_t si = 0;
  };
  static_assert(kListas <= 16);
  std::vector<Respuestas> respuestas_;
  struct Reciente {
    uint64_t bytes = 0;  // the word's bytes, its length in the top byte
    uint32_t id = 0;     // 0: none
  };
  static constexpr int kBitsDeRecientes = 9;
  std::array<Reciente, size_t{1} << kBitsDeRecientes> recientes_{};
  // The key of a word folded, by the word's number (0 none); `cabe` when it fits the buffer.
  // The key is made ready for the lists once: every list asked of the word reads its one
  // fingerprint.
  struct Plegada {
    uint32_t de = 0;
    bool cabe = false;
    PalabraParaListas preparada{std::string_view()};  // a view into `buffer` when `cabe`
    char buffer[kLargoDeClaveCorta];
  };
  std::array<Plegada, 2> plegadas_{};
  size_t siguiente_plegada_ = 0;  // the slot the next fold takes: the one folded before the last
};

// The first space or line feed from `desde` on, or the end: the words of a run are split
// at every one, byte by byte (find_first_of asks memchr once per byte).
size_t fin_de_la_palabra(std::string_view s, size_t desde) noexcept {
  while (desde < s.size() && s[desde] != ' ' && s[desde] != '\n') ++desde;
  return std::min(desde, s.size());
}

// A handful of signs below byte 64 as one bit each: every token's gap is asked whether it
// holds only such signs, and each of its bytes is told by one shift, not compared with every
// sign in turn (nor handed to memchr, as find_first_not_of would).
constexpr uint64_t signos_de(std::string_view signos) noexcept {
  uint64_t bits = 0;
  for (const char c : signos) bits |= uint64_t{1} << static_cast<unsigned char>(c);
  return bits;
}
constexpr uint64_t kTrasConector = signos_de(" \n-,.");
constexpr uint64_t kAnteNombre = signos_de(" \n-,.()");

bool solo_de(std::string_view hueco, uint64_t permitidos) noexcept {
  for (const char b : hueco) {
    const auto u = static_cast<unsigned char>(b);
    if (u >= 64 || ((permitidos >> u) & 1) == 0) return false;
  }
  return true;
}

struct Contexto {
  bool fuerte = false;
  bool papel = false;
  bool en_lista = false;
  bool debil = false;
  bool separa = false;  // a context word of the English lexicon only
};

struct Racha {
  size_t primera = 0;
  size_t ultima = 0;
  size_t palabras = 0;
};

// One list of spans sorted by start, with the largest end up to each.
class TramosEnOrden {
 public:
  TramosEnOrden() = default;
  explicit TramosEnOrden(std::span<const Tramo> t) : t_(t), fin_mayor_(t.size()) {
    uint64_t m = 0;
    for (size_t k = 0; k < t_.size(); ++k) fin_mayor_[k] = m = std::max(m, t_[k].fin);
  }
  // Whether a span blocks [a, b): any that overlaps it, except a person span wholly inside it
  // and not equal to it.
  bool bloquea(uint64_t a, uint64_t b) {
    const size_t desde = primero_desde(a);
    if (desde > 0 && fin_mayor_[desde - 1] > a) return true;
    for (size_t k = desde; k < t_.size() && t_[k].inicio < b; ++k) {
      const Tramo& x = t_[k];
      if (x.fin <= a && x.inicio < a) continue;
      const bool dentro = x.categoria == categoria::kPersona && x.fin <= b && !(x.inicio == a && x.fin == b);
      if (!dentro) return true;
    }
    return false;
  }

 private:
  // The first span starting at `a` or after. The runs asked follow the text, a few tokens
  // back at most, so the answer is walked to from the last one, and only a long way is
  // bisected.
  size_t primero_desde(uint64_t a) {
    constexpr size_t kPasos = 8;
    const auto menor = [](const Tramo& x, uint64_t v) { return x.inicio < v; };
    size_t d = cursor_;
    if (d < t_.size() && t_[d].inicio < a) {
      for (size_t n = 0; n < kPasos && d < t_.size() && t_[d].inicio < a; ++n) ++d;
      if (d < t_.size() && t_[d].inicio < a) d = std::lower_bound(t_.begin() + d, t_.end(), a, menor) - t_.begin();
    } else {
      for (size_t n = 0; n < kPasos && d > 0 && t_[d - 1].inicio >= a; ++n) --d;
      if (d > 0 && t_[d - 1].inicio >= a) d = std::lower_bound(t_.begin(), t_.begin() + d, a, menor) - t_.begin();
    }
    return cursor_ = d;
  }

  std::span<const Tramo> t_;
  std::vector<uint64_t> fin_mayor_;
  size_t cursor_ = 0;
};

// The spans found so far. Whether a span blocks asks whether some span does, so a list made
// of two lists in order one after the other is asked as the two, with no merged copy; only a
// list in no such order is copied and sorted.
class Previos {
 public:
  explicit Previos(std::span<const Tramo> t) {
    const auto antes = [](const Tramo& a, const Tramo& b) { return a.inicio < b.inicio; };
    const auto medio = std::is_sorted_until(t.begin(), t.end(), antes);
    if (medio == t.end()) {
      listas_[cuantas_++] = TramosEnOrden(t);
    } else if (std::is_sorted(medio, t.end(), antes)) {
      const size_t corte = static_cast<size_t>(medio - t.begin());
      listas_[cuantas_++] = TramosEnOrden(t.first(corte));
      listas_[cuantas_++] = TramosEnOrden(t.subspan(corte));
    } else {
      propios_.assign(t.begin(), t.end());
      std::sort(propios_.begin(), propios_.end(), antes);
      listas_[cuantas_++] = TramosEnOrden(propios_);
    }
  }
  bool bloquea(uint64_t a, uint64_t b) {
    for (size_t k = 0; k < cuantas_; ++k)
      if (listas_[k].bloquea(a, b)) return true;
    return false;
  }

 private:
  std::vector<Tramo> propios_;
  std::array<TramosEnOrden, 2> listas_;
  size_t cuantas_ = 0;
};

// The names taken so far, by their bounds: open addressing, kept at most half full, under a
// keyed hash of both bounds, so that a name costs no node of its own.
class RangosVistos {
 public:
  // Whether [a, b) is new, which it then joins.
  bool anadir(uint64_t a, uint64_t b) {
    if (2 * (rangos_.size() + 1) > huecos_.size()) crecer();
    const size_t mascara = huecos_.size() - 1;
    for (size_t k = mezcla(a, b) & mascara;; k = (k + 1) & mascara) {
      const uint32_t n = huecos_[k];
      if (n == 0) {
        rangos_.push_back({a, b});
        huecos_[k] = static_cast<uint32_t>(rangos_.size());
        return true;
      }
      if (rangos_[n - 1].inicio == a && rangos_[n - 1].fin == b) return false;
    }
  }

 private:
  uint64_t mezcla(uint64_t a, uint64_t b) const noexcept {
    const uint64_t limites[2] = {a, b};
    return mezcla_con_clave(semilla_, reinterpret_cast<const char*>(limites), sizeof limites);
  }
  void crecer() {
    std::vector<uint32_t> nuevos(huecos_.empty() ? 64 : 2 * huecos_.size(), 0);
    const size_t mascara = nuevos.size() - 1;
    for (uint32_t n = 1; n <= rangos_.size(); ++n) {
      size_t k = mezcla(rangos_[n - 1].inicio, rangos_[n - 1].fin) & mascara;
      while (nuevos[k] != 0) k = (k + 1) & mascara;
      nuevos[k] = n;
    }
    huecos_.swap(nuevos);
  }

  uint64_t semilla_ = claves_frescas().k1;
  std::vector<RangoDeBytes> rangos_;
  std::vector<uint32_t> huecos_;  // a range's number plus one, 0 free
};

class Buscador {
 public:
  Buscador(std::string_view texto, std::span<const TramoDePalabra> fichas, std::span<const Tramo> previos)
      : t_(texto), f_(texto, fichas), previos_(previos) {}

  void buscar() {
    for (size_t i = 0; i < f_.cuantas();) i = examinar(i);
  }
  const std::vector<RangoDeBytes>& nombres() const noexcept { return nombres_; }

 private:
  std::optional<Contexto> contexto(size_t i) {
    if (f_.sin_contexto(i)) return std::nullopt;
    const bool doble = i > 0 && f_.es(kSegundaDeContextoDoble, i) && f_.es(kPrimeraDeContextoDoble, i - 1);
    const bool papel = f_.es(kContextoFuerte, i);
    if (!doble && !papel && !f_.es(kLexico, i)) return std::nullopt;
    // A street, a body or a work is named after the word, not a person (Calle Juan García).
    if (!papel && f_.es(kContextoQueNoEsDePersona, i)) return std::nullopt;
    Contexto c;
    c.papel = papel;
    c.fuerte = papel || doble;
    if (papel) {
      c.en_lista = true;
    } else {
      c.en_lista = f_.es(kAbreLista, i);
      c.separa = !f_.es(kLexicoPrimero, i) && f_.es(kLexicoSegundo, i);
    }
    c.debil = f_.es(kContextoDebil, i);
    return c;
  }

  // The capitalised run from token p into `r`; false when p opens none.
  bool racha_desde(size_t p, Racha& r) {
    r = Racha{};
    bool alguna = false;
    for (size_t j = p; j < f_.cuantas(); ++j) {
      const bool particula = alguna && f_.es(kParticula, j);
      const bool inicial = alguna && f_.inicial(j);
      const bool capitalizada = f_.capitalizada(j);
      if (!capitalizada && !particula && !inicial) break;
      if (!particula && (f_.es(kLexico, j) || f_.es(kParada, j))) break;
      if (f_.es(kConector, j) && !inicial) break;
      if (!particula) {
        r.ultima = j;
        ++r.palabras;
        alguna = true;
      }
      if (j + 1 >= f_.cuantas() || r.palabras >= kPalabrasDelNombre) break;
      const std::string_view h = f_.hueco(j);
      if (!(h == " " || (contar_caracteres(f_.txt(j)) == 1 && h == ". "))) break;
    }
    if (!alguna) return false;
    r.primera = p;
    return true;
  }

  // The token to examine next: the one after `i`, or, when no capitalised token is within
  // reach of `i`, the first from which the next one is (past the end when none is left): the
  // tokens between ask nothing.
  size_t examinar(size_t i) {
    // The cheap half first: a capitalised token must follow within a few tokens, and only
    // connectors may stand before it; most tokens are followed by none and ask no list.
    // Tokens are examined in order, so the first capitalised one after the last token
    // examined stands for this one too until it is passed: each token is read once here.
    if (proxima_capitalizada_ <= i) {
      proxima_capitalizada_ = f_.siguiente_capitalizada(i + 1);
    }
    if (proxima_capitalizada_ >= f_.cuantas()) return f_.cuantas();
    if (proxima_capitalizada_ > i + kConectoresSeguidos + 1) return proxima_capitalizada_ - kConectoresSeguidos - 1;
    // A token whose word is known to be no context word is let go before the tokens after it
    // are read: a text's words come again and again, and most are none.
    if (f_.ya_sin_contexto(i)) return i + 1;
    size_t p = i + 1;
    while (p < f_.cuantas() && p - i <= kConectoresSeguidos && f_.es(kConector, p) && solo_de(f_.hueco(p - 1), kTrasConector)) ++p;
    if (p >= f_.cuantas() || !solo_de(f_.hueco(p - 1), kAnteNombre)) return i + 1;
    // The tokens before the next capitalised one are none, and that one is: only a token past
    // it is read again.
    if (p < proxima_capitalizada_ || (p > proxima_capitalizada_ && !f_.capitalizada(p))) return i + 1;
    const std::optional<Contexto> c = contexto(i);
    if (!c) return i + 1;
    for (size_t vistos = 0; vistos < kNombresPorContexto; ++vistos) {
      // The context words in front of one run ("el Sr. Ruiz") and a list that reaches the run
      // another context word opens ask for the same run in turn, which depends on the tokens
      // from p alone: it is read once.
      if (racha_leida_desde_ != p) {
        hay_racha_leida_ = racha_desde(p, racha_leida_);
        racha_leida_desde_ = p;
      }
      if (!hay_racha_leida_) return i + 1;
      const Racha& r = racha_leida_;
      juzgar(*c, r, p);
      const std::optional<size_t> siguiente = siguiente_nombre(*c, r.ultima);
      if (!siguiente) return i + 1;
      p = *siguiente;
      if (!solo_de(f_.hueco(p - 1), kAnteNombre)) return i + 1;
    }
    return i + 1;
  }

  // A question about a word of a run, the k-th token's answer when the word is that token as
  // written (the run's words are its tokens, but for a full stop after an initial).
  bool palabra_del_nombre_es(Lista cual, std::string_view w, size_t k) {
    if (k < f_.cuantas()) {
      const std::string_view t = f_.txt(k);
      if (t.data() == w.data() && t.size() == w.size()) return f_.es(cual, k);
    }
    return cual == kNombrePropio ? es_palabra_de_nombre_propio(w) : es_palabra_comun_indexada(w).has_value();
  }

  // The end of the word of the run `nombre` (a view into the text) that starts at `desde`,
  // read as its k-th token. A token holds no space or line feed, so when the word starts
  // where that token does, the walk starts past the token's bytes.
  size_t fin_de_la_palabra_en(std::string_view nombre, size_t desde, size_t k) const noexcept {
    const size_t a = static_cast<size_t>(nombre.data() - t_.data());
    if (k < f_.cuantas() && f_.ficha(k).inicio == a + desde) desde = std::min<size_t>(nombre.size(), f_.ficha(k).fin - a);
    return fin_de_la_palabra(nombre, desde);
  }

  // The words of the run that starts at token `primera`.
  bool alguna_palabra_de_nombre_propio(std::string_view nombre, size_t primera) {
    for (size_t desde = 0, k = primera; desde <= nombre.size(); ++k) {
      const size_t hasta = fin_de_la_palabra_en(nombre, desde, k);
      if (hasta > desde && palabra_del_nombre_es(kNombrePropio, nombre.substr(desde, hasta - desde), k)) return true;
      desde = hasta + 1;
    }
    return false;
  }

  // Called from the walk alone, and kept in it: out of line, the walk's registers are saved
  // and the run's bounds passed again for every run judged.
  [[gnu::always_inline]] void juzgar(const Contexto& c, const Racha& r, size_t p) {
    const uint64_t a = f_.ficha(r.primera).inicio, b = f_.ficha(r.ultima).fin;
    // A run that a span found before blocks is no name whatever its words say: most runs after
    // a context word were taken by an earlier pass, and are let go before their words, or the
    // gap before them, are read.
    if (previos_.bloquea(a, b)) return;
    const std::string_view antes = f_.hueco(p - 1);
    bool separada = false;
    if (antes.find('\n') != std::string_view::npos)
      separada = true;
    else if (antes.find('.') != std::string_view::npos)
      separada = !f_.es(kConector, p - 1) && contar_caracteres(f_.txt(p - 1)) >= 4;
    if (c.papel) separada = false;
    else if (c.separa) separada = true;
    const std::string_view nombre = t_.substr(a, b - a);
    LecturaDelNombre& l = lectura_de(nombre, r.primera);
    const bool conocido = l.conocido;
    if (l.comun || l.todas_comunes) return;
    // An ordinary word before a capitalised run says little by itself: the run names a thing
    // as often as a person ("el proyecto Madrid", "la casa Tormentas"). Without a role or a
    // two-word context, some word of the run must be a name of the name tables.
    if (!c.fuerte && !alguna_de_nombre_propio(l, nombre, r.primera)) return;
    if (!((!separada && (!c.debil || c.fuerte)) || conocido)) return;
    if (!vistos_.anadir(a, b)) return;
    nombres_.push_back({a, b});
  }

  // What the run's own text says, whatever its place: whether its first word is a name of
  // the name tables, whether it is a common word or made of common words only, and whether
  // any of its words is a name. A text that repeats itself reads the same run again and
  // again, so the answers of the last few runs are kept.
  struct LecturaDelNombre {
    std::string_view nombre;  // a view into the text, which outlives the search
    bool hay = false;
    bool conocido = false;
    bool comun = false;
    bool todas_comunes = false;
    uint8_t alguna = 0;  // 0 not asked, 1 no, 2 yes
  };

  LecturaDelNombre& lectura_de(std::string_view nombre, size_t primera) {
    for (LecturaDelNombre& vista : lecturas_)
      if (vista.hay && vista.nombre == nombre) return vista;
    LecturaDelNombre& l = lecturas_[siguiente_lectura_];
    siguiente_lectura_ = (siguiente_lectura_ + 1) % lecturas_.size();
    l.nombre = nombre;
    l.hay = true;
    l.alguna = 0;
    const size_t espacio = fin_de_la_palabra_en(nombre, 0, primera);
    l.conocido = espacio < nombre.size() && palabra_del_nombre_es(kNombrePropio, nombre.substr(0, espacio), primera);
    l.comun = es_palabra_comun(nombre);
    l.todas_comunes = false;
    if (l.comun) return l;
    bool todas_comunes = true;
    for (size_t desde = 0, k = primera; desde <= nombre.size() && todas_comunes; ++k) {
      const size_t hasta = desde == 0 ? espacio : fin_de_la_palabra_en(nombre, desde, k);
      const std::string_view w = nombre.substr(desde, hasta - desde);
      if (!w.empty() && !palabra_del_nombre_es(kComunIndexada, w, k)) todas_comunes = false;
      desde = hasta + 1;
    }
    l.todas_comunes = todas_comunes;
    return l;
  }

  // `nombre` is the run's text, equal to l.nombre, read from the text at token `primera`.
  bool alguna_de_nombre_propio(LecturaDelNombre& l, std::string_view nombre, size_t primera) {
    if (l.alguna == 0) l.alguna = alguna_palabra_de_nombre_propio(nombre, primera) ? 2 : 1;
    return l.alguna == 2;
  }

  std::optional<size_t> siguiente_nombre(const Contexto& c, size_t e) {
    const size_t n = f_.cuantas();
    if (e + 2 < n && f_.hueco(e) == " " && f_.es(kConjuncion, e + 1) && f_.hueco(e + 1) == " ")
      return e + 2;
    if (!c.en_lista || e + 1 >= n) return std::nullopt;
    size_t k = e;
    if (c.papel) {
      const std::string_view h = f_.hueco(e);
      const size_t primero = h.find_first_not_of(" \t\n\r");
      if (primero != std::string_view::npos && h[primero] == '(') {
        k = n - 1;
        for (size_t m = e; m < n && m < e + kFichasDelParentesis; ++m)
          if (f_.hueco(m).find(')') != std::string_view::npos) {
            k = m;
            break;
          }
      }
    }
    if (k + 1 >= n) return std::nullopt;
    std::string_view g = recortar_espacios(f_.hueco(k));
    while (!g.empty() && g.front() == ')') g.remove_prefix(1);
    g = recortar_espacios(g);
    if (g != "," || !f_.capitalizada(k + 1) || f_.es(kLexico, k + 1) || f_.es(kParada, k + 1)) return std::nullopt;
    return k + 1;
  }

  std::string_view t_;
  Fichas f_;
  Previos previos_;
  size_t proxima_capitalizada_ = 0;  // the first capitalised token after the last one examined
  size_t racha_leida_desde_ = SIZE_MAX;  // the token the last run read starts at; none yet
  Racha racha_leida_;
  bool hay_racha_leida_ = false;
  RangosVistos vistos_;
  std::array<LecturaDelNombre, 4> lecturas_;
  size_t siguiente_lectura_ = 0;
  std::vector<RangoDeBytes> nombres_;
};

}  // namespace

void detectar_nombres_en_contexto(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                  std::span<const Tramo> previos, std::vector<Tramo>& salida) {
  Buscador b(texto, fichas, previos);
  b.buscar();
  for (const RangoDeBytes& r : b.nombres()) salida.push_back(Tramo{r.inicio, r.fin, categoria::kPersona, 1, 0});
}

}  // namespace motor
