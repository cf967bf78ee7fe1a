/*
 * Checks the two halves of an Irish postcode and, as a separate job, pushes a postcode span with
 * the category and confidence its surroundings allow. The check pushes nothing and the push checks
 * nothing: it records whatever range it is given, so a caller that wants only valid codes must ask
 * first. The key list is turned at compile time into sorted numbers, which the check searches. Of
 * the two push routines, the one taking a phrase table only looks for the phrase and hands the
 * answer to the other.
 */
#include "motor/reglas/paises/eircode.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "motor/comun/utf8.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr uint8_t kEircode = categoria::kIeEircode;
constexpr uint8_t kCodigoPostal = categoria::kDireccion;

// The published routing keys, in byte order for the binary search.
constexpr std::array<std::string_view, 139> kClavesDeRuta = {
    "A41", "A42", "A45", "A63", "A67", "A75", "A81", "A82", "A83", "A84", "A85", "A86",
    "A91", "A92", "A94", "A96", "A98", "C15", "D01", "D02", "D03", "D04", "D05", "D06",
    "D07", "D08", "D09", "D10", "D11", "D12", "D13", "D14", "D15", "D16", "D17", "D18",
    "D20", "D22", "D24", "D6W", "E21", "E25", "E32", "E34", "E41", "E45", "E53", "E91",
    "F12", "F23", "F26", "F28", "F31", "F35", "F42", "F45", "F52", "F56", "F91", "F92",
    "F93", "F94", "H12", "H14", "H16", "H18", "H23", "H53", "H54", "H62", "H65", "H71",
    "H91", "K32", "K34", "K36", "K45", "K56", "K67", "K78", "N37", "N39", "N41", "N91",
    "P12", "P14", "P17", "P24", "P25", "P31", "P32", "P36", "P43", "P47", "P51", "P56",
    "P61", "P67", "P72", "P75", "P81", "P85", "R14", "R21", "R32", "R35", "R42", "R45",
    "R51", "R56", "R93", "R95", "T12", "T23", "T34", "T45", "T56", "V14", "V15", "V23",
    "V31", "V35", "V42", "V92", "V93", "V94", "V95", "W12", "W23", "W34", "W91", "X35",
    "X42", "X91", "Y14", "Y21", "Y25", "Y34", "Y35",
};
// A key added out of order stops the build, where the binary search would otherwise miss keys
// silently. Too few keys for the array size fail here too, since the empty entries left at the end
// sort before "Y35".
static_assert(std::is_sorted(kClavesDeRuta.begin(), kClavesDeRuta.end()));

constexpr std::string_view kLetrasDelIdentificador = "ACDEFHKNPRTVWXY";

bool es_caracter_del_identificador(char c) noexcept {
  return (c >= '0' && c <= '9') || kLetrasDelIdentificador.find(c) != std::string_view::npos;
}

// Whether one of the last four characters of the range that are not blanks is an ASCII letter.
bool letra_al_final(std::string_view texto, size_t inicio, size_t fin) noexcept {
  size_t p = fin, vistos = 0;
  // A letter ends the walk at once, so `vistos` counts the other non-blank characters. "D02 X285"
  // reaches X as its fourth character and answers true; "D6W 1234" stops after 4, 3, 2, 1 and
  // never sees the W of the key.
  while (p > inicio && vistos < 4) {
    size_t antes = 0;
    const char32_t c = leer_caracter_anterior(texto, p, &antes);
    p = antes;
    if (es_blanco_ascii_o_salto_de_pagina(c)) continue;
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
    ++vistos;
  }
  return false;
}

// The routing keys as numbers, their three bytes big-endian: the same byte order, so the
// same sorted order, and a search that compares numbers instead of strings.
constexpr uint32_t numero_de_clave(std::string_view c) noexcept {
  // "D02" becomes 0x443032. The bytes are not checked for, so `c` must hold at least three.
  return (uint32_t{static_cast<unsigned char>(c[0])} << 16) | (uint32_t{static_cast<unsigned char>(c[1])} << 8) |
         uint32_t{static_cast<unsigned char>(c[2])};
}
constexpr std::array<uint32_t, kClavesDeRuta.size()> kNumerosDeRuta = [] {
  std::array<uint32_t, kClavesDeRuta.size()> n{};
  for (size_t k = 0; k < kClavesDeRuta.size(); ++k) n[k] = numero_de_clave(kClavesDeRuta[k]);
  return n;
}();
static_assert(std::is_sorted(kNumerosDeRuta.begin(), kNumerosDeRuta.end()));
// Every key has a digit second, so a key without one leaves before the search.
static_assert(std::all_of(kClavesDeRuta.begin(), kClavesDeRuta.end(),
                          [](std::string_view c) { return c[1] >= '0' && c[1] <= '9'; }));

}  // namespace

bool eircode_valido(std::string_view clave, std::string_view identificador) noexcept {
  // The lengths must be tested first: the lines below read the key's bytes by index.
  if (clave.size() != 3 || identificador.size() != 4) return false;
  if (clave[1] < '0' || clave[1] > '9') return false;
  if (!std::binary_search(kNumerosDeRuta.begin(), kNumerosDeRuta.end(), numero_de_clave(clave))) return false;
  return std::all_of(identificador.begin(), identificador.end(), es_caracter_del_identificador);
}

void anadir_codigo_postal(std::string_view texto, size_t inicio, size_t fin, const TablaDeFrases& rotulos,
                          std::vector<Tramo>& tramos) {
  anadir_codigo_postal(texto, inicio, fin, frase_de_tabla_antes(texto, inicio, rotulos), tramos);
}

void anadir_codigo_postal(std::string_view texto, size_t inicio, size_t fin, bool rotulado, std::vector<Tramo>& tramos) {
  // The category takes either sign, the confidence only the phrase: an unlabelled "D02 X285" is an
  // Eircode with confidence 1.
  const uint8_t categoria = rotulado || letra_al_final(texto, inicio, fin) ? kEircode : kCodigoPostal;
  tramos.push_back({inicio, fin, categoria, static_cast<uint8_t>(rotulado ? 2 : 1), 0});
}

}  // namespace motor
