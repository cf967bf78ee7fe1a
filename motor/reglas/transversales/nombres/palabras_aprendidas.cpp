// The learning stage: which words of the person names are name words, and their further
// occurrences. All word sets key the exact bytes of the trimmed word, trailing dots kept.

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <deque>
#include <optional>
#include <unordered_map>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/mapa_abierto.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/reglas/transversales/busqueda_de_literales.h"
#include "motor/reglas/transversales/nombres/etapas_del_repaso.h"
#include "motor/reglas/transversales/nombres/lugares_libres.h"
#include "motor/reglas/transversales/nombres/pruebas_del_repaso.h"
#include "motor/reglas/transversales/nombres/tramos_que_ensenan.h"
#include "motor/reglas/transversales/texto_en_ascii.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/pruebas_de_palabras.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

constexpr uint8_t kSinCategoria = 255;

// A view into the text, the terms or the title-case copies, which outlive the stage.
struct CadenaDeNombre {
  std::string_view texto;
  bool de_la_lista = false;
  bool de_mayusculas = false;
  uint32_t numero = 0;  // of its text in `TextosDeNombre`
};

// The texts of the name strings and of the confirmed person spans, numbered in one table:
// a span's text is mostly both, and is looked up once for the two. When the reading is of
// this text, the spans' texts take the reading's numbers, which every stage of both
// post-passes shares; the texts of the terms and the copies, numbered after all the spans,
// take the numbers past those unless the reading holds them already.
struct TextosDeNombre {
  TextosDeNombre(ClavesDeHash claves, LecturaDelTexto* lectura) : numeros(claves), lectura(lectura) {}
  NumerosDeTextos numeros;   // the texts the reading does not number, from `primero` on
  LecturaDelTexto* lectura;  // the reading of this text, or none
  uint32_t primero = 0;
  std::vector<uint8_t> de_cadena;   // by number: some name string has this text
  std::vector<uint8_t> confirmado;  // by number: some confirmed span has this text

  // The number of a view into the text, its flags grown to hold it.
  uint32_t numerar_del_texto(std::string_view t) {
    if (lectura == nullptr) return numerar(t);
    return crecer(lectura->numero_del_tramo(t));
  }
  // The text's number, its flags grown to hold it: a new text takes the next number.
  uint32_t numerar(std::string_view t) {
    if (lectura != nullptr) {
      if (const std::optional<uint32_t> n = lectura->numero_de_texto(t)) return crecer(*n);
      if (numeros.empty()) primero = lectura->tramos_numerados();
    }
    return crecer(primero + numeros.numerar(t).first);
  }
  std::optional<uint32_t> numero(std::string_view t) const {
    if (lectura != nullptr)
      if (const std::optional<uint32_t> n = lectura->numero_de_texto(t)) return n;
    if (const std::optional<uint32_t> n = numeros.numero(t)) return primero + *n;
    return std::nullopt;
  }

 private:
  uint32_t crecer(uint32_t n) {
    if (n >= de_cadena.size()) {
      // The flags grow by halves: most texts are new, and numbered one after another.
      const size_t largo = std::max<size_t>(size_t{n} + 1, de_cadena.size() + de_cadena.size() / 2);
      de_cadena.resize(largo, 0);
      confirmado.resize(largo, 0);
    }
    return n;
  }
};

// What a learned word was learned as: the name strings it came from, told apart.
struct Aprendizaje {
  bool aprendida = false;       // from a name string not in capitals
  bool de_mayusculas = false;   // from the title-case copy of one in capitals
  bool confirmada = false;      // from a name a title or an address vouches for
  bool de_tramos = false;       // from a span, not only from the terms
  std::vector<std::string> de_la_lista;  // the terms it came from, in order
};

// The learned words, numbered in the order first met: the words of names recur, so a further
// occurrence costs one look-up, not a copy put into every set. The words are views into the
// name strings, which outlive the stage.
struct Conjuntos {
  MapaAbierto<std::string_view, uint32_t> todas;  // the number of each
  std::vector<std::string_view> todas_en_orden;
  std::vector<Aprendizaje> de_cada;                // by number
  std::vector<uint32_t> pregunta_de;               // by number, the word's number among the asked

  explicit Conjuntos(ClavesDeHash c) : todas(0, HashConClave<std::string_view>{c}) {}

  Aprendizaje& de(std::string_view w) { return de(w, todas.huella(w)); }
  // The same with the word's hash in this table, known already.
  Aprendizaje& de(std::string_view w, uint64_t h) {
    const auto [visto, nuevo] = todas.try_emplace_con_huella(h, w, static_cast<uint32_t>(todas_en_orden.size()));
    if (!nuevo) return de_cada[visto->second];
    todas_en_orden.push_back(w);
    return de_cada.emplace_back();
  }
};

bool es_particula(std::string_view w) { return !w.empty() && es_particula_por_su_clave(w); }

size_t letras_de(std::string_view w) noexcept {
  size_t n = 0;
  for (size_t pos = 0, sig; pos < w.size(); pos = sig) {
    const char32_t c = leer_caracter(w, pos, &sig);
    if (c < 0x80 ? es_letra_ascii(c) : (c >= 0xAA && es_letra(c))) ++n;
  }
  return n;
}

// Where the text's closing brackets and at signs stand, gathered at the first span that an
// opening bracket follows: each span then finds its closer and the at sign before it by
// bisection instead of reading on to the closer.
class CierresYArrobas {
 public:
  explicit CierresYArrobas(std::string_view texto) : texto_(texto) {}

  bool seguido_de_correo(uint64_t fin) {
    size_t p = fin;
    while (p < texto_.size() && (texto_[p] == ' ' || texto_[p] == '"' || texto_[p] == '\'')) ++p;
    if (p >= texto_.size() || (texto_[p] != '<' && texto_[p] != '(')) return false;
    if (!hechos_) reunir();
    const auto cierre = std::upper_bound(cierres_.begin(), cierres_.end(), p);
    if (cierre == cierres_.end()) return false;
    const auto arroba = std::upper_bound(arrobas_.begin(), arrobas_.end(), p);
    return arroba != arrobas_.end() && *arroba < *cierre;
  }

 private:
  // Whether some of the eight bytes at `d` may be a closer or an at sign: a byte equal to one
  // of them leaves a high bit set, and so, now and then, does a byte past one that is.
  static bool alguno_de_ocho(const char* d) noexcept {
    constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
    uint64_t ocho;
    std::memcpy(&ocho, d, 8);
    const auto igual_a = [&](char c) {
      const uint64_t x = ocho ^ (kUnos * static_cast<unsigned char>(c));
      return (x - kUnos) & ~x & kAltos;
    };
    return (igual_a('>') | igual_a(')') | igual_a('@')) != 0;
  }

  void reunir() {
    hechos_ = true;
    // Most of a text's bytes are none of the three, and are passed eight at a time.
    size_t k = 0;
    for (; k + 8 <= texto_.size(); k += 8)
      if (alguno_de_ocho(texto_.data() + k))
        for (size_t j = k; j < k + 8; ++j) anotar(j);
    for (; k < texto_.size(); ++k) anotar(k);
  }

  void anotar(size_t k) {
    if (texto_[k] == '>' || texto_[k] == ')') cierres_.push_back(k);
    else if (texto_[k] == '@') arrobas_.push_back(k);
  }

  std::string_view texto_;
  bool hechos_ = false;
  std::vector<size_t> cierres_;
  std::vector<size_t> arrobas_;
};

