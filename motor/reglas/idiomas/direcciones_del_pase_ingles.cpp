#include "motor/reglas/idiomas/direcciones_del_pase_ingles.h"

#include <algorithm>
#include <iterator>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/idiomas/huellas_de_las_entradas_del_pase_ingles.h"
#include "motor/reglas/idiomas/posicion_en_la_linea.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

// Word k and the gap before it (k > 0). The words are the run's own, in order, so both are
// cut without the offset checks of `texto_de_la_palabra`: every rule asks them at every word.
std::string_view palabra_de(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  return std::string_view(texto.data() + fichas[k].inicio, fichas[k].fin - fichas[k].inicio);
}
std::string_view hueco_ante(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  return std::string_view(texto.data() + fichas[k - 1].fin, fichas[k].inicio - fichas[k - 1].fin);
}

bool es_cifra(char c) noexcept { return c >= '0' && c <= '9'; }
bool es_mayuscula(char c) noexcept { return c >= 'A' && c <= 'Z'; }

bool solo_mayusculas_ascii(std::string_view w, size_t minimo, size_t maximo) noexcept {
  if (w.size() < minimo || w.size() > maximo) return false;
  for (char c : w)
    if (!es_mayuscula(c)) return false;
  return true;
}

bool cuatro_cifras(std::string_view w) noexcept {
  return w.size() == 4 && es_cifra(w[0]) && es_cifra(w[1]) && es_cifra(w[2]) && es_cifra(w[3]);
}

