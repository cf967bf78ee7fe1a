// The record of one call of the engine: what one stage of a detection call knows that a
// later stage reads. The entry point makes one per call and hands it down; it is gone when
// the call returns, so nothing of one call's text can answer for another's.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

// The text of the call's last identifier scan and the ranges of the outside spans
// accepted for it (after their marker cut, switched-off ones included), in their order.
// The names-and-addresses pass reads it to know which person spans came from outside.
struct TramosExternosDelTexto {
  uint64_t largo = 0;
  std::vector<RangoDeBytes> rangos;
};

// The lower-cased forgotten values, filled only while the names-and-addresses pass runs,
// so that it never proposes a name the user told the engine to forget.
struct ListaActual {
  std::vector<std::string> cadenas;
};

// Whether the text, in full lower case, contains one of the forgotten values listed for the
// names-and-addresses pass; always false while the list is empty (outside that pass).
bool contiene_cadena_de_la_lista_actual(const ListaActual& lista, std::string_view texto);

// The texts of the entity model's marks of the current call, sorted, each once; empty for a
// call without them.
struct NombresDelModelo {
  std::vector<std::string> textos;

  void fijar(std::vector<std::string> nuevos) {
    std::sort(nuevos.begin(), nuevos.end());
    nuevos.erase(std::unique(nuevos.begin(), nuevos.end()), nuevos.end());
    textos = std::move(nuevos);
  }
  bool contiene(std::string_view texto) const {
    return std::binary_search(textos.begin(), textos.end(), texto, std::less<>());
  }
};

// Everything above, for one call. It is never copied: every stage of the call works on the
// one record the entry point made.
struct LlamadaDelMotor {
  LlamadaDelMotor() = default;
  LlamadaDelMotor(const LlamadaDelMotor&) = delete;
  LlamadaDelMotor& operator=(const LlamadaDelMotor&) = delete;

  TramosExternosDelTexto tramos_externos;
  ListaActual lista_actual;
  NombresDelModelo nombres_del_modelo;
};

}  // namespace motor
