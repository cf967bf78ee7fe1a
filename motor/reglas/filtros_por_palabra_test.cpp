// A filter of the per-word loop promises that its recogniser pushes nothing for a word of a
// shape it leaves out, whatever the words around it hold. These checks hold every row to
// that promise over the texts of the engine's tests, the lines of the country benchmark and
// texts of one word shape repeated, and require the runs with the filters to push exactly
// the spans of the runs without them.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "motor/comun/lineas_de_los_paises_de_prueba.h"
#include "motor/datos/listas_veladas.h"
#include "motor/deteccion/cierre_de_las_reglas.h"
#include "motor/deteccion/orquestador.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/reglas/paises/piezas_latinoamericanas.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

constexpr uint32_t kTodosLosPaquetes = 0x3FF;

// The texts of the engine's tests, gathered once from their cases.
constexpr std::string_view kTextosDeLasPruebas[] = {
#include "motor/reglas/textos_de_las_pruebas.inc"
};

// Word shapes next to the labels, separators and neighbours their recognisers look at: one
// shape repeated on a line, numbers in groups, words cut by spaces, dashes and dots, an
// address broken at its at sign, and the short capital prefixes that open a number.
constexpr std::string_view kFormasRepetidas[] = {
    "A1B2C3D4E5 ", "RSSMRA85T10A562S ", "123 ", "AAA ", "12-34-56 ", "8-1234-567 ", "AB123456C ",
    "X1234567L ", "12345678 ", "DNI 12345678Z, ", "ES91 2100 0418 4502 0005 1332 ", "ana.ruiz@example.com ",
    "4111 1111 1111 1111 ", "12/03/2025 ", "Ana Ruiz ", "a", "\xC3\xA9 ", "AB ", "A ", "LU ", "FL ", "MC ",
    "BE ", "KG ", "ABCD ", "ABC-DEF ", "A-B ", "W-ABC ", "1.2.3.4 ", "10.0.0.1/24 ", "x ", "12 ", "1 ",
};
constexpr std::string_view kFrases[] = {
    "ana.lopez @example.com y pepe_99 @correo.es",
    "Escribir a ana.lopez¿example.com o a pepe¿ correo.es",
    "Correo: ana.lopez@example\ncom y luis@ejemplo. es",
    "Ana Pérez <ana@example.com>, (Luis Gómez) <luis@example.org>",
    "Ana Pérez <ana.lopez @example.com>, Luis Gómez (luis¿example.org)",
    "finca número 12345, folio real 2345/12, Finca 0012-A",
    "NIE X 1234567 L, Y-1234567-X, Z.1234567.R, X_1234567_L, K1234567A, CIF B-1234567-4",
    "DNI12345678Z y D.N.I.12345678-Z; 12345678 Z según el DNI",
    "afiliación 28/12345678/40 y 28/1234567840",
    "CLABE 002 010 077777777771, NSS 1234-56-7890-1, CURP HEGG560427MVZRRL0",
    "CBU 2850590940090418135201 o 28505909 40090418135201, DNI 12.345.678, trámite 00123456789",
    "patente AB CD 12, AB-CD-12 y BC·DF·12, placa ABC 123, ABC-12A",
    "RUT 12.345.678-5, 12345678-5, Nº12.345.678-K, cédula 1.234.567-2, 1234567-2",
    "RUT UY 21 123456 001 2 y 211234560012, RUT UY21 123456 001 2, serie ABC 12345 y BCA Nº 1.234, SBA 1234, SBA-1234",
    "cédula PE-12-345, E-8-12345, N-12-123, 8-NT-12-1234, seguro social 12-345678, placa AB 1234",
    "cédula 1 1234 1234, jurídica 3 101 123456, DIMEX 112345678901, placa CL 123456, 10101 San José",
    "sort code 20 00 00 account 31926819; share code W4X 7YZ 2AB, W4X7YZ2AB, W4X-7YZ-2AB",
    "Your share code is ABC DEF GHJ\nsharecode WXYZABCDE\nshare code: KLM-NPQ-RST",
    "PIN 1234, call 212–555–1234 or 415—555—2671",
    "PPS 1234567TW, 01 234 5678, (01) 234 5678, 01-234-5678, sort code 90 00 17 account 12345678",
    "chave pix 123e4567-e89b-12d3-a456-426614174000 e abcdefab-abcd-abcd-abcd-abcdefabcdef",
    "RIB 20041 01005 0500013M026 06 ou 20041010050500013M02606",
    "ZH 123456, ZH-123456, BE 12345, CH 1234 5678 9012, CH-8001 Zürich, AHV 756.1234.5678.97",
    "LU 12345678, LU12345678, B 123.456, B123456, AB 1234, L-1234 Luxembourg, 621 123 456",
    "ATU12345678, AT U12345678, FN 123456a, W-12345 AB, W 12345 AB, KG 01234 EZ 567, Katastralgemeinde 01234",
    "BE 0123.456.789, 0123 45 67 89, 12 34 56 123 45, 1-ABC-123, 1ABC123, Rue Haute 12, 1000 Bruxelles, tél. 02.123.45.67",
    "FL-0002.123.456-7, FL 12345, FL-12345 U, 232 12 34, 9490 Vaduz",
    "RCI 12 S 12345, 12S12345, NIS 1234A56789, MC 1234, MC-A123, 06 12 34 56, +377 93 12 34 56",
    "NRIC S1234567D, UEN 201912345K, SBA 1234 A, SBA1234A, postal code 123456, Singapore 123456",
    "IRD 049-091-850, 49 091 850, NZBN 94 2901 2345 678, NHI ZAC5361, rego ABC123, AB 1234, rego MYCAR",
    "SIN 046 454 286, BN 123456789RT0001, RAMQ ABCD 1234 5678, K1A 0B1, health card 1234-567-890-AB",
    "ISIN US0378331005, IBAN ES9121000418450200051332, root@192.0.2.7, IP 10.0.0.1, Windows 10.0.190.1",
    "AKIAIOSFODNN7EXAMPLE, ghp_1234567890abcdefghijklmnopqrstuvwxyzAB, token aZ3kQ9xV2mB7nL4pR8sT1wY6",
};

