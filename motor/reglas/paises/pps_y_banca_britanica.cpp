#include "motor/reglas/paises/pps_y_banca_britanica.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/huellas.h"
#include "motor/texto/velo.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/respuestas_de_las_filas.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr std::string_view kLetrasDeControl = "WABCDEFGHIJKLMNOPQRSTUV";

bool en_lista(const ListaVelada& lista, std::string_view texto) noexcept {
  return buscar_en_lista_velada(lista, texto).has_value();
}

// The phrase lists asked about every candidate, each with the last words of its entries,
// so that a word before the candidate that ends no entry is turned down before the window
// is read.
struct ListaConFinales {
  const ListaVelada& lista;
  FinalesDeLista finales;
  explicit ListaConFinales(const ListaVelada& l) : lista(l), finales(finales_de_lista(l)) {}
};

// Whether no phrase of the list can end before `n`, told from plain bytes alone. The phrase
// walk steps back over at most four separators on the line to the last letter or digit, and
// the last word of the window it then reads ends with that character in lower case: a list
// whose last words end in no such byte has nothing there. Most words the rules ask about
// follow a number ("02 123 45 67"), and no label ends in a digit. False whenever the bytes
// leave the answer to the walk.
bool sin_frase_posible(std::string_view texto, size_t n, const FinalesDeLista& f) noexcept {
  size_t a = n;
  for (size_t k = 0; k < 4 && a > 0; ++k, --a) {
    const auto b = static_cast<unsigned char>(texto[a - 1]);
    if (b >= 0x80) return false;
    if (es_alfanumerico_ascii(b)) {
      const auto c = static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(b)));
      return ((f.ultimos[c / 64] >> (c % 64)) & 1) == 0;
    }
    if (b == '\n') return true;
  }
  return false;
}

// Whether a phrase of the list ends before `n`, kept by the run: the phrase and the bytes
// the walk reads before it stand within the 45 characters before `n` on its line.
bool frase_antes(const PasadaDeLasReglas& p, PreguntaDeFila q, size_t n, const ListaConFinales& l) {
  return !sin_frase_posible(p.texto, n, l.finales) &&
         respuesta_cercana(p, q, n, [&] { return frase_velada_antes(p.texto, n, l.lista, l.finales); }) != 0;
}

const ListaConFinales& sucursal() {
  static const ListaConFinales l(datos::frases_de_sucursal_gb);
  return l;
}
const ListaConFinales& datos_bancarios() {
  static const ListaConFinales l(datos::frases_de_datos_bancarios_gb);
  return l;
}
const ListaConFinales& cuenta() {
  static const ListaConFinales l(datos::frases_de_cuenta_gb);
  return l;
}

// Step 1 and 2 of the bank details: a sort code after its phrase, an account number near it.
void sucursal_y_cuenta(PasadaDeLasReglas& p, size_t i) {
  const std::string_view texto = p.texto;
  const std::span<const TramoDePalabra> fichas = p.palabras;
  // A sort code opens with a pair of digits or is "12-34-56"; an account has eight digits.
  const size_t largo = fichas[i].fin - fichas[i].inicio;
  if (largo != 2 && largo != 8) return;
  // A pair opens a sort code only before two more words of two bytes: in a run of digit
  // groups most pairs do not, and are let go before the code is read.
  const auto de_dos = [&](size_t k) { return fichas[k].fin - fichas[k].inicio == 2; };
  if (largo == 2 && (i + 2 >= fichas.size() || !de_dos(i + 1) || !de_dos(i + 2))) return;
  // Such a pair is a sort code only when all three are digits, as their shapes tell.
  const bool con_formas = p.formas.size() == fichas.size();
  if (largo == 2 && con_formas &&
      !(forma_solo_de_cifras(p.formas[i]) && forma_solo_de_cifras(p.formas[i + 1]) &&
        forma_solo_de_cifras(p.formas[i + 2])))
    return;
  // Three pairs of digits the shapes have read are a sort code once one space stands
  // between each: their bytes are not read again.
  const auto pares_sueltos = [&]() -> std::optional<size_t> {
    if (!un_espacio_antes(texto, fichas, fichas[i].fin, i + 1) ||
        !un_espacio_antes(texto, fichas, fichas[i + 1].fin, i + 2))
      return std::nullopt;
    return i + 2;
  };
  if (const std::optional<size_t> ultima =
          largo == 2 && con_formas ? pares_sueltos() : codigo_de_sucursal(texto, fichas, i)) {
    const size_t inicio = fichas[i].inicio;
    const bool nombrada = frase_antes(p, PreguntaDeFila::kSucursalGb, inicio, sucursal());
    if (nombrada) p.tramos.push_back({inicio, fichas[*ultima].fin, categoria::kGbSortCode, 1, 0});
    if (!nombrada && !frase_antes(p, PreguntaDeFila::kDatosBancariosGb, inicio, datos_bancarios())) return;
    for (size_t k = *ultima + 1; k <= *ultima + 4 && k < fichas.size(); ++k) {
      const std::string_view w = texto_de_la_palabra(texto, fichas[k]);
      if (w.size() != 8 || !son_cifras_ascii(w)) continue;
      // After a sort-code phrase the words between must name the account; after a phrase
      // of bank details the pair is already announced as one.
      const std::optional<std::string> entre = palabras_entre_tokens(texto, fichas, *ultima, k);
      if (entre && (!nombrada || entre->empty() || en_lista(datos::frases_de_cuenta_gb, *entre)))
        p.tramos.push_back({fichas[k].inicio, fichas[k].fin, categoria::kGbCuentaBancaria, 1, 0});
      break;
    }
    return;
  }
  const std::string_view w = texto_de_la_palabra(texto, fichas[i]);
  if (w.size() != 8 || !son_cifras_ascii(w)) return;
  if (!frase_antes(p, PreguntaDeFila::kCuentaGb, fichas[i].inicio, cuenta())) return;
  for (size_t k = i + 1; k <= i + 4 && k < fichas.size(); ++k) {
    if (!codigo_de_sucursal(texto, fichas, k)) continue;
    const std::optional<std::string> entre = palabras_entre_tokens(texto, fichas, i, k);
    if (entre && en_lista(datos::frases_de_sucursal_gb, *entre))
      p.tramos.push_back({fichas[i].inicio, fichas[i].fin, categoria::kGbCuentaBancaria, 1, 0});
    return;
  }
}

