#include "motor/reglas/organizaciones/identificadores_portugueses.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/independientes/formas_de_codigo.h"
#include "motor/reglas/organizaciones/sociedades_portuguesas.h"
#include "motor/reglas/paises/antes_sin_letras.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/respuestas_por_ventana.h"
#include "motor/reglas/reconocedores/piezas_de_codigo.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

constexpr std::string_view kLetrasDeSuministro = "TRWAGMYFPDXBNJZSQVHLCKE";

bool es_cifra(char c) noexcept { return es_cifra_ascii(static_cast<unsigned char>(c)); }

// Whether the word opens with the bytes `a` and `b`: two byte tests, where the library's
// comparison, asked of nearly every word with a digit, is a call with a cut of the word.
bool abre_con(std::string_view w, char a, char b) noexcept { return w.size() >= 2 && w[0] == a && w[1] == b; }
bool es_mayuscula(char c) noexcept { return es_mayuscula_ascii(static_cast<unsigned char>(c)); }

// The mod-11 check digit of the first eight digits (weights 9 to 2).
int digito_mod_11(std::string_view ocho) noexcept {
  int suma = 0;
  for (size_t k = 0; k < 8; ++k) suma += (9 - static_cast<int>(k)) * (ocho[k] - '0');
  const int r = suma % 11;
  return r < 2 ? 0 : 11 - r;
}

// The callback of a walk that learns every table that matched: bit k for table k; it never
// stops the walk.
bool anotar_tabla(uint64_t& halladas, size_t tabla) noexcept {
  halladas |= uint64_t{1} << tabla;
  return false;
}

bool nif_valido(std::string_view nueve) noexcept {
  return nueve.size() == 9 && son_cifras_ascii(nueve) && digito_mod_11(nueve) == nueve[8] - '0';
}

