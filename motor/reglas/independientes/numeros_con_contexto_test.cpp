#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <sstream>
#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/deteccion/orquestador.h"
#include "motor/texto/plegado.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/interfaz/motor.h"
#include "motor/nucleo/perfil.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/reglas/independientes/listas_de_numero.h"
#include "motor/reglas/independientes/reconocedores_independientes.h"

namespace motor {
namespace {

using ::testing::EndsWith;

constexpr uint32_t kTodos = 0x3FF;

const Perfil& perfil() {
  static const Perfil p = perfil_por_defecto();
  return p;
}

// The spans one recogniser pushes for a text, alone, over the run's word list.
std::vector<Tramo> spans_de(void (*reconocedor)(PasadaDeLasReglas&), std::string_view texto, uint32_t mascara) {
  PasadaDeLasReglas pasada(texto, mascara, perfil(), *perfil().catalogo, false, {}, false, apagadas_de_serie());
  pasada.palabras = palabras_del_texto(texto);
  reconocedor(pasada);
  return pasada.tramos;
}

struct Esperado {
  std::string_view texto;  // the span's text
  uint8_t categoria;
};

std::string describir(std::string_view texto, const std::vector<Tramo>& ts) {
  std::ostringstream s;
  for (const Tramo& t : ts)
    s << "[" << texto.substr(t.inicio, t.fin - t.inicio) << "]" << int{t.categoria} << "/" << int{t.confianza} << " ";
  return s.str();
}

bool tiene(std::string_view texto, const std::vector<Tramo>& ts, std::string_view valor, uint8_t categoria) {
  return std::any_of(ts.begin(), ts.end(), [&](const Tramo& t) {
    return t.categoria == categoria && texto.substr(t.inicio, t.fin - t.inicio) == valor;
  });
}

// ---- Numbers and codes with cross-pack context ----

struct CasoDeContexto {
  std::string_view texto;
  uint32_t mascara;
  std::vector<Esperado> esperados;  // exactly these spans, in any order
};

TEST(NumerosConContexto, CandidatosYCodigosPorListas) {
  const CasoDeContexto casos[] = {
      // Generic identifier context of the pack gives categoria::kIdentificador over the number.
      {"Kundennummer 48213377", kPaqueteAleman, {{"48213377", categoria::kIdentificador}}},
      {"numero de cliente 48213377", kPaqueteEspanol, {{"48213377", categoria::kIdentificador}}},
      // Without the pack's bit its phrases are not asked.
      {"Kundennummer 48213377", kPaqueteEspanol, {}},
      {"Kundennummer 48213377", 0, {}},
      // A phrase that names a product rules the identifier out.
      {"product id 48213377", kPaqueteIngles, {}},
      // Two groups of four digits are a chain; three groups of three are not.
      {"cliente 1234 5678", kPaqueteEspanol, {{"1234 5678", categoria::kIdentificador}}},
      {"cliente 123 456 789", kPaqueteEspanol, {}},
      // A chain is no labelled candidate: a reference phrase before it gives it nothing.
      {"Referenz 1234 5678", kPaqueteAleman, {}},
      {"Kundennummer 1234 5678", kPaqueteAleman, {{"1234 5678", categoria::kIdentificador}}},
      // A short capital label and its number form one span after the context.
      {"customer ID 12345678", kPaqueteIngles, {{"ID 12345678", categoria::kIdentificador}, {"12345678", categoria::kIdentificador}}},
      // Five digits are too few after a label; EUR never labels a number.
      {"customer ID 12345", kPaqueteIngles, {{"12345", categoria::kIdentificador}}},
      // Reference context: the capital label before the colon is taken in by categoria::kReferencia only.
      {"Referenz REF:AB123456", kPaqueteAleman, {{"REF:AB123456", categoria::kReferencia}}},
      {"numero de expediente REF:AB123456", kPaqueteEspanol, {{"AB123456", categoria::kNumRegistro}}},
      // A dotted number is a labelled candidate; a date of the same shape is not.
      {"Aktenzeichen 12.345.678", kPaqueteAleman, {{"12.345.678", categoria::kReferencia}}},
      {"Aktenzeichen 12.03.2019", kPaqueteAleman, {}},
      // The 18-character code layout is no reference.
      {"Referenz 12ABcdef0123456789", kPaqueteAleman, {}},
      {"Referenz 12abcdef0123456789", kPaqueteAleman, {{"12abcdef0123456789", categoria::kReferencia}}},
      // A number followed by a code word with letters: the run carries the categoria::kIdentificador span.
      {"cliente 1234 AB12", kPaqueteEspanol, {{"1234 AB12", categoria::kIdentificador}}},
      // A chain reaches its last group and a run its last word, whatever the words between
      // hold; four groups of four with no longer one are no chain.
      {"cliente 1234 5678 12345", kPaqueteEspanol, {{"1234 5678 12345", categoria::kIdentificador}}},
      {"cliente 1234 AB12 CD34 5.50", kPaqueteEspanol, {{"1234 AB12 CD34 5.50", categoria::kIdentificador}}},
      {"cliente 12 AB12 34", kPaqueteEspanol, {{"12 AB12 34", categoria::kIdentificador}}},
      // A run that a code opens is read once the number phrase is found before the code.
      {"cliente AB12 CD34 ok", kPaqueteEspanol, {{"AB12 CD34", categoria::kIdentificador}}},
      {"cliente 1234 5678 9012 3456", kPaqueteEspanol, {}},
      // A decimal anywhere in the run after a label leaves the label out.
      {"customer ID 12 AB34 5678.50 X", kPaqueteIngles, {{"12 AB34 5678.50", categoria::kIdentificador}}},
      // An amount with decimals is no label run.
      {"customer ID 1234567.50", kPaqueteIngles, {{"1234567.50", categoria::kIdentificador}}},
  };
  for (const CasoDeContexto& c : casos) {
    const auto ts = spans_de(buscar_numeros_con_contexto, c.texto, c.mascara);
    EXPECT_EQ(ts.size(), c.esperados.size()) << c.texto << ": " << describir(c.texto, ts);
    for (const Esperado& e : c.esperados)
      EXPECT_TRUE(tiene(c.texto, ts, e.texto, e.categoria)) << c.texto << " lacks [" << e.texto << "]"
                                                               << int{e.categoria} << ": " << describir(c.texto, ts);
    for (const Tramo& t : ts) EXPECT_EQ(t.confianza, 1) << c.texto;
  }
}

TEST(NumerosConContexto, UnaSiglaComunNoEsRotulo) {
  for (const std::string_view texto : {"customer EUR 12345678", "customer APDO 12345678"}) {
    const auto ts = spans_de(buscar_numeros_con_contexto, texto, kPaqueteIngles);
    for (const Tramo& t : ts) EXPECT_NE(t.inicio, 9u) << texto << ": " << describir(texto, ts);
  }
  const std::string_view rotulo = "customer PIN 12345678";
  EXPECT_TRUE(tiene(rotulo, spans_de(buscar_numeros_con_contexto, rotulo, kPaqueteIngles), "PIN 12345678", categoria::kIdentificador));
}

// A label word is asked of the tables once and its answer kept: the same words keep their
// answers when they come back after the run has met more words than it keeps, and a word met
// only then is asked of the tables still; a run of words met once each asks the tables alone.
TEST(NumerosConContexto, UnaSiglaRepetidaGuardaSuRespuesta) {
  const std::string_view eur = "customer EUR 12345678", pin = "customer PIN 12345678", apdo = "customer APDO 12345678";
  std::string texto;
  std::vector<std::pair<size_t, std::string_view>> lineas;
  const auto anadir = [&](std::string_view linea) {
    lineas.emplace_back(texto.size(), linea);
    texto.append(linea).push_back('\n');
  };
  for (int k = 0; k < 200; ++k) {
    anadir(eur);
    anadir(pin);
  }
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'J'; ++b) texto.append("customer Q").append({a, b}).append(" 12345678\n");
  anadir(eur);
  anadir(pin);
  anadir(apdo);
  // With as many new words again, the table is left and the tables are asked.
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b) texto.append("customer R").append({a, b}).append(" 12345678\n");
  anadir(eur);
  anadir(pin);
  anadir(apdo);
  const auto ts = spans_de(buscar_numeros_con_contexto, texto, kPaqueteIngles);
  const auto sola = [](std::string_view linea) {
    return describir(linea, spans_de(buscar_numeros_con_contexto, linea, kPaqueteIngles));
  };
  for (const auto& [desde, linea] : lineas) {
    std::vector<Tramo> de_la_linea;
    for (Tramo t : ts)
      if (t.inicio >= desde && t.fin <= desde + linea.size()) {
        t.inicio -= desde;
        t.fin -= desde;
        de_la_linea.push_back(t);
      }
    EXPECT_EQ(describir(linea, de_la_linea), sola(linea)) << linea;
  }
  EXPECT_EQ(sola(pin), "[PIN 12345678]233/1 ");
  EXPECT_EQ(sola(eur), "");
  EXPECT_EQ(sola(apdo), "");
}

