#include "motor/reglas/reconocedores/clasificacion_detallada.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/reglas/reconocedores/clasificacion_detallada_interno.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

using clasificacion::alguna_en_lista;
using clasificacion::en_lista;
using clasificacion::Palabras;
using clasificacion::palabras_de;
using clasificacion::Unidas;

// Short texts are at most 48 bytes; a key, its variants and its parts fit here with room.
constexpr size_t kClave = 128;

struct Clave {
  char b[kClave];
  size_t n = 0;
  std::string_view vista() const noexcept { return {b, n}; }
};

// The normalised key of a text of at most kClave bytes; a longer one (no text of the short
// path) gives the empty key.
Clave normalizar(std::string_view texto) noexcept {
  Clave c;
  if (texto.size() <= kClave) c.n = clave_normalizada_en(texto, c.b);
  return c;
}

bool en_tabla_cruda(const TablaDeHuellas& t, std::string_view texto) noexcept {
  return huella_en_tabla(t, seguir_huella(t.inicio, texto));
}

uint8_t clase_de(std::span<const std::string_view> palabras, const CatalogoDeReglas& c) noexcept {
  const Unidas u(palabras);
  return clase_por_catalogo(u.vista(), c);
}

uint8_t a_clase_de_ventana(uint8_t clase) noexcept { return clase <= 3 ? 0 : clase; }

bool es_conjuncion(std::string_view w) noexcept {
  if (w.size() > 3) return false;
  return w == "and" || w == "und" || w == "et" || w == "ed" || w == "e" || w == "y";
}

// The last byte first: most words are turned away by it, without a call.
bool termina_en(std::string_view w, std::string_view fin) noexcept {
  if (fin.empty()) return true;
  if (w.size() < fin.size() || w.back() != fin.back()) return false;
  // Endings are a few bytes: compared in place, cheaper than the library call.
  const char* a = w.data() + w.size() - fin.size();
  for (size_t k = 0; k + 1 < fin.size(); ++k)
    if (a[k] != fin[k]) return false;
  return true;
}

// In set 2, or no window-blocking word and class 4 together.
bool de_persona_o_en_el_segundo(std::span<const std::string_view> palabras, const CatalogoDeReglas& c) noexcept {
  if (frase_en_conjunto(c.rotulos_de_papel_de_persona, palabras)) return true;
  return !alguna_en_lista(datos::clasificador_bloqueos_de_ventana, palabras) && clase_de(palabras, c) == kClaseDePersona;
}

// ---- The 17 suffix pairs ----

struct ParDeSufijo {
  std::string_view sufijo, reemplazo;
  size_t minimo = 0;             // least characters of the word
  std::string_view terminacion;  // the word must end so
};

struct ParesDeSufijo {
  std::array<ParDeSufijo, 17> pares;
  size_t cuantos = 0;
  // By a word's last byte, the pairs whose ending may match it, in their order: an empty
  // ending matches every word, and is all an empty word may match.
  uint32_t por_ultimo[256] = {};
  uint32_t vacios = 0;

  uint32_t que_pueden(std::string_view w) const noexcept {
    return w.empty() ? vacios : por_ultimo[static_cast<unsigned char>(w.back())];
  }
};
static_assert(std::tuple_size_v<decltype(ParesDeSufijo::pares)> <= 32, "a pair is a bit of a 32-bit mask");

// The pairs are unveiled once: they are word endings, not words of anybody's text.
// A constant local, not a once flag: every lookup of a word asks for them, and the guard of a
// local costs one load where the flag costs a call.
const ParesDeSufijo& pares_de_sufijo() {
  static const ParesDeSufijo p = [] {
    ParesDeSufijo r;
    const ListaVelada& s = datos::clasificador_sufijos;
    const ListaVelada& e = datos::clasificador_reemplazos;
    for (uint64_t k = 0; k < s.cuantas && k < e.cuantas && r.cuantos < r.pares.size(); ++k) {
      ParDeSufijo par{entrada_desvelada(s, k), entrada_desvelada(e, k), 0, {}};
      // Two endings that also end ordinary words ("jardin", "lycee") only count on long words,
      // and a bare "e" only after "at" (avocate, candidate).
      if (par.sufijo == "in" || par.sufijo == "ee") par.minimo = 8;
      if (par.sufijo == "e") par.terminacion = "ate";
      const uint32_t bit = uint32_t{1} << r.cuantos;
      r.pares[r.cuantos++] = par;
      if (par.sufijo.empty()) {
        r.vacios |= bit;
        for (uint32_t& u : r.por_ultimo) u |= bit;
      } else {
        r.por_ultimo[static_cast<unsigned char>(par.sufijo.back())] |= bit;
      }
    }
    return r;
  }();
  return p;
}

