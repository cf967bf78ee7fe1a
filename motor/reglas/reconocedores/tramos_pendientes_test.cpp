/*
 * Checks the choice of a kind from a bare value, then the pass over a list of spans. The first
 * test feeds strings straight to the classifier; the second looks at which entries change and at
 * the returned flag.
 */
#include "motor/reglas/reconocedores/tramos_pendientes.h"

#include <gtest/gtest.h>

#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

TEST(TramosPendientes, AnOpenSpanTakesTheKindItsTextReads) {
  struct Caso {
    std::string_view valor;
    uint8_t categoria;
  };
  // "Ana López 123456" pins the order of the tests, since a digit outweighs the name beside it.
  // "ACME" has no digit and ends as an organisation.
  constexpr Caso kCasos[] = {
      {"ES91 2100 0418 4502 0005 1333", categoria::kIdentificador},  // a mistyped IBAN
      {"Ana López 123456", categoria::kIdentificador},
      {"Ana López", categoria::kPersona},
      {"  María del Carmen Ruiz  ", categoria::kPersona},
      {"Ana López, ana@ejemplo.es", categoria::kPersona},
      {"Talleres Pérez, S.L.", categoria::kOrganizacion},
      {"Müller Bau GmbH", categoria::kOrganizacion},
      {"ACME", categoria::kOrganizacion},
  };
  for (const Caso& c : kCasos) EXPECT_EQ(categoria_de_lo_no_asentado(c.valor), c.categoria) << c.valor;
}

TEST(TramosPendientes, OnlyOpenSpansChange) {
  const std::string_view texto = "Arrendador: Ana López. Ref 12345.";
  std::vector<Tramo> tramos = {{12, 21, categoria::kPendiente, 1, 0},
                               {27, 32, categoria::kIdentificador, 2, 0},
                               {30, 99, categoria::kPendiente, 1, 0}};  // past the text: left alone
  // One settled span is enough for true, even though another open span in the list stays open.
  EXPECT_TRUE(asentar_lo_pendiente(texto, tramos));
  EXPECT_EQ(tramos[0].categoria, categoria::kPersona);
  // Settling a span leaves its confidence alone.
  EXPECT_EQ(tramos[0].confianza, 1);
  EXPECT_EQ(tramos[1].categoria, categoria::kIdentificador);
  EXPECT_EQ(tramos[2].categoria, categoria::kPendiente);
  std::vector<Tramo> sin_abiertos = {{27, 32, categoria::kIdentificador, 2, 0}};
  // A list with spans but no open one reports no change.
  EXPECT_FALSE(asentar_lo_pendiente(texto, sin_abiertos));
}

}  // namespace
}  // namespace motor
