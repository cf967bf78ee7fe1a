#include "motor/reglas/independientes/identificadores_con_separadores.h"

namespace motor {

void detectar_identificadores_con_separadores(std::string_view, std::vector<Tramo>&) {}

}  // namespace motor
