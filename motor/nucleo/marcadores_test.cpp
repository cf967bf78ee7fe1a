#include "motor/nucleo/marcadores.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/nucleo/conversacion.h"
#include "motor/interfaz/motor.h"

namespace motor {
namespace {

// Each marker of a covered text with the first value written under it, read from its records
// over the text it was written from (the writer keeps no such map).
std::map<std::string, std::string> valores_de_los_marcadores(const TextoTapado& tapado, std::string_view texto) {
  std::map<std::string, std::string> valores;
  for (const RegistroDeTapado& t : tapado.tapados)
    if (t.inicio <= t.fin && t.fin <= texto.size()) valores.try_emplace(t.marcador, texto.substr(t.inicio, t.fin - t.inicio));
  return valores;
}

std::string etiqueta(uint8_t c, uint8_t idioma = 0) { return std::string(etiqueta_de_categoria(c, idioma)); }

// Joins the pieces (in place of "[" + ... chains, which g++ 12 warns on at -O2).
std::string unir(std::initializer_list<std::string_view> piezas) {
  std::string r;
  for (const std::string_view p : piezas) r.append(p);
  return r;
}

std::vector<std::string> trozos(std::string_view texto, const std::vector<PosicionDeMarcador>& p) {
  std::vector<std::string> r;
  for (const PosicionDeMarcador& m : p) r.emplace_back(texto.substr(m.inicio, m.fin - m.inicio));
  return r;
}

TEST(LeerMarcador, CategoriaYNumero) {
  struct Caso {
    std::string interior;
    uint8_t categoria;
    uint64_t numero;
  };
  const Caso casos[] = {
      {"PERSON_1", categoria::kPersona, 1},
      {"PERSONA_12", categoria::kPersona, 12},                  // the Spanish label reads too
      {"PERSON_007", categoria::kPersona, 7},                   // leading zeros are dropped
      {"PERSON_4000000000", categoria::kPersona, kMarcadorMaximo},
      {"PERSON_0", categoria::kPersona, 0},
      {etiqueta(6, 1) + "_3", 6, 3},                          // a label with "_" inside: the last "_" splits
      {etiqueta(4, 1) + "_5", 4, 5},                          // a label with a capital outside A-Z
      {"PERSON_4000000001", 255, 0},
      {"PERSON_99999999999999999999999", 255, 0},             // does not fit in 64 bits
      {"PERSON_", 255, 0},
      {"PERSON_+1", 255, 0},
      {"PERSON_1 ", 255, 0},
      {"PERSON_1a", 255, 0},
      {"PERSON", 255, 0},
      {"person_1", 255, 0},
      {"_1", 255, 0},
      {"PERSON_1_2", 255, 0},                                 // label "PERSON_1" is none
      {"", 255, 0},
  };
  for (const Caso& c : casos) {
    const MarcadorLeido m = leer_marcador(c.interior);
    EXPECT_EQ(m.categoria, c.categoria) << c.interior;
    EXPECT_EQ(m.numero, c.numero) << c.interior;
  }
  EXPECT_EQ(etiqueta(4, 1), "MATR\u00CDCULA");
  EXPECT_EQ(kMarcadorMaximo, motor_marcador_maximo());
}

TEST(LeerMarcador, LaEtiquetaDeCadaCategoriaEnCadaLenguaVuelveASuCategoria) {
  for (uint8_t idioma = 0; idioma < kIdiomasDeEtiquetas; ++idioma) {
    for (unsigned c = 0; c < kCategorias; ++c) {
      const std::string interior = unir({etiqueta(static_cast<uint8_t>(c), idioma), "_42"});
      EXPECT_EQ(leer_marcador(interior).categoria, c) << interior;
    }
  }
}

TEST(LeerMarcador, EntreCorchetesSoloLaCategoriaDeLosTerminosPropios) {
  const std::string propio = etiqueta(categoria::kTermino, 3) + "_4";
  EXPECT_TRUE(es_marcador_de_termino(propio));
  EXPECT_TRUE(es_marcador_de_termino(unir({"[", propio, "]"})));
  EXPECT_TRUE(es_marcador_de_termino(unir({"[[", propio, "]]]"})));
  EXPECT_FALSE(es_marcador_de_termino("[PERSON_4]"));
  EXPECT_FALSE(es_marcador_de_termino(unir({"[", etiqueta(categoria::kTermino), "_]"})));
  EXPECT_FALSE(es_marcador_de_termino(unir({"x[", propio, "]"})));
  EXPECT_FALSE(es_marcador_de_termino(""));
}

TEST(BuscarMarcadoresEnTexto, SoloLosBienFormados) {
  struct Caso {
    std::string texto;
    std::vector<std::string> encontrados;
  };
  const Caso casos[] = {
      {"Hola [PERSON_1], soy [PERSONA_2].", {"[PERSON_1]", "[PERSONA_2]"}},
      {"[PERSON_99999] [PERSON_100000]", {"[PERSON_99999]"}},
      {"[PERSON_01] [PERSON_0] [PERSON_]", {}},
      {"[person_1] [Person_1] [FOO_1] [PERSON 1] [PERSON_1", {}},
      {"[MATR\u00CDCULA_3] y [T\u00C9L\u00C9PHONE_2]", {"[MATR\u00CDCULA_3]", "[T\u00C9L\u00C9PHONE_2]"}},
      {"[[PERSON_1]]", {"[PERSON_1]"}},
      {"[X][PERSON_2]", {"[PERSON_2]"}},
      {"[[PERSON_3]", {"[PERSON_3]"}},
      {"[PERSON_1][PERSON_2]", {"[PERSON_1]", "[PERSON_2]"}},
      {"[", {}},
      {"", {}},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(trozos(c.texto, buscar_marcadores_en_texto(c.texto)), c.encontrados) << c.texto;
  }
  const std::string doble = "a [[PERSON_1]] b";
  const std::vector<PosicionDeMarcador> p = buscar_marcadores_en_texto(doble);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].inicio, 3u);
  EXPECT_EQ(p[0].fin, 13u);
}

