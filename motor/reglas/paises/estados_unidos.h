// The United States stages of the rule orchestrator, run when the United States pack is on.
//
// - `buscar_identificadores_de_eeuu` walks the word list once and asks every word, in this
//   order, whether it is a number the classifier tells apart (Medicare identifier, SSN or
//   taxpayer number, EIN) with its label before it, an alien registration number, an
//   immigration receipt number, a reference code with context on both sides, a bank account
//   next to a routing number, or a federal court case number; then it looks for short code
//   groups after a label ("Policy No: AB 12345"). Every hit is one span; a hit never stops
//   the chain for the word.
// - `buscar_lineas_de_ciudad_estado_y_zip` finds the last line of a postal address, a city,
//   a state code and a ZIP code that belongs to that state ("Springfield, IL 62704").
//
// Thread rule: pure over the run's own state and the constant tables; any thread may call.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace motor {

struct PasadaDeLasReglas;

void buscar_identificadores_de_eeuu(PasadaDeLasReglas& pasada);
void buscar_lineas_de_ciudad_estado_y_zip(PasadaDeLasReglas& pasada);

// Whether a ZIP code's three-digit prefix (0-999) belongs to the two-capital state code;
// none when the code is no state, district, territory or military post code.
std::optional<bool> zip_del_estado(std::string_view estado, uint16_t prefijo) noexcept;

}  // namespace motor
