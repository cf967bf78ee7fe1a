/*
 * Checks the user's own terms from the search to the covered output. The first tests ask the term
 * search alone; the next lay hand-made terms over hand-made spans, and one of them sets that
 * laying against a plain rule over random lists. Later tests run the whole recognition, where
 * switched-off categories and brackets also count. The last ones load a vocabulary and mask a text
 * through the entry points.
 */
#include "motor/deteccion/reconocimiento_de_identificadores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "motor/comun/hash.h"
#include "motor/deteccion/escaneo_de_identificadores.h"
#include "motor/deteccion/orquestador.h"
#include "motor/texto/tabla_de_terminos.h"
#include "motor/interfaz/conversacion.h"
#include "motor/interfaz/motor.h"
#include "motor/nucleo/perfil.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

using prueba::bytes;

// The table is built anew on each call, so the terms of one test never meet those of another; the
// fixed hash keys are the same in every run.
Perfil perfil_con_terminos(std::initializer_list<const char*> terminos) {
  Perfil p = perfil_por_defecto();
  p.terminos = std::make_shared<ContextoDeTerminos>(nuevo_contexto_de_terminos(ClavesDeHash{7, 9}));
  for (const char* t : terminos) preparar_termino(*p.terminos, t);
  return p;
}

// Offsets count bytes, so a span over "ñandú" is two longer than its letters.
std::string_view trozo(std::string_view texto, const Tramo& t) { return texto.substr(t.inicio, t.fin - t.inicio); }

TEST(BuscarTerminosPropios, CadaTerminoDondeEmpiezaUnaPalabra) {
  const Perfil p = perfil_con_terminos({"ACME Corp", "Proyecto Ñandú", "corp"});
  const std::string texto = "La acme corp. y la CORP del proyecto ñandú; corpus no.";
  const std::vector<Tramo> t = buscar_terminos_propios(*p.terminos, texto);
  ASSERT_EQ(t.size(), 3u);  // never part of a word: not in "corpus"
  EXPECT_EQ(trozo(texto, t[0]), "acme corp");  // the longest term there, not "corp" after it
  EXPECT_EQ(trozo(texto, t[1]), "CORP");
  EXPECT_EQ(trozo(texto, t[2]), "proyecto ñandú");
  for (const Tramo& x : t) {
    EXPECT_EQ(x.categoria, categoria::kTermino);
    EXPECT_EQ(x.confianza, 2);
    EXPECT_EQ(x.marca, 0);
  }
}

// A term of two characters only is easily met by chance, so it is reported less surely.
TEST(BuscarTerminosPropios, UnTerminoCortoDaMenosConfianza) {
  struct Caso {
    const char* termino;
    std::string texto;
    std::string hallado;
    uint8_t confianza;
  };
  // Length is counted in characters, not bytes: "ñu" takes three bytes in UTF-8 and is still
  // short, at confidence 1. "ABC" is one character past the limit and gets 2.
  const Caso casos[] = {
      {"AB", "Lo firma AB hoy", "AB", 1},
      {"ñu", "un Ñu suelto", "Ñu", 1},
      {"ACME Corp", "Lo firma ACME Corp hoy", "ACME Corp", 2},
      {"A B", "Lo firma A B hoy", "A B", 2},  // two words of one character: not short
      {"ABC", "Lo firma ABC hoy", "ABC", 2},
  };
  for (const Caso& c : casos) {
    const Perfil p = perfil_con_terminos({c.termino});
    const std::vector<Tramo> t = buscar_terminos_propios(*p.terminos, c.texto);
    ASSERT_EQ(t.size(), 1u) << c.termino;
    EXPECT_EQ(trozo(c.texto, t[0]), c.hallado) << c.termino;
    EXPECT_EQ(t[0].confianza, c.confianza) << c.termino;
  }
}

TEST(BuscarTerminosPropios, UnaTablaVaciaNoHallaNada) {
  const Perfil p = perfil_con_terminos({});
  EXPECT_TRUE(buscar_terminos_propios(*p.terminos, "ACME Corp").empty());
}

