/*
 * Checks how spans supplied by a caller are validated against a text and turned into the final
 * list of spans. Each test builds spans, runs them through one shared wrapper, and then looks at
 * two outputs: the returned variant, which holds either the resolved spans or an error, and the
 * record left in the test call object. That record is overwritten by the next check, so it has to
 * be read straight after the call it belongs to. Offsets are bytes, not characters, which is why
 * several texts contain accented letters.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "motor/deteccion/ejecucion.h"
#include "motor/deteccion/llamada_de_prueba.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"

namespace motor {
namespace {

using prueba::llamada;

// The defaults give a person span of confidence 1, so a test spells out only what it varies. The
// last field starts at zero, and a test that needs a mark sets it afterwards.
Tramo t(uint64_t inicio, uint64_t fin, uint8_t categoria = categoria::kPersona, uint8_t confianza = 1) {
  return {inicio, fin, categoria, confianza, 0};
}

std::variant<ResultadoDeLasReglas, ErrorDeTramoExterno> comprobar(const Perfil& p, std::string_view texto,
                                                                  const std::vector<Tramo>& externos) {
  return comprobar_tramos_externos(llamada(), p, texto, externos, {}, false);
}

// Returns a copy of the ranges, so a later check cannot change what a test already holds.
std::vector<RangoDeBytes> rangos_anotados() { return llamada().tramos_externos.rangos; }

// Here `posicion` is the index of the rejected span in `externos`, not a byte offset in the text.
struct CasoDeRechazo {
  const char* nombre;
  std::string texto;
  std::vector<Tramo> externos;
  std::string_view mensaje;
  uint64_t posicion;
};

TEST(ComprobarTramosExternos, UnTramoMaloRechazaLaListaEntera) {
  const std::string texto = "Ana Peña";  // ñ is bytes 6-7
  // The text is 9 bytes long, so (4, 10) overruns it, while (4, 7) and (7, 9) split the ñ. The
  // last two rows fix the order of the checks: spans are judged one by one in list order, so a
  // refused category at index 0 is reported before a bad range at index 1.
  const CasoDeRechazo casos[] = {
      {"vacio", texto, {t(2, 2)}, kTramoFueraDelTexto, 0},
      {"al reves", texto, {t(5, 2)}, kTramoFueraDelTexto, 0},
      {"mas alla del texto", texto, {t(0, 3), t(4, 10)}, kTramoFueraDelTexto, 1},
      {"acaba dentro de un caracter", texto, {t(4, 7)}, kTramoFueraDelTexto, 0},
      {"empieza dentro de un caracter", texto, {t(7, 9)}, kTramoFueraDelTexto, 0},
      {"direccion tras validos", texto, {t(0, 3), t(4, 9, categoria::kOrganizacion), t(0, 9, categoria::kDireccion)},
       kTramoDeCategoriaNoAdmitida, 2},
      {"el primero que falla decide", texto, {t(0, 30), t(0, 3, categoria::kDireccion)}, kTramoFueraDelTexto, 0},
      {"la categoria antes que un rango posterior", texto, {t(0, 3, categoria::kTelefono), t(0, 30)}, kTramoDeCategoriaNoAdmitida,
       0},
  };
  const Perfil p = perfil_por_defecto();
  for (const CasoDeRechazo& c : casos) {
    const auto r = comprobar(p, c.texto, c.externos);
    const auto* error = std::get_if<ErrorDeTramoExterno>(&r);
    // The name tells which row failed; this assertion also ends the test, since the lines below
    // dereference the pointer.
    ASSERT_NE(error, nullptr) << c.nombre;
    EXPECT_EQ(error->mensaje, c.mensaje) << c.nombre;
    EXPECT_EQ(error->posicion, c.posicion) << c.nombre;
  }
}

TEST(ComprobarTramosExternos, UnTramoHastaElFinalDelTextoVale) {
  // The end is exclusive, so 9 equals the text's size and is still inside it.
  const auto r = comprobar(perfil_por_defecto(), "Ana Peña", {t(4, 9)});
  const auto* reglas = std::get_if<ResultadoDeLasReglas>(&r);
  ASSERT_NE(reglas, nullptr);
  ASSERT_EQ(reglas->tramos.size(), 1u);
  EXPECT_EQ(reglas->tramos[0].fin, 9u);
}

TEST(ComprobarTramosExternos, LaConfianzaQuedaEnCeroOUnoYLaMarcaEnCero) {
  const std::string texto = "Ana, Luis y Eva";
  // Confidence 2 must come down to 1, while 0 has to stay 0 rather than be raised.
  std::vector<Tramo> externos = {t(0, 3, categoria::kPersona, 2), t(5, 9, categoria::kPersona, 0), t(12, 15, categoria::kOrganizacion, 1)};
  externos[0].marca = 1;
  const auto r = comprobar(perfil_por_defecto(), texto, externos);
  // `r` is kept in a variable because this reference points into it. `std::get` throws if the
  // check returned an error, which fails the test.
  const auto& tramos = std::get<ResultadoDeLasReglas>(r).tramos;
  ASSERT_EQ(tramos.size(), 3u);
  EXPECT_EQ(tramos[0].confianza, 1);
  EXPECT_EQ(tramos[0].marca, 0);
  EXPECT_EQ(tramos[1].confianza, 0);
  EXPECT_EQ(tramos[2].confianza, 1);
  EXPECT_EQ(tramos[2].categoria, categoria::kOrganizacion);
}

TEST(ComprobarTramosExternos, LosSolapesSeResuelven) {
  // A person outranks an organisation over the same bytes.
  const auto r = comprobar(perfil_por_defecto(), "Ana Ruiz", {t(0, 8, categoria::kOrganizacion), t(0, 8, categoria::kPersona)});
  const auto& tramos = std::get<ResultadoDeLasReglas>(r).tramos;
  // The person is second in the input, so merely keeping the first span would not pass.
  ASSERT_EQ(tramos.size(), 1u);
  EXPECT_EQ(tramos[0].categoria, categoria::kPersona);
}

TEST(ComprobarTramosExternos, NombreMarcadorYApellidoSonDosTramos) {
  // "Ana " 0-4, "[PERSON_3]" 4-14, " Pérez" 14-21: the marker's own text is never covered.
  const std::string texto = "Ana [PERSON_3] Pérez";
  const auto r = comprobar(perfil_por_defecto(), texto, {t(0, 21)});
  const auto& tramos = std::get<ResultadoDeLasReglas>(r).tramos;
  ASSERT_EQ(tramos.size(), 2u);
  // The space on each side of the marker is dropped too: the pieces are 0-3 and 15-21.
  EXPECT_EQ(texto.substr(tramos[0].inicio, tramos[0].fin - tramos[0].inicio), "Ana");
  EXPECT_EQ(texto.substr(tramos[1].inicio, tramos[1].fin - tramos[1].inicio), "Pérez");
  const auto rangos = rangos_anotados();
  ASSERT_EQ(rangos.size(), 2u) << "the record holds the pieces, not the span as given";
  EXPECT_EQ(rangos[1].inicio, 15u);
}

TEST(ComprobarTramosExternos, UnaCategoriaApagadaNoSeUneYSuRangoSeAnota) {
  Perfil p = perfil_por_defecto();
  p.apagadas.poner(categoria::kOrganizacion);
  const std::string texto = "Acme y Ana";
  const auto r = comprobar(p, texto, {t(0, 4, categoria::kOrganizacion), t(7, 10, categoria::kPersona)});
  const auto& tramos = std::get<ResultadoDeLasReglas>(r).tramos;
  ASSERT_EQ(tramos.size(), 1u);
  EXPECT_EQ(tramos[0].categoria, categoria::kPersona);
  const auto rangos = rangos_anotados();
  // Both ranges are recorded although only the person span is returned.
  ASSERT_EQ(rangos.size(), 2u);
  EXPECT_EQ(rangos[0].inicio, 0u);
  EXPECT_EQ(rangos[0].fin, 4u);
  EXPECT_EQ(llamada().tramos_externos.largo, texto.size());
}

TEST(ComprobarTramosExternos, UnTramoDentroDeUnMarcadorDePosicionSeVa) {
  const std::string texto = "Firma: [nombre y apellidos], Ana";
  // Bytes 8-14 are "nombre", inside the brackets that run from 7 to 27; 29-32 is "Ana".
  const auto r = comprobar(perfil_por_defecto(), texto, {t(8, 14), t(29, 32)});
  const auto& tramos = std::get<ResultadoDeLasReglas>(r).tramos;
  ASSERT_EQ(tramos.size(), 1u);
  EXPECT_EQ(tramos[0].inicio, 29u);
  EXPECT_EQ(rangos_anotados().size(), 2u) << "recorded as accepted all the same";
}

TEST(ComprobarTramosExternos, SinTramosElRegistroQuedaVacioParaEsteTexto) {
  const Perfil p = perfil_por_defecto();
  ASSERT_TRUE(std::holds_alternative<ResultadoDeLasReglas>(comprobar(p, "Ana Ruiz", {t(0, 3)})));
  // Proves the record was not empty beforehand, so the later check shows that an empty list
  // replaces the old ranges.
  ASSERT_EQ(rangos_anotados().size(), 1u);
  const auto r = comprobar(p, "Otro texto", {});
  EXPECT_TRUE(std::get<ResultadoDeLasReglas>(r).tramos.empty());
  EXPECT_TRUE(rangos_anotados().empty());
  EXPECT_EQ(llamada().tramos_externos.largo, 10u);
}

TEST(ComprobarTramosExternos, UnRechazoNoAnotaRangos) {
  const Perfil p = perfil_por_defecto();
  // The first span is valid and the second overruns the 3-byte text, so a range recorded before
  // the failure would show up below. The length is noted even so.
  ASSERT_TRUE(std::holds_alternative<ErrorDeTramoExterno>(comprobar(p, "Ana", {t(0, 3), t(0, 4)})));
  EXPECT_TRUE(rangos_anotados().empty());
  EXPECT_EQ(llamada().tramos_externos.largo, 3u);
}

}  // namespace
}  // namespace motor