// Whatever the marker language, what the engine writes it finds again.
TEST(BuscarMarcadoresEnTexto, EncuentraLosMarcadoresDeCadaLengua) {
  for (uint8_t idioma = 0; idioma < kIdiomasDeEtiquetas; ++idioma) {
    for (unsigned c = 0; c < kCategorias; ++c) {
      const std::string marcador = unir({"[", etiqueta(static_cast<uint8_t>(c), idioma), "_7]"});
      const std::string texto = unir({"ver ", marcador, ", ya"});
      EXPECT_EQ(trozos(texto, buscar_marcadores_en_texto(texto)), std::vector<std::string>{marcador}) << marcador;
    }
  }
}

TEST(MarcadoresDeLaSeleccion, DistintosEnOrdenDeAparicion) {
  struct Caso {
    std::string texto;
    std::vector<std::string> marcadores;
  };
  const Caso casos[] = {
      {"[PERSON_2] y [PERSON_1], otra vez [PERSON_2] y [PERSON_2]", {"[PERSON_2]", "[PERSON_1]"}},
      {"[PERSONA_02] [PERSON_123456789012345678901234567890]", {"[PERSONA_02]", "[PERSON_123456789012345678901234567890]"}},
      {"[[PERSON_1]]", {"[PERSON_1]"}},
      {"[ [PERSON_3]", {"[PERSON_3]"}},
      {"[MATR\u00CDCULA_0001]", {"[MATR\u00CDCULA_0001]"}},
      {"[FOO_1] [PERSON_] [PERSON_x] [PERSON 1] [person_1] [PERSON_1", {}},
      {"[[[[[[[[PERSON_5]", {"[PERSON_5]"}},
      {"]PERSON_1]", {}},
      {"", {}},
  };
  for (const Caso& c : casos) EXPECT_EQ(marcadores_de_la_seleccion(c.texto), c.marcadores) << c.texto;
}

TEST(RotuloDelMarcador, EtiquetaDeLaLengua) {
  EXPECT_EQ(rotulo_del_marcador(categoria::kPersona, 0), "PERSON");
  EXPECT_EQ(rotulo_del_marcador(categoria::kPersona, 1), "PERSONA");
  EXPECT_EQ(rotulo_del_marcador(categoria::kPersona, 9), "PERSON");
  EXPECT_EQ(rotulo_del_marcador(244, 1), "");
}

