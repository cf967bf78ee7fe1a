// Five steps of the orchestrator's closing stage that tell a person from an organisation by
// a document's layout and by company forms: a name alone on the first line of a letter above
// an address, company forms written after a person span, legal-form suffixes after a name,
// the names written before a company phrase, and a person named after a company and a comma
// in the parties' clause of a contract.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

// "Ana Gil Pons\nCalle Mayor 5": a first line of two or three capitalised words above an
// address that starts the second or third line becomes a person span. Appended unsorted.
void nombre_del_encabezado(std::string_view texto, std::vector<Tramo>& tramos);

// A person span whose text ends with, or whose line goes on with, a company form (S.A.,
// Lda., Ltda.), or whose last word is a legal form, or whose last two words read "Pty Ltd",
// becomes an organisation.
void formas_de_empresa_tras_personas(std::string_view texto, std::vector<Tramo>& tramos);

// A person or organisation span followed by a space and AG, GmbH, Sàrl, SARL or SA runs on
// over the suffix and becomes an organisation, unless another span starts in the stretch.
void sufijos_juridicos_tras_nombres(std::string_view texto, std::vector<Tramo>& tramos);

// The capitalised names written just before a company phrase (" s.l.", " gmbh", " & sons")
// become organisations, a person span ending there included, and the names found so are
// marked again wherever else they stand alone. `minusculas` is the text in full lower case;
// nothing is done unless it keeps every byte in place. Appended unsorted. A caller that knows
// some phrases are not in the text says so by `puede_estar`, false for those only, and the
// others alone are looked for.
void frases_de_empresa(std::string_view texto, std::string_view minusculas, std::vector<Tramo>& tramos,
                       const std::function<bool(std::string_view)>& puede_estar = nullptr);

// "De una parte, Talleres Pérez S.L., Ana Gil Pons, mayor de edad": the person named between
// the company's comma and the next comma of a parties' clause. Appended unsorted.
void nombres_tras_empresa_y_coma(std::string_view texto, std::vector<Tramo>& tramos);

}  // namespace motor
