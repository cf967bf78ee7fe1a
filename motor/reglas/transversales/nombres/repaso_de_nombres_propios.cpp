#include "motor/reglas/transversales/nombres/repaso_de_nombres_propios.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/mapa_abierto.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/reglas/transversales/busqueda_de_literales.h"
#include "motor/reglas/transversales/nombres/pruebas_del_repaso.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/pruebas_de_palabras.h"

namespace motor {
namespace {

struct Semilla {
  std::string_view texto;
  uint8_t categoria;
  uint8_t confianza;
};

enum class Regimen : uint8_t { kLlano, kTitulado, kFirmado };

// A sign-off line is short, ends in a comma and holds no digit or colon; longer lines are
// not read to their start.
constexpr size_t kLineaDeDespedidaComoMucho = 256;
constexpr size_t kPalabrasDeDespedidaMenosDe = 6;

bool todo_minusculas_corto(std::string_view s) noexcept {
  size_t n = 0;
  for (size_t pos = 0, sig; pos < s.size(); pos = sig) {
    const char32_t c = leer_caracter(s, pos, &sig);
    if (!(c < 0x80 ? es_minuscula_ascii(c) : (es_letra(c) && es_caracter_minuscula(c)))) return false;
    ++n;
  }
  return n < 4;
}

// The classes (category and confidence) a seed's text was kept with: nearly always one or two,
// held in place; more spill into a list of the walk's. Twelve bytes a text, moved as bytes
// when the table grows, so a text with many names grows it at little cost.
struct ClasesDeLaSemilla {
  std::array<uint16_t, 2> en_linea{};
  uint8_t cuantas = 0;
  uint32_t mas = 0;  // one more than the text's list among `desbordes`; 0: none

