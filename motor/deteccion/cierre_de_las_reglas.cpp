#include "motor/deteccion/cierre_de_las_reglas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/orden_de_tramos.h"
#include "motor/deteccion/orquestador.h"
#include "motor/reglas/organizaciones/organizaciones.h"
#include "motor/deteccion/solapes.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/personas/personas_externas.h"
#include "motor/reglas/reconocedores/cola_de_direccion.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/reglas/reconocedores/referencias_oficiales.h"
#include "motor/reglas/reconocedores/terminos_sin_mayusculas.h"
#include "motor/reglas/transversales/completar_direcciones.h"
#include "motor/reglas/transversales/listas_y_tramos_abiertos.h"
#include "motor/reglas/transversales/nombres_de_correos_y_repetidos.h"
#include "motor/reglas/transversales/nombres_y_empresas_del_cierre.h"
#include "motor/reglas/transversales/nombres/pruebas_del_repaso.h"
#include "motor/reglas/transversales/texto_en_ascii.h"

namespace motor {
namespace {

// The code the stages push when the kind of a span is settled only by the closing stage.
constexpr uint8_t kCategoriaPorAsentar = categoria::kPendiente;

bool antes_por_posicion(const Tramo& a, const Tramo& b) {
  return a.inicio != b.inicio ? a.inicio < b.inicio : a.fin < b.fin;
}

// ---- Gates ----------------------------------------------------------------------------

bool hay_candidatos(const PasadaDeLasReglas& p) { return !p.candidatos.empty(); }

bool contiene_frase_de_empresa_en_ascii(const PasadaDeLasReglas& p);
bool contiene_frase_de_empresa_en_minusculas(const PasadaDeLasReglas& p, std::string_view minusculas);
bool alguna_frase_con_sus_bytes(const std::array<bool, 256>& bytes);

bool tiene_letra_ascii(std::string_view texto) noexcept {
  return std::any_of(texto.begin(), texto.end(), [](char c) { return es_letra_ascii(static_cast<unsigned char>(c)); });
}

// Which bytes the text's lower-cased form (minusculas_completas) holds: each character's
// lower case is its own, so a character met right before is not lowered again.
std::array<bool, 256> bytes_en_minusculas(std::string_view texto) {
  std::array<bool, 256> bytes{};
  char32_t ultimo = 0;
  std::string bajado;
  for (size_t i = 0; i < texto.size();) {
    const auto b = static_cast<unsigned char>(texto[i]);
    if (b < 0x80) {
      bytes[static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(b)))] = true;
      ++i;
      continue;
    }
    const char32_t c = leer_caracter(texto, i, &i);
    if (c == ultimo) continue;
    ultimo = c;
    char32_t m[3];
    const size_t n = minuscula_completa(c, m);
    bajado.clear();
    for (size_t k = 0; k < n; ++k) anadir_utf8(bajado, m[k]);
    for (const char x : bajado) bytes[static_cast<unsigned char>(x)] = true;
  }
  return bytes;
}

// The company-phrase step reads offsets of the lower-cased text as offsets of the text,
// so it runs only where lower-casing kept every byte in place. An ASCII text lower-cases
// byte for byte, in place: it is searched through its bytes lowered as they are read, and
// its lower-cased copy is made only for the step, when a phrase is there.
bool hay_frase_de_empresa(const PasadaDeLasReglas& p) {
  if (es_ascii_puro(p.texto)) return contiene_frase_de_empresa_en_ascii(p);
  // A text without an ASCII letter is mostly of a few characters written again and again:
  // the bytes of its lower-cased form are learnt from each character once, and the form is
  // made only when some phrase has all its bytes among them.
  if (!tiene_letra_ascii(p.texto) && !alguna_frase_con_sus_bytes(bytes_en_minusculas(p.texto))) return false;
  const std::string& m = p.texto_en_minusculas();
  return m.size() == p.texto.size() && contiene_frase_de_empresa_en_minusculas(p, m);
}

// ---- Steps ----------------------------------------------------------------------------

void nombre_de_la_cabecera(PasadaDeLasReglas& p) { nombre_del_encabezado(p.texto, p.lista()); }
void formas_de_empresa(PasadaDeLasReglas& p) { formas_de_empresa_tras_personas(p.texto, p.lista()); }
void sufijos_juridicos(PasadaDeLasReglas& p) { sufijos_juridicos_tras_nombres(p.texto, p.lista()); }
void nombres_ante_frases_de_empresa(PasadaDeLasReglas& p);
void personas_tras_empresas(PasadaDeLasReglas& p) { nombres_tras_empresa_y_coma(p.texto, p.lista()); }

