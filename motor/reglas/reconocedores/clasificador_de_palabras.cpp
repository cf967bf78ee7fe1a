/*
 * Gives a cell or word its class, choosing the route by size. A short ASCII word goes straight to
 * the detailed classifier; other texts are trimmed and pass the full-stop and stop-word checks
 * first. Up to 48 bytes and five words, the detailed stages run on the whole text and then on what
 * is left without a numeric label, an ordinal or an entry word. Anything larger is searched by
 * word pairs and windows. Two caches stand in front: a memo for each catalogue, and a small table
 * of recent answers that falls back on it.
 */
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/memorias_de_la_llamada.h"
#include "motor/reglas/reconocedores/clasificacion_detallada_interno.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/texto/bytes_iguales.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

using clasificacion::en_lista;
using clasificacion::Palabras;
using clasificacion::palabras_de;

// Both the limit of the short route, inclusive, and the size of the stack buffers used on it:
// raising one raises the other.
constexpr size_t kTextoCorto = 48;
// Five words still take the short route; the sixth sends the text to the long one.
constexpr size_t kPalabrasDelTextoCorto = 6;

// The lists written in small letters and compared ignoring ASCII case.
bool en_lista_sin_mayusculas(const ListaVelada& lista, std::string_view texto) noexcept {
  // A length no entry has cannot match, so the copy and the search are skipped. The second check
  // guards the buffer should a list hold entries over 256 bytes.
  if (texto.empty() || texto.size() > lista.mas_larga || texto.size() < lista.mas_corta) return false;
  char b[256];
  if (texto.size() > sizeof b) return false;
  for (size_t i = 0; i < texto.size(); ++i) b[i] = a_minuscula_ascii(texto[i]);
  return buscar_en_lista_velada(lista, {b, texto.size()}).has_value();
}

// The white-space words of a text, up to six (the short path needs no more).
struct PalabrasCrudas {
  // Only the first six are kept: check that `n` is below six before reading `p[n - 1]`.
  std::string_view p[kPalabrasDelTextoCorto];
  size_t n = 0;  // counts every word, also past the sixth
};

PalabrasCrudas palabras_crudas(std::string_view t) noexcept {
  PalabrasCrudas r;
  // Most texts asked are one word of printable ASCII, which is its own only piece.
  size_t i = 0;
  while (i < t.size() && static_cast<unsigned char>(t[i]) - 0x21u < 0x5Eu) ++i;
  // The unsigned subtraction makes one comparison cover 0x21 to 0x7E: a space wraps round to a
  // huge number and stops the scan. An empty text also reaches its end, hence the second
  // condition; it has no words.
  if (i == t.size() && !t.empty()) {
    r.p[0] = t;
    r.n = 1;
    return r;
  }
  por_trozos_sin_blancos(t, [&](size_t a, size_t b) {
    if (r.n < kPalabrasDelTextoCorto) r.p[r.n] = t.substr(a, b - a);
    ++r.n;
  });
  return r;
}

struct ClaveCorta {
  char b[kTextoCorto];
  size_t n = 0;
  std::string_view vista() const noexcept { return {b, n}; }
};

ClaveCorta normalizar_corta(std::string_view palabra) noexcept {
  ClaveCorta c;
  // A longer word is left with an empty key, which keeps the write within the buffer.
  if (palabra.size() <= kTextoCorto) c.n = clave_normalizada_en(palabra, c.b);
  return c;
}

// Accepts "7", "12", "#3" and a capital from A to F, each also in parentheses; "123" and "()"
// fail. `solo_cifras` is true for "12" and "(12)" but not for "#3", which already carries its own
// sign.
bool es_etiqueta_numerica(std::string_view w, bool& solo_cifras) noexcept {
  if (w.size() >= 2 && w.front() == '(' && w.back() == ')') w = w.substr(1, w.size() - 2);
  solo_cifras = son_cifras_ascii_de_largo(w, 1, 2);
  if (solo_cifras) return true;
  if (w.size() >= 2 && w.front() == '#' && son_cifras_ascii_de_largo(w.substr(1), 1, 2)) return true;
  return w.size() == 1 && w[0] >= 'A' && w[0] <= 'F';
}

