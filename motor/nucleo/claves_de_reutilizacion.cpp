#include "motor/nucleo/claves_de_reutilizacion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/velo.h"
#include "motor/nucleo/conversacion.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

std::string_view sin_puntos_finales(std::string_view t) noexcept {
  while (!t.empty() && t.back() == '.') t.remove_suffix(1);
  return t;
}

bool tiene_apostrofo(std::string_view palabra) noexcept {
  // One walk over a word's few bytes: "'" or the three bytes of U+2019.
  for (size_t k = 0; k < palabra.size(); ++k) {
    if (palabra[k] == '\'') return true;
    if (palabra[k] == '\xE2' && palabra.substr(k, 3) == "\u2019") return true;
  }
  return false;
}

// The piece without what stands before its first and after its last letter or digit; empty
// when it has neither.
std::string_view limpiar_pieza(std::string_view pieza) noexcept {
  // Nearly every piece is ASCII, where a byte is a character: both ends are found by bytes,
  // with nothing decoded.
  if (std::all_of(pieza.begin(), pieza.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; })) {
    size_t a = 0;
    while (a < pieza.size() && !es_alfanumerico_ascii(static_cast<unsigned char>(pieza[a]))) ++a;
    size_t b = pieza.size();
    while (b > a && !es_alfanumerico_ascii(static_cast<unsigned char>(pieza[b - 1]))) --b;
    return pieza.substr(a, b - a);
  }
  size_t inicio = pieza.size();
  size_t fin = 0;
  for (size_t pos = 0, sig; pos < pieza.size(); pos = sig) {
    if (!es_letra_o_cifra(leer_caracter(pieza, pos, &sig))) continue;
    inicio = std::min(inicio, pos);
    fin = sig;
  }
  return inicio < fin ? pieza.substr(inicio, fin - inicio) : std::string_view();
}

// Appends the piece folded as `plegar_por_caracteres` folds it. An ASCII piece of a name's
// length, nearly every one, is lowered on the stack and appended in one go.
void anadir_plegada(std::string& destino, std::string_view pieza) {
  char en_pila[64];
  if (pieza.size() <= sizeof en_pila) {
    size_t k = 0;
    // Eight bytes at a time while they are ASCII: a byte from "A" (b + 0x3F reaches 0x80) and
    // not past "Z" (b + 0x25 does not) gets 0x20; no sum carries into the next byte.
    constexpr uint64_t kAltos = 0x8080808080808080ULL;
    for (; k + 8 <= pieza.size(); k += 8) {
      uint64_t w;
      std::memcpy(&w, pieza.data() + k, 8);
      if (w & kAltos) break;
      const uint64_t mayusculas = (w + 0x3F3F3F3F3F3F3F3FULL) & ~(w + 0x2525252525252525ULL) & kAltos;
      w |= mayusculas >> 2;
      std::memcpy(en_pila + k, &w, 8);
    }
    for (; k < pieza.size() && static_cast<unsigned char>(pieza[k]) < 0x80; ++k) en_pila[k] = a_minuscula_ascii(pieza[k]);
    if (k == pieza.size()) {
      destino.append(en_pila, k);
      return;
    }
  }
  destino += plegar_por_caracteres(pieza);
}

std::string plegada(std::string_view pieza) {
  std::string r;
  anadir_plegada(r, pieza);
  return r;
}

void anadir_bajo(MapaDeVariantes& variantes, std::string clave, std::string_view marcador) {
  variantes[std::move(clave)].emplace_back(marcador);
}

void quitar_de(MapaDeVariantes& variantes, std::string_view clave, std::string_view marcador) {
  const auto it = variantes.find(clave);
  if (it == variantes.end()) return;
  it->second.quitar(marcador);
  if (it->second.empty()) variantes.erase(it);
}

// An organisation's prefix key, built on the stack when it fits (the common case), so that
// registering or looking up an organisation makes no key of its own: the table copies the
// view only into a key it keeps.
class ClaveDePrefijo {
 public:
  ClaveDePrefijo(const ClavesDeOrganizacion& claves, size_t cuantas) {
    size_t largo = claves.variante.size();
    for (size_t k = 0; k < cuantas; ++k) largo += 1 + claves.limpias[k].size();
    if (largo > sizeof(pila_)) grande_.reserve(largo);
    anadir(claves.variante);
  }
  void anadir_palabra(std::string_view palabra) {
    anadir(" ");
    anadir(palabra);
  }
  std::string_view vista() const {
    return en_pila_ ? std::string_view(pila_, largo_) : std::string_view(grande_);
  }

