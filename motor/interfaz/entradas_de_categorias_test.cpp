/*
 * Checks the category entry points through the public functions, comparing their answers with the
 * built-in lists behind them. Small helpers turn each answer block into an optional string, where
 * nullopt stands for the null answer. The tests then walk whole lists, unveiling each entry to get
 * the key to ask for and the text to expect, so a changed wording needs no change here, while a
 * changed list size does. None of these calls needs a conversation, and the tests can run in any
 * order.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <optional>
#include <set>
#include <string>

#include "motor/datos/listas_veladas.h"
#include "motor/texto/velo.h"
#include "motor/nucleo/categorias.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

using prueba::tomar;
using prueba::bytes;

std::optional<std::string> texto_de_clave(std::string_view nombre) {
  return tomar(motor_texto_de_clave(bytes(nombre), nombre.size()));
}

std::optional<std::string> rotulo(std::string_view clave, uint32_t idioma, uint32_t banderas) {
  return tomar(motor_rotulo_de_categoria(bytes(clave), clave.size(), idioma, banderas));
}

std::optional<std::string> nombre(std::string_view clave, uint32_t idioma, uint32_t banderas) {
  return tomar(motor_nombre_de_categoria(bytes(clave), clave.size(), idioma, banderas));
}

TEST(EntradasDeCategorias, ElPanelDaLas244ConSuPaisYSuEstadoDeSerie) {
  const auto texto = tomar(motor_categorias_del_panel());
  ASSERT_TRUE(texto);
  // The list must be written compactly, with no blanks anywhere, inside strings included.
  EXPECT_EQ(texto->find_first_of(" \n\t"), std::string::npos);
  // `ordered_json` keeps the members as written, which the checks on `it.key()` depend on; the
  // plain type would sort them and put "apagada_de_serie" first.
  const auto panel = nlohmann::ordered_json::parse(*texto);
  ASSERT_TRUE(panel.is_array());
  ASSERT_EQ(panel.size(), kCategorias);
  for (unsigned c = 0; c < kCategorias; ++c) {
    const auto& e = panel[c];
    SCOPED_TRACE(c);
    ASSERT_EQ(e.size(), 3u);
    auto it = e.begin();
    EXPECT_EQ(it.key(), "c");
    EXPECT_EQ(it.value(), std::string(clave_de_categoria(static_cast<uint8_t>(c))));
    ++it;
    EXPECT_EQ(it.key(), "pais");
    // The categories without a country form two runs, one from `kPasaporte` to `kImporte` and one
    // from `kIdentificador` to the end. Adding a category inside or outside these runs changes
    // what is expected of it.
    const bool sin_pais = (c >= categoria::kPasaporte && c <= categoria::kImporte) || c >= categoria::kIdentificador;
    EXPECT_EQ(it.value().get<std::string>().size(), sin_pais ? 0u : 2u);
    ++it;
    EXPECT_EQ(it.key(), "apagada_de_serie");
    EXPECT_EQ(it.value(), c == categoria::kImporte);
  }
  EXPECT_EQ(panel[categoria::kBeNrn]["pais"], "BE");
  EXPECT_EQ(panel[categoria::kAuBsb]["pais"], "AU");
  EXPECT_EQ(panel[categoria::kDni]["pais"], "ES");
}

TEST(EntradasDeCategorias, CadaNombreConocidoDaUnaDeLasClaves) {
  const auto texto = tomar(motor_codigos_de_categoria());
  ASSERT_TRUE(texto);
  const auto nombres = nlohmann::json::parse(*texto);
  ASSERT_TRUE(nombres.is_array());
  ASSERT_EQ(nombres.size(), 883u);

  // `claves` holds the keys of all categories, `alcanzadas` those reached through some name, and
  // `vistos` catches a name listed twice.
  std::set<std::string> claves, alcanzadas, vistos;
  for (unsigned c = 0; c < kCategorias; ++c) claves.emplace(clave_de_categoria(static_cast<uint8_t>(c)));
  for (const auto& n : nombres) {
    ASSERT_TRUE(n.is_string());
    const std::string nombre = n.get<std::string>();
    EXPECT_TRUE(vistos.insert(nombre).second) << "repeated " << nombre;
    const auto clave = texto_de_clave(nombre);
    ASSERT_TRUE(clave) << nombre;
    EXPECT_TRUE(claves.count(*clave)) << nombre << " gives " << *clave;
    alcanzadas.insert(*clave);
  }
  // Equality works both ways: no name leads outside the categories, and no category is left
  // without a name.
  EXPECT_EQ(alcanzadas, claves);
}

// The application asks about the category names it reads in analysis answers: the labels
// of the conversation's marker language.
TEST(EntradasDeCategorias, CadaEtiquetaEsUnNombreDeSuCategoria) {
  for (uint8_t idioma = 0; idioma < kIdiomasDeEtiquetas; ++idioma) {
    for (unsigned c = 0; c < kCategorias; ++c) {
      const std::string_view e = etiqueta_de_categoria(static_cast<uint8_t>(c), idioma);
      EXPECT_EQ(texto_de_clave(e), std::string(clave_de_categoria(static_cast<uint8_t>(c)))) << e;
    }
  }
}

// Names match exactly, so another case, a number suffix, a trailing space or brackets make them
// unknown. "\xC3\x28" is broken UTF-8, as C3 needs a continuation byte after it. The embedded NUL
// needs the explicit length 7, since a plain literal would end at "PER".
TEST(EntradasDeCategorias, NombresQueNoSeConocen) {
  EXPECT_EQ(texto_de_clave("PERSONA"), "PERSON");
  EXPECT_EQ(texto_de_clave("ADRESSE"), "ADDRESS");
  const std::string_view desconocidos[] = {"", "persona", "PERSONA_1", "PERSONA ", "[PERSONA]",
                                           "\xC3\x28", "PERSON\xFF", std::string_view("PER\0SON", 7)};
  for (std::string_view d : desconocidos) EXPECT_EQ(texto_de_clave(d), std::nullopt) << d;
  EXPECT_EQ(tomar(motor_texto_de_clave(nullptr, 0)), std::nullopt);
}

TEST(EntradasDeCategorias, RotulosConSusVariantes) {
  const ListaVelada& claves = datos::claves_de_rotulo;
  ASSERT_EQ(claves.cuantas, 56u);
  bool hay_argentina = false;
  bool hay_brasilena = false;
  for (uint64_t n = 0; n < claves.cuantas; ++n) {
    const std::string clave(entrada_desvelada(claves, n));
    SCOPED_TRACE(clave);
    const auto ingles = rotulo(clave, 0, 0);
    ASSERT_TRUE(ingles);
    EXPECT_FALSE(ingles->empty());
    // Languages 9 and 6 are out of range and read as 0, where the variant bits change nothing.
    EXPECT_EQ(rotulo(clave, 9, 0), ingles);
    EXPECT_EQ(rotulo(clave, 6, 4), ingles);
    EXPECT_EQ(rotulo(clave, 0, 4 | 2), ingles);

    const auto espanol = rotulo(clave, 1, 0);
    const std::string_view ar = entrada_desvelada(datos::rotulos_ar, n);
    hay_argentina |= !ar.empty();
    // An empty variant entry means there is no regional wording, so the plain Spanish label is
    // expected. Each variant bit counts only with its own language: 2 is ignored in Spanish, and 4
    // in Portuguese.
    EXPECT_EQ(rotulo(clave, 1, 4), ar.empty() ? espanol : std::string(ar));
    EXPECT_EQ(rotulo(clave, 1, 2), espanol);

    const auto portugues = rotulo(clave, 5, 0);
    const std::string_view br = entrada_desvelada(datos::rotulos_br, n);
    hay_brasilena |= !br.empty();
    EXPECT_EQ(rotulo(clave, 5, 2), br.empty() ? portugues : std::string(br));
    EXPECT_EQ(rotulo(clave, 5, 4), portugues);
  }
  // If all variant entries were empty, the loop would pass by comparing only fallbacks, so at
  // least one of each kind is required.
  EXPECT_TRUE(hay_argentina);
  EXPECT_TRUE(hay_brasilena);
}

TEST(EntradasDeCategorias, LosAliasDeRotuloYLasClavesDesconocidas) {
  ASSERT_EQ(datos::alias_de_rotulo.cuantas, 2u);
  // The order of the aliases is part of the contract: entry 0 must stand for label 15 and entry 1
  // for label 6, as in the number table of the entry points.
  const std::string alias_15(entrada_desvelada(datos::alias_de_rotulo, 0));
  const std::string alias_6(entrada_desvelada(datos::alias_de_rotulo, 1));
  const std::string clave_15(entrada_desvelada(datos::claves_de_rotulo, 15));
  const std::string clave_6(entrada_desvelada(datos::claves_de_rotulo, 6));
  for (uint32_t idioma = 0; idioma < 6; ++idioma) {
    EXPECT_EQ(rotulo(alias_15, idioma, 0), rotulo(clave_15, idioma, 0));
    EXPECT_EQ(rotulo(alias_6, idioma, 0), rotulo(clave_6, idioma, 0));
  }
  EXPECT_EQ(rotulo("", 0, 0), std::nullopt);
  EXPECT_EQ(rotulo("no_es_un_rotulo", 1, 0), std::nullopt);
  EXPECT_EQ(rotulo("PERSON", 0, 0), std::nullopt);  // a category key is no label key
  EXPECT_EQ(rotulo(clave_15 + "\xFF", 0, 0), std::nullopt);
}

// Every accepted name reads its noun at its category's place in each language's tables;
// the Brazilian tables answer, with language 5 and flag 2 only, for the names they list.
TEST(EntradasDeCategorias, ElNombreDeCadaCategoriaEnCadaIdioma) {
  const ListaVelada& conocidas = datos::claves_conocidas;
  ASSERT_EQ(conocidas.cuantas, 883u);
  unsigned brasilenos = 0;
  for (uint64_t i = 0; i < conocidas.cuantas; ++i) {
    const std::string clave(entrada_desvelada(conocidas, i));
    const uint16_t t = datos::claves_conocidas_numeros[i];
    SCOPED_TRACE(clave);
    for (uint32_t idioma = 0; idioma < 6; ++idioma) {
      const std::string_view singular = entrada_desvelada(*datos::nombres_en_singular.listas[idioma], t);
      const std::string_view plural = entrada_desvelada(*datos::nombres_en_plural.listas[idioma], t);
      EXPECT_FALSE(singular.empty());
      EXPECT_EQ(nombre(clave, idioma, 0), std::string(singular));
      EXPECT_EQ(nombre(clave, idioma, 1), std::string(plural));
      // Outside language 5 the bits 2 and 4 must leave the noun alone, even together.
      if (idioma != 5) {
        EXPECT_EQ(nombre(clave, idioma, 2 | 4), std::string(singular));
      }
    }
    // Flag 3 is plural and Brazilian at once. A name missing from the Brazilian keys must get the
    // general noun of language 5 in both numbers.
    const auto i_br = buscar_en_lista_velada(datos::claves_brasilenas, clave);
    const std::string europeo(entrada_desvelada(datos::nombres_en_singular_5, t));
    const std::string europeos(entrada_desvelada(datos::nombres_en_plural_5, t));
    if (i_br) {
      ++brasilenos;
      EXPECT_EQ(nombre(clave, 5, 2), std::string(entrada_desvelada(datos::nombres_brasilenos_singular, *i_br)));
      EXPECT_EQ(nombre(clave, 5, 3), std::string(entrada_desvelada(datos::nombres_brasilenos_plural, *i_br)));
    } else {
      EXPECT_EQ(nombre(clave, 5, 2), europeo);
      EXPECT_EQ(nombre(clave, 5, 3), europeos);
    }
  }
  // Each Brazilian key is counted when the walk over the accepted names meets it. A lower count
  // means a key that `nombre` would answer in Brazilian Portuguese and reject in the other
  // languages.
  EXPECT_EQ(brasilenos, datos::claves_brasilenas.cuantas) << "a Brazilian name that is no accepted name";
  EXPECT_EQ(nombre("PERSONA", 9, 1), nombre("PERSONA", 0, 1));
}

TEST(EntradasDeCategorias, NombresDeCategoriaQueNoSeConocen) {
  const std::string_view desconocidos[] = {"", "persona", "PERSONA_1", "\xC3\x28", "PERSON\xFF"};
  for (std::string_view d : desconocidos) {
    // Language 5 with bit 2 goes through both lookups, the Brazilian keys and then the accepted
    // names, so an unknown name has to fail in each.
    for (uint32_t banderas : {0u, 1u, 2u, 3u}) EXPECT_EQ(nombre(d, 5, banderas), std::nullopt) << d;
  }
  EXPECT_EQ(tomar(motor_nombre_de_categoria(nullptr, 0, 1, 0)), std::nullopt);
}

}  // namespace
}  // namespace motor
