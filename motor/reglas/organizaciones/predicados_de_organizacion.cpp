#include "motor/reglas/organizaciones/predicados_de_organizacion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/letras_ascii.h"
#include "motor/texto/plegado.h"
#include "motor/reglas/organizaciones/pieza_corta_sin_puntos.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion_interno.h"
#include "motor/texto/pruebas_de_caracteres.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace motor {

// ---- Shared pieces ----

namespace organizacion {

std::string_view recortar_final(std::string_view texto) noexcept {
  size_t fin = texto.size();
  while (fin > 0) {
    size_t inicio;
    if (!es_espacio(leer_caracter_anterior(texto, fin, &inicio))) break;
    fin = inicio;
  }
  return texto.substr(0, fin);
}

std::vector<std::string_view> piezas_entre_espacios(std::string_view texto) {
  std::vector<std::string_view> piezas;
  // Names and phrases are a few words: room for them at once, not grown word by word.
  piezas.reserve(8);
  piezas_entre_espacios(texto, piezas);
  return piezas;
}

namespace {

// Per byte: whether it may be, or begin, white space: an ASCII space or control from U+0009
// to U+000D, or the first byte of a longer character, which is decoded. The other bytes, most
// of a name, are passed with one lookup each.
constexpr std::array<bool, 256> kPuedeSerEspacio = [] {
  std::array<bool, 256> t{};
  for (unsigned b = 0; b < 256; ++b) t[b] = b >= 0x80 || b == ' ' || (b >= 0x09 && b <= 0x0D);
  return t;
}();

}  // namespace

void piezas_entre_espacios(std::string_view texto, std::vector<std::string_view>& piezas) {
  piezas.clear();
  size_t desde = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(texto.data());
  size_t pos = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time, as bits of the bytes that may be or begin white space; the bytes
  // of a longer character read already, up to `tras`, are passed as the walk by characters
  // below passes them.
  size_t tras = 0;
  for (; pos + 16 <= texto.size(); pos += 16) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + pos));
    const __m128i control = _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8(0x08)), _mm_cmpgt_epi8(_mm_set1_epi8(0x0E), c));
    const __m128i quizas = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8(' ')), control), c);
    for (auto m = static_cast<unsigned>(_mm_movemask_epi8(quizas)); m != 0; m &= m - 1) {
      const size_t q = pos + static_cast<size_t>(std::countr_zero(m));
      if (q < tras) continue;
      size_t sig = q + 1;
      if (bytes[q] >= 0x80) {
        const bool espacio = es_espacio(leer_caracter(texto, q, &sig));
        tras = sig;
        if (!espacio) continue;
      }
      if (q > desde) piezas.push_back(texto.substr(desde, q - desde));
      desde = sig;
    }
  }
  pos = std::max(pos, tras);
#endif
  for (size_t sig; pos < texto.size(); pos = sig) {
    if (!kPuedeSerEspacio[bytes[pos]]) {
      sig = pos + 1;
      continue;
    }
    if (!es_espacio(leer_caracter(texto, pos, &sig))) continue;
    if (pos > desde) piezas.push_back(texto.substr(desde, pos - desde));
    desde = sig;
  }
  if (texto.size() > desde) piezas.push_back(texto.substr(desde));
}

std::vector<std::string> palabras_plegadas_de(std::string_view texto) {
  const std::string plegado = plegar_a_palabras(texto);
  std::vector<std::string> palabras;
  for (size_t pos = 0; pos < plegado.size();) {
    const size_t fin = std::min(plegado.find(' ', pos), plegado.size());
    if (fin > pos) palabras.push_back(plegado.substr(pos, fin - pos));
    pos = fin + 1;
  }
  return palabras;
}

bool en_lista(const ListaVelada* lista, std::string_view palabra) noexcept {
  return lista != nullptr && buscar_en_lista_velada(*lista, palabra).has_value();
}

bool en_grupo(const GrupoDeListas* grupo, std::string_view palabra) noexcept {
  static constexpr bool kTodas[6] = {true, true, true, true, true, true};
  return grupo != nullptr && en_alguna_lista_velada(kTodas, *grupo, palabra);
}

