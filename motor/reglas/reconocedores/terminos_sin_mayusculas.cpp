#include "motor/reglas/reconocedores/terminos_sin_mayusculas.h"

namespace motor {

// Not in place yet: nothing is searched.
void buscar_terminos_sin_mayusculas(std::string_view, std::span<const std::string>, std::vector<Tramo>&) {}

}  // namespace motor
