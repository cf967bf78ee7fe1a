#include "motor/reglas/transversales/busqueda_de_literales.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "motor/comun/hash.h"
#include "motor/comun/saltos_por_pares.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The prefix filter holds one bit per folded hash of a pattern's first bytes: 2^16 bits
// (8 KiB) stay in the first-level cache and reject most offsets after at most eight bytes.
constexpr size_t kBitsDelFiltro = size_t{1} << 16;
constexpr uint32_t kHuecoVacio = 0xFFFFFFFFu;
// The filter's bits fall into groups that keep the length of their longest pattern: an offset
// that passes the filter is extended only as far as a pattern of its group can reach.
constexpr size_t kGruposDeLargo = size_t{1} << 12;

struct Hueco {
  uint64_t hash = 0;
  uint32_t patron = kHuecoVacio;
};

inline uint64_t seguir_hash(uint64_t h, unsigned char b) noexcept { return (h ^ b) * kPrimoFnv64; }

// The first k bytes (k <= 8) at b as one number, the first byte lowest, when `quedan` bytes
// are readable from b: every offset the sweep asks has its prefix so read in one load where
// eight bytes remain, instead of hashed a byte at a time.
inline uint64_t primeros_bytes(const unsigned char* b, size_t k, size_t quedan) noexcept {
  if (quedan >= 8) {
    uint64_t v;
    std::memcpy(&v, b, 8);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return k == 8 ? v : v & ((uint64_t{1} << (8 * k)) - 1);
  }
  uint64_t v = 0;
  for (size_t j = 0; j < k; ++j) v |= uint64_t{b[j]} << (8 * j);
  return v;
}

// The hash of a prefix so read, mixed in both halves: the filter reads both, the table's slot
// the low bits and the whole-pattern bit the high ones, and a pattern no longer than the
// prefix has it as its whole hash.
inline uint64_t hash_del_prefijo(uint64_t primeros) noexcept {
  uint64_t h = (primeros ^ kBaseFnv64) * 0x9E3779B97F4A7C15ULL;
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ULL;
  return h ^ (h >> 32);
}

inline size_t bit_del_filtro(uint64_t h) noexcept { return static_cast<size_t>((h ^ (h >> 32)) % kBitsDelFiltro); }

// The set-up of one search: the prefix filter, the whole-pattern table (open addressing,
// linear probing, at most half full so every probe meets an empty slot) and the lengths.
struct Indice {
  std::vector<uint64_t> filtro = std::vector<uint64_t>(kBitsDelFiltro / 64, 0);
  std::vector<Hueco> tabla;
  std::vector<uint64_t> largos;
  // Per group, the length of its longest pattern and the lengths of its patterns, one bit
  // each up to 62, bit 63 for all the longer ones: an offset is looked up in the table only
  // at the lengths its group holds, not at every length some pattern has. Both sit side by
  // side, as an offset reads both.
  struct Grupo {
    size_t mas_largo = 0;
    uint64_t largos = 0;
  };
  std::vector<Grupo> grupos = std::vector<Grupo>(kGruposDeLargo);
  size_t mascara = 0;
  // One bit per whole-pattern hash, some sixteen bits a pattern: most lengths an offset is
  // tried at hash to a clear bit, and the table, whose probe walks a few slots, is not read.
  std::vector<uint64_t> completos;
  size_t mascara_de_completos = 0;

