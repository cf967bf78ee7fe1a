#include "motor/reglas/personas/frases_de_nombre.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/reglas/personas/pruebas_de_nombre.h"
#include "motor/reglas/personas/pruebas_del_montaje.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/reglas/reconocedores/palabras_de_nombre.h"
#include "motor/texto/huellas.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/letras_ascii.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/tramos_por_bloques.h"
#include "motor/texto/velo.h"

namespace motor::montaje {
namespace {

std::string_view sin_puntos_finales(std::string_view t) {
  while (!t.empty() && t.back() == '.') t.remove_suffix(1);
  return t;
}

// The signs trimmed off a word's ends: . , ; : ( ) " and '. All lie in 0x20-0x3F, so one bit
// of a word of 32 tells each byte there.
bool es_borde(char c) noexcept {
  constexpr uint32_t kBordes = (1u << ('.' - 0x20)) | (1u << (',' - 0x20)) | (1u << (';' - 0x20)) |
                               (1u << (':' - 0x20)) | (1u << ('(' - 0x20)) | (1u << (')' - 0x20)) |
                               (1u << ('"' - 0x20)) | (1u << ('\'' - 0x20));
  const unsigned u = static_cast<unsigned char>(c) - 0x20u;
  return u < 32 && ((kBordes >> u) & 1u) != 0;
}

// A word without the punctuation that may stand at its edges ("Fdo.:", "Ruiz.").
std::string_view recortar_puntuacion(std::string_view w) noexcept {
  while (!w.empty() && es_borde(w.front())) w.remove_prefix(1);
  while (!w.empty() && es_borde(w.back())) w.remove_suffix(1);
  return w;
}

bool tiene_cuatro_cifras_seguidas(std::string_view t) noexcept {
  // Eight bytes at a time: the digits' flags, exact per byte, tell a run of four inside the
  // eight by their overlap shifted one, two and three bytes, and a run across the edge by
  // the digits that close the eight before and those that open these.
  size_t p = 0;
  size_t seguidas = 0;  // the digits that close the bytes already read
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kAltos = 0x8080808080808080ULL;
    for (; p + 8 <= t.size(); p += 8) {
      uint64_t w;
      std::memcpy(&w, t.data() + p, 8);
      const uint64_t d = ascii_entre(w, '0', '9');
      if (d == 0) {
        seguidas = 0;
        continue;
      }
      if ((d & (d << 8) & (d << 16) & (d << 24)) != 0) return true;
      const uint64_t otras = ~d & kAltos;  // never 0 here: eight digits hold a run of four
      if (seguidas + static_cast<size_t>(std::countr_zero(otras)) / 8 >= 4) return true;
      seguidas = static_cast<size_t>(std::countl_zero(otras)) / 8;
    }
  }
  for (; p < t.size(); ++p) {
    seguidas = es_cifra_ascii(static_cast<unsigned char>(t[p])) ? seguidas + 1 : 0;
    if (seguidas == 4) return true;
  }
  return false;
}

// The first space or tab from `p` on, or the end, eight bytes at a time: the lowest byte the
// zero-byte test flags is always a true one (a wrong flag only ever stands above a true one).
size_t hasta_espacio_o_tabulador(std::string_view t, size_t p) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = kUnos * 0x80;
    for (; p + 8 <= t.size(); p += 8) {
      uint64_t w;
      std::memcpy(&w, t.data() + p, 8);
      const uint64_t a = w ^ (kUnos * ' '), b = w ^ (kUnos * '\t');
      const uint64_t m = ((a - kUnos) & ~a & kAltos) | ((b - kUnos) & ~b & kAltos);
      if (m != 0) return p + static_cast<size_t>(std::countr_zero(m) >> 3);
    }
  }
  while (p < t.size() && t[p] != ' ' && t[p] != '\t') ++p;
  return p;
}

// One past the last space or tab before `p`, or 0, eight bytes at a time: each byte's flag is
// exact (no borrow crosses into the next byte), so the highest one is the last blank.
size_t tras_espacio_o_tabulador_anterior(std::string_view t, size_t p) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = kUnos * 0x80, kBajos = kUnos * 0x7F;
    const auto ceros = [](uint64_t x) { return ~(((x & kBajos) + kBajos) | x) & kAltos; };
    for (; p >= 8; p -= 8) {
      uint64_t w;
      std::memcpy(&w, t.data() + p - 8, 8);
      if (const uint64_t m = ceros(w ^ (kUnos * ' ')) | ceros(w ^ (kUnos * '\t')); m != 0)
        return p - 8 + static_cast<size_t>(63 - std::countl_zero(m)) / 8 + 1;
    }
  }
  while (p > 0 && t[p - 1] != ' ' && t[p - 1] != '\t') --p;
  return p;
}

