// The telephone-number pass: what the rules do with a number candidate that may be a
// telephone number (categoria::kTelefono, and categoria::kIdentificador for the nine-digit
// numbers written ddd-dd-dddd that it rules out as such).
//
// The run cut the text into digit runs (CandidatoNumerico); the pass decides whether one is
// a telephone number, widens it over the groups written before it (a country or area code
// in parentheses, a plus sign, leading groups split off by separators) and pushes at most
// one span. The country forms it knows are switched on by the run's packs
// (`mascara_de_paquetes`), one bit per form family:
//   Spanish  nine digits beginning 6 or 7; Panamanian seven- and eight-digit forms; eight
//            digits beginning 2 or 4 after a label; the Uruguayan mobile form
//   Australian  area codes (0X) in parentheses, ten digits beginning 04, 13 numbers
//   British  eleven digits beginning 07      American  area codes in parentheses
//   Irish    ten digits beginning 083, 085, 086, 087, 089
//   Portuguese  two more label tables; with the text's Portuguese switch, the mobile form
//   French, Italian, German  the mobile forms (German also its label table)
// Amounts, public service numbers and numbers a neighbouring word marks as something else
// are turned away.
//
// Thread rule: no state; "every number labelled" is an argument of one call, never a switch
// that another thread could see.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "motor/nucleo/candidato_numerico.h"
#include "motor/nucleo/observador_de_telefonos.h"
#include "motor/nucleo/tramo.h"

namespace motor {

struct CatalogoDeReglas;
struct PasadaDeLasReglas;
class RespuestasPorVentana;

// Recognises a telephone-shaped number in the candidate and appends its span to the run's
// list. The run's watcher of these calls, when it has one, sees the hand-over first.
void reconocer_telefono(PasadaDeLasReglas& pasada, const CandidatoNumerico& candidato, bool texto_portugues);
// The same, the label phrases' answers kept in `respuestas` (made for the run's text) by the
// bytes of their windows: a caller that hands over many candidates of one run keeps one for
// all of them, and gets the same spans.
void reconocer_telefono(PasadaDeLasReglas& pasada, const CandidatoNumerico& candidato, bool texto_portugues,
                        RespuestasPorVentana& respuestas);
// The same with every number counted as labelled (the OCR repair, whose context was read
// already), the Portuguese switch off.
void reconocer_telefono_en_modo_ocr(PasadaDeLasReglas& pasada, const CandidatoNumerico& candidato);

// The pass itself on any text. `pasada`, when given and holding the same text, answers the
// country signals from its memo; otherwise they are read from the text.
void detectar_telefonos(std::string_view texto, const CandidatoNumerico& candidato, uint32_t banderas,
                        const CatalogoDeReglas& catalogo, bool portugues, std::vector<Tramo>& tramos,
                        const PasadaDeLasReglas* pasada = nullptr, bool rotulado_siempre = false);
void detectar_telefonos_rotulados(std::string_view texto, const CandidatoNumerico& candidato, uint32_t banderas,
                                  const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                                  const PasadaDeLasReglas* pasada = nullptr);

// Whether the digit run, unlabelled, is written exactly as a mobile number of a country
// whose form `banderas` switches on (France 06/07 in pairs, Italy 3xx, Germany 015-017,
// Portugal 91/92/93/96 with `portugues`, Australia 04, Uruguay 09), one separator
// throughout, and no money sign or ruling word beside it. `extendido`: the pass widened the
// run and did not take it, which no form accepts.
bool formato_movil_del_pais(std::string_view texto, const CandidatoNumerico& candidato, uint32_t banderas,
                            bool extendido, bool portugues, const PasadaDeLasReglas* pasada = nullptr);

// Whether a one-letter telephone label stands just before `posicion` ("T 91 123 45 67",
// "M: 600 123 456"): one of H, M, P, T, W, not glued to a letter or digit before it, at the
// start of its line, or, when a colon follows it, after "|", "·", "•", ",", "/", ";" or a
// digit. Spaces, tabs and colons between the label and the position are skipped.
bool etiqueta_anterior(std::string_view texto, size_t posicion) noexcept;

// Whether a label of the colon label table stands before a colon that ends, over spaces and
// tabs, at `posicion` ("Contacto: 912 345 678").
bool rotulo_con_dos_puntos_antes(std::string_view texto, size_t posicion);

// Whether some digit is followed by "-" or a space and another digit.
bool tiene_cifras_separadas(std::string_view trozo) noexcept;

// Whether [inicio, fin), spaces and no-break spaces aside, stands between delimiters (the
// text's ends, tab, line breaks, "(", ")", ",", ".", ":", ";", "|", "·", "•").
bool aislado_entre_delimitadores(std::string_view texto, size_t inicio, size_t fin) noexcept;

// Whether the word of letters and digits before `posicion` (over " #,.:") is one that marks
// an eight-digit Panamanian number as something else ("cuenta", "factura").
bool palabra_antes_en_lista(std::string_view texto, size_t posicion) noexcept;

// The slice up to its last letter or digit (empty when it holds none), and the position of
// the last character that is neither, in a slice.
std::string_view hasta_el_ultimo_alfanumerico(std::string_view trozo) noexcept;
std::optional<size_t> ultimo_no_alfanumerico(std::string_view trozo) noexcept;

}  // namespace motor
