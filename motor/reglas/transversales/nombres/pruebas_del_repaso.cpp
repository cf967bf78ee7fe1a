#include "motor/reglas/transversales/nombres/pruebas_del_repaso.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/orden_por_inicio.h"
#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/reglas/transversales/busqueda_de_literales.h"
#include "motor/texto/bytes_iguales.h"
#include "motor/texto/huellas.h"
#include "motor/texto/letras_ascii.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/primeros_ocho_bytes.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/pruebas_de_palabras.h"
#include "motor/texto/tramos_por_bloques.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

bool es_mayuscula(char32_t c) noexcept { return c < 0x80 ? es_mayuscula_ascii(c) : es_caracter_mayuscula(c); }
bool es_letra_plena(char32_t c) noexcept { return c < 0x80 ? es_letra_ascii(c) : (c >= 0xAA && es_letra(c)); }

bool empieza_por_mayuscula_unicode(std::string_view w) noexcept {
  if (w.empty()) return false;
  size_t sig;
  return es_mayuscula(leer_caracter(w, 0, &sig));
}

}  // namespace

// ---- Boundaries, trims, coverage ----

std::string_view recortar_lo_que_no_es_de_palabra(std::string_view texto) noexcept {
  size_t primero = std::string_view::npos, fin = 0;
  for (size_t pos = 0, sig; pos < texto.size(); pos = sig) {
    if (!es_caracter_de_palabra(leer_caracter(texto, pos, &sig))) continue;
    if (primero == std::string_view::npos) primero = pos;
    fin = sig;
  }
  if (primero == std::string_view::npos) return texto.substr(0, 0);
  return texto.substr(primero, fin - primero);
}

void NumerosDeTextos::colocar(uint64_t huella, uint32_t numero) noexcept {
  const size_t mascara = ranuras_.size() - 1;
  size_t j = huella & mascara;
  while (ranuras_[j].numero != 0) j = (j + 1) & mascara;
  ranuras_[j] = {huella, numero + 1};
}

std::pair<uint32_t, bool> NumerosDeTextos::numerar_en_la_tabla(std::string_view t) {
  if (!en_la_tabla_) {
    ranuras_.assign(4 * kPocos, Ranura{});
    for (uint32_t k = 0; k < textos_.size(); ++k) colocar(huella(textos_[k]), k);
    en_la_tabla_ = true;
  }
  const uint64_t h = huella(t);
  const size_t mascara = ranuras_.size() - 1;
  size_t j = h & mascara;
  for (; ranuras_[j].numero != 0; j = (j + 1) & mascara)
    if (ranuras_[j].huella == h && textos_[ranuras_[j].numero - 1] == t) return {ranuras_[j].numero - 1, false};
  const auto n = static_cast<uint32_t>(textos_.size());
  textos_.push_back(t);
  ranuras_[j] = {h, n + 1};
  if (2 * textos_.size() > ranuras_.size()) {
    // Twice the slots, each text put back by its hash, kept beside it.
    std::vector<Ranura> antes(2 * ranuras_.size());
    antes.swap(ranuras_);
    for (const Ranura& r : antes)
      if (r.numero != 0) colocar(r.huella, r.numero - 1);
  }
  return {n, true};
}

bool es_particula_por_su_clave(std::string_view w) {
  const ListaVelada& lista = datos::particulas_de_nombre;
  // A word that opens on an ASCII letter has that letter lowered at the head of its key: when
  // no particle opens with it, the list's own first-letter test would turn the key away, and
  // the key is not made.
  if (!w.empty()) {
    const unsigned letra = (static_cast<unsigned char>(w[0]) | 0x20u) - 'a';
    if (letra < 26 && ((lista.iniciales >> letra) & 1u) == 0) return false;
  }
  // A name word's key fits on the stack; a longer word, rare, gets its key allocated.
  char clave[64];
  // A word of ASCII letters alone keys to itself in small letters, of its own length: past the
  // particles' lengths, it is none, and within them its key is made here.
  if (std::all_of(w.begin(), w.end(), [](char b) { return es_letra_ascii(static_cast<unsigned char>(b)); })) {
    if (w.size() < lista.mas_corta || w.size() > lista.mas_larga) return false;
    if (w.size() <= sizeof clave) {
      for (size_t i = 0; i < w.size(); ++i) clave[i] = static_cast<char>(w[i] | 0x20);
      return buscar_en_lista_velada(lista, std::string_view(clave, w.size())).has_value();
    }
  }
  if (w.size() > sizeof clave) return buscar_en_lista_velada(lista, clave_normalizada(w)).has_value();
  return buscar_en_lista_velada(lista, std::string_view(clave, clave_normalizada_en(w, clave))).has_value();
}

MascaraDeCubiertos mascara_de_cubiertos(size_t largo, std::span<const Tramo> tramos) {
  MascaraDeCubiertos m;
  m.largo = largo;
  m.bits.assign(largo / 64 + 1, 0);
  for (const Tramo& t : tramos) m.cubrir(t.inicio, t.fin);
  return m;
}

PruebaDeCubierto prueba_de_la_mascara(const MascaraDeCubiertos& mascara) noexcept {
  return {&mascara, [](const void* c, uint64_t a, uint64_t b) {
            return toca_lo_cubierto(*static_cast<const MascaraDeCubiertos*>(c), a, b);
          }};
}

// ---- Spans per range ----

ConteoDeRangos contar_tramos_por_rango(std::span<const Tramo> tramos, const ConjuntoDeRangos& reconocidos) {
  // Only the recogniser's ranges are ever asked about: without them there is nothing to count.
  ConteoDeRangos c;
  c.reconocidos = &reconocidos;
  if (reconocidos.empty()) return c;
  uint64_t mayor = 0;
  for (const RangoDeBytes& r : reconocidos) mayor = std::max(mayor, r.inicio);
  c.cabezas.assign(static_cast<size_t>(std::min<uint64_t>(mayor, UINT32_MAX) >> ConteoDeRangos::kBytesPorCabeza) + 1,
                   ConteoDeRangos::kNinguno);
  c.nodos.reserve(reconocidos.size());
  for (const RangoDeBytes& r : reconocidos) {
    uint32_t& cabeza =
        c.cabezas[std::min<uint64_t>(r.inicio >> ConteoDeRangos::kBytesPorCabeza, c.cabezas.size() - 1)];
    c.nodos.push_back({r.inicio, r.fin, 0, cabeza});
    cabeza = static_cast<uint32_t>(c.nodos.size() - 1);
  }
  contar_los_nuevos(c, tramos);
  return c;
}

void contar_los_nuevos(ConteoDeRangos& c, std::span<const Tramo> tramos) noexcept {
  if (!c.cabezas.empty())
    for (size_t k = c.contados; k < tramos.size(); ++k)
      if (const uint32_t n = c.nodo(tramos[k].inicio, tramos[k].fin); n != ConteoDeRangos::kNinguno)
        if (c.nodos[n].cuenta++ == 0) ++c.con_alguno;
  c.contados = std::max(c.contados, tramos.size());
}

bool solo_del_reconocedor_contado(const ConteoDeRangos& c, uint64_t inicio, uint64_t fin) noexcept {
  const uint32_t n = c.nodo(inicio, fin);
  return n != ConteoDeRangos::kNinguno && c.nodos[n].cuenta == 1;
}

bool no_tras_palabra_de_tabla(std::string_view texto, const Tramo& t) {
  return !termina_en_palabra_de_tabla(texto, t.inicio);
}

// ---- Words around an offset ----

bool es_palabra_capitalizada_entera(std::string_view palabra) {
  return recortar_a_caracteres_de_palabra(palabra).size() == palabra.size() && es_palabra_capitalizada(palabra);
}

