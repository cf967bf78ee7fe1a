/*
 * Turns the JSON text of outside spans into a vector of Tramo in one forward pass, with no tree in
 * between. leer_tramos_externos walks the array, leer_objeto one object and leer_valor one value,
 * all moving the same Escaner, whose position only grows. A refusal travels up as an empty
 * optional or false and ends the whole read, so spans gathered before the fault are dropped with
 * it.
 */
#include "motor/interfaz/tramos_json.h"

#include <cstdint>
#include <limits>

#include "motor/nucleo/categorias.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// Consumes the text from the front; every reader answers none on anything unexpected
// and never looks past the end.
class Escaner {
 public:
  explicit Escaner(std::string_view t) : t_(t) {}

  bool tomar(char c) {
    saltar_blancos();
    // A character that does not match stays unread, though the white space before it is gone.
    // Callers rely on this to try for a comma and then ask for the closing bracket at the same
    // place.
    if (p_ == t_.size() || t_[p_] != c) return false;
    ++p_;
    return true;
  }

  bool al_final() {
    saltar_blancos();
    return p_ == t_.size();
  }

  // A string without escapes: the bytes between the quotes.
  std::optional<std::string_view> cadena() {
    if (!tomar('"')) return std::nullopt;
    const size_t desde = p_;
    while (p_ < t_.size() && t_[p_] != '"') {
      if (t_[p_] == '\\') return std::nullopt;
      ++p_;
    }
    if (p_ == t_.size()) return std::nullopt;
    return t_.substr(desde, p_++ - desde);
  }

  // Digits only, no leading zero before another digit, no overflow. What follows the
  // digits (a dot, an exponent) is left for the caller's next token to refuse.
  std::optional<uint64_t> numero() {
    saltar_blancos();
    if (p_ == t_.size() || !es_cifra_ascii(t_[p_])) return std::nullopt;
    if (t_[p_] == '0') {
      ++p_;
      if (p_ < t_.size() && es_cifra_ascii(t_[p_])) return std::nullopt;
      return 0;
    }
    uint64_t n = 0;
    constexpr uint64_t kMaximo = std::numeric_limits<uint64_t>::max();
    while (p_ < t_.size() && es_cifra_ascii(t_[p_])) {
      const uint64_t cifra = static_cast<uint64_t>(t_[p_] - '0');
      // Tests before multiplying, since unsigned arithmetic would wrap silently. With n =
      // 1844674407370955161 the digit 5 gives the limit 1844674407370955161 and passes, reaching
      // 2^64 - 1; the digit 6 lowers the limit to 1844674407370955160 and is refused.
      if (n > (kMaximo - cifra) / 10) return std::nullopt;
      n = n * 10 + cifra;
      ++p_;
    }
    return n;
  }

 private:
  void saltar_blancos() {
    while (p_ < t_.size() && es_blanco_ascii(t_[p_])) ++p_;
  }

  std::string_view t_;
  size_t p_ = 0;
};

// One bit for each key, so that a single number records which keys an object has shown; kTodas is
// 1 + 2 + 4 + 8.
enum Clave : unsigned { kInicio = 1, kFin = 2, kCategoria = 4, kConfianza = 8, kTodas = 15 };

unsigned clave_de(std::string_view nombre) {
  if (nombre == "start") return kInicio;
  if (nombre == "end") return kFin;
  if (nombre == "cat") return kCategoria;
  if (nombre == "conf") return kConfianza;
  return 0;
}

std::optional<uint8_t> categoria_de(std::string_view v) {
  if (v == "person") return categoria::kPersona;
  if (v == "org") return categoria::kOrganizacion;
  return std::nullopt;
}

std::optional<uint8_t> confianza_de(std::string_view v) {
  if (v == "low") return 0;
  if (v == "medium") return 1;
  return std::nullopt;
}

bool leer_valor(Escaner& e, unsigned clave, Tramo& t) {
  if (clave == kInicio || clave == kFin) {
    const auto n = e.numero();
    if (!n) return false;
    (clave == kInicio ? t.inicio : t.fin) = *n;
    return true;
  }
  const auto s = e.cadena();
  if (!s) return false;
  const auto v = clave == kCategoria ? categoria_de(*s) : confianza_de(*s);
  if (!v) return false;
  (clave == kCategoria ? t.categoria : t.confianza) = *v;
  return true;
}

std::optional<Tramo> leer_objeto(Escaner& e) {
  if (!e.tomar('{')) return std::nullopt;
  Tramo t;
  unsigned vistas = 0;
  do {
    const auto nombre = e.cadena();
    if (!nombre || !e.tomar(':')) return std::nullopt;
    const unsigned clave = clave_de(*nombre);
    if (clave == 0 || (vistas & clave) != 0) return std::nullopt;
    vistas |= clave;
    if (!leer_valor(e, clave, t)) return std::nullopt;
  } while (e.tomar(','));
  // An object with start, end and cat but no conf leaves vistas at 7, not 15, and is refused here.
  if (!e.tomar('}') || vistas != kTodas) return std::nullopt;
  return t;
}

}  // namespace

std::optional<std::vector<Tramo>> leer_tramos_externos(std::string_view texto) {
  Escaner e(texto);
  if (!e.tomar('[')) return std::nullopt;
  std::vector<Tramo> tramos;
  // The empty list is settled first because the loop demands an object at once, and again after
  // each comma; that is also what refuses "[{...},]".
  if (!e.tomar(']')) {
    do {
      auto t = leer_objeto(e);
      if (!t) return std::nullopt;
      tramos.push_back(*t);
    } while (e.tomar(','));
    if (!e.tomar(']')) return std::nullopt;
  }
  if (!e.al_final()) return std::nullopt;
  return tramos;
}

}  // namespace motor