// A row's name and function as the check reports it.
struct Informe {
  std::map<std::string_view, size_t> rechazadas;  // words a filter left out
  // Spans pushed for words that one shape alone of a row's filter takes, shape by shape.
  std::map<std::string_view, std::vector<size_t>> empujes;
  std::vector<std::string> faltas;
};

Informe* g_informe = nullptr;

std::string describir(std::string_view texto, const std::vector<Tramo>& ts) {
  std::ostringstream s;
  for (const Tramo& t : ts)
    s << "[" << t.inicio << "," << t.fin << " " << texto.substr(t.inicio, t.fin - t.inicio) << "]c"
      << int{t.categoria} << "/" << int{t.confianza} << "/" << int{t.marca} << " ";
  return s.str();
}

// Whether filter `filtro` takes word `i` of shape `f`, by its shapes and the first byte
// those name.
bool el_filtro_la_toma(const FiltroDePalabra& filtro, std::string_view texto, const TramoDePalabra& palabra,
                       const FormaDePalabra& f) {
  if (filtro.todas()) return true;
  const char primera = texto[palabra.inicio];
  const unsigned clase = es_cifra_ascii(primera) ? clase_de_primera(primera) : kClasesDePrimeraCifra;
  const unsigned letra = letra_de_inicial(primera);
  for (uint8_t k = 0; k < filtro.cuantas; ++k) {
    const FormaAceptada& a = filtro.formas[k];
    if (a.acepta(f) && (a.primeras == 0 || ((a.primeras >> clase) & 1) != 0) &&
        (a.iniciales == 0 || (letra < kLetrasDeInicial && ((a.iniciales >> letra) & 1) != 0)))
      return true;
  }
  return false;
}

// Whether some part of row `e` takes word `i` of shape `f`.
bool alguna_parte_la_toma(const EtapaPorPalabra& e, const PasadaDeLasReglas& p, size_t i, const FormaDePalabra& f) {
  for (const PartePorPalabra& parte : e.partes)
    if (el_filtro_la_toma(parte.filtro, p.texto, p.palabras[i], f)) return true;
  return false;
}

// The per-word loop without its filters, asking every row about every word and noting any
// span a row pushes for a word its filter leaves out, or that no part of a row of parts
// takes.
void bucle_que_comprueba(PasadaDeLasReglas& p) {
  const std::vector<FormaDePalabra> hechas = formas_de_las_palabras(p.texto, p.palabras);
  std::vector<FormaDePalabra> formas;
  for (size_t i = 0; i < p.palabras.size(); ++i) formas.push_back(forma_en_el_bucle(p.texto, p.palabras, hechas, i));
  for (size_t i = 0; i < p.palabras.size(); ++i)
    for (const EtapaPorPalabra& e : p.tablas.por_palabra) {
      if (e.ejecutar == nullptr || !etapa_habilitada(e.paquetes, e.condicion, p)) continue;
      const size_t antes = p.tramos.size();
      e.ejecutar(p, i);
      const size_t empujados = p.tramos.size() - antes;
      if (e.filtro.todas()) continue;
      if (e.filtro.acepta(formas[i])) {
        if (formas[i].largo != 0 && empujados != 0 && !el_filtro_la_toma(e.filtro, p.texto, p.palabras[i], formas[i]))
          g_informe->faltas.push_back(std::string(e.nombre) + " pushed for [" +
                                      std::string(texto_de_la_palabra(p.texto, p.palabras[i])) +
                                      "], whose first byte its filter leaves out, in: " + std::string(p.texto));
        if (!e.partes.empty() && formas[i].largo != 0 && empujados != 0 && !alguna_parte_la_toma(e, p, i, formas[i]))
          g_informe->faltas.push_back(std::string(e.nombre) + " pushed for [" +
                                      std::string(texto_de_la_palabra(p.texto, p.palabras[i])) +
                                      "], which none of its parts takes, in: " + std::string(p.texto));
        std::vector<size_t>& por_forma = g_informe->empujes[e.nombre];
        por_forma.resize(e.filtro.cuantas);
        uint8_t aceptan = 0, cual = 0;
        for (uint8_t k = 0; k < e.filtro.cuantas; ++k)
          if (e.filtro.formas[k].acepta(formas[i])) ++aceptan, cual = k;
        if (aceptan == 1) por_forma[cual] += empujados;
        continue;
      }
      ++g_informe->rechazadas[e.nombre];
      if (empujados != 0)
        g_informe->faltas.push_back(std::string(e.nombre) + " pushed for [" +
                                    std::string(texto_de_la_palabra(p.texto, p.palabras[i])) + "] in: " +
                                    std::string(p.texto));
    }
}

