// The session memory file (OSM1): one conversation's marker store written out as bytes so a
// restarted application goes on giving the same value the same marker. The file checks
// itself (magic, version, zero reserved bytes, an FNV-1a 64 sum, a 30-day expiry, limits on
// every count and length); the reader refuses anything the writer could not have made.
//
// Thread rule: these take the conversation or store as a parameter; only the entry layer
// hands them the calling thread's.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace motor {

struct AlmacenDeMarcadores;
struct Conversacion;

inline constexpr size_t kTamanoMaximoDeMemoria = 16777216;
inline constexpr size_t kCabeceraDeMemoria = 24;
inline constexpr size_t kMaximoDeContadores = 1024;
inline constexpr size_t kMaximoDeValores = 32768;
inline constexpr size_t kMaximoDeRecordados = 2048;
inline constexpr size_t kMaximoDeAprendidos = 2048;
inline constexpr size_t kMaximoDeOlvidados = 32768;
inline constexpr size_t kTextoCortoMaximo = 1024;
inline constexpr size_t kValorMaximo = 65536;
inline constexpr int64_t kDiasDeValidez = 30;

// In variant order; the names are what the answers carry.
enum class ErrorDeMemoria : uint8_t {
  DemasiadoGrande, Truncado, BytesSobrantes, MagicIncorrecto, FormatoDesconocido, ReservadoNoCero,
  SumaIncorrecta, FechaInvalida, FechaDelLlamanteInvalida, Caducada, IdiomaDesconocido,
  IdiomaDiscrepante, Utf8Invalido, EntradaVacia, EntradaDemasiadoLarga, DemasiadasEntradas, Duplicada,
  EtiquetaInvalida, ContadorPorDebajo, ContadorOpacoPorDebajo, CategoriaDesconocida, Incoherente,
  SesionNoVacia, AlmacenIncoherente, ContadorDemasiadoAlto,
};

std::string_view nombre_del_error(ErrorDeMemoria e) noexcept;

// The detail (section word, index, lengths) is for debugging only: no answer shows it.
struct FalloDeMemoria {
  ErrorDeMemoria error;
  std::string detalle;
};

struct ResumenDeLaMemoria {
  uint32_t fecha = 0;
  int64_t dias = 0;
  bool caducidad_comprobada = true;
  uint64_t valores = 0, recordados = 0, aprendidos = 0, olvidados = 0;
  std::vector<std::pair<std::string, uint32_t>> contadores;         // category label -> counter
  std::vector<std::pair<std::string, uint32_t>> contadores_opacos;  // opaque label -> counter
};

// ---- Dates ----------------------------------------------------------------------------

// yyyymmdd from 19700101 to 99991231 with Gregorian month lengths.
bool es_fecha_del_motor_valida(uint32_t fecha) noexcept;
// Days from `a` to `b` (b - a); none when either is no valid date.
std::optional<int64_t> dias_entre_fechas(uint32_t a, uint32_t b) noexcept;

// ---- Pieces of the format -------------------------------------------------------------

// FNV-1a 64 over the ranges in order, as one byte stream.
uint64_t suma_fnv_de_secciones(std::initializer_list<std::string_view> rangos) noexcept;

struct MarcadorPartido {
  std::string_view etiqueta;  // possibly empty, possibly holding "_"
  uint32_t numero = 0;
};
// "[" LABEL "_" DIGITS "]", split at the last "_"; digits without a leading 0, at most 2^32-1.
std::optional<MarcadorPartido> partir_marcador(std::string_view marcador) noexcept;

// The category whose label in `idioma` is the text (or whose key, where that language
// accepts the key), or 255.
uint8_t categoria_de_la_etiqueta(std::string_view etiqueta, uint8_t idioma);
// Whether the text is any category's label (or accepted key) in any marker language.
bool es_clave_de_categoria(std::string_view etiqueta);
// Not empty, only A-Z 0-9 "_" "-", and no category's label in any language.
bool es_etiqueta_opaca(std::string_view etiqueta);

// ---- Writer and reader ----------------------------------------------------------------

// The file of a store dated `fecha`. The name lists are cut to what the reader accepts (the
// oldest learned and remembered names go first, remembered names whose learned term is gone
// or forgotten go too, repeats are written once), so the reader never refuses a file
// written here.
std::variant<std::string, FalloDeMemoria> escribir_memoria_de_sesion(const AlmacenDeMarcadores& almacen,
                                                                      uint32_t fecha);

// Every check of the file in order against the caller's date `hoy`, then the conversation
// filled from it. On failure the conversation is left exactly as it was.
std::variant<ResumenDeLaMemoria, FalloDeMemoria> leer_memoria_de_sesion(Conversacion& conversacion,
                                                                         std::string_view bytes, uint32_t hoy);

// The import's success answer.
std::string json_del_resumen(const ResumenDeLaMemoria& r);

}  // namespace motor
