#include "motor/reglas/organizaciones/sociedades_portuguesas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/organizaciones/palabras_con_uniones.h"
#include "motor/texto/largos_por_letra.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace motor {
namespace {

constexpr size_t kPalabrasDeLaRazon = 12;

bool es_alfanumerico(char32_t c) noexcept { return es_letra_o_cifra(c); }
bool es_mayuscula_de_nombre(char32_t c) noexcept {
  return c < 0x80 ? es_mayuscula_ascii(c) : es_caracter_mayuscula(c);
}
bool es_minuscula_de_nombre(char32_t c) noexcept {
  return c < 0x80 ? es_minuscula_ascii(c) : es_caracter_minuscula(c);
}
bool es_letra_de_nombre(char32_t c) noexcept { return c < 0x80 ? es_letra_ascii(c) : (c >= 0xAA && es_letra(c)); }

char32_t primero(std::string_view t) noexcept {
  size_t sig = 0;
  return t.empty() ? 0 : leer_caracter(t, 0, &sig);
}

char32_t antes_de(std::string_view texto, size_t pos, size_t* inicio) noexcept {
  return leer_caracter_anterior(texto, pos, inicio);
}

// Folding keeps an ASCII letter's letter: a word opening with a letter no entry opens with
// is answered before it is folded.
bool en_lista(const ListaVelada& lista, std::string_view palabra) {
  if (palabra.empty() || lista.cuantas == 0) return false;
  const unsigned letra = (static_cast<unsigned char>(palabra[0]) | 0x20u) - 'a';
  if (letra < 26 && ((lista.iniciales >> letra) & 1u) == 0) return false;
  // An ASCII word folds to its small letters, byte for byte: it is lowered into a buffer,
  // with no string built for the many words the list's lengths turn away.
  char minusculas[32];
  if (palabra.size() <= sizeof minusculas) {
    size_t n = 0;
    for (; n < palabra.size() && static_cast<unsigned char>(palabra[n]) < 0x80; ++n) minusculas[n] = a_minuscula_ascii(palabra[n]);
    if (n == palabra.size()) return buscar_en_lista_velada(lista, std::string_view(minusculas, n)).has_value();
  }
  return buscar_en_lista_velada(lista, plegar_a_minusculas(palabra)).has_value();
}

// The lengths of the heads by their first letter, learnt once per process.
const LargosPorLetra& largos_de_las_cabezas() {
  static const LargosPorLetra hecho = largos_por_letra(datos::cabezas_de_entidad);
  return hecho;
}

// Whether an ASCII word may be a head once lowered, as `en_lista` reads it: lowering keeps
// its length and its first letter.
bool puede_ser_cabeza(const LargosPorLetra& cabezas, std::string_view ascii) noexcept {
  const ListaVelada& lista = datos::cabezas_de_entidad;
  if (ascii.empty() || lista.cuantas == 0 || ascii.size() < lista.mas_corta || ascii.size() > lista.mas_larga) return false;
  return cabezas.admite(ascii);
}

// Where the run of characters passing `prueba` that ends at `fin` starts.
template <typename Prueba>
size_t inicio_de_la_racha(std::string_view texto, size_t fin, Prueba&& prueba) {
  size_t inicio = fin;
  while (inicio > 0) {
    size_t antes = inicio;
    if (!prueba(antes_de(texto, inicio, &antes))) break;
    inicio = antes;
  }
  return inicio;
}

size_t letras_antes(std::string_view texto, size_t fin) {
  return inicio_de_la_racha(texto, fin, es_letra_de_nombre);
}

bool es_de_la_palabra_de_razon(char32_t c) noexcept {
  return es_alfanumerico(c) || c == U'&' || c == U'\'' || c == U'-' || c == 0x2019;
}

// Where the "(" of a group of 2 to 8 alphanumeric characters ending with the ")" before
// `fin` stands, when a space stands before it.
std::optional<size_t> grupo_entre_parentesis(std::string_view texto, size_t fin) {
  if (fin == 0 || texto[fin - 1] != ')') return std::nullopt;
  const size_t cierre = fin - 1;
  const size_t inicio = inicio_de_la_racha(texto, cierre, es_alfanumerico);
  if (inicio == 0 || texto[inicio - 1] != '(') return std::nullopt;
  const size_t caracteres = contar_caracteres(texto.substr(inicio, cierre - inicio));
  if (caracteres < 2 || caracteres > 8) return std::nullopt;
  const size_t abre = inicio - 1;
  if (abre == 0 || texto[abre - 1] != ' ') return std::nullopt;
  return abre;
}

bool es_un_solo_espacio_antes(std::string_view texto, size_t inicio) noexcept {
  return inicio >= 1 && texto[inicio - 1] == ' ' && (inicio < 2 || texto[inicio - 2] != ' ');
}

// ---- The legal-form finder -----------------------------------------------------------

struct FormaSocietaria {
  std::string_view texto;
  bool completa;
  bool con_barra;
};

constexpr FormaSocietaria kFormasLargas[] = {
    {"Sociedade An\u00F4nima", true, false}, {"Sociedade An\u00F3nima", true, false},
    {"Sociedade Anonima", true, false},      {"SOCIEDADE AN\u00D4NIMA", true, false},
    {"SOCIEDADE AN\u00D3NIMA", true, false},
};
constexpr FormaSocietaria kFormasCortas[] = {
    {"S.A", false, false}, {"Ltda", false, false}, {"LTDA", false, false}, {"Lda", false, false}, {"LDA", false, false},
};

// Whether the byte after an S, L or E at `p` is one a form goes on with: "S/A", "S.A",
// "S. A", "S / A" and "Sociedade", "Ltda" and "Lda", "EIRELI". Most capitals of a text open
// words that no form does, and are turned away before the forms are compared.
bool sigue_como_forma(std::string_view texto, size_t p) noexcept {
  if (p + 1 >= texto.size()) return false;
  const char c = texto[p + 1];
  switch (texto[p]) {
    case 'S':
      return c == '/' || c == '.' || c == ' ' || c == 'o' || c == 'O';
    case 'L':
      return c == 't' || c == 'T' || c == 'd' || c == 'D';
    default:
      return c == 'I';
  }
}

std::optional<FormaSocietaria> forma_en(std::string_view texto, size_t p) {
  const std::string_view resto = texto.substr(p);
  const size_t r = resto.size();
  const char c = resto[0];
  if (c != 'S' && c != 'L' && c != 'E') return std::nullopt;
  if (r == 3) {
    for (const std::string_view f : {"S/A", "S.A", "Lda", "LDA"})
      if (resto == f) return FormaSocietaria{f, f == "S/A", f == "S/A"};
    return std::nullopt;
  }
  // The forms are told apart by their first two bytes, so a word is compared only with the
  // forms that open as it does, in the order the forms are tried.
  const char d = r >= 2 ? resto[1] : '\0';
  if (c == 'S' && d == '.' && resto.starts_with("S. A")) return FormaSocietaria{"S. A", true, false};
  if (c == 'S' && d == '/' && resto.starts_with("S/A")) return FormaSocietaria{"S/A", true, true};
  if (c == 'S' && d == ' ' && r >= 5 && resto.starts_with("S / A")) return FormaSocietaria{"S / A", true, true};
  if (c == 'S' && (d == 'o' || d == 'O') && r >= 17)
    for (const FormaSocietaria& f : kFormasLargas)
      if (resto.starts_with(f.texto)) return f;
  for (const FormaSocietaria& f : kFormasCortas)
    if (f.texto[0] == c && f.texto[1] == d && resto.starts_with(f.texto)) return f;
  if (c == 'E' && r >= 6 && resto.starts_with("EIRELI")) return FormaSocietaria{"EIRELI", false, false};
  return std::nullopt;
}

struct Palabra {
  size_t inicio;
  size_t fin;
};

// The words of the name that ends at `fin`, walking back, in text order.
std::vector<Palabra> palabras_de_la_razon(std::string_view texto, size_t fin) {
  std::vector<Palabra> palabras;
  bool grupo_pasado = false;
  bool paso_de_coma = false;
  bool paso_de_linea = false;
  size_t tras_la_coma = 0;
  while (fin > 0) {
    if (texto[fin - 1] == '.') {
      const size_t letras = letras_antes(texto, fin - 1);
      if (contar_caracteres(texto.substr(letras, fin - 1 - letras)) != 1) break;
      --fin;
    } else if (texto[fin - 1] == ')' && !grupo_pasado) {
      const auto abre = grupo_entre_parentesis(texto, fin);
      if (!abre) break;
      fin = *abre - 1;
      grupo_pasado = true;
    }
    const size_t inicio = inicio_de_la_racha(texto, fin, es_de_la_palabra_de_razon);
    if (inicio == fin) break;
    const std::string_view palabra = texto.substr(inicio, fin - inicio);
    const char32_t c = primero(palabra);
    if (es_mayuscula_de_nombre(c) || es_cifra_ascii(c)) {
      if (paso_de_coma && (en_lista(datos::palabras_de_corte, palabra) || tras_la_coma == 3)) break;
    } else if (palabra != "&" && !en_lista(datos::enlaces_de_razon_social, palabra)) {
      break;
    }
    palabras.push_back({inicio, fin});
    if (paso_de_coma) ++tras_la_coma;
    if (palabras.size() == kPalabrasDeLaRazon || inicio == 0) break;
    if (es_un_solo_espacio_antes(texto, inicio) && !(inicio >= 2 && (texto[inicio - 2] == '.' || texto[inicio - 2] == ','))) {
      fin = inicio - 1;
      continue;
    }
    if (inicio >= 2 && texto[inicio - 2] == '.' && texto[inicio - 1] == ' ') {
      const size_t letras = letras_antes(texto, inicio - 2);
      if (contar_caracteres(texto.substr(letras, inicio - 2 - letras)) == 1) {
        fin = inicio - 1;
        continue;
      }
      break;
    }
    if (inicio >= 2 && texto[inicio - 2] == ',' && texto[inicio - 1] == ' ') {
      if (contar_caracteres(palabra) == 1) {
        fin = inicio - 2;
        continue;
      }
      if (!paso_de_coma && !paso_de_linea && (es_mayuscula_de_nombre(c) || es_cifra_ascii(c) || palabra == "&")) {
        paso_de_coma = true;
        fin = inicio - 2;
        continue;
      }
      break;
    }
    if (paso_de_coma || paso_de_linea) break;
    size_t q = inicio;
    while (q > 0 && (texto[q - 1] == ' ' || texto[q - 1] == '\t')) --q;
    if (q == 0 || texto[q - 1] != '\n') break;
    const size_t salto = q - 1;
    const size_t enlace = letras_antes(texto, salto);
    if (enlace == salto || enlace == 0 || texto[enlace - 1] != ' ' ||
        !en_lista(datos::enlaces_de_razon_social, texto.substr(enlace, salto - enlace)))
      break;
    paso_de_linea = true;
    fin = salto;
  }
  std::reverse(palabras.begin(), palabras.end());
  return palabras;
}

bool todo_mayusculas_y_particula(std::string_view w) {
  if (!es_texto_en_mayusculas(w)) return false;
  const std::string f = plegar_a_minusculas(w);
  return f == "do" || f == "da" || f == "dos" || f == "das";
}

bool se_busca_ante_particula(const std::string& plegada) noexcept {
  if (plegada.size() < 3 || plegada.size() > 13) return false;
  const char c = plegada[0];
  if (!es_letra_ascii(static_cast<unsigned char>(c))) return true;
  return std::string_view("acdefmnprs").find(c) != std::string_view::npos;
}

// Moves the name's start before a prefix joined by a dash ("Grupo Alfa - Beta Comércio").
size_t con_prefijo(std::string_view texto, size_t inicio) {
  for (const std::string_view sep : {" - ", " \u2013 ", " \u2014 "}) {
    if (inicio < sep.size() || texto.substr(inicio - sep.size(), sep.size()) != sep) continue;
    size_t fin = inicio - sep.size();
    if (const auto abre = grupo_entre_parentesis(texto, fin)) fin = *abre - 1;
    std::optional<size_t> candidato;
    for (size_t k = 0; k < 4 && fin > 0; ++k) {
      const size_t w = inicio_de_la_racha(texto, fin, [](char32_t c) { return es_alfanumerico(c) || c == U'&' || c == U'-'; });
      if (w == fin) break;
      const std::string_view palabra = texto.substr(w, fin - w);
      const char32_t c = primero(palabra);
      const bool enlace = en_lista(datos::enlaces_de_razon_social, palabra);
      if (!es_mayuscula_de_nombre(c) && !es_cifra_ascii(c) && !enlace) break;
      if (!enlace && !en_lista(datos::palabras_de_corte, palabra)) candidato = w;
      if (!es_un_solo_espacio_antes(texto, w)) break;
      fin = w - 1;
    }
    if (candidato) inicio = *candidato;
  }
  return inicio;
}

void emitir(std::vector<Tramo>& tramos, size_t forma, size_t inicio, size_t fin) {
  std::erase_if(tramos, [&](const Tramo& t) {
    return t.categoria == categoria::kPersona && t.inicio >= forma && t.fin <= fin;
  });
  tramos.push_back({inicio, fin, categoria::kOrganizacion, 1, 0});
}

// ---- Bodies with their acronym -------------------------------------------------------

bool es_blanco(char32_t c) noexcept { return c == U'\t' || c == U'\n' || c == U'\v' || c == U'\f' || c == U'\r' || es_espacio(c); }

// Per byte: 1 an ASCII letter or digit, 0 another ASCII byte, 2 a byte of a longer
// character, which is decoded. Most bytes are ASCII and cost one look-up.
constexpr std::array<uint8_t, 256> kClase = [] {
  std::array<uint8_t, 256> t{};
  for (unsigned b = 0; b < 256; ++b) t[b] = b >= 0x80 ? 2 : es_alfanumerico_ascii(static_cast<char32_t>(b)) ? 1 : 0;
  return t;
}();

// Eight bytes at a time: the lowest byte of each block that may be a sought one is found
// by a few word operations, so the bytes no rule looks at cost a fraction of a test each.
constexpr uint64_t kUnos = 0x0101010101010101ULL;
constexpr uint64_t kAltos = 0x8080808080808080ULL;

uint64_t bloque(const unsigned char* bytes) noexcept {
  uint64_t x;
  std::memcpy(&x, bytes, sizeof x);
  if constexpr (std::endian::native == std::endian::big) x = __builtin_bswap64(x);
  return x;
}

// The high bit of every byte that may equal `v`; the lowest one set is exact (a borrow may
// only mark bytes above a true one), so each is checked where it is met.
uint64_t quizas_iguales(uint64_t x, unsigned char v) noexcept {
  const uint64_t y = x ^ (kUnos * v);
  return (y - kUnos) & ~y & kAltos;
}

// The first position from `p` on, below `hasta`, whose byte is S, L or E; `hasta` if none.
size_t siguiente_s_l_o_e(const unsigned char* bytes, size_t p, size_t hasta) noexcept {
#if defined(__SSE2__)
  // Sixteen bytes at a time where the text runs on that far; the rest eight at a time.
  for (; p + 16 <= hasta; p += 16) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + p));
    const __m128i iguales = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8('S')), _mm_cmpeq_epi8(c, _mm_set1_epi8('L'))),
                                         _mm_cmpeq_epi8(c, _mm_set1_epi8('E')));
    if (const auto m = static_cast<unsigned>(_mm_movemask_epi8(iguales)); m != 0)
      return p + static_cast<size_t>(std::countr_zero(m));
  }
