// The detection run behind every analysis of a text in a conversation, and the pieces the
// entry (deteccion.h) puts around it: the outside-span check before it and the result
// assembly after it. The run lays what the conversation knows over the rules' spans,
// applies the switched-off categories and the policy, teaches the conversation, and hands
// the settled spans to the assembly, which writes the covered text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "motor/deteccion/deteccion.h"
#include "motor/nucleo/llamada.h"

namespace motor {

struct AlmacenDeMarcadores;
struct Perfil;

// ---- Outside span check ---------------------------------------------------------------

inline constexpr std::string_view kTramoFueraDelTexto = "fuera del texto o en mitad de un carácter";
inline constexpr std::string_view kTramoDeCategoriaNoAdmitida = "categoría fuera de la lista blanca";

// Why a list of outside spans was refused: the message and the position of the first bad
// span in the caller's list.
struct ErrorDeTramoExterno {
  std::string_view mensaje;
  uint64_t posicion = 0;
};

// Runs the identifier scan and merges the outside spans into its span list: each must lie
// inside the text on character boundaries and be a person (236) or an organisation (237),
// or the whole list is refused. Accepted spans are cut around the text's markers, merged
// with confidence 0 or 1 unless switched off, settled with the rest, and their ranges
// recorded in the call's record; then every span inside square brackets goes. With no outside
// spans the scan's result comes back as it is.
std::variant<ResultadoDeLasReglas, ErrorDeTramoExterno> comprobar_tramos_externos(
    LlamadaDelMotor& llamada, const Perfil& contexto, std::string_view texto, std::span<const Tramo> externos,
    std::span<const std::string> nombres, bool letras_parecidas);

// ---- The run --------------------------------------------------------------------------

// The fifteen stages over the scan's result `escaneo` (consumed), in their fixed order;
// `externos` are the caller's outside spans as given (only their ranges are compared).
// Changes the conversation only through its stages. Never fails.
ResultadoDeLaDeteccion ejecutar_la_deteccion(LlamadaDelMotor& llamada, Conversacion& conversacion,
                                             std::string_view texto, ResultadoDeLasReglas escaneo,
                                             std::span<const Tramo> externos);

// After the listed values: every cuttable span (code 234) from before them, `tramos[0,
// primero_nuevo)`, that strictly contains spans from `primero_nuevo` on is cut into the
// pieces between them, each trimmed of white space and , . / : ; | and the middle dot; a
// piece without a letter or digit goes. The first piece keeps the span's place, the others
// are appended. Spans left empty are removed.
void cortar_tramos_cortables(std::string_view texto, std::vector<Tramo>& tramos, size_t primero_nuevo);

// Markers ahead of time for the conversation-term spans (code 243) the decision acts on: a
// span naming a remembered name (word for word, white space aside) gets the name's person
// marker, and its own text is tied to that marker unless the store keeps no variants.
void preparar_marcadores_de_recordados(AlmacenDeMarcadores& almacen, std::string_view texto,
                                       std::span<const Tramo> tramos, const DecisionDeLaPolitica& decision);

// ---- Result assembly ------------------------------------------------------------------

// The result record: the foreign markers (in the text, never handed out by `almacen`), the
// covered text for the codes to clean and to suggest unless the decision blocks, and the
// warned spans that stayed visible. Without a store (an analysis outside a conversation)
// the markers come from a store of the call's own in marker language `idioma`. When the
// store can give out no further number the text comes back unchanged and the decision
// becomes a block.
ResultadoDeLaDeteccion ensamblar_resultado(std::string_view texto, ResultadoDeLasReglas reglas,
                                           DecisionDeLaPolitica decision, AlmacenDeMarcadores* almacen,
                                           uint8_t idioma);

}  // namespace motor
