#include "motor/deteccion/terminos_importados.h"

#include <algorithm>
#include <array>
#include <bit>

#include "motor/comun/utf8.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/conversacion.h"
#include "motor/nucleo/indice_de_terminos.h"
#include "motor/nucleo/perfil.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/tabla_de_terminos.h"

namespace motor {
namespace {

// The matcher's calls from one word start: room for the ways a listed value of a few words
// is split and joined, and a bound on what a text of short pieces joined every way can cost.
constexpr uint32_t kPresupuestoPorInicio = 64;

uint8_t categoria_de_la_clase(uint8_t clase) noexcept {
  switch (clase & kMascaraDeTipo) {
    case 1: return categoria::kPersona;
    case 2: return categoria::kOrganizacion;
    case 3: return categoria::kDireccion;
    case 4: return categoria::kCorreo;
    case 5: return categoria::kTelefono;
    default: return categoria::kTermino;
  }
}

// A value the list marked as doubtful, or of two characters only, is reported less surely.
uint8_t confianza_de_la_clase(uint8_t clase) noexcept { return (clase & (kMarcaDudosa | kMarcaCorta)) != 0 ? 1 : 2; }

void anotar(CoincidenciaImportada& mejor, uint64_t fin, uint8_t clase) noexcept {
  if (!mejor.hallada || fin > mejor.fin) mejor = {true, fin, clase};
}

// The normalised form of the word character at `pos`, and `pos` moved past it; ASCII, most
// of any text, is lowered in place, as `normalizar_caracter` would.
inline CaracterNormalizado normalizado_en(std::string_view texto, size_t& pos) noexcept {
  const auto b = static_cast<unsigned char>(texto[pos]);
  if (b >= 0x80) return normalizar_caracter(leer_caracter(texto, pos, &pos), false);
  ++pos;
  return {{static_cast<char32_t>(b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b), 0}, 1};
}

// Whether `pos` holds a word character (the text goes on there).
inline bool hay_caracter_de_palabra(std::string_view texto, size_t pos) noexcept {
  const auto b = static_cast<unsigned char>(texto[pos]);
  if (b < 0x80) return es_alfanumerico_ascii(b);
  size_t sig;
  return es_caracter_de_palabra(leer_caracter(texto, pos, &sig));
}

// What the prefix walk learned of a word start: whether the filter let it through and, when
// the walk went past the first word, where the next word starts (none: 0 with `otra` false),
// so a start that gives nothing need not walk its first word and gap a second time.
struct Prefijo {
  bool pasa = false;
  bool vista = false;  // the first word's gap was judged
  bool otra = false;   // a word follows it
  size_t siguiente = 0;
};

// Whether the filter knows the first two, three or four characters from `inicio` as the
// beginning of some value. A value's first four characters may lie in several of its words
// (joined without a space, as the list hashed them), so the walk goes on into the next word
// over a connector, a plain space or an "@", but never past the most words a value has.
Prefijo probar_el_prefijo(const IndiceDeTerminos& indice, std::string_view texto, size_t inicio) noexcept {
  Prefijo p;
  uint64_t h = indice.semilla;
  uint64_t hechos = 0;
  size_t pos = inicio;
  for (uint64_t palabras = 1;; ++palabras) {
    while (pos < texto.size() && hay_caracter_de_palabra(texto, pos)) {
      const CaracterNormalizado n = normalizado_en(texto, pos);
      for (uint8_t i = 0; i < n.cuantos; ++i) {
        h = seguir_huella_de_lista(h, n.caracteres[i]);
        ++hechos;
        if (hechos >= 2 && pasa_sonda_de_inicio(indice, h, hechos)) {
          p.pasa = true;
          return p;
        }
        if (hechos == 4) return p;
      }
    }
    if (palabras >= indice.palabras_maximas) return p;
    const Hueco hueco = hueco_hasta_la_siguiente_palabra(texto, pos);
    if (palabras == 1) {
      p.vista = true;
      p.otra = hueco.clase != ClaseDeHueco::SinMasPalabras;
      p.siguiente = hueco.siguiente;
    }
    if (hueco.clase != ClaseDeHueco::Junta && hueco.clase != ClaseDeHueco::Suave && !es_arroba_sola(texto, pos, hueco))
      return p;
    pos = hueco.siguiente;
  }
}

// Every hit in text order; hits never overlap, since the search goes on after each one.
std::vector<Tramo> hallar_terminos(const IndiceDeTerminos& indice, std::string_view texto) {
  std::vector<Tramo> hallados;
  for (std::optional<size_t> inicio = inicio_de_la_siguiente_palabra(texto, 0); inicio;) {
    CoincidenciaImportada mejor;
    const Prefijo prefijo = probar_el_prefijo(indice, texto, *inicio);
    if (prefijo.pasa) {
      uint32_t presupuesto = kPresupuestoPorInicio;
      casar_termino(indice, texto, indice.semilla, *inicio, 1, presupuesto, mejor);
    }
    if (mejor.hallada) {
      hallados.push_back({*inicio, mejor.fin, categoria_de_la_clase(mejor.clase), confianza_de_la_clase(mejor.clase), 0});
      inicio = inicio_de_la_siguiente_palabra(texto, mejor.fin);
    } else if (prefijo.vista) {
      inicio = prefijo.otra ? std::optional<size_t>(prefijo.siguiente) : std::nullopt;
    } else {
      inicio = inicio_de_la_siguiente_palabra(texto, fin_de_palabra(texto, *inicio));
    }
  }
  return hallados;
}

// Whether the profile suggests or cleans a span (its action AND 6 is 2), asked of the
// profile once per category and confidence: the merge asks for every span a hit meets.
class Actividad {
 public:
  explicit Actividad(const Perfil& perfil) noexcept : perfil_(perfil) {}

