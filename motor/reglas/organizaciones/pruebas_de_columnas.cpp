/*
 * Judges table cells and labels by their shape, and measures how often the values of a column
 * repeat. The telephone and code tests scan the characters first and then refuse whatever the date
 * or amount test accepts, while the numbered identifier refuses amounts alone, so a date may pass
 * it. Labels and person names are settled by table lookups after the text is trimmed or cut into
 * letter runs. For repetition, each range is mapped to the first range of equal text, and the
 * share of distinct values is read from that map.
 */
#include "motor/reglas/organizaciones/pruebas_de_columnas.h"

#include <algorithm>

#include "motor/comun/utf8.h"
#include "motor/comun/hash.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/categorias.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

size_t cuenta_cifras(std::string_view t) noexcept { return cuantos_bytes(t, [](char c) { return es_cifra_ascii(c); }); }

// No letter stands between the ASCII ones and U+00AA, so lower characters skip the general test.
// The ordinal sign in "Nº" counts as a letter here.
bool letra_de_nombre(char32_t c) noexcept { return es_letra_ascii(c) || (c >= 0xAA && es_letra(c)); }

}  // namespace

uint8_t clase_de_categoria(uint8_t c) noexcept {
  switch (c) {
    case 240:
      return 0;
    case 62: case 102: case 104: case 105: case 106: case 108: case 116: case 123: case 144:
    case 148: case 149: case 161: case 228: case 229: case 232:
      return 2;
    case 226: case 227: case 230: case 231: case 234: case 235: case 236: case 237: case 238:
    case 239: case 241: case 242: case 243:
      return kSinClaseDeValor;
    default:
      // A category not listed above gets class 1 unless it is special, so a new one that needs
      // class 2 or none must be added to a case.
      return categoria_no_especial(c) ? 1 : kSinClaseDeValor;
  }
}

bool es_importe(std::string_view t) noexcept {
  const size_t n = t.size();
  // The length test guards the index n - 3 and asks for one byte before the separator. Nothing
  // before the separator is examined.
  return n >= 4 && (t[n - 3] == ',' || t[n - 3] == '.') && es_cifra_ascii(t[n - 2]) && es_cifra_ascii(t[n - 1]);
}

bool parece_fecha(std::string_view t) noexcept {
  size_t largos[3] = {0, 0, 0};
  size_t corridas = 0, actual = 0;
  for (char c : t) {
    if (es_cifra_ascii(c)) {
      ++actual;
      continue;
    }
    if (c != '-' && c != '.' && c != '/') return false;
    // A sign with no digits pending closes no run, so leading or doubled signs are passed over.
    if (actual > 0) {
      // A fourth run must leave here, before the write would go past the three lengths.
      if (corridas == 3) return false;
      largos[corridas++] = actual;
      actual = 0;
    }
  }
  // The last run has no sign after it to close it.
  if (actual > 0) {
    if (corridas == 3) return false;
    largos[corridas++] = actual;
  }
  if (corridas != 3) return false;
  const auto corto = [](size_t n) { return n >= 1 && n <= 2; };
  // Only run lengths are compared, not day or month values: "2024-1-5" gives 4, 1, 1 and passes,
  // "5.1.202" gives 1, 1, 3 and fails.
  return (largos[0] == 4 && corto(largos[1]) && corto(largos[2])) ||
         (corto(largos[0]) && corto(largos[1]) && (largos[2] == 2 || largos[2] == 4));
}

bool valor_de_telefono(std::string_view v) noexcept {
  size_t cifras = 0;
  for (size_t k = 0; k < v.size();) {
    size_t sig = k;
    const char32_t c = leer_caracter(v, k, &sig);
    k = sig;
    if (es_cifra_ascii(c)) {
      ++cifras;
      continue;
    }
    if (c != U' ' && c != U'(' && c != U')' && c != U'+' && c != U'-' && c != U'.' && c != U'/' && c != 0xA0) return false;
  }
  // "1234567.89" has nine digits and allowed signs throughout; only the amount test turns it away.
  return cifras >= 7 && cifras <= 15 && !parece_fecha(v) && !es_importe(v);
}

