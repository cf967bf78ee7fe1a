/*
 * Checks the per-thread state: parts are made on first touch, kept apart between threads, released
 * when their thread ends, and stop the engine on nested use. Cases that need untouched parts run
 * in a new thread, since whatever the test's own thread changes stays there for later cases. The
 * last cases check that memo tables take consecutive keys from the thread's seed and that two
 * threads get different keys.
 */
#include "motor/interfaz/estado_del_motor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "motor/comun/azar.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/memorias_de_la_llamada.h"

namespace motor {
namespace {

using prueba::en_un_hilo_nuevo;

// A fixed source: 0x01, 0x02, 0x03, ... so the seed of a new thread is known.
void azar_fijo(void* destino, size_t largo) {
  // Being thread_local, the count restarts at 1 in each new thread, so the first sixteen bytes
  // drawn there are 0x01 to 0x10.
  static thread_local uint8_t siguiente = 1;
  auto* p = static_cast<uint8_t*>(destino);
  for (size_t i = 0; i < largo; ++i) p[i] = siguiente++;
}

TEST(EstadoDelMotor, UnHiloEmpiezaVacio) {
  en_un_hilo_nuevo([] {
    EXPECT_TRUE(ParteDelHilo<CategoriasApagadas>::leer()->conjunto.vacio());
    EXPECT_EQ(ParteDelHilo<MascaraDeGruposDePaises>::leer()->valor, 1023u);
    const auto g = ParteDelHilo<ContadoresDeGeneracion>::leer();
    EXPECT_EQ(g->vocabulario + g->apagadas + g->catalogo + g->grupos_de_paises, 0u);
  });
}

TEST(EstadoDelMotor, LasApagadasSiguenLasDeSerieHastaQueSeFijan) {
  en_un_hilo_nuevo([] {
    EXPECT_TRUE(ParteDelHilo<CategoriasApagadas>::leer()->vigentes().contiene(categoria::kImporte));
    {
      // The inner scope ends the exclusive hold; with it still held, the reads below would stop
      // the engine.
      auto a = ParteDelHilo<CategoriasApagadas>::cambiar();
      a->conjunto.vaciar();
      a->fijadas = true;
    }
    EXPECT_FALSE(ParteDelHilo<CategoriasApagadas>::leer()->vigentes().contiene(categoria::kImporte));
    EXPECT_TRUE(ParteDelHilo<CategoriasApagadas>::leer()->vigentes().vacio());
  });
}

TEST(EstadoDelMotor, CadaHiloTieneLoSuyo) {
  ParteDelHilo<CategoriasApagadas>::cambiar()->conjunto.poner(categoria::kAuHpiI);
  en_un_hilo_nuevo([] {
    EXPECT_FALSE(ParteDelHilo<CategoriasApagadas>::leer()->conjunto.contiene(categoria::kAuHpiI));
    ParteDelHilo<CategoriasApagadas>::cambiar()->conjunto.poner(categoria::kItNumRegistro);
  });
  EXPECT_TRUE(ParteDelHilo<CategoriasApagadas>::leer()->conjunto.contiene(categoria::kAuHpiI));
  EXPECT_FALSE(ParteDelHilo<CategoriasApagadas>::leer()->conjunto.contiene(categoria::kItNumRegistro));
  // This ran on the test's own thread, whose part outlives the case, so the set is emptied again.
  ParteDelHilo<CategoriasApagadas>::cambiar()->conjunto.vaciar();
}

// Atomic because the part is built and destroyed on another thread while the counts are also used
// here.
std::atomic<int> partes_creadas{0};
std::atomic<int> partes_liberadas{0};
struct ParteDePrueba {
  ParteDePrueba() { ++partes_creadas; }
  ~ParteDePrueba() { ++partes_liberadas; }
  int valor = 5;
};

TEST(EstadoDelMotor, LaParteNaceAlTocarlaYMuereConElHilo) {
  partes_creadas = 0;
  partes_liberadas = 0;
  en_un_hilo_nuevo([] {});
  en_un_hilo_nuevo([] {
    EXPECT_EQ(partes_creadas, 0);  // not made until touched
    EXPECT_EQ(ParteDelHilo<ParteDePrueba>::leer()->valor, 5);
    {
      auto a = ParteDelHilo<ParteDePrueba>::leer();
      auto b = ParteDelHilo<ParteDePrueba>::leer();  // readers may share a part
      EXPECT_EQ(a->valor + b->valor, 10);
    }
    ParteDelHilo<ParteDePrueba>::cambiar()->valor = 6;
    EXPECT_EQ(ParteDelHilo<ParteDePrueba>::leer()->valor, 6);
    EXPECT_EQ(partes_creadas, 1);
    EXPECT_EQ(partes_liberadas, 0);
  });
  // The release is counted only after the thread has ended, as the part is deleted by its
  // thread-exit destructor.
  EXPECT_EQ(partes_creadas, 1);
  EXPECT_EQ(partes_liberadas, 1);
}

using EstadoDelMotorDeathTest = testing::Test;

TEST(EstadoDelMotorDeathTest, EntrarDosVecesParaElMotor) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        auto cambio = ParteDelHilo<CategoriasApagadas>::cambiar();
        auto lectura = ParteDelHilo<CategoriasApagadas>::leer();
      },
      "llamada anidada");
  // The reverse order: one reader leaves the use mark at 1, and a change requires 0.
  EXPECT_DEATH(
      {
        auto lectura = ParteDelHilo<CategoriasApagadas>::leer();
        auto cambio = ParteDelHilo<CategoriasApagadas>::cambiar();
      },
      "llamada anidada");
}

TEST(EstadoDelMotor, LasMemoriasDeUnaPasadaTomanClavesNuevasDelHilo) {
  poner_fuente_de_azar(&azar_fijo);
  en_un_hilo_nuevo([] {
    ClavesDeHash semilla;
    // Copying bytes, rather than writing a number, gives the same seed on either byte order.
    std::memcpy(&semilla.k0, "\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    std::memcpy(&semilla.k1, "\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10", 8);

    const MemoriasDeLaLlamada m;  // the thread's first keys, drawn from the random source
    EXPECT_TRUE(m.de_palabras.empty());
    EXPECT_TRUE(m.por_perfil.empty());
    EXPECT_EQ(m.por_perfil.hash_function().claves.k0, semilla.k0);
    EXPECT_EQ(m.de_palabras.hash_function().claves.k0, semilla.k0 + 1);
    EXPECT_EQ(m.de_palabras.hash_function().claves.k1, semilla.k1);
    const MemoriasDeLaLlamada otra;
    EXPECT_EQ(otra.por_perfil.hash_function().claves.k0, semilla.k0 + 2);
    // The two objects took offsets 0 to 3, two each, so the next key is at 4.
    EXPECT_EQ(claves_frescas().k0, semilla.k0 + 4);
  });
  // Left in place, azar_fijo would give both threads of the next case the same seed.
  poner_fuente_de_azar(nullptr);
}

TEST(EstadoDelMotor, DosHilosNoCompartenClaves) {
  ClavesDeHash a, b;
  en_un_hilo_nuevo([&] { a = claves_frescas(); });
  en_un_hilo_nuevo([&] { b = claves_frescas(); });
  EXPECT_FALSE(a.k0 == b.k0 && a.k1 == b.k1);
}

}  // namespace
}  // namespace motor
