// Reached only by a test, so it belongs to the tests and may include upward like them.
#pragma once
#include "motor/reglas/paises/ayuda_comun.h"
#include "motor/deteccion/orquestador.h"
