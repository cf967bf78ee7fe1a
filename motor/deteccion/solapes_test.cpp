/*
 * Pins down the in-place settlement of overlapping spans and the cut around markers with small
 * hand-made span lists. Most cases are table rows holding a name, an input list and the exact list
 * wanted afterwards; a loop copies the input, runs the operation on the copy and compares. The
 * comparison is exact in order, size and every attribute, so a row also fixes how the survivors
 * are sorted and which of two near-twins stays. No state passes from one row to the next, so rows
 * can be added or moved freely.
 */
#include "motor/deteccion/solapes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

// Priorities the cases lean on: access keys (100) > e-mail addresses (70) > persons (62) >
// organisations (58) > telephone numbers (30); categoria::kDeNumCliente and
// categoria::kDeKindergeld share one priority.

Tramo t(uint64_t inicio, uint64_t fin, uint8_t categoria, uint8_t confianza = 1, uint8_t marca = 0) {
  // The braces fill the span by position, so this order must follow that of the fields. A row that
  // gives only three values gets confidence 1 and flag 0.
  return {inicio, fin, categoria, confianza, marca};
}

// The flag counts too: the rows with two runs differ in nothing else, and would pass with the
// wrong survivor if it were left out.
bool iguales(const Tramo& a, const Tramo& b) {
  return a.inicio == b.inicio && a.fin == b.fin && a.categoria == b.categoria && a.confianza == b.confianza &&
         a.marca == b.marca;
}

std::string describir(const std::vector<Tramo>& ts) {
  std::ostringstream s;
  // A byte-sized integer would be streamed as a character, often an unprintable one, so the three
  // small fields are widened to int first.
  for (const Tramo& x : ts)
    s << "[" << x.inicio << "," << x.fin << ")c" << int{x.categoria} << "k" << int{x.confianza} << "m" << int{x.marca}
      << " ";
  return s.str();
}

void esperar(const std::vector<Tramo>& obtenido, const std::vector<Tramo>& esperado, const char* nombre) {
  bool igual = obtenido.size() == esperado.size();
  // Lists of different size never enter the loop, which keeps the index within both; the first
  // difference ends it.
  for (size_t i = 0; igual && i < obtenido.size(); ++i) igual = iguales(obtenido[i], esperado[i]);
  // EXPECT rather than ASSERT lets the remaining rows run after a failure. The lists are described
  // only when the check fails.
  EXPECT_TRUE(igual) << nombre << "\n  got:      " << describir(obtenido) << "\n  expected: " << describir(esperado);
}

// The order of `entrada` is part of the case, since it decides between spans alike but for the
// flag.
struct CasoDeSolape {
  const char* nombre;
  std::vector<Tramo> entrada;
  std::vector<Tramo> esperado;
};

