// The two per-token name passes that follow a language's own pass: a person's name after a
// phrase of that language's phrase tables. Neither knows a language: the tables handed in
// hold the phrases, and the language is whatever they hold. The orchestrator runs both over
// every token index after the Portuguese, French, Italian and German groups; the English and
// Spanish passes run them on their own tables.
//
// Thread rule: no state; any thread may call.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

class MemoriaDeNombresTrasTratamiento;

// The first-byte and first-pair filters of a token phrase table, read off the token once
// and asked of several tables: `pasa` answers as `token_pasa_los_filtros`, or lets the token
// through when its first two characters are not ASCII letters (the probe then decides).
struct FiltroDeFicha {
  unsigned char b0 = 0;   // the folded first byte; 0 for an empty token
  bool ascii = false;     // the first byte is ASCII
  bool con_par = false;   // the first two bytes are ASCII letters
  unsigned par = 0;       // their pair bit
  mutable int primera = -1;  // the first-word bit, worked out on the first table that asks

  // The filter of an empty token; `TablasQueDejanPasar::cuales` fills one in from a token.
  FiltroDeFicha() noexcept = default;
  explicit FiltroDeFicha(std::string_view ficha) noexcept {
    if (ficha.empty()) return;
    const auto c0 = static_cast<unsigned char>(ficha[0]);
    ascii = c0 < 0x80;
    if (!ascii) return;
    b0 = static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(c0)));
    if (ficha.size() >= 2 && es_letra_ascii(c0) && es_letra_ascii(static_cast<unsigned char>(ficha[1]))) {
      con_par = true;
      par = (b0 * 37u + static_cast<unsigned char>(a_minuscula_ascii(ficha[1]))) % 2048u;
    }
  }
  bool pasa(const TablaDeFrasesDeTokens& t, std::string_view ficha) const noexcept {
    if (t.entradas.cuantos == 0 || ficha.empty()) return false;
    if (!ascii) return token_pasa_los_filtros(t, ficha);
    if (!bit(t.iniciales, b0)) return false;
    if (!con_par || bit(t.sin_filtro_de_pares, b0)) return true;
    return bit(t.pares, par);
  }
  // The same with the table's first-word filter too (none: not asked).
  bool pasa(const TablaDeFrasesDeTokens& t, const uint64_t* primeras, std::string_view ficha) const noexcept {
    return pasa(t, ficha) && primera_pasa(primeras, ficha);
  }
  // The first-word filter alone (none: not asked).
  bool primera_pasa(const uint64_t* primeras, std::string_view ficha) const noexcept {
    if (primeras == nullptr) return true;
    if (primera < 0) primera = static_cast<int>(bit_de_primera_palabra(ficha));
    return primera_palabra_en_filtro(primeras, static_cast<unsigned>(primera));
  }

 private:
  static bool bit(const uint64_t* mascara, unsigned b) noexcept { return ((mascara[b >> 6] >> (b & 63)) & 1) != 0; }
};

// A token table with its first-word filter, looked up once for a whole walk.
struct TablaFiltrada {
  const TablaDeFrasesDeTokens* tabla;
  const uint64_t* primeras;
  FiltroDeEntradas entradas;  // made once, for every phrase walk through the table
  explicit TablaFiltrada(const TablaDeFrasesDeTokens& t) noexcept;
  bool deja_pasar(const FiltroDeFicha& filtro, std::string_view ficha) const noexcept {
    return filtro.pasa(*tabla, primeras, ficha);
  }
};

// The first-byte and first-pair filters of several tables joined: a token they turn away
// passes none of the tables, so a walk asks them once before it asks the tables one by one.
class FiltroDeTablas {
 public:
  explicit FiltroDeTablas(std::initializer_list<const TablaFiltrada*> tablas) noexcept {
    for (const TablaFiltrada* t : tablas) juntar(*t);
  }
  explicit FiltroDeTablas(std::span<const TablaFiltrada> tablas) noexcept {
    for (const TablaFiltrada& t : tablas) juntar(t);
  }
  // False only when no table lets the token through; a token that does not open with an
  // ASCII byte is left to the tables.
  bool puede_pasar(const FiltroDeFicha& f) const noexcept {
    if (!f.ascii) return true;
    if (!bit(iniciales_, f.b0)) return false;
    return !f.con_par || bit(sin_filtro_de_pares_, f.b0) || bit(pares_, f.par);
  }

