#include "motor/texto/tabla_de_terminos.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <optional>
#include <set>
#include <utility>

#include "motor/comun/parada.h"
#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr uint64_t kMaximoDeUnIndice = std::numeric_limits<uint32_t>::max();

// The shared member, private to this holder from now on. A count of 1 means no other
// holder exists and none can appear (copies are only made from this holder); the fence
// orders our writes after whatever a holder that just let go had still read.
template <typename T>
T& propio(std::shared_ptr<T>& compartido) {
  if (compartido.use_count() != 1) {
    compartido = std::make_shared<T>(*compartido);
  } else {
    std::atomic_thread_fence(std::memory_order_acquire);
  }
  return *compartido;
}

// ---- Preparing ----

uint32_t nuevo_estado(TablaDeTerminos& tabla, uint32_t desde, char32_t c) {
  if (tabla.estados.size() >= kMaximoDeUnIndice) parar_el_motor("la tabla de términos no cabe en estados de 32 bits");
  const auto nuevo = static_cast<uint32_t>(tabla.estados.size());
  tabla.estados.emplace_back();
  tabla.aceptaciones.emplace_back();
  tabla.estados[desde].insertar(ParDeEstado{c, nuevo});
  if (desde == 0 && c < 128) tabla.raiz[c] = nuevo;
  return nuevo;
}

void insertar_forma(TablaDeTerminos& tabla, std::u32string_view forma, uint32_t indice) {
  uint32_t estado = 0;
  // Past the first new state the rest of the form is new states too: none has an edge to ask.
  bool nuevos = false;
  for (const char32_t c : forma) {
    uint32_t siguiente = nuevos ? 0 : tabla.paso(estado, c);
    if (siguiente == 0) {
      siguiente = nuevo_estado(tabla, estado, c);
      nuevos = true;
    }
    estado = siguiente;
  }
  if (!tabla.aceptaciones[estado]) tabla.aceptaciones[estado] = indice;
}

// The comparison form of `texto`, and, in `dura`, the same with each hard gap written as its
// characters other than spaces, then one space, instead of a space alone; `con_signos` tells
// whether any hard gap held such a character. Both come from one walk: they differ only at
// those gaps, so `dura` is begun, as a copy of the plain form so far, at the first of them,
// and stays empty for the many terms without one.
struct FormasEscritas {
  std::u32string llana;
  std::u32string dura;
  bool con_signos = false;
};

// Into `r`, whose buffers a caller preparing many terms keeps from one to the next.
void escribir_formas(std::string_view texto, bool aleman, bool con_dura, FormasEscritas& r) {
  r.llana.clear();
  r.dura.clear();
  r.con_signos = false;
  const std::optional<size_t> primera = inicio_de_la_siguiente_palabra(texto, 0);
  if (!primera) return;
  r.llana.reserve(texto.size() - *primera);
  size_t pos = *primera;
  while (true) {
    const size_t fin = fin_de_palabra(texto, pos);
    while (pos < fin) {
      // An ASCII byte normalises to itself folded, whatever `aleman` says.
      if (const auto b = static_cast<unsigned char>(texto[pos]); b < 0x80) {
        const char32_t c = plegar_caracter(b);
        r.llana.push_back(c);
        if (r.con_signos) r.dura.push_back(c);
        ++pos;
        continue;
      }
      const CaracterNormalizado n = normalizar_caracter(leer_caracter(texto, pos, &pos), aleman);
      r.llana.append(n.caracteres, n.cuantos);
      if (r.con_signos) r.dura.append(n.caracteres, n.cuantos);
    }
    const Hueco hueco = hueco_hasta_la_siguiente_palabra(texto, fin);
    if (hueco.clase == ClaseDeHueco::SinMasPalabras) return;
    if (con_dura && hueco.clase == ClaseDeHueco::Dura) {
      for (size_t en_el_hueco = fin; en_el_hueco < hueco.siguiente;) {
        const char32_t c = leer_caracter(texto, en_el_hueco, &en_el_hueco);
        if (es_espacio(c)) continue;
        if (!r.con_signos) {
          r.dura.reserve(texto.size());
          r.dura = r.llana;
          r.con_signos = true;
        }
        const CaracterNormalizado n = normalizar_caracter(c, aleman);
        r.dura.append(n.caracteres, n.cuantos);
      }
    }
    if (hueco.clase != ClaseDeHueco::Junta) {
      r.llana.push_back(U' ');
      if (r.con_signos) r.dura.push_back(U' ');
    }
    pos = hueco.siguiente;
  }
}

}  // namespace

