/*
 * Looks for the listed values as plain substrings, so one inside a longer word counts.
 */
#include "motor/nucleo/llamada.h"

#include "motor/texto/plegado.h"

namespace motor {

bool contiene_cadena_de_la_lista_actual(const ListaActual& lista, std::string_view texto) {
  // Returns before making the lower-case copy.
  if (lista.cadenas.empty()) return false;
  const std::string minusculas = minusculas_completas(texto);
  for (const std::string& c : lista.cadenas)
    if (minusculas.find(c) != std::string::npos) return true;
  return false;
}

}  // namespace motor
