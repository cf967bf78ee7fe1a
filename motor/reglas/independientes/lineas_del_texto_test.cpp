#include "motor/reglas/independientes/lineas_del_texto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace motor {
namespace {

std::vector<std::string> textos(std::string_view t) {
  std::vector<std::string> v;
  for (const TramoDePalabra& l : lineas_sin_espacios_en_los_bordes(t)) v.emplace_back(t.substr(l.inicio, l.fin - l.inicio));
  return v;
}

TEST(LineasDelTexto, CadaLineaSinLosEspaciosDeSusBordes) {
  using V = std::vector<std::string>;
  EXPECT_EQ(textos(""), V{});
  EXPECT_EQ(textos("uno"), V{"uno"});
  EXPECT_EQ(textos("uno\n"), V{"uno"});
  EXPECT_EQ(textos("uno\n\ndos"), (V{"uno", "", "dos"}));
  EXPECT_EQ(textos("  uno \r\n\u00A0dos\u2009\u3000\n"), (V{"uno", "dos"}));
  // A tab is no space of a line's border; a carriage return inside a line stays.
  EXPECT_EQ(textos("\tuno\rdos"), V{"\tuno\rdos"});
  EXPECT_EQ(textos(" \u202F \n"), V{""});
  // A blank line keeps its place in the text.
  const std::vector<TramoDePalabra> l = lineas_sin_espacios_en_los_bordes("ab\n   \ncd");
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[1].inicio, l[1].fin);
  EXPECT_EQ(l[2].inicio, 7u);
}

}  // namespace
}  // namespace motor