// ---- Stages ----

bool es_re(std::string_view t) noexcept {
  return t == "R\xC3\xA9" || t == "R\xC3\x89" || t == "Re\xCC\x81" || t == "RE\xCC\x81";
}

// Stage 2: the bracket label, and the enumeration before a text.
std::string_view sin_rotulo_ni_numeracion(std::string_view texto) noexcept {
  if (!texto.empty() && texto.front() == '[') {
    const size_t cierre = texto.find(']');
    if (cierre != std::string_view::npos) {
      const size_t caracteres = contar_caracteres(texto.substr(1, cierre - 1));
      if (caracteres < 4 && cierre + 1 < texto.size() && texto[cierre + 1] == ' ')
        return recortar_espacios(texto.substr(cierre + 2));
    }
  }
  return quitar_numeracion(texto);
}

uint8_t clase_de_partes(std::string_view texto, const CatalogoDeReglas& c) noexcept {
  uint8_t primera = kSinClase;
  for (size_t desde = 0; desde <= texto.size();) {
    size_t barra = texto.find('/', desde);
    if (barra == std::string_view::npos) barra = texto.size();
    const std::string_view parte = recortar_espacios(texto.substr(desde, barra - desde));
    desde = barra + 1;
    if (parte.empty()) continue;
    const Clave k = normalizar(parte);
    const uint8_t clase = clase_por_catalogo(k.vista(), c);
    if (clase != kSinClase) {
      if (primera == kSinClase) primera = clase;
    } else if (palabras_de(k.vista()).n >= 3) {
      return kSinClase;
    }
  }
  return primera == kSinClase ? kSinClase : a_clase_de_ventana(primera);
}

uint8_t clase_por_conjunciones(const Palabras& w, const CatalogoDeReglas& c) noexcept {
  bool alguna = false;
  for (size_t i = 0; i < w.n && !alguna; ++i) alguna = es_conjuncion(w.p[i]);
  if (!alguna) return kSinClase;
  size_t segmentos = 0, inicio = 0;
  for (size_t i = 0; i <= w.n; ++i) {
    if (i < w.n && !es_conjuncion(w.p[i])) continue;
    if (i == inicio) return kSinClase;  // a leading or trailing conjunction, or two in a row
    if (clase_de(w.desde(inicio, i - inicio), c) != kClaseDePersona) return kSinClase;
    ++segmentos;
    inicio = i + 1;
  }
  return segmentos >= 2 ? kClaseDePersona : kSinClase;
}

uint8_t clase_sin_apostrofos(std::string_view texto, const CatalogoDeReglas& c) noexcept {
  // Both apostrophes are looked for in one walk over the bytes.
  bool con_apostrofo = false;
  for (size_t p = 0; p < texto.size() && !con_apostrofo; ++p)
    con_apostrofo = texto[p] == '\'' || (texto[p] == '\xE2' && texto.compare(p, 3, "\xE2\x80\x99") == 0);
  if (!con_apostrofo) return kSinClase;
  if (texto.size() > kClave) return kSinClase;
  char b[kClave];
  size_t n = 0;
  for (size_t p = 0; p < texto.size();) {
    if (texto[p] == '\'') {
      b[n++] = ' ';
      ++p;
    } else if (texto.compare(p, 3, "\xE2\x80\x99") == 0) {
      b[n++] = ' ';
      p += 3;
    } else {
      b[n++] = texto[p++];
    }
  }
  const Clave k = normalizar({b, n});
  return clase_de_frase_compuesta(quitar_numeracion(k.vista()), c);
}

bool frase_de_persona_o_de_papel(std::span<const std::string_view> frase, const CatalogoDeReglas& c) noexcept;

