#include "motor/reglas/paises/piezas_latinoamericanas.h"

#include <cstring>

#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor::latam {

namespace {

constexpr size_t kPalabrasDeLaLinea = 8;
constexpr size_t kPalabrasDeLaClave = 4;  // the words `palabra_clave_antes` reads

bool hay_salto(std::string_view texto, size_t desde, size_t hasta) noexcept {
  return hasta > desde && std::memchr(texto.data() + desde, '\n', hasta - desde) != nullptr;
}

// Whether word j is made of ASCII letters and digits alone: folded for a list lookup it is
// then exactly its form in the run's memo of folded words, made once for all the rows.
bool de_letras_y_cifras_ascii(const PasadaDeLasReglas& p, size_t j) noexcept {
  constexpr uint16_t kOtros = kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoMayuscula | kRasgoMinuscula);
  return p.formas.size() == p.palabras.size() && (p.formas[j].rasgos & kOtros) == 0;
}

}  // namespace

std::string_view palabra(const PasadaDeLasReglas& p, size_t i) noexcept { return texto_de_la_palabra(p.texto, p.palabras[i]); }


size_t largo_del_prefijo(std::string_view w) noexcept {
  if (w.starts_with("N\xC2\xBA") || w.starts_with("n\xC2\xBA")) return 3;
  if (w.starts_with("\xC2\xBA")) return 2;
  return 0;
}

std::string sin_guiones(std::string_view s) {
  std::string r;
  for (const char c : s)
    if (c != '-') r.push_back(c);
  return r;
}

std::optional<std::string> cuerpo_con_puntos(std::string_view s) { return numero_con_puntos(s); }

bool contexto_antes(const PasadaDeLasReglas& p, size_t i, const ListaVelada& lista) {
  // The walk of `palabra_clave_antes`, each word looked up through the memo when it can be.
  const size_t inferior = i < kPalabrasDeLaClave ? 0 : i - kPalabrasDeLaClave;
  for (size_t j = i; j-- > inferior;) {
    if (hay_salto(p.texto, p.palabras[j].fin, p.palabras[j + 1].inicio)) return false;
    if (palabra_en_lista(p, j, lista)) return true;
  }
  return false;
}

bool entradas_con_letra_inicial(const ListaVelada& lista) {
  return !alguna_entrada_velada(lista, [](std::string_view e) { return e.empty() || !es_letra_ascii(e[0]); });
}

bool abre_con_cifra(const PasadaDeLasReglas& p, size_t j) noexcept {
  const TramoDePalabra& w = p.palabras[j];
  return w.fin > w.inicio && es_cifra_ascii(p.texto[w.inicio]);
}

bool solo_cifras_antes(const PasadaDeLasReglas& p, size_t i) noexcept {
  const size_t inferior = i < kPalabrasDeLaClave ? 0 : i - kPalabrasDeLaClave;
  for (size_t j = i; j-- > inferior;) {
    if (hay_salto(p.texto, p.palabras[j].fin, p.palabras[j + 1].inicio)) return true;
    if (!abre_con_cifra(p, j)) return false;
  }
  return true;
}

bool palabra_en_lista(const PasadaDeLasReglas& p, size_t j, const ListaVelada& lista) {
  if (j >= p.palabras.size()) return false;
  if (de_letras_y_cifras_ascii(p, j))
    return lista.cuantas != 0 && p.palabras[j].fin > p.palabras[j].inicio &&
           buscar_en_lista_velada(lista, p.palabra_plegada(j)).has_value();
  return buscar_plegado_en_lista_velada(lista, palabra(p, j));
}

uint64_t frases_antes(std::string_view texto, size_t posicion, std::initializer_list<const TablaDeFrases*> tablas) {
  uint64_t mascara = 0;
  recorrer_frases_del_texto(texto, posicion, std::span<const TablaDeFrases* const>(tablas.begin(), tablas.size()),
                            mascara, +[](uint64_t& m, size_t tabla) { return anotar_tabla_encontrada(m, tabla); });
  return mascara;
}

bool frase_antes(std::string_view texto, size_t posicion, const TablaDeFrases& tabla) {
  return frases_antes(texto, posicion, {&tabla}) != 0;
}

bool etiqueta_de_linea_antes(const PasadaDeLasReglas& p, size_t i, const ListaVelada& rellenos,
                             const ListaVelada& rotulos) {
  const size_t inferior = i < kPalabrasDeLaLinea ? 0 : i - kPalabrasDeLaLinea;
  for (size_t j = i; j-- > inferior;) {
    if (hay_salto(p.texto, p.palabras[j].fin, p.palabras[j + 1].inicio)) return false;
    const std::string_view w = palabra(p, j);
    if (buscar_plegado_en_lista_velada(rellenos, w)) continue;
    if (!buscar_plegado_en_lista_velada(rotulos, w)) return false;
    // A label written inside a sentence ("el documento 12.345.678 del expediente") names
    // no value of its own; one that opens its line or field, or has a colon, does.
    const std::string_view entre = p.texto.substr(p.palabras[j].fin, p.palabras[i].inicio - p.palabras[j].fin);
    size_t antes = p.palabras[j].inicio;
    while (antes > 0 && p.texto[antes - 1] == ' ') --antes;
    return entre.find(':') != std::string_view::npos || empieza_un_campo(p.texto, p.palabras[j].inicio) ||
           (antes > 0 && p.texto[antes - 1] == '\t');  // a cell of a tab-separated row
  }
  return false;
}

bool alfanumerico_ascii_alrededor(std::string_view texto, size_t inicio, size_t fin) noexcept {
  return (inicio > 0 && es_alfanumerico_ascii(texto[inicio - 1])) ||
         (fin < texto.size() && es_alfanumerico_ascii(texto[fin]));
}

bool cifras_a_un_espacio(const PasadaDeLasReglas& p, size_t fin_anterior, size_t j) noexcept {
  if (j >= p.palabras.size()) return false;
  return cifras_tras_un_espacio(p.texto, fin_anterior, p.palabras[j].inicio, p.palabras[j].fin);
}

}  // namespace motor::latam