  // Whether the class was there already; it is from now on.
  bool poner(uint16_t clase, std::vector<std::vector<uint16_t>>& desbordes) {
    for (uint8_t k = 0; k < cuantas; ++k)
      if (en_linea[k] == clase) return true;
    if (cuantas < en_linea.size()) {
      en_linea[cuantas++] = clase;
      return false;
    }
    if (mas == 0) {
      desbordes.emplace_back();
      mas = static_cast<uint32_t>(desbordes.size());
    }
    std::vector<uint16_t>& suyas = desbordes[mas - 1];
    if (std::find(suyas.begin(), suyas.end(), clase) != suyas.end()) return true;
    suyas.push_back(clase);
    return false;
  }
};

std::vector<Semilla> semillas(std::string_view texto, std::span<const Tramo> tramos, const ConteoDeRangos& conteo,
                              LecturaDelTexto& lectura) {
  std::vector<Semilla> r;
  // The seeds already kept, by text: a text with many distinct names is not compared with
  // every seed before it.
  // The reading numbers the span texts of its own text once for every stage and post-pass.
  const bool misma = lectura.texto().data() == texto.data() && lectura.texto().size() == texto.size();
  std::optional<NumerosDeTextos> propias;
  if (!misma) propias.emplace(claves_frescas());
  std::vector<ClasesDeLaSemilla> clases_de(lectura.tramos_numerados());  // by the text's number
  std::vector<std::vector<uint16_t>> desbordes;
  // The text and class last kept: a span of both again, as the next one often is, keeps
  // nothing new whatever its place, and is passed before its place or its text is asked.
  std::string_view ultimo;
  uint16_t clase_del_ultimo = 0;
  static_assert(categoria::kPersona != 0 && categoria::kPendiente != 0);
  for (const Tramo& t : tramos) {
    if (t.categoria != categoria::kPersona && t.categoria != categoria::kPendiente) continue;
    const auto clase = static_cast<uint16_t>(t.categoria << 8 | t.confianza);
    // No class is 0, and a text kept has two bytes at least: before any is kept, none is
    // passed. Texts of one length mostly differ at either end.
    if (clase == clase_del_ultimo && t.fin - t.inicio == ultimo.size() && t.fin <= texto.size() &&
        texto[t.fin - 1] == ultimo.back() && texto[t.inicio] == ultimo[0] &&
        std::memcmp(texto.data() + t.inicio, ultimo.data(), ultimo.size()) == 0)
      continue;
    if (solo_del_reconocedor(conteo, t.inicio, t.fin) || lectura.tras_palabra_de_tabla(t.inicio)) continue;
    const std::string_view s = tramo_del_texto(texto, t.inicio, t.fin);
    if (todo_minusculas_corto(s) || s.size() < 2) continue;
    const uint32_t numero = misma ? lectura.numero_del_tramo(s) : propias->numerar(s).first;
    if (numero >= clases_de.size()) clases_de.resize(std::max<size_t>(numero + 1, clases_de.size() + clases_de.size() / 2));
    ultimo = s;
    clase_del_ultimo = clase;
    if (clases_de[numero].poner(clase, desbordes)) continue;
    r.push_back({s, t.categoria, t.confianza});
  }
  return r;
}

bool es_blanco(char32_t c) noexcept { return es_espacio(c); }

// A line before the occurrence that reads as a greeting or closing ending with a comma,
// the occurrence alone on its own line after it.
bool es_firma(std::string_view texto, size_t o, size_t fin) {
  if (!en_limites_de_palabra(texto, o, fin)) return false;
  size_t ls = o;
  while (ls > 0 && texto[ls - 1] != '\n') {
    size_t ant;
    if (!es_blanco(leer_caracter_anterior(texto, ls, &ant))) return false;
    ls = ant;
  }
  if (ls == 0) return false;
  for (size_t pos = fin, sig; pos < texto.size() && texto[pos] != '\n'; pos = sig) {
    const char32_t c = leer_caracter(texto, pos, &sig);
    if (!es_blanco(c) && c != U',' && c != U'.') return false;
  }
  const size_t fin_previa = ls - 1;
  size_t inicio_previa = fin_previa;
  while (inicio_previa > 0 && texto[inicio_previa - 1] != '\n') {
    if (fin_previa - inicio_previa > kLineaDeDespedidaComoMucho) return false;
    --inicio_previa;
  }
  std::string_view previa = texto.substr(inicio_previa, fin_previa - inicio_previa);
  while (!previa.empty()) {
    size_t ant;
    if (!es_blanco(leer_caracter_anterior(previa, previa.size(), &ant))) break;
    previa = previa.substr(0, ant);
  }
  if (previa.empty() || previa.back() != ',') return false;
  size_t sig;
  if (es_blanco(leer_caracter(previa, 0, &sig))) return false;
  if (previa.find_first_of("0123456789:") != std::string_view::npos) return false;
  size_t palabras = 0;
  bool dentro = false;
  for (size_t pos = 0; pos < previa.size(); pos = sig) {
    const bool b = es_blanco(leer_caracter(previa, pos, &sig));
    if (!b && !dentro) ++palabras;
    dentro = !b;
  }
  return palabras < kPalabrasDeDespedidaMenosDe;
}

bool sin_blancos(std::string_view s) {
  for (size_t pos = 0, sig; pos < s.size(); pos = sig)
    if (es_blanco(leer_caracter(s, pos, &sig))) return false;
  return true;
}

// The person spans sorted by start, with the largest end over every aligned block of them,
// so that the spans holding a position strictly inside are found without walking the ones
// that end before it.
class PersonasPorInicio {
 public:
  explicit PersonasPorInicio(std::span<const Tramo> tramos) {
    for (const Tramo& t : tramos)
      if (t.categoria == categoria::kPersona && t.inicio < t.fin) rangos_.push_back({t.inicio, t.fin});
    std::sort(rangos_.begin(), rangos_.end(), [](const RangoDeBytes& a, const RangoDeBytes& b) { return a.inicio < b.inicio; });
    while (hojas_ < rangos_.size()) hojas_ *= 2;
    fin_mayor_.assign(2 * hojas_, 0);
    for (size_t i = 0; i < rangos_.size(); ++i) fin_mayor_[hojas_ + i] = rangos_[i].fin;
    for (size_t n = hojas_ - 1; n >= 1; --n) fin_mayor_[n] = std::max(fin_mayor_[2 * n], fin_mayor_[2 * n + 1]);
  }

