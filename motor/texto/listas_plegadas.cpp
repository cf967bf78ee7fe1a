#include "motor/texto/listas_plegadas.h"

#include <string.h>  // explicit_bzero: a wipe the optimiser may not drop

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <optional>

#include "motor/comun/utf8.h"
#include "motor/texto/letras_ascii.h"
#include "motor/texto/listas_plegadas_interno.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

std::atomic<uint64_t> plegadas_en_el_monton{0};
std::atomic<uint64_t> de_registro_en_el_monton{0};
std::atomic<uint64_t> copias_hechas{0};

constexpr size_t kClavePlegada = 96;
constexpr size_t kClaveDeRegistro = 48;

constexpr uint64_t kAltosDeOcho = 0x0101010101010101ULL * 0x80;

// The word fold of one character: a-z and 0-9 stay, anything else is one space.
char letra_de_palabra(char32_t c) noexcept {
  const char32_t f = plegar_caracter(c);
  return es_minuscula_o_cifra_ascii(f) ? static_cast<char>(f) : ' ';
}

std::string_view sin_espacios_en_los_bordes(std::string_view s) noexcept {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A 64-bit finaliser: the seed of a copy made at run time comes from where and how large it
// is, so two runs of the program mask the same copy differently.
uint64_t mezclar(uint64_t x) noexcept {
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDULL;
  x ^= x >> 33;
  x *= 0xC4CEB9FE1A85EC53ULL;
  x ^= x >> 33;
  return x;
}
constexpr uint64_t kConstanteDeCopia = 0x6A09E667F3BCC909ULL;

// What `construir_lista_plegada` collects, one unveiled entry at a time.
struct Recogida {
  std::vector<std::string>* palabras;
};

void plegar_entrada(std::string_view entrada, void* destino) {
  auto* recogida = static_cast<Recogida*>(destino);
  // The fold never takes more bytes than the entry, so it is written straight into the
  // owned word, which `velar_palabras` wipes; no other plain copy is made.
  std::string& w = recogida->palabras->emplace_back();
  w.reserve(entrada.size());
  for (size_t pos = 0, sig; pos < entrada.size(); pos = sig) {
    const char32_t c = leer_caracter(entrada, pos, &sig);
    if (!es_marca(c)) w.push_back(letra_de_palabra(c));
  }
  const std::string_view recortada = sin_espacios_en_los_bordes(w);
  const size_t delante = static_cast<size_t>(recortada.data() - w.data());
  const size_t largo = recortada.size();
  if (delante > 0) std::copy(w.begin() + static_cast<std::ptrdiff_t>(delante), w.begin() + static_cast<std::ptrdiff_t>(delante + largo), w.begin());
  // What lies past the new end is wiped before it is cut off, so no plain byte stays behind.
  explicit_bzero(w.data() + largo, w.size() - largo);
  w.resize(largo);
}

const ListaVelada& copia_de(ListaPlegadaDiferida& diferida) {
  if (const ListaVelada* hecha = diferida.copia.load(std::memory_order_acquire)) return *hecha;
  construir_lista_plegada(diferida);
  return *diferida.copia.load(std::memory_order_acquire);
}

}  // namespace

namespace {

// The lookup of a text that is not a short ASCII word, folded character by character; out
// of line, so that the short words' lookup keeps a small frame.
[[gnu::noinline]] bool buscar_plegado_por_caracteres(const ListaVelada& lista, std::string_view texto) noexcept {
  char clave[kClavePlegada];
  size_t largo = 0;
  // The key stays within the longest word and the buffer; a character past either bound is
  // left to the walk below, which tells the two apart.
  const size_t tope = std::min<uint64_t>(lista.mas_larga, kClavePlegada);
  for (size_t pos = 0, sig; pos < texto.size(); pos = sig) {
    const auto b = static_cast<unsigned char>(texto[pos]);
    if (b < 0x80 && largo < tope) {
      // Four to eight bytes at once: the ASCII ones in front, lowered together, go into the
      // key as they are, which is most characters of most words; a shorter rest, one by one.
      if (texto.size() - pos >= 4 && largo + 8 <= kClavePlegada) {
        const size_t m = std::min<size_t>(texto.size() - pos, 8);
        const uint64_t ocho = bytes_en_palabra(texto.data() + pos, m);
        const uint64_t altos = ocho & kAltosDeOcho;
        const size_t ascii =
            std::min<size_t>(altos == 0 ? m : static_cast<size_t>(std::countr_zero(altos)) / 8, tope - largo);
        const uint64_t bajos = minusculas_de_ocho_ascii(ocho & ~kAltosDeOcho);
        std::memcpy(clave + largo, &bajos, 8);  // only the first `ascii` bytes, at least one, are the key's
        largo += ascii;
        sig = pos + ascii;
      } else {
        clave[largo++] = a_minuscula_ascii(static_cast<char>(b));
        sig = pos + 1;
      }
      continue;
    }
    char32_t f;
    if (b < 0x80) {
      f = es_mayuscula_ascii(b) ? b | 0x20u : b;
      sig = pos + 1;
    } else {
      const char32_t c = leer_caracter(texto, pos, &sig);
      if (es_marca(c)) continue;
      f = plegar_caracter(c);
    }
    const size_t n = largo_utf8(f);
    // A key past the longest word is in no list, whichever buffer it would fill.
    if (largo + n > lista.mas_larga) return false;
    if (largo + n > kClavePlegada) {
      plegadas_en_el_monton.fetch_add(1, std::memory_order_relaxed);
      try {
        return buscar_en_lista_velada(lista, plegar_por_caracteres(texto)).has_value();
      } catch (...) {
        return false;  // out of memory: a key this long is no ordinary word
      }
    }
    largo += escribir_utf8(f, clave + largo);
  }
  return buscar_en_lista_velada(lista, std::string_view(clave, largo)).has_value();
}

}  // namespace

