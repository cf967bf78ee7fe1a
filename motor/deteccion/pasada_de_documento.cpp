#include "motor/deteccion/pasada_de_documento.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>

#include "motor/comun/hash.h"
#include "motor/comun/utf8.h"
#include "motor/datos/codigos_de_categoria.h"
#include "motor/datos/listas_veladas.h"
#include "motor/deteccion/bloques_ascii.h"
#include "motor/deteccion/etapas.h"
#include "motor/deteccion/politica.h"
#include "motor/deteccion/terminos_de_la_conversacion.h"
#include "motor/deteccion/valores_a_mano.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/mapa_abierto.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion.h"
#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/reglas/reconocedores/acronimos.h"
#include "motor/reglas/reconocedores/alias_del_documento.h"
#include "motor/reglas/transversales/cobertura_y_limites.h"
#include "motor/reglas/transversales/nombres/pruebas_del_repaso.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/pruebas_de_palabras.h"
#include "motor/texto/tabla_de_terminos.h"

namespace motor {

namespace {

using categoria::kPendiente;
using categoria::kPersona;
using categoria::kOrganizacion;
using categoria::kDireccion;
using categoria::kTelefono;
constexpr size_t kMaximoDeBytes = 1024;
constexpr size_t kAntesDelParentesis = 160;
constexpr uint8_t kBloquear = static_cast<uint8_t>(AccionDeCategoria::Bloquear);

bool actuado(const DecisionDeLaPolitica& d, uint8_t c) noexcept {
  return std::find(d.codigos_a_limpiar.begin(), d.codigos_a_limpiar.end(), c) != d.codigos_a_limpiar.end() ||
         std::find(d.codigos_a_sugerir.begin(), d.codigos_a_sugerir.end(), c) != d.codigos_a_sugerir.end();
}

// The codes the policy cleans or suggests, for the loops that ask it of every span.
class CodigosActuados {
 public:
  explicit CodigosActuados(const DecisionDeLaPolitica& d) noexcept {
    for (const uint8_t c : d.codigos_a_limpiar) actuados_[c] = true;
    for (const uint8_t c : d.codigos_a_sugerir) actuados_[c] = true;
  }
  bool operator()(uint8_t c) const noexcept { return actuados_[c]; }

 private:
  std::array<bool, 256> actuados_{};
};

// The walks over the folded text ask this of almost every character: an ASCII one is read
// from a table.
constexpr std::array<bool, 128> kDePalabraAscii = [] {
  std::array<bool, 128> t{};
  for (char32_t c = 0; c < 128; ++c) t[c] = (c | 0x20) - U'a' < 26 || c - U'0' < 10;
  return t;
}();

bool caracter_de_palabra(char32_t c) noexcept {
  if (c < 0x80) return kDePalabraAscii[c];
  return es_letra(c) || es_digito(c);
}

bool tiene_minuscula(std::string_view t) noexcept {
  for (size_t i = 0; i < t.size();)
    if (es_caracter_minuscula(leer_caracter(t, i, &i))) return true;
  return false;
}

bool algo_cubierto(std::span<const uint8_t> cubierto, uint64_t inicio, uint64_t fin) noexcept {
  return hay_marca_en_el_rango(cubierto, inicio, fin);
}

bool todo_en(std::span<const uint8_t> mascara, uint64_t inicio, uint64_t fin) noexcept {
  if (inicio >= fin) return true;
  // A byte past the mask is none of it; inside, a zero is searched for many bytes at a time.
  if (fin > mascara.size()) return false;
  return std::memchr(mascara.data() + inicio, 0, fin - inicio) == nullptr;
}

void marcar(std::vector<uint8_t>& mascara, uint64_t inicio, uint64_t fin) noexcept {
  // Spans cover many bytes each: one fill, not one test and store a byte. Most cover from
  // four to sixteen, which two stores that may overlap mark with no call to a fill.
  const uint64_t hasta = std::min<uint64_t>(fin, mascara.size());
  if (inicio >= hasta) return;
  uint8_t* const m = mascara.data() + inicio;
  const uint64_t largo = hasta - inicio;
  if (largo >= 8 && largo <= 16) {
    constexpr uint64_t kOcho = 0x0101010101010101ULL;
    std::memcpy(m, &kOcho, 8);
    std::memcpy(m + largo - 8, &kOcho, 8);
  } else if (largo >= 4 && largo < 8) {
    constexpr uint32_t kCuatro = 0x01010101U;
    std::memcpy(m, &kCuatro, 4);
    std::memcpy(m + largo - 4, &kCuatro, 4);
  } else {
    std::memset(m, 1, largo);
  }
}

// The key under which a name is gathered once: "1" for a text without lower-case letters,
// so an acronym and the same capitals found as an entity are one name. Written into `clave`,
// which the caller keeps from name to name so that its room is made once.
void escribir_clave_de_nombre(std::string_view texto, std::string& clave) {
  clave.clear();
  clave.push_back(tiene_minuscula(texto) ? '0' : '1');
  anadir_texto_plegado_por_palabras(texto, clave);
}

// The names are kept as views: of the text, or of the lists of acronyms and derived names,
// which the pass keeps until the names are spread.
class Reunion {
 public:
  Reunion() : claves_(nuevo_mapa_abierto<std::string_view, bool>(claves_frescas())), semilla_(claves_frescas().k0) {}
  void reunir(std::string_view texto, uint8_t categoria, uint8_t confianza) {
    escribir_clave_de_nombre(texto, clave_);
    // A key is hashed once, with the quick keyed hash of short texts, and one kept is copied
    // into blocks of the pass's own, which do not move: most names are new, and each would
    // otherwise cost an allocation.
    const uint64_t h = mezcla_con_clave(semilla_, clave_.data(), clave_.size());
    if (claves_.find(std::string_view(clave_), h) != claves_.end()) return;
    claves_.emplace_ausente_con_huella(h, guardar(clave_), true);
    nombres_.push_back({texto, categoria, confianza});
  }
  std::vector<NombreReunido>& nombres() { return nombres_; }
  // Room for `n` names before the table grows.
  void prever(size_t n) { claves_.reserve(n); }

 private:
  static constexpr size_t kBloque = 16384;
  std::string_view guardar(std::string_view clave) {
    if (clave.size() > libres_) {
      const size_t tamano = std::max(kBloque, clave.size());
      // Every byte of a block is written before it is read: it is not cleared first.
      bloques_.push_back(std::make_unique_for_overwrite<char[]>(tamano));
      siguiente_ = bloques_.back().get();
      libres_ = tamano;
    }
    std::memcpy(siguiente_, clave.data(), clave.size());
    const std::string_view guardada(siguiente_, clave.size());
    siguiente_ += clave.size();
    libres_ -= clave.size();
    return guardada;
  }
  MapaAbierto<std::string_view, bool> claves_;
  uint64_t semilla_;
  std::string clave_;
  std::vector<std::unique_ptr<char[]>> bloques_;
  char* siguiente_ = nullptr;
  size_t libres_ = 0;
  std::vector<NombreReunido> nombres_;
};

// Texts read once each. While they are a few distinct texts (one name all over a text),
// a text is told among them by comparing bytes; past that, by its hash alone.
class TextosLeidos {
 public:
  TextosLeidos() : vistos_(nuevo_mapa_abierto<std::string_view, bool>(claves_frescas())), semilla_(claves_frescas().k0) {}
  // Room for `n` texts before the table grows.
  void prever(size_t n) { vistos_.reserve(n); }
  // The distinct texts read so far.
  size_t leidos() const { return vistos_.size(); }
  // Whether the text is read for the first time.
  bool primera_vez(std::string_view t) {
    return primera_vez_si(t, [] { return true; });
  }

  // The same for a text that `se_lee()` lets be read: one it does not is left unread, to be
  // asked again where it comes back, and one read before is passed without asking.
  template <typename SeLee>
  bool primera_vez_si(std::string_view t, SeLee&& se_lee) {
    if (pocos_ <= kPocos) {  // every text read so far is in `primeros_`
      for (size_t k = 0; k < pocos_; ++k)
        if (primeros_[k] == t) return false;
      if (!se_lee()) return false;
      if (pocos_ < kPocos) primeros_[pocos_] = t;
      ++pocos_;
      return vistos_.try_emplace_con_huella(mezcla_con_clave(semilla_, t.data(), t.size()), t, true).second;
    }
    const uint64_t h = mezcla_con_clave(semilla_, t.data(), t.size());
    if (vistos_.find(t, h) != vistos_.end() || !se_lee()) return false;
    vistos_.emplace_ausente_con_huella(h, t, true);
    return true;
  }

 private:
  static constexpr size_t kPocos = 4;
  std::array<std::string_view, kPocos> primeros_{};
  size_t pocos_ = 0;  // distinct texts read so far, counted up to one past kPocos
  MapaAbierto<std::string_view, bool> vistos_;  // by the quick keyed hash of short texts
  uint64_t semilla_;
};

// Each span of a walk over the spans reads one text at most. A walk that reads many distinct
// ones has its tables made, once, as large as the texts read and the `quedan` spans left could
// make them: they are not rebuilt as they fill, and with fewer texts than spans their slots
// stay emptier, where the search for a new text ends sooner. A walk of few texts never asks.
bool leidos_para_prever(const TextosLeidos& leidos) { return leidos.leidos() == 256; }

// Texts listed once each, byte for byte. The texts given are views of the text the pass
// reads, which outlives the list.
class ListaUnica {
 public:
  void anadir(std::string_view t) {
    if (vistos_.primera_vez(t)) textos_.emplace_back(t);
  }
  const std::vector<std::string>& textos() const { return textos_; }

