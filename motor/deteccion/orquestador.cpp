#include "motor/deteccion/orquestador.h"

#include <memory>

#include "motor/deteccion/cierre_de_las_reglas.h"
#include "motor/deteccion/etapas_de_las_reglas.h"
#include "motor/interfaz/catalogo_de_reglas.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/interfaz/perfil.h"

namespace motor {
namespace {

// A profile made without a catalogue still runs against the built-in one.
const CatalogoDeReglas& catalogo_de(const Perfil& perfil) {
  if (perfil.catalogo) return *perfil.catalogo;
  static const std::shared_ptr<const CatalogoDeReglas> integrado = nuevo_catalogo_de_reglas();
  return *integrado;
}

// The memo tables are shared by the nested runs of one outermost run and emptied only
// when that run starts and ends. The record is held only for these moments, never across
// a stage, so a nested run finds it free.
// Answers whether the run is nested in another one on this thread.
bool entrar_en_las_memorias() {
  auto memorias = ParteDelHilo<MemoriasDeLaLlamada>::cambiar();
  const bool anidada = memorias->profundidad > 0;
  if (!anidada) reiniciar_memorias_de_reglas(*memorias);
  ++memorias->profundidad;
  return anidada;
}

// A nested run sets the thread's flags for itself; the stages of the run that started it
// still have to read that run's own flags once it is back. The outermost run leaves its
// flags behind, as callers after it read them.
struct SalidaDeLasMemorias {
  SalidaDeLasMemorias(bool anidada, uint8_t ocr, uint8_t bandera)
      : anidada_(anidada), ocr_de_fuera_(ocr), bandera_de_fuera_(bandera) {}
  SalidaDeLasMemorias(const SalidaDeLasMemorias&) = delete;
  SalidaDeLasMemorias& operator=(const SalidaDeLasMemorias&) = delete;
  ~SalidaDeLasMemorias() {
    auto memorias = ParteDelHilo<MemoriasDeLaLlamada>::cambiar();
    const uint32_t antes = memorias->profundidad;
    if (antes > 0) memorias->profundidad = antes - 1;
    if (antes <= 1) reiniciar_memorias_de_reglas(*memorias);
    if (anidada_) {
      EstadoDeLasReglas& estado = estado_de_las_reglas();
      estado.ocr = ocr_de_fuera_;
      estado.bandera_de_la_pasada = bandera_de_fuera_;
    }
  }

 private:
  bool anidada_;
  uint8_t ocr_de_fuera_;
  uint8_t bandera_de_fuera_;
};

}  // namespace

EstadoDeLasReglas& estado_de_las_reglas() noexcept {
  static thread_local EstadoDeLasReglas estado;
  return estado;
}

ResultadoDeLasReglas reconocer_con_etapas(std::string_view texto, uint32_t mascara_de_paquetes, const Perfil& perfil,
                                          uint8_t anidada, std::span<const std::string> recordados, uint8_t ocr,
                                          const TablasDeEtapas& tablas) {
  EstadoDeLasReglas& estado = estado_de_las_reglas();
  const uint8_t ocr_de_fuera = estado.ocr;
  const uint8_t bandera_de_fuera = estado.bandera_de_la_pasada;
  estado.ocr = ocr;
  estado.bandera_de_la_pasada = 0;
  const SalidaDeLasMemorias salida(entrar_en_las_memorias(), ocr_de_fuera, bandera_de_fuera);

  PasadaDeLasReglas pasada(texto, mascara_de_paquetes, perfil, catalogo_de(perfil), anidada, recordados, ocr);
  pasada.tablas = tablas;
  ejecutar_etapas(tablas.etapas, pasada);
  cerrar_las_reglas(tablas.cierre, pasada);
  return std::move(pasada.resultado);
}

ResultadoDeLasReglas reconocer_identificadores_de_paises(std::string_view texto, uint32_t mascara_de_paquetes,
                                                         const Perfil& perfil, uint8_t anidada,
                                                         std::span<const std::string> recordados, uint8_t ocr) {
  return reconocer_con_etapas(texto, mascara_de_paquetes, perfil, anidada, recordados, ocr, tablas_de_etapas());
}

}  // namespace motor