// Steps 2 and 3 in one walk over the spans: the name strings, from the spans, the terms and
// the title-case copies of those in capitals; and the texts of person spans that a title
// before them or an address after them vouches for. The name strings are views into the text,
// the terms, or `copias`, whose strings stay put; a name met again is asked for without a copy
// made of it. Its one caller takes it in line, the walk's tests read with the caller's values.
[[gnu::always_inline]] inline std::vector<CadenaDeNombre> cadenas_y_confirmados(std::string_view texto, std::span<const Tramo> tramos,
                                                  const ConteoDeRangos& conteo, std::span<const std::string> terminos,
                                                  LecturaDelTexto& lectura, std::deque<std::string>& copias,
                                                  TextosDeNombre& textos) {
  std::vector<CadenaDeNombre> cadenas;
  const auto anadir_numerada = [&](std::string_view s, uint32_t n, bool de_la_lista, bool de_mayusculas) {
    if (textos.de_cadena[n] != 0) return;
    textos.de_cadena[n] = 1;
    cadenas.push_back({s, de_la_lista, de_mayusculas, n});
  };
  const auto anadir = [&](std::string_view s, bool de_la_lista, bool de_mayusculas) {
    anadir_numerada(s, textos.numerar(s), de_la_lista, de_mayusculas);
  };
  CierresYArrobas correos(texto);
  // The reading of this text keeps the answer by place for the next post-pass over it.
  const bool mismo_texto = lectura.texto().data() == texto.data() && lectura.texto().size() == texto.size();
  // The words before the names are few and met again and again: each is looked up once.
  auto tratamientos = nuevo_mapa<std::string_view, bool>(claves_frescas());
  const auto es_tratamiento_ya_visto = [&](std::string_view w) {
    const auto [it, nueva] = tratamientos.try_emplace(w, false);
    if (nueva) it->second = es_tratamiento_de_tabla(w);
    return it->second;
  };
  MarcasDeCopias propias;
  // The answers are kept for the short-form stage, which reads the same spans next.
  CopiasPorInicio copias_de_tramos(mismo_texto ? lectura.marcas_de_copias() : propias, texto.size(), tramos.size());
  // A name is often the one of the span before: its number and pieces are known.
  std::string_view anterior;
  bool anterior_de_una_pieza = true;
  uint32_t numero_anterior = 0;
  for (const Tramo& t : tramos) {
    // Only a person span teaches a name or is vouched for.
    if (t.categoria != categoria::kPersona || copias_de_tramos.es_copia_en(static_cast<size_t>(&t - tramos.data()), t))
      continue;
    std::optional<std::string_view> leido, de_cadena;
    uint32_t numero = 0;
    if (persona_que_ensena(texto, conteo, t, &lectura)) {
      const std::string_view nombre = *(leido = texto_de_persona(texto, t));
      if (anterior.data() == nullptr || !iguales(nombre, anterior)) {
        anterior = nombre;
        anterior_de_una_pieza = de_una_pieza(nombre);
        if (!anterior_de_una_pieza) numero_anterior = textos.numerar_del_texto(nombre);
      }
      if (!anterior_de_una_pieza) {
        de_cadena = nombre;
        numero = numero_anterior;
        anadir_numerada(nombre, numero, false, false);
      }
    }
    if (t.marca != 0) continue;
    const auto tras_tratamiento = [&] {
      if (mismo_texto) return lectura.tras_tratamiento(t.inicio);
      const std::optional<PalabraVecina> previa = palabra_anterior(texto, t.inicio);
      return previa && es_tratamiento_ya_visto(previa->palabra);
    };
    // A span of mark 0 is its own name string's text, read already when it teaches, whose
    // number is known; only the name strings' texts are asked whether they are vouched for.
    const bool suyo = leido.has_value();
    const std::string_view confirmado = suyo ? *leido : tramo_del_texto(texto, t.inicio, t.fin);
    if (suyo ? !de_cadena : de_una_pieza(confirmado)) continue;
    if (!tras_tratamiento() && !correos.seguido_de_correo(t.fin)) continue;
    if (!suyo) numero = textos.numerar_del_texto(confirmado);
    textos.confirmado[numero] = 1;
  }
  const size_t de_tramos = cadenas.size();
  for (const std::string& t : terminos) anadir(t, true, false);
  const size_t tomadas = cadenas.size();
  for (size_t i = 0; i < tomadas; ++i)
    if (std::optional<std::string> copia = en_mayusculas_a_titulo(cadenas[i].texto)) {
      if (const std::optional<uint32_t> n = textos.numero(*copia); n && textos.de_cadena[*n] != 0) continue;
      anadir(copias.emplace_back(std::move(*copia)), i >= de_tramos, true);
    }
  return cadenas;
}

bool es_abreviatura_de_tratamiento_que_ensena(std::string_view w) {
  return igual_plegado(w, "sen") || igual_plegado(w, "eng") || igual_plegado(w, "ing") || igual_plegado(w, "hon");
}

// A surname or given name that spells a field label (Page, Price) or a word never learned
// stays a name word; its trailing full stops do not count.
bool es_palabra_de_nombre_admitida(std::string_view w) {
  while (!w.empty() && w.back() == '.') w.remove_suffix(1);
  return !w.empty() && buscar_plegado_en_lista_velada(datos::palabras_de_nombre_admitidas, w);
}

// Whether the word has a class; with the word's byte in the reading's answers, the answer is
// kept there once asked, for the other kind of name string and for the document pass.
bool tiene_categoria(std::string_view w, const ContextoDelRepaso& contexto, uint8_t* respuesta) {
  if (respuesta != nullptr && (*respuesta & kClasePreguntada) != 0) return (*respuesta & kConClase) != 0;
  const bool con = categoria_de_la_palabra_memo(w, *contexto.catalogo, contexto.memorias) != kSinCategoria;
  if (respuesta != nullptr) *respuesta |= static_cast<uint8_t>(kClasePreguntada | (con ? kConClase : 0));
  return con;
}

// Whether the word holds two characters or more: it is read up to its second character only.
bool dos_caracteres_o_mas(std::string_view w) noexcept {
  size_t n = 0;
  for (const char b : w)
    if ((static_cast<unsigned char>(b) & 0xC0) != 0x80 && ++n == 2) return true;
  return false;
}

// Steps 4.3 to 4.8: whether a word of a name string is a name word of its kind. `respuesta` is
// the word's byte in the reading's answers, or none; `lugares`, the word's places for the
// German-noun test (`es_sustantivo_aleman`), or none.
bool pasa_el_filtro(std::string_view texto, std::string_view w, bool de_mayusculas, const ContextoDelRepaso& contexto,
                    EstadoDelAleman& aleman, uint8_t* respuesta = nullptr,
                    std::optional<std::span<const uint64_t>> lugares = std::nullopt) {
  if (!dos_caracteres_o_mas(w) || !es_palabra_capitalizada(w)) return false;
  if (!es_palabra_de_nombre_admitida(w)) {
    if (contexto.catalogo != nullptr && tiene_categoria(w, contexto, respuesta)) return false;
    const TablaDeHuellas& no_nombres = datos::huellas_de_no_nombres;
    if (huella_en_tabla(no_nombres, seguir_huella(no_nombres.inicio, w))) return false;
  }
  if (w.size() == 3 && w == "The") return false;
  if (es_sustantivo_aleman(texto, w, aleman, lugares)) return false;
  if (w.size() < 17 && es_tratamiento(w) && !es_abreviatura_de_tratamiento_que_ensena(w)) return false;
  if (!de_mayusculas) return true;
  return letras_de(w) >= 3 && !es_palabra_comun(w) && !es_palabra_comun_indexada(w).has_value() &&
         !palabra_en_tabla(datos::huellas_de_claves_comunes, clave_normalizada(w));
}

// Step 4 in two halves. The first reads the name strings for the words the filter is asked
// about, each numbered once in the order first met, and every asking in the strings' order.
// The second asks the filter only of the words some place of which is still free: a word whose
// places all stand covered takes none, whatever the filter says, and most names met once are
// such. The other words are asked only when the neighbours of a confirmed name need the whole
// set of learned words.
struct Preguntas {
  struct Pregunta {
    uint32_t palabra;  // its number
    uint32_t cadena;   // the name string it is asked from
    uint64_t huella;   // the word's hash in `numeros`
  };
  explicit Preguntas(ClavesDeHash c) : numeros(0, HashConClave<std::string_view>{c}) {}
  MapaAbierto<std::string_view, uint32_t> numeros;
  std::vector<std::string_view> palabras;  // by number
  std::vector<uint8_t> libre;              // by number: some place of the word is not covered
  std::vector<Pregunta> en_orden;
};

// The filter's answers and what a name string's word teaches.
class Clasificacion {
 public:
  // A name word's answer is its own and the text's: the reading keeps it for the next post-pass
  // over this text, which meets the same names again, and keeps the German-noun state too.
  Clasificacion(std::string_view texto, const std::vector<CadenaDeNombre>& cadenas, const TextosDeNombre& textos,
                const ContextoDelRepaso& contexto, LecturaDelTexto& lectura)
      : texto_(texto), cadenas_(cadenas), textos_(textos), contexto_(contexto) {
    const bool mismo_texto = lectura.texto().data() == texto.data() && lectura.texto().size() == texto.size();
    propio_.palabras = &lectura.palabras();
    aleman_ = mismo_texto ? &lectura.estado_del_aleman() : &propio_;
    respuestas_ = mismo_texto ? &lectura.respuestas_de_palabras_de_nombre(contexto.catalogo) : nullptr;
  }
  MapaAbierto<std::string, uint8_t>* respuestas() const noexcept { return respuestas_; }
  // With the reading's answers, the words are hashed as theirs are: a word's one hash serves
  // its answer and its entries among the asked and the learned words.
  ClavesDeHash claves() const { return respuestas_ != nullptr ? respuestas_->hash_function().claves : claves_frescas(6); }