TEST(NumerosConContexto, NumeroDeProveedorTrasFraseSoloEstadounidense) {
  // 1234567893 carries the provider-number check digit; 1234567890 does not.
  EXPECT_TRUE(tiene("NPI 1234567893", spans_de(buscar_numeros_con_contexto, "NPI 1234567893", kPaqueteEstadounidense),
                    "1234567893", categoria::kNumRegistro));
  EXPECT_FALSE(tiene("NPI 1234567890", spans_de(buscar_numeros_con_contexto, "NPI 1234567890", kPaqueteEstadounidense),
                     "1234567890", categoria::kNumRegistro));
  // A British record-number phrase asks no check; a ten-byte code that is not all digits
  // needs none after the US phrase either.
  EXPECT_TRUE(tiene("hospital number 1234567890",
                    spans_de(buscar_numeros_con_contexto, "hospital number 1234567890", kPaqueteBritanico),
                    "1234567890", categoria::kNumRegistro));
  EXPECT_TRUE(tiene("NPI AB12345678", spans_de(buscar_numeros_con_contexto, "NPI AB12345678", kPaqueteEstadounidense),
                    "AB12345678", categoria::kNumRegistro));
}

TEST(NumerosConContexto, CadaPalabraSeMiraAunqueLaAnteriorLaCubra) {
  // "ID" starts a candidate over both words; the number is still a candidate of its own.
  const std::string_view texto = "customer ID AB123456";
  const auto ts = spans_de(buscar_numeros_con_contexto, texto, kPaqueteIngles);
  EXPECT_TRUE(tiene(texto, ts, "ID AB123456", categoria::kIdentificador)) << describir(texto, ts);
  EXPECT_TRUE(tiene(texto, ts, "AB123456", categoria::kIdentificador)) << describir(texto, ts);
}

