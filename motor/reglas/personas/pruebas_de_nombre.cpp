/*
 * Decides whether words, labels, column values and list items can belong to a person's name, and
 * trims candidates before they are taken. Most tests split the text with `palabras_con_posicion`,
 * fold or normalise each word and look it up in built-in tables or in the profile's catalogue. The
 * wider verdicts rest on the narrower ones: a column of values may come down to
 * `parece_nombre_corto`, which asks `es_palabra_de_nombre` of each word. Nothing is kept between
 * calls except the position in a `RecorridoDeLista`, which the caller owns. Trimmed texts and list
 * items are views into the caller's text, which must outlive them.
 */
#include "motor/reglas/personas/pruebas_de_nombre.h"

#include <algorithm>
#include <string>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/reglas/idiomas/rachas_de_mayusculas.h"
#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/reglas/personas/pruebas_del_montaje.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/reglas/reconocedores/palabras_de_nombre.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor::montaje {
namespace {

bool es_alfanumerico_amplio(char32_t c) { return c < 0x80 ? es_alfanumerico_ascii(c) : (es_letra(c) || es_digito(c)); }
// U+00AA (ª) is the first letter beyond ASCII, so the code points between ASCII and it are refused
// without asking `es_letra`.
bool es_letra_amplia(char32_t c) { return c < 0x80 ? es_letra_ascii(c) : (c >= 0xAA && es_letra(c)); }

// Compares byte by byte, so `quitar` must hold ASCII characters only: a longer character in it
// could cut another one in half. The result is empty when the whole word is made of `quitar`.
std::string_view recortar(std::string_view s, std::string_view quitar) {
  while (!s.empty() && quitar.find(s.front()) != std::string_view::npos) s.remove_prefix(1);
  while (!s.empty() && quitar.find(s.back()) != std::string_view::npos) s.remove_suffix(1);
  return s;
}

bool es_lead(std::string_view palabra) {
  // A word that fits the buffer is keyed on the stack: no string is built for it.
  char clave[64];
  if (palabra.size() <= sizeof clave)
    return palabra_en_tabla(datos::huellas_que_no_abren_nombre, {clave, clave_normalizada_en(palabra, clave)});
  return palabra_en_tabla(datos::huellas_que_no_abren_nombre, clave_normalizada(palabra));
}

bool comun(std::string_view palabra) { return es_palabra_comun(plegar_palabra(palabra)); }

}  // namespace

// A capitalised "De" is not found here, so `tiene_forma_de_nombre` then tests it like a name word.
bool es_particula_de_nombre(std::string_view w) noexcept {
  static constexpr std::string_view kParticulas[] = {"y",  "e",   "de",  "da",  "do",  "di",  "la",  "le", "du",
                                                     "del", "dos", "das", "van", "von", "der", "den", "des"};
  return std::find(std::begin(kParticulas), std::end(kParticulas), w) != std::end(kParticulas);
}

// Particles count towards the 2 to 4 words but skip the letter tests: "Ana de la Cruz" passes with
// four words, "Juan de la Cruz Gil" fails with five. "ANA RUIZ" fails for want of a small letter,
// and "Ana Ruiz," because of its comma.
bool tiene_forma_de_nombre(std::string_view texto) {
  const std::vector<PalabraConPosicion> w = palabras_con_posicion(texto);
  // This also keeps `front` and `back` below from being called on an empty list.
  if (w.size() < 2 || w.size() > 4) return false;
  if (es_particula_de_nombre(w.front().texto) || es_particula_de_nombre(w.back().texto)) return false;
  for (const PalabraConPosicion& p : w) {
    if (es_particula_de_nombre(p.texto)) continue;
    size_t sig;
    const char32_t c = leer_caracter(p.texto, 0, &sig);
    if (!es_mayuscula_ascii(c) && !(c >= 0xC0 && c <= 0x1F3FF && es_caracter_mayuscula(c))) return false;
    bool minuscula = false;
    for (size_t q = 0; q < p.texto.size();) {
      size_t s2;
      const char32_t d = leer_caracter(p.texto, q, &s2);
      // U+2019 is the typographic apostrophe. A digit or a full stop ends the test, so "Ana M.
      // Ruiz" is refused.
      if (!es_letra_amplia(d) && d != U'\'' && d != U'-' && d != 0x2019) return false;
      // The first character never counts as the small letter, so a lone initial such as "M" is
      // refused below.
      if (q > 0 && (es_minuscula_ascii(d) || (d >= 0x80 && es_caracter_minuscula(d)))) minuscula = true;
      q = s2;
    }
    if (!minuscula) return false;
  }
  return true;
}