// Words that may stand between "share code" and the code itself.
bool es_relleno_de_codigo(std::string_view w) noexcept {
  static constexpr std::array<std::string_view, 7> rellenos = {"is", "no", "was", "ref", "which", "number",
                                                               "reference"};
  return std::find(rellenos.begin(), rellenos.end(), w) != rellenos.end();
}

// The folded words of [desde, hasta), last first, as `plegar_a_palabras` cuts them: a
// character folding to a-z or 0-9 belongs to a word, a combining mark is dropped, anything
// else parts words. Only the first ten characters of a word are kept: no word compared
// here is longer.
class PalabrasDesdeElFinal {
 public:
  PalabrasDesdeElFinal(std::string_view texto, size_t desde, size_t hasta) noexcept
      : texto_(texto), desde_(desde), posicion_(hasta) {}

  struct Palabra {
    char letras[10];
    size_t largo = 0;
    bool primera = false;  // no other word before it in the stretch
    bool es(std::string_view w) const noexcept { return largo <= 10 && std::string_view(letras, largo) == w; }
  };

  bool siguiente(Palabra& w) noexcept {
    while (posicion_ > desde_ && !de_palabra_antes(posicion_)) posicion_ = antes_;
    if (posicion_ == desde_) return false;
    char al_reves[10];
    size_t n = 0;
    while (posicion_ > desde_) {
      // Most labels are plain ASCII: such a byte is one character and no mark, and folds by
      // its case alone, without the decoding below.
      if (const char b = texto_[posicion_ - 1]; static_cast<unsigned char>(b) < 0x80) {
        const char f = a_minuscula_ascii(b);
        if (!es_minuscula_o_cifra_ascii(static_cast<unsigned char>(f))) break;
        if (n < 10) al_reves[n] = f;
        ++n;
        --posicion_;
        continue;
      }
      size_t antes = 0;
      const char32_t c = leer_caracter_anterior(texto_, posicion_, &antes);
      if (!es_marca(c)) {
        const char32_t f = plegar_caracter(c);
        if (!es_minuscula_o_cifra_ascii(f)) break;
        if (n < 10) al_reves[n] = static_cast<char>(f);
        ++n;
      }
      posicion_ = antes;
    }
    w.largo = n;
    for (size_t k = 0; k < n && k < 10; ++k) w.letras[k] = al_reves[std::min<size_t>(n, 10) - 1 - k];
    if (n > 10) w.largo = 11;  // longer than any word asked about
    size_t q = posicion_;
    while (q > desde_ && !de_palabra_antes(q)) q = antes_;
    w.primera = q == desde_;
    return true;
  }