#endif
  for (; p + 8 <= hasta; p += 8) {
    const uint64_t x = bloque(bytes + p);
    const uint64_t m = quizas_iguales(x, 'S') | quizas_iguales(x, 'L') | quizas_iguales(x, 'E');
    for (uint64_t r = m; r != 0; r &= r - 1) {
      const size_t q = p + (static_cast<size_t>(std::countr_zero(r)) >> 3);
      if (bytes[q] == 'S' || bytes[q] == 'L' || bytes[q] == 'E') return q;
    }
  }
  for (; p < hasta; ++p)
    if (bytes[p] == 'S' || bytes[p] == 'L' || bytes[p] == 'E') return p;
  return hasta;
}

// The first position from `p` on, below `hasta`, whose byte is an ASCII capital or a byte
// of a longer character; `hasta` if none.
size_t siguiente_mayuscula_o_no_ascii(const unsigned char* bytes, size_t p, size_t hasta) noexcept {
#if defined(__SSE2__)
  // Sixteen bytes at a time where the text runs on that far; a byte from 0x80 on is below 'A'
  // as a signed byte, and its high bit is read apart.
  for (; p + 16 <= hasta; p += 16) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + p));
    const __m128i mayusculas =
        _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8('A' - 1)), _mm_cmpgt_epi8(_mm_set1_epi8('Z' + 1), c));
    if (const auto m = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(mayusculas, c))); m != 0)
      return p + static_cast<size_t>(std::countr_zero(m));
  }
