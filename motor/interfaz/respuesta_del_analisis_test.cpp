#include "motor/interfaz/respuesta_del_analisis.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "motor/comun/respuesta.h"
#include "motor/interfaz/conversacion.h"
#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

ResultadoDeLaDeteccion resultado(std::string salida) {
  ResultadoDeLaDeteccion r;
  r.decision.politica = "default-1";
  r.salida = std::move(salida);
  return r;
}

void tapar(ResultadoDeLaDeteccion& r, std::string marcador, uint64_t inicio, uint64_t fin, uint8_t categoria) {
  if (!r.escrito) r.escrito.emplace();
  r.escrito->tapados.push_back({std::move(marcador), inicio, fin, categoria});
  r.escrito->cuantos = r.escrito->tapados.size();
}

TEST(RespuestaDelAnalisis, SinNadaTapadoNiConversacion) {
  ResultadoDeLaDeteccion r = resultado("hola");
  r.decision.codigos_a_sugerir = {categoria::kPersona};  // nothing covered, so nothing to suggest
  EXPECT_EQ(json_del_resultado(r, 4, 0, {}, {}),
            R"({"idioma":"en","vocabulario":0,"diccionario":0,"action":"observe","blocked":false,)"
            R"("policy":"default-1","counts":[],"suggestions":[],"warnings":[],"staleMarkers":[],)"
            R"("contadores":null,"output":"hola"})");
}

// Items in text order (an e-mail, then two people); counts and counters come out in code
// order whatever the order of the items and of the hash table; the e-mail is only
// suggested, so it is the one suggestion, with the Spanish reason.
TEST(RespuestaDelAnalisis, UnResultadoCompletoEnEspanol) {
  ResultadoDeLaDeteccion r = resultado("[CORREO_1] y [PERSONA_1], [PERSONA_2] el 3 de mayo [PERSONA_9]");
  tapar(r, "[CORREO_1]", 0, 16, categoria::kCorreo);
  tapar(r, "[PERSONA_1]", 19, 27, categoria::kPersona);
  tapar(r, "[PERSONA_2]", 29, 39, categoria::kPersona);
  r.decision.codigos_a_limpiar = {categoria::kPersona};
  r.decision.codigos_a_sugerir = {categoria::kCorreo};
  r.decision.tramos_de_aviso = {Tramo{43, 53, categoria::kFecha, 1, 0}};
  r.decision.accion = 3;
  r.marcadores_rancios = {"[PERSONA_9]"};
  r.idioma = 1;
  AlmacenDeMarcadores almacen(ClavesDeHash{7, 8});
  almacen.contadores[categoria::kCorreo] = 1;
  almacen.contadores[categoria::kPersona] = 2;
  almacen.contadores_opacos = {{"CLIENTE-X", 3}, {"CASO_2", 1}};

  EXPECT_EQ(json_del_resultado(r, 60, 1, {&almacen.contadores, &almacen.contadores_opacos}, {0, 12}),
            R"({"idioma":"es","vocabulario":0,"diccionario":12,"action":"clean","blocked":false,)"
            R"("policy":"default-1","counts":[{"category":"PERSONA","count":2},{"category":"CORREO","count":1}],)"
            R"("suggestions":[{"label":"[CORREO_1]","category":"CORREO",)"
            R"("reason":"Parece una dirección de correo electrónico.","start":0,"end":16}],)"
            R"("warnings":[{"category":"FECHA","start":43,"end":53}],"staleMarkers":["[PERSONA_9]"],)"
            R"("contadores":{"PERSONA":2,"CORREO":1},"contadores_opacos":{"CLIENTE-X":3,"CASO_2":1},)"
            R"("output":"[CORREO_1] y [PERSONA_1], [PERSONA_2] el 3 de mayo [PERSONA_9]"})");
}

TEST(RespuestaDelAnalisis, LaPalabraDeLaAccionYElBloqueo) {
  const struct {
    uint8_t accion;
    const char* esperado;
  } casos[] = {
      {0, R"("action":"observe","blocked":false,)"}, {1, R"("action":"warn","blocked":false,)"},
      {2, R"("action":"suggest","blocked":false,)"}, {3, R"("action":"clean","blocked":false,)"},
      {4, R"("action":"block","blocked":true,)"},
  };
  for (const auto& c : casos) {
    ResultadoDeLaDeteccion r = resultado("x");
    r.decision.accion = c.accion;
    EXPECT_NE(json_del_resultado(r, 1, 0, {}, {}).find(c.esperado), std::string::npos) << int{c.accion};
  }
}

TEST(RespuestaDelAnalisis, EscapaLosTextosYCopiaElResto) {
  ResultadoDeLaDeteccion r = resultado("a\"b\\c\td\x01" "e\xC3\xA9\n\r\x1F\x7F/");
  r.decision.politica = "p\"1";
  r.marcadores_rancios = {"[X\\1]"};
  const std::string json = json_del_resultado(r, r.salida.size(), 0, {}, {});
  EXPECT_NE(json.find(R"("policy":"p\"1")"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("staleMarkers":["[X\\1]"])"), std::string::npos) << json;
  EXPECT_NE(json.find("\"output\":\"a\\\"b\\\\c\\td\\u0001e\xC3\xA9\\n\\r\\u001f\x7F/\"}"), std::string::npos) << json;
}

