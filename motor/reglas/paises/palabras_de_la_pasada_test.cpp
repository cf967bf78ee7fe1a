#include "motor/reglas/paises/palabras_de_la_pasada.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/reglas/independientes/formas_de_codigo.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/plegado.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

const Perfil& perfil() {
  static const Perfil p = perfil_por_defecto();
  return p;
}

// A run over `texto` for the packs of `paquetes`, with its word list and, when `con_formas`,
// its words' shapes.
PasadaDeLasReglas pasada_de(const char* texto, uint32_t paquetes, bool con_formas) {
  PasadaDeLasReglas p(texto, paquetes, perfil(), *perfil().catalogo, false, {}, false, apagadas_de_serie());
  p.palabras = palabras_del_texto(p.texto);
  if (con_formas) p.formas = formas_de_las_palabras(p.texto, p.palabras);
  return p;
}

// The digit questions answer alike from a word's shape and from its bytes.
TEST(PalabrasDeLaPasada, DigitWordsAnswerAsTheirBytesWithOrWithoutShapes) {
  struct Caso {
    const char* texto;
    size_t palabra;
    size_t minimo, maximo;
    bool esperado;
  };
  const Caso casos[] = {
      {"123 456", 0, 1, 6, true},
      {"123 456", 1, 1, 3, true},
      {"123 456", 1, 1, 2, false},        // longer than allowed
      {"123 456", 0, 4, 6, false},        // shorter than asked
      {"1234567 x", 0, 1, 6, false},
      {"1234567 x", 0, 1, SIZE_MAX, true},
      {"x 12a4", 1, 1, 6, false},         // a letter among the digits
      {"x A123", 1, 1, 6, false},
      {"x 12-34", 1, 1, 6, false},        // a hyphen inside the word
      {"x 12.34", 1, 1, 6, false},
      {"x 1\xC2\xB2" "3", 1, 1, 6, false},  // a superscript is no ASCII digit
      {"x \xD9\xA3\xD9\xA4", 1, 1, 6, false},  // nor are other scripts' digits
      {"Lot 7", 1, 1, 1, true},
  };
  for (const Caso& c : casos) {
    for (int formas = 0; formas < 2; ++formas) {
      const PasadaDeLasReglas p = pasada_de(c.texto, kPaqueteIngles, formas == 1);
      ASSERT_LT(c.palabra, p.palabras.size()) << c.texto;
      EXPECT_EQ(pasada::cifras_de_largo(p, c.palabra, c.minimo, c.maximo), c.esperado)
          << c.texto << " with shapes " << formas;
      if (c.minimo == 1 && c.maximo == SIZE_MAX) {
        EXPECT_EQ(pasada::de_cifras(p, c.palabra), c.esperado) << c.texto << " with shapes " << formas;
      }
    }
  }
}

// The shape test turns away only words that are no reference code: every code passes it.
TEST(PalabrasDeLaPasada, TheReferenceShapeTurnsAwayNoCode) {
  struct Caso {
    const char* palabra;
    bool puede;
  };
  const Caso casos[] = {
      {"AB12", true},       {"12", false},          {"A1", false},         {"ABC", false},  // no digit
      {"1234", false},      {"12345", true},        {"123-456", true},     {"12-34", true},
      {"123/456/78", true}, {"1.2.3", false},       {"12.345", true},      {"V1.2.3", true},
      {"INV-2024/07", true}, {"AB_12", false},      {"AB+12", false},      {"a@b1", false},
      {"C\xC3\xA9" "1", false}, {"1234567890123456789012345", true},
      {"12345678901234567890123456", false},  // 26 bytes
      {"x1y", true},        {"2024", false},        {"12_345", false},
  };
  for (const Caso& c : casos) {
    const std::string texto = std::string("x ") + c.palabra;
    PasadaDeLasReglas p(texto, kPaqueteIngles, perfil(), *perfil().catalogo, false, {}, false, apagadas_de_serie());
    p.palabras = palabras_del_texto(p.texto);
    p.formas = formas_de_las_palabras(p.texto, p.palabras);
    ASSERT_EQ(p.palabras.size(), 2u) << c.palabra;
    EXPECT_EQ(pasada::puede_ser_codigo_de_referencia(p, 1), c.puede) << c.palabra;
    if (parece_codigo_de_referencia(p, 1)) {
      EXPECT_TRUE(pasada::puede_ser_codigo_de_referencia(p, 1)) << c.palabra;
    }
    p.formas.clear();
    EXPECT_TRUE(pasada::puede_ser_codigo_de_referencia(p, 1)) << c.palabra;  // without shapes
  }
}

