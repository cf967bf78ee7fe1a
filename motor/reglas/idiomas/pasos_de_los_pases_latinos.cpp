/*
 * Turns veiled word lists into phrase tables and sorted fingerprint sets, built once per process,
 * and uses them to read place names, persons, organisations and dates with a written month out of
 * tokenised text. One mutex guards the claiming of slots and a once_flag in each slot guards its
 * build, so later calls read finished data. The readers go from cheap tests (first byte, gap,
 * fingerprint) towards list lookups and append spans to the caller's vector. Two of them compare
 * with the last span already there, so the order in which a pass calls its rules affects what is
 * appended.
 */
#include "motor/reglas/idiomas/pasos_de_los_pases_latinos.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>

#include "motor/comun/parada.h"
#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/idiomas/fechas_numericas.h"
#include "motor/reglas/idiomas/lineas_y_formas_juridicas.h"
#include "motor/reglas/idiomas/nombres_tras_palabra_guia.h"
#include "motor/reglas/idiomas/nombres_tras_saludo.h"
#include "motor/reglas/idiomas/palabras_de_nombre_de_los_pases.h"
#include "motor/reglas/idiomas/posicion_en_la_linea.h"
#include "motor/reglas/idiomas/pruebas_cortas_de_los_pases.h"
#include "motor/reglas/idiomas/rachas_de_nombre.h"
#include "motor/reglas/idiomas/utilidades_de_los_pases.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

namespace {

// One slot per list, keyed by the list's address; a null `lista` marks a free slot. The once_flag
// cannot be moved, so slots live in a fixed array and not in a growing vector.
struct TablaDeLista {
  const ListaVelada* lista;
  std::once_flag guardia;
  TablaDeFrases tabla;
};

// The few lists the passes build tables from; a slot is taken by the first call for its list.
constexpr size_t kTablasDeLista = 8;
TablaDeLista* tablas_de_lista() {
  static TablaDeLista tablas[kTablasDeLista] = {};
  return tablas;
}
// Shared by the table slots and both fingerprint slot arrays. It is held just while a slot is
// claimed, never during a build, so a slow build of one list does not hold up callers of another.
std::mutex& guardia_de_las_ranuras() {
  static std::mutex m;
  return m;
}

// Copies the entries out, builds the table from views of the copies, wipes the copies, and only
// then looks at the outcome, so the plain text is overwritten on the error path too.
TablaDeFrases construir_desde_lista(const ListaVelada& lista, uint64_t semilla) {
  std::vector<std::string> frases;
  // Returning false keeps the walk going to the last entry; true would end it early.
  alguna_entrada_velada(lista, [&](std::string_view e) {
    frases.emplace_back(e);
    return false;
  });
  // The views point into `frases`, so they are taken after the last emplace_back: a growing vector
  // would move its strings and leave earlier views dangling.
  std::vector<std::string_view> vistas(frases.begin(), frases.end());
  auto construida = construir_tabla_de_frases(vistas, semilla);
  vistas.clear();
  for (std::string& f : frases) std::fill(f.begin(), f.end(), '\0');
  if (auto* error = std::get_if<ErrorDeTablaDeFrases>(&construida)) {
    const std::string motivo = "a context phrase table of the language passes does not build: " + error->texto();
    parar_el_motor(motivo.c_str());
  }
  return std::get<TablaDeFrasesConstruida>(construida).soltar();
}

// A slot holds either whole-entry fingerprints or first-word fingerprints, depending on the array
// it belongs to; `pares` stays all zero in the whole-entry case.
struct PrimerasDeLista {
  const ListaVelada* lista;
  std::once_flag guardia;
  std::vector<uint64_t> huellas;  // ascending
  uint64_t pares[256] = {};       // first words only: see PrimerasPalabras
};

constexpr size_t kPrimerasDeLista = 32;
PrimerasDeLista* primeras_de_lista() {
  static PrimerasDeLista ranuras[kPrimerasDeLista] = {};
  return ranuras;
}

// The word lists are the text's own: their words and gaps are cut without the offset checks.
std::string_view ficha(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  return std::string_view(texto.data() + fichas[k].inicio, fichas[k].fin - fichas[k].inicio);
}
// `b` must not begin before `a` ends: the length is an unsigned difference and would wrap to a
// huge value.
std::string_view hueco_sin_comprobar(std::string_view texto, TramoDePalabra a, TramoDePalabra b) noexcept {
  return std::string_view(texto.data() + a.fin, b.inicio - a.fin);
}

}  // namespace