std::vector<std::string> todos_los_textos() {
  std::vector<std::string> textos(std::begin(kTextosDeLasPruebas), std::end(kTextosDeLasPruebas));
  std::string mezcla;
  for (const std::string_view l : kLineasDeLosPaises) {
    textos.emplace_back(l);
    mezcla += l;
  }
  textos.push_back(mezcla);
  for (const std::string_view f : kFormasRepetidas) {
    std::string t;
    for (int k = 0; k < 12; ++k) t += f;
    textos.push_back(t);
  }
  textos.insert(textos.end(), std::begin(kFrases), std::end(kFrases));
  return textos;
}

std::vector<EtapaPorPalabra> sin_filtros(std::span<const EtapaPorPalabra> filas) {
  std::vector<EtapaPorPalabra> v(filas.begin(), filas.end());
  for (EtapaPorPalabra& e : v) e.filtro = {}, e.partes = {};
  return v;
}

TEST(FiltrosPorPalabra, NingunaFilaEmpujaNadaParaUnaPalabraQueSuFiltroDeja) {
  std::vector<EtapaDeLasReglas> etapas(etapas_de_las_reglas().begin(), etapas_de_las_reglas().end());
  bool cambiado = false;
  for (EtapaDeLasReglas& e : etapas)
    if (e.nombre == "per-word loop") {
      e.ejecutar = bucle_que_comprueba;
      cambiado = true;
    }
  ASSERT_TRUE(cambiado);
  const Perfil perfil = perfil_por_defecto();
  Informe informe;
  g_informe = &informe;
  for (const std::string& t : todos_los_textos())
    for (const bool ocr : {false, true})
      reconocer_con_etapas(t, kTodosLosPaquetes, perfil, false, {}, ocr, {etapas, etapas_por_palabra(), {}});
  g_informe = nullptr;

  for (const std::string& f : informe.faltas) ADD_FAILURE() << f;
  // Every filter leaves words out, and the texts hold, for every shape of every filter, a
  // word that only this shape takes and its row pushes a span for: no shape is there for
  // nothing, and none goes unchecked.
  for (const EtapaPorPalabra& e : etapas_por_palabra()) {
    if (e.filtro.todas()) continue;
    EXPECT_GT(informe.rechazadas[e.nombre], 0U) << e.nombre;
    std::vector<size_t>& por_forma = informe.empujes[e.nombre];
    por_forma.resize(e.filtro.cuantas);
    for (uint8_t k = 0; k < e.filtro.cuantas; ++k) EXPECT_GT(por_forma[k], 0U) << e.nombre << ", shape " << int{k};
  }
}

TEST(FiltrosPorPalabra, ConYSinFiltrosLasEtapasEmpujanLosMismosTramos) {
  const Perfil perfil = perfil_por_defecto();
  const std::vector<EtapaPorPalabra> todas = sin_filtros(etapas_por_palabra());
  for (const std::string& t : todos_los_textos())
    for (const bool ocr : {false, true}) {
      const std::vector<Tramo> con =
          reconocer_con_etapas(t, kTodosLosPaquetes, perfil, false, {}, ocr, {etapas_de_las_reglas(), etapas_por_palabra(), {}})
              .tramos;
      const std::vector<Tramo> sin =
          reconocer_con_etapas(t, kTodosLosPaquetes, perfil, false, {}, ocr, {etapas_de_las_reglas(), todas, {}}).tramos;
      ASSERT_EQ(describir(t, con), describir(t, sin)) << t;
    }
}

// The loop with the word shapes hidden from the rows: each row is asked about every word
// and reads its bytes, taking none of the shortcuts its dispatch takes from the shapes of
// the word and of the words around it.
void bucle_sin_formas(PasadaDeLasReglas& p) {
  std::vector<FormaDePalabra> formas = std::move(p.formas);
  p.formas.clear();
  for (size_t i = 0; i < p.palabras.size(); ++i)
    for (const EtapaPorPalabra& e : p.tablas.por_palabra)
      if (e.ejecutar != nullptr && etapa_habilitada(e.paquetes, e.condicion, p)) e.ejecutar(p, i);
  p.formas = std::move(formas);
}