bool en_tabla(const TablaDeHuellas* tabla, std::string_view palabra) noexcept {
  return tabla != nullptr && huella_en_tabla(*tabla, huella_de_palabra_desde(tabla->inicio, palabra));
}

}  // namespace organizacion

using namespace organizacion;

const DatosDeOrganizacion& datos_de_organizacion() noexcept {
  static const DatosDeOrganizacion integrados{
      .formas_juridicas = &datos::formas_juridicas,
      .organismos_alemanes = &datos::organismos_alemanes,
      .palabras_de_ramo_de_empresa = &datos::palabras_de_ramo_de_empresa,
      .palabras_de_estructura_de_empresa = &datos::palabras_de_estructura_de_empresa,
      .terminaciones_de_empresa = &datos::terminaciones_de_empresa,
      .primeras_de_par_de_empresa = &datos::primeras_de_par_de_empresa,
      .segundas_de_par_de_empresa = &datos::segundas_de_par_de_empresa,
      .palabras_de_arranque = &datos::palabras_de_arranque,
      .primeras_de_organismo = &datos::primeras_de_organismo,
      .cabezas_de_organismo = &datos::cabezas_de_organismo,
      .omitidas_ante_puesto = &datos::omitidas_ante_puesto,
      .palabras_de_puesto = &datos::palabras_de_puesto,
      .previas_de_puesto = &datos::previas_de_puesto,
      .puestos_cortos = &datos::puestos_cortos,
      .vetos_de_referencia = &datos::vetos_de_referencia,
      .palabras_ante_cita = &datos::palabras_ante_cita,
      .palabras_de_relleno = &datos::palabras_de_relleno,
      .previas_excluyentes = &datos::previas_excluyentes,
      .siguientes_excluyentes = &datos::siguientes_excluyentes,
      .personas_excluidas = &datos::personas_excluidas,
      .huellas_de_primeras_palabras_de_organismo = &huellas_de_primeras_palabras_de_organismo(),
      .huellas_de_puestos = &datos::huellas_de_puestos,
      .huellas_vacias = &datos::huellas_vacias,
      .huellas_de_cabecera = &datos::huellas_de_cabecera,
      .huellas_cortas_de_cabecera = &datos::huellas_cortas_de_cabecera,
      .frases_de_organismo = &tabla_fija(1),
  };
  return integrados;
}

// ---- Words ----

namespace {

// Cuts from both ends every character that is neither alphanumeric nor ".".
std::string_view sin_bordes(std::string_view w) noexcept {
  auto se_queda = [](char32_t c) { return c == U'.' || es_letra_o_cifra(c); };
  size_t inicio = 0;
  while (inicio < w.size()) {
    size_t sig;
    if (se_queda(leer_caracter(w, inicio, &sig))) break;
    inicio = sig;
  }
  size_t fin = w.size();
  while (fin > inicio) {
    size_t antes;
    if (se_queda(leer_caracter_anterior(w, fin, &antes))) break;
    fin = antes;
  }
  return w.substr(inicio, fin - inicio);
}

// The last piece of `texto` between white space, empty when it holds none: read back from
// the end, so only that piece and the blanks after it are decoded.
std::string_view ultima_pieza(std::string_view texto) noexcept {
  size_t fin = texto.size();
  while (fin > 0) {
    size_t antes;
    if (!es_espacio(leer_caracter_anterior(texto, fin, &antes))) break;
    fin = antes;
  }
  size_t inicio = fin;
  while (inicio > 0) {
    size_t antes;
    if (es_espacio(leer_caracter_anterior(texto, inicio, &antes))) break;
    inicio = antes;
  }
  return texto.substr(inicio, fin - inicio);
}

enum class PiezaFinal { NoAscii, Vacia, Hallada };

// sin_bordes(ultima_pieza(texto)) into `pieza` where the bytes they read are ASCII, told
// byte by byte without decoding; Vacia where the last piece is empty, NoAscii, with `pieza`
// not set, where a byte past ASCII is met on the way.
PiezaFinal pieza_final_ascii(std::string_view texto, std::string_view& pieza) noexcept {
  const auto* bytes = reinterpret_cast<const unsigned char*>(texto.data());
  size_t fin = texto.size();
  for (; fin > 0; --fin) {
    if (bytes[fin - 1] >= 0x80) return PiezaFinal::NoAscii;
    if (!es_espacio(bytes[fin - 1])) break;
  }
  size_t inicio = fin;
  for (; inicio > 0; --inicio) {
    if (bytes[inicio - 1] >= 0x80) return PiezaFinal::NoAscii;
    if (es_espacio(bytes[inicio - 1])) break;
  }
  if (inicio == fin) return PiezaFinal::Vacia;
  const auto se_queda = [&](size_t k) { return bytes[k] == '.' || es_alfanumerico_ascii(bytes[k]); };
  while (inicio < fin && !se_queda(inicio)) ++inicio;
  while (fin > inicio && !se_queda(fin - 1)) --fin;
  pieza = texto.substr(inicio, fin - inicio);
  return PiezaFinal::Hallada;
}

}  // namespace

