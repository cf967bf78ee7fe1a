#include "motor/reglas/reconocedores/alias_del_documento.h"
#include "motor/datos/codigos_de_categoria.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/comun/utf8.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/pruebas_de_palabras.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace motor {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using categoria::kPersona;
using categoria::kOrganizacion;
using categoria::kDireccion;
const std::vector<uint8_t> kActivos = {kPersona, kOrganizacion, kDireccion};

// A span over the first occurrence of `trozo`.
Tramo sobre(std::string_view texto, std::string_view trozo, uint8_t categoria) {
  const size_t p = texto.find(trozo);
  EXPECT_NE(p, std::string_view::npos) << trozo;
  return {p, p + trozo.size(), categoria, 1, 0};
}

std::vector<std::string> terminos(std::string_view texto, std::vector<Tramo> tramos,
                                  const std::vector<uint8_t>& activos = kActivos) {
  IndiceDelDocumento indice(texto);
  std::vector<std::string> r;
  for (const TerminoDelDocumento& t : detectar_empresas_del_documento(indice, tramos, activos, {})) r.push_back(t.texto);
  return r;
}

TEST(AliasDelDocumento, NombresDefinidosDeLasPartes) {
  struct Caso {
    std::string texto, nombre;
    uint8_t categoria;
    std::vector<std::string> esperado;
  };
  const std::vector<Caso> casos = {
      // The defined name, and the distinctive word of the legal name.
      {"Ferrox Servicios, S.L. (en adelante, «Ferrox») paga.", "Ferrox Servicios, S.L.", kOrganizacion,
       {"Ferrox", "Ferrox"}},
      // A party role is no short name of the party: only the distinctive word is left.
      {"Ferrox Servicios, S.L. (en adelante, «la Sociedad») paga.", "Ferrox Servicios, S.L.", kOrganizacion, {"Ferrox"}},
      {"Juan Pérez García (hereinafter “Pérez García”) signs.", "Juan Pérez García", kPersona, {"Pérez García"}},
      {"Juan Pérez García (hereinafter “Mr Pérez”) signs.", "Juan Pérez García", kPersona, {}},
      // An introduced alias: the phrase stands before the quote, outside brackets.
      {"Marta Ruiz Gómez, ci-après « Ruiz Gómez », signe.", "Marta Ruiz Gómez", kPersona, {"Ruiz Gómez"}},
      {"Marta Ruiz Gómez, die Mieterin „Ruiz Gómez“.", "Marta Ruiz Gómez", kPersona, {}},
      // The quote of an alias after a blank line is outside the span's window.
      {"Juan Pérez García\n\n(hereinafter “Pérez García”)", "Juan Pérez García", kPersona, {}},
      {"Banco Ferrox Valle Andino (BFV Andino) presta.", "Banco Ferrox Valle Andino", kOrganizacion, {"BFV Andino"}},
      {"ACME Asociación Central de Mecánicos Españoles convoca.", "ACME Asociación Central de Mecánicos Españoles",
       kOrganizacion, {"ACME"}},
      {"Asociación Central de Mecánicos Españoles, S.L. firma. Luego ACME paga.",
       "Asociación Central de Mecánicos Españoles, S.L.", kOrganizacion, {"ACME"}},
      // Without the token ACME in the text, no initials acronym.
      {"Asociación Central de Mecánicos Españoles, S.L. firma.", "Asociación Central de Mecánicos Españoles, S.L.",
       kOrganizacion, {}},
      {"Ferrox Ltd, trading as \"Ferrox Travel\" sells.", "Ferrox Ltd", kOrganizacion, {"Ferrox Travel"}},
      {"Ferrox Ltd, trading as \"Foo Bar\" sells.", "Ferrox Ltd", kOrganizacion, {}},
      // An institution gets no short forms.
      {"Universidad Ferrox de Salamanca (UFS) convoca.", "Universidad Ferrox de Salamanca", kOrganizacion, {}},
      // The capitalised alias and the defined name both take it.
      {"Ferrox Holding, S.A. (“FERROX”) compra.", "Ferrox Holding, S.A.", kOrganizacion, {"FERROX", "FERROX"}},
  };
  for (const Caso& c : casos)
    EXPECT_THAT(terminos(c.texto, {sobre(c.texto, c.nombre, c.categoria)}), ElementsAreArray(c.esperado)) << c.texto;
}

TEST(AliasDelDocumento, UnaLecturaRepetidaDaLoMismoQueSola) {
  // Every occurrence of each sentence is a span; the middle ones share their whole reading.
  const struct Frase {
    std::string frase, nombre;
    bool halla;
  } frases[] = {
      {"Ferrox Holding, S.A. (\u201CFERROX\u201D) compra. ", "Ferrox Holding, S.A.", true},
      {"Ferrox Servicios, S.L. (en adelante, \u00ABFerrox\u00BB) paga. ", "Ferrox Servicios, S.L.", true},
      {"Die M\u00FCller Bau GmbH liefert. ", "M\u00FCller Bau GmbH", false},
  };
  for (const auto& [frase, nombre, halla] : frases) {
    std::string texto;
    for (int k = 0; k < 40; ++k) texto += frase;
    texto += "Luego FERROX paga.\n" + frase;
    std::vector<Tramo> tramos;
    for (size_t p = texto.find(nombre); p != std::string::npos; p = texto.find(nombre, p + 1))
      tramos.push_back({p, p + nombre.size(), kOrganizacion, static_cast<uint8_t>(1 + tramos.size() % 3), 0});
    ASSERT_EQ(tramos.size(), 41u);
    IndiceDelDocumento indice(texto);
    const std::vector<TerminoDelDocumento> juntos = detectar_empresas_del_documento(indice, tramos, kActivos, {});
    std::vector<TerminoDelDocumento> solos;
    for (const Tramo& t : tramos) {
      IndiceDelDocumento propio(texto);
      for (TerminoDelDocumento& d : detectar_empresas_del_documento(propio, std::vector<Tramo>{t}, kActivos, {}))
        solos.push_back(std::move(d));
    }
    EXPECT_EQ(solos.empty(), !halla) << frase;
    ASSERT_EQ(juntos.size(), solos.size()) << frase;
    for (size_t i = 0; i < solos.size(); ++i) {
      EXPECT_EQ(juntos[i].texto, solos[i].texto) << frase << i;
      EXPECT_EQ(juntos[i].categoria, solos[i].categoria) << frase << i;
      EXPECT_EQ(juntos[i].confianza, solos[i].confianza) << frase << i;
    }
  }
}

