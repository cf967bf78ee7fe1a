#include "motor/reglas/personas/pasada_de_personas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/memorias_de_la_llamada.h"

namespace motor {
namespace {

std::vector<uint64_t> saltos(std::string_view t) {
  std::vector<uint64_t> s;
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] == '\n') s.push_back(i);
  return s;
}

// The span of the first occurrence of `parte` in `texto`.
Tramo tramo(std::string_view texto, std::string_view parte, uint8_t categoria) {
  const size_t p = texto.find(parte);
  return {p, p + parte.size(), categoria, 1, 0};
}

std::string describir(std::string_view texto, const std::vector<Tramo>& ts) {
  std::ostringstream s;
  for (const Tramo& t : ts) s << int{t.categoria} << "'" << texto.substr(t.inicio, t.fin - t.inicio) << "' ";
  return s.str();
}

class Revision : public ::testing::Test {
 protected:
  CatalogoDeReglas catalogo;
  MemoriasDeLaLlamada memorias;
  void SetUp() override { catalogo_de_reglas(catalogo); }

  // The spans that stay once the review's ranges are removed, as the name stage removes them.
  std::vector<Tramo> revisar(std::string_view texto, std::vector<Tramo> tramos) {
    const std::vector<uint64_t> s = saltos(texto);
    const ContextoDeRevision contexto{texto, s, catalogo, &memorias};
    RevisionDePersonas revision{contexto, tramos};
    std::vector<RangoDeBytes> quitar;
    while (const std::optional<RangoDeBytes> r = revisar_personas_halladas(revision)) quitar.push_back(*r);
    std::erase_if(tramos, [&](const Tramo& t) {
      return std::any_of(quitar.begin(), quitar.end(), [&](const RangoDeBytes& r) { return r.inicio == t.inicio && r.fin == t.fin; });
    });
    return tramos;
  }
};

TEST_F(Revision, QuitaLasPalabrasCorrientesYDejaLosNombres) {
  const std::string_view texto =
      "Estimado Cliente, Ana López y Recursos Humanos.\n"
      "Nombre: Departamento Ventas\n"
      "Cliente 2 y Ventas 2024, Ana  Banco, Ventas  --, Recursos Humanos";
  const std::vector<Tramo> antes = {
      tramo(texto, "Estimado Cliente", categoria::kPersona),  // a leading word of the list
      tramo(texto, "Ana López", categoria::kPersona),
      tramo(texto, "Recursos Humanos", categoria::kPendiente),  // generic words only
      tramo(texto, "Departamento Ventas", categoria::kPendiente),  // after a label
      tramo(texto, "Departamento Ventas", categoria::kPersona),  // a person span of listed words only
      tramo(texto, "Cliente 2", categoria::kPersona),            // the number is skipped by the word list
      tramo(texto, "Ventas 2024", categoria::kPendiente),        // a digit keeps it
      tramo(texto, "Ana  Banco", categoria::kPersona),           // "Ana" is a piece of its own, unexplained
      tramo(texto, "Ventas  --", categoria::kPendiente),         // a piece without letters is unexplained
      tramo(texto, "Recursos Humanos", categoria::kOrganizacion),  // other codes are passed over
  };
  EXPECT_EQ(describir(texto, antes),
            "236'Estimado Cliente' 236'Ana López' 234'Recursos Humanos' 234'Departamento Ventas' "
            "236'Departamento Ventas' 236'Cliente 2' 234'Ventas 2024' 236'Ana  Banco' 234'Ventas  --' "
            "237'Recursos Humanos' ");
  EXPECT_EQ(describir(texto, revisar(texto, antes)),
            "236'Ana López' 234'Ventas 2024' 236'Ana  Banco' 234'Ventas  --' ");
}

// The leading-word test comes before the common review: a digit or a label does not save the span.
TEST_F(Revision, LaPrimeraPalabraVetadaPesaMasQueLaEtiqueta) {
  const std::string_view texto = "Nombre: Estimado Ana 3";
  EXPECT_EQ(describir(texto, revisar(texto, {tramo(texto, "Estimado Ana 3", categoria::kPersona)})), "");
  EXPECT_EQ(describir(texto, revisar(texto, {tramo(texto, "Estimado Ana 3", categoria::kPendiente)})),
            "234'Estimado Ana 3' ");
}

TEST_F(Revision, LaColaClasificadaMasLarga) {
  // "<" and ">" separate words, so the tail "Madrid" is tried alone.
  EXPECT_EQ(categoria_de_la_cola("x<b>Madrid", catalogo, &memorias).clase, 255);
  const ColaClasificada entera = categoria_de_la_cola("Paciente", catalogo, &memorias);
  EXPECT_EQ(entera.clase, 4);
  EXPECT_EQ(entera.desplazamiento, 0u);
  // Of seven words only the tails from the third word on are tried; the label at the end wins.
  const std::string_view siete = "uno dos tres cuatro cinco seis Paciente";
  const ColaClasificada cola = categoria_de_la_cola(siete, catalogo, &memorias);
  EXPECT_EQ(cola.clase, 4);
  EXPECT_EQ(cola.desplazamiento, siete.find("Paciente"));
}

}  // namespace
}  // namespace motor
