// The session memory file's shared pieces (error names, dates, the sum, the marker grammar,
// labels) and its writer. The reader lives in importar_sesion.cpp.
#include "motor/interfaz/memoria_de_sesion.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <limits>

#include "motor/comun/hash.h"
#include "motor/nucleo/categorias.h"
#include "motor/interfaz/conversacion.h"
#include "motor/interfaz/estado_del_motor.h"

namespace motor {
namespace {

// Indexed by the numeric value of ErrorDeMemoria, so the order must match the enum exactly; an
// error added there needs its name at the same position here.
constexpr std::array<std::string_view, 25> kNombres = {
    "DemasiadoGrande", "Truncado", "BytesSobrantes", "MagicIncorrecto", "FormatoDesconocido",
    "ReservadoNoCero", "SumaIncorrecta", "FechaInvalida", "FechaDelLlamanteInvalida", "Caducada",
    "IdiomaDesconocido", "IdiomaDiscrepante", "Utf8Invalido", "EntradaVacia", "EntradaDemasiadoLarga",
    "DemasiadasEntradas", "Duplicada", "EtiquetaInvalida", "ContadorPorDebajo", "ContadorOpacoPorDebajo",
    "CategoriaDesconocida", "Incoherente", "SesionNoVacia", "AlmacenIncoherente", "ContadorDemasiadoAlto",
};

// The codes for which French, Italian and Portuguese markers also accept the category key
// as the label (the other languages accept none).
constexpr std::array<std::string_view, kIdiomasDeEtiquetas> kAdmiteLaClave = {
    "", "", "",
    "4,14,18-41,43,46-49,53-54,56-63,66-72,74-83,87-92,94-105,107-108,110-111,115-116,120-141,156,161,163,"
    "165,169,173,176,181,186,192,200,204,207,210,214,218,221-222,224-225,228,231,234-243",
    "4,14,18-41,43-44,46-49,53-54,56-63,65-72,74-84,87-92,94-102,104-105,107-108,110-111,115-116,120-141,156,"
    "161,163,165,169,173,176,181,186,192,200,204,207,210,214,218,221-222,224-226,228,231,233-238,240-243",
    "4,14,18-41,43,46-49,53-54,56-60,62-63,66-72,74-84,87-90,92,94-105,107-108,110-111,115-116,120-141,156,"
    "161,163,165,169,173,176,181,186,192,200,204,207,210,214,218,221-222,224-226,228,231,233-243",
};

// Turns a list of codes and ranges into a set: "4,14,18-41" marks 4, 14 and everything from 18 to
// 41 inclusive. An empty list marks nothing.
std::bitset<kCategorias> codigos_de_la_lista(std::string_view lista) {
  std::bitset<kCategorias> marcados;
  size_t i = 0;
  // Shares the cursor `i` with the loop below: it consumes the digits at the cursor and stops at
  // the first other character, giving 0 if there were none.
  auto numero = [&] {
    unsigned n = 0;
    while (i < lista.size() && lista[i] >= '0' && lista[i] <= '9') n = n * 10 + unsigned(lista[i++] - '0');
    return n;
  };
  while (i < lista.size()) {
    const unsigned desde = numero();
    // A single code is treated as a range of one, so the same marking loop serves both forms.
    unsigned hasta = desde;
    if (i < lista.size() && lista[i] == '-') ++i, hasta = numero();
    // The second bound drops codes outside the set; without it bitset::set would throw on them.
    for (unsigned c = desde; c <= hasta && c < kCategorias; ++c) marcados.set(c);
    // Stepping over one character on every round also guarantees that the loop ends.
    if (i < lista.size()) ++i;  // the comma
  }
  return marcados;
}

bool admite_la_clave(uint8_t idioma, uint8_t c) {
  // Parsed once, on the first call, and kept for the life of the program; the language guarantees
  // that concurrent first calls build it only once.
  static const std::array<std::bitset<kCategorias>, kIdiomasDeEtiquetas> tabla = [] {
    std::array<std::bitset<kCategorias>, kIdiomasDeEtiquetas> t;
    for (size_t i = 0; i < t.size(); ++i) t[i] = codigos_de_la_lista(kAdmiteLaClave[i]);
    return t;
  }();
  // Both bounds are tested before the indexing, so an unknown language or code gives false instead
  // of reading outside the table.
  return idioma < kIdiomasDeEtiquetas && c < kCategorias && tabla[idioma][c];
}

// Days since 1970-01-01 of a valid date (the proleptic Gregorian count).
int64_t dia_de_la_fecha(uint32_t fecha) noexcept {
  // Counts from a year that starts in March, which puts the leap day last and keeps month lengths
  // regular. 19700101 becomes year 1969, era 4, year of era 369, day of year 306, day of era
  // 135080; 4 * 146097 + 135080 - 719468 is 0.
  int64_t y = fecha / 10000;
  const int64_t m = (fecha / 100) % 100, d = fecha % 100;
  // January and February belong to the previous March-based year, so 20240229 is counted in 2023,
  // as its day 365.
  y -= m <= 2;
  const int64_t era = y / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

FalloDeMemoria fallo(ErrorDeMemoria e, std::string detalle) { return {e, std::move(detalle)}; }

// Low byte first whatever the host's byte order: 0x0102 is written as 02 01.
void poner_u16(std::string& b, uint16_t v) {
  b.push_back(char(v & 0xFF));
  b.push_back(char(v >> 8));
}
void poner_u32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 0xFF));
}