 private:
  void anadir(std::string_view t) {
    if (en_pila_ && largo_ + t.size() <= sizeof(pila_)) {
      std::copy(t.begin(), t.end(), pila_ + largo_);
      largo_ += t.size();
      return;
    }
    if (en_pila_) {
      grande_.assign(pila_, largo_);
      en_pila_ = false;
    }
    grande_.append(t);
  }
  char pila_[128];
  size_t largo_ = 0;
  bool en_pila_ = true;
  std::string grande_;
};

// The words of `buscadas` are the first, or the last, words of `conocidas`.
bool encaja(const std::vector<std::string>& buscadas, const std::vector<std::string>& conocidas) {
  if (conocidas.size() < buscadas.size()) return false;
  return std::equal(buscadas.begin(), buscadas.end(), conocidas.begin()) ||
         std::equal(buscadas.begin(), buscadas.end(), conocidas.end() - static_cast<std::ptrdiff_t>(buscadas.size()));
}

// Bit n of [b]: some entry of the list is n bytes long and begins with byte b. Every bit is
// set when the list's first bytes cannot be learnt (more than 64 entries, an entry of 64
// bytes or more, no index), so the table then turns nothing away.
std::array<uint64_t, 256> largos_por_primer_byte(const ListaVelada& lista) noexcept {
  std::array<uint64_t, 256> largos;
  const uint64_t* primeros = lista.cuantas <= 64 && lista.mas_larga < 64 ? entradas_por_primer_byte(lista) : nullptr;
  if (primeros == nullptr) {
    largos.fill(~uint64_t{0});
    return largos;
  }
  for (size_t b = 0; b < largos.size(); ++b) {
    largos[b] = 0;
    for (uint64_t entradas = primeros[b]; entradas != 0; entradas &= entradas - 1)
      largos[b] |= uint64_t{1} << lista.largos[std::countr_zero(entradas)];
  }
  return largos;
}

// Nearly every word asked is no title: the two fingerprint tables' filters
// (`filtro_de_la_tabla`) turn most away before the bisection.
struct FiltrosDeTratamientos {
  const FiltroDeBitsAltos& plegados = filtro_de_la_tabla<datos::huellas_de_tratamientos>();
  const FiltroDeBitsAltos& escritos = filtro_de_la_tabla<datos::huellas_de_tratamientos_escritos>();
  // Of the veiled list, which is looked up folded: most words asked begin with a byte no
  // entry begins with, or have no entry's length among those that do.
  std::array<uint64_t, 256> largos_de_la_lista = largos_por_primer_byte(datos::tratamientos);
};

// Lowers A-Z of an ASCII word of at most 64 bytes into `destino` (room for 72), eight bytes
// at a time; false, with `destino` unspecified, at a byte past ASCII.
bool bajar_ascii(std::string_view p, char* destino) noexcept {
  constexpr uint64_t kAltos = 0x8080808080808080ULL;
  // A byte from "A" (b + 0x3F reaches 0x80) and not past "Z" (b + 0x25 does not) gets 0x20;
  // no sum of an ASCII byte carries into the next byte.
  const auto bajar = [](uint64_t w) {
    return w | (((w + 0x3F3F3F3F3F3F3F3FULL) & ~(w + 0x2525252525252525ULL) & kAltos) >> 2);
  };
  const size_t n = p.size();
  if constexpr (std::endian::native == std::endian::little) {
    if (n < 8) {
      const uint64_t w = bytes_en_palabra(p.data(), n);
      if (w & kAltos) return false;
      const uint64_t b = bajar(w);
      std::memcpy(destino, &b, 8);
      return true;
    }
    // The last eight bytes are read again over the ones before them: lowering twice changes
    // nothing.
    for (size_t k = 0;; k += 8) {
      const size_t desde = std::min(k, n - 8);
      uint64_t w;
      std::memcpy(&w, p.data() + desde, 8);
      if (w & kAltos) return false;
      w = bajar(w);
      std::memcpy(destino + desde, &w, 8);
      if (desde + 8 == n) return true;
    }
  }
  for (size_t k = 0; k < n; ++k) {
    if (static_cast<unsigned char>(p[k]) >= 0x80) return false;
    destino[k] = a_minuscula_ascii(p[k]);
  }
  return true;
}
// Constant once made, from constant tables.
const FiltrosDeTratamientos& filtros_de_tratamientos() noexcept {
  static const FiltrosDeTratamientos f;
  return f;
}

}  // namespace