  bool de(const Tramo& t) noexcept {
    const size_t k = size_t{t.categoria} * 3 + std::min<size_t>(t.confianza, 2);
    if (sabida_[k] == 0) {
      const auto accion = static_cast<uint8_t>(accion_de_categoria(perfil_, t.categoria, t.confianza));
      sabida_[k] = (accion & 6) == 2 ? 2 : 1;
    }
    return sabida_[k] == 2;
  }

 private:
  const Perfil& perfil_;
  std::array<uint8_t, 256 * 3> sabida_{};  // 0 not asked yet, 1 inactive, 2 active
};

// The kinds a listed value takes over from a span of exactly its range.
bool cede_ante_un_termino_igual(uint8_t c) noexcept {
  return c == categoria::kPersona || c == categoria::kOrganizacion || c == categoria::kDireccion ||
         c == categoria::kTermino;
}

bool solapan(const Tramo& t, uint64_t i, uint64_t j) noexcept { return t.inicio < j && i < t.fin; }

// The spans a list held before the merge, by start, in a tree of the largest end under each
// node: the live ones that overlap a range are found by descending only where some end
// reaches into it, and a span taken away drops out of the tree. However long a span is or
// wherever it lies, a question costs its answers and a few steps per level.
class TramosPorInicio {
 public:
  explicit TramosPorInicio(const std::vector<Tramo>& tramos) : orden_(tramos.size()), sitio_(tramos.size()) {
    for (size_t k = 0; k < orden_.size(); ++k) orden_[k] = k;
    std::stable_sort(orden_.begin(), orden_.end(),
                     [&](size_t a, size_t b) { return tramos[a].inicio < tramos[b].inicio; });
    inicios_.reserve(orden_.size());
    hojas_ = std::bit_ceil(std::max<size_t>(orden_.size(), 1));
    fines_.assign(2 * hojas_, 0);
    for (size_t p = 0; p < orden_.size(); ++p) {
      inicios_.push_back(tramos[orden_[p]].inicio);
      sitio_[orden_[p]] = p;
      fines_[hojas_ + p] = tramos[orden_[p]].fin;
    }
    for (size_t v = hojas_ - 1; v > 0; --v) fines_[v] = std::max(fines_[2 * v], fines_[2 * v + 1]);
  }

  // Calls `cada(k)` for every span k still in the tree that starts before `j` and ends
  // after `i`.
  template <typename F>
  void recorrer(uint64_t i, uint64_t j, F&& cada) const {
    const size_t antes = static_cast<size_t>(std::lower_bound(inicios_.begin(), inicios_.end(), j) - inicios_.begin());
    if (antes == 0) return;
    struct Nodo {
      size_t v, desde, hasta;
    };
    Nodo pila[2 * 64];
    size_t n = 0;
    pila[n++] = {1, 0, hojas_};
    while (n > 0) {
      const Nodo nodo = pila[--n];
      if (nodo.desde >= antes || fines_[nodo.v] <= i) continue;
      if (nodo.v >= hojas_) {
        cada(orden_[nodo.v - hojas_]);
        continue;
      }
      const size_t medio = (nodo.desde + nodo.hasta) / 2;
      pila[n++] = {2 * nodo.v + 1, medio, nodo.hasta};
      pila[n++] = {2 * nodo.v, nodo.desde, medio};
    }
  }

