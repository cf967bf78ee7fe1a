/*
 * Turns the bytes of an imported list, text or compiled, into a shared immutable record, makes it
 * the calling thread's current list and answers in JSON. A load first reads the whole input with
 * the reader its leading bytes select, then swaps the record in and advances the vocabulary
 * generation, and finally describes the result. A failed read returns before the swap, so the
 * earlier list and the generation stay as they were. Clearing goes through the same swap with a
 * null pointer.
 */
#include "motor/interfaz/listas_importadas.h"

#include <string.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "motor/comun/azar.h"
#include "motor/comun/json.h"
#include "motor/interfaz/estado_de_la_conversacion.h"
#include "motor/interfaz/estado_del_motor.h"

namespace motor {
namespace {

// The first character ends up in the highest byte: "ab" gives 0x6162. The assertions below use it
// to tie each probe constant to its eight-letter text at compile time.
constexpr uint64_t big_endian(std::string_view ocho) noexcept {
  uint64_t v = 0;
  for (const char c : ocho) v = v << 8 | static_cast<unsigned char>(c);
  return v;
}
static_assert(kSondaDePalabra == big_endian("olc1pala"));
static_assert(kSondaDeInicio == big_endian("olc1inic"));
static_assert(kSondaDeTermino == big_endian("olc1term"));

constexpr std::string_view kNombresDeTipo[7] = {"persona",  "empresa",    "direccion", "correo",
                                                "telefono", "referencia", "termino"};

// The byte-order mark is skipped only for this test. The span is a copy, so the text reader still
// receives the mark.
bool empieza_por_olt1(std::span<const uint8_t> b) noexcept {
  if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) b = b.subspan(3);
  return b.size() >= 4 && b[0] == 'O' && b[1] == 'L' && b[2] == 'T' && b[3] == '1';
}

// Installs `nuevas` (none to clear) and answers the vocabulary generation after it. The old
// lists are dropped only once both parts are free again.
uint32_t poner_listas_del_hilo(std::shared_ptr<const ListaImportada> nuevas) {
  // Declared outside the block so that it outlives both part handles; if this was the last
  // reference, the old record is destroyed on return.
  std::shared_ptr<const ListaImportada> viejas;
  uint32_t generacion;
  {
    auto parte = ParteDelHilo<ListasImportadasDelHilo>::cambiar();
    viejas = std::exchange(parte->listas, std::move(nuevas));
    auto contadores = ParteDelHilo<ContadoresDeGeneracion>::cambiar();
    generacion = ++contadores->vocabulario;
  }
  return generacion;
}

}  // namespace

// A plain memset on an object about to die may be removed by the optimizer; explicit_bzero is not.
ClaveDeLista::~ClaveDeLista() { explicit_bzero(bytes.data(), bytes.size()); }

// ---- Reading either form ----------------------------------------------------------------

std::variant<ListaLeida, std::string> leer_listas_importadas(std::span<const uint8_t> bytes) {
  if (empieza_por_olt1(bytes)) {
    ClaveDeLista clave;
    bytes_al_azar(clave.bytes.data(), clave.bytes.size());
    auto leida = leer_lista_de_texto(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), clave);
    if (auto* fallo = std::get_if<FalloDeListaDeTexto>(&leida)) return "OLT1 " + texto_del_fallo(*fallo);
    return std::move(std::get<ListaLeida>(leida));
  }
  auto leida = leer_lista_compilada(bytes);
  if (auto* fallo = std::get_if<FalloDeListaCompilada>(&leida)) return "OLC1 " + texto_del_fallo(*fallo);
  return std::move(std::get<ListaLeida>(leida));
}

// ---- Answers ----------------------------------------------------------------------------

std::string respuesta_de_la_carga(const ListaImportada& lista, uint64_t rechazados, uint32_t generacion) {
  // Summed in 64 bits, because seven 32-bit counts can exceed 32 bits together.
  uint64_t cargados = 0;
  for (const uint32_t n : lista.por_tipo) cargados += n;
  std::string r = "{\"ok\":true,\"cargados\":";
  escribir_numero_json(r, cargados);
  r += ",\"por_tipo\":{";
  for (size_t t = 0; t < 7; ++t) {
    if (t > 0) r += ',';
    r += '"';
    r += kNombresDeTipo[t];
    r += "\":";
    escribir_numero_json(r, lista.por_tipo[t]);
  }
  r += "},\"rechazados\":";
  escribir_numero_json(r, rechazados);
  r += ",\"huella\":";
  // Despite its key, this is the number of stored fingerprints, not a fingerprint.
  escribir_numero_json(r, lista.huellas.size());
  r += ",\"generacion\":";
  escribir_numero_json(r, generacion);
  r += '}';
  return r;
}

std::string respuesta_del_fallo(std::string_view error) {
  std::string r = "{\"ok\":false,\"error\":\"";
  escribir_texto_json(r, error);
  r += "\"}";
  return r;
}

// ---- The thread's lists -----------------------------------------------------------------

std::string cargar_listas_importadas(std::span<const uint8_t> bytes) {
  auto leida = leer_listas_importadas(bytes);
  if (auto* error = std::get_if<std::string>(&leida)) return respuesta_del_fallo(*error);
  ListaLeida& lista = std::get<ListaLeida>(leida);
  auto compartida = std::make_shared<const ListaImportada>(std::move(lista.lista));
  // Taken before the pointer is moved into the call below, which leaves `compartida` null.
  const ListaImportada& vista = *compartida;
  const uint32_t generacion = poner_listas_del_hilo(std::move(compartida));
  // The thread holds the list now and nothing runs on it before this returns.
  return respuesta_de_la_carga(vista, lista.rechazados, generacion);
}

void vaciar_listas_importadas() { poner_listas_del_hilo(nullptr); }

}  // namespace motor
