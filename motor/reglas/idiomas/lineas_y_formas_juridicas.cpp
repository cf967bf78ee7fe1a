#include "motor/reglas/idiomas/lineas_y_formas_juridicas.h"

#include <cstdint>
#include <cstring>

#include "motor/comun/utf8.h"
#include "motor/texto/blancos_de_linea.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The ASCII blanks of a line from one mask: the line walk below asks it of every blank byte.
inline bool blanco_ascii(char c) noexcept {
  constexpr uint64_t kBlancos = uint64_t{1} << '\t' | uint64_t{1} << '\n' | uint64_t{1} << '\f' | uint64_t{1} << '\r' |
                                uint64_t{1} << ' ';
  const auto b = static_cast<unsigned char>(c);
  return b <= ' ' && ((kBlancos >> b) & 1u) != 0;
}

bool es_mayuscula(char32_t c) noexcept {
  if (c < 0x80) return es_mayuscula_ascii(c);
  return c <= 0x1F3FF && es_caracter_mayuscula(c);
}

bool es_letra_de_forma(char32_t c) noexcept { return c < 0x80 ? es_letra_ascii(c) : (c >= 0xAA && es_letra(c)); }

}  // namespace

std::vector<TramoDePalabra> partir_en_lineas(std::string_view texto) {
  std::vector<TramoDePalabra> lineas;
  size_t inicio = 0;
  for (;;) {
    // An empty line is told by its one byte, without a search: a text of blank lines is
    // one per byte.
    if (inicio < texto.size() && texto[inicio] == '\n') {
      lineas.push_back(TramoDePalabra{inicio, inicio});
      ++inicio;
      continue;
    }
    // An empty view may hold no pointer at all, and memchr may not be handed one.
    const void* salto = inicio < texto.size() ? std::memchr(texto.data() + inicio, '\n', texto.size() - inicio) : nullptr;
    const size_t fin = salto ? static_cast<size_t>(static_cast<const char*>(salto) - texto.data()) : texto.size();
    size_t a = inicio, b = fin;
    // The ASCII blanks are stepped over in place; only a byte past ASCII is decoded.
    for (;;) {
      while (a < b && blanco_ascii(texto[a])) ++a;
      size_t w;
      if (a >= b || static_cast<unsigned char>(texto[a]) < 0x80 || (w = blanco_de_linea_desde(texto, a, b)) == 0) break;
      a += w;
    }
    for (;;) {
      while (b > a && blanco_ascii(texto[b - 1])) --b;
      size_t w;
      if (b <= a || static_cast<unsigned char>(texto[b - 1]) < 0x80 || (w = blanco_de_linea_hasta(texto, a, b)) == 0) break;
      b -= w;
    }
    lineas.push_back(a == b ? TramoDePalabra{fin, fin} : TramoDePalabra{a, b});
    if (!salto) return lineas;
    inicio = fin + 1;
  }
}

bool es_letra_mayuscula_sola(std::string_view palabra) noexcept {
  // Two ASCII bytes are two characters and neither is a mark: a word that opens with them,
  // as nearly every word asked does, is no letter alone, told without decoding it.
  if (palabra.size() >= 2 && static_cast<unsigned char>(palabra[0]) < 0x80 &&
      static_cast<unsigned char>(palabra[1]) < 0x80)
    return false;
  bool vista = false;
  for (size_t pos = 0, sig; pos < palabra.size(); pos = sig) {
    const char32_t c = leer_caracter(palabra, pos, &sig);
    if (es_marca(c)) continue;
    if (vista || !es_mayuscula(c)) return false;
    vista = true;
  }
  return vista;
}

bool forma_juridica_bien_escrita(std::string_view palabra, std::string_view clave) noexcept {
  if (palabra.empty()) return false;
  if (palabra.find('.') != std::string_view::npos) return true;
  size_t letras = 0, mayusculas = 0;
  for (size_t pos = 0, sig; pos < palabra.size(); pos = sig) {
    const char32_t c = leer_caracter(palabra, pos, &sig);
    if (!es_letra_de_forma(c)) continue;
    ++letras;
    mayusculas += es_mayuscula(c);
  }
  if (letras >= 4) return true;
  if (letras == 3) return mayusculas == 3 || clave == "srl" || clave == "lda" || clave == "plc" || clave == "gbr";
  if (letras == 2) return mayusculas == 2 || palabra == "eG";
  return false;
}

}  // namespace motor
