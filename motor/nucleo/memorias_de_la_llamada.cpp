/*
 * Empties the word memos at the outer edges of nested runs: a counter rises at each start and
 * falls at each end, and the tables are trimmed only as it leaves 0 or returns to it, so an inner
 * run still reads what the outer one remembered.
 */
#include "motor/nucleo/memorias_de_la_llamada.h"

#include "motor/nucleo/claves_del_hilo.h"

namespace motor {

MemoriasDeLaLlamada::MemoriasDeLaLlamada()
    : por_perfil(nuevo_mapa<const void*, MapaConClave<std::string, uint8_t>>(claves_frescas())),
      de_palabras(nuevo_mapa<std::string, uint8_t>(claves_frescas())) {}

void reiniciar_memorias_de_reglas(MemoriasDeLaLlamada& memorias) {
  if (capacidad_de_memo(memorias.de_palabras) > kCapacidadMaximaDeMemo) {
    memorias.de_palabras = nuevo_mapa<std::string, uint8_t>(claves_frescas());
  } else {
    memorias.de_palabras.clear();  // keeps the buckets
  }

  bool soltar = memorias.por_perfil.size() > kPerfilesMaximosEnMemo;
  for (const auto& [perfil, interno] : memorias.por_perfil) {
    if (soltar) break;
    soltar = capacidad_de_memo(interno) > kCapacidadMaximaDeMemo;
  }
  if (soltar) {
    memorias.por_perfil = nuevo_mapa<const void*, MapaConClave<std::string, uint8_t>>(claves_frescas());
    return;
  }
  // The profile entries stay, so their count carries over: four now and a fifth later make 5,
  // above 4, and the next trim drops them all.
  for (auto& [perfil, interno] : memorias.por_perfil) interno.clear();
}

void empezar_corrida_de_memorias(MemoriasDeLaLlamada& memorias) {
  if (memorias.corridas_activas++ == 0) reiniciar_memorias_de_reglas(memorias);
}

void terminar_corrida_de_memorias(MemoriasDeLaLlamada& memorias) {
  // Without this return the unsigned count would wrap from 0 to 4294967295, and the next start
  // would skip its trim.
  if (memorias.corridas_activas == 0) return;
  if (--memorias.corridas_activas == 0) reiniciar_memorias_de_reglas(memorias);
}

}  // namespace motor
