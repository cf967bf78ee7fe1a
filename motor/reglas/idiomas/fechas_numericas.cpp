#include "motor/reglas/idiomas/fechas_numericas.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "motor/comun/utf8.h"
#include "motor/datos/codigos_de_categoria.h"
#include "motor/datos/listas_veladas.h"
#include "motor/texto/largos_por_letra.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"

namespace motor {
namespace {

constexpr size_t kFrasesMasLargas = 5;      // tokens of an introducing phrase
constexpr size_t kBytesDeFrase = 30;        // bytes of an introducing phrase
constexpr size_t kHuecoTrasLaFrase = 4;     // bytes between the phrase and its date
constexpr size_t kPalabrasDeLugar = 6;      // words of the place before the connector

// The word lists are the text's own: their words and gaps are cut without the offset checks.
std::string_view ficha(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  return std::string_view(texto.data() + fichas[k].inicio, fichas[k].fin - fichas[k].inicio);
}

std::string_view hueco_antes(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  return std::string_view(texto.data() + fichas[k - 1].fin, fichas[k].inicio - fichas[k - 1].fin);
}

// The value of a run of ASCII digits, held at a ceiling far above any year so that a long
// run cannot wrap round into one; none for an empty run or any other byte.
std::optional<uint32_t> valor_de_cifras(std::string_view s) noexcept {
  if (s.empty()) return std::nullopt;
  uint32_t v = 0;
  for (const char c : s) {
    if (!es_cifra_ascii(static_cast<unsigned char>(c))) return std::nullopt;
    v = v >= 100000 ? v : v * 10 + static_cast<uint32_t>(c - '0');
  }
  return v;
}

bool es_anio(uint32_t v) noexcept { return v >= kPrimerAnioDeFecha && v <= kUltimoAnioDeFecha; }

// Step 1: a token of exactly three digit groups decides alone; none when it is no such token.
std::optional<bool> fecha_de_tres_grupos(std::string_view w) noexcept {
  // Only a token of digits and separators can be one: the split (which allocates) is asked
  // for those alone.
  if (w.empty() || !es_cifra_ascii(static_cast<unsigned char>(w[0])) ||
      !todos_los_bytes(w, [](char c) { return es_cifra_ascii(static_cast<unsigned char>(c)) || c == '/' || c == '-' || c == '.'; }))
    return std::nullopt;
  static constexpr char32_t kSeparadores[3] = {U'/', U'-', U'.'};
  const auto piezas = partir_por_separadores(w, 0, kSeparadores, true);
  if (piezas.size() != 3) return std::nullopt;
  uint32_t p[3] = {};
  for (size_t k = 0; k < 3; ++k) {
    const auto v = valor_de_cifras(w.substr(piezas[k].first, piezas[k].second));
    if (!v) return std::nullopt;
    p[k] = *v;
  }
  if (p[0] == 0) return false;
  if (p[0] >= 32) return es_anio(p[0]) && p[1] >= 1 && p[1] <= 12 && p[2] >= 1 && p[2] <= 31;
  return p[1] >= 1 && p[1] <= 12 && es_anio(p[2]);
}

// The day before a month word: one or two digits from 1 to 31, with the ordinal mark that
// the languages write on a day: the French "1er", the "º" and "°" of Spanish, Portuguese and
// Italian ("1º de março"), or an English suffix ("3rd").
bool es_dia_del_mes(std::string_view w) noexcept {
  while (!w.empty() && w.back() == '.') w.remove_suffix(1);
  size_t cifras = 0;
  while (cifras < w.size() && es_cifra_ascii(static_cast<unsigned char>(w[cifras]))) ++cifras;
  if (cifras == 0 || cifras > 2) return false;
  const uint32_t dia = *valor_de_cifras(w.substr(0, cifras));
  if (dia < 1 || dia > 31) return false;
  const std::string_view marca = w.substr(cifras);
  if (marca.empty() || marca == "\u00ba" || marca == "\u00b0") return true;
  if (dia == 1 && (marca == "er" || marca == "ER")) return true;
  return dia_del_mes_con_ordinal(w);
}

}  // namespace

bool es_palabra_de_lista(CadenaDeListas cadena, std::string_view token) noexcept {
  for (const FuenteDePalabras& fuente : cadena) {
    if (fuente.velada != nullptr) {
      // The entries are folded words: the token folded is looked up, which is the entry
      // by entry comparison without unveiling any entry.
      if (buscar_plegado_en_lista_velada(*fuente.velada, token)) return true;
      continue;
    }
    for (const std::string_view palabra : fuente.palabras)
      if (igual_plegado(token, palabra)) return true;
  }
  return false;
}

FechaNumerica es_fecha_numerica(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                CadenaDeListas meses) {
  if (i >= fichas.size()) return {};
  const std::string_view w = ficha(texto, fichas, i);
  if (const auto tres = fecha_de_tres_grupos(w)) return *tres ? FechaNumerica{true, fichas[i].fin} : FechaNumerica{};
  if (!es_dia_del_mes(w)) return {};
  size_t j = i + 1;
  if (j < fichas.size() && igual_plegado(ficha(texto, fichas, j), "de")) ++j;
  if (j >= fichas.size() || !es_palabra_de_lista(meses, ficha(texto, fichas, j))) return {};
  ++j;
  if (j < fichas.size() && igual_plegado(ficha(texto, fichas, j), "de")) ++j;
  if (j >= fichas.size()) return {};
  std::string_view anio = ficha(texto, fichas, j);
  if (!anio.empty() && anio[0] == '+') anio.remove_prefix(1);
  const auto v = valor_de_cifras(anio);
  if (!v || !es_anio(*v)) return {};
  return {true, fichas[j].fin};
}

namespace {

// The first-letter test of a phrase list: an ASCII letter must begin some entry; any other
// first character may.
bool pasa_la_inicial(const ListaVelada& frases, std::string_view w) noexcept {
  if (w.empty()) return false;
  const unsigned letra = (static_cast<unsigned char>(w[0]) | 0x20u) - 'a';
  return letra >= 26 || ((frases.iniciales >> letra) & 1u) != 0;
}

// The lengths of the introducing phrases of each language by their first letter, learnt
// once per process; none for a list of no language.
const LargosPorLetra* largos_de_las_frases(const ListaVelada& frases) noexcept {
  static const std::array<std::pair<const ListaVelada*, LargosPorLetra>, 6> kLargos = [] {
    std::array<std::pair<const ListaVelada*, LargosPorLetra>, 6> r;
    for (uint8_t k = 0; k < r.size(); ++k) {
      const ListaVelada* lista = fechas_del_idioma(static_cast<IdiomaDeFechas>(k)).frases;
      r[k] = {lista, largos_por_letra(*lista)};
    }
    return r;
  }();
  for (const auto& [lista, largos] : kLargos)
    if (lista == &frases) return &largos;
  return nullptr;
}

void anadir_fecha(std::vector<Tramo>& tramos, size_t inicio, size_t fin) {
  tramos.push_back(Tramo{inicio, fin, categoria::kFecha, 1, 0});
}

}  // namespace

void fecha_tras_frase(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                      const ListaVelada& frases, CadenaDeListas meses, std::vector<Tramo>& tramos) {
  if (i >= fichas.size() || !pasa_la_inicial(frases, ficha(texto, fichas, i))) return;
  // The phrases tried all start at word i: those within its first ASCII bytes fold to
  // their own length, and one whose length no entry of its first letter has is none.
  const LargosPorLetra* const largos = largos_de_las_frases(frases);
  const size_t inicio = fichas[i].inicio;
  size_t fin_ascii = inicio;
  if (largos != nullptr) {
    const size_t tope = std::min(texto.size(), inicio + kBytesDeFrase);
    while (fin_ascii < tope && static_cast<unsigned char>(texto[fin_ascii]) < 0x80) ++fin_ascii;
  }
  size_t n = 0;
  for (size_t m = kFrasesMasLargas; m >= 1 && n == 0; --m) {
    if (i + m > fichas.size()) continue;
    const size_t fin = fichas[i + m - 1].fin;
    if (fin - inicio > kBytesDeFrase) continue;
    const std::string_view frase = texto.substr(inicio, fin - inicio);
    if (largos != nullptr && fin <= fin_ascii && !largos->admite(frase)) continue;
    if (buscar_plegado_en_lista_velada(frases, frase)) n = m;
  }
  if (n == 0) return;
  const size_t t = i + n;
  if (t >= fichas.size()) return;
  const std::string_view hueco = hueco_antes(texto, fichas, t);
  if (hueco.size() > kHuecoTrasLaFrase || hueco.find('\n') != std::string_view::npos) return;
  const FechaNumerica fecha = es_fecha_numerica(texto, fichas, t, meses);
  if (fecha.es_fecha) anadir_fecha(tramos, fichas[t].inicio, fecha.fin);
}

namespace {

bool solo_blancos(std::string_view s) noexcept {
  for (size_t p = 0; p < s.size();) {
    if (!es_espacio(leer_caracter(s, p, &p))) return false;
  }
  return true;
}

std::string_view sin_blancos(std::string_view s) noexcept {
  size_t a = 0;
  while (a < s.size()) {
    size_t sig = 0;
    if (!es_espacio(leer_caracter(s, a, &sig))) break;
    a = sig;
  }
  size_t b = s.size();
  while (b > a) {
    size_t antes = 0;
    if (!es_espacio(leer_caracter_anterior(s, b, &antes))) break;
    b = antes;
  }
  return s.substr(a, b - a);
}

// A token of a place name: two capitals (a province code), a capitalised word, or a short
// word in small letters ("am", "de", "sur").
bool parece_parte_de_lugar(std::string_view w) noexcept {
  if (w.size() == 2 && es_mayuscula_ascii(static_cast<unsigned char>(w[0])) &&
      es_mayuscula_ascii(static_cast<unsigned char>(w[1])))
    return true;
  if (contar_caracteres(w) >= 5) return es_palabra_capitalizada(w);
  bool minusculas = !w.empty();
  for (size_t p = 0; p < w.size() && minusculas;) minusculas = es_caracter_minuscula(leer_caracter(w, p, &p));
  return minusculas || es_palabra_capitalizada(w);
}

}  // namespace

std::optional<RangoDeBytes> fecha_tras_lugar(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t a,
                                             std::string_view conector, CadenaDeListas meses) {
  if (a >= fichas.size()) return std::nullopt;
  if (const FechaNumerica f = es_fecha_numerica(texto, fichas, a, meses); f.es_fecha)
    return RangoDeBytes{fichas[a].inicio, f.fin};
  if (!es_palabra_capitalizada(ficha(texto, fichas, a))) return std::nullopt;
  size_t palabras = 1;
  for (size_t u = a + 1; u < fichas.size(); ++u) {
    const std::string_view hueco = hueco_antes(texto, fichas, u);
    if (hueco.find_first_of("\n.") != std::string_view::npos) return std::nullopt;
    if (igual_plegado(ficha(texto, fichas, u), conector) && sin_blancos(hueco).size() < 2) {
      if (const FechaNumerica f = es_fecha_numerica(texto, fichas, u + 1, meses); f.es_fecha) {
        if (hueco_antes(texto, fichas, u + 1).find('\n') != std::string_view::npos) return std::nullopt;
        return RangoDeBytes{fichas[u + 1].inicio, f.fin};
      }
    }
    if (hueco.find(',') != std::string_view::npos) return std::nullopt;
    if (!parece_parte_de_lugar(ficha(texto, fichas, u))) return std::nullopt;
    if (++palabras > kPalabrasDeLugar) return std::nullopt;
  }
  return std::nullopt;
}

void fecha_tras_par_de_palabras(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                const ListaVelada& frases, std::string_view conector, CadenaDeListas meses,
                                const NombreAntesDelToken& nombre_antes, std::vector<Tramo>& tramos) {
  if (i + 1 >= fichas.size() || !pasa_la_inicial(frases, ficha(texto, fichas, i))) return;
  if (fichas[i + 1].inicio != fichas[i].fin + 1 || texto[fichas[i].fin] != ' ') return;
  if (!buscar_plegado_en_lista_velada(frases, tramo_del_texto(texto, fichas[i].inicio, fichas[i + 1].fin))) return;
  bool tras_coma = false;
  if (i > 0) {
    const std::string_view hueco = hueco_antes(texto, fichas, i);
    const size_t salto = hueco.rfind('\n');
    // At a line start the phrase opens the signing line, whatever ended the line before
    // ("... las partes.\nFirmado en"); after a comma it must follow a name.
    if (salto == std::string_view::npos && sin_blancos(hueco) == ",") {
      tras_coma = true;
    } else if (salto == std::string_view::npos || !solo_blancos(hueco.substr(salto))) {
      return;
    }
  }
  const auto fecha = fecha_tras_lugar(texto, fichas, i + 2, conector, meses);
  if (!fecha) return;
  if (tras_coma && (nombre_antes.buscar == nullptr || !nombre_antes.buscar(nombre_antes.contexto, texto, fichas, i)))
    return;
  anadir_fecha(tramos, fecha->inicio, fecha->fin);
}

const FechasDelIdioma& fechas_del_idioma(IdiomaDeFechas idioma) noexcept {
  static const FechasDelIdioma kIdiomas[6] = {
      {{{}, &datos::meses_tras_el_dia_es}, &datos::frases_ante_fecha_es, &datos::pares_ante_lugar_y_fecha_es, "a"},
      {{{}, &datos::meses_tras_el_dia_en}, &datos::frases_ante_fecha_en, &datos::pares_ante_lugar_y_fecha_en, "on"},
      {{{}, &datos::meses_tras_el_dia_pt}, &datos::frases_ante_fecha_pt, &datos::pares_ante_lugar_y_fecha_pt, "em"},
      {{{}, &datos::meses_tras_el_dia_fr}, &datos::frases_ante_fecha_fr, &datos::pares_ante_lugar_y_fecha_fr, "le"},
      {{{}, &datos::meses_tras_el_dia_it}, &datos::frases_ante_fecha_it, &datos::pares_ante_lugar_y_fecha_it, "li"},
      {{{}, &datos::meses_tras_el_dia_de}, &datos::frases_ante_fecha_de, &datos::pares_ante_lugar_y_fecha_de, "den"},
  };
  return kIdiomas[static_cast<uint8_t>(idioma)];
}

}  // namespace motor
