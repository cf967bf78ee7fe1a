/*
 * Checks both outcomes of trimming a memo, replaced or cleared in place, by filling tables to
 * either side of the limits and comparing hash key, bucket count and contents before and after.
 * Each test runs its body through `en_un_hilo_nuevo`.
 */
#include "motor/nucleo/memorias_de_la_llamada.h"

#include <gtest/gtest.h>

#include <string>

#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/nucleo/claves_del_hilo.h"

namespace motor {
namespace {

using prueba::en_un_hilo_nuevo;

void llenar(MapaConClave<std::string, uint8_t>& m, size_t cuantas) {
  for (size_t i = 0; i < cuantas; ++i) m.emplace("palabra" + std::to_string(i), 1);
}

TEST(MemoriasDeLaLlamada, UnaMemoriaCrecidaSeCambiaPorOtraVaciaConClavesNuevas) {
  en_un_hilo_nuevo([] {
    MemoriasDeLaLlamada m;
    llenar(m.de_palabras, 5000);
    // Read before the trim, because the replacement table brings its own hash function and the old
    // key goes with the old table.
    const uint64_t clave_vieja = m.de_palabras.hash_function().claves.k0;
    reiniciar_memorias_de_reglas(m);
    EXPECT_TRUE(m.de_palabras.empty());
    EXPECT_LE(capacidad_de_memo(m.de_palabras), kCapacidadMaximaDeMemo);
    EXPECT_NE(m.de_palabras.hash_function().claves.k0, clave_vieja);
  });
}

TEST(MemoriasDeLaLlamada, UnaMemoriaPequenaSeVaciaSinSoltarSuSitio) {
  en_un_hilo_nuevo([] {
    MemoriasDeLaLlamada m;
    // 300 words have to leave the capacity at 1024 or less: past that the table would be replaced
    // and the key compared below would change.
    llenar(m.de_palabras, 300);
    const size_t cubetas = m.de_palabras.bucket_count();
    const uint64_t clave = m.de_palabras.hash_function().claves.k0;
    reiniciar_memorias_de_reglas(m);
    EXPECT_TRUE(m.de_palabras.empty());
    EXPECT_EQ(m.de_palabras.bucket_count(), cubetas);
    EXPECT_EQ(m.de_palabras.hash_function().claves.k0, clave);
  });
}

TEST(MemoriasDeLaLlamada, LaMemoriaPorPerfilSeVaciaOSeRehace) {
  en_un_hilo_nuevo([] {
    // Only the addresses matter, as distinct profile keys; being static, the array can be used in
    // the lambda below without a capture.
    static const int perfiles[6] = {};
    auto con_perfiles = [](size_t cuantos, size_t palabras_del_primero) {
      MemoriasDeLaLlamada m;
      for (size_t i = 0; i < cuantos; ++i) {
        auto& interno = m.por_perfil.try_emplace(&perfiles[i], nuevo_mapa<std::string, uint8_t>(claves_frescas()))
                            .first->second;
        llenar(interno, i == 0 ? palabras_del_primero : 10);
      }
      reiniciar_memorias_de_reglas(m);
      return m;
    };
    // Four profiles of small memos: each keeps its place, emptied.
    const MemoriasDeLaLlamada cuatro = con_perfiles(4, 10);
    ASSERT_EQ(cuatro.por_perfil.size(), 4u);
    for (const auto& [perfil, interno] : cuatro.por_perfil) EXPECT_TRUE(interno.empty());
    // A fifth profile, or one memo grown past the bound, and the whole memo starts over.
    EXPECT_TRUE(con_perfiles(5, 10).por_perfil.empty());
    // Two profiles are within the limit of 4, so the first one's 3000 words alone cause the drop.
    EXPECT_TRUE(con_perfiles(2, 3000).por_perfil.empty());
  });
}

}  // namespace
}  // namespace motor