bool palabra_anterior_en_mitad_de_frase(std::string_view texto, size_t inicio, std::string_view palabra) {
  return es_palabra_capitalizada_entera(palabra) && !es_inicio_de_frase(texto, inicio);
}

namespace {

bool se_cruza_en_palabra(char32_t c) noexcept { return c == U'-' || c == U'\'' || c == 0x2019; }

}  // namespace

std::optional<RangoDeBytes> palabra_antes_de(std::string_view texto, size_t posicion) noexcept {
  size_t pos = posicion, ant;
  while (pos > 0 && !es_caracter_de_palabra(leer_caracter_anterior(texto, pos, &ant))) pos = ant;
  if (pos == 0) return std::nullopt;
  const size_t fin = pos;
  size_t inicio = pos;
  while (pos > 0) {
    const char32_t c = leer_caracter_anterior(texto, pos, &ant);
    if (es_caracter_de_palabra(c)) {
      inicio = ant;
    } else if (!se_cruza_en_palabra(c)) {
      break;
    }
    pos = ant;
  }
  return RangoDeBytes{inicio, fin};
}

std::optional<RangoDeBytes> palabra_desde(std::string_view texto, size_t posicion) noexcept {
  size_t pos = posicion, sig;
  while (pos < texto.size() && !es_caracter_de_palabra(leer_caracter(texto, pos, &sig))) pos = sig;
  if (pos >= texto.size()) return std::nullopt;
  const size_t inicio = pos;
  size_t fin = pos;
  while (pos < texto.size()) {
    const char32_t c = leer_caracter(texto, pos, &sig);
    if (es_caracter_de_palabra(c)) {
      fin = sig;
    } else if (!se_cruza_en_palabra(c)) {
      break;
    }
    pos = sig;
  }
  return RangoDeBytes{inicio, fin};
}

std::vector<std::string_view> piezas_entre_comas(std::string_view tramo) {
  std::vector<std::string_view> piezas;
  // Most stretches are names of two to four pieces: one allocation instead of one per growth.
  if (!tramo.empty()) piezas.reserve(4);
  por_piezas_entre_comas(tramo, [&](std::string_view p) { piezas.push_back(p); });
  return piezas;
}

std::vector<std::string_view> piezas_limpias_con_comas(std::string_view tramo) {
  // The pieces trimmed in place: the list of them is the one handed back.
  std::vector<std::string_view> piezas = piezas_entre_comas(tramo);
  size_t quedan = 0;
  for (const std::string_view p : piezas) {
    const std::string_view limpia = recortar_no_alfanumericos(p);
    if (!limpia.empty()) piezas[quedan++] = limpia;
  }
  piezas.resize(quedan);
  return piezas;
}

namespace {

// Whether the folded table of titles may hold the word, by the length and first byte it is
// hashed with: an ASCII word keeps its length and has its first byte lowered; another keeps
// only an ASCII first byte, lowered, since its other characters may fold to other lengths.
bool tratamiento_plegado_posible(std::string_view w) noexcept {
  const ResumenDeHuellas& plegados = datos::resumen_de_huellas_de_tratamientos;
  if (w.empty() || static_cast<unsigned char>(w[0]) >= 0x80) return true;
  const auto primero = static_cast<unsigned char>(a_minuscula_ascii(w[0]));
  if (((plegados.iniciales[primero >> 6] >> (primero & 63)) & 1) == 0) return false;
  if (((plegados.largos >> std::min<size_t>(w.size(), 63)) & 1) != 0) return true;
  return !std::all_of(w.begin(), w.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; });
}

}  // namespace

bool es_tratamiento_de_tabla(std::string_view palabra) noexcept {
  // Most words asked have a length or a first byte that no title has, as each table reads
  // them: they are turned away before they are hashed.
  const TablaDeHuellas& escritos = datos::huellas_de_tratamientos_escritos;
  if ((palabra.empty() ||
       datos::resumen_de_huellas_de_tratamientos_escritos.puede(palabra.size(), static_cast<unsigned char>(palabra[0]))) &&
      huella_en_tabla(escritos, seguir_huella(escritos.inicio, palabra)))
    return true;
  std::string_view sin_puntos = palabra;
  while (!sin_puntos.empty() && sin_puntos.back() == '.') sin_puntos.remove_suffix(1);
  return tratamiento_plegado_posible(sin_puntos) && palabra_en_tabla(datos::huellas_de_tratamientos, sin_puntos);
}

namespace {

// Whether the word one space before the position is a title of the tables.
bool tras_tratamiento_en(std::string_view texto, size_t posicion) {
  const std::optional<PalabraVecina> previa = palabra_anterior(texto, posicion);
  return previa && es_tratamiento_de_tabla(previa->palabra);
}

}  // namespace

bool nombre_tras_tratamiento(std::string_view texto, std::string_view palabra, std::span<const uint64_t> ocurrencias) {
  return es_palabra_capitalizada(palabra) &&
         alguna_tras_tratamiento_con(texto, palabra, ocurrencias, [&](uint64_t p) { return tras_tratamiento_en(texto, p); });
}