// Losing to a span removes the loser whole, but a cluster may leave several survivors. In the
// chain [0,5), [4,10), [9,12) the outer two never touch, yet both meet the e-mail address (70 over
// 62) and go. With a telephone number at [0,10) and addresses at [2,4) and [6,8), only the number
// goes, as the addresses do not meet.
TEST(ResolverTramosSolapados, CasosDeSolape) {
  // Ranges are half-open, which settles the empty spans: [5,5) competes with [0,10), while [0,0)
  // at its start does not and sorts before it by its smaller end.
  const CasoDeSolape casos[] = {
      {"mismo rango: gana la prioridad mas alta",
       {t(0, 8, categoria::kOrganizacion, 2), t(0, 8, categoria::kPersona, 1)},
       {t(0, 8, categoria::kPersona, 1)}},
      {"misma prioridad: gana la confianza", {t(3, 9, categoria::kDeNumCliente, 1), t(3, 9, categoria::kDeKindergeld, 2)}, {t(3, 9, categoria::kDeKindergeld, 2)}},
      {"misma prioridad y confianza: gana el codigo menor", {t(3, 9, categoria::kDeKindergeld, 1), t(3, 9, categoria::kDeNumCliente, 1)}, {t(3, 9, categoria::kDeNumCliente, 1)}},
      {"uno corto y prioritario dentro de uno largo: solo el corto",
       {t(0, 30, categoria::kTelefono, 2), t(10, 20, categoria::kCorreo, 1)},
       {t(10, 20, categoria::kCorreo, 1)}},
      {"contiguos: grupos distintos, ambos quedan",
       {t(5, 9, categoria::kTelefono), t(0, 5, categoria::kPersona)},
       {t(0, 5, categoria::kPersona), t(5, 9, categoria::kTelefono)}},
      {"una cadena de solapes es un solo grupo",
       {t(0, 5, categoria::kPersona), t(4, 10, categoria::kCorreo), t(9, 12, categoria::kPersona)},
       {t(4, 10, categoria::kCorreo)}},
      {"a igualdad, el mas largo", {t(0, 4, categoria::kPersona), t(2, 9, categoria::kPersona)}, {t(2, 9, categoria::kPersona)}},
      {"los que no chocan quedan, ordenados",
       {t(20, 25, categoria::kPersona, 1, 1), t(0, 10, categoria::kTelefono), t(2, 4, categoria::kCorreo), t(6, 8, categoria::kCorreo)},
       {t(2, 4, categoria::kCorreo), t(6, 8, categoria::kCorreo), t(20, 25, categoria::kPersona, 1, 1)}},
      {"vacio al principio de un tramo aceptado: queda",
       {t(0, 10, categoria::kPersona), t(0, 0, categoria::kTelefono)},
       {t(0, 0, categoria::kTelefono), t(0, 10, categoria::kPersona)}},
      {"vacio dentro de un tramo aceptado: se va", {t(0, 10, categoria::kPersona), t(5, 5, categoria::kTelefono)}, {t(0, 10, categoria::kPersona)}},
      {"un tramo que se tragaria un vacio aceptado: se va", {t(0, 10, categoria::kPersona), t(5, 5, categoria::kClave)}, {t(5, 5, categoria::kClave)}},
      // Two runs in order, as when a stage appends its own: of two spans alike but for the
      // flag, the one listed first stays, as a stable sort would leave them.
      {"iguales en dos tandas: queda el de la primera",
       {t(0, 5, categoria::kPersona, 1, 1), t(8, 9, categoria::kPersona), t(0, 5, categoria::kPersona, 1, 0)},
       {t(0, 5, categoria::kPersona, 1, 1), t(8, 9, categoria::kPersona)}},
      {"iguales en dos tandas, al reves: queda el de la primera",
       {t(0, 5, categoria::kPersona, 1, 0), t(8, 9, categoria::kPersona), t(0, 5, categoria::kPersona, 1, 1)},
       {t(0, 5, categoria::kPersona, 1, 0), t(8, 9, categoria::kPersona)}},
      // Several spans of one range, as when recognisers take the same value: the best stands
      // wherever it is listed, and the first listed of equal ones.
      {"muchos de un rango: el mejor, este donde este",
       {t(4, 9, categoria::kTelefono), t(4, 9, categoria::kOrganizacion), t(4, 9, categoria::kCorreo), t(4, 9, categoria::kPersona),
        t(4, 9, categoria::kTelefono, 2)},
       {t(4, 9, categoria::kCorreo)}},
      {"muchos de un rango e iguales: el primero listado",
       {t(4, 9, categoria::kPersona), t(4, 9, categoria::kPersona, 1, 2), t(4, 9, categoria::kPersona, 1, 1)},
       {t(4, 9, categoria::kPersona)}},
      {"muchos de un rango y uno que empieza dentro: un solo grupo",
       {t(4, 9, categoria::kPersona), t(4, 9, categoria::kTelefono), t(4, 9, categoria::kOrganizacion), t(8, 12, categoria::kCorreo)},
       {t(8, 12, categoria::kCorreo)}},
      {"muchos de un rango con un vacio prioritario dentro: solo el vacio",
       {t(4, 9, categoria::kPersona), t(4, 9, categoria::kTelefono), t(6, 6, categoria::kClave)},
       {t(6, 6, categoria::kClave)}},
  };
  for (const CasoDeSolape& c : casos) {
    // The table is const and the settlement rewrites its argument, so each row works on a copy.
    std::vector<Tramo> ts = c.entrada;
    resolver_tramos_solapados(ts);
    esperar(ts, c.esperado, c.nombre);
  }
}

