#include "motor/reglas/independientes/bastidores_y_registros.h"

#include <array>
#include <cstddef>

#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The value of a capital in the check of a vehicle number; -1 for I, O and Q, which the
// numbering leaves out because they read like 1 and 0.
int valor_de_letra_de_bastidor(char c) noexcept {
  static constexpr std::array<int8_t, 26> kValores = {
      1, 2, 3, 4, 5, 6, 7, 8, -1,  // A-I
      1, 2, 3, 4, 5, -1,           // J-O
      7, -1, 9,                    // P-R
      2, 3, 4, 5, 6, 7, 8, 9};     // S-Z
  return kValores[static_cast<size_t>(c - 'A')];
}

}  // namespace

bool bastidor_con_cifra_de_control(std::string_view ficha) noexcept {
  static constexpr std::array<int, 17> kPesos = {8, 7, 6, 5, 4, 3, 2, 10, 0, 9, 8, 7, 6, 5, 4, 3, 2};
  if (ficha.size() != 17) return false;
  bool hay_cifra = false, hay_letra = false;
  int suma = 0;
  char control = 0;
  for (size_t i = 0; i < ficha.size(); ++i) {
    char c = ficha[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    int valor = 0;
    if (es_cifra_ascii(c)) {
      hay_cifra = true;
      valor = c - '0';
    } else if (es_mayuscula_ascii(c)) {
      hay_letra = true;
      valor = valor_de_letra_de_bastidor(c);
      if (valor < 0) return false;
    } else {
      return false;
    }
    suma += valor * kPesos[i];
    if (i == 8) control = c;
  }
  if (!hay_cifra || !hay_letra) return false;
  const int resto = suma % 11;
  return control == (resto == 10 ? 'X' : static_cast<char>('0' + resto));
}

bool validar_nif_portugues(std::span<const uint8_t, 9> cifras) noexcept {
  int suma = 0;
  for (size_t i = 0; i < 8; ++i) suma += cifras[i] * static_cast<int>(9 - i);
  const int resto = suma % 11;
  return cifras[8] == (resto < 2 ? 0 : 11 - resto);
}

bool forma_de_registro_con_prefijo_de_pais(std::string_view f) noexcept {
  if (f.size() < 9 || f.size() > 17 || !es_mayuscula_ascii(f[0]) || !es_mayuscula_ascii(f[1])) return false;
  const std::string_view pais = f.substr(0, 2);
  const std::string_view resto = f.substr(2);
  if (!es_cifra_ascii(resto[0]) && !(pais == "ES" && es_mayuscula_ascii(resto[0]))) return false;
  if (pais == "DE") return !hay_no_digito(resto);
  if (pais == "ES") {
    if (f.size() != 11) return false;
    size_t cifras = 0;
    for (char c : resto) {
      if (!es_cifra_ascii(c) && !es_mayuscula_ascii(c)) return false;
      cifras += es_cifra_ascii(c) ? 1 : 0;
    }
    return cifras >= 7;
  }
  if (pais == "FR") return f.size() == 16 && !hay_no_digito(resto);
  if (pais == "GB" || pais == "XI") return (f.size() == 14 || f.size() == 17) && !hay_no_digito(resto);
  if (pais == "IE") {
    if (f.size() != 10 && f.size() != 11) return false;
    if (hay_no_digito(resto.substr(0, 7))) return false;
    for (char c : resto.substr(7))
      if (!es_mayuscula_ascii(c)) return false;
    return true;
  }
  if (pais == "IT") return f.size() == 13 && !hay_no_digito(resto);
  if (pais == "PT") {
    if (f.size() != 11 || hay_no_digito(resto)) return false;
    std::array<uint8_t, 9> cifras{};
    for (size_t i = 0; i < 9; ++i) cifras[i] = static_cast<uint8_t>(resto[i] - '0');
    return validar_nif_portugues(cifras);
  }
  return false;
}

}  // namespace motor
