/*
 * Checks how values already seen are turned into keys and found again: text is collapsed, folded
 * and split into words, the words become marked keys, and the keys are registered in maps,
 * forgotten and searched. Many tests are tables of inputs with the expected result, and print the
 * input when a case fails. Others hold two routes to the same answer against each other, so that a
 * change to one of them alone shows as a mismatch. The last tests share a fixture whose store
 * holds each marker's full name beside an index from name variants to markers, and search it after
 * both have been filled.
 */
#include "motor/nucleo/claves_de_reutilizacion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/conversacion.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

using Palabras = std::vector<std::string>;

TEST(ColapsarEspacios, UnEspacioPorHuecoYSinBordes) {
  struct Caso {
    std::string texto;
    // No value means the text needs no change, which differs from an empty result: "" gives
    // nullopt because it is already collapsed, while three spaces give "".
    std::optional<std::string> colapsado;
  };
  // One blank alone can still call for a change: a tab, a line break or a no-break space between
  // words must become a plain space, so counting runs of two or more is not enough. Accented
  // letters stay as they are; only blanks are touched.
  const Caso casos[] = {
      {"Ana Ruiz", std::nullopt},
      {"", std::nullopt},
      {" Ana  Ruiz\t", "Ana Ruiz"},
      {"Ana\u00A0Ruiz", "Ana Ruiz"},
      {"Ana\n\n Ruiz", "Ana Ruiz"},
      {"Ana\u3000Ruiz\u2028", "Ana Ruiz"},
      {"   ", ""},
      {" Ana", "Ana"},
      {"Ana ", "Ana"},
      {"A", std::nullopt},
      {"Ana\tRuiz", "Ana Ruiz"},
      {"Ana\vRuiz", "Ana Ruiz"},
      {"Ana  Ruiz", "Ana Ruiz"},
      {"Talleres Gil 12, S.L.", std::nullopt},
      {"Jos\u00E9 Ruiz", std::nullopt},
      {"Jos\u00E9  Ruiz", "Jos\u00E9 Ruiz"},
      // Past eight bytes, gaps on and across the bounds of each eight.
      {"Talleres Gil Ruiz Abad", std::nullopt},
      {"Tallere  Gil Ruiz", "Tallere Gil Ruiz"},
      {"Talleres  Gil Ruiz", "Talleres Gil Ruiz"},
      {"Talleres Gil Ruiz Abad  ", "Talleres Gil Ruiz Abad"},
      {"Talleres Gil Ruiz Abad ", "Talleres Gil Ruiz Abad"},
      {"Talleres Gil Ruiz Abad X", std::nullopt},
      {" Talleres Gil", "Talleres Gil"},
      {"Talleres\tGil Ruiz", "Talleres Gil Ruiz"},
      {"Talleres Gil\nRuiz Abad", "Talleres Gil Ruiz Abad"},
      {"Talleres Gil Jos\u00E9 Abad", std::nullopt},
      {"Talleres Gil Jos\u00E9  Abad", "Talleres Gil Jos\u00E9 Abad"},
      {"T a l l e r e s  G i l", "T a l l e r e s G i l"},
      {"T a l l e r e s G i l", std::nullopt},
      // Spaces of other widths, alone, beside ASCII ones and at either end.
      {"Ana\u00A0Ruiz", "Ana Ruiz"},
      {"\u00A0Ana", "Ana"},
      {"Talleres Gil\u2009 Ruiz\u00A0", "Talleres Gil Ruiz"},
      {"Talleres \u00A0Jos\u00E9\u3000Abad", "Talleres Jos\u00E9 Abad"},
      // Runs of more than eight bytes after a gap, a control byte and DEL inside them.
      {"Ana  Talleres\x01GilRuizAbad\x7FSoler  X", "Ana Talleres\x01GilRuizAbad\x7FSoler X"},
      {"Ana  Garc\u00EDaTalleresGilRuiz\tAbadSolerCastro ", "Ana Garc\u00EDaTalleresGilRuiz AbadSolerCastro"},
  };
  for (const Caso& c : casos) EXPECT_EQ(colapsar_espacios(c.texto), c.colapsado) << c.texto;
}