TEST(AliasDelDocumento, LaComillaDelAliasIntroducidoHastaElByte120DeLaVentana) {
  const struct Caso {
    size_t relleno;  // the quote opens at byte relleno + 13 of the window
    std::string abre, cierra;
    std::vector<std::string> esperado;
  } casos[] = {
      {107, "\u00AB ", " \u00BB", {"Ruiz G\u00F3mez"}},
      {108, "\u00AB ", " \u00BB", {}},
      {107, "\"", "\"", {"Ruiz G\u00F3mez"}},
      {108, "\"", "\"", {}},
      {0, "\u00AB ", " \u00BB", {"Ruiz G\u00F3mez"}},
  };
  for (const Caso& c : casos) {
    const std::string texto = "Marta Ruiz G\u00F3mez, " + std::string(c.relleno, 'x') + " ci-apr\u00E8s " + c.abre +
                              "Ruiz G\u00F3mez" + c.cierra + ", signe.";
    EXPECT_THAT(terminos(texto, {sobre(texto, "Marta Ruiz G\u00F3mez", kPersona)}), ElementsAreArray(c.esperado))
        << c.relleno << c.abre;
  }
}

TEST(AliasDelDocumento, LosTramosDeUnTextoDanLoQueCadaUnoSolo) {
  // The window tests keep what they searched from one span to the next: spans in text order,
  // backwards and mixed, with quotes and brackets near and far, accented letters before them
  // and windows without either, give what each span gives alone.
  // Sentences apart by more than a window, but for the first Juan's, whose window holds the
  // bracket after the second.
  const std::string aparte = std::string(" ").append(420, 'x').append(" ");
  const std::string texto =
      "Marta Ruiz G\u00F3mez, ci-apr\u00E8s \u00AB Ruiz G\u00F3mez \u00BB, signe." + aparte +
      "Juan P\u00E9rez Garc\u00EDa llam\u00F3. Juan P\u00E9rez Garc\u00EDa (hereinafter \u201CP\u00E9rez Garc\u00EDa\u201D) signs." +
      aparte + "Ana Soler Vidal, en adelante \"Soler Vidal\", firma." + aparte +
      "Ferrox Holding, S.A. (\u201CFERROX\u201D) compra." + aparte + "Ana Soler Vidal firma. Luis Mora Ruiz, \u00E9l.";
  std::vector<Tramo> tramos;
  for (const auto& [nombre, categoria] : std::vector<std::pair<std::string, uint8_t>>{
           {"Marta Ruiz G\u00F3mez", kPersona},
           {"Juan P\u00E9rez Garc\u00EDa", kPersona},
           {"Ana Soler Vidal", kPersona},
           {"Ferrox Holding, S.A.", kOrganizacion},
           {"Luis Mora Ruiz", kPersona}})
    for (size_t p = texto.find(nombre); p != std::string::npos; p = texto.find(nombre, p + 1))
      tramos.push_back({p, p + nombre.size(), categoria, 1, 0});
  std::sort(tramos.begin(), tramos.end(), [](const Tramo& a, const Tramo& b) { return a.inicio < b.inicio; });
  ASSERT_EQ(tramos.size(), 7u);
  std::vector<std::string> en_orden;
  for (const Tramo& t : tramos)
    for (std::string& h : terminos(texto, {t})) en_orden.push_back(std::move(h));
  EXPECT_THAT(en_orden, ElementsAre("Ruiz G\u00F3mez", "P\u00E9rez Garc\u00EDa", "P\u00E9rez Garc\u00EDa", "Soler Vidal",
                                    "FERROX", "FERROX"));
  const std::vector<std::vector<size_t>> ordenes = {{0, 1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1, 0}, {3, 0, 5, 1, 6, 2, 4}};
  for (const std::vector<size_t>& orden : ordenes) {
    std::vector<Tramo> en_este_orden;
    std::vector<std::string> solos;
    for (const size_t k : orden) {
      en_este_orden.push_back(tramos[k]);
      for (std::string& h : terminos(texto, {tramos[k]})) solos.push_back(std::move(h));
    }
    EXPECT_THAT(terminos(texto, en_este_orden), ElementsAreArray(solos)) << orden[0];
  }
}

TEST(AliasDelDocumento, LaFormaJuridicaDeCadaTramoComoSolo) {
  // Spans in turn that end in the same legal form, in another, in none, or past ASCII give
  // what each span gives alone.
  const std::string aparte = std::string(" ").append(420, 'x').append(" ");
  const std::vector<std::string> nombres = {
      "Talleres Quimbar Ventura, S.L.", "Talleres Quimbar Ventura, S.L.", "Talleres Quimbar Ventura",
      "Talleres Quimbar Ventura, S.A.", "Talleres Quimbar Ventura S.\u00E0 r.l.", "Talleres Quimbar Ventura, S.L."};
  std::string texto;
  std::vector<Tramo> tramos;
  for (const std::string& nombre : nombres) {
    tramos.push_back({texto.size(), texto.size() + nombre.size(), kOrganizacion, 1, 0});
    texto.append(nombre).append(" firma. Quimbar compra. TQV vende.").append(aparte);
  }
  std::vector<std::string> solos;
  for (const Tramo& t : tramos)
    for (std::string& h : terminos(texto, {t})) solos.push_back(std::move(h));
  // The spans without a form of their own, the third and the fifth ("r.l." alone is none),
  // give nothing.
  std::vector<std::string> esperados;
  for (int k = 0; k < 4; ++k) esperados.insert(esperados.end(), {"TQV", "Talleres Quimbar", "Quimbar"});
  EXPECT_THAT(solos, ElementsAreArray(esperados));
  EXPECT_THAT(terminos(texto, tramos), ElementsAreArray(solos));
}

