// Phrase windows: whether a context phrase stands just before a position of the text. Many
// rules take a number, a code or an amount only when a phrase that announces it comes
// right before it ("NIF", "phone number", "IBAN"); these two walks read the text before
// the position as normalised tokens (a-z and 0-9, Latin-1 accents folded, every other
// character a separator) and look them up in phrase tables (motor/texto/huellas.h),
// whose phrases are written in that same form.
//
// - `recorrer_frases_del_texto` reads the 60 characters before the position and tries the
//   runs of one, two and three tokens that end nearest to it against a list of tables. When
//   none matches it drops what may stand between a label and its value (a filler word, at
//   most two, and once an ordinary dictionary word with its lead-in words) and tries again.
//   Every hit goes to a callback, which says whether the walk stops.
// - `frase_de_tabla_antes` reads the 48 characters before the position and says whether
//   any run of its words, anywhere in them, is a phrase of one table.
//
// Positions are byte offsets on character boundaries, at most the text's length; any
// other stops the engine, since callers only pass offsets from their own walks.
// Thread rule: functions over constant tables and lists; any thread may call. The only
// state they keep past a call, which last-word filter each built-in table has, holds
// pointers into the constant data alone and is claimed without locks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "motor/texto/huellas.h"
#include "motor/texto/sondas_de_frases.h"

namespace motor {

struct PasadaDeLasReglas;

// Where a window of `cuantos` (at least one) characters before `posicion` starts: the start
// of the cuantos-th counted character back, or 0 when the text starts sooner. Accents
// written apart from their letter (U+0300-U+036F) neither count nor split a word; with
// `sin_retornos`, carriage returns do not count either (the 48-character search).
size_t inicio_de_la_ventana(std::string_view texto, size_t posicion, size_t cuantos, bool sin_retornos) noexcept;

// Told of each hit: the caller's context and the place, in the caller's list, of the table
// that matched. Answers true to stop the walk.
using AvisoDeFrase = bool (*)(void* contexto, size_t tabla);

// The tables are tried in list order for each run, shortest run first; so a callback that
// never stops sees every (run, table) hit in the order the walk finds them. Works in fixed
// buffers and allocates nothing.
void recorrer_frases_del_texto(std::string_view texto, size_t posicion, std::span<const TablaDeFrases* const> tablas,
                               void* contexto, AvisoDeFrase aviso) noexcept;

// A callback on a context of its own type, handed to a walk as a plain context and function.
template <typename Contexto>
struct AvisoTipado {
  Contexto* contexto;
  bool (*aviso)(Contexto&, size_t);
  static bool avisar(void* p, size_t tabla) {
    auto* t = static_cast<AvisoTipado*>(p);
    return t->aviso(*t->contexto, tabla);
  }
};

// The walk on a bare text with a context of the callback's own type.
template <typename Contexto>
void recorrer_frases_del_texto(std::string_view texto, size_t posicion, std::span<const TablaDeFrases* const> tablas,
                               Contexto& contexto, bool (*aviso)(Contexto&, size_t)) noexcept {
  AvisoTipado<Contexto> tipado{&contexto, aviso};
  recorrer_frases_del_texto(texto, posicion, tablas, &tipado, &AvisoTipado<Contexto>::avisar);
}

// The same walks over the text of a run (`pasada.texto`), with the same answers. A run's
// recognisers ask about the same places many times between them, and the dearest parts of
// a walk, dropping the filler and dictionary words before a label and reading back the
// tokens before it, depend on the place alone: these overloads keep them in the run's
// memory (motor/nucleo/memoria_de_ventanas.h) and read them back the next time any of them
// asks there, whatever its tables. Every rule that holds the run
// should walk through these; the overloads on a bare text stay for texts that are not a
// run's whole text.
void recorrer_frases_del_texto(const PasadaDeLasReglas& pasada, size_t posicion,
                               std::span<const TablaDeFrases* const> tablas, void* contexto, AvisoDeFrase aviso) noexcept;

template <typename Contexto>
void recorrer_frases_del_texto(const PasadaDeLasReglas& pasada, size_t posicion,
                               std::span<const TablaDeFrases* const> tablas, Contexto& contexto,
                               bool (*aviso)(Contexto&, size_t)) noexcept {
  AvisoTipado<Contexto> tipado{&contexto, aviso};
  recorrer_frases_del_texto(pasada, posicion, tablas, &tipado, &AvisoTipado<Contexto>::avisar);
}

// A list of at most 64 tables read for a walk's last tokens once, when the list is made: for
// a token's first byte and length, which tables' filters take it, and each table's
// last-word filter. A rule that walks at many places over one long list finds the tables
// that may take a place's last token in two reads, not table by table. Holds a view of the
// list, which must outlive it.
class TablasPorUltima {
 public:
  // REQUIRES: at most 64 tables.
  explicit TablasPorUltima(std::span<const TablaDeFrases* const> tablas) noexcept;
  std::span<const TablaDeFrases* const> tablas() const noexcept { return tablas_; }
  // Bit t: table t's first-byte and length filters take a last word of these.
  uint64_t por_inicial_y_largo(unsigned char primera, size_t largo) const noexcept {
    return por_inicial_[primera] & por_largo_[std::min<size_t>(largo, 63)];
  }
  // Table t's last-word filter; none for a table without filters or without such a filter.
  const uint64_t* filtro(size_t t) const noexcept { return filtros_[t]; }
  // Table t's probe, which a walk would otherwise prepare at every place it tries the table.
  const SondaDeFrases& sonda(size_t t) const noexcept { return sondas_[t]; }
  // Bit t: table t has phrases of `palabras` words (1 to 3).
  uint64_t con_palabras(size_t palabras) const noexcept { return con_palabras_[palabras - 1]; }

