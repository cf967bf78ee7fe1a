// Numbers and codes whose context any enabled pack's phrases give. One phrase walk per
// candidate asks every table of the joint list (listas_de_numero.h) and learns which hit;
// by the groups hit the candidate becomes a reference (categoria::kReferencia), a record
// number (categoria::kNumRegistro) or an identifier (categoria::kIdentificador). The walk
// visits every word whatever the words before it gave, since a candidate spanning several
// words may still hide a shorter one inside it.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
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
#include "motor/reglas/independientes/ventanas_de_cifras.h"
#include "motor/reglas/reconocedores/lector_de_iban.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"
#include "motor/reglas/paises/respuestas_por_ventana.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// What one walk knows of word i and the words after it. The words' shapes answer the
// byte tests, so a word is read only where its shape leaves the answer open.
class VistaDePalabras {
 public:
  VistaDePalabras(const PasadaDeLasReglas& p, std::span<const FormaDePalabra> formas) noexcept
      : texto_(p.texto), palabras_(p.palabras), formas_(formas) {}

  size_t cuantas() const noexcept { return palabras_.size(); }
  std::string_view texto() const noexcept { return texto_; }
  // The run's own words lie on the text's character boundaries: their bytes are taken
  // without the check of a stretch asked with outside offsets.
  std::string_view palabra(size_t i) const noexcept {
    const TramoDePalabra w = palabras_[i];
    return std::string_view(texto_.data() + w.inicio, w.fin - w.inicio);
  }
  const FormaDePalabra& forma(size_t i) const noexcept { return formas_[i]; }
  // One to ten bytes, all ASCII digits.
  bool de_una_a_diez_cifras(size_t i) const noexcept {
    return formas_[i].largo <= 10 && forma_solo_de_cifras(formas_[i]);
  }
  bool con_cifra(size_t i) const noexcept { return forma_con_cifra(formas_[i]); }
  bool con_letra(size_t i) const noexcept { return forma_con_letra(formas_[i]); }
  // The ASCII digits of word i; a count past 255 reads as 255, which every test below
  // (a sum of at least six) tells apart as it would the true count.
  size_t cifras(size_t i) const noexcept { return formas_[i].cifras; }
  // Word i stands exactly one space byte after word i - 1.
  bool tras_un_espacio(size_t i) const noexcept {
    return i > 0 && palabras_[i].inicio == palabras_[i - 1].fin + 1 && texto_[palabras_[i - 1].fin] == ' ';
  }
  // A word that may continue a run: one space after the previous word, at most 12 bytes,
  // ASCII letters and digits at both ends and only letters, digits, "-", "." and "/".
  bool es_palabra_de_corrida(size_t i) const noexcept {
    if (i >= palabras_.size() || !tras_un_espacio(i)) return false;
    constexpr uint16_t kFueraDeCorrida =
        kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoLetra | kRasgoGuion | kRasgoPunto | kRasgoBarra);
    const FormaDePalabra& f = formas_[i];
    if (f.largo == 0 || f.largo > 12 || (f.rasgos & kFueraDeCorrida) != 0) return false;
    const std::string_view w = palabra(i);
    return es_alfanumerico_ascii(w.front()) && es_alfanumerico_ascii(w.back());
  }
  // A run word with a digit: the digit first, the dearer run test after.
  bool es_palabra_de_corrida_con_cifra(size_t i) const noexcept {
    return i < palabras_.size() && con_cifra(i) && es_palabra_de_corrida(i);
  }
  // Ends in "." and two digits.
  bool acaba_en_punto_y_dos_cifras(size_t i) const noexcept {
    if ((formas_[i].rasgos & kRasgoPunto) == 0 || formas_[i].cifras < 2) return false;
    const std::string_view w = palabra(i);
    return w[w.size() - 3] == '.' && es_cifra_ascii(w[w.size() - 2]) && es_cifra_ascii(w.back());
  }

 private:
  std::string_view texto_;
  const std::vector<TramoDePalabra>& palabras_;
  std::span<const FormaDePalabra> formas_;
};