const TablaDeFrases& tabla_de_frases_de_lista(const ListaVelada& lista, uint64_t semilla) {
  TablaDeLista* tablas = tablas_de_lista();
  TablaDeLista* ranura = nullptr;
  {
    const std::lock_guard<std::mutex> cierre(guardia_de_las_ranuras());
    // Slots are taken in order and never released, so the first free one also proves that the list
    // has no slot further on. Claiming happens under the lock; otherwise two lists could take the
    // same slot.
    for (size_t k = 0; k < kTablasDeLista && ranura == nullptr; ++k)
      if (tablas[k].lista == &lista || tablas[k].lista == nullptr) {
        tablas[k].lista = &lista;
        ranura = &tablas[k];
      }
  }
  if (ranura == nullptr) parar_el_motor("more context phrase tables of the language passes than slots");
  // Runs outside the mutex. Threads asking for the same list wait here until the first one has
  // built it, and the seed of later calls is not looked at.
  std::call_once(ranura->guardia, [&] { ranura->tabla = construir_desde_lista(lista, semilla); });
  return ranura->tabla;
}

namespace {

// Sets the bit of the pair (first character, last byte) of the word's fold, when both are
// ASCII: the fold the fingerprint reads, marks skipped, each other character folded.
void anadir_par_del_pliegue(std::string_view palabra, uint64_t* pares, uint64_t* pares_y_largos = nullptr) noexcept {
  // `primera` and `ultima` are the ends of the folded word with marks skipped, so a word ending in
  // a combining mark is filed under the letter that carries it.
  char32_t primera = 0, ultima = 0;
  bool alguna = false, ascii = true;
  size_t largo = 0;
  for (size_t i = 0, sig; i < palabra.size(); i = sig) {
    const char32_t c = leer_caracter(palabra, i, &sig);
    if (c >= 0x80 && es_marca(c)) continue;
    const char32_t f = c < 0x80 ? static_cast<char32_t>(a_minuscula_ascii(static_cast<char>(c))) : plegar_caracter(c);
    if (!alguna) primera = f;
    alguna = true;
    ultima = f;
    ascii = ascii && f < 0x80;
    ++largo;
  }
  // Without two ASCII ends there is no number below 128 x 128 to record. Readers must therefore
  // let words outside that shape through to the fingerprint test, as `PrimerasPalabras::puede`
  // does.
  if (!alguna || primera >= 0x80 || ultima >= 0x80) return;
  // For "via", 'v' is 118 and 'a' is 97, so the pair is 118 * 128 + 97 = 15201, which sets bit 33
  // of word 237.
  const unsigned par = static_cast<unsigned>(primera) * 128u + static_cast<unsigned>(ultima);
  pares[par >> 6] |= uint64_t{1} << (par & 63);
  if (pares_y_largos == nullptr) return;
  // A fold with a character past ASCII is given every length: no ASCII word is turned away
  // by a length it was not worked out for.
  for (size_t l = ascii ? largo : 0; l <= (ascii ? largo : 63); ++l) {
    const unsigned bit = bit_de_par_y_largo(par, l);
    pares_y_largos[bit >> 6] |= uint64_t{1} << (bit & 63);
  }
}

// The fingerprints of a list's entries, or of their first words, in a slot of their own.
PrimerasDeLista& ranura_de_lista(const ListaVelada& lista, PrimerasDeLista* ranuras, bool primeras) {
  // `ranuras` and `primeras` must go together: the first caller's flag decides what the slot
  // holds, and a later call with the other flag on the same array would get the wrong kind of
  // fingerprints.
  PrimerasDeLista* ranura = nullptr;
  {
    const std::lock_guard<std::mutex> cierre(guardia_de_las_ranuras());
    for (size_t k = 0; k < kPrimerasDeLista && ranura == nullptr; ++k)
      if (ranuras[k].lista == &lista || ranuras[k].lista == nullptr) {
        ranuras[k].lista = &lista;
        ranura = &ranuras[k];
      }
  }
  if (ranura == nullptr) parar_el_motor("more phrase lists of the language passes than slots");
  std::call_once(ranura->guardia, [&] {
    alguna_entrada_velada(lista, [&](std::string_view entrada) {
      // An entry of one word has no space, so find gives npos and substr returns the whole entry;
      // "bom dia" gives "bom".
      const std::string_view parte = primeras ? entrada.substr(0, entrada.find(' ')) : entrada;
      ranura->huellas.push_back(huella_de_palabra_desde(kInicioDeHuella, parte));
      if (primeras) anadir_par_del_pliegue(parte, ranura->pares);
      return false;
    });
    // The binary searches and the set union that read these fingerprints need ascending order.
    // Phrases sharing a first word leave equal neighbours, which a binary search tolerates.
    std::sort(ranura->huellas.begin(), ranura->huellas.end());
  });
  return *ranura;
}

}  // namespace

// The span points into a static slot whose vector is not changed after the build, so it can be
// kept for the life of the process.
std::span<const uint64_t> primeras_palabras_de_lista(const ListaVelada& lista) {
  return ranura_de_lista(lista, primeras_de_lista(), true).huellas;
}

