// The kept window answers: whatever the text holds before a word (plain ASCII, letters past
// ASCII, carriage returns, a window across two blocks of 64 bytes or at the text's end), an
// answer read back is the one the question gives for that word's own window.
#include "motor/reglas/paises/respuestas_por_ventana.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/frases/ventanas_de_frases.h"

namespace motor {
namespace {

// The bytes a question reads before `posicion`: the 48 characters without carriage returns,
// or the 60 characters and the one before them.
std::string_view ventana(std::string_view texto, size_t posicion, bool sin_retornos) {
  size_t desde = inicio_de_la_ventana(texto, posicion, sin_retornos ? 48 : 60, sin_retornos);
  if (!sin_retornos && desde > 0) leer_caracter_anterior(texto, desde, &desde);
  return texto.substr(desde, posicion - desde);
}

// An answer that differs for nearly any two different windows: a wrong window read back
// shows as a wrong answer.
uint64_t respuesta_de(std::string_view texto, size_t posicion, bool sin_retornos, uint32_t pregunta) {
  return std::hash<std::string_view>{}(ventana(texto, posicion, sin_retornos)) ^ pregunta;
}

std::string repetido(std::string_view trozo, size_t veces) {
  std::string t;
  for (size_t k = 0; k < veces; ++k) t += trozo;
  return t;
}

// Every position of the text, asked in order twice over (as two walks of one pass do), each
// with `preguntas` questions of either window, in turn first.
void comprobar_todas_las_posiciones(RespuestasPorVentana& respuestas, std::string_view texto, uint32_t preguntas = 2) {
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    for (size_t p = 0; p <= texto.size(); ++p) {
      if (!es_frontera_de_caracter(texto, p)) continue;
      for (uint32_t pregunta = 0; pregunta < preguntas; ++pregunta) {
        for (const bool sin_retornos : {vuelta == 0, vuelta != 0}) {
          const uint32_t q = pregunta * 2 + (sin_retornos ? 1 : 0);
          const uint64_t leida = respuestas.responder(texto, p, q, sin_retornos, [&] {
            return respuesta_de(texto, p, sin_retornos, q);
          });
          EXPECT_EQ(leida, respuesta_de(texto, p, sin_retornos, q)) << "position " << p;
        }
      }
    }
  }
}
void comprobar_todas_las_posiciones(std::string_view texto, uint32_t preguntas = 2) {
  RespuestasPorVentana respuestas(texto);
  comprobar_todas_las_posiciones(respuestas, texto, preguntas);
}

// The same 64 bytes, letters past ASCII at their end or at their start, after different
// words: their 60 characters reach past the 64 bytes, wherever the blocks of 64 bytes fall.
std::string mismos_64_tras_otras_palabras() {
  const std::string letras = repetido("\xC3\xA9", 24);
  std::string t;
  for (const std::string& cola : {"abcdefghijklmnop" + letras, letras + "abcdefghijklmnop"})
    for (size_t corrimiento = 0; corrimiento < 64; ++corrimiento)
      t += repetido("w", corrimiento) + repetido("q", 20) + cola + " " + repetido("z", 20) + cola + "\n";
  return t;
}

TEST(RespuestasPorVentana, CadaRespuestaEsLaDeSuPropiaVentana) {
  const std::vector<std::string> textos = {
      // Plain ASCII that repeats, across many blocks.
      repetido("ES91 2100 0418 4502 0005 1332 ", 20),
      // Carriage returns: the 48 characters without them reach past 64 bytes.
      repetido("ab\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r cd ", 12) + repetido("x", 70) + repetido("\r\n12 ", 15),
      // Letters past ASCII now and then, and a stretch of plain bytes after them.
      repetido("Nº de afiliación 281234567840; ", 9) + repetido("0123456789 ", 20),
      // A single byte past ASCII at each side of a block boundary.
      repetido("a", 63) + "\xC3\xA9" + repetido("b", 62) + "\xC3\xB1" + repetido("12 ", 40),
      mismos_64_tras_otras_palabras(),
      // Shorter than one window, and a text ending inside a block.
      "DNI 12345678Z",
      repetido("1 ", 50) + "\r",
  };
  for (const std::string& texto : textos) comprobar_todas_las_posiciones(texto);
}

// The 48 characters that do not count a carriage return are kept by the 60 and the one
// before them only where those hold none: windows of 60 characters alike, with more carriage
// returns among them than the narrower window could step over, reach back to other letters,
// and each keeps its own answer whichever way the words are walked. The words asked are few,
// so that the text's few places keep the windows asked before.
TEST(RespuestasPorVentana, LaVentanaSinRetornosSeGuardaPorLaAnchaSoloSinEllos) {
  std::string texto;
  for (const char letra : {'a', 'b', 'c'})
    texto += std::string(30, letra) + repetido("\r", 20) + repetido("w", 40) + " 1 \xC3\xA9 ";
  // Windows past the last carriage return, one ending right before another, and the text's end.
  texto += repetido("\xC3\xA9 2 ", 20) + "\r3 " + repetido("\xC3\xA9 4 ", 20);
  std::vector<size_t> posiciones;
  for (size_t p = 0; p < texto.size(); ++p)
    if (texto[p] >= '1' && texto[p] <= '4' && (p == 0 || texto[p - 1] != '2')) posiciones.push_back(p);
  posiciones.push_back(texto.size());
  for (const bool al_reves : {false, true}) {
    RespuestasPorVentana respuestas(texto);
    for (size_t k = 0; k < posiciones.size(); ++k) {
      const size_t p = posiciones[al_reves ? posiciones.size() - 1 - k : k];
      for (const bool sin_retornos : {true, false}) {
        const uint32_t q = sin_retornos ? 1 : 2;
        const uint64_t leida =
            respuestas.responder(texto, p, q, sin_retornos, [&] { return respuesta_de(texto, p, sin_retornos, q); });
        EXPECT_EQ(leida, respuesta_de(texto, p, sin_retornos, q)) << "position " << p << (al_reves ? " backwards" : "");
      }
    }
  }
}

// The same where the stretch found to hold no carriage return starts inside the window
// asked next: a word after a run of accents is asked first, whose window has none, then the
// word before it, whose window starts among carriage returns before that stretch.
TEST(RespuestasPorVentana, LaVentanaQueEmpiezaAntesDelTramoSinRetornosLosBusca) {
  std::string texto;
  for (const char letra : {'a', 'b', 'c'})
    texto += std::string(30, letra) + repetido("\r", 20) + repetido("w", 40) + " 1 " + repetido("\xC3\xA9", 20) + " 5 ";
  RespuestasPorVentana respuestas(texto);
  for (size_t uno = texto.find('1'); uno != std::string::npos; uno = texto.find('1', uno + 1)) {
    for (const size_t p : {texto.find('5', uno), uno}) {
      const uint64_t leida = respuestas.responder(texto, p, 1, true, [&] { return respuesta_de(texto, p, true, 1); });
      EXPECT_EQ(leida, respuesta_de(texto, p, true, 1)) << "position " << p;
    }
  }
}

// More questions about one word than a kept window holds answers, and more windows than
// there are places, so that windows share places and push one another out: every answer
// read back is still the one of its own window.
TEST(RespuestasPorVentana, MuchasPreguntasYMasVentanasQueSitios) {
  std::string varias_lineas;
  for (size_t k = 0; k < 1500; ++k) varias_lineas += "line " + std::to_string(k * 7919 % 100003) + " of the text ";
  const std::vector<std::pair<std::string, uint32_t>> casos = {
      {repetido("ES91 2100 0418 4502 0005 1332 ", 20), 5},
      {repetido("Nº de afiliación 281234567840; ", 9), 3},
      {varias_lineas + varias_lineas, 3},
  };
  for (const auto& [texto, preguntas] : casos) comprobar_todas_las_posiciones(texto, preguntas);
}

// The stores of one run count each window out once, in the run's memory, and read it back
// for the others: a later store answers every position from its own window still, and so
// does a store of the run asked about another text, which the memory does not count for.
TEST(RespuestasPorVentana, LosAlmacenesDeUnaPasadaCuentanCadaVentanaUnaVez) {
  static const Perfil perfil = perfil_por_defecto();
  const std::string textos[] = {
      repetido("N\xC2\xBA de afiliaci\xC3\xB3n 281234567840;\r\n ", 9) + repetido("\xC3\xA9" "12 ", 40) +
          repetido("a\xCC\x81 ", 30),
      // Plain ASCII but for a byte past it or a carriage return at either side of a block's
      // edge, which the run's marks of the blocks tell.
      repetido("a", 63) + "\xC3\xA9" + repetido("b", 62) + "\r" + repetido("12 ", 40) + "\xC3\xB1" + repetido("c ", 40),
      mismos_64_tras_otras_palabras(),
  };
  for (const std::string& texto : textos) {
    const std::string otro = repetido("\xC3\xBC", 7) + texto;  // the same bytes at other places
    const PasadaDeLasReglas pasada(texto, 0, perfil, *perfil.catalogo, false, {}, false, apagadas_de_serie());
    for (int almacen = 0; almacen < 3; ++almacen) {
      RespuestasPorVentana respuestas(pasada);
      comprobar_todas_las_posiciones(respuestas, texto, 2);
    }
    RespuestasPorVentana del_otro(pasada);
    comprobar_todas_las_posiciones(del_otro, otro, 2);
    // A view of the run's text that ends sooner reads the run's marks of the bytes it holds.
    const std::string_view inicio = std::string_view(texto).substr(0, texto.size() - 70);
    RespuestasPorVentana del_inicio(pasada);
    comprobar_todas_las_posiciones(del_inicio, inicio, 2);
  }
}

// The places start few and grow as windows are kept: the windows kept before they grew are
// still answered from them after, so that a second walk over many different windows asks
// again only the few that shared a pair of places with others.
TEST(RespuestasPorVentana, LasVentanasGuardadasSiguenTrasCrecer) {
  constexpr size_t kVentanas = 300, kLargo = 70;
  std::string texto;
  for (size_t k = 0; k < kVentanas; ++k) {
    const std::string numero = std::to_string(k * 7919 % 100003);
    texto += repetido("x", kLargo - numero.size()) + numero;
  }
  texto += repetido("y", 60000);
  RespuestasPorVentana respuestas(texto);
  size_t preguntadas[2] = {0, 0};
  for (size_t& veces : preguntadas) {
    for (size_t k = 1; k <= kVentanas; ++k) {
      const size_t p = k * kLargo;
      const uint64_t leida = respuestas.responder(texto, p, 1, false, [&] {
        ++veces;
        return respuesta_de(texto, p, false, 1);
      });
      EXPECT_EQ(leida, respuesta_de(texto, p, false, 1)) << "position " << p;
    }
  }
  EXPECT_EQ(preguntadas[0], kVentanas);
  EXPECT_LE(preguntadas[1], kVentanas / 10);
}

}  // namespace
}  // namespace motor
