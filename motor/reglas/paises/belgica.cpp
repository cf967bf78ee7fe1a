#include "motor/reglas/paises/belgica.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/velo.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/respuestas_de_las_filas.h"
#include "motor/reglas/paises/senales_de_pais.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

uint64_t valor(std::string_view cifras) noexcept {
  uint64_t v = 0;
  for (const char c : cifras) v = v * 10 + static_cast<uint64_t>(c - '0');
  return v;
}

std::string_view palabra(const PasadaDeLasReglas& p, size_t i) { return pasada::palabra_en(p, i); }

void empujar(PasadaDeLasReglas& p, size_t inicio, size_t fin, uint8_t categoria, uint8_t confianza) {
  p.tramos.push_back(Tramo{inicio, fin, categoria, confianza, 0});
}

// "n°" and "nº" fold to "n"; they are the abbreviation "no" as people write it in French.
bool es_abreviatura_de_numero(std::string_view texto, const TramoDePalabra& w) {
  const std::string_view escrita = texto.substr(w.inicio, w.fin - w.inicio);
  if (escrita.find("\xC2\xBA") != std::string_view::npos) return true;  // º inside the word
  return texto.substr(w.fin, 2) == "\xC2\xB0";                           // ° right after it
}

// Up to n words before word i, nearest first, stopping at a gap that holds a line feed; a
// "n°" or "nº" reads as "no", the abbreviation of "numéro" as people write it.
std::vector<PalabraPrevia> previas_belgas(const PasadaDeLasReglas& p, size_t i, size_t n) {
  std::vector<PalabraPrevia> previas = palabras_previas_con_bruto(p.texto, p.palabras, i, n);
  for (size_t k = 0; k < previas.size(); ++k)
    if (previas[k].plegada == "n" && es_abreviatura_de_numero(p.texto, p.palabras[i - 1 - k])) previas[k].plegada = "no";
  return previas;
}

constexpr size_t kCorta = pasada::kPlegadaCorta;

// Whether one of the up to n words before word i (as `previas_belgas` folds them)
// is in the list: the words are folded one at a time, up to the first that is.

// The run keeps each word's fold: the neighbours of one number are the neighbours of the
// next. A fold whose first byte opens no entry (the digits of a neighbouring group) is
// turned away before the lookup.
// A word of digits alone is its own fold: when no entry opens with a digit, its shape turns
// it away before it is folded.
template <const ListaVelada& lista>
bool alguna_previa_en_lista(const PasadaDeLasReglas& p, size_t i, size_t n) {
  const PrimerasDeLista& primeras = primeras_de_la_lista<lista>();
  const bool sin_cifra_inicial = ((primeras.bits['0' / 64] >> ('0' % 64)) & 0x3FFu) == 0;
  const bool con_formas = p.formas.size() == p.palabras.size();
  // Before digit groups alone, as in a run of them, no word can be an entry wherever the
  // line ends: their gaps are not read.
  if (sin_cifra_inicial && con_formas) {
    size_t k = 1;
    while (k <= n && k <= i && forma_solo_de_cifras(p.formas[i - k])) ++k;
    if (k > n || k > i) return false;
  }
  for (size_t k = 1; k <= n && k <= i; ++k) {
    const TramoDePalabra w = p.palabras[i - k];
    if (!sin_salto_entre_palabras(p.texto, p.palabras, i - k, i - k + 1)) return false;
    if (sin_cifra_inicial && con_formas && forma_solo_de_cifras(p.formas[i - k])) continue;
    char corta[kCorta];
    std::string_view plegada = pasada::plegada_en(p, i - k, corta);
    if (plegada == "n" && es_abreviatura_de_numero(p.texto, w)) plegada = "no";
    if (!plegada.empty()) {
      const auto c = static_cast<unsigned char>(plegada[0]);
      if (((primeras.bits[c / 64] >> (c % 64)) & 1) == 0) continue;
    }
    if (buscar_en_lista_velada(lista, plegada)) return true;
  }
  return false;
}

bool alguna_en_lista(const std::vector<PalabraPrevia>& previas, const ListaVelada& lista) {
  for (const PalabraPrevia& v : previas)
    if (buscar_en_lista_velada(lista, v.plegada)) return true;
  return false;
}

bool pegada(const PasadaDeLasReglas& p, size_t inicio, size_t fin) {
  return pegado_a_alfanumerico(p.texto, inicio, fin) || alfanumerico_antes(p.texto, inicio);
}

