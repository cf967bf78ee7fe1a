/*
 * Checks the reading of a person's name after a salutation, first with four phrases given in the
 * open and then with the built-in veiled list. One helper splits a text into tokens, asks the
 * recogniser at each and gathers the spans in one vector, whose person texts are compared with the
 * expected string. The last two tests call the smaller questions directly: whether a word opens a
 * listed phrase, and whether what follows a name lets it stand.
 */
#include "motor/reglas/idiomas/nombres_tras_saludo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/idiomas/nombres_de_prueba.h"

namespace motor {
namespace {

// Runs the salutation recogniser at every token, as a pass does.
std::string por_cada_token(const std::string& texto, bool estricto, bool velada) {
  // The phrases are small letters without accents; "dias" still has to match "días" in the cases
  // below.
  static constexpr std::string_view kEstimado[] = {"estimado"}, kEstimados[] = {"estimados"}, kDear[] = {"dear"},
                                    kBuenos[] = {"buenos", "dias"};
  static const FraseDeSaludo kFrases[] = {kEstimado, kEstimados, kDear, kBuenos};
  // First letters of the four phrases. The veiled-list call gets the same three, and its cases use
  // only salutations in b or d.
  static constexpr char32_t kIniciales[] = {U'e', U'd', U'b'};
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  for (size_t i = 0; i < fichas.size(); ++i) {
    if (velada)
      nombre_tras_saludo_de_lista_velada(texto, fichas, i, datos::saludos_ante_nombre, estricto, kIniciales, tramos);
    else
      nombre_tras_saludo(texto, fichas, i, kFrases, kIniciales, estricto, tramos);
  }
  return textos_de_personas(texto, tramos);
}

TEST(NombreTrasSaludo, SoloAlPrincipioDeLineaYSinTratamientoNiEmpresa) {
  struct Caso {
    std::string texto;
    // Strict reading asks more of what follows: "Dear John Smith: total" gives the name only when
    // this is false.
    bool estricto;
    std::string esperado;
  };
  // "d\xC3\xAD" "as" is split because a hex escape takes in every hex digit after it, and the a
  // would join \xAD.
  const Caso casos[] = {
      {"Estimado Juan P\xC3\xA9rez,\nle escribo", false, "Juan P\xC3\xA9rez"},
      {"Le escribo. Estimado Juan P\xC3\xA9rez,\n", false, ""},
      {"Visto:\n  > Estimado Juan P\xC3\xA9rez,\n", false, "Juan P\xC3\xA9rez"},
      {"Estimado Sr. P\xC3\xA9rez,\n", false, ""},          // the title is left to the titles
      {"Estimado Juan P\xC3\xA9rez SL,\n", false, ""},       // a company
      {"Estimado Juan P\xC3\xA9rez, SL\n", false, ""},
      {"Estimado Juan P\xC3\xA9rez\nMadrid SL\n", false, "Juan P\xC3\xA9rez"},  // only the next line's first token
      {"Estimado Juan P\xC3\xA9rez\nSL\n", false, ""},
      {"Estimados P\xC3\xA9rez,\n", true, ""},               // one word after a plural salutation
      {"Estimados P\xC3\xA9rez,\n", false, "P\xC3\xA9rez"},
      {"Estimado P\xC3\xA9rez,\n", true, "P\xC3\xA9rez"},
      {"Dear John Smith:\n\xE2\x82\xAC 200", true, ""},
      {"Dear John Smith:\n\nEUR 1200", true, ""},
      {"Dear John Smith:\n\nThank you for", true, "John Smith"},
      {"Dear John Smith: total", true, ""},
      {"Dear John Smith: total", false, "John Smith"},
      {"Dear John Smith", false, "John Smith"},
      {"Dear John Smith", true, ""},
      {"Dear John Smith  \nThanks", false, "John Smith"},
      {"Dear John Smith  \nThanks", true, ""},
      {"Dear John Smith and all", false, ""},
      {"Buenos d\xC3\xAD" "as Ana,\n", false, "Ana"},
  };
  for (const Caso& c : casos) EXPECT_EQ(por_cada_token(c.texto, c.estricto, false), c.esperado) << c.texto;
}

TEST(NombreTrasSaludo, LaListaVeladaIncorporadaSeLeeIgual) {
  EXPECT_EQ(por_cada_token("Buenos d\xC3\xAD" "as Ana,\n", false, true), "Ana");
  EXPECT_EQ(por_cada_token("Dear Anne-Marie Dubois,\nThanks", true, true), "Anne-Marie Dubois");
  EXPECT_EQ(por_cada_token("Dear Mrs Dubois,\n", true, true), "");
  // "Note." stands before the salutation on its line, so Dear no longer opens it.
  EXPECT_EQ(por_cada_token("Note. Dear Anne Dubois,\n", true, true), "");
}

TEST(NombreTrasSaludo, EnUnaLineaCortaElNombreNoSigueTrasElSalto) {
  // Pérez is capitalised and could extend the name, but the line feed ends it here.
  EXPECT_EQ(por_cada_token("Estimado Juan Garc\xC3\xAD" "a\nP\xC3\xA9rez dijo", false, false), "Juan Garc\xC3\xAD" "a");
}

TEST(EmpiezaFraseDeLista, PrimeraPalabraDeAlgunaFrase) {
  EXPECT_TRUE(empieza_frase_de_lista(datos::saludos_ante_nombre, "Sehr"));
  EXPECT_TRUE(empieza_frase_de_lista(datos::saludos_ante_nombre, "CH\xC3\x88RE"));
  // Only a phrase's first word counts, so a word usual after "Sehr" is refused.
  EXPECT_FALSE(empieza_frase_de_lista(datos::saludos_ante_nombre, "geehrte"));
  EXPECT_FALSE(empieza_frase_de_lista(datos::saludos_ante_nombre, "Zorro"));
}

TEST(FinalDeNombreAceptable, LoQuePuedeSeguirAlNombre) {
  struct Caso {
    std::string tras;
    bool estricto, esperado;
  };
  // After a colon the strict reading looks past line feeds for an amount: "USD 12" refuses the
  // name, while "USDA 12" does not, since the code must be a whole word. A line feed directly
  // after the name passes.
  const Caso casos[] = {
      {"", false, true},          {"", true, false},           {"\nx", true, true},
      {"!", true, true},          {", y", true, true},         {": x", false, true},
      {":", true, true},          {":\n\n", true, true},       {":\n (12)", true, false},
      {":\nUSD 12", true, false}, {":\nUSDA 12", true, true},  {":\nABC def", true, true},
      {" \t", false, true},       {" y", false, false},        {"-", false, false},
  };
  for (const Caso& c : casos) {
    // "Ana" is three bytes, hence the position 3 below; with an empty ending it equals the text's
    // size.
    const std::string texto = "Ana" + c.tras;
    EXPECT_EQ(final_de_nombre_aceptable(texto, 3, c.estricto), c.esperado) << "[" << c.tras << "] " << c.estricto;
  }
}

}  // namespace
}  // namespace motor