TEST(AliasDelDocumento, LasInicialesPasanPorLosEnlacesEnMayusculas) {
  // A capitalised linking word gives no initial, of one letter or of more.
  for (const std::string nombre : {"Talleres Quimbar De Ventura, S.L.", "Talleres Quimbar Y Ventura, S.L.",
                                   "Talleres Quimbar Of Ventura, S.L."}) {
    const std::string texto = nombre + " firma. TQV vende.";
    EXPECT_THAT(terminos(texto, {sobre(texto, nombre, kOrganizacion)}), ElementsAre("TQV", "Talleres Quimbar", "Quimbar")) << nombre;
  }
}

TEST(AliasDelDocumento, ElAliasEnMayusculasEntreComillasSinParentesis) {
  // A quoted alias after an organisation's name, with no bracket in its window: near the name
  // it is read, past the reach of the quote it is not.
  const std::string cerca = "Quimbar Ventura, S.A., en adelante \u201CQVSA\u201D, compra. QVSA paga.";
  EXPECT_THAT(terminos(cerca, {sobre(cerca, "Quimbar Ventura, S.A.", kOrganizacion)}), ElementsAre("Quimbar", "QVSA"));
  const std::string lejos = "Quimbar Ventura, S.A. compra " + std::string(130, 'x') + " \u201CQVSA\u201D. QVSA paga.";
  EXPECT_THAT(terminos(lejos, {sobre(lejos, "Quimbar Ventura, S.A.", kOrganizacion)}), ElementsAre("Quimbar"));
}

TEST(AliasDelDocumento, LasLineasEnBlancoCortanLaVentanaDeCadaTramoComoSolo) {
  // A blank line ends a span's window: right after the span, before its bracket or quote,
  // after them, and in windows that overlap. Where the blank lines are is kept from one span
  // to the next; spans in any order give what each gives alone.
  const std::string texto =
      "Ferrox Holding, S.A.\n\n(\u201CFERROX\u201D) compra. Ferrox Holding, S.A. (\u201CFERROX\u201D) vende.\n\n"
      "Ana Soler Vidal, en adelante \"Soler Vidal\", firma.\n\nAna Soler Vidal\n\n, en adelante \"Soler Vidal\".\n"
      "\nFerrox Holding, S.A. (\u201CFERROX\u201D)\n\n";
  std::vector<Tramo> tramos;
  for (const auto& [nombre, categoria] : std::vector<std::pair<std::string, uint8_t>>{
           {"Ferrox Holding, S.A.", kOrganizacion}, {"Ana Soler Vidal", kPersona}})
    for (size_t p = texto.find(nombre); p != std::string::npos; p = texto.find(nombre, p + 1))
      tramos.push_back({p, p + nombre.size(), categoria, 1, 0});
  std::sort(tramos.begin(), tramos.end(), [](const Tramo& a, const Tramo& b) { return a.inicio < b.inicio; });
  ASSERT_EQ(tramos.size(), 5u);
  std::vector<std::string> en_orden;
  for (const Tramo& t : tramos)
    for (std::string& h : terminos(texto, {t})) en_orden.push_back(std::move(h));
  EXPECT_THAT(en_orden, ElementsAre("FERROX", "FERROX", "Soler Vidal", "FERROX", "FERROX"));
  const std::vector<std::vector<size_t>> ordenes = {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {2, 0, 4, 1, 3}};
  for (const std::vector<size_t>& orden : ordenes) {
    std::vector<Tramo> en_este_orden;
    std::vector<std::string> solos;
    for (const size_t k : orden) {
      en_este_orden.push_back(tramos[k]);
      for (std::string& h : terminos(texto, {tramos[k]})) solos.push_back(std::move(h));
    }
    EXPECT_THAT(terminos(texto, en_este_orden), ElementsAreArray(solos)) << orden[0];
  }
}

TEST(AliasDelDocumento, SoloTramosDePersonaUOrganizacionActivos) {
  const std::string t = "Juan Pérez García (hereinafter “Pérez García”) signs.";
  EXPECT_THAT(terminos(t, {sobre(t, "Juan Pérez García", kPersona)}, {kOrganizacion}), IsEmpty());
  EXPECT_THAT(terminos(t, {sobre(t, "Juan Pérez García", kDireccion)}), IsEmpty());
  // A span that ends inside a character is passed over.
  Tramo roto = sobre(t, "Juan Pérez", kPersona);
  roto.fin -= 1;
  EXPECT_THAT(terminos(t, {roto}), IsEmpty());
  // Two spans of one party both give their terms.
  EXPECT_THAT(terminos(t, {sobre(t, "Juan Pérez García", kPersona), sobre(t, "Juan Pérez García", kPersona)}),
              ElementsAre("Pérez García", "Pérez García"));
}

