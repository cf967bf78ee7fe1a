#include "motor/reglas/paises/luxemburgo.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/velo.h"
#include "motor/reglas/reconocedores/isin.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/respuestas_de_las_filas.h"
#include "motor/reglas/paises/previas_de_la_linea.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"
#include "motor/reglas/paises/senales_de_pais.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

using pasada::empujar;
using pasada::palabra_en;
using pasada::un_espacio_antes;

constexpr uint8_t kMatricula = categoria::kLuMatricule;
constexpr uint8_t kOnceCifras = categoria::kLuOldMatricule;
constexpr uint8_t kIva = categoria::kLuNifIva;
constexpr uint8_t kRcs = categoria::kLuRcs;
constexpr uint8_t kPlaca = categoria::kLuMatricula;
constexpr uint8_t kParcela = categoria::kLuCatastro;

constexpr size_t kVentanaDelRegistro = 220;

bool entre(size_t n, size_t a, size_t b) noexcept { return n >= a && n <= b; }

// The digits of word a and of the digit words after it, each one space after the last,
// joined while the total stays within `maximo`; none when word a is not all digits.
struct DigitosJuntos {
  std::string cifras;
  size_t ultima = 0;  // the last word used
};

std::optional<DigitosJuntos> juntar_digitos_siguientes(const PasadaDeLasReglas& p, size_t a, size_t maximo) {
  std::optional<CifrasJuntas> c = cifras_seguidas(p.texto, p.palabras, a, maximo);
  if (!c) return std::nullopt;
  DigitosJuntos j{std::move(c->cifras), a};
  while (p.palabras[j.ultima].fin < c->fin) ++j.ultima;
  return j;
}

// Word k folded to its letters and digits: a word of digits alone folds to itself and is
// not folded at all; any other is folded once for the run.
std::string_view plegada_de(const PasadaDeLasReglas& p, size_t k) {
  return pasada::de_cifras(p, k) ? pasada::palabra_en(p, k) : p.palabra_plegada(k);
}

// Whether the gap after word j holds a line feed; the gap is most often one byte, read in place.
bool salto_tras(const PasadaDeLasReglas& p, size_t j) {
  const size_t desde = p.palabras[j].fin, hasta = p.palabras[j + 1].inicio;
  return hasta > desde && (hasta - desde == 1 ? p.texto[desde] == '\n'
                                              : std::memchr(p.texto.data() + desde, '\n', hasta - desde) != nullptr);
}

// Before its ASCII letters and digits a word's other ASCII bytes fold to nothing: the first
// byte that is not one of them is its fold's first byte when it is ASCII, read before the
// word is folded. The word's size when there is none.
size_t primer_byte_plegable(std::string_view w) {
  size_t q = 0;
  while (q < w.size() && static_cast<unsigned char>(w[q]) < 0x80 && !es_alfanumerico_ascii(static_cast<unsigned char>(w[q])))
    ++q;
  return q;
}

bool abre_entrada(const PrimerasDeLista& primeras, char b) {
  const auto c = static_cast<unsigned char>(a_minuscula_ascii(b));
  return ((primeras.bits[c / 64] >> (c % 64)) & 1) != 0;
}

// Whether one of the up to n words before word i, stopping at the first gap that holds a
// line feed, folded to its letters and digits, is an entry of the list: the folds are the
// run's own, kept per word, so the neighbours shared by the numbers of one row fold once.
// A fold whose first byte opens no entry (the digits of a neighbouring group) is turned
// away before the lookup.
template <const ListaVelada& lista>
bool previa_en_lista(const PasadaDeLasReglas& p, size_t i, size_t n) {
  const PrimerasDeLista& primeras = primeras_de_la_lista<lista>();
  for (size_t k = 1; k <= n && k <= i; ++k) {
    if (salto_tras(p, i - k)) return false;
    const std::string_view w = pasada::palabra_en(p, i - k);
    const size_t q = primer_byte_plegable(w);
    if (q == w.size()) continue;
    if (static_cast<unsigned char>(w[q]) < 0x80 && !abre_entrada(primeras, w[q])) continue;
    const std::string_view plegada = plegada_de(p, i - k);
    if (plegada.empty()) continue;
    const auto c = static_cast<unsigned char>(plegada[0]);
    if (((primeras.bits[c / 64] >> (c % 64)) & 1) != 0 && es_entrada_de_lista(lista, plegada)) return true;
  }
  return false;
}

