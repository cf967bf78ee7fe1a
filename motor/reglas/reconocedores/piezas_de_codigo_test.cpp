#include "motor/reglas/reconocedores/piezas_de_codigo.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <variant>
#include <vector>

namespace motor {
namespace {

PiezasDeCodigo unir(std::string_view texto, size_t piezas = 7, size_t caracteres = 26, size_t inicio = 0) {
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  return unir_trozos_de_codigo(texto, fichas, inicio, piezas, caracteres);
}

TEST(PiezasDeCodigo, UneTokensSeparadosPorUnEspacioOUnGuion) {
  const PiezasDeCodigo r = unir("AB 12 34 56 C");
  ASSERT_EQ(r.cuantas, 5);
  EXPECT_EQ(r.texto(), "AB123456C");
  EXPECT_EQ(r.texto(1), "AB");
  EXPECT_EQ(r.texto(3), "AB1234");
  for (size_t k = 0; k < 5; ++k) EXPECT_EQ(r.piezas[k].ficha, k);
  EXPECT_EQ(r.piezas[4].caracteres, 9);

  EXPECT_EQ(unir("wvw-zzz-1jz 3W386752").texto(), "WVWZZZ1JZ3W386752");
  EXPECT_EQ(unir("AB\xC2\xA0" "12\xE2\x80\xAF" "34").texto(), "AB1234");  // spaces of any width
}

TEST(PiezasDeCodigo, OtrosHuecosCortanLaUnion) {
  struct Caso {
    const char* texto;
    const char* unido;
  };
  const Caso casos[] = {
      {"AB  12 34 56 C", "AB"},     // two spaces
      {"AB\t12", "AB"},             // a tab
      {"AB\n12", "AB"},             // a line break
      {"AB - 12", "AB"},            // a hyphen between spaces
      {"AB, 12", "AB"},             // punctuation
      {"AB 12,34", "AB12"},         // a comma inside the token
      {"AB 12 3é4", "AB12"},        // an accented letter
      {"AB 12 €3", "AB12"},         // a symbol in the gap
      {"AB 12 a_b", "AB12"},        // an underscore
      {"AB 12 x@y", "AB12"},        // an at sign
  };
  for (const Caso& c : casos) EXPECT_EQ(unir(c.texto).texto(), c.unido) << c.texto;
}

TEST(PiezasDeCodigo, PuntosYBarrasDentroDeUnTokenSeQuitan) {
  const PiezasDeCodigo r = unir("X 12.34/5");
  ASSERT_EQ(r.cuantas, 2);
  EXPECT_EQ(r.texto(), "X12345");
  EXPECT_EQ(r.piezas[1].caracteres, 6);
}

TEST(PiezasDeCodigo, LimitesDeCaracteresYDePiezas) {
  // With 9 characters allowed, a fourth token that would bring 8 to 10 is left out.
  const PiezasDeCodigo r = unir("AB 12 3456 78 9", 7, 9);
  ASSERT_EQ(r.cuantas, 3);
  EXPECT_EQ(r.texto(), "AB123456");
  EXPECT_EQ(unir("A B C D E F G H I", 4).cuantas, 4);
  // Asking for more than the record holds gets what it holds.
  const PiezasDeCodigo todo = unir("A B C D E F G H I J", 20, 99);
  EXPECT_EQ(todo.cuantas, kMaximoDePiezas);
  EXPECT_EQ(todo.texto(), "ABCDEFGH");
  const std::string largo(40, '7');
  EXPECT_EQ(unir(largo, 7, 99).cuantas, 0);  // 40 digits in one token do not fit 32
  // From another start, and from past the end.
  EXPECT_EQ(unir("x, AB 12", 7, 26, 1).texto(), "AB12");
  EXPECT_EQ(unir("AB 12", 7, 26, 5).cuantas, 0);
  EXPECT_EQ(unir("AB 12", 0).cuantas, 0);
}

// Going on from the join of the token before gives, at every start and under every limit,
// the join made from that start: pieces, their tokens and counts, and the characters.
TEST(PiezasDeCodigo, SeguirDesdeLaUnionAnteriorDaLaMismaUnion) {
  const char* const textos[] = {
      "123 123 123 123 123 123 123 123 123 123",
      "ES91 2100 0418 4502 0005 1332 ES91 2100",
      "AB 12 3456 78 9 CD-EF 1234567890 12 x",
      "A B C D E F G H I J K L",
      "12.34/5 6-7 ab, 12 34  56 7\n8 9 0é1 22",
      "1234567890123 1234567890 12 3 4",
  };
  const size_t limites[][2] = {{1, 11}, {2, 7}, {3, 8}, {4, 10}, {5, 9}, {6, 20}, {7, 26}, {8, 32}, {20, 99}};
  for (const char* t : textos) {
    const std::string_view texto = t;
    const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
    for (const auto& [piezas, caracteres] : limites) {
      for (size_t i = 0; i + 1 < fichas.size(); ++i) {
        const PiezasDeCodigo antes = unir_trozos_de_codigo(texto, fichas, i, piezas, caracteres);
        const PiezasDeCodigo esperada = unir_trozos_de_codigo(texto, fichas, i + 1, piezas, caracteres);
        PiezasDeCodigo seguida;
        seguida.cuantas = 7;  // whatever the record held before
        seguir_trozos_de_codigo(texto, fichas, i + 1, antes, piezas, caracteres, seguida);
        const std::string caso = std::string(t) + " @" + std::to_string(i + 1) + " " + std::to_string(piezas) + "/" +
                                 std::to_string(caracteres);
        ASSERT_EQ(seguida.cuantas, esperada.cuantas) << caso;
        EXPECT_EQ(seguida.texto(), esperada.texto()) << caso;
        for (size_t n = 0; n < esperada.cuantas; ++n) {
          EXPECT_EQ(seguida.piezas[n].ficha, esperada.piezas[n].ficha) << caso;
          EXPECT_EQ(seguida.piezas[n].caracteres, esperada.piezas[n].caracteres) << caso;
        }
      }
    }
  }
}

TEST(PiezasDeCodigo, NumeroDelSeguroBritanico) {
  for (const char* bueno : {"AB123456C", "AB123456A", "AB123456D", "ZY987654B", "ab123456C", "qq123456C"}) {
    EXPECT_TRUE(es_numero_del_seguro_britanico(bueno)) << bueno;
  }
  for (const char* malo : {"QQ123456C", "BG123456A", "GB123456A", "NK123456A", "KN123456A", "NT123456A",
                           "TN123456A", "ZZ123456A", "DA123456A", "AO123456A", "AV123456A", "AB123456E",
                           "AB123456c", "AB12345CC", "A1123456C", "AB1234567", "AB123456", "AB123456CC"}) {
    EXPECT_FALSE(es_numero_del_seguro_britanico(malo)) << malo;
  }
  // "O" is refused only in second place.
  EXPECT_TRUE(es_numero_del_seguro_britanico("OA123456A"));
}

TEST(PiezasDeCodigo, NumeroDeBastidor) {
  EXPECT_TRUE(es_numero_de_bastidor("1M8GDM9AXKP042788"));  // the check-digit example of the US rule
  EXPECT_TRUE(es_numero_de_bastidor("WVWZZZ1JZ3W386752"));
  EXPECT_FALSE(es_numero_de_bastidor("12345678901234567"));   // no letter
  EXPECT_FALSE(es_numero_de_bastidor("WVWZZZ1JZ3O386752"));   // O
  EXPECT_FALSE(es_numero_de_bastidor("WVWZZZ1JZ3I386752"));   // I
  EXPECT_FALSE(es_numero_de_bastidor("WVWZZZ1JZ3Q386752"));   // Q
  EXPECT_FALSE(es_numero_de_bastidor("WVWZZZ1JZ3W38A752"));   // a letter among the last four
  EXPECT_FALSE(es_numero_de_bastidor("wvwzzz1jz3w386752"));
  EXPECT_FALSE(es_numero_de_bastidor("WVWZZZ1JZ3W38675"));
  EXPECT_FALSE(es_numero_de_bastidor("WVWZZZ1JZ3W3867522"));
  EXPECT_TRUE(es_numero_de_bastidor("123456789012A4567"));    // the thirteenth may be the letter
  EXPECT_FALSE(es_numero_de_bastidor("1234567890123A567"));
  EXPECT_FALSE(es_numero_de_bastidor("12345678901234A67"));
}

std::array<uint8_t, 9> cifras(const char* s) {
  std::array<uint8_t, 9> a{};
  for (size_t k = 0; k < 9; ++k) a[k] = static_cast<uint8_t>(s[k] - '0');
  return a;
}

TEST(PiezasDeCodigo, Mod11_10) {
  EXPECT_TRUE(cifra_de_control_mod_11_10(cifras("123456788")));
  EXPECT_FALSE(cifra_de_control_mod_11_10(cifras("123456789")));
  // The scheme's own reading: once the check digit is fed in as one more digit, the running
  // value before doubling is 1. Exactly one check digit fits each run of eight.
  for (const char* datos : {"00000000", "12345678", "98765432", "55555555", "19283746"}) {
    int cuantas = 0;
    for (char d = '0'; d <= '9'; ++d) {
      const std::string n = std::string(datos) + d;
      unsigned p = 10;
      for (const char c : n.substr(0, 8)) {
        const unsigned s = (p + (c - '0')) % 10;
        p = (2 * (s == 0 ? 10 : s)) % 11;
      }
      const bool esperado = (p + (d - '0')) % 10 == 1;
      EXPECT_EQ(cifra_de_control_mod_11_10(cifras(n.c_str())), esperado) << n;
      cuantas += esperado;
    }
    EXPECT_EQ(cuantas, 1) << datos;
  }
  std::array<uint8_t, 9> fuera = cifras("123456788");
  fuera[3] = 10;
  EXPECT_FALSE(cifra_de_control_mod_11_10(fuera));
}

TEST(PiezasDeCodigo, PonderadaDeDoce) {
  // 1 2 3 4 5 6 7 8, A (= 0 1), 1 2 weighted 2 1 2 5 7 1 2 1 2 1 2 1: the products 2 2 6 20 35
  // 6 14 8 0 1 2 2 add their digits to 2+2+6+2+8+6+5+8+0+1+2+2 = 44, so the last digit is 4.
  EXPECT_TRUE(cifra_de_control_ponderada_de_doce("12345678A124"));
  EXPECT_FALSE(cifra_de_control_ponderada_de_doce("12345678A125"));
  // Z (= 2 6): 2*2 and 6*1 in place of 0*2 and 1*1 add 4+6-1 = 9, so the digit is 3.
  EXPECT_TRUE(cifra_de_control_ponderada_de_doce("12345678Z123"));
  EXPECT_FALSE(cifra_de_control_ponderada_de_doce("12345678a124"));
  EXPECT_FALSE(cifra_de_control_ponderada_de_doce("1234567AA124"));
  EXPECT_FALSE(cifra_de_control_ponderada_de_doce("12345678A12"));
}

TEST(PiezasDeCodigo, LetraYNueve) {
  // B (= 0 2) then 1 2 3 4 5 6 7 8; every second one doubled: 0 + 4 + 1 + 4 + 3 + 8 + 5 +
  // (1+2) + 7 + (1+6) = 42, and the last character must be 2.
  EXPECT_TRUE(cifra_de_control_letra_y_nueve("B123456782"));
  EXPECT_FALSE(cifra_de_control_letra_y_nueve("B123456788"));  // 10 - 2: no complement is taken
  // K (= 1 1): 1 + 2 in place of 0 + 4 gives 41.
  EXPECT_TRUE(cifra_de_control_letra_y_nueve("K123456781"));
  EXPECT_FALSE(cifra_de_control_letra_y_nueve("k123456781"));
  EXPECT_FALSE(cifra_de_control_letra_y_nueve("K12345678"));
  EXPECT_FALSE(cifra_de_control_letra_y_nueve("K12345678A"));
}

TablaDeFrasesConstruida tabla(std::vector<std::string_view> frases, uint64_t semilla) {
  auto r = construir_tabla_de_frases(frases, semilla);
  EXPECT_TRUE(std::holds_alternative<TablaDeFrasesConstruida>(r));
  return std::get<TablaDeFrasesConstruida>(std::move(r));
}

TEST(PiezasDeCodigo, FraseClaveAntes) {
  const TablaDeFrasesConstruida claves = tabla({"iban", "numero de cuenta"}, 11);
  const TablaDeFrasesConstruida rellenos = tabla({"ref", "banco"}, 12);
  const TablaDeFrases* lista[] = {&claves.tabla()};
  const auto antes = [&](std::string_view texto, size_t rellenos_permitidos) {
    const size_t p = texto.find("ES91");
    return hay_frase_clave_antes(texto, p, lista, rellenos.tabla(), rellenos_permitidos);
  };
  EXPECT_TRUE(antes("IBAN: ES91", 0));
  EXPECT_TRUE(antes("Número de cuenta ES91", 0));
  EXPECT_TRUE(antes("IBAN ref: ES91", 1));
  EXPECT_FALSE(antes("IBAN ref: ES91", 0));
  EXPECT_TRUE(antes("IBAN (REF) ES91", 1));
  EXPECT_FALSE(antes("IBAN ref banco ES91", 1));
  EXPECT_TRUE(antes("IBAN ref banco ES91", 2));
  EXPECT_FALSE(antes("Cuenta ES91", 3));
  EXPECT_FALSE(antes("otra ref ES91", 3));
  EXPECT_FALSE(antes(": ES91", 3));
  EXPECT_FALSE(antes("ES91", 3));
  // Several keyword tables: a hit in any of them is enough.
  const TablaDeFrasesConstruida otras = tabla({"cuenta"}, 13);
  const TablaDeFrases* dos[] = {&claves.tabla(), &otras.tabla()};
  EXPECT_TRUE(hay_frase_clave_antes("Cuenta ES91", 7, dos, rellenos.tabla(), 0));
}

}  // namespace
}  // namespace motor

