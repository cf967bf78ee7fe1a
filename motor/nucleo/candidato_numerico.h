// A number candidate: a run of 6 to 19 digits as the rule orchestrator gathers it after its
// word loop and hands it to the passes that judge numbers (the telephone forms, the German
// tax identifier): the digit values in text order and the run's place as written,
// separators included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace motor {

struct CandidatoNumerico {
  std::vector<uint8_t> digitos;  // values 0-9, not characters
  size_t inicio = 0;             // byte range of the run as written, [inicio, fin)
  size_t fin = 0;
  bool unido = false;            // the run was joined with the run on the next line
};

}  // namespace motor