bool buscar_plegado_en_lista_velada_filtrado(const ListaVelada& lista, std::string_view texto) noexcept {
  // Most texts asked are an ASCII word of sixteen bytes at most: its key is its bytes
  // lowered eight at a time, and a word past the longest entry is none.
  const size_t n = texto.size();
  if (n != 0 && n <= 16) {
    const uint64_t primeros = bytes_en_palabra(texto.data(), std::min<size_t>(n, 8));
    const uint64_t segundos = n > 8 ? bytes_en_palabra(texto.data() + 8, n - 8) : 0;
    if (((primeros | segundos) & kAltosDeOcho) == 0) {
      // The list's filters turn most words away: they are asked of the word as it is,
      // before the key is made, and the key's second half is made only where there is one.
      if (!pasa_los_filtros_de_la_lista(lista, n, texto[0])) return false;
      uint64_t bajos[2] = {minusculas_de_ocho_ascii(primeros), 0};
      if (n > 8) bajos[1] = minusculas_de_ocho_ascii(segundos);
      char corta[16];
      std::memcpy(corta, bajos, sizeof corta);
      return buscar_en_lista_velada_filtrada(lista, std::string_view(corta, n)).has_value();
    }
  }
  return buscar_plegado_por_caracteres(lista, texto);
}

std::optional<std::string_view> plegar_a_palabras_recortado_en(std::string_view texto, std::span<char> destino) noexcept {
  // A word of eight ASCII letters and digits at most, as most name words are, is its bytes
  // lowered together: none becomes a space, so there is nothing to trim.
  if (const size_t n = texto.size(); std::endian::native == std::endian::little && n != 0 && n <= 8 &&
                                     n <= destino.size()) {
    const uint64_t ocho = bytes_en_palabra(texto.data(), n);
    if ((ocho & kAltosDeOcho) == 0) {
      const uint64_t bajos = minusculas_de_ocho_ascii(ocho);
      const uint64_t usados = n == 8 ? kAltosDeOcho : kAltosDeOcho & ((uint64_t{1} << (8 * n)) - 1);
      if (((ascii_entre(bajos, 'a', 'z') | ascii_entre(bajos, '0', '9')) & usados) == usados) {
        // Eight bytes where the buffer holds them, only the first n the key's: a copy of a
        // fixed length is a single store.
        if (destino.size() >= 8)
          std::memcpy(destino.data(), &bajos, 8);
        else
          std::memcpy(destino.data(), &bajos, n);
        return std::string_view(destino.data(), n);
      }
    }
  }
  size_t largo = 0;
  for (size_t pos = 0; pos < texto.size();) {
    char letra;
    const auto b = static_cast<unsigned char>(texto[pos]);
    if (b < 0x80) {
      const char32_t f = es_mayuscula_ascii(b) ? b | 0x20u : b;
      letra = es_minuscula_o_cifra_ascii(f) ? static_cast<char>(f) : ' ';
      ++pos;
    } else {
      // Decoded through a copy of the position, so that the ASCII steps keep theirs in a
      // register rather than in memory the decoder may write.
      size_t sig = pos;
      const char32_t c = leer_caracter(texto, pos, &sig);
      pos = sig;
      if (es_marca(c)) continue;
      letra = letra_de_palabra(c);
    }
    if (largo == destino.size()) return std::nullopt;
    destino[largo++] = letra;
  }
  return sin_espacios_en_los_bordes({destino.data(), largo});
}

