#include "motor/reglas/paises/estados_unidos_por_palabra.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"

namespace motor {
namespace {

constexpr std::string_view kRayaCorta = "\xE2\x80\x93";  // U+2013
constexpr std::string_view kRayaLarga = "\xE2\x80\x94";  // U+2014

bool marcado(const uint64_t (&bits)[4], unsigned char c) noexcept { return (bits[c / 64] >> (c % 64)) & 1; }

constexpr size_t kLargoSeguro = 35;  // the word and its gap well inside the 40 characters

// Whether the plain ASCII word [s, a) may be the last word of an entry, by its length and
// its first and last letters.
bool ultima_posible(std::string_view texto, size_t s, size_t a, const FinalesDeLista& f) noexcept {
  const auto plegar = [](char c) { return static_cast<unsigned char>(a_minuscula_ascii(c)); };
  return ((f.largos >> (a - s)) & 1) && marcado(f.primeros, plegar(texto[s])) && marcado(f.ultimos, plegar(texto[a - 1]));
}

// The same test where a character outside ASCII stands in the last word or after it: the
// window then reads characters, each folded (a mark is none of its own), and its last word
// is the last run of letters and digits of the fold. A word and gap past the safe length
// are left to the window itself.
bool cola_posible_por_caracteres(std::string_view texto, size_t posicion, const FinalesDeLista& f) noexcept {
  size_t k = posicion, largo = 0;
  unsigned char primera = 0, ultima = 0;
  while (k > 0) {
    if (posicion - k > kLargoSeguro) return true;
    size_t antes = k - 1;
    const auto b = static_cast<unsigned char>(texto[k - 1]);
    char32_t plegado = 0;
    if (b < 0x80) {
      if (b == '\n') break;
      plegado = static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(b)));
    } else {
      const char32_t c = leer_caracter_anterior(texto, k, &antes);
      if (es_marca(c)) {
        k = antes;
        continue;
      }
      plegado = plegar_caracter(c);
    }
    if (!es_minuscula_o_cifra_ascii(plegado)) {
      if (largo > 0) break;
    } else {
      if (largo == 0) ultima = static_cast<unsigned char>(plegado);
      primera = static_cast<unsigned char>(plegado);
      ++largo;
    }
    k = antes;
  }
  return largo > 0 && ((f.largos >> largo) & 1) && marcado(f.primeros, primera) && marcado(f.ultimos, ultima);
}

// False only when the window before `posicion` surely ends in no entry of the list: no word
// before it on its line within the window, or a last word, short enough to stand whole in
// the window, that is the last word of no entry. A word the window drops as cut off is its
// only word then, so no tail of the window matches either. A longer word is left to the
// window itself.
bool cola_posible(std::string_view texto, size_t posicion, const FinalesDeLista& f) noexcept {
  size_t a = posicion;
  while (a > 0 && !es_alfanumerico_ascii(texto[a - 1])) {
    const char c = texto[a - 1];
    if (c == '\n') return false;
    if (static_cast<unsigned char>(c) >= 0x80) return cola_posible_por_caracteres(texto, posicion, f);
    if (posicion - a >= kVentanaDeCuarenta) return false;
    --a;
  }
  if (a == 0) return false;
  size_t s = a;
  while (s > 0 && posicion - s <= kLargoSeguro && es_alfanumerico_ascii(texto[s - 1])) --s;
  if (posicion - s > kLargoSeguro) return true;
  if (s > 0 && static_cast<unsigned char>(texto[s - 1]) >= 0x80) return cola_posible_por_caracteres(texto, posicion, f);
  return ultima_posible(texto, s, a, f);
}