  // The words that `cual` lets through into their sets, asked in the strings' order.
  // `lugares_de` gives an asked word's places in the text, for the German-noun test.
  template <class Cual, class Lugares>
  void aprender(const Preguntas& p, Conjuntos& c, Cual&& cual, Lugares&& lugares_de) {
    if (respuestas_ != nullptr && c.todas.empty())
      c.todas = MapaAbierto<std::string_view, uint32_t>(0, HashConClave<std::string_view>{respuestas_->hash_function().claves});
    for (const Preguntas::Pregunta& q : p.en_orden) {
      if (!cual(q.palabra)) continue;
      const CadenaDeNombre& s = cadenas_[q.cadena];
      const std::string_view w = p.palabras[q.palabra];
      if (!pasa(w, q.huella, s.de_mayusculas, [&] { return lugares_de(q.palabra); })) continue;
      const size_t antes = c.todas_en_orden.size();
      Aprendizaje& a = respuestas_ != nullptr ? c.de(w, q.huella) : c.de(w);
      if (c.todas_en_orden.size() != antes) c.pregunta_de.push_back(q.palabra);
      (s.de_mayusculas ? a.de_mayusculas : a.aprendida) = true;
      if (textos_.confirmado[s.numero] != 0) a.confirmada = true;
      if (s.de_la_lista) {
        std::vector<std::string>& terminos = a.de_la_lista;
        if (std::find(terminos.begin(), terminos.end(), s.texto) == terminos.end()) terminos.emplace_back(s.texto);
      } else {
        a.de_tramos = true;
      }
    }
  }

 private:
  template <class Lugares>
  bool pasa(std::string_view w, uint64_t h, bool de_mayusculas, Lugares&& lugares) {
    if (respuestas_ == nullptr) return pasa_el_filtro(texto_, w, de_mayusculas, contexto_, *aleman_);
    const auto preguntada = static_cast<uint8_t>(de_mayusculas ? 4 : 1);
    // One probe serves the look-up and, for a word not asked yet, its entry, whose key is
    // copied only then.
    const auto it = respuestas_->try_emplace_con_huella(h, w, uint8_t{0}).first;
    if ((it->second & preguntada) == 0) {
      const bool pasada = pasa_el_filtro(texto_, w, de_mayusculas, contexto_, *aleman_, &it->second, lugares());
      it->second |= static_cast<uint8_t>(preguntada | (pasada ? preguntada << 1 : 0));
    }
    return (it->second & (preguntada << 1)) != 0;
  }

  std::string_view texto_;
  const std::vector<CadenaDeNombre>& cadenas_;
  const TextosDeNombre& textos_;
  const ContextoDelRepaso& contexto_;
  EstadoDelAleman propio_;
  EstadoDelAleman* aleman_;
  MapaAbierto<std::string, uint8_t>* respuestas_;
};

// Step 4's first half: the words of every name string that the filter may let through. A word
// of fewer than two characters or not capitalised never passes, and is not asked; nor is a word
// the reading's answers turn away as a name string of its kind.
void reunir_preguntas(const std::vector<CadenaDeNombre>& cadenas, LecturaDelTexto& lectura,
                      const MapaAbierto<std::string, uint8_t>* respuestas, Preguntas& p) {
  const bool con_respuestas = respuestas != nullptr && !respuestas->empty();
  // Most names hold two words of their own: the lists are made that large at once, and grow
  // past it only for longer names.
  p.numeros.reserve(2 * cadenas.size());
  p.palabras.reserve(2 * cadenas.size());
  p.en_orden.reserve(2 * cadenas.size());
  std::vector<std::string_view> palabras;
  std::vector<uint8_t> particulas;
  // The words a name of the reading's numbers yields, split by the post-pass before over this
  // text, are read back with their hashes.
  using Aprendibles = LecturaDelTexto::AprendiblesDeLosNombres;
  Aprendibles* leidas = respuestas != nullptr ? &lectura.aprendibles_de_los_nombres() : nullptr;
  const uint32_t numerados = lectura.tramos_numerados();
  // The first post-pass keeps the words of most names it reads, two to a name.
  if (leidas != nullptr && leidas->palabras.empty()) {
    leidas->palabras.reserve(2 * cadenas.size());
    leidas->desde.assign(numerados, Aprendibles::kSinLeer);
    leidas->hasta.assign(numerados, 0);
  }
  for (size_t i = 0; i < cadenas.size(); ++i) {
    const CadenaDeNombre& s = cadenas[i];
    const auto preguntar = [&](std::string_view w, uint64_t huella) __attribute__((always_inline)) {
      if (con_respuestas)
        if (const auto sabida = respuestas->find_con_huella(huella, w); sabida != respuestas->end()) {
          const auto preguntada = static_cast<uint8_t>(s.de_mayusculas ? 4 : 1);
          if ((sabida->second & (preguntada | preguntada << 1)) == preguntada) return;
        }
      const auto [vista, nueva] = p.numeros.try_emplace_con_huella(huella, w, static_cast<uint32_t>(p.palabras.size()));
      if (nueva) p.palabras.push_back(w);
      p.en_orden.push_back({vista->second, static_cast<uint32_t>(i), huella});
    };
    const bool guardable = leidas != nullptr && !s.de_mayusculas && s.numero < numerados && s.texto.size() < UINT32_MAX;
    if (guardable && s.numero < leidas->desde.size() && leidas->desde[s.numero] != Aprendibles::kSinLeer) {
      for (uint32_t q = leidas->desde[s.numero]; q < leidas->hasta[s.numero]; ++q) {
        const Aprendibles::Palabra& a = leidas->palabras[q];
        preguntar(s.texto.substr(a.desde, a.largo), a.huella);
      }
      continue;
    }
    const auto guardar_hasta_aqui = [&](size_t desde) {
      if (!guardable) return;
      if (s.numero >= leidas->desde.size()) {
        leidas->desde.resize(numerados, Aprendibles::kSinLeer);
        leidas->hasta.resize(numerados, 0);
      }
      leidas->desde[s.numero] = static_cast<uint32_t>(desde);
      leidas->hasta[s.numero] = static_cast<uint32_t>(leidas->palabras.size());
    };
    const size_t desde = guardable ? leidas->palabras.size() : 0;
    palabras.clear();
    particulas.clear();
    size_t propias = 0;
    // The pieces are read into the lists kept from one string to the next.
    por_piezas_entre_comas(s.texto, [&](std::string_view pieza) {
      const std::string_view w = recortar_a_caracteres_de_palabra(pieza);
      const bool particula = es_particula(w);
      palabras.push_back(w);
      particulas.push_back(particula);
      if (!w.empty() && !particula) ++propias;
    });
    if (palabras.size() < 2 || propias > 4) {
      guardar_hasta_aqui(desde);
      continue;
    }
    for (size_t k = 0; k < palabras.size(); ++k) {
      const std::string_view w = palabras[k];
      // A particle (El Amrani, Le Goff) is no word of the name itself, capitalised or not:
      // learned, it would mark every sentence that opens with the article.
      if (particulas[k] || !dos_caracteres_o_mas(w) || !es_palabra_capitalizada(w)) continue;
      const uint64_t huella = p.numeros.huella(w);
      if (guardable)
        leidas->palabras.push_back({huella, static_cast<uint32_t>(w.data() - s.texto.data()), static_cast<uint32_t>(w.size())});
      preguntar(w, huella);
    }
    guardar_hasta_aqui(desde);
  }
}

// The words of a stretch split at white space, each trimmed to its word characters, the
// empty ones dropped, handed to `cada` in turn.
template <class Cada>
void por_palabras_recortadas(std::string_view t, Cada&& cada) {
  size_t desde = 0;
  // Called at every blank of every term: in line, whatever the rest of this file weighs.
  const auto cerrar = [&](size_t hasta) __attribute__((always_inline)) {
    const std::string_view w = recortar_a_caracteres_de_palabra(t.substr(desde, hasta - desde));
    if (!w.empty()) cada(w);
  };
  for (size_t pos = 0, sig; pos < t.size(); pos = sig) {
    if (es_espacio(leer_caracter(t, pos, &sig))) {
      cerrar(pos);
      desde = sig;
    }
  }
  cerrar(t.size());
}

// The folded words of a stretch split at white space, each trimmed to its word characters.
std::vector<std::string> palabras_plegadas_de(std::string_view t) {
  std::vector<std::string> r;
  por_palabras_recortadas(t, [&](std::string_view w) { r.push_back(plegar_por_caracteres(w)); });
  return r;
}

bool solo_blancos(std::string_view t) {
  // Most gaps between the words of a name are one space.
  if (t.size() == 1 && t[0] == ' ') return true;
  for (size_t pos = 0, sig; pos < t.size(); pos = sig)
    if (!es_espacio(leer_caracter(t, pos, &sig))) return false;
  return true;
}

