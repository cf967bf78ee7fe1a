/*
 * Finds titles, set phrases and names of people among the tokens of a text, working in token
 * indices and byte offsets. The search before a word walks back over name words, asks a caller's
 * probe where phrases or titles end among them, and has what is left confirmed by the same reader
 * that finds a name at the start of a text. The phrase-table probe runs on a context prepared
 * beforehand, whose first-word filters follow the same order as the tables. The title test rests
 * on a table of lengths built at its first use and constant from then on. Contexts and probes keep
 * addresses of what they were built from, which must outlive them.
 */
#include "motor/reglas/idiomas/utilidades_de_los_pases.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/idiomas/frases_desde_token.h"
#include "motor/reglas/idiomas/nombres_del_pase_frances.h"
#include "motor/reglas/idiomas/pruebas_cortas_de_los_pases.h"
#include "motor/reglas/personas/pruebas_del_montaje.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {

namespace {

// For each ASCII first byte, the lengths (bit min(length, 63)) at which a word that opens
// with it may be in one of the titles' two fingerprint tables: the folded table reads the
// byte lowered, the written one as it is.
constexpr auto kLargosDeTratamientoPorInicial = [] {
  std::array<uint64_t, 128> t{};
  const ResumenDeHuellas& plegados = datos::resumen_de_huellas_de_tratamientos;
  const ResumenDeHuellas& escritos = datos::resumen_de_huellas_de_tratamientos_escritos;
  for (size_t b = 0; b < 128; ++b) {
    // The summary's set of first bytes is two 64-bit words, so byte b is bit b & 63 of word b >>
    // 6. For 'S' (83) the folded table is asked for 's' (115), word 1 bit 51, and the written one
    // for 83 itself, word 1 bit 19.
    const size_t l = static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(b)));
    if ((plegados.iniciales[l >> 6] >> (l & 63)) & 1) t[b] |= plegados.largos;
    if ((escritos.iniciales[b >> 6] >> (b & 63)) & 1) t[b] |= escritos.largos;
  }
  return t;
}();

// The same with the veiled list of titles, which is looked up folded: the lengths of its
// entries that begin with each byte lowered, learnt once per process from the list's index
// (a list of 64 entries at most); without it, every length of the list's range for a byte
// that may begin an entry. Most words asked are turned away by the one table.
const std::array<uint64_t, 128>& largos_de_tratamiento_por_inicial() noexcept {
  // A local static is initialised once even when several threads arrive together, and is only read
  // afterwards.
  static const std::array<uint64_t, 128> t = [] {
    std::array<uint64_t, 128> r = kLargosDeTratamientoPorInicial;
    const ListaVelada& lista = datos::tratamientos;
    if (lista.cuantas == 0) return r;
    // The index gives a 64-bit set of entries for a first byte, one bit per entry, which is why a
    // longer list cannot use it and falls back to the range of lengths.
    const uint64_t* primeros = lista.cuantas <= 64 ? entradas_por_primer_byte(lista) : nullptr;
    // One bit for each length from the shortest entry to the longest: lengths 2 to 5 give 0x3C.
    // Lengths of 63 and over share bit 63, the same cap the word's length gets when the table is
    // read.
    uint64_t rango = 0;
    for (uint64_t n = lista.mas_corta; n <= lista.mas_larga && n < 64; ++n) rango |= uint64_t{1} << n;
    if (lista.mas_larga >= 63) rango |= uint64_t{1} << 63;
    for (size_t b = 0; b < 128; ++b) {
      const auto plegado = static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(b)));
      if (primeros == nullptr) {
        // The list's initials cover a to z alone, so a first byte that is no letter cannot be
        // ruled out and gets the whole range.
        if (!es_letra_ascii(plegado) || ((lista.iniciales >> (plegado - 'a')) & 1) != 0) r[b] |= rango;
        continue;
      }
      // Clearing the lowest set bit at each turn visits the entries in rising order: 0b1010 gives
      // entries 1 and 3.
      for (uint64_t entradas = primeros[plegado]; entradas != 0; entradas &= entradas - 1)
        r[b] |= uint64_t{1} << std::min<size_t>(lista.largos[std::countr_zero(entradas)], 63);
    }
    return r;
  }();
  return t;
}

}  // namespace

