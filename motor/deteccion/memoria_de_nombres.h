// The name memory of the conversation: the people a conversation has met, so that a name
// written once in full is found again in later texts, whole and by its word pairs. Names
// enter the learned list (bounded, never a forgotten value), then the remembered list that
// every later identifier scan reads and the term table that later texts are searched with.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/deteccion/deteccion.h"
#include "motor/nucleo/llamada.h"
#include "motor/deteccion/rangos_ordenados.h"

namespace motor {

struct AlmacenDeMarcadores;

inline constexpr size_t kMaximoDeNombresAprendidos = 2048;
inline constexpr size_t kMaximoDeBytesDeUnNombre = 1024;

// Adds the text, trimmed of white space, to the learned names; answers whether it did. A
// text of fewer than 2 characters or more than 1024 bytes, one already learned or
// forgotten, and any text once 2048 names are learned, is refused.
bool aprender_nombre(AlmacenDeMarcadores& almacen, std::string_view texto);

// Makes a learned name findable in later texts: it joins the remembered names and the term
// table, and so does each of its adjacent word pairs that `aprender_nombre` admits.
void recordar_nombre(AlmacenDeMarcadores& almacen, std::string_view nombre);

// The texts of the person spans that are new and read as full names: not on a range of
// `personas_antes` (sorted by start then end, without repeats) nor equal to a hand range,
// not excluded from learning, not after a place or institution word. In list order.
class TextosDePersonasNuevas {
 public:
  TextosDePersonasNuevas(const NombresDelModelo& modelo, std::span<const Tramo> tramos,
                         std::span<const RangoDeBytes> personas_antes, std::span<const RangoDeBytes> a_mano,
                         std::string_view texto)
      : modelo_(modelo), tramos_(tramos), personas_antes_(personas_antes), a_mano_(rangos_ordenados(a_mano)),
        texto_(texto) {}

  // The next text, or none when the list is exhausted.
  std::optional<std::string> siguiente();

  // The next text whose trimmed form `almacen` has not learned yet, or none: the texts
  // `aprender_nombre` would refuse as learned already are passed over unasked.
  std::optional<std::string> siguiente_sin_aprender(const AlmacenDeMarcadores& almacen);

 private:
  bool es_nueva(const Tramo& t) const;

  const NombresDelModelo& modelo_;
  std::span<const Tramo> tramos_;
  std::span<const RangoDeBytes> personas_antes_;
  std::vector<RangoDeBytes> a_mano_;  // sorted, asked once for every person span
  std::string_view texto_;
  size_t cursor_ = 0;
  std::string_view ultimo_aprendido_;  // a trimmed text found learned, which stays so
};

inline TextosDePersonasNuevas textos_de_personas_nuevas(const NombresDelModelo& modelo, std::span<const Tramo> tramos,
                                                        std::span<const RangoDeBytes> personas_antes,
                                                        std::span<const RangoDeBytes> a_mano, std::string_view texto) {
  return TextosDePersonasNuevas(modelo, tramos, personas_antes, a_mano, texto);
}

}  // namespace motor
