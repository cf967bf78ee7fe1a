// The digit-stretch tests that let the rules skip phrase walks: the tracker's answers
// against a reading of each window on its own, whatever order the positions come in, and
// the tables' first-byte test.
#include "motor/reglas/independientes/ventanas_de_cifras.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace motor {
namespace {

bool solo_cifras_leyendo(std::string_view texto, size_t posicion) {
  const size_t desde = posicion > CifrasAntes::kVentana ? posicion - CifrasAntes::kVentana : 0;
  for (size_t p = desde; p < posicion; ++p) {
    const auto b = static_cast<unsigned char>(texto[p]);
    if (b >= 0x80 || b == '#' || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) return false;
  }
  return true;
}

TEST(VentanasDeCifras, ElSeguidorContestaComoLaVentanaLeidaSola) {
  const std::string digitos(150, '7');
  const struct {
    std::string texto;
    std::vector<size_t> posiciones;
  } casos[] = {
      {"123 456 789 012", {0, 4, 8, 12, 15}},
      {"Ref 123 456 " + digitos + " 999", {4, 8, 20, 67, 68, 69, 120, 170}},
      {digitos + "x" + digitos, {10, 150, 151, 152, 214, 215, 216, 301}},
      // A jump past the stretch read, then positions behind it, inside the skipped bytes.
      {digitos + "Z" + digitos, {5, 280, 160, 152, 151, 100, 220, 215, 216}},
      {"12 # 34 " + digitos, {3, 4, 5, 60, 69, 70, 71, 72, 100}},
      {"\xC3\xA9" + digitos, {1, 2, 3, 65, 66, 67}},
      {"@[`{ 12 ", {1, 8}},
  };
  for (const auto& c : casos) {
    CifrasAntes seguidor(c.texto);
    for (const size_t p : c.posiciones)
      EXPECT_EQ(seguidor.solo_cifras_antes(p), solo_cifras_leyendo(c.texto, p)) << c.texto.substr(0, 20) << " @" << p;
  }
}

TEST(VentanasDeCifras, UnaTablaAcabaEnCifraSiSuFiltroDePrimerosBytesTieneUna) {
  const struct {
    char primera;
    bool ninguna;
  } casos[] = {{'0', false}, {'5', false}, {'9', false}, {'n', true}, {'/', true}, {':', true}};
  for (const auto& c : casos) {
    TablaDeFrases t{};
    const auto b = static_cast<unsigned char>(c.primera);
    t.iniciales[b / 64] |= uint64_t{1} << (b % 64);
    EXPECT_EQ(ninguna_frase_acaba_en_cifra(t), c.ninguna) << c.primera;
    const TablaDeFrases vacia{};
    const TablaDeFrases* const dos[] = {&vacia, &t};
    EXPECT_EQ(ninguna_frase_acaba_en_cifra(dos), c.ninguna) << c.primera;
  }
}

}  // namespace
}  // namespace motor