  // Calls `f` for each span with start < p < end, from the largest start downwards.
  template <typename F>
  void alcanzan(uint64_t p, F&& f) const {
    const size_t antes = static_cast<size_t>(
        std::lower_bound(rangos_.begin(), rangos_.end(), p, [](const RangoDeBytes& r, uint64_t x) { return r.inicio < x; }) -
        rangos_.begin());
    if (antes > 0) bajar(1, 0, hojas_, antes, p, f);
  }

 private:
  // The node n covers the spans [desde, hasta); only those below `antes` are asked.
  template <typename F>
  void bajar(size_t n, size_t desde, size_t hasta, size_t antes, uint64_t p, F& f) const {
    if (desde >= antes || fin_mayor_[n] <= p) return;
    if (hasta - desde == 1) {
      f(rangos_[desde]);
      return;
    }
    const size_t medio = desde + (hasta - desde) / 2;
    bajar(2 * n + 1, medio, hasta, antes, p, f);
    bajar(2 * n, desde, medio, antes, p, f);
  }

  std::vector<RangoDeBytes> rangos_;
  size_t hojas_ = 1;
  std::vector<uint64_t> fin_mayor_;
};

// Everything one call of the post-pass builds lazily and shares between the seeds.
class Recurrencia {
 public:
  Recurrencia(std::string_view texto, std::vector<Tramo>& tramos, LecturaDelTexto& lectura)
      : texto_(texto),
        tramos_(tramos),
        lectura_(lectura),
        misma_(lectura.texto().data() == texto.data() && lectura.texto().size() == texto.size()),
        previos_(tramos.size()),
        vistas_(0) {}

  void repetir(const std::vector<Semilla>& semillas) {
    std::vector<std::string_view> patrones;
    patrones.reserve(semillas.size());
    for (const Semilla& s : semillas) patrones.push_back(s.texto);
    // The reading's search when it reads this very text: the next post-pass over it often
    // sows the same seeds.
    // Only the occurrences within word bounds are read: of this very text, the reading finds
    // those alone.
    std::vector<std::vector<uint64_t>> propias;
    const LecturaDelTexto::LugaresEnLimites* en_limites = nullptr;
    if (misma_) {
      en_limites = &lectura_.ocurrencias_en_limites(LecturaDelTexto::kSemillas, patrones);
    } else {
      propias = buscar_literales_en_texto(texto_, patrones);
    }
    const auto ocurrencias = [&](size_t i) {
      return en_limites != nullptr ? en_limites->de(i) : std::span<const uint64_t>(propias[i]);
    };
    // Each occurrence is met once and appends one span at most: room for them all is made at
    // once, not by growing the lists as they come.
    size_t cuantas = 0;
    for (size_t i = 0; i < semillas.size(); ++i) cuantas += ocurrencias(i).size();
    // The table is made for that many ranges: a text that writes its names seldom sets up a
    // head for a long stretch of it.
    vistas_ = RangosVistos(texto_.size(), cuantas);
    vistas_.reservar(cuantas);
    // The list grows by doubling as it would: room made for these spans alone would be
    // outgrown, and the list copied again, by the next stage's first span.
    if (tramos_.size() + cuantas > tramos_.capacity())
      tramos_.reserve(std::max(tramos_.size() + cuantas, 2 * tramos_.capacity()));
    for (size_t i = 0; i < semillas.size(); ++i) repetir_una(semillas[i], ocurrencias(i));
  }

  std::vector<Tramo> nuevos;

 private:
  Regimen regimen_de(const Semilla& s, std::span<const uint64_t> ocurrencias) {
    // Both the titled and the signed regimes want a capitalised word: one question answers
    // for both. A name of several words, most seeds of a text of many names, is none by its
    // first space, found by one search rather than by the word test's reading.
    if (s.categoria != categoria::kPersona || s.texto.find(' ') != std::string_view::npos ||
        !es_palabra_capitalizada(s.texto))
      return Regimen::kLlano;
    if (tras_algun_tratamiento(s.texto, ocurrencias)) return Regimen::kTitulado;
    if (!sin_blancos(s.texto) || contar_caracteres(s.texto) < 2) return Regimen::kLlano;
    for (const uint64_t o : ocurrencias)
      if (es_firma(texto_, o, o + s.texto.size())) return Regimen::kFirmado;
    return Regimen::kLlano;
  }