  Indice(std::span<const std::string_view> patrones, size_t k, size_t mas_largo) {
    const size_t capacidad = std::bit_ceil(std::max<size_t>(8, 2 * patrones.size()));
    tabla.assign(capacidad, Hueco{});
    mascara = capacidad - 1;
    const size_t bits_completos = std::bit_ceil(std::max<size_t>(64, 16 * patrones.size()));
    completos.assign(bits_completos / 64, 0);
    mascara_de_completos = bits_completos - 1;
    largos.assign(mas_largo / 64 + 1, 0);
    for (size_t i = 0; i < patrones.size(); ++i) {
      const std::string_view p = patrones[i];
      const uint64_t del_prefijo =
          hash_del_prefijo(primeros_bytes(reinterpret_cast<const unsigned char*>(p.data()), k, p.size()));
      const size_t bit = bit_del_filtro(del_prefijo);
      filtro[bit / 64] |= uint64_t{1} << (bit % 64);
      Grupo& grupo = grupos[bit % kGruposDeLargo];
      grupo.mas_largo = std::max(grupo.mas_largo, p.size());
      grupo.largos |= uint64_t{1} << std::min<size_t>(p.size(), 63);
      // The whole pattern's hash goes on from its prefix's, as the sweep's does.
      const uint64_t h = fnv1a_64(p.substr(k), del_prefijo);
      const size_t b = bit_de_completo(h);
      completos[b / 64] |= uint64_t{1} << (b % 64);
      size_t j = h & mascara;
      while (tabla[j].patron != kHuecoVacio) j = (j + 1) & mascara;
      tabla[j] = Hueco{h, static_cast<uint32_t>(i)};
      largos[p.size() / 64] |= uint64_t{1} << (p.size() % 64);
    }
  }

  // The group of the patterns whose first bytes hash to `h`, or none when the filter says
  // no pattern's do.
  const Grupo* grupo_de(uint64_t h) const noexcept {
    const size_t bit = bit_del_filtro(h);
    if (((filtro[bit / 64] >> (bit % 64)) & 1) == 0) return nullptr;
    return &grupos[bit % kGruposDeLargo];
  }
  // The whole-pattern bit of a hash: its high bits, as the table's slot is of its low ones.
  size_t bit_de_completo(uint64_t h) const noexcept { return static_cast<size_t>(h >> 40) & mascara_de_completos; }
  bool puede_ser_completo(uint64_t h) const noexcept {
    const size_t b = bit_de_completo(h);
    return ((completos[b / 64] >> (b % 64)) & 1) != 0;
  }
  bool hay_largo(size_t l) const noexcept { return (largos[l / 64] >> (l % 64)) & 1; }
};

// How many patterns make the pair table's window no longer than eight bytes.
constexpr size_t kPatronesDeVentanaCorta = 64;

// Whether a byte may end what stands before a word's start: any byte but an ASCII letter or
// digit (a byte past ASCII may end a character that is neither).
constexpr auto kAntesDeUnComienzo = [] {
  std::array<bool, 256> t{};
  for (unsigned b = 0; b < 256; ++b) t[b] = b >= 0x80 || !es_alfanumerico_ascii(static_cast<char32_t>(b));
  return t;
}();

// Whether an occurrence of the pattern may hide a later one that starts a word: one pattern's
// occurrences never overlap, so a second one that starts inside the first, after such a byte
// of it, is not found when the first is. That needs the pattern's tail from there to be also
// its head, so only a place where its first byte comes again is compared.
bool oculta_comienzos(std::string_view p) noexcept {
  for (size_t d = p.find(p[0], 1); d != std::string_view::npos; d = p.find(p[0], d + 1))
    if (kAntesDeUnComienzo[static_cast<unsigned char>(p[d - 1])] &&
        p.compare(d, std::string_view::npos, p.substr(0, p.size() - d)) == 0)
      return true;
  return false;
}