// Step 5.3: where the words of each term stand one after another in the text, asked about
// one place at a time. A term that covers a place starts at one of the words before it, no
// further back than the term has words: the few places the stage asks about are told from
// the words around each, and the text's other words are never matched against the terms.
class TerminosEnElTexto {
 public:
  TerminosEnElTexto(std::string_view texto, std::span<const std::string> terminos, std::span<const TramoDePalabra> palabras)
      : texto_(texto),
        palabras_(palabras),
        terminos_(terminos),
        primera_de_(terminos.size()),
        cuantas_de_(terminos.size(), 0),
        piezas_de_(terminos.size()) {
    // The terms are the conversation's and grow with it: a word is found by its fold among
    // the terms' first words, and only the few terms it opens are matched on. A pieza is a
    // fold, so comparing folds is what `igual_plegado` does. A term's words are counted and
    // its first one folded; the others are folded when a word of the text opens the term.
    for (size_t i = 0; i < terminos.size(); ++i)
      por_palabras_recortadas(terminos[i], [&](std::string_view w) {
        if (cuantas_de_[i]++ == 0) primera_de_[i] = plegar_por_caracteres(w);
      });
    // A word whose first two bytes are ASCII folds to their lower case, so it can open a term
    // only when some term's first fold opens with those two letters: most words of a text open
    // none, and are neither folded nor looked up. A first fold with a byte past ASCII among its
    // first two (Mª) is opened by no such word, and a word that opens otherwise is let through
    // anyway, so that fold needs no bit. Only an empty fold, which no bit tells, turns the
    // filter off.
    // Many terms share their first two letters with the text's common words (Mar, Mario, más):
    // a word those two let through is then told by its first three, when every first fold
    // they open has three ASCII bytes. A word whose third byte is ASCII opens such a fold only
    // with those three lowered; a word that ends after two, or whose trimmed form does, folds
    // to two bytes and opens only a fold of two, which keeps a bit of its own, as does a fold
    // whose third byte is past ASCII.
    const auto poner = [](std::vector<uint64_t>& bits, unsigned clave) { bits[clave >> 6] |= uint64_t{1} << (clave & 63); };
    for (size_t i = 0; i < terminos.size(); ++i) {
      if (cuantas_de_[i] == 0) continue;
      mas_piezas_ = std::max<size_t>(mas_piezas_, cuantas_de_[i]);
      const std::string& primera = primera_de_[i];
      const auto b0 = primera.empty() ? 0x80u : static_cast<unsigned char>(primera[0]);
      const auto b1 = primera.size() < 2 ? 0x80u : static_cast<unsigned char>(primera[1]);
      const auto b2 = primera.size() < 3 ? 0x80u : static_cast<unsigned char>(primera[2]);
      if (primera.size() == 1 && b0 < 0x80) {
        una_sola_[b0] = true;
      } else if (b0 < 0x80 && b1 < 0x80) {
        poner(dos_primeras_, b0 << 7 | b1);
        if (b2 < 0x80) {
          if (tres_primeras_.empty()) tres_primeras_.assign(size_t{1} << (kBitsDeTres - 6), 0);
          poner(tres_primeras_, tres(((b0 << 7 | b1) << 7) | b2));
        } else {
          poner(dos_sin_tercera_, b0 << 7 | b1);
        }
      } else if (primera.size() < 2) {
        filtrar_ = false;
      }
    }
    if (filtrar_) {
      por_par_.fill(kOtra);
      // Only the pairs of letters and digits are told apart: those bytes are listed once.
      std::array<unsigned char, 128> alfanumericos;
      size_t cuantos = 0;
      for (unsigned c = 0; c < 128; ++c)
        if (es_alfanumerico_ascii(static_cast<unsigned char>(c))) alfanumericos[cuantos++] = static_cast<unsigned char>(c);
      for (size_t i = 0; i < cuantos; ++i) {
        const unsigned c0 = alfanumericos[i];
        const auto p0 = static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(c0)));
        for (size_t j = 0; j < cuantos; ++j) {
          const unsigned c1 = alfanumericos[j];
          const unsigned clave = p0 << 7 | static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(c1)));
          por_par_[c0 << 7 | c1] = !puesto(dos_primeras_, clave)   ? kNoAbre
                                   : puesto(dos_sin_tercera_, clave) ? kAbre
                                                                     : kPorLaTercera;
        }
      }
    }
    // The terms by the fold of their first word: a word of the text that may open one is
    // folded and looked up among them, and the few it opens are matched on from there.
    for (size_t i = 0; i < terminos.size(); ++i)
      if (cuantas_de_[i] != 0) por_primera_[std::string_view(primera_de_[i])].push_back(static_cast<uint32_t>(i));
  }

  // Whether a term's words stand one after another over `p` (the first at or before it, the
  // last ending after it).
  bool cubre(uint64_t p) {
    // The words that start at or before p; a term of n words that covers p starts at one of
    // the last n of them, as the words of the text follow one another without overlapping.
    const size_t hasta = palabras_hasta(p);
    // Every term that word k opens starts at or before p: one covers p when it ends after it.
    for (size_t k = hasta > mas_piezas_ ? hasta - mas_piezas_ : 0; k < hasta; ++k)
      if (fin_de_lo_que_abre(k) > p) return true;
    return false;
  }

 private:
  // What the filter makes of a word's first two bytes, both ASCII letters or digits, by the
  // bytes as written: the word opens no term, may open one, or is told by its third byte.
  // Any other word is asked whole.
  enum : uint8_t { kNoAbre, kAbre, kPorLaTercera, kOtra };
  // The three bytes are mixed into fewer bits: a word that mixes to the bit of another fold
  // is only let through.
  static constexpr unsigned kBitsDeTres = 14;
  static unsigned tres(unsigned clave) noexcept { return (clave * 0x9E3779B1u) >> (32 - kBitsDeTres); }
  static bool puesto(const std::vector<uint64_t>& bits, unsigned clave) noexcept {
    return ((bits[clave >> 6] >> (clave & 63)) & 1) != 0;
  }

  bool puede_abrir(std::string_view w) const {
    if (!filtrar_ || w.empty()) return !filtrar_;
    const auto b0 = static_cast<unsigned char>(w[0]);
    if (b0 >= 0x80) return true;
    const auto p0 = static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(b0)));
    if (w.size() == 1) return una_sola_[p0];
    const auto b1 = static_cast<unsigned char>(w[1]);
    if (b1 >= 0x80) return true;
    const unsigned clave = p0 << 7 | static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(b1)));
    if (!puesto(dos_primeras_, clave)) return false;
    if (puesto(dos_sin_tercera_, clave)) return true;
    if (w.size() < 3) return false;
    const auto b2 = static_cast<unsigned char>(w[2]);
    if (b2 >= 0x80) return true;
    return puesto(tres_primeras_, tres(clave << 7 | static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(b2)))));
  }

  // Where the terms that word k opens end, the furthest; 0 for none. The places of the learned
  // words of one name ask of the same words: each word's answer is kept once made.
  uint64_t fin_de_lo_que_abre(size_t k) {
    if (fines_.empty()) fines_.assign(palabras_.size(), kSinMirar);
    uint64_t& fin = fines_[k];
    if (fin == kSinMirar) {
      fin = 0;
      terminos_desde(k, [&](RangoDeBytes r) { fin = std::max(fin, r.fin); });
    }
    return fin;
  }

  // How many words start at or before p. The places are asked in the text's order, one learned
  // word after another: the count is sought from the one before, by steps that double and then
  // by halves, and from the text's first word only when p stands before the place asked last.
  size_t palabras_hasta(uint64_t p) {
    const auto despues = [](uint64_t v, const TramoDePalabra& w) { return v < w.inicio; };
    size_t desde = 0, hasta = palabras_.size();
    if (p >= ultimo_lugar_) {
      // Every word before `desde` starts at or before p, and the one before `desde + paso` after.
      desde = ultimas_hasta_;
      size_t paso = 1;
      while (desde + paso <= palabras_.size() && palabras_[desde + paso - 1].inicio <= p) {
        desde += paso;
        paso *= 2;
      }
      hasta = std::min(desde + paso, palabras_.size());
    }
    const auto hallada = std::upper_bound(palabras_.begin() + static_cast<ptrdiff_t>(desde),
                                          palabras_.begin() + static_cast<ptrdiff_t>(hasta), p, despues);
    ultimo_lugar_ = p;
    ultimas_hasta_ = static_cast<size_t>(hallada - palabras_.begin());
    return ultimas_hasta_;
  }

  // Few words of the text are ever folded: each keeps the number of its fold, made the first
  // time it is asked, and the folds alone are strings.
  const std::string& plegar_la(size_t k) {
    if (plegada_de_.empty()) plegada_de_.assign(palabras_.size(), kSinPlegar);
    uint32_t& numero = plegada_de_[k];
    if (numero == kSinPlegar) {
      numero = static_cast<uint32_t>(plegadas_.size());
      plegadas_.push_back(plegar_por_caracteres(recortar_a_caracteres_de_palabra(texto_de_la_palabra(texto_, palabras_[k]))));
    }
    return plegadas_[numero];
  }

  // A word whose trimmed form is ASCII folds to that form's small letters: it is read in place,
  // neither folded into a string nor kept. `ascii_de` gives that form, or nothing.
  std::optional<std::string_view> ascii_de(size_t k) const {
    const TramoDePalabra& p = palabras_[k];
    if (p.inicio > p.fin || p.fin > texto_.size()) return std::nullopt;
    const std::string_view w = recortar_a_caracteres_de_palabra(std::string_view(texto_.data() + p.inicio, p.fin - p.inicio));
    if (!std::all_of(w.begin(), w.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; })) return std::nullopt;
    return w;
  }

  // The trimmed form is read once: each byte is told ASCII or not and, while the lengths agree
  // and no byte has differed, compared lowered with the pieza's.
  bool igual_plegada(size_t k, std::string_view pieza) {
    const TramoDePalabra& p = palabras_[k];
    if (p.inicio > p.fin || p.fin > texto_.size()) return plegar_la(k) == pieza;
    const std::string_view w = recortar_a_caracteres_de_palabra(std::string_view(texto_.data() + p.inicio, p.fin - p.inicio));
    bool igual = w.size() == pieza.size();
    for (size_t i = 0; i < w.size(); ++i) {
      if (static_cast<unsigned char>(w[i]) >= 0x80) return plegar_la(k) == pieza;
      igual = igual && a_minuscula_ascii(w[i]) == pieza[i];
    }
    return igual;
  }

  // Each range of a term whose first word is the word k.
  template <class Cada>
  void terminos_desde(size_t k, Cada&& cada) {
    // The word's bytes are read in place: most words are turned away by their first two.
    const TramoDePalabra& p = palabras_[k];
    const std::string_view w = p.inicio <= p.fin && p.fin <= texto_.size()
                                   ? std::string_view(texto_.data() + p.inicio, p.fin - p.inicio)
                                   : texto_de_la_palabra(texto_, p);
    // Two ASCII letters or digits open the word as they open its trimmed form, and are read
    // from the table of pairs.
    uint8_t par = kOtra;
    if (filtrar_ && w.size() >= 2) {
      const auto b0 = static_cast<unsigned char>(w[0]), b1 = static_cast<unsigned char>(w[1]);
      if ((b0 | b1) < 0x80) par = por_par_[b0 << 7 | b1];
    }
    if (par == kNoAbre) return;
    if (par == kPorLaTercera) {
      if (w.size() < 3) return;
      const auto b2 = static_cast<unsigned char>(w[2]);
      const unsigned clave = static_cast<unsigned char>(a_minuscula_ascii(w[0])) << 7 |
                             static_cast<unsigned char>(a_minuscula_ascii(w[1]));
      if (b2 < 0x80 &&
          !puesto(tres_primeras_, tres(clave << 7 | static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(b2))))))
        return;
    }
    if (par == kOtra && !puede_abrir(recortar_a_caracteres_de_palabra(w))) return;
    char en_la_pila[64];
    std::string_view plegada_k;
    if (const std::optional<std::string_view> ascii = ascii_de(k); ascii && ascii->size() <= sizeof en_la_pila) {
      // Read through a view of its own: the bytes written do not make the loop read it again.
      const std::string_view a = *ascii;
      for (size_t i = 0; i < a.size(); ++i) en_la_pila[i] = a_minuscula_ascii(a[i]);
      plegada_k = std::string_view(en_la_pila, a.size());
    } else {
      plegada_k = plegar_la(k);
    }
    const auto terminos_que_abre = por_primera_.find(plegada_k);
    if (terminos_que_abre == por_primera_.end()) return;
    for (const uint32_t i : terminos_que_abre->second) {
      const size_t n = cuantas_de_[i];
      if (k + n > palabras_.size()) continue;
      bool igual = true;
      if (n > 1) {
        if (piezas_de_[i].empty()) piezas_de_[i] = palabras_plegadas_de(terminos_[i]);
        const std::vector<std::string>& piezas = piezas_de_[i];
        for (size_t j = 1; j < n && igual; ++j)
          igual = solo_blancos(hueco_entre_palabras(texto_, palabras_[k + j - 1], palabras_[k + j])) &&
                  igual_plegada(k + j, piezas[j]);
      }
      if (igual) cada(RangoDeBytes{palabras_[k].inicio, palabras_[k + n - 1].fin});
    }
  }

  static constexpr uint32_t kSinPlegar = UINT32_MAX;
  std::string_view texto_;
  std::span<const TramoDePalabra> palabras_;
  std::span<const std::string> terminos_;
  std::vector<std::string> primera_de_;             // by term, its first word folded
  std::vector<uint32_t> cuantas_de_;                 // by term, its words
  std::vector<std::vector<std::string>> piezas_de_;  // by term, all its words folded, once asked
  size_t mas_piezas_ = 0;  // the words of the longest term
  uint64_t ultimo_lugar_ = 0;  // the place asked last, and how many words start at or before it
  size_t ultimas_hasta_ = 0;
  // No end of a word: its bytes not all alike, so that the list is filled by a loop of wide
  // stores, not byte by byte.
  static constexpr uint64_t kSinMirar = UINT64_MAX - 1;
  std::vector<uint64_t> fines_;  // by word, `fin_de_lo_que_abre` once asked, or kSinMirar
  std::vector<uint64_t> dos_primeras_ = std::vector<uint64_t>(1024, 0);
  std::vector<uint64_t> dos_sin_tercera_ = std::vector<uint64_t>(1024, 0);
  std::vector<uint64_t> tres_primeras_;
  std::array<bool, 128> una_sola_{};
  bool filtrar_ = true;
  std::array<uint8_t, 128 * 128> por_par_;
  std::vector<uint32_t> plegada_de_;
  std::deque<std::string> plegadas_;
  MapaConClave<std::string_view, std::vector<uint32_t>> por_primera_ = nuevo_mapa<std::string_view, std::vector<uint32_t>>(claves_frescas());
};

