// The column value tests: value classes, the three value shapes, telephone labels, dates,
// short names, known names, the share of distinct values and the digit shape of a code.
#include "motor/reglas/organizaciones/pruebas_de_columnas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

TEST(PruebasDeColumnas, ClaseDeCategoria) {
  const struct {
    uint8_t categoria, clase;
  } casos[] = {
      {categoria::kTelefono, 0}, {62, 2},  {232, 2},
      {categoria::kPersona, 255}, {categoria::kOrganizacion, 255}, {226, 255}, {243, 255},
      {categoria::kAuCode, 255},  // a special code
      {categoria::kIban, 2}, {categoria::kIdentificador, 1}, {categoria::kPaCedula, 1}, {categoria::kNifIva, 1},
  };
  for (const auto& c : casos) EXPECT_EQ(clase_de_categoria(c.categoria), c.clase) << int(c.categoria);
}

TEST(PruebasDeColumnas, FormasDeValor) {
  EXPECT_TRUE(valor_de_telefono("+34 (91) 123 45 67"));
  EXPECT_TRUE(valor_de_telefono("612\u00a0345\u00a0678"));
  EXPECT_FALSE(valor_de_telefono("1234567.89"));   // an amount
  EXPECT_FALSE(valor_de_telefono("15/01/2024"));   // a date (and too few digits)
  EXPECT_FALSE(valor_de_telefono("2024-01-15"));
  EXPECT_FALSE(valor_de_telefono("123456"));       // six digits
  EXPECT_FALSE(valor_de_telefono("1234567890123456"));
  EXPECT_FALSE(valor_de_telefono("612 345 678 ext"));

  EXPECT_TRUE(valor_de_codigo("AB-123456"));
  EXPECT_FALSE(valor_de_codigo("abc123456"));   // three small letters in a row
  EXPECT_FALSE(valor_de_codigo("12345"));       // five digits
  EXPECT_FALSE(valor_de_codigo("2024-01-15"));
  EXPECT_FALSE(valor_de_codigo("1 2 3 4 56"));  // five words
  EXPECT_FALSE(valor_de_codigo("AB_123456"));
  EXPECT_FALSE(valor_de_codigo("1234567,50"));

  const std::string v = "N\u00ba: 1234 5678 90 (old)";
  const auto nucleo = nucleo_de_numero(v);
  ASSERT_TRUE(nucleo.has_value());
  EXPECT_EQ(v.substr(nucleo->inicio, nucleo->fin - nucleo->inicio), "1234 5678 90");
  EXPECT_FALSE(nucleo_de_numero("N#1234567890").has_value());  // "#" before the core
  EXPECT_FALSE(nucleo_de_numero("1234567").has_value());       // seven digits
  EXPECT_FALSE(nucleo_de_numero("12345678,90").has_value());   // an amount
  EXPECT_TRUE(nucleo_de_numero("2024-01-15").has_value());     // a date may be a numbered core
}

TEST(PruebasDeColumnas, Fechas) {
  for (const char* s : {"2024-1-5", "5.1.24", "15/01/2024", "2024/12/31"}) EXPECT_TRUE(parece_fecha(s)) << s;
  for (const char* s : {"5.1.2024.7", "5.1.202", "123-4567", "5 1 24", "2024-01"}) EXPECT_FALSE(parece_fecha(s)) << s;
}

TEST(PruebasDeColumnas, RotuloDeTelefono) {
  const auto catalogo = nuevo_catalogo_de_reglas();  // kept alive: the table lives inside it
  const TablaDeFrases& rotulos = catalogo->rotulos_de_telefono;
  EXPECT_TRUE(es_rotulo_de_telefono("Teléfono", rotulos));
  EXPECT_TRUE(es_rotulo_de_telefono("Mobile 2", rotulos));  // trailing digits go
  EXPECT_TRUE(es_rotulo_de_telefono("tel_:", rotulos));
  EXPECT_FALSE(es_rotulo_de_telefono("Nombre", rotulos));
  EXPECT_FALSE(es_rotulo_de_telefono("123", rotulos));
}

TEST(PruebasDeColumnas, NombresBreves) {
  for (const char* s : {"Ana María", "O\u2019Neill", "Jean-Luc Picard", "J. Smith"}) EXPECT_TRUE(parece_nombre_breve(s)) << s;
  for (const char* s : {"A. B.", "Uno dos tres cuatro cinco", "R2D2", "", "Smith, John"})
    EXPECT_FALSE(parece_nombre_breve(s)) << s;
  EXPECT_TRUE(tiene_nombre_de_persona_conocido("Dña. María"));
  EXPECT_FALSE(tiene_nombre_de_persona_conocido("Acme Widgets"));
  // Given names and surnames of every language of the engine, not only Spanish ones.
  for (const char* s : {"Jean", "Marie-Claire", "Hans", "John", "Mary", "Klaus", "Sophie", "Giulia", "João",
                        "A. Kowalski", "Nakamura"})
    EXPECT_TRUE(tiene_nombre_de_persona_conocido(s)) << s;
  for (const char* s : {"Globex", "Initech", "Hooli", "Vandelay", "J"}) EXPECT_FALSE(tiene_nombre_de_persona_conocido(s)) << s;
}

TEST(PruebasDeColumnas, DistintosYFormaNumerica) {
  const std::string t = "ab ab cd";
  const std::vector<RangoDeBytes> rangos = {{0, 2}, {3, 5}, {6, 8}};
  EXPECT_FLOAT_EQ(proporcion_de_distintos(t, rangos), 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(proporcion_de_distintos(t, std::span(rangos).first(1)), 1.0f);
  const std::string u = "cd ab cd cd ab ef";
  EXPECT_EQ(primeras_iguales(u, std::vector<RangoDeBytes>{{0, 2}, {3, 5}, {6, 8}, {9, 11}, {12, 14}, {15, 17}, {3, 4}}),
            (std::vector<uint32_t>{0, 1, 0, 0, 1, 5, 6}));

  EXPECT_EQ(forma_numerica("123-4567"), "999-9999");
  EXPECT_EQ(forma_numerica("1234-56"), "9999-99");
  EXPECT_FALSE(forma_numerica("12345").has_value());
  EXPECT_FALSE(forma_numerica("12.345.678").has_value());
  EXPECT_FALSE(forma_numerica("15/01/2024").has_value());
}

// The form test without the form written out agrees with comparing the forms.
TEST(PruebasDeColumnas, DeFormaNumericaComoLaFormaEscrita) {
  const char* primeros[] = {"123-4567", "12 34 56 78", "8-123-456", "123/456789"};
  const char* valores[] = {"987-6543", "123-45678", "1234567", "12 34 56 78", "99 99 99 99", "8-123-456",
                           "8-12a-456", "9-999-999", "123/456789", "123-456789", "15/01/2024", "999-999a",
                           "", "12.345.678"};
  for (const char* p : primeros) {
    const std::optional<std::string> forma = forma_numerica(p);
    ASSERT_TRUE(forma.has_value()) << p;
    for (const char* v : valores) {
      const std::optional<std::string> f = forma_numerica(v);
      EXPECT_EQ(de_forma_numerica(v, *forma), f.has_value() && *f == *forma) << p << " / " << v;
    }
  }
}

}  // namespace
}  // namespace motor
