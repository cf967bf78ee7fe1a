#include "motor/nucleo/conversacion.h"

#include "motor/nucleo/claves_del_hilo.h"

namespace motor {
namespace {

ClavesDeHash desplazadas(ClavesDeHash base, uint64_t i) { return {base.k0 + i, base.k1}; }

}  // namespace

AlmacenDeMarcadores::AlmacenDeMarcadores(ClavesDeHash k)
    : marcador_por_valor(nuevo_mapa_abierto<std::string, std::string>(desplazadas(k, 0))),
      valores(nuevo_mapa_abierto<std::string, std::string>(desplazadas(k, 1))),
      contadores(nuevo_mapa<uint8_t, uint64_t>(desplazadas(k, 2))),
      textos_por_marcador(nuevo_mapa_abierto<std::string, std::vector<std::string>>(desplazadas(k, 3))),
      marcador_por_forma(nuevo_mapa_abierto<std::string, std::string>(desplazadas(k, 4))),
      marcador_por_variante(nuevo_mapa_abierto<std::string, ListaCorta<std::string>>(desplazadas(k, 5))),
      // Its keys are variant keys lengthened, so it shares the variant table's.
      organizaciones_por_prefijo(nuevo_mapa_abierto<std::string, ListaCorta<MarcadorCompartido>>(desplazadas(k, 5))),
      // The recorded-terms map takes its keys apart: they come after the store's nine.
      terminos_recordados(nuevo_contexto_de_terminos(claves_frescas())),
      aprendidos_como_conjunto(nuevo_conjunto<std::string>(desplazadas(k, 6))),
      olvidados(nuevo_conjunto<std::string>(desplazadas(k, 7))),
      recordados_plegados(nuevo_conjunto<std::string>(desplazadas(k, 8))),
      nombres_de_sesion(nuevo_conjunto<std::string>(desplazadas(k, 9))),
      // Keyed by marker like `valores`, whose keys it shares.
      registrados_de_nuevo(nuevo_conjunto<std::string>(desplazadas(k, 1))) {}

}  // namespace motor