// A blank-free run cut at commas and semicolons is an enterprise number behind as many
// "BE" as it has, written whole or in groups of 4, 3 and 3 digits apart by dots.
bool pieza_de_empresa(std::string_view pieza) noexcept {
  while (pieza.size() >= 2 && pieza.substr(0, 2) == "BE") pieza.remove_prefix(2);
  char cifras[10];
  if (pieza.size() == 12 && pieza[4] == '.' && pieza[8] == '.') {
    for (size_t k = 0, n = 0; k < 12; ++k)
      if (k != 4 && k != 8) cifras[n++] = pieza[k];
  } else if (pieza.size() == 10) {
    for (size_t k = 0; k < 10; ++k) cifras[k] = pieza[k];
  } else {
    return false;
  }
  const std::string_view d(cifras, 10);
  return son_cifras_ascii(d) && numero_de_empresa_valido(d);
}

// Whether the character at `q` is white space (Unicode White_Space), with where the next
// one starts: an ASCII byte is told by its value, only the others are decoded.
bool blanco_en(std::string_view texto, size_t q, size_t* sig) noexcept {
  const auto b = static_cast<unsigned char>(texto[q]);
  if (b < 0x80) {
    *sig = q + 1;
    return b == ' ' || (b >= 0x09 && b <= 0x0D);
  }
  return es_espacio(leer_caracter(texto, q, sig));
}

// A digit or a dot: the bytes an enterprise number written whole or in dotted groups is
// made of after its "BE" pairs.
constexpr bool cifra_o_punto(char c) noexcept { return es_cifra_ascii(c) || c == '.'; }

// Where `texto` first holds the tenth of ten digits in a row or the dot after four digits
// that opens ".ddd.ddd"; npos when it holds neither. Every enterprise number written whole or
// in dotted groups does, and most texts hold neither, so this one tight pass spares them the
// walk of their blank-free runs. Either mark stands in a run of ten digits and dots at least:
// a byte ten on that is neither shows that no such run stands across it, and the scan leaps
// over the ten bytes; only the longer runs are counted digit by digit.
size_t cifras_de_alguna_empresa(std::string_view texto) noexcept {
  const size_t n = texto.size();
  size_t q = 0;  // the byte before q, when there is one, is no digit and no dot
  while (q + 10 <= n) {
    if (!cifra_o_punto(texto[q + 9])) {
      q += 10;
      continue;
    }
    size_t desde = q + 9, hasta = q + 10;
    while (desde > q && cifra_o_punto(texto[desde - 1])) --desde;
    while (hasta < n && cifra_o_punto(texto[hasta])) ++hasta;
    if (hasta - desde >= 10) {
      size_t seguidas = 0;
      for (size_t k = desde; k < hasta; ++k) {
        if (es_cifra_ascii(texto[k])) {
          if (++seguidas == 10) return k;
          continue;
        }
        if (seguidas >= 4 && n - k >= 8 && es_cifra_ascii(texto[k + 1]) && es_cifra_ascii(texto[k + 2]) &&
            es_cifra_ascii(texto[k + 3]) && texto[k + 4] == '.' && es_cifra_ascii(texto[k + 5]) &&
            es_cifra_ascii(texto[k + 6]) && es_cifra_ascii(texto[k + 7]))
          return k;
        seguidas = 0;
      }
    }
    q = hasta + 1;
  }
  return std::string_view::npos;
}

// Where the walk of blank-free runs may start instead of the text's start, given the first
// mark `marca` of `cifras_de_alguna_empresa`: every valid piece holds such a mark, so none
// ends by it, and the pieces before the one around it need not be cut. That piece starts after
// an ASCII comma, semicolon or blank, found by going back over ASCII bytes; it is taken only
// when the three bytes before it are ASCII too, so that no character read from further back
// takes it in. Otherwise the walk starts at the text's start.
size_t inicio_de_la_pieza_marcada(std::string_view texto, size_t marca) noexcept {
  size_t q = marca;
  while (q > 0) {
    const auto b = static_cast<unsigned char>(texto[q - 1]);
    if (b >= 0x80) return 0;
    if (b == ',' || b == ';' || b == ' ' || (b >= 0x09 && b <= 0x0D)) break;
    --q;
  }
  if (q == 0) return 0;
  for (size_t k = q - 1; k > 0 && k + 3 >= q; --k)
    if (static_cast<unsigned char>(texto[k - 1]) >= 0x80) return 0;
  return q;
}

// Where the first piece of `texto` (a blank-free run cut at commas and semicolons) that is a
// valid enterprise number ends; none when no piece is one.
std::optional<size_t> fin_de_la_primera_empresa(std::string_view texto) {
  const size_t marca = cifras_de_alguna_empresa(texto);
  if (marca == std::string_view::npos) return std::nullopt;
  // The blank-free runs as `por_trozos_sin_blancos` finds them, cut at commas and semicolons
  // in the same one walk, which ends at the first enterprise number instead of going on to
  // the text's end. A piece shorter than ten bytes is no number and is not read.
  size_t desde = inicio_de_la_pieza_marcada(texto, marca);
  for (size_t q = desde; q < texto.size();) {
    size_t sig = q + 1;
    const auto b = static_cast<unsigned char>(texto[q]);
    const bool corte = b < 0x80 ? (b == ',' || b == ';' || blanco_en(texto, q, &sig)) : blanco_en(texto, q, &sig);
    if (corte) {
      if (q - desde >= 10 && pieza_de_empresa(texto.substr(desde, q - desde))) return q;
      desde = sig;
    }
    q = sig;
  }
  if (texto.size() - desde >= 10 && pieza_de_empresa(texto.substr(desde))) return texto.size();
  return std::nullopt;
}

