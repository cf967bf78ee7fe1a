// Numbers and codes whose context any enabled pack's phrases give. One phrase walk per
// candidate asks every table of the joint list (listas_de_numero.h) and learns which hit;
// by the groups hit the candidate becomes a reference (categoria::kReferencia), a record
// number (categoria::kNumRegistro) or an identifier (categoria::kIdentificador). The walk
// visits every word whatever the words before it gave, since a candidate spanning several
// words may still hide a shorter one inside it.
#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/independientes/formas_de_codigo.h"
#include "motor/reglas/independientes/listas_de_numero.h"
#include "motor/reglas/independientes/reconocedores_independientes.h"
#include "motor/reglas/reconocedores/lector_de_iban.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

bool de_una_a_diez_cifras(std::string_view s) noexcept {
  return !s.empty() && s.size() <= 10 && cuantos_bytes(s, es_cifra_ascii) == s.size();
}

// What one walk knows of word i and the words after it.
class VistaDePalabras {
 public:
  explicit VistaDePalabras(const PasadaDeLasReglas& p) noexcept : texto_(p.texto), palabras_(p.palabras) {}

  size_t cuantas() const noexcept { return palabras_.size(); }
  std::string_view texto() const noexcept { return texto_; }
  std::string_view palabra(size_t i) const noexcept {
    return texto_de_la_palabra(texto_, palabras_[i]);
  }
  // Word i stands exactly one space byte after word i - 1.
  bool tras_un_espacio(size_t i) const noexcept {
    return i > 0 && palabras_[i].inicio == palabras_[i - 1].fin + 1 && texto_[palabras_[i - 1].fin] == ' ';
  }
  // A word that may continue a run: one space after the previous word, at most 12 bytes,
  // ASCII letters and digits at both ends and only letters, digits, "-", "." and "/".
  bool es_palabra_de_corrida(size_t i) const noexcept {
    if (i >= palabras_.size() || !tras_un_espacio(i)) return false;
    const std::string_view w = palabra(i);
    if (w.empty() || w.size() > 12 || !es_alfanumerico_ascii(w.front()) || !es_alfanumerico_ascii(w.back()))
      return false;
    for (const char c : w)
      if (!es_alfanumerico_ascii(c) && c != '-' && c != '.' && c != '/') return false;
    return true;
  }

 private:
  std::string_view texto_;
  const std::vector<TramoDePalabra>& palabras_;
};

// One to four capitals that are no common short word, followed by a run word with a digit.
bool es_palabra_de_rotulo(const VistaDePalabras& v, size_t i) {
  const std::string_view w = v.palabra(i);
  if (w.empty() || w.size() > 4) return false;
  for (const char c : w)
    if (c < 'A' || c > 'Z') return false;
  if (palabra_en_tabla(datos::huellas_que_no_son_etiqueta, w)) return false;
  if (palabra_en_tabla(datos::huella_que_no_es_etiqueta, w)) return false;
  return v.es_palabra_de_corrida(i + 1) && algun_byte(v.palabra(i + 1), es_cifra_ascii);
}

// A long code of hyphen-joined groups ("ABCD-1234-EFGH-5678-IJKL"): 26 to 64 bytes with a
// digit, at least three groups of 2 to 12 ASCII letters and digits.
bool es_codigo_de_grupos(std::string_view w) noexcept {
  if (w.size() < 26 || w.size() > 64 || !algun_byte(w, es_cifra_ascii)) return false;
  size_t grupos = 0, desde = 0;
  for (size_t k = 0; k <= w.size(); ++k) {
    if (k < w.size() && w[k] != '-') continue;
    const std::string_view g = w.substr(desde, k - desde);
    if (g.size() < 2 || g.size() > 12) return false;
    for (const char c : g)
      if (!es_alfanumerico_ascii(c)) return false;
    ++grupos;
    desde = k + 1;
  }
  return grupos >= 3;
}

// A number written with dots and at most one hyphen ("12.345.678", "123.456-7"), each
// piece 1 to 4 characters, that does not read as a date.
bool es_numero_con_puntos_y_guion(std::string_view w) noexcept {
  if (w.size() < 9 || w.size() > 24 || !es_cifra_ascii(w.front()) || !es_cifra_ascii(w.back())) return false;
  size_t puntos = 0, guiones = 0, pieza = 0;
  for (const char c : w) {
    if (c == '.' || c == '-') {
      (c == '.' ? puntos : guiones) += 1;
      if (pieza < 1 || pieza > 4) return false;
      pieza = 0;
    } else if (es_cifra_ascii(c)) {
      ++pieza;
    } else {
      return false;
    }
  }
  if (pieza < 1 || pieza > 4 || guiones > 1) return false;
  const size_t cifras = cuantos_bytes(w, es_cifra_ascii);
  const bool forma = (puntos >= 2 && cifras >= 8) || (puntos >= 1 && guiones == 1 && cifras >= 7);
  return forma && !parece_fecha_numerica(w);
}

