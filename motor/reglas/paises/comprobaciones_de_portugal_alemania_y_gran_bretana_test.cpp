#include "motor/reglas/paises/comprobaciones_de_portugal_alemania_y_gran_bretana.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"

namespace motor::paises {
namespace {

std::vector<uint8_t> valores(std::string_view cifras) { return digitos_a_valores(cifras); }

bool nif(std::string_view s) {
  const auto v = valores(s);
  return nif_portugues_valido(v.data(), v.size());
}
bool niss(std::string_view s) {
  const auto v = valores(s);
  return niss_portugues_valido(v.data(), v.size());
}
bool steuer_id(std::string_view s) {
  const auto v = valores(s);
  return id_fiscal_aleman_valido(v.data(), v.size());
}
bool chi(std::string_view s) {
  const auto v = valores(s);
  return v.size() == 10 && numero_de_diez_con_fecha_valido(v.data());
}

TEST(ComprobacionesDePortugalAlemaniaYGranBretana, NumeroFiscalPortugues) {
  struct Caso {
    std::string_view cifras;
    bool valido;
  } const casos[] = {
      {"123456789", true},   // s = 156, r = 2, check 9
      {"123456780", false},  // same eight digits, another check
      {"501964843", true},   // a company number (NIPC)
      {"501964842", false},
      {"12345678", false},   // eight digits
      {"1234567890", false}, // ten digits
  };
  for (const auto& c : casos) EXPECT_EQ(nif(c.cifras), c.valido) << c.cifras;
}

TEST(ComprobacionesDePortugalAlemaniaYGranBretana, NumeroDeSeguridadSocialPortugues) {
  struct Caso {
    std::string_view cifras;
    bool valido;
  } const casos[] = {
      {"11234567892", true},    // s = 367, check 9 − 7 = 2
      {"11234567893", false},   // check digit changed
      {"11234567882", false},   // tenth digit changed: s moves by 2
      {"21234567892", false},   // first digit 2: s moves by 29
      {"12000000004", true},    // s = 75, check 4
      {"20000000001", true},    // a body: s = 58, check 1
      {"25012345675", true},
      {"99999999999", false},
      {"32000000006", false},   // the sum fits (s = 133, check 6), but no number starts with 3
      {"01234567890", false},   // begins with 0
      {"1123456789", false},    // ten digits
      {"112345678920", false},  // twelve digits
  };
  for (const auto& c : casos) EXPECT_EQ(niss(c.cifras), c.valido) << c.cifras;
}

TEST(ComprobacionesDePortugalAlemaniaYGranBretana, IdFiscalAleman) {
  struct Caso {
    std::string_view cifras;
    bool valido;
  } const casos[] = {
      {"86095742719", true},
      {"86095742718", false},   // check digit changed
      {"86095742729", false},   // a body digit changed
      {"65929970489", true},    // one value three times, never three in a row
      {"11213456783", true},
      {"11223456785", false},   // two values twice each, check digit fits
      {"11123456786", false},   // the repeated value three times in a row
      {"01123456782", false},   // begins with 0
      {"12345678903", false},   // no value repeated
      {"8609574271", false},    // ten digits
      {"860957427190", false},  // twelve digits
  };
  for (const auto& c : casos) EXPECT_EQ(steuer_id(c.cifras), c.valido) << c.cifras;
  const uint8_t fuera_de_rango[11] = {8, 6, 0, 9, 5, 7, 4, 2, 7, 1, 19};
  EXPECT_FALSE(id_fiscal_aleman_valido(fuera_de_rango, 11));
}

TEST(ComprobacionesDePortugalAlemaniaYGranBretana, NumeroDeDiezConFecha) {
  struct Caso {
    std::string_view cifras;
    bool valido;
  } const casos[] = {
      {"0101000006", true},   // mod 11: r = 5, check 6
      {"0101000007", false},
      {"1503000018", true},   // r = 1: only the Luhn sum lets it through
      {"1503000019", false},
      {"3201000006", false},  // day 32
      {"0001000006", false},  // day 00
      {"0113000006", false},  // month 13
      {"0100000006", false},  // month 00
  };
  for (const auto& c : casos) EXPECT_EQ(chi(c.cifras), c.valido) << c.cifras;
}

TEST(ComprobacionesDePortugalAlemaniaYGranBretana, FormaDeCodigoDe18) {
  struct Caso {
    std::string_view bytes;
    bool forma;
  } const casos[] = {
      {"12ABcdEF34567890gh", true},
      {"12abcdEF34567890gh", false},   // bytes 3 and 4 lower case
      {"1xABcdEF34567890gh", false},   // byte 2 not a digit
      {"12ABcdEF34567890g-", false},   // a sign among the tail
      {"12ABcdEF34567890g", false},    // 17 bytes
      {"12ABcdEF34567890ghi", false},  // 19 bytes
  };
  for (const auto& c : casos) EXPECT_EQ(forma_de_codigo_de_18(c.bytes.data(), c.bytes.size()), c.forma) << c.bytes;
}

std::vector<Tramo> id_fiscal_en(std::string_view texto) {
  std::vector<Tramo> tramos;
  const size_t inicio = texto.find_first_of("0123456789");
  size_t fin = inicio;
  while (fin < texto.size() && texto[fin] >= '0' && texto[fin] <= '9') ++fin;
  const auto cifras = valores(texto.substr(inicio, fin - inicio));
  detectar_id_fiscal_aleman(texto, CandidatoNumerico{cifras, inicio, fin, 0}, tramos);
  return tramos;
}

TEST(ComprobacionesDePortugalAlemaniaYGranBretana, DetectarIdFiscalAleman) {
  struct Caso {
    std::string_view texto;
    bool empuja;
  } const casos[] = {
      {"Steuer-ID: 86095742719", true},
      {"Ihre Steueridentifikationsnummer lautet 86095742719.", true},
      {"Persönliche Identifikationsnummer 65929970489", true},
      {"Tax ID 86095742719", true},
      {"Steuer-ID: 86095742718", false},            // the check digit does not fit
      {"Bitte überweisen Sie 86095742719", false},  // no label, though the check fits
      {"USt-IdNr. 86095742719", false},             // the VAT number's label rules it out
      {"Steuer-ID und Seite 86095742719", false},   // a page number
  };
  for (const auto& c : casos) {
    const auto tramos = id_fiscal_en(c.texto);
    ASSERT_EQ(tramos.size(), c.empuja ? 1u : 0u) << c.texto;
    if (!c.empuja) continue;
    const size_t inicio = c.texto.find_first_of("0123456789");
    EXPECT_EQ(tramos[0].inicio, inicio);
    EXPECT_EQ(tramos[0].fin, inicio + 11);
    EXPECT_EQ(tramos[0].categoria, categoria::kDeIdFiscal);
    EXPECT_EQ(tramos[0].confianza, 1);
  }
}

TEST(ComprobacionesDePortugalAlemaniaYGranBretana, PalabraAnteriorExcluye) {
  EXPECT_TRUE(palabra_anterior_excluye("siehe Seite 86095742719", 12));
  EXPECT_FALSE(palabra_anterior_excluye("Steuer-ID 86095742719", 10));
  EXPECT_FALSE(palabra_anterior_excluye("86095742719", 0));
  // A page word on the line before does not reach across the line break.
  EXPECT_FALSE(palabra_anterior_excluye("Seite\n86095742719", 6));
}

}  // namespace
}  // namespace motor::paises

