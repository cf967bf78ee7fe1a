#include "motor/reglas/reconocedores/reconocedor_de_telefonos.h"

#include <algorithm>
#include <array>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/independientes/busqueda_de_cifras.h"
#include "motor/reglas/paises/comprobaciones_de_portugal_alemania_y_gran_bretana.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"
#include "motor/reglas/paises/respuestas_por_ventana.h"
#include "motor/reglas/paises/senales_de_pais.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The form families, one pack bit each (see the header).
constexpr uint32_t kFormasEspanolas = kPaqueteEspanol;
constexpr uint32_t kFormasAustralianas = kPaqueteAustraliano;
constexpr uint32_t kFormasBritanicas = kPaqueteBritanico;
constexpr uint32_t kFormasAmericanas = kPaqueteEstadounidense;
constexpr uint32_t kFormasIrlandesas = kPaqueteIrlandes;
constexpr uint32_t kFormasPortuguesas = kPaquetePortugues;
constexpr uint32_t kFormasFrancesas = kPaqueteFrances;
constexpr uint32_t kFormasItalianas = kPaqueteItaliano;
constexpr uint32_t kFormasAlemanas = kPaqueteAleman;

// A word longer than this is in none of the pass's lists: the walks that read one stop there.
constexpr size_t kPalabraMasLarga = 48;

// Australian service numbers of six digits that are nobody's telephone.
constexpr std::array<uint32_t, 9> kNumerosPublicos = {131394, 131450, 132011, 132300, 132717,
                                                      132850, 132861, 132866, 136150};

void mostrar(const PasadaDeLasReglas& p, const CandidatoNumerico& candidato, bool portugues, bool ocr) {
  if (p.observador_de_telefonos != nullptr && *p.observador_de_telefonos)
    (*p.observador_de_telefonos)({candidato, p.mascara_de_paquetes, portugues, ocr});
}

bool de_la_pasada(const PasadaDeLasReglas* p, std::string_view texto) noexcept {
  return p != nullptr && p->texto.data() == texto.data() && p->texto.size() == texto.size();
}

bool senal_de_panama(std::string_view texto, const PasadaDeLasReglas* p) {
  return de_la_pasada(p, texto) ? senales_de_panama(*p) : senales_de_panama(texto);
}

bool senal_de_uruguay(std::string_view texto, const PasadaDeLasReglas* p) {
  return de_la_pasada(p, texto) ? senales_de_uruguay(*p) : senales_de_uruguay(texto);
}

// Letters and digits of this pass: ASCII ones, and from U+00AA the alphabetic and numeric
// characters.
bool alfanumerico(char32_t c) noexcept { return es_alfanumerico_ascii(c) || (c >= 0xAA && es_letra_o_cifra(c)); }

char32_t anterior(std::string_view t, size_t pos, size_t* inicio) noexcept {
  return leer_caracter_anterior(t, pos, inicio);
}

// The character before `pos` after spaces and no-break spaces, or 0 at the text's start.
char32_t antes_de_los_espacios(std::string_view t, size_t pos) noexcept {
  while (pos > 0) {
    size_t inicio = pos;
    const char32_t c = anterior(t, pos, &inicio);
    if (c != U' ' && c != 0xA0) return c;
    pos = inicio;
  }
  return 0;
}

// The position after spaces and no-break spaces from `pos`.
size_t tras_los_espacios(std::string_view t, size_t pos) noexcept {
  while (pos < t.size()) {
    if (t[pos] == ' ') {
      ++pos;
    } else if (t.substr(pos).starts_with("\u00A0")) {
      pos += 2;
    } else {
      break;
    }
  }
  return pos;
}

bool signo_de_importe(char32_t c) noexcept { return c == U'$' || c == U'%' || c == 0xA3 || c == 0x20AC; }

// The digit groups and separators of a run as written. Only the first `cuantos_grupos` and
// `cuantos_separadores` entries are ever read: every run of the scan asks for its writing,
// and the rest of the two arrays is left unwritten.
struct Escritura {
  std::array<uint8_t, 16> grupos;
  size_t cuantos_grupos = 0;
  std::array<char32_t, 16> separadores;
  size_t cuantos_separadores = 0;
  bool demasiados = false;

