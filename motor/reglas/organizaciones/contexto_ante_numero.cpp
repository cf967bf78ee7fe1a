#include "motor/reglas/organizaciones/contexto_ante_numero.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/reglas/idiomas/palabras_del_diccionario.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor::contexto_ante_numero {
namespace {

constexpr size_t kLineaAntes = 64;

// The French accents the lists are written without; other letters keep theirs.
char32_t sin_acento_frances(char32_t c) noexcept {
  switch (c) {
    case U'à': case U'á': case U'â': case U'ä': return U'a';
    case U'ç': return U'c';
    case U'è': case U'é': case U'ê': case U'ë': return U'e';
    case U'ì': case U'í': case U'î': case U'ï': return U'i';
    case U'ò': case U'ó': case U'ô': case U'ö': return U'o';
    case U'ù': case U'ú': case U'û': case U'ü': return U'u';
    default: return c;
  }
}

// The words of an entry, split at its spaces.
size_t piezas_de(std::string_view entrada) noexcept {
  return entrada.empty() ? 0 : static_cast<size_t>(std::count(entrada.begin(), entrada.end(), ' ')) + 1;
}

// How `palabras_plegadas` reads a byte of ASCII text.
enum : uint8_t { kClaseLetra = 1, kClaseCifra = 2, kClaseNoAscii = 4 };
constexpr auto kClaseAscii = [] {
  std::array<uint8_t, 256> t{};
  for (unsigned c = 'A'; c <= 'Z'; ++c) t[c] = kClaseLetra;
  for (unsigned c = 'a'; c <= 'z'; ++c) t[c] = kClaseLetra;
  for (unsigned c = '0'; c <= '9'; ++c) t[c] = kClaseCifra;
  for (unsigned c = 0x80; c < 256; ++c) t[c] = kClaseNoAscii;
  return t;
}();

// Whether eight bytes are all ASCII and none of them a letter (nor a digit, with
// `con_cifras`). Each byte is tested for a range at once: for bytes under 0x80, the high bit
// of a byte of `entre(x, m, n)` is set exactly when that byte lies strictly between m and n.
constexpr uint64_t kUnos = 0x0101010101010101ULL;
constexpr uint64_t kSiete = kUnos * 0x7F;
constexpr uint64_t kAltos = kUnos * 0x80;
constexpr uint64_t entre(uint64_t x, uint64_t m, uint64_t n) noexcept {
  return (kUnos * (127 + n) - (x & kSiete)) & ~x & ((x & kSiete) + kUnos * (127 - m)) & kAltos;
}
bool ocho_sin_palabra(uint64_t ocho, bool con_cifras) noexcept {
  if ((ocho & kAltos) != 0) return false;
  // Lower-cased by setting bit 5, the capitals fall among the small letters; no other byte does.
  if (entre(ocho | (kUnos * 0x20), 'a' - 1, 'z' + 1) != 0) return false;
  return !con_cifras || entre(ocho, '0' - 1, '9' + 1) == 0;
}

bool es_relleno(const ListaVelada& lista, std::string_view palabra) noexcept {
  return buscar_en_lista_velada(lista, palabra).has_value();
}

// Whether the last words, up to k, are an entry: every entry is a phrase of single spaces,
// so the words ending at k joined by one space are looked up at each length an entry may
// have. No entry is unveiled.
bool alguna_entrada_al_final(std::span<const std::string> palabras, size_t k, const ListaVelada& lista) {
  std::string junta;
  for (size_t c = 1; c <= k; ++c) {
    const std::string& w = palabras[k - c];
    if (junta.empty()) {
      junta = w;
    } else {
      junta.insert(junta.begin(), ' ');
      junta.insert(0, w);
    }
    if (junta.size() > lista.mas_larga) return false;
    if (buscar_en_lista_velada(lista, junta)) return true;
  }
  return false;
}

bool hay_cifra(std::string_view w) noexcept {
  return algun_byte(w, [](char c) { return es_cifra_ascii(static_cast<unsigned char>(c)); });
}

}  // namespace

