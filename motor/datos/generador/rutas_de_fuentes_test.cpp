#include "motor/datos/generador/rutas_de_fuentes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"

namespace motor::generador {
namespace {

namespace fs = std::filesystem;

TEST(RutasDeFuentes, FindsAFileByItsNameInAnyFolder) {
  const fs::path raiz = fs::path(::testing::TempDir()) / "rutas_de_fuentes";
  fs::remove_all(raiz);
  for (const char* archivo : {"NOTA.md", "a/uno.txt", "a/b/dos.txt", "c/tres.txt"}) {
    fs::create_directories((raiz / archivo).parent_path());
    std::ofstream(raiz / archivo) << "x\n";
  }
  fs::create_directories(raiz / "c" / "cuatro.txt");  // a folder of a list's name is no list
  const struct {
    const char* archivo;
    const char* ruta;  // under raiz
  } casos[] = {
      {"NOTA.md", "NOTA.md"},        // at the top
      {"uno.txt", "a/uno.txt"},      // in a sub-folder
      {"dos.txt", "a/b/dos.txt"},    // deeper down
      {"c/tres.txt", "c/tres.txt"},  // named with its folder
      {"cinco.txt", "cinco.txt"},    // nowhere: the path that was looked for
      {"cuatro.txt", "cuatro.txt"},  // only a folder of that name
      {"b/dos.txt", "b/dos.txt"},    // a folder given wrongly is not searched around
  };
  for (const auto& c : casos) EXPECT_EQ(ruta_de_fuente(raiz, c.archivo), raiz / c.ruta) << c.archivo;
  fs::remove_all(raiz);
}

// Every built-in list is found from the name the generated index carries, and none is left
// at the top of the data folder, where only the notes about the lists stay.
TEST(RutasDeFuentes, EveryGeneratedListHasItsSourceInASubFolder) {
  const fs::path raiz = MOTOR_DATOS_FUENTE;
  auto comprobar = [&](const char* archivo) {
    const fs::path ruta = ruta_de_fuente(raiz, archivo);
    EXPECT_TRUE(fs::is_regular_file(ruta)) << archivo;
    EXPECT_NE(ruta.parent_path(), raiz) << archivo;
  };
  for (size_t n = 0; n < datos::cuantas_listas_generadas; ++n) comprobar(datos::listas_generadas[n].archivo);
  for (size_t n = 0; n < datos::cuantas_tablas_generadas; ++n) comprobar(datos::tablas_generadas[n].archivo);
  EXPECT_GT(datos::cuantas_listas_generadas + datos::cuantas_tablas_generadas, 400u);
}

}  // namespace
}  // namespace motor::generador