 private:
  // Whether the character before q folds to a word character (marks count as such: they
  // are dropped inside a word); sets where that character starts.
  bool de_palabra_antes(size_t q) noexcept {
    if (const char b = texto_[q - 1]; static_cast<unsigned char>(b) < 0x80) {
      antes_ = q - 1;
      return es_minuscula_o_cifra_ascii(static_cast<unsigned char>(a_minuscula_ascii(b)));
    }
    const char32_t c = leer_caracter_anterior(texto_, q, &antes_);
    return !es_marca(c) && es_minuscula_o_cifra_ascii(plegar_caracter(c));
  }

  std::string_view texto_;
  size_t desde_;
  size_t posicion_;
  size_t antes_ = 0;
};

// Whether the line before `posicion` ends with "share code" (or "sharecode"), filler words
// allowed after it. Only the current line counts: a label on the line above belongs to
// another field as often as to this one. A long line is read in its last 160 bytes, far
// more than a label and its fillers take; the first word of a cut line may be cut itself
// and is left out. The words are read from the end, so the walk stops at the first word
// that is no filler.
// False only when the word before `posicion` on its line is plain ASCII and neither a
// filler nor one that may end the label: then the walk below stops at it and says no. A
// word cut by the 160-byte cap is turned down by the walk as well.
// Whether the plain ASCII word [s, a), of ten bytes at most, is a filler or may end the
// label. No filler and no word of the label holds a digit: the group before a group of a
// longer number is turned down unread.
bool palabra_posible_al_final(std::string_view texto, size_t s, size_t a) noexcept {
  if (es_cifra_ascii(texto[a - 1])) return false;
  // The fillers and the label's words open with one of these letters: a word that opens
  // with another is none of them, and is not copied.
  if (a == s) return false;
  const char primera = a_minuscula_ascii(texto[s]);
  if (primera != 'i' && primera != 'n' && primera != 'w' && primera != 'r' && primera != 's' && primera != 'c')
    return false;
  char letras[10];
  for (size_t k = s; k < a; ++k) letras[k - s] = a_minuscula_ascii(texto[k]);
  const std::string_view w(letras, a - s);
  return es_relleno_de_codigo(w) || w == "sharecode" || w == "code" || w == "codes";
}

bool ultima_palabra_posible(std::string_view texto, size_t posicion) noexcept {
  size_t a = posicion;
  while (a > 0 && !es_alfanumerico_ascii(texto[a - 1])) {
    const char c = texto[a - 1];
    if (c == '\n') return false;
    if (static_cast<unsigned char>(c) >= 0x80 || posicion - a > 160) return true;
    --a;
  }
  if (a == 0) return false;
  size_t s = a;
  while (s > 0 && a - s <= 10 && es_alfanumerico_ascii(texto[s - 1])) --s;
  if (a - s > 10) return false;
  if (s > 0 && static_cast<unsigned char>(texto[s - 1]) >= 0x80) return true;
  return palabra_posible_al_final(texto, s, a);
}

// The same answer for word i of the run's list, read off the word before it in the list
// when that one is plain ASCII letters and digits with ASCII signs alone, on the same line,
// between them: its bounds are known, and no byte is read back to find them.
[[gnu::always_inline]] inline bool ultima_palabra_posible_de(const PasadaDeLasReglas& p, size_t i) noexcept {
  const std::string_view texto = p.texto;
  const size_t posicion = p.palabras[i].inicio;
  if (i == 0 || p.formas.size() != p.palabras.size()) return ultima_palabra_posible(texto, posicion);
  const TramoDePalabra w = p.palabras[i - 1];
  const FormaDePalabra f = p.formas[i - 1];
  constexpr uint16_t kLetrasYCifras = kRasgoCifra | kRasgoMayuscula | kRasgoMinuscula;
  if (f.largo == 0 || f.largo != w.fin - w.inicio || w.fin > posicion || posicion - w.fin > 160 ||
      (f.rasgos & kRasgosDeLosBytes & ~kLetrasYCifras) != 0 || (w.inicio > 0 && es_alfanumerico_ascii(texto[w.inicio - 1])))
    return ultima_palabra_posible(texto, posicion);
  for (size_t k = w.fin; k < posicion; ++k) {
    const char c = texto[k];
    if (c == '\n' || static_cast<unsigned char>(c) >= 0x80 || es_alfanumerico_ascii(c))
      return ultima_palabra_posible(texto, posicion);
  }
  if (f.largo > 10) return false;
  if (w.inicio > 0 && static_cast<unsigned char>(texto[w.inicio - 1]) >= 0x80) return true;
  return palabra_posible_al_final(texto, w.inicio, w.fin);
}

