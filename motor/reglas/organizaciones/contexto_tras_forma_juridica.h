// The tests on the text after a short legal-form word (AG is also an abbreviation in running
// text): a place or a street after a comma, a Swiss company number, a defined-term clause,
// an acronym in brackets, a name of a distinctive shape, or an introducing word before the
// name with a company-law word somewhere in the text. Any one of them shows a company.
// All only read the text and the word table.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace motor {

struct ReconocimientoDeOrganizaciones;

// A capitalised word of letters and hyphens (three characters or more, the rest in lower
// case) ending the text or followed by ", ", " und ", "." or ")".
bool lugar_tras_coma(std::string_view s);
// The first run of letters and digits, folded, ends in a street word (strasse, weg, rue...).
bool es_palabra_de_via(std::string_view s);
// The earlier candidate, or the text after a leading " (".
std::optional<std::string_view> tras_parentesis_abierto(std::optional<std::string_view> anterior,
                                                        std::string_view resto) noexcept;
// The text without its leading characters from `aperturas`.
std::string_view quitar_aperturas(std::string_view texto, std::span<const char32_t> aperturas) noexcept;
bool empieza_con_alguno(std::span<const std::string_view> prefijos, std::string_view texto) noexcept;
// The text before the first ")" is 2 to 8 bytes and an acronym.
bool sigla_antes_del_parentesis(std::string_view s);
// Some word of [desde, hasta) is an acronym or has a capital after its first character.
bool alguna_sigla_o_mayuscula_interior(ReconocimientoDeOrganizaciones& r, size_t desde, size_t hasta);
// Words of [desde, hasta) that are neither stop nor filler words.
size_t contar_palabras_plenas(ReconocimientoDeOrganizaciones& r, size_t desde, size_t hasta);
// Word a follows an introducing word one space before it, the words a to e - 1 read as a
// name, and the text holds a company-law keyword.
bool nombre_tras_palabra_introductora(ReconocimientoDeOrganizaciones& r, size_t a, size_t e);
// A capitalised word followed by ",", " und " or " oder ".
bool empieza_enumeracion(std::string_view s);

// Whether the text after the closing form "ag" (word f) shows a company, the name running
// from word `desde`.
bool corrobora_ag(ReconocimientoDeOrganizaciones& r, size_t desde, size_t f);

}  // namespace motor
