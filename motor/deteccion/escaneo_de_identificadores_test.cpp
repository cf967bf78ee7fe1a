#include "motor/deteccion/escaneo_de_identificadores.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "motor/comun/hash.h"
#include "motor/comun/utf8.h"
#include "motor/nucleo/categorias.h"
#include "motor/texto/tabla_de_terminos.h"
#include "motor/nucleo/perfil.h"

namespace motor {
namespace {

// What the rules read of `texto`: the text itself when nothing is rewritten.
std::string para_las_reglas(std::string_view texto) {
  const auto r = reescribir_para_las_reglas(texto);
  return r ? r->texto : std::string(texto);
}

TEST(ReescribirParaLasReglas, UnTextoSinBarraParentesisNiLigaduraNoSeToca) {
  EXPECT_FALSE(reescribir_para_las_reglas("Sr. García, DNI 12345678Z; saludos.").has_value());
  EXPECT_FALSE(reescribir_para_las_reglas("").has_value());
  EXPECT_FALSE(reescribir_para_las_reglas("\xEF").has_value());
}

TEST(ReescribirParaLasReglas, CasosDeTitulosFinalesYLigaduras) {
  struct Caso {
    const char* entrada;
    const char* reglas;
  };
  const Caso casos[] = {
      // Title pairs: the side with more characters stays; on a tie the left one.
      {"Sr./Sra. García", "Sra. García"},
      {"Sra./Sr. García", "Sra. García"},
      {"Mr/Mrs Smith", "Mrs Smith"},
      {"Herr/Frau Weber", "Herr Weber"},
      {"Sr./Sr. García", "Sr./Sr. García"},  // the same title twice
      {"D./Dª Ana", "Doña Ana"},
      {"Dª/D. Ana", "Doña Ana"},
      {"(D./Dª), Ana", "(Doña), Ana"},  // only the trimmed piece is replaced
      {"En/Na Pujol", "Senyor Pujol"},
      {"«Sr./Sra.» López", "«Sra.» López"},
      // Endings after a slash.
      {"Estimado/a alumno/a:", "Estimado alumno:"},
      {"los niños/as", "los niños"},
      {"Liebe Lehrer/innen", "Liebe Lehrer"},
      {"Sr./a Ruiz", "Sr. Ruiz"},
      {"y/o", "y/o"},          // a left side of one letter keeps its slash
      {"and/or", "and/or"},    // not an ending
      {"km/h 30/a", "km/h 30/a"},  // "30" is no word
      {"a/b/c", "a/b/c"},      // two slashes: the bracket rule, which finds no bracket
      {"alumno/a/s", "alumno/a/s"},
      // A piece starts after the white space before it, whatever its kind, however far
      // the last sign stood.
      {"Estimado\xC2\xA0" "alumno/a", "Estimado\xC2\xA0" "alumno"},
      {"Querido\xE3\x80\x80ni\xC3\xB1o/a", "Querido\xE3\x80\x80ni\xC3\xB1o"},
      {"una l\xC3\xADnea larga sin signos\ny al final\talumno/a", "una l\xC3\xADnea larga sin signos\ny al final\talumno"},
      {"alumno/a y otra frase sin signos, y luego niño(a)", "alumno y otra frase sin signos, y luego niño"},
      // Endings in brackets.
      {"amigo(s) y niño(a)", "amigo y niño"},
      {"employé(e)(s)", "employé"},
      {"Mitarbeiter(in).", "Mitarbeiter."},
      {"(amigo(s))", "(amigo)"},
      {"Prénom(s): Ana", "Prénom(s): Ana"},
      {"PRENOM(S)", "PRENOM(S)"},
      {"Nota(1) y nota(a.)", "Nota(1) y nota(a.)"},
      {"alumno/a(s)", "alumno/a"},  // a "(" sends the piece to the bracket rule
      {"ratio(xyz)", "ratio(xyz)"},
      // Ligatures, alone or beside the other edits.
      {"o\xEF\xAC\x83" "ce \xEF\xAC\x81le", "office file"},
      {"\xEF\xAC\x80\xEF\xAC\x82\xEF\xAC\x84\xEF\xAC\x85\xEF\xAC\x86", "ffflfflstst"},
      {"pro\xEF\xAC\x81t(s) Sr./Sra.", "profit Sra."},
  };
  for (const Caso& c : casos) EXPECT_EQ(para_las_reglas(c.entrada), c.reglas) << c.entrada;
}

TEST(ReescribirParaLasReglas, UnaLigaduraJuntoAUnFinalBorradoSeEscribeIgual) {
  const auto r = reescribir_para_las_reglas("Kund(innen)\xEF\xAC\x81");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->texto, "Kundfi");
  ASSERT_EQ(r->hechas.size(), 2u);
}

// Whatever the rules answer in the rewritten text, its offsets land on character
// boundaries of the given text, in the same order, and no span turns around.
TEST(ReescribirParaLasReglas, TodoDesplazamientoVuelveAUnaFronteraEnOrden) {
  const char* textos[] = {
      "(D./Dª), Ana y Sr./Sra. Núñez",
      "o\xEF\xAC\x83" "ce\xEF\xAC\x81 Kund(innen)\xEF\xAC\x86 alumno/a: niño(a)",
      "En/Na Pujol «Sr./Sra.» employé(e)(s)",
  };
  for (const char* t : textos) {
    const std::string_view dado = t;
    const auto r = reescribir_para_las_reglas(dado);
    ASSERT_TRUE(r.has_value()) << t;
    const VueltaDeReescrituras v(r->hechas);
    uint64_t inicio_anterior = 0, fin_anterior = 0;
    for (uint64_t o = 0; o <= r->texto.size(); ++o) {
      if (!es_frontera_de_caracter(r->texto, o)) continue;
      const uint64_t i = v.inicio(o), f = v.fin(o);
      EXPECT_TRUE(es_frontera_de_caracter(dado, i) && es_frontera_de_caracter(dado, f)) << t << " @" << o;
      EXPECT_LE(i, f) << t << " @" << o;
      EXPECT_GE(i, inicio_anterior) << t << " @" << o;
      EXPECT_GE(f, fin_anterior) << t << " @" << o;
      inicio_anterior = i;
      fin_anterior = f;
    }
    EXPECT_LE(fin_anterior, dado.size()) << t;
  }
}

TEST(EscanearIdentificadores, LosTerminosSeHallanEnElTextoReescritoYVuelvenAlDado) {
  Perfil p = perfil_por_defecto();
  p.terminos = std::make_shared<ContextoDeTerminos>(nuevo_contexto_de_terminos(ClavesDeHash{1, 2}));
  preparar_termino(*p.terminos, "Profit");
  preparar_termino(*p.terminos, "Sra García");
  // The ligature's 3 bytes belong to the span; so does the deleted "Sr/" before "Sra".
  const std::string texto = "pro\xEF\xAC\x81t de Sr/Sra García";
  const AciertosDelEscaneo a = escanear_identificadores(p, texto, {}, false);
  ASSERT_EQ(a.tramos.size(), 2u);
  EXPECT_EQ(texto.substr(a.tramos[0].inicio, a.tramos[0].fin - a.tramos[0].inicio), "pro\xEF\xAC\x81t");
  EXPECT_EQ(texto.substr(a.tramos[1].inicio, a.tramos[1].fin - a.tramos[1].inicio), "Sr/Sra García");
  EXPECT_EQ(a.tramos[1].categoria, categoria::kTermino);
}

}  // namespace
}  // namespace motor
