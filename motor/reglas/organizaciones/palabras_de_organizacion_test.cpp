#include "motor/reglas/organizaciones/palabras_de_organizacion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/reglas/organizaciones/contexto_tras_forma_juridica.h"
#include "motor/reglas/organizaciones/marcado_de_organizaciones.h"
#include "motor/reglas/organizaciones/palabras_genericas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

constexpr uint32_t kTodos = kIdiomaIngles | kIdiomaEspanol | kIdiomaPortugues | kIdiomaFrances | kIdiomaItaliano |
                            kIdiomaAleman;

// ---- Word tests ----

// Every entry of a group's list is found with that list's language switched on alone;
// words no list holds are not found with all six on.
TEST(PalabrasDeOrganizacion, CadaEntradaDeUnGrupoSeEncuentraConSuIdioma) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  for (const GrupoDeListas* grupo : {l.formas_juridicas, l.nucleos_iniciales, l.nucleos_finales}) {
    ASSERT_NE(grupo, nullptr);
    size_t entradas = 0;
    for (size_t k = 0; k < 6; ++k) {
      if (grupo->listas[k] == nullptr) continue;
      InterruptoresDeIdioma solo;
      solo.listas[k] = true;
      alguna_entrada_velada(*grupo->listas[k], [&](std::string_view entrada) {
        ++entradas;
        EXPECT_TRUE(en_grupo_encendido(solo, grupo, entrada)) << entrada;
        return false;
      });
    }
    EXPECT_GT(entradas, 0u);
    const InterruptoresDeIdioma todos = interruptores_de(kTodos);
    for (std::string_view ajena : {"zqxjv", "", "ZORBLAT", "qqq qqq"}) EXPECT_FALSE(en_grupo_encendido(todos, grupo, ajena)) << ajena;
  }
}

// A word that fits no list may still fold to an entry only when a byte of it is past ASCII,
// wherever that byte stands and however long the word is.
TEST(PalabrasDeOrganizacion, PuedePlegarAEntradaSoloConUnByteNoAscii) {
  const ListaVelada vacia{};
  const GrupoDeListas grupo{{&vacia, &vacia, &vacia, &vacia, &vacia, &vacia}};
  const InterruptoresDeIdioma todos = interruptores_de(kTodos);
  for (size_t largo = 1; largo <= 20; ++largo) {
    const std::string ascii(largo, 'a');
    EXPECT_FALSE(puede_plegar_a_entrada(&vacia, ascii)) << largo;
    EXPECT_FALSE(puede_plegar_a_entrada(todos, &grupo, ascii)) << largo;
    for (size_t p = 0; p < largo; ++p) {
      std::string w = ascii;
      w[p] = '\xC3';
      EXPECT_TRUE(puede_plegar_a_entrada(&vacia, w)) << largo << " " << p;
      EXPECT_TRUE(puede_plegar_a_entrada(todos, &grupo, w)) << largo << " " << p;
    }
  }
}

TEST(PalabrasDeOrganizacion, SiglasYPalabrasDeNombre) {
  EXPECT_TRUE(parece_sigla("ONU"));
  EXPECT_TRUE(parece_sigla("S.A"));
  EXPECT_FALSE(parece_sigla("AAA"));  // one repeated character
  EXPECT_FALSE(parece_sigla("3M"));   // one letter
  EXPECT_FALSE(parece_sigla("I"));
  EXPECT_FALSE(parece_sigla("IVA"));  // an excluded word
  EXPECT_FALSE(parece_sigla("GmbH"));

  EXPECT_TRUE(es_caracter_repetido(""));
  EXPECT_TRUE(es_caracter_repetido("XXX"));
  EXPECT_FALSE(es_caracter_repetido("XX"));
  EXPECT_FALSE(es_caracter_repetido("XYX"));

  EXPECT_TRUE(es_palabra_de_denominacion("Zorblat"));
  EXPECT_TRUE(es_palabra_de_denominacion("ACME"));
  EXPECT_FALSE(es_palabra_de_denominacion("ABCDEFG"));  // an acronym of seven characters
  EXPECT_FALSE(es_palabra_de_denominacion("A.C.M"));
  EXPECT_FALSE(es_palabra_de_denominacion("AB-CD"));
  EXPECT_TRUE(es_palabra_de_denominacion("Jean-Pierre"));
  EXPECT_FALSE(es_palabra_de_denominacion("Nota"));

  EXPECT_TRUE(no_solo_mayusculas_y_puntos("S.a."));
  EXPECT_FALSE(no_solo_mayusculas_y_puntos("S.\u00C0."));
  EXPECT_TRUE(empieza_por_digito("3M"));
  EXPECT_FALSE(empieza_por_digito(""));
  EXPECT_TRUE(no_solo_digitos("12a"));
  EXPECT_FALSE(no_solo_digitos("123"));
  EXPECT_FALSE(no_solo_digitos(""));
  EXPECT_EQ(contar_letras("M\u00FCller & 3 S\u00F6hne"), 11u);
}

