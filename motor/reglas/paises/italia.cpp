#include "motor/reglas/paises/italia.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/texto/huellas.h"
#include "motor/texto/velo.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/independientes/formas_de_codigo.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/respuestas_por_ventana.h"
#include "motor/reglas/reconocedores/piezas_de_codigo.h"

namespace motor {
namespace paises {
namespace {

constexpr std::string_view kLetrasDeMes = "ABCDEHLMPRST";
constexpr std::string_view kSustitutas = "LMNPQRSTUV";  // stand for 0-9 when codes collide
constexpr int kValoresImpares[26] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

// The digit a digit place holds, replacement letters read back; -1 for anything else.
int cifra_de_lugar(char c) noexcept {
  if (es_cifra_ascii(c)) return c - '0';
  const size_t k = kSustitutas.find(c);
  return k == std::string_view::npos ? -1 : static_cast<int>(k);
}

}  // namespace

bool codice_fiscale_valido(std::string_view codigo) noexcept {
  if (codigo.size() != 16) return false;
  char c[16];
  for (size_t k = 0; k < 16; ++k) c[k] = a_mayuscula_ascii(codigo[k]);
  for (const size_t k : {0, 1, 2, 3, 4, 5, 11, 15})
    if (!es_mayuscula_ascii(c[k])) return false;
  for (const size_t k : {6, 7, 9, 10, 12, 13, 14})
    if (cifra_de_lugar(c[k]) < 0) return false;
  if (kLetrasDeMes.find(c[8]) == std::string_view::npos) return false;
  const int dia = cifra_de_lugar(c[9]) * 10 + cifra_de_lugar(c[10]);
  if (!((dia >= 1 && dia <= 31) || (dia >= 41 && dia <= 71))) return false;
  int suma = 0;
  for (size_t k = 0; k < 15; ++k) {
    const int v = es_cifra_ascii(c[k]) ? c[k] - '0' : c[k] - 'A';
    suma += k % 2 == 0 ? kValoresImpares[v] : v;
  }
  return c[15] == 'A' + suma % 26;
}

}  // namespace paises

namespace {

using paises::codice_fiscale_valido;
using paises::luhn_valido;

constexpr uint8_t kExpediente = categoria::kItNumExpediente;
constexpr uint8_t kCatastro = categoria::kItCatastro;
constexpr uint8_t kCartaDeIdentidad = categoria::kItDni;
constexpr uint8_t kCodigoEni = categoria::kItEniCode;
constexpr uint8_t kCodiceFiscale = categoria::kItCodigoFiscal;
constexpr uint8_t kCodigoStp = categoria::kItStpCode;
constexpr uint8_t kInps = categoria::kItInpsNumber;
constexpr uint8_t kReceta = categoria::kItReceta;
constexpr uint8_t kPartitaIva = categoria::kItNifIva;
constexpr uint8_t kCuentaPostal = categoria::kItCuentaPostal;
constexpr uint8_t kRuolo = categoria::kItNumCausa;
constexpr uint8_t kProtocolo = categoria::kItNumRegistro;
constexpr uint8_t kTesseraSanitaria = categoria::kItTarjetaSanitaria;
constexpr uint8_t kPatente = categoria::kItPermisoConducir;
constexpr uint8_t kPoliza = categoria::kItPoliza;
constexpr uint8_t kReserva = categoria::kItLocalizador;
constexpr uint8_t kPermisoDeResidencia = categoria::kItPermisoResidencia;
constexpr uint8_t kCodigoDeUsuario = categoria::kItCodigoCliente;

constexpr size_t kAlrededorDeLaReserva = 200;
constexpr size_t kLineasSobreLaPatente = 8;

// The label lists whose answers the walk keeps by window, one question each.
enum : uint32_t {
  kRotuloDeHoja, kRotuloDePatente, kRotuloDeTitular, kRotuloDeIva, kRotuloDeReceta, kRotuloDeCarta, kRotuloDeInps,
  kRotuloDeCuentaPostal, kRotuloDePoliza, kRotuloDePermiso, kRotuloDeCliente, kRotuloDePratica, kRotuloDeRuolo,
  kRotuloItaliano, kRotuloDeProtocolo, kRotuloDeReserva
};

// One word's run, as the pass sees it.
struct Recorrido {
  std::string_view texto;
  std::span<const TramoDePalabra> palabras;
  const CatalogoDeReglas& c;
  std::vector<Tramo>& tramos;
  // The run of this text, when there is one: the other packs ask about the same word
  // starts, and the run keeps what a walk read there.
  const PasadaDeLasReglas* pasada = nullptr;

  // What the caller's walk remembers between its words; none for a word asked alone.
  MemoriaItaliana* memoria = nullptr;

