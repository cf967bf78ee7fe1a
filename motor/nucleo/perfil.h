// The detection context `Perfil`: what one analysis runs with (the category actions, the
// switched-off categories, the country groups, the marker language, the terms, the rule
// catalogue and the imported lists), and the default profile "default-1" every analysis,
// document run and model run starts from. Also the policy's one question to a profile:
// what action does a span of this category at this confidence get.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/conjunto_de_categorias.h"

namespace motor {

struct Tramo;
// Filled by the term tables, the rule catalogue and the imported lists; a profile only
// holds them.
struct ContextoDeTerminos;
struct CatalogoDeReglas;
struct IndiceDeTerminos;

// In severity order: the policy keeps the largest action met.
enum class AccionDeCategoria : uint8_t { Observar = 0, Avisar = 1, Sugerir = 2, Limpiar = 3, Bloquear = 4 };

// The analysis answer's word for an action ("observe", "warn", "suggest", "clean", "block").
std::string_view palabra_de_accion(AccionDeCategoria a) noexcept;

// One category's word in a profile, byte by byte from the least significant: the
// confidence threshold (1 or 2), the action at or above it, the action below it, and the
// category code the word belongs to.
struct PropiedadesDeCategoria {
  uint32_t palabra = 0;

  static constexpr PropiedadesDeCategoria de(uint8_t codigo, uint8_t umbral, AccionDeCategoria alta,
                                             AccionDeCategoria baja) noexcept {
    return {uint32_t{umbral} | uint32_t{static_cast<uint8_t>(alta)} << 8 |
            uint32_t{static_cast<uint8_t>(baja)} << 16 | uint32_t{codigo} << 24};
  }
  constexpr uint8_t umbral() const noexcept { return palabra & 0xFF; }
  constexpr AccionDeCategoria accion_alta() const noexcept { return AccionDeCategoria((palabra >> 8) & 0xFF); }
  constexpr AccionDeCategoria accion_baja() const noexcept { return AccionDeCategoria((palabra >> 16) & 0xFF); }
  constexpr uint8_t codigo() const noexcept { return palabra >> 24; }
};

// The rule groups of the language passes (`idiomas_de_las_reglas`): one bit each, and every
// group is on in the default profile, whatever the language of the text.
enum ReglasDeIdioma : uint32_t {
  kReglasInglesas = 0x001,           // the English pass
  kReglasEspanolas = 0x002,          // the Spanish pass and the token loop before it
  kReglasAustralianas = 0x004,       // the Australian rules of the English pass
  kReglasBritanicas = 0x008,         // the United Kingdom rules and the first English phrase group
  kReglasInglesasSegundas = 0x010,   // the second English phrase group
  kReglasInglesasTerceras = 0x020,   // the third English phrase group
  kReglasPortuguesas = 0x040,
  kReglasFrancesas = 0x080,
  kReglasItalianas = 0x100,
  kReglasAlemanas = 0x200,
};
inline constexpr uint32_t kTodasLasReglasDeIdioma = 0x3FF;

struct Perfil {
  std::vector<PropiedadesDeCategoria> propiedades;
  std::string nombre;
  AccionDeCategoria accion_por_defecto = AccionDeCategoria::Observar;  // for a code with no word
  std::shared_ptr<ContextoDeTerminos> terminos;              // none until the term tables give one
  std::shared_ptr<const CatalogoDeReglas> catalogo;          // shared, read-only; none until built
  // The thread's imported lists as the imported-terms pass reads them; shared, read-only;
  // none by default.
  std::shared_ptr<const IndiceDeTerminos> listas_importadas;
  ConjuntoDeCategorias apagadas;
  uint32_t grupos_de_paises = 1023;  // GrupoDePaises bits
  uint8_t idioma_de_las_etiquetas = 0;
  uint32_t idiomas_de_las_reglas = kTodasLasReglasDeIdioma;  // ReglasDeIdioma bits
};

// The language groups a run's passes take: the profile's set within the run's pack mask.
inline uint32_t idiomas_activos(const Perfil& perfil, uint32_t mascara_de_paquetes) noexcept {
  return perfil.idiomas_de_las_reglas & mascara_de_paquetes;
}

// A new "default-1": the 244 default words in code order, nothing imported, only 231
// switched off, all ten country groups, marker language 0. Rebuilt on every call.
Perfil perfil_por_defecto();

// The default word of code c (c < 244).
PropiedadesDeCategoria propiedades_por_defecto(uint8_t c) noexcept;

// The action of a span of category `categoria` at `confianza`: the first word of the
// profile with that code decides by its threshold; without one, accion_por_defecto.
AccionDeCategoria accion_de_categoria(const Perfil& perfil, uint8_t categoria, uint8_t confianza) noexcept;
AccionDeCategoria accion_del_tramo(const Perfil& perfil, const Tramo& tramo) noexcept;

}  // namespace motor
