#include "motor/nucleo/pasada_de_las_reglas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/orden_de_tramos.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr size_t kBytesPorTramoPrevisto = 16;
constexpr size_t kHuecosPlegadosIniciales = 64;
constexpr size_t kBytesPorBloqueDePlegadas = 4096;

size_t hueco_de_la_plegada(uint32_t palabra, size_t mascara) noexcept {
  return static_cast<size_t>((palabra * 0x9E3779B1u) >> 7) & mascara;
}

}  // namespace

PasadaDeLasReglas::PasadaDeLasReglas(std::string_view t, uint32_t mascara, const Perfil& p, const CatalogoDeReglas& c,
                                     bool a, std::span<const std::string> r, bool o,
                                     ConjuntoDeCategorias apagadas_de_la_llamada)
    : texto(t),
      mascara_de_paquetes(mascara),
      perfil(p),
      catalogo(c),
      anidada(a),
      recordados(r),
      ocr(o),
      apagadas(apagadas_de_la_llamada),
      rangos_de_nombres_vistos(nuevo_conjunto_de_rangos(claves_frescas())) {
  // A text dense with values holds a span for every twenty bytes or so: the list is sized for
  // that at once rather than doubled up to it, which would copy it a dozen times and leave
  // the heap twice its size. Room never written is never touched.
  tramos.reserve(std::max<size_t>(32, t.size() / kBytesPorTramoPrevisto));
}

const std::string& PasadaDeLasReglas::texto_en_minusculas() const {
  if (!minusculas_) minusculas_ = minusculas_completas(texto);
  return *minusculas_;
}

std::string_view PasadaDeLasReglas::palabra_plegada(size_t k) const {
  if (palabras_plegables_ != palabras.size()) {
    bloques_de_plegadas_.clear();
    siguiente_plegada_ = nullptr;
    libres_en_el_bloque_ = 0;
    plegada_de_.assign(kHuecosPlegadosIniciales, Plegada{});
    plegadas_hechas_ = 0;
    palabras_plegables_ = palabras.size();
  }
  const auto numero = static_cast<uint32_t>(k);
  size_t mascara = plegada_de_.size() - 1;
  size_t h = hueco_de_la_plegada(numero, mascara);
  while (plegada_de_[h].palabra != UINT32_MAX) {
    const Plegada& e = plegada_de_[h];
    if (e.palabra == numero) return std::string_view(e.datos, e.largo);
    h = (h + 1) & mascara;
  }
  const std::string plegada = plegar_a_letras_y_cifras_ascii(texto_de_la_palabra(texto, palabras[k]));
  if (plegada.size() > libres_en_el_bloque_) {
    const size_t tamano = std::max(kBytesPorBloqueDePlegadas, plegada.size());
    bloques_de_plegadas_.push_back(std::make_unique_for_overwrite<char[]>(tamano));
    siguiente_plegada_ = bloques_de_plegadas_.back().get();
    libres_en_el_bloque_ = tamano;
  }
  if (!plegada.empty()) std::memcpy(siguiente_plegada_, plegada.data(), plegada.size());
  const Plegada nueva{numero, static_cast<uint32_t>(plegada.size()), siguiente_plegada_};
  siguiente_plegada_ += plegada.size();
  libres_en_el_bloque_ -= plegada.size();
  if (2 * (plegadas_hechas_ + 1) > plegada_de_.size()) {
    std::vector<Plegada> vieja(plegada_de_.size() * 2);
    vieja.swap(plegada_de_);
    mascara = plegada_de_.size() - 1;
    for (const Plegada& e : vieja)
      if (e.palabra != UINT32_MAX) {
        size_t g = hueco_de_la_plegada(e.palabra, mascara);
        while (plegada_de_[g].palabra != UINT32_MAX) g = (g + 1) & mascara;
        plegada_de_[g] = e;
      }
    h = hueco_de_la_plegada(numero, mascara);
    while (plegada_de_[h].palabra != UINT32_MAX) h = (h + 1) & mascara;
  }
  plegada_de_[h] = nueva;
  ++plegadas_hechas_;
  return std::string_view(nueva.datos, nueva.largo);
}

const SaltosDeLinea& PasadaDeLasReglas::saltos_de_linea() const {
  if (!saltos_de_linea_) saltos_de_linea_.emplace(texto);
  return *saltos_de_linea_;
}

