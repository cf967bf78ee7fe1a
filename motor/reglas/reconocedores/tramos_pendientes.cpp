/*
 * Settles open spans in place from their own text. The list is walked once, and the text of each
 * readable open span goes through a chain of tests where the first match decides. Only the
 * category is rewritten, so bounds, confidence and list order stay as they were.
 */
#include "motor/reglas/reconocedores/tramos_pendientes.h"

#include "motor/nucleo/categorias.h"
#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

std::string_view ultima_palabra(std::string_view v) {
  const size_t espacio = v.find_last_of(" \t\n");
  return espacio == std::string_view::npos ? v : v.substr(espacio + 1);
}

}  // namespace

uint8_t categoria_de_lo_no_asentado(std::string_view valor) {
  const std::string_view v = recortar_espacios(valor);
  for (const char c : v)
    if (es_cifra_ascii(static_cast<unsigned char>(c))) return categoria::kIdentificador;
  // Tested before the cut at the comma: "Talleres Pérez, S.L." would otherwise shrink to "Talleres
  // Pérez" and could pass for a person.
  const std::string_view ultima = ultima_palabra(v);
  if (es_forma_juridica(ultima) || es_forma_juridica_de_las_listas(ultima)) return categoria::kOrganizacion;
  // A party written with its address after a comma or a bracket ("Ana López, ana@…") is
  // named by what stands before them.
  const std::string_view antes = recortar_espacios(v.substr(0, v.find_first_of(",<(")));
  const std::string_view nombre = parece_nombre_de_persona(v) ? v : antes;
  // A value that opens with a comma or bracket leaves nothing before it, so unless it reads as a
  // name whole it falls to organisation.
  return !nombre.empty() && parece_nombre_de_persona(nombre) && !contiene_palabra_excluida(nombre)
             ? categoria::kPersona
             : categoria::kOrganizacion;
}

bool asentar_lo_pendiente(std::string_view texto, std::vector<Tramo>& tramos) {
  bool cambiado = false;
  for (Tramo& t : tramos) {
    // The bounds check must come before substr, which throws when the start lies past the end of
    // the text.
    if (t.categoria != categoria::kPendiente || !tramo_en_el_texto(texto, t)) continue;
    t.categoria = categoria_de_lo_no_asentado(texto.substr(t.inicio, t.fin - t.inicio));
    cambiado = true;
  }
  return cambiado;
}

}  // namespace motor
