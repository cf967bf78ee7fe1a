// The stages of the proper-noun post-pass (repaso_de_nombres_propios.h), each a pass over
// the span list that only appends person spans (category 236, medium, flag 0) and never
// changes or removes one that is there. They run in a fixed order, each seeing the spans of
// the stages before it; they are declared apart so that each can be tried on its own.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/listas_de_nombres.h"
#include "motor/nucleo/tramo.h"

namespace motor {

struct CatalogoDeReglas;
struct MemoriasDeLaLlamada;
class LecturaDelTexto;

// What the learning stage asks of the detection run: the category of a word in the built-in
// lists. Without a catalogue no word has a category.
struct ContextoDelRepaso {
  const CatalogoDeReglas* catalogo = nullptr;
  MemoriasDeLaLlamada* memorias = nullptr;
};

// The words of the person names held (and of `terminos`) found again alone or beside other
// name words, in other accents in texts that are not plain ASCII, and the words that stood
// beside them when the text also writes those alone in mid-sentence.
// `lectura` (of the same text) shares its word list and maps with the other stages.
void propagar_nombres_aprendidos(std::string_view texto, std::vector<Tramo>& tramos, const ConjuntoDeRangos& reconocidos,
                                 std::span<const std::string> terminos, const ContextoDelRepaso& contexto,
                                 LecturaDelTexto* lectura = nullptr);

// Truncations of the name words held (Alex for Alejandro), three characters or more and at
// least two shorter than the word, unless the text writes them in lower case or they stand
// among other capitalised words.
void anadir_formas_cortas(std::string_view texto, std::vector<Tramo>& tramos, const ConjuntoDeRangos& reconocidos,
                          LecturaDelTexto* lectura = nullptr);

// The names held, written in capitals (MARÍA LOBATO, LOBATO M., M. LOBATO).
void propagar_nombres_en_mayusculas(std::string_view texto, std::vector<Tramo>& tramos,
                                    const ConjuntoDeRangos& reconocidos, LecturaDelTexto* lectura = nullptr);

// Surname, comma, given name: pairs of person spans repeated (appended at once), and the
// names held written inverted around a comma (answered, for the caller to append last).
std::vector<Tramo> nombres_en_orden_con_coma(std::string_view texto, std::vector<Tramo>& tramos,
                                             const ConjuntoDeRangos& reconocidos, LecturaDelTexto* lectura = nullptr);

}  // namespace motor
