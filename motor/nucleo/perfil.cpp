/*
 * Builds the default profile and decides which action a finding gets. A compile-time table maps
 * each category code to one of a few groups, and a group holds a confidence threshold with one
 * action for reaching it and one for falling short. The default profile copies these settings into
 * one row per category, and later lookups read the profile's rows, not the table, so a changed row
 * takes effect without touching the groups.
 */
#include "motor/nucleo/perfil.h"

#include <array>

#include "motor/texto/tabla_de_terminos.h"
#include "motor/nucleo/tramo.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"

namespace motor {

namespace {

using A = AccionDeCategoria;

struct GrupoDePropiedades {
  uint8_t umbral;
  A alta, baja;
};

// The six groups of the default profile, by number.
constexpr GrupoDePropiedades kGrupos[] = {
    {1, A::Sugerir, A::Observar},  // 0: most identifiers, names, organisations
    {2, A::Limpiar, A::Sugerir},   // 1: checked identifiers of most countries, money amounts
    {2, A::Limpiar, A::Observar},  // 2: strongly checked numbers, IBAN, cards, e-mail
    {1, A::Sugerir, A::Avisar},    // 3: postal addresses and telephone numbers
    {2, A::Sugerir, A::Sugerir},   // 4: access keys and the user's own terms
    {2, A::Sugerir, A::Observar},  // 5: the Australian short code
};

// Ranges are applied in list order, so where two overlap the later one wins.
struct TramoDeGrupo {
  uint8_t desde, hasta, grupo;  // codes desde-hasta, both included
};

// Every code not named here is in group 0.
constexpr TramoDeGrupo kTramosDeGrupo[] = {
    {categoria::kDni, categoria::kNie, 2},
    {categoria::kCif, categoria::kCif, 1},
    {categoria::kNss, categoria::kNss, 2},
    {categoria::kMatricula, categoria::kMatricula, 1},
    {categoria::kCups, categoria::kCups, 2},
    {categoria::kAuTfn, categoria::kAuHpiO, 2},
    {categoria::kAuCode, categoria::kAuCode, 5},
    {categoria::kAuPermisoConducir, categoria::kAuPermisoConducir, 1},
    {categoria::kIePpsn, categoria::kIeDatosBancarios, 1},
    {categoria::kMatriculaEspecial, categoria::kMatriculaEspecial, 1},
    {categoria::kMxCurp, categoria::kMxCurp, 2},
    {categoria::kMxRfc, categoria::kUyMatricula, 1},
    {categoria::kZlm, categoria::kIsin, 2},
    {categoria::kImporte, categoria::kImporte, 1},
    {categoria::kDireccion, categoria::kDireccion, 3},
    {categoria::kCorreo, categoria::kCorreo, 2},
    {categoria::kTelefono, categoria::kTelefono, 3},
    {categoria::kClave, categoria::kTermino, 4},
};

constexpr std::array<uint8_t, kCategorias> hacer_tabla_de_grupos() {
  std::array<uint8_t, kCategorias> t{};
  for (const TramoDeGrupo& r : kTramosDeGrupo) {
    // The counter is wider than uint8_t so that a range ending at 255 would still terminate. A
    // code at or past kCategorias would stop compilation, as the table is built in a constant
    // expression.
    for (unsigned c = r.desde; c <= r.hasta; ++c) t[c] = r.grupo;
  }
  return t;
}

constexpr std::array<uint8_t, kCategorias> kGrupoDeCategoria = hacer_tabla_de_grupos();

}  // namespace

std::string_view palabra_de_accion(AccionDeCategoria a) noexcept {
  switch (a) {
    case A::Observar: return "observe";
    case A::Avisar: return "warn";
    case A::Sugerir: return "suggest";
    case A::Limpiar: return "clean";
    case A::Bloquear: return "block";
  }
  // Reached only by a value outside the listed actions, which is worded like the mildest case.
  return "observe";
}

PropiedadesDeCategoria propiedades_por_defecto(uint8_t c) noexcept {
  // A code out of range borrows the group of code 0 instead of reading past the table, but the
  // result still carries the code that was passed in.
  const GrupoDePropiedades& g = kGrupos[kGrupoDeCategoria[c < kCategorias ? c : 0]];
  return PropiedadesDeCategoria::de(c, g.umbral, g.alta, g.baja);
}

Perfil perfil_por_defecto() {
  Perfil p;
  p.propiedades.reserve(kCategorias);
  for (unsigned c = 0; c < kCategorias; ++c) p.propiedades.push_back(propiedades_por_defecto(static_cast<uint8_t>(c)));
  p.nombre = "default-1";
  p.terminos = std::make_shared<ContextoDeTerminos>(nuevo_contexto_de_terminos(claves_frescas()));
  p.catalogo = nuevo_catalogo_de_reglas();
  p.apagadas = apagadas_de_serie();
  return p;
}

// The first row with the code decides, so row order matters only for duplicates. Reaching the
// threshold is enough: with group 1's threshold of 2, confidence 2 gives Limpiar and 1 gives
// Sugerir. A code without a row gets the profile's fallback, whatever its confidence.
AccionDeCategoria accion_de_categoria(const Perfil& perfil, uint8_t categoria, uint8_t confianza) noexcept {
  for (const PropiedadesDeCategoria& w : perfil.propiedades) {
    if (w.codigo() == categoria) return confianza >= w.umbral() ? w.accion_alta() : w.accion_baja();
  }
  return perfil.accion_por_defecto;
}

AccionDeCategoria accion_del_tramo(const Perfil& perfil, const Tramo& tramo) noexcept {
  return accion_de_categoria(perfil, tramo.categoria, tramo.confianza);
}

}  // namespace motor