// A u16 length and the bytes of a label, marker or name.
std::optional<FalloDeMemoria> poner_texto_corto(std::string& b, std::string_view t, std::string_view seccion) {
  if (t.empty()) return fallo(ErrorDeMemoria::EntradaVacia, std::string(seccion));
  // Checked before the length is narrowed to 16 bits below, so the cast cannot lose anything.
  if (t.size() > kTextoCortoMaximo) return fallo(ErrorDeMemoria::EntradaDemasiadoLarga, std::string(seccion));
  poner_u16(b, static_cast<uint16_t>(t.size()));
  b.append(t);
  return std::nullopt;
}

// The count goes out before the entries, so a failure midway leaves `b` half written; the caller
// must then discard it.
std::optional<FalloDeMemoria> escribir_lista_de_nombres(std::string& b, const std::vector<std::string_view>& nombres,
                                                        std::string_view seccion) {
  poner_u32(b, static_cast<uint32_t>(nombres.size()));
  for (const std::string_view n : nombres)
    if (auto f = poner_texto_corto(b, n, seccion)) return f;
  return std::nullopt;
}

// The newest `maximo` entries of `lista` that `vale` accepts, each text once (its last
// occurrence counts), in list order: what the reader can take back without a complaint.
template <typename Vale>
std::vector<std::string_view> ultimos_sin_repetir(const std::vector<std::string>& lista, size_t maximo, Vale vale) {
  // Holds only texts that `vale` accepted, because the test below stops before the insertion when
  // it refuses one.
  auto vistos = nuevo_conjunto<std::string_view>(claves_frescas());
  std::vector<std::string_view> r;
  for (auto it = lista.rbegin(); it != lista.rend() && r.size() < maximo; ++it)
    if (vale(*it) && vistos.insert(*it).second) r.push_back(*it);
  // The walk ran from newest to oldest, so this restores list order. With A, B, A, C and a maximum
  // of 2 it collects C, A and returns A, C.
  std::reverse(r.begin(), r.end());
  return r;
}

// The views point into the store's own strings, so they hold only while the store lives and is not
// modified.
struct ListasDeNombres {
  std::vector<std::string_view> recordados, aprendidos, olvidados;
};

// Remembered names must be learned terms and no learned term a forgotten one; a store that
// grew past the reader's limits loses its oldest names (forgotten terms have no order: the
// set's first ones stay).
ListasDeNombres listas_para_el_archivo(const AlmacenDeMarcadores& a) {
  ListasDeNombres l;
  for (const std::string& t : a.olvidados) {
    if (l.olvidados.size() == kMaximoDeOlvidados) break;
    l.olvidados.push_back(t);
  }
  // Tests against the store's whole forgotten set, not the cut list above, so a learned term stays
  // out even when its forgotten entry did not fit.
  l.aprendidos = ultimos_sin_repetir(a.aprendidos, kMaximoDeAprendidos,
                                     [&](const std::string& t) { return !a.olvidados.contains(t); });
  // Built from the learned list after its cut, which is why that list must come first: a
  // remembered name whose learned term was dropped for space is dropped as well.
  auto aprendidos = nuevo_conjunto<std::string_view>(claves_frescas());
  aprendidos.insert(l.aprendidos.begin(), l.aprendidos.end());
  l.recordados = ultimos_sin_repetir(a.recordados, kMaximoDeRecordados,
                                     [&](const std::string& t) { return aprendidos.contains(t); });
  return l;
}

// Each marker of the order list with its value, once each; a marker without a value (one
// forgotten), or whose value an earlier marker already carries, is left out.
std::vector<std::pair<std::string_view, std::string_view>> valores_para_el_archivo(const AlmacenDeMarcadores& a) {
  std::vector<std::pair<std::string_view, std::string_view>> r;
  auto marcadores = nuevo_conjunto<std::string_view>(claves_frescas());
  auto valores = nuevo_conjunto<std::string_view>(claves_frescas());
  for (const std::string& m : a.orden_de_marcadores) {
    const auto v = a.valores.find(m);
    if (v == a.valores.end()) continue;
    // The marker is tried first, so a repeated marker never touches the set of values. Of two
    // markers with the same value, the earlier in the order list stays.
    if (!marcadores.insert(m).second || !valores.insert(v->second).second) continue;
    r.emplace_back(m, v->second);
  }
  return r;
}

