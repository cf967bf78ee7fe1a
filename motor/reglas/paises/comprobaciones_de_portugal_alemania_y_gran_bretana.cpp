/*
 * Arithmetic and context checks that decide whether digits already found in a text can be a given
 * national number. The digit tests share one guard that rejects values above 9, and they check the
 * pointer and any count before reading a digit. The German detector chains the pieces: check digit
 * first, then the label before the candidate, then the phrases and the preceding word that rule it
 * out. Nothing is kept between calls; the only output besides the answers is the span pushed to
 * the caller's vector.
 */
#include "motor/reglas/paises/comprobaciones_de_portugal_alemania_y_gran_bretana.h"

#include <array>
#include <span>

#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/independientes/bastidores_y_registros.h"
#include "motor/reglas/independientes/formas_de_codigo.h"
#include "motor/reglas/reconocedores/isin.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"

namespace motor::paises {

namespace {

// The digit values must be 0-9; a caller's stray byte fails the check instead of indexing
// past a count table.
bool valores_de_cifras(const uint8_t* cifras, size_t cuantas) noexcept {
  for (size_t i = 0; i < cuantas; ++i)
    if (cifras[i] > 9) return false;
  return true;
}

}  // namespace

bool nif_portugues_valido(const uint8_t* cifras, size_t cuantas) noexcept {
  if (cifras == nullptr || cuantas != 9 || !valores_de_cifras(cifras, 9)) return false;
  return validar_nif_portugues(std::span<const uint8_t, 9>(cifras, 9));
}

bool niss_portugues_valido(const uint8_t* cifras, size_t cuantas) noexcept {
  static constexpr unsigned kPesos[10] = {29, 23, 19, 17, 13, 11, 7, 5, 3, 2};
  if (cifras == nullptr || cuantas != 11 || !valores_de_cifras(cifras, 11)) return false;
  if (cifras[0] != 1 && cifras[0] != 2) return false;
  unsigned suma = 0;
  for (size_t i = 0; i < 10; ++i) suma += kPesos[i] * cifras[i];
  // The remainder is 0 to 9, so the unsigned subtraction cannot wrap: 12000000004 sums to 29 + 46
  // = 75, and 9 − 5 = 4.
  return 9 - suma % 10 == cifras[10];
}

bool id_fiscal_aleman_valido(const uint8_t* cifras, size_t cuantas) noexcept {
  if (cifras == nullptr || cuantas != 11 || !valores_de_cifras(cifras, 11)) return false;
  if (cifras[0] == 0) return false;

  std::array<unsigned, 10> veces{};
  for (size_t i = 0; i < 10; ++i) ++veces[cifras[i]];
  int repetida = -1;
  for (int v = 0; v < 10; ++v) {
    if (veces[v] < 2) continue;
    // Fails on a second repeated value as well as on one seen four times or more.
    if (repetida >= 0 || veces[v] > 3) return false;
    repetida = v;
  }
  if (repetida < 0) return false;
  if (veces[repetida] == 3) {
    // Looks at the first ten digits only; a run completed by the check digit does not count.
    for (size_t i = 0; i + 2 < 10; ++i)
      if (cifras[i] == repetida && cifras[i + 1] == repetida && cifras[i + 2] == repetida) return false;
  }

  unsigned producto = 10;
  for (size_t i = 0; i < 10; ++i) {
    unsigned suma = (cifras[i] + producto) % 10;
    // Keeps `producto` within 1 to 10, since a zero here would make it zero. For 86095742719 it
    // ends at 2, so the check is 11 − 2 = 9.
    if (suma == 0) suma = 10;
    producto = (2 * suma) % 11;
  }
  unsigned control = 11 - producto;
  if (control == 10) control = 0;
  return control == cifras[10];
}

bool numero_de_diez_con_fecha_valido(const uint8_t* cifras) noexcept {
  if (cifras == nullptr || !valores_de_cifras(cifras, 10)) return false;
  const unsigned dia = 10u * cifras[0] + cifras[1];
  const unsigned mes = 10u * cifras[2] + cifras[3];
  if (dia < 1 || dia > 31 || mes < 1 || mes > 12) return false;

  unsigned suma = 0;
  for (size_t i = 0; i < 9; ++i) suma += static_cast<unsigned>(10 - i) * cifras[i];
  const unsigned resto = suma % 11;
  if (resto == 0 && cifras[9] == 0) return true;
  // Remainder 1 would need a check of 10, which no digit can hold, so such numbers depend on the
  // Luhn sum below.
  if (resto >= 2 && cifras[9] == 11 - resto) return true;

  // Older numbers were issued with a Luhn check digit instead.
  return suma_de_luhn(std::span<const uint8_t>(cifras, 10)) % 10 == 0;
}

bool forma_de_codigo_de_18(const char* bytes, size_t largo) noexcept {
  if (bytes == nullptr) return false;
  return codigo_de_dieciocho_caracteres(std::string_view(bytes, largo));
}

bool palabra_anterior_excluye(std::string_view texto, size_t posicion) {
  if (posicion > texto.size()) return false;
  const std::string palabra = palabra_anterior_plegada(texto, posicion);
  if (palabra.empty()) return false;
  const ListaDeLaCadena cadena[] = {{{}, &datos::palabras_ante_numero}};
  return palabra_en_listas(cadena, palabra);
}

void detectar_id_fiscal_aleman(std::string_view texto, const CandidatoNumerico& candidato,
                               std::vector<Tramo>& tramos) {
  if (candidato.inicio >= candidato.fin || candidato.fin > texto.size()) return;
  // Uses the candidate's own digit values; the text is read only for the context before it.
  if (!id_fiscal_aleman_valido(candidato.digitos.data(), candidato.digitos.size())) return;
  if (!frase_de_tabla_antes(texto, candidato.inicio, datos::rotulos_de_id_fiscal)) return;
  if (frase_de_tabla_antes(texto, candidato.inicio, datos::rotulos_que_excluyen_id_fiscal)) return;
  if (palabra_anterior_excluye(texto, candidato.inicio)) return;
  tramos.push_back(Tramo{candidato.inicio, candidato.fin, categoria::kDeIdFiscal, 1, 0});
}

}  // namespace motor::paises
