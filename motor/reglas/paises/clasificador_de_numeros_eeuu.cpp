/*
 * Turns a token into upper-cased characters and group lengths, then sorts it among the United
 * States numbers by grouping, prefix and checksum. Both public classifiers end in the same private
 * function, which reads a view, so its input may sit in a NumeroEnGrupos or in stack buffers. The
 * validity tests know nothing of grouping; the classifier calls them only once length and grouping
 * fit.
 */
#include "motor/reglas/paises/clasificador_de_numeros_eeuu.h"

#include <algorithm>
#include <initializer_list>
#include <span>

#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The letters a beneficiary identifier may hold: those that cannot be read as a digit or
// as each other.
bool letra_de_medicare(char c) noexcept {
  return es_mayuscula_ascii(c) && c != 'B' && c != 'I' && c != 'L' && c != 'O' && c != 'S' && c != 'Z';
}

bool es_medicare(std::string_view c) noexcept {
  const auto letra_o_cifra = [](char x) { return letra_de_medicare(x) || es_cifra_ascii(x); };
  return c.size() == 11 && c[0] >= '1' && c[0] <= '9' && letra_de_medicare(c[1]) && letra_o_cifra(c[2]) &&
         es_cifra_ascii(c[3]) && letra_de_medicare(c[4]) && letra_o_cifra(c[5]) && es_cifra_ascii(c[6]) &&
         letra_de_medicare(c[7]) && letra_de_medicare(c[8]) && es_cifra_ascii(c[9]) && es_cifra_ascii(c[10]);
}

// Reads two bytes unchecked: the caller must have made sure that both are there and are digits.
int dos_cifras(std::string_view s) noexcept { return (s[0] - '0') * 10 + (s[1] - '0'); }

// A token cut at its separators, as the classifier reads it.
struct VistaDeGrupos {
  std::string_view compacto;
  std::span<const uint8_t> grupos;
};

// Cuts the token as `grupos_de_un_numero` does, handing each character kept and each group
// closed to the caller; false when the token has no groups.
template <typename Caracter, typename Grupo>
bool cortar_en_grupos(std::string_view ficha, Caracter&& caracter, Grupo&& grupo) {
  if (ficha.empty()) return false;
  uint8_t actual = 0;
  for (const char c : ficha) {
    if (es_cifra_ascii(c) || es_mayuscula_ascii(c) || (c >= 'a' && c <= 'z')) {
      caracter(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
      // The count stops at 255 instead of wrapping, so a run of 260 characters cannot pass for a
      // group of 4.
      if (actual < 255) ++actual;
    } else if (c == ' ' || c == '-') {
      // Nothing counted since the last cut means a leading or doubled separator. Characters
      // already handed over are left for the caller to drop.
      if (actual == 0) return false;
      grupo(actual);
      actual = 0;
    } else {
      return false;
    }
  }
  if (actual == 0) return false;
  grupo(actual);
  return true;
}

// Declared early because the public functions call it; the definition is in the second unnamed
// namespace below.
ClasificacionEeuu clasificar(const VistaDeGrupos& n) noexcept;

}  // namespace

std::optional<NumeroEnGrupos> grupos_de_un_numero(std::string_view ficha) {
  NumeroEnGrupos n;
  if (!cortar_en_grupos(ficha, [&](char c) { n.compacto.push_back(c); }, [&](uint8_t g) { n.grupos.push_back(g); }))
    return std::nullopt;
  return n;
}

std::optional<ClasificacionEeuu> clasificar_ficha_de_eeuu(std::string_view ficha) {
  // A short token, as the numbers asked about are, is cut on the stack: no group of it is
  // empty, so it has at most half its bytes, rounded up, of groups.
  constexpr size_t kCorta = 32;
  if (ficha.size() > kCorta) {
    const std::optional<NumeroEnGrupos> n = grupos_de_un_numero(ficha);
    if (!n) return std::nullopt;
    return clasificar_numero_de_eeuu(*n);
  }
  char compacto[kCorta];
  // With 32 bytes there are 16 groups at most, since k groups take at least 2k - 1 bytes. The
  // writes below rely on this and check no bounds.
  uint8_t grupos[kCorta / 2 + 1];
  size_t caracteres = 0, cuantos = 0;
  if (!cortar_en_grupos(ficha, [&](char c) { compacto[caracteres++] = c; }, [&](uint8_t g) { grupos[cuantos++] = g; }))
    return std::nullopt;
  // The views point into this frame, which is enough because the result keeps no reference to
  // them.
  return clasificar({std::string_view(compacto, caracteres), std::span<const uint8_t>(grupos, cuantos)});
}