TEST(AliasDelDocumento, SiglaEntreParentesis) {
  const std::string_view nombre = "Asociación Central de Mecánicos Españoles";
  EXPECT_EQ(sigla_entre_parentesis(nombre, " (ACME) firma"), "ACME");
  EXPECT_EQ(sigla_entre_parentesis(nombre, "  (ACME)"), "ACME");
  EXPECT_EQ(sigla_entre_parentesis(nombre, "   (ACME)"), std::nullopt);
  EXPECT_EQ(sigla_entre_parentesis(nombre, " (ACE)"), "ACE");  // initials may be left out, never reordered
  EXPECT_EQ(sigla_entre_parentesis(nombre, " (AMCE)"), std::nullopt);
  EXPECT_EQ(sigla_entre_parentesis(nombre, " (CAME)"), std::nullopt);
  EXPECT_EQ(sigla_entre_parentesis(nombre, " (AC)"), std::nullopt);
  EXPECT_EQ(sigla_entre_parentesis(nombre, " (ACME"), std::nullopt);
}

TEST(AliasDelDocumento, RutinasDePalabras) {
  EXPECT_EQ(recortar_no_alfanumericos("«ACME»,"), "ACME");
  EXPECT_EQ(recortar_no_alfanumericos("..."), "");
  IteradorDePalabras it{"(Smith & Co.)"};
  std::vector<std::string> palabras;
  while (auto w = siguiente_palabra_limpia_con_et(it)) palabras.emplace_back(*w);
  EXPECT_THAT(palabras, ElementsAre("Smith", "&", "Co"));
  EXPECT_THAT(letras_plegadas_del_texto("1-É"), ElementsAre(U'e'));
  EXPECT_THAT(iniciales_de_palabras_capitalizadas("Asociación de Técnicos-Expertos"), ElementsAre(U'a', U't', U'e'));
  EXPECT_THAT(iniciales_de_palabras_capitalizadas("(Banco) de Crédito Agrícola"), ElementsAre(U'b', U'c', U'a'));
  EXPECT_FALSE(tiene_caracter_no_mayuscula("ÁBC"));
  EXPECT_TRUE(tiene_caracter_no_mayuscula("AB."));
  EXPECT_TRUE(tiene_caracter_no_mayuscula("Ab"));
  EXPECT_EQ(palabra_alfanumerica_anterior("la Ferrox,", 10), "Ferrox");
  EXPECT_EQ(iniciales_sin_enlaces(std::vector<std::string_view>{"Banco", "de", "Crédito", "y", "Ahorro"}), "bca");
  EXPECT_EQ(texto_plegado_por_palabras("  Pérez\tGARCÍA "), "perez garcia");
}

TEST(AliasDelDocumento, TextoPlegadoPorPalabrasComoCaracterACaracter) {
  // Folded a character at a time, the way every byte of the text once was.
  const auto caracter_a_caracter = [](std::string_view texto) {
    std::string salida;
    for (std::string_view w : trozos_sin_blancos(texto)) {
      if (!salida.empty()) salida.push_back(' ');
      for (size_t i = 0; i < w.size();) empujar_caracter_plegado(leer_caracter(w, i, &i), salida);
    }
    return salida;
  };
  const struct Caso {
    std::string texto;
    std::string plegado;
  } casos[] = {
      {"Talleres GIL 12, S.L.", "talleres gil 12, s.l."},
      {"  Stra\u00DFe \u00C1NGEL\u00A0M\u00FCller ", "stra\u00DFe angel muller"},
      {"Jose\u0301 \u0301 Ruiz", "jose  ruiz"},
      {std::string("A\0B c", 5), std::string("a\0b c", 5)},
      {"\x01\x7F~ {x}", "\x01\x7F~ {x}"},
      {"\xC3 \xFF\xFE abc", caracter_a_caracter("\xC3 \xFF\xFE abc")},
      // Long runs of small letters, with the bytes just outside a-z and a capital among them.
      {"Quintanillaceberenguer abcdefgh`ijklmnop{qrstuvwxyzZ", "quintanillaceberenguer abcdefgh`ijklmnop{qrstuvwxyzz"},
      {"abcdefgh\u00E9ijklmnop", "abcdefgheijklmnop"},
      // A word's last bytes and the space after it, single or not, near the text's end.
      {"ABCDEFG H", "abcdefg h"},
      {"Ab  Cd\t e ", "ab cd e"},
      {"S.L. ", "s.l."},
      {"", ""},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(texto_plegado_por_palabras(c.texto), c.plegado) << c.texto;
    EXPECT_EQ(texto_plegado_por_palabras(c.texto), caracter_a_caracter(c.texto)) << c.texto;
  }
  std::string todos;
  for (int b = 1; b < 256; ++b) todos.push_back(static_cast<char>(b));
  EXPECT_EQ(texto_plegado_por_palabras(todos), caracter_a_caracter(todos));
  // Every ASCII byte, each between white space and all in one word.
  std::string ascii_sueltos, ascii_juntos;
  for (int b = 0; b < 128; ++b) {
    ascii_sueltos.append({static_cast<char>(b), ' ', '\t', static_cast<char>(b), 'A'});
    ascii_juntos.push_back(static_cast<char>(b));
  }
  EXPECT_EQ(texto_plegado_por_palabras(ascii_sueltos), caracter_a_caracter(ascii_sueltos));
  EXPECT_EQ(texto_plegado_por_palabras(ascii_juntos), caracter_a_caracter(ascii_juntos));
  // Words of capitals and signs that end, or meet a byte past ASCII or a control byte, at
  // every place of an eight-byte block, from every start.
  for (size_t delante = 0; delante < 9; ++delante) {
    const std::string t = std::string(delante, ' ') +
                          "TALLERES.GIL,S.L. Ab C MART\u00CDNEZ-\u00D1O\u00D1O AbCdEfGhIjK\x01LmN Zz\tQ;R:S/T";
    EXPECT_EQ(texto_plegado_por_palabras(t), caracter_a_caracter(t)) << delante;
    const std::string corto = t.substr(0, t.size() - delante);
    EXPECT_EQ(texto_plegado_por_palabras(corto), caracter_a_caracter(corto)) << delante;
  }
}

