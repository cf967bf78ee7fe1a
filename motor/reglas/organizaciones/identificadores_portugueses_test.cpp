// The Portuguese identifiers, codes and plates over the word list, their check digits, and a
// record through motor_tapar.
#include "motor/reglas/organizaciones/identificadores_portugueses.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/nucleo/catalogo_de_reglas.h"

namespace motor {
namespace {

using ::testing::EndsWith;

// Every span the pass writes, as "category/confidence:covered text", in push order.
std::string tramos_portugueses(const std::string& texto) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const std::vector<TramoDePalabra> palabras = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  detectar_datos_portugueses(texto, palabras, *catalogo, tramos);
  std::string r;
  for (const Tramo& t : tramos) {
    if (!r.empty()) r += " | ";
    r += std::to_string(t.categoria) + "/" + std::to_string(t.confianza) + ":" + texto.substr(t.inicio, t.fin - t.inicio);
  }
  return r;
}

TEST(IdentificadoresPortugueses, NumerosConCifrasDeControl) {
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"", ""},
      {"Cartão de cidadão n.º 12345678 9 ZZ1", "59/2:12345678 9 ZZ1"},
      {"Recebido 12345678 9 ZZ1 ontem", "59/1:12345678 9 ZZ1"},
      {"Bilhete de identidade 12345678 9 ZZ2", "63/2:12345678 9 ZZ2"},
      {"Bilhete de identidade 12345678 1 ZZ2", "63/1:12345678 1 ZZ2"},
      {"Cartão de cidadão 12345678 9 123", ""},
      {"NIB: 0033 0000 4531 3500 0014 3", "62/2:0033 0000 4531 3500 0014 3"},
      {"Pagamento: 0033 0000 4531 3500 0014 3", ""},
      {"NIB: 0033 0000 4531 3500 0014 4", ""},
      // After a run whose remainders were read ahead, past the label, from an earlier window.
      {"1111 1111 1111 1111 1111 1 NIB: 0033 0000 4531 3500 0014 3", "62/2:0033 0000 4531 3500 0014 3"},
      {"1111 1111 1111 1111 1111 1 NIB: 0033 0000 4531 3500 0014 4", ""},
      // A weighted remainder of 0 has the check pair 98.
      {"NIB: 0035 0000 00000000074 98", "62/2:0035 0000 00000000074 98"},
      {"NIF: 501.442.600", "64/2:501.442.600"},
      {"NIF: 501.442.601", ""},
      {"CPE: PT0002000012345678MV", "61/2:PT0002000012345678MV"},
      {"PT0002000012345678MV", "61/1:PT0002000012345678MV"},
      {"CPE: PT0002000012345678mv", ""},
      {"IVA: PT501442600", "223/1:PT501442600"},
      {"IVA: PT501442601", ""},
      {"Artigo matricial 100000000000000005X", "69/1:100000000000000005X"},
      {"Artigo matricial 1234567890123456788", "69/1:1234567890123456788"},
      {"Artigo matricial 1234567890123456789", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(tramos_portugueses(c.texto), c.esperado) << c.texto;
}

TEST(IdentificadoresPortugueses, CodigosYMatriculas) {
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"Código de acesso: BCDFGH23-1234", "55/1:BCDFGH23-1234"},
      {"Código de acesso: BCDAGH23-1234", ""},
      {"Código de acesso: BCDFGH03-1234", ""},
      {"Número mecanográfico 123456", "60/1:123456"},
      {"Cédula profissional OA nº 123456", "57/1:123456"},
      {"Cédula profissional oa nº 123456", ""},
      {"Número de quadro: 1HGCM82633A004352", "226/1:1HGCM82633A004352"},
      {"Licença 12345 - PUB", "53/1:12345 - PUB"},
      {"Licença 12345-PAR", "53/1:12345-PAR"},
      {"Processo P/1234/2020", "58/1:P/1234/2020"},
      {"Processo P / 1234 / 2020", "58/1:P / 1234 / 2020"},
      {"Processo P/123456/2020", ""},
      {"Referência fiscal 12345 67", "71/1:12345 67"},
      {"Processo n.º 1234/21", "65/1:1234/21"},
      {"Código postal 1000-001 Lisboa", "67/1:1000-001"},
      {"Código postal 0100-001 Lisboa", ""},
      {"Matrícula AA-12-34", "66/2:AA-12-34"},
      {"Vi ontem o 12-AB-34 na rua", "233/1:12-AB-34"},
      {"Matrícula 12AB34", "66/1:12AB34"},
      {"Matrícula 12ab34", ""},
      {"Matrícula 12-ab-34", "66/2:12-ab-34"},
      {"Matrícula AA-BB-12", ""},
      {"Matrícula 12 AB 34", "66/1:12 AB 34"},
      {"No dia 12-03-24 às 10h30 recebemos 123 456 euros.", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(tramos_portugueses(c.texto), c.esperado) << c.texto;
}

TEST(IdentificadoresPortugueses, RutinasDeControl) {
  const std::array<uint8_t, 16> suministro = {0, 0, 0, 2, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(letras_de_control_de_suministro(suministro), (std::array<char, 2>{'M', 'V'}));
  std::array<uint8_t, 16> mala = suministro;
  mala[3] = 10;
  EXPECT_EQ(letras_de_control_de_suministro(mala), std::nullopt);
  EXPECT_TRUE(cumple_mod_11_2("100000000000000005X"));
  EXPECT_FALSE(cumple_mod_11_2("100000000000000005"));  // too short
  EXPECT_TRUE(es_tarjeta_de_ciudadano_valida("123456789ZZ1"));
  EXPECT_FALSE(es_tarjeta_de_ciudadano_valida("123456789ZZ2"));
  EXPECT_TRUE(es_matricula_portuguesa("AA", "12", "BB", true));
  EXPECT_FALSE(es_matricula_portuguesa("12", "AB", "CD", true));
  EXPECT_FALSE(es_matricula_portuguesa("12", "ab", "34", true));
  EXPECT_TRUE(es_matricula_portuguesa("12", "ab", "34", false));
  EXPECT_FALSE(es_matricula_portuguesa("12", "34", "56", false));
}

TEST(IdentificadoresPortuguesesEnLaEntrada, MotorTaparCubreUnaFicha) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto = "Cartão de cidadão n.º 12345678 9 ZZ1\nNIF: 501.442.600\nMatrícula 12-AB-34\n";
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    EXPECT_THAT(json, EndsWith(R"(,"output":"Cartão de cidadão n.º [PT_CITIZEN_CARD_1]\nNIF: [PT_NIF_1]\nMatrícula [PT_PLATE_1]\n"})"));
  });
}