const NumeracionDePalabras& PasadaDeLasReglas::numeracion_de_palabras() const {
  if (!numeracion_ || numeracion_->numeros.size() != palabras.size()) numeracion_ = numerar_palabras(texto, palabras);
  return *numeracion_;
}

const SaltosDeLinea& PasadaDeLasReglas::tabuladores() const {
  if (!tabuladores_) tabuladores_.emplace(texto, '\t');
  return *tabuladores_;
}

bool etapa_habilitada(uint32_t paquetes, bool (*condicion)(const PasadaDeLasReglas&),
                      const PasadaDeLasReglas& pasada) {
  if (paquetes != 0 && (pasada.mascara_de_paquetes & paquetes) == 0) return false;
  return condicion == nullptr || condicion(pasada);
}

void ejecutar_etapas(std::span<const EtapaDeLasReglas> etapas, PasadaDeLasReglas& pasada) {
  for (const EtapaDeLasReglas& e : etapas) {
    if (e.ejecutar == nullptr || !etapa_habilitada(e.paquetes, e.condicion, pasada)) continue;
    const size_t antes = pasada.lista().size();
    e.ejecutar(pasada);
    std::vector<Tramo>& lista = pasada.lista();
    if (e.anade_y_reordena && lista.size() > antes && lista.size() >= 2) ordenar_por_posicion(lista);
  }
}

namespace {

// What every shape of a filter asks: the bits all of them require or exclude, the widest of
// their length bounds and the lowest of their digit minimums. A word outside it is outside
// every shape, so most rows turn a word of another kind away on this one test instead of
// one for each of their shapes.
FormaAceptada cota_del_filtro(const FiltroDePalabra& f) noexcept {
  if (f.cuantas == 0) return {};
  FormaAceptada c{UINT16_MAX, UINT16_MAX, UINT32_MAX, 0, UINT8_MAX};
  for (uint8_t k = 0; k < f.cuantas; ++k) {
    const FormaAceptada& a = f.formas[k];
    c.requiere = static_cast<uint16_t>(c.requiere & a.requiere);
    c.excluye = static_cast<uint16_t>(c.excluye & a.excluye);
    c.largo_minimo = std::min(c.largo_minimo, a.largo_minimo);
    c.largo_maximo = std::max(c.largo_maximo, a.largo_maximo);
    c.cifras_minimas = std::min(c.cifras_minimas, a.cifras_minimas);
  }
  return c;
}

// Whether the row of the filter `filtro` (none: every word), whose bound is `cota`, is asked
// about a word of shape `f`.
bool fila_pregunta(const FiltroDePalabra* filtro, const FormaAceptada& cota, const FormaDePalabra& f) noexcept {
  return filtro == nullptr || (cota.acepta(f) && filtro->acepta(f));
}

// What the loop asks about a word: a row, or one part of a row, and the filters that must
// both take the word's shape (none: every word).
struct Pregunta {
  void (*ejecutar)(PasadaDeLasReglas&, size_t) = nullptr;
  const FiltroDePalabra* filtro = nullptr;
  FormaAceptada cota;
  const FiltroDePalabra* filtro_de_la_parte = nullptr;

  bool pregunta(const FormaDePalabra& f) const noexcept {
    return fila_pregunta(filtro, cota, f) && (filtro_de_la_parte == nullptr || filtro_de_la_parte->acepta(f));
  }
};

// The questions a key's words go to, and of those the ones they reach only through shapes
// that name first bytes: the loop asks these only of a word whose first byte one of them
// names.
struct FilasDeLaClave {
  uint64_t filas = 0;
  uint64_t restringidas = 0;
};

// The rows of the loop that accept each word shape, found once per shape: the words of a
// text come in few shapes, and a shape's answer is the same for every word of it. The key
// keeps only what some filter reads: the shape bits they name, a length cut past every
// finite length bound and a digit count cut at the largest minimum, each of which answers
// every filter as the whole value does; so the key fits 32 bits and a text shows few keys.
class FilasPorForma {
 public:
  static constexpr size_t kFilasMaximas = 64;

