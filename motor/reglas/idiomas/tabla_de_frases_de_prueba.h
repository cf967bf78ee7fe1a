// A token phrase table for tests, built from a list body the way the data generator builds
// the built-in ones, so that building and probing agree.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "motor/datos/generador/huellas_de_fuentes.h"
#include "motor/texto/huellas.h"

namespace motor {

// A token table written the way the data generator writes the built-in ones.
struct TablaDePrueba {
  generador::HuellasCalculadas h;
  std::vector<EntradaDeFrase> entradas;
  TablaDeFrasesDeTokens tabla;

  explicit TablaDePrueba(const std::string& cuerpo) {
    const generador::ListaFuente l = generador::leer_lista(
        "p.txt", "# rol: r\n# idiomas: es\n# fuente: f\n# licencia: l\n# forma: frases_de_tokens\n# semilla: 0x51\n"
                 "# limite: 30\n" + cuerpo);
    h = generador::calcular_huellas(l);
    for (const auto& e : h.entradas) entradas.push_back({e.huella, e.numero, e.palabras, e.variante, 0});
    tabla.entradas = {kPrestada, entradas.data(), entradas.size()};
    tabla.conteos = {kPrestada, h.conteos.data(), h.conteos.size()};
    tabla.semilla = 0x51;
    std::copy(h.pares.begin(), h.pares.end(), tabla.pares);
    std::copy(h.iniciales.begin(), h.iniciales.end(), tabla.iniciales);
    std::copy(h.sin_filtro_de_pares.begin(), h.sin_filtro_de_pares.end(), tabla.sin_filtro_de_pares);
    tabla.limite = l.limite;
  }
};

}  // namespace motor