TEST(ClaveSinEspacios, IgualSiSoloCambianEspaciosPuntuacionMayusculasOAcentos) {
  const std::string clave = clave_sin_espacios("ABC-123");
  // The literal is split after the escape because a hex escape takes every hex digit that follows:
  // joined, the "abc123" would be read as part of the escape. The byte 1 at the front belongs to
  // the key.
  EXPECT_EQ(clave, "\x01" "abc123");
  for (const char* v : {"abc 123", "A.B.C. 1 2 3", "a\u00A0b\u2013c/123", "\u00C1BC 123"}) EXPECT_EQ(clave_sin_espacios(v), clave) << v;
  EXPECT_NE(clave_sin_espacios("ABC-124"), clave);
  // Folding here can lengthen the text: one sharp s becomes two letters. The next case has its
  // accent as a separate combining character, which must vanish as a precomposed one does.
  EXPECT_EQ(clave_sin_espacios("M\u00FCller Stra\u00DFe"), "\x01" "mullerstrasse");
  EXPECT_EQ(clave_sin_espacios("Jose\u0301"), "\x01" "jose");
  // A value with no letters or digits still gives the leading byte, so the empty text and " - "
  // end up with the same key. A caller cannot tell such values apart by it.
  EXPECT_EQ(clave_sin_espacios(""), "\x01");
  EXPECT_EQ(clave_sin_espacios(" - "), "\x01");
}

TEST(PalabrasLimpias, SinLoQueRodeaLasLetrasYCifras) {
  // Words made of punctuation alone disappear instead of leaving empty entries, and the case and
  // accents of the rest are kept.
  EXPECT_EQ(palabras_limpias("-- ... \u00BFQui\u00E9n?"), Palabras{"Qui\u00E9n"});
  // Only the edges of a word are trimmed, so the hyphen between two letters stays and the name
  // remains one word.
  EXPECT_EQ(palabras_limpias("(Garc\u00EDa-L\u00F3pez),"), Palabras{"Garc\u00EDa-L\u00F3pez"});
  // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
  // comma inside them would split the macro's argument in two.
  EXPECT_EQ(palabras_limpias("Smith & Co."), (Palabras{"Smith", "Co"}));
  EXPECT_TRUE(palabras_limpias(" ,; ").empty());
}

TEST(PalabrasPlegadasPorBlancos, PlieganCadaPalabraYGuardanSusPuntos) {
  // Unlike the clean words above, these are cut at blanks alone and folded, so "S.A." keeps both
  // its points and becomes "s.a.".
  EXPECT_EQ(palabras_plegadas_por_blancos(" \u00C1lvaro  P\u00C9REZ S.A. "), (Palabras{"alvaro", "perez", "s.a."}));
  // The combining accent is dropped, but the O with a stroke comes through unchanged, capital
  // included.
  EXPECT_EQ(palabras_plegadas_por_blancos("Jose\u0301 \u00D8ster"), (Palabras{"jose", "\u00D8ster"}));
}

TEST(EsTratamiento, TitulosDeLasSeisLenguas) {
  // Case is ignored for plain titles and any number of final points is accepted, as in "Prof...".
  // Forms with ordinal signs or superscript letters count too.
  for (const char* t : {"Dr.", "dr", "DRA", "Sra.", "Se\u00F1or", "D\u00F1a.", "Mrs", "Mme", "Herr", "Herrn",
                        "Sig.ra", "Dott.ssa", "Excmo.", "Prof...", "D\u00AA", "Sr.\u00AA", "Eng.\u00BA", "M\u1D50\u1D49"})
    EXPECT_TRUE(es_tratamiento(t)) << t;
  // The match is on the whole word: a longer word that begins like a title fails, and so does
  // "Sr.Ana", where the point is not at the end. Case does matter for the ordinal form, since it
  // is accepted above with a capital D and refused here with a small one.
  for (const char* t : {"Ana", "Doctorado", "Drs", "", "...", "D", "Sr.Ana", "d\u00AA"}) EXPECT_FALSE(es_tratamiento(t)) << t;
}

