/*
 * Checks when a known name, " i " and a second surname become one person span, and when the name's
 * span stays as it was. The case tables for the join go through `unir`, which lays a single span
 * over the name, runs the join and returns the resulting text and category. Tests that need a
 * second span, the returned index or a text cut short build the spans by hand. The last two tests
 * call the helper functions directly.
 */
#include "motor/reglas/personas/segundo_apellido.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

constexpr uint8_t kTermino = categoria::kRecordado;

struct Union {
  std::string tramo;  // the span's text after the join (or as it stayed)
  uint8_t categoria;
};

// Joins the term span over `termino` (its first occurrence) in `texto`.
Union unir(std::string_view texto, std::string_view termino) {
  // `termino` has to occur in `texto`: on npos the span would lie outside the text, which the join
  // does not allow.
  const size_t i = texto.find(termino);
  std::vector<Tramo> tramos = {{i, i + termino.size(), kTermino, 1, 0}};
  unir_segundo_apellido(texto, tramos, 0);
  return {std::string(texto.substr(tramos[0].inicio, tramos[0].fin - tramos[0].inicio)), tramos[0].categoria};
}

// Neighbouring rows mark the edge of a rule: "Ferrer que ve" joins but "Ferrer en 1990" does not,
// as a number follows the short word; "Torres strait" is refused but "Torres straits" joins, so
// the next word must match whole.
TEST(SegundoApellido, SeUneSoloUnSegundoApellidoQueNoSigueNiEsOtraCosa) {
  struct Caso {
    const char* texto;
    const char* termino;
    const char* esperado;  // the span after the join; the term alone when nothing joins
  };
  const Caso casos[] = {
      {"signa Joan Puig i Ferrer.", "Joan Puig", "Joan Puig i Ferrer"},
      {"signa Joan Puig i Ferrer", "Joan Puig", "Joan Puig i Ferrer"},
      {"signa Joan Puig i Ferrer-Pons, director", "Joan Puig", "Joan Puig i Ferrer-Pons"},
      {"signa Joan Puig i Ferrer que ve", "Joan Puig", "Joan Puig i Ferrer"},
      // Another joining word, or none.
      {"signa Joan Puig y Ferrer", "Joan Puig", "Joan Puig"},
      {"signa Joan Puig e Ferrer", "Joan Puig", "Joan Puig"},
      {"signa Joan Puig  i Ferrer", "Joan Puig", "Joan Puig"},
      // A list of names, an address, a name that goes on.
      {"Joan Puig i Marta Soler", "Joan Puig", "Joan Puig"},
      {"carrer Joan Puig i Ferrer, 12", "Joan Puig", "Joan Puig"},
      {"carrer Joan Puig i Ferrer 12", "Joan Puig", "Joan Puig"},
      {"Joan Puig i Ferrer de Vilanova", "Joan Puig", "Joan Puig"},
      {"Joan Puig i Ferrer en 1990", "Joan Puig", "Joan Puig"},
      {"web Joan Puig i Ferrer.cat", "Joan Puig", "Joan Puig"},
      // Not a second surname: small letters, a place, a given name, a firm, a title, a body,
      // a date, a legal form, a known word, a letter that is not a word.
      {"Joan Puig i ferrer", "Joan Puig", "Joan Puig"},
      {"Joan Puig i Barcelona", "Joan Puig", "Joan Puig"},
      {"Joan Puig i Marta", "Joan Puig", "Joan Puig"},
      {"Joan Puig i Fills", "Joan Puig", "Joan Puig"},
      {"Joan Puig i Sra.", "Joan Puig", "Joan Puig"},
      {"Joan Puig i Ajuntament", "Joan Puig", "Joan Puig"},
      {"Joan Puig i Dilluns", "Joan Puig", "Joan Puig"},
      {"Joan Puig i Cía", "Joan Puig", "Joan Puig"},
      {"Joan Puig i GmbH", "Joan Puig", "Joan Puig"},
      {"Joan Puig i Els", "Joan Puig", "Joan Puig"},
      {"Joan Puig i Ferrer2", "Joan Puig", "Joan Puig"},
      {"Joan Puig i 'Ferrer", "Joan Puig", "Joan Puig"},
      // Torres is a surname, save for the strait.
      {"Joan Puig i Torres", "Joan Puig", "Joan Puig i Torres"},
      {"Joan Puig i Torres strait", "Joan Puig", "Joan Puig"},
      {"Joan Puig i Torres straits", "Joan Puig", "Joan Puig i Torres"},
  };
  for (const Caso& caso : casos) {
    const Union u = unir(caso.texto, caso.termino);
    EXPECT_EQ(u.tramo, caso.esperado) << caso.texto;
    // A span still equal to the term must have kept kTermino, and a longer one must be kPersona:
    // changing only one of the two fails here.
    EXPECT_EQ(u.categoria, u.tramo == caso.termino ? kTermino : categoria::kPersona) << caso.texto;
  }
}