// False is a firm no, while true only means that the word still needs the full lookup. An error
// here must therefore lean towards true, or titles would be lost without a trace.
bool puede_ser_tratamiento(std::string_view palabra) noexcept {
  // Closing full stops do not count towards the length, so "Sr." is measured as 2 bytes; a word of
  // nothing but full stops ends at 0 and is refused.
  size_t n = palabra.size();
  while (n > 0 && palabra[n - 1] == '.') --n;
  if (n == 0) return false;
  const char* p = palabra.data();
  const auto primero = static_cast<unsigned char>(p[0]);
  // The test for 0x80 has to come first: it keeps the index inside the table's 128 places.
  if (primero >= 0x80 || ((largos_de_tratamiento_por_inicial()[primero] >> std::min<size_t>(n, 63)) & 1) != 0)
    return true;
  // Refused by its bytes: which holds only for an ASCII word, whose fold and bytes have its
  // own length and first byte.
  uint64_t altos = 0;
  size_t k = 0;
  // Eight bytes are gathered at a time and the rest singly: 11 bytes make one block and three
  // single steps. Byte order does not matter, as the mask looks at the top bit of all eight alike.
  for (; k + 8 <= n; k += 8) {
    uint64_t ocho;
    std::memcpy(&ocho, p + k, 8);
    altos |= ocho;
  }
  for (; k < n; ++k) altos |= static_cast<unsigned char>(p[k]);
  return (altos & 0x8080808080808080ULL) != 0;
}
namespace {

// Reads whole characters, so accented letters count as one. An empty word is refused, which keeps
// an empty token from passing for a particle or a word in capitals.
bool solo_letras_de(std::string_view w, bool mayusculas) noexcept {
  if (w.empty()) return false;
  for (size_t p = 0, sig; p < w.size(); p = sig) {
    const char32_t c = leer_caracter(w, p, &sig);
    if (!(mayusculas ? es_caracter_mayuscula(c) : es_caracter_minuscula(c))) return false;
  }
  return true;
}

bool solo_mayusculas(std::string_view w) noexcept { return solo_letras_de(w, true); }

// A short lowercase particle a name steps over (da, van, de, bin).
bool es_particula_corta(std::string_view w) noexcept { return solo_letras_de(w, false) && contar_caracteres(w) <= 3; }

// Only the first character after white space decides: "Ana-María López" counts 2, while "(Ana"
// counts 0 because the bracket has already opened the word.
size_t palabras_con_mayuscula(std::string_view t) noexcept {
  size_t cuantas = 0;
  bool dentro = false;
  for (size_t p = 0, sig; p < t.size(); p = sig) {
    const char32_t c = leer_caracter(t, p, &sig);
    if (es_espacio(c)) {
      dentro = false;
      continue;
    }
    if (!dentro && es_caracter_mayuscula(c)) ++cuantas;
    dentro = true;
  }
  return cuantas;
}

// A legal-form word among the whitespace-separated words of the text.
bool alguna_forma_juridica(std::string_view t) noexcept {
  size_t inicio = 0;
  // The loop runs one step past the last byte so that the final word is tested too: in "Norte SL"
  // the space at 5 closes "Norte" and the end at 8 closes "SL". Runs of spaces give empty words,
  // which are skipped.
  for (size_t p = 0; p <= t.size(); ++p) {
    if (p == t.size() || t[p] == ' ' || t[p] == '\t' || t[p] == '\n' || t[p] == '\r') {
      if (p > inicio && es_forma_juridica(t.substr(inicio, p - inicio))) return true;
      inicio = p + 1;
    }
  }
  return false;
}

// The words that, right before a capitalised pair, show it names no one ("the", "our").
bool previa_que_niega_el_nombre(std::string_view w) {
  const std::string clave = clave_normalizada(w);
  return !clave.empty() && buscar_en_lista_velada(datos::nunca_nombre_en, clave).has_value();
}

// The fingerprint tables of words never taken as a person's name.
bool en_tablas_de_no_nombres(std::string_view t) noexcept {
  return palabra_en_tabla(datos::huellas_que_no_abren_nombre, t) || palabra_en_tabla(datos::huellas_de_palabras_genericas, t);
}

// Adapts the typed test to the untyped pointer a PruebaDeFicha carries; the pointer must be to a
// ContextoDeReglaOTratamiento.
PruebaEnFicha probar_regla_o_tratamiento(const void* contexto, size_t i) {
  return regla_o_tratamiento_en_palabra(*static_cast<const ContextoDeReglaOTratamiento*>(contexto), i);
}

bool es_blanco_o_puntuacion_de_lista(char32_t c) noexcept {
  switch (c) {
    case U'(': case U')': case U',': case U'-': case U'/': case U':': case U';': case U'\u2013': case U'\u2014':
      return true;
    default:
      return es_espacio(c);
  }
}

bool es_nombre_conocido(std::string_view palabra) noexcept {
  return buscar_huella_de_palabra(datos::huellas_de_nombres_que_abren, palabra).encontrada;
}

}  // namespace

