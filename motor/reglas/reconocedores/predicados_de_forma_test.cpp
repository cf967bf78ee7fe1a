#include "motor/reglas/reconocedores/predicados_de_forma.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/texto/predicados_de_palabras.h"

namespace motor {
namespace {

struct Caso {
  const char* palabra;
  bool esperada;
};

TEST(PredicadosDeForma, PalabraCorriente) {
  for (const Caso& c : std::vector<Caso>{{"Adesso", true},    // the common-word list, short fold
                                         {"AHORA", true},
                                         {"Los", true},       // first fingerprint table
                                         {"Grupo", true},     // second fingerprint table
                                         {"Ferrer", false},
                                         {"", false}})
    EXPECT_EQ(es_palabra_corriente(c.palabra), c.esperada) << c.palabra;
}

TEST(PredicadosDeForma, ConocidaOExcluida) {
  for (const Caso& c : std::vector<Caso>{{"Factura", true},           // known
                                         {"Fulano", true},            // excluded once folded
                                         {" Dear\u00a0Sir, ", true},  // folded and trimmed: "dear sir"
                                         {"Dear  Sir", false},        // two spaces stay two
                                         {"Ferrer", false},
                                         {"", false}})
    EXPECT_EQ(es_palabra_conocida_o_excluida(c.palabra), c.esperada) << c.palabra;
}

TEST(PredicadosDeForma, MayusculasDeUnaPalabra) {
  for (const Caso& c : std::vector<Caso>{{"AB", true},
                                         {"A\u0301B", true},  // a mark between two capitals
                                         {"A", false},
                                         {"AB C", false},
                                         {"AB1", false}})
    EXPECT_EQ(todo_en_mayusculas(c.palabra), c.esperada) << c.palabra;
  for (const Caso& c : std::vector<Caso>{{"A", false},
                                         {"A1", false},
                                         {"Ab", true},
                                         {"ABC", true},
                                         {"AbC", true},
                                         {"aB", false},
                                         {"A\u0301b", true}})
    EXPECT_EQ(empieza_por_mayuscula(c.palabra), c.esperada) << c.palabra;
}

struct TramoLeido {
  uint64_t inicio, fin;
  uint8_t categoria, confianza, marca;
  bool operator==(const TramoLeido&) const = default;
};
std::vector<TramoLeido> leidos(const std::vector<Tramo>& tramos) {
  std::vector<TramoLeido> r;
  for (const Tramo& t : tramos) r.push_back({t.inicio, t.fin, t.categoria, t.confianza, t.marca});
  return r;
}

TEST(PredicadosDeForma, PersonaSiLibre) {
  const std::string_view texto = "Ana Mar\u00eda Ruiz y Banco Sol vinieron";  // Ana 0-3, María 4-10, Ruiz 11-15
  const auto nunca = [](std::string_view) { return false; };
  const std::vector<Tramo> previos = {{22, 31, categoria::kOrganizacion, 1, 0}};
  using V = std::vector<TramoLeido>;

  // Person spans inside the range are replaced by the one span; others stay in their order.
  std::vector<Tramo> nuevos = {{0, 3, categoria::kPersona, 1, 0}, {27, 36, categoria::kPersona, 1, 0},
                               {11, 15, categoria::kPersona, 1, 0}};
  anadir_persona_si_libre(texto, previos, 0, 15, nuevos, nunca);
  EXPECT_EQ(leidos(nuevos), (V{{27, 36, categoria::kPersona, 1, 0}, {0, 15, categoria::kPersona, 1, 0}}));

  // A person span only partly inside, or any other span touching the range, adds nothing.
  std::vector<Tramo> parcial = {{10, 20, categoria::kPersona, 1, 0}};
  anadir_persona_si_libre(texto, previos, 0, 15, parcial, nunca);
  EXPECT_EQ(leidos(parcial), (V{{10, 20, categoria::kPersona, 1, 0}}));
  std::vector<Tramo> vacios;
  anadir_persona_si_libre(texto, previos, 16, 27, vacios, nunca);
  EXPECT_EQ(leidos(vacios), V{});

  // The caller's exclusion test sees the range's text.
  std::string_view visto;
  anadir_persona_si_libre(texto, previos, 0, 15, vacios, [&](std::string_view t) {
    visto = t;
    return true;
  });
  EXPECT_EQ(visto, "Ana Mar\u00eda Ruiz");
  EXPECT_EQ(leidos(vacios), V{});
}

}  // namespace
}  // namespace motor