std::optional<std::string> colapsar_espacios(std::string_view texto) {
  // Most values are ASCII words one space apart, which collapse to themselves: that is told
  // by reading the bytes, with nothing built.
  bool tras_espacio = true;
  size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Eight bytes at a time while they are printable ASCII, DEL or lone spaces; a word that
    // is not is left, from its first byte, to the walk below.
    constexpr uint64_t kAltos = 0x8080808080808080ULL;
    constexpr uint64_t kBajos = 0x7F7F7F7F7F7F7F7FULL;
    constexpr uint64_t kUnos = 0x0101010101010101ULL;
    for (; i + 8 <= texto.size(); i += 8) {
      uint64_t w;
      std::memcpy(&w, texto.data() + i, 8);
      // A byte past 0x7F, or below 0x20 (with no byte past 0x7F, w - 0x20.. borrows into
      // the top bit of the first such byte).
      if ((w & kAltos) != 0 || ((w - 0x20 * kUnos) & kAltos) != 0) break;
      const uint64_t t = w ^ (0x20 * kUnos);
      const uint64_t espacios = ~(((t & kBajos) + kBajos) | t | kBajos);  // 0x80 on each space
      if ((espacios & (espacios << 8)) != 0 || (tras_espacio && (espacios & 0x80) != 0)) break;
      tras_espacio = (espacios >> 63) != 0;
    }
  }
  for (; i < texto.size(); ++i) {
    const auto b = static_cast<unsigned char>(texto[i]);
    // Printable ASCII and DEL are no white space; any other byte but a lone space is left to
    // the walk below, which tells all.
    if (b - 0x21u < 0x5Fu) {
      tras_espacio = false;
      continue;
    }
    if (b != ' ' || tras_espacio) break;
    tras_espacio = true;
  }
  if (i == texto.size() && !tras_espacio) return std::nullopt;

  // What the check read is already collapsed, but for a space it may end on. The rest goes by
  // runs of ASCII that is not white space, each copied at once; only the bytes of other
  // characters are decoded. Collapsing never lengthens a text, so the result is written into
  // room of the text's size.
  const size_t n = texto.size();
  const auto es_blanco = [](unsigned char b) { return b == ' ' || b - 0x09u < 5u; };
  std::string colapsado(n, '\0');
  char* const salida = colapsado.data();
  size_t escritos = i > 0 && tras_espacio ? i - 1 : i;
  std::memcpy(salida, texto.data(), escritos);
  bool hueco = i > 0 && tras_espacio;
  for (size_t pos = i; pos < n;) {
    const auto b = static_cast<unsigned char>(texto[pos]);
    size_t fin;
    if (b < 0x80) {
      if (es_blanco(b)) {
        hueco = true;
        ++pos;
        continue;
      }
      fin = pos + 1;
      // Eight bytes with none below "!" and none past DEL are a piece of the run: the test
      // of any such byte is exact, as a borrow only starts at one.
      constexpr uint64_t kAltosDelBloque = 0x8080808080808080ULL;
      constexpr uint64_t kUnosDelBloque = 0x0101010101010101ULL;
      for (uint64_t w; fin + 8 <= n; fin += 8) {
        std::memcpy(&w, texto.data() + fin, 8);
        if (((w | (w - 0x21 * kUnosDelBloque)) & kAltosDelBloque) != 0) break;
      }
      while (fin < n && static_cast<unsigned char>(texto[fin]) < 0x80 && !es_blanco(static_cast<unsigned char>(texto[fin])))
        ++fin;
    } else if (es_espacio(leer_caracter(texto, pos, &fin))) {
      hueco = true;
      pos = fin;
      continue;
    }
    if (hueco && escritos > 0) salida[escritos++] = ' ';
    hueco = false;
    std::memcpy(salida + escritos, texto.data() + pos, fin - pos);
    escritos += fin - pos;
    pos = fin;
  }
  colapsado.resize(escritos);
  if (colapsado == texto) return std::nullopt;
  return colapsado;
}

