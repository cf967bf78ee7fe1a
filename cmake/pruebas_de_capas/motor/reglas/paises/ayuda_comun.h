// Reached only through another test helper, which makes it one too.
#pragma once
#include "motor/interfaz/motor.h"