// Each record of `r` has the marker `preguntado` answers when asked for the written spans of
// `tramos` in turn (a span that starts inside the one before is not written).
void esperar_lo_que_el_almacen_daria(std::string_view texto, const std::vector<Tramo>& tramos, const TextoTapado& r,
                                     AlmacenDeMarcadores& preguntado) {
  size_t k = 0;
  uint64_t cursor = 0;
  for (const Tramo& x : tramos) {
    if (x.inicio < cursor) continue;
    ASSERT_LT(k, r.tapados.size()) << texto;
    EXPECT_EQ(r.tapados[k++].marcador, marcador_del_valor(preguntado, texto.substr(x.inicio, x.fin - x.inicio), x.categoria))
        << texto << " @" << x.inicio;
    cursor = x.fin;
  }
  EXPECT_EQ(k, r.tapados.size()) << texto;
}

class EscribirTextoTapado : public ::testing::Test {
 protected:
  AlmacenDeMarcadores almacen{ClavesDeHash{11, 22}};
  std::vector<uint8_t> categorias{categoria::kPersona, categoria::kOrganizacion, categoria::kTelefono};

  TextoTapado tapar(std::string_view texto, const std::vector<Tramo>& tramos) {
    return escribir_texto_tapado(texto, tramos, categorias, almacen);
  }
};

TEST_F(EscribirTextoTapado, CadaValorPorSuMarcador) {
  const std::string texto = "Ana Ruiz llam\u00F3 a Luis Gil y a Ana Ruiz.";
  const uint64_t luis = texto.find("Luis");
  const uint64_t otra = texto.rfind("Ana");
  const TextoTapado r =
      tapar(texto, {{0, 8, categoria::kPersona}, {luis, luis + 8, categoria::kPersona}, {otra, otra + 8, categoria::kPersona}});
  EXPECT_EQ(r.texto, "[PERSON_1] llam\u00F3 a [PERSON_2] y a [PERSON_1].");
  EXPECT_EQ(r.cuantos, 3u);
  ASSERT_EQ(r.tapados.size(), 3u);
  EXPECT_EQ(r.tapados[1].marcador, "[PERSON_2]");
  EXPECT_EQ(r.tapados[1].inicio, luis);
  EXPECT_EQ(r.tapados[1].fin, luis + 8);
  EXPECT_EQ(r.tapados[1].categoria, categoria::kPersona);
  const auto valores = valores_de_los_marcadores(r, texto);
  EXPECT_EQ(valores.size(), 2u);
  EXPECT_EQ(valores.at("[PERSON_2]"), "Luis Gil");
}

TEST_F(EscribirTextoTapado, ElPrimerValorEscritoBajoUnMarcadorEsElQueQueda) {
  const std::string texto = "Ana Ruiz, o Ruiz";
  const TextoTapado r = tapar(texto, {{0, 8, categoria::kPersona}, {12, 16, categoria::kPersona}});
  EXPECT_EQ(r.texto, "[PERSON_1], o [PERSON_1]");
  EXPECT_EQ(valores_de_los_marcadores(r, texto).at("[PERSON_1]"), "Ana Ruiz");
}

TEST_F(EscribirTextoTapado, TramosPasadosPorAlto) {
  // E-mail addresses are not among those to cover; the span starting inside the covered one goes whole.
  const std::string texto = "Ana Ruiz ana@x.es 600 111 222";
  const TextoTapado r = tapar(texto, {{0, 8, categoria::kPersona}, {4, 12, categoria::kTelefono}, {9, 17, categoria::kCorreo}, {18, 29, categoria::kTelefono}});
  EXPECT_EQ(r.texto, unir({"[PERSON_1] ana@x.es [", etiqueta(categoria::kTelefono), "_1]"}));
  EXPECT_EQ(r.cuantos, 2u);
  const TextoTapado sin_tramos = tapar(texto, {});
  EXPECT_EQ(sin_tramos.texto, texto);
  EXPECT_EQ(sin_tramos.cuantos, 0u);
  EXPECT_TRUE(sin_tramos.tapados.empty());
  EXPECT_TRUE(valores_de_los_marcadores(sin_tramos, texto).empty());
}

TEST_F(EscribirTextoTapado, UnTramoFueraDelTextoNoSeLee) {
  const TextoTapado r = tapar("Ana", {{0, 3, categoria::kPersona}, {3, 40, categoria::kPersona}, {5, 4, categoria::kPersona}});
  EXPECT_EQ(r.texto, "[PERSON_1]");
  EXPECT_EQ(r.cuantos, 1u);
}

