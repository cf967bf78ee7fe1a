/*
 * Checks the rule catalogue's shape (member count, kinds, seeds, lists), the answers its tables
 * give to real words, the match between members and the generated data their rows name, and who
 * frees the lists. Four tests take a catalogue from nuevo_catalogo_de_reglas; two of them walk it
 * with recorrer_miembros, so a new member is visited without being named, while the counts written
 * here have to be changed with it. The ownership test fills a catalogue on the stack instead, and
 * the last test compares label source files with no catalogue at all.
 */
#include "motor/nucleo/catalogo_de_reglas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "motor/datos/generador/fuentes_de_listas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/datos/generador/rutas_de_fuentes.h"

namespace motor {
namespace {

TEST(CatalogoDeReglas, TwoBuildsHoldIdenticalMembersAndBorrowEveryList) {
  const auto a = nuevo_catalogo_de_reglas();
  const auto b = nuevo_catalogo_de_reglas();
  // Two distinct objects are needed first, or the comparison below would hold one object against
  // itself.
  ASSERT_NE(a.get(), b.get());
  EXPECT_TRUE(*a == *b);
  size_t miembros = 0, listas = 0;
  recorrer_miembros(*a, [&](unsigned numero, const char* nombre, const auto& m) {
    // The count is raised before it is compared, so the numbers must run 1, 2, 3 in the order of
    // the walk, with no gap or repeat.
    EXPECT_EQ(numero, ++miembros) << nombre;
    recorrer_listas_de(m, [&](const auto& lista) {
      ++listas;
      EXPECT_EQ(lista.almacen, kPrestada) << nombre;  // dropping the catalogue frees nothing
    });
  });
  EXPECT_EQ(miembros, kMiembrosDelCatalogo);
  // By kind: 13 sets with one list each, 31 token tables with two, 195 phrase tables with three
  // and the single table by length with three, so 13 + 62 + 585 + 3 = 663.
  EXPECT_EQ(listas, 13 * 1 + 31 * 2 + 195 * 3 + 3);
}

// The member kinds, their empty tables and the filters, as the passes rely on them.
TEST(CatalogoDeReglas, KindsSeedsAndFilters) {
  const auto c = nuevo_catalogo_de_reglas();
  std::set<uint64_t> semillas;
  std::vector<unsigned> conjuntos, tokens, por_largo;
  unsigned frases = 0;
  recorrer_miembros(*c, [&](unsigned numero, const char* nombre, const auto& m) {
    using Tipo = std::remove_cvref_t<decltype(m)>;
    // insert reports false for a seed already seen, so of two members with the same seed the later
    // one is named.
    EXPECT_TRUE(semillas.insert(m.semilla).second) << nombre << " shares its seed";
    // decltype(m) is a reference to const, so without the stripped Tipo no is_same_v would hold.
    // The if constexpr also keeps fields such as limite from being compiled for kinds that lack
    // them.
    if constexpr (std::is_same_v<Tipo, ConjuntoDeHuellas>) conjuntos.push_back(numero);
    if constexpr (std::is_same_v<Tipo, TablaDeFrasesDeTokens>) {
      tokens.push_back(numero);
      // The limit is 0 exactly when the table has no entries; a filled table keeps it from 10 to
      // 30.
      EXPECT_EQ(m.limite == 0, m.entradas.cuantos == 0) << nombre;
      if (m.limite != 0) {
        EXPECT_GE(m.limite, 10) << nombre;
        EXPECT_LE(m.limite, 30) << nombre;
      }
    }
    if constexpr (std::is_same_v<Tipo, TablaDeHuellasPorLargo>) por_largo.push_back(numero);
    if constexpr (std::is_same_v<Tipo, TablaDeFrases>) {
      ++frases;
      // n counts go with n + 1 bounds, so even an empty table keeps one. A failed ASSERT leaves
      // only this call of the lambda: the indexed read below is skipped and the walk goes on to
      // the next member.
      ASSERT_EQ(m.cortes.cuantos, m.conteos.cuantos + 1) << nombre;
      EXPECT_EQ(m.cortes.datos[m.conteos.cuantos], m.huellas.cuantos) << nombre;
    }
  });
  // Positions are pinned, not just the count: 1 to 6 and 233 to 239 make the 13 sets.
  EXPECT_EQ(conjuntos, (std::vector<unsigned>{1, 2, 3, 4, 5, 6, 233, 234, 235, 236, 237, 238, 239}));
  EXPECT_EQ(tokens.size(), 31u);
  EXPECT_EQ(frases, 195u);
  EXPECT_EQ(por_largo, std::vector<unsigned>{240});
  // The first and the third phrase tables filter nothing.
  EXPECT_EQ(c->frases_de_ssn.largos, ~uint64_t{0});
  EXPECT_EQ(c->frases_de_ein.largos, ~uint64_t{0});
  EXPECT_NE(c->frases_de_itin.largos, ~uint64_t{0});
}

TEST(CatalogoDeReglas, MembersWithWordsAnswerTheirReaders) {
  const auto c = nuevo_catalogo_de_reglas();
  EXPECT_TRUE(esta_en_conjunto(c->rotulos_de_persona, clave_normalizada("Nombre y apellidos")));
  // Accented letters are written as UTF-8 bytes. A hex escape runs on over any hex digit after it,
  // which is harmless here because the next letter is "n".
  EXPECT_TRUE(esta_en_conjunto(c->rotulos_de_persona, clave_normalizada("Vollst\xC3\xA4ndiger Name")));
  EXPECT_TRUE(esta_en_conjunto(c->rotulos_de_papel_de_persona, clave_normalizada("C\xC3\xB3nyuge")));
  EXPECT_TRUE(esta_en_conjunto(c->rotulos_de_otros_campos, clave_normalizada("Raz\xC3\xB3n social")));
  // The label found in rotulos_de_otros_campos just above must be missing from the person set.
  EXPECT_FALSE(esta_en_conjunto(c->rotulos_de_persona, clave_normalizada("Raz\xC3\xB3n social")));
  EXPECT_TRUE(esta_en_conjunto(c->cargos_tras_articulo, "directora"));

  const std::string texto = "Atentamente, la doctora Ana Ruiz";
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  // The search starts at token 1, "la", and takes "la doctora" (tokens 1 and 2), so the next token
  // to read is 3.
  const FraseEncontrada f = frase_de_tabla_desde_token(c->frases_ante_nombre_es, texto, fichas, 1);
  ASSERT_TRUE(f.encontrada);
  EXPECT_EQ(f.siguiente, 3u);  // "Ana"

  const std::string_view movil[] = {"movil"};
  EXPECT_TRUE(buscar_frase_en_tabla(c->rotulos_de_telefono, movil, 1));
  // The bucket number is the prefix's length in bytes, 4 for "AKIA" and 11 for "github_pat_", and
  // the fingerprint must be made with the table's own seed to be found.
  EXPECT_TRUE(huella_en_cubeta(c->prefijos_de_clave, 4, huella_sembrada(c->prefijos_de_clave.semilla, "AKIA")));
  EXPECT_TRUE(huella_en_cubeta(c->prefijos_de_clave, 11, huella_sembrada(c->prefijos_de_clave.semilla, "github_pat_")));
  EXPECT_EQ(c->prefijos_de_clave.huellas.cuantos, 62u);

  EXPECT_TRUE(buscar_frases_en_texto(c->frases_de_cif, "empresa con cif"));
  EXPECT_TRUE(buscar_frases_en_texto(c->frases_de_fecha, "su fecha de nacimiento"));
  // "nacimiento" alone must not count as the phrase that the line above finds.
  EXPECT_FALSE(buscar_frases_en_texto(c->frases_de_fecha, "su nacimiento"));
  EXPECT_TRUE(buscar_frases_en_texto(c->frases_de_ssn, "your social security number"));
}

// Whether a member holds no words: every list empty, or the one bucket bound an empty
// table keeps.
template <typename Miembro>
bool sin_palabras(const Miembro& m) {
  bool vacio = true;
  recorrer_listas_de(m, [&](const auto& lista) { vacio = vacio && lista.cuantos <= 1; });
  return vacio;
}

// Every member holds what the source of its row names: the generated table itself, the
// same fingerprints and seed as a set, or no words at all.
TEST(CatalogoDeReglas, EveryMemberHoldsTheListItsRowNames) {
  const auto c = nuevo_catalogo_de_reglas();
  unsigned listas = 0, conjuntos = 0, vacios = 0;
#define MOTOR_PRUEBA_sin_lista(nombre)                      \
  ++vacios;                                                 \
  EXPECT_TRUE(sin_palabras(c->nombre)) << #nombre;
#define MOTOR_PRUEBA_lista(nombre) \
  ++listas;                        \
  EXPECT_TRUE(c->nombre == datos::nombre) << #nombre;
// The list pointers themselves are compared, so the set must borrow the generated array; an equal
// copy would fail.
#define MOTOR_PRUEBA_como_conjunto(nombre)                               \
  ++conjuntos;                                                           \
  EXPECT_EQ(c->nombre.huellas.datos, datos::nombre.huellas) << #nombre;  \
  EXPECT_EQ(c->nombre.huellas.cuantos, datos::nombre.cuantas) << #nombre; \
  EXPECT_EQ(c->nombre.huellas.almacen, kPrestada) << #nombre;            \
  EXPECT_EQ(c->nombre.semilla, datos::nombre.semilla) << #nombre;
// The row's origen is pasted onto MOTOR_PRUEBA_, so a row with origen lista expands to
// MOTOR_PRUEBA_lista(nombre). A new kind of origen needs its own macro here before the test
// compiles.
#define MOTOR_PROBAR_MIEMBRO(numero, Tipo, nombre, origen, papel) MOTOR_PRUEBA_##origen(nombre)
  MOTOR_MIEMBROS_DEL_CATALOGO(MOTOR_PROBAR_MIEMBRO)
#undef MOTOR_PROBAR_MIEMBRO
#undef MOTOR_PRUEBA_como_conjunto
#undef MOTOR_PRUEBA_lista
#undef MOTOR_PRUEBA_sin_lista
  EXPECT_EQ(listas, 221u);
  EXPECT_EQ(conjuntos, 5u);
  // 221 + 5 = 226 members have a source list; the remaining ones must be without words.
  EXPECT_EQ(vacios, kMiembrosDelCatalogo - 226);

  // A few members of each source, written out, so that a row whose source went wrong
  // together with the generated checks above still shows.
  EXPECT_TRUE(c->frases_de_ssn == datos::frases_de_ssn);
  EXPECT_TRUE(c->frases_ante_nombre_es == datos::frases_ante_nombre_es);
  EXPECT_TRUE(c->prefijos_de_clave == datos::prefijos_de_clave);
  // Equality with the generated table would also hold if both were empty, so the table must have
  // fingerprints too.
  EXPECT_NE(c->frases_de_ssn.huellas.cuantos, 0u);
  EXPECT_EQ(c->rotulos_de_persona.huellas.datos, datos::rotulos_de_persona.huellas);
  EXPECT_EQ(c->rotulos_de_persona.huellas.cuantos, datos::rotulos_de_persona.cuantas);
  EXPECT_NE(c->rotulos_de_persona.huellas.cuantos, 0u);
  EXPECT_EQ(c->cargos_tras_articulo.semilla, datos::cargos_tras_articulo.semilla);
  EXPECT_EQ(c->cargos_tras_articulo.huellas.datos, datos::cargos_tras_articulo.huellas);
  EXPECT_TRUE(sin_palabras(c->palabras_de_valor_no_nombre));
  EXPECT_TRUE(sin_palabras(c->primer_conjunto_vacio_del_orquestador));
}

TEST(CatalogoDeReglas, ACatalogueFreesTheListsItOwns) {
  auto construida = construir_tabla_de_frases(std::vector<std::string_view>{"tax id"}, 3);
  // std::get throws on the other alternative, so the test stops here if the construction failed.
  ASSERT_TRUE(std::holds_alternative<TablaDeFrasesConstruida>(construida));
  {
    CatalogoDeReglas c;
    catalogo_de_reglas(c);
    // soltar hands the lists over to the catalogue, whose destructor at the end of this block has
    // to free them; the built table must keep no pointer to them, as the last check tells.
    c.primera_tabla_vacia_del_orquestador = std::get<TablaDeFrasesConstruida>(construida).soltar();
    EXPECT_GT(c.primera_tabla_vacia_del_orquestador.huellas.almacen, 0);
    const std::string_view tax_id[] = {"tax", "id"};
    EXPECT_TRUE(buscar_frase_en_tabla(c.primera_tabla_vacia_del_orquestador, tax_id, 2));
  }  // the sanitizer build reports a leak or a double free here
  EXPECT_EQ(std::get<TablaDeFrasesConstruida>(construida).tabla().huellas.datos, nullptr);
}

std::set<std::string> entradas(const char* archivo) {
  const auto ruta = generador::ruta_de_fuente(MOTOR_DATOS_FUENTE, archivo);
  std::ifstream f(ruta, std::ios::binary);
  // Stream-buffer iterators skip no white space, and with the binary mode the reader gets the
  // file's bytes unchanged. The braces keep the line from being parsed as a function declaration.
  const std::string contenido{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  const generador::ListaFuente l = generador::leer_lista(ruta.string(), contenido);
  return {l.entradas.begin(), l.entradas.end()};
}

// A label in a person set and in the other set would get two classes at once.
TEST(CatalogoDeReglas, ClassifierSetsDoNotShareALabel) {
  // Entries are compared as source texts, not as fingerprints, so a failure can print the shared
  // label and its file.
  const std::set<std::string> otros = entradas("rotulos_de_otros_campos.txt");
  for (const char* persona : {"rotulos_de_persona.txt", "rotulos_de_papel_de_persona.txt"})
    for (const std::string& e : entradas(persona)) EXPECT_FALSE(otros.contains(e)) << e << " in " << persona;
}

}  // namespace
}  // namespace motor
