#include "motor/reglas/reconocedores/nombres_en_listas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "motor/comun/hash.h"
#include "motor/comun/utf8.h"
#include "motor/datos/codigos_de_categoria.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/reglas/reconocedores/fichas_de_palabras.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/reglas/reconocedores/palabras_de_nombre.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr size_t kPalabrasDelCandidato = 5;
constexpr size_t kPrefijoEnMinusculas = 4;
constexpr size_t kPalabrasAntesDelUnico = 4;
constexpr size_t kAntesDelUnico = 160;  // bytes
// The word before an item is read back over at most this many bytes.
constexpr size_t kLargoDeLaPalabraPrevia = 64;

bool en_lista(const ListaVelada& l, std::string_view w) noexcept { return buscar_palabra_corta_en_lista_velada(l, w); }

bool mayuscula_desde_c0(char32_t c) noexcept { return es_mayuscula_ascii(c) || (c >= 0xC0 && es_caracter_mayuscula(c)); }

// The first byte of w from `desde` on that is '-' or 0xE2 (the lead byte of U+2010), or the
// end: eight bytes that hold neither are passed at once, as most words hold no hyphen.
size_t primer_guion_posible(std::string_view w, size_t desde) noexcept {
  constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = kUnos * 0x80;
  size_t p = desde;
  for (; p + 8 <= w.size(); p += 8) {
    uint64_t x;
    std::memcpy(&x, w.data() + p, 8);
    const uint64_t guion = x ^ (kUnos * 0x2D), e2 = x ^ (kUnos * 0xE2);
    if ((((guion - kUnos) & ~guion) | ((e2 - kUnos) & ~e2)) & kAltos) break;
  }
  while (p < w.size() && w[p] != '-' && w[p] != '\xE2') ++p;
  return p;
}

template <typename Prueba>
bool cada_pieza(std::string_view w, Prueba&& prueba) {
  size_t desde = 0;
  while (desde <= w.size()) {
    size_t hasta = primer_guion_posible(w, desde);
    // U+2010 is asked only at its lead byte.
    while (hasta < w.size() && w[hasta] != '-' && w.compare(hasta, 3, "\xE2\x80\x90") != 0)
      hasta = primer_guion_posible(w, hasta + 1);
    if (!prueba(w.substr(desde, hasta - desde))) return false;
    if (hasta >= w.size()) return true;
    desde = hasta + (w[hasta] == '-' ? 1 : 3);
  }
  return true;
}

// Every piece has two capitals or more and nothing but capitals and marks.
bool es_palabra_en_mayusculas(std::string_view w) {
  return cada_pieza(w, [](std::string_view pieza) {
    size_t mayusculas = 0;
    for (size_t pos = 0, sig; pos < pieza.size(); pos = sig) {
      const char32_t c = leer_caracter(pieza, pos, &sig);
      if (es_marca(c)) continue;
      if (!mayuscula_desde_c0(c)) return false;
      ++mayusculas;
    }
    return mayusculas >= 2;
  });
}

bool empieza_en_minuscula(std::string_view w) noexcept {
  if (w.empty()) return false;
  size_t sig = 0;
  const char32_t c = leer_caracter(w, 0, &sig);
  return es_minuscula_ascii(c) || es_caracter_minuscula(c);
}

bool con_letra_o_cifra(std::string_view t) noexcept {
  for (size_t pos = 0, sig; pos < t.size(); pos = sig)
    if (es_letra_o_cifra(leer_caracter(t, pos, &sig))) return true;
  return false;
}

// The last white-space word before `pos`, read back over at most a few bytes.
std::string_view palabra_previa(std::string_view texto, size_t pos) {
  size_t fin = pos;
  while (fin > 0 && pos - fin < kLargoDeLaPalabraPrevia && es_blanco_ascii(static_cast<unsigned char>(texto[fin - 1]))) --fin;
  size_t inicio = fin;
  while (inicio > 0 && fin - inicio < kLargoDeLaPalabraPrevia && !es_blanco_ascii(static_cast<unsigned char>(texto[inicio - 1])))
    --inicio;
  while (inicio < fin && (static_cast<unsigned char>(texto[inicio]) & 0xC0) == 0x80) ++inicio;
  return texto.substr(inicio, fin - inicio);
}

// The words of one item, the first of them each folded once for all the lists asked about it.
class PalabrasDelElemento {
 public:
  PalabrasDelElemento(std::string_view texto, std::vector<TramoDePalabra>& w) : t_(texto), w_(w) {}