bool es_rotulo_del_perfil(std::string_view texto, const CatalogoDeReglas& catalogo) {
  const ConjuntoDeHuellas& c = catalogo.rotulos_de_persona;
  // A profile without labels answers before any key is built.
  return !c.huellas.vista().empty() && esta_en_conjunto(c, clave_normalizada(texto));
}

bool es_palabra_de_nombre(std::string_view palabra) {
  size_t a = 0, b = palabra.size();
  // The two loops move `a` and `b` inwards to the first and last letter or digit: "(Ruiz),"
  // becomes "Ruiz". A word of punctuation alone ends empty and falls to the length test.
  for (size_t sig; a < b && !es_alfanumerico_amplio(leer_caracter(palabra, a, &sig)); a = sig) {}
  while (b > a) {
    size_t ini;
    if (es_alfanumerico_amplio(leer_caracter_anterior(palabra, b, &ini))) break;
    b = ini;
  }
  const std::string_view w = palabra.substr(a, b - a);
  if (contar_caracteres(w) < 2) return false;
  // Digits are not trimmed as edges, so "Ruiz2" still holds its 2 here and is refused.
  for (size_t p = 0, sig; p < w.size(); p = sig) {
    const char32_t c = leer_caracter(w, p, &sig);
    if (es_cifra_ascii(c) || (c >= 0x80 && es_digito(c))) return false;
  }
  // A listed particle must be accepted before the next test, which would refuse it in small
  // letters.
  if (buscar_plegado_en_lista_velada(datos::particulas_de_nombre, w)) return true;
  if (!es_palabra_capitalizada(w) && !es_palabra_en_mayusculas(w)) return false;
  const std::string plegada = plegar_palabra(w);
  return !es_palabra_comun(plegada) && !es_palabra_comun_indexada(plegada);
}

// Looser than `tiene_forma_de_nombre`: words all in capitals, punctuation at a word's edges and up
// to six words are accepted, but common words are not.
bool parece_nombre_corto(std::string_view texto) {
  const std::vector<PalabraConPosicion> w = palabras_con_posicion(texto);
  if (w.size() < 2 || w.size() > 6) return false;
  for (const PalabraConPosicion& p : w)
    if (!es_palabra_de_nombre(p.texto)) return false;
  return !contiene_palabra_excluida(texto);
}

bool correo_coincide_con_nombre(std::string_view correo, std::string_view nombre) {
  size_t corte = correo.find('@');
  // The spelled-out form is tried only when there is no '@'.
  if (corte == std::string_view::npos) corte = correo.find(" at ");
  if (corte == std::string_view::npos) return false;
  std::string_view local = correo.substr(0, corte);
  size_t ultimo = 0;
  for (size_t p = 0, sig; p < local.size(); p = sig) {
    const char32_t c = leer_caracter(local, p, &sig);
    // Keeps what follows the last blank or '<', so a display name before the address is dropped:
    // "Ana <aruiz" leaves "aruiz", in which the name word "Ruiz" is then found.
    if (es_espacio(c) || c == U'<') ultimo = sig;
  }
  local = local.substr(ultimo);
  if (local.empty()) return false;
  const std::string plegado = plegar_texto_simple(local);
  for (const PalabraConPosicion& w : palabras_con_posicion(nombre)) {
    const std::string_view p = recortar(w.texto, ".,");
    // Counted in characters after the trim, so initials such as "M." and two-letter particles
    // cannot match by chance inside the local part.
    if (contar_caracteres(p) < 3) continue;
    if (plegado.find(plegar_texto_simple(p)) != std::string::npos) return true;
  }
  return false;
}

