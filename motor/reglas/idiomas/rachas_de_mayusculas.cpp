/*
 * Both walks step leftward from token i and answer with a pair: whether token i itself qualified,
 * and the index where its run begins. A token that does not qualify, or an index past the list,
 * comes back with that same index. Words are judged from their own bytes and gaps from the bytes
 * between one token's fin and the next one's inicio, so the tokens must be in text order and index
 * the same texto.
 */
#include "motor/reglas/idiomas/rachas_de_mayusculas.h"

#include "motor/comun/utf8.h"
#include "motor/reglas/idiomas/lineas_y_formas_juridicas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The gap between two tokens, when it is exactly one character (0 otherwise): a lone
// capital joins a run only across an apostrophe or a middle dot.
char32_t caracter_del_hueco(std::string_view texto, const TramoDePalabra& antes, const TramoDePalabra& despues) noexcept {
  if (despues.inicio <= antes.fin) return 0;
  size_t sig;
  const char32_t c = leer_caracter(texto, antes.fin, &sig);
  // With ", " between the tokens, sig stops at the space, short of despues.inicio, and the answer
  // is 0.
  return sig == despues.inicio ? c : 0;
}

bool es_union_de_inicial(char32_t c) noexcept { return es_apostrofo(c) || c == 0xB7; }

bool hueco_simple_entre(std::string_view texto, const TramoDePalabra& antes, const TramoDePalabra& despues) noexcept {
  return es_hueco_simple(texto, antes.fin, despues.inicio);
}

std::string_view ficha(std::string_view texto, const TramoDePalabra& f) noexcept {
  return texto.substr(f.inicio, f.fin - f.inicio);
}

}  // namespace

bool es_palabra_en_mayusculas(std::string_view texto) noexcept {
  // The ASCII bytes first, one character each and most words' answer.
  size_t caracteres = 0;
  while (caracteres < texto.size() && static_cast<unsigned char>(texto[caracteres]) < 0x80) {
    if (!es_mayuscula_ascii(static_cast<unsigned char>(texto[caracteres]))) return false;
    ++caracteres;
  }
  for (size_t pos = caracteres, sig; pos < texto.size(); pos = sig) {
    const char32_t c = leer_caracter(texto, pos, &sig);
    // ASCII letters can still turn up here, after a wider one: in ÉLAN the first loop takes
    // nothing and this one reads all four characters.
    const bool mayuscula =
        c < 0x80 ? es_mayuscula_ascii(c) : (c >= 0xC0 && c <= 0x1F3FF && es_letra(c) && es_caracter_mayuscula(c));
    if (!mayuscula) return false;
    ++caracteres;
  }
  // Characters are counted, not bytes: a lone É is two bytes but counts one and is refused, as is
  // empty text.
  return caracteres >= 2;
}

InicioDeRacha inicio_de_nombre_capitalizado(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                            size_t limite) noexcept {
  if (i >= fichas.size() || !es_palabra_capitalizada(ficha(texto, fichas[i]))) return {false, i};
  size_t primera = i;
  // largo counts token i too, so a limite of 0 or 1 leaves the word alone.
  for (size_t largo = 1; primera > 0 && largo < limite; ++largo) {
    if (!hueco_simple_entre(texto, fichas[primera - 1], fichas[primera])) break;
    const std::string_view previa = ficha(texto, fichas[primera - 1]);
    if (!es_palabra_capitalizada(previa) &&
        !(es_union_de_inicial(caracter_del_hueco(texto, fichas[primera - 1], fichas[primera])) &&
          es_letra_mayuscula_sola(previa)))
      break;
    --primera;
  }
  return {true, primera};
}

InicioDeRacha inicio_de_siglas_en_mayusculas(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                             size_t i) noexcept {
  if (i >= fichas.size() || !es_palabra_en_mayusculas(ficha(texto, fichas[i]))) return {false, i};
  // Reads token k - 1, so k must be at least 1.
  const auto se_une = [&](size_t k) {
    return hueco_simple_entre(texto, fichas[k - 1], fichas[k]) &&
           es_palabra_en_mayusculas(ficha(texto, fichas[k - 1]));
  };
  if (i == 0) return {true, 0};
  if (!se_une(i)) return {true, i};
  if (i - 1 == 0) return {true, 0};
  // Here i is at least 2, so i - 2 cannot wrap.
  return {true, se_une(i - 1) ? i - 2 : i - 1};
}

}  // namespace motor