  FilasPorForma(std::span<const Pregunta> preguntas, size_t palabras) : preguntas_(preguntas) {
    uint32_t tope = 0;
    uint32_t cifras = 0;
    for (const Pregunta& q : preguntas)
      for (const FiltroDePalabra* f : {q.filtro, q.filtro_de_la_parte})
        for (uint8_t k = 0; f != nullptr && k < f->cuantas; ++k) {
          const FormaAceptada& a = f->formas[k];
          tope = std::max(tope, a.largo_minimo);
          if (a.largo_maximo != UINT32_MAX) tope = std::max(tope, a.largo_maximo);
          cifras = std::max<uint32_t>(cifras, a.cifras_minimas);
          rasgos_ = static_cast<uint16_t>(rasgos_ | a.requiere | a.excluye);
        }
    largo_tope_ = tope + 1;
    cifras_tope_ = static_cast<uint8_t>(cifras);
    // A question a key's word reaches only through shapes that name first bytes takes the
    // classes some such shape of its filters names: a bound as wide as each shape's own.
    for (size_t i = 0; i < preguntas.size(); ++i) {
      uint64_t clases = 0;
      for (const FiltroDePalabra* f : {preguntas[i].filtro, preguntas[i].filtro_de_la_parte})
        for (uint8_t k = 0; f != nullptr && k < f->cuantas; ++k) clases |= clases_de_la_forma(f->formas[k]);
      for (unsigned c = 0; c < kClasesDePrimerByte; ++c)
        if ((clases >> c) & 1) por_primera_[c] |= uint64_t{1} << i;
    }
    util_ = largo_tope_ < 256;
    // A long text holds more keys than a short one: its table is larger, so that keys that
    // share a slot do not put each other out over and over, and a short one clears less.
    bits_ = palabras >= kPalabrasParaLaTablaGrande ? kBitsMaximos : kBitsMinimos;
    if (util_) tabla_.assign(size_t{1} << bits_, Entrada{});
  }

  // Whether the shapes can be keyed at all: otherwise every row is asked in turn.
  bool util() const noexcept { return util_; }

  // Every word of the run, in order, to the rows of `activas` its shape's key names. A row
  // may read the run but never changes its words or their shapes, and the table's cut is
  // fixed: all of them are held in locals rather than read again after every call.
  void recorrer(PasadaDeLasReglas& pasada, void (*const* activas)(PasadaDeLasReglas&, size_t)) {
    const FormaDePalabra* const formas = pasada.formas.data();
    const size_t cuantas = pasada.palabras.size();
    const std::string_view texto = pasada.texto;
    const std::span<const TramoDePalabra> palabras = pasada.palabras;
    const std::span<const FormaDePalabra> todas = pasada.formas;
    const uint32_t largo_tope = largo_tope_;
    const uint8_t cifras_tope = cifras_tope_;
    const uint16_t rasgos_leidos = rasgos_;
    // The words around are read only for a word with a digit, and only when some filter
    // names what they tell: one test of the word's bits turns the rest away.
    const uint16_t con_cifra = (rasgos_leidos & (kRasgoTrasGrupoDeCifras | kRasgoTrasCifrasSolas)) != 0
                                   ? static_cast<uint16_t>(kRasgoCifra)
                                   : uint16_t{0};
    const unsigned corrimiento = 32 - bits_;
    const Entrada* const tabla = tabla_.data();
    const uint64_t* const por_primera = por_primera_;
    // The words of ASCII digits alone just before word i, in a row, as far as the loop's
    // bits read back: counted as the walk goes rather than read again for each word. A word
    // without a digit ends the row, and the count is read only when the bits are.
    size_t cifras_solas = 0;
    for (size_t i = 0; i < cuantas; ++i) {
      FormaDePalabra f = formas[i];
      if ((f.rasgos & con_cifra) != 0) {
        const uint16_t del_bucle = rasgos_del_bucle_tras(texto, palabras, todas, i, cifras_solas);
        f.rasgos = static_cast<uint16_t>(f.rasgos | del_bucle);
        cifras_solas = forma_solo_de_cifras(f) ? std::min(cifras_solas + 1, kPalabrasAntesDeLasCifrasSolas) : 0;
      } else {
        cifras_solas = 0;
      }
      const uint32_t largo = std::min(f.largo, largo_tope);
      const uint8_t cifras = std::min(f.cifras, cifras_tope);
      const auto rasgos = static_cast<uint16_t>(f.rasgos & rasgos_leidos);
      // The top bit marks a kept key: the shape bits end below it, and a slot left clear
      // holds 0, which no key matches.
      const uint32_t clave = kLleno | uint32_t{rasgos} << 16 | largo << 8 | cifras;
      const size_t casa = (clave * 0x9E3779B1u) >> corrimiento;
      const FilasDeLaClave de_la_clave = tabla[casa].clave == clave
                                             ? tabla[casa].filas
                                             : buscar_o_anotar(clave, casa, FormaDePalabra{largo, rasgos, cifras});
      uint64_t filas = de_la_clave.filas;
      // The first byte is read only for a word some row reaches through a shape that names
      // first bytes alone.
      if (de_la_clave.restringidas != 0 && f.largo != 0)
        filas &= ~(de_la_clave.restringidas & ~por_primera[clase_de_primer_byte(texto[palabras[i].inicio])]);
      for (; filas != 0; filas &= filas - 1) activas[static_cast<unsigned>(std::countr_zero(filas))](pasada, i);
    }
  }