// Matches the phrase from token contexto.i onwards and returns the byte offset where its last
// token ends. The phrase's words must be parted by single spaces, since two in a row would ask for
// an empty token.
FraseHallada frase_desde_palabra(const ContextoDePalabra& contexto, std::string_view frase) noexcept {
  std::string primera;
  anadir_utf8(primera, contexto.primera);
  // A cheap refusal before any token is read. It compares bytes, so contexto.primera must be in
  // the same case as the phrase's first letter.
  if (frase.substr(0, primera.size()) != primera || contexto.i >= contexto.fichas.size()) return {};
  const std::string_view texto = contexto.texto;
  const auto fichas = contexto.fichas;
  const size_t i = contexto.i;
  // A phrase of several words may stand inside a single token, so the whole phrase is tried
  // against that token before going word by word.
  if (frase.find(' ') != std::string_view::npos && igual_plegado_sin_puntos(texto_de_la_palabra(texto, fichas, i), frase, true))
    return {true, fichas[i].fin};
  size_t j = 0;
  size_t fin = 0;
  // The last word has no space after it, so espacio becomes the phrase's size and desde passes it,
  // ending the loop: "por favor" (9 bytes) gives desde 0, 4 and then 10.
  for (size_t desde = 0; desde <= frase.size(); ++j) {
    const size_t espacio = std::min(frase.find(' ', desde), frase.size());
    const std::string_view palabra = frase.substr(desde, espacio - desde);
    const size_t t = i + j;
    if (t >= fichas.size()) return {};
    if (j > 0) {
      // The gap may hold the full stop that closes an abbreviation; a comma, a line break or two
      // spaces break the phrase.
      const std::string_view h = hueco_ante_la_palabra(texto, fichas, t);
      if (h != " " && h != "." && h != ". ") return {};
    }
    if (!igual_plegado_sin_puntos(texto_de_la_palabra(texto, fichas, t), palabra, false)) return {};
    fin = fichas[t].fin;
    desde = espacio + 1;
  }
  return {true, fin};
}