namespace {

bool es_separador_de_trozo(char32_t c) noexcept {
  switch (c) {
    case U' ': case U'\t': case U'-': case 0x2013: case 0x2014: case U',': case U';': case U':': case U'/':
    case U'|': case U'(': case U')':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<RangoDeBytes> recortar_trozo_con_letra(std::string_view texto, uint64_t inicio, uint64_t fin) {
  if (fin < inicio || fin > texto.size() || !es_frontera_de_caracter(texto, inicio) ||
      !es_frontera_de_caracter(texto, fin))
    return std::nullopt;
  size_t a = inicio, b = fin, otro;
  while (a < b && es_separador_de_trozo(leer_caracter(texto, a, &otro))) a = otro;
  while (b > a && es_separador_de_trozo(leer_caracter_anterior(texto, b, &otro))) b = otro;
  for (size_t pos = a, sig; pos < b; pos = sig)
    if (es_letra_plena(leer_caracter(texto, pos, &sig))) return RangoDeBytes{a, b};
  return std::nullopt;
}

namespace {

// Whether some range starts one space byte past another's end, as every join needs: the
// starts are one bit a byte of the text, read once for the ends.
bool alguno_tras_un_espacio(std::string_view texto, std::span<const RangoDeBytes> rangos) {
  std::vector<uint64_t> inicios(texto.size() / 64 + 1, 0);
  for (const RangoDeBytes& r : rangos)
    if (r.inicio <= texto.size()) inicios[r.inicio / 64] |= uint64_t{1} << (r.inicio % 64);
  for (const RangoDeBytes& r : rangos)
    if (r.fin < texto.size() && texto[r.fin] == ' ' && ((inicios[(r.fin + 1) / 64] >> ((r.fin + 1) % 64)) & 1u) != 0)
      return true;
  return false;
}

}  // namespace

std::vector<RangoDeBytes> unir_tramos_contiguos(std::string_view texto, std::vector<RangoDeBytes> rangos) {
  // Most texts' names never stand one space apart: such a list joins nothing, and is not sorted.
  if (!alguno_tras_un_espacio(texto, rangos)) return {};
  // By start in a few linear passes, then by end among the few ranges of one start: the order
  // a sort by both gives, without the comparisons of a sort of the whole list.
  ordenar_por_inicio_estable(rangos);
  for (size_t i = 0, j; i < rangos.size(); i = j) {
    for (j = i + 1; j < rangos.size() && rangos[j].inicio == rangos[i].inicio;) ++j;
    if (j - i > 1)
      std::sort(rangos.begin() + static_cast<std::ptrdiff_t>(i), rangos.begin() + static_cast<std::ptrdiff_t>(j),
                [](const RangoDeBytes& a, const RangoDeBytes& b) { return a.fin < b.fin; });
  }
  rangos.erase(std::unique(rangos.begin(), rangos.end(),
                           [](const RangoDeBytes& a, const RangoDeBytes& b) { return a.inicio == b.inicio && a.fin == b.fin; }),
               rangos.end());
  std::vector<RangoDeBytes> cadenas;
  for (size_t i = 0; i < rangos.size();) {
    size_t j = i;
    while (j + 1 < rangos.size() && rangos[j + 1].inicio == rangos[j].fin + 1 && rangos[j].fin < texto.size() &&
           texto[rangos[j].fin] == ' ')
      ++j;
    if (j > i) cadenas.push_back({rangos[i].inicio, rangos[j].fin});
    i = j + 1;
  }
  return cadenas;
}

// ---- What the text says about its capitalised words ----

namespace {

// Every article opens with d or e; most words are turned away by their first byte and length.
bool es_articulo_aleman(std::string_view w) {
  if (w.size() < 3 || w.size() > 5) return false;
  const char primera = a_minuscula_ascii(w[0]);
  if (primera != 'd' && primera != 'e') return false;
  char bajada[5];
  for (size_t i = 0; i < w.size(); ++i) bajada[i] = a_minuscula_ascii(w[i]);
  return buscar_en_lista_velada(datos::articulos_alemanes, std::string_view(bajada, w.size())).has_value();
}

}  // namespace

// Most texts without two capitals in a row are long runs of ASCII, read sixteen or eight
// bytes at a time: in eight, a byte is a capital when adding 0x3F carries it into the top bit
// and adding 0x25 does not.
bool hay_dos_mayusculas_seguidas(std::string_view texto) noexcept {
  constexpr uint64_t kAltos = 0x8080808080808080ull;
  bool anterior = false;
  size_t pos = 0;
  const auto leer = [&](size_t& p) {
    size_t sig;
    const bool m = es_mayuscula(leer_caracter(texto, p, &sig));
    const bool dos = m && anterior;
    anterior = m;
    p = sig;
    return dos;
  };
  while (pos < texto.size()) {
    if (static_cast<unsigned char>(texto[pos]) >= 0x80) {
      // A run of characters past ASCII is read by characters up to its next ASCII byte.
      do {
        if (leer(pos)) return true;
      } while (pos < texto.size() && static_cast<unsigned char>(texto[pos]) >= 0x80);
      continue;
    }
#if defined(__SSE2__)
    // Sixteen ASCII bytes at a time where the machine compares that many at once.
    if (pos + 16 <= texto.size()) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texto.data() + pos));
      if (_mm_movemask_epi8(x) == 0) {
        const auto mayusculas = static_cast<unsigned>(_mm_movemask_epi8(bytes_entre(x, 'A', 26)));
        if ((mayusculas & (mayusculas >> 1)) != 0 || (anterior && (mayusculas & 1u) != 0)) return true;
        anterior = (mayusculas >> 15) != 0;
        pos += 16;
        continue;
      }
    }
#endif
    if (std::endian::native == std::endian::little && pos + 8 <= texto.size()) {
      uint64_t x;
      std::memcpy(&x, texto.data() + pos, sizeof x);
      if ((x & kAltos) == 0) {
        const uint64_t mayusculas = (x + 0x3F3F3F3F3F3F3F3Full) & ~(x + 0x2525252525252525ull) & kAltos;
        if ((mayusculas & (mayusculas << 8)) != 0 || (anterior && (mayusculas & 0x80u) != 0)) return true;
        anterior = (mayusculas >> 63) != 0;
        pos += 8;
        continue;
      }
      // A block with a byte past ASCII: its ASCII head is read by characters.
      for (size_t k = static_cast<size_t>(std::countr_zero(x & kAltos)) / 8; k > 0; --k)
        if (leer(pos)) return true;
      continue;
    }
    if (leer(pos)) return true;
  }
  return false;
}

PalabrasDistintas palabras_capitalizadas_sueltas(std::string_view texto) {
  return palabras_capitalizadas_sueltas(texto, palabras_del_texto(texto));
}

PalabrasDistintas palabras_capitalizadas_sueltas(std::string_view texto, std::span<const TramoDePalabra> palabras) {
  const ClavesDeHash claves = claves_frescas(2);
  PalabrasDistintas candidatas(claves.k0), rechazadas(claves.k1);
  for (size_t k = 0; k < palabras.size(); ++k) {
    const std::string_view x = texto_de_la_palabra(texto, palabras[k]);
    if (!empieza_por_mayuscula_unicode(x)) continue;
    if (k > 0 && coincide_con_espacios_flexibles(hueco_entre_palabras(texto, palabras[k - 1], palabras[k]), " ") &&
        es_articulo_aleman(texto_de_la_palabra(texto, palabras[k - 1])))
      rechazadas.insert(x);
    if (!es_inicio_de_frase(texto, palabras[k].inicio)) candidatas.insert(x);
  }
  if (rechazadas.size() == 0) return candidatas;
  // The set takes no word out: the few words an article rejects leave a set of the others.
  PalabrasDistintas sueltas(claves.k0);
  for (const std::string_view c : candidatas)
    if (!rechazadas.contains(c)) sueltas.insert(c);
  return sueltas;
}

const std::vector<TramoDePalabra>& LecturaDelTexto::palabras() {
  if (prestadas_ != nullptr) return *prestadas_;
  if (!palabras_) palabras_.emplace(palabras_del_texto(texto_));
  return *palabras_;
}

void LecturaDelTexto::quedarse_las_palabras() {
  if (prestadas_ == nullptr) return;
  palabras_.emplace(*prestadas_);
  prestadas_ = nullptr;
  formas_prestadas_ = {};
}

void LecturaDelTexto::quedarse_las_palabras(std::vector<TramoDePalabra>&& palabras) {
  if (prestadas_ != &palabras) return quedarse_las_palabras();
  palabras_.emplace(std::move(palabras));
  prestadas_ = nullptr;
  formas_prestadas_ = {};
}

const MapasDePalabras& LecturaDelTexto::mapas() {
  if (!mapas_) mapas_.emplace(mapas_de_palabras_del_texto(texto_, palabras(), formas_prestadas_));
  return *mapas_;
}

MapaAbierto<std::string, uint8_t>& LecturaDelTexto::respuestas_de_palabras_de_nombre(const void* catalogo) {
  if (!respuestas_ || catalogo_de_las_respuestas_ != catalogo) {
    respuestas_.emplace(0, HashConClave<std::string>{claves_frescas()});
    aprendibles_.reset();
    catalogo_de_las_respuestas_ = catalogo;
  }
  return *respuestas_;
}

LecturaDelTexto::AprendiblesDeLosNombres& LecturaDelTexto::aprendibles_de_los_nombres() {
  if (!aprendibles_) aprendibles_.emplace();
  return *aprendibles_;
}

LecturaDelTexto::PalabrasDeLosNombres& LecturaDelTexto::palabras_de_los_nombres() {
  if (!palabras_de_los_nombres_) palabras_de_los_nombres_.emplace();
  return *palabras_de_los_nombres_;
}

void NumerosPorLugar::poner(uint64_t inicio, uint64_t largo, uint32_t numero) {
  // The texts that keep places hold a name on most of their lines: room is made at once for a
  // place every few dozen bytes.
  if (inicio > UINT32_MAX || largo > UINT32_MAX) return;
  if (nodos_.empty()) nodos_.reserve(largo_ / 32 + 16);
  uint32_t& cabeza = cabezas_[cabeza_de(inicio)];
  nodos_.push_back({static_cast<uint32_t>(inicio), static_cast<uint32_t>(largo), numero, cabeza});
  cabeza = static_cast<uint32_t>(nodos_.size() - 1);
}

