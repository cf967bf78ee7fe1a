// Short forms of the name words held: Alex after Alejandro García. One scan of the text,
// looking at the words whose first three bytes begin a known name word.

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <span>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/mapa_abierto.h"
#include "motor/reglas/transversales/busqueda_de_literales.h"
#include "motor/reglas/transversales/nombres/etapas_del_repaso.h"
#include "motor/reglas/transversales/nombres/lugares_libres.h"
#include "motor/reglas/transversales/nombres/pruebas_del_repaso.h"
#include "motor/reglas/transversales/nombres/tramos_que_ensenan.h"
#include "motor/texto/huellas.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/pruebas_de_palabras.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

constexpr size_t kCaracteresDeFormaCortaAlMenos = 3;
constexpr size_t kCaracteresQueFaltanAlMenos = 2;
constexpr size_t kPalabrasPropiasAlMenos = 2;
constexpr size_t kPalabrasPropiasComoMucho = 4;
constexpr size_t kCaracteresDeUnaPalabraConFormaCorta = kCaracteresDeFormaCortaAlMenos + kCaracteresQueFaltanAlMenos;

uint32_t tres_primeros(std::string_view w) noexcept {
  return static_cast<uint32_t>(static_cast<unsigned char>(w[0])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(w[1])) << 8 | static_cast<unsigned char>(w[2]);
}

// The three first bytes of a word mixed into the bit that stands for them in a table of
// 2^kBitsDeLaMezcla bits.
constexpr unsigned kBitsDeLaMezcla = 18;
uint32_t mezcla_de_tres(uint32_t tres) noexcept { return (tres * 0x9E3779B1u) >> (32 - kBitsDeLaMezcla); }

// A name word with the keys it is sorted by: its first three bytes, then its length, longest
// first, both in one key, then the eight bytes after the three, the first the highest and
// missing ones zero. Two words of the same keys differ, if at all, past their eleventh byte.
struct PalabraDeNombre {
  PalabraDeNombre(std::string_view w, size_t c) : texto(w), caracteres(c) {
    const uint32_t largo_al_reves = UINT32_MAX - static_cast<uint32_t>(std::min<size_t>(w.size(), UINT32_MAX));
    clave = uint64_t{tres_primeros(w)} << 32 | largo_al_reves;
    for (size_t k = 3; k < 11; ++k) siguientes = siguientes << 8 | (k < w.size() ? static_cast<unsigned char>(w[k]) : 0u);
  }
  // The first three bytes, the first the highest.
  uint32_t tres() const noexcept { return static_cast<uint32_t>(clave >> 32); }
  std::string_view texto;
  uint64_t clave;
  uint64_t siguientes = 0;
  size_t caracteres;  // marks not counted
};

// The order the name words are sorted in: by their keys, then by their bytes past the
// eleventh. Two words of equal keys and no more than eleven bytes are the same word.
bool antes_que(const PalabraDeNombre& a, const PalabraDeNombre& b) noexcept {
  if (a.clave != b.clave) return a.clave < b.clave;
  if (a.siguientes != b.siguientes) return a.siguientes < b.siguientes;
  return a.texto.size() > 11 && a.texto.substr(11) < b.texto.substr(11);
}

// Whether `w` is one of `ordenadas`, the distinct words sorted in that order.
bool entre_las_ordenadas(std::span<const std::string_view> ordenadas, std::string_view w) {
  const PalabraDeNombre buscada(w, 0);
  const auto it = std::lower_bound(ordenadas.begin(), ordenadas.end(), buscada,
                                   [](std::string_view v, const PalabraDeNombre& b) { return antes_que(PalabraDeNombre(v, 0), b); });
  return it != ordenadas.end() && *it == w;
}

size_t caracteres_sin_marcas(std::string_view w) noexcept {
  // An ASCII byte is a whole character and no mark: a word of ASCII alone counts its bytes.
  if (std::all_of(w.begin(), w.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; })) return w.size();
  size_t n = 0;
  for (size_t pos = 0, sig; pos < w.size(); pos = sig)
    if (!es_marca(leer_caracter(w, pos, &sig))) ++n;
  return n;
}

