// The stages of the detection run that lay the conversation's own knowledge over the
// rules' spans and teach the conversation from the result. The run (ejecucion.h) calls
// them in its fixed order; each sits in a file of its own. A stage that is not in place
// yet changes nothing, so the run stays whole while the stages arrive one by one.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "motor/deteccion/deteccion.h"
#include "motor/nucleo/llamada.h"

namespace motor {

struct Conversacion;
struct Perfil;
class LecturaDelTexto;

// Conversation terms: learned and remembered names found again in the text (code 243),
// widened over neighbouring words, joined with a second surname, widening older person
// spans, then settled. Nothing at all when the conversation holds no term. With `lectura`, a
// reading of this very text that later stages read again, its word maps serve the widening.
void anadir_terminos_de_la_conversacion(Conversacion& conversacion, std::string_view texto, std::vector<Tramo>& tramos,
                                        LecturaDelTexto* lectura = nullptr);

// Whether any of the conversation's four value lists (exact values, exact references,
// values by category, remembered values) holds a value.
bool hay_valores_listados(const Conversacion& conversacion);

// Listed values: spans appended for every occurrence of a listed value, each list only
// when it is not empty. Only appends. With `buscados`, values the rules looked for again in
// this very text, the listed values searched by word among them are read there.
void anadir_valores_listados(Conversacion& conversacion, std::string_view texto, std::vector<Tramo>& tramos,
                             const ValoresBuscadosEnElTexto* buscados = nullptr);

// Values and table columns covered by hand: spans for their occurrences and cells; the
// pending columns are taken out of the conversation and their cell counts noted. Answers
// the hand ranges.
std::vector<RangoDeBytes> tapar_valores_y_columnas_a_mano(Conversacion& conversacion, std::string_view texto,
                                                         std::vector<Tramo>& tramos);

// Value memory: the values of codes to clean or suggest, outside the hand ranges, stored
// for the rest of the conversation. `revisados` is the scan's third list. With `buscados`,
// values the rules looked for again in this very text, a span that stands at one of their
// places is known by it as a value already offered to its list.
void recordar_valores_del_texto(Conversacion& conversacion, std::string_view texto, std::span<const Tramo> tramos,
                                std::span<const RangoDeBytes> revisados, std::span<const RangoDeBytes> a_mano,
                                const DecisionDeLaPolitica& decision,
                                const ValoresBuscadosEnElTexto* buscados = nullptr);

// Name learning from the person and term spans outside the hand ranges; `externos` are the
// caller's outside spans, whose exact ranges count as names.
void aprender_nombres_del_texto(const NombresDelModelo& modelo, Conversacion& conversacion, std::string_view texto,
                                std::span<const Tramo> tramos, std::span<const RangoDeBytes> a_mano,
                                std::span<const Tramo> externos);

// Whether the caller wants a text left alone (a forgotten value, a name of the entity model).
using PruebaDeExclusion = bool (*)(const void* contexto, std::string_view texto);

// The document-level pass over the whole text: person names, telephone numbers, entity
// texts, bracket acronyms and the parties' short names and aliases found once are covered at
// their other occurrences (pasada_de_documento.h). Nothing when the decision blocks. Answers
// whether it changed the span list. `lectura`, when given, is a reading of the same text
// that the run's later stages share: what it answers per position is asked once between them.
bool pasada_de_documento(std::string_view texto, std::vector<Tramo>& tramos, const DecisionDeLaPolitica& decision,
                         const Perfil& perfil, const void* contexto_de_exclusion = nullptr,
                         PruebaDeExclusion excluido = nullptr, LecturaDelTexto* lectura = nullptr);

// The names-and-addresses pass; answers whether it changed the span list. It reads the call's
// forgotten values and outside-span ranges from `llamada`; `lectura`, when given, is the
// run's shared reading of the same text, which its proper-noun post-pass reads.
bool detectar_nombres_y_direcciones(const LlamadaDelMotor& llamada, Conversacion& conversacion, std::string_view texto,
                                    ResultadoDeLasReglas& reglas, LecturaDelTexto* lectura = nullptr);

// Names of the person spans the names-and-addresses pass added (ranges neither in
// `personas_antes`, sorted by start then end without repeats, nor among the hand ranges),
// learned and remembered.
void aprender_personas_nuevas(const NombresDelModelo& modelo, Conversacion& conversacion, std::string_view texto,
                              std::span<const Tramo> tramos, std::span<const RangoDeBytes> personas_antes,
                              std::span<const RangoDeBytes> a_mano);

}  // namespace motor