TEST(FiltrosPorPalabra, SinLasFormasLasFilasEmpujanLosMismosTramos) {
  std::vector<EtapaDeLasReglas> etapas(etapas_de_las_reglas().begin(), etapas_de_las_reglas().end());
  bool cambiado = false;
  for (EtapaDeLasReglas& e : etapas)
    if (e.nombre == "per-word loop") {
      e.ejecutar = bucle_sin_formas;
      cambiado = true;
    }
  ASSERT_TRUE(cambiado);
  const Perfil perfil = perfil_por_defecto();
  for (const std::string& t : todos_los_textos())
    for (const bool ocr : {false, true}) {
      const std::vector<Tramo> con =
          reconocer_con_etapas(t, kTodosLosPaquetes, perfil, false, {}, ocr, {etapas_de_las_reglas(), etapas_por_palabra(), {}})
              .tramos;
      const std::vector<Tramo> sin =
          reconocer_con_etapas(t, kTodosLosPaquetes, perfil, false, {}, ocr, {etapas, etapas_por_palabra(), {}}).tramos;
      ASSERT_EQ(describir(t, con), describir(t, sin)) << t;
    }
}

TEST(FiltrosPorPalabra, ConYSinFiltrosLaPasadaEnteraDaLoMismo) {
  // With the closing stage, whose re-detection of fragments runs the loop again.
  const Perfil perfil = perfil_por_defecto();
  const std::vector<EtapaPorPalabra> todas = sin_filtros(etapas_por_palabra());
  std::vector<std::string> textos(std::begin(kFrases), std::end(kFrases));
  textos.insert(textos.end(), std::begin(kLineasDeLosPaises), std::end(kLineasDeLosPaises));
  for (const std::string& t : textos) {
    const ResultadoDeLasReglas con = reconocer_con_etapas(
        t, kTodosLosPaquetes, perfil, false, {}, false, {etapas_de_las_reglas(), etapas_por_palabra(), etapas_del_cierre()});
    const ResultadoDeLasReglas sin =
        reconocer_con_etapas(t, kTodosLosPaquetes, perfil, false, {}, false, {etapas_de_las_reglas(), todas, etapas_del_cierre()});
    EXPECT_EQ(describir(t, con.tramos), describir(t, sin.tramos)) << t;
    EXPECT_EQ(describir(t, con.entradas_de_nombres), describir(t, sin.entradas_de_nombres)) << t;
  }
}

// ---- The loop itself ----

std::vector<std::string>* g_llamadas = nullptr;

void anotar_cifras(PasadaDeLasReglas& p, size_t i) {
  g_llamadas->push_back("cifras:" + std::string(texto_de_la_palabra(p.texto, p.palabras[i])));
}
void anotar_todas(PasadaDeLasReglas& p, size_t i) {
  g_llamadas->push_back("todas:" + std::string(texto_de_la_palabra(p.texto, p.palabras[i])));
}
void anotar_plegada(PasadaDeLasReglas& p, size_t i) {
  g_llamadas->push_back("plegada:" + std::string(p.palabra_plegada(i)) +
                         (i > 0 ? "<" + std::string(p.palabra_plegada(i - 1)) : ""));
}

