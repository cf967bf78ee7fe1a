#include "motor/texto/tabla_de_terminos.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

constexpr ClavesDeHash kClaves{0x0706050403020100ULL, 0x0F0E0D0C0B0A0908ULL};

ContextoDeTerminos contexto_con(const std::vector<std::string>& terminos) {
  ContextoDeTerminos contexto = nuevo_contexto_de_terminos(kClaves);
  for (const std::string& t : terminos) preparar_termino(contexto, t);
  return contexto;
}

std::u32string u32(std::string_view utf8) {
  std::u32string s;
  for (size_t pos = 0; pos < utf8.size();) s.push_back(leer_caracter(utf8, pos, &pos));
  return s;
}

// `antes`, then `pieza` `veces` times, then `despues`.
std::string repetido(std::string_view antes, std::string_view pieza, size_t veces, std::string_view despues = "") {
  std::string s(antes);
  for (size_t i = 0; i < veces; ++i) s += pieza;
  s += despues;
  return s;
}

// ---- Preparing ----

TEST(TerminosPreparar, RechazaLoQueNoTieneDosCaracteresDePalabra) {
  const std::vector<std::string> rechazables = {"", "...", " - ", "a", "É", "\xCC\x81", "'x'"};
  ContextoDeTerminos contexto = contexto_con(rechazables);
  EXPECT_EQ(contexto.rechazados(), rechazables);
  EXPECT_TRUE(contexto.entradas().empty());
  EXPECT_TRUE(contexto.primeras_palabras().empty());
  EXPECT_EQ(contexto.tabla().estados.size(), 1u);
}

TEST(TerminosPreparar, LasPalabrasDeUnTextoAsciiSonLasDelPlegado) {
  // An ASCII term's words are cut and folded without the general fold: every joiner and
  // separator case must give the words `palabras_plegadas` gives.
  std::vector<std::string> textos = {"O'Brien-Smith Jr.", "a--b c-'d", "x' 'ab -cd", "AB12 cd_EF",
                                     "A.B. de  la\tCruz", "foo-'bar's", "l'Oreal-", "Ana-María", "ab cd-ef G\u00e9"};
  // The most words a term's bytes can hold, and terms about as long as the words are
  // gathered for on the stack, and longer.
  std::string palabras_de_una_letra;
  for (int k = 0; k < 128; ++k) palabras_de_una_letra += k % 2 == 0 ? "A " : "b'c ";
  for (const size_t largo : {255, 256, 257, 300}) {
    textos.push_back(palabras_de_una_letra.substr(0, largo));
    textos.push_back("Xy-" + std::string(largo - 3, 'z'));
  }
  for (const std::string& t : textos) {
    const ContextoDeTerminos contexto = contexto_con({t});
    ASSERT_EQ(contexto.entradas().size(), 1u) << t;
    EXPECT_EQ(contexto.entradas()[0].palabras, palabras_plegadas(t)) << t;
  }
}

TEST(TerminosPreparar, LasPlegadasAsciiSonLasDelPlegadoOFaltanTodas) {
  // The folds are those of `palabras_plegadas` for every ASCII text up to the stack's room,
  // an empty one and one of signs alone included; a byte past ASCII anywhere, even after
  // words already cut, or one byte too many leaves no word at all.
  const std::string de_la_cabida = "Xy-" + std::string(PlegadasAscii::kCabida - 3, 'z');
  const std::vector<std::string> cortables = {"", " .-' ", "O'Brien-Smith Jr.", "a--b c-'d", "l'Oreal-",
                                              "A b", de_la_cabida};
  for (const std::string& t : cortables) {
    PlegadasAscii r;
    ASSERT_TRUE(plegar_palabras_ascii(t, r)) << t;
    std::vector<std::string> palabras;
    for (size_t k = 0; k < r.cuantas; ++k) palabras.emplace_back(r.palabra(k));
    EXPECT_EQ(palabras, palabras_plegadas(t)) << t;
  }
  for (const std::string& t : {std::string("ab cd-ef G\u00e9"), std::string("\u00c1na"), de_la_cabida + "z"}) {
    PlegadasAscii r;
    EXPECT_FALSE(plegar_palabras_ascii(t, r)) << t;
    EXPECT_EQ(r.cuantas, 0u) << t;
  }
}

