#include "motor/reglas/independientes/formas_de_codigo.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

bool es_separador_de_fecha(char c) noexcept { return c == '-' || c == '.' || c == '/'; }

// The value of a piece of at most nine digits.
uint32_t valor(std::string_view s) noexcept {
  uint32_t v = 0;
  for (const char c : s) v = v * 10 + static_cast<uint32_t>(c - '0');
  return v;
}

bool es_anio(uint32_t v) noexcept { return v >= 1900 && v <= 2100; }

// Up to three pieces of digits between date separators; none when a piece is empty,
// holds anything but digits or is longer than `maximo`, or when there are more pieces.
struct PiezasDeFecha {
  std::string_view piezas[3];
  size_t cuantas = 0;
};

std::optional<PiezasDeFecha> piezas_de_fecha(std::string_view ficha, size_t maximo) noexcept {
  PiezasDeFecha r;
  size_t desde = 0;
  for (size_t i = 0; i <= ficha.size(); ++i) {
    if (i < ficha.size() && !es_separador_de_fecha(ficha[i])) continue;
    if (r.cuantas == 3) return std::nullopt;
    const std::string_view pieza = ficha.substr(desde, i - desde);
    if (pieza.empty() || pieza.size() > maximo || hay_no_digito(pieza)) return std::nullopt;
    r.piezas[r.cuantas++] = pieza;
    desde = i + 1;
  }
  return r;
}

}  // namespace

bool es_cifras_guion_palabra(std::string_view ficha) noexcept {
  const size_t guion = ficha.find('-');
  if (guion == std::string_view::npos || guion < 1 || guion > 3 || hay_no_digito(ficha.substr(0, guion))) return false;
  const std::string_view palabra = ficha.substr(guion + 1);
  if (palabra.size() < 3) return false;
  for (const char c : palabra)
    if (c < 'a' || c > 'z') return false;
  return true;
}

bool parece_ordinal(std::string_view ficha) noexcept {
  size_t d = 0;
  while (d < ficha.size() && es_cifra_ascii(ficha[d])) ++d;
  const std::string_view sufijo = ficha.substr(d);
  if (d == 1 || d == 2) {
    for (const std::string_view s : {"st", "nd", "rd", "th", "er", "re", "nde"})
      if (sufijo == s) return true;
    return d == 2 && sufijo == "s";
  }
  return d == 4 && (sufijo == "s" || sufijo == "er");
}

namespace {

// The date or year test of `parece_fecha_o_anio` once a token is cut into its pieces.
bool fecha_de_las_piezas(const PiezasDeFecha* p) noexcept {
  if (p == nullptr || p->cuantas < 2) return false;
  const std::string_view a = p->piezas[0], b = p->piezas[1];
  const uint32_t va = valor(a), vb = valor(b);
  if (p->cuantas == 2) {
    if (b.size() == 4 && va != 0 && va <= 12 && es_anio(vb)) return true;
    if (a.size() == 4 && es_anio(va)) {
      if (vb >= 1 && vb <= 12) return true;
      if (b.size() == 2 && vb == (va + 1) % 100) return true;
      return b.size() == 4 && es_anio(vb);
    }
    return false;
  }
  const std::string_view c = p->piezas[2];
  const uint32_t vc = valor(c);
  if (va == 0) return false;
  if (va > 31) return a.size() == 4 && es_anio(va) && vb >= 1 && vb <= 12 && vc >= 1 && vc <= 31;
  return vb >= 1 && vb <= 12 && c.size() >= 2;
}

}  // namespace

bool parece_fecha_o_anio(std::string_view ficha) noexcept {
  if (ficha.size() == 4 && !hay_no_digito(ficha)) return es_anio(valor(ficha));
  const auto p = piezas_de_fecha(ficha, 4);
  return fecha_de_las_piezas(p ? &*p : nullptr);
}