// Case has to agree in the joining letter, the surname and its hyphen parts; for JOAN PUIG, a
// wrong "i", "Ferrer" or "Pons" is enough to stop the join. III, CIA and AM agree in case and are
// still refused.
TEST(SegundoApellido, LasMayusculasDebenIrALaPar) {
  struct Caso {
    const char* texto;
    const char* termino;
    const char* esperado;
  };
  const Caso casos[] = {
      {"JOAN PUIG I FERRER", "JOAN PUIG", "JOAN PUIG I FERRER"},
      {"JOAN PUIG i FERRER", "JOAN PUIG", "JOAN PUIG"},
      {"JOAN PUIG I Ferrer", "JOAN PUIG", "JOAN PUIG"},
      {"Joan Puig i FERRER", "Joan Puig", "Joan Puig"},
      {"Joan Puig I Ferrer", "Joan Puig", "Joan Puig"},
      {"JOAN PUIG I FERRER-PONS", "JOAN PUIG", "JOAN PUIG I FERRER-PONS"},
      {"JOAN PUIG I FERRER-Pons", "JOAN PUIG", "JOAN PUIG"},
      {"Joan Puig i Ferrer-pons", "Joan Puig", "Joan Puig"},
      {"Joan Puig i Ferrer--Pons", "Joan Puig", "Joan Puig"},
      {"JOAN PUIG I III", "JOAN PUIG", "JOAN PUIG"},
      {"JOAN PUIG I CIA", "JOAN PUIG", "JOAN PUIG"},
      {"JOHN SMITH I AM", "JOHN SMITH", "JOHN SMITH"},
  };
  for (const Caso& caso : casos) EXPECT_EQ(unir(caso.texto, caso.termino).tramo, caso.esperado) << caso.texto;
}

// With no capitals to mark a surname, the word itself has to be known: "ferrer" joins, "xyzzy"
// does not. A capitalised "Ferrer" is refused because its case differs from the name's.
TEST(SegundoApellido, UnNombreEnMinusculasSoloSeUneAUnApellidoConocido) {
  struct Caso {
    const char* texto;
    const char* esperado;
  };
  const Caso casos[] = {
      {"joan puig i ferrer", "joan puig i ferrer"},
      {"joan puig i vilaseca.", "joan puig i vilaseca"},
      {"joan puig i perpinyà", "joan puig i perpinyà"},
      {"joan puig i xyzzy", "joan puig"},
      {"joan puig i pi", "joan puig"},  // known, but shorter than three letters
      {"joan puig i Ferrer", "joan puig"},
      {"joan puig i ferrer2", "joan puig"},
  };
  for (const Caso& caso : casos) EXPECT_EQ(unir(caso.texto, "joan puig").tramo, caso.esperado) << caso.texto;
}