TEST(FiltrosPorPalabra, ElBuclePreguntaACadaFilaPorLasPalabrasQueSuFiltroAcepta) {
  // The word list comes without shapes here, as a stage of a test may make it: the loop
  // reads them itself.
  static constexpr EtapaDeLasReglas kEtapas[] = {
      {"word list", 0, nullptr, [](PasadaDeLasReglas& p) { p.palabras = palabras_del_texto(p.texto); }},
      {"word loop", 0, nullptr, [](PasadaDeLasReglas& p) { recorrer_palabras(p.tablas.por_palabra, p); }},
  };
  struct Caso {
    FiltroDePalabra filtro;
    std::string_view texto;
    std::vector<std::string> llamadas;
  };
  // Lengths beyond every bound of the filters, and a bound beyond any short word.
  const std::string x299(299, 'x'), x300(300, 'x'), x301(301, 'x');
  const std::string largas = "ab abcd " + x300 + " abcde abcdef";
  const std::string mas_largas = x299 + " " + x300 + " " + x301;
  const Caso casos[] = {
      {filtro_de(FormaAceptada{0, 0, 3, 5}), largas,
       {"todas:ab", "cifras:abcd", "todas:abcd", "todas:" + x300, "cifras:abcde", "todas:abcde", "todas:abcdef"}},
      {filtro_de(FormaAceptada{0, 0, 300}), mas_largas,
       {"todas:" + x299, "cifras:" + x300, "todas:" + x300, "cifras:" + x301, "todas:" + x301}},
      {filtro_de(FormaAceptada{kRasgoCifra}), "Calle Mayor 12, 2B; Ünter 3",
       {"todas:Calle", "todas:Mayor", "cifras:12", "todas:12", "cifras:2B", "todas:2B", "todas:Ünter", "cifras:3",
        "todas:3"}},
      {filtro_de(FormaAceptada{kRasgoMayuscula, kRasgoMinuscula | kRasgoNoAscii, 2, 3}, FormaAceptada{0, 0, 6}),
       "AB abc ABCD A1 ÉÉ abcdef",
       {"cifras:AB", "todas:AB", "todas:abc", "todas:ABCD", "cifras:A1", "todas:A1", "todas:ÉÉ", "cifras:abcdef",
        "todas:abcdef"}},
      {filtro_de(FormaAceptada{kRasgoEmpiezaPorCifra, 0, 0, UINT32_MAX, 3}), "1a2 a123 12 123",
       {"todas:1a2", "todas:a123", "todas:12", "cifras:123", "todas:123"}},
      {filtro_de(FormaAceptada{kRasgoSiguienteConArroba}, FormaAceptada{kRasgoHuecoNoAscii}), "ana @x.es b¿c d",
       {"cifras:ana", "todas:ana", "todas:@x.es", "cifras:b", "todas:b", "todas:c", "todas:d"}},
      // A word that opens with a digit one space after digits alone is a group of their run;
      // after a word with a letter, two spaces or a line feed it is none.
      {filtro_de(FormaAceptada{kRasgoEmpiezaPorCifra, kRasgoTrasGrupoDeCifras}), "x 12 34 5x 6  7\n8 a 9",
       {"todas:x", "cifras:12", "todas:12", "todas:34", "todas:5x", "cifras:6", "todas:6", "cifras:7", "todas:7",
        "cifras:8", "todas:8", "todas:a", "cifras:9", "todas:9"}},
      // A word with a digit after four words of digits alone, or after fewer at the start,
      // whatever the gaps; a word that is none stays among the four after it.
      {filtro_de(FormaAceptada{0, kRasgoTrasCifrasSolas}), "1 2\n3  4 5 x 6 7 8 9a 1 2 3 4 5",
       {"todas:1", "todas:2", "todas:3", "todas:4", "todas:5", "cifras:x", "todas:x", "cifras:6", "todas:6",
        "cifras:7", "todas:7", "cifras:8", "todas:8", "cifras:9a", "todas:9a", "cifras:1", "todas:1", "cifras:2",
        "todas:2", "cifras:3", "todas:3", "cifras:4", "todas:4", "todas:5"}},
  };
  const Perfil perfil = perfil_por_defecto();
  // Each text alone, and eight times over: a long word list takes another way through the
  // loop, which must ask the same rows about the same words.
  for (const Caso& c : casos)
    for (const int veces : {1, 8}) {
      std::string texto;
      std::vector<std::string> esperadas;
      for (int k = 0; k < veces; ++k) {
        texto += k == 0 ? "" : " ";
        texto += c.texto;
        esperadas.insert(esperadas.end(), c.llamadas.begin(), c.llamadas.end());
      }
      const EtapaPorPalabra filas[] = {{"filtered", 0, nullptr, anotar_cifras, 0, {}, c.filtro},
                                       {"every word", 0, nullptr, anotar_todas}};
      std::vector<std::string> llamadas;
      g_llamadas = &llamadas;
      reconocer_con_etapas(texto, kTodosLosPaquetes, perfil, false, {}, false, {kEtapas, filas, {}});
      g_llamadas = nullptr;
      EXPECT_EQ(llamadas, esperadas) << texto;
    }
}

void anotar_largas(PasadaDeLasReglas& p, size_t i) {
  g_llamadas->push_back("largas:" + std::string(texto_de_la_palabra(p.texto, p.palabras[i])));
}
void anotar_fila(PasadaDeLasReglas& p, size_t i) {
  g_llamadas->push_back("fila:" + std::string(texto_de_la_palabra(p.texto, p.palabras[i])));
}

// The calls the loop makes for `linea` eight times over, a word list long enough to be
// keyed by shape and asked part by part, are `por_partes` as many times; for `linea` alone,
// asked row by row, `por_filas`.
void comprobar_por_partes_y_por_filas(std::span<const EtapaPorPalabra> filas, std::string_view linea,
                                      const std::vector<std::string>& por_partes,
                                      const std::vector<std::string>& por_filas) {
  static constexpr EtapaDeLasReglas kEtapas[] = {
      {"word list", 0, nullptr, [](PasadaDeLasReglas& p) { p.palabras = palabras_del_texto(p.texto); }},
      {"word loop", 0, nullptr, [](PasadaDeLasReglas& p) { recorrer_palabras(p.tablas.por_palabra, p); }},
  };
  for (const int veces : {8, 1}) {
    std::string texto;
    std::vector<std::string> esperadas;
    for (int k = 0; k < veces; ++k) {
      texto += k == 0 ? "" : " ";
      texto += linea;
      const std::vector<std::string>& una = veces == 1 ? por_filas : por_partes;
      esperadas.insert(esperadas.end(), una.begin(), una.end());
    }
    std::vector<std::string> llamadas;
    g_llamadas = &llamadas;
    reconocer_con_etapas(texto, kTodosLosPaquetes, perfil_por_defecto(), false, {}, false, {kEtapas, filas, {}});
    g_llamadas = nullptr;
    EXPECT_EQ(llamadas, esperadas) << texto;
  }
}

