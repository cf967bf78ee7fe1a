// EstadoDelMotor: the engine's state for one calling thread, kept as separate parts that
// are each a thread_local, created empty the first time an entry point on the thread
// touches them and released when the thread ends.
//
// Each part carries an in-use mark: 0 free, the number of readers while entry points read
// it, -1 while one entry point changes it. Entry points never nest, so a part found in use
// means the engine was re-entered (say from a callback it invoked) and it stops rather than
// use the part twice. A part touched after its thread began to end stops the engine too.
//
// Thread rule: every part belongs to its own thread; nothing here takes a lock. Only the
// entry layer touches these parts; the code below it takes what it needs as parameters, so
// a test can build its own.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "motor/comun/hash.h"
#include "motor/comun/memoria_del_proceso.h"
#include "motor/comun/parada.h"
#include "motor/nucleo/conjunto_de_categorias.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"

namespace motor {

// ---- The parts ------------------------------------------------------------------------

struct ContadoresDeGeneracion {
  uint32_t vocabulario = 0;
  uint32_t apagadas = 0;
  uint32_t catalogo = 0;
  uint32_t grupos_de_paises = 0;
  // The values the conversation's context was last refreshed with.
  uint32_t vocabulario_de_la_conversacion = 0;
  uint32_t apagadas_de_la_conversacion = 0;
  uint32_t catalogo_de_la_conversacion = 0;
  uint32_t grupos_de_paises_de_la_conversacion = 0;
};

// The thread's switched-off categories. Until the application first sends its set, the
// thread follows the categories that are off by default (money amounts, 231); once it has
// sent one, exactly that set holds, even an empty one.
struct CategoriasApagadas {
  ConjuntoDeCategorias conjunto;  // as the application last set it; all clear at first
  bool fijadas = false;           // whether the application ever set it

  ConjuntoDeCategorias vigentes() const noexcept { return fijadas ? conjunto : apagadas_de_serie(); }
};

// Whether category c is switched off on the thread.
inline bool esta_apagada(const CategoriasApagadas& del_hilo, uint8_t c) noexcept { return del_hilo.vigentes().contiene(c); }

struct MascaraDeGruposDePaises {
  uint32_t valor = 1023;  // the detection context carries it; no entry point changes it
};

// ---- Access ---------------------------------------------------------------------------

enum class VidaDeLaParte : uint8_t { SinCrear, Viva, Liberada };

template <typename T>
struct RanuraDelHilo {
  T* valor = nullptr;
  int64_t uso = 0;
  VidaDeLaParte vida = VidaDeLaParte::SinCrear;
};

template <typename T>
class LecturaDeParte;
template <typename T>
class CambioDeParte;

// One part of the state. T is the part's own type, so each part has its own slot.
template <typename T>
class ParteDelHilo {
 public:
  // REQUIRES: the part is not being changed. Raises the reader count while held.
  static LecturaDeParte<T> leer();
  // REQUIRES: the part is free. Holds it exclusively.
  static CambioDeParte<T> cambiar();

 private:
  friend class LecturaDeParte<T>;
  friend class CambioDeParte<T>;

  static RanuraDelHilo<T>& ranura_viva();
  static void liberar_al_acabar(void* ranura);
  static pthread_key_t clave_de_liberacion();

  // Trivially destructible and constant-initialised, so the slot costs no TLS wrapper and
  // still exists, marked released, while the thread's destructors run.
  static inline constinit thread_local RanuraDelHilo<T> ranura_{};
};

template <typename T>
class LecturaDeParte {
 public:
  explicit LecturaDeParte(RanuraDelHilo<T>& r) noexcept : r_(&r) {}
  LecturaDeParte(const LecturaDeParte&) = delete;
  LecturaDeParte& operator=(const LecturaDeParte&) = delete;
  ~LecturaDeParte() { --r_->uso; }
  const T& operator*() const noexcept { return *r_->valor; }
  const T* operator->() const noexcept { return r_->valor; }

 private:
  RanuraDelHilo<T>* r_;
};

template <typename T>
class CambioDeParte {
 public:
  explicit CambioDeParte(RanuraDelHilo<T>& r) noexcept : r_(&r) {}
  CambioDeParte(const CambioDeParte&) = delete;
  CambioDeParte& operator=(const CambioDeParte&) = delete;
  ~CambioDeParte() { r_->uso = 0; }
  T& operator*() const noexcept { return *r_->valor; }
  T* operator->() const noexcept { return r_->valor; }

 private:
  RanuraDelHilo<T>* r_;
};

template <typename T>
pthread_key_t ParteDelHilo<T>::clave_de_liberacion() {
  static const pthread_key_t clave = [] {
    pthread_key_t k;
    if (pthread_key_create(&k, &ParteDelHilo<T>::liberar_al_acabar) != 0) {
      parar_el_motor("no hay claves de hilo para el estado del motor");
    }
    return k;
  }();
  return clave;
}

template <typename T>
void ParteDelHilo<T>::liberar_al_acabar(void* p) {
  auto* r = static_cast<RanuraDelHilo<T>*>(p);
  delete r->valor;
  r->valor = nullptr;
  r->vida = VidaDeLaParte::Liberada;
}

template <typename T>
RanuraDelHilo<T>& ParteDelHilo<T>::ranura_viva() {
  RanuraDelHilo<T>& r = ranura_;
  if (r.vida == VidaDeLaParte::Viva) return r;
  if (r.vida == VidaDeLaParte::Liberada) parar_el_motor("estado del motor tocado en un hilo que termina");
  // The first part made on any thread settles how the process keeps the memory calls free.
  conservar_la_memoria_entre_llamadas();
  r.valor = new T();
  if (pthread_setspecific(clave_de_liberacion(), &r) != 0) parar_el_motor("no se pudo registrar el estado del hilo");
  r.vida = VidaDeLaParte::Viva;
  return r;
}

template <typename T>
LecturaDeParte<T> ParteDelHilo<T>::leer() {
  RanuraDelHilo<T>& r = ranura_viva();
  if (r.uso < 0) parar_el_motor("estado del motor leído mientras se cambia (llamada anidada)");
  if (r.uso == std::numeric_limits<int64_t>::max()) parar_el_motor("demasiados lectores del estado del motor");
  ++r.uso;
  return LecturaDeParte<T>(r);
}

template <typename T>
CambioDeParte<T> ParteDelHilo<T>::cambiar() {
  RanuraDelHilo<T>& r = ranura_viva();
  if (r.uso != 0) parar_el_motor("estado del motor cambiado mientras está en uso (llamada anidada)");
  r.uso = -1;
  return CambioDeParte<T>(r);
}

}  // namespace motor
