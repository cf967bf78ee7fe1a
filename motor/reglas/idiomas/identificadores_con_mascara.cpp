/*
 * Matches identifiers written in groups of fixed length against masks, and offers small checks on
 * the text and digits of candidates. identificador_con_mascara tries the groups joined in one
 * token, then hyphenated in one token, then spread over consecutive tokens, and answers with the
 * index of the last token used. That index and the starting one fit anadir_tramo_de_tokens, which
 * takes both ends as inclusive. The other functions are independent tests without shared state.
 */
#include "motor/reglas/idiomas/identificadores_con_mascara.h"

#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

bool byte_de_mascara(char m, char c) noexcept {
  const auto b = static_cast<unsigned char>(c);
  switch (m) {
    case '9': return es_cifra_ascii(b);
    case 'L': return es_mayuscula_ascii(b) && c != 'I' && c != 'O' && c != 'Q' && c != 'U';
    case 'X': return es_cifra_ascii(b) || es_mayuscula_ascii(b);
    // Any other mask character stands for itself, so a mask cannot ask for a literal 9, L or X.
    default: return c == m;
  }
}

bool pieza_de_mascara(std::string_view pieza, const GrupoDeMascara& g) noexcept {
  // Both lengths are settled here, so the loop can index the mask and the piece without further
  // checks.
  if (pieza.size() != g.largo || g.mascara.size() < g.largo) return false;
  for (size_t k = 0; k < g.largo; ++k)
    if (!byte_de_mascara(g.mascara[k], pieza[k])) return false;
  return true;
}

}  // namespace

IdentificadorEncontrado identificador_con_mascara(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                  size_t i, const FormatoDeIdentificador& formato, size_t grupos) {
  if (i >= fichas.size() || grupos < 2 || grupos > 3) return {};
  size_t total = 0;
  // For groups of 2 and 3 bytes the total is 5: the joined form has 5 bytes and the hyphenated one
  // 5 + 2 - 1 = 6, so a token can fit only one of them.
  for (size_t g = 0; g < grupos; ++g) total += formato[g].largo;
  const std::string_view w = texto_de_la_palabra(texto, fichas[i]);

  if (w.size() == total) {
    bool bien = true;
    for (size_t g = 0, desde = 0; g < grupos && bien; desde += formato[g].largo, ++g)
      bien = pieza_de_mascara(w.substr(desde, formato[g].largo), formato[g]);
    if (bien) return {true, i};
  }

  if (w.size() == total + grupos - 1 && w.find('-') != std::string_view::npos) {
    // Hyphens exactly between the groups and nowhere else.
    bool bien = true;
    size_t desde = 0;
    for (size_t g = 0; g < grupos && bien; ++g) {
      // The search for a hyphen matters when a mask holds '-' as a literal: the piece would then
      // match with a hyphen inside the group.
      bien = pieza_de_mascara(w.substr(desde, formato[g].largo), formato[g]) &&
             w.substr(desde, formato[g].largo).find('-') == std::string_view::npos;
      desde += formato[g].largo;
      // Steps over the hyphen to the next group; the last group has none after it. The length test
      // above keeps the index in range.
      if (bien && g + 1 < grupos) bien = w[desde++] == '-';
    }
    if (bien) return {true, i};
  }

  // Here each group must be a whole token, with a single space of any width between them. Three
  // groups from token 4 end at token 6.
  if (i + grupos - 1 < fichas.size() && pieza_de_mascara(w, formato[0])) {
    bool bien = true;
    for (size_t g = 1; g < grupos && bien; ++g)
      bien = coincide_con_espacios_flexibles(hueco_entre_palabras(texto, fichas[i + g - 1], fichas[i + g]), " ") &&
             pieza_de_mascara(texto_de_la_palabra(texto, fichas[i + g]), formato[g]);
    if (bien) return {true, i + grupos - 1};
  }
  return {};
}

void anadir_tramo_de_tokens(std::span<const TramoDePalabra> fichas, size_t inicio, std::vector<Tramo>& tramos,
                            size_t fin, uint8_t categoria) {
  // Neither index is checked: the caller passes valid ones, with inicio not after fin.
  tramos.push_back(Tramo{fichas[inicio].inicio, fichas[fin].fin, categoria, 1, 0});
}

bool cifras_junto_a_los_tokens(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t primera,
                               size_t ultima) noexcept {
  // The first index is the token that must be all digits; the other two bound the gap in text
  // order, so one test serves both sides.
  const auto pegadas = [&](size_t cifras, size_t antes, size_t despues) {
    const std::string_view hueco = hueco_entre_palabras(texto, fichas[antes], fichas[despues]);
    return son_cifras_ascii(texto_de_la_palabra(texto, fichas[cifras])) &&
           (hueco == "-" || coincide_con_espacios_flexibles(hueco, " "));
  };
  if (primera > 0 && primera < fichas.size() && pegadas(primera - 1, primera - 1, primera)) return true;
  return ultima + 1 < fichas.size() && pegadas(ultima + 1, ultima, ultima + 1);
}

bool solo_mayusculas_o_solo_minusculas(std::string_view texto) noexcept {
  // A single digit, space or accented byte fails both tests, as does mixed case.
  return todos_los_bytes(texto, [](char c) { return es_mayuscula_ascii(static_cast<unsigned char>(c)); }) ||
         todos_los_bytes(texto, [](char c) { return es_minuscula_ascii(static_cast<unsigned char>(c)); });
}

bool letra_f_o_a_con_tres_cifras(std::string_view cuatro) noexcept {
  return cuatro.size() == 4 && (cuatro[0] == 'F' || cuatro[0] == 'A') && son_cifras_ascii(cuatro.substr(1));
}

bool digitos_de_control_de_cuenta_bancaria(std::span<const uint8_t, 20> d) noexcept {
  static constexpr uint8_t kPrimeros[8] = {4, 8, 5, 10, 9, 7, 3, 6};
  static constexpr uint8_t kSegundos[10] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
  const auto control = [](const uint8_t* cifras, const uint8_t* pesos, size_t n) {
    unsigned suma = 0;
    for (size_t k = 0; k < n; ++k) suma += static_cast<unsigned>(cifras[k]) * pesos[k];
    const unsigned r = suma % 11;
    // The remainder is 0 to 10, and the result is always one digit: 0 and 1 stay, 2 gives 9 and 10
    // gives 1. If the first eight digits are seven zeros and a 1, the sum is 6 and the control
    // digit 5.
    return r < 2 ? r : 11 - r;
  };
  // Values over 9 are refused before they enter a sum, which also caps the larger sum at 9 * 55 =
  // 495.
  const auto cifras_hasta = [&](size_t desde, size_t hasta) {
    for (size_t k = desde; k < hasta; ++k)
      if (d[k] > 9) return false;
    return true;
  };
  // The bank and branch with their control digit first: ten windows of a run of digit
  // groups in eleven fail it, and the account's ten digits are then not read.
  return cifras_hasta(0, 9) && d[8] == control(d.data(), kPrimeros, 8) && cifras_hasta(9, 20) &&
         d[9] == control(d.data() + 10, kSegundos, 10);
}

}  // namespace motor
