/*
 * Judges whether a span may teach the conversation a name, and whether a text is forgotten or came
 * from the entity model. A span is first held to the text's bounds, then looked up among the
 * model's names, and a person span found there must still read as a full name. That last reading
 * joins the company-word, fixed-table and generic-word tests. Nothing is kept between calls: the
 * model's names and the forgotten values are handed in and only read.
 */
#include "motor/deteccion/comprobaciones_de_aprendizaje.h"

#include <unicode/uchar.h>

#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/texto/huellas.h"
#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/texto/plegado.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion.h"
#include "motor/nucleo/llamada.h"
#include "motor/nucleo/categorias.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr unsigned kTablaDeOrganismos = 1;
constexpr size_t kMinimoDeCapitalizadas = 2;

// The word without the characters at its ends that are neither letters nor digits.
std::string_view sin_bordes(std::string_view w) {
  // Both loops step by whole characters, so a multi-byte letter at an end is not cut. A word of
  // punctuation alone comes back empty.
  while (!w.empty()) {
    size_t sig = 0;
    if (es_letra_o_cifra(leer_caracter(w, 0, &sig))) break;
    w.remove_prefix(sig);
  }
  while (!w.empty()) {
    size_t inicio = 0;
    if (es_letra_o_cifra(leer_caracter_anterior(w, w.size(), &inicio))) break;
    w.remove_suffix(w.size() - inicio);
  }
  return w;
}

bool es_nombre_de_persona_claro(std::string_view nombre) {
  if (!parece_nombre_de_persona(nombre)) return false;
  if (tiene_palabras_de_empresa(recortar_espacios(nombre)) || nombre_en_tablas_fijas(nombre)) return false;
  bool generica = false;
  size_t capitalizadas = 0;
  for (const std::string_view w : trozos_sin_blancos(nombre)) {
    generica = generica || es_palabra_generica(w);
    const std::string_view limpia = sin_bordes(w);
    // Counted after trimming: "A." leaves one character and does not count, so "A. Ruiz" reaches
    // one of the two capitalised words needed.
    if (contar_caracteres(limpia) >= 2 && empieza_por_caracter_mayuscula(limpia)) ++capitalizadas;
  }
  return !generica && capitalizadas >= kMinimoDeCapitalizadas;
}

}  // namespace

bool es_palabra_generica(std::string_view palabra) {
  return palabra_en_tabla(datos::huellas_de_palabras_genericas, palabra);
}

bool nombre_en_tablas_fijas(std::string_view nombre) {
  if (palabras_del_nombre(nombre)) return true;
  const std::string_view n = recortar_espacios(nombre);
  if (n.empty() || !nombre_sin_guion_separador(nombre)) return false;
  size_t sig = 0;
  if (u_isULowercase(static_cast<UChar32>(leer_caracter(n, 0, &sig)))) return false;
  const std::vector<SegmentoNormalizado> segmentos = segmentos_normalizados(nombre);
  std::vector<std::string_view> claves;
  claves.reserve(segmentos.size());
  for (const SegmentoNormalizado& s : segmentos) claves.push_back(s.palabra);
  const FrasesEnLosExtremos f = buscar_en_tabla_fija(claves, kTablaDeOrganismos);
  return f.al_principio || f.al_final;
}

bool excluido_del_aprendizaje(const NombresDelModelo& modelo, std::string_view texto, const Tramo& tramo) {
  // The order matters: the two comparisons put both offsets inside the text before the boundary
  // tests read there, and substr below relies on all four.
  if (!(tramo.inicio <= tramo.fin && tramo.fin <= texto.size() && es_frontera_de_caracter(texto, tramo.inicio) &&
        es_frontera_de_caracter(texto, tramo.fin)))
    return true;
  const std::string_view del_tramo = texto.substr(tramo.inicio, tramo.fin - tramo.inicio);
  // Asked before the category, so an organisation span the model did not name is not excluded.
  if (!modelo.contiene(del_tramo)) return false;
  if (tramo.categoria != categoria::kPersona) return true;
  return !es_nombre_de_persona_claro(del_tramo);
}

bool olvidado_o_del_modelo(const ConjuntoConClave<std::string>& olvidados, const NombresDelModelo& modelo,
                           std::string_view texto) {
  // Most conversations forget nothing: an empty set is not asked, so the text is not hashed.
  if (!olvidados.empty() && olvidados.contains(texto)) return true;
  return modelo.contiene(texto);
}

}  // namespace motor
