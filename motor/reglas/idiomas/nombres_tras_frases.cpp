#include "motor/reglas/idiomas/nombres_tras_frases.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/reglas/idiomas/frases_desde_token.h"
#include "motor/reglas/idiomas/nombres_tras_tratamiento.h"
#include "motor/reglas/idiomas/rachas_de_nombre.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/numeracion_de_palabras.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr std::string_view kHuecoSimple[] = {" "};
constexpr std::string_view kHuecosConPunto[] = {" ", ". ", ".  ", ".: ", ": ", ".- "};

std::string_view ficha(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept {
  return texto.substr(fichas[i].inicio, fichas[i].fin - fichas[i].inicio);
}

std::string_view sin_puntos_finales(std::string_view w) noexcept {
  while (!w.empty() && w.back() == '.') w.remove_suffix(1);
  return w;
}

// At least two letters and no small letter: a word written in capitals (a heading, a code).
bool en_mayusculas(std::string_view w) noexcept {
  size_t letras = 0;
  for (size_t p = 0, sig; p < w.size(); p = sig) {
    const char32_t c = leer_caracter(w, p, &sig);
    if (es_caracter_minuscula(c)) return false;
    if (es_letra(c)) ++letras;
  }
  return letras >= 2;
}

// Street words, field words and the capitalised nouns of letters that no name holds.
bool palabra_de_calle_o_de_formulario(std::string_view w) noexcept {
  return buscar_plegado_en_lista_velada(datos::vias_que_no_son_nombre, w) ||
         buscar_plegado_en_lista_velada(datos::vocabulario_que_no_es_nombre, w) ||
         buscar_plegado_en_lista_velada(datos::mayusculas_que_no_son_nombre, w);
}

bool palabra_vetada(std::string_view w) noexcept {
  return palabra_en_tabla(datos::huellas_que_no_abren_nombre, w) || palabra_en_tabla(datos::huellas_de_palabras_genericas, w);
}

bool en_tabla_fija(std::string_view plegada, unsigned numero) noexcept {
  const std::string_view una[] = {plegada};
  const FrasesEnLosExtremos f = buscar_en_tabla_fija(una, numero);
  return f.al_principio || f.al_final;
}

}  // namespace

TablaFiltrada::TablaFiltrada(const TablaDeFrasesDeTokens& t) noexcept
    : tabla(&t), primeras(datos::filtro_de_primeras_palabras(t.entradas.datos)), entradas(t) {}

namespace {

// The first token whose start is not before v, as std::lower_bound over the whole list
// answers, sought in steps that double from token `desde`: the spans a rule just read start
// a token or two after the phrase, and the list is the whole text's.
size_t primera_ficha_desde(std::span<const TramoDePalabra> palabras, uint64_t v, size_t desde) noexcept {
  const auto antes = [](const TramoDePalabra& p, uint64_t x) { return p.inicio < x; };
  desde = std::min(desde, palabras.size());
  if (desde > 0 && palabras[desde - 1].inicio >= v)
    return static_cast<size_t>(std::lower_bound(palabras.begin(), palabras.end(), v, antes) - palabras.begin());
  // Every token before `bajo` starts before v; token `alto` (or the end) does not.
  size_t bajo = desde, alto = desde, paso = 1;
  while (alto < palabras.size() && palabras[alto].inicio < v) {
    bajo = alto + 1;
    alto = bajo + paso;
    paso *= 2;
  }
  alto = std::min(alto, palabras.size());
  return static_cast<size_t>(std::lower_bound(palabras.begin() + bajo, palabras.begin() + alto, v, antes) -
                             palabras.begin());
}

// `sin_don_al_principio` with the index of the first token not before the span's start.
void sin_don_en(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t m, Tramo& tramo) noexcept {
  if (m >= palabras.size()) return;
  const TramoDePalabra& d = palabras[m];
  if (d.inicio != tramo.inicio || d.fin - d.inicio != 1 || texto[d.inicio] != 'D') return;
  if (m + 1 == palabras.size() || palabras[m + 1].fin > tramo.fin || texto.substr(d.fin, 2) != ". ") return;
  tramo.inicio = palabras[m + 1].inicio;
}

}  // namespace