TEST(PalabrasDeOrganizacion, LasPalabrasEscritasIgualCompartenNumero) {
  struct Caso {
    std::string_view texto;
    std::vector<uint32_t> numeros;
    size_t distintas;
  };
  const Caso casos[] = {
      {"", {}, 0},
      {"Norte", {0}, 1},
      // Case and accents make another spelling; the gap before a word does not.
      {"Norte norte Norte,Norte NORTE", {0, 1, 0, 0, 2}, 3},
      // A closing full stop is no part of the word; an inner one is.
      {"S.L. S.L SL S.L.", {0, 0, 1, 0}, 2},
      {"M\u00FCller Muller M\u00FCller & &", {0, 1, 0, 2, 2}, 3},
      // A spelling that is the start of another is not that other.
      {"Al Alfa Al Alfa", {0, 1, 0, 1}, 2},
      // Long words that share their first eight bytes, with or without the same length.
      {"Construcciones Construccion Internacional Internacionel Construcciones Internacional",
       {0, 1, 2, 3, 0, 2},
       4},
      // The same first and last eight bytes and length, another byte between them.
      {"Abcdefghxijklmnop Abcdefghyijklmnop Abcdefghxijklmnop", {0, 1, 0}, 2},
      // A short word near the end of the text, read without running past it.
      {"ab cdefghij ab", {0, 1, 0}, 2},
      // A text that ends in a run longer than the bytes sought back for the last cut.
      {"ab xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx ab yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy", {0, 1, 0, 2}, 3},
  };
  for (const Caso& c : casos) {
    const std::vector<PalabraDelTexto> palabras = tabla_de_palabras(c.texto);
    size_t distintas = 99;
    EXPECT_EQ(numerar_grafias(c.texto, palabras, distintas), c.numeros) << c.texto;
    EXPECT_EQ(distintas, c.distintas) << c.texto;
    // The table read and numbered at once gives the same words and numbers.
    std::vector<uint32_t> grafias = {7};
    distintas = 99;
    const std::vector<PalabraDelTexto> juntas = tabla_de_palabras_numeradas(c.texto, grafias, distintas);
    ASSERT_EQ(juntas.size(), palabras.size()) << c.texto;
    for (size_t k = 0; k < juntas.size(); ++k) {
      EXPECT_EQ(juntas[k].inicio, palabras[k].inicio) << c.texto;
      EXPECT_EQ(juntas[k].fin, palabras[k].fin) << c.texto;
    }
    EXPECT_EQ(grafias, c.numeros) << c.texto;
    EXPECT_EQ(distintas, c.distintas) << c.texto;
  }
}

// The words whose first byte is of a class are found in order, across the blocks of eight
// words the row is read in and the words after the last block, and past the last of them the
// table's size is the answer.
TEST(PalabrasDeOrganizacion, SiguienteConPrimeraHallaCadaPalabraDeLaClase) {
  const std::string_view texto =
      "uno dos tres cuatro cinco seis siete ocho nueve Diez once Fe l'Asociaci\u00F3n \u00D1u sal Sal x Ana zeta";
  std::vector<Tramo> tramos;
  ReconocimientoDeOrganizaciones r(texto, kTodos, tramos);
  ASSERT_EQ(r.palabras.size(), 19u);
  struct Caso {
    uint8_t clases;
    std::vector<size_t> halladas;
  };
  const Caso casos[] = {
      {kPrimeraMayusculaONoAscii, {9, 11, 13, 15, 17}},
      {kPrimeraDeFederacion, {11, 12, 17}},
      {kPrimeraEse, {5, 6, 14, 15}},
      {kPrimeraEse | kPrimeraDeFederacion, {5, 6, 11, 12, 14, 15, 17}},
      {kPrimeraDeCierre, {3, 4, 9, 11, 13, 15, 17}},
  };
  for (const Caso& c : casos) {
    std::vector<size_t> halladas;
    for (size_t i = r.siguiente_con_primera(0, c.clases); i < r.palabras.size(); i = r.siguiente_con_primera(i + 1, c.clases))
      halladas.push_back(i);
    EXPECT_EQ(halladas, c.halladas) << int{c.clases};
    EXPECT_EQ(r.siguiente_con_primera(c.halladas.back() + 1, c.clases), r.palabras.size()) << int{c.clases};
  }
}

