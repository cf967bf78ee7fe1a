#include "motor/deteccion/pasada_de_documento.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/datos/codigos_de_categoria.h"
#include "motor/deteccion/etapas.h"
#include "motor/nucleo/perfil.h"

namespace motor {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using categoria::kPersona;
using categoria::kOrganizacion;
using categoria::kTelefono;

DecisionDeLaPolitica limpiar(std::vector<uint8_t> codigos) {
  DecisionDeLaPolitica d;
  d.codigos_a_limpiar = std::move(codigos);
  d.accion = 3;
  return d;
}

// The texts of the spans, in list order, each with its category.
std::vector<std::string> leer(std::string_view texto, const std::vector<Tramo>& tramos) {
  std::vector<std::string> r;
  for (const Tramo& t : tramos)
    r.push_back(std::to_string(t.categoria) + ":" + std::string(texto.substr(t.inicio, t.fin - t.inicio)) + "@" +
                std::to_string(t.inicio));
  return r;
}

Tramo en(std::string_view texto, std::string_view trozo, uint8_t categoria, size_t desde = 0) {
  const size_t p = texto.find(trozo, desde);
  EXPECT_NE(p, std::string_view::npos) << trozo;
  return {p, p + trozo.size(), categoria, 1, 0};
}

TEST(PasadaDeDocumento, UnaDecisionQueBloqueaNoTocaNada) {
  const std::string t = "Ana Ruiz Pérez firma. Ana Ruiz Pérez paga.";
  std::vector<Tramo> tramos = {en(t, "Ana Ruiz Pérez", kPersona)};
  DecisionDeLaPolitica d = limpiar({kPersona});
  d.accion = 4;
  EXPECT_FALSE(pasada_de_documento(t, tramos, d, Perfil{}));
  EXPECT_THAT(leer(t, tramos), ElementsAre("236:Ana Ruiz Pérez@0"));
}

TEST(PasadaDeDocumento, UnNombreHalladoUnaVezSeCubreEnTodoElTexto) {
  const std::string t = "Ana Ruiz Pérez firma.\nSaludos de Ana Ruiz Pérez, Ana Ruiz Pérez\nAna ruiz pérez no.";
  std::vector<Tramo> tramos = {en(t, "Ana Ruiz Pérez", kPersona)};
  EXPECT_TRUE(pasada_de_documento(t, tramos, limpiar({kPersona}), Perfil{}));
  // The occurrence written right after the same name is a doubled field and stays out.
  EXPECT_THAT(leer(t, tramos), ElementsAre("236:Ana Ruiz Pérez@0", "236:Ana Ruiz Pérez@34"));
}

TEST(PasadaDeDocumento, CientosDeNombresDistintosSeCubrenCadaUnoUnaVez) {
  // Past a few hundred distinct names the pass makes its tables of texts and names larger at
  // once: the names read before and after that, each written twice as a span, are each
  // gathered once, and each is covered where it is written again outside them.
  struct Caso {
    uint8_t categoria;
    std::string (*nombre)(int);
  };
  const std::vector<Caso> casos = {
      {kOrganizacion, [](int k) { return "Quimera Norte " + std::to_string(k); }},
      {kPersona, [](int k) { return std::string("Ana Be") + static_cast<char>('a' + k / 26) + static_cast<char>('a' + k % 26); }},
  };
  for (const Caso& c : casos) {
    std::string t;
    std::vector<Tramo> tramos;
    for (int k = 0; k < 300; ++k)
      for (int vez = 0; vez < 2; ++vez) {
        t += "Firma ";
        tramos.push_back({t.size(), t.size() + c.nombre(k).size(), c.categoria, 1, 0});
        t += c.nombre(k) + ".\n";
      }
    const size_t libres = t.size();
    t += "Hoy " + c.nombre(0) + ", " + c.nombre(255) + ", " + c.nombre(256) + " y " + c.nombre(299) + ".";
    const size_t antes = tramos.size();
    EXPECT_TRUE(pasada_de_documento(t, tramos, limpiar({c.categoria}), Perfil{}));
    std::vector<Tramo> nuevos(tramos.begin() + static_cast<std::ptrdiff_t>(antes), tramos.end());
    std::vector<std::string> esperados;
    for (const int k : {0, 255, 256, 299})
      esperados.push_back(std::to_string(c.categoria) + ":" + c.nombre(k) + "@" + std::to_string(t.find(c.nombre(k), libres)));
    EXPECT_THAT(leer(t, nuevos), ElementsAreArray(esperados)) << c.nombre(0);
  }
}

TEST(PasadaDeDocumento, NadaQueReunirNoCambiaNada) {
  const std::string t = "La casa es grande.";
  std::vector<Tramo> tramos = {en(t, "casa", 238)};
  EXPECT_FALSE(pasada_de_documento(t, tramos, limpiar({238}), Perfil{}));
  EXPECT_THAT(leer(t, tramos), ElementsAre("238:casa@3"));
}

TEST(PasadaDeDocumento, UnTelefonoNoSeExtiendeEntreCifras) {
  const std::string t = "Tel. 600 111 222. Otro: 7 600 111 222, 600 111 222-5 y 600 111 222.";
  std::vector<Tramo> tramos = {en(t, "600 111 222", kTelefono)};
  EXPECT_TRUE(pasada_de_documento(t, tramos, limpiar({kTelefono}), Perfil{}));
  EXPECT_THAT(leer(t, tramos), ElementsAre("240:600 111 222@5", "240:600 111 222@55"));
  // Not acted on, a number is not spread.
  std::vector<Tramo> solo = {en(t, "600 111 222", kTelefono)};
  EXPECT_FALSE(pasada_de_documento(t, solo, limpiar({kPersona}), Perfil{}));
}

// Numbers that open with few distinct bytes are found by skipping to those bytes, with many
// by reading every byte: both find every later occurrence, in text order.
TEST(PasadaDeDocumento, CadaTelefonoSeCubreDondeVuelveAEscribirse) {
  const std::vector<std::vector<std::string>> grupos = {
      {"600 111 222"},
      {"600 111 222", "611 222 333", "700 111 222"},
      {"600 111 222", "700 111 222", "800 111 222", "900 111 222"},
      {"600 111 222", "700 111 222", "800 111 222", "900 111 222", "+34 911 222 333"},
      {"100 111 222", "200 111 222", "300 111 222", "400 111 222", "500 111 222", "+34 911 222 333"},
      // Numbers that share their first two bytes, their last byte or their length with others.
      {"600 111 222", "600 222 3334", "699 111 222", "60 11", "+34 600 111"},
  };
  for (const std::vector<std::string>& numeros : grupos) {
    std::string t;
    for (const std::string& n : numeros) t += "Llame al " + n + ". ";
    const size_t repaso = t.size();
    t += "Repita:";
    for (auto n = numeros.rbegin(); n != numeros.rend(); ++n) t += " 5" + *n + " y " + *n + ",";
    std::vector<Tramo> tramos;
    std::vector<std::string> esperados;
    for (const std::string& n : numeros) {
      tramos.push_back(en(t, n, kTelefono));
      esperados.push_back("240:" + n + "@" + std::to_string(tramos.back().inicio));
    }
    for (auto n = numeros.rbegin(); n != numeros.rend(); ++n)
      esperados.push_back("240:" + *n + "@" + std::to_string(t.find(" y " + *n, repaso) + 3));
    EXPECT_TRUE(pasada_de_documento(t, tramos, limpiar({kTelefono}), Perfil{})) << t;
    EXPECT_THAT(leer(t, tramos), ElementsAreArray(esperados)) << t;
  }
}

TEST(PasadaDeDocumento, SiglasDefinidasEntreParentesis) {
  struct Caso {
    std::string texto;
    std::vector<std::string> siglas;
  };
  const std::vector<Caso> casos = {
      {"Tecnologías Avanzadas S.L. (TASL) firma.", {"TASL"}},
      {"Tecnologías Avanzadas S.L. (TASL) firma. TASL acepta.", {}},  // written alone elsewhere
      {"Tecnologías Avanzadas (TASL) firma.", {}},                     // no legal form
      {"Tecnologías Avanzadas S.L.   (TASL) firma.", {}},              // three spaces
      {"Tecnologías Avanzadas SL (TAS) firma.", {"TAS"}},
      {"Tecnologías Avanzadas SL (ATS) firma.", {}},  // the letters must follow from Avanzadas
      {"Tecnologías Avanzadas SL (TA) firma.", {}},
      {"Tecnologías Avanzadas GmbH (TAG) und (TAG).", {"TAG"}},
      // Each acronym once, in the order the text first defines it.
      {"Tecnologías Avanzadas GmbH (TAG), Talleres Gil SL (TGS) y Tecnologías Avanzadas GmbH (TAG).", {"TAG", "TGS"}},
      {"Tecnologías Avanzadas SL (TAS", {}},
  };
  for (const Caso& c : casos) EXPECT_THAT(siglas_definidas_entre_parentesis(c.texto), ElementsAreArray(c.siglas)) << c.texto;
}

TEST(PasadaDeDocumento, LaSiglaSeCubreDondeSeEscribe) {
  const std::string t = "Tecnologías Avanzadas S.L. (TASL) firma.\nPaga TASL, no TASLA.";
  std::vector<Tramo> tramos = {en(t, "Tecnologías Avanzadas S.L.", kOrganizacion)};
  // Written after the bracket, TASL is no longer alone only in the bracket: the text's other
  // "TASL" makes it free-standing, so the acronym is left undefined.
  EXPECT_FALSE(pasada_de_documento(t, tramos, limpiar({kOrganizacion}), Perfil{}));
  const std::string u = "Tecnologías Avanzadas S.L. (TASL) firma.";
  std::vector<Tramo> otros = {en(u, "Tecnologías Avanzadas S.L.", kOrganizacion)};
  EXPECT_TRUE(pasada_de_documento(u, otros, limpiar({kOrganizacion}), Perfil{}));
  EXPECT_THAT(leer(u, otros), ElementsAre("237:Tecnologías Avanzadas S.L.@0", "237:TASL@29"));
}

struct CasoDeExtension {
  std::string nombre;
  std::string texto;
  std::vector<std::string> piezas;
};

TEST(PasadaDeDocumento, ExtensionDeNombresReunidos) {
  const std::vector<CasoDeExtension> casos = {
      {"García", "García y Garcia y GARCÍA y garcía y Garcías.", {"236:García@0", "236:Garcia@10"}},
      {"Ana Ruiz", "Ana Ruiz y ANA RUIZ y Ana  Ruiz y Ana ruiz y ana ruiz.",
       {"236:Ana Ruiz@0", "236:ANA RUIZ@11", "236:Ana  Ruiz@22"}},
      // Written again right after itself, the name is a doubled field.
      {"García", "García, García y García", {"236:García@0", "236:García@19"}},
      {"Ana Ruiz", "Firma Ana\nRuiz hoy.", {"236:Ana@6", "236:Ruiz@10"}},
      {"Ga", "Ga Ga Ga", {}},  // two folded characters are never searched
      // A text of one word, with no other byte to end it: the walk stops at the text's end.
      {"Ruiz", "Ruiz", {"236:Ruiz@0"}},
      {"Ruiz", "Ruizes", {}},
      // A run of names is folded in longer stretches: a name across a stretch's end, accents,
      // marks and words that start no name inside a stretch change nothing.
      {"Ana Ruiz",
       "Ana Ruiz\tAna Ru\u00EDz\tana ruiz\tAna Rui\u0301z\tANA RUIZ\tAna Ruizes\tAnas Ruiz\tAna Ruiz y otros\tAna\nRuiz.",
       {"236:Ana Ruiz@0", "236:Ana Ruiz@69", "236:Ana@86", "236:Ruiz@90"}},
  };
  for (const CasoDeExtension& c : casos) {
    const std::vector<uint8_t> cubierto(c.texto.size(), 0);
    std::vector<Tramo> personas;
    const std::vector<NombreReunido> nombres = {{c.nombre, kPersona, 1}};
    const ExtensionDeNombres e = extender_nombres_reunidos(c.texto, {}, limpiar({kPersona}), nombres, cubierto, personas);
    EXPECT_THAT(leer(c.texto, personas), ElementsAreArray(c.piezas)) << c.texto;
    EXPECT_THAT(e.otras, IsEmpty());
  }
}

TEST(PasadaDeDocumento, NombresQueEmpiezanPorLaMismaPalabra) {
  // Many names share a first word, one is the start of another, one is a word that starts
  // a longer word, and one starts with a bracket: each is found where it is written whole.
  const std::string t =
      "Calle Mayor 12 y Calle Mayor 1, Calle Menor 3; Callejon Mayor 1, Calle. (ACME) x(ACME) Calle Mayor 1 Calle Mayor 1";
  const std::vector<NombreReunido> nombres = {{"Calle Mayor 1", kOrganizacion, 1},
                                              {"Calle  Mayor 12", kOrganizacion, 1},
                                              {"Calle Menor 3", kOrganizacion, 1},
                                              {"Calle", kOrganizacion, 1},
                                              {"(ACME)", kOrganizacion, 1}};
  const std::vector<uint8_t> cubierto(t.size(), 0);
  std::vector<Tramo> personas;
  const ExtensionDeNombres e = extender_nombres_reunidos(t, {}, limpiar({kOrganizacion}), nombres, cubierto, personas);
  EXPECT_THAT(leer(t, e.otras),
              ElementsAre("237:Calle Mayor 1@17", "237:Calle Mayor 1@87", "237:Calle Mayor 12@0", "237:Calle Menor 3@32",
                          "237:Calle@0", "237:Calle@17", "237:Calle@32", "237:Calle@65", "237:Calle@87",
                          "237:Calle@101", "237:(ACME)@72", "237:(ACME)@80"));
  EXPECT_THAT(personas, IsEmpty());
}

// A whole word of the text is walked only for names whose first word has its length and its
// first character folded: names of one length with other first characters, digits and first
// characters past ASCII find each only its own (the folded "Ãngel" is "angel").
TEST(PasadaDeDocumento, UnaPalabraEnteraSoloBuscaLosNombresDeSuLargoYSuPrimeraLetra) {
  const std::string t = "Rosa Gil, rosa gil y Ruiz Pons, Ross Gil; Ãngel Sanz e Angel Sanz. 12ab Cd y 13ab Cd; Rosa";
  std::vector<NombreReunido> nombres;
  for (const std::string_view n : {"Rosa Gil", "Ruiz Pons", "Ãngel Sanz", "12ab Cd"}) nombres.push_back({n, kOrganizacion, 1});
  std::vector<Tramo> personas;
  const ExtensionDeNombres e =
      extender_nombres_reunidos(t, {}, limpiar({kOrganizacion}), nombres, std::vector<uint8_t>(t.size(), 0), personas);
  std::vector<std::string> hallados;
  for (const Tramo& x : e.otras) hallados.push_back(t.substr(x.inicio, x.fin - x.inicio));
  EXPECT_THAT(hallados, ElementsAre("Rosa Gil", "Ruiz Pons", "Ãngel Sanz", "Angel Sanz", "12ab Cd"));
  EXPECT_THAT(personas, IsEmpty());
}

// Hundreds of names part after one shared first word, many at each character, some of them
// the start of another name: each is found where it is written, and only there.
TEST(PasadaDeDocumento, CientosDeNombresQueSeSeparanTrasLaMismaPalabra) {
  std::vector<std::string> textos;
  for (const char* inicial : {"B", "C", "D", "F", "G", "L", "M", "P", "R", "S", "T", "V"})
    for (const char* resto : {"a", "e", "i", "o", "u", "ar", "er", "or", "al", "el"})
      for (const char* cola : {"", "z", "s"}) textos.push_back(std::string("Grupo ") + inicial + resto + cola);
  std::string t;
  std::vector<NombreReunido> nombres;
  std::vector<std::string> esperadas;
  for (const std::string& x : textos) {
    esperadas.push_back("237:" + x + "@" + std::to_string(t.size()));
    t += x + ", ";
  }
  for (const std::string& x : textos) nombres.push_back({x, kOrganizacion, 1});
  const std::vector<uint8_t> cubierto(t.size(), 0);
  std::vector<Tramo> personas;
  const ExtensionDeNombres e = extender_nombres_reunidos(t, {}, limpiar({kOrganizacion}), nombres, cubierto, personas);
  EXPECT_THAT(leer(t, e.otras), ElementsAreArray(esperadas));
  EXPECT_THAT(personas, IsEmpty());
}

// The same names written twice over, the second time in the opposite order: once every name
// under the shared first word has been met, each is still found again where it next stands.
TEST(PasadaDeDocumento, CientosDeNombresTrasLaMismaPalabraEscritosDosVeces) {
  std::vector<std::string> textos;
  for (const char* inicial : {"B", "C", "D", "F", "G", "L", "M", "P", "R", "S", "T", "V"})
    for (const char* resto : {"a", "e", "i", "o", "u", "ar", "er", "or", "al", "el"})
      for (const char* cola : {"", "z", "s"}) textos.push_back(std::string("Grupo ") + inicial + resto + cola);
  std::string t;
  std::vector<size_t> primera(textos.size()), segunda(textos.size());
  for (size_t k = 0; k < textos.size(); ++k) {
    primera[k] = t.size();
    t += textos[k] + ", ";
  }
  t += "y luego:\n";
  for (size_t k = textos.size(); k-- > 0;) {
    segunda[k] = t.size();
    t += textos[k] + ", ";
  }
  std::vector<NombreReunido> nombres;
  std::vector<std::string> esperadas;
  for (size_t k = 0; k < textos.size(); ++k) {
    nombres.push_back({textos[k], kOrganizacion, 1});
    esperadas.push_back("237:" + textos[k] + "@" + std::to_string(primera[k]));
    esperadas.push_back("237:" + textos[k] + "@" + std::to_string(segunda[k]));
  }
  const std::vector<uint8_t> cubierto(t.size(), 0);
  std::vector<Tramo> personas;
  const ExtensionDeNombres e = extender_nombres_reunidos(t, {}, limpiar({kOrganizacion}), nombres, cubierto, personas);
  EXPECT_THAT(leer(t, e.otras), ElementsAreArray(esperadas));
  EXPECT_THAT(personas, IsEmpty());
}

TEST(PasadaDeDocumento, NombresQueSiguenLaMismaPalabraConLetrasDeOtrasEscrituras) {
  // After the shared first word come a Cyrillic, a Latin and a Greek letter, whose order as
  // characters is not the order of their bytes: each name is still found where it is written.
  const std::string t = "Grupo \u0416\u0443\u043A y Grupo Zeta y Grupo \u03A9mega y Grupo \u0416\u0443\u043A.";
  const std::vector<NombreReunido> nombres = {{"Grupo \u0416\u0443\u043A", kOrganizacion, 1},
                                              {"Grupo Zeta", kOrganizacion, 1},
                                              {"Grupo \u03A9mega", kOrganizacion, 1}};
  const std::vector<uint8_t> cubierto(t.size(), 0);
  std::vector<Tramo> personas;
  const ExtensionDeNombres e = extender_nombres_reunidos(t, {}, limpiar({kOrganizacion}), nombres, cubierto, personas);
  EXPECT_THAT(leer(t, e.otras), ElementsAre("237:Grupo \u0416\u0443\u043A@0", "237:Grupo \u0416\u0443\u043A@43",
                                            "237:Grupo Zeta@15", "237:Grupo \u03A9mega@28"));
  EXPECT_THAT(personas, IsEmpty());
}

TEST(PasadaDeDocumento, LasPalabrasQuePlieganSoloAlgunosTrozosHallanLoQueElTextoEnteroPlegado) {
  // The names that start with a word are looked for by folding only the stretches around the
  // words they may start at; a name that starts with another character has the whole text
  // folded. With such a name added (written nowhere), the other names must be found alike.
  const std::vector<NombreReunido> nombres = {{"Ana Ruiz", kOrganizacion, 1},      {"\u00C9lodie Durand", kOrganizacion, 1},
                                              {"Stra\u00DFe 12", kOrganizacion, 1}, {"Ruiz", kOrganizacion, 1},
                                              {"Zo\u00EB Ba", kOrganizacion, 1},     {"I\u0307stanbul Sa", kOrganizacion, 1},
                                              {"Talleres Gil 1, S.L.", kOrganizacion, 1},
                                              {"R2D2 Sistemas", kOrganizacion, 1}};
  const std::vector<std::string> textos = {
      "Ana Ruiz, xAna Ruiz, Ana Ruizx, Anaé Ruiz, éAna Ruiz, «Ana Ruiz», ANA RUIZ.",
      "Ana\t\t  Ruiz y Ana\u00A0Ruiz y Ana\u2003 Ruiz y Ana\nRuiz y Ana \u0301Ruiz y Ana\u0301 Ruiz",
      "\u00C9lodie Durand, E\u0301lodie Durand, \u00E9lodie durand, ELODIE DURAND, Élodie  Durand",
      "Strasse 12, Straße 12, STRASSE 12, Stra\u00DFe 123, 12 Straße 12",
      "Zoë Ba, Zoe\u0308 Ba, Zoe Ba, ZOË BA\u0301, Zo\u00EB\u00A0\u00A0Ba",
      "\u0130stanbul Sa, istanbul Sa, I\u0307stanbul Sa, İSTANBUL SA",
      "Ruiz", "  Ana Ruiz", "Ana Rui", "\u0301Ana Ruiz\u0301", "Ana  \t  \n  Ruiz  Ruiz\u00A0Ruiz",
      // Whole ASCII words are walked on their bytes up to a byte past ASCII next to an entry.
      "Ana Ruiz\u0301z, Ana Ruiz\u00A0y, Ana  \u00A0Ruiz, Ana \u2003Ruiz, Ana Ruiz\u00E9, Ana Ruiz",
      "Talleres Gil 1, S.L. y TALLERES  GIL 1,\tS.L.\u0301 y Talleres Gil 1 , S.L. y Talleres Gil 12, S.L. y "
      "Talleres Gil 1, S.L.x, Talleres Gil 1, S.L.\u00A0Ruiz Ruiz\u0301 Ruiz",
      // Words that share a name's first letter but not its second, and names whose first two
      // letters stand on both sides of a sixteen-byte block's end.
      "0123456789abcd Ana Ruiz Alba Ruiz 0123456789 Anabel Ruiz Ruiz R2D2 Sistemas r2d2 SISTEMAS R2D Sistemas Rx "
      "ANA RUIZ, ANABEL RUIZ",
      "0123456789abcdefghijklmnopqrst Ruiz Aitor Ruiz Ana Ruiz\u00E9 xRuiz Ruiz"};
  std::vector<NombreReunido> con_otro = nombres;
  con_otro.push_back({"(zzqx)", kOrganizacion, 1});
  for (const std::string& t : textos) {
    const std::vector<uint8_t> cubierto(t.size(), 0);
    std::vector<Tramo> personas;
    const ExtensionDeNombres por_trozos = extender_nombres_reunidos(t, {}, limpiar({kOrganizacion}), nombres, cubierto, personas);
    const ExtensionDeNombres entero = extender_nombres_reunidos(t, {}, limpiar({kOrganizacion}), con_otro, cubierto, personas);
    EXPECT_THAT(leer(t, por_trozos.otras), ElementsAreArray(leer(t, entero.otras))) << t;
  }
}

TEST(PasadaDeDocumento, NombresQueSeRepitenSeguidosNoSeSolapan) {
  // A text that repeats a name over and over, the names gathered running over several of its
  // repeats: each name's occurrences do not overlap, and one right after the one before it
  // (white space between) is left out.
  const std::string t = "Ana Ruiz Ana Ruiz Ana Ruiz Ana Ruiz Ana, Ana Ruiz Ana Ruiz";
  const std::vector<NombreReunido> nombres = {{"Ana Ruiz Ana Ruiz", kOrganizacion, 1},
                                              {"Ana Ruiz Ana", kOrganizacion, 1},
                                              {"Ruiz Ana Ruiz", kOrganizacion, 1}};
  const std::vector<uint8_t> cubierto(t.size(), 0);
  std::vector<Tramo> personas;
  const ExtensionDeNombres e = extender_nombres_reunidos(t, {}, limpiar({kOrganizacion}), nombres, cubierto, personas);
  EXPECT_THAT(leer(t, e.otras),
              ElementsAre("237:Ana Ruiz Ana Ruiz@0", "237:Ana Ruiz Ana Ruiz@41", "237:Ana Ruiz Ana@0",
                          "237:Ana Ruiz Ana@18", "237:Ana Ruiz Ana@41", "237:Ruiz Ana Ruiz@4", "237:Ruiz Ana Ruiz@22",
                          "237:Ruiz Ana Ruiz@45"));
  EXPECT_THAT(personas, IsEmpty());
}

// An occurrence that lies inside spans acted on gives nothing, yet the next occurrence of its
// name right after it (past tabs, spaces, ',', ';' or '|') is a doubled field all the same; a
// name that may be written over itself keeps the later occurrence out; one that goes on past
// the spans, through white space or a character past ASCII, is weighed as any other.
TEST(PasadaDeDocumento, LasOcurrenciasDentroDeLoActuadoPesanSobreLaSiguiente) {
  struct Caso {
    std::string nombre;
    std::string texto;
    std::vector<std::string> cubiertos;  // each the next place of its text
    std::vector<std::string> esperadas;
    std::string otro = {};  // a name of the same first character, longer first word and length
  };
  const std::vector<Caso> casos = {
      {"Ana Ruiz", "Ana Ruiz\tAna Ruiz", {"Ana Ruiz"}, {}},
      {"Ana Ruiz", "Ana Ruiz\tAna Ruiz", {"Ana Ruiz"}, {}, "Anabel Gil de la Sierra"},
      {"Ana Ruiz", "Ana Ruiz. Ana Ruiz", {"Ana Ruiz"}, {"236:Ana Ruiz@10"}},
      {"Ana Ruiz", "Ana Ruiz, Ana Ruiz; Ana Ruiz | Ana Ruiz", {"Ana Ruiz", "Ana Ruiz"}, {}},
      {"Ana Ruiz", "Ana Ruiz\tAna Ruiz", {"", "Ana Ruiz"}, {"236:Ana Ruiz@0"}},
      {"Ana Ruiz", "Hoy firma Ana Ruiz", {"Ana Ruiz"}, {}},
      {"Ana Ruiz Ana", "Ana Ruiz Ana\nRuiz Ana", {"Ana Ruiz Ana"}, {}},
      {"Gil Ana Gil", "Gil Ana Gil\nAna Gil", {"Gil Ana Gil"}, {}},
      // The suffix that opens the name again lies past the first four characters, and past
      // words that repeat the name's opening for longer than the name itself.
      {"Ruiz Ana Gil Ruiz", "Ruiz Ana Gil Ruiz\nAna Gil Ruiz", {"Ruiz Ana Gil Ruiz"}, {}},
      {"Gil Gil Gil Gil Gil Gil Ana Gil Gil Gil Gil Gil Gil",
       "Gil Gil Gil Gil Gil Gil Ana Gil Gil Gil Gil Gil Gil\nAna Gil Gil Gil Gil Gil Gil",
       {"Gil Gil Gil Gil Gil Gil Ana Gil Gil Gil Gil Gil Gil"},
       {}},
      {"Ana Ruiz", "Ana  Ruiz y Ana  Ruiz", {"Ana  Rui", "Ana  Ruiz"}, {"A:0-9[0]"}},
      {"Ana Ruiz", "Ana Ruiz\u00E9 y Ana Ruiz", {"Ana Ruiz\u00E9"}, {"236:Ana Ruiz@13"}},
      {"Ana Ruiz", "Ana R\u00FCiz", {"Ana R\u00FCi"}, {"A:0-9[0]"}},
      {"Ana Ruiz", "Ana R\u00FCiz y otras cosas", {"Ana R\u00FCi"}, {"A:0-9[0]"}},
      {"Ana Ruiz Gil", "Ana Ruiz Gil\tAna Ruiz Gil", {"Ana Ruiz"}, {"A:0-12[0]"}},
  };
  for (const Caso& c : casos) {
    std::vector<Tramo> tramos;
    std::vector<uint8_t> cubierto(c.texto.size(), 0);
    size_t desde = 0;
    for (const std::string& x : c.cubiertos) {
      if (x.empty()) {
        desde = c.texto.find(' ', desde);
        continue;
      }
      tramos.push_back(en(c.texto, x, kPersona, desde));
      for (uint64_t i = tramos.back().inicio; i < tramos.back().fin; ++i) cubierto[i] = 1;
      desde = tramos.back().fin;
    }
    std::vector<Tramo> personas;
    std::vector<NombreReunido> nombres = {{c.nombre, kPersona, 1}};
    if (!c.otro.empty()) nombres.push_back({c.otro, kPersona, 1});
    const ExtensionDeNombres e =
        extender_nombres_reunidos(c.texto, tramos, limpiar({kPersona, kOrganizacion}), nombres, cubierto, personas);
    std::vector<std::string> halladas = leer(c.texto, personas);
    for (const Absorcion& a : e.absorciones) {
      std::string h = "A:" + std::to_string(a.inicio) + "-" + std::to_string(a.fin) + "[";
      for (size_t k = 0; k < a.absorbidos.size(); ++k) {
        if (k > 0) h.push_back(',');
        h.append(std::to_string(a.absorbidos[k]));
      }
      h.push_back(']');
      halladas.push_back(std::move(h));
    }
    EXPECT_THAT(halladas, ElementsAreArray(c.esperadas)) << c.texto;
    EXPECT_THAT(e.otras, IsEmpty()) << c.texto;
  }
}

TEST(PasadaDeDocumento, UnaOcurrenciaAbsorbeSoloLosTramosQueToca) {
  // Spans before, inside and after the occurrences, in no order: an absorption names the
  // positions in the list of the spans its occurrence overlaps, in list order.
  const std::string t = "Ana paga. Ferrox Sola Gil firma. Luis. Ferrox Sola Gil paga. Eva.";
  const std::vector<Tramo> tramos = {en(t, "Eva", kPersona),          en(t, "Gil", kPersona, 40),
                                     en(t, "Ana", kPersona),          en(t, "Ferrox", kPersona, 10),
                                     en(t, "Luis", kPersona),         en(t, "Sola", kPersona, 40),
                                     en(t, "Sola Gil", kPersona, 10)};
  std::vector<uint8_t> cubierto(t.size(), 0);
  for (const Tramo& s : tramos)
    for (uint64_t i = s.inicio; i < s.fin; ++i) cubierto[i] = 1;
  std::vector<Tramo> personas;
  const std::vector<NombreReunido> nombres = {{"Ferrox Sola Gil", kOrganizacion, 1}};
  const ExtensionDeNombres e =
      extender_nombres_reunidos(t, tramos, limpiar({kPersona, kOrganizacion}), nombres, cubierto, personas);
  ASSERT_EQ(e.absorciones.size(), 2u);
  EXPECT_EQ(t.substr(e.absorciones[0].inicio, e.absorciones[0].fin - e.absorciones[0].inicio), "Ferrox Sola Gil");
  EXPECT_EQ(e.absorciones[0].inicio, 10u);
  EXPECT_THAT(e.absorciones[0].absorbidos, ElementsAre(3, 6));
  EXPECT_EQ(e.absorciones[1].inicio, 39u);
  EXPECT_THAT(e.absorciones[1].absorbidos, ElementsAre(1, 5));
  EXPECT_THAT(e.otras, IsEmpty());
}

TEST(PasadaDeDocumento, UnaSiglaSinCubrirJuntoAUnNombreEnMayusculas) {
  const std::string t = "Ana Ruiz firma. ONU ANA RUIZ. Luego ANA RUIZ.";
  std::vector<Tramo> personas;
  std::vector<uint8_t> cubierto(t.size(), 0);
  const std::vector<NombreReunido> nombres = {{"Ana Ruiz", kPersona, 1}};
  extender_nombres_reunidos(t, {}, limpiar({kPersona}), nombres, cubierto, personas);
  EXPECT_THAT(leer(t, personas), ElementsAre("236:Ana Ruiz@0", "236:ANA RUIZ@36"));
  // With the acronym covered, the name beside it stays.
  for (size_t i = 16; i < 19; ++i) cubierto[i] = 1;
  personas.clear();
  extender_nombres_reunidos(t, {}, limpiar({kPersona}), nombres, cubierto, personas);
  EXPECT_THAT(leer(t, personas), ElementsAre("236:Ana Ruiz@0", "236:ANA RUIZ@20", "236:ANA RUIZ@36"));
}

TEST(PasadaDeDocumento, UnaOrganizacionAbsorbeLaPersonaQueEncierra) {
  // A one-word person of four letters is never gathered itself.
  const std::string t = "Ferrox Sola firma. Luego Ferrox Sola paga. Y un 600 111 222 Ferrox Sola.";
  std::vector<Tramo> tramos = {en(t, "Ferrox Sola", kOrganizacion), en(t, "Sola", kPersona, 20),
                               en(t, "222 Ferrox", kTelefono)};
  // The telephone span sticks into the last occurrence: an active span of another kind, so
  // that occurrence gives nothing.
  EXPECT_TRUE(pasada_de_documento(t, tramos, limpiar({kPersona, kOrganizacion, kTelefono}), Perfil{}));
  EXPECT_THAT(leer(t, tramos), ElementsAre("237:Ferrox Sola@0", "240:222 Ferrox@56", "237:Ferrox Sola@25"));
}

TEST(PasadaDeDocumento, LaPruebaDeExclusionDejaUnTextoEnPaz) {
  const std::string t = "Ana Ruiz Pérez firma. Ana Ruiz Pérez paga.";
  std::vector<Tramo> tramos = {en(t, "Ana Ruiz Pérez", kPersona)};
  const std::string excluido = "Ana Ruiz Pérez";
  const PruebaDeExclusion prueba = [](const void* c, std::string_view texto) {
    return texto == *static_cast<const std::string*>(c);
  };
  EXPECT_FALSE(pasada_de_documento(t, tramos, limpiar({kPersona}), Perfil{}, &excluido, prueba));
  EXPECT_THAT(leer(t, tramos), ElementsAre("236:Ana Ruiz Pérez@0"));
}

TEST(PasadaDeDocumento, UnNombreSeHallaTrasCifrasYAunqueEmpieceConUna) {
  // The walk passes the runs that open with a digit only while no name opens with one; a
  // name is met where its run starts a block of sixteen bytes, inside one, and at the end.
  struct Caso {
    std::string nombre;
    uint8_t categoria;
    std::string resto;
  };
  const std::vector<Caso> casos = {
      {"Ana Ruiz", kPersona, " pagó 1234 5678 90 y 12 73 ahora Ana Ruiz"},
      {"Ana Ruiz", kPersona, " pagó 123456789 y Ana Ruiz cobra 7 Ana Ruiz"},
      {"3Com Norte", kOrganizacion, " 1234 5678 9012 34 vende 3Com Norte 33 3Com Norte"},
  };
  for (const Caso& c : casos) {
    const std::string t = c.nombre + c.resto;
    std::vector<Tramo> tramos = {{0, c.nombre.size(), c.categoria, 1, 0}};
    EXPECT_TRUE(pasada_de_documento(t, tramos, limpiar({c.categoria}), Perfil{})) << t;
    std::vector<std::string> esperados;
    for (size_t p = 0; (p = t.find(c.nombre, p)) != std::string::npos; p += c.nombre.size())
      esperados.push_back(std::to_string(c.categoria) + ":" + c.nombre + "@" + std::to_string(p));
    EXPECT_THAT(leer(t, tramos), ElementsAreArray(esperados)) << t;
  }
}

}  // namespace
}  // namespace motor
