// The labelled references, vehicle numbers, short codes, organisation identifiers,
// mistyped IBANs and written dates, found through the rule orchestrator and one of them
// through the engine's entry point.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/deteccion/orquestador.h"
#include "motor/interfaz/motor.h"
#include "motor/nucleo/perfil.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/reglas/independientes/reconocedores_independientes.h"

namespace motor {
namespace {

using ::testing::EndsWith;

constexpr uint32_t kSinPaquetes = 0;
constexpr uint32_t kTodos = 0x3FF;

std::string describir(std::string_view texto, const std::vector<Tramo>& ts) {
  std::ostringstream s;
  for (const Tramo& t : ts)
    s << "[" << texto.substr(t.inicio, t.fin - t.inicio) << "]c" << int{t.categoria} << "/" << int{t.confianza} << " ";
  return s.str();
}

struct Caso {
  std::string_view texto;
  std::string_view valor;  // the span's text, "" when nothing of the category is expected
  uint8_t categoria;
  uint32_t mascara = kSinPaquetes;
};

class ReferenciasYOrganizaciones : public ::testing::Test {
 protected:
  std::vector<Tramo> tramos(std::string_view texto, uint32_t mascara) {
    return reconocer_con_todas_las_etapas(texto, mascara, perfil_, 0, {}, 0).tramos;
  }

  // Each case: exactly the expected span of its category (with confidence `confianza`),
  // or no span of the category at all.
  void comprobar(std::span<const Caso> casos, uint8_t confianza = 1) {
    for (const Caso& c : casos) {
      const std::vector<Tramo> ts = tramos(c.texto, c.mascara);
      std::vector<std::string_view> de_la_categoria;
      for (const Tramo& t : ts) {
        if (t.categoria != c.categoria) continue;
        de_la_categoria.push_back(c.texto.substr(t.inicio, t.fin - t.inicio));
        EXPECT_EQ(t.confianza, confianza) << c.texto;
      }
      if (c.valor.empty())
        EXPECT_TRUE(de_la_categoria.empty()) << c.texto << " -> " << describir(c.texto, ts);
      else
        EXPECT_EQ(de_la_categoria, std::vector<std::string_view>{c.valor}) << c.texto << " -> " << describir(c.texto, ts);
    }
  }

