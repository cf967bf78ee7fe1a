#include "motor/reglas/personas/pasada_de_personas.h"

#include <algorithm>
#include <array>
#include <vector>

#include "motor/comun/hash.h"
#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/reglas/idiomas/lineas_y_formas_juridicas.h"
#include "motor/reglas/personas/fichas_y_listas.h"
#include "motor/reglas/personas/tablas_alineadas.h"
#include "motor/reglas/personas/tablas_delimitadas.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/texto/bytes_iguales.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

bool es_alfanumerico_amplio(char32_t c) { return c < 0x80 ? es_alfanumerico_ascii(c) : (es_letra(c) || es_digito(c)); }
bool es_alfabetico(char32_t c) { return c < 0x80 ? es_letra_ascii(c) : es_letra(c); }

// Words of which a span, or a piece of one, may not consist alone: roles, departments,
// document parts, greetings and dates.
bool es_palabra_generica(std::string_view palabra) {
  return palabra_en_tabla(datos::huellas_de_palabras_genericas, palabra);
}

// Rule 2: a capitalised first word from the leading-word list, as written.
bool empieza_por_palabra_vetada(std::string_view t) {
  size_t fin = 0;
  for (size_t sig; fin < t.size(); fin = sig)
    if (es_espacio(leer_caracter(t, fin, &sig))) break;
  if (fin == 0) return false;
  size_t sig;
  const char32_t c = leer_caracter(t, 0, &sig);
  if (!(es_mayuscula_ascii(c) || (c >= 0x80 && es_caracter_mayuscula(c)))) return false;
  return buscar_plegado_en_lista_velada(datos::primeras_de_revision_de_personas, t.substr(0, fin));
}

// How many words made of characters `de_palabra` accepts, the others separating them, the
// text holds (`omitir` words passed over), when every one is a generic word; none when a
// word is not.
// `falla_en`, when given, receives the offset of the first word that is not generic.
template <typename DePalabra, typename Omitir>
std::optional<size_t> palabras_genericas(std::string_view t, DePalabra de_palabra, Omitir omitir,
                                         size_t* falla_en = nullptr) {
  size_t cuantas = 0;
  for (size_t p = 0, sig; p < t.size();) {
    size_t fin = p;
    for (; fin < t.size() && de_palabra(leer_caracter(t, fin, &sig)); fin = sig) {}
    if (fin == p) {
      leer_caracter(t, p, &sig);
      p = sig;
      continue;
    }
    const std::string_view w = t.substr(p, fin - p);
    if (omitir(w)) {
      p = fin;
      continue;
    }
    if (!es_palabra_generica(w)) {
      if (falla_en != nullptr) *falla_en = p;
      return std::nullopt;
    }
    p = fin;
    ++cuantas;
  }
  return cuantas;
}

// What the span's own generic-word walk learnt, which the walk of its pieces need not learn
// again: the words of its first `hasta` bytes are all generic and, with `falla`, the word
// that starts there is not. Nothing is known with both unset.
struct GenericasSabidas {
  size_t hasta = 0;
  bool falla = false;
};

// Rule 3: every word (digits-only words skipped) is a listed word, and there is one.
bool solo_palabras_genericas(std::string_view t, GenericasSabidas& sabidas) {
  size_t falla_en = 0;
  const std::optional<size_t> cuantas = palabras_genericas(t, es_alfanumerico_amplio, son_cifras_ascii, &falla_en);
  sabidas = cuantas ? GenericasSabidas{t.size(), false} : GenericasSabidas{falla_en, true};
  return cuantas.value_or(0) > 0;
}

bool tiene_letra_ascii(std::string_view t) {
  return std::any_of(t.begin(), t.end(), [](char b) { return es_letra_ascii(static_cast<unsigned char>(b)); });
}

