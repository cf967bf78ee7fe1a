#include "motor/reglas/reconocedores/palabras_de_nombre_propio.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/texto/huellas.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/primeros_ocho_bytes.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

bool abre_frase(char32_t c) noexcept {
  switch (c) {
    case U'\n': case U'\r': case U'!': case U'"': case U'\'': case U'*': case U'-': case U'.': case U':':
    case U';': case U'?': case 0xA1: case 0xAB: case 0xBF: case 0x2013: case 0x2014: case 0x2018:
    case 0x201C: case 0x2022:
      return true;
    default:
      return false;
  }
}

// After "(": a phrase opens unless the word at `pos` closes the bracket right after it.
bool abre_frase_tras_parentesis(std::string_view t, size_t pos) noexcept {
  size_t fin = pos;
  while (fin < t.size()) {
    size_t sig;
    const char32_t c = leer_caracter(t, fin, &sig);
    if (!(es_letra_o_cifra(c) || c == U'-' || es_marca(c))) break;
    fin = sig;
  }
  if (fin == pos || fin == t.size()) return true;
  return t[fin] != ')';
}

// One capitalised word: a capital, then letters, "'", "-" or "·", a capital only right after
// one of those three; at least two characters, marks not counted. The name-prefix list that
// also admits a capital after a short prefix (McDonald) comes with the word tests of the
// language passes; until then no prefix is known.
bool es_palabra_capitalizada_sin_prefijos(std::string_view w) noexcept {
  if (w.empty()) return false;
  size_t pos;
  char32_t anterior = leer_caracter(w, 0, &pos);
  if (!es_caracter_mayuscula(anterior)) return false;
  size_t cuenta = 1;
  while (pos < w.size()) {
    // Small ASCII letters, most of every name, pass without decoding or the tests below.
    if (const unsigned b = static_cast<unsigned char>(w[pos]); b - 'a' < 26u) {
      anterior = b;
      ++pos;
      ++cuenta;
      continue;
    }
    size_t sig;
    const char32_t c = leer_caracter(w, pos, &sig);
    pos = sig;
    if (es_marca(c)) continue;
    ++cuenta;
    const bool union_de_nombre = c == U'\'' || c == U'-' || c == 0xB7;
    if (es_caracter_mayuscula(c) && !(anterior == U'\'' || anterior == U'-' || anterior == 0xB7)) return false;
    if (es_digito(c)) return false;
    if (!es_letra(c) && !union_de_nombre) return false;
    anterior = c;
  }
  return cuenta >= 2;
}

// The name-introducer table and the leading-word test come with the acronym and
// leading-word tests; until they are built neither refuses a word.
bool anuncia_un_nombre_aun_sin_tabla(std::string_view) noexcept { return false; }
bool primera_palabra_en_tabla_aun_sin_tabla(std::string_view) noexcept { return false; }

// `palabra_en_tabla` behind the table's filter: nearly every word asked is in none of these
// tables, and a bit of the top of its fingerprint that no entry's has answers without the
// bisection.
template <const TablaDeHuellas& kTabla>
bool palabra_filtrada_en_tabla(std::string_view w) noexcept {
  return huella_filtrada_en_tabla(kTabla, filtro_de_la_tabla<kTabla>(), huella_de_palabra_desde(kTabla.inicio, w));
}

