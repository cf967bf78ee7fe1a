#include "motor/reglas/idiomas/identificadores_con_mascara.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/datos/codigos_de_categoria.h"

namespace motor {
namespace {

const FormatoDeIdentificador kPlacaFrancesa = {{{"LL", 2}, {"999", 3}, {"LL", 2}}};

// The text from token 0 to the last token the format took, or "" when it did not match.
std::string con_mascara(std::string_view texto, const FormatoDeIdentificador& formato, size_t grupos) {
  const auto fichas = palabras_del_texto(texto);
  const IdentificadorEncontrado r = identificador_con_mascara(texto, fichas, 0, formato, grupos);
  return r.encontrado ? std::string(texto.substr(0, fichas[r.ultima].fin)) : std::string();
}

TEST(IdentificadoresConMascara, Formatos) {
  struct Caso {
    const char* texto;
    const char* hallado;
  };
  for (const Caso& c : std::vector<Caso>{
           {"AB123CD", "AB123CD"},
           {"AB-123-CD x", "AB-123-CD"},
           {"AB 123 CD x", "AB 123 CD"},
           {"AB\u00a0123 CD", "AB\u00a0123 CD"},  // a space of any width
           {"AI-123-CD", ""},                      // I, O, Q and U are no plate letters
           {"AB-123-CO", ""},
           {"AB-123CD", ""},
           {"AB--123-CD", ""},
           {"AB-12-3CD", ""},
           {"AB  123 CD", ""},
           {"AB\t123 CD", ""},
           {"AB 123", ""},
           {"ab-123-cd", ""},
       })
    EXPECT_EQ(con_mascara(c.texto, kPlacaFrancesa, 3), c.hallado) << c.texto;

  // Literal bytes and two groups; a third group given but not asked for is never read.
  const FormatoDeIdentificador cuatro_y_tres = {{{"EE", 2}, {"999", 3}, {"L", 1}}};
  EXPECT_EQ(con_mascara("EE123B", cuatro_y_tres, 3), "EE123B");
  EXPECT_EQ(con_mascara("EF123B", cuatro_y_tres, 3), "");
  const FormatoDeIdentificador dos = {{{"LL", 2}, {"99999", 5}, {"ZZ", 2}}};
  EXPECT_EQ(con_mascara("KL-12345 ZZ", dos, 2), "KL-12345");
  EXPECT_EQ(con_mascara("KL 12345", dos, 2), "KL 12345");
  const FormatoDeIdentificador mixto = {{{"XX", 2}, {"P", 1}, {"XXXXX", 5}}};
  EXPECT_EQ(con_mascara("9ZP1A2B3", mixto, 3), "9ZP1A2B3");
  EXPECT_EQ(con_mascara("9zP1A2B3", mixto, 3), "");
}

TEST(IdentificadoresConMascara, TramoDeTokens) {
  const std::string_view texto = "Matr\u00edcula AB 123 CD.";
  const auto fichas = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  anadir_tramo_de_tokens(fichas, 1, tramos, 3, categoria::kMatriculaM);
  ASSERT_EQ(tramos.size(), 1u);
  EXPECT_EQ(texto.substr(tramos[0].inicio, tramos[0].fin - tramos[0].inicio), "AB 123 CD");
  EXPECT_EQ(tramos[0].categoria, categoria::kMatriculaM);
  EXPECT_EQ(tramos[0].confianza, 1);
  EXPECT_EQ(tramos[0].marca, 0);
}

TEST(IdentificadoresConMascara, CifrasJunto) {
  struct Caso {
    const char* texto;
    size_t primera, ultima;
    bool pegada;
  };
  for (const Caso& c : std::vector<Caso>{
           {"12 AB 123 CD", 1, 3, true},
           {"AB 123 CD\u00a045", 0, 2, true},
           {"12  AB 123 CD", 1, 3, false},
           {"12a AB 123 CD", 1, 3, false},
           {"AB 123 CD 45", 0, 2, true},
           {"AB 123 CD, 45", 0, 2, false},
           {"AB 123 CD", 0, 2, false},
       })
    EXPECT_EQ(cifras_junto_a_los_tokens(c.texto, palabras_del_texto(c.texto), c.primera, c.ultima), c.pegada)
        << c.texto;
}

TEST(IdentificadoresConMascara, PruebasPequenas) {
  EXPECT_TRUE(solo_mayusculas_o_solo_minusculas("ABC"));
  EXPECT_TRUE(solo_mayusculas_o_solo_minusculas("abc"));
  EXPECT_TRUE(solo_mayusculas_o_solo_minusculas(""));
  EXPECT_FALSE(solo_mayusculas_o_solo_minusculas("Abc"));
  EXPECT_FALSE(solo_mayusculas_o_solo_minusculas("\u00c1BC"));
  EXPECT_FALSE(solo_mayusculas_o_solo_minusculas("AB1"));
  EXPECT_TRUE(letra_f_o_a_con_tres_cifras("A000"));
  EXPECT_FALSE(letra_f_o_a_con_tres_cifras("f123"));
  EXPECT_FALSE(letra_f_o_a_con_tres_cifras("F12A"));
}

std::array<uint8_t, 20> cifras(std::string_view veinte) {
  std::array<uint8_t, 20> d{};
  for (size_t k = 0; k < 20; ++k) d[k] = static_cast<uint8_t>(veinte[k] - '0');
  return d;
}

TEST(IdentificadoresConMascara, DigitosDeControlDeCuenta) {
  // A real code, and the same with either control digit changed.
  EXPECT_TRUE(digitos_de_control_de_cuenta_bancaria(cifras("21000418450200051332")));
  EXPECT_FALSE(digitos_de_control_de_cuenta_bancaria(cifras("21000418550200051332")));
  EXPECT_FALSE(digitos_de_control_de_cuenta_bancaria(cifras("21000418460200051332")));
  // Branch 0002: the weighted sum 2 * 6 = 12 leaves remainder 1, which asks for the digit 1.
  EXPECT_TRUE(digitos_de_control_de_cuenta_bancaria(cifras("00000002100000000000")));
  EXPECT_FALSE(digitos_de_control_de_cuenta_bancaria(cifras("00000002000000000000")));
  // All zeros: remainder 0 on both sides asks for the digits 0 and 0.
  EXPECT_TRUE(digitos_de_control_de_cuenta_bancaria(cifras("00000000000000000000")));
  // Account 0000000001: sum 6, digit 5.
  EXPECT_TRUE(digitos_de_control_de_cuenta_bancaria(cifras("00000000050000000001")));
  std::array<uint8_t, 20> fuera = cifras("00000000000000000000");
  fuera[19] = 11;  // remainder 0 either way, but no digit is 11
  EXPECT_FALSE(digitos_de_control_de_cuenta_bancaria(fuera));
  // A value above 9 in the bank, in either control digit or in the account of a code that
  // passes both checks otherwise.
  for (const size_t donde : {size_t{0}, size_t{7}, size_t{8}, size_t{9}, size_t{10}}) {
    std::array<uint8_t, 20> otra = cifras("21000418450200051332");
    otra[donde] = 10;
    EXPECT_FALSE(digitos_de_control_de_cuenta_bancaria(otra)) << donde;
  }
}

}  // namespace
}  // namespace motor
