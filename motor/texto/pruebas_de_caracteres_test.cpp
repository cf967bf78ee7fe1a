#include "motor/texto/pruebas_de_caracteres.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace motor {
namespace {

TEST(PruebasDeCaracteres, Vecinos) {
  EXPECT_TRUE(empieza_por_alfanumerico("a", 0));
  EXPECT_TRUE(empieza_por_alfanumerico("ñ", 0));
  EXPECT_TRUE(empieza_por_alfanumerico("\xC2\xB2", 0));  // superscript two: a number
  EXPECT_TRUE(empieza_por_alfanumerico("\xD9\xA3", 0));  // Arabic-Indic three
  EXPECT_FALSE(empieza_por_alfanumerico("-", 0));
  EXPECT_FALSE(empieza_por_alfanumerico("", 0));
  EXPECT_FALSE(empieza_por_alfanumerico("a", 1));

  EXPECT_TRUE(alfanumerico_antes("ñ1", 2));
  EXPECT_FALSE(alfanumerico_antes("1", 0));
  EXPECT_FALSE(alfanumerico_antes("(1", 1));

  EXPECT_TRUE(alfanumerico_ascii_en("x", 0));
  EXPECT_FALSE(alfanumerico_ascii_en("ñ", 0));
  EXPECT_FALSE(alfanumerico_ascii_en("x", 1));
}

TEST(PruebasDeCaracteres, PegadoAAlfanumericoOGuion) {
  // A candidate right after a hyphen is glued, though no letter or digit touches it.
  EXPECT_TRUE(pegado_a_alfanumerico_o_guion("ref-8-123456-7", 4, 14));
  EXPECT_TRUE(pegado_a_alfanumerico_o_guion("8-123456-7-", 0, 10));
  EXPECT_TRUE(pegado_a_alfanumerico_o_guion("A8-123456-7", 1, 11));
  EXPECT_TRUE(pegado_a_alfanumerico_o_guion("8-123456-7x", 0, 10));
  EXPECT_FALSE(pegado_a_alfanumerico_o_guion("8-123456-7", 0, 10));
  EXPECT_FALSE(pegado_a_alfanumerico_o_guion("(8-123456-7)", 1, 11));
  EXPECT_FALSE(pegado_a_alfanumerico_o_guion("é8-123456-7é", 2, 12));  // only ASCII counts
  EXPECT_FALSE(pegado_a_alfanumerico_o_guion("\xE2\x80\x93" "8", 3, 4));  // an en dash is no hyphen
}

TEST(PruebasDeCaracteres, Rayas) {
  const std::string texto = "a\xE2\x80\x93" "b\xE2\x80\x94";
  EXPECT_TRUE(es_raya(texto, 1));
  EXPECT_TRUE(es_raya(texto, 5));
  EXPECT_FALSE(es_raya(texto, 0));
  EXPECT_FALSE(es_raya(texto, texto.size()));
  EXPECT_TRUE(raya_antes(texto, 4));
  EXPECT_TRUE(raya_antes(texto, texto.size()));
  EXPECT_FALSE(raya_antes(texto, 0));
  EXPECT_FALSE(raya_antes("a-b", 2));
}

TEST(PruebasDeCaracteres, EmpiezaUnCampo) {
  struct Caso {
    const char* antes;
    bool campo;
  };
  const Caso casos[] = {
      {"", true},           {"   ", true},          {"PPS: ", true},          {"PPS:", true},
      {"a,", true},         {"a; \t ", true},        {"linea\n", true},        {"a | ", true},
      {"a \xC2\xB7 ", true}, {"PPS:\xC2\xA0", true}, {"numero ", false},       {"numero", false},
      {"a.", false},        {"a -", false},
  };
  for (const Caso& c : casos) {
    const std::string texto = std::string(c.antes) + "1234567T";
    EXPECT_EQ(empieza_un_campo(texto, std::string(c.antes).size()), c.campo) << '"' << c.antes << '"';
  }
}

TEST(PruebasDeCaracteres, TerminaEnDolar) {
  EXPECT_TRUE(termina_en_dolar("US$ ", 4));
  EXPECT_TRUE(termina_en_dolar("$", 1));
  EXPECT_TRUE(termina_en_dolar("$\n\xC2\xA0 1.000", 4));
  EXPECT_FALSE(termina_en_dolar("   ", 3));
  EXPECT_FALSE(termina_en_dolar("$ a ", 4));
  EXPECT_FALSE(termina_en_dolar("", 0));
}

TEST(PruebasDeCaracteres, SoloDigitosEnTramosLargosYCortos) {
  EXPECT_TRUE(solo_digitos("abc", 1, 1));  // an empty range
  const std::string cifras = "0123456789012345678901234567890123456789";
  EXPECT_TRUE(solo_digitos(cifras, 0, cifras.size()));
  // A foreign byte at each position of a long run, including the ones read eight at a time,
  // and bytes just outside the digit range (/ and :) and above 0x7F.
  for (size_t k = 0; k < cifras.size(); ++k) {
    for (const char c : {'/', ':', 'a', ' ', '\xC2', '\0'}) {
      std::string otra = cifras;
      otra[k] = c;
      EXPECT_FALSE(solo_digitos(otra, 0, otra.size())) << k << int(c);
      EXPECT_TRUE(hay_no_digito(otra)) << k;
      EXPECT_TRUE(solo_digitos(otra, k + 1, otra.size()));
    }
  }
  EXPECT_FALSE(hay_no_digito(cifras));
  EXPECT_FALSE(hay_no_digito("", ""));
  EXPECT_TRUE(hay_no_digito("123", "4x"));
  EXPECT_TRUE(hay_no_digito("1 3", "45"));
  EXPECT_FALSE(solo_digitos("123", 2, 1));
  EXPECT_FALSE(solo_digitos("123", 0, 4));
}

TEST(PruebasDeCaracteres, ContieneByteYLetras) {
  EXPECT_TRUE(contiene_byte('-', "12.345.678-9"));
  EXPECT_FALSE(contiene_byte('-', "12.345.678"));
  EXPECT_FALSE(contiene_byte('-', ""));
  EXPECT_FALSE(hay_no_letra("Müller"));
  EXPECT_FALSE(hay_no_letra("Ελένη"));
  EXPECT_FALSE(hay_no_letra(""));
  EXPECT_TRUE(hay_no_letra("Nº1"));
  EXPECT_TRUE(hay_no_letra("a b"));
  EXPECT_TRUE(hay_no_letra("d'Arc"));
}

std::vector<TramoDePalabra> fichas_de(std::string_view texto) { return palabras_del_texto(texto); }

TEST(PruebasDeCaracteres, UnEspacioYLoQueSigue) {
  const std::string texto = "tel 2222 3333  4444 ABC\xC2\xA0" "DEF";
  const auto f = fichas_de(texto);
  ASSERT_EQ(f.size(), 6u);
  EXPECT_TRUE(separado_por_un_espacio(texto, f[0].fin, f[1].inicio));
  EXPECT_FALSE(separado_por_un_espacio(texto, f[2].fin, f[3].inicio));
  EXPECT_TRUE(separado_por_un_espacio(texto, f[4].fin, f[5].inicio));  // a no-break space
  EXPECT_FALSE(separado_por_un_espacio(texto, f[1].inicio, f[1].inicio));
  EXPECT_TRUE(siguiente_en_digitos(texto, f, 1, f[2].inicio, f[2].fin));
  EXPECT_FALSE(siguiente_en_digitos(texto, f, 2, f[3].inicio, f[3].fin));   // two spaces
  EXPECT_FALSE(siguiente_en_digitos(texto, f, 0, f[1].inicio, f[2].fin));   // a space inside
  EXPECT_FALSE(siguiente_en_digitos(texto, f, 3, f[4].inicio, f[4].fin));   // letters
  EXPECT_TRUE(mayusculas_tras_un_espacio(texto, f, 3, f[4].inicio, f[4].fin));
  EXPECT_TRUE(mayusculas_tras_un_espacio(texto, f, 4, f[5].inicio, f[5].fin));
  EXPECT_FALSE(mayusculas_tras_un_espacio(texto, f, 0, f[1].inicio, f[1].fin));
  EXPECT_FALSE(mayusculas_tras_un_espacio("abc Abc", fichas_de("abc Abc"), 0, 4, 7));
}

TEST(PruebasDeCaracteres, SoloAlfanumericosPlegados) {
  EXPECT_EQ(solo_alfanumericos_plegados("Trois-Rivières 12"), "troisrivieres12");
  EXPECT_EQ(solo_alfanumericos_plegados("ÆØÅ"), "");
  EXPECT_EQ(solo_alfanumericos_plegados("Straße"), "strae");
  EXPECT_EQ(solo_alfanumericos_plegados("NIF:"), "nif");
  EXPECT_EQ(solo_alfanumericos_plegados("Ça"), "ca");
}

TEST(PruebasDeCaracteres, JuntarGruposDeDigitos) {
  const auto juntar = [](std::string_view texto, size_t largo, size_t a = 0) {
    return juntar_grupos_de_digitos(texto, fichas_de(texto), a, largo);
  };
  const auto r = juntar("123 456 789 01 fin", 11);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->cifras, "12345678901");
  EXPECT_EQ(r->fin, 14u);
  EXPECT_FALSE(juntar("123 456 7890", 11));     // 10 digits
  EXPECT_FALSE(juntar("123 456 789012", 11));   // 12 digits
  EXPECT_FALSE(juntar("123 456  78901", 11));   // two spaces
  EXPECT_FALSE(juntar("123 456-78901", 11));    // one token with a hyphen
  EXPECT_FALSE(juntar("12a 456 78901", 11));
  EXPECT_TRUE(juntar("CPF 123 456 78901", 11, 1));
  EXPECT_TRUE(juntar("12345678901", 11));
  EXPECT_FALSE(juntar("123", 11, 4));

