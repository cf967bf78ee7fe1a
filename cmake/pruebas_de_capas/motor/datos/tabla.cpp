// Data may use the common layer, but the generator's reach into text is not data's.
#include "motor/comun/base.h"
#include <motor/interfaz/motor.h>
#include "motor/texto/velo.h"  // veil; fingerprints [and more
#include "motor/nucleo/perfil.h"
