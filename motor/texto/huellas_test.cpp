#include "motor/texto/huellas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "motor/comun/hash.h"
#include "motor/datos/generador/huellas_de_fuentes.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/datos/generador/rutas_de_fuentes.h"

namespace motor {
namespace {

using Palabras = std::vector<std::string_view>;

// ---- The rule ----

TEST(Huellas, SeedGoesInLeastSignificantByteFirstThenTheText) {
  // FNV-1a with the rule's constants over the seed's bytes written out by hand.
  const std::string entrada = std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8) + "abc";
  EXPECT_EQ(huella_sembrada(0x0807060504030201ULL, "abc"), fnv1a_64(entrada, kInicioDeHuella, kMultiplicadorDeHuella));
}

// Texts of every length from none to past two rounds of the hashing loop, against the
// independent FNV-1a of motor/comun/hash.h.
TEST(Huellas, EveryLengthHashesAsOneByteAtATime) {
  const std::string texto = "abcdefghijklmn\xC3\xA9";
  for (size_t n = 0; n <= texto.size(); ++n)
    EXPECT_EQ(seguir_huella(kInicioDeHuella, std::string_view(texto).substr(0, n)),
              fnv1a_64(texto.substr(0, n), kInicioDeHuella, kMultiplicadorDeHuella))
        << n;
}

TEST(Huellas, TokensHashLikeTheTextJoinedByOneSpace) {
  const Palabras dos = {"sr", "garcia"};
  EXPECT_EQ(huella_sembrada(42, std::span(dos)), huella_sembrada(42, "sr garcia"));
  EXPECT_NE(huella_sembrada(42, std::span(dos)), huella_sembrada(42, "sr  garcia"));
  EXPECT_NE(huella_sembrada(42, "sr garcia"), huella_sembrada(43, "sr garcia"));
}

TEST(Huellas, WordFingerprintFoldsCaseAccentsAndMarks) {
  struct Caso {
    const char* a;
    const char* b;
    bool iguales;
  };
  const Caso casos[] = {
      {"\xC3\x81vila", "avila", true},            // capital accented initial, plain small
      {"\xC3\x81VILA", "avila", true},            // all capitals
      {"A\xCC\x81vila", "\xC3\x81vila", true},     // combining acute, precomposed
      {"Mu\xC3\xB1oz", "munoz", true},
      {"\xC3\x98re", "\xC3\xB8re", false},         // Ø keeps its case
      {"\xC3\x85sa", "\xC3\xA5sa", false},         // Å too
      {"stra\xC3\x9F" "e", "strasse", false},      // ß is not spelt out
      {"avila", "avila ", false},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(huella_de_palabra(7, c.a) == huella_de_palabra(7, c.b), c.iguales) << c.a << " / " << c.b;
  EXPECT_EQ(huella_de_palabra(7, "\xC3\x81vila"), huella_sembrada(7, "avila"));
}

TEST(Huellas, ThirtyTwoBitSearchGivesThePlaceOfTheFoldedWord) {
  // Upper halves of FNV-1a from the 32-bit basis over the folded words, sorted.
  std::vector<uint32_t> tabla;
  for (const char* w : {"garcia", "lopez", "martinez", "perez"})
    tabla.push_back(static_cast<uint32_t>(fnv1a_64(w, kBaseDeHuella32, kMultiplicadorDeHuella) >> 32));
  std::sort(tabla.begin(), tabla.end());
  const TablaDeHuellas32 t{tabla.data(), tabla.size()};
  const HuellaEncontrada lopez = buscar_huella_de_palabra(t, "L\xC3\x93PEZ");
  ASSERT_TRUE(lopez.encontrada);
  EXPECT_EQ(tabla[lopez.posicion], huella32_de_palabra("lopez"));
  const HuellaEncontrada nadie = buscar_huella_de_palabra(t, "Fern\xC3\xA1ndez");
  EXPECT_FALSE(nadie.encontrada);
  EXPECT_EQ(nadie.posicion, static_cast<size_t>(std::lower_bound(tabla.begin(), tabla.end(), huella32_de_palabra("fernandez")) - tabla.begin()));
  EXPECT_FALSE(buscar_huella_de_palabra(nullptr, 0, "x").encontrada);
  // Every table length, every word in it or not: the place std::lower_bound gives.
  const char* sondas[] = {"garcia", "lopez", "martinez", "perez", "ruiz", "diaz", "sanz", "gil", "vidal", "roca", "mas"};
  std::vector<uint32_t> todas;
  for (const char* w : sondas) todas.push_back(huella32_de_palabra(w));
  std::sort(todas.begin(), todas.end());
  for (size_t largo = 0; largo <= todas.size(); ++largo) {
    for (const char* w : sondas) {
      const uint32_t h = huella32_de_palabra(w);
      const auto esperada = std::lower_bound(todas.begin(), todas.begin() + static_cast<std::ptrdiff_t>(largo), h);
      const HuellaEncontrada r = buscar_huella_de_palabra(todas.data(), largo, w);
      EXPECT_EQ(r.posicion, static_cast<size_t>(esperada - todas.begin())) << w << " " << largo;
      EXPECT_EQ(r.encontrada, esperada != todas.begin() + static_cast<std::ptrdiff_t>(largo) && *esperada == h) << w;
    }
  }
}

TEST(Huellas, ThirtyTwoBitSearchOfALongTableGivesThePlaceOfEveryWord) {
  // A long table is first searched near where an evenly spread fingerprint would stand; the
  // answer must be std::lower_bound's whether the table is spread evenly or not at all.
  std::vector<std::string> palabras;
  for (size_t k = 0; k < 6000; ++k) palabras.push_back("palabra" + std::to_string(k));
  std::vector<uint32_t> pares;  // the fingerprints of every other word: half the probes miss
  for (size_t k = 0; k < palabras.size(); k += 2) pares.push_back(huella32_de_palabra(palabras[k]));
  std::sort(pares.begin(), pares.end());
  std::vector<uint32_t> apiladas(pares.size());  // all at the low end, then all at the high end
  for (size_t k = 0; k < apiladas.size(); ++k)
    apiladas[k] = k < apiladas.size() / 2 ? static_cast<uint32_t>(k) : static_cast<uint32_t>(0xFFFF0000u + k);
  std::vector<uint32_t> una_mitad = pares;  // the upper half of the range only
  for (uint32_t& h : una_mitad) h = 0x80000000u | (h >> 1);
  std::sort(una_mitad.begin(), una_mitad.end());
  for (const std::vector<uint32_t>* tabla : {&pares, &apiladas, &una_mitad}) {
    for (const std::string& w : palabras) {
      const uint32_t h = huella32_de_palabra(w);
      const auto esperada = std::lower_bound(tabla->begin(), tabla->end(), h);
      const HuellaEncontrada r = buscar_huella_de_palabra(tabla->data(), tabla->size(), w);
      ASSERT_EQ(r.posicion, static_cast<size_t>(esperada - tabla->begin())) << w;
      ASSERT_EQ(r.encontrada, esperada != tabla->end() && *esperada == h) << w;
    }
  }
}

// ---- Keys ----

TEST(Huellas, NormalisedKeys) {
  struct Caso {
    const char* texto;
    const char* clave;
  };
  const Caso casos[] = {
      {"Jean-Pierre", "jean pierre"},                  // a hyphen between names is one space
      {"O'Neill", "oneill"},                           // an inner apostrophe dropped
      {"d\xE2\x80\x99" "Angelo", "dangelo"},           // U+2019 too
      {"S.A.", "s.a."},                                // dots kept
      {"  \xC3\x81vila  ", "avila"},                   // folded and trimmed
      {"A\xCC\x81vila", "avila"},                      // a combining accent like the precomposed letter
      {"\xC3\x85sa", "\xC3\x85sa"},                    // Å is no fold-table letter: kept, capital
      {"ELLA\xCE\x94" "A", "ella\xCE\x94" "a"},           // another script's capital kept as it is
      {"caf\xC3\xA9,  bar;\t(x)", "cafe bar x"},       // every run of separators one space
      {"N.\xC2\xBA 12/3", "n.\xC2\xBA 12 3"},          // º is a letter
      {"Stra\xC3\x9F" "e", "stra\xC3\x9F" "e"},
      {"\xE2\x80\x94 \xE2\x80\x94", ""},
      {"", ""},
      // Long runs of small letters, with the bytes just outside a-z and a capital among them.
      {"quintanillaceberenguer's", "quintanillaceberenguers"},
      {"abcdefgh`ijklmnop{qrstuvwxyz", "abcdefgh ijklmnop qrstuvwxyz"},
      {"abcdefgHijklmnopqrstu", "abcdefghijklmnopqrstu"},
      {"  abcdefghijklmnop\xC3\xA9  ", "abcdefghijklmnope"},
  };
  for (const Caso& c : casos) EXPECT_EQ(clave_normalizada(c.texto), c.clave) << c.texto;
}

TEST(Huellas, WordsOfAKeyLoseTheirTrailingDots) {
  EXPECT_EQ(palabras_de_la_clave("s.a. de c.v."), (Palabras{"s.a", "de", "c.v"}));
  EXPECT_EQ(palabras_de_la_clave("a ... b"), (Palabras{"a", "", "b"}));  // a piece of dots stays, empty
  EXPECT_EQ(palabras_de_la_clave(""), Palabras{});
}

// ---- Fixed tables, on tables made for the test ----

struct TablaDePrueba {
  std::vector<uint64_t> huellas;
  TablaDeHuellas tabla;
  TablaDePrueba(uint64_t inicio, std::initializer_list<const char*> entradas) {
    for (const char* e : entradas) huellas.push_back(seguir_huella(inicio, e));
    std::sort(huellas.begin(), huellas.end());
    tabla = {huellas.data(), huellas.size(), 0, inicio};
  }
};

TEST(Huellas, WordTestsOfTheNormalisedText) {
  const TablaDePrueba palabras(0x1234, {"gmbh", "s.a"});
  EXPECT_TRUE(alguna_palabra_en_tabla(palabras.tabla, "Acme GmbH"));
  EXPECT_TRUE(alguna_palabra_en_tabla(palabras.tabla, "Acme S.A."));  // trailing dot removed
  EXPECT_FALSE(alguna_palabra_en_tabla(palabras.tabla, "Acme Gesellschaft"));
  EXPECT_FALSE(alguna_palabra_en_tabla(palabras.tabla, ""));

  const TablaDePrueba pares(0x5678, {"la empresa", "cliente"});
  EXPECT_TRUE(palabra_o_par_en_tabla(pares.tabla, "firmado por la empresa contratante"));
  EXPECT_TRUE(palabra_o_par_en_tabla(pares.tabla, "El Cliente"));
  EXPECT_FALSE(palabra_o_par_en_tabla(pares.tabla, "la gran empresa"));  // not across a third word

  const TablaDePrueba claves(0x9abc, {"atencion al cliente", ""});
  EXPECT_TRUE(clave_en_tabla(claves.tabla, "Atenci\xC3\xB3n al cliente"));
  EXPECT_FALSE(clave_en_tabla(claves.tabla, "Atenci\xC3\xB3n al cliente 24h"));
  EXPECT_TRUE(clave_en_tabla(claves.tabla, ""));     // an empty text tests one empty key
  EXPECT_TRUE(clave_en_tabla(claves.tabla, "---"));  // and so does a text of separators
}

TEST(Huellas, WordTestsReadLongTextsWhole) {
  // Texts longer than the key written on the stack: their last words are still read.
  const std::string relleno(300, '-');
  const TablaDePrueba palabras(0x1234, {"gmbh"});
  EXPECT_TRUE(alguna_palabra_en_tabla(palabras.tabla, relleno + " Acme GmbH"));
  EXPECT_FALSE(alguna_palabra_en_tabla(palabras.tabla, relleno + " Acme AG"));
  const TablaDePrueba pares(0x5678, {"la empresa"});
  EXPECT_TRUE(palabra_o_par_en_tabla(pares.tabla, relleno + " la empresa"));
  std::string palabras_en_medio;
  for (int k = 0; k < 40; ++k) palabras_en_medio += " palabra";
  EXPECT_FALSE(palabra_o_par_en_tabla(pares.tabla, "la" + palabras_en_medio + " empresa"));
  EXPECT_TRUE(palabra_o_par_en_tabla(pares.tabla, "la" + relleno + "empresa"));  // separators read as one space
  const TablaDePrueba claves(0x9abc, {"atencion al cliente"});
  EXPECT_TRUE(clave_en_tabla(claves.tabla, relleno + "Atenci\xC3\xB3n al cliente" + relleno));
  EXPECT_FALSE(clave_en_tabla(claves.tabla, relleno + "Atenci\xC3\xB3n al cliente 24h"));
}

struct FijaDePrueba {
  std::vector<uint8_t> largos;
  std::vector<uint64_t> huellas;
  TablaFijaDeFrases tabla;
  FijaDePrueba(std::vector<uint8_t> l, std::initializer_list<const char*> frases) : largos(std::move(l)) {
    for (const char* f : frases) huellas.push_back(huella_sembrada(99, f));
    std::sort(huellas.begin(), huellas.end());
    tabla = {99, largos.data(), largos.size(), huellas.data(), huellas.size()};
  }
};

TEST(Huellas, FixedTableFindsPhrasesAtEitherEnd) {
  const FijaDePrueba t({1, 2}, {"juan", "banco central", "sa"});
  const Palabras nombre = {"banco", "central", "de", "reserva", "sa"};
  const FrasesEnLosExtremos r = buscar_en_tabla(t.tabla, nombre);
  EXPECT_TRUE(r.al_principio);
  EXPECT_EQ(r.largo_al_principio, 2u);
  EXPECT_TRUE(r.al_final);
  EXPECT_EQ(r.largo_al_final, 1u);

  const Palabras dos = {"banco", "central"};  // both ends through the same two keys
  const FrasesEnLosExtremos d = buscar_en_tabla(t.tabla, dos);
  EXPECT_TRUE(d.al_principio && d.al_final);
  EXPECT_EQ(d.largo_al_final, 2u);

  // Of several found lengths, the one tried last is reported.
  const FijaDePrueba u({2, 1}, {"juan", "juan perez"});
  const Palabras jp = {"juan", "perez"};
  EXPECT_EQ(buscar_en_tabla(u.tabla, jp).largo_al_principio, 1u);
  EXPECT_FALSE(buscar_en_tabla(u.tabla, {}).al_principio);
}

TEST(Huellas, WholeShortTextAgainstAFixedTable) {
  const FijaDePrueba t({1, 2, 3, 4, 5, 6},
                       {"bosnia y herzegovina", "strasse", "uno dos tres cuatro cinco seis", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"});
  struct Caso {
    std::string texto;
    bool es;
  };
  const Caso casos[] = {
      {"Bosnia y Herzegovina", true},
      {"Bosnia y Herzegovina.", true},  // a trailing dot does not matter
      {"Bosnia", false},                // a leading phrase shorter than the text is not the text
      {"Stra\xC3\x9F" "e", true},       // ß read as ss
      {"uno dos tres cuatro cinco seis", true},
      {"uno dos tres cuatro cinco seis siete", false},  // seven words
      {std::string(64, 'a'), true},
      {std::string(64, 'a') + ".", false},  // 65 bytes, although its key is a phrase of the table
      {"", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(texto_es_frase_de(t.tabla, c.texto), c.es) << c.texto;
}

// ---- The built-in tables ----

TEST(Huellas, BuiltInFixedTables) {
  EXPECT_TRUE(contiene_palabra_de_empresa("Talleres Ruiz S.L."));
  EXPECT_TRUE(contiene_primera_palabra_de_organismo("Ministerio de Sanidad"));
  EXPECT_TRUE(palabra_o_par_en_huellas("firmado por LA EMPRESA contratante"));
  EXPECT_TRUE(clave_en_huellas_fijas("Admin"));
  EXPECT_TRUE(palabras_en_tablas_fijas("Bosnia y Herzegovina"));
  EXPECT_TRUE(palabras_en_tablas_fijas("M\xC3\xBCnchen."));
  for (const char* nombre : {"Ana Mar\xC3\xAD" "a Ruiz", "Georgia", ""}) {
    EXPECT_FALSE(contiene_palabra_de_empresa(nombre)) << nombre;
    EXPECT_FALSE(contiene_primera_palabra_de_organismo(nombre)) << nombre;
    EXPECT_FALSE(palabra_o_par_en_huellas(nombre)) << nombre;
    EXPECT_FALSE(clave_en_huellas_fijas(nombre)) << nombre;
    EXPECT_FALSE(palabras_en_tablas_fijas(nombre)) << nombre;
  }
  const Palabras organismo = {"ministerio", "de", "sanidad"};
  const FrasesEnLosExtremos r = buscar_en_tabla_fija(organismo, 1);
  EXPECT_TRUE(r.al_principio);
  EXPECT_EQ(r.largo_al_principio, 2u);
  EXPECT_TRUE(buscar_en_tabla_fija(Palabras{"grupo"}, 2).al_principio);
  EXPECT_TRUE(buscar_en_tabla_fija(Palabras{"talleres", "ruiz", "s.l"}, 0).al_final);
  EXPECT_FALSE(buscar_en_tabla_fija(organismo, kTablasFijas).al_principio);  // no such table
}

std::string leer(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Each generated table holds exactly what its source says, and each source entry is found
// through the lookup its reader uses.
TEST(Huellas, GeneratedTablesMatchTheirSources) {
  for (size_t n = 0; n < datos::cuantas_tablas_generadas; ++n) {
    const datos::TablaConNombre& g = datos::tablas_generadas[n];
    SCOPED_TRACE(g.archivo);
    const auto ruta = generador::ruta_de_fuente(MOTOR_DATOS_FUENTE, g.archivo);
    const generador::ListaFuente l = generador::leer_lista(ruta.string(), leer(ruta));
    const generador::HuellasCalculadas h = generador::calcular_huellas(l);
    if (auto* t = std::get_if<const TablaDeHuellas*>(&g.tabla)) {
      EXPECT_EQ(std::vector<uint64_t>((*t)->vista().begin(), (*t)->vista().end()), h.huellas);
      for (const std::string& e : l.entradas) EXPECT_TRUE(huella_en_tabla(**t, seguir_huella((*t)->inicio, e))) << e;
    } else if (auto* f = std::get_if<const TablaFijaDeFrases*>(&g.tabla)) {
      EXPECT_EQ(std::vector<uint64_t>((*f)->huellas, (*f)->huellas + (*f)->cuantas), h.huellas);
      for (const std::string& e : l.entradas) {
        const std::vector<std::string_view> palabras = palabras_de_la_clave(e);
        EXPECT_EQ(clave_normalizada(e), e);  // the entry is written as the reader's key
        EXPECT_EQ(buscar_en_tabla(**f, palabras).largo_al_principio, palabras.size()) << e;
      }
    } else if (auto* p = std::get_if<const TablaDeFrases*>(&g.tabla)) {
      EXPECT_EQ(std::vector<uint64_t>((*p)->huellas.vista().begin(), (*p)->huellas.vista().end()), h.huellas);
      for (const std::string& e : l.entradas) {
        const std::vector<std::string_view> fichas = generador::detalle::palabras_de(e);
        EXPECT_TRUE(buscar_frase_en_tabla(**p, fichas.data(), fichas.size())) << e;
        // Also among other words, by the search over split words, whose filters of a run's
        // last word and of the word before it let every phrase of the table through: after
        // a word of no phrase and before its own last word again, which ends a run too.
        std::vector<std::string_view> entre = fichas;
        entre.insert(entre.begin(), "qz");
        entre.push_back(fichas.back());
        EXPECT_TRUE(buscar_frases_en_fichas(**p, entre.data(), entre.size())) << e;
      }
    } else if (auto* k = std::get_if<const TablaDeFrasesDeTokens*>(&g.tabla)) {
      EXPECT_EQ((*k)->entradas.cuantos, h.entradas.size());
      // A walk with the table's filters (its prefix filter among them) finds what one without them finds.
      const FiltroDeEntradas filtro(**k);
      if (!h.entradas.empty()) {
        ASSERT_NE(filtro.prefijos, nullptr);
        EXPECT_TRUE(std::equal(h.prefijos.begin(), h.prefijos.end(), filtro.prefijos));
        EXPECT_TRUE(std::equal(h.segundas.begin(), h.segundas.end(), filtro.segundas));
      }
      for (size_t i = 0; i < l.entradas.size(); ++i) {
        const std::vector<TramoDePalabra> fichas = palabras_del_texto(l.entradas[i]);
        const FraseEncontrada f = frase_de_tabla_desde_token(**k, l.entradas[i], fichas, 0);
        EXPECT_TRUE(f.encontrada && f.numero <= i) << l.entradas[i];
        // Also with words after the phrase, which the prefix filter stops before.
        for (const std::string& texto : {l.entradas[i], l.entradas[i] + " de la casa"}) {
          const std::vector<TramoDePalabra> de_texto = palabras_del_texto(texto);
          const FraseEncontrada sin = frase_de_tabla_desde_token(**k, texto, de_texto, 0);
          const FraseEncontrada con = frase_de_tabla_desde_token(**k, texto, de_texto, 0, nullptr, &filtro);
          EXPECT_EQ(std::tie(con.encontrada, con.siguiente, con.numero, con.variante),
                    std::tie(sin.encontrada, sin.siguiente, sin.numero, sin.variante))
              << texto;
        }
      }
    }
  }
}

// ---- Phrase tables ----

TablaDeFrasesConstruida construir(std::initializer_list<std::string_view> frases, uint64_t semilla = 5) {
  auto r = construir_tabla_de_frases(std::vector<std::string_view>(frases), semilla);
  EXPECT_TRUE(std::holds_alternative<TablaDeFrasesConstruida>(r));
  return std::get<TablaDeFrasesConstruida>(std::move(r));
}

bool buscar(const TablaDeFrases& t, Palabras fichas) { return buscar_frase_en_tabla(t, fichas.data(), fichas.size()); }

TEST(TablaDeFrases, FindsPhrasesOfOneToFourTokens) {
  const TablaDeFrasesConstruida c = construir({"nif", "numero de identificacion", "tax id", "a b c d", "nif"});
  const TablaDeFrases& t = c.tabla();
  EXPECT_TRUE(buscar(t, {"nif"}));
  EXPECT_TRUE(buscar(t, {"tax", "id"}));
  EXPECT_TRUE(buscar(t, {"numero", "de", "identificacion"}));
  EXPECT_TRUE(buscar(t, {"a", "b", "c", "d"}));
  EXPECT_FALSE(buscar(t, {"tax"}));
  EXPECT_FALSE(buscar(t, {"id"}));
  EXPECT_EQ(t.huellas.cuantos, 4u);  // the repeated phrase is stored once
  EXPECT_EQ(std::vector<uint8_t>(t.conteos.vista().begin(), t.conteos.vista().end()), (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(TablaDeFrases, RejectsBeforeAnyFingerprint) {
  const TablaDeFrasesConstruida c = construir({"tax id", "nif"});
  struct Caso {
    Palabras fichas;
    uint64_t huellas;  // fingerprints the lookup computes
    bool encontrada;
  };
  const Caso casos[] = {
      {{"x", "y", "nif"}, 0, false},  // no phrase of three tokens
      {{"tax", "xd"}, 0, false},      // x is no last-word first byte
      {{"tax", "idxx"}, 0, false},    // no last word of four bytes
      {{"tax", "id"}, 1, true},
      {{"tax", "in"}, 1, false},      // passes both filters, then misses
      {{"tax", ""}, 1, false},        // an empty last token skips the filters, still needs a match
  };
  for (const Caso& k : casos) {
    EXPECT_EQ(buscar(c.tabla(), k.fichas), k.encontrada) << k.fichas.back();
    EXPECT_EQ(frase_pasa_los_filtros(c.tabla(), k.fichas.data(), k.fichas.size()), k.huellas == 1) << k.fichas.back();
  }
}

TEST(TablaDeFrases, APhraseEndingInASpaceSwitchesTheFiltersOff) {
  const TablaDeFrasesConstruida c = construir({"tax id", "fin "});
  EXPECT_EQ(c.tabla().largos, ~uint64_t{0});
  EXPECT_TRUE(buscar(c.tabla(), {"fin", ""}));
  EXPECT_TRUE(buscar(c.tabla(), {"tax", "id"}));
}

TEST(TablaDeFrases, LongLastWordsShareTheTopLengthBit) {
  const std::string larga(100, 'q');
  const TablaDeFrasesConstruida c = construir({larga});
  EXPECT_EQ(c.tabla().largos, uint64_t{1} << 63);
  EXPECT_TRUE(buscar(c.tabla(), {larga}));
  const Palabras corta = {std::string_view(larga).substr(0, 63)};
  EXPECT_FALSE(buscar(c.tabla(), corta));  // passes the filter, misses
  EXPECT_TRUE(frase_pasa_los_filtros(c.tabla(), corta.data(), corta.size()));
}

TEST(TablaDeFrases, BuildFailures) {
  std::string muchas = "w";
  for (int k = 1; k < 255; ++k) muchas += " w";
  const std::string demasiadas = muchas + " w";
  EXPECT_TRUE(std::holds_alternative<TablaDeFrasesConstruida>(construir_tabla_de_frases(std::vector<std::string_view>{muchas}, 1)));
  auto r = construir_tabla_de_frases(std::vector<std::string_view>{"a", demasiadas}, 1);
  ASSERT_TRUE(std::holds_alternative<ErrorDeTablaDeFrases>(r));
  EXPECT_EQ(std::get<ErrorDeTablaDeFrases>(r).texto(), "DemasiadasPalabras " + demasiadas);
  const auto vacia = construir_tabla_de_frases(std::vector<std::string_view>{"a", ""}, 1);
  ASSERT_TRUE(std::holds_alternative<ErrorDeTablaDeFrases>(vacia));
  EXPECT_EQ(std::get<ErrorDeTablaDeFrases>(vacia).texto(), "Vacia");
}

TEST(TablaDeFrases, AnEmptyListMatchesNothing) {
  const TablaDeFrasesConstruida c = construir({});
  EXPECT_FALSE(buscar(c.tabla(), {"a"}));
  EXPECT_FALSE(buscar_frases_en_texto(c.tabla(), "a b"));
  EXPECT_EQ(c.tabla().conteos.almacen, 0);  // an owned empty list
}

TEST(TablaDeFrases, RunsOfWordsOfASpacedText) {
  const TablaDeFrasesConstruida c = construir({"tax id", "nif"});
  EXPECT_TRUE(buscar_frases_en_texto(c.tabla(), "  su   tax   id  "));
  EXPECT_TRUE(buscar_frases_en_texto(c.tabla(), "el nif"));
  EXPECT_FALSE(buscar_frases_en_texto(c.tabla(), "tax\tid"));  // only the space byte separates words
  EXPECT_FALSE(buscar_frases_en_texto(c.tabla(), "tax other id"));
  EXPECT_FALSE(buscar_frases_en_texto(c.tabla(), ""));
  // Words longer than eight bytes, and spaces anywhere among the eight bytes read at once.
  const TablaDeFrasesConstruida largas = construir({"telefonomovil numero", "abcdefghijklmnop"});
  struct Caso {
    std::string_view texto;
    bool esperado;
  } casos[] = {
      {"x abcdefghijklmnop", true},        {"abcdefghijklmnopq", false},
      {"zz abcdefghijklmnop zz", true},    {"abcdefghijklmno p", false},
      {"   telefonomovil    numero   ", true}, {"telefonomovilnumero", false},
      {"a telefonomovil numero", true},    {"telefonomovil numerox", false},
  };
  for (const Caso& k : casos) EXPECT_EQ(buscar_frases_en_texto(largas.tabla(), k.texto), k.esperado) << k.texto;
}

// Runs of every length the table has, anywhere in the text, the longest phrases included,
// and the same answers from the words already split.
TEST(TablaDeFrases, RunsOfEveryLengthFromTextAndFromSplitWords) {
  const std::string larga = "a b c d e f g h i j k l m n o p q r s t u v w x y z aa bb cc dd ee ff gg hh ii jj kk ll";
  const TablaDeFrasesConstruida c = construir({"numero de telefono", "nif", "x y", larga});
  std::string muchas;  // more words than the longest phrase holds, many times over
  for (int k = 0; k < 300; ++k) muchas += "q ";
  struct Caso {
    std::string texto;
    bool esperado;
  } casos[] = {
      {"su numero de telefono movil", true},
      {"numero de", false},
      {"de telefono", false},
      {"x x y", true},
      {"y x", false},
      {"nifs", false},
      {"z " + larga + " z", true},
      {larga.substr(2, 43), false},  // the long phrase without its first word, cut before "x y"
      {"x " + muchas + "y", false},
      {muchas + "x y", true},
      {muchas + larga, true},
  };
  for (const Caso& k : casos) {
    EXPECT_EQ(buscar_frases_en_texto(c.tabla(), k.texto), k.esperado) << k.texto;
    std::vector<std::string_view> palabras;
    for (size_t desde = 0; desde < k.texto.size();) {
      const size_t espacio = std::min(k.texto.find(' ', desde), k.texto.size());
      if (espacio > desde) palabras.push_back(std::string_view(k.texto).substr(desde, espacio - desde));
      desde = espacio + 1;
    }
    EXPECT_EQ(buscar_frases_en_fichas(c.tabla(), palabras.data(), palabras.size()), k.esperado) << k.texto;
  }
  EXPECT_FALSE(buscar_frases_en_fichas(c.tabla(), nullptr, 0));
}

// Phrases that share their first words, a phrase inside a longer one that is not in the
// table, and runs that end on a word no phrase ends with: each start of the split words is
// tried with all its runs.
TEST(TablaDeFrases, RunsThatShareTheirFirstWords) {
  const TablaDeFrasesConstruida c = construir({"numero", "numero de cuenta", "cuenta de ahorro", "de a b c d"});
  struct Caso {
    std::vector<std::string_view> palabras;
    bool esperado;
  } casos[] = {
      {{"el", "numero", "de"}, true},
      {{"su", "numero", "de", "cuenta"}, true},
      {{"la", "cuenta", "de", "ahorro", "nueva"}, true},
      {{"la", "cuenta", "de", "ahorros"}, false},
      {{"cuenta", "de"}, false},
      {{"de", "a", "b", "c", "d"}, true},
      {{"de", "a", "b", "c"}, false},
      {{"x", "de", "a", "b", "c", "e", "d"}, false},
      {{"numeros", "de", "cuenta"}, false},
  };
  for (const Caso& k : casos)
    EXPECT_EQ(buscar_frases_en_fichas(c.tabla(), k.palabras.data(), k.palabras.size()), k.esperado) << k.palabras[1];
}

// Every entry of ascending lists of every length up to past a power of two is found, and
// no value between, before or after them.
TEST(Huellas, SearchOfAnAscendingListOfAnyLength) {
  for (size_t n = 0; n <= 70; ++n) {
    std::vector<uint64_t> lista;
    for (size_t k = 0; k < n; ++k) lista.push_back(10 * (k + 1));
    EXPECT_FALSE(huella_en_tabla(lista, 0)) << n;
    EXPECT_FALSE(huella_en_tabla(lista, UINT64_MAX)) << n;
    for (size_t k = 0; k < n; ++k) {
      EXPECT_TRUE(huella_en_tabla(lista, lista[k])) << n << " " << k;
      EXPECT_FALSE(huella_en_tabla(lista, lista[k] - 1)) << n << " " << k;
      EXPECT_FALSE(huella_en_tabla(lista, lista[k] + 1)) << n << " " << k;
    }
  }
}

TEST(TablaDeFrases, HandingTheListsOnLeavesThemToTheNewOwner) {
  TablaDeFrasesConstruida c = construir({"tax id"});
  TablaDeFrases t = c.soltar();
  EXPECT_GT(t.huellas.almacen, 0);
  EXPECT_TRUE(buscar(t, {"tax", "id"}));
  soltar_lista(t.conteos);
  soltar_lista(t.cortes);
  soltar_lista(t.huellas);
  EXPECT_EQ(t.huellas.almacen, 0);
  EXPECT_EQ(c.tabla().huellas.datos, nullptr);
}

TEST(ConjuntoDeHuellas, MembershipOfTextsAndTokens) {
  std::vector<uint64_t> h = {huella_sembrada(3, "nombre"), huella_sembrada(3, "nombre completo")};
  std::sort(h.begin(), h.end());
  const ConjuntoDeHuellas c{{kPrestada, h.data(), h.size()}, 3};
  const Palabras dos = {"nombre", "completo"};
  EXPECT_TRUE(esta_en_conjunto(c, "nombre"));
  EXPECT_TRUE(esta_en_conjunto(c, std::span(dos)));
  EXPECT_FALSE(esta_en_conjunto(c, "completo"));
  EXPECT_FALSE(esta_en_conjunto(ConjuntoDeHuellas{}, "nombre"));
}

// ---- Token phrase tables, built by the data generator's own path ----

struct TablaDeTokensDePrueba {
  generador::HuellasCalculadas h;
  TablaDeFrasesDeTokens tabla;
  std::vector<EntradaDeFrase> entradas;

  explicit TablaDeTokensDePrueba(const std::string& cuerpo, const std::string& cabecera = "# limite: 30\n") {
    const generador::ListaFuente l = generador::leer_lista(
        "p.txt", "# rol: r\n# idiomas: es\n# fuente: f\n# licencia: l\n# forma: frases_de_tokens\n# semilla: 0x77\n" +
                     cabecera + cuerpo);
    h = generador::calcular_huellas(l);
    for (const auto& e : h.entradas) entradas.push_back({e.huella, e.numero, e.palabras, e.variante, 0});
    tabla.entradas = {kPrestada, entradas.data(), entradas.size()};
    tabla.conteos = {kPrestada, h.conteos.data(), h.conteos.size()};
    tabla.semilla = 0x77;
    std::copy(h.pares.begin(), h.pares.end(), tabla.pares);
    std::copy(h.iniciales.begin(), h.iniciales.end(), tabla.iniciales);
    std::copy(h.sin_filtro_de_pares.begin(), h.sin_filtro_de_pares.end(), tabla.sin_filtro_de_pares);
    tabla.limite = l.limite;
  }
};

FraseEncontrada probar(const TablaDeTokensDePrueba& t, std::string_view texto, const TablaDeHuellas* abreviaturas = nullptr) {
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  return frase_de_tabla_desde_token(t.tabla, texto, fichas, 0, abreviaturas);
}

TEST(TablaDeFrasesDeTokens, MatchesFoldedPhrasesFromAToken) {
  const TablaDeTokensDePrueba t("sr garcia\t2\njean pierre\t1\nelan\n\xC3\xA6" "ble\n");
  const TablaDePrueba abreviaturas(inicio_sembrado(11), {"sr"});
  struct Caso {
    const char* texto;
    bool encontrada;
    size_t siguiente;
  };
  const Caso casos[] = {
      {"Sr. Garc\xC3\xAD" "a dijo", true, 2},  // ". " after a known abbreviation joins
      {"Sr, Garc\xC3\xAD" "a", false, 0},
      {"Sr Garc\xC3\xAD" "a", true, 2},
      {"Sr\xC2\xA0Garc\xC3\xAD" "a", true, 2},           // a no-break space joins
      {"Sr\xE2\x80\x89Garc\xC3\xAD" "a", true, 2},       // a thin space too
      {"Sr  Garc\xC3\xAD" "a", false, 0},                // two spaces end the phrase
      {"Sr\tGarc\xC3\xAD" "a", false, 0},
      {"Sr\nGarc\xC3\xAD" "a", false, 0},
      {"Jean-Pierre Dupont", true, 1},                  // a hyphen splits a token into two words
      {"\xC3\x89LAN", true, 1},                          // capitals and the acute fold away
      {"\xC3\x86" "ble", false, 0},                      // Æ is not folded
      {"\xC3\xA6" "ble", true, 1},
  };
  const FiltroDeEntradas filtro(t.tabla);
  for (const Caso& c : casos) {
    const FraseEncontrada r = probar(t, c.texto, &abreviaturas.tabla);
    EXPECT_EQ(r.encontrada, c.encontrada) << c.texto;
    if (c.encontrada) {
      EXPECT_EQ(r.siguiente, c.siguiente) << c.texto;
    }
    // The entry filter turns away only runs that are no phrase: the walk answers the same.
    const std::vector<TramoDePalabra> fichas = palabras_del_texto(c.texto);
    const FraseEncontrada f = frase_de_tabla_desde_token(t.tabla, c.texto, fichas, 0, &abreviaturas.tabla, &filtro);
    EXPECT_EQ(f.encontrada, r.encontrada) << c.texto;
    EXPECT_EQ(f.siguiente, r.siguiente) << c.texto;
    EXPECT_EQ(f.numero, r.numero) << c.texto;
  }
  EXPECT_FALSE(probar(t, "Sr. Garc\xC3\xAD" "a").encontrada);  // no abbreviation table, no abbreviation
  const FraseEncontrada sr = probar(t, "Sr Garcia", &abreviaturas.tabla);
  EXPECT_EQ(sr.variante, 2);
  EXPECT_EQ(sr.clase(), 2);
  EXPECT_EQ(sr.tipo(), 0);
}

// A walk given the table's second-word pairs stops before a token that opens no phrase's
// second word, and finds the rest as the walk without them: a phrase of one word before
// such a token, a second word that opens a token (ASCII or not, of one letter) or that
// the first token holds after its hyphen, and a third word, which the pairs do not judge.
TEST(TablaDeFrasesDeTokens, TheSecondWordPairsStopOnlyRunsThatAreNoPhrase) {
  const TablaDeTokensDePrueba t("regards\nbest regards\nyours sincerely\nthanks and kisses\nsr d\nmuy \xC3\xA6" "ble\n");
  FiltroDeEntradas filtro(t.tabla);
  ASSERT_EQ(filtro.segundas, nullptr);  // a table not among the generated ones has none
  filtro.segundas = t.h.segundas.data();
  for (const char* segunda : {"regards", "sincerely", "and", "d", "\xC3\xA6" "ble"}) {
    const unsigned char b1 = segunda[1] == 0 ? ' ' : static_cast<unsigned char>(segunda[1]);
    const unsigned par = par_de_bytes(static_cast<unsigned char>(segunda[0]), b1);
    EXPECT_TRUE((t.h.segundas[par / 64] >> (par % 64)) & 1) << segunda;
  }
  struct Caso {
    const char* texto;
    bool encontrada;
    size_t siguiente;
  } casos[] = {
      {"Regards Olga", true, 1},         {"Best Regards", true, 2},       {"Best Olga", false, 0},
      {"Best-regards Olga", true, 1},    {"Thanks and kisses", true, 3}, {"Thanks and Olga", false, 0},
      {"Yours sincere", false, 0},       {"Sr D", true, 2},               {"Sr Da", false, 0},
      {"Muy \xC3\xA6" "ble", true, 2},      {"Muy \xC3\xA9xito", false, 0},  {"Best", false, 0},
  };
  for (const Caso& c : casos) {
    const std::vector<TramoDePalabra> fichas = palabras_del_texto(c.texto);
    const FraseEncontrada con = frase_de_tabla_desde_token(t.tabla, c.texto, fichas, 0, nullptr, &filtro);
    EXPECT_EQ(con.encontrada, c.encontrada) << c.texto;
    if (c.encontrada) {
      EXPECT_EQ(con.siguiente, c.siguiente) << c.texto;
    }
    const FraseEncontrada sin = probar(t, c.texto);
    EXPECT_EQ(std::tie(con.encontrada, con.siguiente, con.numero), std::tie(sin.encontrada, sin.siguiente, sin.numero))
        << c.texto;
  }
}

// The test before the walk turns a token away only where the walk finds nothing: never a
// phrase of one word, a second word whose pair has its bit (one letter alone, or past
// ASCII), a second word inside the token, or the text's last token.
TEST(TablaDeFrasesDeTokens, NoPhraseFromATokenIsToldOnlyWhereTheWalkFindsNone) {
  const TablaDeTokensDePrueba t("regards\nbest regards\nthanks and kisses\nsr d\nmuy \xC3\xA6" "ble\n");
  FiltroDeEntradas filtro(t.tabla);
  filtro.segundas = t.h.segundas.data();
  struct Caso {
    const char* texto;
    bool ninguna;
  } casos[] = {
      {"Best Olga", true},     {"Thanks Olga", true},         {"Sr Da", true},
      {"Muy \xC3\xA9xito", true}, {"Regards Olga", false},     {"Best Regards", false},
      {"Sr D", false},         {"Muy \xC3\xA6" "ble", false}, {"Best-regards Olga", false},
      {"Best", false},         {"", false},
  };
  for (const Caso& c : casos) {
    const std::vector<TramoDePalabra> fichas = palabras_del_texto(c.texto);
    EXPECT_EQ(ninguna_frase_desde_token(filtro, c.texto, fichas, 0), c.ninguna) << c.texto;
    if (c.ninguna) {
      EXPECT_FALSE(probar(t, c.texto).encontrada) << c.texto;
    }
  }
}

TEST(TablaDeFrasesDeTokens, TheLowestPhraseNumberWins) {
  const TablaDeTokensDePrueba corta_primero("ana\nana maria\n");
  EXPECT_EQ(probar(corta_primero, "Ana Mar\xC3\xAD" "a").siguiente, 1u);
  const TablaDeTokensDePrueba larga_primero("ana maria\nana\n");
  const FraseEncontrada r = probar(larga_primero, "Ana Mar\xC3\xAD" "a");
  EXPECT_EQ(r.siguiente, 2u);
  EXPECT_EQ(r.numero, 0);
}

// The first-pair filter reads a token's first two folded bytes: capitals lowered, a hyphen
// or full stop a space, accents and combining marks folded away, one byte alone passing.
TEST(TablaDeFrasesDeTokens, ThePairFilterReadsTheFirstTwoFoldedBytes) {
  const TablaDeTokensDePrueba t("x yz\nxa\n");
  struct Caso {
    const char* ficha;
    bool pasa;
  } casos[] = {
      {"Xa", true},   {"XA", true},       {"X-yz", true}, {"X.yz", true},       {"X", true},
      {"Xb", false},  {"Xz", false},      {"Y", false},   {"X\xC3\xA1", true}, {"x\xCC\x81" "a", true},
      {"X\xC3\xA9", false}, {"-x", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(token_pasa_los_filtros(t.tabla, c.ficha), c.pasa) << c.ficha;
}

// The first-word bit of a token: its fold up to the first hyphen or full stop, accents and
// marks folded away wherever they fall, ASCII or not.
TEST(TablaDeFrasesDeTokens, TheFirstWordBitFoldsUpToAHyphenOrFullStop) {
  const struct {
    std::string_view ficha, primera;
  } casos[] = {
      {"Jean-Pierre", "jean"}, {"Sr.", "sr"},     {"\xC3\x89LAN", "elan"}, {"e\xCC\x81lan", "elan"},
      {"ab\xC3\xA9-b", "abe"}, {"-x", ""},        {"\xC3\x86" "ble", "\xC3\x86" "ble"},
      {"ABC", "abc"},          {"x\xC3\xA9.y", "xe"}, {"", ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(bit_de_primera_palabra(c.ficha), huella_sembrada(kSemillaDePrimerasPalabras, c.primera) >> 54) << c.ficha;
}

TEST(TablaDeFrasesDeTokens, FiltersAndLimitStopTheProbe) {
  TablaDeTokensDePrueba t("ana maria\n");
  t.tabla.limite = 8;  // shorter than the phrase (the generator refuses to write such a table)
  EXPECT_FALSE(probar(t, "Beatriz").encontrada);  // b is no first byte
  EXPECT_FALSE(token_pasa_los_filtros(t.tabla, "Beatriz"));
  EXPECT_FALSE(probar(t, "Amparo").encontrada);   // "am" is not in the pair filter
  EXPECT_FALSE(token_pasa_los_filtros(t.tabla, "Amparo"));
  EXPECT_FALSE(probar(t, "Ana Mar\xC3\xAD" "a").encontrada);  // 9 bytes folded: over the limit of 8
  EXPECT_TRUE(token_pasa_los_filtros(t.tabla, "Ana"));
  const TablaDeTokensDePrueba sin_filtros("ana maria\n", "# limite: 9\n# filtros: no\n");
  EXPECT_TRUE(probar(sin_filtros, "ANA MARIA").encontrada);
  EXPECT_FALSE(probar(sin_filtros, "").encontrada);
}

TEST(TablaDeHuellasPorLargo, FindsAFingerprintInItsLengthsBucket) {
  const generador::ListaFuente l = generador::leer_lista(
      "p.txt", "# rol: r\n# idiomas: en\n# fuente: f\n# licencia: l\n# forma: prefijos\n# semilla: 0x9\n# pliegue: ninguno\nsk_live_\nghp_\nAKIA\n");
  const generador::HuellasCalculadas h = generador::calcular_huellas(l);
  const TablaDeHuellasPorLargo t{{kPrestada, h.conteos.data(), h.conteos.size()},
                                 {kPrestada, h.cortes.data(), h.cortes.size()},
                                 {kPrestada, h.huellas.data(), h.huellas.size()},
                                 9};
  EXPECT_TRUE(huella_en_cubeta(t, 4, huella_sembrada(9, "AKIA")));
  EXPECT_TRUE(huella_en_cubeta(t, 8, huella_sembrada(9, "sk_live_")));
  EXPECT_FALSE(huella_en_cubeta(t, 8, huella_sembrada(9, "AKIA")));
  EXPECT_FALSE(huella_en_cubeta(t, 5, huella_sembrada(9, "AKIA")));
}

}  // namespace
}  // namespace motor