TEST(FiltrosPorPalabra, UnaFilaConPartesPreguntaACadaParteComoSusFormasDicen) {
  static constexpr PartePorPalabra kPartes[] = {{anotar_cifras, filtro_de(FormaAceptada{kRasgoCifra})},
                                                {anotar_largas, filtro_de(FormaAceptada{0, 0, 4})}};
  // The row takes no capitals; its parts, digits and four bytes at least, in that order.
  const EtapaPorPalabra filas[] = {
      {"parts", 0, nullptr, anotar_fila, 0, {}, filtro_de(FormaAceptada{0, kRasgoMayuscula}), kPartes},
      {"every word", 0, nullptr, anotar_todas}};
  const std::string_view linea = "ab 12 abcd a1b2 ABCD 1234";
  const std::vector<std::string> por_partes = {"todas:ab",     "cifras:12",     "todas:12",     "largas:abcd",
                                               "todas:abcd",   "cifras:a1b2",   "largas:a1b2",  "todas:a1b2",
                                               "todas:ABCD",   "cifras:1234",   "largas:1234",  "todas:1234"};
  const std::vector<std::string> por_filas = {"fila:ab",   "todas:ab",   "fila:12",   "todas:12",
                                              "fila:abcd", "todas:abcd", "fila:a1b2", "todas:a1b2",
                                              "todas:ABCD", "fila:1234", "todas:1234"};
  comprobar_por_partes_y_por_filas(filas, linea, por_partes, por_filas);
}

TEST(FiltrosPorPalabra, UnaParteQueNombraSusPrimerasCifrasSoloLasRecibeConLasFormasHechas) {
  // Three digits opening with 6 or 9; four digits whatever opens them.
  static constexpr FormaAceptada kTresCifras{kRasgoCifra | kRasgoEmpiezaPorCifra, kRasgosDeLosBytes & ~kRasgoCifra,
                                             3, 3, 0, primeras_cifras('6', '9')};
  static constexpr PartePorPalabra kPartes[] = {
      {anotar_cifras, filtro_de(kTresCifras)},
      {anotar_largas, filtro_de(FormaAceptada{kRasgoCifra, kRasgosDeLosBytes & ~kRasgoCifra, 4, 4})}};
  const EtapaPorPalabra filas[] = {
      {"parts", 0, nullptr, anotar_fila, 0, {}, filtro_de(FormaAceptada{kRasgoCifra}), kPartes},
      {"every word", 0, nullptr, anotar_todas}};
  const std::string_view linea = "612 512 912 abc 9a1 0612 5123";
  const std::vector<std::string> por_partes = {"cifras:612", "todas:612",  "todas:512",   "cifras:912",
                                               "todas:912",  "todas:abc",  "todas:9a1",   "largas:0612",
                                               "todas:0612", "largas:5123", "todas:5123"};
  const std::vector<std::string> por_filas = {"fila:612", "todas:612", "fila:512",  "todas:512",
                                              "fila:912", "todas:912", "todas:abc", "fila:9a1",
                                              "todas:9a1", "fila:0612", "todas:0612", "fila:5123", "todas:5123"};
  comprobar_por_partes_y_por_filas(filas, linea, por_partes, por_filas);
}

TEST(FiltrosPorPalabra, UnaFormaQueNombraSusInicialesSoloRecibeLasPalabrasQueAbrenConEllas) {
  // Four letters opening with f or r in either case; bytes from 0x80 after an "e"; and any
  // word with a digit, whatever opens it, in the same filter.
  static constexpr FormaAceptada kCuatroLetras{0, kRasgosDeLosBytes & ~kRasgoLetra, 4, 4, 0, 0, iniciales_de('f', 'R')};
  static constexpr FormaAceptada kTrasUnaE{kRasgoNoAscii, 0, 0, UINT32_MAX, 0, 0, iniciales_de('e')};
  const EtapaPorPalabra filas[] = {
      {"letters", 0, nullptr, anotar_fila, 0, {}, filtro_de(kCuatroLetras, kTrasUnaE, FormaAceptada{kRasgoCifra})},
      {"every word", 0, nullptr, anotar_todas}};
  const std::string_view linea = "fino Real rato FINO mano m1no \xC3\xA9" "a e\xC3\xA9 1234 fado";
  const std::vector<std::string> por_partes = {
      "fila:fino", "todas:fino", "fila:Real",  "todas:Real", "fila:rato", "todas:rato",
      "fila:FINO", "todas:FINO", "todas:mano", "fila:m1no",  "todas:m1no", "todas:\xC3\xA9" "a",
      "fila:e\xC3\xA9", "todas:e\xC3\xA9", "fila:1234", "todas:1234", "fila:fado", "todas:fado"};
  const std::vector<std::string> por_filas = {
      "fila:fino", "todas:fino", "fila:Real", "todas:Real", "fila:rato", "todas:rato", "fila:FINO",
      "todas:FINO", "fila:mano", "todas:mano", "fila:m1no", "todas:m1no", "fila:\xC3\xA9" "a",
      "todas:\xC3\xA9" "a", "fila:e\xC3\xA9", "todas:e\xC3\xA9", "fila:1234", "todas:1234", "fila:fado",
      "todas:fado"};
  comprobar_por_partes_y_por_filas(filas, linea, por_partes, por_filas);
}

