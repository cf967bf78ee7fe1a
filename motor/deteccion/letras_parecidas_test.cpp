#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "motor/comun/hash.h"
#include "motor/deteccion/escaneo_de_identificadores.h"
#include "motor/nucleo/categorias.h"
#include "motor/texto/tabla_de_terminos.h"
#include "motor/nucleo/perfil.h"

namespace motor {
namespace {

std::string reparado(std::string_view texto) {
  return aplicar_reescrituras(texto, reparaciones_de_letras_parecidas(texto)).texto;
}

TEST(LetrasParecidas, CasosDeTokens) {
  struct Caso {
    const char* entrada;
    const char* leido;
  };
  const Caso casos[] = {
      {"\xD0\x95" "5\xD0\x9E" "1234", "E501234"},  // Cyrillic Е and О: E, then 0 after a digit
      {"BO1X", "B01X"},                             // four characters, one digit: numeric
      {"Oslo1", "Oslo1"},                            // one digit in five: a word
      {"O12345", "O12345"},                          // the first character never becomes a digit
      {"AB1I2", "AB112"},                            // I between digits
      {"12l4", "1214"},
      {"ΑΒΓΔ", "ΑΒΓΔ"},                              // wholly Greek: left alone
      {"Москва", "Москва"},                          // wholly Cyrillic: left alone
      {"\xD0\xA0" "AS\xD0\xA1" "AL", "PASCAL"},      // Cyrillic Р and С in a Latin word
      {"ES91 \xCE\x9F" "1O0", "ES91 O100"},          // Greek Ο first stays a letter; O before 0 after 1
      {"Ζ9-\xCE\xBF" "7", "Z9-07"},                  // Greek small omicron between digits
      {"ABCD", "ABCD"},
      {"", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(reparado(c.entrada), c.leido) << c.entrada;
}

TEST(LetrasParecidas, CadaReparacionSustituyeLosBytesDeSuCaracter) {
  const std::vector<Reescritura> r = reparaciones_de_letras_parecidas("x \xD0\x95" "5\xD0\x9E" "1");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].inicio, 2u);
  EXPECT_EQ(r[0].largo, 2u);
  EXPECT_EQ(r[0].sustituto, "E");
  EXPECT_EQ(r[1].inicio, 5u);
  EXPECT_EQ(r[1].sustituto, "0");
}

TEST(BuscarConLetrasParecidas, AnadeLoQueSoloHallaElTextoReparadoUnaVez) {
  Perfil p = perfil_por_defecto();
  p.terminos = std::make_shared<ContextoDeTerminos>(nuevo_contexto_de_terminos(ClavesDeHash{3, 4}));
  preparar_termino(*p.terminos, "E501234");
  preparar_termino(*p.terminos, "Lote");
  const std::string texto = "Lote \xD0\x95" "5\xD0\x9E" "1234.";  // Cyrillic Е and О
  const AciertosDelEscaneo primero = escanear_identificadores(p, texto, {}, true);
  ASSERT_EQ(primero.tramos.size(), 1u);  // only "Lote": the code is not read yet
  const AciertosDelEscaneo a = buscar_con_letras_parecidas(p, texto, {}, primero);
  ASSERT_EQ(a.tramos.size(), 2u);  // "Lote", found by both runs, once
  EXPECT_EQ(a.tramos[0].inicio, 0u);
  EXPECT_EQ(a.tramos[0].fin, 4u);
  EXPECT_EQ(a.tramos[1].inicio, 5u);
  EXPECT_EQ(a.tramos[1].fin, texto.size() - 1);  // the code's bytes in the given text
  EXPECT_EQ(a.tramos[1].categoria, categoria::kTermino);
}

TEST(BuscarConLetrasParecidas, SinNadaQueRepararDevuelveElPrimerResultado) {
  const Perfil p = perfil_por_defecto();
  AciertosDelEscaneo primero;
  primero.tramos.push_back({0, 3, categoria::kIdentificador, 1, 0});
  primero.rangos_de_nombres_revisados.push_back({0, 3});
  const AciertosDelEscaneo a = buscar_con_letras_parecidas(p, "abc ΑΒΓ", {}, primero);
  ASSERT_EQ(a.tramos.size(), 1u);
  EXPECT_EQ(a.rangos_de_nombres_revisados.size(), 1u);
}

}  // namespace
}  // namespace motor
