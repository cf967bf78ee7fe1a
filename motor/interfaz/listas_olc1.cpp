// The OLC1 compiled-list reader. The body (everything but the final 8-byte checksum) is
// read front to back through a bounded reader, each field checked before the next is
// trusted, so a damaged file is named by the first field that is wrong and nothing is
// allocated for a field the file does not hold in full.
#include <cstring>

#include "motor/interfaz/listas_importadas.h"

namespace motor {
namespace {

using Bytes = std::span<const uint8_t>;

uint64_t little_endian(Bytes b) noexcept {
  uint64_t v = 0;
  for (size_t i = b.size(); i > 0; --i) v = v << 8 | b[i - 1];
  return v;
}

// Consumes the body from the front; a read that does not fit reports the offset its field
// would end at, the "needed" of the truncation error.
class LectorDelCuerpo {
 public:
  explicit LectorDelCuerpo(Bytes cuerpo) noexcept : cuerpo_(cuerpo) {}

  // The next `n` bytes, or none when fewer remain (then nothing is consumed).
  std::optional<Bytes> tomar(uint64_t n) noexcept {
    necesarios_ = pos_ + n;
    // No overflow: pos_ and n stay far below 2^40 (at most 4000000 fingerprints, 2^28 filter bytes).
    if (pos_ + n > cuerpo_.size()) return std::nullopt;
    const Bytes trozo = cuerpo_.subspan(pos_, n);
    pos_ += n;
    return trozo;
  }
  std::optional<uint64_t> numero(uint64_t ancho) noexcept {
    const auto b = tomar(ancho);
    return b ? std::optional<uint64_t>(little_endian(*b)) : std::nullopt;
  }

  uint64_t necesarios() const noexcept { return necesarios_; }
  uint64_t restantes() const noexcept { return pos_ < cuerpo_.size() ? cuerpo_.size() - pos_ : 0; }
  uint64_t largo() const noexcept { return cuerpo_.size(); }

