#include "motor/reglas/paises/comprobaciones_de_mexico.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace motor {
namespace {

bool es_curp(std::string_view candidato) {
  std::vector<Tramo> tramos;
  comprobar_curp(candidato, 0, candidato.size(), tramos);
  return !tramos.empty();
}

// The code with its check digit made right, so each case tests only the rule it changes.
std::string con_digito_justo(std::string codigo) {
  for (char d = '0'; d <= '9'; ++d) {
    codigo[17] = d;
    if (digito_de_curp_valido(codigo)) return codigo;
  }
  return codigo;
}

std::array<uint8_t, 18> cifras_de(std::string_view s) {
  std::array<uint8_t, 18> v{};
  for (size_t i = 0; i < 18; ++i) v[i] = static_cast<uint8_t>(s[i] - '0');
  return v;
}

constexpr std::string_view kCurpPublicada = "HEGG560427MVZRRL04";

TEST(Curp, CodigoPublicadoPasaConSuTramo) {
  const std::string texto = std::string("CURP: ") + std::string(kCurpPublicada) + " ok";
  std::vector<Tramo> tramos;
  comprobar_curp(texto, 6, 24, tramos);
  ASSERT_EQ(tramos.size(), 1u);
  EXPECT_EQ(tramos[0].inicio, 6u);
  EXPECT_EQ(tramos[0].fin, 24u);
  EXPECT_EQ(tramos[0].categoria, kCategoriaCurp);
  EXPECT_EQ(tramos[0].confianza, 2);
  EXPECT_EQ(tramos[0].marca, 0);
}

TEST(Curp, UnDigitoFinalDistintoFalla) {
  std::string otro(kCurpPublicada);
  for (char d = '0'; d <= '9'; ++d) {
    otro[17] = d;
    EXPECT_EQ(es_curp(otro), d == '4') << otro;
  }
  otro = kCurpPublicada;
  otro[5] = '7';  // a changed year digit breaks the weighted sum
  EXPECT_FALSE(es_curp(otro));
  EXPECT_TRUE(es_curp(con_digito_justo(otro)));
}

TEST(Curp, CadaRegla) {
  struct Caso {
    int posicion;
    const char* escrito;
    bool valido;
  };
  const Caso casos[] = {
      {1, "B", false},  {1, "X", true},    {1, "A", true},                        // second letter a vowel or X
      {0, "1", false},  {2, "3", false},                                          // letters 1-4
      {6, "13", false}, {6, "00", false},  {8, "00", false},  {8, "32", false},  // month, day
      {6, "0231", true},                                                          // 31 February passes
      {10, "F", false}, {10, "X", true},   {10, "H", true},                       // sex letter
      {11, "ZZ", false}, {11, "NE", true}, {11, "DF", true},                      // state
      {13, "A", false}, {14, "E", false},  {15, "U", false},  {13, "X", true},    // inner consonants
      {15, "1", false},
      {16, "K", false}, {16, "J", true},   {16, "A", true},   {16, "7", true},    // character 17
  };
  for (const Caso& c : casos) {
    std::string codigo(kCurpPublicada);
    codigo.replace(static_cast<size_t>(c.posicion), std::string_view(c.escrito).size(), c.escrito);
    codigo = con_digito_justo(codigo);
    EXPECT_EQ(es_curp(codigo), c.valido) << codigo;
  }
}

TEST(Curp, FormaDelCandidato) {
  EXPECT_FALSE(es_curp("hEGG560427MVZRRL04"));
  EXPECT_FALSE(es_curp("HEGG560427MvZRRL04"));
  EXPECT_FALSE(es_curp("HEGG560427MVZRRL0"));
  EXPECT_FALSE(es_curp("HEGG560427MVZRRL045"));
  EXPECT_FALSE(es_curp("HEGG560427MVZRRLAA"));  // the last character must be a digit
  // Eighteen bytes with a two-byte Ñ are seventeen characters.
  EXPECT_FALSE(es_curp("H\xC3\x91GG560427MVZRRL0"));
  std::vector<Tramo> tramos;
  comprobar_curp(kCurpPublicada, 0, 40, tramos);  // a range past the text
  EXPECT_TRUE(tramos.empty());
}

TEST(Curp, PartesDelCheque) {
  EXPECT_TRUE(fecha_de_curp_valida("560427"));
  EXPECT_FALSE(fecha_de_curp_valida("56042"));
  EXPECT_FALSE(fecha_de_curp_valida("56O427"));
  EXPECT_TRUE(estado_de_curp_valido("ZS"));
  EXPECT_FALSE(estado_de_curp_valido("vz"));
  EXPECT_TRUE(consonante_de_curp('B'));
  EXPECT_FALSE(consonante_de_curp('b'));
  // Ñ is valued 24 in the sum even where the full code never admits it.
  std::string con_enie = "HEGG560427MVZRRL0";
  con_enie.replace(3, 1, "\xC3\x91");
  for (char d = '0'; d <= '9'; ++d) {
    const std::string codigo = con_enie + d;
    // The sum changes by (24 - value('G')) * weight 15 = 8 * 15, a multiple of ten.
    EXPECT_EQ(digito_de_curp_valido(codigo), d == '4') << codigo;
  }
  EXPECT_FALSE(digito_de_curp_valido("HEGG560427MVZRRL0"));
  EXPECT_FALSE(digito_de_curp_valido("HEGG560427MVZRRL040"));
  EXPECT_FALSE(digito_de_curp_valido("HEGG560427MVZ-RL04"));
}

// Every state code of the register and nothing beside it: the pairs next to the codes, a
// code in small letters and a code cut or run on.
TEST(Curp, EstadosDelRegistro) {
  for (const char* estado : {"AS", "BC", "BS", "CC", "CL", "CM", "CS", "CH", "DF", "DG", "GT", "GR", "HG", "JC", "MC",
                             "MN", "MS", "NT", "NL", "OC", "PL", "QT", "QR", "SP", "SL", "SR", "TC", "TS", "TL", "VZ",
                             "YN", "ZS", "NE"})
    EXPECT_TRUE(estado_de_curp_valido(estado)) << estado;
  for (const char* otro : {"AA", "AT", "BD", "ZZ", "ZT", "SA", "NX", "sp", "S", "SPX", "", "\xC3\x91" "E"})
    EXPECT_FALSE(estado_de_curp_valido(otro)) << otro;
}

TEST(Clabe, CuentasPublicadas) {
  for (const char* clabe : {"002010077777777771", "032180000118359719"}) {
    EXPECT_TRUE(clabe_valida(cifras_de(clabe))) << clabe;
    std::string otra(clabe);
    otra[17] = otra[17] == '9' ? '0' : static_cast<char>(otra[17] + 1);
    EXPECT_FALSE(clabe_valida(cifras_de(otra))) << otra;
    otra = clabe;
    otra[9] = otra[9] == '9' ? '0' : static_cast<char>(otra[9] + 1);
    EXPECT_FALSE(clabe_valida(cifras_de(otra))) << otra;
  }
  // A sum that is a multiple of ten asks for 0.
  EXPECT_TRUE(clabe_valida(cifras_de("000000000000000000")));
}

TEST(Clabe, CodigosDeBancos) {
  const auto codigos = codigos_de_bancos_de_clabe();
  EXPECT_EQ(codigos.size(), 70u);
  for (const uint16_t banco : {2, 12, 14, 72, 646, 728}) EXPECT_TRUE(esta_en_lista_de_codigos(banco, codigos)) << banco;
  for (const uint16_t banco : {0, 1, 3, 999, 729, 142}) EXPECT_FALSE(esta_en_lista_de_codigos(banco, codigos)) << banco;
}

TEST(Clabe, ListaComoBusquedaLineal) {
  std::vector<uint16_t> lista;
  for (uint16_t i = 0; i < 75; ++i) lista.push_back(static_cast<uint16_t>(i * 3));
  for (uint16_t v = 0; v < 240; ++v) {
    EXPECT_EQ(esta_en_lista_de_codigos(v, lista), v % 3 == 0 && v / 3 < 75) << v;
  }
  EXPECT_FALSE(esta_en_lista_de_codigos(0, {}));
}

}  // namespace
}  // namespace motor