TEST(AliasDelDocumento, TextoPlegadoPorPalabrasTrasLoQueYaHay) {
  // What is there already is no word of the text: a first word that folds to nothing leaves
  // no space after it, as it leaves none at the start of a text of its own.
  const struct Caso {
    std::string previo, texto, esperado;
  } casos[] = {
      {"1", "  Pérez\tGARCÍA ", "1perez garcia"},
      {"0", "\u0301 Ana", "0ana"},
      {"0", "Ana \u0301 Ruiz", "0ana  ruiz"},
      {"1", "   ", "1"},
      {"", "Talleres GIL 12, S.L.", "talleres gil 12, s.l."},
  };
  for (const Caso& c : casos) {
    std::string salida = c.previo;
    anadir_texto_plegado_por_palabras(c.texto, salida);
    EXPECT_EQ(salida, c.esperado) << c.texto;
    EXPECT_EQ(salida, c.previo + texto_plegado_por_palabras(c.texto)) << c.texto;
  }
}

TEST(AliasDelDocumento, PrimerTextoEntreComillas) {
  const struct Caso {
    std::string texto;
    bool con_apostrofo;
    std::optional<size_t> posicion;
    std::string dentro;
  } casos[] = {
      {"la empresa \"Acme\" y", true, 11, "Acme"},
      {"l'Acme 'Beta' \"Gamma\"", true, 1, "Acme "},
      {"l'Acme 'Beta' \"Gamma\"", false, 14, "Gamma"},
      {"en \u00ABAcme\u00BB hoy", true, 3, "Acme"},
      {"en \u201CAcme\u201D hoy", false, 3, "Acme"},
      {"en \u201EAcme\u201C hoy", false, 3, "Acme"},
      {"sin cierre \"Acme", true, std::nullopt, ""},
      {"sin comillas en absoluto", true, std::nullopt, ""},
      // A lead byte takes the quote after it into its character: the next quote opens.
      {"mal \xC3\"Acme\" bien", true, std::nullopt, ""},
      {"mal \xC3\"Acme\" \"bien\"", true, 10, " "},
      {"\xE2\x80\"x\" \xF0", false, std::nullopt, ""},
      {"\"\"", true, 0, ""},
      {"", true, std::nullopt, ""},
  };
  for (const Caso& c : casos) {
    const std::optional<TextoEntreComillas> r = primer_texto_entre_comillas(c.texto, c.con_apostrofo);
    ASSERT_EQ(r.has_value(), c.posicion.has_value()) << c.texto;
    if (!r) continue;
    EXPECT_EQ(r->posicion, *c.posicion) << c.texto;
    EXPECT_EQ(r->texto, c.dentro) << c.texto;
  }
}

// Long stretches of bytes next to the quotes ('!' '#' '&' '(' and DEL) are passed over in
// blocks: the first quote is found wherever it falls within or across them.
TEST(AliasDelDocumento, PrimerTextoEntreComillasTrasUnTramoLargo) {
  const std::string relleno = "a!#&(\x7fz~ !#&(b";
  const struct Abre {
    std::string abre, cierra;
    bool con_apostrofo;
  } comillas[] = {{"\"", "\"", false}, {"'", "'", true}, {"\u00AB", "\u00BB", false}, {"\u201C", "\u201D", false}};
  for (const Abre& q : comillas) {
    for (size_t antes = 0; antes <= 2 * relleno.size(); ++antes) {
      std::string texto;
      while (texto.size() < antes) texto += relleno;
      texto.resize(antes);
      texto += q.abre + "Acme" + q.cierra + relleno;
      const std::optional<TextoEntreComillas> r = primer_texto_entre_comillas(texto, q.con_apostrofo);
      ASSERT_TRUE(r.has_value()) << antes << " " << q.abre;
      EXPECT_EQ(r->posicion, antes) << q.abre;
      EXPECT_EQ(r->texto, "Acme") << antes << " " << q.abre;
    }
  }
  // Without the apostrophe among the quotes, a long stretch with only apostrophes has none.
  EXPECT_FALSE(primer_texto_entre_comillas(relleno + relleno + "'Acme'" + relleno, false).has_value());
}

TEST(AliasDelDocumento, FrasesDeAlias) {
  for (const char* t : {"en adelante, ", "hereinafter ", "ci-après ", "im Folgenden ", "di seguito ", "doravante ",
                        "la empresa, en lo sucesivo:"})
    EXPECT_TRUE(termina_en_frase_de_alias(t)) << t;
  for (const char* t : {"adelante", "whereinafter", "", "la sociedad"}) EXPECT_FALSE(termina_en_frase_de_alias(t)) << t;
}

TEST(AliasDelDocumento, ElNombreCortoSeguidoDeLaPalabraSiguiente) {
  // The word after the name is the span's next word, or begins it, only up to its run's end:
  // a letter, a digit or a character past ASCII right after it makes another word.
  const struct Caso {
    std::string texto, siguiente;
    bool suelto;
  } casos[] = {
      {"Ferrox Savim", "Savim", true},
      {"Ferrox Savim, S.L. vende.", "Savim", true},
      {"Ferrox Savim-Norte vende.", "Savim-Norte", true},
      {"Ferrox Sav vende.", "Savim", true},
      {"Ferrox Savim2 vende.", "Savim", false},
      {"Ferrox Savimez vende.", "Savim", false},
      {"Ferrox Savim\u00E9 vende.", "Savim", false},
      {"Ferrox Savim vende.", "", false},
  };
  for (const Caso& c : casos) {
    IndiceDelDocumento i(c.texto);
    EXPECT_EQ(aparece_suelto(i, "Ferrox", c.siguiente, ""), c.suelto) << c.texto << " / " << c.siguiente;
  }
}

