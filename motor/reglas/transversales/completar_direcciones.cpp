/*
 * Grows and joins address spans and adds new ones by scanning the bytes of the text around them.
 * Both public functions change one list of half-open byte ranges in place.
 * linea_de_pueblo_tras_direccion reads the line below a labelled address and appends what it
 * finds. completar_direcciones takes three steps whose order counts: it grows addresses over a
 * state and postcode, sorts and joins neighbours, then draws town names from the resulting
 * addresses and looks for them in the rest of the text. A new span is added only where it overlaps
 * no span of the list.
 */
#include "motor/reglas/transversales/completar_direcciones.h"

#include <algorithm>
#include <array>
#include <string>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/reglas/transversales/orden_por_rachas.h"

namespace motor {
namespace {

constexpr std::string_view kEstadosAustralianos[] = {"SA", "WA", "NT", "VIC", "NSW", "QLD", "TAS", "ACT"};
// Compared byte for byte with the town name once its words are joined; a match keeps that name out
// of the search in step 3.
constexpr std::string_view kCapitalesAustralianas[] = {"Perth", "Sydney", "Hobart", "Darwin",
                                                       "Brisbane", "Adelaide", "Canberra", "Melbourne"};

bool antes_por_posicion(const Tramo& a, const Tramo& b) {
  return a.inicio != b.inicio ? a.inicio < b.inicio : a.fin < b.fin;
}

void ordenar(std::vector<Tramo>& tramos) {
  ordenar_estable_por_rachas(tramos, [](const Tramo& a, const Tramo& b) { return antes_por_posicion(a, b); });
}

// A line feed is no blank here, which keeps the state search and the joining of pieces within one
// line.
bool es_blanco(char c) { return c == ' ' || c == '\t'; }

bool es_mayuscula_del_cierre(char32_t c) { return es_mayuscula_ascii(c) || (c >= 0xC0 && es_caracter_mayuscula(c)); }

// An ASCII letter, a letter from U+00AA on, '-' or an apostrophe.
bool es_caracter_de_pueblo(char32_t c) {
  return es_letra_ascii(c) || (c >= 0xAA && es_letra(c)) || c == U'-' || c == U'\'';
}

// The capital test on the first character also rules out a leading '-' or apostrophe. Digits and
// '.' fail the loop, so "O'Connor" passes and "St." does not.
bool es_palabra_de_pueblo(std::string_view w) {
  if (w.empty()) return false;
  size_t siguiente = 0;
  if (!es_mayuscula_del_cierre(leer_caracter(w, 0, &siguiente))) return false;
  for (size_t i = 0; i < w.size(); i = siguiente)
    if (!es_caracter_de_pueblo(leer_caracter(w, i, &siguiente))) return false;
  return true;
}

bool cuatro_cifras(std::string_view w) {
  return w.size() == 4 && std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The words are views into `linea`, so a caller can turn their data pointers back into offsets.
// Runs of separators give no empty words.
std::vector<std::string_view> partir(std::string_view linea, std::string_view separadores) {
  std::vector<std::string_view> palabras;
  size_t i = 0;
  while (i < linea.size()) {
    i = linea.find_first_not_of(separadores, i);
    if (i == std::string_view::npos) break;
    const size_t fin = std::min(linea.find_first_of(separadores, i), linea.size());
    palabras.push_back(linea.substr(i, fin - i));
    i = fin;
  }
  return palabras;
}

// The words of `linea` (as `partir` cuts them) into `fuera`, up to its size; the count, or one
// more than that size when there are more words than it holds.
template <size_t N>
size_t partir_hasta(std::string_view linea, std::string_view separadores, std::array<std::string_view, N>& fuera) {
  size_t cuantas = 0;
  size_t i = 0;
  while (i < linea.size()) {
    i = linea.find_first_not_of(separadores, i);
    if (i == std::string_view::npos) break;
    if (cuantas == N) return N + 1;
    const size_t fin = std::min(linea.find_first_of(separadores, i), linea.size());
    fuera[cuantas++] = linea.substr(i, fin - i);
    i = fin;
  }
  return cuantas;
}

// Ranges that only touch do not overlap: [4, 8) and [8, 10) give false.
bool solapa_alguno(const std::vector<Tramo>& tramos, uint64_t inicio, uint64_t fin) {
  return std::any_of(tramos.begin(), tramos.end(), [&](const Tramo& t) { return t.inicio < fin && inicio < t.fin; });
}

// A word of capitals: ASCII letters, '-' and apostrophes with no small letter, and at most
// one '.' after it. Answers its end, or `desde` when there is none.
size_t palabra_de_mayusculas(std::string_view t, size_t desde) {
  // Stops at the first small letter, so "New" ends after its "N", while "NSW." ends after the dot.
  size_t i = desde;
  while (i < t.size() && (es_mayuscula_ascii(static_cast<unsigned char>(t[i])) || t[i] == '-' || t[i] == '\'')) ++i;
  if (i == desde) return desde;
  if (i < t.size() && t[i] == '.') ++i;
  return i;
}

size_t saltar_blancos(std::string_view t, size_t i, size_t maximo) {
  size_t n = 0;
  while (i < t.size() && n < maximo && es_blanco(t[i])) ++i, ++n;
  return i;
}

// The postcode at p ends where the address may end: the text's end, a line end, a tab, or
// two spaces (or one line feed or tab as the last byte).
bool codigo_que_cierra(std::string_view t, size_t p) {
  if (p + 4 > t.size() || !cuatro_cifras(t.substr(p, 4))) return false;
  const size_t q = p + 4;
  if (q == t.size()) return true;
  // The two-byte endings need a second byte, so a single space as the text's last byte does not
  // close the postcode.
  if (q + 1 < t.size() && (t.substr(q, 2) == "\r\n" || t.substr(q, 2) == "  ")) return true;
  return t[q] == '\n' || t[q] == '\t';
}

// The postcode's offset after ", STATE" or ", TWO WORDS" from the address end e, or none.
std::optional<size_t> estado_y_codigo_tras(std::string_view t, size_t e) {
  // With ", NSW 2000" at offset 0 the comma is at 0, the word runs from 2 to 5, and the postcode
  // is found at 6. At least one blank must follow the comma, while the postcode may stand right
  // against the word.
  size_t i = saltar_blancos(t, e, 4);
  if (i >= t.size() || t[i] != ',') return std::nullopt;
  const size_t tras_coma = i + 1;
  i = saltar_blancos(t, tras_coma, 8);
  if (i == tras_coma) return std::nullopt;
  size_t fin = palabra_de_mayusculas(t, i);
  if (fin == i) return std::nullopt;
  if (codigo_que_cierra(t, fin)) return fin;
  size_t j = saltar_blancos(t, fin, 12);
  // Without a blank the word did not really end: in "New South Wales" the scan stops at the "e"
  // and the whole match is given up.
  if (j == fin) return std::nullopt;
  if (codigo_que_cierra(t, j)) return j;
  const size_t fin2 = palabra_de_mayusculas(t, j);
  if (fin2 == j) return std::nullopt;
  const size_t k = saltar_blancos(t, fin2, 12);
  if (codigo_que_cierra(t, k)) return k;
  return std::nullopt;
}

}  // namespace

void linea_de_pueblo_tras_direccion(std::string_view texto, std::vector<Tramo>& tramos) {
  if (texto.find('\n') == std::string_view::npos) return;
  // Kept apart until the loop is over, since appending to `tramos` while iterating over it could
  // move its storage.
  std::vector<Tramo> hallados;
  for (const Tramo& a : tramos) {
    if (a.categoria != categoria::kDireccion || !tramo_en_el_texto(texto, a)) continue;
    const size_t salto = texto.find('\n', a.fin);
    if (salto == std::string_view::npos) continue;
    // Anything but blanks after the address on its line: it is not the line's end.
    if (texto.substr(a.fin, salto - a.fin).find_first_not_of(" \t\r\v\f") != std::string_view::npos) continue;
    // On the first line rfind gives npos, and npos + 1 wraps to 0, the line's start. The test for
    // 0 keeps a.inicio - 1 from wrapping.
    const size_t inicio_de_linea = a.inicio == 0 ? 0 : texto.rfind('\n', a.inicio - 1) + 1;
    std::string_view rotulo = texto.substr(inicio_de_linea, a.inicio - inicio_de_linea);
    while (!rotulo.empty() && (rotulo.back() == ' ' || rotulo.back() == '\t' || rotulo.back() == '\r')) rotulo.remove_suffix(1);
    if (rotulo.empty() || rotulo.back() != ':') continue;
    const size_t desde = salto + 1;
    const size_t hasta = std::min(texto.find('\n', desde), texto.size());
    const std::string_view linea = texto.substr(desde, hasta - desde);
    // '\r' is a separator too, so that a CRLF line still ends in a word of exactly four digits.
    const std::vector<std::string_view> palabras = partir(linea, " \t\r");
    if (palabras.size() < 2 || palabras.size() > 5 || !cuatro_cifras(palabras.back())) continue;
    // `pueblo` counts the words before the postcode. A listed region just before it is taken off,
    // but only if a town word remains; five words therefore pass only with a region, as 4 goes
    // down to 3.
    size_t pueblo = palabras.size() - 1;
    if (pueblo >= 2 && buscar_plegado_en_lista_velada(datos::regiones_ante_codigo_postal, palabras[pueblo - 1])) --pueblo;
    if (pueblo < 1 || pueblo > 3) continue;
    if (buscar_plegado_en_lista_velada(datos::palabras_que_no_son_pueblo, palabras[0])) continue;
    if (!std::all_of(palabras.begin(), palabras.begin() + static_cast<std::ptrdiff_t>(pueblo), es_palabra_de_pueblo)) continue;
    // `palabras` points into `texto`, so the pointer differences are byte offsets; the 4 is the
    // length of the postcode. The span takes in the region too.
    const uint64_t inicio = static_cast<uint64_t>(palabras.front().data() - texto.data());
    const uint64_t fin = static_cast<uint64_t>(palabras.back().data() - texto.data()) + 4;
    hallados.push_back({inicio, fin, categoria::kDireccion, a.confianza, 0});
  }
  // Each accepted span counts in the next test, so two addresses that lead to the same line add it
  // once.
  for (const Tramo& h : hallados)
    if (!solapa_alguno(tramos, h.inicio, h.fin)) tramos.push_back(h);
}

void completar_direcciones(std::string_view texto, std::vector<Tramo>& tramos) {
  // 1. State and postcode after an address.
  std::vector<RangoDeBytes> copia;
  // The ranges as they were before any address grew; step 1 tests against these while it changes
  // `tramos`.
  copia.reserve(tramos.size());
  for (const Tramo& t : tramos) copia.push_back({t.inicio, t.fin});
  for (Tramo& a : tramos) {
    if (a.categoria != categoria::kDireccion || !tramo_en_el_texto(texto, a)) continue;
    const std::optional<size_t> p = estado_y_codigo_tras(texto, a.fin);
    if (!p) continue;
    const uint64_t e = a.fin, fin = *p + 4;
    if (texto.substr(e, fin - e).find('\n') != std::string_view::npos) continue;
    // An address does not block itself, as its own range ends at e and e < r.fin is false.
    if (std::any_of(copia.begin(), copia.end(), [&](const RangoDeBytes& r) { return r.inicio < fin && e < r.fin; }))
      continue;
    // For "Send it to 1 George Street, NSW 2000" the span [11, 26) meets the postcode at 32 and
    // becomes [11, 36).
    a.fin = fin;
  }

  // 2. Address pieces apart by one comma. A piece joined to the one before is dropped from the
  // list in one sweep that moves each kept span once, and the grown span goes on to meet the next.
  ordenar(tramos);
  // tramos[0..puestos) is the finished part. `puestos` never passes r, so no span is overwritten
  // before it is read.
  size_t puestos = 0;
  for (size_t r = 0; r < tramos.size(); ++r) {
    if (puestos > 0) {
      Tramo& a = tramos[puestos - 1];
      const Tramo& b = tramos[r];
      // A piece that starts with a digit stays apart, as in "Calle Sol 2, 28001 Madrid". The test
      // b.inicio >= a.fin keeps the length of `entre` from wrapping.
      bool unir = a.categoria == categoria::kDireccion && b.categoria == categoria::kDireccion && b.inicio >= a.fin &&
                  b.inicio < texto.size() && b.fin <= texto.size() && !es_cifra_ascii(static_cast<unsigned char>(texto[b.inicio]));
      if (unir) {
        const std::string_view entre = texto.substr(a.fin, b.inicio - a.fin);
        unir = std::count(entre.begin(), entre.end(), ',') == 1 &&
               std::all_of(entre.begin(), entre.end(), [](char c) { return c == ',' || es_blanco(c); });
      }
      if (unir) {
        // `puestos` stays put, so the next piece is compared with the grown span: [0, 11), [13,
        // 19) and [21, 27) become [0, 19), then [0, 27).
        a.fin = b.fin;
        a.confianza = std::max(a.confianza, b.confianza);
        continue;
      }
    }
    if (puestos != r) tramos[puestos] = tramos[r];
    ++puestos;
  }
  tramos.resize(puestos);

  // 3. Australian towns.
  struct Pueblo {
    std::string nombre;
    uint8_t confianza;
  };
  std::vector<Pueblo> pueblos;
  for (const Tramo& a : tramos) {
    if (a.categoria != categoria::kDireccion || !tramo_en_el_texto(texto, a)) continue;
    const std::string_view valor = texto.substr(a.inicio, a.fin - a.inicio);
    // Works on joined spans: "4 Ocean Road" and "Manly NSW 2095" as separate pieces only show
    // their comma after step 2.
    const size_t coma = valor.rfind(',');
    if (coma == std::string_view::npos) continue;
    // The words after the last comma, kept on the stack: more than five are never a town.
    std::array<std::string_view, 5> w;
    const size_t cuantas = partir_hasta(valor.substr(coma + 1), " \t\n\r\v\f", w);
    // partir_hasta answers 6 when there are more than five words, and the range test turns that
    // down before w is indexed.
    if (cuantas < 3 || cuantas > 5 || !cuatro_cifras(w[cuantas - 1])) continue;
    if (std::find(std::begin(kEstadosAustralianos), std::end(kEstadosAustralianos), w[cuantas - 2]) ==
        std::end(kEstadosAustralianos))
      continue;
    const size_t n = cuantas - 2;
    if (n < 1 || n > 3 || !std::all_of(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(n), es_palabra_de_pueblo)) continue;
    std::string nombre(w[0]);
    // Words are joined by single spaces whatever stood between them, so the search finds only the
    // single-spaced form.
    for (size_t k = 1; k < n; ++k) nombre.append(" ").append(w[k]);
    // Counts bytes other than spaces, '-' and apostrophes: "Manly" gives 5 and passes, a
    // three-letter ASCII name does not.
    size_t letras = 0;
    for (const char c : nombre) letras += (c != ' ' && c != '-' && c != '\'');
    if (letras < 4 ||
        std::find(std::begin(kCapitalesAustralianas), std::end(kCapitalesAustralianas), nombre) !=
            std::end(kCapitalesAustralianas))
      continue;
    pueblos.push_back({std::move(nombre), a.confianza});
  }
  // The list is already sorted here, as joining moves only ends and keeps the order of starts.
  if (pueblos.empty()) return;
  const auto empieza_en_mayuscula = [&](size_t i) {
    size_t siguiente = i;
    return i < texto.size() && es_mayuscula_del_cierre(leer_caracter(texto, i, &siguiente));
  };
  std::vector<Tramo> hallados;
  for (const Pueblo& p : pueblos) {
    for (size_t q = texto.find(p.nombre); q != std::string_view::npos; q = texto.find(p.nombre, q + 1)) {
      const size_t fin = q + p.nombre.size();
      size_t otro = 0;
      if (q > 0 && es_letra_o_cifra(leer_caracter_anterior(texto, q, &otro))) continue;
      if (fin < texto.size() && es_letra_o_cifra(leer_caracter(texto, fin, &otro))) continue;
      // Walks back to the start of the word before. "Our Manly" is left out for its capital, "and
      // Manly" goes on; with two spaces there is no word to test.
      if (q > 0 && texto[q - 1] == ' ') {
        size_t antes = q - 1;
        while (antes > 0 && !es_blanco_ascii(static_cast<unsigned char>(texto[antes - 1]))) --antes;
        if (antes < q - 1 && empieza_en_mayuscula(antes)) continue;
      }
      if (fin < texto.size() && texto[fin] == ' ' && empieza_en_mayuscula(fin + 1)) continue;
      // `tramos` rules out the address the name came from; `hallados` rules out a second hit when
      // two addresses name the same town.
      if (solapa_alguno(tramos, q, fin) || solapa_alguno(hallados, q, fin)) continue;
      hallados.push_back({q, fin, categoria::kDireccion, p.confianza, 0});
    }
  }
  // The finds lie in order of town, not of position, so the list is sorted again.
  tramos.insert(tramos.end(), hallados.begin(), hallados.end());
  ordenar(tramos);
}

}  // namespace motor
