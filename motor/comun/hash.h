// Hashing. Hash tables whose keys can come from a user's text take a keyed hash (SipHash)
// with keys drawn from the thread's random source, so no input can be crafted to make one
// table degenerate. FNV-1a is for the fixed fingerprints whose constants are part of data
// formats: it must give the same value on every machine and in every run.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

namespace motor {

struct ClavesDeHash {
  uint64_t k0 = 0;
  uint64_t k1 = 0;
};

// SipHash-c-d over `largo` bytes with the 128-bit key (k0, k1), k0 being the key's first
// eight bytes read little-endian. 2-4 is the reference function; 1-3 the faster variant
// the hash tables use.
uint64_t siphash_2_4(ClavesDeHash claves, const void* datos, size_t largo) noexcept;
uint64_t siphash_1_3(ClavesDeHash claves, const void* datos, size_t largo) noexcept;

inline constexpr uint64_t kBaseFnv64 = 0xcbf29ce484222325ULL;
inline constexpr uint64_t kPrimoFnv64 = 0x100000001b3ULL;

// The splitmix64 finaliser the quick keyed hash ends with.
inline uint64_t mezcla_final(uint64_t h) noexcept {
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ULL;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBULL;
  return h ^ (h >> 31);
}

// A quick keyed hash of every byte of a short text, for the small open tables of word memos
// a rule keeps for one call: eight bytes a step, each mixed in by one multiplication, then
// the splitmix64 finaliser, so every input bit reaches the low bits a table uses. With the
// key drawn from the thread's random source, which texts collide cannot be told in advance;
// a hash of only some of the bytes would let a text of words alike at those bytes put every
// word on one chain.
inline uint64_t mezcla_con_clave(uint64_t clave, const char* datos, size_t largo) noexcept {
  constexpr uint64_t kPaso = 0xBF58476D1CE4E5B9ULL;
  uint64_t h = clave ^ (uint64_t{largo} * 0x9E3779B97F4A7C15ULL);
  size_t k = 0;
  for (; k + 8 <= largo; k += 8) {
    uint64_t b;
    __builtin_memcpy(&b, datos + k, 8);
    h = (h ^ b) * kPaso;
    h ^= h >> 29;
  }
  if (k < largo) {
    uint64_t b = 0;
    if (largo >= 8) {
      // The last eight bytes, read again in part: every byte of the text is read.
      __builtin_memcpy(&b, datos + largo - 8, 8);
    } else {
      for (size_t j = 0; j < largo; ++j) b |= uint64_t{static_cast<unsigned char>(datos[j])} << (8 * j);
    }
    h = (h ^ b) * kPaso;
  }
  return mezcla_final(h);
}

// The same value for a text that lies inside a longer one ending at `fin`: one of one to seven
// bytes with eight bytes of the longer text from its start is read with one load and masked,
// not byte by byte, as most words are.
inline uint64_t mezcla_con_clave(uint64_t clave, const char* datos, size_t largo, const char* fin) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    if (largo > 0 && largo < 8 && fin - datos >= 8) {
      uint64_t b;
      __builtin_memcpy(&b, datos, 8);
      b &= ~uint64_t{0} >> (64 - 8 * largo);
      return mezcla_final(((clave ^ (uint64_t{largo} * 0x9E3779B97F4A7C15ULL)) ^ b) * 0xBF58476D1CE4E5B9ULL);
    }
  }
  return mezcla_con_clave(clave, datos, largo);
}

// FNV-1a 64 with a chosen basis and prime: per byte, xor then multiply.
constexpr uint64_t fnv1a_64(std::string_view bytes, uint64_t base = kBaseFnv64,
                            uint64_t primo = kPrimoFnv64) noexcept {
  uint64_t h = base;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= primo;
  }
  return h;
}

// The keyed hash functor of the engine's tables. Texts hash their bytes; integers and
// pointers hash their 8-byte value. Transparent, so a table of std::string keys can be
// searched with a string_view without building a string.
template <typename T>
struct HashConClave {
  using is_transparent = void;
  ClavesDeHash claves;

  size_t operator()(std::string_view t) const noexcept
    requires(std::is_convertible_v<T, std::string_view>)
  {
    return siphash_1_3(claves, t.data(), t.size());
  }
  size_t operator()(const T& v) const noexcept
    requires(!std::is_convertible_v<T, std::string_view>)
  {
    uint64_t x;
    if constexpr (std::is_pointer_v<T>) {
      x = reinterpret_cast<uintptr_t>(v);
    } else {
      static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "HashConClave: texts, integers, pointers");
      x = static_cast<uint64_t>(v);
    }
    return siphash_1_3(claves, &x, sizeof x);
  }
};

struct IgualTransparente {
  using is_transparent = void;
  template <typename A, typename B>
  bool operator()(const A& a, const B& b) const noexcept(noexcept(a == b)) {
    return a == b;
  }
};

}  // namespace motor

#if defined(__GLIBCXX__)
// libstdc++ keeps a node's hash code only when the hasher is not "fast", and it takes every
// hasher but a few of its own as fast. Uncached, each step along a bucket, each erase and
// each rehash runs SipHash again on a key already hashed; cached, it costs one word per node.
template <typename T>
struct std::__is_fast_hash<motor::HashConClave<T>> : std::false_type {};
#endif

namespace motor {

template <typename K, typename V>
using MapaConClave = std::unordered_map<K, V, HashConClave<K>, IgualTransparente>;
template <typename K>
using ConjuntoConClave = std::unordered_set<K, HashConClave<K>, IgualTransparente>;

template <typename K, typename V>
MapaConClave<K, V> nuevo_mapa(ClavesDeHash claves) {
  return MapaConClave<K, V>(0, HashConClave<K>{claves});
}
template <typename K>
ConjuntoConClave<K> nuevo_conjunto(ClavesDeHash claves) {
  return ConjuntoConClave<K>(0, HashConClave<K>{claves});
}

}  // namespace motor