 private:
  TextosLeidos vistos_;
  std::vector<std::string> textos_;
};

struct Exclusion {
  const void* contexto;
  PruebaDeExclusion prueba;
  bool operator()(std::string_view t) const { return prueba != nullptr && prueba(contexto, t); }
};

bool cabe_en_la_lista(std::string_view t) noexcept {
  return contar_caracteres(t) >= 2 && t.size() <= kMaximoDeBytes;
}

// ---- Acronyms defined in brackets ----

bool es_espacio_ante_parentesis(std::string_view t, size_t fin, size_t* inicio) noexcept {
  const char32_t c = leer_caracter_anterior(t, fin, inicio);
  return c == U' ' || c == 0xA0 || c == U'\n';
}

bool termina_en_forma_de_la_sigla(std::string_view texto) {
  if (termina_en_forma_juridica(texto)) return true;
  const std::string plegado = plegar_texto_simple(texto);
  const std::string_view p = recortar_espacios(plegado);
  size_t inicio = p.size();
  while (inicio > 0 && !es_espacio(static_cast<unsigned char>(p[inicio - 1]))) --inicio;
  const std::string_view ultima = recortar_no_alfanumericos(p.substr(inicio));
  if (ultima == "gesmbh" || ultima == "ggmbh" || ultima == "mbh" || ultima == "aor") return true;
  return (p.size() >= 4 && p.ends_with("e.v.")) || (p.size() >= 20 && p.ends_with("beschrankter haftung"));
}

// The letters of the acronym after its first, in order, among the folded letters of the name
// that starts at the last capitalised word of its first letter.
bool sigla_del_nombre(std::string_view antes, std::string_view contenido) {
  std::vector<char32_t> letras;
  for (size_t i = 0; i < contenido.size();) {
    const char32_t c = leer_caracter(contenido, i, &i);
    if (es_letra(c)) letras.push_back(plegar_caracter(c));
  }
  if (letras.empty()) return false;
  std::vector<std::string_view> palabras;
  for (size_t i = antes.size(); i > 0 && palabras.size() < 8;) {
    while (i > 0 && es_espacio(static_cast<unsigned char>(antes[i - 1]))) --i;
    const size_t fin = i;
    while (i > 0 && !es_espacio(static_cast<unsigned char>(antes[i - 1]))) --i;
    if (fin > i) palabras.push_back(antes.substr(i, fin - i));
  }
  std::reverse(palabras.begin(), palabras.end());
  bool inicial = false;
  size_t primera = palabras.size();
  for (size_t k = 0; k < palabras.size(); ++k) {
    const std::string_view w = palabras[k];
    for (size_t i = 0; i < w.size();) {
      const char32_t c = leer_caracter(w, i, &i);
      if (!es_letra(c)) continue;
      if (es_caracter_mayuscula(c) && plegar_caracter(c) == letras[0]) inicial = true;
      break;
    }
    size_t s;
    const char32_t c0 = leer_caracter(w, 0, &s);
    if (primera == palabras.size() && es_letra(c0) && es_caracter_mayuscula(c0) && plegar_caracter(c0) == letras[0])
      primera = k;
  }
  if (!inicial || primera == palabras.size()) return false;
  std::vector<char32_t> del_nombre;
  bool la_primera = true;
  for (size_t k = primera; k < palabras.size(); ++k)
    for (size_t i = 0; i < palabras[k].size();) {
      const char32_t c = leer_caracter(palabras[k], i, &i);
      if (!es_letra(c)) continue;
      if (la_primera) {
        la_primera = false;
        continue;
      }
      del_nombre.push_back(plegar_caracter(c));
    }
  size_t j = 0;
  for (size_t i = 1; i < letras.size(); ++i) {
    while (j < del_nombre.size() && del_nombre[j] != letras[i]) ++j;
    if (j == del_nombre.size()) return false;
    ++j;
  }
  return true;
}

bool sigla_descartada(IndiceDelDocumento& indice, std::string_view sigla) {
  return es_palabra_comun(sigla) || es_palabra_comun_indexada(sigla).has_value() ||
         es_palabra_generica_de_alias(sigla) || buscar_plegado_en_lista_velada(datos::no_siglas, sigla) ||
         indice.aparece_como_palabra(sigla);
}

std::vector<std::string> siglas_entre_parentesis(IndiceDelDocumento& indice) {
  const std::string_view texto = indice.texto();
  std::vector<std::string> siglas;
  // The acronyms listed so far, as the text writes them: a bracket asks whether its own is
  // one of them by one lookup, not by a walk of them all.
  auto listadas = nuevo_mapa_abierto<std::string_view, bool>(claves_frescas());
  size_t cierre = 0;  // the first ')' at or after the bracket, found once for all brackets
  for (size_t abre = texto.find('('); abre != std::string_view::npos; abre = texto.find('(', abre + 1)) {
    if (cierre <= abre) cierre = texto.find(')', abre + 1);
    if (cierre == std::string_view::npos) break;
    const std::string_view contenido = texto.substr(abre + 1, cierre - abre - 1);
    const size_t n = contar_caracteres(contenido);
    if (n < 3 || n > 10) continue;
    size_t letras = 0;
    bool valido = true;
    for (size_t i = 0; i < contenido.size() && valido;) {
      const char32_t c = leer_caracter(contenido, i, &i);
      valido = es_caracter_mayuscula(c) || (c >= U'0' && c <= U'9') || c == U'-' || c == U'&';
      letras += es_letra(c);
    }
    if (!valido || letras < 3 || listadas.contains(contenido)) continue;
    size_t desde = abre > kAntesDelParentesis ? abre - kAntesDelParentesis : 0;
    while (desde < abre && !es_frontera_de_caracter(texto, desde)) ++desde;
    const std::string_view ventana = texto.substr(desde, abre - desde);
    size_t fin = ventana.size(), pasados = 0;
    while (fin > 0) {
      size_t p;
      if (!es_espacio_ante_parentesis(ventana, fin, &p)) break;
      pasados += fin - p;
      fin = p;
    }
    if (pasados > 2 || fin == 0) continue;
    const std::string_view antes = ventana.substr(0, fin);
    if (!termina_en_forma_de_la_sigla(antes) || !sigla_del_nombre(antes, contenido)) continue;
    if (!sigla_descartada(indice, contenido)) {
      siglas.emplace_back(contenido);
      listadas.try_emplace(contenido, true);
    }
  }
  return siglas;
}

// ---- Person names spread by the term search ----

struct ContextoDeAparicion {
  std::string_view texto;
  std::span<const uint8_t> cubierto;
  const RangosPrevios& previos;
  LecturaDelTexto& lectura;  // its word maps, made at the first widening, serve the later stages too
};

// Keep or drop one occurrence of a person name; one with lower-case letters is widened over
// the name words beside it.
bool ajustar_aparicion_de_nombre(ContextoDeAparicion& c, Tramo& t) {
  const std::string_view tramo = c.texto.substr(t.inicio, t.fin - t.inicio);
  if (tiene_minuscula(tramo)) {
    const RangoDeBytes r = ampliar_con_palabras_vecinas(c.texto, t.inicio, t.fin, c.previos, c.lectura.mapas());
    t.inicio = r.inicio;
    t.fin = r.fin;
    return true;
  }
  if (const std::optional<PalabraVecina> a = palabra_anterior(c.texto, t.inicio))
    if (es_sigla(a->palabra) && !algo_cubierto(c.cubierto, a->posicion, a->posicion + a->palabra.size())) return false;
  if (const std::optional<TramoDePalabra> s = avanzar_espacios(c.texto, t.fin))
    if (es_sigla(c.texto.substr(s->inicio, s->fin - s->inicio)) && !algo_cubierto(c.cubierto, s->inicio, s->fin))
      return false;
  return true;
}

// ---- Telephone numbers ----

// Asked at nearly every place the telephone walk stops at, and kept in it.
[[gnu::always_inline]] inline bool cifra_vecina(std::string_view texto, size_t desde, bool hacia_atras) noexcept {
  size_t i = desde;
  while (hacia_atras ? i > 0 : i < texto.size()) {
    size_t s;
    const char32_t c = hacia_atras ? leer_caracter_anterior(texto, i, &s) : leer_caracter(texto, i, &s);
    if (c == U' ' || c == U'-' || c == U'.' || c == 0xA0 || c == 0x202F) {
      i = s;
      continue;
    }
    return c >= U'0' && c <= U'9';
  }
  return false;
}

// Every occurrence of each number, searched for all numbers in one walk: at a byte that opens
// some number, each length a number has is looked up once, where the number's first two bytes
// and its last byte are those of one of that length.
void extender_telefonos(std::string_view texto, const std::vector<std::string>& numeros, std::vector<Tramo>& personas) {
  if (numeros.empty()) return;
  MapaConClave<std::string_view, size_t> indice = nuevo_mapa<std::string_view, size_t>(claves_frescas());
  std::vector<size_t> largos;
  bool primeros[256] = {};
  // One bit a pair of bytes, at the pair read as one 16-bit number: every number has two
  // characters or more, so two bytes at least.
  std::vector<uint64_t> pares(size_t{1} << 10, 0);
  const auto clave_del_par = [](unsigned char a, unsigned char b) { return static_cast<size_t>(a) << 8 | b; };
  for (size_t k = 0; k < numeros.size(); ++k) {
    indice.emplace(numeros[k], k);
    largos.push_back(numeros[k].size());
    primeros[static_cast<unsigned char>(numeros[k][0])] = true;
    const size_t par = clave_del_par(static_cast<unsigned char>(numeros[k][0]), static_cast<unsigned char>(numeros[k][1]));
    pares[par >> 6] |= uint64_t{1} << (par & 63);
  }
  std::sort(largos.begin(), largos.end());
  largos.erase(std::unique(largos.begin(), largos.end()), largos.end());
  // By length, in the order of `largos`, the last bytes of the numbers of that length.
  std::vector<std::array<uint64_t, 4>> ultimos(largos.size(), std::array<uint64_t, 4>{});
  for (const std::string& numero : numeros) {
    const size_t j = static_cast<size_t>(std::lower_bound(largos.begin(), largos.end(), numero.size()) - largos.begin());
    const auto z = static_cast<unsigned char>(numero.back());
    ultimos[j][z >> 6] |= uint64_t{1} << (z & 63);
  }
  std::vector<size_t> siguiente(numeros.size(), 0);
  // The places where some number may open, in order: with a few first bytes (most texts' numbers
  // open with one or two digits or '+'), each is found by memchr, which skips the bytes between
  // many at a time; with more, the bytes are told a block at a time, or one by one.
  unsigned char distintos[4];
  size_t cuantos = 0;
  unsigned menor_primero = 255, mayor_primero = 0;
  for (unsigned b = 0; b < 256; ++b)
    if (primeros[b]) {
      if (cuantos < 4) distintos[cuantos] = static_cast<unsigned char>(b);
      ++cuantos;
      menor_primero = std::min(menor_primero, b);
      mayor_primero = std::max(mayor_primero, b);
    }
  const size_t n = texto.size();
  size_t proximos[4];
  const auto buscar = [&](size_t k, size_t desde) {
    const void* p = desde < n ? std::memchr(texto.data() + desde, distintos[k], n - desde) : nullptr;
    proximos[k] = p == nullptr ? n : static_cast<size_t>(static_cast<const char*>(p) - texto.data());
  };
  if (cuantos <= 4)
    for (size_t k = 0; k < cuantos; ++k) buscar(k, 0);
  const auto siguiente_apertura = [&](size_t desde) {
    size_t menor = n;
    for (size_t k = 0; k < cuantos; ++k) {
      if (proximos[k] < desde) buscar(k, desde);
      menor = std::min(menor, proximos[k]);
    }
    return menor;
  };
  // The occurrences that open at byte i, where some number may.
  const auto mirar = [&](size_t i) __attribute__((always_inline)) {
    if (i + 1 >= n) return;
    if (const size_t par = clave_del_par(static_cast<unsigned char>(texto[i]), static_cast<unsigned char>(texto[i + 1]));
        ((pares[par >> 6] >> (par & 63)) & 1) == 0)
      return;
    if (!es_frontera_de_caracter(texto, i)) return;
    // Such an occurrence could never be taken; most are inside a number, right after a digit.
    if (i > 0 && es_cifra_ascii(static_cast<unsigned char>(texto[i - 1]))) return;
    if (cifra_vecina(texto, i, true)) return;
    for (size_t j = 0; j < largos.size(); ++j) {
      const size_t largo = largos[j];
      if (i + largo > texto.size()) break;
      if (const auto z = static_cast<unsigned char>(texto[i + largo - 1]); ((ultimos[j][z >> 6] >> (z & 63)) & 1) == 0)
        continue;
      const auto it = indice.find(texto.substr(i, largo));
      if (it == indice.end() || i < siguiente[it->second]) continue;
      siguiente[it->second] = i + largo;
      if (!cifra_vecina(texto, i + largo, false)) personas.push_back({i, i + largo, kTelefono, 1, 0});
    }
  };
  if (cuantos <= 4) {
    for (size_t i = siguiente_apertura(0); i < n; i = siguiente_apertura(i + 1)) mirar(i);
    return;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(texto.data());
  size_t desde = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time: only those between the least and the greatest first byte (mostly
  // the digits and a sign or two, which prose holds few of) are looked at, and of those none
  // right after a digit, which `mirar` passes anyway: a long number is not asked at each of
  // its digits.
  for (; desde + 16 <= n; desde += 16) {
    const __m128i w = bloques_ascii::leer(bytes + desde);
    const unsigned cifras = bloques_ascii::bits(bloques_ascii::en_rango(w, '0', '9'));
    const unsigned tras_cifra = cifras << 1 | (desde > 0 && es_cifra_ascii(bytes[desde - 1]) ? 1u : 0u);
    for (unsigned en = bloques_ascii::bits(bloques_ascii::en_rango(w, static_cast<unsigned char>(menor_primero),
                                                                   static_cast<unsigned char>(mayor_primero))) &
                       ~tras_cifra;
         en != 0; en &= en - 1) {
      const size_t q = desde + static_cast<size_t>(std::countr_zero(en));
      if (primeros[bytes[q]]) mirar(q);
    }
  }
#endif
  for (; desde < n; ++desde)
    if (primeros[bytes[desde]]) mirar(desde);
}

}  // namespace

std::vector<std::string> siglas_definidas_entre_parentesis(std::string_view texto) {
  IndiceDelDocumento indice(texto);
  return siglas_entre_parentesis(indice);
}

// ---- Spreading the gathered names ----

namespace {

struct NombreBuscado {
  std::string_view normal;       // words joined by single spaces: the name itself, or `propio`
  std::string propio;
  // The folded characters: a stretch of one buffer the pass keeps for all the names.
  std::span<const char32_t> plegado;
  size_t desde_plegado = 0;
  size_t largo_de_primera = 0;   // folded characters of its first word
  bool empieza_en_palabra = false;
  bool acaba_en_palabra = false;
  bool en_el_arbol = false;
  // The occurrences: a stretch of one list the pass keeps for all the names, in text order.
  std::span<const RangoDeBytes> apariciones;
  // By occurrence, 1 where an occurrence of the name that was not walked ends right before
  // it, past tabs, spaces, ',', ';' or '|'.
  std::span<const uint8_t> tras_una_omitida;
};

// Whether a name already has its words joined by single spaces: ASCII with no white space
// but single spaces between other bytes. Anything else is joined again.
bool ya_normal(std::string_view t) noexcept {
  if (!t.empty() && (t.front() == ' ' || t.back() == ' ')) return false;
  for (size_t i = 0; i < t.size(); ++i) {
    const auto b = static_cast<unsigned char>(t[i]);
    if (b >= 0x80 || (b >= 0x09 && b <= 0x0D) || (b == ' ' && t[i + 1] == ' ')) return false;
  }
  return true;
}

// What `caracteres_plegados` makes of each ASCII character, learnt once from the folding
// itself: the folded character, -1 for none, -2 for another answer.
const std::array<int16_t, 128>& plegado_ascii_de_nombres() {
  static const auto kAscii = [] {
    std::array<int16_t, 128> t{};
    for (char32_t c = 0; c < 128; ++c) {
      const std::vector<char32_t> r = caracteres_plegados(std::string(1, static_cast<char>(c)));
      t[c] = r.empty() ? -1 : r.size() == 1 && r[0] < 0x80 ? static_cast<int16_t>(r[0]) : -2;
    }
    return t;
  }();
  return kAscii;
}

// `caracteres_plegados`, with the ASCII text (most names) read through the table instead of
// being folded into a string and decoded again.
void anadir_caracteres_plegados_de_nombre(std::string_view texto, std::vector<char32_t>& r) {
  const std::array<int16_t, 128>& kAscii = plegado_ascii_de_nombres();
  const size_t desde = r.size();
  for (const char c : texto) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || kAscii[u] == -2) {
      r.resize(desde);
      const std::vector<char32_t> todos = caracteres_plegados(texto);
      r.insert(r.end(), todos.begin(), todos.end());
      return;
    }
    if (kAscii[u] >= 0) r.push_back(static_cast<char32_t>(kAscii[u]));
  }
}

// Each byte's step in `plegar_nombre_ascii`, from one lookup: the folded character, none, a
// byte that ends the fast fold, or a space (which also ends it when another follows).
constexpr int16_t kSinCaracter = -1, kSinPlegadoRapido = -2, kEspacioDeNombre = -3;
const std::array<int16_t, 256>& paso_de_nombre_ascii() {
  static const auto kPaso = [] {
    const std::array<int16_t, 128>& kAscii = plegado_ascii_de_nombres();
    std::array<int16_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b)
      t[b] = b >= 0x80 || (b >= 0x09 && b <= 0x0D) || kAscii[b] == -2 ? kSinPlegadoRapido
             : b == ' '                                              ? kEspacioDeNombre
                                                                     : kAscii[b];
    return t;
  }();
  return kPaso;
}

// A name that `ya_normal` keeps as it is and whose every byte folds through the table, folded
// onto `r` as `anadir_caracteres_plegados_de_nombre` does, in one pass that also tells how many
// folded characters its first word has (`primera`). False, `r` as it was, for any other name.
// `kPaso` is `paso_de_nombre_ascii()` and `espacio` what a space folds to, read once by the
// caller for all the names.
bool plegar_nombre_ascii(std::string_view t, std::vector<char32_t>& r, size_t& primera,
                         const std::array<int16_t, 256>& kPaso, int16_t espacio) {
  if (!t.empty() && (t.front() == ' ' || t.back() == ' ')) return false;
  // A byte folds to one character or none. A name of a few dozen bytes, as nearly all are, is
  // folded on the stack and appended in one copy: the list is not first grown by the name's
  // length in cleared characters, then written, then cut back.
  constexpr size_t kEnPila = 128;
  char32_t en_pila[kEnPila];
  std::vector<char32_t> largo;
  char32_t* d = en_pila;
  if (t.size() > kEnPila) {
    largo.resize(t.size());
    d = largo.data();
  }
  size_t w = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    int16_t c = kPaso[static_cast<unsigned char>(t[i])];
    if (c < 0) {
      if (c == kSinCaracter) continue;
      // The last byte is no space, so a space has a byte after it.
      if (c == kSinPlegadoRapido || t[i + 1] == ' ') return false;
      c = espacio;
      if (c < 0) continue;
    }
    d[w++] = static_cast<char32_t>(c);
  }
  r.insert(r.end(), d, d + w);
  // Every folded character here is ASCII: the first word ends at the first that is no word's.
  primera = 0;
  while (primera < w && kDePalabraAscii[d[primera]]) ++primera;
  return true;
}

