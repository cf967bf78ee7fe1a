/*
 * Answers questions about the surroundings of a candidate: which key words, labels or phrases
 * stand before it, what lies between two words, and which digit groups join into one number. Many
 * functions take the text with its word spans and an index into them, while others walk back
 * character by character from a byte offset. The key-word and previous-word walks stop at a line
 * break, so a word on another line does not count for them. List lookups go through a folding
 * helper or receive words folded beforehand, and summaries of a list can turn words away before
 * the list itself is read. The functions keep no state of their own; those that resume a walk do
 * so through an index the caller holds.
 */
#include "motor/reglas/paises/contexto_del_candidato.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"
#include "motor/reglas/paises/senales_de_pais.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

// How many words before the candidate the key-word walk looks at.
constexpr size_t kFichasDeLaClave = 4;
constexpr size_t kCaracteresFinales = 5;  // a phrase ends fewer than this many characters before n
// A gap is given up on reaching its 41st character, so 40 characters are the longest that is read.
constexpr size_t kHuecoMaximo = 41;

// memchr reads wide blocks, which is what long gaps want; most gaps are one space, for
// which the call would cost more than the byte.
bool hay_salto(std::string_view texto, size_t desde, size_t hasta) noexcept {
  // An empty or reversed range holds no break. The test also keeps the unsigned subtraction below
  // from wrapping around.
  if (hasta <= desde) return false;
  if (hasta - desde == 1) return texto[desde] == '\n';
  return std::memchr(texto.data() + desde, '\n', hasta - desde) != nullptr;
}

// `buscar_plegado_en_lista_velada` without its folded copy for the common word: an ASCII
// word folds to its lower case, which fits on the stack; any other goes the long way.
bool en_lista_plegada(const ListaVelada& lista, std::string_view palabra,
                      const PrimerasDeLista* primeras = nullptr) noexcept {
  constexpr size_t kLargoEnPila = 64;
  // Folding never lengthens a word and keeps an ASCII letter first, in lower case: both ways
  // below turn away a word shorter than every entry or opening with a letter none opens
  // with, so most words are turned away here, before they are read.
  if (palabra.size() < lista.mas_corta) return false;
  if (!palabra.empty()) {
    // Setting bit 0x20 folds an ASCII capital, and the unsigned subtraction sends every byte that
    // is no letter to 26 or above. "C" is 0x43, becomes 0x63 and gives 2, the third bit of the
    // initials.
    const unsigned letra = (static_cast<unsigned char>(palabra[0]) | 0x20u) - 'a';
    if (letra < 26 && ((lista.iniciales >> letra) & 1u) == 0) return false;
    // Either way folds an ASCII first byte to its lower case and keeps it first, so the
    // list's first bytes turn away a word opening with a digit or a sign before it is read.
    const unsigned char c = static_cast<unsigned char>(palabra[0]);
    // A first byte of 0x80 or more may change when folded, so the bit set can say nothing about it
    // and the word goes on.
    if (primeras != nullptr && c < 0x80) {
      const unsigned char f = static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(c)));
      if (((primeras->bits[f / 64] >> (f % 64)) & 1) == 0) return false;
    }
  }
  if (palabra.empty() || palabra.size() > kLargoEnPila) return buscar_plegado_en_lista_velada(lista, palabra);
  char plegada[kLargoEnPila];
  for (size_t k = 0; k < palabra.size(); ++k) {
    // One non-ASCII byte anywhere drops the copy made so far; the general lookup then folds the
    // whole word itself.
    if (static_cast<unsigned char>(palabra[k]) >= 0x80) return buscar_plegado_en_lista_velada(lista, palabra);
    plegada[k] = a_minuscula_ascii(palabra[k]);
  }
  if (lista.cuantas == 0) return false;
  if (primeras != nullptr) {
    const unsigned char c = static_cast<unsigned char>(plegada[0]);
    if (((primeras->bits[c / 64] >> (c % 64)) & 1) == 0) return false;
  }
  // The copy has no terminating zero, so its length must travel with it.
  return buscar_en_lista_velada(lista, std::string_view(plegada, palabra.size())).has_value();
}

