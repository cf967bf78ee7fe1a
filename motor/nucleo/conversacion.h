// The conversation: what makes one value keep one marker. A `Conversacion` is a detection
// context (`Perfil`) plus the marker store. The engine keeps one per calling thread; the
// entry layer hands it down to the detection run, which reads and writes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "motor/comun/hash.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/nucleo/lista_corta.h"
#include "motor/nucleo/mapa_abierto.h"
#include "motor/nucleo/perfil.h"
#include "motor/texto/tabla_de_terminos.h"

namespace motor {

// A column a document run asks the detection to cover: the cells below header line
// `linea`, column `col`, covered as a span of kind `clase` (a TipoDeColumna index).
struct ColumnaATapar {
  uint64_t linea = 0;
  uint64_t col = 0;
  uint8_t clase = 0;
};

struct ContadorOpaco {
  std::string etiqueta;  // a marker label that is no category label
  uint32_t cuenta = 0;
};

struct ValorAMano {
  std::string valor;
  uint8_t tipo = 0;  // TipoDeColumna index
};

// A value the conversation looks for in every later text, with the category it is covered as.
struct ValorListado {
  std::string valor;
  uint8_t categoria = 0;
};

// The entries a marker's registration wrote or found pointing to it: of `valores`, of
// `marcador_por_valor`, of `marcador_por_forma` and of `marcador_por_variante`, each with its
// hash there, so forgetting the marker takes them out without hashing or comparing a key again.
// An entry of these tables points to one marker for as long as it lives, and only forgetting
// that marker drops it, so what is noted stays valid; the value's entry only while no tie gave
// an entry of `marcador_por_valor` to another marker (`enlace_cambiado`). `entrada` is set only
// by the registration that put the marker into `valores` (null when one registration replaced
// another's value), and then stays its entry until the marker is forgotten: a store rebuilt
// from a session file holds new entries, so what was noted before says nothing about them.
struct ClavesDelMarcador {
  using EntradaDeForma = MapaAbierto<std::string, std::string>::value_type;
  using EntradaDeVariante = MapaAbierto<std::string, ListaCorta<std::string>>::value_type;
  EntradaDeForma* entrada = nullptr;  // of `valores`
  uint64_t huella_de_entrada = 0;
  EntradaDeForma* del_valor = nullptr;  // of `marcador_por_valor`
  uint64_t huella_del_valor = 0;
  EntradaDeForma* formas[2] = {};  // the collapsed value, the key without spaces
  uint64_t huellas_de_formas[2] = {};
  EntradaDeVariante* variantes[2] = {};  // a person's first and last word, an organisation's first
  uint64_t huellas_de_variantes[2] = {};
  uint8_t cuantas_formas = 0;
  uint8_t cuantas_variantes = 0;
};

// How many entries each of the store's four value lists keeps; later values are dropped.
inline constexpr size_t kValoresListadosMaximos = 256;

// How many hash tables a marker store makes, so how many keys it takes from the thread.
inline constexpr uint64_t kTablasDelAlmacen = 10;

// The marker store. The hash tables each take their own keys from the thread's
// random hash keys when the conversation starts. The placeholder stage
// (motor/reglas/marcadores.h) is the one writer of its first seven tables: `valores` holds at
// most 32768 markers, `textos_por_marcador` lists the further texts tied to each marker.
struct AlmacenDeMarcadores {
  explicit AlmacenDeMarcadores(ClavesDeHash claves);  // table i takes (k0 + i, k1)

  // Every marker made, in order; those before `cursor_de_marcadores` are forgotten, and the
  // list drops them once they are half of it.
  std::vector<std::string> orden_de_marcadores;
  MapaAbierto<std::string, std::string> marcador_por_valor;    // value -> marker
  MapaAbierto<std::string, std::string> valores;               // marker -> value
  MapaConClave<uint8_t, uint64_t> contadores;                   // category -> last number given
  MapaAbierto<std::string, std::vector<std::string>> textos_por_marcador;  // marker -> texts linked to it
  MapaAbierto<std::string, std::string> marcador_por_forma;    // collapsed form -> marker
  MapaAbierto<std::string, ListaCorta<std::string>> marcador_por_variante;  // variant key -> markers
  // "^" variant key and an organisation's first clean words -> the markers registered with
  // them (claves_de_reutilizacion.h); what forgets a marker's variants forgets its prefixes.
  MapaAbierto<std::string, ListaCorta<MarcadorCompartido>> organizaciones_por_prefijo;
  bool contador_agotado = false;
  uint8_t idioma_de_las_etiquetas = 0;
  std::vector<std::string> aprendidos;
  std::vector<std::string> recordados;
  ContextoDeTerminos terminos_recordados;  // searched word by word alone, so its trie stays empty
  // The values found again in every later text (valores_listados.h), filled by the value
  // memory (memoria_de_valores.h) and rebuilt by the session import. Each keeps insertion
  // order, holds no text twice and at most kValoresListadosMaximos entries.
  std::vector<std::string> valores_exactos;           // telephone numbers (240)
  std::vector<std::string> referencias_exactas;       // references of 9 characters or more (233)
  std::vector<ValorListado> valores_por_categoria;    // ordinary codes, 9 characters or more
  std::vector<ValorListado> valores_recordados;       // organisations and listed cuttable spans
  std::vector<ContadorOpaco> contadores_opacos;
  std::vector<ValorAMano> valores_a_mano;
  std::vector<ColumnaATapar> columnas_a_tapar;
  std::vector<uint64_t> celdas_por_columna;
  ConjuntoConClave<std::string> aprendidos_como_conjunto;
  ConjuntoConClave<std::string> olvidados;
  ConjuntoConClave<std::string> recordados_plegados;
  // Folded names (and their word pairs) the entity model gave and the conversation learned:
  // a later conversation term on one of them yields to what the rules found there.
  ConjuntoConClave<std::string> nombres_de_sesion;
  // Where eviction looks for the oldest marker still held: every marker of
  // `orden_de_marcadores` before it is gone from `valores`.
  uint64_t cursor_de_marcadores = 0;
  // Set, the remembered-name stage ties no span text to the name's marker.
  bool sin_variantes = false;
  // The keys each marker's registration wrote, so forgetting it need not derive them again:
  // at the index of `orden_de_marcadores` that registration added, so noting them hashes and
  // copies nothing. They are that list's only while as many and `orden_anotado` is its buffer;
  // a list replaced or copied (a session import, a copied store) has its keys derived instead.
  std::vector<ClavesDelMarcador> claves_de_orden;
  const std::string* orden_anotado = nullptr;
  // The markers registered again while held: their notes are no longer all their keys.
  ConjuntoConClave<std::string> registrados_de_nuevo;
  // Set once a tie gave a text already tied to one marker to another: the value entries noted
  // are then found again by their keys.
  bool enlace_cambiado = false;
};

struct Conversacion {
  Perfil contexto;
  AlmacenDeMarcadores almacen;
};

}  // namespace motor