PrimerasPalabras primeras_palabras_con_pares(const ListaVelada& lista) {
  const PrimerasDeLista& ranura = ranura_de_lista(lista, primeras_de_lista(), true);
  return PrimerasPalabras{ranura.huellas, ranura.pares};
}

// The first group contributes whole entries, the second the part before the first space. Both land
// in the same bitmaps, so a set bit does not tell which group it came from.
ParesDePliegues::ParesDePliegues(std::initializer_list<const ListaVelada*> entradas,
                                 std::initializer_list<const ListaVelada*> primeras_palabras) {
  for (const ListaVelada* lista : entradas)
    alguna_entrada_velada(*lista, [&](std::string_view entrada) {
      anadir_par_del_pliegue(entrada, pares, pares_y_largos);
      return false;
    });
  for (const ListaVelada* lista : primeras_palabras)
    alguna_entrada_velada(*lista, [&](std::string_view entrada) {
      anadir_par_del_pliegue(entrada.substr(0, entrada.find(' ')), pares, pares_y_largos);
      return false;
    });
}

// Has its own slot array because the same list may also be asked for its first words, and a slot
// holds one kind of fingerprint.
std::span<const uint64_t> huellas_de_entradas_de_lista(const ListaVelada& lista) {
  static PrimerasDeLista ranuras[kPrimerasDeLista] = {};
  return ranura_de_lista(lista, ranuras, false).huellas;
}

namespace {
// Tries runs of one, two and three words from each word start by extending one fingerprint. In
// "rua das flores" it asks "rua", "rua das", "rua das flores", then "das", "das flores", then
// "flores". An entry of four words would never be found.
template <class Puede>
bool contiene_entrada_tras(std::span<const uint64_t> entradas, std::string_view plegado, Puede puede) noexcept {
  constexpr size_t kPalabrasDeEntrada = 3;
  for (size_t p = 0; p < plegado.size();) {
    while (p < plegado.size() && plegado[p] == ' ') ++p;
    uint64_t h = kInicioDeHuella;
    size_t q = p;
    for (size_t n = 0; n < kPalabrasDeEntrada && q < plegado.size(); ++n) {
      // The space is hashed too, since the stored fingerprint was taken over the whole entry with
      // its spaces; without it no entry of several words would match.
      if (n > 0) h = huella_de_palabra_desde(h, " ");
      size_t fin = plegado.find(' ', q);
      if (fin == std::string_view::npos) fin = plegado.size();
      h = huella_de_palabra_desde(h, plegado.substr(q, fin - q));
      // `puede` may let a non-entry through but must not reject an entry, because the binary
      // search alone confirms a hit.
      if (puede(h) && std::binary_search(entradas.begin(), entradas.end(), h)) return true;
      // After the last word this is one past the size, which the loop condition catches before the
      // position is used again.
      q = fin + 1;
    }
    const size_t siguiente = plegado.find(' ', p);
    p = siguiente == std::string_view::npos ? plegado.size() : siguiente + 1;
  }
  return false;
}
}  // namespace

bool contiene_entrada(std::span<const uint64_t> entradas, std::string_view plegado) noexcept {
  return contiene_entrada_tras(entradas, plegado, [](uint64_t) { return true; });
}

// The filter has to be built from sets that include `entradas`; a filter of other sets would turn
// away real entries.
bool contiene_entrada(std::span<const uint64_t> entradas, std::string_view plegado,
                      const FiltroDeHuellas& filtro) noexcept {
  return contiene_entrada_tras(entradas, plegado, [&](uint64_t h) { return filtro.puede(h); });
}

// Both inputs must be ascending. A fingerprint present in both comes out once, not twice.
std::vector<uint64_t> unir_huellas(std::span<const uint64_t> a, std::span<const uint64_t> b) {
  std::vector<uint64_t> union_de_las_dos;
  union_de_las_dos.reserve(a.size() + b.size());
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(union_de_las_dos));
  return union_de_las_dos;
}

// Gives set k the bit 1 << k, in the order of the arguments, so callers that test mask bits depend
// on that order. The mask has 32 bits, which bounds the number of sets.
ConjuntosDeHuellas::ConjuntosDeHuellas(std::initializer_list<std::span<const uint64_t>> conjuntos) {
  std::vector<std::pair<uint64_t, uint32_t>> todas;
  uint32_t bit = 1;
  for (const std::span<const uint64_t> c : conjuntos) {
    for (const uint64_t h : c) todas.emplace_back(h, bit);
    bit <<= 1;
  }
  // Sorting puts equal fingerprints from different sets next to each other, so comparing with the
  // last one stored is enough to merge them: one found in sets 0 and 2 ends with mask 1 | 4 = 5.
  std::sort(todas.begin(), todas.end());
  for (const auto& [h, b] : todas) {
    if (!huellas_.empty() && huellas_.back() == h) {
      mascaras_.back() |= b;
    } else {
      huellas_.push_back(h);
      mascaras_.push_back(b);
    }
  }
}

