#include "motor/reglas/idiomas/nombres_tras_frases.h"

namespace motor {

void nombres_tras_frases_en_palabra(std::string_view, std::span<const TramoDePalabra>, size_t,
                                    const TablaDeFrasesDeTokens&, const TablaDeFrasesDeTokens&,
                                    const TablaDeFrasesDeTokens&, std::vector<Tramo>&) {}

void nombre_tras_frase_comprobado(std::string_view, std::span<const TramoDePalabra>, size_t,
                                  const TablaDeFrasesDeTokens&, std::vector<Tramo>&) {}

}  // namespace motor