bool alguna_empresa_en(std::string_view texto) { return fin_de_la_primera_empresa(texto).has_value(); }

// Whether some line holds a valid enterprise number and a "0" after it: without one, no
// number opening with "0" has an enterprise number before it on its line.
bool empresa_seguida_de_un_cero(std::string_view texto) {
  for (size_t inicio = 0; inicio <= texto.size();) {
    size_t fin = texto.find('\n', inicio);
    if (fin == std::string_view::npos) fin = texto.size();
    const std::string_view linea = texto.substr(inicio, fin - inicio);
    if (const std::optional<size_t> e = fin_de_la_primera_empresa(linea); e && linea.find('0', *e) != std::string_view::npos)
      return true;
    inicio = fin + 1;
  }
  return false;
}

// ---- 1. National register number ----

// The digits of `w` into `cifras` when it is eleven ASCII digits with at most one "-" or "."
// after each of the 2nd, 4th, 6th and 9th, none first, last or doubled: what
// `cifras_con_separadores` accepts for those groups, read without building a string.
bool once_cifras_separadas(std::string_view w, char (&cifras)[11], bool* separada) noexcept {
  size_t n = 0;
  bool tras_cifra = false, alguno = false;
  for (const char c : w) {
    if (es_cifra_ascii(static_cast<unsigned char>(c))) {
      if (n == 11) return false;
      cifras[n++] = c;
      tras_cifra = true;
      continue;
    }
    if ((c != '-' && c != '.') || !tras_cifra || (n != 2 && n != 4 && n != 6 && n != 9)) return false;
    alguno = true;
    tras_cifra = false;
  }
  if (n != 11 || !tras_cifra) return false;
  *separada = alguno;
  return true;
}

void numero_nacional(PasadaDeLasReglas& p, size_t i) {
  const TramoDePalabra w = p.palabras[i];
  // Eleven digits with at most four separators in one word, or the first of five groups
  // (two digits): every other length leaves at once.
  const size_t largo = w.fin - w.inicio;
  if (largo != 2 && (largo < 11 || largo > 15)) return;
  char en_la_palabra[11];
  std::string de_los_grupos;
  std::string_view cifras;
  bool separado = false, cinco_palabras = false;
  size_t fin = w.fin;
  if (largo != 2) {
    // Only a word of exactly these eleven digits goes on, so they are gathered in place: a
    // longer word of two-digit groups is no first group either.
    if (!once_cifras_separadas(palabra(p, i), en_la_palabra, &separado)) return;
    cifras = std::string_view(en_la_palabra, 11);
  } else {
    // The groups' shape and the month and day they hold are read in place: most runs of
    // two-digit groups fail one of them, and only the rest are gathered.
    if (!ultima_de_los_grupos(p.texto, p.palabras, i, {2, 2, 2, 3, 2})) return;
    const uint64_t mes_aparte = valor(palabra(p, i + 1)), dia_aparte = valor(palabra(p, i + 2));
    if (!(mes_aparte <= 12 || (mes_aparte >= 20 && mes_aparte <= 32) || (mes_aparte >= 40 && mes_aparte <= 52)) ||
        dia_aparte > 31)
      return;
    if (i > 0 && pasada::de_cifras(p, i - 1) && un_espacio_antes(p.texto, p.palabras, p.palabras[i - 1].fin, i)) return;
    std::optional<CifrasJuntas> grupos = grupos_de_cifras(p.texto, p.palabras, i, {2, 2, 2, 3, 2});
    if (!grupos) return;
    de_los_grupos = std::move(grupos->cifras);
    cifras = de_los_grupos;
    separado = cinco_palabras = true;
    fin = grupos->fin;
  }
  const uint64_t mes = valor(cifras.substr(2, 2)), dia = valor(cifras.substr(4, 2));
  if (!(mes <= 12 || (mes >= 20 && mes <= 32) || (mes >= 40 && mes <= 52)) || dia > 31) return;
  if (pegada(p, w.inicio, fin) || (w.inicio > 0 && p.texto[w.inicio - 1] == '+')) return;
  const bool contexto = respuesta_de_las_previas(p, PreguntaDeFila::kNumeroNacionalBe, i, 5, [&] {
    const std::vector<PalabraPrevia> previas = previas_belgas(p, i, 5);
    return alguna_en_lista(previas, datos::contexto_insz_belgica) ||
           alguna_en_bruto_en_literales(previas, {"INSZ", "BIS", "RRN", "NN"}) ||
           ambas_palabras_entre_previas(previas, "registre", "national") ||
           ambas_palabras_entre_previas(previas, "numero", "national") ||
           ambas_palabras_entre_previas(previas, "numero", "bis");
  }) != 0;
  if (cinco_palabras && !contexto) return;
  const bool valido = numero_nacional_valido(cifras);
  if (valido && contexto) empujar(p, w.inicio, fin, categoria::kBeNrn, 2);
  else if (valido && (separado || senales_de_belgica(p))) empujar(p, w.inicio, fin, categoria::kBeNrn, 1);
  else if (!valido && contexto) empujar(p, w.inicio, fin, categoria::kBeNrn, 1);
}

