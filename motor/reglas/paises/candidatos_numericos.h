// Number candidates after the per-word loop: the text read once more as runs of digits.
// Runs of 6 to 19 digits (single separators allowed between digits, a run continued on the
// next line joined to it) become candidates; each goes to the telephone recogniser, a long
// one is tried as a payment card, and every one goes through the country checks on number
// candidates. Dotted and slashed numbers of the word list that look like telephone numbers
// are handed to the telephone recogniser too.
//
// Offsets are bytes into valid UTF-8 text.
#pragma once

#include <string_view>
#include <vector>

#include "motor/nucleo/candidato_numerico.h"
#include "motor/nucleo/tramo.h"

namespace motor {

struct CatalogoDeReglas;
struct PasadaDeLasReglas;

// The candidates of the whole text in text order; the joined candidate of a run continued on
// the next line comes before the run's own one. A run that reaches a twentieth digit gives
// nothing at all.
std::vector<CandidatoNumerico> buscar_candidatos_numericos(std::string_view texto);

// Whether the text reads as Portuguese for the telephone recogniser: a word (not an
// all-capitals one) holding "ã" or "õ", or one of the built-in Portuguese words.
bool texto_en_portugues(std::string_view texto);

// The payment-card check of one candidate: Luhn, issuer prefix and length; a 15- or
// 16-digit candidate on one line is taken alone, any other only after a card phrase.
// Pushes category `kTarjetaBancaria` at confidence 2.
void buscar_tarjeta_de_pago(std::string_view texto, const CandidatoNumerico& candidato,
                            const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos);

// The orchestrator's stage: the candidate scan, the dotted and slashed numbers of the word
// list, and the candidate loop with its card check, telephone hand-over, OCR repair and
// country checks.
void numeros_tras_el_bucle_de_palabras(PasadaDeLasReglas& pasada);

}  // namespace motor