// The default profile suggests or cleans a person, cleans a checked identifier at
// confidence 2, and only warns about an address below its threshold.
TEST(ColocarTerminosPropios, CasosFrenteALosTramosDeLasReglas) {
  const Perfil p = perfil_por_defecto();
  // The cases below rest on these actions of the default profile: a person at 1 and a checked
  // identifier at 2 take part in the laying, an address at 0 does not. If the profile changes, the
  // test stops here.
  ASSERT_EQ(accion_de_categoria(p, categoria::kDireccion, 0), AccionDeCategoria::Avisar);
  ASSERT_EQ(accion_de_categoria(p, categoria::kPersona, 1), AccionDeCategoria::Sugerir);
  ASSERT_EQ(accion_de_categoria(p, categoria::kDni, 2), AccionDeCategoria::Limpiar);
  const Tramo termino{10, 20, categoria::kTermino, 2, 0};
  struct Caso {
    const char* que;
    std::vector<Tramo> reglas;
    std::vector<Tramo> despues;
  };
  // The term is [10, 20) throughout. A span [4, 12) reaches out on the left only, so it grows to
  // [4, 20) and no term is added; with [18, 30) there too, both stay as they were and a term span
  // [4, 30) joins them. Ranges are half open, so a span ending at 10 or starting at 20 does not
  // touch the term.
  const std::vector<Caso> casos = {
      {"none qualifies", {}, {termino}},
      {"strictly inside a suggested span", {{5, 25, categoria::kPersona, 1, 0}}, {{5, 25, categoria::kPersona, 1, 0}}},
      {"sharing the start, inside", {{10, 25, categoria::kPersona, 1, 0}}, {{10, 25, categoria::kPersona, 1, 0}}},
      {"equal to a span", {{10, 20, categoria::kPersona, 1, 0}}, {{10, 20, categoria::kPersona, 1, 0}, termino}},
      {"spans inside the term", {{11, 13, categoria::kDni, 2, 0}, {14, 20, categoria::kPersona, 1, 0}},
       {{11, 13, categoria::kDni, 2, 0}, {14, 20, categoria::kPersona, 1, 0}, termino}},
      {"over the end of one span", {{4, 12, categoria::kPersona, 1, 0}}, {{4, 20, categoria::kPersona, 1, 0}}},
      {"over two that reach outside", {{4, 12, categoria::kPersona, 1, 0}, {18, 30, categoria::kDni, 2, 0}},
       {{4, 12, categoria::kPersona, 1, 0}, {18, 30, categoria::kDni, 2, 0}, {4, 30, categoria::kTermino, 2, 0}}},
      {"over a warned span only", {{5, 25, categoria::kDireccion, 0, 0}}, {{5, 25, categoria::kDireccion, 0, 0}, termino}},
      {"beside, not over", {{0, 10, categoria::kPersona, 1, 0}, {20, 22, categoria::kPersona, 1, 0}},
       {{0, 10, categoria::kPersona, 1, 0}, {20, 22, categoria::kPersona, 1, 0}, termino}},
      {"another term's span does not count", {{5, 25, categoria::kTermino, 2, 0}}, {{5, 25, categoria::kTermino, 2, 0}, termino}},
  };
  const auto igual = [](const Tramo& a, const Tramo& b) {
    return a.inicio == b.inicio && a.fin == b.fin && a.categoria == b.categoria && a.confianza == b.confianza &&
           a.marca == b.marca;
  };
  for (const Caso& c : casos) {
    std::vector<Tramo> tramos = c.reglas;
    // One term alone is in order, so these cases go through the index by start.
    colocar_terminos_propios(p, tramos, std::vector<Tramo>{termino});
    ASSERT_EQ(tramos.size(), c.despues.size()) << c.que;
    for (size_t i = 0; i < tramos.size(); ++i) EXPECT_TRUE(igual(tramos[i], c.despues[i])) << c.que << " #" << i;
  }
}