LecturaDelTexto::NumerosDeTramos::NumerosDeTramos(size_t largo) : textos(claves_frescas()), lugares(largo) {}

uint32_t LecturaDelTexto::numerar_el_tramo(std::string_view s, uint64_t inicio) {
  NumerosDeTramos& n = *numeros_de_tramos_;
  const auto [numero, nuevo] = n.textos.numerar(s);
  if (nuevo) n.cuantos = numero + 1;
  n.lugares.poner(inicio, s.size(), numero);
  return numero;
}

EstadoDelAleman& LecturaDelTexto::estado_del_aleman() {
  if (!aleman_) aleman_.emplace();
  // The word list may have moved (a reading keeps its own copy when it goes out with a result):
  // the state reads it, if at all, where it is now.
  aleman_->palabras = &palabras();
  return *aleman_;
}

const std::vector<std::vector<uint64_t>>& LecturaDelTexto::ocurrencias(Busqueda cual,
                                                                       std::span<const std::string_view> patrones) {
  BusquedaHecha& b = busquedas_[cual];
  if (!b.ocurrencias.empty() && std::equal(patrones.begin(), patrones.end(), b.patrones.begin(), b.patrones.end()))
    return b.ocurrencias;
  const auto vacio = [](std::string_view p) { return p.empty(); };
  // The next post-pass's list is mostly the last one with a few names put in among its
  // patterns, in the same order: the ones met again keep their offsets, which depend on no
  // other pattern, and only the others are searched. An empty pattern empties every entry of
  // a search, so a list with one is searched whole.
  if (b.ocurrencias.empty() || std::any_of(patrones.begin(), patrones.end(), vacio) ||
      std::any_of(b.patrones.begin(), b.patrones.end(), vacio)) {
    b.ocurrencias = buscar_literales_en_texto(texto_, patrones);
  } else {
    constexpr size_t kNueva = static_cast<size_t>(-1);
    std::vector<size_t> de_la_anterior(patrones.size(), kNueva);
    std::vector<std::string_view> nuevas;
    for (size_t i = 0, j = 0; i < patrones.size(); ++i) {
      if (j < b.patrones.size() && patrones[i] == b.patrones[j]) {
        de_la_anterior[i] = j++;
      } else {
        nuevas.push_back(patrones[i]);
      }
    }
    std::vector<std::vector<uint64_t>> halladas = buscar_literales_en_texto(texto_, nuevas);
    std::vector<std::vector<uint64_t>> todas(patrones.size());
    for (size_t i = 0, k = 0; i < patrones.size(); ++i)
      todas[i] = std::move(de_la_anterior[i] == kNueva ? halladas[k++] : b.ocurrencias[de_la_anterior[i]]);
    b.ocurrencias = std::move(todas);
  }
  // The patterns are kept as views where they stand in the text, which outlives the reading;
  // the others are copied.
  const auto en_el_texto = [&](std::string_view p) {
    return std::less_equal<>()(texto_.data(), p.data()) && std::less_equal<>()(p.data() + p.size(), texto_.data() + texto_.size());
  };
  b.patrones.clear();
  b.copias.clear();
  for (const std::string_view p : patrones) b.patrones.push_back(en_el_texto(p) ? p : std::string_view(b.copias.emplace_back(p)));
  b.en_limites.reset();
  return b.ocurrencias;
}

namespace {

// Whether the character at `pos` is a letter or digit, as `empieza_por_alfanumerico` says,
// and where it ends.
inline bool letra_o_cifra_en(std::string_view t, size_t pos, size_t* sig) noexcept {
  const auto b = static_cast<unsigned char>(t[pos]);
  if (b < 0x80) {
    *sig = pos + 1;
    return es_alfanumerico_ascii(b);
  }
  return es_letra_o_cifra(leer_caracter_no_ascii(t, pos, sig));
}

// Whether the bytes from `pos` hold a whole character past ASCII: a leading byte and its
// continuation bytes. Where every such character is whole and no continuation byte stands
// alone, a character read backwards from its end is the one read forwards from its start.
inline bool caracter_entero(std::string_view t, size_t pos) noexcept {
  const auto b = static_cast<unsigned char>(t[pos]);
  if ((b & 0xC0) == 0x80) return false;
  const size_t largo = largo_de_caracter(b);
  if (pos + largo > t.size()) return false;
  for (size_t k = 1; k < largo; ++k)
    if ((static_cast<unsigned char>(t[pos + k]) & 0xC0) != 0x80) return false;
  return true;
}

// Where a pattern's first run of letters and digits ends, 0 when it opens with neither or is
// not looked up by that run. One pattern's occurrences in a literal search never overlap, so
// an occurrence within word bounds that another one before it overlaps is not found, which no
// look-up by runs tells: such an overlap needs a place inside the pattern where a letter or
// digit follows some other character and the pattern's tail from there is also its head. A
// pattern with a broken character is not looked up either.
size_t primera_corrida_sin_solapes(std::string_view w) noexcept {
  size_t sig = 0;
  if (w.empty()) return 0;
  size_t fin = 0;
  bool en_la_primera = true, antes = true;
  for (size_t pos = 0; pos < w.size(); pos = sig) {
    // Inside a run, ASCII letters change nothing of what is asked: they are passed eight at a time.
    if (antes && es_letra_ascii_de(w[pos])) {
      sig = fin_de_letras_ascii(w, pos);
      continue;
    }
    if (static_cast<unsigned char>(w[pos]) >= 0x80 && !caracter_entero(w, pos)) return 0;
    const bool letra = letra_o_cifra_en(w, pos, &sig);
    if (pos == 0 && !letra) return 0;
    if (en_la_primera && !letra) {
      en_la_primera = false;
      fin = pos;
    }
    if (letra && !antes && w.compare(pos, std::string_view::npos, w.substr(0, w.size() - pos)) == 0) return 0;
    antes = letra;
  }
  return en_la_primera ? w.size() : fin;
}

// A keyed hash of a run's bytes. Most runs are words of fewer than eight bytes, mixed in one
// step; `ocho`, when given, holds the eight bytes from the run's start, read at once.
inline uint64_t huella_de_corrida(uint64_t clave, const char* d, size_t largo, const uint64_t* ocho = nullptr) noexcept {
  if (largo >= 8) return mezcla_con_clave(clave, d, largo);
  uint64_t b = 0;
  if (ocho != nullptr) {
    b = *ocho & ((uint64_t{1} << (8 * largo)) - 1);
  } else {
    for (size_t j = 0; j < largo; ++j) b |= uint64_t{static_cast<unsigned char>(d[j])} << (8 * j);
  }
  uint64_t h = (clave ^ (uint64_t{largo} * 0x9E3779B97F4A7C15ULL) ^ b) * 0xBF58476D1CE4E5B9ULL;
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ULL;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBULL;
  return h ^ (h >> 31);
}

}  // namespace

namespace {

// A search of fewer patterns than one per so many bytes of the text, or than so many, is made
// along the text while the runs are not indexed. A sweep over many short names costs some
// twenty instructions a byte, the runs some thirty-five once per reading: a text with a name
// to look for every hundred bytes or so has the runs paid for by its next search.
constexpr size_t kBytesPorPatron = 128;
constexpr size_t kPatronesParaLasCorridas = 256;

}  // namespace