bool termina_en_genitivo(std::string_view w) noexcept {
  return (w.size() >= 4 && w.ends_with("\xE2\x80\x99s")) || (w.size() >= 2 && w.ends_with("'s"));
}

bool no_cuenta_como_propia(std::string_view w) { return es_particula_por_su_clave(w); }

using Vistas = NumerosDeTextos;

// The name words of one span's text, appended in their order.
void palabras_de_un_nombre(std::string_view s, std::vector<std::string_view>& palabras) {
  struct Pieza {
    std::string_view escrita, recortada;
  };
  // The pieces are read once and kept on the stack; a name of more pieces than that is rare.
  std::array<Pieza, 8> en_la_pila;
  std::vector<Pieza> mas;
  size_t piezas = 0, propias = 0;
  por_piezas_entre_comas(s, [&](std::string_view p) {
    const Pieza pieza{p, recortar_a_caracteres_de_palabra(p)};
    if (piezas < en_la_pila.size()) {
      en_la_pila[piezas] = pieza;
    } else {
      mas.push_back(pieza);
    }
    ++piezas;
    if (!pieza.recortada.empty() && !no_cuenta_como_propia(pieza.recortada)) ++propias;
  });
  if (propias < kPalabrasPropiasAlMenos || propias > kPalabrasPropiasComoMucho) return;
  for (size_t k = 0; k < piezas; ++k) {
    const Pieza& pieza = k < en_la_pila.size() ? en_la_pila[k] : mas[k - en_la_pila.size()];
    const std::string_view p = pieza.escrita;
    const std::string_view w = pieza.recortada;
    if (w.empty() || w.data() != p.data()) continue;
    const std::string_view resto = p.substr(w.size());
    if (resto.find_first_not_of(",.") != std::string_view::npos) continue;
    // A short form keeps three characters and drops two at least: a word of fewer bytes than
    // that has none, and is not kept.
    if (w.size() < kCaracteresDeUnaPalabraConFormaCorta) continue;
    if (termina_en_genitivo(w) || w == "The" || !es_palabra_capitalizada(w)) continue;
    palabras.push_back(w);
  }
}

// Where each group of words of the same first three bytes starts among the sorted words, in an
// open table at most half full: a place of the text finds its group in a probe or two, not by
// bisecting all the words.
class GruposPorTres {
 public:
  static constexpr uint32_t kNinguno = UINT32_MAX;

  explicit GruposPorTres(const std::vector<PalabraDeNombre>& palabras) {
    size_t grupos = 0;
    for (size_t i = 0; i < palabras.size(); ++i) grupos += i == 0 || palabras[i].tres() != palabras[i - 1].tres();
    casillas_.assign(std::bit_ceil(std::max<size_t>(16, 2 * grupos)), Casilla{});
    mascara_ = casillas_.size() - 1;
    for (size_t i = 0; i < palabras.size(); ++i) {
      if (i > 0 && palabras[i].tres() == palabras[i - 1].tres()) continue;
      size_t c = lugar(palabras[i].tres());
      while (casillas_[c].primera != kNinguno) c = (c + 1) & mascara_;
      casillas_[c] = {palabras[i].tres(), static_cast<uint32_t>(i)};
    }
  }

  // The first word of these three bytes, or kNinguno.
  uint32_t primera(uint32_t tres) const noexcept {
    for (size_t c = lugar(tres);; c = (c + 1) & mascara_) {
      const Casilla& k = casillas_[c];
      if (k.primera == kNinguno || k.tres == tres) return k.primera;
    }
  }

 private:
  struct Casilla {
    uint32_t tres = 0;
    uint32_t primera = kNinguno;
  };
  size_t lugar(uint32_t tres) const noexcept { return ((tres * 0x9E3779B1u) >> 7) & mascara_; }
  std::vector<Casilla> casillas_;
  size_t mascara_ = 0;
};