// Several suggestions of two categories in turn, a label that needs escapes, and an output
// long enough to be read eight bytes at a time with escapes inside and across those words.
TEST(RespuestaDelAnalisis, VariasSugerenciasYUnaSalidaLargaConEscapes) {
  ResultadoDeLaDeteccion r = resultado("Ana\t8-1\tCalle \"50\"\n\x02" "Ana\t9-2\\x\r\nfin de linea sin nada");
  tapar(r, "[EMAIL_1]", 0, 3, categoria::kCorreo);
  tapar(r, "[P\"1\\]", 4, 1234567890123ULL, categoria::kPersona);
  tapar(r, "[EMAIL_1]", 10, 11, categoria::kCorreo);
  r.decision.codigos_a_sugerir = {categoria::kCorreo, categoria::kPersona};
  r.decision.tramos_de_aviso = {Tramo{1, 2, categoria::kFecha, 1, 0}, Tramo{0, 0, categoria::kFecha, 1, 0}};
  EXPECT_EQ(json_del_resultado(r, r.salida.size(), 0, {}, {}),
            R"({"idioma":"en","vocabulario":0,"diccionario":0,"action":"observe","blocked":false,)"
            R"("policy":"default-1","counts":[{"category":"PERSON","count":1},{"category":"EMAIL","count":2}],)"
            R"("suggestions":[{"label":"[EMAIL_1]","category":"EMAIL","reason":"Looks like an email address.",)"
            R"("start":0,"end":3},{"label":"[P\"1\\]","category":"PERSON","reason":"Looks like a person’s name.",)"
            R"("start":4,"end":1234567890123},{"label":"[EMAIL_1]","category":"EMAIL",)"
            R"("reason":"Looks like an email address.","start":10,"end":11}],)"
            R"("warnings":[{"category":"DATE","start":1,"end":2},{"category":"DATE","start":0,"end":0}],)"
            R"("staleMarkers":[],"contadores":null,)"
            R"("output":"Ana\t8-1\tCalle \"50\"\n\u0002Ana\t9-2\\x\r\nfin de linea sin nada"})");
}

// The offsets are written with as many digits as they have, told from their bit width: each
// side of every power of ten, the widths' edges and the largest offset come out whole.
TEST(RespuestaDelAnalisis, LosDesplazamientosSalenConTodasSusCifras) {
  std::vector<uint64_t> numeros = {0, 1, 7, 8, 15, 16, 1023, 1024, 18446744073709551615ULL};
  for (uint64_t p = 1; p <= 1000000000000000000ULL; p *= 10) numeros.insert(numeros.end(), {p - 1, p, p + 1});
  numeros.push_back(10000000000000000000ULL);
  for (const uint64_t n : numeros) {
    ResultadoDeLaDeteccion r = resultado("x");
    tapar(r, "[EMAIL_1]", n, n, categoria::kCorreo);
    r.decision.codigos_a_sugerir = {categoria::kCorreo};
    EXPECT_EQ(json_del_resultado(r, 1, 0, {}, {}),
              R"({"idioma":"en","vocabulario":0,"diccionario":0,"action":"observe","blocked":false,)"
              R"("policy":"default-1","counts":[{"category":"EMAIL","count":1}],)"
              R"("suggestions":[{"label":"[EMAIL_1]","category":"EMAIL","reason":"Looks like an email address.",)"
              R"("start":)" + std::to_string(n) + R"(,"end":)" + std::to_string(n) +
                  R"(}],"warnings":[],"staleMarkers":[],"contadores":null,"output":"x"})");
  }
}

// Outputs read sixteen bytes at a time: each kind of escape at the first and last byte of
// such a block, the bytes just past the escaped ones (0x20, 0x7F, past ASCII) copied as
// they are, and a tail shorter than a block.
TEST(RespuestaDelAnalisis, LaSalidaSeEscapaPorBloquesYEnSusBordes) {
  const std::string quince(15, 'a');
  const struct {
    std::string salida;
    std::string escrita;
  } casos[] = {
      {"\x01" + quince + quince + "\x1F", "\\u0001" + quince + quince + "\\u001f"},
      {quince + "\"" + "\\" + quince, quince + "\\\"" + "\\\\" + quince},
      {"\t" + quince + "\n\r" + quince + "\b", "\\t" + quince + "\\n\\r" + quince + "\\u0008"},
      {" \x7F\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x20\x7F~" + quince + "\x0C",
       " \x7F\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x20\x7F~" + quince + "\\u000c"},
      {std::string(32, '\x1E'), [] {
         std::string r;
         for (int i = 0; i < 32; ++i) r += "\\u001e";
         return r;
       }()},
  };
  for (const auto& c : casos) {
    const ResultadoDeLaDeteccion r = resultado(c.salida);
    const std::string json = json_del_resultado(r, r.salida.size(), 0, {}, {});
    const std::string cola = "\"output\":\"" + c.escrita + "\"}";
    EXPECT_TRUE(json.ends_with(cola)) << json;
  }
}

