#include "motor/reglas/paises/paquete_italiano.h"

#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/reglas/paises/italia.h"

namespace motor {

void detectar_en_italiano(std::string_view, std::span<const TramoDePalabra>, const CatalogoDeReglas&,
                          std::vector<Tramo>&) {}

void detectar_codigos_y_referencias(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                    const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos) {
  for (size_t i = 0; i < palabras.size(); ++i) italianos_de_la_palabra(texto, palabras, i, catalogo, tramos);
}

void pasadas_por_palabra_italianas(std::string_view, std::span<const TramoDePalabra>, const CatalogoDeReglas&,
                                   std::vector<Tramo>&) {}

void paquete_italiano(PasadaDeLasReglas& p) {
  detectar_en_italiano(p.texto, p.palabras, p.catalogo, p.tramos);
  detectar_codigos_y_referencias(p.texto, p.palabras, p.catalogo, p.tramos);
  pasadas_por_palabra_italianas(p.texto, p.palabras, p.catalogo, p.tramos);
}

}  // namespace motor