const LecturaDelTexto::CorridasDelTexto& LecturaDelTexto::corridas() {
  if (corridas_) return *corridas_;
  CorridasDelTexto& c = corridas_.emplace();
  c.clave = claves_frescas().k0;
  if (texto_.size() >= UINT32_MAX) return c;
  // A name's words stand one run every few bytes: room for one every four is made at once,
  // as the pages of room not written to are never mapped, where growing the list would copy
  // it whole.
  c.corridas.reserve(texto_.size() / 4 + 16);
  const auto* d = reinterpret_cast<const unsigned char*>(texto_.data());
  const size_t n = texto_.size();
  bool roto = false;
#if defined(__SSE2__)
  // Sixty-four bytes at a time: the ASCII letters and digits of a block are one bit mask, whose
  // changes open and close the runs; a character past ASCII is checked whole as it is read, and
  // a broken one ends the walk.
  recorrer_tramos_por_bloques(
      texto_, [](__m128i x) { return _mm_or_si128(letras_ascii_de_dieciseis(x), bytes_entre(x, '0', 10)); },
      [](char32_t caracter, bool) { return es_letra_o_cifra(caracter); },
      [&](size_t desde, size_t hasta) {
        c.corridas.push_back({static_cast<uint32_t>(desde), static_cast<uint32_t>(hasta - desde)});
      },
      [&](std::string_view t, size_t pos, size_t* sig) -> char32_t {
        if (caracter_entero(t, pos)) return leer_caracter_no_ascii(t, pos, sig);
        roto = true;
        *sig = t.size();
        return 0;
      });
#else
  // Most bytes are ASCII, told by one test each; a character past ASCII is checked whole as
  // it is read.
  const auto letra_en = [&](size_t pos, size_t* sig, bool* roto) {
    if (d[pos] < 0x80) {
      *sig = pos + 1;
      return es_alfanumerico_ascii(d[pos]);
    }
    if (!caracter_entero(texto_, pos)) {
      *roto = true;
      *sig = n;
      return false;
    }
    return letra_o_cifra_en(texto_, pos, sig);
  };
  bool dentro = false;
  size_t desde = 0;
  const auto cerrar = [&](size_t hasta) {
    c.corridas.push_back({static_cast<uint32_t>(desde), static_cast<uint32_t>(hasta - desde)});
    dentro = false;
  };
  constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
  for (size_t pos = 0, sig; pos < n && !roto;) {
    // Eight ASCII bytes at a time: the top bit of each byte that is a letter or digit is set,
    // and the runs open and close where those bits change. No byte carries into the next.
    if (pos + 8 <= n) {
      uint64_t x;
      std::memcpy(&x, d + pos, 8);
      if constexpr (std::endian::native != std::endian::little) x = __builtin_bswap64(x);
      const uint64_t altos = x & kAltos;
      const size_t ascii = altos == 0 ? 8 : static_cast<size_t>(std::countr_zero(altos)) / 8;
      if (ascii > 0) {
        const uint64_t y = x | (kUnos * 0x20);
        const uint64_t letras = (y + kUnos * (0x80 - 'a')) & ~(y + kUnos * (0x7F - 'z'));
        const uint64_t cifras = (x + kUnos * (0x80 - '0')) & ~(x + kUnos * (0x7F - '9'));
        const uint64_t validos = ascii == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * ascii)) - 1;
        const uint64_t si = (letras | cifras) & kAltos & validos;
        const uint64_t no = ~(letras | cifras) & kAltos & validos;
        for (size_t k = 0; k < ascii;) {
          const uint64_t desde_k = ~uint64_t{0} << (8 * k);
          const uint64_t cambio = (dentro ? no : si) & desde_k;
          if (cambio == 0) break;
          const size_t j = static_cast<size_t>(std::countr_zero(cambio)) / 8;
          if (dentro) {
            cerrar(pos + j);
          } else {
            desde = pos + j;
            dentro = true;
          }
          k = j + 1;
        }
        pos += ascii;
        continue;
      }
    }
    const bool letra = letra_en(pos, &sig, &roto);
    if (letra && !dentro) {
      desde = pos;
      dentro = true;
    } else if (!letra && dentro) {
      cerrar(pos);
    }
    pos = sig;
  }
  if (dentro && !roto) cerrar(n);
#endif
  if (roto) {
    c.corridas.clear();
    return c;
  }
  c.leidas = true;
  c.siguiente.assign(c.corridas.size(), CorridasDelTexto::kNinguna);
  // A text writes the same words again and again: the slots, one for each distinct run, start
  // at a fraction of the runs and double as they fill, which clears and maps far less memory
  // than room for every run at once. A slot's place is read off the high half of its hash,
  // which it keeps, so that it moves without its run being hashed again.
  c.ranuras.resize(std::bit_ceil(std::max<size_t>(16, c.corridas.size() / 4)));
  size_t ocupadas = 0;
  const auto crecer = [&] {
    std::vector<CorridasDelTexto::Ranura> viejas(2 * c.ranuras.size());
    viejas.swap(c.ranuras);
    const size_t mascara = c.ranuras.size() - 1;
    for (const CorridasDelTexto::Ranura& v : viejas) {
      if (v.cuantas == 0) continue;
      size_t j = v.huella & mascara;
      while (c.ranuras[j].cuantas != 0) j = (j + 1) & mascara;
      c.ranuras[j] = v;
    }
  };
  // The lists are read through locals, kept over the loop: the comparison of long runs calls
  // out, after which the vectors' fields would be loaded again at every run. The slots move
  // only as they grow.
  const CorridasDelTexto::Corrida* const corridas = c.corridas.data();
  const size_t cuantas_corridas = c.corridas.size();
  uint32_t* const siguiente = c.siguiente.data();
  CorridasDelTexto::Ranura* ranuras = c.ranuras.data();
  size_t mascara = c.ranuras.size() - 1;
  for (size_t k = 0; k < cuantas_corridas; ++k) {
    const CorridasDelTexto::Corrida r = corridas[k];
    uint64_t ocho = 0;
    const bool caben = r.inicio + 8 <= n;
    if (caben) ocho = ocho_bytes_en(d + r.inicio);
    const uint64_t h = huella_de_corrida(c.clave, texto_.data() + r.inicio, r.largo, caben ? &ocho : nullptr);
    const auto alta = static_cast<uint32_t>(h >> 32);
    // A run of fewer than eight bytes is compared with another as the eight bytes read at
    // each, past its length masked off, where both have eight to read.
    const bool en_ocho = caben && r.largo < 8;
    const uint64_t suyos = en_ocho ? (uint64_t{1} << (8 * r.largo)) - 1 : 0;
    const auto igual = [&](CorridasDelTexto::Corrida otra) {
      if (otra.largo != r.largo) return false;
      if (en_ocho && otra.inicio + 8 <= n) return ((ocho_bytes_en(d + otra.inicio) ^ ocho) & suyos) == 0;
      return mismos_bytes(std::string_view(texto_.data() + otra.inicio, r.largo),
                          std::string_view(texto_.data() + r.inicio, r.largo));
    };
    size_t j = alta & mascara;
    for (; ranuras[j].cuantas != 0; j = (j + 1) & mascara)
      if (ranuras[j].huella == alta && igual(corridas[ranuras[j].primera])) break;
    if (ranuras[j].cuantas == 0) {
      if (2 * (ocupadas + 1) > mascara + 1) {
        crecer();
        ranuras = c.ranuras.data();
        mascara = c.ranuras.size() - 1;
        for (j = alta & mascara; ranuras[j].cuantas != 0;) j = (j + 1) & mascara;
      }
      ranuras[j] = {alta, static_cast<uint32_t>(k), static_cast<uint32_t>(k), 1};
      ++ocupadas;
    } else {
      CorridasDelTexto::Ranura& ranura = ranuras[j];
      siguiente[ranura.ultima] = static_cast<uint32_t>(k);
      ranura.ultima = static_cast<uint32_t>(k);
      ++ranura.cuantas;
    }
  }
  return c;
}