  size_t cuantas_palabras() const noexcept { return palabras.size(); }
  // The run's shape of word i, when the words are the run's own and it has their shapes.
  const FormaDePalabra* forma(size_t i) const noexcept {
    if (pasada == nullptr || pasada->palabras.data() != palabras.data() || pasada->formas.size() != palabras.size())
      return nullptr;
    return pasada->formas.data() + i;
  }
  // The words are this text's own, so a word is cut without the offset checks.
  std::string_view palabra(size_t i) const noexcept {
    return std::string_view(texto.data() + palabras[i].inicio, palabras[i].fin - palabras[i].inicio);
  }
  std::string_view hueco_antes(size_t i) const noexcept { return hueco_tras_la_palabra(texto, palabras, i - 1); }
  // One space of any width between word i-1 and word i.
  bool un_espacio_antes(size_t i) const noexcept {
    return hueco_es_un_espacio(texto, palabras[i - 1].fin, palabras[i].inicio);
  }

  bool contexto_antes(size_t posicion, std::initializer_list<const TablaDeFrases*> tablas) const noexcept {
    return pasada ? hay_frase_antes(*pasada, posicion, tablas) : hay_frase_antes(texto, posicion, tablas);
  }
  bool contexto_antes_de(size_t i, std::initializer_list<const TablaDeFrases*> tablas) const noexcept {
    return contexto_antes(palabras[i].inicio, tablas);
  }
  // The same through the walk's answers by window when it keeps them: the answer depends on
  // the window's bytes alone. `pregunta` names the list of tables there.
  bool rotulo_guardado_antes_de(size_t i, uint32_t pregunta,
                                std::initializer_list<const TablaDeFrases*> tablas) const noexcept {
    const auto leer = [&] { return uint64_t{contexto_antes_de(i, tablas)}; };
    if (memoria == nullptr || memoria->rotulos == nullptr) return leer() != 0;
    return memoria->rotulos->responder(texto, palabras[i].inicio, pregunta, false, leer) != 0;
  }

