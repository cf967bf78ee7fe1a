/*
 * Picks out person names worth a second search and judges how phrases and texts stand next to each
 * other. The caller keeps a cursor over the span list and asks for one name at a time until none
 * is left; names come back trimmed, as views into the text. The occurrence lookup appends to a
 * list that the caller owns, and the last test looks at the first character alone.
 */
#include "motor/reglas/reconocedores/utilidades_de_personas.h"

#include "motor/comun/utf8.h"
#include "motor/nucleo/categorias.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

std::string_view sin_blancos_finales(std::string_view t) noexcept {
  size_t fin = t.size();
  while (fin > 0) {
    size_t antes;
    // White space may take several bytes in UTF-8, so the end moves back by whole characters.
    if (!es_espacio(leer_caracter_anterior(t, fin, &antes))) break;
    fin = antes;
  }
  return t.substr(0, fin);
}

std::string_view sin_blancos(std::string_view t) noexcept {
  t = sin_blancos_finales(t);
  size_t inicio = 0;
  while (inicio < t.size()) {
    size_t sig;
    if (!es_espacio(leer_caracter(t, inicio, &sig))) break;
    inicio = sig;
  }
  return t.substr(inicio);
}

bool es_nombre_completo(std::string_view nombre, const ListaActual* lista) {
  size_t palabras = 0;
  por_trozos_sin_blancos(nombre, [&](size_t, size_t) { ++palabras; });
  if (palabras < 2 || contar_caracteres(nombre) < 6) return false;
  // The name arrives trimmed, so a line feed found here stands between its words.
  if (nombre.find('\n') != std::string_view::npos) return false;
  return lista == nullptr || !contiene_cadena_de_la_lista_actual(*lista, nombre);
}

}  // namespace

std::optional<std::string_view> siguiente_persona_de_varias_palabras(RecorridoDePersonas& r) {
  while (r.posicion < r.tramos.size()) {
    // The cursor moves on before the checks, so a span that is skipped or returned is not met
    // again by the next call.
    const Tramo& t = r.tramos[r.posicion++];
    if (t.categoria != categoria::kPersona) continue;
    if (t.inicio > t.fin || t.fin > r.texto.size()) continue;
    const std::string_view nombre = sin_blancos(r.texto.substr(t.inicio, t.fin - t.inicio));
    if (es_nombre_completo(nombre, r.lista)) return nombre;
  }
  return std::nullopt;
}

void ultima_aparicion_seguida_de_espacio(std::vector<Apariciones>& apariciones, std::string_view texto,
                                         std::string_view frase) {
  const std::string_view buscada = sin_blancos_finales(frase);
  Apariciones a;
  // With an empty phrase the step below would be zero and find would match at the same place for
  // ever.
  if (!buscada.empty()) {
    for (size_t p = texto.find(buscada); p != std::string_view::npos; p = texto.find(buscada, p + buscada.size())) {
      const size_t fin = p + buscada.size();
      if (fin >= texto.size()) break;
      const char b = texto[fin];
      // A later hit overwrites an earlier one, which leaves the last. compare cuts its range at
      // the text's end, so a single final byte just fails to match.
      if (b == '\n' || b == ' ' || texto.compare(fin, 2, "\xC2\xA0") == 0) a = {true, p};
    }
  }
  apariciones.push_back(a);
}

bool empieza_por_alfanumerico_o_guion(std::string_view texto) noexcept {
  if (texto.empty()) return false;
  size_t sig;
  const char32_t c = leer_caracter(texto, 0, &sig);
  return c == U'-' || es_letra(c) || es_digito(c);
}

}  // namespace motor