bool abre_sin_nombre(char32_t c) noexcept {
  switch (c) {
    case U'\n': case U'!': case U'"': case U'(': case U'*': case U'-': case U'.': case U':': case U'>': case U'?':
    case U'|': case 0xA1: case 0xAB: case 0xBF: case 0x2022: case 0x201C:
      return true;
    default:
      return false;
  }
}

// The folded words of each term of a learned word's list, folded the first time the word is met.
using PlegadosDeLaLista = std::unordered_map<const std::vector<std::string>*, std::vector<std::vector<std::string>>>;

// The places the terms take in the text, found when an occurrence of a word learned from the
// terms alone first asks for them: the learned words of most texts come from spans too, and
// the text's words are then never matched against the terms.
class LugaresDeLosTerminos {
 public:
  LugaresDeLosTerminos(std::string_view texto, std::span<const std::string> terminos,
                       std::span<const TramoDePalabra> palabras)
      : texto_(texto), terminos_(terminos), palabras_(palabras) {}

  bool contiene(uint64_t p) {
    if (terminos_.empty()) return false;
    if (!en_el_texto_) en_el_texto_.emplace(texto_, terminos_, palabras_);
    return en_el_texto_->cubre(p);
  }

 private:
  std::string_view texto_;
  std::span<const std::string> terminos_;
  std::span<const TramoDePalabra> palabras_;
  std::optional<TerminosEnElTexto> en_el_texto_;
};

struct Aceptacion {
  std::string_view texto;
  LugaresDeLosTerminos& de_los_terminos;
  PlegadosDeLaLista& plegados;
};

// Whether an occurrence of a learned word, widened to [s, t), is kept.
// `ensanchada()` gives the widened range, read only by the last test.
template <class Ensanchada>
bool aceptar_ocurrencia(const Aceptacion& a, const Aprendizaje& w, uint64_t p, uint64_t e, Ensanchada&& ensanchada) {
  const std::string_view texto = a.texto;
  if (w.de_mayusculas && !w.aprendida) {
    size_t q = p, ant;
    char32_t c = 0;
    bool salto_en_el_blanco = false;
    while (q > 0) {
      c = leer_caracter_anterior(texto, q, &ant);
      if (!es_espacio(c)) break;
      if (c == U'\t' || c == U'\n') salto_en_el_blanco = true;
      q = ant;
    }
    if (salto_en_el_blanco || q == 0 || abre_sin_nombre(c)) return false;
  }
  if (w.de_la_lista.empty() || w.de_tramos) return true;
  if (a.de_los_terminos.contiene(p)) return false;
  size_t q = e;
  while (q < texto.size() && (texto[q] == ' ' || texto[q] == '\t')) ++q;
  if (q < texto.size() && texto[q] == ':') return false;
  const RangoDeBytes r = ensanchada();
  const std::vector<std::string> del_tramo = palabras_plegadas_de(tramo_del_texto(texto, r.inicio, r.fin));
  auto [plegados, nuevo] = a.plegados.try_emplace(&w.de_la_lista);
  if (nuevo)
    for (const std::string& termino : w.de_la_lista) plegados->second.push_back(palabras_plegadas_de(termino));
  for (const std::vector<std::string>& suyas : plegados->second) {
    if (suyas.empty()) continue;
    const bool todas = std::all_of(del_tramo.begin(), del_tramo.end(), [&](const std::string& x) {
      return std::find(suyas.begin(), suyas.end(), x) != suyas.end();
    });
    if (todas) return true;
  }
  return false;
}

