// The conversation: what makes one value keep one marker. Per calling thread the engine
// keeps one `Conversacion`, a detection context (`Perfil`) plus the marker store, and this
// unit starts it, builds the detection context of an analysis from the thread's state and
// keeps the conversation's copy of that context up to date through generation counters.
//
// Thread rule: everything here belongs to the calling thread (it reads and changes the
// thread's EstadoDelMotor parts); only the entry layer calls it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "motor/comun/hash.h"
#include "motor/deteccion/tabla_de_terminos.h"
#include "motor/interfaz/perfil.h"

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

  std::vector<std::string> orden_de_marcadores;                 // every marker made, in order
  MapaConClave<std::string, std::string> marcador_por_valor;    // value -> marker
  MapaConClave<std::string, std::string> valores;               // marker -> value
  MapaConClave<uint8_t, uint64_t> contadores;                   // category -> last number given
  MapaConClave<std::string, std::vector<std::string>> textos_por_marcador;  // marker -> texts linked to it
  MapaConClave<std::string, std::string> marcador_por_forma;    // collapsed form -> marker
  MapaConClave<std::string, std::vector<std::string>> marcador_por_variante;  // variant key -> markers
  uint64_t primer_marcador_guardado = 0;
  uint8_t contador_agotado = 0;
  uint8_t idioma_de_las_etiquetas = 0;
  std::vector<std::string> aprendidos;
  std::vector<std::string> recordados;
  ContextoDeTerminos terminos_recordados;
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
  uint8_t sin_variantes = 0;
};

struct Conversacion {
  Perfil contexto;
  AlmacenDeMarcadores almacen;
};

// ---- Operations on the calling thread's state ------------------------------------------

// A fresh detection context from the thread's state: the default profile with the
// thread's combined vocabulary, imported lists, switched-off categories and country
// groups. Its marker language is 0; the caller sets it.
Perfil contexto_de_analisis();

// Starts a new conversation with marker language `idioma` (6 and above count as 0),
// replacing the thread's conversation and everything in it.
void nueva_conversacion(uint32_t idioma);

// Brings the conversation's context up to date with the thread's vocabularies, lists,
// switched-off categories and country groups; each step runs only when its generation
// counter moved. Without a conversation it only catches the copies up.
void refrescar_contexto_de_la_conversacion();

// Rebuilds the combined vocabulary from the office and the general vocabulary and
// advances the vocabulary generation.
void reconstruir_vocabulario();

// Replaces the thread's switched-off categories with the keys named in `texto`
// (comma-separated, trimmed, exact keys); answers how many distinct categories it
// recognised. REQUIRES: `texto` is valid UTF-8 (the entry point checks it).
uint64_t apagar_categorias(std::string_view texto);

// The low ten bits; a non-zero mask with none of them set means all ten; any of the AU,
// GB, US, IE groups brings in the CA/SG/NZ group.
uint32_t normalizar_grupos_de_paises(uint32_t mascara) noexcept;

}  // namespace motor