// The run's words are cut much as the recogniser's: it takes most of its words from them,
// and their numbers where a walk has numbered their spellings.
void paso_de_organizaciones(PasadaDeLasReglas& p) {
  PalabrasDeLaPasada pasada{p.palabras, p.formas, {}, 0};
  if (const NumeracionDePalabras* n = p.numeracion_hecha()) {
    pasada.numeros = std::span<const uint32_t>(n->numeros.data(), n->numeros.size());
    pasada.distintas = n->distintas;
  }
  detectar_organizaciones(p.texto, p.mascara_de_paquetes, p.tramos, &p.saltos_de_linea(), &pasada);
}

void tomar_instantaneas(PasadaDeLasReglas& p) {
  p.candidatos.clear();
  for (const Tramo& t : p.tramos)
    if (categoria_no_especial(t.categoria)) p.candidatos.push_back(t);
  p.limites_externos.clear();
  if (p.rangos.de_direccion_posible.empty()) return;
  for (const Tramo& t : p.tramos)
    if (t.categoria == categoria::kPersona || t.categoria == categoria::kOrganizacion)
      p.limites_externos.push_back({t.inicio, t.fin});
}

void filtrar_apagadas(PasadaDeLasReglas& p) {
  if (p.apagadas.vacio() || p.tramos.empty()) return;
  std::erase_if(p.tramos, [&](const Tramo& t) { return p.apagadas.contiene(t.categoria); });
}

// The spans of other kinds, by start, with the furthest end reached by any of them up to
// each: whether one overlaps a stretch is two binary searches.
class OtrosTramos {
 public:
  explicit OtrosTramos(const std::vector<Tramo>& tramos) {
    for (const Tramo& t : tramos)
      if (t.categoria != categoria::kDireccion) rangos_.push_back({t.inicio, t.fin});
    std::sort(rangos_.begin(), rangos_.end(), [](const RangoDeBytes& a, const RangoDeBytes& b) { return a.inicio < b.inicio; });
    uint64_t maximo = 0;
    for (const RangoDeBytes& r : rangos_) fines_.push_back(maximo = std::max(maximo, r.fin));
  }
  bool tocan(uint64_t desde, uint64_t hasta) const {
    const auto primero = std::lower_bound(rangos_.begin(), rangos_.end(), hasta,
                                          [](const RangoDeBytes& r, uint64_t h) { return r.inicio < h; });
    const size_t antes = static_cast<size_t>(primero - rangos_.begin());
    return antes > 0 && fines_[antes - 1] > desde;
  }

 private:
  std::vector<RangoDeBytes> rangos_;
  std::vector<uint64_t> fines_;
};

// A block read up over the lines above an address ("Dear Mr Smith,\n\nFlat 4, 22 Baker
// Street\nLondon NW1 6XE") overlaps the name or salutation found there and would lose whole
// to it in the overlap merge: it starts instead on its first line that touches no other
// span. Only the span's own bytes are read.
template <typename Otros>
void empezar_tras_las_lineas_ocupadas(std::string_view texto, Otros&& otros, Tramo& t) {
  for (;;) {
    const std::string_view resto = texto.substr(t.inicio, t.fin - t.inicio);
    const size_t salto = resto.find('\n');
    if (salto == std::string_view::npos || !otros().tocan(t.inicio, t.inicio + salto)) return;
    const size_t siguiente = resto.find_first_not_of(" \t\r\n", salto);
    if (siguiente == std::string_view::npos) return;
    t.inicio += siguiente;
  }
}

// Every address span runs on over the parts written after it: first without floors and
// counties, then with them, the longer end kept only where it swallows nothing but
// addresses.
void alargar_las_direcciones(PasadaDeLasReglas& p) {
  if (std::none_of(p.tramos.begin(), p.tramos.end(), [](const Tramo& t) { return t.categoria == categoria::kDireccion; }))
    return;
  // The other spans are indexed on the first question: most addresses ask none. The index
  // is of the spans as they stand then; only address spans change below, and it leaves
  // those out.
  std::optional<OtrosTramos> indice;
  auto otros = [&]() -> const OtrosTramos& {
    if (!indice) indice.emplace(p.tramos);
    return *indice;
  };
  const SaltosDeLinea& saltos = p.saltos_de_linea();
  for (Tramo& t : p.tramos) {
    if (t.categoria != categoria::kDireccion || !tramo_en_el_texto(p.texto, t)) continue;
    empezar_tras_las_lineas_ocupadas(p.texto, otros, t);
    const FinesDeDireccion fines =
        alargar_direccion_de_las_dos_maneras(p.texto, saltos, t.fin, datos::huellas_de_pisos_y_puertas);
    const FinDeDireccion& primero = fines.sin;
    const FinDeDireccion& segundo = fines.con;
    t.fin = primero.fin;
    if (segundo.fin > primero.fin && !otros().tocan(primero.fin, segundo.fin)) t.fin = segundo.fin;
  }
}

