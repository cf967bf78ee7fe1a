#include "motor/nucleo/pasada_de_las_reglas.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

// Every fold asked in any order stays what it was when asked, also once many later and
// longer words have been folded after it into the same run.
TEST(PasadaDeLasReglas, LasPalabrasPlegadasSonLasDeCadaPalabraYNoSeMueven) {
  const Perfil perfil = perfil_por_defecto();
  struct Caso {
    std::string_view texto;
    std::vector<std::string_view> plegadas;  // word by word
  } casos[] = {
      {"Trois-Rivières 12 Straße", {"troisrivieres", "12", "strae"}},
      {"NIF: B-1234 Ça", {"nif", "b1234", "ca"}},
      {"ÆØÅ ok", {"", "ok"}},
  };
  for (const Caso& c : casos) {
    // Long words after the case's own ones, so the folds made later add far more bytes than
    // the first ones took.
    std::string texto(c.texto);
    for (int i = 0; i < 200; ++i) texto += " Palabralarguisimadeprueba" + std::to_string(i);
    PasadaDeLasReglas p(texto, 0, perfil, *perfil.catalogo, false, {}, false, apagadas_de_serie());
    p.palabras = palabras_del_texto(texto);
    ASSERT_EQ(p.palabras.size(), c.plegadas.size() + 200) << c.texto;
    std::vector<std::string_view> vistas;
    for (size_t k = c.plegadas.size(); k-- > 0;) vistas.insert(vistas.begin(), p.palabra_plegada(k));
    for (size_t k = p.palabras.size(); k-- > c.plegadas.size();)
      EXPECT_EQ(p.palabra_plegada(k), "palabralarguisimadeprueba" + std::to_string(k - c.plegadas.size()));
    for (size_t k = 0; k < c.plegadas.size(); ++k) {
      EXPECT_EQ(vistas[k], c.plegadas[k]) << c.texto << " word " << k;
      EXPECT_EQ(p.palabra_plegada(k).data(), vistas[k].data()) << "folded twice: " << c.texto;
    }
  }
}

// A row that notes each word it is asked about, by its own number.
template <uint8_t kFila>
void anotar_palabra(PasadaDeLasReglas& p, size_t i) {
  p.tramos.push_back(Tramo{i, i, kFila, 0, 0});
}

// The per-word loop asks each row exactly about the words its filter accepts, word by word
// and row by row in table order, whichever of its ways of finding the rows it takes: a short
// text, and texts long enough for the larger table, with many word shapes (lengths, digit
// counts, byte kinds, what follows) so that keys share slots.
TEST(PasadaDeLasReglas, ElBuclePorPalabraPreguntaACadaFilaPorLasPalabrasQueSuFiltroAcepta) {
  static constexpr EtapaPorPalabra kFilas[] = {
      {"seven digits", 0, nullptr, anotar_palabra<0>, 0, {}, filtro_de(FormaAceptada{kRasgoCifra, 0, 0, UINT32_MAX, 7})},
      {"capitals", 0, nullptr, anotar_palabra<1>, 0, {}, filtro_de(FormaAceptada{kRasgoMayuscula, kRasgoMinuscula, 3, 5})},
      {"long", 0, nullptr, anotar_palabra<2>, 0, {}, filtro_de(FormaAceptada{0, 0, 40, 50})},
      {"every word", 0, nullptr, anotar_palabra<3>, 0, {}, {}},
      {"hyphened or before an at sign", 0, nullptr, anotar_palabra<4>, 0, {},
       filtro_de(FormaAceptada{kRasgoEmpiezaPorCifra | kRasgoGuion, 0, 0, 12, 2},
                 FormaAceptada{kRasgoSiguienteConArroba})},
      {"few digits", 0, nullptr, anotar_palabra<5>, 0, {},
       filtro_de(FormaAceptada{kRasgoCifra, kRasgoMayuscula | kRasgoMinuscula, 1, 3, 1})},
      // Two shapes apart in every bound: no test that both share may turn either one's words away.
      {"short capitals or long digits", 0, nullptr, anotar_palabra<6>, 0, {},
       filtro_de(FormaAceptada{kRasgoMayuscula, kRasgoCifra | kRasgoMinuscula, 2, 4},
                 FormaAceptada{kRasgoCifra, kRasgoMayuscula | kRasgoMinuscula, 20, 30, 15})},
  };
  const Perfil perfil = perfil_por_defecto();
  for (const size_t palabras : {size_t{40}, size_t{700}, size_t{6000}}) {
    // Words of a fixed sequence of shapes that never repeats in step with the row count.
    std::string texto;
    uint32_t semilla = 12345;
    const auto azar = [&](uint32_t n) {
      semilla = semilla * 1103515245u + 12345u;
      return (semilla >> 8) % n;
    };
    for (size_t k = 0; k < palabras; ++k) {
      const uint32_t largo = 1 + azar(55);
      switch (azar(6)) {
        case 0: for (uint32_t j = 0; j < largo; ++j) texto += static_cast<char>('0' + azar(10)); break;
        case 1: for (uint32_t j = 0; j < largo % 9 + 1; ++j) texto += static_cast<char>('A' + azar(26)); break;
        case 2: for (uint32_t j = 0; j < largo; ++j) texto += static_cast<char>(azar(3) == 0 ? '0' + azar(10) : 'a' + azar(26)); break;
        case 3:
          texto += std::to_string(azar(100));
          texto += '-';
          texto += std::to_string(azar(100000));
          break;
        case 4:
          texto += '@';
          texto.append(largo % 7 + 1, 'x');
          break;
        default: for (uint32_t j = 0; j < largo; ++j) texto += static_cast<char>(azar(2) == 0 ? 'A' + azar(26) : '0' + azar(10)); break;
      }
      texto += ' ';
    }
    PasadaDeLasReglas p(texto, 0, perfil, *perfil.catalogo, false, {}, false, apagadas_de_serie());
    p.palabras = palabras_del_texto(texto);
    p.formas = formas_de_las_palabras(texto, p.palabras);
    std::vector<Tramo> esperados;
    for (size_t i = 0; i < p.palabras.size(); ++i)
      for (const EtapaPorPalabra& e : kFilas)
        if (e.filtro.acepta(p.formas[i]))
          esperados.push_back(Tramo{i, i, static_cast<uint8_t>(&e - kFilas), 0, 0});
    recorrer_palabras(kFilas, p);
    ASSERT_EQ(p.tramos.size(), esperados.size()) << palabras << " words";
    for (size_t k = 0; k < esperados.size(); ++k)
      ASSERT_TRUE(p.tramos[k].inicio == esperados[k].inicio && p.tramos[k].categoria == esperados[k].categoria)
          << palabras << " words, call " << k << ": row " << int{p.tramos[k].categoria} << " at word "
          << p.tramos[k].inicio << ", expected row " << int{esperados[k].categoria} << " at word " << esperados[k].inicio;
  }
}

}  // namespace
}  // namespace motor
