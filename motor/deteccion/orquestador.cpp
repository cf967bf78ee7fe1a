/*
 * Builds one pass object for a text, runs the stage table over it and then the closing table, and
 * hands back the result gathered in it. The stages share their state through that object, and a
 * nested run gets a fresh one. The entry with the built-in tables only forwards to the one that
 * takes tables.
 */
#include "motor/deteccion/orquestador.h"

#include <memory>

#include "motor/deteccion/cierre_de_las_reglas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/etapas_de_las_reglas.h"

namespace motor {
namespace {

// A profile made without a catalogue still runs against the built-in one.
const CatalogoDeReglas& catalogo_de(const Perfil& perfil) {
  if (perfil.catalogo) return *perfil.catalogo;
  // Built on first use, once even when threads race for it, and kept for later runs, so the
  // reference returned outlives the pass.
  static const std::shared_ptr<const CatalogoDeReglas> integrado = nuevo_catalogo_de_reglas();
  return *integrado;
}

// A nested run inherits the outer run's settings and tables, but is marked as nested and gets no
// remembered names.
ResultadoDeLasReglas reconocer_anidado(const PasadaDeLasReglas& exterior, std::string_view texto) {
  return reconocer_con_etapas(texto, exterior.mascara_de_paquetes, exterior.perfil, true, {}, exterior.ocr,
                              exterior.tablas, exterior.apagadas, exterior.observador_de_telefonos);
}

}  // namespace

TablasDeEtapas tablas_de_etapas() noexcept { return {etapas_de_las_reglas(), etapas_por_palabra(), etapas_del_cierre()}; }

ResultadoDeLasReglas reconocer_con_etapas(std::string_view texto, uint32_t mascara_de_paquetes, const Perfil& perfil,
                                          bool anidada, std::span<const std::string> recordados, bool ocr,
                                          const TablasDeEtapas& tablas, ConjuntoDeCategorias apagadas,
                                          const ObservadorDeTelefonos* observador_de_telefonos) {
  PasadaDeLasReglas pasada(texto, mascara_de_paquetes, perfil, catalogo_de(perfil), anidada, recordados, ocr, apagadas);
  // These three fields are not constructor arguments, so they must be set before the first stage
  // runs and may read them.
  pasada.tablas = tablas;
  pasada.observador_de_telefonos = observador_de_telefonos;
  pasada.reconocer_anidado = reconocer_anidado;
  ejecutar_etapas(tablas.etapas, pasada);
  cerrar_las_reglas(tablas.cierre, pasada);
  // A member of a local is not moved implicitly: without std::move the result would be copied.
  return std::move(pasada.resultado);
}

ResultadoDeLasReglas reconocer_con_todas_las_etapas(std::string_view texto, uint32_t mascara_de_paquetes,
                                                         const Perfil& perfil, bool anidada,
                                                         std::span<const std::string> recordados, bool ocr,
                                                         ConjuntoDeCategorias apagadas) {
  return reconocer_con_etapas(texto, mascara_de_paquetes, perfil, anidada, recordados, ocr, tablas_de_etapas(), apagadas);
}

}  // namespace motor