void montar_el_resultado(PasadaDeLasReglas& p) {
  p.resultado.tramos = std::move(p.tramos);
  p.resultado.entradas_de_nombres = std::move(p.entradas_de_nombres);
  p.resultado.rangos_de_nombres_revisados.clear();
  p.resultado_montado = true;
}

// A bulletin reference opens with BOE or BORME, so a span in the text without "BO" in it is
// none and is not read further.
bool puede_ser_referencia_de_boletin(std::string_view texto, const Tramo& t) {
  return t.inicio > t.fin || t.fin > texto.size() || texto.substr(t.inicio, t.fin - t.inicio).find("BO") != std::string_view::npos;
}

void montar_fusionar_y_quitar_referencias_oficiales(PasadaDeLasReglas& p) {
  montar_el_resultado(p);
  std::vector<Tramo>& lista = p.resultado.tramos;
  resolver_tramos_solapados(lista);
  // A bulletin reference is read inside the text: one without "BO" anywhere, as most are,
  // has none, and its spans are not asked one by one.
  if (p.texto.find("BO") != std::string_view::npos)
    std::erase_if(lista, [&](const Tramo& t) {
      return puede_ser_referencia_de_boletin(p.texto, t) && !no_es_referencia_de_boletin(p.texto, t.inicio, t.fin);
    });
  // The text is searched for the parliament's phrases only when some span has the shape of a
  // file number, the one kind of span they take away.
  const auto expediente = [&](const Tramo& t) { return !no_es_expediente_parlamentario(p.texto, t); };
  if (std::any_of(lista.begin(), lista.end(), expediente) && es_texto_parlamentario(p.texto))
    std::erase_if(lista, expediente);
}

// A span whose kind was left open takes the kind of highest priority among the spans the
// passes had found with exactly its bounds (the lower code between equals).
void asentar_por_prioridad(PasadaDeLasReglas& p) {
  // Most runs leave no kind open: then the candidates need no sorting.
  if (std::none_of(p.lista().begin(), p.lista().end(), [](const Tramo& t) { return t.categoria == kCategoriaPorAsentar; }))
    return;
  std::vector<Tramo> grupos = p.candidatos;
  std::stable_sort(grupos.begin(), grupos.end(), antes_por_posicion);
  for (Tramo& t : p.lista()) {
    if (t.categoria != kCategoriaPorAsentar) continue;
    const auto [desde, hasta] = std::equal_range(grupos.begin(), grupos.end(), t, antes_por_posicion);
    if (desde == hasta) continue;
    const Tramo* mejor = &*desde;
    for (auto m = desde + 1; m != hasta; ++m) {
      const uint8_t pm = prioridad_de_categoria(m->categoria), pb = prioridad_de_categoria(mejor->categoria);
      if (pm > pb || (pm == pb && m->categoria < mejor->categoria)) mejor = &*m;
    }
    t.categoria = mejor->categoria;
  }
}

void ajustar_personas_y_revisados(PasadaDeLasReglas& p) {
  ajustar_personas_externas(p.texto, p.lista());
  p.resultado.rangos_de_nombres_revisados = std::move(p.rangos.de_nombres_revisados);
}

void nombres_de_los_correos(PasadaDeLasReglas& p) { nombres_escritos_en_correos(p.texto, p.lista()); }

// The values and places the step looked for are kept for the listed values' search of the
// same text, which looks for many of them again.
void valores_repetidos(PasadaDeLasReglas& p) {
  otras_apariciones_de_valores(p.texto, p.lista(), &p.resultado.valores_buscados);
}

void linea_de_pueblo(PasadaDeLasReglas& p) { linea_de_pueblo_tras_direccion(p.texto, p.lista()); }

void completar_las_direcciones(PasadaDeLasReglas& p) { completar_direcciones(p.texto, p.lista()); }

void terminos_en_cualquier_caja(PasadaDeLasReglas& p) {
  buscar_terminos_sin_mayusculas(p.texto, p.lista());
}

