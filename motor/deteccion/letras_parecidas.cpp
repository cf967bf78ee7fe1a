#include <algorithm>
#include <array>

#include "motor/comun/utf8.h"
#include "motor/deteccion/escaneo_de_identificadores.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/deteccion/solapes.h"

namespace motor {
namespace {

struct LetraParecida {
  char32_t caracter;
  char latina;
};

// The Greek and Cyrillic letters an OCR engine puts for Latin ones of the same shape, in
// code-point order. Only these: a letter with no Latin twin of its own shape (Greek small
// letters other than omicron, most Cyrillic small letters) is read as written.
constexpr std::array<LetraParecida, 40> kLetrasParecidas = {{
    {0x0391, 'A'}, {0x0392, 'B'}, {0x0395, 'E'}, {0x0396, 'Z'}, {0x0397, 'H'}, {0x0399, 'I'}, {0x039A, 'K'},
    {0x039C, 'M'}, {0x039D, 'N'}, {0x039F, 'O'}, {0x03A1, 'P'}, {0x03A4, 'T'}, {0x03A5, 'Y'}, {0x03A7, 'X'},
    {0x03BF, 'o'}, {0x0405, 'S'}, {0x0406, 'I'}, {0x0408, 'J'}, {0x0410, 'A'}, {0x0412, 'B'}, {0x0415, 'E'},
    {0x041A, 'K'}, {0x041C, 'M'}, {0x041D, 'H'}, {0x041E, 'O'}, {0x0420, 'P'}, {0x0421, 'C'}, {0x0422, 'T'},
    {0x0423, 'Y'}, {0x0425, 'X'}, {0x0430, 'a'}, {0x0435, 'e'}, {0x043E, 'o'}, {0x0440, 'p'}, {0x0441, 'c'},
    {0x0443, 'y'}, {0x0445, 'x'}, {0x0455, 's'}, {0x0456, 'i'}, {0x0458, 'j'},
}};

static_assert(std::is_sorted(kLetrasParecidas.begin(), kLetrasParecidas.end(),
                             [](const LetraParecida& a, const LetraParecida& b) { return a.caracter < b.caracter; }));

// The Latin letter written for `c`, or `c` itself.
char32_t latina_de(char32_t c) noexcept {
  if (c < 0x0391 || c > 0x0458) return c;
  const auto p = std::lower_bound(kLetrasParecidas.begin(), kLetrasParecidas.end(), c,
                                  [](const LetraParecida& l, char32_t v) { return l.caracter < v; });
  return p != kLetrasParecidas.end() && p->caracter == c ? static_cast<char32_t>(p->latina) : c;
}

bool es_de_token(char32_t c) noexcept {
  return es_alfanumerico_ascii(c) || c == U'+' || c == U'-' || c == U'.' || c == U'/' || c == U'_' ||
         (c >= 0x80 && (es_letra(c) || es_digito(c)));
}

struct CaracterEn {
  size_t inicio;
  size_t fin;
  char32_t c;
};

// A code printed with digits: two digits or more, or four characters with a digit and at
// most one of them outside A-Z and 0-9 (BO1X).
bool parece_numerico(const std::vector<CaracterEn>& token) noexcept {
  const auto digitos = std::count_if(token.begin(), token.end(), [](const CaracterEn& x) { return es_cifra_ascii(x.c); });
  if (digitos >= 2) return true;
  if (token.size() != 4 || digitos == 0) return false;
  return std::count_if(token.begin(), token.end(),
                       [](const CaracterEn& x) { return !es_mayuscula_o_cifra_ascii(x.c); }) <= 1;
}

void reparar_token(const std::vector<CaracterEn>& token, std::vector<Reescritura>& salida) {
  if (std::none_of(token.begin(), token.end(), [](const CaracterEn& x) { return es_alfanumerico_ascii(x.c); })) return;
  const bool numerico = parece_numerico(token);
  for (size_t k = 0; k < token.size(); ++k) {
    const CaracterEn& x = token[k];
    char32_t t = latina_de(x.c);
    // The first character is read as a letter only: codes open with letters far more often.
    if (k != 0 && numerico) {
      const bool tras_digito = es_cifra_ascii(token[k - 1].c);
      const bool ante_digito = k + 1 < token.size() && es_cifra_ascii(token[k + 1].c);
      if (tras_digito || ante_digito) {
        if (t == U'I' || t == U'l') t = U'1';
        else if (t == U'O' || t == U'o') t = U'0';
      }
    }
    if (t != x.c) salida.push_back({x.inicio, x.fin - x.inicio, std::string(1, static_cast<char>(t))});
  }
}

}  // namespace

std::vector<Reescritura> reparaciones_de_letras_parecidas(std::string_view texto) {
  std::vector<Reescritura> salida;
  std::vector<CaracterEn> token;
  for (size_t pos = 0, sig; pos < texto.size(); pos = sig) {
    const char32_t c = leer_caracter(texto, pos, &sig);
    if (es_de_token(c)) {
      token.push_back({pos, sig, c});
      continue;
    }
    if (!token.empty()) reparar_token(token, salida);
    token.clear();
  }
  if (!token.empty()) reparar_token(token, salida);
  return salida;
}

AciertosDelEscaneo buscar_con_letras_parecidas(const Perfil& contexto, std::string_view texto,
                                               std::span<const std::string> nombres, AciertosDelEscaneo primero) {
  const std::vector<Reescritura> reparaciones = reparaciones_de_letras_parecidas(texto);
  if (reparaciones.empty()) return primero;
  const TextoReescrito reparado = aplicar_reescrituras(texto, reparaciones);
  AciertosDelEscaneo segundo = escanear_identificadores(contexto, reparado.texto, nombres, true);
  VueltaDeReescrituras(reparado.hechas).devolver(segundo.tramos);
  primero.tramos.insert(primero.tramos.end(), segundo.tramos.begin(), segundo.tramos.end());
  resolver_tramos_solapados(primero.tramos);
  return primero;
}

}  // namespace motor