// The walk over shapes stops at the first word from the place asked that its filter lets in,
// the place itself included, and at the end when none does.
TEST(PalabrasDeLaPasada, TheNextShapeAWalkLetsIn) {
  const std::string texto = "Ref 12 ana 3b C-4 fin";
  const std::vector<TramoDePalabra> palabras = palabras_del_texto(texto);
  const std::vector<FormaDePalabra> formas = formas_de_las_palabras(texto, palabras);
  ASSERT_EQ(palabras.size(), 6u);
  const auto con_cifra = [](const FormaDePalabra& f) { return (f.rasgos & kRasgoCifra) != 0; };
  const auto ninguna = [](const FormaDePalabra&) { return false; };
  struct Caso {
    size_t desde, hasta, esperada;
  } const casos[] = {{0, 6, 1}, {1, 6, 1}, {2, 6, 3}, {4, 6, 4}, {5, 6, 6}, {6, 6, 6}, {2, 3, 3}, {0, 1, 1}};
  for (const Caso& c : casos)
    EXPECT_EQ(pasada::siguiente_forma(formas.data(), c.desde, c.hasta, con_cifra), c.esperada)
        << c.desde << " " << c.hasta;
  EXPECT_EQ(pasada::siguiente_forma(formas.data(), 0, 6, ninguna), 6u);
}

// A word of digits alone with only white space around it is the token a phrase walk reads
// nearest the next word: there a table none of whose phrases ends in a word opening with a
// digit has no phrase, though one stands right before the digits.
TEST(PalabrasDeLaPasada, AfterDigitsBetweenBlanksTheRegistryPhraseIsNotFound) {
  struct Caso {
    const char* texto;
    const char* palabra;
    bool tras_cifras;
  };
  const Caso casos[] = {
      {"N\xC3\xBAmero de registro: 12 3456", "3456", true},
      {"N\xC3\xBAmero de registro:\t12\t3456", "3456", true},
      {"N\xC3\xBAmero de registro:\r\n12\n 3456", "3456", true},
      {"12 3456", "3456", true},  // the digits open the text
      {"12 3456", "12", false},   // the first word has none before it
      {"N\xC3\xBAmero de registro: 12, 3456", "3456", false},
      {"N\xC3\xBAmero de registro: 12a 3456", "3456", false},
      {"N\xC3\xBAmero de registro: 1.2 3456", "3456", false},
      {"N\xC3\xBAmero de registro: x-12 3456", "3456", false},
      {"N\xC3\xBAmero de registro: 3456", "3456", false},
  };
  const TablaDeFrases& registro = perfil().catalogo->frases_de_numero_de_registro;
  ASSERT_TRUE(sin_frase_tras_cifras(registro));
  for (const Caso& c : casos) {
    for (int formas = 0; formas < 2; ++formas) {
      const PasadaDeLasReglas p = pasada_de(c.texto, kPaqueteEspanol, formas == 1);
      size_t i = 0;
      while (i < p.palabras.size() && pasada::palabra_en(p, i) != c.palabra) ++i;
      ASSERT_LT(i, p.palabras.size()) << c.texto;
      EXPECT_EQ(pasada::tras_cifras_entre_blancos(p, i), c.tras_cifras) << c.texto << " with shapes " << formas;
      if (c.tras_cifras) {
        EXPECT_FALSE(hay_frase_antes(p, p.palabras[i].inicio, registro)) << c.texto;
      }
    }
  }
  // The phrase is there, before the digits.
  const PasadaDeLasReglas p = pasada_de("N\xC3\xBAmero de registro: 12 3456", kPaqueteEspanol, false);
  ASSERT_EQ(pasada::palabra_en(p, p.palabras.size() - 2), "12");
  EXPECT_TRUE(hay_frase_antes(p, p.palabras[p.palabras.size() - 2].inicio, registro));
}