 private:
  Bytes cuerpo_;
  uint64_t pos_ = 4;  // past "OLC1", checked on the whole file before the body is read
  uint64_t necesarios_ = 0;
};

using Resultado = std::variant<ListaLeida, FalloDeListaCompilada>;

FalloDeListaCompilada fallo(ErrorDeListaCompilada e, uint64_t dato = 0) { return {e, dato, 0}; }
FalloDeListaCompilada truncada(const LectorDelCuerpo& l) {
  return {ErrorDeListaCompilada::Truncada, l.necesarios(), l.largo()};
}

bool es_olc_sin_mayusculas(Bytes b) noexcept {
  return b.size() >= 3 && (b[0] | 0x20) == 'o' && (b[1] | 0x20) == 'l' && (b[2] | 0x20) == 'c';
}

// Version, the two header values, key and origin.
std::optional<FalloDeListaCompilada> leer_cabecera(LectorDelCuerpo& l, ListaImportada& lista) {
  const auto version = l.numero(2);
  if (!version) return truncada(l);
  if (*version != 1) return fallo(ErrorDeListaCompilada::FormatoNoSoportado, *version);
  lista.version = 1;
  const auto primero = l.numero(4);
  if (!primero) return truncada(l);
  const auto segundo = l.numero(4);
  if (!segundo) return truncada(l);
  const auto clave = l.tomar(32);
  if (!clave) return truncada(l);
  const auto origen = l.numero(1);
  if (!origen) return truncada(l);
  if (*origen > 3) return fallo(ErrorDeListaCompilada::OrigenInvalido);
  lista.primer_dato_de_cabecera = static_cast<uint32_t>(*primero);
  lista.segundo_dato_de_cabecera = static_cast<uint32_t>(*segundo);
  std::memcpy(lista.clave.bytes.data(), clave->data(), 32);
  lista.origen = static_cast<uint8_t>(*origen);
  return std::nullopt;
}

std::optional<FalloDeListaCompilada> leer_huellas(LectorDelCuerpo& l, uint64_t n, ListaImportada& lista) {
  const auto huellas = l.tomar(8 * n);
  if (!huellas) return truncada(l);
  lista.huellas.resize(n);
  for (uint64_t i = 0; i < n; ++i) {
    lista.huellas[i] = little_endian(huellas->subspan(8 * i, 8));
    if (i > 0 && lista.huellas[i] <= lista.huellas[i - 1]) return fallo(ErrorDeListaCompilada::Desordenada);
  }
  const auto marcas = l.tomar(n);
  if (!marcas) return truncada(l);
  for (const uint8_t m : *marcas) {
    if ((m & 0x18) != 0 || (m & kMascaraDeTipo) == 0) return fallo(ErrorDeListaCompilada::TipoInvalido);
  }
  lista.marcas.assign(marcas->begin(), marcas->end());
  return std::nullopt;
}

std::optional<FalloDeListaCompilada> leer_filtro(LectorDelCuerpo& l, ListaImportada& lista) {
  const auto k = l.numero(1);
  if (!k) return truncada(l);
  if (*k < kBitsDelFiltroMinimos || *k > kBitsDelFiltroMaximos) return fallo(ErrorDeListaCompilada::FiltroInvalido);
  lista.bits_del_filtro = static_cast<uint8_t>(*k);
  const auto filtro = l.tomar((uint64_t{1} << *k) / 8);
  if (!filtro) return truncada(l);
  lista.filtro.resize(filtro->size() / 8);
  for (size_t i = 0; i < lista.filtro.size(); ++i) lista.filtro[i] = little_endian(filtro->subspan(8 * i, 8));
  return std::nullopt;
}

// Counts, fingerprints, marks, filter and patterns: steps that need the header first.
std::optional<FalloDeListaCompilada> leer_contenido(LectorDelCuerpo& l, ListaImportada& lista) {
  for (uint32_t& cuenta : lista.por_tipo) {
    const auto c = l.numero(4);
    if (!c) return truncada(l);
    cuenta = static_cast<uint32_t>(*c);
  }
  const auto n = l.numero(4);
  if (!n) return truncada(l);
  if (*n > kMaximoDeHuellasCompiladas) return fallo(ErrorDeListaCompilada::Demasiadas, *n);
  if (auto f = leer_huellas(l, *n, lista)) return f;
  if (auto f = leer_filtro(l, lista)) return f;
  const auto patrones = l.numero(2);
  if (!patrones) return truncada(l);
  if (*patrones != 0) return fallo(ErrorDeListaCompilada::PatronesNoSoportados, *patrones);
  return std::nullopt;
}

}  // namespace

Resultado leer_lista_compilada(Bytes bytes) {
  if (bytes.empty()) return fallo(ErrorDeListaCompilada::Vacia);
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "OLC1", 4) != 0) {
    return fallo(ErrorDeListaCompilada::CabeceraDesconocida, es_olc_sin_mayusculas(bytes));
  }
  if (bytes.size() < 8) return FalloDeListaCompilada{ErrorDeListaCompilada::Truncada, 79, bytes.size()};
  const Bytes cuerpo = bytes.first(bytes.size() - 8);
  LectorDelCuerpo l(cuerpo);
  ListaLeida leida;
  ListaImportada& lista = leida.lista;
  if (auto f = leer_cabecera(l, lista)) return *f;
  if (auto f = leer_contenido(l, lista)) return *f;
  if (l.restantes() > 0) {
    const uint64_t debido = tamano_compilado(lista.huellas.size(), lista.bits_del_filtro);
    return FalloDeListaCompilada{ErrorDeListaCompilada::Truncada, debido, bytes.size()};
  }
  const std::string_view texto_del_cuerpo(reinterpret_cast<const char*>(cuerpo.data()), cuerpo.size());
  if (fnv1a_64(texto_del_cuerpo) != little_endian(bytes.last(8))) return fallo(ErrorDeListaCompilada::SumaNoCasa);
  lista.semilla = fnv1a_64(
      std::string_view(reinterpret_cast<const char*>(lista.clave.bytes.data()), lista.clave.bytes.size()));
  lista.tamano = bytes.size();
  if (lista.por_tipo[kTipoDeDireccion - 1] > 0) lista.palabras_maximas = kPalabrasMaximasDeDireccion;
  return leida;
}

std::string texto_del_fallo(const FalloDeListaCompilada& f) {
  const std::string n = std::to_string(f.dato);
  switch (f.error) {
    case ErrorDeListaCompilada::Vacia: return "Vacia";
    case ErrorDeListaCompilada::CabeceraDesconocida:
      return f.dato != 0 ? "CabeceraDesconocida: empieza por OLC (¿otra versión?)"
                         : "CabeceraDesconocida: no se parece a la cabecera";
    case ErrorDeListaCompilada::FormatoNoSoportado: return "FormatoNoSoportado: " + n;
    case ErrorDeListaCompilada::Truncada: return "Truncada: " + n + " bytes de " + std::to_string(f.disponibles);
    case ErrorDeListaCompilada::Desordenada: return "Desordenada";
    case ErrorDeListaCompilada::TipoInvalido: return "TipoInvalido";
    case ErrorDeListaCompilada::OrigenInvalido: return "OrigenInvalido";
    case ErrorDeListaCompilada::FiltroInvalido: return "FiltroInvalido";
    case ErrorDeListaCompilada::PatronesNoSoportados: return "PatronesNoSoportados: " + n;
    case ErrorDeListaCompilada::SumaNoCasa: return "SumaNoCasa";
    case ErrorDeListaCompilada::Demasiadas: return "Demasiadas: " + n + " de " + std::to_string(kMaximoDeHuellasCompiladas);
  }
  return "Vacia";  // not reached: every variant returns above
}

}  // namespace motor
