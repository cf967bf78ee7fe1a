#include "motor/reglas/idiomas/reconocedores_por_ficha.h"

#include <algorithm>
#include <optional>

#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/idiomas/empresas_del_pase_ingles.h"
#include "motor/reglas/idiomas/frases_desde_token.h"
#include "motor/reglas/idiomas/rachas_de_mayusculas.h"
#include "motor/reglas/idiomas/siglas_societarias.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

using Fichas = std::span<const TramoDePalabra>;

constexpr std::string_view kAntesDeForma[] = {" ", ", ", ",  "};

bool tiene_minuscula_ascii(std::string_view w) noexcept {
  for (const char c : w)
    if (c >= 'a' && c <= 'z') return true;
  return false;
}

void anadir(std::vector<Tramo>& tramos, size_t inicio, size_t fin, uint8_t categoria) {
  if (inicio >= fin) return;
  if (!tramos.empty() && tramos.back().inicio == inicio && tramos.back().fin == fin &&
      tramos.back().categoria == categoria)
    return;
  tramos.push_back(Tramo{inicio, fin, categoria, 1, 0});
}

bool en_tabla(const TablaDeHuellas32& tabla, std::string_view w) noexcept {
  return buscar_huella_de_palabra(tabla, w).encontrada;
}

bool es_nombre_de_pila(std::string_view w) noexcept {
  return en_tabla(datos::huellas_de_nombres_que_abren, w) || en_tabla(datos::huellas_de_nombres_de_pila, w);
}

bool es_palabra_de_nombre(std::string_view w) noexcept {
  return es_nombre_de_pila(w) || en_tabla(datos::huellas_de_apellidos, w) ||
         en_tabla(datos::huellas_de_apellidos_en_pareja, w) || en_tabla(datos::huellas_de_otras_palabras_de_nombre, w);
}

// One space of any width: the run of a name in capitals does not cross a line or a comma.
// Nearly every gap asked is one plain space, told from its one byte; the word after it is
// read, and its offsets checked, right after.
bool un_espacio(std::string_view texto, Fichas f, size_t k) noexcept {
  const size_t fin = f[k - 1].fin;
  if (f[k].inicio == fin + 1 && fin < texto.size() && texto[fin] == ' ') return true;
  return coincide_con_espacios_flexibles(hueco_entre_palabras(texto, f[k - 1], f[k]), " ");
}

}  // namespace

void reconocer_empresa_por_forma_juridica(std::string_view texto, Fichas f, size_t k, std::vector<Tramo>& tramos) {
  if (k == 0 || k >= f.size()) return;
  const std::string_view t = texto_de_la_palabra(texto, f, k);
  if (t.size() < 2 || t.size() > 13 || !es_letra_ascii(static_cast<unsigned char>(t[0])) || !es_sigla_societaria(t))
    return;
  reconocer_empresa_ante_sigla(texto, f, k, tramos);
}

void reconocer_empresa_ante_sigla(std::string_view texto, Fichas f, size_t k, std::vector<Tramo>& tramos) {
  const std::string_view t = texto_de_la_palabra(texto, f, k);
  // Nearly every legal form follows its name after a space or a comma and a space: those
  // gaps are told from their bytes, and only another gap is looked at for quotes.
  const std::string_view hueco = hueco_entre_palabras(texto, f[k - 1], f[k]);
  const bool hueco_comun = hueco == " " || hueco == ", " || hueco == ",  ";
  if (!hueco_comun && !separador_antes_del_token(texto, f, k, kAntesDeForma)) return;
  const bool mayusculas = es_palabra_en_mayusculas(texto_de_la_palabra(texto, f, k - 1));
  const std::optional<size_t> primera = inicio_de_nombre_de_empresa(texto, f, k - 1, 5, mayusculas);
  if (!primera) return;
  // A house number before the name leaves the street words out of it.
  const InicioTrasNumero inicio = inicio_de_empresa_tras_numero(texto, f, *primera, k);
  if (!inicio.antes_del_limite || inicio.indice >= k) return;
  // A form has at most 13 bytes: a plain walk costs less than a call to look for the stop.
  const bool con_punto = std::any_of(t.begin(), t.end(), [](char c) { return c == '.'; });
  size_t fin = f[k].fin;
  if ((con_punto || tiene_minuscula_ascii(t)) && fin < texto.size() && texto[fin] == '.') ++fin;
  if (con_punto) fin = sufijo_de_capital_variable(texto, fin);
  anadir(tramos, f[inicio.indice].inicio, fin, categoria::kOrganizacion);
}

bool abre_nombre_en_mayusculas(std::string_view w) noexcept { return es_nombre_de_pila(w) && !es_palabra_comun(w); }

void reconocer_nombres_en_mayusculas(std::string_view texto, Fichas f, size_t k, std::vector<Tramo>& tramos) {
  if (k >= f.size()) return;
  const std::string_view t = texto_de_la_palabra(texto, f, k);
  if (!es_palabra_en_mayusculas(t)) return;
  // Only the run's first word answers.
  if (k > 0 && un_espacio(texto, f, k) && es_palabra_en_mayusculas(texto_de_la_palabra(texto, f, k - 1))) return;
  if (!abre_nombre_en_mayusculas(t)) return;
  size_t ultima = k;
  while (ultima + 1 < f.size() && un_espacio(texto, f, ultima + 1) &&
         es_palabra_en_mayusculas(texto_de_la_palabra(texto, f, ultima + 1))) {
    ++ultima;
    if (ultima - k >= 4) return;  // five capitals in a row: a heading, not a name
    const std::string_view w = texto_de_la_palabra(texto, f, ultima);
    if (!es_palabra_de_nombre(w) || es_palabra_comun(w)) return;
  }
  if (ultima == k) return;
  // "JUAN PÉREZ GARCÍA S.L." names a company.
  if (ultima + 1 < f.size() && es_forma_juridica(texto_de_la_palabra(texto, f, ultima + 1))) return;
  anadir(tramos, f[k].inicio, f[ultima].fin, categoria::kPersona);
}

}  // namespace motor