#if !defined(__SSE2__)
// The first byte from `p` on that is an ASCII capital or past ASCII, or the end, eight bytes
// at a time. Each byte's low seven bits are moved so that a carry-free add sets its top bit
// from 'A' on, and another from past 'Z' on: no carry crosses into the next byte, so every
// flag is a true one.
size_t primera_mayuscula_o_no_ascii(std::string_view t, size_t p) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = kUnos * 0x80, kBajos = kUnos * 0x7F;
    for (; p + 8 <= t.size(); p += 8) {
      uint64_t w;
      std::memcpy(&w, t.data() + p, 8);
      const uint64_t siete = w & kBajos;
      const uint64_t desde_a = siete + kUnos * (0x80 - 'A');
      const uint64_t tras_z = siete + kUnos * (0x80 - 'Z' - 1);
      const uint64_t m = (w | (desde_a & ~tras_z)) & kAltos;
      if (m != 0) return p + static_cast<size_t>(std::countr_zero(m) >> 3);
    }
  }
  while (p < t.size() && static_cast<unsigned char>(t[p]) < 0x80 && !es_mayuscula_ascii(static_cast<unsigned char>(t[p])))
    ++p;
  return p;
}
#endif

#if defined(__SSE2__)
// Sixty-four bytes of a line from `desde` told at once, one bit a byte (bit k: byte desde + k):
// its capitals and bytes past ASCII, where a name's word may start, and its spaces and tabs,
// where a word ends. Bytes past the line count as neither. The block is read in place while
// it lies within the text, as the lines but the last always leave it.
struct MarcasDeLaLinea {
  uint64_t mayusculas = 0;
  uint64_t blancos = 0;
};
MarcasDeLaLinea marcas_de_la_linea(std::string_view t, size_t desde, const char* fin_del_texto) noexcept {
  const char* d = t.data() + desde;
  const size_t quedan = t.size() - desde;
  alignas(16) char copia[64];
  if (fin_del_texto - d < 64) {
    std::memset(copia, 0, sizeof copia);
    std::memcpy(copia, d, std::min<size_t>(quedan, sizeof copia));
    d = copia;
  }
  MarcasDeLaLinea m;
  for (unsigned k = 0; k < 4; ++k) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 16 * k));
    // A byte past ASCII has its own top bit set already.
    const auto mayusculas = static_cast<uint16_t>(_mm_movemask_epi8(_mm_or_si128(bytes_entre(x, 'A', 26), x)));
    const auto blancos = static_cast<uint16_t>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(x, _mm_set1_epi8('\t')))));
    m.mayusculas |= uint64_t{mayusculas} << (16 * k);
    m.blancos |= uint64_t{blancos} << (16 * k);
  }
  if (quedan < 64) {
    m.mayusculas &= bits_entre(0, quedan);
    m.blancos &= bits_entre(0, quedan);
  }
  return m;
}
#endif

// Whether "el " or "la " occurs in t. Both hold an 'l', so the text is searched for that
// letter alone and its neighbours read: a search for "el " asks memchr again at every 'e'.
bool tiene_el_o_la(std::string_view t) noexcept {
  for (size_t q = t.find('l'); q != std::string_view::npos; q = t.find('l', q + 1)) {
    if (q >= 1 && t[q - 1] == 'e' && q + 1 < t.size() && t[q + 1] == ' ') return true;
    if (q + 2 < t.size() && t[q + 1] == 'a' && t[q + 2] == ' ') return true;
  }
  return false;
}

bool tiene_cifra(std::string_view t) noexcept {
  return std::any_of(t.begin(), t.end(), [](char c) { return es_cifra_ascii(static_cast<unsigned char>(c)); });
}