// Spellings past the first sizes of the table, which doubles as it fills, are found again
// after every doubling: two words share a number only when spelled alike, numbers are given
// in order of first occurrence, and a repeated spelling takes a new number only where its
// probes run out, which a table kept half free makes rare.
TEST(PalabrasDeOrganizacion, LosNumerosSobrevivenAlCrecerLaTabla) {
  std::string texto;
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (int k = 0; k < 1500; ++k) {
      // Short words and long ones sharing their first eight bytes.
      texto.append(k % 2 == 0 ? "w" : "Construcciones");
      texto.append(std::to_string(k));
      texto.push_back(' ');
    }
  size_t distintas = 0;
  std::vector<uint32_t> grafias;
  const std::vector<PalabraDelTexto> palabras = tabla_de_palabras_numeradas(texto, grafias, distintas);
  ASSERT_EQ(palabras.size(), 3000u);
  ASSERT_EQ(grafias.size(), 3000u);
  std::vector<std::string_view> escritas(distintas);
  uint32_t siguiente = 0;
  size_t compartidas = 0;
  for (size_t k = 0; k < palabras.size(); ++k) {
    const std::string_view w = std::string_view(texto).substr(palabras[k].inicio, palabras[k].fin - palabras[k].inicio);
    ASSERT_LT(grafias[k], distintas);
    if (grafias[k] == siguiente) {
      escritas[siguiente++] = w;
    } else {
      ASSERT_LT(grafias[k], siguiente) << w;
      EXPECT_EQ(escritas[grafias[k]], w);
      ++compartidas;
    }
  }
  EXPECT_EQ(siguiente, distintas);
  EXPECT_GE(compartidas, 1490u);
}

// A word's key is the same whether or not its fold was made first (the key is then taken
// from the fold for the words of ASCII letters, digits and full stops).
TEST(PalabrasDeOrganizacion, LaClaveConOSinLaFormaPlegada) {
  const std::string_view texto =
      "Norte S.L. NORTE n0rte 1234 e.V O'Brien Jean-Luc M\u00FCller \u00C9cole Stra\u00DFe co. Dr.Who";
  for (const bool plegada_antes : {false, true}) {
    std::vector<Tramo> tramos;
    ReconocimientoDeOrganizaciones r(texto, kTodos, tramos);
    ASSERT_GE(r.palabras.size(), 12u);
    for (size_t i = 0; i < r.palabras.size(); ++i) {
      if (plegada_antes) {
        EXPECT_EQ(r.forma_plegada(i), plegar_texto(r.texto_de_palabra(i)));
      }
      EXPECT_EQ(r.clave_de_palabra(i), clave_normalizada(r.texto_de_palabra(i))) << r.texto_de_palabra(i);
    }
  }
}

// The fold read eight bytes at a time, or handed out as the word itself, is `plegar_texto`'s:
// words of every length about eight, capitals at either end and in the overlapping bytes,
// the bytes on either side of A-Z and a-z, and words with characters past ASCII.
TEST(PalabrasDeOrganizacion, LaFormaPlegadaEsLaDelPlegado) {
  const std::string_view palabras[] = {
      "A", "z", "AZ", "@[`{", "Q@Z[", "quintanilla", "ABCDEFG", "ABCDEFGH", "abcdefgH", "Habcdefg", "ABCDEFGHI",
      "abcdefghI", "Abcdefghi", "abcdefgHi", "QUINTANILLACEBERENGUER", "Quintanillaceberenguer",
      "quintanillacebERenguer", "x@y[z`w{v@u[t`s{", "12345678A", "M\u00FCllerBAU", "Stra\u00DFenbauAG",
      "\u00C9COLEabcdefgh", "Ab", "aB", "ABC", "aBc", "ABCD", "abcD", "Abcde", "abCde", "ABCDEf", "abcdefG",
      "@Z[a`", "M\u00FCll", "\u00C9co", "Ce", "Saz"};
  for (const std::string_view w : palabras) {
    FormasPlegadas formas(1);
    EXPECT_EQ(formas.plegada(w, 0), plegar_texto(w)) << w;
    EXPECT_EQ(formas.plegada(w, 0), plegar_texto(w)) << w;  // asked again, from the slot
  }
  // One after another in one block, no fold writes over the one before it.
  FormasPlegadas juntas(std::size(palabras));
  for (uint32_t g = 0; g < std::size(palabras); ++g) juntas.plegada(palabras[g], g);
  for (uint32_t g = 0; g < std::size(palabras); ++g) EXPECT_EQ(juntas.plegada(palabras[g], g), plegar_texto(palabras[g]));
}

// A word turned away without its fold has a dotless fold no list of the group holds; the
// entries themselves, in any case, are never turned away; a word with a full stop or a
// byte past ASCII is never told without folding.
TEST(PalabrasDeOrganizacion, FueraDelGrupoSinPlegarNoApartaNingunaEntrada) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  const InterruptoresDeIdioma todos = interruptores_de(kTodos);
  for (const GrupoDeListas* grupo : {l.formas_juridicas, l.nucleos_iniciales, l.nucleos_finales}) {
    size_t apartadas = 0;
    for (size_t k = 0; k < 6; ++k) {
      if (grupo->listas[k] == nullptr) continue;
      alguna_entrada_velada(*grupo->listas[k], [&](std::string_view entrada) {
        std::string mayusculas(entrada), titulo(entrada);
        for (char& c : mayusculas) c = a_mayuscula_ascii(c);
        if (!titulo.empty()) titulo[0] = a_mayuscula_ascii(titulo[0]);
        for (const std::string_view w : {entrada, std::string_view(mayusculas), std::string_view(titulo)})
          EXPECT_FALSE(fuera_del_grupo_sin_plegar(grupo, w)) << w;
        return false;
      });
    }
    for (const std::string_view w :
         {"Talleres", "Meluka", "Lavizoz", "Ce", "Saz", "NORTE", "Gil-Ruiz", "O'Brien", "x", "AB1", "Quintanillaceberenguer",
          "Zorblatquintanillaceberenguerx", "Zorblatquintanillaceberenguerxyzzyzorblatquintanilla"}) {
      if (!fuera_del_grupo_sin_plegar(grupo, w)) continue;
      ++apartadas;
      EXPECT_FALSE(en_grupo_encendido(todos, grupo, quitar_puntos(plegar_texto(w)))) << w;
      EXPECT_FALSE(en_grupo(grupo, plegar_texto(w))) << w;
    }
    EXPECT_GE(apartadas, 8u);
    for (const std::string_view w : {"S.L", "Gmb.H", "M\u00FCller", "\u00C9cole", "Norte.", ""})
      EXPECT_FALSE(fuera_del_grupo_sin_plegar(grupo, w)) << w;
  }
}