 private:
  std::span<const TablaDeFrases* const> tablas_;
  uint64_t por_inicial_[256] = {};
  uint64_t por_largo_[64] = {};
  const uint64_t* filtros_[64] = {};
  SondaDeFrases sondas_[64];
  uint64_t con_palabras_[3] = {};
};

// The walk over the list of `indice`, with the same answers as over the list itself.
void recorrer_frases_del_texto(const PasadaDeLasReglas& pasada, size_t posicion, const TablasPorUltima& indice,
                               void* contexto, AvisoDeFrase aviso) noexcept;

template <typename Contexto>
void recorrer_frases_del_texto(const PasadaDeLasReglas& pasada, size_t posicion, const TablasPorUltima& indice,
                               Contexto& contexto, bool (*aviso)(Contexto&, size_t)) noexcept {
  AvisoTipado<Contexto> tipado{&contexto, aviso};
  recorrer_frases_del_texto(pasada, posicion, indice, &tipado, &AvisoTipado<Contexto>::avisar);
}

// Whether a walk over `tabla` is sure to find nothing where the token nearest the position
// is ASCII digits alone: no phrase of it ends in a word that opens with a digit and no
// filler opens with one, so that token ends no run tried and is never dropped. Before a
// run of numbers a rule that knows its nearest token asks this instead of walking.
bool sin_frase_tras_cifras(const TablaDeFrases& tabla) noexcept;

// The callback of the callers that only ask whether some table matched, and which first:
// keeps the table's place and stops the walk.
inline bool recordar_primera_tabla(std::optional<size_t>& primera, size_t tabla) noexcept {
  primera = tabla;
  return true;
}

// Whether the walk finds a phrase of one of the tables before `posicion`: the walk asked
// only for a yes or no, as most rules ask it.
inline bool hay_frase_antes(std::string_view texto, size_t posicion,
                            std::span<const TablaDeFrases* const> tablas) noexcept {
  std::optional<size_t> primera;
  recorrer_frases_del_texto(texto, posicion, tablas, primera, recordar_primera_tabla);
  return primera.has_value();
}
inline bool hay_frase_antes(std::string_view texto, size_t posicion,
                            std::initializer_list<const TablaDeFrases*> tablas) noexcept {
  return hay_frase_antes(texto, posicion, std::span<const TablaDeFrases* const>(tablas.begin(), tablas.size()));
}
inline bool hay_frase_antes(std::string_view texto, size_t posicion, const TablaDeFrases& tabla) noexcept {
  const TablaDeFrases* const tablas[] = {&tabla};
  return hay_frase_antes(texto, posicion, tablas);
}

inline bool hay_frase_antes(const PasadaDeLasReglas& pasada, size_t posicion,
                            std::span<const TablaDeFrases* const> tablas) noexcept {
  std::optional<size_t> primera;
  recorrer_frases_del_texto(pasada, posicion, tablas, primera, recordar_primera_tabla);
  return primera.has_value();
}
inline bool hay_frase_antes(const PasadaDeLasReglas& pasada, size_t posicion,
                            std::initializer_list<const TablaDeFrases*> tablas) noexcept {
  return hay_frase_antes(pasada, posicion, std::span<const TablaDeFrases* const>(tablas.begin(), tablas.size()));
}
inline bool hay_frase_antes(const PasadaDeLasReglas& pasada, size_t posicion, const TablaDeFrases& tabla) noexcept {
  const TablaDeFrases* const tablas[] = {&tabla};
  return hay_frase_antes(pasada, posicion, tablas);
}

// Whether a phrase of the table occurs among the words of the 48 characters before the
// position (combining accents and carriage returns not counted), a word cut by the
// window's start included. Allocates nothing.
bool frase_de_tabla_antes(std::string_view texto, size_t posicion, const TablaDeFrases& tabla) noexcept;
// The same for two tables, the second left out when null: the window is read once for
// both. True when either table has a phrase there.
bool frase_de_tablas_antes(std::string_view texto, size_t posicion, const TablaDeFrases& primera,
                           const TablaDeFrases* segunda) noexcept;

}  // namespace motor
