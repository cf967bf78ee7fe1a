#include "motor/reglas/paises/liechtenstein_y_monaco.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/velo.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/reglas/paises/senales_de_pais.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"

namespace motor {
namespace {

constexpr uint8_t kPeid = categoria::kLiPeid;
constexpr uint8_t kRegistroDeLiechtenstein = categoria::kLiRegistroMercantil;
constexpr uint8_t kCincoCifras = categoria::kLiAhv;
constexpr uint8_t kMatriculaDeLiechtenstein = categoria::kLiMatricula;
constexpr uint8_t kRci = categoria::kMcRci;
constexpr uint8_t kNis = categoria::kMcNis;
constexpr uint8_t kMatriculaDeMonaco = categoria::kMcMatricula;

constexpr std::string_view kPuntoMedio = "\xC2\xB7";
constexpr std::string_view kLetrasDeMatriculaDeMonaco = "BCDFGHJKLNPQRSTUY";

// Whether word i + 1 exists and stands exactly one space after word i.
bool sigue_tras_un_espacio(const PasadaDeLasReglas& p, size_t i) noexcept {
  return un_espacio_antes(p.texto, p.palabras, p.palabras[i].fin, i + 1);
}

// A candidate glued to a letter or digit before it is part of something longer.
bool pegada(const PasadaDeLasReglas& p, size_t i) noexcept { return alfanumerico_antes(p.texto, p.palabras[i].inicio); }

void empujar(PasadaDeLasReglas& p, size_t inicio, size_t fin, uint8_t categoria, uint8_t confianza) {
  p.tramos.push_back({inicio, fin, categoria, confianza, 0});
}

// The raw form serves the abbreviations that count only in capitals ("NIS").
using Previa = PalabraPrevia;

std::vector<Previa> previas(const PasadaDeLasReglas& p, size_t i, size_t n) {
  return palabras_previas_con_bruto(p.texto, p.palabras, i, n);
}

bool en_lista(const ListaVelada& lista, std::string_view plegada) noexcept {
  return !plegada.empty() && buscar_en_lista_velada(lista, plegada).has_value();
}

// The same for a built-in list, a fold whose first byte opens no entry turned away first.
template <const ListaVelada& lista>
bool en_la_lista(std::string_view plegada) {
  if (plegada.empty()) return false;
  const PrimerasDeLista& primeras = primeras_de_la_lista<lista>();
  const auto c = static_cast<unsigned char>(plegada[0]);
  return ((primeras.bits[c / 64] >> (c % 64)) & 1) != 0 && buscar_en_lista_velada(lista, plegada).has_value();
}

// Whether the gap before word k + 1 (after word k) holds a line feed.
bool salto_tras(const PasadaDeLasReglas& p, size_t k) noexcept {
  const size_t desde = p.palabras[k].fin, hasta = p.palabras[k + 1].inicio;
  // The gap is most often one byte, read in place.
  return hasta > desde && (hasta - desde == 1 ? p.texto[desde] == '\n'
                                              : std::memchr(p.texto.data() + desde, '\n', hasta - desde) != nullptr);
}

constexpr size_t kCorta = pasada::kPlegadaCorta;

// The word before word i folded, when it stands on the same line.
std::optional<std::string_view> previa_plegada(const PasadaDeLasReglas& p, size_t i, char (&corta)[kCorta]) {
  if (i == 0 || salto_tras(p, i - 1)) return std::nullopt;
  return pasada::plegada_en(p, i - 1, corta);
}

// Whether one of the up to n words before word i on its line, folded, is an entry of the
// list (the walk of `palabra_previa_en_lista`, with the run's kept folds).
template <const ListaVelada& lista>
bool previa_en_lista(const PasadaDeLasReglas& p, size_t i, size_t n) {
  const bool con_formas = p.formas.size() == p.palabras.size();
  for (size_t k = 1; k <= n && k <= i; ++k) {
    if (salto_tras(p, i - k)) return false;
    // A word that holds a digit keeps it when folded: when no entry holds one, it is none.
    if (con_formas && (p.formas[i - k].rasgos & kRasgoCifra) != 0 && sin_cifras<lista>()) continue;
    // A word that opens with a digit folds to one that does: one whose digit opens no entry
    // is not folded.
    if (con_formas && (p.formas[i - k].rasgos & kRasgoEmpiezaPorCifra) != 0) {
      const auto c = static_cast<unsigned char>(p.texto[p.palabras[i - k].inicio]);
      const PrimerasDeLista& primeras = primeras_de_la_lista<lista>();
      if (((primeras.bits[c / 64] >> (c % 64)) & 1) == 0) continue;
    }
    char corta[kCorta];
    const std::string_view plegada = pasada::plegada_en(p, i - k, corta);
    if (plegada.empty() ? buscar_en_lista_velada(lista, plegada).has_value() : en_la_lista<lista>(plegada)) return true;
  }
  return false;
}


// ---- Liechtenstein ----

// "FL-" and the eleven digits of a register number, written whole or in groups; nothing
// for any other shape.
std::optional<std::string> cifras_de_registro(std::string_view w) {
  if (std::any_of(w.begin(), w.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) return std::nullopt;
  if (w.starts_with("LIFL.FL-"))
    w.remove_prefix(8);
  else if (w.starts_with("FL-"))
    w.remove_prefix(3);
  else
    return std::nullopt;
  std::string cifras;
  if (w.size() == 12 && son_cifras_ascii(w.substr(0, 10)) && w[10] == '-' && es_cifra_ascii(w[11])) {
    cifras.assign(w.substr(0, 10)).push_back(w[11]);
  } else if (w.size() == 14 && son_cifras_ascii(w.substr(0, 4)) && w[4] == '.' && son_cifras_ascii(w.substr(5, 3)) &&
             w[8] == '.' && son_cifras_ascii(w.substr(9, 3)) && w[12] == '-' && es_cifra_ascii(w[13])) {
    cifras.append(w.substr(0, 4)).append(w.substr(5, 3)).append(w.substr(9, 3)).push_back(w[13]);
  } else {
    return std::nullopt;
  }
  return cifras;
}

void numeros_de_liechtenstein(PasadaDeLasReglas& p, size_t i) {
  const TramoDePalabra a = p.palabras[i];
  const std::string_view w = pasada::palabra_en(p, i);
  if (pegada(p, i)) return;

  // The word before is folded once for both numbers of digits that read it.
  char corta[kCorta];
  const auto anterior = [&] { return previa_plegada(p, i, corta); };
  const bool con_formas = p.formas.size() == p.palabras.size();
  const bool de_cifras = con_formas ? (p.formas[i].rasgos & kRasgosDeLosBytes) == kRasgoCifra : son_cifras_ascii(w);
  // A word before that opens with an ASCII letter or digit folds to one that opens with it
  // lowered: when no entry of either list opens so, as after another group of digits or
  // most words of a sentence, it is not folded.
  const auto previa_fuera_de_las_listas = [&] {
    if (!con_formas || i == 0) return false;
    const char primera = p.texto[p.palabras[i - 1].inicio];
    if (!es_alfanumerico_ascii(primera)) return false;
    const auto c = static_cast<unsigned char>(a_minuscula_ascii(primera));
    const PrimerasDeLista& fuertes = primeras_de_la_lista<datos::contexto_numero_liechtenstein>();
    const PrimerasDeLista& debiles = primeras_de_la_lista<datos::contexto_numero_debil_liechtenstein>();
    return ((fuertes.bits[c / 64] >> (c % 64)) & 1) == 0 && ((debiles.bits[c / 64] >> (c % 64)) & 1) == 0;
  };
  if (w.size() >= 4 && w.size() <= 12 && de_cifras && w[0] != '0' && !previa_fuera_de_las_listas()) {
    if (const std::optional<std::string_view> v = anterior()) {
      const bool fuerte = en_la_lista<datos::contexto_numero_liechtenstein>(*v);
      // A weak word counts only in a text that points to Liechtenstein: once the run knows
      // it does not, the word is not looked up.
      const bool debil = !fuerte && !w.starts_with("756") && !senal_sabida_ausente(p, SenalDePais::kLiechtenstein) &&
                         en_la_lista<datos::contexto_numero_debil_liechtenstein>(*v);
      if (fuerte || (debil && senales_de_liechtenstein(p))) empujar(p, a.inicio, a.fin, kPeid, 2);
    }
  }

  // A register number opens with "FL-" or "LIFL.FL-".
  if (const std::optional<std::string> cifras =
          w.empty() || (w[0] != 'F' && w[0] != 'L') ? std::nullopt : cifras_de_registro(w))
    empujar(p, a.inicio, a.fin, kRegistroDeLiechtenstein, control_recursivo_de_once(*cifras) ? 2 : 1);

  if (w.size() == 5 && de_cifras) {
    if (const std::optional<std::string_view> v = anterior(); v && en_la_lista<datos::contexto_cinco_liechtenstein>(*v))
      empujar(p, a.inicio, a.fin, kCincoCifras, 2);
  }
}

void matricula_de_liechtenstein(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = pasada::palabra_en(p, i);
  size_t ultima = i;  // the word holding the digits
  std::string_view cifras;
  if (w == "FL" && i + 1 < p.palabras.size() &&
      (hueco_tras_la_palabra(p.texto, p.palabras, i) == " " ||
       hueco_tras_la_palabra(p.texto, p.palabras, i) == kPuntoMedio)) {
    ultima = i + 1;
    cifras = pasada::palabra_en(p, i + 1);
  } else if (w.starts_with("FL-") || w.starts_with("FL.")) {
    cifras = w.substr(3);
  } else {
    return;
  }
  if (cifras.empty() || cifras.size() > 5 || !son_cifras_ascii(cifras) || cifras[0] == '0' || pegada(p, i)) return;
  if (sigue_tras_un_espacio(p, ultima) && (pasada::palabra_en(p, ultima + 1) == "U" ||
                                           pasada::palabra_en(p, ultima + 1) == "Z"))
    ++ultima;
  if (previa_en_lista<datos::contexto_matricula_liechtenstein>(p, i, 3))
    empujar(p, p.palabras[i].inicio, p.palabras[ultima].fin, kMatriculaDeLiechtenstein, 2);
}

void telefono_de_liechtenstein(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = pasada::palabra_en(p, i);
  if (w.size() != 3 || !son_cifras_ascii(w) || (w[0] != '2' && w[0] != '3' && w[0] != '6' && w[0] != '7')) return;
  if (!sigue_tras_un_espacio(p, i) || !sigue_tras_un_espacio(p, i + 1)) return;
  const std::string_view b = pasada::palabra_en(p, i + 1),
                         c = pasada::palabra_en(p, i + 2);
  if (b.size() != 2 || c.size() != 2 || !son_cifras_ascii(b) || !son_cifras_ascii(c) || pegada(p, i)) return;
  if (sigue_tras_un_espacio(p, i + 2) && pasada::de_cifras(p, i + 3)) return;
  const size_t fin = p.palabras[i + 2].fin;
  const bool antes_un_espacio = i > 0 && hueco_tras_la_palabra(p.texto, p.palabras, i - 1) == " ";
  if (antes_un_espacio && pasada::palabra_en(p, i - 1) == "00423") {
    empujar(p, p.palabras[i - 1].inicio, fin, categoria::kTelefono, 2);
    return;
  }
  if (antes_un_espacio && pasada::de_cifras(p, i - 1)) return;
  const std::vector<Previa> v = previas(p, i, 1);
  if (!v.empty() && en_lista(datos::contexto_telefono_liechtenstein, v[0].plegada))
    empujar(p, p.palabras[i].inicio, fin, categoria::kTelefono, 1);
}

void codigo_postal_de_liechtenstein(PasadaDeLasReglas& p, size_t i) {
  std::string_view w = pasada::palabra_en(p, i);
  if (w.starts_with("FL-")) w.remove_prefix(3);
  if (w.size() != 4 || !son_cifras_ascii(w) || w < "9485" || w > "9498" || pegada(p, i)) return;
  if (!sigue_tras_un_espacio(p, i)) return;
  if (en_lista(datos::localidades_liechtenstein, plegar_alfanumerico(pasada::palabra_en(p, i + 1))))
    empujar(p, p.palabras[i].inicio, p.palabras[i + 1].fin, categoria::kDireccion, 1);
}

// ---- Monaco ----

// The trade register: two digits of the year, the kind of registrant and a five-digit
// serial; the index of the last word, or nothing.
// Whether the word after word i may be the register's code, one or two capitals, as its
// shape tells (a run without the shapes of its words lets every word through).
bool codigo_de_rci_despues(const PasadaDeLasReglas& p, size_t i) noexcept {
  return p.formas.size() != p.palabras.size() ||
         (i + 1 < p.formas.size() && p.formas[i + 1].largo <= 2 &&
          (p.formas[i + 1].rasgos & kRasgosDeLosBytes) == kRasgoMayuscula);
}

std::optional<size_t> fin_de_rci(const PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = pasada::palabra_en(p, i);
  if ((w.size() == 8 || w.size() == 9) && son_cifras_ascii(w.substr(0, 2)) &&
      es_codigo_rci(w.substr(2, w.size() - 7)) && son_cifras_ascii(w.substr(w.size() - 5)))
    return i;
  // Two digits open the number only before its code, one or two capitals in the next word,
  // as the shapes tell: the pairs of a run of digit groups are let go before it is read.
  if (w.size() == 2 && codigo_de_rci_despues(p, i) && son_cifras_ascii(w) && sigue_tras_un_espacio(p, i) &&
      sigue_tras_un_espacio(p, i + 1) && es_codigo_rci(pasada::palabra_en(p, i + 1)) &&
      pasada::palabra_en(p, i + 2).size() == 5 &&
      pasada::de_cifras(p, i + 2))
    return i + 2;
  return std::nullopt;
}

void rci_de_monaco(PasadaDeLasReglas& p, size_t i) {
  const std::optional<size_t> ultima = fin_de_rci(p, i);
  if (!ultima || pegada(p, i)) return;
  const std::vector<Previa> v = previas(p, i, 10);
  std::vector<std::string> plegadas;
  for (const Previa& x : v) plegadas.push_back(x.plegada);
  uint8_t confianza = 0;
  if (rci_entre_las_primeras(plegadas) || ambas_palabras_entre_previas(v, "repertoire", "commerce"))
    confianza = 2;
  else if (senales_de_monaco(p))
    confianza = 1;
  if (confianza > 0) empujar(p, p.palabras[i].inicio, p.palabras[*ultima].fin, kRci, confianza);
}

void nis_de_monaco(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = pasada::palabra_en(p, i);
  if (w.size() != 10 || !son_cifras_ascii(w.substr(0, 4)) || !es_mayuscula_ascii(w[4]) ||
      !son_cifras_ascii(w.substr(5)) || pegada(p, i))
    return;
  const std::vector<Previa> v = previas(p, i, 6);
  const bool nis = std::any_of(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(3, v.size())),
                               [](const Previa& x) { return x.en_bruto == "NIS"; });
  if (nis || ambas_palabras_entre_previas(v, "identification", "statistique")) empujar(p, p.palabras[i].inicio, p.palabras[i].fin, kNis, 2);
}

bool es_placa_de_monaco(std::string_view t) noexcept {
  if (t.size() != 4) return false;
  const auto letra = [](char c) { return kLetrasDeMatriculaDeMonaco.find(c) != std::string_view::npos; };
  return son_cifras_ascii(t) || (letra(t[0]) && son_cifras_ascii(t.substr(1))) ||
         (son_cifras_ascii(t.substr(0, 3)) && letra(t[3]));
}

void matricula_de_monaco(PasadaDeLasReglas& p, size_t i) {
  // A plate of digits alone needs its word just before it in the list, and a word that opens
  // with a digit no entry opens with is none: in a run of digit groups the plate is let go
  // before anything is read.
  // A word that opens with an ASCII letter or digit folds to one that opens with it in small
  // letters, so its first byte alone turns it away too.
  if (p.formas.size() == p.palabras.size() && forma_solo_de_cifras(p.formas[i])) {
    if (i == 0) return;
    // Nor is a word that holds a digit, which it keeps when folded, when no entry holds one.
    if ((p.formas[i - 1].rasgos & kRasgoCifra) != 0 && sin_cifras<datos::contexto_matricula_monaco>()) return;
    const char c = p.texto[p.palabras[i - 1].inicio];
    if (p.palabras[i - 1].fin > p.palabras[i - 1].inicio && es_alfanumerico_ascii(c)) {
      const auto plegada = static_cast<unsigned char>(a_minuscula_ascii(c));
      const PrimerasDeLista& primeras = primeras_de_la_lista<datos::contexto_matricula_monaco>();
      if (((primeras.bits[plegada / 64] >> (plegada % 64)) & 1) == 0) return;
    }
  }
  const std::string_view w = pasada::palabra_en(p, i);
  size_t ultima = i;
  std::string_view placa = w;
  const bool con_prefijo = w == "MC" || w.starts_with("MC-");
  if (w == "MC") {
    if (!sigue_tras_un_espacio(p, i)) return;
    placa = pasada::palabra_en(p, ++ultima);
  } else if (con_prefijo) {
    placa = w.substr(3);
  } else if (i > 0 && hueco_tras_la_palabra(p.texto, p.palabras, i - 1) == " " &&
             pasada::palabra_en(p, i - 1) == "MC") {
    return;  // taken from its "MC"
  }
  if (!es_placa_de_monaco(placa) || pegada(p, i)) return;
  const size_t cuantas = !con_prefijo && son_cifras_ascii(placa) ? 1 : 3;
  if (!previa_en_lista<datos::contexto_matricula_monaco>(p, i, cuantas)) return;
  if (con_prefijo || senales_de_monaco(p))
    empujar(p, p.palabras[i].inicio, p.palabras[ultima].fin, kMatriculaDeMonaco, 2);
}

// Where a Monaco prefix ("+377", "00 377", in brackets or not) ends right before `inicio`,
// back over spaces and one ")": the prefix's start, or nothing.
std::optional<size_t> prefijo_de_monaco_antes(std::string_view texto, size_t inicio) noexcept {
  size_t p = inicio;
  while (p > 0 && texto[p - 1] == ' ') --p;
  if (p > 0 && texto[p - 1] == ')') {
    --p;
    while (p > 0 && texto[p - 1] == ' ') --p;
  }
  const std::string_view antes = texto.substr(0, p);
  for (const std::string_view prefijo : {std::string_view("+377"), std::string_view("00 377")}) {
    if (!antes.ends_with(prefijo)) continue;
    size_t desde = p - prefijo.size();
    if (desde > 0 && texto[desde - 1] == '(') --desde;
    return desde;
  }
  return std::nullopt;
}

void telefono_de_monaco(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = pasada::palabra_en(p, i);
  if (w.empty() || (w[0] != '6' && w[0] != '9') || pegada(p, i)) return;
  size_t ultima = i;
  if (w.size() == 2 && son_cifras_ascii(w)) {
    for (size_t k = 0; k < 3; ++k, ++ultima)
      if (!sigue_tras_un_espacio(p, ultima) || pasada::palabra_en(p, ultima + 1).size() != 2 ||
          !pasada::de_cifras(p, ultima + 1))
        return;
  } else if (!(w.size() == 11 && w[2] == '.' && w[5] == '.' && w[8] == '.' && son_cifras_ascii(w.substr(0, 2)) &&
               son_cifras_ascii(w.substr(3, 2)) && son_cifras_ascii(w.substr(6, 2)) &&
               son_cifras_ascii(w.substr(9, 2)))) {
    return;
  }
  if (sigue_tras_un_espacio(p, ultima) && pasada::de_cifras(p, ultima + 1))
    return;
  const size_t inicio = p.palabras[i].inicio, fin = p.palabras[ultima].fin;
  if (const std::optional<size_t> prefijo = prefijo_de_monaco_antes(p.texto, inicio)) {
    empujar(p, *prefijo, fin, categoria::kTelefono, 2);
    return;
  }
  if (i > 0 && hueco_tras_la_palabra(p.texto, p.palabras, i - 1) == " " &&
      pasada::de_cifras(p, i - 1))
    return;
  const std::vector<Previa> v = previas(p, i, 1);
  if (w[0] == '9' && !v.empty() && en_lista(datos::contexto_telefono_monaco, v[0].plegada))
    empujar(p, inicio, fin, categoria::kTelefono, 1);
}

}  // namespace

bool senales_de_liechtenstein(std::string_view texto) {
  if (texto.find("+423") != std::string_view::npos || texto.find("00423") != std::string_view::npos) return true;
  const PrimerasDeLista& primeras = primeras_de_la_lista<datos::paises_liechtenstein>();
  const LargosPorPar& pares = pares_de_la_lista<datos::paises_liechtenstein>();
  return alguna_palabra(texto, [&](size_t inicio, size_t fin, size_t caracteres) {
    if (caracteres < 4 || caracteres > 20) return false;
    // The fold keeps an ASCII letter or digit first, in lower case, and folds a word of them
    // alone to itself lowered: a word no entry opens as it does, as a number is, is not folded.
    const auto c = static_cast<unsigned char>(a_minuscula_ascii(texto[inicio]));
    if (c < 0x80 && ((primeras.bits[c / 64] >> (c % 64)) & 1) == 0) return false;
    if (caracteres == fin - inicio && !pares.posible(texto[inicio], texto[inicio + 1], caracteres)) return false;
    return en_lista(datos::paises_liechtenstein, plegar_alfanumerico(texto.substr(inicio, fin - inicio)));
  });
}

bool senales_de_liechtenstein(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kLiechtenstein, [&] { return senales_de_liechtenstein(p.texto); });
}