// Whether `previa_en_lista` may be true, told from the words' first bytes alone: false only
// when every word it reads opens with an ASCII byte no entry opens with. The gaps are read
// only once a word that may open an entry is met, back to it: in a run of numbers the words
// before a number open with digits, which open no entry, and their gaps are never read.
template <const ListaVelada& lista>
bool previa_posible(const PasadaDeLasReglas& p, size_t i, size_t n) {
  const PrimerasDeLista& primeras = primeras_de_la_lista<lista>();
  const bool con_formas = p.formas.size() == p.palabras.size();
  const bool cifra_abre = ((primeras.bits[0] >> '0') & 0x3FFu) != 0;
  const auto sin_salto_hasta = [&](size_t k) {
    for (size_t m = 1; m <= k; ++m)
      if (salto_tras(p, i - m)) return false;
    return true;
  };
  // A word that holds a digit keeps it in its fold: it is no entry of a list none of whose
  // entries holds one.
  const uint16_t descartada = static_cast<uint16_t>((cifra_abre ? 0 : kRasgoEmpiezaPorCifra) |
                                                    (sin_cifras<lista>() ? kRasgoCifra : 0));
  // Words that all open with a digit, or all hold one, are told in one sweep over their shapes.
  if (con_formas && descartada != 0 && n <= i) {
    uint16_t todas = descartada;
    for (size_t k = 1; k <= n; ++k) todas &= p.formas[i - k].rasgos;
    if (todas != 0) return false;
  }
  for (size_t k = 1; k <= n && k <= i; ++k) {
    // A word whose shape opens with a digit or a capital has that byte first in its fold.
    if (con_formas) {
      const uint16_t rasgos = p.formas[i - k].rasgos;
      if ((rasgos & descartada) != 0) continue;
      if ((rasgos & (kRasgoEmpiezaPorCifra | kRasgoEmpiezaPorMayuscula)) != 0) {
        if (abre_entrada(primeras, p.texto[p.palabras[i - k].inicio])) return sin_salto_hasta(k);
        continue;
      }
    }
    const std::string_view w = pasada::palabra_en(p, i - k);
    const size_t q = primer_byte_plegable(w);
    if (q == w.size()) continue;
    if (static_cast<unsigned char>(w[q]) >= 0x80 || abre_entrada(primeras, w[q])) return sin_salto_hasta(k);
  }
  return false;
}

// `previa_en_lista`, kept for the run as question q: it reads the n words before word i.
template <const ListaVelada& lista>
bool previa_guardada(const PasadaDeLasReglas& p, PreguntaDeFila q, size_t i, size_t n) {
  return previa_posible<lista>(p, i, n) &&
         respuesta_de_las_previas(p, q, i, n, [&] { return previa_en_lista<lista>(p, i, n); }) != 0;
}

uint32_t numero(std::string_view cifras) noexcept {
  uint32_t n = 0;
  for (const char c : cifras) n = n * 10 + static_cast<uint32_t>(c - '0');
  return n;
}

// The Verhoeff check digit of a run of digits (dihedral group D5).
char digito_de_verhoeff(std::string_view cifras) noexcept {
  static constexpr uint8_t d[10][10] = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 0, 6, 7, 8, 9, 5},
                                        {2, 3, 4, 0, 1, 7, 8, 9, 5, 6}, {3, 4, 0, 1, 2, 8, 9, 5, 6, 7},
                                        {4, 0, 1, 2, 3, 9, 5, 6, 7, 8}, {5, 9, 8, 7, 6, 0, 4, 3, 2, 1},
                                        {6, 5, 9, 8, 7, 1, 0, 4, 3, 2}, {7, 6, 5, 9, 8, 2, 1, 0, 4, 3},
                                        {8, 7, 6, 5, 9, 3, 2, 1, 0, 4}, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}};
  static constexpr uint8_t pp[8][10] = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 5, 7, 6, 2, 8, 3, 0, 9, 4},
                                        {5, 8, 0, 3, 7, 9, 6, 1, 4, 2}, {8, 9, 1, 6, 0, 4, 3, 5, 2, 7},
                                        {9, 4, 5, 3, 1, 2, 6, 8, 7, 0}, {4, 2, 8, 6, 5, 7, 3, 9, 0, 1},
                                        {2, 7, 9, 3, 8, 0, 6, 4, 1, 5}, {7, 0, 4, 6, 9, 1, 3, 2, 5, 8}};
  static constexpr uint8_t inv[10] = {0, 4, 3, 2, 1, 5, 6, 7, 8, 9};
  uint8_t c = 0;
  for (size_t k = 0; k < cifras.size(); ++k) c = d[c][pp[(k + 1) % 8][cifras[cifras.size() - 1 - k] - '0']];
  return static_cast<char>('0' + inv[c]);
}

