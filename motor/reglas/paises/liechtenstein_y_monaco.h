// The Liechtenstein and Monaco blocks of the per-word loop. Liechtenstein (with the German
// rules on): a person identification number after its word, the commercial-register number
// "FL-" with its recursive check digit, five-digit insurance and tax numbers, "FL" plates,
// seven-digit telephone numbers and the postcodes 9485-9498 with their locality. Monaco
// (with the French rules on): the trade-register number (RCI), the statistical number (NIS),
// four-character plates and eight-digit telephone numbers in pairs.
//
// Most of these numbers are short digit runs without a check, so each rule asks the words
// before the candidate on its line, and some ask whether the text points to the country.
//
// Thread rule: pure, apart from the Liechtenstein signal's answer kept in the run record.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace motor {

struct PasadaDeLasReglas;

void liechtenstein_de_la_palabra(PasadaDeLasReglas& p, size_t palabra);
void monaco_de_la_palabra(PasadaDeLasReglas& p, size_t palabra);
// The checks of both one by one, for the shapes their dispatch hands each (the parts of
// their rows in motor/reglas/etapas_de_las_reglas.cpp).
void numeros_de_liechtenstein_de_la_palabra(PasadaDeLasReglas& p, size_t palabra);
void matricula_de_liechtenstein_de_la_palabra(PasadaDeLasReglas& p, size_t palabra);
void telefono_de_liechtenstein_de_la_palabra(PasadaDeLasReglas& p, size_t palabra);
void codigo_postal_de_liechtenstein_de_la_palabra(PasadaDeLasReglas& p, size_t palabra);
void rci_y_nis_de_monaco_de_la_palabra(PasadaDeLasReglas& p, size_t palabra);
void matricula_de_monaco_de_la_palabra(PasadaDeLasReglas& p, size_t palabra);
void telefono_de_monaco_de_la_palabra(PasadaDeLasReglas& p, size_t palabra);

// Whether the text points to Liechtenstein: its telephone prefix ("+423", "00423"), or a
// word of 4 to 20 letters and digits that names the country, its people or its towns.
bool senales_de_liechtenstein(std::string_view texto);
// The same for the run's text, evaluated once per run.
bool senales_de_liechtenstein(const PasadaDeLasReglas& p);

// Eleven ASCII digits whose last is the recursive modulo-10 check digit of the first ten
// (carry table 0 9 4 6 8 2 7 1 3 5).
bool control_recursivo_de_once(std::string_view once) noexcept;

// The kind code of a Monaco trade-register number: "C", "P", "S" or "SC".
bool es_codigo_rci(std::string_view codigo) noexcept;

// Whether one of the first four folded words before a candidate (nearest first) is "rci".
bool rci_entre_las_primeras(std::span<const std::string> plegadas) noexcept;

}  // namespace motor