// Through the run the groups of digits right after another group are not walked for their
// label, which none of those tables ends in a number: the group right after its label is
// still marked, and one after a group, or after a group and a gap that is no white space,
// is left as it is.
TEST(IdentificadoresPortuguesesEnLaEntrada, LosGruposTrasOtroGrupoNoLeenSuRotulo) {
  const struct {
    std::string texto, salida;
  } casos[] = {
      {"N\xC3\xBAmero mecanogr\xC3\xA1" "fico 1234 5678", "N\xC3\xBAmero mecanogr\xC3\xA1" "fico [PT_EMPLOYEE_NUMBER_1] 5678"},
      {"N\xC3\xBAmero mecanogr\xC3\xA1" "fico: 123456 e 1234 123456",
       "N\xC3\xBAmero mecanogr\xC3\xA1" "fico: [PT_EMPLOYEE_NUMBER_1] e 1234 123456"},
      {"N\xC3\xBAmero mecanogr\xC3\xA1" "fico 1234, 5678", "N\xC3\xBAmero mecanogr\xC3\xA1" "fico [PT_EMPLOYEE_NUMBER_1], 5678"},
      {"Refer\xC3\xAAncia fiscal 12345 67", "Refer\xC3\xAAncia fiscal [PT_TAX_REF_1]"},
  };
  // Each text in a conversation of its own, so that none is read as a value seen before.
  for (const auto& c : casos)
    prueba::en_un_hilo_nuevo([&c] {
      const std::string json = prueba::tomar(motor_tapar(prueba::bytes(c.texto), c.texto.size())).value_or("<null>");
      EXPECT_THAT(json, EndsWith(R"(,"output":")" + c.salida + R"("})")) << c.texto;
    });
}

}  // namespace
}  // namespace motor
