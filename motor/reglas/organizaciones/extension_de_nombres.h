// How far a company name reaches from an anchor word: the run of name words after a joining
// or introducing word, the introducing keywords in their setting, the name that ends at a
// word read leftwards, and the veto several rules apply to a range before they mark it.
// Nothing here marks a span; the callers do.
#pragma once

#include <cstddef>
#include <string_view>

namespace motor {

struct ReconocimientoDeOrganizaciones;

// The run of name words after word i: ok when it may stand as (the rest of) a name; `ultima`
// is its last word (used only when ok).
struct Continuacion {
  bool ok = false;
  size_t ultima = 0;
};

// A capitalised word or an acronym that is no stop word.
bool es_palabra_de_nombre_tras_enlace(ReconocimientoDeOrganizaciones& r, size_t j);
// Up to five name words after the joining word i, connectors crossed but never last. With
// `directo` false the run may hold no company word and, alone, be no common word.
Continuacion continuacion_tras_enlace(ReconocimientoDeOrganizaciones& r, size_t i, bool directo);
// Word a is an introducing keyword of a switched-on language after an allowed word (la empresa,
// the company, die Firma), and a name follows it.
Continuacion nombre_tras_palabra_clave(ReconocimientoDeOrganizaciones& r, size_t a);
// Whether one word's text may belong to a company name read leftwards.
bool es_palabra_para_la_izquierda(std::string_view w);
// The first word of the name that ends at word a: at most two more words over single spaces
// per stretch, at most two ", " or " & " separators crossed in all.
size_t extender_por_la_izquierda(ReconocimientoDeOrganizaciones& r, size_t a);
// Words a to b hold, or follow, a vetoed word, hold a vetoed pair, or open with a word of
// the state or a German public body.
bool rango_con_palabra_vetada(ReconocimientoDeOrganizaciones& r, size_t a, size_t b);

}  // namespace motor
