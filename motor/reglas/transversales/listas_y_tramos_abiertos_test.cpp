/*
 * Tries the three closing steps one at a time on short texts. Each case fills the spans,
 * candidates and marked ranges of a Pasada by hand, as byte offsets into its text, calls a single
 * step and reads the result back from p.tramos. No earlier stage runs, so a step sees only what
 * the case put there. Offsets count bytes, so an accented letter takes two.
 */
#include "motor/reglas/transversales/listas_y_tramos_abiertos.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/tramos_de_prueba.h"

namespace motor {
namespace {

// Gives "[text]category " for each span in list order, with a space after the last, so the
// expected strings check order as well as content.
std::string describir(std::string_view texto, const std::vector<Tramo>& tramos) {
  return prueba::tramos_descritos(texto, tramos);
}

// `p` is built from `texto` and `perfil`, and members are initialised in the order they are
// declared, so both must stay above it.
struct Pasada {
  Perfil perfil = perfil_por_defecto();
  std::string texto;
  PasadaDeLasReglas p;
  explicit Pasada(std::string t)
      : texto(std::move(t)), p(texto, 0x3FF, perfil, *perfil.catalogo, false, {}, false, apagadas_de_serie()) {}
};

TEST(ListasDeNombres, NamesOfAMarkedRangeUpToTheFirstSpanOrARepeat) {
  struct Caso {
    std::string_view texto, tramos;
  };
  constexpr Caso kCasos[] = {
      {"Asistentes: Ana Gil; Luis Pons, Marta Ruiz", "[Ana Gil]236 [Luis Pons]236 [Marta Ruiz]236 "},
      {"Asistentes: Ana Gil, Luis Pons, Ana Gil, Marta Ruiz", "[Ana Gil]236 [Luis Pons]236 "},
  };
  for (const Caso& c : kCasos) {
    Pasada x{std::string(c.texto)};
    // The range starts at 12, the byte length of "Asistentes: ", and runs to the end of the text.
    x.p.rangos.de_listas_de_nombres.push_back({12, c.texto.size()});
    listas_de_nombres(x.p);
    EXPECT_EQ(describir(x.texto, x.p.tramos), c.tramos) << c.texto;
  }
  // A span after the start ends the list; a range starting inside a span gives nothing.
  Pasada corta{"Asistentes: Ana Gil, Luis Pons, Marta Ruiz"};
  // 21-30 is "Luis Pons", so reading stops at 21, and "Marta Ruiz" is not reached although the
  // range goes on to 42.
  corta.p.tramos.push_back({21, 30, categoria::kOrganizacion, 1, 0});
  corta.p.rangos.de_listas_de_nombres.push_back({12, 42});
  listas_de_nombres(corta.p);
  // "Ana Gil" stands earlier in the text but comes second, because new spans are appended without
  // sorting.
  EXPECT_EQ(describir(corta.texto, corta.p.tramos), "[Luis Pons]237 [Ana Gil]236 ");
  Pasada dentro{"Asistentes: Ana Gil, Luis Pons, Marta Ruiz"};
  // This span ends at 19, past the range's start at 12, so the whole range is passed over.
  dentro.p.tramos.push_back({0, 19, categoria::kOrganizacion, 1, 0});
  dentro.p.rangos.de_listas_de_nombres.push_back({12, 42});
  listas_de_nombres(dentro.p);
  EXPECT_EQ(dentro.p.tramos.size(), 1u);
}

TEST(TramosAbiertos, TheNameStageListsAndTheShapeSettleOpenSpans) {
  // In both lists: organisation first.
  Pasada ambos{"Cliente: Talleres Pérez"};
  ambos.p.tramos.push_back({9, 24, categoria::kPendiente, 1, 0});
  ambos.p.rangos.de_organizacion_exactos.push_back({9, 24});
  ambos.p.rangos.de_direccion_posible.push_back({9, 24});
  reclasificar_tramos_abiertos(ambos.p);
  EXPECT_EQ(ambos.p.tramos[0].categoria, categoria::kOrganizacion);

  // A person named after a place's or an institution's word is opened again.
  Pasada hospital{"Ingresado en el Hospital Ramón Cajal"};
  // 25-37 is "Ramón Cajal" alone; the word that opens it again, "Hospital", stands just before the
  // span.
  hospital.p.tramos.push_back({25, 37, categoria::kPersona, 1, 0});
  reclasificar_tramos_abiertos(hospital.p);
  EXPECT_EQ(hospital.p.tramos[0].categoria, categoria::kPendiente);

  struct Caso {
    std::string_view valor;
    uint8_t categoria;
  };
  constexpr Caso kCasos[] = {
      {"22 Baker Street, London", categoria::kDireccion},
      {"12B Rue Haute, Bruxelles", categoria::kDireccion},
      {"123456 Baker Street, London", categoria::kPendiente},  // a six-digit house number
      {"22 Baker Street London", categoria::kPendiente},       // no comma
  };
  for (const Caso& c : kCasos) {
    Pasada x{"Domicilio: " + std::string(c.valor)};
    x.p.tramos.push_back({11, x.texto.size(), categoria::kPendiente, 1, 0});
    // The shape is tested only for spans noted as possible addresses; without this entry every
    // case would stay open.
    x.p.rangos.de_direccion_posible.push_back({11, x.texto.size()});
    reclasificar_tramos_abiertos(x.p);
    EXPECT_EQ(x.p.tramos[0].categoria, c.categoria) << c.valor;
  }
}

TEST(TramosAbiertos, AnOpenSpanMadeOfAnAddressAndANumberIsSplit) {
  const std::string texto = "Contacto: ana@ejemplo.es 612 345 678 (m\xC3\xB3vil)";
  Pasada x{texto};
  x.p.tramos.push_back({10, texto.size(), categoria::kPendiente, 1, 0});
  // The rest of the span, 36-45, is " (móvil)", accepted as a label because a telephone is among
  // the items.
  x.p.candidatos = {{10, 24, categoria::kCorreo, 2, 0}, {25, 36, categoria::kTelefono, 1, 0}};
  correos_y_telefonos_en_tramos_abiertos(x.p);
  EXPECT_EQ(describir(texto, x.p.tramos), "[ana@ejemplo.es]239 [612 345 678]240 ");
  // The telephone carries the open span's confidence, which here equals its candidate's.
  EXPECT_EQ(x.p.tramos[1].confianza, 1);

  // Without the number, or with another plain word, it stays whole.
  Pasada sin{texto};
  sin.p.tramos.push_back({10, texto.size(), categoria::kPendiente, 1, 0});
  // With the e-mail alone, "612" is left over as a word with digits, so the split is refused.
  sin.p.candidatos = {{10, 24, categoria::kCorreo, 2, 0}};
  correos_y_telefonos_en_tramos_abiertos(sin.p);
  EXPECT_EQ(sin.p.tramos.size(), 1u);

  // An address cut by a line end after its domain name is joined; by two spaces it is not.
  const std::string cortada = "Escriba: ana.gil@ejemplo\n.es";
  Pasada c{cortada};
  // There are no candidates here: the address comes from joining 9-24 and 25-28 across the line
  // feed at 24.
  c.p.tramos.push_back({9, cortada.size(), categoria::kPendiente, 1, 0});
  correos_y_telefonos_en_tramos_abiertos(c.p);
  EXPECT_EQ(describir(cortada, c.p.tramos), "[ana.gil@ejemplo\n.es]239 ");
  const std::string dos = "Escriba: ana.gil@ejemplo  .es";
  Pasada d{dos};
  d.p.tramos.push_back({9, dos.size(), categoria::kPendiente, 1, 0});
  correos_y_telefonos_en_tramos_abiertos(d.p);
  // The gap of two spaces is not an accepted break, so no item is found and the span is copied as
  // it was.
  EXPECT_EQ(d.p.tramos[0].categoria, categoria::kPendiente);
}

}  // namespace
}  // namespace motor