void partir_en_vecinas(std::string_view trozo, std::vector<std::string_view>& vecinas) {
  size_t desde = 0;
  for (size_t pos = 0, sig; pos <= trozo.size(); pos = sig) {
    sig = pos + 1;
    bool corte = pos == trozo.size();
    if (!corte) corte = es_espacio(leer_caracter(trozo, pos, &sig));
    if (corte) {
      if (pos > desde) vecinas.push_back(trozo.substr(desde, pos - desde));
      desde = sig;
    }
  }
}

// The occurrences, widening and spans of steps 5 to 8.
class Propagacion {
 public:
  Propagacion(std::string_view texto, std::vector<Tramo>& tramos, const Preguntas& preguntas,
              std::span<const std::string> terminos, LecturaDelTexto& lectura)
      : texto_(texto),
        tramos_(tramos),
        preguntas_(preguntas),
        lectura_(lectura),
        mascara_(lectura.mascara(tramos)),
        mapas_(lectura.mapas()),
        palabras_(lectura.palabras()),
        de_los_terminos_(texto, terminos, palabras_) {}

  // Which asked words have a place the spans so far leave free: only those can take one, as
  // the spans only grow. It walks every place of every asked word, as the taking below walks
  // those of the learned words: the tests of a place are read in line.
  [[gnu::flatten]] void marcar_libres(Preguntas& p) {
    const std::span<const std::string_view> todas = p.palabras;
    // The reading's search when it reads this very text: the next post-pass over it often
    // asks of the same words.
    const bool misma = lectura_.texto().data() == texto_.data() && lectura_.texto().size() == texto_.size();
    // Most names' words stand nowhere but in the names found: a word whose first bytes open no
    // free place of the text stands free nowhere, and is not looked for. The free places cost a
    // read of the text, paid for by many words only.
    std::vector<std::string_view> buscadas;
    if (mascara_.largo == texto_.size() && todas.size() >= std::max(kPalabrasParaLasAperturas, texto_.size() / kBytesPorPalabra)) {
      const AperturasLibres libres(texto_, mascara_);
      buscada_de_.assign(todas.size(), kSinBuscar);
      for (size_t k = 0; k < todas.size(); ++k)
        if (libres.puede_estar(todas[k])) {
          buscada_de_[k] = static_cast<uint32_t>(buscadas.size());
          buscadas.push_back(todas[k]);
        }
    }
    const std::span<const std::string_view> patrones = buscada_de_.empty() ? todas : std::span<const std::string_view>(buscadas);
    // Only the occurrences within word bounds are taken: of this very text, the reading finds
    // those alone. A few words where the spans leave little of the text free are looked for in
    // the free stretches alone, as a place in a covered one takes nothing.
    if (patrones.empty()) {
      // Not one word to look for.
    } else if (misma && todas.size() <= kPocasParaLoLibre && mascara_.largo == texto_.size() &&
               menos_libres_que(texto_.size() / kPartesDelTextoLibres)) {
      exactas_propias_ = buscar_en_lo_libre(patrones);
      solo_lo_libre_ = true;
    } else if (misma) {
      en_limites_ = &lectura_.ocurrencias_en_limites(LecturaDelTexto::kPalabrasAprendidas, patrones);
    } else {
      exactas_propias_ = buscar_literales_en_texto(texto_, patrones);
    }
    ascii_ = es_ascii_puro(texto_);
    p.libre.assign(todas.size(), 0);
    for (size_t k = 0; k < todas.size(); ++k) {
      const uint64_t largo = todas[k].size();
      // Most places of the words stand covered already: the mask turns them away before the
      // bytes around them are read for the word's bounds.
      for (const uint64_t q : exactas(k))
        if (!toca_lo_cubierto(mascara_, q, q + largo) && en_limites_de_palabra(texto_, q, q + largo)) {
          p.libre[k] = 1;
          break;
        }
      if (p.libre[k] != 0 || ascii_) continue;
      for (const RangoDeBytes& r : otras_grafias(k))
        if (!toca_lo_cubierto(mascara_, r.inicio, r.fin)) {
          p.libre[k] = 1;
          break;
        }
    }
  }

  // Every place within word bounds of the asked word k, maybe among others, when the search
  // read the whole text.
  std::optional<std::span<const uint64_t>> todas_las_exactas(size_t k) const {
    if (solo_lo_libre_ || (!buscada_de_.empty() && buscada_de_[k] == kSinBuscar)) return std::nullopt;
    return exactas(k);
  }

  [[gnu::flatten]] void exactas_y_otras_grafias(const Conjuntos& c) {
    for (size_t i = 0; i < c.todas_en_orden.size(); ++i) {
      const uint32_t k = c.pregunta_de[i];
      const uint64_t largo = c.todas_en_orden[i].size();
      const Aprendizaje& de = c.de_cada[i];
      for (const uint64_t p : exactas(k))
        if (!toca_lo_cubierto(mascara_, p, p + largo) && en_limites_de_palabra(texto_, p, p + largo))
          tomar_libre(de, p, p + largo);
      if (ascii_) continue;
      for (const RangoDeBytes& r : otras_grafias(k)) tomar(de, r.inicio, r.fin);
    }
  }

  // The neighbours of the confirmed names taken, told new by the whole set of learned words:
  // `completar` puts in the words never asked for want of a free place.
  template <class Completar>
  void vecinas(const Conjuntos& c, Completar&& completar) {
    if (vecinas_.empty()) return;
    completar();
    std::vector<std::string> nuevas;
    for (const std::string_view v : vecinas_)
      if (es_palabra_propia_nueva(c.todas, v)) nuevas.emplace_back(v);
    if (nuevas.empty()) return;
    std::sort(nuevas.begin(), nuevas.end());
    nuevas.erase(std::unique(nuevas.begin(), nuevas.end()), nuevas.end());
    // Only a new word the text writes alone can be marked: the words of the text are looked
    // up among those few, in the order of their bytes, and no other word of the text is.
    const PalabrasDistintas& sueltas = lectura_.sueltas();
    std::vector<std::string_view> sueltas_nuevas;
    bool abren[256] = {};
    for (const std::string& v : nuevas)
      if (sueltas.contains(v)) {
        sueltas_nuevas.push_back(v);
        abren[static_cast<unsigned char>(v[0])] = true;
      }
    if (sueltas_nuevas.empty()) return;
    std::vector<uint8_t> marcada(sueltas_nuevas.size(), 0);
    for (size_t k = 0; k < palabras_.size(); ++k) {
      const std::string_view x = texto_de_la_palabra(texto_, palabras_[k]);
      if (x.empty() || !abren[static_cast<unsigned char>(x[0])]) continue;
      const auto en_las_nuevas = std::lower_bound(sueltas_nuevas.begin(), sueltas_nuevas.end(), x);
      if (en_las_nuevas == sueltas_nuevas.end() || *en_las_nuevas != x || es_inicio_de_frase(texto_, palabras_[k].inicio))
        continue;
      uint8_t& marcar = marcada[static_cast<size_t>(en_las_nuevas - sueltas_nuevas.begin())];
      const bool unida_despues = k + 1 < palabras_.size() && unida(palabras_[k], palabras_[k + 1], palabras_[k + 1]);
      if (k == 0) {
        if (!unida_despues) marcar = 1;
        continue;
      }
      // A run of capitalised words is told by the word before x; x itself always has its capital.
      if (unida(palabras_[k - 1], palabras_[k], palabras_[k - 1])) {
        if (!es_inicio_de_frase(texto_, palabras_[k - 1].inicio)) continue;
        if (c.todas.contains(texto_de_la_palabra(texto_, palabras_[k - 1])) || unida_despues) continue;
        marcar = 1;
      } else if (!unida_despues) {
        marcar = 1;
      }
    }
    std::vector<std::string_view> patrones;
    for (size_t i = 0; i < sueltas_nuevas.size(); ++i)
      if (marcada[i] != 0) patrones.push_back(sueltas_nuevas[i]);
    const std::vector<std::vector<uint64_t>> ocurrencias = buscar_literales_en_texto(texto_, patrones);
    for (size_t i = 0; i < patrones.size(); ++i)
      for (const uint64_t p : ocurrencias[i]) {
        const uint64_t e = p + patrones[i].size();
        if (en_limites_de_palabra(texto_, p, e) && !toca_lo_cubierto(mascara_, p, e)) anadir(p, e);
      }
  }

 private:
  // Whether one space parts a from b and `capital` (one of the two) begins with a capital.
  bool unida(TramoDePalabra a, TramoDePalabra b, TramoDePalabra capital) const {
    return un_espacio_y_mayuscula(texto_, {a.fin, b.inicio}, {capital.inicio, capital.fin});
  }