  void leer(RangoDeBytes el) {
    palabras_con_guion_unidas(t_, el.inicio, el.fin, w_);
    hechas_ = 0;
  }
  size_t size() const noexcept { return w_.size(); }
  const TramoDePalabra& operator[](size_t k) const noexcept { return w_[k]; }
  std::string_view txt(size_t k) const noexcept { return texto_de_la_palabra(t_, w_[k]); }
  bool en(size_t k, const ListaVelada& l) {
    if (k >= kPlegadas) return en_lista(l, txt(k));
    if (!(hechas_ & (1u << k))) {
      plegadas_[k] = plegar_palabra_corta(txt(k));
      hechas_ |= 1u << k;
    }
    return plegadas_[k] && buscar_en_lista_velada(l, plegadas_[k]->vista()).has_value();
  }

 private:
  static constexpr size_t kPlegadas = 16;
  std::string_view t_;
  std::vector<TramoDePalabra>& w_;
  std::optional<PalabraCorta> plegadas_[kPlegadas];
  uint32_t hechas_ = 0;
};

// Every test below only turns the item away, so the cheap ones go first and the lists are
// asked last. Those that read the item's own bytes are answered here, once for all the items
// with the same bytes; the two that read past the item are left to `candidato_leido`.
ElementoLeido leer_elemento(std::string_view texto, RangoDeBytes el, PalabrasDelElemento& w) {
  const ElementoLeido ninguno;
  // An item whose last ASCII letter is followed by a digit (a phone, a street number) has a
  // digit after its last word: told back from its end before its words are read.
  for (size_t p = el.fin; p > el.inicio; --p) {
    const auto b = static_cast<unsigned char>(texto[p - 1]);
    if (b >= 0x80 || es_letra_ascii(b)) break;
    if (es_cifra_ascii(b)) return ninguno;
  }
  w.leer(el);
  if (w.size() == 0) return ninguno;
  const size_t n = w.size();
  const auto txt = [&](size_t k) { return w.txt(k); };
  if (con_letra_o_cifra(texto.substr(w[n - 1].fin, el.fin - w[n - 1].fin))) return ninguno;
  ElementoLeido e;
  // A hyphen after the last word: inside the item it is the item's own, at its end it is the
  // text's, and is asked at each reading.
  if (w[n - 1].fin < el.fin) {
    if (texto[w[n - 1].fin] == '-') return ninguno;
  } else {
    e.guion_tras_el_final = true;
  }
  const bool en_mayusculas = es_palabra_en_mayusculas(txt(n - 1));
  const auto particula = [&](size_t k) { return w.en(k, datos::particulas_de_nombre); };
  const auto introductor = [&](size_t k) { return w.en(k, datos::introductores_de_nombre); };

  size_t primera = n;
  while (primera > 0) {
    const size_t k = primera - 1;
    // The last word's case is `en_mayusculas` itself.
    const bool capitalizada = cada_pieza(txt(k), [](std::string_view p) { return empieza_por_mayuscula(p); }) &&
                              (k + 1 == n || es_palabra_en_mayusculas(txt(k)) == en_mayusculas) && !introductor(k);
    if (!capitalizada && !(k + 1 < n && solo_minusculas(txt(k)) && particula(k))) break;
    primera = k;
  }
  if (primera == n) return ninguno;
  while (primera < n && solo_minusculas(txt(primera)) && particula(primera)) ++primera;
  if (primera == n || n - primera > kPalabrasDelCandidato) return ninguno;
  for (size_t k = primera; k + 1 < n; ++k)
    if (w[k + 1].inicio - w[k].fin != 1 || texto[w[k].fin] != ' ') return ninguno;

  e.desde = static_cast<uint32_t>(w[primera].inicio - el.inicio);
  e.hasta = static_cast<uint32_t>(w[n - 1].fin - el.inicio);
  e.en_mayusculas = en_mayusculas;
  if (primera > 0) {
    size_t minusculas = 0;
    for (size_t k = 0; k < primera; ++k) minusculas += empieza_en_minuscula(txt(k));
    if (minusculas >= kPrefijoEnMinusculas) return ninguno;
    // A word before the name that is neither in lower case nor an introducer turns the item
    // away, unless it is mixed case before a name in capitals.
    for (size_t k = 0; k < primera; ++k)
      if (!empieza_en_minuscula(txt(k)) && (!en_mayusculas || todo_en_mayusculas(txt(k))) && !introductor(k))
        return ninguno;
  }
  for (size_t k = primera; k < n; ++k)
    if (es_mayuscula_sola(txt(k)) || w.en(k, datos::excluidas_de_elemento_de_lista) || es_palabra_conocida(txt(k)))
      return ninguno;
  if (primera == 0) {
    // The word before the candidate is then the text's, before the item.
    e.tras_palabra_previa = true;
  } else {
    if (w.en(primera - 1, datos::vetadas_ante_nombre_externo)) return ninguno;
    for (size_t k = 0; k < primera; ++k)
      if (introductor(k)) e.tras_introductor = true;
  }
  for (size_t k = primera; k < n; ++k) e.palabras += !particula(k);
  e.candidato = true;
  return e;
}