bool termina_en_forma_juridica(std::string_view texto, const DatosDeOrganizacion& d) {
  // Most texts end in ASCII, whose last piece is found without decoding it.
  std::string_view pieza;
  const PiezaFinal ascii_final = pieza_final_ascii(texto, pieza);
  if (ascii_final == PiezaFinal::Vacia) return false;
  if (ascii_final == PiezaFinal::NoAscii) {
    const std::string_view ultima = ultima_pieza(texto);
    if (ultima.empty()) return false;
    pieza = sin_bordes(ultima);
  }
  char corta[32];
  size_t largo = 0;
  const bool ascii = bajar_sin_puntos_si_es_ascii(pieza, corta, largo);
  std::string plegada;
  if (!ascii) {
    anadir_texto_plegado(pieza, plegada);
    plegada.erase(std::remove(plegada.begin(), plegada.end(), '.'), plegada.end());
  }
  return es_forma_juridica_plegada(ascii ? std::string_view(corta, largo) : std::string_view(plegada), d);
}

bool es_forma_juridica_plegada(std::string_view clave, const DatosDeOrganizacion& d) {
  // Mexican "S.A. de C.V." and "S. de R.L.", German "e.V." and similar tails are not a
  // company's own legal form, even where a list holds them.
  if (clave == "cv" || clave == "rl" || clave == "ev" || clave == "sme") return false;
  return !fuera_del_grupo(d.formas_juridicas, clave) && en_grupo(d.formas_juridicas, clave);
}

bool palabra_de_organismo_aleman(std::string_view palabra, const DatosDeOrganizacion& d) {
  // The list is asked for the word as written: an ASCII word whose length and first two bytes
  // no built-in entry has is none of them, and is not looked up.
  const bool fuera_de_la_lista = d.organismos_alemanes == &datos::organismos_alemanes &&
                                 !palabra_posible(pares_de_la_lista<datos::organismos_alemanes>(), palabra);
  if (!fuera_de_la_lista && en_lista(d.organismos_alemanes, palabra)) return true;
  if (palabra.size() < 10) return false;
  const bool prefijo = palabra.starts_with("bundes") || palabra.starts_with("landes") || palabra.starts_with("staats");
  return prefijo && palabra.find("verband") == std::string_view::npos;
}

bool es_marca_de_tapado(std::string_view palabra) noexcept {
  if (palabra.find("___") != std::string_view::npos || palabra.find("***") != std::string_view::npos ||
      palabra.find("\u2026") != std::string_view::npos)
    return true;
  return palabra.size() >= 2 && palabra.find_first_not_of(".Xx") == std::string_view::npos;
}

