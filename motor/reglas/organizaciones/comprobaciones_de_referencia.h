// The reference checks the recognisers of identifiers ask before they record a token as a
// reference: a keyword right before it (walking back over at most two filler words), a
// keyword with the word "no", reference phrases in the lines above it, context phrases
// around it, and the check digit of a ten-character code.
//
// Thread rule: pure functions over constant tables; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/tramo.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/saltos_de_linea.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {

// Token `w` of the text as the walk below hands it as a keyword, in `letras`: without one
// final ".", its 1 to 12 ASCII letters lowered, zeros after them; empty for a token of any
// other shape.
inline std::string_view clave_de_la_ficha(std::string_view texto, TramoDePalabra ficha, char (&letras)[16]) noexcept {
  constexpr size_t kLargoDeClave = 12;
  std::string_view w = texto_de_la_palabra(texto, ficha);
  if (!w.empty() && w.back() == '.') w.remove_suffix(1);
  if (w.empty() || w.size() > kLargoDeClave) return {};
  std::memset(letras, 0, sizeof letras);
  // A byte with bit 5 set is a small letter exactly when the byte is a letter of either case.
  for (size_t k = 0; k < w.size(); ++k) {
    const char baja = static_cast<char>(w[k] | 0x20);
    if (baja < 'a' || baja > 'z') return {};
    letras[k] = baja;
  }
  return std::string_view(letras, w.size());
}

// The walk back from token `indice` of the two keyword questions below: `es_clave` is asked
// of the token before it, then of at most two more tokens, each past a filler word as
// `es_relleno` tells it. Both are handed a token as a keyword, without one final ".", its 1
// to 12 ASCII letters lowered, in sixteen bytes with zeros after it (so that a walk may keep
// its answers by those bytes); a token of any other shape ends the walk.
template <typename EsClave, typename EsRelleno>
bool clave_tras_rellenos(std::string_view texto, std::span<const TramoDePalabra> tokens, size_t indice,
                         EsClave&& es_clave, EsRelleno&& es_relleno) {
  if (indice == 0 || indice > tokens.size()) return false;
  for (size_t j = indice - 1, paso = 0;; --j, ++paso) {
    char letras[16];
    const std::string_view clave = clave_de_la_ficha(texto, tokens[j], letras);
    if (clave.empty()) return false;
    if (es_clave(clave)) return true;
    if (paso == 2 || j == 0 || !es_relleno(clave)) return false;
  }
}

// The tests of the walk back, asked of a keyword as `clave_tras_rellenos` hands it: a filler
// word it passes over, a reference keyword, a keyword followed by "no". Inline: a walk that
// keeps their answers asks them at every word it has not seen.
inline bool es_relleno_ante_referencia(std::string_view clave) noexcept {
  return buscar_en_lista_velada(datos::rellenos_ante_referencia, clave).has_value();
}
inline bool es_palabra_de_referencia(std::string_view clave, const CatalogoDeReglas& c) noexcept {
  return buscar_frase_en_tabla(c.palabras_de_referencia, &clave, 1);
}
inline bool es_palabra_con_no(std::string_view clave, const CatalogoDeReglas& c) noexcept {
  const std::string_view par[2] = {clave, "no"};
  return buscar_frase_en_tabla(c.palabras_con_numero, par, 2);
}

// Whether a reference keyword ("Ref.", "invoice") stands before token `indice`, at most two
// filler words between them.
bool hay_palabra_de_referencia_antes(std::string_view texto, std::span<const TramoDePalabra> tokens, size_t indice,
                                     const CatalogoDeReglas& catalogo);
// The same with a keyword followed by "no" ("Invoice No. 12").
bool hay_palabra_con_no_antes(std::string_view texto, std::span<const TramoDePalabra> tokens, size_t indice,
                              const CatalogoDeReglas& catalogo);
// Whether a phrase of the nearby-context table stands within 200 characters before `inicio`
// or after `fin`; the candidate itself is never read.
bool hay_frase_de_contexto_cerca(std::string_view texto, size_t inicio, size_t fin, const CatalogoDeReglas& catalogo);
// Whether a reference phrase stands before `posicion`: in the phrase window, or, when a
// numbered keyword stands there, in the six lines above unless an excluding phrase
// names it.
bool confirmar_contexto_de_referencia(std::string_view texto, size_t posicion, const CatalogoDeReglas& catalogo);

// The six lines' words a walk has folded so far, for the walk's next question: a walk that
// asks at places further on the same lines folds only the text past its last question, and
// reads only the word runs that text can still change, so that a line of many candidates is
// not folded again from its start for each. Belongs to one text and one walk.
class MemoriaDelContextoDeReferencia {
 public:
  bool confirmar(std::string_view texto, size_t desde, size_t posicion, const CatalogoDeReglas& catalogo);

 private:
  struct Palabra {
    size_t inicio, largo;
  };
  std::string plegado_;
  std::vector<Palabra> palabras_;
  size_t desde_ = SIZE_MAX;
  size_t hasta_ = 0;
  size_t fijas_ = 0;  // the word runs from these on may still change
  bool alguna_fija_ = false;
};

// The start of the line six lines above the one of `posicion`: the first of the lines the
// reference context reads.
size_t inicio_seis_lineas_arriba(const SaltosDeLinea& saltos, size_t posicion) noexcept;
// `confirmar_contexto_de_referencia` over a run's whole text, for a walk that keeps its
// folded lines in `memoria` from one question to the next, the line feeds read from the
// run's index. The two phrase questions go to `frase_antes`, handed the reference context's
// table (0) or the numbered keywords' (1), which answers as `hay_frase_antes` over the run
// does: a walk that asks at many places may keep those answers.
template <typename FraseAntes>
bool confirmar_contexto_de_referencia(const PasadaDeLasReglas& p, size_t posicion,
                                      MemoriaDelContextoDeReferencia& memoria, FraseAntes&& frase_antes) {
  if (posicion > p.texto.size()) return false;
  if (frase_antes(size_t{0}, p.catalogo.frases_de_contexto_de_referencia)) return true;
  if (!frase_antes(size_t{1}, p.catalogo.palabras_con_numero)) return false;
  return memoria.confirmar(p.texto, inicio_seis_lineas_arriba(p.saltos_de_linea(), posicion), posicion, p.catalogo);
}
// The check digit of ten ASCII letters and digits, computed on their byte values; none
// for any other byte.
std::optional<uint8_t> digito_de_control_alfanumerico(std::string_view diez) noexcept;
// Appends the span from the start of token `primero` to the end of token `ultimo`.
void anadir_tramo_entre_tokens(std::span<const TramoDePalabra> tokens, size_t primero, size_t ultimo, uint8_t categoria,
                               uint8_t confianza, std::vector<Tramo>& tramos);

}  // namespace motor