// Every occurrence of the patterns, each handed to `anotar(patron, inicio)` as the sweep
// meets it: offsets increase, and so do each pattern's own. With `kTrasComienzo`, a place is
// asked only when it may start a word (no ASCII letter or digit right before it), or when a
// pattern that may hide such a place opens there: the occurrences at word starts are the
// same, in the same order, and others may be left out. A pattern that hides none has no
// occurrence that overlaps a later one at a word start, so leaving some of its other
// occurrences out hides none of those.
template <bool kTrasComienzo, typename Anotar>
void recorrer_literales(std::string_view texto, std::span<const std::string_view> patrones, Anotar&& anotar) {
  if (patrones.empty()) return;
  size_t corto = patrones[0].size(), largo = 0;
  for (const std::string_view p : patrones) {
    corto = std::min(corto, p.size());
    largo = std::max(largo, p.size());
  }
  if (corto == 0 || corto > texto.size()) return;
  // Up to eight first bytes: many patterns often share their first four (names of one first
  // word, "talleres ..."), and an offset where they stand would be hashed on to the length of
  // every pattern of their one group.
  const size_t k = std::min<size_t>(corto, 8);
  const Indice indice(patrones, k, largo);
  std::vector<uint64_t> fin_del_ultimo(patrones.size(), 0);
  const auto* bytes = reinterpret_cast<const unsigned char*>(texto.data());
  const size_t n = texto.size();

  // Most offsets start with a byte no pattern starts with: one table look rejects them
  // before any hashing.
  bool primeros[256] = {};
  for (const std::string_view p : patrones) primeros[static_cast<unsigned char>(p[0])] = true;
  // The first bytes of the patterns that may hide a word's start: those are asked everywhere.
  bool en_todas[256] = {};
  if constexpr (kTrasComienzo)
    for (const std::string_view p : patrones)
      if (oculta_comienzos(p)) en_todas[static_cast<unsigned char>(p[0])] = true;
  const auto preguntar = [&](size_t s) {
    if constexpr (kTrasComienzo) {
      return s == 0 || kAntesDeUnComienzo[bytes[s - 1]] || en_todas[bytes[s]];
    } else {
      return true;
    }
  };
  // The patterns that begin at s, once its window may hold one.
  const auto probar = [&](size_t s) {
    uint64_t h = hash_del_prefijo(primeros_bytes(bytes + s, k, n - s));
    const Indice::Grupo* grupo = indice.grupo_de(h);
    if (grupo == nullptr) return;
    // No pattern is shorter than k, so the running hash may start from the prefix's.
    const size_t hasta = std::min(n, s + grupo->mas_largo) - s;  // the longest length that fits
    const uint64_t del_grupo = grupo->largos;
    // The patterns of length l at s, once h is the hash of [s, s + l).
    const auto en_la_tabla = [&](size_t l, uint64_t h) {
      if (!indice.puede_ser_completo(h)) return;
      for (size_t j = h & indice.mascara; indice.tabla[j].patron != kHuecoVacio; j = (j + 1) & indice.mascara) {
        const Hueco& hueco = indice.tabla[j];
        if (hueco.hash != h) continue;
        const std::string_view p = patrones[hueco.patron];
        if (p.size() != l || s < fin_del_ultimo[hueco.patron]) continue;
        if (texto.compare(s, l, p) != 0) continue;
        anotar(hueco.patron, static_cast<uint64_t>(s));
        fin_del_ultimo[hueco.patron] = s + l;
      }
    };
    // The group's lengths under 63, shortest first, each reached by hashing on to it: the
    // bytes between two of them are only hashed.
    size_t fin = s + k;
    for (uint64_t cortos = del_grupo & ~(uint64_t{1} << 63) & (~uint64_t{0} << k); cortos != 0; cortos &= cortos - 1) {
      const size_t l = static_cast<size_t>(std::countr_zero(cortos));
      if (l > hasta) return;
      for (; fin < s + l; ++fin) h = seguir_hash(h, bytes[fin]);
      en_la_tabla(l, h);
    }
    // Longer ones, when the group has some: every length from 63 on that some pattern has.
    if (((del_grupo >> 63) & 1) == 0 || hasta < 63) return;
    for (; fin < s + 63; ++fin) h = seguir_hash(h, bytes[fin]);
    for (size_t l = 63;; ++l) {
      if (indice.hay_largo(l)) en_la_tabla(l, h);
      if (l >= hasta) break;
      h = seguir_hash(h, bytes[fin++]);
    }
  };
  if (corto >= 3) {
    // The window of the shortest pattern's length is read at its last two bytes and stepped
    // on by the table of their pairs. Many patterns mark so many of its cells that the window
    // steps a few bytes whatever its length, while each pattern's pairs within it are marked
    // one by one: for many, the window is held to the eight bytes the hash reads.
    SaltosPorPares saltos(patrones.size() > kPatronesDeVentanaCorta ? std::min<size_t>(corto, 8) : corto);
    for (const std::string_view p : patrones) saltos.anadir(p);
    saltos.recorrer(texto, [&](size_t s) {
      if (primeros[bytes[s]] && preguntar(s)) probar(s);
    });
    return;
  }
  // Shorter patterns: the window is read at its last byte (as in Horspool's search over a
  // set), which steps as far for them and costs less a place.
  bool ultimos[256] = {};
  size_t salto[256];
  std::fill(std::begin(salto), std::end(salto), corto);
  for (const std::string_view p : patrones) {
    ultimos[static_cast<unsigned char>(p[corto - 1])] = true;
    for (size_t j = 0; j + 1 < corto; ++j) {
      size_t& sitio = salto[static_cast<unsigned char>(p[j])];
      sitio = std::min(sitio, corto - 1 - j);
    }
  }
  for (size_t s = 0, siguiente; s + corto <= n; s = siguiente) {
    const unsigned char ultimo = bytes[s + corto - 1];
    siguiente = s + salto[ultimo];
    if (!ultimos[ultimo] || !primeros[bytes[s]] || !preguntar(s)) continue;
    probar(s);
  }
}

}  // namespace

