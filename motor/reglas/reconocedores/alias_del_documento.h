// The document-level alias pass: from the person and organisation spans found in a text it
// derives the other names under which the same party shows up elsewhere in it: an
// organisation's acronym (ACME for Asociación Central de Mecánicos Españoles, S.L.), its
// distinctive or short name (Ferrox for Ferrox Construcción, S.A.; BFV Andino for Banco
// Ferrox Valle Andino), a quoted trade name, and the short name a contract defines for a
// party (en adelante «Ferrox», hereinafter “Pérez García”). It marks nothing: the
// document-level pass searches the terms through the text. Beside it, the small word tests
// and text routines it is built from, which the document-level pass reads as well.
//
// REQUIRES: texts are valid UTF-8; offsets lie on character boundaries.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/reglas/reconocedores/indice_del_documento.h"
#include "motor/texto/pruebas_de_palabras.h"

namespace motor {

struct CatalogoDeReglas;

struct TerminoDelDocumento {
  std::string texto;  // as written in the text, or as a rule built it
  uint8_t categoria = 0;
  uint8_t confianza = 0;
};

// The terms derived from the spans of category 236 or 237 whose code is in either active
// list, span by span and within a span in rule order; the same text may come twice.
std::vector<TerminoDelDocumento> detectar_empresas_del_documento(IndiceDelDocumento& indice,
                                                                 std::span<const Tramo> tramos,
                                                                 std::span<const uint8_t> activos,
                                                                 std::span<const uint8_t> otros_activos);

// ---- Organisation short forms ----

// The acronym written in brackets less than 3 bytes of spaces after a name, when its letters
// follow the name's capitalised initials in order from the first: "(ACME)" after
// "Asociación Central de Mecánicos Españoles". A view into `siguiente`.
std::optional<std::string_view> sigla_entre_parentesis(std::string_view nombre, std::string_view siguiente);
// The first letters of the words' folded forms, connecting words (de, of, und) left out.
std::string iniciales_sin_enlaces(std::span<const std::string_view> palabras);
// Whether two equally long runs of words differ at some place once folded.
bool palabras_difieren(std::span<const std::string_view> a, std::span<const std::string_view> b);

// ---- Quoted aliases ----

struct TextoEntreComillas {
  size_t posicion = 0;  // of the opening quote
  std::string texto;
};
// The text inside the first pair of quotes (« », “ ”, " ", ' ' and the other pairs); the
// apostrophe counts only with `con_apostrofo`.
std::optional<TextoEntreComillas> primer_texto_entre_comillas(std::string_view texto, bool con_apostrofo = true);
// Whether the text ends in a phrase that introduces a defined name (en adelante,
// hereinafter, ci-après, im Folgenden, di seguito, doravante), trailing ',' or ':' aside.
bool termina_en_frase_de_alias(std::string_view texto);
// Whether the alias, lower-cased, is written after an article somewhere (la ferrox).
bool aparece_tras_articulo(IndiceDelDocumento& indice, std::string_view alias);
// Whether the word is a party role, a document word or a title (Sociedad, Client, Mr),
// never a party's own short name.
bool es_palabra_generica_de_alias(std::string_view palabra);
bool alguna_palabra_generica_de_alias(std::span<const std::string_view> palabras);

// ---- Candidate tests ----

// Whether the text holds a word of an institution, a school, a public body or an association.
bool contiene_palabra_de_organizacion(std::string_view texto);
// Whether one word of a company name can stand alone as its short name: five letters or
// more, capitalised, never written in lower case in the text, no generic, common, company
// or person-name word.
bool es_nombre_distintivo(IndiceDelDocumento& indice, std::string_view palabra);
// Whether the text uses the short name on its own: no occurrence led by a person-name word,
// none followed by a capitalised word that is not the expected next one nor a legal form.
bool aparece_suelto(IndiceDelDocumento& indice, std::string_view nombre, std::string_view siguiente,
                    std::string_view anterior);
// Whether no occurrence of the short name is followed, within two capitalised words, by a
// word that continues an organisation name (Group, Holding).
bool no_seguido_de_continuacion(IndiceDelDocumento& indice, std::string_view nombre);

// ---- Word and character routines ----

// The next white-space word folded with `plegar_texto` and trimmed of non-alphanumerics.
std::optional<std::string> siguiente_palabra_plegada_limpia(IteradorDePalabras& palabras);
// The last run of letters before `fin` (one non-letter character right at `fin` passed over).
std::string_view palabra_alfanumerica_anterior(std::string_view texto, size_t fin) noexcept;
bool igual_tras_recortar(std::string_view literal, std::string_view palabra) noexcept;
bool contiene_espacio_blanco(std::string_view texto) noexcept;
// Whether some character is no capital; false for an empty text.
bool tiene_caracter_no_mayuscula(std::string_view texto) noexcept;
std::vector<char32_t> caracteres_plegados_de_palabra(std::string_view texto);
// The text's letters, folded by `plegar_caracter` (dots, spaces and digits passed over).
std::vector<char32_t> letras_plegadas_del_texto(std::string_view texto);
// The capitalised first letters of the words split at white space and '-', folded.
std::vector<char32_t> iniciales_de_palabras_capitalizadas(std::string_view texto);
std::vector<char32_t> plegar_caracteres(std::span<const char32_t> caracteres);
std::vector<char32_t> minusculas_de_caracteres(std::span<const char32_t> caracteres);

// ---- Word and span tests of the document-level pass ----

// Whether the word has a class in the rule catalogue, is a common word, or a fixed key. A
// `respuesta` with kClasePreguntada (clasificador_de_palabras.h) gives the class's answer,
// found before for this catalogue, in its kConClase bit.
bool palabra_con_categoria_o_comun(const CatalogoDeReglas* catalogo, std::string_view palabra, uint8_t respuesta = 0);
// The white-space words joined by single spaces, every character folded.
std::string texto_plegado_por_palabras(std::string_view texto);
// The same appended to `salida`, as if it were all the text there is.
void anadir_texto_plegado_por_palabras(std::string_view texto, std::string& salida);
// Whether the word reads as an ordinary word of the text: a common or generic word, or
// written in lower case as a free-standing word somewhere in the text.
bool palabra_ordinaria_del_texto(IndiceDelDocumento& indice, std::string_view palabra);
// Whether [inicio, fin) reads as a person's name where no span lies yet (`marcas` one byte a
// text byte, 0 for free).
bool comprobar_nombre_del_tramo(std::string_view texto, std::span<const uint8_t> marcas,
                                const CatalogoDeReglas* catalogo, size_t inicio, size_t fin);
// What the span's own text gives of that answer, whatever lies around it: with every
// byte free, `comprobar_nombre_del_tramo` answers what this does.
bool comprobar_texto_del_nombre(std::string_view tramo, const CatalogoDeReglas* catalogo);
// False when the span repeats byte for byte the text just before it, past tabs, spaces,
// ',', ';' or '|' (a doubled cell); true otherwise.
bool no_repite_lo_anterior(std::string_view texto, size_t inicio, size_t fin) noexcept;

struct Fusion {
  std::vector<size_t> indices;  // positions in the span list, in list order
  uint64_t inicio = 0;
  uint64_t fin = 0;
};
// The spans that a name found over [inicio, fin) may absorb, and the union: none when no span
// overlaps, when one reaches outside the range (unless both are organisations of an active
// code), or when an overlapping span of an active code is no person, organisation, address
// or pending span.
std::optional<Fusion> tramos_absorbibles(std::span<const Tramo> tramos, std::span<const uint8_t> activos,
                                         std::span<const uint8_t> otros_activos, uint64_t inicio, uint64_t fin,
                                         uint8_t categoria);
// The same answer from the spans at `candidatos` alone (positions in the list, ascending),
// which must hold every span overlapping [inicio, fin): a caller that asks for many ranges
// picks them from an index instead of reading the whole list each time.
std::optional<Fusion> tramos_absorbibles(std::span<const Tramo> tramos, std::span<const size_t> candidatos,
                                         std::span<const uint8_t> activos, std::span<const uint8_t> otros_activos,
                                         uint64_t inicio, uint64_t fin, uint8_t categoria);
// Whether a byte marked 1 lies in [desde, hasta), both clipped to the marks.
bool hay_marca_en_el_rango(std::span<const uint8_t> marcas, size_t desde, size_t hasta) noexcept;

}  // namespace motor
