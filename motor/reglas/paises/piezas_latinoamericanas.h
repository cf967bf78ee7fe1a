// Small pieces the Latin American recognisers of the per-word loop share: the word at an
// index, the number prefixes people write before a number ("Nº 123"), the phrase tables
// that matched before a value, and the label that opens a line or a field before it
// ("DNI: 12.345.678", "Documento Nro. 12.345.678").
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"
#include "motor/reglas/paises/respuestas_de_las_filas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {

struct PasadaDeLasReglas;

namespace latam {

inline std::string_view palabra(const PasadaDeLasReglas& p, size_t i) noexcept { return pasada::palabra_en(p, i); }


// The bytes of a number prefix at the start of the word: "Nº" and "nº" (3), "º" (2); 0
// when none.
size_t largo_del_prefijo(std::string_view w) noexcept;

// The word without its '-' characters.
std::string sin_guiones(std::string_view s);

// Its second byte once the '-' characters are gone, or 0 when it has fewer than two others:
// the plates test it before they join any word.
char segundo_sin_guiones(std::string_view s) noexcept;

// The digits of a dotted body ("12.345.678"): a first group of 1-3 digits and further
// groups of exactly 3, at least one dot; nothing otherwise.
std::optional<std::string> cuerpo_con_puntos(std::string_view s);

// Whether every entry of the list opens with an ASCII letter (reads every entry).
bool entradas_con_letra_inicial(const ListaVelada& lista);

// The same for a built-in list, read once per list and kept.
template <const ListaVelada& kLista>
bool con_letra_inicial() {
  static const bool todas = entradas_con_letra_inicial(kLista);
  return todas;
}

// `plegar_por_caracteres` of a word of ASCII bytes alone: its capitals in lower case.
std::string minusculas_ascii(std::string_view w);

// Whether word j opens with an ASCII digit. Folded for a list lookup either way, it still
// does, so it is no entry of a list whose entries all open with a letter.
bool abre_con_cifra(const PasadaDeLasReglas& p, size_t j) noexcept;

// Bit n set when table n of the list has a phrase in the 60 characters before `posicion`
// (the walk goes on past the first hit).
uint64_t frases_antes(std::string_view texto, size_t posicion, std::initializer_list<const TablaDeFrases*> tablas);
bool frase_antes(std::string_view texto, size_t posicion, const TablaDeFrases& tabla);
// The same walks over the run's text, through the run's memory of windows: the other rules
// that walk before the same word read back what these kept, and the other way round.
uint64_t frases_antes(const PasadaDeLasReglas& p, size_t posicion, std::initializer_list<const TablaDeFrases*> tablas);
bool frase_antes(const PasadaDeLasReglas& p, size_t posicion, const TablaDeFrases& tabla);

// Whether the words of word i's line before it, read from the end over the filler words of
// `rellenos`, reach a label of `rotulos` that opens the line or a field (after a comma,
// colon, semicolon, bar or tab), or that a colon follows.
bool etiqueta_de_linea_antes(const PasadaDeLasReglas& p, size_t i, const ListaVelada& rellenos,
                             const ListaVelada& rotulos);

// The same for built-in lists: a number just before the value is neither a filler nor a
// label when both lists hold words alone, so the walk ends there without a lookup.
template <const ListaVelada& kRellenos, const ListaVelada& kRotulos>
bool etiqueta_de_linea_antes(const PasadaDeLasReglas& p, size_t i) {
  if (i > 0 && abre_con_cifra(p, i - 1) && con_letra_inicial<kRellenos>() && con_letra_inicial<kRotulos>())
    return false;
  return etiqueta_de_linea_antes(p, i, kRellenos, kRotulos);
}

// Whether [p, s) is exactly one space and word j, which starts at s, is all ASCII digits.
bool cifras_a_un_espacio(const PasadaDeLasReglas& p, size_t fin_anterior, size_t j) noexcept;

// Whether the words the keyword walk reads before word i (up to four) are all ASCII digits
// alone, or there are none.
inline bool cifras_solas_antes(const PasadaDeLasReglas& p, size_t i) {
  for (size_t j = i < 4 ? 0 : i - 4; j < i; ++j)
    if (!pasada::de_cifras(p, j)) return false;
  return true;
}

// What digits the words the keyword walk reads before word i (up to four, or none) hold, as
// their shapes tell: none in one of them at least, one in each, or nothing but digits in
// each (`cifras_solas_antes`). A digit folds to itself, so before words that each hold one
// ("ES91 2100 0418") a list no entry of which holds a digit has nothing to find. Read from
// the nearest: most numbers stand after a word without a digit, and answer on that one read.
enum class CifrasAntes : uint8_t { kNo, kEnCada, kSolas };
inline CifrasAntes cifras_antes(const PasadaDeLasReglas& p, size_t i) {
  if (p.formas.size() != p.palabras.size()) return cifras_solas_antes(p, i) ? CifrasAntes::kSolas : CifrasAntes::kNo;
  const FormaDePalabra* const formas = p.formas.data();
  const size_t desde = i < 4 ? 0 : i - 4;
  bool solas = true;
  for (size_t j = i; j > desde; --j) {
    const FormaDePalabra f = formas[j - 1];
    if ((f.rasgos & kRasgoCifra) == 0) return CifrasAntes::kNo;
    solas = solas && forma_solo_de_cifras(f);
  }
  return solas ? CifrasAntes::kSolas : CifrasAntes::kEnCada;
}

// `palabra_clave_antes` of a built-in list over the run's words. A digit folds to itself, so
// before digit groups alone ("02 123 45 67") a list no entry of which opens with a digit has
// nothing to find, and the walk is not made.
template <const ListaVelada& kLista>
bool clave_antes(const PasadaDeLasReglas& p, size_t i) {
  const PrimerasDeLista& primeras = primeras_de_la_lista<kLista>();
  const bool sin_cifra_inicial = ((primeras.bits['0' / 64] >> ('0' % 64)) & 0x3FFu) == 0;
  if (sin_cifra_inicial && cifras_solas_antes(p, i)) return false;
  return palabra_clave_antes<kLista>(p.texto, p.palabras, i);
}

// The same, its walk kept for the run as question q (respuestas_de_las_filas.h): the walk
// reads the four words before word i on its line. The words that can open no entry are
// turned away before the kept answers are asked.
// A caller that has read the shapes of those words, and found that either one of them is not
// digits alone or an entry of the list opens with a digit, asks `clave_tras_las_cifras`: the
// words are not walked again for the answer it already has.
template <const ListaVelada& kLista>
bool clave_tras_las_cifras(const PasadaDeLasReglas& p, size_t i, PreguntaDeFila q) {
  const PrimerasDeLista& primeras = primeras_de_la_lista<kLista>();
  if (!alguna_clave_posible_antes(p.texto, p.palabras, i, kLista, primeras)) return false;
  return respuesta_de_las_previas(p, q, i, 4, [&] {
           return palabra_clave_antes(p.texto, p.palabras, i, kLista, primeras);
         }) != 0;
}
template <const ListaVelada& kLista>
bool clave_antes(const PasadaDeLasReglas& p, size_t i, PreguntaDeFila q) {
  const PrimerasDeLista& primeras = primeras_de_la_lista<kLista>();
  const bool sin_cifra_inicial = ((primeras.bits['0' / 64] >> ('0' % 64)) & 0x3FFu) == 0;
  if (sin_cifra_inicial && cifras_solas_antes(p, i)) return false;
  return clave_tras_las_cifras<kLista>(p, i, q);
}

// What the keyword walk's first look reads of the words before word i (up to four, on its
// line), read once for the several lists one rule asks about: each list's look then runs
// over these few records instead of the text (`alguna_clave_posible_antes` gives the same
// answer word by word).
class PalabrasAntesDeLaClave {
 public:
  PalabrasAntesDeLaClave(const PasadaDeLasReglas& p, size_t i) : p_(p), i_(i), cifras_solas_(cifras_solas_antes(p, i)) {
    // Before digit groups alone the lists without an entry that opens with a digit answer
    // at once, and the words are read only if another list asks.
    if (!cifras_solas_) leer();
  }

