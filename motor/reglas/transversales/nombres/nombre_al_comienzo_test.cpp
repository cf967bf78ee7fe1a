/*
 * Runs a table of short texts through extraer_nombre_de_persona and compares the prefix it
 * measures, rather than the bare length, with the name expected. One test body serves the whole
 * table, and a row without an expected name demands that nothing be returned.
 */
#include "motor/reglas/transversales/nombres/nombre_al_comienzo.h"

#include <gtest/gtest.h>

#include <string>

namespace motor {
namespace {

struct Caso {
  const char* nombre;
  std::string texto;
  std::optional<std::string> esperado;  // the name taken from the start, or nothing
};

class NombreAlComienzo : public ::testing::TestWithParam<Caso> {};

TEST_P(NombreAlComienzo, TomaElNombreDelPrincipio) {
  const Caso& c = GetParam();
  const std::optional<size_t> largo = extraer_nombre_de_persona(c.texto);
  if (!c.esperado) {
    // On failure the message shows the prefix wrongly taken; value_or keeps it from reading an
    // empty optional.
    EXPECT_FALSE(largo.has_value()) << c.texto.substr(0, largo.value_or(0));
  } else {
    // Must be an ASSERT: it leaves the test before the next line dereferences an empty result.
    ASSERT_TRUE(largo.has_value());
    EXPECT_EQ(c.texto.substr(0, *largo), *c.esperado);
  }
}

// Rows sit on both sides of a rule where they can: "I." has two bytes and opens a name, "II." has
// three and does not. The last text has 86 characters, past the limit of 80.
INSTANTIATE_TEST_SUITE_P(
    Casos, NombreAlComienzo,
    ::testing::Values(
        // The scan stops at the word with the comma; one capitalised word alone is no full name.
        Caso{"la_coma_corta_el_nombre", "Pilar Ruiz Núñez, abogada", "Pilar Ruiz"},
        Caso{"la_coma_deja_una_palabra_sola", "Pilar Núñez, abogada", std::nullopt},
        Caso{"con_particulas_dentro", "Ana de la Fuente Lobato vino", "Ana de la Fuente Lobato"},
        Caso{"las_particulas_del_final_quedan_fuera", "Ana Lobato de la casa", "Ana Lobato"},
        Caso{"todo_en_capitales", "JUAN PÉREZ", std::nullopt},
        Caso{"numeral_de_lista", "II. Antecedentes", std::nullopt},
        Caso{"numeral_con_parentesis", "XII) Ana López", std::nullopt},
        Caso{"una_inicial_no_es_numeral", "I. Ana López", "I. Ana López"},
        Caso{"dos_espacios_dejan_la_primera_sola", "Ana  López", std::nullopt},
        Caso{"palabra_que_no_abre", "Para Ana López", std::nullopt},
        Caso{"minuscula_al_principio", "ana López", std::nullopt},
        Caso{"guion_y_apostrofo", "Jean-Pierre O'Neil llegó", "Jean-Pierre O'Neil"},
        Caso{"salto_de_linea_como_un_caracter", "Marta\nRuiz", "Marta\nRuiz"},
        Caso{"mas_de_ochenta_caracteres",
             "Anabela Cristina Maximiliana Wilhelmina Bartolomea de la Santisima Trinidad Montenegro", std::nullopt}));

}  // namespace
}  // namespace motor