// The mirror of frase_desde_palabra: here token k is the phrase's last word, full stops are not
// forgiven by the gaps, and a comma between words is.
bool frase_hasta_palabra(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k,
                         std::string_view frase) noexcept {
  if (k >= fichas.size() || frase.empty()) return false;
  const size_t ultimo_espacio = frase.rfind(' ');
  const std::string_view ultima = ultimo_espacio == std::string_view::npos ? frase : frase.substr(ultimo_espacio + 1);
  if (!igual_plegado(texto_de_la_palabra(texto, fichas, k), ultima)) return false;
  const size_t palabras = static_cast<size_t>(std::count(frase.begin(), frase.end(), ' ')) + 1;
  // Without this check the subtraction below would wrap round when the phrase has more words than
  // there are tokens up to k. With k = 4 and three words, the comparison starts at token 2.
  if (k + 1 < palabras) return false;
  size_t t = k + 1 - palabras;
  for (size_t desde = 0; desde <= frase.size(); ++t) {
    const size_t espacio = std::min(frase.find(' ', desde), frase.size());
    if (!igual_plegado(texto_de_la_palabra(texto, fichas, t), frase.substr(desde, espacio - desde))) return false;
    // The gap before the phrase's first word lies outside it and is not tested.
    if (t > k + 1 - palabras) {
      const std::string_view h = hueco_ante_la_palabra(texto, fichas, t);
      if (!coincide_con_espacios_flexibles(h, " ") && !coincide_con_espacios_flexibles(h, ", ")) return false;
    }
    desde = espacio + 1;
  }
  return true;
}

// The caller's own rule goes first, so where both would match, its siguiente is the one returned;
// a title takes up one token.
PruebaEnFicha regla_o_tratamiento_en_palabra(const ContextoDeReglaOTratamiento& contexto, size_t i) {
  const PruebaEnFicha propia = contexto.propia(i);
  if (propia.hallada) return propia;
  if (i < contexto.fichas.size() && es_tratamiento(texto_de_la_palabra(contexto.texto, contexto.fichas, i))) return {true, i + 1};
  return {};
}

// Keeps the address of contexto, so the probe must not be used after that context is gone, and a
// temporary must not be passed.
PruebaDeFicha prueba_de_regla_o_tratamiento(const ContextoDeReglaOTratamiento& contexto) noexcept {
  return {&contexto, probar_regla_o_tratamiento};
}

// Looks for a name that ends exactly at token k - 1 and adds its span to tramos, at most one per
// call. On false, tramos is left as it was.
bool nombre_antes_de_palabra(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k,
                             PruebaDeFicha prueba, bool estricto, const ZonasProtegidas* zonas,
                             std::vector<Tramo>& tramos) {
  if (k == 0 || k > fichas.size()) return false;
  // Latest first: candidatos[0] is token k - 1 when it is a name word.
  size_t candidatos[4];
  size_t cuantos = 0;
  size_t mirado = k - 1;
  // The walk goes on over name words and short particles joined by one space, up to four name
  // words. mirado also takes in the word that stopped it, so that a title or phrase there is still
  // probed. Leaving at j == 0 keeps the unsigned index from wrapping.
  for (size_t j = k - 1;; --j) {
    mirado = j;
    const std::string_view w = texto_de_la_palabra(texto, fichas, j);
    if (es_palabra_capitalizada(w) || solo_mayusculas(w)) {
      candidatos[cuantos++] = j;
      if (cuantos == 4) break;
    } else if (!es_particula_corta(w)) {
      break;
    }
    if (j == 0 || hueco_ante_la_palabra(texto, fichas, j) != " ") break;
  }
  if (cuantos == 0) return false;
  const size_t fin = fichas[k - 1].fin;
  if (zonas != nullptr && !zonas->inicios.empty()) {
    const size_t inicio = fichas[candidatos[cuantos - 1]].inicio;
    // The zones' starts must be in ascending order. With starts 0 and 40 and a stretch from 12 to
    // 25, the zone at 0 is chosen, and the search is given up if its reach is 25 or more.
    const auto it = std::upper_bound(zonas->inicios.begin(), zonas->inicios.end(), inicio);
    if (it != zonas->inicios.begin()) {
      const size_t z = static_cast<size_t>(it - zonas->inicios.begin()) - 1;
      if (z < zonas->alcances.size() && zonas->alcances[z] >= fin) return false;
    }
  }
  // cota is the first token a name may begin at, past the furthest phrase or title found. If a
  // title at token 3 returns 4, the candidate at 3 is passed over and the one at 4 is tried; a
  // phrase reaching k leaves no candidate.
  size_t cota = 0;
  for (size_t t = mirado; t < k; ++t) {
    const PruebaEnFicha r = prueba(t);
    if (r.hallada && r.siguiente > cota) cota = r.siguiente;
  }
  // Candidates were stored latest first, so counting down tries the longest stretch before the
  // shorter ones. Below, continue passes to a shorter stretch, while return false gives up on all
  // of them.
  for (size_t c = cuantos; c-- > 0;) {
    const size_t primera = candidatos[c];
    if (primera < cota) continue;
    const std::string_view candidato = texto.substr(fichas[primera].inicio, fin - fichas[primera].inicio);
    if (palabras_con_mayuscula(candidato) < 2) continue;
    if (estricto) {
      if (en_tablas_de_no_nombres(candidato) || buscar_plegado_en_lista_velada(datos::vocabulario_que_no_es_nombre, candidato))
        continue;
      if (alguna_forma_juridica(candidato)) return false;
    }
    // A denying word one space before the stretch ends the search, rather than letting a shorter
    // stretch inside it be taken for a name.
    if (primera > 0 && hueco_ante_la_palabra(texto, fichas, primera) == " " &&
        previa_que_niega_el_nombre(texto_de_la_palabra(texto, fichas, primera - 1)))
      return false;
    if (contiene_palabra_excluida(candidato) || contiene_palabra_de_empresa(candidato)) return false;
    const auto nombre = nombre_al_principio(candidato);
    // The reader must accept the stretch from its first byte to its last. If it stepped over a
    // title or an opening word, or stopped early, a shorter stretch is tried.
    if (nombre && nombre->first == 0 && nombre->second == candidato.size()) {
      tramos.push_back({fichas[primera].inicio, fin, categoria::kPersona, 1, 0});
      return true;
    }
  }
  return false;
}

