// The check digits of Brazil's two tax numbers and of the social-integration number. The
// CPF of a person (11 digits) and the CNPJ of a company (14 characters; since the
// alphanumeric form, capitals may stand in the first 12 places) each end in two mod-11
// check digits; the PIS/PASEP/NIT number ends in one. Which span a passing number gets is
// the word loop's decision (brasil.h); these only answer the arithmetic.
//
// Thread rule: pure functions of their arguments; any thread may call.
#pragma once

#include <string_view>

namespace motor::paises {

// 11 ASCII digits whose 10th and 11th are the check digits of weights 10..2 and 11..2 (each
// 0 when the remainder mod 11 is below 2, else 11 minus it). Numbers of one repeated digit
// are not singled out: they pass when their digits fit.
bool cpf_valido(std::string_view cpf) noexcept;

// 14 characters: 12 digits or capitals A-Z, each valued as its code minus 48 (so A = 17),
// and two digits that are the check digits of weights 5,4,3,2,9,8,7,6,5,4,3,2 and
// 6,5,4,3,2,9,8,7,6,5,4,3,2 (over the 12 and the first check digit). Lower case fails.
bool cnpj_valido(std::string_view cnpj) noexcept;

// 11 ASCII digits whose last is the check digit of weights 3,2,9,8,7,6,5,4,3,2 over the
// first ten (0 when the remainder mod 11 is below 2, else 11 minus it).
bool pis_valido(std::string_view pis) noexcept;

}  // namespace motor::paises