void sin_don_al_principio(std::string_view texto, std::span<const TramoDePalabra> palabras, Tramo& tramo) noexcept {
  const auto m = std::lower_bound(palabras.begin(), palabras.end(), tramo.inicio,
                                  [](const TramoDePalabra& p, uint64_t v) { return p.inicio < v; });
  sin_don_en(texto, palabras, static_cast<size_t>(m - palabras.begin()), tramo);
}

void sin_don_al_principio(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t desde,
                          Tramo& tramo) noexcept {
  sin_don_en(texto, palabras, primera_ficha_desde(palabras, tramo.inicio, desde), tramo);
}

namespace {

constexpr size_t kTramosVistosAtras = 16;

// The longest word whose first-word bit the walk over the text works out without its memo.
constexpr size_t kPrimeraSinMemoria = 4;

// The fewest tokens for which the walk over the text joins its tables' first-byte filters:
// joining them costs about what asking the tables one by one costs for this many tokens.
constexpr size_t kFichasParaUnirLosFiltros = 128;

// For each first-word bit, the tables (bit k for the k-th) whose first-word filter holds it
// or that have none.
void tablas_por_primera_palabra(std::initializer_list<const TablaFiltrada*> tablas, uint8_t (&por_primera)[1024]) noexcept {
  std::memset(por_primera, 0, sizeof por_primera);
  unsigned k = 0;
  for (const TablaFiltrada* t : tablas) {
    const auto b = static_cast<uint8_t>(1u << k++);
    if (t->primeras == nullptr) {
      for (uint8_t& p : por_primera) p |= b;
      continue;
    }
    for (size_t w = 0; w < 1024 / 64; ++w)
      for (uint64_t m = t->primeras[w]; m != 0; m &= m - 1) por_primera[64 * w + static_cast<size_t>(__builtin_ctzll(m))] |= b;
  }
}

// The spans a rule of pass A appended from index l0 on lose those cut short before a
// capitalised word, those that repeat a span already
// there (a shorter phrase ending the same way reads the same name: "an Herrn" and "Herrn")
// and those read past a small-letter name particle or a capitalised word after the phrase,
// whose first token after it is `tras_la_frase` ("Herrn von Stein" gives no "Stein": the
// particle belongs to the name, which the language pass reads whole).
void depurar_nombres_nuevos(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t tras_la_frase,
                            size_t l0, std::vector<Tramo>& tramos) {
  size_t escritos = l0;
  for (size_t k = l0; k < tramos.size(); ++k) {
    const uint64_t inicio_leido = tramos[k].inicio;
    const size_t m_leido = primera_ficha_desde(palabras, inicio_leido, tras_la_frase);
    sin_don_en(texto, palabras, m_leido, tramos[k]);
    const Tramo t = tramos[k];
    bool repetido = false;
    for (size_t v = escritos, vistos = 0; v-- > 0 && vistos < kTramosVistosAtras; ++vistos)
      if (tramos[v].inicio == t.inicio && tramos[v].fin == t.fin && tramos[v].categoria == t.categoria) {
        repetido = true;
        break;
      }
    // The span's first token, sought again only when "D." was taken off its start.
    const size_t m = t.inicio == inicio_leido ? m_leido : primera_ficha_desde(palabras, t.inicio, tras_la_frase);
    bool saltada = false;
    if (m < palabras.size() && palabras[m].inicio == t.inicio) {
      const size_t inicio = m;
      for (size_t k = tras_la_frase; k < inicio && !saltada; ++k) {
        const std::string_view w = texto.substr(palabras[k].inicio, palabras[k].fin - palabras[k].inicio);
        if (w.empty()) continue;
        if (es_minuscula_ascii(static_cast<unsigned char>(w[0]))) {
          saltada = es_particula_de_nombre(w);
        } else {
          // A degree title or an abbreviation may stand between phrase and name; a
          // capitalised word may not ("on behalf of Construcciones Aldama" is no "Aldama").
          const bool abreviada = w.size() <= 5 && byte_tras_la_palabra(texto, palabras[k]) == '.';
          saltada = !abreviada && !es_tratamiento(w) && es_palabra_capitalizada(w);
        }
      }
    }
    // A name read that stops right before another capitalised word of its line ("Yann" of
    // "Yann Le Goff") is cut short: the language pass reads it whole.
    const size_t e = primera_ficha_desde(palabras, t.fin, m);
    const auto tras = [&] { return texto.substr(palabras[e].inicio, palabras[e].fin - palabras[e].inicio); };
    const bool cortado = e < palabras.size() && palabras[e].inicio == t.fin + 1 && texto[t.fin] == ' ' &&
                         es_palabra_capitalizada(tras());
    if (!repetido && !saltada && !cortado) tramos[escritos++] = t;
  }
  tramos.resize(escritos);
}

}  // namespace