// Whether a word table may hold a word of ASCII capitals, by the lengths and first bytes of
// its entries as written: the fingerprint reads the word lowered, so an entry may open with
// either case of the word's first letter. A table that cannot is not fingerprinted against.
bool puede_tener_mayusculas(const ResumenDeHuellas& r, std::string_view w) noexcept {
  const auto escrita = static_cast<unsigned char>(w[0]);
  return r.puede(w.size(), escrita) || r.puede(w.size(), static_cast<unsigned char>(a_minuscula_ascii(w[0])));
}

// Whether a word of one to four ASCII capitals is in neither table of words that are no label.
// The answer is of the word's bytes alone, and a text writes its few labels again and again:
// each word is asked of the tables once, its four bytes at most being its key, which no two
// such words share and none is 0. A table full of words asks the rest of the tables again,
// and once more of those are new than were found it is no longer looked in: a text of codes
// met once each pays for no look-up past the first words.
class RotulosSabidos {
 public:
  bool no_excluido(std::string_view w) {
    if (!en_uso_) return preguntar(w);
    uint32_t clave = 0;
    std::memcpy(&clave, w.data(), w.size());
    size_t j = (clave * 0x9E3779B1u) >> (32 - kBits);
    for (; claves_[j] != 0; j = (j + 1) & (kHuecos - 1))
      if (claves_[j] == clave) {
        ++aciertos_;
        return respuestas_[j] != 0;
      }
    const bool no = preguntar(w);
    if (llenos_ < kHuecos / 2) {
      claves_[j] = clave;
      respuestas_[j] = no ? 1 : 0;
      ++llenos_;
    } else if (++fallos_ > aciertos_) {
      en_uso_ = false;
    }
    return no;
  }

 private:
  static bool preguntar(std::string_view w) {
    return !(puede_tener_mayusculas(datos::resumen_de_huellas_que_no_son_etiqueta, w) &&
             palabra_en_tabla(datos::huellas_que_no_son_etiqueta, w)) &&
           !(puede_tener_mayusculas(datos::resumen_de_huella_que_no_es_etiqueta, w) &&
             palabra_en_tabla(datos::huella_que_no_es_etiqueta, w));
  }
  static constexpr unsigned kBits = 8;
  static constexpr size_t kHuecos = size_t{1} << kBits;
  std::array<uint32_t, kHuecos> claves_{};
  std::array<uint8_t, kHuecos> respuestas_{};
  size_t llenos_ = 0;
  size_t aciertos_ = 0;
  size_t fallos_ = 0;  // the words not found once the table is full
  bool en_uso_ = true;
};