  void quitar(size_t k) {
    size_t v = hojas_ + sitio_[k];
    fines_[v] = 0;
    for (v >>= 1; v > 0; v >>= 1) fines_[v] = std::max(fines_[2 * v], fines_[2 * v + 1]);
  }

 private:
  std::vector<size_t> orden_;     // span numbers by start
  std::vector<size_t> sitio_;     // where each span number sits in `orden_`
  std::vector<uint64_t> inicios_;  // the starts, in that order
  size_t hojas_ = 1;
  std::vector<uint64_t> fines_;  // heap order: node v over 2v and 2v+1, leaves from `hojas_`
};

// The merge of the hits into the span list, in one sweep over the hits. The spans there at
// the start are found in their tree; the spans the sweep appends are active or stand where
// no active span lies, and each one takes away every live span it overlaps, so the live
// appended ones never overlap and follow text order: those a range overlaps are always the
// last few.
class Fusion {
 public:
  Fusion(const Perfil& perfil, std::vector<Tramo>& tramos)
      : activo_(perfil), tramos_(tramos), quitado_(tramos.size()), previos_(tramos) {}

  void anadir(const Tramo& hit) {
    vivos_que_solapan(hit.inicio, hit.fin, solapados_);
    if (!activo_.de(hit)) {
      for (const size_t k : solapados_)
        if (activo_.de(tramos_[k])) return;
      agregar(hit);
      return;
    }
    uint64_t desde = hit.inicio, hasta = hit.fin;
    size_t que_salen = 0, el_que_sale = 0;
    for (const size_t k : solapados_) {
      const Tramo& t = tramos_[k];
      if (!activo_.de(t)) continue;
      const bool igual = t.inicio == hit.inicio && t.fin == hit.fin;
      if (t.inicio <= hit.inicio && t.fin >= hit.fin && !(igual && cede_ante_un_termino_igual(t.categoria))) return;
      if (t.inicio < hit.inicio || t.fin > hit.fin) {
        desde = std::min(desde, t.inicio);
        hasta = std::max(hasta, t.fin);
        ++que_salen;
        el_que_sale = k;
      }
    }
    for (bool crecio = true; crecio;) {
      crecio = false;
      vivos_que_solapan(desde, hasta, solapados_);
      for (const size_t k : solapados_) {
        if (tramos_[k].inicio < desde || tramos_[k].fin > hasta) {
          desde = std::min(desde, tramos_[k].inicio);
          hasta = std::max(hasta, tramos_[k].fin);
          crecio = true;
        }
      }
    }
    Tramo unido{desde, hasta, hit.categoria, hit.confianza, 0};
    if (que_salen == 1) {
      const Tramo& t = tramos_[el_que_sale];
      if (desde == std::min(hit.inicio, t.inicio) && hasta == std::max(hit.fin, t.fin)) {
        unido.categoria = t.categoria;
        unido.confianza = t.confianza;
      }
    }
    quitar_los_que_solapan(desde, hasta);
    agregar(unido);
  }

  // The marked spans go, the others keep their order; then the list is put in text order.
  void acabar() {
    size_t queda = 0;
    for (size_t k = 0; k < tramos_.size(); ++k)
      if (!quitado_[k]) tramos_[queda++] = tramos_[k];
    tramos_.resize(queda);
    if (tramos_.size() > 1) {
      std::stable_sort(tramos_.begin(), tramos_.end(), [](const Tramo& a, const Tramo& b) {
        return a.inicio != b.inicio ? a.inicio < b.inicio : a.fin < b.fin;
      });
    }
  }

 private:
  void vivos_que_solapan(uint64_t i, uint64_t j, std::vector<size_t>& salida) const {
    salida.clear();
    previos_.recorrer(i, j, [&](size_t k) { salida.push_back(k); });
    for (size_t n = anadidos_.size(); n > 0 && tramos_[anadidos_[n - 1]].fin > i; --n)
      if (solapan(tramos_[anadidos_[n - 1]], i, j)) salida.push_back(anadidos_[n - 1]);
  }