// Every class is refused for too many long values or excluded words; class 4 must also pass the
// tests on digits and repetition. The shares are divided by the number of values, hence the need
// for at least one.
bool valores_verosimiles(std::string_view texto, std::span<const RangoDeBytes> valores, uint8_t clase) {
  const float n = static_cast<float>(valores.size());
  auto valor = [&](const RangoDeBytes& r) { return texto.substr(r.inicio, r.fin - r.inicio); };
  size_t largos = 0, excluidos = 0;
  for (const RangoDeBytes& r : valores) {
    largos += palabras_con_posicion(valor(r)).size() >= 7;
    excluidos += contiene_palabra_excluida(valor(r));
  }
  if (static_cast<float>(largos) / n >= 0.5f) return false;
  // One excluded value alone never refuses the column. Two of five (0.4) do, two of six (0.33) do
  // not.
  if (excluidos >= 2 && static_cast<float>(excluidos) / n >= 0.4f) return false;
  if (clase != 4) return true;
  size_t numericos = 0;
  for (const RangoDeBytes& r : valores) {
    const std::string_view v = valor(r);
    const size_t cifras = static_cast<size_t>(std::count_if(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; }));
    // Whole-number form of "at least 30% of the bytes are digits": "12 Ab" gives 20 >= 15 and
    // counts. An empty value must be left out, since 0 >= 0 would count it.
    numericos += !v.empty() && 10 * cifras >= 3 * v.size();
  }
  if (static_cast<float>(numericos) / n >= 0.3f) return false;
  // A single value cannot repeat, so the grouping below is skipped.
  if (valores.size() == 1) return true;
  std::vector<std::pair<std::string, size_t>> claves;
  // The index travels with the key so that a group can be traced back to one of its values after
  // sorting.
  for (size_t i = 0; i < valores.size(); ++i) claves.emplace_back(clave_normalizada(valor(valores[i])), i);
  std::sort(claves.begin(), claves.end());
  size_t distintas = 0, mejor = 0, mejor_valor = 0;
  // Equal keys are adjacent after the sort, so each turn takes one whole group [i, j). Keys a, a,
  // b give two distinct groups and a largest one of 2.
  for (size_t i = 0; i < claves.size();) {
    size_t j = i;
    while (j < claves.size() && claves[j].first == claves[i].first) ++j;
    ++distintas;
    if (j - i > mejor) {
      mejor = j - i;
      mejor_valor = claves[j - 1].second;
    }
    i = j;
  }
  // Two distinct values among ten are refused; three among ten pass.
  if (static_cast<float>(distintas) / n < 0.3f) return false;
  // A value that fills 40% or more of the column is tolerated only if it looks like a name: with
  // five values, one that occurs twice must pass `parece_nombre_corto`.
  if (mejor >= 2 && static_cast<float>(mejor) / n >= 0.4f && !parece_nombre_corto(valor(valores[mejor_valor])))
    return false;
  return true;
}

// Matches from the last word backwards. "Ana Ruiz con dni" without "con dni" leaves "Ana Ruiz "
// with its final space, and a text equal to the phrase gives an empty view, not none. `frase` must
// have single spaces between its words.
std::optional<std::string_view> quitar_frase_final(std::string_view texto, std::string_view frase) {
  std::vector<std::string_view> palabras;
  for (size_t d = 0;;) {
    const size_t e = frase.find(' ', d);
    palabras.push_back(frase.substr(d, e == std::string_view::npos ? std::string_view::npos : e - d));
    if (e == std::string_view::npos) break;
    d = e + 1;
  }
  for (auto w = palabras.rbegin(); w != palabras.rend(); ++w) {
    while (!texto.empty()) {
      size_t ini;
      if (!es_espacio(leer_caracter_anterior(texto, texto.size(), &ini))) break;
      texto = texto.substr(0, ini);
    }
    // Past this point the text ends in a non-blank character, so `t` has a last word to compare.
    if (texto.empty()) return std::nullopt;
    const std::vector<PalabraConPosicion> t = palabras_con_posicion(texto);
    if (!igual_plegado(t.back().texto, *w)) return std::nullopt;
    texto = texto.substr(0, t.back().desplazamiento);
  }
  return texto;
}

std::string_view quitar_tratamientos(std::string_view texto) {
  // Each turn removes one title and the blanks after it: "Sr. Dr. Ruiz" becomes "Dr. Ruiz", then
  // "Ruiz". A text of titles alone ends empty, and one that starts with a blank comes back
  // unchanged.
  for (;;) {
    const std::vector<PalabraConPosicion> w = palabras_con_posicion(texto.substr(0, texto.find_first_of(" \t\n")));
    if (w.empty() || w[0].desplazamiento != 0 || !es_tratamiento(w[0].texto)) return texto;
    size_t p = w[0].texto.size();
    for (size_t sig; p < texto.size() && es_espacio(leer_caracter(texto, p, &sig)); p = sig) {}
    texto = texto.substr(p);
  }
}

bool tiene_palabra_ajena(std::string_view texto) {
  const std::vector<PalabraConPosicion> w = palabras_con_posicion(texto);
  if (w.empty()) return false;
  // Only the opening word is tested as a lead word; the loop below tests all of them, the first
  // included, as common words.
  if (es_lead(w[0].texto)) return true;
  for (const PalabraConPosicion& p : w) {
    std::string_view q = p.texto;
    while (!q.empty() && (q.back() == '.' || q.back() == ',')) q.remove_suffix(1);
    if (!q.empty() && comun(q)) return true;
  }
  return false;
}