  void empujar(size_t desde, size_t hasta_palabra, uint8_t categoria, uint8_t confianza) {
    tramos.push_back(Tramo{palabras[desde].inicio, palabras[hasta_palabra].fin, categoria, confianza, 0});
  }
};

// ---- Decided by the word ----

void codice_fiscale(Recorrido& r, size_t i, std::string_view w) {
  if (w.size() != 16 || !codice_fiscale_valido(w)) return;
  for (const char ch : w)
    if (!es_cifra_ascii(ch) && !es_letra_ascii(ch)) return;
  const bool rotulo =
      r.rotulo_guardado_antes_de(i, kRotuloDeTitular, {&r.c.rotulos_italianos, &r.c.rotulos_de_titular_italiano});
  r.empujar(i, i, kCodiceFiscale, rotulo ? 2 : 1);
}

// False when no join from word `w` can be the card's digits: a join takes all of its first
// word's letters and digits, in order and first, and none of a word holding a byte that is
// no letter, digit, "-", "." or "/". So a letter in the word, or a digit of it off the
// card's "80380", rules out every join, as in a phone or an identity number that opens with 8.
bool puede_abrir_tessera(std::string_view w) noexcept {
  constexpr std::string_view kInicio = "80380";
  size_t cifras = 0;
  for (const char c : w) {
    if (es_cifra_ascii(c)) {
      if (cifras < kInicio.size() && c != kInicio[cifras]) return false;
      ++cifras;
    } else if (c != '-' && c != '.' && c != '/') {
      return false;
    }
  }
  return true;
}

void tessera_sanitaria(Recorrido& r, size_t i, std::string_view w) {
  // The joined digits open with the word's own, and the card's with "80380".
  if (w.front() != '8' || !puede_abrir_tessera(w)) return;
  const PiezasDeCodigo piezas = unir_trozos_de_codigo(r.texto, r.palabras, i, 7, 20);
  for (size_t n = piezas.cuantas; n > 0; --n) {
    const std::string_view s = piezas.texto(n);
    if (s.size() != 20 || !son_cifras_ascii(s) || s.substr(0, 5) != "80380" || !luhn_valido(s)) continue;
    const bool rotulo =
        r.rotulo_guardado_antes_de(i, kRotuloDeTitular, {&r.c.rotulos_italianos, &r.c.rotulos_de_titular_italiano});
    r.empujar(i, piezas.piezas[n - 1].ficha, kTesseraSanitaria, rotulo ? 2 : 1);
    return;
  }
}

void partita_iva(Recorrido& r, size_t i, std::string_view w) {
  if (w.size() != 13 || w.substr(0, 2) != "IT" || !son_cifras_ascii(w.substr(2)) || !luhn_valido(w.substr(2))) return;
  if (r.rotulo_guardado_antes_de(i, kRotuloDeIva,
                                 {&r.c.rotulos_italianos, &r.c.rotulos_de_titular_italiano, &r.c.rotulos_de_iva,
                                  &r.c.rotulos_de_iva_comunitario, &r.c.rotulos_de_empresa_ante_iva}))
    r.empujar(i, i, kPartitaIva, 1);
}

// Three capitals and 13 digits, in one word or as "ABC 123 456 1234567".
void prefijo_de_tres_letras(Recorrido& r, size_t i, std::string_view w) {
  size_t ultima = i;
  if (w.size() == 16) {
    if (!son_mayusculas_ascii(w.substr(0, 3)) || !son_cifras_ascii(w.substr(3))) return;
  } else if (w.size() == 3 && son_mayusculas_ascii(w) && i + 3 < r.cuantas_palabras()) {
    static constexpr size_t kLargos[] = {3, 3, 7};
    const HuecoNoEsUnEspacio hueco_irregular_tras_el_tercero(r.texto, r.palabras, i);
    for (size_t k = 0; k < 3; ++k) {
      const std::string_view v = r.palabra(i + 1 + k);
      if (v.size() != kLargos[k] || !son_cifras_ascii(v)) return;
      if (k < 2 ? !r.un_espacio_antes(i + 1 + k) : hueco_irregular_tras_el_tercero()) return;
    }
    ultima = i + 3;
  } else {
    return;
  }
  const char letras[3] = {static_cast<char>(w[0] | 0x20), static_cast<char>(w[1] | 0x20), static_cast<char>(w[2] | 0x20)};
  const std::string_view prefijo(letras, 3);
  if (buscar_frase_en_tabla(r.c.prefijo_stp, &prefijo, 1))
    r.empujar(i, ultima, kCodigoStp, 1);
  else if (buscar_frase_en_tabla(r.c.prefijo_eni, &prefijo, 1))
    r.empujar(i, ultima, kCodigoEni, 1);
}

void receta(Recorrido& r, size_t i, std::string_view w) {
  size_t ultima = i;
  if (w.size() == 15) {
    if (!son_cifras_ascii(w.substr(0, 3)) || !son_mayusculas_o_cifras_ascii(w.substr(3, 3)) ||
        !son_cifras_ascii(w.substr(6)))
      return;
  } else if (w.size() == 5 && i + 1 < r.cuantas_palabras()) {
    const std::string_view v = r.palabra(i + 1);
    if (!son_cifras_ascii(w.substr(0, 3)) || !son_mayusculas_o_cifras_ascii(w.substr(3)) || v.size() != 10 ||
        !es_mayuscula_o_cifra_ascii(v[0]) || !son_cifras_ascii(v.substr(1)) || !r.un_espacio_antes(i + 1))
      return;
    ultima = i + 1;
  } else {
    return;
  }
  if (r.rotulo_guardado_antes_de(i, kRotuloDeReceta, {&r.c.rotulos_de_receta_electronica}))
    r.empujar(i, ultima, kReceta, 1);
}

void carta_de_identidad(Recorrido& r, size_t i, std::string_view w) {
  size_t ultima = i;
  if (w.size() == 8 || w.size() == 9) {
    if (!son_mayusculas_ascii(w.substr(0, 2)) || !son_cifras_ascii_de_largo(w.substr(2, w.size() - 4), 4, 5) ||
        !son_mayusculas_ascii(w.substr(w.size() - 2)))
      return;
  } else if (w.size() == 2 && son_mayusculas_ascii(w) && i + 2 < r.cuantas_palabras()) {
    const std::string_view b = r.palabra(i + 2);
    if (!son_cifras_ascii_de_largo(r.palabra(i + 1), 4, 5) || b.size() != 2 || !son_mayusculas_ascii(b) ||
        !r.un_espacio_antes(i + 1) || !r.un_espacio_antes(i + 2))
      return;
    ultima = i + 2;
  } else {
    return;
  }
  if (r.rotulo_guardado_antes_de(i, kRotuloDeCarta, {&r.c.rotulos_de_carta_de_identidad_it}))
    r.empujar(i, ultima, kCartaDeIdentidad, 1);
}

void inps(Recorrido& r, size_t i, std::string_view w) {
  if (w.size() != 10) return;
  if (!son_cifras_ascii(w) && !(son_cifras_ascii(w.substr(0, 8)) && son_mayusculas_ascii(w.substr(8)))) return;
  if (r.rotulo_guardado_antes_de(i, kRotuloDeInps, {&r.c.rotulos_de_inps})) r.empujar(i, i, kInps, 1);
}

void cuenta_postal(Recorrido& r, size_t i, std::string_view w) {
  if (w.size() != 8 || !son_cifras_ascii(w) ||
      !r.rotulo_guardado_antes_de(i, kRotuloDeCuentaPostal, {&r.c.rotulos_de_cuenta_postal}))
    return;
  size_t ultima = i;
  if (i + 2 < r.cuantas_palabras()) {
    const std::string_view cc = r.palabra(i + 1), dos = r.palabra(i + 2);
    std::string_view hueco = r.hueco_antes(i + 2);
    while (!hueco.empty() && hueco.front() == '.') hueco.remove_prefix(1);
    if ((cc == "CC" || cc == "c.c" || cc == "C.C") && dos.size() == 2 && son_cifras_ascii(dos) &&
        r.un_espacio_antes(i + 1) && coincide_con_espacios_flexibles(hueco, " "))
      ultima = i + 2;
  }
  r.empujar(i, ultima, kCuentaPostal, 1);
}

void codigos_de_diez_y_dieciseis(Recorrido& r, size_t i, std::string_view w) {
  if (w.size() == 10) {
    if (es_mayuscula_ascii(w[0]) && son_cifras_ascii(w.substr(1, 5)) &&
        son_mayusculas_o_cifras_ascii(w.substr(6, 2)) && son_cifras_ascii(w.substr(8)) &&
        r.rotulo_guardado_antes_de(i, kRotuloDePoliza, {&r.c.rotulos_de_poliza}))
      r.empujar(i, i, kPoliza, 1);
    if (son_mayusculas_ascii(w.substr(0, 2)) && es_mayuscula_o_cifra_ascii(w[2]) && son_cifras_ascii(w.substr(3, 6)) &&
        es_mayuscula_o_cifra_ascii(w[9]) &&
        r.rotulo_guardado_antes_de(i, kRotuloDePermiso, {&r.c.rotulos_de_permiso_de_residencia_it}))
      r.empujar(i, i, kPermisoDeResidencia, 1);
  }
  if (w.size() == 16 && son_mayusculas_o_cifras_ascii(w) && cuantos_bytes(w, es_cifra_ascii) >= 6 &&
      r.rotulo_guardado_antes_de(i, kRotuloDeCliente, {&r.c.rotulos_de_codigo_de_cliente_it}))
    r.empujar(i, i, kCodigoDeUsuario, 1);
}

// ---- Decided with the words, dates and layout around ----

bool relleno_corto(std::string_view w) {
  if (w.empty() || w.size() > 3 || !todos_los_bytes(w, es_letra_ascii)) return false;
  std::string minusculas(w);
  for (char& ch : minusculas) ch = static_cast<char>(ch | 0x20);
  return buscar_en_lista_velada(datos::rellenos_sueltos, minusculas).has_value();
}

// `es_codigo_de_grupos_de_cifras` of a word of ASCII digits, hyphens and slashes alone that
// opens with a digit, as its shape tells: both separators sort below '0', so each byte is
// told a digit or a separator by one comparison, and no last letter is looked for.
bool grupos_de_cifras_sin_letras(std::string_view w) noexcept {
  static_assert('-' < '0' && '/' < '0');
  size_t grupo = 0;
  for (const char c : w) {
    if (c >= '0') {
      if (++grupo > 6) return false;
    } else {
      if (grupo == 0) return false;
      grupo = 0;
    }
  }
  return grupo > 0;
}

// `es_codigo_de_grupos_de_cifras` of word k, whose text is `w`. A walk over every word asks
// it of each word and of the one after, so the answer about the next word is kept for its
// own turn. A word without a letter, as the run's shape tells, is read by the test above.
inline bool codigo_de_grupos(const Recorrido& r, size_t k, std::string_view w) noexcept {
  const auto leer = [&] {
    constexpr uint16_t kCifrasYSeparadores = kRasgoCifra | kRasgoGuion | kRasgoBarra;
    const FormaDePalabra* f = r.forma(k);
    if (f != nullptr && f->largo <= 16 && (f->rasgos & kRasgoEmpiezaPorCifra) != 0 &&
        (f->rasgos & kRasgosDeLosBytes & ~kCifrasYSeparadores) == 0)
      return grupos_de_cifras_sin_letras(w);
    return es_codigo_de_grupos_de_cifras(w);
  };
  MemoriaItaliana* m = r.memoria;
  if (m == nullptr) return leer();
  if (m->codigo_de_grupos_de != k) {
    m->codigo_de_grupos_de = k;
    m->es_codigo_de_grupos = leer();
  }
  return m->es_codigo_de_grupos;
}

// What a word's shape tells of `es_codigo_de_grupos_de_cifras`: 0 when it cannot be such a
// code, 1 when it is one, 2 when only its bytes can tell. A group holds six digits at most,
// so a word of digits alone is one when it is that short.
inline int codigo_de_grupos_por_la_forma(const FormaDePalabra& f) noexcept {
  constexpr uint16_t kDelCodigo = kRasgoCifra | kRasgoGuion | kRasgoBarra | kRasgoLetra;
  if (f.largo == 0 || f.largo > 16 || (f.rasgos & kRasgoEmpiezaPorCifra) == 0 ||
      (f.rasgos & kRasgosDeLosBytes & ~kDelCodigo) != 0)
    return 0;
  if ((f.rasgos & kRasgosDeLosBytes) == kRasgoCifra) return f.largo <= 6 ? 1 : 0;
  return 2;
}

// Letters and full stops alone, what the series accepts between two codes.
inline bool forma_de_abreviatura(const FormaDePalabra& f) noexcept {
  return f.largo != 0 && (f.rasgos & kRasgosDeLosBytes & ~(kRasgoLetra | kRasgoPunto)) == 0;
}

// False when the shapes of the words after code i rule out a next code of the series: up to
// three abbreviations and then a word that may be a code. The gaps are left to the walk.
bool serie_posible_por_las_formas(std::span<const FormaDePalabra> formas, size_t i) noexcept {
  constexpr size_t kFichas = 4;
  for (size_t k = i + 1; k < formas.size() && k <= i + kFichas; ++k) {
    if (forma_de_abreviatura(formas[k])) continue;
    return k > i + 1 && codigo_de_grupos_por_la_forma(formas[k]) != 0;
  }
  return false;
}

}  // namespace

bool hueco_de_serie_posible(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i) noexcept {
  static constexpr uint64_t kDelHueco = [] {
    uint64_t m = 0;
    for (const char c : std::string_view(" (),-.:;<>")) m |= uint64_t{1} << static_cast<unsigned char>(c);
    return m;
  }();
  if (i + 1 >= palabras.size()) return false;
  const size_t desde = palabras[i].fin, hasta = palabras[i + 1].inicio;
  if (hasta - desde == 1 && texto[desde] == ' ') return true;
  if (hasta - desde > 6) return false;
  for (size_t k = desde; k < hasta; ++k) {
    const auto b = static_cast<unsigned char>(texto[k]);
    if (b < 0x40 ? ((kDelHueco >> b) & 1) == 0 : b < 0x80) return false;
  }
  return true;
}

namespace {

// What the shapes alone tell of a series opening at code i: i is a code of digit groups, the
// next word is not one of digits alone, and the words after leave room for the next code.
// The next word is asked first: along a run of digit groups it is one, which rules the
// series out (a group of digits alone, of six at most, is such a code) before word i's own
// shape is read.
bool catastro_posible_por_las_formas(std::span<const FormaDePalabra> formas, size_t i) noexcept {
  if (i == 0) return false;
  if (i + 1 < formas.size() && forma_solo_de_cifras(formas[i + 1]) && formas[i + 1].largo <= 6) return false;
  return codigo_de_grupos_por_la_forma(formas[i]) != 0 && serie_posible_por_las_formas(formas, i);
}

void catastro(Recorrido& r, size_t i, std::string_view w) {
  // A code right after it is never the next of the series, whatever the gap: in a run of
  // numbers the look-ahead is settled by the next word alone.
  // A digit-group code opens with a digit, which most words here (opening with a capital)
  // lack: they leave before the code's shape is read.
  if (i == 0 || !es_cifra_ascii(w.front())) return;
  if (r.pasada != nullptr && r.pasada->formas.size() == r.palabras.size()) {
    // The run's shapes settle most of these questions without reading the words.
    const std::span<const FormaDePalabra> formas = r.pasada->formas;
    // The gap after the word is read before the bytes of the two words: between the cells
    // of a table, a tab rules the series out. The walk that handed the word over may have
    // read both already.
    // A word handed over for another code is mostly no digit-group code itself, as a long
    // number: its own shape is asked before the next word's.
    if (!(r.memoria != nullptr && r.memoria->serie_posible_en == i) &&
        (codigo_de_grupos_por_la_forma(formas[i]) == 0 || !catastro_posible_por_las_formas(formas, i) ||
         !hueco_de_serie_posible(r.texto, r.palabras, i)))
      return;
    if (codigo_de_grupos_por_la_forma(formas[i]) == 2 && !codigo_de_grupos(r, i, w)) return;
    if (i + 1 < formas.size() && codigo_de_grupos_por_la_forma(formas[i + 1]) == 2 &&
        codigo_de_grupos(r, i + 1, r.palabra(i + 1)))
      return;
    // Right after a number of its own, blanks apart, as the last group of a list of numbers
    // stands, the label is nowhere when no phrase of its table ends in a word that opens with
    // a digit: the window's answers are not even looked up. The word before's shape is read
    // first, as most words here follow a word with a letter.
    if (forma_solo_de_cifras(formas[i - 1]) && pasada::tras_cifras_entre_blancos(*r.pasada, i)) {
      int8_t sin_hoja = r.memoria != nullptr ? r.memoria->hoja_sin_frase_tras_cifras : -1;
      if (sin_hoja < 0) sin_hoja = sin_frase_tras_cifras(r.c.rotulos_de_foglio_catastral) ? 1 : 0;
      if (r.memoria != nullptr) r.memoria->hoja_sin_frase_tras_cifras = sin_hoja;
      if (sin_hoja == 1) return;
    }
  } else if (!codigo_de_grupos(r, i, w) ||
             (i + 1 < r.cuantas_palabras() && codigo_de_grupos(r, i + 1, r.palabra(i + 1))) ||
             !hueco_de_serie_posible(r.texto, r.palabras, i)) {
    return;
  }
  // The sheet's label is asked before the series is walked: its answer is kept by the
  // window before the word, so it costs less than the walk over the next words, and a
  // number that has passed the shapes above mostly has no such label.
  if (!r.rotulo_guardado_antes_de(i, kRotuloDeHoja, {&r.c.rotulos_de_foglio_catastral})) return;
  if (!codigo_siguiente_con_frase(r.texto, r.palabras, i, nullptr).hallado) return;
  const CodigoSiguiente segundo = codigo_siguiente_con_frase(r.texto, r.palabras, i, &r.c.rotulos_de_particella_catastral);
  if (!segundo.hallado) return;
  const CodigoSiguiente tercero =
      codigo_siguiente_con_frase(r.texto, r.palabras, segundo.ficha, &r.c.rotulos_de_subalterno_catastral);
  const size_t fin = tercero.hallado ? tercero.ficha : segundo.ficha;
  size_t inicio = 0;
  for (size_t j = i - 1; j >= 1; --j) {
    if (!relleno_corto(r.palabra(j))) {
      inicio = j;
      break;
    }
  }
  r.empujar(inicio, fin, kCatastro, 1);
}

void expediente_con_anio(Recorrido& r, size_t i, std::string_view w) {
  // Written whole (20 digits) or in four words of which this is the first (3 digits).
  if (!es_cifra_ascii(w.front()) || (w.size() != 20 && w.size() != 3)) return;
  // Three digits count only as the first of four words of 3, 4, 10 and 3 bytes.
  if (w.size() == 3 && (i + 3 >= r.cuantas_palabras() || r.palabra(i + 1).size() != 4 ||
                        r.palabra(i + 2).size() != 10 || r.palabra(i + 3).size() != 3))
    return;
  const PiezasDeCodigo piezas = unir_trozos_de_codigo(r.texto, r.palabras, i, 4, 20);
  for (size_t n = piezas.cuantas; n > 0; --n) {
    const std::string_view s = piezas.texto(n);
    if (s.size() != 20 || !son_cifras_ascii(s)) continue;
    bool cuenta = n == 1 && w.size() == 20;
    if (n == 4) {
      static constexpr size_t kLargos[] = {3, 4, 10, 3};
      cuenta = true;
      for (size_t k = 0; k < 4; ++k) cuenta = cuenta && r.palabra(piezas.piezas[k].ficha).size() == kLargos[k];
    }
    if (!cuenta) continue;
    const int anio = (s[3] - '0') * 1000 + (s[4] - '0') * 100 + (s[5] - '0') * 10 + (s[6] - '0');
    if (anio < 1980 || anio > 2099) continue;
    if (r.rotulo_guardado_antes_de(i, kRotuloDePratica, {&r.c.rotulos_de_pratica}))
      r.empujar(i, piezas.piezas[n - 1].ficha, kExpediente, 1);
    return;
  }
}

// 17 digits whose third and fourth read a month and fifth and sixth a day.
bool numero_fechado(std::string_view w) noexcept {
  if (w.size() != 17 || !son_cifras_ascii(w)) return false;
  const int mes = (w[2] - '0') * 10 + (w[3] - '0'), dia = (w[4] - '0') * 10 + (w[5] - '0');
  return mes >= 1 && mes <= 12 && dia >= 1 && dia <= 31;
}

void ruolo(Recorrido& r, size_t i, std::string_view w) {
  if (!es_cifra_ascii(w.front()) || numero_fechado(w)) return;
  // Digits and slashes only: the run's shape of the word says so without reading it again.
  if (r.pasada != nullptr && r.pasada->formas.size() == r.palabras.size()) {
    if ((r.pasada->formas[i].rasgos & kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoBarra)) != 0) return;
    // Without a letter a reference takes five bytes and four digits at least.
    if (r.pasada->formas[i].largo < 5 || r.pasada->formas[i].cifras < 4) return;
  } else {
    for (const char ch : w)
      if (!es_cifra_ascii(ch) && ch != '/') return;
  }
  // When another pack has asked the run about its words, the run holds the answer, likely
  // for this word too; otherwise the word is read here, without sizing the run's record.
  const bool referencia = r.pasada != nullptr && r.pasada->codigos_de_referencia.size() == r.palabras.size()
                              ? parece_codigo_de_referencia(*r.pasada, i)
                              : parece_codigo_de_referencia(w);
  if (referencia && r.rotulo_guardado_antes_de(i, kRotuloDeRuolo, {&r.c.rotulos_de_numero_de_ruolo}) &&
      r.rotulo_guardado_antes_de(i, kRotuloItaliano, {&r.c.rotulos_italianos}))
    r.empujar(i, i, kRuolo, 1);
}

void protocolo(Recorrido& r, size_t i, std::string_view w) {
  const bool largo = w.size() == 24 && numero_fechado(w.substr(0, 17)) && (w[17] == '-' || w[17] == '/') &&
                     son_cifras_ascii(w.substr(18));
  if ((!largo && !numero_fechado(w)) || !r.rotulo_guardado_antes_de(i, kRotuloDeProtocolo, {&r.c.rotulos_de_protocolo}))
    return;
  size_t ultima = i;
  if (!largo && i + 1 < r.cuantas_palabras()) {
    const std::string_view v = r.palabra(i + 1);
    std::string_view hueco = r.hueco_antes(i + 1);
    while (!hueco.empty() && hueco.front() == ' ') hueco.remove_prefix(1);
    while (!hueco.empty() && hueco.back() == ' ') hueco.remove_suffix(1);
    if (v.size() == 6 && son_cifras_ascii(v) && (hueco == "-" || hueco == "/")) ultima = i + 1;
  }
  r.empujar(i, ultima, kProtocolo, 1);
}

// "5." opening the code's line (field 5 of the licence) and a licence label in the eight
// lines above it.
bool bajo_el_campo_cinco(const Recorrido& r, size_t i) {
  const std::string_view t = r.texto;
  // Only blanks around "5." may stand between the line's start and the code, so the walk
  // back stops at the first other byte instead of going on to the line's start.
  size_t q = r.palabras[i].inicio;
  while (q > 0 && t[q - 1] != '\n' && es_blanco_ascii(t[q - 1])) --q;
  if (q < 2 || t[q - 1] != '.' || t[q - 2] != '5') return false;
  q -= 2;
  while (q > 0 && t[q - 1] != '\n' && es_blanco_ascii(t[q - 1])) --q;
  if (q == 0 || t[q - 1] != '\n') return false;
  const size_t salto = q - 1;
  size_t desde = salto;
  for (size_t lineas = 0; lineas < kLineasSobreLaPatente && desde > 0; ++lineas) {
    const size_t anterior = r.texto.substr(0, desde).rfind('\n');
    desde = anterior == std::string_view::npos ? 0 : anterior;
  }
  if (desde > 0) ++desde;  // the line feed before the eighth line is no part of it
  return buscar_frases_en_texto(r.c.rotulos_de_patente_it, plegar_a_palabras(r.texto.substr(desde, salto - desde)));
}

void patente(Recorrido& r, size_t i, std::string_view w) {
  size_t ultima = i;
  if (w.size() >= 8 && w.size() <= 10) {
    // A capital first, capitals and digits alone, five digits at least: the word's shape
    // tells all three without its bytes read again.
    if (const FormaDePalabra* f = r.forma(i)) {
      if ((f->rasgos & kRasgoEmpiezaPorMayuscula) == 0 ||
          (f->rasgos & kRasgosDeLosBytes & ~(kRasgoMayuscula | kRasgoCifra)) != 0 || f->cifras < 5)
        return;
    } else if (!es_mayuscula_ascii(w[0]) || !son_mayusculas_o_cifras_ascii(w) || cuantos_bytes(w, es_cifra_ascii) < 5) {
      return;
    }
  } else if (w == "U1" && i + 2 < r.cuantas_palabras()) {
    const std::string_view a = r.palabra(i + 1), b = r.palabra(i + 2);
    if (!son_mayusculas_o_cifras_ascii(a) || cuantos_bytes(a, es_cifra_ascii) < 5 ||
        !son_mayusculas_o_cifras_ascii(b) || cuantos_bytes(b, es_mayuscula_ascii) < 1 ||
        (a.size() + b.size() != 7 && a.size() + b.size() != 8) || !r.un_espacio_antes(i + 1) ||
        !r.un_espacio_antes(i + 2))
      return;
    ultima = i + 2;
  } else {
    return;
  }
  if (r.rotulo_guardado_antes_de(i, kRotuloDePatente, {&r.c.rotulos_de_patente_it}) || bajo_el_campo_cinco(r, i))
    r.empujar(i, ultima, kPatente, 1);
}

bool consonante_de_reserva(char c) noexcept {
  return es_mayuscula_ascii(c) && std::string_view("AEIOUQ").find(c) == std::string_view::npos;
}
bool cifra_de_reserva(char c) noexcept { return c >= '2' && c <= '9'; }

// The normalised words of up to `cuantos` characters on either side of [inicio, fin).
std::string alrededor(std::string_view texto, size_t inicio, size_t fin, size_t cuantos) {
  const size_t desde = inicio_de_la_ventana(texto, inicio, cuantos, false);
  size_t hasta = fin;
  for (size_t n = 0; n < cuantos && hasta < texto.size(); ++n) leer_caracter(texto, hasta, &hasta);
  return plegar_a_palabras(texto.substr(desde, inicio - desde)) + " " + plegar_a_palabras(texto.substr(fin, hasta - fin));
}

void reserva(Recorrido& r, size_t i, std::string_view w) {
  if (w.size() != 6 || cuantos_bytes(w, consonante_de_reserva) != 3 || cuantos_bytes(w, cifra_de_reserva) != 3) return;
  if (!r.rotulo_guardado_antes_de(i, kRotuloDeReserva, {&r.c.rotulos_de_codigo_de_reserva})) return;
  if (buscar_frases_en_texto(r.c.contexto_de_viaje_de_la_reserva,
                             alrededor(r.texto, r.palabras[i].inicio, r.palabras[i].fin, kAlrededorDeLaReserva)))
    r.empujar(i, i, kReserva, 1);
}

}  // namespace