// Tries the words before word i, nearest first, and stops at the first that the test accepts. A
// line break in front of the word last reached ends the walk with false. The index i must be that
// of an existing word, because its start bounds the first gap.
template <typename Prueba>
bool clave_entre_las_anteriores(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                Prueba&& es_clave) {
  // For i = 6 the limit is 2 and the walk reads words 5, 4, 3 and 2; for i below 4 it ends at word
  // 0.
  const size_t inferior = i < kFichasDeLaClave ? 0 : i - kFichasDeLaClave;
  // The comparison comes before the decrement, so i = 0 reads nothing and the unsigned index is
  // not used after wrapping.
  for (size_t j = i; j-- > inferior;) {
    if (hay_salto(texto, fichas[j].fin, fichas[j + 1].inicio)) return false;
    // The tokens are the words of the text, cut on character boundaries when the list was
    // made; the walk reads each of them up to four times, so it checks only their range.
    const TramoDePalabra w = fichas[j];
    // The view below is built from a raw pointer, which checks nothing, so this test has to stand
    // before it.
    if (w.fin > texto.size() || w.inicio > w.fin) [[unlikely]]
      parar_por_tramo_roto(texto, w.inicio, w.fin);
    if (es_clave(std::string_view(texto.data() + w.inicio, w.fin - w.inicio))) return true;
  }
  return false;
}

bool letra_o_cifra_antes(std::string_view texto, size_t posicion) noexcept {
  size_t antes = 0;
  return es_letra_o_cifra(leer_caracter_anterior(texto, posicion, &antes));
}

// A word of a label line: letters and digits, and the ordinal signs of "Nº" and "N°".
bool es_de_palabra_de_linea(char32_t c) noexcept { return es_letra_o_cifra(c) || c == 0xBA || c == 0xB0; }

// The label part of `etiqueta_con_dos_puntos`, all but the Peru signal.
bool etiqueta_listada(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                      const ListaVelada& etiquetas) {
  // Only spaces and tabs may lie between the colon and the word; a line break there means there is
  // no label.
  size_t p = fichas[i].inicio;
  while (p > 0 && (texto[p - 1] == ' ' || texto[p - 1] == '\t')) --p;
  if (p == 0 || texto[p - 1] != ':') return false;
  const std::string_view antes = texto.substr(0, p - 1);
  // White space between the label and its colon is dropped, so "RUC : 123" is read like "RUC:
  // 123".
  size_t fin = antes.size();
  while (fin > 0) {
    size_t a = 0;
    if (!es_espacio(leer_caracter_anterior(antes, fin, &a))) break;
    fin = a;
  }
  // The label is the run of letters that ends here; only its last word is looked up. With no
  // letter before the colon, as in "12:", inicio stays equal to fin and the answer is false.
  size_t inicio = fin;
  while (inicio > 0) {
    size_t a = 0;
    if (!es_letra(leer_caracter_anterior(antes, inicio, &a))) break;
    inicio = a;
  }
  if (inicio == fin || !en_lista_plegada(etiquetas, antes.substr(inicio, fin - inicio))) return false;
  // A word containing a hyphen is refused even after a listed label.
  return texto_de_la_palabra(texto, fichas[i]).find('-') == std::string_view::npos;
}

// The four words form a set of 256 bits, one for each byte value: "a" is 97 and falls in word 1,
// bit 33.
void marcar(uint64_t (&bits)[4], unsigned char c) noexcept { bits[c / 64] |= uint64_t{1} << (c % 64); }
bool marcado(const uint64_t (&bits)[4], unsigned char c) noexcept { return (bits[c / 64] >> (c % 64)) & 1; }

// False only when the word ending at `a` is plain ASCII, whole, short enough to stand whole
// in the window, and fits no last word of the list. Non-ASCII words are left to the window.
bool final_posible(std::string_view texto, size_t a, const FinalesDeLista& f) noexcept {
  // True means undecided here: the caller then reads the window and the list. Only a word that can
  // be judged whole from its ASCII bytes may give false.
  if (a == 0 || !es_alfanumerico_ascii(texto[a - 1])) return true;
  constexpr size_t kLargoSeguro = 35;  // plus up to four characters after it: inside the 40
  size_t s = a;
  while (s > 0 && a - s <= kLargoSeguro && es_alfanumerico_ascii(texto[s - 1])) --s;
  // The loop above can count one byte past the limit, to 36, and that extra byte is how a word too
  // long is known.
  if (a - s > kLargoSeguro) return true;
  // A non-ASCII byte before the run means the word began earlier: in "cédula" the run is only
  // "dula", whose length and first letter would mislead the test.
  if (s > 0 && static_cast<unsigned char>(texto[s - 1]) >= 0x80) return true;
  const auto plegar = [](char c) { return static_cast<unsigned char>(a_minuscula_ascii(c)); };
  // Length, first and last byte are tested apart, so a word may pass with traits of different
  // entries; that costs only the full lookup. The shift is at most 35 and stays clear of bit 63,
  // which stands for all longer words.
  return ((f.largos >> (a - s)) & 1) && marcado(f.primeros, plegar(texto[s])) &&
         marcado(f.ultimos, plegar(texto[a - 1]));
}