const LecturaDelTexto::LugaresEnLimites& LecturaDelTexto::ocurrencias_en_limites(
    Busqueda cual, std::span<const std::string_view> patrones) {
  BusquedaHecha& b = busquedas_[cual];
  // A search along the text is asked of its own keeping each time: its lists are the reading's,
  // which may have moved since.
  if (b.en_limites && b.en_limites->todas == nullptr &&
      std::equal(patrones.begin(), patrones.end(), b.patrones.begin(), b.patrones.end()))
    return *b.en_limites;
  // The runs cost a walk over the text and a hash a word, once per reading: worth it for a
  // search of many patterns, or once made. A search of a few is made along the text, and
  // all its occurrences handed on.
  if (!corridas_ && patrones.size() < std::max<size_t>(kPatronesParaLasCorridas, texto_.size() / kBytesPorPatron)) {
    const std::vector<std::vector<uint64_t>>& todas = ocurrencias(cual, patrones);
    LugaresEnLimites& r = b.en_limites.emplace();
    r.todas = &todas;
    return r;
  }
  b.ocurrencias.clear();
  LugaresEnLimites& r = b.en_limites.emplace();
  r.hasta.assign(patrones.size(), 0);
  // An empty pattern leaves every entry of a literal search empty.
  const bool alguno_vacio =
      std::any_of(patrones.begin(), patrones.end(), [](std::string_view p) { return p.empty(); });
  const CorridasDelTexto& c = corridas();
  // The runs the look-ups read are bounded by a few times the text's runs: past that, the
  // patterns left are searched along the text, which reads it once for all of them.
  constexpr uint32_t kBuscada = CorridasDelTexto::kNinguna, kGuardada = kBuscada - 1;
  std::vector<uint32_t> ranura_de(patrones.size(), kBuscada);
  std::vector<uint32_t> guardada_de(patrones.size(), 0);
  std::vector<std::string_view> buscadas;
  size_t leidas = 0;
  const size_t hasta = 4 * c.corridas.size() + 1024;
  const size_t mascara = c.ranuras.empty() ? 0 : c.ranuras.size() - 1;
  const auto en_el_texto = [&](std::string_view p) {
    return std::less_equal<>()(texto_.data(), p.data()) && std::less_equal<>()(p.data() + p.size(), texto_.data() + texto_.size());
  };
  const auto lugar_de = [&](std::string_view p) { return static_cast<uint64_t>(p.data() - texto_.data()); };
  if (c.leidas && !lugares_por_patron_) lugares_por_patron_.emplace(texto_.size());
  for (size_t i = 0; i < patrones.size() && !alguno_vacio; ++i) {
    const std::string_view w = patrones[i];
    // A pattern of the text's own bytes looked up before is answered by its place.
    if (c.leidas && en_el_texto(w)) {
      const uint32_t n = lugares_por_patron_->por_lugar.numero(lugar_de(w), w.size());
      if (n != NumerosPorLugar::kNinguno) {
        ranura_de[i] = kGuardada;
        guardada_de[i] = n;
        continue;
      }
    }
    const size_t primera = c.leidas && w.size() < UINT32_MAX ? primera_corrida_sin_solapes(w) : 0;
    if (primera > 0) {
      // A short first run of a pattern of the text's own bytes is read as the runs are, eight
      // bytes at once, for its hash and to be told from a slot's run.
      const bool en_ocho = primera < 8 && en_el_texto(w) && lugar_de(w) + 8 <= texto_.size();
      const uint64_t ocho = en_ocho ? ocho_bytes_en(w.data()) : 0;
      const uint64_t suyos = en_ocho ? (uint64_t{1} << (8 * primera)) - 1 : 0;
      const uint64_t h = huella_de_corrida(c.clave, w.data(), primera, en_ocho ? &ocho : nullptr);
      const auto alta = static_cast<uint32_t>(h >> 32);
      size_t j = alta & mascara;
      for (; c.ranuras[j].cuantas != 0; j = (j + 1) & mascara) {
        const CorridasDelTexto::Corrida otra = c.corridas[c.ranuras[j].primera];
        if (c.ranuras[j].huella != alta || otra.largo != primera) continue;
        if (en_ocho && otra.inicio + 8 <= texto_.size() ? ((ocho_bytes_en(texto_.data() + otra.inicio) ^ ocho) & suyos) == 0
                                                        : std::memcmp(texto_.data() + otra.inicio, w.data(), primera) == 0)
          break;
      }
      if (leidas + c.ranuras[j].cuantas <= hasta) {
        leidas += c.ranuras[j].cuantas;
        ranura_de[i] = static_cast<uint32_t>(j);
        continue;
      }
    }
    buscadas.push_back(w);
  }
  std::vector<std::vector<uint64_t>> halladas;
  if (!buscadas.empty()) halladas = buscar_literales_en_texto(texto_, buscadas);
  // Every place kept is a run of a slot read, a place kept before or a literal found: the
  // lists are made that large at once, and a pattern's places are put one at a time, most
  // patterns having one or two, so that neither list is copied as it grows.
  size_t cota = leidas;
  for (const std::vector<uint64_t>& h : halladas) cota += h.size();
  for (size_t i = 0; i < patrones.size() && !alguno_vacio; ++i)
    if (ranura_de[i] == kGuardada) {
      const uint32_t n = guardada_de[i];
      cota += lugares_por_patron_->hasta[n] - (n == 0 ? 0 : lugares_por_patron_->hasta[n - 1]);
    }
  r.lugares.reserve(cota);
  if (lugares_por_patron_) {
    std::vector<uint64_t>& guardados = lugares_por_patron_->lugares;
    if (guardados.size() + leidas > guardados.capacity())
      guardados.reserve(std::max(guardados.size() + leidas, 2 * guardados.capacity()));
  }
  for (size_t i = 0, k = 0; i < patrones.size() && !alguno_vacio; ++i) {
    const std::string_view w = patrones[i];
    if (ranura_de[i] == kBuscada) {
      for (const uint64_t p : halladas[k])
        if (en_limites_de_palabra(texto_, p, p + w.size())) r.lugares.push_back(p);
      ++k;
    } else if (ranura_de[i] == kGuardada) {
      const LugaresPorPatron& g = *lugares_por_patron_;
      const uint32_t n = guardada_de[i];
      for (size_t q = n == 0 ? 0 : g.hasta[n - 1]; q < g.hasta[n]; ++q) r.lugares.push_back(g.lugares[q]);
    } else {
      const CorridasDelTexto::Ranura& ranura = c.ranuras[ranura_de[i]];
      // Every run of a slot writes the same bytes: a pattern that is one whole run is each of
      // them, and only a longer one is compared past its first run.
      const bool una_corrida = ranura.cuantas != 0 && c.corridas[ranura.primera].largo == w.size();
      // A pattern of the text's own bytes keeps its places for the next search too.
      std::vector<uint64_t>* guardados = en_el_texto(w) ? &lugares_por_patron_->lugares : nullptr;
      for (uint32_t q = ranura.cuantas == 0 ? CorridasDelTexto::kNinguna : ranura.primera; q != CorridasDelTexto::kNinguna;
           q = c.siguiente[q]) {
        const uint64_t p = c.corridas[q].inicio;
        if ((una_corrida || (w.size() <= texto_.size() - p && std::memcmp(texto_.data() + p, w.data(), w.size()) == 0)) &&
            en_limites_de_palabra(texto_, p, p + w.size())) {
          r.lugares.push_back(p);
          if (guardados != nullptr) guardados->push_back(p);
        }
      }
      if (guardados != nullptr) {
        LugaresPorPatron& g = *lugares_por_patron_;
        g.por_lugar.poner(lugar_de(w), w.size(), static_cast<uint32_t>(g.hasta.size()));
        g.hasta.push_back(g.lugares.size());
      }
    }
    r.hasta[i] = r.lugares.size();
  }
  b.patrones.clear();
  b.copias.clear();
  for (const std::string_view p : patrones) b.patrones.push_back(en_el_texto(p) ? p : std::string_view(b.copias.emplace_back(p)));
  return r;
}