std::string clave_sin_espacios(std::string_view texto) {
  std::string clave = "\x01";
  for (size_t pos = 0, sig; pos < texto.size(); pos = sig) {
    const char32_t c = leer_caracter(texto, pos, &sig);
    if (!es_caracter_de_palabra(c)) continue;
    const CaracterNormalizado n = normalizar_caracter(c, false);
    for (uint8_t k = 0; k < n.cuantos; ++k)
      if (n.caracteres[k] != U' ') anadir_utf8(clave, n.caracteres[k]);
  }
  return clave;
}

std::vector<std::string> palabras_plegadas_por_blancos(std::string_view texto) {
  std::vector<std::string> palabras;
  for (const std::string_view pieza : trozos_sin_blancos(texto)) palabras.push_back(plegar_por_caracteres(pieza));
  return palabras;
}

std::vector<std::string> palabras_limpias(std::string_view texto) {
  std::vector<std::string> palabras;
  for (const std::string_view pieza : trozos_sin_blancos(texto)) {
    const std::string_view limpia = limpiar_pieza(pieza);
    if (!limpia.empty()) palabras.emplace_back(limpia);
  }
  return palabras;
}

bool es_tratamiento(std::string_view palabra) {
  const std::string_view p = sin_puntos_finales(palabra);
  if (p.empty()) return false;
  // Both fingerprint tables come before the veiled list, which must be unmasked to compare.
  const FiltrosDeTratamientos& f = filtros_de_tratamientos();
  const TablaDeHuellas& plegados = datos::huellas_de_tratamientos;
  const TablaDeHuellas& escritos = datos::huellas_de_tratamientos_escritos;
  // An ASCII word, nearly every one asked, folds byte for byte: it is folded once on the
  // stack, and its fold is what the folded table hashes and what the list compares.
  char en_pila[72];
  if (p.size() <= 64 && bajar_ascii(p, en_pila)) {
    const std::string_view plegada(en_pila, p.size());
    const uint64_t huella_plegada = seguir_huella(plegados.inicio, plegada);
    if (huella_filtrada_en_tabla(plegados, f.plegados, huella_plegada)) return true;
    const uint64_t huella_escrita = seguir_huella(escritos.inicio, p);
    if (huella_filtrada_en_tabla(escritos, f.escritos, huella_escrita)) return true;
    const size_t n = plegada.size();
    if (n < 64 && ((f.largos_de_la_lista[static_cast<unsigned char>(plegada[0])] >> n) & 1u) == 0) return false;
    return buscar_en_lista_velada(datos::tratamientos, plegada).has_value();
  }
  const uint64_t huella_plegada = huella_de_palabra_desde(plegados.inicio, p);
  if (huella_filtrada_en_tabla(plegados, f.plegados, huella_plegada)) return true;
  const uint64_t huella_escrita = seguir_huella(escritos.inicio, p);
  if (huella_filtrada_en_tabla(escritos, f.escritos, huella_escrita)) return true;
  return buscar_en_lista_velada(datos::tratamientos, plegar_por_caracteres(p)).has_value();
}