// The walk back over the spaces before the span stops at a line feed, where its line starts:
// the line's bounds are never sought.
bool tras_rotulo(const ContextoDeRevision& c, uint64_t inicio) {
  std::string_view antes = c.texto.substr(0, inicio);
  while (!antes.empty() && antes.back() != '\n') {
    size_t ini;
    if (!es_espacio(leer_caracter_anterior(antes, antes.size(), &ini))) break;
    antes = antes.substr(0, ini);
  }
  return !antes.empty() && antes.back() == ':';
}

// How many of a text's last words the tail classification tries.
constexpr size_t kPalabrasDeLaCola = 5;

// Whether the tail classification's first word start is the text's own start: the text opens
// on a word and holds at most as many words as the tail keeps.
bool cola_desde_el_inicio(std::string_view texto) {
  size_t cuantos = 0;
  bool separador = true;
  for (size_t p = 0, sig; p < texto.size(); p = sig) {
    const char32_t c = leer_caracter(texto, p, &sig);
    const bool sep = es_espacio(c) || c == U'<' || c == U'>';
    if (!sep && separador) {
      if (p != 0 && cuantos == 0) return false;
      if (++cuantos > kPalabrasDeLaCola) return false;
    }
    separador = sep;
  }
  return cuantos > 0;
}

// `sabidas` is what the span's walk learnt when `base` is its start: in an ASCII span with no
// digit the span's words and its pieces' words are the same words.
bool hay_pieza_sin_explicar_en(bool& visto, const CatalogoDeReglas& catalogo, MemoDeClases* memo,
                               std::span<const std::string_view> piezas, const GenericasSabidas& sabidas = {},
                               const char* base = nullptr) {
  for (std::string_view bruta : piezas) {
    const std::string_view pieza = recortar_espacios(bruta);
    if (pieza.empty()) continue;
    visto = true;
    // The tail's classification would ask the whole piece first whenever its first word opens
    // it and it keeps at most five words; the piece just answered, so only its shape is read.
    if (categoria_con_memo(pieza, catalogo, memo) != 255 && cola_desde_el_inicio(pieza)) continue;
    if (sabidas.hasta > 0 || sabidas.falla) {
      const auto desde = static_cast<size_t>(pieza.data() - base), hasta = desde + pieza.size();
      if (hasta <= sabidas.hasta) {
        if (!tiene_letra_ascii(pieza)) return true;
        continue;
      }
      if (sabidas.falla && desde <= sabidas.hasta) return true;
    }
    if (palabras_genericas(pieza, es_alfabetico, [](std::string_view) { return false; }).value_or(0) == 0) return true;
  }
  return false;
}

// The common review of a span's bytes, for a span with no label before it.
bool revision_comun(const ContextoDeRevision& c, std::string_view texto, GenericasSabidas sabidas) {
  // Most spans make a piece or two: a few are kept in place, and a list is made only past them.
  std::array<std::string_view, 8> pocas;
  size_t cuantas = 0;
  std::vector<std::string_view> muchas;
  const auto anadir = [&](std::string_view pieza) {
    if (muchas.empty() && cuantas < pocas.size()) {
      pocas[cuantas++] = pieza;
      return;
    }
    if (muchas.empty()) muchas.assign(pocas.begin(), pocas.end());
    muchas.push_back(pieza);
  };
  // The pieces are cut at every tab, line feed and double space in the one walk of the bytes
  // that also tells a span with a digit, which the review keeps: a search for the double space
  // would ask memchr again for every piece, and one for the digits once per byte. Most bytes
  // are none of the few the walk stops at, and are passed on one look-up.
  static constexpr std::array<bool, 256> kParadas = [] {
    std::array<bool, 256> t{};
    for (const unsigned char c : std::string_view("\t\n 0123456789")) t[c] = true;
    for (size_t b = 0x80; b < t.size(); ++b) t[b] = true;
    return t;
  }();
  for (size_t p = 0, d = 0;; ++p) {
    if (p < texto.size()) {
      const auto b = static_cast<unsigned char>(texto[p]);
      if (!kParadas[b]) continue;
      if (b >= 0x80) {
        sabidas = {};
        continue;
      }
      if (es_cifra_ascii(b)) return false;
      if (b == ' ') {
        if (p + 1 < texto.size() && texto[p + 1] == ' ' && p >= d) {
          anadir(recortar_espacios(texto.substr(d, p - d)));
          d = p + 2;
        }
        continue;
      }
    }
    anadir(recortar_espacios(texto.substr(d, p - d)));
    if (p >= texto.size()) break;
    d = p + 1;
  }
  const std::span<const std::string_view> piezas =
      muchas.empty() ? std::span<const std::string_view>(pocas.data(), cuantas) : std::span<const std::string_view>(muchas);
  bool visto = false;
  if (hay_pieza_sin_explicar_en(visto, c.catalogo, c.memo_de_clases, piezas, sabidas, texto.data())) return false;
  return visto;
}

}  // namespace

