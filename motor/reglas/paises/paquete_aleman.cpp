#include "motor/reglas/paises/paquete_aleman.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/idiomas/pase_aleman.h"
#include "motor/reglas/idiomas/nombres_tras_tratamiento.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/respuestas_por_ventana.h"
#include "motor/reglas/reconocedores/piezas_de_codigo.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/numeracion_de_palabras.h"
#include "motor/texto/primeros_ocho_bytes.h"
#include "motor/texto/saltos_de_linea.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

// ---- What the stage shares ----

// Where the nearest term of the dotted-number list ends before a number, by the window of
// bytes the search reads (see `fin_del_termino_cercano`): the answer depends on those bytes
// alone, and a text that repeats a block of numbers asks the same windows again. A slot is
// chosen by the window's length and last bytes and holds the last window that fell in it;
// the answer is kept as a distance back from the window's end.
struct MemoriaDeTerminos {
  struct Entrada {
    std::string_view ventana;
    bool usada = false;
    bool hallado = false;
    size_t atras = 0;  // the window's end minus the term's end
  };
  static constexpr size_t kEntradas = 64;
  Entrada entradas[kEntradas];
};

struct Paquete {
  explicit Paquete(PasadaDeLasReglas& pasada)
      : p(pasada), texto(pasada.texto), palabras(pasada.palabras), c(pasada.catalogo), formas(pasada.formas),
        antes_del_numero_de_cliente(pasada) {}

  PasadaDeLasReglas& p;
  std::string_view texto;
  std::span<const TramoDePalabra> palabras;
  const CatalogoDeReglas& c;
  // The run's word shapes, when they describe `palabras` (empty otherwise).
  std::span<const FormaDePalabra> formas;

  // The pension rule's join of its last two words (by index parity) and the last word it
  // joined from: a run of short groups takes the previous join on instead of reading the
  // same groups again.
  PiezasDeCodigo uniones_de_pension[2];
  size_t unida_de_pension = SIZE_MAX;
  MemoriaDeTerminos terminos{};
  // The customer-number phrase before every short number, kept by the bytes of the window
  // before it: a run of numbers asks it of the same bytes again and again.
  RespuestasPorVentana antes_del_numero_de_cliente;
  // Whether the walk for that phrase finds nothing where the token nearest a number is a
  // number of its own (`sin_frase_tras_cifras`), asked once of the table.
  bool sin_cliente_tras_cifras = sin_frase_tras_cifras(c.frases_de_numero_de_cliente_de);
  // The first word after `letra_desde` whose shape holds an ASCII letter, as the walk last
  // found it (the count of words when none does).
  size_t letra_desde = 0, proxima_letra = 0;
  // Where the bytes `sin_frase_en_los_48_antes` has read end, and where the last word or gap
  // among them ends that may give a token a last word of the table may be, or holds a byte
  // that is not plain ASCII (0: none yet).
  size_t frase_leida_hasta = 0, frase_posible_hasta = 0;
  // How that walk reads each byte, made at its first call from the table it is asked about.
  bool clases_de_frase_hechas = false;
  std::array<uint8_t, 256> clases_de_frase;

  // The first word after word i whose shape holds an ASCII letter. The walk asks it at
  // rising words, so the search goes on from where it last stopped and reads every shape
  // once over the walk. REQUIRES: the shapes describe the words.
  size_t proxima_palabra_con_letra(size_t i) noexcept {
    if (i < letra_desde || proxima_letra <= i) proxima_letra = i + 1;
    letra_desde = i;
    while (proxima_letra < formas.size() && (formas[proxima_letra].rasgos & kRasgoLetra) == 0) ++proxima_letra;
    return proxima_letra;
  }

