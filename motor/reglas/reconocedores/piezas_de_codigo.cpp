#include "motor/reglas/reconocedores/piezas_de_codigo.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdint>
#include <optional>
#include <string>

#include "motor/comun/parada.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/reglas/frases/ventanas_de_frases.h"

namespace motor {

namespace {

unsigned char byte_en(std::string_view t, size_t i) noexcept { return static_cast<unsigned char>(t[i]); }

bool cifras_en(std::string_view t, size_t desde, size_t hasta) noexcept {
  for (size_t k = desde; k < hasta; ++k) {
    if (!es_cifra_ascii(byte_en(t, k))) return false;
  }
  return true;
}

// The sum of the decimal digits of a product of one digit and one weight (at most 81).
constexpr unsigned suma_de_cifras(unsigned v) noexcept { return v / 10 + v % 10; }

// What a byte of a piece gives: the character taken (a digit or a capital as it is, a small
// letter as its capital), kSeparador for a byte passed over (- . /), or kFinDePiezas for one
// that ends the pieces. One table read per byte.
constexpr unsigned char kFinDePiezas = 0, kSeparador = 1;
constexpr auto kSalidaDeByte = [] {
  std::array<unsigned char, 256> t{};
  for (unsigned c = 0; c < 256; ++c) {
    if (es_cifra_ascii(c) || es_mayuscula_ascii(c)) t[c] = static_cast<unsigned char>(c);
    else if (es_minuscula_ascii(c)) t[c] = static_cast<unsigned char>(c - 0x20);
    else if (c == '-' || c == '.' || c == '/') t[c] = kSeparador;
  }
  return t;
}();

// Most gaps are one byte, and a one-byte gap is one space of any width only as " ".
bool una_sola_union(std::string_view hueco) noexcept {
  if (hueco.size() == 1) return hueco[0] == '-' || hueco[0] == ' ';
  return coincide_con_espacios_flexibles(hueco, " ");
}

}  // namespace

namespace {

// The collector's walk from token `k` on, past the `r.cuantas` pieces already in `r` (whose
// last one is token k - 1), while there are fewer than `maximo_de_piezas`. Inlined in both
// callers: a fresh join then starts from constants, and no call is paid per join.
[[gnu::always_inline]] inline void extender_trozos(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                   size_t k, PiezasDeCodigo& r, size_t maximo_de_piezas,
                                                   size_t maximo_de_caracteres) noexcept {
  // The characters are written through a char pointer, which may alias anything in memory:
  // what the loop reads again and again lives in locals, so no write makes it be read anew.
  const unsigned char* const bytes = reinterpret_cast<const unsigned char*>(texto.data());
  const TramoDePalabra* const todas = fichas.data();
  size_t cuantas = r.cuantas;
  if (cuantas >= maximo_de_piezas) return;
  const size_t hasta = std::min(fichas.size(), k + (maximo_de_piezas - cuantas));
  char* const caracteres = r.caracteres;
  size_t juntos = cuantas == 0 ? 0 : r.piezas[cuantas - 1].caracteres;
  size_t tras = cuantas == 0 ? 0 : todas[k - 1].fin;
  for (; k < hasta; ++k) {
    const size_t desde = todas[k].inicio, fin = todas[k].fin;
    if (cuantas > 0) {
      // The common gap, one plain space or hyphen, is read as one byte.
      const bool corto = tras + 1 == desde && (bytes[tras] == ' ' || bytes[tras] == '-');
      if (!corto && !una_sola_union(tramo_del_texto(texto, tras, desde))) break;
    }
    // One pass both checks the token and collects it past what is already taken; a token
    // that fails leaves `juntos` where it was, so what it wrote counts for nothing.
    size_t nuevos = juntos;
    bool vale = true;
    if (juntos + (fin - desde) <= maximo_de_caracteres) {
      // A token whose every byte fits cannot overflow: only its bytes need testing.
      for (size_t p = desde; p < fin; ++p) {
        const unsigned char o = kSalidaDeByte[bytes[p]];
        if (o > kSeparador) {
          caracteres[nuevos++] = static_cast<char>(o);
        } else if (o == kFinDePiezas) {
          vale = false;
          break;
        }
      }
    } else {
      for (size_t p = desde; p < fin; ++p) {
        const unsigned char o = kSalidaDeByte[bytes[p]];
        if (o > kSeparador) {
          if (nuevos >= maximo_de_caracteres) {
            vale = false;
            break;
          }
          caracteres[nuevos++] = static_cast<char>(o);
        } else if (o == kFinDePiezas) {
          vale = false;
          break;
        }
      }
    }
    if (!vale) break;
    juntos = nuevos;
    tras = fin;
    r.piezas[cuantas++] = {k, static_cast<uint8_t>(juntos)};
  }
  r.cuantas = static_cast<uint8_t>(cuantas);
}

}  // namespace

PiezasDeCodigo unir_trozos_de_codigo(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t inicio,
                                     size_t maximo_de_piezas, size_t maximo_de_caracteres) noexcept {
  PiezasDeCodigo r;
  extender_trozos(texto, fichas, inicio, r, std::min(maximo_de_piezas, kMaximoDePiezas),
                  std::min(maximo_de_caracteres, kMaximoDeCaracteresDePiezas));
  return r;
}

void seguir_trozos_de_codigo(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t inicio,
                             const PiezasDeCodigo& previas, size_t maximo_de_piezas, size_t maximo_de_caracteres,
                             PiezasDeCodigo& r) noexcept {
  maximo_de_piezas = std::min(maximo_de_piezas, kMaximoDePiezas);
  maximo_de_caracteres = std::min(maximo_de_caracteres, kMaximoDeCaracteresDePiezas);
  if (previas.cuantas < 2) {
    r.cuantas = 0;
    extender_trozos(texto, fichas, inicio, r, maximo_de_piezas, maximo_de_caracteres);
    return;
  }
  // Every piece after the first was taken from the second on under the same limits, with
  // fewer characters before it, so a join from there takes them again; the walk goes on
  // from the token that stopped the first join, which stops or takes as it did or would.
  const size_t quitados = previas.piezas[0].caracteres;
  const size_t quedan = previas.cuantas - 1u;
  const size_t ultimo = previas.piezas[previas.cuantas - 1].ficha;
  std::memcpy(r.caracteres, previas.caracteres + quitados, previas.piezas[quedan].caracteres - quitados);
  for (size_t n = 0; n < quedan; ++n)
    r.piezas[n] = {previas.piezas[n + 1].ficha, static_cast<uint8_t>(previas.piezas[n + 1].caracteres - quitados)};
  r.cuantas = static_cast<uint8_t>(quedan);
  extender_trozos(texto, fichas, ultimo + 1, r, maximo_de_piezas, maximo_de_caracteres);
}

bool es_numero_del_seguro_britanico(std::string_view n) noexcept {
  if (n.size() != 9) return false;
  const unsigned char a = byte_en(n, 0), b = byte_en(n, 1);
  if (!(es_mayuscula_ascii(a) || es_minuscula_ascii(a)) || !(es_mayuscula_ascii(b) || es_minuscula_ascii(b))) return false;
  if (!cifras_en(n, 2, 8)) return false;
  const unsigned char sufijo = byte_en(n, 8);
  if (sufijo < 'A' || sufijo > 'D') return false;
  const std::string_view vetadas_primera = "DFIQUV", vetadas_segunda = "DFIOQUV";
  if (es_mayuscula_ascii(a) && vetadas_primera.find(static_cast<char>(a)) != std::string_view::npos) return false;
  if (es_mayuscula_ascii(b) && vetadas_segunda.find(static_cast<char>(b)) != std::string_view::npos) return false;
  if (es_mayuscula_ascii(a) && es_mayuscula_ascii(b)) {
    for (const std::string_view par : {"BG", "GB", "KN", "NK", "NT", "TN", "ZZ"}) {
      if (n.substr(0, 2) == par) return false;
    }
  }
  return true;
}

bool es_numero_de_bastidor(std::string_view n) noexcept {
  if (n.size() != 17) return false;
  bool letra_delante = false;
  for (size_t k = 0; k < 17; ++k) {
    const unsigned char c = byte_en(n, k);
    if (es_cifra_ascii(c)) continue;
    if (!es_mayuscula_ascii(c) || c == 'I' || c == 'O' || c == 'Q' || k >= 13) return false;
    letra_delante = true;
  }
  return letra_delante;
}

bool cifra_de_control_mod_11_10(std::span<const uint8_t, 9> cifras) noexcept {
  unsigned p = 10;
  for (size_t k = 0; k < 8; ++k) {
    if (cifras[k] > 9) return false;
    unsigned s = (p + cifras[k]) % 10;
    if (s == 0) s = 10;
    p = (2 * s) % 11;
  }
  return cifras[8] <= 9 && (11 - p) % 10 == cifras[8];
}

bool cifra_de_control_ponderada_de_doce(std::string_view n) noexcept {
  if (n.size() != 12 || !cifras_en(n, 0, 8) || !es_mayuscula_ascii(byte_en(n, 8)) || !cifras_en(n, 9, 12)) return false;
  static constexpr unsigned kPesos[12] = {2, 1, 2, 5, 7, 1, 2, 1, 2, 1, 2, 1};
  const unsigned letra = byte_en(n, 8) - 'A' + 1u;
  unsigned valores[12];
  for (size_t k = 0; k < 8; ++k) valores[k] = byte_en(n, k) - '0';
  valores[8] = letra / 10;
  valores[9] = letra % 10;
  valores[10] = byte_en(n, 9) - '0';
  valores[11] = byte_en(n, 10) - '0';
  unsigned total = 0;
  for (size_t k = 0; k < 12; ++k) total += suma_de_cifras(valores[k] * kPesos[k]);
  return total % 10 == static_cast<unsigned>(byte_en(n, 11) - '0');
}

bool cifra_de_control_letra_y_nueve(std::string_view n) noexcept {
  if (n.size() != 10 || !es_mayuscula_ascii(byte_en(n, 0)) || !cifras_en(n, 1, 10)) return false;
  const unsigned letra = byte_en(n, 0) - 'A' + 1u;
  unsigned valores[10];
  valores[0] = letra / 10;
  valores[1] = letra % 10;
  for (size_t k = 0; k < 8; ++k) valores[2 + k] = byte_en(n, 1 + k) - '0';
  unsigned total = 0;
  for (size_t k = 0; k < 10; ++k) total += k % 2 == 1 ? suma_de_cifras(2 * valores[k]) : valores[k];
  return total % 10 == static_cast<unsigned>(byte_en(n, 9) - '0');
}

bool hay_frase_clave_antes(std::string_view texto, size_t posicion, std::span<const TablaDeFrases* const> claves,
                           const TablaDeFrases& rellenos, size_t maximo_de_rellenos) {
  posicion = std::min(posicion, texto.size());
  const auto alfanumerico = [&](size_t k) { return es_cifra_ascii(byte_en(texto, k)) || es_mayuscula_ascii(byte_en(texto, k)) ||
                                                   es_minuscula_ascii(byte_en(texto, k)); };
  size_t saltados = 0;
  for (;;) {
    std::optional<size_t> primera;
    recorrer_frases_del_texto(texto, posicion, claves, primera, recordar_primera_tabla);
    if (primera) return true;

    size_t fin = posicion;
    while (fin > 0 && !alfanumerico(fin - 1)) --fin;
    size_t inicio = fin;
    while (inicio > 0 && alfanumerico(inicio - 1)) --inicio;
    if (inicio == fin) return false;

    std::string palabra(texto.substr(inicio, fin - inicio));
    for (char& c : palabra) {
      if (es_mayuscula_ascii(static_cast<unsigned char>(c))) c = static_cast<char>(c + 0x20);
    }
    const std::string_view ficha = palabra;
    if (saltados >= maximo_de_rellenos || !buscar_frase_en_tabla(rellenos, &ficha, 1)) return false;
    ++saltados;
    posicion = inicio;
  }
}

namespace {

constexpr size_t kHuecoMaximoDeLaSerie = 6;
constexpr size_t kFichasDeLaSerie = 4;

// The ASCII bytes a gap of the series may hold: " (),-.:;<>", all below 0x40.
constexpr uint64_t kBytesDelHueco = [] {
  uint64_t m = 0;
  for (const char c : std::string_view(" (),-.:;<>")) m |= uint64_t{1} << static_cast<unsigned char>(c);
  return m;
}();

// A short gap of spaces and the punctuation between a label and its number. Its ASCII bytes
// are told by one mask; of the other characters only the en dash may stand in it.
bool hueco_de_la_serie(std::string_view h) noexcept {
  if (h.size() > kHuecoMaximoDeLaSerie) return false;
  for (size_t p = 0; p < h.size();) {
    const auto b = static_cast<unsigned char>(h[p]);
    if (b < 0x80) {
      if (b >= 64 || ((kBytesDelHueco >> b) & 1) == 0) return false;
      ++p;
      continue;
    }
    if (leer_caracter(h, p, &p) != 0x2013) return false;
  }
  return true;
}

bool es_abreviatura(std::string_view ficha) noexcept {
  return !ficha.empty() && todos_los_bytes(ficha, [](char c) { return c == '.' || es_letra_ascii(static_cast<unsigned char>(c)); });
}

}  // namespace

bool es_codigo_de_grupos_de_cifras(std::string_view w) noexcept {
  if (w.empty() || w.size() > 16 || !es_cifra_ascii(byte_en(w, 0))) return false;
  if (w.size() > 1 && es_letra_ascii(byte_en(w, w.size() - 1))) w.remove_suffix(1);
  size_t grupo = 0;
  for (const char ch : w) {
    if (es_cifra_ascii(static_cast<unsigned char>(ch))) {
      if (++grupo > 6) return false;
    } else if (ch == '-' || ch == '/') {
      if (grupo == 0) return false;
      grupo = 0;
    } else {
      return false;
    }
  }
  return grupo > 0;
}

CodigoSiguiente codigo_siguiente_con_frase(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i0,
                                           const TablaDeFrases* frases) noexcept {
  for (size_t i = i0 + 1; i < fichas.size(); ++i) {
    if (!hueco_de_la_serie(hueco_entre_palabras(texto, fichas[i - 1], fichas[i]))) return {false, i};
    const std::string_view w = texto_de_la_palabra(texto, fichas[i]);
    if (es_codigo_de_grupos_de_cifras(w)) {
      if (i == i0 + 1) return {false, i};
      return {frases == nullptr || hay_frase_antes(texto, fichas[i].inicio, *frases), i};
    }
    if (!es_abreviatura(w)) return {false, i};
    if (i == i0 + kFichasDeLaSerie) return {false, i + 1};
  }
  return {false, i0 + 1 < fichas.size() ? fichas.size() : i0 + 1};
}

bool hueco_es_un_espacio(std::string_view texto, size_t desde, size_t hasta) noexcept {
  return es_un_espacio_de_cualquier_ancho(tramo_del_texto(texto, desde, hasta));
}

bool HuecoNoEsUnEspacio::operator()() const noexcept {
  if (i_ + 3 >= fichas_.size()) parar_el_motor("the gap after the third token of a code was asked without a fourth token");
  return !hueco_es_un_espacio(texto_, fichas_[i_ + 2].fin, fichas_[i_ + 3].inicio);
}

}  // namespace motor