  // Digits touching the run on either side: token lists of other cuts can put them there.
  const std::string texto = "9123 456 78901";
  const std::vector<TramoDePalabra> tras_una_cifra = {{1, 4}, {5, 8}, {9, 14}};
  EXPECT_FALSE(juntar_grupos_de_digitos(texto, tras_una_cifra, 0, 11));
  const std::string seguido = "123 456 789012";
  const std::vector<TramoDePalabra> ante_una_cifra = {{0, 3}, {4, 7}, {8, 13}};
  EXPECT_FALSE(juntar_grupos_de_digitos(seguido, ante_una_cifra, 0, 11));
  const std::vector<TramoDePalabra> limpio = {{0, 3}, {4, 7}, {8, 14}};
  EXPECT_FALSE(juntar_grupos_de_digitos(seguido, limpio, 0, 11));
  EXPECT_TRUE(juntar_grupos_de_digitos(seguido, limpio, 0, 12));
}

TEST(PruebasDeCaracteres, NumeroConPuntos) {
  struct Caso {
    const char* escrito;
    const char* cifras;  // nullptr: refused
  };
  const Caso casos[] = {
      {"12.345.678", "12345678"}, {"1.234", "1234"}, {"123.456", "123456"}, {"1.000.000", "1000000"},
      {"12345678", nullptr},      {"1234.567", nullptr}, {"12.34", nullptr}, {"12.3456", nullptr},
      {".123", nullptr},          {"12.345.", nullptr},  {"12..345", nullptr}, {"12.3a5", nullptr},
      {"", nullptr},
  };
  for (const Caso& c : casos) {
    const auto r = numero_con_puntos(c.escrito);
    if (c.cifras == nullptr) {
      EXPECT_FALSE(r) << c.escrito;
    } else {
      ASSERT_TRUE(r) << c.escrito;
      EXPECT_EQ(*r, c.cifras);
    }
  }
}

