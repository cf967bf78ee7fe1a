// Fuzz target of motor_tapar_con_tramos: a text with person and organisation spans from
// outside the rules. The spans text is either raw bytes cut from the input or built from it
// (offsets scaled into the text, on or off character boundaries, keys in any order, white
// space between tokens, and now and then one fault of the form: a key missing or repeated,
// a sign, a leading zero, a fraction, a number past 2^64 - 1, a trailing comma, a backslash),
// so both the refusals and the covering they guard are reached. Whether the engine must
// refuse is decided by a reader of the form written here from motor.h, not by the engine's:
// the two disagreeing is the finding. The same text is then covered again without spans,
// inside the conversation the spans filled.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "fuzz/promesas_del_motor.h"
#include "motor/interfaz/motor.h"

namespace {

constexpr size_t kLargoMaximo = 8 << 10;

struct TramoLeido {
  uint64_t inicio = 0;
  uint64_t fin = 0;
};

// The spans text of motor.h: an array of objects with each of "start", "end", "cat", "conf"
// once, unsigned decimals without leading zeros up to 2^64 - 1, strings without backslash,
// white space (space, tab, LF, CR) between tokens and nothing after "]".
class LectorDeTramos {
 public:
  explicit LectorDeTramos(std::string_view t) : t_(t) {}

  std::optional<std::vector<TramoLeido>> leer() {
    std::vector<TramoLeido> tramos;
    if (!signo('[')) return std::nullopt;
    if (!signo(']')) {
      do {
        const auto tramo = objeto();
        if (!tramo) return std::nullopt;
        tramos.push_back(*tramo);
      } while (signo(','));
      if (!signo(']')) return std::nullopt;
    }
    blancos();
    if (i_ != t_.size()) return std::nullopt;
    return tramos;
  }

 private:
  void blancos() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
  }
  bool signo(char c) {
    blancos();
    if (i_ >= t_.size() || t_[i_] != c) return false;
    ++i_;
    return true;
  }
  std::optional<std::string_view> cadena() {
    blancos();
    if (i_ >= t_.size() || t_[i_] != '"') return std::nullopt;
    const size_t cierre = t_.find('"', i_ + 1);
    if (cierre == std::string_view::npos) return std::nullopt;
    const std::string_view s = t_.substr(i_ + 1, cierre - i_ - 1);
    if (s.find('\\') != std::string_view::npos) return std::nullopt;
    i_ = cierre + 1;
    return s;
  }
  std::optional<uint64_t> numero() {
    blancos();
    size_t fin = i_;
    while (fin < t_.size() && t_[fin] >= '0' && t_[fin] <= '9') ++fin;
    const std::string_view cifras = t_.substr(i_, fin - i_);
    if (cifras.empty() || (cifras.size() > 1 && cifras[0] == '0')) return std::nullopt;
    uint64_t n = 0;
    for (const char c : cifras) {
      const uint64_t d = static_cast<uint64_t>(c - '0');
      if (n > (UINT64_MAX - d) / 10) return std::nullopt;
      n = n * 10 + d;
    }
    i_ = fin;
    return n;
  }
  std::optional<TramoLeido> objeto() {
    if (!signo('{')) return std::nullopt;
    TramoLeido r;
    std::array<bool, 4> vista{};
    do {
      const auto clave = cadena();
      if (!clave || !signo(':')) return std::nullopt;
      size_t cual;
      if (*clave == "start" || *clave == "end") {
        cual = *clave == "start" ? 0 : 1;
        const auto n = numero();
        if (!n) return std::nullopt;
        (cual == 0 ? r.inicio : r.fin) = *n;
      } else if (*clave == "cat" || *clave == "conf") {
        cual = *clave == "cat" ? 2 : 3;
        const auto v = cadena();
        if (!v) return std::nullopt;
        if (cual == 2 && *v != "person" && *v != "org") return std::nullopt;
        if (cual == 3 && *v != "low" && *v != "medium") return std::nullopt;
      } else {
        return std::nullopt;
      }
      if (vista[cual]) return std::nullopt;
      vista[cual] = true;
    } while (signo(','));
    if (!signo('}')) return std::nullopt;
    for (const bool v : vista)
      if (!v) return std::nullopt;
    return r;
  }

  std::string_view t_;
  size_t i_ = 0;
};

bool se_rechazan(std::string_view tramos, std::string_view texto) {
  if (!promesas::es_utf8(tramos)) return true;
  const auto leidos = LectorDeTramos(tramos).leer();
  if (!leidos) return true;
  for (const TramoLeido& t : *leidos)
    if (!(t.inicio < t.fin && t.fin <= texto.size() && promesas::es_frontera(texto, t.inicio) &&
          promesas::es_frontera(texto, t.fin)))
      return true;
  return false;
}

struct Lector {
  const uint8_t* datos;
  size_t largo;
  size_t i = 0;
  uint8_t byte() { return i < largo ? datos[i++] : 0; }
  std::string_view resto() const { return promesas::vista(datos + i, largo - i); }
};

uint64_t atras_a_frontera(std::string_view t, uint64_t i) {
  while (i > 0 && !promesas::es_frontera(t, i)) --i;
  return i;
}