 private:
  // The classes of first byte a shape that names some takes (clase_de_primer_byte); none for
  // a shape that names none, which takes every class.
  static uint64_t clases_de_la_forma(const FormaAceptada& a) noexcept {
    return uint64_t{a.primeras} | uint64_t{a.iniciales} << kClasesDePrimeraCifra;
  }
  static bool nombra_primeras(const FormaAceptada& a) noexcept { return a.primeras != 0 || a.iniciales != 0; }

  // Whether filter f (none: every word) takes a key, and whether one of its shapes that
  // names no first byte does.
  struct Toma {
    bool toma = false;
    bool libre = false;
  };
  static Toma toma_del_filtro(const FiltroDePalabra* f, const FormaDePalabra& cortada) noexcept {
    // A filter of no shapes takes every word, as `FiltroDePalabra::acepta` says.
    if (f == nullptr || f->cuantas == 0) return {true, true};
    Toma t;
    for (uint8_t k = 0; k < f->cuantas && !t.libre; ++k)
      if (f->formas[k].acepta(cortada)) t = {true, !nombra_primeras(f->formas[k])};
    return t;
  }

  // A key whose slot is taken goes to one of the next few, so that two frequent keys do not
  // put each other out; past them it takes its own slot back.
  [[gnu::noinline]] FilasDeLaClave buscar_o_anotar(uint32_t clave, size_t casa, const FormaDePalabra& cortada) {
    const size_t mascara = tabla_.size() - 1;
    size_t libre = casa;
    for (size_t k = 1; k < kSondeos; ++k) {
      const Entrada& e = tabla_[(casa + k) & mascara];
      if (e.clave == clave) return e.filas;
      if (e.clave == 0) {
        libre = (casa + k) & mascara;
        break;
      }
    }
    if (tabla_[casa].clave == 0) libre = casa;
    // The shapes' tables cost about as much as the first few dozen keys asked filter by
    // filter: a text of few shapes, as a short one is, never makes them.
    if (!con_formas_ && ++claves_nuevas_ == kClavesAntesDeLasFormas) preparar_las_formas();
    const FilasDeLaClave filas = con_formas_ ? filas_por_sus_formas(cortada) : filas_filtro_a_filtro(cortada);
    tabla_[libre] = {filas, clave};
    return filas;
  }

  // The rows that accept a shape, each filter asked in turn. The parts of a row follow one
  // another and share its filter: it is asked once for them.
  FilasDeLaClave filas_filtro_a_filtro(const FormaDePalabra& cortada) const noexcept {
    FilasDeLaClave r;
    const FiltroDePalabra* filtro_visto = nullptr;
    Toma fila_vista;
    for (size_t i = 0; i < preguntas_.size(); ++i) {
      const Pregunta& q = preguntas_[i];
      if (q.filtro == nullptr || q.filtro != filtro_visto) {
        filtro_visto = q.filtro;
        fila_vista = q.filtro == nullptr || q.cota.acepta(cortada) ? toma_del_filtro(q.filtro, cortada) : Toma{};
      }
      if (!fila_vista.toma) continue;
      const Toma parte = toma_del_filtro(q.filtro_de_la_parte, cortada);
      if (!parte.toma) continue;
      r.filas |= uint64_t{1} << i;
      if (!fila_vista.libre || !parte.libre) r.restringidas |= uint64_t{1} << i;
    }
    return r;
  }

