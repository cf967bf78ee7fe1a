#include "motor/texto/recorte_de_caracteres.h"

#include <gtest/gtest.h>

#include <string>

namespace motor {
namespace {

// The ends are cut by whole characters, multi-byte ones too, and only inside the bounds
// asked: a stretch of nothing but cut characters ends empty, and a kept character of several
// bytes at either end stays whole.
TEST(RecortarCaracteres, QuitaPorCaracteresEnterosSoloDentroDeLosBordes) {
  struct Caso {
    std::string texto;
    size_t inicio, fin;
    size_t recortado_inicio, recortado_fin;
  };
  // Spaces, no-break spaces (C2 A0) and closing guillemets (C2 BB) are cut.
  const auto quitar = [](char32_t c) { return c == U' ' || c == 0xA0 || c == 0xBB; };
  const Caso casos[] = {
      {"  ana  ", 0, 7, 2, 5},
      {"\xC2\xA0" "ana\xC2\xBB ", 0, 8, 2, 5},
      {"\xC3\xB1" "a\xC3\xB1", 0, 5, 0, 5},         // kept characters of two bytes at both ends
      {"x  ana  y", 1, 8, 3, 6},                   // the bytes outside the bounds are not read
      {"  ana  ", 1, 6, 2, 5},
      {" \xC2\xA0 \xC2\xBB", 0, 6, 6, 6},              // nothing kept: empty where the cut run ends
      {"ana", 1, 1, 1, 1},
      {"ana", 0, 3, 0, 3},
  };
  for (const Caso& c : casos) {
    const BordesRecortados r = recortar_caracteres(c.texto, c.inicio, c.fin, quitar);
    EXPECT_EQ(r.inicio, c.recortado_inicio) << c.texto << " " << c.inicio;
    EXPECT_EQ(r.fin, c.recortado_fin) << c.texto << " " << c.inicio;
  }
}

// With a test for each end, each end is cut only by its own: an opening quote goes at the
// front and stays at the back, a comma the other way round.
TEST(RecortarCaracteres, CadaExtremoConSuPropiaPrueba) {
  const auto delante = [](char32_t c) { return c == U'"' || c == 0xAB; };
  const auto detras = [](char32_t c) { return c == U','; };
  const std::string texto = "\xC2\xAB\"ana\",,";
  const BordesRecortados r = recortar_caracteres(texto, 0, texto.size(), delante, detras);
  EXPECT_EQ(texto.substr(r.inicio, r.fin - r.inicio), "ana\"");
  const std::string al_reves = ",ana\"";
  const BordesRecortados s = recortar_caracteres(al_reves, 0, al_reves.size(), delante, detras);
  EXPECT_EQ(al_reves.substr(s.inicio, s.fin - s.inicio), ",ana\"");
}

}  // namespace
}  // namespace motor
