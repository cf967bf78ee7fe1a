#include "motor/texto/formas_de_palabras.h"

#include <gtest/gtest.h>

#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace motor {
namespace {

struct FormaEsperada {
  std::string_view palabra;
  uint16_t rasgos;
  uint32_t largo;
  uint8_t cifras;
};

struct Caso {
  std::string texto;
  std::vector<FormaEsperada> formas;
};

TEST(FormasDeLasPalabras, CadaPalabraDaSusBytesSuComienzoYLoQueLaSigue) {
  const Caso casos[] = {
      {"Ab1 x-y.z/w_q+r @a ñ ¿ 12345",
       {{"Ab1", kRasgoMayuscula | kRasgoMinuscula | kRasgoCifra | kRasgoEmpiezaPorMayuscula, 3, 1},
        {"x-y.z/w_q+r",
         kRasgoMinuscula | kRasgoGuion | kRasgoPunto | kRasgoBarra | kRasgoOtro | kRasgoSiguienteConArroba, 11, 0},
        {"@a", kRasgoArroba | kRasgoMinuscula, 2, 0},
        {"ñ", kRasgoNoAscii | kRasgoHuecoNoAscii, 2, 0},
        {"12345", kRasgoCifra | kRasgoEmpiezaPorCifra, 5, 5}}},
      // The gap is read up to the next word only, and the last word has no next one.
      {"ana¿@b.es ¿", {{"ana", kRasgoMinuscula | kRasgoHuecoNoAscii | kRasgoSiguienteConArroba, 3, 0},
                       {"@b.es", kRasgoArroba | kRasgoMinuscula | kRasgoPunto, 5, 0}}},
      {std::string(300, '7') + " Z", {{"", kRasgoCifra | kRasgoEmpiezaPorCifra, 300, 255},
                                      {"Z", kRasgoMayuscula | kRasgoEmpiezaPorMayuscula, 1, 0}}},
  };
  for (const Caso& c : casos) {
    const std::vector<TramoDePalabra> palabras = palabras_del_texto(c.texto);
    const std::vector<FormaDePalabra> formas = formas_de_las_palabras(c.texto, palabras);
    ASSERT_EQ(formas.size(), c.formas.size()) << c.texto;
    for (size_t k = 0; k < formas.size(); ++k) {
      const FormaEsperada& e = c.formas[k];
      if (!e.palabra.empty()) {
        EXPECT_EQ(c.texto.substr(palabras[k].inicio, palabras[k].fin - palabras[k].inicio), e.palabra);
      }
      EXPECT_EQ(formas[k].rasgos, e.rasgos) << c.texto << " word " << k;
      EXPECT_EQ(formas[k].largo, e.largo) << c.texto << " word " << k;
      EXPECT_EQ(formas[k].cifras, e.cifras) << c.texto << " word " << k;
    }
  }
}

// The bytes of a word are read in groups that overlap at its end: a byte of its own kind at
// any place of a word of any length is still seen, and counted once.
TEST(FormasDeLasPalabras, UnByteDistintoSeVeEnCualquierSitioDeLaPalabra) {
  for (size_t largo = 1; largo <= 13; ++largo) {
    for (size_t sitio = 0; sitio < largo; ++sitio) {
      std::string palabra(largo, 'a');
      palabra[sitio] = '7';
      const std::string texto = palabra + " b";
      const std::vector<TramoDePalabra> palabras = palabras_del_texto(texto);
      const std::vector<FormaDePalabra> formas = formas_de_las_palabras(texto, palabras);
      ASSERT_EQ(formas.size(), 2u) << palabra;
      const uint16_t esperados = static_cast<uint16_t>(kRasgoCifra | (largo > 1 ? kRasgoMinuscula : 0) |
                                                       (sitio == 0 ? kRasgoEmpiezaPorCifra : 0));
      EXPECT_EQ(formas[0].rasgos, esperados) << palabra;
      EXPECT_EQ(formas[0].cifras, 1u) << palabra;
      EXPECT_EQ(formas[0].largo, largo) << palabra;
    }
  }
}

// A word of digits and other bytes counts its digits eight bytes at a time up to sixteen:
// the bytes right below '0' and right above '9', and those from 0x80, are no digits at any
// place of any length.
TEST(FormasDeLasPalabras, LasCifrasDeUnaPalabraMixtaSeCuentanUnaVez) {
  const std::string_view piezas[] = {"0", "/", "9", ":", "5", "\xC2\xB0", "A", "\xC2\xB9"};
  for (size_t largo = 2; largo <= 20; ++largo) {
    for (size_t desfase = 0; desfase < std::size(piezas); ++desfase) {
      std::string palabra;
      size_t cifras = 0;
      for (size_t k = 0; palabra.size() < largo; ++k) {
        const std::string_view pieza = piezas[(k + desfase) % std::size(piezas)];
        if (palabra.size() + pieza.size() > largo) break;
        palabra += pieza;
        cifras += pieza == "0" || pieza == "9" || pieza == "5";
      }
      if (cifras == 0 || cifras == palabra.size()) continue;
      const TramoDePalabra tramo{0, palabra.size()};
      const std::vector<FormaDePalabra> formas = formas_de_las_palabras(palabra, std::span(&tramo, 1));
      ASSERT_EQ(formas.size(), 1u);
      EXPECT_EQ(formas[0].cifras, cifras) << palabra;
      EXPECT_EQ(formas[0].largo, palabra.size()) << palabra;
    }
  }
}

// The shapes made with the word list are those made from it afterwards, checks and all: at
// the text's ends, with no word, with a gap or a word past ASCII and before '@'.
TEST(FormasDeLasPalabras, HechasConLaListaSonLasDeLaLista) {
  const std::string_view textos[] = {"",
                                     "   ",
                                     "x",
                                     "Ab1 x-y.z/w_q+r @a \xC3\xB1 \xC2\xBF 12345",
                                     "ana\xC2\xBF@b.es \xC2\xBF",
                                     "--a.b-- .c@ \xE2\x80\x94 d",
                                     "caf\xC3\xA9 2024-01-31, r\xC3\xA9s."};
  for (const std::string_view texto : textos) {
    std::vector<FormaDePalabra> formas{{7, 7, 7}};
    const std::vector<TramoDePalabra> palabras = palabras_y_formas_del_texto(texto, formas);
    const std::vector<TramoDePalabra> esperadas = palabras_del_texto(texto);
    ASSERT_EQ(palabras.size(), esperadas.size()) << texto;
    const std::vector<FormaDePalabra> de_la_lista = formas_de_las_palabras(texto, esperadas);
    ASSERT_EQ(formas.size(), de_la_lista.size()) << texto;
    for (size_t k = 0; k < palabras.size(); ++k) {
      EXPECT_EQ(palabras[k].inicio, esperadas[k].inicio) << texto << " word " << k;
      EXPECT_EQ(palabras[k].fin, esperadas[k].fin) << texto << " word " << k;
      EXPECT_EQ(formas[k].rasgos, de_la_lista[k].rasgos) << texto << " word " << k;
      EXPECT_EQ(formas[k].largo, de_la_lista[k].largo) << texto << " word " << k;
      EXPECT_EQ(formas[k].cifras, de_la_lista[k].cifras) << texto << " word " << k;
    }
  }
}

}  // namespace
}  // namespace motor
