/*
 * Judges and trims stretches of text that may be a person's name, a company's legal form or plain
 * wording. Cutting functions shorten a candidate at a field separator, a sentence end or an aside,
 * and splitting functions divide it at commas, semicolons, spaced slashes and conjunctions.
 * Yes-or-no tests then weigh the words left, mostly by folding or normalising them and looking
 * them up in veiled lists and fingerprint tables. Name extraction rests on
 * `extraer_nombre_de_persona`, which the conjunction and link-word tests call on what they have
 * cut. Returned views and offsets refer to the caller's text, which must outlive them.
 */
#include "motor/reglas/personas/pruebas_del_montaje.h"

#include <string>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/texto/huellas.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/pruebas_de_palabras.h"
#include "motor/texto/velo.h"

namespace motor::montaje {
namespace {

// Only full stops go, so "Fdo.." gives "Fdo" while a comma stays; a text of dots alone ends up
// empty.
std::string_view sin_puntos_finales(std::string_view s) {
  while (!s.empty() && s.back() == '.') s.remove_suffix(1);
  return s;
}

bool empieza_por_minuscula(std::string_view s) {
  if (s.empty()) return false;
  size_t sig;
  return es_caracter_minuscula(leer_caracter(s, 0, &sig));
}

// Beyond ASCII, capitals count from U+00C0 on, so nothing between U+0080 and U+00BF passes as one.
// Only the first character is read, and an empty text is no capital.
bool empieza_por_capital(std::string_view s) {
  if (s.empty()) return false;
  size_t sig;
  const char32_t c = leer_caracter(s, 0, &sig);
  return es_mayuscula_ascii(c) || (c >= 0xC0 && es_caracter_mayuscula(c));
}

// The first word up to white space.
std::string_view primera_palabra(std::string_view s) {
  // Trimming comes first: with a leading blank left in, the loop would stop at offset 0 and return
  // an empty word. An empty result therefore means that the text was blank.
  s = recortar_espacios(s);
  for (size_t p = 0, sig; p < s.size(); p = sig)
    if (es_espacio(leer_caracter(s, p, &sig))) return s.substr(0, p);
  return s;
}

// U+00AA is the first letter after ASCII, so the characters from U+0080 to U+00A9 are turned down
// without asking `es_letra`.
bool es_letra_amplia(char32_t c) { return c < 0x80 ? es_letra_ascii(c) : (c >= 0xAA && es_letra(c)); }

}  // namespace

// Gives the offset just after a bare markup tag at the text's start: 3 for "<b>", 4 for "</b>", 5
// for "<br/>". The name is a letter followed by letters or digits, ten characters at most. A tag
// with attributes or blanks inside gives none, because the character after the name must be "/" or
// ">".
std::optional<size_t> etiqueta_de_marcado_inicial(std::string_view t) noexcept {
  size_t i = 0;
  if (t.empty() || t[0] != '<') return std::nullopt;
  ++i;
  if (i < t.size() && t[i] == '/') ++i;
  if (i >= t.size() || !es_letra_ascii(static_cast<unsigned char>(t[i]))) return std::nullopt;
  // The count runs from the name's first letter. An eleventh name character is left unread, so it
  // fails the test for ">" below.
  const size_t desde = i;
  while (i < t.size() && es_alfanumerico_ascii(static_cast<unsigned char>(t[i])) && i - desde < 10) ++i;
  if (i < t.size() && t[i] == '/') ++i;
  if (i >= t.size() || t[i] != '>' || i > 13) return std::nullopt;
  return i + 1;
}

// Looks for a tab, a bar, a middle dot or a bullet among the first `n` characters, counted as
// characters and not bytes. A separator with only blanks before it is passed over, so "| Ana |
// Madrid" is cut at the second bar and gives "| Ana". Without a usable separator the text comes
// back whole.
std::string_view cortar_en_separador_de_campo(std::string_view t, size_t n) noexcept {
  size_t caracteres = 0;
  for (size_t p = 0, sig; p < t.size() && caracteres < n; p = sig, ++caracteres) {
    const char32_t c = leer_caracter(t, p, &sig);
    if ((c == U'\t' || c == U'|' || c == 0xB7 || c == 0x2022) && !recortar_espacios(t.substr(0, p)).empty()) {
      std::string_view antes = t.substr(0, p);
      // Blanks are taken off the end only: the result stays a prefix of `t`, and offsets into it
      // hold in `t` as well.
      while (!antes.empty()) {
        size_t ini;
        if (!es_espacio(leer_caracter_anterior(antes, antes.size(), &ini))) break;
        antes = antes.substr(0, ini);
      }
      return antes;
    }
  }
  return t;
}

bool frase_introductoria_hasta(std::string_view texto, size_t inicio, size_t fin) {
  // The listed phrases are short: a longer stretch is none of them, and its key fits no buffer here.
  constexpr size_t kLargoMaximo = 96;
  // This test has to stay ahead of the key, which is written into a buffer of the same 96 bytes. A
  // `fin` below `inicio` wraps to a huge length and is turned away here too.
  if (fin - inicio > kLargoMaximo) return false;
  char clave[kLargoMaximo];
  const size_t largo = clave_normalizada_en(texto.substr(inicio, fin - inicio), clave);
  return largo > 0 &&
         buscar_en_lista_velada(datos::frases_introductorias_del_montaje, std::string_view(clave, largo)).has_value();
}

// Whether the character at `posicion` follows five or more letters or digits in a row and is
// itself followed by white space or the text's end. In "Directora. Ana" the dot at 9 passes; in
// "Dra. Ana" only three are counted. The character itself is not checked to be a dot, which is
// left to the caller.
bool punto_tras_palabra_larga(std::string_view t, size_t posicion) noexcept {
  if (posicion == 0 || posicion >= t.size()) return false;
  size_t sig;
  leer_caracter(t, posicion, &sig);
  if (sig < t.size()) {
    size_t s2;
    if (!es_espacio(leer_caracter(t, sig, &s2))) return false;
  }
  size_t cuantos = 0;
  // Five are enough for the answer, so the walk back stops there however long the word is.
  for (size_t fin = posicion; fin > 0 && cuantos < 5;) {
    size_t ini;
    if (!es_letra_o_cifra(leer_caracter_anterior(t, fin, &ini))) break;
    ++cuantos;
    fin = ini;
  }
  return cuantos >= 5;
}

// Cuts at each comma, semicolon and slash with a space on both sides, and keeps every piece's
// offset in `t`. Pieces are not trimmed and may be empty: "Ana, Luis" gives "Ana" at 0 and " Luis"
// at 4, and an empty text gives one empty piece. A tight slash as in "y/o" does not cut. Going
// byte by byte is sound because these ASCII bytes never occur inside a longer UTF-8 character.
std::vector<PiezaDelCandidato> partir_en_comas_y_barras(std::string_view t) {
  std::vector<PiezaDelCandidato> piezas;
  size_t desde = 0;
  for (size_t p = 0; p < t.size();) {
    size_t largo = 0;
    if (t[p] == ',' || t[p] == ';') largo = 1;
    else if (t.compare(p, 3, " / ") == 0) largo = 3;
    if (largo == 0) {
      ++p;
      continue;
    }
    piezas.push_back({desde, t.substr(desde, p - desde)});
    p += largo;
    desde = p;
  }
  piezas.push_back({desde, t.substr(desde)});
  return piezas;
}

// The separators must stay the same as in `partir_en_comas_y_barras`, so that both agree on where
// a piece ends. With none found the result is `t.size()`, since `npos` is never below `menor`;
// callers can pass it straight to `substr`.
size_t posicion_del_primer_separador(std::string_view t) noexcept {
  size_t menor = t.size();
  for (std::string_view s : {std::string_view(","), std::string_view(";"), std::string_view(" / ")})
    if (const size_t p = t.find(s); p < menor) menor = p;
  return menor;
}

std::string_view cortar_en_fin_de_frase(std::string_view t) {
  for (size_t p = 0, sig; p < t.size(); p = sig) {
    const char32_t c = leer_caracter(t, p, &sig);
    if (c != U'!' && c != U'?' && c != U'.') continue;
    if (sig < t.size()) {
      size_t s2;
      if (!es_espacio(leer_caracter(t, sig, &s2))) continue;
    }
    if (c != U'.') return t.substr(0, p);
    if (p == 0) continue;
    size_t ini;
    const char32_t previo = leer_caracter_anterior(t, p, &ini);
    // The ordinal signs ª and º: a dot after them belongs to a form such as "3.ª" or "Nº." and
    // ends nothing.
    if (previo == 0xAA || previo == 0xBA) continue;
    // After any other sign, as in "..." or ").", the dot does not cut.
    if (!es_letra_o_cifra(previo) && !es_marca(previo)) continue;
    // Walks back over the word before the dot. Combining marks belong to the word but are not
    // counted, so an accented initial written as a letter and a mark is still one letter.
    size_t inicio_palabra = p, letras = 0;
    while (inicio_palabra > 0) {
      size_t i2;
      const char32_t d = leer_caracter_anterior(t, inicio_palabra, &i2);
      if (!es_letra_o_cifra(d) && !es_marca(d)) break;
      if (!es_marca(d)) ++letras;
      inicio_palabra = i2;
    }
    // One letter or digit before the dot reads as an initial or a list number: "J. Ruiz" and "1.
    // Ana" stay whole.
    if (letras == 1) continue;
    // A dot after the very first word does not cut while text follows, so "Dra. Ana Ruiz" keeps
    // its name; when nothing follows, the dot may still end the sentence.
    if (recortar_espacios(t.substr(0, inicio_palabra)).empty() && !recortar_espacios(t.substr(sig)).empty()) continue;
    if (buscar_plegado_en_lista_velada(datos::abreviaturas_del_montaje, t.substr(inicio_palabra, p - inicio_palabra)))
      continue;
    return t.substr(0, p);
  }
  return t;
}

// Whether the conjunction at `posicion` may separate two candidates. `conjuncion` is handed in
// with its spaces, as " i " shows, and its length gives the start of the right side. A split is
// allowed unless the word after it looks dependent on what stands before, and then only a left
// side with an excluded or company word forbids it.
bool se_puede_partir_en_conjuncion(std::string_view t, size_t posicion, std::string_view conjuncion) {
  const std::string_view antes = t.substr(0, posicion);
  // For " i " the word before is also asked: a listed one forbids the split whatever comes after.
  if (conjuncion == " i ") {
    size_t fin = antes.size();
    while (fin > 0 && es_blanco_ascii(static_cast<unsigned char>(antes[fin - 1]))) --fin;
    size_t ini = fin;
    while (ini > 0 && !es_blanco_ascii(static_cast<unsigned char>(antes[ini - 1]))) --ini;
    const std::string palabra = minusculas_completas(antes.substr(ini, fin - ini));
    if (buscar_plegado_en_lista_velada(datos::palabras_ante_i_del_montaje, palabra)) return false;
  }
  std::string_view despues = t.substr(posicion + conjuncion.size());
  // Only the words up to the next separator belong to this conjunction; without the cut, a word of
  // a later piece could decide.
  despues = despues.substr(0, posicion_del_primer_separador(despues));
  const std::string_view palabra = primera_palabra(despues);
  if (palabra.empty()) return true;
  const std::string minus = minusculas_completas(palabra);
  bool dependiente;
  if (minus.starts_with("d'") || minus.starts_with("d\xE2\x80\x99")) {
    // The straight apostrophe takes one byte and the curly one three, so the word after "d'"
    // starts at 2 or 4. The offset is found in the lower-cased copy but holds in `palabra`, as "D"
    // and "d" are one byte each.
    const size_t tras = minus[1] == '\'' ? 2 : 4;
    if (palabra.size() <= tras) return true;
    size_t sig;
    // After the elided "d'" a capital makes the word dependent; a lower-case letter allows the
    // split at once.
    dependiente = es_caracter_mayuscula(leer_caracter(palabra, tras, &sig));
    if (!dependiente) return true;
  } else {
    dependiente = empieza_por_minuscula(palabra) &&
                  buscar_en_lista_velada(datos::palabras_tras_conjuncion_del_montaje, minus).has_value();
    if (!dependiente) return true;
  }
  // Only the piece the conjunction stands in is judged, so a company word before an earlier comma
  // does not forbid the split.
  const size_t corte = antes.find_last_of(",;");
  const std::string_view tramo = corte == std::string_view::npos ? antes : antes.substr(corte + 1);
  return !contiene_palabra_excluida(tramo) && !contiene_palabra_de_empresa(tramo);
}

// Whether a person's name follows the conjunction of `largo` bytes at `posicion`, given what
// stands on its left. Both sides are first narrowed to the pieces next to it: in "Acme, Ana y Luis
// Gil" they are "Ana" and "Luis Gil".
bool hay_persona_tras_conjuncion(std::string_view t, size_t posicion, size_t largo) {
  std::string_view izquierda = t.substr(0, posicion);
  if (const size_t c = izquierda.find_last_of(",;"); c != std::string_view::npos) izquierda = izquierda.substr(c + 1);
  izquierda = recortar_espacios(izquierda);
  std::string_view derecha = t.substr(posicion + largo);
  derecha = derecha.substr(0, posicion_del_primer_separador(derecha));
  derecha = recortar_espacios(derecha);
  // A lone given name would not have to pass as a full name, so one capitalised word without
  // digits is enough on the left.
  const bool una_palabra = primera_palabra(izquierda).size() == izquierda.size() && !izquierda.empty();
  const bool sin_cifra = izquierda.find_first_of("0123456789") == std::string_view::npos;
  if ((una_palabra && empieza_por_capital(izquierda) && sin_cifra) || parece_nombre_de_persona(izquierda))
    return extraer_nombre_de_persona(derecha).has_value();
  // A weaker left side, one that only has the words of a name, asks more of the right: the name
  // found there must hold no excluded and no company word.
  if (palabras_del_nombre(izquierda)) {
    const std::optional<std::string_view> nombre = extraer_nombre_de_persona(derecha);
    return nombre && !contiene_palabra_excluida(*nombre) && !contiene_palabra_de_empresa(*nombre);
  }
  return false;
}

// Takes the first word up to a comma or blank, asks for a capital and looks up its key without
// final dots. "Fdo. Ana" is thus looked up as the key of "Fdo", and a word in lower case is
// refused before any search.
bool empieza_por_palabra_de_firma(std::string_view t) {
  t = recortar_espacios(t);
  size_t fin = 0;
  for (size_t sig; fin < t.size(); fin = sig) {
    const char32_t c = leer_caracter(t, fin, &sig);
    if (c == U',' || es_espacio(c)) break;
  }
  const std::string_view palabra = t.substr(0, fin);
  if (!empieza_por_capital(palabra)) return false;
  const std::string clave = clave_normalizada(palabra);
  return buscar_en_lista_velada(datos::palabras_de_firma_del_montaje, sin_puntos_finales(clave)).has_value();
}

// Refuses a text that cannot open with a name: an empty or lower-case first word, a first word in
// the fingerprint table, or five lower-case words in a row anywhere, which reads as running prose.
bool empieza_como_nombre(std::string_view t) {
  const std::string_view primera = primera_palabra(t);
  if (primera.empty() || empieza_por_minuscula(primera)) return false;
  // A first word that ends with a dot skips the table, so an abbreviation is not refused for the
  // word it resembles.
  if (primera.back() != '.' && palabra_en_tabla(datos::huellas_que_no_abren_nombre, clave_normalizada(primera)))
    return false;
  size_t seguidas = 0;
  for (const PalabraConPosicion& w : palabras_con_posicion(t)) {
    // Any word that does not start in lower case sets the run back to zero, so four particles
    // between capitalised words still pass.
    seguidas = empieza_por_minuscula(w.texto) ? seguidas + 1 : 0;
    if (seguidas >= 5) return false;
  }
  return true;
}

// Keeps short ordinary words from passing as a legal form. A dot in the key is enough, and so are
// four letters; two or three letters need to be all capitals, so "SL" passes and "Sl" does not,
// and a single letter without a dot never does.
bool palabra_admisible_ante_forma_juridica(std::string_view segmento, std::string_view clave) noexcept {
  if (clave.find('.') != std::string_view::npos) return true;
  size_t letras = 0;
  for (size_t p = 0, sig; p < segmento.size(); p = sig)
    if (es_letra_amplia(leer_caracter(segmento, p, &sig))) ++letras;
  if (letras >= 4) return true;
  return letras >= 2 && todo_en_mayusculas(segmento);
}

// The phrase found in table 0 must cover every word of the text. Several words then suffice, while
// a single one must also pass `palabra_admisible_ante_forma_juridica`, judged on its original
// spelling because the key alone does not tell "SL" from "Sl".
bool es_solo_forma_juridica(std::string_view t) {
  if (!nombre_sin_guion_separador(t)) return false;
  const std::vector<SegmentoNormalizado> segmentos = segmentos_normalizados(t);
  if (segmentos.empty()) return false;
  std::vector<std::string_view> claves;
  for (const SegmentoNormalizado& s : segmentos) claves.push_back(s.palabra);
  const FrasesEnLosExtremos r = buscar_en_tabla_fija(claves, 0);
  if (!r.al_principio || r.largo_al_principio != claves.size()) return false;
  if (claves.size() > 1) return true;
  return palabra_admisible_ante_forma_juridica(t.substr(segmentos[0].inicio, segmentos[0].fin - segmentos[0].inicio),
                                               segmentos[0].palabra);
}

// Whether a phrase of the given table opens or closes the text. With table 1 the phrase may be the
// whole text; with another, at least one word must be left over for the name. The segments'
// offsets must refer to `texto`, since the spelling is read back from it.
bool forma_juridica_en_un_extremo(std::span<const SegmentoNormalizado> segmentos, std::string_view texto,
                                  unsigned tabla) {
  if (segmentos.empty()) return false;
  std::vector<std::string_view> claves;
  for (const SegmentoNormalizado& s : segmentos) claves.push_back(s.palabra);
  const FrasesEnLosExtremos r = buscar_en_tabla_fija(claves, tabla);
  auto admisible = [&](const SegmentoNormalizado& s) {
    return palabra_admisible_ante_forma_juridica(texto.substr(s.inicio, s.fin - s.inicio), s.palabra);
  };
  // The opening phrase decides alone once it qualifies: if its single word is not admissible the
  // answer is no, and the end is not tried.
  if (r.al_principio && (tabla == 1 || r.largo_al_principio < claves.size()))
    return r.largo_al_principio >= 2 || admisible(segmentos.front());
  if (r.al_final && (tabla == 1 || r.largo_al_final < claves.size()))
    return r.largo_al_final >= 2 || admisible(segmentos.back());
  return false;
}

// One or two words are first looked up together as a phrase joined by one space; failing that,
// each word must be in the table of generic words. A text whose key has no words is not generic.
bool es_texto_generico(std::string_view t) {
  const std::string clave = clave_normalizada(t);
  const std::vector<std::string_view> palabras = palabras_de_la_clave(clave);
  if (palabras.empty()) return false;
  if (palabras.size() <= 2) {
    std::string frase(palabras[0]);
    if (palabras.size() == 2) (frase += ' ') += palabras[1];
    const TablaDeHuellas& pares = huellas_de_palabras_y_pares();
    if (huella_en_tabla(pares, seguir_huella(pares.inicio, frase))) return true;
  }
  for (std::string_view w : palabras)
    if (!palabra_en_tabla(datos::huellas_de_palabras_genericas, w)) return false;
  return true;
}

// Cuts at the first opening bracket or spaced dash, without trimming: "Ana Ruiz (madre)" gives
// "Ana Ruiz " with its blank. A tight hyphen, as in "García-López", does not cut, and a text that
// opens with a bracket gives an empty one.
std::string_view cortar_antes_de_aclaracion(std::string_view t) noexcept {
  size_t menor = t.size();
  for (std::string_view s : {std::string_view("("), std::string_view(" - "), std::string_view(" \xE2\x80\x93 ")})
    if (const size_t p = t.find(s); p < menor) menor = p;
  return t.substr(0, menor);
}

// Whether the last word is a legal form also by its spelling. Closing brackets, commas and
// semicolons are dropped first, but a dot is kept, as it settles the matter by itself.
bool acaba_en_sigla_juridica(std::string_view t) {
  std::string_view ultima;
  for (const PalabraConPosicion& w : palabras_con_posicion(t)) ultima = w.texto;
  while (!ultima.empty() && (ultima.back() == ')' || ultima.back() == ',' || ultima.back() == ';'))
    ultima.remove_suffix(1);
  if (ultima.empty() || !es_forma_juridica(ultima)) return false;
  if (ultima.find('.') != std::string_view::npos) return true;
  size_t letras = 0, capitales = 0;
  for (char c : ultima)
    if (es_letra_ascii(static_cast<unsigned char>(c))) {
      ++letras;
      if (es_mayuscula_ascii(static_cast<unsigned char>(c))) ++capitales;
    }
  if (letras == 0) return true;
  // One or two letters must all be capitals, so "SA" passes and "Sa" does not; three or more need
  // just one, which lets "GmbH" and "Ltd" through but not "ltd".
  if (letras == 1 || letras == 2) return capitales == letras;
  return capitales > 0;
}

// Holds for a text with no capital, no legal form and none of the listed particles, whose last
// word is not an excluded one. Particles are compared as written, which is enough once the loop
// above has ruled capitals out. A text without words fails, as `ultima` stays empty.
bool es_texto_llano_en_minusculas(std::string_view t) {
  static constexpr std::string_view kParticulas[] = {"of",  "de",  "du",  "di",  "da",  "do",    "del",  "des",
                                                     "dei", "der", "von", "dos", "das", "della", "degli"};
  for (size_t p = 0, sig; p < t.size(); p = sig) {
    const char32_t c = leer_caracter(t, p, &sig);
    if (es_mayuscula_ascii(c) || (c >= 0x80 && es_caracter_mayuscula(c))) return false;
  }
  IteradorDePalabras it{t};
  std::string_view ultima;
  while (const std::optional<std::string_view> w = siguiente_palabra_limpia(it)) {
    if (es_forma_juridica(*w)) return false;
    for (std::string_view q : kParticulas)
      if (*w == q) return false;
    ultima = *w;
  }
  return !ultima.empty() && !contiene_palabra_excluida(ultima);
}

// Whether two to four words can be a name when capitals give no help; the case is not tested here.
// Every word must be letters only, so a hyphen, dot or digit refuses the text, and at least two
// words must count besides the particles.
bool es_nombre_en_minusculas(std::string_view t) {
  const std::vector<PalabraConPosicion> palabras = palabras_con_posicion(t);
  if (palabras.size() < 2 || palabras.size() > 4 || contiene_palabra_excluida(t)) return false;
  size_t contadas = 0;
  for (const PalabraConPosicion& w : palabras) {
    for (size_t p = 0, sig; p < w.texto.size(); p = sig)
      if (!es_letra_amplia(leer_caracter(w.texto, p, &sig))) return false;
    const std::string plegada = plegar_palabra(w.texto);
    // Common words are refused before particles are let through, so a particle that is also held
    // as a common word refuses the text; swapping the two tests would change the answers.
    if (es_palabra_comun(plegada) || es_palabra_comun_indexada(plegada)) return false;
    const std::string clave = clave_normalizada(w.texto);
    if (palabra_en_tabla(datos::huellas_que_no_abren_nombre, clave)) return false;
    if (buscar_en_lista_velada(datos::particulas_de_nombre, clave)) continue;
    // The minimum of three characters applies after the particles have been skipped, so it does
    // not touch a short one such as "de".
    if (contar_caracteres(w.texto) < 3) return false;
    ++contadas;
  }
  return contadas >= 2;
}

// Reads a piece made of an opening word from the fingerprint table, one or two lower-case link
// words and a name, and returns the name. The name has to reach the end of the piece; anything but
// blanks after it gives none.
std::optional<std::string_view> nombre_tras_palabras_de_enlace(std::string_view pieza) {
  const std::vector<PalabraConPosicion> w = palabras_con_posicion(pieza);
  auto solo_letras = [](std::string_view s) {
    for (size_t p = 0, sig; p < s.size(); p = sig)
      if (!es_letra_amplia(leer_caracter(s, p, &sig))) return false;
    return !s.empty();
  };
  if (w.size() < 3 || !palabra_en_tabla(datos::huellas_que_no_abren_nombre, clave_normalizada(w[0].texto)))
    return std::nullopt;
  if (!empieza_por_minuscula(w[1].texto) || !solo_letras(w[1].texto)) return std::nullopt;
  size_t desde = 2;
  // A second link word moves the name's start to the fourth word, which must exist and not be in
  // lower case; a third link word is not accepted.
  if (empieza_por_minuscula(w[2].texto)) {
    if (!solo_letras(w[2].texto) || w.size() < 4 || empieza_por_minuscula(w[3].texto)) return std::nullopt;
    desde = 3;
  }
  const std::string_view resto = pieza.substr(w[desde].desplazamiento);
  const std::optional<std::string_view> nombre = extraer_nombre_de_persona(resto);
  if (!nombre) return std::nullopt;
  // The pointer difference works because the extracted name is a view into `resto`. As the
  // extractor drops final punctuation, "Ana Ruiz." leaves a dot behind and gives none.
  const size_t fin = static_cast<size_t>(nombre->data() + nombre->size() - resto.data());
  if (!recortar_espacios(resto.substr(fin)).empty()) return std::nullopt;
  return nombre;
}

namespace {
// The run of non-white-space characters from offset `p` on, `p` left after it; none when only
// white space is left. Read one at a time, a reader that stops after a few words does not
// split the rest of a long text.
std::optional<PalabraConPosicion> siguiente_palabra(std::string_view t, size_t& p) {
  size_t sig;
  while (p < t.size() && es_espacio(leer_caracter(t, p, &sig))) p = sig;
  if (p >= t.size()) return std::nullopt;
  const size_t inicio = p;
  // The unsigned subtraction makes one comparison cover 0x21 to 0x7E: a space wraps round to a
  // huge value, and 0x7F and above are too large, so both go to the decoder.
  while (p < t.size()) {
    // A printable ASCII byte, as nearly every byte of a name is, is a word's own byte
    // without the decoding and the blank test.
    if (static_cast<unsigned char>(t[p]) - 0x21u < 0x5Eu) {
      ++p;
      continue;
    }
    if (es_espacio(leer_caracter(t, p, &sig))) break;
    p = sig;
  }
  return PalabraConPosicion{inicio, t.substr(inicio, p - inicio)};
}
}  // namespace

// Words keep their punctuation, as in "Ruiz,", and their offsets count bytes of `t`. A blank text
// gives an empty list.
std::vector<PalabraConPosicion> palabras_con_posicion(std::string_view t) {
  std::vector<PalabraConPosicion> palabras;
  size_t p = 0;
  for (std::optional<PalabraConPosicion> w = siguiente_palabra(t, p); w; w = siguiente_palabra(t, p))
    palabras.push_back(*w);
  return palabras;
}

namespace {
// Whether the word's key is a name particle. Most words that end a name are none: a short
// word's key is made on the stack, and one whose length and first two bytes no particle has
// is turned away before the list is searched.
bool es_particula_por_su_clave(std::string_view palabra) {
  // The stack buffer bounds the word length; a longer word takes the allocating road to the same
  // search.
  constexpr size_t kCorta = 64;
  if (palabra.size() > kCorta) return buscar_en_lista_velada(datos::particulas_de_nombre, clave_normalizada(palabra)).has_value();
  char clave[kCorta];
  const std::string_view k(clave, clave_normalizada_en(palabra, clave));
  return clave_posible(pares_de_la_lista<datos::particulas_de_nombre>(), k) &&
         buscar_en_lista_velada(datos::particulas_de_nombre, k).has_value();
}
}  // namespace

// Skips leading courtesy titles, then takes the longest run of capitalised words, single capitals
// and particles. Particles carry the walk on but never end the name: in "Dra. Ana Ruiz de la casa"
// the walk stops at "casa" and the name goes back to "Ana Ruiz". The result is a view into `texto`
// and must still pass `parece_nombre_de_persona`.
std::optional<std::string_view> extraer_nombre_de_persona(std::string_view texto) {
  size_t leido = 0;
  std::optional<PalabraConPosicion> primera = siguiente_palabra(texto, leido);
  while (primera && es_tratamiento(primera->texto)) primera = siguiente_palabra(texto, leido);
  if (!primera || !es_palabra_capitalizada(sin_puntos_finales(primera->texto))) return std::nullopt;
  PalabraConPosicion ultima = *primera;
  // At most thirteen words are read after the first, particles included, which bounds the work on
  // a long text.
  for (size_t k = 1; k < 14; ++k) {
    const std::optional<PalabraConPosicion> w = siguiente_palabra(texto, leido);
    if (!w) break;
    std::string_view p = w->texto;
    while (!p.empty() && (p.back() == ',' || p.back() == '.')) p.remove_suffix(1);
    if (es_palabra_capitalizada(p) || (p.size() == 1 && es_mayuscula_ascii(static_cast<unsigned char>(p[0]))))
      ultima = *w;
    else if (!es_particula_por_su_clave(p))
      break;
  }
  std::string_view nombre =
      texto.substr(primera->desplazamiento, ultima.desplazamiento + ultima.texto.size() - primera->desplazamiento);
  // Punctuation inside the run stays, as only the end is trimmed: "Ana, Ruiz." gives "Ana, Ruiz".
  while (!nombre.empty() && (nombre.back() == ',' || nombre.back() == '.' || nombre.back() == ';'))
    nombre.remove_suffix(1);
  if (!parece_nombre_de_persona(nombre)) return std::nullopt;
  return nombre;
}

bool ultima_palabra_en_tabla(std::string_view t) {
  std::string_view ultima;
  for (const PalabraConPosicion& w : palabras_con_posicion(t)) ultima = w.texto;
  // Only ASCII signs are taken off, so "Total:" is looked up as "Total". A byte from 0x80 up stops
  // the trimming, or a final accented letter would be cut in half.
  while (!ultima.empty() && !es_alfanumerico_ascii(static_cast<unsigned char>(ultima.back())) &&
         static_cast<unsigned char>(ultima.back()) < 0x80)
    ultima.remove_suffix(1);
  return !ultima.empty() && buscar_plegado_en_lista_velada(datos::palabras_de_tabla, ultima);
}

}  // namespace motor::montaje