// A word of ASCII letters and digits alone, two bytes at least, is turned away on its first
// two bytes and length only when no entry has them, so never when it folds to an entry; a
// word of other bytes or of one byte, or a run without shapes, is left to its fold, whose own
// first two bytes and length turn it away as well.
TEST(PalabrasDeLaPasada, TheFoldsPairTurnsAwayNoWordThatFoldsToAnEntry) {
  struct Caso {
    const char* palabra;
    bool leido;
    bool fuera;          // by the word's shape and bytes
    bool plegada_fuera;  // by its fold
  };
  const Caso casos[] = {
      {"placa", true, false, false},     {"PLACA", true, false, false},  {"Matricula", true, false, false},
      {"plaza", true, false, false},     // an entry's pair and length, though no entry
      {"placard", true, true, true},     {"cuenta", true, true, true},   {"x9", true, true, true},
      {"1234", true, true, true},        {"au", true, true, true},       {"auto", true, false, false},
      {"veh\xC3\xAD" "culo", false, false, false},  // a byte from 0x80: only its fold tells
      {"S.L", false, false, true},       {"au-to", false, false, false}, {"n", false, false, false},
  };
  const ListaVelada& lista = datos::contexto_de_placa_cr;
  const LargosPorPar& pares = pares_de_la_lista<datos::contexto_de_placa_cr>();
  for (const Caso& c : casos) {
    const std::string texto = std::string("de ") + c.palabra;
    PasadaDeLasReglas p = pasada_de(texto.c_str(), kPaqueteEspanol, true);
    ASSERT_EQ(p.palabras.size(), 2u) << c.palabra;
    ASSERT_EQ(pasada::palabra_en(p, 1), c.palabra);
    const pasada::ParDeLaPlegada par = pasada::par_de_la_plegada(p, 1);
    EXPECT_EQ(par.leido, c.leido) << c.palabra;
    EXPECT_EQ(par.fuera_de(pares), c.fuera) << c.palabra;
    char corta[pasada::kPlegadaCorta];
    const std::string_view plegada = pasada::plegada_en(p, 1, corta);
    EXPECT_EQ(pasada::par_de_la_clave(plegada).fuera_de(pares), c.plegada_fuera) << c.palabra;
    if (c.fuera || c.plegada_fuera) {
      EXPECT_FALSE(es_entrada_de_lista(lista, plegada)) << c.palabra;
    }
    p.formas.clear();
    EXPECT_FALSE(pasada::par_de_la_plegada(p, 1).leido) << c.palabra;  // without shapes
  }
}

// The same pair turns a word away as the opening of an entry only when no entry opens with
// its fold, alone or with more after it.
TEST(PalabrasDeLaPasada, TheFoldsPairTurnsAwayNoWordAnEntryOpensWith) {
  struct Caso {
    const char* palabra;
    bool ninguna;
  };
  const Caso casos[] = {{"san", false},  {"SanJose", false}, {"sanjoses", false}, {"sa", false}, {"qwerty", true},
                        {"01005", true}, {"Zurich", true},   {"s", false},        {"S.J", false}};
  const LargosPorPar& pares = pares_de_la_lista<datos::lugares_cr>();
  for (const Caso& c : casos) {
    const std::string texto = std::string(c.palabra) + " 10101";
    const PasadaDeLasReglas p = pasada_de(texto.c_str(), kPaqueteEspanol, true);
    ASSERT_EQ(pasada::palabra_en(p, 0), c.palabra);
    EXPECT_EQ(pasada::par_de_la_plegada(p, 0).no_abre_ninguna(pares), c.ninguna) << c.palabra;
    char corta[pasada::kPlegadaCorta];
    const std::string_view plegada = pasada::plegada_en(p, 0, corta);
    const bool alguna = alguna_entrada_velada(datos::lugares_cr, [&](std::string_view e) { return e.starts_with(plegada); });
    if (c.ninguna) {
      EXPECT_FALSE(alguna) << c.palabra;
    }
  }
}

}  // namespace
}  // namespace motor