  // The words are the run's own, so a word is cut without the offset checks: the cut is
  // cheaper than any memory of the last one.
  std::string_view palabra(size_t i) const {
    return std::string_view(texto.data() + palabras[i].inicio, palabras[i].fin - palabras[i].inicio);
  }
  // Whether `frase_de_tabla_antes(texto, palabras[i].inicio, tabla)` is sure to be false: the
  // 48 bytes before word i (fewer at the text's start) are ASCII without carriage returns, so
  // the search reads them as one block whose tokens are its runs of letters and digits, the
  // run cut by the block's start included, and no such token gets past the table's filters of
  // a last word, its first byte and its length. Told off the words and gaps before word i: a
  // word of letters may give a token from any of its bytes, where the block may cut it, and
  // each of those suffixes of its runs is asked; a word without letters gives tokens of
  // digits alone, which no last word of the table opens with; a byte from 0x80, or anything
  // but a separator in a gap, leaves the answer to the search. The words are asked at rising
  // words, and each byte is read once: a walk goes back from the word asked over the bytes no
  // walk has read, up to the first word or gap that may give such a token, which answers the
  // words asked while it lies among their 48 bytes. REQUIRES: the shapes describe the words,
  // and no last word of the table opens with a digit.
  bool sin_frase_en_los_48_antes(size_t i, const TablaDeFrases& tabla) noexcept {
    constexpr size_t kBytes = 48;
    const size_t inicio = palabras[i].inicio;
    const size_t desde = inicio - std::min(inicio, kBytes);
    if (frase_posible_hasta > desde) return false;
    // Along a list of numbers only the number before and one space are new.
    if (i > 0 && frase_leida_hasta == palabras[i - 1].inicio && palabras[i - 1].fin + 1 == inicio &&
        (formas[i - 1].rasgos & (kRasgoLetra | kRasgoNoAscii)) == 0 && texto[inicio - 1] == ' ') {
      frase_leida_hasta = inicio;
      return true;
    }
    if (!clases_de_frase_hechas) {
      // By byte: 0 a separator, 1 a letter or digit no last word opens with, 2 one that some
      // last word opens with (either case), 3 a byte from 0x80 or a carriage return.
      for (unsigned b = 0; b < 256; ++b) {
        const unsigned char m = static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(b)));
        clases_de_frase[b] = b >= 0x80 || b == '\r'              ? 3
                             : !es_alfanumerico_ascii(static_cast<unsigned char>(b)) ? 0
                             : ((tabla.iniciales[m >> 6] >> (m & 63)) & 1u) != 0    ? 2
                                                                                    : 1;
      }
      clases_de_frase_hechas = true;
    }
    // Whether word j may give such a token.
    const auto puede_darla = [&](size_t j) {
      const uint16_t rasgos = formas[j].rasgos;
      if ((rasgos & kRasgoNoAscii) != 0) return true;
      if ((rasgos & kRasgoLetra) == 0) return false;
      // The whole word first, the commonest token that passes: a word of letters and digits
      // alone is one run.
      const size_t largo = palabras[j].fin - palabras[j].inicio;
      if (clases_de_frase[static_cast<unsigned char>(texto[palabras[j].inicio])] == 2 &&
          ((tabla.largos >> std::min<size_t>(largo, 63)) & 1u) != 0 &&
          (rasgos & kRasgosDeLosBytes & ~(kRasgoLetra | kRasgoCifra)) == 0)
        return true;
      // From the word's end back: `corrida` is where the run of letters and digits that holds
      // byte q ends.
      for (size_t q = palabras[j].fin, corrida = q; q-- > palabras[j].inicio;) {
        const uint8_t clase = clases_de_frase[static_cast<unsigned char>(texto[q])];
        if (clase == 0) corrida = q;
        else if (clase == 3 || (clase == 2 && ((tabla.largos >> std::min<size_t>(corrida - q, 63)) & 1u) != 0))
          return true;
      }
      return false;
    };
    // Back from word i over the bytes no walk has read, up to the first word or gap that may
    // give such a token: only the last one matters to the words after it.
    const size_t limite = std::max(frase_leida_hasta, desde);
    frase_leida_hasta = inicio;
    for (size_t j = i;;) {
      // The gap before word j, then word j - 1.
      const size_t fin_del_hueco = palabras[j].inicio;
      if (fin_del_hueco <= limite) break;
      for (size_t q = std::max(j == 0 ? size_t{0} : palabras[j - 1].fin, limite); q < fin_del_hueco; ++q) {
        if (clases_de_frase[static_cast<unsigned char>(texto[q])] != 0) {
          frase_posible_hasta = fin_del_hueco;
          return false;
        }
      }
      if (j == 0) break;
      --j;
      if (palabras[j].fin <= limite) break;
      if (puede_darla(j)) {
        frase_posible_hasta = palabras[j].fin;
        return false;
      }
    }
    return true;
  }
  std::string_view hueco(size_t i, size_t j) const { return hueco_entre_palabras(texto, palabras[i], palabras[j]); }
  void empujar(size_t inicio, size_t fin, uint8_t categoria, uint8_t confianza) {
    p.tramos.push_back(Tramo{inicio, fin, categoria, confianza, 0});
  }
  // Whether the phrase walk finds a phrase of one of the tables ending before word i. The
  // walk goes through the run's memory of windows, which the other packs fill at the same
  // word starts.
  bool frase_antes(size_t i, std::span<const TablaDeFrases* const> tablas) const {
    return hay_frase_antes(p, palabras[i].inicio, tablas);
  }
  bool identificador_antes(size_t i) const {
    const TablaDeFrases* const t[] = {&c.frases_de_identificador_de_en_aleman, &c.frases_de_identificador_de_en_otros_idiomas};
    return frase_antes(i, t);
  }
  bool una_antes(size_t i, const TablaDeFrases& tabla) const {
    const TablaDeFrases* const t[] = {&tabla};
    return frase_antes(i, t);
  }
};

// ---- Text pieces ----

std::pair<size_t, size_t> recortar_blancos(std::string_view texto, size_t a, size_t b) {
  while (a < b) {
    size_t sig = a;
    if (!es_espacio(leer_caracter(texto, a, &sig))) break;
    a = sig;
  }
  while (b > a) {
    size_t ini = b;
    if (!es_espacio(leer_caracter_anterior(texto, b, &ini))) break;
    b = ini;
  }
  return {a, b};
}

bool letra_que_no_es_minuscula(std::string_view ficha) {
  for (size_t q = 0; q < ficha.size();) {
    size_t sig = q;
    const char32_t c = leer_caracter(ficha, q, &sig);
    if (c < 0x80 ? (c >= U'A' && c <= U'Z') : (es_letra(c) && !es_caracter_minuscula(c))) return true;
    q = sig;
  }
  return false;
}

// ---- Organisation after a label ----

constexpr size_t kLargoDeEtiqueta = 80;  // the longest normalised label looked up

constexpr size_t kBlancosDeEtiqueta = 7;  // the most spaces of a label looked up

// `etiqueta_normalizada_de` into the caller's buffer, or none when it would be longer than
// the longest label looked up or hold more spaces than the label with most: every line
// with a colon asks it, and a label needs no string of its own. An ASCII byte folds to
// itself, A-Z lowered, so it is read without decoding; a line of prose before its colon
// leaves at its eighth gap.
std::optional<std::string_view> etiqueta_normalizada_en(std::string_view etiqueta,
                                                        char (&buffer)[kLargoDeEtiqueta]) noexcept {
  size_t n = 0, blancos = 0;
  bool hueco = false;
  for (size_t q = 0; q < etiqueta.size();) {
    char32_t c;
    if (const auto b = static_cast<unsigned char>(etiqueta[q]); b < 0x80) {
      c = b >= 'A' && b <= 'Z' ? b + 0x20 : b;
      ++q;
    } else {
      size_t sig = q;
      c = plegar_caracter(leer_caracter(etiqueta, q, &sig));
      q = sig;
    }
    if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9')) {
      if (hueco && n > 0) {
        if (n == kLargoDeEtiqueta || ++blancos > kBlancosDeEtiqueta) return std::nullopt;
        buffer[n++] = ' ';
      }
      if (n == kLargoDeEtiqueta) return std::nullopt;
      buffer[n++] = static_cast<char>(c);
      hueco = false;
    } else {
      hueco = true;
    }
  }
  return std::string_view(buffer, n);
}