  bool grupos_son(std::initializer_list<uint8_t> g) const {
    return !demasiados && g.size() == cuantos_grupos && std::equal(g.begin(), g.end(), grupos.begin());
  }
  // At least one separator, all equal to `c`.
  bool separadores_todos(char32_t c) const {
    return cuantos_separadores > 0 &&
           std::all_of(separadores.begin(), separadores.begin() + cuantos_separadores, [c](char32_t x) { return x == c; });
  }
  char32_t primero() const { return cuantos_separadores > 0 ? separadores[0] : 0; }
};

// The groups and separators of [inicio, fin), added to those `e` holds.
void seguir_la_escritura(std::string_view t, size_t inicio, size_t fin, Escritura& e) {
  for (size_t i = inicio; i < fin;) {
    // A group's digits are passed in a loop of their own, and the group is counted once.
    if (es_cifra_ascii(t[i])) {
      const size_t desde = i;
      while (++i < fin && es_cifra_ascii(t[i])) {
      }
      if (e.cuantos_grupos == e.grupos.size()) e.demasiados = true;
      else e.grupos[e.cuantos_grupos++] = static_cast<uint8_t>(i - desde);
      continue;
    }
    size_t siguiente = i;
    const char32_t c = leer_caracter(t, i, &siguiente);
    if (e.cuantos_separadores == e.separadores.size()) e.demasiados = true;
    else e.separadores[e.cuantos_separadores++] = c;
    i = siguiente;
  }
}

Escritura escritura_de(std::string_view t, size_t inicio, size_t fin) {
  Escritura e;
  seguir_la_escritura(t, inicio, fin, e);
  return e;
}

// The length of the first group of digits of [inicio, fin) as `escritura_de` reads it, the
// characters before it stepped over as it steps over them; 0 for none.
size_t primer_grupo_de(std::string_view t, size_t inicio, size_t fin) {
  size_t i = inicio;
  while (i < fin && !es_cifra_ascii(t[i])) {
    size_t siguiente = i;
    leer_caracter(t, i, &siguiente);
    i = siguiente;
  }
  // The digits are read eight at a time, as far as they run: a run ends at the candidate's end
  // or before it.
  return std::min(fin_de_las_cifras(t, i), std::max(i, fin)) - i;
}

// The word of letters right after `pos` (over spaces), lower-cased, in `buffer`; empty when
// none or longer than any listed word.
std::string palabra_siguiente(std::string_view t, size_t pos) {
  size_t fin = pos;
  while (fin < t.size() && fin - pos <= kPalabraMasLarga) {
    size_t siguiente = fin;
    const char32_t c = leer_caracter(t, fin, &siguiente);
    if (!(es_letra_ascii(c) || (c >= 0x80 && es_letra(c)))) break;
    fin = siguiente;
  }
  if (fin == pos || fin - pos > kPalabraMasLarga) return {};
  return minusculas_completas(t.substr(pos, fin - pos));
}

bool en_lista(const ListaVelada& lista, std::string_view palabra) {
  const ListaDeLaCadena cadena[] = {{{}, &lista}};
  return !palabra.empty() && palabra_en_listas(cadena, palabra);
}

// Nine digits beginning 6 or 7 (Spain), ten beginning 04 (Australia), each with its pack.
bool forma_nacional_sin_irlanda(const std::vector<uint8_t>& d, uint32_t banderas) noexcept {
  const size_t n = d.size();
  if ((banderas & kFormasEspanolas) && n == 9 && (d[0] == 6 || d[0] == 7)) return true;
  return (banderas & kFormasAustralianas) && n == 10 && d[0] == 0 && d[1] == 4;
}

// Ten digits beginning 083, 085, 086, 087 or 089 (Ireland), with its pack.
bool forma_irlandesa(const std::vector<uint8_t>& d, uint32_t banderas) noexcept {
  return (banderas & kFormasIrlandesas) && d.size() == 10 && d[0] == 0 && d[1] == 8 &&
         (d[2] == 3 || d[2] == 5 || d[2] == 6 || d[2] == 7 || d[2] == 9);
}

// The phrase walk before `pos`: through the run's memory of windows when the text is the
// run's, which the other walks before the same number then read back.
bool frase_antes_en(std::string_view t, const PasadaDeLasReglas* pasada, size_t pos, const TablaDeFrases& tabla) {
  return de_la_pasada(pasada, t) ? hay_frase_antes(*pasada, pos, tabla) : hay_frase_antes(t, pos, tabla);
}

bool rotulo_aleman_antes(std::string_view t, size_t pos, const CatalogoDeReglas& catalogo,
                         const PasadaDeLasReglas* pasada) {
  return frase_antes_en(t, pasada, pos, catalogo.frases_de_telefono_de);
}