// The first place from `desde` on, and below `hasta`, where two runs of folded characters
// differ, or `hasta`: names that share a first word share a long run, read four at a time.
size_t primera_diferencia(const char32_t* a, const char32_t* b, size_t desde, size_t hasta) noexcept {
#if defined(__SSE2__)
  for (; desde + 4 <= hasta; desde += 4) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + desde));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + desde));
    const unsigned distintos = ~bloques_ascii::bits(_mm_cmpeq_epi32(x, y)) & 0xFFFFu;
    if (distintos != 0) return desde + static_cast<size_t>(std::countr_zero(distintos)) / 4;
  }
#endif
  while (desde < hasta && a[desde] == b[desde]) ++desde;
  return desde;
}

// The names by their folded characters, under two roots: the names that start with a word and
// those that start with another character. A node ends where a name ends or where names part,
// and the edge into it carries the run of characters between: a long name costs a node or two,
// not one a character, and a walk compares a run against the text instead of looking up each
// character's child. Walking down from a place of the folded text meets exactly the names that
// the text spells from there, so many names sharing a first word ("Calle Mayor 1", "Calle
// Mayor 2"...) cost one walk at each occurrence of that word instead of one comparison per name.
// Each name also keeps the byte where its next occurrence may start (its occurrences do not
// overlap), and each node the least of those over the names at it and below it: a walk stops
// at a node none of whose names may start where it began, so a long name is not walked again
// along a text that repeats it.
class ArbolDeNombres {
 public:
  static constexpr uint32_t kConPalabra = 0, kSinPalabra = 1;
  ArbolDeNombres() : nodos_(2) {}
  // Only noted here: the tree is built at `cerrar`, all at once. The folded characters must
  // outlive the tree.
  void anadir(uint32_t raiz, std::span<const char32_t> plegado, size_t nombre) {
    pendientes_.push_back({raiz, plegado, nombre});
    con_nombres_[raiz] = true;
  }
  // The byte where the name's next occurrence may start, at the start of a folded entry.
  size_t siguiente(size_t nombre) const { return siguiente_[nombre]; }
  // An occurrence taken: the next may start at `desde` on (never earlier than before).
  void tomar(size_t nombre, size_t desde) {
    size_t viejo = siguiente_[nombre], nuevo = desde;
    siguiente_[nombre] = desde;
    // A walk starts from a root's child, so no root's least is ever asked: the roots, whose
    // children are every first character the names open with, are not read again for it.
    for (uint32_t n = nodo_del_nombre_[nombre]; n != kNinguno && n > kSinPalabra && nuevo != viejo; n = nodos_[n].padre) {
      Nodo& nodo = nodos_[n];
      // A value that was above the node's least, or one of several at it, leaves the least
      // as it was: a node with many children (the names that part after a shared first word)
      // is read again only when the last of them at its least moves on.
      if (viejo != nodo.menor_siguiente || --nodo.en_el_menor > 0) break;
      size_t menor = SIZE_MAX;
      uint32_t en_el_menor = 0;
      const auto contar = [&](size_t v) {
        if (v < menor) {
          menor = v;
          en_el_menor = 1;
        } else if (v == menor) {
          ++en_el_menor;
        }
      };
      for (const size_t k : nombres_en(nodo)) contar(siguiente_[k]);
      for (uint32_t h = nodo.primer_hijo; h < nodo.fin_de_hijos; ++h) contar(nodos_[hijos_[h].nodo].menor_siguiente);
      viejo = nodo.menor_siguiente;
      nuevo = menor;
      nodo.menor_siguiente = menor;
      nodo.en_el_menor = en_el_menor;
    }
  }
  bool tiene(uint32_t raiz) const { return con_nombres_[raiz]; }

  // After the last `anadir`: the walk asks a node's children at almost every word of the
  // text, so they are laid out by node and character, where a search reads a few entries
  // instead of hashing a key.
  void cerrar() {
    // Each name adds a leaf and splits an edge at most: the nodes never move while the names
    // go in, each down from its root along the edges that spell it.
    nodos_.reserve(2 + 2 * pendientes_.size());
    size_t nombres = 0;
    for (const Pendiente& p : pendientes_) nombres = std::max(nombres, p.nombre + 1);
    nodo_del_nombre_.assign(nombres, kNinguno);
    siguiente_.assign(nombres, 0);
    // While the names go in, each node's child by its first character is found in a table
    // of (node, character) pairs probed in line: a node with many children (the names that
    // part after a shared first word) is not walked child by child for every name.
    struct Enlace {
      uint32_t padre;
      char32_t caracter;
      uint32_t hijo;  // kNinguno: the slot is free
    };
    // An edge a node below the roots, and a quarter of the slots left free.
    const size_t capacidad = std::bit_ceil(std::max<size_t>(16, (2 * pendientes_.size() * 4) / 3 + 1));
    const int desplazamiento = 64 - std::countr_zero(capacidad);
    std::vector<Enlace> enlaces(capacidad, Enlace{0, 0, kNinguno});
    const auto enlace = [&](uint32_t padre, char32_t c) -> Enlace& {
      const uint64_t clave = (uint64_t{padre} << 32) | c;
      size_t i = static_cast<size_t>((clave * 0x9E3779B97F4A7C15ULL) >> desplazamiento);
      while (enlaces[i].hijo != kNinguno && (enlaces[i].padre != padre || enlaces[i].caracter != c))
        i = (i + 1) & (capacidad - 1);
      return enlaces[i];
    };
    const auto nuevo_nodo = [&](uint32_t padre, const char32_t* etiqueta, size_t largo) {
      Nodo h;
      h.padre = padre;
      h.etiqueta = etiqueta;
      h.largo = static_cast<uint32_t>(largo);
      nodos_.push_back(h);
      return static_cast<uint32_t>(nodos_.size() - 1);
    };
    for (const Pendiente& p : pendientes_) {
      const char32_t* c = p.plegado.data();
      const size_t largo = p.plegado.size();
      uint32_t n = p.raiz;
      for (size_t d = 0; d < largo;) {
        Enlace& e = enlace(n, c[d]);
        const uint32_t h = e.hijo;
        if (h == kNinguno) {
          const uint32_t hoja = nuevo_nodo(n, c + d, largo - d);
          e = Enlace{n, c[d], hoja};
          n = hoja;
          break;
        }
        // The edge and the characters left are bounded once, not asked again at each character.
        const char32_t* const etiqueta = nodos_[h].etiqueta;
        const uint32_t hasta = static_cast<uint32_t>(std::min<size_t>(nodos_[h].largo, largo - d));
        const auto m = static_cast<uint32_t>(primera_diferencia(etiqueta, c + d, 1, hasta));
        if (m < nodos_[h].largo) {
          // The name leaves the edge (or ends) within it: a node is put where it does.
          const uint32_t medio = nuevo_nodo(n, nodos_[h].etiqueta, m);
          e.hijo = medio;
          nodos_[h].padre = medio;
          nodos_[h].etiqueta += m;
          nodos_[h].largo -= m;
          enlace(medio, nodos_[h].etiqueta[0]) = Enlace{medio, nodos_[h].etiqueta[0], h};
          n = medio;
        } else {
          n = h;
        }
        d += m;
      }
      nodo_del_nombre_[p.nombre] = n;
    }
    // The names at each node, in the order they were added.
    std::vector<uint32_t> cuantos(nodos_.size() + 1, 0);
    for (const Pendiente& p : pendientes_) ++cuantos[nodo_del_nombre_[p.nombre] + 1];
    for (size_t n = 1; n < cuantos.size(); ++n) cuantos[n] += cuantos[n - 1];
    for (size_t n = 0; n < nodos_.size(); ++n) nodos_[n].desde_nombre = nodos_[n].hasta_nombre = cuantos[n];
    nombres_en_orden_.assign(pendientes_.size(), 0);
    for (const Pendiente& p : pendientes_) {
      Nodo& nodo = nodos_[nodo_del_nombre_[p.nombre]];
      nombres_en_orden_[nodo.hasta_nombre++] = p.nombre;
    }
    // The children grouped by parent, each group in the order of their first characters.
    std::vector<uint32_t> desde(nodos_.size() + 1, 0);
    for (size_t n = 2; n < nodos_.size(); ++n) ++desde[nodos_[n].padre + 1];
    for (size_t n = 1; n < desde.size(); ++n) desde[n] += desde[n - 1];
    hijos_.assign(nodos_.size() - 2, Hijo{});
    for (size_t n = 0; n < nodos_.size(); ++n) {
      nodos_[n].primer_hijo = desde[n];
      nodos_[n].fin_de_hijos = desde[n];
    }
    for (size_t n = 2; n < nodos_.size(); ++n) {
      Nodo& padre = nodos_[nodos_[n].padre];
      hijos_[padre.fin_de_hijos++] = {nodos_[n].etiqueta[0], static_cast<uint32_t>(n)};
    }
    for (const Nodo& n : nodos_)
      if (n.fin_de_hijos - n.primer_hijo > 1)
        std::sort(hijos_.begin() + n.primer_hijo, hijos_.begin() + n.fin_de_hijos,
                  [](const Hijo& x, const Hijo& y) { return x.caracter < y.caracter; });
    // Every name may start anywhere yet: each node's least is 0, which all its names and
    // children hold.
    for (Nodo& n : nodos_) n.en_el_menor = (n.hasta_nombre - n.desde_nombre) + (n.fin_de_hijos - n.primer_hijo);
    // Every walk starts with a root's child, asked at each word the text may start a name at.
    for (uint32_t r = 0; r < 2; ++r) {
      de_raiz_[r].fill(kNinguno);
      for (uint32_t h = nodos_[r].primer_hijo; h < nodos_[r].fin_de_hijos; ++h)
        if (hijos_[h].caracter < kDeRaiz) de_raiz_[r][hijos_[h].caracter] = hijos_[h].nodo;
    }
  }