// The answer kept per spelling is the word's own as written in each group, though one
// fingerprint serves every group: an entry of one group is let through by it and may be
// turned away by another; a group without a filter turns no word away.
TEST(PalabrasDeOrganizacion, FueraDelGrupoFiltradoResponde) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  const GrupoDeListas* const grupos[] = {l.formas_juridicas, l.nucleos_iniciales, l.nucleos_finales};
  std::string texto = "Talleres Ce M\u00FCller S.L Saz talleres Talleres";
  for (const GrupoDeListas* grupo : grupos) {
    std::string titulo;
    for (const ListaVelada* lista : grupo->listas)
      if (lista != nullptr && titulo.empty())
        alguna_entrada_velada(*lista, [&](std::string_view e) {
          if (e.size() < 2 || e.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos) return false;
          titulo.assign(e);
          titulo[0] = a_mayuscula_ascii(titulo[0]);
          return true;
        });
    ASSERT_FALSE(titulo.empty());
    texto += ' ' + titulo;
  }
  std::vector<Tramo> tramos;
  ReconocimientoDeOrganizaciones r(texto, kTodos, tramos);
  ASSERT_EQ(r.palabras.size(), 10u);
  size_t apartadas = 0, admitidas = 0;
  // Asked twice, the second time from the kept fingerprints, and the groups in turn.
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (size_t i = 0; i < r.palabras.size(); ++i)
      for (const GrupoDeListas* grupo : grupos) {
        const bool fuera = fuera_del_grupo_sin_plegar(grupo, r.texto_de_palabra(i));
        EXPECT_EQ(r.fuera_del_grupo_filtrado(i, grupo), fuera) << r.texto_de_palabra(i);
        ++(fuera ? apartadas : admitidas);
        EXPECT_FALSE(r.fuera_del_grupo_filtrado(i, l.presentadores_directos)) << r.texto_de_palabra(i);
      }
  for (size_t k = 0; k < 3; ++k) EXPECT_FALSE(r.fuera_del_grupo_filtrado(7 + k, grupos[k])) << k;
  EXPECT_GE(apartadas, 20u);
  EXPECT_GE(admitidas, 12u);
}

// A word is asked of the group of legal forms only where its length and first two bytes
// may be an entry's: no entry of one ASCII word is turned away, as written, in capitals or
// in title case, nor is a word with a full stop or a byte past ASCII.
TEST(PalabrasDeOrganizacion, LaFormaDelGrupoHallaCadaEntradaDeUnaPalabra) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  const auto forma_de_la_palabra = [](std::string_view w) -> std::optional<bool> {
    std::vector<Tramo> tramos;
    ReconocimientoDeOrganizaciones r(w, kTodos, tramos);
    if (r.palabras.size() != 1 || r.texto_de_palabra(0) != w) return std::nullopt;
    return r.forma_del_grupo(0);
  };
  size_t probadas = 0;
  for (const ListaVelada* lista : l.formas_juridicas->listas) {
    if (lista == nullptr) continue;
    alguna_entrada_velada(*lista, [&](std::string_view entrada) {
      if (std::any_of(entrada.begin(), entrada.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; }))
        return false;
      std::string mayusculas(entrada), titulo(entrada);
      for (char& c : mayusculas) c = a_mayuscula_ascii(c);
      if (!titulo.empty()) titulo[0] = a_mayuscula_ascii(titulo[0]);
      for (const std::string_view w : {entrada, std::string_view(mayusculas), std::string_view(titulo)}) {
        const std::optional<bool> forma = forma_de_la_palabra(w);
        if (!forma) continue;  // an entry of several words
        ++probadas;
        EXPECT_TRUE(*forma) << w;
      }
      return false;
    });
  }
  EXPECT_GT(probadas, 20u);
  for (const std::string_view w : {"Pokafo", "Polatez", "Ce", "Saz", "Talleres", "Zorblatquintanilla"})
    EXPECT_EQ(forma_de_la_palabra(w), std::optional<bool>(false)) << w;
  for (const std::string_view w : {"S.L", "G.m.b.H", "S.A.S", "L.t.d"})
    EXPECT_EQ(forma_de_la_palabra(w), std::optional<bool>(true)) << w;
}