#endif
  for (; p + 8 <= hasta; p += 8) {
    const uint64_t x = bloque(bytes + p);
    const uint64_t altos = x & kAltos;
    // Every byte with its high bit set, so that no subtraction borrows from the next.
    const uint64_t y = x | kAltos;
    const uint64_t mayusculas = (y - kUnos * 'A') & ~(y - kUnos * ('Z' + 1)) & kAltos & ~altos;
    const uint64_t m = mayusculas | altos;
    if (m != 0) return p + (static_cast<size_t>(std::countr_zero(m)) >> 3);
  }
  for (; p < hasta; ++p)
    if (static_cast<unsigned>(bytes[p]) - 'A' < 26u || bytes[p] >= 0x80) return p;
  return hasta;
}

bool es_union_de_palabra(char32_t d) noexcept { return d == U'\'' || d == 0x2019 || d == U'-'; }

// The first word from `pos` on: letters and digits, joined by single apostrophes or hyphens
// (d'Ávila, Jean-Luc). `pos` moves past it; false when no word is left.
bool leer_palabra_con_uniones(std::string_view texto, size_t& pos, Palabra& palabra) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(texto.data());
  const size_t n = texto.size();
  while (pos < n) {
    const uint8_t clase = kClase[bytes[pos]];
    if (clase == 0) {
      ++pos;
      continue;
    }
    size_t sig = pos + 1;
    if (clase == 2 && !es_alfanumerico(leer_caracter(texto, pos, &sig))) {
      pos = sig;
      continue;
    }
    const size_t inicio = pos;
    // The word's ASCII letters and digits are walked by the table; the walk by characters
    // takes over at the first other byte.
    while (sig < n && kClase[bytes[sig]] == 1) ++sig;
    pos = fin_de_palabra_con_uniones(texto, sig, es_alfanumerico, es_union_de_palabra);
    palabra = {inicio, pos};
    return true;
  }
  return false;
}

// Whether a word of that walk starts at `p`, where a letter or digit stands: the character
// before it is no letter or digit, nor a join that one comes before (the walk would have
// run on over both).
bool abre_palabra_con_uniones(std::string_view texto, size_t p) noexcept {
  if (p == 0) return true;
  size_t antes = p;
  const char32_t c = antes_de(texto, p, &antes);
  if (es_alfanumerico(c)) return false;
  if (!es_union_de_palabra(c) || antes == 0) return true;
  size_t otro = antes;
  return !es_alfanumerico(antes_de(texto, antes, &otro));
}