struct Extension {
  size_t inicio = 0;
  size_t cifras = 0;
};

// The run widened over the digit groups written just before it (step by step, twice at
// most, never past 15 digits).
Extension extender_a_la_izquierda(std::string_view t, size_t s, size_t n) {
  Extension x{s, n};
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    const size_t desde = x.inicio;
    if (desde == 0 || es_cifra_ascii(t[desde - 1])) break;
    // The nearest digit among the four characters before, with only spaces and one
    // connector between. Those are one byte each, so the first byte of any other character
    // ends the search, which could only find a digit past it that nothing joins.
    size_t g = desde;
    size_t conectores = 0;
    bool hallada = false;
    for (int k = 0; k < 4 && g > 0; ++k) {
      const char c = t[g - 1];
      if (es_cifra_ascii(c)) {
        hallada = true;
        break;
      }
      if (c == '(' || c == ')' || c == '-' || c == '/') ++conectores;
      else if (c != ' ') break;
      --g;
    }
    if (!hallada || conectores != 1) break;
    size_t inicio_del_grupo = g;
    size_t m = 0;
    while (inicio_del_grupo > 0) {
      const char c = t[inicio_del_grupo - 1];
      if (es_cifra_ascii(c)) {
        ++m;
        --inicio_del_grupo;
        if (x.cifras + m >= 16) break;
        continue;
      }
      if ((c == '-' || c == ' ') && inicio_del_grupo >= 2 && es_cifra_ascii(t[inicio_del_grupo - 2])) {
        --inicio_del_grupo;
        continue;
      }
      break;
    }
    if (m == 0 || x.cifras + m >= 16) break;
    x.inicio = inicio_del_grupo;
    x.cifras += m;
  }
  return x;
}

// The digits of [inicio, fin) as written.
void cifras_del_tramo(std::string_view t, size_t inicio, size_t fin, std::vector<uint8_t>& d) {
  d.clear();
  for (size_t i = inicio; i < fin; ++i)
    if (es_cifra_ascii(t[i])) d.push_back(static_cast<uint8_t>(t[i] - '0'));
}

uint64_t valor(const std::vector<uint8_t>& d) noexcept {
  uint64_t v = 0;
  for (const uint8_t x : d) v = v * 10 + x;
  return v;
}

void empujar(std::vector<Tramo>& tramos, size_t inicio, size_t fin, uint8_t categoria, uint8_t confianza) {
  tramos.push_back(Tramo{inicio, fin, categoria, confianza, 0});
}