TEST(TerminosPreparar, MarcasCortaYFiable) {
  struct Caso {
    std::string texto;
    bool corta, fiable;
  };
  const Caso casos[] = {
      {"ab", true, false},          // two letters, lower case, short last word
      {"AB", true, true},           // two capitals
      {"a b", false, false},        // two words of one letter are not refused
      {"ACME", false, true},
      {"IBM", false, true},
      {"Ana", false, false},
      {"Ana Lopez", false, true},   // the last word decides
      {"Lopez Ana", false, false},
      {"A1", true, false},          // one letter only
      {"12345", false, true},       // no letters, but a long last word
      {"ΔΗ", true, true},           // capitals outside ASCII
      {"δη", true, false},          // lower case outside ASCII
      {"ÉCOLE", false, true},
      {"Straße", false, true},
      {"O'Neill", false, true},     // one word: oneill
  };
  for (const Caso& c : casos) {
    ContextoDeTerminos contexto = contexto_con({c.texto});
    ASSERT_EQ(contexto.entradas().size(), 1u) << c.texto;
    EXPECT_EQ(contexto.entradas()[0].corta, c.corta) << c.texto;
    EXPECT_EQ(contexto.entradas()[0].fiable, c.fiable) << c.texto;
  }
}

TEST(TerminosPreparar, EntradasEnOrdenIndexadasPorPrimeraPalabra) {
  ContextoDeTerminos contexto = contexto_con({"  Banco Central ", "banco", "x", "Müller-Lüdenscheidt", "Banco"});
  const auto& entradas = contexto.entradas();
  ASSERT_EQ(entradas.size(), 4u);
  EXPECT_EQ(entradas[0].texto, "  Banco Central ");  // kept as handed in
  EXPECT_EQ(entradas[0].palabras, (std::vector<std::string>{"banco", "central"}));
  EXPECT_EQ(entradas[2].palabras, (std::vector<std::string>{"mullerludenscheidt"}));
  EXPECT_EQ(contexto.rechazados(), (std::vector<std::string>{"x"}));

  const auto& mapa = contexto.primeras_palabras();
  EXPECT_EQ(mapa.size(), 2u);
  EXPECT_EQ(mapa.at("banco"), (std::vector<uint64_t>{0, 1, 3}));
  EXPECT_EQ(mapa.at("mullerludenscheidt"), (std::vector<uint64_t>{2}));
}

TEST(TerminosPreparar, ElMismoTextoDosVecesDaDosEntradasYLaTablaGuardaLaPrimera) {
  ContextoDeTerminos contexto = contexto_con({"Smith", "Smith"});
  ASSERT_EQ(contexto.entradas().size(), 2u);
  EXPECT_EQ(contexto.primeras_palabras().at("smith"), (std::vector<uint64_t>{0, 1}));
  const CoincidenciaDeTermino m = buscar_termino(contexto, "Smith", 0);
  EXPECT_TRUE(m.hallada);
  EXPECT_EQ(m.indice, 0u);
}