namespace {

// A name's white-space pieces and how many of the first are leading titles. A name has a few
// words: their pieces are held on the stack, and only a longer one lists them.
class PiezasDeNombre {
 public:
  explicit PiezasDeNombre(std::string_view nombre) {
    const auto anadir = [&](std::string_view pieza) {
      if (cuantas_ < kPiezasEnLaPila) {
        en_la_pila_[cuantas_] = pieza;
      } else {
        if (todas_.empty()) todas_.assign(en_la_pila_.begin(), en_la_pila_.end());
        todas_.push_back(pieza);
      }
      ++cuantas_;
    };
    // The pieces of `por_trozos_sin_blancos`, with a run of printable ASCII or DEL (no white
    // space, and most of a name) passed eight bytes at a time: the test of any byte below "!"
    // or past DEL is exact, as a borrow only starts at one.
    constexpr uint64_t kAltos = 0x8080808080808080ULL;
    constexpr uint64_t kUnos = 0x0101010101010101ULL;
    const size_t n = nombre.size();
    size_t inicio = 0;
    bool dentro = false;
    for (size_t p = 0; p < n;) {
      if (static_cast<unsigned char>(nombre[p]) - 0x21u < 0x5Fu) {
        if (!dentro) inicio = p;
        dentro = true;
        ++p;
        for (uint64_t w; p + 8 <= n; p += 8) {
          std::memcpy(&w, nombre.data() + p, 8);
          if (((w | (w - 0x21 * kUnos)) & kAltos) != 0) break;
        }
        while (p < n && static_cast<unsigned char>(nombre[p]) - 0x21u < 0x5Fu) ++p;
        continue;
      }
      size_t sig = 0;
      const bool blanco = es_espacio(leer_caracter(nombre, p, &sig));
      if (blanco && dentro) anadir(nombre.substr(inicio, p - inicio));
      if (!blanco && !dentro) inicio = p;
      dentro = !blanco;
      p = sig;
    }
    if (dentro) anadir(nombre.substr(inicio));
    const std::span<const std::string_view> p = piezas();
    if (p.size() >= 2) {
      while (titulos_ + 1 < p.size() && !tiene_apostrofo(p[titulos_]) && es_tratamiento(p[titulos_])) ++titulos_;
    }
  }
  PiezasDeNombre(const PiezasDeNombre&) = delete;
  PiezasDeNombre& operator=(const PiezasDeNombre&) = delete;

  std::span<const std::string_view> piezas() const noexcept {
    return cuantas_ <= kPiezasEnLaPila ? std::span<const std::string_view>(en_la_pila_.data(), cuantas_)
                                       : std::span<const std::string_view>(todas_);
  }
  size_t titulos() const noexcept { return titulos_; }

 private:
  static constexpr size_t kPiezasEnLaPila = 8;
  std::array<std::string_view, kPiezasEnLaPila> en_la_pila_;
  std::vector<std::string_view> todas_;
  size_t cuantas_ = 0;
  size_t titulos_ = 0;
};

}  // namespace

NombreSinTratamientos quitar_tratamientos_iniciales(std::string_view nombre) {
  const PiezasDeNombre partido(nombre);
  const std::span<const std::string_view> piezas = partido.piezas();
  const size_t titulos = partido.titulos();
  NombreSinTratamientos r;
  if (titulos > 0) {
    std::string parte;
    for (size_t k = 0; k < titulos; ++k) {
      if (k > 0) parte.push_back(' ');
      parte.append(sin_puntos_finales(plegada(piezas[k])));
    }
    r.tratamientos = std::move(parte);
  }
  r.palabras.reserve(piezas.size() - titulos);
  for (size_t k = titulos; k < piezas.size(); ++k) r.palabras.push_back(plegada(piezas[k]));
  return r;
}

std::vector<std::string> claves_de_variantes_de_nombre(const NombreSinTratamientos& nombre) {
  if (nombre.palabras.empty()) return {};
  return {"<" + nombre.palabras.front(), ">" + nombre.palabras.back()};
}

std::vector<std::string> claves_de_variante_de_valor(std::string_view valor) {
  // The key is the first word folded: the others are not folded at all.
  const std::vector<std::string_view> piezas = trozos_sin_blancos(valor);
  if (piezas.empty()) return {};
  std::string clave = "^";
  clave += plegar_por_caracteres(piezas.front());
  return {std::move(clave)};
}

void anotar_variantes(MapaDeVariantes& variantes, std::vector<std::string> claves, std::string_view marcador) {
  for (std::string& clave : claves) anadir_bajo(variantes, std::move(clave), marcador);
}

void quitar_variantes(MapaDeVariantes& variantes, const std::vector<std::string>& claves, std::string_view marcador) {
  for (const std::string& clave : claves) quitar_de(variantes, clave, marcador);
}

void registrar_variantes_de_nombre(MapaDeVariantes& variantes, std::string_view marcador, std::string_view nombre) {
  anotar_variantes(variantes, claves_de_variantes_de_nombre(quitar_tratamientos_iniciales(nombre)), marcador);
}