// ---- The table ----

void ParesDeEstado::insertar(ParDeEstado par) {
  if (cuantos_ == 0) {
    uno_ = par;
    cuantos_ = 1;
    return;
  }
  if (cuantos_ == 1) {
    muchos_.reserve(2);
    muchos_.push_back(uno_);
  }
  const auto sitio = std::lower_bound(muchos_.begin(), muchos_.end(), par.caracter,
                                      [](const ParDeEstado& p, char32_t x) { return p.caracter < x; });
  muchos_.insert(sitio, par);
  ++cuantos_;
}

uint32_t TablaDeTerminos::paso(uint32_t estado, char32_t c) const noexcept {
  if (estado == 0 && c < 128) return raiz[c];
  const ParesDeEstado& pares = estados[estado];
  if (pares.size() == 1) return pares[0].caracter == c ? pares[0].siguiente : 0;
  const auto sitio = std::lower_bound(pares.begin(), pares.end(), c,
                                      [](const ParDeEstado& p, char32_t x) { return p.caracter < x; });
  return sitio != pares.end() && sitio->caracter == c ? sitio->siguiente : 0;
}

TablaDeTerminos nueva_tabla_de_terminos() {
  TablaDeTerminos tabla;
  tabla.estados.emplace_back();
  tabla.aceptaciones.emplace_back();
  return tabla;
}

// ---- The context ----

ContextoDeTerminos::ContextoDeTerminos(ClavesDeHash claves_del_mapa)
    : entradas_(std::make_shared<std::vector<EntradaDeTermino>>()),
      primeras_palabras_(std::make_shared<MapaDePrimerasPalabras>(
          nuevo_mapa<std::string, std::vector<uint64_t>>(claves_del_mapa))),
      tabla_(std::make_shared<TablaDeTerminos>(nueva_tabla_de_terminos())) {}

bool es_termino_fiable(std::string_view texto, std::string_view ultima_palabra) noexcept {
  // A long last word answers at once, and a letter in lower case as soon as it is met.
  if (contar_caracteres(ultima_palabra) >= 4) return true;
  size_t letras = 0;
  for (size_t pos = 0; pos < texto.size();) {
    const char32_t c = leer_caracter(texto, pos, &pos);
    if (es_caracter_minuscula(c)) return false;
    letras += es_letra(c);
  }
  return letras >= 2;
}

ContextoDeTerminos nuevo_contexto_de_terminos(ClavesDeHash claves_del_mapa) {
  return ContextoDeTerminos(claves_del_mapa);
}

namespace {

// The buffers of a term's forms, kept from one term to the next by a caller preparing many.
struct FormasDeUnTermino {
  FormasEscritas llanas;
  FormasEscritas alemanas;
};

// `palabras_plegadas` of a text of ASCII bytes alone, into the empty `palabras`: a term is a
// few short words, gathered on the stack in one walk and made into the list once. False, with
// `palabras` left empty, for a text with another byte or too long for the stack.
bool palabras_plegadas_ascii(std::string_view texto, std::vector<std::string>& palabras) {
  PlegadasAscii plegadas;
  if (!plegar_palabras_ascii(texto, plegadas)) return false;
  palabras.reserve(plegadas.cuantas);
  for (size_t k = 0; k < plegadas.cuantas; ++k) palabras.emplace_back(plegadas.palabra(k));
  return true;
}

// `preparar_termino` on the context's members, with the forms written into `formas`; with
// none, the trie is not touched.
void preparar_con_formas(std::vector<std::string>& rechazados, std::shared_ptr<std::vector<EntradaDeTermino>>& entradas_c,
                         std::shared_ptr<MapaDePrimerasPalabras>& primeras_palabras,
                         std::shared_ptr<TablaDeTerminos>& tabla_c, std::string_view texto, FormasDeUnTermino* formas) {
  std::vector<std::string> palabras;
  if (!palabras_plegadas_ascii(texto, palabras)) palabras = palabras_plegadas(texto);
  if (palabras.empty() || (palabras.size() == 1 && contar_caracteres(palabras[0]) < 2)) {
    rechazados.emplace_back(texto);
    return;
  }
  EntradaDeTermino entrada;
  entrada.corta = palabras.size() == 1 && contar_caracteres(palabras[0]) == 2;
  entrada.fiable = es_termino_fiable(texto, palabras.back());
  entrada.texto = std::string(texto);
  std::string primera = palabras.front();
  entrada.palabras = std::move(palabras);

  std::vector<EntradaDeTermino>& entradas = propio(entradas_c);
  if (entradas.size() >= kMaximoDeUnIndice) parar_el_motor("demasiados términos para índices de 32 bits");
  const auto indice = static_cast<uint32_t>(entradas.size());
  entradas.push_back(std::move(entrada));

  propio(primeras_palabras)[std::move(primera)].push_back(indice);
  if (formas == nullptr) return;

  // The plain forms first, then those with the hard gaps' punctuation (a German form only
  // where it differs): each form of each kind comes from one walk of the term.
  TablaDeTerminos& tabla = propio(tabla_c);
  const FormasEscritas& llanas = formas->llanas;
  escribir_formas(texto, false, true, formas->llanas);
  const FormasEscritas* alemanas = nullptr;
  if (tiene_dieresis(texto)) {
    escribir_formas(texto, true, true, formas->alemanas);
    alemanas = &formas->alemanas;
  }
  if (!llanas.llana.empty()) insertar_forma(tabla, llanas.llana, indice);
  if (alemanas && !alemanas->llana.empty() && (llanas.llana.empty() || alemanas->llana != llanas.llana))
    insertar_forma(tabla, alemanas->llana, indice);
  if (llanas.con_signos) {
    insertar_forma(tabla, llanas.dura, indice);
    if (alemanas && alemanas->dura != llanas.dura) insertar_forma(tabla, alemanas->dura, indice);
  }
}

}  // namespace