bool palabra_de_empresa(std::string_view palabra, const DatosDeOrganizacion& d) noexcept {
  // An ASCII word folds to its small letters or to nothing: most runs asked, in neither
  // built-in list, are turned away by the lists' entry lengths by first two bytes, unfolded.
  if (d.palabras_de_ramo_de_empresa == &datos::palabras_de_ramo_de_empresa &&
      d.palabras_de_estructura_de_empresa == &datos::palabras_de_estructura_de_empresa &&
      !palabra_posible(pares_de_la_lista<datos::palabras_de_ramo_de_empresa>(), palabra) &&
      !palabra_posible(pares_de_la_lista<datos::palabras_de_estructura_de_empresa>(), palabra))
    return false;
  const std::optional<PalabraCorta> corta = plegar_palabra_corta(palabra);
  return corta && (en_lista(d.palabras_de_ramo_de_empresa, corta->vista()) || en_lista(d.palabras_de_estructura_de_empresa, corta->vista()));
}

namespace {

// A capitalised run folded to the word its ending is judged on: marks dropped, ß as "ss",
// everything else through `plegar_caracter`; none when the result is not ASCII. Every
// character keeps or shrinks its byte count (ß is two bytes), so the fold fits the run's size
// and is held in place.
struct PlegadoCorto {
  static constexpr size_t kCabida = 48;
  char letras[kCabida];
  size_t largo = 0;
  std::string_view vista() const noexcept { return {letras, largo}; }
};

bool plegado_para_terminacion(std::string_view run, PlegadoCorto& v) noexcept {
  for (size_t pos = 0, sig; pos < run.size(); pos = sig) {
    const char32_t c = leer_caracter(run, pos, &sig);
    if (es_marca(c)) continue;
    if (c == U'ß') {
      v.letras[v.largo++] = 's';
      v.letras[v.largo++] = 's';
      continue;
    }
    const char32_t f = plegar_caracter(c);
    if (f >= 0x80) return false;
    v.letras[v.largo++] = static_cast<char>(f);
  }
  return true;
}

// The lengths of a list's endings by their last two letters, bit k for an ending of k bytes,
// learnt from the built-in list once: every ending a run is asked for ends in the run's own
// last two letters, so a run whose pair no ending has ends in none, and only the lengths its
// pair has are looked up. An entry not ending in two small letters, or too long for the bits,
// lets every run by.
class LargosPorCola {
 public:
  static constexpr uint16_t kTodos = 0xFFFF;
  explicit LargosPorCola(const ListaVelada& lista) {
    alguna_entrada_velada(lista, [&](std::string_view e) {
      const size_t n = e.size();
      if (n >= 2 && n < 16 && es_minuscula_ascii(static_cast<unsigned char>(e[n - 2])) &&
          es_minuscula_ascii(static_cast<unsigned char>(e[n - 1])))
        largos_[par(e[n - 2], e[n - 1])] |= static_cast<uint16_t>(1u << n);
      else
        todas_ = true;
      return false;
    });
  }
  // The lengths of the endings that end in the small letters a and b; all for any other pair.
  uint16_t de(char a, char b) const noexcept {
    if (todas_ || !es_minuscula_ascii(static_cast<unsigned char>(a)) || !es_minuscula_ascii(static_cast<unsigned char>(b)))
      return kTodos;
    return largos_[par(a, b)];
  }

