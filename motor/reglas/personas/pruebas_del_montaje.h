// The small tests and cuts the person-name assembler applies to a name candidate or to one
// of its pieces: markup and field-separator cuts, the sentence-end cut, the splits at
// commas, bars and joiners with the tests that decide whether a joiner really parts two
// names, and the tests that tell a company, a generic phrase, plain lower-case text or a
// lower-case name. The identifier recogniser's own name steps call some of them too.
//
// Thread rule: pure functions over constant built-in lists; any thread may call.
// REQUIRES: every text handed in is valid UTF-8; positions lie on character boundaries.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "motor/reglas/organizaciones/predicados_de_organizacion.h"

namespace motor::montaje {

// The byte length of a markup tag at the text's start: "<", an optional "/", 1 to 10 ASCII
// letters and digits (a letter first), an optional "/", ">" at byte 13 at the latest.
std::optional<size_t> etiqueta_de_marcado_inicial(std::string_view texto) noexcept;

// The text before the first tab, "|", U+00B7 or U+2022 among its first `n` characters with
// something not blank before it, trimmed at its end; else the whole text.
std::string_view cortar_en_separador_de_campo(std::string_view texto, size_t n) noexcept;

// Whether the normalised key of texto[inicio, fin) is an introducer phrase (after which a
// new person's name begins: "en nombre de", "on behalf of").
bool frase_introductoria_hasta(std::string_view texto, size_t inicio, size_t fin);

// Whether the character after the one at `posicion` is white space or the text's end, and
// at least five letters or digits stand right before `posicion`.
bool punto_tras_palabra_larga(std::string_view texto, size_t posicion) noexcept;

struct PiezaDelCandidato {
  size_t desplazamiento = 0;
  std::string_view texto;
};

// The pieces between ",", ";" and " / " (the separator dropped), empty pieces included.
std::vector<PiezaDelCandidato> partir_en_comas_y_barras(std::string_view texto);
// The smallest offset among the first ",", ";" and " / ", or the text's length.
size_t posicion_del_primer_separador(std::string_view texto) noexcept;

// The text before its first sentence end ("!" or "?", or a "." that ends no initial, no
// ordinal abbreviation, no leading abbreviation and no listed abbreviation).
std::string_view cortar_en_fin_de_frase(std::string_view texto);

// Whether the joiner at `posicion` may part two names.
bool se_puede_partir_en_conjuncion(std::string_view texto, size_t posicion, std::string_view conjuncion);
// Whether a person's name stands after the joiner at `posicion` (for " e ", " et ", " und ").
bool hay_persona_tras_conjuncion(std::string_view texto, size_t posicion, size_t largo_de_conjuncion);

// Whether the first word (up to white space or ",") is capitalised and a firm word (Hermanos, Sons).
bool empieza_por_palabra_de_firma(std::string_view texto);
// Whether the text may begin a name: a first word not in lower case and no lead word, and no
// five lower-case words in a row.
bool empieza_como_nombre(std::string_view texto);
// Whether the whole text is one legal form (S.L., GmbH, Limited).
bool es_solo_forma_juridica(std::string_view texto);
// Whether a phrase of fixed table 0 (legal forms) or 1 (organisation words) stands at the
// start or the end of the segments, as the person-name assembler counts it.
bool forma_juridica_en_un_extremo(std::span<const SegmentoNormalizado> segmentos, std::string_view texto,
                                  unsigned tabla);
// Whether the text is a generic phrase or made only of generic words (Cliente, Departamento).
bool es_texto_generico(std::string_view texto);
// The text before its earliest "(", " - " or " – ", untrimmed; else the whole text.
std::string_view cortar_antes_de_aclaracion(std::string_view texto) noexcept;
// Whether the last word is a legal form written as one (with a dot or in capitals).
bool acaba_en_sigla_juridica(std::string_view texto);
// Whether the text is plain lower-case prose: clean words, no capital, no legal form or
// name particle, and no excluded word at its end.
bool es_texto_llano_en_minusculas(std::string_view texto);
// Whether the text is a name written in lower case: 2 to 4 letter words, none common or a
// lead word, at least two of three characters or more besides the particles.
bool es_nombre_en_minusculas(std::string_view texto);
// The name after one or two lower-case link words at a piece's start ("hablé con Ana
// López"), or none.
std::optional<std::string_view> nombre_tras_palabras_de_enlace(std::string_view pieza);

struct PalabraConPosicion {
  size_t desplazamiento = 0;
  std::string_view texto;
};
// The runs of non-white-space characters, in order, with their offsets.
std::vector<PalabraConPosicion> palabras_con_posicion(std::string_view texto);

// The stretch of the text that forms a person's name (leading titles passed over, then a run
// of capitalised words and particles that `parece_nombre_de_persona` accepts), or none.
std::optional<std::string_view> extraer_nombre_de_persona(std::string_view texto);
// Whether the text's last word, folded, is an address word (Calle, Street, Rua).
bool ultima_palabra_en_tabla(std::string_view texto);
// Whether a one-segment legal form or organisation word counts: four letters or more, or a
// dot, or two or three letters written in capitals.
bool palabra_admisible_ante_forma_juridica(std::string_view segmento, std::string_view clave) noexcept;

}  // namespace motor::montaje