// Asks the loop about the words of each of `letras` repeated to every length from 1 to 16
// bytes, far more word shapes than the loop keys before it reads its filters' shapes off
// tables, and requires the calls `esperar` appends for each word, then the call of the last
// row of `filas`, every word's.
template <typename Esperar>
void comprobar_muchas_formas(std::span<const EtapaPorPalabra> filas, std::initializer_list<std::string_view> letras,
                             Esperar&& esperar) {
  static constexpr EtapaDeLasReglas kEtapas[] = {
      {"word list", 0, nullptr, [](PasadaDeLasReglas& p) { p.palabras = palabras_del_texto(p.texto); }},
      {"word loop", 0, nullptr, [](PasadaDeLasReglas& p) { recorrer_palabras(p.tablas.por_palabra, p); }},
  };
  std::string texto;
  for (size_t n = 1; n <= 16; ++n)
    for (const std::string_view letra : letras) {
      std::string palabra;
      while (palabra.size() < n) palabra += letra;
      texto += palabra + " ";
    }
  const std::vector<TramoDePalabra> palabras = palabras_del_texto(texto);
  const std::vector<FormaDePalabra> formas = formas_de_las_palabras(texto, palabras);
  std::vector<std::string> esperadas;
  for (size_t i = 0; i < palabras.size(); ++i) {
    const FormaDePalabra f = forma_en_el_bucle(texto, palabras, formas, i);
    const std::string w(texto_de_la_palabra(texto, palabras[i]));
    esperar(texto, palabras[i], f, w, esperadas);
    esperadas.push_back("todas:" + w);
  }
  std::vector<std::string> llamadas;
  g_llamadas = &llamadas;
  reconocer_con_etapas(texto, kTodosLosPaquetes, perfil_por_defecto(), false, {}, false, {kEtapas, filas, {}});
  g_llamadas = nullptr;
  EXPECT_EQ(llamadas, esperadas);
}

TEST(FiltrosPorPalabra, UnTextoDeMuchasFormasPreguntaPorSusInicialesComoSusFormasDicen) {
  // The shapes of the test above, and parts of which one names first letters and digits.
  static constexpr PartePorPalabra kPartes[] = {
      {anotar_cifras, filtro_de(FormaAceptada{kRasgoCifra, 0, 0, UINT32_MAX, 0, 0, iniciales_de('m')},
                                FormaAceptada{kRasgoCifra | kRasgoEmpiezaPorCifra, 0, 0, UINT32_MAX, 0,
                                              primeras_cifras('7')})},
      {anotar_largas, filtro_de(FormaAceptada{0, 0, 6, 14})}};
  const EtapaPorPalabra filas[] = {
      {"letters", 0, nullptr, anotar_fila, 0, {},
       filtro_de(FormaAceptada{0, kRasgosDeLosBytes & ~kRasgoLetra, 4, 4, 0, 0, iniciales_de('f', 'R')},
                 FormaAceptada{kRasgoNoAscii, 0, 0, UINT32_MAX, 0, 0, iniciales_de('e')}, FormaAceptada{kRasgoCifra})},
      {"parts", 0, nullptr, anotar_fila, 0, {}, filtro_de(FormaAceptada{kRasgoCifra}), kPartes},
      {"every word", 0, nullptr, anotar_todas}};
  comprobar_muchas_formas(filas, {"f", "m", "R", "\xC3\xA9", "e\xC3\xA9", "f1", "m1", "7", "71"},
                          [&](std::string_view texto, const TramoDePalabra& palabra, const FormaDePalabra& f,
                              const std::string& w, std::vector<std::string>& esperadas) {
                            if (el_filtro_la_toma(filas[0].filtro, texto, palabra, f)) esperadas.push_back("fila:" + w);
                            if (!filas[1].filtro.acepta(f)) return;
                            if (el_filtro_la_toma(kPartes[0].filtro, texto, palabra, f))
                              esperadas.push_back("cifras:" + w);
                            if (kPartes[1].filtro.acepta(f)) esperadas.push_back("largas:" + w);
                          });
}

TEST(FiltrosPorPalabra, UnTextoDeMuchasFormasPreguntaACadaParteComoSusFiltrosDicen) {
  // Ranges closed on both sides, open above, a digit minimum, bits required and excluded,
  // and a shape shared by the row and a part.
  static constexpr PartePorPalabra kPartes[] = {
      {anotar_cifras, filtro_de(FormaAceptada{kRasgoCifra, 0, 2, 6}, FormaAceptada{0, kRasgoMinuscula, 9, 9, 3})},
      {anotar_largas, filtro_de(FormaAceptada{0, kRasgoMinuscula | kRasgoGuion, 5}, FormaAceptada{kRasgoPunto})}};
  const EtapaPorPalabra filas[] = {
      {"parts", 0, nullptr, anotar_fila, 0, {},
       filtro_de(FormaAceptada{0, kRasgoNoAscii, 0, 12}, FormaAceptada{kRasgoEmpiezaPorMayuscula}), kPartes},
      {"every word", 0, nullptr, anotar_todas}};
  comprobar_muchas_formas(filas, {"a", "B", "7", "é", "B7", "a.", "7-"},
                          [&](std::string_view, const TramoDePalabra&, const FormaDePalabra& f, const std::string& w,
                              std::vector<std::string>& esperadas) {
                            if (!filas[0].filtro.acepta(f)) return;
                            if (kPartes[0].filtro.acepta(f)) esperadas.push_back("cifras:" + w);
                            if (kPartes[1].filtro.acepta(f)) esperadas.push_back("largas:" + w);
                          });
}

