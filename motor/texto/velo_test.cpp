#include "motor/texto/velo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <latch>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "motor/datos/generador/fuentes_de_listas.h"
#include "motor/datos/listas_veladas.h"
#include "motor/texto/velo_de_prueba.h"
#include "motor/texto/velo_interno.h"
#include "motor/datos/generador/rutas_de_fuentes.h"

namespace motor {
namespace {

using prueba::velar_palabras;

// Entries cross the 8-byte block boundaries at several offsets, so a mask taken from the
// entry's own start instead of its offset in the list shows up.
const std::vector<std::string> kAlfabeto = {"alfa", "bravo", "charlie", "delta", "echo", "foxtrot"};

// `largo` bytes that differ from each other and from 'A'.
std::string texto_de_largo(size_t largo) {
  std::string s;
  for (size_t i = 0; i < largo; ++i) s += static_cast<char>('b' + i);
  return s;
}

struct CasoDeBusqueda {
  const char* palabra;
  std::optional<uint64_t> indice;
};

TEST(VeloBusqueda, FindsEachEntryAtItsIndexAndNothingElse) {
  const auto l = velar_palabras(kAlfabeto);
  const CasoDeBusqueda casos[] = {
      {"alfa", 0},         {"charlie", 2},       {"foxtrot", 5},   // first, middle, last
      {"alf", {}},         {"foxtrots", {}},                       // shortest - 1, longest + 1
      {"Alfa", {}},        {"ECHO", {}},                           // case variants pass the set
      {"zulu", {}},        {"Zulu", {}},                           // first letter begins no entry
      {"alfb", {}},        {"bravx", {}},        {"", {}},         // last byte differs; empty
      {"fabr", {}},        {"echof", {}},                          // stretches across entries
  };
  for (const auto& c : casos) EXPECT_EQ(buscar_en_lista_velada(l->lista, c.palabra), c.indice) << c.palabra;
}

// A digit anywhere in any entry, the last one's last byte included, is found through the
// veil; letters, signs and digits of other scripts are none.
TEST(VeloBusqueda, TellsWhetherSomeEntryHoldsAnAsciiDigit) {
  EXPECT_FALSE(alguna_entrada_con_cifra(velar_palabras(kAlfabeto)->lista));
  EXPECT_FALSE(alguna_entrada_con_cifra(velar_palabras({"n\xC2\xBA", "\xD9\xA3", "a-b"})->lista));
  EXPECT_TRUE(alguna_entrada_con_cifra(velar_palabras({"alfa", "bravo", "b2"})->lista));
  EXPECT_TRUE(alguna_entrada_con_cifra(velar_palabras({"9alfa", "bravo"})->lista));
}

TEST(VeloBusqueda, TheMaskDependsOnTheListKey) {
  auto l = velar_palabras(kAlfabeto, 1);
  ASSERT_TRUE(buscar_en_lista_velada(l->lista, "delta"));
  l->lista.clave = 2;
  EXPECT_FALSE(buscar_en_lista_velada(l->lista, "delta"));
}

// The record below lies about its bounds and letters on purpose: the masked bytes do hold
// the probe, so only a filter applied before any comparison can turn it away.
TEST(VeloBusqueda, BoundsAndFirstLetterRejectBeforeAnyComparison) {
  struct Caso {
    const char* palabra;
    uint64_t mas_corta, mas_larga;
    uint32_t quitar_iniciales;
    bool hallada;
  };
  const uint32_t b = 1u << ('b' - 'a');
  const Caso casos[] = {
      {"ab", 2, 5, 0, true},     {"ab", 3, 5, 0, false},      // one byte below the shortest
      {"abcde", 2, 5, 0, true},  {"abcde", 2, 4, 0, false},   // one byte above the longest
      {"bravo", 2, 5, 0, true},  {"bravo", 2, 5, b, false},   // letter cleared from the set...
      {"Bravo", 2, 5, 0, true},  {"Bravo", 2, 5, b, false},   // ...whatever its case
  };
  for (const auto& c : casos) {
    auto l = velar_palabras({"ab", "abcde", "bravo", "Bravo"});
    l->lista.mas_corta = c.mas_corta;
    l->lista.mas_larga = c.mas_larga;
    l->lista.iniciales &= ~c.quitar_iniciales;
    EXPECT_EQ(buscar_en_lista_velada(l->lista, c.palabra).has_value(), c.hallada)
        << c.palabra << " bounds " << c.mas_corta << "-" << c.mas_larga;
  }
}

TEST(VeloBusqueda, FirstBytesOtherThanLettersAreNotFiltered) {
  const auto l = velar_palabras({"1a", "\xC3\xB1u", "-x", "_y"});
  ASSERT_EQ(l->lista.iniciales, 0u);  // no entry begins with a letter a-z
  EXPECT_EQ(buscar_en_lista_velada(l->lista, "1a"), 0u);
  EXPECT_EQ(buscar_en_lista_velada(l->lista, "\xC3\xB1u"), 1u);
  EXPECT_EQ(buscar_en_lista_velada(l->lista, "-x"), 2u);
  EXPECT_EQ(buscar_en_lista_velada(l->lista, "_y"), 3u);
}

TEST(VeloBusqueda, AnEmptyEntryIsFoundOnlyByTheEmptyWord) {
  const auto l = velar_palabras({"", "a"});
  EXPECT_EQ(buscar_en_lista_velada(l->lista, ""), 0u);
  EXPECT_EQ(buscar_en_lista_velada(l->lista, "a"), 1u);
  const auto vacia = velar_palabras({});
  EXPECT_FALSE(buscar_en_lista_velada(vacia->lista, ""));
}

TEST(VeloBusqueda, EntryComparisonByIndex) {
  const auto l = velar_palabras(kAlfabeto);
  struct Caso {
    uint64_t indice;
    const char* palabra;
    bool igual;
  };
  const Caso casos[] = {
      {0, "alfa", true},      {3, "delta", true},   {5, "foxtrot", true},
      {1, "alfa", false},     {3, "Delta", false},  {2, "charli", false},
      {6, "", false},         {6, "alfa", false},   {UINT64_MAX, "alfa", false},  // at or past the count
  };
  for (const auto& c : casos) EXPECT_EQ(igual_a_entrada_velada(l->lista, c.indice, c.palabra), c.igual) << c.indice;
}

// Entries of one to nine bytes behind a first entry of every length up to eight, so each
// starts at every place of a block of the stream and the longer ones straddle two: an entry
// equals only itself, a prefix of it begins it, and one byte changed anywhere, or a byte
// that differs only in its top bit, tells them apart.
TEST(VeloBusqueda, EntriesAtEveryPlaceOfABlockCompareByteForByte) {
  for (size_t delante = 0; delante < 8; ++delante) {
    std::vector<std::string> entradas = {std::string(delante, 'z')};
    for (size_t largo = 1; largo <= 9; ++largo) entradas.push_back(texto_de_largo(largo));
    const auto l = velar_palabras(entradas, 40 + delante);
    for (uint64_t k = 1; k < entradas.size(); ++k) {
      const std::string& e = entradas[k];
      EXPECT_TRUE(igual_a_entrada_velada(l->lista, k, e)) << delante << " " << e;
      for (size_t corte = 0; corte <= e.size(); ++corte)
        EXPECT_TRUE(entrada_velada_empieza_por(l->lista, k, e.substr(0, corte))) << delante << " " << e << corte;
      for (size_t sitio = 0; sitio < e.size(); ++sitio) {
        for (const char cambio : {'A', static_cast<char>(e[sitio] ^ 0x80)}) {
          std::string otra = e;
          otra[sitio] = cambio;
          EXPECT_FALSE(igual_a_entrada_velada(l->lista, k, otra)) << delante << " " << e << sitio;
          EXPECT_FALSE(entrada_velada_empieza_por(l->lista, k, otra.substr(0, sitio + 1))) << delante << " " << e << sitio;
        }
      }
    }
  }
}

TEST(VeloBusqueda, AGroupSearchesExactlyTheFlaggedLists) {
  std::vector<std::unique_ptr<prueba::ListaDePrueba>> listas;
  GrupoDeListas grupo{};
  for (int k = 0; k < 6; ++k) {
    listas.push_back(velar_palabras({"todas", "lista" + std::to_string(k)}, 100 + k));
    grupo.listas[k] = &listas.back()->lista;
  }
  for (int marcada = 0; marcada < 6; ++marcada) {
    bool banderas[6] = {};
    banderas[marcada] = true;
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(en_alguna_lista_velada(banderas, grupo, "lista" + std::to_string(k)), k == marcada) << marcada << k;
    EXPECT_TRUE(en_alguna_lista_velada(banderas, grupo, "todas"));
  }
  const bool ninguna[6] = {};
  EXPECT_FALSE(en_alguna_lista_velada(ninguna, grupo, "todas"));
}

// --- Unveiling -------------------------------------------------------------------------

struct Recibido {
  int llamadas = 0;
  std::string texto;
};

void recibir(std::string_view texto, void* destino) {
  auto* r = static_cast<Recibido*>(destino);
  ++r->llamadas;
  r->texto.assign(texto);
}

Recibido desvelar(const ListaVelada& l, uint64_t desde, uint64_t largo) {
  Recibido r;
  EstadoDelVelo velo(l.clave);
  desvelar_texto(velo, {l.datos, l.largo_total}, desde, largo, recibir, &r);
  return r;
}

std::string texto_largo(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

TEST(VeloDesvelado, HandsOutThePlainStretch) {
  const std::string plano = texto_largo(300);
  const auto l = velar_palabras({plano});
  struct Caso {
    uint64_t desde, largo;
  };
  for (const Caso c : {Caso{0, 1}, Caso{5, 20}, Caso{7, 2}, Caso{8, 8}, Caso{0, 128}, Caso{3, 129}, Caso{0, 300}}) {
    const Recibido r = desvelar(l->lista, c.desde, c.largo);
    EXPECT_EQ(r.llamadas, 1);
    EXPECT_EQ(r.texto, plano.substr(c.desde, c.largo)) << c.desde << "+" << c.largo;
  }
}

TEST(VeloDesvelado, LengthZeroCallsBackOnceWithTheEmptyText) {
  const auto l = velar_palabras({"alfa"});
  for (uint64_t desde : {0u, 2u, 4u}) {  // the end of the data included
    Recibido r{0, "sin tocar"};
    EstadoDelVelo velo(l->lista.clave);
    desvelar_texto(velo, {l->lista.datos, l->lista.largo_total}, desde, 0, recibir, &r);
    EXPECT_EQ(r.llamadas, 1);
    EXPECT_EQ(r.texto, "");
  }
}

TEST(VeloDesvelado, InvalidUtf8GivesTheEmptyText) {
  // "ñ" is C3 B1: a stretch that cuts it, or a lone continuation byte, is no text.
  const auto l = velar_palabras({"a\xC3\xB1" "b", "\xFF"});
  EXPECT_EQ(desvelar(l->lista, 0, 4).texto, "a\xC3\xB1" "b");
  for (auto [desde, largo] : {std::pair{0, 2}, {2, 2}, {4, 1}}) {
    const Recibido r = desvelar(l->lista, desde, largo);
    EXPECT_EQ(r.llamadas, 1);
    EXPECT_EQ(r.texto, "") << desde << "+" << largo;
  }
}

TEST(VeloDesvelado, OnlyStretchesOverTheStackScratchTakeAHeapBuffer) {
  const auto l = velar_palabras({texto_largo(200)});
  struct Caso {
    uint64_t largo;
    uint64_t borradores;
  };
  for (const Caso c : {Caso{1, 0}, Caso{128, 0}, Caso{129, 1}, Caso{200, 1}}) {
    const uint64_t antes = velo_interno::borradores_en_el_monton();
    EXPECT_EQ(desvelar(l->lista, 0, c.largo).texto.size(), c.largo);
    EXPECT_EQ(velo_interno::borradores_en_el_monton() - antes, c.borradores) << c.largo;
  }
}

void recibir_y_fallar(std::string_view texto, void* destino) {
  static_cast<Recibido*>(destino)->texto.assign(texto);
  throw std::runtime_error("receptor roto");
}

TEST(VeloDesvelado, TheScratchIsZeroWhenItReturnsEvenIfTheCallbackThrows) {
  const std::string plano = texto_largo(129);
  const auto l = velar_palabras({plano});
  for (auto receptor : {&recibir, &recibir_y_fallar}) {
    std::vector<uint8_t> borrador(140, 0xAA);
    Recibido r;
    EstadoDelVelo velo(l->lista.clave);
    try {
      velo_interno::desvelar_en(velo, {l->lista.datos, l->lista.largo_total}, 0, 129, borrador.data(), receptor, &r);
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(r.texto, plano);
    EXPECT_EQ(std::count(borrador.begin(), borrador.begin() + 129, 0), 129);
    EXPECT_EQ(std::count(borrador.begin() + 129, borrador.end(), 0xAA), 11);  // only the used bytes
  }
}

TEST(VeloDeathTest, AStretchOutsideTheDataStopsTheEngine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto l = velar_palabras({"alfa", "bravo"});  // 9 bytes
  EXPECT_DEATH(desvelar(l->lista, 7, 3), "outside a veiled list");
  EXPECT_DEATH(desvelar(l->lista, 10, 1), "outside a veiled list");
  EXPECT_DEATH(desvelar(l->lista, UINT64_MAX, 2), "outside a veiled list");
}

TEST(VeloDesvelado, TheCopyingCallbackKeepsOnlyTheFirstText) {
  CopiaDesvelada copia;
  copiar_texto_desvelado("primero", &copia);
  copiar_texto_desvelado("segundo", &copia);
  EXPECT_TRUE(copia.hecha);
  EXPECT_EQ(copia.texto, "primero");
}

// --- The index ------------------------------------------------------------------------

// Entries of every length class the index keeps apart: empty, short, both sides of each
// 64-bit word of its length set and of the 128-byte stack scratch; duplicates, and entries
// of one length that differ in one byte.
const std::vector<std::string> kDeTodosLosLargos = {
    "delta", "",  "deltb", "a", std::string(63, 'x'), std::string(64, 'x'), std::string(64, 'y'),
    std::string(65, 'x'), std::string(129, 'x'), "delta", "alfa", std::string(64, 'x'), "b"};

TEST(VeloIndice, AnswersExactlyAsTheWalk) {
  const auto l = velar_palabras(kDeTodosLosLargos);
  const std::string x63(63, 'x'), x64(64, 'x'), y64(64, 'y'), x65(65, 'x'), x129(129, 'x');
  const CasoDeBusqueda casos[] = {
      {"delta", 0},   {"deltb", 2},   {"", 1},        {"a", 3},   {"b", 12},  {"alfa", 10},  // hits, duplicates first
      {x63.c_str(), 4}, {x64.c_str(), 5}, {y64.c_str(), 6}, {x65.c_str(), 7}, {x129.c_str(), 8},
      {"deltc", {}},  {"delt", {}},   {"deltas", {}}, {"c", {}},  {"Delta", {}},            // misses
  };
  for (const auto& c : casos) {
    EXPECT_EQ(buscar_en_lista_velada(l->lista, c.palabra), c.indice) << c.palabra;
    EXPECT_EQ(velo_interno::buscar_recorriendo(l->lista, c.palabra), c.indice) << c.palabra;
  }
  for (const std::string& p : {std::string(62, 'x'), std::string(66, 'x'), std::string(64, 'z'), std::string(128, 'x'),
                               std::string(63, 'x') + "y", std::string(130, 'x')})
    EXPECT_EQ(buscar_en_lista_velada(l->lista, p), std::nullopt) << p.size();
  uint64_t desde = 0;
  for (uint64_t i = 0; i <= l->lista.cuantas; desde += i < l->lista.cuantas ? l->lista.largos[i] : 0, ++i)
    EXPECT_EQ(desplazamiento_de_entrada(l->lista, i), desde) << i;
  EXPECT_EQ(desplazamiento_de_entrada(l->lista, l->lista.cuantas + 5), l->lista.largo_total);
}

// One word made ready and asked of several lists in turn, its fingerprint made on the first
// list that keeps it and reused by the next, answers every list as the bare word does: hits
// at their first equal entry, misses past one list's filters but not another's, the empty
// word, and lists whose index the prepared word is the first to make.
TEST(VeloIndice, AWordMadeReadyAnswersEveryListAsTheBareWord) {
  const auto alfabeto = velar_palabras(kAlfabeto, 7);
  const auto largos = velar_palabras(kDeTodosLosLargos, 8);
  const auto cortas = velar_palabras({"eco", "delta", "", "Alfa", "delta", "bravo"}, 9);
  const ListaVelada* const listas[] = {&alfabeto->lista, &largos->lista, &cortas->lista};
  const std::string x64(64, 'x');
  const std::vector<std::string> palabras = {"alfa", "delta", "deltb", "bravo", "", "eco", "Alfa", "b", x64,
                                             "deltc", "foxtrot", "zulu", std::string(129, 'x'), "echo", "ec"};
  for (int vuelta = 0; vuelta < 2; ++vuelta) {  // the first round makes the indexes, the second finds them
    for (const std::string& w : palabras) {
      PalabraParaListas preparada(w);
      size_t primera = std::size(listas);
      for (size_t k = 0; k < std::size(listas); ++k) {
        const std::optional<uint64_t> esperada = velo_interno::buscar_recorriendo(*listas[k], w);
        EXPECT_EQ(buscar_en_lista_velada(*listas[k], preparada), esperada) << w << " list " << k;
        EXPECT_EQ(buscar_en_lista_velada(*listas[k], w), esperada) << w << " list " << k;
        if (esperada && primera == std::size(listas)) primera = k;
      }
      EXPECT_EQ(primera_lista_con(listas, w), primera) << w;
    }
  }
  const ListaVelada* const con_nula[] = {nullptr, &cortas->lista};
  EXPECT_EQ(primera_lista_con(con_nula, "eco"), 1u);
  EXPECT_EQ(primera_lista_con(con_nula, "alfa"), 2u);
}

// Thousands of entries fill the table into long probe runs that wrap around its end.
TEST(VeloIndice, ALargeListAnswersAsTheWalkForHitsAndMisses) {
  std::mt19937 azar(11);
  const auto palabra = [&] {
    std::string w(1 + azar() % 6, 'a');
    for (char& c : w) c = static_cast<char>('a' + azar() % 4);
    return w;
  };
  std::vector<std::string> entradas(3000);
  for (std::string& w : entradas) w = palabra();  // a small alphabet: many duplicates
  const auto l = velar_palabras(entradas);
  for (const std::string& w : entradas) EXPECT_EQ(buscar_en_lista_velada(l->lista, w), velo_interno::buscar_recorriendo(l->lista, w)) << w;
  for (int k = 0; k < 3000; ++k) {
    const std::string w = palabra() + (k % 2 ? "e" : "");
    EXPECT_EQ(buscar_en_lista_velada(l->lista, w), velo_interno::buscar_recorriendo(l->lista, w)) << w;
  }
}

TEST(VeloIndice, EntriesAtTheStartAtTheEndAndInsideATextAnswerAsTheWalk) {
  const auto l = velar_palabras({"gmbh", "", "e.v.", "kg", "co kg", std::string(70, 'k')});
  struct Caso {
    std::string texto;
    bool al_principio, al_final, dentro;
  };
  const Caso casos[] = {
      {"gmbh & co", true, false, true},  {"die kg", false, true, true},      {"kg", true, true, true},
      {"x co kgx", false, false, true},  {"e.v", false, false, false},       {"", false, false, false},
      {"gmb", false, false, false},      {"xgmbhx", false, false, true},     {"k", false, false, false},
      {std::string(71, 'k'), true, true, true},  // an entry longer than the length set's first word
      {"ein e.v.", false, true, true},
  };
  ListaVelada sin_cache = l->lista;  // the same bytes searched without an index, by the walk
  sin_cache.cache = nullptr;
  for (const ListaVelada* lista : {&l->lista, &sin_cache}) {
    for (const Caso& c : casos) {
      EXPECT_EQ(alguna_entrada_al_principio(*lista, c.texto), c.al_principio) << c.texto;
      EXPECT_EQ(alguna_entrada_al_final(*lista, c.texto), c.al_final) << c.texto;
      EXPECT_EQ(alguna_entrada_dentro(*lista, c.texto), c.dentro) << c.texto;
    }
  }
}

TEST(VeloIndice, LookupsUnveilNothingAndTheIndexIsMadeOnce) {
  const std::string larga(200, 'q');  // over the stack scratch: unveiling it would take a heap buffer
  const auto l = velar_palabras({"alfa", larga, "bravo"});
  const uint64_t hechos = velo_interno::indices_hechos_en_el_proceso();
  const uint64_t borradores = velo_interno::borradores_en_el_monton();
  std::latch salida(4);
  std::vector<std::thread> hilos;
  std::atomic<int> fallos{0};
  for (int h = 0; h < 4; ++h)
    hilos.emplace_back([&] {
      salida.arrive_and_wait();
      for (int k = 0; k < 100; ++k) {
        fallos += buscar_en_lista_velada(l->lista, larga) != std::optional<uint64_t>(1);
        fallos += buscar_en_lista_velada(l->lista, "bravx").has_value();
        fallos += !alguna_entrada_dentro(l->lista, "<" + larga + ">");
        fallos += desplazamiento_de_entrada(l->lista, 2) != 204;
      }
    });
  for (std::thread& t : hilos) t.join();
  EXPECT_EQ(fallos.load(), 0);
  EXPECT_EQ(velo_interno::indices_hechos_en_el_proceso() - hechos, 1u);
  EXPECT_EQ(velo_interno::borradores_en_el_monton(), borradores);
  EXPECT_EQ(l->cache.desveladas.load(), 0u);
  EXPECT_EQ(l->cache.celdas, nullptr);
}

// Entry 64 is past the table's reach, and an empty entry begins with no byte.
TEST(VeloIndice, TheFirstBytesOfTheFirstEntriesAreLearntOncePerList) {
  std::vector<std::string> entradas = {"siret", "", "Siren", "s", "numero de tva", "\xC3\xA9tablissement", "siret"};
  while (entradas.size() < 64) entradas.push_back("zz");
  entradas.push_back("qq");
  const auto l = velar_palabras(entradas);
  const uint64_t* tabla = entradas_por_primer_byte(l->lista);
  ASSERT_NE(tabla, nullptr);
  const uint64_t zetas = ~uint64_t{0} << 7;
  struct Caso {
    unsigned char byte;
    uint64_t entradas;
  };
  const Caso casos[] = {{'s', 0b1001001}, {'S', 0b100}, {'n', 0b10000}, {0xC3, 0b100000}, {'z', zetas}, {'q', 0}, {0, 0}};
  for (const Caso& c : casos) EXPECT_EQ(tabla[c.byte], c.entradas) << int{c.byte};
  EXPECT_EQ(entradas_por_primer_byte(l->lista), tabla);  // the same table, made once
  ListaVelada sin_cache = l->lista;
  sin_cache.cache = nullptr;
  EXPECT_EQ(entradas_por_primer_byte(sin_cache), nullptr);
  EXPECT_EQ(l->cache.desveladas.load(), 0u);
}

// --- The cache ------------------------------------------------------------------------

TEST(VeloCache, UnveilsAnEntryOnceAndKeepsItsText) {
  const auto l = velar_palabras({"clave_uno", "clave_dos", "\xC3"});
  const std::string_view primera = entrada_desvelada(l->lista, 1);
  EXPECT_EQ(primera, "clave_dos");
  EXPECT_EQ(entrada_desvelada(l->lista, 1).data(), primera.data());  // the same stored text
  EXPECT_EQ(entrada_desvelada(l->lista, 0), "clave_uno");
  EXPECT_EQ(entrada_desvelada(l->lista, 2), "");  // not UTF-8
  EXPECT_EQ(entrada_desvelada(l->lista, 3), "");  // past the end
  EXPECT_EQ(l->cache.desveladas.load(), 3u);
}

TEST(VeloCache, TwoThreadsAskingAtOnceGetOneTextUnveiledOnce) {
  for (int ronda = 0; ronda < 50; ++ronda) {
    const auto l = velar_palabras(kAlfabeto, 7000 + ronda);
    std::latch salida(2);
    std::string_view vistas[2];
    auto pedir = [&](int i) {
      salida.arrive_and_wait();
      vistas[i] = entrada_desvelada(l->lista, 3);
    };
    std::thread a(pedir, 0), b(pedir, 1);
    a.join();
    b.join();
    EXPECT_EQ(vistas[0], "delta");
    EXPECT_EQ(vistas[0].data(), vistas[1].data());
    EXPECT_EQ(l->cache.desveladas.load(), 1u);
  }
}

// --- The generated lists ----------------------------------------------------------------

// The plain entries of a source file, read by the generator's own reader.
std::vector<std::string> entradas_de_la_fuente(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  const std::string contenido{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  return generador::leer_lista(ruta.string(), contenido).entradas;
}

TEST(VeloDatos, EveryGeneratedListHoldsItsSourceEntries) {
  size_t comprobadas = 0;
  for (size_t n = 0; n < datos::cuantas_listas_generadas; ++n) {
    const datos::ListaConNombre& g = datos::listas_generadas[n];
    const std::filesystem::path ruta = generador::ruta_de_fuente(MOTOR_DATOS_FUENTE, g.archivo);
    if (!std::filesystem::exists(ruta)) continue;
    SCOPED_TRACE(g.nombre);
    ++comprobadas;
    const std::vector<std::string> plano = entradas_de_la_fuente(ruta);
    const ListaVelada& l = *g.lista;
    const auto esperada = velar_palabras(plano, l.clave);  // the same record, built here
    ASSERT_EQ(l.cuantas, plano.size());
    EXPECT_EQ(l.largo_total, esperada->lista.largo_total);
    EXPECT_EQ(l.mas_corta, esperada->lista.mas_corta);
    EXPECT_EQ(l.mas_larga, esperada->lista.mas_larga);
    EXPECT_EQ(l.iniciales, esperada->lista.iniciales);
    ASSERT_NE(l.cache, nullptr);
    for (uint64_t i = 0; i < plano.size(); ++i) {
      const uint64_t primera = std::find(plano.begin(), plano.end(), plano[i]) - plano.begin();
      EXPECT_EQ(buscar_en_lista_velada(l, plano[i]), primera) << plano[i];
      EXPECT_TRUE(igual_a_entrada_velada(l, i, plano[i])) << plano[i];
      EXPECT_EQ(desvelar(l, desplazamiento_de_entrada(l, i), plano[i].size()).texto, plano[i]);
    }
  }
  EXPECT_GE(comprobadas, 2u);
}

TEST(VeloDatos, GeneratedListsAreInNameOrderWithDistinctKeys) {
  for (size_t n = 1; n < datos::cuantas_listas_generadas; ++n) {
    EXPECT_LT(std::string_view(datos::listas_generadas[n - 1].nombre), datos::listas_generadas[n].nombre);
    for (size_t m = 0; m < n; ++m) EXPECT_NE(datos::listas_generadas[m].lista->clave, datos::listas_generadas[n].lista->clave);
  }
}

// The company-pair lists are read after short-word folding: a-z only, at most 24 letters.
TEST(VeloDatos, CompanyPairListsHoldSortedShortFoldedWords) {
  for (const char* archivo : {"primeras_de_par_de_empresa.txt", "segundas_de_par_de_empresa.txt"}) {
    const auto plano = entradas_de_la_fuente(generador::ruta_de_fuente(MOTOR_DATOS_FUENTE, archivo));
    ASSERT_FALSE(plano.empty()) << archivo;
    for (size_t i = 0; i < plano.size(); ++i) {
      EXPECT_TRUE(!plano[i].empty() && plano[i].size() <= 24 &&
                  plano[i].find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos)
          << archivo << ": " << plano[i];
      if (i > 0) {
        EXPECT_LT(plano[i - 1], plano[i]) << archivo;
      }
    }
  }
}

bool es_par_de_empresa(std::string_view w1, std::string_view w2) {
  return buscar_en_lista_velada(datos::primeras_de_par_de_empresa, w1) &&
         buscar_en_lista_velada(datos::segundas_de_par_de_empresa, w2);
}

// Legal forms in the six languages are pairs; everyday phrases that share a word with one
// are not, since any first word pairs with any second word.
TEST(VeloDatos, CompanyPairsTellLegalFormsFromEverydayPhrases) {
  const std::pair<const char*, const char*> formas[] = {
      {"sociedad", "anonima"},      {"sociedad", "limitada"},        {"sociedade", "anonima"},
      {"societe", "anonyme"},       {"societa", "semplice"},         {"limited", "company"},
      {"public", "limited"},        {"limited", "partnership"},      {"liability", "company"},
      {"responsabilidad", "limitada"}, {"responsabilite", "limitee"}, {"responsabilita", "limitata"},
      {"actions", "simplifiee"},    {"beschrankter", "haftung"},     {"eingetragene", "genossenschaft"},
  };
  for (auto [w1, w2] : formas) EXPECT_TRUE(es_par_de_empresa(w1, w2)) << w1 << " " << w2;
  const std::pair<const char*, const char*> frases[] = {
      {"sociedad", "civil"},        {"societe", "civile"},           {"responsabilidad", "colectiva"},
      {"responsabilidad", "civil"}, {"responsabilidad", "profesional"}, {"public", "liability"},
      {"general", "liability"},     {"private", "partnership"},      {"offene", "gesellschaft"},
      {"holding", "company"},       {"per", "azioni"},               {"anonima", "sociedad"},
  };
  for (auto [w1, w2] : frases) EXPECT_FALSE(es_par_de_empresa(w1, w2)) << w1 << " " << w2;
}

}  // namespace
}  // namespace motor