 private:
  void juntar(const TablaFiltrada& t) noexcept {
    if (t.tabla->entradas.cuantos == 0) return;
    for (size_t k = 0; k < 4; ++k) {
      iniciales_[k] |= t.tabla->iniciales[k];
      sin_filtro_de_pares_[k] |= t.tabla->sin_filtro_de_pares[k];
    }
    for (size_t k = 0; k < 32; ++k) pares_[k] |= t.tabla->pares[k];
  }
  static bool bit(const uint64_t* mascara, unsigned b) noexcept { return ((mascara[b >> 6] >> (b & 63)) & 1) != 0; }
  uint64_t iniciales_[4] = {};
  uint64_t sin_filtro_de_pares_[4] = {};
  uint64_t pares_[32] = {};
};

// The first-byte and first-pair filters of up to eight tables read as one: for a token, the
// set of tables (bit k for the k-th) whose filters let it through, from two lookups of
// small arrays instead of the tables' filters one by one. A walk over every token of a text
// asks it first and goes on with the tables it names. REQUIRES: at most eight tables.
class TablasQueDejanPasar {
 public:
  explicit TablasQueDejanPasar(std::initializer_list<const TablaFiltrada*> tablas) noexcept {
    for (const TablaFiltrada* t : tablas) anadir(*t);
    leer_en_bruto();
  }
  explicit TablasQueDejanPasar(std::span<const TablaFiltrada> tablas) noexcept {
    for (const TablaFiltrada& t : tablas) anadir(t);
    leer_en_bruto();
  }
  // The same sets as FiltroDeFicha::pasa(tabla, ficha) answers table by table.
  unsigned cuales(const FiltroDeFicha& f, std::string_view ficha) const noexcept {
    if (!f.ascii) {
      unsigned r = 0;
      for (unsigned k = 0; k < cuantas_; ++k)
        if (f.pasa(*tablas_[k], ficha)) r |= 1u << k;
      return r;
    }
    const unsigned r = iniciales_[f.b0];
    if (r == 0 || !f.con_par) return r;
    return r & (sin_pares_[f.b0] | pares_[f.par]);
  }
  // The same sets from the token alone, with its filter made on the way as its own
  // constructor makes it: a walk over every token of a text turns most of them away at the
  // first two bytes, and makes nothing more for them. The filter is made whole only when
  // some table lets the token through.
  struct Cuales {
    unsigned tablas = 0;
    FiltroDeFicha filtro;
  };
  Cuales cuales(std::string_view ficha) const noexcept {
    if (ficha.empty()) return {};
    const auto c0 = static_cast<unsigned char>(ficha[0]);
    if (c0 >= 0x80) {
      Cuales r{0, FiltroDeFicha(ficha)};
      r.tablas = cuales(r.filtro, ficha);
      return r;
    }
    const unsigned c1 = ficha.size() >= 2 ? static_cast<unsigned char>(ficha[1]) : 0x80u;
    const unsigned tablas = por_par_[c0][c1 < 0x80 ? c1 : 0x7F];
    if (tablas == 0) return {};
    Cuales r;
    r.tablas = tablas;
    r.filtro.ascii = true;
    r.filtro.b0 = static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(c0)));
    if (c1 < 0x80 && es_letra_ascii(c0) && es_letra_ascii(c1)) {
      r.filtro.con_par = true;
      r.filtro.par = (r.filtro.b0 * 37u + static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(c1)))) % 2048u;
    }
    return r;
  }
  // The set alone, as `cuales` answers it: a walk makes the token's filter only for the few
  // tokens whose first word some table holds.
  unsigned tablas_de(std::string_view ficha) const noexcept {
    if (ficha.empty()) return 0;
    const auto c0 = static_cast<unsigned char>(ficha[0]);
    if (c0 >= 0x80) return cuales(FiltroDeFicha(ficha), ficha);
    const unsigned c1 = ficha.size() >= 2 ? static_cast<unsigned char>(ficha[1]) : 0x80u;
    return por_par_[c0][c1 < 0x80 ? c1 : 0x7F];
  }
  // Whether some table may let through a token that opens with this byte, as written: false
  // only when `cuales` names none for every such token. A walk asks it of the byte before it
  // reads the token at all.
  bool puede_abrir(char b) const noexcept { return por_byte_[static_cast<unsigned char>(b)] != 0; }
  // The same of a token's first two bytes c0 and c1 (0x80 for a token of one byte).
  bool pueden_abrir(unsigned char c0, unsigned char c1) const noexcept {
    return por_par_[c0][c1 < 0x80 ? c1 : 0x7F] != 0;
  }
  // The first token from `desde` on that `pueden_abrir` does not turn away (a token outside
  // the text is not turned away), or the list's size: a walk over every token of a text
  // skips the rest in one tight loop.
  size_t siguiente_que_puede_pasar(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                   size_t desde) const noexcept {
    unsigned leidas = 0;
    return siguiente_que_puede_pasar(texto, palabras, desde, leidas);
  }
  // The same, with the set `tablas_de` answers for that token when its first two bytes,
  // both ASCII, were read to find it, or kPorLeer when they were not.
  static constexpr unsigned kPorLeer = 0x100;
  size_t siguiente_que_puede_pasar(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t desde,
                                   unsigned& tablas) const noexcept {
    tablas = kPorLeer;
    const char* const bytes = texto.data();
    const size_t largo = texto.size();
    const TramoDePalabra* const primera = palabras.data();
    const TramoDePalabra* const final = primera + palabras.size();
    for (const TramoDePalabra* p = primera + std::min(desde, palabras.size()); p != final; ++p) {
      // The first byte turns a token away with one read: a table lets through no token
      // that opens with a byte of no table's, whatever the token's length.
      const size_t inicio = p->inicio;
      if (inicio >= largo) return static_cast<size_t>(p - primera);
      const auto c0 = static_cast<unsigned char>(bytes[inicio]);
      if (por_byte_[c0] == 0) continue;
      // Then the first two, both ASCII; any other token is left to `cuales`.
      const size_t fin = p->fin;
      if (c0 >= 0x80 || fin <= inicio + 1 || fin > largo) return static_cast<size_t>(p - primera);
      const auto c1 = static_cast<unsigned char>(bytes[inicio + 1]);
      if (c1 >= 0x80) return static_cast<size_t>(p - primera);
      if (por_par_[c0][c1] != 0) {
        tablas = por_par_[c0][c1];
        return static_cast<size_t>(p - primera);
      }
    }
    return palabras.size();
  }
  // The first two bytes of each token, read once for every walk over one word list: a
  // letter or digit pair's row and column of `por_par_` (below kPorByte), the first byte alone
  // past kPorByte when the token has one byte, or a second past ASCII, or opens past ASCII,
  // and kFueraDelTexto for a token outside the text.
  static constexpr uint16_t kPorByte = 0x4000;
  static constexpr uint16_t kFueraDelTexto = 0xFFFF;
  static std::vector<uint16_t> aperturas(std::string_view texto, std::span<const TramoDePalabra> palabras) {
    std::vector<uint16_t> r(palabras.size());
    const auto* const bytes = reinterpret_cast<const unsigned char*>(texto.data());
    const size_t largo = texto.size();
    for (size_t k = 0; k < palabras.size(); ++k) {
      const size_t inicio = palabras[k].inicio, fin = palabras[k].fin;
      if (inicio >= largo) {
        r[k] = kFueraDelTexto;
        continue;
      }
      // The second byte, or one past ASCII where the token has none: both bytes are told
      // ASCII by one test.
      const unsigned c0 = bytes[inicio];
      const unsigned c1 = inicio + 1 < fin && fin <= largo ? bytes[inicio + 1] : 0x80u;
      r[k] = static_cast<uint16_t>((c0 | c1) < 0x80 ? c0 << 7 | c1 : kPorByte | c0);
    }
    return r;
  }
  // `siguiente_que_puede_pasar` read from those bytes of the tokens: one look a token. A pair
  // some table lets through is let through by the first byte too, so the pair alone is asked.
  size_t siguiente_por_aperturas(std::span<const uint16_t> aperturas, size_t desde, unsigned& tablas) const noexcept {
    tablas = kPorLeer;
    const uint8_t* const por_par = &por_par_[0][0];
    for (size_t k = std::min(desde, aperturas.size()); k < aperturas.size(); ++k) {
      const unsigned a = aperturas[k];
      if (a < kPorByte) {
        if (por_par[a] != 0) {
          tablas = por_par[a];
          return k;
        }
      } else if (a == kFueraDelTexto || por_byte_[a & 0xFF] != 0) {
        return k;
      }
    }
    return aperturas.size();
  }
  // The same that also turns away a token whose first-word bit, when `primeras` already
  // holds it (a value past 1023 where not), is in none of the filters of the tables its pair lets
  // through: `por_primera[bit]` names the tables whose first-word filter holds the bit or
  // that have none. Most tokens that open as some phrase does start none, and are told here.
  size_t siguiente_por_aperturas(std::span<const uint16_t> aperturas, const uint16_t* primeras,
                                 const uint8_t (&por_primera)[1024], size_t desde, unsigned& tablas) const noexcept {
    tablas = kPorLeer;
    const uint8_t* const por_par = &por_par_[0][0];
    for (size_t k = std::min(desde, aperturas.size()); k < aperturas.size(); ++k) {
      const unsigned a = aperturas[k];
      if (a < kPorByte) {
        const unsigned t = por_par[a];
        if (t == 0) continue;
        const unsigned p = primeras[k];
        if (p < 1024 && (t & por_primera[p]) == 0) continue;
        tablas = t;
        return k;
      }
      if (a == kFueraDelTexto || por_byte_[a & 0xFF] != 0) return k;
    }
    return aperturas.size();
  }

 private:
  static constexpr unsigned kMaximo = 8;
  void anadir(const TablaFiltrada& t) noexcept {
    if (cuantas_ == kMaximo) return;
    const unsigned k = cuantas_++;
    tablas_[k] = t.tabla;
    const TablaDeFrasesDeTokens& tabla = *t.tabla;
    if (tabla.entradas.cuantos == 0) return;
    const auto b = static_cast<uint8_t>(1u << k);
    // The set bits only, word by word: a walk makes these tables for each text.
    const auto marcar = [b](const uint64_t* mascara, size_t palabras, uint8_t* destino) {
      for (size_t w = 0; w < palabras; ++w)
        for (uint64_t m = mascara[w]; m != 0; m &= m - 1) destino[64 * w + static_cast<size_t>(__builtin_ctzll(m))] |= b;
    };
    marcar(tabla.iniciales, 2, iniciales_);
    marcar(tabla.sin_filtro_de_pares, 2, sin_pares_);
    marcar(tabla.pares, 32, pares_);
    // A first byte past ASCII is left to the table's own filters.
    for (unsigned c = 128; c < 256; ++c) por_byte_[c] |= b;
  }
  // The answers of `cuales` by the bytes as written, once every table is in: by the first
  // byte, and by the first two when both are ASCII.
  // Every entry of por_par_ is written here, so the table is not cleared before.
  void leer_en_bruto() noexcept {
    for (unsigned c0 = 128; c0 < 256; ++c0) std::memset(por_par_[c0], por_byte_[c0], sizeof por_par_[c0]);
    for (unsigned c0 = 0; c0 < 128; ++c0) {
      // A capital's row is its small letter's: it is copied once that one is made.
      if (c0 >= 'A' && c0 <= 'Z') continue;
      const auto b0 = static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(c0)));
      const uint8_t iniciales = iniciales_[b0];
      por_byte_[c0] = iniciales;
      std::memset(por_par_[c0], iniciales, sizeof por_par_[c0]);
      if (iniciales == 0 || !es_letra_ascii(c0)) continue;
      // A second letter and its capital pair alike: the small one's pair bit stands for both.
      for (unsigned c1 = 'a'; c1 <= 'z'; ++c1) {
        const unsigned par = (b0 * 37u + c1) % 2048u;
        const auto tablas = static_cast<uint8_t>(iniciales & (sin_pares_[b0] | pares_[par]));
        por_par_[c0][c1] = tablas;
        por_par_[c0][c1 - 0x20] = tablas;
      }
    }
    for (unsigned c0 = 'A'; c0 <= 'Z'; ++c0) {
      por_byte_[c0] = por_byte_[c0 + 0x20];
      std::memcpy(por_par_[c0], por_par_[c0 + 0x20], sizeof por_par_[c0]);
    }
  }
  static bool bit(const uint64_t* mascara, unsigned b) noexcept { return ((mascara[b >> 6] >> (b & 63)) & 1) != 0; }
  const TablaDeFrasesDeTokens* tablas_[kMaximo] = {};
  unsigned cuantas_ = 0;
  uint8_t iniciales_[128] = {};
  uint8_t sin_pares_[128] = {};
  uint8_t pares_[2048] = {};
  uint8_t por_byte_[256] = {};  // iniciales_ by the byte as written; every non-empty table past ASCII
  // The sets by the first byte as written and the second when it is ASCII, DEL (0x7F, no
  // letter) standing for none or one past ASCII: past ASCII, a first byte's row is its
  // por_byte_ throughout.
  uint8_t por_par_[256][128];
};

