// French bank details (RIB) in the per-word loop of the French pack: bank code, branch
// code, account number and key, in one 23-character word or as four words, taken only when
// the key holds and a RIB phrase stands just before them.
//
// Thread rule: reads only the run's text and words and constant built-in tables.
#pragma once

#include <cstddef>
#include <string_view>

namespace motor {

struct PasadaDeLasReglas;

void rib_frances_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);

namespace paises {

// Whether `clave` (2 digits) is the key of the bank code (5 digits), branch code (5 digits)
// and account (11 digits or capitals, a capital counting as A-I 1-9, J-R 1-9, S-Z 2-9):
// 97 - ((89 bank + 15 branch + 3 account) mod 97).
bool clave_rib_valida(std::string_view banco, std::string_view oficina, std::string_view cuenta,
                      std::string_view clave) noexcept;

}  // namespace paises
}  // namespace motor