  // Calls cada(name) for every name whose folded characters the entries from `desde` carry.
  // `plegado` answers hay(j), whether the text has an entry j, and en(j), that entry.
  template <typename Plegado, typename Cada>
  void recorrer(uint32_t raiz, Plegado& plegado, size_t desde, Cada&& cada) const {
    const uint64_t en = plegado.en(desde).inicio;
    uint32_t n = raiz;
    for (size_t j = desde; plegado.hay(j);) {
      const uint32_t hijo = hijo_de(n, plegado.en(j).caracter);
      if (hijo == kNinguno) return;
      const Nodo& nodo = nodos_[hijo];
      if (nodo.menor_siguiente > en) return;
      for (uint32_t d = 1; d < nodo.largo; ++d)
        if (!plegado.hay(j + d) || plegado.en(j + d).caracter != nodo.etiqueta[d]) return;
      j += nodo.largo;
      n = hijo;
      for (const size_t k : nombres_en(nodo)) cada(k);
    }
  }
  // The same walk from byte `desde` over entries read by leer(q, caracter, fin): the entry
  // that starts at byte q, its character and the byte where it ends (where the next starts);
  // leer answers 1 for an entry, 0 at the text's end and -1 for one it cannot tell. Calls
  // cada(name, end of its last entry); answers false, the walk left unfinished, at a -1.
  // Without `kPodar`, the names whose next occurrence may only start past `desde` are met too.
  template <bool kPodar = true, typename Leer, typename Cada>
  [[gnu::always_inline]] bool recorrer_por_bytes(uint32_t raiz, size_t desde, Leer&& leer, Cada&& cada) const {
    uint32_t n = raiz;
    char32_t c = 0;
    size_t q = desde, fin = desde;
    for (;;) {
      int r = leer(q, c, fin);
      if (r <= 0) return r == 0;
      const uint32_t hijo = hijo_de(n, c);
      if (hijo == kNinguno) return true;
      const Nodo& nodo = nodos_[hijo];
      if (kPodar && nodo.menor_siguiente > desde) return true;
      for (uint32_t d = 1; d < nodo.largo; ++d) {
        q = fin;
        r = leer(q, c, fin);
        if (r <= 0) return r == 0;
        if (c != nodo.etiqueta[d]) return true;
      }
      q = fin;
      n = hijo;
      for (const size_t k : nombres_en(nodo)) cada(k, fin);
    }
  }
  // Whether some name of the root starts with the character.
  bool abre(uint32_t raiz, char32_t c) const { return hijo_de(raiz, c) != kNinguno; }
  // Calls cada(a, b) for the first two characters of every name of the root; every name in
  // the tree has three characters or more.
  template <typename Cada>
  void primeros_pares(uint32_t raiz, Cada&& cada) const {
    const Nodo& r = nodos_[raiz];
    for (uint32_t h = r.primer_hijo; h < r.fin_de_hijos; ++h) {
      const Nodo& primero = nodos_[hijos_[h].nodo];
      if (primero.largo >= 2) {
        cada(primero.etiqueta[0], primero.etiqueta[1]);
        continue;
      }
      for (uint32_t g = primero.primer_hijo; g < primero.fin_de_hijos; ++g) cada(primero.etiqueta[0], hijos_[g].caracter);
    }
  }
  // Whether some name of the root starts with the ASCII letters and digits, in small letters.
  bool abre_con(uint32_t raiz, std::string_view ascii) const {
    const Nodo* nodo = &nodos_[raiz];
    uint32_t leidos = nodo->largo;  // of the edge into `nodo`
    for (const char b : ascii) {
      const auto c = static_cast<char32_t>(b >= 'A' && b <= 'Z' ? b + 0x20 : b);
      if (leidos < nodo->largo) {
        if (nodo->etiqueta[leidos++] != c) return false;
        continue;
      }
      const uint32_t hijo = buscar_hijo(*nodo, c);
      if (hijo == kNinguno) return false;
      nodo = &nodos_[hijo];
      leidos = 1;
    }
    return true;
  }

 private:
  static constexpr uint32_t kNinguno = UINT32_MAX;
  static constexpr ptrdiff_t kHijosLeidosEnOrden = 4;
  struct Nodo {
    const char32_t* etiqueta = nullptr;  // the characters of the edge into the node
    uint32_t largo = 0;                  // how many
    uint32_t padre = kNinguno;           // none for the roots
    uint32_t primer_hijo = 0;            // the node's stretch of `hijos_`
    uint32_t fin_de_hijos = 0;
    uint32_t desde_nombre = 0;           // the names ending at the node: a stretch of `nombres_en_orden_`
    uint32_t hasta_nombre = 0;
    size_t menor_siguiente = 0;          // over the names at the node and below it
    uint32_t en_el_menor = 0;            // the names at the node and children whose value is it
  };
  struct Hijo {
    char32_t caracter;  // the first of its edge
    uint32_t nodo;
  };

  uint32_t buscar_hijo(const Nodo& nodo, char32_t c) const {
    const Hijo* desde = hijos_.data() + nodo.primer_hijo;
    const Hijo* hasta = hijos_.data() + nodo.fin_de_hijos;
    // Most nodes have a child or a few (a word's few endings): read in order, they are passed
    // sooner than a bisection is set up.
    if (hasta - desde <= kHijosLeidosEnOrden) {
      for (const Hijo* h = desde; h != hasta; ++h)
        if (h->caracter >= c) return h->caracter == c ? h->nodo : kNinguno;
      return kNinguno;
    }
    const Hijo* h = std::lower_bound(desde, hasta, c, [](const Hijo& x, char32_t y) { return x.caracter < y; });
    return h != hasta && h->caracter == c ? h->nodo : kNinguno;
  }
  // A root's child by an ASCII character is read from its table.
  uint32_t hijo_de(uint32_t n, char32_t c) const {
    if (n < 2 && c < kDeRaiz) return de_raiz_[n][c];
    return buscar_hijo(nodos_[n], c);
  }
  std::span<const size_t> nombres_en(const Nodo& nodo) const {
    return {nombres_en_orden_.data() + nodo.desde_nombre, nodo.hasta_nombre - nodo.desde_nombre};
  }

  struct Pendiente {
    uint32_t raiz;
    std::span<const char32_t> plegado;
    size_t nombre;
  };
  std::vector<Pendiente> pendientes_;
  std::vector<Nodo> nodos_;
  std::vector<Hijo> hijos_;
  std::vector<size_t> nombres_en_orden_;
  std::vector<uint32_t> nodo_del_nombre_;
  std::vector<size_t> siguiente_;  // by name
  bool con_nombres_[2] = {};
  static constexpr char32_t kDeRaiz = 128;
  std::array<uint32_t, kDeRaiz> de_raiz_[2] = {};  // by root and character: the child, or none
};

constexpr bool blanco_ascii(unsigned b) { return b == ' ' || (b >= '\t' && b <= '\r'); }
// Each byte's part in a cut of the folded text, read from tables: whether it is white space,
// and whether a white-space byte after it opens a run (an ASCII byte that is none).
constexpr std::array<bool, 256> kBlanco = [] {
  std::array<bool, 256> t{};
  for (unsigned b = 0; b < 256; ++b) t[b] = blanco_ascii(b);
  return t;
}();
// The entry an ASCII byte other than white space and NUL folds to (A-Z lowered), 0 for those
// and for every byte past ASCII: the walk over ASCII bytes reads most entries from it.
constexpr std::array<uint8_t, 256> kPlegadoDeByte = [] {
  std::array<uint8_t, 256> t{};
  for (unsigned b = 1; b < 0x80; ++b)
    if (!blanco_ascii(b)) t[b] = static_cast<uint8_t>(b >= 'A' && b <= 'Z' ? b + 0x20 : b);
  return t;
}();
constexpr std::array<bool, 256> kAbreBlancos = [] {
  std::array<bool, 256> t{};
  for (unsigned b = 0; b < 0x80; ++b) t[b] = !blanco_ascii(b);
  return t;
}();

// The folded text (`texto_plegado_con_posiciones`), made on demand a stretch at a time: only
// the words a gathered name may start at are folded, with their neighbours. A stretch starts
// and ends at a cut, where the entries of the whole text are those of the two pieces: a
// white-space byte after an ASCII byte that is none opens a run of white space, and no mark
// follows the character before. The entries are numbered from the stretch's start and carry
// the text's offsets.
class PlegadoPorTrozos {
 public:
  explicit PlegadoPorTrozos(std::string_view texto) : t_(texto) {}
  void entero() {
    e_.clear();
    hasta_ = 0;
    anadir(t_.size());
  }
  // A new stretch: from the last cut at or before `p` but not before the stretch before ended,
  // to the first cut after `p`.
  void empezar_en(size_t p) {
    size_t s = p;
    while (s > hasta_ && !es_corte(s)) --s;
    // A stretch that starts where the one before ended is one of a run of names (a list of
    // them): it is folded some bytes at a time, to a cut, instead of one word per fold.
    paso_ = s == plegado_hasta_ && s > 0 ? kCrecimiento : 1;
    e_.clear();
    hasta_ = s;
    anadir(siguiente_corte(p + paso_));
  }
  // The text before `q` was read without folding: no stretch starts before it. `q` must end
  // an ASCII byte and start another (or the text), where the entries of the whole text are
  // those of the two pieces.
  void saltar_hasta(size_t q) {
    if (q <= hasta_) return;
    e_.clear();
    hasta_ = q;
  }
  // Whether the text has entry j; the stretch grows to it, by `paso_` bytes or more to a cut, when
  // it ends before.
  bool hay(size_t j) {
    while (j >= e_.size() && hasta_ < t_.size()) anadir(siguiente_corte(hasta_ + paso_));
    return j < e_.size();
  }
  const CaracterPlegadoConPosicion& en(size_t j) const { return e_[j]; }
  size_t cuantas() const { return e_.size(); }
  size_t hasta() const { return hasta_; }