TEST(PruebasDeCaracteres, LargosDeTrozos) {
  EXPECT_EQ(largos_de_trozos("28/12345678/90", U'/'), (std::vector<size_t>{2, 8, 2}));
  EXPECT_EQ(largos_de_trozos("/a//", U'/'), (std::vector<size_t>{0, 1, 0, 0}));
  EXPECT_EQ(largos_de_trozos("123", U'/'), (std::vector<size_t>{3}));
  EXPECT_EQ(largos_de_trozos("", U'/'), (std::vector<size_t>{0}));
  EXPECT_EQ(largos_de_trozos("12\xC2\xB7" "345", 0xB7), (std::vector<size_t>{2, 3}));
}

TEST(PruebasDeCaracteres, TokensAnterioresEnLaLinea) {
  const std::string texto = "otra linea\nCedula de identidad: 8-123-456";
  const auto f = fichas_de(texto);
  ASSERT_EQ(f.size(), 6u);
  EXPECT_EQ(tokens_anteriores_en_la_linea(texto, f, 0, 5), (std::vector<size_t>{4, 3, 2}));
  EXPECT_EQ(tokens_anteriores_en_la_linea(texto, f, 3, 5), (std::vector<size_t>{4, 3}));
  EXPECT_TRUE(tokens_anteriores_en_la_linea(texto, f, 0, 2).empty());
  EXPECT_TRUE(tokens_anteriores_en_la_linea(texto, f, 0, 0).empty());
  EXPECT_TRUE(tokens_anteriores_en_la_linea(texto, f, 0, 9).empty());
}

}  // namespace
}  // namespace motor
