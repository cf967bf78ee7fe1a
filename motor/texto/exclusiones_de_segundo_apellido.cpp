#include "motor/texto/exclusiones_de_segundo_apellido.h"

#include "motor/datos/tablas_de_huellas.h"
#include "motor/texto/huellas.h"

namespace motor {

bool en_exclusiones_de_segundo_apellido(std::string_view palabra) noexcept {
  // The table is fed from its own start value over unfolded bytes: folding here (as
  // `palabra_en_tabla` does) would lower "SL" to "sl" and miss every entry.
  const TablaDeHuellas& tabla = datos::huellas_no_segundo_apellido;
  return huella_en_tabla(tabla, seguir_huella(tabla.inicio, palabra));
}

}  // namespace motor
