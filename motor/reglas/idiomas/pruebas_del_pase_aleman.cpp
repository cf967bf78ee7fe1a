/*
 * Answers small questions about the words and gaps of a German text and builds two larger searches
 * on them. The gap tests look at the bytes between token i - 1 and token i; the word tests take
 * one word, often folded, and compare it with constant lists. The walk back from a company's head
 * combines both kinds and remembers its per-word answers in a memory the caller may own. The
 * search for a name on the next line cuts that line out, then uses word tests to turn down titles,
 * labels and common words. State lives only in the cursors, probes and memories passed in.
 */
#include "motor/reglas/idiomas/pruebas_del_pase_aleman.h"

#include <iterator>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The word lists are the text's own: their words and gaps are cut without the offset checks.
std::string_view ficha(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  return std::string_view(texto.data() + fichas[k].inicio, fichas[k].fin - fichas[k].inicio);
}

// Needs 1 <= i < fichas.size(): i - 1 would wrap at zero, so the callers test the index first.
std::string_view hueco_antes(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept {
  return std::string_view(texto.data() + fichas[i - 1].fin, fichas[i].inicio - fichas[i - 1].fin);
}

}  // namespace

std::string clave_alemana(std::string_view texto) {
  std::string escrita;
  // The spelling-out never lengthens the text: ß takes two bytes, as "ss" does, and ẞ takes three
  // against the two of "SS".
  escrita.reserve(texto.size() + 4);
  for (size_t p = 0; p < texto.size();) {
    const size_t antes = p;
    const char32_t c = leer_caracter(texto, p, &p);
    if (c == 0xDF) {
      escrita += "ss";
    } else if (c == 0x1E9E) {
      escrita += "SS";
    } else {
      escrita.append(texto.substr(antes, p - antes));
    }
  }
  // Trimming comes after the fold, which can itself leave spaces where other characters stood:
  // "Müller-Bau" becomes "muller bau".
  return std::string(recortar_espacios(plegar_a_palabras(escrita)));
}

bool clave_en_lista_velada(std::string_view texto) {
  return buscar_en_lista_velada(datos::rotulos_sueltos_de_linea, clave_normalizada(texto)).has_value();
}

