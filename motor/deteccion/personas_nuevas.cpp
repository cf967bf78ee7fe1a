/*
 * Takes candidate texts one at a time from a source built over the spans and adds them to the
 * conversation's learned names. The ceiling on learned names is tested before that source is built
 * and again after each text. A full list therefore costs no work.
 */
#include <optional>
#include <string>

#include "motor/deteccion/etapas.h"
#include "motor/deteccion/memoria_de_nombres.h"
#include "motor/texto/plegado.h"
#include "motor/nucleo/conversacion.h"

namespace motor {

void aprender_personas_nuevas(const NombresDelModelo& modelo, Conversacion& conversacion, std::string_view texto,
                              std::span<const Tramo> tramos, std::span<const RangoDeBytes> personas_antes,
                              std::span<const RangoDeBytes> a_mano) {
  AlmacenDeMarcadores& a = conversacion.almacen;
  if (a.aprendidos.size() >= kMaximoDeNombresAprendidos) return;
  TextosDePersonasNuevas nuevas = textos_de_personas_nuevas(modelo, tramos, personas_antes, a_mano, texto);
  // Once the learned list is full no text can join it: the spans left are not asked.
  for (std::optional<std::string> t = nuevas.siguiente_sin_aprender(a); t; t = nuevas.siguiente_sin_aprender(a)) {
    // The text is offered as it came; only an accepted one is remembered, without its outer
    // spaces.
    if (aprender_nombre(a, *t)) recordar_nombre(a, recortar_espacios(*t));
    if (a.aprendidos.size() >= kMaximoDeNombresAprendidos) break;
  }
}

}  // namespace motor