  // `nombre_tras_tratamiento` of a capitalised word, with the reading's answers by position,
  // which the learning stage asks again of the same name starts.
  bool tras_algun_tratamiento(std::string_view palabra, std::span<const uint64_t> ocurrencias) {
    return misma_ ? lectura_.alguna_tras_tratamiento(palabra, ocurrencias) : nombre_tras_tratamiento(texto_, palabra, ocurrencias);
  }

  void repetir_una(const Semilla& s, std::span<const uint64_t> ocurrencias) {
    const Regimen regimen = regimen_de(s, ocurrencias);
    for (const uint64_t o : ocurrencias) {
      const uint64_t e = o + s.texto.size();
      if (!en_limites_de_palabra(texto_, o, e)) continue;
      if (!vistas_.insertar(RangoDeBytes{o, e})) continue;
      RangoDeBytes candidato{o, e};
      if (regimen == Regimen::kTitulado) candidato = tras_tratamiento(o, e);
      if (regimen == Regimen::kFirmado) candidato = tras_firma(o, e);
      if ((candidato.inicio != o || candidato.fin != e) && vistas_.contiene(candidato)) continue;
      // A person's name met inside a longer span already there adds nothing but a rival
      // to it; the same range again is harmless.
      if (s.categoria == categoria::kPersona && toca_lo_cubierto(mascara(), candidato.inicio, candidato.fin) &&
          !es_rango_previo(candidato))
        continue;
      if (s.categoria == categoria::kPendiente) partir_personas(candidato);
      mascara().cubrir(candidato.inicio, candidato.fin);
      tramos_.push_back(Tramo{candidato.inicio, candidato.fin, s.categoria, s.confianza, 0});
    }
  }

  // The titled regime: the occurrence with its neighbours when the text writes them alone,
  // or a speaker label at the head of its line. Out of line, as the signed regime below: the
  // loop over a seed's occurrences stays small for the plain regime most seeds are read in.
  [[gnu::noinline]] RangoDeBytes tras_tratamiento(uint64_t o, uint64_t e) {
    const RangoDeBytes r = mapa_de_palabras_candidatas(texto_, o, e, mapas(), prueba_de_la_mascara(mascara()));
    if (r.inicio == o && r.fin == e) return r;
    std::vector<std::string_view> anadidas;
    const auto partir = [&](uint64_t a, uint64_t b) {
      for (const std::string_view p : piezas_limpias_con_comas(tramo_del_texto(texto_, a, b))) anadidas.push_back(p);
    };
    partir(r.inicio, o);
    partir(e, r.fin);
    const auto& solas = sueltas();
    if (solas.size() != 0 && std::all_of(anadidas.begin(), anadidas.end(), [&](std::string_view w) { return solas.contains(w); }))
      return r;
    if (r.fin == e && es_rotulo_de_hablante(r, o)) return r;
    return {o, e};
  }

  bool es_rotulo_de_hablante(RangoDeBytes r, uint64_t o) {
    if (inicio_de_linea(r.inicio) == SIZE_MAX) return false;
    size_t q = r.fin;
    while (q < texto_.size() && (texto_[q] == ' ' || texto_[q] == '\t')) ++q;
    if (q >= texto_.size() || texto_[q] != ':') return false;
    const std::vector<std::string_view> anadidas = piezas_limpias_con_comas(tramo_del_texto(texto_, r.inicio, o));
    if (anadidas.empty() || anadidas.size() > 2) return false;
    for (const std::string_view w : anadidas) {
      size_t letras = 0;
      for (size_t pos = 0, sig; pos < w.size(); pos = sig)
        if (es_letra(leer_caracter(w, pos, &sig))) ++letras;
      if (letras < 2 || !es_palabra_capitalizada(w) || es_palabra_comun(w) || es_palabra_comun_indexada(w) ||
          es_tratamiento_de_tabla(w) || palabra_en_tabla(datos::huellas_de_paradas_de_nombre, w))
        return false;
      if (mapas().minusculas.contains(std::string_view(minusculas_completas(w)))) return false;
    }
    return true;
  }