bool tiene_palabra_vetada(std::string_view texto) {
  if (!tiene_palabra_ajena(texto)) return false;
  const std::vector<PalabraConPosicion> w = palabras_con_posicion(texto);
  return !std::all_of(w.begin(), w.end(), [](const PalabraConPosicion& p) {
    const std::string_view q = recortar(p.texto, ".,");
    // A word that is only stops and commas matches no table, so it vetoes a text that already has
    // a foreign word.
    return !q.empty() && (es_palabra_de_nombre_propio(q) ||
                          buscar_huella_de_palabra(datos::huellas_de_otras_palabras_de_nombre, q).encontrada ||
                          buscar_plegado_en_lista_velada(datos::particulas_de_nombre, q) ||
                          buscar_plegado_en_lista_velada(datos::conjunciones_entre_nombres, q));
  });
}

// Stops are dropped inside a word, so "S.L." reads as "sl", but "S. L." is two words and does not
// match. The letters must equal a form exactly.
bool tiene_forma_juridica(std::string_view texto) {
  static constexpr std::string_view kFormas[] = {"sl",  "slu", "sa",      "sau",          "sll",  "scp", "sccl",
                                                 "ltd", "limited", "pty", "inc", "incorporated", "gmbh", "bv"};
  for (const PalabraConPosicion& w : palabras_con_posicion(texto)) {
    std::string letras;
    for (char c : w.texto)
      if (es_letra_ascii(static_cast<unsigned char>(c))) letras += a_minuscula_ascii(c);
    // The longest form has 12 letters, so a word this long cannot match.
    if (letras.empty() || letras.size() >= 16) continue;
    if (std::find(std::begin(kFormas), std::end(kFormas), letras) != std::end(kFormas)) return true;
  }
  return false;
}

bool confirmar_nombre_de_persona(std::string_view texto) {
  // The shape test comes first and spares the table lookups for texts that are not built like a
  // name.
  if (!parece_nombre_de_persona(texto)) return false;
  for (const PalabraConPosicion& w : palabras_con_posicion(texto)) {
    const std::string_view p = recortar(w.texto, ",.:;");
    if (p.empty()) continue;
    if (comun(p)) return false;
    if (palabra_en_tabla(datos::huellas_de_palabras_genericas, p)) return false;
  }
  return !contiene_palabra_excluida(texto) && !tiene_forma_juridica(texto);
}

ClasesDelRotulo clases_tras_palabra_inicial(std::string_view texto, const CatalogoDeReglas& catalogo) {
  // A short text reads the same with the pair rule and without it: it is classified once.
  const bool pares = lee_la_regla_de_pares(texto);
  ClasesDelRotulo clases;
  clases.sin_pares = categoria_de_la_palabra(texto, catalogo, false);
  clases.con_pares = pares ? categoria_de_la_palabra(texto, catalogo, true) : clases.sin_pares;
  // The rest of the text is read only while a class is missing, and it fills only the missing one;
  // a class found on the whole text is kept.
  if (clases.sin_pares != 255 && clases.con_pares != 255) return clases;
  // Only the first word decides whether the rest is read: no list of the words is built.
  const std::string_view t = recortar_espacios(texto);
  size_t inicio = 0, fin = 0;
  // Finds the first run of non-blank characters as [inicio, fin) and stops at the blank after it.
  // As `t` is already trimmed the run starts at 0, which is why the length of `primera` also marks
  // where the rest begins.
  for (size_t p = 0, sig; p < t.size(); p = sig) {
    const bool blanco = es_espacio(leer_caracter(t, p, &sig));
    if (!blanco && fin == inicio) inicio = p, fin = sig;
    else if (!blanco && fin == p) fin = sig;
    else if (fin != inicio) break;
  }
  if (fin == inicio) return clases;
  const std::string_view primera = t.substr(inicio, fin - inicio);
  if (!es_lead(primera)) return clases;
  const std::string_view resto = recortar_espacios(t.substr(primera.size()));
  if (resto.empty()) return clases;
  if (clases.sin_pares == 255) clases.sin_pares = categoria_de_la_palabra(resto, catalogo, false);
  // `sin_pares` must be settled first, because without the pair rule this copies it.
  if (clases.con_pares == 255) clases.con_pares = pares ? categoria_de_la_palabra(resto, catalogo, true) : clases.sin_pares;
  return clases;
}

