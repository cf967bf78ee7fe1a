#include "motor/reglas/personas/nombres_y_documentos.h"

#include <cstring>

#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/reglas/personas/montaje_de_nombres.h"
#include "motor/reglas/personas/pasada_de_personas.h"
#include "motor/reglas/reconocedores/clasificacion_detallada.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

// A label is short: a colon further into its line stands after a sentence, not a label.
constexpr size_t kLargoMaximoDeRotulo = 48;

}  // namespace

ConjuntoDeRangos reconocer_nombres_y_documentos(std::string_view texto, const CatalogoDeReglas& catalogo,
                                                std::vector<Tramo>& tramos, RangosDeNombres& rangos,
                                                MemoriasDeLaLlamada* memorias) {
  ConjuntoDeRangos vistos = nuevo_conjunto_de_rangos(claves_frescas());
  const size_t primera = tramos.size();
  for (size_t linea = 0; linea < texto.size();) {
    const void* salto = std::memchr(texto.data() + linea, '\n', texto.size() - linea);
    const size_t fin = salto ? static_cast<size_t>(static_cast<const char*>(salto) - texto.data()) : texto.size();
    const std::string_view renglon = texto.substr(linea, fin - linea);
    const size_t dos_puntos = renglon.substr(0, kLargoMaximoDeRotulo + 1).find(':');
    if (dos_puntos != std::string_view::npos && dos_puntos > 0) {
      const std::string_view rotulo = renglon.substr(0, dos_puntos);
      const ColaClasificada cola = categoria_de_la_cola(rotulo, catalogo, memorias);
      const std::string_view valor = renglon.substr(dos_puntos + 1);
      // Only person labels for now: the value of a party label (classes 0 to 3) becomes a code-234
      // span over the whole value, and until the closing stage settles such spans (organisation,
      // address or name) one would hide the identifiers written inside it (a postcode after a street).
      if (cola.clase == kClaseDePersona && !recortar_espacios(valor).empty())
        montar_nombre_de_persona(linea + dos_puntos + 1, valor, cola.clase, tramos, rangos, ModoDelMontaje::campo,
                                 memorias);
    }
    linea = fin + 1;
  }
  for (size_t i = primera; i < tramos.size(); ++i) vistos.insert(RangoDeBytes{tramos[i].inicio, tramos[i].fin});
  return vistos;
}

}  // namespace motor