  // The same answer from the shapes the filters list, one bit each: the shapes that take
  // the key's length, its digit count and each of its bits are read off tables made once
  // for the loop, and a filter takes the key when one of its shapes does, so that a key
  // never seen costs a few words of bits and a look at the few shapes that take it rather
  // than a test of each shape of each filter.
  FilasDeLaClave filas_por_sus_formas(const FormaDePalabra& cortada) const noexcept {
    Formas toman = por_largo_[cortada.largo];
    const Formas& por_cifras = por_cifras_[cortada.cifras];
    for (size_t k = 0; k < kPalabrasDeFormas; ++k) toman[k] &= por_cifras[k];
    for (uint16_t bits = rasgos_; bits != 0; bits = static_cast<uint16_t>(bits & (bits - 1))) {
      const auto b = static_cast<unsigned>(std::countr_zero(bits));
      const Formas& fuera = (cortada.rasgos >> b) & 1 ? excluyen_[b] : requieren_[b];
      for (size_t k = 0; k < kPalabrasDeFormas; ++k) toman[k] &= ~fuera[k];
    }
    uint64_t por_la_fila = sin_filtro_de_fila_, por_la_parte = sin_filtro_de_parte_;
    uint64_t fila_libre = sin_filtro_de_fila_, parte_libre = sin_filtro_de_parte_;
    for (size_t k = 0; k < kPalabrasDeFormas; ++k)
      for (uint64_t m = toman[k]; m != 0; m &= m - 1) {
        const auto bit = static_cast<unsigned>(std::countr_zero(m));
        const size_t forma = 64 * k + bit;
        por_la_fila |= filas_de_la_forma_[forma];
        por_la_parte |= partes_de_la_forma_[forma];
        if (((con_primeras_[k] >> bit) & 1) == 0) {
          fila_libre |= filas_de_la_forma_[forma];
          parte_libre |= partes_de_la_forma_[forma];
        }
      }
    const uint64_t filas = por_la_fila & por_la_parte;
    return {filas, filas & ~(fila_libre & parte_libre)};
  }