bool salto_a_principio_de_linea(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept {
  const std::string_view h = hueco_ante(texto, fichas, i);
  return (h == "\n" || h == "\r\n") && al_principio_de_linea(texto, fichas[i].inicio);
}

// An address starts a line, or comes after ":" or "," past spaces and tabs.
bool contexto_antes_de_direccion(std::string_view texto, size_t p) noexcept {
  if (al_principio_de_linea(texto, p)) return true;
  while (p > 0 && (texto[p - 1] == ' ' || texto[p - 1] == '\t')) --p;
  return p > 0 && (texto[p - 1] == ':' || texto[p - 1] == ',');
}

// After it, past spaces and tabs: the end of the text, a line break or ",".
bool contexto_despues_de_direccion(std::string_view texto, size_t p) noexcept {
  while (p < texto.size() && (texto[p] == ' ' || texto[p] == '\t')) ++p;
  return p == texto.size() || texto[p] == '\r' || texto[p] == '\n' || texto[p] == ',';
}

bool en_calles_sin_numero(std::string_view w) noexcept { return buscar_plegado_en_lista_velada(datos::calles_en_sin_numero, w); }
bool en_calles_con_numero(std::string_view w) noexcept { return buscar_plegado_en_lista_velada(datos::calles_en_con_numero, w); }

// The first-letter test both street lists make first, and "st": a word that fails it is
// neither, and is not asked whether it is capitalised.
bool puede_ser_palabra_de_calle(std::string_view w) noexcept {
  const auto b = static_cast<unsigned char>(w[0]);
  if (!es_letra_ascii(b)) return true;
  const unsigned letra = (b | 0x20u) - 'a';
  return letra == 's' - 'a' || (((datos::calles_en_sin_numero.iniciales | datos::calles_en_con_numero.iniciales) >> letra) & 1u);
}

// `igual_plegado(w, "st")`: the fold keeps an ASCII byte one character and only lowers a
// capital, so an ASCII word answers from its length and two bytes; a word with other bytes
// is folded.
bool es_st(std::string_view w) noexcept {
  if (w.size() < 2) return false;
  const auto c0 = static_cast<unsigned char>(w[0]), c1 = static_cast<unsigned char>(w[1]);
  // An ASCII first byte is the fold's first character, lowered.
  if (c0 < 0x80 && (c0 | 0x20u) != 's') return false;
  if (c0 < 0x80 && c1 < 0x80) {
    if (w.size() == 2) return (c0 | 0x20u) == 's' && (c1 | 0x20u) == 't';
    if (static_cast<unsigned char>(w[2]) < 0x80) return false;  // three characters at least
  }
  return igual_plegado(w, "st");
}

bool es_tipo_de_calle(std::string_view w) noexcept {
  return igual_plegado(w, "st") || igual_plegado(w, "cir") || igual_plegado(w, "ter") || igual_plegado(w, "trl") ||
         igual_plegado(w, "blvd") || igual_plegado(w, "pkwy");
}

bool es_estado_australiano(std::string_view w) noexcept {
  return w.size() >= 2 && w.size() <= 3 && buscar_en_lista_velada(datos::estados_australianos, w).has_value();
}

// Both street lists' answers for the word (2 to 9 bytes), through the pass's memory of the
// last words, and nothing (null) for a word that is not capitalised: the memory keeps that
// answer too, so a word it holds is not decoded again, and the lists are asked only of a
// capitalised word.
const MemoriaDeCalles::Entrada* calles_de_capitalizada(MemoriaDeCalles& m, std::string_view w) {
  uint64_t primeros = 0;
  for (size_t k = 0; k < w.size() && k < 8; ++k) primeros |= uint64_t{static_cast<unsigned char>(w[k])} << (8 * k);
  const auto largo_y_noveno =
      static_cast<uint16_t>(w.size() << 8 | (w.size() > 8 ? static_cast<unsigned char>(w[8]) : 0u));
  const uint64_t mezcla = (primeros ^ largo_y_noveno) * 0x9E3779B97F4A7C15ULL;
  MemoriaDeCalles::Entrada& e = m.entradas[mezcla >> 58];
  static_assert(MemoriaDeCalles::kEntradas == 64);
  if (e.largo_y_noveno == largo_y_noveno && e.primeros == primeros) return e.capitalizada ? &e : nullptr;
  e.primeros = primeros;
  e.largo_y_noveno = largo_y_noveno;
  e.capitalizada = es_palabra_capitalizada(w);
  if (!e.capitalizada) return nullptr;
  e.sin_numero = en_calles_sin_numero(w);
  e.con_numero = !e.sin_numero && en_calles_con_numero(w);
  return &e;
}

// "22 Baker Street", "Baker Street", "12 Main St".
void linea_de_calle(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, std::string_view w,
                    std::vector<Tramo>& tramos, MemoriaDeCalles& memoria) {
  if (i == 0) return;
  // The street's name is the capitalised words right before the street word: a word before
  // it that opens with another ASCII byte than a capital leaves none, and the lists are not
  // asked.
  const auto previa = static_cast<unsigned char>(texto[fichas[i - 1].inicio]);
  if (previa < 0x80 && !es_mayuscula(static_cast<char>(previa))) return;
  bool numero_obligado = false;
  if (hueco_ante(texto, fichas, i) != " ") {
    if (!salto_a_principio_de_linea(texto, fichas, i)) return;
    numero_obligado = true;
  }
  // Every street word and abbreviation has 2 to 9 bytes.
  const size_t largo = fichas[i].fin - fichas[i].inicio;
  if (largo < 2 || largo > 9 || !puede_ser_palabra_de_calle(w)) return;
  // A word the memory holds is capitalised: its answers are read without decoding it again.
  const MemoriaDeCalles::Entrada* listas = calles_de_capitalizada(memoria, w);
  if (listas == nullptr) return;
  const bool sin_numero = listas->sin_numero, con_numero = listas->con_numero;
  const bool st = !sin_numero && !con_numero && es_st(w);
  if (!sin_numero && !con_numero && !st) return;
  const std::optional<size_t> primera = nombres_antes_de(texto, fichas, i - 1, 3);
  if (!primera) return;
  const std::optional<size_t> numero = numero_de_casa_antes_de(texto, fichas, *primera);
  if (!numero && (numero_obligado || con_numero)) return;
  // "St Kilda Road": a saint's name, not the end of a street.
  if (st && !numero && i + 1 < fichas.size() && hueco_de_union(hueco_ante(texto, fichas, i + 1)) &&
      es_palabra_capitalizada(palabra_de(texto, fichas, i + 1)))
    return;
  const uint8_t confianza = numero ? 1 : 0;
  tramos.push_back({numero ? *numero : fichas[*primera].inicio, fichas[i].fin, categoria::kDireccion, confianza, 0});
}

struct EstadoHallado {
  std::string_view abreviatura;
  size_t ultima = 0;  // the state's last token
  bool escrito_entero = false;
};

constexpr struct {
  std::string_view palabras[3];
  size_t cuantas;
  std::string_view abreviatura;
} kEstados[] = {
    {{"new", "south", "wales"}, 3, "NSW"}, {{"australian", "capital", "territory"}, 3, "ACT"},
    {{"northern", "territory"}, 2, "NT"},  {{"south", "australia"}, 2, "SA"},
    {{"western", "australia"}, 2, "WA"},   {{"victoria"}, 1, "VIC"},
    {{"queensland"}, 1, "QLD"},            {{"tasmania"}, 1, "TAS"},
};

// Every state opens with one of these capitals, abbreviated or written out.
bool puede_abrir_estado(char c) noexcept {
  switch (c) {
    case 'N': case 'A': case 'S': case 'W': case 'V': case 'Q': case 'T':
      return true;
    default:
      return false;
  }
}

std::optional<EstadoHallado> estado_en(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                       std::string_view w) {
  if (!puede_abrir_estado(w[0])) return std::nullopt;
  if (es_estado_australiano(w)) return EstadoHallado{w, i, false};
  if (w.size() < 3 || w.size() > 10 || !es_palabra_capitalizada(w)) return std::nullopt;
  // The word is capitalised and opens with an ASCII capital, which folds to its lower case.
  for (const auto& e : kEstados) {
    if (i + e.cuantas > fichas.size()) continue;
    bool igual = (w[0] | 0x20) == e.palabras[0][0] && igual_plegado(w, e.palabras[0]);
    for (size_t k = 1; k < e.cuantas && igual; ++k) {
      const std::string_view t = palabra_de(texto, fichas, i + k);
      igual = es_palabra_capitalizada(t) && igual_plegado(t, e.palabras[k]) && (k == 0 || hueco_ante(texto, fichas, i + k) == " ");
    }
    if (igual) return EstadoHallado{e.abreviatura, i + e.cuantas - 1, true};
  }
  return std::nullopt;
}

// The tests `estado_en` makes of its first word alone: a state abbreviated, or capitalised
// and folding to the first word of a state written out.
bool puede_ser_estado(std::string_view w) noexcept {
  if (es_estado_australiano(w)) return true;
  if (w.size() < 3 || w.size() > 10 || !es_palabra_capitalizada(w)) return false;
  for (const auto& e : kEstados)
    if ((w[0] | 0x20) == e.palabras[0][0] && igual_plegado(w, e.palabras[0])) return true;
  return false;
}

// Whether an ASCII word may be a street word of either list, a street type, a state's
// abbreviation or the first word of a state written out. An ASCII word folds to itself with
// A-Z lowered, so lowered it equals the entry it matches, lowered too: a word whose lowered
// fingerprint no entry has is none of them, and neither list is folded for it.
bool puede_ser_calle_o_estado(uint64_t huella_sin_mayusculas_de_la_palabra) noexcept {
  static const HuellasDeLasEntradas claves = [] {
    HuellasDeLasEntradas h;
    h.anadir(datos::calles_en_sin_numero, huella_sin_mayusculas);
    h.anadir(datos::calles_en_con_numero, huella_sin_mayusculas);
    h.anadir(datos::estados_australianos, huella_sin_mayusculas);
    for (const std::string_view tipo : {"st", "cir", "ter", "trl", "blvd", "pkwy"}) h.anadir(huella_sin_mayusculas(tipo));
    for (const auto& e : kEstados) h.anadir(huella_sin_mayusculas(e.palabras[0]));
    h.cerrar();
    return h;
  }();
  return claves.puede_estar(huella_sin_mayusculas_de_la_palabra);
}

// The lengths of the same keys by their first two bytes lowered: a word of another length or
// pair, lowered, equals none of them. Most capitalised words share a key's first letter and
// length, far fewer its first two letters too, so their fingerprint is seldom read.
const LargosPorPar& largos_de_calles_y_estados() {
  static const LargosPorPar largos = [] {
    LargosPorPar l({&datos::calles_en_sin_numero, &datos::calles_en_con_numero, &datos::estados_australianos});
    for (const std::string_view tipo : {"st", "cir", "ter", "trl", "blvd", "pkwy"}) l.anadir(tipo);
    for (const auto& e : kEstados) l.anadir(e.palabras[0]);
    return l;
  }();
  return largos;
}

// "Canberra ACT 2600", "Bondi Beach, New South Wales 2026".
void estado_y_codigo_australiano(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                 std::string_view w, std::vector<Tramo>& tramos) {
  if (i == 0 || !puede_abrir_estado(w[0])) return;
  // A state has one to three words and its four-digit postcode comes right after them:
  // without four digits among the next three tokens, no state is looked for.
  const auto cuatro_en = [&](size_t c) {
    return c < fichas.size() && fichas[c].fin - fichas[c].inicio == 4 && cuatro_cifras(palabra_de(texto, fichas, c));
  };
  if (!cuatro_en(i + 1) && !cuatro_en(i + 2) && !cuatro_en(i + 3)) return;
  const std::optional<EstadoHallado> estado = estado_en(texto, fichas, i, w);
  if (!estado) return;
  const std::string_view h = hueco_ante(texto, fichas, i);
  if (h != " " && h != ", " && h != ",  " && !salto_a_principio_de_linea(texto, fichas, i)) return;
  if (estado->escrito_entero && h.find(',') == std::string_view::npos) return;
  const std::optional<size_t> localidad = nombres_antes_de(texto, fichas, i - 1, 3);
  if (!localidad) return;
  const size_t c = estado->ultima + 1;
  if (c >= fichas.size()) return;
  if (!coincide_con_espacios_flexibles(hueco_ante(texto, fichas, c), " ") && !salto_a_principio_de_linea(texto, fichas, c)) return;
  const std::string_view codigo = palabra_de(texto, fichas, c);
  if (!cuatro_cifras(codigo) || !codigo_postal_de_estado(estado->abreviatura, codigo)) return;
  tramos.push_back({fichas[*localidad].inicio, fichas[c].fin, categoria::kDireccion, 1, 0});
}

// "PARRAMATTA NSW 2150" at a line start or after ":" or ",".
void linea_australiana_en_mayusculas(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                     std::string_view w, std::vector<Tramo>& tramos) {
  if (i == 0 || i + 1 >= fichas.size()) return;
  if (!cuatro_cifras(palabra_de(texto, fichas, i + 1)) || !solo_mayusculas_ascii(w, 2, 3) ||
      !es_estado_australiano(w))
    return;
  const std::string_view h = hueco_ante(texto, fichas, i);
  if ((h != " " && h != ", ") || !sin_minusculas_con_mayusculas(palabra_de(texto, fichas, i - 1), 2)) return;
  const std::optional<size_t> localidad = nombres_antes_de(texto, fichas, i - 1, 3, true);
  if (!localidad || !hueco_de_union(hueco_ante(texto, fichas, i + 1))) return;
  const std::string_view codigo = palabra_de(texto, fichas, i + 1);
  if (!cuatro_cifras(codigo) || !codigo_postal_de_estado(w, codigo)) return;
  if (!contexto_antes_de_direccion(texto, fichas[*localidad].inicio) || !contexto_despues_de_direccion(texto, fichas[i + 1].fin))
    return;
  tramos.push_back({fichas[*localidad].inicio, fichas[i + 1].fin, categoria::kDireccion, 1, 0});
}

// "14 HIGH ST UNIT 3" at a line start or after ":" or ",".
void linea_de_calle_en_mayusculas(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                  std::string_view w, std::vector<Tramo>& tramos) {
  if (i < 2) return;
  if (!solo_mayusculas_ascii(w, 2, 9)) return;
  // The street name is one to three words before the token, and the house number the token
  // before the name, so one of tokens i - 4 to i - 2 opens with a digit.
  const auto abre_con_cifra = [&](size_t k) { return fichas[k].inicio < fichas[k].fin && es_cifra(texto[fichas[k].inicio]); };
  if (!abre_con_cifra(i - 2) && (i < 3 || !abre_con_cifra(i - 3)) && (i < 4 || !abre_con_cifra(i - 4))) return;
  const std::string_view previa = palabra_de(texto, fichas, i - 1);
  if (!es_mayuscula(previa[0]) || !sin_minusculas_con_mayusculas(previa, 2) || hueco_ante(texto, fichas, i) != " ") return;
  if (!en_calles_sin_numero(w) && !en_calles_con_numero(w) && !es_tipo_de_calle(w)) return;
  const std::optional<size_t> calle = nombres_antes_de(texto, fichas, i - 1, 3, true);
  if (!calle) return;
  const std::optional<size_t> numero = numero_de_casa_antes_de(texto, fichas, *calle);
  if (!numero) return;
  size_t fin = fichas[i].fin;
  for (std::string_view unidad : {" # ", " #", " APT ", " STE ", " UNIT ", " SUITE "}) {
    if (texto.substr(fin, unidad.size()) != unidad) continue;
    size_t q = fin + unidad.size(), n = 0;
    while (q < texto.size() && n < 7 && es_alfanumerico_ascii(static_cast<unsigned char>(texto[q]))) ++q, ++n;
    if (n >= 1 && n <= 6) fin = q;
    break;
  }
  if (!contexto_antes_de_direccion(texto, *numero) || !contexto_despues_de_direccion(texto, fin)) return;
  tramos.push_back({*numero, fin, categoria::kDireccion, 1, 0});
}

// The token folded with its full stops dropped equals the word.
bool igual_sin_puntos(std::string_view w, std::string_view palabra) noexcept {
  size_t q = 0;
  for (char c : w) {
    if (c == '.') continue;
    if (q >= palabra.size() || a_minuscula_ascii(c) != palabra[q]) return false;
    ++q;
  }
  return q == palabra.size();
}

// "PO Box 1234", "Locked Bag 7": the number alone.
void apartado_postal(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, std::string_view w,
                     std::vector<Tramo>& tramos) {
  static constexpr std::string_view kFrases[][2] = {{"po", "box"}, {"gpo", "box"}, {"locked", "bag"}, {"private", "bag"}};
  if (i + 2 >= fichas.size()) return;
  const char c = a_minuscula_ascii(w[0]);
  if (c != 'p' && c != 'g' && c != 'l') return;
  for (const auto& f : kFrases) {
    if (f[0][0] != c || !igual_sin_puntos(w, f[0]) || !hueco_de_union(hueco_ante(texto, fichas, i + 1)) ||
        !igual_sin_puntos(palabra_de(texto, fichas, i + 1), f[1]))
      continue;
    if (!hueco_de_union(hueco_ante(texto, fichas, i + 2))) return;
    const std::string_view numero = palabra_de(texto, fichas, i + 2);
    if (numero.size() > 6) return;
    for (char d : numero)
      if (!es_cifra(d)) return;
    tramos.push_back({fichas[i + 2].inicio, fichas[i + 2].fin, categoria::kDireccion, 1, 0});
    return;
  }
}

}  // namespace

