// Reached by a test and by detection alike, so it is engine code and keeps to its layer.
#pragma once
#include "motor/reglas/idiomas/espanol.h"
#include "motor/deteccion/orquestador.h"