TEST(PalabrasDeOrganizacion, PalabraSinPunto) {
  std::vector<Tramo> tramos;
  ReconocimientoDeOrganizaciones r("12-34 e.V ACME Acme", kTodos, tramos);
  ASSERT_EQ(r.palabras.size(), 4u);
  EXPECT_FALSE(palabra_sin_punto(r, 0));
  EXPECT_FALSE(palabra_sin_punto(r, 1));
  EXPECT_FALSE(palabra_sin_punto(r, 2));
  EXPECT_TRUE(palabra_sin_punto(r, 3));
}

TEST(PalabrasDeOrganizacion, FormaJuridicaInicial) {
  const InterruptoresDeIdioma todos = interruptores_de(kTodos);
  const FormaJuridicaInicial gmbh = forma_juridica_inicial(todos, "GmbH), Berlin");
  EXPECT_TRUE(gmbh.es_forma);
  EXPECT_EQ(gmbh.corte, 4u);
  EXPECT_TRUE(forma_juridica_inicial(todos, "S.A.S. y").es_forma);
  EXPECT_FALSE(forma_juridica_inicial(interruptores_de(kIdiomaIngles), "GmbH").es_forma);
  EXPECT_TRUE(forma_juridica_inicial(interruptores_de(kIdiomaAleman), "AG").es_forma);
  EXPECT_FALSE(forma_juridica_inicial(todos, "").es_forma);
}

TEST(PalabrasDeOrganizacion, PalabraDeLineaSoloEnSuLinea) {
  std::vector<Tramo> tramos;
  const std::string texto = "Acme SA\nAbierto Mo bis Fr 9 Uhr\nZorblat SA\nHorario9 Zorblat";
  ReconocimientoDeOrganizaciones r(texto, kTodos, tramos);
  EXPECT_FALSE(r.linea_con_palabra_listada(0));
  EXPECT_TRUE(r.linea_con_palabra_listada(texto.find("Abierto")));
  EXPECT_FALSE(r.linea_con_palabra_listada(texto.find("Zorblat")));
  EXPECT_TRUE(r.linea_con_palabra_listada(texto.rfind("Zorblat")));  // digits cut the runs
}

TEST(PalabrasDeOrganizacion, PalabraDeBloqueoAntes) {
  std::vector<Tramo> tramos;
  ReconocimientoDeOrganizaciones r("Asunto urgente Zorblat Ltd, Asunto, Zorblat", kTodos, tramos);
  EXPECT_TRUE(hay_palabra_de_bloqueo_antes(r, 2));
  EXPECT_FALSE(hay_palabra_de_bloqueo_antes(r, 5));  // a comma stands between
  EXPECT_FALSE(hay_palabra_de_bloqueo_antes(r, 0));
}

TEST(PalabrasDeOrganizacion, PruebasSobreVariasPalabras) {
  const InterruptoresDeIdioma todos = interruptores_de(kTodos);
  EXPECT_TRUE(todas_de_forma_juridica(todos, {}));
  const std::vector<std::string_view> formas = {"s.a", "de", "hermanos", "pty"};
  EXPECT_TRUE(todas_de_forma_juridica(todos, formas));
  const std::vector<std::string_view> con_nombre = {"zorblat", "s.l"};
  EXPECT_FALSE(todas_de_forma_juridica(todos, con_nombre));
  EXPECT_TRUE(alguna_de_forma_juridica(todos, con_nombre));
  EXPECT_FALSE(alguna_de_forma_juridica(todos, {}));
  const std::vector<std::string_view> genericas = {"grupo", "de", "servicios", "hermanos"};
  EXPECT_TRUE(todas_genericas(genericas));
  EXPECT_FALSE(todas_genericas(con_nombre));
  const std::vector<std::string_view> textos = {"(S.A.)", "\u00ABZorblat\u00BB,"};
  EXPECT_EQ(palabras_normalizadas(textos), (std::vector<std::string>{"sa", "zorblat"}));
}

// ---- The generic-word test ----

TEST(PalabrasGenericas, LasListasLuegoElTextoEnMinusculas) {
  struct Caso {
    std::string_view texto;
    std::string_view palabra;
    bool generica;
  };
  const Caso casos[] = {
      {"Zorblat vende.", "zorblat", true},              // no capital at all
      {"Zorblat vende.", "Zorblat", false},             // listed nowhere, never in lower case
      {"Zorblat vende zorblat.", "Zorblat", true},      // also in lower case as a whole word
      {"Zorblat vende zorblats.", "Zorblat", false},    // only inside a longer word
      {"Zorblat vende 2zorblat.", "Zorblat", false},
      {"Zorblat vende zorblat-ii.", "\u00ABZorblat\u00BB.", true},  // quotes and the full stop trimmed
      {"Jean-Pierre y jean-pierre.", "Jean-Pierre", true},
      {"Jean-Pierre y jean-pierres.", "Jean-Pierre", false},
      {"Grupo Zorblat.", "Grupo", true},                // a listed generic word
      {"Zorblat vende.", "\u00AB\u00BB", true},         // punctuation only
      {"M\u00FCller y m\u00FCller.", "M\u00FCller", true},
  };
  for (const Caso& c : casos) {
    std::vector<Tramo> tramos;
    ReconocimientoDeOrganizaciones r(c.texto, kTodos, tramos);
    EXPECT_EQ(es_palabra_generica(r, c.palabra), c.generica) << c.texto << " / " << c.palabra;
  }
}

