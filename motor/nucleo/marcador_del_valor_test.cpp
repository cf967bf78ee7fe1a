#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/nucleo/conversacion.h"
#include "motor/nucleo/marcadores.h"

namespace motor {
namespace {

// Joins the pieces (in place of "[" + ... chains, which g++ 12 warns on at -O2).
std::string unir(std::initializer_list<std::string_view> piezas) {
  std::string r;
  for (const std::string_view p : piezas) r.append(p);
  return r;
}

class MarcadorDelValor : public ::testing::Test {
 protected:
  AlmacenDeMarcadores almacen{ClavesDeHash{5, 6}};

  std::string m(std::string_view valor, uint8_t categoria = categoria::kPersona) {
    return marcador_del_valor(almacen, valor, categoria);
  }
  std::string tel(uint64_t n) { return unir({"[", etiqueta_de_categoria(categoria::kTelefono, 0), "_", std::to_string(n), "]"}); }
};

TEST_F(MarcadorDelValor, ElMismoValorElMismoMarcadorYOtroValorElSiguienteNumero) {
  EXPECT_EQ(m("Ana Ruiz"), "[PERSON_1]");
  EXPECT_EQ(m("Luis Gil"), "[PERSON_2]");
  EXPECT_EQ(m("Ana Ruiz"), "[PERSON_1]");
  EXPECT_EQ(m("600 111 222", categoria::kTelefono), tel(1));  // each category numbers on its own
  EXPECT_EQ(m("Luis Gil"), "[PERSON_2]");
  EXPECT_EQ(almacen.contadores.at(categoria::kPersona), 2u);
  EXPECT_EQ(almacen.orden_de_marcadores, (std::vector<std::string>{"[PERSON_1]", "[PERSON_2]", tel(1)}));
  EXPECT_EQ(almacen.valores.at("[PERSON_2]"), "Luis Gil");
}

TEST_F(MarcadorDelValor, LaEtiquetaEsLaDeLaLenguaDeLosMarcadores) {
  for (uint8_t idioma = 0; idioma < kIdiomasDeEtiquetas; ++idioma) {
    AlmacenDeMarcadores a{ClavesDeHash{1, idioma}};
    a.idioma_de_las_etiquetas = idioma;
    EXPECT_EQ(marcador_del_valor(a, "Ana", categoria::kPersona), unir({"[", etiqueta_de_categoria(categoria::kPersona, idioma), "_1]"}));
  }
}

// A person met again by part of the name, with a title or with other spacing keeps the marker.
TEST_F(MarcadorDelValor, VariantesDeUnaPersona) {
  struct Caso {
    std::vector<std::string> conocidos;
    std::string valor;
    bool mismo_que_el_primero;
  };
  const Caso casos[] = {
      {{"Ana Mar\u00EDa Ruiz"}, "Ana", true},
      {{"Ana Mar\u00EDa Ruiz"}, "Ruiz", true},
      {{"Ana Mar\u00EDa Ruiz"}, "ANA MAR\u00CDA", true},
      {{"Ana Mar\u00EDa Ruiz"}, "Mar\u00EDa Ruiz", true},
      {{"Ana Mar\u00EDa Ruiz"}, "Mar\u00EDa", false},
      {{"Ana Ruiz"}, "Sra. Ana Ruiz", true},
      {{"Ana Ruiz"}, "Ana   Ruiz", true},
      {{"Ana  Ruiz"}, "Ana Ruiz", true},
      {{"Sra. Ana Ruiz"}, "Sra. Ruiz", true},
      {{"Sra. Ana Ruiz"}, "Ruiz", false},
      {{"Dr. Ana Ruiz"}, "Sra. Ruiz", false},
      {{"Ana Ruiz", "Luis Ruiz"}, "Ruiz", false},
      {{"Ana Ruiz", "Ana Gil"}, "Ana", false},
  };
  for (const Caso& c : casos) {
    AlmacenDeMarcadores a{ClavesDeHash{3, 4}};
    for (const std::string& v : c.conocidos) marcador_del_valor(a, v, categoria::kPersona);
    const std::string marcador = marcador_del_valor(a, c.valor, categoria::kPersona);
    if (c.mismo_que_el_primero) {
      EXPECT_EQ(marcador, "[PERSON_1]") << c.valor;
    } else {
      EXPECT_EQ(marcador, unir({"[PERSON_", std::to_string(c.conocidos.size() + 1), "]"})) << c.valor;
    }
  }
}

TEST_F(MarcadorDelValor, UnaVarianteEncontradaQuedaEnlazadaASuMarcador) {
  m("Ana Ruiz");
  EXPECT_EQ(m("Ruiz"), "[PERSON_1]");
  EXPECT_EQ(almacen.marcador_por_valor.at("Ruiz"), "[PERSON_1]");
  EXPECT_EQ(almacen.textos_por_marcador.at("[PERSON_1]"), std::vector<std::string>{"Ruiz"});
  EXPECT_EQ(almacen.valores.size(), 1u);
}

TEST_F(MarcadorDelValor, ConElMapaLlenoNoSeEnlazaPeroSeEncuentra) {
  m("Ana Ruiz");
  for (size_t i = almacen.marcador_por_valor.size(); i < kTopeDeEnlaces; ++i)
    almacen.marcador_por_valor.emplace(unir({"relleno ", std::to_string(i)}), "[PERSON_1]");
  EXPECT_EQ(m("Ruiz"), "[PERSON_1]");
  EXPECT_FALSE(almacen.marcador_por_valor.contains("Ruiz"));
  EXPECT_FALSE(almacen.textos_por_marcador.contains("[PERSON_1]"));
}

TEST_F(MarcadorDelValor, LaClaveSinEspaciosSoloParaLosTerminosPropios) {
  const std::string propio = m("ABC-123/9", categoria::kTermino);
  EXPECT_EQ(m("abc 123 9", categoria::kTermino), propio);
  EXPECT_EQ(m("A.B.C. 1239", categoria::kTermino), propio);
  EXPECT_EQ(m("600 11 22 33", categoria::kTelefono), tel(1));
  EXPECT_EQ(m("600  11 22 33", categoria::kTelefono), tel(1));  // collapsed spacing, any category
  EXPECT_EQ(m("600112233", categoria::kTelefono), tel(2));
  // A term of the user that names a known person takes that person's marker.
  m("Ana Ruiz");
  EXPECT_EQ(m("Ruiz", categoria::kTermino), "[PERSON_1]");
}

TEST_F(MarcadorDelValor, VariantesDeUnaOrganizacion) {
  struct Caso {
    std::vector<std::string> conocidas;
    std::string valor;
    bool mismo_que_la_primera;
  };
  const Caso casos[] = {
      {{"Acme Corporation Ltd"}, "Acme", true},
      {{"Acme Corporation Ltd"}, "Acme Corporation", true},
      {{"Acme Corporation Ltd"}, "Corporation", false},
      {{"Acme Corporation Ltd"}, "Acme Ltd", false},           // not how the name begins
      {{"Acme Iberia", "Acme France"}, "Acme", false},         // two fit
      {{"Banco Santander SA"}, "Banco", false},                // generic first word
      {{"Banco Santander SA"}, "Banco Santander", false},
      {{"El Corte Ingl\u00E9s"}, "El Corte", false},           // common first word
      {{"BP Oil"}, "BP", false},                               // first word under three characters
      // A union's acronym looks distinctive but is no word of the name's own; written as the
      // table does not hold it, it keeps counting as one.
      {{"UGT Catalunya"}, "UGT", false},
      {{"Ugt Catalunya"}, "Ugt", true},
      {{"UGT Catalunya Nord"}, "UGT Catalunya", true},         // another word is its own
  };
  for (const Caso& c : casos) {
    AlmacenDeMarcadores a{ClavesDeHash{7, 8}};
    for (const std::string& v : c.conocidas) marcador_del_valor(a, v, categoria::kOrganizacion);
    const std::string marcador = marcador_del_valor(a, c.valor, categoria::kOrganizacion);
    const std::string esperado = c.mismo_que_la_primera ? "[ORGANIZATION_1]"
                                                        : unir({"[ORGANIZATION_", std::to_string(c.conocidas.size() + 1), "]"});
    EXPECT_EQ(marcador, esperado) << c.valor;
  }
}

// Every marker the prefix index lists is one the store still holds.
void solo_marcadores_retenidos(const AlmacenDeMarcadores& a) {
  for (const auto& [clave, marcadores] : a.organizaciones_por_prefijo)
    for (const auto& marcador : marcadores) EXPECT_TRUE(a.valores.contains(*marcador)) << clave << " " << *marcador;
}

// Many companies share their first words: a value is found by the one company whose clean
// words it begins with, whatever the others, past the words the index holds too; a forgotten
// company is found no more.
// A prefix key longer than any short name's is looked up and registered alike.
TEST_F(MarcadorDelValor, VarianteDeOrganizacionDePalabrasLargas) {
  const uint8_t org = categoria::kOrganizacion;
  const std::string larga = "Zorblatex " + std::string(70, 'a') + " " + std::string(70, 'b');
  EXPECT_EQ(m(larga + " Uno Dos", org), "[ORGANIZATION_1]");
  EXPECT_EQ(m(larga + " Tres", org), "[ORGANIZATION_2]");
  const struct Caso {
    std::string valor;
    std::string esperado;
  } casos[] = {{larga + " Uno", "[ORGANIZATION_1]"}, {larga + " Tres,", "[ORGANIZATION_2]"}, {larga, "[ORGANIZATION_3]"}};
  for (const Caso& c : casos) {
    AlmacenDeMarcadores copia = almacen;
    EXPECT_EQ(marcador_del_valor(copia, c.valor, org), c.esperado) << c.valor;
  }
}

TEST_F(MarcadorDelValor, VarianteDeOrganizacionEntreMuchasDelMismoComienzo) {
  const uint8_t org = categoria::kOrganizacion;
  const std::string ocho = "Zorblatex Uno Dos Tres Cuatro Cinco Seis Siete";
  for (int i = 1; i <= 40; ++i) m(unir({"Talleres Gil ", std::to_string(i), ", S.L."}), org);
  EXPECT_EQ(m(ocho + " Ocho Nueve Diez", org), "[ORGANIZATION_41]");
  EXPECT_EQ(m(ocho + " Otra", org), "[ORGANIZATION_42]");
  struct Caso {
    std::string valor;
    std::string esperado;
  };
  const std::string nuevo = "[ORGANIZATION_43]";
  const Caso casos[] = {
      {"Talleres Gil 7", "[ORGANIZATION_7]"},
      {"Talleres Gil 7,", "[ORGANIZATION_7]"},            // the clean words are compared
      {"Talleres Gil 12 S.L", "[ORGANIZATION_12]"},
      {"Talleres Gil", nuevo},                              // every one fits: none is taken
      {"Talleres Gil 7 S.A.", nuevo},                       // longer than the known name
      {"TALLERES Gil 7", nuevo},                            // same first folded word, other words
      {"Talleres Gil 70", nuevo},
      {ocho + " Ocho", "[ORGANIZATION_41]"},                // the other differs past the index
      {ocho + " Ocho Nueve", "[ORGANIZATION_41]"},
      {ocho + " Otra,", "[ORGANIZATION_42]"},
      {ocho, nuevo},                                        // both fit
      {ocho + " Otra Cosa", nuevo},
      {ocho + " Ocho Once", nuevo},
  };
  for (const Caso& c : casos) {
    AlmacenDeMarcadores copia = almacen;
    EXPECT_EQ(marcador_del_valor(copia, c.valor, org), c.esperado) << c.valor;
  }

  for (size_t i = 0; almacen.valores.size() < kMarcadoresRetenidos; ++i) m(unir({"9", std::to_string(i)}), categoria::kTelefono);
  for (int i = 0; i < 3; ++i) m(unir({"8", std::to_string(i)}), categoria::kTelefono);  // the three oldest go
  EXPECT_FALSE(almacen.valores.contains("[ORGANIZATION_3]"));
  solo_marcadores_retenidos(almacen);
  EXPECT_EQ(m("Talleres Gil 4", org), "[ORGANIZATION_4]");
  EXPECT_EQ(m("Talleres Gil 3", org), nuevo);  // and [ORGANIZATION_4] goes to make room
  EXPECT_EQ(m("Talleres Gil 5 S.L", org), "[ORGANIZATION_5]");
  EXPECT_EQ(m("Talleres Gil", org), "[ORGANIZATION_44]");
}

TEST_F(MarcadorDelValor, UnContadorAgotadoAcabaConLosMarcadoresNuevos) {
  EXPECT_EQ(m("Ana Ruiz"), "[PERSON_1]");
  almacen.contadores[categoria::kTelefono] = std::numeric_limits<uint64_t>::max();
  EXPECT_EQ(m("600 111 222", categoria::kTelefono), "600 111 222");
  EXPECT_TRUE(almacen.contador_agotado);
  EXPECT_EQ(almacen.contadores.at(categoria::kTelefono), std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(m("Luis Gil"), "Luis Gil");  // no category makes markers any more
  EXPECT_EQ(m("Ana Ruiz"), "[PERSON_1]");  // those given out still stand
  EXPECT_EQ(almacen.valores.size(), 1u);
}

TEST_F(MarcadorDelValor, ElAlmacenLlenoOlvidaElMarcadorMasAntiguo) {
  EXPECT_EQ(m("Ana  Ruiz"), "[PERSON_1]");
  EXPECT_EQ(m("Ruiz"), "[PERSON_1]");
  for (size_t i = 1; i < kMarcadoresRetenidos; ++i) m(unir({"9", std::to_string(i)}), categoria::kTelefono);
  ASSERT_EQ(almacen.valores.size(), kMarcadoresRetenidos);
  EXPECT_EQ(m("Ana Ruiz"), "[PERSON_1]");  // still held: found by its collapsed form

  m("nuevo", categoria::kTelefono);  // one more marker than the store holds
  EXPECT_EQ(almacen.valores.size(), kMarcadoresRetenidos);
  EXPECT_FALSE(almacen.valores.contains("[PERSON_1]"));
  for (const char* texto : {"Ana  Ruiz", "Ruiz", "Ana Ruiz"}) EXPECT_FALSE(almacen.marcador_por_valor.contains(texto)) << texto;
  EXPECT_FALSE(almacen.marcador_por_forma.contains("Ana Ruiz"));
  EXPECT_FALSE(almacen.marcador_por_variante.contains("<ana"));
  EXPECT_FALSE(almacen.marcador_por_variante.contains(">ruiz"));
  EXPECT_FALSE(almacen.textos_por_marcador.contains("[PERSON_1]"));

  // Met again, the forgotten person gets a new number.
  EXPECT_EQ(m("Ruiz"), "[PERSON_2]");
  EXPECT_FALSE(almacen.valores.contains(tel(1)));  // the next oldest went to make room
  EXPECT_EQ(almacen.valores.size(), kMarcadoresRetenidos);
}

// A value tied since to an older marker goes with that one: forgetting the marker it was
// registered with later finds nothing of it to take out, and leaves the newer markers whole.
TEST_F(MarcadorDelValor, UnValorAtadoAOtroMarcadorSeVaConEse) {
  EXPECT_EQ(m("Luis Gil"), "[PERSON_1]");
  EXPECT_EQ(m("Ana Ruiz"), "[PERSON_2]");
  enlazar_variante(almacen, "Ana Ruiz", "[PERSON_1]");
  EXPECT_EQ(m("Ana Ruiz"), "[PERSON_1]");
  for (size_t i = 2; i < kMarcadoresRetenidos; ++i) m(unir({"9", std::to_string(i)}), categoria::kTelefono);
  m("nuevo 1", categoria::kTelefono);  // [PERSON_1] goes, and "Ana Ruiz" with it
  EXPECT_FALSE(almacen.marcador_por_valor.contains("Ana Ruiz"));
  EXPECT_TRUE(almacen.valores.contains("[PERSON_2]"));
  m("nuevo 2", categoria::kTelefono);  // then [PERSON_2]
  EXPECT_FALSE(almacen.valores.contains("[PERSON_2]"));
  EXPECT_EQ(almacen.marcador_por_valor.size(), kMarcadoresRetenidos);
  for (const auto& [valor, marcador] : almacen.marcador_por_valor) EXPECT_TRUE(almacen.valores.contains(marcador)) << valor;
  EXPECT_EQ(m("nuevo 1", categoria::kTelefono), tel(kMarcadoresRetenidos - 1));
  EXPECT_EQ(m("Ana Ruiz"), "[PERSON_3]");
}

TEST_F(MarcadorDelValor, LaListaDeOrdenNoCreceSinFin) {
  const size_t cuantos = kMarcadoresRetenidos * 2 + 100;
  for (size_t i = 0; i < cuantos; ++i) m(std::to_string(i), categoria::kTelefono);
  EXPECT_EQ(almacen.valores.size(), kMarcadoresRetenidos);
  EXPECT_EQ(almacen.marcador_por_valor.size(), kMarcadoresRetenidos);
  EXPECT_LE(almacen.orden_de_marcadores.size(), kMarcadoresRetenidos * 2);
  EXPECT_EQ(almacen.orden_de_marcadores.back(), tel(cuantos));
  EXPECT_TRUE(almacen.valores.contains(almacen.orden_de_marcadores[almacen.cursor_de_marcadores]));
  EXPECT_EQ(m(std::to_string(cuantos - 1), categoria::kTelefono), tel(cuantos));  // the newest are held
}

// Well past the retention limit, the markers the store hands out and the keys it still holds
// are those it gave before it kept each marker's keys at hand.
TEST_F(MarcadorDelValor, OlvidarMasAllaDelLimiteDaLosMismosMarcadores) {
  const uint8_t org = categoria::kOrganizacion;
  const uint8_t ter = categoria::kTermino;
  std::vector<std::string> dados;
  for (const auto& [valor, cat] : std::vector<std::pair<std::string, uint8_t>>{
           {"Dr. Ana  Ruiz", categoria::kPersona}, {"Luis Gil", categoria::kPersona}, {"Acme  Ltd", org},
           {"AB 12", ter}, {"Ana Ruiz", categoria::kPersona}})
    dados.push_back(m(valor, cat));
  for (size_t i = 0; i < kMarcadoresRetenidos + 3; ++i)
    m(unir({"Nombre", std::to_string(i), "  Apellido", std::to_string(i)}), i % 3 == 0 ? org : categoria::kPersona);
  for (const auto& [valor, cat] : std::vector<std::pair<std::string, uint8_t>>{
           {"Ruiz", categoria::kPersona}, {"Dr. Ana Ruiz", categoria::kPersona}, {"Gil", categoria::kPersona},
           {"Acme", org}, {"ab12", ter}, {"Apellido1", categoria::kPersona}, {"Apellido4", categoria::kPersona},
           {"Nombre20001", categoria::kPersona}, {"Nombre3", org}, {"Nombre20001 Apellido20001", categoria::kPersona}})
    dados.push_back(m(valor, cat));
  // The first five and the first fillers are forgotten: met again, they get new numbers; a
  // filler still held is found by a word of its name or by its collapsed form.
  EXPECT_EQ(dados, (std::vector<std::string>{"[PERSON_1]", "[PERSON_2]", "[ORGANIZATION_1]", "[TERM_1]",
                                             "[PERSON_3]", "[PERSON_21851]", "[PERSON_21852]", "[PERSON_21853]",
                                             "[ORGANIZATION_10926]", "[TERM_2]", "[PERSON_21854]", "[PERSON_21855]",
                                             "[PERSON_21856]", "[ORGANIZATION_10927]", "[ORGANIZATION_6669]"}));
  // Nothing of a forgotten marker is left behind.
  EXPECT_EQ(almacen.marcador_por_variante.size(), 54611u);
  EXPECT_EQ(almacen.marcador_por_forma.size(), 32760u);
  EXPECT_EQ(almacen.marcador_por_valor.size(), 32769u);
  EXPECT_EQ(almacen.claves_de_orden.size(), almacen.orden_de_marcadores.size());
  EXPECT_EQ(almacen.claves_de_orden.size() - almacen.cursor_de_marcadores, kMarcadoresRetenidos);
  solo_marcadores_retenidos(almacen);
}

// A store carried on by a move keeps what its markers noted; a copy holds entries of its own,
// so the notes it was given say nothing about them. Either way forgetting a marker takes every
// way of reaching it out of the store that forgets it, and leaves the other store as it was.
TEST(AlmacenMovidoOCopiado, OlvidaSusMarcadoresSinDejarRastro) {
  for (const bool copia : {false, true}) {
    AlmacenDeMarcadores origen{ClavesDeHash{5, 6}};
    EXPECT_EQ(marcador_del_valor(origen, "Ana  Ruiz", categoria::kPersona), "[PERSON_1]");
    EXPECT_EQ(marcador_del_valor(origen, "Acme  Ltd", categoria::kOrganizacion), "[ORGANIZATION_1]");
    AlmacenDeMarcadores almacen = copia ? AlmacenDeMarcadores(origen) : AlmacenDeMarcadores(std::move(origen));
    for (size_t i = 0; i < kMarcadoresRetenidos; ++i)
      marcador_del_valor(almacen, unir({"9", std::to_string(i)}), categoria::kTelefono);
    EXPECT_FALSE(almacen.valores.contains("[PERSON_1]")) << copia;
    EXPECT_FALSE(almacen.valores.contains("[ORGANIZATION_1]")) << copia;
    for (const char* forma : {"Ana Ruiz", "Acme Ltd"}) EXPECT_FALSE(almacen.marcador_por_forma.contains(forma)) << forma;
    EXPECT_TRUE(almacen.marcador_por_variante.empty()) << copia;
    EXPECT_TRUE(almacen.organizaciones_por_prefijo.empty()) << copia;
    EXPECT_EQ(almacen.marcador_por_valor.size(), kMarcadoresRetenidos) << copia;
    EXPECT_EQ(almacen.claves_de_orden.size(), almacen.orden_de_marcadores.size()) << copia;
    EXPECT_EQ(almacen.claves_de_orden.size() - almacen.cursor_de_marcadores, kMarcadoresRetenidos) << copia;
    if (copia) {
      EXPECT_EQ(origen.valores.size(), 2u);
      EXPECT_EQ(marcador_del_valor(origen, "Ruiz", categoria::kPersona), "[PERSON_1]");
      EXPECT_EQ(marcador_del_valor(origen, "Acme", categoria::kOrganizacion), "[ORGANIZATION_1]");
    }
  }
}

TEST(EnlazarVariante, AtaElTextoAlMarcador) {
  AlmacenDeMarcadores almacen{ClavesDeHash{9, 9}};
  enlazar_variante(almacen, "A. Ruiz", "[PERSON_3]");
  enlazar_variante(almacen, "Ruiz", "[PERSON_3]");
  EXPECT_EQ(almacen.marcador_por_valor.at("A. Ruiz"), "[PERSON_3]");
  EXPECT_EQ(almacen.textos_por_marcador.at("[PERSON_3]"), (std::vector<std::string>{"A. Ruiz", "Ruiz"}));
  EXPECT_EQ(marcador_del_valor(almacen, "Ruiz", categoria::kPersona), "[PERSON_3]");
}

}  // namespace
}  // namespace motor
