/*
 * Turns written Spanish identifiers into bare characters or digit values and checks their control
 * characters. The compacting and digit helpers take text, while the validators take numeric values
 * from 0 to 9, so a caller converts before it validates. Nothing is kept between calls, and the
 * shared tables are constant. Prefix removal is separate: it moves a caller's cursor and offset
 * past a label.
 */
#include "motor/reglas/paises/comprobaciones_de_espana.h"

#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr std::string_view kLetrasDeDni = "TRWAGMYFPDXBNJZSQVHLCKE";
constexpr std::string_view kLetrasDeOrganizacion = "ABCDEFGHJNPQRSUVW";
constexpr std::string_view kLetrasDeControlDeCif = "JABCDEFGHI";

constexpr std::string_view kPrefijosRegistrales[] = {"registral"};
constexpr std::string_view kAbreviaturasDeNumero[] = {"n.º", "nº", "n°", "n.°", "núm.", "núm", "número", "no."};

// The byte length of a space or no-break space at `p`, 0 for anything else.
size_t espacio_en(std::string_view t, size_t p) noexcept {
  if (p < t.size() && t[p] == ' ') return 1;
  if (p + 1 < t.size() && t[p] == '\xC2' && t[p + 1] == '\xA0') return 2;
  return 0;
}

// Only ASCII letters match in either case. Bytes of characters such as "º" or "ú" must be
// identical, so "Núm" matches "núm" but "NÚM" does not.
bool empieza_con_prefijo(std::string_view t, std::string_view prefijo) noexcept {
  if (t.size() < prefijo.size()) return false;
  for (size_t i = 0; i < prefijo.size(); ++i) {
    const char a = t[i];
    const char b = prefijo[i];
    const bool letras = ((a | 0x20) >= 'a' && (a | 0x20) <= 'z');
    if (letras ? (a | 0x20) != (b | 0x20) : a != b) return false;
  }
  return true;
}

}  // namespace

// Input that is empty or holds only separators gives an empty string, not nullopt, so the caller
// still has to check the length.
std::optional<std::string> compactar_identificador(std::string_view rango) {
  std::string compacto;
  compacto.reserve(rango.size());
  for (const char c : rango) {
    if (c == ' ' || c == '-' || c == '.' || c == '_') continue;
    const char m = a_mayuscula_ascii(c);
    if ((m >= 'A' && m <= 'Z') || (m >= '0' && m <= '9')) {
      compacto.push_back(m);
    } else {
      return std::nullopt;
    }
  }
  return compacto;
}

std::optional<std::string_view> compactar_identificador_en(std::string_view rango, std::span<char> destino) noexcept {
  size_t n = 0;
  for (const char c : rango) {
    if (c == ' ' || c == '-' || c == '.' || c == '_') continue;
    const char m = a_mayuscula_ascii(c);
    // A full buffer fails the call rather than cutting the identifier short. The returned view
    // points into `destino` and lasts no longer than it.
    if (!((m >= 'A' && m <= 'Z') || (m >= '0' && m <= '9')) || n == destino.size()) return std::nullopt;
    destino[n++] = m;
  }
  return std::string_view(destino.data(), n);
}

std::optional<std::array<uint8_t, 8>> digitos_de_dni(std::string_view ocho) {
  if (ocho.size() != 8) return std::nullopt;
  std::array<uint8_t, 8> valores{};
  for (size_t i = 0; i < 8; ++i) {
    // A character below '0' wraps to a large unsigned value, so the single test against 9 rejects
    // both sides of the range.
    const auto v = static_cast<uint8_t>(ocho[i] - '0');
    if (v > 9) return std::nullopt;
    valores[i] = v;
  }
  return valores;
}

bool letra_de_dni_valida(std::span<const uint8_t> cifras, char letra) noexcept {
  if (cifras.size() != 8) return false;
  uint32_t numero = 0;
  for (const uint8_t d : cifras) {
    if (d > 9) return false;
    numero = numero * 10 + d;
  }
  // For 12345678 the remainder by 23 is 14, which selects Z.
  return a_mayuscula_ascii(letra) == kLetrasDeDni[numero % 23];
}

bool cif_valido(char primera, std::span<const uint8_t, 7> cifras, char control) noexcept {
  const char letra = a_mayuscula_ascii(primera);
  if (kLetrasDeOrganizacion.find(letra) == std::string_view::npos) return false;
  uint32_t suma = 0;
  for (size_t i = 0; i < 7; ++i) {
    const uint8_t d = cifras[i];
    if (d > 9) return false;
    // Counting from zero, even places are doubled and their digits added. For 1234567 that gives
    // 2+6+1+5, plus 2+4+6, so 26 and a control value of 4: A requires "4", P requires "D", and G
    // takes either.
    if (i % 2 == 1) {
      suma += d;
    } else {
      const uint32_t doble = 2u * d;
      suma += doble / 10 + doble % 10;
    }
  }
  const uint32_t valor = suma % 10 == 0 ? 0 : 10 - suma % 10;
  const char c = a_mayuscula_ascii(control);
  const bool como_letra = c == kLetrasDeControlDeCif[valor];
  const bool como_cifra = c == static_cast<char>('0' + valor);
  // Public bodies, foreign entities and the like write the letter; companies write the digit.
  if (std::string_view("NPQRSW").find(letra) != std::string_view::npos) return como_letra;
  if (std::string_view("ABEH").find(letra) != std::string_view::npos) return como_cifra;
  return como_letra || como_cifra;
}

std::vector<uint8_t> valores_de_digitos(std::string_view rango) {
  std::vector<uint8_t> valores;
  valores.reserve(rango.size());
  for (const char c : rango) {
    if (c >= '0' && c <= '9') valores.push_back(static_cast<uint8_t>(c - '0'));
  }
  return valores;
}

bool nss_espanol_valido(std::span<const uint8_t> cifras) noexcept {
  if (cifras.size() != 12) return false;
  // Ten digits can exceed 32 bits, hence the wide type. As an example, 2812345678 leaves 40 by 97,
  // so the last two digits must be 40.
  uint64_t numero = 0;
  for (size_t i = 0; i < 10; ++i) {
    if (cifras[i] > 9) return false;
    numero = numero * 10 + cifras[i];
  }
  if (cifras[10] > 9 || cifras[11] > 9) return false;
  return numero % 97 == static_cast<uint64_t>(cifras[10] * 10 + cifras[11]);
}

std::span<const std::string_view> prefijos_registrales() noexcept { return kPrefijosRegistrales; }
std::span<const std::string_view> abreviaturas_de_numero() noexcept { return kAbreviaturasDeNumero; }

// Leading blanks go even when no prefix matches, and at most one prefix is removed. `cursor` and
// `desplazamiento` advance by the same bytes, so positions still map to the original text.
void quitar_prefijo_de_lista(std::string_view& cursor, size_t& desplazamiento,
                             std::span<const std::string_view> prefijos) noexcept {
  size_t p = 0;
  while (const size_t n = espacio_en(cursor, p)) p += n;
  const std::string_view resto = cursor.substr(p);
  for (const std::string_view prefijo : prefijos) {
    // The blank after the prefix is required but stays in the cursor: " nº 123" advances four
    // bytes and leaves " 123", while "nº123" is left whole.
    if (empieza_con_prefijo(resto, prefijo) && espacio_en(resto, prefijo.size()) != 0) {
      p += prefijo.size();
      break;
    }
  }
  cursor.remove_prefix(p);
  desplazamiento += p;
}

}  // namespace motor