bool en_tablas_de_tratamientos(std::string_view w) noexcept {
  // Most name words are no title by their first byte alone, and are not hashed for the table
  // it rules out: a word that opens on an ASCII byte is folded from that byte lowered, and the
  // folded titles open on few letters; the written titles are few and short, told by their
  // lengths and first bytes as written.
  const TablaDeHuellas& escritos = datos::huellas_de_tratamientos_escritos;
  const auto primera = w.empty() ? 0x80u : static_cast<unsigned char>(w[0]);
  const auto plegada = static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(primera)));
  const uint64_t* iniciales = datos::resumen_de_huellas_de_tratamientos.iniciales;
  const bool plegada_posible = primera >= 0x80 || ((iniciales[plegada >> 6] >> (plegada & 63)) & 1) != 0;
  return (plegada_posible && palabra_filtrada_en_tabla<datos::huellas_de_tratamientos>(w)) ||
         ((w.empty() ||
           datos::resumen_de_huellas_de_tratamientos_escritos.puede(w.size(), static_cast<unsigned char>(w[0]))) &&
          huella_filtrada_en_tabla(escritos, filtro_de_la_tabla<datos::huellas_de_tratamientos_escritos>(),
                                   seguir_huella(escritos.inicio, w)));
}

}  // namespace

bool es_inicio_de_frase(std::string_view texto, uint64_t posicion) noexcept {
  if (posicion == 0) return true;
  if (posicion > texto.size() || !es_frontera_de_caracter(texto, posicion)) return false;
  size_t pos = posicion;
  while (pos > 0) {
    size_t ant;
    const char32_t c = leer_caracter_anterior(texto, pos, &ant);
    if (c == U'\t' || c == U' ' || c == 0xA0) {
      pos = ant;
      continue;
    }
    if (c == U'(') return abre_frase_tras_parentesis(texto, posicion);
    return abre_frase(c);
  }
  return true;
}

bool es_candidato_a_nombre_propio(std::string_view palabra) {
  if (!es_palabra_capitalizada_sin_prefijos(palabra)) return false;
  if (palabra_filtrada_en_tabla<datos::huellas_de_palabras_comunes>(palabra) ||
      en_tablas_de_tratamientos(palabra) ||
      anuncia_un_nombre_aun_sin_tabla(palabra))
    return false;
  if (primera_palabra_en_tabla_aun_sin_tabla(palabra)) return false;
  return !es_palabra_vetada_para_nombre(palabra);
}

bool es_palabra_vetada_para_nombre(std::string_view palabra) {
  const ListaVelada& vetadas = datos::vetadas_para_nombre;
  // An ASCII word folds to its small letters, byte for byte: the list's lengths by first two
  // bytes can refuse it before it is folded, and a short one folds on the stack.
  if (!palabra_posible(pares_de_la_lista<datos::vetadas_para_nombre>(), palabra)) return false;
  constexpr size_t kCorta = 48;
  char plegada[kCorta];
  if (palabra.size() <= kCorta) {
    unsigned char altos = 0;
    for (size_t i = 0; i < palabra.size(); ++i) {
      const char b = palabra[i];
      altos |= static_cast<unsigned char>(b);
      plegada[i] = a_minuscula_ascii(b);
    }
    if (altos < 0x80) return buscar_en_lista_velada(vetadas, std::string_view(plegada, palabra.size())).has_value();
  }
  return buscar_en_lista_velada(vetadas, plegar_texto(palabra)).has_value();
}


// ---- Word maps of the text ----

namespace {

bool es_toda_minusculas(std::string_view w) noexcept {
  // Small ASCII letters, most of every word, pass a byte at a time without decoding; the
  // first other byte answers at once when ASCII, and sends the rest to the decoder otherwise.
  size_t inicio = 0;
  for (; inicio < w.size(); ++inicio) {
    const auto b = static_cast<unsigned char>(w[inicio]);
    if (b >= 'a' && b <= 'z') continue;
    if (b < 0x80) return false;
    break;
  }
  if (inicio == w.size()) return !w.empty();
  for (size_t pos = inicio, sig; pos < w.size(); pos = sig) {
    const char32_t c = leer_caracter(w, pos, &sig);
    if (c < 0x80 ? !(c >= U'a' && c <= U'z') : !(es_letra(c) && u_isULowercase(static_cast<UChar32>(c)))) return false;
  }
  return !w.empty();
}

// `es_toda_minusculas` of a word of the given shape: the shape names every kind of ASCII byte
// the word holds, which answers for all but the words past ASCII.
bool toda_minusculas_por_su_forma(const FormaDePalabra& forma, std::string_view w) noexcept {
  const uint16_t bytes = forma.rasgos & kRasgosDeLosBytes;
  if (bytes == kRasgoMinuscula) return true;
  if ((bytes & ~(kRasgoMinuscula | kRasgoNoAscii)) != 0) return false;
  return es_toda_minusculas(w);
}

// A text holds one pair of capitalised words in four words or fewer, even where most lines
// bring new names: room for that many spares their lists the copies of growth, and what stays
// unused is never touched. Kept out of the walk, whose loop it would only crowd.
[[gnu::noinline]] void reservar_pares(MapasDePalabras& mapas, size_t palabras) {
  const size_t pares_previstos = palabras / 4 + 1;
  mapas.previas.reservar(pares_previstos);
  mapas.seguidoras.reserve(pares_previstos);
}

}  // namespace

