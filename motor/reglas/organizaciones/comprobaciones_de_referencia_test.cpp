// The reference checks: keywords before a token over fillers, the keyword with "No.", the
// reference wording above a code, the nearby context and the ten-character check digit.
#include "motor/reglas/organizaciones/comprobaciones_de_referencia.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/frases/ventanas_de_frases.h"

namespace motor {
namespace {

const CatalogoDeReglas& catalogo() {
  static const auto c = nuevo_catalogo_de_reglas();
  return *c;
}

// The check asked of the text's last token.
template <typename Prueba>
bool ante_la_ultima(const std::string& texto, Prueba&& prueba) {
  const std::vector<TramoDePalabra> t = palabras_del_texto(texto);
  return prueba(texto, t, t.size() - 1, catalogo());
}

TEST(ComprobacionesDeReferencia, PalabraDeReferenciaAntes) {
  const struct {
    const char* texto;
    bool esperado;
  } casos[] = {
      {"Ref. AB-12345", true},               // the trailing full stop goes, "ref" is a keyword
      {"REFERENCIA X9981", true},            // any case
      {"Ref. number de AB-12345", true},     // two fillers between
      {"Ref. number de la AB-12345", false}, // "la" is no filler
      {"Ref. no number de AB-12345", false}, // three fillers are too many
      {"Reference number: AB-12345", true},
      {"hello AB-12345", false},
      {"Ref refreshments AB-12345", false},  // 13 letters end the walk
      {"Ref x2 AB-12345", false},            // a digit ends the walk
      {"AB-12345", false},                   // no token before
  };
  for (const auto& c : casos)
    EXPECT_EQ(ante_la_ultima(c.texto, hay_palabra_de_referencia_antes), c.esperado) << c.texto;
}

TEST(ComprobacionesDeReferencia, PalabraConNoAntes) {
  const struct {
    const char* texto;
    bool esperado;
  } casos[] = {
      {"Invoice No. INV4711", true},   // "No." is a filler, then "invoice no"
      {"Invoice INV4711", true},       // "invoice no" is a numbered keyword
      {"Ref the INV4711", true},
      {"Hello INV4711", false},
      {"Ref. Nr. INV4711", true},     // "nr" is a filler, then "ref no"
      {"Hello Nr. INV4711", false},   // a filler alone is no keyword
  };
  for (const auto& c : casos)
    EXPECT_EQ(ante_la_ultima(c.texto, hay_palabra_con_no_antes), c.esperado) << c.texto;
}

TEST(ComprobacionesDeReferencia, ContextoDeReferencia) {
  const struct {
    std::string texto;
    bool esperado;
  } casos[] = {
      {"Your reference: AB1234", true},                                      // in the phrase window
      {"Claim no. AB1234", false},                                           // a numbered keyword alone
      {"Policy number 55\nline\nline\nline\nClaim no. AB1234", true},        // wording four lines above
      {"Page number 7\nClaim no. AB1234", false},                            // no reference phrase there
      {"Account number\n1\n2\n3\n4\n5\n6\n7\nClaim no. AB1234", false},      // beyond six lines above
      {"Unser Zeichen: xy\nClaim no. AB1234", true},
      {"Our reference is below.\nPlease find enclosed the statement for the month of March, with thanks.\nInvoice No. AB1234", true},
  };
  for (const auto& c : casos) {
    const size_t posicion = c.texto.rfind("AB1234");
    EXPECT_EQ(confirmar_contexto_de_referencia(c.texto, posicion, catalogo()), c.esperado) << c.texto;
  }
}

// A walk that keeps its folded lines from one code to the next answers at every code what a
// question from scratch answers: on one long line, across line feeds that move the six lines'
// start, with a reference phrase that comes in only further on, and with a phrase split
// across two questions.
TEST(ComprobacionesDeReferencia, ContextoGuardadoDaLoMismoQueDeNuevo) {
  std::string linea_larga;
  for (int k = 0; k < 40; ++k) linea_larga += "Claim no. AB" + std::to_string(1000 + k) + " ";
  const std::string con_frase = linea_larga + "Policy number 55 Claim no. AB9999 " + linea_larga;
  std::string con_saltos;
  for (int k = 0; k < 30; ++k) con_saltos += (k % 9 == 4 ? "Policy number 55\n" : "Claim no. AB1234\n");
  static const Perfil perfil = perfil_por_defecto();
  for (const std::string& texto : {linea_larga, con_frase, con_saltos}) {
    const PasadaDeLasReglas pasada(texto, 0, perfil, *perfil.catalogo, false, {}, false, apagadas_de_serie());
    MemoriaDelContextoDeReferencia memoria;
    size_t aciertos = 0;
    for (size_t p = texto.find("AB"); p != std::string::npos; p = texto.find("AB", p + 1)) {
      const bool de_nuevo = confirmar_contexto_de_referencia(texto, p, *perfil.catalogo);
      const auto frase_antes = [&](size_t, const TablaDeFrases& tabla) { return hay_frase_antes(pasada, p, tabla); };
      EXPECT_EQ(confirmar_contexto_de_referencia(pasada, p, memoria, frase_antes), de_nuevo) << p;
      aciertos += de_nuevo;
    }
    EXPECT_EQ(aciertos == 0, texto == linea_larga) << texto.size();
  }
}

TEST(ComprobacionesDeReferencia, FraseDeContextoCerca) {
  const std::string antes = "Our ABN is 51 824 753 556 for the invoice.";
  const size_t s = antes.find("51"), e = antes.find(" for");
  EXPECT_TRUE(hay_frase_de_contexto_cerca(antes, s, e, catalogo()));
  const std::string despues = "Number 51 824 753 556 (Medicare) on file.";
  EXPECT_TRUE(hay_frase_de_contexto_cerca(despues, despues.find("51"), despues.find(" ("), catalogo()));
  // The candidate itself is never read, and 200 characters is the reach.
  const std::string dentro = "Number abn here.";
  EXPECT_FALSE(hay_frase_de_contexto_cerca(dentro, dentro.find("abn"), dentro.find(" here"), catalogo()));
  const std::string lejos = "ABN " + std::string(200, 'x') + " 51824753556";
  EXPECT_FALSE(hay_frase_de_contexto_cerca(lejos, lejos.find("51"), lejos.size(), catalogo()));
  const std::string acentos = "A.B.N.: 51824753556";  // "a b n": no phrase
  EXPECT_FALSE(hay_frase_de_contexto_cerca(acentos, acentos.find("51"), acentos.size(), catalogo()));
}

TEST(ComprobacionesDeReferencia, DigitoDeControlAlfanumerico) {
  // Byte values, not digit values: ten "0" (code 48) give 5 x 12 + 5 x 15 = 135.
  EXPECT_EQ(digito_de_control_alfanumerico("0000000000"), 5);
  EXPECT_EQ(digito_de_control_alfanumerico("1234567890"), 7);
  EXPECT_EQ(digito_de_control_alfanumerico("1234567880"), 8);  // one changed character moves it
  EXPECT_EQ(digito_de_control_alfanumerico("AB12345678"), 7);
  EXPECT_FALSE(digito_de_control_alfanumerico("AB1234567-").has_value());
  EXPECT_FALSE(digito_de_control_alfanumerico("123456789").has_value());
}

TEST(ComprobacionesDeReferencia, TramoEntreTokens) {
  const std::string texto = "Ref AB 12 CD";
  const std::vector<TramoDePalabra> t = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  anadir_tramo_entre_tokens(t, 1, 3, 141, 1, tramos);
  anadir_tramo_entre_tokens(t, 1, 4, 141, 1, tramos);  // no token 4: nothing
  ASSERT_EQ(tramos.size(), 1u);
  EXPECT_EQ(texto.substr(tramos[0].inicio, tramos[0].fin - tramos[0].inicio), "AB 12 CD");
  EXPECT_EQ(tramos[0].categoria, 141);
  EXPECT_EQ(tramos[0].confianza, 1);
}

}  // namespace
}  // namespace motor
