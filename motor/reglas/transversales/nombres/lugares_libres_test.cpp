#include "motor/reglas/transversales/nombres/lugares_libres.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

Tramo tramo_de(std::string_view texto, std::string_view parte) {
  const size_t p = texto.find(parte);
  return Tramo{p, p + parte.size(), categoria::kPersona, 2, 0};
}

std::vector<size_t> libres_de(std::string_view texto, const std::vector<Tramo>& cubiertos) {
  const MascaraDeCubiertos mascara = mascara_de_cubiertos(texto.size(), cubiertos);
  std::vector<size_t> r;
  por_lugares_libres(texto, mascara, [&](size_t p) { r.push_back(p); });
  return r;
}

// The places are the same whether the text's blocks of sixty-four bytes or its tail read them:
// every case is read after each count of blanks up to past a block.
TEST(LugaresLibres, LosMismosEnElBloqueYEnLaCola) {
  const struct {
    const char* texto;
    const char* cubierto;        // nothing when empty
    std::vector<size_t> libres;  // in the case's text
  } casos[] = {
      {"", "", {}},
      {"Ana", "", {0}},
      {"de Ana y Eva", "Ana", {9}},            // a covered place
      {"xAna (Eva) 3Luz", "", {6}},            // after an ASCII letter or digit: none
      {"éAna Ábel", "", {0, 2, 6}},            // after a letter past ASCII: the caller's
      {"\xA1" "a Ña", "", {3}},                // a continuation byte opens nothing
      {"termina en Z", "", {11}},              // the text's last byte
  };
  for (const auto& c : casos) {
    for (size_t blancos = 0; blancos <= 70; ++blancos) {
      SCOPED_TRACE(std::string(c.texto) + " tras " + std::to_string(blancos));
      const std::string texto = std::string(blancos, ' ') + c.texto;
      std::vector<Tramo> cubiertos;
      if (*c.cubierto != '\0') cubiertos.push_back(tramo_de(texto, c.cubierto));
      std::vector<size_t> esperados;
      for (const size_t p : c.libres) esperados.push_back(blancos + p);
      EXPECT_EQ(libres_de(texto, cubiertos), esperados);
    }
  }
}

// A word is turned away only when none of its places can be free: each is covered or follows
// an ASCII letter or digit. A word the first bytes do not tell is always let through.
TEST(LugaresLibres, LasAperturasSoloDescartanLoQueNoPuedeEstarLibre) {
  const struct {
    const char* texto;
    const char* cubierto;
    const char* palabra;
    bool puede;
  } casos[] = {
      {"Hoy llamó Ce Saz.", "Ce Saz", "Saz", false},   // its one place covered
      {"Hoy llamó Ce Saz.", "Ce Saz", "Hoy", true},
      {"Vino Ce Saz. Y Saz", "Ce Saz", "Saz", true},   // free at the text's end
      {"Vino Ce Saz. Dijo Ce", "Ce Saz", "Ce", true},  // two bytes, the text's last two
      {"Vino Ce Saz. Dijo C", "Ce Saz", "Ce", false},  // one byte of it at the end
      {"Vino Ce Saz; xSaz", "Ce Saz", "Saz", false},   // after an ASCII letter
      {"Vino Ce Saz; éSaz", "Ce Saz", "Saz", true},    // after a letter past ASCII
      {"Vino Ce Saz; Sal", "Ce Saz", "Saz", false},    // the third byte differs
      {"Vino Ábel Ruiz; Ábel", "Ábel Ruiz", "Ábel", true},
      {"Vino Ábel Ruiz.", "Ábel Ruiz", "Ábel", false},
      {"Vino Ce Saz.", "Ce Saz", "saz", true},         // not opened by a capital: not told
      {"Vino Ce Saz.", "Ce Saz", "S", true},           // one byte: not told
      {"", "", "Saz", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.texto) + " / " + c.palabra);
    std::vector<Tramo> cubiertos;
    if (*c.cubierto != '\0') cubiertos.push_back(tramo_de(c.texto, c.cubierto));
    const MascaraDeCubiertos mascara = mascara_de_cubiertos(std::string_view(c.texto).size(), cubiertos);
    EXPECT_EQ(AperturasLibres(c.texto, mascara).puede_estar(c.palabra), c.puede);
  }
}

}  // namespace
}  // namespace motor