MapasDePalabras mapas_de_palabras_del_texto(std::string_view texto) {
  return mapas_de_palabras_del_texto(texto, palabras_del_texto(texto));
}

MapasDePalabras mapas_de_palabras_del_texto(std::string_view texto, std::span<const TramoDePalabra> palabras) {
  return mapas_de_palabras_del_texto(texto, palabras, {});
}

MapasDePalabras mapas_de_palabras_del_texto(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                            std::span<const FormaDePalabra> formas) {
  const bool con_formas = formas.size() == palabras.size();
  const ClavesDeHash claves = claves_frescas(2);
  MapasDePalabras mapas{PalabrasDistintas(claves.k0 ^ claves.k1), PalabrasDistintas((claves.k0 + 1) ^ claves.k1), {}, {}, {}};
  reservar_pares(mapas, palabras.size());
  // Each word is paired with the one before it, which may lie in the piece before.
  std::optional<TramoDePalabra> anterior;
  std::string_view anterior_texto;  // its text, read when it was the word
  // Whether a word is capitalised is read only when a pair could be made of it: both words
  // open on a byte a capital can open on and one space lies between them. 0 not known yet,
  // 1 no, 2 yes.
  uint8_t anterior_capitalizada = 0;
  bool anterior_puede = false;
  const auto capitalizada_de = [](std::string_view w, uint8_t& sabida) {
    if (sabida == 0) sabida = es_palabra_capitalizada(w) ? 2 : 1;
    return sabida == 2;
  };
  {
    // Most small-letter words come back many times: the last one stored under a cheap mark
    // of its first bytes and length lets a word just stored skip the keyed hash.
    // A word of eight bytes or fewer is the same word as the one kept when its length and
    // its bytes, read as one number, are the same: no byte comparison for most words.
    struct Reciente {
      std::string_view palabra;
      uint64_t bytes = 0;
    };
    const auto es_la_misma = [](const Reciente& r, std::string_view w, uint64_t x) {
      if (r.palabra.data() == nullptr || r.palabra.size() != w.size() || r.bytes != x) return false;
      return w.size() <= sizeof x || r.palabra == w;
    };
    std::array<Reciente, 4096> recientes{};
    struct EntradaReciente {
      std::string_view palabra;
      uint64_t bytes = 0;
      uint32_t lugar = PalabrasDistintas::kNinguna;  // the word's place in `previas`
    };
    std::array<EntradaReciente, 1024> seguidoras_recientes{};
    // A word's mark is its first eight bytes, zeros past its end.
    const char* const fin_del_texto = texto.data() + texto.size();
    const auto marca = [fin_del_texto](std::string_view w) { return primeros_ocho_bytes(w, fin_del_texto); };
    for (size_t i = 0; i < palabras.size(); ++i) {
      const TramoDePalabra p = palabras[i];
      // The text's own words: their bounds need no check at each one.
      const std::string_view w(texto.data() + p.inicio, p.fin - p.inicio);
      if (con_formas ? toda_minusculas_por_su_forma(formas[i], w) : es_toda_minusculas(w)) {
        const uint64_t x = marca(w);
        Reciente& reciente = recientes[((x ^ w.size()) * 0x9E3779B97F4A7C15ULL) >> 52];
        // An empty slot has no data: even an empty word is stored the first time.
        if (!es_la_misma(reciente, w, x)) {
          reciente = {w, x};
          mapas.minusculas.insert(w, x);
        }
      }
      // A word that opens on an ASCII byte other than A-Z is no capitalised word: most words
      // leave on that byte.
      const auto b0 = w.empty() ? 0 : static_cast<unsigned char>(w[0]);
      const bool puede = b0 >= 0x80 || es_mayuscula_ascii(b0);
      uint8_t capitalizada = 0;
      // The gap between two of the text's own words, in order, needs no check either.
      if (anterior && anterior_puede && puede &&
          coincide_con_espacios_flexibles(std::string_view(texto.data() + anterior->fin, p.inicio - anterior->fin), " ")) {
        const std::string_view previa = anterior_texto;
        // A pair met again mostly comes back soon: the place of the last first word kept under
        // the same cheap mark is reached without the keyed hash. A first word kept there was
        // capitalised, and so is one of its bytes now; a word with the bytes of its first
        // follower is one too, and the pair again changes nothing: neither is read for it.
        const uint64_t x = marca(previa);
        EntradaReciente& e = seguidoras_recientes[((x ^ previa.size()) * 0x9E3779B97F4A7C15ULL) >> 54];
        const bool previa_reciente = e.lugar != PalabrasDistintas::kNinguna && es_la_misma({e.palabra, e.bytes}, previa, x);
        if (previa_reciente && mapas.seguidoras[e.lugar].palabra == w) {
          capitalizada = 2;
        } else if ((previa_reciente || capitalizada_de(previa, anterior_capitalizada)) && capitalizada_de(w, capitalizada)) {
          if (!previa_reciente) {
            const auto [lugar, nueva] = mapas.previas.poner(previa, x);
            if (nueva) mapas.seguidoras.push_back(Seguidora{w});
            e = {previa, x, lugar};
          }
          Seguidora& s = mapas.seguidoras[e.lugar];
          if (s.palabra != w && !s.ambigua) {
            s.ambigua = true;
            mapas.ambiguas.anotar(previa.size(), static_cast<unsigned char>(previa[0]));
          }
        }
      }
      anterior = p;
      anterior_texto = w;
      anterior_puede = puede;
      anterior_capitalizada = capitalizada;
    }
  }
  return mapas;
}