std::string_view linea_antes_de(std::string_view texto, size_t posicion) noexcept {
  posicion = std::min(posicion, texto.size());
  size_t inicio = posicion > kLineaAntes ? posicion - kLineaAntes : 0;
  while (inicio < posicion && (static_cast<unsigned char>(texto[inicio]) & 0xC0) == 0x80) ++inicio;
  std::string_view linea = texto.substr(inicio, posicion - inicio);
  // memrchr reads the window a block at a time; the line feed is most often absent.
  if (!linea.empty())
    if (const void* salto = memrchr(linea.data(), '\n', linea.size()))
      linea.remove_prefix(static_cast<size_t>(static_cast<const char*>(salto) - linea.data()) + 1);
  return linea;
}

std::vector<std::string> palabras_plegadas(std::string_view texto, bool con_cifras) {
  std::vector<std::string> palabras;
  // Over ASCII, which most lines are, a word is a run of letters (and of digits, with
  // `con_cifras`) and every other byte separates: no character need be decoded, and one
  // table read a byte tells all. A byte from 0x80 sends the whole text to the decoding walk.
  const uint8_t de_palabra = con_cifras ? kClaseLetra | kClaseCifra : kClaseLetra;
  const auto clase = [&](size_t k) { return kClaseAscii[static_cast<unsigned char>(texto[k])]; };
  bool ascii = true;
  for (size_t k = 0; k < texto.size() && ascii;) {
    // Eight ASCII bytes without a word byte at once: the gaps between words, and a line of
    // numbers when digits separate.
    if (k + 8 <= texto.size()) {
      uint64_t ocho;
      std::memcpy(&ocho, texto.data() + k, 8);
      if (ocho_sin_palabra(ocho, con_cifras)) {
        k += 8;
        continue;
      }
    }
    const uint8_t c = clase(k);
    if ((c & de_palabra) == 0) {
      ascii = c != kClaseNoAscii;
      ++k;
      continue;
    }
    const size_t desde = k;
    while (k < texto.size() && (clase(k) & de_palabra) != 0) ++k;
    std::string& w = palabras.emplace_back(texto.substr(desde, k - desde));
    for (char& x : w) x = a_minuscula_ascii(x);
  }
  if (ascii) return palabras;
  palabras.clear();
  std::string actual;
  const auto cerrar = [&] {
    if (!actual.empty()) palabras.push_back(std::move(actual));
    actual.clear();
  };
  for (size_t pos = 0, sig = 0; pos < texto.size(); pos = sig) {
    const char32_t c = leer_caracter(texto, pos, &sig);
    if (es_letra_ascii(c)) {
      actual.push_back(a_minuscula_ascii(static_cast<char>(c)));
    } else if (es_cifra_ascii(c)) {
      if (con_cifras) actual.push_back(static_cast<char>(c));
      else cerrar();
    } else if (es_marca(c)) {
      // An accent written apart from its letter neither ends the word nor stays in it.
    } else if (c >= 0xAA && es_letra(c)) {
      char32_t minusculas[3];
      const size_t n = minuscula_completa(c, minusculas);
      for (size_t k = 0; k < n; ++k) anadir_utf8(actual, sin_acento_frances(minusculas[k]));
    } else {
      cerrar();
    }
  }
  cerrar();
  return palabras;
}

bool palabras_iguales_a_entrada(std::span<const std::string> palabras, std::string_view entrada) noexcept {
  size_t k = 0;
  size_t desde = 0;
  while (desde <= entrada.size()) {
    const size_t espacio = std::min(entrada.find(' ', desde), entrada.size());
    if (k >= palabras.size() || palabras[k] != entrada.substr(desde, espacio - desde)) return false;
    ++k;
    desde = espacio + 1;
  }
  return k == palabras.size();
}