// ---- 2. Enterprise number ----

std::optional<CifrasSeparadas> numero_de_empresa(std::string_view t) {
  // Ten digits and at most two separators, opening with 0 or 1.
  if (t.size() < 10 || t.size() > 12 || (t[0] != '0' && t[0] != '1')) return std::nullopt;
  auto leidas = cifras_con_separadores(t, {4, 7});
  if (!leidas || leidas->cifras.size() != 10 || (leidas->cifras[0] != '0' && leidas->cifras[0] != '1'))
    return std::nullopt;
  return leidas;
}

void numero_de_empresa_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra(p, i);
  const size_t inicio = p.palabras[i].inicio;
  std::optional<CifrasSeparadas> numero;
  bool prefijo = false;
  size_t fin = p.palabras[i].fin;
  if (w == "BE") {
    if (i + 1 >= p.palabras.size() || !un_espacio_antes(p.texto, p.palabras, p.palabras[i].fin, i + 1)) return;
    numero = numero_de_empresa(palabra(p, i + 1));
    fin = p.palabras[i + 1].fin;
    prefijo = true;
  } else if (w.size() > 2 && w.substr(0, 2) == "BE") {
    numero = numero_de_empresa(w.substr(2));
    prefijo = true;
  } else {
    numero = numero_de_empresa(w);
    if (!numero) return;
    if (i > 0 && palabra(p, i - 1) == "BE" && un_espacio_antes(p.texto, p.palabras, p.palabras[i - 1].fin, i)) return;  // read from the "BE"
  }
  if (!numero || pegada(p, inicio, fin)) return;
  const bool valido = numero_de_empresa_valido(numero->cifras);
  const uint8_t segun_el_control = valido ? 2 : 1;
  // Bit 0: the enterprise named; bit 1: "no" and "entreprise" among the words.
  const uint64_t palabras = respuesta_de_las_previas(p, PreguntaDeFila::kNumeroDeEmpresaBe, i, 5, [&] {
    const std::vector<PalabraPrevia> previas = previas_belgas(p, i, 5);
    return (alguna_en_lista(previas, datos::contexto_empresa_belgica) ||
                    ambas_palabras_entre_previas(previas, "numero", "entreprise")
                ? uint64_t{1}
                : 0) |
           (ambas_palabras_entre_previas(previas, "no", "entreprise") ? uint64_t{2} : 0);
  });
  if ((palabras & 1) != 0) {
    empujar(p, inicio, fin, categoria::kBeNumEmpresa, segun_el_control);
  } else if (prefijo) {
    empujar(p, inicio, fin, categoria::kBeNumEmpresa, segun_el_control);
  } else if ((palabras & 2) != 0) {
    empujar(p, inicio, fin, categoria::kBeNumEmpresa, segun_el_control);
  } else if (valido && numero->separada && senales_de_belgica(p)) {
    empujar(p, inicio, fin, categoria::kBeNumEmpresa, 1);
  }
}

// ---- 3. Identity card ----

void numero_de_carta(PasadaDeLasReglas& p, size_t i) {
  // Twelve digits and at most two separators.
  const size_t largo = p.palabras[i].fin - p.palabras[i].inicio;
  if (largo < 12 || largo > 14) return;
  const auto leidas = cifras_con_separadores(palabra(p, i), {3, 10});
  if (!leidas || leidas->cifras.size() != 12) return;
  const TramoDePalabra w = p.palabras[i];
  if (pegada(p, w.inicio, w.fin)) return;
  const bool contexto = respuesta_de_las_previas(p, PreguntaDeFila::kNumeroDeCartaBe, i, 5, [&] {
    const std::vector<PalabraPrevia> previas = previas_belgas(p, i, 5);
    return !alguna_en_lista(previas, datos::exclusion_carte_belgica) &&
           (alguna_en_lista(previas, datos::contexto_carte_belgica) ||
            ambas_palabras_entre_previas(previas, "numero", "carte") ||
            ambas_palabras_entre_previas(previas, "carte", "identite") ||
            alguna_en_bruto_en_literales(previas, {"CI"}));
  }) != 0;
  if (contexto) empujar(p, w.inicio, w.fin, categoria::kBeDni, numero_de_carta_valido(leidas->cifras) ? 2 : 1);
}