// The text between two offsets without white space at either end.
std::string_view entre_sin_blancos(std::string_view texto, size_t a, size_t b) noexcept {
  std::string_view t = texto.substr(a, b - a);
  while (!t.empty() && es_blanco_ascii(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  while (!t.empty() && es_blanco_ascii(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  return t;
}

// The phrase questions of the pass, one for each list of tables it asks about.
enum : uint32_t {
  kTrasMatricula,
  kTrasIdentificadorOMatricula,
  kTrasIdentificadorOCivil,
  kTrasIdentificacionCivil,
  kTrasIdentificador,
  kTrasNifConPuntos,
  kTrasPuntoDeSuministro,
  kTrasCodigoDeDocumento,
  kTrasDiecinueveCaracteres,
  kTrasCuatroOSeisCifras,
  kTrasSeisCifras,
  kTrasBastidor,
  kTrasCodigoB,
  kTrasIva,
  kTrasReferenciaP,
  kTrasCincoASieteCifras,
  kTrasNumeroConAno,
  kTrasCodigoPostal,
  kTrasReferencias,
};

class PasadaPortuguesa {
 public:
  PasadaPortuguesa(std::string_view texto, std::span<const TramoDePalabra> palabras,
                   std::span<const FormaDePalabra> formas, const CatalogoDeReglas& cat, std::vector<Tramo>& tramos,
                   const PasadaDeLasReglas* pasada)
      : texto_(texto), palabras_(palabras), formas_(formas), cat_(cat), tramos_(tramos), pasada_(pasada),
        ya_leidas_(pasada != nullptr && pasada->frases_de_referencia_portuguesas.size() == palabras.size() &&
                           !palabras.empty()
                       ? pasada->frases_de_referencia_portuguesas.data()
                       : nullptr),
        respuestas_(respuestas_por_ventana(texto, pasada)), sin_letras_(texto, palabras, formas),
        cifras_sin_letras_(sin_letras_.util() && ultimas_palabras_con_letra(cat.frases_de_cuatro_o_seis_cifras) &&
                           ultimas_palabras_con_letra(cat.frases_de_cinco_a_siete_cifras)),
        identificador_sin_letras_(sin_letras_.util() && ultimas_palabras_con_letra(cat.frases_de_identificador_a) &&
                                  ultimas_palabras_con_letra(cat.frases_de_identificador_b)),
        cuatro_o_seis_tras_cifras_(del_registro(pasada, palabras) && sin_frase_tras_cifras(cat.frases_de_cuatro_o_seis_cifras)),
        cinco_a_siete_tras_cifras_(del_registro(pasada, palabras) && sin_frase_tras_cifras(cat.frases_de_cinco_a_siete_cifras)) {}

  void identificadores(size_t i) {
    i_ = i;
    w_ = ficha(i);
    const FormaDePalabra& f = formas_[i];
    // Without a digit only a supply point's "PT" and a process reference's "P" may open an
    // identifier; digits alone take only the numbers written without separators, each at
    // its lengths, and those numbers only digits alone. Each is asked from one place, so that
    // it stays inlined here.
    const bool con_cifra = forma_con_cifra(f);
    const bool solo_cifras = forma_solo_de_cifras(f);
    solo_cifras_ = solo_cifras;
    const bool mezclada = con_cifra && !solo_cifras;
    const size_t n = w_.size();
    // Of one to three digits alone a word opens no identifier but the account, whose 21
    // digits a run of such groups may add up to, and which is told no where no label can
    // stand before the word: that is asked first, from the shapes, before the digits are
    // counted.
    if (solo_cifras && n <= 3 && identificador_sin_letras_ && sin_letras_.tras_cuatro_sin_letras<false>(i)) return;
    if (mezclada || (solo_cifras && (n == 8 || n == 9 || n == 12))) tarjeta_de_ciudadano();
    if (con_cifra) cuenta_bancaria();
    // Of one to three digits alone a word takes the account and the reference code alone,
    // and most digit groups are such words: the rules between are not asked of them.
    if (!solo_cifras || n > 3) {
      if (mezclada) nif_con_puntos();
      if (!solo_cifras) punto_de_suministro();
      if (mezclada) codigo_de_documento();
      if (mezclada || (solo_cifras && n == 19)) diecinueve_caracteres();
      if (solo_cifras && (n == 4 || n == 6)) cuatro_o_seis_cifras();
      if (solo_cifras && n == 6) seis_cifras_tras_mayusculas();
      if (mezclada) {
        bastidor();
        iva_portugues();
      }
      if (mezclada || (solo_cifras && n >= 4 && n <= 6)) licencia();
      if (!solo_cifras) referencia_p();
      if (solo_cifras && n >= 5 && n <= 7) cinco_a_siete_cifras();
      if (mezclada) numero_con_ano();
    }
    if (con_cifra) codigo_de_referencia();
    if (mezclada) codigo_postal();
  }

  // A plate holds a group of letters: a word of digits alone, or three groups of digits
  // alone as a run of numbers has them, is none, and is not read.
  void matriculas(size_t i) {
    i_ = i;
    w_ = ficha(i);
    if (w_.size() != 2 && (formas_[i].rasgos & kRasgoLetra) == 0) return;
    if (w_.size() == 6) {
      if (es_matricula_portuguesa(w_.substr(0, 2), w_.substr(2, 2), w_.substr(4, 2), true) &&
          contexto(kTrasMatricula, {&cat_.frases_de_matricula_portuguesa}))
        anotar(i, categoria::kPtMatricula, 1);
    } else if (w_.size() == 8 && w_[2] == '-' && w_[5] == '-') {
      if (!es_matricula_portuguesa(w_.substr(0, 2), w_.substr(3, 2), w_.substr(6, 2), false)) return;
      if (contexto(kTrasIdentificadorOMatricula, {&cat_.frases_de_identificador_a, &cat_.frases_de_identificador_b,
                                                  &cat_.frases_de_matricula_portuguesa}))
        anotar(i, categoria::kPtMatricula, 2);
      else
        anotar(i, categoria::kIdentificador, 1);
    } else if (w_.size() == 2 && largo_de(i + 1) == 2 && largo_de(i + 2) == 2 && digitos_o_mayusculas(i + 1) &&
               digitos_o_mayusculas(i + 2) &&
               ((formas_[i].rasgos | formas_[i + 1].rasgos | formas_[i + 2].rasgos) & kRasgoLetra) != 0 &&
               un_espacio_hasta(i + 1) && un_espacio_hasta(i + 2)) {
      if (es_matricula_portuguesa(w_, ficha(i + 1), ficha(i + 2), true) &&
          contexto(kTrasMatricula, {&cat_.frases_de_matricula_portuguesa}))
        anotar(i + 2, categoria::kPtMatricula, 1);
    }
  }

 private:
  std::string_view ficha(size_t k) const {
    // The word list is the text's own: its words are cut without the offset checks.
    return k < palabras_.size()
               ? std::string_view(texto_.data() + palabras_[k].inicio, palabras_[k].fin - palabras_[k].inicio)
               : std::string_view();
  }
  // The bytes of word k, read off its shape; 0 past the last word.
  size_t largo_de(size_t k) const { return k < formas_.size() ? formas_[k].largo : 0; }
  // Whether word k holds digits and capitals alone, as each group of a plate written in
  // capitals does: read off its shape.
  bool digitos_o_mayusculas(size_t k) const {
    return (formas_[k].rasgos & (kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoMayuscula))) == 0;
  }
  bool un_espacio_hasta(size_t k) const {
    return k < palabras_.size() &&
           coincide_con_espacios_flexibles(
               std::string_view(texto_.data() + palabras_[k - 1].fin, palabras_[k].inicio - palabras_[k - 1].fin), " ");
  }
  // Through the run when there is one: its other recognisers ask about the same word starts,
  // and the run keeps what a walk read there. A walk's answer depends on the 60 characters
  // before the word alone, so a question already answered after the same bytes is not
  // walked again: a text that repeats its lines asks the same of them line after line.
  // `pregunta` names the list of tables, always the same for one question.
  bool contexto(uint32_t pregunta, std::initializer_list<const TablaDeFrases*> tablas) {
    return respuestas_.responder(texto_, palabras_[i_].inicio, pregunta, false, [&] {
      return uint64_t{pasada_ ? hay_frase_antes(*pasada_, palabras_[i_].inicio, tablas)
                              : hay_frase_antes(texto_, palabras_[i_].inicio, tablas)};
    }) != 0;
  }
  // Which of the tables (bit k for table k) have a phrase before the word, in one walk: a
  // table's hits do not depend on the other tables the walk tries.
  uint64_t contextos(uint32_t pregunta, std::initializer_list<const TablaDeFrases*> tablas) {
    return respuestas_.responder(texto_, palabras_[i_].inicio, pregunta, false, [&] {
      const std::span<const TablaDeFrases* const> lista(tablas.begin(), tablas.size());
      uint64_t halladas = 0;
      if (pasada_)
        recorrer_frases_del_texto(*pasada_, palabras_[i_].inicio, lista, halladas, anotar_tabla);
      else
        recorrer_frases_del_texto(texto_, palabras_[i_].inicio, lista, halladas, anotar_tabla);
      return halladas;
    });
  }
  void anotar(size_t ultimo, uint8_t categoria, uint8_t confianza) {
    tramos_.push_back({palabras_[i_].inicio, palabras_[ultimo].fin, categoria, confianza, 0});
  }

  // Citizen card (or the old identity card under its own label).
  void tarjeta_de_ciudadano() {
    size_t piezas = 0;
    if ((w_.size() == 8 || w_.size() == 9) && solo_cifras_) piezas = 4;
    else if (w_.size() == 12 && es_cifra(w_[0])) piezas = 1;
    if (piezas == 0) return;
    // The join takes a word of digits alone whole or stops before it: when the next word is
    // one whose digits pass the twelve, or there is none, the join keeps the word's own eight
    // or nine characters, which make no card. A list of long numbers stops here.
    if (piezas == 4 && (i_ + 1 == palabras_.size() ||
                        (forma_solo_de_cifras(formas_[i_ + 1]) && w_.size() + formas_[i_ + 1].largo > 12)))
      return;
    const PiezasDeCodigo unidas = unir_trozos_de_codigo(texto_, palabras_, i_, piezas, 12);
    for (size_t k = 0; k < unidas.cuantas; ++k) {
      if (unidas.piezas[k].caracteres != 12) continue;
      const std::string_view c = unidas.texto(k + 1);
      const bool forma = son_cifras_ascii(c.substr(0, 9)) && (es_mayuscula(c[9]) || es_cifra(c[9])) &&
                         (es_mayuscula(c[10]) || (es_cifra(c[10]) && es_mayuscula(c[9]))) && es_cifra(c[11]);
      if (!forma) return;
      const size_t ultimo = unidas.piezas[k].ficha;
      if (es_tarjeta_de_ciudadano_valida(c)) {
        const bool con = contexto(kTrasIdentificadorOCivil, {&cat_.frases_de_identificador_a,
                                                             &cat_.frases_de_identificador_b,
                                                             &cat_.frases_de_identificacion_civil});
        anotar(ultimo, categoria::kPtTarjetaCiudadano, con ? 2 : 1);
        return;
      }
      if (!contexto(kTrasIdentificacionCivil, {&cat_.frases_de_identificacion_civil})) return;
      std::string cifras;
      for (size_t p = palabras_[i_].inicio; p < palabras_[ultimo].fin; ++p)
        if (es_cifra(texto_[p])) cifras.push_back(texto_[p]);
      const bool noveno = cifras.size() >= 9 && digito_mod_11(cifras) == cifras[8] - '0';
      anotar(ultimo, categoria::kPtBi, noveno ? 2 : 1);
      return;
    }
  }

  // Whether the words from word i, joined, may reach exactly 21 digits before a word that
  // is not digits and separators: an account number is 21 digits, and its words hold no
  // letter. The gaps are left to the join itself.
  //
  // Those words hold no letter, so every 21 characters the join may collect are the digits
  // of the words up to the one that brings the count to 21: their check, read straight from
  // the words, turns away a run that no join could make a valid account of.
  //
  // In a run of digit groups the words counted from one group are those counted from the
  // group before but its first: the count of that walk, kept, loses the group and goes on
  // from where it stopped. The digit counts are never negative, so the count without its
  // last word stays under 21 as the first is dropped: the word that brings the count to 21
  // is still the last one counted.
  bool pueden_sumar_veintiuna_cifras() {
    constexpr uint16_t kFuera = kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoGuion | kRasgoPunto | kRasgoBarra);
    size_t hasta = i_, cifras = 0;
    if (suma_de_ != kSinSuma && suma_de_ + 1 == i_ && hasta_la_suma_ > i_) {
      hasta = hasta_la_suma_;
      cifras = suma_ - formas_[i_ - 1].cifras;
    }
    const size_t limite = std::min(formas_.size(), i_ + 7);
    for (; cifras < 21 && hasta < limite && (formas_[hasta].rasgos & kFuera) == 0; ++hasta) cifras += formas_[hasta].cifras;
    suma_de_ = i_;
    hasta_la_suma_ = hasta;
    suma_ = cifras;
    // Where no label can stand before the number, as in a run of digit groups, its digits are
    // not checked: the label decides last, and would say no.
    return cifras == 21 && !(identificador_sin_letras_ && sin_letras_.tras_cuatro_sin_letras<false>(i_)) &&
           veintiuna_cifras_pueden_cumplir(hasta - 1) && veintiuna_cifras_cumplen_nib(hasta - 1);
  }

  // The 21 digits of words i_ to `ultima` pass the check only if, read as one number, they
  // leave 1 over 97: told from the remainders of the digits before each word, which a run
  // of groups computes once for all its windows instead of reading 21 digits at each word.
  // REQUIRES: those words hold exactly 21 digits.
  bool veintiuna_cifras_pueden_cumplir(size_t ultima) {
    if (base_ > i_ || i_ >= base_ + restos_.size() || base_ + restos_.size() <= ultima + 1) seguir_los_restos(ultima);
    constexpr uint32_t kDiezALaVeintiuna = 51;  // 10^21 mod 97
    const uint32_t antes = restos_[i_ - base_], hasta = restos_[ultima + 1 - base_];
    return (hasta + 97 * 97 - antes * kDiezALaVeintiuna) % 97 == 1;
  }

  // The remainders up to word `ultima` and some words past it: a run of groups asks one word
  // further at each of its words, and is served from those read ahead.
  [[gnu::noinline]] void seguir_los_restos(size_t ultima) {
    if (base_ > i_ || i_ >= base_ + restos_.size()) {
      base_ = i_;
      restos_.assign(1, 0);
    }
    constexpr size_t kPorDelante = 32;
    const size_t tope = std::min(palabras_.size(), ultima + 1 + kPorDelante);
    // The digits of a word are gathered in 64 bits and reduced once: a remainder taken at
    // every digit costs more than the digit's own reading.
    constexpr uint64_t kAntesDeDesbordar = uint64_t{1} << 59;
    while (base_ + restos_.size() <= tope) {
      const TramoDePalabra w = palabras_[base_ + restos_.size() - 1];
      uint64_t r = restos_.back();
      for (size_t p = w.inicio; p < w.fin; ++p) {
        const uint32_t d = static_cast<uint32_t>(static_cast<unsigned char>(texto_[p])) - uint32_t{'0'};
        if (d > 9) continue;
        r = r * 10 + d;
        if (r >= kAntesDeDesbordar) r %= 97;
      }
      restos_.push_back(static_cast<uint8_t>(r % 97));
    }
  }

  // The check of `cumple_nib` as the digits come, straight from the text's bytes.
  bool veintiuna_cifras_cumplen_nib(size_t ultima) const noexcept {
    static constexpr uint32_t kPesos[19] = {73, 17, 89, 38, 62, 45, 53, 15, 50, 5, 49, 34, 81, 76, 27, 90, 9, 30, 3};
    uint32_t suma = 0;
    uint32_t control = 0;
    size_t n = 0;
    for (size_t k = i_; k <= ultima; ++k) {
      for (size_t p = palabras_[k].inicio; p < palabras_[k].fin; ++p) {
        const char c = texto_[p];
        if (!es_cifra(c)) continue;
        // Shapes count at most 255 digits a word: past 21, the join is left to decide.
        if (n == 21) return true;
        const auto d = static_cast<uint32_t>(c - '0');
        if (n < 19) suma += kPesos[n] * d;
        else control = control * 10 + d;
        ++n;
      }
    }
    return n != 21 || control == 98 - suma % 97;
  }

  void cuenta_bancaria() {
    if (w_.empty() || !es_cifra(w_[0]) || !pueden_sumar_veintiuna_cifras()) return;
    // The label decides only once 21 digits pass the check: asked last, it is asked rarely.
    const PiezasDeCodigo unidas = unir_trozos_de_codigo(texto_, palabras_, i_, 7, 21);
    for (size_t k = unidas.cuantas; k-- > 0;) {
      if (unidas.piezas[k].caracteres != 21) continue;
      const std::string_view c = unidas.texto(k + 1);
      if (!son_cifras_ascii(c)) continue;
      std::array<uint8_t, 21> v{};
      for (size_t j = 0; j < 21; ++j) v[j] = static_cast<uint8_t>(c[j] - '0');
      if (!cumple_nib(v)) continue;
      if (contexto(kTrasIdentificador, {&cat_.frases_de_identificador_a, &cat_.frases_de_identificador_b}))
        anotar(unidas.piezas[k].ficha, categoria::kPtNib, 2);
      return;
    }
  }

  void nif_con_puntos() {
    if (w_.size() != 11 || w_[3] != '.' || w_[7] != '.') return;
    std::string nueve;
    for (size_t k = 0; k < 11; ++k) {
      if (k == 3 || k == 7) continue;
      if (!es_cifra(w_[k])) return;
      nueve.push_back(w_[k]);
    }
    if (nif_valido(nueve) && contexto(kTrasNifConPuntos, {&cat_.frases_de_nif_con_puntos}))
      anotar(i_, categoria::kPtNif, 2);
  }

  void punto_de_suministro() {
    if (!abre_con(w_, 'P', 'T')) return;
    const PiezasDeCodigo unidas = unir_trozos_de_codigo(texto_, palabras_, i_, 6, 20);
    for (size_t k = unidas.cuantas; k-- > 0;) {
      if (unidas.piezas[k].caracteres != 20) continue;
      const std::string_view c = unidas.texto(k + 1);
      if (c[2] != '0' || !son_cifras_ascii(c.substr(3, 15))) continue;
      std::array<uint8_t, 16> v{};
      for (size_t j = 0; j < 16; ++j) v[j] = static_cast<uint8_t>(c[2 + j] - '0');
      const auto letras = letras_de_control_de_suministro(v);
      if (!letras || c[18] != (*letras)[0] || c[19] != (*letras)[1]) continue;
      const size_t fin = palabras_[unidas.piezas[k].ficha].fin;
      if (fin < 2 || !es_mayuscula(texto_[fin - 1]) || !es_mayuscula(texto_[fin - 2])) continue;
      const bool con = contexto(kTrasPuntoDeSuministro, {&cat_.frases_de_punto_de_suministro});
      anotar(unidas.piezas[k].ficha, categoria::kPtCpe, con ? 2 : 1);
      return;
    }
  }

  void codigo_de_documento() {
    // The word's shape tells whether it holds a hyphen at all.
    if ((formas_[i_].rasgos & kRasgoGuion) == 0) return;
    const size_t guion = w_.find('-');
    if (guion == std::string_view::npos || guion < 8 || guion + 1 >= w_.size()) return;
    if (!son_cifras_ascii(w_.substr(guion + 1))) return;
    for (size_t k = 0; k < guion; ++k) {
      const char c = w_[k];
      const bool cifra = c >= '2' && c <= '9';
      const bool consonante = es_mayuscula(c) && std::string_view("AEIOU").find(c) == std::string_view::npos;
      if (!cifra && !consonante) return;
    }
    if (contexto(kTrasCodigoDeDocumento, {&cat_.frases_de_codigo_de_documento}))
      anotar(i_, categoria::kPtCodigoCertificado, 1);
  }

  void diecinueve_caracteres() {
    if (w_.size() == 19 && cumple_mod_11_2(w_) &&
        contexto(kTrasDiecinueveCaracteres, {&cat_.frases_de_diecinueve_caracteres}))
      anotar(i_, categoria::kPtCodigoPredial, 1);
  }

  // Whether the bytes before the word hold no letter, which no phrase of the tables of the
  // numbers of digits alone ends without.
  bool cifras_sin_letras_antes() { return cifras_sin_letras_ && sin_letras_.tras_cuatro_sin_letras<false>(i_); }
  // Whether the words are the run's own, which its record tells about.
  static bool del_registro(const PasadaDeLasReglas* pasada, std::span<const TramoDePalabra> palabras) noexcept {
    return pasada != nullptr && pasada->palabras.data() == palabras.data() && pasada->palabras.size() == palabras.size();
  }
  // Whether the token a walk reads nearest the word is the word before, digits alone with
  // white space about it, as in the groups of a card or an account number after their label:
  // a table that `sin_frase_tras_cifras` clears has no phrase there, whatever the letters
  // further back. `tabla_sin_frase`: the table asked is one such.
  bool tras_cifras_sin_frase(bool tabla_sin_frase) const {
    return tabla_sin_frase && pasada::tras_cifras_entre_blancos(*pasada_, i_);
  }

  void cuatro_o_seis_cifras() {
    if ((w_.size() == 4 || w_.size() == 6) && solo_cifras_ && !cifras_sin_letras_antes() &&
        !tras_cifras_sin_frase(cuatro_o_seis_tras_cifras_) &&
        contexto(kTrasCuatroOSeisCifras, {&cat_.frases_de_cuatro_o_seis_cifras}))
      anotar(i_, categoria::kPtNumEmpleado, 1);
  }

  // Whether the nearest piece before the word, past filler words and "nº", is a word in
  // capitals.
  bool tras_palabra_en_mayusculas() const {
    size_t fin = palabras_[i_].inicio;
    while (fin > 0) {
      size_t inicio = fin;
      // The piece: the alphanumeric run that ends at `fin`, after skipping what separates.
      size_t p = fin;
      while (p > 0) {
        size_t antes = p;
        const char32_t c = leer_caracter_anterior(texto_, p, &antes);
        if (es_letra_o_cifra(c)) break;
        p = antes;
      }
      if (p == 0) return false;
      fin = p;
      inicio = p;
      while (inicio > 0) {
        size_t antes = inicio;
        const char32_t c = leer_caracter_anterior(texto_, inicio, &antes);
        if (!es_letra_o_cifra(c)) break;
        inicio = antes;
      }
      const std::string_view pieza = texto_.substr(inicio, fin - inicio);
      const std::string baja = minusculas_completas(pieza);
      if (baja == "o" || baja == "\u00BA" || baja == "n\u00BA" || buscar_en_lista_velada(datos::relleno_final, baja)) {
        fin = inicio;
        continue;
      }
      return son_mayusculas_ascii(pieza);
    }
    return false;
  }

  void seis_cifras_tras_mayusculas() {
    if (w_.size() == 6 && solo_cifras_ && tras_palabra_en_mayusculas() &&
        contexto(kTrasSeisCifras, {&cat_.frases_de_seis_cifras}))
      anotar(i_, categoria::kPtColegiado, 1);
  }

  void bastidor() {
    if (w_.size() != 17 || !es_numero_de_bastidor(w_)) return;
    if (contexto(kTrasBastidor, {&cat_.frases_de_bastidor_portugues})) anotar(i_, categoria::kBastidor, 1);
    else if (contexto(kTrasCodigoB, {&cat_.frases_de_codigo_b})) anotar(i_, categoria::kIdentificador, 1);
  }

  void iva_portugues() {
    if (w_.size() == 11 && abre_con(w_, 'P', 'T') && nif_valido(w_.substr(2)) &&
        contexto(kTrasIva, {&cat_.frases_de_iva_portugues}))
      anotar(i_, categoria::kNifIva, 1);
  }

  void licencia() {
    const size_t guion =
        solo_cifras_ || (formas_[i_].rasgos & kRasgoGuion) == 0 ? std::string_view::npos : w_.find('-');
    if (guion != std::string_view::npos) {
      if (guion >= 4 && guion <= 6 && son_cifras_ascii(w_.substr(0, guion)) && w_.size() == guion + 4 &&
          (w_.substr(guion + 1) == "PUB" || w_.substr(guion + 1) == "PAR"))
        anotar(i_, categoria::kPtLicencia, 1);
      return;
    }
    if (!solo_cifras_ || w_.size() < 4 || w_.size() > 6 || i_ + 1 >= palabras_.size()) return;
    const std::string_view siguiente = ficha(i_ + 1);
    if ((siguiente == "PUB" || siguiente == "PAR") &&
        entre_sin_blancos(texto_, palabras_[i_].fin, palabras_[i_ + 1].inicio) == "-")
      anotar(i_ + 1, categoria::kPtLicencia, 1);
  }

  void referencia_p() {
    std::optional<size_t> ultimo;
    if (abre_con(w_, 'P', '/')) {
      const std::string_view resto = w_.substr(2);
      const size_t barra = resto.find('/');
      if (barra != std::string_view::npos && son_cifras_ascii_de_largo(resto.substr(0, barra), 1, 5) &&
          son_cifras_ascii_de_largo(resto.substr(barra + 1), 1, 20))
        ultimo = i_;
    } else if (w_ == "P" && i_ + 2 < palabras_.size()) {
      if (entre_sin_blancos(texto_, palabras_[i_].fin, palabras_[i_ + 1].inicio) == "/" &&
          entre_sin_blancos(texto_, palabras_[i_ + 1].fin, palabras_[i_ + 2].inicio) == "/" &&
          son_cifras_ascii_de_largo(ficha(i_ + 1), 1, 5) && son_cifras_ascii_de_largo(ficha(i_ + 2), 1, 20))
        ultimo = i_ + 2;
    }
    if (ultimo && contexto(kTrasReferenciaP, {&cat_.frases_de_referencia_p, &cat_.frases_de_referencia_b}))
      anotar(*ultimo, categoria::kPtRefProceso, 1);
  }

  void cinco_a_siete_cifras() {
    if (!solo_cifras_ || w_.size() < 5 || w_.size() > 7 || cifras_sin_letras_antes() ||
        tras_cifras_sin_frase(cinco_a_siete_tras_cifras_) || !contexto(kTrasCincoASieteCifras, {&cat_.frases_de_cinco_a_siete_cifras}))
      return;
    const bool con_dos = un_espacio_hasta(i_ + 1) && son_cifras_ascii_de_largo(ficha(i_ + 1), 2, 2);
    anotar(con_dos ? i_ + 1 : i_, categoria::kPtRefFiscal, 1);
  }

  void numero_con_ano() {
    if ((formas_[i_].rasgos & kRasgoBarra) == 0) return;
    const size_t barra = w_.find('/');
    if (barra == std::string_view::npos || barra < 3 || barra > 5 || w_.size() != barra + 3) return;
    if (son_cifras_ascii(w_.substr(0, barra)) && son_cifras_ascii(w_.substr(barra + 1)) &&
        contexto(kTrasNumeroConAno, {&cat_.frases_de_numero_con_ano}))
      anotar(i_, categoria::kPtNumProceso, 1);
  }

  void codigo_de_referencia() {
    // No word without a digit looks like a reference code; with the run's record, a word of
    // no code's shape is turned away before the record is asked.
    if (!forma_con_cifra(formas_[i_]) || abre_con(w_, 'P', '/')) return;
    if (pasada_ ? !forma_de_codigo_de_referencia(formas_[i_]) || !parece_codigo_de_referencia(*pasada_, i_)
                : !parece_codigo_de_referencia(w_))
      return;
    const uint64_t h = ya_leidas_ != nullptr && (ya_leidas_[i_] & PasadaDeLasReglas::kReferenciaPortuguesaLeida) != 0
                           ? uint64_t{ya_leidas_[i_]} >> 1
                           : contextos(kTrasReferencias, {&cat_.frases_de_referencia_a, &cat_.frases_de_referencia_b,
                                                          &cat_.frases_de_referencia_c});
    if (h & 1) anotar(i_, categoria::kPtReferencia, 1);
    else if (h & 2) anotar(i_, categoria::kPtRefDocumento, 1);
    else if (h & 4) anotar(i_, categoria::kPtNumContrato, 1);
  }

  void codigo_postal() {
    if (w_.size() != 8 || w_[4] != '-' || w_[0] < '1' || w_[0] > '9') return;
    if (son_cifras_ascii(w_.substr(1, 3)) && son_cifras_ascii(w_.substr(5)) &&
        contexto(kTrasCodigoPostal, {&cat_.frases_de_codigo_postal}))
      anotar(i_, categoria::kPtCodigoPostal, 1);
  }

  std::string_view texto_;
  std::span<const TramoDePalabra> palabras_;
  std::span<const FormaDePalabra> formas_;
  const CatalogoDeReglas& cat_;
  std::vector<Tramo>& tramos_;
  const PasadaDeLasReglas* pasada_;
  // What the Spanish pack's walk read of the reference tables before each word, when it ran
  // over this run's words (PasadaDeLasReglas::frases_de_referencia_portuguesas); else null.
  const uint8_t* ya_leidas_;
  RespuestasPorVentana respuestas_;
  AntesSinLetras sin_letras_;
  // Whether the tables of the numbers of digits alone, and those of the account's label, may
  // be answered by `sin_letras_`.
  const bool cifras_sin_letras_;
  const bool identificador_sin_letras_;
  // Whether the tables of four or six and of five to seven digits end no phrase in a number,
  // with the run's record to tell the word before (`tras_cifras_sin_frase`).
  const bool cuatro_o_seis_tras_cifras_;
  const bool cinco_a_siete_tras_cifras_;
  size_t i_ = 0;
  std::string_view w_;
  // Whether word i_ is ASCII digits alone, read off its shape: the digit tests of the word
  // itself ask nothing more.
  bool solo_cifras_ = false;
  // restos_[j]: the digits of words base_ to base_ + j - 1 as one number, mod 97.
  size_t base_ = 0;
  std::vector<uint8_t> restos_;
  // The count of `pueden_sumar_veintiuna_cifras` from word suma_de_: the digits of words
  // suma_de_ to hasta_la_suma_ - 1.
  static constexpr size_t kSinSuma = SIZE_MAX;
  size_t suma_de_ = kSinSuma, hasta_la_suma_ = 0, suma_ = 0;
};

}  // namespace

std::optional<std::array<char, 2>> letras_de_control_de_suministro(std::span<const uint8_t, 16> cifras) noexcept {
  uint32_t r = 0;
  for (const uint8_t d : cifras) {
    if (d > 9) return std::nullopt;
    r = (r * 10 + d) % 529;
  }
  return std::array<char, 2>{kLetrasDeSuministro[r / 23], kLetrasDeSuministro[r % 23]};
}

bool cumple_mod_11_2(std::string_view texto) noexcept {
  if (texto.size() < 19 || !son_cifras_ascii(texto.substr(0, 18))) return false;
  uint32_t p = 0;
  for (size_t k = 0; k < 18; ++k) p = ((p + static_cast<uint32_t>(texto[k] - '0')) * 2) % 11;
  const uint32_t control = (12 - p) % 11;
  return texto[18] == (control == 10 ? 'X' : static_cast<char>('0' + control));
}

bool cumple_nib(std::span<const uint8_t, 21> cifras) noexcept {
  static constexpr uint32_t kPesos[19] = {73, 17, 89, 38, 62, 45, 53, 15, 50, 5, 49, 34, 81, 76, 27, 90, 9, 30, 3};
  uint32_t suma = 0;
  for (size_t k = 0; k < 21; ++k)
    if (cifras[k] > 9) return false;
  for (size_t k = 0; k < 19; ++k) suma += kPesos[k] * cifras[k];
  // A remainder of 0 gives the check pair 98, as the mod-97 rule does for any other.
  return 10u * cifras[19] + cifras[20] == 98 - suma % 97;
}

bool es_matricula_portuguesa(std::string_view a, std::string_view b, std::string_view c, bool solo_mayusculas) noexcept {
  enum Grupo { kOtro, kCifras, kLetras };
  const auto grupo = [&](std::string_view g) {
    if (g.size() != 2) return kOtro;
    if (es_cifra(g[0]) && es_cifra(g[1])) return kCifras;
    const auto letra = [&](char x) {
      return solo_mayusculas ? es_mayuscula(x) : es_letra_ascii(static_cast<unsigned char>(x));
    };
    return letra(g[0]) && letra(g[1]) ? kLetras : kOtro;
  };
  const Grupo x = grupo(a), y = grupo(b), z = grupo(c);
  if (x == kOtro || y == kOtro || z == kOtro) return false;
  return (x == kLetras && y == kCifras && z == kCifras) || (x == kCifras && y == kLetras && z == kCifras) ||
         (x == kCifras && y == kCifras && z == kLetras) || (x == kLetras && y == kCifras && z == kLetras);
}

bool es_tarjeta_de_ciudadano_valida(std::string_view c) noexcept {
  if (c.size() != 12) return false;
  uint32_t suma = 0;
  for (size_t k = 0; k < 12; ++k) {
    uint32_t v;
    if (es_cifra(c[k])) v = static_cast<uint32_t>(c[k] - '0');
    else if (es_mayuscula(c[k])) v = static_cast<uint32_t>(c[k] - 'A') + 10;
    else return false;
    if (k % 2 == 0) {
      v *= 2;
      if (v >= 10) v -= 9;
    }
    suma += v;
  }
  return suma % 10 == 0;
}

void detectar_datos_portugueses(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                                const PasadaDeLasReglas* de_la_pasada) {
  std::vector<FormaDePalabra> propias;
  const std::span<const FormaDePalabra> formas = formas_hechas_o_propias(
      texto, palabras,
      de_la_pasada != nullptr ? std::span<const FormaDePalabra>(de_la_pasada->formas) : std::span<const FormaDePalabra>(),
      propias);
  PasadaPortuguesa pasada(texto, palabras, formas, catalogo, tramos, de_la_pasada);
  for (size_t i = 0; i < palabras.size(); ++i) {
    // Every identifier holds a digit but a supply point's "PT" and a process reference's
    // "P": a word without one opens with a P (the letter groups of a plate are the next
    // walk's).
    const FormaDePalabra& f = formas[i];
    if ((f.rasgos & (kRasgoCifra | kRasgoEmpiezaPorMayuscula)) == 0 ||
        (!forma_con_cifra(f) && texto[palabras[i].inicio] != 'P'))
      continue;
    pasada.identificadores(i);
  }
  // A plate of two or six bytes is digits and capitals alone (one of eight bytes may hold
  // small letters between its hyphens): the two-letter words of a sentence are no group of one.
  constexpr uint16_t kFueraDeUnaPlaca = kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoMayuscula);
  // The lengths as bits: one test turns away a word of any other length.
  constexpr uint32_t kLargosDePlaca = (1u << 2) | (1u << 6) | (1u << 8);
  // Every plate holds a group of letters: a word of six or eight bytes holds it, a word of
  // two bytes holds it or one of the two after it does, so a run of digit groups is passed
  // over on its shapes.
  const size_t cuantas = palabras.size();
  for (size_t i = 0; i < cuantas; ++i) {
    const uint32_t largo = formas[i].largo;
    if (largo > 8 || ((kLargosDePlaca >> largo) & 1u) == 0) continue;
    if ((formas[i].rasgos & kRasgoLetra) == 0 &&
        (largo != 2 || i + 2 >= cuantas || ((formas[i + 1].rasgos | formas[i + 2].rasgos) & kRasgoLetra) == 0))
      continue;
    if (largo == 8 || (formas[i].rasgos & kFueraDeUnaPlaca) == 0) pasada.matriculas(i);
  }
  // The two steps ask the same of the same text: the answer is kept for both.
  const bool portugues = parece_texto_portugues(texto);
  buscar_formas_societarias(texto, portugues, tramos);
  if (portugues) {
    buscar_entidades_con_sigla(texto, tramos);
    buscar_sociedades_inscritas(texto, tramos);
  }
}

void buscar_datos_portugueses(PasadaDeLasReglas& p) {
  detectar_datos_portugueses(p.texto, p.palabras, p.catalogo, p.tramos, &p);
}

}  // namespace motor