uint8_t clase_por_sufijos(std::span<const std::string_view> w, const CatalogoDeReglas& c) noexcept {
  if (w.size() < 1 || w.size() > 4) return kSinClase;
  const ParesDeSufijo& pares = pares_de_sufijo();
  for (size_t i = 0; i < w.size(); ++i) {
    const std::string_view palabra = w[i];
    uint32_t cuales = pares.que_pueden(palabra);
    if (cuales == 0) continue;
    // Counted once, and only for a word that ends as some pair does: most end as none.
    size_t caracteres = SIZE_MAX;
    for (; cuales != 0; cuales &= cuales - 1) {
      const ParDeSufijo& par = pares.pares[static_cast<size_t>(std::countr_zero(cuales))];
      if (!termina_en(palabra, par.sufijo)) continue;
      if (caracteres == SIZE_MAX) caracteres = contar_caracteres(palabra);
      if (caracteres < par.minimo || !termina_en(palabra, par.terminacion)) continue;
      const std::string_view raiz = palabra.substr(0, palabra.size() - par.sufijo.size());
      if (contar_caracteres(raiz) + contar_caracteres(par.reemplazo) < 4) continue;
      char b[kClave];
      if (raiz.size() + par.reemplazo.size() > kClave) continue;
      std::memcpy(b, raiz.data(), raiz.size());
      std::memcpy(b + raiz.size(), par.reemplazo.data(), par.reemplazo.size());
      std::array<std::string_view, 4> v{};
      std::copy(w.begin(), w.end(), v.begin());
      v[i] = std::string_view(b, raiz.size() + par.reemplazo.size());
      const std::span<const std::string_view> frase(v.data(), w.size());
      if (frase_de_persona_o_de_papel(frase, c)) return kClaseDePersona;
    }
  }
  return kSinClase;
}

}  // namespace

namespace {

// The built-in tables behind the three catalogue sets and table D, each with a bit for every
// value of the top 12 bits of its fingerprints: nearly every probe misses all four, and a
// missing bit answers without the bisection. A catalogue set is read through its filter only
// when it borrows the built-in table itself (constant data, the same seed).
struct FiltroDeTabla {
  const uint64_t* huellas = nullptr;
  uint64_t cuantas = 0;
  uint64_t semilla = 0;
  uint64_t inicio = 0;
  FiltroDeBitsAltos filtro;

  explicit FiltroDeTabla(const TablaDeHuellas& t) noexcept
      : huellas(t.huellas), cuantas(t.cuantas), semilla(t.semilla), inicio(inicio_sembrado(t.semilla)), filtro(t) {}
  bool puede(uint64_t h) const noexcept { return filtro.puede(h); }
  bool es_el_de(const ConjuntoDeHuellas& c) const noexcept {
    return c.huellas.almacen == kPrestada && c.huellas.datos == huellas && c.huellas.cuantos == cuantas &&
           c.semilla == semilla;
  }
};

struct FiltrosDelCatalogo {
  FiltroDeTabla persona{datos::rotulos_de_persona};
  FiltroDeTabla papel{datos::rotulos_de_papel_de_persona};
  FiltroDeTabla otros{datos::rotulos_de_otros_campos};
  FiltroDeTabla d{datos::clasificador_tabla_d};
};

const FiltrosDelCatalogo& filtros_del_catalogo() noexcept {
  static const FiltrosDelCatalogo f;
  return f;
}

// Where a set's fingerprints start, and whether the fingerprint is in it.
uint64_t inicio_del_conjunto(const ConjuntoDeHuellas& c, bool propio, const FiltroDeTabla& f) noexcept {
  return propio ? f.inicio : inicio_sembrado(c.semilla);
}
bool en_el_conjunto(const ConjuntoDeHuellas& c, bool propio, const FiltroDeTabla& f, uint64_t h) noexcept {
  return (!propio || f.puede(h)) && huella_en_tabla(c.huellas.vista(), h);
}

}  // namespace

