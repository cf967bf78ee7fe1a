#include "motor/reglas/etapas_de_las_reglas.h"

#include <algorithm>
#include <cstring>

#include "motor/reglas/personas/pasada_de_personas.h"
#include "motor/reglas/personas/nombres_y_documentos.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/reglas/independientes/reconocedores_independientes.h"
#include "motor/reglas/paises/australia.h"
#include "motor/reglas/paises/gran_bretana.h"
#include "motor/reglas/paises/matriculas_y_codigos.h"
#include "motor/reglas/paises/singapur.h"
#include "motor/reglas/paises/irlanda.h"
#include "motor/reglas/paises/irlanda_por_palabra.h"
#include "motor/reglas/paises/nueva_zelanda.h"
#include "motor/reglas/paises/pps_y_banca_britanica.h"
#include "motor/reglas/paises/paquete_aleman.h"
#include "motor/reglas/paises/suiza.h"
#include "motor/reglas/paises/austria.h"
#include "motor/reglas/paises/belgica.h"
#include "motor/reglas/paises/estados_unidos.h"
#include "motor/reglas/paises/estados_unidos_por_palabra.h"
#include "motor/reglas/paises/espana_por_palabra.h"
#include "motor/reglas/paises/liechtenstein_y_monaco.h"
#include "motor/reglas/paises/paquete_espanol.h"
#include "motor/reglas/paises/canada.h"
#include "motor/reglas/paises/latinoamerica_por_palabra.h"
#include "motor/reglas/paises/luxemburgo.h"
#include "motor/reglas/paises/uruguay_panama_y_costa_rica.h"
#include "motor/reglas/paises/brasil.h"
#include "motor/reglas/paises/paquete_italiano.h"
#include "motor/reglas/paises/rib_frances.h"
#include "motor/reglas/paises/candidatos_numericos.h"

