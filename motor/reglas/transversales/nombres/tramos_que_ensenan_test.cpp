#include "motor/reglas/transversales/nombres/tramos_que_ensenan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/reglas/transversales/nombres/pruebas_del_repaso.h"

namespace motor {
namespace {

// A text said to be of one piece is one to por_piezas_entre_comas, wherever in an eight-byte
// block its blank or comma stands; a blank or comma at an end, though it parts nothing, only
// sends the text the long way.
TEST(TramosQueEnsenan, DeUnaPiezaSoloCuandoLasPiezasSonUnaONinguna) {
  const struct {
    std::string texto;
    bool de_una_pieza;
  } casos[] = {
      {"", true}, {"Quintanillaceberenguer", true}, {"O'Neil-Smith", true}, {"Núñez", true}, {"Zoë", true},
      {"Ứngdung", true}, {"Ab.Cd.Ef.Gh.Ij", true}, {"Abc\x01" "def", true}, {"Ana Ruiz", false},
      {"Jean\tPierre", false}, {"Ana\nRuiz", false}, {"María\xC2\xA0" "Pérez", false},
      {"Müller\xE3\x80\x80" "Schmidt", false}, {"Abcdefg,h", false}, {"Abcdefgh,i", false},
      {"Abcdefghijklmnop q", false}, {"Ana\xE2\x80\x83" "Ruiz", false}, {"Ruiz,", false}, {"\xE2\x80\x83" "Ana", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    size_t piezas = 0;
    por_piezas_entre_comas(c.texto, [&](std::string_view) { ++piezas; });
    EXPECT_EQ(de_una_pieza(c.texto), c.de_una_pieza);
    if (de_una_pieza(c.texto)) {
      EXPECT_LE(piezas, 1u);
    }
  }
}

// A span is a copy only of the last one seen at its start, told by its length and by whether
// its flag is 0, 1 or another; a span past the text's end, reversed or too long is none.
TEST(TramosQueEnsenan, CopiaSoloDelUltimoTramoVistoEnSuInicio) {
  const struct {
    Tramo tramo;
    bool copia;
  } casos[] = {
      {{10, 18, 1, 1, 0}, false}, {{10, 18, 1, 1, 0}, true},  {{10, 18, 1, 1, 1}, false},
      {{10, 18, 1, 1, 1}, true},  {{10, 18, 1, 1, 2}, false}, {{10, 18, 1, 1, 7}, true},
      {{10, 20, 1, 1, 7}, false}, {{10, 18, 1, 1, 2}, false}, {{11, 18, 1, 1, 2}, false},
      {{10, 18, 1, 1, 2}, true},  {{99, 105, 1, 1, 0}, false}, {{100, 105, 1, 1, 0}, false},
      {{100, 105, 1, 1, 0}, false}, {{30, 20, 1, 1, 0}, false}, {{30, 20, 1, 1, 0}, false},
      {{0, 8192, 1, 1, 0}, false}, {{0, 8192, 1, 1, 0}, false}, {{0, 8191, 1, 1, 0}, false},
      {{0, 8191, 1, 1, 0}, true},
  };
  CopiasPorInicio copias(100);
  for (size_t k = 0; k < std::size(casos); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(copias.es_copia(casos[k].tramo), casos[k].copia);
  }
}

// Many starts, each seen once, then all again in another order: every one is still its own
// start's, however the starts were kept as they came.
TEST(TramosQueEnsenan, CopiasDeMuchosIniciosSeRecuerdanTodas) {
  constexpr uint64_t kInicios = 5000;
  CopiasPorInicio copias(8 * kInicios);
  for (uint64_t i = 0; i < kInicios; ++i) EXPECT_FALSE(copias.es_copia({8 * i, 8 * i + 1 + i % 5, 1, 1, 0}));
  for (uint64_t i = kInicios; i-- > 0;) {
    EXPECT_TRUE(copias.es_copia({8 * i, 8 * i + 1 + i % 5, 1, 1, 0}));
    EXPECT_FALSE(copias.es_copia({8 * i, 8 * i + 7, 1, 1, 0}));
  }
}

// The stages that share a reading's marks each start afresh: a span one of them saw is new
// to the next, every time, past the point where the rounds start again, and a text longer
// than the marks held gets marks for all its bytes.
TEST(TramosQueEnsenan, CadaRondaDeLasMarcasCompartidasEmpiezaSinCopias) {
  MarcasDeCopias marcas;
  const Tramo tramo{40, 46, 1, 1, 0};
  for (int ronda = 0; ronda < 70000; ++ronda) {
    CopiasPorInicio copias(marcas, 50);
    if (copias.es_copia(tramo) || !copias.es_copia(tramo)) FAIL() << "ronda " << ronda;
  }
  CopiasPorInicio mayor(marcas, 5000);
  EXPECT_FALSE(mayor.es_copia({4000, 4003, 1, 1, 0}));
  EXPECT_TRUE(mayor.es_copia({4000, 4003, 1, 1, 0}));
  EXPECT_FALSE(mayor.es_copia(tramo));
}

// Rounds over one reading's marks, of a few spans over a long text and then of a span at
// every eighth byte, answer as a mark per byte cleared at each round would: within a round
// the last span seen at a start is found whatever the marks are kept as, and a later round
// sees none of an earlier one's, before and after the marks change form.
TEST(TramosQueEnsenan, LasRondasDeUnaLecturaResponden) {
  constexpr uint64_t kBytes = 20000;
  MarcasDeCopias marcas;
  const auto ronda = [&](uint64_t paso, uint64_t cuantos) {
    CopiasPorInicio copias(marcas, kBytes);
    std::vector<uint16_t> modelo(kBytes, 0);
    for (int vuelta = 0; vuelta < 2; ++vuelta)
      for (uint64_t k = 0; k < cuantos; ++k) {
        const uint64_t inicio = (k * paso) % kBytes;
        const Tramo t{inicio, inicio + 1 + (k + vuelta) % 3, 1, 1, static_cast<uint8_t>(k % 4)};
        const auto clave = static_cast<uint16_t>(((t.fin - t.inicio) << 2 | (t.marca < 2 ? t.marca : 2)) + 1);
        ASSERT_EQ(copias.es_copia(t), modelo[inicio] == clave) << paso << " " << k << " " << vuelta;
        modelo[inicio] = clave;
      }
  };
  ronda(997, 40);
  ronda(997, 40);
  ronda(8, kBytes / 8);
  ronda(8, kBytes / 8);
  ronda(997, 40);
}

// Within a post-pass, a stage goes on with the round of the stage before over the same list
// grown, and answers as a fresh round over it would: the earlier spans as that round did, a
// later copy of one of them from the marks it left. Outside a post-pass, for a shorter list, or
// once the round was gone on with, a stage starts afresh, with the same answers.
TEST(TramosQueEnsenan, LaEtapaSiguienteSigueLaRondaDeLaAnterior) {
  const std::vector<Tramo> primeros{{10, 18, 1, 1, 0}, {10, 18, 1, 1, 0}, {30, 35, 1, 1, 0}};
  std::vector<Tramo> crecida = primeros;
  crecida.push_back({30, 35, 1, 1, 0});
  crecida.push_back({50, 55, 1, 1, 0});
  crecida.push_back({10, 18, 1, 1, 0});
  const auto respuestas = [](CopiasPorInicio& copias, const std::vector<Tramo>& lista) {
    std::vector<bool> r;
    for (size_t i = 0; i < lista.size(); ++i) r.push_back(copias.es_copia_en(i, lista[i]));
    return r;
  };
  const std::vector<bool> esperadas{false, true, false, true, false, true};
  // A short text keeps the marks by byte, a long one in a table by start.
  const struct {
    bool en_una_pasada;
    size_t tramos;  // the list the second stage is told of
    size_t bytes;
  } casos[] = {{true, crecida.size(), 100},  {false, crecida.size(), 100},  {true, 2, 100},
               {true, crecida.size(), 1000000}, {false, crecida.size(), 1000000}, {true, 2, 1000000}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.en_una_pasada) + " " + std::to_string(c.tramos) + " " + std::to_string(c.bytes));
    MarcasDeCopias marcas;
    marcas.en_una_pasada = c.en_una_pasada;
    {
      CopiasPorInicio primera(marcas, c.bytes, primeros.size());
      EXPECT_EQ(respuestas(primera, primeros), (std::vector<bool>{false, true, false}));
    }
    {
      CopiasPorInicio segunda(marcas, c.bytes, c.tramos, CopiasPorInicio::Siguiendo{});
      EXPECT_EQ(respuestas(segunda, crecida), esperadas);
    }
    CopiasPorInicio tercera(marcas, c.bytes, crecida.size(), CopiasPorInicio::Siguiendo{});
    EXPECT_EQ(respuestas(tercera, crecida), esperadas);
  }
}

}  // namespace
}  // namespace motor
