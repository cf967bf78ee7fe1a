// The cases that decide whether the address words do their job, side by side: the gazette
// filter, the postcode shapes, the floor flag of the address tail, the province of a
// postcode and the width of a line of running text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "motor/datos/tablas_de_huellas.h"
#include "motor/reglas/reconocedores/cola_de_direccion.h"
#include "motor/reglas/reconocedores/palabras_de_direccion.h"
#include "motor/reglas/reconocedores/referencias_oficiales.h"
#include "motor/reglas/idiomas/posicion_en_la_linea.h"

namespace motor {
namespace {

bool se_queda(const std::string& texto) { return no_es_referencia_de_boletin(texto, 0, texto.size()); }

// How many bytes of resto the address takes in: the reading starts where direccion ends, and that
// start is taken off the end returned, an offset in the joined text. 0 means that the address did
// not grow.
size_t alargado(const std::string& direccion, const std::string& resto, bool pisos) {
  const std::string texto = direccion + resto;
  const SaltosDeLinea saltos(texto);
  return alargar_direccion(texto, saltos, direccion.size(), datos::huellas_de_pisos_y_puertas, pisos).fin -
         direccion.size();
}

// The line has exactly the asked number of ASCII characters, five letters and a space in turn, and
// the question is put at its middle: offset 32 for a line of 64.
bool corrida_de(size_t caracteres) {
  std::string linea;
  for (size_t k = 0; k < caracteres; ++k) linea += k % 6 == 5 ? ' ' : 'a';
  const SaltosDeLinea saltos(linea);
  return dentro_de_linea_corrida(linea, saltos, caracteres / 2);
}

TEST(CasosDeDireccion, LoQueDecideCadaPrueba) {
  struct Caso {
    const char* que;
    // Some cases capture piso and others capture nothing, so their lambdas differ in type;
    // std::function lets one table hold them all.
    std::function<bool()> prueba;
    bool esperado;
  };
  // Eight bytes for seven characters, as the ordinal sign takes two, so the growth is compared
  // with size(). The lambdas hold it by reference, and it must outlive the loop below.
  const std::string piso = ", 3.\xC2\xBA B";
  // Lengths are in bytes and cover the whole text: 8 for "SW1A 1AA", 13 for " 28013 Madrid". The
  // cases come in near pairs, such as 28013 against 99013 or 63 characters against 64, so that a
  // single difference decides each.
  const Caso casos[] = {
      {"BOE-A-2023-12345 is dropped", [] { return se_queda("BOE-A-2023-12345"); }, false},
      {"BORME-C-2019-1234. is dropped", [] { return se_queda("BORME-C-2019-1234."); }, false},
      {"BOE-A-23-12345 stays", [] { return se_queda("BOE-A-23-12345"); }, true},
      {"boe-A-2023-12345 stays", [] { return se_queda("boe-A-2023-12345"); }, true},
      {"SW1A 1AA is a postcode", [] { return codigo_postal_al_principio("SW1A 1AA") == 8; }, true},
      {"M1 1AE is a postcode", [] { return codigo_postal_al_principio("M1 1AE") == 6; }, true},
      {"SW1A1AA is none", [] { return codigo_postal_al_principio("SW1A1AA") != 0; }, false},
      {", 3.\xC2\xBA B extends with the flag", [&] { return alargado("Calle Mayor 12", piso, true) == piso.size(); }, true},
      {", 3.\xC2\xBA B does not without it", [&] { return alargado("Calle Mayor 12", piso, false) != 0; }, false},
      {" 28013 Madrid extends", [] { return alargado("Calle Mayor 12", " 28013 Madrid", false) == 13; }, true},
      {" 99013 Madrid does not", [] { return alargado("Calle Mayor 12", " 99013 Madrid", false) != 0; }, false},
      {"a line of 63 characters is no running line", [] { return corrida_de(63); }, false},
      {"a line of 64 characters is one", [] { return corrida_de(64); }, true},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.prueba(), c.esperado) << c.que;
}

}  // namespace
}  // namespace motor