bool hueco_de_union(std::string_view h) noexcept {
  return coincide_con_espacios_flexibles(h, " ") || h == "'" || h == "\u2019" || h == "\u00B7";
}

std::optional<size_t> nombres_antes_de(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t n,
                                       size_t cuantos, bool mayusculas) noexcept {
  if (n >= fichas.size() || cuantos == 0) return std::nullopt;
  auto vale = [&](size_t k) {
    const std::string_view w = palabra_de(texto, fichas, k);
    return mayusculas ? sin_minusculas_con_mayusculas(w, 2) : es_palabra_capitalizada(w);
  };
  if (!vale(n)) return std::nullopt;
  size_t primera = n;
  while (primera > 0 && n - primera + 1 < cuantos && hueco_de_union(hueco_ante(texto, fichas, primera)) && vale(primera - 1))
    --primera;
  return primera;
}

std::optional<size_t> numero_de_casa_antes_de(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                              size_t k) noexcept {
  if (k == 0 || k >= fichas.size()) return std::nullopt;
  if (!hueco_de_union(hueco_ante(texto, fichas, k)) && !salto_a_principio_de_linea(texto, fichas, k)) return std::nullopt;
  const std::string_view w = palabra_de(texto, fichas, k - 1);
  if (w.empty() || w.size() >= 8 || !es_cifra(w[0])) return std::nullopt;
  size_t cifras = 0;
  for (char c : w) {
    if (!es_alfanumerico_ascii(static_cast<unsigned char>(c)) && c != '-' && c != '/') return std::nullopt;
    cifras += es_cifra(c);
  }
  if (cifras == 4 && w.size() == 4) {
    const int anio = (w[0] - '0') * 1000 + (w[1] - '0') * 100 + (w[2] - '0') * 10 + (w[3] - '0');
    if (anio >= 1900 && anio <= 2100) return std::nullopt;
  }
  return fichas[k - 1].inicio;
}

