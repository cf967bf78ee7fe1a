// The word questions the per-word country recognisers ask of the run's own record: the text
// of word i and of the gap after it, whether word j stands one ASCII space after a position,
// and the push of a span with the flag byte 0. The character and word-shape tests they ask
// with these live in motor/texto/pruebas_de_caracteres.h, the list lookups in velo.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/reglas/independientes/formas_de_codigo.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor::pasada {

// The run's word list is cut from the run's own text by the word stage, every word on
// character boundaries and read once through the checked cut when its shape is taken
// (formas_de_las_palabras), so the recognisers that read its words many times between them
// read them without checking the offsets again.
inline std::string_view palabra_en(const PasadaDeLasReglas& p, size_t i) {
  const TramoDePalabra w = p.palabras[i];
  return std::string_view(p.texto.data() + w.inicio, w.fin - w.inicio);
}

// The first word from `i` on, short of `n`, whose shape `pasa` lets in; `n` when none does.
// The words a walk's first test turns away on their shapes alone, most words of a text, are
// passed over in a loop of their own, on the shapes and nothing else.
template <typename Pasa>
inline size_t siguiente_forma(const FormaDePalabra* formas, size_t i, size_t n, Pasa&& pasa) noexcept {
  while (i < n && !pasa(formas[i])) ++i;
  return i;
}

// Whether word k is ASCII digits alone, from `minimo` (1 or more) to `maximo` bytes: its
// shape answers when the run has the shapes of its words, else its bytes are read.
inline bool cifras_de_largo(const PasadaDeLasReglas& p, size_t k, size_t minimo, size_t maximo) {
  if (p.formas.size() == p.palabras.size()) {
    const FormaDePalabra f = p.formas[k];
    return (f.rasgos & kRasgosDeLosBytes) == kRasgoCifra && f.largo >= minimo && f.largo <= maximo;
  }
  return son_cifras_ascii_de_largo(palabra_en(p, k), minimo, maximo);
}

// Whether word k is ASCII digits alone, of any length.
inline bool de_cifras(const PasadaDeLasReglas& p, size_t k) { return cifras_de_largo(p, k, 1, SIZE_MAX); }

// Whether the token a phrase walk reads nearest word i is word i - 1, ASCII digits alone:
// only white space stands between them and right before it. A walk over a table of which
// `sin_frase_tras_cifras` holds then finds nothing before word i.
[[gnu::always_inline]] inline bool tras_cifras_entre_blancos(const PasadaDeLasReglas& p, size_t i) noexcept {
  if (i == 0 || !de_cifras(p, i - 1)) return false;
  const size_t desde = p.palabras[i - 1].inicio;
  if (desde > 0 && !es_blanco_ascii(static_cast<unsigned char>(p.texto[desde - 1]))) return false;
  for (size_t k = p.palabras[i - 1].fin; k < p.palabras[i].inicio; ++k)
    if (!es_blanco_ascii(static_cast<unsigned char>(p.texto[k]))) return false;
  return true;
}

// Word k folded to its letters and digits, as the run's fold makes it: a word of digits
// alone is its own fold; a short ASCII word is folded on the stack, into `corta`, to its
// letters lowered and its digits; any other is folded once for the run.
inline constexpr size_t kPlegadaCorta = 24;
inline std::string_view plegada_en(const PasadaDeLasReglas& p, size_t k, char (&corta)[kPlegadaCorta]) {
  if (p.formas.size() == p.palabras.size()) {
    const FormaDePalabra f = p.formas[k];
    if (f.largo != 0 && (f.rasgos & kRasgosDeLosBytes) == kRasgoCifra) return palabra_en(p, k);
    if ((f.rasgos & kRasgoNoAscii) == 0 && f.largo <= kPlegadaCorta) {
      size_t n = 0;
      for (const char c : palabra_en(p, k))
        if (es_alfanumerico_ascii(c)) corta[n++] = a_minuscula_ascii(c);
      return std::string_view(corta, n);
    }
  }
  return de_cifras(p, k) ? palabra_en(p, k) : p.palabra_plegada(k);
}

// The first two bytes and the length of word k's fold (`plegada_en`, or the folds of
// PreviasDeLaLinea) where its shape tells it is ASCII letters and digits alone, two bytes at
// least: its fold is then its own bytes lowered. An entry of a list equal to that fold has
// its pair and length, so one table read turns the word away from each list asked.
struct ParDeLaPlegada {
  size_t par = 0;
  uint64_t largo = 0;
  bool leido = false;  // the word has that shape: otherwise only its fold can tell

  bool fuera_de(const LargosPorPar& pares) const noexcept { return leido && !pares.posible_en(par, largo); }
  // The same for an entry that the fold opens, alone or with more after it: none has the
  // fold's pair at its length or a longer one.
  bool no_abre_ninguna(const LargosPorPar& pares) const noexcept {
    return leido && (pares.largos_en(par) & ~(largo - 1)) == 0;
  }
};
// The same of a key already folded to lower-case letters and digits, two bytes at least.
inline ParDeLaPlegada par_de_la_clave(std::string_view plegada) noexcept {
  if (plegada.size() < 2) return {};
  return {LargosPorPar::par_sin_caja(static_cast<unsigned char>(plegada[0]), static_cast<unsigned char>(plegada[1])),
          LargosPorPar::bit_de_largo(plegada.size()), true};
}
inline ParDeLaPlegada par_de_la_plegada(const PasadaDeLasReglas& p, size_t k) noexcept {
  if (p.formas.size() != p.palabras.size()) return {};
  const FormaDePalabra f = p.formas[k];
  if (f.largo < 2 || (f.rasgos & kRasgosDeLosBytes & ~(kRasgoLetra | kRasgoCifra)) != 0) return {};
  const size_t inicio = p.palabras[k].inicio;
  return {LargosPorPar::par_sin_caja(static_cast<unsigned char>(p.texto[inicio]),
                                     static_cast<unsigned char>(p.texto[inicio + 1])),
          LargosPorPar::bit_de_largo(f.largo), true};
}

// What a reference code's shape needs (`forma_de_codigo_de_referencia`). False only for a
// word that cannot be one; a run without the shapes of its words lets every word through.
inline bool puede_ser_codigo_de_referencia(const PasadaDeLasReglas& p, size_t k) {
  return p.formas.size() != p.palabras.size() || forma_de_codigo_de_referencia(p.formas[k]);
}

// The bytes between word k and word k + 1.
inline std::string_view hueco_tras(const PasadaDeLasReglas& p, size_t k) {
  return hueco_tras_la_palabra(p.texto, p.palabras, k);
}

inline void empujar(PasadaDeLasReglas& p, size_t inicio, size_t fin, uint8_t categoria, uint8_t confianza) {
  p.tramos.push_back(Tramo{inicio, fin, categoria, confianza, 0});
}

// Whether word j starts exactly one ASCII space after `fin`.
inline bool un_espacio_antes(const PasadaDeLasReglas& p, size_t fin, size_t j) {
  return motor::un_espacio_antes(p.texto, p.palabras, fin, j);
}

}  // namespace motor::pasada