  // Most occurrences of the learned words stand covered already: they are turned away in the
  // loop over the occurrences, and only the others are read out of line.
  void tomar(const Aprendizaje& w, uint64_t p, uint64_t e) {
    if (!toca_lo_cubierto(mascara_, p, e)) tomar_libre(w, p, e);
  }

  [[gnu::noinline]] void tomar_libre(const Aprendizaje& w, uint64_t p, uint64_t e) {
    // The occurrence is widened once the tests of its own place let it through: the widening
    // reads the words around it, which a place turned away before then never needs.
    std::optional<RangoDeBytes> ensanchada;
    const auto ensanchar = [&] {
      if (!ensanchada) ensanchada = mapa_de_palabras_candidatas(texto_, p, e, mapas_, prueba_de_la_mascara(mascara_));
      return *ensanchada;
    };
    if (!aceptar_ocurrencia(Aceptacion{texto_, de_los_terminos_, plegados_de_la_lista_}, w, p, e, ensanchar)) return;
    const RangoDeBytes r = ensanchar();
    if (w.confirmada) {
      partir_en_vecinas(tramo_del_texto(texto_, r.inicio, p), vecinas_);
      partir_en_vecinas(tramo_del_texto(texto_, e, r.fin), vecinas_);
    }
    anadir(r.inicio, r.fin);
  }

  void anadir(uint64_t inicio, uint64_t fin) {
    tramos_.push_back(Tramo{inicio, fin, categoria::kPersona, 1, 0});
    mascara_.cubrir(inicio, fin);
  }

  // The capitalised words of the text by their folded form, those the spans leave free when
  // the stage starts alone: a covered place takes nothing, and the spans only grow. A word of
  // the text is folded only when its first two bytes may open some asked word's key, and an
  // asked word only when they may open some free word's form: most of a text's capitalised
  // words stand in the names it has found, and most names' words are written nowhere else.
  // The places of all forms share one list, in the order of the forms and then of the text.
  // Asked of every asked word no exact place of which is free: the gathering alone is out of
  // line.
  std::span<const RangoDeBytes> otras_grafias(size_t k) {
    if (forma_de_cada_.empty()) reunir_grafias();
    const uint32_t forma = forma_de_cada_[k];
    if (forma == kSinForma) return {};
    return std::span<const RangoDeBytes>(lugares_de_formas_)
        .subspan(comienzo_de_formas_[forma], comienzo_de_formas_[forma + 1] - comienzo_de_formas_[forma]);
  }

  // What the first three bytes of a key or form may be, 0 past its end, 0x80 for one not told
  // or past ASCII: such a byte lets every word through, and so does a first byte marked for any
  // second or a pair marked for any third. Three bytes are mixed into fewer bits: a word that
  // mixes to the bit of another is only let through.
  struct Aperturas {
    bool primera[256] = {};
    bool con_cualquier_segunda[128] = {};
    std::array<uint64_t, (size_t{1} << 14) / 64> dos{};
    std::array<uint64_t, (size_t{1} << 14) / 64> dos_con_cualquier_tercera{};
    std::array<uint64_t, (size_t{1} << 14) / 64> tres{};
    static unsigned mezcla(unsigned d, unsigned c2) { return ((d << 7 | c2) * 0x9E3779B1u) >> (32 - 14); }
    static void marcar(std::array<uint64_t, (size_t{1} << 14) / 64>& bits, unsigned b) {
      bits[b >> 6] |= uint64_t{1} << (b & 63);
    }
    static bool marcado(const std::array<uint64_t, (size_t{1} << 14) / 64>& bits, unsigned b) {
      return ((bits[b >> 6] >> (b & 63)) & 1) != 0;
    }
    void poner(unsigned c0, unsigned c1, unsigned c2) {
      primera[c0] = true;
      if (c0 >= 0x80) return;
      if (c1 >= 0x80) {
        con_cualquier_segunda[c0] = true;
        return;
      }
      const unsigned d = c0 << 7 | c1;
      marcar(dos, d);
      if (c2 >= 0x80)
        marcar(dos_con_cualquier_tercera, d);
      else
        marcar(tres, mezcla(d, c2));
    }
    bool abre(unsigned c0, unsigned c1, unsigned c2) const {
      if (c0 >= 0x80) return true;
      if (!primera[c0]) return false;
      if (c1 >= 0x80 || con_cualquier_segunda[c0]) return true;
      const unsigned d = c0 << 7 | c1;
      if (!marcado(dos, d)) return false;
      return c2 >= 0x80 || marcado(dos_con_cualquier_tercera, d) || marcado(tres, mezcla(d, c2));
    }
  };

