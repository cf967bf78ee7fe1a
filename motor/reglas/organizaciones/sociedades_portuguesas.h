// Portuguese and Brazilian companies and bodies: the name written before a legal form
// ("Alfa Beta Comércio, Sociedade Anónima", "AB12, Lda"), a body's name with its acronym
// ("Instituto Nacional de Estatística (INE)") and a company named before its registration
// ("a Alfa Beta Comércio, inscrita no NIPC …"), with the small word tests they share.
//
// Thread rule: pure over constant lists; any thread may call.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

// Whether the text reads as Portuguese: it holds à, ã, Ã, õ or Õ, or a short lower-case
// word of the Portuguese list.
bool parece_texto_portugues(std::string_view texto);

// Each character folded (Latin-1 accents to their base letter), then lowered in full.
std::string plegar_a_minusculas(std::string_view texto);

// 3 to 8 characters, capitals and digits only, at least three of them letters.
bool es_sigla_de_entidad(std::string_view texto) noexcept;

// At least two letters and no lower-case one.
bool es_texto_en_mayusculas(std::string_view texto) noexcept;

// Whether the range folds to do, da, dos or das.
bool es_particula_do_da(std::string_view texto, size_t inicio, size_t fin);


// The next word of a name that carries weight, folded and without its trailing dots and
// commas; none once the words are used up. `cursor` moves past the words read.
std::optional<std::string> siguiente_palabra_con_peso(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                                      size_t& cursor);

// Company names before a Portuguese or Brazilian legal form, with the form (237); person
// spans lying on the form itself are taken out.
void buscar_formas_societarias(std::string_view texto, std::vector<Tramo>& tramos);
// The same when the caller has asked `parece_texto_portugues` of the text already.
void buscar_formas_societarias(std::string_view texto, bool portugues, std::vector<Tramo>& tramos);

// Bodies named by a head word with their acronym after or before the name (237, twice).
void buscar_entidades_con_sigla(std::string_view texto, std::vector<Tramo>& tramos);

// Companies named before ", inscrita no NIPC" or ", inscrito sob o CNPJ" (237).
void buscar_sociedades_inscritas(std::string_view texto, std::vector<Tramo>& tramos);

}  // namespace motor