bool puede_abrir_codigo_con_cifra(std::span<const FormaDePalabra> formas, size_t i, char primera,
                                  MemoriaItaliana* memoria) noexcept {
  if (primera == '8') return true;
  const FormaDePalabra f = formas[i];
  switch (f.largo) {
    case 3:  // the file number's first of four words of 3, 4, 10 and 3 bytes
      if (i + 3 < formas.size() && formas[i + 1].largo == 4 && formas[i + 2].largo == 10 && formas[i + 3].largo == 3)
        return true;
      break;
    case 5: case 15:   // the prescription
    case 6:            // the booking code
    case 8:            // the postal account
    case 10:           // the INPS number
    case 16:           // the client code
    case 17: case 24:  // the protocol number
    case 20:           // the file number written whole
      return true;
    default:
      break;
  }
  if ((f.rasgos & kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoBarra)) == 0 && f.largo >= 5 && f.cifras >= 4) return true;
  if (!catastro_posible_por_las_formas(formas, i)) return false;
  if (memoria != nullptr) memoria->serie_posible_en = i;
  return true;
}

void italianos_de_la_palabra(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                             const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos) {
  italianos_de_la_palabra(texto, palabras, i, catalogo, tramos, nullptr);
}

void italianos_de_la_palabra(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                             const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                             const PasadaDeLasReglas* pasada) {
  italianos_de_la_palabra(texto, palabras, i, catalogo, tramos, pasada, nullptr);
}