// Whether the item's last bytes already turn it away: a digit after its last ASCII letter, no
// letter at all, or a last word that ends in a run of ASCII letters that is not capitalised (a
// small first letter, or one letter alone). The candidate ends in a capitalised word, so such an
// item yields none; an end that is not plain ASCII is left to the full reading.
bool descartado_por_el_final(std::string_view texto, RangoDeBytes el) noexcept {
  size_t fin = el.fin;
  for (;; --fin) {
    if (fin == el.inicio) return true;
    const auto b = static_cast<unsigned char>(texto[fin - 1]);
    if (b >= 0x80) return false;
    if (es_cifra_ascii(b)) return true;
    if (es_letra_ascii(b)) break;
  }
  size_t inicio = fin - 1;
  for (; inicio > el.inicio; --inicio) {
    const auto b = static_cast<unsigned char>(texto[inicio - 1]);
    if (b >= 0x80) return false;
    if (!es_letra_ascii(b)) break;
  }
  return fin - inicio < 2 || es_minuscula_ascii(static_cast<unsigned char>(texto[inicio]));
}

// The candidate of an item read as `e`, once the bytes around the item allow it.
std::optional<CandidatoDeLista> candidato_leido(std::string_view texto, RangoDeBytes el, const ElementoLeido& e,
                                                RespuestasDelCandidato* respuestas) {
  if (!e.candidato) return std::nullopt;
  const uint64_t inicio = el.inicio + e.desde, fin = el.inicio + e.hasta;
  if (e.guion_tras_el_final && fin < texto.size() && texto[fin] == '-') return std::nullopt;
  if (e.tras_palabra_previa) {
    const std::string_view previa = palabra_previa(texto, inicio);
    if (std::any_of(previa.begin(), previa.end(), [](char b) { return b >= '0' && b <= '9'; }) ||
        en_lista(datos::vetadas_ante_nombre_externo, previa))
      return std::nullopt;
  }
  return CandidatoDeLista{inicio, fin, e.palabras, e.en_mayusculas, e.tras_introductor, respuestas};
}

bool en_tablas_de_nombres(std::string_view w) noexcept {
  return es_palabra_de_nombre_propio(w);
}

bool palabra_excluida(std::string_view w) {
  return en_lista(datos::no_segundo_apellido_comunes, w) || buscar_plegado_en_lista_velada(datos::no_segundo_apellido_articulos, w) ||
         en_lista(datos::no_segundo_apellido_empresas, w) || en_lista(datos::vetadas_para_nombre, w) ||
         palabras_en_tablas_fijas(w);
}

// Whether the lower-cased text stands anywhere as a whole word.
bool aparece_como_palabra(std::string_view texto, std::string_view buscada) {
  if (buscada.empty()) return false;
  for (size_t p = texto.find(buscada); p != std::string_view::npos; p = texto.find(buscada, p + 1)) {
    size_t a = 0, s = 0;
    const bool libre_antes = p == 0 || !es_letra_o_cifra(leer_caracter_anterior(texto, p, &a));
    const size_t fin = p + buscada.size();
    const bool libre_despues = fin >= texto.size() || !es_letra_o_cifra(leer_caracter(texto, fin, &s));
    if (libre_antes && libre_despues) return true;
  }
  return false;
}