  // Numbers the shapes of every filter asked (a filter shared by the parts of a row once)
  // and makes the tables `filas_por_sus_formas` reads; with more shapes than its bits hold,
  // the filters are asked in turn. Out of line, as the walk over the words is not made longer.
  [[gnu::noinline]] void preparar_las_formas() {
    std::vector<FormaAceptada> formas;
    std::vector<std::pair<const FiltroDePalabra*, size_t>> numerados;  // a filter, its first shape
    formas.reserve(kFormasMaximas);
    numerados.reserve(2 * preguntas_.size());
    filas_de_la_forma_.assign(kFormasMaximas, 0);
    partes_de_la_forma_.assign(kFormasMaximas, 0);
    // The questions filter f asks, as a row's filter or as a part's, get its shapes' bits.
    const auto numerar = [&](const FiltroDePalabra* f, uint64_t pregunta, uint64_t& sin_filtro,
                             std::vector<uint64_t>& de_la_forma) {
      if (f == nullptr) {
        sin_filtro |= pregunta;
        return true;
      }
      size_t primera = formas.size();
      // The parts of a row follow one another with its filter: the last one numbered is
      // looked at first.
      const auto visto = !numerados.empty() && numerados.back().first == f
                             ? numerados.end() - 1
                             : std::find_if(numerados.begin(), numerados.end(), [&](const auto& n) { return n.first == f; });
      if (visto != numerados.end()) {
        primera = visto->second;
      } else {
        if (formas.size() + f->cuantas > kFormasMaximas) return false;
        numerados.emplace_back(f, primera);
        formas.insert(formas.end(), f->formas, f->formas + f->cuantas);
      }
      for (size_t k = primera; k < primera + f->cuantas; ++k) de_la_forma[k] |= pregunta;
      return true;
    };
    for (size_t i = 0; i < preguntas_.size(); ++i) {
      const uint64_t pregunta = uint64_t{1} << i;
      if (!numerar(preguntas_[i].filtro, pregunta, sin_filtro_de_fila_, filas_de_la_forma_) ||
          !numerar(preguntas_[i].filtro_de_la_parte, pregunta, sin_filtro_de_parte_, partes_de_la_forma_))
        return;
    }
    // Each shape's lengths and digit counts are a range: its bit is set where the range opens
    // and cleared past where it closes, and the tables are the bits standing at each value.
    std::vector<Formas> abren_largo(largo_tope_ + 2, Formas{}), cierran_largo(largo_tope_ + 2, Formas{});
    std::vector<Formas> abren_cifras(size_t{cifras_tope_} + 1, Formas{});
    for (size_t k = 0; k < formas.size(); ++k) {
      const FormaAceptada& a = formas[k];
      const uint64_t bit = uint64_t{1} << (k % 64);
      if (a.largo_minimo <= a.largo_maximo && a.largo_minimo <= largo_tope_) {
        abren_largo[a.largo_minimo][k / 64] |= bit;
        cierran_largo[std::min<uint32_t>(a.largo_maximo, largo_tope_) + 1][k / 64] |= bit;
      }
      abren_cifras[a.cifras_minimas][k / 64] |= bit;
      if (nombra_primeras(a)) con_primeras_[k / 64] |= bit;
      for (unsigned m = a.requiere; m != 0; m &= m - 1) requieren_[std::countr_zero(m)][k / 64] |= bit;
      for (unsigned m = a.excluye; m != 0; m &= m - 1) excluyen_[std::countr_zero(m)][k / 64] |= bit;
    }
    por_largo_.assign(largo_tope_ + 1, Formas{});
    por_cifras_.assign(size_t{cifras_tope_} + 1, Formas{});
    Formas en_pie{};
    for (size_t largo = 0; largo <= largo_tope_; ++largo) {
      for (size_t k = 0; k < kPalabrasDeFormas; ++k)
        en_pie[k] = (en_pie[k] | abren_largo[largo][k]) & ~cierran_largo[largo][k];
      por_largo_[largo] = en_pie;
    }
    en_pie = {};
    for (size_t cifras = 0; cifras <= cifras_tope_; ++cifras) {
      for (size_t k = 0; k < kPalabrasDeFormas; ++k) en_pie[k] |= abren_cifras[cifras][k];
      por_cifras_[cifras] = en_pie;
    }
    con_formas_ = true;
  }

  static constexpr uint32_t kLleno = uint32_t{1} << 31;
  static_assert(kRasgoTrasGrupoDeCifras < (1U << 15) && kRasgoTrasCifrasSolas < (1U << 15),
                "the shape bits of a key end below its top bit");
  static constexpr unsigned kBitsMinimos = 8;
  static constexpr unsigned kBitsMaximos = 10;
  static constexpr size_t kPalabrasParaLaTablaGrande = 4096;
  static constexpr size_t kSondeos = 4;
  struct Entrada {
    FilasDeLaClave filas;
    uint32_t clave = 0;  // 0: no key kept
  };
  static constexpr size_t kPalabrasDeFormas = 4;
  static constexpr size_t kFormasMaximas = 64 * kPalabrasDeFormas;
  using Formas = std::array<uint64_t, kPalabrasDeFormas>;  // one bit per numbered shape
  static_assert(kClasesDePrimerByte <= 64, "the classes of first byte fit one word of bits");
  std::span<const Pregunta> preguntas_;
  uint64_t por_primera_[kClasesDePrimerByte]{};  // by class of first byte: the questions that may take it
  unsigned bits_ = kBitsMinimos;
  uint32_t largo_tope_ = 0;
  uint8_t cifras_tope_ = 0;
  uint16_t rasgos_ = 0;
  bool util_ = false;
  std::vector<Entrada> tabla_;
  static constexpr size_t kClavesAntesDeLasFormas = 32;
  size_t claves_nuevas_ = 0;
  bool con_formas_ = false;
  // By shape number: the questions whose row filter, or whose part's filter, lists it.
  std::vector<uint64_t> filas_de_la_forma_, partes_de_la_forma_;
  uint64_t sin_filtro_de_fila_ = 0, sin_filtro_de_parte_ = 0;  // the questions every shape passes
  std::vector<Formas> por_largo_;                              // by length as cut: the shapes that take it
  std::vector<Formas> por_cifras_;                             // by digit count as cut
  Formas requieren_[16]{}, excluyen_[16]{};                    // by bit: the shapes that require or exclude it
  Formas con_primeras_{};                                      // the shapes that name first bytes
};

constexpr size_t kPalabrasParaLaTabla = 32;

}  // namespace