// Whether some white-space word of `t` after its first is a role that may follow "el" or
// "la". The role after a phrase is such a word (the article, a word of its own, stands
// before it), so a text without one holds no phrase that counts.
bool hay_cargo_tras_la_primera_palabra(std::string_view t, const CatalogoDeReglas& catalogo) {
  bool primera = true;
  for (size_t p = 0, sig; p < t.size();) {
    while (p < t.size() && es_espacio(leer_caracter(t, p, &sig))) p = sig;
    const size_t inicio = p;
    while (p < t.size() && !es_espacio(leer_caracter(t, p, &sig))) p = sig;
    if (p == inicio) break;
    if (primera) {
      primera = false;
      continue;
    }
    const std::string_view w = t.substr(inicio, p - inicio);
    char clave[64];  // a key is never longer than its word
    const bool cargo = w.size() <= sizeof clave
                           ? esta_en_conjunto(catalogo.cargos_tras_articulo, std::string_view(clave, clave_normalizada_en(w, clave)))
                           : esta_en_conjunto(catalogo.cargos_tras_articulo, clave_normalizada(w));
    if (cargo) return true;
  }
  return false;
}

// The same for a line of the text (or a stretch of one), kept by its bytes.
bool hay_cargo_en_la_linea(const LineasConFrases& l, std::string_view t) {
  const auto [e, nueva] = l.con_cargo.try_emplace_con_huella(l.con_cargo.huella(t), t);
  if (nueva) e->second = hay_cargo_tras_la_primera_palabra(t, l.catalogo);
  return e->second;
}

// Whether some phrase of the two party-clause lists occurs in line text `t` and "el" or "la"
// and a role follow it; `prueba` then sees the text after the phrase and may still refuse
// it, so that the next phrase is tried. The lists are unveiled only for a text with a role in it.
template <typename Prueba>
bool tras_alguna_frase(const LineasConFrases& l, std::string_view t, Prueba&& prueba) {
  const CatalogoDeReglas& catalogo = l.catalogo;
  if (!hay_cargo_en_la_linea(l, t)) return false;
  const auto probar = [&](std::string_view frase) {
    if (frase.empty()) return false;
    const size_t en = t.find(frase);
    if (en == std::string_view::npos) return false;
    const std::string_view resto = t.substr(en + frase.size());
    return articulo_y_rotulo(resto, catalogo) && prueba(resto);
  };
  const auto en = [&](const ListaVelada& lista) {
    return alguna_entrada_velada(lista, [&](std::string_view frase) { return probar(frase); });
  };
  return en(datos::frases_ante_parte_con_cargo) || en(datos::frases_ante_cargo_y_nombre);
}

// The label's words, split once per line, with their keys (`clave_normalizada`) made as far
// as a phrase asks: every phrase of the lists is compared with the same first words.
class PalabrasDelRotulo {
 public:
  explicit PalabrasDelRotulo(std::string_view rotulo) : rotulo_(rotulo), palabras_(palabras_con_posicion(rotulo)) {
    claves_.reserve(palabras_.size());
  }
  // A key is never longer than its word: the keys joined by spaces fit in the label's length.
  size_t largo() const noexcept { return rotulo_.size(); }
  std::span<const PalabraConPosicion> palabras() const noexcept { return palabras_; }
  const std::string& clave(size_t k) {
    while (claves_.size() <= k) claves_.push_back(clave_normalizada(palabras_[claves_.size()].texto));
    return claves_[k];
  }

 private:
  std::string_view rotulo_;
  std::vector<PalabraConPosicion> palabras_;
  std::vector<std::string> claves_;
};

// Whether some phrase of the list may open the label: a phrase that does is the keys of the
// label's first words joined by spaces, so its length and first two bytes are those of one
// such join. Most headings open with no phrase of a list, which is then not walked.
bool frase_posible(const LargosPorPar& pares, PalabrasDelRotulo& palabras) {
  std::string junta;
  junta.reserve(palabras.largo());
  for (size_t k = 0; k < palabras.palabras().size(); ++k) {
    if (k > 0) junta.push_back(' ');
    junta += palabras.clave(k);
    if (junta.size() < 2 || pares.posible(junta[0], junta[1], junta.size())) return true;
  }
  return false;
}

// The label's words from the start that match the phrase's words (folded), and what follows.
std::optional<std::string_view> tras_frase_de_encabezado(std::string_view rotulo, PalabrasDelRotulo& palabras,
                                                         std::string_view frase) {
  const size_t n = palabras.palabras().size();
  size_t k = 0;
  size_t desde = 0;
  while (desde <= frase.size()) {
    const size_t hasta = std::min(frase.find(' ', desde), frase.size());
    if (k >= n || palabras.clave(k) != frase.substr(desde, hasta - desde)) return std::nullopt;
    ++k;
    desde = hasta + 1;
  }
  if (k >= n) return std::nullopt;
  return rotulo.substr(palabras.palabras()[k].desplazamiento);
}

