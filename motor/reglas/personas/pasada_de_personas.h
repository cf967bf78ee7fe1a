// The person-name pass of the orchestrator's name stage, and the review that drops the
// person spans of that stage whose words do not hold up.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/listas_de_nombres.h"
#include "motor/nucleo/tramo.h"
#include "motor/reglas/personas/lineas_y_celdas.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"

namespace motor {

struct CatalogoDeReglas;
struct MemoriasDeLaLlamada;

struct NombresDePersona {
  std::vector<Tramo> entradas;        // the name entries, each over its byte range
  std::vector<FichaDeNombre> fichas;  // labels with the values written after them
  std::vector<RegionDeTabla> regiones;  // labelled tables whose rows did not agree, odd rows of others
  std::vector<ColumnaDeTabla> columnas; // every column of the tables read, for the column pass
};

// The names of the text's layout: delimited tables, aligned tables, label lines, record
// blocks and surname lists, in that order, each over all the lines. Appends person spans to
// `tramos` (through the assembler, which also fills `rangos`) and hands back the tables seen.
NombresDePersona detectar_nombres_de_persona(std::string_view texto, const CatalogoDeReglas& catalogo,
                                             std::vector<Tramo>& tramos, RangosDeNombres& rangos,
                                             MemoriasDeLaLlamada* memorias = nullptr);
// The same over the text's layout lines (`lineas_de_la_maqueta` of it), when the caller holds
// them already for another layout pass, and with the cells of the lines with a tab when that
// pass cut them all.
NombresDePersona detectar_nombres_de_persona(std::string_view texto, const std::vector<TramoDePalabra>& lineas,
                                             const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                                             RangosDeNombres& rangos, MemoriasDeLaLlamada* memorias,
                                             const CeldasDeLasLineasConTabulador* celdas_con_tabulador = nullptr);

struct ContextoDeRevision {
  std::string_view texto;
  const CatalogoDeReglas& catalogo;
  MemoriasDeLaLlamada* memorias = nullptr;  // the run's memo for the word classifier
  // The profile's part of that memo, found once for the whole review rather than per piece.
  MemoDeClases* memo_de_clases = motor::memo_de_clases(catalogo, memorias);
};

// What the review made of a span's bytes and code: a text names the same people again and
// again, and the verdict on the same words is the same wherever they stand, but for the label
// that may stand before them. Open addressing under a keyed hash of the bytes, kept at most
// half full; the bytes are views into the reviewed text.
class VeredictosDeLaRevision {
 public:
  // Bits of a verdict: the span is dropped wherever it stands, or unless a label stands before it.
  static constexpr uint8_t kSiempre = 1, kSalvoTrasRotulo = 2;
  // The verdict kept for these bytes and code, or nullptr; `guardar` keeps one.
  const uint8_t* buscar(std::string_view texto, uint8_t categoria) const noexcept;
  void guardar(std::string_view texto, uint8_t categoria, uint8_t veredicto);

 private:
  struct Visto {
    std::string_view texto;
    uint8_t categoria;
    uint8_t veredicto;
  };
  uint64_t mezcla(std::string_view texto, uint8_t categoria) const noexcept;
  void crecer();
  std::vector<Visto> vistos_;
  std::vector<uint32_t> huecos_;  // a verdict's number plus one, 0 free
  uint64_t semilla_ = 0;
};

// The review of the person and labelled-party spans the name stage appended: a pull
// sequence over `tramos`, one span to drop at a time, in list order.
struct RevisionDePersonas {
  const ContextoDeRevision& contexto;
  std::span<const Tramo> tramos;
  size_t posicion = 0;  // the next span to examine
  VeredictosDeLaRevision veredictos = {};
};

// The (start, end) of the next span (code 236 or 234) that reads as ordinary words rather
// than a person's name, or none when the spans run out. The spans are left alone: the
// caller removes them.
std::optional<RangoDeBytes> revisar_personas_halladas(RevisionDePersonas& revision);

// Whether some piece is neither wholly a label the classifier knows nor made only of
// generic words; sets `visto` at the first piece that is not blank.
bool hay_pieza_sin_explicar(bool& visto, const CatalogoDeReglas& catalogo, MemoriasDeLaLlamada* memorias,
                            std::span<const std::string_view> piezas);

// The longest classified tail among the last five words of a short text ("<" and ">"
// separate words too): its byte offset and its word class; class 255 when none.
struct ColaClasificada {
  size_t desplazamiento = 0;
  uint8_t clase = 255;
};
ColaClasificada categoria_de_la_cola(std::string_view texto, const CatalogoDeReglas& catalogo,
                                     MemoriasDeLaLlamada* memorias);

}  // namespace motor