// ---- 4. Registration plate ----

void matricula(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra(p, i);
  const auto letras = [&](size_t k) {
    return es_mayuscula_ascii(w[k]) && es_mayuscula_ascii(w[k + 1]) && es_mayuscula_ascii(w[k + 2]);
  };
  const bool junta = w.size() == 7 && w[0] >= '1' && w[0] <= '9' && letras(1) && son_cifras_ascii(w.substr(4));
  const bool con_guiones = w.size() == 9 && w[0] >= '1' && w[0] <= '9' && w[1] == '-' && letras(2) && w[5] == '-' &&
                           son_cifras_ascii(w.substr(6));
  if (!junta && !con_guiones) return;
  const TramoDePalabra t = p.palabras[i];
  if (pegada(p, t.inicio, t.fin)) return;
  if (alguna_previa_en_lista<datos::contexto_matricula_belgica>(p, i, 4))
    empujar(p, t.inicio, t.fin, categoria::kBeMatricula, 2);
  else if (con_guiones && senales_de_belgica(p))
    empujar(p, t.inicio, t.fin, categoria::kBeMatricula, 1);
}

// ---- Enterprise numbers on a telephone number's line ----

// Where the run of "BE" pairs ending at `fin` starts, when it starts a piece (at the text's
// start, after a blank, a comma or a semicolon); none otherwise.
std::optional<size_t> inicio_de_pieza_tras_prefijos(std::string_view texto, size_t fin) noexcept {
  size_t q = fin;
  while (q >= 2 && texto[q - 2] == 'B' && texto[q - 1] == 'E') q -= 2;
  if (q == 0 || texto[q - 1] == ',' || texto[q - 1] == ';') return q;
  size_t antes = 0;
  if (es_espacio(leer_caracter_anterior(texto, q, &antes))) return q;
  return std::nullopt;
}

// Whether the piece that ends at `posicion` (cut there, whatever follows) is an enterprise
// number. Only its last ten or twelve bytes and the "BE" pairs before them are read.
bool pieza_de_empresa_hasta(std::string_view texto, size_t posicion) noexcept {
  // Either form ends in a digit of the number, whatever "BE" pairs open it: a piece cut
  // after any other byte is none.
  if (posicion == 0 || posicion > texto.size() || !es_cifra_ascii(texto[posicion - 1])) return false;
  for (const size_t largo : {size_t{10}, size_t{12}}) {
    if (posicion < largo) continue;
    const std::string_view cola = texto.substr(posicion - largo, largo);
    if (largo == 12 && (cola[4] != '.' || cola[8] != '.')) continue;
    if (largo == 10 && !son_cifras_ascii(cola)) continue;
    if (!inicio_de_pieza_tras_prefijos(texto, posicion - largo)) continue;
    if (pieza_de_empresa(cola)) return true;
  }
  return false;
}

// Whether a valid enterprise number stands in the line prefix the telephone rule asks about
// (for a number opening with "0"). Most texts hold no enterprise number with a "0" after it
// on its line: asked once, that answer leaves only the piece cut at the position to read.
// Otherwise the prefix holds one when the line's first one ends by the position (found once
// per line: the numbers after it on a long line would each read the line up to it) or when
// the piece cut at the position is one.
bool empresa_belga_antes(const PasadaDeLasReglas& p, size_t posicion) {
  // The slot after the country signals': one more yes-or-no question about the whole text.
  constexpr size_t kHuecoDeEmpresas = RespuestasDeSenales::kHuecos - 1;
  static_assert(static_cast<size_t>(SenalDePais::kCuantas) <= kHuecoDeEmpresas,
                "the enterprise-number question needs a slot no country signal takes");
  if (posicion < p.texto.size() && p.texto[posicion] == '0' &&
      !p.senales.responder(kHuecoDeEmpresas, [&] { return empresa_seguida_de_un_cero(p.texto); }))
    return pieza_de_empresa_hasta(p.texto, posicion);
  constexpr size_t kHuecoDeLaPrimeraEmpresa = 0;
  const SaltosDeLinea& saltos = p.saltos_de_linea();
  const size_t desde = saltos.inicio(posicion);
  const size_t fin_de_la_empresa = p.responder_por_linea(kHuecoDeLaPrimeraEmpresa, desde, [&] {
    const std::optional<size_t> fin = fin_de_la_primera_empresa(p.texto.substr(desde, saltos.fin(desde) - desde));
    return fin ? desde + *fin : SIZE_MAX;
  });
  return fin_de_la_empresa <= posicion || pieza_de_empresa_hasta(p.texto, posicion);
}