// The first probes are answered by reading the text and the later ones by the index: both
// give the same answer for every kind of stretch.
TEST(PalabrasGenericas, LaLecturaYElIndiceDanLaMismaRespuesta) {
  struct Caso {
    std::string texto;
    std::string_view minusculas;
    bool aparece;
  };
  const Caso casos[] = {
      {"Zorblat vende zorblat.", "zorblat", true},
      {"Zorblat vende zorblats y xzorblat.", "zorblat", false},  // a letter touches it
      {"Jean-Pierre y jean-pierre.", "jean-pierre", true},
      {"Jean-Pierre y jean-pierre.", "pierre", true},             // a later run of the word
      {"Jean-Pierre y Jean-pierre.", "jean-pierre", false},       // a capital inside
      {"de 2zorblat a zorblat2", "zorblat", false},
      {"un cafe\u0301 solo", "cafe", true},                      // a mark ends the run
      {"una a\u01C5 b", "a\u01C5", false},                      // lower-casing changes it
      {"a-b-c-d-e-f-g-h-i y nada", "a-b-c-d-e-f-g-h-i", true},    // more runs than the index holds
      {std::string(5000, 'a') + " aa", "aa", true},               // the reading runs out of budget
      {std::string(5000, 'a') + " ab", "aa", false},
      {"", "zorblat", false},
  };
  for (const Caso& c : casos) {
    std::vector<Tramo> tramos;
    ReconocimientoDeOrganizaciones leido(c.texto, kTodos, tramos);
    EXPECT_EQ(leido.ocurrencias().aparece(c.minusculas), c.aparece) << c.texto.substr(0, 40) << " / " << c.minusculas;
    ReconocimientoDeOrganizaciones indexado(c.texto, kTodos, tramos);
    for (size_t k = 0; k < OcurrenciasEnMinusculas::kConsultasSinIndice; ++k)
      EXPECT_FALSE(indexado.ocurrencias().aparece("qqq"));
    EXPECT_EQ(indexado.ocurrencias().aparece(c.minusculas), c.aparece) << c.texto.substr(0, 40) << " / " << c.minusculas;
  }
}

TEST(PalabrasGenericas, FormasDeRango) {
  std::vector<Tramo> tramos;
  ReconocimientoDeOrganizaciones r("Grupo Zorblat de Servicios y grupo", kTodos, tramos);
  EXPECT_TRUE(alguna_palabra_no_generica(r, 0, 1));
  EXPECT_FALSE(alguna_palabra_no_generica(r, 2, 3));
  EXPECT_FALSE(alguna_palabra_no_generica(r, 3, 2));
  const std::vector<std::string_view> con_generica = {"de", "Zorblat", "Servicios"};
  const std::vector<std::string_view> sin_generica = {"de", "Zorblat"};
  EXPECT_TRUE(alguna_palabra_generica(r, con_generica));
  EXPECT_FALSE(alguna_palabra_generica(r, sin_generica));
}

// ---- Span marking ----

struct Marcado {
  std::vector<Tramo> tramos;
  std::vector<std::string> nuevos(std::string_view texto, size_t desde) const {
    std::vector<std::string> v;
    for (size_t k = desde; k < tramos.size(); ++k) v.emplace_back(texto.substr(tramos[k].inicio, tramos[k].fin - tramos[k].inicio));
    return v;
  }
};

TEST(MarcadoDeOrganizaciones, EnvolventeDeLoHalladoAntes) {
  using V = std::vector<std::string>;
  const std::string texto = "Fundaci\u00F3n Banco Nacional, Fundaci\u00F3n Zorblat Nacional y de Zorblat Labs";
  const uint64_t banco = texto.find("Banco"), coma = texto.find(',');
  {  // nothing inside: the range as it is, untrimmed
    std::vector<Tramo> t;
    ListaDeOrganizaciones l(t);
    EXPECT_TRUE(marcar_organizacion_envolvente(l, texto, 0, coma + 1));
    EXPECT_EQ(Marcado{t}.nuevos(texto, 0), V{texto.substr(0, coma + 1)});
  }
  {  // a listed head opens the gap before the inner span
    std::vector<Tramo> t = {{banco, coma, categoria::kOrganizacion, 1, 0}};
    ListaDeOrganizaciones l(t);
    EXPECT_TRUE(marcar_organizacion_envolvente(l, texto, 0, coma));
    EXPECT_EQ(Marcado{t}.nuevos(texto, 1), V{"Fundaci\u00F3n"});
  }
  {  // an inner span of another kind, or one covering the range, refuses it
    std::vector<Tramo> t = {{banco, coma, categoria::kFecha, 1, 0}, {0, coma, categoria::kOrganizacion, 1, 0}};
    ListaDeOrganizaciones l(t);
    EXPECT_FALSE(marcar_organizacion_envolvente(l, texto, 0, coma));
    EXPECT_FALSE(marcar_organizacion_envolvente(l, texto, 0, banco + 2));
    EXPECT_EQ(t.size(), 2u);
  }
  const uint64_t z = texto.find("Zorblat"), y = texto.find(" y de"), labs = texto.rfind("Zorblat");
  {  // a first word that no test lets through keeps its gap unmarked
    std::vector<Tramo> t = {{z, y, categoria::kOrganizacion, 1, 0}};
    ListaDeOrganizaciones l(t);
    EXPECT_FALSE(marcar_organizacion_envolvente(l, texto, coma + 2, y));
  }
  {  // a stop word before the inner span refuses the whole range
    std::vector<Tramo> t = {{labs, texto.size(), categoria::kOrganizacion, 1, 0}};
    ListaDeOrganizaciones l(t);
    EXPECT_FALSE(marcar_organizacion_envolvente(l, texto, y + 1, texto.size()));
  }
}

