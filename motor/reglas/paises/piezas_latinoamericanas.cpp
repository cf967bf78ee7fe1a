#include "motor/reglas/paises/piezas_latinoamericanas.h"

#include <cstring>

#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor::latam {

namespace {

constexpr size_t kPalabrasDeLaLinea = 8;
constexpr size_t kPalabrasDeLaClave = 4;  // the words `palabra_clave_antes` reads

bool hay_salto(std::string_view texto, size_t desde, size_t hasta) noexcept {
  return hasta > desde && std::memchr(texto.data() + desde, '\n', hasta - desde) != nullptr;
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

char segundo_sin_guiones(std::string_view s) noexcept {
  size_t vistos = 0;
  for (const char c : s)
    if (c != '-' && ++vistos == 2) return c;
  return 0;
}

std::optional<std::string> cuerpo_con_puntos(std::string_view s) { return numero_con_puntos(s); }

PalabrasAntes::PalabrasAntes(const PasadaDeLasReglas& p, size_t i) {
  const size_t inferior = i < kPalabrasDeLaClave ? 0 : i - kPalabrasDeLaClave;
  for (size_t j = i; j-- > inferior;) {
    if (hay_salto(p.texto, p.palabras[j].fin, p.palabras[j + 1].inicio)) break;
    const std::string_view w = palabra(p, j);
    palabras_[cuantas_] = w;
    ascii_[cuantas_] = todos_los_bytes(w, es_ascii);
    solo_cifras_ = solo_cifras_ && abre_con_cifra(p, j);
    ++cuantas_;
  }
}

bool PalabrasAntes::alguna_en(const ListaVelada& lista) const {
  if (lista.cuantas == 0) return false;
  for (size_t k = 0; k < cuantas_; ++k) {
    const std::string_view w = palabras_[k];
    if (w.empty()) continue;
    // Folded, a word of ASCII bytes keeps its length and its first letter (in lower case):
    // the list's own first test, read before the word is folded.
    if (ascii_[k] && (w.size() < lista.mas_corta || w.size() > lista.mas_larga ||
                      (es_letra_ascii(w[0]) && ((lista.iniciales >> ((w[0] | 0x20) - 'a')) & 1u) == 0)))
      continue;
    if (!hecha_[k]) {
      plegadas_[k] = ascii_[k] ? minusculas_ascii(w) : plegar_por_caracteres(w);
      hecha_[k] = true;
    }
    if (buscar_en_lista_velada(lista, plegadas_[k]).has_value()) return true;
  }
  return false;
}

bool contexto_antes(const PasadaDeLasReglas& p, size_t i, const ListaVelada& lista) {
  return PalabrasAntes(p, i).alguna_en(lista);
}

bool entradas_con_letra_inicial(const ListaVelada& lista) {
  return !alguna_entrada_velada(lista, [](std::string_view e) { return e.empty() || !es_letra_ascii(e[0]); });
}

std::string minusculas_ascii(std::string_view w) {
  std::string r(w);
  for (char& c : r) c = a_minuscula_ascii(c);
  return r;
}

bool abre_con_cifra(const PasadaDeLasReglas& p, size_t j) noexcept {
  const TramoDePalabra& w = p.palabras[j];
  return w.fin > w.inicio && es_cifra_ascii(p.texto[w.inicio]);
}


bool palabra_en_lista(const PasadaDeLasReglas& p, size_t j, const ListaVelada& lista) {
  return j < p.palabras.size() && buscar_plegado_en_lista_velada(lista, palabra(p, j));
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