// `posible`: the answer of `ultima_palabra_posible` at `posicion`, which the caller has read.
bool codigo_para_compartir_anunciado(const PasadaDeLasReglas& p, size_t posicion, bool posible) {
  if (!posible) return false;
  const std::string_view texto = p.texto;
  // The run's line index tells where the line starts without reading the bytes back; a
  // start further back than the cap is cut to it below, as a search stopped at the cap was.
  size_t desde = p.saltos_de_linea().inicio(posicion);
  bool cortada = false;
  if (posicion - desde > 160) {
    desde = posicion - 160;
    while (desde < posicion && !es_frontera_de_caracter(texto, desde)) ++desde;
    cortada = true;
  }
  PalabrasDesdeElFinal palabras(texto, desde, posicion);
  PalabrasDesdeElFinal::Palabra w;
  const auto tomar = [&] { return palabras.siguiente(w) && !(cortada && w.primera); };
  do {
    if (!tomar()) return false;
  } while (es_relleno_de_codigo(std::string_view(w.letras, std::min<size_t>(w.largo, 10))) && w.largo <= 10);
  if (w.es("sharecode")) return true;
  if (!w.es("code") && !w.es("codes")) return false;
  return tomar() && w.es("share");
}

// Step 3: the right-to-work share code, "W4X 7YZ 2AB", "W4X7YZ2AB" or "W4X-7YZ-2AB".
// `previa_posible`: the caller has found `ultima_palabra_posible_de(p, i)` true.
void codigo_para_compartir(PasadaDeLasReglas& p, size_t i, bool previa_posible) {
  const std::string_view texto = p.texto;
  const std::span<const TramoDePalabra> fichas = p.palabras;
  const std::string_view w = pasada::palabra_en(p, i);
  // Each group of three is tested where it stands: no copy of the nine is made.
  const auto mayusculas_o_cifras = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return es_mayuscula_ascii(c) || es_cifra_ascii(c); });
  };
  size_t ultima = i;
  if (w.size() == 3) {
    if (i + 2 >= fichas.size() || !un_espacio_antes(texto, fichas, fichas[i].fin, i + 1) ||
        !un_espacio_antes(texto, fichas, fichas[i + 1].fin, i + 2))
      return;
    const std::string_view b = pasada::palabra_en(p, i + 1), c = pasada::palabra_en(p, i + 2);
    if (b.size() != 3 || c.size() != 3) return;
    // In a run of three-byte groups the word before is mostly such a group, which no label
    // ends with: that answer, asked of the bytes before the word, comes before the groups
    // are read.
    if (!previa_posible && !ultima_palabra_posible_de(p, i)) return;
    if (!mayusculas_o_cifras(w) || !mayusculas_o_cifras(b) || !mayusculas_o_cifras(c)) return;
    ultima = i + 2;
  } else if (w.size() == 9) {
    if (!mayusculas_o_cifras(w)) return;
  } else if (w.size() == 11 && w[3] == '-' && w[7] == '-') {
    if (!mayusculas_o_cifras(w.substr(0, 3)) || !mayusculas_o_cifras(w.substr(4, 3)) ||
        !mayusculas_o_cifras(w.substr(8, 3)))
      return;
  } else {
    return;
  }
  // A group of three had the word before asked above, and got past it.
  if (!codigo_para_compartir_anunciado(p, fichas[i].inicio,
                                       w.size() == 3 || previa_posible || ultima_palabra_posible_de(p, i)))
    return;
  p.tramos.push_back({fichas[i].inicio, fichas[ultima].fin, categoria::kGbShareCode, 1, 0});
}

// Step 4: a banking reference with digits after its label ("roll number", "payment reference").
void referencia_bancaria_rotulada(PasadaDeLasReglas& p, size_t i) {
  // The word's shape tells whether it holds a digit without reading it again.
  if (p.formas.size() == p.palabras.size()) {
    if ((p.formas[i].rasgos & kRasgoCifra) == 0) return;
  } else if (const std::string_view w = pasada::palabra_en(p, i); std::none_of(w.begin(), w.end(), es_cifra_ascii)) {
    return;
  }
  static const FinalesDeLista finales = finales_de_lista(datos::rotulos_de_numero_bancario_gb);
  const size_t inicio = p.palabras[i].inicio;
  if (sin_frase_posible(p.texto, inicio, finales) ||
      respuesta_cercana(p, PreguntaDeFila::kReferenciaBancariaGb, inicio, [&] {
        return frase_velada_antes(p.texto, inicio, datos::rotulos_de_numero_bancario_gb, finales);
      }) == 0)
    return;
  p.tramos.push_back({p.palabras[i].inicio, p.palabras[i].fin, categoria::kIdentificador, 1, 0});
}

}  // namespace