// The spans that overlap a range, as the index answers them, are those a scan of the whole
// list finds, in list order: among short spans (read off the index) and with long ones
// early in the text that reach far forward (read from the tree).
TEST(MarcadoDeOrganizaciones, LosSolapadosSonLosDeUnRecorridoEntero) {
  struct Caso {
    const char* que;
    std::vector<Tramo> tramos;
  };
  std::vector<Tramo> cortos, con_largos;
  for (uint64_t k = 0; k < 60; ++k) cortos.push_back({200 - 3 * k, 200 - 3 * k + 2, categoria::kPersona, 1, 0});
  con_largos = cortos;
  con_largos.push_back({5, 190, categoria::kFecha, 1, 0});
  con_largos.push_back({0, 400, categoria::kDireccion, 1, 0});
  con_largos.push_back({100, 100, categoria::kOrganizacion, 1, 0});  // empty
  const Caso casos[] = {{"short spans", cortos}, {"long spans early", con_largos}};
  for (const Caso& c : casos) {
    std::vector<Tramo> t = c.tramos;
    ListaDeOrganizaciones l(t);
    for (uint64_t inicio = 0; inicio < 420; inicio += 7)
      for (uint64_t largo : {0, 1, 2, 5, 40}) {
        const uint64_t fin = inicio + largo;
        std::vector<Tramo> esperados;
        for (const Tramo& x : c.tramos)
          if (x.inicio < fin && inicio < x.fin) esperados.push_back(x);
        const std::vector<Tramo> hallados = l.solapados(inicio, fin);
        ASSERT_EQ(hallados.size(), esperados.size()) << c.que << " " << inicio << "-" << fin;
        for (size_t k = 0; k < hallados.size(); ++k) {
          EXPECT_EQ(hallados[k].inicio, esperados[k].inicio) << c.que << " " << inicio << "-" << fin;
          EXPECT_EQ(hallados[k].fin, esperados[k].fin) << c.que << " " << inicio << "-" << fin;
        }
        EXPECT_EQ(l.solapa(inicio, fin), !esperados.empty()) << c.que << " " << inicio << "-" << fin;
      }
  }
}

// The spans a call appends, in text order or not, are found by the questions that follow
// as a scan finds them: after the list's own spans, in order of start.
TEST(MarcadoDeOrganizaciones, LoAnadidoEnCualquierOrdenSeHallaComoEnUnRecorrido) {
  struct Caso {
    const char* que;
    std::vector<uint64_t> inicios;  // appended in this order, five bytes each
  };
  const Caso casos[] = {{"in order", {10, 20, 30, 40}},
                        {"out of order", {50, 60, 10, 70, 30, 80, 20, 65}},
                        {"backwards", {90, 70, 50, 30}}};
  for (const Caso& c : casos) {
    std::vector<Tramo> t = {{0, 3, categoria::kPersona, 1, 0}, {100, 120, categoria::kFecha, 1, 0}};
    const std::vector<Tramo> propios = t;
    ListaDeOrganizaciones l(t);
    for (uint64_t a : c.inicios) l.anadir(a, a + 5);
    std::vector<uint64_t> en_orden = c.inicios;
    std::sort(en_orden.begin(), en_orden.end());
    for (uint64_t inicio = 0; inicio < 125; inicio += 3)
      for (uint64_t largo : {0, 1, 4, 12}) {
        const uint64_t fin = inicio + largo;
        std::vector<std::pair<uint64_t, uint64_t>> esperados;
        for (const Tramo& x : propios)
          if (x.inicio < fin && inicio < x.fin) esperados.emplace_back(x.inicio, x.fin);
        for (uint64_t a : en_orden)
          if (a < fin && inicio < a + 5) esperados.emplace_back(a, a + 5);
        std::vector<std::pair<uint64_t, uint64_t>> hallados;
        for (const Tramo& x : l.solapados(inicio, fin)) hallados.emplace_back(x.inicio, x.fin);
        EXPECT_EQ(hallados, esperados) << c.que << " " << inicio << "-" << fin;
        EXPECT_EQ(l.solapa(inicio, fin), !esperados.empty()) << c.que << " " << inicio << "-" << fin;
      }
  }
}

