#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/reglas/organizaciones/organizaciones.h"
#include "motor/reglas/organizaciones/prueba_de_organizaciones.h"

namespace motor {
namespace {

using prueba::kTodos;
using prueba::halladas;
using prueba::Nombres;

using Caso = prueba::CasoDeNombres;

TEST(PasadaDeContexto, NombreAmbiguoTrasUnaFraseYCreativeCommons) {
  const Caso casos[] = {
      {"Ella trabaja en Mango desde 2020.", {"Mango"}},
      {"Ella compr\u00F3 un Mango ayer.", {}},
      {"en Mango", {}},  // fewer than two words before it
      {"Licensed under Creative Commons Attribution now.", {"Creative Commons Attribution"}},
      {"Licensed under Creative Commons now.", {"Creative Commons"}},
      {"Licensed under creative commons now.", {}},
      // A spelling is judged once, wherever it is met first: at the text's start, too near it
      // for a phrase, or after one.
      {"Mango vende. Ella trabaja en Mango desde 2020.", {"Mango"}},
      {"Ella trabaja en Mango y Mango gana.", {"Mango"}},
      {"Creative vende. Licensed under Creative Commons now.", {"Creative Commons"}},
  };
  for (const Caso& c : casos) EXPECT_EQ(halladas(c.texto), c.nombres) << c.texto;
}

TEST(PasadaDeEncabezados, ElNombreEnLaLineaDeDebajo) {
  const Caso casos[] = {
      {"Excmo. Ayuntamiento Municipal\nVillanueva Pardillo\nAsunto: obras", {"Ayuntamiento Municipal\nVillanueva Pardillo"}},
      {"Excmo. Ayuntamiento Municipal\n\nVillanueva Pardillo\n", {}},    // a blank line between
      {"Excmo. Ayuntamiento Municipal\nVillanueva Pardillo 12\n", {}},   // a house number after it
      {"Excmo. Ayuntamiento Municipal\nVillanueva otra\n", {}},           // a word in lower case
      {"Excmo. Ayuntamiento\nVillanueva Pardillo\n", {}},                 // one word of the heading
      {"Excmo. Ayuntamiento Municipal 2\nVillanueva Pardillo\n", {}},     // a number ends the heading's line
      // The heading is the last run of its line, after other runs, lines or headings, with
      // the word before it on its line or on the line before; a heading's run that ends
      // the text heads no name.
      {"Informe, Excmo. Ayuntamiento Municipal\nVillanueva Pardillo\n", {"Ayuntamiento Municipal\nVillanueva Pardillo"}},
      {"Texto de la carta\nExcmo. Ayuntamiento Municipal\nVillanueva Pardillo", {"Ayuntamiento Municipal\nVillanueva Pardillo"}},
      {"Excmo.\nAyuntamiento Municipal\nVillanueva Pardillo\n", {"Ayuntamiento Municipal\nVillanueva Pardillo"}},
      {"Excmo. Ayuntamiento Municipal\nVillanueva Pardillo\nExcmo. Ayuntamiento Municipal\nMonte Pardillo\n",
       {"Ayuntamiento Municipal\nVillanueva Pardillo", "Ayuntamiento Municipal\nMonte Pardillo"}},
      {"Excmo. Ayuntamiento Municipal\n", {}},
      {"Excmo. Ayuntamiento Municipal", {}},
  };
  for (const Caso& c : casos) EXPECT_EQ(halladas(c.texto), c.nombres) << c.texto;
}

TEST(FederacionesYAsociaciones, ComplementosFranceses) {
  struct CasoFr {
    std::string_view texto;
    uint32_t idiomas;
    Nombres nombres;
  } casos[] = {
      {"Elle travaille pour la F\u00E9d\u00E9ration fran\u00E7aise de rugby depuis.", kTodos,
       {"F\u00E9d\u00E9ration fran\u00E7aise de rugby"}},
      {"Elle travaille pour la F\u00E9d\u00E9ration fran\u00E7aise de rugby depuis.", kTodos & ~kIdiomaFrances, {}},
      {"Elle travaille pour la F\u00E9d\u00E9ration nationale de rugby depuis.", kTodos, {}},
      {"Don \u00E0 l'Association pour la recherche sur le cancer hier.", kTodos,
       {"Association pour la recherche sur le cancer"}},
      {"Don \u00E0 l'Association pour te hier.", kTodos, {}},  // two letters
      {"La F\u00E9d\u00E9ration fran\u00E7aise de rugby et de football joue.", kTodos,
       {"F\u00E9d\u00E9ration fran\u00E7aise de rugby et de football"}},
      // The chain stops fourteen words from the federation word.
      {"F\u00E9d\u00E9ration de aaa de bbb de ccc de ddd de eee de fff de ggg de hhh", kTodos,
       {"F\u00E9d\u00E9ration de aaa de bbb de ccc de ddd de eee de fff de ggg"}},
  };
  for (const CasoFr& c : casos) EXPECT_EQ(halladas(c.texto, c.idiomas), c.nombres) << c.texto;
}

}  // namespace
}  // namespace motor
