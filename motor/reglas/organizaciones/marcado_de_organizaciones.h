// How the organisation recogniser writes into the running span list: a candidate is
// appended only where no span lies, never merged; a name that wraps organisation spans
// found earlier is marked only in the gaps around them.
//
// The list may hold many spans and the recogniser asks about many candidates, so the spans
// present when the call starts are indexed once (sorted by start, with the largest end of
// each subtree of an implicit search tree) and the spans the call appends, which never
// overlap one another, are kept in a search tree by start apart: a question or an append
// anywhere in the text costs a logarithm, not a walk of the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

class ListaDeOrganizaciones {
 public:
  // REQUIRES: `tramos` outlives this object and changes only through it.
  explicit ListaDeOrganizaciones(std::vector<Tramo>& tramos);

  // Whether some span overlaps [inicio, fin) (a < fin and inicio < b; touching is no overlap).
  bool solapa(uint64_t inicio, uint64_t fin) const noexcept;

  // `solapa(posicion, posicion + 1)`, some span covering the byte at `posicion`, for a walk
  // over the text that asks many positions, mostly in increasing order: the answer is read
  // from the largest end of the spans that start at or before the position, found by
  // galloping on from the last question's place, with none of the walks over the spans
  // that an overlap question makes.
  // REQUIRES: the list does not change while the object is used.
  class Cobertura {
   public:
    explicit Cobertura(const ListaDeOrganizaciones& lista) noexcept : lista_(lista) {}
    bool cubre(uint64_t posicion) noexcept;

   private:
    const ListaDeOrganizaciones& lista_;
    size_t dedo_previos_ = 0;
    size_t dedo_nuevos_ = 0;
  };
  // The spans that overlap [inicio, fin).
  std::vector<Tramo> solapados(uint64_t inicio, uint64_t fin) const;
  // The same in storage the list keeps from call to call, as the marking of every candidate
  // name asks: valid, and free to reorder, until the next call.
  std::vector<Tramo>& solapados_en_borrador(uint64_t inicio, uint64_t fin);
  // The same, or nullptr as soon as one of them is not an organisation span or covers the
  // whole range: the answer that ends the marking of most candidates, found before the rest
  // are gathered and sorted.
  std::vector<Tramo>* solapados_de_organizacion_sin_cubrir(uint64_t inicio, uint64_t fin);
  // A span that covers [inicio, fin) whole, if the list holds one.
  std::optional<RangoDeBytes> cubierta_por(uint64_t inicio, uint64_t fin) const;
  // Appends an organisation span (category 237, confidence 1, flag 0).
  // REQUIRES: no span overlaps it.
  void anadir(uint64_t inicio, uint64_t fin);

  const std::vector<Tramo>& tramos() const noexcept { return tramos_; }

  // How many times spans were removed: an answer about the list kept since is good while
  // this stays the same, as the list otherwise only grows.
  size_t retiradas() const noexcept { return retiradas_; }
  // Removes the spans within [desde, hasta) (`quitar_tramos_dentro`); the index follows.
  void quitar_dentro(uint64_t desde, uint64_t hasta);
  // Removes the one-word person spans within [desde, hasta] (`conservar_tramo_de_persona`).
  void quitar_personas_de_una_palabra(std::string_view texto, uint64_t desde, uint64_t hasta);

 private:
  // The index of the spans present at the list's making is made on the first question that
  // reads it: a call that asks none, as over a text of many spans and no candidate name,
  // makes none.
  void asegurar_indice() const {
    if (!indexado_) indexar();
  }
  void indexar() const;
  bool ordenar_previos_por_cifras() const;
  // The largest ends of the index made again for its present spans.
  void rehacer_mayores() const;
  // Removes the spans `quitar` picks, keeping the order of the rest, and brings the index
  // along without sorting it again (see there).
  template <typename Quitar>
  void retirar(Quitar&& quitar);
  // Calls cada(inicio, fin) for the appended spans from the last one starting at or before
  // `inicio` that reaches past it, in order of start, while they start before `fin`; stops
  // when cada answers true, answering true.
  template <typename Cada>
  bool recorrer_nuevos(uint64_t inicio, uint64_t fin, Cada&& cada) const;

  // A span's end is read from the list through its position: a text holds tens of thousands
  // of spans, and the index and the copy its sort makes are a third smaller without it.
  struct Previo {
    uint64_t inicio;
    uint32_t posicion;  // in the span list
  };
  uint64_t fin_de(const Previo& p) const noexcept { return tramos_[p.posicion].fin; }
  template <typename Cada>
  bool recorrer(size_t desde, size_t hasta, uint64_t inicio, uint64_t fin, Cada& cada) const;
  template <typename Cada>
  bool recorrer_solapados(uint64_t inicio, uint64_t fin, Cada& cada) const;