bool plegar_palabras_ascii(std::string_view texto, PlegadasAscii& r) noexcept {
  r.cuantas = 0;
  const size_t m = texto.size();
  if (m > PlegadasAscii::kCabida) return false;
  const auto* const d = reinterpret_cast<const unsigned char*>(texto.data());
  size_t n = 0, cuantas = 0;
  for (size_t pos = 0; pos < m;) {
    if (d[pos] >= 0x80) return false;
    if (!es_alfanumerico_ascii(d[pos])) {
      ++pos;
      continue;
    }
    // A byte from 0x80 ends the word and is met again above.
    while (pos < m) {
      const unsigned char b = d[pos];
      if (es_alfanumerico_ascii(b)) {
        r.letras[n++] = a_minuscula_ascii(static_cast<char>(b));
        ++pos;
      } else if ((b == '\'' || b == '-') && pos + 1 < m && es_alfanumerico_ascii(d[pos + 1])) {
        ++pos;
      } else {
        break;
      }
    }
    r.fines[cuantas++] = static_cast<uint16_t>(n);
  }
  r.cuantas = cuantas;
  return true;
}

void preparar_termino(ContextoDeTerminos& contexto, std::string_view texto) {
  FormasDeUnTermino formas;
  preparar_con_formas(contexto.rechazados_, contexto.entradas_, contexto.primeras_palabras_, contexto.tabla_, texto,
                      &formas);
}

void preparar_terminos(ContextoDeTerminos& contexto, std::span<const std::string> textos) {
  size_t bytes = 0;
  for (const std::string& t : textos) bytes += t.size();
  reservar_terminos(contexto, textos.size(), bytes);
  FormasDeUnTermino formas;
  for (const std::string& t : textos)
    preparar_con_formas(contexto.rechazados_, contexto.entradas_, contexto.primeras_palabras_, contexto.tabla_, t,
                        &formas);
}

void preparar_terminos_por_palabras(ContextoDeTerminos& contexto, std::span<const std::string> textos) {
  std::vector<EntradaDeTermino>& entradas = propio(contexto.entradas_);
  entradas.reserve(entradas.size() + textos.size());
  for (const std::string& t : textos) preparar_termino_por_palabras(contexto, t);
}

void preparar_termino_por_palabras(ContextoDeTerminos& contexto, std::string_view texto) {
  preparar_con_formas(contexto.rechazados_, contexto.entradas_, contexto.primeras_palabras_, contexto.tabla_, texto,
                      nullptr);
}

void reservar_terminos(ContextoDeTerminos& contexto, size_t terminos, size_t bytes) {
  std::vector<EntradaDeTermino>& entradas = propio(contexto.entradas_);
  entradas.reserve(entradas.size() + terminos);
  // A term's plain form has about a character per byte, each a new state at most.
  TablaDeTerminos& tabla = propio(contexto.tabla_);
  tabla.estados.reserve(tabla.estados.size() + bytes);
  tabla.aceptaciones.reserve(tabla.aceptaciones.size() + bytes);
}

