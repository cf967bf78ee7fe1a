#include "motor/deteccion/orquestador.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "motor/deteccion/cierre_de_las_reglas.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/perfil.h"

namespace motor {
namespace {

constexpr uint32_t kTodos = 0x3FF;

// ---- A recogniser that only tests use ------------------------------------------------

// The spans the test recogniser pushes, as a real one would find them.
thread_local std::vector<Tramo> g_a_empujar;
// What a stage saw of its run's memos.
thread_local std::vector<size_t> g_memos_vistos;

void recogniser_de_prueba(PasadaDeLasReglas& p) {
  for (const Tramo& t : g_a_empujar) p.tramos.push_back(t);
}

// Marks every word that starts with "REF-" as an identifier number, once per word of the loop.
void referencias_de_prueba(PasadaDeLasReglas& p, size_t i) {
  const TramoDePalabra w = p.palabras[i];
  if (p.texto.substr(w.inicio, w.fin - w.inicio).starts_with("REF-")) p.tramos.push_back({w.inicio, w.fin, categoria::kIdentificador, 1, 0});
}

void mira_las_memorias(PasadaDeLasReglas& p) { g_memos_vistos.push_back(p.memorias.de_palabras.size()); }

// An outer run writes a memo and starts one nested run, which sees its own memos only.
void anida_una_vez(PasadaDeLasReglas& p) {
  if (p.anidada) return;
  p.memorias.de_palabras["palabra"] = 1;
  reconocer_con_etapas("otro texto", p.mascara_de_paquetes, p.perfil, true, {}, p.ocr, p.tablas);
  g_memos_vistos.push_back(p.memorias.de_palabras.size());
}

// What the runs saw of their own OCR flag: a nested run started under the other flag, and
// the outer one once it is back.
thread_local std::vector<bool> g_ocr_visto;
void anida_con_otro_ocr(PasadaDeLasReglas& p) {
  if (p.anidada) {
    g_ocr_visto.push_back(p.ocr);
    return;
  }
  reconocer_con_etapas("otro texto", p.mascara_de_paquetes, p.perfil, true, {}, !p.ocr, p.tablas);
  g_ocr_visto.push_back(p.ocr);
}

// The built-in tables with `extra` inserted right after the stage named `tras`.
struct TablasDePrueba {
  std::vector<EtapaDeLasReglas> etapas;
  std::vector<EtapaPorPalabra> por_palabra;
  std::vector<EtapaDeLasReglas> cierre;

  TablasDePrueba() {
    const TablasDeEtapas t = tablas_de_etapas();
    etapas.assign(t.etapas.begin(), t.etapas.end());
    por_palabra.assign(t.por_palabra.begin(), t.por_palabra.end());
    cierre.assign(t.cierre.begin(), t.cierre.end());
  }
  static void insertar_tras(std::vector<EtapaDeLasReglas>& v, std::string_view tras, EtapaDeLasReglas extra) {
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it->nombre == tras) {
        v.insert(it + 1, extra);
        return;
      }
    ADD_FAILURE() << "no stage " << tras;
  }
  TablasDeEtapas vista() const { return {etapas, por_palabra, cierre}; }
};

std::string describir(const std::vector<Tramo>& ts) {
  std::ostringstream s;
  for (const Tramo& x : ts) s << "[" << x.inicio << "," << x.fin << ")c" << int{x.categoria} << " ";
  return s.str();
}

class Orquestador : public ::testing::Test {
 protected:
  void SetUp() override {
    g_a_empujar.clear();
    g_memos_vistos.clear();
  }

  // A run of the built-in tables with the test recogniser among the country passes.
  ResultadoDeLasReglas correr(std::string_view texto, std::vector<Tramo> empujar, uint32_t mascara = kTodos,
                              ConjuntoDeCategorias apagadas = apagadas_de_serie()) {
    g_a_empujar = std::move(empujar);
    TablasDePrueba t;
    TablasDePrueba::insertar_tras(t.etapas, "German pack", {"test recogniser", 0, nullptr, recogniser_de_prueba});
    return reconocer_con_etapas(texto, mascara, perfil_, false, {}, false, t.vista(), apagadas);
  }