namespace {

// The four fingerprints of a lookup, as far as its bytes have been read.
struct HuellasDelCatalogo {
  uint64_t persona = 0, papel = 0, otros = 0, d = 0;
};

// Which catalogue sets borrow the built-in tables, and so may be read through their filters.
struct PropiosDelCatalogo {
  bool persona, papel, otros;
};

[[gnu::always_inline]] inline PropiosDelCatalogo propios_de(const CatalogoDeReglas& c) noexcept {
  const FiltrosDelCatalogo& f = filtros_del_catalogo();
  return {f.persona.es_el_de(c.rotulos_de_persona), f.papel.es_el_de(c.rotulos_de_papel_de_persona),
          f.otros.es_el_de(c.rotulos_de_otros_campos)};
}

[[gnu::always_inline]] inline HuellasDelCatalogo empezar_huellas(const CatalogoDeReglas& c,
                                                                 const PropiosDelCatalogo& p) noexcept {
  const FiltrosDelCatalogo& f = filtros_del_catalogo();
  return {inicio_del_conjunto(c.rotulos_de_persona, p.persona, f.persona),
          inicio_del_conjunto(c.rotulos_de_papel_de_persona, p.papel, f.papel),
          inicio_del_conjunto(c.rotulos_de_otros_campos, p.otros, f.otros), datos::clasificador_tabla_d.inicio};
}

[[gnu::always_inline]] inline void seguir_huellas(HuellasDelCatalogo& h, std::string_view t) noexcept {
  // Nearly every probe misses all four, so the four fingerprints are run side by side in one
  // pass over the bytes: four independent multiply chains instead of four in a row.
  uint64_t h1 = h.persona, h2 = h.papel, h3 = h.otros, hd = h.d;
  const auto paso = [&](char b) {
    const auto x = static_cast<uint8_t>(b);
    h1 = paso_de_huella(h1, x);
    h2 = paso_de_huella(h2, x);
    h3 = paso_de_huella(h3, x);
    hd = paso_de_huella(hd, x);
  };
  // Four bytes a round: the loop's own test is paid once per four.
  size_t k = 0;
  for (; k + 4 <= t.size(); k += 4) {
    paso(t[k]);
    paso(t[k + 1]);
    paso(t[k + 2]);
    paso(t[k + 3]);
  }
  for (; k < t.size(); ++k) paso(t[k]);
  h = {h1, h2, h3, hd};
}

[[gnu::always_inline]] inline uint8_t clase_de_las_huellas(const HuellasDelCatalogo& h, std::string_view t,
                                                           const CatalogoDeReglas& c,
                                                           const PropiosDelCatalogo& p) noexcept {
  const FiltrosDelCatalogo& f = filtros_del_catalogo();
  if (en_el_conjunto(c.rotulos_de_persona, p.persona, f.persona, h.persona) ||
      en_el_conjunto(c.rotulos_de_papel_de_persona, p.papel, f.papel, h.papel))
    return kClaseDePersona;
  if (en_el_conjunto(c.rotulos_de_otros_campos, p.otros, f.otros, h.otros)) {
    if (en_tabla_cruda(datos::clasificador_tabla_a, t)) return 2;
    if (en_tabla_cruda(datos::clasificador_tabla_b, t)) return 1;
    if (en_tabla_cruda(datos::clasificador_tabla_c, t)) return 3;
    return 0;
  }
  return f.d.puede(h.d) && huella_en_tabla(datos::clasificador_tabla_d, h.d) ? kClaseIncorporada : kSinClase;
}

}  // namespace

uint8_t clase_por_catalogo(std::string_view t, const CatalogoDeReglas& c) noexcept {
  const PropiosDelCatalogo propios = propios_de(c);
  HuellasDelCatalogo h = empezar_huellas(c, propios);
  seguir_huellas(h, t);
  return clase_de_las_huellas(h, t, c, propios);
}

