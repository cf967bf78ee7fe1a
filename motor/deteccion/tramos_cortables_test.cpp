/*
 * Checks how pending spans are cut around the new spans lying inside them. The table cases join
 * earlier and new spans into one list, run the cut with the count of earlier spans as the
 * boundary, and compare what is left as texts with category, confidence and mark. List order
 * counts in the comparison: the first piece stays in its span's place, while further pieces land
 * after the new spans.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "motor/deteccion/ejecucion.h"
#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

struct Esperado {
  std::string texto;
  uint8_t categoria;
  uint8_t confianza;
  uint8_t marca;
  bool operator==(const Esperado&) const = default;
};

// Turns offsets back into words so an expectation can be read at a glance. A start past the end of
// `texto` would make `substr` throw.
std::vector<Esperado> leer(const std::string& texto, const std::vector<Tramo>& tramos) {
  std::vector<Esperado> r;
  for (const Tramo& t : tramos) r.push_back({texto.substr(t.inicio, t.fin - t.inicio), t.categoria, t.confianza, t.marca});
  return r;
}

std::string describir(const std::vector<Esperado>& es) {
  std::ostringstream s;
  // The codes go through int because a stream prints a uint8_t as a character.
  for (const Esperado& e : es) s << "'" << e.texto << "'c" << int{e.categoria} << "k" << int{e.confianza} << "m" << int{e.marca} << " ";
  return s.str();
}

// The span over the text `de`, the first occurrence from `desde`.
Tramo sobre(const std::string& texto, const std::string& de, uint8_t categoria, uint8_t confianza = 1,
            uint8_t marca = 0, size_t desde = 0) {
  // `de` must occur from `desde` on: a miss gives `npos` as the start, and the end then wraps
  // round past zero.
  const size_t i = texto.find(de, desde);
  return {i, i + de.size(), categoria, confianza, marca};
}

struct Caso {
  const char* nombre;
  std::string texto;
  std::vector<Tramo> antes;   // spans from before the listed values
  std::vector<Tramo> nuevos;  // spans the listed values added
  std::vector<Esperado> esperado;
};

TEST(CortarTramosCortables, CasosDeCorte) {
  // The two numbers take bytes 5 to 14 and 24 to 33 of 39, leaving text before, between and after
  // them.
  const std::string dos = "Ref: 600111222, calle / 600333444; fin.";
  // Only separators stand between the numbers, so cutting out both leaves no piece.
  const std::string vacio = "600111222 / 600333444";
  // In the overlap case the new spans cover 5 to 14 and 8 to 21, which merge into 5 to 21; the
  // rest, 21 to 39, is trimmed to one piece. In the first case only "Ref" keeps mark 1, because
  // that span is shortened in place and the later pieces are built with mark 0.
  const Caso casos[] = {
      {"dos valores dentro: antes, entre y despues, recortados",
       dos,
       {sobre(dos, dos, categoria::kPendiente, 2, 1)},
       {sobre(dos, "600111222", categoria::kTelefono), sobre(dos, "600333444", categoria::kTelefono)},
       {{"Ref", categoria::kPendiente, 2, 1},
        {"600111222", categoria::kTelefono, 1, 0},
        {"600333444", categoria::kTelefono, 1, 0},
        {"calle", categoria::kPendiente, 2, 0},
        {"fin", categoria::kPendiente, 2, 0}}},
      {"sin nada que quede, el tramo se va",
       vacio,
       {sobre(vacio, vacio, categoria::kPendiente)},
       {sobre(vacio, "600111222", categoria::kTelefono), sobre(vacio, "600333444", categoria::kTelefono)},
       {{"600111222", categoria::kTelefono, 1, 0}, {"600333444", categoria::kTelefono, 1, 0}}},
      {"un valor igual al tramo no lo corta",
       vacio,
       {sobre(vacio, "600111222", categoria::kPendiente)},
       {sobre(vacio, "600111222", categoria::kIdentificador)},
       {{"600111222", categoria::kPendiente, 1, 0}, {"600111222", categoria::kIdentificador, 1, 0}}},
      {"solo se cortan los de codigo 234",
       dos,
       {sobre(dos, dos, categoria::kIdentificador)},
       {sobre(dos, "600111222", categoria::kTelefono)},
       {{dos, categoria::kIdentificador, 1, 0}, {"600111222", categoria::kTelefono, 1, 0}}},
      {"los valores que se solapan cuentan como uno",
       dos,
       {sobre(dos, dos, categoria::kPendiente)},
       {sobre(dos, "600111222", categoria::kTelefono), sobre(dos, "111222, calle", categoria::kIdentificador)},
       {{"Ref", categoria::kPendiente, 1, 0},
        {"600111222", categoria::kTelefono, 1, 0},
        {"111222, calle", categoria::kIdentificador, 1, 0},
        {"600333444; fin", categoria::kPendiente, 1, 0}}},
      {"los tramos vacios de la lista se van", vacio, {Tramo{3, 3, categoria::kTelefono, 1, 0}}, {}, {}},
      {"valores nuevos en otro orden que el texto, dos tramos que cortar",
       dos,
       {sobre(dos, "Ref: 600111222, calle", categoria::kPendiente), sobre(dos, "600333444; fin.", categoria::kPendiente)},
       {sobre(dos, "600333444", categoria::kTelefono), sobre(dos, "600111222", categoria::kTelefono)},
       {{"Ref", categoria::kPendiente, 1, 0},
        {"fin", categoria::kPendiente, 1, 0},
        {"600333444", categoria::kTelefono, 1, 0},
        {"600111222", categoria::kTelefono, 1, 0},
        {"calle", categoria::kPendiente, 1, 0}}},
      {"un valor vacio justo en el final cuenta como dentro", "Ref; x", {Tramo{0, 5, categoria::kPendiente, 1, 0}},
       {Tramo{5, 5, categoria::kTelefono, 1, 0}}, {{"Ref", categoria::kPendiente, 1, 0}}},
  };
  for (const Caso& c : casos) {
    std::vector<Tramo> tramos = c.antes;
    tramos.insert(tramos.end(), c.nuevos.begin(), c.nuevos.end());
    // The boundary is an index: spans before it may be cut, those from it on do the cutting, so
    // the earlier ones must come first in the list.
    cortar_tramos_cortables(c.texto, tramos, c.antes.size());
    const std::vector<Esperado> obtenido = leer(c.texto, tramos);
    EXPECT_EQ(obtenido, c.esperado) << c.nombre << "\n  got: " << describir(obtenido);
  }
}

TEST(CortarTramosCortables, UnValorNuevoQueNoEstaDentroNoCorta) {
  const std::string texto = "Ref 600111222 y 600333444";
  // The first span ends at byte 13 and the new one starts at 16, so the search for spans inside it
  // stops without finding a gap.
  std::vector<Tramo> tramos = {sobre(texto, "Ref 600111222", categoria::kPendiente), sobre(texto, "600333444", categoria::kTelefono)};
  cortar_tramos_cortables(texto, tramos, 1);
  EXPECT_EQ(leer(texto, tramos).front().texto, "Ref 600111222");
}

}  // namespace
}  // namespace motor
