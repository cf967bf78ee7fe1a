// The five category entry points: the settings list, the accepted names, and the key,
// photo-chip label and display noun of a name. They read only constant built-in lists;
// every text they hand out is unveiled into wiped scratch straight into its answer.
#include <string.h>

#include <cstdlib>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "motor/comun/json.h"
#include "motor/comun/parada.h"
#include "motor/comun/respuesta.h"
#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/texto/velo.h"
#include "motor/nucleo/categorias.h"
#include "motor/interfaz/frontera.h"
#include "motor/interfaz/motor.h"

namespace motor {

namespace {

// The first three are bits of `banderas` and can be combined, so 3 asks for a Brazilian plural.
// The last two are language numbers and are compared whole.
constexpr uint32_t kPlural = 1;
constexpr uint32_t kBrasileno = 2;
constexpr uint32_t kArgentino = 4;
constexpr uint32_t kEspanol = 1;
constexpr uint32_t kPortugues = 5;

// The alias entries stand for these label numbers.
constexpr uint64_t kRotuloDeAlias[] = {15, 6};

// The view borrows the caller's bytes, so it must not outlive the call. Null, empty and non-UTF-8
// names all end as none, which the entry points turn into a null answer.
std::optional<std::string_view> nombre_valido(const uint8_t* clave, uint64_t largo) noexcept {
  if (largo == 0 || clave == nullptr) return std::nullopt;
  std::string_view nombre(reinterpret_cast<const char*>(clave), largo);
  if (!es_utf8_valido(nombre)) return std::nullopt;
  return nombre;
}

// Keeps the language within 0 to 5 before it indexes a group's `listas`; 6 or 9, for instance, is
// read as 0.
uint32_t idioma_valido(uint32_t idioma) noexcept { return idioma < 6 ? idioma : 0; }

// Callback for `desvelar_texto`: `destino` is the address of the caller's answer pointer, and the
// unveiled text goes into the answer without passing through a string of our own.
void responder_con(std::string_view texto, void* destino) {
  *static_cast<uint8_t**>(destino) = hacer_respuesta(texto);
}

// Entry i of a list unveiled straight into an answer buffer; none when the entry is empty or
// its plain bytes are not UTF-8, so that a caller can fall back to another list.
uint8_t* responder_con_entrada(const ListaVelada& lista, uint64_t i) {
  // An index past the end counts as an empty entry, so `lista.largos` is not read out of range.
  if (i >= lista.cuantas || lista.largos[i] == 0) return nullptr;
  EstadoDelVelo velo(lista.clave);
  uint8_t* respuesta = nullptr;
  desvelar_texto(velo, std::span<const uint8_t>(lista.datos, lista.largo_total), desplazamiento_de_entrada(lista, i),
                 lista.largos[i], responder_con, &respuesta);
  // The block still belongs to this function here, so it is released before null is returned in
  // its place.
  if (respuesta != nullptr && texto_de_respuesta(respuesta).empty()) {
    free(respuesta);
    return nullptr;
  }
  return respuesta;
}

// The number of the category text of an accepted name, or none.
std::optional<uint16_t> numero_de_texto(std::string_view nombre) noexcept {
  // The two tables run in parallel: the position of the name in one is the index of its number in
  // the other, so they must be kept in the same order.
  const auto i = buscar_en_lista_velada(datos::claves_conocidas, nombre);
  if (!i) return std::nullopt;
  return datos::claves_conocidas_numeros[*i];
}

// The finished working text becomes the answer; the working copy is wiped either way.
uint8_t* entregar(std::string& trabajo) {
  // The answer is filled from `trabajo`, so it has to be made before the wipe. `explicit_bzero` is
  // used because a plain `memset` on a string about to die may be optimised away.
  uint8_t* respuesta = hacer_respuesta(trabajo);
  explicit_bzero(trabajo.data(), trabajo.size());
  return respuesta;
}

[[noreturn]] void sin_memoria_de_trabajo() { parar_el_motor("no memory for a category list"); }

// Objects come in category number order, so the position in the array is the number. Keys and
// country codes are appended without escaping and must hold no quotes or backslashes; a category
// without a country gets an empty "pais".
std::string lista_del_panel() {
  std::string json;
  json.reserve(kCategorias * 48);
  json += '[';
  for (unsigned c = 0; c < kCategorias; ++c) {
    const uint8_t codigo = static_cast<uint8_t>(c);
    if (c > 0) json += ',';
    json += "{\"c\":\"";
    json += clave_de_categoria(codigo);
    json += "\",\"pais\":\"";
    json += codigo_de_pais(pais_de_categoria(codigo));
    json += "\",\"apagada_de_serie\":";
    json += apagadas_de_serie().contiene(codigo) ? "true}" : "false}";
  }
  json += ']';
  return json;
}

void anadir_cadena(std::string_view texto, void* destino) {
  auto& json = *static_cast<std::string*>(destino);
  json += '"';
  escribir_texto_json(json, texto);
  json += '"';
}

// Each name costs its bytes plus two quotes and a comma, and the list two brackets. Names of 3 and
// 4 bytes reserve 7 + 6 + 2 = 15 and use 14. Staying within the reserve matters because a string
// that grows leaves its old buffer behind unwiped.
std::string lista_de_nombres() {
  const ListaVelada& lista = datos::claves_conocidas;
  std::string json;
  json.reserve(lista.largo_total + 3 * lista.cuantas + 2);
  json += '[';
  // One veil state serves the whole pass, and `desde` carries the sum of the lengths already read:
  // with lengths 6, 3 and 4 the entries start at 0, 6 and 9.
  EstadoDelVelo velo(lista.clave);
  uint64_t desde = 0;
  for (uint64_t i = 0; i < lista.cuantas; ++i) {
    if (i > 0) json += ',';
    desvelar_texto(velo, std::span<const uint8_t>(lista.datos, lista.largo_total), desde, lista.largos[i],
                   anadir_cadena, &json);
    desde += lista.largos[i];
  }
  json += ']';
  return json;
}

// `json` lives outside the try block so that `entregar` can still wipe it. A failed allocation
// while the list is built stops the engine and is not reported as a null answer.
uint8_t* responder_lista(std::string (*hacer)()) {
  std::string json;
  try {
    json = hacer();
  } catch (const std::bad_alloc&) {
    sin_memoria_de_trabajo();
  }
  return entregar(json);
}

// Real label keys are tried before aliases. An alias is found by its position, which picks the
// label number: the second alias, position 1, gives 6. The size check covers an alias list longer
// than the number table.
std::optional<uint64_t> numero_de_rotulo(std::string_view clave) noexcept {
  if (auto n = buscar_en_lista_velada(datos::claves_de_rotulo, clave)) return n;
  if (auto a = buscar_en_lista_velada(datos::alias_de_rotulo, clave)) {
    if (*a < std::size(kRotuloDeAlias)) return kRotuloDeAlias[*a];
  }
  return std::nullopt;
}

const ListaVelada* variante_de_rotulo(uint32_t idioma, uint32_t banderas) noexcept {
  if (idioma == kEspanol && (banderas & kArgentino)) return &datos::rotulos_ar;
  if (idioma == kPortugues && (banderas & kBrasileno)) return &datos::rotulos_br;
  return nullptr;
}

uint8_t* rotulo(std::string_view clave, uint32_t idioma, uint32_t banderas) {
  const auto n = numero_de_rotulo(clave);
  if (!n) return nullptr;
  // Variant lists share the numbering of the base lists but may leave entries empty. An empty one
  // gives null here, and the label of the base language is used.
  if (const ListaVelada* variante = variante_de_rotulo(idioma, banderas)) {
    if (uint8_t* r = responder_con_entrada(*variante, *n)) return r;
  }
  return responder_con_entrada(*datos::rotulos.listas[idioma], *n);
}

// The Brazilian tables are indexed by the position in their own key list, not by category number.
// A name found there is final: unlike in `rotulo`, an empty entry gives null and does not fall
// back to the general tables.
uint8_t* nombre(std::string_view clave, uint32_t idioma, uint32_t banderas) {
  const bool plural = banderas & kPlural;
  if (idioma == kPortugues && (banderas & kBrasileno)) {
    if (auto i = buscar_en_lista_velada(datos::claves_brasilenas, clave)) {
      return responder_con_entrada(plural ? datos::nombres_brasilenos_plural : datos::nombres_brasilenos_singular, *i);
    }
  }
  const auto t = numero_de_texto(clave);
  if (!t) return nullptr;
  const GrupoDeListas& tablas = plural ? datos::nombres_en_plural : datos::nombres_en_singular;
  return responder_con_entrada(*tablas.listas[idioma], *t);
}

}  // namespace

}  // namespace motor

