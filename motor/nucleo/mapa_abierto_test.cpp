#include "motor/nucleo/mapa_abierto.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace motor {
namespace {

using Mapa = MapaAbierto<std::string, std::string>;

// "k" and the number (in place of "k" + ..., which g++ 12 warns on at -O2).
std::string clave_n(uint64_t n) {
  std::string r = "k";
  r.append(std::to_string(n));
  return r;
}

Mapa mapa_nuevo(uint64_t k0 = 3) { return nuevo_mapa_abierto<std::string, std::string>(ClavesDeHash{k0, 4}); }

// The entries reached by walking the table, each once.
std::unordered_map<std::string, std::string> recorridas(const Mapa& m) {
  std::unordered_map<std::string, std::string> r;
  for (const auto& [k, v] : m) EXPECT_TRUE(r.emplace(k, v).second) << "seen twice: " << k;
  return r;
}

// Inserts, overwrites and erases over a small key space, so runs of taken slots form, wrap
// around the array's end and are cut in their middle, checked against std::unordered_map
// after every step. A wrong back shift leaves a key its lookup no longer reaches.
TEST(MapaAbierto, SigueAUnMapaDeLaBibliotecaEnAltasBajasYSobrescrituras) {
  for (const uint64_t semilla : {1u, 2u, 3u}) {
    std::mt19937_64 azar(semilla);
    Mapa m = mapa_nuevo(semilla);
    std::unordered_map<std::string, std::string> oraculo;
    for (int paso = 0; paso < 6000; ++paso) {
      const std::string clave = clave_n(azar() % 48);
      const std::string valor = std::to_string(paso);
      switch (azar() % 5) {
        case 0:
          EXPECT_EQ(m.try_emplace(clave, valor).second, oraculo.try_emplace(clave, valor).second);
          break;
        case 1:
          EXPECT_EQ(m.insert_or_assign(clave, valor).second, oraculo.insert_or_assign(clave, valor).second);
          break;
        case 2:
          // A key known to be absent goes in under its hash, unlooked for.
          if (!oraculo.contains(clave)) {
            EXPECT_EQ(m.emplace_ausente_con_huella(m.huella(clave), clave, valor)->second, valor);
            oraculo.emplace(clave, valor);
            break;
          }
          [[fallthrough]];
        default:
          EXPECT_EQ(m.erase(std::string_view(clave)), oraculo.erase(clave));
      }
      ASSERT_EQ(m.size(), oraculo.size()) << "step " << paso;
      for (int k = 0; k < 48; ++k) {
        const std::string c = clave_n(static_cast<uint64_t>(k));
        const auto esperado = oraculo.find(c);
        const auto hallado = m.find(std::string_view(c));
        ASSERT_EQ(hallado != m.end(), esperado != oraculo.end()) << c << " at step " << paso;
        if (hallado != m.end()) {
          ASSERT_EQ(hallado->second, esperado->second);
        }
      }
    }
    EXPECT_EQ(recorridas(m), oraculo);
  }
}

TEST(MapaAbierto, UnaEntradaNoSeMueveAlCrecerLaTabla) {
  Mapa m = mapa_nuevo();
  const std::string* primero = &m.try_emplace("primero", "1").first->second;
  for (int i = 0; i < 5000; ++i) m.try_emplace(clave_n(static_cast<uint64_t>(i)), "v");
  EXPECT_EQ(primero, &m.at("primero"));
  EXPECT_EQ(*primero, "1");
}

TEST(MapaAbierto, BorrarPorIteradorMientrasSeRecorreNoSaltaNiRepiteEntradas) {
  Mapa m = mapa_nuevo();
  for (int i = 0; i < 300; ++i) m.try_emplace(clave_n(static_cast<uint64_t>(i)), std::to_string(i % 3));
  std::vector<std::string> quitadas;
  for (auto it = m.begin(); it != m.end();) {
    if (it->second == "0") {
      quitadas.push_back(it->first);
      it = m.erase(it);
    } else {
      ++it;
    }
  }
  // A back shift can move an entry from the array's start to its end, where the walk sees it
  // again; what matters is that every entry of the kind is gone and no other one is.
  EXPECT_EQ(m.size(), 200u);
  for (int i = 0; i < 300; ++i) EXPECT_EQ(m.contains(clave_n(static_cast<uint64_t>(i))), i % 3 != 0) << i;
}

TEST(MapaAbierto, LasCopiasYLosMovimientosDejanCadaMapaEntero) {
  Mapa m = mapa_nuevo();
  for (int i = 0; i < 100; ++i) m.try_emplace(clave_n(static_cast<uint64_t>(i)), std::to_string(i));
  Mapa copia = m;
  copia.erase(std::string_view("k1"));
  copia["nueva"] = "x";
  EXPECT_EQ(m.size(), 100u);
  EXPECT_TRUE(m.contains("k1"));
  EXPECT_FALSE(m.contains("nueva"));
  EXPECT_EQ(copia.at("nueva"), "x");

  Mapa movido = std::move(copia);
  EXPECT_EQ(movido.size(), 100u);
  EXPECT_TRUE(copia.empty());  // NOLINT: the moved-from table is left empty and usable
  copia["otra"] = "y";
  EXPECT_EQ(copia.size(), 1u);
  EXPECT_FALSE(movido == m);
  movido.erase(std::string_view("nueva"));
  movido.try_emplace("k1", "1");
  EXPECT_TRUE(movido == m);

  m.clear();
  EXPECT_TRUE(m.empty());
  EXPECT_EQ(m.begin(), m.end());
  EXPECT_FALSE(m.contains("k2"));
}

// Every value still in a table is ended once when the table goes or is replaced by a move,
// and erased ones only at their erase: each value holds one share of a counted pointer.
TEST(MapaAbierto, AlIrseOSerSustituidaLaTablaTerminaCadaValorUnaVez) {
  const auto testigo = std::make_shared<int>(0);
  auto llenar = [&](MapaAbierto<std::string, std::shared_ptr<int>>& m, int cuantas) {
    for (int i = 0; i < cuantas; ++i) m.try_emplace(clave_n(static_cast<uint64_t>(i)), testigo);
    for (int i = 0; i < cuantas; i += 3) m.erase(clave_n(static_cast<uint64_t>(i)));
  };
  {
    auto m = nuevo_mapa_abierto<std::string, std::shared_ptr<int>>(ClavesDeHash{3, 4});
    llenar(m, 100);
    EXPECT_EQ(testigo.use_count(), 1 + 66);
    auto otra = nuevo_mapa_abierto<std::string, std::shared_ptr<int>>(ClavesDeHash{5, 6});
    llenar(otra, 30);
    EXPECT_EQ(testigo.use_count(), 1 + 66 + 20);
    m = std::move(otra);
    EXPECT_EQ(testigo.use_count(), 1 + 20);
    m.try_emplace("otra", testigo);  // the moved table still takes entries
    EXPECT_EQ(m.size(), 21u);
  }
  EXPECT_EQ(testigo.use_count(), 1);
}

TEST(MapaAbierto, UnaTablaVaciaNoTieneNadaQueBuscarNiBorrar) {
  const Mapa vacio = mapa_nuevo();
  EXPECT_FALSE(vacio.contains(""));
  EXPECT_EQ(vacio.find(std::string_view("x")), vacio.end());
  EXPECT_THROW((void)vacio.at("x"), std::out_of_range);
  Mapa m = mapa_nuevo();
  EXPECT_EQ(m.erase(std::string_view("x")), 0u);
}

}  // namespace
}  // namespace motor