namespace motor {
namespace {

// ---- Gates ----------------------------------------------------------------------------

// Travel-document zones are written with '<' fillers; a text without one never needs the
// zone recogniser, and memchr finds that out a vector at a time.
bool hay_menor_que(const PasadaDeLasReglas& p) {
  return !p.texto.empty() && std::memchr(p.texto.data(), '<', p.texto.size()) != nullptr;
}

// Money amounts run only when the call does not switch them off; a run given no set keeps
// them off, as the default set does.
bool importes_encendidos(const PasadaDeLasReglas& p) { return !p.apagadas.contiene(kCategoriaImporte); }

// The Irish identifiers take the place of the United States block when only they are on.
bool irlandes_sin_estadounidense(const PasadaDeLasReglas& p) {
  return (p.mascara_de_paquetes & kPaqueteEstadounidense) == 0 && (p.mascara_de_paquetes & kPaqueteIrlandes) != 0;
}

// With both packs on, the Irish identifiers follow the United States walks.
bool con_el_paquete_irlandes(const PasadaDeLasReglas& p) { return (p.mascara_de_paquetes & kPaqueteIrlandes) != 0; }

// The re-detection of labelled fragments never nests, and has nothing to do without labels.
bool hay_fichas_fuera_de_la_anidada(const PasadaDeLasReglas& p) {
  return p.anidada == 0 && !p.fichas_de_nombres.empty();
}

// ---- The frame's own stages -----------------------------------------------------------

std::vector<uint64_t> saltos_de_linea(std::string_view texto) {
  std::vector<uint64_t> saltos;
  for (const char* q = texto.data(), *fin = texto.data() + texto.size();
       q < fin && (q = static_cast<const char*>(std::memchr(q, '\n', static_cast<size_t>(fin - q)))) != nullptr; ++q)
    saltos.push_back(static_cast<uint64_t>(q - texto.data()));
  return saltos;
}

void etapa_de_nombres(PasadaDeLasReglas& p) {
  p.rangos.vaciar();
  const size_t primera = p.tramos.size();
  p.rangos_de_nombres_vistos = reconocer_nombres_y_documentos(p.texto, p.catalogo, p.tramos, p.rangos);
  NombresDePersona nombres = detectar_nombres_de_persona(p.texto, p.catalogo, p.tramos, p.rangos);
  p.entradas_de_nombres = std::move(nombres.entradas);
  p.fichas_de_nombres = std::move(nombres.fichas);

  const std::vector<uint64_t> saltos = saltos_de_linea(p.texto);
  const ContextoDeRevision contexto{p.texto, saltos, p.catalogo};
  const std::vector<RangoDeBytes> quitar =
      revisar_personas_externas(std::span<const Tramo>(p.tramos).subspan(primera), contexto);
  if (!quitar.empty()) quitar_rangos_revisados(p, quitar);
}

void etapa_de_palabras(PasadaDeLasReglas& p) { p.palabras = palabras_del_texto(p.texto); }

void etapa_del_bucle_de_palabras(PasadaDeLasReglas& p) { recorrer_palabras(p.tablas.por_palabra, p); }

// ---- The tables -----------------------------------------------------------------------

// Every stage in its fixed place. An entry without a function is a recogniser still to
// come: it is filled in where it stands.
constexpr EtapaDeLasReglas kEtapas[] = {
    {"machine-readable zones", 0, hay_menor_que, buscar_zonas_de_lectura_mecanica},
    {"name stage", 0, nullptr, etapa_de_nombres},
    {"IBAN recogniser", 0, nullptr, buscar_iban},
    {"money amounts with a currency", 0, importes_encendidos, buscar_importes_con_moneda},
    {"word list", 0, nullptr, etapa_de_palabras},
    {"Spanish plates, supply points, account, verification, cadastral and health-card codes", kPaqueteEspanol, nullptr, buscar_en_el_paquete_espanol},
    {"person cues by language", 0, nullptr, nullptr},
    {"Australian short codes and British, Irish, Italian and German plates", 0, nullptr, paises::buscar_matriculas_y_codigos},
    {"English pack", kPaqueteIngles, nullptr, nullptr},
    {"Australian identifiers", kPaqueteAustraliano, nullptr, paises::buscar_identificadores_australianos},
    {"Portuguese pack", kPaquetePortugues, nullptr, nullptr},
    {"French pack", kPaqueteFrances, nullptr, nullptr},
    {"Italian pack", kPaqueteItaliano, nullptr, paquete_italiano},
    {"German pack", kPaqueteAleman, nullptr, paquete_aleman},
    {"British identifiers", kPaqueteBritanico, nullptr, paises::buscar_identificadores_britanicos},
    {"United States identifier block", kPaqueteEstadounidense, nullptr, buscar_identificadores_de_eeuu},
    {"United States city, state and ZIP lines", kPaqueteEstadounidense, nullptr, buscar_lineas_de_ciudad_estado_y_zip},
    {"Irish identifiers and postcodes", 0, irlandes_sin_estadounidense, buscar_identificadores_de_irlanda},
    {"Irish identifiers and postcodes after the United States block", kPaqueteEstadounidense, con_el_paquete_irlandes,
     buscar_identificadores_de_irlanda},
    {"labelled references, passports, VAT and vehicle numbers and short codes", 0, nullptr, buscar_referencias_rotuladas},
    {"numbers and codes with cross-pack context", 0, nullptr, buscar_numeros_con_contexto},
    {"labelled numbers, product keys and dated code shapes", 0, nullptr, numeros_rotulados_y_formas_de_codigo},
    {"organisation identifiers, mistyped IBANs and written dates", 0, nullptr, buscar_identificadores_de_organizacion},
    {"per-word loop", 0, nullptr, etapa_del_bucle_de_palabras},
    // The country checks run inside the candidate loop, candidate by candidate, after the
    // card check and the telephone hand-over of the same candidate.
    {"number candidates: payment cards, telephone hand-over and country checks", 0, nullptr, numeros_tras_el_bucle_de_palabras},
    {"post-passes over the span list", 0, nullptr, nullptr},
    {"re-detection of labelled fragments and German companies", 0, hay_fichas_fuera_de_la_anidada, nullptr},
    {"postal codes cut by a telephone number", 0, nullptr, nullptr},
};

// The chain each word goes through: the head for every mask, then the country blocks.
constexpr EtapaPorPalabra kPorPalabra[] = {
    {"e-mail addresses", 0, nullptr, correos_de_la_palabra},
    {"names before e-mail addresses", 0, nullptr, nombre_ante_correo_de_la_palabra},
    {"IBAN in one word, ISIN and users at IPv4 addresses", 0, nullptr, iban_isin_y_usuarios_ipv4_de_la_palabra},
    {"dotted numbers", 0, nullptr, numeros_con_puntos_de_la_palabra},
    {"key-shaped tokens", 0, nullptr, claves_de_la_palabra},
    {"Spanish DNI", kPaqueteEspanol, nullptr, dni_de_la_palabra},
    {"Spanish social-security number", kPaqueteEspanol, nullptr, seguridad_social_de_la_palabra},
    {"Spanish identity, tax and land-registry numbers", kPaqueteEspanol, nullptr,
     identidad_fiscal_y_registral_de_la_palabra},
    {"Mexican identifiers", kPaqueteEspanol, nullptr, mexicanos_de_la_palabra},
    {"Argentine identifiers", kPaqueteEspanol, nullptr, argentinos_de_la_palabra},
    {"Chilean RUT and vehicle plates, Uruguayan identity card of the RUT's shape", kPaqueteEspanol, nullptr, chilenos_de_la_palabra},
    {"Colombian identifiers", kPaqueteEspanol, nullptr, colombianos_de_la_palabra},
    {"Peruvian identifiers", kPaqueteEspanol, nullptr, peruanos_de_la_palabra},
    {"Uruguayan identity-card number", kPaqueteEspanol, nullptr, cedula_uruguaya_de_la_palabra},
    {"Uruguayan tax number", kPaqueteEspanol, nullptr, rut_uruguayo_de_la_palabra},
    {"lettered codes and Uruguayan plates", kPaqueteEspanol, nullptr, codigos_con_letras_y_matriculas_uruguayas_de_la_palabra},
    {"Panamanian identifiers and the names of their table rows", kPaqueteEspanol, nullptr, identificadores_panamenos_de_la_palabra},
    {"Costa Rican identity numbers, plates and postcodes", kPaqueteEspanol, nullptr, numeros_costarricenses_de_la_palabra},
    {"British bank details and share codes", kPaqueteBritanico, nullptr, banca_britanica_de_la_palabra},
    {"United States labelled four-digit numbers and dashed telephone numbers", kPaqueteEstadounidense, nullptr, cuatro_cifras_y_telefonos_de_eeuu_de_la_palabra},
    {"Irish PPS numbers, phone numbers and bank details", kPaqueteIrlandes, nullptr, irlanda_de_la_palabra},
    {"Brazilian identifiers", kPaquetePortugues, nullptr, brasilenos_de_la_palabra},
    {"French bank details with key", kPaqueteFrances, nullptr, rib_frances_de_la_palabra},
    {"Swiss identifiers", kPaqueteFrances | kPaqueteItaliano | kPaqueteAleman, nullptr, suizos_de_la_palabra},
    {"Luxembourg identifier checks", kPaqueteFrances | kPaqueteAleman, nullptr, identificadores_luxemburgueses_de_la_palabra},
    {"Austrian identifier checks", kPaqueteAleman, nullptr, austriacos_de_la_palabra},
    {"Canadian identifier checks", kPaqueteIngles | kPaqueteFrances, nullptr, canadienses_de_la_palabra},
    {"Belgian identifier checks", kPaqueteFrances | kPaqueteAleman, nullptr, comprobaciones_de_belgica_de_la_palabra},
    {"Liechtenstein identifier checks", kPaqueteAleman, nullptr, liechtenstein_de_la_palabra},
    {"Monaco identifier checks", kPaqueteFrances, nullptr, monaco_de_la_palabra},
    {"Singapore identifier checks", kPaqueteIngles, nullptr, paises::singapur_de_la_palabra},
    {"New Zealand identifier checks", kPaqueteIngles, nullptr, nueva_zelanda_de_la_palabra},
};

}  // namespace

std::span<const EtapaDeLasReglas> etapas_de_las_reglas() noexcept { return kEtapas; }
std::span<const EtapaPorPalabra> etapas_por_palabra() noexcept { return kPorPalabra; }

}  // namespace motor