namespace {

// The key, then its variants: less "es", the Italian singulars of a plural in "i", less "s".
// A variant shares its fingerprints' bytes with the key up to where they part, so those bytes
// are hashed once and the variants go on from there.
uint8_t clase_de_la_clave_o_sus_variantes(std::string_view clave, const CatalogoDeReglas& c) noexcept {
  const size_t n = clave.size();
  const PropiosDelCatalogo propios = propios_de(c);
  HuellasDelCatalogo h = empezar_huellas(c, propios);
  if (n > 0 && clave.back() == 's') {
    const bool en_es = n >= 2 && clave[n - 2] == 'e';
    HuellasDelCatalogo sin_es;
    if (en_es) {
      seguir_huellas(h, clave.substr(0, n - 2));
      sin_es = h;
      seguir_huellas(h, clave.substr(n - 2, 1));
    } else {
      seguir_huellas(h, clave.substr(0, n - 1));
    }
    const HuellasDelCatalogo sin_s = h;
    seguir_huellas(h, clave.substr(n - 1));
    if (const uint8_t k = clase_de_las_huellas(h, clave, c, propios); k != kSinClase) return k;
    if (en_es)
      if (const uint8_t k = clase_de_las_huellas(sin_es, clave.substr(0, n - 2), c, propios); k != kSinClase) return k;
    return clase_de_las_huellas(sin_s, clave.substr(0, n - 1), c, propios);
  }
  if (n > 1 && clave.back() == 'i') {
    seguir_huellas(h, clave.substr(0, n - 1));
    const HuellasDelCatalogo raiz = h;
    seguir_huellas(h, clave.substr(n - 1));
    if (const uint8_t k = clase_de_las_huellas(h, clave, c, propios); k != kSinClase) return k;
    if (en_lista(datos::clasificador_excepciones_de_plural, clave) || n + 1 > kClave) return kSinClase;
    char b[kClave];
    std::memcpy(b, clave.data(), n - 1);
    for (const std::string_view fin : {std::string_view("e"), std::string_view("o"), std::string_view("io")}) {
      std::memcpy(b + n - 1, fin.data(), fin.size());
      HuellasDelCatalogo variante = raiz;
      seguir_huellas(variante, fin);
      if (clase_de_las_huellas(variante, {b, n - 1 + fin.size()}, c, propios) == kClaseDePersona) return kClaseDePersona;
    }
    return kSinClase;
  }
  seguir_huellas(h, clave);
  return clase_de_las_huellas(h, clave, c, propios);
}

// The two person sets asked of one phrase, from their seeded starts kept by the filters and
// through them: the same answer as asking each set of the phrase, without seeding anew.
bool frase_de_persona_o_de_papel(std::span<const std::string_view> frase, const CatalogoDeReglas& c) noexcept {
  const FiltrosDelCatalogo& f = filtros_del_catalogo();
  const PropiosDelCatalogo p = propios_de(c);
  const uint64_t persona = seguir_huella_de_fichas(inicio_del_conjunto(c.rotulos_de_persona, p.persona, f.persona), frase);
  if (en_el_conjunto(c.rotulos_de_persona, p.persona, f.persona, persona)) return true;
  const uint64_t papel =
      seguir_huella_de_fichas(inicio_del_conjunto(c.rotulos_de_papel_de_persona, p.papel, f.papel), frase);
  return en_el_conjunto(c.rotulos_de_papel_de_persona, p.papel, f.papel, papel);
}

}  // namespace

uint8_t clase_de_las_ventanas(std::span<const std::string_view> w, std::span<const uint8_t> borde,
                              const CatalogoDeReglas& c) noexcept {
  const auto tramo = [&](size_t i, size_t n) {
    return std::string_view(w[i].data(), static_cast<size_t>(w[i + n - 1].data() + w[i + n - 1].size() - w[i].data()));
  };
  // Each length keeps its leftmost class; a window of table D answers at once.
  uint8_t primera_de[3] = {kSinClase, kSinClase, kSinClase};  // by length, 3 to 5 words
  const PropiosDelCatalogo propios = propios_de(c);
  const HuellasDelCatalogo inicio = empezar_huellas(c, propios);
  for (size_t i = 0; i + 3 <= w.size(); ++i) {
    if (borde[i]) continue;
    HuellasDelCatalogo huellas = inicio;
    size_t hechos = 0;  // the bytes of the run already hashed
    for (size_t tam = 3; tam <= 5 && i + tam <= w.size(); ++tam) {
      const std::string_view ventana = tramo(i, tam);
      seguir_huellas(huellas, ventana.substr(hechos));
      hechos = ventana.size();
      if (borde[i + tam - 1]) continue;
      const uint8_t k = clase_de_las_huellas(huellas, ventana, c, propios);
      if (k == kClaseIncorporada) return kClaseIncorporada;
      if (primera_de[tam - 3] == kSinClase) primera_de[tam - 3] = k;
    }
  }
  for (size_t tam = 5; tam >= 3; --tam)
    if (primera_de[tam - 3] != kSinClase) return primera_de[tam - 3];
  return kSinClase;
}