// REQUIRES: the line's first colon is at `dos_puntos`, after its first byte.
[[gnu::noinline]] void organizacion_tras_la_etiqueta(Paquete& k, size_t inicio_linea, size_t dos_puntos,
                                                     size_t fin_linea) {
  const std::string_view t = k.texto;
  char buffer[kLargoDeEtiqueta];
  const std::optional<std::string_view> normalizada =
      etiqueta_normalizada_en(t.substr(inicio_linea, dos_puntos - inicio_linea), buffer);
  if (!normalizada) return;
  const std::string_view etiqueta = *normalizada;
  if (etiqueta.empty()) return;
  const TablaDeHuellas& tabla = datos::huellas_de_etiquetas_de;
  if (!huella_en_tabla(tabla, paises::huella_de_etiqueta_de(etiqueta))) return;

  auto [a, b] = recortar_blancos(t, dos_puntos + 1, fin_linea);
  if (a == b) {
    if (fin_linea >= t.size()) return;
    const size_t siguiente = fin_linea + 1;
    size_t fin = t.find('\n', siguiente);
    if (fin == std::string_view::npos) fin = t.size();
    std::tie(a, b) = recortar_blancos(t, siguiente, fin);
    if (a == b) return;
  }
  const std::string_view valor = t.substr(a, b - a);
  const std::vector<std::string_view> fichas = trozos_sin_blancos(valor);
  if (fichas.size() < 2) return;
  const std::string plegada = plegar_a_letras_y_cifras_ascii(fichas.back());
  if (!buscar_en_lista_velada(datos::finales_de_organizacion_de, plegada)) return;
  if (plegada.size() >= 6 || letra_que_no_es_minuscula(fichas.back())) k.empujar(a, b, categoria::kOrganizacion, 1);
}

void organizaciones_tras_etiquetas(Paquete& k) {
  const std::string_view t = k.texto;
  // The line ends come from the pass's table, which other stages read too.
  const SaltosDeLinea& saltos = k.p.saltos_de_linea();
  for (size_t inicio = 0, n = 0; inicio < t.size(); ++n) {
    const size_t fin = n < saltos.cuantos_saltos() ? saltos.salto_numero(n) : t.size();
    // Only a colon after the line's first byte closes a label, which most lines lack.
    const size_t dos_puntos = t.substr(0, fin).find(':', inicio);
    if (dos_puntos != std::string_view::npos && dos_puntos != inicio)
      organizacion_tras_la_etiqueta(k, inicio, dos_puntos, fin);
    inicio = fin + 1;
  }
}

// ---- The identifiers of one word ----

bool nueve_cifras_mod_11_10(std::string_view s) noexcept {
  if (s.size() != 9 || !solo_digitos(s, 0, 9)) return false;
  std::array<uint8_t, 9> v{};
  for (size_t q = 0; q < 9; ++q) v[q] = static_cast<uint8_t>(s[q] - '0');
  return cifra_de_control_mod_11_10(v);
}

void numero_de_iva(Paquete& k, size_t i, std::string_view w) {
  if (!w.starts_with("DE") || !(w.size() == 2 || es_cifra_ascii(w[2]))) return;
  const PiezasDeCodigo piezas = unir_trozos_de_codigo(k.texto, k.palabras, i, 4, 11);
  std::optional<bool> con_etiqueta;  // asked once, and only when a split candidate needs it
  for (size_t n = piezas.cuantas; n >= 1; --n) {
    const std::string_view candidato = piezas.texto(n);
    if (candidato.size() != 11 || !nueve_cifras_mod_11_10(candidato.substr(2))) continue;
    if (n > 1) {
      if (!con_etiqueta) con_etiqueta = k.identificador_antes(i);
      if (!*con_etiqueta) continue;
    }
    k.empujar(k.palabras[i].inicio, k.palabras[piezas.piezas[n - 1].ficha].fin, categoria::kIdentificador, 2);
    return;
  }
}

bool numero_y_anio(std::string_view w) noexcept {
  const size_t barra = w.find('/');
  if (barra == std::string_view::npos || barra == 0 || barra > 6 || !solo_digitos(w, 0, barra)) return false;
  const size_t anio = w.size() - barra - 1;
  return (anio == 2 || anio == 4) && solo_digitos(w, barra + 1, w.size());
}

void expediente_judicial(Paquete& k, size_t i, std::string_view w) {
  if (i + 2 >= k.palabras.size()) return;
  const std::string_view registro = k.palabra(i + 1);
  if (w.empty() || w.size() > 4 || !solo_digitos(w, 0, w.size())) return;
  if (registro.empty() || registro.size() > 5 || !es_mayuscula_ascii(registro[0])) return;
  for (char c : registro)
    if (!es_letra_ascii(c)) return;
  if (!coincide_con_espacios_flexibles(k.hueco(i, i + 1), " ") || !coincide_con_espacios_flexibles(k.hueco(i + 1, i + 2), " "))
    return;
  if (!numero_y_anio(k.palabra(i + 2)) || !k.identificador_antes(i)) return;
  k.empujar(k.palabras[i].inicio, k.palabras[i + 2].fin, categoria::kDeExpedienteJudicial, 1);
}

// Eight digits, a capital, three digits.
bool forma_de_pension(std::string_view s) noexcept {
  return s.size() == 12 && solo_digitos(s, 0, 8) && es_mayuscula_ascii(s[8]) && solo_digitos(s, 9, 12);
}

