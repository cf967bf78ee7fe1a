// Whether the words in front of a number on its line announce it. French registers are
// announced by labels that run over several words ("numéro de sécurité sociale", "n° SIRET")
// and are often followed by a filler or an ordinary word before the number ("SIRET de la
// société : …"); these routines read the line before a position as folded words and test
// them against the veiled phrase lists of the French identifier pass.
//
// Thread rule: pure functions over constant lists; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

struct ListaVelada;

namespace contexto_ante_numero {

// The up to 64 bytes before `posicion` (the start moved forward to a character boundary),
// only what follows their last line feed.
std::string_view linea_antes_de(std::string_view texto, size_t posicion) noexcept;

// The words of a text, lower-cased in full and with the French accents folded away (à â ä
// á to a, ç to c, è é ê ë to e, î ï ì í to i, ô ö ò ó to o, ù û ü ú to u; ã ñ õ å… stay);
// combining accents are dropped inside a word. Digits belong to the words with `con_cifras`
// and separate them otherwise; every other character separates.
std::vector<std::string> palabras_plegadas(std::string_view texto, bool con_cifras);

// Whether the entry, split at its spaces, is exactly the words.
bool palabras_iguales_a_entrada(std::span<const std::string> palabras, std::string_view entrada) noexcept;

// Whether the words end with an entry of the list once at most two filler words and one
// ordinary dictionary word (with its lead-in words) are dropped from their end.
bool termina_con_frase_de_lista(std::span<const std::string> palabras, const ListaVelada& lista);

// `termina_con_frase_de_lista` over the folded words, digits dropped, of the line before
// the position.
bool linea_termina_con_frase(std::string_view texto, size_t posicion, const ListaVelada& lista);

// Called once per list entry in list order with the caller's counter: only the entries
// 5 to 8 are looked for, anywhere among the words, as long as at most eight words without
// a digit follow them.
bool frase_de_lista_en_la_linea(uint64_t& contador, std::span<const std::string> palabras, std::string_view entrada);

// Whether entries 5 to 8 of the list stand on the line as `frase_de_lista_en_la_linea`
// says, over its counter's walk of the list; none is unveiled. The words hold no space, as
// `palabras_plegadas` makes them.
bool alguna_frase_de_lista_en_la_linea(std::span<const std::string> palabras, const ListaVelada& lista);

// `alguna_frase_de_lista_en_la_linea` over the folded words, digits kept, of the line
// before the position.
bool linea_con_frase_de_lista(std::string_view texto, size_t posicion, const ListaVelada& lista);

// Whether the text between the two offsets is one space of any width.
bool separados_por_un_espacio(std::string_view texto, size_t a, size_t b) noexcept;

// Whether the text between the two offsets is 1 to 4 bytes of spaces, full stops, colons,
// no-break spaces and degree signs.
bool separador_corto(std::string_view texto, size_t a, size_t b) noexcept;

// A span from the start of word a to the end of word b, confidence 1.
void anotar_tramo_de_tokens(std::span<const TramoDePalabra> palabras, size_t a, size_t b, uint8_t categoria,
                            std::vector<Tramo>& tramos);

}  // namespace contexto_ante_numero
}  // namespace motor