// Runs of 6 to 8 digits: the Panamanian forms, eight-digit landlines after a label, the
// Australian 13 numbers.
// `etiquetado()` reads the label before the run, which only some of the forms ask about.
template <typename Etiquetado>
void numeros_cortos(std::string_view t, const CandidatoNumerico& c, uint32_t banderas, const CatalogoDeReglas& catalogo,
                    Etiquetado&& etiquetado, std::vector<Tramo>& tramos, const PasadaDeLasReglas* pasada) {
  const std::vector<uint8_t>& d = c.digitos;
  const size_t n = d.size();
  const size_t s = c.inicio, e = c.fin;
  // Every form of this pack is seven digits, or eight opening 2, 4 or 6: the other runs are
  // not read for their groups, their money signs or their labels.
  if ((banderas & kFormasEspanolas) && (n == 7 || (n == 8 && (d[0] == 2 || d[0] == 4 || d[0] == 6)))) {
    // Each form below is written three and four, four and four, or eight: a run whose first
    // group is none of those is not read whole. No form of the other pack has seven or
    // eight digits.
    const size_t primero = primer_grupo_de(t, s, e);
    if (n == 7 ? primero != 3 : primero != 4 && primero != 8) return;
    // A run that opens with its first group is read on from after it: that group was
    // just walked.
    Escritura w;
    if (es_cifra_ascii(t[s])) {
      w.grupos[w.cuantos_grupos++] = static_cast<uint8_t>(primero);
      seguir_la_escritura(t, s + primero, e, w);
    } else {
      w = escritura_de(t, s, e);
    }
    const bool ocho = w.grupos_son({8});
    const bool cuatro_cuatro = w.grupos_son({4, 4});
    const bool movil_panameno = n == 8 && d[0] == 6 && (ocho || cuatro_cuatro);
    const bool fijo_panameno = n == 7 && w.grupos_son({3, 4}) && etiquetado();
    size_t inicio = s;
    const char32_t antes = s > 0 ? anterior(t, s, &inicio) : 0;
    const std::string_view previo = t.substr(0, s);
    size_t tras = e;
    const char32_t despues = e < t.size() ? leer_caracter(t, e, &tras) : 0;
    const bool dinero = antes == U'$' || antes == 0x20AC || previo.ends_with("B/.") || previo.ends_with("B/") ||
                        despues == U'$' || despues == U'%';
    if (!dinero) {
      if (movil_panameno && etiquetado()) return empujar(tramos, s, e, categoria::kTelefono, 1);
      if (movil_panameno && cuatro_cuatro && senal_de_panama(t, pasada) && !palabra_antes_en_lista(t, s))
        return empujar(tramos, s, e, categoria::kTelefono, 1);
      if (fijo_panameno && senal_de_panama(t, pasada)) return empujar(tramos, s, e, categoria::kTelefono, 1);
    }
    const bool con_espacio = cuatro_cuatro && w.separadores_todos(U' ');
    if (n == 8 && (d[0] == 2 || d[0] == 4) && (ocho || con_espacio)) {
      const char32_t a = antes_de_los_espacios(t, s);
      const size_t p = tras_los_espacios(t, e);
      size_t q = p;
      const char32_t b = p < t.size() ? leer_caracter(t, p, &q) : 0;
      if (a != U'$' && a != 0x20AC && b != U'$' && b != U'%') {
        if (frase_antes_en(t, pasada, s, catalogo.frases_de_telefono)) return empujar(tramos, s, e, categoria::kTelefono, 1);
        // A bridge word between the label and the number ("Teléfono principal 2345 6789").
        const std::string_view hasta = hasta_el_ultimo_alfanumerico(t.substr(0, s));
        if (!hasta.empty()) {
          const size_t desde = hasta.size() > kPalabraMasLarga ? hasta.size() - kPalabraMasLarga : 0;
          const std::optional<size_t> corte = ultimo_no_alfanumerico(hasta.substr(desde));
          const size_t inicio_de_la_palabra = corte ? desde + *corte + 1 : desde;
          // ultimo_no_alfanumerico answers the start of that character: step over it whole.
          size_t w0 = inicio_de_la_palabra;
          while (w0 < hasta.size() && !es_frontera_de_caracter(t, w0)) ++w0;
          if ((corte || desde == 0) && w0 < hasta.size() &&
              buscar_plegado_en_lista_velada(datos::palabras_puente_de_telefono, hasta.substr(w0)) &&
              frase_antes_en(t, pasada, w0, catalogo.frases_de_telefono))
            return empujar(tramos, s, e, categoria::kTelefono, 1);
        }
      }
    }
  }
  if ((banderas & kFormasAustralianas) && n == 6 && d[0] == 1 && d[1] == 3 && e - s > 6 && etiquetado() &&
      std::find(kNumerosPublicos.begin(), kNumerosPublicos.end(), valor(d)) == kNumerosPublicos.end())
    empujar(tramos, s, e, categoria::kTelefono, 1);
}

// The rest of `etiqueta_anterior` once a label letter ends at `q`.
[[gnu::noinline]] bool etiqueta_ante_la_letra(std::string_view texto, size_t q, bool con_dos_puntos) noexcept {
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

// Most numbers have no label letter before them: the pass makes that test in its own frame.
inline bool etiqueta_de_una_letra(std::string_view texto, size_t posicion) noexcept {
  size_t q = std::min(posicion, texto.size());
  while (q > 0 && es_espacio_o_tabulador(texto[q - 1])) --q;
  const bool con_dos_puntos = q > 0 && texto[q - 1] == ':';
  while (q > 0 && texto[q - 1] == ':') --q;
  while (q > 0 && es_espacio_o_tabulador(texto[q - 1])) --q;
  if (q == 0) return false;
  const char letra = texto[q - 1];
  if (letra != 'H' && letra != 'M' && letra != 'P' && letra != 'T' && letra != 'W') return false;
  return etiqueta_ante_la_letra(texto, q, con_dos_puntos);
}

[[gnu::noinline]] bool rotulo_ante_los_dos_puntos(std::string_view texto, size_t posicion) {
  return hay_frase_antes(texto, posicion, datos::rotulos_con_dos_puntos_de_telefono);
}

// Most numbers have no colon before them: the pass makes that test in its own frame, and
// walks the phrases apart.
inline bool rotulo_tras_dos_puntos(std::string_view texto, size_t posicion) {
  size_t q = std::min(posicion, texto.size());
  while (q > 0 && es_espacio_o_tabulador(texto[q - 1])) --q;
  if (q == 0 || texto[q - 1] != ':') return false;
  return rotulo_ante_los_dos_puntos(texto, posicion);
}

}  // namespace