size_t fin_alfanumerico(std::string_view texto) noexcept {
  // The offset counts bytes, not characters: "García)." gives 7, since "í" takes two.
  size_t fin = 0;
  for (size_t p = 0, sig; p < texto.size(); p = sig)
    if (es_alfanumerico_amplio(leer_caracter(texto, p, &sig))) fin = sig;
  return fin;
}

bool articulo_y_rotulo(std::string_view texto, const CatalogoDeReglas& catalogo) {
  // Only the first two words are read: the text may be the whole rest of a long line.
  size_t p = 0;
  // Each call moves the shared `p` past one word, so the second call gives the second word, or an
  // empty one at the end of the text.
  const auto siguiente = [&]() {
    size_t sig;
    while (p < texto.size() && es_espacio(leer_caracter(texto, p, &sig))) p = sig;
    const size_t inicio = p;
    while (p < texto.size() && !es_espacio(leer_caracter(texto, p, &sig))) p = sig;
    return texto.substr(inicio, p - inicio);
  };
  const std::string_view w0 = siguiente();
  if (w0.empty()) return false;
  const std::string primera = clave_normalizada(w0);
  if (primera != "el" && primera != "la") return false;
  return esta_en_conjunto(catalogo.cargos_tras_articulo, clave_normalizada(siguiente()));
}

// "O'NEILL" passes with runs of 1 and 6, "J-P" fails because no run reaches two, and "ANA-" fails
// because it does not end in a capital. Small letters, digits and full stops refuse the word at
// once.
bool es_nombre_en_mayusculas(std::string_view palabra) noexcept {
  size_t racha = 0, mayor = 0;
  char32_t primero = 0, ultimo = 0;
  for (size_t p = 0, sig; p < palabra.size(); p = sig) {
    const char32_t c = leer_caracter(palabra, p, &sig);
    // A combining mark neither breaks a run nor counts as the last character, so an accent written
    // separately after a final capital does no harm.
    if (es_marca(c)) continue;
    if (!primero) primero = c;
    ultimo = c;
    const bool mayuscula = es_mayuscula_ascii(c) || (c >= 0x80 && es_letra(c) && es_caracter_mayuscula(c));
    if (mayuscula) {
      mayor = std::max(mayor, ++racha);
    } else if (es_apostrofo(c) || c == U'-') {
      racha = 0;
    } else {
      return false;
    }
  }
  auto es_mayus = [](char32_t c) { return es_mayuscula_ascii(c) || (c >= 0x80 && es_letra(c) && es_caracter_mayuscula(c)); };
  return mayor >= 2 && es_mayus(primero) && es_mayus(ultimo);
}

// With ";" as separator, "Ana; 'Eva' ;" gives Ana, then Eva marked as quoted, then none. The
// caller must pass the same `r` each time, since it holds the position.
std::optional<ElementoDeLista> siguiente_elemento_de_lista(RecorridoDeLista& r) {
  static constexpr std::pair<std::string_view, std::string_view> kComillas[] = {
      {"'", "'"}, {"\"", "\""}, {"\xE2\x80\x98", "\xE2\x80\x99"}, {"\xE2\x80\x9C", "\xE2\x80\x9D"}};
  while (!r.terminado) {
    const size_t fin = r.texto.find_first_of(r.separadores, r.posicion);
    std::string_view pieza = r.texto.substr(r.posicion, fin == std::string_view::npos ? std::string_view::npos : fin - r.posicion);
    // The last piece has no separator after it: it is still handled in this turn, and the next
    // call answers none. Advancing by one byte requires ASCII separators.
    if (fin == std::string_view::npos) r.terminado = true;
    else r.posicion = fin + 1;
    pieza = recortar_espacios(pieza);
    if (pieza.empty()) continue;
    // The length test keeps a lone quote mark from serving as both the opening and the closing
    // one.
    for (const auto& [abre, cierra] : kComillas)
      if (pieza.size() >= abre.size() + cierra.size() && pieza.starts_with(abre) && pieza.substr(abre.size()).ends_with(cierra)) {
        const std::string_view dentro = recortar_espacios(pieza.substr(abre.size(), pieza.size() - abre.size() - cierra.size()));
        // Quotes with nothing inside are not unwrapped: the piece is returned below with its
        // marks, as unquoted.
        if (!dentro.empty()) return ElementoDeLista{dentro, true};
      }
    return ElementoDeLista{pieza, false};
  }
  return std::nullopt;
}

}  // namespace motor::montaje
