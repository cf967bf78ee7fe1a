/*
 * Pins down by example the text tests that decide whether a stretch is a person's name, and those
 * that read the label before it. Most cases pass a literal straight to a free function and compare
 * the verdict, so they share no state and can run in any order. The label cases first fill a rule
 * catalogue of their own and hand it to each query. Accented letters and curly quotes take several
 * bytes in these strings, so every offset and size here counts bytes, not characters.
 */
#include "motor/reglas/personas/pruebas_de_nombre.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"

namespace motor::montaje {
namespace {

// A particle may stand between names but neither open nor close them: "Ana de Souza" passes, "de
// Souza" and "Ana López de" do not. A hyphen and both apostrophes join a word, while a slash, a
// digit or a dotted initial spoils it.
TEST(TieneFormaDeNombre, DosACuatroPalabrasCapitalizadas) {
  struct Caso {
    std::string_view texto;
    bool forma;
  };
  constexpr Caso casos[] = {
      {"Ana López", true},         {"Ana de Souza", true},   {"Ana María López Pérez", true},
      {"Ana", false},              {"A B C D E", false},     {"de Souza", false},
      {"Ana López de", false},     {"ANA LÓPEZ", false},     {"Ana L0pez", false},
      {"Ana L. López", false},     {"Mary O'Neill", true},   {"Mary O\xE2\x80\x99Neill", true},
      {"Ana García-López", true},  {"Ana García/López", false}, {"Ana De Souza", true},
  };
  for (const Caso& c : casos) EXPECT_EQ(tiene_forma_de_nombre(c.texto), c.forma) << c.texto;
  EXPECT_TRUE(es_particula_de_nombre("de"));
  // Only the lower-case form is a particle; "Ana De Souza" still passes above because "De" counts
  // there as a capitalised word.
  EXPECT_FALSE(es_particula_de_nombre("De"));
}

TEST(EsPalabraDeNombre, RecortaYExigeMayuscula) {
  struct Caso {
    std::string_view palabra;
    bool nombre;
  };
  // Surrounding punctuation is trimmed before the test. Capitals throughout are accepted for a
  // single word, though "ANA LÓPEZ" fails the stricter whole-name test, and "Para" fails despite
  // its capital.
  constexpr Caso casos[] = {{"(García),", true}, {"X", false}, {"X.", false}, {"3M", false},
                            {"de", true},        {"casa", false}, {"LÓPEZ", true}, {"Para", false}};
  for (const Caso& c : casos) EXPECT_EQ(es_palabra_de_nombre(c.palabra), c.nombre) << c.palabra;
  EXPECT_TRUE(parece_nombre_corto("Ana López"));
  EXPECT_FALSE(parece_nombre_corto("Ana"));
  EXPECT_FALSE(parece_nombre_corto("Ana Bea Cris Dora Eva Flor Gala"));
}

TEST(CorreoCoincideConNombre, ParteLocalYPalabrasDelNombre) {
  EXPECT_TRUE(correo_coincide_con_nombre("ana.perez@ejemplo.es", "Ana Pérez"));
  EXPECT_TRUE(correo_coincide_con_nombre("Ana Pérez <ana.perez@ejemplo.es>", "Ana Pérez"));
  EXPECT_TRUE(correo_coincide_con_nombre("ana.perez at ejemplo.es", "Ana Pérez"));
  // Both words match here, yet names this short are not enough evidence.
  EXPECT_FALSE(correo_coincide_con_nombre("li.wu@ejemplo.cn", "Li Wu"));
  // The local part alone is no address: an "@" or a spelled-out " at " has to follow it.
  EXPECT_FALSE(correo_coincide_con_nombre("ana.perez", "Ana Pérez"));
}

TEST(ValoresVerosimiles, ProporcionesDeLaColumna) {
  const std::string_view t = "Ana López|Ana López|Ana López|Luis Gómez|a|a|a|a|a|b|b|b|b|b";
  // Cuts the values by index into byte ranges with the end excluded: the first is {0, 10}, as "ó"
  // takes two bytes, and the next starts at 11, past the bar.
  auto valores = [&](size_t desde, size_t cuantos) {
    std::vector<RangoDeBytes> v;
    size_t p = 0, i = 0;
    while (p <= t.size()) {
      size_t fin = t.find('|', p);
      // The last value has no bar after it; ending it at the text's size sets p one beyond, which
      // stops the loop.
      if (fin == std::string_view::npos) fin = t.size();
      if (i >= desde && i < desde + cuantos) v.push_back({p, fin});
      ++i;
      p = fin + 1;
    }
    return v;
  };
  EXPECT_TRUE(valores_verosimiles(t, valores(0, 4), 4));   // three of one key, and it is a short name
  EXPECT_FALSE(valores_verosimiles(t, valores(4, 10), 4));  // two distinct keys of ten
  // The same ten values pass once the last argument drops from 4 to 1.
  EXPECT_TRUE(valores_verosimiles(t, valores(4, 10), 1));
}

TEST(PruebasDelCandidato, RecortesYVeredictos) {
  // The space before the phrase stays in the result. The "-" fallback keeps "phrase not found"
  // apart from an empty remainder, which the next line expects.
  EXPECT_EQ(quitar_frase_final("Ana López un saludo", "un saludo").value_or("-"), "Ana López ");
  EXPECT_EQ(quitar_frase_final("un saludo", "un saludo").value_or("-"), "");
  EXPECT_FALSE(quitar_frase_final("saludo", "un saludo").has_value());
  EXPECT_EQ(quitar_tratamientos("Sr. Dr. Ana López"), "Ana López");
  EXPECT_EQ(quitar_tratamientos("Sr."), "");
  // A legal form at the end overrides an otherwise valid name.
  EXPECT_FALSE(confirmar_nombre_de_persona("Ana Pérez S.L."));
  EXPECT_TRUE(confirmar_nombre_de_persona("Ana Pérez"));
  EXPECT_TRUE(tiene_forma_juridica("Talleres S.L."));
  EXPECT_TRUE(tiene_forma_juridica("Bau GmbH"));
  EXPECT_FALSE(tiene_forma_juridica("Bau S.A.S."));
  // The result is a byte offset just past the last letter or digit, here 10, and 0 when there is
  // none.
  EXPECT_EQ(fin_alfanumerico("Ana Pérez),"), std::string_view("Ana Pérez").size());
  EXPECT_EQ(fin_alfanumerico(")."), 0u);
  EXPECT_TRUE(es_nombre_en_mayusculas("O\xE2\x80\x99NEIL"));
  EXPECT_TRUE(es_nombre_en_mayusculas("GARCÍA-LÓPEZ"));
  EXPECT_FALSE(es_nombre_en_mayusculas("A-B"));
  EXPECT_FALSE(es_nombre_en_mayusculas("DR."));
  EXPECT_FALSE(es_nombre_en_mayusculas("Ana"));
}

// A lead word first or a common word anywhere makes a candidate foreign; the veto spares a
// candidate whose every word is a name word, a particle or a joiner.
TEST(TienePalabraAjena, PalabraInicialYPalabraComun) {
  struct Caso {
    std::string_view texto;
    bool ajena, vetada;
  };
  // The two verdicts part on joiners: "y" makes "Ana y Luis" foreign but not vetoed, whereas
  // "otros" is no name word, so "Ana Ruiz y otros" is both.
  constexpr Caso casos[] = {
      {"Ana Ruiz", false, false},
      {"Asunto Ana Ruiz", true, true},
      {"Ana y Luis", true, false},
      {"Ana Ruiz y otros", true, true},
      {"Grace Bell", false, false},
      {"Simon Webb and Grace Bell.", true, false},
      {"", false, false},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(tiene_palabra_ajena(c.texto), c.ajena) << c.texto;
    EXPECT_EQ(tiene_palabra_vetada(c.texto), c.vetada) << c.texto;
  }
}

TEST(SiguienteElementoDeLista, PiezasYComillas) {
  RecorridoDeLista r{"Ana Pérez; \xE2\x80\x9CLuis Gómez\xE2\x80\x9D, , \"\"", ";,"};
  std::vector<std::string> vistos;
  // Each call moves the walk held in r forward, and an empty optional ends it. The blank item
  // between commas is skipped, and the curly quotes are stripped and flagged, while a bare pair of
  // straight quotes comes back as plain text.
  while (const std::optional<ElementoDeLista> e = siguiente_elemento_de_lista(r))
    vistos.push_back(std::string(e->texto) + (e->entre_comillas ? "+" : "-"));
  EXPECT_EQ(vistos, (std::vector<std::string>{"Ana Pérez-", "Luis Gómez+", "\"\"-"}));
}

TEST(RotulosDelPerfil, ClaveNormalizadaYClase) {
  CatalogoDeReglas c;
  catalogo_de_reglas(c);
  // Case and leading spaces must not change the answer.
  EXPECT_EQ(es_rotulo_del_perfil("Paciente", c), es_rotulo_del_perfil("  PACIENTE", c));
  EXPECT_EQ(clases_tras_palabra_inicial("Paciente", c).con_pares, 4);
}

// Both readings of a label, short and long: a long one is read with the pair rule apart.
TEST(RotulosDelPerfil, ClasesConYSinLaReglaDePares) {
  CatalogoDeReglas c;
  catalogo_de_reglas(c);
  const std::string_view textos[] = {"Paciente", "  PACIENTE ", "Nombre y apellidos", "", "Ana",
                                     "Nombre y apellidos del paciente que firma el documento",
                                     "Datos del titular de la cuenta corriente bancaria indicada"};
  for (const std::string_view t : textos) {
    // One call yields both classes, and each must equal what the separate lookup gives with its
    // flag off or on.
    const ClasesDelRotulo clases = clases_tras_palabra_inicial(t, c);
    EXPECT_EQ(clases.sin_pares, categoria_de_la_palabra(t, c, false)) << t;
    EXPECT_EQ(clases.con_pares, categoria_de_la_palabra(t, c, true)) << t;
  }
  EXPECT_FALSE(lee_la_regla_de_pares("  Nombre y apellidos  "));
  // Either measure suffices: six words in only 30 bytes, or a single word of 49 bytes.
  EXPECT_TRUE(lee_la_regla_de_pares("uno dos tres cuatro cinco seis"));
  EXPECT_TRUE(lee_la_regla_de_pares(std::string(49, 'a')));
}

}  // namespace
}  // namespace motor::montaje