std::vector<std::vector<uint64_t>> LecturaDelTexto::ocurrencias_en(LecturaDelTexto* lectura, Busqueda cual,
                                                                    std::string_view texto,
                                                                    std::span<const std::string_view> patrones) {
  if (lectura != nullptr && lectura->texto_.data() == texto.data() && lectura->texto_.size() == texto.size())
    return lectura->ocurrencias(cual, patrones);
  return buscar_literales_en_texto(texto, patrones);
}

bool LecturaDelTexto::nombre_tras_tratamiento(std::string_view palabra, std::span<const uint64_t> ocurrencias) {
  return es_palabra_capitalizada(palabra) && alguna_tras_tratamiento(palabra, ocurrencias);
}

bool LecturaDelTexto::tras_tratamiento_preguntando(size_t posicion) {
  const auto preguntar = [&] {
    const std::optional<PalabraVecina> previa = palabra_anterior(texto_, posicion);
    if (!previa) return false;
    if (previa->palabra != ultima_previa_) {
      ultima_previa_ = previa->palabra;
      ultima_previa_es_tratamiento_ = es_tratamiento_de_tabla(previa->palabra);
    }
    return ultima_previa_es_tratamiento_;
  };
  if (posicion > texto_.size()) return preguntar();
  if (tras_tratamiento_.empty()) {
    tras_tratamiento_preguntado_.assign(texto_.size() / 64 + 1, 0);
    tras_tratamiento_.assign(texto_.size() / 64 + 1, 0);
  }
  const size_t palabra = posicion / 64;
  const uint64_t bit = uint64_t{1} << (posicion % 64);
  if ((tras_tratamiento_preguntado_[palabra] & bit) == 0) {
    tras_tratamiento_preguntado_[palabra] |= bit;
    if (preguntar()) tras_tratamiento_[palabra] |= bit;
  }
  return (tras_tratamiento_[palabra] & bit) != 0;
}

const PalabrasDistintas& LecturaDelTexto::sueltas() {
  if (!sueltas_) sueltas_.emplace(palabras_capitalizadas_sueltas(texto_, palabras()));
  return *sueltas_;
}

MascaraDeCubiertos& LecturaDelTexto::mascara(std::span<const Tramo> tramos) {
  if (!mascara_ || tramos.size() < cubiertos_) {
    mascara_.emplace(mascara_de_cubiertos(texto_.size(), tramos));
  } else {
    for (size_t k = cubiertos_; k < tramos.size(); ++k) mascara_->cubrir(tramos[k].inicio, tramos[k].fin);
  }
  cubiertos_ = tramos.size();
  return *mascara_;
}

bool LecturaDelTexto::tras_palabra_de_tabla_preguntando(size_t posicion) {
  if (posicion > texto_.size()) return termina_en_palabra_de_tabla(texto_, posicion);
  if (tras_tabla_.empty()) {
    tras_tabla_preguntada_.assign(texto_.size() / 64 + 1, 0);
    tras_tabla_.assign(texto_.size() / 64 + 1, 0);
  }
  const size_t palabra = posicion / 64;
  const uint64_t bit = uint64_t{1} << (posicion % 64);
  if ((tras_tabla_preguntada_[palabra] & bit) == 0) {
    tras_tabla_preguntada_[palabra] |= bit;
    if (termina_en_palabra_de_tabla(texto_, posicion)) tras_tabla_[palabra] |= bit;
  }
  return (tras_tabla_[palabra] & bit) != 0;
}

namespace {

constexpr std::string_view kMarcasDeAleman[] = {" der ", " die ", " und ", " das ", " nicht "};

// Every mark opens with a space: one walk from space to space asks them all, and the first
// one met settles the answer.
bool tiene_marca_de_aleman(std::string_view texto) noexcept {
  const auto marca_en = [&](size_t p) {
    const std::string_view resto = texto.substr(p);
    for (const std::string_view m : kMarcasDeAleman)
      if (resto.size() >= m.size() && resto[1] == m[1] && resto.starts_with(m)) return true;
    return false;
  };
  size_t desde = 0;
#if defined(__SSE2__)
  // The byte after the space names the marks that may start there, and most spaces start none:
  // sixteen places at a time are told whether a space and d, u or n stand there, and only
  // those are read.
  for (; desde + 17 <= texto.size(); desde += 16) {
    const auto* d = reinterpret_cast<const __m128i*>(texto.data() + desde);
    const __m128i segundas = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texto.data() + desde + 1));
    const __m128i abre = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(segundas, _mm_set1_epi8('d')),
                                                   _mm_cmpeq_epi8(segundas, _mm_set1_epi8('u'))),
                                      _mm_cmpeq_epi8(segundas, _mm_set1_epi8('n')));
    auto lugares = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(d), _mm_set1_epi8(' ')), abre)));
    for (; lugares != 0; lugares &= lugares - 1)
      if (marca_en(desde + static_cast<unsigned>(std::countr_zero(lugares)))) return true;
  }
#endif
  for (size_t p = texto.find(' ', desde); p != std::string_view::npos; p = texto.find(' ', p + 1)) {
    // The byte after the space names the marks that may start there: most start none.
    if (p + 1 >= texto.size()) break;
    const char segunda = texto[p + 1];
    if (segunda != 'd' && segunda != 'u' && segunda != 'n') continue;
    if (marca_en(p)) return true;
  }
  return false;
}

void calcular_estado_del_aleman(std::string_view texto, EstadoDelAleman& e) {
  e.es_aleman = tiene_marca_de_aleman(texto) ? EstadoDelAleman::Aleman::kSi : EstadoDelAleman::Aleman::kNo;
  const ClavesDeHash claves = claves_frescas(2);
  e.tras_articulo = nuevo_conjunto<std::string_view>(claves);
  e.tras_numero = nuevo_conjunto<std::string_view>({claves.k0 + 1, claves.k1});
}

// What the word before the text's word k makes of it, a capitalised word one space after it:
// bit 1 an article, bit 2 a word before a number or a number of four or five digits. The word
// k opens with a capital or a byte past ASCII.
unsigned lo_que_hace_la_previa(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t k) {
  // Most words are none, told by their length and first byte before the capital's own bytes
  // or the gap are read.
  const ListaVelada& previas_de_numero = datos::previas_de_numero_aleman;
  const std::string_view previa = texto_de_la_palabra(texto, palabras[k - 1]);
  const char primera = previa.empty() ? '\0' : previa[0];
  const bool puede_contar =
      (previa.size() >= 3 && previa.size() <= 5 && (a_minuscula_ascii(primera) == 'd' || a_minuscula_ascii(primera) == 'e')) ||
      (previa.size() >= 4 && previa.size() <= 5 && es_cifra_ascii(static_cast<unsigned char>(primera))) ||
      pasa_los_filtros_de_la_lista(previas_de_numero, previa.size(), primera);
  if (!puede_contar) return 0;
  if (!empieza_por_mayuscula_unicode(texto_de_la_palabra(texto, palabras[k]))) return 0;
  if (!coincide_con_espacios_flexibles(hueco_entre_palabras(texto, palabras[k - 1], palabras[k]), " ")) return 0;
  unsigned r = es_articulo_aleman(previa) ? 1u : 0u;
  if (buscar_en_lista_velada(previas_de_numero, previa).has_value() || son_cifras_ascii_de_largo(previa, 4, 5)) r |= 2u;
  return r;
}

