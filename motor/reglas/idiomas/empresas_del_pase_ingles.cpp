/*
 * Finds company names and reporting years around one word of an English text and appends them as
 * spans to the caller's vector. empresas_inglesas_en_token picks the rules to try by the first
 * byte of the word. The rules for legal forms and funds start at a closing word and walk back over
 * the tokens through inicio_de_nombre_de_empresa; the trade name rule reads forward over the raw
 * text and has each name checked by nombre_comercial_valido. puede_abrir_empresa_inglesa applies
 * the same word tests without looking at neighbours. Nothing is kept between calls, and the fund
 * rule and the "Pty" form need the kReglasAustralianas bit.
 */
#include "motor/reglas/idiomas/empresas_del_pase_ingles.h"

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/idiomas/direcciones_del_pase_ingles.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

// Word k and the gap before it (k > 0). The words are the run's own, in order, so both are
// cut without the offset checks of `texto_de_la_palabra`.
std::string_view palabra_de(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  return std::string_view(texto.data() + fichas[k].inicio, fichas[k].fin - fichas[k].inicio);
}
std::string_view hueco_ante(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  return std::string_view(texto.data() + fichas[k - 1].fin, fichas[k].inicio - fichas[k - 1].fin);
}

// The gaps allowed between a name and its legal form: a space, or light punctuation and at most
// one line break, so a form set on the next line still finds its name.
constexpr std::string_view kAntesDeFormaJuridica[] = {" ",   ". ", ", ",  ": ",  ".  ",  ",  ", ".: ",   ":  ",
                                                      ".- ", ",\n", "\n", ":\n", ".\n", ",\r\n", "\r\n", ":\r\n"};

// "Pty." and "Pty" compare equal after this. A word made of dots alone comes back empty, so
// callers that go on to read its first byte must test for that.
std::string_view sin_puntos_finales(std::string_view w) noexcept {
  while (!w.empty() && w.back() == '.') w.remove_suffix(1);
  return w;
}


// A gap with a tab is refused even when it matches an entry, so cells of a tabbed row are not
// joined into one name.
bool separador_antes_del_hueco(std::string_view h) noexcept {
  for (std::string_view s : kAntesDeFormaJuridica)
    if (coincide_con_espacios_flexibles(h, s) && h.find('\t') == std::string_view::npos) return true;
  return false;
}

bool es_forma_inglesa(std::string_view w) noexcept {
  return w == "Ltd" || w == "Inc" || w == "LTD" || w == "INC" || w == "Incorporated" || w == "INCORPORATED";
}

// "Limited" is here but not in es_forma_inglesa, so it counts just after "Pty": "Northwind Pty
// Limited" gives a span, "Northwind Limited" gives none.
bool es_limitada(std::string_view w) noexcept { return w == "Ltd" || w == "LTD" || w == "Limited" || w == "LIMITED"; }

bool no_nombre(std::string_view w) noexcept {
  return palabra_en_tabla(datos::huellas_que_no_abren_nombre, w) || palabra_en_tabla(datos::huellas_de_palabras_genericas, w);
}

// "Northwind Traders Ltd", "ACME HOLDINGS PTY LTD".
void forma_juridica(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, uint32_t idiomas,
                    std::vector<Tramo>& tramos) {
  const std::string_view w = palabra_de(texto, fichas, i);
  // Index of the first word of the legal form, while i stays its last. In "ACME HOLDINGS PTY LTD"
  // i is 3 and forma becomes 2, so the name is sought from word 1 backwards and the span still
  // ends after "LTD".
  size_t forma = i;
  if ((idiomas & kReglasAustralianas) != 0 && i > 0 && es_limitada(w)) {
    const std::string_view previa = sin_puntos_finales(palabra_de(texto, fichas, i - 1));
    if (previa == "Pty" || previa == "PTY") forma = i - 1;
  }
  if (forma == i && !es_forma_inglesa(w)) return;
  if (forma == 0 || !separador_antes_del_hueco(hueco_ante(texto, fichas, forma))) return;
  // The word next to the form sets the style for the whole name. After "HOLDINGS" each further
  // word must be in capitals too, so in "The ACME HOLDINGS PTY LTD" the walk back stops before
  // "The".
  const bool mayusculas = sin_minusculas_con_mayusculas(sin_puntos_finales(palabra_de(texto, fichas, forma - 1)), 1);
  const std::optional<size_t> primera = inicio_de_nombre_de_empresa(texto, fichas, forma - 1, 6, mayusculas);
  if (!primera) return;
  tramos.push_back({fichas[*primera].inicio, fichas[i].fin, categoria::kOrganizacion, 1, 0});
}