void recorrer_palabras(std::span<const EtapaPorPalabra> por_palabra, PasadaDeLasReglas& pasada) {
  // The gates do not change within the loop, so they are asked once, not once per word.
  std::vector<const EtapaPorPalabra*> habilitadas;
  std::vector<Pregunta> filas;
  size_t partes = 0;
  for (const EtapaPorPalabra& e : por_palabra)
    if (e.ejecutar != nullptr && etapa_habilitada(e.paquetes, e.condicion, pasada)) {
      habilitadas.push_back(&e);
      filas.push_back({e.ejecutar, e.filtro.todas() ? nullptr : &e.filtro, cota_del_filtro(e.filtro), nullptr});
      partes += e.partes.empty() ? 1 : e.partes.size();
    }
  if (filas.empty()) return;
  if (pasada.formas.size() != pasada.palabras.size()) pasada.formas = formas_de_las_palabras(pasada.texto, pasada.palabras);
  // A recogniser may read the word list but never changes it, so the shapes stay those of
  // the words they describe for the whole loop.
  // A short text (a fragment read again by a nested run) is not worth the table.
  if (pasada.palabras.size() >= kPalabrasParaLaTabla) {
    // Keyed by shape, a row of parts is asked part by part, so that a word goes only to the
    // checks its shape can reach; with more parts than the table holds, row by row.
    std::vector<Pregunta> por_partes;
    if (partes != filas.size() && partes <= FilasPorForma::kFilasMaximas) {
      por_partes.reserve(partes);
      for (size_t k = 0; k < filas.size(); ++k) {
        if (habilitadas[k]->partes.empty()) por_partes.push_back(filas[k]);
        for (const PartePorPalabra& parte : habilitadas[k]->partes)
          por_partes.push_back(
              {parte.ejecutar, filas[k].filtro, filas[k].cota, parte.filtro.todas() ? nullptr : &parte.filtro});
      }
    }
    const std::vector<Pregunta>& preguntas = por_partes.empty() ? filas : por_partes;
    if (preguntas.size() <= FilasPorForma::kFilasMaximas) {
      FilasPorForma por_forma(preguntas, pasada.palabras.size());
      if (por_forma.util()) {
        std::vector<void (*)(PasadaDeLasReglas&, size_t)> activas;
        activas.reserve(preguntas.size());
        for (const Pregunta& q : preguntas) activas.push_back(q.ejecutar);
        por_forma.recorrer(pasada, activas.data());
        return;
      }
    }
  }
  for (size_t i = 0; i < pasada.palabras.size(); ++i) {
    const FormaDePalabra forma = forma_en_el_bucle(pasada.texto, pasada.palabras, pasada.formas, i);
    for (const Pregunta& q : filas)
      if (q.pregunta(forma)) q.ejecutar(pasada, i);
  }
}

void quitar_rangos_revisados(PasadaDeLasReglas& pasada, std::span<const RangoDeBytes> rangos) {
  ConjuntoDeRangos quitar = nuevo_conjunto_de_rangos(claves_frescas());
  quitar.insert(rangos.begin(), rangos.end());
  std::erase_if(pasada.tramos, [&](const Tramo& t) { return quitar.contains(RangoDeBytes{t.inicio, t.fin}); });
  for (std::vector<RangoDeBytes>* l :
       {&pasada.rangos.para_organizacion, &pasada.rangos.de_listas_de_nombres, &pasada.rangos.de_nombres_revisados,
        &pasada.rangos.de_organizacion_exactos, &pasada.rangos.de_direccion_posible})
    std::erase_if(*l, [&](const RangoDeBytes& r) { return quitar.contains(r); });
  for (const RangoDeBytes& r : rangos) pasada.rangos_de_nombres_vistos.erase(r);
}

}  // namespace motor
