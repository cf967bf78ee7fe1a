#include "motor/reglas/independientes/identificadores_con_separadores.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "motor/texto/saltos_de_linea.h"

namespace motor {
namespace {

// The spans of the scan, as text: the same whether the scan finds the line feeds itself or
// is handed the text's index of them.
std::string escaneo(std::string_view texto) {
  const SaltosDeLinea saltos(texto);
  std::string vistos[2];
  for (const bool con_indice : {false, true}) {
    std::vector<Tramo> tramos;
    detectar_identificadores_con_separadores(texto, tramos, con_indice ? &saltos : nullptr);
    std::ostringstream s;
    for (const Tramo& x : tramos) {
      EXPECT_EQ(x.confianza, 1);
      s << "[" << texto.substr(x.inicio, x.fin - x.inicio) << "]c" << int{x.categoria} << " ";
    }
    vistos[con_indice] = s.str();
  }
  EXPECT_EQ(vistos[true], vistos[false]) << texto;
  return vistos[false];
}

struct Caso {
  std::string_view texto;
  std::string_view esperado;
};

class IdentificadoresConSeparadores : public ::testing::TestWithParam<Caso> {};

TEST_P(IdentificadoresConSeparadores, AppendsTheCodesTheLayoutVouchesFor) {
  EXPECT_EQ(escaneo(GetParam().texto), GetParam().esperado) << GetParam().texto;
}

INSTANTIATE_TEST_SUITE_P(Casos, IdentificadoresConSeparadores, ::testing::Values(
    Caso{"", ""},
    Caso{"Sin cifras ni guiones aquí", ""},
    // Prefixed codes: neighbours with a year, a date and an amount, whole dated lines.
    Caso{"FAC-2019-001\nFAC-2019-002", ""},
    Caso{"ABC-12-2019\nABC-13-2019", "[ABC-12-2019]c233 [ABC-13-2019]c233 "},
    // A no-break or ideographic space parts tokens as a space does; trailing signs stay out.
    Caso{"ABC-12-2019.\u00a0x\nABC-13-2019,\u3000y", "[ABC-12-2019]c233 [ABC-13-2019]c233 "},
    Caso{"ABC-12-2019\u00a0ABC-13-2019", "[ABC-12-2019]c233 [ABC-13-2019]c233 "},
    Caso{"ABC-12-2019\nnada\nABC-13-2019", "[ABC-13-2019]c233 "},
    Caso{"FAC- 123456 y FAC- 234567 de RG 12-2019", "[123456]c233 [234567]c233 [RG 12-2019]c233 "},
    Caso{"Pedido RG 12-19 FAC-\n123456\nOtro FAC- 1234567", "[RG 12-19]c233 [123456]c233 "},
    Caso{"El 03/11/2019 ABC-12345\n1,234.56", "[ABC-12345]c233 "},
    Caso{"El 03/11/2019 AB-12345\n1,234.56", ""},
    Caso{"03/11/2019\nREF-1234\n04/11/2019\nx\nREF-1235\n05/11/2019\ny\nz\nREF-1236",
         "[REF-1234]c233 [REF-1235]c233 [REF-1236]c233 "},
    Caso{"TEL-12-2019\nTEL-13-2019", ""},
    Caso{"ISO-12-2019\nISO-13-2019", ""},
    // Reference tables (after three prefixed codes) and comma lists.
    Caso{"ABC-12-2019\nABC-13-2019\nABC-14-2019\n123456 2019-001/45 1,234.56\n123456 Nombre 1,234.56\n2019 - 2020\n"
         "4567 - 891\n28001\n- 123456",
         "[ABC-12-2019]c233 [ABC-13-2019]c233 [ABC-14-2019]c233 [123456]c233 [2019-001/45]c233 [4567]c233 [891]c233 "},
    Caso{"Los números 012345, 123456, 234567 quedan", "[012345]c233 [123456]c233 [234567]c233 "},
    Caso{"Los números 112345, 123456, 234567 quedan", ""},
    Caso{"Los números 012345,123456,234567. quedan", ""},
    Caso{"Los números 012345,\n123456, 234567", ""},
    // Register entries.
    Caso{"ORG-0002 ACME IBERICA SL\nORG-0003 GLOBAL PARTS LTD", "[ACME IBERICA SL]c237 [GLOBAL PARTS LTD]c237 "},
    Caso{"ORG-0002 ACME IBERICA SL", ""},
    Caso{"ORG-0001 ACME SL\nORG-0002 Acme\nORG-0003 X SA\nORG-0004 ACME, S.A.\nORG-0005 ACME S.A.",
         "[ACME S.A.]c237 "},
    Caso{"ORG-0002 AB CD EF GH IJ\nORG-0003 PENDIENTE SL\nORG-0004 ACME-PENDIENTE SL", "[AB CD EF GH]c237 "},
    Caso{"ORG-0001 x ORG-0002 x\nLOT-0001 HOSPITAL CENTRAL TEN-0004 y LOT-0002 TEN-0005 y LOT-0003 hospital CON-0001",
         "[HOSPITAL CENTRAL]c237 "},
    // Numbers after the words that introduce them.
    Caso{"Finca de 85m2 12345678 en", "[12345678]c233 "},
    Caso{"Finca de 85 m2 12345678 en", ""},
    Caso{"Finca de 85m2 1234 en", ""},
    Caso{"Factura 1234/2019 y factura 12/05/2019 y factura 12 / 2019 y factura 1-23 y factura 12-34 y factura 12345",
         "[1234/2019]c233 [12 / 2019]c233 [12-34]c233 "},
    // The word in f before what may open its run: a lone "-" or "/", a no-break space, a plain
    // word, the end of its line and the end of the text.
    Caso{"factura - 1234/2019 y factura / 12-34", "[1234/2019]c233 [12-34]c233 "},
    Caso{"factura\u00a012-34", "[12-34]c233 "},
    Caso{"factura x 12-34", ""},
    Caso{"Factura\n1234/2019", ""},
    Caso{"texto 1\nfactura 12-34 factura", "[12-34]c233 "},
    Caso{"Código de cliente: AB-1234\nCódigo de cliente: 12.345", "[AB-1234]c233 "},
    Caso{"Referencias 123456 y 654321; referencias 223456, 754321; referencia 123456", "[123456]c233 [654321]c233 [223456]c233 [754321]c233 "},
    Caso{"Auto 12.345 y auto n 23.456 y auto 12.3456 y auto 1234.567", "[12.345]c233 [23.456]c233 "},
    Caso{"Asunto n 123/2019 y nada 124/2019", "[123/2019]c233 "},
    Caso{"Visto el escrito.\n123456-2019", "[123456-2019]c233 "},
    Caso{"Visto el escrito:\n123456-2019", ""},
    Caso{"Expediente n 123456-2019", "[123456-2019]c233 "},
    // Codes with years, capitals and soft hyphens.
    Caso{"Expediente 123-2019-ABC", "[123-2019-ABC]c233 "},
    Caso{"123-2019-ABC", ""},
    Caso{"Expediente 123-2019\n  -ABC resto", "[123-2019\n  -ABC]c233 "},
    Caso{"Expediente 123-2019-\nABC resto", "[123-2019-\nABC]c233 "},
    Caso{"Expediente 123-2019\nabc", ""},
    Caso{"Expediente 123-2019", ""},
    Caso{"Ley expediente 123-2019-ABC", ""},
    Caso{"CPF-12-3456-7890", "[CPF-12-3456-7890]c233 "},
    Caso{"CPF-123-3456-7890", ""},
    Caso{"ABC1234567890 emitido hoy; ABC123456789 emitido", "[ABC1234567890]c233 "},
    Caso{"Ver ABC-12-345-2019 \xE2\x80\x93 Informe", "[ABC-12-345-2019]c233 "},
    Caso{"Norma ABC-12-345-2019", ""},
    Caso{"Ver ABC-12-2019\n\n\n\nexpediente n ABC-13-2019", "[ABC-13-2019]c233 "},
    Caso{"AB1 XYZ 123456789012 y XYZ AB1 123456789013", "[123456789012]c233 "},
    Caso{"12345\xC2\xAD" "678/2019 y \xC2\xAD" "12/2019 y 123\xC2\xAD" "4567", "[12345\xC2\xAD" "678/2019]c233 "},
    // The units, the empty lines, the comma-free numbers of a list and the pieces of a code
    // with a year, at the edges of what each rule lets in.
    Caso{"Finca de 85m\u00B2 12345678 en", "[12345678]c233 "},
    Caso{"Finca de 85M2 12345678 en", "[12345678]c233 "},
    Caso{"Finca de 85m\u00B2 1234 en", ""},
    Caso{"ABC-12-2019\n\nABC-13-2019", "[ABC-13-2019]c233 "},
    Caso{"\n\nABC-12-2019\nABC-13-2019\n\n", "[ABC-12-2019]c233 [ABC-13-2019]c233 "},
    Caso{"ABC-12-2019\n\n\nABC-13-2019", ""},
    Caso{"Los números 012345, 123456 234567 quedan", ""},
    Caso{"Los números 012345,123456, 234567 quedan", "[012345]c233 [123456]c233 [234567]c233 "},
    Caso{"Expediente 12-2019-AB", "[12-2019-AB]c233 "},
    Caso{"Expediente 123456-2019-ABC", "[123456-2019-ABC]c233 "},
    Caso{"Expediente 1234567-2019-ABC", ""},
    Caso{"Expediente 1-2019-ABC", ""},
    Caso{"Expediente 123-20190-ABC", ""},
    Caso{"Expediente 123-2019ABC", ""}));

// The lines are counted in blocks before they are cut: after any number of lines before them,
// short or empty, two codes one empty line apart are still neighbours and two empty lines
// apart are not.
TEST(IdentificadoresConSeparadores, LasLineasSeCuentanTrasCualquierRelleno) {
  for (const std::string_view linea : {std::string_view("\n"), std::string_view("x\n"), std::string_view("texto largo\n")}) {
    for (const size_t lineas : {size_t{0}, size_t{1}, size_t{15}, size_t{63}, size_t{64}, size_t{65}, size_t{300}, size_t{5000}}) {
      std::string relleno;
      for (size_t k = 0; k < lineas; ++k) relleno += linea;
      EXPECT_EQ(escaneo(relleno + "ABC-12-2019\n\nABC-13-2019"), "[ABC-13-2019]c233 ") << lineas << " " << linea;
      EXPECT_EQ(escaneo(relleno + "ABC-12-2019\n\n\nABC-13-2019\n" + relleno), "") << lineas << " " << linea;
      EXPECT_EQ(escaneo(relleno + "ABC-12-2019\nABC-13-2019\n" + relleno), "[ABC-12-2019]c233 [ABC-13-2019]c233 ")
          << lineas << " " << linea;
    }
  }
}

TEST(IdentificadoresConSeparadores, TokenShapes) {
  EXPECT_EQ(sin_cola("ABC-1,.);:\xE2\x80\x94"), "ABC-1");
  EXPECT_EQ(sin_cola(".,"), "");
  // The separators are found where the day and the year put them: a two-byte letter in the
  // month, an empty month, a fourth piece, a letter in the day or the month and a year of three
  // digits are the edges of those places.
  for (const std::string_view si : {"3/11/2019", "03-NOV-19", "1-ene-2020", "12/10/20", "1/\xC3\xB1" "b/20", "12-8-19"})
    EXPECT_TRUE(parece_fecha_con_separadores(si)) << si;
  for (const std::string_view no : {"2019-11-03", "3/11", "3/111/2019", "1-enero-2020", "12/10/2020/1", "1--2019",
                                    "1/2/3/19", "1a/2/2019", "1/a1/2019", "12/1/201", "12/10/20x"})
    EXPECT_FALSE(parece_fecha_con_separadores(no)) << no;
  for (const std::string_view si : {"12345", "123-45", "12345,", "123/2019-1"})
    EXPECT_TRUE(parece_celda_de_referencia(si, false)) << si;
  for (const std::string_view no : {"1234", "12-345", "123-4567890", "12/10/2020", "A1234", "123456789"})
    EXPECT_FALSE(parece_celda_de_referencia(no, false)) << no;
  EXPECT_TRUE(parece_celda_de_referencia("1234", true));
  EXPECT_TRUE(palabras_antes_de("abc", 0, 3).empty());
  const std::string_view t = "a  b\nc d";
  const std::vector<RangoDeTexto> w = palabras_antes_de(t, 7, 3);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(t.substr(w[0].inicio, w[0].fin - w[0].inicio), "c");
  EXPECT_EQ(t.substr(w[1].inicio, w[1].fin - w[1].inicio), "b");
  EXPECT_EQ(t.substr(w[2].inicio, w[2].fin - w[2].inicio), "a");
}

}  // namespace
}  // namespace motor