bool buscar_plegado_en_lista_velada_de_registro(ListaPlegadaDiferida& diferida, std::string_view texto) noexcept {
  char clave[kClaveDeRegistro];
  const std::optional<std::string_view> corta = plegar_a_palabras_recortado_en(texto, clave);
  try {
    const ListaVelada& copia = copia_de(diferida);
    if (texto.size() < copia.mas_corta) return false;  // one byte at most per character
    if (corta) return buscar_en_lista_velada_de_registro(copia, *corta);
    de_registro_en_el_monton.fetch_add(1, std::memory_order_relaxed);
    return buscar_en_lista_velada_de_registro(copia, plegar_a_palabras_recortado(texto));
  } catch (...) {
    return false;  // out of memory while making the copy or the long key
  }
}

bool buscar_en_lista_velada_de_registro(const ListaVelada& lista, std::string_view palabra) noexcept {
  // A list made at run time has the same record and the same cache as a built-in one.
  return buscar_en_lista_velada(lista, palabra).has_value();
}

std::string plegar_a_palabras_recortado(std::string_view texto) {
  std::string plegado = plegar_a_palabras(texto);
  const std::string_view recortado = sin_espacios_en_los_bordes(plegado);
  return std::string(recortado);
}

void construir_lista_plegada(ListaPlegadaDiferida& diferida) {
  std::call_once(diferida.guardia, [&] {
    const ListaVelada& fuente = *diferida.fuente;
    std::vector<std::string> palabras;
    // Reserved up front: a vector that grows would move short words out of their inline
    // buffers and leave their plain bytes behind.
    palabras.reserve(fuente.cuantas);
    Recogida recogida{&palabras};
    EstadoDelVelo velo(fuente.clave);
    const std::span<const uint8_t> datos(fuente.datos, fuente.largo_total);
    uint64_t desde = 0;
    for (uint64_t k = 0; k < fuente.cuantas; ++k) {
      desvelar_texto(velo, datos, desde, fuente.largos[k], plegar_entrada, &recogida);
      desde += fuente.largos[k];
    }
    diferida.propia = velar_palabras(palabras);
    diferida.copia.store(&diferida.propia->lista, std::memory_order_release);
    copias_hechas.fetch_add(1, std::memory_order_relaxed);
  });
}

std::unique_ptr<ListaVeladaPropia> velar_palabras(std::vector<std::string>& palabras) {
  auto propia = std::make_unique<ListaVeladaPropia>();
  uint64_t total = 0;
  for (const std::string& w : palabras) total += w.size();
  propia->datos.reset(new uint8_t[std::max<uint64_t>(total, 1)]);
  propia->largos.reset(new uint16_t[std::max<size_t>(palabras.size(), 1)]);
  const uint64_t clave =
      mezclar(reinterpret_cast<uintptr_t>(propia->datos.get()) ^ mezclar(total ^ kConstanteDeCopia));

  EstadoDelVelo velo(clave);
  uint64_t corta = palabras.empty() ? 0 : UINT64_MAX, larga = 0, p = 0;
  uint32_t iniciales = 0;
  for (size_t i = 0; i < palabras.size(); ++i) {
    std::string& w = palabras[i];
    propia->largos[i] = static_cast<uint16_t>(std::min<size_t>(w.size(), UINT16_MAX));
    for (const char c : w) {
      propia->datos[p] = static_cast<uint8_t>(static_cast<uint8_t>(c) ^ velo.mascara(p));
      ++p;
    }
    corta = std::min<uint64_t>(corta, w.size());
    larga = std::max<uint64_t>(larga, w.size());
    if (w.empty())
      iniciales |= 1u << 27;
    else if (es_letra_ascii(static_cast<unsigned char>(w[0])))
      iniciales |= 1u << ((w[0] | 0x20) - 'a');
    else
      iniciales |= 1u << 26;
    explicit_bzero(w.data(), w.size());
  }
  propia->lista = ListaVelada{propia->datos.get(), total,     propia->largos.get(), palabras.size(), clave,
                              corta,               larga,     iniciales,            &propia->cache};
  return propia;
}

bool buscar_palabra_corta_en_lista_velada(const ListaVelada& lista, std::string_view palabra) noexcept {
  const std::optional<PalabraCorta> corta = plegar_palabra_corta(palabra);
  return corta && buscar_en_lista_velada(lista, corta->vista()).has_value();
}

namespace listas_plegadas_interno {

uint64_t claves_plegadas_en_el_monton() noexcept { return plegadas_en_el_monton.load(std::memory_order_relaxed); }
uint64_t claves_de_registro_en_el_monton() noexcept { return de_registro_en_el_monton.load(std::memory_order_relaxed); }
uint64_t copias_plegadas_hechas() noexcept { return copias_hechas.load(std::memory_order_relaxed); }

}  // namespace listas_plegadas_interno

}  // namespace motor
