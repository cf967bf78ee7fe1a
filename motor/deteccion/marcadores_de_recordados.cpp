#include <algorithm>
#include <optional>

#include "motor/comun/utf8.h"
#include "motor/deteccion/ejecucion.h"
#include "motor/deteccion/plegado.h"
#include "motor/interfaz/categorias.h"
#include "motor/interfaz/conversacion.h"
#include "motor/reglas/marcadores.h"

namespace motor {
namespace {

constexpr uint8_t kTerminoDeLaConversacion = 243;

std::vector<std::string_view> palabras_entre_espacios(std::string_view t) {
  std::vector<std::string_view> palabras;
  size_t inicio = 0;
  for (size_t p = 0; p < t.size();) {
    size_t sig;
    if (es_espacio(leer_caracter(t, p, &sig))) {
      if (p > inicio) palabras.push_back(t.substr(inicio, p - inicio));
      inicio = sig;
    }
    p = sig;
  }
  if (inicio < t.size()) palabras.push_back(t.substr(inicio));
  return palabras;
}

const std::string* nombre_recordado(std::span<const std::string> recordados, std::string_view texto) {
  const std::vector<std::string_view> buscadas = palabras_entre_espacios(texto);
  for (const std::string& nombre : recordados)
    if (palabras_entre_espacios(nombre) == buscadas) return &nombre;
  return nullptr;
}

bool actua_sobre(const DecisionDeLaPolitica& d, uint8_t codigo) {
  const auto tiene = [&](const std::vector<uint8_t>& cs) { return std::find(cs.begin(), cs.end(), codigo) != cs.end(); };
  return tiene(d.codigos_a_limpiar) || tiene(d.codigos_a_sugerir);
}

void preparar_uno(AlmacenDeMarcadores& almacen, std::string_view valor) {
  const std::string* nombre = nombre_recordado(almacen.recordados, valor);
  if (!nombre) {
    marcador_del_valor(almacen, valor, kCategoriaPersona);
  } else if (*nombre == valor) {
    marcador_del_valor(almacen, *nombre, kCategoriaPersona);
  } else if (almacen.marcador_por_valor.size() < kTopeDeEnlaces) {
    const std::string marcador = marcador_del_valor(almacen, *nombre, kCategoriaPersona);
    if (!almacen.sin_variantes) enlazar_variante(almacen, valor, marcador);
  } else {
    marcador_del_valor(almacen, valor, kCategoriaPersona);
  }
}

}  // namespace

void preparar_marcadores_de_recordados(AlmacenDeMarcadores& almacen, std::string_view texto,
                                       std::span<const Tramo> tramos, const DecisionDeLaPolitica& decision) {
  if (!actua_sobre(decision, kTerminoDeLaConversacion)) return;
  subir_contadores_por_etiquetas(almacen, texto);
  for (const Tramo& t : tramos) {
    if (t.categoria != kTerminoDeLaConversacion || t.inicio > t.fin || t.fin > texto.size()) continue;
    const std::string_view valor = texto.substr(t.inicio, t.fin - t.inicio);
    if (almacen.marcador_por_valor.contains(valor)) continue;
    preparar_uno(almacen, valor);
  }
}

}  // namespace motor
