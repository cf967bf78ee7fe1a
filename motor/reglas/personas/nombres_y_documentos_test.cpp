#include "motor/reglas/personas/nombres_y_documentos.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/memorias_de_la_llamada.h"
#include "motor/reglas/personas/lineas_y_celdas.h"
#include "motor/reglas/tramos_de_prueba.h"

namespace motor {
namespace {

std::string describir(std::string_view texto, const std::vector<Tramo>& ts) {
  return prueba::categorias_y_textos(texto, ts);
}

constexpr std::string_view kInforme =
    "Informe de alta\n"
    "Paciente: Ana López y Luis Gómez\n"
    "Titular: Talleres Pérez S.L. en representación de Querida Ana\n"
    "Fecha: 3 de mayo\n"
    "Paciente: <b>Mario Rossi</b> | Via Roma 3\n";

std::string spans_de(std::string_view texto) {
  CatalogoDeReglas catalogo;
  catalogo_de_reglas(catalogo);
  MemoriasDeLaLlamada memorias;
  std::vector<Tramo> tramos;
  RangosDeNombres rangos;
  reconocer_nombres_y_documentos(texto, catalogo, tramos, rangos, &memorias);
  return describir(texto, tramos);
}

// A dated line (a comma and four digits in a row) names its signatory after the signing
// words: the name starts at the first name word after one, past the signs around it, and
// no word of the line's start, inside another word or after a word of another kind opens it.
TEST(ReconocerNombresYDocumentos, FirmanteDeUnaLineaFechada) {
  struct Caso {
    std::string_view texto, tramos;
  };
  const Caso casos[] = {
      {"Madrid, 3 de mayo de 2024. Fdo.: Ana Ruiz", "236'Ana Ruiz' "},
      {"Madrid, 3 de mayo de 2024. Firmado por (Ana Ruiz)", "236'Ana Ruiz' "},
      {"Madrid, 3 de mayo de 2024. Firma:\tÁlvaro Gil", "236'Álvaro Gil' "},
      {"Ana Ruiz, 3 de mayo de 2024", ""},
      {"Firma Ana Ruiz, 3 de mayo de 2024", "236'Ana Ruiz' "},
      {"Madrid, 3 de mayo de 2024. Fdo.: xAna Ruiz", ""},
      {"Madrid, 3 de mayo de 2024. Fdo.: DNI Ana Ruiz", ""},
      {"Madrid, 3 de mayo de 2024. Visto Ana Ruiz", ""},
      {"Madrid, 3 de mayo de 2024 Fdo.: Ana Ruiz Gil y Luis", "236'Ana Ruiz Gil' "},
      // The lines of one text ask the same words again: a word alike in its first eight bytes
      // and length is still another word, and the one asked before keeps its own answer.
      {"Berlin, 3. Mai 2024. Gezeichnex Ana Ruiz\nBerlin, 4. Mai 2024. Gezeichnet Luis Gil\n"
       "Berlin, 5. Mai 2024. Gezeichnex Eva Sanz",
       "236'Luis Gil' "},
      {"Madrid, 3 de mayo de 2024. Fdo.: Ana Ruiz\nMadrid, 4 de mayo de 2024. Fdo.: Luis Gil",
       "236'Ana Ruiz' 236'Luis Gil' "},
  };
  for (const Caso& c : casos) EXPECT_EQ(spans_de(c.texto), c.tramos) << c.texto;
}

// Several labels on one line: each value stops before the next label, whose own value is
// read as that label's (a telephone number is no name).
TEST(ReconocerNombresYDocumentos, CadaRotuloDeLaLineaTieneSuValor) {
  struct Caso {
    std::string_view texto, tramos;
  };
  const Caso casos[] = {
      {"Name: John Smith  Phone: 020 7946 0958", "236'John Smith' "},
      {"Nombre: Ana Ruiz   Edad: 45", "236'Ana Ruiz' "},
      {"Paciente: Ana Ruiz  Titular: Luis Gil", "236'Ana Ruiz' 236'Luis Gil' "},
      {"Paciente: Ana Ruiz Titular: Luis Gil", "236'Ana Ruiz' 236'Luis Gil' "},
      {"Nombre: Apellidos: Ruiz", "236'Ruiz' "},
      {"Paciente </a:b> Ana Ruiz", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(spans_de(c.texto), c.tramos) << c.texto;
}

// A row of tab-separated cells names the person in it when two other cells identify
// somebody: a document or an account is read without its spaces, dashes and full stops, and
// one of a length it never has identifies nobody.
TEST(ReconocerNombresYDocumentos, FilaConTabuladoresYSusDocumentos) {
  struct Caso {
    std::string_view documento, tramos;
  };
  const Caso casos[] = {
      {"12345678Z", "236'Ana Ruiz' "},
      {"12.345.678-Z", "236'Ana Ruiz' "},
      {"X-1234567-L", "236'Ana Ruiz' "},
      {"123456789Z", ""},
      {"1234567Z", ""},
      {"ES91 2100 0418 4502 0005 1332", "236'Ana Ruiz' "},
      {"ES9121000418450200051332123456789A", "236'Ana Ruiz' "},
      {"ES9121000418450200051332123456789AB", ""},
      {"ES91-2100-0418", ""},
  };
  for (const Caso& c : casos) {
    const std::string fila = "Ana Ruiz\t" + std::string(c.documento) + "\tana@correo.es\n";
    EXPECT_EQ(spans_de(fila), c.tramos) << c.documento;
  }
}

// A record cell identifies by one shape; the bounds of each, and a byte outside every shape
// (a non-ASCII letter, an underscore) where the rest of the cell would fit one.
TEST(ReconocerNombresYDocumentos, CeldaQueIdentificaPorSuForma) {
  struct Caso {
    std::string_view celda;
    bool identifica;
  };
  const Caso casos[] = {
      {"", false},
      {"Ana Ruiz", false},
      {"ana@correo.es", true},
      {"@correo.es", false},
      {"ana@.es", false},
      {"ana@correo.", false},
      {"12345678Z", true},
      {"12.345.678-Z", true},
      {"X1234567L", true},
      {"1234567_Z", false},
      {"1234567\xC3\x91Z", false},
      {"12345678\xC3\x91", false},
      {"600123456", true},
      {"60012345", false},
      {"+34 (600) 12-34.56", true},
      {"123456789012345", true},
      {"1234567890123456", false},
      {"600 123 4x5", false},
      {"600 123 45x", true},
      {"600 123 456\xC2\xA0", false},
      {"ES9121000418450", true},
      {"ES91 2100 0418 4502 0005 1332", true},
      {"ES9121000418450200051332123456789A", true},
      {"ES9121000418450200051332123456789AB", false},
      {"E59121000418450", false},
      {"ES91210004184_0", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(celda_que_identifica(c.celda), c.identifica) << c.celda;
  // A cell of a megabyte and more is told by the same shapes.
  const std::string larga(size_t{1} << 20, '7');
  EXPECT_FALSE(celda_que_identifica(larga));
  EXPECT_TRUE(celda_que_identifica(larga + "@correo.es"));
}

// The bar signature, the tab record and the written-out address of a signature block are
// each told by a byte or word of their own line only: one in a later line, in an earlier
// one or at the text's very start or end belongs to that line alone.
TEST(ReconocerNombresYDocumentos, CadaLineaSeLeePorSusPropiosSignos) {
  struct Caso {
    std::string_view texto, tramos;
  };
  const Caso casos[] = {
      {"Ana Ruiz | Directora | Acme S.L.", "236'Ana Ruiz' "},
      {"Hola\nBuenos días\nAna Ruiz | Directora | Acme S.L.", "236'Ana Ruiz' "},
      {"Ana Ruiz Directora Acme S.L.\nLuis Gil | Directora | Acme S.L.\n", "236'Luis Gil' "},
      {"Ana Ruiz | Directora | Acme S.L.\nLuis Gil Directora Acme S.L.", "236'Ana Ruiz' "},
      {"Ana Ruiz | Directora | Acme S.L.\nLuis Gil | Director | Acme S.L.", ""},
      {"Ana Ruiz\tana@correo.es\t612345678", "236'Ana Ruiz' "},
      {"Luis Gil luis@correo.es 612345678\nAna Ruiz\tana@correo.es\t612345678\n", "236'Ana Ruiz' "},
      {"Ana Ruiz\tana@correo.es\t612345678\nLuis Gil luis@correo.es 612345678", "236'Ana Ruiz' "},
      {"", ""},
      {"Ana Ruiz\nDirectora\nana at correo dot es\nTel: 612 345 678", "236'Ana Ruiz' 240'612 345 678' "},
      {"Ana Ruiz\nDirectora\nat correo.es\nTel: 612 345 678", ""},
      {"Ana Ruiz\nDirectora\nana cat correo\nTel: 612 345 678", ""},
      {"Ana Ruiz\nDirectora\nana at\nTel: 612 345 678", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(spans_de(c.texto), c.tramos) << c.texto;
}

// A name under two label lines is a signature only with an address among the five lines
// below it, before an empty line: the lines above it asked about their own five first.
TEST(ReconocerNombresYDocumentos, LaDireccionDeUnaFirmaEstaEnLasCincoLineasDeAbajo) {
  struct Caso {
    std::string_view texto, tramos;
  };
  const Caso casos[] = {
      {"Nombre\nEmpresa\nAna Ruiz\nTel: 612 345 678\nx\nx\nx\nana@correo.es\n", "236'Ana Ruiz' 240'612 345 678' "},
      {"x\ny\nNombre\nEmpresa\nAna Ruiz\nTel: 612 345 678\nx\nx\nx\nana@correo.es\n",
       "236'Ana Ruiz' 240'612 345 678' "},
      {"x\ny\nNombre\nEmpresa\nAna Ruiz\nTel: 612 345 678\nx\nx\nx\nx\nana@correo.es\n", ""},
      {"x\ny\nNombre\nEmpresa\nAna Ruiz\nTel: 612 345 678\nx\n\nana@correo.es\n", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(spans_de(c.texto), c.tramos) << c.texto;
}

// Through the entry point: the value after the first label is covered alone, and what the
// further labels introduce keeps its own marker or stays as written.
TEST(ReconocerNombresYDocumentos, MotorTaparCortaElValorAnteElSiguienteRotulo) {
  struct Caso {
    std::string_view texto, salida;
  };
  const Caso casos[] = {
      {"Name: John Smith  Phone: 020 7946 0958", "Name: [PERSON_1]  Phone: [PHONE_1]"},
      {"Nombre: Ana Ruiz   Edad: 45", "Nombre: [PERSON_1]   Edad: 45"},
      {"Paciente: Ana Ruiz  Titular: Luis Gil", "Paciente: [PERSON_1]  Titular: [PERSON_2]"},
  };
  for (const Caso& c : casos)
    prueba::en_un_hilo_nuevo([&] {
      const std::string json = prueba::tomar(motor_tapar(prueba::bytes(c.texto), c.texto.size())).value_or("<null>");
      EXPECT_TRUE(json.ends_with(",\"output\":\"" + std::string(c.salida) + "\"}")) << json;
    });
}

// The layouts of a label and its value beyond one colon line: a row of column headers, a
// label cell and its value, a given name whose surnames go on below, a party's label alone
// above its value, a party's value that names a further party, and the values a label
// alone does not take (a title, a number).
TEST(ReconocerNombresYDocumentos, RotulosEnCeldasYEnLineasSueltas) {
  struct Caso {
    std::string_view texto, tramos;
  };
  const Caso casos[] = {
      {"Nombre:\tApellidos:\tDNI:", ""},
      {"Paciente\tZuri\xC3\xB1" "e Olabarrieta", "236'Zuri\xC3\xB1" "e Olabarrieta' "},
      {"Paciente: Zuri\xC3\xB1" "e\nOlabarrieta Go\xC3\xB1i",
       "236'Zuri\xC3\xB1" "e\nOlabarrieta Go\xC3\xB1i' 236'Zuri\xC3\xB1" "e' "},
      {"Arrendatario\nVelquidar Ostrelanu", "234'Velquidar Ostrelanu' "},
      {"Arrendatario\nDirector General", ""},
      {"Paciente\n12 Ana Ruiz", ""},
      {"Vendedor: Velquidar Ostrelanu, comprador Zubiri Mendi", "234'Velquidar Ostrelanu' 234'Zubiri Mendi' "},
      {"Cliente: Velquidar\nde Ostrelanu", "234'Velquidar\nde Ostrelanu' "},
      {"Paciente: ana ruiz", "236'ana ruiz' "},
      {"Paciente: ana ruiz.", ""},
      {"Paciente: Ana Ruiz\nOlabarrieta Go\xC3\xB1i", "236'Ana Ruiz' "},
  };
  for (const Caso& c : casos) EXPECT_EQ(spans_de(c.texto), c.tramos) << c.texto;
}

// A chat sender or a listed name with a word no name holds is dropped; a sender in capitals
// is taken when the name tables know it.
TEST(ReconocerNombresYDocumentos, EmisoresYListasSinPalabrasAjenas) {
  struct Caso {
    std::string_view texto, tramos;
  };
  const Caso casos[] = {
      {"[12/03/24, 10:15:32] Ana Ruiz: Hola", "236'Ana Ruiz' "},
      {"[12/03/24, 10:15:32] Ana Ruiz y otros: Hola", ""},
      {"[12/03/24, 10:15:32] ANA: hola", "236'ANA' "},
      {"[12/03/24, 10:15:32] ACME: hola", ""},
      {"Asistentes: Simon Webb and Grace Bell; Asunto Ruiz", "236'Simon Webb' 236'Grace Bell' "},
  };
  for (const Caso& c : casos) EXPECT_EQ(spans_de(c.texto), c.tramos) << c.texto;
}

// Through the entry point: a label cell, a name carried over two lines, a party's label
// above its value and a row of column headers above a record.
TEST(ReconocerNombresYDocumentos, MotorTaparLeeRotulosEnCeldasYLineasSueltas) {
  struct Caso {
    std::string_view texto, salida;
  };
  const Caso casos[] = {
      {"Paciente\tZuri\xC3\xB1" "e Olabarrieta", "Paciente\\t[PERSON_1]"},
      {"Paciente: Zuri\xC3\xB1" "e\nOlabarrieta Go\xC3\xB1i", "Paciente: [PERSON_1]"},
      {"Arrendatario\nVelquidar Ostrelanu", "Arrendatario\\n[PERSON_1]"},
      {"Nombre:\tApellidos:\tDNI:\nAna\tRuiz\t12345678Z", "Nombre:\\tApellidos:\\tDNI:\\n[PERSON_1]\\t[PERSON_2]\\t[ES_DNI_1]"},
  };
  for (const Caso& c : casos)
    prueba::en_un_hilo_nuevo([&] {
      const std::string json = prueba::tomar(motor_tapar(prueba::bytes(c.texto), c.texto.size())).value_or("<null>");
      EXPECT_TRUE(json.ends_with(",\"output\":\"" + std::string(c.salida) + "\"}")) << json;
    });
}

// A pasted mail header: an address line's value stops before a further label, and a value
// that names a team or a list is left alone.
TEST(ReconocerNombresYDocumentos, CabecerasDeCorreoConValoresCortados) {
  struct Caso {
    std::string_view texto, tramos;
  };
  const Caso casos[] = {
      {"De: Ana Ruiz  Enviado: lunes\nPara: Luis Gil\nAsunto: Cita", "234'Ana Ruiz' 234'Luis Gil' "},
      {"De: Ana Ruiz\nPara: Equipo de Soporte\nAsunto: Cita", "234'Ana Ruiz' "},
  };
  for (const Caso& c : casos) EXPECT_EQ(spans_de(c.texto), c.tramos) << c.texto;
  const Caso salidas[] = {
      {"De: Ana Ruiz  Enviado: lunes\nPara: Luis Gil\nAsunto: Cita",
       "De: [PERSON_1]  Enviado: lunes\\nPara: [PERSON_2]\\nAsunto: Cita"},
      {"De: Ana Ruiz\nPara: Equipo de Soporte\nAsunto: Cita", "De: [PERSON_1]\\nPara: Equipo de Soporte\\nAsunto: Cita"},
  };
  for (const Caso& c : salidas)
    prueba::en_un_hilo_nuevo([&] {
      const std::string json = prueba::tomar(motor_tapar(prueba::bytes(c.texto), c.texto.size())).value_or("<null>");
      EXPECT_TRUE(json.ends_with(",\"output\":\"" + std::string(c.tramos) + "\"}")) << json;
    });
}

// The values of labelled lines go through the assembler by the class of their label.
TEST(ReconocerNombresYDocumentos, LosValoresRotuladosPasanPorElMontaje) {
  CatalogoDeReglas catalogo;
  catalogo_de_reglas(catalogo);
  MemoriasDeLaLlamada memorias;
  std::vector<Tramo> tramos;
  RangosDeNombres rangos;
  const ConjuntoDeRangos vistos = reconocer_nombres_y_documentos(kInforme, catalogo, tramos, rangos, &memorias);
  EXPECT_EQ(describir(kInforme, tramos),
            "236'Ana López' 236'Luis Gómez' 234'Talleres Pérez S.L.' 236'Querida Ana' 236'Mario Rossi' ");
  EXPECT_EQ(vistos.size(), 5u);
}

// Through the entry point: the review of the name stage drops "Querida Ana" (a greeting
// word first; "Ana" alone is then covered again as a part of "Ana López"), the other
// names are covered, and the Italian pass covers the street.
TEST(ReconocerNombresYDocumentos, MotorTaparCubreLosNombresRevisados) {
  prueba::en_un_hilo_nuevo([&] {
    const std::string json =
        prueba::tomar(motor_tapar(prueba::bytes(kInforme), kInforme.size())).value_or("<null>");
    const std::string salida =
        "Informe de alta\\n"
        "Paciente: [PERSON_1] y [PERSON_2]\\n"
        "Titular: [ORGANIZATION_1] en representación de Querida [PERSON_1]\\n"
        "Fecha: 3 de mayo\\n"
        "Paciente: <b>[PERSON_3]</b> | [ADDRESS_1]\\n";
    EXPECT_TRUE(json.ends_with(",\"output\":\"" + salida + "\"}")) << json;
  });
}

// Through the entry point: the name that leads the value of a party's label (a colon line,
// label lines, a table column) is covered as a person, and the identifiers, postcodes and
// telephone numbers after it keep their own markers; a place or a sentence after such a
// label is no party's name.
TEST(ReconocerNombresYDocumentos, MotorTaparCubreElNombreDeUnaParte) {
  struct Caso {
    std::string_view texto, salida;
  };
  const Caso casos[] = {
      {"Arrendatario: Velquidar Ostrelanu", "Arrendatario: [PERSON_1]"},
      {"Arrendatario:\nVelquidar Ostrelanu, DNI 12345678Z", "Arrendatario:\\n[PERSON_1], DNI [ES_DNI_1]"},
      {"Comprador: Velquidar Ostrelanu, CEP 01310-100", "Comprador: [PERSON_1], CEP [BR_CEP_1]"},
      {"Arrendador: Velquidar Ostrelanu, DNI 12345678Z", "Arrendador: [PERSON_1], DNI [ES_DNI_1]"},
      {"Arrendatario: Velquidar Ostrelanu, tel. 612 345 678", "Arrendatario: [PERSON_1], tel. [PHONE_1]"},
      {"Arrendador     Velquidar Ostrelanu\nArrendatario     Ostrelanu Zubiri",
       "Arrendador     [PERSON_1]\\nArrendatario     [PERSON_2]"},
      {"Vendedor\tImporte\nVelquidar Ostrelanu\t120 \xE2\x82\xAC\nZubiri Mendi\t80 \xE2\x82\xAC\n",
       "Vendedor\\tImporte\\n[PERSON_1]\\t120 \xE2\x82\xAC\\n[PERSON_2]\\t80 \xE2\x82\xAC\\n"},
      {"Cliente: Madrid", "Cliente: Madrid"},
      {"Hinweis an alle Mieter: Morgen gibt es im Haus B kein Wasser.",
       "Hinweis an alle Mieter: Morgen gibt es im Haus B kein Wasser."},
  };
  for (const Caso& c : casos)
    prueba::en_un_hilo_nuevo([&] {
      const std::string json = prueba::tomar(motor_tapar(prueba::bytes(c.texto), c.texto.size())).value_or("<null>");
      EXPECT_TRUE(json.ends_with(",\"output\":\"" + std::string(c.salida) + "\"}")) << json;
    });
}

// The records walk hands on the cells of every line with a tab as the table walk cuts that
// row: empty cells and wide blanks at a cell's edge included. A row that is no such line (one
// widened over the tab its line was trimmed of, one cut short, a line without a tab) is cut
// anew, whichever row came before it.
TEST(ReconocerNombresYDocumentos, CeldasDeLasLineasConTabuladorComoLasDeLasFilas) {
  struct Caso {
    std::string_view texto, celdas;
  };
  for (const Caso& c : std::vector<Caso>{
           {"Ana Ruiz\t\t612345678\t \nsin tabulador\n\tLuis Gil\tX",
            "[Ana Ruiz][][612345678]/[sin tabulador]/[Luis Gil][X]/[Ana Ruiz][][61234567]/[sin tabulado]/[Luis Gil][]/"
            "[][Luis Gil][X]/"},
           {"a\t\xC2\xA0\tb\xE3\x80\x80\n\n---\t---\nc\td", "[a][][b]/[c][d]/[a][][]/[c][]/"},
           {"", ""},
       }) {
    CatalogoDeReglas catalogo;
    catalogo_de_reglas(catalogo);
    MemoriasDeLaLlamada memorias;
    std::vector<Tramo> tramos;
    RangosDeNombres rangos;
    const std::vector<TramoDePalabra> lineas = lineas_de_la_maqueta(c.texto);
    CeldasDeLasLineasConTabulador cortadas;
    reconocer_nombres_y_documentos(c.texto, lineas, catalogo, tramos, rangos, &memorias, &cortadas);
    std::vector<RangoDeBytes> filas;
    for (const TramoDePalabra& l : lineas)
      if (l.inicio < l.fin) filas.push_back({l.inicio, l.fin});
    const size_t llenas = filas.size();
    for (size_t k = 0; k < llenas; ++k) {
      if (filas[k].fin - filas[k].inicio > 1) filas.push_back({filas[k].inicio, filas[k].fin - 1});
      if (filas[k].inicio > 0 && c.texto[filas[k].inicio - 1] == '\t') filas.push_back({filas[k].inicio - 1, filas[k].fin});
    }
    const auto leidas = [&](const CeldasDeLasFilas& t) {
      std::string s;
      for (const CeldasDeFila& f : t.filas) {
        for (const RangoDeBytes& r : f) s.append("[").append(c.texto.substr(r.inicio, r.fin - r.inicio)).append("]");
        s += "/";
      }
      return s;
    };
    EXPECT_EQ(leidas(celdas_de_las_filas(c.texto, filas, '\t', &cortadas)), c.celdas) << c.texto;
    EXPECT_EQ(leidas(celdas_de_las_filas(c.texto, filas, '\t')), c.celdas) << c.texto;
  }
}

}  // namespace
}  // namespace motor
