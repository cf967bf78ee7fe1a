/*
 * Answers the small questions that per-word number checks ask: how a word's bytes are built, and
 * whether the text before a candidate announces it. Phrase questions collect their hits in a mask,
 * over bare text or over the run, while the label question walks the word list backwards from the
 * candidate. The run is only read here; callers push the spans.
 */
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

}  // namespace



// Counts bytes, not characters: the ordinal sign takes two in UTF-8, so "Nº12" gives 3 and "º12"
// gives 2.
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

// Zero means fewer than two bytes besides hyphens: "A-1B" gives '1', "A--" gives 0.
char segundo_sin_guiones(std::string_view s) noexcept {
  size_t vistos = 0;
  for (const char c : s)
    if (c != '-' && ++vistos == 2) return c;
  return 0;
}

std::optional<std::string> cuerpo_con_puntos(std::string_view s) { return numero_con_puntos(s); }

// An empty entry or an accented initial makes the answer false; a list without entries gives true.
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


// Bits follow the order of the tables passed: with two tables and only the second found, the mask
// is 2.
uint64_t frases_antes(std::string_view texto, size_t posicion, std::initializer_list<const TablaDeFrases*> tablas) {
  uint64_t mascara = 0;
  recorrer_frases_del_texto(texto, posicion, std::span<const TablaDeFrases* const>(tablas.begin(), tablas.size()),
                            mascara, +[](uint64_t& m, size_t tabla) { return anotar_tabla_encontrada(m, tabla); });
  return mascara;
}

bool frase_antes(std::string_view texto, size_t posicion, const TablaDeFrases& tabla) {
  return frases_antes(texto, posicion, {&tabla}) != 0;
}

uint64_t frases_antes(const PasadaDeLasReglas& p, size_t posicion, std::initializer_list<const TablaDeFrases*> tablas) {
  uint64_t mascara = 0;
  recorrer_frases_del_texto(p, posicion, std::span<const TablaDeFrases* const>(tablas.begin(), tablas.size()), mascara,
                            +[](uint64_t& m, size_t tabla) { return anotar_tabla_encontrada(m, tabla); });
  return mascara;
}

bool frase_antes(const PasadaDeLasReglas& p, size_t posicion, const TablaDeFrases& tabla) {
  return frases_antes(p, posicion, {&tabla}) != 0;
}

bool etiqueta_de_linea_antes(const PasadaDeLasReglas& p, size_t i, const ListaVelada& rellenos,
                             const ListaVelada& rotulos) {
  // Clamped because the index is unsigned: word 3 reads back to word 0, word 20 to word 12.
  const size_t inferior = i < kPalabrasDeLaLinea ? 0 : i - kPalabrasDeLaLinea;
  for (size_t j = i; j-- > inferior;) {
    // Checked at each step back, so a label is accepted only when no gap up to the number holds a
    // break.
    if (!sin_salto_entre_palabras(p.texto, p.palabras, j, j + 1)) return false;
    const std::string_view w = palabra(p, j);
    // Fillers go first, so a word in both lists is skipped; the first word in neither ends the
    // search.
    if (buscar_plegado_en_lista_velada(rellenos, w)) continue;
    if (!buscar_plegado_en_lista_velada(rotulos, w)) return false;
    // A label written inside a sentence ("el documento 12.345.678 del expediente") names
    // no value of its own; one that opens its line or field, or has a colon, does.
    const std::string_view entre = p.texto.substr(p.palabras[j].fin, p.palabras[i].inicio - p.palabras[j].fin);
    // Skips spaces alone, which leaves a tab before them visible to the cell test below.
    size_t antes = p.palabras[j].inicio;
    while (antes > 0 && p.texto[antes - 1] == ' ') --antes;
    return entre.find(':') != std::string_view::npos || empieza_un_campo(p.texto, p.palabras[j].inicio) ||
           (antes > 0 && p.texto[antes - 1] == '\t');  // a cell of a tab-separated row
  }
  return false;
}

bool cifras_a_un_espacio(const PasadaDeLasReglas& p, size_t fin_anterior, size_t j) noexcept {
  if (j >= p.palabras.size()) return false;
  return cifras_tras_un_espacio(p.texto, fin_anterior, p.palabras[j].inicio, p.palabras[j].fin);
}

}  // namespace motor::latam
