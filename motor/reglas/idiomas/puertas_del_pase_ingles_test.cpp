/*
 * Checks that two filters of the English pass, which see one word alone, agree with the address
 * and company rules that read a value at that word. Each case is split into tokens, the rule runs
 * directly at the given token, and the filter is then asked about the same word. The rule's value
 * is compared first, so a filter is judged only at a word where its rule really reads something.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/perfil.h"
#include "motor/reglas/idiomas/direcciones_del_pase_ingles.h"
#include "motor/reglas/idiomas/empresas_del_pase_ingles.h"
#include "motor/reglas/idiomas/pase_ingles.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

// The English pass hands a word to the address and company rules only when the word-only
// filters let it through: each word at which a rule reads a value must get past them.
TEST(PuertasDelPaseIngles, CadaPalabraQueAbreUnaReglaPasaSuFiltro) {
  // Selects which rule and which filter a case exercises; the two always go together.
  enum Reglas { kDirecciones, kEmpresas };
  const struct {
    Reglas reglas;
    std::string texto;
    // A token index counted from zero, often not where the value starts: in the first case token 5
    // is "Street", while the value begins at "22".
    size_t palabra;  // the word the rule opens at
    std::string valor;
  } casos[] = {
      {kDirecciones, "Send it to 22 Baker Street today", 5, "22 Baker Street"},
      {kDirecciones, "Lives at 4 Main St now", 4, "4 Main St"},
      {kDirecciones, "Moved to Canberra ACT 2600", 3, "Canberra ACT 2600"},
      {kDirecciones, "Bondi Beach, New South Wales 2026", 2, "Bondi Beach, New South Wales 2026"},
      {kDirecciones, "Office: PARRAMATTA NSW 2150", 2, "PARRAMATTA NSW 2150"},
      {kDirecciones, "Ship to: 14 HIGH ST UNIT 3", 4, "14 HIGH ST UNIT 3"},
      {kDirecciones, "Write to PO Box 1234", 2, "1234"},
      {kDirecciones, "Write to Locked Bag 7", 2, "7"},
      {kEmpresas, "We hired Northwind Traders Ltd last year", 4, "Northwind Traders Ltd"},
      {kEmpresas, "We hired Acme Pty Ltd last year", 4, "Acme Pty Ltd"},
      {kEmpresas, "Paid into the Smith Family Superannuation Fund", 6, "Smith Family Superannuation Fund"},
      {kEmpresas, "Jane Citizen t/as Blue Harbour Cafe", 2, "Blue Harbour Cafe"},
  };
  for (const auto& c : casos) {
    const std::vector<TramoDePalabra> fichas = palabras_del_texto(c.texto);
    // Guards the indexing below; a failed ASSERT leaves the whole test, so later cases do not run.
    ASSERT_LT(c.palabra, fichas.size()) << c.texto;
    const std::string_view w = std::string_view(c.texto).substr(fichas[c.palabra].inicio,
                                                                fichas[c.palabra].fin - fichas[c.palabra].inicio);
    std::vector<Tramo> tramos;
    bool pasa = false;
    if (c.reglas == kDirecciones) {
      // The rule is called without asking the filter first, so a filter that is too strict shows
      // as a false `pasa` and not as a missing value.
      direcciones_inglesas_en_token(c.texto, fichas, c.palabra, kTodosLosIdiomasDeLasReglas, tramos);
      pasa = puede_abrir_direccion_inglesa(w, kTodosLosIdiomasDeLasReglas);
    } else {
      empresas_inglesas_en_token(c.texto, fichas, c.palabra, kTodosLosIdiomasDeLasReglas, tramos);
      pasa = puede_abrir_empresa_inglesa(w, kTodosLosIdiomasDeLasReglas);
    }
    // Exactly one span is expected, which also makes `tramos[0]` valid below.
    ASSERT_EQ(tramos.size(), 1u) << c.texto;
    EXPECT_EQ(c.texto.substr(tramos[0].inicio, tramos[0].fin - tramos[0].inicio), c.valor) << c.texto;
    EXPECT_TRUE(pasa) << c.texto << " at " << w;
  }
}

}  // namespace
}  // namespace motor