bool control_recursivo_de_once(std::string_view once) noexcept {
  static constexpr uint8_t kAcarreo[10] = {0, 9, 4, 6, 8, 2, 7, 1, 3, 5};
  if (once.size() != 11 || !son_cifras_ascii(once)) return false;
  unsigned acarreo = 0;
  for (size_t k = 0; k < 10; ++k) acarreo = kAcarreo[(acarreo + static_cast<unsigned>(once[k] - '0')) % 10];
  return static_cast<unsigned>(once[10] - '0') == (10 - acarreo) % 10;
}

bool es_codigo_rci(std::string_view codigo) noexcept {
  return codigo == "C" || codigo == "P" || codigo == "S" || codigo == "SC";
}

bool rci_entre_las_primeras(std::span<const std::string> plegadas) noexcept {
  const size_t n = std::min<size_t>(4, plegadas.size());
  return std::any_of(plegadas.begin(), plegadas.begin() + static_cast<std::ptrdiff_t>(n),
                     [](const std::string& w) { return w == "rci"; });
}

namespace {

// What the checks below open on, read off the run's cached shape of word i: whether it is
// digits alone, its length and its first byte. Without the shapes every check is asked.
struct Apertura {
  bool con_forma = false;
  bool cifras = false;
  uint32_t largo = 0;
  char primera = 0;
  uint16_t rasgos = 0;
};

Apertura apertura(const PasadaDeLasReglas& p, size_t i) noexcept {
  if (p.formas.size() != p.palabras.size() || p.formas[i].largo == 0) return {};
  const FormaDePalabra f = p.formas[i];
  return {true, (f.rasgos & kRasgosDeLosBytes) == kRasgoCifra, f.largo, p.texto[p.palabras[i].inicio], f.rasgos};
}

}  // namespace