// A value's marker is held under its own text once written, and the text's later spans of it
// are given that marker from where it is held.
TEST_F(EscribirTextoTapado, UnValorEscritoQuedaGuardadoConSuMarcador) {
  const auto guardado = [&](std::string_view v) {
    return marcador_guardado(almacen, v, almacen.marcador_por_valor.huella(v));
  };
  EXPECT_EQ(guardado("Ana Ruiz"), nullptr);
  const std::string texto = "Ana Ruiz, Eva Gil y Ana Ruiz";
  EXPECT_EQ(tapar(texto, {{0, 8, categoria::kPersona}, {10, 17, categoria::kPersona}, {20, 28, categoria::kPersona}}).texto,
            "[PERSON_1], [PERSON_2] y [PERSON_1]");
  const std::string* ana = guardado("Ana Ruiz");
  ASSERT_NE(ana, nullptr);
  EXPECT_EQ(*ana, "[PERSON_1]");
  EXPECT_EQ(guardado("Luis Gil"), nullptr);
}

// A text that already holds a person's marker, followed by more of that person's name, keeps
// one marker; a span of another category is written after the space as usual.
TEST_F(EscribirTextoTapado, ElMarcadorRepetidoTrasUnEspacioSeAbsorbe) {
  EXPECT_EQ(marcador_del_valor(almacen, "Ana Ruiz", categoria::kPersona), "[PERSON_1]");
  const std::string texto = "Hola [PERSON_1] Ruiz, gracias";
  const TextoTapado r = tapar(texto, {{16, 20, categoria::kPersona}});
  EXPECT_EQ(r.texto, "Hola [PERSON_1], gracias");
  ASSERT_EQ(r.tapados.size(), 1u);
  EXPECT_EQ(r.tapados[0].marcador, "[PERSON_1]");

  const std::string tel = unir({"[", etiqueta(categoria::kTelefono), "_1]"});
  EXPECT_EQ(marcador_del_valor(almacen, "600 111 222", categoria::kTelefono), tel);
  const std::string otro = tel + " 600 111 222";
  EXPECT_EQ(tapar(otro, {{tel.size() + 1, otro.size(), categoria::kTelefono}}).texto, unir({tel, " ", tel}));

  // Two spans of one name in a text without markers are both written.
  EXPECT_EQ(tapar("Eva Eva", {{0, 3, categoria::kPersona}, {4, 7, categoria::kPersona}}).texto, "[PERSON_2] [PERSON_2]");
}

// A span cut inside a word takes in the piece beside it that would otherwise stand alone
// as a marker, which the return would replace; a piece still glued to a letter, or one that
// reads as no marker, stays outside.
TEST_F(EscribirTextoTapado, NingunTrozoDeLaPalabraCortadaQuedaComoMarcadorSuelto) {
  struct Caso {
    std::string texto;
    std::vector<std::pair<uint64_t, uint64_t>> tramos;
    std::string salida;
    std::string primer_valor;
  };
  const Caso casos[] = {
      {"PERSONA_2SONA_0 x", {{9, 13}}, "[PERSON_1]_0 x", "PERSONA_2SONA"},
      {"SONAPERSON_3 y", {{0, 4}}, "[PERSON_1] y", "SONAPERSON_3"},
      {"SONAPERSON_3Eva", {{0, 4}, {12, 15}}, "[PERSON_1][PERSON_2]", "SONAPERSON_3"},
      {"Eva-PERSON_3Ana", {{0, 3}, {12, 15}}, "[PERSON_1]-[PERSON_2]", "Eva"},
      {"xPERSONA_2SONA", {{10, 14}}, "xPERSONA_2[PERSON_1]", "SONA"},
      {"9PERSONA_2SONA", {{10, 14}}, "9PERSONA_2[PERSON_1]", "SONA"},
      {"ACME_2SONA", {{6, 10}}, "ACME_2[PERSON_1]", "SONA"},
      {"PERSONA_2 Ana", {{10, 13}}, "PERSONA_2 [PERSON_1]", "Ana"},
      {"AnaPERSON_3x", {{0, 3}}, "[PERSON_1]PERSON_3x", "Ana"},
  };
  for (const Caso& c : casos) {
    AlmacenDeMarcadores propio{ClavesDeHash{11, 22}};
    std::vector<Tramo> tramos;
    for (const auto& [inicio, fin] : c.tramos) tramos.push_back({inicio, fin, categoria::kPersona});
    const TextoTapado r = escribir_texto_tapado(c.texto, tramos, categorias, propio);
    EXPECT_EQ(r.texto, c.salida) << c.texto;
    ASSERT_FALSE(r.tapados.empty()) << c.texto;
    EXPECT_EQ(valores_de_los_marcadores(r, c.texto).at(r.tapados[0].marcador), c.primer_valor) << c.texto;
    EXPECT_EQ(c.texto.substr(r.tapados[0].inicio, r.tapados[0].fin - r.tapados[0].inicio), c.primer_valor) << c.texto;
  }
}