bool codigo_postal_de_estado(std::string_view estado, std::string_view cuatro) noexcept {
  if (!cuatro_cifras(cuatro)) return false;
  const int n = (cuatro[0] - '0') * 1000 + (cuatro[1] - '0') * 100 + (cuatro[2] - '0') * 10 + (cuatro[3] - '0');
  auto entre = [n](int a, int b) { return n >= a && n <= b; };
  if (estado == "NSW") return entre(1000, 2599) || entre(2619, 2899) || entre(2921, 2999);
  if (estado == "ACT") return entre(200, 299) || entre(2600, 2618) || entre(2900, 2920);
  if (estado == "VIC") return entre(3000, 3999) || entre(8000, 8999);
  if (estado == "QLD") return entre(4000, 4999) || entre(9000, 9999);
  if (estado == "SA") return entre(5000, 5799);
  if (estado == "WA") return entre(6000, 6797);
  if (estado == "TAS") return entre(7000, 7799);
  if (estado == "NT") return entre(800, 899) || entre(900, 999);
  return false;
}

void direcciones_inglesas_en_token(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                   uint32_t idiomas, std::vector<Tramo>& tramos) {
  MemoriaDeCalles memoria;
  direcciones_inglesas_en_token(texto, fichas, i, idiomas, tramos, memoria);
}

