#include "motor/reglas/paises/paquete_frances.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/perfil.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"

namespace motor {
namespace {

// The spans of one stage of the French group (after the word list), under a profile whose
// rule groups are `idiomas`.
std::string tramos_de_la_etapa(std::string_view etapa, std::string_view texto, uint32_t idiomas) {
  const std::vector<EtapaDeLasReglas> etapas =
      etapas_elegidas([&](std::string_view n) { return n == "word list" || n == etapa; });
  Perfil perfil = perfil_por_defecto();
  perfil.idiomas_de_las_reglas = idiomas;
  return describir_tramos(texto, tramos_de_las_etapas(texto, kTodosLosPaquetes, perfil, etapas, {}));
}

TEST(PaqueteFrances, ElGrupoFrancesSigueSuInterruptor) {
  const std::string_view carta =
      "Bonjour Madame Dupont,\nla SARL MARTIN BOIS livre au 15 rue de la République, 69002 Lyon.\n"
      "Locataire Paul Girard\nFait à Lyon, le 12 mars 2024.\nClaire Petit";
  struct Caso {
    std::string_view etapa, esperado;
  };
  for (const Caso& c : {Caso{"French pack",
                             "[Dupont]c236/1 [SARL MARTIN BOIS]c237/1 [15 rue de la R\xC3\xA9publique]c238/1 "
                             "[69002 Lyon]c238/1 [Paul Girard]c236/1 [12 mars 2024]c235/1 [Claire Petit]c236/1 "},
                        Caso{"French per-word name passes", "[Dupont]c236/1 [Paul Girard]c236/1 "}}) {
    EXPECT_EQ(tramos_de_la_etapa(c.etapa, carta, kTodasLasReglasDeIdioma), c.esperado) << c.etapa;
    // The French group's own switch is the one that counts.
    EXPECT_EQ(tramos_de_la_etapa(c.etapa, carta, kReglasFrancesas), c.esperado) << c.etapa;
    EXPECT_EQ(tramos_de_la_etapa(c.etapa, carta, kTodasLasReglasDeIdioma & ~kReglasFrancesas), "") << c.etapa;
  }
}

}  // namespace
}  // namespace motor
