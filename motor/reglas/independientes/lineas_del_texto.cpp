/*
 * Cuts a text at its line feeds in one forward walk and narrows each piece from both ends to a
 * byte range, copying no text.
 */
#include "motor/reglas/independientes/lineas_del_texto.h"

#include <cstring>

#include "motor/comun/utf8.h"
#include "motor/texto/predicados_de_palabras.h"

namespace motor {

std::vector<TramoDePalabra> lineas_sin_espacios_en_los_bordes(std::string_view texto) {
  std::vector<TramoDePalabra> lineas;
  size_t inicio = 0;
  while (inicio < texto.size()) {
    const void* salto = std::memchr(texto.data() + inicio, '\n', texto.size() - inicio);
    const size_t corte = salto ? static_cast<size_t>(static_cast<const char*>(salto) - texto.data()) : texto.size();
    size_t a = inicio;
    size_t b = corte;
    // This goes before the trimming, so that in "uno \r\n" the space ahead of the carriage return
    // is reached too.
    if (salto && b > a && texto[b - 1] == '\r') --b;
    while (a < b) {
      const size_t ancho = largo_de_espacio(texto, a);
      if (ancho == 0 || a + ancho > b) break;
      a += ancho;
    }
    while (b > a) {
      size_t ultimo;
      leer_caracter_anterior(texto, b, &ultimo);
      if (ultimo < a || largo_de_espacio(texto, ultimo) != b - ultimo) break;
      b = ultimo;
    }
    lineas.push_back({a, b});
    // Without a line feed, corte is the text's size, so this step passes the end and stops the
    // loop.
    inicio = corte + 1;
  }
  return lineas;
}

}  // namespace motor
