#include "motor/reglas/paises/ayudas_de_placas_y_codigos.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"

namespace motor::paises::placas {
namespace {

// The gap between two words of a run, read at once when it is one byte: one space of any
// width, or one hyphen, and nothing else.
TEST(AyudasDePlacasYCodigos, EspacioOGuionEntreDosPalabras) {
  struct Caso {
    std::string_view hueco;
    bool espacio;
    bool espacio_o_guion;
  } const casos[] = {
      {" ", true, true},          {"-", false, true},         {"\t", false, false},
      {"\n", false, false},       {"/", false, false},        {"  ", false, false},
      {"--", false, false},       {" -", false, false},       {"", false, false},
      {"\xC2\xA0", true, true},   {"\xE2\x80\x89", true, true}, {"\xC2\xA0\xC2\xA0", false, false},
  };
  static const Perfil perfil = perfil_por_defecto();
  for (const Caso& c : casos) {
    const std::string texto = "AB" + std::string(c.hueco) + "12";
    PasadaDeLasReglas pasada(texto, 0, perfil, *perfil.catalogo, false, {}, false, apagadas_de_serie());
    pasada.palabras = {{0, 2}, {2 + c.hueco.size(), texto.size()}};
    EXPECT_EQ(espacio_tras(pasada, 0), c.espacio) << texto;
    EXPECT_EQ(espacio_o_guion_tras(pasada, 0), c.espacio_o_guion) << texto;
  }
}

}  // namespace
}  // namespace motor::paises::placas
