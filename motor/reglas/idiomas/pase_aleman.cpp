#include "motor/reglas/idiomas/pase_aleman.h"

namespace motor {

void detectar_en_aleman(std::string_view, std::span<const TramoDePalabra>, const CatalogoDeReglas&,
                        std::vector<Tramo>&) {}

void nombres_tras_frases_en_palabra(std::string_view, std::span<const TramoDePalabra>, size_t,
                                    const TablaDeFrasesDeTokens&, const TablaDeFrasesDeTokens&,
                                    const TablaDeFrasesDeTokens&, std::vector<Tramo>&) {}

void nombre_tras_frase_comprobado(std::string_view, std::span<const TramoDePalabra>, size_t,
                                  const TablaDeFrasesDeTokens&, std::vector<Tramo>&) {}

}  // namespace motor
