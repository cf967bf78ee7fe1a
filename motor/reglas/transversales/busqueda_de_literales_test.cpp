#include "motor/reglas/transversales/busqueda_de_literales.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>

namespace motor {
namespace {

using ::testing::ElementsAre;
using Ofs = std::vector<uint64_t>;

std::vector<std::vector<uint64_t>> buscar(std::string_view texto, std::vector<std::string_view> patrones) {
  return buscar_literales_en_texto(texto, patrones);
}

struct Caso {
  const char* nombre;
  std::string_view texto;
  std::vector<std::string_view> patrones;
  std::vector<Ofs> esperado;
};

class BusquedaDeLiterales : public ::testing::TestWithParam<Caso> {};

TEST_P(BusquedaDeLiterales, DaLasApariciones) {
  const Caso& c = GetParam();
  EXPECT_EQ(buscar(c.texto, c.patrones), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BusquedaDeLiterales,
    ::testing::Values(
        Caso{"sin_patrones", "abc", {}, {}},
        Caso{"un_patron_vacio_no_busca_nada", "abcab", {"ab", ""}, {Ofs{}, Ofs{}}},
        Caso{"texto_mas_corto_que_el_patron_mas_corto", "ab", {"abc", "abcd"}, {Ofs{}, Ofs{}}},
        Caso{"las_de_un_patron_no_se_solapan", "aaaa", {"aa"}, {Ofs{0, 2}}},
        Caso{"patrones_distintos_si_se_solapan", "abcab", {"ab", "abc"}, {Ofs{0, 3}, Ofs{0}}},
        Caso{"patron_repetido", "xabxab", {"ab", "ab"}, {Ofs{1, 4}, Ofs{1, 4}}},
        Caso{"al_final_del_texto", "xxxxlobato", {"lobato"}, {Ofs{4}}},
        Caso{"el_texto_entero", "Ana", {"Ana"}, {Ofs{0}}},
        Caso{"byte_a_byte_sin_plegar", "Lobató LOBATO lobato", {"lobato", "Lobató"}, {Ofs{15}, Ofs{0}}},
        Caso{"patrones_mas_cortos_que_cuatro", "a ab abc", {"a", "ab"}, {Ofs{0, 2, 5}, Ofs{2, 5}}},
        Caso{"mas_largo_que_lo_que_queda", "abcde", {"bcd", "cdefg"}, {Ofs{1}, Ofs{}}},
        // A pattern is looked for by its rarest byte, wherever it stands in the pattern.
        Caso{"el_byte_raro_en_medio", "ab aqb aqb", {"aqb"}, {Ofs{3, 7}}},
        Caso{"el_byte_raro_al_final_del_texto", "xx de la x", {"la x"}, {Ofs{6}}},
        Caso{"el_byte_raro_antes_del_primer_inicio", "qabqab", {"bqa"}, {Ofs{2}}},
        Caso{"el_byte_raro_repetido_sin_solapar", "zazazaz", {"zaz"}, {Ofs{0, 4}}},
        Caso{"el_byte_raro_fuera_de_ascii", "la ciudad de c\xC3\xA1" "diz", {"\xC3\xA1" "d"}, {Ofs{14}}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Against the plain search that resumes after each hit, on texts over a small alphabet, where
// prefixes are shared, occurrences overlap and the hash table's probe runs are long.
// Long patterns over a wider alphabet make the window skip far; short ones over three letters
// keep it crawling; bytes whose pairs share the cells of the pair table (a byte's low bits
// against the next one's high bits) make those cells hold several pairs at once.
struct Alfabeto {
  std::string_view letras;
  size_t mas_corto;
  size_t mas_largo;
};

class BusquedaDeLiteralesAlAzar : public ::testing::TestWithParam<Alfabeto> {};

TEST_P(BusquedaDeLiteralesAlAzar, CoincideConLaBusquedaUnoAUno) {
  const Alfabeto& a = GetParam();
  std::mt19937 azar(12345);
  auto palabra = [&](size_t largo) {
    std::string s;
    for (size_t i = 0; i < largo; ++i) s.push_back(a.letras[azar() % a.letras.size()]);
    return s;
  };
  // Short texts, then long ones: the search lays out its tables by the text's length.
  for (int vuelta = 0; vuelta < 250; ++vuelta) {
    const std::string texto = palabra(vuelta < 200 ? azar() % 300 : 2000 + azar() % 3000);
    std::vector<std::string> guardados;
    for (int i = 0; i < 1 + static_cast<int>(azar() % 40); ++i)
      guardados.push_back(palabra(a.mas_corto + azar() % (a.mas_largo - a.mas_corto + 1)));
    std::vector<std::string_view> patrones(guardados.begin(), guardados.end());
    const auto hallado = buscar_literales_en_texto(texto, patrones);
    ASSERT_EQ(hallado.size(), patrones.size());
    size_t corto = patrones[0].size();
    for (auto p : patrones) corto = std::min(corto, p.size());
    for (size_t i = 0; i < patrones.size(); ++i) {
      Ofs esperado;
      if (corto <= texto.size()) {
        for (size_t p = texto.find(patrones[i]); p != std::string::npos; p = texto.find(patrones[i], p + patrones[i].size()))
          esperado.push_back(p);
      }
      ASSERT_EQ(hallado[i], esperado) << "texto " << texto << " patron " << patrones[i];
    }
    // The list in the text's order holds the same occurrences, by increasing start.
    const std::vector<LiteralHallado> en_orden = buscar_literales_en_orden(texto, patrones);
    std::vector<Ofs> repartidas(patrones.size());
    for (size_t j = 0; j < en_orden.size(); ++j) {
      if (j > 0) {
        ASSERT_LE(en_orden[j - 1].inicio, en_orden[j].inicio) << "texto " << texto;
      }
      repartidas[en_orden[j].patron].push_back(en_orden[j].inicio);
    }
    ASSERT_EQ(repartidas, hallado) << "texto " << texto;
  }
}

// Patterns cut from the text itself, so that they occur, of lengths on both sides of 63 (the
// lengths a group tells one by one, and the longer ones it tells together) mixed with short
// ones that share their first bytes.
TEST(BusquedaDeLiterales, PatronesLargosCortadosDelTextoCoincidenConLaBusquedaUnoAUno) {
  std::mt19937 azar(2024);
  for (int vuelta = 0; vuelta < 60; ++vuelta) {
    std::string texto;
    for (size_t i = 0, n = 3000 + azar() % 2000; i < n; ++i) texto.push_back("abc "[azar() % 4]);
    std::vector<std::string> guardados;
    for (int i = 0; i < 6 + vuelta % 60; ++i) {
      const size_t largo = i % 3 == 0 ? 4 + azar() % 8 : 55 + azar() % 20;
      guardados.push_back(texto.substr(azar() % (texto.size() - largo), largo));
    }
    const std::vector<std::string_view> patrones(guardados.begin(), guardados.end());
    const auto hallado = buscar_literales_en_texto(texto, patrones);
    for (size_t i = 0; i < patrones.size(); ++i) {
      Ofs esperado;
      for (size_t p = texto.find(patrones[i]); p != std::string::npos; p = texto.find(patrones[i], p + patrones[i].size()))
        esperado.push_back(p);
      ASSERT_EQ(hallado[i], esperado) << "vuelta " << vuelta << " patron " << patrones[i];
    }
    std::vector<Ofs> repartidas(patrones.size());
    for (const LiteralHallado& h : buscar_literales_en_orden(texto, patrones)) repartidas[h.patron].push_back(h.inicio);
    ASSERT_EQ(repartidas, hallado) << "vuelta " << vuelta;
  }
}

// Many patterns, all longer than the eight bytes their window is then held to: words of a
// text made of them, some opening alike, each met again and again between other bytes, one
// of them at the text's very end, and phrases of two of them.
TEST(BusquedaDeLiterales, MuchosPatronesLargosCoincidenConLaBusquedaUnoAUno) {
  std::mt19937 azar(77);
  for (int vuelta = 0; vuelta < 20; ++vuelta) {
    std::vector<std::string> palabras;
    for (int i = 0; i < 80; ++i) {
      std::string w;
      for (size_t k = 0, n = 9 + azar() % 12; k < n; ++k) w.push_back("abcdef"[azar() % 6]);
      palabras.push_back(i % 5 == 1 ? palabras.back().substr(0, 6) + w : w);
    }
    std::string texto;
    for (int i = 0; i < 600; ++i) {
      if (i > 0) texto.push_back(" -."[azar() % 3]);
      texto += palabras[azar() % palabras.size()];
    }
    std::vector<std::string> guardados = palabras;
    for (int i = 0; i < 20; ++i) guardados.push_back(palabras[azar() % 80] + " " + palabras[azar() % 80]);
    const std::vector<std::string_view> patrones(guardados.begin(), guardados.end());
    std::vector<Ofs> repartidas(patrones.size());
    for (const LiteralHallado& h : buscar_literales_en_orden(texto, patrones)) repartidas[h.patron].push_back(h.inicio);
    for (size_t i = 0; i < patrones.size(); ++i) {
      Ofs esperado;
      for (size_t p = texto.find(patrones[i]); p != std::string::npos; p = texto.find(patrones[i], p + patrones[i].size()))
        esperado.push_back(p);
      ASSERT_EQ(repartidas[i], esperado) << "vuelta " << vuelta << " patron " << patrones[i];
    }
  }
}

// The search for word starts alone gives every occurrence of the whole search that no ASCII
// letter or digit precedes, in the same order. The texts mix letters with blanks and dashes,
// and the patterns, some cut from the text, repeat their heads after a blank or a dash
// ("ab ab", "a-a-a"), so that an occurrence inside a word hides one at the next word's start.
TEST(BusquedaDeLiterales, TrasComienzoDaLasDeLaBusquedaEnteraQueAbrenPalabra) {
  std::mt19937 azar(77);
  const auto abre_palabra = [](std::string_view t, uint64_t p) {
    return p == 0 || !(std::isalnum(static_cast<unsigned char>(t[p - 1])) != 0);
  };
  for (int vuelta = 0; vuelta < 300; ++vuelta) {
    std::string texto;
    for (size_t i = 0, n = 50 + azar() % (vuelta < 200 ? 400 : 4000); i < n; ++i) texto.push_back("aab -"[azar() % 5]);
    std::vector<std::string> guardados = {"ab ab", "a-a-a", "a a"};
    for (int i = 0; i < 5 + static_cast<int>(azar() % 80); ++i) {
      const size_t largo = 2 + azar() % 7;
      if (azar() % 2 == 0) {
        guardados.push_back(texto.substr(azar() % (texto.size() - largo), largo));
      } else {
        std::string p;
        for (size_t j = 0; j < largo; ++j) p.push_back("ab -"[azar() % 4]);
        guardados.push_back(p);
      }
    }
    const std::vector<std::string_view> patrones(guardados.begin(), guardados.end());
    std::vector<LiteralHallado> enteras;
    for (const LiteralHallado& h : buscar_literales_en_orden(texto, patrones))
      if (abre_palabra(texto, h.inicio)) enteras.push_back(h);
    std::vector<LiteralHallado> tras_comienzo;
    for (const LiteralHallado& h : buscar_literales_en_orden_tras_comienzo(texto, patrones))
      if (abre_palabra(texto, h.inicio)) tras_comienzo.push_back(h);
    ASSERT_EQ(tras_comienzo.size(), enteras.size()) << "vuelta " << vuelta;
    for (size_t k = 0; k < enteras.size(); ++k) {
      ASSERT_EQ(tras_comienzo[k].patron, enteras[k].patron) << "vuelta " << vuelta << " " << k;
      ASSERT_EQ(tras_comienzo[k].inicio, enteras[k].inicio) << "vuelta " << vuelta << " " << k;
    }
  }
}

// A string overlaps itself when some shorter tail of it is its head, a tail that may start at
// any later place of its first byte, past ASCII too.
TEST(BusquedaDeLiterales, SeSolapaConsigoCuandoUnaColaEsSuCabeza) {
  struct Caso {
    std::string_view v;
    bool se_solapa;
  };
  for (const Caso& c : {Caso{"", false}, Caso{"a", false}, Caso{"aa", true}, Caso{"ab", false}, Caso{"aba", true},
                        Caso{"abab", true}, Caso{"abca", true}, Caso{"abcab", true}, Caso{"abcd", false},
                        Caso{"abac", false}, Caso{"GB-", false}, Caso{"GB-COH", false}, Caso{"GB-GB", true},
                        Caso{"\xC3\xA9\xC3", true}})
    EXPECT_EQ(se_solapa_consigo(c.v), c.se_solapa) << c.v;
  static_assert(se_solapa_consigo("abab") && !se_solapa_consigo("GB-PPON"), "usable where a table is checked");
}

INSTANTIATE_TEST_SUITE_P(Alfabetos, BusquedaDeLiteralesAlAzar,
                         ::testing::Values(Alfabeto{"abc", 1, 9}, Alfabeto{"abcdefgh", 5, 12},
                                           Alfabeto{"ab", 3, 6}, Alfabeto{"\x01\x20\x21\x40\x41\xE1", 3, 10}));

}  // namespace
}  // namespace motor