  std::vector<Tramo>& tramos_;
  size_t retiradas_ = 0;
  size_t por_indexar_;                // the spans present at the list's making
  mutable bool indexado_ = false;
  mutable std::vector<Previo> previos_;      // sorted by start
  // Per node of the implicit tree over `previos_`; empty until a question needs it.
  mutable std::vector<uint64_t> mayor_fin_;
  mutable std::vector<uint64_t> mayor_fin_hasta_;  // the largest end over previos_[0, k], per k
  // Appended by this call, pairwise apart. Most come in order of start and are kept in a
  // sorted array, each append one slot; one starting at or before a start kept already goes
  // into the tree, which then answers the questions together with the array.
  struct Nuevo {
    uint64_t inicio, fin;
  };
  std::vector<Nuevo> nuevos_en_orden_;
  std::multimap<uint64_t, uint64_t> nuevos_;
  mutable std::vector<uint32_t> posiciones_;  // scratch of `solapados`
  mutable std::vector<Previo> otros_;         // scratch of the index's sorts and merges
  // Where the last searches of `previos_` and `nuevos_en_orden_` ended: the candidates come
  // mostly in text order, so the next search gallops on from there.
  mutable size_t dedo_previos_ = 0;
  mutable size_t dedo_nuevos_ = 0;
  std::vector<Tramo> borrador_;               // of `solapados_en_borrador`
  // The overlap question's answer without the index, while the spans present at the list's
  // making are the runs they came in: where each run starts (and the end), empty when the
  // runs are too many; the largest end of each run's prefix, per span; a finger per run.
  mutable bool corridas_preparadas_ = false;
  mutable std::vector<size_t> cortes_;
  mutable std::vector<uint64_t> mayor_fin_en_corrida_;
  mutable std::vector<size_t> dedos_de_corridas_;
  mutable size_t ultima_corrida_ = 0;  // the run that answered the last overlap found
  bool preparar_corridas() const;
  bool solapa_en_corridas(uint64_t inicio, uint64_t fin) const noexcept;
  void llenar_solapados(uint64_t inicio, uint64_t fin, std::vector<Tramo>& salida) const;
  // The spans of the previous ones at `posiciones_`, in list order, then the appended ones
  // that overlap [inicio, fin), into `salida`.
  void reunir_solapados(uint64_t inicio, uint64_t fin, std::vector<Tramo>& salida) const;
};

// Appends [inicio, fin) unless a span overlaps it: the recogniser's plain emission rule.
void anadir_organizacion_si_libre(ListaDeOrganizaciones& lista, uint64_t inicio, uint64_t fin);

// Marks a name that may wrap organisation spans found before: the free range whole, or the
// gaps around inner organisation spans that a word test lets through. Whether it appended.
bool marcar_organizacion_envolvente(ListaDeOrganizaciones& lista, std::string_view texto, uint64_t inicio,
                                    uint64_t fin);
// The same with the list's answer for the range at hand: `dentro`, what
// `solapados_de_organizacion_sin_cubrir(inicio, fin)` gave when it gave a list.
// REQUIRES: no call to the list since that answer.
bool marcar_organizacion_envolvente_en(ListaDeOrganizaciones& lista, std::string_view texto, uint64_t inicio,
                                       uint64_t fin, std::vector<Tramo>& dentro);

// Marks every gap between the organisation spans inside the range, trimmed of white space,
// "," and "&"; nothing when a span of another kind, or one starting before the range, is there.
void marcar_huecos_como_organizacion(ListaDeOrganizaciones& lista, std::string_view texto, uint64_t inicio,
                                     uint64_t fin);

// The end of a name moved over one closing full stop, unless its last word is an acronym
// without dots (IBM. ends before the stop; Inc. and S.A. take it).
uint64_t fin_con_punto(std::string_view texto, uint64_t fin);

// Removes the spans lying within [desde, hasta), keeping the order of the rest.
void quitar_tramos_dentro(std::vector<Tramo>& tramos, uint64_t desde, uint64_t hasta);

// False only for a one-word person span within [desde, hasta): the keep test of the filter
// that clears such a span out of the way of a firm's name.
bool conservar_tramo_de_persona(std::string_view texto, uint64_t desde, uint64_t hasta, const Tramo& t) noexcept;

}  // namespace motor
