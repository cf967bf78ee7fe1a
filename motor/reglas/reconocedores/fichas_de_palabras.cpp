#include "motor/reglas/reconocedores/fichas_de_palabras.h"

#include <unicode/ustring.h>

#include <array>
#include <bit>
#include <cstring>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/texto/filtro_de_listas.h"
#include "motor/texto/letras_ascii.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/tramos_por_bloques.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

// es_letra and es_digito already test the ASCII ranges first and the Unicode ones from
// U+00AA and U+00B2, the bounds a token starts at.
bool empieza_ficha(char32_t c) noexcept { return es_letra(c) || es_digito(c); }

bool es_union_interna(char32_t c) noexcept { return c == U'\'' || c == U'-' || c == 0x2019; }

// What a key keeps, after folding.
bool se_guarda_en_la_clave(char32_t c) noexcept { return es_letra(c) || es_digito(c); }

// The key's characters in order, each folded and lowered on its own; `cada` gets each
// output character and answers false to stop.
// With `bajar` false the characters from U+00C0 are handed as they are, for a caller that
// lowers the whole key at once.
template <typename Cada>
bool por_caracteres_de_la_clave(std::string_view texto, bool bajar, Cada&& cada) {
  for (size_t p = 0, sig; p < texto.size(); p = sig) {
    // An ASCII byte folds to itself lowered and is kept when a letter or a digit: told
    // inline, as most keys are ASCII.
    const auto b = static_cast<unsigned char>(texto[p]);
    if (b < 0x80) {
      sig = p + 1;
      if (es_alfanumerico_ascii(b) && !cada(static_cast<char32_t>(a_minuscula_ascii(static_cast<char>(b))))) return false;
      continue;
    }
    const char32_t c = plegar_caracter(leer_caracter(texto, p, &sig));
    if (es_marca(c) || !se_guarda_en_la_clave(c)) continue;
    if (c < 0x80) {
      if (!cada(static_cast<char32_t>(a_minuscula_ascii(static_cast<char>(c))))) return false;
    } else if (c < 0xC0 || !bajar) {
      if (!cada(c)) return false;
    } else {
      char32_t m[3];
      const size_t n = minuscula_completa(c, m);
      for (size_t k = 0; k < n; ++k)
        if (!cada(m[k])) return false;
    }
  }
  return true;
}

// Full lower case of a whole text, with the context rules (a final sigma) that a
// character-by-character lowering misses. Only keys with a character from U+00C0 get here.
std::string en_minusculas_completas(const std::string& texto) {
  std::u16string fuente(texto.size() + 1, u'\0');
  int32_t n = 0;
  UErrorCode error = U_ZERO_ERROR;
  u_strFromUTF8(fuente.data(), static_cast<int32_t>(fuente.size()), &n, texto.data(),
                static_cast<int32_t>(texto.size()), &error);
  if (U_FAILURE(error)) return texto;
  std::u16string bajado(static_cast<size_t>(n) * 3 + 1, u'\0');
  const int32_t m = u_strToLower(bajado.data(), static_cast<int32_t>(bajado.size()), fuente.data(), n, "", &error);
  if (U_FAILURE(error)) return texto;
  std::string salida(static_cast<size_t>(m) * 3 + 1, '\0');
  int32_t k = 0;
  u_strToUTF8(salida.data(), static_cast<int32_t>(salida.size()), &k, bajado.data(), m, &error);
  if (U_FAILURE(error)) return texto;
  salida.resize(static_cast<size_t>(k));
  return salida;
}

}  // namespace

