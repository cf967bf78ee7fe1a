#include "motor/texto/letras_ascii.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace motor {
namespace {

// The end of the run read byte by byte, as the eight-byte reading must find it.
size_t fin_contado_a_mano(std::string_view t, size_t desde) {
  size_t p = desde;
  while (p < t.size() && ((t[p] >= 'A' && t[p] <= 'Z') || (t[p] >= 'a' && t[p] <= 'z'))) ++p;
  return p;
}

// Every byte value, at every place of runs shorter and longer than eight bytes: the bytes
// on either side of each letter range ('@', '[', '`', '{'), bytes from 0x80 and 0xC1/0xDA,
// whose low seven bits are a letter's, must end the run.
TEST(LetrasAscii, AcabanDondeLoDiceCadaByte) {
  for (const size_t largo : {size_t{0}, size_t{1}, size_t{7}, size_t{8}, size_t{9}, size_t{16}, size_t{23}}) {
    for (size_t sitio = 0; sitio <= largo; ++sitio) {
      for (unsigned b = 0; b < 256; ++b) {
        std::string t;
        for (size_t k = 0; k < largo + 16; ++k) t += static_cast<char>(k % 2 ? 'a' + k % 26 : 'Z' - k % 26);
        t[sitio] = static_cast<char>(b);
        const std::string_view v(t.data(), largo + 1 + sitio % 9);
        for (size_t desde = 0; desde <= v.size(); desde += 3)
          ASSERT_EQ(fin_de_letras_ascii(v, desde), fin_contado_a_mano(v, desde))
              << "largo " << largo << " sitio " << sitio << " byte " << b << " desde " << desde;
      }
    }
  }
}

// Every byte value at every place of the eight, against the bounds of each range the rules
// ask: only an ASCII byte within the bounds keeps its high bit, and no byte disturbs another.
TEST(LetrasAscii, EntreMarcaSoloLosBytesDelRango) {
  for (const auto& [menor, mayor] : {std::pair{'0', '9'}, std::pair{'A', 'Z'}, std::pair{'a', 'z'}}) {
    for (unsigned b = 0; b < 256; ++b) {
      for (unsigned sitio = 0; sitio < 8; ++sitio) {
        uint64_t ocho = 0x4D7A305A61394120ULL;  // ' ', 'A', '9', 'a', 'Z', '0', 'z', 'M'
        ocho = (ocho & ~(uint64_t{0xFF} << (8 * sitio))) | (uint64_t{b} << (8 * sitio));
        uint64_t esperado = 0;
        for (unsigned k = 0; k < 8; ++k) {
          const auto c = static_cast<unsigned char>(ocho >> (8 * k));
          if (c >= static_cast<unsigned char>(menor) && c <= static_cast<unsigned char>(mayor))
            esperado |= uint64_t{0x80} << (8 * k);
        }
        ASSERT_EQ(ascii_entre(ocho, static_cast<unsigned char>(menor), static_cast<unsigned char>(mayor)), esperado)
            << menor << " byte " << b << " sitio " << sitio;
      }
    }
  }
}

}  // namespace
}  // namespace motor