// Whether some span of the list overlaps a range: the spans sorted by start once, with the
// furthest end up to each, so that every clause asks in logarithmic time however many spans
// the text holds. Spans this step adds are asked about too.
class IndiceDeSolapes {
 public:
  bool solapa(const std::vector<Tramo>& tramos, size_t inicio, size_t fin) {
    if (visto_ != tramos.size()) rehacer(tramos);
    const auto despues = std::lower_bound(inicios_.begin(), inicios_.end(), fin);
    const size_t n = static_cast<size_t>(despues - inicios_.begin());
    return n > 0 && fin_maximo_[n - 1] > inicio;
  }

 private:
  void rehacer(const std::vector<Tramo>& tramos) {
    std::vector<std::pair<size_t, size_t>> r;
    r.reserve(tramos.size());
    for (const Tramo& t : tramos) r.emplace_back(t.inicio, t.fin);
    std::sort(r.begin(), r.end());
    inicios_.clear();
    fin_maximo_.clear();
    size_t maximo = 0;
    for (const auto& [a, b] : r) {
      inicios_.push_back(a);
      maximo = std::max(maximo, b);
      fin_maximo_.push_back(maximo);
    }
    visto_ = tramos.size();
  }
  std::vector<size_t> inicios_;
  std::vector<size_t> fin_maximo_;
  size_t visto_ = SIZE_MAX;
};

}  // namespace

namespace {

// The ASCII letters, the capitals among them and the bytes from 0x80 on of up to 64 bytes, one
// bit per byte (bit j for byte j).
struct BytesDeUnBloque {
  uint64_t letras = 0, mayusculas = 0, altos = 0;
};

BytesDeUnBloque bytes_de_un_bloque(const unsigned char* bytes, size_t n) noexcept {
  unsigned char copia[64];
  const unsigned char* p = bytes;
  if (n < 64) {
    std::memset(copia, 0, sizeof copia);
    std::memcpy(copia, bytes, n);
    p = copia;
  }
  BytesDeUnBloque b;
#if defined(__SSE2__)
  // Sixteen bytes at a time; a byte from 0x80 on is below every letter as a signed byte.
  for (unsigned k = 0; k < 4; ++k) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    const __m128i z = _mm_or_si128(c, _mm_set1_epi8(0x20));
    const __m128i letra = _mm_and_si128(_mm_cmpgt_epi8(z, _mm_set1_epi8('a' - 1)), _mm_cmpgt_epi8(_mm_set1_epi8('z' + 1), z));
    const __m128i mayuscula =
        _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8('A' - 1)), _mm_cmpgt_epi8(_mm_set1_epi8('Z' + 1), c));
    b.letras |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(letra))) << (16 * k);
    b.mayusculas |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(mayuscula))) << (16 * k);
    b.altos |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(c))) << (16 * k);
  }
#else
  for (size_t j = 0; j < 64; ++j) {
    const unsigned char c = p[j];
    b.letras |= uint64_t{es_letra_ascii(c)} << j;
    b.mayusculas |= uint64_t{es_mayuscula_ascii(c)} << j;
    b.altos |= uint64_t{c >= 0x80} << j;
  }
#endif
  if (n < 64) {
    const uint64_t validos = (uint64_t{1} << n) - 1;
    b.letras &= validos;
    b.mayusculas &= validos;
    b.altos &= validos;
  }
  return b;
}

}  // namespace

