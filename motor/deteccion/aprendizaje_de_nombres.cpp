#include <string>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/deteccion/comprobaciones_de_aprendizaje.h"
#include "motor/deteccion/etapas.h"
#include "motor/deteccion/memoria_de_nombres.h"
#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/texto/plegado.h"
#include "motor/deteccion/rangos_ordenados.h"
#include "motor/nucleo/llamada.h"
#include "motor/texto/tabla_de_terminos.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/conversacion.h"
#include "motor/nucleo/valores_a_mano.h"

namespace motor {
namespace {

bool es_rango_externo(std::span<const Tramo> externos, const Tramo& t) {
  for (const Tramo& e : externos)
    if (e.inicio == t.inicio && e.fin == t.fin) return true;
  return false;
}

// A name the entity model gave is found again by the term search, but not handed to the
// rules as a remembered name; its folded forms let a later term match on it yield to what
// the rules find there, and let forgetting rebuild the term table without it.
void tomar_nombre_del_modelo(AlmacenDeMarcadores& a, const std::string& nombre) {
  preparar_termino_por_palabras(a.terminos_recordados, nombre);
  const std::string plegado = plegar_a_palabras(nombre);
  a.nombres_de_sesion.insert(plegado);
  a.recordados_plegados.insert(plegado);
  for (const std::string& par : bigramas_de_palabras(nombre)) {
    const std::string par_plegado = plegar_a_palabras(par);
    a.nombres_de_sesion.insert(par_plegado);
    if (aprender_nombre(a, par)) {
      preparar_termino_por_palabras(a.terminos_recordados, par);
      a.recordados_plegados.insert(par_plegado);
    }
  }
}

void aprender_persona(AlmacenDeMarcadores& a, std::string_view del_tramo, bool del_modelo) {
  if (!aprender_nombre(a, del_tramo)) return;
  const std::string nombre(recortar_espacios(del_tramo));
  if (del_modelo) {
    tomar_nombre_del_modelo(a, nombre);
  } else {
    recordar_nombre(a, nombre);
  }
}

}  // namespace

void aprender_nombres_del_texto(const NombresDelModelo& modelo, Conversacion& conversacion, std::string_view texto,
                                std::span<const Tramo> tramos, std::span<const RangoDeBytes> a_mano,
                                std::span<const Tramo> externos) {
  AlmacenDeMarcadores& a = conversacion.almacen;
  const std::vector<RangoDeBytes> a_mano_ordenados = rangos_ordenados(a_mano);
  // A text learned already is refused by `aprender_nombre` whatever else holds, and the learned
  // set only grows here: a name met again is passed before the dearer questions, a run of the
  // same name by its bytes alone. Once the list is full nothing more can be learned.
  std::string_view ultimo_aprendido;
  for (const Tramo& t : tramos) {
    if (a.aprendidos.size() >= kMaximoDeNombresAprendidos) break;
    if (t.categoria != categoria::kPersona && t.categoria != categoria::kTermino) continue;
    if (!tramo_en_el_texto(texto, t) || esta_el_rango(a_mano_ordenados, t.inicio, t.fin)) continue;
    const std::string_view del_tramo = texto.substr(t.inicio, t.fin - t.inicio);
    const std::string_view recortado = recortar_espacios(del_tramo);
    if (!ultimo_aprendido.empty() && recortado == ultimo_aprendido) continue;
    if (a.aprendidos_como_conjunto.contains(recortado)) {
      ultimo_aprendido = recortado;
      continue;
    }
    if (excluido_del_aprendizaje(modelo, texto, t)) continue;
    if (t.categoria == categoria::kTermino) {
      aprender_nombre(a, del_tramo);
      continue;
    }
    if (termina_en_palabra_de_tabla(texto, t.inicio)) continue;
    if (!parece_nombre_de_persona(del_tramo) && !es_rango_externo(externos, t)) continue;
    const bool del_modelo = modelo.contiene(del_tramo);
    aprender_persona(a, del_tramo, del_modelo);
  }
}

}  // namespace motor
