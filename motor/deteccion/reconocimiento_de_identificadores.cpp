#include "motor/deteccion/reconocimiento_de_identificadores.h"

#include <algorithm>

#include "motor/comun/utf8.h"
#include "motor/deteccion/orquestador.h"
#include "motor/deteccion/plegado.h"
#include "motor/deteccion/solapes.h"
#include "motor/deteccion/tabla_de_terminos.h"
#include "motor/interfaz/perfil.h"
#include "motor/reglas/entre_corchetes.h"

namespace motor {
namespace {

constexpr uint8_t kCategoriaTerminoPropio = 242;

// Vocabulary terms carry no confidence step of their own: every one is sure.
constexpr uint8_t kConfianzaDeTermino = 2;

bool se_sugiere_o_limpia(const Perfil& perfil, const Tramo& t) noexcept {
  return (static_cast<uint8_t>(accion_de_categoria(perfil, t.categoria, t.confianza)) & 6) == 2;
}

// Whether a term can start with this character: the trie's root has an edge for it.
bool puede_empezar_termino(const TablaDeTerminos& tabla, std::string_view texto, size_t pos) noexcept {
  size_t sig;
  const CaracterNormalizado n = normalizar_caracter(leer_caracter(texto, pos, &sig), false);
  return n.cuantos != 0 && tabla.paso(0, n.caracteres[0]) != 0;
}

void colocar_un_termino(const Perfil& perfil, std::vector<Tramo>& tramos, const Tramo& termino) {
  const uint64_t i = termino.inicio, j = termino.fin;
  std::vector<size_t> que_salen;  // qualifying spans reaching outside [i, j)
  bool alguno = false;
  for (size_t k = 0; k < tramos.size(); ++k) {
    const Tramo& t = tramos[k];
    if (t.categoria == kCategoriaTerminoPropio || !(t.inicio < j && i < t.fin) || !se_sugiere_o_limpia(perfil, t))
      continue;
    alguno = true;
    if (t.inicio <= i && t.fin >= j && !(t.inicio == i && t.fin == j)) return;  // strictly around the term
    if (t.inicio < i || t.fin > j) que_salen.push_back(k);
  }
  if (!alguno || que_salen.empty()) {
    tramos.push_back(termino);
    return;
  }
  if (que_salen.size() == 1) {
    Tramo& t = tramos[que_salen.front()];
    t.inicio = std::min(i, t.inicio);
    t.fin = std::max(j, t.fin);
    return;
  }
  Tramo junto = termino;
  for (const size_t k : que_salen) {
    junto.inicio = std::min(junto.inicio, tramos[k].inicio);
    junto.fin = std::max(junto.fin, tramos[k].fin);
  }
  junto.marca = 0;
  tramos.push_back(junto);
}

}  // namespace

std::vector<Tramo> buscar_terminos_propios(const ContextoDeTerminos& terminos, std::string_view texto) {
  std::vector<Tramo> hallados;
  if (terminos.entradas().empty()) return hallados;
  const TablaDeTerminos& tabla = terminos.tabla();
  for (std::optional<size_t> inicio = inicio_de_la_siguiente_palabra(texto, 0); inicio;) {
    size_t siguiente = 0;
    if (puede_empezar_termino(tabla, texto, *inicio)) {
      const CoincidenciaDeTermino c = buscar_termino(terminos, texto, *inicio);
      if (c.hallada && c.fin > *inicio) {
        hallados.push_back({*inicio, c.fin, kCategoriaTerminoPropio, kConfianzaDeTermino, 0});
        siguiente = c.fin;
      }
    }
    if (siguiente == 0) siguiente = fin_de_palabra(texto, *inicio);
    inicio = inicio_de_la_siguiente_palabra(texto, siguiente);
  }
  return hallados;
}

void colocar_terminos_propios(const Perfil& perfil, std::vector<Tramo>& tramos, std::span<const Tramo> terminos) {
  for (const Tramo& termino : terminos) colocar_un_termino(perfil, tramos, termino);
}

ResultadoDeLasReglas reconocer_y_filtrar_identificadores(const Perfil& perfil, std::string_view texto,
                                                         std::span<const std::string> nombres, uint8_t ocr) {
  {
    EstadoDeLasReglas& estado = estado_de_las_reglas();
    estado.apagadas = perfil.apagadas;
    estado.apagadas_llenas = true;
  }
  ResultadoDeLasReglas r =
      reconocer_identificadores_de_paises(texto, perfil.grupos_de_paises, perfil, 0, nombres, ocr);

  if (!perfil.apagadas.contiene(kCategoriaTerminoPropio) && perfil.terminos && !perfil.terminos->entradas().empty()) {
    colocar_terminos_propios(perfil, r.tramos, buscar_terminos_propios(*perfil.terminos, texto));
    resolver_tramos_solapados(r.tramos);
  }
  std::erase_if(r.tramos, [&](const Tramo& t) { return entre_corchetes(texto, t.inicio, t.fin); });
  return r;
}

}  // namespace motor
