#include "motor/reglas/reconocedores/nombres_en_listas.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/datos/codigos_de_categoria.h"

namespace motor {
namespace {

// The candidate of one item over the whole text, as "text/words/capitals/introduced", or "-".
std::string candidato(std::string_view texto) {
  const RangoDeBytes el{0, texto.size()};
  RecorridoDeElementos r{std::span<const RangoDeBytes>(&el, 1), 0, texto};
  const std::optional<CandidatoDeLista> c = siguiente_candidato_de_lista(r);
  if (!c) return "-";
  return std::string(texto.substr(c->inicio, c->fin - c->inicio)) + "/" + std::to_string(c->palabras) + "/" +
         (c->en_mayusculas ? "M" : "m") + "/" + (c->tras_introductor ? "I" : "i");
}

TEST(CandidatosDeLista, LasUltimasPalabrasDeNombreDeCadaElemento) {
  struct Caso {
    const char* elemento;
    const char* esperado;
  };
  const Caso casos[] = {
      {"Juan Zubiri", "Juan Zubiri/2/m/i"},
      {"Juan Zubiri 12", "-"},
      {"Juan Zubiri-", "-"},
      {"PEDRO ZUBIRI", "PEDRO ZUBIRI/2/M/i"},
      {"con Pedro ZUBIRI", "ZUBIRI/1/M/i"},  // a mixed-case word stops the scan of a capitals item
      {"Dr. Pedro ZUBIRI", "ZUBIRI/1/M/I"},
      {"con PEDRO ZUBIRI", "PEDRO ZUBIRI/2/M/i"},
      {"la abogada Ana de la Zubiri", "-"},  // de and la are words of the lexicon
      {"la Sra Zubiri Olabarria", "Zubiri Olabarria/2/m/I"},
      {"Ana Juan Pedro Zubiri Olabarria Etxeberria", "-"},  // six capitalised words
      {"Juan  Zubiri", "-"},                             // two spaces
      {"Juan Zubiri SL", "-"},                            // a firm
      {"Juan J Zubiri", "-"},                             // a lone capital
      {"Thank you Juan Zubiri", "-"},                     // a capitalised word before the name
      {"Juan Zubiri 6123-4567", "-"},                     // digits after the last word
      {"Juan Zubiri 12 .", "-"},
      {"y Juan Zubiri", "Juan Zubiri/2/m/i"},
      {"Jean-Luc Zubiri", "Jean-Luc Zubiri/2/m/i"},
      // The item's end alone may already turn it away; an end beyond ASCII is read in full.
      {"Ana Ruiz y", "-"},
      {"Ana Ruiz's", "-"},
      {"Ana Ruiz-gil", "-"},
      {"Ana Ruiz-Gil", "Ana Ruiz-Gil/2/m/i"},
      {"Ana Ruiz ...", "Ana Ruiz/2/m/i"},
      {"Ana O'Brien", "-"},
      {"Ana Ruiz Ib\xC3\xA1\xC3\xB1" "ez", "Ana Ruiz Ib\xC3\xA1\xC3\xB1" "ez/3/m/i"},
      {"Ana Ruiz \xC3\xA9l", "-"},
      {"Ana Ruiz \xC3\x89lodie", "Ana Ruiz \xC3\x89lodie/3/m/i"},
      {"Ana Ruiz\xC2\xBB", "Ana Ruiz/2/m/i"},
      {"...", "-"},
      // More words than the item keeps folded: the lower-case ones still count.
      {"a b c d e f g h i j k l m n o p q Juan Zubiri", "-"},
  };
  for (const Caso& c : casos) EXPECT_EQ(candidato(c.elemento), c.esperado) << c.elemento;
}

TEST(CandidatosDeLista, LaPalabraAnteriorAlElementoCuenta) {
  const std::string_view texto = "el 12/03 Juan Zubiri";
  const RangoDeBytes el{9, texto.size()};
  RecorridoDeElementos r{std::span<const RangoDeBytes>(&el, 1), 0, texto};
  EXPECT_FALSE(siguiente_candidato_de_lista(r).has_value());  // a word with a digit before it
  const std::string_view otro = "vino Juan Zubiri";
  const RangoDeBytes el2{5, otro.size()};
  RecorridoDeElementos r2{std::span<const RangoDeBytes>(&el2, 1), 0, otro};
  EXPECT_TRUE(siguiente_candidato_de_lista(r2).has_value());
}

// Items of the same bytes in several places, read through one record of read items: each
// still answers by the bytes around it (the word before it, a hyphen right after it), as an
// item read afresh does.
TEST(CandidatosDeLista, UnElementoYaLeidoSigueMirandoLoQueLoRodea) {
  const std::string_view texto =
      "vino Juan Zubiri\nel 12/03 Juan Zubiri\nJuan Zubiri-Olabarria\nla Sra Zubiri\nvino la Sra Zubiri\nvino Juan Zubiri";
  struct Caso {
    size_t desde;
    std::string_view elemento;
    const char* esperado;
  };
  const Caso casos[] = {
      {0, "Juan Zubiri", "Juan Zubiri"},
      {17, "Juan Zubiri", "-"},  // a word with a digit before it
      {34, "Juan Zubiri", "-"},  // a hyphen right after it
      {50, "la Sra Zubiri", "Zubiri"},
      {64, "la Sra Zubiri", "Zubiri"},
      {64, "Juan Zubiri", "Juan Zubiri"},
  };
  ElementosLeidos leidos(0, HashConClave<std::string_view>{ClavesDeHash{}});
  const auto leer = [&](RangoDeBytes el, ElementosLeidos* memoria) -> std::string {
    RecorridoDeElementos r{std::span<const RangoDeBytes>(&el, 1), 0, texto, {}, memoria};
    const std::optional<CandidatoDeLista> c = siguiente_candidato_de_lista(r);
    return c ? std::string(texto.substr(c->inicio, c->fin - c->inicio)) : "-";
  };
  for (const Caso& c : casos) {
    const size_t en = texto.find(c.elemento, c.desde);
    ASSERT_NE(en, std::string_view::npos) << c.elemento;
    const RangoDeBytes el{en, en + c.elemento.size()};
    EXPECT_EQ(leer(el, &leidos), c.esperado) << c.desde;
    EXPECT_EQ(leer(el, nullptr), c.esperado) << c.desde;
  }
  EXPECT_EQ(leidos.size(), 2u);  // the two items' bytes, each read once
}

// A line that repeats another's bytes takes the readings its walk recorded: only the bytes
// around each item are read again (the word before it, a hyphen right after it).
TEST(CandidatosDeLista, LasLecturasGuardadasDeUnaLineaValenParaSuRepeticion) {
  const std::string_view texto = "vino Juan Zubiri, Ana Ruiz\n12 Juan Zubiri, Ana Ruiz-\nvino Juan Zubiri, Ana Ruiz";
  const auto elementos_en = [&](size_t desde) {
    const size_t p = texto.find("Juan Zubiri", desde);
    return std::vector<RangoDeBytes>{{p, p + 11}, {p + 13, p + 21}};
  };
  const auto vistos = [&](const std::vector<CandidatoDeLista>& cs) {
    std::string s;
    for (const CandidatoDeLista& c : cs) s += std::string(texto.substr(c.inicio, c.fin - c.inicio)) + "|";
    return s;
  };
  ElementosLeidos leidos(0, HashConClave<std::string_view>{ClavesDeHash{}});
  std::vector<ElementoLeido*> lecturas;
  const std::vector<RangoDeBytes> primeros = elementos_en(0);
  RecorridoDeElementos r{primeros, 0, texto, {}, &leidos, &lecturas};
  while (siguiente_candidato_de_lista(r)) {}
  ASSERT_EQ(lecturas.size(), 2u);
  const struct {
    size_t desde;
    const char* esperado;
  } casos[] = {{0, "Juan Zubiri|Ana Ruiz|"}, {20, ""}, {48, "Juan Zubiri|Ana Ruiz|"}};
  for (const auto& c : casos) {
    const std::vector<RangoDeBytes> elementos = elementos_en(c.desde);
    std::vector<CandidatoDeLista> afresco, guardados;
    RecorridoDeElementos nuevo{elementos, 0, texto};
    while (std::optional<CandidatoDeLista> k = siguiente_candidato_de_lista(nuevo)) afresco.push_back(*k);
    candidatos_ya_leidos(texto, elementos, lecturas, guardados);
    EXPECT_EQ(vistos(afresco), c.esperado) << c.desde;
    EXPECT_EQ(vistos(guardados), c.esperado) << c.desde;
  }
}

// The spans the list recogniser adds for items cut at ", " over `texto`, with the person
// ranges given by their texts. The list is read afresh, and twice more with its items' readings
// kept, the last time answered from what the first kept: all three must agree.
std::string anadidos(std::string_view texto, std::vector<std::string_view> personas) {
  std::vector<RangoDeBytes> elementos;
  for (size_t desde = 0; desde <= texto.size();) {
    const size_t coma = std::min(texto.find(", ", desde), texto.size());
    elementos.push_back({desde, coma});
    desde = coma + 2;
  }
  std::vector<RangoDeBytes> rangos;
  for (std::string_view p : personas) {
    const size_t i = texto.find(p);
    rangos.push_back({i, i + p.size()});
  }
  ElementosLeidos leidos(0, HashConClave<std::string_view>{ClavesDeHash{}});
  PalabrasDelTexto palabras(texto);
  const auto leer = [&](ElementosLeidos* memoria) {
    std::vector<CandidatoDeLista> candidatos;
    RecorridoDeElementos r{elementos, 0, texto, {}, memoria};
    while (std::optional<CandidatoDeLista> c = siguiente_candidato_de_lista(r)) candidatos.push_back(*c);
    std::vector<Tramo> salida;
    detectar_nombres_en_listas(texto, candidatos, rangos, [](uint64_t, uint64_t) { return false; }, palabras, salida);
    std::string s;
    for (const Tramo& t : salida) {
      EXPECT_EQ(t.categoria, categoria::kPersona);
      if (!s.empty()) s += "|";
      s += std::string(texto.substr(t.inicio, t.fin - t.inicio));
    }
    return s;
  };
  const std::string afresco = leer(nullptr);
  EXPECT_EQ(leer(&leidos), afresco) << texto;
  EXPECT_EQ(leer(&leidos), afresco) << texto;
  return afresco;
}

TEST(NombresEnListas, SeAnadenLosQueSeParecenALasPersonasConocidas) {
  // Nobody known in the list: nothing, however name-like.
  EXPECT_EQ(anadidos("Juan Zubiri, Pedro Olabarria", {}), "");
  // A known person of two words: a multi-word item opening with a given name joins.
  EXPECT_EQ(anadidos("Luis Zubiri, Pedro Olabarria, Marta Etxeberria", {"Luis Zubiri", "Marta Etxeberria"}),
            "Pedro Olabarria");
  EXPECT_EQ(anadidos("Luis Zubiri, Pedro Olabarria, Marta Etxeberria", {"Luis Zubiri"}), "");  // one, no title
  // The same item in capitals does not, beside mixed-case known persons.
  EXPECT_EQ(anadidos("Luis Zubiri, PEDRO OLABARRIA, Marta Etxeberria", {"Luis Zubiri", "Marta Etxeberria"}), "");
  // One known person alone, after a title: one-word items join after a heading word only.
  EXPECT_EQ(anadidos("para la Sra Zubiri, Olabarria, Etxeberria", {"Zubiri"}), "");
  EXPECT_EQ(anadidos("con la Sra Zubiri, Olabarria, Etxeberria", {"Zubiri"}), "Olabarria|Etxeberria");
  // A one-word item that also stands in small letters elsewhere is a word, not a name.
  EXPECT_EQ(anadidos("con la Sra Zubiri, Olabarria, Roble, el roble", {"Zubiri"}), "Olabarria");
}

TEST(NombresEnListas, UnaPalabraQueEstaEnMinusculasComoPalabraEnteraNoEsNombre) {
  struct Caso {
    const char* texto;
    const char* esperado;
  };
  // Only the lower-cased form between characters that are no letter or digit counts, wherever in
  // the text, before the list or after it, and whatever word it stands in.
  const Caso casos[] = {
      {"roble: con la Sra Zubiri, Olabarria, Roble", "Olabarria"},
      {"con la Sra Zubiri, Olabarria, Roble, el robles", "Olabarria|Roble"},
      {"con la Sra Zubiri, Olabarria, Roble, el aroble", "Olabarria|Roble"},
      {"con la Sra Zubiri, Olabarria, Roble, el roble2", "Olabarria|Roble"},
      {"con la Sra Zubiri, Olabarria, Roble, el x-roble-y", "Olabarria"},
      {"con la Sra Zubiri, Olabarria, Roble, el roble\xC3\xB1", "Olabarria|Roble"},
      {"con la Sra Zubiri, Olabarria, Roble, el \xC3\xB1roble", "Olabarria|Roble"},
      {"con la Sra Zubiri, Olabarria, Roble, el \xE2\x80\x9Croble\xE2\x80\x9D", "Olabarria"},
      {"con la Sra Zubiri, Olabarria, Roble, el ROBLE", "Olabarria|Roble"},
      {"con la Sra Zubiri, Olabarria, Roble, Olabarria, roble olabarria", ""},
      {"con la Sra Zubiri, \xC3\x81lava, Roble, \xC3\xA1lava", "Roble"},
      {"con la Sra Zubiri, Jean-Roble, Roble, el jean-roble", ""},  // roble stands in jean-roble too
      {"con la Sra Zubiri, Jean-Roble, Roble, el jean roble", "Jean-Roble"},
  };
  for (const Caso& c : casos) EXPECT_EQ(anadidos(c.texto, {"Zubiri"}), c.esperado) << c.texto;
}

TEST(NombresEnListas, LasPersonasSeBuscanEnCualquierOrden) {
  // The known persons given out of order, one of them inside another's range.
  EXPECT_EQ(anadidos("Luis Zubiri, Pedro Olabarria, Marta Etxeberria", {"Marta Etxeberria", "Luis Zubiri", "Zubiri"}),
            "Pedro Olabarria");
  EXPECT_EQ(anadidos("PEDRO GARCIA LUIS ZUBIRI, ANA OLABARRIA", {"ANA OLABARRIA", "ZUBIRI", "LUIS ZUBIRI"}), "PEDRO GARCIA");
}

TEST(NombresEnListas, UnElementoEnMayusculasConUnaPersonaDaLaParteAnterior) {
  EXPECT_EQ(anadidos("PEDRO GARCIA LUIS ZUBIRI, ANA OLABARRIA", {"LUIS ZUBIRI", "ANA OLABARRIA"}), "PEDRO GARCIA");
}

}  // namespace
}  // namespace motor
