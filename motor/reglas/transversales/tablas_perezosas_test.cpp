// The phrase-table builder of built-in veiled lists and the small sets derived from lists.
#include "motor/reglas/transversales/tablas_perezosas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/texto/listas_plegadas.h"

namespace motor {
namespace {

// A veiled list of the words, in order (velar_palabras wipes the copies it is given).
std::unique_ptr<ListaVeladaPropia> velada(std::vector<std::string> palabras) { return velar_palabras(palabras); }

bool en_tabla(const TablaDeFrases& t, std::vector<std::string_view> fichas) {
  return buscar_frase_en_tabla(t, fichas.data(), fichas.size());
}

TEST(TablasPerezosas, ATableOfTheEntriesOfAVeiledList) {
  const auto lista = velada({"numero de cuenta", "iban"});
  const TablaDeFrasesConstruida duena(construir_tabla_desde_lista_velada(lista->lista, 0x1234));
  const TablaDeFrases& t = duena.tabla();
  EXPECT_TRUE(en_tabla(t, {"numero", "de", "cuenta"}));
  EXPECT_TRUE(en_tabla(t, {"iban"}));
  EXPECT_FALSE(en_tabla(t, {"cuenta"}));
  EXPECT_FALSE(en_tabla(t, {"numero", "de"}));
  EXPECT_EQ(t.semilla, 0x1234u);
  // A list that does not build stops the engine, naming what failed.
  const auto rota = velada({"bien", ""});
  EXPECT_DEATH((void)construir_tabla_desde_lista_velada(rota->lista, 1), "built-in phrase table does not build");
}

TEST(TablasPerezosas, TheDistinctFirstCharactersAscending) {
  const auto lista = velada({"zeta", "alfa", "\xC3\xA1rbol", "ancla", "", "zorro"});
  EXPECT_EQ(primeras_letras_de_lista(lista->lista), (std::vector<char32_t>{U'a', U'z', U'\u00E1'}));
  EXPECT_TRUE(primeras_letras_de_lista(velada({""})->lista).empty());
}

TEST(TablasPerezosas, TheFirstWordOfAnEntry) {
  std::vector<std::string> palabras;
  for (const std::string_view e : {"estimado señor", "querida", " hola", ""}) primera_palabra_de_entrada(e, palabras);
  EXPECT_EQ(palabras, (std::vector<std::string>{"estimado", "querida", "", ""}));
}

TEST(TablasPerezosas, OpeningWordsOfTheSwitchedOnLanguagesOnly) {
  const auto es_a = velada({"estimado señor", "querida amiga"}), es_b = velada({"sr"});
  const auto en_a = velada({"dear sir"}), en_b = velada({"hi"});
  const auto it_a = velada({"gentile signora", "egregio"});
  const std::array<ListasInicialesDeIdioma, 5> listas = {
      ListasInicialesDeIdioma{&es_a->lista, &es_b->lista}, ListasInicialesDeIdioma{&en_a->lista, &en_b->lista},
      ListasInicialesDeIdioma{}, ListasInicialesDeIdioma{}, ListasInicialesDeIdioma{&it_a->lista, nullptr}};

  const PalabrasInicialesPorIdioma es_e_it(listas, {true, false, false, false, true});
  const PalabrasInicialesPorIdioma::Contenido& c = es_e_it.contenido();
  ASSERT_EQ(c.registros.size(), 2u);
  EXPECT_EQ(c.registros[0].a, &es_a->lista);
  EXPECT_EQ(c.registros[1].a, &it_a->lista);
  EXPECT_EQ(c.palabras, (std::unordered_set<std::string>{"estimado", "querida", "sr", "gentile", "egregio"}));
  // List A's first words, then list B's whole entries, language by language; repeats stay.
  EXPECT_EQ(c.primeras_letras, (std::vector<char32_t>{U'e', U'q', U's', U'g', U'e'}));
  EXPECT_EQ(&es_e_it.contenido(), &c);  // built once

  const PalabrasInicialesPorIdioma ninguno(listas, {false, false, false, false, false});
  EXPECT_TRUE(ninguno.contenido().registros.empty());
  EXPECT_TRUE(ninguno.contenido().palabras.empty());
  EXPECT_TRUE(ninguno.contenido().primeras_letras.empty());
}

TEST(TablasPerezosas, TheShippedTablesAreBuiltOnceAndShared) {
  const TablaDeFrases* desde_otro = nullptr;
  std::thread h([&] { desde_otro = &frases_de_codigos(); });
  const TablaDeFrases* aqui = &frases_de_codigos();
  h.join();
  EXPECT_EQ(aqui, desde_otro);
  EXPECT_EQ(&frases_del_espanol_largas(), &frases_del_espanol_largas());
  EXPECT_TRUE(en_tabla(frases_de_codigos(), {"room", "no"}));
  EXPECT_TRUE(en_tabla(frases_de_codigos(), {"habitacion"}));
  EXPECT_FALSE(en_tabla(frases_de_codigos(), {"no"}));
  // The street words are split by length: each stands in one table only.
  EXPECT_TRUE(en_tabla(frases_del_espanol_largas(), {"avda"}));
  EXPECT_FALSE(en_tabla(frases_del_espanol_cortas(), {"avda"}));
  EXPECT_TRUE(en_tabla(frases_del_espanol_cortas(), {"c"}));
  EXPECT_FALSE(en_tabla(frases_del_espanol_largas(), {"c"}));
}

TEST(TablasPerezosasEnLaEntrada, ThePhrasesOfTheTablesAnnounceTheseValues) {
  struct Caso {
    std::string_view texto, tapado;
  };
  constexpr Caso kCasos[] = {
      // A postcode and its town after a long street word, and after a short one.
      {"Envíelo al bajo 28013 Madrid, gracias.", "Envíelo al bajo [ADDRESS_1], gracias."},
      {"Envíelo al ps 4, 28013 Madrid, gracias.", "Envíelo al ps 4, [ADDRESS_1], gracias."},
      {"Envíelo al 28013 Madrid, gracias.", "Envíelo al 28013 Madrid, gracias."},
      // A short code after the word for a room, and the same digits with no such word.
      {"Le esperamos en la habitacion 214 mañana.", "Le esperamos en la habitacion [ID_NUMBER_1] mañana."},
      {"Le esperamos en el 214 mañana.", "Le esperamos en el 214 mañana."},
  };
  for (const Caso& c : kCasos) EXPECT_EQ(prueba::salida_tapada_en_un_hilo_nuevo(c.texto), c.tapado) << c.texto;
}

}  // namespace
}  // namespace motor