// The answers of one walk to a question about a word alone (its first-word bit, whether it
// is a title), by the word's bytes: a text repeats its words, and a look here costs less
// than the question. Words of one to sixteen bytes, in sets of two slots: a word that finds
// its set holding others is answered anew and takes the slot not used last, so no text
// costs more than one look per word over the questions themselves.
template <typename Respuesta>
class RespuestasDePalabrasCortas {
 public:
  explicit RespuestasDePalabrasCortas(std::string_view texto) noexcept : texto_(texto) {}
  // The answer for the word texto[inicio, fin): `responder()` the first time it is asked.
  template <typename Responder>
  Respuesta de(size_t inicio, size_t fin, Responder&& responder) {
    const size_t largo = fin - inicio;
    if (inicio >= fin || largo > 16 || fin > texto_.size()) return responder();
    // Most words have eight bytes at most: their key's second word is 0, and so is that of
    // every word of their length, which a slot's length tells before its key is compared.
    if (largo <= 8 && inicio + 8 <= texto_.size()) {
      uint64_t clave;
      std::memcpy(&clave, texto_.data() + inicio, 8);
      if (largo < 8) clave &= (uint64_t{1} << (8 * largo)) - 1;
      const size_t conjunto = (((clave ^ largo) * 0x9E3779B97F4A7C15ULL) * 0xD6E8FEB86659FD93ULL) >> 57;
      for (size_t v = 0; v < 2; ++v) {
        const size_t k = 2 * conjunto + v;
        if (largos_[k] == largo && claves_[k][0] == clave) {
          ultima_[conjunto] = static_cast<uint8_t>(v);
          return respuestas_[k];
        }
      }
      return guardar(conjunto, largo, clave, 0, responder());
    }
    uint64_t clave[2] = {0, 0};
    if (inicio + 16 <= texto_.size()) {
      std::memcpy(clave, texto_.data() + inicio, 16);
      if (largo < 8) {
        clave[0] &= (uint64_t{1} << (8 * largo)) - 1;
        clave[1] = 0;
      } else if (largo < 16) {
        clave[1] &= (uint64_t{1} << (8 * (largo - 8))) - 1;
      }
    } else {
      for (size_t k = 0; k < largo; ++k)
        clave[k / 8] |= uint64_t{static_cast<unsigned char>(texto_[inicio + k])} << (8 * (k % 8));
    }
    const size_t conjunto = (((clave[0] ^ largo) * 0x9E3779B97F4A7C15ULL ^ clave[1]) * 0xD6E8FEB86659FD93ULL) >> 57;
    for (size_t v = 0; v < 2; ++v) {
      const size_t k = 2 * conjunto + v;
      if (largos_[k] == largo && claves_[k][0] == clave[0] && claves_[k][1] == clave[1]) {
        ultima_[conjunto] = static_cast<uint8_t>(v);
        return respuestas_[k];
      }
    }
    return guardar(conjunto, largo, clave[0], clave[1], responder());
  }

