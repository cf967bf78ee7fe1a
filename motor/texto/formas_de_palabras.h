// The shape of every word of a token list, read once when the list is made: which kinds of
// byte it holds, how it begins, its length and its digit count, and two facts about what
// follows it. A recogniser asked for every word can then be skipped for a word whose shape
// it can never accept, without reading the word again; the byte classes are those of
// pruebas_de_caracteres.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "motor/texto/plegado.h"

namespace motor {

// The bits of `FormaDePalabra::rasgos`.
enum RasgoDePalabra : uint16_t {
  kRasgoCifra = 1U << 0,      // some byte 0-9
  kRasgoMayuscula = 1U << 1,  // some byte A-Z
  kRasgoMinuscula = 1U << 2,  // some byte a-z
  kRasgoNoAscii = 1U << 3,    // some byte from 0x80
  kRasgoArroba = 1U << 4,     // some '@'
  kRasgoPunto = 1U << 5,      // some '.'
  kRasgoGuion = 1U << 6,      // some '-'
  kRasgoBarra = 1U << 7,      // some '/'
  kRasgoOtro = 1U << 8,       // some other ASCII byte ('_', '+', ...)
  kRasgoEmpiezaPorCifra = 1U << 9,
  kRasgoEmpiezaPorMayuscula = 1U << 10,  // its first byte is A-Z
  // The gap between the word and the next one holds a byte from 0x80; unset for the last word.
  kRasgoHuecoNoAscii = 1U << 11,
  // The next word begins with '@'; unset for the last word.
  kRasgoSiguienteConArroba = 1U << 12,
};

// The byte kinds of a word, without the bits of how it begins or what follows it.
inline constexpr uint16_t kRasgosDeLosBytes = kRasgoCifra | kRasgoMayuscula | kRasgoMinuscula | kRasgoNoAscii |
                                              kRasgoArroba | kRasgoPunto | kRasgoGuion | kRasgoBarra | kRasgoOtro;

struct FormaDePalabra {
  uint32_t largo = 0;   // bytes, at most UINT32_MAX
  uint16_t rasgos = 0;  // RasgoDePalabra bits
  uint8_t cifras = 0;   // bytes 0-9, at most 255
};

// The shape of each word of `palabras` (offsets into `texto`), in the list's order.
std::vector<FormaDePalabra> formas_de_las_palabras(std::string_view texto, std::span<const TramoDePalabra> palabras);

// The text's word list (`palabras_del_texto`), and its shapes into `formas`, as
// formas_de_las_palabras makes them.
std::vector<TramoDePalabra> palabras_y_formas_del_texto(std::string_view texto, std::vector<FormaDePalabra>& formas);

// The shapes of `palabras`: `hechas` when it describes that list (a run's shapes, made with
// its word list), else made into `propias` once; so a pass handed a bare word list reads
// the same shapes a run's pass reads. The span lasts as long as both vectors.
inline std::span<const FormaDePalabra> formas_hechas_o_propias(std::string_view texto,
                                                              std::span<const TramoDePalabra> palabras,
                                                              std::span<const FormaDePalabra> hechas,
                                                              std::vector<FormaDePalabra>& propias) {
  if (hechas.size() == palabras.size()) return hechas;
  propias = formas_de_las_palabras(texto, palabras);
  return propias;
}

// Word shapes read as the byte tests they stand for.
inline constexpr uint16_t kRasgoLetra = kRasgoMayuscula | kRasgoMinuscula;
inline constexpr bool forma_solo_de_cifras(const FormaDePalabra& f) noexcept {
  return f.largo != 0 && (f.rasgos & kRasgosDeLosBytes) == kRasgoCifra;
}
inline constexpr bool forma_con_cifra(const FormaDePalabra& f) noexcept { return (f.rasgos & kRasgoCifra) != 0; }
inline constexpr bool forma_con_letra(const FormaDePalabra& f) noexcept { return (f.rasgos & kRasgoLetra) != 0; }

}  // namespace motor