namespace motor {
namespace {

struct SerieDeCodigos {
  std::string texto;
  std::vector<TramoDePalabra> fichas;
  explicit SerieDeCodigos(std::string t) : texto(std::move(t)), fichas(palabras_del_texto(texto)) {}
  CodigoSiguiente desde(size_t i0, const TablaDeFrases* frases = nullptr) const {
    return codigo_siguiente_con_frase(texto, fichas, i0, frases);
  }
};

TEST(CodigoSiguiente, ElCodigoTrasAbreviaturasYHuecosCortos) {
  struct Caso {
    const char* texto;
    bool hallado;
    size_t ficha;
  };
  const Caso casos[] = {
      {"foglio 12 Exp Nr. 2023/118A", true, 4},   // past two abbreviations, the final letter allowed
      {"foglio 12 Ref n\xC2\xBA 12-345", false, 3}, // nº is no abbreviation of ASCII letters
      {"foglio 12 Exp 1234567", false, 3},          // seven digits in a row: no digit-group code
      {"foglio 12 Exp  2023/118", true, 3},         // a gap of two spaces passes
      {"foglio 12 Exp       2023/118", false, 3},   // one of seven does not
      {"foglio 12 Exp\xC2\xA0" "2023/118", false, 3}, // nor a no-break space
      {"foglio 12 45", false, 2},                   // the code right after: never
      {"foglio 12 (sub. \xE2\x80\x93 45)", true, 3},
      {"foglio 12 a b c d 45", false, 6},           // four tokens at most are looked at
      {"foglio 12 a b c 45", true, 5},
      {"foglio 12 a b", false, 4},                  // the text ends
      {"foglio 12", false, 2},
  };
  for (const Caso& c : casos) {
    const CodigoSiguiente r = SerieDeCodigos(c.texto).desde(1);
    EXPECT_EQ(r.hallado, c.hallado) << c.texto;
    EXPECT_EQ(r.ficha, c.ficha) << c.texto;
  }
}

TEST(CodigoSiguiente, LaFraseAnteElCodigoDecide) {
  const std::string_view frases[] = {"nr"};
  auto construida = construir_tabla_de_frases(frases, 0x5eed);
  ASSERT_TRUE(std::holds_alternative<TablaDeFrasesConstruida>(construida));
  const TablaDeFrases& nr = std::get<TablaDeFrasesConstruida>(construida).tabla();
  const SerieDeCodigos con("foglio 12 Exp Nr. 2023/118A"), sin("foglio 12 Exp Ab. 2023/118A");
  EXPECT_TRUE(con.desde(1, &nr).hallado);
  EXPECT_FALSE(sin.desde(1, &nr).hallado);
  EXPECT_EQ(sin.desde(1, &nr).ficha, 4u);
  // A code right after the start is refused even when the phrase stands before it.
  EXPECT_FALSE(SerieDeCodigos("foglio Nr. 45").desde(1, &nr).hallado);
}

TEST(CodigoSiguiente, FormasDeGruposDeCifras) {
  for (const char* w : {"12", "12-345", "2023/118A", "1/2/3", "123456-123456", "1A"})
    EXPECT_TRUE(es_codigo_de_grupos_de_cifras(w)) << w;
  for (const char* w : {"", "A12", "1234567", "12-", "12--3", "12-345AB", "1.2", "12345678901234567"})
    EXPECT_FALSE(es_codigo_de_grupos_de_cifras(w)) << w;
}

TEST(HuecosDeCodigo, UnEspacioDeCualquierAnchoEntreFichas) {
  const std::string texto = "ABC 123 456\xC2\xA0" "1234567 X  Y";
  const std::vector<TramoDePalabra> f = palabras_del_texto(texto);
  size_t i = 0;
  const HuecoNoEsUnEspacio irregular(texto, f, i);
  EXPECT_FALSE(irregular());  // a no-break space between the third and fourth tokens
  i = 2;
  EXPECT_TRUE(irregular());   // the closure reads the pass's index as it moves: two spaces
  EXPECT_TRUE(hueco_es_un_espacio(texto, f[0].fin, f[1].inicio));
  EXPECT_FALSE(hueco_es_un_espacio(texto, f[4].fin, f[5].inicio));
  EXPECT_FALSE(hueco_es_un_espacio(texto, f[0].fin, f[0].fin));
}

}  // namespace
}  // namespace motor