TEST(ColocarTerminosPropios, UnTramoEnsanchadoCuentaParaElTerminoSiguiente) {
  const Perfil p = perfil_por_defecto();
  std::vector<Tramo> tramos = {{4, 12, categoria::kPersona, 1, 0}};
  // The second term starts at 15, before the first ends at 20, so the terms are not in order and
  // every span taking part is looked at as it now stands. The index would still hold the end 12
  // and, asked from 15, would miss the widened span.
  colocar_terminos_propios(p, tramos, std::vector<Tramo>{{10, 20, categoria::kTermino, 2, 0}, {15, 18, categoria::kTermino, 2, 0}});
  ASSERT_EQ(tramos.size(), 1u);  // widened to [4, 20), it now holds the second term strictly
  EXPECT_EQ(tramos[0].fin, 20u);
}

// Many terms over many spans give what laying each term by the plain rule, looking at
// every span, gives: in text order as the search finds them, and in any other order.
TEST(ColocarTerminosPropios, MuchosTerminosComoUnoTrasOtroPorLaRegla) {
  const Perfil p = perfil_por_defecto();
  const auto cuenta = [&](const Tramo& t) {
    // Masking with 6 leaves 2 for suggest (2) and clean (3), but 0 for observe and warn and 4 for
    // block.
    return t.categoria != categoria::kTermino && (static_cast<uint8_t>(accion_de_categoria(p, t.categoria, t.confianza)) & 6) == 2;
  };
  // The rule, term by term, over the whole list as it stands.
  const auto por_la_regla = [&](std::vector<Tramo> tramos, const std::vector<Tramo>& terminos) {
    for (const Tramo& term : terminos) {
      std::vector<size_t> salen;
      bool dentro = false, alguno = false;
      for (size_t k = 0; k < tramos.size(); ++k) {
        const Tramo& t = tramos[k];
        if (!cuenta(t) || !(t.inicio < term.fin && term.inicio < t.fin)) continue;
        alguno = true;
        dentro = dentro || (t.inicio <= term.inicio && t.fin >= term.fin && !(t.inicio == term.inicio && t.fin == term.fin));
        if (t.inicio < term.inicio || t.fin > term.fin) salen.push_back(k);
      }
      // One span strictly around the term is enough to drop it, even if another crosses its edge;
      // that other one is then not widened.
      if (dentro) continue;
      if (!alguno || salen.empty()) {
        tramos.push_back(term);
      } else if (salen.size() == 1) {
        tramos[salen[0]].inicio = std::min(tramos[salen[0]].inicio, term.inicio);
        tramos[salen[0]].fin = std::max(tramos[salen[0]].fin, term.fin);
      } else {
        // The joined span keeps the term's category and confidence, and the spans it covers stay
        // in the list.
        Tramo junto = term;
        for (const size_t k : salen) {
          junto.inicio = std::min(junto.inicio, tramos[k].inicio);
          junto.fin = std::max(junto.fin, tramos[k].fin);
        }
        tramos.push_back(junto);
      }
    }
    return tramos;
  };
  const auto igual = [](const Tramo& a, const Tramo& b) {
    return a.inicio == b.inicio && a.fin == b.fin && a.categoria == b.categoria && a.confianza == b.confianza;
  };
  const std::pair<uint8_t, uint8_t> categorias[] = {
      {categoria::kPersona, 1}, {categoria::kDni, 2}, {categoria::kDireccion, 0}, {categoria::kTermino, 2}};  // suggest, clean, warn, term
  // With a fixed seed a failing round can be met again by its number in the same build.
  std::mt19937_64 azar(20261217);
  // The rounds take turns, 100 of each: terms in text order, terms at random places, and ordered
  // terms shuffled. The first kind goes by the index; the others, once out of order, look at every
  // span that takes part.
  for (int ronda = 0; ronda < 300; ++ronda) {
    std::vector<Tramo> reglas;
    const size_t cuantas = azar() % 12;
    for (size_t n = 0; n < cuantas; ++n) {
      // Spans 0, 4 and 8 may be up to 60 bytes long, the rest up to 8. A long span that starts
      // early can still reach a late term past many short ones, which is what the index keeps its
      // largest ends for.
      const uint64_t inicio = azar() % 100, largo = 1 + azar() % (n % 4 == 0 ? 60 : 8);
      const auto [cat, conf] = categorias[azar() % std::size(categorias)];
      reglas.push_back({inicio, inicio + largo, cat, conf, 0});
    }
    std::vector<Tramo> terminos;
    // Terms are 1 to 9 bytes long with 1 to 10 bytes between them: after [3, 8) the next starts at
    // 9 to 18. Moving pos to the end of each term keeps them from overlapping.
    for (uint64_t pos = azar() % 6; pos < 110; pos += 1 + azar() % 10) {
      const uint64_t fin = pos + 1 + azar() % 9;
      terminos.push_back({pos, fin, categoria::kTermino, static_cast<uint8_t>(1 + azar() % 2), 0});
      pos = fin;
    }
    if (ronda % 3 == 1) {  // terms over one another, as no search gives them
      for (Tramo& t : terminos) {
        t.inicio = azar() % 100;
        t.fin = t.inicio + 1 + azar() % 30;
      }
    }
    if (ronda % 3 == 2) std::shuffle(terminos.begin(), terminos.end(), azar);
    const std::vector<Tramo> esperado = por_la_regla(reglas, terminos);
    std::vector<Tramo> tramos = reglas;
    colocar_terminos_propios(p, tramos, terminos);
    ASSERT_EQ(tramos.size(), esperado.size()) << "ronda " << ronda;
    for (size_t k = 0; k < tramos.size(); ++k) ASSERT_TRUE(igual(tramos[k], esperado[k])) << "ronda " << ronda << " #" << k;
  }
}