// ---- The checks, in their order ----

void matricula_nacional(PasadaDeLasReglas& p, size_t i) {
  // Only a word of digits opens the number; it is the cheapest question, so it comes first.
  if (!pasada::de_cifras(p, i)) return;
  const size_t inicio = p.palabras[i].inicio;
  // Inside a longer row of digit groups the number would start earlier.
  if (i > 0 && un_espacio_antes(p, p.palabras[i - 1].fin, i) && pasada::de_cifras(p, i - 1)) return;
  // The digit count of the run is summed off the cached shapes first: most runs of digit
  // groups hold neither eleven nor thirteen, and those are never gathered.
  size_t juntas = p.palabras[i].fin - p.palabras[i].inicio;
  size_t ultima = i;
  for (size_t k = i + 1; juntas < 13 && k < p.palabras.size(); ++k) {
    const size_t largo = p.palabras[k].fin - p.palabras[k].inicio;
    if (!un_espacio_antes(p, p.palabras[k - 1].fin, k) || !pasada::de_cifras(p, k) || juntas + largo > 13) break;
    juntas += largo;
    ultima = k;
  }
  if (juntas != 11 && juntas != 13) return;
  const size_t fin = p.palabras[ultima].fin;
  if (alfanumerico_antes(p.texto, inicio) || (un_espacio_antes(p, fin, ultima + 1) && pasada::de_cifras(p, ultima + 1)))
    return;
  // The walk above is the run `juntar_digitos_siguientes` gathers, word for word: its digits
  // are joined on the stack.
  char juntadas[13];
  size_t n = 0;
  for (size_t k = i; k <= ultima; ++k)
    for (const char c : pasada::palabra_en(p, k)) juntadas[n++] = c;
  const std::string_view d(juntadas, n);
  // The six words before, folded on the stack as `palabras_previas` folds them.
  // Bit 0: a number word and a company or tax word; bit 1: a word of the national number.
  const uint64_t palabras = respuesta_de_las_previas(p, PreguntaDeFila::kMatriculaNacionalLu, i, 6, [&] {
    const PreviasDeLaLinea antes(p.texto, p.palabras, i, 6);
    return (antes.alguna_plegada_en(datos::palabras_de_numero_ante_matricule_lu) &&
                    antes.alguna_plegada_en(datos::palabras_de_empresa_o_fisco_ante_matricule_lu)
                ? uint64_t{1}
                : 0) |
           (antes.alguna_plegada_en(datos::contexto_matricula_nacional_luxemburgo) ? uint64_t{2} : 0);
  });

  if (d.size() == 11 && (palabras & 1) != 0) {
    static constexpr std::array<uint32_t, 10> kPesos{5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    uint32_t s = 0;
    for (size_t k = 0; k < 10; ++k) s += kPesos[k] * static_cast<uint32_t>(d[k] - '0');
    const uint32_t r = s % 11;
    const bool valido = r != 1 && static_cast<uint32_t>(d[10] - '0') == (r == 0 ? 0 : 11 - r);
    empujar(p, inicio, fin, kOnceCifras, valido ? 2 : 1);
    return;
  }
  const bool contexto = (palabras & 2) != 0;
  const bool fecha = fecha_de_matricula_valida(d.substr(0, 8));
  if (d.size() == 11) {
    if (contexto && fecha) empujar(p, inicio, fin, kMatricula, 1);
    return;
  }
  const bool luhn = luhn_valido(d.substr(0, 12));
  const bool verhoeff = digito_de_verhoeff(d.substr(0, 11)) == d[12] || digito_de_verhoeff(d.substr(0, 12)) == d[12];
  if (luhn && verhoeff) {
    if (contexto)
      empujar(p, inicio, fin, kMatricula, fecha ? 2 : 1);
    else if (fecha)
      empujar(p, inicio, fin, kMatricula, 1);
  } else if (contexto) {
    empujar(p, inicio, fin, kMatricula, 1);
  }
}

// "LU" and eight digits, in one word or with the digits in groups after it.
void numero_de_iva(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra_en(p, i);
  if (!w.starts_with("LU")) return;
  const size_t inicio = p.palabras[i].inicio;
  std::string cifras;
  size_t fin = p.palabras[i].fin;
  if (w.size() > 2) {
    const std::string_view resto = w.substr(2);
    if (!son_cifras_ascii(resto) || resto.size() > 8) return;
    cifras = std::string(resto);
    if (cifras.size() < 8) {
      if (!un_espacio_antes(p, fin, i + 1)) return;
      const std::string_view siguiente = palabra_en(p, i + 1);
      if (!son_cifras_ascii(siguiente) || cifras.size() + siguiente.size() != 8) return;
      cifras.append(siguiente);
      fin = p.palabras[i + 1].fin;
    }
  } else {
    if (!un_espacio_antes(p, fin, i + 1)) return;
    const std::optional<DigitosJuntos> j = juntar_digitos_siguientes(p, i + 1, 8);
    if (!j || j->cifras.size() != 8) return;
    cifras = j->cifras;
    fin = p.palabras[j->ultima].fin;
  }
  if (alfanumerico_antes(p.texto, inicio)) return;
  const bool contexto =
      alguna_es_entrada_de_lista(palabras_previas(p.texto, p.palabras, i, 5), datos::contexto_iva_luxemburgo);
  const bool valido = numero(std::string_view(cifras).substr(0, 6)) % 89 == numero(std::string_view(cifras).substr(6));
  if (contexto || valido) empujar(p, inicio, fin, kIva, valido ? 2 : 1);
}

void numero_de_registro(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra_en(p, i);
  if (w.empty() || w[0] < 'A' || w[0] > 'K') return;
  const bool sola = w.size() == 1;
  std::string cifras;
  if (!sola) {
    if (!es_cifra_ascii(w[1])) return;
    for (const char c : w.substr(1)) {
      if (es_cifra_ascii(c))
        cifras.push_back(c);
      else if (c != '.')
        return;
    }
  }
  size_t ultima = i;
  for (size_t k = 1;; ++k) {
    const size_t j = ultima + 1;
    if (j >= p.palabras.size()) break;
    const std::string_view hueco = texto_tras_palabra(p.texto, p.palabras, ultima, p.palabras[j].inicio);
    const bool hueco_bueno = cifras.empty() ? (hueco == " " || hueco == "." || hueco == ". ") : (hueco == " " || hueco == ".");
    const std::string_view siguiente = palabra_en(p, j);
    std::string suyas;
    bool palabra_buena = !siguiente.empty() && es_cifra_ascii(siguiente[0]);
    for (const char c : siguiente) {
      if (es_cifra_ascii(c))
        suyas.push_back(c);
      else if (c != '.')
        palabra_buena = false;
    }
    if (!cifras.empty() && suyas.size() != 3) palabra_buena = false;
    if (!hueco_bueno || !palabra_buena) {
      if (sola && k == 1 && !hueco_bueno) return;
      break;
    }
    if (k == 4) return;  // a fourth group: a longer number than the register gives
    cifras += suyas;
    ultima = j;
  }
  const size_t inicio = p.palabras[i].inicio, fin = p.palabras[ultima].fin;
  if (!entre(cifras.size(), 1, 7) || alfanumerico_antes(p.texto, inicio)) return;
  if (previa_guardada<datos::contexto_rcs_luxemburgo>(p, PreguntaDeFila::kRcsLu, i, 5) ||
      (entre(cifras.size(), 4, 6) && mencion_del_registro(p.texto, inicio)))
    empujar(p, inicio, fin, kRcs, 2);
}

void placa(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra_en(p, i);
  const size_t inicio = p.palabras[i].inicio;
  size_t fin = p.palabras[i].fin;
  const bool dos_letras = w.size() >= 2 && es_mayuscula_ascii(w[0]) && es_mayuscula_ascii(w[1]);
  const bool en_una_palabra = (w.size() == 6 && dos_letras && son_cifras_ascii(w.substr(2))) ||
                              (w.size() == 7 && dos_letras && w[2] == '-' && son_cifras_ascii(w.substr(3))) ||
                              (entre(w.size(), 4, 5) && son_cifras_ascii(w));
  if (!en_una_palabra) {
    if (w.size() != 2 || !dos_letras || !un_espacio_antes(p, fin, i + 1) || palabra_en(p, i + 1).size() != 4 ||
        !pasada::de_cifras(p, i + 1))
      return;
    fin = p.palabras[i + 1].fin;
  }
  if (alfanumerico_antes(p.texto, inicio)) return;
  if (previa_guardada<datos::contexto_matricula_luxemburgo>(p, PreguntaDeFila::kPlacaLu, i, 4) &&
      senales_de_luxemburgo(p))
    empujar(p, inicio, fin, kPlaca, 2);
}

void parcela(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra_en(p, i);
  const size_t barra = w.find('/');
  if (barra == std::string_view::npos) return;
  const std::string_view a = w.substr(0, barra), b = w.substr(barra + 1);
  if (!entre(a.size(), 1, 5) || !entre(b.size(), 1, 5) || !son_cifras_ascii(a) || !son_cifras_ascii(b)) return;
  const size_t inicio = p.palabras[i].inicio, fin = p.palabras[i].fin;
  if (alfanumerico_antes(p.texto, inicio)) return;
  std::vector<std::string> antes = palabras_previas(p.texto, p.palabras, i, 8);
  for (size_t k = 0; k < antes.size(); ++k)
    if (es_entrada_de_lista(datos::corte_parcela_luxemburgo, antes[k])) {
      antes.resize(k);
      break;
    }
  const bool fuerte = alguna_es_entrada_de_lista(antes, datos::contexto_parcela_luxemburgo);
  // A month and a year read the same way.
  const bool mes_y_anio = entre(numero(a), 1, 12) && b.size() == 4 && (b.starts_with("19") || b.starts_with("20"));
  if (fuerte) {
    empujar(p, inicio, fin, kParcela, 2);
    return;
  }
  if (mes_y_anio) return;
  for (const std::string& palabra : antes) {
    if (!es_entrada_de_lista(datos::contexto_parcela_debil_luxemburgo, palabra)) continue;
    if (senales_de_luxemburgo(p)) empujar(p, inicio, fin, kParcela, 2);
    return;
  }
}

void codigo_postal(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra_en(p, i);
  if (w.size() != 6 || w[0] != 'L' || w[1] != '-' || !son_cifras_ascii(w.substr(2))) return;
  const size_t inicio = p.palabras[i].inicio;
  if (alfanumerico_antes(p.texto, inicio)) return;
  size_t ultima = i;
  for (size_t j = i + 1; j <= i + 3 && j < p.palabras.size(); ++j) {
    const std::string_view hueco = texto_tras_palabra(p.texto, p.palabras, ultima, p.palabras[j].inicio);
    if ((hueco != " " && hueco != "-") || !empieza_por_caracter_mayuscula(palabra_en(p, j))) break;
    ultima = j;
  }
  if (ultima > i) empujar(p, inicio, p.palabras[ultima].fin, categoria::kDireccion, 1);
}

void movil(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra_en(p, i);
  if (w.size() != 3 || w[0] != '6' || w[2] != '1' || std::string_view("25679").find(w[1]) == std::string_view::npos)
    return;
  const std::optional<DigitosJuntos> j = juntar_digitos_siguientes(p, i, 9);
  const size_t inicio = p.palabras[i].inicio;
  if (!j || j->cifras.size() != 9 || alfanumerico_antes(p.texto, inicio)) return;
  if (alguna_es_entrada_de_lista(palabras_previas(p.texto, p.palabras, i, 2), datos::contexto_movil_luxemburgo) ||
      senales_de_luxemburgo(p))
    empujar(p, inicio, p.palabras[j->ultima].fin, categoria::kTelefono, 1);
}

}  // namespace