// Declared ahead because the public functions below call it before its body appears.
bool frase_con_finales(std::string_view texto, size_t n, const ListaVelada& lista, const FinalesDeLista* finales);

}  // namespace

bool palabra_clave_antes(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                         std::span<const std::string_view> lista) {
  // Compares each word with the entries in turn, without the early refusals of the list form
  // below, so its cost grows with the length of the list.
  return clave_entre_las_anteriores(texto, fichas, i, [&](std::string_view t) {
    for (const std::string_view e : lista)
      if (igual_plegado(t, e)) return true;
    return false;
  });
}

bool palabra_clave_antes(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                         const ListaVelada& lista) {
  return clave_entre_las_anteriores(texto, fichas, i,
                                    [&](std::string_view t) { return en_lista_plegada(lista, t); });
}

// Collects the first byte of each entry into a bit set that a caller can build once and pass to
// many lookups. The lookup folds a word's first byte before testing it, so the entries have to be
// stored folded, or words that match them would be turned away.
PrimerasDeLista primeras_de_lista(const ListaVelada& lista) {
  PrimerasDeLista p;
  alguna_entrada_velada(lista, [&](std::string_view entrada) {
    if (!entrada.empty()) {
      const unsigned char c = static_cast<unsigned char>(entrada.front());
      p.bits[c / 64] |= uint64_t{1} << (c % 64);
    }
    // The visit is wanted for its side effect, so no entry is reported as a match.
    return false;
  });
  return p;
}

// The first bytes must have been made from this same list; those of another would turn away words
// that the list contains.
bool palabra_clave_antes(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                         const ListaVelada& lista, const PrimerasDeLista& primeras) {
  return clave_entre_las_anteriores(texto, fichas, i,
                                    [&](std::string_view t) { return en_lista_plegada(lista, t, &primeras); });
}

ClaveConRelleno palabra_clave_antes_con_relleno(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                size_t i, const ListaVelada& claves) {
  // Callers that name no filler list get the shared one.
  return palabra_clave_antes_con_relleno(texto, fichas, i, claves, datos::rellenos_de_palabra_clave);
}

ClaveConRelleno palabra_clave_antes_con_relleno(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                size_t i, const ListaVelada& claves, const ListaVelada& rellenos) {
  // The list is wrapped as a test and passed to the overload that takes one, so the words go
  // through the same quick refusals as in the plain key-word walk.
  return palabra_clave_antes_con_relleno(
      texto, fichas, i, [&](std::string_view t) { return en_lista_plegada(claves, t); }, rellenos);
}

bool token_en_lista_plegada(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                            const ListaVelada& lista) noexcept {
  return en_lista_plegada(lista, texto_de_la_palabra(texto, fichas[i]));
}

// Summarises the last word of each entry by length, first byte and last byte, for the quick
// refusal in the phrase test. An entry "cedula de identidad" gives length 9, first byte "i" and
// last byte "d".
FinalesDeLista finales_de_lista(const ListaVelada& lista) {
  FinalesDeLista f;
  alguna_entrada_velada(lista, [&](std::string_view entrada) {
    const size_t espacio = entrada.rfind(' ');
    const std::string_view ultima = espacio == std::string_view::npos ? entrada : entrada.substr(espacio + 1);
    // An entry ending in a space has no last word, and front and back may not be called on an
    // empty view.
    if (ultima.empty()) return false;
    // Lengths of 63 and more share one bit, since shifting a 64-bit value by 64 or more is
    // undefined.
    f.largos |= uint64_t{1} << std::min<size_t>(ultima.size(), 63);
    marcar(f.primeros, static_cast<unsigned char>(ultima.front()));
    marcar(f.ultimos, static_cast<unsigned char>(ultima.back()));
    return false;
  });
  return f;
}

bool frase_velada_antes(std::string_view texto, size_t n, const ListaVelada& lista) {
  return frase_con_finales(texto, n, lista, nullptr);
}

// The endings must come from the same list, because they can refuse a phrase before the list is
// looked at.
bool frase_velada_antes(std::string_view texto, size_t n, const ListaVelada& lista, const FinalesDeLista& finales) {
  return frase_con_finales(texto, n, lista, &finales);
}