namespace {

// The tables `probar_tablas_de_frases_en_token` probes, in its order; the French
// abbreviated titles stand between the sixth and the seventh.
std::array<const TablaDeFrasesDeTokens*, 8> tablas_probadas(const CatalogoDeReglas& c) noexcept {
  // The positions are used as fixed numbers by the probe: 0 Spanish, 1 to 4 English, 5 Portuguese,
  // 6 French, 7 Italian. Moving a table here means changing those numbers as well.
  return {&c.frases_ante_nombre_es, &c.trio_ingles_1_a, &c.frases_ante_nombre_en, &c.trio_ingles_2_a,
          &c.trio_ingles_3_a,       &c.trio_portugues_a, &c.trio_frances_a,      &c.trio_italiano_a};
}

}  // namespace

ContextoDeTablasDeFrases contexto_de_tablas_de_frases(uint32_t idiomas, std::string_view texto,
                                                      std::span<const TramoDePalabra> fichas,
                                                      const CatalogoDeReglas& catalogo) noexcept {
  ContextoDeTablasDeFrases c;
  c.espanol = (idiomas & kReglasEspanolas) != 0;
  c.ingles = (idiomas & kReglasInglesas) != 0;
  c.portugues = (idiomas & kReglasPortuguesas) != 0;
  c.frances = (idiomas & kReglasFrancesas) != 0;
  c.italiano = (idiomas & kReglasItalianas) != 0;
  c.texto = texto;
  c.fichas = fichas;
  c.catalogo = &catalogo;
  const std::array<const TablaDeFrasesDeTokens*, 8> tablas = tablas_probadas(catalogo);
  // The filters are stored at their tables' positions; a null one makes the probe search that
  // table without a filter.
  for (size_t k = 0; k < tablas.size(); ++k) c.primeras[k] = datos::filtro_de_primeras_palabras(tablas[k]->entradas.datos);
  return c;
}