uint64_t huella_plegada(std::string_view palabra) noexcept { return huella_de_palabra_desde(kInicioDeHuella, palabra); }

bool es_primera_palabra(std::span<const uint64_t> primeras, std::string_view palabra) noexcept {
  return std::binary_search(primeras.begin(), primeras.end(), huella_de_palabra_desde(kInicioDeHuella, palabra));
}

std::string_view sin_puntos_finales(std::string_view palabra, bool apostrofos) noexcept {
  // Loops because stops and apostrophes can be mixed: with `apostrofos`, "dell'." loses the stop
  // and then the apostrophe. The typographic apostrophe takes three bytes in UTF-8. A word made of
  // nothing else comes back empty.
  for (;;) {
    if (!palabra.empty() && (palabra.back() == '.' || (apostrofos && palabra.back() == '\''))) {
      palabra.remove_suffix(1);
    } else if (apostrofos && palabra.size() >= 3 && palabra.substr(palabra.size() - 3) == "\u2019") {
      palabra.remove_suffix(3);
    } else {
      return palabra;
    }
  }
}

bool en_lista_sin_puntos(const ListaVelada& lista, std::string_view palabra) noexcept {
  const std::string_view w = sin_puntos_finales(palabra);
  // A token of dots alone is cut to nothing and answers false without reaching the lookup.
  return !w.empty() && buscar_plegado_en_lista_velada(lista, w);
}

bool empieza_por_mayuscula_latina(std::string_view palabra) noexcept {
  if (palabra.empty()) return false;
  size_t sig = 0;
  const char32_t c = leer_caracter(palabra, 0, &sig);
  return es_mayuscula_ascii(c) || (c >= 0xC0 && es_caracter_mayuscula(c));
}

bool tiene_cifra_ascii(std::string_view palabra) noexcept {
  for (const char c : palabra)
    if (c >= '0' && c <= '9') return true;
  return false;
}