bool MapasDePalabras::es_candidato(std::string_view palabra) const {
  const CandidatoSabido* c = candidato_sabido(palabra);
  return c != nullptr && c->es;
}

MapasDePalabras::CandidatoSabido* MapasDePalabras::candidato_sabido(std::string_view palabra) const {
  // A candidate opens with a capital: a word empty or opening on an ASCII byte other than A-Z,
  // as most words asked do, is none, told before a slot is read.
  if (palabra.empty()) return nullptr;
  if (const auto b0 = static_cast<unsigned char>(palabra[0]); b0 < 0x80 && !es_mayuscula_ascii(b0)) return nullptr;
  constexpr unsigned kBits = 9;
  if (candidatos_sabidos.empty()) candidatos_sabidos.resize(size_t{1} << kBits);
  uint64_t x = 0;
  std::memcpy(&x, palabra.data(), std::min<size_t>(palabra.size(), sizeof x));
  CandidatoSabido& c = candidatos_sabidos[((x ^ palabra.size()) * 0x9E3779B97F4A7C15ULL) >> (64 - kBits)];
  // A slot never filled has no data, so even an empty word is asked the first time; a word of
  // eight bytes or fewer is told the same by its length and bytes read as one number.
  if (c.palabra.data() != nullptr && c.palabra.size() == palabra.size() && c.bytes == x &&
      (palabra.size() <= sizeof x || c.palabra == palabra))
    return &c;
  c = {palabra, x, es_candidato_a_nombre_propio(palabra)};
  return &c;
}

