/*
 * Gives each thread its own hash keys and looks after the memo tables built with them. The seed is
 * drawn from the random source once per thread, when its key part is first touched, and
 * claves_frescas takes keys from it. Memo tables are either replaced outright under new keys or
 * emptied in place.
 */
#include "motor/interfaz/estado_del_motor.h"

#include "motor/comun/azar.h"

namespace motor {
namespace {

ClavesDeHash semilla_al_azar() {
  ClavesDeHash k;
  bytes_al_azar(&k.k0, sizeof k.k0);
  bytes_al_azar(&k.k1, sizeof k.k1);
  return k;
}

}  // namespace

ClavesDelHilo::ClavesDelHilo() : semilla(semilla_al_azar()) {}

ClavesDeHash claves_frescas(uint64_t cuantas) { return ParteDelHilo<ClavesDelHilo>::cambiar()->tomar(cuantas); }

MemoriasDeLaLlamada::MemoriasDeLaLlamada()
    : por_perfil(nuevo_mapa<const void*, MapaConClave<std::string, uint8_t>>(claves_frescas())),
      de_palabras(nuevo_mapa<std::string, uint8_t>(claves_frescas())) {}

void vaciar_memorias_de_la_llamada() {
  auto memorias = ParteDelHilo<MemoriasDeLaLlamada>::cambiar();
  // Reserves both keys in one draw: the first table uses k0 and the second k0 + 1.
  const ClavesDeHash claves = claves_frescas(2);
  // Assigning fresh tables releases the old storage, rather than clear() keeping it.
  memorias->por_perfil = nuevo_mapa<const void*, MapaConClave<std::string, uint8_t>>(claves);
  memorias->de_palabras = nuevo_mapa<std::string, uint8_t>({claves.k0 + 1, claves.k1});
  memorias->profundidad = 0;
}

void reiniciar_memorias_de_reglas(MemoriasDeLaLlamada& memorias) {
  if (capacidad_de_memo(memorias.de_palabras) > kCapacidadMaximaDeMemo) {
    memorias.de_palabras = nuevo_mapa<std::string, uint8_t>(claves_frescas());
  } else {
    memorias.de_palabras.clear();  // keeps the buckets
  }

  // Too many profiles, or a single inner table past the limit, drops the whole outer table.
  // Otherwise the profiles stay and only their inner tables are emptied.
  bool soltar = memorias.por_perfil.size() > kPerfilesMaximosEnMemo;
  for (const auto& [perfil, interno] : memorias.por_perfil) {
    if (soltar) break;
    soltar = capacidad_de_memo(interno) > kCapacidadMaximaDeMemo;
  }
  if (soltar) {
    memorias.por_perfil = nuevo_mapa<const void*, MapaConClave<std::string, uint8_t>>(claves_frescas());
    return;
  }
  for (auto& [perfil, interno] : memorias.por_perfil) interno.clear();
}

}  // namespace motor
