// Vocabulary loading: the user's own terms, handed in as an ODC1 text, read into a term
// context for the office or the general vocabulary of the calling thread. The reader and
// the preparation are pure (bytes and keys in, lines, counts and a context out), so tests
// and the fuzz target drive them directly; only `cargar_lista_de_terminos` and
// `vaciar_vocabulario` touch the thread's state.
//
// The ODC1 text: UTF-8, an optional leading byte-order mark, lines ending in LF (a CR just
// before the LF belongs to the line end; a final LF opens no further line). Line 1, trimmed
// of Unicode White_Space, is exactly "ODC1"; every further line, trimmed the same way, is
// blank, a comment (starts with "#") or one term. At most kTopeDeTerminos term lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "motor/comun/hash.h"
#include "motor/texto/tabla_de_terminos.h"

namespace motor {

inline constexpr uint64_t kTopeDeTerminos = 10000;

// Why a load failed. The names are the words the answer shows.
enum class ErrorDeVocabulario : uint8_t { NoEsUtf8, Vacio, CabeceraDesconocida, DemasiadosTerminos };

// What the first line of a text with an unknown header looks like.
enum class MotivoDeCabecera : uint8_t {
  LineaVacia,       // nothing but white space
  OtrasMayusculas,  // four bytes that are "odc1" once ASCII capitals are lowered
  OtraVersion,      // starts with o, d, c in any ASCII case
  NoSeParece,
};

struct FalloDeVocabulario {
  ErrorDeVocabulario error;
  MotivoDeCabecera motivo = MotivoDeCabecera::NoSeParece;  // CabeceraDesconocida only
  // CabeceraDesconocida: characters of the trimmed first line; DemasiadosTerminos: every
  // term line of the text.
  uint64_t cuenta = 0;
  uint64_t tope = kTopeDeTerminos;  // the limit the text was read with

  // The variant name with its detail, as the answer shows it
  // ("CabeceraDesconocida: 4 caracteres, es la cabecera con otras mayúsculas").
  std::string texto() const;
};

// The lines of an accepted text. The views point into the bytes handed to `leer_odc1`
// and are valid as long as those bytes are.
struct LineasDeVocabulario {
  std::vector<std::string_view> terminos;  // trimmed, in file order; never empty, never "#..."
  uint64_t comentarios = 0;
  uint64_t vacias = 0;
};

// Validates and splits the whole text once. `tope` exists so the fuzz target can reach the
// limit with short inputs; the engine always reads with kTopeDeTerminos.
std::variant<LineasDeVocabulario, FalloDeVocabulario> leer_odc1(std::string_view bytes,
                                                                 uint64_t tope = kTopeDeTerminos);

// What the answer counts besides the context's own entries and refused texts.
struct CuentasDeVocabulario {
  uint64_t lineas = 0;  // term lines
  uint64_t comentarios = 0;
  uint64_t vacias = 0;
  uint64_t duplicados = 0;  // term lines whose folded words repeat an earlier line's
};

// A vocabulary read and prepared, not yet stored anywhere.
struct VocabularioPreparado {
  ContextoDeTerminos contexto;
  CuentasDeVocabulario cuentas;
};

// Every term line through `preparar_termino`, in order; duplicates are counted, not left
// out. The context's map takes `claves_del_mapa`, the duplicate set `claves_de_duplicados`.
VocabularioPreparado preparar_vocabulario(const LineasDeVocabulario& lineas, ClavesDeHash claves_del_mapa,
                                          ClavesDeHash claves_de_duplicados);

// The load answers, in their fixed key order and without white space. "cargados" and
// "rechazados" come from `contexto`, which must be the one the counts were made with.
std::string respuesta_de_carga(const ContextoDeTerminos& contexto, const CuentasDeVocabulario& cuentas,
                               uint32_t generacion);
std::string respuesta_de_fallo(const FalloDeVocabulario& fallo);

// ---- Operations on the calling thread's state ------------------------------------------

enum class CualVocabulario : uint8_t { DelDespacho, General };

// Reads `texto` and, when it is accepted, puts it in place of the chosen vocabulary and
// rebuilds the combined one; answers the load JSON. A failure changes nothing: the old
// vocabulary, the combined one and the vocabulary generation stay.
std::string cargar_lista_de_terminos(CualVocabulario cual, std::string_view texto);

// Sets the chosen vocabulary to none and rebuilds the combined one, even when it was none.
void vaciar_vocabulario(CualVocabulario cual);

}  // namespace motor
