#include "motor/texto/pruebas_de_caracteres.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/texto/predicados_de_palabras.h"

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
  // Every ASCII byte on either side, answered inline: the letters and digits alone.
  for (int b = 0; b < 0x80; ++b) {
    const char c = static_cast<char>(b);
    const bool alfanumerico = static_cast<unsigned>((b | 0x20) - 'a') < 26u || static_cast<unsigned>(b - '0') < 10u;
    EXPECT_EQ(empieza_por_alfanumerico(std::string("-") + c, 1), alfanumerico) << b;
    EXPECT_EQ(alfanumerico_antes(std::string(1, c) + "-", 1), alfanumerico) << b;
  }
  // Past the text on either side, and the decoded characters that end or start there.
  EXPECT_FALSE(alfanumerico_antes("a", 2));
  EXPECT_FALSE(empieza_por_alfanumerico("a", 5));
  EXPECT_TRUE(alfanumerico_antes("-\u00e9", 3));
  EXPECT_FALSE(alfanumerico_antes("-\u00b7", 3));
  EXPECT_TRUE(empieza_por_alfanumerico("-\u00e9", 1));
  EXPECT_FALSE(empieza_por_alfanumerico("-\u2014", 1));
}

TEST(PruebasDeCaracteres, PegadoAAlfanumerico) {
  EXPECT_FALSE(pegado_a_alfanumerico("1234", 0, 4));
  EXPECT_TRUE(pegado_a_alfanumerico("AB1234", 2, 6));
  EXPECT_TRUE(pegado_a_alfanumerico("1234x", 0, 4));
  EXPECT_FALSE(pegado_a_alfanumerico("\xC3\xA9" "1234\xC3\xA9", 2, 6));  // accented letters are no ASCII
  EXPECT_FALSE(pegado_a_alfanumerico("(1234).", 1, 5));
  EXPECT_FALSE(pegado_a_alfanumerico("-1234-", 1, 5));  // unlike pegado_a_alfanumerico_o_guion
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

// Stretches of every length up to three words' worth are read in overlapping loads: a
// stranger of every byte value at every place must still be seen, and one stretch of each
// length without one passes.
TEST(PruebasDeCaracteres, RangosAsciiEnCadaLargoYLugar) {
  for (size_t largo = 0; largo <= 25; ++largo) {
    for (size_t k = 0; k <= largo; ++k) {
      for (int b = 0; b < 256; ++b) {
        if (k == largo && b > 0) break;  // no stranger: once is enough
        std::string cifras(largo, '5'), mayusculas(largo, 'M');
        if (k < largo) cifras[k] = mayusculas[k] = static_cast<char>(b);
        const bool cifra = k == largo || (b >= '0' && b <= '9');
        const bool mayuscula = k == largo || (b >= 'A' && b <= 'Z');
        ASSERT_EQ(cifras_ascii_o_vacio(cifras), cifra) << largo << " " << k << " " << b;
        ASSERT_EQ(son_mayusculas_ascii(mayusculas), largo > 0 && mayuscula) << largo << " " << k << " " << b;
        ASSERT_EQ(bytes_ascii_en_rango(cifras, '0', '9'), cifra) << largo << " " << k << " " << b;
        ASSERT_EQ(todos_los_bytes_son_cifras_ascii(cifras), cifra) << largo << " " << k << " " << b;
        ASSERT_EQ(todos_los_bytes_son_mayusculas_ascii(mayusculas), mayuscula) << largo << " " << k << " " << b;
      }
    }
  }
  // Ranges of one byte and the widest ASCII one.
  EXPECT_TRUE(bytes_ascii_en_rango("-----------", '-', '-'));
  EXPECT_FALSE(bytes_ascii_en_rango("----------.", '-', '-'));
  EXPECT_TRUE(bytes_ascii_en_rango(std::string("\0\x7F\x01", 3), 0, 0x7F));
  EXPECT_FALSE(bytes_ascii_en_rango(std::string("\0\x80\x01", 3), 0, 0x7F));
}

// A gap of one byte is told inline: only U+0020 is one space; wider gaps are one space of
// any width or nothing.
TEST(PruebasDeCaracteres, UnEspacioDeCualquierAnchoEnCadaHueco) {
  for (int b = 0; b < 256; ++b) {
    const std::string hueco(1, static_cast<char>(b));
    EXPECT_EQ(es_un_espacio_de_cualquier_ancho(hueco), b == ' ') << b;
    // The inline answer for one byte against one character is the general walk's.
    for (const std::string_view literal : {" ", "\n", "\r", "\t", "-", "a", "\xC2"})
      EXPECT_EQ(coincide_con_espacios_flexibles(hueco, literal),
                coincide_con_espacios_flexibles_en_general(hueco, literal))
          << b << " " << literal;
  }
  // So is the inline answer for two bytes, by their first, against longer literals.
  for (int b = 0; b < 256; ++b) {
    for (const char segundo : {' ', '\t', '-', 'a', '\xA0', '\x80'}) {
      const std::string hueco{static_cast<char>(b), segundo};
      for (const std::string_view literal : {"", " ", " -", ", ", "\n", "\n-", "\r ", "-", "- ", "\xC2\xA0", "\xE2\x80"})
        EXPECT_EQ(coincide_con_espacios_flexibles(hueco, literal),
                  coincide_con_espacios_flexibles_en_general(hueco, literal))
            << b << " " << static_cast<int>(segundo) << " " << literal;
    }
  }
  // A text shorter than its literal never matches; one no longer than it may.
  EXPECT_FALSE(coincide_con_espacios_flexibles(" ", ", "));
  EXPECT_TRUE(coincide_con_espacios_flexibles(", ", ", "));
  EXPECT_TRUE(coincide_con_espacios_flexibles(",\u00a0", ", "));
  EXPECT_FALSE(coincide_con_espacios_flexibles("", " "));
  const struct {
    std::string_view hueco;
    bool uno;
  } casos[] = {
      {"", false},        {"  ", false},       {"\u00a0", true},  {"\u2009", true},
      {"\u3000", true},   {"\u00a0 ", false},  {"\t", false},     {"\u200b", false},
  };
  for (const auto& c : casos) EXPECT_EQ(es_un_espacio_de_cualquier_ancho(c.hueco), c.uno) << c.hueco;
}

// Pieces between Unicode white space: ASCII blanks from tab to carriage return, the wider
// spaces and the line separators cut; DEL, the printable edges ! and ~ and other letters do not.
TEST(PruebasDeCaracteres, TrozosSinBlancos) {
  const struct {
    std::string_view texto;
    std::vector<std::string_view> trozos;
  } casos[] = {
      {"", {}},
      {" \t\n", {}},
      {"Ana", {"Ana"}},
      {"  Ana  Ruiz ", {"Ana", "Ruiz"}},
      {"a\tb\nc\vd\fe\rf", {"a", "b", "c", "d", "e", "f"}},
      {"!~ \x7F\x1F", {"!~", "\x7F\x1F"}},
      {"Jos\u00e9\u00a0P\u00e9rez", {"Jos\u00e9", "P\u00e9rez"}},
      {"uno\u2028dos\u0085tres\u3000cuatro\u200bcinco", {"uno", "dos", "tres", "cuatro\u200bcinco"}},
      {"\u00a0\u00e9", {"\u00e9"}},
      // Runs longer than a block of eight bytes, cut inside a block, at its first byte, at
      // the text's end, by a wide space or a control that is no blank, and holding a letter
      // beyond ASCII.
      {"abcdefghijklmnopq", {"abcdefghijklmnopq"}},
      {"abcdefghi jklmnopqrstuvwxy\tz", {"abcdefghi", "jklmnopqrstuvwxy", "z"}},
      {"Abcdefgh\x1Fijklmnopq\nr", {"Abcdefgh\x1Fijklmnopq", "r"}},
      {"0123456789\u2003!!!!!!!!!!!!\x7F", {"0123456789", "!!!!!!!!!!!!\x7F"}},
      {"Stra\u00dfenbahnhaltestelle Nord", {"Stra\u00dfenbahnhaltestelle", "Nord"}},
  };
  for (const auto& c : casos) {
    const std::vector<std::string_view> trozos = trozos_sin_blancos(c.texto);
    EXPECT_EQ(trozos, c.trozos) << c.texto;
  }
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
  // One U+0020 exactly, then digits only; a no-break space or a second space is not one.
  EXPECT_TRUE(cifras_tras_un_espacio("ab 123", 2, 3, 6));
  EXPECT_FALSE(cifras_tras_un_espacio("ab  123", 2, 4, 7));
  EXPECT_FALSE(cifras_tras_un_espacio("ab\xC2\xA0" "123", 2, 4, 7));
  EXPECT_FALSE(cifras_tras_un_espacio("ab 12a", 2, 3, 6));
  EXPECT_FALSE(cifras_tras_un_espacio("ab 123", 2, 3, 3));  // no digit at all
}

// ---- ASCII classes ----

// What each ASCII class holds, told apart by the strings that spell it out.
constexpr std::string_view kCifras = "0123456789";
constexpr std::string_view kMayusculas = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kMinusculas = "abcdefghijklmnopqrstuvwxyz";

bool en(std::string_view conjunto, unsigned b) {
  return b < 0x80 && conjunto.find(static_cast<char>(b)) != conjunto.npos;
}

// Every byte value, given as a char (negative from 0x80), as an unsigned char and as the
// code point of that value, gets the answer of the spelled-out set; bytes from 0x80 are in
// no ASCII class whatever their low seven bits.
TEST(PruebasDeCaracteres, ClasesAsciiDeCadaByte) {
  for (unsigned b = 0; b < 256; ++b) {
    const bool cifra = en(kCifras, b), mayuscula = en(kMayusculas, b), minuscula = en(kMinusculas, b);
    const bool hexadecimal = cifra || en("abcdefABCDEF", b);
    const struct {
      const char* nombre;
      bool (*prueba)(char32_t);
      bool esperada;
    } clases[] = {
        {"ascii", es_ascii, b < 0x80},
        {"cifra", es_cifra_ascii, cifra},
        {"mayuscula", es_mayuscula_ascii, mayuscula},
        {"minuscula", es_minuscula_ascii, minuscula},
        {"letra", es_letra_ascii, mayuscula || minuscula},
        {"alfanumerico", es_alfanumerico_ascii, cifra || mayuscula || minuscula},
        {"mayuscula o cifra", es_mayuscula_o_cifra_ascii, mayuscula || cifra},
        {"minuscula o cifra", es_minuscula_o_cifra_ascii, minuscula || cifra},
        {"hexadecimal", es_cifra_hexadecimal_ascii, hexadecimal},
    };
    for (const auto& c : clases) {
      EXPECT_EQ(c.prueba(static_cast<char>(b)), c.esperada) << c.nombre << " char " << b;
      EXPECT_EQ(c.prueba(static_cast<unsigned char>(b)), c.esperada) << c.nombre << " byte " << b;
      EXPECT_EQ(c.prueba(static_cast<char32_t>(b)), c.esperada) << c.nombre << " U+" << b;
    }
  }
}

// A code point is never taken for the ASCII character of its low byte.
TEST(PruebasDeCaracteres, ClasesAsciiDeCaracteresNoAscii) {
  for (const char32_t c :
       {U'\u0130', U'\u0141', U'\u0161', U'\u0230', U'\uFF10', U'\uFF21', U'\uFF41', U'\U00010030'}) {
    EXPECT_FALSE(es_alfanumerico_ascii(c)) << std::hex << uint32_t{c};
    EXPECT_FALSE(es_cifra_hexadecimal_ascii(c)) << std::hex << uint32_t{c};
  }
  static_assert(es_cifra_ascii(U'7') && !es_cifra_ascii(U'\u0667'));  // Arabic-Indic seven
  static_assert(es_mayuscula_ascii('Q') && !es_mayuscula_ascii(U'\u00C1'));
}

TEST(PruebasDeCaracteres, CajaAsciiDeCadaByte) {
  for (unsigned b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const size_t m = kMayusculas.find(c), n = kMinusculas.find(c);
    EXPECT_EQ(a_minuscula_ascii(c), m != kMayusculas.npos ? kMinusculas[m] : c) << b;
    EXPECT_EQ(a_mayuscula_ascii(c), n != kMinusculas.npos ? kMayusculas[n] : c) << b;
  }
}

TEST(PruebasDeCaracteres, BlancosYControles) {
  const struct {
    char32_t c;
    bool espacio_o_tabulador, blanco, blanco_o_salto, de_cualquier_ancho, o_retorno, control, control_salvo;
  } casos[] = {
      {U' ', true, true, true, true, true, false, false},
      {U'\t', true, true, true, false, false, true, false},
      {U'\n', false, true, true, false, false, true, false},
      {U'\r', false, true, true, false, true, true, false},
      {U'\f', false, false, true, false, false, true, true},
      {U'\v', false, false, false, false, false, true, true},
      {U'\0', false, false, false, false, false, true, true},
      {U'\x1F', false, false, false, false, false, true, true},
      {U'!', false, false, false, false, false, false, false},
      {U'\x7F', false, false, false, false, false, true, true},
      {U'\u0085', false, false, false, false, false, true, true},  // next line: a C1 control
      {U'\u009F', false, false, false, false, false, true, true},
      {U'\u00A0', false, false, false, true, true, false, false},    // no-break space
      {U'\u1680', false, false, false, false, false, false, false},  // White_Space, but no width we take
      {U'\u2000', false, false, false, true, true, false, false},
      {U'\u200A', false, false, false, true, true, false, false},
      {U'\u200B', false, false, false, false, false, false, false},  // zero width: no space
      {U'\u202F', false, false, false, true, true, false, false},
      {U'\u205F', false, false, false, true, true, false, false},
      {U'\u3000', false, false, false, true, true, false, false},
      {U'\u2028', false, false, false, false, false, false, false},  // line separator
  };
  for (const auto& c : casos) {
    EXPECT_EQ(es_espacio_o_tabulador(c.c), c.espacio_o_tabulador) << std::hex << uint32_t{c.c};
    EXPECT_EQ(es_blanco_ascii(c.c), c.blanco) << std::hex << uint32_t{c.c};
    EXPECT_EQ(es_blanco_ascii_o_salto_de_pagina(c.c), c.blanco_o_salto) << std::hex << uint32_t{c.c};
    EXPECT_EQ(es_espacio_de_cualquier_ancho(c.c), c.de_cualquier_ancho) << std::hex << uint32_t{c.c};
    EXPECT_EQ(es_espacio_de_cualquier_ancho_o_retorno(c.c), c.o_retorno) << std::hex << uint32_t{c.c};
    EXPECT_EQ(es_caracter_de_control(c.c), c.control) << std::hex << uint32_t{c.c};
    EXPECT_EQ(es_control_salvo_tabulador_y_fin_de_linea(c.c), c.control_salvo) << std::hex << uint32_t{c.c};
  }
  // A byte from 0x80, as the char it is read into, is no blank.
  EXPECT_FALSE(es_blanco_ascii('\xA0'));
  EXPECT_FALSE(es_espacio_o_tabulador('\x89'));
}

// ---- Unicode classes ----

TEST(PruebasDeCaracteres, LetrasMayusculasYMinusculas) {
  const struct {
    char32_t c;
    bool letra_mayuscula, caracter_mayuscula, letra_minuscula, caracter_minuscula;
  } casos[] = {
      {U'A', true, true, false, false},        {U'\u00C9', true, true, false, false},  // É
      {U'\u0391', true, true, false, false},                                           // Greek capital alpha
      {U'\u01C5', false, false, false, false},  // ǅ: a title-case letter is neither
      {U'\u2160', false, true, false, false},   // Roman numeral one: Uppercase, not Lu
      {U'\u24B6', false, true, false, false},   // circled A
      {U'a', false, false, true, true},        {U'\u00DF', false, false, true, true},  // ß
      {U'\u00AA', false, false, false, true},                                          // ª: Lowercase, not Ll
      {U'\u02B0', false, false, false, true},                                          // modifier small h
      {U'1', false, false, false, false},      {U'_', false, false, false, false},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(es_letra_mayuscula(c.c), c.letra_mayuscula) << std::hex << uint32_t{c.c};
    EXPECT_EQ(es_caracter_mayuscula(c.c), c.caracter_mayuscula) << std::hex << uint32_t{c.c};
    EXPECT_EQ(es_letra_minuscula(c.c), c.letra_minuscula) << std::hex << uint32_t{c.c};
    EXPECT_EQ(es_caracter_minuscula(c.c), c.caracter_minuscula) << std::hex << uint32_t{c.c};
  }
  EXPECT_TRUE(es_apostrofo(U'\'') && es_apostrofo(U'\u2019'));
  EXPECT_FALSE(es_apostrofo(U'`') || es_apostrofo(U'\u00B4') || es_apostrofo(U'\u2018'));
  // ASCII, answered inline: the letters A-Z and a-z alone.
  for (char32_t c = 0; c < 0x80; ++c) {
    EXPECT_EQ(es_letra_mayuscula(c), c >= U'A' && c <= U'Z') << uint32_t{c};
    EXPECT_EQ(es_letra_minuscula(c), c >= U'a' && c <= U'z') << uint32_t{c};
  }
  // Past ASCII every Lu letter has the Uppercase property and every Ll letter the Lowercase
  // one, and no letter is both.
  for (char32_t c = 0x80; c < 0x3000; ++c) {
    if (es_letra_mayuscula(c)) {
      EXPECT_TRUE(es_caracter_mayuscula(c) && !es_letra_minuscula(c)) << std::hex << uint32_t{c};
    }
    if (es_letra_minuscula(c)) {
      EXPECT_TRUE(es_caracter_minuscula(c)) << std::hex << uint32_t{c};
    }
  }
}

TEST(PruebasDeCaracteres, PrimerCaracterYLetrasDeUnTexto) {
  const struct {
    const char* texto;
    bool caracter_mayuscula, letra_mayuscula, tras_las_marcas, letra_o_cifra;
  } casos[] = {
      {"\xC3\x81ngel", true, true, true, true},     // Ángel
      {"\xE2\x85\xA0V", true, false, true, true},   // Ⅰ: Uppercase, not Lu
      {"\xC3\xA1ngel", false, false, false, true},  // ángel
      {"\xCC\x81"
       "Ana",
       false, false, true, true},  // a combining mark first
      {"", false, false, false, false},
      {"-_-", false, false, false, false},
      {"--\xC2\xB2", false, false, false, true},  // a superscript two is a digit
      {"1A", false, false, false, true},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(empieza_por_caracter_mayuscula(c.texto), c.caracter_mayuscula) << c.texto;
    EXPECT_EQ(empieza_por_letra_mayuscula(c.texto), c.letra_mayuscula) << c.texto;
    EXPECT_EQ(empieza_por_mayuscula(c.texto), c.tras_las_marcas) << c.texto;
    EXPECT_EQ(tiene_letra_o_cifra(c.texto), c.letra_o_cifra) << c.texto;
  }
}

// ---- Bytes of a text ----

TEST(PruebasDeCaracteres, CifrasYMayusculasDeUnTexto) {
  const struct {
    std::string texto;
    bool cifras_o_vacio, cifras, mayusculas;
  } casos[] = {
      {"", true, false, false},
      {"0", true, true, false},
      {"0123456789", true, true, false},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", false, false, true},
      {"ABCDEFGHiJ", false, false, false},
      {"12a", false, false, false},
      {"\xD9\xA1\xD9\xA2", false, false, false},  // Arabic-Indic digits
      {"\xEF\xBC\x91", false, false, false},      // full-width one
      {"\xC3\x81"
       "BC",
       false, false, false},  // ÁBC
      {"@[", false, false, false},
      {"/:", false, false, false},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(cifras_ascii_o_vacio(c.texto), c.cifras_o_vacio) << c.texto;
    EXPECT_EQ(son_cifras_ascii(c.texto), c.cifras) << c.texto;
    EXPECT_EQ(son_mayusculas_ascii(c.texto), c.mayusculas) << c.texto;
  }
  // A stranger at every place of a long run, the places read eight at a time included.
  const std::string mayusculas(23, 'Q');
  for (size_t k = 0; k < mayusculas.size(); ++k) {
    for (const char c : {'@', '[', 'q', '\xC3'}) {
      std::string otra = mayusculas;
      otra[k] = c;
      EXPECT_FALSE(son_mayusculas_ascii(otra)) << k << " " << int(c);
    }
  }
  EXPECT_TRUE(son_mayusculas_ascii(mayusculas));
  EXPECT_TRUE(son_cifras_ascii_de_largo("1234", 4, 4));
  EXPECT_TRUE(son_cifras_ascii_de_largo("1", 1, 6));
  EXPECT_FALSE(son_cifras_ascii_de_largo("1234567", 1, 6));
  EXPECT_FALSE(son_cifras_ascii_de_largo("", 1, 6));
  EXPECT_TRUE(son_cifras_ascii_de_largo("", 0, 6));
  EXPECT_FALSE(son_cifras_ascii_de_largo("12-4", 1, 6));
  const struct {
    std::string_view texto;
    size_t minimo, maximo;
    bool mayusculas_de_largo;
  } largos[] = {
      {"ABCD", 4, 4, true}, {"ABC", 4, 4, false}, {"ABCDE", 4, 4, false}, {"AB", 1, 3, true},
      {"", 1, 3, false},    {"", 0, 3, true},     {"AbC", 1, 3, false},   {"A1", 1, 3, false},
  };
  for (const auto& c : largos)
    EXPECT_EQ(son_mayusculas_ascii_de_largo(c.texto, c.minimo, c.maximo), c.mayusculas_de_largo) << c.texto;
  // Every field of a code is written out: the empty text fails.
  EXPECT_TRUE(son_mayusculas_o_cifras_ascii("AB12CD"));
  EXPECT_TRUE(son_mayusculas_o_cifras_ascii("7"));
  EXPECT_FALSE(son_mayusculas_o_cifras_ascii(""));
  EXPECT_FALSE(son_mayusculas_o_cifras_ascii("AB-12"));
  EXPECT_FALSE(son_mayusculas_o_cifras_ascii("ab12"));
  EXPECT_FALSE(son_mayusculas_o_cifras_ascii("\xC3\x89" "1"));  // É1
}

// Letters of a length, counted numbers, and letters with dots (an abbreviation such as
// "S.p.A." or "dott."), each at its bounds.
TEST(PruebasDeCaracteres, LetrasYCifrasContadas) {
  const struct {
    std::string_view texto;
    size_t minimo, maximo;
    bool letras, cifras_sin_cero;
  } casos[] = {
      {"Vol", 3, 6, true, false},   {"VOLUME", 3, 6, true, false}, {"VOLUMES", 3, 6, false, false},
      {"Vo", 3, 6, false, false},   {"V0l", 3, 6, false, false},   {"\xC3\xA9t\xC3\xA9", 1, 6, false, false},
      {"", 0, 6, true, false},      {"12345", 1, 5, false, true},  {"02345", 1, 5, false, false},
      {"0", 1, 5, false, false},    {"7", 1, 5, false, true},      {"123456", 1, 5, false, false},
      {"12a4", 1, 5, false, false}, {"1234", 4, 4, false, true},   {"123", 4, 4, false, false},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(son_letras_ascii_de_largo(c.texto, c.minimo, c.maximo), c.letras) << c.texto;
    EXPECT_EQ(son_cifras_sin_cero_inicial(c.texto, c.minimo, c.maximo), c.cifras_sin_cero) << c.texto;
  }
  const struct {
    std::string_view texto;
    bool letras_o_puntos;
  } abreviaturas[] = {
      {"S.p.A.", true}, {"dott.", true}, {"\xC3\xA9t\xC3\xA9.", true}, {".", true},
      {"", false},      {"S.p.A.1", false}, {"a b", false},          {"a-b", false},
  };
  for (const auto& c : abreviaturas) EXPECT_EQ(son_letras_o_puntos(c.texto), c.letras_o_puntos) << c.texto;
}

TEST(PruebasDeCaracteres, PruebasSobreLosBytes) {
  EXPECT_TRUE(todos_los_bytes("", es_cifra_ascii));
  EXPECT_TRUE(todos_los_bytes("AB12", es_mayuscula_o_cifra_ascii));
  EXPECT_FALSE(todos_los_bytes("AB-12", es_mayuscula_o_cifra_ascii));
  EXPECT_FALSE(algun_byte("", es_cifra_ascii));
  EXPECT_TRUE(algun_byte("abc1", es_cifra_ascii));
  EXPECT_FALSE(algun_byte("abc\xD9\xA1", es_cifra_ascii));
  EXPECT_EQ(cuantos_bytes("a1b22\xC3\xA9", es_cifra_ascii), 3u);
  EXPECT_EQ(cuantos_bytes("a1b22\xC3\xA9", [](char c) { return c == 'b'; }), 1u);
}

TEST(PruebasDeCaracteres, BytesEnLosBordes) {
  const std::string_view t = "ab";
  const struct {
    size_t posicion;
    char antes, en;
  } casos[] = {{0, '\0', 'a'}, {1, 'a', 'b'}, {2, 'b', '\0'}, {3, '\0', '\0'}, {99, '\0', '\0'}};
  for (const auto& c : casos) {
    EXPECT_EQ(byte_antes_o_cero(t, c.posicion), c.antes) << c.posicion;
    EXPECT_EQ(byte_en_o_cero(t, c.posicion), c.en) << c.posicion;
  }
  EXPECT_EQ(byte_antes_o_cero("", 0), '\0');
  EXPECT_EQ(byte_en_o_cero("", 0), '\0');
}

// ---- Words of a token list ----

TEST(PruebasDeCaracteres, TextoYHuecosDeLasPalabras) {
  const std::string texto = "A\xC3\xB1o  12,34\xC2\xA0z";  // Año, two spaces, 12, comma, 34, no-break space, z
  const auto f = fichas_de(texto);
  ASSERT_EQ(f.size(), 4u);
  const struct {
    size_t k;
    std::string_view palabra;
    size_t caracteres;
    char antes, despues;
  } palabras[] = {
      {0, "A\xC3\xB1o", 3, '\0', ' '},
      {1, "12", 2, ' ', ','},
      {2, "34", 2, ',', '\xC2'},
      {3, "z", 1, '\xA0', '\0'},
  };
  for (const auto& p : palabras) {
    EXPECT_EQ(texto_de_la_palabra(texto, f[p.k]), p.palabra) << p.k;
    EXPECT_EQ(caracteres_de_la_palabra(texto, f[p.k]), p.caracteres) << p.k;
    EXPECT_EQ(byte_antes_de_la_palabra(texto, f[p.k]), p.antes) << p.k;
    EXPECT_EQ(byte_tras_la_palabra(texto, f[p.k]), p.despues) << p.k;
  }
  EXPECT_EQ(hueco_tras_la_palabra(texto, f, 0), "  ");
  EXPECT_EQ(hueco_tras_la_palabra(texto, f, 1), ",");
  EXPECT_EQ(hueco_tras_la_palabra(texto, f, 2), "\xC2\xA0");
  EXPECT_EQ(hueco_entre_palabras(texto, f[0], f[2]), "  12,");
}

// One ASCII space, and nothing else, before word j: a byte right before the word that is not
// a space never counts, whatever else lines up.
TEST(PruebasDeCaracteres, UnEspacioAsciiAntesDeLaPalabra) {
  const struct {
    std::string texto;
    bool esperado;
  } casos[] = {
      {"12 34", true},
      {"12,34", false},   // the word starts one byte later, but after a comma
      {"12\t34", false},  // a tab is no space here
      {"12  34", false},
      {"12\xC2\xA0"
       "34",
       false},  // a no-break space is two bytes
      {"12\xE2\x80\x83"
       "34",
       false},
  };
  for (const auto& c : casos) {
    const auto f = fichas_de(c.texto);
    ASSERT_EQ(f.size(), 2u) << c.texto;
    EXPECT_EQ(un_espacio_antes(c.texto, f, f[0].fin, 1), c.esperado) << c.texto;
  }
  // Word offsets given by hand: the word does begin one byte after `fin`, and only the byte
  // there decides.
  const std::vector<TramoDePalabra> a_mano = {{0, 2}, {3, 5}};
  EXPECT_TRUE(un_espacio_antes("ab cd", a_mano, 2, 1));
  for (const char* otro : {"ab-cd", "ab.cd", "ab\ncd", "abxcd",
                           "ab\x01"
                           "cd"})
    EXPECT_FALSE(un_espacio_antes(otro, a_mano, 2, 1)) << otro;
  EXPECT_FALSE(un_espacio_antes("ab cd", a_mano, 1, 1));  // the word starts two bytes on
  EXPECT_FALSE(un_espacio_antes("ab cd", a_mano, 2, 2));  // no word 2
  EXPECT_FALSE(un_espacio_antes("ab", a_mano, 2, 1));     // `fin` at the end of the text

  for (const auto& [hueco, esperado] : std::initializer_list<std::pair<std::string_view, bool>>{{" ", true},
                                                                                                {"\xC2\xA0", true},
                                                                                                {"\xE3\x80\x80", true},
                                                                                                {"  ", false},
                                                                                                {"\t", false},
                                                                                                {"", false},
                                                                                                {" -", false}}) {
    EXPECT_EQ(es_un_espacio_de_cualquier_ancho(hueco), esperado) << hueco;
  }
}

TEST(PruebasDeCaracteres, SoloAlfanumericosPlegados) {
  EXPECT_EQ(plegar_a_letras_y_cifras_ascii("Trois-Rivières 12"), "troisrivieres12");
  EXPECT_EQ(plegar_a_letras_y_cifras_ascii("ÆØÅ"), "");
  EXPECT_EQ(plegar_a_letras_y_cifras_ascii("Straße"), "strae");
  EXPECT_EQ(plegar_a_letras_y_cifras_ascii("NIF:"), "nif");
  EXPECT_EQ(plegar_a_letras_y_cifras_ascii("Ça"), "ca");
  // Around the length a string holds in itself, ASCII alone and with a letter to fold last.
  EXPECT_EQ(plegar_a_letras_y_cifras_ascii("AB-12.CD/34 E:F9"), "ab12cd34ef9");
  EXPECT_EQ(plegar_a_letras_y_cifras_ascii("AB-12.CD/34 E:F"), "ab12cd34ef");
  EXPECT_EQ(plegar_a_letras_y_cifras_ascii("AB-12.CD/34 É"), "ab12cd34e");
  EXPECT_EQ(plegar_a_letras_y_cifras_ascii("AB-12.CD/34 EFÉ"), "ab12cd34efe");
  EXPECT_EQ(plegar_a_letras_y_cifras_ascii(""), "");
  // Every ASCII byte alone and between two kept ones: a letter lowered, a digit kept, any
  // other byte (NUL included) dropped without a trace.
  for (int b = 0; b < 0x80; ++b) {
    const char c = static_cast<char>(b);
    const std::string guardado = (b >= 'A' && b <= 'Z')   ? std::string(1, static_cast<char>(b + 32))
                                 : (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ? std::string(1, c)
                                                                                    : std::string();
    EXPECT_EQ(plegar_a_letras_y_cifras_ascii(std::string(1, c)), guardado) << b;
    EXPECT_EQ(plegar_a_letras_y_cifras_ascii(std::string("x") + c + "9"), "x" + guardado + "9") << b;
  }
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
