// Belgian identifiers. The national register number, the enterprise number and the
// identity-card number all end in two check digits computed modulo 97; the block of the
// per-word loop also takes the registration plate, telephone numbers written with a leading
// 0 and a street with its house number before a postcode and locality.
//
// Context is read from the up to five words before a candidate on its line, in French,
// Dutch and German as people write it ("numéro national", "rijksregisternummer",
// "n° d'entreprise", "ondernemingsnummer", "BCE", "KBO", "TVA", "BTW").
//
// Thread rule: pure apart from the Belgium signal's answer kept in the run; any thread may call.
#pragma once

#include <cstddef>
#include <string_view>

namespace motor {

struct PasadaDeLasReglas;

// Ten ASCII digits: the first 0 or 1, the last two 97 minus the first eight modulo 97.
bool numero_de_empresa_valido(std::string_view diez) noexcept;

// Eleven ASCII digits: the last two c with c + (n mod 97) = 97 for the first nine n, or,
// for people born from 2000 on, with 2000000000 + n in place of n.
bool numero_nacional_valido(std::string_view once) noexcept;

// Twelve ASCII digits: the last two equal the first ten modulo 97 (97 for a remainder of 0).
bool numero_de_carta_valido(std::string_view doce) noexcept;

// Whether a valid enterprise number ("BE0403170701", "0403.170.701") stands on the line of
// `posicion` before it.
bool empresa_belga_en_la_linea(std::string_view texto, size_t posicion);

void comprobaciones_de_belgica_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);

}  // namespace motor