namespace motor {
namespace {

using ::testing::EndsWith;

class IdFiscalAlemanEnLaPasada : public CasosDeLasReglas {};

TEST_F(IdFiscalAlemanEnLaPasada, PorLosCandidatosNumericos) {
  constexpr uint32_t kAleman = 0x200;
  const auto con_id_fiscal_aleman = [&](std::string_view texto, std::string_view valor) {
    return confianza(texto, valor, categoria::kDeIdFiscal, kAleman) >= 1;
  };
  EXPECT_TRUE(con_id_fiscal_aleman("Ihre Steueridentifikationsnummer lautet 86095742719.", "86095742719"));
  EXPECT_FALSE(con_id_fiscal_aleman("Bitte überweisen Sie 86095742719 Euro", "86095742719"));
  // Without the German pack the number is not read as a German tax identifier.
  EXPECT_EQ(confianza("Ihre Steueridentifikationsnummer lautet 86095742719.", "86095742719", categoria::kDeIdFiscal, 0x001), -1);
}

TEST(IdFiscalAlemanEnLaEntrada, MotorTaparCubreLaSteuerId) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto = "Steuer-ID: 86095742719, bitte aufbewahren";
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    EXPECT_THAT(json, EndsWith(R"(,"output":"Steuer-ID: [DE_TAX_ID_1], bitte aufbewahren"})"));
  });
}

// A changed digit leaves the number to the other rules, which find nothing in it here.
TEST(NumerosPortuguesesEnLaEntrada, MotorTaparCubreElNifYElNissSiSuCifraCuadra) {
  prueba::en_un_hilo_nuevo([] {
    const struct {
      std::string texto, salida;
    } casos[] = {
        {"NIF 501442600", "NIF [PT_NIF_1]"},
        {"NIF 501442601", "NIF 501442601"},
        {"NISS: 11234567892", "NISS: [PT_NISS_1]"},
        {"NISS: 11234567893", "NISS: 11234567893"},
        {"NISS: 99999999999", "NISS: 99999999999"},
    };
    for (const auto& c : casos) {
      const std::string json = prueba::tomar(motor_tapar(prueba::bytes(c.texto), c.texto.size())).value_or("<null>");
      EXPECT_THAT(json, EndsWith(R"(,"output":")" + c.salida + R"("})")) << c.texto;
    }
  });
}

}  // namespace
}  // namespace motor