namespace {

// The last tests of `parece_codigo_de_referencia`, once its bytes have passed: a version
// number, and then what the bytes held spares the rest: a word with a letter is no date
// nor year, only one with a hyphen can be digits, a hyphen and a word, and one without a
// letter is neither that nor an ordinal.
[[gnu::always_inline]] inline bool sin_version_ni_fecha(std::string_view ficha, bool letra, bool guion) noexcept {
  if ((ficha[0] == 'V' || ficha[0] == 'v') && es_cifra_ascii(ficha[1])) {
    bool version = true;
    for (size_t i = 1; i < ficha.size() && version; ++i)
      version = es_cifra_ascii(ficha[i]) || ficha[i] == '-' || ficha[i] == '.';
    if (version) return false;
  }
  if (letra) return !(guion && es_cifras_guion_palabra(ficha)) && !parece_ordinal(ficha);
  return !parece_fecha_o_anio(ficha);
}

// `parece_codigo_de_referencia` of a token of 3 to 25 bytes that opens with a digit and
// holds nothing but ASCII digits, "-", "." and "/", as its shape tells: with no other byte
// to turn it away, one walk finds its longest run of digits, its groups between hyphens and
// slashes and its date pieces, which the general test reads in walks of their own.
bool codigo_de_cifras_y_separadores(std::string_view ficha) noexcept {
  const char* const d = ficha.data();
  const size_t n = ficha.size();
  PiezasDeFecha piezas;
  bool con_piezas = true;  // whether the pieces seen so far may still make a date
  // Whether every group seen so far is three digits or more, and how many hyphens and
  // slashes end one.
  bool grupos_limpios = true, punto_en_el_grupo = false;
  size_t racha_mayor = 0, grupo = 0, guiones_o_barras = 0;
  for (size_t i = 0;; ++i) {
    // A run of digits, then the sign that ends it or the token's end.
    const size_t desde = i;
    while (i < n && es_cifra_ascii(d[i])) ++i;
    const size_t racha = i - desde;
    racha_mayor = std::max(racha_mayor, racha);
    grupo += racha;
    if (piezas.cuantas == 3 || racha == 0 || racha > 4) con_piezas = false;
    else if (con_piezas) piezas.piezas[piezas.cuantas++] = std::string_view(d + desde, racha);
    if (i < n && d[i] == '.') {
      punto_en_el_grupo = true;
      ++grupo;
      continue;
    }
    grupos_limpios = grupos_limpios && grupo >= 3 && !punto_en_el_grupo;
    if (i == n) break;
    ++guiones_o_barras;
    grupo = 0;
    punto_en_el_grupo = false;
  }
  bool pasa = racha_mayor >= 4;
  // Groups of digits of three or more between hyphens and slashes pass on their sum.
  if (guiones_o_barras != 0 && !pasa) pasa = grupos_limpios && n - guiones_o_barras >= 8;
  if (!pasa || n < 5) return false;
  return !fecha_de_las_piezas(con_piezas ? &piezas : nullptr);
}

}  // namespace

bool parece_codigo_de_referencia_leido(const PasadaDeLasReglas& p, size_t i) {
  std::vector<uint8_t>& vistos = p.codigos_de_referencia;
  if (vistos.size() != p.palabras.size()) vistos.assign(p.palabras.size(), 0);
  // The run's own words lie on the text's character boundaries: their bytes are taken as
  // they stand.
  if (vistos[i] == 0) {
    const TramoDePalabra w = p.palabras[i];
    const std::string_view ficha(p.texto.data() + w.inicio, w.fin - w.inicio);
    bool parece = false;
    if (p.formas.size() != p.palabras.size()) {
      parece = parece_codigo_de_referencia(ficha);
    } else if (forma_de_codigo_de_referencia(p.formas[i]) && (es_cifra_ascii(ficha[0]) || es_letra_ascii(ficha[0]))) {
      // A shape that passes holds a digit and no byte but letters, digits, "-", "." and "/":
      // with a letter the bytes' own walk would learn nothing the shape does not tell, and
      // only its last tests are asked. Digits alone, five at least, are one piece longer
      // than any of a date or a year, and pass them all.
      const uint16_t rasgos = p.formas[i].rasgos;
      if ((rasgos & kRasgoLetra) != 0)
        parece = sin_version_ni_fecha(ficha, true, (rasgos & kRasgoGuion) != 0);
      else
        parece = (rasgos & (kRasgoGuion | kRasgoBarra | kRasgoPunto)) == 0 || codigo_de_cifras_y_separadores(ficha);
    }
    vistos[i] = parece ? 2 : 1;
  }
  return vistos[i] == 2;
}

