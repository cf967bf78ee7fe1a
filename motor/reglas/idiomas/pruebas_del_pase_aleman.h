// The word and gap tests of the German pass: company names before a legal form, broken
// over two lines with a hyphen ("Müller Metall-\nbau GmbH"); street addresses with the
// abbreviated street word and a house number ("Hauptstr. 12a"); a person's name standing
// alone on the line after a label. Also the German key of a word (ß spelled ss) and the
// name-word predicate the pass hands to the cue-word recogniser.
//
// Thread rule: pure functions over constant lists; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

// ß written "ss" and ẞ "SS", then the word fold (a-z, 0-9, spaces), trimmed.
std::string clave_alemana(std::string_view texto);

// Whether the text's normalised key (`clave_normalizada`) is a label or role word that
// stands alone on a line without being a name (Geschäftsführer, Unterschrift, Anlage).
bool clave_en_lista_velada(std::string_view texto);

// Gap tests; the gap before token i runs from the end of token i - 1 to its start.
// A line break inside a word or a name: blanks with at most one line feed, after an
// optional hyphen ("-\n"); a lone hyphen or an empty gap is none. False for i = 0.
bool es_hueco_de_corte_de_linea(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept;
// 1 to 4 bytes of white space (line breaks included).
bool hueco_de_pocos_blancos(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept;
// ". " (2 to 4 bytes: a full stop and white space) after a street word ending in "str".
bool hay_abreviatura_de_calle_antes(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i);

// 1 to 4 digits and at most one letter, trailing ";", "," and "." aside: 12, 12a, 7;.
bool es_numero_de_portal(std::string_view texto) noexcept;

// Whether the folded word ends, past its own length, in one of the six fixed endings of
// German abstract nouns (-heit, -keit, -schaft, -ierung, -tion, -ismus).
bool termina_en_terminacion_fija(std::string_view palabra) noexcept;

// The German pass's name-word predicate for the cue-word recogniser (its first rule; the
// environment is not read): no fixed ending and no word of the pass's list of words that
// never name a person after a cue.
bool admite_palabra_de_nombre_aleman(const void* entorno, std::string_view palabra) noexcept;

// A cursor over a word's characters, for the pass's own character walks.
struct CursorDeCaracteres {
  std::string_view texto;
  size_t posicion = 0;
};
// Past small letters and the first other character: true; false at the end.
bool siguiente_no_minuscula(CursorDeCaracteres& cursor) noexcept;
// True at the first character that is no letter, hyphen or combining mark; false at the end.
bool tiene_caracter_ajeno_a_palabra(CursorDeCaracteres& cursor) noexcept;

// Steps the pass hands to the unveiling scan of a veiled list, with their probe.
struct SondaDeEntradas {
  std::string_view sonda;
  bool hallada = false;
};
// The entry ends the probe (a street word ending a street name: "Hauptstraße"); the entry
// that is the whole probe counts unless the probe is one of the words that alone name no
// street. Records the answer in `hallada` too.
bool termina_en_entrada(SondaDeEntradas& sonda, std::string_view entrada);
// The entry stands in the probe as whole words (between the ends and spaces).
bool contiene_entrada_como_palabras(std::string_view sonda, std::string_view entrada) noexcept;

// The first token of a company name that a legal form closes, walking back from token b
// over at most three capitalised words across a line break; b when none joins.
size_t inicio_de_empresa_alemana(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t b);
// What the walk back from a company's head learnt of the last few words it read: whether
// each word stops the walk, is taken as the name's first word, or joins the name. The walk
// asks the same few words of a text again and again, and the answer costs a dozen lookups
// that depend on the word alone. It lives as long as the pass that owns it.
struct MemoriaDeUnionDeEmpresa {
  enum class Clase : uint8_t { kCorta, kAbre, kSigue };
  struct Entrada {
    std::string palabra;
    bool usada = false;
    Clase clase = Clase::kCorta;
  };
  Entrada entradas[8];
  size_t siguiente = 0;
};
// The same walk, its answers kept in `memoria` from one call to the next.
size_t inicio_de_empresa_alemana(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t b,
                                 MemoriaDeUnionDeEmpresa& memoria);

// The person's name at the start of a text, as `nombre_al_principio` of the passes finds it
// (start and end offsets within the text), handed in by the German pass.
struct NombreAlPrincipio {
  const void* contexto = nullptr;
  std::optional<RangoDeBytes> (*buscar)(const void* contexto, std::string_view texto) = nullptr;
};

// The person's name alone on the line after `posicion` (or on the next line when only
// blanks are left on this one): a whole-line name, or one capitalised word that is no
// common, role or label word. Offsets into `texto`.
std::optional<RangoDeBytes> nombre_en_la_linea_siguiente(std::string_view texto, size_t posicion,
                                                         const NombreAlPrincipio& nombre_al_principio);

}  // namespace motor
