#include "motor/deteccion/ejecucion.h"

#include "motor/reglas/reconocedores/palabras_conocidas.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "motor/comun/parada.h"
#include "motor/comun/utf8.h"
#include "motor/deteccion/comprobaciones_de_aprendizaje.h"
#include "motor/deteccion/etapas.h"
#include "motor/texto/plegado.h"
#include "motor/deteccion/politica.h"
#include "motor/nucleo/llamada.h"
#include "motor/deteccion/solapes.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/conversacion.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/reconocedores/tramos_pendientes.h"
#include "motor/reglas/transversales/nombres/pruebas_del_repaso.h"

namespace motor {
namespace {

constexpr uint8_t kBloquear = static_cast<uint8_t>(AccionDeCategoria::Bloquear);

// Every stage may take a span's bytes as given; one that breaks this never came from the
// scan or the outside-span check, and is dropped before it can be read.
void quitar_tramos_fuera_del_texto(std::string_view texto, std::vector<Tramo>& tramos) {
  std::erase_if(tramos, [&](const Tramo& t) { return !tramo_en_el_texto(texto, t); });
}

void quitar_categorias_apagadas(const ConjuntoDeCategorias& apagadas, std::vector<Tramo>& tramos) {
  if (apagadas.vacio()) return;
  // Conversation terms are names: with persons off they go too.
  const bool sin_personas = apagadas.contiene(categoria::kPersona);
  std::erase_if(tramos, [&](const Tramo& t) {
    return apagadas.contiene(t.categoria) || (sin_personas && t.categoria == categoria::kRecordado);
  });
}

std::vector<RangoDeBytes> rangos_de_personas(std::span<const Tramo> tramos) {
  std::vector<RangoDeBytes> rangos;
  for (const Tramo& t : tramos)
    if (t.categoria == categoria::kPersona) rangos.push_back({t.inicio, t.fin});
  const auto antes = [](const RangoDeBytes& a, const RangoDeBytes& b) {
    return a.inicio != b.inicio ? a.inicio < b.inicio : a.fin < b.fin;
  };
  // The spans mostly come in order already: they are sorted only when they do not.
  if (!std::is_sorted(rangos.begin(), rangos.end(), antes)) std::sort(rangos.begin(), rangos.end(), antes);
  rangos.erase(std::unique(rangos.begin(), rangos.end(),
                           [](const RangoDeBytes& a, const RangoDeBytes& b) {
                             return a.inicio == b.inicio && a.fin == b.fin;
                           }),
               rangos.end());
  return rangos;
}

// The forgotten values are on the call's list only while the names-and-addresses pass
// runs, whichever way it ends.
class ListaActualLlena {
 public:
  ListaActualLlena(ListaActual& lista, const ConjuntoConClave<std::string>& olvidados) : lista_(lista) {
    lista_.cadenas.clear();
    for (const std::string& o : olvidados)
      if (!recortar_espacios(o).empty()) lista_.cadenas.push_back(minusculas_completas(o));
  }
  ~ListaActualLlena() { lista_.cadenas.clear(); }
  ListaActualLlena(const ListaActualLlena&) = delete;
  ListaActualLlena& operator=(const ListaActualLlena&) = delete;