std::string_view quitar_numeracion(std::string_view t) noexcept {
  size_t n = 0;
  while (n < t.size() && es_cifra_ascii(static_cast<unsigned char>(t[n]))) ++n;
  if (n > 3 || n == t.size()) return t;
  const auto es_cierre = [](char b) { return b == ')' || b == '-' || b == '.'; };
  if (!es_cierre(t[n])) return t;
  if (n + 1 == t.size()) return {};
  if (t[n + 1] == ' ') return recortar_espacios(t.substr(n + 2));
  // Dotted numbering: 1.2, 1.2.3, each group a dot and digits.
  size_t p = n;
  if (t[p] != '.' || p + 1 >= t.size() || !es_cifra_ascii(static_cast<unsigned char>(t[p + 1]))) return t;
  while (p + 1 < t.size() && t[p] == '.' && es_cifra_ascii(static_cast<unsigned char>(t[p + 1]))) {
    p += 1;
    while (p < t.size() && es_cifra_ascii(static_cast<unsigned char>(t[p]))) ++p;
  }
  if (p < t.size() && es_cierre(t[p])) ++p;
  if (p < t.size() && t[p] == ' ') return recortar_espacios(t.substr(p + 1));
  return t;
}

uint8_t clase_por_ventanas(std::span<const std::string_view> w, const CatalogoDeReglas& c) noexcept {
  const size_t n = w.size();
  if (n == 0) return kSinClase;
  uint8_t cabeza = kSinClase;
  size_t largo = 0;
  for (size_t h = n >= 4 ? 3 : (n == 3 ? 2 : 1); h >= 1 && cabeza == kSinClase; --h) {
    cabeza = clase_de(w.subspan(0, h), c);
    largo = h;
  }
  if (cabeza == kSinClase) return kSinClase;
  if (cabeza != kClaseDePersona) return cabeza;
  if (frase_en_conjunto(c.rotulos_de_papel_de_persona, w.subspan(0, largo))) return kClaseDePersona;
  const std::span<const std::string_view> resto = w.subspan(largo);
  for (size_t tam = 3; tam >= 1; --tam) {
    for (size_t i = 0; i + tam <= resto.size(); ++i) {
      const std::span<const std::string_view> v = resto.subspan(i, tam);
      if (tam <= 2 && frase_en_conjunto(c.rotulos_de_papel_de_persona, v)) return kClaseDePersona;
      if (alguna_en_lista(datos::clasificador_bloqueos_de_ventana, v)) continue;
      if (clase_de(v, c) == kClaseDePersona) return kClaseDePersona;
      break;
    }
  }
  return kSinClase;
}