// The closing steps in their fixed order. The first three work on the run's span list;
// from the merge on, on list 1 of the result.
// No closing step pushes a category of a country; the settling of code 234 only gives a
// span the code of another span already pushed. So every row keeps the defaults: no
// country, no codes.
constexpr EtapaDeLasReglas kCierre[] = {
    {"heading name", 0, nullptr, nombre_de_la_cabecera, true},
    {"company forms after person spans", 0, nullptr, formas_de_empresa},
    {"organisation pass", 0, nullptr, paso_de_organizaciones},
    {"candidate snapshot and outside limits", 0, nullptr, tomar_instantaneas},
    {"switched-off filter", 0, nullptr, filtrar_apagadas},
    {"address tails", 0, nullptr, alargar_las_direcciones},
    {"result, overlap merge and removal of bulletin and parliamentary references", 0, nullptr, montar_fusionar_y_quitar_referencias_oficiales},
    {"settling of code 234", 0, hay_candidatos, asentar_por_prioridad},
    {"legal-form suffixes after names", 0, nullptr, sufijos_juridicos},
    {"company phrases", 0, hay_frase_de_empresa, nombres_ante_frases_de_empresa, true},
    {"names after a company and a comma", 0, nullptr, personas_tras_empresas, true},
    {"lists of names", 0, nullptr, listas_de_nombres, true},
    {"reclassification of the remaining code-234 spans", 0, nullptr, reclasificar_tramos_abiertos},
    {"e-mail addresses and telephone numbers inside code-234 spans", 0, nullptr, correos_y_telefonos_en_tramos_abiertos, true},
    {"names spelled by e-mail addresses", 0, nullptr, nombres_de_los_correos, true},
    {"outside person spans", 0, nullptr, ajustar_personas_y_revisados},
    {"further occurrences of found values", 0, nullptr, valores_repetidos},
    {"address line after a labelled address", 0, nullptr, linea_de_pueblo, true},
    {"found addresses and identifiers in any case", 0, nullptr, terminos_en_cualquier_caja},
    {"address completion", 0, nullptr, completar_las_direcciones},
};

// Texts of the Spanish parliament, where "184/000123" is a file number, not an identifier.
constexpr std::string_view kFrasesParlamentarias[] = {
    "Grupo Parlamentario", "Diario de Sesiones", "Cortes Generales", "Congreso de los Diputados",
    "Mesa de la C\xC3\xA1mara",
};

// The length from which a text read lowered is not marked for its bytes before its pairs.
constexpr size_t kBytesParaMarcarBytes = 8192;

struct BusquedaDeFrase {
  std::string_view texto;
  // The text stands for its ASCII lower-cased form, whose bytes are the text's lowered.
  bool bajar = false;
  bool hallada = false;
  size_t buscadas = 0;
  // Which pairs of neighbouring bytes the text holds, marked once a first phrase was looked
  // for in vain: a phrase with a pair the text lacks is not in it. One byte a pair, at the
  // pair read as one little-endian 16-bit number, so each pair is marked by a load and a
  // store.
  std::vector<uint8_t> pares;
  // For a short text read lowered, which bytes it holds, marked at the first phrase: most
  // such texts without a phrase lack some letter of each, and the pairs are marked only for
  // a phrase whose every byte is there.
  std::array<bool, 256> bytes{};
  bool con_bytes = false;

