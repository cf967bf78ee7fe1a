// Organisation word predicates. Whether a stretch of text names a company, a public body,
// a job title, a common word or a case-file reference is asked in many places: when the
// entity model's spans are judged, when its organisation names are offered for the
// vocabulary, in the organisation and name passes and in the column typing of client
// lists. These are the word-level tests they share.
//
// Every test is a pure function of its arguments and of the lists and tables it reads:
// veiled lists looked up without unveiling them, and fingerprint tables searched by
// bisection. The built-in set is `datos_de_organizacion()`; a caller (a test) may hand
// in another set with some lists replaced.
//
// REQUIRES: every text handed in is valid UTF-8 (checked once at the boundary).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/texto/huellas.h"
#include "motor/nucleo/tramo.h"
#include "motor/texto/velo.h"

namespace motor {

// The lists and tables the predicates read; the roles are those of the source files in
// motor/datos. Every pointer of the built-in set is non-null.
struct DatosDeOrganizacion {
  const GrupoDeListas* formas_juridicas;
  const ListaVelada* organismos_alemanes;
  const ListaVelada* palabras_de_ramo_de_empresa;
  const ListaVelada* palabras_de_estructura_de_empresa;
  const ListaVelada* terminaciones_de_empresa;
  const ListaVelada* primeras_de_par_de_empresa;
  const ListaVelada* segundas_de_par_de_empresa;
  const ListaVelada* palabras_de_arranque;
  const GrupoDeListas* primeras_de_organismo;
  const ListaVelada* cabezas_de_organismo;
  const ListaVelada* omitidas_ante_puesto;
  const ListaVelada* palabras_de_puesto;
  const ListaVelada* previas_de_puesto;
  const ListaVelada* puestos_cortos;
  const ListaVelada* vetos_de_referencia;
  const ListaVelada* palabras_ante_cita;
  const ListaVelada* palabras_de_relleno;
  const ListaVelada* previas_excluyentes;
  const ListaVelada* siguientes_excluyentes;
  const ListaVelada* personas_excluidas;
  const TablaDeHuellas* huellas_de_primeras_palabras_de_organismo;  // first words of public bodies, from its start value
  const TablaDeHuellas* huellas_de_puestos;
  const TablaDeHuellas* huellas_vacias;
  const TablaDeHuellas* huellas_de_cabecera;
  const TablaDeHuellas32* huellas_cortas_de_cabecera;
  const TablaFijaDeFrases* frases_de_organismo;  // fixed phrase table 1
};

// The built-in lists and tables.
const DatosDeOrganizacion& datos_de_organizacion() noexcept;

// ---- Words ----

// Whether the last white-space word of `texto`, cut of edge characters that are neither
// alphanumeric nor ".", folded and without its dots, is a legal-form word ("S.A.", "GmbH",
// "(Ltd.),"). "cv", "rl", "ev" and "sme" never count, whatever the lists hold.
bool termina_en_forma_juridica(std::string_view texto, const DatosDeOrganizacion& d = datos_de_organizacion());
// The same of that word's key, already folded and without its dots: for a word of ASCII
// letters alone, its small letters.
bool es_forma_juridica_plegada(std::string_view clave, const DatosDeOrganizacion& d = datos_de_organizacion());

// Whether a folded word is a German public-body word: listed, or of ten bytes or more
// beginning with "bundes", "landes" or "staats" and not holding "verband".
bool palabra_de_organismo_aleman(std::string_view palabra, const DatosDeOrganizacion& d = datos_de_organizacion());

// Whether a word is a redaction placeholder: it holds "___", "***" or "…", or is at least
// two bytes of ".", "X" and "x" only.
bool es_marca_de_tapado(std::string_view palabra) noexcept;

// Whether a text holds a company designation: a listed word pair, a company word, or a
// capitalised word ending in a company ending (Metallbau, Biotech).
bool tiene_palabras_de_empresa(std::string_view texto, const DatosDeOrganizacion& d = datos_de_organizacion());
// The same of a text that is one run of letters (a word of ASCII letters alone): a company
// word, or a capitalised run ending in a company ending.
bool racha_de_empresa(std::string_view run, const DatosDeOrganizacion& d = datos_de_organizacion());

// Whether one word, folded to a short word, is a company word.
bool palabra_de_empresa(std::string_view palabra, const DatosDeOrganizacion& d = datos_de_organizacion()) noexcept;

// ---- Names of institutions ----

// Whether a name reads as an institution's name: no comma, spaced dash or bracket, a
// first word (after a leading article) that heads public bodies, and no run of two
// capitalised words right after it or of three later (Ministerio de Asuntos Exteriores).
bool palabras_del_nombre(std::string_view nombre, const DatosDeOrganizacion& d = datos_de_organizacion());

// Whether a name, without a final "(haftungsbeschränkt)", holds none of , – — ( ) [ ] : ; |
// @ < >, tab or line feed, and no " - ".
bool nombre_sin_guion_separador(std::string_view nombre);

// One word of a segment of a name: the segment's byte range and the word.
struct SegmentoNormalizado {
  size_t inicio = 0;
  size_t fin = 0;
  std::string palabra;
};

// The text cut at white space and "/" into segments, each segment's normalised key cut at
// its spaces into words without trailing dots; a segment whose key is
// "haftungsbeschrankt" is left out, and so are words that end up empty.
std::vector<SegmentoNormalizado> segmentos_normalizados(std::string_view texto);

// Whether a name is a public body by its words: an institution's name, or one that opens
// with a capital and whose normalised words begin or end with a phrase of the public-body
// phrase table.
bool organismo_por_tabla_de_frases(std::string_view texto, const DatosDeOrganizacion& d = datos_de_organizacion());

// ---- The classifier ----

enum class ClaseDeCandidata : uint8_t {
  Ninguna,            // "-"
  OrganismoPublico,   // "organismo_publico"
  CargoRol,           // "cargo_rol"
  PalabraComun,       // "palabra_comun"
  ReferenciaPublica,  // "referencia_publica"
};

// The class text as the engine's passes and answers name it.
std::string_view texto_de_clase(ClaseDeCandidata clase) noexcept;

// What a candidate organisation name really is, judged by its words; `contexto` (the text
// around the candidate, possibly empty) only serves to recognise a case-file number.
ClaseDeCandidata clase_de_candidata_a_organizacion(std::string_view candidata, std::string_view contexto,
                                                   const DatosDeOrganizacion& d = datos_de_organizacion());

// ---- Tests on a span of the entity model ----

// Whether the class of text[inicio, fin), judged within 80 characters on each side,
// leaves it a name to cover ("referencia_publica" or none). False for a range that is not
// on character boundaries inside the text.
bool clase_admitida_en_su_contexto(std::string_view texto, size_t inicio, size_t fin,
                                   const DatosDeOrganizacion& d = datos_de_organizacion());

// Whether the span's text stands somewhere in quotes right after a listed word (an article,
// "hereinafter"), as a title or a defined term does, and shares no word of three or more
// letters with any of the rule spans.
bool citada_tras_palabra_de_lista(std::string_view texto, std::string_view tramo, std::span<const Tramo> reglas,
                                  const DatosDeOrganizacion& d = datos_de_organizacion());

// Whether a word on the span's line rules it out: a street or eponym word right before it
// (filler words passed over), or right after it (one filler word passed over). False for
// a range that is not on character boundaries inside the text.
bool vecina_de_palabra_excluyente(std::string_view texto, size_t inicio, size_t fin,
                                  const DatosDeOrganizacion& d = datos_de_organizacion());

// Whether a span's text is only placeholders, initials and legal forms, with at least one
// placeholder ("J. XXX", "XXX S.L.").
bool solo_marcas_de_tapado(std::string_view tramo, const DatosDeOrganizacion& d = datos_de_organizacion());

// Whether a person span (categoria::kPersona) of exactly one word is a listed non-name word.
bool persona_de_una_palabra_excluida(uint8_t categoria, std::string_view tramo,
                                     const DatosDeOrganizacion& d = datos_de_organizacion());

// ---- Header words ----

// Whether a word is a header word of a spreadsheet or client list, with its position in
// the first table that holds it (the short header table, then the common words, the job
// titles and the further header words). Only `encontrada` carries meaning for callers.
HuellaEncontrada tipo_por_palabra_de_cabecera(std::string_view palabra,
                                              const DatosDeOrganizacion& d = datos_de_organizacion()) noexcept;

}  // namespace motor