bool fecha_de_matricula_valida(std::string_view ocho_cifras) noexcept {
  if (ocho_cifras.size() < 8 || !solo_digitos(ocho_cifras, 0, 8)) return false;
  const uint32_t anio = numero(ocho_cifras.substr(0, 4)), mes = numero(ocho_cifras.substr(4, 2)),
                 dia = numero(ocho_cifras.substr(6, 2));
  return anio >= 1850 && anio <= 2100 && mes >= 1 && mes <= 12 && dia >= 1 && dia <= 31;
}

bool mencion_del_registro(std::string_view texto, size_t posicion) {
  if (posicion > texto.size()) return false;
  size_t desde = posicion > kVentanaDelRegistro ? posicion - kVentanaDelRegistro : 0;
  while (desde < posicion && (static_cast<unsigned char>(texto[desde]) & 0xC0) == 0x80) ++desde;
  // One walk over the window's words, keeping what the three register wordings need: where
  // "registre" last stood and the two words before the current one.
  const std::string_view ventana = texto.substr(desde, posicion - desde);
  bool registro = false;
  std::optional<size_t> registre;
  std::string penultima, ultima;
  size_t q = 0;
  for (size_t k = 0;; ++k) {
    std::optional<std::string> w = siguiente_palabra_plegada(ventana, q);
    if (!w) break;
    if (*w == "commerce" && registre && k - *registre <= 2) registro = true;
    if (*w == "registre") registre = k;
    if (*w == "handelsregister" || *w == "rcs") registro = true;
    if (*w == "s" && ultima == "c" && penultima == "r") registro = true;
    penultima = std::move(ultima);
    ultima = std::move(*w);
  }
  return registro && es_entrada_de_lista(datos::introductores_de_numero_luxemburgo, ultima);
}

