// Plates and short codes before the English pack, through the rule orchestrator: Irish,
// Italian and German plates under their packs' bits (the Australian codes and British
// plates are tried with their countries' identifiers).
#include "motor/nucleo/categorias.h"
#include "motor/reglas/paises/matriculas_y_codigos.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/texto/plegado.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"

namespace motor {
namespace {

class MatriculasYCodigos : public CasosDeLasReglas {};

// Each is one bit of the pack mask, which buscar_matriculas_y_codigos tests before it calls a
// country's function. Rows that pair a good plate with another country's bit must therefore find
// nothing.
constexpr uint32_t kIrlandes = 0x020, kItaliano = 0x100, kAleman = 0x200;

TEST_F(MatriculasYCodigos, PorPaquete) {
  const CasoDeTramo casos[] = {
      {"Car registration 191-D-12345", "191-D-12345", categoria::kIeMatricula, 2, kIrlandes},
      {"Car registration 08 KY 1234", "08 KY 1234", categoria::kIeMatricula, 2, kIrlandes},
      {"Car registration 08-KY 1234", "08-KY 1234", categoria::kIeMatricula, -1, kIrlandes},  // two different separators
      {"Car registration 08 XQ 1234", "08 XQ 1234", categoria::kIeMatricula, -1, kIrlandes},  // no such area
      {"Car registration 193-D-12345", "193-D-12345", categoria::kIeMatricula, -1, kIrlandes},
      {"Car registration 191-D-12345", "191-D-12345", categoria::kIeMatricula, -1, kItaliano},
      {"Targa AB 123 CD", "AB 123 CD", categoria::kItMatricula, 1, kItaliano},
      {"Targa moto AB 1 23456", "AB 1 23456", categoria::kItMatriculaMoto, 1, kItaliano},
      {"Targa IO 123 AB", "IO 123 AB", categoria::kItMatriculaAntigua, 1, kItaliano},
      {"Targa AB 12345", "AB 12345", categoria::kItMatriculaAntigua, 1, kItaliano},
      {"Targa ROMA A12345", "ROMA A12345", categoria::kItMatriculaAntigua, 1, kItaliano},
      {"Ciclomotore con targa X5B7KT", "X5B7KT", categoria::kItMatriculaCiclomotor, 1, kItaliano},
      {"Targa X5B7KT", "X5B7KT", categoria::kItMatriculaCiclomotor, -1, kItaliano},  // no moped wording around it
      {"Targa AB 123 CD", "AB 123 CD", categoria::kItMatricula, -1, kAleman},
      {"Kennzeichen M-AB 1234", "M-AB 1234", categoria::kDeMatricula, 1, kAleman},
      {"Kennzeichen M-AB1234", "M-AB1234", categoria::kDeMatricula, 1, kAleman},
      {"Kennzeichen M-AB 12345", "M-AB 12345", categoria::kDeMatricula, -1, kAleman},  // five digits
      {"Kennzeichen M AB 123H", "M AB 123H", categoria::kDeMatricula, 1, kAleman},
      {"Kennzeichen \xC3\x96HR-A 12", "\xC3\x96HR-A 12", categoria::kDeMatricula, 1, kAleman},
      {"Gesehen M-AB 1234", "M-AB 1234", categoria::kDeMatricula, -1, kAleman},
  };
  comprobar(casos);
}

TEST(FormasDePalabras, CasarFormas) {
  // The same elements as kForma2, the first Italian shape tried after the moped's.
  static constexpr std::string_view kForma[] = {"EE", "999", "LL"};
  struct Caso {
    std::string_view texto;
    bool casa;
  } const casos[] = {
      {"AB 123 CD", true},
      {"AB-123-CD", false},  // one word of the word list
      {"AB 123  CD", false},
      {"IB 123 CD", false},
      {"AB 12 CD", false},  {"ab 123 CD", false}, {"AB 123", false},
  };
  // Two spaces fail because a gap must be a single separator, "12" because a word must have its
  // element's length, and "AB 123" because three elements need three words.
  for (const auto& c : casos) {
    const auto palabras = palabras_del_texto(c.texto);
    // Only the presence of a result is compared. For the matching text the value would be 2, the
    // index of its last word.
    EXPECT_EQ(paises::casar_forma_de_palabras(c.texto, palabras, 0, kForma).has_value(), c.casa) << c.texto;
  }
}

}  // namespace
}  // namespace motor