  void quitar_los_que_solapan(uint64_t i, uint64_t j) {
    quitados_.clear();
    previos_.recorrer(i, j, [&](size_t k) { quitados_.push_back(k); });
    for (const size_t k : quitados_) {
      quitado_[k] = 1;
      previos_.quitar(k);
    }
    while (!anadidos_.empty() && tramos_[anadidos_.back()].fin > i) {
      quitado_[anadidos_.back()] = 1;
      anadidos_.pop_back();
    }
  }

  void agregar(const Tramo& t) {
    anadidos_.push_back(tramos_.size());
    tramos_.push_back(t);
    quitado_.push_back(0);
  }

  Actividad activo_;
  std::vector<Tramo>& tramos_;
  std::vector<uint8_t> quitado_;  // one removal mark per span of the list
  TramosPorInicio previos_;       // the live spans the list held before the merge
  std::vector<size_t> anadidos_;  // the live spans the merge appended, in text order
  std::vector<size_t> solapados_;
  std::vector<size_t> quitados_;
};

}  // namespace

bool admite_union_sin_espacio(std::string_view actual, std::string_view siguiente) noexcept {
  return contar_caracteres(actual) >= 2 && contar_caracteres(siguiente) >= 2;
}

void casar_termino(const IndiceDeTerminos& indice, std::string_view texto, uint64_t hash, size_t inicio,
                   uint64_t profundidad, uint32_t& presupuesto, CoincidenciaImportada& mejor) {
  if (presupuesto == 0) return;
  --presupuesto;
  const size_t fin = fin_de_palabra(texto, inicio);
  uint64_t h = hash;
  for (size_t pos = inicio; pos < fin;) {
    if (pos != inicio && fin - pos <= 2 && es_final_de_plural(texto.substr(pos, fin - pos))) {
      const std::optional<uint8_t> clase = es_fin_de_termino(indice, h);
      if (clase && (*clase & kMarcaFiable) != 0) anotar(mejor, fin, *clase);
    }
    const CaracterNormalizado n = normalizado_en(texto, pos);
    for (uint8_t i = 0; i < n.cuantos; ++i) h = seguir_huella_de_lista(h, n.caracteres[i]);
  }
  if (const std::optional<uint8_t> clase = es_fin_de_termino(indice, h)) anotar(mejor, fin, *clase);

  if (profundidad >= indice.palabras_maximas) return;
  const Hueco hueco = hueco_hasta_la_siguiente_palabra(texto, fin);
  if (hueco.clase == ClaseDeHueco::SinMasPalabras) return;
  const bool arroba = es_arroba_sola(texto, fin, hueco);
  if (hueco.clase == ClaseDeHueco::Dura && !arroba) return;

  const uint64_t con_espacio = seguir_huella_de_lista(h, U' ');
  if (pasa_sonda_de_palabra(indice, con_espacio))
    casar_termino(indice, texto, con_espacio, hueco.siguiente, profundidad + 1, presupuesto, mejor);
  if (h == indice.semilla) return;  // nothing hashed yet: no word to join onto
  bool sin_espacio = hueco.clase == ClaseDeHueco::Junta || arroba;
  if (!sin_espacio && une_cifra_y_letra(texto, inicio, fin, hueco.siguiente)) {
    const size_t fin_siguiente = fin_de_palabra(texto, hueco.siguiente);
    sin_espacio = admite_union_sin_espacio(texto.substr(inicio, fin - inicio),
                                           texto.substr(hueco.siguiente, fin_siguiente - hueco.siguiente));
  }
  if (sin_espacio) casar_termino(indice, texto, h, hueco.siguiente, profundidad + 1, presupuesto, mejor);
}

bool buscar_terminos_importados(const Conversacion& conversacion, std::string_view texto,
                                std::vector<Tramo>& tramos) {
  const Perfil& perfil = conversacion.contexto;
  if (!perfil.listas_importadas || perfil.listas_importadas->huellas.empty()) return false;
  std::vector<Tramo> hallados = hallar_terminos(*perfil.listas_importadas, texto);
  std::erase_if(hallados, [&](const Tramo& t) { return perfil.apagadas.contiene(t.categoria); });
  if (hallados.empty()) return false;
  Fusion fusion(perfil, tramos);
  for (const Tramo& hit : hallados) fusion.anadir(hit);
  fusion.acabar();
  return true;
}

}  // namespace motor
