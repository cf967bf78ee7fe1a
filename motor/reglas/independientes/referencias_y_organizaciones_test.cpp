// The labelled references, vehicle numbers, short codes, organisation identifiers,
// mistyped IBANs and written dates, found through the rule orchestrator and one of them
// through the engine's entry point.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/deteccion/orquestador.h"
#include "motor/interfaz/motor.h"
#include "motor/nucleo/perfil.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/reglas/independientes/reconocedores_independientes.h"
#include "motor/texto/formas_de_palabras.h"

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
    return reconocer_con_todas_las_etapas(texto, mascara, perfil_, false, {}, false).tramos;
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
      {"Our ref INV:ABC12345 applies", "INV:ABC12345", categoria::kReferencia},
      {"Nuestra referencia 2021/AB/0042.", "2021/AB/0042", categoria::kReferencia},
      {"Ihr Zeichen: AZ-4471-B", "AZ-4471-B", categoria::kReferencia},
      {"Ref.:\nINV:ABC12345", "INV:ABC12345", categoria::kReferencia},      // the label starts its line
      {"ref ABCDEF:ABC12345", "ABCDEF:ABC12345", categoria::kReferencia},   // six capitals are taken in
      {"REFERENCE:ABC12345", "ABC12345", categoria::kReferencia},            // nine, themselves the wording, are not
      {"ref xINV:ABC12345", "", categoria::kReferencia},                     // nor after a letter: the word stands alone, away from "ref"
      {"Our ref ABC12345 applies", "ABC12345", categoria::kReferencia},
      {"We saw INV:ABC12345 there", "", categoria::kReferencia},             // no reference wording
      {"Reference 12AB345678901234XY", "", categoria::kReferencia},          // the 18-character layout
      {"Reference 2021-05-12", "", categoria::kReferencia},                  // a date is no reference
      {"Reference V3.12", "", categoria::kReferencia},                       // nor a version number
  };
  comprobar(casos);
}

TEST_F(ReferenciasYOrganizaciones, NumerosDeBastidor) {
  const Caso casos[] = {
      {"VIN: 1HGCM82633A004352", "1HGCM82633A004352", categoria::kBastidor},
      {"Número de bastidor 1M8GDM9AXKP042788", "1M8GDM9AXKP042788", categoria::kBastidor},
      {"Fahrgestellnummer 1hgcm82633a004352", "1hgcm82633a004352", categoria::kBastidor},  // small letters
      {"VIN: 1HGCM82643A004352", "", categoria::kBastidor},                                 // wrong check character
      {"VIN: 1HGCM82633A0O4352", "", categoria::kBastidor},                                 // the letter O
      {"Engine 1HGCM82633A004352", "", categoria::kBastidor},                               // no vehicle wording
  };
  comprobar(casos);
}

TEST_F(ReferenciasYOrganizaciones, CodigosRotuladosDeSeisANueve) {
  const Caso casos[] = {
      {"Passport number X1234567", "X1234567", categoria::kPasaporte},
      {"Reisepass Nr. C01X00T47", "C01X00T47", categoria::kPasaporte},
      {"Passport number X12345", "X12345", categoria::kPasaporte},     // six bytes
      {"Passport number X1234", "", categoria::kPasaporte},            // five
      {"Passport number X123456789", "", categoria::kPasaporte},       // ten
      {"Passport number ABCDEFG", "", categoria::kPasaporte},          // no digit
      {"Order X1234567", "", categoria::kPasaporte},                   // no document label
      // In a list of numbers only the one right after the label is taken: the others stand
      // behind bare digits, where no label or filler is read.
      {"Passport number 11223344 55667788 99001122 33445566 77889900 12121212 34343434 56565656",
       "11223344", categoria::kPasaporte},
      {"Passport number: 11223344", "11223344", categoria::kPasaporte},
  };
  comprobar(casos);
}

