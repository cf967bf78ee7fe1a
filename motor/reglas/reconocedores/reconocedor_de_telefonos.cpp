#include "motor/reglas/reconocedores/reconocedor_de_telefonos.h"

#include <algorithm>

#include "motor/comun/utf8.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The OCR mode belongs to one call: it is a flag of that call's hand-over, never a state that
// outlives it.
void mostrar(const ObservadorDeTelefonos* observador, const CandidatoNumerico& candidato, uint32_t mascara,
             bool portugues, bool ocr) {
  if (observador != nullptr && *observador) (*observador)({candidato, mascara, portugues, ocr});
}

}  // namespace

bool etiqueta_anterior(std::string_view texto, size_t posicion) noexcept {
  size_t q = std::min(posicion, texto.size());
  while (q > 0 && es_espacio_o_tabulador(texto[q - 1])) --q;
  const bool con_dos_puntos = q > 0 && texto[q - 1] == ':';
  while (q > 0 && texto[q - 1] == ':') --q;
  while (q > 0 && es_espacio_o_tabulador(texto[q - 1])) --q;
  if (q == 0) return false;
  const char letra = texto[q - 1];
  if (letra != 'H' && letra != 'M' && letra != 'P' && letra != 'T' && letra != 'W') return false;
  --q;
  if (q > 0) {
    size_t inicio = q;
    if (es_letra_o_cifra(leer_caracter_anterior(texto, q, &inicio))) return false;
  }
  while (q > 0 && es_espacio_o_tabulador(texto[q - 1])) --q;
  if (q == 0 || texto[q - 1] == '\n') return true;
  if (!con_dos_puntos) return false;
  size_t inicio = q;
  const char32_t antes = leer_caracter_anterior(texto, q, &inicio);
  return antes == U'|' || antes == U'\u00B7' || antes == U'\u2022' || antes == U',' || antes == U'/' ||
         antes == U';' || (antes >= U'0' && antes <= U'9');
}

void reconocer_telefono(std::string_view, const CandidatoNumerico& candidato, uint32_t mascara_de_paquetes,
                        const CatalogoDeReglas&, bool texto_portugues, std::vector<Tramo>&,
                        const ObservadorDeTelefonos* observador) {
  mostrar(observador, candidato, mascara_de_paquetes, texto_portugues, false);
}

void reconocer_telefono_en_modo_ocr(std::string_view, const CandidatoNumerico& candidato,
                                    uint32_t mascara_de_paquetes, const CatalogoDeReglas&, bool texto_portugues,
                                    std::vector<Tramo>&, const ObservadorDeTelefonos* observador) {
  mostrar(observador, candidato, mascara_de_paquetes, texto_portugues, true);
}

}  // namespace motor
