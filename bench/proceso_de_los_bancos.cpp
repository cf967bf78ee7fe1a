// The benchmarks that call the stages below the entry points run them in a process set up
// as the entry points set it up on their first call, so that a stage is timed as it runs.

#include "motor/comun/memoria_del_proceso.h"

namespace {

[[maybe_unused]] const bool kProcesoComoElDelMotor = [] {
  motor::conservar_la_memoria_entre_llamadas();
  return true;
}();

}  // namespace