bool parece_codigo_de_referencia(std::string_view ficha) noexcept {
  if (ficha.size() < 3 || ficha.size() > 25) return false;
  if (!es_cifra_ascii(ficha[0]) && !es_letra_ascii(ficha[0])) return false;
  bool letra = false, cifra = false, guion_o_barra = false, guion = false;
  size_t racha = 0, racha_mayor = 0;
  for (const char c : ficha) {
    if (es_cifra_ascii(c)) {
      cifra = true;
      racha_mayor = std::max(racha_mayor, ++racha);
      continue;
    }
    racha = 0;
    if (es_letra_ascii(c)) {
      letra = true;
    } else if (c == '-' || c == '/') {
      guion_o_barra = true;
      guion = guion || c == '-';
    } else if (c != '.') {
      return false;
    }
  }
  if (letra) {
    if (!cifra) return false;
  } else {
    bool pasa = racha_mayor >= 4;
    if (guion_o_barra && !pasa) {
      // Groups of digits of three or more between hyphens and slashes pass on their sum.
      size_t cifras = 0, desde = 0;
      bool grupos_limpios = true;
      for (size_t i = 0; i <= ficha.size() && grupos_limpios; ++i) {
        if (i < ficha.size() && ficha[i] != '-' && ficha[i] != '/') continue;
        const std::string_view pieza = ficha.substr(desde, i - desde);
        grupos_limpios = pieza.size() >= 3 && !hay_no_digito(pieza);
        cifras += pieza.size();
        desde = i + 1;
      }
      pasa = grupos_limpios && cifras >= 8;
    }
    if (!pasa || ficha.size() < 5) return false;
  }
  return sin_version_ni_fecha(ficha, letra, guion);
}

bool codigo_de_dieciocho_caracteres(std::string_view ficha) noexcept {
  if (ficha.size() != 18 || !es_cifra_ascii(ficha[0]) || !es_cifra_ascii(ficha[1]) || !es_mayuscula_ascii(ficha[2]) ||
      !es_mayuscula_ascii(ficha[3]))
    return false;
  for (size_t i = 4; i < 18; ++i)
    if (!es_cifra_ascii(ficha[i]) && !es_letra_ascii(ficha[i])) return false;
  return true;
}

bool parece_fecha_numerica(std::string_view ficha) noexcept {
  // The longest date below is a year, a month and a day of two digits with their two
  // separators: a longer token, as most numbers written with points are, is not split.
  if (ficha.size() > 10) return false;
  const auto p = piezas_de_fecha(ficha, 4);
  if (!p) return false;
  const auto anio = [](std::string_view s) { return s.size() == 4 && es_anio(valor(s)); };
  const auto mes = [](std::string_view s) { return s.size() <= 2 && valor(s) >= 1 && valor(s) <= 12; };
  const auto dia = [](std::string_view s) { return s.size() <= 2 && valor(s) >= 1 && valor(s) <= 31; };
  const std::string_view* x = p->piezas;
  switch (p->cuantas) {
    case 1:
      return anio(x[0]);
    case 2:
      if ((mes(x[0]) && anio(x[1])) || (anio(x[0]) && mes(x[1]))) return true;
      // A span of two years: the second written in full or by its last two digits.
      return anio(x[0]) && ((x[1].size() == 2 && valor(x[1]) == (valor(x[0]) + 1) % 100) ||
                            (x[1].size() == 4 && valor(x[1]) == valor(x[0]) + 1));
    default:
      return (anio(x[0]) && mes(x[1]) && dia(x[2])) || (dia(x[0]) && mes(x[1]) && anio(x[2]));
  }
}

std::string_view recortar_al_final(std::string_view texto, std::string_view conjunto) noexcept {
  while (!texto.empty() && conjunto.find(texto.back()) != std::string_view::npos) texto.remove_suffix(1);
  return texto;
}

size_t inicio_con_rotulo_tras_dos_puntos(std::string_view texto, size_t inicio) noexcept {
  size_t primera = inicio - 1;
  // Seven capitals already fail, so a long run of them is not read to its start.
  while (primera > 0 && inicio - 1 - primera < 7 && es_mayuscula_ascii(texto[primera - 1])) --primera;
  const size_t mayusculas = inicio - 1 - primera;
  if (mayusculas < 2 || mayusculas > 6) return inicio;
  if (primera > 0) {
    const char antes = texto[primera - 1];
    if (antes != '\t' && antes != '\n' && antes != '\f' && antes != '\r' && antes != ' ') return inicio;
  }
  return primera;
}

}  // namespace motor