bool es_parada_de_encabezado(std::string_view palabra) {
  return buscar_plegado_en_lista_velada(datos::paradas_de_nombre_de_encabezado, palabra);
}

// The candidate at the end of a heading's text: walking its words back, capitalised words,
// words of scripts without case and lower-case particles extend it; a word ending in "," or
// ";", one holding a digit, a stop word or the text's start end it; any other word drops it.
std::optional<std::string_view> nombre_al_final(std::string_view texto) {
  const std::vector<PalabraConPosicion> palabras = palabras_con_posicion(texto);
  size_t desde = palabras.size();
  while (desde > 0) {
    const std::string_view w = palabras[desde - 1].texto;
    if (w.back() == ',' || w.back() == ';' || tiene_cifra(w) || es_parada_de_encabezado(w)) break;
    // A title goes in too: the candidate sheds its leading titles afterwards.
    if (es_palabra_capitalizada(w) || es_escritura_sin_mayusculas(w) || es_particula_de_nombre(w) ||
        es_tratamiento(sin_puntos_finales(w))) {
      --desde;
      continue;
    }
    return std::nullopt;
  }
  while (desde < palabras.size() && es_particula_de_nombre(palabras[desde].texto)) ++desde;
  if (desde == palabras.size()) return std::nullopt;
  return texto.substr(palabras[desde].desplazamiento);
}

std::optional<std::string_view> candidato_de_encabezado(std::string_view candidato) {
  candidato = recortar_espacios(quitar_tratamientos(recortar_espacios(candidato)));
  if (candidato.empty() || contiene_palabra_excluida(candidato) || tiene_palabra_vetada(candidato)) return std::nullopt;
  return candidato;
}

}  // namespace

std::optional<std::string_view> nombre_tras_frase_de_la_linea(const LineasConFrases& l, size_t i) {
  const std::string_view t = l.linea(i);
  // Every rest that can hold a name holds a comma and an article: most lines go no further.
  if (!l.con_coma(i) || !tiene_el_o_la(t)) return std::nullopt;
  std::optional<std::string_view> nombre;
  tras_alguna_frase(l, t, [&](std::string_view resto) {
    const size_t coma = resto.rfind(',');
    if (coma == std::string_view::npos) return false;
    std::string_view c = cortar_en_fin_de_frase(recortar_espacios(resto.substr(coma + 1)));
    c = recortar_espacios(c.substr(0, c.find('(')));
    c = recortar_espacios(sin_puntos_finales(c));
    if (c.empty()) return false;
    if (c.back() == '-' && i + 1 < l.lineas.size()) {
      const std::string_view siguiente = recortar_espacios(l.linea(i + 1));
      std::string_view primera = siguiente.substr(0, std::min(siguiente.find_first_of(" \t"), siguiente.size()));
      while (!primera.empty() && (primera.back() == ',' || primera.back() == '.')) primera.remove_suffix(1);
      if (!primera.empty() && es_palabra_capitalizada(primera)) {
        const size_t fin = static_cast<size_t>(primera.data() + primera.size() - c.data());
        const std::string_view unido = std::string_view(c.data(), fin);
        if (confirmar_nombre_de_persona(unido)) {
          nombre = unido;
          return true;
        }
        return false;
      }
    }
    if (!parece_nombre_de_persona(c)) return false;
    nombre = c;
    return true;
  });
  return nombre;
}

std::optional<std::string_view> nombre_bajo_linea_de_frase(const LineasConFrases& l, size_t i) {
  if (i == 0) return std::nullopt;
  const std::string_view t = recortar_espacios(l.linea(i));
  if (t.empty()) return std::nullopt;
  size_t k = i;
  while (k > 0 && recortar_espacios(l.linea(k - 1)).empty()) --k;
  if (k == 0) return std::nullopt;
  // The line above is read first: few lines end with a comma, and the name test costs more.
  const std::string_view arriba = recortar_espacios(l.linea(k - 1));
  if (arriba.back() != ',' || !parece_nombre_de_persona(t)) return std::nullopt;
  const bool confirmada = articulo_y_rotulo(arriba, l.catalogo) ||
                          tras_alguna_frase(l, arriba, [](std::string_view) { return true; });
  if (!confirmada) return std::nullopt;
  return sin_puntos_finales(t);
}