PruebaEnFicha probar_tablas_de_frases_en_token(const ContextoDeTablasDeFrases& contexto, size_t i) {
  if (contexto.catalogo == nullptr || i >= contexto.fichas.size()) return {};
  const std::array<const TablaDeFrasesDeTokens*, 8> tablas = tablas_probadas(*contexto.catalogo);
  const std::string_view w = texto_de_la_palabra(contexto.texto, contexto.fichas, i);
  // The word's first-word bit, worked out for the first table that has a filter.
  int primera = -1;
  // The bit depends on the word alone, so it is computed once and shared by the tables; -1 marks
  // it as not yet computed.
  auto en = [&](size_t k) -> PruebaEnFicha {
    if (contexto.primeras[k] != nullptr) {
      if (primera < 0) primera = static_cast<int>(bit_de_primera_palabra(w));
      if (!primera_palabra_en_filtro(contexto.primeras[k], static_cast<unsigned>(primera))) return {};
    }
    const ContextoDeFrases frases{tablas[k], contexto.texto, contexto.fichas};
    if (const auto siguiente = probar_frase_desde_token(frases, i)) return {true, *siguiente};
    return {};
  };
  PruebaEnFicha r;
  // The first match wins, so with several languages switched on this order decides which siguiente
  // is returned.
  if (contexto.espanol && (r = en(0)).hallada) return r;
  if (contexto.ingles) {
    if (palabra_en_tabla(datos::huellas_de_tratamientos, w)) return {true, i + 1};
    for (size_t k = 1; k <= 4; ++k)
      if ((r = en(k)).hallada) return r;
  }
  if (contexto.portugues && (r = en(5)).hallada) return r;
  if (contexto.frances) {
    if ((r = en(6)).hallada) return r;
    const TratamientoAbreviado t = tratamiento_abreviado_frances(contexto.texto, contexto.fichas, i);
    // The title's end is a byte offset, while callers expect a token index: the first token
    // starting at or after it is returned. When no token follows, this is no match and the Italian
    // table still gets its turn.
    if (t.encontrado)
      for (size_t s = i + 1; s < contexto.fichas.size(); ++s)
        if (contexto.fichas[s].inicio >= t.fin) return {true, s};
  }
  if (contexto.italiano && (r = en(7)).hallada) return r;
  return {};
}

// Returns byte offsets into texto, not into the trimmed rest, so a caller can tell from the first
// one whether anything was stepped over.
std::optional<std::pair<size_t, size_t>> nombre_al_principio(std::string_view texto) {
  size_t inicio = 0;
  for (size_t sig; inicio < texto.size(); inicio = sig)
    if (!es_blanco_o_puntuacion_de_lista(leer_caracter(texto, inicio, &sig))) break;
  std::string_view resto = texto.substr(inicio);
  // Cuts at the nearest closing bracket of either kind; with neither, both searches give npos and
  // the text stays whole.
  resto = resto.substr(0, std::min(resto.find(']'), resto.find(')')));
  // The name has to be a view into texto, as its offset is worked out below by subtracting
  // pointers.
  const std::optional<std::string_view> nombre = montaje::extraer_nombre_de_persona(resto);
  if (!nombre || nombre->empty()) return std::nullopt;
  // The reader may pass over titles in front of the name: the span is the name's own.
  const size_t desde = static_cast<size_t>(nombre->data() - texto.data());
  const size_t hasta = desde + nombre->size();
  const size_t espacio = nombre->find(' ');
  const std::string_view primera = nombre->substr(0, espacio);
  // A first word that is in the dictionary and is no known first name does not open a name, so the
  // second word gets a chance below.
  if (!es_palabra_conocida(primera) || es_nombre_conocido(primera)) return std::make_pair(desde, hasta);
  if (espacio == std::string_view::npos) return std::nullopt;
  size_t p = espacio;
  while (p < nombre->size() && es_espacio(static_cast<unsigned char>((*nombre)[p]))) ++p;
  size_t q = p;
  while (q < nombre->size() && !es_espacio(static_cast<unsigned char>((*nombre)[q]))) ++q;
  const std::string_view segunda = nombre->substr(p, q - p);
  // The second word must itself be a known surname or first name. If "Hola" is refused as the
  // opening of "Hola Ana Ruiz" and "Ana" is known, the span is 5 to 13.
  if (!segunda.empty() &&
      (buscar_huella_de_palabra(datos::huellas_de_apellidos, segunda).encontrada || es_nombre_conocido(segunda)))
    return std::make_pair(desde + p, hasta);
  return std::nullopt;
}

}  // namespace motor