 private:
  // Keeps the answer in the set's slot not used last.
  Respuesta guardar(size_t conjunto, size_t largo, uint64_t clave_a, uint64_t clave_b, Respuesta respuesta) noexcept {
    const auto v = static_cast<uint8_t>(ultima_[conjunto] ^ 1u);
    ultima_[conjunto] = v;
    const size_t k = 2 * conjunto + v;
    largos_[k] = static_cast<uint8_t>(largo);
    claves_[k][0] = clave_a;
    claves_[k][1] = clave_b;
    respuestas_[k] = respuesta;
    return respuesta;
  }
  std::string_view texto_;
  // A slot's key and answer are read only once its length is a word's: only the lengths
  // are cleared (0: an empty slot, as no word asked is empty).
  uint8_t largos_[256] = {};
  uint8_t ultima_[128] = {};
  uint64_t claves_[256][2];
  Respuesta respuestas_[256];
};

// Whether a phrase of one of the three tables may start at the token: nearly no token
// passes, so a walk asks this before it calls pass A.
inline bool alguna_tabla_deja_pasar(const FiltroDeFicha& filtro, std::string_view ficha, const TablaFiltrada& a,
                                    const TablaFiltrada& b, const TablaFiltrada& c) noexcept {
  return a.deja_pasar(filtro, ficha) || b.deja_pasar(filtro, ficha) || c.deja_pasar(filtro, ficha);
}