// Every table asked in full: the fold, both fingerprint tables, then the veiled list.
bool es_tratamiento_preguntando_todo(std::string_view palabra) {
  while (!palabra.empty() && palabra.back() == '.') palabra.remove_suffix(1);
  // A word of points alone, such as "...", has been stripped to nothing by now and is not a title.
  if (palabra.empty()) return false;
  // Each fingerprint must start from the inicio of the table it is looked up in, so one worked out
  // for the first table cannot be reused for the second.
  const TablaDeHuellas& plegados = datos::huellas_de_tratamientos;
  const TablaDeHuellas& escritos = datos::huellas_de_tratamientos_escritos;
  // A hit in any one of the three is enough. The word itself goes to both fingerprint functions,
  // while the veiled list is asked with a folded copy.
  return huella_en_tabla(plegados, huella_de_palabra_desde(plegados.inicio, palabra)) ||
         huella_en_tabla(escritos, seguir_huella(escritos.inicio, palabra)) ||
         buscar_en_lista_velada(datos::tratamientos, plegar_por_caracteres(palabra)).has_value();
}

TEST(EsTratamiento, ContestaComoPreguntandoTodasLasTablas) {
  const ListaVelada& lista = datos::tratamientos;
  // Without this, an empty list would skip the loop below and leave its generated words untested
  // with no sign of it.
  ASSERT_GT(lista.cuantas, 0u);
  std::vector<std::string> palabras = {
      "", "D", "Dr", "Drs", "Sres", "Sres..", "Messrs", "MESSRS", "Herrn", "Fray", "Lady", "Ladys", "Excmo",
      "Exc", "Se\u00F1or", "D\u00AA", "\u00D1and\u00FA", "Ana", "Quintanillaceberenguer",
      std::string(63, 'a'), std::string(64, 'a'), std::string(65, 'a'), std::string(64, 'S'), "Sr.Ana",
      "1", "12345678", "123456789", "-Dr", "Dr-"};
  for (uint64_t k = 0; k < lista.cuantas; ++k) {
    const std::string entrada(entrada_desvelada(lista, k));
    // The edits below touch the first and last byte and cut one off either end, which needs at
    // least one byte. An entry of exactly one byte is fine: the cuts then give the empty word.
    ASSERT_FALSE(entrada.empty());
    std::string mayuscula = entrada;
    mayuscula[0] = a_mayuscula_ascii(mayuscula[0]);
    std::string otra_primera = entrada;
    // Choosing between two letters guarantees that the byte really changes: an entry starting with
    // "q" gets "w", and any other gets "q".
    otra_primera[0] = otra_primera[0] == 'q' ? 'w' : 'q';
    std::string otra_ultima = entrada;
    otra_ultima.back() = otra_ultima.back() == 'q' ? 'w' : 'q';
    // The entry is also checked on its own, because the comparison at the end would pass if both
    // sides wrongly said no.
    EXPECT_TRUE(es_tratamiento(entrada)) << entrada;
    // Near misses of the entry, plus two long tails: a two-byte entry grows to 42 and 72 bytes, on
    // either side of the 64 tried above. The loop variable is a copy because the elements of an
    // initializer list are const and could not be moved from.
    for (std::string w : {entrada, mayuscula, entrada + ".", entrada + "s", entrada + "\u00E9", "x" + entrada,
                          entrada.substr(1), entrada.substr(0, entrada.size() - 1), otra_primera, otra_ultima,
                          entrada + std::string(40, 'e'), entrada + std::string(70, 'e')})
      palabras.push_back(std::move(w));
  }
  for (const std::string& w : palabras) EXPECT_EQ(es_tratamiento(w), es_tratamiento_preguntando_todo(w)) << w;
}