// A check of the ranges placed ahead of the size test would break the second half, whose span
// starts at 7 and ends at 3.
TEST(ResolverTramosSolapados, MenosDeDosTramosNoSeTocan) {
  std::vector<Tramo> vacia;
  resolver_tramos_solapados(vacia);
  EXPECT_TRUE(vacia.empty());
  std::vector<Tramo> uno = {t(7, 3, categoria::kPersona, 2, 1)};  // not even a well-formed span is looked at
  resolver_tramos_solapados(uno);
  esperar(uno, {t(7, 3, categoria::kPersona, 2, 1)}, "uno");
}

// Offsets count bytes of `texto`, not characters: the "é" of "Pérez" takes two, so that word fills
// six bytes. Changing a text means counting its spans again.
struct CasoDeCorte {
  const char* nombre;
  std::string texto;
  std::vector<Tramo> entrada;
  std::vector<Tramo> esperado;
};

TEST(CortarTramosEnMarcadores, CasosDeCorte) {
  // "Ana [PERSON_3] Pérez": Ana 0-3, the marker 4-14, Pérez 15-21.
  const std::string nombre_y_marcador = "Ana [PERSON_3] Pérez";
  // In "a [PERSON_1] b [PERSON_2] c" the markers fill 2-12 and 15-25, leaving [0,2), [12,15) and
  // [25,27), trimmed to [0,1), [13,14) and [26,27). Only white space is trimmed: "Ana," keeps its
  // comma, while the lone "." after the marker goes.
  const CasoDeCorte casos[] = {
      {"nombre, marcador y apellido: dos tramos", nombre_y_marcador,
       {t(0, 21, categoria::kPersona, 2, 1)},
       {t(0, 3, categoria::kPersona, 2, 1), t(15, 21, categoria::kPersona, 2, 1)}},
      {"solo el marcador y espacios: desaparece", "x  [PERSON_3]  y", {t(1, 15, categoria::kPersona)}, {}},
      {"un trozo de solo puntuacion se va", "Ana, [PERSON_1].", {t(0, 16, categoria::kPersona)}, {t(0, 4, categoria::kPersona)}},
      {"dos marcadores dentro: tres trozos", "a [PERSON_1] b [PERSON_2] c",
       {t(0, 27, categoria::kOrganizacion)},
       {t(0, 1, categoria::kOrganizacion), t(13, 14, categoria::kOrganizacion), t(26, 27, categoria::kOrganizacion)}},
      {"un tramo que no toca marcadores queda igual", "Ana Ruiz [PERSON_1]",
       {t(0, 8, categoria::kPersona, 0, 1), t(10, 19, categoria::kCorreo)},
       {t(0, 8, categoria::kPersona, 0, 1)}},
      {"un tramo contiguo al marcador queda igual", "Ana[PERSON_1]", {t(0, 3, categoria::kPersona)}, {t(0, 3, categoria::kPersona)}},
      {"un tramo dentro de un marcador desaparece", "[PERSON_1]", {t(1, 7, categoria::kPersona)}, {}},
  };
  for (const CasoDeCorte& c : casos) {
    std::vector<Tramo> ts = c.entrada;
    cortar_tramos_en_marcadores(c.texto, ts);
    esperar(ts, c.esperado, c.nombre);
  }
}

TEST(CortarTramosEnMarcadores, SinMarcadoresLaListaQuedaComoEstaba) {
  // Not even an out-of-order list with an overlap is touched when the text holds no marker.
  std::vector<Tramo> ts = {t(5, 9, categoria::kPersona), t(0, 7, categoria::kCorreo), t(2, 2, categoria::kTelefono)};
  // Brackets alone make no marker, so this text must leave the list untouched.
  cortar_tramos_en_marcadores("Ana Ruiz [no es marcador]", ts);
  // The cut neither sorts nor settles: [0,7) still overlaps [5,9) and still holds the empty [2,2).
  // A caller that needs a settled list has to run the settlement as well.
  esperar(ts, {t(5, 9, categoria::kPersona), t(0, 7, categoria::kCorreo), t(2, 2, categoria::kTelefono)}, "sin marcadores");
}

}  // namespace
}  // namespace motor