namespace {

// The walk of `siguiente_ficha_de_palabra_o_cifra`, put in place in the loop that cuts a whole
// text: one call per token is a good part of what a token costs.
// The bytes that may start a token: an ASCII letter or digit, or any byte of a character past
// ASCII, which is then decoded and asked. The ASCII bytes between tokens are passed by one
// look-up each.
constexpr auto kPuedeEmpezar = [] {
  std::array<bool, 256> t{};
  for (unsigned b = 0; b < 256; ++b) t[b] = b >= 0x80 || es_alfanumerico_ascii(b);
  return t;
}();

// Where a token of letters that has reached `fin` ends. The walk keeps nothing but the place it
// has reached, so a token can be taken up again at any character it has passed whole, past no
// join it is still reading.
[[gnu::always_inline]] inline size_t fin_de_la_ficha_de_letras(std::string_view texto, size_t fin) noexcept {
  while (fin < texto.size()) {
    // A run of ASCII letters at once: none is a digit, and each goes on the token.
    fin = fin_de_letras_ascii(texto, fin);
    if (fin >= texto.size()) break;
    size_t tras;
    const auto b = static_cast<unsigned char>(texto[fin]);
    char32_t d = b;
    if (b < 0x80) {
      // The ASCII byte after the letters, most often a space or a sign, is no letter, mark or
      // digit that goes on the token: only a join may keep it open, with one test.
      if (b != '\'' && b != '-') break;
      tras = fin + 1;
    } else {
      d = leer_caracter_no_ascii(texto, fin, &tras);
      if (es_marca(d) || es_letra(d) || es_digito(d)) {
        fin = tras;
        continue;
      }
    }
    if (!es_union_interna(d) || tras >= texto.size()) break;
    size_t tras_letra;
    if (!es_letra(leer_caracter(texto, tras, &tras_letra))) break;
    fin = tras_letra;
  }
  return fin;
}

[[gnu::always_inline]] inline std::optional<TramoDePalabra> ficha_desde(std::string_view texto, size_t desde) noexcept {
  size_t p = desde, sig = desde;
  char32_t c = 0;
  for (;; p = sig) {
    while (p < texto.size() && !kPuedeEmpezar[static_cast<unsigned char>(texto[p])]) ++p;
    if (p >= texto.size()) return std::nullopt;
    c = leer_caracter(texto, p, &sig);
    if (c < 0x80 || empieza_ficha(c)) break;
  }
  const size_t inicio = p;
  if (es_cifra_ascii(c)) {
    while (sig < texto.size() && es_cifra_ascii(static_cast<unsigned char>(texto[sig]))) ++sig;
    return TramoDePalabra{inicio, sig};
  }
  return TramoDePalabra{inicio, fin_de_la_ficha_de_letras(texto, sig)};
}

}  // namespace

std::optional<TramoDePalabra> siguiente_ficha_de_palabra_o_cifra(std::string_view texto, size_t desde) noexcept {
  return ficha_desde(texto, desde);
}

namespace {

// The tokens from `p` on, cut one by one, until one ends at or past `limite` or the gap after the
// last reaches it; answers where the walk stopped, or the text's end when no token is left.
// REQUIRES: no token is open at `p`.
size_t fichas_hasta(std::string_view texto, size_t p, size_t limite, std::vector<TramoDePalabra>& fichas) {
  const size_t n = texto.size();
  const auto* const d = reinterpret_cast<const unsigned char*>(texto.data());
  while (p < limite) {
    while (p < limite && !kPuedeEmpezar[d[p]]) ++p;
    if (p >= limite) break;
    // Most tokens are a number, or ASCII letters that end at an ASCII byte that joins nothing:
    // those are cut here, with no decoding and no position kept in memory; any other token
    // is cut by the whole walk from its start.
    size_t q = p + 1;
    if (es_cifra_ascii(d[p])) {
      while (q < n && es_cifra_ascii(d[q])) ++q;
    } else if (d[p] < 0x80) {
      q = fin_de_letras_ascii(texto, q);
      if (q < n && (d[q] >= 0x80 || d[q] == '\'' || d[q] == '-')) q = ficha_desde(texto, p)->fin;
    } else {
      const std::optional<TramoDePalabra> f = ficha_desde(texto, p);
      if (!f) return n;
      fichas.push_back(*f);
      p = f->fin;
      continue;
    }
    fichas.push_back({p, q});
    p = q;
  }
  return p;
}

// The end of a token open at `p`: of letters, the walk's from there; of digits, its run of ASCII
// digits.
size_t tomar_la_abierta(std::string_view texto, size_t p, bool de_letras) noexcept {
  if (de_letras) return fin_de_la_ficha_de_letras(texto, p);
  while (p < texto.size() && es_cifra_ascii(static_cast<unsigned char>(texto[p]))) ++p;
  return p;
}

}  // namespace