// Takes one digit, any full stops, then a listed ending: "1st" and "2.º" pass. A bare "1" has no
// ending, and "10th" leaves "0th", so both fail.
bool es_ordinal(std::string_view w) noexcept {
  if (w.empty() || !es_cifra_ascii(static_cast<unsigned char>(w[0]))) return false;
  w.remove_prefix(1);
  while (!w.empty() && w.front() == '.') w.remove_prefix(1);
  for (const std::string_view fin : {"\xC2\xBA", "\xC2\xAA", "st", "nd", "rd", "th", "er", "re", "eme", "e"})
    if (w == fin) return true;
  return false;
}

// 4 when the rest of the text is a person label, else nothing.
uint8_t solo_persona(std::string_view resto, const CatalogoDeReglas& c) noexcept {
  // Any class but a person is dropped. The call goes to the detailed stages, not back to the short
  // route, so one decoration is removed and no more.
  return categoria_detallada(recortar_espacios(resto), c) == kClaseDePersona ? kClaseDePersona : kSinClase;
}

// The words in `w` must be views into `t`, because the cuts below are offsets found by subtracting
// pointers. The whole text is tried first, so a label that itself ends in a number or opens with
// an ordinal keeps its own class.
uint8_t clase_del_texto_corto(std::string_view t, const CatalogoDeReglas& c, const PalabrasCrudas& w) noexcept {
  if (uint8_t k = categoria_detallada(t, c); k != kSinClase) return k;
  if (w.n >= 2) {
    bool solo_cifras = false;
    const std::string_view ultima = w.p[w.n - 1];
    if (es_etiqueta_numerica(ultima, solo_cifras)) {
      std::string_view antes = recortar_espacios(t.substr(0, static_cast<size_t>(ultima.data() - t.data())));
      if (solo_cifras && w.n >= 2) {
        // In "Titular # 2" the sign belongs to the number: cutting only at "2" would leave
        // "Titular #", so the cut moves back to give "Titular".
        const std::string_view previa = w.p[w.n - 2];
        if (previa == "#" || en_lista(datos::clasificador_introductores_de_etiqueta, normalizar_corta(previa).vista()))
          antes = recortar_espacios(t.substr(0, static_cast<size_t>(previa.data() - t.data())));
      }
      // Once a label is cut, this answer is final and the first word is not examined. Nothing is
      // left before the label in "# 2", which goes on to the checks below.
      if (!antes.empty()) return solo_persona(antes, c);
    }
    const std::string_view primera = w.p[0];
    const std::string_view resto = t.substr(static_cast<size_t>(primera.data() + primera.size() - t.data()));
    const ClaveCorta k = normalizar_corta(primera);
    if (es_ordinal(k.vista())) return solo_persona(resto, c);
    if (en_lista(datos::clasificador_palabras_de_entrada, k.vista())) return solo_persona(resto, c);
  }
  return kSinClase;
}