 private:
  static constexpr size_t kCrecimiento = 64;
  bool es_corte(size_t c) const {
    if (c == 0 || c >= t_.size()) return true;
    return kBlanco[static_cast<unsigned char>(t_[c])] && kAbreBlancos[static_cast<unsigned char>(t_[c - 1])];
  }
  // The byte before is carried from step to step instead of being read again.
  size_t siguiente_corte(size_t x) const {
    const size_t n = t_.size();
    if (x == 0 || x >= n) return std::min(x, n);
    auto a = static_cast<unsigned char>(t_[x - 1]);
    for (; x < n; ++x) {
      const auto b = static_cast<unsigned char>(t_[x]);
      if (kBlanco[b] && kAbreBlancos[a]) return x;
      a = b;
    }
    return n;
  }
  void anadir(size_t q) {
    anadir_plegado_con_posiciones(t_.substr(hasta_, q - hasta_), hasta_, e_);
    hasta_ = q;
    plegado_hasta_ = q;
  }

  std::string_view t_;
  std::vector<CaracterPlegadoConPosicion> e_;
  size_t hasta_ = 0;  // the stretch's end in the text
  size_t plegado_hasta_ = 0;  // where the last stretch folded ended
  size_t paso_ = 1;   // the fewest bytes a stretch grows by
};

bool pegado_antes(std::string_view texto, size_t inicio) noexcept {
  if (inicio == 0) return false;
  size_t p;
  const char32_t c = leer_caracter_anterior(texto, inicio, &p);
  return caracter_de_palabra(c) || es_marca(c);
}

// The characters of a text with white-space runs as one space and combining marks left out.
std::vector<char32_t> caracteres_normales(std::string_view t) {
  std::vector<char32_t> r;
  for (size_t i = 0; i < t.size();) {
    const char32_t c = leer_caracter(t, i, &i);
    if (es_marca(c)) continue;
    if (es_espacio(c)) {
      if (r.empty() || r.back() != U' ') r.push_back(U' ');
      continue;
    }
    r.push_back(c);
  }
  return r;
}

bool mismas_mayusculas(std::string_view aparicion, std::string_view normal) {
  if (normal.find(' ') == std::string_view::npos) {
    const std::vector<char32_t> a = caracteres_normales(aparicion), n = caracteres_normales(normal);
    if (a.size() != n.size()) return false;
    std::string pa, pn;
    for (size_t i = 0; i < a.size(); ++i) {
      if (es_caracter_mayuscula(a[i]) != es_caracter_mayuscula(n[i])) return false;
      pa.clear();
      pn.clear();
      empujar_caracter_plegado(a[i], pa);
      empujar_caracter_plegado(n[i], pn);
      if (pa != pn) return false;
    }
    return true;
  }
  const std::vector<std::string_view> a = trozos_sin_blancos(aparicion), n = trozos_sin_blancos(normal);
  if (a.size() != n.size()) return false;
  bool alguna_mayuscula = false;
  for (size_t i = 0; i < a.size(); ++i) {
    char32_t primera_a = 0, primera_n = 0;
    for (size_t p = 0; p < n[i].size();) {
      const char32_t c = leer_caracter(n[i], p, &p);
      if (es_letra(c)) {
        primera_n = c;
        break;
      }
    }
    for (size_t p = 0; p < a[i].size();) {
      const char32_t c = leer_caracter(a[i], p, &p);
      if (es_letra(c)) {
        primera_a = c;
        break;
      }
    }
    if (primera_n != 0 && es_caracter_mayuscula(primera_n) && (primera_a == 0 || !es_caracter_mayuscula(primera_a)))
      return false;
  }
  for (size_t p = 0; p < aparicion.size() && !alguna_mayuscula;)
    alguna_mayuscula = es_caracter_mayuscula(leer_caracter(aparicion, p, &p));
  return alguna_mayuscula;
}

// Whether a name that opens with a word may be written twice over the same characters: some
// proper suffix of its folded characters is also their prefix and opens a word, after a
// character that may be none ("ana ruiz ana", "gil gil"). A suffix after a letter or digit
// ("s" of "sakafo foods") never opens an occurrence, which starts no word glued to another;
// most names have no later word that opens with their first character, and are not asked more.
bool puede_solaparse(std::span<const char32_t> c, std::vector<uint32_t>& fallos) {
  const size_t m = c.size();
  const auto tras_no_palabra = [&](size_t d) { return c[d - 1] >= 0x80 || !kDePalabraAscii[c[d - 1]]; };
  // A suffix that may open an occurrence opens with the first character after one that may
  // be none. Each such place is first told against the prefix directly: most part from it
  // within a character or two ("pokafo polatez": "po" then "k" against "l"). Past as many
  // characters compared as the name has, the borders of its prefix function answer instead.
  size_t leidos = 0;
  for (size_t d = 1; d < m; ++d) {
#if defined(__SSE2__)
    // The first character is looked for four at a time, one bit a character: most names
    // hold it nowhere else.
    const __m128i primera = _mm_set1_epi32(static_cast<int>(c[0]));
    while (d + 4 <= m) {
      const __m128i cuatro = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c.data() + d));
      if (const int iguales = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(cuatro, primera))); iguales != 0) {
        d += static_cast<size_t>(std::countr_zero(static_cast<unsigned>(iguales)));
        break;
      }
      d += 4;
    }
#endif
    while (d < m && c[d] != c[0]) ++d;
    if (d >= m) return false;
    if (!tras_no_palabra(d)) continue;
    const size_t igual = primera_diferencia(c.data() + d, c.data(), 1, m - d);
    if (igual == m - d) return true;
    leidos += igual;
    if (leidos > m) break;
  }
  if (leidos <= m) return false;
  fallos.assign(m, 0);
  for (size_t i = 1, k = 0; i < m; ++i) {
    while (k > 0 && c[i] != c[k]) k = fallos[k - 1];
    if (c[i] == c[k]) ++k;
    fallos[i] = static_cast<uint32_t>(k);
  }
  for (size_t borde = fallos[m - 1]; borde > 0; borde = fallos[borde - 1])
    if (tras_no_palabra(m - borde)) return true;
  return false;
}

// Where the tabs, spaces, ',', ';' and '|' right before `inicio` start: an occurrence of a
// name there after another of it is a doubled field.
size_t antes_de_los_separadores(std::string_view texto, size_t inicio) noexcept {
  while (inicio > 0 && (texto[inicio - 1] == '\t' || texto[inicio - 1] == ' ' || texto[inicio - 1] == ',' ||
                        texto[inicio - 1] == ';' || texto[inicio - 1] == '|'))
    --inicio;
  return inicio;
}

}  // namespace