// The labelled references leave what their walks over the joint list found before the words
// they walked at, and the numbers with context read it back there: after them they give
// exactly the spans they give alone, at words walked at (a code, one behind a capital label
// and a colon, one that ends the text, one after accented words) and at words passed over
// (the 18-character layout, digits alone, a capital label).
TEST(NumerosConContexto, TrasLasReferenciasDaLosMismosTramos) {
  const std::pair<std::string_view, uint32_t> casos[] = {
      {"Referenz REF:AB123456", kPaqueteAleman},
      {"numero de expediente REF:AB123456 y cliente AB12 CD34 ok", kPaqueteEspanol},
      {"Referenz 12ABcdef0123456789 und Kundennummer 48213377", kPaqueteAleman},
      {"customer ID AB123456", kPaqueteIngles},
      {"número de expediente AB123456", kPaqueteEspanol},
      {"Aktenzeichen 12.345.678 und Referenz AB123456", kPaqueteAleman},
      {"", kTodos},
  };
  for (const auto& [texto, mascara] : casos) {
    PasadaDeLasReglas pasada(texto, mascara, perfil(), *perfil().catalogo, false, {}, false, apagadas_de_serie());
    pasada.palabras = palabras_del_texto(texto);
    buscar_referencias_rotuladas(pasada);
    const size_t antes = pasada.tramos.size();
    buscar_numeros_con_contexto(pasada);
    const std::vector<Tramo> tras(pasada.tramos.begin() + static_cast<std::ptrdiff_t>(antes), pasada.tramos.end());
    EXPECT_EQ(describir(texto, tras), describir(texto, spans_de(buscar_numeros_con_contexto, texto, mascara))) << texto;
  }
  // A code after a reference phrase is walked at by the references, which keep the answer.
  const std::string_view texto = "Referenz REF:AB123456";
  PasadaDeLasReglas pasada(texto, kPaqueteAleman, perfil(), *perfil().catalogo, false, {}, false, apagadas_de_serie());
  pasada.palabras = palabras_del_texto(texto);
  buscar_referencias_rotuladas(pasada);
  ASSERT_EQ(pasada.frases_ante_las_referencias.size(), 1u);
  EXPECT_EQ(pasada.frases_ante_las_referencias[0].posicion, texto.find("REF"));
}