std::optional<FalloDeMemoria> escribir_contadores(std::string& b, const AlmacenDeMarcadores& a) {
  // Copied and sorted by category code, so the bytes written do not depend on the iteration order
  // of the store's container.
  std::vector<std::pair<uint8_t, uint64_t>> de_categoria(a.contadores.begin(), a.contadores.end());
  std::sort(de_categoria.begin(), de_categoria.end());
  // Category and opaque counters share one limit and one count, and the check precedes the
  // narrowing to 16 bits.
  if (de_categoria.size() + a.contadores_opacos.size() > kMaximoDeContadores)
    return fallo(ErrorDeMemoria::DemasiadasEntradas, "contadores");
  poner_u16(b, static_cast<uint16_t>(de_categoria.size() + a.contadores_opacos.size()));
  for (const auto& [c, cuenta] : de_categoria) {
    // Counts are 64 bits wide here but 32 in the file; a larger one is refused rather than
    // silently truncated.
    if (cuenta > std::numeric_limits<uint32_t>::max()) return fallo(ErrorDeMemoria::ContadorDemasiadoAlto, "contadores");
    // The label is written in the store's language, the same one whose number goes into the
    // header, so the two must be read together.
    if (auto f = poner_texto_corto(b, etiqueta_de_categoria(c, a.idioma_de_las_etiquetas), "contadores")) return f;
    poner_u32(b, static_cast<uint32_t>(cuenta));
  }
  for (size_t i = 0; i < a.contadores_opacos.size(); ++i) {
    const ContadorOpaco& o = a.contadores_opacos[i];
    // An opaque label that matched a category's label could not be told apart from that category's
    // counter in the file.
    if (!es_etiqueta_opaca(o.etiqueta)) return fallo(ErrorDeMemoria::CategoriaDesconocida, "contadores");
    // Compares with every earlier label; the limit above keeps this quadratic search to about half
    // a million comparisons at worst.
    for (size_t j = 0; j < i; ++j)
      if (a.contadores_opacos[j].etiqueta == o.etiqueta) return fallo(ErrorDeMemoria::Duplicada, "contadores");
    if (auto f = poner_texto_corto(b, o.etiqueta, "contadores")) return f;
    poner_u32(b, o.cuenta);
  }
  return std::nullopt;
}

std::optional<FalloDeMemoria> escribir_valores(std::string& b,
                                               const std::vector<std::pair<std::string_view, std::string_view>>& v) {
  poner_u32(b, static_cast<uint32_t>(v.size()));
  for (const auto& [marcador, valor] : v) {
    if (auto f = poner_texto_corto(b, marcador, "valores")) return f;
    if (valor.empty()) return fallo(ErrorDeMemoria::EntradaVacia, "valores");
    if (valor.size() > kValorMaximo) return fallo(ErrorDeMemoria::EntradaDemasiadoLarga, "valores");
    // Values need a 32-bit length: the longest allowed, 65536 bytes, is one more than 16 bits can
    // hold.
    poner_u32(b, static_cast<uint32_t>(valor.size()));
    b.append(valor);
  }
  return std::nullopt;
}

}  // namespace

std::string_view nombre_del_error(ErrorDeMemoria e) noexcept {
  const auto i = static_cast<size_t>(e);
  // A number outside the enum still gets a name instead of an out-of-range read.
  return i < kNombres.size() ? kNombres[i] : std::string_view("AlmacenIncoherente");
}

bool es_fecha_del_motor_valida(uint32_t fecha) noexcept {
  // The lower bound is only a coarse filter: 19700000 passes it and falls at the month check, so
  // the first date accepted is 19700101.
  if (fecha < 19700000 || fecha > 99999999) return false;
  const uint32_t y = fecha / 10000, m = (fecha / 100) % 100, d = fecha % 100;
  static constexpr uint8_t kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Must come before the table lookup, since a month of 0 or above 12 would index outside kDias.
  if (m < 1 || m > 12 || d < 1) return false;
  const bool bisiesto = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // February gains a day in leap years: 20240229 passes, while 21000229 fails because 2100 is
  // divisible by 100 but not by 400.
  return d <= kDias[m - 1] + (m == 2 && bisiesto ? 1u : 0u);
}

std::optional<int64_t> dias_entre_fechas(uint32_t a, uint32_t b) noexcept {
  if (!es_fecha_del_motor_valida(b) || !es_fecha_del_motor_valida(a)) return std::nullopt;
  // Negative when `b` is the earlier date. From 20240228 to 20240301 gives 2, because the leap day
  // counts.
  return dia_de_la_fecha(b) - dia_de_la_fecha(a);
}

