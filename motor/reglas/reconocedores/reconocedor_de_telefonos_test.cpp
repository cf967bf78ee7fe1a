#include "motor/reglas/reconocedores/reconocedor_de_telefonos.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"

namespace motor {
namespace {

// The candidate the run hands over for `valor`, the first place it stands in `texto`.
CandidatoNumerico candidato_de(std::string_view texto, std::string_view valor) {
  CandidatoNumerico c;
  c.inicio = texto.find(valor);
  c.fin = c.inicio + valor.size();
  for (const char x : valor)
    if (x >= '0' && x <= '9') c.digitos.push_back(static_cast<uint8_t>(x - '0'));
  return c;
}

struct CasoDeTelefono {
  std::string_view texto;
  std::string_view candidato;
  uint32_t banderas;
  std::string_view esperado;  // the spans pushed, as describir_tramos writes them
  bool portugues = false;
};

class Telefonos : public ::testing::TestWithParam<CasoDeTelefono> {
 protected:
  static std::string correr(const CasoDeTelefono& c, bool rotulado) {
    static const auto catalogo = nuevo_catalogo_de_reglas();
    std::vector<Tramo> tramos;
    const CandidatoNumerico candidato = candidato_de(c.texto, c.candidato);
    if (rotulado) detectar_telefonos_rotulados(c.texto, candidato, c.banderas, *catalogo, tramos);
    else detectar_telefonos(c.texto, candidato, c.banderas, *catalogo, c.portugues, tramos);
    return describir_tramos(c.texto, tramos);
  }
};

TEST_P(Telefonos, PushesTheNumberWithItsGroupsOrNothing) {
  const CasoDeTelefono& c = GetParam();
  EXPECT_EQ(correr(c, false), c.esperado) << c.texto;
}

constexpr uint32_t kEs = kPaqueteEspanol, kAu = kPaqueteAustraliano, kGb = kPaqueteBritanico,
                   kUs = kPaqueteEstadounidense, kIe = kPaqueteIrlandes, kPt = kPaquetePortugues,
                   kFr = kPaqueteFrances, kIt = kPaqueteItaliano, kDe = kPaqueteAleman;

INSTANTIATE_TEST_SUITE_P(Casos, Telefonos, ::testing::Values(
    // British mobiles written with the country code and no plus; a plus sends them on.
    CasoDeTelefono{"Number 447911123456 uk", "447911123456", 0, "[447911123456]c240/1 "},
    CasoDeTelefono{"Number 00447911123456", "00447911123456", 0, "[00447911123456]c240/1 "},
    CasoDeTelefono{"Number 447011123456", "447011123456", 0, ""},
    CasoDeTelefono{"Call +447911123456", "447911123456", 0, "[+447911123456]c240/1 "},
    // The digit count: 6 to 15 only.
    CasoDeTelefono{"Tel. 12345", "12345", kEs, ""},
    CasoDeTelefono{"Tel. 1234567890123456", "1234567890123456", 0x3FF, ""},
    // Nine digits written ddd-dd-dddd are an identifier, unless a label or a plus speaks.
    CasoDeTelefono{"Code 123-45-6789 ok", "123-45-6789", 0, "[123-45-6789]c233/1 "},
    CasoDeTelefono{"Code 123 45 6789 ok", "123 45 6789", 0, "[123 45 6789]c233/1 "},
    CasoDeTelefono{"Code 123-45 6789 ok", "123-45 6789", 0, ""},
    CasoDeTelefono{"Tel. 123-45-6789", "123-45-6789", 0, "[123-45-6789]c240/1 "},
    // A public number that is nobody's.
    CasoDeTelefono{"Tel. 1300558181", "1300558181", 0x3FF, ""},
    // The French form: pairs, one separator throughout.
    CasoDeTelefono{"Appelez le 06 12 34 56 78 demain", "06 12 34 56 78", kFr, "[06 12 34 56 78]c240/1 "},
    CasoDeTelefono{"Appelez le 06.12.34.56.78 demain", "06.12.34.56.78", kFr, "[06.12.34.56.78]c240/1 "},
    CasoDeTelefono{"Appelez le 06 12 34 56-78 demain", "06 12 34 56-78", kFr, ""},
    CasoDeTelefono{"Appelez le 0612345678 demain", "0612345678", kFr, ""},
    CasoDeTelefono{"Total 06 12 34 56 78 \xE2\x82\xAC", "06 12 34 56 78", kFr, ""},
    CasoDeTelefono{"Environ 06 12 34 56 78 habitants", "06 12 34 56 78", kFr, ""},
    // The Portuguese form with the text's switch, never a valid tax number.
    CasoDeTelefono{"Ligue 912 345 678 hoje", "912 345 678", kPt, "[912 345 678]c240/1 ", true},
    CasoDeTelefono{"Ligue 912 345 675 hoje", "912 345 675", kPt, "", true},
    CasoDeTelefono{"Ligue 912 345 678 hoje", "912 345 678", kPt, "", false},
    // Italian and German mobiles, Australian and Uruguayan ones.
    CasoDeTelefono{"Chiamami al 333 123 4567 stasera", "333 123 4567", kIt, "[333 123 4567]c240/1 "},
    CasoDeTelefono{"Chiamami al 333.123.4567", "333.123.4567", kIt, "[333.123.4567]c240/1 "},
    CasoDeTelefono{"Chiamami al 333.123.456", "333.123.456", kIt, ""},
    CasoDeTelefono{"Ruf an: 0151/1234567", "0151/1234567", kDe, "[0151/1234567]c240/1 "},
    CasoDeTelefono{"Ruf an 015 12345678", "015 12345678", kDe, ""},
    CasoDeTelefono{"Ring 0412 345 678 now", "0412 345 678", kAu, "[0412 345 678]c240/1 "},
    CasoDeTelefono{"Ring 04 12 345 678 now", "04 12 345 678", kAu & 0, ""},
    CasoDeTelefono{"Llamá al 099 123 456 ya", "099 123 456", kEs, "[099 123 456]c240/1 "},
    // Area codes in parentheses, taken in with the groups before the run.
    CasoDeTelefono{"Office (217) 555-0143 today", "555-0143", kUs, "[(217) 555-0143]c240/1 "},
    CasoDeTelefono{"Office (217) 555-0143 today", "555-0143", 0, ""},
    CasoDeTelefono{"Ring (02) 9876 5432 now", "9876 5432", kAu, "[(02) 9876 5432]c240/1 "},
    CasoDeTelefono{"Ligue (11) 98765-4321", "98765-4321", 0, ""},
    CasoDeTelefono{"Celular: (11) 98765-4321", "98765-4321", 0, "[(11) 98765-4321]c240/1 "},
    CasoDeTelefono{"Tel. 030 / 12345678", "12345678", 0, "[030 / 12345678]c240/1 "},
    CasoDeTelefono{"Tel. 030 // 12345678", "12345678", 0, ""},  // two connectors: no widening, too short
    // Labels of one letter, plus signs, national forms and how sure the pass is.
    CasoDeTelefono{"T: 612345678", "612345678", 0, "[612345678]c240/1 "},
    CasoDeTelefono{"AT: 612345678", "612345678", 0, ""},
    CasoDeTelefono{"Móvil + 34 612 345 678", "34 612 345 678", 0, "[+ 34 612 345 678]c240/1 "},
    CasoDeTelefono{"Llámame al 612 345 678 mañana", "612 345 678", kEs, "[612 345 678]c240/0 "},
    CasoDeTelefono{"Llámame (612 345 678) mañana", "612 345 678", kEs, "[612 345 678]c240/1 "},
    CasoDeTelefono{"Llámame al 612 345 678 mañana", "612 345 678", 0, ""},
    CasoDeTelefono{"087 123 4567", "087 123 4567", kIe, "[087 123 4567]c240/1 "},
    CasoDeTelefono{"Ref 087 123 4568 ok", "087 123 4568", kIe & 0, ""},
    CasoDeTelefono{"Ref 07911 123456", "07911 123456", kGb, "[07911 123456]c240/0 "},
    // Short forms: Panamanian mobiles and landlines, eight digits after a label, 13 numbers.
    CasoDeTelefono{"Cel. 6123-4567", "6123-4567", kEs, "[6123-4567]c240/1 "},
    CasoDeTelefono{"Cel. $6123-4567", "6123-4567", kEs, ""},
    CasoDeTelefono{"Cel. B/.61234567", "61234567", kEs, ""},
    // Seven digits are only a landline of three and four, eight only four and four or eight
    // at once: a run that opens with another group is no short form, label or not.
    CasoDeTelefono{"Tel. 223-4567 (+507)", "223-4567", kEs, "[223-4567]c240/1 "},
    CasoDeTelefono{"Tel. 2234-567 (+507)", "2234-567", kEs, ""},
    CasoDeTelefono{"Cel. 61234567", "61234567", kEs, "[61234567]c240/1 "},
    CasoDeTelefono{"Cel. 612-34567", "612-34567", kEs, ""},
    CasoDeTelefono{"Cel. 61234-567", "61234-567", kEs, ""},
    CasoDeTelefono{"Teléfono 2345 6789", "2345 6789", kEs, "[2345 6789]c240/1 "},
    CasoDeTelefono{"Teléfono de la oficina 2345 6789", "2345 6789", kEs, "[2345 6789]c240/1 "},
    CasoDeTelefono{"Factura 2345 6789", "2345 6789", kEs, ""},
    CasoDeTelefono{"Phone 13 14 50", "13 14 50", kAu, ""},
    CasoDeTelefono{"Phone 13 14 51", "13 14 51", kAu, "[13 14 51]c240/1 "},
    CasoDeTelefono{"Phone 131451", "131451", kAu, ""}));

TEST(Telefonos, EveryNumberLabelledInTheRepairMode) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const std::string_view texto = "Ref 030 12345678";
  std::vector<Tramo> tramos;
  detectar_telefonos(texto, candidato_de(texto, "030 12345678"), 0, *catalogo, false, tramos);
  EXPECT_TRUE(tramos.empty());
  detectar_telefonos_rotulados(texto, candidato_de(texto, "030 12345678"), 0, *catalogo, tramos);
  EXPECT_EQ(describir_tramos(texto, tramos), "[030 12345678]c240/1 ");
}

TEST(Telefonos, NeighbourTests) {
  EXPECT_TRUE(tiene_cifras_separadas("12 34"));
  EXPECT_FALSE(tiene_cifras_separadas("12.34"));
  EXPECT_TRUE(aislado_entre_delimitadores("Tel: 12 34;", 5, 10));
  EXPECT_FALSE(aislado_entre_delimitadores("Tel 12 34;", 4, 9));
  EXPECT_TRUE(palabra_antes_en_lista("Factura #: 6123-4567", 11));
  EXPECT_FALSE(palabra_antes_en_lista("Celular: 6123-4567", 9));
  EXPECT_EQ(hasta_el_ultimo_alfanumerico("al: "), "al");
  EXPECT_EQ(ultimo_no_alfanumerico("de la"), 2u);
  EXPECT_FALSE(ultimo_no_alfanumerico("dela").has_value());
}

}  // namespace
}  // namespace motor