std::vector<TramoDePalabra> tokens_de_palabras_y_cifras(std::string_view texto) {
  std::vector<TramoDePalabra> fichas;
  // A token and its gap take five or six bytes of prose and fewer among numbers, codes and
  // dates: room for one every four bytes spares nearly every text the regrowth copy of the
  // whole list, and the pages it leaves unwritten are never touched.
  fichas.reserve(texto.size() / 4 + 1);
  const size_t n = texto.size();
#if defined(__SSE2__)
  // Where no apostrophe or hyphen follows a letter, the tokens are runs of letters and runs of
  // ASCII digits: 64 bytes at a time, they are read off two masks by counting zeros.
  size_t p = 0;
  bool abierta = false;   // a token runs into the block at p, from `inicio`
  bool de_letras = false;  // and it is of letters, not digits
  size_t inicio = 0;
  for (; p + 64 <= n;) {
    uint64_t letras = 0, cifras = 0, uniones = 0, altos = 0;
    for (unsigned k = 0; k < 4; ++k) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texto.data() + p + 16 * k));
      const auto bits = [](__m128i m) { return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(m))); };
      letras |= bits(letras_ascii_de_dieciseis(x)) << (16 * k);
      cifras |= bits(bytes_entre(x, '0', 10)) << (16 * k);
      uniones |= bits(_mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('\'')), _mm_cmpeq_epi8(x, _mm_set1_epi8('-'))))
                 << (16 * k);
      altos |= bits(x) << (16 * k);
    }
    // The characters past ASCII in text order, each classed by the one before it: a letter or a
    // digit goes with the letters, and so does a mark after one. The first that the masks cannot
    // tell (a typographic apostrophe after a letter, a broken sequence, one that runs past the
    // block) is left to the walk.
    uint64_t raros = 0;
    for (uint64_t quedan = altos; quedan != 0;) {
      const auto j = static_cast<unsigned>(std::countr_zero(quedan));
      size_t tras = 0;
      const char32_t c = leer_caracter_no_ascii(texto, p + j, &tras);
      const size_t fin = tras - p;
      const bool anterior = j == 0 ? abierta && de_letras : ((letras >> (j - 1)) & 1) != 0;
      if (fin > 64 || (bits_entre(j, fin) & ~altos) != 0 || (anterior && c == 0x2019)) {
        raros = uint64_t{1} << j;
        break;
      }
      if (es_letra(c) || es_digito(c) || (anterior && es_marca(c))) letras |= bits_entre(j, fin);
      quedan &= ~bits_entre(j, fin);
    }
    const uint64_t tras_letra = (letras << 1) | (abierta && de_letras ? 1u : 0u);
    const uint64_t tras_cifra = (cifras << 1) | (abierta && !de_letras ? 1u : 0u);
    // The masks tell the tokens up to the first character left to the walk or the first join
    // after a letter; the token that byte is in or ends is cut by the walk, and the next block
    // starts after it.
    const uint64_t malos = raros | (uniones & tras_letra);
    const auto hasta = static_cast<unsigned>(malos == 0 ? 64 : std::countr_zero(malos));
    const uint64_t antes = hasta == 64 ? ~uint64_t{0} : (uint64_t{1} << hasta) - 1;
    // A digit after a letter ends one token and starts another: the starts and the ends of the
    // two kinds alternate, and the k-th start of the block pairs with its k-th unpaired end.
    uint64_t empiezan = ((letras & ~tras_letra) | (cifras & ~tras_cifra)) & antes;
    uint64_t acaban = ((~letras & tras_letra) | (~cifras & tras_cifra)) & antes;
    if (abierta && acaban != 0) {
      fichas.push_back({inicio, p + static_cast<unsigned>(std::countr_zero(acaban))});
      acaban &= acaban - 1;
      abierta = false;
    }
    while (empiezan != 0) {
      const size_t desde = p + static_cast<unsigned>(std::countr_zero(empiezan));
      empiezan &= empiezan - 1;
      if (acaban == 0) {
        inicio = desde;
        abierta = true;
        break;
      }
      fichas.push_back({desde, p + static_cast<unsigned>(std::countr_zero(acaban))});
      acaban &= acaban - 1;
    }
    if (hasta == 64) {
      de_letras = (letras >> 63) != 0;
      p += 64;
      continue;
    }
    // A token still open is taken up where the masks stopped, not read again from its start,
    // so a token longer than a block is read once.
    size_t desde = p + hasta;
    if (abierta) {
      desde = tomar_la_abierta(texto, desde, hasta == 0 ? de_letras : ((letras >> (hasta - 1)) & 1) != 0);
      fichas.push_back({inicio, desde});
      abierta = false;
    }
    p = fichas_hasta(texto, desde, p + hasta + 1, fichas);
  }
  if (abierta) {
    const size_t fin = tomar_la_abierta(texto, p, de_letras);
    fichas.push_back({inicio, fin});
    p = fin;
  }
  fichas_hasta(texto, p, n, fichas);
