/*
 * Checks leer_tramos_externos from both sides: texts it must accept, with the exact spans they
 * give, and texts it must refuse. The refusals come as a table of hand-written faults, which start
 * from one good object and mostly change a single thing, and as a sweep over all the proper
 * prefixes of a good text. The tests share no state, and each case names itself through
 * SCOPED_TRACE when it fails.
 */
#include "motor/interfaz/tramos_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

// Compares field by field and includes marca, which no JSON key can set, so a span that came back
// with a stray mark would be noticed. Order counts: the same spans in another order are not equal.
bool iguales(const std::vector<Tramo>& a, const std::vector<Tramo>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].inicio != b[i].inicio || a[i].fin != b[i].fin || a[i].categoria != b[i].categoria ||
        a[i].confianza != b[i].confianza || a[i].marca != b[i].marca)
      return false;
  }
  return true;
}

// A text and the spans expected from it, written in the field order inicio, fin, categoria,
// confianza, marca.
struct CasoValido {
  const char* texto;
  std::vector<Tramo> tramos;
};

TEST(TramosJson, LeeLosTramosEnElOrdenDelArray) {
  const CasoValido casos[] = {
      // empty lists
      {"[]", {}},
      {" \t\r\n[ \n ]\r\n\t ", {}},
      // one span, keys in the usual order and shuffled, white space everywhere allowed
      {R"([{"start":0,"end":8,"cat":"person","conf":"medium"}])", {{0, 8, categoria::kPersona, 1, 0}}},
      {R"([{"conf":"low","cat":"org","end":12,"start":3}])", {{3, 12, categoria::kOrganizacion, 0, 0}}},
      {"[ {\n\"start\" :\t5 , \"end\"\r: 9 ,\"cat\" : \"org\" , \"conf\":\"medium\" } ]", {{5, 9, categoria::kOrganizacion, 1, 0}}},
      // array order is kept, even when it is not text order
      {R"([{"start":9,"end":12,"cat":"org","conf":"low"},{"start":0,"end":3,"cat":"person","conf":"low"}])",
       {{9, 12, categoria::kOrganizacion, 0, 0}, {0, 3, categoria::kPersona, 0, 0}}},
      // the largest number; positions are not checked against any text here
      {R"([{"start":18446744073709551615,"end":0,"cat":"person","conf":"low"}])",
       {{18446744073709551615ULL, 0, categoria::kPersona, 0, 0}}},
  };
  for (const CasoValido& c : casos) {
    SCOPED_TRACE(c.texto);
    const auto leidos = leer_tramos_externos(c.texto);
    // ASSERT rather than EXPECT, because the next line dereferences the optional; a refused text
    // ends the test here instead of reading an empty one.
    ASSERT_TRUE(leidos.has_value());
    EXPECT_TRUE(iguales(*leidos, c.tramos));
  }
}

TEST(TramosJson, RechazaTodoLoQueSeSaleDeLaForma) {
  const std::string bueno = R"({"start":0,"end":8,"cat":"person","conf":"medium"})";
  const std::string casos[] = {
      // no array
      "",
      " \t\r\n",
      bueno,
      "null",
      "[",
      "]",
      // commas and brackets
      "[,]",
      "[" + bueno + ",]",
      "[" + bueno + ",," + bueno + "]",
      "[" + bueno + " " + bueno + "]",
      "[" + bueno + "]]",
      "[" + bueno + "] x",
      "[][]",
      "[" + bueno,
      // objects
      "[{}]",
      "[{,}]",
      "[[]]",
      R"([{"start":0,"end":8,"cat":"person"}])",
      R"([{"start":0,"end":8,"cat":"person","conf":"medium",}])",
      R"([{"start":0,"end":8,"end":8,"cat":"person","conf":"medium"}])",
      R"([{"start":0,"end":8,"cat":"person","conf":"medium","extra":1}])",
      R"([{"start":0,"end":8,"cat":"person","conf":"medium"])",
      R"([{"start":0 "end":8,"cat":"person","conf":"medium"}])",
      R"([{"start"0,"end":8,"cat":"person","conf":"medium"}])",
      R"([{start:0,"end":8,"cat":"person","conf":"medium"}])",
      R"([{"START":0,"end":8,"cat":"person","conf":"medium"}])",
      // numbers
      R"([{"start":00,"end":8,"cat":"person","conf":"medium"}])",
      R"([{"start":07,"end":8,"cat":"person","conf":"medium"}])",
      R"([{"start":-1,"end":8,"cat":"person","conf":"medium"}])",
      R"([{"start":+1,"end":8,"cat":"person","conf":"medium"}])",
      R"([{"start":1.5,"end":8,"cat":"person","conf":"medium"}])",
      R"([{"start":1.0,"end":8,"cat":"person","conf":"medium"}])",
      R"([{"start":1e2,"end":8,"cat":"person","conf":"medium"}])",
      R"([{"start":18446744073709551616,"end":8,"cat":"person","conf":"medium"}])",
      R"([{"start":99999999999999999999,"end":8,"cat":"person","conf":"medium"}])",
      R"([{"start":"0","end":8,"cat":"person","conf":"medium"}])",
      R"([{"start":null,"end":8,"cat":"person","conf":"medium"}])",
      R"([{"start":,"end":8,"cat":"person","conf":"medium"}])",
      // strings
      R"([{"start":0,"end":8,"cat":"PERSON","conf":"medium"}])",
      R"([{"start":0,"end":8,"cat":"Person","conf":"medium"}])",
      R"([{"start":0,"end":8,"cat":"address","conf":"medium"}])",
      R"([{"start":0,"end":8,"cat":"person","conf":"high"}])",
      R"([{"start":0,"end":8,"cat":"person","conf":"sure"}])",
      R"([{"start":0,"end":8,"cat":236,"conf":"medium"}])",
      R"([{"start":0,"end":8,"cat":"per\u0073on","conf":"medium"}])",
      R"([{"start":0,"end":8,"cat":"person\\","conf":"medium"}])",
      R"([{"st\art":0,"end":8,"cat":"person","conf":"medium"}])",
      R"([{"start":0,"end":8,"cat":"person","conf":"medium)",
      // white space outside the four allowed characters
      "[\v]",
      "\xC2\xA0[]",
  };
  for (const std::string& c : casos) {
    SCOPED_TRACE(c);
    EXPECT_FALSE(leer_tramos_externos(c).has_value());
  }
}

TEST(TramosJson, UnBorradoEnCualquierPuntoNoHaceValidoElTexto) {
  // Cutting a valid text short anywhere must give a refusal, never a partial list.
  const std::string bueno =
      R"([{"start":0,"end":8,"cat":"person","conf":"medium"},{"start":10,"end":13,"cat":"org","conf":"low"}])";
  // The whole text has to be accepted first; otherwise a mistake in it would make every refusal
  // below pass for the wrong reason.
  ASSERT_TRUE(leer_tramos_externos(bueno).has_value());
  // The lengths run from 0, the empty text, to size() - 1, which lacks only the final "]".
  for (size_t n = 0; n < bueno.size(); ++n) {
    SCOPED_TRACE(n);
    // The prefix is a view into the longer string, not a copy, so the bytes right after its end
    // are the rest of a valid text. A reader that looked past its length would find them and could
    // accept.
    EXPECT_FALSE(leer_tramos_externos(std::string_view(bueno).substr(0, n)).has_value());
  }
}

}  // namespace
}  // namespace motor