TEST_F(ReferenciasYOrganizaciones, RegistrosConPrefijoDePais) {
  const Caso casos[] = {
      {"EORI number: GB123456789000", "GB123456789000", categoria::kNifIva},
      {"Numéro EORI FR12345678901234", "FR12345678901234", categoria::kNifIva},
      {"EORI-Nummer DE123456789012345", "DE123456789012345", categoria::kNifIva},
      {"EORI PT123456789", "PT123456789", categoria::kNifIva},
      {"EORI PT123456780", "", categoria::kNifIva},                            // the tax number's check fails
      {"GB123456789000", "", categoria::kNifIva},                              // at the very start of the text
      {"Economic operator GB123456789000", "", categoria::kNifIva},            // wording without the keyword
      {"EORI (registered with HMRC in 2019) no. GB123456789000", "", categoria::kNifIva},  // keyword too far back
      {"EORI number: NL123456789000", "", categoria::kNifIva},                 // a country the scheme here omits
  };
  comprobar(casos);
}

TEST_F(ReferenciasYOrganizaciones, CodigosCortos) {
  const Caso casos[] = {
      {"Booking code: AB 12 34", "AB 12 34", categoria::kIdentificador},       // three words, six characters
      {"Access code ab1234", "ab1234", categoria::kIdentificador},             // one word may be small letters
      {"Access code ab 1234", "", categoria::kIdentificador},                  // two words may not
      {"Código de reserva X7-K2-9Q", "X7-K2-9Q", categoria::kIdentificador},
      {"Voucher code AB12-CD34", "AB12-CD34", categoria::kIdentificador},
      {"Voucher code ABCDE1", "", categoria::kIdentificador},                  // one digit only
      {"Voucher code ABC123456", "", categoria::kIdentificador},               // nine characters
      {"Voucher code AB1234CD", "AB1234CD", categoria::kIdentificador},        // eight
      {"Voucher code AB12-CD-34", "AB12-CD-34", categoria::kIdentificador},    // ten bytes with two hyphens
      {"Voucher code AB12-CD-345", "", categoria::kIdentificador},             // eleven: nine characters
      {"Voucher code A-B-C-12", "", categoria::kIdentificador},                // three hyphens
      {"Voucher code AB123  45", "AB123", categoria::kIdentificador},          // two spaces do not join
      {"Voucher AB12_34", "", categoria::kIdentificador},                      // "_" is no part of a short code
      {"Seen AB 12 34", "", categoria::kIdentificador},                        // no code wording
      // The groups of a run of numbers, passed over while no letter is near: a code after the
      // run is still read, the groups before its letters with it, and the groups of the run
      // itself stand after other groups, not after the wording.
      {"12 34 56 78 90 12 34 56, booking code: 12 34 AB", "12 34 AB", categoria::kIdentificador},
      {"Booking code: 12 34 56 7 AB", "", categoria::kIdentificador},
  };
  comprobar(casos);
}

TEST_F(ReferenciasYOrganizaciones, IdentificadoresDeOrganismo) {
  const Caso casos[] = {
      {"Registered as GB-COH 01234567 in Cardiff", "01234567", categoria::kIdentificador},
      {"GB-COH-SC123456", "SC123456", categoria::kIdentificador},
      {"Supplier GB-PPON-PABC-1234-XYZW", "PABC-1234-XYZW", categoria::kIdentificador},
      {"GB-COH-0123456", "", categoria::kIdentificador},        // seven characters
      {"GB-COH 0123-567", "", categoria::kIdentificador},       // a hyphen in a Companies House number
      {"GB-COH:01234567", "", categoria::kIdentificador},       // neither a space nor a hyphen after the prefix
      {"GB-PPON PABC12345XYZW1", "", categoria::kIdentificador},  // fourteen characters but no hyphens
  };
  comprobar(casos, 2);
}