// A value right after itself takes the marker it just got: every span gets what the store,
// asked for each span in turn, answers, whatever the categories and repeats around it.
TEST_F(EscribirTextoTapado, UnValorTrasSiMismoTomaLoQueElAlmacenLeDaria) {
  struct Caso {
    std::string texto;
    std::vector<Tramo> tramos;
  };
  const uint8_t p = categoria::kPersona, o = categoria::kOrganizacion, t = categoria::kTelefono;
  const Caso casos[] = {
      {"Ana Ana Ana Eva Ana Ana", {{0, 3, p}, {4, 7, o}, {8, 11, o}, {12, 15, p}, {16, 19, p}, {20, 23, p}}},
      {"Acme Acme Ana Ruiz Ruiz", {{0, 4, o}, {5, 9, p}, {10, 18, p}, {14, 18, p}, {19, 23, p}}},
      {"600 600 700", {{0, 3, t}, {4, 7, t}, {8, 11, t}}},
  };
  for (const Caso& c : casos) {
    AlmacenDeMarcadores tapado{ClavesDeHash{11, 22}}, preguntado{ClavesDeHash{11, 22}};
    const TextoTapado r = escribir_texto_tapado(c.texto, c.tramos, categorias, tapado);
    esperar_lo_que_el_almacen_daria(c.texto, c.tramos, r, preguntado);
  }
  EXPECT_EQ(tapar("Eva Eva", {{0, 3, p}, {4, 7, p}}).tapados[1].marcador, "[PERSON_1]");

  almacen.contadores[t] = std::numeric_limits<uint64_t>::max();
  const TextoTapado agotado = tapar("600 600", {{0, 3, t}, {4, 7, t}});
  EXPECT_EQ(agotado.texto, "600 600");
  ASSERT_EQ(agotado.tapados.size(), 2u);
  EXPECT_EQ(agotado.tapados[1].marcador, "600");
}

// A value met again further on takes the marker its earlier span got from the store: in
// another category too, and in a text whose values came once each long enough for the
// writer to stop looking back.
TEST_F(EscribirTextoTapado, UnValorYaEscritoMasAtrasTomaLoQueElAlmacenLeDaria) {
  struct Caso {
    std::string texto;
    std::vector<Tramo> tramos;
  };
  const uint8_t p = categoria::kPersona, o = categoria::kOrganizacion;
  std::vector<Caso> casos = {
      {"Ana Eva Ana Eva Ana", {{0, 3, p}, {4, 7, p}, {8, 11, p}, {12, 15, o}, {16, 19, p}}},
      {"", {}},
  };
  // 300 values once each, then the first of them again.
  for (int i = 0; i < 300; ++i) {
    const std::string v = unir({"V", std::to_string(i)});
    casos[1].tramos.push_back({casos[1].texto.size(), casos[1].texto.size() + v.size(), p});
    casos[1].texto += v + " ";
  }
  casos[1].tramos.push_back({casos[1].texto.size(), casos[1].texto.size() + 2, p});
  casos[1].texto += "V0";
  for (const Caso& c : casos) {
    AlmacenDeMarcadores tapado{ClavesDeHash{11, 22}}, preguntado{ClavesDeHash{11, 22}};
    // Written twice: the second time the store holds every value from the start.
    for (int vez = 0; vez < 2; ++vez) {
      const TextoTapado r = escribir_texto_tapado(c.texto, c.tramos, categorias, tapado);
      esperar_lo_que_el_almacen_daria(c.texto, c.tramos, r, preguntado);
    }
  }
}

