#include "motor/reglas/idiomas/pruebas_del_pase_aleman.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

TEST(PruebasDelPaseAleman, Claves) {
  EXPECT_EQ(clave_alemana("  Stra\u00dfe \u1e9eOSS "), "strasse ssoss");
  EXPECT_EQ(clave_alemana("M\u00fcller-Bau"), "muller bau");
  EXPECT_TRUE(clave_en_lista_velada("Gesch\u00e4ftsf\u00fchrer"));
  EXPECT_TRUE(clave_en_lista_velada("UNTERSCHRIFT"));
  EXPECT_FALSE(clave_en_lista_velada("Weber"));
}

TEST(PruebasDelPaseAleman, Huecos) {
  const auto corte = [](std::string_view t) { return es_hueco_de_corte_de_linea(t, palabras_del_texto(t), 1); };
  EXPECT_TRUE(corte("Metall-\nbau"));
  EXPECT_TRUE(corte("Metall-\r\n  bau"));
  EXPECT_TRUE(corte("Metall\nbau"));
  EXPECT_TRUE(corte("Metall \u00a0bau"));
  EXPECT_FALSE(corte("Metall\n\nbau"));
  EXPECT_FALSE(corte("Metall -bau"));
  EXPECT_FALSE(corte("Metall,\nbau"));
  const std::string_view junta = "Metall-bau";
  const std::vector<TramoDePalabra> partida = {{0, 6}, {7, 10}};
  EXPECT_FALSE(es_hueco_de_corte_de_linea(junta, partida, 1));  // a lone hyphen
  EXPECT_FALSE(es_hueco_de_corte_de_linea(junta, partida, 0));

  const auto pocos = [](std::string_view t) { return hueco_de_pocos_blancos(t, palabras_del_texto(t), 1); };
  EXPECT_TRUE(pocos("a \n b"));
  EXPECT_TRUE(pocos("a\u2003b"));
  EXPECT_FALSE(pocos("a     b"));
  EXPECT_FALSE(pocos("a , b"));

  const auto calle = [](std::string_view t) {
    const auto f = palabras_del_texto(t);
    return hay_abreviatura_de_calle_antes(t, f, f.size() - 1);
  };
  EXPECT_TRUE(calle("Hauptstr. 12"));
  EXPECT_TRUE(calle("Gro\u00dfe Gro\u00dfstr. 3"));  // ß spelled ss: grossstr
  EXPECT_TRUE(calle("Hauptstr.\n12"));
  EXPECT_FALSE(calle("Hauptstr.  \n 12"));  // five bytes
  EXPECT_FALSE(calle("Hauptstr 12"));
  EXPECT_FALSE(calle("Haupt. 12"));
  EXPECT_FALSE(calle("St. 12"));
}

TEST(PruebasDelPaseAleman, Palabras) {
  for (const char* si : {"12", "12a", "1234B", "7;", "3\u00e4", "12.,"}) EXPECT_TRUE(es_numero_de_portal(si)) << si;
  for (const char* no : {"12345", "12ab", "a", "", ";", "12-a"}) EXPECT_FALSE(es_numero_de_portal(no)) << no;

  for (const char* si : {"Gesellschaft", "Sicherheit", "M\u00f6glichkeit", "Finanzierung", "Tourismus", "ORGANISATION"})
    EXPECT_TRUE(termina_en_terminacion_fija(si)) << si;
  // A word no longer than its ending is not caught.
  for (const char* no : {"Schaft", "Heit", "Tion", "Schmidt", "Weber", ""})
    EXPECT_FALSE(termina_en_terminacion_fija(no)) << no;
  EXPECT_TRUE(termina_en_terminacion_fija("Donaudampfschifffahrtsgesellschaft"));

  EXPECT_TRUE(admite_palabra_de_nombre_aleman(nullptr, "Schneider"));
  EXPECT_FALSE(admite_palabra_de_nombre_aleman(nullptr, "Damen"));
  EXPECT_FALSE(admite_palabra_de_nombre_aleman(nullptr, "Verwaltungsgesellschaft"));

  CursorDeCaracteres a{"ab\u00e9Cd"};
  EXPECT_TRUE(siguiente_no_minuscula(a));
  EXPECT_EQ(a.posicion, 5u);
  CursorDeCaracteres b{"abc"};
  EXPECT_FALSE(siguiente_no_minuscula(b));
  CursorDeCaracteres c{"Jean-Lu\u0301c"};
  EXPECT_FALSE(tiene_caracter_ajeno_a_palabra(c));
  CursorDeCaracteres d{"Jean2Luc"};
  EXPECT_TRUE(tiene_caracter_ajeno_a_palabra(d));
  EXPECT_EQ(d.posicion, 5u);
}

TEST(PruebasDelPaseAleman, PasosDeEntradas) {
  SondaDeEntradas s{"hauptweg"};
  EXPECT_TRUE(termina_en_entrada(s, "weg"));
  EXPECT_TRUE(s.hallada);
  SondaDeEntradas sola{"weg"};
  EXPECT_FALSE(termina_en_entrada(sola, "weg"));  // alone it names no street
  SondaDeEntradas entera{"kurfurstendamm"};
  EXPECT_TRUE(termina_en_entrada(entera, "kurfurstendamm"));
  EXPECT_FALSE(termina_en_entrada(entera, "kurfurst"));
  EXPECT_FALSE(entera.hallada);
  EXPECT_TRUE(contiene_entrada_como_palabras("bad homburg vor der hoehe", "homburg"));
  EXPECT_TRUE(contiene_entrada_como_palabras("homburger homburg", "homburg"));  // the second place
  EXPECT_FALSE(contiene_entrada_como_palabras("bad homburger", "homburg"));
}

