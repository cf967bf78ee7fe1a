/*
 * Feeds small in-memory sources to `leer_lista`, and the lists it returns to `reunir_listas` or
 * `calcular_huellas`, and compares the results or the text of the fault thrown. Faults are checked
 * by their "path:line: " start as well as by a piece of the reason, so adding a line to a shared
 * header string shifts the line numbers expected by the cases built on it. The fingerprint tests
 * also hold the generator to the engine: its phrase tables against `construir_tabla_de_frases`,
 * its filters against `bit_de_ultima_palabra` and its character fold against `plegar_caracter`.
 */
#include "motor/datos/generador/fuentes_de_listas.h"

#include <gtest/gtest.h>

#include <array>

#include "motor/datos/generador/huellas_de_fuentes.h"
#include "motor/texto/plegado.h"

#include <string>
#include <vector>

namespace motor::generador {
namespace {

const std::string kCabecera = "# rol: r\n# idiomas: es\n# fuente: f\n# licencia: l\n";

// The message of the fault `leer_lista` reports, or "" when it accepts the file.
std::string fallo_de(const std::string& archivo, const std::string& contenido) {
  try {
    // The folder is put in front so that messages begin "datos/a.txt:", which shows that a fault
    // carries the path as given and not just the base name.
    leer_lista("datos/" + archivo, contenido);
  } catch (const ErrorDeFuente& e) {
    // Only `ErrorDeFuente` is turned into text; another exception type escapes and fails the test
    // that called this.
    return e.what();
  }
  return "";
}

TEST(VeloGenerador, RejectsBadSourcesAtTheirLine) {
  struct Caso {
    const char* archivo;
    std::string contenido;
    const char* inicio;  // "file:line: " the message must start with
    const char* motivo;  // a piece of the reason
  };
  const Caso casos[] = {
      {"a.txt", "# rol: r\n# idiomas: es\n# fuente: f\nx\n", "datos/a.txt:1: ", "licencia"},
      {"a.txt", "# rol: r\n# autor: yo\n", "datos/a.txt:2: ", "unknown header key \"autor\""},
      {"a.txt", "# rol: r\n# rol: s\n", "datos/a.txt:2: ", "twice"},
      {"a.txt", "#rol: r\n", "datos/a.txt:1: ", "# key: value"},
      {"a.txt", "# rol:\n", "datos/a.txt:1: ", "# key: value"},
      {"a.txt", kCabecera + "# forma: arbol\n", "datos/a.txt:5: ", "unknown forma"},
      {"a.txt", kCabecera + "# cuantas: 3\nx\ny\n", "datos/a.txt:5: ", "cuantas says 3, the file holds 2"},
      {"a.txt", kCabecera + "# cuantas: tres\n", "datos/a.txt:5: ", "not a number"},
      {"a.txt", kCabecera + "# largos: 4-3\n", "datos/a.txt:5: ", "largos"},
      {"a.txt", kCabecera + "# largos: 2-3\nab\nabcd\n", "datos/a.txt:7: ", "4 bytes outside largos 2-3"},
      {"a.txt", kCabecera + "# largos: 2-3\nab\na\n", "datos/a.txt:7: ", "1 bytes outside largos 2-3"},
      {"a.txt", kCabecera + "x\n\ny\n", "datos/a.txt:6: ", "vacias"},
      {"a.txt", kCabecera + "x\n\\\n", "datos/a.txt:6: ", "vacias"},
      {"a.txt", kCabecera + "x\r\ny\r\n", "datos/a.txt:5: ", "carriage return"},
      {"a.txt", "# rol: r\r\n", "datos/a.txt:1: ", "carriage return"},
      {"a.txt", kCabecera + "x\ny \n", "datos/a.txt:6: ", "trailing space"},
      {"a.txt", kCabecera + "x\ty\t\n", "datos/a.txt:5: ", "trailing space or tab"},
      {"a.txt", kCabecera + "a\xC3(\n", "datos/a.txt:5: ", "UTF-8"},
      {"a.txt", kCabecera + "\xC0\xAF\n", "datos/a.txt:5: ", "UTF-8"},        // overlong "/"
      {"a.txt", kCabecera + "\xED\xA0\x80\n", "datos/a.txt:5: ", "UTF-8"},    // a surrogate
      {"a.txt", kCabecera + "a\xC3", "datos/a.txt:5: ", "UTF-8"},             // cut at the end
      {"a.txt", kCabecera + std::string("a\0b\n", 4), "datos/a.txt:5: ", "control character"},
      {"a.txt", kCabecera + std::string(65536, 'x') + "\n", "datos/a.txt:5: ", "65535"},
      {"Lista.txt", kCabecera, "datos/Lista.txt:1: ", "list name"},
      {"1lista.txt", kCabecera, "datos/1lista.txt:1: ", "list name"},
      {"lista.csv", kCabecera, "datos/lista.csv:1: ", ".txt"},
      {"lista.6.txt", kCabecera, "datos/lista.6.txt:1: ", "0 to 5"},
      {"lista.a.b.txt", kCabecera, "datos/lista.a.b.txt:1: ", "0 to 5"},
      {"a.txt", kCabecera + "# forma: numerada\nuno\t1\ndos\n", "datos/a.txt:7: ", "ENTRY<TAB>N"},
      {"a.txt", kCabecera + "# forma: numerada\nuno\t65536\n", "datos/a.txt:6: ", "ENTRY<TAB>N"},
      {"a.txt", kCabecera + "# forma: numerada\nuno\t-1\n", "datos/a.txt:6: ", "ENTRY<TAB>N"},
      {"a.txt", kCabecera + "# forma: numerada\n# largos: 3-4\nab\t1\n", "datos/a.txt:7: ", "outside largos"},
  };
  for (const Caso& c : casos) {
    const std::string fallo = fallo_de(c.archivo, c.contenido);
    // A bad source that is accepted gives "", which cannot start with the wanted place, so it
    // fails here too.
    EXPECT_TRUE(fallo.starts_with(c.inicio)) << fallo << "\nwanted " << c.inicio;
    EXPECT_NE(fallo.find(c.motivo), std::string::npos) << fallo << "\nwanted " << c.motivo;
  }
}

TEST(VeloGenerador, TakesEntriesVerbatim) {
  struct Caso {
    std::string contenido;
    std::vector<std::string> entradas;
  };
  // One leading "\" is dropped whatever follows it: "\\dos" keeps its second one, and a line of
  // "\" alone becomes an empty entry, which needs vacias. The largos bounds count bytes, so "ñu"
  // is 3 and just reaches the minimum of 3-6, as "cuatro" just reaches the maximum.
  const Caso casos[] = {
      {kCabecera, {}},
      {kCabecera + "uno\ndos", {"uno", "dos"}},                                // no final line feed
      {kCabecera + "\\#uno\n\\\\dos\n\\tres\n", {"#uno", "\\dos", "tres"}},     // a leading "\" dropped
      {kCabecera + " dos  espacios\n", {" dos  espacios"}},                    // inner and leading spaces stay
      {kCabecera + "# vacias: si\nuno\n\n\\\n", {"uno", "", ""}},
      {kCabecera + "# cuantas: 2\n# largos: 3-6\n# forma: velada\n\xC3\xB1u\ncuatro\n", {"\xC3\xB1u", "cuatro"}},
  };
  for (const Caso& c : casos) {
    // Must stop the test on a refusal, because the next line calls `leer_lista` again with nothing
    // to catch its exception.
    ASSERT_EQ(fallo_de("a.txt", c.contenido), "") << c.contenido;
    EXPECT_EQ(leer_lista("a.txt", c.contenido).entradas, c.entradas) << c.contenido;
  }
}

TEST(VeloGenerador, SplitsTheNumberOffANumberedEntry) {
  // The bounds 2-9 apply to the entry without its number: "PERSON" has 6 bytes, though its line
  // has 10. The "\" of the last entry is dropped after the split, leaving "#x", 2 bytes long.
  const ListaFuente l =
      leer_lista("a.txt", kCabecera + "# forma: numerada\n# largos: 2-9\nPERSON\t236\nuna\tvez\t7\n\\#x\t0\n");
  EXPECT_EQ(l.forma, Forma::Numerada);
  EXPECT_EQ(l.entradas, (std::vector<std::string>{"PERSON", "una\tvez", "#x"}));  // split at the last tab
  EXPECT_EQ(l.numeros, (std::vector<uint16_t>{236, 7, 0}));
}

TEST(VeloGenerador, ReadsTheHeader) {
  const ListaFuente l = leer_lista("/x/y/lista_de_meses.txt", "# rol: meses\n# idiomas: es, en\n# fuente: f\n# licencia: l\nenero\n");
  EXPECT_EQ(l.nombre, "lista_de_meses");
  EXPECT_EQ(l.archivo, "lista_de_meses.txt");
  EXPECT_EQ(l.grupo, "");
  EXPECT_EQ(l.rol, "meses");
  // The value is all the text after the first ": " and is not split at the comma.
  EXPECT_EQ(l.idiomas, "es, en");
  EXPECT_EQ(l.forma, Forma::Velada);
}

// Builds valid one-entry members of `grupo`, all in folder "d/" and in the order of `ks`, so a
// caller can shuffle the members or leave one out.
std::vector<ListaFuente> miembros(const std::string& grupo, std::vector<int> ks) {
  std::vector<ListaFuente> v;
  for (int k : ks) v.push_back(leer_lista("d/" + grupo + "." + std::to_string(k) + ".txt", kCabecera + "x\n"));
  return v;
}

// The folders of the lists reach neither their names nor the file names the output carries.
TEST(VeloGenerador, GathersAGroupOfSixMembers) {
  // Members arrive shuffled, and the two loose lists have paths whose order (x/b before y/z/a) is
  // the reverse of their name order, so only a sort by name gives the result expected below.
  std::vector<ListaFuente> v = miembros("etiquetas", {5, 3, 1, 0, 2, 4});
  v.push_back(leer_lista("x/b.txt", kCabecera));
  v.push_back(leer_lista("y/z/a.txt", kCabecera));
  const ColeccionDeFuentes c = reunir_listas(v);
  ASSERT_EQ(c.grupos.size(), 1u);
  EXPECT_EQ(c.grupos[0].nombre, "etiquetas");
  // The file name has a dot before the member number and the list name an underscore:
  // etiquetas.3.txt gives etiquetas_3 in slot 3.
  for (size_t k = 0; k < 6; ++k) EXPECT_EQ(c.grupos[0].miembros[k], "etiquetas_" + std::to_string(k));
  std::vector<std::string> nombres, archivos;
  for (const ListaFuente& l : c.listas) {
    nombres.push_back(l.nombre);
    archivos.push_back(l.archivo);
  }
  EXPECT_EQ(nombres, (std::vector<std::string>{"a", "b", "etiquetas_0", "etiquetas_1", "etiquetas_2", "etiquetas_3",
                                                "etiquetas_4", "etiquetas_5"}));
  EXPECT_EQ(archivos, (std::vector<std::string>{"a.txt", "b.txt", "etiquetas.0.txt", "etiquetas.1.txt", "etiquetas.2.txt",
                                                 "etiquetas.3.txt", "etiquetas.4.txt", "etiquetas.5.txt"}));
}

TEST(VeloGenerador, RejectsBadCollections) {
  struct Caso {
    std::vector<ListaFuente> listas;
    const char* motivo;
  };
  // Takes the vector by value and returns it with one more list from folder "d/". Each list is
  // valid alone; only the collection is at fault.
  auto con = [](std::vector<ListaFuente> v, const std::string& archivo) {
    v.push_back(leer_lista("d/" + archivo, kCabecera));
    return v;
  };
  auto en = [](const std::string& ruta) { return std::vector<ListaFuente>{leer_lista(ruta, kCabecera + "x\n")}; };
  // In the name clashes the file with the later path is blamed: "d/g.2.txt" sorts before
  // "d/g_2.txt" because "." comes before "_", so the second is reported. The split group is
  // refused while the lists are walked, before the search for absent members, so two members are
  // enough to show it. A missing member is reported at the first member present, here d/g.0.txt.
  const Caso casos[] = {
      {miembros("g", {0, 1, 2, 4, 5}), "lacks its member g.3.txt"},
      {con(miembros("g", {0, 1, 2, 3, 4, 5}), "g_2.txt"), "the list name \"g_2\" also comes from d/g.2.txt"},
      {con(en("c/a.txt"), "a.txt"), "the file name a.txt is also used by c/a.txt"},
      {con(en("a.txt"), "a.txt"), "the file name a.txt is also used by a.txt"},
      {con(en("c/g.0.txt"), "g.1.txt"), "the members of the group \"g\" are split between c/ and d/"},
      {con(miembros("g", {0, 1, 2, 3, 4, 5}), "g.txt"), "names both a list and a group"},
      {con({}, "listas_generadas.txt"), "the generated code uses itself"},
  };
  for (const Caso& c : casos) {
    std::string fallo;
    try {
      reunir_listas(c.listas);
    } catch (const ErrorDeFuente& e) {
      fallo = e.what();
    }
    // The cases are arranged so that the file blamed is in "d/"; an accepted collection leaves
    // `fallo` empty and fails here.
    EXPECT_TRUE(fallo.starts_with("d/")) << fallo;
    EXPECT_NE(fallo.find(c.motivo), std::string::npos) << fallo << "\nwanted " << c.motivo;
  }
}

// ---- Fingerprint forms ----

const std::string kHuellas = kCabecera + "# forma: huellas\n# semilla: 0x2a\n";

TEST(GeneradorDeHuellas, RejectsBadFingerprintSources) {
  struct Caso {
    std::string contenido;
    const char* inicio;
    const char* motivo;
  };
  const Caso casos[] = {
      // header keys of the wrong form, or missing
      {kCabecera + "# forma: huellas\nx\n", "datos/a.txt:1: ", "one of"},
      {kHuellas + "# inicio: 0x1\n", "datos/a.txt:7: ", "one of"},
      {kCabecera + "# forma: huellas32\n# semilla: 0x1\n", "datos/a.txt:6: ", "no seed"},
      {kCabecera + "# forma: frases\n", "datos/a.txt:5: ", "needs \"# semilla"},
      {kCabecera + "# forma: frases_de_tokens\n# semilla: 0x1\n", "datos/a.txt:5: ", "limite"},
      {kCabecera + "# forma: frases\n# semilla: 0x1\n# inicio: 0x2\n", "datos/a.txt:7: ", "not \"# inicio"},
      {kCabecera + "# limite: 9\n", "datos/a.txt:5: ", "limite belongs"},
      {kCabecera + "# semilla: 0x9\n", "datos/a.txt:5: ", "fingerprint forms"},
      {kHuellas + "# filtros: no\n", "datos/a.txt:7: ", "filtros belongs"},
      {kHuellas + "# vacias: si\n", "datos/a.txt:7: ", "no empty entries"},
      {kCabecera + "# forma: huellas\n# semilla: 2a\n", "datos/a.txt:6: ", "hexadecimal"},
      {kCabecera + "# forma: huellas\n# semilla: 0x12345678901234567\n", "datos/a.txt:6: ", "hexadecimal"},
      {kCabecera + "# forma: frases_de_tokens\n# semilla: 0x1\n# limite: 0\n", "datos/a.txt:7: ", "1 to 65535"},
      {kHuellas + "# pliegue: todo\n", "datos/a.txt:7: ", "pliegue is"},
      // entries the reader's fold would change
      {kHuellas + "avila\nAvila\n", "datos/a.txt:8: ", "fold"},
      {kHuellas + "\xC3\xA1vila\n", "datos/a.txt:7: ", "fold"},
      {kHuellas + "a\xCC\x81vila\n", "datos/a.txt:7: ", "fold"},
      {kHuellas + "# pliegue: clave\no'neill\n", "datos/a.txt:8: ", "apostrophe"},
      {kHuellas + "# pliegue: clave\ndangelo\nd\xE2\x80\x99" "angelo\n", "datos/a.txt:9: ", "apostrophe"},
      {kHuellas + "# pliegue: clave\njean-pierre\n", "datos/a.txt:8: ", "punctuation"},
      {kHuellas + "# pliegue: clave\na  b\n", "datos/a.txt:8: ", "single spaces"},
      {kCabecera + "# forma: frases_fijas\n# semilla: 0x1\nS.A\n", "datos/a.txt:7: ", "fold"},  // clave by default
      // entries that could never match, or would match twice
      {kHuellas + "uno\ndos\nuno\n", "datos/a.txt:9: ", "first at line 7"},
      {kHuellas + "\\\n", "datos/a.txt:7: ", "empty entry"},
      {kCabecera + "# forma: frases\n# semilla: 0x1\na b c d e\n", "datos/a.txt:7: ", "at most 4 words"},
      {kCabecera + "# forma: frases\n# semilla: 0x1\na  b\n", "datos/a.txt:7: ", "single spaces"},
      {kCabecera + "# forma: frases_de_tokens\n# semilla: 0x1\n# limite: 5\nabc de\n", "datos/a.txt:8: ", "over limite 5"},
      {kCabecera + "# forma: frases_de_tokens\n# semilla: 0x1\n# limite: 9\nab\t4\n", "datos/a.txt:8: ", "V from 0 to 3"},
  };
  for (const Caso& c : casos) {
    const std::string fallo = fallo_de("a.txt", c.contenido);
    EXPECT_TRUE(fallo.starts_with(c.inicio)) << fallo << "\nwanted " << c.inicio << "\n" << c.contenido;
    EXPECT_NE(fallo.find(c.motivo), std::string::npos) << fallo << "\nwanted " << c.motivo;
  }
}

TEST(GeneradorDeHuellas, ReadsFingerprintHeadersAndEntries) {
  // The seed comes before the forma key on purpose: `comprobar_cabecera` judges which keys fit the
  // form only after the whole header is read, so their order is free.
  const ListaFuente l = leer_lista("a.txt", kCabecera + "# semilla: 0xFFfe\n# forma: frases_de_tokens\n# limite: 12\n# filtros: no\n"
                                                       "sr garcia\t2\n\xC3\x85sa\n");
  EXPECT_EQ(l.forma, Forma::FrasesDeTokens);
  // An unset optional equals no number, so this also checks that the seed was read, with digits of
  // mixed case.
  EXPECT_EQ(l.semilla, 0xFFFEu);
  EXPECT_EQ(l.limite, 12);
  EXPECT_FALSE(l.filtros);
  EXPECT_EQ(l.entradas, (std::vector<std::string>{"sr garcia", "\xC3\x85sa"}));  // Å is no fold-table letter
  // The second phrase has no tab and takes variant 0, which keeps one number per entry.
  EXPECT_EQ(l.numeros, (std::vector<uint16_t>{2, 0}));
  // Eight header lines come first, four from `kCabecera` and four here, so the entries are at 9
  // and 10.
  EXPECT_EQ(l.lineas, (std::vector<uint64_t>{9, 10}));
  // Bytes as written, when the reader feeds them so.
  EXPECT_EQ(fallo_de("a.txt", kHuellas + "# pliegue: ninguno\nAKIA\nsk_live_\n"), "");
}

TEST(GeneradorDeHuellas, RefusesTwoEntriesWithOneFingerprint) {
  // Two words whose 32-bit fingerprints are equal.
  const ListaFuente l = leer_lista("a.txt", kCabecera + "# forma: huellas32\nabkkcy\nuno\nadautt\n");
  std::string fallo;
  try {
    // `leer_lista` accepted the three entries because it compares their text; equal fingerprints
    // come to light only once they are computed.
    calcular_huellas(l);
  } catch (const ErrorDeFuente& e) {
    fallo = e.what();
  }
  EXPECT_EQ(fallo, "a.txt:8: same fingerprint as the entry of line 6 (drop or reword one of them)");
}

TEST(GeneradorDeHuellas, AFingerprintListIsNoGroupMember) {
  std::vector<ListaFuente> v = miembros("g", {0, 1, 2, 3, 4});
  // With this file all six members are present and in one folder, so neither a missing member nor
  // a split group can be what is refused. The source is valid when read alone.
  v.push_back(leer_lista("d/g.5.txt", kHuellas + "x\n"));
  EXPECT_THROW(reunir_listas(v), ErrorDeFuente);
}

// The generator's phrase tables are the tables the engine's builder makes of the same
// phrases, filters included.
TEST(GeneradorDeHuellas, PhraseTablesAgreeWithTheEnginesBuilder) {
  // The phrases have 1, 2, 4 and 1 words, so the three-word bucket stays empty. The accented one
  // needs "pliegue: ninguno", as the default fold check would refuse its "ú".
  const std::vector<std::string_view> frases = {"nif", "tax id", "numero de la seguridad", "n\xC3\xBAmero"};
  for (const char* filtros : {"si", "no"}) {
    std::string cuerpo;
    for (std::string_view f : frases) cuerpo += std::string(f) + "\n";
    const ListaFuente l = leer_lista(
        "a.txt", kCabecera + "# forma: frases\n# semilla: 0x5\n# pliegue: ninguno\n# filtros: " + filtros + "\n" + cuerpo);
    const HuellasCalculadas h = calcular_huellas(l);
    // The seed must equal the "0x5" of the header, or no fingerprint would match.
    auto r = construir_tabla_de_frases(frases, 5);
    // Stops the test if the builder refused the phrases, since `std::get` on the next line would
    // throw.
    ASSERT_TRUE(std::holds_alternative<TablaDeFrasesConstruida>(r));
    const TablaDeFrases& t = std::get<TablaDeFrasesConstruida>(r).tabla();
    // The counts, cuts and fingerprints are compared with filters on and off, as the filtros key
    // must not change them.
    EXPECT_EQ(h.conteos, std::vector<uint8_t>(t.conteos.vista().begin(), t.conteos.vista().end()));
    EXPECT_EQ(h.cortes, std::vector<uint32_t>(t.cortes.vista().begin(), t.cortes.vista().end()));
    EXPECT_EQ(h.huellas, std::vector<uint64_t>(t.huellas.vista().begin(), t.huellas.vista().end()));
    if (std::string_view(filtros) == "si") {
      EXPECT_TRUE(std::equal(h.iniciales.begin(), h.iniciales.end(), t.iniciales));
      EXPECT_EQ(h.largos, t.largos);
    } else {
      // With every bit set the length filter turns nothing away.
      EXPECT_EQ(h.largos, ~uint64_t{0});
    }
  }
}

// A filtered phrase table keeps the bit of each of its last words and no other, so a walk
// turns away exactly the tokens that end no phrase (but for a shared bit), and likewise the
// bit of the word before the last of each phrase of two words or more; an unfiltered one
// keeps no last-word filter.
TEST(GeneradorDeHuellas, PhraseTablesKeepTheBitOfEveryLastWord) {
  // A word counts once however many phrases share it: "tax id" and "id" both end in "id". In "a b
  // c" only "b" stands before the last word, and "a" leaves no bit; the one-word phrase "c" adds
  // none to `penultimas`.
  struct Caso {
    const char* filtros;
    std::vector<std::string> frases;
    std::vector<std::string_view> ultimas;     // the distinct last words
    std::vector<std::string_view> penultimas;  // the distinct words before them
  } casos[] = {
      {"si", {"nif", "tax id", "numero de la seguridad", "n\xC3\xBAmero", "id"}, {"nif", "id", "seguridad", "n\xC3\xBAmero"},
       {"tax", "la"}},
      {"si", {"a b c", "c"}, {"c"}, {"b"}},
      {"si", {"nif", "cif"}, {"nif", "cif"}, {}},
      {"no", {"nif", "tax id"}, {}, {}},
  };
  for (const Caso& caso : casos) {
    std::string cuerpo;
    for (const std::string& f : caso.frases) cuerpo += f + "\n";
    const ListaFuente l = leer_lista("a.txt", kCabecera + "# forma: frases\n# semilla: 0x5\n# pliegue: ninguno\n# filtros: " +
                                                  caso.filtros + "\n" + cuerpo);
    const HuellasCalculadas h = calcular_huellas(l);
    EXPECT_EQ(h.con_ultimas, std::string_view(caso.filtros) == "si") << caso.frases[0];
    // Without filters there is no last-word table to compare.
    if (!h.con_ultimas) continue;
    std::array<uint64_t, kPalabrasDelFiltroDeUltimas> esperados{};
    for (std::string_view u : caso.ultimas) {
      const unsigned b = bit_de_ultima_palabra(u);
      // The filter is a row of 64-bit words: bit 70 is bit 6 of word 1. The 1 must be 64 bits
      // wide, since a shift can reach 63, and the OR lets two words share a bit.
      esperados[b / 64] |= uint64_t{1} << (b % 64);
    }
    // Comparing whole arrays catches a stray extra bit as well as a missing one.
    EXPECT_EQ(h.ultimas, esperados) << caso.frases[0];
    std::array<uint64_t, kPalabrasDelFiltroDeUltimas> penultimas{};
    for (std::string_view u : caso.penultimas) {
      // Words before the last are placed by the same function as last words, but in a filter of
      // their own.
      const unsigned b = bit_de_ultima_palabra(u);
      penultimas[b / 64] |= uint64_t{1} << (b % 64);
    }
    // For "nif" and "cif", both single words, the expected filter is all zeros.
    EXPECT_EQ(h.penultimas, penultimas) << caso.frases[0];
  }
}

// The generator keeps its own copy of the character fold; it must refuse exactly what the
// engine's fold changes.
TEST(GeneradorDeHuellas, FoldCheckMatchesTheEnginesFold) {
  // The range takes in all that `queda_al_plegar` treats specially: A-Z, the Latin-1 letters,
  // 0x300-0x36F, 0x94D and 0xBCD. Marks are asked about separately because the fold drops them, so
  // a comparison with `plegar_caracter` alone does not settle them.
  for (char32_t c = 1; c < 0x3000; ++c)
    EXPECT_EQ(detalle::queda_al_plegar(c), plegar_caracter(c) == c && !es_marca(c)) << static_cast<uint32_t>(c);
}

}  // namespace
}  // namespace motor::generador