TEST(SegundoApellido, UnaPersonaSobreElSegundoApellidoSeSenalaYOtroTramoImpideLaUnion) {
  const std::string texto = "signa Joan Puig i Ferrer.";
  const size_t ferrer = texto.find("Ferrer");
  // Byte offsets: "signa " takes 6, so the name is 6 to 15, " i " is 15 to 18 and "Ferrer" 18 to
  // 24. Slot 1 covers exactly the surname, hence the answer 1.
  std::vector<Tramo> tramos = {{6, 15, kTermino, 1, 0}, {ferrer, ferrer + 6, categoria::kPersona, 2, 0}};
  EXPECT_EQ(unir_segundo_apellido(texto, tramos, 0), std::optional<size_t>(1));
  EXPECT_EQ(tramos[0].fin, ferrer + 6);
  EXPECT_EQ(tramos[0].categoria, categoria::kPersona);
  EXPECT_EQ(tramos[0].confianza, 1);

  // This span runs from 16 to 24, taking in the "i" too, and is an organisation: the join gives
  // way and leaves end and category untouched.
  tramos = {{6, 15, kTermino, 1, 0}, {ferrer - 2, ferrer + 6, categoria::kOrganizacion, 1, 0}};
  EXPECT_EQ(unir_segundo_apellido(texto, tramos, 0), std::nullopt);
  EXPECT_EQ(tramos[0].fin, 15u);
  EXPECT_EQ(tramos[0].categoria, kTermino);
}

TEST(SegundoApellido, ElFinalDelTextoNoSeLeeDeMas) {
  // The texts stop at 9, 10, 11 and 12 bytes, one step further into " i " each time; with no
  // surname to take, the span must still end at 9.
  for (const char* texto : {"Joan Puig", "Joan Puig ", "Joan Puig i", "Joan Puig i "}) {
    const std::string_view t = texto;
    std::vector<Tramo> tramos = {{0, 9, kTermino, 1, 0}};
    EXPECT_EQ(unir_segundo_apellido(t, tramos, 0), std::nullopt) << texto;
    EXPECT_EQ(tramos[0].fin, 9u) << texto;
  }
}

TEST(SegundoApellido, PalabraSiguienteYContinuacion) {
  EXPECT_EQ(largo_de_la_palabra_siguiente("Ferrer, 12"), 6u);
  // Lengths are in bytes and leave out the closing mark: the three marks below take two, three and
  // three bytes in UTF-8, yet the answer stays 6.
  EXPECT_EQ(largo_de_la_palabra_siguiente("Ferrer\u00bb dijo"), 6u);
  EXPECT_EQ(largo_de_la_palabra_siguiente("Ferrer\u2026"), 6u);
  EXPECT_EQ(largo_de_la_palabra_siguiente("Ferrer\u3000y"), 6u);
  EXPECT_EQ(largo_de_la_palabra_siguiente("Ferrer-Pons"), 11u);
  EXPECT_EQ(largo_de_la_palabra_siguiente(""), 0u);

  struct Caso {
    // Starts right after the surname, with its leading space or punctuation: ".cat" goes on inside
    // the token, while ". Ve" begins a new sentence.
    const char* resto;
    bool sigue;
  };
  const Caso casos[] = {
      {"", false},           {" Pons", true},       {" \u00c9s", true},   {" 12", true},
      {" de Vilanova", true}, {" de vilanova", false}, {" von Bismarck", true}, {" el 12", true},
      {" el dia", false},    {", 12", true},        {",   3", true},      {", i", false},
      {".cat", true},        {". Ve", false},       {".", false},         {" que ve", false},
  };
  for (const Caso& caso : casos) EXPECT_EQ(hay_continuacion_tras_el_apellido(caso.resto), caso.sigue) << caso.resto;
}

TEST(SegundoApellido, SoloLetrasCifrasYEspacios) {
  EXPECT_TRUE(solo_letras_cifras_y_espacios(""));
  // The no-break space counts as white space, and the accent is a separate combining mark, U+0301,
  // after the "e".
  EXPECT_TRUE(solo_letras_cifras_y_espacios("Ana  Ruiz 2\u00a0Jose\u0301"));
  EXPECT_FALSE(solo_letras_cifras_y_espacios("Ana, Ruiz"));
  EXPECT_FALSE(solo_letras_cifras_y_espacios("Ana-Ruiz"));
}

}  // namespace
}  // namespace motor