bool en_lista_s(std::string_view w) noexcept { return buscar_plegado_en_lista_velada(datos::fondos_en_s, w); }
bool en_lista_f(std::string_view w) noexcept { return buscar_plegado_en_lista_velada(datos::fondos_en_f, w); }

// "Smith Family Superannuation Fund".
void par_de_fondo(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, std::vector<Tramo>& tramos) {
  const std::string_view w = palabra_de(texto, fichas, i);
  size_t par;
  // par is the index of the "S" word, whichever word of the pair the call came for. Reading w[0]
  // relies on empresas_inglesas_en_token having turned empty tokens away.
  if (w[0] == 'F' && i > 0 && en_lista_f(w) && coincide_con_espacios_flexibles(hueco_ante(texto, fichas, i), " ") &&
      en_lista_s(palabra_de(texto, fichas, i - 1))) {
    par = i - 1;
  } else if (w[0] == 'S' && en_lista_s(w)) {
    // Without this return a full pair would be added twice, once at each of its words. An "S" word
    // with no "F" word after it goes on alone and closes the span itself.
    if (i + 1 < fichas.size() && coincide_con_espacios_flexibles(hueco_ante(texto, fichas, i + 1), " ") &&
        en_lista_f(palabra_de(texto, fichas, i + 1)))
      return;  // the pair is taken from its "F" word
    par = i;
  } else {
    return;
  }
  if (par == 0 || !coincide_con_espacios_flexibles(hueco_ante(texto, fichas, par), " ")) return;
  std::optional<size_t> primera = inicio_de_nombre_de_empresa(texto, fichas, par - 1, 6, false);
  if (!primera) return;
  // The walk back may have taken in capitalised words that cannot open a name, such as those at
  // the start of a sentence. They are dropped from the left, and if none is left before the fund
  // word there is no company.
  size_t p = *primera;
  while (p < par && palabra_en_tabla(datos::huellas_que_no_abren_nombre, palabra_de(texto, fichas, p))) ++p;
  if (p == par) return;
  // "Industry" as the whole name describes a kind of fund, not a particular one. With another name
  // word before it, p is smaller and the span is kept.
  if (p == par - 1 && palabra_de(texto, fichas, p) == "Industry") return;
  tramos.push_back({fichas[p].inicio, fichas[i].fin, categoria::kOrganizacion, 1, 0});
}

bool es_cifra(char c) noexcept { return c >= '0' && c <= '9'; }

// "financial year ending 2024": the year alone, as a reference number.
void cuatro_cifras_tras_frase(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                              std::vector<Tramo>& tramos) {
  if (i == 0 || i + 1 >= fichas.size()) return;
  if (!buscar_plegado_en_lista_velada(datos::cuatro_cifras_en_segunda, palabra_de(texto, fichas, i))) return;
  if (!coincide_con_espacios_flexibles(hueco_ante(texto, fichas, i), " ") ||
      !buscar_plegado_en_lista_velada(datos::cuatro_cifras_en_primera, palabra_de(texto, fichas, i - 1)))
    return;
  // n is the token expected to hold the year. An optional word from the third list moves it on by
  // one, which is why the bound is tested again below. In "financial year ending 2024", with i at
  // "ending", n is 3.
  size_t n = i + 1;
  if (coincide_con_espacios_flexibles(hueco_ante(texto, fichas, n), " ") &&
      buscar_plegado_en_lista_velada(datos::cuatro_cifras_en_tercera, palabra_de(texto, fichas, n)))
    ++n;
  if (n >= fichas.size() || !coincide_con_espacios_flexibles(hueco_ante(texto, fichas, n), " ")) return;
  const std::string_view numero = palabra_de(texto, fichas, n);
  if (numero.size() != 4 || !es_cifra(numero[0]) || !es_cifra(numero[1]) || !es_cifra(numero[2]) || !es_cifra(numero[3]))
    return;
  tramos.push_back({fichas[n].inicio, fichas[n].fin, categoria::kReferencia, 1, 0});
}

bool primera_palabra_comercial(std::string_view w) noexcept {
  // The longest accepted word, "trading", has seven bytes, so this loses nothing and keeps the
  // copy inside the buffer.
  if (w.size() > 7) return false;
  char b[8];
  for (size_t k = 0; k < w.size(); ++k) b[k] = a_minuscula_ascii(w[k]);
  const std::string_view m(b, w.size());
  return m == "d" || m == "t" || m == "dba" || m == "t/a" || m == "t/as" || m == "doing" || m == "d/b/a" || m == "trading";
}