  // Whether `clave<kLista>()` may be true at all before digit groups alone: only for a list
  // with an entry that opens with a digit.
  template <const ListaVelada& kLista>
  static bool posible_tras_cifras() {
    const PrimerasDeLista& primeras = primeras_de_la_lista<kLista>();
    return ((primeras.bits['0' / 64] >> ('0' % 64)) & 0x3FFu) != 0;
  }

  // `palabra_clave_antes` of the built-in list before word i.
  template <const ListaVelada& kLista>
  bool clave() const {
    const PrimerasDeLista& primeras = primeras_de_la_lista<kLista>();
    if (cifras_solas_) {
      if (((primeras.bits['0' / 64] >> ('0' % 64)) & 0x3FFu) == 0) return false;
      if (!leidas_) leer();
    }
    if (!posible(kLista, primeras, pares_de_la_lista<kLista>())) return false;
    return palabra_clave_antes(p_.texto, p_.palabras, i_, kLista, primeras);
  }

 private:
  void leer() const {
    leidas_ = true;
    const PasadaDeLasReglas& p = p_;
    const size_t i = i_;
    const std::string_view texto = p.texto;
    const size_t inferior = i < 4 ? 0 : i - 4;
    for (size_t j = i; j-- > inferior;) {
      const size_t desde = p.palabras[j].fin, hasta = p.palabras[j + 1].inicio;
      if (hasta > desde && (hasta - desde == 1 ? texto[desde] == '\n'
                                               : std::memchr(texto.data() + desde, '\n', hasta - desde) != nullptr))
        break;
      const TramoDePalabra w = p.palabras[j];
      Previa& v = previas_[cuantas_++];
      if (w.fin > texto.size() || w.inicio > w.fin) {
        v.rota = true;  // left to the walk, which stops on it: nothing after it is read
        break;
      }
      v.largo = w.fin - w.inicio;
      if (v.largo == 0) continue;
      const unsigned char c = static_cast<unsigned char>(texto[w.inicio]);
      v.alta = c >= 0x80;
      v.primera = static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(c)));
    }
  }

  // Whether the k-th word read, word i - 1 - k, is turned away by its first two bytes at its
  // length: a word of ASCII bytes alone, as its shape tells, and of no more bytes than the
  // walk folds on the stack is looked up folded byte for byte to its small letters ("Ref"
  // opens with the "r" of "rut", but no entry with "re").
  bool fuera_por_su_par(size_t k, const LargosPorPar& pares) const noexcept {
    const Previa& v = previas_[k];
    if (v.largo < 2 || v.largo > kPlegadaEnPila || pares.con_cortas() || p_.formas.size() != p_.palabras.size())
      return false;
    const size_t j = i_ - 1 - k;
    if ((p_.formas[j].rasgos & kRasgoNoAscii) != 0) return false;
    const size_t inicio = p_.palabras[j].inicio;
    return !pares.posible_en(LargosPorPar::par_sin_caja(static_cast<unsigned char>(p_.texto[inicio]),
                                                        static_cast<unsigned char>(p_.texto[inicio + 1])),
                             LargosPorPar::bit_de_largo(v.largo));
  }

  // The longest word `palabra_clave_antes` folds on the stack, byte for byte, when it is ASCII.
  static constexpr size_t kPlegadaEnPila = 64;

  struct Previa {
    size_t largo = 0;
    unsigned char primera = 0;
    bool alta = false;
    bool rota = false;
  };

  bool posible(const ListaVelada& lista, const PrimerasDeLista& primeras, const LargosPorPar& pares) const noexcept {
    for (size_t k = 0; k < cuantas_; ++k) {
      const Previa& v = previas_[k];
      if (v.rota) return true;
      if (v.largo < lista.mas_corta) continue;
      if (v.largo == 0 || v.alta) return true;
      if (((primeras.bits[v.primera / 64] >> (v.primera % 64)) & 1) == 0) continue;
      if (fuera_por_su_par(k, pares)) continue;
      return true;
    }
    return false;
  }

  const PasadaDeLasReglas& p_;
  size_t i_;
  bool cifras_solas_;
  mutable bool leidas_ = false;
  mutable Previa previas_[4];
  mutable size_t cuantas_ = 0;
};

}  // namespace latam
}  // namespace motor