TEST(RespuestaDelAnalisis, UnaConversacionQueAunNoTapoNada) {
  AlmacenDeMarcadores almacen(ClavesDeHash{7, 8});
  const std::string json =
      json_del_resultado(resultado(""), 0, 9, {&almacen.contadores, &almacen.contadores_opacos}, {});
  EXPECT_EQ(json.substr(0, 14), R"({"idioma":"en")");  // a language past 5 counts as English
  EXPECT_NE(json.find(R"("contadores":{},"contadores_opacos":{},"output":""})"), std::string::npos) << json;
}

// The block the entry points hand out holds, after its length, the very text of the string
// answer: with nothing, with every list and the counters, with thousands of suggestions
// whose labels need escapes and whose positions take every number of digits, and with an
// output whose every byte is escaped, which takes six times its length.
// The bytes between escapes are copied sixteen at a time where the text has that many left,
// and one at a time nearer its end: one escape or two at every place of texts of every length
// around a block or two, in both writings of the answer, come out as each byte escaped alone.
TEST(RespuestaDelAnalisis, LosTramosEntreEscapesSeCopianEnteros) {
  const auto escapado = [](std::string_view t) {
    std::string r;
    for (const char c : t) {
      if (c == '\t') r += "\\t";
      else if (c == '"') r += "\\\"";
      else r.push_back(c);
    }
    return r;
  };
  for (size_t largo = 14; largo <= 50; ++largo)
    for (size_t j = 0; j < largo; ++j)
      for (const size_t otra : {size_t{0}, size_t{1}, size_t{7}}) {
        std::string salida;
        for (size_t k = 0; k < largo; ++k) salida.push_back(static_cast<char>('a' + k % 26));
        salida[j] = '\t';
        if (otra > 0 && j + otra < largo) salida[j + otra] = '"';
        const ResultadoDeLaDeteccion r = resultado(salida);
        const std::string json = json_del_resultado(r, r.salida.size(), 0, {}, {});
        EXPECT_TRUE(json.ends_with("\"output\":\"" + escapado(salida) + "\"}")) << json;
        uint8_t* bloque = respuesta_del_resultado(r, 0, {}, {});
        ASSERT_NE(bloque, nullptr);
        EXPECT_EQ(texto_de_respuesta(bloque), json_del_resultado(r, 0, 0, {}, {}));
        std::free(bloque);
      }
}

TEST(RespuestaDelAnalisis, ElBloqueDeLaRespuestaLlevaElMismoTexto) {
  AlmacenDeMarcadores almacen(ClavesDeHash{7, 8});
  almacen.contadores[categoria::kPersona] = 2;
  almacen.contadores_opacos = {{"CLIENTE-X", 3}};
  ResultadoDeLaDeteccion completo = resultado("[CORREO_1] y [PERSONA_1]");
  tapar(completo, "[CORREO_1]", 0, 16, categoria::kCorreo);
  tapar(completo, "[PERSONA_1]", 19, 27, categoria::kPersona);
  completo.decision.codigos_a_sugerir = {categoria::kCorreo};
  completo.decision.tramos_de_aviso = {Tramo{3, 5, categoria::kFecha, 1, 0}};
  completo.marcadores_rancios = {"[PERSONA_9]", "[X\\1]"};
  ResultadoDeLaDeteccion muchas = resultado(std::string(5000, '\t'));
  for (uint64_t i = 0; i < 4000; ++i)
    tapar(muchas, i % 3 == 0 ? "[P\"" + std::to_string(i) + "\\]" : "[EMAIL_" + std::to_string(i) + "]", i * i * i,
          i * i * i * i, i % 2 == 0 ? categoria::kCorreo : categoria::kPersona);
  muchas.decision.codigos_a_sugerir = {categoria::kCorreo, categoria::kPersona};
  const ResultadoDeLaDeteccion escapada = resultado(std::string(100000, '\x01') + "\"fin\"");
  const struct {
    const ResultadoDeLaDeteccion* r;
    uint8_t idioma;
    ContadoresDeLaRespuesta contadores;
  } casos[] = {
      {&completo, 1, {&almacen.contadores, &almacen.contadores_opacos}},
      {&muchas, 0, {}},
      {&escapada, 0, {}},
  };
  const ResultadoDeLaDeteccion vacio = resultado("");
  for (const auto& c : casos) {
    const std::string esperado = json_del_resultado(*c.r, 0, c.idioma, c.contadores, {3, 4});
    uint8_t* bloque = respuesta_del_resultado(*c.r, c.idioma, c.contadores, {3, 4});
    ASSERT_NE(bloque, nullptr);
    EXPECT_EQ(texto_de_respuesta(bloque), esperado);
    std::free(bloque);
  }
  uint8_t* bloque = respuesta_del_resultado(vacio, 0, {}, {});
  ASSERT_NE(bloque, nullptr);
  EXPECT_EQ(texto_de_respuesta(bloque), json_del_resultado(vacio, 0, 0, {}, {}));
  std::free(bloque);
}

}  // namespace
}  // namespace motor