TEST(NumerosConContexto, ListasPorPaquete) {
  const CatalogoDeReglas& c = *perfil().catalogo;
  EXPECT_TRUE(lista_conjunta_de_numeros(c, 0).sin_paquetes());
  const ListaConjuntaDeNumeros todas = lista_conjunta_de_numeros(c, kTodos);
  EXPECT_EQ(todas.cuantas, 24u);
  EXPECT_EQ(std::popcount(todas.de_numero), 10);
  EXPECT_EQ(std::popcount(todas.de_referencia), 4);
  EXPECT_EQ(std::popcount(todas.de_registro), 9);
  EXPECT_EQ(todas.tablas[10], &frases_que_excluyen_el_numero_de_identificacion());
  EXPECT_EQ(todas.tablas[std::countr_zero(todas.de_registro_eeuu)], &c.frases_de_registro_eeuu);
  // The numbers list keeps its order: Spanish first, German last.
  const ListaDeNumeroPorPaquete numero = listas_de_numero_por_paquete(c, kTodos);
  ASSERT_EQ(numero.cuantas, 10u);
  EXPECT_EQ(numero.tablas[0], &c.frases_de_numero_es);
  EXPECT_EQ(numero.tablas[9], &c.frases_de_numero_de);
  EXPECT_EQ(listas_de_numero_por_paquete(c, kPaqueteIrlandes).tablas[0], &c.frases_de_numero_generico_irlanda);
}

// ---- The second word walk ----

struct CasoDelRecorrido {
  std::string_view texto;
  std::string_view esperado;  // the one span's text; empty: none
};

TEST(SegundoRecorrido, FormasEnOrden) {
  const CasoDelRecorrido casos[] = {
      // A: a long number after a "number" label.
      {"N\u00BA: 12345678", "12345678"},
      {"N.\u00BA 12345678", "12345678"},
      {"Nu\u0301m. 12345678", "12345678"},
      {"N\u00FAm. 12345678", "12345678"},
      {"Nro. 12345678", "12345678"},
      {"NROS 12345678", "12345678"},
      {"N\u00BA 123456", ""},
      {"N\u00BA $ 12345678", ""},
      {"N\u00B0 12345678", ""},
      {"N\u00BA\n12345678", ""},
      {"12345678", ""},
      {"N\u00BA 12345/678", "12345/678"},
      {"N\u00BA 1234/5678", ""},
      {"Art\u00EDculo N\u00BA 12345678", ""},
      {"Ley 5 de 1990 N\u00BA 12345678", ""},
      {"Ley y otros cuatro textos N\u00BA 12345678", "12345678"},
      {"Ley\nN\u00BA 12345678", "12345678"},
      {"xNro. 12345678", ""},
      {"1234567.Nro. 12345678", ""},
      // B: product keys.
      {"ABCD1-EFGH2-IJKL3-MNOP4-QRST5", "ABCD1-EFGH2-IJKL3-MNOP4-QRST5"},
      {"ABCD1-EFGH2-IJKL3-MNOP4", ""},
      {"ABCD1-EFGH2-IJKL3-MNOP4-qRST5", ""},
      {"ABCDE-FGHIJ-KLMNO-PQRST-UVWXY", ""},
      // C: a mixed code on a line with a slashed date, before or after it.
      {"01/02/2003 AB12CD34EF", "AB12CD34EF"},
      {"AB12CD34EF del 1/2/2003", "AB12CD34EF"},
      {"01/02/2003\nAB12CD34EF", ""},
      {"01/02/2003 ABC1234567", ""},
      {"x01/02/2003,AB12CD34EF", "AB12CD34EF"},  // the date in the piece the code sits in
      {"01/02/2003x,AB12CD34EF", "AB12CD34EF"},
      {"AB12CD34EF,01/02/2003", "AB12CD34EF"},
      {"AB12CD34EF,01/02/20035", ""},
      {"01/02/AB12CD34EF/2003", ""},  // no side holds the whole date
      {"1/2/2003 AB12CD34EF\nAB12CD34EF", "AB12CD34EF"},  // the second line has no date
      // D: a slashed number with two-digit hyphen groups.
      {"123/45-67-89", "123/45-67-89"},
      {"12345/12-34-56-7", "12345/12-34-56-7"},
      {"123/45-67-89-", "123/45-67-89"},
      {"12/34-56-78", ""},
      {"123/456-78-90", ""},
      // E: a dotted date after a file-mark label, reaching over what follows it.
      {"az 1.2.1990", "1.2.1990"},
      {"Az.: 1.2.1990", "1.2.1990"},
      {"PK-Nr.: 01.02.1990 - 1234", "01.02.1990 - 1234"},
      {"az 1.2.1990 -X- 55", "1.2.1990 -X- 55"},
      {"az 1.2.1990 X 55", "1.2.1990"},
      {"pk-nr\n   01.02.1990", "01.02.1990"},
      {"plaz 1.2.1990", ""},
      {"Vorgang Az. 1.2.1990", "1.2.1990"},
      {"\tAZ: 1.2.1990", "1.2.1990"},
      {"Die Akte mit dem Zeichen pk-nummer 1.2.1990", "1.2.1990"},
      {"Az.\n\t 1.2.1990", "1.2.1990"},
      {"Az.\n\r 1.2.1990", ""},
      {"1.2.1990", ""},
  };
  for (const CasoDelRecorrido& c : casos) {
    const auto ts = spans_de(numeros_rotulados_y_formas_de_codigo, c.texto, 0);
    if (c.esperado.empty()) {
      EXPECT_TRUE(ts.empty()) << c.texto << ": " << describir(c.texto, ts);
      continue;
    }
    ASSERT_EQ(ts.size(), 1u) << c.texto << ": " << describir(c.texto, ts);
    EXPECT_EQ(c.texto.substr(ts[0].inicio, ts[0].fin - ts[0].inicio), c.esperado) << c.texto;
    EXPECT_EQ(ts[0].categoria, categoria::kIdentificador);
    EXPECT_EQ(ts[0].confianza, 1);
  }
}