  // Bounded by the line the occurrence stands on: a speaker label opens its line.
  size_t inicio_de_linea(size_t p) const {
    while (p > 0 && texto_[p - 1] != '\n') {
      size_t ant;
      if (!es_blanco(leer_caracter_anterior(texto_, p, &ant))) return SIZE_MAX;
      p = ant;
    }
    return p;
  }

  // The signed regime: a signature's name found again with its surname after it.
  [[gnu::noinline]] RangoDeBytes tras_firma(uint64_t o, uint64_t e) {
    const auto& solas = sueltas();
    if (solas.size() == 0) return {o, e};
    const auto califica = [&](uint64_t desde) -> std::optional<TramoDePalabra> {
      const std::optional<TramoDePalabra> w = avanzar_espacios(texto_, desde);
      if (!w) return std::nullopt;
      const std::string_view x = texto_de_la_palabra(texto_, *w);
      if (!es_candidato_a_nombre_propio(x) || toca_lo_cubierto(mascara(), desde + 1, w->fin) || !solas.contains(x) ||
          es_palabra_comun_indexada(x))
        return std::nullopt;
      return w;
    };
    const std::optional<TramoDePalabra> primera = califica(e);
    if (!primera) return {o, e};
    uint64_t fin;
    if (const std::optional<TramoDePalabra> segunda = califica(primera->fin)) {
      fin = segunda->fin;
    } else {
      size_t q = primera->fin;
      while (q < texto_.size() && (texto_[q] == ' ' || texto_[q] == '\t')) ++q;
      if (q < texto_.size() && std::string_view("\n\r,.:;!)?").find(texto_[q]) == std::string_view::npos) return {o, e};
      fin = primera->fin;
    }
    const std::string_view ancho = tramo_del_texto(texto_, o, fin);
    if (!parece_nombre_de_persona(ancho) ||
        buscar_plegado_en_lista_velada(datos::vetadas_para_nombre, tramo_del_texto(texto_, o, e)) ||
        contiene_palabra_excluida(ancho) || contiene_palabra_de_empresa(ancho))
      return {o, e};
    if (const std::optional<TramoDePalabra> tras = avanzar_espacios(texto_, fin);
        tras && es_palabra_capitalizada(texto_de_la_palabra(texto_, *tras)))
      return {o, e};
    return {o, fin};
  }

  // A code-234 name splits the person spans it starts or ends inside: their leftover words
  // stay covered as persons.
  [[gnu::noinline]] void partir_personas(RangoDeBytes c) {
    if (!personas_) personas_.emplace(tramos_);
    // Only a span that starts before the candidate can hold its start inside; of those, the
    // walk downwards visits only the ones that reach past it.
    personas_->alcanzan(c.inicio, [&](const RangoDeBytes& t) {
      trozo_de_persona(t.inicio, c.inicio);
      if (c.fin < t.fin) trozo_de_persona(c.fin, t.fin);
    });
  }

  void trozo_de_persona(uint64_t a, uint64_t b) {
    const std::optional<RangoDeBytes> r = recortar_trozo_con_letra(texto_, a, b);
    if (r && vistas_.insertar(*r)) nuevos.push_back(Tramo{r->inicio, r->fin, categoria::kPersona, 1, 0});
  }

  bool es_rango_previo(RangoDeBytes r) {
    if (!rangos_previos_) reunir_rangos_previos();
    return rangos_previos_->contiene(r);
  }

  [[gnu::noinline]] void reunir_rangos_previos() {
    rangos_previos_.emplace(texto_.size());
    rangos_previos_->anadir_todos(std::span<const Tramo>(tramos_).first(previos_));
  }

  MascaraDeCubiertos& mascara() {
    if (mascara_ == nullptr) mascara_ = &lectura_.mascara(tramos_);
    return *mascara_;
  }
  const MapasDePalabras& mapas() { return lectura_.mapas(); }
  const PalabrasDistintas& sueltas() { return lectura_.sueltas(); }