// ---- Comparison forms ----

std::u32string forma_de_comparacion(std::string_view texto, bool aleman) {
  FormasEscritas r;
  escribir_formas(texto, aleman, false, r);
  return std::move(r.llana);
}

std::vector<std::u32string> formas_de_comparacion(std::string_view texto) {
  std::vector<std::u32string> formas;
  std::u32string llana = forma_de_comparacion(texto, false);
  if (!llana.empty()) formas.push_back(std::move(llana));
  if (tiene_dieresis(texto)) {
    std::u32string alemana = forma_de_comparacion(texto, true);
    if (!alemana.empty() && (formas.empty() || alemana != formas.front())) formas.push_back(std::move(alemana));
  }
  return formas;
}

// ---- The search ----

namespace {

// One word to walk from one state.
struct Marco {
  uint32_t estado;
  size_t inicio;
};

// The depth-first walk over the words of a text, on an explicit stack so that a text of
// thousands of joined words cannot exhaust the thread's stack. The paths are taken in
// the same order as a recursive walk would take them.
//
// Two paths can reach the same word in the same state only across a word that gives no
// character (marks only); what the second would find the first already offered, and `mejor`
// only takes strictly longer matches, so from the first such word on, each (state, word)
// is walked once. That keeps a text of many such words from multiplying the paths.
class BusquedaDeTermino {
 public:
  BusquedaDeTermino(const TablaDeTerminos& tabla, std::string_view texto, const std::vector<EntradaDeTermino>& entradas,
                    CoincidenciaDeTermino& mejor)
      : tabla_(tabla), texto_(texto), entradas_(entradas), mejor_(mejor) {}

  void correr(Marco primero) {
    Marco marco = primero;
    while (true) {
      const bool ya_visto = recordar_ && !vistos_.insert({marco.inicio, marco.estado}).second;
      if (!ya_visto) recorrer(marco);
      if (pendientes_.empty()) return;
      marco = pendientes_.back();
      pendientes_.pop_back();
    }
  }

 private:
  void recorrer(Marco marco) {
    const size_t fin = fin_de_palabra(texto_, marco.inicio);
    uint32_t estado = marco.estado;
    bool dio_caracteres = false;
    for (size_t pos = marco.inicio; pos < fin;) {
      if (pos != marco.inicio) probar_plural(estado, texto_.substr(pos, fin - pos), fin);
      const CaracterNormalizado n = normalizar_caracter(leer_caracter(texto_, pos, &pos), false);
      for (uint8_t i = 0; i < n.cuantos; ++i) {
        estado = tabla_.paso(estado, n.caracteres[i]);
        if (estado == 0) return;
      }
      dio_caracteres = dio_caracteres || n.cuantos > 0;
    }
    if (!dio_caracteres) recordar_ = true;
    if (const auto& t = tabla_.aceptaciones[estado]) ofrecer(*t, fin);

    const Hueco hueco = hueco_hasta_la_siguiente_palabra(texto_, fin);
    if (hueco.clase == ClaseDeHueco::SinMasPalabras) return;
    if (hueco.clase == ClaseDeHueco::Dura) {
      if (const uint32_t tras_el_hueco = cruzar_hueco_duro(estado, fin, hueco.siguiente); tras_el_hueco != 0)
        pendientes_.push_back({tras_el_hueco, hueco.siguiente});
      return;
    }
    // Pushed in reverse: the space path is walked to its end before the joined one.
    if (estado != 0 && se_une_sin_espacio(hueco, marco.inicio, fin)) pendientes_.push_back({estado, hueco.siguiente});
    if (const uint32_t tras_el_espacio = tabla_.paso(estado, U' '); tras_el_espacio != 0)
      pendientes_.push_back({tras_el_espacio, hueco.siguiente});
  }

  // A hard gap is crossed only along a term that holds the same characters there (spaces
  // aside) followed by a space, and never over a blank line: the state beyond it, or 0.
  uint32_t cruzar_hueco_duro(uint32_t estado, size_t desde, size_t hasta) const {
    bool con_signos = false;
    size_t saltos = 0;
    for (size_t pos = desde; pos < hasta;) {
      const char32_t c = leer_caracter(texto_, pos, &pos);
      if (c == U'\n' && ++saltos > 1) return 0;
      if (es_espacio(c)) continue;
      const CaracterNormalizado n = normalizar_caracter(c, false);
      for (uint8_t i = 0; i < n.cuantos; ++i) {
        estado = tabla_.paso(estado, n.caracteres[i]);
        if (estado == 0) return 0;
      }
      con_signos = true;
    }
    return con_signos ? tabla_.paso(estado, U' ') : 0;
  }

