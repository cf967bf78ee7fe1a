// French bank details with their key through the rule orchestrator's word loop, the key
// arithmetic, and one RIB through motor_tapar.
#include "motor/reglas/paises/rib_frances.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"

namespace motor {
namespace {

using ::testing::EndsWith;

using paises::clave_rib_valida;

TEST(ClaveRib, ClaveYLetrasDeLaCuenta) {
  EXPECT_TRUE(clave_rib_valida("30002", "00550", "0000157841Z", "25"));
  EXPECT_TRUE(clave_rib_valida("20041", "01005", "0500013M026", "06"));
  EXPECT_TRUE(clave_rib_valida("30004", "00819", "00010157658", "52"));
  for (const std::string_view otra : {"24", "26", "52", "00"}) EXPECT_FALSE(clave_rib_valida("30002", "00550", "0000157841Z", otra)) << otra;
  // A letter counts as the digit of its group: Z is 9, I is 9, so they are one account.
  EXPECT_TRUE(clave_rib_valida("30002", "00550", "0000157841I", "25"));
  EXPECT_FALSE(clave_rib_valida("30002", "00550", "0000157841z", "25"));
  EXPECT_FALSE(clave_rib_valida("3000", "00550", "0000157841Z", "25"));
  EXPECT_FALSE(clave_rib_valida("30002", "00550", "0000157841", "25"));
}

class RibFrances : public CasosDeLasReglas {
 protected:
  // The confidence of the RIB span over exactly `valor`, or -1; and no RIB span elsewhere.
  int confianza_del_rib(std::string_view texto, std::string_view valor, uint32_t mascara = kTodosLosPaquetes) {
    const size_t inicio = texto.find(valor);
    EXPECT_NE(inicio, std::string_view::npos) << valor;
    int hallada = -1;
    std::ostringstream otros;
    for (const Tramo& x : correr(texto, mascara)) {
      if (x.categoria != categoria::kFrRib) continue;
      if (x.inicio == inicio && x.fin == inicio + valor.size())
        hallada = x.confianza;
      else
        otros << texto.substr(x.inicio, x.fin - x.inicio) << " ";
    }
    EXPECT_EQ(otros.str(), "") << texto;
    return hallada;
  }
};

TEST_F(RibFrances, FormesEtCle) {
  struct Cas {
    std::string_view texte, valeur;
    int confiance;
  };
  for (const Cas& c : std::initializer_list<Cas>{
           {"RIB : 30002 00550 0000157841Z 25", "30002 00550 0000157841Z 25", 1},
           {"Code banque Code guichet N\xC2\xB0 de compte Cl\xC3\xA9 RIB\n30002 00550 0000157841Z 25", "30002 00550 0000157841Z 25", 1},
           {"Relev\xC3\xA9 d'identit\xC3\xA9 bancaire 30002005500000157841Z25", "30002005500000157841Z25", 1},
           // The key off by one, either way, gives nothing whatever stands before it.
           {"RIB : 30002 00550 0000157841Z 26", "30002 00550 0000157841Z 26", -1},
           {"RIB : 30002 00550 0000157841Z 24", "30002 00550 0000157841Z 24", -1},
           {"RIB 30002005500000157841Z26", "30002005500000157841Z26", -1},
           // No RIB phrase before it.
           {"Commande 30002005500000157841Z25 livr\xC3\xA9" "e", "30002005500000157841Z25", -1},
           {"Merci 30002 00550 0000157841Z 25", "30002 00550 0000157841Z 25", -1},
           // Two spaces between two of the four words.
           {"RIB : 30002  00550 0000157841Z 25", "30002  00550 0000157841Z 25", -1},
           {"RIB : 30002 00550 0000157841Z  25", "30002 00550 0000157841Z  25", -1},
       })
    EXPECT_EQ(confianza_del_rib(c.texte, c.valeur), c.confiance) << c.texte;
  // Only with the French pack.
  EXPECT_EQ(confianza_del_rib("RIB : 30002 00550 0000157841Z 25", "30002 00550 0000157841Z 25", kTodosLosPaquetes & ~0x80u), -1);
}

TEST(RibFrancesEnLaEntrada, MotorTaparCubreElRib) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto = "Veuillez virer sur mon RIB : 30002 00550 0000157841Z 25. Merci.";
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    EXPECT_THAT(json, EndsWith(R"(,"output":"Veuillez virer sur mon RIB : [FR_RIB_1]. Merci."})"));
  });
}

}  // namespace
}  // namespace motor
