// Tests may include any layer.
#include "motor/reglas/paises/ayuda_de_prueba.h"
#include "motor/reglas/paises/casos.h"
#include "motor/interfaz/motor.h"