// The runs of letters and digits of `t`, in order.
std::vector<RangoDeBytes> tiradas_de_letras_o_cifras(std::string_view t) {
  std::vector<RangoDeBytes> tiradas;
  // Each run is read to its end before it is kept: one store per run, not one per character.
  for (size_t pos = 0, sig; pos < t.size();) {
    if (!es_letra_o_cifra(leer_caracter(t, pos, &sig))) {
      pos = sig;
      continue;
    }
    const size_t inicio = pos;
    for (pos = sig; pos < t.size() && es_letra_o_cifra(leer_caracter(t, pos, &sig));) pos = sig;
    tiradas.push_back({inicio, pos});
  }
  return tiradas;
}

// The stretch of its line before a list's one known person that `contexto_de_lista_unica`
// reads: four words take no more than a few bytes.
std::string_view antes_del_unico(std::string_view texto, uint64_t inicio) {
  size_t linea = inicio > kAntesDelUnico ? inicio - kAntesDelUnico : 0;
  while (linea < inicio && (static_cast<unsigned char>(texto[linea]) & 0xC0) == 0x80) ++linea;
  const size_t salto = texto.substr(linea, inicio - linea).rfind('\n');
  if (salto != std::string_view::npos) linea += salto + 1;
  return texto.substr(linea, inicio - linea);
}

// With one known person only: a word heading a list of people among the four words of `antes`.
bool contexto_de_lista_unica(std::string_view antes) {
  const std::vector<TramoDePalabra> previas = palabras_de_letras(antes);
  for (size_t k = previas.size(), vistas = 0; k > 0 && vistas < kPalabrasAntesDelUnico; --k, ++vistas)
    if (en_lista(datos::contexto_de_lista_de_personas, antes.substr(previas[k - 1].inicio, previas[k - 1].fin - previas[k - 1].inicio)))
      return true;
  return false;
}

// Values of one list kept on the stack while they are few, as a list's persons and items
// are: a text of many short lists asks no allocation per list.
template <typename T, size_t N>
class TiraCorta {
 public:
  explicit TiraCorta(size_t cabida) {
    if (cabida > N) largo_.resize(cabida);
    datos_ = cabida > N ? largo_.data() : fijo_;
  }
  TiraCorta(const TiraCorta&) = delete;
  TiraCorta& operator=(const TiraCorta&) = delete;
  void push_back(const T& v) { datos_[n_++] = v; }
  T* begin() { return datos_; }
  T* end() { return datos_ + n_; }
  T& operator[](size_t k) { return datos_[k]; }
  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }

 private:
  T fijo_[N];
  std::vector<T> largo_;
  T* datos_;
  size_t n_ = 0;
};

}  // namespace

// A form that starts and ends on a letter or digit can only stand, between characters that are
// neither, from the start of a run of them to the end of a run as many runs later as it holds:
// the places of its first run are the only ones to compare. Any other form is searched as it is.
bool PalabrasDelTexto::aparece(std::string_view forma) {
  size_t a = 0, s = 0;
  // A form asked is lower-cased: the runs that open in an ASCII capital are left out of the
  // index, and a form that opens in one (never asked) is searched as it is.
  if (forma.empty() || es_mayuscula_ascii(static_cast<unsigned char>(forma[0])) ||
      !es_letra_o_cifra(leer_caracter(forma, 0, &s)) || !es_letra_o_cifra(leer_caracter_anterior(forma, forma.size(), &a)))
    return aparece_como_palabra(texto_, forma);
  const auto vista = respuestas_.find(std::string(forma));
  if (vista != respuestas_.end()) return vista->second;
  if (!leidas_) {
    leidas_ = true;
    tiradas_ = tiradas_de_letras_o_cifras(texto_);
    for (size_t k = 0; k < tiradas_.size(); ++k)
      if (!es_mayuscula_ascii(static_cast<unsigned char>(texto_[tiradas_[k].inicio])))
        por_bytes_[texto_.substr(tiradas_[k].inicio, tiradas_[k].fin - tiradas_[k].inicio)].push_back(static_cast<uint32_t>(k));
  }
  const std::vector<RangoDeBytes> suyas = tiradas_de_letras_o_cifras(forma);
  bool esta = false;
  const auto primeras = por_bytes_.find(forma.substr(0, suyas[0].fin));
  if (primeras != por_bytes_.end())
    for (const uint32_t k : primeras->second) {
      if (k + suyas.size() > tiradas_.size()) break;
      const uint64_t inicio = tiradas_[k].inicio;
      if (tiradas_[k + suyas.size() - 1].fin - inicio == forma.size() && texto_.compare(inicio, forma.size(), forma) == 0) {
        esta = true;
        break;
      }
    }
  respuestas_.emplace(std::string(forma), esta);
  return esta;
}