bool es_comun_o_tratamiento(std::string_view w) {
  return es_palabra_comun(w) || es_palabra_comun_indexada(w).has_value() || es_tratamiento_de_tabla(w);
}

// The places of the text where a capitalised word may open that no span covers, in the text's
// order, each with three bytes to read: a covered place is never taken, whatever word it holds.
std::vector<uint64_t> lugares_libres(std::string_view texto, const MascaraDeCubiertos& mascara) {
  std::vector<uint64_t> libres;
  por_lugares_libres(texto, mascara, [&](size_t p) {
    if (p + 3 > texto.size()) return;
    // A letter, digit or mark past ASCII right before the place holds it inside a word.
    if (size_t otro; p > 0 && static_cast<unsigned char>(texto[p - 1]) >= 0x80 &&
                     es_caracter_de_palabra(leer_caracter_anterior(texto, p, &otro)))
      return;
    libres.push_back(p);
  });
  return libres;
}

// The three first bytes of each free place, mixed into a bit of a table of 2^kBitsDeLaMezcla.
std::vector<uint64_t> mezclas_de_los_libres(std::string_view texto, std::span<const uint64_t> libres) {
  std::vector<uint64_t> bits(size_t{1} << (kBitsDeLaMezcla - 6), 0);
  for (const uint64_t p : libres) {
    const uint32_t m = mezcla_de_tres(tres_primeros(texto.substr(p, 3)));
    bits[m >> 6] |= uint64_t{1} << (m & 63);
  }
  return bits;
}

// Whether some three bytes of a name, wherever they stand in it, have the bit of some free
// place set: a word of a name that writes none of those is cut to no free place.
bool escribe_algun_libre(std::string_view nombre, const std::vector<uint64_t>& de_los_libres) noexcept {
  if (nombre.size() < 3) return false;
  uint32_t tres = static_cast<uint32_t>(static_cast<unsigned char>(nombre[0])) << 8 | static_cast<unsigned char>(nombre[1]);
  for (size_t i = 2; i < nombre.size(); ++i) {
    tres = (tres << 8 | static_cast<unsigned char>(nombre[i])) & 0xFFFFFFu;
    if (const uint32_t m = mezcla_de_tres(tres); ((de_los_libres[m >> 6] >> (m & 63)) & 1) != 0) return true;
  }
  return false;
}

// The free places where a name word may open: its first byte, and its three first bytes mixed
// into a bit, a place whose bit is clear opening none. A place whose bit is set may still open
// none, and is looked up. The words' order is of no account.
std::vector<uint64_t> comienzos_de_palabras(std::string_view texto, std::span<const PalabraDeNombre> palabras,
                                            std::span<const uint64_t> libres) {
  bool primeros[256] = {};
  std::vector<uint64_t> abren(size_t{1} << (kBitsDeLaMezcla - 6), 0);
  for (const PalabraDeNombre& n : palabras) {
    primeros[static_cast<unsigned char>(n.texto[0])] = true;
    const uint32_t m = mezcla_de_tres(n.tres());
    abren[m >> 6] |= uint64_t{1} << (m & 63);
  }
  std::vector<uint64_t> comienzos;
  for (const uint64_t p : libres) {
    if (!primeros[static_cast<unsigned char>(texto[p])]) continue;
    if (const uint32_t m = mezcla_de_tres(tres_primeros(texto.substr(p, 3))); ((abren[m >> 6] >> (m & 63)) & 1) == 0)
      continue;
    comienzos.push_back(p);
  }
  return comienzos;
}