NombresDePersona detectar_nombres_de_persona(std::string_view texto, const CatalogoDeReglas& catalogo,
                                             std::vector<Tramo>& tramos, RangosDeNombres& rangos,
                                             MemoriasDeLaLlamada* memorias) {
  if (texto.empty()) return {};
  return detectar_nombres_de_persona(texto, lineas_de_la_maqueta(texto), catalogo, tramos, rangos, memorias);
}

NombresDePersona detectar_nombres_de_persona(std::string_view texto, const std::vector<TramoDePalabra>& lineas,
                                             const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                                             RangosDeNombres& rangos, MemoriasDeLaLlamada* memorias,
                                             const CeldasDeLasLineasConTabulador* celdas_con_tabulador) {
  NombresDePersona r;
  if (texto.empty()) return r;
  LecturaDeMaqueta m{texto, catalogo, memorias, tramos, rangos, r.regiones, r.columnas};
  m.celdas_con_tabulador = celdas_con_tabulador;
  // A line the records pass found without the bytes of a gap holds no wide gap.
  const uint8_t* sin_hueco = celdas_con_tabulador != nullptr && celdas_con_tabulador->sin_hueco.size() == lineas.size()
                                 ? celdas_con_tabulador->sin_hueco.data()
                                 : nullptr;
  m.con_hueco.resize(lineas.size());
  for (size_t i = 0; i < lineas.size(); ++i)
    m.con_hueco[i] = (sin_hueco == nullptr || sin_hueco[i] == 0) && tiene_hueco_ancho(texto, lineas[i].inicio, lineas[i].fin);
  // Where the next line that holds a byte is, from every line: the passes step over a run of
  // empty lines at once.
  m.llena_desde.resize(lineas.size() + 1);
  m.llena_desde[lineas.size()] = lineas.size();
  for (size_t i = lineas.size(); i-- > 0;) m.llena_desde[i] = lineas[i].inicio == lineas[i].fin ? m.llena_desde[i + 1] : i;
  detectar_nombres_en_las_tablas(m, lineas);
  buscar_tablas_alineadas(m, lineas);
  buscar_lineas_de_rotulo(m, lineas);
  buscar_fichas_apiladas(m, lineas);
  buscar_listas_apellido_nombre(m, lineas);
  return r;
}

namespace {

// The verdict on a span's bytes under its code, as `VeredictosDeLaRevision` keeps it.
uint8_t veredicto_del_texto(const ContextoDeRevision& c, std::string_view texto, uint8_t categoria) {
  GenericasSabidas sabidas;
  if (categoria == categoria::kPersona && (empieza_por_palabra_vetada(texto) || solo_palabras_genericas(texto, sabidas)))
    return VeredictosDeLaRevision::kSiempre;
  return revision_comun(c, texto, sabidas) ? VeredictosDeLaRevision::kSalvoTrasRotulo : 0;
}

}  // namespace

const uint8_t* VeredictosDeLaRevision::buscar(std::string_view texto, uint8_t categoria) const noexcept {
  if (huecos_.empty()) return nullptr;
  const size_t mascara = huecos_.size() - 1;
  for (size_t k = mezcla(texto, categoria) & mascara;; k = (k + 1) & mascara) {
    const uint32_t n = huecos_[k];
    if (n == 0) return nullptr;
    const Visto& v = vistos_[n - 1];
    if (v.categoria == categoria && mismos_bytes(v.texto, texto)) return &v.veredicto;
  }
}