bool etiqueta_anterior(std::string_view texto, size_t posicion) noexcept {
  return etiqueta_de_una_letra(texto, posicion);
}

bool rotulo_con_dos_puntos_antes(std::string_view texto, size_t posicion) {
  return rotulo_tras_dos_puntos(texto, posicion);
}

bool tiene_cifras_separadas(std::string_view trozo) noexcept {
  for (size_t i = 0; i + 2 < trozo.size(); ++i)
    if (es_cifra_ascii(trozo[i]) && (trozo[i + 1] == '-' || trozo[i + 1] == ' ') && es_cifra_ascii(trozo[i + 2]))
      return true;
  return false;
}

bool aislado_entre_delimitadores(std::string_view texto, size_t inicio, size_t fin) noexcept {
  const auto delimitador = [](char32_t c) {
    return c == U'\t' || c == U'\n' || c == U'\r' || c == U'(' || c == U')' || c == U',' || c == U'.' ||
           c == U':' || c == U';' || c == U'|' || c == 0xB7 || c == 0x2022;
  };
  const char32_t antes = antes_de_los_espacios(texto, inicio);
  if (antes != 0 && !delimitador(antes)) return false;
  const size_t p = tras_los_espacios(texto, fin);
  if (p >= texto.size()) return true;
  size_t siguiente = p;
  return delimitador(leer_caracter(texto, p, &siguiente));
}

std::string_view hasta_el_ultimo_alfanumerico(std::string_view trozo) noexcept {
  size_t fin = trozo.size();
  while (fin > 0) {
    size_t inicio = fin;
    if (alfanumerico(anterior(trozo, fin, &inicio))) return trozo.substr(0, fin);
    fin = inicio;
  }
  return trozo.substr(0, 0);
}

std::optional<size_t> ultimo_no_alfanumerico(std::string_view trozo) noexcept {
  size_t fin = trozo.size();
  while (fin > 0) {
    size_t inicio = fin;
    if (!alfanumerico(anterior(trozo, fin, &inicio))) return inicio;
    fin = inicio;
  }
  return std::nullopt;
}

bool palabra_antes_en_lista(std::string_view texto, size_t posicion) noexcept {
  size_t fin = std::min(posicion, texto.size());
  while (fin > 0) {
    const char c = texto[fin - 1];
    if (c != ' ' && c != '#' && c != ',' && c != '.' && c != ':') break;
    --fin;
  }
  size_t inicio = fin;
  while (inicio > 0 && fin - inicio <= kPalabraMasLarga) {
    size_t antes = inicio;
    if (!alfanumerico(anterior(texto, inicio, &antes))) break;
    inicio = antes;
  }
  if (inicio == fin || fin - inicio > kPalabraMasLarga) return false;
  return buscar_plegado_en_lista_velada(datos::palabras_ante_numero_panameno, texto.substr(inicio, fin - inicio));
}

