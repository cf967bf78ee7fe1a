#include "motor/reglas/paises/comprobaciones_del_cono_sur.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "motor/texto/pruebas_de_caracteres.h"

namespace motor::paises {
namespace {

// Each valid number, then the same number with one digit changed.
TEST(RutChileno, NumerosPublicadosYUnaCifraCambiada) {
  EXPECT_TRUE(rut_chileno_valido("76086428", '5'));
  EXPECT_FALSE(rut_chileno_valido("76086438", '5'));
  EXPECT_FALSE(rut_chileno_valido("76086428", '6'));
  EXPECT_TRUE(rut_chileno_valido("12345678", '5'));
  EXPECT_TRUE(rut_chileno_valido("14", '0'));
  EXPECT_TRUE(rut_chileno_valido("1", '9'));
}

TEST(RutChileno, RestoUnoPideKEnCualquierCaja) {
  EXPECT_TRUE(rut_chileno_valido("10000013", 'K'));
  EXPECT_TRUE(rut_chileno_valido("10000013", 'k'));
  EXPECT_FALSE(rut_chileno_valido("10000013", '1'));
  EXPECT_TRUE(rut_chileno_valido("6", 'k'));
}

TEST(RutChileno, FormaIncorrecta) {
  EXPECT_FALSE(rut_chileno_valido("", '0'));
  EXPECT_FALSE(rut_chileno_valido("123456789", '0'));
  EXPECT_FALSE(rut_chileno_valido("7608642a", '5'));
  EXPECT_FALSE(rut_chileno_valido("12345678", 'X'));
}

TEST(RutChileno, LecturaDeSieteCifras) {
  EXPECT_TRUE(rut_chileno_de_siete_valido("9876543", '3'));
  EXPECT_TRUE(rut_chileno_de_siete_valido("987654", '5'));
  EXPECT_TRUE(rut_chileno_de_siete_valido("0987654", '5'));
  EXPECT_FALSE(rut_chileno_de_siete_valido("9876543", '4'));
  EXPECT_FALSE(rut_chileno_de_siete_valido("76086428", '5'));  // eight digits are not this reading
}

TEST(CedulaUruguaya, SieteYSeisCifras) {
  EXPECT_TRUE(cedula_uruguaya_valida("1234567", '2'));
  EXPECT_FALSE(cedula_uruguaya_valida("1234568", '2'));
  EXPECT_TRUE(cedula_uruguaya_valida("4567890", '5'));
  // Six digits read as with a leading zero.
  EXPECT_TRUE(cedula_uruguaya_valida("123456", '1'));
  EXPECT_TRUE(cedula_uruguaya_valida("0123456", '1'));
  EXPECT_FALSE(cedula_uruguaya_valida("123456", '2'));
  EXPECT_FALSE(cedula_uruguaya_valida("12345", '0'));
  EXPECT_FALSE(cedula_uruguaya_valida("12345678", '0'));
  EXPECT_FALSE(cedula_uruguaya_valida("1234567", 'K'));
}

TEST(RutUruguayo, NumeroPublicadoYSusRechazos) {
  EXPECT_TRUE(rut_uruguayo_valido("211234560019"));  // "21 123456 001 9"
  EXPECT_FALSE(rut_uruguayo_valido("211234570019"));
  EXPECT_FALSE(rut_uruguayo_valido("211234560018"));
  EXPECT_TRUE(rut_uruguayo_valido("211000000017"));
  // Places 9-11 other than "001".
  EXPECT_FALSE(rut_uruguayo_valido("211234560029"));
  // A remainder of 1 never passes, whatever the last digit.
  for (char c = '0'; c <= '9'; ++c) EXPECT_FALSE(rut_uruguayo_valido(std::string("21000002001") + c)) << c;
  EXPECT_FALSE(rut_uruguayo_valido("21123456001"));
  EXPECT_FALSE(rut_uruguayo_valido("21123456001a"));
}

TEST(DniPeruano, LaCifraYLaLetraDelMismoIndice) {
  EXPECT_TRUE(dni_peruano_valido("12345678", '1'));
  EXPECT_TRUE(dni_peruano_valido("12345678", 'E'));
  EXPECT_TRUE(dni_peruano_valido("12345678", 'e'));
  EXPECT_FALSE(dni_peruano_valido("12345678", '2'));
  EXPECT_FALSE(dni_peruano_valido("12345679", '1'));
  EXPECT_TRUE(dni_peruano_valido("44444444", '0'));
  EXPECT_TRUE(dni_peruano_valido("44444444", 'D'));
  EXPECT_TRUE(dni_peruano_valido("10000000", 'H'));
  EXPECT_FALSE(dni_peruano_valido("1234567", '1'));
}

TEST(RucPeruano, NumeroPublicado) {
  EXPECT_TRUE(ruc_peruano_valido("20131312955"));
  EXPECT_FALSE(ruc_peruano_valido("20131312965"));
  EXPECT_FALSE(ruc_peruano_valido("20131312954"));
  EXPECT_FALSE(ruc_peruano_valido("2013131295"));
}

TEST(RucPeruano, RestosCeroYUnoDanUnoYCero) {
  EXPECT_TRUE(ruc_peruano_valido("10000000201"));  // remainder 0 -> 1
  EXPECT_FALSE(ruc_peruano_valido("10000000200"));
  EXPECT_TRUE(ruc_peruano_valido("20000000010"));  // remainder 1 -> 0
  EXPECT_FALSE(ruc_peruano_valido("20000000011"));
}

TEST(NitColombiano, NumerosPublicados) {
  EXPECT_TRUE(nit_colombiano_valido("800197268", '4'));
  EXPECT_FALSE(nit_colombiano_valido("800197278", '4'));
  EXPECT_FALSE(nit_colombiano_valido("800197268", '5'));
  EXPECT_TRUE(nit_colombiano_valido("860034313", '7'));
  EXPECT_TRUE(nit_colombiano_valido("123456789012345", '2'));
  EXPECT_FALSE(nit_colombiano_valido("1234567890123456", '2'));
  EXPECT_FALSE(nit_colombiano_valido("", '0'));
  EXPECT_FALSE(nit_colombiano_valido("800197268", 'K'));
}

TEST(NitColombiano, UnaSolaCifraTomaElPesoTres) {
  EXPECT_TRUE(nit_colombiano_valido("5", '7'));  // 15 mod 11 = 4 -> 7
  EXPECT_TRUE(nit_colombiano_valido("4", '1'));  // 12 mod 11 = 1 -> 1
  EXPECT_FALSE(nit_colombiano_valido("4", '0'));
}

TEST(MatriculaUruguaya, EnCeldaAntesDeLaPosicion) {
  struct Caso {
    std::string texto;
    bool esperado;
  };
  const Caso casos[] = {
      {"SBA 1234 1.234.567-2", true},
      {"x\tSBA1234 1.234.567-2", true},
      {"x\tABC 1234 1.234.567-2", true},
      {"x  ABC 1234 1.234.567-2", true},
      {"a\n  ABC 1234 1.234.567-2", true},
      {"TBA 1234 1.234.567-2", false},      // first letter past S
      {"ZZZ1234 1.234.567-2", false},
      {"Auto SBA 1234 1.234.567-2", false},  // a word before it on its line
      {"xSBA 1234 1.234.567-2", false},
      {"SBa 1234 1.234.567-2", false},
  };
  for (const Caso& c : casos) {
    const size_t n = c.texto.find(" 1.234") + 1;
    EXPECT_EQ(matricula_uruguaya_en_celda(c.texto, n), c.esperado) << c.texto;
  }
  // A plate followed by a letter does not end one space before the position.
  EXPECT_FALSE(matricula_uruguaya_en_celda("SBA 1234X 1.234.567-2", 10));
  // Two spaces before the position.
  EXPECT_FALSE(matricula_uruguaya_en_celda("SBA 1234  1.234.567-2", 10));
  // The short plate at the very start of the text is refused: the position must lie past 8.
  EXPECT_FALSE(matricula_uruguaya_en_celda("SBA1234 ", 8));
  EXPECT_TRUE(matricula_uruguaya_en_celda("SBA 1234 ", 9));
}

TEST(FechaOCedulaDespues, FechasYCedulas) {
  struct Caso {
    std::string texto;
    bool esperado;
  };
  const Caso casos[] = {
      {"X 3/7/2021", true},
      {"X   13/12/1999 x", true},
      {"X 3/7/21", false},  // two-digit year
      {"X 3/7/20211", false},
      {"X 1234567-2", true},
      {"X 1234567-3", false},
      {"X 123456-1", true},
      {"X 1234567-2a", false},
      {"X 1234567-23", false},
      {"X3/7/2021", false},  // glued: no space at the position
      {"X 12345-1", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(fecha_o_cedula_despues(c.texto, 1), c.esperado) << c.texto;
  EXPECT_FALSE(fecha_o_cedula_despues("X", 1));
}

}  // namespace
}  // namespace motor::paises

namespace motor::paises {
namespace {

std::string lista_de_vehiculos(int placas) {
  std::string t = "Padrón de la Intendencia Montevideo\n";
  // The date or card stands one space or more after the plate.
  const char* filas[] = {"SBA 1234 1234567-2\n", "x\tAAB1234 3/7/2021\n", "SCD 4321  4567890-5\n",
                         "  PTX 7777 123456-1\n"};
  for (int i = 0; i < placas; ++i) t += filas[i];
  return t;
}

TEST(SenalesFuertesDeUruguay, TresMatriculasQueCuentan) {
  EXPECT_FALSE(senales_fuertes_de_uruguay(lista_de_vehiculos(2)));
  EXPECT_TRUE(senales_fuertes_de_uruguay(lista_de_vehiculos(3)));
  EXPECT_TRUE(senales_fuertes_de_uruguay(lista_de_vehiculos(4)));
}

TEST(SenalesFuertesDeUruguay, HaceFaltaLaLineaDeCabeceraYLaSenalDelPais) {
  std::string sin_cabecera = lista_de_vehiculos(4);
  sin_cabecera.replace(0, sin_cabecera.find('\n'), "Lista de Montevideo");
  EXPECT_FALSE(senales_fuertes_de_uruguay(sin_cabecera));
  // A heading word that starts its line is enough.
  std::string matricula = lista_de_vehiculos(3);
  matricula.replace(0, matricula.find('\n'), "Matrícula\tFecha o CI\tMontevideo");
  EXPECT_TRUE(senales_fuertes_de_uruguay(matricula));
  // Two-word department after the heading word and its linking words.
  std::string departamento = lista_de_vehiculos(3);
  departamento.replace(0, departamento.find('\n'), "Lista de vehículos de Cerro Largo en Montevideo");
  EXPECT_TRUE(senales_fuertes_de_uruguay(departamento));
  // Without the country signal nothing counts.
  std::string sin_pais = lista_de_vehiculos(4);
  sin_pais.replace(0, sin_pais.find('\n'), "Matrícula");
  EXPECT_FALSE(senales_fuertes_de_uruguay(sin_pais));
}

TEST(SenalesFuertesDeUruguay, MatriculasQueNoCuentan) {
  // Plates after a word, glued to a letter, or without a date or card after them.
  const std::string t = "Padrón de la Intendencia Montevideo\nAuto SBA 1234 1234567-2\nSBA 1234X 3/7/2021\n"
                        "SCD 4321 4567890-4\nPTX 7777\t123456-1\nTAB1234 3/7/2021\nAAB 1234 3/7/2021\n";
  EXPECT_FALSE(senales_fuertes_de_uruguay(t));
}

}  // namespace
}  // namespace motor::paises

namespace motor::paises {
namespace {

TEST(ConfianzaDeCedulaUruguaya, EncabezadoYSieteCifras) {
  // A column headed as identity cards settles it, six digits included.
  EXPECT_EQ(confianza_de_cedula_uruguaya("123456", '1', true, "Cédula de identidad", "123.456-1"), 2);
  EXPECT_EQ(confianza_de_cedula_uruguaya("123456", '1', true, "CI uruguaya", "123.456-1"), 2);
  // The header is read only when asked for.
  EXPECT_EQ(confianza_de_cedula_uruguaya("123456", '1', false, "Cédula de identidad", "123.456-1"), std::nullopt);
  // Six digits without a telling header: nothing.
  EXPECT_EQ(confianza_de_cedula_uruguaya("123456", '1', true, "Importe", "123.456-1"), std::nullopt);
  EXPECT_EQ(confianza_de_cedula_uruguaya("123456", '1', true, std::nullopt, "123.456-1"), std::nullopt);
  // Seven digits with dots and a hyphen that are no Chilean RUT: 1.
  EXPECT_EQ(confianza_de_cedula_uruguaya("1234567", '2', true, "Importe", "1.234.567-2"), 1);
  // ...but a number that is also a valid Chilean RUT reads as Chilean.
  EXPECT_EQ(confianza_de_cedula_uruguaya("1000009", '2', false, std::nullopt, "1.000.009-2"), std::nullopt);
  EXPECT_EQ(confianza_de_cedula_uruguaya("1000009", '2', false, std::nullopt, "1000009-2"), 1);
}

}  // namespace
}  // namespace motor::paises

namespace motor::paises {
namespace {

// The numbers as people write them, read into digits with the shared dotted-number reader.
TEST(ComprobacionesDelConoSur, NumerosComoSeEscriben) {
  const auto rut = numero_con_puntos("76.086.428");
  ASSERT_TRUE(rut.has_value());
  EXPECT_TRUE(rut_chileno_valido(*rut, '5'));
  const auto rut_k = numero_con_puntos("10.000.013");
  ASSERT_TRUE(rut_k.has_value());
  EXPECT_TRUE(rut_chileno_valido(*rut_k, 'k'));
  const auto nit = numero_con_puntos("800.197.268");
  ASSERT_TRUE(nit.has_value());
  EXPECT_TRUE(nit_colombiano_valido(*nit, '4'));
  EXPECT_FALSE(nit_colombiano_valido(*nit, '3'));
  const auto ci = numero_con_puntos("1.234.567");
  ASSERT_TRUE(ci.has_value());
  EXPECT_TRUE(cedula_uruguaya_valida(*ci, '2'));
  std::string rut_uruguayo;
  for (char c : std::string_view("21 123456 001 9"))
    if (c != ' ') rut_uruguayo += c;
  EXPECT_TRUE(rut_uruguayo_valido(rut_uruguayo));
}

}  // namespace
}  // namespace motor::paises