bool parece_texto_portugues(std::string_view texto) {
  size_t racha = 0;
  bool solo_minusculas = true;
  // The list's first pairs with their lengths, asked before each lookup.
  const LargosPorPar& pares_de_las_cortas = pares_de_la_lista<datos::palabras_cortas_portuguesas>();
  const auto probar = [&](size_t fin) {
    const size_t n = fin - racha;
    return n >= 2 && n <= 6 && solo_minusculas && pares_de_las_cortas.posible(texto[racha], texto[racha + 1], n) &&
           buscar_en_lista_velada(datos::palabras_cortas_portuguesas, texto.substr(racha, n)).has_value();
  };
  const auto* bytes = reinterpret_cast<const unsigned char*>(texto.data());
  const size_t largo = texto.size();
  bool en_racha = false;
  // The list's filters on length and first letter, read once for the runs of small ASCII
  // letters looked up below (bit n: words of n bytes, bit i: the i-th letter of a-z).
  const ListaVelada& cortas = datos::palabras_cortas_portuguesas;
  uint32_t largos_de_la_lista = 0;
  for (size_t n = 2; n <= 6; ++n)
    if (n >= cortas.mas_corta && n <= cortas.mas_larga && cortas.cuantas != 0) largos_de_la_lista |= 1u << n;
  const uint32_t iniciales_de_la_lista = cortas.iniciales;
  // The ASCII bytes are read 64 at a time as bits: a run of letters is told by its first and
  // last bit, and only a run of two to six small letters is looked up. A byte from 0x80 on
  // begins a character of its own kind, decoded where it stands; the block's bits serve the
  // bytes after it as well.
  const auto desde_hasta = [](size_t a, size_t b) {
    return (b == 64 ? ~uint64_t{0} : (uint64_t{1} << b) - 1) & (~uint64_t{0} << a);
  };
  size_t pos = 0;
  while (pos < largo) {
    const size_t base = pos, n = std::min<size_t>(64, largo - base);
    const BytesDeUnBloque b = bytes_de_un_bloque(bytes + base, n);
    size_t j = 0;
    while (j < n) {
      // The ASCII bytes from j up to the next longer character, or to the block's end.
      const uint64_t altos = b.altos & (~uint64_t{0} << j);
      const size_t ascii = altos != 0 ? static_cast<size_t>(std::countr_zero(altos)) : n;
      const uint64_t dentro = desde_hasta(j, ascii);
      const uint64_t letras = b.letras & dentro, otros = ~b.letras & dentro, mayusculas = b.mayusculas & dentro;
      if (en_racha && j < ascii) {
        // The run from before goes on up to its first non-letter, or past these bytes.
        if (otros == 0) {
          solo_minusculas = solo_minusculas && mayusculas == 0;
          j = ascii;
        } else {
          const auto e = static_cast<size_t>(std::countr_zero(otros));
          solo_minusculas = solo_minusculas && (mayusculas & desde_hasta(j, e)) == 0;
          en_racha = false;
          if (probar(base + e)) return true;
          j = e;
        }
      }
      // The runs that start here: one that these bytes end is looked up only when it is two
      // to six small letters, which its bits tell without reading its bytes (after k steps,
      // bit p of `largo` says that a run's first k + 1 bytes, small letters all, end at p);
      // one that goes on past these bytes is carried on.
      const uint64_t l = j < ascii ? letras & (~uint64_t{0} << j) : 0;
      if (l != 0) {
        const uint64_t m = mayusculas & l, chicas = l & ~m, inicios = l & ~(l << 1);
        uint64_t largo = inicios & chicas, de_dos_a_seis = 0;
        for (unsigned k = 1; k < 6; ++k) {
          largo = (largo << 1) & chicas;
          de_dos_a_seis |= largo;
        }
        uint64_t fines = otros & (de_dos_a_seis << 1);
        while (fines != 0) {
          const auto e = static_cast<size_t>(std::countr_zero(fines));
          fines &= fines - 1;
          const auto s = static_cast<size_t>(63 - std::countl_zero(inicios & ((uint64_t{1} << e) - 1)));
          if (((largos_de_la_lista >> (e - s)) & (iniciales_de_la_lista >> (bytes[base + s] - 'a')) & 1u) != 0 &&
              pares_de_las_cortas.posible(texto[base + s], texto[base + s + 1], e - s) &&
              buscar_en_lista_velada_filtrada(cortas, texto.substr(base + s, e - s)).has_value())
            return true;
        }
        const auto ultima = static_cast<size_t>(63 - std::countl_zero(l));
        if (ultima + 1 == ascii) {
          const auto s = static_cast<size_t>(63 - std::countl_zero(inicios & ((uint64_t{2} << ultima) - 1)));
          racha = base + s;
          en_racha = true;
          solo_minusculas = m >> s == 0;
        }
      }
      if (ascii == n) {
        j = n;
        break;
      }
      // Longer characters in a row are read one after another without the block's bits.
      size_t p = base + ascii;
      do {
        size_t sig = p;
        // The Latin-1 letters, two bytes from 0xC3, are most of a Latin text's other
        // characters: decoded here, and told by their code, as every one of U+00C0-U+00FF is a
        // letter but the signs U+00D7 and U+00F7, a small one from U+00DF on.
        const bool latina = bytes[p] == 0xC3 && p + 1 < largo && (bytes[p + 1] & 0xC0) == 0x80;
        char32_t c;
        if (latina) {
          c = 0xC0 + (bytes[p + 1] & 0x3Fu);
          sig = p + 2;
        } else {
          c = leer_caracter(texto, p, &sig);
        }
        if (c == 0xE0 || c == 0xE3 || c == 0xC3 || c == 0xF5 || c == 0xD5) return true;
        if (latina ? c != 0xD7 && c != 0xF7 : es_letra_de_nombre(c)) {
          if (!en_racha) {
            en_racha = true;
            racha = p;
            solo_minusculas = true;
          }
          solo_minusculas = solo_minusculas && (latina ? c >= 0xDF : es_minuscula_de_nombre(c));
        } else if (en_racha) {
          en_racha = false;
          if (probar(p)) return true;
        }
        p = sig;
      } while (p < largo && bytes[p] >= 0x80);
      j = p - base;
    }
    pos = base + j;
  }
  return en_racha && probar(largo);
}

std::string plegar_a_minusculas(std::string_view texto) {
  std::string r;
  r.reserve(texto.size());
  for (size_t pos = 0, sig = 0; pos < texto.size(); pos = sig) {
    const char32_t c = plegar_caracter(leer_caracter(texto, pos, &sig));
    if (c < 0xC0) {
      anadir_utf8(r, es_mayuscula_ascii(c) ? c + 0x20 : c);
      continue;
    }
    char32_t minusculas[3];
    const size_t n = minuscula_completa(c, minusculas);
    for (size_t k = 0; k < n; ++k) anadir_utf8(r, minusculas[k]);
  }
  return r;
}

bool es_sigla_de_entidad(std::string_view texto) noexcept {
  size_t caracteres = 0;
  size_t letras = 0;
  for (size_t pos = 0, sig = 0; pos < texto.size(); pos = sig) {
    const char32_t c = leer_caracter(texto, pos, &sig);
    ++caracteres;
    if (es_mayuscula_ascii(c) || (c >= 0xC0 && c < 0x1F400 && es_caracter_mayuscula(c))) ++letras;
    else if (!es_cifra_ascii(c)) return false;
  }
  return caracteres >= 3 && caracteres <= 8 && letras >= 3;
}

bool es_texto_en_mayusculas(std::string_view texto) noexcept {
  size_t letras = 0;
  for (size_t pos = 0, sig = 0; pos < texto.size(); pos = sig) {
    const char32_t c = leer_caracter(texto, pos, &sig);
    if (es_minuscula_de_nombre(c)) return false;
    if (es_letra_de_nombre(c)) ++letras;
  }
  return letras >= 2;
}

bool es_particula_do_da(std::string_view texto, size_t inicio, size_t fin) {
  const std::string f = plegar_a_minusculas(texto.substr(inicio, fin - inicio));
  return f == "do" || f == "da" || f == "dos" || f == "das";
}

std::optional<std::string> siguiente_palabra_con_peso(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                                      size_t& cursor) {
  while (cursor < palabras.size()) {
    std::string_view w = texto_de_la_palabra(texto, palabras[cursor++]);
    while (!w.empty() && (w.back() == '.' || w.back() == ',')) w.remove_suffix(1);
    std::string f = plegar_a_minusculas(w);
    if (!buscar_en_lista_velada(datos::palabras_sin_peso, f)) return f;
  }
  return std::nullopt;
}

void buscar_formas_societarias(std::string_view texto, std::vector<Tramo>& tramos) {
  buscar_formas_societarias(texto, texto.size() >= 3 && parece_texto_portugues(texto), tramos);
}

