// The register phrase table: what it holds, that it is built once for every thread, and the
// build from veiled and plain segments.
#include "motor/reglas/paises/frases_de_registro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "motor/datos/listas_veladas.h"

namespace motor {
namespace {

// Cuts the phrase at each space and looks up the pieces as one run. "du commerce" gives [0,2) and
// [3,11), then a = 12 passes the size 11 and ends the loop. Because the bound is inclusive, ""
// still yields one empty piece.
bool en_tabla(const TablaDeFrases& t, std::string_view frase) {
  std::vector<std::string_view> fichas;
  for (size_t a = 0; a <= frase.size();) {
    const size_t b = std::min(frase.find(' ', a), frase.size());
    fichas.push_back(frase.substr(a, b - a));
    a = b + 1;
  }
  return buscar_frase_en_tabla(t, fichas.data(), fichas.size());
}

TEST(FrasesDeRegistro, NombraLosRegistrosYNadaMas) {
  const TablaDeFrases& t = tabla_de_frases_de_registro();
  for (const std::string_view si : {"handelsregister", "amtsgericht", "hrb", "gnr", "vereinsregister", "firmenbuch",
                                    "registre du commerce", "registro mercantil", "companies house"})
    EXPECT_TRUE(en_tabla(t, si)) << si;
  // Near misses: "du commerce" is the tail of a listed phrase and "hrbx" a listed one plus a
  // letter, so only whole phrases may match.
  for (const std::string_view no : {"kundennummer", "register", "du commerce", "hrbx", ""})
    EXPECT_FALSE(en_tabla(t, no)) << no;
  EXPECT_EQ(t.semilla, kSemillaDeFrasesDeRegistro);
}

TEST(FrasesDeRegistro, UnaSolaTablaParaTodosLosHilos) {
  const TablaDeFrases* desde_otro = nullptr;
  std::thread h([&] { desde_otro = &tabla_de_frases_de_registro(); });
  const TablaDeFrases* aqui = &tabla_de_frases_de_registro();
  // The join must come before desde_otro is read, since the other thread writes it.
  h.join();
  EXPECT_EQ(aqui, desde_otro);
  EXPECT_EQ(aqui, &tabla_de_frases_de_registro());
}

TEST(FrasesDeRegistro, SegmentosVeladosYLlanos) {
  // Plain phrases come first, so their places 0 and 1 are known whatever the veiled list holds.
  const std::string_view llanas[] = {"registro nacional", "rn"};
  const SegmentoDeFrases segmentos[] = {{nullptr, llanas}, {&datos::frases_de_registro, {}}};
  const std::vector<std::string> frases = reunir_frases(segmentos);
  ASSERT_EQ(frases.size(), 2 + datos::frases_de_registro.cuantas);
  EXPECT_EQ(frases[0], "registro nacional");
  EXPECT_EQ(frases[1], "rn");
  // The seed differs from the register table's own, so look-ups have to work with the seed the
  // table was built with.
  const TablaDeFrasesConstruida duena(construir_tabla_de_segmentos(segmentos, 77));
  const TablaDeFrases& t = duena.tabla();
  EXPECT_TRUE(en_tabla(t, "registro nacional"));
  EXPECT_TRUE(en_tabla(t, "handelsregister"));
  EXPECT_FALSE(en_tabla(t, "nacional"));
  // A broken list stops the engine instead of building a table that matches nothing.
  const std::string_view rota[] = {"bien", ""};
  const SegmentoDeFrases mala[] = {{nullptr, rota}};
  // The empty second phrase makes the build fail. The death check runs the call in a child
  // process, and the pattern matches part of the default table name in the message.
  EXPECT_DEATH((void)construir_tabla_de_segmentos(mala, 1), "register phrase table");
}

}  // namespace
}  // namespace motor