uint8_t clase_del_texto_largo(std::string_view t, const CatalogoDeReglas& c, bool regla_de_pares) {
  // The words and windows below are views into this key, so it must stay alive and unchanged until
  // the end.
  const std::string clave = clave_normalizada(t);
  std::vector<std::string_view> w;
  for (size_t desde = 0; desde < clave.size();) {
    size_t espacio = clave.find(' ', desde);
    if (espacio == std::string::npos) espacio = clave.size();
    if (espacio > desde) w.push_back(std::string_view(clave).substr(desde, espacio - desde));
    desde = espacio + 1;
  }
  if (w.size() < 3) return kSinClase;
  // Consecutive words of a normalised key stand one space apart: a window is a slice of it.
  const auto tramo = [&](size_t i, size_t n) {
    return std::string_view(w[i].data(), static_cast<size_t>(w[i + n - 1].data() + w[i + n - 1].size() - w[i].data()));
  };

  uint8_t par = kSinClase;
  if (regla_de_pares) {
    const size_t i = en_lista(datos::clasificador_primeras_omitibles, w[0]) ? 1 : 0;
    if (i + 2 <= w.size() && !en_lista(datos::clasificador_bloqueos_de_par, w[i]) &&
        !en_lista(datos::clasificador_bloqueos_de_par, w[i + 1])) {
      // With three words and the first one skipped, the pair uses up the text; `tramo` needs at
      // least one word and would index past the end, so the rest is an empty view.
      const std::string_view resto = i + 2 < w.size() ? tramo(i + 2, w.size() - i - 2) : std::string_view();
      if (!contiene_palabra_excluida(resto) && !contiene_palabra_de_empresa(resto)) {
        par = clase_por_catalogo(tramo(i, 2), c);
        // Class 6 outranks the others and can answer at once. Any other pair class waits, since a
        // window may still turn out to be 6.
        if (par == kClaseIncorporada) return par;
      }
    }
  }

  // Each word borders up to six windows: whether it may is looked up once.
  std::vector<uint8_t> borde(w.size());
  for (size_t i = 0; i < w.size(); ++i) borde[i] = en_lista(datos::clasificador_bordes_de_ventana, w[i]);
  const uint8_t ventanas = clase_de_las_ventanas(w, borde, c);
  if (ventanas == kClaseIncorporada) return kClaseIncorporada;
  // A pair beats the windows, even with a lesser class. Then 0 to 3 become 0: a pair of class 2
  // gives 0, while 4 and 255 pass through.
  const uint8_t r = par != kSinClase ? par : ventanas;
  return r <= 3 ? 0 : r;
}

}  // namespace

uint8_t categoria_de_la_palabra(std::string_view texto, const CatalogoDeReglas& c, bool regla_de_pares) noexcept {
  // A short word of ASCII letters alone, most of what is asked, is its own trim and its one
  // white-space word, and ends in no full stop: past the stop words, its class is the short
  // path's first stage. Its small letters serve both, made once.
  if (texto.size() <= kTextoCorto && solo_letras_ascii(texto)) {
    char b[kTextoCorto];
    // Setting this bit lowers a letter ('A', 0x41, becomes 0x61) and leaves small ones alone; it
    // would corrupt other bytes, so the check for letters has to come first.
    for (size_t i = 0; i < texto.size(); ++i) b[i] = static_cast<char>(texto[i] | 0x20);
    const std::string_view minusculas(b, texto.size());
    const ListaVelada& paradas = datos::clasificador_paradas;
    if (minusculas.size() >= paradas.mas_corta && minusculas.size() <= paradas.mas_larga &&
        buscar_en_lista_velada(paradas, minusculas).has_value())
      return kSinClase;
    return clase_de_letras_en_minusculas(minusculas, c);
  }
  std::string_view t = recortar_espacios(texto);
  if (!t.empty() && t.back() == '.') {
    // A final full stop is accepted on a text of two to six bytes, such as "Sr.", unless another
    // stands before it. A longer text must be a listed abbreviation without its full stop; "."
    // alone fails, as the empty text is in no list.
    const bool corta = t.size() >= 2 && t.size() <= 6 && t[t.size() - 2] != '.';
    if (!corta && !en_lista_sin_mayusculas(datos::clasificador_abreviaturas, t.substr(0, t.size() - 1)))
      return kSinClase;
    t.remove_suffix(1);
    if (!t.empty() && t.back() == '.') return kSinClase;
  } else if (en_lista_sin_mayusculas(datos::clasificador_paradas, t)) {
    return kSinClase;
  }
  if (t.empty()) return kSinClase;
  // A text past the short length takes the long path whatever its words, which are then not
  // counted: a whole line can be asked about as one cell.
  if (t.size() <= kTextoCorto) {
    const PalabrasCrudas w = palabras_crudas(t);
    if (w.n < kPalabrasDelTextoCorto) return clase_del_texto_corto(t, c, w);
  }
  try {
    return clase_del_texto_largo(t, c, regla_de_pares);
  } catch (...) {
    return kSinClase;  // only an allocation can throw; a text it cannot hold has no class
  }
}

// Tells whether the pair flag can change the answer of `categoria_de_la_palabra`, by the same
// limits, so both must change together. False is certain; true means only that it may, since the
// size is taken before a final full stop is dropped.
bool lee_la_regla_de_pares(std::string_view texto) noexcept {
  const std::string_view t = recortar_espacios(texto);
  return t.size() > kTextoCorto || palabras_crudas(t).n >= kPalabrasDelTextoCorto;
}