namespace {

bool frase_con_finales(std::string_view texto, size_t n, const ListaVelada& lista, const FinalesDeLista* finales) {
  // The phrase must end fewer than five characters before n on the same line, so the walk
  // back to its last letter or digit gives up as soon as either limit is passed.
  size_t a = n;
  // Up to four characters that are neither letter nor digit may stand between the phrase and n;
  // the fifth gives false. For "CI: 123" with n on the "1", the walk passes the space and the
  // colon and leaves a just after the "I".
  for (size_t caracteres = 0; a > 0; ++caracteres) {
    size_t antes = 0;
    const char32_t c = leer_caracter_anterior(texto, a, &antes);
    if (es_letra_o_cifra(c)) break;
    if (c == '\n' || caracteres + 1 >= kCaracteresFinales) return false;
    a = antes;
  }
  if (lista.cuantas == 0) return false;
  // This test reads the word that ends at a, so it must follow the walk that finds that end; it
  // comes before the window because the window costs more.
  if (finales != nullptr && !final_posible(texto, a, *finales)) return false;

  // The buffer is declared in this scope so that it lives as long as the joined words, which may
  // be a view into it.
  char ventana[kVentanaDeCuarenta];
  const std::string_view unidas = palabras_de_la_ventana(texto, a, letra_o_cifra_antes, ventana);
  return cola_de_palabras_en_lista(unidas, lista);
}

}  // namespace

// Nothing and an empty string mean different things: nothing when the words are out of order, a
// line break lies between them or the gap is too long; an empty string when the gap was read and
// holds no word.
std::optional<std::string> palabras_entre_tokens(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                 size_t i, size_t j) {
  const size_t desde = fichas[i].fin, hasta = fichas[j].inicio;
  if (hasta < desde || hay_salto(texto, desde, hasta)) return std::nullopt;
  const std::string_view hueco = texto.substr(desde, hasta - desde);
  size_t caracteres = 0;
  for (size_t p = 0; p < hueco.size(); ++caracteres) {
    // The limit counts characters, not bytes, so an accented letter counts once. It also ends the
    // walk early on a long gap, before anything is folded.
    if (caracteres + 1 >= kHuecoMaximo) return std::nullopt;
    leer_caracter(hueco, p, &p);
  }
  const std::string plegado = plegar_a_palabras(hueco);
  // The words are joined again with one space each, so a gap of " de   la " gives "de la" whatever
  // its spacing was.
  std::string unidas;
  for (const std::string_view w : trozos_sin_blancos(plegado)) {
    if (!unidas.empty()) unidas += ' ';
    unidas += w;
  }
  return unidas;
}

bool etiqueta_con_dos_puntos(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) {
  return etiqueta_con_dos_puntos(texto, fichas, i, datos::etiquetas_con_dos_puntos);
}

bool etiqueta_con_dos_puntos(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                             const ListaVelada& etiquetas) {
  // The country signal looks at the whole text, so it is asked only after the label beside the
  // word has matched.
  return etiqueta_listada(texto, fichas, i, etiquetas) && !senales_de_peru(texto);
}

bool etiqueta_con_dos_puntos(const PasadaDeLasReglas& p, size_t i) {
  // The same order as above, but the signal is asked of the run instead of the bare text.
  return etiqueta_listada(p.texto, p.palabras, i, datos::etiquetas_con_dos_puntos) && !senales_de_peru(p);
}

bool linea_sin_etiqueta_ajena(std::string_view texto, size_t a) {
  return linea_sin_etiqueta_ajena(texto, a, datos::enlaces_de_rotulo, datos::rotulos_ajenos_de_linea);
}

