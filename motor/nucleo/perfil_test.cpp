/*
 * Pins the content of the default profile and the rule that turns a category and a confidence into
 * an action. Tests that need a profile build their own with perfil_por_defecto, so the one that
 * edits its word list and default action cannot disturb the others. The checks go from the raw
 * words and the sizes of their groups to the actions read through accion_de_categoria and
 * accion_del_tramo.
 */
#include "motor/nucleo/perfil.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "motor/texto/tabla_de_terminos.h"
#include "motor/nucleo/tramo.h"
#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

using A = AccionDeCategoria;

TEST(Perfil, ElPerfilPorDefecto) {
  const Perfil p = perfil_por_defecto();
  ASSERT_EQ(p.propiedades.size(), kCategorias);
  for (unsigned c = 0; c < kCategorias; ++c) EXPECT_EQ(p.propiedades[c].codigo(), c);
  EXPECT_EQ(p.nombre, "default-1");
  EXPECT_EQ(p.accion_por_defecto, A::Observar);
  EXPECT_EQ(p.listas_importadas, nullptr);
  EXPECT_EQ(p.grupos_de_paises, 1023u);
  EXPECT_EQ(p.idioma_de_las_etiquetas, 0);
  EXPECT_EQ(p.idiomas_de_las_reglas, 0x3FFu);  // every language pass runs on every text
  ConjuntoDeCategorias solo_importes;
  solo_importes.poner(categoria::kImporte);
  EXPECT_EQ(p.apagadas, solo_importes);
  ASSERT_NE(p.terminos, nullptr);
  EXPECT_TRUE(p.terminos->entradas().empty());
  ASSERT_NE(p.catalogo, nullptr);
  // p still holds its catalogue here, so the second one cannot reuse its address: unequal pointers
  // do mean two objects.
  EXPECT_NE(perfil_por_defecto().catalogo, p.catalogo);  // a fresh catalogue for every profile
}

// The six groups of words, by their sizes: a code put in the wrong group shows here.
TEST(Perfil, LasPalabrasCaenEnSeisGrupos) {
  std::map<std::tuple<int, A, A>, int> grupos;
  // Binding the range to a member of the temporary profile keeps the whole profile alive for the
  // loop.
  for (const PropiedadesDeCategoria& w : perfil_por_defecto().propiedades) {
    ++grupos[{w.umbral(), w.accion_alta(), w.accion_baja()}];
  }
  // The key is the threshold, the action at or above it and the action below it. The sizes add up
  // to the 244 words: 135 + 87 + 17 + 2 + 2 + 1.
  const std::map<std::tuple<int, A, A>, int> esperados = {
      {{1, A::Sugerir, A::Observar}, 135}, {{2, A::Limpiar, A::Sugerir}, 87}, {{2, A::Limpiar, A::Observar}, 17},
      {{1, A::Sugerir, A::Avisar}, 2},     {{2, A::Sugerir, A::Sugerir}, 2},  {{2, A::Sugerir, A::Observar}, 1}};
  EXPECT_EQ(grupos, esperados);
}