// The places among `comienzos` that some name word cuts to, in the text's order, each the
// whole word there, with every test of the place but whether the spans cover its word. Sorted
// by their keys, the words of a place's three first bytes are a group, read longest first and
// no further than the first too short; unsorted, as for a few places, every word is read.
// Places inside the word of another are also read: which of them are taken depends on the
// coverage.
void lugares_que_cortan(std::string_view texto, const std::vector<PalabraDeNombre>& palabras, bool ordenadas,
                        std::span<const uint64_t> comienzos, std::vector<RangoDeBytes>& lugares) {
  std::optional<GruposPorTres> grupos;
  if (ordenadas) grupos.emplace(palabras);
  for (const uint64_t p : comienzos) {
    size_t otro;
    const uint32_t tres = tres_primeros(texto.substr(p, 3));
    // None of the words has more characters than bytes: a word of the text as long as the
    // longest of its three first bytes is cut from none, and is read no further; nor is one
    // that longest word is too short to drop two characters from.
    size_t desde = 0, mas_larga = 0;
    if (ordenadas) {
      const uint32_t primera = grupos->primera(tres);
      if (primera == GruposPorTres::kNinguno) continue;
      desde = primera;
      mas_larga = palabras[primera].texto.size();
    } else {
      for (const PalabraDeNombre& n : palabras)
        if (n.tres() == tres) mas_larga = std::max(mas_larga, n.texto.size());
      if (mas_larga == 0) continue;
    }
    size_t q = p, caracteres = 0;
    while (q < texto.size() && q - p < mas_larga) {
      // An ASCII byte is a whole character and no mark: a letter or digit goes on the word
      // without decoding, any other ends it.
      if (const auto a = static_cast<unsigned char>(texto[q]); a < 0x80) {
        if (!es_alfanumerico_ascii(a)) break;
        ++caracteres;
        ++q;
        continue;
      }
      const char32_t c = leer_caracter(texto, q, &otro);
      if (!es_caracter_de_palabra(c)) break;
      if (!es_marca(c)) ++caracteres;
      q = otro;
    }
    if (q - p >= mas_larga || caracteres < kCaracteresDeFormaCortaAlMenos) continue;
    const size_t largo_menor = std::max(q - p + 1, caracteres + kCaracteresQueFaltanAlMenos);
    if (mas_larga < largo_menor) continue;
    const std::string_view w = texto.substr(p, q - p);
    // The words of a group share the place's first three bytes; a longer word holds the
    // place's next eight, or fewer, at the top of its key when it opens with the place, and
    // only its bytes past the eleventh are compared in memory.
    const PalabraDeNombre de_la_palabra(w, 0);
    const uint64_t siguientes_de_w = de_la_palabra.siguientes;
    const size_t tras_tres = std::min<size_t>(w.size() - 3, 8);
    const uint64_t cuenta = tras_tres == 0 ? 0 : ~uint64_t{0} << (8 * (8 - tras_tres));
    bool trunca = false;
    for (auto n = palabras.begin() + static_cast<ptrdiff_t>(desde); n != palabras.end(); ++n) {
      // Past its group, or past the first word too short to drop two characters, no sorted
      // word cuts the place.
      if (n->tres() != tres || n->texto.size() < largo_menor) {
        if (ordenadas) break;
        continue;
      }
      if (n->caracteres < caracteres + kCaracteresQueFaltanAlMenos || ((n->siguientes ^ siguientes_de_w) & cuenta) != 0 ||
          (w.size() > 11 && std::memcmp(n->texto.data() + 11, w.data() + 11, w.size() - 11) != 0))
        continue;
      size_t sig;
      if (!es_marca(leer_caracter(n->texto, w.size(), &sig))) {
        trunca = true;
        break;
      }
    }
    if (!trunca || es_comun_o_tratamiento(w)) continue;
    if (const std::optional<PalabraVecina> previa = palabra_anterior(texto, p);
        previa && palabra_anterior_en_mitad_de_frase(texto, previa->posicion, previa->palabra))
      continue;
    if (const std::optional<TramoDePalabra> tras = avanzar_espacios(texto, q);
        tras && es_palabra_capitalizada_entera(texto_de_la_palabra(texto, *tras)))
      continue;
    lugares.push_back({p, q});
  }
}

}  // namespace