bool linea_sin_etiqueta_ajena(std::string_view texto, size_t a, const ListaVelada& enlaces,
                              const ListaVelada& etiquetas) {
  // The line's words are read back from `a`, and only as far as the answer needs: the link
  // words at the end, the word before them, and two more. A line of more link words than
  // anyone writes before a value counts as one of link words alone.
  constexpr size_t kEnlacesLeidos = 32;
  // This offset is shared with the lambda below: each call moves it left past one more word, so
  // the calls must keep their order.
  size_t p = a;
  // Gives the next word to the left as a view of the text, unfolded. At a line break it returns
  // without moving past it, so further calls on the same line also give nothing.
  const auto anterior = [&]() -> std::optional<std::string_view> {
    for (;;) {  // back over the separators, not past the line's start
      if (p == 0) return std::nullopt;
      size_t q = 0;
      const char32_t c = leer_caracter_anterior(texto, p, &q);
      if (c == '\n') return std::nullopt;
      if (es_de_palabra_de_linea(c)) break;
      p = q;
    }
    const size_t fin = p;
    while (p > 0) {
      size_t q = 0;
      if (!es_de_palabra_de_linea(leer_caracter_anterior(texto, p, &q))) break;
      p = q;
    }
    return texto.substr(p, fin - p);
  };
  const auto enlace = [&](std::string_view w) { return en_lista_plegada(enlaces, w); };

  std::optional<std::string_view> w = anterior();
  if (!w) return true;  // no word on the line
  // Noted now because the loop below moves w off the last word.
  const bool ultima_es_enlace = enlace(*w);
  // Goes back over the link words; the 33rd ends the search with true. When the loop finishes
  // normally, w is the first word that is no link, or nothing.
  for (size_t leidos = 0; w && enlace(*w); w = anterior())
    if (++leidos > kEnlacesLeidos) return true;
  if (!w) return true;  // only link words: no label
  // A word that is not in the label list settles the question at once; the rest only weighs a
  // listed label.
  if (!en_lista_plegada(etiquetas, *w)) return true;

  // A link word between the label and the value counts as much as a colon. Past the return below,
  // therefore, the label itself is the last word before the value.
  bool dos_puntos = ultima_es_enlace;
  // Walks from the value again with its own offset, leaving p where the word reader needs it.
  // Digits and signs are passed over, while a letter or a line break ends the search.
  for (size_t q = a; !dos_puntos && q > 0;) {  // back to the last letter before `a`
    size_t r = 0;
    const char32_t c = leer_caracter_anterior(texto, q, &r);
    if (es_letra(c) || c == '\n') break;
    dos_puntos = c == ':';
    q = r;
  }
  if (dos_puntos) return true;
  const std::optional<std::string_view> antes = anterior();
  if (!antes) return true;  // the label begins the line
  if (enlace(*antes)) return true;
  // Only a link word followed by "de" excuses the label from here on. Any other word before the
  // label gives false, and so does a line that opens with "de".
  if (!igual_plegado(*antes, "de")) return false;
  const std::optional<std::string_view> antes_de_de = anterior();
  return antes_de_de && enlace(*antes_de_de);
}

bool credenciales_en_la_linea_anterior(std::string_view texto, size_t p) {
  size_t q = p;
  // Only white space may lie between p and the start of its line, so a position in mid-line gives
  // false, as does the first line of the text.
  for (;;) {
    if (q == 0) return false;
    size_t antes = 0;
    const char32_t c = leer_caracter_anterior(texto, q, &antes);
    q = antes;
    if (c == '\n') break;
    if (!es_espacio(c)) return false;
  }
  // q is now the offset of the line break itself, so the prefix ends before it and rfind finds the
  // break that opens the previous line. In "credenciales\n x" q is 12, no earlier break exists and
  // the line runs from 0 to 12. Only the line directly above is read, even when it is blank.
  const size_t salto = texto.substr(0, q).rfind('\n');
  const size_t comienzo = salto == std::string_view::npos ? 0 : salto + 1;
  // The line is folded first, so the lower-case words below also match capitals.
  const std::string plegada = plegar_a_palabras(texto.substr(comienzo, q - comienzo));
  for (const std::string_view w : trozos_sin_blancos(plegada))
    if (w == "credenciales" || w == "credencial") return true;
  return false;
}

std::vector<std::string> palabras_previas(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                          size_t n) {
  std::vector<std::string> previas;
  // The bound k <= i keeps i - k from wrapping around when fewer than n words come before. The
  // result runs from the nearest word outwards: element 0 is word i - 1.
  for (size_t k = 1; k <= n && k <= i; ++k) {
    // A line break ends the collection but keeps the words already gathered on this side of it.
    if (hay_salto(texto, fichas[i - k].fin, fichas[i - k + 1].inicio)) break;
    previas.push_back(plegar_alfanumerico(texto_de_la_palabra(texto, fichas[i - k])));
  }
  return previas;
}

std::vector<PalabraPrevia> palabras_previas_con_bruto(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                      size_t i, size_t n) {
  std::vector<PalabraPrevia> previas;
  for (size_t k = 1; k <= n && k <= i; ++k) {
    if (hay_salto(texto, fichas[i - k].fin, fichas[i - k + 1].inicio)) break;
    const std::string_view w = texto_de_la_palabra(texto, fichas[i - k]);
    // Both forms come from the same word: the folded one for list lookups, the raw one with its
    // ASCII letters and digits in the case they were written.
    previas.push_back({plegar_alfanumerico(w), solo_alfanumerico(w)});
  }
  return previas;
}

bool palabra_previa_en_lista(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, size_t n,
                             const ListaVelada& lista) {
  // One word folded at a time: the walk ends at the first found.
  for (size_t k = 1; k <= n && k <= i; ++k) {
    // The nearer words have already been tested without a match, so a line break here can answer
    // false directly.
    if (hay_salto(texto, fichas[i - k].fin, fichas[i - k + 1].inicio)) return false;
    if (buscar_en_lista_velada(lista, plegar_alfanumerico(texto_de_la_palabra(texto, fichas[i - k])))) return true;
  }
  return false;
}