namespace {

// Whether the dispatch below reads word i's shape, and the word's first byte then.
bool con_forma(const PasadaDeLasReglas& p, size_t i) noexcept {
  return p.formas.size() == p.palabras.size() && p.formas[i].largo != 0;
}
char primera_de(const PasadaDeLasReglas& p, size_t i) noexcept { return p.texto[p.palabras[i].inicio]; }

}  // namespace

void matricula_luxemburguesa_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  // The check gathers the words of digits alone from word i on while one space stands
  // between them, so its count of digits is one of their running sums: when none of those,
  // summed on the shapes alone, is eleven or thirteen, nothing is gathered.
  if (con_forma(p, i)) {
    bool alcanza = false;
    for (size_t k = i, suma = 0; !alcanza && suma < 13 && k < p.formas.size() && forma_solo_de_cifras(p.formas[k]); ++k) {
      suma += p.formas[k].largo;
      alcanza = suma == 11 || suma == 13;
    }
    if (!alcanza) return;
  }
  matricula_nacional(p, i);
}

void iva_luxemburgues_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  if (con_forma(p, i) && primera_de(p, i) != 'L') return;
  numero_de_iva(p, i);
}

void registro_luxemburgues_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  if (con_forma(p, i)) {
    if (primera_de(p, i) < 'A' || primera_de(p, i) > 'K') return;
    // Past its letter the number is digits and dots: without a dot, every other byte is a digit.
    const FormaDePalabra f = p.formas[i];
    if (f.largo > 1 && (f.rasgos & kRasgoPunto) == 0 && f.cifras + 1u != f.largo) return;
  }
  numero_de_registro(p, i);
}