TEST(Perfil, AccionDeUnTramoPorCategoriaYConfianza) {
  struct Caso {
    uint8_t categoria, confianza;
    A accion;
  };
  // The confidences fall on both sides of a threshold: kDni has threshold 2, so 1 gives its low
  // action and 2 its high one, while kDireccion has threshold 1 and gives the high one from 1 on.
  // kImporte is switched off in this profile and still answers clean at 2, as the action does not
  // depend on `apagadas`.
  const Caso casos[] = {
      {categoria::kDni, 2, A::Limpiar},
      {categoria::kDni, 1, A::Observar},
      {categoria::kDni, 0, A::Observar},
      {categoria::kDireccion, 0, A::Avisar},
      {categoria::kDireccion, 1, A::Sugerir},
      {categoria::kDireccion, 2, A::Sugerir},
      {categoria::kTelefono, 0, A::Avisar},
      {categoria::kClave, 0, A::Sugerir},
      {categoria::kClave, 1, A::Sugerir},
      {categoria::kClave, 2, A::Sugerir},
      {categoria::kTermino, 0, A::Sugerir},
      {categoria::kAuCode, 1, A::Observar},
      {categoria::kAuCode, 2, A::Sugerir},
      {categoria::kImporte, 2, A::Limpiar},
      {categoria::kImporte, 1, A::Sugerir},
      {categoria::kPersona, 1, A::Sugerir},
      {categoria::kPersona, 0, A::Observar},
      {categoria::kBeNrn, 2, A::Limpiar},
      {categoria::kIban, 1, A::Observar},
      {categoria::kEsReferencia, 1, A::Sugerir},
      {categoria::kRecordado, 1, A::Sugerir},
      {categoria::kMatriculaEspecial, 1, A::Sugerir},
      {categoria::kCorreo, 2, A::Limpiar},
  };
  const Perfil p = perfil_por_defecto();
  for (const Caso& k : casos) {
    Tramo t;
    t.categoria = k.categoria;
    t.confianza = k.confianza;
    EXPECT_EQ(accion_del_tramo(p, t), k.accion) << int(k.categoria) << " at " << int(k.confianza);
  }
}

TEST(Perfil, PorDefectoNadaBloqueaYSoloDireccionesYTelefonosAvisan) {
  const Perfil p = perfil_por_defecto();
  // Goes past the last word: codes 244 to 255 have none and take Observar. The counter is wider
  // than a code because a uint8_t would wrap before 256.
  for (unsigned c = 0; c < 256; ++c) {
    for (uint8_t conf = 0; conf <= 2; ++conf) {
      const A a = accion_de_categoria(p, static_cast<uint8_t>(c), conf);
      EXPECT_NE(a, A::Bloquear);
      if (a == A::Avisar) {
        EXPECT_TRUE((c == categoria::kDireccion || c == categoria::kTelefono) && conf == 0) << c;
      }
    }
  }
}

TEST(Perfil, UnCodigoSinPalabraTomaLaAccionPorDefecto) {
  Perfil p = perfil_por_defecto();
  // The words stand in code order, so this removes the word of code 5, and the words after it move
  // down one place.
  p.propiedades.erase(p.propiedades.begin() + 5);
  // No default word gives this action, so meeting it below shows that the fallback answered.
  p.accion_por_defecto = A::Bloquear;
  EXPECT_EQ(accion_de_categoria(p, categoria::kCups, 2), A::Bloquear);
  EXPECT_EQ(accion_de_categoria(p, 250, 0), A::Bloquear);
  EXPECT_EQ(accion_de_categoria(p, categoria::kMatricula, 2), A::Limpiar);

  // With two words for one code, the first in list order decides.
  p.propiedades.insert(p.propiedades.begin(), PropiedadesDeCategoria::de(categoria::kMatricula, 1, A::Avisar, A::Avisar));
  // The older word is still further down the list and would have answered clean.
  EXPECT_EQ(accion_de_categoria(p, categoria::kMatricula, 2), A::Avisar);
}

TEST(Perfil, LaPalabraGuardaSusCamposByteAByte) {
  const PropiedadesDeCategoria w = PropiedadesDeCategoria::de(categoria::kDireccion, 1, A::Sugerir, A::Avisar);
  // From the top byte down: EE is code 238, 01 is warn below the threshold, 02 is suggest from it
  // on, and the last 01 is the threshold.
  EXPECT_EQ(w.palabra, 0xEE010201u);
  EXPECT_EQ(propiedades_por_defecto(categoria::kDireccion).palabra, w.palabra);
  EXPECT_EQ(propiedades_por_defecto(categoria::kDni).palabra, 0x00000302u);
}

TEST(Perfil, PalabrasDeLasAcciones) {
  EXPECT_EQ(palabra_de_accion(A::Observar), "observe");
  EXPECT_EQ(palabra_de_accion(A::Avisar), "warn");
  EXPECT_EQ(palabra_de_accion(A::Sugerir), "suggest");
  EXPECT_EQ(palabra_de_accion(A::Limpiar), "clean");
  EXPECT_EQ(palabra_de_accion(A::Bloquear), "block");
}

}  // namespace
}  // namespace motor