void direcciones_inglesas_en_token(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                   uint32_t idiomas, std::vector<Tramo>& tramos, MemoriaDeCalles& memoria) {
  if (i >= fichas.size() || fichas[i].inicio >= fichas[i].fin) return;
  // The word is cut from the text once for every rule below.
  const std::string_view w = palabra_de(texto, fichas, i);
  const char b0 = w[0];
  // Every rule but the postal box opens at a capital: a street word, a state, a street type.
  if (es_mayuscula(b0) || static_cast<unsigned char>(b0) >= 0x80) {
    linea_de_calle(texto, fichas, i, w, tramos, memoria);
    if ((idiomas & kReglasAustralianas) != 0) {
      estado_y_codigo_australiano(texto, fichas, i, w, tramos);
      linea_australiana_en_mayusculas(texto, fichas, i, w, tramos);
    }
    linea_de_calle_en_mayusculas(texto, fichas, i, w, tramos);
  }
  apartado_postal(texto, fichas, i, w, tramos);
}

namespace {

// The tests of the word alone that the street, state and capitals rules make, for a word that
// opens with a capital and may be a key of their lists, or with a byte past ASCII: out of
// line, so that the many words that are none of them pay no frame for it.
[[gnu::noinline]] bool palabra_de_calle_o_de_estado(std::string_view w, uint32_t idiomas) noexcept {
  const char b0 = w[0];
  // A street word of the lists or "st", capitalised.
  const bool de_calle = w.size() >= 2 && w.size() <= 9 && puede_ser_palabra_de_calle(w);
  if (de_calle && es_palabra_capitalizada(w) && (en_calles_sin_numero(w) || en_calles_con_numero(w) || es_st(w)))
    return true;
  if ((idiomas & kReglasAustralianas) != 0) {
    // A state abbreviated or the first word of one written out, or a state in capitals.
    if (puede_abrir_estado(b0) && puede_ser_estado(w)) return true;
    if (solo_mayusculas_ascii(w, 2, 3) && es_estado_australiano(w)) return true;
  }
  // A street word or type in capitals.
  return solo_mayusculas_ascii(w, 2, 9) && (en_calles_sin_numero(w) || en_calles_con_numero(w) || es_tipo_de_calle(w));
}

// The first word of a postal box. A word opens with the byte its first letter folds from
// (a full stop first opens none), so each of the words is compared only with words of its
// first letter.
bool primera_de_apartado(std::string_view w) noexcept {
  switch (a_minuscula_ascii(w[0])) {
    case 'p': return igual_sin_puntos(w, "po") || igual_sin_puntos(w, "private");
    case 'g': return igual_sin_puntos(w, "gpo");
    case 'l': return igual_sin_puntos(w, "locked");
    default: return false;
  }
}

}  // namespace