bool valor_de_codigo(std::string_view v) noexcept {
  if (v.empty() || v.size() > 24) return false;
  size_t palabras = 0, minusculas_seguidas = 0;
  bool en_palabra = false;
  for (char c : v) {
    if (c == ' ') {
      en_palabra = false;
    } else {
      if (!es_alfanumerico_ascii(c) && c != '-' && c != '.' && c != '/') return false;
      if (!en_palabra) ++palabras;
      en_palabra = true;
    }
    // Anything but a small letter restarts the count, spaces and digits included.
    minusculas_seguidas = es_minuscula_ascii(c) ? minusculas_seguidas + 1 : 0;
    if (minusculas_seguidas == 3) return false;
  }
  return palabras < 5 && cuenta_cifras(v) >= 6 && !parece_fecha(v) && !es_importe(v);
}

std::optional<RangoDeBytes> nucleo_de_numero(std::string_view v) noexcept {
  if (v.size() > 48) return std::nullopt;
  const size_t primera = v.find_first_of("0123456789");
  if (primera == std::string_view::npos) return std::nullopt;
  const size_t ultima = v.find_last_of("0123456789");
  const std::string_view nucleo = v.substr(primera, ultima + 1 - primera);
  // The amount test reads the core, so words after the number cannot hide the decimals:
  // "12345678.90 EUR" is refused, though a full stop is allowed inside a core.
  if (cuenta_cifras(nucleo) < 8 || es_importe(nucleo)) return std::nullopt;
  for (char c : nucleo)
    if (!es_cifra_ascii(c) && c != '-' && c != '.' && c != '/' && c != ' ') return std::nullopt;
  for (size_t k = 0; k < primera;) {
    size_t sig = k;
    const char32_t c = leer_caracter(v, k, &sig);
    k = sig;
    if (!letra_de_nombre(c) && c != U' ' && c != U'.' && c != U'/' && c != U':') return std::nullopt;
  }
  // Offsets count from the start of `v`, not of the whole text: "Nº: 1234 5678 90 (old)" gives 5
  // to 17, as "º" takes two bytes. What follows the core is not checked.
  return RangoDeBytes{primera, ultima + 1};
}

bool es_rotulo_de_telefono(std::string_view t, const TablaDeFrases& rotulos) {
  while (!t.empty()) {
    const char c = t.back();
    if (!es_cifra_ascii(c) && c != ' ' && c != '#' && c != '-' && c != '.' && c != ':' && c != '_') break;
    t.remove_suffix(1);
  }
  std::string con_espacios(t);
  std::replace(con_espacios.begin(), con_espacios.end(), '_', ' ');
  const std::string plegado = plegar_a_palabras(con_espacios);
  // `clave` points into `plegado`, which must outlive the lookup. A label of digits and signs
  // alone is empty by now and is refused.
  const std::string_view clave = recortar_espacios(plegado);
  if (clave.empty() || clave.size() > 24) return false;
  return buscar_frase_en_tabla(rotulos, &clave, 1);
}

bool parece_nombre_breve(std::string_view t) noexcept {
  size_t palabras = 0, caracteres = 0, letras_de_la_palabra = 0;
  bool en_palabra = false, palabra_larga = false;
  for (size_t k = 0; k < t.size();) {
    size_t sig = k;
    const char32_t c = leer_caracter(t, k, &sig);
    k = sig;
    if (++caracteres > 40) return false;
    if (es_espacio(c)) {
      en_palabra = false;
      // Only a space restarts the letter count: "A. B." never gets past one, while "J.-L." reaches
      // two.
      letras_de_la_palabra = 0;
      continue;
    }
    if (!en_palabra) ++palabras;
    en_palabra = true;
    if (letra_de_nombre(c)) {
      if (++letras_de_la_palabra >= 2) palabra_larga = true;
    } else if (!es_apostrofo(c) && c != U'-' && c != U'.') {
      return false;
    }
  }
  return palabras >= 1 && palabras <= 4 && palabra_larga;
}

