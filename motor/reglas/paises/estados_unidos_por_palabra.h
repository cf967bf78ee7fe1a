// The United States block of the per-word loop: a four-digit number whose label before it
// on its line makes it part of an identifier ("last 4 of SSN: 6789", "PIN 4821"), and a
// telephone number whose groups are joined by en or em dashes (212–555–0134), which the
// word list splits into three words.
//
// Thread rule: pure over the run's own state and the constant lists; any thread may call.
#pragma once

#include <cstddef>

namespace motor {

struct PasadaDeLasReglas;

void cuatro_cifras_y_telefonos_de_eeuu_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);

}  // namespace motor
