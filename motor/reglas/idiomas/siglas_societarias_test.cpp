#include "motor/reglas/idiomas/siglas_societarias.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

TEST(SiglasSocietarias, Sigla) {
  struct Caso {
    const char* token;
    bool sigla;
  };
  for (const Caso& c : std::vector<Caso>{
           // Always.
           {"SL", true}, {"S.L.", true}, {"sl", true}, {"S.L.U.", true}, {"S.Coop", true}, {"SCCL", true},
           // Only with a full stop.
           {"S.A.", true}, {"s.a.", true}, {"S.A", true}, {"SA", false}, {"Sa", false}, {"C.B.", true},
           {"CB", false}, {"S.A.C.I.F.I.A.", true}, {"SACIFIA", false},
           // Without small letters.
           {"S.R.L.", true}, {"SRL", true}, {"Srl", false}, {"s.r.l.", false}, {"E.I.R.L.", true},
           // A capital first.
           {"Ltda", true}, {"LTDA", true}, {"Ltda.", true}, {"ltda", false},
           // Neither.
           {"S.A.C.I.F.I.A.X.", false},  // eight letters
           {"SAX", false}, {"S", false}, {"", false}, {"S.L.2", true},
       })
    EXPECT_EQ(es_sigla_societaria(c.token), c.sigla) << c.token;
}

// Every abbreviation is found by its letters, written with its full stops in capitals (which
// each rule takes), and none is found for letters one off from it, short of it or past it.
TEST(SiglasSocietarias, CadaSiglaSeHallaPorSusLetras) {
  for (const char* sigla : {"SL", "SAU", "SCP", "SLL", "SLU", "SCCL", "SCOOP", "SA", "SC", "CB", "SAB", "SAC", "SAS",
                            "SACI", "SAIC", "SAPI", "SACIF", "SAICA", "SAICF", "SACIFI", "SAICFA", "SACIFIA", "SRL",
                            "EIRL", "LTDA"}) {
    std::string con_puntos;
    for (const char* p = sigla; *p != '\0'; ++p) (con_puntos += *p) += '.';
    EXPECT_TRUE(es_sigla_societaria(con_puntos)) << con_puntos;
  }
  for (const char* otra : {"S.B.", "S.L.X.", "S.A.C.I.F.I.X.", "E.I.R.", "L.T.D.", "X.L.", "C.C.", "S.A.I.C.F.I."})
    EXPECT_FALSE(es_sigla_societaria(otra)) << otra;
}

// The test of the first two letters may only turn away what the full test refuses: every
// abbreviation of the table above, in either case, gets past it; words of other letters and
// tokens of fewer than two letters do not.
TEST(SiglasSocietarias, PrimerasLetrasDeUnaSigla) {
  struct Caso {
    const char* token;
    bool puede;
  };
  for (const Caso& c : std::vector<Caso>{{"Sociedad", false}, {"Señor", false}, {"Casa", false}, {"El", false},
                                         {"Las", false}, {"S", false}, {"S\xC3\xA9", false}, {"", false},
                                         {"12", false}, {"SAX", true}, {"Sa", true}, {"s-l", true}, {"Ltd", true}})
    EXPECT_EQ(puede_ser_sigla_societaria(c.token), c.puede) << c.token;
  for (const char* sigla : {"SL", "sl", "S.A.", "s.a.", "C.B.", "SCCL", "S.Coop", "S.R.L.", "E.I.R.L.", "Ltda",
                            "S.A.C.I.F.I.A.", "S.L.2"}) {
    ASSERT_TRUE(es_sigla_societaria(sigla)) << sigla;
    EXPECT_TRUE(puede_ser_sigla_societaria(sigla)) << sigla;
  }
}

// The quick test turns away the words whose first two letters open no abbreviation, and
// never one that is an abbreviation.
TEST(SiglasSocietarias, PuedeSerSiglaEnOtrasFormas) {
  struct Caso {
    const char* token;
    bool puede;
  };
  for (const Caso& c : std::vector<Caso>{
           {"S.L.", true}, {"s.l.u.", true}, {"S.Coop", true}, {"S.A.C.I.F.I.A.", true}, {"C.B.", true},
           {"E.I.R.L.", true}, {"S.R.L.", true}, {"Ltda.", true}, {"1S-L", true},
           // The first two letters open one, the rest is for the full test.
           {"Sales", true}, {"Ltd", true}, {"SAX", true},
           // They open none.
           {"Smith", false}, {"Company", false}, {"the", false}, {"LLC", false}, {"Inc.", false}, {"GmbH", false},
           // Fewer than two ASCII letters.
           {"S", false}, {"S.", false}, {"", false}, {"1234", false}, {"\xC3\x89L", false},
       }) {
    EXPECT_EQ(puede_ser_sigla_societaria(c.token), c.puede) << c.token;
    if (es_sigla_societaria(c.token)) {
      EXPECT_TRUE(puede_ser_sigla_societaria(c.token)) << c.token;
    }
  }
}

