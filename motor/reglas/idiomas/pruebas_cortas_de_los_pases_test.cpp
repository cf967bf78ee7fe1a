#include "motor/reglas/idiomas/pruebas_cortas_de_los_pases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/reglas/idiomas/tabla_de_frases_de_prueba.h"
#include "motor/texto/velo_de_prueba.h"

namespace motor {
namespace {

TEST(PruebasCortasDeLosPases, PalabraEntreEspacios) {
  const struct {
    std::string_view texto, entrada;
    bool esperado;
  } casos[] = {
      {"la sede legale", "sede", true},
      {"la sede legale", "la", true},            // at the text's start
      {"la sede legale", "legale", true},        // at its end
      {"la sede legale", "sede legale", true},   // several words
      {"la sedeX legale sede", "sede", true},    // the first occurrence does not count, the last does
      {"la sedelegale", "sede", false},          // only inside a longer word
      {"la asede legale", "sede", false},
      {"la sede, legale", "sede", false},        // a comma is not a space
      {"la\tsede legale", "sede", false},        // nor is a tab
      {"la sede legale", "", false},
      {"", "sede", false},
  };
  for (const auto& c : casos) {
    PalabraEntreEspacios contexto{c.texto, 7};
    EXPECT_EQ(contiene_palabra_entre_espacios(&contexto, c.entrada), c.esperado) << c.texto << " / " << c.entrada;
    EXPECT_EQ(contexto.encontrada, c.esperado ? 1 : 0) << c.texto << " / " << c.entrada;
  }
}

// A list's entries of four words or more, and those over 128 bytes, escape a walk over the
// fingerprints of one to three words: they are kept apart and searched as written.
TEST(PruebasCortasDeLosPases, EntradasLargasEntreEspacios) {
  const std::string larga(130, 'x');
  const auto lista = prueba::velar_palabras({"cap", "residente in", "presso la sede", "con sede legale in via", larga});
  const std::vector<EntradaLarga> largas = entradas_largas_de_lista(lista->lista);
  ASSERT_EQ(largas.size(), 2u);
  EXPECT_EQ(largas[0].desde, 29u);  // after "cap", "residente in" and "presso la sede"
  EXPECT_EQ(largas[1].largo, 130u);
  const struct {
    std::string texto;
    bool esperado;
  } casos[] = {
      {"ditta con sede legale in via roma", true},
      {"con sede legale in viale roma", false},  // "via" only inside a longer word
      {"residente in via roma", false},          // a short entry: the fingerprints' business
      {"nota " + larga, true},
      {"nota " + larga + "x", false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(alguna_entrada_larga_entre_espacios(lista->lista, largas, c.texto), c.esperado) << c.texto;
  EXPECT_FALSE(alguna_entrada_larga_entre_espacios(lista->lista, {}, "con sede legale in via roma"));
}

TEST(PruebasCortasDeLosPases, IgualPlegadoSinPuntos) {
  const struct {
    std::string_view texto, clave;
    bool sin_espacios, esperado;
  } casos[] = {
      {"S.A.", "sa", false, true},
      {"S.A.", "sa", true, true},
      {"S.A.", "s a", true, true},
      {"S.A.", "s a", false, false},
      {"S A", "s a", true, false},  // the text's space meets a key letter
      {"S A", "s a", false, true},
      {"S.A.", "s", false, false},  // the key runs out first
      {"S.", "sa", false, false},   // the text runs out first
      {"S.", "s  ", true, true},    // only spaces left in the key
      {"Ltda.", "ltda", false, true},
      {"S.\xC3\x80.", "sa", false, true},   // À folds to a
      {"Sa\xCC\x81.", "sa", false, true},   // a combining acute is skipped
      {"S.L.U", "sl", false, false},
      {"", "", false, true},
      {"...", "", false, true},
      {"", "sa", false, false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(igual_plegado_sin_puntos(c.texto, c.clave, c.sin_espacios), c.esperado)
        << c.texto << " / '" << c.clave << "' " << c.sin_espacios;
}

TEST(PruebasCortasDeLosPases, TablaDelCatalogoEnUnToken) {
  const TablaDePrueba espanola("firmado por\ndon\n");
  const TablaDePrueba italiana("firmato da\n");
  CatalogoDeReglas catalogo;
  catalogo.frases_ante_nombre_es = espanola.tabla;
  catalogo.trio_italiano_a = italiana.tabla;
  const std::string texto = "Firmado por Sr. Don Luis, firmato da Marco";
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  const TablaEnToken es{&catalogo, &CatalogoDeReglas::frases_ante_nombre_es, texto, fichas};
  const TablaEnToken it{&catalogo, &CatalogoDeReglas::trio_italiano_a, texto, fichas};
  const struct {
    const TablaEnToken* tabla;
    size_t i;
    bool hallada;
    size_t siguiente;
  } casos[] = {
      {&es, 0, true, 2},   // Firmado por
      {&es, 3, true, 4},   // Don
      {&es, 1, false, 0},
      {&it, 0, false, 0},  // another table of the same catalogue
      {&it, 5, true, 7},   // firmato da
      {&es, 5, false, 0},
      {&es, 99, false, 0},  // past the tokens
  };
  // With the table's entry filter kept by the caller, each probe answers the same.
  const FiltroDeEntradas entradas_es(catalogo.frases_ante_nombre_es), entradas_it(catalogo.trio_italiano_a);
  TablaEnToken es_filtrada = es, it_filtrada = it;
  es_filtrada.entradas = &entradas_es;
  it_filtrada.entradas = &entradas_it;
  for (const auto& c : casos) {
    const TablaEnToken* filtrada = c.tabla == &es ? &es_filtrada : &it_filtrada;
    for (const TablaEnToken* t : {c.tabla, filtrada}) {
      const PruebaEnFicha r = probar_tabla_en_token(*t, c.i);
      EXPECT_EQ(r.hallada, c.hallada) << c.i << (t == filtrada ? " filtered" : "");
      if (c.hallada) {
        EXPECT_EQ(r.siguiente, c.siguiente) << c.i << (t == filtrada ? " filtered" : "");
      }
    }
  }
  EXPECT_FALSE(probar_tabla_en_token(TablaEnToken{nullptr, &CatalogoDeReglas::frases_ante_nombre_es, texto, fichas}, 0).hallada);
}

}  // namespace
}  // namespace motor