MemoDeClases* memo_de_clases(const CatalogoDeReglas& c, MemoriasDeLaLlamada* m) {
  if (m == nullptr || m->corridas_activas == 0) return nullptr;
  // The memo is found by the catalogue's address, not its contents: a catalogue altered in place
  // would go on getting the old classes.
  auto interno = m->por_perfil.find(static_cast<const void*>(&c));
  if (interno == m->por_perfil.end())
    interno = m->por_perfil.emplace(&c, nuevo_mapa<std::string, uint8_t>(claves_frescas())).first;
  return &interno->second;
}

// `memo` must be the one made for `c`. The pair rule is off on both paths, so no stored class
// depends on it. Texts are keyed by their exact bytes, untrimmed, and 255 is stored too, which
// spares repeating failed searches.
uint8_t categoria_con_memo(std::string_view texto, const CatalogoDeReglas& c, MemoDeClases* memo) {
  if (memo == nullptr) return categoria_de_la_palabra(texto, c, false);
  if (const auto hallada = memo->find(texto); hallada != memo->end()) return hallada->second;
  const uint8_t clase = categoria_de_la_palabra(texto, c, false);
  memo->emplace(std::string(texto), clase);
  return clase;
}

uint8_t ClasesRecientes::clase(std::string_view texto, const CatalogoDeReglas& c, MemoDeClases* memo) {
  // Entries keep a pointer to the text, not a copy, so only texts lying wholly inside the current
  // buffer may enter the table; the others go to the memo, which owns its keys.
  const bool de_la_pasada = texto.data() >= de_la_pasada_.data() &&
                            texto.data() + texto.size() <= de_la_pasada_.data() + de_la_pasada_.size();
  if (memo == nullptr || texto.empty() || !de_la_pasada) return categoria_con_memo(texto, c, memo);
  // The first and last eight bytes (or fewer) and the length pick the place.
  uint64_t a = 0, b = 0;
  // Copying at most the text's own length keeps both reads inside it; the zeroed integers fill the
  // rest. In a text of 9 to 15 bytes the two pieces overlap.
  const size_t m = std::min<size_t>(texto.size(), 8);
  std::memcpy(&a, texto.data(), m);
  std::memcpy(&b, texto.data() + texto.size() - m, m);
  const uint64_t mezcla = (a ^ (b * 0x9E3779B97F4A7C15ULL) ^ texto.size()) * 0xD6E8FEB86659FD93ULL;
  Entrada& e = entradas_[static_cast<size_t>(mezcla >> (64 - kBits))];
  // The place alone proves nothing: two texts of 20 bytes that differ only in bytes 9 to 12 share
  // it, so all bytes are compared. The catalogue is not compared, so one table must serve a single
  // catalogue. On a mismatch the newer text takes the place.
  if (e.datos != nullptr && mismos_bytes(std::string_view(e.datos, e.largo), texto)) return e.clase;
  const uint8_t clase = categoria_con_memo(texto, c, memo);
  e = {texto.data(), texto.size(), clase};
  return clase;
}

uint8_t categoria_de_la_palabra_memo(std::string_view texto, const CatalogoDeReglas& c, MemoriasDeLaLlamada* m) {
  return categoria_con_memo(texto, c, memo_de_clases(c, m));
}

bool contiene_palabra_excluida(std::string_view texto) {
  const std::string clave = clave_normalizada(texto);
  const Palabras w = palabras_de(clave);
  if (w.n == 0) return false;
  // A list that did not fit holds only the first 32 words, so a text of 33 is split again from the
  // start into a vector; otherwise its last word would go unchecked.
  if (w.cabe) return lista_excluida_contiene(w.vista());
  std::vector<std::string_view> todas;
  for (size_t desde = 0; desde < clave.size();) {
    size_t espacio = clave.find(' ', desde);
    if (espacio == std::string::npos) espacio = clave.size();
    if (espacio > desde) todas.push_back(std::string_view(clave).substr(desde, espacio - desde));
    desde = espacio + 1;
  }
  return lista_excluida_contiene(todas);
}

}  // namespace motor
