/*
 * Finds identifiers in one text by running two ordered tables of stages, one walked once per text
 * and the other once per word. A PasadaDeLasReglas carries the text, pack mask and catalogue in,
 * and gathers the spans, name ranges, labels and words that later stages read. ejecutar_etapas
 * walks the text table and passes over entries whose pack or gate is closed; one entry there hands
 * over to recorrer_palabras for the word table. Table order is part of the behaviour, because the
 * name stage and the word list fill fields that later entries depend on.
 */
#include "motor/deteccion/etapas_de_las_reglas.h"

#include <algorithm>
#include <cstring>

#include "motor/deteccion/cierre_de_las_reglas.h"
#include "motor/deteccion/pasada_de_personas.h"
#include "motor/deteccion/nombres_y_documentos.h"
#include "motor/deteccion/orquestador.h"
#include "motor/interfaz/categorias.h"
#include "motor/interfaz/estado_del_motor.h"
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
  // The empty check comes first because an empty view may hold a null pointer, which memchr must
  // not be given even with a length of zero.
  return !p.texto.empty() && std::memchr(p.texto.data(), '<', p.texto.size()) != nullptr;
}

// Money amounts run only when the thread does not switch them off; a thread whose set
// was never given keeps them off, as the closing stage's default set does.
bool importes_encendidos(const PasadaDeLasReglas&) {
  const EstadoDeLasReglas& e = estado_de_las_reglas();
  // A set that was given but is empty switches nothing off, so amounts run; only the flag tells it
  // apart from a set never given, which falls back to the default one.
  return e.apagadas_llenas ? !e.apagadas.contiene(kCategoriaImporte) : !apagadas_de_serie().contiene(kCategoriaImporte);
}

// The Irish identifiers take the place of the United States block when only they are on.
bool irlandes_sin_estadounidense(const PasadaDeLasReglas& p) {
  // This gate and the next pair up so the Irish stage runs at most once. With only the Irish pack
  // on, this entry runs and the later one is stopped by its United States mask; with both on, this
  // one answers false and the later one runs.
  return (p.mascara_de_paquetes & kPaqueteEstadounidense) == 0 && (p.mascara_de_paquetes & kPaqueteIrlandes) != 0;
}

// With both packs on, the Irish identifiers follow the United States walks.
bool con_el_paquete_irlandes(const PasadaDeLasReglas& p) { return (p.mascara_de_paquetes & kPaqueteIrlandes) != 0; }

// The re-detection of labelled fragments never nests, and has nothing to do without labels.
bool hay_fichas_fuera_de_la_anidada(const PasadaDeLasReglas& p) {
  // The labels come from etapa_de_nombres, so this answer means something only after the name
  // stage has run on the same pass.
  return p.anidada == 0 && !p.fichas_de_nombres.empty();
}

// ---- The frame's own stages -----------------------------------------------------------

std::vector<uint64_t> saltos_de_linea(std::string_view texto) {
  std::vector<uint64_t> saltos;
  // Each hit moves q onto the newline and ++q steps past it, so the offsets come out ascending:
  // "a\nb\n" gives 1 and 3. An empty text fails q < fin before memchr is called.
  for (const char* q = texto.data(), *fin = texto.data() + texto.size();
       q < fin && (q = static_cast<const char*>(std::memchr(q, '\n', static_cast<size_t>(fin - q)))) != nullptr; ++q)
    saltos.push_back(static_cast<uint64_t>(q - texto.data()));
  return saltos;
}

// Runs the two name recognisers in turn, then has the person spans reviewed and withdraws the
// rejected ranges. The second recogniser is handed the spans and ranges the first has already
// filled, so the two calls cannot change places.
void etapa_de_nombres(PasadaDeLasReglas& p) {
  p.rangos.vaciar();
  // Marks where this stage's own spans begin, so that the review below is not offered spans from
  // earlier stages. With 3 zone spans already in the list, it starts at index 3.
  const size_t primera = p.tramos.size();
  // Replaces the empty set made by the constructor. It has to be in place before
  // quitar_rangos_revisados, which erases the rejected ranges from it.
  p.rangos_de_nombres_vistos = reconocer_nombres_y_documentos(p.texto, p.catalogo, p.tramos, p.rangos);
  NombresDePersona nombres = detectar_nombres_de_persona(p.texto, p.catalogo, p.tramos, p.rangos);
  p.entradas_de_nombres = std::move(nombres.entradas);
  p.fichas_de_nombres = std::move(nombres.fichas);

  // The review context takes the newline offsets from this local vector, so it must outlive the
  // call below.
  const std::vector<uint64_t> saltos = saltos_de_linea(p.texto);
  const ContextoDeRevision contexto{p.texto, saltos, p.catalogo};
  const std::vector<RangoDeBytes> quitar =
      revisar_personas_externas(std::span<const Tramo>(p.tramos).subspan(primera), contexto);
  if (!quitar.empty()) quitar_rangos_revisados(p, quitar);
}

