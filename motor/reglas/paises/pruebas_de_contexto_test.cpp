#include "motor/reglas/paises/pruebas_de_contexto.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "motor/texto/velo_de_prueba.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/paises/respuestas_por_ventana.h"

namespace motor {
namespace {

TablaDeFrasesConstruida tabla(std::vector<std::string_view> frases, uint64_t semilla = 7) {
  auto t = construir_tabla_de_frases(frases, semilla);
  return std::move(std::get<TablaDeFrasesConstruida>(t));
}

TEST(RotuloAntesConRelleno, LabelFillersAndOneLowerCaseWord) {
  const auto catalogo = nuevo_catalogo_de_reglas();
  struct Caso {
    const char* texto;
    bool esperado;
  } casos[] = {
      {"Passport: X1234567", true},
      {"Passport no. X1234567", true},
      {"Reisepass mit der Nummer X1234567", true},
      {"N\xC3\xBAmero de pasaporte: X1234567", true},
      {"passport zqxwv X1234567", true},               // one lower-case word of 5 letters
      {"passport zqxwv zqxwv X1234567", false},        // but only one
      {"passport Zqxwv X1234567", false},              // capitalised
      {"passport zq X1234567", false},                 // two letters
      {"passport zqxwvzqxwvzqxwvz X1234567", false},   // sixteen letters
      {"Invoice X1234567", false},
      {"X1234567", false},
  };
  static const Perfil perfil = perfil_por_defecto();
  for (const Caso& c : casos) {
    const std::string texto = c.texto;
    EXPECT_EQ(rotulo_antes_con_relleno(texto, texto.find("X1234567"), *catalogo), c.esperado) << c.texto;
    // Through a run, twice: the second time from what the run kept of the first.
    const PasadaDeLasReglas pasada(texto, 0, perfil, *catalogo, false, {}, false, apagadas_de_serie());
    for (int vez = 0; vez < 2; ++vez)
      EXPECT_EQ(rotulo_antes_con_relleno(pasada, texto.find("X1234567"), *catalogo), c.esperado) << c.texto;
    // With the walk right before the place made by the caller and its answer handed over: the
    // walks behind fillers and behind the lower-case word are still made.
    RespuestasPorVentana respuestas(pasada);
    const size_t posicion = texto.find("X1234567");
    const bool justo_antes = hay_frase_antes(texto, posicion, catalogo->rotulos_de_numero_generico);
    EXPECT_EQ(rotulo_antes_con_relleno(pasada, posicion, *catalogo, respuestas, 0, justo_antes), c.esperado)
        << c.texto;
  }
}

// The walk over the fillers is kept by the window before the place only when it read nothing
// before the window: at every word of texts that repeat a code after fillers, plain or
// accented, read twice over, the kept search answers as the search made afresh. The trap
// pair has the same 64 bytes before its codes, and only a walk that reads past them (over
// "nummer" or "zqxwvq") tells the label before the first from the word before the second.
TEST(RotuloAntesConRelleno, TheFillersWalkKeptByItsWindowAnswersAsMadeAfresh) {
  const auto catalogo = nuevo_catalogo_de_reglas();
  static const Perfil perfil = perfil_por_defecto();
  const auto repetido = [](std::string_view trozo, size_t veces) {
    std::string t;
    for (size_t k = 0; k < veces; ++k) t += trozo;
    return t;
  };
  const std::string espacios(62, ' ');
  const std::string primero = "Passport nummer" + espacios + "no X1234567\n";
  const std::string segundo = "Passport zqxwvq" + espacios + "no X1234567\n";
  const std::vector<std::string> textos = {
      "no X1234567 " + repetido("Passport no. X1234567 ", 8),
      repetido("Invoice no. X1234567 ", 8),
      repetido("Reisepass mit der Nummer X1234567 N\xC3\xBAmero de pasaporte: X1234567 ", 4),
      repetido(primero + segundo, 3),
      repetido("no " + espacios + "no X1234567 ", 4),
      // A window that starts at the text's start, where the walk stops, holds the same bytes
      // as one further on whose walk goes on past it to a filler.
      std::string(61, ' ') + "X1234567 Passport n\xC2\xBA" + std::string(61, ' ') + "X1234567",
  };
  for (const std::string& texto : textos) {
    const PasadaDeLasReglas pasada(texto, 0, perfil, *catalogo, false, {}, false, apagadas_de_serie());
    RespuestasPorVentana respuestas(pasada);
    for (int vuelta = 0; vuelta < 2; ++vuelta)
      for (size_t p = 0; p <= texto.size(); ++p) {
        if (p > 0 && p < texto.size() && (texto[p - 1] != ' ' || texto[p] == ' ')) continue;
        EXPECT_EQ(rotulo_antes_con_relleno(pasada, p, *catalogo, respuestas, 0),
                  rotulo_antes_con_relleno(texto, p, *catalogo))
            << "position " << p << " of " << texto;
      }
  }
  const std::string trampa = primero + segundo;
  const PasadaDeLasReglas pasada(trampa, 0, perfil, *catalogo, false, {}, false, apagadas_de_serie());
  RespuestasPorVentana respuestas(pasada);
  EXPECT_TRUE(rotulo_antes_con_relleno(pasada, trampa.find("X1234567"), *catalogo, respuestas, 0));
  EXPECT_FALSE(rotulo_antes_con_relleno(pasada, trampa.rfind("X1234567"), *catalogo, respuestas, 0));
}

bool nunca_pegada(std::string_view, size_t) noexcept { return false; }
bool siempre_pegada(std::string_view, size_t) noexcept { return true; }

// The 40 characters before a place, folded to words: accents off, capitals lowered, marks
// neither kept nor counted, cut after a line feed, and the first word left out when it is
// glued to what stands before the window.
TEST(PalabrasDeLaVentana, FortyCharactersFoldedCutAtALineFeed) {
  struct Caso {
    std::string texto;
    bool pegada;
    std::string esperado;
  } casos[] = {
      {"N\u00FAmero de CUENTA: ", false, "numero de cuenta"},
      {"Dirección\nTeléfono m\u00F3vil - ", true, "telefono movil"},  // cut: the glue is not asked
      {"a\u0301b\u0301c (x) ", false, "abc x"},
      {std::string(30, 'x') + " Cuenta n\u00BA 12 ", false, std::string(26, 'x') + " cuenta n 12"},
      {std::string(30, 'x') + " Cuenta n\u00BA 12 ", true, "cuenta n 12"},
      {"Straße Øre", false, "stra e re"},  // letters outside the fold are separators
      {"", true, ""},
      {"\n", true, ""},
      // ASCII windows, which are read in one pass of their own.
      {"  ID-No.: ", false, "id no"},
      {"Reference\nAccount No. ", true, "account no"},
      {std::string(35, 'x') + " Acct 12", false, std::string(32, 'x') + " acct 12"},
      {std::string(35, 'x') + " Acct 12", true, "acct 12"},
      {std::string("\n").append(40, 'y'), true, ""},  // forty bytes fill the window before the line feed
      {std::string("\n").append(39, 'y'), true, std::string(39, 'y')},
  };
  for (const Caso& c : casos) {
    char buffer[kVentanaDeCuarenta];
    EXPECT_EQ(palabras_de_la_ventana(c.texto, c.texto.size(), c.pegada ? siempre_pegada : nunca_pegada, buffer),
              c.esperado)
        << c.texto;
  }
}

TEST(RotuloAntesConRelleno, OnlyNumberFillersCountAsEvidence) {
  const auto rellenos = prueba::velar_palabras({"nr", "n\xC2\xBA"});
  const auto menores = prueba::velar_palabras({"de", "la"});
  const std::string texto = "Ausweis de la Nr. 123";
  const RellenosSaltados r = saltar_palabras_de_relleno(texto, texto.find("123"), rellenos->lista, menores->lista);
  EXPECT_TRUE(r.pasado);
  EXPECT_EQ(r.posicion, texto.find("de"));  // three words at most
  const std::string sin = "Ausweis de la 123";
  const RellenosSaltados s = saltar_palabras_de_relleno(sin, sin.find("123"), rellenos->lista, menores->lista);
  EXPECT_FALSE(s.pasado);
  EXPECT_EQ(s.posicion, sin.find("de"));
  const std::string nada = "Ausweis 123";
  EXPECT_EQ(saltar_palabras_de_relleno(nada, 8, rellenos->lista, menores->lista).posicion, 8u);
}

TEST(SiglaEnTabla, OneOrTwoCapitalsOfTheCourtLists) {
  const auto catalogo = nuevo_catalogo_de_reglas();
  EXPECT_TRUE(sigla_en_tabla("JR", *catalogo));
  EXPECT_TRUE(sigla_en_tabla("P", *catalogo));
  EXPECT_FALSE(sigla_en_tabla("jr", *catalogo));
  EXPECT_FALSE(sigla_en_tabla("JRX", *catalogo));
  EXPECT_FALSE(sigla_en_tabla("XY", *catalogo));
  EXPECT_FALSE(sigla_en_tabla("", *catalogo));
}

TEST(PalabrasAntes, WordEndingHereAndLastWordOfTheLine) {
  const std::string texto = "Tel\xC3\x89" "fono 123";
  const auto p = palabra_plegada_hasta(texto, texto.find(' '));
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->inicio, 0u);
  EXPECT_EQ(p->plegada, "telefono");
  EXPECT_FALSE(palabra_plegada_hasta(texto, texto.find('1')).has_value());