// A few short patterns, none empty, are each looked for on their own by their first byte,
// which costs less than one sweep that follows every pattern at once; a pattern's hits
// resume after each one, as in the sweep.
constexpr size_t kPocosPatrones = 4;
constexpr size_t kPatronCortoComoMucho = 32;

bool pocos_y_cortos(std::span<const std::string_view> patrones) noexcept {
  return patrones.size() <= kPocosPatrones &&
         std::all_of(patrones.begin(), patrones.end(),
                     [](std::string_view p) { return !p.empty() && p.size() <= kPatronCortoComoMucho; });
}

// How seldom a byte stands in ordinary text, higher for rarer: a space first, then the small
// letters most words are made of, and bytes of digits, capitals and signs, seldom in a row.
constexpr auto kRareza = [] {
  std::array<uint8_t, 256> r{};
  r.fill(5);
  const auto poner = [&](std::string_view bytes, uint8_t rareza) {
    for (const char c : bytes) r[static_cast<unsigned char>(c)] = rareza;
  };
  poner(" ", 0);
  poner("eaotinsr", 1);
  poner("ldcuhmp\n", 2);
  poner("gbfyvwk.,", 3);
  poner("qjzx0123456789", 4);
  r[0xC3] = 3;  // the first byte of most accented Latin letters
  return r;
}();

std::vector<uint64_t> apariciones_de(std::string_view texto, std::string_view patron) {
  std::vector<uint64_t> r;
  const size_t m = patron.size();
  if (m == 0 || m > texto.size()) {
    for (size_t p = texto.find(patron); p != std::string_view::npos; p = texto.find(patron, p + m)) r.push_back(p);
    return r;
  }
  // A search by the first byte stops at every place of it, which for a pattern that opens
  // with a space or a small letter is most words of the text: the pattern's rarest byte is
  // looked for instead, and the pattern compared around it.
  size_t j = 0;
  for (size_t i = 1; i < m; ++i)
    if (kRareza[static_cast<unsigned char>(patron[i])] > kRareza[static_cast<unsigned char>(patron[j])]) j = i;
  const char* t = texto.data();
  const char* const ultimo = t + (texto.size() - m) + j;  // the byte j of the last start
  for (const char* c = t + j; c <= ultimo;) {
    c = static_cast<const char*>(std::memchr(c, patron[j], static_cast<size_t>(ultimo - c) + 1));
    if (c == nullptr) break;
    const char* inicio = c - j;
    // The pattern's ends are read before the call that compares it whole: most places of a
    // byte that is not rare in this text leave on one of them.
    if (inicio[0] != patron[0] || inicio[m - 1] != patron[m - 1] || std::memcmp(inicio, patron.data(), m) != 0) {
      ++c;
      continue;
    }
    r.push_back(static_cast<uint64_t>(inicio - t));
    c += m;  // one pattern's hits never overlap
  }
  return r;
}