std::pair<bool*, bool> PalabrasDelTexto::antes_de_un_unico(std::string_view antes) {
  if (antes.data() < texto_.data() || antes.data() + antes.size() > texto_.data() + texto_.size()) return {nullptr, true};
  const auto [e, nuevo] = antes_de_unicos_.try_emplace(antes);
  return {&e->second, nuevo};
}

std::optional<CandidatoDeLista> siguiente_candidato_de_lista(RecorridoDeElementos& r) {
  // One list of words for every item of the walk: an item makes none of its own.
  PalabrasDelElemento palabras(r.texto, r.palabras);
  while (r.posicion < r.elementos.size()) {
    const RangoDeBytes el = r.elementos[r.posicion++];
    if (descartado_por_el_final(r.texto, el)) {
      if (r.leidos != nullptr && r.lecturas != nullptr) r.lecturas->push_back(nullptr);
      continue;
    }
    std::optional<CandidatoDeLista> c;
    if (r.leidos != nullptr) {
      const std::string_view bytes = r.texto.substr(el.inicio, el.fin - el.inicio);
      // Placed by the quick keyed hash of word memos, under the table's own key: an item is a
      // few words, hashed at every line that touches a person.
      const uint64_t huella = mezcla_con_clave(r.leidos->hash_function().claves.k0, bytes.data(), bytes.size());
      const auto [e, nuevo] = r.leidos->try_emplace_con_huella(huella, bytes);
      if (nuevo) e->second = leer_elemento(r.texto, el, palabras);
      if (r.lecturas != nullptr) r.lecturas->push_back(&e->second);
      c = candidato_leido(r.texto, el, e->second, &e->second.respuestas);
    } else {
      c = candidato_leido(r.texto, el, leer_elemento(r.texto, el, palabras), nullptr);
    }
    if (c) return c;
  }
  return std::nullopt;
}

void candidatos_ya_leidos(std::string_view texto, std::span<const RangoDeBytes> elementos,
                          std::span<ElementoLeido* const> lecturas, std::vector<CandidatoDeLista>& salida) {
  for (size_t k = 0; k < elementos.size() && k < lecturas.size(); ++k)
    if (lecturas[k] != nullptr)
      if (std::optional<CandidatoDeLista> c = candidato_leido(texto, elementos[k], *lecturas[k], &lecturas[k]->respuestas))
        salida.push_back(*c);
}