TEST(SiglasSocietarias, SiglaEnTokens) {
  const std::string_view texto = "Talleres Ruiz S.L. y Sa Roca";
  const auto f = palabras_del_texto(texto);
  EXPECT_TRUE(hay_sigla_societaria_en_tokens(texto, f, 0, 4));
  EXPECT_TRUE(hay_sigla_societaria_en_tokens(texto, f, 2, 2));
  EXPECT_FALSE(hay_sigla_societaria_en_tokens(texto, f, 3, 5));
  EXPECT_FALSE(hay_sigla_societaria_en_tokens(texto, f, 3, 2));  // exhausted
  EXPECT_EQ(cuenta_capitalizadas_en_tokens(texto, f, 0, 5), 4u);  // Talleres, Ruiz, Sa, Roca
  EXPECT_EQ(cuenta_capitalizadas_en_tokens(texto, f, 4, 3), 0u);
}

// The token the start moves to, as its text, and whether it stopped before the limit.
std::pair<std::string, bool> tras_numero(std::string_view texto, size_t o, size_t n) {
  const auto f = palabras_del_texto(texto);
  const InicioTrasNumero r = inicio_de_empresa_tras_numero(texto, f, o, n);
  return {r.indice < f.size() ? std::string(texto_de_la_palabra(texto, f[r.indice])) : "", r.antes_del_limite};
}

TEST(SiglasSocietarias, InicioTrasNumero) {
  using R = std::pair<std::string, bool>;
  // C/ Mayor 12-B, Bajo Izda Construcciones Pérez S.L.: tokens C, Mayor, 12-B, Bajo ...
  const std::string_view calle = "C/ Mayor 12-B, Bajo Izda Construcciones P\u00e9rez S.L.";
  EXPECT_EQ(tras_numero(calle, 3, 7), (R{"Construcciones", true}));
  // A six-digit code, or two spaces, leave the start where it was.
  EXPECT_EQ(tras_numero("Ref 123456 Bajo Izda Construcciones", 2, 4), (R{"Bajo", true}));
  EXPECT_EQ(tras_numero("Mayor 12  Bajo Construcciones", 2, 3), (R{"Bajo", true}));
  // The walk stops at the first word of no list.
  EXPECT_EQ(tras_numero("Mayor 12 Local de Construcciones", 2, 5), (R{"de", true}));
  // Every word up to the limit is an address word.
  EXPECT_EQ(tras_numero("Mayor 12 Bajo Izda", 2, 4), (R{"", false}));
  EXPECT_EQ(tras_numero("Mayor 12 Bajo", 0, 3), (R{"Mayor", true}));
}

std::string apertura(std::string_view texto, size_t n) {
  const auto f = palabras_del_texto(texto);
  return std::string(texto_de_la_palabra(texto, f[primera_palabra_de_apertura_de_empresa(texto, f, n)]));
}

TEST(SiglasSocietarias, PrimeraPalabraDeApertura) {
  EXPECT_EQ(apertura("Factura de Grupo Distribuciones de Papel y Cart\u00f3n del Norte S.L.", 10), "Grupo");
  EXPECT_EQ(apertura("Factura de Juan L\u00f3pez Abogados S.L.", 5), "S.L");
  EXPECT_EQ(apertura("BANCO NORTE S.A.", 2), "BANCO");
  // Two spaces, or a word in small letters that is no connecting word, stop the walk.
  EXPECT_EQ(apertura("Grupo  Norte S.A.", 2), "S.A");
  EXPECT_EQ(apertura("Grupo nuevo Norte S.A.", 3), "S.A");
  // An opening word fifteen tokens back is never reached; fourteen back is.
  EXPECT_EQ(apertura("Grupo Ab Bc Cd De Ef Fg Gh Hi Ij Jk Kl Lm Mn No S.A.", 15), "S.A");
  EXPECT_EQ(apertura("Grupo Ab Bc Cd De Ef Fg Gh Hi Ij Jk Kl Lm Mn S.A.", 14), "Grupo");
}

TEST(SiglasSocietarias, CapitalVariable) {
  const auto tras = [](std::string_view texto) { return sufijo_de_capital_variable(texto, 9); };
  EXPECT_EQ(tras("Acme S.A. de C.V."), 17u);
  EXPECT_EQ(tras("Acme S.A. DE C. V., M\u00e9xico"), 18u);
  EXPECT_EQ(tras("Acme S.A. de CV"), 15u);
  EXPECT_EQ(tras("Acme S.A. de CVS"), 9u);  // " de CV" glued to a letter
  EXPECT_EQ(tras("Acme S.A. de C.V.x"), 16u);  // " de C.V." glued; " de C.V" then a full stop
  EXPECT_EQ(tras("Acme S.A. de Madrid"), 9u);
  EXPECT_EQ(tras("Acme S.A. De C.V."), 9u);  // neither spelling's case
  EXPECT_EQ(tras("Acme S.A. de C"), 9u);     // the text ends inside the shortest spelling
  EXPECT_EQ(sufijo_de_capital_variable("x", 5), 5u);
}

TEST(SiglasSocietarias, EntradaEntera) {
  EntradaAlPrincipio d{"Grupo Norte"};
  empieza_por_entrada_entera("Grupo", &d);
  EXPECT_TRUE(d.encontrada);
  EntradaAlPrincipio e{"Grupos Norte"};
  empieza_por_entrada_entera("Grupo", &e);
  EXPECT_FALSE(e.encontrada);
}

}  // namespace
}  // namespace motor