TEST(AliasDelDocumento, ElNombreCortoTrasLaPalabraAnterior) {
  // A person's name right before the name makes it no free one, unless it is the span's word
  // before the name: a whole run of letters, the text's start or no letter before it.
  const struct Caso {
    std::string texto, anterior;
    bool suelto;
  } casos[] = {
      {"Talleres Savim vende.", "Talleres", true},
      {"dijo Carlos Savim vende.", "Carlos", true},
      {"dijo Carlos Savim vende.", "Talleres", false},
      {"dijo Carlos Savim vende.", "arlos", false},
      {"dijo \u00C1ngel Savim vende.", "ngel", false},
      {"dijo Carlos Savim vende.", "", false},
  };
  for (const Caso& c : casos) {
    IndiceDelDocumento i(c.texto);
    EXPECT_EQ(aparece_suelto(i, "Savim", "", c.anterior), c.suelto) << c.texto << " / " << c.anterior;
  }
}

TEST(AliasDelDocumento, PruebasDelNombreCorto) {
  {
    IndiceDelDocumento i("Pérez Hermanos vende. Pérez, S.L. compra.");
    EXPECT_TRUE(aparece_suelto(i, "Pérez", "Hermanos", ""));
  }
  {
    IndiceDelDocumento i("Pérez Hermanos vende. Pérez Martínez compra.");
    EXPECT_FALSE(aparece_suelto(i, "Pérez", "Hermanos", ""));
  }
  {
    IndiceDelDocumento i("Pérez Hermanos vende. Lo dijo Juan Pérez.");
    EXPECT_FALSE(aparece_suelto(i, "Pérez", "Hermanos", ""));
  }
  {
    IndiceDelDocumento i("Pérezgómez Martínez vende.");
    EXPECT_TRUE(aparece_suelto(i, "Pérez", "", ""));
  }
  {
    IndiceDelDocumento i("Ferrox Group vende. Ferrox paga.");
    EXPECT_FALSE(no_seguido_de_continuacion(i, "Ferrox"));
  }
  {
    IndiceDelDocumento i("Ferrox Madrid Norte Group vende.");
    EXPECT_TRUE(no_seguido_de_continuacion(i, "Ferrox"));
  }
  {
    IndiceDelDocumento i("La ferrox vende y Ferrox compra.");
    EXPECT_TRUE(aparece_tras_articulo(i, "Ferrox"));
    EXPECT_FALSE(es_nombre_distintivo(i, "Ferrox"));  // written in lower case elsewhere
  }
  {
    IndiceDelDocumento i("Ferrox compra.");
    EXPECT_FALSE(aparece_tras_articulo(i, "Ferrox"));
    EXPECT_TRUE(es_nombre_distintivo(i, "Ferrox"));
    EXPECT_FALSE(es_nombre_distintivo(i, "Xolo"));  // four letters
  }
  EXPECT_FALSE(contiene_palabra_de_organizacion(""));
  EXPECT_FALSE(contiene_palabra_de_organizacion("... ,"));
  EXPECT_TRUE(contiene_palabra_de_organizacion("Universidad de Salamanca"));
  EXPECT_FALSE(contiene_palabra_de_organizacion("Ferrox Servicios, S.L."));
}

TEST(AliasDelDocumento, LetrasDeLaPalabraVecinaAsciiYDeOtras) {
  // The letters that end at a place, or at the character before it when that is none: ASCII
  // letters and the others alike, back to the text's start or to a character that is none.
  const struct Anterior {
    std::string texto;
    size_t fin;
    std::string palabra;
  } anteriores[] = {
      {"Martínez", 9, "Martínez"},
      {"dijo «Núñez»", 16, "Núñez"},
      {"x Ñu", 5, "Ñu"},
      {"a1b", 3, "b"},
      {"Juan ", 5, "Juan"},
      {"", 0, ""},
  };
  for (const Anterior& c : anteriores) EXPECT_EQ(palabra_alfanumerica_anterior(c.texto, c.fin), c.palabra) << c.texto;
  // A word after the name continues it by its letters, up to the first character that is none.
  const struct Siguiente {
    std::string texto;
    bool libre;
  } siguientes[] = {
      {"Ferrox Fundación vende.", false},
      {"Ferrox Fundación1 vende.", false},
      {"Ferrox Fundaci»n vende.", true},
      {"Ferrox Norte Fundación", false},
      {"Ferrox Grupos vende.", true},
      // A word of one letter continues none, and the word after it is still read.
      {"Ferrox S.L. vende.", true},
      {"Ferrox S. Group vende.", false},
      {"Ferrox Ñ Fundación", false},
  };
  for (const Siguiente& c : siguientes) {
    IndiceDelDocumento i(c.texto);
    EXPECT_EQ(no_seguido_de_continuacion(i, "Ferrox"), c.libre) << c.texto;
  }
}

TEST(AliasDelDocumento, NombresDistintivosDeLetrasAsciiYDeOtras) {
  // A word of ASCII letters alone is asked of its fold and of its one run, any other word
  // through the general tests: both turn away a generic head, a legal form, a common word, a
  // person's name and a company word, accented or not.
  IndiceDelDocumento indice("Ferrox compra. la mesa.");
  const std::vector<std::pair<std::string, bool>> casos = {
      {"Ferrox", true},      {"F\u00EBrrox", true},  {"Quimbar", true},       {"Ferrox1", true},
      {"Bankhaus", true},    {"Talleres", false},    {"T\u00E1lleres", false}, {"Limited", false},
      {"L\u00EDmited", false}, {"Desde", false},      {"Desd\u00E9", false},    {"Carlos", false},
      {"C\u00E1rlos", false},  {"Metallbau", false},  {"M\u00E9tallbau", false}, {"Servicios", false},
      {"Ferroxbau", false},  {"Sociedad", false},    {"Mesas", true},          {"Xolo", false},
      {"Compra", false},  // written in lower case in the text
      {"COMPRA", false},     {"CoMpRa", false},      {"FERROX", true},
  };
  for (const auto& [palabra, distintiva] : casos) EXPECT_EQ(es_nombre_distintivo(indice, palabra), distintiva) << palabra;
  // A word of ASCII letters is folded as its letters are counted while it fits 64 bytes, and
  // apart beyond; a word past ASCII is folded apart whatever its size.
  const std::string letras_64(63, 'q'), letras_65(64, 'q');
  IndiceDelDocumento largas("la qq.");
  for (const std::string& palabra : {"Z" + letras_64, "Z" + letras_65, "\u00C9" + letras_64})
    EXPECT_TRUE(es_nombre_distintivo(largas, palabra)) << palabra.size();
}