void anadir_formas_cortas(std::string_view texto, std::vector<Tramo>& tramos, const ConjuntoDeRangos& reconocidos,
                          LecturaDelTexto* lectura) {
  std::optional<ConteoDeRangos> propio;
  const ConteoDeRangos& conteo = conteo_de_rangos(lectura, tramos, reconocidos, propio);
  // The coverage, and the free places it leaves, made once the names are many or words are
  // taken: a list whose names give no word asks neither.
  std::optional<MascaraDeCubiertos> propia;
  MascaraDeCubiertos* mascara = nullptr;
  std::optional<std::vector<uint64_t>> libres;
  const auto leer_los_libres = [&] {
    mascara = lectura != nullptr ? &lectura->mascara(tramos) : &propia.emplace(mascara_de_cubiertos(texto.size(), tramos));
    libres = lugares_libres(texto, *mascara);
  };
  // The name words long enough to have a short form, by their first three bytes. A word that
  // several names hold is taken as often, and kept once when they are sorted.
  std::vector<PalabraDeNombre> palabras;
  const auto tomar = [&](std::span<const std::string_view> del_nombre) {
    for (const std::string_view w : del_nombre)
      if (const size_t caracteres = caracteres_sin_marcas(w); caracteres >= kCaracteresDeUnaPalabraConFormaCorta)
        palabras.emplace_back(w, caracteres);
  };
  // A name met again gives no word its first time did not: it is read once. The reading of
  // this text keeps each name's words for the next post-pass over it, which meets the same
  // names; this pass takes each name's words once, by its number.
  const bool mismo_texto =
      lectura != nullptr && lectura->texto().data() == texto.data() && lectura->texto().size() == texto.size();
  std::optional<LecturaDelTexto::FormasCortasDelTexto>* guardadas =
      mismo_texto ? &lectura->formas_cortas_del_texto() : nullptr;
  // By name number, whether its words are taken; and those names, in the order taken.
  std::vector<uint8_t> tomados;
  std::vector<uint32_t> por_orden;
  // Whether the words taken are, once sorted, the ones kept by the reading.
  bool las_guardadas = false;
  if (mismo_texto) {
    LecturaDelTexto::PalabrasDeLosNombres& de_los_nombres = lectura->palabras_de_los_nombres();
    constexpr uint32_t kSinLeer = LecturaDelTexto::PalabrasDeLosNombres::kSinLeer;
    tomados.assign(lectura->tramos_numerados(), 0);
    // A name is often the one of the span before, whose words are taken already.
    std::optional<std::string_view> anterior;
    // Past the first names, a list of many names that mostly cover their words leaves few free
    // places: a name that writes none of their three first bytes gives no word that is cut to
    // one, and is neither asked of nor read. Words past those needed change nothing.
    constexpr size_t kNombresAntesDeLosLibres = 64;
    std::vector<uint64_t> de_los_libres;
    bool con_los_libres = false;
    // The learning stage before asked the list's spans already, in the same post-pass.
    CopiasPorInicio copias(lectura->marcas_de_copias(), texto.size(), tramos.size(), CopiasPorInicio::Siguiendo{});
    for (const Tramo& t : tramos) {
      if (t.categoria != categoria::kPersona || copias.es_copia_en(static_cast<size_t>(&t - tramos.data()), t)) continue;
      if (con_los_libres) [[unlikely]] {
        if (!escribe_algun_libre(texto_de_persona(texto, t), de_los_libres)) continue;
      }
      if (!persona_que_ensena(texto, conteo, t, lectura)) continue;
      const std::string_view nombre = texto_de_persona(texto, t);
      if ((anterior && iguales(*anterior, nombre)) || de_una_pieza(nombre)) continue;
      anterior = nombre;
      const uint32_t numero = lectura->numero_del_tramo(nombre);
      if (numero >= de_los_nombres.desde.size()) {
        // The lists grow by halves: most names are new, and numbered one after another.
        const size_t largo = std::max<size_t>(numero + 1, de_los_nombres.desde.size() + de_los_nombres.desde.size() / 2);
        de_los_nombres.desde.resize(largo, kSinLeer);
        de_los_nombres.hasta.resize(largo, 0);
      }
      if (de_los_nombres.desde[numero] == kSinLeer) {
        de_los_nombres.desde[numero] = static_cast<uint32_t>(de_los_nombres.palabras.size());
        palabras_de_un_nombre(nombre, de_los_nombres.palabras);
        de_los_nombres.hasta[numero] = static_cast<uint32_t>(de_los_nombres.palabras.size());
      }
      if (numero >= tomados.size()) tomados.resize(std::max<size_t>(numero + 1, tomados.size() + tomados.size() / 2), 0);
      if (tomados[numero] != 0) continue;
      tomados[numero] = 1;
      por_orden.push_back(numero);
      if (por_orden.size() == kNombresAntesDeLosLibres) [[unlikely]] {
        leer_los_libres();
        if (libres->empty()) return;
        de_los_libres = mezclas_de_los_libres(texto, *libres);
        con_los_libres = true;
      }
    }
    const auto del_nombre = [&](uint32_t numero) {
      const uint32_t desde = de_los_nombres.desde[numero];
      return std::span<const std::string_view>(de_los_nombres.palabras).subspan(desde, de_los_nombres.hasta[numero] - desde);
    };
    // The next post-pass over the text takes again the names the one before took, and a few
    // more, whose words are mostly among theirs: then the words are the same, and are neither
    // taken nor sorted again.
    if (guardadas->has_value() && !(*guardadas)->palabras.empty()) {
      const LecturaDelTexto::FormasCortasDelTexto& g = **guardadas;
      const auto de_antes = [&](uint32_t numero) { return numero < g.nombres.size() && g.nombres[numero] != 0; };
      // Every name taken before first, which costs a byte a name; then the new names' words.
      las_guardadas = static_cast<size_t>(std::count_if(por_orden.begin(), por_orden.end(), de_antes)) == g.cuantos_nombres;
      for (size_t i = 0; i < por_orden.size() && las_guardadas; ++i) {
        if (de_antes(por_orden[i])) continue;
        for (const std::string_view w : del_nombre(por_orden[i]))
          if (caracteres_sin_marcas(w) >= kCaracteresDeUnaPalabraConFormaCorta && !entre_las_ordenadas(g.palabras, w)) {
            las_guardadas = false;
            break;
          }
      }
    }
    if (!las_guardadas) {
      // Room for every word of those names at once: the list is not grown word by word.
      size_t cuantas = 0;
      for (const uint32_t numero : por_orden) cuantas += del_nombre(numero).size();
      palabras.reserve(cuantas);
      for (const uint32_t numero : por_orden) tomar(del_nombre(numero));
    }
  } else {
    Vistas nombres_leidos(claves_frescas());
    std::vector<std::string_view> del_nombre;
    CopiasPorInicio copias(texto.size());
    for (const Tramo& t : tramos) {
      if (t.categoria != categoria::kPersona || copias.es_copia(t) || !persona_que_ensena(texto, conteo, t, lectura))
        continue;
      const std::string_view nombre = texto_de_persona(texto, t);
      if (de_una_pieza(nombre) || !nombres_leidos.insertar(nombre)) continue;
      del_nombre.clear();
      palabras_de_un_nombre(nombre, del_nombre);
      tomar(del_nombre);
    }
  }

  if (palabras.empty() && !las_guardadas) return;
  if (las_guardadas) {
    // The kept words come sorted and distinct: only their characters are counted again.
    const std::vector<std::string_view>& de_antes = (*guardadas)->palabras;
    palabras.reserve(de_antes.size());
    for (const std::string_view w : de_antes) palabras.emplace_back(w, caracteres_sin_marcas(w));
  }
  // The spans of a list of many names mostly cover their words wherever the text writes them:
  // where no place left free may open a name word, nothing is cut, and the words are not sorted.
  if (!libres) leer_los_libres();
  const std::vector<uint64_t> comienzos = comienzos_de_palabras(texto, palabras, *libres);
  if (comienzos.empty()) return;
  // A few places are each looked up among all the words, which costs less than sorting them.
  constexpr size_t kComienzosSinOrdenar = 8;
  const bool ordenadas = las_guardadas || comienzos.size() > kComienzosSinOrdenar;
  if (!las_guardadas && ordenadas) {
    // Only a longer word can be cut to a word of the text: the words of each three first bytes,
    // longest first, are read no further than those longer than the one of the text. Which of
    // them cuts it is of no account, so their order among equals is only the one that puts a
    // word's copies side by side. Sorted, the words of two lists that hold the same
    // words stand in the same order.
    std::sort(palabras.begin(), palabras.end(), antes_que);
    palabras.erase(std::unique(palabras.begin(), palabras.end(),
                               [](const PalabraDeNombre& a, const PalabraDeNombre& b) { return a.texto == b.texto; }),
                   palabras.end());
    // The reading of this text keeps the sorted words for the next post-pass over it, which
    // mostly takes the same names again.
    if (guardadas != nullptr) {
      guardadas->emplace();
      (*guardadas)->palabras.reserve(palabras.size());
      for (const PalabraDeNombre& n : palabras) (*guardadas)->palabras.push_back(n.texto);
      (*guardadas)->nombres = std::move(tomados);
      (*guardadas)->cuantos_nombres = por_orden.size();
    }
  }
  std::vector<RangoDeBytes> lugares;
  lugares_que_cortan(texto, palabras, ordenadas, comienzos, lugares);

  // A place taken is read on from its end: no place inside its word is asked.
  std::vector<RangoDeBytes> candidatos;
  uint64_t libre_desde = 0;
  for (const RangoDeBytes& r : lugares) {
    if (r.inicio < libre_desde || toca_lo_cubierto(*mascara, r.inicio, r.fin)) continue;
    candidatos.push_back(r);
    libre_desde = r.fin;
  }
  if (candidatos.empty()) return;

  std::vector<std::string> minusculas;
  for (const RangoDeBytes& c : candidatos) minusculas.push_back(minusculas_completas(tramo_del_texto(texto, c.inicio, c.fin)));
  std::vector<std::string> formas = minusculas;
  std::sort(formas.begin(), formas.end());
  formas.erase(std::unique(formas.begin(), formas.end()), formas.end());
  std::vector<std::string_view> patrones(formas.begin(), formas.end());
  // Only a place within word bounds counts: of this very text, the reading finds those alone,
  // by the text's runs of letters once it has indexed them; the others may be among them.
  std::vector<std::vector<uint64_t>> propias;
  const LecturaDelTexto::LugaresEnLimites* en_limites = nullptr;
  if (mismo_texto) {
    en_limites = &lectura->ocurrencias_en_limites(LecturaDelTexto::kFormasCortasEnMinusculas, patrones);
  } else {
    propias = buscar_literales_en_texto(texto, patrones);
  }
  auto en_minusculas = nuevo_conjunto<std::string_view>(claves_frescas());
  for (size_t i = 0; i < patrones.size(); ++i)
    for (const uint64_t o : en_limites != nullptr ? en_limites->de(i) : std::span<const uint64_t>(propias[i]))
      if (en_limites_de_palabra(texto, o, o + patrones[i].size())) {
        en_minusculas.insert(patrones[i]);
        break;
      }
  for (size_t i = 0; i < candidatos.size(); ++i) {
    const RangoDeBytes c = candidatos[i];
    if (en_minusculas.contains(std::string_view(minusculas[i])) || toca_lo_cubierto(*mascara, c.inicio, c.fin)) continue;
    mascara->cubrir(c.inicio, c.fin);
    tramos.push_back(Tramo{c.inicio, c.fin, categoria::kPersona, 1, 0});
  }
}

}  // namespace motor