// Whether words i to i + 3 (those the pension join may take) could give its twelve
// characters: the join keeps only the ASCII letters and digits of its words, so it needs
// twelve bytes among them, and a letter among the words after the first, which is two
// digits. True when the shapes are unknown.
bool pension_posible_en_las_palabras(Paquete& k, size_t i) noexcept {
  if (k.formas.size() != k.palabras.size()) return true;
  const size_t fin = std::min(k.formas.size(), i + 4);
  // In a run of numbers no word with a letter is near: the next one is found without the
  // words' lengths. When the last walk to it already went past word i, it is known without
  // a call, and asked first.
  const bool letra_sabida = k.letra_desde <= i && i < k.proxima_letra;
  if (letra_sabida && k.proxima_letra >= fin) return false;
  // The twelve bytes lie between word i's start and the last word's end: where that span is
  // shorter, as over a run of short groups, neither the words' letters nor their lengths are read.
  if (k.palabras[fin - 1].fin - k.palabras[i].inicio < 12) return false;
  if (!letra_sabida && k.proxima_palabra_con_letra(i) >= fin) return false;
  // The capital is the join's ninth character, after the two digits of word i: a next word
  // of seven digits or more and no letter would put a digit there (a word it cannot join
  // leaves no join of two words at all), as a phone number after a house number does.
  if (i + 1 < fin && (k.formas[i + 1].rasgos & kRasgoLetra) == 0 && k.formas[i + 1].cifras >= 7) return false;
  uint16_t rasgos = 0;
  size_t bytes = k.formas[i].largo;
  for (size_t j = i + 1; j < fin; ++j) {
    rasgos = static_cast<uint16_t>(rasgos | k.formas[j].rasgos);
    bytes += k.formas[j].largo;
  }
  return (rasgos & kRasgoLetra) != 0 && bytes >= 12;
}

// The join and its checks, apart from the tests of `pension_en_trozos`, which most groups
// of two digits fail: those stay cheap enough to be made in place.
[[gnu::noinline]] void pension_unida(Paquete& k, size_t i) {
  PiezasDeCodigo& piezas = k.uniones_de_pension[i & 1];
  if (i > 0 && k.unida_de_pension == i - 1)
    seguir_trozos_de_codigo(k.texto, k.palabras, i, k.uniones_de_pension[(i - 1) & 1], 4, 12, piezas);
  else
    piezas = unir_trozos_de_codigo(k.texto, k.palabras, i, 4, 12);
  k.unida_de_pension = i;
  for (size_t n = piezas.cuantas; n >= 2; --n) {
    const std::string_view candidato = piezas.texto(n);
    if (!forma_de_pension(candidato)) continue;
    const size_t fin = k.palabras[piezas.piezas[n - 1].ficha].fin;
    if (k.una_antes(i, k.c.frases_de_pension_de)) {
      k.empujar(k.palabras[i].inicio, fin, categoria::kDeNumPension, cifra_de_control_ponderada_de_doce(candidato) ? 2 : 1);
    } else if (k.identificador_antes(i)) {
      k.empujar(k.palabras[i].inicio, fin, categoria::kIdentificador, 1);
    }
    return;
  }
}

// The split pension number from word i, two digits.
[[gnu::always_inline]] inline void pension_de_dos_cifras(Paquete& k, size_t i) {
  if (pension_posible_en_las_palabras(k, i)) pension_unida(k, i);
}
[[gnu::always_inline]] inline void pension_en_trozos(Paquete& k, size_t i, std::string_view w) {
  if (w.size() == 2 && solo_digitos(w, 0, 2)) pension_de_dos_cifras(k, i);
}

void id_de_empresa(Paquete& k, size_t i, std::string_view w) {
  if (w.size() != 17 || !w.starts_with("DE") || !solo_digitos(w, 2, 11) || w[11] != '-' || !solo_digitos(w, 12, 17)) return;
  if (nueve_cifras_mod_11_10(w.substr(2, 9))) {
    k.empujar(k.palabras[i].inicio, k.palabras[i].fin, categoria::kDeIdEmpresa, 2);
    return;
  }
  const TablaDeFrases* const t[] = {&k.c.frases_de_identificador_de_en_aleman, &k.c.frases_de_identificador_de_en_otros_idiomas,
                                    &k.c.frases_de_identificador_economico_de};
  if (k.frase_antes(i, t)) k.empujar(k.palabras[i].inicio, k.palabras[i].fin, categoria::kDeIdEmpresa, 1);
}

void acreedor(Paquete& k, size_t i, std::string_view w) {
  if (paises::identificador_de_acreedor_valido(w))
    k.empujar(k.palabras[i].inicio, k.palabras[i].fin, categoria::kDeIdAcreedor, 2);
}

void kindergeld(Paquete& k, size_t i, std::string_view w) {
  if (w.size() == 11 && solo_digitos(w, 0, 3) && w.substr(3, 2) == "FK" && solo_digitos(w, 5, 11))
    k.empujar(k.palabras[i].inicio, k.palabras[i].fin, categoria::kDeKindergeld, 1);
}

void numero_fiscal_con_barras(Paquete& k, size_t i, std::string_view w) {
  // The word's shape says whether it holds a slash without reading it again.
  if (k.formas.size() == k.palabras.size() && (k.formas[i].rasgos & kRasgoBarra) == 0) return;
  if (w.find('/') == std::string_view::npos || w.front() == '/' || w.back() == '/') return;
  // The groups between the slashes, counted in the one walk over the word: how many there
  // are, the first two lengths and the digits in all. An empty group rules the word out.
  size_t cuantos_grupos = 0, total = 0, primero = 0, segundo = 0, largo = 0;
  for (size_t q = 0; q <= w.size(); ++q) {
    if (q < w.size() && w[q] != '/') {
      if (!es_cifra_ascii(w[q])) return;
      ++largo;
      continue;
    }
    if (largo == 0) return;
    if (cuantos_grupos == 0) primero = largo;
    if (cuantos_grupos == 1) segundo = largo;
    ++cuantos_grupos;
    total += largo;
    largo = 0;
  }
  if (total < 8 || total > 13) return;
  const size_t inicio = k.palabras[i].inicio;
  if (k.una_antes(i, k.c.frases_de_numero_fiscal_de)) {
    k.empujar(inicio, k.palabras[i].fin, categoria::kDeNumeroFiscal, 1);
    return;
  }
  const bool forma = cuantos_grupos >= 3 ? segundo >= 3 : (primero >= 4 && segundo >= 4);
  if (forma && frase_de_tabla_antes(k.texto, inicio, k.c.frases_de_numero_fiscal_de) &&
      !paises::termino_de_lista_velada_en(k.texto, inicio))
    k.empujar(inicio, k.palabras[i].fin, categoria::kDeNumeroFiscal, 1);
}