// Moves the start of a name span read after a title past a Spanish "D." (don) that opens it:
// "Sr. D. Carlos Gómez" names Carlos Gómez. The span must start on a token.
void sin_don_al_principio(std::string_view texto, std::span<const TramoDePalabra> palabras, Tramo& tramo) noexcept;
// The same for a span read from token `desde` on, its first token sought from there.
void sin_don_al_principio(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t desde,
                          Tramo& tramo) noexcept;

// Passes A and B with tables whose filters were looked up once.
void nombres_tras_frases_en_palabra(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                                    const TablaFiltrada& a, const TablaFiltrada& b, const TablaFiltrada& c,
                                    std::vector<Tramo>& tramos);

// The same with the token's filter read once by the caller and shared by every table it
// asks. REQUIRES: `filtro` was made from token i (j).
void nombres_tras_frases_en_palabra(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                                    const FiltroDeFicha& filtro, const TablaFiltrada& a, const TablaFiltrada& b,
                                    const TablaFiltrada& c, std::vector<Tramo>& tramos);
// The same with a run's memo (memoria_de_nombres_tras_tratamiento): the names are read
// through it.
void nombres_tras_frases_en_palabra(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                                    const FiltroDeFicha& filtro, const TablaFiltrada& a, const TablaFiltrada& b,
                                    const TablaFiltrada& c, std::vector<Tramo>& tramos,
                                    MemoriaDeNombresTrasTratamiento* memoria);
