// Imported client lists: the people, companies, addresses, e-mail addresses, telephone
// numbers, references and terms a user imported, kept only as keyed 64-bit fingerprints with
// one byte of marks each and a bit filter, so the engine never holds the values themselves.
// This unit reads the two forms the application hands over (the OLT1 text and the OLC1
// compiled list), builds the record the imported-terms pass searches, and keeps the thread's
// current lists.
//
// Invariants of a `ListaImportada` (the readers establish them, nothing changes it after):
// - `huellas` is strictly ascending and `marcas` runs parallel to it;
// - every mark has a type 1-7 in bits 0-2 and bits 3-4 clear;
// - 12 <= `bits_del_filtro` <= 31 and `filtro` holds exactly 2^k / 64 words;
// - `semilla` is FNV-1a 64 (standard basis) of `clave`.
//
// Thread rule: a built list is immutable and shared by atomic reference count, so any
// thread may read or drop it; the load and clear operations change the calling thread's
// state and belong to the entry layer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "motor/comun/hash.h"
#include "motor/nucleo/indice_de_terminos.h"

namespace motor {

// ---- Limits of the two forms ------------------------------------------------------------

inline constexpr uint64_t kMaximoDeEntradasDeTexto = 200000;
inline constexpr uint64_t kMaximoDeHuellasCompiladas = 4000000;
// Bytes of a compiled list besides its fingerprints, marks and filter.
inline constexpr uint64_t kBytesFijosDeLaListaCompilada = 90;

// ---- The record -------------------------------------------------------------------------

// The 32-byte key of a list's fingerprints, wiped when it goes.
struct ClaveDeLista {
  std::array<uint8_t, 32> bytes{};

  ClaveDeLista() = default;
  ClaveDeLista(const ClaveDeLista&) = default;
  ClaveDeLista& operator=(const ClaveDeLista&) = default;
  ~ClaveDeLista();
};

// The term index (fingerprints, marks, filter, seed, most words) and what the load answer
// and the compiled form carry besides.
struct ListaImportada : IndiceDeTerminos {
  ClaveDeLista clave;
  uint64_t tamano = 0;  // bytes of the list in compiled form
  // Carried from a compiled list's header, 0 for a text list; the engine gives them no meaning.
  uint32_t primer_dato_de_cabecera = 0;
  uint32_t segundo_dato_de_cabecera = 0;
  std::array<uint32_t, 7> por_tipo{};  // values per kind, persona to termino
  uint16_t version = 1;
  uint8_t origen = 1;  // a compiled list's origin code 0-3; 1 for a text list
};

// Size of the compiled form with n fingerprints and a filter of 2^k bits.
constexpr uint64_t tamano_compilado(uint64_t n, uint8_t k) noexcept {
  return kBytesFijosDeLaListaCompilada + 9 * n + (uint64_t{1} << k) / 8;
}

// `forma_de_comparacion` (term tables) of `texto`, except that a hard gap that is exactly
// "@" joins its two words, so an e-mail address gives one word.
std::u32string forma_de_comparacion_de_lista(std::string_view texto, bool aleman);

// ---- Errors -----------------------------------------------------------------------------

enum class ErrorDeListaDeTexto : uint8_t {
  NoEsUtf8,
  CabeceraDesconocida,  // dato: characters of the trimmed first line
  LineaSinTipo,         // dato: the line (counted from 1, the header included)
  TipoDesconocido,      // dato: the line
  Demasiadas,           // dato: entries read; tope: the limit
};

struct FalloDeListaDeTexto {
  ErrorDeListaDeTexto error;
  uint64_t dato = 0;
  uint64_t tope = kMaximoDeEntradasDeTexto;
};

enum class ErrorDeListaCompilada : uint8_t {
  Vacia,
  CabeceraDesconocida,  // dato: 1 when the first three bytes read "olc" in any case
  FormatoNoSoportado,   // dato: the version
  Truncada,             // dato: bytes needed; disponibles: bytes there were
  Desordenada,
  TipoInvalido,
  OrigenInvalido,
  FiltroInvalido,
  PatronesNoSoportados,  // dato: the pattern count
  SumaNoCasa,
  Demasiadas,  // dato: n
};

struct FalloDeListaCompilada {
  ErrorDeListaCompilada error;
  uint64_t dato = 0;
  uint64_t disponibles = 0;
};

// The variant's name with its detail, as the load answer shows it ("LineaSinTipo: línea 3").
std::string texto_del_fallo(const FalloDeListaDeTexto& fallo);
std::string texto_del_fallo(const FalloDeListaCompilada& fallo);

// ---- Readers ----------------------------------------------------------------------------

struct ListaLeida {
  ListaImportada lista;
  uint64_t rechazados = 0;  // entries whose value cannot be found (too few or too many words)
};

// Reads an OLT1 text (a leading byte-order mark allowed). Every value is fingerprinted under
// `clave`; the entry layer draws a fresh one per load so two loads never share fingerprints.
// `tope` lowers the entry limit for fuzzing. Never reads outside `bytes`.
std::variant<ListaLeida, FalloDeListaDeTexto> leer_lista_de_texto(std::string_view bytes, const ClaveDeLista& clave,
                                                                  uint64_t tope = kMaximoDeEntradasDeTexto);

// Reads an OLC1 compiled list, checking every field before it trusts it. Never reads
// outside `bytes`; allocates only for fields the bytes hold in full.
std::variant<ListaLeida, FalloDeListaCompilada> leer_lista_compilada(std::span<const uint8_t> bytes);

// Text when the bytes, after an optional byte-order mark, begin with "OLT1" (with a fresh
// key from the random source); otherwise compiled. A failure is the error text the answer
// shows, with its form's prefix ("OLT1 LineaSinTipo: línea 3", "OLC1 Vacia").
std::variant<ListaLeida, std::string> leer_listas_importadas(std::span<const uint8_t> bytes);

// ---- The thread's lists (entry layer) ---------------------------------------------------

// Reads the lists; on success replaces the thread's imported lists with them and advances
// the vocabulary generation, on failure changes nothing. Answers the load JSON.
std::string cargar_listas_importadas(std::span<const uint8_t> bytes);

// Sets the thread's imported lists to none and advances the vocabulary generation.
void vaciar_listas_importadas();

// The load answers: {"ok":true,"cargados":..,"por_tipo":{..},"rechazados":..,"huella":..,
// "generacion":..} and {"ok":false,"error":".."}.
std::string respuesta_de_la_carga(const ListaImportada& lista, uint64_t rechazados, uint32_t generacion);
std::string respuesta_del_fallo(std::string_view error);

}  // namespace motor
