/*
 * Answers small questions about lists of words and walks token ranges, keeping no state of its
 * own. A walk's position lives in the caller's RecorridoSinParticulas, which each call moves
 * forward, so one record serves one walk. The list questions stop at the first word that qualifies
 * and answer false for an empty list.
 */
#include "motor/reglas/idiomas/pasos_de_listas.h"

#include "motor/comun/utf8.h"
#include "motor/reglas/idiomas/rachas_de_nombre.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// At least two letters and not one small letter.
bool escrita_en_mayusculas(std::string_view palabra) noexcept {
  // Digits and signs neither count nor disqualify: "A1B" has two letters and passes, "G1l" fails
  // at its small letter.
  size_t letras = 0;
  for (size_t p = 0; p < palabra.size();) {
    const char32_t c = leer_caracter(palabra, p, &p);
    if (es_caracter_minuscula(c)) return false;
    letras += es_letra(c);
  }
  return letras >= 2;
}

}  // namespace

std::optional<std::string_view> siguiente_sin_particulas(RecorridoSinParticulas& r) {
  while (!r.terminado) {
    if (r.actual > r.ultima || r.actual >= r.fichas.size()) {
      r.terminado = true;
      break;
    }
    const size_t k = r.actual++;
    // The end is marked before the particle test, so a last token that is a particle ends the walk
    // too, while a last token that is a name is still returned.
    if (k == r.ultima) r.terminado = true;
    const std::string_view w = texto_de_la_palabra(r.texto, r.fichas[k]);
    if (!es_particula_de_nombre(w)) return w;
  }
  return std::nullopt;
}

void anadir_clave_del_token(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k,
                            std::vector<std::string>& claves) {
  // A key is appended even if folding leaves nothing, so each call adds exactly one entry.
  const std::string plegada = plegar_a_palabras(texto_de_la_palabra(texto, fichas[k]));
  claves.emplace_back(recortar_espacios(plegada));
}

bool alguna_en_tabla_de_huellas(std::span<const std::string_view> palabras) noexcept {
  const TablaDeHuellas& t = huellas_de_palabras_de_empresa();
  for (const std::string_view w : palabras)
    if (huella_en_tabla(t, seguir_huella(t.inicio, w))) return true;
  return false;
}

bool alguna_comun_o_en_mayusculas(std::span<const std::string_view> palabras) {
  for (const std::string_view w : palabras)
    if (es_palabra_comun(w) || es_palabra_comun_indexada(w).has_value() || escrita_en_mayusculas(w)) return true;
  return false;
}

bool alguna_en_tabla_fija_3(std::span<const std::string_view> palabras) noexcept {
  for (const std::string_view w : palabras) {
    // Each word goes in as a list of one, so neighbouring words cannot join into a phrase.
    const FrasesEnLosExtremos r = buscar_en_tabla_fija(std::span<const std::string_view>(&w, 1), 3);
    if (r.al_principio || r.al_final) return true;
  }
  return false;
}

bool contiene_palabra_entera(std::string_view palabra, std::string_view texto, bool& hallada) noexcept {
  hallada = false;
  // Searching for an empty word would succeed at position 0 and count as whole in an empty text.
  if (palabra.empty()) return false;
  // A rejected hit moves the search on by one byte: in "ana gila gil", "gil" at 4 is followed by
  // "a", and the one at 9 reaches the end and counts.
  for (size_t p = texto.find(palabra); p != std::string_view::npos; p = texto.find(palabra, p + 1)) {
    const size_t fin = p + palabra.size();
    if ((p == 0 || texto[p - 1] == ' ') && (fin == texto.size() || texto[fin] == ' ')) {
      hallada = true;
      return true;
    }
  }
  return false;
}

}  // namespace motor