  Perfil perfil_ = perfil_por_defecto();
};

// ---- The entry and the frame ---------------------------------------------------------

TEST_F(Orquestador, UnTextoVacioDaTresListasVacias) {
  const ResultadoDeLasReglas r = reconocer_con_todas_las_etapas("", kTodos, perfil_, false, {}, true);
  EXPECT_TRUE(r.tramos.empty());
  EXPECT_TRUE(r.entradas_de_nombres.empty());
  EXPECT_TRUE(r.rangos_de_nombres_revisados.empty());
}

TEST_F(Orquestador, UnReconocedorNuevoEsUnaEntradaDeLaTabla) {
  const std::string texto = "Lote REF-2291 y REF-7 enviados";
  TablasDePrueba t;
  t.por_palabra.push_back({"test references", kPaqueteEspanol, nullptr, referencias_de_prueba});
  const ResultadoDeLasReglas r = reconocer_con_etapas(texto, kPaqueteEspanol, perfil_, false, {}, false, t.vista());
  ASSERT_EQ(r.tramos.size(), 2u) << describir(r.tramos);
  EXPECT_EQ(texto.substr(r.tramos[0].inicio, r.tramos[0].fin - r.tramos[0].inicio), "REF-2291");
  EXPECT_EQ(texto.substr(r.tramos[1].inicio, r.tramos[1].fin - r.tramos[1].inicio), "REF-7");
  // Its pack bit gates it: without the Spanish pack it never runs.
  EXPECT_TRUE(reconocer_con_etapas(texto, kPaqueteIngles, perfil_, false, {}, false, t.vista()).tramos.empty());
}

TEST_F(Orquestador, CadaPasoPrevistoTieneSuEntradaEnOrden) {
  const TablasDeEtapas t = tablas_de_etapas();
  std::vector<std::string_view> nombres;
  for (const EtapaDeLasReglas& e : t.etapas) nombres.push_back(e.nombre);
  ASSERT_GE(nombres.size(), 20u);
  EXPECT_EQ(nombres.front(), "machine-readable zones");
  EXPECT_EQ(nombres[1], "name stage");
  EXPECT_EQ(nombres[4], "word list");
  EXPECT_EQ(nombres.back(), "postal codes cut by a telephone number");
  EXPECT_EQ(t.cierre.size(), 20u);
  EXPECT_EQ(t.cierre[2].nombre, "organisation pass");
  // Address tails run on the run's list, before the merge settles what they swallow.
  EXPECT_EQ(t.cierre[5].nombre, "address tails");
  EXPECT_EQ(t.cierre[6].nombre, "result, overlap merge and removal of bulletin and parliamentary references");
  EXPECT_EQ(t.cierre[15].nombre, "outside person spans");
  EXPECT_EQ(t.por_palabra.front().nombre, "e-mail addresses");
  EXPECT_EQ(t.por_palabra.back().nombre, "New Zealand identifier checks");
}

thread_local int g_veces = 0;
void cuenta_una_vez(PasadaDeLasReglas&) { ++g_veces; }

TEST_F(Orquestador, CadaEtapaCorreSoloConSuPaqueteOSuCondicion) {
  struct Caso {
    const char* etapa;
    const char* texto;
    uint32_t mascara;
    bool importes_encendidos;
    int veces;
    bool anidada = false;
    bool con_fichas = false;
  } casos[] = {
      {"machine-readable zones", "P<ESPGARCIA<<ANA", kTodos, false, 1},
      {"machine-readable zones", "sin la marca de las zonas", kTodos, false, 0},
      {"Irish identifiers and postcodes", "x", kPaqueteIrlandes, false, 1},
      {"Irish identifiers and postcodes", "x", kPaqueteIrlandes | kPaqueteEstadounidense, false, 0},
      {"Irish identifiers and postcodes", "x", 0, false, 0},
      {"German pack", "x", kPaqueteAleman, false, 1},
      {"German pack", "x", kTodos & ~kPaqueteAleman, false, 0},
      {"person cues by language", "x", 0, false, 1},
      // Money amounts stay off while the run is given the default switched-off set.
      {"money amounts with a currency", "12 EUR", kTodos, false, 0},
      {"money amounts with a currency", "12 EUR", kTodos, true, 1},
      // Labelled fragments are re-detected only with labels, and never inside a nested run.
      {"re-detection of labelled fragments and German companies", "x", kTodos, false, 0},
      {"re-detection of labelled fragments and German companies", "x", kTodos, false, 1, false, true},
      {"re-detection of labelled fragments and German companies", "x", kTodos, false, 0, true, true},
  };
  for (const Caso& c : casos) {
    TablasDePrueba t;
    bool hallada = false;
    for (EtapaDeLasReglas& e : t.etapas)
      if (e.nombre == c.etapa) {
        e.ejecutar = cuenta_una_vez;
        hallada = true;
      }
    ASSERT_TRUE(hallada) << c.etapa;
    if (c.con_fichas)
      TablasDePrueba::insertar_tras(t.etapas, "name stage",
                                    {"a label", 0, nullptr, [](PasadaDeLasReglas& p) {
                                       p.fichas_de_nombres.push_back({{{0, 1}}, {0, 1}});
                                     }});
    g_veces = 0;
    reconocer_con_etapas(c.texto, c.mascara, perfil_, c.anidada, {}, false, t.vista(),
                         c.importes_encendidos ? ConjuntoDeCategorias{} : apagadas_de_serie());
    EXPECT_EQ(g_veces, c.veces) << c.etapa << " over \"" << c.texto << "\" with mask " << c.mascara;
  }
}

// ---- Memos ---------------------------------------------------------------------------

TEST_F(Orquestador, CadaPasadaTieneSusPropiasMemorias) {
  TablasDePrueba t;
  TablasDePrueba::insertar_tras(t.etapas, "name stage", {"look at the memos", 0, nullptr, mira_las_memorias});
  TablasDePrueba::insertar_tras(t.etapas, "German pack", {"nest once", 0, nullptr, anida_una_vez});

  reconocer_con_etapas("texto de fuera", kTodos, perfil_, false, {}, false, t.vista());
  // The outer run started with empty memos, the nested one too (the outer run's word is
  // not its own), and the outer run's memo is still there once it is back.
  ASSERT_EQ(g_memos_vistos.size(), 3u);
  EXPECT_EQ(g_memos_vistos[0], 0u);
  EXPECT_EQ(g_memos_vistos[1], 0u);
  EXPECT_EQ(g_memos_vistos[2], 1u);

  // A second run starts afresh: nothing of the first one's memos reaches it.
  g_memos_vistos.clear();
  reconocer_con_etapas("texto de fuera", kTodos, perfil_, false, {}, false, t.vista());
  ASSERT_FALSE(g_memos_vistos.empty());
  EXPECT_EQ(g_memos_vistos[0], 0u);
}

TEST_F(Orquestador, UnaPasadaAnidadaLlevaSuPropiaBanderaDeOcr) {
  TablasDePrueba t;
  TablasDePrueba::insertar_tras(t.etapas, "German pack", {"nest with the other flag", 0, nullptr, anida_con_otro_ocr});
  for (const bool ocr : {false, true}) {
    g_ocr_visto.clear();
    reconocer_con_etapas("texto de fuera", kTodos, perfil_, false, {}, ocr, t.vista());
    EXPECT_EQ(g_ocr_visto, (std::vector<bool>{!ocr, ocr}));
  }
}

// ---- Closing stage -------------------------------------------------------------------

TEST_F(Orquestador, UnaPasadaSinApagadasPropiasPierdeLosImportes) {
  const ResultadoDeLasReglas r = correr("cobro 120 EUR a 600123456", {{6, 13, categoria::kImporte, 2, 0}, {16, 25, categoria::kTelefono, 1, 0}});
  ASSERT_EQ(r.tramos.size(), 1u) << describir(r.tramos);
  EXPECT_EQ(r.tramos[0].categoria, categoria::kTelefono);
}

TEST_F(Orquestador, UnConjuntoDeApagadasVacioNoQuitaNada) {
  const ResultadoDeLasReglas r =
      correr("cobro 120 EUR a 600123456", {{6, 13, categoria::kImporte, 2, 0}, {16, 25, categoria::kTelefono, 1, 0}}, kTodos, ConjuntoDeCategorias{});
  EXPECT_EQ(r.tramos.size(), 2u) << describir(r.tramos);
}

TEST_F(Orquestador, LasApagadasDeLaLlamadaSeQuitan) {
  ConjuntoDeCategorias apagadas;
  apagadas.poner(categoria::kTelefono);
  const ResultadoDeLasReglas r =
      correr("cobro 120 EUR a 600123456", {{6, 13, categoria::kImporte, 2, 0}, {16, 25, categoria::kTelefono, 1, 0}}, kTodos, apagadas);
  ASSERT_EQ(r.tramos.size(), 1u) << describir(r.tramos);
  EXPECT_EQ(r.tramos[0].categoria, categoria::kImporte);
}

TEST_F(Orquestador, UnaReferenciaDelBoeNoQuedaCubierta) {
  const std::string texto = "Publicado en BOE-A-2023-12345. Expediente 4471";
  const ResultadoDeLasReglas r = correr(texto, {{13, 30, categoria::kIdentificador, 1, 0}, {13, 29, categoria::kNumRegistro, 2, 0}, {42, 46, categoria::kIdentificador, 1, 0}});
  ASSERT_EQ(r.tramos.size(), 1u) << describir(r.tramos);
  EXPECT_EQ(r.tramos[0].inicio, 42u);
}

TEST_F(Orquestador, ElFiltroParlamentarioSoloConSusFrases) {
  const std::string cuerpo = "Resolucion 184/000123, ponente 600123456";
  const std::vector<Tramo> tramos = {{11, 21, categoria::kIdentificador, 1, 0}, {31, 40, categoria::kTelefono, 1, 0}};
  EXPECT_EQ(correr(cuerpo, tramos).tramos.size(), 2u);

  const std::string con_frase = cuerpo + "\nDiario de Sesiones del Congreso";
  const ResultadoDeLasReglas r = correr(con_frase, tramos);
  ASSERT_EQ(r.tramos.size(), 1u) << describir(r.tramos);
  EXPECT_EQ(r.tramos[0].categoria, categoria::kTelefono);

  // The phrases are matched byte for byte: the accented one with its accent.
  EXPECT_EQ(correr(cuerpo + " Mesa de la Camara", tramos).tramos.size(), 2u);
  EXPECT_EQ(correr(cuerpo + " Mesa de la C\xC3\xA1mara", tramos).tramos.size(), 1u);
}

TEST_F(Orquestador, Un234FusionadoTomaElMiembroDeMasPrioridad) {
  const std::string texto = "valor ABC-123456 al final";
  struct Caso {
    const char* nombre;
    std::vector<Tramo> tramos;
    uint8_t esperada;
  } casos[] = {
      // An identifier number (priority 35) over a telephone number (30), whatever the order
      // they were found in.
      {"higher priority wins", {{6, 16, categoria::kTelefono, 1, 0}, {6, 16, categoria::kPendiente, 1, 0}, {6, 16, categoria::kIdentificador, 1, 0}}, categoria::kIdentificador},
      // 18 and 19 share one priority: the lower code.
      {"equal priority: lower code", {{6, 16, categoria::kDeIdAcreedor, 1, 0}, {6, 16, categoria::kDeExpedienteJudicial, 1, 0}, {6, 16, categoria::kPendiente, 1, 0}}, categoria::kDeExpedienteJudicial},
      // Candidates of other bounds do not count; a pending kind stays for the later steps.
      {"no group keeps 234", {{6, 15, categoria::kIdentificador, 1, 0}, {6, 16, categoria::kPendiente, 1, 0}}, categoria::kPendiente},
      // The switched-off candidate still counts: the snapshot is taken before the filter.
      {"switched-off member counts", {{6, 16, categoria::kImporte, 1, 0}, {6, 16, categoria::kPendiente, 1, 0}}, categoria::kImporte},
  };
  for (const Caso& c : casos) {
    const ResultadoDeLasReglas r = correr(texto, c.tramos);
    ASSERT_EQ(r.tramos.size(), 1u) << c.nombre << ": " << describir(r.tramos);
    EXPECT_EQ(r.tramos[0].categoria, c.esperada) << c.nombre;
    EXPECT_EQ(r.tramos[0].inicio, 6u) << c.nombre;
  }
}

TEST_F(Orquestador, LaListaDevueltaVaOrdenadaAunqueLosUltimosPasosAnadan) {
  thread_local bool anadido = false;
  anadido = false;
  TablasDePrueba t;
  TablasDePrueba::insertar_tras(t.cierre, "address line after a labelled address",
                                {"late test step", 0, nullptr,
                                 [](PasadaDeLasReglas& p) {
                                   p.lista().push_back({0, 3, categoria::kPersona, 1, 0});
                                   anadido = true;
                                 },
                                 true});
  g_a_empujar = {{10, 14, categoria::kTelefono, 1, 0}, {4, 8, categoria::kIdentificador, 1, 0}};
  TablasDePrueba::insertar_tras(t.etapas, "German pack", {"test recogniser", 0, nullptr, recogniser_de_prueba});
  const ResultadoDeLasReglas r = reconocer_con_etapas("Ana 1234 y 5555 fin", kTodos, perfil_, false, {}, false, t.vista());
  ASSERT_TRUE(anadido);
  ASSERT_EQ(r.tramos.size(), 3u) << describir(r.tramos);
  EXPECT_EQ(r.tramos[0].inicio, 0u);
  EXPECT_EQ(r.tramos[1].inicio, 4u);
  EXPECT_EQ(r.tramos[2].inicio, 10u);
}

TEST_F(Orquestador, LaFraseDeEmpresaDecideSiCorreSuPaso) {
  thread_local int pasos = 0;
  pasos = 0;
  TablasDePrueba t;
  for (EtapaDeLasReglas& e : t.cierre)
    if (e.nombre == "company phrases") e.ejecutar = [](PasadaDeLasReglas&) { ++pasos; };
  reconocer_con_etapas("Contrato con Talleres Ruiz, S.L. desde hoy", kTodos, perfil_, false, {}, false, t.vista());
  EXPECT_EQ(pasos, 1);
  reconocer_con_etapas("Contrato con Talleres Ruiz desde hoy", kTodos, perfil_, false, {}, false, t.vista());
  EXPECT_EQ(pasos, 1);
  // Lower-casing the Kelvin sign shortens the text: the offsets would not match, so no step.
  reconocer_con_etapas("300 \xE2\x84\xAA en Frio Industrial GmbH", kTodos, perfil_, false, {}, false, t.vista());
  EXPECT_EQ(pasos, 1);
}

TEST(FrasesDeEmpresa, SeBuscanEnElTextoEnMinusculas) {
  EXPECT_TRUE(contiene_frase_de_empresa("distribuciones garcía s.l. y otros"));
  EXPECT_TRUE(contiene_frase_de_empresa("acme widgets ltd"));
  EXPECT_TRUE(contiene_frase_de_empresa("müller & söhne"));
  EXPECT_FALSE(contiene_frase_de_empresa("un cargamento de zinc. nada mas"));
  EXPECT_FALSE(contiene_frase_de_empresa(""));
  EXPECT_FALSE(contiene_frase_de_empresa("ACME LTD"));  // the caller lower-cases
}

// Whatever phrase of the list the text holds, and wherever, it is found; a text that only
// holds the phrase's letters in another order, or broken off, holds none.
TEST(FrasesDeEmpresa, SeHallanEnCualquierLugarDelTexto) {
  struct Caso {
    std::string_view texto;
    bool hallada;
  };
  constexpr Caso kCasos[] = {
      {"acme widgets ltd", true},
      {"ltd", false},
      {"dtl acme widgets l td", false},
      {"müller & söhne", true},
      {"müller & söhn", false},
      {"söhne & müller", false},
      {"distribuciones garcía s.l. y otros", true},
      {"distribuciones garcía s.l y otros", false},
      {"un cargamento de zinc. nada mas, luego acme widgets ltd", true},
      {"müller & söhne y después un cargamento de zinc. nada mas", true},
      {"un cargamento de zinc. nada mas, luego acme widgets lt", false},
      {"x", false},
  };
  for (const Caso& c : kCasos) EXPECT_EQ(contiene_frase_de_empresa(c.texto), c.hallada) << c.texto;
}

// The text's bytes and pairs are read several at a time: a phrase is found at every offset
// of the text, up to its very end, and a phrase that lacks its last byte at none.
TEST(FrasesDeEmpresa, SeHallanEnCadaDesplazamiento) {
  for (size_t antes = 0; antes < 24; ++antes) {
    const std::string relleno = std::string("un cargamento de zinc. nada mas ").substr(0, antes);
    for (const std::string_view despues : {"", " y", " y otros"}) {
      const std::string con = relleno + "acme widgets ltd" + std::string(despues);
      const std::string sin = relleno + "acme widgets lt" + std::string(despues);
      EXPECT_TRUE(contiene_frase_de_empresa(con)) << con;
      EXPECT_FALSE(contiene_frase_de_empresa(sin)) << sin;
    }
  }
}

// ---- The name stage's review ---------------------------------------------------------

TEST_F(Orquestador, LaRevisionQuitaElRangoDeTodasLasListas) {
  PasadaDeLasReglas p("Ana Ruiz y Luis Gil", kTodos, perfil_, *perfil_.catalogo, false, {}, false, apagadas_de_serie());
  p.tramos = {{0, 8, categoria::kPersona, 1, 0}, {11, 19, categoria::kPersona, 1, 0}, {0, 8, categoria::kOrganizacion, 1, 0}, {0, 3, categoria::kPersona, 1, 0}};
  p.rangos.de_listas_de_nombres = {{0, 8}, {0, 19}};
  p.rangos.de_nombres_revisados = {{0, 8}};
  p.rangos.de_direccion_posible = {{11, 19}};
  p.rangos_de_nombres_vistos = nuevo_conjunto_de_rangos(claves_frescas());
  p.rangos_de_nombres_vistos.insert({0, 8});
  p.rangos_de_nombres_vistos.insert({11, 19});

  const RangoDeBytes quitar[] = {{0, 8}};
  quitar_rangos_revisados(p, quitar);

  ASSERT_EQ(p.tramos.size(), 2u) << describir(p.tramos);
  EXPECT_EQ(p.tramos[0].inicio, 11u);
  EXPECT_EQ(p.tramos[1].fin, 3u);
  ASSERT_EQ(p.rangos.de_listas_de_nombres.size(), 1u);
  EXPECT_EQ(p.rangos.de_listas_de_nombres[0].fin, 19u);
  EXPECT_TRUE(p.rangos.de_nombres_revisados.empty());
  EXPECT_EQ(p.rangos.de_direccion_posible.size(), 1u);
  EXPECT_FALSE(p.rangos_de_nombres_vistos.contains({0, 8}));
  EXPECT_TRUE(p.rangos_de_nombres_vistos.contains({11, 19}));
}

}  // namespace
}  // namespace motor