void italianos_de_la_palabra(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                             const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                             const PasadaDeLasReglas* pasada, MemoriaItaliana* memoria) {
  if (i >= palabras.size()) return;
  Recorrido r{texto, palabras, catalogo, tramos, pasada, memoria};
  const std::string_view w = r.palabra(i);
  if (w.empty()) return;
  codice_fiscale(r, i, w);
  // Every other code opens with a digit or a capital (the tax code alone is read in either
  // case), so most words leave here.
  if (!es_cifra_ascii(w[0]) && !es_mayuscula_ascii(w[0])) return;
  // Each code opens either with a digit or with a capital, never both ways but for the last
  // two, so a word is asked only for the codes its first byte may open; the pushes keep the
  // order of the codes.
  if (es_cifra_ascii(w[0])) {
    tessera_sanitaria(r, i, w);
    if (i > 0) catastro(r, i, w);
    expediente_con_anio(r, i, w);
    receta(r, i, w);
    inps(r, i, w);
    cuenta_postal(r, i, w);
    ruolo(r, i, w);
    protocolo(r, i, w);
  } else {
    partita_iva(r, i, w);
    prefijo_de_tres_letras(r, i, w);
    carta_de_identidad(r, i, w);
    patente(r, i, w);
  }
  codigos_de_diez_y_dieciseis(r, i, w);
  reserva(r, i, w);
}

}  // namespace motor
