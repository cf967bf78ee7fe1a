// Country context signals: whether a text as a whole points to one country. Many national
// identifiers are short digit strings without a check digit (or with one that a random
// number passes one time in ten), so the country rules take them only when the text holds
// the country's telephone prefix, its currency sign, a place name or an institution of its
// own. Each signal answers yes or no for one text.
//
// The rules ask a signal once per candidate, many times about the same text, so every
// signal keeps its last answer in a slot of its own per thread, keyed by `huella_del_texto`:
// the text's address and length and its first and last 256 bytes. A repeated question
// costs one fingerprint; the same bytes at another address count as another text, and a
// different text at the same address with the same length and ends reuses the answer (a
// thread analyses one text at a time, which is what makes that safe).
//
// Words of the word scan are runs of letters and digits (ASCII, Alphabetic, Nd/Nl/No);
// each signal looks up only the words whose length lies within its bounds, folded by
// `plegar_alfanumerico`, in its own built-in veiled list.
//
// Thread rule: pure apart from the per-thread slots; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "motor/comun/utf8.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

// The memo slot of one signal on one thread.
struct RecuerdoDeSenal {
  uint64_t huella = 0;
  uint8_t valor = 2;  // 0 false, 1 true, 2 nothing stored yet
};

// SipHash-1-3 under zero keys of: the text's address and byte length (64-bit little
// endian), then min(length, 256) and that many first bytes, then min(length, 256) and that
// many last bytes. Never reads more than 512 bytes of the text.
uint64_t huella_del_texto(std::string_view texto) noexcept;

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

// How many times this thread has evaluated a signal rather than answering from its slot
// (tests read it to see the memo at work).
uint64_t evaluaciones_de_senales() noexcept;
void contar_evaluacion_de_senal() noexcept;

// Calls `probar(inicio, fin, caracteres)` for every word of the word scan, the last one
// included, with its length in characters; stops at the first true answer. Signals kept
// beside their country's rules count words the same way through it.
template <typename Prueba>
bool alguna_palabra(std::string_view texto, Prueba&& probar) {
  size_t inicio = 0, caracteres = 0;
  bool en_palabra = false;
  for (size_t pos = 0; pos < texto.size();) {
    size_t siguiente = 0;
    const char32_t c = leer_caracter(texto, pos, &siguiente);
    if (es_letra_o_cifra(c)) {
      if (!en_palabra) {
        inicio = pos;
        caracteres = 0;
        en_palabra = true;
      }
      ++caracteres;
    } else if (en_palabra) {
      en_palabra = false;
      if (probar(inicio, pos, caracteres)) return true;
    }
    pos = siguiente;
  }
  return en_palabra && probar(inicio, texto.size(), caracteres);
}

// A signal's answer for `texto`: the one its slot holds for this text's fingerprint, else
// `evaluar()`, stored in the slot for the next question about the same text.
template <typename Evaluacion>
bool con_recuerdo(RecuerdoDeSenal& recuerdo, std::string_view texto, Evaluacion&& evaluar) {
  const uint64_t huella = huella_del_texto(texto);
  if (recuerdo.valor != 2 && recuerdo.huella == huella) return recuerdo.valor == 1;
  contar_evaluacion_de_senal();
  const bool valor = evaluar();
  recuerdo.huella = huella;
  recuerdo.valor = valor ? 1 : 0;
  return valor;
}

}  // namespace motor