namespace {

// Whether `a` followed directly by `b` is an entry; a short pair is joined on the stack.
bool juntas_en_lista(const ListaVelada& lista, std::string_view a, std::string_view b) {
  const size_t largo = a.size() + b.size();
  // A pair outside the range of entry lengths cannot match, so it is refused before anything is
  // joined.
  if (largo < lista.mas_corta || largo > lista.mas_larga) return false;
  char juntas[64];
  if (largo <= sizeof(juntas)) {
    std::memcpy(juntas, a.data(), a.size());
    std::memcpy(juntas + a.size(), b.data(), b.size());
    return buscar_en_lista_velada(lista, std::string_view(juntas, largo)).has_value();
  }
  std::string unidas(a);
  unidas += b;
  return buscar_en_lista_velada(lista, unidas).has_value();
}

}  // namespace

bool par_de_palabras_previas_en_lista(std::span<const PalabraPrevia> previas, const ListaVelada& lista) {
  // The words run from nearest to farthest, so j + 1 stands before j in the text and is joined
  // first: for "pass port 123" the elements are "port" and "pass", and the entry sought is
  // "passport". Writing j + 1 < size also covers an empty list, where size - 1 would wrap around.
  for (size_t j = 0; j + 1 < previas.size(); ++j)
    if (juntas_en_lista(lista, previas[j + 1].plegada, previas[j].plegada)) return true;
  return false;
}

bool par_de_palabras_previas_en_lista(const PreviasDeLaLinea& previas, const ListaVelada& lista) {
  // The same joining order as above, on the form that holds the line's earlier words.
  for (size_t j = 0; j + 1 < previas.size(); ++j)
    if (juntas_en_lista(lista, previas.plegada(j + 1), previas.plegada(j))) return true;
  return false;
}

bool ambas_palabras_entre_previas(const PreviasDeLaLinea& previas, std::string_view a, std::string_view b) noexcept {
  return previas.presente(a) && previas.presente(b);
}

bool alguna_en_bruto_en_literales(const PreviasDeLaLinea& previas,
                                  std::initializer_list<std::string_view> literales) noexcept {
  return previas.alguna_en_bruto(literales);
}

bool ambas_palabras_entre_previas(std::span<const PalabraPrevia> previas, std::string_view a, std::string_view b) {
  bool hay_a = false, hay_b = false;
  // The two words may stand in either order and need not be neighbours; if a and b are equal, one
  // occurrence is enough.
  for (const PalabraPrevia& v : previas) hay_a = hay_a || v.plegada == a, hay_b = hay_b || v.plegada == b;
  return hay_a && hay_b;
}

bool alguna_en_bruto_en_literales(std::span<const PalabraPrevia> previas,
                                  std::initializer_list<std::string_view> literales) {
  for (const PalabraPrevia& v : previas)
    for (const std::string_view l : literales)
      if (v.en_bruto == l) return true;
  return false;
}

bool tiene_caracter_ajeno_a_nombre(std::string_view w) noexcept {
  // An empty word contains nothing foreign and gives false.
  for (size_t q = 0; q < w.size();) {
    size_t sig = 0;
    const char32_t c = leer_caracter(w, q, &sig);
    q = sig;
    // For ASCII the bit 0x20 folds capitals, and the neighbours of the letters still fall outside:
    // "@" becomes 0x60 and "[" becomes 0x7B. Digits reach the final return and count as foreign.
    if ((c < 0x80 && (c | 0x20) >= 'a' && (c | 0x20) <= 'z') || (c >= 0x80 && es_letra(c))) continue;
    // Apostrophes, straight or curly, hyphens and dots occur inside names. Marks are let through
    // because an accent may be written as a character of its own after its letter.
    if (c == '\'' || c == '-' || c == '.' || c == 0x2019 || es_marca(c)) continue;
    return true;
  }
  return false;
}

bool palabra_siguiente_en_lista(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, size_t s,
                                size_t e, const ListaVelada& lista) {
  const size_t fin = fichas[i].fin;
  // The range must start exactly one byte after word i and that byte must be a space; a tab, a
  // line break or two spaces give false.
  if (s != fin + 1 || texto[fin] != ' ') return false;
  // Expects s <= e: a reversed range would wrap the length around and take the rest of the text.
  return buscar_en_lista_velada(lista, plegar_alfanumerico(texto.substr(s, e - s))).has_value();
}