bool termina_palabra_comercial(char32_t c) noexcept {
  return es_espacio(c) || c == U'"' || c == U'(' || c == U')' || c == U'*' || c == U',' || c == U':' || c == U';' ||
         c == U'\u201C' || c == U'\u201D';
}

// REQUIRES: w is not empty, as its first character is decoded at once.
bool empieza_por_mayuscula_o_cifra(std::string_view w) noexcept {
  size_t sig;
  const char32_t c = leer_caracter(w, 0, &sig);
  return es_caracter_mayuscula(c) || es_cifra_ascii(c);
}

// "Jane Citizen t/as Blue Harbour Cafe".
void nombre_comercial(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, std::vector<Tramo>& tramos) {
  if (!primera_palabra_comercial(palabra_de(texto, fichas, i))) return;
  const size_t inicio = fichas[i].inicio;
  // A letter or digit right before the token means that it is the tail of a longer word, not the
  // start of a phrase.
  if (inicio > 0) {
    size_t antes;
    const char32_t c = leer_caracter_anterior(texto, inicio, &antes);
    if (es_letra(c) || es_digito(c)) return;
  }
  size_t largo = 0;
  // Keeps the longest phrase that fits the text here and has a space after it. The lambda answers
  // false even on a match, so that longer entries still get their turn.
  alguna_entrada_velada(datos::frases_comerciales_en, [&](std::string_view frase) {
    if (frase.size() <= largo || inicio + frase.size() > texto.size()) return false;
    for (size_t k = 0; k < frase.size(); ++k)
      if (a_minuscula_ascii(texto[inicio + k]) != a_minuscula_ascii(frase[k])) return false;
    const std::string_view resto = texto.substr(inicio + frase.size());
    if (resto.starts_with(" ") || resto.starts_with("\u00A0")) largo = frase.size();
    return false;
  });
  if (largo == 0) return;
  size_t p = inicio + largo, espacios = 0;
  while (p < texto.size()) {
    if (texto[p] == ' ') {
      ++p, ++espacios;
    } else if (texto.substr(p, 2) == "\u00A0") {
      // A no-break space is two bytes in UTF-8 and counts as two. The limit below thus lets
      // through one or two plain spaces, or a single no-break space.
      p += 2, espacios += 2;
    } else {
      break;
    }
  }
  if (espacios > 2) return;
  // The pending name is [desde, hasta). hasta moves only on a word that opens with a capital or
  // digit, so a trailing joining word or final dot stays out of the span.
  size_t desde = p, hasta = p, palabras = 0;
  auto anadir = [&] {
    if (palabras == 0) return;
    const std::string_view nombre = texto.substr(desde, hasta - desde);
    if (nombre_comercial_valido(nombre)) tramos.push_back({desde, hasta, categoria::kOrganizacion, 1, 0});
  };
  while (p < texto.size() && palabras < 6) {
    size_t q = p;
    while (q < texto.size()) {
      size_t sig;
      const char32_t c = leer_caracter(texto, q, &sig);
      if (termina_palabra_comercial(c)) break;
      q = sig;
    }
    std::string_view palabra = sin_puntos_finales(texto.substr(p, q - p));
    if (palabra.empty()) break;
    // "t/as Blue Harbour Cafe and Green Door Bar": two names.
    if (palabra == "and" && palabras >= 2 && q + 1 < texto.size() && texto[q] == ' ' &&
        empieza_por_mayuscula_o_cifra(texto.substr(q + 1))) {
      // At "and" the first name, "Blue Harbour Cafe", is added and the count restarts at "Green",
      // giving the second name its own six words. With fewer than two words before it, "and" is
      // treated like other small words below.
      anadir();
      palabras = 0;
      p = q + 1;
      desde = hasta = p;
      continue;
    }
    if (empieza_por_mayuscula_o_cifra(palabra)) {
      ++palabras;
      hasta = p + palabra.size();
    } else if (palabras == 0 || !buscar_plegado_en_lista_velada(datos::uniones_de_nombre_comercial_en, palabra)) {
      break;
    }
    // Only one space goes on to the next word; a tab, a line feed or anything else ends it.
    if (q >= texto.size() || texto[q] != ' ' || q + 1 >= texto.size() || texto[q + 1] == ' ') break;
    p = q + 1;
  }
  anadir();
}

}  // namespace

