#include "motor/reglas/paises/frases_antes_de_una_vez.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"

namespace motor {
namespace {

// The catalogue's phrase tables by name.
struct TablasPorNombre {
  std::shared_ptr<const CatalogoDeReglas> catalogo = nuevo_catalogo_de_reglas();
  std::map<std::string, const TablaDeFrases*> tablas;
  TablasPorNombre() {
    recorrer_miembros(*catalogo, [&](size_t, const char* nombre, const auto& miembro) {
      if constexpr (std::is_same_v<std::decay_t<decltype(miembro)>, TablaDeFrases>) tablas[nombre] = &miembro;
    });
  }
};

// One walk for a list of tables answers, for every table and every set of them, what a walk
// of their own finds: the tables that announce the value at the end of each label window,
// and none of the others.
TEST(FrasesAntesDeUnaVez, AnswersAsAWalkOfEachTableAlone) {
  const TablasPorNombre t;
  const std::vector<std::string> nombres = {
      "frases_de_cif",         "rotulos_de_telefono", "frases_generales_de_identificador_gb",
      "frases_de_telefono",    "frases_de_ssn",       "frases_de_seguridad_social",
      "frases_de_numero_es",   "frases_de_cuenta",    "frases_de_identificador_de_en_otros_idiomas",
      "frases_de_nif_pt",      "frases_de_documento", "frases_de_expediente_es"};
  struct Caso {
    std::string texto;
    std::set<std::string> halladas;
  } casos[] = {
      {"Datos de la sociedad, domicilio social y CIF: ", {"frases_de_cif"}},
      {"Datos de la sociedad y el CIF de la empresa es el ", {"rotulos_de_telefono", "frases_de_cif"}},
      {"el contrato de arrendamiento firmado el pasado mes de ", {}},
      {"Teléfono móvil: ", {"frases_de_telefono", "rotulos_de_telefono"}},
      {"Your social security number is ",
       {"frases_generales_de_identificador_gb", "frases_de_ssn", "frases_de_seguridad_social"}},
      {"Número de cuenta del titular: ", {"frases_de_numero_es", "frases_de_cuenta"}},
      {"NIF del titular es el ",
       {"frases_de_numero_es", "frases_de_identificador_de_en_otros_idiomas", "frases_de_cif", "frases_de_nif_pt"}},
      {"DNI, por favor: ", {"frases_de_documento"}},
      {"", {}},
  };
  for (const Caso& c : casos) {
    // The tables under bits in the reverse of their order, so that a bit is not a place.
    FrasesAntesDeUnaVez frases(c.texto, c.texto.size());
    for (size_t k = 0; k < nombres.size(); ++k) frases.anadir(nombres.size() - 1 - k, *t.tablas.at(nombres[k]));
    uint64_t todas = 0;
    for (size_t k = 0; k < nombres.size(); ++k) {
      const uint64_t bit = uint64_t{1} << (nombres.size() - 1 - k);
      const bool sola = hay_frase_antes(c.texto, c.texto.size(), *t.tablas.at(nombres[k]));
      EXPECT_EQ(sola, c.halladas.count(nombres[k]) == 1) << c.texto << " / " << nombres[k];
      EXPECT_EQ(frases.alguna(bit), sola) << c.texto << " / " << nombres[k];
      if (sola) todas |= bit;
    }
    // A mask of several tables: any of them.
    EXPECT_EQ(frases.alguna(~todas & ((uint64_t{1} << nombres.size()) - 1)), false) << c.texto;
    EXPECT_EQ(frases.alguna(todas), !c.halladas.empty()) << c.texto;
  }
}

}  // namespace
}  // namespace motor