  // The first three bytes of a string, one a byte from the lowest, 0 past its end: no key or
  // fold holds a byte 0 but a text's own, which is only let through.
  static uint32_t tres_primeros(std::string_view s) {
    const auto byte = [&](size_t i) { return i < s.size() ? uint32_t{static_cast<unsigned char>(s[i])} : 0u; };
    return byte(0) | byte(1) << 8 | byte(2) << 16;
  }
  // Those of an asked word's key told from the word, 0x80 for one they do not tell: a capital
  // keys as its small letter, and a letter, a digit or a full stop after it as itself lowered,
  // while the bytes before it are told. A word opening past ASCII is keyed whole; kSinClave
  // when its key is empty.
  static constexpr uint32_t kSinClave = UINT32_MAX;
  static uint32_t apertura_de_la_clave(std::string_view w, std::string& clave) {
    if (static_cast<unsigned char>(w[0]) >= 0x80) {
      clave.resize(w.size());
      clave.resize(clave_normalizada_en(w, clave.data()));
      return clave.empty() ? kSinClave : tres_primeros(clave);
    }
    uint32_t r = static_cast<unsigned char>(a_minuscula_ascii(w[0]));
    for (size_t i = 1; i < 3; ++i) {
      if (i == w.size()) return r;
      const auto b = static_cast<unsigned char>(w[i]);
      if (b >= 0x80 || (!es_alfanumerico_ascii(b) && b != '.')) return r | (i == 1 ? 0x808000u : 0x800000u);
      r |= uint32_t{static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(b)))} << (8 * i);
    }
    return r;
  }

  [[gnu::noinline]] void reunir_grafias() {
    const size_t cuantas = preguntas_.palabras.size();
    forma_de_cada_.assign(cuantas, kSinForma);
    std::string clave;
    std::vector<uint32_t> aperturas(cuantas);
    Aperturas de_las_claves;
    for (size_t k = 0; k < cuantas; ++k) {
      const uint32_t a = aperturas[k] = apertura_de_la_clave(preguntas_.palabras[k], clave);
      if (a != kSinClave) de_las_claves.poner(a & 0xFF, a >> 8 & 0xFF, a >> 16 & 0xFF);
    }
    auto formas = nuevo_mapa_abierto<std::string, uint32_t>(claves_frescas());
    std::vector<std::pair<uint32_t, RangoDeBytes>> halladas;
    Aperturas de_las_formas;
    // A capitalised word opens with a capital or a byte past ASCII, and a capital folds to its
    // small letter: most words are passed by their first byte, told from a table made once and
    // read before the word is cut out.
    std::array<bool, 256> de_largo{};
    for (unsigned b = 0; b < 0x80; ++b)
      de_largo[b] = !es_mayuscula_ascii(b) || !de_las_claves.primera[static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(b)))];
    for (const TramoDePalabra& p : palabras_) {
      // A word of the text's own list lies within it: its first byte turns it away before its
      // bounds are checked, and an empty one would be passed all the same.
      if (p.inicio < texto_.size() && de_largo[static_cast<unsigned char>(texto_[p.inicio])]) continue;
      // Most that pass stand in the names found: a covered first byte, one bit read, turns
      // them away before the word's bounds and the rest of its bytes are.
      if (mascara_.cubierto(p.inicio)) continue;
      const bool en_el_texto = p.inicio < p.fin && p.fin <= texto_.size();
      const std::string_view w = en_el_texto ? std::string_view(texto_.data() + p.inicio, p.fin - p.inicio)
                                             : texto_de_la_palabra(texto_, p);
      if (w.empty()) continue;
      // Most capitalised words that pass stand in the names found, covered: they are turned
      // away before their bytes are read again.
      if (toca_lo_cubierto(mascara_, p.inicio, p.fin)) continue;
      // Its first ASCII bytes fold to their small letters.
      if (const auto b0 = static_cast<unsigned char>(w[0]); b0 < 0x80) {
        if (de_largo[b0]) continue;
        const auto bajado = [&](size_t i) {
          if (i >= w.size()) return 0u;
          const auto b = static_cast<unsigned char>(w[i]);
          return b < 0x80 ? uint32_t{static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(b)))} : 0x80u;
        };
        const uint32_t c1 = bajado(1);
        if (!de_las_claves.abre(bajado(0), c1, c1 == 0 || c1 >= 0x80 ? c1 : bajado(2))) continue;
      }
      if (!es_palabra_capitalizada(w)) continue;
      // A word of ASCII folds to its bytes lowered: written on the stack, it is looked up
      // without a string made of its fold.
      char bajada[64];
      const bool en_la_pila = w.size() <= sizeof bajada &&
                              std::all_of(w.begin(), w.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; });
      if (en_la_pila)
        for (size_t i = 0; i < w.size(); ++i) bajada[i] = a_minuscula_ascii(w[i]);
      std::string plegada;
      if (!en_la_pila) plegada = plegar_por_caracteres(w);
      const std::string_view forma = en_la_pila ? std::string_view(bajada, w.size()) : std::string_view(plegada);
      if (forma.empty()) continue;
      const auto entrada = formas.try_emplace(forma, static_cast<uint32_t>(formas.size())).first;
      halladas.push_back({entrada->second, {p.inicio, p.fin}});
      const uint32_t a = tres_primeros(forma);
      de_las_formas.poner(a & 0xFF, a >> 8 & 0xFF, a >> 16 & 0xFF);
    }
    if (halladas.empty()) return;
    char en_la_pila[64];
    for (size_t k = 0; k < cuantas; ++k) {
      const uint32_t a = aperturas[k];
      if (a == kSinClave || !de_las_formas.abre(a & 0xFF, a >> 8 & 0xFF, a >> 16 & 0xFF)) continue;
      const std::string_view w = preguntas_.palabras[k];
      char* destino = en_la_pila;
      if (w.size() > sizeof en_la_pila) {
        clave.resize(w.size());
        destino = clave.data();
      }
      const std::string_view suya(destino, clave_normalizada_en(w, destino));
      if (const auto entrada = formas.find(suya); entrada != formas.end()) forma_de_cada_[k] = entrada->second;
    }
    // Each form's places in the text's order.
    comienzo_de_formas_.assign(formas.size() + 1, 0);
    for (const auto& [forma, r] : halladas) ++comienzo_de_formas_[forma + 1];
    for (size_t f = 1; f < comienzo_de_formas_.size(); ++f) comienzo_de_formas_[f] += comienzo_de_formas_[f - 1];
    lugares_de_formas_.resize(halladas.size());
    std::vector<uint32_t> siguiente(comienzo_de_formas_.begin(), comienzo_de_formas_.end() - 1);
    for (const auto& [forma, r] : halladas) lugares_de_formas_[siguiente[forma]++] = r;
  }

  // Whether fewer than `cuantos` bytes of the text are free of spans: the count stops once it
  // reaches them.
  bool menos_libres_que(uint64_t cuantos) const {
    uint64_t libres = 0;
    for (size_t k = 0; k < mascara_.bits.size() && libres < cuantos; ++k) {
      // The bits past the text's end stand for no byte.
      const uint64_t desde = 64 * static_cast<uint64_t>(k);
      const uint64_t del_texto = mascara_.largo >= desde + 64 ? ~uint64_t{0}
                                 : mascara_.largo > desde  ? (uint64_t{1} << (mascara_.largo - desde)) - 1
                                                           : 0;
      libres += static_cast<uint64_t>(std::popcount(~mascara_.bits[k] & del_texto));
    }
    return libres < cuantos;
  }

  // The occurrences of each word within the stretches of the text no span covers, in order.
  std::vector<std::vector<uint64_t>> buscar_en_lo_libre(std::span<const std::string_view> patrones) const {
    std::vector<std::vector<uint64_t>> halladas(patrones.size());
    size_t mas_corto = SIZE_MAX;
    for (const std::string_view w : patrones) mas_corto = std::min(mas_corto, w.size());
    const uint64_t largo = mascara_.largo;
    // The first byte at or after i whose bit is `cubierto`, or the text's end.
    const auto siguiente = [&](uint64_t i, bool cubierto) {
      while (i < largo) {
        const uint64_t bits = (cubierto ? mascara_.bits[i / 64] : ~mascara_.bits[i / 64]) >> (i % 64);
        if (bits != 0) return std::min<uint64_t>(largo, i + static_cast<uint64_t>(std::countr_zero(bits)));
        i = (i / 64 + 1) * 64;
      }
      return largo;
    };
    for (uint64_t a = siguiente(0, false); a < largo;) {
      const uint64_t b = siguiente(a, true);
      if (b - a >= mas_corto) {
        const std::string_view tramo = texto_.substr(a, b - a);
        for (size_t k = 0; k < patrones.size(); ++k)
          for (size_t q = tramo.find(patrones[k]); q != std::string_view::npos; q = tramo.find(patrones[k], q + 1))
            halladas[k].push_back(a + q);
      }
      a = siguiente(b, false);
    }
    return halladas;
  }

  // The places within word bounds of the asked word k, and maybe others; none for a word not
  // looked for, every place of which is taken by a span or within no word bounds.
  std::span<const uint64_t> exactas(size_t k) const {
    if (!buscada_de_.empty()) {
      if (buscada_de_[k] == kSinBuscar) return {};
      k = buscada_de_[k];
    }
    return en_limites_ != nullptr ? en_limites_->de(k) : std::span<const uint64_t>(exactas_propias_[k]);
  }

  std::string_view texto_;
  std::vector<Tramo>& tramos_;
  const Preguntas& preguntas_;
  LecturaDelTexto& lectura_;
  MascaraDeCubiertos& mascara_;  // the reading's: every span this stage appends it covers
  const MapasDePalabras& mapas_;
  const std::vector<TramoDePalabra>& palabras_;
  LugaresDeLosTerminos de_los_terminos_;
  PlegadosDeLaLista plegados_de_la_lista_;
  std::vector<std::string_view> vecinas_;
  // The asked words' places: the reading's search, or this stage's own of another text.
  const LecturaDelTexto::LugaresEnLimites* en_limites_ = nullptr;
  std::vector<std::vector<uint64_t>> exactas_propias_;
  bool solo_lo_libre_ = false;  // the search read only the stretches no span covers
  // By asked word, its place among the words looked for, or kSinBuscar; empty when all were.
  static constexpr uint32_t kSinBuscar = UINT32_MAX;
  std::vector<uint32_t> buscada_de_;
  bool ascii_ = false;
  static constexpr uint32_t kSinForma = UINT32_MAX;
  // At most as many words, over a text of which less than one part in as many is free, are
  // looked for in the free stretches.
  static constexpr size_t kPocasParaLoLibre = 16;
  // The free places are read for so many words, or one every so many bytes of the text.
  static constexpr size_t kPalabrasParaLasAperturas = 64;
  static constexpr size_t kBytesPorPalabra = 128;
  static constexpr uint64_t kPartesDelTextoLibres = 4;
  std::vector<uint32_t> forma_de_cada_;       // by asked word, the form of its fold, once gathered
  std::vector<uint32_t> comienzo_de_formas_;  // where each form's places start
  std::vector<RangoDeBytes> lugares_de_formas_;
};

}  // namespace

void propagar_nombres_aprendidos(std::string_view texto, std::vector<Tramo>& tramos, const ConjuntoDeRangos& reconocidos,
                                 std::span<const std::string> terminos, const ContextoDelRepaso& contexto,
                                 LecturaDelTexto* lectura) {
  std::optional<LecturaDelTexto> propia;
  if (lectura == nullptr) lectura = &propia.emplace(texto);
  std::optional<ConteoDeRangos> propio;
  const ConteoDeRangos& conteo = lectura->conteo_de_rangos(tramos, reconocidos, propio);
  std::deque<std::string> copias;  // the title-case copies the name strings may view
  const bool mismo_texto = lectura->texto().data() == texto.data() && lectura->texto().size() == texto.size();
  TextosDeNombre textos(claves_frescas(), mismo_texto ? lectura : nullptr);
  const std::vector<CadenaDeNombre> cadenas =
      cadenas_y_confirmados(texto, tramos, conteo, terminos, *lectura, copias, textos);
  if (cadenas.empty()) return;
  Clasificacion clasificacion(texto, cadenas, textos, contexto, *lectura);
  Preguntas preguntas(clasificacion.claves());
  reunir_preguntas(cadenas, *lectura, clasificacion.respuestas(), preguntas);
  if (preguntas.palabras.empty()) return;
  Propagacion propagacion(texto, tramos, preguntas, terminos, *lectura);
  propagacion.marcar_libres(preguntas);
  Conjuntos c(claves_frescas(6));
  const auto lugares_de = [&](uint32_t k) { return propagacion.todas_las_exactas(k); };
  clasificacion.aprender(preguntas, c, [&](uint32_t k) { return preguntas.libre[k] != 0; }, lugares_de);
  if (c.todas_en_orden.empty()) return;
  propagacion.exactas_y_otras_grafias(c);
  propagacion.vecinas(c, [&] {
    clasificacion.aprender(preguntas, c, [&](uint32_t k) { return preguntas.libre[k] == 0; }, lugares_de);
  });
}

}  // namespace motor
