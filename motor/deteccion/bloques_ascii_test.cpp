#include "motor/deteccion/bloques_ascii.h"

#include <gtest/gtest.h>

#include <array>

namespace motor {
namespace {

#if defined(__SSE2__)
// A range is told by a shifted signed comparison: every pair of ends, the empty range and the
// full one included, must give for every byte value, at every place of a block, exactly the
// unsigned comparison of that byte with both ends.
TEST(BloquesAscii, EnRangoEsLaComparacionSinSignoDeCadaByte) {
  for (unsigned desde = 0; desde < 256; ++desde) {
    for (unsigned hasta = 0; hasta < 256; ++hasta) {
      for (unsigned primero = 0; primero < 256; ++primero) {
        std::array<unsigned char, 16> bloque{};
        unsigned esperados = 0;
        for (unsigned k = 0; k < 16; ++k) {
          // Each place meets each byte value over the blocks of one pair of ends.
          bloque[k] = static_cast<unsigned char>(primero + 16 * k);
          if (bloque[k] >= desde && bloque[k] <= hasta) esperados |= 1u << k;
        }
        const unsigned bits = bloques_ascii::bits(bloques_ascii::en_rango(
            bloques_ascii::leer(bloque.data()), static_cast<unsigned char>(desde), static_cast<unsigned char>(hasta)));
        ASSERT_EQ(bits, esperados) << desde << " " << hasta << " " << primero;
      }
    }
  }
}
#endif

}  // namespace
}  // namespace motor