bool es_nombre_de_persona_dudoso(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t primera,
                                 size_t ultima) {
  if (primera > ultima || ultima >= fichas.size()) return true;
  std::vector<std::string> plegadas;
  size_t hasta = ultima;
  if (ultima + 1 < fichas.size() && texto.substr(fichas[ultima].fin, fichas[ultima + 1].inicio - fichas[ultima].fin) == " ")
    hasta = ultima + 1;
  for (size_t t = primera; t <= hasta; ++t) plegadas.push_back(std::string(recortar_espacios(plegar_a_palabras(ficha(texto, fichas, t)))));
  if (palabra_en_tabla(datos::huellas_que_no_abren_nombre, plegadas[0])) return true;
  std::vector<std::string_view> vistas(plegadas.begin(), plegadas.end());
  const FrasesEnLosExtremos organismo = buscar_en_tabla_fija(vistas, 1);
  if (organismo.al_principio) return true;
  // A legal form right after the name: the name is a company's.
  if (hasta > ultima && es_forma_juridica(ficha(texto, fichas, hasta))) return true;
  for (size_t t = 0; t + primera <= ultima; ++t)
    if (en_tabla_fija(plegadas[t], 1)) return true;
  return false;
}

void nombres_tras_frases_en_palabra(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                                    const TablaDeFrasesDeTokens& a, const TablaDeFrasesDeTokens& b,
                                    const TablaDeFrasesDeTokens& c, std::vector<Tramo>& tramos) {
  nombres_tras_frases_en_palabra(texto, palabras, i, TablaFiltrada(a), TablaFiltrada(b), TablaFiltrada(c), tramos);
}

void nombres_tras_frases_en_palabra(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                                    const TablaFiltrada& a, const TablaFiltrada& b, const TablaFiltrada& c,
                                    std::vector<Tramo>& tramos) {
  if (i >= palabras.size()) return;
  nombres_tras_frases_en_palabra(texto, palabras, i, FiltroDeFicha(ficha(texto, palabras, i)), a, b, c, tramos);
}

void nombres_tras_frases_en_palabra(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                                    const FiltroDeFicha& filtro, const TablaFiltrada& a, const TablaFiltrada& b,
                                    const TablaFiltrada& c, std::vector<Tramo>& tramos) {
  nombres_tras_frases_en_palabra(texto, palabras, i, filtro, a, b, c, tramos, nullptr);
}

void nombres_tras_frases_en_palabra(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                                    const FiltroDeFicha& filtro, const TablaFiltrada& a, const TablaFiltrada& b,
                                    const TablaFiltrada& c, std::vector<Tramo>& tramos,
                                    MemoriaDeNombresTrasTratamiento* memoria) {
  if (i >= palabras.size()) return;
  const std::string_view w = ficha(texto, palabras, i);
  size_t l0 = tramos.size();
  if (filtro.pasa(*a.tabla, a.primeras, w)) {
    const FraseEncontrada f = nombre_tras_frase_de_tratamiento_filtrada(texto, palabras, i, a, tramos, memoria);
    if (tramos.size() > l0) depurar_nombres_nuevos(texto, palabras, f.encontrada ? f.siguiente : i + 1, l0, tramos);
  }
  l0 = tramos.size();
  if (filtro.pasa(*b.tabla, b.primeras, w)) {
    const FraseEncontrada f = frase_desde_token_con_tratamientos({b.tabla, texto, palabras, &b.entradas}, i);
    if (f.encontrada) {
      const std::span<const std::string_view> huecos =
          f.tipo() == 1 ? std::span<const std::string_view>(kHuecosConPunto) : std::span<const std::string_view>(kHuecoSimple);
      if (memoria != nullptr && memoria->es_de(texto, palabras))
        memoria->nombre_tras_tratamiento(i, f.siguiente, 3, 1, huecos, true, tramos);
      else
        nombre_tras_tratamiento(texto, palabras, i, f.siguiente, 3, 1, huecos, true, tramos);
      if (tramos.size() > l0) depurar_nombres_nuevos(texto, palabras, f.siguiente, l0, tramos);
    }
  }
  l0 = tramos.size();
  if (filtro.pasa(*c.tabla, c.primeras, w)) {
    // Each rule's new spans are checked against the end of its phrase.
    const FraseEncontrada f = nombre_tras_frase_de_cierre(texto, palabras, i, c, tramos, memoria);
    if (tramos.size() > l0) depurar_nombres_nuevos(texto, palabras, f.encontrada ? f.siguiente : i + 1, l0, tramos);
  }
}

