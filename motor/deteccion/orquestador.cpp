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
void entrar_en_las_memorias() {
  auto memorias = ParteDelHilo<MemoriasDeLaLlamada>::cambiar();
  if (memorias->profundidad == 0) reiniciar_memorias_de_reglas(*memorias);
  ++memorias->profundidad;
}

struct SalidaDeLasMemorias {
  SalidaDeLasMemorias() = default;
  SalidaDeLasMemorias(const SalidaDeLasMemorias&) = delete;
  SalidaDeLasMemorias& operator=(const SalidaDeLasMemorias&) = delete;
  ~SalidaDeLasMemorias() {
    auto memorias = ParteDelHilo<MemoriasDeLaLlamada>::cambiar();
    const uint32_t antes = memorias->profundidad;
    if (antes > 0) memorias->profundidad = antes - 1;
    if (antes <= 1) reiniciar_memorias_de_reglas(*memorias);
  }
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
  estado.ocr = ocr;
  estado.bandera_de_la_pasada = 0;
  entrar_en_las_memorias();
  const SalidaDeLasMemorias salida;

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