TEST(AliasDelDocumento, ConjuntosDelDocumento) {
  std::optional<ConjuntoDeTextos> siglas, minusculas;
  // G7 has one letter: an acronym needs two.
  const std::string t = "La ONU, A&B y G7 (X) ABCDEFGH AB-12 12 Peña peña abc123";
  EXPECT_THAT(siglas_del_documento(siglas, t), UnorderedElementsAre("ONU", "A&B"));
  EXPECT_THAT(palabras_en_minuscula_del_documento(minusculas, t), UnorderedElementsAre("y", "pena", "abc123"));
  IndiceDelDocumento i("Ver TASL, (ACME) y B-2 o x.y");
  EXPECT_TRUE(i.aparece_como_palabra("TASL"));
  EXPECT_FALSE(i.aparece_como_palabra("ACME"));  // after a bracket
  EXPECT_TRUE(i.aparece_como_palabra("B-2"));
  EXPECT_FALSE(i.aparece_como_palabra("B"));     // a digit follows the hyphen
  EXPECT_FALSE(i.aparece_como_palabra("x"));
}

TEST(AliasDelDocumento, PalabrasSueltasDeUnTextoLargo) {
  // Words repeated all over a long text, words alike in their first eight bytes and length,
  // and words seen once far apart: each is found exactly where it stands free.
  std::string t;
  for (int k = 0; k < 400; ++k) {
    t += "de la Ferrox abcdefgh1 ";
    t += (k % 2 == 0) ? "abcdefgh2, " : "abcdefgh3. ";
    t += 'x';
    t += std::to_string(k);
    t += ' ';
  }
  t += "abcdefgh4-5 (cerrado) abcdefgh1@ fin";
  struct Caso {
    std::string_view palabra;
    bool suelta;
  } casos[] = {
      {"de", true},          {"la", true},           {"Ferrox", true},      {"ferrox", false},
      {"abcdefgh1", true},   {"abcdefgh2", true},    {"abcdefgh3", true},   {"abcdefgh4-5", true},
      {"abcdefgh4", false},  {"abcdefgh5", false},   {"abcdefgh1@", true},  {"cerrado", false},
      {"x0", true},          {"x399", true},         {"x400", false},       {"x17", true},
      {"fin", true},         {"abcdefgh", false},    {"", false},           {"de la", false},
  };
  IndiceDelDocumento i(t);
  for (const Caso& c : casos) EXPECT_EQ(i.aparece_como_palabra(c.palabra), c.suelta) << c.palabra;
  IndiceDelDocumento corto("de de de abcdefgh1 abcdefgh2 abcdefgh1 abcdefgh2");
  for (const Caso& c : casos)
    EXPECT_EQ(corto.aparece_como_palabra(c.palabra),
              c.palabra == "de" || c.palabra == "abcdefgh1" || c.palabra == "abcdefgh2")
        << c.palabra;
}

TEST(AliasDelDocumento, PalabrasSueltasConLetrasNoAsciiYPiezasLargas) {
  // Letters past ASCII belong to a word, a no-break space parts words like a space, a joiner
  // before '@' ends the word, and a piece longer than 64 bytes stores none of its prefixes.
  const std::string larga(70, 'q');
  const std::string t = "Peña\u00a0Núñez,x " + larga + ",fin a.@b c_d " + std::string(64, 'z') + " e\u2003f";
  struct Caso {
    std::string palabra;
    bool suelta;
  } casos[] = {
      {"Peña", true},  {"Núñez", true},   {"Núñez,x", true},      {"Pe", false},
      {larga, false},  {"qq", false},     {"a", true},            {"a.@b", true},
      {"a.", false},   {"c_d", true},     {"c", false},           {std::string(64, 'z'), true},
      {"e", true},     {"f", true},       {"fin", false},         {"x", false},
  };
  IndiceDelDocumento i(t);
  for (const Caso& c : casos) EXPECT_EQ(i.aparece_como_palabra(c.palabra), c.suelta) << c.palabra;
}

TEST(AliasDelDocumento, SiglasSeparadasPorBlancosNoAscii) {
  // No-break, ideographic and em spaces part words as a space does; a non-ASCII capital
  // stays inside its word.
  std::optional<ConjuntoDeTextos> siglas;
  const std::string t = "ONU\u00a0OTAN\tUE\u3000\u00abFMI\u00bb \u00c9TÉ x\u2003ÑB\u00a0";
  EXPECT_THAT(siglas_del_documento(siglas, t), UnorderedElementsAre("ONU", "OTAN", "UE", "FMI", "ÉTÉ", "ÑB"));
}