TEST(QuitarTratamientosIniciales, TitulosDelantePalabrasPlegadasDetras) {
  struct Caso {
    std::string nombre;
    // The titles taken off, folded, without their final points and joined by one space; no value
    // when there were none.
    std::optional<std::string> tratamientos;
    Palabras palabras;
  };
  // Titles are taken from the front until the first word that is not one, so "Dr." after "Ana"
  // stays a word and keeps its point. Taking one off must leave at least one word, which is why
  // "Dr." alone comes back as the word "dr.".
  const Caso casos[] = {
      {"Dr. Ana Ruiz", "dr", {"ana", "ruiz"}},
      {"  Sra.   \u00C1na  ", "sra", {"ana"}},
      {"Dr. Prof. Ana", "dr prof", {"ana"}},
      {"Dr. Prof.", "dr", {"prof."}},  // the last word is never a title
      {"Dr.", std::nullopt, {"dr."}},
      {"Ana Dr. Ruiz", std::nullopt, {"ana", "dr.", "ruiz"}},
      {"Sr. O'Neill", "sr", {"o'neill"}},
      {"", std::nullopt, {}},
      // Eight words and more than eight.
      {"Dr. Sr. Ana Mar\u00EDa de la Ruiz Gil", "dr sr", {"ana", "maria", "de", "la", "ruiz", "gil"}},
      {"Dr. Sr. Prof. Ana Mar\u00EDa de la Ruiz y Gil Sanz",
       "dr sr prof",
       {"ana", "maria", "de", "la", "ruiz", "y", "gil", "sanz"}},
      // Words longer than eight bytes between spaces of other widths and a tab.
      {"Dr.\u00A0Mar\u00EDaJosefinaGarc\u00EDa\tRuizSolerAbadCastro\u2003", "dr",
       {"mariajosefinagarcia", "ruizsolerabadcastro"}},
      {"\u3000AnaBelenRuizSoler  Abad", std::nullopt, {"anabelenruizsoler", "abad"}},
  };
  for (const Caso& c : casos) {
    const NombreSinTratamientos r = quitar_tratamientos_iniciales(c.nombre);
    EXPECT_EQ(r.tratamientos, c.tratamientos) << c.nombre;
    EXPECT_EQ(r.palabras, c.palabras) << c.nombre;
  }
}

// Words of every length around eight bytes, with the bytes next to "A" and "Z", and words that
// stop being ASCII after their first eight bytes: each folded as the folding of plegado.h does.
TEST(QuitarTratamientosIniciales, CadaPalabraPlegadaComoPorCaracteres) {
  // In the first word, "@" and "[" are the neighbours of "A" and "Z", and the backquote and "{"
  // those of "a" and "z", so a range check off by one would alter them. The literal with control
  // bytes is split because its next letter is a hex digit.
  const std::string palabras[] = {"@AZ[`az{", "QUINTANILLACEBERENGUER", "Quintanilla@[Z]A`{0}9", "ABCDEFG",
                                  "ABCDEFGHI", "MARTINEZ\u00C1LVAREZ", "ZZZZZZZZ\u0301X", "\x7F\x01" "AbCdEfGhIjK",
                                  std::string(70, 'Q')};
  for (const std::string& palabra : palabras) {
    const std::string plegada = plegar_por_caracteres(palabra);
    // The word under test goes last, where it cannot be taken for a title, and "Ana" in front is
    // not one, so both words must come back.
    const NombreSinTratamientos r = quitar_tratamientos_iniciales("Ana " + palabra);
    EXPECT_EQ(r.palabras, (Palabras{"ana", plegada})) << palabra;
    // The map is left empty: the keys must come from the name alone, whether or not anything is
    // registered under them.
    const MapaDeVariantes v = nuevo_mapa_abierto<std::string, ListaCorta<std::string>>(ClavesDeHash{1, 2});
    const NombreConVariantes claves = nombre_con_variantes(v, palabra);
    // A one-word name is both its first and its last word, so it gives two keys, "<" and ">"
    // before the same folded word. This stops the test before the loop reads keys that were not
    // made.
    ASSERT_EQ(claves.cuantas, 2u) << palabra;
    for (size_t k = 0; k < 2; ++k) {
      EXPECT_EQ(claves.claves[k].front(), k == 0 ? '<' : '>') << palabra;
      EXPECT_EQ(claves.claves[k].substr(1), plegada) << palabra;
    }
  }
}

