// Tests on the structure of a line that the names-and-documents recogniser asks: mail
// header lines, label colons, label rows, a line's columns, whether a text holds a value,
// the readers of a chat line's time stamp, and the walk that carries a list of names on
// under a list label.
//
// Thread rule: pure functions over constant built-in lists and the given profile, except
// `continuar_lista_de_nombres`, which appends through the assembler.
// REQUIRES: every text handed in is valid UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/listas_de_nombres.h"
#include "motor/nucleo/tramo.h"
#include "motor/reglas/personas/montaje_de_nombres.h"
#include "motor/texto/plegado.h"

namespace motor {
struct CatalogoDeReglas;
struct MemoriasDeLaLlamada;
}  // namespace motor

namespace motor::montaje {

struct CabeceraDeCorreo {
  uint64_t valor = 0;      // the offset just after the colon
  bool de_direccion = false;  // the label is one of de, para, cc, cco, bcc, from, to
  bool de_envio = false;      // the label shows a message header (sent, date, subject)
};
// The line texto[inicio, fin) read as a mail header line, or none.
std::optional<CabeceraDeCorreo> leer_cabecera_de_correo(std::string_view texto, uint64_t inicio, uint64_t fin);

// The candidate cut before a trailing label that a colon closes.
std::string_view cortar_antes_del_rotulo(std::string_view texto, const CatalogoDeReglas& catalogo,
                                         MemoriasDeLaLlamada* memorias);
// The part of a field's value that belongs to its label: the value up to a column
// separator, else up to a further label inside it; the whole value otherwise.
std::string_view parte_del_valor(std::string_view valor, const CatalogoDeReglas& catalogo, MemoriasDeLaLlamada* memorias);
// Whether a colon of the text closes a label ('Nom : Jean' yes, 'NIF:12345678' no).
bool tiene_dos_puntos_de_rotulo(std::string_view texto);
// Whether the text is a classified label cell and a value after a bar or a tab.
bool es_fila_de_rotulo(std::string_view texto, const CatalogoDeReglas& catalogo, MemoriasDeLaLlamada* memorias);
// The column pieces of a line: gaps are a tab or two spaces of any width.
std::vector<RangoDeBytes> trozos_de_la_linea(std::string_view texto);
// The same written into `trozos`, whose room is kept from one line to the next.
void trozos_de_la_linea(std::string_view texto, std::vector<RangoDeBytes>& trozos);
// Whether a line of valid UTF-8 holds none of the bytes a gap is made of: no tab, no two
// spaces in a row and no byte that may lead a wider blank (0xC2, 0xE0 to 0xE3). Most lines
// are such, and each is one column piece and holds no wide gap (`tiene_hueco_ancho`): it is
// told sixteen or eight bytes at a time, with no character decoded.
bool linea_sin_hueco(std::string_view t) noexcept;
// The same of each line texto[inicio, fin) of `lineas`, 1 or 0 in `sin_hueco`, which is
// sized to them. Only the lines numbered in `llenas` are read: every other line is empty,
// and holds no gap.
void lineas_sin_hueco(std::string_view texto, std::span<const TramoDePalabra> lineas, std::span<const size_t> llenas,
                      std::vector<uint8_t>& sin_hueco);
// How many column pieces the line has, counted up to `tope + 1`: the walk stops as that one
// starts, so a line of many columns is not read to its end to be told it has more.
size_t cuantos_trozos_de_la_linea(std::string_view texto, size_t tope);
// Whether the line's first column piece, if any, is shorter than `tope` bytes: the walk
// reads no further than the blanks before it and `tope` bytes of it.
bool primer_trozo_mas_corto_que(std::string_view texto, size_t tope);
bool mismas_columnas(std::string_view linea1, std::string_view linea2);
bool fila_con_nombre(std::string_view linea1, std::optional<std::string_view> linea2);
// Whether piece `actual - atras` is empty, holds a colon, or has no word class.
bool segmento_sin_clase(std::span<const RangoDeBytes> trozos, std::string_view texto, size_t actual, size_t atras,
                        const CatalogoDeReglas& catalogo, MemoriasDeLaLlamada* memorias);
// Whether the text holds a value ('(2020) Ana' yes, 'a' no).
bool parece_valor(std::string_view texto);

// ---- Chat line prefixes ----

// The text after exactly two leading ASCII digits, or none.
std::optional<std::string_view> tras_dos_cifras(std::string_view texto) noexcept;
// The text after a day-half marker (p. m., AM), or the text unchanged.
std::string_view saltar_meridiano(std::string_view texto);
// The text after its leading thin spaces (U+0020, U+00A0, U+202F).
std::string_view saltar_espacios(std::string_view texto) noexcept;
// The text after a leading "-" or "–", or none.
std::optional<std::string_view> tras_guion(std::string_view texto) noexcept;
bool empieza_por_espacio(std::string_view texto) noexcept;

// ---- A list of names under a label ----

// Whether some word of the text's normalised key labels a list of people (fingerprint table).
bool es_rotulo_de_lista(std::string_view texto);
// Whether the text's words are covered by two or more labels of the profile.
bool se_parte_en_rotulos_del_perfil(std::string_view texto, const CatalogoDeReglas& catalogo);
// The characters before the first letter, ASCII digits as "9".
std::string forma_del_prefijo(std::string_view texto);

struct ListaBajoRotulo {
  std::string_view texto;
  const std::vector<TramoDePalabra>& lineas;
  const CatalogoDeReglas& catalogo;
  MemoriasDeLaLlamada* memorias;
  std::vector<Tramo>& tramos;
  RangosDelMontaje& rangos;
  ConjuntoDeRangos& nombres;
};
// Carries on the list of names whose first line (at `indice`, right under `rotulo`) was
// assembled: each further line of the same bullet goes to the assembler as a person.
void continuar_lista_de_nombres(ListaBajoRotulo& l, size_t indice, std::string_view rotulo);

// Whether the label asks for the name at the value's start (Firmado por, Autor).
bool pide_nombre_inicial(std::string_view texto);

}  // namespace motor::montaje
