#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/reglas/organizaciones/organizaciones.h"
#include "motor/reglas/organizaciones/palabras_de_organizacion.h"
#include "motor/reglas/organizaciones/prueba_de_organizaciones.h"

namespace motor {
namespace {

using prueba::kTodos;
using prueba::halladas;
using prueba::Nombres;

constexpr uint32_t kSinAleman = kTodos & ~kIdiomaAleman;

TEST(NombresTrasPresentador, ElPresentadorQuedaFuera) {
  struct Caso {
    std::string_view texto;
    uint32_t idiomas;
    Nombres nombres;
  } casos[] = {
      // The party of an agreement, not a person.
      {"Firmamos un contrato con Alfa Beta ayer.", kTodos, {"Alfa Beta"}},
      {"Firmamos un contrato con Mar\u00EDa L\u00F3pez ayer.", kTodos, {}},
      {"Firmamos un contrato con Alfa Beta ayer.", kIdiomaIngles, {}},  // con needs Spanish or Portuguese
      {"Assin\u00E1mos o contrato com Alfa Beta.", kIdiomaPortugues, {"Alfa Beta"}},
      {"El pago a Zorblat Ferrox lleg\u00F3.", kTodos, {"Zorblat Ferrox"}},
      {"Our agreement with Zorblat Ferrox ended.", kTodos, {"Zorblat Ferrox"}},
      {"Our agreement with Zorblat Ferrox ended.", kIdiomaEspanol, {}},
      {"Our agreement with Hermanos ended.", kTodos, {}},  // a generic word alone
      // An introducing keyword in lower case.
      {"Trabaja para la empresa Zorblat Ferrox desde hoy.", kTodos, {"Zorblat Ferrox"}},
      {"Lo paga el cliente Zorblat desde hoy.", kTodos, {"Zorblat"}},
      // A German introducing noun with a capital, only with German on.
      {"Wir haben die Firma Zorblat Ferrox beauftragt.", kTodos, {"Zorblat Ferrox"}},
      {"Wir haben die Firma Zorblat Ferrox beauftragt.", kSinAleman, {}},
      {"Wir haben die FIRMA Zorblat Ferrox beauftragt.", kTodos, {}},
      {"Wir haben die Firma", kTodos, {}},
      // A run of numbers, longer than a block of eight words or not, introduces nothing, and
      // the word after it is read as any other.
      {"1 2 3 4 5 6 7 8 9 10 11 contrato con Alfa Beta ayer.", kTodos, {"Alfa Beta"}},
      {"Ref 2024 12 34 trabaja para la empresa Zorblat Ferrox desde 7 8 9.", kTodos, {"Zorblat Ferrox"}},
      {"Ref 2024 12 34 la empresa Zorblat Ferrox 7 8", kTodos, {}},
      {"Pagamos 12 a 3 Zorblat Ferrox.", kTodos, {}},
      // Nor does a keyword before a word in small letters, or at the text's end.
      {"Firmamos un contrato con zorblat Ferrox ayer.", kTodos, {}},
      {"Trabaja para la empresa", kTodos, {}},
  };
  for (const Caso& c : casos) EXPECT_EQ(halladas(c.texto, c.idiomas), c.nombres) << c.texto;
}

// A word met again, whose spelling's answers are known by then, introduces as it did the
// first time: each line twice, after lower-case words before capitals and digits.
TEST(NombresTrasPresentador, LaSegundaVezComoLaPrimera) {
  struct Caso {
    std::string_view linea;
    uint32_t idiomas;
    Nombres nombres;
  } casos[] = {
      {"Firmamos un contrato con Alfa Beta ayer.", kTodos, {"Alfa Beta"}},
      {"Assin\u00E1mos o contrato com Alfa Beta.", kIdiomaPortugues, {"Alfa Beta"}},
      {"El pago a Zorblat Ferrox lleg\u00F3.", kTodos, {"Zorblat Ferrox"}},
      {"Our agreement with Zorblat Ferrox ended.", kTodos, {"Zorblat Ferrox"}},
      {"We signed the agreement to Zorblat Ferrox then.", kTodos, {"Zorblat Ferrox"}},
      {"Trabaja para la empresa Zorblat Ferrox desde hoy.", kTodos, {"Zorblat Ferrox"}},
      {"Lo paga el cliente Zorblat desde hoy.", kTodos, {"Zorblat"}},
      {"Wir haben die Firma Zorblat Ferrox beauftragt.", kTodos, {"Zorblat Ferrox"}},
      {"Pagamos 12 por unidad a 3 Zorblat Ferrox y nada m\u00E1s.", kTodos, {}},
  };
  for (const Caso& c : casos) {
    const std::string texto = std::string(c.linea) + "\n" + std::string(c.linea);
    Nombres esperados = c.nombres;
    esperados.insert(esperados.end(), c.nombres.begin(), c.nombres.end());
    EXPECT_EQ(halladas(texto, c.idiomas), esperados) << texto;
  }
}

TEST(NombresTrasPresentador, UnOrganismoOUnaAbreviaturaNoSonLaParte) {
  struct Caso {
    std::string_view texto;
    size_t palabra;  // the joining word
  } casos[] = {
      {"el contrato con Ayuntamiento de Zorblat", 2},  // a public body has rules of its own
      {"el pago a S.L.U hoy", 2},                      // capitals and full stops only
  };
  for (const Caso& c : casos) {
    std::vector<Tramo> tramos;
    ReconocimientoDeOrganizaciones r(c.texto, kTodos, tramos);
    EXPECT_EQ(nombre_tras_presentador(r, c.palabra), std::nullopt) << c.texto;
    EXPECT_TRUE(tramos.empty()) << c.texto;
  }
}

}  // namespace
}  // namespace motor
