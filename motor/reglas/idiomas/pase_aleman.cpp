#include "motor/reglas/idiomas/pase_aleman.h"

namespace motor {

void detectar_en_aleman(std::string_view, std::span<const TramoDePalabra>, const CatalogoDeReglas&,
                        std::vector<Tramo>&) {}

}  // namespace motor
