// The rules of the German pass, tried in a fixed order at every token of one walk over the
// token list: company names with a German legal form, people after forms of address, in
// salutations, signatures and court cases, dates, and street addresses with postcodes.
// German writes every noun with a capital, so no rule takes a capitalised word for a name
// on its own: each one starts at a legal form, a form of address, a greeting, a closing
// formula, a date marker or a street word, and the words around it must look like a name.
//
// Thread rule: no state beyond one walk; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

struct CatalogoDeReglas;
struct ListaVelada;

// What every rule of one walk reads: the text, its tokens, the catalogue, the span list
// the rules append to, and two flags noted once per text.
struct PaseAleman {
  std::string_view texto;
  std::span<const TramoDePalabra> fichas;
  const CatalogoDeReglas& catalogo;
  std::vector<Tramo>& tramos;
  bool con_barra_y_punto = false;  // the text holds "/." somewhere (court parties)
  bool ocr = false;                // the text was read by character recognition

  size_t cuantas() const noexcept { return fichas.size(); }
  std::string_view ficha(size_t k) const noexcept {
    return texto.substr(fichas[k].inicio, fichas[k].fin - fichas[k].inicio);
  }
  // The gap between tokens k - 1 and k. REQUIRES: 0 < k < cuantas().
  std::string_view hueco_antes(size_t k) const noexcept {
    return texto.substr(fichas[k - 1].fin, fichas[k].inicio - fichas[k - 1].fin);
  }
  void anadir(size_t inicio, size_t fin, uint8_t categoria, uint8_t confianza = 1) {
    tramos.push_back(Tramo{inicio, fin, categoria, confianza, 0});
  }
};

// ---- Notions every rule shares ----

// Token k follows token k - 1 on the same line with white space between them only, after
// one optional hyphen; an empty gap or a lone hyphen is no join.
bool unida_a_la_anterior(const PaseAleman& p, size_t k) noexcept;
// The gap is exactly one or two ASCII spaces.
bool uno_o_dos_espacios(std::string_view hueco) noexcept;
// The first character is A to Z or an upper-case letter.
bool mayuscula_inicial(std::string_view palabra) noexcept;
// Every character is a small letter (ASCII or Unicode); false for the empty word.
bool todo_minusculas(std::string_view palabra) noexcept;
// A-Z lowered and Latin-1 accents folded (`plegar_texto_simple`), then lower-cased.
std::string palabra_plegada_aleman(std::string_view palabra);
// The word, folded, is an entry of the list.
bool en_lista(const ListaVelada& lista, std::string_view palabra) noexcept;
// The token's ASCII letters and digits, folded and lower-cased (GmbH, e.V. and e.K. give
// "gmbh", "ev" and "ek"), on the stack; empty for a word of more than 15 of them, as no
// legal form is that long.
struct FormaCorta {
  char letras[15];
  size_t largo = 0;
  std::string_view vista() const noexcept { return {letras, largo}; }
  bool operator==(std::string_view otra) const noexcept { return vista() == otra; }
};
FormaCorta forma_corta(std::string_view palabra) noexcept;
// Whether a byte of the word is outside a to z (a capital, a dot, a digit).
bool tiene_byte_fuera_de_minusculas(std::string_view palabra) noexcept;

// ---- The rule groups, in the order of the walk ----

// Company names with a German legal form (rules C1 to C6) at token i.
void empresas_en_aleman(PaseAleman& p, size_t i);
// People and dates (rules P1 to P4, D1 to D3, P5 to P9) at token i.
void personas_y_fechas_en_aleman(PaseAleman& p, size_t i);
// Street addresses and postcodes (rules A1 to A4) at token i.
void direcciones_en_aleman(PaseAleman& p, size_t i);

}  // namespace motor