namespace {

constexpr int kPalabrasVecinasComoMucho = 3;

// A capitalised word that opens a clause and is met elsewhere in small letters is a word
// of the sentence, not a name (Hoy Ana ... hoy). Most words a widening passes stand within a
// clause: the bytes before the word tell so before its lower case is made and looked up.
bool es_palabra_corriente_en_mayuscula(std::string_view texto, const TramoDePalabra& p, const MapasDePalabras& mapas) {
  if (!es_inicio_de_frase(texto, p.inicio)) return false;
  const std::string_view w = tramo_del_texto(texto, p.inicio, p.fin);
  // A short ASCII word's lower case is its A-Z lowered, written on the stack.
  constexpr size_t kCorta = 48;
  if (w.size() <= kCorta) {
    char baja[kCorta];
    unsigned char altos = 0;
    bool cambia = false;
    for (size_t i = 0; i < w.size(); ++i) {
      altos |= static_cast<unsigned char>(w[i]);
      baja[i] = a_minuscula_ascii(w[i]);
      cambia |= baja[i] != w[i];
    }
    if (altos < 0x80) return cambia && mapas.minusculas.contains(std::string_view(baja, w.size()));
  }
  const std::string minuscula = minusculas_completas(w);
  return minuscula != w && mapas.minusculas.contains(std::string_view(minuscula));
}

}  // namespace

RangoDeBytes mapa_de_palabras_candidatas(std::string_view texto, uint64_t inicio, uint64_t fin,
                                         const MapasDePalabras& mapas, PruebaDeCubierto cubierto) {
  int anadidas = 0;
  while (anadidas < kPalabrasVecinasComoMucho) {
    const std::optional<TramoDePalabra> p = palabra_unida_anterior(texto, inicio);
    if (!p) break;
    const std::string_view w = tramo_del_texto(texto, p->inicio, p->fin);
    MapasDePalabras::CandidatoSabido* const sabido = mapas.candidato_sabido(w);
    if (sabido == nullptr || !sabido->es) break;
    if (mapas.ambiguas.puede(w.size(), static_cast<unsigned char>(w[0])))
      if (const uint32_t k = mapas.previas.lugar(w); k != PalabrasDistintas::kNinguna && mapas.seguidoras[k].ambigua) break;
    if (cubierto.toca(cubierto.contexto, p->inicio, inicio)) break;
    if (es_palabra_corriente_en_mayuscula(texto, *p, mapas)) break;
    // The same names are widened on every line that writes them: the table is asked once a word.
    if (sabido->parada == 0) sabido->parada = palabra_filtrada_en_tabla<datos::huellas_de_paradas_de_nombre>(w) ? 2 : 1;
    if (sabido->parada == 2) break;
    inicio = p->inicio;
    ++anadidas;
  }
  while (anadidas < kPalabrasVecinasComoMucho) {
    // Past one space, a word that opens on an ASCII byte other than A-Z is no candidate, and
    // nor is none: most widenings end there, told by that byte before the word is walked.
    if (fin + 1 < texto.size() && texto[fin] == ' ')
      if (const auto b = static_cast<unsigned char>(texto[fin + 1]); b < 0x80 && !es_mayuscula_ascii(b)) break;
    const std::optional<TramoDePalabra> p = avanzar_espacios(texto, fin);
    if (!p) break;
    if (!mapas.es_candidato(tramo_del_texto(texto, p->inicio, p->fin))) break;
    if (cubierto.toca(cubierto.contexto, fin, p->fin)) break;
    fin = p->fin;
    ++anadidas;
  }
  return {inicio, fin};
}

}  // namespace motor
