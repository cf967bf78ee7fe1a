/*
 * Checks the learning filter, the fixed institution table, the forgotten-or-model lookup and the
 * search for the current list's strings. The span tests build a text, locate a name in it and hand
 * both over with a set of model names, so each outcome depends on that set as much as on the
 * words. The lookup and list tests show where case counts: forgotten values match exactly, list
 * strings in any case.
 */
#include "motor/deteccion/comprobaciones_de_aprendizaje.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/texto/plegado.h"
#include "motor/nucleo/llamada.h"
#include "motor/nucleo/claves_del_hilo.h"

namespace motor {
namespace {

// The entity model's names of a call.
NombresDelModelo modelo_con(std::vector<std::string> nombres) {
  NombresDelModelo m;
  m.fijar(std::move(nombres));
  return m;
}

const NombresDelModelo kSinModelo;

// The piece must occur in the text, since a failed find would give a start far outside it. The
// first occurrence is taken, and offsets count bytes.
Tramo sobre(std::string_view texto, std::string_view de, uint8_t categoria = categoria::kPersona) {
  const size_t i = texto.find(de);
  return {i, i + de.size(), categoria, 1, 0};
}

TEST(ExcluidoDelAprendizaje, LoQueNoVinoDelModeloNuncaSeExcluye) {
  const std::string texto = "Ana y Recursos Humanos";
  EXPECT_FALSE(excluido_del_aprendizaje(kSinModelo, texto, sobre(texto, "Ana")));
  EXPECT_FALSE(excluido_del_aprendizaje(kSinModelo, texto, sobre(texto, "Recursos Humanos", categoria::kOrganizacion)));
  // The model gave names here, but not this one, so a lone first name is still let through.
  EXPECT_FALSE(excluido_del_aprendizaje(modelo_con({"Eva Gil"}), texto, sobre(texto, "Ana")));
}

TEST(ExcluidoDelAprendizaje, UnNombreDelModeloHaDeLeerseComoNombreCompleto) {
  struct Caso {
    const char* nombre;
    uint8_t categoria;
    bool excluido;
  };
  // "María de la Fuente" passes because the small particles are not counted and the other two
  // words suffice, while "Ana ruiz" has one capitalised word. "Ana Ruiz" appears twice to show
  // that the category alone turns the answer.
  const Caso casos[] = {
      {"Ana Ruiz", categoria::kPersona, false},
      {"María de la Fuente", categoria::kPersona, false},
      {"Ana", categoria::kPersona, true},
      {"Ana Ruiz", categoria::kOrganizacion, true},
      {"Estimado Cliente", categoria::kPersona, true},
      {"Ana Recepción", categoria::kPersona, true},
      {"Ruiz Transportes", categoria::kPersona, true},
      {"Ministerio del Interior", categoria::kPersona, true},
      {"A. Ruiz", categoria::kPersona, true},
      {"Ana ruiz", categoria::kPersona, true},
  };
  for (const Caso& c : casos) {
    const std::string texto = std::string("Escribe ") + c.nombre + " hoy";
    const NombresDelModelo modelo = modelo_con({c.nombre, "Otro Nombre"});
    EXPECT_EQ(excluido_del_aprendizaje(modelo, texto, sobre(texto, c.nombre, c.categoria)), c.excluido) << c.nombre;
  }
}

TEST(ExcluidoDelAprendizaje, UnTramoFueraDelTextoSeExcluye) {
  // The text has 8 bytes, so an end of 9 lies past it. With no model names, the bounds test alone
  // can exclude the span.
  EXPECT_TRUE(excluido_del_aprendizaje(kSinModelo, "Ana Ruiz", {0, 9, categoria::kPersona, 1, 0}));
  // "ñ" takes bytes 1 and 2, so an end of 2 falls inside that character.
  EXPECT_TRUE(excluido_del_aprendizaje(kSinModelo, "Añ", {0, 2, categoria::kPersona, 1, 0}));
}

TEST(NombreEnTablasFijas, NombresDeInstituciones) {
  EXPECT_TRUE(nombre_en_tablas_fijas("Ministerio de Sanidad"));
  EXPECT_FALSE(nombre_en_tablas_fijas("Ana María López"));
  // The small first letter and the comma each rule out the phrase table.
  EXPECT_FALSE(nombre_en_tablas_fijas("ministerio de sanidad, Madrid"));
}

TEST(OlvidadoODelModelo, OlvidadosYNombresDelModelo) {
  auto olvidados = nuevo_conjunto<std::string>(claves_frescas());
  olvidados.insert("Ana Ruiz");
  const NombresDelModelo modelo = modelo_con({"Eva Gil"});
  EXPECT_TRUE(olvidado_o_del_modelo(olvidados, modelo, "Ana Ruiz"));
  EXPECT_TRUE(olvidado_o_del_modelo(olvidados, modelo, "Eva Gil"));
  EXPECT_FALSE(olvidado_o_del_modelo(olvidados, modelo, "ana ruiz"));
  EXPECT_FALSE(olvidado_o_del_modelo(olvidados, modelo, "Luis Mora"));
}

TEST(ContieneCadenaDeLaListaActual, EnCualquierCajaSoloMientrasHayLista) {
  EXPECT_FALSE(contiene_cadena_de_la_lista_actual(ListaActual{}, "Ana Ruiz"));
  // The list holds strings already lowered, so entries here go through the same lowering the
  // search applies to the text. Accents survive it, which is why "Ruíz" does not match "Ruiz".
  const ListaActual lista{{minusculas_completas("Ana RUIZ"), minusculas_completas("ÉLODIE")}};
  EXPECT_TRUE(contiene_cadena_de_la_lista_actual(lista, "Hola ANA RUIZ y Eva"));
  EXPECT_TRUE(contiene_cadena_de_la_lista_actual(lista, "de élodie"));
  EXPECT_FALSE(contiene_cadena_de_la_lista_actual(lista, "Ana Ruíz"));
  EXPECT_FALSE(contiene_cadena_de_la_lista_actual(lista, ""));
}

TEST(ContieneCadenaDeLaListaActual, LaMinusculaCompletaSeAplicaALosDosLados) {
  // The dotted capital becomes two code points, "i" and a combining dot. "İlkay" and "İLKAY"
  // therefore meet only when both sides are lowered in this way.
  EXPECT_EQ(minusculas_completas("ÀÉÎ ẞ İ"), "àéî ß i\u0307");
  const ListaActual lista{{minusculas_completas("İlkay")}};
  EXPECT_TRUE(contiene_cadena_de_la_lista_actual(lista, "Sra. İLKAY"));
}

}  // namespace
}  // namespace motor