void nombres_tras_frases_en_el_texto(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                     const TablaDeFrasesDeTokens& a, const TablaDeFrasesDeTokens& b,
                                     const TablaDeFrasesDeTokens& c, const TablaDeFrasesDeTokens& comprobada,
                                     std::vector<Tramo>& tramos) {
  nombres_tras_frases_en_el_texto(texto, palabras, a, b, c, comprobada, tramos, nullptr);
}

void nombres_tras_frases_en_el_texto(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                     const TablaDeFrasesDeTokens& a, const TablaDeFrasesDeTokens& b,
                                     const TablaDeFrasesDeTokens& c, const TablaDeFrasesDeTokens& comprobada,
                                     std::vector<Tramo>& tramos, MemoriaDeNombresTrasTratamiento* memoria) {
  const TablaFiltrada fa(a), fb(b), fc(c), fcomprobada(comprobada);
  // Pass B runs after the whole of pass A; the tokens its table lets through are kept from
  // the one reading of each token's filter, with their first-word bits.
  std::vector<std::pair<size_t, int>> para_el_pase_b;
  const auto una_a_una = [&](std::string_view w) {
    if (w.empty()) return 0u;
    const FiltroDeFicha f(w);
    return (f.pasa(*fa.tabla, w) ? 1u : 0u) | (f.pasa(*fb.tabla, w) ? 2u : 0u) | (f.pasa(*fc.tabla, w) ? 4u : 0u) |
           (f.pasa(*fcomprobada.tabla, w) ? 8u : 0u);
  };
  RespuestasDePalabrasCortas<uint16_t> bits(texto);
  MemoriaDeNombresTrasTratamiento* const de_la_pasada =
      memoria != nullptr && memoria->es_de(texto, palabras) ? memoria : nullptr;
  // The first-word bit of token i, worked out as FiltroDeFicha::primera_pasa would, and kept
  // in the run's memo by token, which the walks of the other languages then read. A word
  // asked again by its bytes (`por_sus_bytes`) is looked up in the walk's memo, but for a short
  // word, whose bit costs less than the look.
  const auto primera_de = [&](size_t i, std::string_view w, bool por_sus_bytes) __attribute__((always_inline)) {
    uint16_t* const guardada = de_la_pasada != nullptr ? &de_la_pasada->primera_palabra(i) : nullptr;
    if (guardada != nullptr && *guardada != MemoriaDeNombresTrasTratamiento::kPrimeraPorSaber) return int{*guardada};
    const int primera = !por_sus_bytes || w.size() <= kPrimeraSinMemoria
                            ? static_cast<int>(bit_de_primera_palabra(w))
                            : bits.de(palabras[i].inicio, palabras[i].inicio + w.size(),
                                      [&] { return static_cast<uint16_t>(bit_de_primera_palabra(w)); });
    if (guardada != nullptr) *guardada = static_cast<uint16_t>(primera);
    return primera;
  };
  // Whether a table of the set `pasan` has a first-word filter, which then needs the bit.
  const auto pide_la_primera = [&](unsigned pasan) __attribute__((always_inline)) {
    const auto con_filtro = [&](unsigned bit, const TablaFiltrada& t) { return (pasan & bit) != 0 && t.primeras != nullptr; };
    return con_filtro(1u, fa) || con_filtro(2u, fb) || con_filtro(4u, fc) || con_filtro(8u, fcomprobada);
  };
  // Of the set `pasan`, those whose first-word filter, if they have one, holds the bit: 1 for
  // some table of pass A (the first three), 8 for pass B's, each asked up to the first that
  // holds it.
  const auto con_la_primera = [&](unsigned pasan, int primera) __attribute__((always_inline)) {
    const auto pasa = [&](unsigned bit, const TablaFiltrada& t) {
      return (pasan & bit) != 0 &&
             (t.primeras == nullptr || primera_palabra_en_filtro(t.primeras, static_cast<unsigned>(primera)));
    };
    return (pasa(1u, fa) || pasa(2u, fb) || pasa(4u, fc) ? 1u : 0u) | (pasa(8u, fcomprobada) ? 8u : 0u);
  };
  // Pass A at token i when `tablas` (as `con_la_primera` answers) names some table of it, and
  // the token kept for pass B when it names that one.
  const auto leer = [&](size_t i, std::string_view w, unsigned tablas, int primera) __attribute__((always_inline)) {
    if ((tablas & 1u) != 0) {
      // The filter `cuales` would have made, with the bit already worked out.
      const FiltroDeFicha filtro(w);
      filtro.primera = primera;
      nombres_tras_frases_en_palabra(texto, palabras, i, filtro, fa, fb, fc, tramos, memoria);
    }
    if ((tablas & 8u) != 0) para_el_pase_b.emplace_back(i, primera);
  };
  // The walk, the same with the four tables' filters joined (`filtros`, kUnidos) or with each
  // table's own, which give the same sets.
  const auto recorrer = [&](const TablasQueDejanPasar* filtros, auto unidos) {
    constexpr bool kUnidos = decltype(unidos)::value;
    // Most tokens open with two bytes no table lets through, told before the token is read;
    // with the run's memo, from the tokens' first bytes that every language's walk shares,
    // made whatever the list's length so that the memo holds them after any walk.
    std::span<const uint16_t> aperturas;
    if (de_la_pasada != nullptr) {
      std::vector<uint16_t>& hechas = de_la_pasada->aperturas();
      if (hechas.size() != palabras.size()) hechas = TablasQueDejanPasar::aperturas(texto, palabras);
      aperturas = hechas;
    }
    // With the run's memo, the first-word bits the walks of the other languages kept turn
    // tokens away inside the scan, by the tables that hold each bit.
    const uint16_t* primeras_sabidas = nullptr;
    uint8_t por_primera[1024];
    if (kUnidos && de_la_pasada != nullptr && aperturas.size() == palabras.size() && !aperturas.empty()) {
      primeras_sabidas = de_la_pasada->primeras_palabras();
      tablas_por_primera_palabra({&fa, &fb, &fc, &fcomprobada}, por_primera);
    }
    unsigned leidas = TablasQueDejanPasar::kPorLeer;
    const auto siguiente = [&](size_t desde) {
      if constexpr (!kUnidos) {
        return desde;
      } else {
        if (primeras_sabidas != nullptr)
          return filtros->siguiente_por_aperturas(aperturas, primeras_sabidas, por_primera, desde, leidas);
        return aperturas.size() == palabras.size() && !aperturas.empty()
                   ? filtros->siguiente_por_aperturas(aperturas, desde, leidas)
                   : filtros->siguiente_que_puede_pasar(texto, palabras, desde, leidas);
      }
    };
    for (size_t i = siguiente(0); i < palabras.size(); i = siguiente(i + 1)) {
      const std::string_view w = ficha(texto, palabras, i);
      unsigned pasan;
      if constexpr (kUnidos)
        pasan = leidas != TablasQueDejanPasar::kPorLeer ? leidas : filtros->tablas_de(w);
      else
        pasan = una_a_una(w);
      if (pasan == 0) continue;
      const int primera = pide_la_primera(pasan) ? primera_de(i, w, true) : -1;
      leer(i, w, con_la_primera(pasan, primera), primera);
    }
  };
  // With the run's numbering the tables a token passes, first-word filters and all, are read
  // off its bytes alone: they are worked out once per spelling, at its first token, and every
  // later token of that spelling costs one look by its number. Per number: 0 until its first
  // token, then kSabida with the tables from bit kTablasDesde on and, below, the first-word
  // bit plus one (0: not asked); a spelling no table lets through is kSabida alone.
  constexpr uint16_t kSabida = 0x8000;
  constexpr unsigned kTablasDesde = kBitsDeLaPrimeraPalabra + 1;
  const auto por_numeros = [&](const TablasQueDejanPasar& filtros, const NumeracionDePalabras& numeracion) {
    std::vector<uint16_t> respuestas(numeracion.distintas, 0);
    uint16_t* const por_numero = respuestas.data();
    const uint32_t* const numeros = numeracion.numeros.data();
    const size_t cuantas = palabras.size();
    // The answer of token i's spelling, read at its first token.
    const auto responder = [&](size_t i, std::string_view w) {
      const unsigned pasan = filtros.tablas_de(w);
      const int primera = pasan != 0 && pide_la_primera(pasan) ? primera_de(i, w, false) : -1;
      const unsigned tablas = con_la_primera(pasan, primera);
      return tablas == 0 ? kSabida
                         : static_cast<uint16_t>(kSabida | tablas << kTablasDesde | static_cast<unsigned>(primera + 1));
    };
    const auto leer_con = [&](size_t i, std::string_view w, uint16_t r) {
      leer(i, w, (r >> kTablasDesde) & 0xFu, static_cast<int>(r & ((1u << kTablasDesde) - 1)) - 1);
    };
    // With the run's chains of the words of each spelling, the spellings are answered at their
    // first tokens, in those tokens' order, and the tokens of those some table lets through
    // are marked through their chains and read in the text's order: the other tokens are
    // not even looked at. Making the chains costs about what two looks a token cost, so they
    // are asked for only where most tokens repeat a spelling, as in any prose; a list of
    // mostly distinct words is scanned.
    const MemoriaDeNombresTrasTratamiento::PalabrasPorNumero* const cadenas =
        2 * numeracion.distintas <= cuantas ? &de_la_pasada->palabras_por_numero() : nullptr;
    if (cadenas != nullptr && cadenas->primeras.size() == numeracion.distintas && cadenas->siguientes.size() == cuantas) {
      std::vector<uint64_t> marcadas((cuantas + 63) / 64, 0);
      for (size_t m = 0; m < numeracion.distintas; ++m) {
        const size_t i = cadenas->primeras[m];
        const uint16_t r = por_numero[m] = responder(i, ficha(texto, palabras, i));
        if (r == kSabida) continue;
        for (size_t k = i; k < cuantas; k = cadenas->siguientes[k]) marcadas[k >> 6] |= uint64_t{1} << (k & 63);
      }
      for (size_t b = 0; b < marcadas.size(); ++b)
        for (uint64_t x = marcadas[b]; x != 0; x &= x - 1) {
          const size_t i = 64 * b + static_cast<size_t>(__builtin_ctzll(x));
          leer_con(i, ficha(texto, palabras, i), por_numero[numeros[i]]);
        }
      return;
    }
    for (size_t i = 0; i < cuantas; ++i) {
      // Most tokens are turned away here, in one tight loop.
      while (i < cuantas && por_numero[numeros[i]] == kSabida) ++i;
      if (i == cuantas) break;
      uint16_t& r = por_numero[numeros[i]];
      const std::string_view w = ficha(texto, palabras, i);
      if (r == 0) r = responder(i, w);
      if (r != kSabida) leer_con(i, w, r);
    }
  };
  // The joined filters answer a token in one look, but making them reads every filter bit of
  // the four tables: a short word list (a chat message) is walked without them.
  const NumeracionDePalabras* const numeracion = de_la_pasada != nullptr ? de_la_pasada->numeracion() : nullptr;
  if (palabras.size() >= kFichasParaUnirLosFiltros) {
    const TablasQueDejanPasar filtros{&fa, &fb, &fc, &fcomprobada};
    if (numeracion != nullptr && numeracion->numeros.size() == palabras.size())
      por_numeros(filtros, *numeracion);
    else
      recorrer(&filtros, std::true_type{});
  } else {
    recorrer(nullptr, std::false_type{});
  }
  for (const auto& [j, primera] : para_el_pase_b) {
    const FiltroDeFicha filtro(ficha(texto, palabras, j));
    filtro.primera = primera;
    nombre_tras_frase_comprobado(texto, palabras, j, filtro, fcomprobada, tramos, de_la_pasada);
  }
}