TEST(RegistrarVariantes, PrimeraYUltimaPalabraDeUnaPersonaPrimeraDeUnaOrganizacion) {
  MapaDeVariantes v = nuevo_mapa_abierto<std::string, ListaCorta<std::string>>(ClavesDeHash{1, 1});
  // The title is skipped and the middle word gets no key: this name is filed under "<ana" and
  // ">ruiz" only.
  registrar_variantes_de_nombre(v, "[PERSON_1]", "Dr. Ana Mar\u00EDa Ruiz");
  registrar_variantes_de_nombre(v, "[PERSON_2]", "Ana");
  registrar_variante_de_valor(v, "[ORGANIZATION_1]", "Dr. Acme  Ltd");
  // A blank value has no first word, so it adds no key, as the size of four below confirms.
  registrar_variante_de_valor(v, "[ORGANIZATION_2]", " ");
  // Names that share a key are listed in the order they were registered.
  EXPECT_EQ(v.at("<ana"), (Palabras{"[PERSON_1]", "[PERSON_2]"}));
  EXPECT_EQ(v.at(">ruiz"), Palabras{"[PERSON_1]"});
  EXPECT_EQ(v.at(">ana"), Palabras{"[PERSON_2]"});
  EXPECT_EQ(v.at("^dr."), Palabras{"[ORGANIZATION_1]"});  // organisations keep their titles
  EXPECT_EQ(v.size(), 4u);

  // The keys to clean are worked out from the value again, so it must be the text that was
  // registered. The other marker under "<ana" has to survive.
  olvidar_variantes(v, "[PERSON_1]", "Dr. Ana Mar\u00EDa Ruiz");
  EXPECT_EQ(v.at("<ana"), Palabras{"[PERSON_2]"});
  EXPECT_FALSE(v.contains(">ruiz"));  // a list left empty goes with its key
  olvidar_variantes(v, "[ORGANIZATION_1]", "Dr. Acme  Ltd");
  EXPECT_FALSE(v.contains("^dr."));
  EXPECT_EQ(v.size(), 2u);
}

TEST(ClavesDeOrganizacion, LaVarianteYLasPalabrasLimpiasDeUnaLectura) {
  const struct Caso {
    std::string valor;
  } casos[] = {{"Talleres Gil 12, S.L."}, {" \u00C1lvaro  P\u00C9REZ S.A. "}, {"-- (Acme) & Co."}, {" ,; "}, {" "}, {""},
               {"Uno Dos Tres Cuatro Cinco Seis Siete Ocho Nueve Diez"},
               // ASCII blanks other than the space, controls and DEL inside words, words of
               // punctuation alone, and one word that is not ASCII among ASCII ones.
               {"\tTALLERES\x7F  Gil\v12,\x01S.L.\r\n"}, {"..x.. ((A)) !?"}, {"A\x1F B\x0C-C-"},
               {"Acme \u00C9lite (S.A.)"}};
  for (const Caso& c : casos) {
    const ClavesDeOrganizacion claves = claves_de_organizacion(c.valor);
    const std::vector<std::string> variante = claves_de_variante_de_valor(c.valor);
    // A value without words has no variant, which the joint result shows as an empty string.
    EXPECT_EQ(claves.variante, variante.empty() ? "" : variante.front()) << c.valor;
    EXPECT_EQ(Palabras(claves.limpias.begin(), claves.limpias.end()), palabras_limpias(c.valor)) << c.valor;
  }
}