// Walks back from token k, the last word of the name, and returns the index of its first word, or
// nothing when k is out of range or does not fit the style itself. cuantas limits the name words
// and leaves linking words uncounted: with 6, a name can cover up to eleven tokens.
std::optional<size_t> inicio_de_nombre_de_empresa(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                  size_t k, size_t cuantas, bool mayusculas) noexcept {
  if (k >= fichas.size()) return std::nullopt;
  auto vale = [&](size_t t) {
    const std::string_view w = sin_puntos_finales(palabra_de(texto, fichas, t));
    if (w.empty()) return false;
    // Most words walked over open with a small ASCII letter, which makes them neither
    // capitalised nor in capitals, or are a capital and small ASCII letters, which makes
    // them capitalised: both are told from their bytes without decoding them.
    const auto b0 = static_cast<unsigned char>(w[0]);
    if (es_minuscula_ascii(b0)) return false;
    if (!mayusculas && es_mayuscula_ascii(b0) && w.size() >= 2 &&
        todos_los_bytes(w.substr(1), [](char c) { return es_minuscula_ascii(static_cast<unsigned char>(c)); }))
      return true;
    return mayusculas ? sin_minusculas_con_mayusculas(w, 1) : es_palabra_capitalizada(w) || sin_minusculas_con_mayusculas(w, 1);
  };
  if (!vale(k)) return std::nullopt;
  size_t primera = k, palabras = 1;
  size_t t = k;
  while (t > 0 && palabras < cuantas) {
    const std::string_view h = hueco_ante(texto, fichas, t);
    if (!hueco_de_union(h) && h != " & " && h != " + ") break;
    const std::string_view w = palabra_de(texto, fichas, t - 1);
    if (vale(t - 1)) {
      --t;
      primera = t;
      ++palabras;
    } else if (t >= 2 && buscar_plegado_en_lista_velada(datos::enlaces_de_empresa_en, w) &&
               hueco_de_union(hueco_ante(texto, fichas, t - 1)) && vale(t - 2)) {
      t -= 2;
      primera = t;
      ++palabras;
    } else {
      break;
    }
  }
  return primera;
}

// A name of several words needs one that is neither generic nor barred from opening a name. A
// single word must pass that test and have three letters or digits, so "Ox" fails. An empty name
// is refused.
bool nombre_comercial_valido(std::string_view nombre) {
  size_t palabras = 0, validas = 0, alfanumericos = 0;
  size_t inicio = 0;
  // p runs one past the end so that the last word is closed like those followed by a space.
  for (size_t p = 0; p <= nombre.size(); ++p) {
    if (p < nombre.size() && nombre[p] != ' ') {
      // Each byte outside ASCII counts, so an accented letter weighs two or more.
      alfanumericos += es_alfanumerico_ascii(static_cast<unsigned char>(nombre[p])) || static_cast<unsigned char>(nombre[p]) >= 0x80;
      continue;
    }
    if (p > inicio) {
      ++palabras;
      if (!no_nombre(nombre.substr(inicio, p - inicio))) ++validas;
    }
    inicio = p + 1;
  }
  if (palabras == 1) return alfanumericos >= 3 && validas == 1;
  return validas >= 1;
}

void empresas_inglesas_en_token(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                uint32_t idiomas, std::vector<Tramo>& tramos) {
  // The rules below read the first byte of the word unchecked and depend on this test.
  if (i >= fichas.size() || fichas[i].inicio >= fichas[i].fin) return;
  const char b0 = texto[fichas[i].inicio];
  if (b0 == 'L' || b0 == 'I' || b0 == 'P') forma_juridica(texto, fichas, i, idiomas, tramos);
  if ((idiomas & kReglasAustralianas) != 0 && (b0 == 'S' || b0 == 'F')) par_de_fondo(texto, fichas, i, tramos);
  if (b0 == 'e' || b0 == 'E') cuatro_cifras_tras_frase(texto, fichas, i, tramos);
  const char m = a_minuscula_ascii(b0);
  if (m == 'd' || m == 't') nombre_comercial(texto, fichas, i, tramos);
}

// True means that a rule may start at this word, not that a span will follow, since neighbours are
// not seen. Its tests must stay in step with the rules: a trigger word added there and not here
// would be denied by this function.
bool puede_abrir_empresa_inglesa(std::string_view w, uint32_t idiomas) {
  if (w.empty()) return false;
  const char b0 = w[0];
  const bool australianas = (idiomas & kReglasAustralianas) != 0;
  if ((b0 == 'L' || b0 == 'I' || b0 == 'P') && (es_forma_inglesa(w) || (australianas && es_limitada(w)))) return true;
  if (australianas && ((b0 == 'S' && en_lista_s(w)) || (b0 == 'F' && en_lista_f(w)))) return true;
  if ((b0 == 'e' || b0 == 'E') && buscar_plegado_en_lista_velada(datos::cuatro_cifras_en_segunda, w)) return true;
  const char m = a_minuscula_ascii(b0);
  return (m == 'd' || m == 't') && primera_palabra_comercial(w);
}

}  // namespace motor
