#include "motor/reglas/personas/montaje_de_nombres.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/nucleo/memorias_de_la_llamada.h"

namespace motor {
namespace {

// Each span as [start,end)code'text', in list order.
std::string describir(std::string_view texto, uint64_t base, const std::vector<Tramo>& ts) {
  std::ostringstream s;
  for (const Tramo& t : ts)
    s << "[" << t.inicio << "," << t.fin << ")" << int{t.categoria} << "'"
      << texto.substr(t.inicio - base, t.fin - t.inicio) << "' ";
  return s.str();
}
std::string describir(const std::vector<RangoDeBytes>& rs) {
  std::ostringstream s;
  for (const RangoDeBytes& r : rs) s << "[" << r.inicio << "," << r.fin << ") ";
  return s.str();
}

struct Resultado {
  std::vector<Tramo> tramos;
  RangosDelMontaje rangos;
};
Resultado montar(std::string_view texto, uint8_t clase, ModoDelMontaje modo = ModoDelMontaje::libre,
                 uint64_t base = 100, MemoriasDeLaLlamada* memorias = nullptr) {
  Resultado r;
  montar_nombre_de_persona(base, texto, clase, r.tramos, r.rangos, modo, memorias);
  return r;
}

TEST(MontarNombreDePersona, DaLosTramosDeCadaCandidato) {
  struct Caso {
    std::string_view texto;
    uint8_t clase;
    std::string_view tramos;
  };
  const Caso casos[] = {
      // Classes other than 0-4 assemble nothing.
      {"Ana López", 6, ""},
      {"Ana López", 255, ""},
      // The leading tag is dropped and the text cut before the closing one.
      {"<b>Ana López</b>", 4, "[103,113)236'Ana López' "},
      // A field separator ends the name.
      {"Ana López | Calle Mayor 5, Madrid", 4, "[100,110)236'Ana López' "},
      // Two names joined by " y " are two people; a firm word after the joiner keeps one company.
      {"Ana López y Luis Gómez", 4, "[100,110)236'Ana López' [113,124)236'Luis Gómez' "},
      {"López y Hermanos", 4, "[100,117)234'López y Hermanos' "},
      // A title opened by "The" is kept whole; "The" before any other word is no name.
      {"The Rt Hon Theresa Sturgeon", 4, "[100,127)236'The Rt Hon Theresa Sturgeon' "},
      {"The Honourable Mark Hayes", 4, "[100,125)236'The Honourable Mark Hayes' "},
      {"The Hon. Mark Hayes", 4, "[100,119)236'The Hon. Mark Hayes' "},
      {"The Secretary", 4, ""},
      // Six digits in a later piece make it a labelled name; in the first piece the person stays.
      {"Ana López, Luis Gómez 123456", 4, "[100,110)236'Ana López' [112,130)234'Luis Gómez 123456' "},
      {"Ana López 123456, Luis Gómez", 4, "[100,117)236'Ana López 123456' [119,130)236'Luis Gómez' "},
      // A legal form in the next piece makes one company span over both pieces.
      {"Talleres Pérez, S.L.", 4, "[100,121)234'Talleres Pérez, S.L.' "},
      // An introducer phrase parts what stands before it from the person after it.
      {"en representación de Ana López", 4, "[122,132)236'Ana López' "},
      {"Talleres Pérez S.L. en representación de Ana López", 4,
       "[100,120)234'Talleres Pérez S.L.' [143,153)236'Ana López' "},
      // A list number of one or two digits goes; three digits drop the piece.
      {"1. Ana López", 4, "[103,113)236'Ana López' "},
      {"123. Ana López", 4, ""},
      // An address after the name is cut off or dropped.
      {"Ana López, Calle Mayor 5", 4, "[100,110)236'Ana López' "},
      {"Ana López Calle Mayor 5", 4, ""},
      {"Ana López Calle Mayor 5", 1, "[100,110)234'Ana López' "},
      // A listed word followed by a short number or a year drops its piece; 1650 is no year of it.
      {"Piso 3, Ana López", 4, "[108,118)236'Ana López' "},
      {"Expediente 2021, Ana López", 4, "[117,127)236'Ana López' "},
      // A contact field in a piece drops it.
      {"Ana López, DNI 12345678Z", 4, "[100,110)236'Ana López' "},
  };
  for (const Caso& c : casos) {
    const Resultado r = montar(c.texto, c.clase);
    EXPECT_EQ(describir(c.texto, 100, r.tramos), c.tramos) << c.texto;
  }
}

// A labelled party gets code 234 and its range in the list of its class; the value the
// assembler examined is recorded too.
TEST(MontarNombreDePersona, LasPartesRotuladasVanASuLista) {
  const Resultado r1 = montar("Ana López", 1);
  EXPECT_EQ(describir("Ana López", 100, r1.tramos), "[100,110)234'Ana López' ");
  EXPECT_EQ(describir(r1.rangos.de_nombres_revisados), "[100,110) ");
  EXPECT_EQ(describir(r1.rangos.de_listas_de_nombres), "[100,110) ");
  EXPECT_TRUE(r1.rangos.de_organizacion_exactos.empty());

  const Resultado r3 = montar("Ana López", 3);
  EXPECT_EQ(describir(r3.rangos.de_direccion_posible), "[100,110) ");

  // A name, a comma and an e-mail address: the whole value and the name; the address piece
  // opens in lower case and is no name.
  const std::string_view correo = "Ana López, ana@ejemplo.es";
  const Resultado r = montar(correo, 1);
  EXPECT_EQ(describir(correo, 100, r.tramos),
            "[100,126)234'Ana López, ana@ejemplo.es' [100,110)234'Ana López' ");

  // A company met under any class goes to the company list.
  const std::string_view empresa = "Talleres Pérez, S.L.";
  EXPECT_EQ(describir(montar(empresa, 4).rangos.de_organizacion_exactos), "[100,121) ");

  // A value of more than 320 characters is recorded cut and writes nothing.
  const std::string largo(400, 'a');
  const Resultado rl = montar(largo, 0);
  EXPECT_TRUE(rl.tramos.empty());
  EXPECT_EQ(describir(rl.rangos.de_listas_de_nombres), "[100,420) ");
}

// The company verdicts are remembered only while a run is under way, and a remembered
// verdict is the one used.
TEST(MontarNombreDePersona, ElVeredictoDeEmpresaViveUnaCorrida) {
  MemoriasDeLaLlamada memorias;
  montar("Talleres Pérez S.L.", 4, ModoDelMontaje::libre, 0, &memorias);
  EXPECT_TRUE(memorias.de_palabras.empty());

  empezar_corrida_de_memorias(memorias);
  const Resultado r = montar("Talleres Pérez S.L.", 4, ModoDelMontaje::libre, 0, &memorias);
  EXPECT_EQ(describir("Talleres Pérez S.L.", 0, r.tramos), "[0,20)234'Talleres Pérez S.L.' ");
  ASSERT_EQ(memorias.de_palabras.count("Talleres Pérez S.L."), 1u);
  EXPECT_EQ(memorias.de_palabras.at("Talleres Pérez S.L."), 1);
  // A verdict remembered for a text is taken as it stands.
  memorias.de_palabras["Ana López"] = 1;
  EXPECT_EQ(describir("Ana López", 0, montar("Ana López", 4, ModoDelMontaje::libre, 0, &memorias).tramos),
            "[0,10)234'Ana López' ");
  terminar_corrida_de_memorias(memorias);
  EXPECT_TRUE(memorias.de_palabras.empty());
  EXPECT_EQ(describir("Ana López", 0, montar("Ana López", 4, ModoDelMontaje::libre, 0, &memorias).tramos),
            "[0,10)236'Ana López' ");
}

// In mode inicial only the leading capitalised words are the name, particles passed over.
TEST(MontarNombreDePersona, ElModoInicialTomaLasPalabrasDelPrincipio) {
  const std::string_view t = "Ana de la Fuente pidió cita";
  EXPECT_EQ(describir(t, 0, montar(t, 4, ModoDelMontaje::inicial, 0).tramos), "[0,16)236'Ana de la Fuente' ");
  EXPECT_EQ(describir("Talleres Pérez S.L.", 0, montar("Talleres Pérez S.L.", 4, ModoDelMontaje::inicial, 0).tramos),
            "[0,20)234'Talleres Pérez S.L.' ");
  // A lower-case first piece is a name only in a field, when it reads as a name.
  EXPECT_EQ(describir("ana lópez", 0, montar("ana lópez", 4, ModoDelMontaje::campo, 0).tramos),
            "[0,10)236'ana lópez' ");
  EXPECT_EQ(describir("ana lópez", 0, montar("ana lópez", 4, ModoDelMontaje::libre, 0).tramos), "");
}

}  // namespace
}  // namespace motor