bool tiene_nombre_de_persona_conocido(std::string_view t) noexcept {
  size_t inicio = 0, letras = 0;
  const auto probar = [&](size_t fin) {
    // `inicio` means something only once a letter has been counted; this guard also covers an
    // empty run.
    if (letras < 2) return false;
    const std::string_view corrida = t.substr(inicio, fin - inicio);
    return buscar_huella_de_palabra(datos::huellas_de_nombres_que_abren, corrida).encontrada ||
           buscar_huella_de_palabra(datos::huellas_de_apellidos_en_pareja, corrida).encontrada;
  };
  for (size_t k = 0; k < t.size();) {
    size_t sig = k;
    const char32_t c = leer_caracter(t, k, &sig);
    if (letra_de_nombre(c)) {
      if (letras++ == 0) inicio = k;
    } else {
      if (probar(k)) return true;
      letras = 0;
    }
    // `k` moves on last because the run's end is the start of the character that broke it.
    // "Marie-Claire" is tried as "Marie", then "Claire".
    k = sig;
  }
  return probar(t.size());
}

std::vector<uint32_t> primeras_iguales(std::string_view texto, std::span<const RangoDeBytes> rangos) {
  // An open table of (hash, first range) slots at most half full, probed in line: a column
  // of thousands of values costs a hash each, not a sort.
  constexpr uint32_t kLibre = UINT32_MAX;
  struct Ranura {
    uint64_t huella = 0;
    uint32_t primera = kLibre;
  };
  // A power of two lets the mask wrap the probe, and twice the ranges leaves a free slot, without
  // which the probe might not end. Nine ranges take 32 slots.
  size_t capacidad = 16;
  while (capacidad < 2 * rangos.size()) capacidad *= 2;
  std::vector<Ranura> ranuras(capacidad);
  std::vector<uint32_t> primeras(rangos.size());
  const uint64_t clave = claves_frescas().k0;
  const auto de = [&](size_t k) { return texto.substr(rangos[k].inicio, rangos[k].fin - rangos[k].inicio); };
  for (size_t k = 0; k < rangos.size(); ++k) {
    const std::string_view t = de(k);
    // A column often writes a value again on the next row: its first is the one before's.
    if (k > 0 && de(k - 1) == t) {
      primeras[k] = primeras[k - 1];
      continue;
    }
    const uint64_t h = mezcla_con_clave(clave, t.data(), t.size());
    for (size_t i = h & (capacidad - 1);; i = (i + 1) & (capacidad - 1)) {
      Ranura& ranura = ranuras[i];
      if (ranura.primera == kLibre) {
        ranura = {h, static_cast<uint32_t>(k)};
        primeras[k] = static_cast<uint32_t>(k);
        break;
      }
      // Equal hashes do not settle it; the bytes do, so the key affects the slots visited and not
      // the result.
      if (ranura.huella == h && de(ranura.primera) == t) {
        primeras[k] = ranura.primera;
        break;
      }
    }
  }
  return primeras;
}

float proporcion_de_distintos(std::span<const uint32_t> primeras) {
  if (primeras.empty()) return 0.0f;
  size_t distintos = 0;
  // A range is the first of its text when it maps to itself: 0, 0, 2 gives two of three. The
  // indices count from the first range, so a slice from the middle would be miscounted.
  for (size_t k = 0; k < primeras.size(); ++k) distintos += primeras[k] == k ? 1 : 0;
  return static_cast<float>(distintos) / static_cast<float>(primeras.size());
}

float proporcion_de_distintos(std::string_view texto, std::span<const RangoDeBytes> rangos) {
  return proporcion_de_distintos(primeras_iguales(texto, rangos));
}

bool de_forma_numerica(std::string_view t, std::string_view forma) noexcept {
  // A form holds '9' for each digit and the spaces, hyphens and slashes as they are; a text
  // of the same digits and signs in the same places is a date exactly when the one the form
  // came from is, and that one was none.
  if (t.size() != forma.size()) return false;
  for (size_t k = 0; k < t.size(); ++k)
    if (es_cifra_ascii(t[k]) ? forma[k] != '9' : t[k] != forma[k]) return false;
  return true;
}

std::optional<std::string> forma_numerica(std::string_view t) {
  const size_t cifras = cuenta_cifras(t);
  // The date test needs the real text only for its run lengths, which the form keeps; that is why
  // a form can later stand for other texts.
  if (cifras < 6 || cifras > 12 || parece_fecha(t)) return std::nullopt;
  std::string forma(t);
  for (char& c : forma) {
    if (es_cifra_ascii(c)) c = '9';
    else if (c != ' ' && c != '-' && c != '/') return std::nullopt;
  }
  return forma;
}

}  // namespace motor