namespace {

enum class FormaMovil { kNinguna, kFrancia, kItalia, kAlemania, kPortugal, kAustralia, kUruguay };

// The mobile form the run's digits fit, read from their count and first digits alone.
inline FormaMovil forma_movil_de(const std::vector<uint8_t>& d, uint32_t banderas, bool portugues) noexcept {
  using Forma = FormaMovil;
  const size_t n = d.size();
  if (n < 9) return Forma::kNinguna;
  Forma forma = Forma::kNinguna;
  // The caller's switch says the text reads as Portuguese; with the Portuguese pack that
  // turns the Portuguese form on.
  const bool con_portugal = (banderas & kFormasPortuguesas) && portugues;
  if ((banderas & kFormasFrancesas) && n == 10 && d[0] == 0 && (d[1] == 6 || d[1] == 7)) forma = Forma::kFrancia;
  else if ((banderas & kFormasItalianas) && (n == 9 || n == 10) && d[0] == 3) forma = Forma::kItalia;
  else if ((banderas & kFormasAlemanas) && n >= 10 && n <= 12 && d[0] == 0 && d[1] == 1 &&
           (d[2] == 5 || d[2] == 6 || d[2] == 7))
    forma = Forma::kAlemania;
  else if (con_portugal && n == 9 && d[0] == 9 && (d[1] == 1 || d[1] == 2 || d[1] == 3 || d[1] == 6))
    forma = Forma::kPortugal;
  else if ((banderas & kFormasAustralianas) && n == 10 && d[0] == 0 && d[1] == 4) forma = Forma::kAustralia;
  else if ((banderas & kFormasEspanolas) && n == 9 && d[0] == 0 && d[1] == 9 && d[2] != 0) forma = Forma::kUruguay;
  return forma;
}

// Whether the run is written as the mobile form `forma`, with nothing beside it that rules
// it out.
[[gnu::noinline]] bool escrito_como_movil(std::string_view t, const CandidatoNumerico& c, FormaMovil forma,
                                          const PasadaDeLasReglas* pasada) {
  using Forma = FormaMovil;
  const std::vector<uint8_t>& d = c.digitos;
  const Escritura w = escritura_de(t, c.inicio, c.fin);
  if (w.demasiados) return false;
  bool escrito = false;
  switch (forma) {
    case Forma::kFrancia:
      escrito = w.grupos_son({2, 2, 2, 2, 2}) && (w.primero() == U' ' || w.primero() == U'-' || w.primero() == U'.') &&
                w.separadores_todos(w.primero());
      break;
    case Forma::kItalia:
      escrito = ((w.grupos_son({3, 7}) || w.grupos_son({3, 3, 4}) || w.grupos_son({3, 3, 3})) &&
                 w.separadores_todos(U' ')) ||
                (w.grupos_son({3, 3, 4}) && w.separadores_todos(U'.'));
      break;
    case Forma::kAlemania:
      escrito = w.cuantos_grupos == 2 && (w.grupos[0] == 4 || w.grupos[0] == 5) && w.grupos[1] >= 6 &&
                w.grupos[1] <= 8 && (w.primero() == U'/' || w.primero() == U' ') && w.separadores_todos(w.primero());
      break;
    case Forma::kPortugal:
      escrito = w.grupos_son({3, 3, 3}) && w.separadores_todos(U' ');
      break;
    case Forma::kAustralia:
      escrito = w.grupos_son({4, 3, 3}) && w.separadores_todos(U' ');
      break;
    case Forma::kUruguay:
      escrito = (w.grupos_son({3, 3, 3}) && (w.primero() == U'-' || w.primero() == U' ') &&
                 w.separadores_todos(w.primero())) ||
                (w.grupos_son({9}) && w.cuantos_separadores == 0 && senal_de_uruguay(t, pasada));
      break;
    case Forma::kNinguna:
      break;
  }
  if (!escrito) return false;
  if (forma == Forma::kPortugal && paises::nif_portugues_valido(d.data(), d.size())) return false;  // a tax number

  if (signo_de_importe(antes_de_los_espacios(t, c.inicio))) return false;
  const size_t p = tras_los_espacios(t, c.fin);
  if (p < t.size()) {
    size_t siguiente = p;
    if (signo_de_importe(leer_caracter(t, p, &siguiente))) return false;
  }
  const std::string despues = palabra_siguiente(t, p);
  if (en_lista(datos::unidades_tras_numero_no_telefonico, despues) ||
      en_lista(datos::sustantivos_tras_numero_no_telefonico, despues))
    return false;
  if (en_lista(datos::palabras_ante_numero, palabra_anterior_plegada(t, c.inicio))) return false;
  return true;
}

// Most runs fit no mobile form by their digits: the pass asks that in its own frame, and
// reads the writing apart.
inline bool movil_del_pais(std::string_view t, const CandidatoNumerico& c, uint32_t banderas, bool extendido,
                           bool portugues, const PasadaDeLasReglas* pasada) {
  const FormaMovil forma = forma_movil_de(c.digitos, banderas, portugues);
  return forma != FormaMovil::kNinguna && !extendido && escrito_como_movil(t, c, forma, pasada);
}

}  // namespace

bool formato_movil_del_pais(std::string_view t, const CandidatoNumerico& c, uint32_t banderas, bool extendido,
                            bool portugues, const PasadaDeLasReglas* pasada) {
  return movil_del_pais(t, c, banderas, extendido, portugues, pasada);
}

