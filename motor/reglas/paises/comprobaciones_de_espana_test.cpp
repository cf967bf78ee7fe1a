#include "motor/reglas/paises/comprobaciones_de_espana.h"

#include <gtest/gtest.h>

#include <string>

namespace motor {
namespace {

// A DNI or NIE as the rules read it: compacted, the NIE's leading letter written as its digit,
// eight digits and the control letter.
bool dni_o_nie_valido(std::string_view escrito) {
  const auto compacto = compactar_identificador(escrito);
  if (!compacto || compacto->size() != 9) return false;
  std::string numero = compacto->substr(0, 8);
  if (const auto p = std::string_view("XYZ").find(numero[0]); p != std::string_view::npos) {
    numero[0] = static_cast<char>('0' + p);
  }
  const auto cifras = digitos_de_dni(numero);
  return cifras && letra_de_dni_valida(*cifras, compacto->back());
}

bool cif_escrito_valido(std::string_view escrito) {
  const auto compacto = compactar_identificador(escrito);
  if (!compacto || compacto->size() != 9) return false;
  const std::string_view centro = std::string_view(*compacto).substr(1, 7);
  const std::vector<uint8_t> cifras = valores_de_digitos(centro);
  if (cifras.size() != 7) return false;
  return cif_valido((*compacto)[0], std::span<const uint8_t, 7>(cifras.data(), 7), compacto->back());
}

TEST(CompactarIdentificador, QuitaSeparadoresYSubeLasLetras) {
  EXPECT_EQ(compactar_identificador("12.345.678-z"), "12345678Z");
  EXPECT_EQ(compactar_identificador("x 1234567_l"), "X1234567L");
  EXPECT_EQ(compactar_identificador(""), "");
  EXPECT_EQ(compactar_identificador("1234Ñ678Z"), std::nullopt);
  EXPECT_EQ(compactar_identificador("12345678\xC2\xA0Z"), std::nullopt);  // a no-break space is foreign
  EXPECT_EQ(compactar_identificador("12345678/Z"), std::nullopt);
}

// Into a buffer: the same form when it fits, nothing when it would not or when a byte is
// foreign; separators take no room.
TEST(CompactarIdentificador, EnUnBufferDeTamanoFijo) {
  struct Caso {
    std::string_view rango;
    size_t sitio;
    std::optional<std::string_view> esperado;
  } casos[] = {
      {"12.345.678-z", 9, "12345678Z"},
      {"x 1234567_l", 9, "X1234567L"},
      {"12.345.678-z", 8, std::nullopt},
      {"1234-5678-90", 9, std::nullopt},
      {"- . _", 0, ""},
      {"", 3, ""},
      {"ab", 2, "AB"},
      {"1234Ñ678Z", 12, std::nullopt},
      {"12345678\xC2\xA0Z", 12, std::nullopt},
      {"D.N.I.12345678-Z", 12, "DNI12345678Z"},
      {"D.N.I.12345678-ZZ", 12, std::nullopt},
  };
  for (const Caso& c : casos) {
    char bytes[16];
    EXPECT_EQ(compactar_identificador_en(c.rango, std::span<char>(bytes, c.sitio)), c.esperado) << c.rango;
  }
}

TEST(DigitosDeDni, OchoCifrasONada) {
  const auto v = digitos_de_dni("01234567");
  ASSERT_TRUE(v);
  EXPECT_EQ((*v)[0], 0);
  EXPECT_EQ((*v)[7], 7);
  EXPECT_FALSE(digitos_de_dni("1234567"));
  EXPECT_FALSE(digitos_de_dni("123456789"));
  EXPECT_FALSE(digitos_de_dni("1234567A"));
}

TEST(LetraDeDni, NumerosConocidos) {
  struct Caso {
    const char* escrito;
    bool valido;
  };
  const Caso casos[] = {
      {"12345678Z", true},  {"12345678z", true},   {"12.345.678-Z", true}, {"12345678A", false},
      {"00000000T", true},  {"00000000R", false},  {"00000022E", true},  // remainder 22
      {"99999999R", true},  {"X1234567L", true},   {"x-1234567-l", true}, {"X1234567M", false},
      {"Y1234567X", true},  {"Z1234567R", true},   {"1234567L", false},   {"123456789Z", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(dni_o_nie_valido(c.escrito), c.valido) << c.escrito;
}

TEST(LetraDeDni, SoloOchoCifras) {
  const uint8_t siete[] = {1, 2, 3, 4, 5, 6, 7};
  EXPECT_FALSE(letra_de_dni_valida(siete, 'L'));
  const uint8_t nueve[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_FALSE(letra_de_dni_valida(nueve, 'T'));
}

TEST(Cif, OrganizacionesPublicadas) {
  // Telefónica, Banco Santander, the city of Madrid, a university, a public body and an
  // association: every one passes, and a changed digit fails it.
  for (const char* cif : {"A28015865", "A39000013", "P2807900B", "Q2826000H", "S2811001C", "G28029643"}) {
    EXPECT_TRUE(cif_escrito_valido(cif)) << cif;
    std::string otro(cif);
    otro[4] = otro[4] == '9' ? '0' : static_cast<char>(otro[4] + 1);
    EXPECT_FALSE(cif_escrito_valido(otro)) << otro;
  }
  EXPECT_TRUE(cif_escrito_valido("a-28015865"));
}

TEST(Cif, FormaDelControlSegunLaPrimeraLetra) {
  // 2807900 has control value 2: letter "B", digit "2".
  struct Caso {
    const char* cif;
    bool valido;
  };
  const Caso casos[] = {
      {"P2807900B", true},  {"P28079002", false},  // letter form only
      {"A28079002", true},  {"A2807900B", false},  // digit form only
      {"C28079002", true},  {"C2807900B", true},   // either
      {"c2807900b", true},  {"C2807900C", false}, {"C28079003", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(cif_escrito_valido(c.cif), c.valido) << c.cif;
}

TEST(Cif, LetrasQueNoSonDeOrganizacion) {
  // With the letter and the digit both right for the number, only the first letter decides.
  for (const char primera : {'I', 'K', 'L', 'M', 'O', 'T', 'X', 'Y', 'Z', '1'}) {
    const uint8_t cifras[] = {2, 8, 0, 7, 9, 0, 0};
    EXPECT_FALSE(cif_valido(primera, cifras, 'B')) << primera;
    EXPECT_FALSE(cif_valido(primera, cifras, '2')) << primera;
  }
}

TEST(Cif, ValorDeControlCero) {
  // Q2801659 sums to a multiple of ten: control "J" or "0".
  const uint8_t cifras[] = {2, 8, 0, 1, 6, 5, 9};
  EXPECT_TRUE(cif_valido('Q', cifras, 'J'));
  EXPECT_TRUE(cif_valido('G', cifras, '0'));
  EXPECT_TRUE(cif_valido('G', cifras, 'J'));
  EXPECT_FALSE(cif_valido('Q', cifras, 'A'));
}

TEST(NssEspanol, ParDeControl) {
  EXPECT_TRUE(nss_espanol_valido(valores_de_digitos("28/12345678/40")));
  EXPECT_TRUE(nss_espanol_valido(valores_de_digitos("281234567840")));
  EXPECT_FALSE(nss_espanol_valido(valores_de_digitos("28/12345678/41")));
  EXPECT_FALSE(nss_espanol_valido(valores_de_digitos("28/12345679/40")));
  EXPECT_TRUE(nss_espanol_valido(valores_de_digitos("00/00000000/00")));
  EXPECT_FALSE(nss_espanol_valido(valores_de_digitos("28/1234567/40")));    // eleven digits
  EXPECT_FALSE(nss_espanol_valido(valores_de_digitos("28/123456789/40")));  // thirteen
}

TEST(ValoresDeDigitos, PasaPorAltoLoQueNoEsCifra) {
  EXPECT_EQ(valores_de_digitos("a1-2/3\xC3\xA9"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_TRUE(valores_de_digitos("").empty());
}

TEST(QuitarPrefijo, NumeroDeFinca) {
  struct Caso {
    const char* texto;
    const char* resto;
  };
  const Caso casos[] = {
      {"  nº 1234", " 1234"},
      {"Nº 1234", " 1234"},             // ASCII letters ignore case
      {"N.º\xC2\xA0" "1234", "\xC2\xA0" "1234"},
      {"n° 77", " 77"},
      {"núm. 5", " 5"},                   // "núm." before "núm"
      {"NÚM. 5", "NÚM. 5"},               // a capital Ú is not the same byte
      {"número 5", " 5"},
      {"no. 5", " 5"},
      {"nº5", "nº5"},                     // no space after it
      {"nota 5", "nota 5"},
      {"\xC2\xA0 x", "x"},                // spaces go even when no prefix follows
      {"", ""},
  };
  for (const Caso& c : casos) {
    std::string_view cursor = c.texto;
    size_t desplazamiento = 3;
    quitar_prefijo_de_lista(cursor, desplazamiento, abreviaturas_de_numero());
    EXPECT_EQ(cursor, c.resto) << c.texto;
    EXPECT_EQ(desplazamiento, 3 + std::string_view(c.texto).size() - cursor.size()) << c.texto;
  }
}

TEST(QuitarPrefijo, UnoPorLlamada) {
  std::string_view cursor = " Registral nº 12";
  size_t desplazamiento = 0;
  quitar_prefijo_de_lista(cursor, desplazamiento, prefijos_registrales());
  EXPECT_EQ(cursor, " nº 12");
  quitar_prefijo_de_lista(cursor, desplazamiento, prefijos_registrales());
  EXPECT_EQ(cursor, "nº 12");
  quitar_prefijo_de_lista(cursor, desplazamiento, abreviaturas_de_numero());
  EXPECT_EQ(cursor, " 12");
  EXPECT_EQ(desplazamiento, std::string_view(" Registral nº 12").size() - 3);
}

}  // namespace
}  // namespace motor