// The same answer for word i of the run's list, read off the word before it when that one
// is whole plain ASCII letters and digits within the safe length, with ASCII signs alone
// between them on the line: its bounds are known, and its bytes are not read back to find
// them.
bool cola_posible_de(const PasadaDeLasReglas& p, size_t i, const FinalesDeLista& f) noexcept {
  const std::string_view texto = p.texto;
  const size_t posicion = p.palabras[i].inicio;
  if (i == 0 || p.formas.size() != p.palabras.size()) return cola_posible(texto, posicion, f);
  const TramoDePalabra w = p.palabras[i - 1];
  const FormaDePalabra forma = p.formas[i - 1];
  constexpr uint16_t kLetrasYCifras = kRasgoCifra | kRasgoMayuscula | kRasgoMinuscula;
  if (forma.largo == 0 || forma.largo != w.fin - w.inicio || w.fin > posicion || posicion - w.inicio > kLargoSeguro ||
      (forma.rasgos & kRasgosDeLosBytes & ~kLetrasYCifras) != 0 ||
      (w.inicio > 0 && es_alfanumerico_ascii(texto[w.inicio - 1])))
    return cola_posible(texto, posicion, f);
  for (size_t k = w.fin; k < posicion; ++k) {
    const char c = texto[k];
    if (c == '\n' || static_cast<unsigned char>(c) >= 0x80 || es_alfanumerico_ascii(c))
      return cola_posible(texto, posicion, f);
  }
  if (w.inicio > 0 && static_cast<unsigned char>(texto[w.inicio - 1]) >= 0x80)
    return cola_posible_por_caracteres(texto, posicion, f);
  return ultima_posible(texto, w.inicio, w.fin, f);
}

void cuatro_cifras_rotuladas(PasadaDeLasReglas& p, size_t i) {
  // The word's shape, when the run has them, holds its length and byte kinds: its bytes are
  // not read again.
  if (p.formas.size() == p.palabras.size() ? p.formas[i].largo != 4 || !forma_solo_de_cifras(p.formas[i])
                                           : !son_cifras_ascii_de_largo(pasada::palabra_en(p, i), 4, 4))
    return;
  const TramoDePalabra t = p.palabras[i];
  static const FinalesDeLista finales = finales_de_lista(datos::etiquetas_de_cuatro_cifras_eeuu);
  if (!cola_posible_de(p, i, finales)) return;
  // The label's words are the last words of the line part of the 40 characters before it;
  // a word the window cut off at its start is left out.
  char ventana[kVentanaDeCuarenta];
  const bool rotulada = cola_de_palabras_en_lista(palabras_de_la_ventana(p.texto, t.inicio, alfanumerico_antes, ventana),
                                                  datos::etiquetas_de_cuatro_cifras_eeuu);
  if (rotulada) p.tramos.push_back(Tramo{t.inicio, t.fin, categoria::kIdentificador, 1, 0});
}

bool es_raya_en(std::string_view texto, size_t q) noexcept {
  const std::string_view tres = texto.substr(q, 3);
  return tres == kRayaCorta || tres == kRayaLarga;
}

void telefono_con_rayas(PasadaDeLasReglas& p, size_t i) {
  if (i + 2 >= p.palabras.size()) return;
  // The groups stand a dash of three bytes apart: words one space apart are let go unread.
  if (p.palabras[i + 1].inicio - p.palabras[i].fin != 3 || p.palabras[i + 2].inicio - p.palabras[i + 1].fin != 3)
    return;
  const std::string_view a = pasada::palabra_en(p, i),
                         b = pasada::palabra_en(p, i + 1),
                         c = pasada::palabra_en(p, i + 2);
  if (!son_cifras_ascii_de_largo(a, 3, 3) || a[0] < '2' || !son_cifras_ascii_de_largo(b, 3, 3) || b[0] < '2' ||
      !son_cifras_ascii_de_largo(c, 4, 4))
    return;
  const std::string_view texto = p.texto;
  const TramoDePalabra x = p.palabras[i], y = p.palabras[i + 1], z = p.palabras[i + 2];
  if (y.inicio - x.fin != 3 || z.inicio - y.fin != 3) return;
  const std::string_view raya = texto.substr(x.fin, 3);
  if ((raya != kRayaCorta && raya != kRayaLarga) || texto.substr(y.fin, 3) != raya) return;
  if (z.fin < texto.size() && (es_raya_en(texto, z.fin) || empieza_por_alfanumerico(texto, z.fin))) return;
  if (x.inicio > 0 && (raya_antes(texto, x.inicio) || alfanumerico_antes(texto, x.inicio))) return;
  p.tramos.push_back(Tramo{x.inicio, z.fin, categoria::kTelefono, 1, 0});
}

}  // namespace

void cuatro_cifras_y_telefonos_de_eeuu_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  cuatro_cifras_rotuladas(p, i);
  telefono_con_rayas(p, i);
}

}  // namespace motor