// The stage alone, over a text of both registers: every identifier of each is found, those of
// Companies House first, each register's in text order, the ones glued to a register's prefix
// taken like the others.
TEST_F(ReferenciasYOrganizaciones, IdentificadoresDeLosDosRegistrosEnUnTexto) {
  const std::string_view texto =
      "Supplier GB-PPON-PABC-1234-XYZW (GB-COH 01234567), GB-GB-COH-SC123456 and GB-PPON PDEF-5678-UVWX";
  PasadaDeLasReglas p(texto, kPaqueteIngles, perfil_, *perfil_.catalogo, false, {}, false, apagadas_de_serie());
  p.palabras = palabras_del_texto(texto);
  buscar_identificadores_de_organizacion(p);
  std::vector<std::string_view> hallados;
  for (const Tramo& t : p.tramos)
    if (t.categoria == categoria::kIdentificador && t.confianza == 2) hallados.push_back(texto.substr(t.inicio, t.fin - t.inicio));
  EXPECT_EQ(hallados, (std::vector<std::string_view>{"01234567", "SC123456", "PABC-1234-XYZW", "PDEF-5678-UVWX"}));
}

// The stage alone: later passes of a run may settle its spans of categoria::kPendiente into another
// category, as they do with every span whose category is left open.
TEST_F(ReferenciasYOrganizaciones, IbanesMalEscritos) {
  const Caso casos[] = {
      // One digit of ES91 2100 0418 4502 0005 1332 changed: the check fails.
      {"Número de cuenta: ES91 2100 0418 4502 0005 1333", "ES91 2100 0418 4502 0005 1333", categoria::kPendiente, kPaqueteEspanol},
      {"Account number ES9121000418450200051333.", "ES9121000418450200051333", categoria::kPendiente, kPaqueteIngles},
      {"Número de cuenta: ES91 2100 0418 4502 0005 1332", "", categoria::kPendiente, kPaqueteEspanol},  // the IBAN recogniser's
      {"Transferido a ES91 2100 0418 4502 0005 1333", "", categoria::kPendiente, kPaqueteEspanol},     // no number wording
      {"Número de cuenta: ES91 2100 0418 4502 0005 1333", "", categoria::kPendiente, kSinPaquetes},    // no pack, no wording
      {"Número de cuenta: XES91 2100 0418 4502 0005 1333", "", categoria::kPendiente, kPaqueteEspanol},  // glued to a letter
      {"Número de cuenta: ES91 2100 0418", "", categoria::kPendiente, kPaqueteEspanol},                // too short for Spain
  };
  for (const Caso& c : casos) {
    PasadaDeLasReglas p(c.texto, c.mascara, perfil_, *perfil_.catalogo, false, {}, false, apagadas_de_serie());
    p.palabras = palabras_del_texto(c.texto);
    buscar_identificadores_de_organizacion(p);
    std::vector<std::string_view> hallados;
    for (const Tramo& t : p.tramos) {
      EXPECT_EQ(t.categoria, categoria::kPendiente) << c.texto;
      EXPECT_EQ(t.confianza, 1) << c.texto;
      hallados.push_back(c.texto.substr(t.inicio, t.fin - t.inicio));
    }
    const std::vector<std::string_view> esperados =
        c.valor.empty() ? std::vector<std::string_view>{} : std::vector<std::string_view>{c.valor};
    EXPECT_EQ(hallados, esperados) << c.texto;
  }
  // Wherever the number falls among the sixteen- and eight-byte reads of the search, and
  // with capitals or other words before its wording, it is found the same.
  for (size_t relleno = 0; relleno <= 17; ++relleno) {
    for (const std::string_view antes : {"", "ok ", "OK AB ", "\xC3\x89 "}) {
      const std::string texto = std::string(relleno, ' ') + std::string(antes) + "N\xC3\xBAmero de cuenta: " +
                                "ES91 2100 0418 4502 0005 1333";
      PasadaDeLasReglas p(texto, kPaqueteEspanol, perfil_, *perfil_.catalogo, false, {}, false, apagadas_de_serie());
      p.palabras = palabras_del_texto(texto);
      buscar_identificadores_de_organizacion(p);
      std::vector<std::string_view> hallados;
      for (const Tramo& t : p.tramos) hallados.push_back(std::string_view(texto).substr(t.inicio, t.fin - t.inicio));
      EXPECT_EQ(hallados, std::vector<std::string_view>{"ES91 2100 0418 4502 0005 1333"}) << texto;
    }
  }
  // Through the whole run the grouped one stays open for the later passes.
  const Caso de_extremo[] = {casos[0], casos[2], casos[3]};
  comprobar(de_extremo);
}