  void probar_plural(uint32_t estado, std::string_view resto, size_t fin) {
    if (resto.size() > 2 || !es_final_de_plural(resto)) return;
    const auto& t = tabla_.aceptaciones[estado];
    if (t && *t < entradas_.size() && entradas_[*t].fiable) ofrecer(*t, fin);
  }

  void ofrecer(uint64_t indice, size_t fin) {
    if (!mejor_.hallada || mejor_.fin < fin) mejor_ = {true, indice, fin};
  }

  // A joining gap always; a soft one between a digit and a non-digit of two words of two
  // characters or more, so AB12 is read in AB 12 but AB CD never as ABCD.
  bool se_une_sin_espacio(Hueco hueco, size_t inicio, size_t fin) const {
    if (hueco.clase == ClaseDeHueco::Junta) return true;
    if (hueco.clase != ClaseDeHueco::Suave) return false;
    const size_t siguiente_fin = fin_de_palabra(texto_, hueco.siguiente);
    if (contar_caracteres(texto_.substr(inicio, fin - inicio)) < 2 ||
        contar_caracteres(texto_.substr(hueco.siguiente, siguiente_fin - hueco.siguiente)) < 2)
      return false;
    return une_cifra_y_letra(texto_, inicio, fin, hueco.siguiente);
  }

  const TablaDeTerminos& tabla_;
  std::string_view texto_;
  const std::vector<EntradaDeTermino>& entradas_;
  CoincidenciaDeTermino& mejor_;
  std::vector<Marco> pendientes_;  // allocated only when a path goes on past its first word
  bool recordar_ = false;
  std::set<std::pair<size_t, uint32_t>> vistos_;
};

}  // namespace

void buscar_termino_desde(const TablaDeTerminos& tabla, std::string_view texto, uint32_t estado, size_t inicio,
                          const std::vector<EntradaDeTermino>& entradas, CoincidenciaDeTermino& mejor) {
  if (estado >= tabla.estados.size()) return;
  BusquedaDeTermino(tabla, texto, entradas, mejor).correr({estado, inicio});
}

CoincidenciaDeTermino buscar_termino(const ContextoDeTerminos& contexto, std::string_view texto, size_t inicio) {
  CoincidenciaDeTermino mejor;
  buscar_termino_desde(contexto.tabla(), texto, 0, inicio, contexto.entradas(), mejor);
  return mejor;
}

bool es_final_de_plural(std::string_view resto) noexcept {
  return resto == "s" || resto == "S" || resto == "es" || resto == "ES" || resto == "Es";
}

bool une_cifra_y_letra(std::string_view texto, size_t inicio, size_t fin, size_t siguiente) noexcept {
  bool ultimo_digito = false;
  for (size_t pos = fin; pos > inicio;) {
    const char32_t c = leer_caracter_anterior(texto, pos, &pos);
    if (!es_marca(c)) {
      ultimo_digito = es_digito(c);
      break;
    }
  }
  size_t despues;
  return ultimo_digito != es_digito(leer_caracter(texto, siguiente, &despues));
}

// ---- Column types ----

namespace {
constexpr std::array<std::string_view, 8> kNombresDeTipo = {
    "persona", "empresa", "direccion", "correo", "telefono", "referencia", "termino", "no_usar"};
}  // namespace

std::string_view nombre_del_tipo_de_columna(TipoDeColumna tipo) noexcept {
  const auto i = static_cast<size_t>(tipo);
  return i < kNombresDeTipo.size() ? kNombresDeTipo[i] : std::string_view();
}

std::optional<TipoDeColumna> tipo_de_columna_por_nombre(std::string_view nombre) noexcept {
  for (size_t i = 0; i < kNombresDeTipo.size(); ++i) {
    if (kNombresDeTipo[i] == nombre) return static_cast<TipoDeColumna>(i);
  }
  return std::nullopt;
}

uint8_t nombre_de_tipo_de_columna(std::string_view nombre) noexcept {
  const std::optional<TipoDeColumna> tipo = tipo_de_columna_por_nombre(nombre);
  if (!tipo || *tipo == TipoDeColumna::NoUsar) return 0;
  return static_cast<uint8_t>(*tipo) + 1;
}

}  // namespace motor