// ---- 5. Telephone numbers ----

// Whether the prefix and the group lengths make a Belgian number: a two-digit zone and
// groups 3-2-2, a three-digit zone or a four-digit mobile prefix (04..) and groups 2-2-2.
// The groups after a number's prefix, kept on the stack: a telephone number has three, so
// only whether there were more is kept of the rest.
struct GruposDeTelefono {
  std::string_view g[3];
  size_t cuantos = 0;
  void anadir(std::string_view grupo) noexcept {
    if (cuantos < 3) g[cuantos] = grupo;
    if (cuantos < 4) ++cuantos;
  }
};

bool grupos_de_telefono(std::string_view prefijo, const GruposDeTelefono& grupos) {
  if (!son_cifras_ascii(prefijo) || grupos.cuantos != 3) return false;
  for (const std::string_view g : grupos.g)
    if (!son_cifras_ascii(g)) return false;
  const auto largos = [&](size_t a, size_t b, size_t c) {
    return grupos.g[0].size() == a && grupos.g[1].size() == b && grupos.g[2].size() == c;
  };
  if (prefijo.size() == 2) return largos(3, 2, 2);
  if (prefijo.size() == 3) return largos(2, 2, 2);
  if (prefijo.size() == 4) return prefijo[1] == '4' && largos(2, 2, 2);
  return false;
}

// `grupos_vistos`: the caller has read from the word shapes that the three words after the
// zone are its groups of digits, of the lengths the zone asks for.
void telefono(PasadaDeLasReglas& p, size_t i, bool grupos_vistos = false) {
  const std::string_view w = palabra(p, i);
  const TramoDePalabra t = p.palabras[i];
  if (w.empty() || w[0] != '0') return;
  for (const char c : w)
    if (static_cast<unsigned char>(c) >= 0x80) return;
  if (pegada(p, t.inicio, t.fin) || (t.inicio > 0 && p.texto[t.inicio - 1] == '+')) return;
  // The words before are read only for a number of the right shape.
  const auto contexto = [&] {
    return alguna_previa_en_lista<datos::contexto_telefono_belgica>(p, i, 2);
  };
  // Groups seen in the next words were read from shapes without a dot or a slash.
  const size_t corte = grupos_vistos ? std::string_view::npos : w.find_first_of("./");
  if (corte != std::string_view::npos) {
    GruposDeTelefono grupos;
    std::string_view resto = w.substr(corte + 1);
    for (size_t punto; (punto = resto.find('.')) != std::string_view::npos; resto.remove_prefix(punto + 1))
      grupos.anadir(resto.substr(0, punto));
    grupos.anadir(resto);
    if (grupos_de_telefono(w.substr(0, corte), grupos) && (contexto() || senales_de_belgica(p)))
      empujar(p, t.inicio, t.fin, categoria::kTelefono, 1);
    return;
  }
  if (i + 3 >= p.palabras.size()) return;
  // Groups seen already are not gathered again: only their gaps are read.
  GruposDeTelefono grupos;
  for (size_t g = 1; g <= 3; ++g) {
    if (!un_espacio_antes(p.texto, p.palabras, p.palabras[i + g - 1].fin, i + g)) return;
    if (!grupos_vistos) grupos.anadir(palabra(p, i + g));
  }
  if (!grupos_vistos && !grupos_de_telefono(w, grupos)) return;
  // The text's answers, kept for the run, before the words before the number are folded and
  // looked up for it.
  // The signal's kept no is read in place: a text without it asks it of every number.
  if ((!senal_sabida_ausente(p, SenalDePais::kBelgica) && senales_de_belgica(p)) || empresa_belga_antes(p, t.inicio) ||
      contexto())
    empujar(p, t.inicio, p.palabras[i + 3].fin, categoria::kTelefono, 1);
}

// ---- 6. Street and house number before a postcode ----


bool numero_de_casa(std::string_view w) noexcept {
  size_t cifras = 0;
  while (cifras < w.size() && es_cifra_ascii(w[cifras])) ++cifras;
  if (cifras == 0 || cifras > 4 || w[0] == '0') return false;
  const size_t resto = w.size() - cifras;
  return resto == 0 || (resto == 1 && ((w.back() | 0x20) >= 'a' && (w.back() | 0x20) <= 'z'));
}

