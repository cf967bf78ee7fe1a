#include "motor/reglas/idiomas/reconocedores_por_ficha.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

struct Caso {
  std::string texto, esperado;
};

// Each recogniser run at every token, as the passes run it: the spans as
// "category:confidence:text", "|" between them.
template <typename Reconocedor>
std::string en_cada_ficha(const std::string& texto, Reconocedor reconocer) {
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  for (size_t k = 0; k < fichas.size(); ++k) reconocer(texto, fichas, k, tramos);
  std::string r;
  for (const Tramo& t : tramos) {
    if (!r.empty()) r += "|";
    r += std::to_string(t.categoria) + ":" + std::to_string(t.confianza) + ":" +
         texto.substr(t.inicio, t.fin - t.inicio);
  }
  return r;
}

TEST(ReconocerEmpresaPorFormaJuridica, NombreCerradoPorUnaSigla) {
  const Caso casos[] = {
      {"Contrato con Construcciones P\xC3\xA9rez, S.L. en Madrid", "237:1:Construcciones P\xC3\xA9rez, S.L."},
      {"We paid Textil Norte S.A. de C.V. last week", "237:1:Textil Norte S.A. de C.V."},
      {"Firmado por HIERROS DEL NORTE SL ayer", "237:1:HIERROS DEL NORTE SL"},
      {"Enviado por Transportes Lima Ltda. ontem", "237:1:Transportes Lima Ltda."},
      {"Calle Mayor 12 Talleres Ruiz S.L.", "237:1:Talleres Ruiz S.L."},
      {"Servicios Ruiz SA", ""},       // a bare SA is no form without its full stop
      {"servicios ruiz, S.L.", ""},     // no capitalised name before it
      {"Talleres Ruiz\tS.L.", ""},      // a tab is no separator
      {"S.L. al principio", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(en_cada_ficha(c.texto, reconocer_empresa_por_forma_juridica), c.esperado) << c.texto;
}

TEST(ReconocerNombresEnMayusculas, DosACuatroPalabrasDeLasTablasDeNombres) {
  const Caso casos[] = {
      {"Solicitante: JUAN P\xC3\x89REZ GARC\xC3\x8D" "A, con DNI", "236:1:JUAN P\xC3\x89REZ GARC\xC3\x8D" "A"},
      {"Signed: JOHN SMITH", "236:1:JOHN SMITH"},
      {"MARIA DA SILVA SANTOS", ""},               // DA is no word of the name tables
      {"Para ANA L\xC3\x93PEZ\nRUIZ y otros", "236:1:ANA L\xC3\x93PEZ"},  // the run stops at the line's end
      {"JUAN", ""},                                 // one word
      {"IMPORTANT NOTICE TO JOHN SMITH", ""},      // the run does not start at a given name
      {"JOHN PAUL GEORGE RINGO STARR", ""},        // five capitals: a heading
      {"Cliente: JUAN P\xC3\x89REZ S.L.", ""},     // a company
      {"CONTRATO DE ARRENDAMIENTO", ""},
      {"Juan P\xC3\xA9rez", ""},                    // not in capitals
  };
  for (const Caso& c : casos) EXPECT_EQ(en_cada_ficha(c.texto, reconocer_nombres_en_mayusculas), c.esperado) << c.texto;
}

// The skip test of the walks that read each word's facts once: it must say yes to every word
// that may open a run, as the recogniser's own test does.
TEST(AbreNombreEnMayusculas, NombreDePilaQueNoEsPalabraComun) {
  struct CasoDePalabra {
    std::string palabra;
    bool abre;
  };
  const CasoDePalabra casos[] = {
      {"JOHN", true},       {"JUAN", true}, {"ANA", true}, {"IMPORTANT", false},
      {"CONTRATO", false},  {"DA", false},  {"", false},
  };
  for (const CasoDePalabra& c : casos) EXPECT_EQ(abre_nombre_en_mayusculas(c.palabra), c.abre) << c.palabra;
}

}  // namespace
}  // namespace motor