// A word that opens on an ASCII byte other than A-Z, as most do, opens with no capital: told
// by one look at a table of first bytes.
constexpr auto kSinMayuscula = [] {
  std::array<bool, 256> t{};
  for (unsigned b = 0; b < 0x80; ++b) t[b] = !(b >= 'A' && b <= 'Z');
  return t;
}();

// The words after an article and after a number, over the whole text.
void reunir_tras_articulo_y_numero(std::string_view texto, EstadoDelAleman& e) {
  e.reunidas = true;
  std::vector<TramoDePalabra> propias;
  if (e.palabras == nullptr) propias = palabras_del_texto(texto);
  const std::vector<TramoDePalabra>& palabras = e.palabras != nullptr ? *e.palabras : propias;
  for (size_t k = 1; k < palabras.size(); ++k) {
    const TramoDePalabra& p = palabras[k];
    if (p.inicio >= p.fin || kSinMayuscula[static_cast<unsigned char>(texto[p.inicio])]) continue;
    const unsigned hace = lo_que_hace_la_previa(texto, palabras, k);
    if (hace == 0) continue;
    const std::string_view w = texto_de_la_palabra(texto, palabras[k]);
    if ((hace & 1u) != 0) e.tras_articulo.insert(w);
    if ((hace & 2u) != 0) e.tras_numero.insert(w);
  }
}

}  // namespace

bool es_sustantivo_aleman(std::string_view texto, std::string_view palabra, EstadoDelAleman& e,
                          std::optional<std::span<const uint64_t>> lugares) {
  if (empieza_por_mayuscula_unicode(palabra) && buscar_plegado_en_lista_velada(datos::articulos_alemanes, palabra))
    return true;
  if (e.es_aleman == EstadoDelAleman::Aleman::kSinCalcular) calcular_estado_del_aleman(texto, e);
  if (e.es_aleman != EstadoDelAleman::Aleman::kSi) return false;
  // A word's own places answer for it while they are few: the text's words that write it are
  // among them, each read with the word before it. Past a share of the text's words read so,
  // the whole text is read once.
  const std::vector<TramoDePalabra>* palabras = e.palabras;
  if (!e.reunidas && lugares && palabras != nullptr && !palabra.empty() &&
      e.lugares_leidos + lugares->size() <= palabras->size() / EstadoDelAleman::kPartesPorPalabras) {
    e.lugares_leidos += lugares->size();
    if (kSinMayuscula[static_cast<unsigned char>(palabra[0])]) return false;
    unsigned hace = 0;
    auto desde = palabras->begin();
    for (const uint64_t q : *lugares) {
      desde = std::lower_bound(desde, palabras->end(), q, [](const TramoDePalabra& p, uint64_t v) { return p.inicio < v; });
      if (desde == palabras->end()) break;
      if (desde->inicio != q || desde->fin != q + palabra.size() || desde == palabras->begin()) continue;
      hace |= lo_que_hace_la_previa(texto, *palabras, static_cast<size_t>(desde - palabras->begin()));
      if ((hace & 1u) != 0) return true;
    }
    return (hace & 2u) != 0 && palabras_en_tablas_fijas(palabra);
  }
  if (!e.reunidas) reunir_tras_articulo_y_numero(texto, e);
  if (e.tras_articulo.contains(palabra)) return true;
  if (e.tras_numero.contains(palabra)) return palabras_en_tablas_fijas(palabra);
  return false;
}

// ---- Forms of names ----

std::pair<std::string, std::string> formas_en_mayusculas(std::span<const std::string_view> palabras) {
  std::string con_acentos, sin_acentos;
  for (size_t i = 0; i < palabras.size(); ++i) {
    if (i > 0) {
      con_acentos.push_back(' ');
      sin_acentos.push_back(' ');
    }
    con_acentos += mayusculas_completas(palabras[i]);
    sin_acentos += mayusculas_completas(plegar_por_caracteres(palabras[i]));
  }
  return {std::move(con_acentos), std::move(sin_acentos)};
}

namespace {

// One piece of a text in capitals in title case; particles stay as written (JUAN DE LA CRUZ).
void anadir_pieza_en_titulo(std::string_view pieza, std::string& destino) {
  const std::string_view nucleo = recortar_no_alfanumericos(pieza);
  if (!nucleo.empty() && buscar_plegado_en_lista_velada(datos::particulas_de_nombre, nucleo)) {
    destino += pieza;
    return;
  }
  bool al_comienzo = true;
  char32_t m[3];
  for (size_t pos = 0, sig; pos < pieza.size(); pos = sig) {
    const char32_t c = leer_caracter(pieza, pos, &sig);
    if (es_letra_plena(c)) {
      if (al_comienzo || (c >= 0xAA && c < 0xC0)) {
        anadir_utf8(destino, c);
      } else if (c < 0x80) {
        destino.push_back(a_minuscula_ascii(static_cast<char>(c)));
      } else {
        const size_t n = minuscula_completa(c, m);
        for (size_t k = 0; k < n; ++k) anadir_utf8(destino, m[k]);
      }
      al_comienzo = false;
    } else {
      anadir_utf8(destino, c);
      if (!es_marca(c)) al_comienzo = true;
    }
  }
}

}  // namespace

std::optional<std::string> en_mayusculas_a_titulo(std::string_view texto) {
  if (texto.empty()) return std::nullopt;
  size_t letras = 0;
  for (size_t pos = 0, sig; pos < texto.size(); pos = sig) {
    const char32_t c = leer_caracter(texto, pos, &sig);
    if (c < 0x80 ? es_minuscula_ascii(c) : es_caracter_minuscula(c)) return std::nullopt;
    if (es_letra_plena(c)) ++letras;
  }
  if (letras < 4) return std::nullopt;
  std::string r;
  r.reserve(texto.size());
  size_t desde = 0;
  while (true) {
    const size_t espacio = texto.find(' ', desde);
    anadir_pieza_en_titulo(texto.substr(desde, espacio - desde), r);
    if (espacio == std::string_view::npos) break;
    r.push_back(' ');
    desde = espacio + 1;
  }
  return r;
}

bool es_palabra_propia_nueva(const ConjuntoConClave<std::string>& vistas, std::string_view palabra) {
  return contar_caracteres(palabra) >= 2 && es_palabra_capitalizada(palabra) && palabra != "The" &&
         !vistas.contains(palabra);
}

bool es_palabra_propia_nueva(const MapaAbierto<std::string_view, uint32_t>& vistas, std::string_view palabra) {
  return contar_caracteres(palabra) >= 2 && es_palabra_capitalizada(palabra) && palabra != "The" &&
         !vistas.contains(palabra);
}

bool un_espacio_y_mayuscula(std::string_view texto, RangoDeBytes hueco, RangoDeBytes palabra) {
  return coincide_con_espacios_flexibles(tramo_del_texto(texto, hueco.inicio, hueco.fin), " ") &&
         palabra.fin > palabra.inicio && empieza_por_mayuscula_unicode(tramo_del_texto(texto, palabra.inicio, palabra.fin));
}

}  // namespace motor