  void marcar_pares() {
    pares.assign(size_t{1} << 16, 0);
    const char* t = texto.data();
    size_t i = 1;
    if constexpr (std::endian::native == std::endian::little) {
      // Eight bytes a load hold seven pairs, each read from the load by a shift: a pair costs
      // its store and little else. The next load starts at the last byte of this one.
      for (; i + 7 <= texto.size(); i += 7) {
        uint64_t w;
        std::memcpy(&w, t + i - 1, 8);
        for (unsigned k = 0; k < 7; ++k) pares[static_cast<uint16_t>(w >> (8 * k))] = 1;
      }
    }
    for (; i < texto.size(); ++i) {
      uint16_t k;
      std::memcpy(&k, t + i - 1, 2);
      if constexpr (std::endian::native != std::endian::little) k = static_cast<uint16_t>(k >> 8 | k << 8);
      pares[k] = 1;
    }
  }
  // Which bytes the text holds, eight a load: a byte costs its store and a shift.
  void marcar_bytes() {
    const char* t = texto.data();
    size_t i = 0;
    for (; i + 8 <= texto.size(); i += 8) {
      uint64_t w;
      std::memcpy(&w, t + i, 8);
      for (unsigned k = 0; k < 8; ++k) bytes[static_cast<uint8_t>(w >> (8 * k))] = true;
    }
    for (; i < texto.size(); ++i) bytes[static_cast<unsigned char>(t[i])] = true;
    con_bytes = true;
  }
  bool tiene_par(unsigned char a, unsigned char b) const { return pares[static_cast<size_t>(b) << 8 | a] != 0; }
  // Whether every pair of the phrase is among the marked pairs, read lowered when `bajar`.
  bool con_sus_pares(std::string_view frase) const {
    for (size_t i = 1; i < frase.size(); ++i) {
      const auto a = static_cast<unsigned char>(frase[i - 1]), b = static_cast<unsigned char>(frase[i]);
      if (bajar ? !tiene_par_bajado(a, b) : !tiene_par(a, b)) return false;
    }
    return true;
  }
  // The bytes of the text that lower to `c`: `c` itself unless a capital, and its capital
  // for a small letter.
  static size_t fuentes(unsigned char c, unsigned char (&f)[2]) {
    size_t n = 0;
    if (!es_mayuscula_ascii(c)) f[n++] = c;
    if (es_minuscula_ascii(c)) f[n++] = static_cast<unsigned char>(c & ~0x20);
    return n;
  }
  bool tiene_byte_bajado(unsigned char c) const {
    unsigned char f[2];
    const size_t n = fuentes(c, f);
    for (size_t i = 0; i < n; ++i)
      if (bytes[f[i]]) return true;
    return false;
  }
  bool tiene_par_bajado(unsigned char a, unsigned char b) const {
    unsigned char fa[2], fb[2];
    const size_t na = fuentes(a, fa), nb = fuentes(b, fb);
    for (size_t i = 0; i < na; ++i)
      for (size_t j = 0; j < nb; ++j)
        if (tiene_par(fa[i], fb[j])) return true;
    return false;
  }
};

// Whether the text, each byte lowered as it is read, holds the phrase: Horspool's search,
// whose window moves by the lowered byte under its end, so that most bytes of a long text
// are never read where a byte-by-byte search reads every one.
// REQUIRES: 0 < frase.size() <= texto.size().
bool contiene_bajada(std::string_view texto, std::string_view frase) {
  const size_t m = frase.size();
  std::array<size_t, 256> salto;
  salto.fill(m);
  for (size_t j = 0; j + 1 < m; ++j) salto[static_cast<unsigned char>(frase[j])] = m - 1 - j;
  for (size_t s = 0; s + m <= texto.size();
       s += salto[static_cast<unsigned char>(a_minuscula_ascii(texto[s + m - 1]))]) {
    size_t j = m;
    while (j > 0 && a_minuscula_ascii(texto[s + j - 1]) == frase[j - 1]) --j;
    if (j == 0) return true;
  }
  return false;
}

// A phrase in the lowered form of an ASCII text: its bytes, then its pairs, then the search
// with each byte of the text lowered as it is compared.
void buscar_frase_bajada(std::string_view frase, BusquedaDeFrase& b) {
  // A long text holds nearly every letter, and its bytes would turn no phrase away that its
  // pairs, marked in a pass of about the same cost, do not: it is read for its pairs alone.
  if (b.texto.size() < kBytesParaMarcarBytes) {
    if (!b.con_bytes) b.marcar_bytes();
    for (const char c : frase)
      if (!b.tiene_byte_bajado(static_cast<unsigned char>(c))) return;
  }
  if (b.pares.empty()) b.marcar_pares();
  if (!b.con_sus_pares(frase)) return;
  b.hallada = contiene_bajada(b.texto, frase);
}

void buscar_frase_desvelada(std::string_view frase, void* destino) {
  auto* b = static_cast<BusquedaDeFrase*>(destino);
  if (frase.empty() || frase.size() > b->texto.size()) return;
  if (b->bajar) return buscar_frase_bajada(frase, *b);
  if (b->buscadas++ > 0) {
    if (b->pares.empty()) b->marcar_pares();
    if (!b->con_sus_pares(frase)) return;
  }
  const std::boyer_moore_horspool_searcher buscador(frase.begin(), frase.end());
  b->hallada = std::search(b->texto.begin(), b->texto.end(), buscador) != b->texto.end();
}

