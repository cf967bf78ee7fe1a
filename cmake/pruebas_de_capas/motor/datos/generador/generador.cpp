// The generator shares the text layer's veil; the include it writes out is only text.
#include "motor/texto/velo.h"
const char* cabecera =
    "#include \"motor/interfaz/motor.h\"\n";
