#include "motor/deteccion/comprobaciones_de_aprendizaje.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/deteccion/plegado.h"
#include "motor/deteccion/registros_de_la_deteccion.h"
#include "motor/interfaz/estado_del_motor.h"

namespace motor {
namespace {

constexpr uint8_t kPersona = 236, kOrganizacion = 237;

// The entity model's names of the call, for as long as the test needs them.
class NombresDelModeloDeLaPrueba {
 public:
  explicit NombresDelModeloDeLaPrueba(std::vector<std::string> nombres) {
    ParteDelHilo<NombresDelModelo>::cambiar()->fijar(std::move(nombres));
  }
  ~NombresDelModeloDeLaPrueba() { ParteDelHilo<NombresDelModelo>::cambiar()->textos.clear(); }
};

class ListaActualDeLaPrueba {
 public:
  explicit ListaActualDeLaPrueba(std::vector<std::string> cadenas) {
    ParteDelHilo<ListaActual>::cambiar()->cadenas = std::move(cadenas);
  }
  ~ListaActualDeLaPrueba() { ParteDelHilo<ListaActual>::cambiar()->cadenas.clear(); }
};

Tramo sobre(std::string_view texto, std::string_view de, uint8_t categoria = kPersona) {
  const size_t i = texto.find(de);
  return {i, i + de.size(), categoria, 1, 0};
}

TEST(ExcluidoDelAprendizaje, LoQueNoVinoDelModeloNuncaSeExcluye) {
  const std::string texto = "Ana y Recursos Humanos";
  EXPECT_FALSE(excluido_del_aprendizaje(texto, sobre(texto, "Ana")));
  EXPECT_FALSE(excluido_del_aprendizaje(texto, sobre(texto, "Recursos Humanos", kOrganizacion)));
  const NombresDelModeloDeLaPrueba modelo({"Eva Gil"});
  EXPECT_FALSE(excluido_del_aprendizaje(texto, sobre(texto, "Ana")));
}

TEST(ExcluidoDelAprendizaje, UnNombreDelModeloHaDeLeerseComoNombreCompleto) {
  struct Caso {
    const char* nombre;
    uint8_t categoria;
    bool excluido;
  };
  const Caso casos[] = {
      {"Ana Ruiz", kPersona, false},
      {"María de la Fuente", kPersona, false},
      {"Ana", kPersona, true},
      {"Ana Ruiz", kOrganizacion, true},
      {"Estimado Cliente", kPersona, true},
      {"Ana Recepción", kPersona, true},
      {"Ruiz Transportes", kPersona, true},
      {"Ministerio del Interior", kPersona, true},
      {"A. Ruiz", kPersona, true},
      {"Ana ruiz", kPersona, true},
  };
  for (const Caso& c : casos) {
    const std::string texto = std::string("Escribe ") + c.nombre + " hoy";
    const NombresDelModeloDeLaPrueba modelo({c.nombre, "Otro Nombre"});
    EXPECT_EQ(excluido_del_aprendizaje(texto, sobre(texto, c.nombre, c.categoria)), c.excluido) << c.nombre;
  }
}

TEST(ExcluidoDelAprendizaje, UnTramoFueraDelTextoSeExcluye) {
  EXPECT_TRUE(excluido_del_aprendizaje("Ana Ruiz", {0, 9, kPersona, 1, 0}));
  EXPECT_TRUE(excluido_del_aprendizaje("Añ", {0, 2, kPersona, 1, 0}));
}

TEST(NombreEnTablasFijas, NombresDeInstituciones) {
  EXPECT_TRUE(nombre_en_tablas_fijas("Ministerio de Sanidad"));
  EXPECT_FALSE(nombre_en_tablas_fijas("Ana María López"));
  EXPECT_FALSE(nombre_en_tablas_fijas("ministerio de sanidad, Madrid"));
}

TEST(OlvidadoODelModelo, OlvidadosYNombresDelModelo) {
  auto olvidados = nuevo_conjunto<std::string>(claves_frescas());
  olvidados.insert("Ana Ruiz");
  const NombresDelModeloDeLaPrueba modelo({"Eva Gil"});
  EXPECT_TRUE(olvidado_o_del_modelo(olvidados, "Ana Ruiz"));
  EXPECT_TRUE(olvidado_o_del_modelo(olvidados, "Eva Gil"));
  EXPECT_FALSE(olvidado_o_del_modelo(olvidados, "ana ruiz"));
  EXPECT_FALSE(olvidado_o_del_modelo(olvidados, "Luis Mora"));
}

TEST(ContieneCadenaDeLaListaActual, EnCualquierCajaSoloMientrasHayLista) {
  EXPECT_FALSE(contiene_cadena_de_la_lista_actual("Ana Ruiz"));
  const ListaActualDeLaPrueba lista({minusculas_completas("Ana RUIZ"), minusculas_completas("ÉLODIE")});
  EXPECT_TRUE(contiene_cadena_de_la_lista_actual("Hola ANA RUIZ y Eva"));
  EXPECT_TRUE(contiene_cadena_de_la_lista_actual("de élodie"));
  EXPECT_FALSE(contiene_cadena_de_la_lista_actual("Ana Ruíz"));
  EXPECT_FALSE(contiene_cadena_de_la_lista_actual(""));
}

TEST(ContieneCadenaDeLaListaActual, LaMinusculaCompletaSeAplicaALosDosLados) {
  EXPECT_EQ(minusculas_completas("ÀÉÎ ẞ İ"), "àéî ß i\u0307");
  const ListaActualDeLaPrueba lista({minusculas_completas("İlkay")});
  EXPECT_TRUE(contiene_cadena_de_la_lista_actual("Sra. İLKAY"));
}

}  // namespace
}  // namespace motor
