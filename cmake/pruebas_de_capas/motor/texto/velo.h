// The generator is not linked into the engine, so the text layer may not reach into it.
#pragma once
#include "motor/comun/base.h"
#include "motor/datos/generador/fuentes.h"