TEST(ClavesDeOrganizacion, ElRegistroPorClavesHechasIgualAlDelValor) {
  const std::string valores[] = {"Talleres Gil 12, S.L.", "Talleres Gil, S.L.", "-- (Acme) & Co.", " ",
                                 "Uno Dos Tres Cuatro Cinco Seis Siete Ocho Nueve Diez"};
  // Both maps get the same entries, one from the raw value and the other from keys made
  // beforehand, so they must end up alike.
  MapaDePrefijos por_valor = nuevo_mapa_abierto<std::string, ListaCorta<MarcadorCompartido>>(ClavesDeHash{4, 5});
  MapaDePrefijos por_claves = nuevo_mapa_abierto<std::string, ListaCorta<MarcadorCompartido>>(ClavesDeHash{4, 5});
  for (size_t k = 0; k < std::size(valores); ++k) {
    const std::string marcador = "[ORGANIZATION_" + std::to_string(k + 1) + "]";
    registrar_prefijos_de_organizacion(por_valor, marcador, std::string_view(valores[k]));
    registrar_prefijos_de_organizacion(por_claves, MarcadorCompartido(marcador),
                                       claves_de_organizacion(valores[k]));
  }
  // Reads the text behind each handle, since the two maps are filled with handles made separately.
  const auto textos = [](const ListaCorta<MarcadorCompartido>& lista) {
    Palabras r;
    for (const MarcadorCompartido& m : lista) r.emplace_back(*m);
    return r;
  };
  // A key is "^" with the folded first word, then a run of clean words from the start, spelled as
  // written. Both companies begin "Talleres Gil", so they share this key; with "12" added only the
  // first is left.
  EXPECT_EQ(textos(por_claves.at("^talleres Talleres Gil")), (Palabras{"[ORGANIZATION_1]", "[ORGANIZATION_2]"}));
  EXPECT_EQ(textos(por_claves.at("^talleres Talleres Gil 12 S.L")), Palabras{"[ORGANIZATION_1]"});
  EXPECT_EQ(textos(por_claves.at("^uno Uno Dos Tres Cuatro Cinco Seis Siete Ocho")), Palabras{"[ORGANIZATION_5]"});
  // Prefixes stop at eight words: the ten-word value has a key ending in "Ocho" but none ending in
  // "Nueve".
  EXPECT_FALSE(por_claves.contains("^uno Uno Dos Tres Cuatro Cinco Seis Siete Ocho Nueve"));
  // With equal sizes, finding every key of one map in the other proves the key sets are the same;
  // without this check, extra keys in por_claves would go unnoticed.
  ASSERT_EQ(por_claves.size(), por_valor.size());
  for (const auto& [clave, lista] : por_valor) EXPECT_EQ(textos(por_claves.at(clave)), textos(lista)) << clave;
}

TEST(EmpiezaPorPalabrasLimpias, LasPrimerasPalabrasLimpiasEnOrden) {
  using Vistas = std::vector<std::string_view>;
  // Whole words are compared, so "Gilberto" does not match "Gil", and a text with fewer words than
  // asked for fails. Punctuation around or between the words is skipped.
  const struct Caso {
    std::string texto;
    Vistas palabras;
    bool empieza;
  } casos[] = {
      {"Talleres Gil 12, S.L.", {"Talleres", "Gil"}, true},
      {"(Talleres)  Gil", {"Talleres", "Gil"}, true},
      {"Talleres", {"Talleres", "Gil"}, false},
      {"Talleres Gil", {"Talleres", "Gil"}, true},
      {"-- Talleres Gil", {"Talleres", "Gil"}, true},
      {"Talleres Gilberto", {"Talleres", "Gil"}, false},
      {"Gil Talleres", {"Talleres", "Gil"}, false},
  };
  for (const Caso& c : casos) EXPECT_EQ(empieza_por_palabras_limpias(c.texto, c.palabras), c.empieza) << c.texto;
}

