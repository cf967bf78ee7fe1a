// Country context signals: whether a text as a whole points to one country. Many national
// identifiers are short digit strings without a check digit (or with one that a random
// number passes one time in ten), so the country rules take them only when the text holds
// the country's telephone prefix, its currency sign, a place name or an institution of its
// own. Each signal answers yes or no for one text.
//
// The rules ask a signal once per candidate, many times about the same text, so the form
// that takes the run record keeps each answer in the run's own slot (`PasadaDeLasReglas::
// senales`): the first question of a run evaluates it, the others read it, and the next
// run starts with every slot unknown. The form that takes a bare text evaluates every time
// and keeps nothing, for callers outside a run.
//
// Words of the word scan are runs of letters and digits (ASCII, Alphabetic, Nd/Nl/No);
// each signal looks up only the words whose length lies within its bounds, folded by
// `plegar_alfanumerico`, in its own built-in veiled list.
//
// Thread rule: pure apart from the run's slots, which belong to the thread running it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "motor/comun/utf8.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

// The slot of each signal among the run's answers.
enum class SenalDePais : uint8_t {
  kNuevaZelanda,
  kSingapur,
  kMonaco,
  kBelgica,
  kCanada,
  kAustria,
  kLuxemburgo,
  kPeru,
  kIrlanda,
  kCostaRica,
  kPanama,
  kUruguay,
  kUruguayFuerte,
  kLiechtenstein,
  kCuantas,
};
static_assert(static_cast<size_t>(SenalDePais::kCuantas) <= RespuestasDeSenales::kHuecos,
              "every country signal needs a slot of its own in the run's answers");

// Every character through `plegar_caracter`, and only a-z and 0-9 kept: letters the fold
// leaves alone (Å, Æ, Ø, ß, other scripts) are dropped, not kept.
std::string plegar_alfanumerico(std::string_view texto);

bool senales_de_nueva_zelanda(std::string_view texto);
bool senales_de_singapur(std::string_view texto);
bool senales_de_monaco(std::string_view texto);
bool senales_de_belgica(std::string_view texto);
bool senales_de_canada(std::string_view texto);
bool senales_de_austria(std::string_view texto);
bool senales_de_luxemburgo(std::string_view texto);

// Peru has no literal of its own; its words are counted by characters (4 to 9), and a word
// of its second list (words that are also ordinary words or names elsewhere: Lima, Trujillo)
// counts only when written with a capital.
bool senales_de_peru(std::string_view texto);

// Ireland folds its words with `plegar_texto_simple`, which keeps letters the alphanumeric
// fold would drop; Panama and Uruguay look their words up folded by characters
// (`buscar_plegado_en_lista_velada`) and count their word bounds in characters.
bool senales_de_irlanda(std::string_view texto);
bool senales_de_costa_rica(std::string_view texto);
bool senales_de_panama(std::string_view texto);
bool senales_de_uruguay(std::string_view texto);

// The same answers for the run's text, each evaluated once per run.
bool senales_de_nueva_zelanda(const PasadaDeLasReglas& p);
bool senales_de_singapur(const PasadaDeLasReglas& p);
bool senales_de_monaco(const PasadaDeLasReglas& p);
bool senales_de_belgica(const PasadaDeLasReglas& p);
bool senales_de_canada(const PasadaDeLasReglas& p);
bool senales_de_austria(const PasadaDeLasReglas& p);
bool senales_de_luxemburgo(const PasadaDeLasReglas& p);
bool senales_de_peru(const PasadaDeLasReglas& p);
bool senales_de_irlanda(const PasadaDeLasReglas& p);
bool senales_de_costa_rica(const PasadaDeLasReglas& p);
bool senales_de_panama(const PasadaDeLasReglas& p);
bool senales_de_uruguay(const PasadaDeLasReglas& p);

// Calls `probar(inicio, fin, caracteres)` for every word of the word scan from byte `desde`
// on (a character's first byte), the last one included, with its length in characters;
// stops at the first true answer. Signals kept beside their country's rules count words
// the same way through it.
// The class of each byte for the word scan: 0 a separator of ASCII, 1 an ASCII letter or
// digit, 2 a byte from 0x80, whose character the decoder tells.
inline constexpr std::array<uint8_t, 256> kClasesDeBytesDePalabra = [] {
  std::array<uint8_t, 256> t{};
  for (size_t b = 0; b < 256; ++b) t[b] = b >= 0x80 ? 2 : es_alfanumerico_ascii(static_cast<char32_t>(b)) ? 1 : 0;
  return t;
}();

template <typename Prueba>
bool alguna_palabra(std::string_view texto, Prueba&& probar, size_t desde = 0) {
  // Most of a text is ASCII: its bytes are told apart by a table, without decoding, and
  // only the others go through the decoder.
  const auto* const d = reinterpret_cast<const unsigned char*>(texto.data());
  const size_t n = texto.size();
  size_t pos = desde;
  for (;;) {
    for (;;) {
      while (pos < n && kClasesDeBytesDePalabra[d[pos]] == 0) ++pos;
      if (pos >= n) return false;
      if (kClasesDeBytesDePalabra[d[pos]] == 1) break;
      size_t siguiente = 0;
      if (es_letra_o_cifra(leer_caracter_no_ascii(texto, pos, &siguiente))) break;
      pos = siguiente;
    }
    const size_t inicio = pos;
    size_t caracteres = 0;
    for (;;) {
      const size_t tramo = pos;
      while (pos < n && kClasesDeBytesDePalabra[d[pos]] == 1) ++pos;
      caracteres += pos - tramo;
      if (pos >= n || kClasesDeBytesDePalabra[d[pos]] == 0) break;
      size_t siguiente = 0;
      if (!es_letra_o_cifra(leer_caracter_no_ascii(texto, pos, &siguiente))) break;
      pos = siguiente;
      ++caracteres;
    }
    if (probar(inicio, pos, caracteres)) return true;
  }
}

// Whether the run's slot already holds no for `senal`: a rule that reads a word only to ask
// the signal after may leave at once.
inline bool senal_sabida_ausente(const PasadaDeLasReglas& p, SenalDePais senal) noexcept {
  return p.senales.recordar && p.senales.huecos[static_cast<size_t>(senal)] == RespuestaDeSenal::kNo;
}

// The run's answer of `senal`: the one its slot holds, else `evaluar()`, kept in the slot
// for the rest of the run.
template <typename Evaluacion>
bool con_recuerdo(const PasadaDeLasReglas& p, SenalDePais senal, Evaluacion&& evaluar) {
  return p.senales.responder(static_cast<size_t>(senal), std::forward<Evaluacion>(evaluar));
}

}  // namespace motor
