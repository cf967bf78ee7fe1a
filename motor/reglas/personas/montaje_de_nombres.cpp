/*
 * Finds the byte ranges of person and company names in one candidate text and appends them to the
 * caller's vectors. montar_nombre_de_persona shortens the text, may split it at an introducer
 * phrase and call itself on both sides, then divides it into pieces by class. A visited piece goes
 * first to revisar_como_empresa and, if not claimed there, to revisar_como_persona, whose numbered
 * steps cut, drop or write it. Both work on a shared Montaje, through which one piece can make the
 * visit skip the next or stop. Pieces are views into the candidate, so a cut at the front must
 * also move the offset.
 */
#include "motor/reglas/personas/montaje_de_nombres.h"

#include <algorithm>
#include <string>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/memorias_de_la_llamada.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion.h"
#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/reglas/personas/pruebas_del_montaje.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/pruebas_de_palabras.h"

namespace motor {
namespace {

using montaje::PalabraConPosicion;
using montaje::PiezaDelCandidato;
using montaje::palabras_con_posicion;

// Counted in bytes from the start of the phrase. It bounds the window in which
// dividir_en_introductor gathers word ends.
constexpr size_t kLargoMaximoDeIntroductor = 96;

// No entry is a prefix of another, so at most one can match at a given space. The splitting loops
// rely on this when they break after the first match.
constexpr std::string_view kConjunciones[] = {" y ", " and ", " & ", " i ", " et ", " e ", " und "};
// Every joiner, and the " / " between two names, starts with a space: only at a space are
// they compared.

// The byte offset of character `n` (or the text's length).
size_t bytes_de(std::string_view s, size_t n) {
  // Counts characters, not bytes: in "Ñu", n = 1 gives 2, because Ñ takes two bytes in UTF-8. The
  // result falls on a character boundary, so it can be passed to substr.
  size_t p = 0;
  for (size_t sig; p < s.size() && n > 0; p = sig, --n) leer_caracter(s, p, &sig);
  return p;
}
// ASCII is settled without es_letra, and U+0080 to U+00A9 are refused outright. The first
// character above ASCII that can count is U+00AA, the ordinal ª.
bool es_letra_amplia(char32_t c) { return c < 0x80 ? es_letra_ascii(c) : (c >= 0xAA && es_letra(c)); }
bool tiene_letra(std::string_view s) {
  for (size_t p = 0, sig; p < s.size(); p = sig)
    if (es_letra_amplia(leer_caracter(s, p, &sig))) return true;
  return false;
}
bool empieza_por_minuscula(std::string_view s) {
  size_t sig;
  return !s.empty() && es_caracter_minuscula(leer_caracter(s, 0, &sig));
}
// The bound 0xC0 is À, the first capital of Latin-1, so the signs below it skip the Unicode test.
// An empty text has no capital.
bool empieza_por_capital(std::string_view s) {
  size_t sig;
  if (s.empty()) return false;
  const char32_t c = leer_caracter(s, 0, &sig);
  return es_mayuscula_ascii(c) || (c >= 0xC0 && es_caracter_mayuscula(c));
}
// Returns a view into the same buffer, so the start, and any offset computed from it, stays valid.
std::string_view recortar_final(std::string_view s) {
  while (!s.empty()) {
    size_t ini;
    if (!es_espacio(leer_caracter_anterior(s, s.size(), &ini))) break;
    s = s.substr(0, ini);
  }
  return s;
}
// For a text of blanks only, the empty result points at the end of s, so desde still gives the
// number of bytes skipped.
std::string_view recortar_inicio(std::string_view s) {
  size_t p = 0;
  for (size_t sig; p < s.size() && es_espacio(leer_caracter(s, p, &sig)); p = sig) {}
  return s.substr(p);
}
size_t desde(std::string_view todo, std::string_view parte) { return static_cast<size_t>(parte.data() - todo.data()); }
size_t cifras_ascii(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += es_cifra_ascii(static_cast<unsigned char>(c)) ? 1 : 0;
  return n;
}

// One call of the assembler: the candidate, its flags and the state of the piece visit.
struct Montaje {
  uint64_t base;  // absolute offset of `texto`
  std::string_view texto;
  // 0 to 4. Class 4 is divided at separators and joiners, while 0 to 3 are reviewed whole first.
  // Classes 1, 2 and 3 each have a range list of their own in step 19.
  uint8_t clase;
  ModoDelMontaje modo;
  std::vector<Tramo>& tramos;
  RangosDelMontaje& rangos;
  // May be null, in which case company verdicts are computed afresh.
  MemoriasDeLaLlamada* memorias;
  // Set when the text has more than 80 characters and no sentence end was found to cut it at.
  bool largo = false;
  // Set for class 4 only. It turns on the steps meant for divided text: the word-with-number test,
  // the money words and the stop words.
  bool partido = false;
  // Set only for long texts, when at least one piece looks like a person. It lets a lone
  // capitalised word through in step 17.
  bool califica = false;
  std::vector<PiezaDelCandidato> piezas;
  // Counts the spans written so far in this call. Step 12 stops the visit only if there is at
  // least one.
  size_t escritos = 0;
  bool parar = false;
  // Index of a piece already absorbed by the one before it. The visit loop passes over it once and
  // clears it.
  std::optional<size_t> saltar;