// What may stand before a street name on its line: nothing, a line break or a separator.
bool antes_de_la_calle(std::string_view texto, size_t inicio) {
  while (inicio > 0 && (texto[inicio - 1] == ' ' || texto[inicio - 1] == '\t')) --inicio;
  if (inicio == 0) return true;
  // A carriage return ends a line of a CR LF text as the line feed does.
  return acaba_en_uno_de(U"\n\r,:;|\u00B7(-\u2013", texto, inicio);
}

void calle_ante_codigo_postal(PasadaDeLasReglas& p, size_t i) {
  const std::string_view cp = palabra(p, i);
  // The word's shape, when the run has them, says whether it is four digits unread.
  const bool cuatro_cifras = p.formas.size() == p.palabras.size()
                                 ? p.formas[i].largo == 4 && forma_solo_de_cifras(p.formas[i])
                                 : cp.size() == 4 && son_cifras_ascii(cp);
  if (!cuatro_cifras || cp[0] == '0' || i < 2 || i + 1 >= p.palabras.size()) return;
  if (!un_espacio_antes(p.texto, p.palabras, p.palabras[i].fin, i + 1) || !primera_es_mayuscula(palabra(p, i + 1))) return;
  // The house number is read before the locality list is asked: it is the cheaper test.
  const std::string_view casa = palabra(p, i - 1);
  const std::string_view hueco = p.texto.substr(p.palabras[i - 1].fin, p.palabras[i].inicio - p.palabras[i - 1].fin);
  if (!numero_de_casa(casa) || (hueco != " " && hueco != ", ")) return;
  if (!buscar_en_lista_velada(datos::localidades_belgica, plegar_alfanumerico(palabra(p, i + 1))) &&
      !senales_de_belgica(p))
    return;
  std::optional<size_t> inicio;
  for (size_t k = i - 2, pasos = 0; pasos < 4; --k, ++pasos) {
    if (!un_espacio_antes(p.texto, p.palabras, p.palabras[k].fin, k + 1)) break;
    const std::string_view w = palabra(p, k);
    const std::string plegada = plegar_alfanumerico(w);
    if (buscar_en_lista_velada(datos::corte_calle_belgica, plegada)) return;
    if (tiene_caracter_ajeno_a_nombre(w)) break;
    if (empieza_por_caracter_mayuscula(w)) inicio = p.palabras[k].inicio;
    else if (!buscar_en_lista_velada(datos::enlaces_calle_belgica, plegada)) break;
    if (k == 0) break;
  }
  if (!inicio || !antes_de_la_calle(p.texto, *inicio)) return;
  empujar(p, *inicio, p.palabras[i - 1].fin, categoria::kDireccion, 1);
}

}  // namespace

bool numero_de_empresa_valido(std::string_view d) noexcept {
  if (d.size() != 10 || !son_cifras_ascii(d) || (d[0] != '0' && d[0] != '1')) return false;
  return valor(d.substr(8)) == 97 - valor(d.substr(0, 8)) % 97;
}

bool numero_nacional_valido(std::string_view d) noexcept {
  if (d.size() != 11 || !son_cifras_ascii(d)) return false;
  const uint64_t n = valor(d.substr(0, 9)), c = valor(d.substr(9));
  return n % 97 + c == 97 || (2000000000 + n) % 97 + c == 97;
}

bool numero_de_carta_valido(std::string_view d) noexcept {
  if (d.size() != 12 || !son_cifras_ascii(d)) return false;
  const uint64_t resto = valor(d.substr(0, 10)) % 97;
  return valor(d.substr(10)) == (resto == 0 ? 97 : resto);
}

bool empresa_belga_en_la_linea(std::string_view texto, size_t posicion) {
  const size_t salto = posicion == 0 ? std::string_view::npos : texto.rfind('\n', posicion - 1);
  const size_t desde = salto == std::string_view::npos ? 0 : salto + 1;
  return alguna_empresa_en(texto.substr(desde, posicion - desde));
}