// The per-word loop walks this list by index; while it is empty that loop does nothing, so this
// stage stands before it in kEtapas.
void etapa_de_palabras(PasadaDeLasReglas& p) { p.palabras = palabras_del_texto(p.texto); }

// Takes the chain from the pass's own tables instead of naming kPorPalabra, so the words go
// through whichever chain the pass carries.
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
    {"Spanish pack", kPaqueteEspanol, nullptr, buscar_en_el_paquete_espanol},
    {"person cues by language", 0, nullptr, nullptr},
    {"plates and codes before the English pack", 0, nullptr, paises::buscar_matriculas_y_codigos},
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
    {"labelled references, vehicle numbers and short codes", 0, nullptr, buscar_referencias_rotuladas},
    {"numbers and codes with cross-pack context", 0, nullptr, buscar_numeros_con_contexto},
    {"labelled numbers and code shapes in the second word walk", 0, nullptr, segundo_recorrido_de_palabras},
    {"organisation identifiers, mistyped IBANs and written dates", 0, nullptr, buscar_identificadores_de_organizacion},
    {"per-word country loop", 0, nullptr, etapa_del_bucle_de_palabras},
    // The country checks run inside the candidate loop, candidate by candidate, after the
    // card check and the telephone hand-over of the same candidate.
    {"number candidates after the word loop and their country checks", 0, nullptr, numeros_tras_el_bucle_de_palabras},
    {"post-passes over the span list", 0, nullptr, nullptr},
    {"re-detection of labelled fragments and German companies", 0, hay_fichas_fuera_de_la_anidada, nullptr},
    {"postal codes cut by a telephone number", 0, nullptr, nullptr},
};