void placa_luxemburguesa_de_la_palabra(PasadaDeLasReglas& p, size_t i) { placa(p, i); }

void parcela_luxemburguesa_de_la_palabra(PasadaDeLasReglas& p, size_t i) { parcela(p, i); }

void codigo_postal_luxemburgues_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  if (con_forma(p, i) && primera_de(p, i) != 'L') return;
  codigo_postal(p, i);
}

void movil_luxemburgues_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  if (con_forma(p, i) && primera_de(p, i) != '6') return;
  movil(p, i);
}

void identificadores_luxemburgueses_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  // Each check opens on a test of the word's first byte, length or byte kinds; the cached
  // shape answers those before a call, and a check it rules out would push nothing.
  if (p.formas.size() != p.palabras.size() || p.formas[i].largo == 0) {
    matricula_nacional(p, i);
    numero_de_iva(p, i);
    numero_de_registro(p, i);
    placa(p, i);
    parcela(p, i);
    codigo_postal(p, i);
    movil(p, i);
    return;
  }
  const FormaDePalabra f = p.formas[i];
  const bool cifras = (f.rasgos & kRasgosDeLosBytes) == kRasgoCifra;
  const char primera = p.texto[p.palabras[i].inicio];
  if (cifras) matricula_nacional(p, i);
  if (primera == 'L') numero_de_iva(p, i);
  // A register letter stands alone or has its digits right after it.
  if (primera >= 'A' && primera <= 'K' && (f.largo == 1 || (f.rasgos & kRasgoCifra) != 0)) numero_de_registro(p, i);
  // A plate is two capitals alone, or in one word of six or seven bytes, or four or five digits.
  if ((es_mayuscula_ascii(primera) && (f.largo == 2 || f.largo == 6 || f.largo == 7)) ||
      (cifras && entre(f.largo, 4, 5)))
    placa(p, i);
  if ((f.rasgos & kRasgoBarra) != 0) parcela(p, i);
  if (primera == 'L' && f.largo == 6) codigo_postal(p, i);
  if (primera == '6' && f.largo == 3) movil(p, i);
}

}  // namespace motor