void buscar_formas_societarias(std::string_view texto, bool portugues, std::vector<Tramo>& tramos) {
  if (texto.size() < 3 || !portugues) return;
  size_t p = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(texto.data());
  while (p + 3 <= texto.size()) {
    // Every form opens with S, L or E: any other byte is passed over without a lookup.
    p = siguiente_s_l_o_e(bytes, p, texto.size() - 2);
    if (p + 3 > texto.size()) break;
    const auto forma = sigue_como_forma(texto, p) ? forma_en(texto, p) : std::nullopt;
    if (!forma) {
      ++p;
      continue;
    }
    const size_t e = p + forma->texto.size();
    size_t sig = e;
    bool aceptada = p > 0 && (texto[p - 1] == ',' || texto[p - 1] == ' ');
    if (aceptada && e < texto.size()) {
      const char32_t tras = leer_caracter(texto, e, &sig);
      if (es_alfanumerico(tras)) aceptada = false;
      if (tras == U'.' && sig < texto.size()) {
        size_t otro = sig;
        if (es_alfanumerico(leer_caracter(texto, sig, &otro))) aceptada = false;
      }
    }
    if (!aceptada) {
      p = e;
      continue;
    }
    const size_t fin_del_tramo = e < texto.size() && texto[e] == '.' ? e + 1 : e;
    size_t fin_del_nombre = p;
    if (p > 1 && texto[p - 2] == ',' && texto[p - 1] == ' ') fin_del_nombre = p - 2;
    else if (texto[p - 1] == ' ') fin_del_nombre = p - 1;
    if (fin_del_nombre >= 6 && texto.substr(fin_del_nombre - 6, 6) == ", SGPS") fin_del_nombre -= 6;
    if (fin_del_nombre >= 5 && texto.substr(fin_del_nombre - 5, 5) == " SGPS") fin_del_nombre -= 5;
    std::vector<Palabra> palabras;
    if (fin_del_nombre > 0 && fin_del_nombre != p) palabras = palabras_de_la_razon(texto, fin_del_nombre);
    const auto texto_de = [&](const Palabra& w) { return texto.substr(w.inicio, w.fin - w.inicio); };

    size_t cortes = 0;
    while (!palabras.empty() && (en_lista(datos::palabras_de_corte, texto_de(palabras.front())) ||
                                 en_lista(datos::enlaces_de_razon_social, texto_de(palabras.front())))) {
      if (todo_mayusculas_y_particula(texto_de(palabras.front()))) ++cortes;
      palabras.erase(palabras.begin());
    }
    if (!palabras.empty() && plegar_a_minusculas(texto_de(palabras.front())) == "conselho") {
      for (size_t k = 1; k < palabras.size(); ++k) {
        const std::string f = plegar_a_minusculas(texto_de(palabras[k]));
        if (f == "do" || f == "da") {
          palabras.erase(palabras.begin(), palabras.begin() + static_cast<std::ptrdiff_t>(k + 1));
          break;
        }
      }
    }
    while (!palabras.empty() && en_lista(datos::enlaces_de_razon_social, texto_de(palabras.back()))) palabras.pop_back();
    const bool hay_significativa = std::any_of(palabras.begin(), palabras.end(), [&](const Palabra& w) {
      const std::string_view t = texto_de(w);
      return !en_lista(datos::palabras_sin_peso_de_razon, t) && !en_lista(datos::enlaces_de_razon_social, t) &&
             contar_caracteres(t) > 1;
    });
    const std::optional<Palabra> primera_antes = palabras.empty() ? std::nullopt : std::optional<Palabra>(palabras.front());
    for (size_t k = palabras.size(); k-- > 0;) {
      if (!es_particula_do_da(texto, palabras[k].inicio, palabras[k].fin)) continue;
      if (es_texto_en_mayusculas(texto_de(palabras[k])) || (k > 0 && es_texto_en_mayusculas(texto_de(palabras[k - 1])))) {
        palabras.erase(palabras.begin(), palabras.begin() + static_cast<std::ptrdiff_t>(k + 1));
        ++cortes;
      }
      break;
    }
    for (size_t k = palabras.size(); k-- > 0;) {
      if (!es_particula_do_da(texto, palabras[k].inicio, palabras[k].fin)) continue;
      const bool antes = std::any_of(palabras.begin(), palabras.begin() + static_cast<std::ptrdiff_t>(k), [&](const Palabra& w) {
        const std::string f = plegar_a_minusculas(texto_de(w));
        return se_busca_ante_particula(f) && buscar_en_lista_velada(datos::palabras_ante_particula, f).has_value();
      });
      if (antes) {
        palabras.erase(palabras.begin(), palabras.begin() + static_cast<std::ptrdiff_t>(k + 1));
        ++cortes;
        break;
      }
    }

    const auto descarta = [&] {
      if (primera_antes && en_lista(datos::palabras_que_descartan, texto_de(*primera_antes))) return true;
      return std::any_of(palabras.begin(), palabras.end(),
                         [&](const Palabra& w) { return en_lista(datos::palabras_que_descartan, texto_de(w)); });
    };
    std::optional<size_t> inicio;
    bool sin_prefijo = false;
    if (palabras.empty() || (forma->con_barra && cortes > 0)) {
      // nothing
    } else if (palabras.size() == 1 && !forma->completa && cortes == 0 && !descarta()) {
      const std::string_view w = texto_de(palabras[0]);
      const bool codigo = w.size() >= 2 && w.size() <= 6 && es_mayuscula_ascii(static_cast<unsigned char>(w[0])) &&
                          algun_byte(w, [](char c) { return es_cifra_ascii(static_cast<unsigned char>(c)); }) &&
                          son_mayusculas_o_cifras_ascii(w);
      if (codigo) {
        inicio = palabras[0].inicio;
        sin_prefijo = true;
      }
    }
    if (!inicio && !palabras.empty() && !(forma->con_barra && cortes > 0)) {
      if (forma->completa) {
        if (hay_significativa && !descarta()) inicio = palabras.front().inicio;
      } else if (cortes == 0 && palabras.size() >= 3) {
        size_t particulas = 0;
        for (const Palabra& w : palabras) particulas += es_particula_do_da(texto, w.inicio, w.fin);
        const size_t n = palabras.size();
        const std::string_view ultima = texto_de(palabras[n - 1]);
        bool con_minuscula = false;
        for (size_t pos = 0, s = 0; pos < ultima.size() && !con_minuscula; pos = s)
          con_minuscula = es_minuscula_de_nombre(leer_caracter(ultima, pos, &s));
        if (particulas == 1 && es_particula_do_da(texto, palabras[n - 2].inicio, palabras[n - 2].fin) &&
            es_mayuscula_de_nombre(primero(ultima)) && con_minuscula &&
            en_lista(datos::finales_tras_particula, ultima) && hay_significativa && !descarta())
          inicio = palabras.front().inicio;
      }
    }
    if (inicio) {
      if (!sin_prefijo) inicio = con_prefijo(texto, *inicio);
      emitir(tramos, p, *inicio, fin_del_tramo);
      p = fin_del_tramo;
    } else {
      p = e;
    }
  }
}