// The chain each word goes through: the head for every mask, then the country blocks.
constexpr EtapaPorPalabra kPorPalabra[] = {
    {"e-mail addresses", 0, nullptr, correos_de_la_palabra},
    {"names before e-mail addresses", 0, nullptr, nombre_ante_correo_de_la_palabra},
    {"IBAN in one word, ISIN and users at IPv4 addresses", 0, nullptr, cuentas_de_la_palabra},
    {"dotted numbers", 0, nullptr, numeros_con_puntos_de_la_palabra},
    {"key-shaped tokens", 0, nullptr, claves_de_la_palabra},
    {"Spanish identity numbers", kPaqueteEspanol, nullptr, dni_de_la_palabra},
    {"Spanish social-security number", kPaqueteEspanol, nullptr, seguridad_social_de_la_palabra},
    {"Spanish identity, tax and land-registry numbers", kPaqueteEspanol, nullptr,
     identidad_fiscal_y_registral_de_la_palabra},
    {"Mexican identifiers", kPaqueteEspanol, nullptr, mexicanos_de_la_palabra},
    {"Argentine identifiers", kPaqueteEspanol, nullptr, argentinos_de_la_palabra},
    {"Chilean RUT and vehicle plates", kPaqueteEspanol, nullptr, chilenos_de_la_palabra},
    {"Colombian identifiers", kPaqueteEspanol, nullptr, colombianos_de_la_palabra},
    {"Peruvian identifiers", kPaqueteEspanol, nullptr, peruanos_de_la_palabra},
    {"Uruguayan identity-card number", kPaqueteEspanol, nullptr, cedula_uruguaya_de_la_palabra},
    {"Uruguayan tax number", kPaqueteEspanol, nullptr, rut_uruguayo_de_la_palabra},
    {"lettered codes and Uruguayan plates", kPaqueteEspanol, nullptr, codigos_con_letras_y_matriculas_uruguayas_de_la_palabra},
    {"Panamanian identifiers", kPaqueteEspanol, nullptr, identificadores_panamenos_de_la_palabra},
    {"Costa Rican numbers", kPaqueteEspanol, nullptr, numeros_costarricenses_de_la_palabra},
    {"British bank details and share codes", kPaqueteBritanico, nullptr, banca_britanica_de_la_palabra},
    {"United States block", kPaqueteEstadounidense, nullptr, bloque_de_eeuu_de_la_palabra},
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

PasadaDeLasReglas::PasadaDeLasReglas(std::string_view t, uint32_t mascara, const Perfil& p, const CatalogoDeReglas& c,
                                     uint8_t a, std::span<const std::string> r, uint8_t o)
    : texto(t),
      mascara_de_paquetes(mascara),
      perfil(p),
      catalogo(c),
      anidada(a),
      recordados(r),
      ocr(o),
      rangos_de_nombres_vistos(nuevo_conjunto_de_rangos(claves_frescas())) {
  // Room for a usual number of spans, to spare the first regrowths; it is not a limit.
  tramos.reserve(32);
}

// Lowercases the text on the first call and keeps the copy, so passes that never ask do not pay
// for it. Later calls return a reference to the same string, which lives no longer than the pass.
const std::string& PasadaDeLasReglas::texto_en_minusculas() const {
  if (!minusculas_) minusculas_ = minusculas_completas(texto);
  return *minusculas_;
}

std::span<const EtapaDeLasReglas> etapas_de_las_reglas() noexcept { return kEtapas; }
std::span<const EtapaPorPalabra> etapas_por_palabra() noexcept { return kPorPalabra; }
// The first two tables are constants with static storage, so what is handed out for them stays
// valid for the whole run; the closing stages' table comes from etapas_del_cierre.
TablasDeEtapas tablas_de_etapas() noexcept { return {kEtapas, kPorPalabra, etapas_del_cierre()}; }

bool etapa_habilitada(uint32_t paquetes, bool (*condicion)(const PasadaDeLasReglas&),
                      const PasadaDeLasReglas& pasada) {
  // A mask of 0 asks for no pack, and one shared bit is enough otherwise: the Swiss entry lists
  // French, Italian and German and runs with only Italian on. The condition is asked only once the
  // mask has passed.
  if (paquetes != 0 && (pasada.mascara_de_paquetes & paquetes) == 0) return false;
  return condicion == nullptr || condicion(pasada);
}

// Gates are asked just before each stage, not up front, since a condition may read what an earlier
// stage left in the pass, as the labels gate does.
void ejecutar_etapas(std::span<const EtapaDeLasReglas> etapas, PasadaDeLasReglas& pasada) {
  for (const EtapaDeLasReglas& e : etapas) {
    if (e.ejecutar == nullptr || !etapa_habilitada(e.paquetes, e.condicion, pasada)) continue;
    const size_t antes = pasada.lista().size();
    e.ejecutar(pasada);
    std::vector<Tramo>& lista = pasada.lista();
    // Sorts only after net growth: going from 4 spans to 6 sorts, while a stage that leaves the
    // count equal or lower does not. A list of one has nothing to order.
    if (e.anade_y_reordena && lista.size() > antes && lista.size() >= 2) ordenar_por_posicion(lista);
  }
}

// Takes the words in the outer loop and the stages in the inner one, so the whole chain finishes
// with word 0 before word 1 begins. A stage can count on what earlier stages did for the same
// word, but not on later words having been handled.
void recorrer_palabras(std::span<const EtapaPorPalabra> por_palabra, PasadaDeLasReglas& pasada) {
  // The gates do not change within the loop, so they are asked once, not once per word.
  std::vector<const EtapaPorPalabra*> activas;
  for (const EtapaPorPalabra& e : por_palabra)
    if (e.ejecutar != nullptr && etapa_habilitada(e.paquetes, e.condicion, pasada)) activas.push_back(&e);
  if (activas.empty()) return;
  for (size_t i = 0; i < pasada.palabras.size(); ++i)
    for (const EtapaPorPalabra* e : activas) e->ejecutar(pasada, i);
}

// Withdraws ranges from every place the name stage recorded them, so later stages do not meet a
// rejected name in one list after it left another. The given ranges must not be a view of one of
// the lists filtered here, since they are read again at the end.
void quitar_rangos_revisados(PasadaDeLasReglas& pasada, std::span<const RangoDeBytes> rangos) {
  ConjuntoDeRangos quitar = nuevo_conjunto_de_rangos(claves_frescas());
  quitar.insert(rangos.begin(), rangos.end());
  // Matches on exact start and end over the whole span list, whichever stage added the span:
  // removing 10 to 20 leaves a span from 10 to 25 in place.
  std::erase_if(pasada.tramos, [&](const Tramo& t) { return quitar.contains(RangoDeBytes{t.inicio, t.fin}); });
  for (std::vector<RangoDeBytes>* l :
       {&pasada.rangos.para_organizacion, &pasada.rangos.de_listas_de_nombres, &pasada.rangos.de_nombres_revisados,
        &pasada.rangos.de_organizacion_exactos, &pasada.rangos.de_direccion_posible})
    std::erase_if(*l, [&](const RangoDeBytes& r) { return quitar.contains(r); });
  // Without this the rejected ranges would still count as seen names. A range given twice does no
  // harm, as the second erase finds nothing.
  for (const RangoDeBytes& r : rangos) pasada.rangos_de_nombres_vistos.erase(r);
}

}  // namespace motor