class BuscarMarcadorDeNombre : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so every test starts with an empty store.
  AlmacenDeMarcadores almacen{ClavesDeHash{2, 3}};

  // Fills both halves of the store under one marker: the full name, and the index entries for its
  // first and last words.
  void conocer(const std::string& marcador, const std::string& nombre) {
    almacen.valores.emplace(marcador, nombre);
    registrar_variantes_de_nombre(almacen.marcador_por_variante, marcador, nombre);
  }
  std::optional<std::string> buscar(std::string_view v) { return buscar_marcador_de_nombre(almacen, v); }
};

TEST_F(BuscarMarcadorDeNombre, ElPrincipioOElFinalDeUnNombreConocido) {
  conocer("[PERSON_1]", "Ana Mar\u00EDa Ruiz");
  struct Caso {
    std::string valor;
    bool encontrado;
  };
  // A match is an unbroken run of words from the start or up to the end of the known name. "Ana
  // Ruiz" leaves out the middle word and "María" touches neither end, so both fail. "Sr." alone is
  // kept as the word "sr.", which is not in the name. A title in the search is accepted when the
  // known name has none.
  const Caso casos[] = {
      {"Ana", true},       {"Ruiz", true},          {"Ana Mar\u00EDa", true}, {"Mar\u00EDa Ruiz", true},
      {"ANA", true},       {"Sr. Ruiz", true},      {"Mar\u00EDa", false},    {"Ana Ruiz", false},
      {"Ruiz Ana", false}, {"Ana Mar\u00EDa Ruiz Gil", false}, {"", false}, {"Sr.", false},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(buscar(c.valor), c.encontrado ? std::optional<std::string>("[PERSON_1]") : std::nullopt) << c.valor;
  }
}

TEST_F(BuscarMarcadorDeNombre, UnNombreConTitulosSoloConLosMismosTitulos) {
  conocer("[PERSON_1]", "Sra. Ana Ruiz");
  // Titles are compared folded and without their point, so "Sra." and "sra" agree. Once the known
  // name carries a title, a search with none or with another finds nothing.
  EXPECT_EQ(buscar("Sra. Ruiz"), "[PERSON_1]");
  EXPECT_EQ(buscar("sra ana"), "[PERSON_1]");
  EXPECT_EQ(buscar("Ruiz"), std::nullopt);
  EXPECT_EQ(buscar("Dra. Ruiz"), std::nullopt);
}

TEST_F(BuscarMarcadorDeNombre, DosPersonasQueEncajanNoDanNinguna) {
  conocer("[PERSON_1]", "Ana Ruiz");
  conocer("[PERSON_2]", "Luis Ruiz");
  // Both names are filed under ">ruiz", and an ambiguous match gives no marker instead of the
  // first one; "Luis" fits only the second person.
  EXPECT_EQ(buscar("Ruiz"), std::nullopt);
  EXPECT_EQ(buscar("Luis"), "[PERSON_2]");
}

TEST_F(BuscarMarcadorDeNombre, UnMarcadorOlvidadoSePasaPorAlto) {
  conocer("[PERSON_1]", "Ana Ruiz");
  conocer("[PERSON_2]", "Luis Ruiz");
  // Only the name is removed, so the index still lists both markers under ">ruiz". The one without
  // a name must not count as a second match, or the search would be ambiguous and find nothing.
  almacen.valores.erase("[PERSON_1]");
  EXPECT_EQ(buscar("Ruiz"), "[PERSON_2]");
}

}  // namespace
}  // namespace motor
