// Detection may use the rules, never the entry points, however the include is spaced.
#include "motor/reglas/paises/casos.h"
  #include "motor/interfaz/estado_del_motor.h"
#include "motor/textos/lector.h"
# include "motor/interfaz/estado_del_motor.h"