 private:
  static size_t par(char a, char b) noexcept { return 26 * static_cast<size_t>(a - 'a') + static_cast<size_t>(b - 'a'); }
  uint16_t largos_[26 * 26] = {};
  bool todas_ = false;
};

// The table of the built-in endings, for the data set that reads them; none for another.
const LargosPorCola* colas_de_terminaciones(const DatosDeOrganizacion& d) {
  if (d.terminaciones_de_empresa != &datos::terminaciones_de_empresa) return nullptr;
  static const LargosPorCola colas(datos::terminaciones_de_empresa);
  return &colas;
}

bool con_terminacion_de_empresa(std::string_view run, const DatosDeOrganizacion& d) {
  if (run.size() > PlegadoCorto::kCabida) return false;
  const LargosPorCola* colas = colas_de_terminaciones(d);
  // A run ending in two ASCII letters ends its fold in them lowered: most runs are turned
  // away on that pair, before the fold.
  if (colas != nullptr && run.size() >= 2) {
    const auto a = static_cast<unsigned char>(run[run.size() - 2]), b = static_cast<unsigned char>(run.back());
    if (es_letra_ascii(a) && es_letra_ascii(b) && colas->de(a_minuscula_ascii(a), a_minuscula_ascii(b)) == 0)
      return false;
  }
  size_t sig;
  if (!es_letra_mayuscula(leer_caracter(run, 0, &sig))) return false;
  PlegadoCorto plegado;
  if (!plegado_para_terminacion(run, plegado) || plegado.largo < 3) return false;
  const std::string_view v = plegado.vista();
  const size_t t = v.size();
  const uint16_t largos = colas != nullptr ? colas->de(v[t - 2], v[t - 1]) : LargosPorCola::kTodos;
  for (size_t k = 3; k <= 8 && k <= t; ++k) {
    // An ending is the whole word or leaves at least three letters before it.
    if (t != k && t < k + 3) continue;
    if (((largos >> k) & 1u) == 0) continue;
    if (en_lista(d.terminaciones_de_empresa, v.substr(t - k))) return true;
  }
  return false;
}

// Calls `ver` on each run of letters of `texto` (marks joined to the letters before them), as
// `palabras_de_letras` cuts them, until `ver` answers true; whether it did. The runs are read
// where they lie, with nothing gathered.
template <typename Ver>
bool alguna_racha_de_letras(std::string_view texto, Ver&& ver) {
  size_t inicio = 0, fin = 0;
  bool dentro = false;
  for (size_t pos = 0, sig; pos < texto.size(); pos = sig) {
    const auto b = static_cast<unsigned char>(texto[pos]);
    bool letra;
    if (b < 0x80) {
      sig = pos + 1;
      letra = es_letra_ascii(b);
      if (letra) sig = fin_de_letras_ascii(texto, sig);
    } else {
      const char32_t c = leer_caracter_no_ascii(texto, pos, &sig);
      if (es_marca(c)) {
        if (dentro) fin = sig;
        continue;
      }
      letra = es_letra(c);
    }
    if (letra) {
      if (!dentro) inicio = pos;
      fin = sig;
      dentro = true;
    } else if (dentro) {
      dentro = false;
      if (ver(texto.substr(inicio, fin - inicio))) return true;
    }
  }
  return dentro && ver(texto.substr(inicio, fin - inicio));
}

}  // namespace

bool tiene_palabras_de_empresa(std::string_view texto, const DatosDeOrganizacion& d) {
  // Each test is asked of a run, or of a run and the one before it, alone: asking them all of
  // each run as it is cut answers the same as asking each of every run in turn.
  const bool con_pares = d.primeras_de_par_de_empresa != nullptr && d.segundas_de_par_de_empresa != nullptr;
  std::string_view anterior;
  bool hay_anterior = false;
  return alguna_racha_de_letras(texto, [&](std::string_view run) {
    if (con_pares && hay_anterior &&
        par_de_palabras_en_listas(*d.primeras_de_par_de_empresa, *d.segundas_de_par_de_empresa, anterior, run))
      return true;
    anterior = run;
    hay_anterior = true;
    return racha_de_empresa(run, d);
  });
}

bool racha_de_empresa(std::string_view run, const DatosDeOrganizacion& d) {
  return palabra_de_empresa(run, d) || con_terminacion_de_empresa(run, d);
}

// ---- Tests on a span of the entity model ----