  const std::string seite = "foo\nSeite\xC2\xA0 123", nr = "Nr.: 123", sola = "Seite\n  123";
  EXPECT_EQ(palabra_anterior_plegada(seite, seite.find("123")), "seite");
  EXPECT_EQ(palabra_anterior_plegada(nr, nr.find("123")), "nr");
  EXPECT_EQ(palabra_anterior_plegada(sola, sola.find("123")), "");
  const std::string marca = "Pa\x67\x69na" "e\xCC\x81 7";  // a combining acute accent
  EXPECT_EQ(palabra_anterior_plegada(marca, marca.size() - 1), "paginae");

  const std::string_view simples[] = {"seite"};
  const auto veladas = prueba::velar_palabras({"page"});
  const ListaDeLaCadena cadena[] = {{simples, nullptr}, {{}, nullptr}, {{}, &veladas->lista}};
  EXPECT_TRUE(palabra_en_listas(cadena, "seite"));
  EXPECT_TRUE(palabra_en_listas(cadena, "page"));
  EXPECT_FALSE(palabra_en_listas(cadena, "Seite"));  // byte for byte
}

TEST(AnotarTablaEncontrada, LearnsEveryTableThatMatched) {
  const TablaDeFrasesConstruida a = tabla({"iban"}), b = tabla({"cuenta", "iban"}, 9), c = tabla({"bic"}, 11);
  const TablaDeFrases* const tablas[] = {&a.tabla(), &b.tabla(), &c.tabla()};
  const std::string texto = "cuenta iban ES12";
  uint64_t mascara = 0;
  recorrer_frases_del_texto(texto, texto.find("ES12"), tablas, mascara, anotar_tabla_encontrada);
  EXPECT_EQ(mascara, 0b011u);
  uint64_t otra = 0;
  anotar_tabla_encontrada(otra, 65);
  EXPECT_EQ(otra, 0b10u);
}

TEST(FraseNuevaEnVentana, ThePhraseMustEndAtTheLastWord) {
  const std::string_view palabras[] = {"mi", "numero", "de", "telefono", "es"};
  const TablaDeFrasesConstruida telefono = tabla({"telefono", "numero de telefono"}), numero = tabla({"numero"});
  EXPECT_TRUE(frase_nueva_en_ventana(palabras, 4, 1, telefono.tabla()));
  EXPECT_TRUE(frase_nueva_en_ventana(palabras, 4, 3, telefono.tabla()));
  EXPECT_FALSE(frase_nueva_en_ventana(palabras, 4, 3, numero.tabla()));  // "numero" ends before the last word
  EXPECT_TRUE(frase_nueva_en_ventana(palabras, 2, 1, numero.tabla()));
  EXPECT_FALSE(frase_nueva_en_ventana(palabras, 5, 1, telefono.tabla()));
  EXPECT_FALSE(frase_nueva_en_ventana(palabras, 2, 3, telefono.tabla()));
  EXPECT_FALSE(frase_nueva_en_ventana(palabras, 4, 0, telefono.tabla()));
}

TEST(ColaDePalabrasEnLista, SomeLastWordsWholeAndJoinedBySingleSpaces) {
  const auto lista = prueba::velar_palabras({"de cuenta", "iban", "numero de cuenta bancaria"});
  struct Caso {
    const char* unidas;
    bool esperado;
  } casos[] = {
      {"su numero de cuenta", true},         // the last two words
      {"iban", true},                         // the whole of one word
      {"numero de cuenta bancaria", true},    // the longest entry, all the words
      {"el numero de cuenta bancaria", true},
      {"mi cuenta", false},                   // only the last word of an entry
      {"de cuenta nueva", false},             // the entry is not at the end
      {"node cuenta", false},                 // the entry's first word is cut
      {"cuenta bancaria", false},
      {"", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(cola_de_palabras_en_lista(c.unidas, lista->lista), c.esperado) << c.unidas;
  const auto vacia = prueba::velar_palabras({});
  EXPECT_FALSE(cola_de_palabras_en_lista("iban", vacia->lista));
}

TEST(FichasYCifras, DigitsDecimalsDatesAndDays) {
  EXPECT_EQ(digitos_a_valores("0459"), (std::vector<uint8_t>{0, 4, 5, 9}));
  const std::string texto = "12.50 12.5 1.234 v1.2.34";
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  ASSERT_EQ(fichas.size(), 4u);
  EXPECT_TRUE(acaba_en_punto_y_dos_cifras(texto, fichas, 0));
  EXPECT_FALSE(acaba_en_punto_y_dos_cifras(texto, fichas, 1));
  EXPECT_FALSE(acaba_en_punto_y_dos_cifras(texto, fichas, 2));
  EXPECT_TRUE(acaba_en_punto_y_dos_cifras(texto, fichas, 3));

  EXPECT_TRUE(contiene_fecha_con_barras("firmado (3/7/2024) en"));
  EXPECT_TRUE(contiene_fecha_con_barras("on 12/31/2024."));
  EXPECT_FALSE(contiene_fecha_con_barras("3/7/24"));
  EXPECT_FALSE(contiene_fecha_con_barras("2024/07/03"));
  EXPECT_FALSE(contiene_fecha_con_barras("1/2/3/2024"));

  // Bytes around the outer digits are no part of the date; inside them only slashes are.
  const struct {
    const char* trozo;
    bool fecha;
  } trozos[] = {{"(3/7/2024)", true}, {"/3/7/2024/", true},  {"12/31/2024.", true}, {"3//2024", false},
                {"3/7-/2024", false}, {"123/7/2024", false}, {"3/7/20245", false},  {"1/2/3/2024", false},
                {"3/7/2024/1", false}, {"...", false}};
  for (const auto& c : trozos) EXPECT_EQ(fecha_con_barras_en_el_trozo(c.trozo), c.fecha) << c.trozo;

  for (const char* si : {"31st", "2ND", "7", "03rd", "22nd"}) EXPECT_TRUE(dia_del_mes_con_ordinal(si)) << si;
  for (const char* no : {"32nd", "0th", "1xy", "123", "st", "3rdx", "3r"}) EXPECT_FALSE(dia_del_mes_con_ordinal(no)) << no;

  const char32_t separadores[3] = {U'/', U'-', U'.'};
  using Piezas = std::vector<std::pair<size_t, size_t>>;
  EXPECT_EQ(partir_por_separadores("12/07-2024", 10, separadores, false), (Piezas{{10, 2}, {13, 2}, {16, 4}}));
  EXPECT_EQ(partir_por_separadores("12/07/", 0, separadores, false), (Piezas{{0, 2}, {3, 2}}));
  EXPECT_EQ(partir_por_separadores("12/07/", 0, separadores, true), (Piezas{{0, 2}, {3, 2}, {6, 0}}));
}

TEST(Lineas, GroupsBreaksTabsAndWindows) {
  const auto grupos = [](const std::string& t) {
    CursorDeGrupos cursor{0, t.size()};
    std::vector<size_t> encontrados;
    while (const auto p = buscar_grupo_cuatro_tres(cursor, t)) encontrados.push_back(*p);
    return encontrados;
  };
  EXPECT_EQ(grupos("1000-001"), std::vector<size_t>{0});
  EXPECT_EQ(grupos("tel 1000-001 / 2000-002."), (std::vector<size_t>{4, 15}));
  EXPECT_TRUE(grupos("1000-0012").empty());
  EXPECT_TRUE(grupos("A1000-001").empty());
  EXPECT_TRUE(grupos("1000-00").empty());

  EXPECT_EQ(salto_de_linea_siguiente(" \n  x", 0), 4u);
  EXPECT_EQ(salto_de_linea_siguiente("12\r\n\xC2\xA0" "34", 2), 4u);
  EXPECT_EQ(salto_de_linea_siguiente("12\n\n34", 2), 0u);   // an empty line
  EXPECT_EQ(salto_de_linea_siguiente("12 \n \n34", 2), 0u);
  EXPECT_EQ(salto_de_linea_siguiente("12  34", 2), 0u);     // no line break
  EXPECT_EQ(salto_de_linea_siguiente("12\t\n34", 2), 0u);   // a tab is no blank here

  const std::string tabla = "a\tb 12\nc d 34";
  EXPECT_TRUE(linea_con_tabulador(tabla, tabla.find("12"), tabla.find("12")));
  EXPECT_FALSE(linea_con_tabulador(tabla, tabla.find("34"), tabla.find("34")));
  // Over a run, from its indexes: the same answers, a span that crosses a line break
  // taking in the line it ends on.
  struct CasoDeTab {
    std::string texto;
    std::string_view desde, hasta;
    bool esperado;
  } casos_de_tab[] = {
      {"a\tb 12\nc d 34", "12", "12", true},
      {"a\tb 12\nc d 34", "34", "34", false},
      {"a b 12\nc d\t34", "12", "34", true},  // the tab is on the span's last line
      {"a b 12\nc d\t34", "12", "12", false},
      {"\t\n12", "12", "12", false},          // a tab on the line before
      {"12\t", "12", "12", true},              // at the line's very end
      {"12", "12", "12", false},
  };
  static const Perfil perfil = perfil_por_defecto();
  for (const CasoDeTab& c : casos_de_tab) {
    const size_t a = c.texto.find(c.desde), b = c.texto.find(c.hasta);
    EXPECT_EQ(linea_con_tabulador(c.texto, a, b), c.esperado) << c.texto;
    const PasadaDeLasReglas pasada(c.texto, 0, perfil, *perfil.catalogo, false, {}, false, apagadas_de_serie());
    EXPECT_EQ(linea_con_tabulador(pasada, a, b), c.esperado) << c.texto;
  }

  EXPECT_EQ(inicio_de_la_linea(tabla, tabla.find("34")), std::optional<size_t>(tabla.find('\n')));
  EXPECT_FALSE(inicio_de_la_linea(tabla, tabla.find("12")).has_value());

  const std::string cien(100, 'a');
  EXPECT_EQ(inicio_de_ventana_de_80(cien, 100), 20u);
  std::string con_retornos;
  for (int k = 0; k < 100; ++k) con_retornos += "a\r";
  EXPECT_EQ(inicio_de_ventana_de_80(con_retornos, 200), 40u);  // carriage returns not counted
  EXPECT_EQ(inicio_de_ventana_de_80("abc", 3), 0u);
}

}  // namespace
}  // namespace motor