TEST(SegundoRecorrido, LaExtensionParaEnElLimiteDeSetentaYUnBytes) {
  const std::string lejos = "az 1.2.1990" + std::string(69, ' ') + "7";   // the 7 at offset 69
  const std::string fuera = "az 1.2.1990" + std::string(71, ' ') + "7";  // the 7 at offset 71
  const auto a = spans_de(numeros_rotulados_y_formas_de_codigo, lejos, 0);
  const auto b = spans_de(numeros_rotulados_y_formas_de_codigo, fuera, 0);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(a[0].fin, lejos.size());
  EXPECT_EQ(b[0].fin, 11u);
}

// ---- Through the orchestrator and the entry point ----

TEST(SegundoRecorrido, PorElOrquestador) {
  const std::string texto = "N\u00BA: 12345678";
  const auto r = reconocer_con_todas_las_etapas(texto, kTodos, perfil(), false, {}, false);
  EXPECT_TRUE(tiene(texto, r.tramos, "12345678", categoria::kIdentificador)) << describir(texto, r.tramos);
  const std::string clave = "Clave ABCD1-EFGH2-IJKL3-MNOP4-QRST5";
  const auto k = reconocer_con_todas_las_etapas(clave, 0, perfil(), false, {}, false);
  EXPECT_TRUE(tiene(clave, k.tramos, "ABCD1-EFGH2-IJKL3-MNOP4-QRST5", categoria::kIdentificador)) << describir(clave, k.tramos);
}

TEST(NumerosConContexto, PorElOrquestador) {
  const std::string texto = "Versichertennummer 48213377";
  const auto r = reconocer_con_todas_las_etapas(texto, kTodos, perfil(), false, {}, false);
  EXPECT_TRUE(tiene(texto, r.tramos, "48213377", categoria::kIdentificador)) << describir(texto, r.tramos);
}

TEST(SegundoRecorrido, MotorTaparCubreElNumeroTrasSuRotulo) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto = "Expediente N\u00BA: 12345678 abierto.";
    const std::string json =
        prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    EXPECT_THAT(json, EndsWith(",\"output\":\"Expediente N\u00BA: [REFERENCE_1] abierto.\"}"));
    EXPECT_NE(json.find("\"start\":16,\"end\":24"), std::string::npos) << json;
  });
}

}  // namespace
}  // namespace motor
