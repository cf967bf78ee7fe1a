/*
 * Checks the organisation word predicates with tables of cases: each row holds an input and the
 * expected answer, and a failing row prints its text. Many tests ask the built-in data set. Others
 * copy `datos_de_organizacion()` and point some members at small lists or tables built by the
 * fixtures, so that one rule decides alone; the copy holds bare pointers, so a fixture has to live
 * as long as the set that points at it. The last tests read the source lists from disk and check
 * that their entries have the folded form the look-ups ask for, then look many of them up through
 * the public predicates.
 */
#include "motor/reglas/organizaciones/predicados_de_organizacion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "motor/datos/generador/fuentes_de_listas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion_interno.h"
#include "motor/texto/plegado.h"
#include "motor/texto/velo_de_prueba.h"
#include "motor/datos/generador/rutas_de_fuentes.h"

namespace motor {
namespace {

// ---- Fixtures: small lists and tables in place of the built-in ones ----

// Six veiled test lists as a group; the words all go to member 0.
struct GrupoDePrueba {
  // Owns the veiled lists, while `grupo` only holds addresses into them, so the whole object must
  // stay alive for as long as a data set points at `grupo`.
  std::array<std::unique_ptr<prueba::ListaDePrueba>, 6> listas;
  GrupoDeListas grupo{};
  explicit GrupoDePrueba(const std::vector<std::string>& palabras) {
    // All six slots are filled, with empty lists in 1 to 5, so a search through the group meets no
    // null pointer and a hit can only come from member 0.
    for (size_t k = 0; k < 6; ++k) {
      listas[k] = prueba::velar_palabras(k == 0 ? palabras : std::vector<std::string>{});
      grupo.listas[k] = &listas[k]->lista;
    }
  }
};

// A seeded fingerprint table over its own vector. `tabla` points into `huellas`, so a copy of this
// struct would still point at the vector of the first one; build it in place and keep it alive
// while it is used.
struct TablaDePrueba {
  std::vector<uint64_t> huellas;
  TablaDeHuellas tabla;
  TablaDePrueba(const std::vector<std::string>& palabras, uint64_t semilla) {
    for (const std::string& w : palabras) huellas.push_back(huella_de_palabra(semilla, w));
    // The look-up bisects, so unsorted fingerprints would hide entries that are there. The address
    // is taken on the next line, after the last push_back, because a growing vector moves its
    // data.
    std::sort(huellas.begin(), huellas.end());
    tabla = {huellas.data(), huellas.size(), semilla, inicio_sembrado(semilla)};
  }
};

// The 32-bit counterpart, without a seed: the fingerprint depends on the word alone. It has the
// same needs, sorted values and a vector that outlives the table's users.
struct TablaDePrueba32 {
  std::vector<uint32_t> huellas;
  TablaDeHuellas32 tabla;
  explicit TablaDePrueba32(const std::vector<std::string>& palabras) {
    for (const std::string& w : palabras) huellas.push_back(huella32_de_palabra(w));
    std::sort(huellas.begin(), huellas.end());
    tabla = {huellas.data(), huellas.size()};
  }
};

// ---- Legal forms ----

// Every kind of white space splits, ASCII or longer, and a longer character that is none
// stays in its piece, wherever the text puts them.
TEST(OrganizacionPiezasEntreEspacios, CadaEspacioDondeQuieraQueEste) {
  // Growing the first piece from 0 to 40 letters shifts every separator by one byte each time, so
  // a scan that read several bytes at once would meet them at each place within a block.
  for (size_t antes = 0; antes <= 40; ++antes) {
    // U+00A0 takes two bytes and U+3000 three, and both must cut. The letter after U+3000 is also
    // longer than a byte but must stay in its piece. Tab, line feed and space in a row make one
    // cut, and the final U+00A0 leaves no empty piece behind.
    const std::string texto = std::string(antes, 'a') + "x y\u00A0z\u3000\u00E9w\t\n v\u00A0";
    std::string unidas;
    for (const std::string_view p : organizacion::piezas_entre_espacios(texto)) {
      if (!unidas.empty()) unidas += '|';
      unidas += p;
    }
    // Joining with a bar makes an empty piece visible: one between two others would show as two
    // bars, one at the end as a closing bar.
    EXPECT_EQ(unidas, std::string(antes, 'a') + "x|y|z|\u00E9w|v") << antes;
  }
}

TEST(OrganizacionFormaJuridica, LastWordOfRealCompanyNames) {
  struct Caso {
    const char* texto;
    bool forma;
  };
  // "Acme (Ltd.)," is cut at white space to "(Ltd.),", then at its edges to "Ltd.", then folded
  // without dots to "ltd", which is listed. "S/A" holds no white space and so stays one word. In
  // "Acme Ltd. ," the last piece is the comma alone; the test does not step back to "Ltd.".
  const Caso casos[] = {
      {"Construcciones Pérez S.A.", true},       {"Talleres López, S.L.U.", true},
      {"Acme Holding GmbH", true},                {"Müller & Söhne KG", true},
      {"Foo Bar Ltd.", true},                     {"Widgets Inc", true},
      {"Fabbrica Rossi S.p.A.", true},            {"Studio Bianchi s.r.l.", true},
      {"Boulangerie Martin SARL", true},          {"Dupont Conseil S.A.S.U.", true},
      {"Comércio Silva Lda.", true},              {"Petrobras S/A", true},
      {"Alimentos del Sur Ltda", true},           {"Minera Andina S.A.C.", true},
      {"Bouwbedrijf Janssens BV", true},          {"Kiwi Traders Pty", true},
      {"Asia Link Pte", true},                    {"Sàrl", true},
      {"Acme (Ltd.),", true},                     {"Acme L.L.C.", true},
      {"Grupo Azteca S.A. de C.V.", false},       {"Servicios Norte S. de R.L.", false},
      {"Sportverein Blau-Weiß e.V.", false},      {"Acme SME", false},
      {"Banco Santander", false},                 {"Juan García", false},
      {"", false},                                {"   \t\n", false},
      // Spaces past ASCII cut the last piece as the ASCII ones do.
      {"Acme\u00A0S.A.", true},                  {"Acme S.A.\u2003", true},
      {"Acme\u00A0GmbH\u00A0", true},            {"Acme\u00A0Banco", false},
      // A last piece of edge characters alone is no form.
      {"Acme Ltd. ,", false},                     {"Acme (GmbH)", true},
  };
  for (const Caso& c : casos) EXPECT_EQ(termina_en_forma_juridica(c.texto), c.forma) << c.texto;
}

TEST(OrganizacionFormaJuridica, FourTailsNeverCountEvenWhenListed) {
  // The four excluded words stand in the same list as "sa". They are refused while "sa" counts, so
  // the refusal comes from the word itself and holds whatever a list contains.
  GrupoDePrueba formas({"cv", "rl", "ev", "sme", "sa"});
  DatosDeOrganizacion d = datos_de_organizacion();
  d.formas_juridicas = &formas.grupo;
  for (const char* t : {"X C.V.", "X R.L.", "X e.V.", "X SME", "X (cv)"}) EXPECT_FALSE(termina_en_forma_juridica(t, d)) << t;
  EXPECT_TRUE(termina_en_forma_juridica("X S.A.", d));
  // Only the edges lose their brackets and semicolon, dots being kept at that step: "[s.a.];"
  // becomes "s.a." and then "sa".
  EXPECT_TRUE(termina_en_forma_juridica("X [s.a.];", d));
}

// ---- German public bodies ----

TEST(OrganizacionOrganismoAleman, ListedWordsAndTheLongPrefixRule) {
  // With an empty list only the prefix rule can answer true, so each row shows that rule alone.
  auto vacia = prueba::velar_palabras({});
  DatosDeOrganizacion sin_lista = datos_de_organizacion();
  sin_lista.organismos_alemanes = &vacia->lista;
  struct Caso {
    const char* palabra;
    bool organismo;
  };
  // A row needs the prefix at its very start, ten bytes and no "verband" anywhere. "bundeswehr"
  // has exactly ten and passes, "bundesxyz" has nine; "landesverband" and "bundessportverbandes"
  // are long enough but hold the excluded word; "xbundesamtx" has its prefix one byte too late.
  const Caso por_prefijo[] = {
      {"bundeswehr", true},          // 10 bytes
      {"landeskriminalamt", true},   {"staatsanwaltschaft", true},
      {"bundesxyz", false},          // 9 bytes
      {"landesverband", false},      {"bundessportverbandes", false},
      {"bundes", false},             {"amt", false},
      {"", false},                   {"xbundesamtx", false},
  };
  for (const Caso& c : por_prefijo) EXPECT_EQ(palabra_de_organismo_aleman(c.palabra, sin_lista), c.organismo) << c.palabra;

  // None of these can pass by the prefix rule: "bundesamt" has only nine bytes and the others
  // begin with none of the three prefixes. Each therefore has to be in the built-in list.
  for (const char* w : {"finanzamt", "amtsgericht", "landratsamt", "bundesamt", "landtag", "rathaus", "jobcenter"})
    EXPECT_TRUE(palabra_de_organismo_aleman(w)) << w;
  // "Finanzamt" fails although "finanzamt" is listed, because the predicate does not fold its
  // argument; callers must pass a folded word.
  for (const char* w : {"arzt", "gmbh", "Finanzamt", "metzgerei"}) EXPECT_FALSE(palabra_de_organismo_aleman(w)) << w;
}

// ---- Placeholders ----

TEST(OrganizacionMarcaDeTapado, UnderscoresStarsEllipsisAndRunsOfX) {
  struct Caso {
    const char* palabra;
    bool marca;
  };
  // Three underscores or stars count anywhere in a word, two do not. The other rule needs two
  // bytes or more made up of dots and x alone: "x.x" passes, a single "X" is too short, and "XXL"
  // and "X-X" hold a byte outside that set.
  const Caso casos[] = {
      {"___", true},  {"a___b", true},     {"***", true},  {"x***y", true}, {"\u2026", true}, {"Ana\u2026", true},
      {"XX", true},   {"XXXX", true},      {"x.x", true},  {"....", true},  {"..", true},     {"X", false},
      {"x", false},   {".", false},        {"__", false},  {"**", false},   {"XXL", false},   {"Xavier", false},
      {"", false},    {"X-X", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(es_marca_de_tapado(c.palabra), c.marca) << c.palabra;
}

TEST(OrganizacionMarcaDeTapado, SpansOfPlaceholdersInitialsAndLegalForms) {
  struct Caso {
    const char* tramo;
    bool solo;
  };
  // Initials and legal forms are tolerated beside a placeholder but do not make the answer true by
  // themselves, hence "S.L." and "J." are false. An initial is one capital letter, accented or
  // not: "Á." passes, while "Jo." and "j." spoil the span.
  const Caso casos[] = {
      {"J. XXX", true},      {"XXX", true},        {"XXX S.L.", true},   {"___ ***", true},  {"Á. XX", true},
      {"J. García", false},  {"S.L.", false},      {"J.", false},        {"", false},        {"XXX García", false},
      {"Jo. XXX", false},    {"j. XXX", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(solo_marcas_de_tapado(c.tramo), c.solo) << c.tramo;
}

// ---- Company words ----

TEST(OrganizacionPalabrasDeEmpresa, TradesStructuresPairsAndEndings) {
  struct Caso {
    const char* texto;
    bool empresa;
  };
  // The two "metallbau" rows differ only in case: an ending counts on a capitalised word, so the
  // all-lowercase text is false.
  const Caso casos[] = {
      {"Construcciones García", true},  {"SEGUROS DEL NORTE", true},    {"Müller Holding", true},
      {"Hermanos Ruiz", true},          {"Rossi Costruzioni", true},    {"Boulangerie Petit", true},
      {"Sociedad Anónima", true},       {"Metallbau Schmidt", true},    {"Elektrotechnik Weber", true},
      {"Stadtwerke", true},             {"Ana Müller", false},          {"Juan García Pérez", false},
      {"metallbau schmidt", false},     {"Ahmed Mohammed", false},      {"", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(tiene_palabras_de_empresa(c.texto), c.empresa) << c.texto;
}

TEST(OrganizacionPalabrasDeEmpresa, AnEndingIsTheWholeWordOrLeavesThreeLetters) {
  auto terminaciones = prueba::velar_palabras({"bau", "technik"});
  auto vacia = prueba::velar_palabras({});
  DatosDeOrganizacion d = datos_de_organizacion();
  d.terminaciones_de_empresa = &terminaciones->lista;
  // Both word lists are emptied so that only the endings can answer. The pair lists stay built in,
  // but each row is a single word and cannot form a pair.
  d.palabras_de_ramo_de_empresa = d.palabras_de_estructura_de_empresa = &vacia->lista;
  struct Caso {
    std::string run;
    bool empresa;
  };
  // The rest before the ending must be empty or at least three letters: "Abau" leaves one, "Abbau"
  // two, "Abcbau" three. Lengths are counted after folding, where "Ä" is one byte: 1 + 46 + 3 = 50
  // is refused, 1 + 44 + 3 = 48 is accepted.
  const Caso casos[] = {
      {"Bau", true},      {"Abau", false},         {"Abbau", false},  {"Abcbau", true},
      {"Straßenbau", true},  // ß read as ss
      {"Technik", true},  {"Xtechnik", false},     {"Abctechnik", true},
      {"bau", false},     {"Ølbaubau", false},     // not ASCII once folded
      {"Ä" + std::string(46, 'a') + "bau", false},  // 50 bytes
      {"A" + std::string(44, 'a') + "bau", true},   // 48 bytes
  };
  for (const Caso& c : casos) EXPECT_EQ(tiene_palabras_de_empresa(c.run, d), c.empresa) << c.run;
}

TEST(OrganizacionPalabrasDeEmpresa, RunsAreCutAtWhatIsNoLetterAndHoldTheirMarks) {
  auto terminaciones = prueba::velar_palabras({"bau"});
  auto vacia = prueba::velar_palabras({});
  DatosDeOrganizacion d = datos_de_organizacion();
  d.terminaciones_de_empresa = &terminaciones->lista;
  d.palabras_de_ramo_de_empresa = d.palabras_de_estructura_de_empresa = &vacia->lista;
  struct Caso {
    const char* texto;
    bool empresa;
  };
  const Caso casos[] = {
      {"Xy Abcbau", true},              // the last run, at the end of the text
      {"Abcbau, xy", true},             // a run closed by punctuation
      {"Xy-Abcbau\u00B7z", true},       // closed by a character that is no letter
      {"Abcba\u0301u", true},           // a combining mark inside the run
      {"Abc\u0301bau", true},
      {"Ab3cbau", false},               // a digit cuts it: "Ab" and "cbau"
      {"Abc\u00B7bau", false},          // so does a middle dot
      {"\u0301Abc bau", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(tiene_palabras_de_empresa(c.texto, d), c.empresa) << c.texto;
}

TEST(OrganizacionPalabrasDeEmpresa, OneWordFoldedToAShortWord) {
  // Case and marks are folded away before the look-up, so "BANCO" and "Söhne" are found like their
  // plain small-letter forms.
  for (const char* w : {"Seguros", "BANCO", "Gesellschaft", "Compañía", "assurances", "Söhne"}) EXPECT_TRUE(palabra_de_empresa(w)) << w;
  // A legal form is no company word here: "S.A." is recognised by `termina_en_forma_juridica`
  // instead.
  for (const char* w : {"García", "Straße", "S.A.", "", "Madrid"}) EXPECT_FALSE(palabra_de_empresa(w)) << w;
}

// ---- Names of institutions ----

TEST(OrganizacionNombres, InstitutionNamesByHeadAndCapitalRuns) {
  struct Caso {
    const char* nombre;
    bool institucion;
  };
  // "Ministerio Juan Pérez" has two capitals right after the head and reads as a person. In
  // "Ministerio de Asuntos Exteriores y Cooperación" the run comes after "de", where two are
  // allowed, and "y" ends it before a third. "El" alone leaves no word after the article to be the
  // head.
  const Caso casos[] = {
      {"Ministerio de Asuntos Exteriores y Cooperación", true},
      {"El Ayuntamiento de Madrid", true},
      {"Tribunal Supremo", true},
      {"Comune di Milano", true},
      {"Ministerio Juan Pérez", false},            // two capitals right after the head
      {"Ministerio de Juan Carlos Pérez", false},  // three capitals later
      {"Ministerio de Sanidad, Consumo", false},
      {"Ministerio - Sanidad", false},
      {"Ministerio de Sanidad (Madrid)", false},
      {"Banco de España", false},
      {"El", false},
      {"", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(palabras_del_nombre(c.nombre), c.institucion) << c.nombre;
}

TEST(OrganizacionNombres, SeparatingDashesAndTheHaftungsbeschranktTail) {
  struct Caso {
    const char* nombre;
    bool sin_guion;
  };
  // The first row passes only because the tail is taken off before brackets are looked for; the
  // same tail alone is no name and gives false. A hyphen without spaces, as in "Acme-Beta", does
  // not separate, and spaces around the whole name do not matter.
  const Caso casos[] = {
      {"Acme UG (haftungsbeschränkt)", true}, {"  Acme-Beta GmbH ", true},     {"Acme - Beta", false},
      {"Acme (Beta)", false},                 {"Acme, Beta", false},           {"Acme \u2013 Beta", false},
      {"(haftungsbeschränkt)", false},        {"Acme: Beta", false},           {"Acme\tBeta", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(nombre_sin_guion_separador(c.nombre), c.sin_guion) << c.nombre;
}

TEST(OrganizacionNombres, SegmentsWithTheirNormalisedWords) {
  // One text reaches each rule: "/" cuts like white space, the hyphenated name's key splits into
  // two words, the bracketed tail is left out, and "..." loses its dots and disappears as an empty
  // word.
  const std::string texto = "Müller/Schmidt S.A. Jean-Luc (haftungsbeschränkt) ...";
  const std::vector<SegmentoNormalizado> s = segmentos_normalizados(texto);
  std::vector<std::string> vistas;
  // The offsets are bytes of the text as given, not of its key, so cutting `texto` with them
  // returns the spelling with its accents. Both words of "Jean-Luc" carry the same range, that of
  // the whole segment.
  for (const SegmentoNormalizado& g : s) vistas.push_back(texto.substr(g.inicio, g.fin - g.inicio) + "=" + g.palabra);
  const std::vector<std::string> esperadas = {"Müller=muller", "Schmidt=schmidt", "S.A.=s.a", "Jean-Luc=jean", "Jean-Luc=luc"};
  EXPECT_EQ(vistas, esperadas);
  EXPECT_TRUE(segmentos_normalizados(" / ").empty());
}

TEST(OrganizacionNombres, PublicBodiesByThePhraseTable) {
  struct Caso {
    const char* nombre;
    bool organismo;
  };
  // "Universidad de Salamanca" is true, and one change makes it false each time: a small first
  // letter, or "Acme - " put in front.
  const Caso casos[] = {
      {"Universidad de Salamanca", true},       {"Conseil régional d'Île-de-France", true},
      {"Agenzia delle Entrate", true},          {"Ministerio de Hacienda", true},
      {"Prefeitura Municipal de Campinas", true},
      {"universidad de Salamanca", false},      {"Acme - Universidad de Salamanca", false},
      {"Acme Ibérica", false},                  {"", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(organismo_por_tabla_de_frases(c.nombre), c.organismo) << c.nombre;
}

// ---- The classifier ----

TEST(OrganizacionClase, EachClassWithRealCandidates) {
  struct Caso {
    const char* candidata;
    ClaseDeCandidata clase;
  };
  // `Ninguna` is the answer that leaves a candidate standing as a name, which is why real
  // companies such as "Banco Santander" expect it. Empty and blank candidates get it too, so
  // callers have to deal with those themselves.
  const Caso casos[] = {
      {"Ministerio de Hacienda", ClaseDeCandidata::OrganismoPublico},
      {"Ayuntamiento de Sevilla", ClaseDeCandidata::OrganismoPublico},
      {"Finanzamt München", ClaseDeCandidata::OrganismoPublico},
      {"Bundesagentur für Arbeit", ClaseDeCandidata::OrganismoPublico},
      {"Comune di Milano", ClaseDeCandidata::OrganismoPublico},
      {"Court of Appeal", ClaseDeCandidata::OrganismoPublico},
      {"Secretaría de Estado de Comercio", ClaseDeCandidata::OrganismoPublico},
      {"Director General", ClaseDeCandidata::CargoRol},
      {"la Directora Financiera", ClaseDeCandidata::CargoRol},
      {"Head of Sales", ClaseDeCandidata::CargoRol},
      {"Geschäftsführer", ClaseDeCandidata::CargoRol},
      {"Responsabile Acquisti", ClaseDeCandidata::CargoRol},
      {"Sra. Directora Comercial", ClaseDeCandidata::CargoRol},
      {"Dott. Responsabile Ufficio", ClaseDeCandidata::CargoRol},  // by the job word after the title
      {"Abogada García Pérez", ClaseDeCandidata::CargoRol},        // by the first word's fingerprint
      {"CEO", ClaseDeCandidata::CargoRol},
      {"la Empresa", ClaseDeCandidata::PalabraComun},
      {"The Company", ClaseDeCandidata::PalabraComun},
      {"die Gesellschaft", ClaseDeCandidata::PalabraComun},
      {"il Fornitore", ClaseDeCandidata::PalabraComun},
      {"Banco Santander", ClaseDeCandidata::Ninguna},
      {"Acme Consulting S.L.", ClaseDeCandidata::Ninguna},
      {"Ministerio Consulting SL", ClaseDeCandidata::Ninguna},  // a legal form keeps it a company
      {"Siemens", ClaseDeCandidata::Ninguna},
      {"", ClaseDeCandidata::Ninguna},
      {" \t ", ClaseDeCandidata::Ninguna},
  };
  // With an empty context there is no case-file word to find, so `ReferenciaPublica` cannot come
  // up here. Comparing the class texts makes a failure print the class by name.
  for (const Caso& c : casos)
    EXPECT_EQ(texto_de_clase(clase_de_candidata_a_organizacion(c.candidata, "")), texto_de_clase(c.clase)) << c.candidata;
}

TEST(OrganizacionClase, CaseNumbersAfterTheCaseFileWord) {
  struct Caso {
    const char* candidata;
    const char* contexto;
    ClaseDeCandidata clase;
  };
  // The case-file word must stand close before the number, and a vetoing word on either side
  // cancels it. In the "serie" row 33 characters lie between "expediente" and the number, too
  // many. "12/3456789" follows the right word but has two digits and seven, not the three and six
  // of the accepted rows. Spaces around the candidate are ignored.
  const Caso casos[] = {
      {"123/456789", "Según el Expte. 123/456789 del Juzgado nº 3", ClaseDeCandidata::ReferenciaPublica},
      {" 123/456789 ", "expediente 123/456789", ClaseDeCandidata::ReferenciaPublica},
      {"123/456789/2023", "Núm. exp. 123/456789/2023", ClaseDeCandidata::ReferenciaPublica},
      {"123/456789", "Expte. 123/456789, factura pendiente", ClaseDeCandidata::Ninguna},   // vetoed after
      {"123/456789", "Expte. cliente 123/456789", ClaseDeCandidata::Ninguna},              // vetoed before
      {"123/456789", "La referencia 123/456789 consta", ClaseDeCandidata::Ninguna},        // no case-file word
      {"123/456789", "El expediente administrativo nº 9 de la serie 123/456789", ClaseDeCandidata::Ninguna},
      {"123/456789", "", ClaseDeCandidata::Ninguna},
      {"12/3456789", "Expte. 12/3456789", ClaseDeCandidata::Ninguna},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(texto_de_clase(clase_de_candidata_a_organizacion(c.candidata, c.contexto)), texto_de_clase(c.clase))
        << c.contexto;
}

TEST(OrganizacionClase, ClassTexts) {
  // Passes and answers refer to a class by these exact strings, so a changed text has to be
  // changed wherever it is compared as well.
  EXPECT_EQ(texto_de_clase(ClaseDeCandidata::OrganismoPublico), "organismo_publico");
  EXPECT_EQ(texto_de_clase(ClaseDeCandidata::CargoRol), "cargo_rol");
  EXPECT_EQ(texto_de_clase(ClaseDeCandidata::PalabraComun), "palabra_comun");
  EXPECT_EQ(texto_de_clase(ClaseDeCandidata::ReferenciaPublica), "referencia_publica");
  EXPECT_EQ(texto_de_clase(ClaseDeCandidata::Ninguna), "-");
}

// ---- Tests on a span of the entity model ----

struct Rango {
  size_t inicio, fin;
};

// Gives the byte range of the first occurrence. `tramo` must occur in `texto`: otherwise `find`
// returns npos and the range means nothing.
Rango rango_de(std::string_view texto, std::string_view tramo) {
  const size_t p = texto.find(tramo);
  return {p, p + tramo.size()};
}

TEST(OrganizacionContexto, ClassAdmittedInItsWindow) {
  const std::string texto = "Recurso del Expte. 123/456789 que firma el Director General por Acme Ibérica S.L. hoy";
  // The number is classed as a case-file reference, and that class still leaves it to be covered,
  // like no class at all. The job title below is the one refused.
  const Rango numero = rango_de(texto, "123/456789");
  EXPECT_TRUE(clase_admitida_en_su_contexto(texto, numero.inicio, numero.fin));
  const Rango cargo = rango_de(texto, "Director General");
  EXPECT_FALSE(clase_admitida_en_su_contexto(texto, cargo.inicio, cargo.fin));
  const Rango empresa = rango_de(texto, "Acme Ibérica S.L.");
  EXPECT_TRUE(clase_admitida_en_su_contexto(texto, empresa.inicio, empresa.fin));

  const std::string tilde = "Ibérica";
  // "é" fills bytes 2 and 3, so an end of 3 falls between them. The next two ranges end one byte
  // past the text and before their own start; all three are refused before any class is judged.
  EXPECT_FALSE(clase_admitida_en_su_contexto(tilde, 0, 3));  // inside "é"
  EXPECT_FALSE(clase_admitida_en_su_contexto(tilde, 0, tilde.size() + 1));
  EXPECT_FALSE(clase_admitida_en_su_contexto(tilde, 4, 2));
}

TEST(OrganizacionContexto, CaseNumberBeyondTheWindowIsNotSeen) {
  // The case-file word stands 25 characters before the number at most.
  const std::string cerca = "expediente 123/456789";
  // Between "expediente" and the number lie 20 spaces and the 8 characters of "del año ", 28 in
  // all and past the limit of 25; in `cerca` there is a single space.
  const std::string lejos = "expediente" + std::string(20, ' ') + "del año 123/456789";
  const Rango a = rango_de(cerca, "123/456789"), b = rango_de(lejos, "123/456789");
  EXPECT_EQ(clase_de_candidata_a_organizacion("123/456789", cerca), ClaseDeCandidata::ReferenciaPublica);
  EXPECT_EQ(clase_de_candidata_a_organizacion("123/456789", lejos), ClaseDeCandidata::Ninguna);
  // Both ranges are admitted although their classes differ, since a reference and no class count
  // alike here. The distance therefore shows only in the two direct calls to the classifier above.
  EXPECT_TRUE(clase_admitida_en_su_contexto(cerca, a.inicio, a.fin));
  EXPECT_TRUE(clase_admitida_en_su_contexto(lejos, b.inicio, b.fin));
}

TEST(OrganizacionContexto, QuotedAfterAListedWord) {
  struct Caso {
    const char* texto;
    const char* tramo;
    bool citada;
  };
  const Caso casos[] = {
      {"Acme Ltd (the \"Company\") agrees", "Company", true},
      {"Acme S.A. (en adelante, \u201CAcme\u201D) firma", "Acme", true},
      {"Acme S.A. (hereinafter \"Supplier\")", "Supplier", true},
      {"Entre l'\u00ABEntreprise\u00BB et le client", "Entreprise", true},
      {"Lo firma el \u00AB Cliente \u00BB hoy", "Cliente", true},      // guillemets with spaces
      {"Lo firma el \u00ABCliente \u00BB hoy", "Cliente", true},       // closing after white space
      {"der \u201ELieferant\u201C liefert", "Lieferant", true},
      {"il \u2018Fornitore\u2019 consegna", "Fornitore", true},
      {"la empresa \"Acme\" firma", "Acme", false},                   // an unlisted word before the quote
      {"the \"Company is\" here", "Company", false},                  // the quote does not close right after
      {"the \u201CCompany\u201C here", "Company", false},             // a wrong closing quote
      {"the Company", "Company", false},
      {"\"Company\" the", "Company", false},
      {"the \"\" here", "", false},
  };
  // No rule spans are handed in, so the quotes and the word before them decide alone.
  for (const Caso& c : casos) EXPECT_EQ(citada_tras_palabra_de_lista(c.texto, c.tramo, {}), c.citada) << c.texto;
}

TEST(OrganizacionContexto, QuotedNameStaysWhenARuleSpanSharesAWord) {
  const std::string texto = "Acme Company Ltd (the \"Acme\") and Beta Ltd (the \"Company\")";
  const Rango regla = rango_de(texto, "Acme Company Ltd");
  // The rule span covers "Acme Company Ltd" and so holds both quoted words. Each stands in quotes
  // after "the" and would count as a defined term, but sharing a word with a rule span makes the
  // answer false.
  const std::vector<Tramo> reglas = {{regla.inicio, regla.fin, categoria::kOrganizacion, 2, 0}};
  EXPECT_FALSE(citada_tras_palabra_de_lista(texto, "Acme", reglas));
  EXPECT_FALSE(citada_tras_palabra_de_lista(texto, "Company", reglas));
  // Words shorter than three letters do not tie them; a rule span off the text is passed over.
  const std::vector<Tramo> cortas = {{0, 2, categoria::kOrganizacion, 2, 0}, {texto.size(), texto.size() + 5, categoria::kOrganizacion, 2, 0}};
  // The first span covers the very word "Ac", but two letters are too few to tie them. The second
  // begins beyond the 17 bytes of this shorter text and must be skipped, not read.
  EXPECT_TRUE(citada_tras_palabra_de_lista("Ac Ltd (the \"Ac\")", "Ac", cortas));
  EXPECT_FALSE(citada_tras_palabra_de_lista(texto, std::string(61, 'a'), {}));
}

TEST(OrganizacionContexto, NeighbourWordsOnTheSameLine) {
  struct Caso {
    const char* texto;
    const char* tramo;
    bool vecina;
  };
  // For "Bernardo" the search goes back over "San" and "de" to "Calle"; after a span only one
  // filler is passed, as with "the" before "Street". When the span is "Goya Road" itself, the
  // street word lies inside it and nothing follows. A line feed ends the search on both sides.
  const Caso casos[] = {
      {"Vive en la calle Goya 5", "Goya", true},
      {"Vive en Calle de San Bernardo 3", "Bernardo", true},  // two filler words passed over
      {"Premio Cervantes de este año", "Cervantes", true},
      {"Cruzó Abbey Road ayer", "Abbey", true},
      {"Treffpunkt Potsdamer Platz", "Potsdamer", true},
      {"Asperger syndrome", "Asperger", true},
      {"Am Markt the Street", "Markt", true},                 // one filler word after
      {"Vive en la calle\nGoya 5", "Goya", false},            // the word is on the line above
      {"calle-Goya", "Goya", false},                          // no space before the span
      {"Goya Road", "Goya Road", false},
      {"Habló con Goya ayer", "Goya", false},
      {"Abbey\nRoad", "Abbey", false},
  };
  for (const Caso& c : casos) {
    const std::string texto = c.texto;
    const Rango r = rango_de(texto, c.tramo);
    EXPECT_EQ(vecina_de_palabra_excluyente(texto, r.inicio, r.fin), c.vecina) << c.texto;
  }
  // The text has ten bytes, so the end of 99 makes the range invalid, and the answer is false even
  // though "calle" stands right before it.
  EXPECT_FALSE(vecina_de_palabra_excluyente("calle Goya", 6, 99));
}

TEST(OrganizacionContexto, OneWordPersonSpansThatAreNoName) {
  EXPECT_TRUE(persona_de_una_palabra_excluida(categoria::kPersona, "Señor"));
  // Spaces and punctuation around the word are cut before the look-up, so a span taken a little
  // too wide still counts as one word.
  EXPECT_TRUE(persona_de_una_palabra_excluida(categoria::kPersona, " Usuario, "));
  EXPECT_TRUE(persona_de_una_palabra_excluida(categoria::kPersona, "Hola"));
  // The same listed word under another category is left alone: the test speaks only about person
  // spans.
  EXPECT_FALSE(persona_de_una_palabra_excluida(categoria::kOrganizacion, "Señor"));
  EXPECT_FALSE(persona_de_una_palabra_excluida(categoria::kPersona, "Señor García"));
  EXPECT_FALSE(persona_de_una_palabra_excluida(categoria::kPersona, "García"));
  EXPECT_FALSE(persona_de_una_palabra_excluida(categoria::kPersona, ""));
}

// ---- Header words ----

TEST(OrganizacionCabecera, RealHeaderWordsInSixLanguages) {
  // Spellings are normalised before the look-up, so capitals, accents, a hyphen or an underscore
  // do not keep a header word from being found. Which of the tables holds it does not matter here.
  for (const char* w : {"Nombre", "Apellidos", "Email", "E-mail", "Teléfono", "Dirección", "Company", "Vorname",
                        "Nachname", "Straße", "PLZ", "Cognome", "Indirizzo", "Prénom", "Courriel", "Endereço", "CPF",
                        "NIF", "Cliente", "Gerente", "firstname", "Codice_Fiscale", "IBAN", "Nº"})
    EXPECT_TRUE(tipo_por_palabra_de_cabecera(w).encontrada) << w;
  for (const char* w : {"Madrid", "García", "2024", "Siemens", "", "hotel"})
    EXPECT_FALSE(tipo_por_palabra_de_cabecera(w).encontrada) << w;
}

TEST(OrganizacionCabecera, TheFirstTableThatHoldsTheWordGivesItsPosition) {
  // "nombre" is put into both the short table and the common words, so that the order of the
  // search can be seen. The two seeded tables get different seeds, which means each look-up must
  // fingerprint the word with the seed of the table it searches.
  TablaDePrueba32 cortas({"nombre"});
  TablaDePrueba vacias({"cliente", "nombre", "empresa"}, 7);
  TablaDePrueba puestos({"gerente"}, 8);
  DatosDeOrganizacion d = datos_de_organizacion();
  d.huellas_cortas_de_cabecera = &cortas.tabla;
  d.huellas_vacias = &vacias.tabla;
  d.huellas_de_puestos = &puestos.tabla;
  // A table left out of the set is passed over. "firstname", found with the built-in set, is
  // therefore not found at the end of this test.
  d.huellas_de_cabecera = nullptr;

  // The short table is asked first and has a single entry, so the position is 0.
  EXPECT_EQ(tipo_por_palabra_de_cabecera("Nombre", d).posicion, 0u);
  const uint64_t h = huella_de_palabra(7, "empresa");
  const HuellaEncontrada e = tipo_por_palabra_de_cabecera("Empresa", d);
  // Stops the test on a miss, because the position is used as an index just below and means
  // something only when the word was found.
  ASSERT_TRUE(e.encontrada);
  // Positions follow the sorted fingerprints, not the order in which the words were given, so the
  // entry is checked by its value rather than by a fixed number.
  EXPECT_EQ(vacias.huellas[e.posicion], h);
  EXPECT_TRUE(tipo_por_palabra_de_cabecera("GERENTE", d).encontrada);
  EXPECT_FALSE(tipo_por_palabra_de_cabecera("firstname", d).encontrada);
}

// ---- The shipped lists are written in the form their readers look up ----

std::vector<std::string> entradas_de(const std::string& archivo) {
  const std::filesystem::path ruta = generador::ruta_de_fuente(MOTOR_DATOS_FUENTE, archivo);
  // Opened as binary so that the bytes reach the list reader unchanged on every platform.
  std::ifstream f(ruta, std::ios::binary);
  const std::string contenido{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  return generador::leer_lista(ruta.string(), contenido).entradas;
}

// A group is stored as six files numbered from 0, for example "formas_juridicas.0.txt" to
// "formas_juridicas.5.txt".
std::vector<std::string> archivos_del_grupo(const std::string& grupo) {
  std::vector<std::string> archivos;
  for (int k = 0; k < 6; ++k) archivos.push_back(grupo + "." + std::to_string(k) + ".txt");
  return archivos;
}

// Works on bytes, so an accented letter fails as surely as a digit, a space or a capital. An empty
// entry fails too, where `all_of` alone would accept it.
bool es_palabra_az(const std::string& w) {
  return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

TEST(OrganizacionDatos, LegalFormsAreFoldedWithoutDotsOrEdgePunctuation) {
  size_t cuantas = 0;
  for (const std::string& archivo : archivos_del_grupo("formas_juridicas")) {
    for (const std::string& e : entradas_de(archivo)) {
      ++cuantas;
      // The look-up asks for a folded key without dots. An entry that this folding would still
      // change could not equal any such key and would lie in the list unused.
      EXPECT_EQ(quitar_puntos(plegar_texto(e)), e) << archivo << ": " << e;
      // Edge characters are cut from a word before it is looked up, so an entry that began or
      // ended with one could not match. The cast is needed because `isalnum` is undefined for
      // negative char values.
      EXPECT_TRUE(e.size() >= 2 && std::isalnum(static_cast<unsigned char>(e.front())) &&
                  std::isalnum(static_cast<unsigned char>(e.back())))
          << archivo << ": " << e;
      // These four are refused whatever the lists hold, so listing one would have no effect and
      // would make the next check fail.
      EXPECT_TRUE(e != "cv" && e != "rl" && e != "ev" && e != "sme") << e;
      EXPECT_TRUE(termina_en_forma_juridica("Acme " + e)) << e;
    }
  }
  // Loops over empty lists would pass without checking anything; the lower bound makes such a
  // reading fail.
  EXPECT_GE(cuantas, 60u);
}

TEST(OrganizacionDatos, WordListsHoldSingleFoldedWords) {
  std::vector<std::string> archivos = {
      "organismos_alemanes.txt", "palabras_de_arranque.txt", "cabezas_de_organismo.txt", "omitidas_ante_puesto.txt",
      "palabras_de_puesto.txt",  "previas_de_puesto.txt",    "puestos_cortos.txt",       "vetos_de_referencia.txt",
      "palabras_ante_cita.txt",  "palabras_de_relleno.txt",  "previas_excluyentes.txt",  "siguientes_excluyentes.txt",
      "personas_excluidas.txt",  "palabras_de_ramo_de_empresa.txt", "palabras_de_estructura_de_empresa.txt", "huellas_de_puestos.txt",
      "huellas_vacias.txt"};
  for (const std::string& a : archivos_del_grupo("primeras_de_organismo")) archivos.push_back(a);
  for (const std::string& archivo : archivos)
    for (const std::string& e : entradas_de(archivo)) EXPECT_TRUE(es_palabra_az(e)) << archivo << ": " << e;

  // An ending shorter than three letters or longer than eight is refused here. With the three
  // letters needed before it, the shortest compound that can match has six.
  for (const std::string& e : entradas_de("terminaciones_de_empresa.txt"))
    EXPECT_TRUE(es_palabra_az(e) && e.size() >= 3 && e.size() <= 8) << e;
}

// The built-in endings are asked only at the lengths their last two letters have: each is
// still found after three letters and as the whole word, in either case.
TEST(OrganizacionDatos, EveryCompanyEndingIsFoundAtTheEndOfAWord) {
  for (const std::string& e : entradas_de("terminaciones_de_empresa.txt")) {
    std::string mayusculas = e;
    // Raising ASCII letters alone is enough, since the endings are checked to be a-z only.
    for (char& c : mayusculas) c = a_mayuscula_ascii(c);
    std::string capitalizada = e;
    capitalizada[0] = a_mayuscula_ascii(capitalizada[0]);
    // "Qxz" supplies exactly the three letters an ending needs before it, and the capital without
    // which the word would not count.
    EXPECT_TRUE(tiene_palabras_de_empresa("Qxz" + e)) << e;
    EXPECT_TRUE(tiene_palabras_de_empresa("QXZ" + mayusculas)) << e;
    EXPECT_TRUE(tiene_palabras_de_empresa(capitalizada)) << e;
  }
  // The first word ends in no listed ending, the second has "bau" one letter before its end, and
  // the third leaves only two letters in front of it.
  for (const char* w : {"Qxzqx", "Qxzbauq", "Qxbau"}) EXPECT_FALSE(tiene_palabras_de_empresa(w)) << w;
}

TEST(OrganizacionDatos, FingerprintTablesFindEveryEntryOfTheirSources) {
  const DatosDeOrganizacion& d = datos_de_organizacion();
  for (const char* archivo : {"huellas_cortas_de_cabecera.txt", "huellas_vacias.txt", "huellas_de_puestos.txt",
                              "huellas_de_cabecera.txt"})
    for (const std::string& e : entradas_de(archivo))
      EXPECT_TRUE(tipo_por_palabra_de_cabecera(e, d).encontrada) << archivo << ": " << e;
  // Pins the size of the table of first words of public bodies; adding or removing an entry in its
  // source means changing this number too.
  EXPECT_EQ(d.huellas_de_primeras_palabras_de_organismo->cuantas, 11u);
}

TEST(OrganizacionDatos, JobWordsAreNoCompanyWords) {
  // A job word that also marked a company would make one name both.
  for (const char* archivo : {"palabras_de_puesto.txt", "huellas_de_puestos.txt"})
    for (const std::string& e : entradas_de(archivo)) EXPECT_FALSE(palabra_de_empresa(e)) << archivo << ": " << e;
}

}  // namespace
}  // namespace motor
