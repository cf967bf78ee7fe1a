#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/reglas/organizaciones/organizaciones.h"
#include "motor/reglas/organizaciones/prueba_de_organizaciones.h"

namespace motor {
namespace {

using prueba::kTodos;
using prueba::Nombres;

// The spans one step of the recogniser appends to `tramos`, and what the list holds after it.
template <typename Paso>
Nombres tras_el_paso(std::string_view texto, uint32_t idiomas, Paso paso, std::vector<Tramo> tramos = {}) {
  ReconocimientoDeOrganizaciones r(texto, idiomas, tramos);
  paso(r);
  return prueba::textos_desde(texto, tramos);
}

TEST(MembreteConFormaJuridica, LineaEnMayusculasSobreSuForma) {
  struct Caso {
    std::string_view texto;
    uint32_t idiomas;
    Nombres nombres;
  } casos[] = {
      {"NORTE SERVICIOS\nS.L.", kTodos, {"NORTE SERVICIOS\nS.L."}},
      {"  NORTE SERVICIOS &\nS.L. ", kTodos, {"NORTE SERVICIOS &\nS.L."}},
      {"NORTE SERVICIOS S.L.", kTodos, {}},               // one line
      {"Acme Servicios\nS.L.", kTodos, {}},               // lower case
      {"NORTE SERVICIOS:\nS.L.", kTodos, {}},
      {"NORTE\tSERVICIOS\nS.L.", kTodos, {}},
      {"A B C D E F G\nS.L.", kTodos, {}},                // seven words
      {"DE NORTE SERVICIOS\nS.L.", kTodos, {}},           // a stop word first
      {"NORTE SERVICIOS\nS. DE R.L.", kTodos, {"NORTE SERVICIOS\nS. DE R.L."}},
      {"NORTE SERVICIOS\nS. DE R.L.", kIdiomaIngles, {}},
      {"NORTE SERVICIOS\nAG", kTodos, {}},
      {"NORTE SERVICIOS\n2 S.A.", kTodos, {"NORTE SERVICIOS\n2 S.A."}},  // a number before the form
      {"NORTE SERVICIOS\nACME S.A. XYZ", kTodos, {}},    // the form neither begins nor ends the line
      // The name starts after the last of da, do, das, dos; a line that ends in one names nothing.
      {"TRANSPORTES DA SILVA\nLDA.", kTodos, {"SILVA\nLDA."}},
      {"NORTE SERVICIOS DA\nS.L.", kTodos, {}},
  };
  for (const auto& c : casos)
    EXPECT_EQ(tras_el_paso(c.texto, c.idiomas, membrete_con_forma_juridica), c.nombres) << c.texto;
}

TEST(DespachoConAmpersand, SocioTrasElSignoODosNombresConPrueba) {
  struct Caso {
    std::string_view texto;
    Nombres nombres;
  } casos[] = {
      {"Smith & Partners act.", {"Smith & Partners"}},
      {"Smith & Jones Solicitors act.", {"Smith & Jones"}},                     // the trade word stays out
      {"Smith & Jones Chartered Accountants act.", {"Smith & Jones"}},
      {"Messrs Smith & Jones wrote.", {"Smith & Jones"}},                       // an introducing word before
      {"Smith & Jones wrote.", {}},                                             // no evidence
      {"A&B Partners act.", {}},                                                // the & is not joined
      {"Alfa Bravo Charlie & Delta Echo Foxtrot Golf Solicitors", {}},          // Golf is no trade word
      {"for Bravo Charlie & Delta Echo Foxtrot Solicitors", {"Bravo Charlie & Delta Echo Foxtrot"}},
  };
  for (const Caso& c : casos) EXPECT_EQ(tras_el_paso(c.texto, kTodos, despacho_con_ampersand), c.nombres) << c.texto;
}

TEST(DespachoConAmpersand, LaPersonaDeUnaPalabraDejaSitioAlDespacho) {
  const std::string texto = "Messrs Anna Smith & Jones wrote.";
  const uint64_t smith = texto.find("Smith"), jones = texto.find("Jones");
  // One word: removed, and the firm is marked.
  std::vector<Tramo> tramos = {{jones, jones + 5, categoria::kPersona, 1, 0}};
  ReconocimientoDeOrganizaciones r(texto, kTodos, tramos);
  despacho_con_ampersand(r);
  EXPECT_EQ(prueba::textos_desde(texto, tramos), (Nombres{"Anna Smith & Jones"}));
  // Two words: the person stays and nothing is marked.
  const uint64_t anna = texto.find("Anna");
  EXPECT_EQ(tras_el_paso(texto, kTodos, despacho_con_ampersand, {{anna, smith + 5, categoria::kPersona, 1, 0}}),
            (Nombres{"Anna Smith"}));
  // The partner word's pass removes no person.
  const std::string socios = "Smith & Partners act.";
  EXPECT_EQ(tras_el_paso(socios, kTodos, despacho_con_ampersand, {{0, 5, categoria::kPersona, 1, 0}}), (Nombres{"Smith"}));
}

TEST(EmpresasDeListado, FilasBajoUnaCabecera) {
  struct Caso {
    std::string_view texto;
    uint32_t idiomas;
    Nombres nombres;
  } casos[] = {
      {"Relaci\u00F3n de proveedores\n1\tZORBLAT FERROX\tB12345678\t100,00\n", kTodos, {"ZORBLAT FERROX"}},
      {"1\tZORBLAT FERROX\tB12345678\t100,00\n", kTodos, {}},                              // no heading
      {"Relaci\u00F3n de proveedores\n1\tZORBLAT FERROX\tB12345678\n", kTodos, {}},       // three cells
      {"Relaci\u00F3n de proveedores\n1\tZORBLAT\tFERROX SL\tB12345678\t100,00\n", kTodos, {}},  // two capital cells
      {"Relaci\u00F3n de proveedores\n1\tHOSPITAL ZORBLAT\tB12345678\t100,00\n", kTodos, {}},    // an institution word
      {"LISTADO DE PROVEEDORES\n12345678\nAcme Hosteler\u00EDa\n1,234.50\n", kTodos, {"Acme Hosteler\u00EDa"}},
      {"LISTADO DE PROVEEDORES\n12345678\nAcme Hosteler\u00EDa\n1.234,50\n", kTodos, {}},  // decimals after a comma
      {"LISTADO DE PROVEEDORES\nAcme Hosteler\u00EDa\n1,234.50\n", kTodos, {}},            // a first row
      {"LISTADO DE PROVEEDORES\n12345678\nUno Dos Tres Cuatro Cinco Seis Siete Ocho Nueve\n1,234.50\n", kTodos, {}},
      // Headings of ASCII lines, read eight bytes at a time: the longest entry, spaces around
      // and between its words, one letter more, and a line no entry opens like.
      {"relacion de adjudicatarios\n1\tZORBLAT FERROX\tB12345678\t100,00\n", kTodos, {"ZORBLAT FERROX"}},
      {"   Listado    de     proveedores   \n1\tZORBLAT FERROX\tB12345678\t100,00\n", kTodos, {"ZORBLAT FERROX"}},
      {"relacion de adjudicatariosx\n1\tZORBLAT FERROX\tB12345678\t100,00\n", kTodos, {}},
      {"Ventas del mes pasado\n1\tZORBLAT FERROX\tB12345678\t100,00\n", kTodos, {}},
      // A line is passed on its first two letters only where both are ASCII: one that opens
      // with a space or a letter past ASCII is read whole, and may fold to a heading.
      {"\u00A0Listado de proveedores\n1\tZORBLAT FERROX\tB12345678\t100,00\n", kTodos, {"ZORBLAT FERROX"}},
      {"\u00C7lientes\n1\tZORBLAT FERROX\tB12345678\t100,00\n", kTodos, {"ZORBLAT FERROX"}},
      {"Vlistado de proveedores\n1\tZORBLAT FERROX\tB12345678\t100,00\n", kTodos, {}},
  };
  for (const Caso& c : casos) EXPECT_EQ(tras_el_paso(c.texto, c.idiomas, empresas_de_listado), c.nombres) << c.texto;
}

TEST(EmpresasDeListado, SoloConElEspanol) {
  const std::string_view texto = "Relaci\u00F3n de proveedores\n1\tZORBLAT FERROX\tB12345678\t100,00\n";
  for (const uint32_t idiomas : {kIdiomaEspanol, kIdiomaIngles}) {
    std::vector<Tramo> tramos;
    detectar_organizaciones(texto, idiomas, tramos);
    EXPECT_EQ(prueba::textos_desde(texto, tramos), idiomas == kIdiomaEspanol ? Nombres{"ZORBLAT FERROX"} : Nombres{});
  }
}

}  // namespace
}  // namespace motor
