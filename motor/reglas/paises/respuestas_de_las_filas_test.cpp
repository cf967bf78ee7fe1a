// The context answers kept for the per-word rows: whatever stands before a word (a repeated
// line, the same bytes after another line start, a long line, letters past ASCII, carriage
// returns, the text's start, words longer than the kept bytes), an answer read back is the
// one the question gives for that word's own words and characters before it.
#include "motor/reglas/paises/respuestas_de_las_filas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "motor/comun/utf8.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/paises/previas_de_la_linea.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

const Perfil& perfil() {
  static const Perfil p = perfil_por_defecto();
  return p;
}

// What a question about the words before word i reads: those words, raw, nearest first.
uint64_t previas_de(const PasadaDeLasReglas& p, size_t i, size_t n) {
  const PreviasDeLaLinea v(p.texto, p.palabras, i, n);
  std::string leidas;
  for (size_t k = 0; k < v.size(); ++k) leidas.append(p.texto, p.palabras[i - 1 - k].inicio,
                                                      p.palabras[i - 1 - k].fin - p.palabras[i - 1 - k].inicio)
                                            .push_back('|');
  return std::hash<std::string>{}(leidas) ^ n;
}

// What a question of the characters before `posicion` reads: up to 45 of them, back to the
// line's first byte at most.
uint64_t cercanas_de(std::string_view texto, size_t posicion) {
  size_t desde = posicion;
  for (size_t contados = 0; desde > 0 && contados < 45 && texto[desde - 1] != '\n'; ++contados)
    leer_caracter_anterior(texto, desde, &desde);
  return std::hash<std::string_view>{}(texto.substr(desde, posicion - desde));
}

std::string repetido(std::string_view trozo, size_t veces) {
  std::string t;
  for (size_t k = 0; k < veces; ++k) t += trozo;
  return t;
}

// Every word of the text, asked in order twice over, each question of both kinds.
void comprobar_todas_las_palabras(const std::string& texto) {
  PasadaDeLasReglas p(texto, kPaqueteIngles, perfil(), *perfil().catalogo, false, {}, false, ConjuntoDeCategorias{});
  p.palabras = palabras_del_texto(p.texto);
  p.formas = formas_de_las_palabras(p.texto, p.palabras);
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    for (size_t i = 0; i < p.palabras.size(); ++i) {
      for (const size_t n : {size_t{2}, size_t{4}, size_t{6}}) {
        const auto q = static_cast<PreguntaDeFila>(n / 2);
        EXPECT_EQ(respuesta_de_las_previas(p, q, i, n, [&] { return previas_de(p, i, n); }), previas_de(p, i, n))
            << "word " << i << ", " << n << " before";
      }
      const size_t posicion = p.palabras[i].inicio;
      EXPECT_EQ(respuesta_cercana(p, PreguntaDeFila::kReferenciaBancariaGb, posicion,
                                  [&] { return cercanas_de(texto, posicion); }),
                cercanas_de(texto, posicion))
          << "word " << i;
    }
  }
}

TEST(RespuestasDeLasFilas, CadaRespuestaEsLaDeSusPropiasPalabras) {
  const std::string lineas[] = {
      "Sort code 20-00-00, account 31926819 and NI number AB123456C.\n",
      "Nº de cédula 8-123-4567 en Panamá, RUC 20131312955 en Perú.\n",
      "a b c d e f g h 1 2 3\r\n",
  };
  std::string varias;
  for (const std::string& l : lineas) varias += repetido(l, 3);
  const std::string casos[] = {
      repetido(lineas[0], 6),
      varias,
      // The same bytes after a line feed and inside a longer line.
      "x " + lineas[0] + "yy " + lineas[0] + lineas[0],
      // One long line of repeated words, the words before reaching past the kept bytes.
      repetido("IRD number 049-091-850 ", 40),
      repetido("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN 12 ", 8),
      repetido("é ", 80) + repetido("x 1 ", 30),
      repetido("w 1 ", 10) + "\n" + repetido("w 1 ", 30),
      // Line feeds at and about the 64 bytes before a word, and lines without a word.
      [] {
        std::string t = "\n\n";
        for (size_t largo = 58; largo < 70; ++largo) t += repetido("v", largo - 3) + " 1\n\n";
        return t;
      }(),
      "12",
      "",
  };
  for (const std::string& texto : casos) comprobar_todas_las_palabras(texto);
}

}  // namespace
}  // namespace motor