  // `inicio` and `fin` are offsets in `texto`, and the base is added here and nowhere before: with
  // base 100, 5 to 15 is stored as 105 to 115. A null `lista` means that only the span is
  // recorded.
  void escribir(size_t inicio, size_t fin, uint8_t categoria, std::vector<RangoDeBytes>* lista) {
    const RangoDeBytes r{base + inicio, base + fin};
    tramos.push_back({r.inicio, r.fin, categoria, 1, 0});
    if (lista) lista->push_back(r);
    ++escritos;
  }
  // The offset moves with the leading blanks removed, so it still refers to `texto`. A blank piece
  // comes back with an empty text, which callers have to test for.
  PiezaDelCandidato recortada(size_t i) const {
    const PiezaDelCandidato& p = piezas[i];
    const std::string_view t = recortar_espacios(p.texto);
    return {p.desplazamiento + desde(p.texto, t), t};
  }
  // Separators belong to no piece, so the comma is looked for in the gap between two of them. In
  // classes 0 to 3 the first piece is the whole text and overlaps the second. The next start then
  // lies before the end, and the test on `sig` gives false instead of letting the subtraction wrap
  // round.
  bool coma_entre(size_t i) const {
    if (i + 1 >= piezas.size()) return false;
    const size_t fin = piezas[i].desplazamiento + piezas[i].texto.size(), sig = piezas[i + 1].desplazamiento;
    return sig >= fin && texto.substr(fin, sig - fin).find(',') != std::string_view::npos;
  }
};

// ---- Company pieces ----

bool veredicto_de_empresa(std::string_view pieza, MemoriasDeLaLlamada* memorias) {
  // The memo is read and filled only while a run is active. Otherwise each call computes the
  // verdict.
  const bool activa = memorias && memorias->corridas_activas > 0;
  if (activa)
    // The memo is searched with the piece itself: no string is built unless it is stored.
    if (const auto h = memorias->de_palabras.find(pieza); h != memorias->de_palabras.end())
      return h->second != 0;
  auto calcular = [&]() -> bool {
    if (!nombre_sin_guion_separador(pieza)) return false;
    if (empieza_por_minuscula(recortar_espacios(pieza))) return false;
    const std::vector<SegmentoNormalizado> seg = segmentos_normalizados(pieza);
    if (seg.empty()) return false;
    if (montaje::forma_juridica_en_un_extremo(seg, pieza, 1)) return true;
    if (montaje::forma_juridica_en_un_extremo(seg, pieza, 0)) return true;
    std::vector<std::string_view> claves;
    for (const SegmentoNormalizado& s : seg) claves.push_back(s.palabra);
    // A listed phrase at the start must leave at least one word over. A phrase of two or more
    // words is enough by itself, but a single listed word must also be admissible before a legal
    // form.
    const FrasesEnLosExtremos r = buscar_en_tabla_fija(claves, 2);
    if (r.al_principio && r.largo_al_principio < claves.size() &&
        (r.largo_al_principio >= 2 ||
         montaje::palabra_admisible_ante_forma_juridica(pieza.substr(seg[0].inicio, seg[0].fin - seg[0].inicio),
                                                        seg[0].palabra)))
      return true;
    // Catches firms named by their partners: a joiner followed by a signature word. The search
    // starts at byte 1, so a joiner opening the piece is not counted, and it goes on to later
    // joiners when the first has no such word after it.
    for (std::string_view c : kConjunciones)
      for (size_t p = pieza.find(c, 1); p != std::string_view::npos; p = pieza.find(c, p + 1))
        if (montaje::empieza_por_palabra_de_firma(pieza.substr(p + c.size()))) return true;
    return false;
  };
  const bool v = calcular();
  // Negative verdicts are stored too, as 0, so a repeated piece skips the table searches in either
  // case.
  if (activa) memorias->de_palabras.emplace(std::string(pieza), v ? 1 : 0);
  return v;
}

// A listed word followed by a short number, a year or a number with a slash.
bool tiene_palabra_con_numero(std::string_view pieza) {
  const std::vector<PalabraConPosicion> w = palabras_con_posicion(pieza);
  for (size_t i = 0; i + 1 < w.size(); ++i) {
    std::string_view p = w[i].texto;
    // Only ASCII punctuation is stripped from the ends. Bytes from 0x80 up stay, so an accented
    // letter at either end is not cut in half.
    size_t a = 0, b = p.size();
    while (a < b && static_cast<unsigned char>(p[a]) < 0x80 && !es_alfanumerico_ascii(static_cast<unsigned char>(p[a]))) ++a;
    while (b > a && static_cast<unsigned char>(p[b - 1]) < 0x80 && !es_alfanumerico_ascii(static_cast<unsigned char>(p[b - 1]))) --b;
    p = p.substr(a, b - a);
    // The size test comes first, so p[0] is not read when stripping has left nothing.
    if (p.size() < 3 || p.size() > 14 || !tiene_letra(p.substr(0, largo_de_caracter(static_cast<unsigned char>(p[0])))))
      continue;
    if (!buscar_en_lista_velada(datos::palabras_con_numero_del_montaje, clave_normalizada(p))) continue;
    // The number is read as written, without stripping, so a leading bracket means zero digits and
    // leaves only the slash test below.
    const std::string_view n = w[i + 1].texto;
    size_t cifras = 0;
    while (cifras < n.size() && es_cifra_ascii(static_cast<unsigned char>(n[cifras]))) ++cifras;
    // One to three leading digits are enough whatever follows them, so "12-B" and "12/2020" both
    // count.
    if (cifras >= 1 && cifras <= 3) return true;
    // Exactly four digits must form a year from 1700 to 2099: "1998," passes and "2150" does not.
    // Four digits cannot overflow std::stoi.
    if (cifras == 4 && (n.size() == 4 || !es_cifra_ascii(static_cast<unsigned char>(n[4])))) {
      const int anio = std::stoi(std::string(n.substr(0, 4)));
      if (anio >= 1700 && anio <= 2099) return true;
    }
    // For no leading digit or more than four, a slash followed by a digit decides: "A/12" and
    // "12345/6" count.
    if (cifras == 0 || cifras > 4)
      for (size_t k = 0; k + 1 < n.size(); ++k)
        if (n[k] == '/' && es_cifra_ascii(static_cast<unsigned char>(n[k + 1]))) return true;
  }
  return false;
}

// Whether piece i was written as a company (or dropped before the person review).
bool revisar_como_empresa(Montaje& m, size_t i, bool& descartada) {
  const PiezaDelCandidato& pieza = m.piezas[i];
  descartada = false;
  // A claimed piece returns true even though nothing is written, which keeps it from the person
  // review.
  if (m.partido && tiene_palabra_con_numero(pieza.texto)) {
    descartada = true;
    return true;
  }
  const bool hay_siguiente = i + 1 < m.piezas.size();
  // A comma can part a company from its legal form. When the next piece is nothing but that form,
  // it proves the company even if this piece alone would not pass.
  bool forma_siguiente = false;
  if (m.modo != ModoDelMontaje::inicial && m.coma_entre(i) && nombre_sin_guion_separador(pieza.texto) &&
      montaje::es_solo_forma_juridica(recortar_espacios(m.piezas[i + 1].texto)))
    forma_siguiente = true;
  const bool empresa = veredicto_de_empresa(pieza.texto, m.memorias);
  const PiezaDelCandidato r = m.recortada(i);
  // A blank piece falls through to the person review, which writes nothing for it.
  if (r.texto.empty()) return false;
  if (forma_siguiente) {
    const PiezaDelCandidato s = m.recortada(i + 1);
    // One span covers both pieces and the comma. In "Zubiri, S.L." the pieces are 0 to 6 and,
    // trimmed, 8 to 12, so 0 to 12 is written and piece 1 is skipped.
    m.escribir(r.desplazamiento, s.desplazamiento + s.texto.size(), categoria::kPendiente, &m.rangos.de_organizacion_exactos);
    m.saltar = i + 1;
    return true;
  }
  if (!empresa) return false;
  size_t fin = r.desplazamiento + r.texto.size();
  if (hay_siguiente && m.coma_entre(i)) {
    const PiezaDelCandidato s = m.recortada(i + 1);
    // Generic text after the comma is taken into the company's span, and its piece is not reviewed
    // by itself.
    if (montaje::es_texto_generico(s.texto)) {
      fin = s.desplazamiento + s.texto.size();
      m.saltar = i + 1;
    } else if (nombre_sin_guion_separador(pieza.texto)) {
      const std::vector<PalabraConPosicion> w = palabras_con_posicion(s.texto);
      if (!w.empty() && montaje::es_solo_forma_juridica(w[0].texto)) {
        // s.texto is already trimmed, so its first word starts at 0 and that word's length is the
        // offset of what follows.
        const std::string_view resto = recortar_espacios(s.texto.substr(w[0].texto.size()));
        bool minuscula = false;
        for (size_t p = 0, sig; p < resto.size(); p = sig)
          if (es_caracter_minuscula(leer_caracter(resto, p, &sig))) minuscula = true;
        // A legal form followed by digits and no small letters, as in "S.L. 612 345", lends only
        // the form to the span. The number stays outside it and is not reviewed, because the whole
        // piece is skipped.
        if (cifras_ascii(resto) > 0 && !minuscula) {
          fin = s.desplazamiento + w[0].texto.size();
          m.saltar = i + 1;
        }
      }
    }
  }
  m.escribir(r.desplazamiento, fin, categoria::kPendiente, &m.rangos.de_organizacion_exactos);
  return true;
}

// ---- Person pieces ----

std::string_view sin_finales(std::string_view s, std::string_view quitar) {
  while (!s.empty() && quitar.find(s.back()) != std::string_view::npos) s.remove_suffix(1);
  return s;
}

// Runs the numbered steps in order on `t`, a shrinking view of the piece. Throughout, `off` is the
// offset of `t` in m.texto: cuts at the front move it, cuts at the end do not. A return before
// step 19 leaves the piece unwritten, though steps 1 and 2 may pass its range on to the
// organisation review.
void revisar_como_persona(Montaje& m, size_t i) {
  const bool clase_parte = m.clase <= 3;
  size_t off = m.piezas[i].desplazamiento;
  std::string_view t = m.piezas[i].texto;
  auto recortar = [&]() {
    const std::string_view r = recortar_espacios(t);
    off += desde(t, r);
    t = r;
  };
  // Records a range for a later look at organisations without writing a span, so m.escritos does
  // not change.
  auto a_repasar = [&](size_t a, size_t b) { m.rangos.para_organizacion.push_back({m.base + a, m.base + b}); };
  // The words of the piece are read again only when a step has cut it: most steps leave it
  // as it is.
  std::string_view leida;
  std::vector<PalabraConPosicion> leidas;
  auto palabras_de_t = [&]() -> const std::vector<PalabraConPosicion>& {
    // Pointer and length together identify the cut. The returned reference is refilled by the
    // first call after `t` changes, so words taken earlier must not be used past that call.
    if (t.data() != leida.data() || t.size() != leida.size()) {
      leidas = palabras_con_posicion(t);
      leida = t;
    }
    return leidas;
  };
  recortar();
  // 1. Excluded words.
  if (m.clase != 2 && (contiene_palabra_excluida(t) || (m.partido && montaje::acaba_en_sigla_juridica(t)))) {
    bool registrar = true;
    const std::string_view corta = montaje::cortar_antes_de_aclaracion(t);
    // If the text before an explanation is generic or ends in a legal abbreviation, the word count
    // below is skipped and the piece cannot go on as a person.
    if (!(corta.size() < t.size() && (montaje::es_texto_generico(corta) || montaje::acaba_en_sigla_juridica(corta)))) {
      IteradorDePalabras it{t};
      size_t cuantas = 0;
      bool capitalizada = false, sigla = false;
      while (const auto w = siguiente_palabra_limpia(it)) {
        ++cuantas;
        capitalizada |= es_palabra_capitalizada(*w);
        size_t mayus = 0, letras = 0;
        for (size_t p = 0, sig; p < w->size(); p = sig) {
          const char32_t c = leer_caracter(*w, p, &sig);
          if (es_letra_amplia(c)) {
            ++letras;
            mayus += es_caracter_mayuscula(c) ? 1 : 0;
          }
        }
        // One capital letter alone, such as an initial, is no acronym: at least two letters are
        // needed, all of them capitals.
        sigla |= letras >= 2 && mayus == letras;
      }
      // Several words, none of them capitalised and at least one all in capitals, may be a name in
      // block letters, so the piece goes on to the later steps despite its excluded word.
      if (cuantas >= 2 && !capitalizada && sigla) registrar = false;
    }
    // Either way the piece ends here as a person. It is passed on for organisations only if none
    // of the known-word, company, name and generic tests explains it.
    if (registrar) {
      if (!palabra_o_par_en_huellas(t) && !contiene_palabra_de_empresa(t) && !palabras_del_nombre(t) && !t.empty() &&
          !montaje::es_texto_generico(t) && (!m.largo || montaje::empieza_como_nombre(t)) &&
          !montaje::es_texto_llano_en_minusculas(t))
        a_repasar(off, off + t.size());
      return;
    }
  }
  // 2. A generic next piece.
  if (i + 1 < m.piezas.size() &&
      montaje::es_texto_generico(montaje::cortar_antes_de_aclaracion(m.piezas[i + 1].texto))) {
    // The range runs from this piece to the end of the next one. m.saltar is not set, so the next
    // piece still gets its own visit.
    const PiezaDelCandidato s = m.recortada(i + 1);
    if (!t.empty() && !s.texto.empty()) a_repasar(off, s.desplazamiento + s.texto.size());
    return;
  }
  // 3. Trailing money words.
  if (m.partido)
    for (;;) {
      // Each round drops the last word if it holds a currency sign or has no letter or digit. "Ana
      // Zubiri - $500" loses "$500", then "-", and stops at "Zubiri". In "Ana Zubiri 500 €" only
      // the sign goes, since "500" has digits.
      const std::vector<PalabraConPosicion>& w = palabras_de_t();
      if (w.empty()) break;
      const std::string_view u = w.back().texto;
      const bool dinero = u.find('$') != std::string_view::npos || u.find("\xC2\xA3") != std::string_view::npos ||
                          u.find("\xE2\x82\xAC") != std::string_view::npos;
      if (!dinero && tiene_letra_o_cifra(u)) break;
      t = recortar_final(t.substr(0, w.back().desplazamiento));
    }
  // 4. Known non-names.
  if (t.empty() || clave_en_huellas_fijas(t)) return;
  // 5. Markup and placeholders.
  if (contar_caracteres(t) >= 4 && ((t.front() == '<' && t.back() == '>') || (t.front() == '[' && t.back() == ']'))) {
    // Bracketed text without digits or an @ is taken as a placeholder and dropped. One word in
    // square brackets is let through: "[Ana]" goes on, "[su nombre]" does not.
    const std::string_view dentro = t.substr(1, t.size() - 2);
    const bool corchetes = t.front() == '[';
    if (!(corchetes && palabras_con_posicion(dentro).size() < 2)) {
      if (dentro.find('@') == std::string_view::npos && cifras_ascii(dentro) == 0) return;
    }
  }
  // The piece's words, as steps 6 to 9 read them (the piece does not change in between).
  const std::vector<PalabraConPosicion>& palabras = palabras_de_t();
  // 6. First-word list.
  {
    // `t` is trimmed and not empty here, so there is a first word. Length and initial are checked
    // before the costlier list search, which means a list entry outside these lengths or initials
    // would not be found.
    const std::string_view w = palabras.front().texto;
    const char c = static_cast<char>(w[0] | 0x20);
    if (w.size() >= 6 && w.size() <= 16 && (c == 'a' || c == 'b' || c == 'i' || c == 'n' || c == 's' || c == 'v') &&
        buscar_plegado_en_lista_velada(datos::primeras_palabras_del_montaje, w))
      return;
  }
  // 7. Stop words.
  if (m.partido)
    for (const PalabraConPosicion& w : palabras)
      if (buscar_plegado_en_lista_velada(datos::paradas_del_montaje, w.texto)) return;
  // 8. No letter.
  if (!tiene_letra(t)) return;
  // 9. Leading name.
  if (m.modo == ModoDelMontaje::inicial) {
    const std::vector<PalabraConPosicion>& w = palabras;
    for (const PalabraConPosicion& p : w)
      if (es_forma_juridica(p.texto)) return;
    // End of the last word accepted as part of the name. A particle lets the scan go on without
    // moving it, so a trailing particle is left out. With "de" and "la" listed, "Ana de la Cruz
    // mañana" sets it to 3, then 14, and stops at "mañana".
    std::optional<size_t> fin;
    for (size_t k = 0; k < w.size(); ++k) {
      const std::string_view p = sin_finales(w[k].texto, ",.");
      bool capitales = p.size() >= 2;
      size_t letras = 0;
      for (size_t q = 0, sig; q < p.size() && capitales; q = sig) {
        const char32_t c = leer_caracter(p, q, &sig);
        // Apostrophes and hyphens neither count as letters nor spoil a word in capitals, so
        // "O'NEIL" passes.
        if (es_apostrofo(c) || c == U'-') continue;
        if (!es_mayuscula_ascii(c) && !(c >= 0x80 && es_caracter_mayuscula(c))) capitales = false;
        ++letras;
      }
      if ((capitales && letras >= 2) || es_palabra_capitalizada(p)) {
        fin = w[k].desplazamiento + p.size();
      } else if (k > 0 && buscar_en_lista_velada(datos::particulas_de_nombre, clave_normalizada(p))) {
        continue;
      } else {
        break;
      }
    }
    if (!fin) return;
    t = sin_finales(t.substr(0, *fin), ",");
    if (!parece_nombre_de_persona(t)) return;
  }
  // 10. List numbers.
  {
    // Up to three digits are counted so that three can be told from two: only one or two make a
    // list number. For "2. Ana Zubiri", d is 1 and q is 2, a space follows, and the name starts at
    // 3. "12 Ana" has no mark after the digits, stays as it is and is dropped by step 13.
    size_t d = 0;
    while (d < t.size() && d < 3 && es_cifra_ascii(static_cast<unsigned char>(t[d]))) ++d;
    if (d >= 1 && d <= 2 && d < t.size()) {
      size_t q = d;
      if (t[q] == ')' || t[q] == '-' || t[q] == '.') ++q;
      else if (t.compare(q, 2, "\xC2\xAA") == 0 || t.compare(q, 2, "\xC2\xBA") == 0) q += 2;
      if (q > d && q < t.size()) {
        size_t sig;
        if (es_espacio(leer_caracter(t, q, &sig))) {
          const std::string_view resto = recortar_inicio(t.substr(q));
          off += desde(t, resto);
          t = resto;
        }
      }
    }
  }
  // 11. Address cut.
  {
    const std::vector<PalabraConPosicion>& w = palabras_de_t();
    // Starts at the second word so that something is left before the cut. With "Rua" in the table
    // and "das" among the particles, "Ana Zubiri Rua das Flores 123" matches at k = 2, finds
    // "Flores" at 4 and the number at 5, and becomes "Ana Zubiri". The number may be up to three
    // words after the capitalised one; without it nothing is cut.
    for (size_t k = 1; k + 1 < w.size(); ++k) {
      if (!montaje::ultima_palabra_en_tabla(w[k].texto)) continue;
      size_t j = k + 1, conectores = 0;
      while (j < w.size() && conectores < 2 && buscar_en_lista_velada(datos::particulas_de_nombre, clave_normalizada(w[j].texto))) {
        ++j;
        ++conectores;
      }
      if (j >= w.size() || !es_palabra_capitalizada(w[j].texto)) continue;
      bool numero = false;
      for (size_t q = j + 1; q < w.size() && q <= j + 3; ++q) numero |= son_cifras_ascii(sin_finales(w[q].texto, ",."));
      if (!numero) continue;
      // The word list still describes the uncut text after this, so the loop has to end here.
      t = recortar_final(t.substr(0, w[k].desplazamiento));
      break;
    }
  }
  // 12. Address word at the end.
  if (m.piezas.size() > 1 && montaje::ultima_palabra_en_tabla(t)) {
    // Once a name has been written, an address word is taken as the start of an address, and the
    // remaining pieces are not visited. Before that, only this piece is dropped.
    if (m.escritos > 0) m.parar = true;
    return;
  }
  // 13. A numeric start.
  {
    size_t sig;
    if (t.empty()) return;
    const char32_t c = leer_caracter(t, 0, &sig);
    if (es_cifra_ascii(c) || (c >= 0x80 && es_digito(c))) return;
  }
  // 14. Titles with "The". Such a piece opens with its title, so the known-word test of
  // its first word does not apply to it.
  bool con_titulo = false;
  {
    const std::vector<PalabraConPosicion>& w = palabras_de_t();
    // "The Rt. Hon. Ana Zubiri" passes because "Rt." without its full stop is in the list. "The"
    // alone, or before another word, ends the review.
    if (w[0].texto == "The") {
      static constexpr std::string_view kTras[] = {"Rt",   "Hon",   "Rev",      "Revd",      "Most",
                                                   "Very", "Right", "Reverend", "Honorable", "Honourable"};
      if (w.size() < 2) return;
      const std::string_view segunda = sin_finales(w[1].texto, ".");
      bool vale = false;
      for (std::string_view q : kTras) vale |= segunda == q;
      if (!vale) return;
      con_titulo = true;
    }
  }
  // 15. Lower-case start.
  if (empieza_por_minuscula(t)) {
    // Later pieces may open with linking words, and the name after them is taken. The first piece
    // is kept only in field mode and only if it reads as a name in small letters.
    if (i > 0) {
      const std::optional<std::string_view> n = montaje::nombre_tras_palabras_de_enlace(t);
      if (!n) return;
      off += desde(t, *n);
      t = *n;
    } else if (!(m.modo == ModoDelMontaje::campo && montaje::es_nombre_en_minusculas(t))) {
      return;
    }
  }
  // 16-17. Length and person shape.
  if (contar_caracteres(t) > 80) {
    // More than 80 characters is too much for a name. Only a long class 4 text is searched for a
    // name inside the piece.
    if (!(m.clase == 4 && m.largo)) return;
    const std::optional<std::string_view> n = montaje::extraer_nombre_de_persona(t);
    if (!n) return;
    off += desde(t, *n);
    t = *n;
  }
  if (!clase_parte) {
    if (m.largo && !parece_nombre_de_persona(t)) {
      const std::string_view p = sin_finales(t, ",.");
      // In a long list, a piece without the shape of a name survives only as a single capitalised
      // word without digits, and only if some piece of the list qualified.
      if (palabras_de_t().size() != 1 || !m.califica || !empieza_por_capital(p) || cifras_ascii(p) > 0) return;
    }
    // 18. Neighbours and known words.
    if (i > 0) {
      const std::vector<PalabraConPosicion> previas = palabras_con_posicion(recortar_espacios(m.piezas[i - 1].texto));
      size_t capitalizadas = 0;
      // Words ending in a full stop are left out, so initials and abbreviations do not help make
      // the previous piece look like a full name.
      for (const PalabraConPosicion& w : previas) capitalizadas += empieza_por_capital(w.texto) && w.texto.back() != '.';
      const std::string_view actual = sin_finales(t, ".;");
      const std::vector<PalabraConPosicion> w = palabras_con_posicion(actual);
      if (!w.empty() && w.size() <= 4 && empieza_por_capital(w[0].texto)) {
        std::string unidas;
        // Joins the words with single spaces, whatever spacing the text had: the first is appended
        // alone, later ones after a space.
        for (const PalabraConPosicion& p : w) (unidas.empty() ? unidas : unidas += ' ') += p.texto;
        const bool siguiente_capital =
            i + 1 < m.piezas.size() && empieza_por_capital(recortar_inicio(m.piezas[i + 1].texto));
        // Drops table words that trail a name. If "Madrid" is in the tables, it goes in "Ana
        // Zubiri, Madrid", where two capitalised words precede it and nothing follows. A next
        // piece with a capital keeps it, as in a list of names.
        if (palabras_en_tablas_fijas(unidas) && capitalizadas >= 2 && !siguiente_capital) return;
      }
    }
    const size_t espacio = t.find(' ');
    const std::string_view primera = sin_finales(t.substr(0, espacio), ",.:;");
    if (!con_titulo && es_palabra_conocida(primera)) {
      std::string_view segunda;
      if (espacio != std::string_view::npos) {
        const std::string_view resto = recortar_inicio(t.substr(espacio + 1));
        segunda = sin_finales(resto.substr(0, resto.find(' ')), ",.:;");
      }
      // A first word that is also a common word needs support: it is a listed surname itself, or
      // the second word is a listed given name or surname.
      const bool en_tablas = buscar_huella_de_palabra(datos::huellas_de_apellidos, primera).encontrada ||
                             (!segunda.empty() && (buscar_huella_de_palabra(datos::huellas_de_nombres_de_pila, segunda).encontrada ||
                                                   buscar_huella_de_palabra(datos::huellas_de_apellidos, segunda).encontrada));
      if (!en_tablas) return;
    }
  }
  // 19. Writing.
  uint8_t categoria = clase_parte ? categoria::kPendiente : categoria::kPersona;
  // From the second piece on, six or more digits in total leave a class 4 piece pending instead of
  // a person.
  if (!clase_parte && i > 0 && cifras_ascii(t) >= 6) categoria = categoria::kPendiente;
  // Classes 0 and 4 have no list, so for them only the span is written.
  std::vector<RangoDeBytes>* lista = m.clase == 1   ? &m.rangos.de_nombres_revisados
                                     : m.clase == 2 ? &m.rangos.de_organizacion_exactos
                                     : m.clase == 3 ? &m.rangos.de_direccion_posible
                                                    : nullptr;
  m.escribir(off, off + t.size(), categoria, lista);
}

// ---- The candidate ----

bool es_inicio_de_palabra(std::string_view t, size_t p) {
  size_t sig;
  if (!es_letra_amplia(leer_caracter(t, p, &sig))) return false;
  if (p == 0) return true;
  size_t ini;
  const char32_t antes = leer_caracter_anterior(t, p, &ini);
  // A letter after a hyphen, an apostrophe or a digit does not open a word, so no phrase is sought
  // in the middle of a compound.
  return es_espacio(antes) || antes == U'(' || antes == U',' || antes == U';';
}

// Step 5: a candidate divided at an introducer phrase. True when it was.
bool dividir_en_introductor(uint64_t base, std::string_view t, uint8_t clase, std::vector<Tramo>& tramos,
                            RangosDelMontaje& rangos, ModoDelMontaje modo, MemoriasDeLaLlamada* memorias) {
  // Only starts within the first 321 characters are tried, which bounds the work on long texts.
  const size_t limite = bytes_de(t, 321);
  for (size_t p = 0, sig; p < limite; p = sig) {
    leer_caracter(t, p, &sig);
    if (!es_inicio_de_palabra(t, p)) continue;
    // No introducer phrase is longer than this, so its words end within it.
    const size_t tope = std::min(t.size(), p + kLargoMaximoDeIntroductor);
    size_t finales[4], n = 0;
    for (size_t q = p, s2; q < tope && n < 4; q = s2) {
      const bool blanco = es_espacio(leer_caracter(t, q, &s2));
      if (blanco && q > p) {
        size_t ini;
        // Only the first blank after a word marks an end, so a run of spaces does not use up the
        // four places.
        if (!es_espacio(leer_caracter_anterior(t, q, &ini))) finales[n++] = q;
      }
      if (s2 >= t.size() && !blanco && n < 4) finales[n++] = t.size();
      if (s2 >= tope && s2 < t.size()) break;
    }
    std::optional<size_t> fin;
    for (size_t k = 0; k < n; ++k)
      if (montaje::frase_introductoria_hasta(t, p, finales[k])) {
        fin = finales[k];
        // The longest match wins: later ends are tried even after one has matched, so a short
        // phrase does not leave its last words in the name.
        for (size_t j = k + 1; j < n; ++j)
          if (montaje::frase_introductoria_hasta(t, p, finales[j])) fin = finales[j];
        break;
      }
    if (!fin) continue;
    size_t r = *fin;
    for (size_t s2; r < t.size();) {
      const char32_t c = leer_caracter(t, r, &s2);
      if (!es_espacio(c) && c != U':') break;
      r = s2;
    }
    std::string_view resto = t.substr(r);
    // With no letter after it, the phrase introduces nothing, and the scan goes on to the next
    // word.
    if (!tiene_letra(resto)) continue;
    std::string_view antes = t.substr(0, p);
    while (!antes.empty()) {
      size_t ini;
      const char32_t c = leer_caracter_anterior(antes, antes.size(), &ini);
      if (!es_espacio(c) && c != U'(' && c != U',' && c != U'-' && c != U';' && c != 0x2013 && c != 0x2014) break;
      antes = antes.substr(0, ini);
    }
    // The part before keeps its class and mode and goes first, so its spans precede those of the
    // rest. The rest goes as class 4 in free mode. With "my name is" as the phrase, "Hi Ann, my
    // name is Ana Zubiri" gives "Hi Ann" at base and "Ana Zubiri" at base + 19. Both parts are
    // shorter than the text, so the recursion ends.
    if (!recortar_espacios(antes).empty()) montar_nombre_de_persona(base, antes, clase, tramos, rangos, modo, memorias);
    // A closing bracket without its opening one is removed, since the opening one may have stood
    // before the phrase.
    resto = recortar_espacios(resto);
    if (!resto.empty() && resto.back() == ')' && resto.find('(') == std::string_view::npos)
      resto = recortar_espacios(resto.substr(0, resto.size() - 1));
    if (!resto.empty())
      montar_nombre_de_persona(base + desde(t, resto), resto, 4, tramos, rangos, ModoDelMontaje::libre, memorias);
    return true;
  }
  return false;
}

// Step 6: a class 2 value cut after its company's legal form when an amount follows.
std::string_view cortar_importe(std::string_view t) {
  static constexpr std::string_view kSignos[] = {"$", "\xC2\xA3", "\xC2\xA5", "\xE2\x82\xAC", "EUR", "GBP", "USD", "BRL"};
  auto cifra = [&](size_t q) { return q < t.size() && es_cifra_ascii(static_cast<unsigned char>(t[q])); };
  for (size_t p = 0; p < t.size(); ++p) {
    std::string_view signo;
    for (std::string_view s : kSignos)
      if (t.compare(p, s.size(), s) == 0) signo = s;
    if (signo.empty()) continue;
    // The euro sign also takes three bytes, so length alone does not mark a letter code. A code
    // must have no ASCII letter or digit just before it and no letter just after it, which rules
    // out the "EUR" of "EUROPA".
    if (signo.size() == 3 && es_letra_ascii(static_cast<unsigned char>(signo[0]))) {
      if (p > 0 && es_alfanumerico_ascii(static_cast<unsigned char>(t[p - 1]))) continue;
      if (p + 3 < t.size() && es_letra_ascii(static_cast<unsigned char>(t[p + 3]))) continue;
    }
    const size_t tras = p + signo.size();
    std::optional<size_t> inicio;
    // The number may follow the sign directly or after one space. Otherwise it is looked for
    // before the sign.
    if (cifra(tras) || (tras < t.size() && t[tras] == ' ' && cifra(tras + 1))) inicio = p;
    else {
      size_t q = p;
      if (q > 0 && t[q - 1] == ' ') --q;
      else if (q >= 2 && t.compare(q - 2, 2, "\xC2\xA0") == 0) q -= 2;
      if (q > 0 && es_cifra_ascii(static_cast<unsigned char>(t[q - 1]))) {
        // Walks back over the number and its grouping marks. A mark is passed only with a digit
        // before it, so in "S.L. 1.250 €" the walk crosses the inner point and stops at the space
        // after "S.L.".
        while (q > 0) {
          if (es_cifra_ascii(static_cast<unsigned char>(t[q - 1]))) --q;
          else if ((t[q - 1] == ' ' || t[q - 1] == '\'' || t[q - 1] == ',' || t[q - 1] == '.') && q >= 2 &&
                   es_cifra_ascii(static_cast<unsigned char>(t[q - 2])))
            --q;
          else if (q >= 3 && t.compare(q - 2, 2, "\xC2\xA0") == 0 && es_cifra_ascii(static_cast<unsigned char>(t[q - 3])))
            q -= 2;
          else
            break;
        }
        inicio = q;
      }
    }
    if (!inicio) continue;
    const std::string_view antes = t.substr(0, *inicio);
    std::optional<size_t> empresa;
    for (const PalabraConPosicion& w : palabras_con_posicion(antes)) {
      size_t fin = w.desplazamiento + w.texto.size();
      // Trailing ASCII punctuation is dropped from the word, but full stops stay because a form
      // such as "S.L." ends in one. Later matches overwrite earlier ones, so the last legal form
      // counts.
      while (fin > w.desplazamiento) {
        const unsigned char c = static_cast<unsigned char>(antes[fin - 1]);
        if (c >= 0x80 || es_alfanumerico_ascii(c) || c == '.') break;
        --fin;
      }
      if (fin > w.desplazamiento && termina_en_forma_juridica(antes.substr(0, fin))) empresa = fin;
    }
    if (!empresa) return t;
    std::string_view medio = antes.substr(*empresa);
    size_t q = 0;
    while (q < medio.size() && (medio[q] == ' ' || medio[q] == ',' || medio[q] == '\t')) ++q;
    medio = medio.substr(q);
    const size_t palabras = palabras_con_posicion(medio).size();
    // Cuts only when one to three words without digits stand between form and amount: "Talleres
    // Zubiri S.L. importe total 1.250 €" becomes "Talleres Zubiri S.L.". In other cases the text
    // is returned whole, and later amounts are not examined.
    if (palabras >= 1 && palabras <= 3 && cifras_ascii(medio) == 0) return t.substr(0, *empresa);
    return t;
  }
  return t;
}

}  // namespace

// `desplazamiento` is the absolute offset of the first byte of `texto`, and the two must move
// together. Results are appended, so what the vectors already hold is kept. The steps run in order
// because each reads the text as the previous ones left it.
void montar_nombre_de_persona(uint64_t desplazamiento, std::string_view texto, uint8_t clase,
                              std::vector<Tramo>& tramos, RangosDelMontaje& rangos, ModoDelMontaje modo,
                              MemoriasDeLaLlamada* memorias) {
  if (clase > 4) return;
  // 2. Leading white space and tags.
  for (;;) {
    // Blanks and tags can alternate, so both are removed until no tag opens the text.
    const std::string_view sin = recortar_inicio(texto);
    desplazamiento += desde(texto, sin);
    texto = sin;
    const std::optional<size_t> tag = montaje::etiqueta_de_marcado_inicial(texto);
    if (!tag) break;
    desplazamiento += *tag;
    texto = texto.substr(*tag);
  }
  // 3. Markup cut.
  for (size_t p = texto.find('<'); p != std::string_view::npos; p = texto.find('<', p + 1))
    if (montaje::etiqueta_de_marcado_inicial(texto.substr(p))) {
      texto = texto.substr(0, p);
      break;
    }
  // 4. Field separator.
  texto = montaje::cortar_en_separador_de_campo(texto, 81);
  // 5. Introducer phrases.
  if (dividir_en_introductor(desplazamiento, texto, clase, tramos, rangos, modo, memorias)) return;
  // 6. Amounts.
  if (clase == 2) texto = cortar_importe(texto);
  // 7. Length.
  bool largo = false;
  if (contar_caracteres(texto) > 80) {
    const size_t ochenta = bytes_de(texto, 80);
    std::optional<size_t> corte;
    for (size_t p = ochenta; p > 0 && !corte;) {
      // Searches backwards from character 80, so the last sentence end in range is used. The cut
      // falls before the mark, which is itself left out.
      size_t ini;
      const char32_t c = leer_caracter_anterior(texto, p, &ini);
      if ((c == U'!' || c == U'.' || c == U'?') && montaje::punto_tras_palabra_larga(texto, ini)) corte = ini;
      p = ini;
    }
    if (corte) {
      texto = texto.substr(0, *corte);
    } else {
      largo = true;
      texto = montaje::cortar_en_separador_de_campo(texto, 321);
      if (contar_caracteres(texto) > 320) {
        const std::string_view primeros = texto.substr(0, bytes_de(texto, 320));
        // Beyond 320 characters, classes 0 to 3 only have the first 320 recorded as a possible
        // list of names, and no piece is reviewed.
        if (clase != 4) {
          rangos.de_listas_de_nombres.push_back({desplazamiento, desplazamiento + primeros.size()});
          return;
        }
        const std::vector<PiezaDelCandidato> p = montaje::partir_en_comas_y_barras(primeros);
        if (p.size() == 1) return;
        // The limit may have cut the last piece short, so it is left out unless it is empty. A
        // single piece would leave nothing whole, hence the return above.
        texto = p.back().texto.empty() ? primeros : primeros.substr(0, p.back().desplazamiento);
      }
    }
  }
  // 8. Sentence end.
  texto = montaje::cortar_en_fin_de_frase(texto);
  // Recorded before the review, so the range is there even if no name gets written.
  if (clase <= 3) rangos.de_listas_de_nombres.push_back({desplazamiento, desplazamiento + texto.size()});

  // The initialiser follows the order of the members of Montaje, so a member added or moved there
  // needs the same change here.
  Montaje m{desplazamiento, texto, clase, modo, tramos, rangos, memorias, false, false, false, {}, 0, false, {}};
  m.largo = largo;
  m.partido = clase == 4;
  // 9. Pieces.
  if (clase == 4 && !largo) {
    // Start of the current piece. The scan goes byte by byte, which is sound in UTF-8 because an
    // ASCII separator does not occur inside a longer character.
    size_t desde_pieza = 0;
    for (size_t p = 0; p < texto.size();) {
      size_t largo_sep = 0;
      if (texto[p] == ',' || texto[p] == ';') largo_sep = 1;
      else if (texto[p] == ' ' && texto.compare(p, 3, " / ") == 0) largo_sep = 3;
      else if (texto[p] == ' ')
        for (std::string_view c : kConjunciones) {
          if (texto.compare(p, c.size(), c) != 0) continue;
          // These three joiners need a person after them before they can divide the text, besides
          // the general test applied to all joiners.
          const bool exige_persona = c == " e " || c == " et " || c == " und ";
          if (montaje::se_puede_partir_en_conjuncion(texto, p, c) &&
              (!exige_persona || montaje::hay_persona_tras_conjuncion(texto, p, c.size())) &&
              !montaje::empieza_por_palabra_de_firma(texto.substr(p + c.size())))
            largo_sep = c.size();
          break;
        }
      if (largo_sep == 0) {
        ++p;
        continue;
      }
      // Pieces keep their blanks: "Ana Zubiri, Luis" gives "Ana Zubiri" at 0 and " Luis" at 11.
      // The reviews trim them later.
      m.piezas.push_back({desde_pieza, texto.substr(desde_pieza, p - desde_pieza)});
      p += largo_sep;
      desde_pieza = p;
    }
    // The last piece is added even when empty, so there is at least one.
    m.piezas.push_back({desde_pieza, texto.substr(desde_pieza)});
  } else if (clase == 4) {
    for (const PiezaDelCandidato& pieza : montaje::partir_en_comas_y_barras(texto)) {
      // A piece with an excluded word is not divided at joiners and is judged whole.
      if (contiene_palabra_excluida(pieza.texto)) {
        m.piezas.push_back(pieza);
        continue;
      }
      size_t d = 0;
      for (size_t p = 0; p < pieza.texto.size(); ++p)
        for (std::string_view c : kConjunciones) {
          if (pieza.texto[p] != ' ') break;
          if (pieza.texto.compare(p, c.size(), c) != 0) continue;
          const bool exige_persona = c == " e " || c == " et " || c == " und ";
          if (montaje::se_puede_partir_en_conjuncion(pieza.texto, p, c) &&
              (!exige_persona || montaje::hay_persona_tras_conjuncion(pieza.texto, p, c.size()))) {
            m.piezas.push_back({pieza.desplazamiento + d, pieza.texto.substr(d, p - d)});
            d = p + c.size();
            // The loop's own increment then lands on d, the first byte after the joiner.
            p = d - 1;
          }
          break;
        }
      m.piezas.push_back({pieza.desplazamiento + d, pieza.texto.substr(d)});
    }
  } else {
    // The whole text is the first piece, and any parts added below overlap it. Both are reviewed,
    // so a part can still give a name when the whole is refused.
    m.piezas.push_back({0, texto});
    const bool coma = texto.find_first_of(",;") != std::string_view::npos;
    // Longest unbroken run of digits: "12345678Z" gives 8, while "612 345 678" gives only 3 and
    // does not divide the text.
    size_t seguidas = 0, mayor = 0;
    for (char c : texto) {
      seguidas = es_cifra_ascii(static_cast<unsigned char>(c)) ? seguidas + 1 : 0;
      mayor = std::max(mayor, seguidas);
    }
    const bool arroba = texto.find('@') != std::string_view::npos;
    if (coma && (arroba || mayor >= 6)) {
      size_t d = 0;
      // Runs one step past the last byte so that the end of the text closes the last part.
      for (size_t p = 0; p <= texto.size(); ++p)
        if (p == texto.size() || texto[p] == ',' || texto[p] == ';') {
          m.piezas.push_back({d, texto.substr(d, p - d)});
          d = p + 1;
        }
    } else if (arroba) {
      // Without a comma or semicolon, the text is parted around the first word with an @, and that
      // word goes into neither part.
      for (const PalabraConPosicion& w : palabras_con_posicion(texto))
        if (w.texto.find('@') != std::string_view::npos) {
          const std::string_view antes = recortar_espacios(texto.substr(0, w.desplazamiento));
          const std::string_view despues = recortar_espacios(texto.substr(w.desplazamiento + w.texto.size()));
          if (!antes.empty()) m.piezas.push_back({desde(texto, antes), antes});
          if (!despues.empty()) m.piezas.push_back({desde(texto, despues), despues});
          break;
        }
    }
    if (m.piezas.size() == 1 && clase != 2 && contiene_palabra_excluida(texto)) {
      const size_t c = texto.find(','), pc = texto.find(';');
      // Requires exactly one separator, a comma. When there is no semicolon, `pc` is npos, the
      // largest value, so the comparison still holds.
      if (c != std::string_view::npos && c < pc && texto.find_first_of(",;", c + 1) == std::string_view::npos) {
        const std::string_view antes = recortar_espacios(texto.substr(0, c));
        if (!antes.empty() && !contiene_palabra_excluida(antes)) m.piezas.push_back({desde(texto, antes), antes});
      }
    }
  }
  // 10. Qualification.
  if (largo)
    for (const PiezaDelCandidato& p : m.piezas)
      m.califica |= parece_nombre_de_persona(p.texto) ||
                    (contiene_palabra_excluida(p.texto) && montaje::empieza_como_nombre(p.texto));
  // 11. Review.
  for (size_t i = 0; i < m.piezas.size(); ++i) {
    if (m.parar) break;
    // An empty optional equals no index, so nothing is skipped unless a company absorbed the
    // piece.
    if (m.saltar == i) {
      m.saltar.reset();
      continue;
    }
    bool descartada = false;
    // The company review goes first, so a piece it claims is not also written as a person.
    if (revisar_como_empresa(m, i, descartada)) continue;
    revisar_como_persona(m, i);
  }
}

}  // namespace motor