void liechtenstein_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  // Each check leaves at once for a word of another opening; those are not asked.
  const Apertura a = apertura(p, i);
  const bool todas = !a.con_forma;
  // A register number is "FL-" or "LIFL.FL-" and eleven digits in one of two groupings, so
  // a word of another length or without a hyphen is none.
  const bool registro = (a.primera == 'F' || a.primera == 'L') && (a.rasgos & kRasgoGuion) != 0 &&
                        (a.largo == 15 || a.largo == 17 || a.largo == 20 || a.largo == 22);
  if (todas || (a.cifras && a.largo >= 4 && a.largo <= 12) || registro) numeros_de_liechtenstein(p, i);
  if (todas || a.primera == 'F') matricula_de_liechtenstein(p, i);
  if (todas || (a.cifras && a.largo == 3 && (a.primera == '2' || a.primera == '3' || a.primera == '6' || a.primera == '7')))
    telefono_de_liechtenstein(p, i);
  if (todas || (a.primera == 'F' && a.largo == 7) || (a.cifras && a.largo == 4 && a.primera == '9'))
    codigo_postal_de_liechtenstein(p, i);
}

void numeros_de_liechtenstein_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  // Digits alone come with their length; another word is a register number of its opening.
  const Apertura a = apertura(p, i);
  if (a.con_forma && !a.cifras && a.primera != 'F' && a.primera != 'L') return;
  numeros_de_liechtenstein(p, i);
}