// A value whose marker the store forgets while the text is written, to make room for a new
// one, is given the store's new answer further on, not the marker it got before.
TEST_F(EscribirTextoTapado, UnValorCuyoMarcadorSeOlvidaEnElTextoTomaElNuevo) {
  const uint8_t t = categoria::kTelefono;
  AlmacenDeMarcadores tapado{ClavesDeHash{11, 22}}, preguntado{ClavesDeHash{11, 22}};
  for (AlmacenDeMarcadores* a : {&tapado, &preguntado})
    for (size_t i = 0; i < kMarcadoresRetenidos; ++i) marcador_del_valor(*a, std::to_string(600000000 + i), t);
  // "600000000" holds the oldest marker, which making one for "700000000" forgets.
  const std::string texto = "600000000, 700000000, 600000000";
  const std::vector<Tramo> tramos = {{0, 9, t}, {11, 20, t}, {22, 31, t}};
  const TextoTapado r = escribir_texto_tapado(texto, tramos, categorias, tapado);
  esperar_lo_que_el_almacen_daria(texto, tramos, r, preguntado);
  ASSERT_EQ(r.tapados.size(), 3u);
  const std::string primero = unir({"[", etiqueta(t), "_1]"});
  EXPECT_EQ(r.tapados[0].marcador, primero);
  EXPECT_NE(r.tapados[2].marcador, primero);
}

TEST_F(EscribirTextoTapado, ConElContadorAgotadoEscribeElValorYMarcaElAlmacen) {
  almacen.contadores[categoria::kPersona] = std::numeric_limits<uint64_t>::max();
  const TextoTapado r = tapar("Ana Ruiz viene", {{0, 8, categoria::kPersona}});
  EXPECT_EQ(r.texto, "Ana Ruiz viene");
  EXPECT_TRUE(almacen.contador_agotado);
}

TEST(SubirContadoresPorEtiquetas, ElSiguienteMarcadorPasaDeLosNumerosDelTexto) {
  AlmacenDeMarcadores almacen{ClavesDeHash{1, 2}};
  subir_contadores_por_etiquetas(almacen, unir({"ver [PERSON_7], PERSONA_3 y xPERSON_5; ", etiqueta(4, 1), "_12"}));
  EXPECT_EQ(almacen.contadores.at(categoria::kPersona), 7u);
  EXPECT_EQ(almacen.contadores.at(4), 12u);
  EXPECT_EQ(marcador_del_valor(almacen, "Ana", categoria::kPersona), "[PERSON_8]");

  // Counters never go down, and what is no marker raises nothing.
  subir_contadores_por_etiquetas(almacen, "PERSON_2 PERSON_4000000001 FOO_99 person_50 PERSON_ _9");
  EXPECT_EQ(almacen.contadores.at(categoria::kPersona), 8u);
  EXPECT_EQ(almacen.contadores.size(), 2u);

  // The word ends at the first other character: PERSON_12 is read out of PERSON_12abc.
  subir_contadores_por_etiquetas(almacen, "PERSON_12abc");
  EXPECT_EQ(almacen.contadores.at(categoria::kPersona), 12u);
}

// Where a label word starts decides what it reads: at its first capital after any other
// character, a capital of another script included, and after whatever bytes a broken
// character swallows.
TEST(SubirContadoresPorEtiquetas, LaPalabraEmpiezaDondeLaLecturaDesdeElPrincipioLaEmpieza) {
  struct Caso {
    std::string texto;
    uint64_t persona;  // 0: no person counter
  } casos[] = {
      {"1PERSON_5", 5},
      {"_PERSON_5", 5},
      {"a-PERSON_5", 5},
      {"A-PERSON_5", 0},                 // the word is A-PERSON_5
      {"\xC3\x89PERSON_5", 0},           // and \xC3\x89PERSON_5 (a capital of Latin-1)
      {"\xC3\xA9PERSON_5", 5},           // a small letter is no part of it
      {"\xC3\xA9 PERSON_5", 5},
      {"\xE2 PERSON_5", 0},              // the lead byte takes the space and the P along
      {"\xF0\x9F PERSON_5", 0},          // four bytes: the space and the P again
      {"\xF0 12PERSON_5", 5},            // the lead byte ends before the word
      {"PERSON_3 x PERSONA_9 y PERSON_4", 9},
      {"[PERSONA_3][PERSON_4]_[PERSON_2]", 4},
      {"PERSON_5_6", 0},
      {"PERSON__7", 0},
      {"x_y_z PERSON_1", 1},
  };
  for (const Caso& c : casos) {
    AlmacenDeMarcadores almacen{ClavesDeHash{1, 2}};
    subir_contadores_por_etiquetas(almacen, c.texto);
    const auto it = almacen.contadores.find(categoria::kPersona);
    EXPECT_EQ(it == almacen.contadores.end() ? 0 : it->second, c.persona) << c.texto;
    EXPECT_EQ(almacen.contadores.size(), c.persona == 0 ? 0u : 1u) << c.texto;
  }
}

}  // namespace
}  // namespace motor
