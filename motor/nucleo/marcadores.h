// Markers in text: the "[LABEL_n]" that takes the place of a covered value. This unit
// writes the covered text from a text and its spans, reads a marker back into its category
// and number, and finds the markers already present in a text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/comun/hash.h"
#include "motor/nucleo/mapa_abierto.h"
#include "motor/nucleo/tramo.h"

namespace motor {

struct AlmacenDeMarcadores;

// The largest number a marker is read with (the entry point motor_marcador_maximo answers it).
inline constexpr uint64_t kMarcadorMaximo = 4000000000ULL;
// Numbers the finder accepts in a text: 1 to this, written without leading zeros.
inline constexpr uint64_t kMarcadorMaximoEnTexto = 99999;
// Markers the store holds at once; making one more forgets the oldest.
inline constexpr size_t kMarcadoresRetenidos = 32768;
// Once the value-to-marker map holds this many entries, no further text is tied to a marker.
inline constexpr size_t kTopeDeEnlaces = 65536;

// One covered span: the marker written for it and the byte range of the value it replaced.
struct RegistroDeTapado {
  std::string marcador;
  uint64_t inicio = 0;
  uint64_t fin = 0;
  uint8_t categoria = 0;
};

// The covered text and what was covered, in the order of the spans covered.
struct TextoTapado {
  std::string texto;
  std::vector<RegistroDeTapado> tapados;
  uint64_t cuantos = 0;  // == tapados.size()
};

// The covered text: every span of `tramos` (sorted by inicio) whose category is in
// `categorias` is replaced by the marker `marcador_del_valor` gives for its text.
TextoTapado escribir_texto_tapado(std::string_view texto, std::span<const Tramo> tramos,
                                  std::span<const uint8_t> categorias, AlmacenDeMarcadores& almacen);

// The inside of a marker (no brackets) read back: category 255 and number 0 when it is no
// marker of any of the six marker languages.
struct MarcadorLeido {
  uint8_t categoria = 255;
  uint64_t numero = 0;
};
MarcadorLeido leer_marcador(std::string_view interior) noexcept;

// Whether a marker, brackets allowed, is of category 242.
bool es_marcador_de_termino(std::string_view marcador) noexcept;

// Byte ranges of the well-formed markers of a text, brackets included, in text order: "[", a
// capital letter (any script), capitals, numbers, "_" or "-", "]", whose inside reads as a
// category label and a number of 1 to 99999 written without leading zeros.
using PosicionDeMarcador = RangoDeBytes;
std::vector<PosicionDeMarcador> buscar_marcadores_en_texto(std::string_view texto);

// The distinct marker texts of a text, brackets included, in order of first appearance.
std::vector<std::string> marcadores_de_la_seleccion(std::string_view texto);

// The label of a category in a marker language (possibly empty); valid for the process's life.
std::string_view rotulo_del_marcador(uint8_t categoria, uint8_t idioma);

// ---- The placeholder stage: who gets which marker ----------------------------------------

// The marker of a value: the one it (or a known variant of it) already has, or a new one
// with the next number of its category. The value's own text when no number is left.
std::string marcador_del_valor(AlmacenDeMarcadores& almacen, std::string_view valor, uint8_t categoria);
// The same for a caller that has hashed the value in the store's `marcador_por_valor` already.
std::string marcador_del_valor(AlmacenDeMarcadores& almacen, std::string_view valor, uint8_t categoria,
                               uint64_t huella_del_valor);

// What making the markers of one text asks for again and again: each category's label and
// counter, found once. A counter's place holds while no counter is dropped (the store only
// adds and raises them while a text is covered). A text that proves to bring many new values
// has the store make room for as many as it has spans left, so its tables and list of
// markers stop growing step by step; one that brings few makes no such room.
struct CategoriasDelTapado {
  std::array<uint64_t*, 256> contadores{};
  std::array<std::string_view, 256> rotulos{};
  std::array<bool, 256> con_rotulo{};
  size_t por_tapar = 0;  // the spans to cover after the one being written
  size_t nuevos = 0;     // the markers made so far
  bool con_sitio = false;
};
// The same with what the calls for the spans of one text share.
std::string marcador_del_valor(AlmacenDeMarcadores& almacen, std::string_view valor, uint8_t categoria,
                               uint64_t huella_del_valor, CategoriasDelTapado& categorias);
// The marker the store holds for the value's own text, by its hash in `marcador_por_valor`,
// or none: the first answer `marcador_del_valor` looks for, read where it is kept.
const std::string* marcador_guardado(AlmacenDeMarcadores& almacen, std::string_view valor, uint64_t huella_del_valor);
// `marcador_del_valor` with `categorias` for a value `marcador_guardado` has just found none for.
std::string marcador_del_valor_no_guardado(AlmacenDeMarcadores& almacen, std::string_view valor, uint8_t categoria,
                                           uint64_t huella_del_valor, CategoriasDelTapado& categorias);

// Ties a further text to an existing marker.
void enlazar_variante(AlmacenDeMarcadores& almacen, std::string_view texto, std::string_view marcador);

// Raises each category's counter to the numbers of label-like words already in `texto` (a
// capital letter of any script, then capitals, numbers, "_" or "-"), so a new marker never
// repeats one the text already shows.
void subir_contadores_por_etiquetas(AlmacenDeMarcadores& almacen, std::string_view texto);

}  // namespace motor