extern "C" {

uint8_t* motor_categorias_del_panel(void) {
  return motor::en_la_frontera<uint8_t*>(nullptr, [] { return motor::responder_lista(motor::lista_del_panel); });
}

uint8_t* motor_codigos_de_categoria(void) {
  return motor::en_la_frontera<uint8_t*>(nullptr, [] { return motor::responder_lista(motor::lista_de_nombres); });
}

uint8_t* motor_texto_de_clave(const uint8_t* clave, uint64_t largo) {
  return motor::en_la_frontera<uint8_t*>(nullptr, [&]() -> uint8_t* {
    const auto nombre = motor::nombre_valido(clave, largo);
    if (!nombre) return nullptr;
    const auto t = motor::numero_de_texto(*nombre);
    if (!t) return nullptr;
    // The number is narrowed to 8 bits, so category numbers must stay below 256.
    return motor::hacer_respuesta(motor::clave_de_categoria(static_cast<uint8_t>(*t)));
  });
}

// `clave` is a label key or an alias of one, not a category name: "PERSON" gets null. The plural
// bit has no effect here.
uint8_t* motor_rotulo_de_categoria(const uint8_t* clave, uint64_t largo, uint32_t idioma, uint32_t banderas) {
  return motor::en_la_frontera<uint8_t*>(nullptr, [&]() -> uint8_t* {
    const auto nombre = motor::nombre_valido(clave, largo);
    if (!nombre) return nullptr;
    return motor::rotulo(*nombre, motor::idioma_valido(idioma), banderas);
  });
}

uint8_t* motor_nombre_de_categoria(const uint8_t* clave, uint64_t largo, uint32_t idioma, uint32_t banderas) {
  return motor::en_la_frontera<uint8_t*>(nullptr, [&]() -> uint8_t* {
    const auto nombre = motor::nombre_valido(clave, largo);
    if (!nombre) return nullptr;
    return motor::nombre(*nombre, motor::idioma_valido(idioma), banderas);
  });
}

}  // extern "C"