bool termina_con_frase_de_lista(std::span<const std::string> palabras, const ListaVelada& lista) {
  size_t k = palabras.size();
  size_t quitadas = 0;
  bool quitada_del_diccionario = false;
  while (true) {
    if (alguna_entrada_al_final(palabras, k, lista)) return true;
    if (k == 0) return false;
    const std::string& ultima = palabras[k - 1];
    if (quitadas < 2 && (es_relleno(datos::relleno_final, ultima) ||
                         (k >= 2 && es_relleno(datos::relleno_tras_palabra, ultima) &&
                          es_relleno(datos::palabras_ante_relleno, palabras[k - 2])))) {
      --k;
      ++quitadas;
      continue;
    }
    if (quitada_del_diccionario) return false;
    if (ultima.empty() || ultima.size() > 31 || !es_minuscula_ascii(static_cast<unsigned char>(ultima.front())) ||
        !es_minuscula_ascii(static_cast<unsigned char>(ultima.back())) || !puede_acabar_en_palabra_del_diccionario(ultima))
      return false;
    const size_t cuantas = std::min<size_t>(k, 5);
    std::string_view fichas[5];
    for (size_t j = 0; j < cuantas; ++j) fichas[j] = palabras[k - cuantas + j];
    const size_t n = std::min(es_palabra_del_diccionario(std::span<const std::string_view>(fichas, cuantas)), k);
    if (n == 0) return false;
    k -= n;
    quitada_del_diccionario = true;
  }
}

bool linea_termina_con_frase(std::string_view texto, size_t posicion, const ListaVelada& lista) {
  return termina_con_frase_de_lista(palabras_plegadas(linea_antes_de(texto, posicion), false), lista);
}

bool frase_de_lista_en_la_linea(uint64_t& contador, std::span<const std::string> palabras, std::string_view entrada) {
  const uint64_t visto = contador++;
  if (visto < 5 || visto > 8) return false;
  const size_t c = piezas_de(entrada);
  const size_t n = palabras.size();
  if (c == 0 || c > n) return false;
  for (size_t s = n - c + 1; s-- > 0;) {
    if (!palabras_iguales_a_entrada(palabras.subspan(s, c), entrada)) continue;
    const size_t despues = n - s - c;
    if (despues > 8) continue;
    if (std::none_of(palabras.begin() + static_cast<std::ptrdiff_t>(s + c), palabras.end(),
                     [](const std::string& w) { return hay_cifra(w); }))
      return true;
  }
  return false;
}

bool alguna_frase_de_lista_en_la_linea(std::span<const std::string> palabras, const ListaVelada& lista) {
  // Only entries 5 to 8 can answer, and one stands on the line exactly when it equals a run
  // of the words joined by single spaces (no word holds a space). So the few runs that may
  // end where the rule allows are joined and compared with each entry still veiled, its
  // length first: nothing is unveiled, and a line whose runs are of no entry's length costs
  // a few additions.
  const uint64_t hasta = std::min<uint64_t>(lista.cuantas, 9);
  uint64_t mas_larga = 0;
  for (uint64_t k = 5; k < hasta; ++k) mas_larga = std::max<uint64_t>(mas_larga, lista.largos[k]);
  if (mas_larga == 0) return false;
  // A run may be followed by at most eight words, none with a digit.
  const size_t n = palabras.size();
  size_t primer_fin = n;
  while (primer_fin > 0 && n - primer_fin < 8 && !hay_cifra(palabras[primer_fin - 1])) --primer_fin;
  // Each run is written from its end backwards into one buffer as long as the longest entry.
  std::string junta(mas_larga, '\0');
  for (size_t fin = std::max<size_t>(primer_fin, 1); fin <= n; ++fin) {
    size_t libre = junta.size();
    for (size_t s = fin; s-- > 0;) {
      const std::string& w = palabras[s];
      const size_t hueco = s + 1 < fin ? 1 : 0;
      if (w.size() + hueco > libre) break;
      if (hueco) junta[--libre] = ' ';
      libre -= w.size();
      std::memcpy(junta.data() + libre, w.data(), w.size());
      const std::string_view run(junta.data() + libre, junta.size() - libre);
      if (run.empty()) continue;
      for (uint64_t k = 5; k < hasta; ++k)
        if (run.size() == lista.largos[k] && igual_a_entrada_velada(lista, k, run)) return true;
    }
  }
  return false;
}