std::vector<std::vector<uint64_t>> buscar_literales_en_texto(std::string_view texto,
                                                             std::span<const std::string_view> patrones) {
  std::vector<std::vector<uint64_t>> resultado(patrones.size());
  if (pocos_y_cortos(patrones)) {
    for (size_t i = 0; i < patrones.size(); ++i) resultado[i] = apariciones_de(texto, patrones[i]);
    return resultado;
  }
  // A few patterns each grow their entry a few times only, and take their occurrences directly.
  if (patrones.size() <= 64) {
    recorrer_literales<false>(texto, patrones, [&](uint32_t patron, uint64_t s) { resultado[patron].push_back(s); });
    return resultado;
  }
  // The occurrences of many patterns are gathered in one list, in the text's order, and dealt
  // out at the end: each entry's vector is then allocated once at its size, where pushing each
  // occurrence onto its entry as it is met grows thousands of vectors a few times each.
  const std::vector<LiteralHallado> hallazgos = buscar_literales_en_orden(texto, patrones);
  std::vector<uint32_t> cuantos(patrones.size(), 0);
  for (const LiteralHallado& h : hallazgos) ++cuantos[h.patron];
  for (size_t i = 0; i < patrones.size(); ++i)
    if (cuantos[i] != 0) resultado[i].reserve(cuantos[i]);
  for (const LiteralHallado& h : hallazgos) resultado[h.patron].push_back(h.inicio);
  return resultado;
}

std::vector<LiteralHallado> buscar_literales_en_orden(std::string_view texto,
                                                      std::span<const std::string_view> patrones) {
  std::vector<LiteralHallado> hallazgos;
  if (pocos_y_cortos(patrones)) {
    // Each pattern's hits on their own, then merged by start as the sweep meets them: at one
    // start, the shorter pattern first, and between equal ones the earlier.
    std::vector<uint64_t> de_cada[kPocosPatrones];
    size_t total = 0;
    for (size_t i = 0; i < patrones.size(); ++i) total += (de_cada[i] = apariciones_de(texto, patrones[i])).size();
    hallazgos.reserve(total);
    size_t siguiente[kPocosPatrones] = {};
    for (;;) {
      size_t mejor = patrones.size();
      for (size_t i = 0; i < patrones.size(); ++i) {
        if (siguiente[i] == de_cada[i].size()) continue;
        if (mejor == patrones.size()) {
          mejor = i;
          continue;
        }
        const uint64_t a = de_cada[i][siguiente[i]], b = de_cada[mejor][siguiente[mejor]];
        if (a < b || (a == b && patrones[i].size() < patrones[mejor].size())) mejor = i;
      }
      if (mejor == patrones.size()) break;
      hallazgos.push_back({static_cast<uint32_t>(mejor), de_cada[mejor][siguiente[mejor]++]});
    }
    return hallazgos;
  }
  recorrer_literales<false>(texto, patrones, [&](uint32_t patron, uint64_t s) { hallazgos.push_back({patron, s}); });
  return hallazgos;
}

std::vector<LiteralHallado> buscar_literales_en_orden_tras_comienzo(std::string_view texto,
                                                                    std::span<const std::string_view> patrones) {
  if (pocos_y_cortos(patrones)) return buscar_literales_en_orden(texto, patrones);
  std::vector<LiteralHallado> hallazgos;
  recorrer_literales<true>(texto, patrones, [&](uint32_t patron, uint64_t s) { hallazgos.push_back({patron, s}); });
  return hallazgos;
}

}  // namespace motor
