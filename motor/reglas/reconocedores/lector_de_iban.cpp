#include "motor/reglas/reconocedores/lector_de_iban.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

namespace {

struct PaisDeIban {
  char codigo[2];
  uint8_t largo;
};

// The 89 countries of the IBAN registry with their total IBAN lengths, in code order.
constexpr std::array<PaisDeIban, 89> kPaisesDeIban = {{
    {{'A', 'D'}, 24}, {{'A', 'E'}, 23}, {{'A', 'L'}, 28}, {{'A', 'T'}, 20}, {{'A', 'Z'}, 28}, {{'B', 'A'}, 20},
    {{'B', 'E'}, 16}, {{'B', 'G'}, 22}, {{'B', 'H'}, 22}, {{'B', 'I'}, 27}, {{'B', 'R'}, 29}, {{'B', 'Y'}, 28},
    {{'C', 'H'}, 21}, {{'C', 'R'}, 22}, {{'C', 'Y'}, 28}, {{'C', 'Z'}, 24}, {{'D', 'E'}, 22}, {{'D', 'J'}, 27},
    {{'D', 'K'}, 18}, {{'D', 'O'}, 28}, {{'E', 'E'}, 20}, {{'E', 'G'}, 29}, {{'E', 'S'}, 24}, {{'F', 'I'}, 18},
    {{'F', 'K'}, 18}, {{'F', 'O'}, 18}, {{'F', 'R'}, 27}, {{'G', 'B'}, 22}, {{'G', 'E'}, 22}, {{'G', 'I'}, 23},
    {{'G', 'L'}, 18}, {{'G', 'R'}, 27}, {{'G', 'T'}, 28}, {{'H', 'N'}, 28}, {{'H', 'R'}, 21}, {{'H', 'U'}, 28},
    {{'I', 'E'}, 22}, {{'I', 'L'}, 23}, {{'I', 'Q'}, 23}, {{'I', 'S'}, 26}, {{'I', 'T'}, 27}, {{'J', 'O'}, 30},
    {{'K', 'W'}, 30}, {{'K', 'Z'}, 20}, {{'L', 'B'}, 28}, {{'L', 'C'}, 32}, {{'L', 'I'}, 21}, {{'L', 'T'}, 20},
    {{'L', 'U'}, 20}, {{'L', 'V'}, 21}, {{'L', 'Y'}, 25}, {{'M', 'C'}, 27}, {{'M', 'D'}, 24}, {{'M', 'E'}, 22},
    {{'M', 'K'}, 19}, {{'M', 'N'}, 20}, {{'M', 'R'}, 27}, {{'M', 'T'}, 31}, {{'M', 'U'}, 30}, {{'N', 'I'}, 28},
    {{'N', 'L'}, 18}, {{'N', 'O'}, 15}, {{'O', 'M'}, 23}, {{'P', 'K'}, 24}, {{'P', 'L'}, 28}, {{'P', 'S'}, 29},
    {{'P', 'T'}, 25}, {{'Q', 'A'}, 29}, {{'R', 'O'}, 24}, {{'R', 'S'}, 22}, {{'R', 'U'}, 33}, {{'S', 'A'}, 24},
    {{'S', 'C'}, 31}, {{'S', 'D'}, 18}, {{'S', 'E'}, 24}, {{'S', 'I'}, 19}, {{'S', 'K'}, 24}, {{'S', 'M'}, 27},
    {{'S', 'O'}, 23}, {{'S', 'T'}, 25}, {{'S', 'V'}, 28}, {{'T', 'L'}, 23}, {{'T', 'N'}, 24}, {{'T', 'R'}, 26},
    {{'U', 'A'}, 29}, {{'V', 'A'}, 22}, {{'V', 'G'}, 24}, {{'X', 'K'}, 20}, {{'Y', 'E'}, 30},
}};

constexpr bool antes(const PaisDeIban& a, const PaisDeIban& b) noexcept {
  return a.codigo[0] != b.codigo[0] ? a.codigo[0] < b.codigo[0] : a.codigo[1] < b.codigo[1];
}

// Kept in code order, as the registry lists them.
static_assert(std::is_sorted(kPaisesDeIban.begin(), kPaisesDeIban.end(), antes));

// The same lengths by the two capitals, 0 for a pair that is no registry code: every
// candidate asks for its country's, often once in each pass that reads it.
constexpr auto kLargoPorCodigo = [] {
  std::array<uint8_t, 26 * 26> t{};
  for (const PaisDeIban& p : kPaisesDeIban) t[(p.codigo[0] - 'A') * 26 + (p.codigo[1] - 'A')] = p.largo;
  return t;
}();

unsigned char byte_en(std::string_view t, size_t i) noexcept { return static_cast<unsigned char>(t[i]); }

// Whether each of four bytes is A-Z or 0-9, whatever their order in the word. The high bit
// of each is set aside first, so that no byte carries into the next.
bool cuatro_mayusculas_o_cifras(uint32_t cuatro) noexcept {
  constexpr uint32_t kUnos = 0x01010101U, kAltos = 0x80808080U;
  const uint32_t bajos = cuatro & ~kAltos;
  const auto entre = [&](unsigned menor, unsigned mayor) {
    return (bajos + kUnos * (0x80U - menor)) & ~(bajos + kUnos * (0x7FU - mayor)) & ~cuatro & kAltos;
  };
  return (entre('0', '9') | entre('A', 'Z')) == kAltos;
}

}  // namespace