bool sin_salto_entre_palabras(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                              size_t j) noexcept {
  // If word j does not come after word i, the range is empty and the answer is true.
  return !hay_salto(texto, fichas[i].fin, fichas[j].inicio);
}

bool junto_a_otro_numero(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                         size_t fin) noexcept {
  size_t k = i;  // the candidate's own words end at `fin` or before
  while (k < fichas.size() && fichas[k].fin <= fin) ++k;
  // k is now the first word that ends past the candidate. A neighbour counts only if it is all
  // ASCII digits, so "12a" beside the candidate is no other number.
  if (un_espacio_antes(texto, fichas, fin, k) && son_cifras_ascii(texto_de_la_palabra(texto, fichas[k]))) return true;
  return i > 0 && un_espacio_antes(texto, fichas, fichas[i - 1].fin, i) &&
         son_cifras_ascii(texto_de_la_palabra(texto, fichas[i - 1]));
}

bool acaba_en_uno_de(std::u32string_view conjunto, std::string_view texto, size_t posicion) noexcept {
  if (posicion == 0) return false;
  size_t antes = 0;
  // The last character is decoded whole before the comparison, so a sign of several bytes in UTF-8
  // can be a member of the set.
  return conjunto.find(leer_caracter_anterior(texto, posicion, &antes)) != std::u32string_view::npos;
}

// Finds the next gap between two words, up to word ultima, that is not the single space expected,
// and returns the offset where it begins. The index is the caller's and moves on, so repeated
// calls list the gaps: with words 0 to 3 and a double space after word 1, the first call returns
// the end of word 1 and leaves i at 2, the second returns nothing and leaves i at 3.
std::optional<size_t> hueco_irregular_entre_palabras(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                     size_t& i, size_t ultima) noexcept {
  while (i < ultima) {
    const size_t k = i++;
    if (!un_espacio_antes(texto, fichas, fichas[k].fin, k + 1)) return fichas[k].fin;
  }
  return std::nullopt;
}

std::optional<size_t> siguiente_palabra_de_dos_letras(std::span<const std::string> palabras, size_t& k,
                                                      std::string_view dos) noexcept {
  while (k < palabras.size()) {
    // k is advanced before the comparison, so after a find the next call resumes at the following
    // word instead of finding the same one again.
    const size_t j = k++;
    if (palabras[j].size() == 2 && palabras[j] == dos) return j;
  }
  return std::nullopt;
}

// Reads one word per call and leaves the offset just after it. With " Ana, 12" the first call
// returns "ana" and leaves the offset at 4, the second returns "12" and the third nothing.
std::optional<std::string> siguiente_palabra_plegada(std::string_view rango, size_t& posicion) {
  while (posicion < rango.size()) {
    size_t sig = 0;
    if (es_letra_o_cifra(leer_caracter(rango, posicion, &sig))) break;
    posicion = sig;
  }
  if (posicion >= rango.size()) return std::nullopt;
  const size_t inicio = posicion;
  while (posicion < rango.size()) {
    size_t sig = 0;
    if (!es_letra_o_cifra(leer_caracter(rango, posicion, &sig))) break;
    posicion = sig;
  }
  // The view is cut at character boundaries, because both loops move by whole characters.
  return plegar_alfanumerico(rango.substr(inicio, posicion - inicio));
}

std::string solo_cifras(std::string_view rango) {
  std::string r;
  for (const char c : rango)
    if (es_cifra_ascii(static_cast<unsigned char>(c))) r.push_back(c);
  return r;
}

// n counts bytes of the range, not digits: "12.345" with n = 4 is cut to "12.3" and gives "123". A
// range shorter than n is taken whole.
std::string cifras_del_principio(std::string_view rango, size_t n) { return solo_cifras(rango.substr(0, n)); }

// Keeps ASCII letters and digits only, so "Nº" becomes "N" and accented letters drop out. Case is
// left as written.
std::string solo_alfanumerico(std::string_view rango) {
  std::string r;
  for (const char c : rango)
    if (es_alfanumerico_ascii(static_cast<unsigned char>(c))) r.push_back(c);
  return r;
}