// A number written again is read again the same, whatever follows each copy: the same bytes
// after it, other bytes, a glued digit that makes it none, or the text's end close behind.
TEST_F(ReferenciasYOrganizaciones, IbanesMalEscritosRepetidos) {
  const struct {
    std::string texto;
    std::vector<std::string_view> esperados;
  } casos[] = {
      {"Cuenta: ES91 2100 0418 4502 0005 1333, cuenta: ES91 2100 0418 4502 0005 1333, cuenta: "
       "ES91 2100 0418 4502 0005 1333",
       {"ES91 2100 0418 4502 0005 1333", "ES91 2100 0418 4502 0005 1333", "ES91 2100 0418 4502 0005 1333"}},
      {"Cuenta: ES91 2100 0418 4502 0005 1333, cuenta: ES91 2100 0418 4502 0005 13334, cuenta: "
       "ES91 2100 0418 4502 0005 1333, cuenta",
       {"ES91 2100 0418 4502 0005 1333", "ES91 2100 0418 4502 0005 1333"}},
      {"Cuenta: ES91 2100 0418 4502 0005 1333 - cuenta: ES91 2100 0418 4502 0005 1333 - cuenta: "
       "ES91 2100 0418 4502 0005 1332 - cuenta: ES91 2100 0418 4502 0005 1333",
       {"ES91 2100 0418 4502 0005 1333", "ES91 2100 0418 4502 0005 1333", "ES91 2100 0418 4502 0005 1333"}},
      {"Cuenta: ES91 2100 0418 4502 0005 1333 1, cuenta: ES91 2100 0418 4502 0005 1333 1, cuenta",
       {"ES91 2100 0418 4502 0005 1333", "ES91 2100 0418 4502 0005 1333"}},
  };
  for (const auto& c : casos) {
    PasadaDeLasReglas p(c.texto, kPaqueteEspanol, perfil_, *perfil_.catalogo, false, {}, false, apagadas_de_serie());
    p.palabras = palabras_del_texto(c.texto);
    buscar_identificadores_de_organizacion(p);
    std::vector<std::string_view> hallados;
    for (const Tramo& t : p.tramos)
      if (t.categoria == categoria::kPendiente)
        hallados.push_back(std::string_view(c.texto).substr(t.inicio, t.fin - t.inicio));
    EXPECT_EQ(hallados, c.esperados) << c.texto;
  }
}