std::optional<RangoDeBytes> firmante_de_linea_fechada(const LineasConFrases& l, size_t i) {
  if (!l.con_coma(i)) return std::nullopt;
  const std::string_view t = recortar_espacios(l.linea(i));
  if (!tiene_cuatro_cifras_seguidas(t)) return std::nullopt;
  // The words are read in place: most lines of digits and commas hold no signing word, and a
  // list of their words would cost more than the reading. A word is trimmed of its
  // punctuation only when it is read.
  size_t p = 0;
  const auto siguiente_cruda = [&]() -> std::string_view {
    while (p < t.size() && (t[p] == ' ' || t[p] == '\t')) ++p;
    const size_t desde = p;
    p = hasta_espacio_o_tabulador(t, p);
    return t.substr(desde, p - desde);
  };
  const auto siguiente = [&] { return recortar_puntuacion(siguiente_cruda()); };
  const auto de_firma = [&](std::string_view w) {
    // Signing words are short: a longer word is never one, and a short key needs no allocation.
    char clave[32];
    if (w.empty() || w.size() > sizeof clave || es_cifra_ascii(static_cast<unsigned char>(w.front()))) return false;
    return l.de_firma.de(
        w,
        [&](std::string_view x) {
          return esta_en_conjunto(l.catalogo.palabras_de_linea_fechada,
                                  std::string_view(clave, clave_normalizada_en(x, clave)));
        },
        l.texto.data() + l.texto.size());
  };
  // The name words are those of the name stage's own tables of given names and surnames.
  const auto de_nombre = [](std::string_view w) {
    return !w.empty() && es_palabra_capitalizada(w) && es_palabra_de_nombre_propio(w);
  };
  // The name starts at the first word that follows a signing word, is none itself and is a
  // name word: a run of signing words always ends at such a word or at a word that is no
  // name. Only a word whose first byte past its leading signs is a capital or past ASCII can
  // start a name; the word before such a word is read back from it, and the other words are
  // never cut. The word from `q`, a word's first byte, ends at `p`.
  const auto firmante_desde = [&](size_t q, size_t s) -> std::optional<RangoDeBytes> {
    // Both first tests are cheap to fail: a code (a capital or digit second) fails the capital
    // test at its second byte, and any other word is turned away sooner by the line's memo of
    // the word before, nearly never a signing word. Each word is asked first what it fails most.
    // A capital or digit is no sign: the word's second byte is one only where it stands second
    // in the text, and a code is told on its bytes there before the word is trimmed.
    const auto b0 = static_cast<unsigned char>(t[q]);
    const auto b1 = q + 1 < p ? static_cast<unsigned char>(t[q + 1]) : 0;
    const bool codigo = es_mayuscula_ascii(b1) || es_cifra_ascii(b1);
    // A capitalised word holds no digit, and a capital second only after a name prefix of one
    // letter: most codes are turned away on their first two bytes.
    if (codigo && es_mayuscula_ascii(b0) && (es_cifra_ascii(b1) || sin_capitalizada_con_dos_mayusculas(b0)))
      return std::nullopt;
    // The signs from `s` to `q` are those trimmed off the word's front, and the capital or
    // byte past ASCII at `q` is no sign: the trim from `q` leaves the same word.
    const std::string_view w = recortar_puntuacion(t.substr(q, p - q));
    const auto antes = [&] {
      size_t e = s;
      while (e > 0 && (t[e - 1] == ' ' || t[e - 1] == '\t')) --e;
      const size_t b = tras_espacio_o_tabulador_anterior(t, e);
      return t.substr(b, e - b);
    };
    const auto tras_firma = [&] { return de_firma(recortar_puntuacion(antes())); };
    const bool primeras = codigo ? es_palabra_capitalizada(w) && tras_firma() : tras_firma() && es_palabra_capitalizada(w);
    const bool empieza = primeras && !de_firma(w) && es_palabra_de_nombre_propio(w);
    if (!empieza) return std::nullopt;
    std::string_view ultima = w;
    for (std::string_view v = siguiente(); de_nombre(v); v = siguiente()) ultima = v;
    const uint64_t a = static_cast<uint64_t>(w.data() - l.texto.data());
    const uint64_t b = static_cast<uint64_t>(ultima.data() + ultima.size() - l.texto.data());
    return RangoDeBytes{a, b};
  };
  // A word's first byte follows its leading signs, and those a space or tab: a byte inside a
  // word starts none, and the line's first word only ever stands before a name.
  const auto abre_palabra = [&](size_t q, size_t& s) {
    s = q;
    while (s > 0 && es_borde(t[s - 1])) --s;
    return s > 0 && (t[s - 1] == ' ' || t[s - 1] == '\t');
  };
#if defined(__SSE2__)
  // The line is told sixty-four bytes at a time: its capitals and bytes past ASCII, and its
  // blanks, where each word read ends. A word's other capitals start no word, and are passed.
  const char* const fin_del_texto = l.texto.data() + l.texto.size();
  for (size_t desde = 0; desde < t.size();) {
    const MarcasDeLaLinea m = marcas_de_la_linea(t, desde, fin_del_texto);
    size_t siguiente_bloque = desde + 64;
    uint64_t candidatas = m.mayusculas;
    while (candidatas != 0) {
      const size_t q = desde + static_cast<size_t>(std::countr_zero(candidatas));
      candidatas &= candidatas - 1;
      size_t s;
      if (!abre_palabra(q, s)) continue;
      const uint64_t blancos_tras = m.blancos & (~uint64_t{0} << (q - desde));
      p = blancos_tras != 0 ? desde + static_cast<size_t>(std::countr_zero(blancos_tras))
                            : hasta_espacio_o_tabulador(t, std::min(desde + 64, t.size()));
      if (const std::optional<RangoDeBytes> f = firmante_desde(q, s)) return f;
      if (p >= desde + 64) {
        siguiente_bloque = p;
        break;
      }
      candidatas &= ~uint64_t{0} << (p - desde);
    }
    desde = siguiente_bloque;
  }
#else
  // The line is searched eight bytes at a time for the bytes that can open a name.
  for (size_t q = primera_mayuscula_o_no_ascii(t, 0); q < t.size(); q = primera_mayuscula_o_no_ascii(t, q + 1)) {
    size_t s;
    if (!abre_palabra(q, s)) continue;
    p = hasta_espacio_o_tabulador(t, q);
    if (const std::optional<RangoDeBytes> f = firmante_desde(q, s)) return f;
    q = p - 1;
  }
#endif
  return std::nullopt;
}

