#include "motor/reglas/reconocedores/clasificador_de_palabras.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/memorias_de_la_llamada.h"

namespace motor {
namespace {

// A set of phrases fingerprinted the way the classifier reads the catalogue's sets.
struct ConjuntoDePrueba {
  std::vector<uint64_t> huellas;
  ConjuntoDeHuellas conjunto;
  ConjuntoDePrueba(uint64_t semilla, std::initializer_list<std::string_view> frases) {
    for (const std::string_view f : frases) huellas.push_back(huella_sembrada(semilla, f));
    std::sort(huellas.begin(), huellas.end());
    conjunto = {{kPrestada, huellas.data(), huellas.size()}, semilla};
  }
};

// The built-in catalogue with its three classifier sets replaced by small known ones.
class Clasificador : public ::testing::Test {
 protected:
  ConjuntoDePrueba personas{11, {"titular", "tit", "apellid", "apellidx", "comprador", "vendedor", "texto",
                                 "informe", "directeur", "mieter", "alfa beta gamma delta fecha", "gamma delta epsilon",
                                 "epsilon zeta eta", "alfa beta gamma delta epsilon zeta", "de alfa beta",
                                 "nombre completo", "nombre", "madre", "padre"}};
  ConjuntoDePrueba papeles{12, {"erede", "cotitular", "irma", "hijo"}};
  ConjuntoDePrueba otros{13, {"empresa", "domicilio", "arrendador", "beta gamma delta", "alfa beta gamma delta",
                              "abcd texto", "cliente"}};
  CatalogoDeReglas c;