 private:
  ListaActual& lista_;
};

void anadir_y_cortar_valores_listados(Conversacion& c, std::string_view texto, std::vector<Tramo>& tramos,
                                      const ValoresBuscadosEnElTexto& buscados) {
  if (!hay_valores_listados(c)) return;
  const size_t antes = tramos.size();
  anadir_valores_listados(c, texto, tramos, &buscados);
  cortar_tramos_cortables(texto, tramos, antes);
  resolver_tramos_solapados(tramos);
}

bool pasar_nombres_y_direcciones(LlamadaDelMotor& llamada, Conversacion& c, std::string_view texto,
                                 ResultadoDeLasReglas& reglas, LecturaDelTexto& lectura) {
  const ListaActualLlena lista(llamada.lista_actual, c.almacen.olvidados);
  return detectar_nombres_y_direcciones(llamada, c, texto, reglas, &lectura);
}

}  // namespace

namespace {

// Forgotten values and the entity model's names never come back through the document pass.
struct ExclusionDeLaPasada {
  const ConjuntoConClave<std::string>* olvidados;
  const NombresDelModelo* modelo;
};

bool excluido_de_la_pasada(const void* contexto, std::string_view texto) {
  const auto* e = static_cast<const ExclusionDeLaPasada*>(contexto);
  return olvidado_o_del_modelo(*e->olvidados, *e->modelo, texto);
}

}  // namespace

// The order of the stages is part of the result: each one sees the spans the ones before it
// left, and ties between equal spans fall by list order.
ResultadoDeLaDeteccion ejecutar_la_deteccion(LlamadaDelMotor& llamada, Conversacion& c, std::string_view texto,
                                             ResultadoDeLasReglas escaneo, std::span<const Tramo> externos) {
  const OlvidoDePalabrasConocidas olvido;
  std::vector<Tramo>& tramos = escaneo.tramos;
  quitar_tramos_fuera_del_texto(texto, tramos);

  // The terms stage, the document pass and the proper-noun post-pass of the names-and-addresses
  // pass ask the same questions of the text's words: one reading answers them all. It is the
  // rules' own reading when they read this very text (same bytes at the same place), else a
  // new one, made only as far as it is asked.
  std::optional<LecturaDelTexto> nueva;
  const std::shared_ptr<LecturaDelTexto> de_las_reglas = std::move(escaneo.lectura);
  const bool la_misma = de_las_reglas != nullptr && de_las_reglas->texto().data() == texto.data() &&
                        de_las_reglas->texto().size() == texto.size();
  LecturaDelTexto& lectura = la_misma ? *de_las_reglas : nueva.emplace(texto);

  anadir_terminos_de_la_conversacion(c, texto, tramos, &lectura);
  anadir_y_cortar_valores_listados(c, texto, tramos, escaneo.valores_buscados);
  cortar_tramos_en_marcadores(texto, tramos);
  quitar_categorias_apagadas(c.contexto.apagadas, tramos);
  const std::vector<RangoDeBytes> a_mano = tapar_valores_y_columnas_a_mano(c, texto, tramos);

  DecisionDeLaPolitica decision = decidir_la_politica(c.contexto, tramos);
  // A blocked text is given no markers, so nothing of it is remembered for later either.
  if (decision.accion != kBloquear) {
    preparar_marcadores_de_recordados(c.almacen, texto, tramos, decision);
    recordar_valores_del_texto(c, texto, tramos, escaneo.rangos_de_nombres_revisados, a_mano, decision,
                               &escaneo.valores_buscados);
  }
  // Nothing reads the closing's search after this, and its views are of this text alone: the
  // result does not carry them out.
  escaneo.valores_buscados = ValoresBuscadosEnElTexto{};
  aprender_nombres_del_texto(llamada.nombres_del_modelo, c, texto, tramos, a_mano, externos);

  lectura.olvidar_la_mascara();  // a mask is of one span list, and this run's is another
  const ExclusionDeLaPasada exclusion{&c.almacen.olvidados, &llamada.nombres_del_modelo};
  if (pasada_de_documento(texto, tramos, decision, c.contexto, &exclusion, &excluido_de_la_pasada, &lectura)) {
    resolver_tramos_solapados(tramos);
    cortar_tramos_en_marcadores(texto, tramos);
    decision = decidir_la_politica(c.contexto, tramos);
  }
  const std::vector<RangoDeBytes> personas_antes = rangos_de_personas(tramos);
  if (pasar_nombres_y_direcciones(llamada, c, texto, escaneo, lectura)) {
    cortar_tramos_en_marcadores(texto, tramos);
    decision = decidir_la_politica(c.contexto, tramos);
  }
  if (decision.accion != kBloquear) aprender_personas_nuevas(llamada.nombres_del_modelo, c, texto, tramos, personas_antes, a_mano);
  // Every stage above reads or pushes code 234; only the answer needs each span's kind.
  if (asentar_lo_pendiente(texto, tramos) && decision.accion != kBloquear)
    decision = decidir_la_politica(c.contexto, tramos);

  return ensamblar_resultado(texto, std::move(escaneo), std::move(decision), &c.almacen,
                             c.almacen.idioma_de_las_etiquetas);
}

}  // namespace motor