void registrar_variante_de_valor(MapaDeVariantes& variantes, std::string_view marcador, std::string_view valor) {
  anotar_variantes(variantes, claves_de_variante_de_valor(valor), marcador);
}

void olvidar_variantes(MapaDeVariantes& variantes, std::string_view marcador, std::string_view valor) {
  const std::vector<std::string> de_persona = quitar_tratamientos_iniciales(valor).palabras;
  if (!de_persona.empty()) {
    quitar_de(variantes, "<" + de_persona.front(), marcador);
    quitar_de(variantes, ">" + de_persona.back(), marcador);
  }
  const std::vector<std::string> de_valor = palabras_plegadas_por_blancos(valor);
  if (!de_valor.empty()) quitar_de(variantes, "^" + de_valor.front(), marcador);
}

std::string clave_de_prefijo(std::string_view variante, const std::vector<std::string>& palabras, size_t cuantas) {
  std::string clave(variante);
  for (size_t k = 0; k < cuantas; ++k) clave.append(" ").append(palabras[k]);
  return clave;
}

namespace {

// Every prefix key of an organisation's value, shortest first.
std::vector<std::string> claves_de_prefijos(std::string_view valor) {
  const std::vector<std::string> variante = claves_de_variante_de_valor(valor);
  std::vector<std::string> claves;
  if (variante.empty()) return claves;
  std::string clave = variante.front();
  // The clean words as views, and no further than the prefix reaches.
  for (const std::string_view pieza : trozos_sin_blancos(valor)) {
    if (claves.size() == kPalabrasDelPrefijo) break;
    const std::string_view limpia = limpiar_pieza(pieza);
    if (limpia.empty()) continue;
    clave.append(" ").append(limpia);
    claves.push_back(clave);
  }
  return claves;
}

}  // namespace

void registrar_prefijos_de_organizacion(MapaDePrefijos& prefijos, std::string_view marcador, std::string_view valor) {
  registrar_prefijos_de_organizacion(prefijos, MarcadorCompartido(marcador),
                                     claves_de_organizacion(valor));
}

bool empieza_por_palabras_limpias(std::string_view texto, std::span<const std::string_view> palabras) {
  size_t k = 0;
  bool encaja = true;
  por_trozos_sin_blancos(texto, [&](size_t a, size_t b) {
    if (!encaja || k == palabras.size()) return;
    const std::string_view limpia = limpiar_pieza(texto.substr(a, b - a));
    if (limpia.empty()) return;
    if (limpia != palabras[k]) encaja = false;
    ++k;
  });
  return encaja && k == palabras.size();
}

namespace {

// What an ASCII byte is to an organisation's keys, as bits: a blank of
// `por_trozos_sin_blancos`, a letter or digit of `limpiar_pieza`, or no ASCII at all; any
// other byte has none of them.
constexpr uint8_t kByteBlanco = 1;
constexpr uint8_t kByteNoAscii = 2;
constexpr uint8_t kLetraOCifra = 4;
constexpr std::array<uint8_t, 256> kClasesDeByte = [] {
  std::array<uint8_t, 256> t{};
  for (size_t b = 0; b < 256; ++b) {
    const auto c = static_cast<char32_t>(b);
    t[b] = b >= 0x80 ? kByteNoAscii : c == U' ' || (b >= 0x09 && b <= 0x0D) ? kByteBlanco
                                    : es_alfanumerico_ascii(c)                ? kLetraOCifra
                                                                              : 0;
  }
  return t;
}();

// An ASCII name, nearly every one, is split and cleaned by its bytes: each piece is run
// through to its end at one test a byte, and only its ends are read again for its first and
// last letter or digit. False, with `r` to be remade, at the first byte that is not ASCII.
bool claves_de_organizacion_ascii(std::string_view valor, ClavesDeOrganizacion& r) {
  const auto clase = [&](size_t k) { return kClasesDeByte[static_cast<unsigned char>(valor[k])]; };
  const size_t n = valor.size();
  for (size_t i = 0; i < n;) {
    uint8_t c = clase(i);
    if (c & kByteBlanco) {
      ++i;
      continue;
    }
    const size_t a = i;
    while ((c & (kByteBlanco | kByteNoAscii)) == 0 && ++i < n) c = clase(i);
    if (c & kByteNoAscii) return false;
    size_t primera = a;
    while (primera < i && (clase(primera) & kLetraOCifra) == 0) ++primera;
    size_t tras_la_ultima = i;
    while (tras_la_ultima > primera && (clase(tras_la_ultima - 1) & kLetraOCifra) == 0) --tras_la_ultima;
    if (r.variante.empty()) {
      r.variante.resize(1 + i - a);
      r.variante[0] = '^';
      for (size_t k = a; k < i; ++k) r.variante[1 + k - a] = a_minuscula_ascii(valor[k]);
    }
    if (primera < tras_la_ultima) r.limpias.push_back(valor.substr(primera, tras_la_ultima - primera));
  }
  return true;
}

}  // namespace

