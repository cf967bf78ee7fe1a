#include "motor/reglas/transversales/pasadas_sobre_los_tramos.h"

#include <gtest/gtest.h>

#include <string>

#include "motor/nucleo/categorias.h"
#include "motor/reglas/tramos_de_prueba.h"

namespace motor {
namespace {

std::string describir(std::string_view texto, const std::vector<Tramo>& tramos) {
  return prueba::tramos_descritos(texto, tramos, /*con_confianza=*/true);
}

TEST(PasadasSobreLosTramos, TheAccountNumberBesideABranchCode) {
  struct Caso {
    std::string texto;
    std::string esperado;  // the spans after the pass; the branch code comes first
  };
  const std::string lejos = "BSB 062-000" + std::string(241, ' ') + "/ 12345678";
  const Caso casos[] = {
      {"BSB 062-000 / 12345678", "[062-000]232/1 [12345678]123/1 "},              // only separators between
      {"BSB 062-000, Account number: 12345678", "[062-000]232/1 [12345678]123/1 "},  // an account phrase
      {"BSB 062-000, invoice 12345678", "[062-000]232/1 "},                         // neither
      {"Account 11112222 BSB 062-000 / 33334444", "[062-000]232/1 [33334444]123/1 "},  // the nearer one
      {"12345678 / BSB 062-000", "[062-000]232/1 "},  // "BSB" stands between them
      {"12345678 / 062-000", "[062-000]232/1 [12345678]123/1 "},                    // before the code
      {"BSB 062-000 / 12345678901", "[062-000]232/1 "},                             // eleven digits
      {lejos, "[062-000]232/1 "},                                                   // 242 bytes apart
  };
  for (const Caso& c : casos) {
    const size_t a = c.texto.find("062-000");
    std::vector<Tramo> tramos = {{a, a + 7, categoria::kAuBsb, 1, 0}};
    cuentas_junto_a_codigos_de_sucursal(c.texto, tramos, frases_de_cuenta_australiana());
    EXPECT_EQ(describir(c.texto, tramos), c.esperado) << c.texto;
  }
}

TEST(PasadasSobreLosTramos, ANameSetOffByCommasAfterARoleTerm) {
  struct Caso {
    std::string_view texto, esperado;
  };
  constexpr Caso kCasos[] = {
      {"We asked the lawyer, John Smith, to come.", "[John Smith]236/1 "},
      {"Selon l\u2019avocat, Jean Dupont, le contrat tient.", "[Jean Dupont]236/1 "},  // elided l'
      {"Ayer nuestro abogado, Juan Pérez Gil, llamó.", "[Juan Pérez Gil]236/1 "},
      {"and our managing director, Ann Lee, said so", "[Ann Lee]236/1 "},  // a two-word term
      {"l'avocat, Jean Dupont, a dit", ""},                               // one word before the comma
      {"He met lawyer, John Smith, today.", ""},                          // "met" links nothing
      {"We asked the plumber, John Smith, to come.", ""},                 // no role term
      {"We asked the lawyer, john smith, to come.", ""},                  // not capitalised
      {"We asked the lawyer, John Smith to come.", ""},                   // no closing comma
      {"We asked the lawyer, Smith, to come.", ""},                       // not a full name
      {"We asked the lawyer,\nJohn Smith, to come.", ""},                 // no ", " on the line
      {"We asked the\nlawyer, John Smith, to come.", ""},                 // one word on the comma's line
      {"the \t lawyer, John Smith, came", "[John Smith]236/1 "},          // any blanks between words
  };
  for (const Caso& c : kCasos) {
    std::vector<Tramo> tramos;
    nombres_entre_comas(c.texto, tramos);
    EXPECT_EQ(describir(c.texto, tramos), c.esperado) << c.texto;
  }
  // A person span over the name already: nothing more.
  const std::string_view texto = "We asked the lawyer, John Smith, to come.";
  std::vector<Tramo> ya = {{26, 31, categoria::kPersona, 2, 0}};
  nombres_entre_comas(texto, ya);
  EXPECT_EQ(describir(texto, ya), "[Smith]236/2 ");
  // An earlier person span that starts long before the name and ends inside it is found past
  // a shorter one that starts later and ends before the name; one of another kind counts for nothing.
  std::vector<Tramo> largo_antes = {{13, 28, categoria::kPersona, 2, 0}, {14, 17, categoria::kPersona, 2, 0}};
  nombres_entre_comas(texto, largo_antes);
  EXPECT_EQ(describir(texto, largo_antes), "[lawyer, John Sm]236/2 [awy]236/2 ");
  std::vector<Tramo> de_otra_clase = {{13, 28, categoria::kOrganizacion, 2, 0}};
  nombres_entre_comas(texto, de_otra_clase);
  EXPECT_EQ(describir(texto, de_otra_clase), "[lawyer, John Sm]237/2 [John Smith]236/1 ");
  // Up to 80 characters between the comma and the next one, however many bytes they take.
  for (const std::string_view nombre_de_pila : {"John", "Jos\u00E9"})
    for (const size_t x : {68, 69}) {
      // 80, then 81 characters
      const std::string nombre = std::string(nombre_de_pila) + " X" + std::string(x, 'x') + " Smith";
      const std::string largo = "the lawyer, " + nombre + ", came";
      std::vector<Tramo> t;
      nombres_entre_comas(largo, t);
      EXPECT_EQ(describir(largo, t), x == 68 ? "[" + nombre + "]236/1 " : "") << nombre;
    }
}

TEST(PasadasSobreLosTramos, AWeakBusinessNumberInsideATelephoneGoesAStrongOneStays) {
  const std::string_view texto = "Tel 51 824 753 556 and ABN 51 824 753 556";
  std::vector<Tramo> tramos = {{4, 18, categoria::kTelefono, 1, 0},
                               {4, 18, categoria::kAuAbn, 1, 0},
                               {27, 41, categoria::kAuAbn, 1, 0}};  // alone: stays
  quitar_numeros_de_empresa_debiles(tramos);
  EXPECT_EQ(describir(texto, tramos), "[51 824 753 556]240/1 [51 824 753 556]8/1 ");

  std::vector<Tramo> fuerte = {{4, 18, categoria::kTelefono, 1, 0}, {4, 18, categoria::kAuAbn, 2, 0}};
  quitar_numeros_de_empresa_debiles(fuerte);
  EXPECT_EQ(fuerte.size(), 2u);
}

TEST(PasadasSobreLosTramos, APossessiveNameIsFoundAgainInSmallLetters) {
  const std::string_view texto = "Ann Smith called. Smith's car was red; smith left. Smith came; blacksmith too.";
  std::vector<Tramo> tramos = {{0, 9, categoria::kPersona, 2, 0}};
  menciones_de_nombres_posesivos(texto, tramos);
  // The lower-case whole word only: not the capitalised one, not inside another word.
  EXPECT_EQ(describir(texto, tramos), "[Ann Smith]236/2 [smith]236/1 ");
  EXPECT_EQ(tramos[1].inicio, 39u);

  // Without the possessive nothing is searched.
  const std::string_view sin = "Ann Smith called; smith left.";
  std::vector<Tramo> solo = {{0, 9, categoria::kPersona, 2, 0}};
  menciones_de_nombres_posesivos(sin, solo);
  EXPECT_EQ(solo.size(), 1u);

  // An occurrence touching a covered byte is left alone, and a common word is never learnt.
  const std::string_view cubierto = "Ann Smith. Smith's; smith@x.org";
  std::vector<Tramo> con_correo = {{0, 9, categoria::kPersona, 2, 0}, {20, 31, categoria::kCorreo, 2, 0}};
  menciones_de_nombres_posesivos(cubierto, con_correo);
  EXPECT_EQ(con_correo.size(), 2u);
}

TEST(PasadasSobreLosTramos, AnAddressThatATelephoneRunsOutOfIsDropped) {
  const std::string_view texto = "28001 Madrid 612 345 678";
  std::vector<Tramo> cortada = {{0, 16, categoria::kDireccion, 1, 0}, {13, 24, categoria::kTelefono, 1, 0}};
  quitar_direcciones_cortadas_por_telefonos(cortada);
  EXPECT_EQ(describir(texto, cortada), "[612 345 678]240/1 ");

  // An address holding the whole number, or one the number starts with, stays.
  std::vector<Tramo> dentro = {{0, 24, categoria::kDireccion, 1, 0}, {13, 24, categoria::kTelefono, 1, 0}};
  quitar_direcciones_cortadas_por_telefonos(dentro);
  EXPECT_EQ(dentro.size(), 2u);
  std::vector<Tramo> mismo_inicio = {{13, 20, categoria::kDireccion, 1, 0}, {13, 24, categoria::kTelefono, 1, 0}};
  quitar_direcciones_cortadas_por_telefonos(mismo_inicio);
  EXPECT_EQ(mismo_inicio.size(), 2u);
}

}  // namespace
}  // namespace motor

