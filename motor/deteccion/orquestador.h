// The rule orchestrator: one pass over one text that runs every rule recogniser of the
// engine in a fixed order and hands back the typed spans they found, settled.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "motor/deteccion/conjunto_de_categorias.h"
#include "motor/deteccion/deteccion.h"

namespace motor {

struct Perfil;

// Rule packs of `mascara_de_paquetes`: a pack runs only when its bit is set. The caller
// passes the profile's switch word; the orchestrator never changes it.
enum PaqueteDeReglas : uint32_t {
  kPaqueteIngles = 0x001,
  kPaqueteEspanol = 0x002,
  kPaqueteAustraliano = 0x004,
  kPaqueteBritanico = 0x008,
  kPaqueteEstadounidense = 0x010,
  kPaqueteIrlandes = 0x020,
  kPaquetePortugues = 0x040,
  kPaqueteFrances = 0x080,
  kPaqueteItaliano = 0x100,
  kPaqueteAleman = 0x200,
};

// What the recognisers of one run read besides their arguments. It belongs to the calling
// thread, so runs on other threads never see it.
struct EstadoDeLasReglas {
  // The switched-off categories the closing stage drops; the identifier recognition fills
  // it before every run. Never filled, the closing stage takes the default set {231}.
  ConjuntoDeCategorias apagadas;
  bool apagadas_llenas = false;
  uint8_t ocr = 0;               // the text of this run comes from text recognition
  uint8_t bandera_de_la_pasada = 0;  // cleared at every entry; later passes of the run share it
};
EstadoDeLasReglas& estado_de_las_reglas() noexcept;

// Runs every recogniser over `texto` under the pack mask and answers the settled spans
// (list 1, sorted by start then end), the person-name entries (list 2) and the reviewed
// name ranges (list 3). `anidada` is 1 for the re-detection of joined fragments inside
// a run, 0 otherwise; `recordados` are the conversation's remembered names. Never fails.
ResultadoDeLasReglas reconocer_identificadores_de_paises(std::string_view texto, uint32_t mascara_de_paquetes,
                                                         const Perfil& perfil, uint8_t anidada,
                                                         std::span<const std::string> recordados, uint8_t ocr);

struct TablasDeEtapas;

// The same run over the given stage tables instead of the built-in ones (etapas_de_las_reglas.h):
// a recogniser is tried out, or a test stands one in, by a table with one more entry.
ResultadoDeLasReglas reconocer_con_etapas(std::string_view texto, uint32_t mascara_de_paquetes, const Perfil& perfil,
                                          uint8_t anidada, std::span<const std::string> recordados, uint8_t ocr,
                                          const TablasDeEtapas& tablas);

}  // namespace motor