uint8_t largo_de_iban_del_pais(std::string_view pais) noexcept {
  if (pais.size() != 2 || !es_mayuscula_ascii(byte_en(pais, 0)) || !es_mayuscula_ascii(byte_en(pais, 1))) return 0;
  return kLargoPorCodigo[(byte_en(pais, 0) - 'A') * 26 + (byte_en(pais, 1) - 'A')];
}

SeparadorDeIban separador_de_iban(std::string_view texto, size_t posicion) noexcept {
  if (posicion >= texto.size()) return {};
  const size_t ancho = texto[posicion] == '-' ? 1 : largo_de_espacio(texto, posicion);
  if (ancho == 0 || posicion + ancho >= texto.size()) return {};
  if (!es_mayuscula_o_cifra_ascii(byte_en(texto, posicion + ancho))) return {};
  return {true, static_cast<uint8_t>(ancho)};
}

std::optional<IbanEnElSitio> leer_iban_en(std::string_view texto, size_t posicion, char (&compacto)[34],
                                         bool separadores_de_ocr) noexcept {
  if (posicion > texto.size() || texto.size() - posicion < 4) return std::nullopt;
  if (!es_mayuscula_ascii(byte_en(texto, posicion)) || !es_mayuscula_ascii(byte_en(texto, posicion + 1)) ||
      !es_cifra_ascii(byte_en(texto, posicion + 2)) || !es_cifra_ascii(byte_en(texto, posicion + 3))) {
    return std::nullopt;
  }
  const size_t largo = largo_de_iban_del_pais(texto.substr(posicion, 2));
  if (largo == 0) return std::nullopt;

  // The four characters just tested are taken at once.
  std::memcpy(compacto, texto.data() + posicion, 4);
  size_t cuantos = 4;
  size_t i = posicion + 4;
  const size_t n = texto.size();
  while (cuantos < largo && i < n) {
    // The common separator, a plain space or hyphen, is told first: no group of four starts
    // at it.
    if (const unsigned char c = byte_en(texto, i); (c == ' ' || c == '-') && i + 1 < n) {
      if (!es_mayuscula_o_cifra_ascii(byte_en(texto, i + 1))) break;
      ++i;
      continue;
    }
    // A group of four capitals or digits, the common writing, is tested and taken whole.
    if (cuantos + 4 <= largo && i + 4 <= n) {
      uint32_t cuatro;
      std::memcpy(&cuatro, texto.data() + i, 4);
      if (cuatro_mayusculas_o_cifras(cuatro)) {
        std::memcpy(compacto + cuantos, &cuatro, 4);
        cuantos += 4;
        i += 4;
        continue;
      }
    }
    const unsigned char c = byte_en(texto, i);
    if (es_mayuscula_o_cifra_ascii(c)) {
      compacto[cuantos++] = static_cast<char>(c);
      ++i;
      continue;
    }
    const SeparadorDeIban s = separador_de_iban(texto, i);
    if (s.encontrado) {
      i += s.ancho;
    } else if (separadores_de_ocr && (c == '_' || c == '.') && i + 1 < texto.size() &&
               es_mayuscula_o_cifra_ascii(byte_en(texto, i + 1))) {
      ++i;
    } else {
      break;
    }
  }
  if (cuantos != largo) return std::nullopt;
  if (i < texto.size()) {
    const unsigned char siguiente = byte_en(texto, i);
    if (es_alfanumerico_ascii(siguiente)) return std::nullopt;
  }
  return IbanEnElSitio{i, static_cast<uint8_t>(cuantos)};
}

std::optional<IbanLeido> leer_iban(std::string_view texto, size_t posicion, bool separadores_de_ocr) {
  // Collected in place first, so a run that falls short allocates nothing.
  char compacto[34];
  const std::optional<IbanEnElSitio> leido = leer_iban_en(texto, posicion, compacto, separadores_de_ocr);
  if (!leido) return std::nullopt;
  return IbanLeido{leido->fin, std::string(compacto, leido->largo)};
}

bool iban_valido(std::string_view compacto) noexcept {
  if (compacto.size() < 15 || compacto.size() > 34) return false;
  const auto c = [&](size_t k) { return byte_en(compacto, k); };
  if (!es_mayuscula_ascii(c(0)) || !es_mayuscula_ascii(c(1)) || !es_cifra_ascii(c(2)) || !es_cifra_ascii(c(3))) return false;
  // The number is reduced as it is read, one or two decimal digits at a time, from the
  // fifth character round to the fourth.
  // The running number is reduced only once it nears the top of 64 bits, which leaves the
  // same remainder as reducing after every character.
  uint64_t resto = 0;
  const auto leer = [&](size_t k) {
    const unsigned char x = c(k);
    if (es_cifra_ascii(x)) {
      resto = resto * 10 + (x - '0');
    } else if (es_mayuscula_ascii(x)) {
      resto = resto * 100 + (x - 'A' + 10);
    } else {
      return false;
    }
    if (resto >= (uint64_t{1} << 56)) resto %= 97;
    return true;
  };
  for (size_t k = 4; k < compacto.size(); ++k)
    if (!leer(k)) return false;
  for (size_t k = 0; k < 4; ++k)
    if (!leer(k)) return false;
  return resto % 97 == 1;
}

}  // namespace motor