  std::string_view texto_;
  std::vector<Tramo>& tramos_;
  LecturaDelTexto& lectura_;
  bool misma_;  // whether the reading reads this very text
  size_t previos_;  // the spans there before this stage
  std::optional<RangosVistos> rangos_previos_;
  RangosVistos vistas_;
  // The reading's, taken at first use: every span this stage appends it covers itself.
  MascaraDeCubiertos* mascara_ = nullptr;
  std::optional<PersonasPorInicio> personas_;
};

}  // namespace

namespace {

void repasar_con_la_lectura(std::string_view texto, std::vector<Tramo>& tramos, const ConjuntoDeRangos& reconocidos,
                            std::span<const std::string> terminos, const ContextoDelRepaso& contexto,
                            LecturaDelTexto& lectura) {
  // Every stage below only appends to the span list: they share one count of its spans per
  // range, brought up to date by each.
  struct ConteoEnCurso {
    LecturaDelTexto& lectura;
    explicit ConteoEnCurso(LecturaDelTexto& l) : lectura(l) { lectura.empezar_conteo_de_rangos(); }
    ~ConteoEnCurso() { lectura.terminar_conteo_de_rangos(); }
    ConteoEnCurso(const ConteoEnCurso&) = delete;
    ConteoEnCurso& operator=(const ConteoEnCurso&) = delete;
  } en_curso(lectura);
  {
    std::optional<ConteoDeRangos> propio;
    const ConteoDeRangos& conteo = lectura.conteo_de_rangos(tramos, reconocidos, propio);
    const std::vector<Semilla> s = semillas(texto, tramos, conteo, lectura);
    if (!s.empty()) {
      Recurrencia recurrencia(texto, tramos, lectura);
      recurrencia.repetir(s);
      tramos.insert(tramos.end(), recurrencia.nuevos.begin(), recurrencia.nuevos.end());
    }
  }
  propagar_nombres_aprendidos(texto, tramos, reconocidos, terminos, contexto, &lectura);
  anadir_formas_cortas(texto, tramos, reconocidos, &lectura);
  propagar_nombres_en_mayusculas(texto, tramos, reconocidos, &lectura);
  const std::vector<Tramo> ultimos = nombres_en_orden_con_coma(texto, tramos, reconocidos, &lectura);
  tramos.insert(tramos.end(), ultimos.begin(), ultimos.end());
}

}  // namespace

void repasar_nombres_propios(std::string_view texto, std::vector<Tramo>& tramos, const ConjuntoDeRangos& reconocidos,
                             std::span<const std::string> terminos, const ContextoDelRepaso& contexto) {
  LecturaDelTexto lectura(texto);
  repasar_con_la_lectura(texto, tramos, reconocidos, terminos, contexto, lectura);
}

void repasar_nombres_propios(std::string_view texto, std::vector<Tramo>& tramos, const ConjuntoDeRangos& reconocidos,
                             std::span<const std::string> terminos, const ContextoDelRepaso& contexto,
                             LecturaDelTexto& lectura) {
  repasar_con_la_lectura(texto, tramos, reconocidos, terminos, contexto, lectura);
}

void repasar_nombres_propios_de_la_pasada(PasadaDeLasReglas& p) {
  // The run's word list, made by its word stage, is the one the post-pass would make again;
  // a run whose word stage did not run has none and the post-pass makes it.
  std::optional<LecturaDelTexto> lectura;
  if (p.palabras.empty()) lectura.emplace(p.texto);
  else lectura.emplace(p.texto, p.palabras, p.formas);
  repasar_con_la_lectura(p.texto, p.lista(), p.rangos_de_nombres_vistos, p.recordados,
                         ContextoDelRepaso{&p.catalogo, &p.memorias}, *lectura);
  // The reading goes out with the run's result when it made the word maps, which the
  // detection run would make again; it borrows the run's word list, which the run hands
  // over as it closes (cerrar_las_reglas), when no stage reads the list any more. A nested
  // run reads a text of a stage's own making, which the detection run never reads.
  if (p.anidada || !lectura->hizo_mapas()) return;
  lectura->olvidar_la_mascara();
  p.resultado.lectura = std::make_shared<LecturaDelTexto>(std::move(*lectura));
}

}  // namespace motor