bool puede_abrir_direccion_inglesa(std::string_view w, uint32_t idiomas) noexcept {
  if (w.empty()) return false;
  const char b0 = w[0];
  // The word's lowered fingerprint and whether it is ASCII, read in one walk.
  const auto ascii_fuera_de_las_listas = [&] {
    // A word whose length and first two bytes no key has is none of them: only whether it is
    // ASCII is left to read.
    if (!largos_de_calles_y_estados().posible(w)) return todos_los_bytes(w, es_ascii);
    uint64_t h = inicio_sembrado(HuellasDeLasEntradas::kSemilla);
    unsigned bytes = 0;
    for (const char c : w) {
      bytes |= static_cast<unsigned char>(c);
      h = paso_de_huella(h, static_cast<uint8_t>(a_minuscula_ascii(c)));
    }
    return bytes < 0x80 && !puede_ser_calle_o_estado(h);
  };
  // Each rule's tests of the word alone, asked once per distinct word, so that the rules are
  // not called at the many capitalised words that are no street word nor state.
  if ((static_cast<unsigned char>(b0) >= 0x80 || (es_mayuscula(b0) && !ascii_fuera_de_las_listas())) &&
      palabra_de_calle_o_de_estado(w, idiomas))
    return true;
  return primera_de_apartado(w);
}

}  // namespace motor
