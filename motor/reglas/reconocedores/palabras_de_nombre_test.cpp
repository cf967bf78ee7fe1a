#include "motor/reglas/reconocedores/palabras_de_nombre.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "motor/datos/tablas_de_huellas.h"

namespace motor {
namespace {

// The fingerprint tests answer as a bisection of both whole tables, and of each apart, for every
// entry, the values on each side of it and the ends of the range, the bucket edges of any index
// included.
TEST(EsHuellaDeNombrePropio, AnswersAsBothWholeTables) {
  const auto en_alguna = [](uint32_t h) {
    return huella_en_la_tabla(datos::huellas_de_nombres_que_abren, h) ||
           huella_en_la_tabla(datos::huellas_de_apellidos_en_pareja, h);
  };
  std::vector<uint32_t> pruebas = {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu};
  size_t entradas = 0;
  for (const TablaDeHuellas32* t : {&datos::huellas_de_nombres_que_abren, &datos::huellas_de_apellidos_en_pareja}) {
    ASSERT_GT(t->cuantas, 0u);
    for (const uint32_t h : t->vista()) {
      ++entradas;
      EXPECT_TRUE(es_huella_de_nombre_propio(h)) << h;
      pruebas.push_back(h - 1);
      pruebas.push_back(h + 1);
    }
  }
  ASSERT_GT(entradas, 1000u);
  size_t fuera = 0;
  for (const uint32_t h : pruebas) {
    EXPECT_EQ(es_huella_de_nombre_propio(h), en_alguna(h)) << h;
    EXPECT_EQ(es_huella_de_nombre_que_abre(h), huella_en_la_tabla(datos::huellas_de_nombres_que_abren, h)) << h;
    EXPECT_EQ(es_huella_de_apellido_en_pareja(h), huella_en_la_tabla(datos::huellas_de_apellidos_en_pareja, h)) << h;
    fuera += !en_alguna(h);
  }
  EXPECT_GT(fuera, 0u);
}

// Every ASCII character after a letter: only the white space and the listed signs end the
// word, whether the text goes on past ASCII or not.
TEST(FinDePalabraOPuntuacion, EveryAsciiCharacterEndsTheWordOnlyWhenListed) {
  constexpr std::string_view kFines = "\t\n\v\f\r !\"),.:;?]";
  for (int c = 1; c < 0x80; ++c) {
    for (const std::string_view cola : {std::string_view("b"), std::string_view("\xC3\xA9")}) {
      const std::string texto = std::string("a") + static_cast<char>(c) + std::string(cola);
      const FinDePalabraOPuntuacion f = fin_de_palabra_o_puntuacion(texto);
      const bool fin = kFines.find(static_cast<char>(c)) != std::string_view::npos;
      EXPECT_EQ(f.hallado, fin) << c;
      EXPECT_EQ(f.posicion, fin ? 1u : texto.size()) << c;
    }
  }
}

TEST(FinDePalabraOPuntuacion, ReadsPastAsciiForTheWiderSigns) {
  struct Caso {
    std::string_view texto;
    bool hallado;
    size_t posicion;
  };
  const Caso casos[] = {
      {"Jos\xC3\xA9 Ruiz", true, 5},           // a space after a letter past ASCII
      {"Ana\xC2\xBB", true, 3},                // »
      {"Ana\xE2\x80\x9D y", true, 3},          // ”
      {"Ana\xE2\x80\xA6", true, 3},            // …
      {"Ana\xC2\xA0Ruiz", true, 3},            // a no-break space
      {"Mar\xC3\xAD" "a-Jos\xC3\xA9", false, 12},  // a hyphen does not end it
      {"", false, 0},
  };
  for (const Caso& c : casos) {
    const FinDePalabraOPuntuacion f = fin_de_palabra_o_puntuacion(c.texto);
    EXPECT_EQ(f.hallado, c.hallado) << c.texto;
    EXPECT_EQ(f.posicion, c.posicion) << c.texto;
  }
}

}  // namespace
}  // namespace motor