bool hueco_de_numero(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept {
  if (i == 0 || i >= fichas.size()) return false;
  const std::string_view h = hueco_sin_comprobar(texto, fichas[i - 1], fichas[i]);
  // The limit counts characters, not bytes: " nº " is four characters though it takes five bytes.
  // Touching tokens, with an empty gap, are refused.
  if (h.empty() || contar_caracteres(h) >= 7) return false;
  for (size_t p = 0; p < h.size();) {
    const char32_t c = leer_caracter(h, p, &p);
    if (c == U'\n' || c == U'\r') return false;
    if (!es_espacio(c) && c != U',' && c != U'-' && c != U'.' && c != U'N' && c != U'n' && c != U'r' && c != 0xBA &&
        c != 0xB0)
      return false;
  }
  return true;
}

bool hueco_blanco_corto(std::string_view texto, size_t inicio, size_t fin, bool con_saltos) noexcept {
  // This limit is in bytes, so wide spaces use it up sooner: a no-break space takes two bytes and
  // an em space three. An empty or reversed range fails here as well.
  if (inicio >= fin || fin - inicio > 4 || fin > texto.size()) return false;
  for (size_t p = inicio; p < fin;) {
    const char32_t c = leer_caracter(texto, p, &p);
    if (!es_espacio(c) || (!con_saltos && (c == U'\n' || c == U'\r'))) return false;
  }
  return true;
}

bool hueco_tras_abreviatura(std::string_view texto, size_t inicio, size_t fin, bool con_saltos) noexcept {
  // Steps over one stop at most and leaves the rest to the blank test, so ". " and " " pass while
  // a lone "." fails because nothing remains after it.
  if (inicio < fin && fin <= texto.size() && texto[inicio] == '.') ++inicio;
  return hueco_blanco_corto(texto, inicio, fin, con_saltos);
}

// False is final, true means only that a phrase is possible. Bytes that are not ASCII letters
// answer true, as the masks say nothing about them.
bool inicial_en_tabla(const TablaDeFrasesDeTokens& tabla, std::string_view palabra) noexcept {
  if (palabra.empty()) return false;
  const auto b = static_cast<unsigned char>(palabra[0]);
  if (!((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))) return true;
  const unsigned p = b | 0x20u;
  if (((tabla.iniciales[p >> 6] >> (p & 63)) & 1u) == 0) return false;
  // The table's filter on the first two bytes, where both are ASCII letters.
  if (((tabla.sin_filtro_de_pares[p >> 6] >> (p & 63)) & 1u) != 0 || palabra.size() < 2) return true;
  const auto b1 = static_cast<unsigned char>(palabra[1]);
  if (!((b1 >= 'A' && b1 <= 'Z') || (b1 >= 'a' && b1 <= 'z'))) return true;
  // For "av" this is (97 * 37 + 118) % 2048 = 1659, bit 59 of word 25. Different pairs can share a
  // bit, so a set bit is no proof.
  const unsigned par = (p * 37u + (b1 | 0x20u)) % 2048u;
  return ((tabla.pares[par >> 6] >> (par & 63)) & 1u) != 0;
}

std::optional<size_t> nombre_de_lugar_desde(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                            size_t desde, const ReglaDeNombreDeLugar& regla) noexcept {
  // Moves only on counted words, so connectors at the end of the walk stay outside the name: after
  // "Flores" and a trailing "de" it still points at "Flores".
  std::optional<size_t> ultima;
  size_t contadas = 0;
  for (size_t k = desde; k < fichas.size() && contadas < regla.max_palabras; ++k) {
    // The gap before `desde` itself is checked too, because it separates the name from the
    // postcode or street type. Only that gap may open with a full stop.
    if (k > 0 && !(regla.punto_inicial && k == desde ? hueco_tras_abreviatura : hueco_blanco_corto)(
                     texto, fichas[k - 1].fin, fichas[k].inicio, regla.con_saltos))
      break;
    const std::string_view w = ficha(texto, fichas, k);
    if (regla.cifra_termina && tiene_cifra_ascii(w)) break;
    const std::string_view limpia = sin_puntos_finales(w, regla.apostrofos);
    // Asked before the capital test, so a capitalised stop word ends the walk instead of being
    // counted.
    if (regla.paradas != nullptr && !limpia.empty() && buscar_plegado_en_lista_velada(*regla.paradas, limpia)) break;
    // Comes before the connector lookup, so a capitalised small word such as "La" counts towards
    // `max_palabras`.
    if (empieza_por_mayuscula_latina(w)) {
      ultima = k;
      ++contadas;
      continue;
    }
    const bool conector = regla.conectores != nullptr && !limpia.empty() &&
                          buscar_plegado_en_lista_velada(*regla.conectores, limpia);
    if (!conector || (contadas == 0 && !regla.conector_sin_palabra)) break;
  }
  return ultima;
}

namespace {

// The greetings, closings and field labels of the six languages, as written: "Cliente"
// after "Sr." is a label's word, never a name's.
bool palabra_que_no_es_nombre(std::string_view w) noexcept {
  // Hashed as written: a word whose length and first byte no entry has is none.
  if (!w.empty() && !datos::resumen_de_huellas_de_no_nombres.puede(w.size(), static_cast<unsigned char>(w[0])))
    return false;
  // Nearly every capitalised word after "Sr." is a name, which the table's top-bit filter
  // turns away before the bisection.
  const TablaDeHuellas& t = datos::huellas_de_no_nombres;
  return huella_filtrada_en_tabla(t, filtro_de_la_tabla<datos::huellas_de_no_nombres>(), seguir_huella(t.inicio, w));
}

}  // namespace

// The order of the four sets fixes their bits as 1, 2, 4 and 8, which `kEsVia`, `kEsTratoF` and
// `kEsTratoS` rely on; reordering the list for `conjuntos_` would break those constants.
HuellasDeViasYTratos::HuellasDeViasYTratos(const ListaVelada& vias, const ListaVelada& vias_abreviadas,
                                           const ListaVelada& tratos_f, const ListaVelada& tratos_s)
    : vias_(huellas_de_entradas_de_lista(vias)),
      vias_abreviadas_(huellas_de_entradas_de_lista(vias_abreviadas)),
      tratos_f_(huellas_de_entradas_de_lista(tratos_f)),
      tratos_s_(huellas_de_entradas_de_lista(tratos_s)),
      filtro_{vias_, vias_abreviadas_, tratos_f_, tratos_s_},
      conjuntos_{vias_, vias_abreviadas_, tratos_f_, tratos_s_},
      iniciales_(vias.iniciales | vias_abreviadas.iniciales | tratos_f.iniciales | tratos_s.iniciales),
      pares_({&vias, &vias_abreviadas, &tratos_f, &tratos_s}, {}) {
  for (unsigned b = 0; b < 256; ++b) {
    // Unsigned subtraction sends bytes below 'a' to huge values, so digits, punctuation and
    // non-ASCII bytes fail `letra < 26` and are not ruled out here.
    const unsigned letra = (b | 0x20u) - 'a';
    sin_entrada_[b] = letra < 26 && ((iniciales_ >> letra) & 1u) == 0;
  }
}

namespace {

FiltroDeBitsAltos filtro_del_conjunto(const ConjuntoDeHuellas& conjunto) noexcept {
  return FiltroDeBitsAltos(TablaDeHuellas{conjunto.huellas.datos, static_cast<size_t>(conjunto.huellas.cuantos)});
}

}  // namespace

// `f` and `s` hold pointers to this object's own members, which is why copying is deleted, and to
// the catalogue, which must outlive it. They differ in the excluded words and in the vocabulary,
// which `f` leaves null. With no titles table the entry filter pointer stays null.
ListasDeLosTratos::ListasDeLosTratos(const CatalogoDeReglas& catalogo,
                                     const TablaDeFrasesDeTokens CatalogoDeReglas::*titulos)
    : vocabulario(vocabulario_con_inicios(catalogo.palabras_de_valor_no_nombre, catalogo.cargos_tras_articulo,
                                          catalogo.palabras_de_linea_fechada)),
      filtros{filtro_del_conjunto(vocabulario.conjuntos[0]), filtro_del_conjunto(vocabulario.conjuntos[1]),
              filtro_del_conjunto(vocabulario.conjuntos[2])},
      entradas_de_titulos(titulos != nullptr ? FiltroDeEntradas(catalogo.*titulos) : FiltroDeEntradas()),
      f{&datos::excluidas_tras_tratamiento_f, &datos::conectores_tras_tratamiento, &catalogo, titulos, nullptr,
        &tras_el_nombre, nullptr, titulos != nullptr ? &entradas_de_titulos : nullptr},
      s{&datos::excluidas_tras_tratamiento_s, &datos::conectores_tras_tratamiento, &catalogo, titulos, &vocabulario,
        &tras_el_nombre, nullptr, titulos != nullptr ? &entradas_de_titulos : nullptr} {
  // Set in the body because the filters are computed from the vocabulary's sets and so exist only
  // after it.
  vocabulario.filtros = filtros;
}

// Relies on the caller having recognised token i as a form of address; here only the word before
// it and the gap between them are tested.
void nombre_tras_previa_y_trato(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                const ListaVelada& previas, const ListasDelNombreTrasTrato& listas,
                                std::vector<Tramo>& tramos) {
  if (i == 0) return;
  const std::string_view h = hueco_sin_comprobar(texto, fichas[i - 1], fichas[i]);
  // The tokeniser may leave an apostrophe in the gap, so "'" and its typographic form join the
  // words as a space does. In "il dott. Marco Rossi", token 1 follows "il" and the name is read
  // from token 2.
  if ((coincide_con_espacios_flexibles(h, " ") || h == "'" || h == "\u2019") &&
      buscar_plegado_en_lista_velada(previas, ficha(texto, fichas, i - 1)))
    nombre_tras_forma_de_trato(texto, fichas, i + 1, listas, tramos);
}

// Keeps references and views, not copies: the lists, the initials and `letras` must outlive this
// object. The first-word fingerprints are fetched here so that each token costs no slot lookup.
SaludosDelPase::SaludosDelPase(const ListaVelada& primeros, const ListaVelada& segundos, const ListaVelada& vetadas,
                               std::span<const char32_t> iniciales_primeras,
                               std::span<const char32_t> iniciales_segundas, std::string_view letras)
    : primeros_(primeros),
      segundos_(segundos),
      vetadas_(vetadas),
      iniciales_primeras_(iniciales_primeras),
      iniciales_segundas_(iniciales_segundas),
      letras_(letras),
      huellas_primeras_(primeras_palabras_de_lista(primeros)),
      huellas_segundas_(primeras_palabras_de_lista(segundos)) {}

void SaludosDelPase::nombre_tras_saludo(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                        size_t salto, std::vector<Tramo>& tramos) const {
  // Rejects most tokens on their first word alone, before the line start is examined or a phrase
  // is read.
  if (!puede_abrir_saludo(ficha(texto, fichas, i))) return;
  if (!abre_su_linea(texto, fichas[i].inicio) || i + salto >= fichas.size()) return;
  // One vetoed word after the greeting stops both lists. `salto` must match the greeting's length,
  // or the wrong token is asked.
  if (buscar_plegado_en_lista_velada(vetadas_, ficha(texto, fichas, i + salto))) return;
  nombre_tras_saludo_de_lista_velada(texto, fichas, i, primeros_, false, iniciales_primeras_, tramos);
  nombre_tras_saludo_de_lista_velada(texto, fichas, i, segundos_, true, iniciales_segundas_, tramos);
}

bool SaludosDelPase::puede_abrir_saludo(std::string_view t) const noexcept {
  // Reads the first byte unchecked, so the word must not be empty. A non-ASCII first byte skips
  // the letter test, as it may fold to one of the letters, and goes on to the fingerprints.
  if (static_cast<unsigned char>(t[0]) < 0x80 && letras_.find(a_minuscula_ascii(t[0])) == std::string_view::npos)
    return false;
  return es_primera_palabra(huellas_primeras_, t) || es_primera_palabra(huellas_segundas_, t);
}

bool es_marca_de_numero(std::string_view w, std::span<const std::string_view> marcas) noexcept {
  for (;;) {
    // Stops and ordinal signs are cut in any order, so "nº." and "n.º" both come down to "n". Each
    // of the two signs takes two bytes.
    if (!w.empty() && w.back() == '.') w.remove_suffix(1);
    else if (w.size() >= 2 && (w.substr(w.size() - 2) == "\u00ba" || w.substr(w.size() - 2) == "\u00b0")) w.remove_suffix(2);
    else break;
  }
  for (const std::string_view m : marcas)
    if (se_pliega_a_clave(w, m)) return true;
  return false;
}

// Checks gaps first, then the first word, then extends the run, and finally decides between
// organisation and person. It appends at most one span, and an early return leaves `tramos` as it
// was.
void nombre_tras_forma_de_trato(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t s,
                                const ListasDelNombreTrasTrato& listas, std::vector<Tramo>& tramos) {
  if (s == 0 || s >= fichas.size()) return;
  // An abbreviated form of address leaves its full stop in the gap: "Sr. João", "Sig. Rossi".
  const std::string_view antes = hueco_sin_comprobar(texto, fichas[s - 1], fichas[s]);
  if (!hueco_tras_forma_de_trato(antes)) return;
  const std::string_view primera = ficha(texto, fichas, s);
  // A lone capital counts as an initial only when a surname follows that is not itself a greeting
  // or label word.
  const bool inicial = es_letra_mayuscula_sola(primera) && s + 1 < fichas.size() &&
                       inicial_seguida_de_apellido(ContextoDeToken{texto, fichas, s}, fichas[s + 1].inicio,
                                                   fichas[s + 1].fin) &&
                       !palabra_que_no_es_nombre(ficha(texto, fichas, s + 1));
  // A run that cannot go on past its first word reads no name (`mas` stays 0 below): the gap
  // after that word is asked before the first word's tests, which cost far more.
  if (s + 1 >= fichas.size()) return;
  const std::string_view tras_la_primera = hueco_sin_comprobar(texto, fichas[s], fichas[s + 1]);
  // A full stop after the first word is accepted just after an initial: "J. Silva" continues,
  // while "Silva. Obrigado" stops at the stop.
  if (!(inicial && coincide_con_espacios_flexibles(tras_la_primera, ". ")) &&
      !coincide_con_espacios_flexibles(tras_la_primera, " "))
    return;
  // The keys the vocabulary test folds the name's words to, kept for the candidate check at
  // the end, which reads the same keys.
  constexpr size_t kClaves = 8;
  // `claves` holds views into this buffer, so it must live until the candidate check at the end
  // has read them.
  char plegadas[256];
  size_t usado = 0;
  std::optional<std::string_view> claves[kClaves];
  // True means the word may stay in the name. With no vocabulary every word passes and the keys
  // stay unset, which the later checks receive as they are.
  const auto libre = [&](size_t k, std::string_view w) {
    if (listas.vocabulario == nullptr) return true;
    const size_t j = k - s;
    // Words beyond the eighth token of the run are still tested, but their keys are not kept.
    if (j >= kClaves) return fuera_del_vocabulario(w, *listas.vocabulario);
    const bool fuera = fuera_del_vocabulario(w, *listas.vocabulario,
                                             std::span<char>(plegadas + usado, sizeof plegadas - usado), claves[j]);
    // Moves the write position to the end of the key just stored so the next one cannot overwrite
    // it: a key of 5 bytes at offset 0 makes the next start at 5. An empty key moves nothing.
    if (claves[j] && !claves[j]->empty()) usado = static_cast<size_t>(claves[j]->data() + claves[j]->size() - plegadas);
    return fuera;
  };
  // The tests of the first word only turn the name away.
  const auto primera_admitida = [&] {
    // An initial skips these four tests, since a single letter is not a word they could judge, but
    // it is still checked against the excluded words and the titles.
    if (!inicial && (!es_palabra_capitalizada(primera) || es_ficha_comun(texto, fichas, s, listas.comunes) ||
                     palabra_que_no_es_nombre(primera) || !libre(s, primera)))
      return false;
    if (listas.excluidas != nullptr && buscar_plegado_en_lista_velada(*listas.excluidas, primera)) return false;
    return !probar_tabla_en_token(TablaEnToken{listas.catalogo, listas.frases, texto, fichas, listas.entradas_de_frases},
                                  s)
                .hallada;
  };
  // When the last span opens on this word, another trigger has most likely just read the
  // same name, which is appended once: the run is read first, and the first word's tests
  // are asked only of a run that does not end where that span does.
  const bool tras_el_mismo_inicio = !tramos.empty() && tramos.back().inicio == fichas[s].inicio;
  if (!tras_el_mismo_inicio && !primera_admitida()) return;
  size_t ultima = s;
  size_t mas = 0;
  // Takes up to three words after the first, and connectors do not count. In "Sr. João da Silva"
  // the walk starts at "João", steps over "da" and ends at "Silva" with `mas` at 1.
  for (size_t k = s + 1; k < fichas.size() && mas < 3; ++k) {
    const std::string_view hueco = hueco_sin_comprobar(texto, fichas[k - 1], fichas[k]);
    const bool tras_inicial = inicial && k == s + 1 && coincide_con_espacios_flexibles(hueco, ". ");
    if (!tras_inicial && !coincide_con_espacios_flexibles(hueco, " ")) break;
    const std::string_view w = ficha(texto, fichas, k);
    // A connector is stepped over only when it opens with no capital: a word that opens with
    // A-Z, as nearly every name word does, is never one, and is not looked up.
    const auto b = static_cast<unsigned char>(w.empty() ? '\0' : w[0]);
    if (!(b >= 'A' && b <= 'Z') && listas.conectores != nullptr &&
        buscar_plegado_en_lista_velada(*listas.conectores, w) && !empieza_por_mayuscula_latina(w))
      continue;
    if ((!es_palabra_capitalizada(w) && !es_ficha_con_prefijo_y_guion(texto, fichas, k, listas.comunes)) ||
        es_ficha_comun(texto, fichas, k, listas.comunes) || !libre(k, w))
      break;
    ultima = k;
    ++mas;
  }
  if (mas == 0) return;
  // Two triggers that read the same name (Sr. Silva after "Obrigado,") append it once.
  if (tras_el_mismo_inicio && tramos.back().fin == fichas[ultima].fin) return;
  // The first word's tests were put off above, so they must run now: without this a rejected first
  // word could open a span, and its key would be missing below.
  if (tras_el_mismo_inicio && !primera_admitida()) return;
  // Asked before the person check, so a name that opens like an organisation's is not dropped for
  // looking unlike a person's.
  if (empieza_nombre_de_organizacion(texto, fichas, s, claves[0])) {
    tramos.push_back(Tramo{fichas[s].inicio, fichas[ultima].fin, categoria::kOrganizacion, 1, 0});
    return;
  }
  if (descartar_persona_tras_guia(texto, fichas, s, ultima, listas.tras_el_nombre, claves)) return;
  tramos.push_back(Tramo{fichas[s].inicio, fichas[ultima].fin, categoria::kPersona, 1, 0});
}

void fecha_con_nombre_de_mes_leida(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                   std::string_view articulo, std::span<const std::string_view> meses,
                                   std::vector<Tramo>& tramos) {
  const std::string_view t = ficha(texto, fichas, i);
  // Needs a token on each side of the day and one more after the next. These tests hold for direct
  // calls too, not just those coming through the inline wrapper.
  if (t.empty() || t.size() > 2 || !son_cifras_ascii(t) || i == 0 || i + 2 >= fichas.size()) return;
  // Against an ASCII article, an ASCII word folds letter for letter: it is the article only
  // at the article's length, and a word shorter than it never is, since each folded
  // character takes a byte at least. Only a word with a byte past ASCII is folded in full.
  const std::string_view previa = ficha(texto, fichas, i - 1);
  bool leida = false;
  if (!articulo.empty() && std::all_of(articulo.begin(), articulo.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    if (previa.size() < articulo.size()) return;
    size_t k = 0;
    // `articulo` must be in lower case, as only the text's side is lowered. "El" matches "el" to
    // the end; "ella" also matches two letters but leaves at the next test because an ASCII letter
    // follows.
    for (; k < articulo.size(); ++k) {
      const auto b = static_cast<unsigned char>(previa[k]);
      // A non-ASCII byte ends the quick comparison undecided, and `igual_plegado` settles it on
      // the whole word.
      if (b >= 0x80) break;
      if (static_cast<char>(static_cast<unsigned>(b - 'A') < 26u ? b + 0x20 : b) != articulo[k]) return;
    }
    if (k == articulo.size()) {
      if (previa.size() > k && static_cast<unsigned char>(previa[k]) < 0x80) return;
      leida = previa.size() == k;
    }
  }
  if (!leida && !igual_plegado(previa, articulo)) return;
  if (!coincide_con_espacios_flexibles(hueco_sin_comprobar(texto, fichas[i - 1], fichas[i]), " ")) return;
  const FuenteDePalabras fuente{meses, nullptr};
  const FechaNumerica fecha = es_fecha_numerica(texto, fichas, i, CadenaDeListas(&fuente, 1));
  // A date of digits alone (12/05) is left to the rules that read a label before it.
  if (!fecha.es_fecha || fecha.fin <= fichas[i + 1].fin) return;
  // "nacida el 5 de mayo de 1962": the label rule has read the same date.
  if (!tramos.empty() && tramos.back().inicio == fichas[i].inicio && tramos.back().fin == fecha.fin) return;
  tramos.push_back(Tramo{fichas[i].inicio, fecha.fin, categoria::kFecha, 1, 0});
}

}  // namespace motor