TEST(AliasDelDocumento, PruebasDeTramos) {
  EXPECT_FALSE(no_repite_lo_anterior("Madrid, Madrid", 8, 14));
  EXPECT_TRUE(no_repite_lo_anterior("Madrid, Madrileño", 8, 18));
  EXPECT_TRUE(no_repite_lo_anterior("Madrid", 0, 6));

  const std::vector<Tramo> tramos = {{0, 8, kPersona, 1, 0}, {20, 30, 240, 1, 0}, {40, 50, kOrganizacion, 1, 0}};
  const std::vector<uint8_t> activos = {kPersona, kOrganizacion, 240};
  EXPECT_EQ(tramos_absorbibles(tramos, activos, {}, 10, 20, kOrganizacion), std::nullopt);  // touching is no overlap
  const auto f = tramos_absorbibles(tramos, activos, {}, 0, 12, kOrganizacion);
  ASSERT_TRUE(f);
  EXPECT_THAT(f->indices, ElementsAre(0u));
  EXPECT_EQ(tramos_absorbibles(tramos, activos, {}, 2, 12, kOrganizacion), std::nullopt);  // a person sticks out
  EXPECT_EQ(tramos_absorbibles(tramos, activos, {}, 18, 32, kOrganizacion), std::nullopt);  // an active phone
  const auto g = tramos_absorbibles(tramos, activos, {}, 44, 60, kOrganizacion);  // organisations merge
  ASSERT_TRUE(g);
  EXPECT_EQ(g->inicio, 40u);
  EXPECT_EQ(g->fin, 60u);

  const std::string texto = "Firma: Ana Ruiz Pérez\n\nfin";
  const std::vector<uint8_t> libres(texto.size(), 0);
  EXPECT_TRUE(comprobar_nombre_del_tramo(texto, libres, nullptr, 7, 21));
  EXPECT_FALSE(comprobar_nombre_del_tramo(texto, libres, nullptr, 7, 26));  // across a blank line
  std::vector<uint8_t> marcadas = libres;
  marcadas[10] = 1;
  EXPECT_FALSE(comprobar_nombre_del_tramo(texto, marcadas, nullptr, 7, 21));
  // With every byte free, the span's text alone gives the answer.
  EXPECT_TRUE(comprobar_texto_del_nombre(texto.substr(7, 14), nullptr));
  EXPECT_FALSE(comprobar_texto_del_nombre(texto.substr(7, 19), nullptr));
  EXPECT_FALSE(comprobar_texto_del_nombre("", nullptr));
  for (const std::string t : {"Ana Ruiz", "ana ruiz", "Ana\nRuiz", "Ana\n\nRuiz", "Ana\n \nRuiz", "la casa", "Ruiz.", "A"}) {
    const std::vector<uint8_t> sin_marcas(t.size(), 0);
    EXPECT_EQ(comprobar_texto_del_nombre(t, nullptr), comprobar_nombre_del_tramo(t, sin_marcas, nullptr, 0, t.size()))
        << t;
  }
}


TEST(AliasDelDocumento, NombreCortoSeguidoDeContinuacion) {
  // The short name's places are read once for both of its tests: a place that goes on with a
  // word that continues a company name keeps the short name out, after a generic head or as
  // the first word, and leaves the two-word name to its own walk.
  struct Caso {
    std::string texto, nombre;
    std::vector<std::string> esperado;
  };
  const std::vector<Caso> casos = {
      {"Talleres Pokafo Polatez, S.L. firma. Pokafo paga.", "Talleres Pokafo Polatez, S.L.",
       {"Talleres Pokafo", "Pokafo"}},
      {"Talleres Pokafo Polatez, S.L. firma. Pokafo paga. Luego Pokafo Holding compra.", "Talleres Pokafo Polatez, S.L.",
       {"Talleres Pokafo"}},
      {"Pokafo Polatez Servicios, S.L. firma. Pokafo paga.", "Pokafo Polatez Servicios, S.L.",
       {"Pokafo Polatez", "Pokafo"}},
      {"Pokafo Polatez Servicios, S.L. firma. Pokafo paga. Pokafo Group Lerida compra.", "Pokafo Polatez Servicios, S.L.",
       {"Pokafo Polatez"}},
  };
  for (const Caso& c : casos)
    EXPECT_THAT(terminos(c.texto, {sobre(c.texto, c.nombre, kOrganizacion)}), ElementsAreArray(c.esperado)) << c.texto;
}

// A class answer kept for the word stands in for classifying it; the common-word lists are
// asked whatever it says, each table finding its words as it reads them: a capitalised word
// of the folded tables, a word of the table read as written, and a long name in none.
TEST(AliasDelDocumento, PalabraConCategoriaOComunLeeLaClaseSabida) {
  const std::shared_ptr<const CatalogoDeReglas> catalogo = nuevo_catalogo_de_reglas();
  struct Caso {
    std::string_view palabra;
    uint8_t respuesta;
    bool esperada;
  };
  const Caso casos[] = {
      {"Titular", 0, true},                                   // classified: a person label
      {"Titular", kClasePreguntada, false},                   // kept: no class
      {"Ferrox", 0, false},                                   // no class, no common word
      {"Ferrox", kClasePreguntada | kConClase, true},         // kept: a class
      {"Ferrox", kConClase, false},                           // not asked: the bit alone says nothing
      {"the", kClasePreguntada, true},                        // a common word
      {"Los", kClasePreguntada, true},                        // a common word, capitalised
      {"Grupo", kClasePreguntada, true},                      // an indexed common word
      {"Administrador", kClasePreguntada, true},              // a fixed key
      {"fecha", kClasePreguntada, true},                      // a classifier word, as written
      {"Quintanillaceberenguer", kClasePreguntada, false},    // longer than any entry
  };
  for (const Caso& c : casos)
    EXPECT_EQ(palabra_con_categoria_o_comun(catalogo.get(), c.palabra, c.respuesta), c.esperada)
        << c.palabra << " " << int{c.respuesta};
  EXPECT_FALSE(palabra_con_categoria_o_comun(nullptr, "Titular"));
}

}  // namespace
}  // namespace motor