TEST(TerminosPreparar, MuchosALaVezComoUnoTrasOtro) {
  // The forms of one term are written over those of the one before: a term with a hard gap
  // or a German form before one without must leave nothing of them behind.
  const std::vector<std::string> terminos = {"Sra. Müller", "Ana", "ACME, S.A.", "x", "Müller", "Sra García",
                                             "Jürgen Groß", "Smith", "...", "Dr. Ana"};
  const ContextoDeTerminos uno_a_uno = contexto_con(terminos);
  ContextoDeTerminos a_la_vez = nuevo_contexto_de_terminos(kClaves);
  preparar_terminos(a_la_vez, terminos);
  EXPECT_EQ(a_la_vez.rechazados(), uno_a_uno.rechazados());
  ASSERT_EQ(a_la_vez.entradas().size(), uno_a_uno.entradas().size());
  for (size_t i = 0; i < a_la_vez.entradas().size(); ++i) {
    const EntradaDeTermino &a = a_la_vez.entradas()[i], &b = uno_a_uno.entradas()[i];
    EXPECT_EQ(a.texto, b.texto);
    EXPECT_EQ(a.palabras, b.palabras);
    EXPECT_EQ(a.corta, b.corta);
    EXPECT_EQ(a.fiable, b.fiable);
  }
  EXPECT_EQ(a_la_vez.primeras_palabras().size(), uno_a_uno.primeras_palabras().size());
  for (const auto& [palabra, indices] : uno_a_uno.primeras_palabras())
    EXPECT_EQ(a_la_vez.primeras_palabras().at(palabra), indices) << palabra;
  // The word-by-word preparation makes the same entries and map, and no trie.
  ContextoDeTerminos por_palabras = nuevo_contexto_de_terminos(kClaves);
  preparar_terminos_por_palabras(por_palabras, terminos);
  EXPECT_EQ(por_palabras.rechazados(), uno_a_uno.rechazados());
  ASSERT_EQ(por_palabras.entradas().size(), uno_a_uno.entradas().size());
  for (size_t i = 0; i < por_palabras.entradas().size(); ++i) {
    const EntradaDeTermino &a = por_palabras.entradas()[i], &b = uno_a_uno.entradas()[i];
    EXPECT_EQ(a.texto, b.texto);
    EXPECT_EQ(a.palabras, b.palabras);
    EXPECT_EQ(a.corta, b.corta);
    EXPECT_EQ(a.fiable, b.fiable);
  }
  EXPECT_EQ(por_palabras.primeras_palabras().size(), uno_a_uno.primeras_palabras().size());
  for (const auto& [palabra, indices] : uno_a_uno.primeras_palabras())
    EXPECT_EQ(por_palabras.primeras_palabras().at(palabra), indices) << palabra;
  EXPECT_EQ(por_palabras.tabla().estados.size(), 1u);
  const TablaDeTerminos &ta = a_la_vez.tabla(), &tb = uno_a_uno.tabla();
  ASSERT_EQ(ta.estados.size(), tb.estados.size());
  EXPECT_EQ(ta.aceptaciones, tb.aceptaciones);
  EXPECT_EQ(ta.raiz, tb.raiz);
  for (size_t e = 0; e < ta.estados.size(); ++e) {
    ASSERT_EQ(ta.estados[e].size(), tb.estados[e].size()) << e;
    for (size_t k = 0; k < ta.estados[e].size(); ++k) {
      EXPECT_EQ(ta.estados[e][k].caracter, tb.estados[e][k].caracter);
      EXPECT_EQ(ta.estados[e][k].siguiente, tb.estados[e][k].siguiente);
    }
  }
}

// The root's direct index repeats state 0's ASCII edges; every list stays sorted.
TEST(TerminosTabla, LaRaizRepiteLasAristasAsciiDelEstadoCero) {
  const TablaDeTerminos nueva = nueva_tabla_de_terminos();
  EXPECT_EQ(nueva.estados.size(), 1u);
  EXPECT_EQ(nueva.aceptaciones.size(), 1u);
  EXPECT_FALSE(nueva.aceptaciones[0]);

  ContextoDeTerminos contexto = contexto_con({"Ωmega", "zeta", "alpha", "Émile", "ßx", "123", "beta", "alfa"});
  const TablaDeTerminos& t = contexto.tabla();
  ASSERT_EQ(t.aceptaciones.size(), t.estados.size());
  for (const auto& pares : t.estados) {
    for (size_t i = 1; i < pares.size(); ++i) EXPECT_LT(pares[i - 1].caracter, pares[i].caracter);
  }
  size_t ascii = 0;
  for (const ParDeEstado& p : t.estados[0]) {
    if (p.caracter < 128) {
      EXPECT_EQ(t.raiz[p.caracter], p.siguiente);
      ++ascii;
    }
  }
  size_t en_la_raiz = 0;
  for (uint32_t s : t.raiz) en_la_raiz += s != 0;
  EXPECT_EQ(en_la_raiz, ascii);
  EXPECT_EQ(ascii, 6u);                   // z a e s 1 b
  EXPECT_EQ(t.estados[0].size(), 7u);     // and ω
}