ClavesDeOrganizacion claves_de_organizacion(std::string_view valor) {
  ClavesDeOrganizacion r;
  claves_de_organizacion(valor, r);
  return r;
}

void claves_de_organizacion(std::string_view valor, ClavesDeOrganizacion& r) {
  if (claves_de_organizacion_ascii(valor, r)) return;
  r = ClavesDeOrganizacion{};
  por_trozos_sin_blancos(valor, [&](size_t a, size_t b) {
    const std::string_view pieza = valor.substr(a, b - a);
    if (r.variante.empty()) {
      r.variante.reserve(1 + pieza.size());
      r.variante.push_back('^');
      anadir_plegada(r.variante, pieza);
    }
    if (const std::string_view limpia = limpiar_pieza(pieza); !limpia.empty()) r.limpias.push_back(limpia);
  });
}

void registrar_prefijos_de_organizacion(MapaDePrefijos& prefijos, const MarcadorCompartido& marcador,
                                        const ClavesDeOrganizacion& claves) {
  if (claves.variante.empty()) return;
  // One key grows word by word; a key already listed is found by its view, and only a new
  // one is copied into the table.
  const size_t cuantas = std::min(claves.limpias.size(), kPalabrasDelPrefijo);
  if (claves.largo_del_prefijo_entero > 0) {
    // The shorter prefixes are other keys, so the whole one is still where its lookup left it.
    for (size_t k = 0; k < cuantas; ++k) {
      const std::string_view vista(claves.prefijo_entero.data(), claves.fines_de_los_prefijos[k]);
      if (k + 1 == cuantas) {
        const uint64_t h = claves.huella_del_prefijo_entero;
        const auto lista = claves.sin_lista_del_prefijo_entero ? prefijos.emplace_ausente_con_huella(h, vista)
                                                               : prefijos.try_emplace_con_huella(h, vista).first;
        lista->second.emplace_back(marcador);
        break;
      }
      prefijos.try_emplace_con_huella(prefijos.huella(vista), vista).first->second.emplace_back(marcador);
    }
    return;
  }
  ClaveDePrefijo clave(claves, cuantas);
  for (size_t k = 0; k < cuantas; ++k) {
    clave.anadir_palabra(claves.limpias[k]);
    const std::string_view vista = clave.vista();
    const uint64_t h =
        k + 1 == cuantas && claves.con_huella_del_prefijo_entero ? claves.huella_del_prefijo_entero : prefijos.huella(vista);
    prefijos.try_emplace_con_huella(h, vista).first->second.emplace_back(marcador);
  }
}

const ListaCorta<MarcadorCompartido>* organizaciones_con_prefijo(const MapaDePrefijos& prefijos,
                                                                  ClavesDeOrganizacion& claves) {
  const size_t cuantas = std::min(claves.limpias.size(), kPalabrasDelPrefijo);
  size_t largo = claves.variante.size();
  for (size_t k = 0; k < cuantas; ++k) largo += 1 + claves.limpias[k].size();
  std::string_view vista;
  std::optional<ClaveDePrefijo> clave;  // only for a key longer than the room in `claves`
  if (largo <= claves.prefijo_entero.size()) {
    // The key is laid out where the registration will read it.
    char* p = std::copy(claves.variante.begin(), claves.variante.end(), claves.prefijo_entero.data());
    for (size_t k = 0; k < cuantas; ++k) {
      *p++ = ' ';
      p = std::copy(claves.limpias[k].begin(), claves.limpias[k].end(), p);
      claves.fines_de_los_prefijos[k] = static_cast<uint8_t>(p - claves.prefijo_entero.data());
    }
    claves.largo_del_prefijo_entero = static_cast<uint8_t>(largo);
    vista = std::string_view(claves.prefijo_entero.data(), largo);
  } else {
    clave.emplace(claves, cuantas);
    for (size_t k = 0; k < cuantas; ++k) clave->anadir_palabra(claves.limpias[k]);
    vista = clave->vista();
  }
  claves.huella_del_prefijo_entero = prefijos.huella(vista);
  claves.con_huella_del_prefijo_entero = true;
  const auto lista = prefijos.find(vista, claves.huella_del_prefijo_entero);
  claves.sin_lista_del_prefijo_entero = lista == prefijos.end();
  return claves.sin_lista_del_prefijo_entero ? nullptr : &lista->second;
}

