#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "motor/comun/hash.h"
#include "motor/comun/json.h"
#include "motor/comun/respuesta.h"
#include "motor/comun/saltos_por_pares.h"
#include "motor/comun/utf8.h"

namespace motor {
namespace {

TEST(Utf8, Validez) {
  struct Caso {
    std::string bytes;
    bool valido;
  } casos[] = {
      {"", true},
      {"abc", true},
      {"\xC3\xA1vila", true},                // two bytes
      {"\xE2\x82\xAC", true},                // three bytes
      {"\xF0\x9F\x98\x80", true},            // four bytes
      {"\xF4\x8F\xBF\xBF", true},            // U+10FFFF
      {std::string("a\0b", 3), true},        // NUL is a character
      {"\xC3\x28", false},                   // bad continuation
      {"\xC3", false},                       // cut short
      {"\xE2\x82", false},                   // cut short
      {"\x80", false},                       // stray continuation
      {"\xC0\xAF", false},                   // overlong
      {"\xE0\x80\xAF", false},               // overlong
      {"\xF0\x80\x80\xAF", false},           // overlong
      {"\xED\xA0\x80", false},               // surrogate
      {"\xF4\x90\x80\x80", false},           // above U+10FFFF
      {"\xFF", false},
  };
  for (const auto& c : casos) EXPECT_EQ(es_utf8_valido(c.bytes), c.valido) << testing::PrintToString(c.bytes);
}

TEST(Utf8, LeerYEscribirCaracteres) {
  const std::string t = "a\xC3\xA1\xE2\x82\xAC\xF0\x9F\x98\x80";
  const char32_t esperados[] = {U'a', U'\u00E1', U'\u20AC', U'\U0001F600'};
  size_t pos = 0;
  std::string rehecho;
  for (char32_t e : esperados) {
    size_t sig;
    EXPECT_EQ(leer_caracter(t, pos, &sig), e);
    anadir_utf8(rehecho, e);
    EXPECT_EQ(sig - pos, largo_utf8(e));
    pos = sig;
  }
  EXPECT_EQ(pos, t.size());
  EXPECT_EQ(rehecho, t);
  size_t inicio;
  EXPECT_EQ(leer_caracter_anterior(t, t.size(), &inicio), U'\U0001F600');
  EXPECT_EQ(inicio, 6u);
  EXPECT_FALSE(es_frontera_de_caracter(t, 2));
  EXPECT_TRUE(es_frontera_de_caracter(t, t.size()));
  // Written in place, each character takes the bytes appending it takes; a surrogate and a
  // value past U+10FFFF come out as U+FFFD.
  const struct {
    char32_t c;
    std::string_view bytes;
  } escritos[] = {{U'a', "a"},           {U'\u00E1', "\xC3\xA1"}, {U'\u20AC', "\xE2\x82\xAC"},
                  {U'\U0001F600', "\xF0\x9F\x98\x80"}, {0xD800, "\xEF\xBF\xBD"}, {0x110000, "\xEF\xBF\xBD"}};
  for (const auto& e : escritos) {
    char b[4];
    EXPECT_EQ(std::string_view(b, escribir_utf8(e.c, b)), e.bytes) << static_cast<uint32_t>(e.c);
    std::string anadido;
    anadir_utf8(anadido, e.c);
    EXPECT_EQ(anadido, e.bytes) << static_cast<uint32_t>(e.c);
  }
}

TEST(Json, Numeros) {
  const std::pair<uint64_t, const char*> casos[] = {
      {0, "0"}, {7, "7"}, {10, "10"}, {4000000000ULL, "4000000000"}, {18446744073709551615ULL, "18446744073709551615"}};
  for (const auto& [n, texto] : casos) {
    std::string s = "x";
    escribir_numero_json(s, n);
    EXPECT_EQ(s, std::string("x") + texto);
  }
}

TEST(Json, EscapadoDeTextos) {
  struct Caso {
    std::string entrada, texto, cadena;
  } casos[] = {
      {"a\"b\\c", "a\\\"b\\\\c", "\"a\\\"b\\\\c\""},
      {"\t\n\r", "\\t\\n\\r", "\"\\u0009\\u000a\\u000d\""},
      {std::string("\x08\x1f\0", 3), "\\u0008\\u001f\\u0000", "\"\\u0008\\u001f\\u0000\""},
      {"/\x7f\xC3\xB1", "/\x7f\xC3\xB1", "\"/\x7f\xC3\xB1\""},
      {"ab\ncd\"ef", "ab\\ncd\\\"ef", "\"ab\\u000acd\\\"ef\""},
      {"\n\n", "\\n\\n", "\"\\u000a\\u000a\""},
      {"", "", "\"\""},
      // Longer than eight bytes, the escapes at block edges and bytes from 0x7F up around them.
      {"abcdefg\"hijklmnopq\\rstuvw\n", "abcdefg\\\"hijklmnopq\\\\rstuvw\\n",
       "\"abcdefg\\\"hijklmnopq\\\\rstuvw\\u000a\""},
      {"\xff\xfe\x80\x7f\xc3\xb1\xe2\x82\xac" "abc\x1fxyz", "\xff\xfe\x80\x7f\xc3\xb1\xe2\x82\xac" "abc\\u001fxyz",
       "\"\xff\xfe\x80\x7f\xc3\xb1\xe2\x82\xac" "abc\\u001fxyz\""},
      {"0123456789abcdefghij", "0123456789abcdefghij", "\"0123456789abcdefghij\""},
  };
  for (const auto& c : casos) {
    std::string t = "<", k = "<";
    escribir_texto_json(t, c.entrada);
    escribir_cadena_json(k, c.entrada);
    EXPECT_EQ(t, "<" + c.texto);
    EXPECT_EQ(k, "<" + c.cadena);
    EXPECT_EQ(largo_de_texto_json(c.entrada), c.texto.size());
  }
}

TEST(Hash, SipHashDeReferencia) {
  // The reference vectors: key 00..0f, messages 00..(n-1).
  ClavesDeHash k{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};
  uint8_t m[15];
  for (int i = 0; i < 15; ++i) m[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(siphash_2_4(k, m, 0), 0x726fdb47dd0e0e31ULL);
  EXPECT_EQ(siphash_2_4(k, m, 15), 0xa129ca6149be45e5ULL);
  EXPECT_NE(siphash_1_3(k, m, 15), siphash_1_3({k.k0 + 1, k.k1}, m, 15));
}

// SipHash written plainly, byte by byte, against which the word-reading one is held.
uint64_t siphash_byte_a_byte(int c, int d, ClavesDeHash k, const uint8_t* p, size_t n) {
  const auto rot = [](uint64_t x, int b) { return (x << b) | (x >> (64 - b)); };
  uint64_t v0 = k.k0 ^ 0x736f6d6570736575ULL, v1 = k.k1 ^ 0x646f72616e646f6dULL;
  uint64_t v2 = k.k0 ^ 0x6c7967656e657261ULL, v3 = k.k1 ^ 0x7465646279746573ULL;
  const auto ronda = [&] {
    v0 += v1, v1 = rot(v1, 13), v1 ^= v0, v0 = rot(v0, 32);
    v2 += v3, v3 = rot(v3, 16), v3 ^= v2;
    v0 += v3, v3 = rot(v3, 21), v3 ^= v0;
    v2 += v1, v1 = rot(v1, 17), v1 ^= v2, v2 = rot(v2, 32);
  };
  const auto comer = [&](uint64_t m) {
    v3 ^= m;
    for (int r = 0; r < c; ++r) ronda();
    v0 ^= m;
  };
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t m = 0;
    for (int b = 7; b >= 0; --b) m = (m << 8) | p[i + static_cast<size_t>(b)];
    comer(m);
  }
  uint64_t b = static_cast<uint64_t>(n) << 56;
  for (size_t j = 0; i + j < n; ++j) b |= static_cast<uint64_t>(p[i + j]) << (8 * j);
  comer(b);
  v2 ^= 0xff;
  for (int r = 0; r < d; ++r) ronda();
  return v0 ^ v1 ^ v2 ^ v3;
}

TEST(Hash, SipHashIgualAlDeByteAByteEnTodoLargoYAlineacion) {
  ClavesDeHash k{0x0123456789abcdefULL, 0xfedcba9876543210ULL};
  uint8_t m[80];
  for (int i = 0; i < 80; ++i) m[i] = static_cast<uint8_t>(i * 37 + 11);
  uint8_t ref[15];
  for (int i = 0; i < 15; ++i) ref[i] = static_cast<uint8_t>(i);
  ASSERT_EQ(siphash_byte_a_byte(2, 4, {0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL}, ref, 15), 0xa129ca6149be45e5ULL);
  for (size_t desde = 0; desde < 8; ++desde) {
    for (size_t n = 0; desde + n <= 72; ++n) {
      EXPECT_EQ(siphash_1_3(k, m + desde, n), siphash_byte_a_byte(1, 3, k, m + desde, n)) << desde << " " << n;
      EXPECT_EQ(siphash_2_4(k, m + desde, n), siphash_byte_a_byte(2, 4, k, m + desde, n)) << desde << " " << n;
    }
  }
}

TEST(Hash, Fnv1a) {
  EXPECT_EQ(fnv1a_64(""), 0xcbf29ce484222325ULL);
  EXPECT_EQ(fnv1a_64("a"), 0xaf63dc4c8601ec8cULL);
  EXPECT_EQ(fnv1a_64("foobar"), 0x85944171f73967e8ULL);
  EXPECT_EQ(fnv1a_64("", 42, 3), 42u);
  EXPECT_EQ(fnv1a_64("a", 1, 3), (1u ^ 'a') * 3u);
}

// Every byte of a word counts: words alike but for one byte, wherever it stands, do not
// meet, or a memo of words alike at their ends would put them all on one chain; and the
// key changes the hash.
TEST(Hash, LaMezclaConClaveLeeCadaByte) {
  for (size_t largo = 1; largo <= 40; ++largo) {
    const std::string base(largo, 'a');
    for (size_t sitio = 0; sitio < largo; ++sitio) {
      std::string otra = base;
      otra[sitio] = 'b';
      EXPECT_NE(mezcla_con_clave(7, base.data(), largo), mezcla_con_clave(7, otra.data(), largo))
          << largo << " @" << sitio;
    }
    EXPECT_NE(mezcla_con_clave(7, base.data(), largo), mezcla_con_clave(8, base.data(), largo)) << largo;
  }
  EXPECT_NE(mezcla_con_clave(7, "ab", 1), mezcla_con_clave(7, "ab", 2));
}

// A word read inside its text hashes as the word alone, whatever bytes follow it: at every
// length from the empty word to past eight bytes, with the text ending right after the word,
// a few bytes after it or far after it, and with bytes past ASCII on either side.
TEST(Hash, LaMezclaDentroDelTextoEsLaDeLaPalabraSola) {
  const std::string texto = "Pe\xC3\xB1" "a Ruiz-L\xC3\xB3pez y compa\xC3\xB1\xC3\xAD" "a \xE2\x80\x94 fin";
  for (size_t inicio = 0; inicio < texto.size(); ++inicio)
    for (size_t largo = 0; inicio + largo <= texto.size() && largo <= 12; ++largo)
      for (const size_t fin : {inicio + largo, std::min(texto.size(), inicio + largo + 3), texto.size()}) {
        const char* const d = texto.data() + inicio;
        EXPECT_EQ(mezcla_con_clave(11, d, largo, texto.data() + fin), mezcla_con_clave(11, d, largo))
            << inicio << " " << largo << " " << fin;
      }
}

TEST(Hash, MapaBuscaConVistaDeTexto) {
  auto m = nuevo_mapa<std::string, int>({1, 2});
  m.emplace("clave", 7);
  std::string_view v = "clave";
  ASSERT_NE(m.find(v), m.end());
  EXPECT_EQ(m.find(v)->second, 7);
  auto p = nuevo_conjunto<const void*>({3, 4});
  p.insert(&m);
  EXPECT_TRUE(p.contains(&m));
}

void* sin_memoria(size_t) { return nullptr; }

// Strings added in a row that open alike leave the pairs they share to the one before: the
// walk must still stop at every place where any of them begins, whether it shares every pair
// of its first bytes with the one before, only its first pair, none, or all but its last.
TEST(SaltosPorPares, LaVentanaSeAbreDondeEmpiezaCadaCadena) {
  struct Caso {
    std::vector<std::string> cadenas;
    std::string texto;
  };
  const Caso casos[] = {
      {{"Talleres Gil 1", "Talleres Gil 2", "Talleres Gil 3"}, "x Talleres Gil 3, Talleres Gil 1 y Talleres Gil 2."},
      {{"abcdef", "abXdef"}, "..abXdef..abcdef"},
      {{"abcdef", "zyxwvu"}, "zyxwvu abcdef"},
      {{"abcdef", "abcdeX"}, "abcdeX-abcdef"},
      {{"abcdef", "abcdef", "abcdefgh"}, "abcdefgh"},
      {{"qrstuv"}, "qrstu"},
  };
  for (const Caso& c : casos) {
    size_t corto = SIZE_MAX;
    for (const std::string& k : c.cadenas) corto = std::min(corto, k.size());
    SaltosPorPares saltos(corto);
    for (const std::string& k : c.cadenas) saltos.anadir(k);
    std::vector<size_t> ventanas;
    saltos.recorrer(c.texto, [&](size_t p) { ventanas.push_back(p); });
    for (const std::string& k : c.cadenas)
      for (size_t p = c.texto.find(k); p != std::string::npos; p = c.texto.find(k, p + 1))
        EXPECT_NE(std::find(ventanas.begin(), ventanas.end(), p), ventanas.end()) << k << " at " << p << " in " << c.texto;
  }
}

TEST(Respuesta, BloqueExacto) {
  uint8_t* b = hacer_respuesta("{\"a\":1}");
  ASSERT_NE(b, nullptr);
  uint32_t n;
  std::memcpy(&n, b, 4);
  EXPECT_EQ(n, 7u);
  EXPECT_EQ(texto_de_respuesta(b), "{\"a\":1}");
  std::free(b);
  uint8_t* vacio = hacer_respuesta("");
  ASSERT_NE(vacio, nullptr);
  EXPECT_EQ(texto_de_respuesta(vacio), "");
  std::free(vacio);
}

TEST(Respuesta, NuloCuandoNoHayMemoriaOLaLongitudNoCabe) {
  EXPECT_EQ(hacer_respuesta("abc", &sin_memoria), nullptr);
  // A length past the 4-byte count is refused before the text is read.
  const char uno = 'x';
  EXPECT_EQ(hacer_respuesta(std::string_view(&uno, (uint64_t{1} << 32) + 1)), nullptr);
}

}  // namespace
}  // namespace motor