namespace {

// Whether the shape is that of `largo` ASCII digits alone.
[[gnu::always_inline]] inline bool cifras_de_largo_en(const FormaDePalabra& f, uint32_t largo) noexcept {
  return f.largo == largo && forma_solo_de_cifras(f);
}

// Whether the national number may open with the two digits of word i: groups of 2, 2, 3
// and 2 digits follow in the next words, the first two a month and a day.
[[gnu::always_inline]] inline bool grupos_del_numero_nacional_despues(const PasadaDeLasReglas& p, size_t i) {
  if (i + 4 >= p.formas.size()) return false;
  const FormaDePalabra* const f = p.formas.data() + i;
  if (!cifras_de_largo_en(f[1], 2) || !cifras_de_largo_en(f[2], 2) || !cifras_de_largo_en(f[3], 3) ||
      !cifras_de_largo_en(f[4], 2))
    return false;
  const uint64_t mes = valor(palabra(p, i + 1)), dia = valor(palabra(p, i + 2));
  return (mes <= 12 || (mes >= 20 && mes <= 32) || (mes >= 40 && mes <= 52)) && dia <= 31;
}

// Out of line, so that the words let go by their shape alone cost no more than that test.
[[gnu::noinline]] void comprobaciones_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  if (p.formas.size() != p.palabras.size() || p.formas[i].largo == 0) {
    numero_nacional(p, i);
    numero_de_empresa_de_la_palabra(p, i);
    numero_de_carta(p, i);
    matricula(p, i);
    telefono(p, i);
    calle_ante_codigo_postal(p, i);
    return;
  }
  // Each check opens on the word's length or first byte: the cached shape answers those
  // before a call, and a check it rules out would push nothing.
  // The numbers read from one word hold its digits and only the separators they allow, so
  // the word's digit count and byte kinds turn away the words that look alike by length.
  const FormaDePalabra f = p.formas[i];
  const char primera = p.texto[p.palabras[i].inicio];
  const uint16_t otros_que_puntos_y_guiones = f.rasgos & kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoPunto | kRasgoGuion);
  const auto cifras_de_largo = [&](size_t k, uint32_t largo) { return cifras_de_largo_en(p.formas[k], largo); };
  if ((f.largo == 2 && forma_solo_de_cifras(f) && grupos_del_numero_nacional_despues(p, i)) ||
      (f.largo >= 11 && f.largo <= 15 && f.cifras == 11 && otros_que_puntos_y_guiones == 0))
    numero_nacional(p, i);
  if ((primera == 'B' && f.largo >= 2 && p.texto[p.palabras[i].inicio + 1] == 'E') ||
      ((primera == '0' || primera == '1') && f.largo >= 10 && f.largo <= 12 && f.cifras == 10 &&
       otros_que_puntos_y_guiones == 0))
    numero_de_empresa_de_la_palabra(p, i);
  if (f.largo >= 12 && f.largo <= 14 && f.cifras == 12 && otros_que_puntos_y_guiones == 0) numero_de_carta(p, i);
  if ((f.largo == 7 || f.largo == 9) && primera >= '1' && primera <= '9') matricula(p, i);
  // A telephone number is digits, dots and a slash in one word, or a first group of two to
  // four digits with the groups in the next words.
  // Apart, the zone of two to four digits goes on into three groups of digits: 3, 2 and 2
  // after a zone of two, 2, 2 and 2 after a longer one, a zone of four being a mobile's (04..).
  const auto grupos_de_telefono_despues = [&] {
    if (f.largo < 2 || i + 3 >= p.formas.size() || (f.largo == 4 && p.texto[p.palabras[i].inicio + 1] != '4'))
      return false;
    return cifras_de_largo(i + 1, f.largo == 2 ? 3 : 2) && cifras_de_largo(i + 2, 2) && cifras_de_largo(i + 3, 2);
  };
  if (primera == '0' && (f.rasgos & kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoPunto | kRasgoBarra)) == 0) {
    if ((f.rasgos & (kRasgoPunto | kRasgoBarra)) != 0)
      telefono(p, i);
    else if (f.largo <= 4 && grupos_de_telefono_despues())
      telefono(p, i, true);
  }
  if (f.largo == 4 && (f.rasgos & kRasgosDeLosBytes) == kRasgoCifra) calle_ante_codigo_postal(p, i);
}

}  // namespace

void comprobaciones_de_belgica_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  if (p.formas.size() == p.palabras.size()) {
    const FormaDePalabra f = p.formas[i];
    // Either kind of word below has a first byte to read.
    const auto primera = [&] { return p.texto[p.palabras[i].inicio]; };
    if ((f.rasgos & kRasgosDeLosBytes) == kRasgoCifra) {
      // Digits alone that open with 0 may be a telephone's zone; the others are none.
      if (primera() != '0') {
        // Three digits alone are none of the numbers read from one word, nor of the first
        // two digits of the national number.
        if (f.largo == 3) return;
        // Two digits alone are only the first two digits of the national number, before
        // its other groups.
        if (f.largo == 2 && !grupos_del_numero_nacional_despues(p, i)) return;
        // Four digits alone are only a postcode between a house number and a locality,
        // which opens with a capital.
        if (f.largo == 4 && !(i >= 2 && i + 1 < p.formas.size() &&
                              (p.formas[i + 1].rasgos & (kRasgoEmpiezaPorMayuscula | kRasgoNoAscii)) != 0))
          return;
      }
    } else if ((f.rasgos & kRasgoEmpiezaPorMayuscula) != 0 &&
               (primera() != 'B' || f.largo < 2 || p.texto[p.palabras[i].inicio + 1] != 'E')) {
      // A capital opens none of the numbers but the enterprise number's "BE".
      return;
    }
  }
  comprobaciones_de_la_palabra(p, i);
}

}  // namespace motor