  void SetUp() override {
    catalogo_de_reglas(c);
    c.rotulos_de_persona = personas.conjunto;
    c.rotulos_de_papel_de_persona = papeles.conjunto;
    c.rotulos_de_otros_campos = otros.conjunto;
  }
};

struct Caso {
  std::string texto;
  uint8_t clase;
};

TEST_F(Clasificador, TextosCortos) {
  const Caso casos[] = {
      {"Titular", 4},
      {"  Titular \n", 4},             // trimmed first
      {"TITULAR", 4},
      {"Tit.", 4},                     // 2 to 6 bytes: the dot goes
      {"Titular..", 255},
      {"Titular.", 255},               // longer with a dot: only an abbreviation keeps it
      {"Apellid.", 4},                 // an abbreviation of the list
      {"Apellidx.", 255},              // no abbreviation, though its key is in a set
      {"Irma", 255},                   // the stop list: a given name, never a label
      {"Empresa", 2},                  // set 3 and table A
      {"Domicilio", 3},                // set 3 and table C
      {"Arrendador", 1},               // set 3 and table B
      {"Cliente", 1},
      {"Fecha de nacimiento", 6},      // table D
      {"Garc\xC3\xAD" "a", 255},
      {"", 255},
      {"   ", 255},
      {".", 255},
  };
  for (const Caso& k : casos) EXPECT_EQ(categoria_de_la_palabra(k.texto, c, false), k.clase) << k.texto;
}

TEST_F(Clasificador, EtiquetasOrdinalesYPalabrasDeEntrada) {
  const Caso casos[] = {
      {"Titular 2", 4},
      {"Titular (2)", 4},
      {"Titular #2", 4},
      {"Titular B", 4},
      {"Titular n\xC2\xBA 2", 4},        // the number word before a number tag goes too
      {"Titular Nr. 2", 4},
      {"Titular # 2", 4},
      {"Empresa 2", 255},               // after a tag only a person label counts
      {"Titular G", 255},               // G is no tag
      {"Titular 123", 255},
      {"2\xC2\xBA titular", 4},
      {"1st titular", 4},
      {"3.er titular", 4},
      {"2\xC2\xBA empresa", 255},
      {"Otro titular", 4},
      {"Nuevo comprador", 4},
      {"Otra empresa", 255},
  };
  for (const Caso& k : casos) EXPECT_EQ(categoria_de_la_palabra(k.texto, c, false), k.clase) << k.texto;
}

TEST_F(Clasificador, TextosLargosPorVentanas) {
  const std::string dos_palabras_de_49 = std::string(24, 'x') + " " + std::string(24, 'y');
  ASSERT_EQ(dos_palabras_de_49.size(), 49u);
  const Caso casos[] = {
      {dos_palabras_de_49, 255},                                 // windows need 3 words
      {"alfa beta gamma delta epsilon zeta", 0},                 // 6 short words still go to the windows
      {"alfa beta gamma delta epsilon zeta eta", 0},             // the window of 4 comes before those of 3
      {"eta beta gamma delta epsilon zeta theta", 0},            // left to right among 3 words
      {"alfa beta gamma delta fecha de nacimiento", 6},          // a later window of 6 wins over a 4
      {"theta iota gamma delta epsilon kappa lambda", 4},
      {"theta de gamma delta epsilon de lambda", 4},
      {"theta de alfa beta iota kappa", 255},                    // an edge word skips the window
      {"theta iota kappa lambda mu nu xi", 255},
  };
  for (const Caso& k : casos) EXPECT_EQ(categoria_de_la_palabra(k.texto, c, false), k.clase) << k.texto;
  // The whole six-word phrase is in set 1: its short stages find it, the windows never do.
  EXPECT_EQ(categoria_detallada("alfa beta gamma delta epsilon zeta", c), 4);
}

TEST_F(Clasificador, LaReglaDePares) {
  // "el" is passed over; the pair is the next two words.
  EXPECT_EQ(categoria_de_la_palabra("El nombre completo theta iota kappa", c, true), 4);
  EXPECT_EQ(categoria_de_la_palabra("El nombre completo theta iota kappa", c, false), 255);
  // "de" blocks the pair.
  EXPECT_EQ(categoria_de_la_palabra("theta de nombre completo iota kappa", c, true), 255);
  // The pair gives way to a window of 6.
  EXPECT_EQ(categoria_de_la_palabra("El nombre completo fecha de nacimiento", c, true), 6);
}

TEST_F(Clasificador, LaMemoriaSoloDuranteUnaCorrida) {
  MemoriasDeLaLlamada m;
  EXPECT_EQ(categoria_de_la_palabra_memo("Titular", c, &m), 4);
  EXPECT_EQ(categoria_de_la_palabra_memo("Titular", c, &m), 4);
  EXPECT_TRUE(m.por_perfil.empty()) << "outside a run nothing is remembered";
  EXPECT_EQ(categoria_de_la_palabra_memo("Titular", c, nullptr), 4);

  empezar_corrida_de_memorias(m);
  EXPECT_EQ(categoria_de_la_palabra_memo("Titular", c, &m), 4);
  ASSERT_EQ(m.por_perfil.size(), 1u);
  auto& interno = m.por_perfil.at(&c);
  ASSERT_EQ(interno.size(), 1u);
  interno.at("Titular") = 6;  // a remembered answer is read back, not computed again
  EXPECT_EQ(categoria_de_la_palabra_memo("Titular", c, &m), 6);
  empezar_corrida_de_memorias(m);
  terminar_corrida_de_memorias(m);
  EXPECT_EQ(categoria_de_la_palabra_memo("Titular", c, &m), 6) << "a nested end keeps the memo";
  terminar_corrida_de_memorias(m);
  EXPECT_EQ(m.corridas_activas, 0u);
  EXPECT_TRUE(m.por_perfil.empty() || m.por_perfil.begin()->second.empty());
  EXPECT_EQ(categoria_de_la_palabra_memo("Titular", c, &m), 4);
  terminar_corrida_de_memorias(m);
  EXPECT_EQ(m.corridas_activas, 0u);
}

// The table of classes asked last answers as the classifier does: for the texts of its pass
// asked again and again, more of them than it has places, and for a text outside the pass,
// which it never keeps even when other bytes come to stand where that text stood.
TEST_F(Clasificador, LasClasesRecientesRespondenComoElClasificador) {
  MemoriasDeLaLlamada m;
  empezar_corrida_de_memorias(m);
  MemoDeClases* memo = memo_de_clases(c, &m);
  ASSERT_NE(memo, nullptr);
  std::string pasada;
  std::vector<std::pair<size_t, size_t>> textos;  // (start, length) in the pass
  const char* rotulos[] = {"Titular", "Empresa", "TITULAR", "Tit.", "Cliente", "Hijo", "nada", "Domicilio"};
  for (size_t k = 0; k < 600; ++k) {
    const std::string t = k % 3 == 0 ? std::string(rotulos[k / 3 % 8]) : "zz" + std::to_string(k);
    textos.push_back({pasada.size(), t.size()});
    pasada += t + "\n";
  }
  ClasesRecientes recientes{pasada};
  for (size_t vuelta = 0; vuelta < 3; ++vuelta)
    for (const auto& [inicio, largo] : textos) {
      const std::string_view t = std::string_view(pasada).substr(inicio, largo);
      ASSERT_EQ(recientes.clase(t, c, memo), categoria_de_la_palabra(t, c, false)) << t;
    }
  // "zz00048" takes the place "Titular" takes in the table: were the text outside the pass
  // kept, the new bytes written over it would read as a hit with the old class.
  ClasesRecientes otras{pasada};
  std::string fuera = "Titular";
  EXPECT_EQ(otras.clase(fuera, c, memo), 4);
  fuera = "zz00048";
  EXPECT_EQ(otras.clase(fuera, c, memo), 255);
  EXPECT_EQ(recientes.clase(std::string_view(pasada).substr(0, 7), c, nullptr), 4);
  terminar_corrida_de_memorias(m);
}

TEST_F(Clasificador, ContienePalabraExcluidaDeUnTextoDeSeparadores) {
  EXPECT_FALSE(contiene_palabra_excluida(""));
  EXPECT_FALSE(contiene_palabra_excluida(" ,;/ - "));
  EXPECT_TRUE(contiene_palabra_excluida("Carta: MUY  Se\xC3\xB1or m\xC3\xADo"));  // a pair, normalised
  EXPECT_FALSE(contiene_palabra_excluida("Muy bien, se\xC3\xB1or"));
  // An excluded pair after the pair stops the pair rule.
  EXPECT_EQ(categoria_de_la_palabra("El nombre completo muy senor mio", c, true), 255);
}

TEST(ClasificadorIncorporado, EtiquetasDeLasListasDelMotor) {
  CatalogoDeReglas c;
  catalogo_de_reglas(c);
  const Caso casos[] = {
      {"Nombre y apellidos", 4}, {"Titular", 4},  {"Raz\xC3\xB3n social", 2}, {"Domicilio", 3},
      {"Arrendatario", 1},       {"Vendedora", 1}, {"Fecha", 6},             {"Mar\xC3\xAD" "a", 255},
      {"Madrid", 255},           {"Esposa", 4},
  };
  for (const Caso& k : casos) EXPECT_EQ(categoria_de_la_palabra(k.texto, c, false), k.clase) << k.texto;
}

}  // namespace
}  // namespace motor