void matricula_de_liechtenstein_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  const Apertura a = apertura(p, i);
  if (a.con_forma && a.primera != 'F') return;
  matricula_de_liechtenstein(p, i);
}

void telefono_de_liechtenstein_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  const Apertura a = apertura(p, i);
  if (a.con_forma && a.primera != '2' && a.primera != '3' && a.primera != '6' && a.primera != '7') return;
  telefono_de_liechtenstein(p, i);
}

void codigo_postal_de_liechtenstein_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  const Apertura a = apertura(p, i);
  // Digits alone are the code's four, 9485 to 9498; any other word opens with its "FL-".
  if (a.con_forma && (a.cifras ? a.largo != 4 || a.primera != '9' : a.primera != 'F')) return;
  codigo_postal_de_liechtenstein(p, i);
}

void rci_y_nis_de_monaco_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  if (p.formas.size() != p.palabras.size()) {
    rci_de_monaco(p, i);
    nis_de_monaco(p, i);
    return;
  }
  // Of the words its filter hands it, ten bytes are only the statistics number's, and a pair
  // of digits without the code after it is let go before the register number is read.
  const uint32_t largo = p.formas[i].largo;
  if (largo == 10) {
    nis_de_monaco(p, i);
    return;
  }
  if (largo == 2 && !codigo_de_rci_despues(p, i)) return;
  rci_de_monaco(p, i);
}