namespace motor {
namespace {

TEST(PasadasSobreLosTramos, AnAddressStartsBackOnTheUnitPartBeforeIt) {
  struct Caso {
    std::string_view texto, direccion, esperado;
  };
  constexpr Caso kCasos[] = {
      {"Apt 3B, 120 Main Street", "120 Main Street", "[Apt 3B, 120 Main Street]238/2 "},
      {"Dirección: Piso 3, Calle Mayor 5", "Calle Mayor 5", "[Piso 3, Calle Mayor 5]238/2 "},
      {"Unit 7 / 45 George Street", "45 George Street", "[Unit 7 / 45 George Street]238/2 "},
      {"Flat 4, Level 2,\n22 Baker Street", "22 Baker Street", "[Flat 4, Level 2,\n22 Baker Street]238/2 "},
      {"Wohnung 3, Hauptstraße 5", "Hauptstraße 5", "[Wohnung 3, Hauptstraße 5]238/2 "},
      // Only numbers before it, or a unit word in small letters: the start stays.
      {"Room 4, 12 High Street", "12 High Street", "[12 High Street]238/2 "},
      {"call 4, 12 High Street", "12 High Street", "[12 High Street]238/2 "},
      {"the flat 4, 12 High Street", "12 High Street", "[12 High Street]238/2 "},
      // A word of the part that the 32-byte window cuts, and a word that is no address word.
      {"Apartment 7,                      12 High Street", "12 High Street", "[12 High Street]238/2 "},
      {"Suite Acme 7, 12 High Street", "12 High Street", "[12 High Street]238/2 "},
  };
  for (const Caso& c : kCasos) {
    const size_t a = c.texto.find(c.direccion);
    std::vector<Tramo> tramos = {{a, a + c.direccion.size(), categoria::kDireccion, 2, 0}};
    empezar_direcciones_antes(c.texto, tramos);
    EXPECT_EQ(describir(c.texto, tramos), c.esperado) << c.texto;
  }
  // A span of another kind in the part, or another address that holds it, keeps the address
  // where it was.
  const std::string_view t = "Suite 200, 1 Market St";
  std::vector<Tramo> tramos = {{11, 22, categoria::kDireccion, 2, 0}, {6, 9, categoria::kIdentificador, 1, 0}};
  empezar_direcciones_antes(t, tramos);
  EXPECT_EQ(describir(t, tramos), "[1 Market St]238/2 [200]233/1 ");
  const std::string_view u = "12 Grove Drive, Apt 3C, Austin, TX 78704";
  tramos = {{0, 22, categoria::kDireccion, 2, 0}, {24, 40, categoria::kDireccion, 1, 0}};
  empezar_direcciones_antes(u, tramos);
  EXPECT_EQ(describir(u, tramos), "[12 Grove Drive, Apt 3C]238/2 [Austin, TX 78704]238/1 ");
  // An address just before the unit part: the part is that address's tail.
  tramos = {{0, 14, categoria::kDireccion, 2, 0}, {24, 40, categoria::kDireccion, 1, 0}};
  empezar_direcciones_antes(u, tramos);
  EXPECT_EQ(describir(u, tramos), "[12 Grove Drive]238/2 [Austin, TX 78704]238/1 ");
}

}  // namespace
}  // namespace motor