// For "Metall-\nbau" the gap is "-\n": the hyphen is dropped, one line feed is left and the answer
// is true. A plain space passes as well, since no line break is required.
bool es_hueco_de_corte_de_linea(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept {
  if (i == 0 || i >= fichas.size()) return false;
  std::string_view hueco = hueco_antes(texto, fichas, i);
  if (hueco.empty()) return false;
  // Only a hyphen that touches the word before it is dropped; in "Metall -bau" it comes after a
  // space and the loop below refuses it.
  if (hueco[0] == '-') {
    hueco.remove_prefix(1);
    if (hueco.empty()) return false;
  }
  // Only line feeds are counted, so "\r\n" is one break; a second one means an empty line, which
  // separates the two words.
  size_t saltos = 0;
  for (size_t p = 0; p < hueco.size();) {
    const char32_t c = leer_caracter(hueco, p, &p);
    if (c != U' ' && c != U'\t' && c != U'\r' && c != U'\n' && c != 0xA0) return false;
    saltos += c == U'\n';
  }
  return saltos <= 1;
}

bool hueco_de_pocos_blancos(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept {
  if (i == 0 || i >= fichas.size()) return false;
  const std::string_view hueco = hueco_antes(texto, fichas, i);
  // The limit is in bytes, not characters: an em space (U+2003) alone takes three of the four.
  if (hueco.empty() || hueco.size() > 4) return false;
  for (size_t p = 0; p < hueco.size();)
    if (!es_espacio(leer_caracter(hueco, p, &p))) return false;
  return true;
}

bool hay_abreviatura_de_calle_antes(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) {
  if (i == 0 || i >= fichas.size()) return false;
  const std::string_view hueco = hueco_antes(texto, fichas, i);
  // A full stop with nothing after it is too short; at least one blank must follow, as in
  // "Hauptstr. 12", whose gap is two bytes.
  if (hueco.size() < 2 || hueco.size() > 4 || hueco[0] != '.') return false;
  for (size_t p = 1; p < hueco.size();)
    if (!es_espacio(leer_caracter(hueco, p, &p))) return false;
  const std::string clave = clave_alemana(ficha(texto, fichas, i - 1));
  // The key makes the test blind to case and to ß: "Großstr" gives "grossstr". A bare "Str" passes
  // too.
  return clave.size() > 2 && clave.ends_with("str");
}

bool es_numero_de_portal(std::string_view texto) noexcept {
  while (!texto.empty() && (texto.back() == ';' || texto.back() == ',' || texto.back() == '.')) texto.remove_suffix(1);
  // A fifth digit already rules the word out: the long numbers of a text are not read to
  // their end.
  size_t cifras = 0;
  while (cifras < texto.size() && cifras <= 4 && es_cifra_ascii(static_cast<unsigned char>(texto[cifras]))) ++cifras;
  // Nothing but punctuation, or an empty word, ends here with no digits at all.
  if (cifras == 0 || cifras > 4) return false;
  if (cifras == texto.size()) return true;
  size_t sig = 0;
  // The one character after the digits must reach the end of the word. In "12a" the letter ends at
  // byte 3 of 3 and passes; in "12ab" it ends at 3 of 4 and fails. Measuring by `sig` lets a
  // two-byte letter pass, as in "3ä".
  const char32_t c = leer_caracter(texto, cifras, &sig);
  return sig == texto.size() && (es_letra_ascii(c) || es_letra(c));
}

bool termina_en_terminacion_fija(std::string_view palabra) noexcept {
  // Only the word's tail is looked up: its last 24 bytes (from a character boundary) are
  // folded as `plegar_texto_simple` folds them, on the stack. Folding never lengthens a
  // character (what it changes becomes one ASCII letter).
  constexpr size_t kCola = 24;
  // Moving forward to a boundary can only shorten the tail, so it still fits in `plegada`. A word
  // of 34 bytes starts at byte 10.
  size_t desde = palabra.size() > kCola ? palabra.size() - kCola : 0;
  while (desde < palabra.size() && !es_frontera_de_caracter(palabra, desde)) ++desde;
  // Remembers that bytes were left out, since `n` alone can no longer tell whether the word is
  // longer than an ending.
  const bool recortada = desde > 0;
  char plegada[kCola];
  size_t n = 0;
  for (size_t p = desde; p < palabra.size();) {
    const size_t antes = p;
    const char32_t c = leer_caracter(palabra, p, &p);
    const char32_t f = plegar_caracter(c);
    if (f != c) {
      plegada[n++] = static_cast<char>(f);
    } else {
      // A character the fold leaves alone is copied with all its bytes, so the tail stays valid
      // UTF-8.
      for (size_t k = antes; k < p; ++k) plegada[n++] = palabra[k];
    }
  }
  const std::string_view cola(plegada, n);
  // Tries the last 3 to 6 bytes in turn. "Gesellschaft" matches at k = 6 with "schaft", while the
  // word "Schaft" itself skips k = 6 because nothing stands before the ending.
  for (size_t k = 3; k <= 6; ++k) {
    // The word must be longer than the ending: a cut tail always is.
    if (n < k || (n == k && !recortada)) continue;
    // A cut inside a multibyte character would look up a broken string.
    if (!es_frontera_de_caracter(cola, n - k)) continue;
    if (palabra_en_tabla(datos::terminaciones_fijas_alemanas, cola.substr(n - k))) return true;
  }
  return false;
}

bool admite_palabra_de_nombre_aleman(const void*, std::string_view palabra) noexcept {
  return !termina_en_terminacion_fija(palabra) &&
         !buscar_plegado_en_lista_velada(datos::vetadas_en_nombre_aleman, palabra);
}

// The cursor stays just past the character found, so the next call goes on from there. In "abéCd"
// the "C" is at byte 4 and the cursor ends at 5.
bool siguiente_no_minuscula(CursorDeCaracteres& cursor) noexcept {
  while (cursor.posicion < cursor.texto.size()) {
    const char32_t c = leer_caracter(cursor.texto, cursor.posicion, &cursor.posicion);
    if (!es_minuscula_ascii(c) && !(c >= 0x80 && es_caracter_minuscula(c))) return true;
  }
  return false;
}

bool tiene_caracter_ajeno_a_palabra(CursorDeCaracteres& cursor) noexcept {
  while (cursor.posicion < cursor.texto.size()) {
    const char32_t c = leer_caracter(cursor.texto, cursor.posicion, &cursor.posicion);
    // Combining marks are let through because an accent written apart from its letter is not a
    // letter itself: "u" followed by U+0301.
    if (!es_letra_ascii(c) && !es_letra(c) && c != U'-' && !es_marca(c)) return true;
  }
  return false;
}

bool termina_en_entrada(SondaDeEntradas& sonda, std::string_view entrada) {
  bool cierta = false;
  // An entry shorter than the probe must be its ending; one of equal length must be the same word
  // and no exception; a longer one cannot match.
  if (entrada.size() < sonda.sonda.size()) {
    cierta = sonda.sonda.ends_with(entrada);
  } else if (entrada == sonda.sonda) {
    cierta = !buscar_en_lista_velada(datos::excepciones_de_terminacion_aleman, sonda.sonda).has_value();
  }
  // Written on each call, so a later miss erases an earlier hit: `hallada` holds the answer for
  // the last entry tried.
  sonda.hallada = cierta;
  return cierta;
}

bool contiene_entrada_como_palabras(std::string_view sonda, std::string_view entrada) noexcept {
  // A hit inside a longer word does not end the search. In "homburger homburg" the place at 0 is
  // followed by "e", and the one at 10 runs to the end and counts.
  for (size_t p = sonda.find(entrada); p != std::string_view::npos; p = sonda.find(entrada, p + 1)) {
    const size_t fin = p + entrada.size();
    if ((p == 0 || sonda[p - 1] == ' ') && (fin == sonda.size() || sonda[fin] == ' ')) return true;
    if (entrada.empty()) break;
  }
  return false;
}

namespace {

// Counted in words before token b: from "Epsilon" in "Alpha Beta Gamma Delta Epsilon" the walk
// gets no further than "Beta".
constexpr size_t kPasosHaciaAtras = 3;

bool solo_minusculas_ascii(std::string_view w) noexcept {
  // The emptiness test is needed because a check over all bytes has nothing to refuse in an empty
  // word.
  return !w.empty() && todos_los_bytes(w, [](char c) { return es_minuscula_ascii(static_cast<unsigned char>(c)); });
}

// From the first letter of the line that holds `fin` up to `fin`: no small letter, no digit.
bool linea_previa_en_mayusculas(std::string_view texto, size_t fin) noexcept {
  size_t inicio = fin;
  while (inicio > 0 && texto[inicio - 1] != '\n') --inicio;
  bool en_letras = false;
  for (size_t p = inicio; p < fin;) {
    const char32_t c = leer_caracter(texto, p, &p);
    const bool letra = es_letra_ascii(c) || es_letra(c);
    // Numbering before the first letter is forgiven, a digit after it is not: "3. MEYER" passes
    // and "MEYER 3" fails.
    en_letras = en_letras || letra;
    if (!en_letras) continue;
    if (es_cifra_ascii(c) || es_digito(c) || es_minuscula_ascii(c) || (c >= 0x80 && es_caracter_minuscula(c)))
      return false;
  }
  return true;
}

bool resto_de_forma_juridica(std::string_view w) noexcept {
  if (w.size() < 3 || !(w.ends_with("G") || w.ends_with("GB"))) return false;
  // A small letter or a length under five bytes keeps ordinary capitals out: "OHG" is taken for a
  // remnant, "MEYERLING" is not.
  return algun_byte(w, [](char c) { return es_minuscula_ascii(static_cast<unsigned char>(c)); }) || w.size() < 5;
}

bool sin_vocales_en_minusculas(std::string_view w) noexcept {
  return w.size() >= 2 && w.size() <= 4 && solo_minusculas_ascii(w) &&
         w.find_first_of("aeiouy") == std::string_view::npos;
}

bool se_une_como_palabra_de_empresa(std::string_view w) {
  size_t letras = 0;
  for (size_t p = 0; p < w.size();) {
    const char32_t c = leer_caracter(w, p, &p);
    const bool letra = es_letra_ascii(c) || es_letra(c);
    if (!letra && c != U'-' && c != U'&' && !es_marca(c)) return false;
    letras += letra;
  }
  // A single initial or a lone "&" is too little to be a company word.
  if (letras < 2) return false;
  for (const ListaVelada* l : {&datos::paradas_de_empresa_aleman_fechas, &datos::paradas_de_empresa_aleman_saludos,
                               &datos::paradas_de_empresa_aleman_documentos, &datos::paradas_de_empresa_aleman_cargos})
    if (buscar_plegado_en_lista_velada(*l, w)) return false;
  return !termina_en_terminacion_fija(w) && !es_palabra_comun(w) && !tiene_palabras_de_empresa(w);
}

// What the word alone tells the walk back from a company's head: a link word written with a
// capital, the rest of a legal form or a word that stands before company names stops it; a
// short run of small consonants (a "u." or "ohg" of a name) is the name's first word; a
// capitalised word that joins company names lets the walk go on.
MemoriaDeUnionDeEmpresa::Clase clase_de_la_palabra_ante_empresa(std::string_view w) {
  using Clase = MemoriaDeUnionDeEmpresa::Clase;
  if (buscar_en_lista_velada(datos::enlaces_de_empresa_aleman, plegar_a_letras_y_cifras_ascii(w)).has_value() &&
      !solo_minusculas_ascii(w))
    return Clase::kCorta;
  if (resto_de_forma_juridica(w)) return Clase::kCorta;
  if (buscar_plegado_en_lista_velada(datos::previas_de_empresa_aleman, w)) return Clase::kCorta;
  // Must come before the capital test, which would stop the walk at a small word such as "tkd"
  // instead of opening the name with it.
  if (sin_vocales_en_minusculas(w)) return Clase::kAbre;
  if (!empieza_por_caracter_mayuscula(w)) return Clase::kCorta;
  return se_une_como_palabra_de_empresa(w) ? Clase::kSigue : Clase::kCorta;
}

MemoriaDeUnionDeEmpresa::Clase clase_ante_empresa(std::string_view w, MemoriaDeUnionDeEmpresa& memoria) {
  // Unused slots are skipped by their flag, as their blank text would otherwise answer for an
  // empty word.
  for (const MemoriaDeUnionDeEmpresa::Entrada& e : memoria.entradas)
    if (e.usada && e.palabra == w) return e.clase;
  MemoriaDeUnionDeEmpresa::Entrada& e = memoria.entradas[memoria.siguiente];
  // The slots are refilled in turn: once all are taken, the next new word replaces the oldest.
  memoria.siguiente = (memoria.siguiente + 1) % std::size(memoria.entradas);
  e.palabra.assign(w);
  e.usada = true;
  e.clase = clase_de_la_palabra_ante_empresa(w);
  return e.clase;
}

}  // namespace

size_t inicio_de_empresa_alemana(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t b) {
  MemoriaDeUnionDeEmpresa memoria;
  return inicio_de_empresa_alemana(texto, fichas, b, memoria);
}

// In "in 80331 München Müller Bau GmbH" with b at "Bau", the first step takes "Müller"; the second
// finds the five digits before "München" and stops, so the answer is "Müller". A b past the end
// comes back unchanged.
size_t inicio_de_empresa_alemana(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t b,
                                 MemoriaDeUnionDeEmpresa& memoria) {
  size_t primera = b;
  if (b >= fichas.size()) return b;
  for (size_t paso = 1; paso <= kPasosHaciaAtras && primera > 0; ++paso) {
    const size_t c = primera - 1;
    if (!es_hueco_de_corte_de_linea(texto, fichas, primera)) break;
    // The first step may cross a line break freely, as a broken word needs. Later steps cross one
    // only if the line above is in capitals: "MEYER\nMüller Bau" reaches "MEYER", "Hans
    // Meyer\nMüller Bau" stays at "Müller".
    if (paso > 1 && hueco_antes(texto, fichas, primera).find('\n') != std::string_view::npos &&
        !linea_previa_en_mayusculas(texto, fichas[c].fin))
      break;
    // A word before four or five digits stops the walk, whatever the word; past that the
    // answer is the word's own.
    if (c > 0 && son_cifras_ascii_de_largo(ficha(texto, fichas, c - 1), 4, 5)) break;
    const MemoriaDeUnionDeEmpresa::Clase clase = clase_ante_empresa(ficha(texto, fichas, c), memoria);
    if (clase == MemoriaDeUnionDeEmpresa::Clase::kAbre) return c;
    if (clase == MemoriaDeUnionDeEmpresa::Clase::kCorta) break;
    primera = c;
  }
  return primera;
}

namespace {

std::string_view primera_palabra(std::string_view linea) noexcept {
  size_t fin = 0;
  while (fin < linea.size()) {
    size_t sig = 0;
    if (es_espacio(leer_caracter(linea, fin, &sig))) break;
    fin = sig;
  }
  return linea.substr(0, fin);
}

}  // namespace

std::optional<RangoDeBytes> nombre_en_la_linea_siguiente(std::string_view texto, size_t posicion,
                                                         const NombreAlPrincipio& nombre_al_principio) {
  // Clamped because `substr` throws when its start lies past the end.
  size_t p = std::min(posicion, texto.size());
  while (p < texto.size() && (texto[p] == ' ' || texto[p] == '\t')) ++p;
  // At most one line break is passed. With an empty line in between, p stops at the second break,
  // the line comes out empty and there is no name.
  if (texto.substr(p).starts_with("\r\n")) {
    p += 2;
  } else if (p < texto.size() && texto[p] == '\n') {
    p += 1;
  }
  while (p < texto.size() && (texto[p] == ' ' || texto[p] == '\t')) ++p;
  size_t fin = texto.find_first_of("\r\n", p);
  if (fin == std::string_view::npos) fin = texto.size();
  while (fin > p && (texto[fin - 1] == ',' || texto[fin - 1] == '.' || texto[fin - 1] == ' ' || texto[fin - 1] == '\t'))
    --fin;
  if (fin == p) return std::nullopt;
  const std::string_view linea = texto.substr(p, fin - p);
  const std::string_view primera = primera_palabra(linea);
  if (es_tratamiento(primera) || termina_en_terminacion_fija(primera)) return std::nullopt;
  if (primera.size() < linea.size()) {
    if (nombre_al_principio.buscar == nullptr) return std::nullopt;
    // The finder sees only the line, so its offsets count from the line's start and must cover it
    // whole: in "Klaus Weber GmbH" a name of 11 bytes out of 16 is refused.
    const auto nombre = nombre_al_principio.buscar(nombre_al_principio.contexto, linea);
    if (!nombre || nombre->inicio != 0 || nombre->fin != linea.size()) return std::nullopt;
    if (contiene_palabra_excluida(linea) || contiene_palabra_de_empresa(linea)) return std::nullopt;
    return RangoDeBytes{p, fin};
  }
  // From here the line is a single word and the finder is not asked, so a null `buscar` does not
  // matter.
  if (!es_palabra_capitalizada(linea) || es_palabra_comun(linea) ||
      palabra_en_tabla(datos::huellas_de_palabras_corrientes, linea) || termina_en_terminacion_fija(linea) ||
      clave_en_lista_velada(linea))
    return std::nullopt;
  return RangoDeBytes{p, fin};
}

}  // namespace motor
