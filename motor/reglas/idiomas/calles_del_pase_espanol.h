// Street addresses of the Spanish pass: the house number after a street's name ("Calle
// Mayor, 12", "Avda. de la Paz nº 5", "Plaza España núm. 7"), and whether the separator or
// a number word marked it as one; and the small gap and capitals tests the pass uses while
// it builds names, addresses and company names.
//
// Thread rule: pure functions; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "motor/texto/plegado.h"

namespace motor {

struct NombreCorto {
  bool encontrado = false;
  size_t ultima = 0;  // index of the name's last word
};

// A street's name of at most n words from token i: a capitalised word or an initial, then
// name words, particles and initials on the same line, cut back so that it ends in no
// particle and no initial ("Calle de la Paz", "Avda. Juan de"). REQUIRES: n >= 1.
NombreCorto nombre_corto_desde_token(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                     size_t n) noexcept;

// What `numero_de_portal_tras_nombre` found.
enum class EstadoDelPortal : uint8_t { Simple = 0, Marcado = 1, Ninguno = 2 };

struct PortalTrasNombre {
  size_t fin = 0;  // end offset of the number (0 with Ninguno)
  EstadoDelPortal estado = EstadoDelPortal::Ninguno;
};

// The house number after token e, the street name's last token: at most `cifras` digits,
// after one of the separators (" ", ", ", " nº ", "º "...), or after a number word (n, núm.,
// número, nro). Marked when a number word, a comma, º or ° introduced it.
PortalTrasNombre numero_de_portal_tras_nombre(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                              size_t e, size_t cifras);

// Whether texto[inicio, fin) is non-empty white space holding at most one line feed.
bool solo_blancos_con_un_salto(std::string_view texto, size_t inicio, size_t fin) noexcept;

// `siguiente` when the gap from `fin_anterior` to it is exactly ". " or one space byte.
std::optional<size_t> siguiente_tras_punto_o_espacio(std::string_view texto, std::optional<size_t> siguiente,
                                                     size_t fin_anterior) noexcept;

// Whether token i, or texto[inicio, fin), is a word written in capitals.
bool token_en_mayusculas(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept;
bool tramo_en_mayusculas(std::string_view texto, size_t inicio, size_t fin) noexcept;

}  // namespace motor