TEST(FiltrosPorPalabra, LaPalabraPlegadaEsLaDeSusLetrasYCifras) {
  static constexpr EtapaDeLasReglas kEtapas[] = {
      {"word list", 0, nullptr, [](PasadaDeLasReglas& p) { p.palabras = palabras_del_texto(p.texto); }},
      {"word loop", 0, nullptr, [](PasadaDeLasReglas& p) { recorrer_palabras(p.tablas.por_palabra, p); }},
  };
  const EtapaPorPalabra filas[] = {{"folded", 0, nullptr, anotar_plegada}};
  std::vector<std::string> llamadas;
  g_llamadas = &llamadas;
  reconocer_con_etapas("Nº 12-B Ärzte, Straße", kTodosLosPaquetes, perfil_por_defecto(), false, {}, false,
                       {kEtapas, filas, {}});
  g_llamadas = nullptr;
  EXPECT_EQ(llamadas, (std::vector<std::string>{"plegada:n", "plegada:12b<n", "plegada:arzte<12b",
                                                "plegada:strae<arzte"}));
}

TEST(FiltrosPorPalabra, LosCodigosQueLosFiltrosDanPorDosMayusculasLoSon) {
  // Two filters take the entries of a code list for one or two capitals A-Z.
  const auto otra_forma = [](size_t largo_minimo) {
    return [largo_minimo](std::string_view e) { return e.size() < largo_minimo || e.size() > 2 || !son_mayusculas_ascii(e); };
  };
  EXPECT_FALSE(alguna_entrada_velada(datos::codigos_de_dos_letras_suiza, otra_forma(2)));
  EXPECT_FALSE(alguna_entrada_velada(datos::bezirke_austria, otra_forma(1)));
  EXPECT_GT(datos::bezirke_austria.cuantas, 0U);
}

TEST(FiltrosPorPalabra, LasListasQueLosFiltrosDanPorSinCifraAlBordeLoSon) {
  // Filters let a group one space after digits alone go at the lengths the Brazilian walks
  // stop at a number before the value, and where the British phrases would end: every list
  // those walks ask opens with a letter, and no British phrase ends with a digit.
  for (const ListaVelada* l :
       {&datos::saltos_de_contexto_brasil, &datos::contexto_rg_brasil, &datos::contexto_cep_brasil,
        &datos::contexto_pis_brasil, &datos::contexto_cns_brasil, &datos::contexto_titulo_de_eleitor_brasil,
        &datos::contexto_agencia_bancaria_brasil, &datos::contexto_cnh_brasil})
    EXPECT_TRUE(latam::entradas_con_letra_inicial(*l));
  // Two more let a number go after four words of digits alone: the Colombian card's
  // abbreviations, or one of its two word lists, and the Peruvian register's context open
  // with letters too.
  const auto con_cifra_inicial = [](const PrimerasDeLista& primeras) {
    return ((primeras.bits['0' / 64] >> ('0' % 64)) & 0x3FFu) != 0;
  };
  EXPECT_FALSE(con_cifra_inicial(primeras_de_lista(datos::siglas_de_tarjeta_profesional_co)));
  EXPECT_FALSE(con_cifra_inicial(primeras_de_lista(datos::palabras_de_tarjeta_profesional_co)) &&
               con_cifra_inicial(primeras_de_lista(datos::palabras_de_profesion_co)));
  EXPECT_FALSE(con_cifra_inicial(primeras_de_lista(datos::contexto_colegiatura_pe)));
  for (const ListaVelada* l : {&datos::rotulos_de_numero_bancario_gb, &datos::frases_de_sucursal_gb,
                               &datos::frases_de_datos_bancarios_gb, &datos::frases_de_cuenta_gb}) {
    const FinalesDeLista finales = finales_de_lista(*l);
    EXPECT_EQ((finales.ultimos['0' / 64] >> ('0' % 64)) & 0x3FFu, 0U);
    EXPECT_NE(finales.largos, 0U);
  }
  // The Costa Rican plate's two lists open with letters, so a number before it ends its walk.
  EXPECT_TRUE(latam::entradas_con_letra_inicial(datos::contexto_de_placa_cr));
  EXPECT_TRUE(latam::entradas_con_letra_inicial(datos::antecedentes_de_placa_cr));
}

}  // namespace
}  // namespace motor
