#include "motor/reglas/reconocedores/terminos_sin_mayusculas.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "motor/nucleo/categorias.h"
#include "motor/reglas/tramos_de_prueba.h"

namespace motor {
namespace {

std::string describir(std::string_view texto, const std::vector<Tramo>& tramos) {
  return prueba::tramos_descritos(texto, tramos);
}

// The seed is the first occurrence of `semilla`, of `categoria`; what the search adds after it.
std::string buscar(std::string_view texto, std::string_view semilla, uint8_t categoria, std::vector<Tramo> otros = {}) {
  const size_t a = texto.find(semilla);
  std::vector<Tramo> tramos = {{a, a + semilla.size(), categoria, 2, 0}};
  tramos.insert(tramos.end(), otros.begin(), otros.end());
  buscar_terminos_sin_mayusculas(texto, tramos);
  std::erase_if(tramos, [&](const Tramo& t) { return t.inicio == a && t.fin == a + semilla.size(); });
  return describir(texto, tramos);
}

// A seed of `categoria`, the first occurrence of `semilla` in `texto`, and what the search adds.
struct CasoDeSemilla {
  std::string_view texto, semilla;
  uint8_t categoria;
  std::string_view tramos;
};
void comprobar(std::span<const CasoDeSemilla> casos) {
  for (const CasoDeSemilla& c : casos) EXPECT_EQ(buscar(c.texto, c.semilla, c.categoria), c.tramos) << c.texto;
}

TEST(TerminosSinMayusculas, FurtherOccurrencesOfASeed) {
  constexpr uint8_t kDir = categoria::kDireccion, kId = categoria::kIdentificador;
  constexpr CasoDeSemilla kCasos[] = {
      {"Ruta Norte; RUTA NORTE; Ruta norte; ruta norte.", "Ruta Norte", kDir, "[RUTA NORTE]238 [Ruta norte]238 "},
      {"AB-123456, luego ab 123456, AB/123456 y ab.123456", "AB-123456", kId,
       "[ab 123456]233 [AB/123456]233 [ab.123456]233 "},
      {"AB-123456 y luego ab\n123456", "AB-123456", kId, ""},
      {"Calle Ruta Sur. Ruta y Ruta", "Ruta", kDir, ""},  // one word
      {"AB-12 y ab 12", "AB-12", kId, ""},                // fewer than six letters and digits
      {"Departamento Comercial 45; Dpto. Comercial 45; DPTO Comercial 45; Dpto Comercial 45",
       "Departamento Comercial 45", kDir, "[Dpto. Comercial 45]238 [DPTO Comercial 45]238 "},
      {"Pedido ES 12345678 y Pedido 12345678", "Pedido ES 12345678", kDir, "[Pedido 12345678]238 "},
      {"Pedido 12345678 y Pedido ES 12345678", "Pedido 12345678", kDir, "[Pedido ES 12345678]238 "},
      {"Pedido ES 12345678 y Pedido 12345678", "Pedido ES 12345678", kId, ""},
      {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3 \xCE\x91\xCE\x98\xCE\x97\xCE\x9D\xCE\x91 y "
       "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82 \xCE\xB1\xCE\xB8\xCE\xB7\xCE\xBD\xCE\xB1",
       "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3 \xCE\x91\xCE\x98\xCE\x97\xCE\x9D\xCE\x91", kDir, ""},  // Greek capitals
      // A run glued to an accented letter before it starts no occurrence; an accented
      // first letter is met by its plain fold.
      {"Ruta Norte; \xC3\xA9Ruta Norte; Ruta norte.", "Ruta Norte", kDir, "[Ruta norte]238 "},
      {"\xC3\x89lan Norte 12; \xC3\xA9lan norte 12; elan norte 12", "\xC3\x89lan Norte 12", kDir,
       "[\xC3\xA9lan norte 12]238 [elan norte 12]238 "},
  };
  comprobar(kCasos);
}

// How a place's first run is weighed against the seed's first token, and a place the text
// ends before the seed's last token.
TEST(TerminosSinMayusculas, TheFirstRunAndTheEndOfTheText) {
  constexpr uint8_t kDir = categoria::kDireccion, kId = categoria::kIdentificador;
  constexpr CasoDeSemilla kCasos[] = {
      {"Ruta Norte 12 y RUTA NORTE", "Ruta Norte 12", kDir, ""},
      {"Ruta Norte 12 y RUTA NORTE 12", "Ruta Norte 12", kDir, "[RUTA NORTE 12]238 "},
      {"Ruta Norte 12 y RUTAS NORTE 12", "Ruta Norte 12", kDir, ""},
      {"Ruta Norte 12 y RUT NORTE 12", "Ruta Norte 12", kDir, ""},
      {"Ruta Norte 12 y R\xC3\x9ATA NORTE 12", "Ruta Norte 12", kDir, "[R\xC3\x9ATA NORTE 12]238 "},
      {"Calle Mayor 12 y Cle. Mayor 12", "Calle Mayor 12", kDir, "[Cle. Mayor 12]238 "},
      {"Calle Mayor 12 y cle Mayor 12", "Calle Mayor 12", kDir, ""},
      {"Calle Mayor 12 y CLE Mayor 12", "Calle Mayor 12", kDir, "[CLE Mayor 12]238 "},
      {"AB-123456 y ab 123456", "AB-123456", kId, "[ab 123456]233 "},
      {"AB-123456 y ab", "AB-123456", kId, ""},
      {"AB123456C AB123456C ab123456c", "AB123456C", kId, "[AB123456C]233 [ab123456c]233 "},
  };
  comprobar(kCasos);
}

// A seed's runs are folded sixteen bytes at a time: a run longer than a block, one that
// goes on past ASCII after a block, and a seed that ends inside a run of the text, whose
// last token stops where the seed does.
TEST(TerminosSinMayusculas, SeedsFoldedSixteenBytesAtATime) {
  constexpr uint8_t kDir = categoria::kDireccion, kId = categoria::kIdentificador;
  constexpr CasoDeSemilla kCasos[] = {
      {"Avenidadelosrosales Norte 12; AVENIDADELOSROSALES NORTE 12; avenidadelosrosale norte 12",
       "Avenidadelosrosales Norte 12", kDir, "[AVENIDADELOSROSALES NORTE 12]238 "},
      {"Avenidadelosrosal\xC3\xA9s Norte 12; AVENIDADELOSROSALES NORTE 12", "Avenidadelosrosal\xC3\xA9s Norte 12", kDir,
       "[AVENIDADELOSROSALES NORTE 12]238 "},
      {"AB123456789 y ab123456 y ab123456789", "AB123456", kId, "[ab123456]233 "},
  };
  comprobar(kCasos);
}

// A short number is found as a whole word wherever it stands, however many bytes of other
// characters lie between (signs whose bytes end like digits, numbers glued to letters).
TEST(TerminosSinMayusculas, ShortNumbersAmongOtherBytes) {
  struct Caso {
    std::string_view texto, semilla, tramos;
  };
  constexpr Caso kCasos[] = {
      {"Calle Sol 12; 3.\xC2\xBA \xC2\xB9\xC2\xB2 \xC2\xB0 calle sol 12, CALLE SOL 12", "Calle Sol 12",
       "[calle sol 12]238 [CALLE SOL 12]238 "},
      {"Calle Sol 12 y a12 12b 1212 x12x, luego calle sol 12; al final Calle Sol 12", "Calle Sol 12",
       "[calle sol 12]238 [Calle Sol 12]238 "},
      {"Calle Sol 7 \xE2\x82\x87 calle sol 7", "Calle Sol 7", "[calle sol 7]238 "},
  };
  for (const Caso& c : kCasos) EXPECT_EQ(buscar(c.texto, c.semilla, categoria::kDireccion), c.tramos) << c.texto;
}

// A run is weighed against the first tokens of the seeds without a number by its length in
// characters and its last character, both past ASCII here, before it is folded.
TEST(TerminosSinMayusculas, RunsOfCharactersPastAscii) {
  struct Caso {
    std::string_view texto, semilla, tramos;
  };
  constexpr Caso kCasos[] = {
      {"Pe\xC3\xB1" "al\xC3\xB3n Norte; PE\xC3\x91" "AL\xC3\x93N NORTE", "Pe\xC3\xB1" "al\xC3\xB3n Norte",
       "[PE\xC3\x91" "AL\xC3\x93N NORTE]238 "},
      // \xC3\xB8 (o with a stroke) folds to nothing else, nor does its capital.
      {"Bergs\xC3\xB8 Norte; BS\xC3\xB8. Norte; BSO. Norte; BS\xC3\x98. Norte", "Bergs\xC3\xB8 Norte",
       "[BS\xC3\xB8. Norte]238 "},
  };
  for (const Caso& c : kCasos) EXPECT_EQ(buscar(c.texto, c.semilla, categoria::kDireccion), c.tramos) << c.texto;
}

// From a place of a seed's number the runs before it are walked back to their starts: a
// letter past ASCII glued before a run belongs to it, a sign past ASCII ends it, and the
// text's start ends the first.
TEST(TerminosSinMayusculas, TheRunsBeforeANumber) {
  struct Caso {
    std::string_view texto, tramos;
  };
  constexpr Caso kCasos[] = {
      {"Calle Mayor 12; x\xC3\xA9" "calle mayor 12", ""},
      {"Calle Mayor 12; ab\xC3\xA9" "cdefgh\xC3\xA9" "calle mayor 12", ""},
      {"Calle Mayor 12; \xC2\xAB" "calle mayor 12\xC2\xBB", "[calle mayor 12]238 "},
      {"Calle Mayor 12; \xC3\xA9 calle mayor 12", "[calle mayor 12]238 "},
      {"calle mayor 12 y Calle Mayor 12", "[calle mayor 12]238 "},
  };
  for (const Caso& c : kCasos) EXPECT_EQ(buscar(c.texto, "Calle Mayor 12", categoria::kDireccion), c.tramos) << c.texto;
}

// The text's digits are read 64 bytes at a time: a number across the edge of two blocks and
// one that ends the text on an edge are read whole, and a number whose last digit lies past
// an edge is not taken for a shorter one.
TEST(TerminosSinMayusculas, NumbersAcrossTheBlocksOfTheDigitWalk) {
  const std::string semilla = "Calle Sol 123456";
  // Words of one letter up to `donde`, then `escrito`: no place lies in the window of another.
  const auto poner = [](std::string& texto, size_t donde, std::string_view escrito) {
    while (texto.size() < donde) texto += texto.size() % 2 == 0 ? ' ' : 'x';
    texto += escrito;
  };
  std::string texto = semilla;
  poner(texto, 49, " calle sol 123456;");  // digits on bytes 60 to 65
  poner(texto, 111, " CALLE SOL 123456");  // up to byte 128, the text's end
  ASSERT_EQ(texto.size(), 128u);
  EXPECT_EQ(buscar(texto, semilla, categoria::kDireccion), "[calle sol 123456]238 [CALLE SOL 123456]238 ");
  std::string mas_larga = semilla;
  poner(mas_larga, 47, " calle sol 1234567");  // digits on bytes 58 to 64
  EXPECT_EQ(buscar(mas_larga, semilla, categoria::kDireccion), "");
}

// A seed written again with its kind searches nothing more; the same text of another kind
// is a seed of its own.
TEST(TerminosSinMayusculas, ASeedWrittenAgain) {
  const std::string_view texto = "Ruta Norte 12; RUTA NORTE 12; Ruta Norte 12; ruta norte 12.";
  const uint64_t otra = texto.rfind("Ruta Norte 12");
  EXPECT_EQ(buscar(texto, "Ruta Norte 12", categoria::kDireccion, {{otra, otra + 13, categoria::kDireccion, 1, 0}}),
            "[RUTA NORTE 12]238 [Ruta Norte 12]238 [ruta norte 12]238 ");
  EXPECT_EQ(buscar(texto, "Ruta Norte 12", categoria::kIdentificador, {{otra, otra + 13, categoria::kDireccion, 1, 0}}),
            "[RUTA NORTE 12]233 [Ruta Norte 12]238 [ruta norte 12]233 ");
}

// A place where the seed is written again as a span of its kind yields nothing to that seed,
// but stays a place for another seed that opens with the same token.
TEST(TerminosSinMayusculas, APlaceOfTheSeedWrittenAgainServesTheOtherSeeds) {
  const std::string_view texto = "AB123456C XY12; AB123456C; AB123456C xy12; ab123456c.";
  constexpr uint8_t kId = categoria::kIdentificador;
  std::vector<Tramo> tramos = {{0, 14, kId, 2, 0}, {16, 25, kId, 2, 0}, {27, 36, kId, 2, 0}};
  buscar_terminos_sin_mayusculas(texto, tramos);
  EXPECT_EQ(describir(texto, tramos), "[AB123456C XY12]233 [AB123456C]233 [AB123456C xy12]233 [ab123456c]233 ");
  // Alone, the seed finds the places where it is no span yet.
  tramos = {{16, 25, kId, 2, 0}, {27, 36, kId, 2, 0}};
  buscar_terminos_sin_mayusculas(texto, tramos);
  EXPECT_EQ(describir(texto, tramos), "[AB123456C]233 [AB123456C]233 [AB123456C]233 [ab123456c]233 ");
}

TEST(TerminosSinMayusculas, ExistingSpansAtAPlace) {
  const std::string_view texto = "Ruta Norte 12; luego RUTA NORTE 12; RUTA NORTE 12 otra vez";
  // The same value and kind already there adds nothing; a lower-ranked span inside gives way;
  // a span of another kind that only overlaps keeps the place.
  EXPECT_EQ(buscar(texto, "Ruta Norte 12", categoria::kDireccion, {{21, 34, categoria::kDireccion, 1, 0}}),
            "[RUTA NORTE 12]238 [RUTA NORTE 12]238 ");
  EXPECT_EQ(buscar(texto, "Ruta Norte 12", categoria::kDireccion, {{32, 34, categoria::kImporte, 1, 0}}),
            "[RUTA NORTE 12]238 [RUTA NORTE 12]238 ");
  EXPECT_EQ(buscar(texto, "Ruta Norte 12", categoria::kDireccion, {{32, 34, categoria::kIban, 1, 0}}),
            "[12]229 [RUTA NORTE 12]238 ");  // a higher-ranked span inside keeps its place
  EXPECT_EQ(buscar(texto, "Ruta Norte 12", categoria::kDireccion, {{30, 40, categoria::kImporte, 1, 0}}),
            "[E 12; RUTA]231 ");
}

}  // namespace
}  // namespace motor
