#include "motor/reglas/independientes/fechas_escritas.h"

#include <gtest/gtest.h>

#include <string_view>

namespace motor {
namespace {

TEST(FechasEscritas, FechaNumerica) {
  struct Caso {
    std::string_view ficha;
    bool fecha;
  };
  const Caso casos[] = {
      {"31/12/1999", true},  {"1999-12-31", true},   {"12/31/1999", true},   {"01.02.2030", true},
      {"32/12/1999", false},  // 32 is no day and no year
      {"15/13/2031", false},  // no month 13, no year after 2030
      {"2031-12-31", false},  {"1899-12-31", false}, {"00/12/1999", false},  {"31/12", false},
      {"31/12/1999/1", false}, {"31//1999", false},  {"3a/12/1999", false},
      {"31/12/99999999999999999999", false},  // a long run is no year, whatever it wraps to
      {"1.2.2000", true},    {"31/12/", false},      {"31/12/1999-", false}, {"31-12.1999", true},
      {"31/1\xC2\xB2/1999", false},  // a superscript two is no digit
  };
  for (const Caso& c : casos) EXPECT_EQ(es_fecha_numerica_escrita(c.ficha), c.fecha) << c.ficha;
}

TEST(FechasEscritas, MesesYAnios) {
  for (std::string_view m : {"marzo", "MARZO", "Març", "setembre", "Sept", "december", "dec"})
    EXPECT_TRUE(es_mes_de_fecha(m)) << m;
  for (std::string_view m : {"mars", "marzos", "", "decembre"}) EXPECT_FALSE(es_mes_de_fecha(m)) << m;
  EXPECT_TRUE(es_anio_de_fecha("1900"));
  EXPECT_TRUE(es_anio_de_fecha("2030"));
  EXPECT_FALSE(es_anio_de_fecha("2031"));
  EXPECT_FALSE(es_anio_de_fecha("19a0"));
}

}  // namespace
}  // namespace motor