uint8_t clase_de_frase_compuesta(std::string_view normalizado, const CatalogoDeReglas& c) noexcept {
  const Palabras w = palabras_de(normalizado);
  if (!w.cabe || w.n < 2) return kSinClase;
  if (alguna_en_lista(datos::clasificador_bloqueos_de_par, w.vista())) return clase_por_ventanas(w.vista(), c);
  if (alguna_en_lista(datos::clasificador_disparadores_de_ventana, w.vista()))
    return clase_por_ventanas(w.vista(), c) == kClaseDePersona ? kClaseDePersona : kSinClase;

  for (const size_t corrida : {size_t{2}, size_t{1}}) {
    if (w.n <= corrida) continue;
    // Tail: the last words are a person label and what stands before them qualifies it.
    if (clase_de(w.desde(w.n - corrida, corrida), c) == kClaseDePersona) {
      size_t delante = w.n - corrida;
      if (delante > 0 && w.p[delante - 1] == "s") --delante;
      if ((delante == 1 || delante == 2) && de_persona_o_en_el_segundo(w.desde(0, delante), c)) return kClaseDePersona;
      if (delante == 3 && en_lista(datos::clasificador_conectores, w.p[1]) && de_persona_o_en_el_segundo(w.desde(0, 1), c) &&
          de_persona_o_en_el_segundo(w.desde(2, 1), c))
        return kClaseDePersona;
    }
    // Head: the first words are a person label and at most two words follow.
    const size_t siguen = w.n - corrida;
    if (siguen <= 2 && clase_de(w.desde(0, corrida), c) == kClaseDePersona &&
        de_persona_o_en_el_segundo(w.desde(corrida, siguen), c))
      return kClaseDePersona;
  }

  // German genitive: "Name des Mieters", "Anschrift und Name der Erbin".
  size_t g = 0;
  while (g < w.n && w.p[g] != "des" && w.p[g] != "der") ++g;
  if (g == 0 || g >= w.n) return kSinClase;
  const size_t tras = w.n - g - 1;
  if (tras < 1 || tras > 2) return kSinClase;
  const TablaDeHuellas& cabezas = datos::clasificador_cabezas_de_genitivo;
  for (size_t i = 0; i < g; ++i)
    if (w.p[i] != "und" && w.p[i] != "vor" && !palabra_en_tabla(cabezas, w.p[i])) return kSinClase;
  Palabras despues;
  despues.n = tras;
  for (size_t i = 0; i < tras; ++i) despues.p[i] = w.p[g + 1 + i];
  const std::string_view ultima = despues.p[tras - 1];
  for (const std::string_view fin : {std::string_view(""), std::string_view("es"), std::string_view("s"),
                                     std::string_view("en"), std::string_view("n")}) {
    if (!fin.empty() && !termina_en(ultima, fin)) continue;
    despues.p[tras - 1] = ultima.substr(0, ultima.size() - fin.size());
    if (despues.p[tras - 1].empty()) continue;
    if (!alguna_en_lista(datos::clasificador_bloqueos_de_ventana, despues.vista()) &&
        clase_de(despues.vista(), c) == kClaseDePersona)
      return kClaseDePersona;
  }
  return kSinClase;
}

uint8_t clase_de_letras_en_minusculas(std::string_view clave, const CatalogoDeReglas& c) noexcept {
  if (uint8_t k = clase_de_la_clave_o_sus_variantes(clave, c); k != kSinClase) return k;
  return clave.empty() ? kSinClase : clase_por_sufijos({&clave, 1}, c);
}

uint8_t categoria_detallada(std::string_view texto, const CatalogoDeReglas& c) noexcept {
  // A word of ASCII letters alone, most of what is asked, has no bracket label, numbering,
  // slash, second word or apostrophe to take off: its key and the key's variants answer, then
  // its suffix pairs.
  // Such a word's key is the word in small letters.
  if (solo_letras_ascii(texto) && texto.size() <= kClave) {
    Clave normal;
    for (const char b : texto) normal.b[normal.n++] = static_cast<char>(b | 0x20);
    return clase_de_letras_en_minusculas(normal.vista(), c);
  }
  if (es_re(texto)) return kClaseDePersona;
  const std::string_view t = sin_rotulo_ni_numeracion(texto);
  const Clave normal = normalizar(t);
  const std::string_view clave = quitar_numeracion(normal.vista());
  if (uint8_t k = clase_de_la_clave_o_sus_variantes(clave, c); k != kSinClase) return k;
  if (t.find('/') != std::string_view::npos)
    if (uint8_t k = clase_de_partes(t, c); k != kSinClase) return k;
  // A key of one word, the common case of a name, has no phrase and no conjunction between
  // words to read, so its words are not split.
  if (clave.find(' ') == std::string_view::npos) {
    if (uint8_t k = clase_sin_apostrofos(t, c); k != kSinClase) return k;
    return clave.empty() ? kSinClase : clase_por_sufijos({&clave, 1}, c);
  }
  if (uint8_t k = clase_de_frase_compuesta(clave, c); k != kSinClase) return a_clase_de_ventana(k);
  const Palabras w = palabras_de(clave);
  if (uint8_t k = clase_por_conjunciones(w, c); k != kSinClase) return k;
  if (uint8_t k = clase_sin_apostrofos(t, c); k != kSinClase) return k;
  return clase_por_sufijos(w.vista(), c);
}

}  // namespace motor