  Perfil perfil_ = perfil_por_defecto();
};

TEST_F(ReferenciasYOrganizaciones, ReferenciasRotuladas) {
  const Caso casos[] = {
      {"Our ref INV:ABC12345 applies", "INV:ABC12345", 224},
      {"Nuestra referencia 2021/AB/0042.", "2021/AB/0042", 224},
      {"Ihr Zeichen: AZ-4471-B", "AZ-4471-B", 224},
      {"Ref.:\nINV:ABC12345", "INV:ABC12345", 224},      // the label starts its line
      {"ref ABCDEF:ABC12345", "ABCDEF:ABC12345", 224},   // six capitals are taken in
      {"REFERENCE:ABC12345", "ABC12345", 224},            // nine, themselves the wording, are not
      {"ref xINV:ABC12345", "", 224},                     // nor after a letter: the word stands alone, away from "ref"
      {"Our ref ABC12345 applies", "ABC12345", 224},
      {"We saw INV:ABC12345 there", "", 224},             // no reference wording
      {"Reference 12AB345678901234XY", "", 224},          // the 18-character layout
      {"Reference 2021-05-12", "", 224},                  // a date is no reference
      {"Reference V3.12", "", 224},                       // nor a version number
  };
  comprobar(casos);
}

TEST_F(ReferenciasYOrganizaciones, NumerosDeBastidor) {
  const Caso casos[] = {
      {"VIN: 1HGCM82633A004352", "1HGCM82633A004352", 226},
      {"Número de bastidor 1M8GDM9AXKP042788", "1M8GDM9AXKP042788", 226},
      {"Fahrgestellnummer 1hgcm82633a004352", "1hgcm82633a004352", 226},  // small letters
      {"VIN: 1HGCM82643A004352", "", 226},                                 // wrong check character
      {"VIN: 1HGCM82633A0O4352", "", 226},                                 // the letter O
      {"Engine 1HGCM82633A004352", "", 226},                               // no vehicle wording
  };
  comprobar(casos);
}

TEST_F(ReferenciasYOrganizaciones, CodigosRotuladosDeSeisANueve) {
  const Caso casos[] = {
      {"Passport number X1234567", "X1234567", 222},
      {"Reisepass Nr. C01X00T47", "C01X00T47", 222},
      {"Passport number X12345", "X12345", 222},     // six bytes
      {"Passport number X1234", "", 222},            // five
      {"Passport number X123456789", "", 222},       // ten
      {"Passport number ABCDEFG", "", 222},          // no digit
      {"Order X1234567", "", 222},                   // no document label
  };
  comprobar(casos);
}

TEST_F(ReferenciasYOrganizaciones, RegistrosConPrefijoDePais) {
  const Caso casos[] = {
      {"EORI number: GB123456789000", "GB123456789000", 223},
      {"Numéro EORI FR12345678901234", "FR12345678901234", 223},
      {"EORI-Nummer DE123456789012345", "DE123456789012345", 223},
      {"EORI PT123456789", "PT123456789", 223},
      {"EORI PT123456780", "", 223},                            // the tax number's check fails
      {"GB123456789000", "", 223},                              // at the very start of the text
      {"Economic operator GB123456789000", "", 223},            // wording without the keyword
      {"EORI (registered with HMRC in 2019) no. GB123456789000", "", 223},  // keyword too far back
      {"EORI number: NL123456789000", "", 223},                 // a country the scheme here omits
  };
  comprobar(casos);
}

TEST_F(ReferenciasYOrganizaciones, CodigosCortos) {
  const Caso casos[] = {
      {"Booking code: AB 12 34", "AB 12 34", 233},       // three words, six characters
      {"Access code ab1234", "ab1234", 233},             // one word may be small letters
      {"Access code ab 1234", "", 233},                  // two words may not
      {"Código de reserva X7-K2-9Q", "X7-K2-9Q", 233},
      {"Voucher code AB12-CD34", "AB12-CD34", 233},
      {"Voucher code ABCDE1", "", 233},                  // one digit only
      {"Voucher code ABC123456", "", 233},               // nine characters
      {"Voucher code AB123  45", "AB123", 233},          // two spaces do not join
      {"Voucher AB12_34", "", 233},                      // "_" is no part of a short code
      {"Seen AB 12 34", "", 233},                        // no code wording
  };
  comprobar(casos);
}

TEST_F(ReferenciasYOrganizaciones, IdentificadoresDeOrganismo) {
  const Caso casos[] = {
      {"Registered as GB-COH 01234567 in Cardiff", "01234567", 233},
      {"GB-COH-SC123456", "SC123456", 233},
      {"Supplier GB-PPON-PABC-1234-XYZW", "PABC-1234-XYZW", 233},
      {"GB-COH-0123456", "", 233},        // seven characters
      {"GB-COH 0123-567", "", 233},       // a hyphen in a Companies House number
      {"GB-COH:01234567", "", 233},       // neither a space nor a hyphen after the prefix
      {"GB-PPON PABC12345XYZW1", "", 233},  // fourteen characters but no hyphens
  };
  comprobar(casos, 2);
}

// The stage alone: later passes of a run may settle its spans of code 234 into another
// category, as they do with every span whose category is left open.
TEST_F(ReferenciasYOrganizaciones, IbanesMalEscritos) {
  const Caso casos[] = {
      // One digit of ES91 2100 0418 4502 0005 1332 changed: the check fails.
      {"Número de cuenta: ES91 2100 0418 4502 0005 1333", "ES91 2100 0418 4502 0005 1333", 234, kPaqueteEspanol},
      {"Account number ES9121000418450200051333.", "ES9121000418450200051333", 234, kPaqueteIngles},
      {"Número de cuenta: ES91 2100 0418 4502 0005 1332", "", 234, kPaqueteEspanol},  // the IBAN recogniser's
      {"Transferido a ES91 2100 0418 4502 0005 1333", "", 234, kPaqueteEspanol},     // no number wording
      {"Número de cuenta: ES91 2100 0418 4502 0005 1333", "", 234, kSinPaquetes},    // no pack, no wording
      {"Número de cuenta: XES91 2100 0418 4502 0005 1333", "", 234, kPaqueteEspanol},  // glued to a letter
      {"Número de cuenta: ES91 2100 0418", "", 234, kPaqueteEspanol},                // too short for Spain
  };
  for (const Caso& c : casos) {
    PasadaDeLasReglas p(c.texto, c.mascara, perfil_, *perfil_.catalogo, 0, {}, 0, apagadas_de_serie());
    p.palabras = palabras_del_texto(c.texto);
    buscar_identificadores_de_organizacion(p);
    std::vector<std::string_view> hallados;
    for (const Tramo& t : p.tramos) {
      EXPECT_EQ(t.categoria, 234) << c.texto;
      EXPECT_EQ(t.confianza, 1) << c.texto;
      hallados.push_back(c.texto.substr(t.inicio, t.fin - t.inicio));
    }
    const std::vector<std::string_view> esperados =
        c.valor.empty() ? std::vector<std::string_view>{} : std::vector<std::string_view>{c.valor};
    EXPECT_EQ(hallados, esperados) << c.texto;
  }
  // Through the whole run the grouped one stays open for the later passes.
  const Caso de_extremo[] = {casos[0], casos[2], casos[3]};
  comprobar(de_extremo);
}

TEST_F(ReferenciasYOrganizaciones, FechasEscritas) {
  const Caso casos[] = {
      {"Fecha de nacimiento: 15 de marzo de 1990", "15 de marzo de 1990", 235},
      {"Born on March 15, 1990 in Leeds", "March 15, 1990", 235},
      {"Date of issue 1st of May 2001", "1st of May 2001", 235},
      {"Date of birth: 31/12/1999", "31/12/1999", 235},
      {"Date of birth: 1999-12-31", "1999-12-31", 235},
      {"DOB 12/31/1999", "12/31/1999", 235},
      {"Date of birth: 32/12/1999", "", 235},
      {"Date of birth: 15/13/2031", "", 235},
      {"El 15 de marzo de 1990 llovió", "", 235},   // no date wording
      {"We met March 15, 1990", "", 235},
      {"Date: March  15, 1990", "", 235},           // two spaces after the month
  };
  comprobar(casos);
}

TEST_F(ReferenciasYOrganizaciones, UnaFraseDeFechaSirveAUnaSolaFecha) {
  const std::string texto = "Fecha de nacimiento 31/12/1999 y 01/01/2000; fecha de caducidad 02/02/2020";
  std::vector<std::string_view> fechas;
  for (const Tramo& t : tramos(texto, kSinPaquetes))
    if (t.categoria == 235) fechas.push_back(std::string_view(texto).substr(t.inicio, t.fin - t.inicio));
  EXPECT_EQ(fechas, (std::vector<std::string_view>{"31/12/1999", "02/02/2020"}));
}

TEST(ReferenciasYOrganizacionesDeExtremoAExtremo, MotorTaparCubreElBastidor) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto = "Coche vendido, VIN: 1HGCM82633A004352, entregado.";
    const std::optional<std::string> json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size()));
    ASSERT_TRUE(json.has_value());
    EXPECT_THAT(*json, EndsWith(R"(,"output":"Coche vendido, VIN: [VIN_1], entregado."})"));
    EXPECT_NE(json->find("\"start\":20,\"end\":37"), std::string::npos) << *json;
  });
}

}  // namespace
}  // namespace motor