void olvidar_prefijos_de_organizacion(MapaDePrefijos& prefijos, std::string_view marcador, std::string_view valor) {
  if (prefijos.empty()) return;
  for (const std::string& clave : claves_de_prefijos(valor)) {
    const auto it = prefijos.find(clave);
    if (it == prefijos.end()) continue;
    it->second.quitar_si([&](const MarcadorCompartido& m) { return *m == marcador; });
    if (it->second.empty()) prefijos.erase(it);
  }
}

std::optional<std::string> buscar_marcador_de_nombre(const AlmacenDeMarcadores& almacen, std::string_view valor) {
  return buscar_marcador_de_nombre(almacen, nombre_con_variantes(almacen.marcador_por_variante, valor));
}

NombreConVariantes nombre_con_variantes(const MapaDeVariantes& variantes, std::string_view valor) {
  NombreConVariantes r;
  r.valor = valor;
  // The first and last words after the titles, as `quitar_tratamientos_iniciales` folds them,
  // each folded straight into its key.
  const PiezasDeNombre partido(valor);
  const std::span<const std::string_view> piezas = partido.piezas();
  if (partido.titulos() >= piezas.size()) return r;
  const auto clave = [](std::string& c, char signo, std::string_view pieza) {
    c.reserve(1 + pieza.size());
    c.push_back(signo);
    anadir_plegada(c, pieza);
  };
  clave(r.claves[0], '<', piezas[partido.titulos()]);
  // A name of one word has both keys of it: the fold is copied, not made again.
  if (partido.titulos() + 1 == piezas.size()) {
    r.claves[1] = r.claves[0];
    r.claves[1][0] = '>';
  } else {
    clave(r.claves[1], '>', piezas.back());
  }
  for (size_t k = 0; k < 2; ++k) r.huellas[k] = variantes.huella(r.claves[k]);
  r.cuantas = 2;
  return r;
}

std::optional<std::string> buscar_marcador_de_nombre(const AlmacenDeMarcadores& almacen,
                                                     const NombreConVariantes& con_claves) {
  if (con_claves.cuantas == 0) return std::nullopt;
  std::optional<NombreSinTratamientos> partido;  // the value's words, once a key is listed
  const std::string* elegido = nullptr;
  for (size_t k = 0; k < con_claves.cuantas; ++k) {
    const auto lista = almacen.marcador_por_variante.find(con_claves.claves[k], con_claves.huellas[k]);
    if (lista == almacen.marcador_por_variante.end()) continue;
    if (!partido) partido = quitar_tratamientos_iniciales(con_claves.valor);
    const NombreSinTratamientos& buscado = *partido;
    for (const std::string& marcador : lista->second) {
      const auto valor_conocido = almacen.valores.find(marcador);
      if (valor_conocido == almacen.valores.end()) continue;  // forgotten since
      const NombreSinTratamientos conocido = quitar_tratamientos_iniciales(valor_conocido->second);
      if (!encaja(buscado.palabras, conocido.palabras)) continue;
      // A name known with its titles is only this person when the same titles come with it.
      if (conocido.tratamientos && buscado.tratamientos != conocido.tratamientos) return std::nullopt;
      if (elegido && *elegido != marcador) return std::nullopt;  // two people fit
      elegido = &marcador;
    }
  }
  return elegido ? std::optional<std::string>(*elegido) : std::nullopt;
}

}  // namespace motor