void matricula_de_monaco_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  const Apertura a = apertura(p, i);
  if (a.con_forma && a.primera != 'M' && a.largo != 4) return;
  matricula_de_monaco(p, i);
}

void telefono_de_monaco_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  const Apertura a = apertura(p, i);
  if (a.con_forma && a.primera != '6' && a.primera != '9') return;
  // A pair of digits opens the number only before three more pairs, as their shapes tell.
  if (a.con_forma && a.cifras && a.largo == 2) {
    const auto par = [&](size_t k) {
      return k < p.formas.size() && p.formas[k].largo == 2 && forma_solo_de_cifras(p.formas[k]);
    };
    if (!par(i + 1) || !par(i + 2) || !par(i + 3)) return;
  }
  telefono_de_monaco(p, i);
}

void monaco_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  const Apertura a = apertura(p, i);
  const bool todas = !a.con_forma;
  const bool empieza_por_cifra = es_cifra_ascii(a.primera);
  if (todas || (empieza_por_cifra && (a.largo == 2 || a.largo == 8 || a.largo == 9))) rci_de_monaco(p, i);
  if (todas || (empieza_por_cifra && a.largo == 10)) nis_de_monaco(p, i);
  if (todas || a.primera == 'M' || a.largo == 4) matricula_de_monaco(p, i);
  if (todas || a.primera == '6' || a.primera == '9') telefono_de_monaco(p, i);
}

}  // namespace motor
