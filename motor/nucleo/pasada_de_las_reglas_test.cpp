#include "motor/nucleo/pasada_de_las_reglas.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

// Every fold asked in any order stays what it was when asked, also once many later and
// longer words have been folded after it into the same run.
TEST(PasadaDeLasReglas, LasPalabrasPlegadasSonLasDeCadaPalabraYNoSeMueven) {
  const Perfil perfil = perfil_por_defecto();
  struct Caso {
    std::string_view texto;
    std::vector<std::string_view> plegadas;  // word by word
  } casos[] = {
      {"Trois-Rivières 12 Straße", {"troisrivieres", "12", "strae"}},
      {"NIF: B-1234 Ça", {"nif", "b1234", "ca"}},
      {"ÆØÅ ok", {"", "ok"}},
  };
  for (const Caso& c : casos) {
    // Long words after the case's own ones, so the folds made later add far more bytes than
    // the first ones took.
    std::string texto(c.texto);
    for (int i = 0; i < 200; ++i) texto += " Palabralarguisimadeprueba" + std::to_string(i);
    PasadaDeLasReglas p(texto, 0, perfil, *perfil.catalogo, false, {}, false, apagadas_de_serie());
    p.palabras = palabras_del_texto(texto);
    ASSERT_EQ(p.palabras.size(), c.plegadas.size() + 200) << c.texto;
    std::vector<std::string_view> vistas;
    for (size_t k = c.plegadas.size(); k-- > 0;) vistas.insert(vistas.begin(), p.palabra_plegada(k));
    for (size_t k = p.palabras.size(); k-- > c.plegadas.size();)
      EXPECT_EQ(p.palabra_plegada(k), "palabralarguisimadeprueba" + std::to_string(k - c.plegadas.size()));
    for (size_t k = 0; k < c.plegadas.size(); ++k) {
      EXPECT_EQ(vistas[k], c.plegadas[k]) << c.texto << " word " << k;
      EXPECT_EQ(p.palabra_plegada(k).data(), vistas[k].data()) << "folded twice: " << c.texto;
    }
  }
}

}  // namespace
}  // namespace motor
