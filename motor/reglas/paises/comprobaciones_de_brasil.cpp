/*
 * Checks Brazilian CPF, CNPJ and PIS numbers by recomputing their trailing check digits with one
 * weighted modulo 11 helper. Each function takes the bare characters without punctuation and
 * settles their count and kind first, since the helper tests neither.
 */
#include "motor/reglas/paises/comprobaciones_de_brasil.h"

#include <cstddef>

#include "motor/texto/pruebas_de_caracteres.h"

namespace motor::paises {
namespace {

// The check digit of the first n values under the weights.
int digito_mod_11(std::string_view s, const int* pesos, size_t n) noexcept {
  int suma = 0;
  for (size_t k = 0; k < n; ++k) suma += pesos[k] * (static_cast<unsigned char>(s[k]) - '0');
  const int r = suma % 11;
  // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
  return r < 2 ? 0 : 11 - r;
}

}  // namespace

bool cpf_valido(std::string_view cpf) noexcept {
  if (cpf.size() != 11 || !cifras_ascii_o_vacio(cpf)) return false;
  static constexpr int kPrimeros[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
  static constexpr int kSegundos[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  // The second sum also covers the first check digit: 12345678909 gives 210, remainder 1, digit 0,
  // then 255, remainder 2, digit 9.
  return digito_mod_11(cpf, kPrimeros, 9) == cpf[9] - '0' && digito_mod_11(cpf, kSegundos, 10) == cpf[10] - '0';
}

bool cnpj_valido(std::string_view cnpj) noexcept {
  if (cnpj.size() != 14) return false;
  // A letter counts as its byte minus '0', so A enters the sum as 17.
  for (size_t k = 0; k < 12; ++k)
    if (!es_cifra_ascii(cnpj[k]) && !es_mayuscula_ascii(cnpj[k])) return false;
  if (!es_cifra_ascii(cnpj[12]) || !es_cifra_ascii(cnpj[13])) return false;
  static constexpr int kPrimeros[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static constexpr int kSegundos[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  return digito_mod_11(cnpj, kPrimeros, 12) == cnpj[12] - '0' && digito_mod_11(cnpj, kSegundos, 13) == cnpj[13] - '0';
}

bool pis_valido(std::string_view pis) noexcept {
  if (pis.size() != 11 || !cifras_ascii_o_vacio(pis)) return false;
  static constexpr int kPesos[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  return digito_mod_11(pis, kPesos, 10) == pis[10] - '0';
}

}  // namespace motor::paises