namespace {

struct ParDeComillas {
  size_t apertura;   // offset of the opening quote
  char32_t cierre;   // the closing quote it asks for
};

// The quote pair that the character before `pos` opens, if any.
std::optional<ParDeComillas> comillas_antes(std::string_view texto, size_t pos) noexcept {
  size_t k_inicio;
  const char32_t k = leer_caracter_anterior(texto, pos, &k_inicio);
  switch (k) {
    case U'"': return ParDeComillas{k_inicio, U'"'};
    case U'\u00AB': return ParDeComillas{k_inicio, U'\u00BB'};
    case U'\u2018': return ParDeComillas{k_inicio, U'\u2019'};
    case U'\u201C': return ParDeComillas{k_inicio, U'\u201D'};
    case U'\u201E': return ParDeComillas{k_inicio, U'\u201C'};
    case U' ':
      if (k_inicio > 0) {
        size_t g_inicio;
        if (leer_caracter_anterior(texto, k_inicio, &g_inicio) == U'\u00AB') return ParDeComillas{g_inicio, U'\u00BB'};
      }
      return std::nullopt;
    default: return std::nullopt;
  }
}

bool cierra(std::string_view texto, size_t fin, char32_t cierre) noexcept {
  if (fin >= texto.size()) return false;
  size_t sig;
  if (leer_caracter(texto, fin, &sig) == cierre) return true;
  if (cierre != U'\u00BB') return false;
  // A guillemet may close after white space: « Acme ».
  for (size_t pos = fin; pos < texto.size(); pos = sig) {
    const char32_t c = leer_caracter(texto, pos, &sig);
    if (!es_espacio(c)) return c == U'\u00BB';
  }
  return false;
}

// Start of the last piece of texto[0, fin) when cut at white space, "(" and ",".
size_t inicio_de_la_ultima_pieza(std::string_view texto, size_t fin) noexcept {
  while (fin > 0) {
    size_t previo;
    const char32_t c = leer_caracter_anterior(texto, fin, &previo);
    if (c == U'(' || c == U',' || es_espacio(c)) break;
    fin = previo;
  }
  return fin;
}

// The folded word that stands before an opening quote: the last piece of the text before
// it (one empty last piece passed over, as after "en adelante,"), without trailing
// apostrophes, so that l'« gives l.
std::string palabra_ante_comillas(std::string_view antes) {
  antes = recortar_final(antes);
  size_t fin = antes.size();
  size_t inicio = inicio_de_la_ultima_pieza(antes, fin);
  if (inicio == fin && inicio > 0) {
    leer_caracter_anterior(antes, inicio, &fin);
    inicio = inicio_de_la_ultima_pieza(antes, fin);
  }
  std::string_view pieza = antes.substr(inicio, fin - inicio);
  while (!pieza.empty()) {
    size_t previo;
    const char32_t c = leer_caracter_anterior(pieza, pieza.size(), &previo);
    if (c != U'\'' && c != U'\u2019') break;
    pieza = pieza.substr(0, previo);
  }
  const std::vector<std::string> palabras = palabras_plegadas_de(pieza);
  return palabras.size() == 1 ? palabras[0] : std::string();
}

bool es_rango_valido(std::string_view texto, size_t inicio, size_t fin) noexcept {
  return inicio <= fin && fin <= texto.size() && es_frontera_de_caracter(texto, inicio) &&
         es_frontera_de_caracter(texto, fin);
}

}  // namespace

bool citada_tras_palabra_de_lista(std::string_view texto, std::string_view tramo, std::span<const Tramo> reglas,
                                  const DatosDeOrganizacion& d) {
  const std::string_view c = recortar_espacios(tramo);
  if (c.empty() || c.size() > 60) return false;
  bool citada = false;
  for (size_t pos = texto.find(c, 1); pos != std::string_view::npos && !citada; pos = texto.find(c, pos + 1)) {
    const std::optional<ParDeComillas> par = comillas_antes(texto, pos);
    if (!par || !cierra(texto, pos + c.size(), par->cierre)) continue;
    citada = en_lista(d.palabras_ante_cita, palabra_ante_comillas(texto.substr(0, par->apertura)));
  }
  if (!citada) return false;
  // A name the rules found elsewhere in the text keeps the quoted one a name.
  const std::vector<std::string> propias = palabras_plegadas_de(c);
  for (const Tramo& r : reglas) {
    if (!es_rango_valido(texto, r.inicio, r.fin)) continue;
    for (const std::string& w : palabras_plegadas_de(texto.substr(r.inicio, r.fin - r.inicio)))
      if (w.size() >= 3 && std::find(propias.begin(), propias.end(), w) != propias.end()) return false;
  }
  return true;
}