std::optional<CifrasJuntas> grupos_de_cifras(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                             std::span<const size_t> tamanos) {
  CifrasJuntas r;
  // Asking for no groups succeeds with an empty result instead of failing.
  if (tamanos.empty()) return r;
  const std::optional<size_t> ultima = grupos_en_su_sitio::ultima(texto, fichas, i, tamanos);
  if (!ultima) return std::nullopt;
  // The groups are gathered on the stack and the string is made once: appending them one
  // by one cost a call each.
  constexpr size_t kEnPila = 64;
  char pila[kEnPila];
  size_t juntas = 0;
  for (size_t k = i; k <= *ultima && juntas <= kEnPila; ++k) {
    const std::string_view g = texto_de_la_palabra(texto, fichas[k]);
    // One above the capacity serves as the mark for "does not fit" and also ends the loop. Groups
    // of 30, 30 and 10 digits reach 60, the third would make 70, and the string is built from the
    // words instead; exactly 64 still fits.
    if (juntas + g.size() > kEnPila) {
      juntas = kEnPila + 1;
      break;
    }
    for (const char c : g) pila[juntas++] = c;
  }
  if (juntas <= kEnPila) {
    r.cifras.assign(pila, juntas);
  } else {
    // Starts again from the first group, since what was gathered on the stack is incomplete.
    for (size_t k = i; k <= *ultima; ++k) r.cifras += texto_de_la_palabra(texto, fichas[k]);
  }
  r.fin = fichas[*ultima].fin;
  return r;
}

std::optional<CifrasJuntas> grupos_de_cifras(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                             std::initializer_list<size_t> tamanos) {
  // The list's array lives until the call is over, so the span may point into it.
  return grupos_de_cifras(texto, fichas, i, std::span<const size_t>(tamanos.begin(), tamanos.size()));
}

// Joins word i with the digit words after it, each one space from the last, while the total stays
// within the limit. The first word is taken whole even if it alone is longer than the limit, so
// the result can exceed it in that case.
std::optional<CifrasJuntas> cifras_seguidas(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                            size_t maximo) {
  if (i >= fichas.size()) return std::nullopt;
  const std::string_view primera = texto_de_la_palabra(texto, fichas[i]);
  if (!son_cifras_ascii(primera)) return std::nullopt;
  CifrasJuntas r{std::string(primera), fichas[i].fin};
  for (size_t k = i + 1; r.cifras.size() < maximo && k < fichas.size(); ++k) {
    const std::string_view w = texto_de_la_palabra(texto, fichas[k]);
    // A group is taken whole or not at all: with a limit of 8, "123 456 789" gives "123456",
    // because the third group would make nine digits, and the end is that of "456".
    if (!un_espacio_antes(texto, fichas, fichas[k - 1].fin, k) || !son_cifras_ascii(w) ||
        r.cifras.size() + w.size() > maximo)
      break;
    r.cifras += w;
    r.fin = fichas[k].fin;
  }
  return r;
}

// The finales are the digit counts after which a separator may stand, though none has to. With 2
// and 5, "12-345.6" gives "123456" marked as separated, "123456" passes unmarked, and "1-23456"
// gives nothing.
std::optional<CifrasSeparadas> cifras_con_separadores(std::string_view rango, std::span<const size_t> finales) {
  if (rango.empty()) return std::nullopt;
  CifrasSeparadas r;
  bool tras_cifra = false;
  for (const char c : rango) {
    if (es_cifra_ascii(static_cast<unsigned char>(c))) {
      r.cifras.push_back(c);
      tras_cifra = true;
      continue;
    }
    const bool en_un_final = std::find(finales.begin(), finales.end(), r.cifras.size()) != finales.end();
    // Requiring a digit just before refuses a leading separator and two in a row, even where the
    // digit count would allow one.
    if ((c != '-' && c != '.') || !tras_cifra || !en_un_final) return std::nullopt;
    r.separada = true;
    tras_cifra = false;
  }
  if (!tras_cifra) return std::nullopt;  // a trailing separator
  return r;
}

std::optional<CifrasSeparadas> cifras_con_separadores(std::string_view rango, std::initializer_list<size_t> finales) {
  return cifras_con_separadores(rango, std::span<const size_t>(finales.begin(), finales.size()));
}

bool primera_es_mayuscula(std::string_view texto) noexcept {
  if (texto.empty()) return false;
  size_t sig = 0;
  const char32_t c = leer_caracter(texto, 0, &sig);
  if (c < 0x80) return es_mayuscula_ascii(c);
  // Code points from 0x80 to 0xBF, and those above the upper bound, give false without the wider
  // test being asked.
  return c >= 0xC0 && c <= 0x1F3FF && es_caracter_mayuscula(c);
}

bool once_mayusculas_o_cifras(std::string_view texto) noexcept {
  // The size is in bytes, but the test admits only ASCII capitals and digits, so eleven bytes are
  // also eleven characters.
  return texto.size() == 11 && todos_los_bytes(texto, [](char c) {
           return es_mayuscula_o_cifra_ascii(static_cast<unsigned char>(c));
         });
}

}  // namespace motor