void nombre_tras_frase_comprobado(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t j,
                                  const FiltroDeFicha& filtro, const TablaFiltrada& tabla, std::vector<Tramo>& tramos);
// The same with a run's memo (memoria_de_nombres_tras_tratamiento): the name after the phrase
// is read through it.
void nombre_tras_frase_comprobado(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t j,
                                  const FiltroDeFicha& filtro, const TablaFiltrada& tabla, std::vector<Tramo>& tramos,
                                  MemoriaDeNombresTrasTratamiento* memoria);

// A walk may ask this of every token: the table's first-byte filters, which turn most
// tokens away, are asked here, before any call.
inline void nombre_tras_frase_comprobado(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t j,
                                         const TablaFiltrada& tabla, std::vector<Tramo>& tramos) {
  if (j >= palabras.size()) return;
  const std::string_view w = texto.substr(palabras[j].inicio, palabras[j].fin - palabras[j].inicio);
  const FiltroDeFicha filtro(w);
  if (filtro.pasa(*tabla.tabla, w)) nombre_tras_frase_comprobado(texto, palabras, j, filtro, tabla, tramos);
}

// Passes A and B over every token, A first, with each table's filters looked up once for
// the walk.
void nombres_tras_frases_en_el_texto(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                     const TablaDeFrasesDeTokens& a, const TablaDeFrasesDeTokens& b,
                                     const TablaDeFrasesDeTokens& c, const TablaDeFrasesDeTokens& comprobada,
                                     std::vector<Tramo>& tramos);
// The same with a run's memo (memoria_de_nombres_tras_tratamiento): the names of pass A are
// read through it.
void nombres_tras_frases_en_el_texto(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                     const TablaDeFrasesDeTokens& a, const TablaDeFrasesDeTokens& b,
                                     const TablaDeFrasesDeTokens& c, const TablaDeFrasesDeTokens& comprobada,
                                     std::vector<Tramo>& tramos, MemoriaDeNombresTrasTratamiento* memoria);

// Pass A at token i: the name after a phrase of the first table (abbreviated phrases), of
// the second (legal forms allowed after the name) and of the third (the name on the line or
// opening the next paragraph). An empty table skips its rule.
void nombres_tras_frases_en_palabra(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                                    const TablaDeFrasesDeTokens& a, const TablaDeFrasesDeTokens& b,
                                    const TablaDeFrasesDeTokens& c, std::vector<Tramo>& tramos);

// Pass B at token j: the name after a phrase of the table, taken back unless it survives
// the name checks (two name words at least, no digit after it, no street or non-name word).
void nombre_tras_frase_comprobado(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t j,
                                  const TablaDeFrasesDeTokens& tabla, std::vector<Tramo>& tramos);

// Whether tokens primera to ultima, read as a person's name, are rather something else: a
// word that opens no name first, a public body, a public body's word, or a legal form right
// after them.
bool es_nombre_de_persona_dudoso(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t primera,
                                 size_t ultima);

}  // namespace motor