void VeredictosDeLaRevision::guardar(std::string_view texto, uint8_t categoria, uint8_t veredicto) {
  if (2 * (vistos_.size() + 1) > huecos_.size()) crecer();
  const size_t mascara = huecos_.size() - 1;
  size_t k = mezcla(texto, categoria) & mascara;
  while (huecos_[k] != 0) k = (k + 1) & mascara;
  vistos_.push_back({texto, categoria, veredicto});
  huecos_[k] = static_cast<uint32_t>(vistos_.size());
}

uint64_t VeredictosDeLaRevision::mezcla(std::string_view texto, uint8_t categoria) const noexcept {
  return mezcla_con_clave(semilla_ ^ categoria, texto.data(), texto.size());
}

void VeredictosDeLaRevision::crecer() {
  if (huecos_.empty()) semilla_ = claves_frescas().k0;
  std::vector<uint32_t> nuevos(huecos_.empty() ? 64 : 2 * huecos_.size(), 0);
  const size_t mascara = nuevos.size() - 1;
  for (uint32_t n = 1; n <= vistos_.size(); ++n) {
    size_t k = mezcla(vistos_[n - 1].texto, vistos_[n - 1].categoria) & mascara;
    while (nuevos[k] != 0) k = (k + 1) & mascara;
    nuevos[k] = n;
  }
  huecos_.swap(nuevos);
}

std::optional<RangoDeBytes> revisar_personas_halladas(RevisionDePersonas& r) {
  while (r.posicion < r.tramos.size()) {
    const Tramo& t = r.tramos[r.posicion++];
    if (t.categoria != categoria::kPersona && t.categoria != categoria::kPendiente) continue;
    const std::string_view texto = r.contexto.texto.substr(t.inicio, t.fin - t.inicio);
    uint8_t veredicto;
    if (const uint8_t* visto = r.veredictos.buscar(texto, t.categoria)) {
      veredicto = *visto;
    } else {
      veredicto = veredicto_del_texto(r.contexto, texto, t.categoria);
      r.veredictos.guardar(texto, t.categoria, veredicto);
    }
    if ((veredicto & VeredictosDeLaRevision::kSiempre) != 0) return RangoDeBytes{t.inicio, t.fin};
    if ((veredicto & VeredictosDeLaRevision::kSalvoTrasRotulo) != 0 && !tras_rotulo(r.contexto, t.inicio))
      return RangoDeBytes{t.inicio, t.fin};
  }
  return std::nullopt;
}

bool hay_pieza_sin_explicar(bool& visto, const CatalogoDeReglas& catalogo, MemoriasDeLaLlamada* memorias,
                            std::span<const std::string_view> piezas) {
  return hay_pieza_sin_explicar_en(visto, catalogo, memo_de_clases(catalogo, memorias), piezas);
}

ColaClasificada categoria_de_la_cola(std::string_view texto, const CatalogoDeReglas& catalogo,
                                     MemoriasDeLaLlamada* memorias) {
  size_t inicios[kPalabrasDeLaCola];
  size_t cuantos = 0;
  bool separador = true;
  for (size_t p = 0, sig; p < texto.size(); p = sig) {
    const char32_t c = leer_caracter(texto, p, &sig);
    const bool sep = es_espacio(c) || c == U'<' || c == U'>';
    if (!sep && separador) {
      if (cuantos == kPalabrasDeLaCola) {
        std::copy(inicios + 1, inicios + kPalabrasDeLaCola, inicios);
        --cuantos;
      }
      inicios[cuantos++] = p;
    }
    separador = sep;
  }
  MemoDeClases* memo = memo_de_clases(catalogo, memorias);
  for (size_t k = 0; k < cuantos; ++k) {
    const uint8_t clase = categoria_con_memo(texto.substr(inicios[k]), catalogo, memo);
    if (clase != 255) return {inicios[k], clase};
  }
  return {};
}

}  // namespace motor