// The check of a United States provider number: the Luhn sum of the ten digits behind the
// prefix 80840, whose own share is the constant 24.
bool numero_de_proveedor_valido(std::string_view w) noexcept {
  unsigned suma = 24;
  for (size_t k = 0; k < 10; ++k) {
    unsigned d = static_cast<unsigned>(w[k] - '0');
    if (k % 2 == 0) {
      d *= 2;
      if (d > 9) d -= 9;
    }
    suma += d;
  }
  return suma % 10 == 0;
}

// How far the chain of digit groups and the run of words with digits that start at a word
// reach, and what they hold. A word's chain and run are its own word and then those of the
// next word when that word carries them on, so the words of one row of joined words all
// reach its last word, and what the rest of the row holds from a word on follows from
// where in the row its last long group, its last group not of four, its last word with a
// letter or a decimal stand. Each row is read once to find its end and once word by word:
// a long row of numbers is not walked once for each number in it, and nothing is kept per
// word.
struct Alcance {
  size_t ultima_de_cadena = 0;  // the last word of the chain of digit groups
  size_t grupos = 1;
  bool larga = false;      // a group of five digits or more
  bool de_cuatro = false;  // every group of four digits
  size_t ultima_de_corrida = 0;  // the last word of the run
  size_t cifras_de_corrida = 0;
  bool letras_en_corrida = false;
  bool decimal_en_corrida = false;  // a word that ends in "." and two digits
};

class AlcancesEnOrden {
 public:
  AlcancesEnOrden(const VistaDePalabras& v, std::span<const TramoDePalabra> palabras) noexcept
      : v_(v), palabras_(palabras) {}

  // Word i's reach; asked for every word in turn, from the first one.
  Alcance de(size_t i) noexcept {
    if (!en_cadena_ || i > cadena_.ultima) leer_cadena(i);
    if (!en_corrida_ || i > corrida_.ultima) leer_corrida(i);
    Alcance a;
    a.ultima_de_cadena = cadena_.ultima;
    a.grupos = cadena_.ultima - i + 1;
    a.larga = cadena_.larga != kNinguna && cadena_.larga >= i;
    a.de_cuatro = !(cadena_.no_de_cuatro != kNinguna && cadena_.no_de_cuatro >= i);
    a.ultima_de_corrida = corrida_.ultima;
    a.cifras_de_corrida = corrida_.cifras_restantes;
    a.letras_en_corrida = corrida_.letras != kNinguna && corrida_.letras >= i;
    a.decimal_en_corrida = corrida_.decimal != kNinguna && corrida_.decimal >= i;
    corrida_.cifras_restantes -= cifras(i);
    return a;
  }

 private:
  static constexpr size_t kNinguna = static_cast<size_t>(-1);

  struct Cadena {
    size_t ultima = 0;
    size_t larga = kNinguna;         // the last word of five bytes or more
    size_t no_de_cuatro = kNinguna;  // the last word not of four bytes
  };
  struct Corrida {
    size_t ultima = 0;
    size_t cifras_restantes = 0;  // the digits from the word asked for to the row's end
    size_t letras = kNinguna;     // the last word with a letter
    size_t decimal = kNinguna;    // the last word that ends in "." and two digits
  };

  size_t cifras(size_t i) const noexcept { return cuantos_bytes(v_.palabra(i), es_cifra_ascii); }

  bool une_cadena(size_t i) const noexcept {
    return de_una_a_diez_cifras(v_.palabra(i)) && i + 1 < v_.cuantas() && v_.tras_un_espacio(i + 1) &&
           de_una_a_diez_cifras(v_.palabra(i + 1));
  }
  bool une_corrida(size_t i) const noexcept {
    return v_.es_palabra_de_corrida(i + 1) && algun_byte(v_.palabra(i + 1), es_cifra_ascii);
  }

  void leer_cadena(size_t i) noexcept {
    en_cadena_ = true;
    cadena_ = Cadena{};
    for (size_t j = i;; ++j) {
      const size_t largo = v_.palabra(j).size();
      if (largo >= 5) cadena_.larga = j;
      if (largo != 4) cadena_.no_de_cuatro = j;
      if (!une_cadena(j)) {
        cadena_.ultima = j;
        return;
      }
    }
  }

  void leer_corrida(size_t i) noexcept {
    en_corrida_ = true;
    corrida_ = Corrida{};
    for (size_t j = i;; ++j) {
      corrida_.cifras_restantes += cifras(j);
      if (algun_byte(v_.palabra(j), es_letra_ascii)) corrida_.letras = j;
      if (acaba_en_punto_y_dos_cifras(v_.texto(), palabras_, j)) corrida_.decimal = j;
      if (!une_corrida(j)) {
        corrida_.ultima = j;
        return;
      }
    }
  }

  const VistaDePalabras& v_;
  std::span<const TramoDePalabra> palabras_;
  bool en_cadena_ = false, en_corrida_ = false;
  Cadena cadena_;
  Corrida corrida_;
};

