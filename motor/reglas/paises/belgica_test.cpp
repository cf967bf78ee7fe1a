// Belgian identifiers: the modulo-97 checks, the enterprise number on a line, and the
// block of the per-word loop through the rule orchestrator with its French, Dutch and
// German context; one text through motor_tapar.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/deteccion/orquestador.h"
#include "motor/interfaz/motor.h"
#include "motor/nucleo/perfil.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/reglas/paises/belgica.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"

namespace motor {
namespace {

using ::testing::EndsWith;

// ---- The checks ----

TEST(ControlesBelgas, NumeroNacional) {
  EXPECT_TRUE(numero_nacional_valido("85073100328"));
  EXPECT_FALSE(numero_nacional_valido("85073100329"));
  // Born in 2001: only the form with 2000000000 added holds.
  EXPECT_TRUE(numero_nacional_valido("01051212387"));
  const uint64_t n = 10512123;
  EXPECT_NE(n % 97 + 87, 97u);
  EXPECT_FALSE(numero_nacional_valido("01051212388"));
  EXPECT_FALSE(numero_nacional_valido("0105121238"));
  EXPECT_FALSE(numero_nacional_valido("0105121238a"));
}

TEST(ControlesBelgas, EmpresaYCarta) {
  EXPECT_TRUE(numero_de_empresa_valido("0403170701"));
  const std::string bueno = "0403170701";
  for (size_t k = 1; k < bueno.size(); ++k) {
    std::string malo = bueno;
    malo[k] = malo[k] == '9' ? '0' : static_cast<char>(malo[k] + 1);
    EXPECT_FALSE(numero_de_empresa_valido(malo)) << malo;
  }
  EXPECT_FALSE(numero_de_empresa_valido("2403170701"));  // never begins with 2
  EXPECT_TRUE(numero_de_carta_valido("591700345661"));
  EXPECT_FALSE(numero_de_carta_valido("591700345662"));
  EXPECT_TRUE(numero_de_carta_valido("000000009797"));  // a remainder of 0 is written 97
  EXPECT_FALSE(numero_de_carta_valido("000000009700"));
}

TEST(ControlesBelgas, EmpresaEnLaLinea) {
  const auto antes_de_x = [](std::string_view t) { return empresa_belga_en_la_linea(t, t.find('X')); };
  EXPECT_TRUE(antes_de_x("TVA BE0403170701 X"));
  EXPECT_TRUE(antes_de_x("TVA BEBE0403170701 X"));
  EXPECT_TRUE(antes_de_x("TVA BE 0403.170.701, X"));
  EXPECT_TRUE(antes_de_x("BCE;0403170701;X"));
  EXPECT_FALSE(antes_de_x("TVA BE0403170702 X"));
  EXPECT_FALSE(antes_de_x("TVA BE0403170701\nX"));    // another line
  EXPECT_FALSE(antes_de_x("X TVA BE0403170701"));     // after the offset
  EXPECT_FALSE(antes_de_x("TVA 0403-170-701 X"));     // only dots group it here
  // Long runs of short groups, of long numbers that are none, and of bytes that are no
  // ASCII stand before the number or around it.
  const struct {
    std::string_view linea;
    bool empresa;
  } casos[] = {
      {"et 02 123 45 67 et 02 123 45 67 TVA BE0403170701 X", true},
      {"et 02 123 45 67 et 02 123 45 67 0403.170.701 X", true},
      {"12 34 56 78 90 12 34 56 78 90 12 34 0403.170.70 X", false},
      {"ref 123456789012345 0403170701 X", true},
      {"ref 12345678901234;0403.170.701 X", true},
      {"1234.567.8901 0403170702, 0403170701 X", true},
      {"0403170701x0403170701 X", false},
      {"BE0403170701BE X", false},
      {"\xC3\xA9 0403170701 X", true},
      {"\xC3\xA9""0403170701 X", false},
      {"\xE2 0403170701 X", false},    // the lead byte takes the blank and a digit in
      {"\xE2\x80 0403170701 X", false},
      {"\xF0\x80\x80 0403170701 X", true},  // those four bytes are read as one blank
      {"\xF0 ab 0403170701 X", true},
      {"0403170701 X", true},
      {"040317070 X", false},
  };
  for (const auto& c : casos) EXPECT_EQ(antes_de_x(c.linea), c.empresa) << c.linea;
}

// ---- Through the orchestrator ----

class Belgica : public CasosDeLasReglas {
 protected:
  // The spans the Belgian block pushes: the run walks the word list and this block alone.
  std::vector<Tramo> correr(std::string_view texto, uint32_t mascara = kTodosLosPaquetes) override {
    const std::vector<EtapaDeLasReglas> etapas =
        etapas_elegidas([](std::string_view n) { return n == "word list" || n == "per-word loop"; });
    const std::vector<EtapaPorPalabra> por_palabra =
        bloques_elegidos([](std::string_view n) { return n == "Belgian identifier checks"; });
    return tramos_de_las_etapas(texto, mascara, perfil_, etapas, por_palabra);
  }
};

TEST_F(Belgica, NumeroNacional) {
  comprobar({
      {"Num\xC3\xA9ro national: 85.07.31-003.28", "85.07.31-003.28", categoria::kBeNrn, 2},
      {"Rijksregisternummer 85073100328", "85073100328", categoria::kBeNrn, 2},
      {"Nationalregisternummer: 85073100328", "85073100328", categoria::kBeNrn, 2},
      {"INSZ 85073100328", "85073100328", categoria::kBeNrn, 2},
      {"N\xC2\xB0 de registre national 85073100328", "85073100328", categoria::kBeNrn, 2},
      {"Rijksregisternummer 01051212387", "01051212387", categoria::kBeNrn, 2},  // born in 2001
      {"Rijksregisternummer 85073100329", "85073100329", categoria::kBeNrn, 1},  // the check fails
      {"Le client 85.07.31-003.28 a sign\xC3\xA9", "85.07.31-003.28", categoria::kBeNrn, 1},
      {"Le client 85073100328 a sign\xC3\xA9", "85073100328", categoria::kBeNrn, -1},
      {"Client \xC3\xA0 Bruxelles: 85073100328", "85073100328", categoria::kBeNrn, 1},
      {"Rijksregisternummer 85133100328", "85133100328", categoria::kBeNrn, -1},  // month 13
      {"Rijksregisternummer 85533100328", "85533100328", categoria::kBeNrn, -1},
      {"Rijksregisternummer 85.07.3-1003.28", "85.07.3-1003.28", categoria::kBeNrn, -1},
      {"NN 85 07 31 003 28", "85 07 31 003 28", categoria::kBeNrn, 2},
      {"Le client 85 07 31 003 28", "85 07 31 003 28", categoria::kBeNrn, -1},
      {"INSZ +85073100328", "85073100328", categoria::kBeNrn, -1},
      // Every separator the groups allow, dashes alone; the same digits with a letter inside.
      {"INSZ 85-07-31-003-28", "85-07-31-003-28", categoria::kBeNrn, 2},
      {"INSZ 85.07.31-003.2A", "85.07.31-003.2A", categoria::kBeNrn, -1},
  });
}

TEST_F(Belgica, NumeroDeEmpresa) {
  comprobar({
      {"N\xC2\xB0 d'entreprise 0403.170.701", "0403.170.701", categoria::kBeNumEmpresa, 2},
      {"N\xC2\xBA d'entreprise 0403.170.702", "0403.170.702", categoria::kBeNumEmpresa, 1},
      {"Num\xC3\xA9ro d'entreprise 0403170701", "0403170701", categoria::kBeNumEmpresa, 2},
      {"Ondernemingsnummer 0403.170.701", "0403.170.701", categoria::kBeNumEmpresa, 2},
      {"KBO-nummer: 0403.170.701", "0403.170.701", categoria::kBeNumEmpresa, 2},
      {"Unternehmensnummer 0403.170.701", "0403.170.701", categoria::kBeNumEmpresa, 2},
      {"BCE 0403.170.702", "0403.170.702", categoria::kBeNumEmpresa, 1},
      {"TVA BE 0403.170.701", "BE 0403.170.701", categoria::kBeNumEmpresa, 2},
      {"BTW BE0403170701", "BE0403170701", categoria::kBeNumEmpresa, 2},
      {"Facture BE0123456789", "BE0123456789", categoria::kBeNumEmpresa, 1},
      {"Facture 0123456789", "0123456789", categoria::kBeNumEmpresa, -1},
      {"BCE 1403.170.722", "1403.170.722", categoria::kBeNumEmpresa, 2},
      {"BCE BF0403170701", "BF0403170701", categoria::kBeNumEmpresa, -1},
      {"BCE 2403170701", "2403170701", categoria::kBeNumEmpresa, -1},
      {"Si\xC3\xA8ge \xC3\xA0 Bruxelles, 0403.170.701", "0403.170.701", categoria::kBeNumEmpresa, 1},
      {"Si\xC3\xA8ge \xC3\xA0 Bruxelles, 0403.170.702", "0403.170.702", categoria::kBeNumEmpresa, -1},
      {"Si\xC3\xA8ge \xC3\xA0 Bruxelles, 0403170701", "0403170701", categoria::kBeNumEmpresa, -1},
  });
  // The number after "BE" is one span from the prefix, not a second one of its own.
  const std::string_view texto = "TVA BE 0403.170.701";
  int cuantos = 0;
  for (const Tramo& t : correr(texto)) cuantos += t.categoria == categoria::kBeNumEmpresa;
  EXPECT_EQ(cuantos, 1) << describir_tramos(texto, correr(texto));
}

TEST_F(Belgica, CartaMatriculaYTelefono) {
  comprobar({
      {"Carte d'identit\xC3\xA9 n\xC2\xB0 591-7003456-61", "591-7003456-61", categoria::kBeDni, 2},
      {"eID 591700345661", "591700345661", categoria::kBeDni, 2},
      {"Identiteitskaart 591700345662", "591700345662", categoria::kBeDni, 1},
      {"CI 591700345661", "591700345661", categoria::kBeDni, 2},
      {"eID 591.7003456.61", "591.7003456.61", categoria::kBeDni, 2},
      {"Carte bancaire, carte d'identit\xC3\xA9 591700345661", "591700345661", categoria::kBeDni, -1},
      {"Code 591700345661", "591700345661", categoria::kBeDni, -1},
      {"Plaque 1-ABC-234", "1-ABC-234", categoria::kBeMatricula, 2},
      {"Kenteken 1ABC234", "1ABC234", categoria::kBeMatricula, 2},
      {"Gar\xC3\xA9" "e \xC3\xA0 Bruxelles 1-ABC-234", "1-ABC-234", categoria::kBeMatricula, 1},
      {"Gar\xC3\xA9" "e \xC3\xA0 Bruxelles 1ABC234", "1ABC234", categoria::kBeMatricula, -1},
      {"Code 1-ABC-234", "1-ABC-234", categoria::kBeMatricula, -1},
      {"T\xC3\xA9l. 02/123.45.67", "02/123.45.67", categoria::kTelefono, 1},
      {"GSM 0475 12 34 56", "0475 12 34 56", categoria::kTelefono, 1},
      {"GSM 0375 12 34 56", "0375 12 34 56", categoria::kTelefono, -1},
      {"Tel 0475.12.34.56", "0475.12.34.56", categoria::kTelefono, 1},
      {"Tel 0475/12.34.56", "0475/12.34.56", categoria::kTelefono, 1},
      {"Tel 0475.12.34.5x", "0475.12.34.5x", categoria::kTelefono, -1},
      {"Tel 04751 12 34 56", "04751 12 34 56", categoria::kTelefono, -1},
      {"Code 0475 12 34 56", "0475 12 34 56", categoria::kTelefono, -1},
      {"BE0403170701 0475 12 34 56", "0475 12 34 56", categoria::kTelefono, 1},
  });
}

// A valid enterprise number earlier on its line makes a bare Belgian telephone number; one
// on another line, after the number or failing its check does not.
TEST_F(Belgica, TelefonoTrasUnaEmpresaDeSuLinea) {
  comprobar({
      {"BCE;0403170701;02 123 45 67", "02 123 45 67", categoria::kTelefono, 1},
      {"TVA BE 0403.170.701, 02 123 45 67", "02 123 45 67", categoria::kTelefono, 1},
      {"BEBE0403170701 x 02 123 45 67", "02 123 45 67", categoria::kTelefono, 1},
      {"BE0403170701 x 02 123 45 67 x 02 765 43 21", "02 765 43 21", categoria::kTelefono, 1},
      // Any white space ends the enterprise number's run of bytes; another character glues to it.
      {"BE0403170701\tx 02 123 45 67", "02 123 45 67", categoria::kTelefono, 1},
      {"BE0403170701\vx 02 123 45 67", "02 123 45 67", categoria::kTelefono, 1},
      {"BE0403170701\xC2\xA0x 02 123 45 67", "02 123 45 67", categoria::kTelefono, 1},
      {"BE0403170701\xE2\x80\x83x 02 123 45 67", "02 123 45 67", categoria::kTelefono, 1},
      {"\xE2\x80\x83" "BE0403170701 x 02 123 45 67", "02 123 45 67", categoria::kTelefono, 1},
      {"BE0403170701\xC3\xA9 x 02 123 45 67", "02 123 45 67", categoria::kTelefono, -1},
      {"BE0403170701\x1Cx 02 123 45 67", "02 123 45 67", categoria::kTelefono, -1},
      {"BE0403170701\n02 123 45 67", "02 123 45 67", categoria::kTelefono, -1},
      {"BE0403170701\nx 02 123 45 67", "02 123 45 67", categoria::kTelefono, -1},
      {"BE0403170701 0\n02 123 45 67", "02 123 45 67", categoria::kTelefono, -1},
      {"BE0403170701 0\nBE0403170701 02 123 45 67", "02 123 45 67", categoria::kTelefono, 1},
      {"02 123 45 67 BE0403170701", "02 123 45 67", categoria::kTelefono, -1},
      {"BE0403170702 x 02 123 45 67", "02 123 45 67", categoria::kTelefono, -1},
      {"xBE0403170701 x 02 123 45 67", "02 123 45 67", categoria::kTelefono, -1},
      {"0403-170-701 x 02 123 45 67", "02 123 45 67", categoria::kTelefono, -1},
      // The line's first enterprise number is found once: a number before it on the line
      // has none, the numbers after it have one, and the next line starts again.
      {"x 02 765 43 21 x BE0403170701 x 02 123 45 67", "02 765 43 21", categoria::kTelefono, -1},
      {"x 02 765 43 21 x BE0403170701 x 02 123 45 67", "02 123 45 67", categoria::kTelefono, 1},
      {"BE0403170701 x 02 123 45 67 0\nx 02 765 43 21", "02 765 43 21", categoria::kTelefono, -1},
      {"BE0403170701 x 02 123 45 67 0\nx 02 765 43 21 BE0403170701 x 02 111 22 33", "02 111 22 33",
       categoria::kTelefono, 1},
  });
}

TEST_F(Belgica, CalleAnteElCodigoPostal) {
  comprobar({
      {"Rue de la Loi 16, 1000 Bruxelles", "Rue de la Loi 16", categoria::kDireccion, 1},
      // A locality may open with a capital outside ASCII; one in small letters is none.
      {"Belgique, Rue de la Loi 16, 7190 \xC3\x89" "caussinnes", "Rue de la Loi 16", categoria::kDireccion, 1},
      {"Rue de la Loi 16, 1000 bruxelles", "Rue de la Loi 16", categoria::kDireccion, -1},
      {"Adresse: Kerkstraat 12 9000 Gent", "Kerkstraat 12", categoria::kDireccion, 1},
      {"Avenue Louise 54b 1050 Ixelles", "Avenue Louise 54b", categoria::kDireccion, 1},
      {"Total 16, 1000 Bruxelles", "Total 16", categoria::kDireccion, -1},
      {"Rue de la Loi 16, 1000 Springfield", "Rue de la Loi 16", categoria::kDireccion, -1},
      {"Rue de la Loi 016, 1000 Bruxelles", "Rue de la Loi 016", categoria::kDireccion, -1},
      {"voir Rue de la Loi 16, 1000 Bruxelles", "Rue de la Loi 16", categoria::kDireccion, -1},
  });
}

TEST_F(Belgica, SoloConElPaqueteFrancesOAleman) {
  const std::string_view texto = "Rijksregisternummer 85073100328";
  EXPECT_EQ(confianza(texto, "85073100328", categoria::kBeNrn, 0x080), 2);
  EXPECT_EQ(confianza(texto, "85073100328", categoria::kBeNrn, 0x200), 2);
  EXPECT_EQ(confianza(texto, "85073100328", categoria::kBeNrn, kTodosLosPaquetes & ~0x280u), -1);
}

// ---- Through the entry point ----

TEST(BelgicaEnLaEntrada, MotorTaparCubreElNumeroNacionalYLaEmpresa) {
  struct Caso {
    std::string_view texto, salida;
  };
  constexpr Caso casos[] = {
      {"Rijksregisternummer 85.07.31-003.28, ondernemingsnummer 0403.170.701.",
       "Rijksregisternummer [BE_NRN_1], ondernemingsnummer [BE_ENTERPRISE_1]."},
      {"Carte d'identit\xC3\xA9 591-7003456-61, plaque 1-ABC-234, GSM 0475 12 34 56, Rue de la Loi 16, "
       "1000 Bruxelles",
       "Carte d'identit\xC3\xA9 [BE_ID_CARD_1], plaque [BE_PLATE_1], GSM [PHONE_1], [ADDRESS_1], 1000 Bruxelles"},
  };
  for (const Caso& c : casos)
    prueba::en_un_hilo_nuevo([&] {
      const std::string json = prueba::tomar(motor_tapar(prueba::bytes(c.texto), c.texto.size())).value_or("<null>");
      EXPECT_THAT(json, EndsWith(",\"output\":\"" + std::string(c.salida) + "\"}"));
    });
}

}  // namespace
}  // namespace motor