uint64_t suma_fnv_de_secciones(std::initializer_list<std::string_view> rangos) noexcept {
  uint64_t h = kBaseFnv64;
  // Each range continues from the hash of the previous one, so only the joined bytes matter and
  // not where they are split.
  for (const std::string_view r : rangos) h = fnv1a_64(r, h);
  return h;
}

std::optional<MarcadorPartido> partir_marcador(std::string_view m) noexcept {
  // The size check comes first because front() and back() need a non-empty text and the
  // subtraction below would wrap on a shorter one.
  if (m.size() < 2 || m.front() != '[' || m.back() != ']') return std::nullopt;
  const std::string_view dentro = m.substr(1, m.size() - 2);
  // Searching from the end lets the label hold underscores: "[A_B_12]" splits into label "A_B" and
  // number 12.
  const size_t raya = dentro.rfind('_');
  if (raya == std::string_view::npos) return std::nullopt;
  const std::string_view cifras = dentro.substr(raya + 1);
  // Ten digits cannot overflow the 64-bit sum below. Refusing a leading 0 gives each number a
  // single spelling and rules out the number 0.
  if (cifras.empty() || cifras.size() > 10 || cifras[0] == '0') return std::nullopt;
  uint64_t n = 0;
  for (const char c : cifras) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + uint64_t(c - '0');
  }
  // Ten digits can still exceed 32 bits: 4294967295 is accepted and 4294967296 is not.
  if (n > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  // The label is a view into `m`, so the caller must keep the marker's text alive while using it.
  return MarcadorPartido{dentro.substr(0, raya), static_cast<uint32_t>(n)};
}

// A text is the label of at most one category across the six languages, and every key is
// the language-0 label of its code, so only that one code can match in either pass.
uint8_t categoria_de_la_etiqueta(std::string_view etiqueta, uint8_t idioma) {
  const std::optional<uint8_t> c = categoria_de_etiqueta(etiqueta);
  if (!c || idioma >= kIdiomasDeEtiquetas) return 255;
  if (etiqueta_de_categoria(*c, idioma) == etiqueta) return *c;
  // Reached when the text is not the label in `idioma`; the key then counts only if that
  // language's list names this code.
  if (admite_la_clave(idioma, *c) && clave_de_categoria(*c) == etiqueta) return *c;
  return 255;
}

bool es_clave_de_categoria(std::string_view etiqueta) { return categoria_de_etiqueta(etiqueta).has_value(); }

bool es_etiqueta_opaca(std::string_view etiqueta) {
  if (etiqueta.empty()) return false;
  for (const char c : etiqueta)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
  return !es_clave_de_categoria(etiqueta);
}

std::variant<std::string, FalloDeMemoria> escribir_memoria_de_sesion(const AlmacenDeMarcadores& a, uint32_t fecha) {
  const auto valores = valores_para_el_archivo(a);
  const ListasDeNombres nombres = listas_para_el_archivo(a);
  if (!es_fecha_del_motor_valida(fecha)) return fallo(ErrorDeMemoria::FechaDelLlamanteInvalida, "");
  // Values over the limit make the writing fail, whereas the name lists were already trimmed to
  // fit.
  if (valores.size() > kMaximoDeValores) return fallo(ErrorDeMemoria::DemasiadasEntradas, "valores");
  std::string b = "OSM1";
  poner_u16(b, 1);
  poner_u16(b, 0);
  poner_u32(b, fecha);
  b.push_back(char(a.idioma_de_las_etiquetas));
  // Thirteen bytes precede this, so the header ends at 24: three reserved bytes at 13 to 15 and
  // the eight of the sum at 16 to 23.
  b.append(11, '\0');  // reserved bytes and the sum, filled in last
  // The sections carry no tags, so their order is part of the format: counters, values,
  // remembered, learned, forgotten.
  if (auto f = escribir_contadores(b, a)) return *f;
  if (auto f = escribir_valores(b, valores)) return *f;
  if (auto f = escribir_lista_de_nombres(b, nombres.recordados, "recordados")) return *f;
  if (auto f = escribir_lista_de_nombres(b, nombres.aprendidos, "aprendidos")) return *f;
  if (auto f = escribir_lista_de_nombres(b, nombres.olvidados, "olvidados")) return *f;
  if (b.size() > kTamanoMaximoDeMemoria) return fallo(ErrorDeMemoria::DemasiadoGrande, std::to_string(b.size()));
  // Computed over the whole file while the sum's own eight bytes are still zero, so it has to come
  // after every other write; checking it requires zeros in that place again.
  uint64_t suma = suma_fnv_de_secciones({b});
  // Stored low byte first, like the other numbers in the file.
  for (int i = 0; i < 8; ++i, suma >>= 8) b[16 + i] = char(suma & 0xFF);
  return b;
}

}  // namespace motor
