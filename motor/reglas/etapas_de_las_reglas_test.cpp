// The stage tables declare, row by row, the countries and the categories each row may push;
// these checks hold the declarations to the packs that gate the rows, so that a row moved
// to another pack or given a new category cannot drift from what it says of itself.
#include "motor/reglas/etapas_de_las_reglas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "motor/deteccion/cierre_de_las_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/pasada_de_las_reglas.h"

namespace motor {
namespace {

// One row of any of the three tables, as the checks see it.
struct FilaVista {
  std::string_view tabla;
  std::string_view nombre;
  uint32_t paquetes;
  PaisesDeLaEtapa paises;
  std::span<const uint8_t> categorias;
};

std::vector<FilaVista> todas_las_filas() {
  std::vector<FilaVista> filas;
  for (const EtapaDeLasReglas& e : etapas_de_las_reglas())
    filas.push_back({"kEtapas", e.nombre, e.paquetes, e.paises, e.categorias});
  for (const EtapaPorPalabra& e : etapas_por_palabra())
    filas.push_back({"kPorPalabra", e.nombre, e.paquetes, e.paises, e.categorias});
  for (const EtapaDeLasReglas& e : etapas_del_cierre())
    filas.push_back({"kCierre", e.nombre, e.paquetes, e.paises, e.categorias});
  return filas;
}

// The one real row gated by a pack that does not stand for its country: the Irish walk
// after the United States block runs under the United States bit and, by its condition,
// only with the Irish one as well. Its country is right; its mask says too little.
bool es_excepcion_conocida_de_mascara(std::string_view nombre) {
  return nombre == "Irish identifiers and postcodes after the United States block";
}

std::string letras(PaisesDeLaEtapa paises) {
  std::string s;
  for (uint8_t pais = 0; pais < std::size(kLetrasDePais); ++pais)
    if ((paises >> pais) & 1U) s += std::string(kLetrasDePais[pais]) + " ";
  return s;
}

TEST(EtapasDeLasReglas, LasLetrasDePaisSonLasDeLosIndicesDeLasCategorias) {
  // The rows name countries by the letters of this header; the indexes must be those of
  // pais_de_categoria, or every declaration would name the wrong country.
  for (uint8_t pais = 0; pais < std::size(kLetrasDePais); ++pais)
    EXPECT_EQ(kLetrasDePais[pais], codigo_de_pais(pais)) << int(pais);
  EXPECT_EQ(std::size(kLetrasDePais), size_t{kSinPais});
  static_assert(paises_de("") == 0);
  static_assert(paises_de("ES") == 1U);
  static_assert(paises_de("AU  DE") == 0b110U);
}

TEST(EtapasDeLasReglas, CadaPaqueteTieneSusPaises) {
  std::set<uint32_t> vistos;
  for (const PaisesDelPaquete& p : kPaisesDeLosPaquetes) {
    EXPECT_NE(p.paises, 0U) << p.paquete;
    EXPECT_TRUE(vistos.insert(p.paquete).second) << p.paquete;
  }
  EXPECT_EQ(vistos.size(), 10U);
  EXPECT_EQ(paises_de_la_mascara(kPaqueteItaliano), paises_de("IT CH"));
  EXPECT_EQ(paises_de_la_mascara(kPaqueteIngles | kPaqueteFrances),
            paises_de("GB IE US AU CA SG NZ FR BE LU CH MC"));
  EXPECT_EQ(paises_de_la_mascara(0), paises_de_la_mascara(~0U));
}

TEST(EtapasDeLasReglas, LosNombresVisiblesSonUnicosEnLasTresTablas) {
  std::set<std::string_view> nombres;
  for (const FilaVista& f : todas_las_filas())
    EXPECT_TRUE(nombres.insert(f.nombre).second) << f.tabla << ": " << f.nombre;
}

TEST(EtapasDeLasReglas, CadaCategoriaDePaisQueEmpujaUnaFilaEsDeUnPaisDeclarado) {
  for (const FilaVista& f : todas_las_filas())
    for (uint8_t c : f.categorias) {
      ASSERT_LT(c, kCategorias) << f.nombre;
      const uint8_t pais = pais_de_categoria(c);
      if (pais == kSinPais) continue;  // a category of no country may come from any row
      EXPECT_TRUE((f.paises >> pais) & 1U)
          << f.tabla << ": " << f.nombre << " pushes " << clave_de_categoria(c) << " but declares " << letras(f.paises);
    }
}

TEST(EtapasDeLasReglas, CadaPaisDeclaradoEsDeUnPaqueteDeLaMascara) {
  for (const FilaVista& f : todas_las_filas()) {
    const PaisesDeLaEtapa fuera = f.paises & ~paises_de_la_mascara(f.paquetes);
    if (es_excepcion_conocida_de_mascara(f.nombre)) {
      EXPECT_EQ(fuera, paises_de("IE")) << f.nombre;  // the exception stays as narrow as it is
      continue;
    }
    EXPECT_EQ(fuera, 0U) << f.tabla << ": " << f.nombre << " declares " << letras(fuera) << "outside its mask";
  }
}

TEST(EtapasDeLasReglas, UnaFilaQueDeclaraPaisesEmpujaAlgo) {
  // A row that declares countries pushes something; countries on a row that pushes
  // nothing at all would be a declaration with nothing behind it.
  for (const FilaVista& f : todas_las_filas()) {
    if (f.paises != 0) {
      EXPECT_FALSE(f.categorias.empty()) << f.tabla << ": " << f.nombre;
    }
  }
}

TEST(EtapasDeLasReglas, LasFilasDePaisSeDeclaran) {
  // Spot checks that the declarations are there at all, one row of each kind.
  for (const EtapaPorPalabra& e : etapas_por_palabra())
    if (e.nombre == "French bank details with key") {
      EXPECT_EQ(e.paises, paises_de("FR"));
      ASSERT_EQ(e.categorias.size(), 1U);
      EXPECT_EQ(e.categorias[0], categoria::kFrRib);
    }
  for (const EtapaDeLasReglas& e : etapas_de_las_reglas())
    if (e.nombre == "United States city, state and ZIP lines") {
      EXPECT_EQ(e.paises, paises_de("US"));
      ASSERT_EQ(e.categorias.size(), 1U);
      EXPECT_EQ(e.categorias[0], categoria::kDireccion);
    }
}

}  // namespace
}  // namespace motor
