#include "motor/reglas/independientes/busqueda_de_cifras.h"

#include <gtest/gtest.h>

#include <string>

namespace motor {
namespace {

size_t primera_cifra_byte_a_byte(std::string_view t, size_t i) {
  while (i < t.size() && !(t[i] >= '0' && t[i] <= '9')) ++i;
  return i;
}

// Every byte value, at every place of a sixteen-byte block, of an eight-byte block and of the
// tail behind them, among neighbours that sit next to the digits ('/' and ':') or set the
// high bit: a carry or a high byte read wrongly shows as a digit found one place off or not
// at all.
TEST(BusquedaDeCifras, CadaByteEnCadaLugarComoLeidoByteAByte) {
  for (const char vecino : {'/', ':', '\x80', '\xFF', 'a'}) {
    for (int b = 0; b < 256; ++b) {
      for (size_t lugar = 0; lugar < 19; ++lugar) {
        std::string t(19, vecino);
        t[lugar] = static_cast<char>(b);
        for (size_t desde : {size_t{0}, size_t{3}, size_t{11}}) {
          ASSERT_EQ(siguiente_cifra(t, desde), primera_cifra_byte_a_byte(t, desde))
              << "byte " << b << " en " << lugar << " desde " << desde;
        }
        EXPECT_EQ(hay_cifra(t), b >= '0' && b <= '9');
      }
    }
  }
}

TEST(BusquedaDeCifras, DevuelveLaPrimeraDeVariasOElFinal) {
  struct Caso {
    std::string_view texto;
    size_t desde;
    size_t esperado;
  };
  for (const Caso& c : {Caso{"", 0, 0}, Caso{"abc", 0, 3}, Caso{"abcdefgh9", 0, 8},
                        Caso{"ab1cdefgh2", 0, 2}, Caso{"ab1cdefgh2", 3, 9},
                        Caso{"\xC3\xA9t\xC3\xA9 2026 0", 0, 6}, Caso{"12", 2, 2}}) {
    EXPECT_EQ(siguiente_cifra(c.texto, c.desde), c.esperado) << c.texto << " desde " << c.desde;
  }
}

size_t fin_byte_a_byte(std::string_view t, size_t i) {
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  return i;
}

size_t inicio_byte_a_byte(std::string_view t, size_t limite, size_t fin) {
  while (fin > limite && t[fin - 1] >= '0' && t[fin - 1] <= '9') --fin;
  return fin;
}

// Every byte value at every place of a run of digits longer than two blocks, read forwards
// from several starts and backwards to several limits: a byte read as a digit that is none,
// or the other way, shows as a run's end one place off.
TEST(BusquedaDeCifras, ElFinYElInicioDeUnaCorridaComoLeidosByteAByte) {
  for (int b = 0; b < 256; ++b) {
    for (size_t lugar = 0; lugar < 19; ++lugar) {
      std::string t(19, '5');
      t[lugar] = static_cast<char>(b);
      for (size_t desde : {size_t{0}, size_t{3}, size_t{11}, size_t{19}}) {
        ASSERT_EQ(fin_de_las_cifras(t, desde), fin_byte_a_byte(t, desde)) << "byte " << b << " en " << lugar;
        ASSERT_EQ(inicio_de_las_cifras(t, 0, desde), inicio_byte_a_byte(t, 0, desde)) << "byte " << b << " en " << lugar;
        ASSERT_EQ(inicio_de_las_cifras(t, 2, 19), inicio_byte_a_byte(t, 2, 19)) << "byte " << b << " en " << lugar;
      }
    }
  }
}

TEST(BusquedaDeCifras, LaCorridaSeCortaEnElTextoYEnElLimite) {
  struct Caso {
    std::string_view texto;
    size_t limite, desde;
    size_t fin, inicio;  // fin_de_las_cifras from `desde`, inicio_de_las_cifras back from it
  };
  for (const Caso& c : {Caso{"", 0, 0, 0, 0}, Caso{"1234567890123", 0, 0, 13, 0}, Caso{"1234567890123", 0, 13, 13, 0},
                        Caso{"ab123456789", 4, 11, 11, 4}, Caso{"ab123456789", 0, 11, 11, 2},
                        Caso{"12\xC3\xA9" "34567890", 0, 2, 2, 0}, Caso{"9 123456789", 0, 2, 11, 2}}) {
    EXPECT_EQ(fin_de_las_cifras(c.texto, c.desde), c.fin) << c.texto << " desde " << c.desde;
    EXPECT_EQ(inicio_de_las_cifras(c.texto, c.limite, c.desde), c.inicio) << c.texto << " desde " << c.desde;
  }
}

}  // namespace
}  // namespace motor