// The first token the walk reaches from token b, as its text.
std::string inicio(std::string_view texto, size_t b) {
  const auto f = palabras_del_texto(texto);
  return std::string(texto_de_la_palabra(texto, f[inicio_de_empresa_alemana(texto, f, b)]));
}

TEST(PruebasDelPaseAleman, InicioDeEmpresa) {
  EXPECT_EQ(inicio("Vertrag mit M\u00fcller Metallbau GmbH", 3), "M\u00fcller");
  // A postcode before the town ends the walk: the town stays out of the name.
  EXPECT_EQ(inicio("in 80331 M\u00fcnchen M\u00fcller Bau GmbH", 4), "M\u00fcller");
  EXPECT_EQ(inicio("Firma M\u00fcller Bau GmbH", 2), "M\u00fcller");
  EXPECT_EQ(inicio("Und M\u00fcller Bau GmbH", 2), "M\u00fcller");
  EXPECT_EQ(inicio("Rechnung M\u00fcller Bau GmbH", 2), "M\u00fcller");
  EXPECT_EQ(inicio("OHG M\u00fcller GmbH", 1), "M\u00fcller");  // a legal-form remnant
  EXPECT_EQ(inicio("tkd Bau GmbH", 1), "tkd");  // a small abbreviation opens the name
  // A word broken at the end of a line, and a line before it written in capitals.
  EXPECT_EQ(inicio("M\u00fcller Metall-\nbau GmbH", 2), "M\u00fcller");
  EXPECT_EQ(inicio("MEYER\nM\u00fcller Bau GmbH", 2), "MEYER");
  EXPECT_EQ(inicio("Hans Meyer\nM\u00fcller Bau GmbH", 3), "M\u00fcller");
  // Three words back at most.
  EXPECT_EQ(inicio("Alpha Beta Gamma Delta Epsilon GmbH", 4), "Beta");
}

// One memory kept across many walks, as the pass keeps it, answers as a fresh one does:
// a word's answer does not depend on where it was first read (a word before a postcode
// stops the walk there only), and more words than the memory holds push the oldest out.
TEST(PruebasDelPaseAleman, InicioDeEmpresaConMemoria) {
  struct Caso {
    std::string_view texto;
    size_t cabeza;
    std::string_view inicio;
  };
  const Caso casos[] = {
      {"in 80331 M\u00fcnchen M\u00fcller Bau GmbH", 4, "M\u00fcller"},
      {"M\u00fcnchen M\u00fcller Bau GmbH", 2, "M\u00fcnchen"},
      {"Rechnung M\u00fcller Bau GmbH", 2, "M\u00fcller"},
      {"Rechnung Alpha Beta GmbH", 2, "Alpha"},
      {"tkd Bau GmbH", 1, "tkd"},
      {"Gamma tkd Bau GmbH", 2, "tkd"},
      {"Delta Epsilon Zeta Eta GmbH", 3, "Delta"},
      {"Theta Iota Kappa Lambda GmbH", 3, "Theta"},
      {"OHG M\u00fcller GmbH", 1, "M\u00fcller"},
      {"M\u00fcnchen M\u00fcller Bau GmbH", 2, "M\u00fcnchen"},
  };
  MemoriaDeUnionDeEmpresa memoria;
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    for (const Caso& c : casos) {
      const auto f = palabras_del_texto(c.texto);
      EXPECT_EQ(texto_de_la_palabra(c.texto, f[inicio_de_empresa_alemana(c.texto, f, c.cabeza, memoria)]), c.inicio)
          << c.texto;
      EXPECT_EQ(inicio(c.texto, c.cabeza), c.inicio) << c.texto;
    }
  }
}

// A stand-in for the pass's name finder: the whole text when it is "Klaus Weber".
std::optional<RangoDeBytes> nombre_fijo(const void*, std::string_view t) {
  if (t == "Klaus Weber") return RangoDeBytes{0, t.size()};
  if (t.starts_with("Klaus Weber")) return RangoDeBytes{0, 11};
  return std::nullopt;
}

std::string en_la_siguiente(std::string_view texto) {
  const size_t tras = texto.find(':') + 1;
  const auto r = nombre_en_la_linea_siguiente(texto, tras, NombreAlPrincipio{nullptr, nombre_fijo});
  return r ? std::string(texto.substr(r->inicio, r->fin - r->inicio)) : std::string("-");
}

TEST(PruebasDelPaseAleman, NombreEnLaLineaSiguiente) {
  EXPECT_EQ(en_la_siguiente("Ansprechpartner:\nKlaus Weber\nTel. 123"), "Klaus Weber");
  EXPECT_EQ(en_la_siguiente("Ansprechpartner:  \r\n  Klaus Weber,\r\n"), "Klaus Weber");
  EXPECT_EQ(en_la_siguiente("Ansprechpartner: Klaus Weber."), "Klaus Weber");
  EXPECT_EQ(en_la_siguiente("Ansprechpartner: Klaus Weber GmbH"), "-");  // no name of the whole line
  EXPECT_EQ(en_la_siguiente("Ansprechpartner: Herr Klaus Weber"), "-");
  EXPECT_EQ(en_la_siguiente("Kontakt:\nWeber"), "Weber");
  EXPECT_EQ(en_la_siguiente("Kontakt:\nGesch\u00e4ftsf\u00fchrer"), "-");
  EXPECT_EQ(en_la_siguiente("Kontakt:\nVerwaltung"), "-");
  EXPECT_EQ(en_la_siguiente("Kontakt:\nweber"), "-");
  EXPECT_EQ(en_la_siguiente("Kontakt:\n\nWeber"), "-");
  EXPECT_EQ(en_la_siguiente("Kontakt:"), "-");
}

}  // namespace
}  // namespace motor