namespace {

// The label questions a run's candidates ask, told apart where their answers are kept.
enum : uint32_t { kFraseDeTelefono, kRotuloAleman };

// The pass; `respuestas`, when given, keeps the answers of the label phrases by the bytes of
// their windows, for the run whose text `t` is.
void detectar(std::string_view t, const CandidatoNumerico& c, uint32_t banderas, const CatalogoDeReglas& catalogo,
              bool portugues, std::vector<Tramo>& tramos, const PasadaDeLasReglas* pasada, bool rotulado_siempre,
              RespuestasPorVentana* respuestas) {
  const std::vector<uint8_t>& d = c.digitos;
  const size_t n = d.size();
  if (n < 6 || n > 15 || c.inicio > c.fin || c.fin > t.size()) return;
  const size_t s = c.inicio, e = c.fin;

  const bool mas_directo = s > 0 && t[s - 1] == '+';
  const bool mas_espaciado = s >= 2 && t[s - 2] == '+' && t[s - 1] == ' ' && (s == 2 || !es_alfanumerico_ascii(t[s - 3]));
  const bool con_mas = mas_directo || mas_espaciado;

  // A British mobile written with its country code and no plus: 447xxx or 00447xxx.
  if (!con_mas || s == 0) {
    if ((n == 12 && d[0] == 4 && d[1] == 4 && d[2] == 7 && d[3] != 0) ||
        (n == 14 && d[0] == 0 && d[1] == 0 && d[2] == 4 && d[3] == 4 && d[4] == 7 && d[5] != 0))
      return empujar(tramos, s, e, categoria::kTelefono, 1);
  }

  const bool con_portugues = banderas & kFormasPortuguesas;
  const bool con_aleman = banderas & kFormasAlemanas;
  // The two phrase walks depend on their windows' bytes alone: a run that repeats its
  // lines asks them of the same bytes again and again.
  const auto frase_de_telefono = [&](size_t posicion) -> bool {
    const auto leer = [&] {
      return frase_de_tablas_antes(t, posicion, catalogo.frases_de_telefono,
                                   con_portugues ? &catalogo.frases_de_telefono_pt : nullptr);
    };
    if (respuestas == nullptr) return leer();
    return respuestas->responder(t, posicion, kFraseDeTelefono, true, [&] { return uint64_t{leer()}; }) != 0;
  };
  const auto rotulo_aleman = [&](size_t posicion) -> bool {
    if (respuestas == nullptr) return rotulo_aleman_antes(t, posicion, catalogo, pasada);
    return respuestas->responder(t, posicion, kRotuloAleman, false, [&] {
             return uint64_t{rotulo_aleman_antes(t, posicion, catalogo, pasada)};
           }) != 0;
  };
  // The label walk is the dearest test of the pass, and many short runs are turned away on
  // their shape alone: it is made the first time a form asks, and kept.
  int8_t rotulo = rotulado_siempre ? 1 : -1;
  const auto etiquetado = [&]() -> bool {
    if (rotulo < 0)
      rotulo = frase_de_telefono(s) ||
               (con_aleman && rotulo_aleman(s) &&
                (d[0] == 0 ||
                 !en_lista(datos::palabras_que_anulan_el_rotulo_de_telefono, palabra_anterior_plegada(t, s)))) ||
               etiqueta_de_una_letra(t, s) || (con_portugues && rotulo_tras_dos_puntos(t, s));
    return rotulo > 0;
  };

  // Groups split off before the run: a country or area code, a trunk digit in parentheses.
  bool extendido = false;
  const Extension x = extender_a_la_izquierda(t, s, n);
  if (x.inicio != s && x.cifras >= 9 && x.cifras <= 15) {
    extendido = true;
    const size_t ni = x.inicio;
    const bool mas_delante = ni > 0 && t[ni - 1] == '+';
    size_t parentesis_de = 0;  // digits in the parentheses before the new start, 0 for none
    if (ni > 0 && t[ni - 1] == '(' && (ni == 1 || !alfanumerico_antes(t, ni - 1))) {
      size_t k = ni;
      while (k < e && es_cifra_ascii(t[k])) ++k;
      if (k - ni >= 2 && k - ni <= 4 && k < t.size() && t[k] == ')') parentesis_de = k - ni;
    }
    std::vector<uint8_t> todas;
    cifras_del_tramo(t, ni, e, todas);
    bool nacional = false;
    if (todas.size() == 10 && parentesis_de > 0) {
      if ((banderas & kFormasAustralianas) && parentesis_de == 2 && todas[0] == 0 &&
          (todas[1] == 2 || todas[1] == 3 || todas[1] == 7 || todas[1] == 8))
        nacional = true;
      if ((banderas & kFormasAmericanas) && parentesis_de == 3 && todas[0] >= 2 && todas[3] >= 2) nacional = true;
    }
    const bool aceptado = frase_de_telefono(ni) || (con_aleman && rotulo_aleman(ni)) ||
                          (con_portugues && rotulo_tras_dos_puntos(t, ni)) || con_mas || mas_delante || nacional ||
                          etiquetado();
    if (aceptado) {
      const size_t inicio = (mas_delante || parentesis_de > 0) ? ni - 1 : ni;
      return empujar(tramos, inicio, e, categoria::kTelefono, 1);
    }
  }

  if (n < 9) return numeros_cortos(t, c, banderas, catalogo, etiquetado, tramos, pasada);

  if (n == 10 && valor(d) == 1300558181) return;
  // Nine digits written ddd-dd-dddd or ddd dd dddd: an identifier, not a telephone.
  if (n == 9 && !con_mas && e - s == 11 && s + 11 <= t.size()) {
    const char a = t[s + 3], b = t[s + 6];
    if (a == b && (a == '-' || a == ' ') && !etiquetado()) return empujar(tramos, s, s + 11, categoria::kIdentificador, 1);
  }
  const bool nacional_sin_irlanda = forma_nacional_sin_irlanda(d, banderas);
  const bool nacional = nacional_sin_irlanda || forma_irlandesa(d, banderas);
  const bool movil = movil_del_pais(t, c, banderas, extendido, portugues, pasada);
  const size_t inicio = mas_espaciado ? s - 2 : mas_directo ? s - 1 : s;
  const auto confianza = [&]() -> uint8_t {
    if (con_mas || movil || etiquetado()) return 1;
    return tiene_cifras_separadas(t.substr(s, e - s)) && aislado_entre_delimitadores(t, s, e) ? 1 : 0;
  };
  if ((banderas & kFormasBritanicas) && n == 11 && d[0] == 0 && d[1] == 7)
    return empujar(tramos, inicio, e, categoria::kTelefono, confianza());
  if (banderas & kFormasIrlandesas) {
    if (movil || nacional || con_mas || etiquetado()) empujar(tramos, inicio, e, categoria::kTelefono, confianza());
    return;
  }
  if (con_mas) return empujar(tramos, inicio, e, categoria::kTelefono, 1);
  if (movil || nacional_sin_irlanda || etiquetado()) empujar(tramos, inicio, e, categoria::kTelefono, confianza());
}

}  // namespace