void seguro_de_salud(Paquete& k, size_t i, std::string_view w) {
  if (w.size() != 10 || !es_mayuscula_ascii(w[0]) || !solo_digitos(w, 1, 10)) return;
  if (k.una_antes(i, k.c.frases_de_seguro_de))
    k.empujar(k.palabras[i].inicio, k.palabras[i].fin, categoria::kDeSeguroMedico, cifra_de_control_letra_y_nueve(w) ? 2 : 1);
}

void pension_en_una_palabra(Paquete& k, size_t i, std::string_view w) {
  if (!forma_de_pension(w) || !k.una_antes(i, k.c.frases_de_pension_de)) return;
  k.empujar(k.palabras[i].inicio, k.palabras[i].fin, categoria::kDeNumPension, cifra_de_control_ponderada_de_doce(w) ? 2 : 1);
}

// The two phrases of `codigo_20`, apart from its first tests, which most numbers fail:
// those stay cheap enough to be made in place.
[[gnu::noinline]] void codigo_20_tras_frases(Paquete& k, size_t i) {
  // Inside a list of numbers the number before, blanks apart, is the token the customer
  // phrase would have to end at or be dropped at: where neither can be, the walk is not
  // made, the window before the number not even looked up, whatever bytes the window holds.
  // The word before's shape is read first: most numbers follow a word with a letter.
  if (k.sin_cliente_tras_cifras && i > 0 && k.formas.size() == k.palabras.size() &&
      forma_solo_de_cifras(k.formas[i - 1]) && pasada::tras_cifras_entre_blancos(k.p, i))
    return;
  // Both phrases must stand before the number; the walk through the run's memory of windows,
  // which the other packs fill at the same word starts, is the cheaper, so it is asked first.
  const size_t inicio = k.palabras[i].inicio;
  if (k.antes_del_numero_de_cliente.responder_si_es_ascii(k.texto, inicio, 0, [&] {
        return uint64_t{k.una_antes(i, k.c.frases_de_numero_de_cliente_de)};
      }) != 0 &&
      frase_de_tabla_antes(k.texto, inicio, k.c.frases_de_relacion_de_cliente_de))
    k.empujar(k.palabras[i].inicio, k.palabras[i].fin, categoria::kDeNumCliente, 1);
}

// The customer number at word i, one to six digits.
[[gnu::always_inline]] inline void codigo_20_de_cifras(Paquete& k, size_t i) {
  // The relation phrases end with words that open with a letter: where the 48 bytes before
  // the number give no token such a word may be, as over digits and ASCII separators or
  // around the numbers of a list with a few short words, the search finds none, so the
  // number is left.
  const uint64_t cifras_finales = k.c.frases_de_relacion_de_cliente_de.iniciales[0] & (uint64_t{0x3FF} << '0');
  if (cifras_finales == 0 && k.formas.size() == k.palabras.size() &&
      k.sin_frase_en_los_48_antes(i, k.c.frases_de_relacion_de_cliente_de))
    return;
  codigo_20_tras_frases(k, i);
}
[[gnu::always_inline]] inline void codigo_20(Paquete& k, size_t i, std::string_view w) {
  if (w.empty() || w.size() > 6 || !solo_digitos(w, 0, w.size())) return;
  codigo_20_de_cifras(k, i);
}

// The gaps a register number may stand behind. "Nr" is a word of its own, so " Nr " and
// " Nr. " span the word after the register too.
bool hueco_de_registro(std::string_view h) noexcept {
  return h == " " || h == "\xC2\xA0" || h == ". " || h == ": " || h == " Nr " || h == " Nr. ";
}

void registro_mercantil(Paquete& k, size_t i, std::string_view w) {
  if (w != "HRB" && w != "HRA" && w != "GnR") return;
  for (size_t j = i + 1; j <= i + 2 && j < k.palabras.size(); ++j) {
    const std::string_view n = k.palabra(j);
    if (hueco_de_registro(k.hueco(i, j)) && !n.empty() && n.size() <= 7 && solo_digitos(n, 0, n.size())) {
      k.empujar(k.palabras[j].inicio, k.palabras[j].fin, categoria::kIdentificador, 1);
      return;
    }
  }
}

// dd.dd.dddd
bool es_fecha_con_puntos(std::string_view s) noexcept {
  return s.size() == 10 && solo_digitos(s, 0, 2) && s[2] == '.' && solo_digitos(s, 3, 5) && s[5] == '.' && solo_digitos(s, 6, 10);
}

bool forma_de_numero_con_puntos(std::string_view w) noexcept {
  if (w.size() < 8) return false;  // eight digits at least
  size_t digitos = 0;
  for (char c : w) {
    if (es_cifra_ascii(c)) ++digitos;
    else if (c != '.') return false;
  }
  if (digitos < 8 || digitos > 12) return false;
  if (w.find('.') == std::string_view::npos) return true;
  for (size_t trozo : largos_de_trozos(w, U'.'))
    if (trozo != 4) return false;
  return true;
}