void nombre_tras_frase_comprobado(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t j,
                                  const TablaDeFrasesDeTokens& tabla, std::vector<Tramo>& tramos) {
  if (j >= palabras.size()) return;
  const std::string_view w = ficha(texto, palabras, j);
  const FiltroDeFicha filtro(w);
  // The first-byte filters first: the first-word filter is looked up only for a token
  // that passes them.
  if (!filtro.pasa(tabla, w)) return;
  nombre_tras_frase_comprobado(texto, palabras, j, filtro, TablaFiltrada(tabla), tramos);
}

void nombre_tras_frase_comprobado(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t j,
                                  const FiltroDeFicha& filtro, const TablaFiltrada& filtrada, std::vector<Tramo>& tramos) {
  nombre_tras_frase_comprobado(texto, palabras, j, filtro, filtrada, tramos, nullptr);
}

void nombre_tras_frase_comprobado(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t j,
                                  const FiltroDeFicha& filtro, const TablaFiltrada& filtrada,
                                  std::vector<Tramo>& tramos, MemoriaDeNombresTrasTratamiento* memoria) {
  if (j >= palabras.size()) return;
  const std::string_view w = ficha(texto, palabras, j);
  if (!filtrada.deja_pasar(filtro, w)) return;
  const size_t l0 = tramos.size();
  nombre_tras_frase_de_tratamiento_filtrada(texto, palabras, j, filtrada, tramos, memoria);
  if (tramos.size() == l0) return;
  const Tramo t = tramos[l0];
  // The tokens are in text order, without overlaps: their starts and their ends ascend.
  const auto m_it = palabras.begin() + static_cast<std::ptrdiff_t>(primera_ficha_desde(palabras, t.inicio, j));
  if (m_it == palabras.end() || m_it->inicio != t.inicio) return;
  const auto e_it = std::lower_bound(m_it, palabras.end(), t.fin, [](const TramoDePalabra& p, uint64_t v) { return p.fin < v; });
  if (e_it == palabras.end() || e_it->fin != t.fin) return;
  const size_t m = static_cast<size_t>(m_it - palabras.begin()), e = static_cast<size_t>(e_it - palabras.begin());
  auto quitar = [&] { tramos.resize(l0); };

  std::vector<std::string_view> contables;
  for (size_t k = m; k <= e; ++k) {
    const std::string_view w = ficha(texto, palabras, k);
    if (!es_particula_de_nombre(w)) contables.push_back(w);
  }
  const bool cifra_despues = e + 1 < palabras.size() &&
                             coincide_con_espacios_flexibles(texto.substr(palabras[e].fin, palabras[e + 1].inicio - palabras[e].fin), " ") &&
                             es_cifra_ascii(texto[palabras[e + 1].inicio]);
  if (cifra_despues) return quitar();
  const std::string_view primera = ficha(texto, palabras, m);
  if (es_tratamiento(primera) && !buscar_plegado_en_lista_velada(datos::tratamientos_que_son_nombres, sin_puntos_finales(primera)))
    return quitar();
  for (std::string_view w : contables)
    if (palabra_de_calle_o_de_formulario(sin_puntos_finales(w))) return quitar();
  if (es_nombre_de_persona_dudoso(texto, palabras, m, e)) return quitar();
  for (size_t k = m; k <= e; ++k) {
    const std::string plegada(recortar_espacios(plegar_a_palabras(ficha(texto, palabras, k))));
    if (palabra_en_tabla(datos::huellas_de_paradas_de_nombre, plegada)) return quitar();
    if (en_tabla_fija(plegada, 0) || en_tabla_fija(plegada, 2) || en_tabla_fija(plegada, 1)) return quitar();
  }
  for (std::string_view w : contables)
    if (palabra_vetada(w) || en_mayusculas(w)) return quitar();
  for (size_t k = m; k <= e; ++k) {
    const std::string plegada(recortar_espacios(plegar_a_palabras(ficha(texto, palabras, k))));
    if (en_tabla_fija(plegada, 3)) return quitar();
  }
  if (contables.size() < 2) quitar();
}

}  // namespace motor