void buscar_entidades_con_sigla(std::string_view texto, std::vector<Tramo>& tramos) {
  // Only a head word opens a body's name, and it opens with a capital: the text is searched
  // for capitals that open a word, and the words are read only after a head, as many as
  // the name may take. Every other byte costs one test.
  constexpr size_t kPalabrasTrasLaCabeza = 14;
  const LargosPorLetra& cabezas = largos_de_las_cabezas();
  const LargosPorPar& pares_de_las_cabezas = pares_de_la_lista<datos::cabezas_de_entidad>();
  const auto* bytes = reinterpret_cast<const unsigned char*>(texto.data());
  Palabra palabras[kPalabrasTrasLaCabeza + 1];
  size_t cuantas = 0;
  const auto texto_de = [&](size_t k) { return texto.substr(palabras[k].inicio, palabras[k].fin - palabras[k].inicio); };
  for (size_t p = 0; p < texto.size();) {
    p = siguiente_mayuscula_o_no_ascii(bytes, p, texto.size());
    if (p == texto.size()) break;
    const unsigned b = bytes[p];
    if (b < 0xC0 && b >= 0x80) {
      ++p;
      continue;
    }
    size_t leido = p;
    bool leida = false;
    if (b < 0x80) {
      // An ASCII capital. A word of ASCII letters and digits that no join or longer character
      // goes on from is the run itself, and lowers to as many bytes: one of a length, first
      // letter or first pair no head has is passed over before the character before it is
      // read, whether a word opens here or not, as no byte of the run after its first opens one.
      size_t fin = p + 1;
      while (fin < texto.size() && kClase[bytes[fin]] == 1) ++fin;
      const bool sola = fin == texto.size() || (bytes[fin] < 0x80 && bytes[fin] != '\'' && bytes[fin] != '-');
      if (sola && (!puede_ser_cabeza(cabezas, texto.substr(p, fin - p)) ||
                   !palabra_posible(pares_de_las_cabezas, texto.substr(p, fin - p)))) {
        p = fin;
        continue;
      }
      // A word that goes on past the run keeps the run's first two ASCII letters, lowered, first:
      // when no head opens with them it is passed over before it is read, and no word opens
      // inside it, each of its characters coming after a letter, a digit or a join between two.
      if (!sola && !pares_de_las_cabezas.abre_alguna(texto.substr(p, fin - p))) {
        p = fin;
        continue;
      }
      if (!abre_palabra_con_uniones(texto, p)) {
        ++p;
        continue;
      }
      if (sola) {
        palabras[0] = {p, fin};
        leido = fin;
      } else {
        // The run's ASCII letters and digits are read: the walk by characters goes on from
        // its end, as the word reader's would.
        leido = fin_de_palabra_con_uniones(texto, fin, es_alfanumerico, es_union_de_palabra);
        palabras[0] = {p, leido};
      }
      leida = true;
    } else {
      // The small letters of Latin-1 (U+00DF to U+00FF, 0xC3 then 0x9F to 0xBF), the accented
      // letters of most words, are no capitals: passed over without being decoded.
      if (b == 0xC3 && p + 1 < texto.size() && bytes[p + 1] >= 0x9F && bytes[p + 1] <= 0xBF) {
        p += 2;
        continue;
      }
      size_t sig = p + 1;
      const char32_t c = leer_caracter(texto, p, &sig);
      if (!es_mayuscula_de_nombre(c) || !es_alfanumerico(c) || !abre_palabra_con_uniones(texto, p)) {
        p = sig;
        continue;
      }
    }
    if (!leida) leer_palabra_con_uniones(texto, leido, palabras[0]);
    p = leido;
    // Lowering keeps an ASCII word's length and first two bytes, and any word's first two
    // ASCII letters: a word whose pair no head has is neither lowered nor looked up.
    const std::string_view cabeza = texto_de(0);
    if (!palabra_posible(pares_de_las_cabezas, cabeza) || !pares_de_las_cabezas.abre_alguna(cabeza) ||
        !en_lista(datos::cabezas_de_entidad, cabeza))
      continue;
    cuantas = 1;
    while (cuantas <= kPalabrasTrasLaCabeza && leer_palabra_con_uniones(texto, leido, palabras[cuantas])) ++cuantas;
    const size_t k = 0;
    size_t nombres = 0;
    size_t ultima = k;
    for (size_t j = k + 1; j < k + 15 && j < cuantas; ++j) {
      const std::string_view hueco = texto.substr(palabras[j - 1].fin, palabras[j].inicio - palabras[j - 1].fin);
      bool blanco = true;
      size_t saltos = 0;
      for (size_t pos = 0, s = 0; pos < hueco.size(); pos = s) {
        const char32_t c = leer_caracter(hueco, pos, &s);
        if (!es_blanco(c)) blanco = false;
        saltos += c == U'\n';
      }
      if (!blanco) break;
      const bool enlace_j = en_lista(datos::enlaces_de_nombre, texto_de(j));
      const bool enlace_p = en_lista(datos::enlaces_de_nombre, texto_de(j - 1));
      if (saltos > ((enlace_j || enlace_p) ? 1u : 0u)) break;
      if (!enlace_j && !es_mayuscula_de_nombre(primero(texto_de(j)))) break;
      if (es_sigla_de_entidad(texto_de(j)) || en_lista(datos::cabezas_de_entidad, texto_de(j))) break;
      if (!enlace_j) {
        ultima = j;
        ++nombres;
      }
    }
    if (nombres < 2) continue;
    const size_t inicio = palabras[k].inicio;
    const size_t fin = palabras[ultima].fin;
    bool cualificado = false;
    for (size_t j = k + 1; j <= ultima && !cualificado; ++j)
      cualificado = en_lista(datos::palabras_de_denominacion, texto_de(j));
    size_t pos = fin;
    size_t saltos = 0;
    while (pos < texto.size() && (texto[pos] == '\t' || texto[pos] == '\n' || texto[pos] == ' ')) saltos += texto[pos++] == '\n';
    const bool hay_hueco = pos > fin && saltos < 2;
    bool hecho = false;
    if (cualificado && hay_hueco) {
      const std::string_view resto = texto.substr(pos);
      size_t sep = 0;
      if (resto.starts_with("\u2014 ") || resto.starts_with("\u2013 ")) sep = 4;
      else if (resto.starts_with("- ")) sep = 2;
      else if (resto.starts_with("(")) sep = 1;
      if (sep > 0) {
        const size_t a = pos + sep;
        size_t b = a;
        for (size_t s = a; b < texto.size() && es_alfanumerico(leer_caracter(texto, b, &s)); b = s) {}
        const bool cerrado = sep != 1 || (b < texto.size() && texto[b] == ')');
        if (b > a && cerrado && es_sigla_de_entidad(texto.substr(a, b - a))) {
          tramos.push_back({inicio, fin, categoria::kOrganizacion, 1, 0});
          tramos.push_back({a, b, categoria::kOrganizacion, 1, 0});
          hecho = true;
        }
      }
    }
    if (hecho) continue;
    for (const std::string_view sep : {" \u2014 ", " \u2013 ", " - "}) {
      if (inicio < sep.size() || texto.substr(inicio - sep.size(), sep.size()) != sep) continue;
      const size_t fin_sigla = inicio - sep.size();
      const size_t a = inicio_de_la_racha(texto, fin_sigla, es_alfanumerico);
      if (a < fin_sigla && es_sigla_de_entidad(texto.substr(a, fin_sigla - a))) {
        tramos.push_back({a, fin_sigla, categoria::kOrganizacion, 1, 0});
        tramos.push_back({inicio, fin, categoria::kOrganizacion, 1, 0});
        break;
      }
    }
  }
}