// Where the nearest term of the dotted-number list before `inicio` ends (within 160 bytes),
// when a number there could still follow it: the caller takes the number only when at most
// one blank-free run stands between the term (and its colons and dots) and the number, so a
// term behind two such runs is as good as none. The walk goes back from the number and stops
// as soon as no nearer term is left to find, so it reads the last few runs, not the window.
// The search itself over the window [desde, inicio), which it never reads outside.
std::optional<size_t> termino_cercano_en_la_ventana(std::string_view t, size_t desde, size_t inicio) {
  // Most of the text before a number is ASCII: such a byte is a character by itself.
  const auto anterior = [&](size_t q, size_t* antes) -> char32_t {
    const auto b = static_cast<unsigned char>(t[q - 1]);
    if (b < 0x80) {
      *antes = q - 1;
      return b;
    }
    return leer_caracter_anterior(t, q, antes);
  };
  // The end of the last blank-free run but one: a term ending before it leaves two runs.
  size_t fin_penultimo = desde;
  {
    size_t q = inicio, antes = 0;
    const auto saltar = [&](bool blancos) {
      while (q > desde && es_espacio(anterior(q, &antes)) == blancos) q = antes;
    };
    saltar(true);
    saltar(false);
    saltar(true);
    if (q > desde) fin_penultimo = q;
  }
  struct Trozo {
    size_t inicio, fin;
  };
  // The letter-and-digit runs, nearest first: `cerca` is the run r + 1 of the one at hand.
  size_t q = inicio;
  const auto trozo_anterior = [&]() -> std::optional<Trozo> {
    size_t antes = 0;
    while (q > desde && !es_letra_o_cifra(anterior(q, &antes))) q = antes;
    if (q == desde) return std::nullopt;
    const size_t fin = q;
    while (q > desde && es_letra_o_cifra(anterior(q, &antes))) q = antes;
    return Trozo{q, fin};
  };
  const ListaVelada& lista = datos::terminos_ante_numero_con_puntos_de;
  // A digit folds to itself, so a run with one can be no term, alone or in a pair, when no
  // term holds a digit: it is neither folded nor looked up.
  static const bool terminos_con_cifras = alguna_entrada_con_cifra(lista);
  std::optional<Trozo> cerca;
  // The folded run at hand, the one after it and the pair of both, as `plegar_texto_simple`
  // folds them, kept in three strings that the walk reuses.
  std::string este, siguiente, par;
  bool siguiente_sin_termino = false;  // it holds a digit, which no term does
  // The latest end a term at a run can have: the end of the run after it, past its colons
  // and dots (the run's own end for the nearest run).
  const auto tras_de = [&](size_t fin) {
    while (fin < inicio && (t[fin] == ':' || t[fin] == '.')) ++fin;
    return fin;
  };
  for (std::optional<Trozo> r = trozo_anterior(); r;) {
    if (tras_de(cerca ? cerca->fin : r->fin) < fin_penultimo) return std::nullopt;
    const std::string_view escrito = t.substr(r->inicio, r->fin - r->inicio);
    if (!terminos_con_cifras && std::any_of(escrito.begin(), escrito.end(), [](char c) { return es_cifra_ascii(c); })) {
      siguiente_sin_termino = true;
    } else {
      este.clear();
      for (size_t q = 0, sig; q < escrito.size(); q = sig) {
        const auto b = static_cast<unsigned char>(escrito[q]);
        if (b < 0x80) {  // A-Z folds to a-z, every other ASCII byte to itself
          este.push_back(a_minuscula_ascii(static_cast<char>(b)));
          sig = q + 1;
        } else {
          anadir_utf8(este, plegar_caracter(leer_caracter(escrito, q, &sig)));
        }
      }
      if (cerca && !siguiente_sin_termino) {
        par.assign(este).append(1, ' ').append(siguiente);
        if (buscar_en_lista_velada(lista, par)) return cerca->fin;
      }
      if (buscar_en_lista_velada(lista, este)) return r->fin;
      std::swap(siguiente, este);
      siguiente_sin_termino = false;
    }
    cerca = r;
    // The latest end a term at the next run can have is this run's: when it comes too soon,
    // the next run is not even read.
    if (tras_de(cerca->fin) < fin_penultimo) return std::nullopt;
    r = trozo_anterior();
  }
  return std::nullopt;
}

std::optional<size_t> fin_del_termino_cercano(std::string_view t, size_t inicio, MemoriaDeTerminos& memoria) {
  constexpr size_t kVentana = 160;
  size_t desde = inicio > kVentana ? inicio - kVentana : 0;
  while (desde < inicio && !es_frontera_de_caracter(t, desde)) ++desde;
  const std::string_view ventana(t.data() + desde, inicio - desde);
  // The slot: the window's length and its first, middle and last eight bytes. A window of
  // sixteen bytes or more, as nearly every one is, holds eight at each place, read at once.
  const size_t n = ventana.size();
  const auto ocho_desde = [&](size_t q) {
    if (n >= 16) return ocho_bytes_en(ventana.data() + q);
    uint64_t x = 0;
    std::memcpy(&x, ventana.data() + q, std::min<size_t>(n - q, 8));
    return x;
  };
  const uint64_t mezcla =
      ((ocho_desde(0) * 0x9E3779B97F4A7C15ULL) ^ ocho_desde(n / 2) ^ (ocho_desde(n > 8 ? n - 8 : 0) >> 3) ^ n) *
      0xC2B2AE3D27D4EB4FULL;
  static_assert(MemoriaDeTerminos::kEntradas == 64);
  MemoriaDeTerminos::Entrada& e = memoria.entradas[mezcla >> 58];
  if (e.usada && e.ventana == ventana) {
    if (!e.hallado) return std::nullopt;
    return inicio - e.atras;
  }
  const std::optional<size_t> fin = termino_cercano_en_la_ventana(t, desde, inicio);
  e.ventana = ventana;
  e.usada = true;
  e.hallado = fin.has_value();
  e.atras = fin ? inicio - *fin : 0;
  return fin;
}