bool vecina_de_palabra_excluyente(std::string_view texto, size_t inicio, size_t fin, const DatosDeOrganizacion& d) {
  if (!es_rango_valido(texto, inicio, fin)) return false;
  const size_t salto = inicio == 0 ? std::string_view::npos : texto.rfind('\n', inicio - 1);
  const size_t linea = salto == std::string_view::npos ? 0 : salto + 1;

  std::vector<std::string> antes = palabras_plegadas_de(texto.substr(linea, inicio - linea));
  while (!antes.empty() && en_lista(d.palabras_de_relleno, antes.back())) antes.pop_back();
  const bool por_delante = inicio != linea && texto[inicio - 1] == ' ' && !antes.empty() &&
                           en_lista(d.previas_excluyentes, antes.back());
  if (por_delante) return true;

  const size_t fin_de_linea = std::min(texto.find('\n', fin), texto.size());
  const std::string_view resto = texto.substr(fin, fin_de_linea - fin);
  if (resto.empty() || resto[0] != ' ') return false;
  const std::vector<std::string> despues = palabras_plegadas_de(resto);
  if (despues.empty()) return false;
  if (en_lista(d.siguientes_excluyentes, despues[0])) return true;
  return despues.size() >= 2 && en_lista(d.palabras_de_relleno, despues[0]) &&
         en_lista(d.siguientes_excluyentes, despues[1]);
}

namespace {

// A capital letter followed by a full stop, and nothing else.
bool es_inicial(std::string_view w) noexcept {
  if (w.empty()) return false;
  size_t sig;
  return es_letra_mayuscula(leer_caracter(w, 0, &sig)) && sig + 1 == w.size() && w[sig] == '.';
}

}  // namespace

bool solo_marcas_de_tapado(std::string_view tramo, const DatosDeOrganizacion& d) {
  bool alguna_marca = false;
  for (std::string_view w : piezas_entre_espacios(tramo)) {
    const bool marca = es_marca_de_tapado(w);
    alguna_marca = alguna_marca || marca;
    if (!marca && !es_inicial(w) && !termina_en_forma_juridica(w, d)) return false;
  }
  return alguna_marca;
}

bool persona_de_una_palabra_excluida(uint8_t categoria, std::string_view tramo, const DatosDeOrganizacion& d) {
  if (categoria != categoria::kPersona) return false;
  const std::vector<std::string_view> piezas = piezas_entre_espacios(tramo);
  if (piezas.size() != 1) return false;
  const std::string plegada = plegar_a_palabras(piezas[0]);
  const size_t a = plegada.find_first_not_of(' ');
  if (a == std::string::npos) return false;
  return en_lista(d.personas_excluidas, std::string_view(plegada).substr(a, plegada.find_last_not_of(' ') - a + 1));
}

// ---- Header words ----

namespace {

HuellaEncontrada buscar_en_tabla_sembrada(const TablaDeHuellas* t, std::string_view palabra) noexcept {
  if (t == nullptr) return {};
  const uint64_t h = huella_de_palabra_desde(t->inicio, palabra);
  const std::span<const uint64_t> v = t->vista();
  const auto it = std::lower_bound(v.begin(), v.end(), h);
  return {it != v.end() && *it == h, static_cast<size_t>(it - v.begin())};
}

}  // namespace

HuellaEncontrada tipo_por_palabra_de_cabecera(std::string_view palabra, const DatosDeOrganizacion& d) noexcept {
  if (d.huellas_cortas_de_cabecera != nullptr) {
    const HuellaEncontrada h = buscar_huella_de_palabra(*d.huellas_cortas_de_cabecera, palabra);
    if (h.encontrada) return h;
  }
  for (const TablaDeHuellas* t : {d.huellas_vacias, d.huellas_de_puestos, d.huellas_de_cabecera}) {
    const HuellaEncontrada h = buscar_en_tabla_sembrada(t, palabra);
    if (h.encontrada) return h;
  }
  return {};
}

}  // namespace motor