void buscar_sociedades_inscritas(std::string_view texto, std::vector<Tramo>& tramos) {
  IndiceDeSolapes solapados;
  // Both registers have a P for their third byte, which few words of a text hold: the text is
  // searched once for it, and the places of each register are kept in order, CNPJ's read
  // before NIPC's.
  std::vector<size_t> lugares[2];
  for (size_t desde = 2; desde < texto.size();) {
    const void* hallado = std::memchr(texto.data() + desde, 'P', texto.size() - desde);
    if (hallado == nullptr) break;
    const size_t q = static_cast<size_t>(static_cast<const char*>(hallado) - texto.data()) - 2;
    desde = q + 3;
    if (q + 4 > texto.size()) break;
    if (std::memcmp(texto.data() + q, "CNPJ", 4) == 0) lugares[0].push_back(q);
    else if (std::memcmp(texto.data() + q, "NIPC", 4) == 0) lugares[1].push_back(q);
  }
  for (const std::vector<size_t>& de_un_registro : lugares) {
    for (const size_t q : de_un_registro) {
      const std::string_view antes = texto.substr(0, q);
      size_t frase = 0;
      for (const std::string_view f : {"inscrita no ", "inscrito no ", "inscrita sob o ", "inscrito sob o "}) {
        if (antes.ends_with(f)) {
          frase = f.size();
          break;
        }
      }
      if (frase == 0 || q < frase + 2 || texto.substr(q - frase - 2, 2) != ", ") continue;
      const size_t e = q - frase - 2;
      // Walk back at most eight words.
      size_t fin = e;
      std::optional<size_t> primera;
      for (size_t k = 0; k < 8 && fin > 0; ++k) {
        const size_t w = inicio_de_la_racha(texto, fin, [](char32_t c) {
          return es_alfanumerico(c) || c == U'&' || c == U'\'' || c == 0x2019 || c == U'-' || c == U'.';
        });
        if (w == fin) break;
        std::string_view palabra = texto.substr(w, fin - w);
        while (!palabra.empty() && palabra.back() == '.') palabra.remove_suffix(1);
        const char32_t c = primero(palabra);
        if (!en_lista(datos::palabras_sin_peso, palabra) && !es_mayuscula_de_nombre(c) && !es_cifra_ascii(c)) break;
        primera = w;
        if (!es_un_solo_espacio_antes(texto, w)) break;
        fin = w - 1;
      }
      if (!primera) continue;
      // The name's words, split at spaces, and its leading words without weight dropped.
      std::vector<TramoDePalabra> palabras;
      for (size_t a = *primera; a < e;) {
        size_t b = texto.find(' ', a);
        if (b == std::string_view::npos || b > e) b = e;
        if (b > a) palabras.push_back({a, b});
        a = b + 1;
      }
      while (!palabras.empty() && (en_lista(datos::palabras_iniciales_descartables, texto_de_la_palabra(texto, palabras.front())) ||
                                   en_lista(datos::palabras_sin_peso, texto_de_la_palabra(texto, palabras.front()))))
        palabras.erase(palabras.begin());
      if (palabras.empty()) continue;
      std::vector<std::string> significativas;
      size_t cursor = 0;
      while (auto w = siguiente_palabra_con_peso(texto, palabras, cursor)) significativas.push_back(std::move(*w));
      if (significativas.empty()) continue;
      const bool todas_genericas = std::all_of(significativas.begin(), significativas.end(), [](const std::string& w) {
        return buscar_en_lista_velada(datos::palabras_genericas_de_sociedad, w).has_value();
      });
      const bool alguna_larga = std::any_of(significativas.begin(), significativas.end(), [](const std::string& w) {
        size_t letras = 0;
        for (size_t pos = 0, s = 0; pos < w.size(); pos = s) letras += es_letra_de_nombre(leer_caracter(w, pos, &s));
        return letras >= 3;
      });
      const bool excluida = std::any_of(significativas.begin(), significativas.end(), [](const std::string& w) {
        return buscar_en_lista_velada(datos::palabras_excluyentes, w).has_value() ||
               algun_byte(w, [](char c) { return es_cifra_ascii(static_cast<unsigned char>(c)); });
      });
      if (todas_genericas || !alguna_larga || excluida) continue;
      // An article opens the clause: "a Alfa Beta", at the text start or after punctuation.
      size_t pos = palabras.front().inicio;
      while (pos > 0 && (texto[pos - 1] == ' ' || texto[pos - 1] == '\t')) --pos;
      const size_t articulo = letras_antes(texto, pos);
      if (pos - articulo != 1 || std::string_view("AOao").find(texto[articulo]) == std::string_view::npos) continue;
      size_t antes_del_articulo = articulo;
      while (antes_del_articulo > 0 && (texto[antes_del_articulo - 1] == ' ' || texto[antes_del_articulo - 1] == '\t'))
        --antes_del_articulo;
      if (antes_del_articulo > 0 && std::string_view("\n,.:;").find(texto[antes_del_articulo - 1]) == std::string_view::npos)
        continue;
      const size_t inicio = palabras.front().inicio;
      const size_t final = palabras.back().fin;
      if (!solapados.solapa(tramos, inicio, final)) tramos.push_back({inicio, final, categoria::kOrganizacion, 1, 0});
    }
  }
}

}  // namespace motor
