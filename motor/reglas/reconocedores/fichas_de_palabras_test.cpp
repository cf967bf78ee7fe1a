#include "motor/reglas/reconocedores/fichas_de_palabras.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/datos/listas_veladas.h"

namespace motor {
namespace {

std::vector<std::string> textos_de(std::string_view t, const std::vector<TramoDePalabra>& fichas) {
  std::vector<std::string> v;
  for (const TramoDePalabra f : fichas) v.emplace_back(t.substr(f.inicio, f.fin - f.inicio));
  return v;
}

TEST(TokensDePalabrasYCifras, PalabrasConUnionesYCifrasAparte) {
  struct Caso {
    const char* texto;
    std::vector<std::string> fichas;
  };
  const Caso casos[] = {
      {"l'Hospitalet-de Llobregat", {"l'Hospitalet-de", "Llobregat"}},
      {"C3PO", {"C", "3", "PO"}},
      {"2020a", {"2020", "a"}},
      {"O'Neill", {"O'Neill"}},
      {"O' Neill", {"O", "Neill"}},
      {"rock-'n'-roll", {"rock", "n", "roll"}},
      {"D\xE2\x80\x99" "Angelo", {"D\xE2\x80\x99" "Angelo"}},
      {"12-2021", {"12", "2021"}},
      {"Ana- 3", {"Ana", "3"}},
      {"Ana-3", {"Ana", "3"}},
      {"Jose\xCC\x81 Pe\xCC\x81rez", {"Jose\xCC\x81", "Pe\xCC\x81rez"}},  // a combining accent stays
      {"12\xCC\x81" "3", {"12", "3"}},                                     // it ends a number and is skipped
      {"\xC2\xB2 x\xC2\xB2", {"\xC2\xB2", "x\xC2\xB2"}},                   // a superscript two is numeric
      {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3 1", {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "1"}},
      {"", {}},
      {" ,;.-' ", {}},
      {"Ana", {"Ana"}},                       // a run of ASCII letters up to the end
      {"x@y[z`w{v", {"x", "y", "z", "w", "v"}},  // the signs around the letters end them
      {"Ana\xC3\xA9" "s-Gil", {"Ana\xC3\xA9" "s-Gil"}},  // a letter past ASCII inside the run
  };
  for (const Caso& c : casos) EXPECT_EQ(textos_de(c.texto, tokens_de_palabras_y_cifras(c.texto)), c.fichas) << c.texto;
}

// The whole text is cut 64 bytes at a time, and a token may start, end or turn at any byte of a
// block: each piece put at every place around the first two block bounds must give the tokens
// that the walk one token at a time gives.
TEST(TokensDePalabrasYCifras, IgualesEnCualquierLugarDelBloque) {
  const std::vector<std::string> piezas = {
      "l'Hospitalet-de Llobregat", "C3PO 2020a", "rock-'n'-roll", "D\xE2\x80\x99" "Angelo",
      "Jose\xCC\x81 12\xCC\x81" "3", "x\xC2\xB2 \xC2\xB2" "7", "Ana-3 a--b 7-x", "caf\xC3\xA9-bar",
      "\xC3(ab \xE2\x80", "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3 1", std::string(150, 'q') + "-r",
      std::string(140, '9') + "z", "ab'", "-", "\xFF", "\x80\x80" "a\xE2\x80\x99" "b 7\xE2\x80\x99" "c",
      "\xC3\xA9\xCC\x81" "a 5\xCC\x81 \xCC\x81" "b\xE2\x80\x94" "c",
      // A word longer than a block, of letters past ASCII, that turns at its end.
      [] {
        std::string e;
        for (int k = 0; k < 70; ++k) e += "\xC3\xA9";
        return e + "\xE2\x80\x99" "s";
      }(),
  };
  const auto una_a_una = [](std::string_view t) {
    std::vector<TramoDePalabra> v;
    for (std::optional<TramoDePalabra> f = siguiente_ficha_de_palabra_o_cifra(t, 0); f;
         f = siguiente_ficha_de_palabra_o_cifra(t, f->fin))
      v.push_back(*f);
    return v;
  };
  for (const std::string& pieza : piezas) {
    for (size_t delante = 0; delante <= 140; ++delante) {
      // Words and numbers in front, so that the piece may follow a letter, a digit or a space.
      std::string texto;
      for (size_t k = 0; texto.size() < delante; ++k) texto += k % 3 == 2 ? '4' : k % 5 == 4 ? ' ' : 'm';
      texto.resize(delante);
      for (const std::string& t : {texto + pieza, texto + pieza + " fin 12", texto + " " + pieza + std::string(70, 'k')}) {
        const std::vector<TramoDePalabra> bloques = tokens_de_palabras_y_cifras(t);
        const std::vector<TramoDePalabra> esperadas = una_a_una(t);
        ASSERT_EQ(textos_de(t, bloques), textos_de(t, esperadas)) << t;
        for (size_t i = 0; i < bloques.size(); ++i) ASSERT_EQ(bloques[i].inicio, esperadas[i].inicio) << t;
      }
    }
  }
}

TEST(SeparadorEntreTokens, UnEspacioPorCadaTramoDeBlancos) {
  struct Caso {
    const char* texto;
    std::string separador;
  };
  const Caso casos[] = {
      {"Ana,\xC2\xA0\xC2\xA0(Gil", ", ("},
      {"Ana, \nGil", ", "},
      {"Ana \t\r\n Gil", " "},
      {"Ana--Gil", "--"},
  };
  for (const Caso& c : casos) {
    const std::vector<TramoDePalabra> f = tokens_de_palabras_y_cifras(c.texto);
    if (f.size() < 2) continue;
    EXPECT_EQ(separador_entre_tokens(c.texto, f, 0), c.separador) << c.texto;
  }
  const std::string t = "Ana Gil, ";
  const std::vector<TramoDePalabra> f = tokens_de_palabras_y_cifras(t);
  EXPECT_EQ(hueco_tras_token(t, f, 0), " ");
  EXPECT_EQ(hueco_tras_token(t, f, 1), ", ");
}

TEST(EsAnioDeCuatroCifras, CuatroCifrasDeLosSiglosXIXAXXIYUnaLetra) {
  for (const char* si : {"1999", "2021b", "1850", "2024", "1999a", "2099"}) EXPECT_TRUE(es_anio_de_cuatro_cifras(si)) << si;
  for (const char* no : {"2101", "21", "19999", "1999B", "2024.", "1799", "", "19a9"})
    EXPECT_FALSE(es_anio_de_cuatro_cifras(no)) << no;
}

TEST(PlegarLetrasYCifras, ClaveLargaYCorta) {
  struct Caso {
    const char* texto;
    std::string larga;
    std::string corta;
  };
  const Caso casos[] = {
      {"\xC3\x91\xC3\xBA\xC3\xB1" "ez-P\xC3\xA9rez", "nunezperez", "nunezperez"},
      {"O'Neill", "oneill", "oneill"},
      {"Jose\xCC\x81", "jose", "jose"},
      {"M\xC3\x9CLLER", "muller", "muller"},
      {"\xC3\x85se", "\xC3\xA5se", "\xC3\xA5se"},                    // Å is lowered, not folded
      {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82", "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x83"},
      {"N\xC2\xBA 12", "n\xC2\xBA" "12", "n\xC2\xBA" "12"},           // º passes unchanged
      {"", "", ""},
      {"@AZ[`az{09/:-_~", "azaz09", "azaz09"},  // the bytes on both sides of the ASCII ranges drop out
      {"Ab-C\xC3\xA9z.D", "abcezd", "abcezd"},    // ASCII again after a folded letter
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(plegar_letras_y_cifras(c.texto), c.larga) << c.texto;
    char b[kLargoDeClaveCorta];
    const auto corta = plegar_letras_y_cifras_corto(c.texto, b);
    ASSERT_TRUE(corta.has_value()) << c.texto;
    EXPECT_EQ(*corta, c.corta) << c.texto;
  }
  char b[kLargoDeClaveCorta];
  EXPECT_TRUE(plegar_letras_y_cifras_corto(std::string(64, 'A'), b).has_value());
  EXPECT_FALSE(plegar_letras_y_cifras_corto(std::string(70, 'A'), b).has_value());
  EXPECT_FALSE(plegar_letras_y_cifras_corto(std::string(65, 'A'), b).has_value());
  EXPECT_EQ(plegar_letras_y_cifras_corto(std::string(63, 'A') + "-\xC3\x89", b), std::string(63, 'a') + "e");
  EXPECT_FALSE(plegar_letras_y_cifras_corto(std::string(64, 'A') + "\xC3\x89", b).has_value());
}

TEST(TokenEnListaVelada, ClaveCortaOLargaYClaveDada) {
  const ListaVelada& l = datos::frases_de_rechazo_ante_anio;
  const std::string texto = "COPY-RIGHT 2021";
  const std::vector<TramoDePalabra> f = tokens_de_palabras_y_cifras(texto);
  EXPECT_TRUE(token_en_lista_velada(std::nullopt, texto, f, 0, l));
  EXPECT_FALSE(token_en_lista_velada(std::string_view("nada"), texto, f, 0, l)) << "the given key decides";
  EXPECT_TRUE(token_en_lista_velada(std::string_view("ley"), texto, f, 1, l));
  // A 70-byte word has no short key; the owned key is looked up and misses.
  EXPECT_FALSE(clave_plegada_en_lista_velada(std::string(70, 'c'), l));
}

TEST(FrasePlegadaEnTabla, PalabrasAnteUnAnioQueNoSonNombre) {
  for (const char* si : {"Copyright", "Real  Decreto", "EN EL A\xC3\x91O", "Todos los derechos\nreservados", "Temporada"})
    EXPECT_TRUE(frase_plegada_en_tabla(si)) << si;
  for (const char* no : {"Garc\xC3\xAD" "a", "Real", "", "Decreto Real"}) EXPECT_FALSE(frase_plegada_en_tabla(no)) << no;
}

TEST(PalabrasConGuionUnidas, UnSoloGuionUneDosPalabras) {
  struct Caso {
    const char* texto;
    std::vector<std::string> palabras;
  };
  const Caso casos[] = {
      {"Jean-Luc  Martin", {"Jean-Luc", "Martin"}},
      {"Jean--Luc", {"Jean", "Luc"}},
      {"Jean\xE2\x80\x90Luc", {"Jean\xE2\x80\x90Luc"}},
      {"Jean\xE2\x80\x93Luc", {"Jean", "Luc"}},  // an en dash keeps them apart
      {"Ana-Mar\xC3\xAD" "a-Luisa Gil", {"Ana-Mar\xC3\xAD" "a-Luisa", "Gil"}},
      {"R2-D2", {"R", "D"}},
  };
  // The list handed in is emptied first and filled with the same words, item after item.
  std::vector<TramoDePalabra> reusada = {{0, 1}, {0, 1}, {0, 1}};
  for (const Caso& c : casos) {
    const std::string t = std::string("x ") + c.texto + " y";
    std::vector<TramoDePalabra> r = palabras_con_guion_unidas(t, 2, t.size() - 2);
    EXPECT_EQ(textos_de(t, r), c.palabras) << c.texto;
    palabras_con_guion_unidas(t, 2, t.size() - 2, reusada);
    EXPECT_EQ(textos_de(t, reusada), c.palabras) << c.texto;
  }
  palabras_con_guion_unidas("x, y", 1, 3, reusada);
  EXPECT_TRUE(reusada.empty());
}

}  // namespace
}  // namespace motor

namespace motor {
namespace {

TEST(EsPalabraDelLexico, ListasYTerminacionesDeCompuestos) {
  struct Caso {
    const char* palabra;
    bool esperado;
  };
  const Caso casos[] = {
      {"Contrato", true},           {"FACTURA", true},            {"About", true},
      {"Garc\xC3\xAD" "a", false},  {"Xqzwvkrung", false},        // 10 bytes: no ending is asked
      {"Vertragsverwaltung", true}, {"Xqzwvkrtplung", true},      // 11 bytes or more: the ending
      {"Kqzung", false},            {"", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(es_palabra_del_lexico(c.palabra), c.esperado) << c.palabra;
}

}  // namespace
}  // namespace motor