TEST(ReconocerYFiltrarIdentificadores, LasApagadasDelContextoLleganAlCierre) {
  // The account number stays while its category is on and goes when the context switches
  // it off: the run takes the context's set, not one an earlier call left behind.
  const std::string texto = "Cuenta ES91 2100 0418 4502 0005 1332 hoy";
  // The word and space before the number take 7 bytes; its 24 characters and 5 spaces take 29
  // more, hence [7, 36).
  const auto hay_iban = [&](const Perfil& p) {
    for (const Tramo& t : reconocer_y_filtrar_identificadores(p, texto, {}, false).tramos)
      if (t.categoria == categoria::kIban && t.inicio == 7 && t.fin == 36) return true;
    return false;
  };
  Perfil p = perfil_por_defecto();
  EXPECT_TRUE(hay_iban(p));
  p.apagadas.poner(categoria::kIban);
  EXPECT_FALSE(hay_iban(p));
  // The set goes from empty to one category and back, so the third run fails if anything of the
  // second is kept.
  p.apagadas.vaciar();
  EXPECT_TRUE(hay_iban(p));
}

TEST(ReconocerYFiltrarIdentificadores, SinTerminoNiConElTerminoApagadoNoHayTramo) {
  const std::string texto = "Escribe a ACME Corp hoy";
  // The name stays an organisation by its legal form; only the term span goes.
  auto sin_termino = [](const ResultadoDeLasReglas& r) {
    return std::none_of(r.tramos.begin(), r.tramos.end(), [](const Tramo& t) { return t.categoria == categoria::kTermino; });
  };
  EXPECT_TRUE(sin_termino(reconocer_y_filtrar_identificadores(perfil_con_terminos({}), texto, {}, false)));
  Perfil apagado = perfil_con_terminos({"ACME Corp"});
  apagado.apagadas.poner(categoria::kTermino);
  EXPECT_TRUE(sin_termino(reconocer_y_filtrar_identificadores(apagado, texto, {}, false)));
  Perfil sin_tabla = perfil_por_defecto();
  sin_tabla.terminos.reset();
  EXPECT_TRUE(sin_termino(reconocer_y_filtrar_identificadores(sin_tabla, texto, {}, false)));

  const ResultadoDeLasReglas r = reconocer_y_filtrar_identificadores(perfil_con_terminos({"ACME Corp"}), texto, {}, false);
  ASSERT_EQ(r.tramos.size(), 1u);
  EXPECT_EQ(trozo(texto, r.tramos[0]), "ACME Corp");
}