bool buscar_frases_de_empresa(BusquedaDeFrase& busqueda) {
  // Each phrase is unveiled into scratch for its one search and wiped right after.
  const ListaVelada& lista = datos::frases_de_empresa;
  EstadoDelVelo velo(lista.clave);
  const std::span<const uint8_t> datos(lista.datos, lista.largo_total);
  for (uint64_t i = 0, desde = 0; i < lista.cuantas && !busqueda.hallada; desde += lista.largos[i], ++i)
    desvelar_texto(velo, datos, desde, lista.largos[i], buscar_frase_desvelada, &busqueda);
  return busqueda.hallada;
}

struct BytesDeFrase {
  const std::array<bool, 256>* bytes;
  bool alguna = false;
};

void frase_con_sus_bytes(std::string_view frase, void* destino) {
  auto* b = static_cast<BytesDeFrase*>(destino);
  if (b->alguna || frase.empty()) return;
  b->alguna = std::all_of(frase.begin(), frase.end(), [&](char c) { return (*b->bytes)[static_cast<unsigned char>(c)]; });
}

// Whether some phrase has every byte of it among `bytes`: a text whose bytes are those holds
// no phrase otherwise.
bool alguna_frase_con_sus_bytes(const std::array<bool, 256>& bytes) {
  const ListaVelada& lista = datos::frases_de_empresa;
  EstadoDelVelo velo(lista.clave);
  const std::span<const uint8_t> datos(lista.datos, lista.largo_total);
  BytesDeFrase b{&bytes};
  for (uint64_t i = 0, desde = 0; i < lista.cuantas && !b.alguna; desde += lista.largos[i], ++i)
    desvelar_texto(velo, datos, desde, lista.largos[i], frase_con_sus_bytes, &b);
  return b.alguna;
}

// Whether some phrase is in the text the search reads; when one is, the pairs the search
// marked are kept in the run for the step that follows.
bool buscar_y_guardar_los_pares(BusquedaDeFrase& busqueda, const PasadaDeLasReglas& p) {
  if (!buscar_frases_de_empresa(busqueda)) return false;
  p.pares_de_frases_de_empresa = std::move(busqueda.pares);
  p.pares_sin_bajar = busqueda.bajar;
  return true;
}

// Whether the ASCII lower-cased form of an ASCII text holds one of the phrases, without
// making that form.
bool contiene_frase_de_empresa_en_ascii(const PasadaDeLasReglas& p) {
  BusquedaDeFrase busqueda;
  busqueda.texto = p.texto;
  busqueda.bajar = true;
  return buscar_y_guardar_los_pares(busqueda, p);
}

bool contiene_frase_de_empresa_en_minusculas(const PasadaDeLasReglas& p, std::string_view minusculas) {
  BusquedaDeFrase busqueda;
  busqueda.texto = minusculas;
  return buscar_y_guardar_los_pares(busqueda, p);
}

// The gate marked the text's pairs while it looked for a phrase, which the step's sweep of
// every phrase would read again: only the phrases whose pairs the text holds are looked for.
void nombres_ante_frases_de_empresa(PasadaDeLasReglas& p) {
  BusquedaDeFrase pares;
  pares.pares = std::move(p.pares_de_frases_de_empresa);
  pares.bajar = p.pares_sin_bajar;
  if (pares.pares.empty()) return frases_de_empresa(p.texto, p.texto_en_minusculas(), p.lista());
  frases_de_empresa(p.texto, p.texto_en_minusculas(), p.lista(),
                    [&](std::string_view frase) { return pares.con_sus_pares(frase); });
}

}  // namespace

std::span<const EtapaDeLasReglas> etapas_del_cierre() noexcept { return kCierre; }

void cerrar_las_reglas(std::span<const EtapaDeLasReglas> cierre, PasadaDeLasReglas& pasada) {
  ejecutar_etapas(cierre, pasada);
  if (!pasada.resultado_montado) montar_el_resultado(pasada);
  // The reading that goes out with the result borrows the run's word list, which nothing
  // reads after the closing stages: it takes the list over instead of a copy of it.
  if (pasada.resultado.lectura) pasada.resultado.lectura->quedarse_las_palabras(std::move(pasada.palabras));
}

bool contiene_frase_de_empresa(std::string_view minusculas) {
  BusquedaDeFrase busqueda;
  busqueda.texto = minusculas;
  return buscar_frases_de_empresa(busqueda);
}

bool es_texto_parlamentario(std::string_view texto) noexcept {
  return std::any_of(std::begin(kFrasesParlamentarias), std::end(kFrasesParlamentarias),
                     [&](std::string_view f) { return texto.find(f) != std::string_view::npos; });
}

}  // namespace motor
