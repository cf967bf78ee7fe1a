/*
 * Turns an honorific token into at most one person span. The text after it is cut down to a short
 * field, the caller's reader looks for a name at the start of that field, and word checks can
 * still reject what it finds. The small searches return byte offsets into the view they are given,
 * so the span is shifted back by the field's start before it is appended.
 */
#include "motor/reglas/idiomas/nombres_tras_abreviatura.h"

#include <algorithm>

#include "motor/comun/utf8.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/idiomas/palabras_de_nombre_de_los_pases.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/texto/huellas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// In bytes, counted from the start of the token after the honorific.
constexpr size_t kVentanaDelCampo = 256;

}  // namespace

std::optional<size_t> buscar_caracter(std::string_view texto, char32_t caracter) noexcept {
  for (size_t p = 0, sig; p < texto.size(); p = sig)
    if (leer_caracter(texto, p, &sig) == caracter) return p;
  return std::nullopt;
}

// The letter count restarts at each character that is no letter. In "Ana J. Ruiz. Vive" the stop
// after "J" has one letter before it and is passed over; the one at 11 has four and is returned.
std::optional<size_t> primer_punto_final(std::string_view texto) noexcept {
  size_t letras = 0;
  for (size_t p = 0, sig; p < texto.size(); p = sig) {
    const char32_t c = leer_caracter(texto, p, &sig);
    if (c == '.') {
      size_t otro = 0;
      const bool blanco_o_fin = sig >= texto.size() || es_espacio(leer_caracter(texto, sig, &otro));
      if (blanco_o_fin && letras >= 2) return p;
    }
    letras = es_letra(c) ? letras + 1 : 0;
  }
  return std::nullopt;
}

std::optional<size_t> posicion_de_uno_de_tres(std::string_view texto, char32_t a, char32_t b, char32_t c) noexcept {
  for (size_t p = 0, sig; p < texto.size(); p = sig) {
    const char32_t x = leer_caracter(texto, p, &sig);
    if (x == a || x == b || x == c) return p;
  }
  return std::nullopt;
}

bool alguna_palabra_comun(std::span<const std::string_view> palabras) noexcept {
  for (const std::string_view w : palabras)
    if (es_palabra_comun(w)) return true;
  return false;
}

void nombre_tras_abreviatura_de_tratamiento_leida(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                  size_t i, const ListaVelada& tratamientos,
                                                  LectorDeNombreAlPrincipio nombre_al_principio,
                                                  std::vector<Tramo>& tramos) {
  const std::string_view t = texto_de_la_palabra(texto, fichas[i]);
  // The bytes C2 AA are the ordinal sign in UTF-8. A token with neither mark, such as the "D" of
  // "D. Juan", is left alone.
  if (t.find('.') == std::string_view::npos && t.find("\xC2\xAA") == std::string_view::npos) return;
  if (!es_palabra_de_lista_velada(t, tratamientos)) return;
  if (i + 1 >= fichas.size() || nombre_al_principio == nullptr) return;
  const std::string_view hueco = hueco_tras_la_palabra(texto, fichas, i);
  if (hueco != ". " && hueco != " ") return;
  const size_t desde = fichas[i + 1].inicio;
  // A name is short: the field is read from a bounded stretch, so a long line of honorifics
  // is not read again for each one.
  size_t hasta = std::min(texto.size(), desde + kVentanaDelCampo);
  while (hasta > desde && hasta < texto.size() && (static_cast<unsigned char>(texto[hasta]) & 0xC0) == 0x80) --hasta;
  // The end was first moved back off any UTF-8 continuation byte, so the window does not cut a
  // character in two.
  std::string_view linea = texto.substr(desde, hasta - desde);
  if (const std::optional<size_t> salto = buscar_caracter(linea, U'\n')) linea = linea.substr(0, *salto);
  // The field ends at the nearest of the line's end, the sentence stop and the three separators.
  size_t fin = linea.size();
  if (const std::optional<size_t> punto = primer_punto_final(linea)) fin = std::min(fin, *punto);
  if (const std::optional<size_t> corte = posicion_de_uno_de_tres(linea, U',', U';', U'(')) fin = std::min(fin, *corte);
  const std::string_view campo = linea.substr(0, fin);
  const std::optional<std::pair<size_t, size_t>> nombre = nombre_al_principio(campo);
  // The reader's answer is checked before use: a name must start at 0 and end within the field.
  if (!nombre || nombre->first != 0 || nombre->second > campo.size()) return;
  std::string_view texto_del_nombre = campo.substr(0, nombre->second);
  while (!texto_del_nombre.empty() && texto_del_nombre.back() == '.') texto_del_nombre.remove_suffix(1);
  if (texto_del_nombre.empty()) return;
  if (contiene_palabra_excluida(texto_del_nombre) || contiene_palabra_de_empresa(texto_del_nombre)) return;
  const std::vector<std::string_view> palabras = trozos_sin_blancos(texto_del_nombre);
  if (alguna_palabra_comun(palabras)) return;
  // Closing full stops were taken off the name, so the span leaves them out too.
  tramos.push_back(Tramo{desde, desde + texto_del_nombre.size(), categoria::kPersona, 1, 0});
}

}  // namespace motor