TEST(ReconocerYFiltrarIdentificadores, UnTramoDentroDeUnMarcadorCae) {
  const Perfil p = perfil_con_terminos({"persona"});
  // The term is found twice, at [6, 13) within the brackets and at [17, 24). Brackets are looked
  // at after the terms are laid, so the first is dropped even though it is the user's own term.
  const std::string texto = "Hola [persona] y persona";
  const ResultadoDeLasReglas r = reconocer_y_filtrar_identificadores(p, texto, {}, false);
  ASSERT_EQ(r.tramos.size(), 1u);
  EXPECT_EQ(r.tramos[0].inicio, texto.rfind("persona"));
}

// ---- Through the entry points ----

std::string tapar(std::string_view t) { return prueba::tomar(motor_tapar(bytes(t), t.size())).value_or("<null>"); }

TEST(TerminosDelVocabulario, MotorTaparCubreElTerminoDelUsuario) {
  // The steps build on one another: the vocabulary loaded first is what the masking and the scan
  // find, and the category is switched off only after both.
  prueba::en_un_hilo_nuevo([] {
    const std::string vocabulario = "ODC1\nACME Corp";
    ASSERT_NE(prueba::tomar(motor_cargar_vocabulario(bytes(vocabulario), vocabulario.size())).value_or("")
                  .find("\"cargados\":1"),
              std::string::npos);
    // The words before the name take 18 bytes and the name 9, hence 18 to 27; the full stop after
    // it stays outside the span.
    const std::string texto = "Hemos firmado con acme corp. el lunes.";
    const std::string json = tapar(texto);
    EXPECT_NE(json.find(R"("output":"Hemos firmado con [TERM_1]. el lunes.")"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("start":18,"end":27)"), std::string::npos) << json;

    // The scan itself answers the span at confidence 2.
    const AciertosDelEscaneo a = escanear_identificadores(contexto_de_analisis(), texto, {}, false);
    ASSERT_EQ(a.tramos.size(), 1u);
    EXPECT_EQ(a.tramos[0].inicio, 18u);
    EXPECT_EQ(a.tramos[0].fin, 27u);
    EXPECT_EQ(a.tramos[0].categoria, categoria::kTermino);
    EXPECT_EQ(a.tramos[0].confianza, 2);

    const std::string apagar = "TERM";
    // No vocabulary call comes in between, so the switched-off category alone lets the name
    // through.
    motor_apagar_categorias(bytes(apagar), apagar.size());
    const std::string otra = tapar(texto);
    EXPECT_NE(otra.find(R"("output":"Hemos firmado con acme corp. el lunes.")"), std::string::npos) << otra;
  });
}

TEST(TerminosDelVocabulario, UnTerminoConPuntoYEspacioSeTapa) {
  prueba::en_un_hilo_nuevo([] {
    const std::string vocabulario = "ODC1\nSra. García";
    ASSERT_NE(prueba::tomar(motor_cargar_vocabulario(bytes(vocabulario), vocabulario.size())).value_or("")
                  .find("\"cargados\":1"),
              std::string::npos);
    // Here the full stop and the space lie inside the term and must not cut it: one placeholder
    // covers both words.
    const std::string json = tapar("Mañana viene la Sra. García a firmar.");
    EXPECT_NE(json.find(R"("output":"Mañana viene la [TERM_1] a firmar.")"), std::string::npos) << json;
  });
}

}  // namespace
}  // namespace motor