// White space between tokens: none, or one of the four kinds the form allows, or (for a
// fault) a form feed or a vertical tab, which it does not.
class Blancos {
 public:
  explicit Blancos(uint8_t modo) : modo_(modo) {}
  std::string operator()() {
    static constexpr std::array<std::string_view, 8> kTipos = {"", " ", "\t", "\n", "\r\n", "  ", "\f", "\v"};
    const uint8_t tipo = modo_ & 7;
    if (tipo == 0 || (tipo >= 6 && ++cuenta_ % 5 != 0) || ++cuenta_ % 2 == 0) return {};
    return std::string(kTipos[tipo]);
  }

 private:
  uint8_t modo_;
  unsigned cuenta_ = 0;
};

std::string numero_con_falla(uint64_t n, uint8_t falla) {
  const std::string s = std::to_string(n);
  switch (falla) {
    case 3: return promesas::unir({"0", s});
    case 4: return promesas::unir({n & 1 ? "-" : "+", s});
    case 5: return promesas::unir({s, ".0"});
    case 6: return promesas::unir({s, "e0"});
    case 11: return "18446744073709551615";
    case 12: return "18446744073709551616";
    case 13: return promesas::unir({"\"", s, "\""});
    default: return s;
  }
}

std::string objeto(std::string_view texto, const std::array<uint8_t, 4>& d, Blancos& b) {
  const auto [pos, largo, banderas, byte_de_falla] = d;
  const uint8_t falla = byte_de_falla < 128 ? byte_de_falla % 16 : 255;
  uint64_t inicio = uint64_t{pos} * (texto.size() + 1) / 256;
  uint64_t fin = banderas & 2 ? texto.size() + (falla == 0 ? 1 : 0) : inicio + largo % 48;
  if (banderas & 1) inicio = atras_a_frontera(texto, inicio), fin = atras_a_frontera(texto, std::min<uint64_t>(fin, texto.size()));
  const auto par = [&](std::string_view clave, std::string_view valor) {
    const std::string antes = b();
    const std::string despues = b();
    return promesas::unir({clave, antes, ":", despues, valor});
  };
  std::array<std::string, 4> pares = {
      par("\"start\"", numero_con_falla(inicio, falla == 11 ? 255 : falla)),
      par("\"end\"", numero_con_falla(fin, falla)),
      par(falla == 14 ? "\"Cat\"" : "\"cat\"",
          falla == 8 ? "\"Person\"" : falla == 10 ? "\"per\\u0073on\"" : banderas & 4 ? "\"org\"" : "\"person\""),
      par("\"conf\"", falla == 9 ? "\"high\"" : falla == 15 ? "null" : banderas & 8 ? "\"medium\"" : "\"low\"")};
  // One of the 24 orders of the four keys.
  unsigned orden = (banderas >> 4) % 24;
  std::vector<std::string> en_orden;
  std::vector<std::string> quedan(pares.begin(), pares.end());
  for (unsigned base = 4; base > 0; --base) {
    en_orden.push_back(quedan[orden % base]);
    quedan.erase(quedan.begin() + orden % base);
    orden /= base;
  }
  if (falla == 0) en_orden.pop_back();
  if (falla == 1) en_orden.push_back(en_orden.front());
  if (falla == 2) en_orden.push_back("\"extra\":1");
  std::string o = "{";
  o += b();
  for (size_t i = 0; i < en_orden.size(); ++i) {
    if (i) o += ",", o += b();
    o += en_orden[i];
    o += b();
  }
  if (falla == 7) o += ",";
  o += "}";
  return o;
}

// The spans text built from descriptors of four bytes each and a last byte of faults of the
// whole array; the text is what follows them.
std::pair<std::string, std::string_view> construir(Lector& l) {
  const uint8_t cuantos = l.byte() % 8;
  std::vector<std::array<uint8_t, 4>> descriptores(cuantos);
  for (auto& d : descriptores) d = {l.byte(), l.byte(), l.byte(), l.byte()};
  const uint8_t fallas = l.byte();
  const std::string_view texto = l.resto();
  Blancos b(fallas >> 5);
  std::string t = b();
  t += "[";
  t += b();
  for (size_t i = 0; i < descriptores.size(); ++i) {
    if (i) t += ",", t += b();
    t += objeto(texto, descriptores[i], b);
    t += b();
  }
  if (fallas & 1) t += ",";
  t += "]";
  t += b();
  if (fallas & 2) t += (fallas & 4) ? "]" : "x";
  if ((fallas & 0x18) == 0x18) t.insert(t.begin() + static_cast<std::ptrdiff_t>(t.size() / 2), static_cast<char>(0xC3));
  return {t, texto};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  if (largo > kLargoMaximo) return 0;
  Lector l{datos, largo};
  const uint32_t idioma = l.byte() % 6;
  std::string tramos;
  std::string_view texto;
  if (l.byte() & 1) {
    std::tie(tramos, texto) = construir(l);
  } else {
    const uint8_t corte = l.byte();
    const std::string_view resto = l.resto();
    tramos = std::string(resto.substr(0, std::min<size_t>(corte, resto.size())));
    texto = resto.substr(tramos.size());
  }
  motor_nueva_conversacion(idioma);
  const bool rechazados = se_rechazan(tramos, texto);
  const auto con_tramos = [&] {
    return motor_tapar_con_tramos(promesas::bytes(texto), texto.size(), promesas::bytes(tramos), tramos.size());
  };
  if (!promesas::tapar_y_comprobar(texto, idioma, con_tramos, rechazados)) return 0;
  const auto sin_tramos = [&] { return motor_tapar(promesas::bytes(texto), texto.size()); };
  promesas::tapar_y_comprobar(texto, idioma, sin_tramos);
  return 0;
}
