/*
 * Holds one conversation per thread and keeps the detection context inside it in step with the
 * thread's settings. A setter such as apagar_categorias or reconstruir_vocabulario changes only
 * the thread's parts and advances a generation counter. The conversation keeps its old context
 * until refrescar_contexto_de_la_conversacion compares those counters with the ones it last saw
 * and replaces just the outdated fields. The marker store is untouched by a refresh; only
 * nueva_conversacion replaces it.
 */
#include "motor/interfaz/conversacion.h"

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/interfaz/estado_de_la_conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/interfaz/listas_importadas.h"

namespace motor {
namespace {

// A copy of a term context: its own refused texts, new references to the shared rest.
std::shared_ptr<ContextoDeTerminos> copia_de_terminos(const ContextoDeTerminos& origen) {
  return std::make_shared<ContextoDeTerminos>(origen);
}

// Without a combined vocabulary the result is a new context with fresh keys, so callers get a
// usable pointer and never null.
std::shared_ptr<ContextoDeTerminos> terminos_del_hilo() {
  const auto combinado = ParteDelHilo<VocabularioCombinado>::leer();
  if (combinado->contexto) return copia_de_terminos(*combinado->contexto);
  return std::make_shared<ContextoDeTerminos>(nuevo_contexto_de_terminos(claves_frescas()));
}

std::optional<uint8_t> categoria_de_clave(std::string_view pieza) {
  for (unsigned c = 0; c < kCategorias; ++c)
    if (clave_de_categoria(static_cast<uint8_t>(c)) == pieza) return static_cast<uint8_t>(c);
  return std::nullopt;
}

}  // namespace

uint32_t normalizar_grupos_de_paises(uint32_t m) noexcept {
  const uint32_t bajos = m & 1023u;
  // With 1024 the low ten bits are empty but the mask is not zero, so the result is 1023. A plain
  // 0 stays 0.
  uint32_t r = (m != 0 && bajos == 0) ? 1023u : bajos;
  // Bits 2 to 5 each bring in bit 0: 4 becomes 5 and 32 becomes 33, while 2 stays 2.
  if (r & 0b111100u) r |= 1u;
  return r;
}

Perfil contexto_de_analisis() {
  Perfil p = perfil_por_defecto();
  {
    const auto combinado = ParteDelHilo<VocabularioCombinado>::leer();
    if (combinado->contexto) p.terminos = copia_de_terminos(*combinado->contexto);
  }
  p.grupos_de_paises = normalizar_grupos_de_paises(ParteDelHilo<MascaraDeGruposDePaises>::leer()->valor);
  p.listas_importadas = ParteDelHilo<ListasImportadasDelHilo>::leer()->listas;
  p.apagadas = ParteDelHilo<CategoriasApagadas>::leer()->vigentes();
  return p;
}

void nueva_conversacion(uint32_t idioma) {
  Perfil contexto = contexto_de_analisis();
  const uint8_t lengua = idioma < kIdiomasDeEtiquetas ? static_cast<uint8_t>(idioma) : 0;
  contexto.idioma_de_las_etiquetas = lengua;
  const ClavesDeHash claves = claves_frescas(kTablasDelAlmacen);
  auto nueva = std::make_unique<Conversacion>(Conversacion{std::move(contexto), AlmacenDeMarcadores(claves)});
  nueva->almacen.idioma_de_las_etiquetas = lengua;

  auto del_hilo = ParteDelHilo<ConversacionDelHilo>::cambiar();
  del_hilo->conversacion = std::move(nueva);
  auto g = ParteDelHilo<ContadoresDeGeneracion>::cambiar();
  // The context was just built from the current state, so all four counters are marked as seen and
  // the next refresh has nothing to redo until one of them moves.
  g->vocabulario_de_la_conversacion = g->vocabulario;
  g->apagadas_de_la_conversacion = g->apagadas;
  g->catalogo_de_la_conversacion = g->catalogo;
  g->grupos_de_paises_de_la_conversacion = g->grupos_de_paises;
}

void refrescar_contexto_de_la_conversacion() {
  auto del_hilo = ParteDelHilo<ConversacionDelHilo>::cambiar();
  auto g = ParteDelHilo<ContadoresDeGeneracion>::cambiar();
  // Null when the thread has no conversation. The steps below then skip the context but still copy
  // the counters.
  Perfil* contexto = del_hilo->conversacion ? &del_hilo->conversacion->contexto : nullptr;

  if (g->catalogo != g->catalogo_de_la_conversacion) {
    if (contexto) contexto->catalogo = nuevo_catalogo_de_reglas();
    g->catalogo_de_la_conversacion = g->catalogo;
  }
  if (g->vocabulario != g->vocabulario_de_la_conversacion) {
    if (contexto) {
      contexto->terminos = terminos_del_hilo();
      // The imported lists have no counter of their own here, so a change of lists reaches an
      // existing conversation only when the vocabulary generation moves.
      contexto->listas_importadas = ParteDelHilo<ListasImportadasDelHilo>::leer()->listas;
    }
    g->vocabulario_de_la_conversacion = g->vocabulario;
  }
  if (g->grupos_de_paises != g->grupos_de_paises_de_la_conversacion) {
    if (contexto) contexto->grupos_de_paises = normalizar_grupos_de_paises(ParteDelHilo<MascaraDeGruposDePaises>::leer()->valor);
    g->grupos_de_paises_de_la_conversacion = g->grupos_de_paises;
  }
  if (g->apagadas != g->apagadas_de_la_conversacion) {
    if (contexto) contexto->apagadas = ParteDelHilo<CategoriasApagadas>::leer()->vigentes();
    g->apagadas_de_la_conversacion = g->apagadas;
  }
}

void reconstruir_vocabulario() {
  std::shared_ptr<const ContextoDeTerminos> despacho = ParteDelHilo<VocabularioDelDespacho>::leer()->contexto;
  std::shared_ptr<const ContextoDeTerminos> general = ParteDelHilo<VocabularioGeneral>::leer()->contexto;
  std::shared_ptr<const ContextoDeTerminos> combinado;
  if (despacho && general) {
    // The union grows in a copy, so the office vocabulary itself keeps its own entries.
    auto union_de_ambos = std::make_shared<ContextoDeTerminos>(*despacho);  // shared members copied on change
    for (const EntradaDeTermino& e : general->entradas()) preparar_termino(*union_de_ambos, e.texto);
    combinado = std::move(union_de_ambos);
  } else {
    // A single vocabulary is shared by pointer, not copied. With neither, the result is null,
    // which the readers above test for.
    combinado = despacho ? despacho : general;
  }
  ParteDelHilo<VocabularioCombinado>::cambiar()->contexto = std::move(combinado);
  ++ParteDelHilo<ContadoresDeGeneracion>::cambiar()->vocabulario;
}

uint64_t apagar_categorias(std::string_view texto) {
  ConjuntoDeCategorias nuevo;
  uint64_t cuantas = 0;
  size_t desde = 0;
  // The bound includes the end, so an empty text gives one empty piece. For "A,B" the pieces start
  // at 0 and 2, then `desde` becomes 4 and the loop ends.
  while (desde <= texto.size()) {
    const size_t coma = std::min(texto.find(',', desde), texto.size());
    const std::string_view pieza = recortar_espacios(texto.substr(desde, coma - desde));
    if (!pieza.empty()) {
      if (const auto c = categoria_de_clave(pieza); c && !nuevo.contiene(*c)) {
        nuevo.poner(*c);
        ++cuantas;
      }
    }
    desde = coma + 1;
  }
  auto apagadas = ParteDelHilo<CategoriasApagadas>::cambiar();
  // Must be read before the new set is stored, because the counter moves only when the set in
  // force really changes.
  const ConjuntoDeCategorias antes = apagadas->vigentes();
  apagadas->conjunto = nuevo;
  // From here on even an empty set counts as a choice and replaces the default one.
  apagadas->fijadas = true;
  if (!(antes == nuevo)) ++ParteDelHilo<ContadoresDeGeneracion>::cambiar()->apagadas;
  return cuantas;
}

}  // namespace motor