TEST_F(ReferenciasYOrganizaciones, FechasEscritas) {
  const Caso casos[] = {
      {"Fecha de nacimiento: 15 de marzo de 1990", "15 de marzo de 1990", categoria::kFecha},
      {"Born on March 15, 1990 in Leeds", "March 15, 1990", categoria::kFecha},
      {"Date of issue 1st of May 2001", "1st of May 2001", categoria::kFecha},
      {"Date of issue 15th of May 2001", "15th of May 2001", categoria::kFecha},  // a day of four bytes
      {"Date of birth: SEPT 1st 2001", "SEPT 1st 2001", categoria::kFecha},    // a month in capitals first
      {"Date of birth: Mar\xC3\xA7 15, 1990", "Mar\xC3\xA7 15, 1990", categoria::kFecha},  // and one with an accent
      {"Date of birth: Septembre 15, 1990", "", categoria::kFecha},            // no month of any list
      {"Date of birth: 31/12/1999", "31/12/1999", categoria::kFecha},
      {"Date of birth: 1999-12-31", "1999-12-31", categoria::kFecha},
      {"DOB 12/31/1999", "12/31/1999", categoria::kFecha},
      {"Date of birth: 31.12.1999", "31.12.1999", categoria::kFecha},  // full stops between the runs
      {"Date of birth: 31121999", "", categoria::kFecha},              // no separator
      {"Date of birth: 31/12/199x", "", categoria::kFecha},            // a letter among the digits
      {"Date of birth: 32/12/1999", "", categoria::kFecha},
      {"Date of birth: 15/13/2031", "", categoria::kFecha},
      {"El 15 de marzo de 1990 llovió", "", categoria::kFecha},   // no date wording
      {"We met March 15, 1990", "", categoria::kFecha},
      {"Date: March  15, 1990", "", categoria::kFecha},           // two spaces after the month
      {"Date of birth: 3/1/12/1999", "", categoria::kFecha},      // a separator too many
      {"Date of birth: 31/121999", "", categoria::kFecha},        // one too few
      {"Date of birth: 31/12/1999 in Leeds", "31/12/1999", categoria::kFecha},  // words with no digit after it
  };
  comprobar(casos);
  // A date written whole of many bytes, its day behind zeros: its digits are counted exactly
  // up to 255 bytes, and past that it is read all the same.
  for (const size_t largo : {size_t{255}, size_t{256}, size_t{300}}) {
    const std::string fecha = std::string(largo - 10, '0') + "12/05/2020";
    const std::string texto = "Date of birth: " + fecha + " ok";
    const Caso larga[] = {{texto, fecha, categoria::kFecha}};
    comprobar(larga);
  }
  // The window of the date wording does not count carriage returns: behind seventy of
  // them the wording is still read.
  const std::string tras_retornos = "Date of birth:" + std::string(70, '\r') + "31/12/1999";
  const Caso con_retornos[] = {{tras_retornos, "31/12/1999", categoria::kFecha}};
  comprobar(con_retornos);
}

// The stage alone, with the word shapes the run makes and without them: the shapes turn
// words away before they are read, and the dates found are the same, at each edge of what
// a shape lets by (a day of four bytes, a word of five, a month before its day, the last
// word of the text).
TEST_F(ReferenciasYOrganizaciones, FechasEscritasConYSinFormas) {
  const struct {
    std::string_view texto;
    std::vector<std::string_view> fechas;
  } casos[] = {
      {"Date of issue 15th of May 2001", {"15th of May 2001"}},
      {"Date of issue 1st of May 2001", {"1st of May 2001"}},
      {"Born on March 15, 1990 in Leeds", {"March 15, 1990"}},
      {"Date of birth: 31/12/1999", {"31/12/1999"}},
      {"Date of birth: 1/1/1999 and 12345 ok", {"1/1/1999"}},
      {"Date of birth: 31121999", {}},
      {"Date of birth: 3/1/12/1999", {}},
      {"Date of birth: March ok 15, 1990", {}},
      {"", {}},
  };
  for (const auto& c : casos) {
    for (const bool con_formas : {false, true}) {
      PasadaDeLasReglas p(c.texto, kSinPaquetes, perfil_, *perfil_.catalogo, false, {}, false, apagadas_de_serie());
      p.palabras = palabras_del_texto(c.texto);
      if (con_formas) p.formas = formas_de_las_palabras(c.texto, p.palabras);
      buscar_identificadores_de_organizacion(p);
      std::vector<std::string_view> fechas;
      for (const Tramo& t : p.tramos)
        if (t.categoria == categoria::kFecha) fechas.push_back(c.texto.substr(t.inicio, t.fin - t.inicio));
      EXPECT_EQ(fechas, c.fechas) << c.texto << (con_formas ? " with shapes" : " without shapes");
    }
  }
}

TEST_F(ReferenciasYOrganizaciones, UnaFraseDeFechaSirveAUnaSolaFecha) {
  const std::string texto = "Fecha de nacimiento 31/12/1999 y 01/01/2000; fecha de caducidad 02/02/2020";
  std::vector<std::string_view> fechas;
  for (const Tramo& t : tramos(texto, kSinPaquetes))
    if (t.categoria == categoria::kFecha) fechas.push_back(std::string_view(texto).substr(t.inicio, t.fin - t.inicio));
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