ExtensionDeNombres extender_nombres_reunidos(std::string_view texto, std::span<const Tramo> tramos,
                                             const DecisionDeLaPolitica& decision,
                                             std::span<const NombreReunido> nombres,
                                             std::span<const uint8_t> cubierto, std::vector<Tramo>& personas) {
  ExtensionDeNombres salida;
  const CodigosActuados actuados(decision);
  // The bytes of the spans whose category is acted on. When every span's is, as in most
  // texts, they are the covered bytes, and no mask of their own is made.
  std::vector<uint8_t> de_las_actuadas;
  const bool todas_actuadas =
      !tramos.empty() && std::all_of(tramos.begin(), tramos.end(), [&](const Tramo& t) { return actuados(t.categoria); });
  if (!todas_actuadas) {
    de_las_actuadas.assign(texto.size(), 0);
    for (const Tramo& t : tramos)
      if (actuados(t.categoria)) marcar(de_las_actuadas, t.inicio, std::min<uint64_t>(t.fin, texto.size()));
  }
  const std::span<const uint8_t> actuada = todas_actuadas ? cubierto : std::span<const uint8_t>(de_las_actuadas);

  std::vector<NombreBuscado> buscados(nombres.size());
  // One buffer holds every name's folded characters, and one list every occurrence, so a
  // name costs no allocation of its own.
  std::vector<char32_t> plegados;
  {
    size_t bytes = 0;
    for (const NombreReunido& nombre : nombres) bytes += nombre.texto.size();
    plegados.reserve(bytes);
  }
  struct AparicionDeNombre {
    size_t nombre;
    RangoDeBytes rango;
    bool tras_una_omitida = false;
  };
  std::vector<AparicionDeNombre> apariciones_halladas;
  ArbolDeNombres arbol;
  // The lengths of the first words: a word of another length starts no name. A whole ASCII
  // word is asked by its folded first character too: one bit a length, the longest as one.
  constexpr size_t kLargosDePrimera = 64;
  bool largos_de_primera[kLargosDePrimera] = {};
  std::array<uint64_t, 128> largos_por_primer_caracter{};
  const std::array<int16_t, 256>& paso = paso_de_nombre_ascii();
  const int16_t espacio = plegado_ascii_de_nombres()[' '];
  for (size_t k = 0; k < nombres.size(); ++k) {
    NombreBuscado& b = buscados[k];
    const std::string_view texto_del_nombre = nombres[k].texto;
    b.desde_plegado = plegados.size();
    size_t primera = 0;
    const bool ascii = plegar_nombre_ascii(texto_del_nombre, plegados, primera, paso, espacio);
    if (ascii || ya_normal(texto_del_nombre)) {
      b.normal = texto_del_nombre;  // most names: no copy made
    } else {
      b.propio.reserve(texto_del_nombre.size());
      por_trozos_sin_blancos(texto_del_nombre, [&](size_t desde, size_t hasta) {
        if (!b.propio.empty()) b.propio.push_back(' ');
        b.propio.append(texto_del_nombre.substr(desde, hasta - desde));
      });
      b.normal = b.propio;
    }
    if (!ascii) anadir_caracteres_plegados_de_nombre(b.normal, plegados);
    const std::span<const char32_t> plegado(plegados.data() + b.desde_plegado, plegados.size() - b.desde_plegado);
    if (ascii && !b.normal.empty()) {
      // Every byte of it is a character of its own.
      b.empieza_en_palabra = kDePalabraAscii[static_cast<unsigned char>(b.normal.front())];
      b.acaba_en_palabra = kDePalabraAscii[static_cast<unsigned char>(b.normal.back())];
    } else if (!b.normal.empty()) {
      size_t p;
      b.empieza_en_palabra = caracter_de_palabra(leer_caracter(b.normal, 0, &p));
      b.acaba_en_palabra = caracter_de_palabra(leer_caracter_anterior(b.normal, b.normal.size(), &p));
    }
    if (plegado.size() < 3) continue;
    size_t f = primera;
    if (!ascii) {
      f = 0;
      while (f < plegado.size() && caracter_de_palabra(plegado[f])) ++f;
    }
    b.largo_de_primera = f;
    b.en_el_arbol = true;
    if (f > 0) {
      largos_de_primera[std::min<size_t>(f, kLargosDePrimera - 1)] = true;
      if (plegado[0] < 0x80) largos_por_primer_caracter[plegado[0]] |= uint64_t{1} << std::min<size_t>(f, kLargosDePrimera - 1);
    }
  }
  // The buffer is whole: the names' stretches of it stay where they are.
  for (size_t k = 0; k < nombres.size(); ++k) {
    NombreBuscado& b = buscados[k];
    const size_t hasta = k + 1 < nombres.size() ? buscados[k + 1].desde_plegado : plegados.size();
    b.plegado = std::span<const char32_t>(plegados.data() + b.desde_plegado, hasta - b.desde_plegado);
    if (b.en_el_arbol)
      arbol.anadir(b.largo_de_primera == 0 ? ArbolDeNombres::kSinPalabra : ArbolDeNombres::kConPalabra, b.plegado, k);
  }
  const bool sin_palabra = arbol.tiene(ArbolDeNombres::kSinPalabra);
  if (!arbol.tiene(ArbolDeNombres::kConPalabra) && !sin_palabra) return salida;
  arbol.cerrar();

  PlegadoPorTrozos plegado(texto);
  const size_t n = texto.size();
  // Whether name k may start at entry i, given that the entries from i spell its folded
  // characters; a name indexed by its first word needs the text's word at i to be that word.
  int pegada = -1;  // whether entry i is glued to the character before it, once asked
  const auto probar = [&](size_t k, size_t i, size_t fin_de_palabra) {
    NombreBuscado& b = buscados[k];
    const size_t largo = b.plegado.size();
    if (b.largo_de_primera > 0 && fin_de_palabra - i != b.largo_de_primera) return;
    const uint64_t inicio = plegado.en(i).inicio;
    if (b.empieza_en_palabra && pegada < 0) pegada = pegado_antes(texto, inicio);
    if ((b.empieza_en_palabra && pegada == 1) || inicio < arbol.siguiente(k) || !plegado.hay(i + largo - 1)) return;
    const bool con_siguiente = plegado.hay(i + largo);
    if (con_siguiente && !plegado.en(i + largo).primero) return;
    const uint64_t fin = plegado.en(i + largo - 1).fin;
    if (b.acaba_en_palabra && fin < texto.size()) {
      size_t s;
      if (caracter_de_palabra(leer_caracter(texto, fin, &s))) return;
    }
    apariciones_halladas.push_back({k, {inicio, fin}, false});
    arbol.tomar(k, con_siguiente ? plegado.en(i + largo).inicio : n);
  };
  // The names that start with a word, from each word of the folded text that starts one: the
  // walk goes from the start of one word to the next, and every entry between is only asked
  // whether it is a word's.
  const auto palabras_del_trozo = [&] {
    for (size_t i = 0; i < plegado.cuantas();) {
      if (!plegado.en(i).de_palabra) {
        ++i;
        continue;
      }
      size_t f = i + 1;
      while (f < plegado.cuantas() && plegado.en(f).de_palabra) ++f;
      if (plegado.en(i).primero) {
        pegada = -1;
        if (largos_de_primera[std::min<size_t>(f - i, kLargosDePrimera - 1)])
          arbol.recorrer(ArbolDeNombres::kConPalabra, plegado, i, [&](size_t k) { probar(k, i, f); });
      }
      i = f;
    }
  };
  if (!sin_palabra) {
    // Only the words a name may start at are folded. An ASCII letter or digit opens an entry
    // of its own, in small letters, that is a word's: a run of them after an ASCII byte that is
    // none, and before another, is a whole word of as many entries. A word that starts with
    // such a run starts no name when no name starts with the run's letters, or when it is
    // that whole word and no first word has its length. A character past ASCII after an ASCII
    // letter or digit starts no word. Any other word is folded.
    // Each byte's kind for the walk: ASCII and no letter or digit, a letter or digit that
    // starts some name, one that starts none, or past ASCII.
    enum : uint8_t { kOtro, kAbre, kNoAbre, kNoAscii };
    std::array<uint8_t, 256> clase{};
    for (unsigned c = 0; c < 256; ++c)
      clase[c] = c >= 0x80 ? kNoAscii
                 : !kDePalabraAscii[c] ? kOtro
                 : arbol.abre(ArbolDeNombres::kConPalabra, c >= 'A' && c <= 'Z' ? c + 0x20 : c) ? kAbre
                                                                                             : kNoAbre;
    const auto clase_en = [&](size_t q) { return clase[static_cast<unsigned char>(texto[q])]; };
    // The entry that starts at byte q of an ASCII stretch, as the folding makes it: a byte
    // other than white space is one entry, A-Z lowered; a run of white space is one space.
    // An entry before a byte past ASCII may end elsewhere (a mark, a space past ASCII): the
    // walk always reads the entry after the last it takes, which is then not told.
    const auto leer_ascii = [&](size_t q, char32_t& c, size_t& fin) __attribute__((always_inline)) -> int {
      if (q >= n) return 0;
      const auto b = static_cast<unsigned char>(texto[q]);
      fin = q + 1;
      if (const uint8_t plegado = kPlegadoDeByte[b]; plegado != 0) {
        c = plegado;
        return 1;
      }
      if (b >= 0x80) return -1;
      if (kBlanco[b]) {
        while (fin < n && kBlanco[static_cast<unsigned char>(texto[fin])]) ++fin;
        c = U' ';
      } else {
        c = 0;  // NUL
      }
      return 1;
    };
    // `probar` for a name met from the whole ASCII word [p, e), its last entry ending at
    // `fin`, before an ASCII byte or the text's end: nothing glues to the word's start, and the
    // entry after, if any, is the first of its character.
    const auto probar_en_bytes = [&](size_t k, size_t p, size_t e, size_t fin) {
      const NombreBuscado& b = buscados[k];
      if (b.largo_de_primera > 0 && e - p != b.largo_de_primera) return;
      if (p < arbol.siguiente(k)) return;
      if (b.acaba_en_palabra && fin < n && kDePalabraAscii[static_cast<unsigned char>(texto[fin])]) return;
      apariciones_halladas.push_back({k, {p, fin}, false});
      arbol.tomar(k, fin);
    };
    struct HalladoPorBytes {
      size_t nombre;
      size_t fin;
    };
    std::vector<HalladoPorBytes> por_bytes;
    std::array<bool, 256> de_palabra{};
    for (unsigned c = 0; c < 0x80; ++c) de_palabra[c] = kDePalabraAscii[c];
    // A run of word bytes that starts before the text's last other byte stops at or before
    // it, so its walk needs no check against the text's end.
    size_t ultimo_sin_palabra = n;
    for (size_t q = n; q > 0; --q)
      if (!de_palabra[static_cast<unsigned char>(texto[q - 1])]) {
        ultimo_sin_palabra = q - 1;
        break;
      }
    const unsigned char* const bytes = reinterpret_cast<const unsigned char*>(texto.data());
    // A whole word whose every occurrence would lie inside one run of acted bytes is not
    // walked when no name may overlap another occurrence of itself: such an occurrence is left
    // out below, and it bears only on the name's next occurrence when that one follows it past
    // tabs, spaces, ',', ';' or '|', which is then told by walking the word after all. Where
    // every byte is ASCII and no two white-space bytes stand together, an occurrence has a byte
    // a character, and the walk from a whole word goes past it only along the names whose first
    // word has its length and first character: none of those has more than the longest such.
    std::vector<uint32_t> mas_largo(128 * kLargosDePrimera, 0);  // by first character and first word's length
    bool sin_solapes = !tramos.empty();
    {
      std::vector<uint32_t> fallos;
      for (const NombreBuscado& b : buscados) {
        if (!b.en_el_arbol) continue;
        if (b.plegado[0] < 0x80) {
          uint32_t& largo = mas_largo[b.plegado[0] * kLargosDePrimera + std::min<size_t>(b.largo_de_primera, kLargosDePrimera - 1)];
          largo = std::max(largo, static_cast<uint32_t>(b.plegado.size()));
        }
        if (sin_solapes && puede_solaparse(b.plegado, fallos)) sin_solapes = false;
      }
    }
    // The starts of the words left unwalked, in text order. Most words of a text whose names
    // stand in spans are: they are written into room made ahead, cut to their count after
    // the walk, and not appended one call each.
    std::vector<size_t> omitidas;
    size_t cuantas_omitidas = 0;
    size_t fin_actuado = 0;  // the end of the run of acted bytes the last word asked stands in
    // [limpio_desde, limpio_hasta) holds no byte past ASCII and no white-space byte before another.
    size_t limpio_desde = 0, limpio_hasta = 0;
    const auto omitible = [&](size_t p, size_t e) {
      if (!sin_solapes || p >= actuada.size() || actuada[p] == 0) return false;
      const size_t palabra = e - p;
      const size_t nombre = mas_largo[kPlegadoDeByte[bytes[p]] * kLargosDePrimera + std::min(palabra, kLargosDePrimera - 1)];
      const size_t largo = std::max(nombre, palabra);
#if defined(__SSE2__)
      // Most names are shorter than sixteen bytes: their acted bytes and the bytes the walk
      // reads are told from one block each.
      if (largo < 15 && p + 16 <= n && p + 16 <= actuada.size()) {
        const unsigned libres = bloques_ascii::bits(_mm_cmpeq_epi8(bloques_ascii::leer(actuada.data() + p), _mm_setzero_si128()));
        if ((libres & ((1u << nombre) - 1)) != 0) return false;
        const __m128i w = bloques_ascii::leer(bytes + p);
        const unsigned blancos = bloques_ascii::blancos(w);
        const unsigned malos = bloques_ascii::bits(w) | (blancos & (blancos >> 1));
        return (malos & ((2u << largo) - 1)) == 0;
      }
#endif
      if (p >= fin_actuado) {
        const void* libre = std::memchr(actuada.data() + p, 0, actuada.size() - p);
        fin_actuado = libre == nullptr ? actuada.size()
                                       : static_cast<size_t>(static_cast<const uint8_t*>(libre) - actuada.data());
      }
      if (p + nombre > fin_actuado) return false;
      // The walk reads one entry past the longest name's last.
      const size_t hasta = std::min(n, p + largo + 1);
      if (p < limpio_desde || p > limpio_hasta) limpio_desde = limpio_hasta = p;
#if defined(__SSE2__)
      // A longer name's bytes are told sixteen at a time, while a byte after the block tells
      // whether its last one starts a pair of white-space bytes.
      while (limpio_hasta < hasta && limpio_hasta + 17 <= n) {
        const __m128i w = bloques_ascii::leer(bytes + limpio_hasta);
        const unsigned blancos = bloques_ascii::blancos(w) | (kBlanco[bytes[limpio_hasta + 16]] ? 0x10000u : 0u);
        const unsigned malos = (bloques_ascii::bits(w) | (blancos & (blancos >> 1))) & 0xFFFFu;
        if (malos != 0) {
          limpio_hasta += static_cast<size_t>(std::countr_zero(malos));
          break;
        }
        limpio_hasta += 16;
      }
#endif
      for (; limpio_hasta < hasta; ++limpio_hasta) {
        const unsigned char b = bytes[limpio_hasta];
        if (b >= 0x80 || (kBlanco[b] && limpio_hasta + 1 < n && kBlanco[bytes[limpio_hasta + 1]])) break;
      }
      return limpio_hasta >= hasta;
    };
    // Whether an occurrence of name k that opens at a word left unwalked ends at q, before a
    // separator: it has a byte a character, so it would open at q less the name's length, and
    // the word there and the byte at q bound it as the walk's own tests would.
    const auto termina_una_omitida = [&](size_t k, size_t q) {
      const size_t largo = buscados[k].plegado.size();
      // Mostly the byte before is no acted one, and then no such occurrence ends there.
      if (q < largo || q > actuada.size() || actuada[q - 1] == 0) return false;
      const size_t desde = q - largo;
      if (!std::binary_search(omitidas.begin(), omitidas.end(), desde) || !todo_en(actuada, desde, q)) return false;
      bool termina = false;
      arbol.recorrer_por_bytes<false>(ArbolDeNombres::kConPalabra, desde, leer_ascii,
                                      [&](size_t nombre, size_t fin) { termina = termina || (nombre == k && fin == q); });
      return termina;
    };
#if defined(__SSE2__)
    // The first two characters of the names that start with a word, when both are ASCII
    // letters or digits, one bit a pair: a run whose first two bytes are such a pair missing
    // here starts no name, as its first two entries are those bytes in small letters.
    std::array<uint64_t, 256> pares{};
    const auto clave_del_par = [](unsigned a, unsigned b) { return (a & 0x7F) << 7 | (b & 0x7F); };
    arbol.primeros_pares(ArbolDeNombres::kConPalabra, [&](char32_t a, char32_t b) {
      if (a < 0x80 && b < 0x80 && kDePalabraAscii[a] && kDePalabraAscii[b]) {
        const unsigned k = clave_del_par(a, b);
        pares[k >> 6] |= uint64_t{1} << (k & 63);
      }
    });
    // Whether the run of ASCII letters and digits at q may start a name: its first byte opens
    // one, and unless a byte that is no ASCII letter or digit follows, so do its first two.
    // Both bytes as they stand, in either case, are one bit of a row per first byte.
    std::array<std::array<uint64_t, 4>, 128> abre_con_la_siguiente{};
    {
      uint64_t no_de_palabra[2] = {};
      for (unsigned c = 0; c < 0x80; ++c)
        if (!de_palabra[c]) no_de_palabra[c >> 6] |= uint64_t{1} << (c & 63);
      for (unsigned c = 0; c < 128; ++c) {
        if (clase[c] != kAbre) continue;
        const unsigned fila = clave_del_par(c | 0x20u, 0) >> 6;
        // A-Z (bits 1-26 of the second word) takes the bit of its small letter, 32 above.
        abre_con_la_siguiente[c] = {no_de_palabra[0] | pares[fila],
                                    no_de_palabra[1] | pares[fila + 1] | ((pares[fila + 1] >> 32) & 0x07FFFFFEu),
                                    ~uint64_t{0}, ~uint64_t{0}};
      }
    }
    const auto puede_abrir = [&](size_t q) {
      if (clase[bytes[q]] != kAbre) return false;
      if (q + 1 >= n) return true;
      const unsigned siguiente = bytes[q + 1];
      return ((abre_con_la_siguiente[bytes[q]][siguiente >> 6] >> (siguiente & 63)) & 1) != 0;
    };
#endif
    // Where the walk from p next does more than pass bytes: a byte past ASCII, or the start of
    // a run of ASCII letters and digits that may start a name. Sixteen bytes are told at once,
    // and only the runs' first bytes are looked at; p counts as a run's start. Short of a
    // whole block, the run being passed is passed to its end and the walk goes on byte by byte.
    // A stop at a run's start that the block tells the run's end, or the block's end, of
    // leaves it in `corrida_hasta`, so the run's bytes are not asked again one by one.
    size_t corrida_hasta = 0;
#if defined(__SSE2__)
    // Where no name opens with a digit, as where names are of people, the runs that start
    // with one, which numbers and identifiers are, are no stops and their first bytes are not
    // looked at.
    bool abre_una_cifra = false;
    for (unsigned c = '0'; c <= '9'; ++c) abre_una_cifra = abre_una_cifra || clase[c] == kAbre;
#endif
    const auto siguiente_parada_si = [&]<bool kAbreUnaCifra>(size_t p) {
      corrida_hasta = 0;
#if defined(__SSE2__)
      bool tras_letra = false;  // the byte before the block is an ASCII letter or digit
      for (; p + 16 <= n; p += 16) {
        const __m128i w = bloques_ascii::leer(bytes + p);
        unsigned letras, abren;
        if constexpr (kAbreUnaCifra) {
          letras = abren = bloques_ascii::letras_y_cifras(w);
        } else {
          const __m128i solo_letras = bloques_ascii::en_rango(_mm_or_si128(w, _mm_set1_epi8(0x20)), 'a', 'z');
          abren = bloques_ascii::bits(solo_letras);
          letras = bloques_ascii::bits(_mm_or_si128(bloques_ascii::en_rango(w, '0', '9'), solo_letras));
        }
        const auto altos = static_cast<unsigned>(_mm_movemask_epi8(w));
        unsigned paradas = (abren & ~((letras << 1) | (tras_letra ? 1u : 0u)) & 0xFFFF) | altos;
        for (; paradas != 0; paradas &= paradas - 1) {
          const auto k = static_cast<unsigned>(std::countr_zero(paradas));
          if (((altos >> k) & 1) != 0) return p + k;
          if (puede_abrir(p + k)) {
            corrida_hasta = p + k + static_cast<size_t>(std::countr_zero(~(letras >> k)));
            return p + k;
          }
        }
        tras_letra = ((letras >> 15) & 1) != 0;
      }
      if (tras_letra)
        while (p < n && de_palabra[bytes[p]]) ++p;
#endif
      return p;
    };
    const auto siguiente_parada = [&](size_t p) {
#if defined(__SSE2__)
      if (!abre_una_cifra) return siguiente_parada_si.template operator()<false>(p);
#endif
      return siguiente_parada_si.template operator()<true>(p);
    };
    for (size_t p = 0; p < n;) {
      p = siguiente_parada(p);
      if (p == n) break;
      uint8_t k = clase[bytes[p]];
      if (k == kOtro) {
        while (++p < n && (k = clase[bytes[p]]) == kOtro) {
        }
        if (p == n) break;
      }
      if (k != kNoAscii) {
        size_t e = corrida_hasta > p ? corrida_hasta : p + 1;
        if (p < ultimo_sin_palabra && ultimo_sin_palabra < n) {
          while (de_palabra[bytes[e]]) ++e;
        } else {
          while (e < n && de_palabra[bytes[e]]) ++e;
        }
        const bool entera = (p == 0 || clase_en(p - 1) != kNoAscii) && (e == n || clase_en(e) != kNoAscii);
        // A whole word starts only a name whose first word folds to it: of its length, and
        // opening with the word's first byte folded.
        if (k == kNoAbre ||
            (entera && ((largos_por_primer_caracter[kPlegadoDeByte[bytes[p]]] >> std::min<size_t>(e - p, kLargosDePrimera - 1)) &
                        1) == 0)) {
          p = e;
          continue;
        }
        if (entera) {
          if (omitible(p, e)) {
            if (cuantas_omitidas == omitidas.size()) omitidas.resize(std::max<size_t>(256, 2 * omitidas.size()));
            omitidas[cuantas_omitidas++] = p;
            plegado.saltar_hasta(e);
            p = e;
            continue;
          }
          // A whole ASCII word: the names are walked on its bytes and the ASCII ones after, as
          // long as no byte past ASCII is met, with no stretch folded.
          por_bytes.clear();
          if (arbol.recorrer_por_bytes(ArbolDeNombres::kConPalabra, p, leer_ascii,
                                       [&](size_t nombre, size_t fin) { por_bytes.push_back({nombre, fin}); })) {
            for (const auto& [nombre, fin] : por_bytes) probar_en_bytes(nombre, p, e, fin);
            plegado.saltar_hasta(e);
            p = e;
            continue;
          }
        } else if (!arbol.abre_con(ArbolDeNombres::kConPalabra, texto.substr(p, e - p))) {
          p = e;
          continue;
        }
      } else if (p > 0 && (clase_en(p - 1) == kAbre || clase_en(p - 1) == kNoAbre)) {
        size_t e = p + 1;
        while (e < n && (static_cast<unsigned char>(texto[e]) & 0xC0) == 0x80) ++e;
        if (e == n || clase_en(e) != kNoAscii) {
          p = e;  // one character, or bytes of none
          continue;
        }
      }
      plegado.empezar_en(p);
      palabras_del_trozo();
      p = plegado.hasta();
    }
    omitidas.resize(cuantas_omitidas);
    if (!omitidas.empty())
      for (AparicionDeNombre& a : apariciones_halladas) {
        const size_t q = antes_de_los_separadores(texto, a.rango.inicio);
        a.tras_una_omitida = q < a.rango.inicio && termina_una_omitida(a.nombre, q);
      }
  } else {
    plegado.entero();
    const size_t total = plegado.cuantas();
    // Each entry's kind is read once: `previa` carries whether the entry before is a word's.
    bool previa = false;
    for (size_t i = 0; i < total; ++i) {
      const bool de_palabra = plegado.en(i).de_palabra;
      if (plegado.en(i).primero) {
        pegada = -1;
        if (de_palabra && !previa) {
          size_t f = i + 1;
          while (f < total && plegado.en(f).de_palabra) ++f;
          if (largos_de_primera[std::min<size_t>(f - i, kLargosDePrimera - 1)])
            arbol.recorrer(ArbolDeNombres::kConPalabra, plegado, i, [&](size_t k) { probar(k, i, f); });
        }
        arbol.recorrer(ArbolDeNombres::kSinPalabra, plegado, i, [&](size_t k) { probar(k, i, i); });
      }
      previa = de_palabra;
    }
  }

  // The spans by start: the question of what an occurrence may absorb reads only the spans
  // that overlap it.
  // Made at the first occurrence over a span: many texts have none.
  std::optional<IndiceDeTramos> indice_de_tramos;
  std::vector<size_t> solapados;
  const auto absorbibles = [&](uint64_t inicio, uint64_t fin, uint8_t categoria) {
    solapados.clear();
    if (!indice_de_tramos) indice_de_tramos.emplace(tramos);
    indice_de_tramos->recorrer(inicio, fin, [&](size_t n) {
      solapados.push_back(n);
      return false;
    });
    std::sort(solapados.begin(), solapados.end());
    return tramos_absorbibles(tramos, solapados, decision.codigos_a_limpiar, decision.codigos_a_sugerir, inicio, fin,
                              categoria);
  };
  // The occurrences by name, each name's in the order they were found.
  std::vector<RangoDeBytes> apariciones(apariciones_halladas.size());
  std::vector<uint8_t> tras_una_omitida(apariciones_halladas.size(), 0);
  {
    std::vector<size_t> desde(nombres.size() + 1, 0);
    for (const AparicionDeNombre& a : apariciones_halladas) ++desde[a.nombre + 1];
    for (size_t k = 1; k <= nombres.size(); ++k) desde[k] += desde[k - 1];
    for (size_t k = 0; k < nombres.size(); ++k) {
      const size_t cuantas = desde[k + 1] - desde[k];
      buscados[k].apariciones = std::span<const RangoDeBytes>(apariciones.data() + desde[k], cuantas);
      buscados[k].tras_una_omitida = std::span<const uint8_t>(tras_una_omitida.data() + desde[k], cuantas);
    }
    for (const AparicionDeNombre& a : apariciones_halladas) {
      tras_una_omitida[desde[a.nombre]] = a.tras_una_omitida ? 1 : 0;
      apariciones[desde[a.nombre]++] = a.rango;
    }
  }
  for (size_t k = 0; k < nombres.size(); ++k) {
    const NombreReunido& nombre = nombres[k];
    const NombreBuscado& b = buscados[k];
    // Whether the capitals agree depends on the occurrence's bytes alone, and a name mostly
    // occurs written one way: the last answer is kept with the bytes it was given for.
    std::string_view ultima_aparicion;
    bool con_respuesta = false, mismas = false;
    for (size_t a = 0; a < b.apariciones.size(); ++a) {
      const RangoDeBytes r = b.apariciones[a];
      const std::string_view aparicion = texto.substr(r.inicio, r.fin - r.inicio);
      if (algo_cubierto(cubierto, r.inicio, r.fin)) {
        if (todo_en(actuada, r.inicio, r.fin)) continue;
        if (aparicion.find('\n') == std::string_view::npos &&
            !absorbibles(r.inicio, r.fin, nombre.categoria))
          continue;
      }
      if (!con_respuesta || aparicion != ultima_aparicion) {
        mismas = mismas_mayusculas(aparicion, b.normal);
        ultima_aparicion = aparicion;
        con_respuesta = true;
      }
      if (!mismas) continue;
      if (nombre.categoria == kPersona && !tiene_minuscula(aparicion)) {
        if (const std::optional<PalabraVecina> p = palabra_anterior(texto, r.inicio))
          if (es_sigla(p->palabra) && !algo_cubierto(cubierto, p->posicion, p->posicion + p->palabra.size())) continue;
        if (const std::optional<TramoDePalabra> s = avanzar_espacios(texto, r.fin))
          if (es_sigla(texto.substr(s->inicio, s->fin - s->inicio)) && !algo_cubierto(cubierto, s->inicio, s->fin))
            continue;
      }
      if (b.tras_una_omitida[a] != 0) continue;
      if (a > 0) {
        const size_t p = antes_de_los_separadores(texto, r.inicio);
        if (p < r.inicio && b.apariciones[a - 1].fin == p) continue;
      }
      // Pieces between tabs and line breaks.
      size_t desde = r.inicio;
      while (desde < r.fin) {
        size_t hasta = desde;
        while (hasta < r.fin && texto[hasta] != '\t' && texto[hasta] != '\n' && texto[hasta] != '\f' &&
               texto[hasta] != '\r')
          ++hasta;
        const std::string_view trozo = recortar_espacios(texto.substr(desde, hasta - desde));
        if (!trozo.empty()) {
          const uint64_t ti = static_cast<uint64_t>(trozo.data() - texto.data()), tf = ti + trozo.size();
          if (!algo_cubierto(cubierto, ti, tf)) {
            const Tramo pieza{ti, tf, nombre.categoria, nombre.confianza, 0};
            (nombre.categoria == kPersona ? personas : salida.otras).push_back(pieza);
          } else if (!todo_en(actuada, ti, tf)) {
            if (std::optional<Fusion> f = absorbibles(ti, tf, nombre.categoria))
              salida.absorciones.push_back({f->inicio, f->fin, nombre.categoria, nombre.confianza, std::move(f->indices)});
          }
        }
        desde = hasta + 1;
      }
    }
  }
  return salida;
}