void numero_con_puntos(Paquete& k, size_t i, std::string_view w) {
  const std::string_view t = k.texto;
  // The run's word shape answers the byte test without reading the word again: digits and
  // dots only, eight to twelve digits; the groups between dots are read only when there are dots.
  if (k.formas.size() == k.palabras.size()) {
    const FormaDePalabra f = k.formas[i];
    if ((f.rasgos & kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoPunto)) != 0 || f.cifras < 8 || f.cifras > 12) return;
    if ((f.rasgos & kRasgoPunto) != 0 && !forma_de_numero_con_puntos(w)) return;
  } else if (!forma_de_numero_con_puntos(w)) {
    return;
  }
  const size_t inicio = k.palabras[i].inicio, fin = k.palabras[i].fin;
  if (empieza_por_alfanumerico(t, fin)) return;
  if (fin < t.size() && t[fin] == '.' && fin + 1 < t.size() && es_cifra_ascii(t[fin + 1])) return;

  const std::optional<size_t> termino = fin_del_termino_cercano(t, inicio, k.terminos);
  if (!termino) return;
  size_t q = *termino;
  while (q < inicio && (t[q] == ':' || t[q] == '.')) ++q;
  const std::string_view resto = t.substr(q, inicio - q);
  const std::vector<std::string_view> fichas = trozos_sin_blancos(resto);
  if (fichas.size() > 1 || (fichas.size() == 1 && !es_fecha_con_puntos(fichas[0]))) return;

  // Only blanks may stand between the line's start and the number, so the walk back stops at
  // the first other character instead of going on to the line's start.
  size_t b = inicio, antes = 0;
  while (b > 0 && t[b - 1] != '\n' && es_espacio(leer_caracter_anterior(t, b, &antes))) b = antes;
  const bool abre_la_linea = b == 0 || t[b - 1] == '\n';
  if (!abre_la_linea && (!fichas.empty() || resto.find('\n') != std::string_view::npos)) return;
  k.empujar(inicio, fin, categoria::kIdentificador, 1);
}

// The rules a word of digits alone may open, each only at the lengths it takes: a court
// file number's first word (up to four digits, before a word that opens with a capital),
// the first group of a split pension number (two), a customer number (up to six) and a
// dotted number (eight to twelve). The child-benefit, tax, pension and vehicle numbers need
// a letter or a slash, so most numbers of a list are asked two or three rules, not nine.
// REQUIRES: the shapes describe the words, and word i is digits alone, which the rules then
// need not test again.
[[gnu::always_inline]] inline void identificadores_de_cifras(Paquete& k, size_t i, std::string_view w) {
  const size_t n = w.size();
  // The court file's third word is a number and a year with a slash between them
  // (`numero_y_anio`): the shapes tell both words apart before either is read.
  if (n <= 4 && i + 2 < k.formas.size() && (k.formas[i + 1].rasgos & kRasgoEmpiezaPorMayuscula) != 0 &&
      (k.formas[i + 2].rasgos & kRasgoBarra) != 0)
    expediente_judicial(k, i, w);
  if (n == 2) pension_de_dos_cifras(k, i);
  if (n <= 6) codigo_20_de_cifras(k, i);
  if (n >= 8) numero_con_puntos(k, i, w);
}

void bastidor(Paquete& k, size_t i, std::string_view w) {
  if (!es_numero_de_bastidor(w)) return;
  if (k.una_antes(i, k.c.frases_de_bastidor_de))
    k.empujar(k.palabras[i].inicio, k.palabras[i].fin, categoria::kBastidor, 1);
  else if (k.una_antes(i, k.c.frases_de_vehiculo_sin_bastidor_de))
    k.empujar(k.palabras[i].inicio, k.palabras[i].fin, categoria::kIdentificador, 1);
}

// Whether the walk over the words asks a word of this shape and these bytes any rule, as
// its tests read them in turn: the answer is the spelling's alone, so a walk over a
// numbered word list reads it once per spelling.
bool abre_algun_identificador(const FormaDePalabra& f, std::string_view w) noexcept {
  if ((f.rasgos & (kRasgoEmpiezaPorCifra | kRasgoEmpiezaPorMayuscula | kRasgoPunto)) == 0) return false;
  bool cifra_o_punto;
  if ((f.rasgos & (kRasgoEmpiezaPorCifra | kRasgoEmpiezaPorMayuscula)) != 0) {
    cifra_o_punto = (f.rasgos & kRasgoEmpiezaPorCifra) != 0;
  } else {
    if (w.empty() || !(es_cifra_ascii(w[0]) || es_mayuscula_ascii(w[0]) || w[0] == '.')) return false;
    cifra_o_punto = es_cifra_ascii(w[0]) || w[0] == '.';
  }
  return cifra_o_punto || w[0] == 'D' || w[0] == 'H' || w[0] == 'G' || w.size() == 10 || w.size() == 17;
}

}  // namespace

namespace paises {

std::string etiqueta_normalizada_de(std::string_view etiqueta) {
  std::string r;
  bool hueco = false;
  for (size_t q = 0; q < etiqueta.size();) {
    size_t sig = q;
    const char32_t c = plegar_caracter(leer_caracter(etiqueta, q, &sig));
    q = sig;
    if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9')) {
      if (hueco && !r.empty()) r.push_back(' ');
      r.push_back(static_cast<char>(c));
      hueco = false;
    } else {
      hueco = true;
    }
  }
  return r;
}

uint64_t huella_de_etiqueta_de(std::string_view normalizada) noexcept {
  return seguir_huella(datos::huellas_de_etiquetas_de.inicio, normalizada);
}