bool anotar(uint64_t& tablas, size_t t) noexcept { return anotar_tabla_encontrada(tablas, t); }

}  // namespace

void buscar_numeros_con_contexto(PasadaDeLasReglas& pasada) {
  const ListaConjuntaDeNumeros lista = lista_conjunta_de_numeros(pasada.catalogo, pasada.mascara_de_paquetes);
  if (lista.sin_paquetes()) return;
  const VistaDePalabras v(pasada);
  const std::string_view texto = pasada.texto;
  // A candidate without a label shape is judged by the numbers tables and the excluding
  // one alone, which open the joint list: its walk need not try the others.
  const uint64_t de_identificador = lista.de_numero | lista.excluyente;
  const size_t prefijo = static_cast<size_t>(std::bit_width(de_identificador));
  const std::span<const TablaDeFrases* const> de_cualquiera = lista.vista();
  const std::span<const TablaDeFrases* const> sin_rotulo =
      prefijo < 64 && de_identificador == (uint64_t{1} << prefijo) - 1 && prefijo <= de_cualquiera.size()
          ? de_cualquiera.first(prefijo)
          : de_cualquiera;

  AlcancesEnOrden alcances(v, pasada.palabras);
  for (size_t i = 0; i < v.cuantas(); ++i) {
    const std::string_view w = v.palabra(i);
    const size_t S = pasada.palabras[i].inicio, E = pasada.palabras[i].fin;
    const Alcance alcance = alcances.de(i);
    // Every candidate below holds an ASCII digit or is a label of capitals: an ordinary
    // word leaves before any shape or context test.
    if (w.empty() || (!es_mayuscula_ascii(w[0]) && !algun_byte(w, es_cifra_ascii))) continue;
    const bool de_cifras = de_una_a_diez_cifras(w);

    // Groups of digits one space apart: "1234 5678", "12 34567".
    bool cadena = false;
    size_t fin_de_cadena = E;
    if (de_cifras) {
      fin_de_cadena = pasada.palabras[alcance.ultima_de_cadena].fin;
      cadena = alcance.grupos >= 2 && (alcance.larga || (alcance.grupos == 2 && alcance.de_cuatro));
    }

    // A run of words with digits after a capital label or a code ("ID 12345678", "AB12 C34").
    bool corrida_con_letras = false;
    size_t fin_de_corrida = E;
    const bool forma_de_referencia = parece_codigo_de_referencia(w);
    // The IBAN reader, the dearest of these tests, only for a word that may start a run.
    const bool rotulo = es_palabra_de_rotulo(v, i);
    const bool tras_cifras = de_cifras && v.es_palabra_de_corrida(i + 1) && algun_byte(v.palabra(i + 1), es_cifra_ascii) &&
                             algun_byte(v.palabra(i + 1), es_letra_ascii);
    if ((rotulo || forma_de_referencia || tras_cifras) && !leer_iban(texto, S)) {
      const size_t j = alcance.ultima_de_corrida;
      const bool vale = !rotulo || (alcance.cifras_de_corrida >= 6 && !alcance.decimal_en_corrida);
      if (vale && j > i) {
        corrida_con_letras = alcance.letras_en_corrida;
        fin_de_corrida = pasada.palabras[j].fin;
      }
    }

    const bool rotulada = forma_de_referencia || es_codigo_de_grupos(w) || es_numero_con_puntos_y_guion(w);
    if (!rotulada && !corrida_con_letras && !cadena) continue;

    const size_t p = rotulada ? inicio_con_rotulo_de_mayusculas(texto, S) : S;
    uint64_t h = 0;
    recorrer_frases_del_texto(pasada, p, rotulada ? de_cualquiera : sin_rotulo, h, anotar);
    if (h == 0) continue;

    if (rotulada && (h & lista.de_referencia) && !codigo_de_dieciocho_caracteres(w))
      pasada.tramos.push_back({p, E, categoria::kReferencia, 1, 0});
    if (rotulada && (h & lista.de_registro)) {
      const bool solo_eeuu = (h & lista.de_registro) == lista.de_registro_eeuu;
      const bool diez_cifras = w.size() == 10 && cuantos_bytes(w, es_cifra_ascii) == 10;
      const bool pedir_la_cifra = (pasada.mascara_de_paquetes & kPaqueteEstadounidense) && diez_cifras && solo_eeuu;
      if (!pedir_la_cifra || numero_de_proveedor_valido(w)) pasada.tramos.push_back({S, E, categoria::kNumRegistro, 1, 0});
    }
    if ((h & lista.de_numero) && !(h & lista.excluyente)) {
      size_t fin = E;
      if (corrida_con_letras) fin = fin_de_corrida;
      if (cadena && (!corrida_con_letras || fin_de_cadena > fin_de_corrida)) fin = fin_de_cadena;
      pasada.tramos.push_back({p, fin, categoria::kIdentificador, 1, 0});
    }
  }
}

}  // namespace motor