void detectar_telefonos(std::string_view t, const CandidatoNumerico& c, uint32_t banderas,
                        const CatalogoDeReglas& catalogo, bool portugues, std::vector<Tramo>& tramos,
                        const PasadaDeLasReglas* pasada, bool rotulado_siempre) {
  detectar(t, c, banderas, catalogo, portugues, tramos, pasada, rotulado_siempre, nullptr);
}

void detectar_telefonos_rotulados(std::string_view texto, const CandidatoNumerico& candidato, uint32_t banderas,
                                  const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                                  const PasadaDeLasReglas* pasada) {
  detectar_telefonos(texto, candidato, banderas, catalogo, false, tramos, pasada, true);
}

void reconocer_telefono(PasadaDeLasReglas& p, const CandidatoNumerico& candidato, bool texto_portugues) {
  mostrar(p, candidato, texto_portugues, false);
  detectar_telefonos(p.texto, candidato, p.mascara_de_paquetes, p.catalogo, texto_portugues, p.tramos, &p);
}

void reconocer_telefono(PasadaDeLasReglas& p, const CandidatoNumerico& candidato, bool texto_portugues,
                        RespuestasPorVentana& respuestas) {
  mostrar(p, candidato, texto_portugues, false);
  detectar(p.texto, candidato, p.mascara_de_paquetes, p.catalogo, texto_portugues, p.tramos, &p, false, &respuestas);
}

void reconocer_telefono_en_modo_ocr(PasadaDeLasReglas& p, const CandidatoNumerico& candidato) {
  mostrar(p, candidato, false, true);
  detectar_telefonos_rotulados(p.texto, candidato, p.mascara_de_paquetes, p.catalogo, p.tramos, &p);
}

}  // namespace motor
