#include "motor/reglas/organizaciones/organizaciones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/organizaciones/palabras_de_organizacion.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/numeracion_de_palabras.h"

namespace motor {
namespace {

constexpr uint32_t kTodos = kIdiomaIngles | kIdiomaEspanol | kIdiomaPortugues | kIdiomaFrances | kIdiomaItaliano |
                            kIdiomaAleman;

// The run's cut of `texto` and its numbering, as the closing stage hands them to the recogniser.
struct CorteDeLaPasada {
  explicit CorteDeLaPasada(std::string_view texto)
      : palabras(palabras_y_formas_del_texto(texto, formas)), numeracion(numerar_palabras(texto, palabras)) {}
  PalabrasDeLaPasada sin_numeros() const { return {palabras, formas, {}, 0}; }
  PalabrasDeLaPasada con_numeros() const {
    return {palabras, formas, std::span<const uint32_t>(numeracion.numeros.data(), numeracion.numeros.size()),
            numeracion.distintas};
  }
  std::vector<FormaDePalabra> formas;
  std::vector<TramoDePalabra> palabras;
  NumeracionDePalabras numeracion;
};

// The names found, which must be the same when the recogniser takes its words from the run's
// cut, with or without its numbers.
std::vector<std::string> halladas(std::string_view texto, uint32_t idiomas = kTodos, std::vector<Tramo> tramos = {}) {
  const size_t antes = tramos.size();
  const CorteDeLaPasada corte(texto);
  for (const PalabrasDeLaPasada& pasada : {corte.sin_numeros(), corte.con_numeros()}) {
    std::vector<Tramo> con_la_pasada = tramos;
    detectar_organizaciones(texto, idiomas, con_la_pasada, nullptr, &pasada);
    std::vector<Tramo> solos = tramos;
    detectar_organizaciones(texto, idiomas, solos);
    EXPECT_EQ(con_la_pasada.size(), solos.size()) << texto;
    for (size_t k = 0; k < std::min(con_la_pasada.size(), solos.size()); ++k) {
      EXPECT_EQ(con_la_pasada[k].inicio, solos[k].inicio) << texto;
      EXPECT_EQ(con_la_pasada[k].fin, solos[k].fin) << texto;
      EXPECT_EQ(con_la_pasada[k].categoria, solos[k].categoria) << texto;
    }
  }
  detectar_organizaciones(texto, idiomas, tramos);
  std::vector<std::string> v;
  for (size_t k = antes; k < tramos.size(); ++k) {
    EXPECT_EQ(tramos[k].categoria, categoria::kOrganizacion);
    EXPECT_EQ(tramos[k].confianza, 1);
    v.emplace_back(texto.substr(tramos[k].inicio, tramos[k].fin - tramos[k].inicio));
  }
  return v;
}

using Nombres = std::vector<std::string>;

// ---- The word table and the switches ----

TEST(TablaDePalabras, CortaYUneComoElReconocedor) {
  struct Caso {
    std::string_view texto;
    std::vector<std::string_view> palabras;
    std::vector<bool> pegadas;
  };
  const Caso casos[] = {
      {"AT&T Corp.", {"AT", "&", "T", "Corp"}, {false, false, false, true}},
      {"U.S.A. y O\u2019Neill e-mail", {"U.S.A", "y", "O\u2019Neill", "e-mail"}, {false, false, true, true}},
      {"Acme\u00A0Ltd,  Beta", {"Acme", "Ltd", "Beta"}, {false, true, false}},
      {"-x- 'a'", {"x", "a"}, {false, false}},
      // A join goes inside only before a word character: not doubled, not at the end.
      {"Ca\u00B7l Pep. col\u00B7legi\u00B7", {"Ca\u00B7l", "Pep", "col\u00B7legi"}, {false, true, false}},
      {"a--b 3.5 Mu\u0308ller", {"a", "b", "3.5", "Mu\u0308ller"}, {false, false, true, true}},
      {"x&y-", {"x", "&", "y"}, {false, false, false}},
      {"L\u2019\u00C9\u2019 \u00AB\u00D1u\u00BB", {"L\u2019\u00C9", "\u00D1u"}, {false, false}},
      // Of U+00C0-U+00FF only the signs U+00D7 and U+00F7 are no letters.
      {"2\u00D73 \u00F7 Stra\u00DFe \u00C0\u00FF", {"2", "3", "Stra\u00DFe", "\u00C0\u00FF"}, {false, false, false, true}},
      // The text's last word, with or without a byte after it that ends words.
      {"", {}, {}},
      {"Northwind", {"Northwind"}, {false}},
      {"Acme Northwind", {"Acme", "Northwind"}, {false, true}},
      {"Acme Northwind.", {"Acme", "Northwind"}, {false, true}},
      {"Acme Stra\u00DFe", {"Acme", "Stra\u00DFe"}, {false, true}},
  };
  for (const Caso& c : casos) {
    const std::vector<PalabraDelTexto> t = tabla_de_palabras(c.texto);
    ASSERT_EQ(t.size(), c.palabras.size()) << c.texto;
    for (size_t k = 0; k < t.size(); ++k) {
      EXPECT_EQ(c.texto.substr(t[k].inicio, t[k].fin - t[k].inicio), c.palabras[k]) << c.texto;
      EXPECT_EQ(t[k].pegada, c.pegadas[k]) << c.texto << " " << k;
    }
  }
}

// The table made from the run's cut is the table read from the text, word for word, gap
// flags included: where a run word of ASCII letters and digits is taken as it stands and
// where the text around a word the two cuts make otherwise is read apart (a join, an "&",
// a sign the run keeps inside, a byte past ASCII in a word or a gap), at the text's ends too.
// Numbers are shared only by words spelled alike, and the words taken share the run's.
TEST(TablaDePalabras, LaTablaDeLaPasadaEsLaDelTexto) {
  const std::string_view textos[] = {
      "", " ", "&", "'", "Northwind", "Acme Northwind.", "  Acme  Beta Acme  ", "AT&T Corp. A & B &C",
      "U.S.A. y O\u2019Neill e-mail", "Acme\u00A0Ltd,  Beta", "-x- 'a' b'", "l'entreprise d'Italia ''x y''",
      "Ca\u00B7l Pep. col\u00B7legi\u00B7", "a--b 3.5 Mu\u0308ller a.-b", "x&y- x+y a/b/c a_b x@y.com @z",
      "L\u2019\u00C9\u2019 \u00AB\u00D1u\u00BB", "2\u00D73 \u00F7 Stra\u00DFe \u00C0\u00FF",
      "12/03/2020 _-_ +34 600 -- .5 5. (Beta) [Acme]\nM\u00FCller M\u00FCller Acme\tAcme",
      "\u00E9t\u00E9 Acme \u00E9t\u00E9", "Acme Stra\u00DFe", "Acme\u00A0", "\u00A0Acme",
      "Acme S.L. y Beta-Gamma, 76.086.428-5: Ca\u00F1a a--b c.-d Acme 3.5x Beta",
  };
  // Long texts on every road of the reading: words cut otherwise from the first ones on (a
  // text of addresses), stretches read apart coming too often after a long clean start (the
  // rest read as one stretch), and too often early on (the whole text read as a whole).
  const auto repetido = [](std::string_view trozo, size_t veces) {
    std::string t;
    for (size_t k = 0; k < veces; ++k) t.append(trozo);
    return t;
  };
  const std::string largos[] = {
      repetido("ana@ejemplo com ", 2000),
      repetido("Acme Beta ", 1200) + repetido("l'a b ", 600) + "Acme",
      repetido("Acme ", 200) + repetido("x/y c ", 100) + repetido("Acme Beta ", 1500) + "M\u00FCller",
  };
  std::vector<std::string_view> todos(std::begin(textos), std::end(textos));
  todos.insert(todos.end(), std::begin(largos), std::end(largos));
  for (const std::string_view texto : todos) {
    const std::vector<PalabraDelTexto> leida = tabla_de_palabras(texto);
    std::vector<uint32_t> grafias_leidas;
    std::vector<uint8_t> primeras_leidas;
    size_t distintas_leidas = 0;
    tabla_de_palabras_numeradas(texto, grafias_leidas, distintas_leidas, &primeras_leidas);
    const CorteDeLaPasada corte(texto);
    for (const PalabrasDeLaPasada& pasada : {corte.sin_numeros(), corte.con_numeros()}) {
      std::vector<uint32_t> grafias;
      std::vector<uint8_t> primeras;
      size_t distintas = 0;
      const std::vector<PalabraDelTexto> t = tabla_de_palabras_numeradas(texto, pasada, grafias, distintas, &primeras);
      ASSERT_EQ(t.size(), leida.size()) << texto;
      ASSERT_EQ(grafias.size(), t.size()) << texto;
      EXPECT_EQ(primeras, primeras_leidas) << texto;
      std::vector<std::string_view> escritas(distintas);
      for (size_t k = 0; k < t.size(); ++k) {
        EXPECT_EQ(t[k].inicio, leida[k].inicio) << texto << " " << k;
        EXPECT_EQ(t[k].fin, leida[k].fin) << texto << " " << k;
        EXPECT_EQ(t[k].pegada, leida[k].pegada) << texto << " " << k;
        EXPECT_EQ(t[k].de_una_run, leida[k].de_una_run) << texto << " " << k;
        ASSERT_LT(grafias[k], distintas) << texto;
        // A number is shared only by words spelled alike.
        const std::string_view w = texto.substr(t[k].inicio, t[k].fin - t[k].inicio);
        std::string_view& del_numero = escritas[grafias[k]];
        if (del_numero.data() == nullptr) del_numero = w;
        EXPECT_EQ(del_numero, w) << texto << " " << k;
      }
    }
  }
  // "Acme" taken as it stands at both ends takes the run's number; "l'Acme", read apart, one
  // past the run's numbers.
  const std::string_view texto = "Acme l'Acme Acme";
  const CorteDeLaPasada corte(texto);
  std::vector<uint32_t> grafias;
  size_t distintas = 0;
  const std::vector<PalabraDelTexto> t = tabla_de_palabras_numeradas(texto, corte.con_numeros(), grafias, distintas);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(grafias[0], corte.numeracion.numeros[0]);
  EXPECT_EQ(grafias[2], grafias[0]);
  EXPECT_GE(grafias[1], corte.numeracion.distintas);
  EXPECT_EQ(distintas, corte.numeracion.distintas + 1);
}

TEST(TablaDePalabras, SabeQuePalabrasSonUnaSolaRunDeLetrasYCifras) {
  struct Caso {
    std::string_view texto;
    std::vector<bool> de_una_run;
  };
  const Caso casos[] = {
      {"Acme 3M M\u00FCller \u00AAb x\u00B2 \u00B9x", {true, true, true, true, true, true}},
      // A join, a mark or an "&" breaks the run.
      {"S.L O\u2019Neill Mu\u0308ller & Ca\u00B7l", {false, false, false, false, false}},
  };
  for (const Caso& c : casos) {
    const std::vector<PalabraDelTexto> t = tabla_de_palabras(c.texto);
    ASSERT_EQ(t.size(), c.de_una_run.size()) << c.texto;
    for (size_t k = 0; k < t.size(); ++k) EXPECT_EQ(t[k].de_una_run, c.de_una_run[k]) << c.texto << " " << k;
  }
}

// A name with a legal form that a span of the list covers whole is not marked, nor are the
// names the later words of it open up to the same form; a name outside that span still is,
// before it or after it.
TEST(DetectarOrganizaciones, UnNombreDentroDeUnTramoQueLoCubreNoSeMarca) {
  const std::string_view texto = "Firma con Talleres Norte Gil, S.L. y con Aceros Vega, S.L. hoy.";
  const auto tramo_de = [&](std::string_view nombre) {
    const uint64_t a = texto.find(nombre);
    return Tramo{a, a + nombre.size(), categoria::kOrganizacion, 1, 0};
  };
  EXPECT_EQ(halladas(texto), (Nombres{"Talleres Norte Gil, S.L.", "Aceros Vega, S.L."}));
  EXPECT_EQ(halladas(texto, kTodos, {tramo_de("Talleres Norte Gil, S.L.")}), Nombres{"Aceros Vega, S.L."});
  EXPECT_EQ(halladas(texto, kTodos, {tramo_de("Aceros Vega, S.L.")}), Nombres{"Talleres Norte Gil, S.L."});
}

// After a removal from the list, the span that covered a refused name no longer refuses the
// names inside it unasked.
TEST(NombreConFormaJuridica, TrasQuitarElTramoQueLoCubriaSeVuelveAPreguntar) {
  const std::string_view texto = "Firma con Talleres Norte Gil, S.L. hoy.";
  const std::string_view nombre = "Talleres Norte Gil, S.L.";
  const uint64_t a = texto.find(nombre), b = a + nombre.size();
  std::vector<Tramo> tramos = {{a, b, categoria::kOrganizacion, 1, 0}};
  ReconocimientoDeOrganizaciones r(texto, kTodos, tramos);
  ASSERT_EQ(r.texto_de_palabra(2), "Talleres");
  EXPECT_EQ(nombre_con_forma_juridica(r, 2), std::nullopt);
  r.lista.quitar_dentro(a, b);
  ASSERT_TRUE(tramos.empty());
  EXPECT_EQ(nombre_con_forma_juridica(r, 3), std::optional<size_t>(5));
  ASSERT_EQ(tramos.size(), 1u);
  EXPECT_EQ(texto.substr(tramos[0].inicio, tramos[0].fin - tramos[0].inicio), "Norte Gil, S.L.");
}

TEST(DetectarOrganizaciones, SinIdiomaDeLasListasNoBuscaNada) {
  const std::string_view texto = "Our account at Northwind Traders Ltd was closed.";
  EXPECT_EQ(halladas(texto, 0x3C), Nombres{});  // bits 2 to 5 only
  EXPECT_EQ(halladas(texto, 0x3C | kIdiomaIngles), Nombres{"Northwind Traders Ltd"});
}

TEST(AperturaDe, MayusculaOMayusculaInterior) {
  EXPECT_EQ(apertura_de("Acme"), Apertura::Mayuscula);
  EXPECT_EQ(apertura_de("\u00C9lan"), Apertura::Mayuscula);
  EXPECT_EQ(apertura_de("eBay"), Apertura::MayusculaInterior);
  EXPECT_EQ(apertura_de("ebay"), Apertura::Ninguna);
  EXPECT_EQ(apertura_de("3M"), Apertura::Ninguna);
  EXPECT_EQ(apertura_de("\u01C5emal"), Apertura::Ninguna);  // a title-case letter
}

TEST(DetectarOrganizaciones, UnTramoQueSoloTocaSeAnadeYUnoQueSolapaUnByteNo) {
  const std::string texto = "Ref. Northwind Traders Ltd";
  const uint64_t n = texto.find("Northwind");
  EXPECT_EQ(halladas(texto, kTodos, {{n - 4, n, categoria::kFecha, 1, 0}}), Nombres{"Northwind Traders Ltd"});
  EXPECT_EQ(halladas(texto, kTodos, {{n - 4, n + 1, categoria::kFecha, 1, 0}}), Nombres{});
  EXPECT_EQ(halladas(texto, kTodos, {{texto.size(), texto.size() + 0, categoria::kFecha, 1, 0}}),
            Nombres{"Northwind Traders Ltd"});
}

// ---- Trade marks and copyright holders ----

TEST(DetectarOrganizaciones, MarcasYTitularesDeDerechos) {
  struct Caso {
    std::string_view texto;
    Nombres nombres;
  };
  const Caso casos[] = {
      {"Usamos Zorblat\u00AE en casa.", {"Zorblat"}},
      {"Usamos Zorblat \u00AE en casa.", {}},  // the sign must touch the word
      {"Con Zo\u2122 hoy.", {}},               // two letters
      {"Zorblat\u2122", {}},                   // a single word in the text
      {"\u00A9 2021 Alfa Beta Gamma Delta Epsilon Zeta", {"Alfa Beta Gamma Delta Epsilon"}},
      {"(C) 1998 Zorblat Labs", {"Zorblat Labs"}},
      {"Copyright  2010 Zorblat", {"Zorblat"}},
      {"\u00A9 2100 Zorblat Nexo", {}},
      {"\u00A9 1899 Zorblat Nexo", {}},
      {"\u00A9 20210 Zorblat Nexo", {}},
      {"\u00A9 2021 All Rights Reserved", {}},
      {"\u00A9 2021 Zorblat Labs Tous droits", {"Zorblat Labs"}},
      {"\u00A9 2021 The", {}},  // a common word alone
      {"\u00A9 2021 Zo", {}},
  };
  for (const Caso& c : casos) EXPECT_EQ(halladas(c.texto), c.nombres) << c.texto;
}

// ---- Names closed by a legal form ----

TEST(DetectarOrganizaciones, NombresCerradosPorUnaFormaJuridica) {
  struct Caso {
    std::string_view texto;
    uint32_t idiomas;
    Nombres nombres;
  };
  const Caso casos[] = {
      // One per language.
      {"Our account at Northwind Traders Ltd was closed.", kTodos, {"Northwind Traders Ltd"}},
      {"La factura de Construcciones Aldama S.L. vence hoy.", kTodos, {"Construcciones Aldama S.L."}},
      {"Wir schreiben von M\u00FCller & S\u00F6hne GmbH aus K\u00F6ln.", kTodos, {"M\u00FCller & S\u00F6hne GmbH"}},
      {"Commande chez Boulangerie Martin SARL hier.", kTodos, {"Boulangerie Martin SARL"}},
      {"Il cliente Rossi Costruzioni S.r.l. ha pagato.", kTodos, {"Rossi Costruzioni S.r.l."}},
      {"A Construtora Horizonte Ltda. enviou a fatura.", kTodos, {"Construtora Horizonte Ltda."}},
      // A legal form may follow a comma; no other word may.
      {"Signed by Northwind Traders, Ltd today.", kTodos, {"Northwind Traders, Ltd"}},
      {"Signed by Northwind Traders, Acme Ltd today.", kTodos, {"Acme Ltd"}},
      // Forms joined after the first, "de" passed over.
      {"Pagado a Grupo Zorblat S.A. de C.V. ayer.", kTodos, {"Grupo Zorblat S.A. de C.V."}},
      {"Siège: Zorblat S.\u00E0 r.l. Luxembourg", kTodos, {"Zorblat S.\u00E0 r.l."}},
      // Only stop words, generic words or legal forms: not a name.
      {"Hermanos S.A. firma.", kTodos, {}},
      {"Servicios Generales S.L. firma.", kTodos, {"Servicios Generales S.L."}},
      {"Construcciones Internacional S.L. firma.", kTodos, {}},
      // Ten counted words never reach a form (the name from the next word has nine); stop words do not count.
      {"Alfa Bravo Charlie Delta Echo Foxtrot Golf Hotel India Juliett Ltd", kTodos,
       {"Bravo Charlie Delta Echo Foxtrot Golf Hotel India Juliett Ltd"}},
      {"Alfa de Bravo de Charlie de Delta de Echo de Foxtrot de Golf de Hotel de India Ltd", kTodos,
       {"Alfa de Bravo de Charlie de Delta de Echo de Foxtrot de Golf de Hotel de India Ltd"}},
      // Sas without full stops is a name word unless French or Italian is on.
      {"Zorblat Sas Ltd", kIdiomaIngles | kIdiomaEspanol, {"Zorblat Sas Ltd"}},
      {"Zorblat S.A.S. llega", kIdiomaIngles | kIdiomaEspanol, {"Zorblat S.A.S."}},
      // AG needs corroboration.
      {"Die Brunner AG hat geliefert.", kTodos, {}},
      {"Die Brunner AG, Z\u00FCrich, liefert.", kTodos, {"Brunner AG"}},
      {"Die Brunner AG, Bahnhofstrasse 3", kTodos, {"Brunner AG"}},
      {"Die Brunner AG (CHE-123.456.789) liefert.", kTodos, {"Brunner AG"}},
      {"Die Brunner AG (nachfolgend Lieferantin)", kTodos, {"Brunner AG"}},
      {"Die Brunner AG (BAG) liefert.", kTodos, {"Brunner AG", "BAG"}},
      {"Die Brunner AG hat. Der Vorstand tagt.", kTodos, {"Brunner AG"}},
      // A spaced letterhead: dotted forms only.
      {"ZORBLAT LABS    S.L.", kTodos, {"ZORBLAT LABS    S.L."}},
      {"ZORBLAT LABS    SL", kTodos, {}},
      // The full stop after an acronym stays out.
      {"Pagado a Zorblat SARL. Luego", kTodos, {"Zorblat SARL"}},
      // Sentence openers and joining words before the name stay out.
      {"Escribe a ACME Corp hoy.", kTodos, {"ACME Corp"}},
      {"Gracias Zorblat Labs S.L. por todo.", kTodos, {"Zorblat Labs S.L."}},
      {"Thanks and Zorblat Labs Ltd.", kTodos, {"Zorblat Labs Ltd."}},
      // A conjunction before a name of two words or more parts two parties; before one word
      // it joins the partners of a firm.
      {"Contrato entre Ana y Tecnolog\u00EDas Avanzadas S.L. hoy.", kTodos, {"Tecnolog\u00EDas Avanzadas S.L."}},
      {"Banco Ferrox Valle (BFV) y Zorblat Labs S.L. firman.", kTodos, {"Zorblat Labs S.L."}},
      {"Pag\u00F3 P\u00E9rez y C\u00EDa S.L. ayer.", kTodos, {"P\u00E9rez y C\u00EDa S.L."}},
      {"Smith and Jones Ltd won.", kTodos, {"Smith and Jones Ltd"}},
  };
  for (const Caso& c : casos) EXPECT_EQ(halladas(c.texto, c.idiomas), c.nombres) << c.texto;
}

// A text read from one opening to the next: a form closes only a name it is reached from
// without crossing a line feed or a full stop, and the openings of a clause with no form in
// it, passed over as a whole, hide none of the names after it.
TEST(DetectarOrganizaciones, UnaFormaCierraSoloElNombreDeSuFrase) {
  struct Caso {
    std::string_view texto;
    Nombres nombres;
  };
  const Caso casos[] = {
      {"Ana Zorblat Beta escribe\nLabs S.L. firma.", {"Labs S.L."}},
      {"Ana Zorblat Beta escribe. Labs S.L. firma.", {"Labs S.L."}},
      {"Ana Zorblat Beta escribe\nFerrox Labs S.L. firma.", {"Ferrox Labs S.L."}},
      {"Ana Zorblat escribe, Ferrox Valle, S.L. paga; Beta Gamma\nDelta Ltd y Norte Sur (Este) Ltd.",
       {"Ferrox Valle, S.L.", "Delta Ltd", "Norte Sur (Este) Ltd."}},
      {"Uno Dos Tres Cuatro\nCinco Seis\nSiete Ocho GmbH\nNueve Diez", {"Siete Ocho GmbH"}},
      {"ZORBLAT LABS    S.L. y Ferrox Valle\nS.A.", {"ZORBLAT LABS    S.L."}},
      // A long run of name words after the last form of the text, or before the first.
      {"Ferrox Labs S.L. paga a Zorblat Beta Gamma Delta hoy.", {"Ferrox Labs S.L."}},
      {"Zorblat Beta Gamma Delta escribe; Ferrox Labs S.L. paga.", {"Ferrox Labs S.L."}},
      {"Zorblat Beta Gamma Delta Ferrox Labs S.L. paga.", {"Zorblat Beta Gamma Delta Ferrox Labs S.L."}},
  };
  for (const Caso& c : casos) EXPECT_EQ(halladas(c.texto), c.nombres) << c.texto;
}

// A name closed by a form that holds a span of another kind, or lies under one, is not
// marked: a later opening clear of the span gives the name.
TEST(DetectarOrganizaciones, UnTramoDeOtraClaseDentroDelNombreLoDeja) {
  const std::string texto = "Firma Ana Ruiz con Talleres Gil, S.L. hoy.";
  const uint64_t ana = texto.find("Ana"), gil = texto.find("Gil"), hoy = texto.find(" hoy");
  const Tramo persona{ana, ana + 8, categoria::kPersona, 1, 0};
  EXPECT_EQ(halladas(texto, kTodos, {persona}), Nombres{"Talleres Gil, S.L."});
  EXPECT_EQ(halladas(texto, kTodos, {{gil, gil + 3, categoria::kPersona, 1, 0}}), Nombres{});
  EXPECT_EQ(halladas(texto, kTodos, {{0, hoy, categoria::kDireccion, 1, 0}}), Nombres{});
}

TEST(DetectarOrganizaciones, UnaPalabraGenericaQueTambienVaEnMinusculasNoNombraUnaComanditaria) {
  EXPECT_EQ(halladas("Invest in Zorblat LP now."), Nombres{"Zorblat LP"});
  EXPECT_EQ(halladas("Invest in Zorblat LP now; a zorblat is cheap."), Nombres{});
  EXPECT_EQ(halladas("Invest in Zorblat LP now; zorblatting is cheap."), Nombres{"Zorblat LP"});
  EXPECT_EQ(halladas("Invest in Capital LP now."), Nombres{});  // vetoed alone
}

TEST(DetectarOrganizaciones, UnNombreEnvuelveLaOrganizacionHalladaAntes) {
  const std::string texto = "Fundaci\u00F3n Banco Zorblat S.A. abre.";
  const uint64_t b = texto.find("Banco"), s = texto.find(" abre");
  EXPECT_EQ(halladas(texto, kTodos, {{b, s, categoria::kOrganizacion, 1, 0}}), Nombres{"Fundaci\u00F3n"});
  EXPECT_EQ(halladas(texto, kTodos, {{b, s, categoria::kPersona, 1, 0}}), Nombres{});
}

// ---- Known names ----

TEST(DetectarOrganizaciones, NombresConocidos) {
  struct Caso {
    std::string_view texto;
    Nombres nombres;
  };
  const Caso casos[] = {
      {"Trabajo en la UNESCO y con Naciones Unidas.", {"UNESCO", "Naciones Unidas"}},
      {"Trabajo en la Organizaci\u00F3n de las Naciones Unidas hoy.", {"Organizaci\u00F3n de las Naciones Unidas"}},
      {"La OTAN y la FIFA.", {"OTAN", "FIFA"}},
      {"Bank at Deutsche Bank today.", {"Deutsche Bank"}},
      {"Escribe a info@Google o a Google.com pero no a /Google.", {}},
      {"Lo dijo Google. Nada m\u00E1s.", {"Google"}},
      {"Vive en Calle Google 3.", {}},
      {"HSBC y Hsbc.", {"HSBC"}},
  };
  for (const Caso& c : casos) EXPECT_EQ(halladas(c.texto), c.nombres) << c.texto;
}

// A maker's name as the value of a vehicle field names the product; the same name after any
// other field, or as the firm, is still the organisation.
TEST(DetectarOrganizaciones, UnaMarcaComoValorDeUnCampoDeVehiculoNoEsLaEmpresa) {
  struct Caso {
    std::string_view texto;
    Nombres nombres;
  };
  const Caso casos[] = {
      {"Vehicle: Toyota Yaris, registration pending.", {}},
      {"V\u00E9hicule : Peugeot 208, immatricul\u00E9e hier.", {}},
      {"Viatura: Renault Clio, matr\u00EDcula nova.", {}},
      {"Veh\u00EDculo:\tToyota Corolla blanco.", {}},
      {"Fahrzeug:\u00A0Renault Clio, rot.", {}},
      {"Cliente: Toyota, pedido 12.", {"Toyota"}},
      {"Trabaja en Toyota desde 2010.", {"Toyota"}},
      {"Vehicle:Toyota Yaris.", {"Toyota"}},  // no field gap: left to the other rules
  };
  for (const Caso& c : casos) EXPECT_EQ(halladas(c.texto), c.nombres) << c.texto;
}

// ---- Through the entry point ----

TEST(DetectarOrganizaciones, MotorTaparCubreLasEmpresasDeUnaCarta) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto =
        "Estimados se\u00F1ores: Construcciones Aldama S.L. y Northwind Traders Ltd firmaron con "
        "M\u00FCller & S\u00F6hne GmbH, Boulangerie Martin SARL, Rossi Costruzioni S.r.l. y "
        "Construtora Horizonte Ltda. el acuerdo.";
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    EXPECT_NE(json.find("\"output\":\"Estimados se\u00F1ores: [ORGANIZATION_1] y [ORGANIZATION_2] firmaron con "
                        "[ORGANIZATION_3], [ORGANIZATION_4], [ORGANIZATION_5] y [ORGANIZATION_6] el acuerdo.\""),
              std::string::npos)
        << json;
  });
}

TEST(DetectarOrganizaciones, MotorTaparCubreHospitalesYClinicasEnLaProsa) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto =
        "Mi madre ingres\u00F3 en el Hospital Universitario La Paz el lunes y despu\u00E9s la trasladaron al "
        "Ospedale San Raffaele. Nach der Operation im Klinikum Schwabing flog sie nach Seattle, wo ihre Schwester "
        "im Harborview Medical Center arbeitet.";
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    EXPECT_NE(json.find("\"output\":\"Mi madre ingres\u00F3 en el [ORGANIZATION_1] el lunes y despu\u00E9s la "
                        "trasladaron al [ORGANIZATION_2]. Nach der Operation im [ORGANIZATION_3] flog sie nach "
                        "Seattle, wo ihre Schwester im [ORGANIZATION_4] arbeitet.\""),
              std::string::npos)
        << json;
  });
}

}  // namespace
}  // namespace motor