// ---- Comparison forms ----

TEST(TerminosFormas, UnaFormaPorTexto) {
  struct Caso {
    std::string texto;
    bool aleman;
    std::string forma;
  };
  const Caso casos[] = {
      {"O'Brien", false, "obrien"},
      {"OBRIEN", false, "obrien"},
      {"Jean-Pierre", false, "jeanpierre"},
      {"Schröder GmbH", false, "schroder gmbh"},
      {"Schröder GmbH", true, "schroeder gmbh"},
      {"ACME, S.A.", false, "acme sa"},
      {"  Ana\n\nLópez  ", false, "ana lopez"},  // a hard gap is one space too
      {"Straße", false, "strasse"},
      {"ΣΟΦΊΑ", false, "σοφία"},
      {"e\xCC\x81le", false, "ele"},             // marks vanish
      {"...", false, ""},
      {"", true, ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(forma_de_comparacion(c.texto, c.aleman), u32(c.forma)) << c.texto;
}

TEST(TerminosFormas, LaFormaAlemanaSoloConDieresisYSiDifiere) {
  struct Caso {
    std::string texto;
    std::vector<std::string> formas;
  };
  const Caso casos[] = {
      {"Müller", {"muller", "mueller"}},
      {"Mueller", {"mueller"}},
      {"ÖZTÜRK", {"ozturk", "oeztuerk"}},
      {"Mu\xCC\x88ller", {"muller"}},  // u with a combining diaeresis is no umlaut
      {"Ålesund", {"ålesund"}},
      {"-", {}},
  };
  for (const Caso& c : casos) {
    std::vector<std::u32string> esperadas;
    for (const std::string& f : c.formas) esperadas.push_back(u32(f));
    EXPECT_EQ(formas_de_comparacion(c.texto), esperadas) << c.texto;
  }
}

// ---- Searching ----

struct CasoDeBusqueda {
  std::vector<std::string> terminos;
  std::string texto;
  std::string desde;                   // the word the search starts at; empty: offset 0
  std::optional<std::string> hallado;  // the matched text, none when nothing matches
  uint64_t indice = 0;
};

void comprobar(const CasoDeBusqueda& c) {
  const ContextoDeTerminos contexto = contexto_con(c.terminos);
  const size_t inicio = c.desde.empty() ? 0 : c.texto.find(c.desde);
  ASSERT_NE(inicio, std::string::npos);
  const CoincidenciaDeTermino m = buscar_termino(contexto, c.texto, inicio);
  ASSERT_EQ(m.hallada, c.hallado.has_value()) << c.texto;
  if (!m.hallada) return;
  EXPECT_EQ(c.texto.substr(inicio, m.fin - inicio), *c.hallado) << c.texto;
  EXPECT_EQ(m.indice, c.indice) << c.texto;
}

TEST(TerminosBuscar, AcentosMayusculasYDieresis) {
  const CasoDeBusqueda casos[] = {
      {{"Müller"}, "Mueller", "", "Mueller"},
      {{"Müller"}, "Muller", "", "Muller"},
      {{"Müller"}, "MÜLLER y", "", "MÜLLER"},
      {{"Mueller"}, "Müller", "", std::nullopt},  // the text is read without the German rule
      {{"Muller"}, "Müller", "", "Müller"},
      {{"José"}, "JOSE", "", "JOSE"},
      {{"O'Brien"}, "OBrien", "", "OBrien"},
      {{"O'Brien"}, "O’Brien.", "", "O’Brien"},
      {{"OBrien"}, "O'Brien", "", "O'Brien"},
      {{"O'Brien"}, "O Brien", "", std::nullopt},
      {{"Smith"}, "Smithson", "", std::nullopt},  // a term ends at a word's end
  };
  for (const CasoDeBusqueda& c : casos) comprobar(c);
}

TEST(TerminosBuscar, FrasesPorHuecosSuavesYJuntasNuncaPorDuros) {
  const CasoDeBusqueda casos[] = {
      {{"ACME Corp"}, "acme corp.", "", "acme corp"},
      {{"ACME Corp"}, "ACME, Corp", "", std::nullopt},
      {{"ACME Corp"}, "ACME   Corp", "", "ACME   Corp"},
      {{"ACME Corp"}, "ACME\nCorp", "", "ACME\nCorp"},
      {{"ACME Corp"}, "ACME\n\nCorp", "", std::nullopt},
      {{"ACME Corp"}, "ACME-Corp", "", "ACME-Corp"},     // a joining gap also takes the space
      {{"Jean-Pierre"}, "Jean Pierre", "", std::nullopt},
      {{"ACME, S.A."}, "ACME S.A.", "", "ACME S.A"},
      {{"ACME, S.A."}, "ACME, S.A.", "", "ACME, S.A"},  // the term's own hard gap, as written
      {{"Smith"}, "Sr. John Smith, abogado", "Smith", "Smith"},
      // A word of marks only gives nothing: from the root only a form that starts with a
      // space goes on, and never through a joining gap.
      {{"Smith"}, "\xCC\x81-Smith", "", std::nullopt},
      {{"\xCC\x81 Smith"}, "\xCC\x81 Smith", "", "\xCC\x81 Smith"},
  };
  for (const CasoDeBusqueda& c : casos) comprobar(c);
}

// A term written with a comma or a full stop before a space is found where the text
// writes the same characters there, whatever the spacing around them; any other hard gap,
// and a blank line whatever it holds, still stops the walk.
TEST(TerminosBuscar, UnHuecoDuroDelTerminoSeCruzaConSusMismosCaracteres) {
  const CasoDeBusqueda casos[] = {
      {{"Sra. García"}, "Hablé con la Sra. García ayer", "Sra", "Sra. García"},
      {{"ACME, Inc."}, "Firmado: ACME, Inc. (Madrid)", "ACME", "ACME, Inc"},
      {{"ACME, Inc."}, "ACME Inc", "", "ACME Inc"},             // the soft spelling still serves
      {{"Sra. García"}, "Sra .  GARCIA", "", "Sra .  GARCIA"},
      {{"Sra. García"}, "Sra.\nGarcía", "", "Sra.\nGarcía"},    // one line feed
      {{"Sra. García"}, "Sra.\n\nGarcía", "", std::nullopt},      // a blank line
      {{"Sra. García"}, "Sra, García", "", std::nullopt},        // other characters
      {{"Sra. García"}, "Sra., García", "", std::nullopt},
      {{"ACME, Inc."}, "ACME; Inc", "", std::nullopt},
      {{"Sra. Müller"}, "Sra. Mueller", "", "Sra. Mueller"},    // the German spelling too
      {{"ACME, S.A.", "ACME"}, "ACME, S.A. y", "", "ACME, S.A", 0},
      {{"ACME", "ACME, S.A."}, "ACME, SL", "", "ACME", 0},        // no longer term: the short one
  };
  for (const CasoDeBusqueda& c : casos) comprobar(c);
}

TEST(TerminosBuscar, UnaCifraUneDosPalabrasPorUnHuecoSuave) {
  const CasoDeBusqueda casos[] = {
      {{"AB12"}, "AB 12", "", "AB 12"},
      {{"AB12"}, "ab-12", "", "ab-12"},
      {{"12AB"}, "12 AB", "", "12 AB"},
      {{"ABCD"}, "AB CD", "", std::nullopt},
      {{"1234"}, "12 34", "", std::nullopt},     // both sides digits
      {{"A12"}, "A 12", "", std::nullopt},       // a word of one character
      {{"AB1"}, "AB 1", "", std::nullopt},
      {{"A1B2"}, "A1\xCC\x81 B2", "", "A1\xCC\x81 B2"},  // the digit before a trailing mark
      {{"A12"}, "A\xCC\x81 12", "", "A\xCC\x81 12"},      // a mark counts as a character
      {{"AB١٢"}, "AB ١٢", "", "AB ١٢"},          // Arabic-Indic digits are digits
  };
  for (const CasoDeBusqueda& c : casos) comprobar(c);
}

TEST(TerminosBuscar, PluralesSoloDeTerminosFiables) {
  const CasoDeBusqueda casos[] = {
      {{"Smith"}, "Smiths", "", "Smiths"},
      {{"Smith"}, "SMITHES", "", "SMITHES"},
      {{"Smith"}, "SmithEs", "", "SmithEs"},
      {{"Smith"}, "SmitheS", "", std::nullopt},  // only s, S, es, ES, Es
      {{"Smith"}, "Smithss", "", std::nullopt},
      {{"ACME"}, "ACMEs", "", "ACMEs"},
      {{"Ana"}, "Anas", "", std::nullopt},
      {{"Ana"}, "Ana", "", "Ana"},
      {{"Ana Lopez"}, "Ana Lopezes", "", "Ana Lopezes"},
      // Of two matches ending together the first found stays: the plural comes first.
      {{"Banco", "Bancos"}, "Bancos", "", "Bancos", 0},
  };
  for (const CasoDeBusqueda& c : casos) comprobar(c);
}

TEST(TerminosBuscar, GanaElTerminoMasLargo) {
  const CasoDeBusqueda casos[] = {
      {{"Banco", "Banco Central"}, "Banco Central de Madrid", "", "Banco Central", 1},
      {{"Banco Central", "Banco"}, "Banco de Madrid", "", "Banco", 1},
      {{"Banco", "Banco Central de Madrid"}, "Banco Central del Sur", "", "Banco", 0},
      {{"Jean Pierre", "Jean"}, "Jean-Pierre", "", "Jean-Pierre", 0},
      {{"Mueller", "Müller"}, "Müller", "", "Müller", 1},
      {{"Müller", "Mueller"}, "Mueller", "", "Mueller", 0},  // same form: the first entry
  };
  for (const CasoDeBusqueda& c : casos) comprobar(c);
}

TEST(TerminosBuscar, SoloMejoraLaCoincidenciaQueRecibe) {
  const ContextoDeTerminos contexto = contexto_con({"Banco", "Banco Central"});
  const std::string texto = "Banco Central";
  CoincidenciaDeTermino mejor{true, 7, 100};
  buscar_termino_desde(contexto.tabla(), texto, 0, 0, contexto.entradas(), mejor);
  EXPECT_EQ(mejor.indice, 7u);
  EXPECT_EQ(mejor.fin, 100u);

  mejor = {true, 7, 5};
  buscar_termino_desde(contexto.tabla(), texto, 0, 0, contexto.entradas(), mejor);
  EXPECT_EQ(mejor.indice, 1u);
  EXPECT_EQ(mejor.fin, texto.size());

  mejor = {};
  buscar_termino_desde(contexto.tabla(), texto, 999999, 0, contexto.entradas(), mejor);  // no such state
  EXPECT_FALSE(mejor.hallada);
}

// Thousands of words joined by hyphens, each only a combining mark, keep the walk in
// one state: neither the stack nor the number of paths may grow with them.
TEST(TerminosBuscar, PalabrasDeSoloMarcasNoMultiplicanLosCaminos) {
  constexpr std::string_view marca_unida = "-\xCC\x81";
  {
    const ContextoDeTerminos contexto = contexto_con({"ab"});
    const std::string texto = repetido("ab", marca_unida, 200000);
    EXPECT_EQ(buscar_termino(contexto, texto, 0).fin, texto.size());
  }
  {
    // x, 21 spaces, y: every one of the 40 joined gaps may or may not be a space.
    const ContextoDeTerminos contexto = contexto_con({repetido("x", " \xCC\x81", 20, " y")});
    const std::string texto = repetido("x", marca_unida, 40, " y");
    const CoincidenciaDeTermino m = buscar_termino(contexto, texto, 0);
    EXPECT_TRUE(m.hallada);
    EXPECT_EQ(m.fin, texto.size());
  }
}

// ---- Copies ----

TEST(TerminosCopias, UnaCopiaComparteHastaQueAlguienCambia) {
  ContextoDeTerminos original = contexto_con({"Banco", "x"});
  ContextoDeTerminos copia = original;
  EXPECT_EQ(&copia.entradas(), &original.entradas());
  EXPECT_EQ(&copia.tabla(), &original.tabla());
  EXPECT_EQ(&copia.primeras_palabras(), &original.primeras_palabras());

  preparar_termino(copia, "Banco Central");
  preparar_termino(copia, "y");
  EXPECT_EQ(original.entradas().size(), 1u);
  EXPECT_EQ(original.primeras_palabras().at("banco").size(), 1u);
  EXPECT_EQ(original.rechazados().size(), 1u);
  EXPECT_EQ(buscar_termino(original, "Banco Central", 0).fin, 5u);
  EXPECT_EQ(copia.entradas().size(), 2u);
  EXPECT_EQ(copia.rechazados(), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(buscar_termino(copia, "Banco Central", 0).fin, 13u);

  // The original changes privately too, now that the copy has its own members.
  const TablaDeTerminos* tabla_de_la_copia = &copia.tabla();
  preparar_termino(original, "Caja");
  EXPECT_EQ(&copia.tabla(), tabla_de_la_copia);
  EXPECT_FALSE(buscar_termino(copia, "Caja", 0).hallada);
  EXPECT_TRUE(buscar_termino(original, "Caja", 0).hallada);
}

TEST(TerminosCopias, UnaCopiaSoltadaEnOtroHiloNoCambiaNada) {
  ContextoDeTerminos original = contexto_con({"Banco"});
  std::thread hilo([copia = original]() mutable { preparar_termino(copia, "Caja"); });
  hilo.join();
  preparar_termino(original, "Banco Central");
  EXPECT_EQ(original.entradas().size(), 2u);
  EXPECT_FALSE(buscar_termino(original, "Caja", 0).hallada);
}

// ---- Column types ----

TEST(TerminosTiposDeColumna, NombresYNumeros) {
  const std::string_view nombres[] = {"persona", "empresa",    "direccion", "correo",
                                      "telefono", "referencia", "termino",   "no_usar"};
  for (uint8_t i = 0; i < 8; ++i) {
    const auto tipo = static_cast<TipoDeColumna>(i);
    EXPECT_EQ(nombre_del_tipo_de_columna(tipo), nombres[i]);
    EXPECT_EQ(tipo_de_columna_por_nombre(nombres[i]), tipo);
    EXPECT_EQ(nombre_de_tipo_de_columna(nombres[i]), i < 7 ? i + 1 : 0);
  }
  for (const std::string_view otro : {"Persona", " persona", "persona ", "dirección", "", "no_usar "}) {
    EXPECT_EQ(nombre_de_tipo_de_columna(otro), 0) << otro;
    EXPECT_FALSE(tipo_de_columna_por_nombre(otro)) << otro;
  }
  EXPECT_EQ(nombre_del_tipo_de_columna(static_cast<TipoDeColumna>(8)), "");
}

}  // namespace
}  // namespace motor