bool pps_valido(std::span<const uint8_t> digitos, std::string_view letras) noexcept {
  if (digitos.size() != 7 || letras.empty() || letras.size() > 2) return false;
  unsigned suma = 0;
  for (size_t k = 0; k < 7; ++k) {
    if (digitos[k] > 9) return false;
    suma += digitos[k] * static_cast<unsigned>(8 - k);
  }
  const char control = a_mayuscula_ascii(letras[0]);
  if (!es_mayuscula_ascii(control)) return false;
  if (letras.size() == 2) {
    const char segunda = a_mayuscula_ascii(letras[1]);
    if (!es_mayuscula_ascii(segunda)) return false;
    if (segunda != 'W') suma += 9 * static_cast<unsigned>(segunda - 'A' + 1);
  }
  return control == kLetrasDeControl[suma % 23];
}

bool es_numero_pps(std::string_view palabra) noexcept {
  if (palabra.size() != 8 && palabra.size() != 9) return false;
  std::array<uint8_t, 7> digitos{};
  for (size_t k = 0; k < 7; ++k) {
    if (!es_cifra_ascii(palabra[k])) return false;
    digitos[k] = static_cast<uint8_t>(palabra[k] - '0');
  }
  const std::string_view letras = palabra.substr(7);
  const bool letras_ascii =
      std::all_of(letras.begin(), letras.end(), [](char c) { return es_mayuscula_ascii(c) || (c >= 'a' && c <= 'z'); });
  return letras_ascii && pps_valido(digitos, letras);
}

std::optional<size_t> codigo_de_sucursal(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                         size_t n) noexcept {
  if (n >= fichas.size()) return std::nullopt;
  const std::string_view w = texto_de_la_palabra(texto, fichas[n]);
  if (w.size() == 8 && w[2] == '-' && w[5] == '-' && es_cifra_ascii(w[0]) && es_cifra_ascii(w[1]) &&
      es_cifra_ascii(w[3]) && es_cifra_ascii(w[4]) && es_cifra_ascii(w[6]) && es_cifra_ascii(w[7]))
    return n;
  // The three lengths are read before any digit: in a run of digit groups most words
  // open no three pairs.
  const auto de_dos = [&](size_t k) { return fichas[k].fin - fichas[k].inicio == 2; };
  const auto par = [&](size_t k) { return son_cifras_ascii(texto_de_la_palabra(texto, fichas[k])); };
  if (n + 2 >= fichas.size() || !de_dos(n) || !de_dos(n + 1) || !de_dos(n + 2)) return std::nullopt;
  if (!par(n) || !par(n + 1) || !par(n + 2)) return std::nullopt;
  if (!un_espacio_antes(texto, fichas, fichas[n].fin, n + 1) || !un_espacio_antes(texto, fichas, fichas[n + 1].fin, n + 2))
    return std::nullopt;
  return n + 2;
}

void sucursal_y_cuenta_britanicas_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra) {
  sucursal_y_cuenta(pasada, palabra);
}

void codigo_britanico_para_compartir_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra) {
  if (pasada.formas.size() == pasada.palabras.size()) {
    const uint32_t largo = pasada.formas[palabra].largo;
    // A group of three goes on only into two more of three capitals and digits, as the check
    // reads them: their shapes say so before the gaps and the word before are read.
    if (largo == 3) {
      const auto de_tres = [&](size_t k) {
        const FormaDePalabra f = pasada.formas[k];
        return f.largo == 3 && (f.rasgos & kRasgosDeLosBytes & ~(kRasgoMayuscula | kRasgoCifra)) == 0;
      };
      if (palabra + 2 >= pasada.formas.size() || !de_tres(palabra + 1) || !de_tres(palabra + 2)) return;
    }
    // Then the word before, which the check asks of a group of three before it reads the
    // gaps and the groups (in a run of such groups it is one of them, and no label), and of
    // a code in one word, of nine or eleven bytes, as its last test: asked first, it spares
    // reading the word's bytes.
    if (largo == 3 || largo == 9 || largo == 11) {
      if (!ultima_palabra_posible_de(pasada, palabra)) return;
      codigo_para_compartir(pasada, palabra, true);
      return;
    }
  }
  codigo_para_compartir(pasada, palabra, false);
}

void referencia_bancaria_britanica_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra) {
  referencia_bancaria_rotulada(pasada, palabra);
}

void banca_britanica_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra) {
  sucursal_y_cuenta(pasada, palabra);
  codigo_para_compartir(pasada, palabra, false);
  referencia_bancaria_rotulada(pasada, palabra);
}

}  // namespace motor