#else
  fichas_hasta(texto, 0, n, fichas);
#endif
  return fichas;
}

std::string separador_entre_tokens(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) {
  const std::string_view hueco = hueco_entre_palabras(texto, fichas[i], fichas[i + 1]);
  std::string s;
  s.reserve(hueco.size());
  for (size_t p = 0, sig; p < hueco.size(); p = sig) {
    const char32_t c = leer_caracter(hueco, p, &sig);
    if (es_espacio(c)) {
      if (s.empty() || s.back() != ' ') s.push_back(' ');
    } else {
      s.append(hueco.substr(p, sig - p));
    }
  }
  return s;
}

std::string_view hueco_tras_token(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept {
  const size_t fin = i + 1 < fichas.size() ? fichas[i + 1].inicio : texto.size();
  return tramo_del_texto(texto, fichas[i].fin, fin);
}

bool es_anio_de_cuatro_cifras(std::string_view ficha) noexcept {
  if (ficha.size() != 4 && ficha.size() != 5) return false;
  if (!son_cifras_ascii(ficha.substr(0, 4))) return false;
  if (ficha.size() == 5 && !es_minuscula_ascii(static_cast<unsigned char>(ficha[4]))) return false;
  const std::string_view siglo = ficha.substr(0, 2);
  return siglo == "18" || siglo == "19" || siglo == "20";
}

std::string plegar_letras_y_cifras(std::string_view texto) {
  std::string clave;
  clave.reserve(texto.size());
  bool no_ascii = false;
  por_caracteres_de_la_clave(texto, false, [&](char32_t c) {
    no_ascii = no_ascii || c >= 0xC0;
    char b[4];
    clave.append(b, escribir_utf8(c, b));
    return true;
  });
  return no_ascii ? en_minusculas_completas(clave) : clave;
}

std::optional<std::string_view> plegar_letras_y_cifras_corto(std::string_view texto,
                                                             char (&buffer)[kLargoDeClaveCorta]) noexcept {
  size_t n = 0;
  // The ASCII bytes in front, most words whole, straight into the buffer: a letter or a
  // digit lowered, anything else dropped; the walk by characters takes over at the first
  // other byte.
  static constexpr auto kEnLaClave = [] {  // an ASCII byte as the key keeps it, or 0
    std::array<char, 128> t{};
    for (unsigned c = 0; c < 128; ++c)
      if (es_alfanumerico_ascii(c)) t[c] = a_minuscula_ascii(static_cast<char>(c));
    return t;
  }();
  size_t p = 0;
  for (; p < texto.size(); ++p) {
    const auto b = static_cast<unsigned char>(texto[p]);
    if (b >= 0x80) break;
    const char c = kEnLaClave[b];
    if (c == 0) continue;
    if (n == kLargoDeClaveCorta) return std::nullopt;
    buffer[n++] = c;
  }
  texto.remove_prefix(p);
  const bool cabe = por_caracteres_de_la_clave(texto, true, [&](char32_t c) {
    char b[4];
    const size_t k = escribir_utf8(c, b);
    if (n + k > kLargoDeClaveCorta) return false;
    std::memcpy(buffer + n, b, k);
    n += k;
    return true;
  });
  if (!cabe) return std::nullopt;
  return std::string_view(buffer, n);
}

bool frase_plegada_en_tabla(std::string_view texto) {
  const std::string plegado = plegar_texto_simple(texto);
  const std::string bajado = en_minusculas_completas(plegado);
  std::string unidas;
  unidas.reserve(bajado.size());
  por_trozos_sin_blancos(bajado, [&](size_t a, size_t b) {
    const std::string_view w = std::string_view(bajado).substr(a, b - a);
    if (!unidas.empty()) unidas.push_back(' ');
    unidas.append(w);
  });
  return es_entrada_de_lista(datos::frases_de_rechazo_ante_anio, unidas);
}

bool clave_plegada_en_lista_velada(std::string_view palabra, const ListaVelada& lista) {
  char buffer[kLargoDeClaveCorta];
  if (const std::optional<std::string_view> corta = plegar_letras_y_cifras_corto(palabra, buffer))
    return buscar_en_lista_velada(lista, *corta).has_value();
  return buscar_en_lista_velada(lista, plegar_letras_y_cifras(palabra)).has_value();
}

bool token_en_lista_velada(std::optional<std::string_view> clave, std::string_view texto,
                           std::span<const TramoDePalabra> fichas, size_t i, const ListaVelada& lista) {
  if (clave) return buscar_en_lista_velada(lista, *clave).has_value();
  return clave_plegada_en_lista_velada(texto_de_la_palabra(texto, fichas[i]), lista);
}

bool es_palabra_del_lexico(std::string_view palabra) {
  char buffer[kLargoDeClaveCorta];
  return es_palabra_del_lexico(plegar_letras_y_cifras_corto(palabra, buffer), palabra);
}

bool es_palabra_del_lexico(std::optional<std::string_view> clave, std::string_view palabra) {
  if (clave) {
    PalabraParaListas preparada(*clave);
    return es_palabra_del_lexico(preparada, palabra);
  }
  if (clave_plegada_en_lista_velada(palabra, datos::lexico_primero) ||
      clave_plegada_en_lista_velada(palabra, datos::lexico_segundo))
    return true;
  return palabra.size() >= 11 && tiene_terminacion_de_compuesto(plegar_letras_y_cifras(palabra));
}

bool es_palabra_del_lexico(PalabraParaListas& clave, std::string_view palabra) {
  // Most keys asked are in neither list, which the lists' own filters by length and end bytes
  // seldom tell: the fingerprint the lookups would make tells it at one read.
  static constexpr const ListaVelada* kLexicos[] = {&datos::lexico_primero, &datos::lexico_segundo};
  static const FiltroDeListasVeladas filtro(kLexicos);
  if (filtro.puede(clave) &&
      (buscar_en_lista_velada(datos::lexico_primero, clave) || buscar_en_lista_velada(datos::lexico_segundo, clave)))
    return true;
  return palabra.size() >= 11 && tiene_terminacion_de_compuesto(clave.palabra);
}

std::vector<TramoDePalabra> palabras_con_guion_unidas(std::string_view texto, size_t inicio, size_t fin) {
  std::vector<TramoDePalabra> unidas;
  palabras_con_guion_unidas(texto, inicio, fin, unidas);
  return unidas;
}

void palabras_con_guion_unidas(std::string_view texto, size_t inicio, size_t fin, std::vector<TramoDePalabra>& unidas) {
  unidas.clear();
  const std::string_view trozo = tramo_del_texto(texto, inicio, fin);
  // The letter runs as palabras_de_letras finds them, each joined as it ends: no list of the
  // runs is made on the way.
  bool dentro = false;
  TramoDePalabra actual{0, 0};
  const auto cerrar = [&] {
    const TramoDePalabra a{inicio + actual.inicio, inicio + actual.fin};
    if (!unidas.empty()) {
      const std::string_view entre = tramo_del_texto(texto, unidas.back().fin, a.inicio);
      if (entre == "-" || entre == "\xE2\x80\x90") {
        unidas.back().fin = a.fin;
        return;
      }
    }
    unidas.push_back(a);
  };
  bool abierta = false;  // a run has started and is not yet handed on
  // Letters from a to b: they open a run after anything but letters and marks, else extend it.
  const auto letra = [&](size_t a, size_t b) {
    if (!dentro) {
      if (abierta) cerrar();
      actual = {a, b};
      abierta = true;
    }
    actual.fin = b;
    dentro = true;
  };
  for (size_t pos = 0, sig; pos < trozo.size(); pos = sig) {
    const auto b = static_cast<unsigned char>(trozo[pos]);
    if (b < 0x80) {
      sig = pos + 1;
      if (!es_letra_ascii(b)) {
        dentro = false;
        continue;
      }
      while (sig < trozo.size() && es_letra_ascii(static_cast<unsigned char>(trozo[sig]))) ++sig;
      letra(pos, sig);
      continue;
    }
    const char32_t c = leer_caracter_no_ascii(trozo, pos, &sig);
    if (es_marca(c)) {
      if (dentro) actual.fin = sig;
    } else if (es_letra(c)) {
      letra(pos, sig);
    } else {
      dentro = false;
    }
  }
  if (abierta) cerrar();
}

}  // namespace motor