VeredictoSsn ssn_valido(std::string_view d) noexcept {
  if (d.size() != 9 || !cifras_ascii_o_vacio(d)) return VeredictoSsn::NoValido;
  if (d.substr(3, 2) == "00" || d.substr(5, 4) == "0000") return VeredictoSsn::NoValido;
  // Only the two digits after the first are added: 123456789 gives 100 + 23, area 123.
  const int area = (d[0] - '0') * 100 + dos_cifras(d.substr(1));
  if (area == 0 || area == 666) return VeredictoSsn::NoValido;
  return area >= 900 ? VeredictoSsn::Itin : VeredictoSsn::Ssn;
}

bool prefijo_ein_valido(std::string_view d) noexcept {
  if (d.size() < 2 || !es_cifra_ascii(d[0]) || !es_cifra_ascii(d[1])) return false;
  const int p = dos_cifras(d);
  return (p >= 1 && p <= 6) || (p >= 10 && p <= 16) || (p >= 20 && p <= 27) || (p >= 30 && p <= 48) ||
         (p >= 50 && p <= 68) || (p >= 71 && p <= 77) || (p >= 80 && p <= 88) || (p >= 90 && p <= 95) || p == 98 ||
         p == 99;
}

bool es_numero_de_ruta_aba(std::string_view d) noexcept {
  if (d.size() != 9 || !cifras_ascii_o_vacio(d)) return false;
  const int p = dos_cifras(d);
  if (!(p <= 12 || (p >= 21 && p <= 32) || (p >= 61 && p <= 72) || p == 80)) return false;
  // For 123456780 the sum is 3 + 14 + 3 + 12 + 35 + 6 + 21 + 56 + 0 = 150, a multiple of 10.
  int suma = 0;
  static constexpr int kPesos[3] = {3, 7, 1};
  for (size_t k = 0; k < 9; ++k) suma += kPesos[k % 3] * (d[k] - '0');
  return suma % 10 == 0;
}

ClasificacionEeuu clasificar_numero_de_eeuu(const NumeroEnGrupos& n) noexcept {
  return clasificar({n.compacto, n.grupos});
}

namespace {

ClasificacionEeuu clasificar(const VistaDeGrupos& n) noexcept {
  ClasificacionEeuu r;
  const std::string_view c = n.compacto;
  const auto grupos_son = [&](std::initializer_list<uint8_t> g) {
    return n.grupos.size() == g.size() && std::equal(g.begin(), g.end(), n.grupos.begin());
  };
  // Has to come before the next test, which returns for any token that holds a letter.
  if (c.size() == 11 && (grupos_son({11}) || grupos_son({4, 3, 4})) && es_medicare(c)) {
    r.clase = ClaseDeNumeroEeuu::Medicare;
    return r;
  }
  if (!cifras_ascii_o_vacio(c)) {
    if (n.grupos.size() == 1 && c.size() >= 8 && c.size() <= 13 && es_mayuscula_ascii(c[0]) && cifras_ascii_o_vacio(c.substr(1)))
      r.clase = ClaseDeNumeroEeuu::LetraYCifras;
    return r;
  }
  if (c.size() != 9) return r;
  if (n.grupos.size() == 1) {
    r.aba = es_numero_de_ruta_aba(c);
    r.ssn = ssn_valido(c);
    const bool ein = prefijo_ein_valido(c);
    // Nine digits that fit neither reading get a class only if the routing checksum holds;
    // otherwise it stays Ninguna.
    if (r.ssn == VeredictoSsn::NoValido && !ein) {
      if (r.aba) r.clase = ClaseDeNumeroEeuu::NueveCifras;
      return r;
    }
    // The readings overlap, so aba and ssn stay filled beside the class and the caller can see
    // each one that fits.
    r.clase = ein ? ClaseDeNumeroEeuu::NueveCifrasConEin : ClaseDeNumeroEeuu::NueveCifras;
    return r;
  }
  if (grupos_son({2, 7})) {
    // The prefix alone decides here: the seven digits after the separator are not checked.
    if (prefijo_ein_valido(c)) r.clase = ClaseDeNumeroEeuu::Ein;
    return r;
  }
  if (grupos_son({3, 2, 4})) {
    r.ssn = ssn_valido(c);
    if (r.ssn != VeredictoSsn::NoValido) r.clase = ClaseDeNumeroEeuu::SeguroSocial;
  }
  return r;
}

}  // namespace

}  // namespace motor
