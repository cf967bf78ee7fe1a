// The digit-stretch tests that let the rules skip phrase walks: the tracker's answers
// against a reading of each window on its own, whatever order the positions come in, and
// the tables' first-byte test.
#include "motor/reglas/independientes/ventanas_de_cifras.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/frases/ventanas_de_frases.h"

namespace motor {
namespace {

bool solo_cifras_leyendo(std::string_view texto, size_t posicion) {
  const size_t desde = posicion > CifrasAntes::kVentana ? posicion - CifrasAntes::kVentana : 0;
  for (size_t p = desde; p < posicion; ++p) {
    const auto b = static_cast<unsigned char>(texto[p]);
    if (b >= 0x40 || b == '#') return false;
  }
  return true;
}

// The tracker never calls a stretch bare that is not; without a '#', whose test on eight
// bytes at once may place it a few bytes late, it answers exactly as the window read alone.
void comprobar(CifrasAntes& seguidor, const std::string& texto, size_t p) {
  const bool solo = seguidor.solo_cifras_antes(p);
  const bool leido = solo_cifras_leyendo(texto, p);
  if (solo) {
    EXPECT_TRUE(leido) << texto.substr(0, 20) << " @" << p;
  }
  if (texto.find('#') == std::string::npos) {
    EXPECT_EQ(solo, leido) << texto.substr(0, 20) << " @" << p;
  }
}

TEST(VentanasDeCifras, ElSeguidorContestaComoLaVentanaLeidaSola) {
  const std::string digitos(150, '7');
  const struct {
    std::string texto;
    std::vector<size_t> posiciones;
  } casos[] = {
      {"123 456 789 012", {0, 4, 8, 12, 15}},
      {"Ref 123 456 " + digitos + " 999", {4, 8, 20, 67, 68, 69, 120, 170}},
      {digitos + "x" + digitos, {10, 150, 151, 152, 214, 215, 216, 301}},
      // A jump past the stretch read, then positions behind it, inside the skipped bytes.
      {digitos + "Z" + digitos, {5, 280, 160, 152, 151, 100, 220, 215, 216}},
      {"12 # 34 " + digitos, {3, 4, 5, 60, 69, 70, 71, 72, 100}},
      {"\xC3\xA9" + digitos, {1, 2, 3, 65, 66, 67}},
      {"@[`{ 12 ", {1, 8}},
  };
  for (const auto& c : casos) {
    CifrasAntes seguidor(c.texto);
    for (const size_t p : c.posiciones) comprobar(seguidor, c.texto, p);
  }
}

// Texts of digits with a rare byte of each kind that gives letters, or of the bytes next
// to the letters that give none, asked about forwards, with jumps and going back.
TEST(VentanasDeCifras, ElSeguidorContestaComoLaVentanaEnTextosVariados) {
  const std::string_view raros = "aAzZ#\x80\xFF@[`{/:";
  uint32_t semilla = 12345;
  const auto azar = [&](uint32_t n) {
    semilla = semilla * 1103515245u + 12345u;
    return (semilla >> 8) % n;
  };
  for (int vuelta = 0; vuelta < 300; ++vuelta) {
    std::string texto(40 + azar(400), '5');
    const uint32_t cuantos = azar(6);
    for (uint32_t k = 0; k < cuantos; ++k) texto[azar(static_cast<uint32_t>(texto.size()))] = raros[azar(raros.size())];
    CifrasAntes seguidor(texto);
    size_t p = 0;
    for (int pregunta = 0; pregunta < 40; ++pregunta) {
      const uint32_t paso = azar(10);
      if (paso < 6) p = std::min(texto.size(), p + azar(12));
      else if (paso < 8) p = std::min(texto.size(), p + azar(150));
      else p = azar(static_cast<uint32_t>(texto.size() + 1));
      comprobar(seguidor, texto, p);
    }
  }
}

// Every byte a walk reads as a letter or a word ('#' is "number") keeps the stretch from
// being bare, wherever it stands in the eight bytes read at once; digits and the separators
// of number lists do not.
TEST(VentanasDeCifras, CadaByteQueDaLetrasCuenta) {
  for (unsigned b = 0; b < 256; ++b) {
    const bool letra = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b >= 0x80 || b == '#';
    const bool de_lista = (b >= '0' && b <= '9') || b == ' ' || b == '\n' || b == '\t' || b == '.' || b == ',' ||
                          b == '-' || b == '/' || b == ':' || b == '(' || b == ')' || b == '+';
    for (size_t sitio = 0; sitio < 20; ++sitio) {
      std::string texto(20, '4');
      texto[sitio] = static_cast<char>(b);
      CifrasAntes seguidor(texto);
      const bool solo = seguidor.solo_cifras_antes(texto.size());
      if (letra) {
        EXPECT_FALSE(solo) << b << " @" << sitio;
      }
      if (de_lista) {
        EXPECT_TRUE(solo) << b << " @" << sitio;
      }
      // For the walk that does not count carriage returns, one keeps the stretch from being
      // bare; nothing else changes.
      CifrasAntes sin_retornos(texto, true);
      const bool solo_sin_retornos = sin_retornos.solo_cifras_antes(texto.size());
      if (b == '\r') EXPECT_FALSE(solo_sin_retornos) << " @" << sitio;
      else EXPECT_EQ(solo_sin_retornos, solo) << b << " @" << sitio;
    }
  }
}

TEST(VentanasDeCifras, UnaTablaAcabaEnCifraSiSuFiltroDePrimerosBytesTieneUna) {
  const struct {
    char primera;
    bool ninguna;
  } casos[] = {{'0', false}, {'5', false}, {'9', false}, {'n', true}, {'/', true}, {':', true}};
  for (const auto& c : casos) {
    TablaDeFrases t{};
    const auto b = static_cast<unsigned char>(c.primera);
    t.iniciales[b / 64] |= uint64_t{1} << (b % 64);
    EXPECT_EQ(ninguna_frase_acaba_en_cifra(t), c.ninguna) << c.primera;
    const TablaDeFrases vacia{};
    const TablaDeFrases* const dos[] = {&vacia, &t};
    EXPECT_EQ(ninguna_frase_acaba_en_cifra(dos), c.ninguna) << c.primera;
  }
}

// The word before a number turns a walk away only where the walk itself finds nothing: at
// every word of each text, over a label table and over tables whose phrases end in digits.
TEST(VentanasDeCifras, LaPalabraAnteriorSoloDescartaDondeElRecorridoNoHallaNada) {
  static const Perfil perfil = perfil_por_defecto();
  const auto catalogo = nuevo_catalogo_de_reglas();
  const auto construida = [](std::vector<std::string_view> frases) {
    return std::get<TablaDeFrasesConstruida>(construir_tabla_de_frases(frases, 7));
  };
  // A run with its words and their shapes, as its word stage makes them.
  const auto con_palabras = [&](const std::string& texto) {
    PasadaDeLasReglas p(texto, 0, perfil, *catalogo, false, {}, false, apagadas_de_serie());
    p.palabras = palabras_del_texto(texto);
    p.formas = formas_de_las_palabras(texto, p.palabras);
    return p;
  };
  const TablaDeFrasesConstruida caja = construida({"box 12", "unit 4"}), otra = construida({"box 13"});
  const TablaDeFrases* const tablas[] = {&catalogo->frases_de_numero_chy, &caja.tabla(), &otra.tabla()};
  const struct {
    std::string_view texto;
    std::string_view descartadas;  // the words turned away over the label table
  } casos[] = {
      {"Charity number 12345 678 90", "678 90"},
      {"Charity number 12345", ""},
      {"box 12 345 and unit 4 5678", "345 and 5678"},
      {"12,345 12-345 a12 345 x-12 345", "x-12"},
      {"1 2 3\n4\t5   6", "2 3 6"},
      {"Charity number\n12345 678", "678"},
  };
  for (const auto& c : casos) {
    const std::string texto(c.texto);
    const PasadaDeLasReglas pasada = con_palabras(texto);
    CifrasDeLaPalabraAnterior anterior;
    std::string descartadas;
    for (size_t i = 0; i < pasada.palabras.size(); ++i)
      for (const TablaDeFrases* t : tablas) {
        if (!anterior.sin_frase(pasada, i, *t)) continue;
        if (t == tablas[0]) {
          if (!descartadas.empty()) descartadas += ' ';
          descartadas += texto.substr(pasada.palabras[i].inicio, pasada.palabras[i].fin - pasada.palabras[i].inicio);
        }
        EXPECT_FALSE(hay_frase_antes(texto, pasada.palabras[i].inicio, *t)) << c.texto << " @" << i;
      }
    EXPECT_EQ(descartadas, c.descartadas) << c.texto;
  }
  // A table whose phrase ends in the digits before is asked: the walk finds it there.
  const std::string texto = "box 12 345";
  const PasadaDeLasReglas pasada = con_palabras(texto);
  ASSERT_EQ(pasada.palabras.size(), 3u);
  CifrasDeLaPalabraAnterior anterior;
  EXPECT_FALSE(anterior.sin_frase(pasada, 2, caja.tabla()));
  EXPECT_TRUE(hay_frase_antes(texto, pasada.palabras[2].inicio, caja.tabla()));
}

}  // namespace
}  // namespace motor