bool linea_con_frase_de_lista(std::string_view texto, size_t posicion, const ListaVelada& lista) {
  const std::string_view linea = linea_antes_de(texto, posicion);
  // A run starts at a word. An ASCII line folds byte by byte, so its words start with the
  // lower-cased first bytes of its runs of letters and digits, and an entry can stand on it
  // only if it begins with one of them: a line of digit groups has a few, that begin no
  // label, and is turned away before any word is made. Any other byte leaves it to the words.
  uint64_t iniciales[2] = {0, 0};
  bool en_palabra = false;
  for (const char x : linea) {
    const uint8_t c = kClaseAscii[static_cast<unsigned char>(x)];
    if (c == kClaseNoAscii) return alguna_frase_de_lista_en_la_linea(palabras_plegadas(linea, true), lista);
    const bool de_palabra = (c & (kClaseLetra | kClaseCifra)) != 0;
    if (de_palabra && !en_palabra) {
      const auto b = static_cast<unsigned char>(a_minuscula_ascii(x));
      iniciales[b / 64] |= uint64_t{1} << (b % 64);
    }
    en_palabra = de_palabra;
  }
  // The same few bytes are asked about at every group of a number: which bytes begin which
  // of the first entries is learnt once per list, with the list's index.
  constexpr uint64_t kEntradasQueCuentan = 0x1E0;  // entries 5 to 8
  const uint64_t* por_primer_byte = entradas_por_primer_byte(lista);
  for (unsigned mitad = 0; mitad < 2; ++mitad) {
    for (uint64_t resto = iniciales[mitad]; resto != 0; resto &= resto - 1) {
      const unsigned byte = mitad * 64 + static_cast<unsigned>(std::countr_zero(resto));
      bool empieza = false;
      if (por_primer_byte != nullptr) {
        empieza = (por_primer_byte[byte] & kEntradasQueCuentan) != 0;
      } else {
        const char inicial = static_cast<char>(byte);
        for (uint64_t k = 5; k <= 8 && !empieza; ++k)
          empieza = entrada_velada_empieza_por(lista, k, std::string_view(&inicial, 1));
      }
      if (empieza) return alguna_frase_de_lista_en_la_linea(palabras_plegadas(linea, true), lista);
    }
  }
  return false;
}

bool separados_por_un_espacio(std::string_view texto, size_t a, size_t b) noexcept {
  if (a > b || b > texto.size()) return false;
  return coincide_con_espacios_flexibles(texto.substr(a, b - a), " ");
}

bool separador_corto(std::string_view texto, size_t a, size_t b) noexcept {
  if (a >= b || b > texto.size() || b - a > 4) return false;
  const std::string_view hueco = texto.substr(a, b - a);
  for (size_t pos = 0, sig = 0; pos < hueco.size(); pos = sig) {
    const char32_t c = leer_caracter(hueco, pos, &sig);
    if (c != U' ' && c != U'.' && c != U':' && c != 0xA0 && c != 0xB0) return false;
  }
  return true;
}

void anotar_tramo_de_tokens(std::span<const TramoDePalabra> palabras, size_t a, size_t b, uint8_t categoria,
                            std::vector<Tramo>& tramos) {
  if (a > b || b >= palabras.size()) return;
  tramos.push_back({palabras[a].inicio, palabras[b].fin, categoria, 1, 0});
}

}  // namespace motor::contexto_ante_numero