bool pasada_de_documento(std::string_view texto, std::vector<Tramo>& tramos, const DecisionDeLaPolitica& decision,
                         const Perfil& perfil, const void* contexto_de_exclusion, PruebaDeExclusion excluido,
                         LecturaDelTexto* lectura) {
  if (decision.accion == kBloquear) return false;
  const Exclusion excluye{contexto_de_exclusion, excluido};
  IndiceDelDocumento indice(texto);

  // 1. Person names, found after no table word.
  std::optional<LecturaDelTexto> propia;
  if (lectura == nullptr) lectura = &propia.emplace(texto);
  std::vector<RangoDeBytes> rangos;
  for (const Tramo& t : tramos)
    if (t.categoria == kPersona && t.fin <= texto.size()) rangos.push_back({t.inicio, t.fin});
  // The spans mostly come in order already: they are sorted only when they do not.
  const auto por_posicion = [](const RangoDeBytes& a, const RangoDeBytes& b) {
    return a.inicio != b.inicio ? a.inicio < b.inicio : a.fin < b.fin;
  };
  if (!std::is_sorted(rangos.begin(), rangos.end(), por_posicion)) std::sort(rangos.begin(), rangos.end(), por_posicion);
  rangos.erase(std::unique(rangos.begin(), rangos.end(),
                           [](const RangoDeBytes& a, const RangoDeBytes& b) { return a.inicio == b.inicio && a.fin == b.fin; }),
               rangos.end());
  // Whether a name is listed depends on its text alone, once one of its spans stands after no
  // table word: a name met again after that is passed at once, with no word before it read.
  // A text is read for the first time once at most, so the names listed are each listed once.
  std::vector<std::string> personas_a_extender;
  TextosLeidos nombres_leidos;
  for (const RangoDeBytes& r : rangos) {
    const std::string_view t = recortar_espacios(texto.substr(r.inicio, r.fin - r.inicio));
    if (!nombres_leidos.primera_vez_si(t, [&] { return !lectura->tras_palabra_de_tabla(r.inicio); })) continue;
    if (leidos_para_prever(nombres_leidos))
      nombres_leidos.prever(nombres_leidos.leidos() + static_cast<size_t>(rangos.data() + rangos.size() - (&r + 1)));
    if (parece_nombre_de_persona(t) && cabe_en_la_lista(t) && !excluye(t)) personas_a_extender.emplace_back(t);
  }

  // 2. Telephone numbers.
  ListaUnica telefonos;
  if (actuado(decision, kTelefono))
    for (const Tramo& t : tramos) {
      if (t.categoria != kTelefono || t.fin > texto.size()) continue;
      const std::string_view n = recortar_espacios(texto.substr(t.inicio, t.fin - t.inicio));
      if (cabe_en_la_lista(n) && !excluye(n)) telefonos.anadir(n);
    }

  // 3. Entity names to clean or suggest.
  Reunion reunion;
  // Whether an entity is gathered depends on its text alone, and a text gathered once is not
  // gathered again: an entity met again (most are, many times) is passed at once.
  TextosLeidos entidades_leidas;
  // Whether a word has a category or is common depends on the word alone, and the entities
  // of a text share their words: each is asked of the lists once.
  auto palabras_sabidas = nuevo_mapa_abierto<std::string_view, bool>(claves_frescas());
  const uint64_t semilla_de_palabras = claves_frescas().k0;  // words are placed by the quick keyed hash
  // The rules' learning stage asked the class of the name words of this text, under this
  // catalogue, and kept it in the reading's answers: a word found there is not classified again.
  // Only a person's words are looked for there; an organisation's are seldom a name's.
  const MapaAbierto<std::string, uint8_t>* respuestas =
      perfil.catalogo != nullptr ? &lectura->respuestas_de_palabras_de_nombre(perfil.catalogo.get()) : nullptr;
  if (respuestas != nullptr && respuestas->empty()) respuestas = nullptr;
  const auto respuesta_de = [&](std::string_view w) -> uint8_t {
    if (respuestas == nullptr) return 0;
    const auto hallada = respuestas->find(w);
    return hallada != respuestas->end() ? hallada->second : uint8_t{0};
  };
  const CodigosActuados actuados(decision);
  for (const Tramo& t : tramos) {
    if (t.categoria != kPendiente && t.categoria != kPersona && t.categoria != kOrganizacion && t.categoria != kDireccion)
      continue;
    if (!actuados(t.categoria) || t.fin > texto.size()) continue;
    const std::string_view e = recortar_espacios(texto.substr(t.inicio, t.fin - t.inicio));
    if (!entidades_leidas.primera_vez(e)) continue;
    // A span gathers one name at most, too.
    if (leidos_para_prever(entidades_leidas)) {
      const size_t como_mucho =
          entidades_leidas.leidos() + static_cast<size_t>(tramos.data() + tramos.size() - (&t + 1));
      entidades_leidas.prever(como_mucho);
      reunion.prever(como_mucho);
    }
    size_t palabras = 0, alfanumericos = 0;
    bool alguna_libre = false;
    IteradorDePalabras it{e};
    while (std::optional<std::string_view> w = siguiente_palabra_limpia(it)) {
      ++palabras;
      // One free word is enough: the word lists are not asked again after it.
      if (!alguna_libre) {
        const auto [sabida, nueva] = palabras_sabidas.try_emplace_con_huella(
            mezcla_con_clave(semilla_de_palabras, w->data(), w->size()), *w, false);
        if (nueva) sabida->second = palabra_con_categoria_o_comun(perfil.catalogo.get(), *w,
                                                               t.categoria == kPersona ? respuesta_de(*w) : uint8_t{0});
        if (!sabida->second) alguna_libre = true;
      }
      // Two words and a free one: more words would change nothing below.
      if (alguna_libre && palabras >= 2) break;
    }
    if (!alguna_libre || palabras == 0) continue;
    // Five letters or digits are as many as the test below asks for.
    for (size_t i = 0; i < e.size() && alfanumericos <= 4;) alfanumericos += caracter_de_palabra(leer_caracter(e, i, &i));
    const bool vale = palabras == 1 ? alfanumericos > 4 : alfanumericos > 3;
    if (vale && !excluye(e)) reunion.reunir(e, t.categoria, t.confianza);
  }

  // 4. Acronyms the text defines for organisations.
  std::vector<std::string> siglas;
  if (actuado(decision, kOrganizacion)) siglas = siglas_entre_parentesis(indice);
  for (const std::string& s : siglas)
    if (!excluye(s)) reunion.reunir(s, kOrganizacion, 1);

  // 5. Short names and aliases of the text's parties.
  const std::vector<TerminoDelDocumento> derivados =
      detectar_empresas_del_documento(indice, tramos, decision.codigos_a_limpiar, decision.codigos_a_sugerir);
  for (const TerminoDelDocumento& d : derivados)
    if (!excluye(d.texto)) reunion.reunir(d.texto, d.categoria, d.confianza);

  // 6. The covered mask.
  if (personas_a_extender.empty() && telefonos.textos().empty() && reunion.nombres().empty()) return false;
  std::vector<uint8_t> cubierto(texto.size(), 0);
  for (const Tramo& t : tramos) marcar(cubierto, t.inicio, std::min<uint64_t>(t.fin, texto.size()));

  // 7. Person names.
  std::vector<Tramo> lista_de_personas;
  if (!personas_a_extender.empty()) {
    std::vector<Tramo> halladas;
    buscar_textos_en_lo_libre(personas_a_extender, claves_frescas(), texto, cubierto, halladas, kPersona);
    // The spans' index is made for the first occurrence that reaches the widening: in a text
    // where the names are spans already, none does.
    std::optional<RangosPrevios> previos;
    std::optional<ContextoDeAparicion> aparicion;
    auto nombres_comprobados = nuevo_mapa_abierto<std::string_view, bool>(claves_frescas());
    for (Tramo& h : halladas) {
      if (h.inicio >= h.fin || h.fin > texto.size() ||
          std::any_of(cubierto.begin() + static_cast<std::ptrdiff_t>(h.inicio),
                      cubierto.begin() + static_cast<std::ptrdiff_t>(h.fin), [](uint8_t m) { return m != 0; }))
        continue;
      // What the name's text says of it is asked once per distinct text: a name found again
      // and again is mostly written alike.
      const auto [sabido, nuevo] = nombres_comprobados.try_emplace(texto.substr(h.inicio, h.fin - h.inicio), false);
      if (nuevo) sabido->second = comprobar_texto_del_nombre(sabido->first, perfil.catalogo.get());
      if (!sabido->second) continue;
      if (!aparicion) aparicion.emplace(ContextoDeAparicion{texto, cubierto, previos.emplace(tramos), *lectura});
      if (!ajustar_aparicion_de_nombre(*aparicion, h)) continue;
      if (!no_repite_lo_anterior(texto, h.inicio, h.fin)) continue;
      lista_de_personas.push_back(h);
    }
  }

  // 8. Telephone numbers.
  extender_telefonos(texto, telefonos.textos(), lista_de_personas);

  // 9. The gathered names.
  ExtensionDeNombres extension =
      extender_nombres_reunidos(texto, tramos, decision, reunion.nombres(), cubierto, lista_de_personas);

  // 10. Joining: absorptions first, then the other pieces, then the persons.
  bool cambiado = false;
  // Most texts absorb nothing: their list is then neither marked nor swept.
  if (!extension.absorciones.empty()) {
    const size_t antes = tramos.size();
    std::vector<uint8_t> absorbido(antes, 0);
    for (const Absorcion& a : extension.absorciones) {
      if (std::any_of(a.absorbidos.begin(), a.absorbidos.end(), [&](size_t i) { return absorbido[i] != 0; })) continue;
      marcar(cubierto, a.inicio, a.fin);
      tramos.push_back({a.inicio, a.fin, a.categoria, a.confianza, 0});
      for (size_t i : a.absorbidos) absorbido[i] = 1;
      cambiado = true;
    }
    // The absorbed spans leave the list in one sweep; the appended ones all lie past them.
    size_t escrito = 0;
    for (size_t i = 0; i < tramos.size(); ++i)
      if (i >= antes || absorbido[i] == 0) tramos[escrito++] = tramos[i];
    tramos.resize(escrito);
  }
  for (const std::vector<Tramo>* lista : {&extension.otras, &lista_de_personas})
    for (const Tramo& t : *lista) {
      if (algo_cubierto(cubierto, t.inicio, t.fin)) continue;
      tramos.push_back(t);
      marcar(cubierto, t.inicio, t.fin);
      cambiado = true;
    }
  return cambiado;
}

}  // namespace motor