// One to four capitals that are no common short word, followed by a run word with a digit.
bool es_palabra_de_rotulo(const VistaDePalabras& v, size_t i, RotulosSabidos& sabidos) {
  const FormaDePalabra& f = v.forma(i);
  if (f.largo == 0 || f.largo > 4 || (f.rasgos & kRasgosDeLosBytes) != kRasgoMayuscula) return false;
  // The neighbour's shape is cheaper to test than the two tables.
  if (!v.es_palabra_de_corrida_con_cifra(i + 1)) return false;
  return sabidos.no_excluido(v.palabra(i));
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
// letter or a decimal stand. Each row is read once to find its end, and the words asked
// about in it are counted off once each: a long row of numbers is not walked once for each
// number in it, and nothing is kept per word. A word that cannot be a candidate need not be
// asked about: what a row holds from a word on is the same whichever earlier word of the
// row it was read from.
struct AlcanceDeCadena {
  size_t ultima = 0;  // the last word of the chain of digit groups
  size_t grupos = 1;
  bool larga = false;      // a group of five digits or more
  bool de_cuatro = false;  // every group of four digits
};
struct AlcanceDeCorrida {
  size_t ultima = 0;  // the last word of the run
  size_t cifras = 0;
  bool letras = false;
  bool decimal = false;  // a word that ends in "." and two digits
};

// The chain and the run are asked apart, each only of the words that need it: a word of
// digits asks its chain, and only a word that may start a run asks its run.
class AlcancesEnOrden {
 public:
  explicit AlcancesEnOrden(const VistaDePalabras& v) noexcept : v_(v) {}

  // Word i's chain; asked for words in increasing order.
  AlcanceDeCadena cadena(size_t i) noexcept {
    if (!en_cadena_ || i > cadena_.ultima) leer_cadena(i);
    AlcanceDeCadena a;
    a.ultima = cadena_.ultima;
    a.grupos = cadena_.ultima - i + 1;
    a.larga = cadena_.larga != kNinguna && cadena_.larga >= i;
    a.de_cuatro = !(cadena_.no_de_cuatro != kNinguna && cadena_.no_de_cuatro >= i);
    return a;
  }

  // Word i's run; asked for words in increasing order.
  AlcanceDeCorrida corrida(size_t i) noexcept {
    if (!en_corrida_ || i > corrida_.ultima) leer_corrida(i);
    for (; contada_ < i; ++contada_) corrida_.cifras_restantes -= v_.cifras(contada_);
    AlcanceDeCorrida a;
    a.ultima = corrida_.ultima;
    a.cifras = corrida_.cifras_restantes;
    a.letras = corrida_.letras != kNinguna && corrida_.letras >= i;
    a.decimal = corrida_.decimal != kNinguna && corrida_.decimal >= i;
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

  bool une_cadena(size_t i) const noexcept {
    return v_.de_una_a_diez_cifras(i) && i + 1 < v_.cuantas() && v_.de_una_a_diez_cifras(i + 1) &&
           v_.tras_un_espacio(i + 1);
  }
  bool une_corrida(size_t i) const noexcept { return v_.es_palabra_de_corrida_con_cifra(i + 1); }

  void leer_cadena(size_t i) noexcept {
    en_cadena_ = true;
    cadena_ = Cadena{};
    for (size_t j = i;; ++j) {
      const size_t largo = v_.forma(j).largo;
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
    contada_ = i;
    for (size_t j = i;; ++j) {
      corrida_.cifras_restantes += v_.cifras(j);
      if (v_.con_letra(j)) corrida_.letras = j;
      if (v_.acaba_en_punto_y_dos_cifras(j)) corrida_.decimal = j;
      if (!une_corrida(j)) {
        corrida_.ultima = j;
        return;
      }
    }
  }

  const VistaDePalabras& v_;
  bool en_cadena_ = false, en_corrida_ = false;
  size_t contada_ = 0;  // the first word of the row whose digits still count
  Cadena cadena_;
  Corrida corrida_;
};

bool anotar(uint64_t& tablas, size_t t) noexcept { return anotar_tabla_encontrada(tablas, t); }

// The two walks a candidate asks, told apart where their answers are kept: over every table
// of the joint list, or over those that open it.
enum : uint32_t { kConRotulo, kSinRotulo };

}  // namespace

void buscar_numeros_con_contexto(PasadaDeLasReglas& pasada) {
  const ListaConjuntaDeNumeros lista = lista_conjunta_de_numeros(pasada.catalogo, pasada.mascara_de_paquetes);
  if (lista.sin_paquetes()) return;
  std::vector<FormaDePalabra> propias;
  const std::span<const FormaDePalabra> formas =
      formas_hechas_o_propias(pasada.texto, pasada.palabras, pasada.formas, propias);
  const VistaDePalabras v(pasada, formas);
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
  // In a list of numbers most candidates stand where a walk reads only digits, and no table
  // of the list ends a phrase in one (ventanas_de_cifras.h).
  const bool cualquiera_sin_cifra = ninguna_frase_acaba_en_cifra(de_cualquiera);
  const bool sin_rotulo_sin_cifra = ninguna_frase_acaba_en_cifra(sin_rotulo);
  CifrasAntes cifras_antes(texto);
  CifrasDeLaPalabraAnterior cifras_anteriores;
  RespuestasPorVentana antes_del_candidato(pasada);
  // Most candidates walk over one of the two lists: each is read for its tables' last words
  // once, at its first walk.
  std::optional<TablasPorUltima> indice_de_cualquiera, indice_sin_rotulo;

  AlcancesEnOrden alcances(v);
  RotulosSabidos rotulos;
  // The labelled references walked over this list before most reference-like words, in word
  // order: a labelled candidate's walk there is read back from them.
  const std::vector<PasadaDeLasReglas::FrasesAnteUnaReferencia>& leidas = pasada.frases_ante_las_referencias;
  size_t leida = 0;
  char compacto[34];  // the characters of an IBAN read only to see that one starts at a word
  // Every candidate below holds an ASCII digit or is a label of one to four capitals alone
  // (es_palabra_de_rotulo): an ordinary word, a capitalised one of the prose too, leaves
  // before any shape or context test.
  const auto puede_serlo = [](const FormaDePalabra& f) {
    return (f.rasgos & kRasgoCifra) != 0 || (f.largo - 1u < 4u && (f.rasgos & kRasgosDeLosBytes) == kRasgoMayuscula);
  };
  const size_t n = v.cuantas();
  for (size_t i = 0; i < n; ++i) {
    if ((i = pasada::siguiente_forma(formas.data(), i, n, puede_serlo)) == n) break;
    const FormaDePalabra& forma = v.forma(i);
    // Without a digit a word is a candidate only as the capital label of a run; a label is
    // capitals alone, so a word with a digit is none.
    const bool con_cifra = v.con_cifra(i);
    const bool rotulo = !con_cifra && es_palabra_de_rotulo(v, i, rotulos);
    if (!rotulo && !con_cifra) continue;
    const std::string_view w = v.palabra(i);
    const size_t S = pasada.palabras[i].inicio, E = pasada.palabras[i].fin;
    const bool de_cifras = v.de_una_a_diez_cifras(i);

    // Groups of digits one space apart: "1234 5678", "12 34567". Few candidates' answers
    // take the chain, and most that need it at all leave by a cheaper test first: it is read
    // only where an answer asks for it, at most once.
    bool cadena = false, cadena_leida = !de_cifras;
    size_t fin_de_cadena = E;
    const auto leer_la_cadena = [&] {
      if (cadena_leida) return;
      cadena_leida = true;
      const AlcanceDeCadena alcance = alcances.cadena(i);
      fin_de_cadena = pasada.palabras[alcance.ultima].fin;
      cadena = alcance.grupos >= 2 && (alcance.larga || (alcance.grupos == 2 && alcance.de_cuatro));
    };
    // A group of up to four digits outside a chain is no label, no reference code and no
    // code of groups or with points: before a word without a letter it is no candidate. The
    // groups of a run of numbers leave here.
    if (de_cifras && forma.largo <= 4 && (i + 1 >= n || !v.con_letra(i + 1))) {
      leer_la_cadena();
      if (!cadena) continue;
    }

    // A run of words with digits after a capital label or a code ("ID 12345678", "AB12 C34").
    bool corrida_con_letras = false;
    size_t fin_de_corrida = E;
    // No word without a digit looks like a reference code.
    const bool forma_de_referencia =
        con_cifra && pasada::puede_ser_codigo_de_referencia(pasada, i) && parece_codigo_de_referencia(pasada, i);
    // The IBAN reader, the dearest of these tests, only for a word that may start a run; the
    // next word's letter is the cheapest of its tests.
    const bool tras_cifras = de_cifras && i + 1 < v.cuantas() && v.con_letra(i + 1) && v.es_palabra_de_corrida_con_cifra(i + 1);
    const auto leer_la_corrida = [&] {
      if ((rotulo || forma_de_referencia || tras_cifras) && !leer_iban_en(texto, S, compacto)) {
        const AlcanceDeCorrida alcance = alcances.corrida(i);
        const size_t j = alcance.ultima;
        const bool vale = !rotulo || (alcance.cifras >= 6 && !alcance.decimal);
        if (vale && j > i) {
          corrida_con_letras = alcance.letras;
          fin_de_corrida = pasada.palabras[j].fin;
        }
      }
    };

    // The two shapes' lengths and bytes are in the word's shape: most words are read for
    // neither.
    constexpr uint16_t kFueraDeNumeroConPuntos = kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoPunto | kRasgoGuion);
    const bool puede_ser_de_grupos = forma.largo >= 26 && forma.largo <= 64;
    const bool puede_ser_con_puntos = forma.largo >= 9 && forma.largo <= 24 && (forma.rasgos & kRasgoPunto) != 0 &&
                                      (forma.rasgos & kFueraDeNumeroConPuntos) == 0;
    const bool rotulada =
        forma_de_referencia || (con_cifra && ((puede_ser_de_grupos && es_codigo_de_grupos(w)) ||
                                              (puede_ser_con_puntos && es_numero_con_puntos_y_guion(w))));
    // The run decides whether a candidate without a label shape is asked about at all; a
    // labelled one is asked in any case, and its run is read only once the walk finds a
    // number phrase, the one answer that takes the run's end.
    // A group after another group, in a table's row of numbers or an account written in
    // groups, has a walk that reads only that group last: the tables end no phrase in it.
    // The test reads two words' shapes and is asked before the run and the chain.
    if (!rotulada && sin_rotulo_sin_cifra && cifras_anteriores.largo(pasada, i) != 0) continue;
    if (!rotulada) {
      leer_la_corrida();
      if (!corrida_con_letras) leer_la_cadena();
      if (!corrida_con_letras && !cadena) continue;
    }
    const size_t p = rotulada ? inicio_con_rotulo_de_mayusculas(texto, S) : S;
    if ((rotulada ? cualquiera_sin_cifra : sin_rotulo_sin_cifra) && cifras_antes.solo_cifras_antes(p)) continue;
    if (rotulada)
      while (leida < leidas.size() && leidas[leida].palabra < i) ++leida;
    const bool ya_leida =
        rotulada && leida < leidas.size() && leidas[leida].palabra == i && leidas[leida].posicion == p;
    // The walk's answer depends on the window's bytes alone: a text that repeats its lines
    // asks it of the same bytes again and again, and reads it back from the stage's own.
    const uint32_t pregunta = rotulada ? kConRotulo : kSinRotulo;
    const uint64_t h = ya_leida ? leidas[leida].halladas : antes_del_candidato.responder(texto, p, pregunta, false, [&] {
      uint64_t halladas = 0;
      const std::span<const TablaDeFrases* const> tablas = rotulada ? de_cualquiera : sin_rotulo;
      if (tablas.size() > 64) {
        recorrer_frases_del_texto(pasada, p, tablas, halladas, anotar);
        return halladas;
      }
      std::optional<TablasPorUltima>& indice = rotulada || sin_rotulo.size() == de_cualquiera.size()
                                                   ? indice_de_cualquiera
                                                   : indice_sin_rotulo;
      if (!indice) indice.emplace(tablas);
      recorrer_frases_del_texto(pasada, p, *indice, halladas, anotar);
      return halladas;
    });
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
      if (rotulada) leer_la_corrida();
      leer_la_cadena();
      size_t fin = E;
      if (corrida_con_letras) fin = fin_de_corrida;
      if (cadena && (!corrida_con_letras || fin_de_cadena > fin_de_corrida)) fin = fin_de_cadena;
      pasada.tramos.push_back({p, fin, categoria::kIdentificador, 1, 0});
    }
  }
}

}  // namespace motor
