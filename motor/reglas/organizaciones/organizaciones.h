// The organisation recogniser the closing stage of the rules runs once per text, after
// every identifier, company and language pass, and the rules of its walk over the words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/formas_de_palabras.h"

namespace motor {

struct ReconocimientoDeOrganizaciones;
class SaltosDeLinea;

// Appends the organisation spans (categoria::kOrganizacion) it recognises to `tramos`, never
// changing or removing one; `idiomas` is the run's rule-pack mask: bit 0 English, 1 Spanish,
// 6 Portuguese, 7 French, 8 Italian, 9 German say whose legal forms and words count (with
// none of them nothing is looked for). `saltos`, when given, indexes the line feeds of `texto`:
// a caller that has them spares the line rules finding them again.
// `pasada`, when given, is the run's cut of `texto` into words (palabras_del_texto) with
// their shapes, and a numbering of their spellings or none: the recogniser takes the words
// both cuts make alike from it instead of reading them again, and their numbers.
struct PalabrasDeLaPasada {
  std::span<const TramoDePalabra> palabras;
  std::span<const FormaDePalabra> formas;  // one per word of `palabras`
  // One per word of `palabras`, or none: words of different bytes never share a number, and
  // every number is below `distintas`.
  std::span<const uint32_t> numeros;
  size_t distintas = 0;
};
void detectar_organizaciones(std::string_view texto, uint32_t idiomas, std::vector<Tramo>& tramos,
                             const SaltosDeLinea* saltos = nullptr, const PalabrasDeLaPasada* pasada = nullptr);

// How a word opens a candidate: an upper-case first letter, or a lower-case one followed by
// an upper-case one (eBay); a digit, a sign or a title-case letter opens none.
enum class Apertura : uint8_t { Ninguna, Mayuscula, MayusculaInterior };
Apertura apertura_de(std::string_view palabra) noexcept;

// The rules of the walk, each for the opening word i: the index of the last word it took
// when it accepts (its span may still have been dropped for an overlap), none when it
// declines and the next rule gets the word.

// A word of three letters or more with ™ or ® right after it.
std::optional<size_t> marca_registrada(ReconocimientoDeOrganizaciones& r, size_t i);
// Up to five capitalised words after "© 2024", "(c) 1998", "Copyright 2010" and the like.
std::optional<size_t> titular_de_derechos(ReconocimientoDeOrganizaciones& r, size_t i);
// Name words closed by a legal form of a switched-on language (Ltd, S.L., GmbH, SARL...);
// accepts only when the span was marked.
std::optional<size_t> nombre_con_forma_juridica(ReconocimientoDeOrganizaciones& r, size_t i);
// The longest run of joined words from word i that is a name of the built-in phrase tables;
// never after a joined word of `palabras_vetadas`.
std::optional<size_t> nombre_conocido(ReconocimientoDeOrganizaciones& r, size_t i);
// Whether word i is joined to a previous word of `palabras_vetadas` (Calle Google).
bool tras_palabra_vetada(ReconocimientoDeOrganizaciones& r, size_t i);
// The name after a German introducing noun written with a capital (die Firma Müller Bau).
std::optional<size_t> presentador_aleman(ReconocimientoDeOrganizaciones& r, size_t i);
// On a word in lower case: the name after an introducing keyword (la empresa Alfa Beta), else
// the other party of an agreement (contrato con Alfa Beta, agreement with Northwind).
std::optional<size_t> nombre_tras_presentador(ReconocimientoDeOrganizaciones& r, size_t i);
// A head word of an institution and a complement of name words (Hospital Universitario La Paz).
std::optional<size_t> nombre_abierto_por_institucion(ReconocimientoDeOrganizaciones& r, size_t i);
// Name words closed by an institution word (Harborview Medical Center); accepts only when the
// span was marked.
std::optional<size_t> nombre_cerrado_por_institucion(ReconocimientoDeOrganizaciones& r, size_t i);

// The passes over the whole text after the walk, in the recogniser's order.

// One-word names after a context phrase, Creative Commons, and a name under an institution
// heading.
void nombres_por_contexto_y_encabezados(ReconocimientoDeOrganizaciones& r);
// French federations and associations (Fédération française de rugby).
void federaciones_y_asociaciones(ReconocimientoDeOrganizaciones& r);
// A capitals line over a line that holds its legal form (NORTE SERVICIOS / S.L.).
void membrete_con_forma_juridica(ReconocimientoDeOrganizaciones& r);
// Firm names around a lone "&" (Smith & Partners, Smith & Jones Solicitors).
void despacho_con_ampersand(ReconocimientoDeOrganizaciones& r);
// Companies of a pasted listing under a heading line.
void empresas_de_listado(ReconocimientoDeOrganizaciones& r);
// The distinctive cores of the organisation spans found so far, each once, in span order;
// with `origenes`, the span each core was taken from, one per core.
std::vector<std::string> recoger_nucleos_de_nombre(ReconocimientoDeOrganizaciones& r,
                                                   std::vector<RangoDeBytes>* origenes = nullptr);
// The runs of letters and digits of the text where a core may be mentioned: a mention
// starts where a run of the text is the core's first run whole, and a core's first run is
// its span's. Every run that opens as the first run of some organisation span of the list
// does (its first byte and length), in text order, with whether a span of the list lies over
// its start; and, per first byte, the lengths (one bit each, the last for 63 bytes and more)
// of those no span lies over. A core whose first run has no such free run is mentioned
// nowhere a mention can be marked.
struct RunsDeMencion {
  struct Run {
    uint64_t inicio;
    uint64_t largo;
    bool cubierta;
  };
  std::vector<Run> runs;
  uint64_t libres[256] = {};
  // Whether the runs were sought: an object not filled yet is filled where first needed.
  bool hechas = false;
};
RunsDeMencion runs_de_mencion(ReconocimientoDeOrganizaciones& r);
// The same cores as views: most are written in the text as they read (words one space
// apart) and are views into it; the others are kept in `escritos`, which does not move them.
// With `runs`, the cores that could be mentioned nowhere are left out: the runs are those of
// the list as it stands, sought into `runs` when the first core is found if not made yet,
// so that a text whose spans give no core never seeks them.
struct NucleosDeNombre {
  std::vector<std::string_view> nucleos;
  std::deque<std::string> escritos;
};
NucleosDeNombre recoger_nucleos_en_vistas(ReconocimientoDeOrganizaciones& r,
                                          std::vector<RangoDeBytes>* origenes = nullptr,
                                          RunsDeMencion* runs = nullptr);
// Every later mention of a core that stands as a name of its own. `origenes`, empty or one
// per core, are spans of the list: a mention that overlaps its core's is dropped unread.
// `runs`, when given and made, were made from the list as it stands and are not sought again.
void marcar_menciones_de_nucleo(ReconocimientoDeOrganizaciones& r, const std::vector<std::string>& nucleos,
                                std::span<const RangoDeBytes> origenes = {});
void marcar_menciones_de_nucleos(ReconocimientoDeOrganizaciones& r, std::span<const std::string_view> nucleos,
                                 std::span<const RangoDeBytes> origenes = {}, const RunsDeMencion* runs = nullptr);
// A name, a comma and a company form written out (Talleres Norte, sociedad limitada).
void nombre_y_sociedad(ReconocimientoDeOrganizaciones& r);
// A name, one or two words in parentheses and a legal form (Norte Digital (Iberia) GmbH).
void nombre_con_parentesis_y_forma(ReconocimientoDeOrganizaciones& r);
// The short name in parentheses after an organisation (Norte Digital Servicios S.L. (NDS)).
void alias_entre_parentesis(ReconocimientoDeOrganizaciones& r);

}  // namespace motor