void detectar_nombres_en_listas(std::string_view texto, std::span<const CandidatoDeLista> candidatos,
                                std::span<const RangoDeBytes> personas, const RangoOcupado& ocupado,
                                PalabrasDelTexto& palabras, std::vector<Tramo>& salida) {
  // Persons sorted by start once, with the greatest end up to each: those that overlap a candidate
  // start before its end (a prefix) and the first of them is the first whose running end passes
  // the candidate's start, so two bisections answer for each candidate.
  TiraCorta<RangoDeBytes, 16> por_inicio(personas.size());
  for (const RangoDeBytes& p : personas) por_inicio.push_back(p);
  std::sort(por_inicio.begin(), por_inicio.end(), [](const RangoDeBytes& x, const RangoDeBytes& y) { return x.inicio < y.inicio; });
  TiraCorta<uint64_t, 16> fin_mayor(por_inicio.size());
  for (size_t k = 0; k < por_inicio.size(); ++k) fin_mayor.push_back(std::max(por_inicio[k].fin, k > 0 ? fin_mayor[k - 1] : 0));
  // The earliest start of a person overlapping the candidate, or none.
  const auto primera_persona = [&](const CandidatoDeLista& c) -> std::optional<uint64_t> {
    const size_t antes = std::lower_bound(por_inicio.begin(), por_inicio.end(), c.fin,
                                          [](const RangoDeBytes& p, uint64_t v) { return p.inicio < v; }) -
                         por_inicio.begin();
    const size_t k = std::upper_bound(fin_mayor.begin(), fin_mayor.begin() + antes, c.inicio) - fin_mayor.begin();
    if (k == antes) return std::nullopt;
    return por_inicio[k].inicio;
  };
  const auto con_persona = [&](const CandidatoDeLista& c) { return primera_persona(c).has_value(); };
  TiraCorta<const CandidatoDeLista*, 32> enlazados(candidatos.size());
  for (const CandidatoDeLista& c : candidatos)
    if (con_persona(c)) enlazados.push_back(&c);
  if (enlazados.empty()) return;
  bool contexto = std::any_of(enlazados.begin(), enlazados.end(), [](const CandidatoDeLista* c) { return c->tras_introductor; });
  if (enlazados.size() == 1 && !contexto) return;
  if (enlazados.size() == 1) {
    const std::string_view antes = antes_del_unico(texto, enlazados[0]->inicio);
    bool propio = false;
    const auto [visto, nuevo] = palabras.antes_de_un_unico(antes);
    bool& leido = visto ? *visto : propio;
    if (nuevo) leido = contexto_de_lista_unica(antes);
    contexto = leido;
  }
  const bool todos_sueltos =
      std::all_of(enlazados.begin(), enlazados.end(), [](const CandidatoDeLista* c) { return c->palabras == 1; });
  const auto libre = [&](uint64_t a, uint64_t b) { return !ocupado(a, b); };
  // Whether an item tied to a person is in lower case [0] or in capitals [1], read once.
  bool enlazado_en_mayusculas[2] = {false, false};
  for (const CandidatoDeLista* e : enlazados) enlazado_en_mayusculas[e->en_mayusculas] = true;

  for (const CandidatoDeLista& c : candidatos) {
    if (const std::optional<uint64_t> persona = c.en_mayusculas ? primera_persona(c) : std::nullopt) {
      // A capitals item that holds a known person after name words: the part before it.
      const uint64_t s = *persona;
      if (c.inicio >= s) continue;
      const std::vector<TramoDePalabra> w = palabras_con_guion_unidas(texto, c.inicio, s);
      if (w.size() < 2) continue;
      const uint64_t fin = w.back().fin;
      if (!libre(c.inicio, fin)) continue;
      bool nombre = false;
      for (const TramoDePalabra& p : w)
        nombre = nombre || !cada_pieza(texto_de_la_palabra(texto, p), [](std::string_view pieza) { return !en_tablas_de_nombres(pieza); });
      if (nombre) salida.push_back(Tramo{c.inicio, fin, categoria::kPersona, 1, 0});
      continue;
    }
    if (!libre(c.inicio, c.fin) || con_persona(c)) continue;
    const std::string_view t = texto.substr(c.inicio, c.fin - c.inicio);
    // The answers below depend on the candidate's bytes alone: kept for its next lists.
    RespuestasDelCandidato propias;
    RespuestasDelCandidato& del = c.respuestas != nullptr ? *c.respuestas : propias;
    std::vector<TramoDePalabra> letras;
    bool letras_leidas = false;
    const auto leer_letras = [&]() -> const std::vector<TramoDePalabra>& {
      if (!letras_leidas) letras = palabras_de_letras(t), letras_leidas = true;
      return letras;
    };
    if (del.excluida < 0)
      del.excluida = std::any_of(leer_letras().begin(), leer_letras().end(), [&](const TramoDePalabra& p) {
        return palabra_excluida(texto_de_la_palabra(t, p));
      });
    const bool excluida = del.excluida != 0;
    bool pasa = false;
    if (todos_sueltos) {
      if (c.palabras == 1 && contexto && !excluida) {
        if (del.suelta < 0) {
          const std::string minusculas = minusculas_completas(t);
          del.suelta = minusculas == t || !palabras.aparece(minusculas);
        }
        pasa = del.suelta != 0;
      }
    } else if (c.palabras >= 2 && !excluida) {
      int8_t& de_tablas = del.de_tablas[c.en_mayusculas];
      if (de_tablas < 0) {
        const std::vector<TramoDePalabra>& l = leer_letras();
        de_tablas = !l.empty() &&
                    (buscar_huella_de_palabra(datos::huellas_de_nombres_que_abren, texto_de_la_palabra(t, l[0])).encontrada ||
                     (c.en_mayusculas && std::any_of(l.begin(), l.end(), [&](const TramoDePalabra& p) {
                        return en_tablas_de_nombres(texto_de_la_palabra(t, p));
                      })));
      }
      pasa = de_tablas != 0;
    }
    const bool mismo_caso = enlazado_en_mayusculas[c.en_mayusculas];
    if (pasa && mismo_caso) salida.push_back(Tramo{c.inicio, c.fin, categoria::kPersona, 1, 0});
  }
}

}  // namespace motor
