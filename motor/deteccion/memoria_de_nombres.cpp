#include "motor/deteccion/memoria_de_nombres.h"

#include <algorithm>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/deteccion/comprobaciones_de_aprendizaje.h"
#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/texto/plegado.h"
#include "motor/texto/tabla_de_terminos.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/conversacion.h"
#include "motor/nucleo/valores_a_mano.h"

namespace motor {
namespace {

constexpr size_t kMinimoDeCaracteres = 2;

void recordar_texto(AlmacenDeMarcadores& almacen, std::string_view texto) {
  almacen.recordados.emplace_back(texto);
  preparar_termino_por_palabras(almacen.terminos_recordados, texto);
}

}  // namespace

bool aprender_nombre(AlmacenDeMarcadores& almacen, std::string_view texto) {
  // A full list refuses every text: it is asked first, before any text is hashed.
  if (almacen.aprendidos.size() >= kMaximoDeNombresAprendidos) return false;
  const std::string_view t = recortar_espacios(texto);
  if (t.size() > kMaximoDeBytesDeUnNombre || contar_caracteres(t) < kMinimoDeCaracteres) return false;
  if (almacen.aprendidos_como_conjunto.contains(t) || (!almacen.olvidados.empty() && almacen.olvidados.contains(t)))
    return false;
  almacen.aprendidos_como_conjunto.emplace(t);
  almacen.aprendidos.emplace_back(t);
  return true;
}

void recordar_nombre(AlmacenDeMarcadores& almacen, std::string_view nombre) {
  recordar_texto(almacen, nombre);
  for (const std::string& par : bigramas_de_palabras(nombre))
    if (aprender_nombre(almacen, par)) recordar_texto(almacen, par);
}

bool TextosDePersonasNuevas::es_nueva(const Tramo& t) const {
  if (t.categoria != categoria::kPersona) return false;
  if (!tramo_en_el_texto(texto_, t)) return false;
  if (esta_el_rango(personas_antes_, t.inicio, t.fin) || esta_el_rango(a_mano_, t.inicio, t.fin)) return false;
  if (excluido_del_aprendizaje(modelo_, texto_, t) || termina_en_palabra_de_tabla(texto_, t.inicio)) return false;
  return parece_nombre_de_persona(texto_.substr(t.inicio, t.fin - t.inicio));
}

std::optional<std::string> TextosDePersonasNuevas::siguiente() {
  while (cursor_ < tramos_.size()) {
    const Tramo& t = tramos_[cursor_++];
    if (es_nueva(t)) return std::string(texto_.substr(t.inicio, t.fin - t.inicio));
  }
  return std::nullopt;
}

// A name met again and again (a list, a table, a long thread) is learned at its first
// place: its later places are refused by the learned set however they read, so the dearer
// questions of `es_nueva` are kept for texts not learned yet, and a run of the same name is
// passed by its bytes alone. The learned set only grows while the spans are walked.
std::optional<std::string> TextosDePersonasNuevas::siguiente_sin_aprender(const AlmacenDeMarcadores& almacen) {
  while (cursor_ < tramos_.size()) {
    const Tramo& t = tramos_[cursor_++];
    if (t.categoria != categoria::kPersona || !tramo_en_el_texto(texto_, t)) continue;
    const std::string_view recortado = recortar_espacios(texto_.substr(t.inicio, t.fin - t.inicio));
    if (!ultimo_aprendido_.empty() && recortado == ultimo_aprendido_) continue;
    if (almacen.aprendidos_como_conjunto.contains(recortado)) {
      ultimo_aprendido_ = recortado;
      continue;
    }
    if (es_nueva(t)) return std::string(texto_.substr(t.inicio, t.fin - t.inicio));
  }
  return std::nullopt;
}

}  // namespace motor