bool identificador_de_acreedor_valido(std::string_view w) noexcept {
  if (w.size() != 18 || !w.starts_with("DE") || !solo_digitos(w, 2, 4) || !solo_digitos(w, 7, 18)) return false;
  for (size_t q = 4; q < 7; ++q)
    if (!es_mayuscula_ascii(w[q]) && !es_cifra_ascii(w[q])) return false;
  unsigned resto = 0;
  for (size_t q = 7; q < 18; ++q) resto = (resto * 10 + static_cast<unsigned>(w[q] - '0')) % 97;
  for (char c : std::string_view("131400")) resto = (resto * 10 + static_cast<unsigned>(c - '0')) % 97;
  return 98 - resto == static_cast<unsigned>((w[2] - '0') * 10 + (w[3] - '0'));
}

bool termino_de_lista_velada_en(std::string_view texto, size_t posicion) {
  if (posicion >= texto.size()) return false;
  return alguna_entrada_al_principio(datos::terminos_que_no_son_numero_fiscal_de, texto.substr(posicion));
}

}  // namespace paises

void paquete_aleman(PasadaDeLasReglas& pasada) {
  Paquete k{pasada};
  // The German language group (the pass and its two name passes at the end) runs under its
  // rule group; the labels and identifiers of the German pack do not depend on it.
  const bool con_reglas_alemanas = (idiomas_activos(pasada.perfil, pasada.mascara_de_paquetes) & kReglasAlemanas) != 0;
  if (con_reglas_alemanas)
    detectar_en_aleman(k.texto, k.palabras, k.c, pasada.tramos, pasada.ocr, k.formas, &pasada.numeracion_de_palabras());
  organizaciones_tras_etiquetas(k);
  const bool con_formas = k.formas.size() == k.palabras.size();
  // With the shapes and the run's numbering, whether a word is asked any rule below is kept
  // by its spelling (kSinReglas, kConReglas, 0 not read yet): most words repeat a spelling
  // already turned away, a capitalised word of a sentence among them, and are passed over
  // in one tight loop.
  // A short list (a chat message) repeats too few words to pay for the table.
  constexpr uint8_t kSinReglas = 1, kConReglas = 2;
  constexpr size_t kPalabrasParaNumerar = 128;
  const NumeracionDePalabras* const numeracion =
      con_formas && k.palabras.size() >= kPalabrasParaNumerar ? &pasada.numeracion_de_palabras() : nullptr;
  BytesPorNumero por_numero(numeracion != nullptr && numeracion->numeros.size() == k.palabras.size() ? numeracion
                                                                                                      : nullptr);
  for (size_t i = 0; i < k.palabras.size(); ++i) {
    if (por_numero.hay()) {
      while (i < k.palabras.size() && por_numero.de(i) == kSinReglas) ++i;
      if (i == k.palabras.size()) break;
      uint8_t& reglas = por_numero.de(i);
      if (reglas == 0) reglas = abre_algun_identificador(k.formas[i], k.palabra(i)) ? kConReglas : kSinReglas;
      if (reglas == kSinReglas) continue;
    } else if (con_formas &&
               (k.formas[i].rasgos & (kRasgoEmpiezaPorCifra | kRasgoEmpiezaPorMayuscula | kRasgoPunto)) == 0) {
      // Every identifier below opens with a digit or a capital, a dotted number perhaps with
      // its dot, so most words leave here; the word's shape turns away one that opens with
      // neither and holds no dot before the word is even cut from the text.
      continue;
    }
    const std::string_view w = k.palabra(i);
    // Each identifier opens either with a digit (or the dot of a dotted number) or with a
    // capital, so a word is asked only the rules of its first byte, in their order. The
    // shape tells a digit or a capital there; only a word that opens with neither, which
    // holds a dot, has its first byte read.
    bool cifra_o_punto;
    if (con_formas && (k.formas[i].rasgos & (kRasgoEmpiezaPorCifra | kRasgoEmpiezaPorMayuscula)) != 0) {
      cifra_o_punto = (k.formas[i].rasgos & kRasgoEmpiezaPorCifra) != 0;
    } else {
      if (w.empty() || !(es_cifra_ascii(w[0]) || es_mayuscula_ascii(w[0]) || w[0] == '.')) continue;
      cifra_o_punto = es_cifra_ascii(w[0]) || w[0] == '.';
    }
    if (cifra_o_punto) {
      if (con_formas && forma_solo_de_cifras(k.formas[i])) {
        identificadores_de_cifras(k, i, w);
        continue;
      }
      // With the shapes known a word of digits alone has gone to `identificadores_de_cifras`:
      // the court file, split pension and customer numbers, digits alone, are none of these.
      if (!con_formas) {
        expediente_judicial(k, i, w);
        pension_en_trozos(k, i, w);
      }
      kindergeld(k, i, w);
      numero_fiscal_con_barras(k, i, w);
      pension_en_una_palabra(k, i, w);
      if (!con_formas) codigo_20(k, i, w);
      if (w.size() >= 8) numero_con_puntos(k, i, w);  // eight digits at least
    } else {
      // The VAT, company and creditor numbers open with "DE", the health insurance number
      // has ten bytes, the register opens with "H" or "G": the rules are asked in their
      // order, each only of the words it may take.
      if (w[0] == 'D') {
        numero_de_iva(k, i, w);
        id_de_empresa(k, i, w);
        acreedor(k, i, w);
      }
      if (w.size() == 10) seguro_de_salud(k, i, w);
      if (w[0] == 'H' || w[0] == 'G') registro_mercantil(k, i, w);
    }
    if (w.size() == 17) bastidor(k, i, w);  // a vehicle number may open with either
  }
  if (!con_reglas_alemanas) return;
  nombres_tras_frases_en_el_texto(k.texto, k.palabras, k.c.trio_aleman_a, k.c.trio_aleman_b, k.c.trio_aleman_c,
                                  k.c.frases_de_nombre_comprobado_de, pasada.tramos,
                                  &memoria_de_nombres_tras_tratamiento(pasada));
}

}  // namespace motor