std::vector<std::string_view> nombres_de_encabezado(const LineasConFrases& l, size_t i) {
  std::vector<std::string_view> nombres;
  std::string_view t = l.linea(i);
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '>')) t.remove_prefix(1);
  t = recortar_espacios(t);
  if (t.size() < 2 || t.back() != ':') return nombres;
  const std::string_view rotulo = recortar_espacios(t.substr(0, t.size() - 1));
  PalabrasDelRotulo del_rotulo(rotulo);
  const std::span<const PalabraConPosicion> palabras = del_rotulo.palabras();
  std::optional<std::string_view> tras;
  const auto probar = [&](std::string_view frase) {
    tras = tras_frase_de_encabezado(rotulo, del_rotulo, frase);
    return tras.has_value();
  };
  const auto en = [&](const ListaVelada& lista, const LargosPorPar& pares) {
    return frase_posible(pares, del_rotulo) &&
           alguna_entrada_velada(lista, [&](std::string_view frase) { return probar(frase); });
  };
  if (en(datos::encabezados_ante_nombre_es_pt, pares_de_la_lista<datos::encabezados_ante_nombre_es_pt>()) ||
      en(datos::encabezados_ante_nombre_fr_it, pares_de_la_lista<datos::encabezados_ante_nombre_fr_it>()) ||
      en(datos::encabezados_ante_nombre_en_de, pares_de_la_lista<datos::encabezados_ante_nombre_en_de>())) {
    if (const std::optional<std::string_view> c = nombre_al_final(*tras))
      if (const std::optional<std::string_view> n = candidato_de_encabezado(*c)) nombres.push_back(*n);
  }
  // A dated heading names the person after its last preposition ("Reunión 12/03 con Ana Ruiz:").
  for (size_t k = palabras.size(); k-- > 1;) {
    if (!buscar_plegado_en_lista_velada(datos::palabras_de_encabezado_ante_nombre, palabras[k].texto)) continue;
    const bool con_cifra = std::any_of(palabras.begin(), palabras.begin() + static_cast<std::ptrdiff_t>(k),
                                       [](const PalabraConPosicion& p) { return tiene_cifra(p.texto); });
    if (con_cifra && k + 1 < palabras.size()) {
      const std::optional<std::string_view> n = candidato_de_encabezado(rotulo.substr(palabras[k + 1].desplazamiento));
      if (n && std::find(nombres.begin(), nombres.end(), *n) == nombres.end()) nombres.push_back(*n);
    }
    break;
  }
  return nombres;
}

}  // namespace motor::montaje
