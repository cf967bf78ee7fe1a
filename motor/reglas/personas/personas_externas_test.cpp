#include "motor/reglas/personas/personas_externas.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/datos/codigos_de_categoria.h"

namespace motor {
namespace {

constexpr uint8_t kPersona = categoria::kPersona;

Tramo sobre(std::string_view texto, std::string_view trozo, uint8_t cat = kPersona) {
  const size_t i = texto.find(trozo);
  return Tramo{i, i + trozo.size(), cat, 1, 0};
}

// The texts of the spans after the adjustment, in list order, joined by "|".
std::string ajustado(std::string_view texto, std::vector<Tramo> tramos, const ListaActual* lista = nullptr) {
  ajustar_personas_externas(texto, tramos, lista);
  std::string r;
  for (const Tramo& t : tramos) {
    if (!r.empty()) r += "|";
    r += std::string(texto.substr(t.inicio, t.fin - t.inicio));
  }
  return r;
}

TEST(AjustarPersonasExternas, EnsanchaUneYAnadeSegunLasPalabrasVecinas) {
  struct Caso {
    const char* texto;
    std::vector<const char*> tramos;  // person spans, by their first occurrence
    const char* esperado;
  };
  const Caso casos[] = {
      {"Mª García López vino", {"García López"}, "Mª García López"},
      {"(M.ª. García López)", {"García López"}, "M.ª. García López"},
      {"XM.ª García López", {"García López"}, "García López"},  // a letter glued before the M
      {"luego dijo Juan García López", {"García López"}, "Juan García López"},
      {"Calle Juan García López", {"García López"}, "García López"},
      {"antes;Juan García López", {"García López"}, "García López"},
      {"antes ; Juan García López", {"García López"}, "García López"},
      {"en la calle Juan García López", {"García López"}, "García López"},
      {"vino Juan García", {"Juan García"}, "Juan García"},  // a given name first needs a compound partner
      {"vino Maria Jose Perez Lopez", {"Jose Perez Lopez"}, "Maria Jose Perez Lopez"},
      {"firma Ana Pérez López.", {"Ana Pérez"}, "Ana Pérez López"},
      {"firma Ana Pérez LÓPEZ.", {"Ana Pérez"}, "Ana Pérez"},  // a capitals word never joins a mixed span
      {"firma ANA PÉREZ LÓPEZ.", {"ANA PÉREZ"}, "ANA PÉREZ LÓPEZ"},
      {"firma Ana Pérez López Martínez", {"Ana Pérez"}, "Ana Pérez"},  // the text goes on
      {"Jordi Puig i Cadafalch", {"Jordi Puig", "Cadafalch"}, "Jordi Puig i Cadafalch"},
      {"Sres. Pedro García y Pérez.", {"Pedro García"}, "Pedro García|Pérez"},
      {"Sres. Pedro García y Pérez", {"Pedro García"}, "Pedro García|Pérez"},
      {"los Pedro García y Pérez.", {"Pedro García"}, "Pedro García"},  // no title before the span
      {"Sres. Pedro García y Pérez Martínez", {"Pedro García"}, "Pedro García"},
      {"Ana, Pérez López", {"Ana, Pérez"}, "Ana, Pérez"},  // a comma in the span
      {"Ana Pérez2 López", {"Ana Pérez2"}, "Ana Pérez2"},  // it ends with a digit
      {"Ana\nPérez López", {"Ana\nPérez"}, "Ana\nPérez"},
      {"vino Juan Pérez", {"Pérez"}, "Pérez"},  // one capitalised word
      {"luego dijo Ángel García López", {"García López"}, "Ángel García López"},  // a capital beyond ASCII
      {"luego dijo ángel García López", {"García López"}, "García López"},
      {"firma Ana Pérez Álvarez.", {"Ana Pérez"}, "Ana Pérez Álvarez"},
      {"firma Ana Pérez álvarez.", {"Ana Pérez"}, "Ana Pérez"},
  };
  for (const Caso& c : casos) {
    std::vector<Tramo> tramos;
    for (const char* t : c.tramos) tramos.push_back(sobre(c.texto, t));
    EXPECT_EQ(ajustado(c.texto, tramos), c.esperado) << c.texto;
  }
}

TEST(AjustarPersonasExternas, UnaListaSinPersonasNoSeTocaNiSeOrdena) {
  const std::string_view texto = "dijo Juan García López";
  std::vector<Tramo> tramos = {{10, 22, categoria::kOrganizacion, 1, 0}, {0, 4, categoria::kOrganizacion, 1, 0}};
  const std::vector<Tramo> antes = tramos;
  ajustar_personas_externas(texto, tramos);
  ASSERT_EQ(tramos.size(), 2u);
  EXPECT_EQ(tramos[0].inicio, antes[0].inicio);
  EXPECT_EQ(tramos[1].inicio, antes[1].inicio);
}

// A list with persons comes out by start, then end, equal ranges in the order they came, whether
// it came sorted or not.
TEST(AjustarPersonasExternas, LaListaSaleOrdenadaConLosEmpatesEnSuOrden) {
  const std::string_view texto = "Ana Ruiz y Eva Gil";
  constexpr uint8_t kOrg = categoria::kOrganizacion;
  const auto orden = [&](std::vector<Tramo> tramos) {
    ajustar_personas_externas(texto, tramos);
    std::string r;
    for (const Tramo& t : tramos)
      r += std::to_string(t.inicio) + "-" + std::to_string(t.fin) + (t.categoria == kPersona ? "p " : "o ");
    return r;
  };
  EXPECT_EQ(orden({{11, 18, kOrg, 1, 0}, {0, 8, kPersona, 1, 0}, {11, 18, kPersona, 1, 0}, {0, 3, kOrg, 1, 0}}),
            "0-3o 0-8p 11-18o 11-18p ");
  EXPECT_EQ(orden({{0, 3, kOrg, 1, 0}, {0, 8, kPersona, 1, 0}, {11, 18, kPersona, 1, 0}, {11, 18, kOrg, 1, 0}}),
            "0-3o 0-8p 11-18p 11-18o ");
}

TEST(AjustarPersonasExternas, NoEnsanchaSobreOtroTramoNiSobreUnValorOlvidado) {
  const std::string_view texto = "luego dijo Juan García López";
  EXPECT_EQ(ajustado(texto, {sobre(texto, "García López"), sobre(texto, "Juan", categoria::kOrganizacion)}),
            "Juan|García López");
  ListaActual olvidados;
  olvidados.cadenas = {"juan garc"};
  EXPECT_EQ(ajustado(texto, {sobre(texto, "García López")}, &olvidados), "García López");
}

TEST(AjustarPersonasExternas, TorresNoSeTomaAnteStrait) {
  // Torres only joins as a surname when it is in the surname table; what is asked here is
  // that the strait's name never lets it in.
  EXPECT_FALSE(admite_palabra_siguiente("Torres", false, "strait"));
  EXPECT_FALSE(admite_palabra_siguiente("Torres", false, "STRAIT"));
  // A place that is also a surname of the table (Braga) is no free surname either.
  EXPECT_FALSE(admite_palabra_siguiente("Braga", false, "hoy"));
}

TEST(AjustarPersonasExternas, LosVecinosSeBuscanSoloEntreLosDieciseisAnteriores) {
  std::vector<Tramo> tramos;
  tramos.push_back({0, 1000, kPersona, 1, 0});
  for (uint64_t k = 1; k <= 16; ++k) tramos.push_back({k * 10, k * 10 + 1, kPersona, 1, 0});
  // The long span overlaps [500, 505) but stands 17 spans back.
  EXPECT_FALSE(solapa_con_tramos_vecinos(tramos, 500, 505, std::nullopt));
  EXPECT_TRUE(solapa_con_tramos_vecinos(tramos, 160, 161, std::nullopt));
  EXPECT_FALSE(solapa_con_tramos_vecinos(tramos, 160, 161, 16));
}

}  // namespace
}  // namespace motor