TEST(MarcadoDeOrganizaciones, HuecosYFinales) {
  const std::string texto = "Smith & Jones, Acme Inc. y IBM. Fin";
  std::vector<Tramo> t = {{0, 5, categoria::kOrganizacion, 1, 0}};
  ListaDeOrganizaciones l(t);
  marcar_huecos_como_organizacion(l, texto, 0, texto.find(','));
  EXPECT_EQ(Marcado{t}.nuevos(texto, 1), std::vector<std::string>{"Jones"});
  EXPECT_TRUE(l.solapa(1, 2));
  EXPECT_FALSE(l.solapa(5, 6));  // touching only
  EXPECT_EQ(fin_con_punto(texto, texto.find(". y")), texto.find(". y") + 1);
  EXPECT_EQ(fin_con_punto(texto, texto.find(". Fin")), texto.find(". Fin"));
  EXPECT_EQ(fin_con_punto(texto, texto.size()), texto.size());

  std::vector<Tramo> personas = {{0, 5, categoria::kPersona, 1, 0}, {8, 24, categoria::kPersona, 1, 0},
                                 {0, 5, categoria::kFecha, 1, 0}};
  EXPECT_FALSE(conservar_tramo_de_persona(texto, 0, 14, personas[0]));
  EXPECT_TRUE(conservar_tramo_de_persona(texto, 0, 30, personas[1]));  // two words
  EXPECT_TRUE(conservar_tramo_de_persona(texto, 0, 14, personas[2]));
  quitar_tramos_dentro(personas, 0, 6);
  ASSERT_EQ(personas.size(), 1u);
  EXPECT_EQ(personas[0].inicio, 8u);
}

// ---- Context after a legal form ----

TEST(ContextoTrasFormaJuridica, PruebasDelTexto) {
  EXPECT_TRUE(lugar_tras_coma("Z\u00FCrich, Bahnhof"));
  EXPECT_TRUE(lugar_tras_coma("Basel und Bern"));
  EXPECT_TRUE(lugar_tras_coma("Basel"));
  EXPECT_FALSE(lugar_tras_coma("Ba, x"));
  EXPECT_FALSE(lugar_tras_coma("Basel 3"));
  EXPECT_FALSE(lugar_tras_coma("Basel-Stadt, x"));
  EXPECT_FALSE(lugar_tras_coma("BaSel, x"));
  EXPECT_TRUE(es_palabra_de_via("Bahnhofstrasse 3"));
  EXPECT_TRUE(es_palabra_de_via("Ring"));
  EXPECT_FALSE(es_palabra_de_via("Am Ring"));
  EXPECT_TRUE(es_palabra_de_via("Rue"));  // the whole word may be the street word
  EXPECT_EQ(tras_parentesis_abierto(std::nullopt, " (CHE-1)"), std::optional<std::string_view>("CHE-1)"));
  EXPECT_EQ(tras_parentesis_abierto(std::nullopt, "(CHE-1)"), std::nullopt);
  EXPECT_EQ(tras_parentesis_abierto(std::string_view("x"), " (y"), std::optional<std::string_view>("x"));
  static constexpr char32_t kAperturas[] = {U'(', U'"'};
  EXPECT_EQ(quitar_aperturas("(\"(x", kAperturas), "x");
  EXPECT_TRUE(sigla_antes_del_parentesis("BAG) x"));
  EXPECT_TRUE(sigla_antes_del_parentesis("BAG"));
  EXPECT_FALSE(sigla_antes_del_parentesis("ABCDEFGHI)"));
  EXPECT_TRUE(empieza_enumeracion("Bern, Basel"));
  EXPECT_TRUE(empieza_enumeracion("Bern und Basel"));
  EXPECT_FALSE(empieza_enumeracion("Bern und"));
  EXPECT_FALSE(empieza_enumeracion("bern, Basel"));
}

TEST(ContextoTrasFormaJuridica, NombreTrasPalabraIntroductora) {
  struct Caso {
    std::string_view texto;
    bool nombre;
  };
  const Caso casos[] = {
      {"bei der Zorblat AG. Der Vorstand", true},
      {"bei der  Zorblat AG. Der Vorstand", false},  // two spaces
      {"bei der\u00A0Zorblat AG. Der Vorstand", false},
      {"bei der Zorblat AG.", false},               // no company-law keyword in the text
      {"bei der und AG. Der Vorstand", false},      // a word that cuts the name
  };
  for (const Caso& c : casos) {
    std::vector<Tramo> tramos;
    ReconocimientoDeOrganizaciones r(c.texto, kTodos, tramos);
    EXPECT_EQ(nombre_tras_palabra_introductora(r, 2, 3), c.nombre) << c.texto;
  }
}

}  // namespace
}  // namespace motor
