#include "motor/reglas/idiomas/pase_espanol.h"

namespace motor {

void detectar_en_espanol(std::string_view, std::span<const TramoDePalabra>, const CatalogoDeReglas&,
                         std::vector<Tramo>&) {}

}  // namespace motor
