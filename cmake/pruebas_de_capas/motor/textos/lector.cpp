// A folder the layer list does not know yet, though its name starts like a known one.
#include "motor/comun/base.h"
