/*
 * Judges lines of a machine-readable zone by weighted check sums. A character becomes a number
 * through valor_mrz, SumaDeControl adds it under weights that repeat every three places, and the
 * sum's last digit is compared with the one in the line. The basic test goes field by field, while
 * the composite ones feed several slices to a single sum, so the order of the slices matters. A
 * character outside the set makes the sum invalid, which fails the comparison.
 */
#include "motor/reglas/reconocedores/zonas_legibles.h"

#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

namespace {

constexpr uint8_t kPesos[3] = {7, 3, 1};

// The running sum of one field that may be fed in several slices.
struct SumaDeControl {
  uint32_t suma = 0;
  size_t posicion = 0;  // characters fed so far: where the weights stand
  // Stays false once a foreign character is met, so a later slice cannot make the field good
  // again.
  bool valida = true;

  void anadir(std::string_view tramo) noexcept {
    for (const char c : tramo) {
      const auto v = valor_mrz(c);
      if (!v) {
        valida = false;
        return;
      }
      // For "740812" this adds 49 + 12 + 0 + 56 + 3 + 2 = 122, so the check digit is 2.
      suma += *v * kPesos[posicion++ % 3];
    }
  }
  // Whether the digit `control` is the check digit of what was fed.
  bool encaja(char control) const noexcept {
    return valida && es_cifra_ascii(control) && static_cast<uint32_t>(control - '0') == suma % 10;
  }
};

bool encaja_el_control(std::string_view campo, char control) noexcept {
  SumaDeControl s;
  s.anadir(campo);
  return s.encaja(control);
}

}  // namespace

std::optional<uint8_t> valor_mrz(char c) noexcept {
  if (es_cifra_ascii(c)) return static_cast<uint8_t>(c - '0');
  if (es_mayuscula_ascii(c)) return static_cast<uint8_t>(c - 'A' + 10);
  if (c == '<') return 0;
  return std::nullopt;
}

std::optional<uint8_t> digito_de_control_mrz(std::string_view campo) noexcept {
  SumaDeControl s;
  s.anadir(campo);
  if (!s.valida) return std::nullopt;
  return static_cast<uint8_t>(s.suma % 10);
}

bool mrz_fecha_valida(std::string_view linea, size_t inicio, size_t fin) noexcept {
  // The second condition makes sure that a character stands at fin to be read as the check digit;
  // six digits alone fail.
  if (fin != inicio + 6 || fin >= linea.size()) return false;
  const std::string_view fecha = linea.substr(inicio, 6);
  for (const char c : fecha) {
    if (!es_cifra_ascii(c)) return false;
  }
  const int mes = (fecha[2] - '0') * 10 + (fecha[3] - '0');
  const int dia = (fecha[4] - '0') * 10 + (fecha[5] - '0');
  if (mes < 1 || mes > 12 || dia < 1 || dia > 31) return false;
  return encaja_el_control(fecha, linea[fin]);
}

bool mrz_datos_basicos_validos(std::string_view linea) noexcept {
  // The last position read below is 27, the check digit of the expiry date.
  if (linea.size() < 28) return false;
  if (linea[9] != '<' && !encaja_el_control(linea.substr(0, 9), linea[9])) return false;
  for (size_t k = 10; k < 13; ++k) {
    if (!es_mayuscula_ascii(linea[k]) && linea[k] != '<') return false;
  }
  if (!mrz_fecha_valida(linea, 13, 19)) return false;
  const char sexo = linea[20];
  if (sexo != '<' && sexo != 'F' && sexo != 'M' && sexo != 'X') return false;
  return mrz_fecha_valida(linea, 21, 27);
}

bool mrz_compuesto_valido(std::string_view linea) noexcept {
  SumaDeControl s;
  if (linea.size() == 44) {
    if (linea[42] != '<' && !encaja_el_control(linea.substr(28, 14), linea[42])) return false;
    // The slices leave out nationality (10-12) and sex (20), and take in the fields' own check
    // digits at 9, 19, 27 and 42.
    s.anadir(linea.substr(0, 10));
    s.anadir(linea.substr(13, 7));
    s.anadir(linea.substr(21, 22));
    return s.encaja(linea[43]);
  }
  if (linea.size() < 36) return false;
  s.anadir(linea.substr(0, 10));
  s.anadir(linea.substr(13, 7));
  // This slice ends at 34, just before the composite digit; in a longer line, what stands after 35
  // is not read.
  s.anadir(linea.substr(21, 14));
  return s.encaja(linea[35]);
}

bool mrz_compuesto_de_tramos(std::span<const std::string_view> tramos, char control) noexcept {
  SumaDeControl s;
  for (const std::string_view t : tramos) s.anadir(t);
  return s.encaja(control);
}

}  // namespace motor
