#include "motor/reglas/personas/fichas_y_listas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/independientes/direcciones_de_red.h"
#include "motor/reglas/personas/pruebas_de_nombre.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/texto/huellas.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

// Per byte of eight ASCII bytes, 0x80 where the byte is at least `n` (n at most 0x80): the
// high bit set on each byte keeps the subtraction from borrowing into the next.
constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = kUnos * 0x80;
uint64_t al_menos(uint64_t w, unsigned n) noexcept { return ((w | kAltos) - kUnos * n) & kAltos; }
// 0x80 where the byte is zero, exactly.
uint64_t ceros(uint64_t x) noexcept { return ~(((x & ~kAltos) + ~kAltos) | x) & kAltos; }

// A line of ASCII told eight bytes at a time: whether it holds an at sign or a digit, and how
// many words between blanks (space, tab to carriage return) it has; none for a line with a
// byte past ASCII, which is then read character by character.
struct LecturaAscii {
  bool arroba_o_cifra = false;
  size_t palabras = 0;
};
std::optional<LecturaAscii> leer_en_ascii(std::string_view t) noexcept {
  LecturaAscii r;
  uint64_t blanco_antes = 0x80;  // the line's start counts as a blank before its first byte
  size_t p = 0;
  for (; p + 8 <= t.size(); p += 8) {
    uint64_t w;
    std::memcpy(&w, t.data() + p, 8);
    if ((w & kAltos) != 0) return std::nullopt;
    const uint64_t cifras = al_menos(w, '0') & ~al_menos(w, '9' + 1);
    if ((cifras | ceros(w ^ (kUnos * '@'))) != 0) {
      r.arroba_o_cifra = true;
      return r;
    }
    const uint64_t blancos = ceros(w ^ (kUnos * ' ')) | (al_menos(w, '\t') & ~al_menos(w, '\r' + 1));
    const uint64_t comienzos = ~blancos & kAltos & ((blancos << 8) | blanco_antes);
    // One top bit per byte at most: the bits brought down to each byte's foot and summed into
    // the top byte count them, where a bit count of the word is a library call on this build.
    r.palabras += static_cast<size_t>(((comienzos >> 7) * kUnos) >> 56);
    blanco_antes = blancos >> 56;
  }
  for (bool dentro = blanco_antes == 0; p < t.size(); ++p) {
    const auto b = static_cast<unsigned char>(t[p]);
    if (b >= 0x80) return std::nullopt;
    if (b == '@' || es_cifra_ascii(b)) {
      r.arroba_o_cifra = true;
      return r;
    }
    const bool blanco = b == ' ' || (b >= '\t' && b <= '\r');
    r.palabras += !blanco && !dentro;
    dentro = !blanco;
  }
  return r;
}

// The count of words between blanks of `t`, or `tope` when there are that many or more: the
// count stops at the word that reaches it, and an ASCII byte is told blank or not in line.
size_t palabras_hasta(std::string_view t, size_t tope) noexcept {
  size_t n = 0;
  bool dentro = false;
  for (size_t p = 0, sig; p < t.size(); p = sig) {
    const auto b = static_cast<unsigned char>(t[p]);
    bool blanco;
    if (b < 0x80) {
      sig = p + 1;
      blanco = b == ' ' || (b >= '\t' && b <= '\r');
    } else {
      blanco = es_blanco_de_palabra(t, p, &sig);
    }
    if (!blanco && !dentro && ++n == tope) return n;
    dentro = !blanco;
  }
  return n;
}

bool es_ficha_de_rotulo(std::string_view t) {
  // Four words take few bytes: a long line is no label, whatever its words.
  if (t.empty() || t.size() > 64) return false;
  if (const std::optional<LecturaAscii> a = leer_en_ascii(t)) return !a->arroba_o_cifra && a->palabras <= 4;
  // Other bytes too: one walk, left at an '@', a digit or a fifth word, any of which turns the
  // line away (none of them is a byte of a character of several).
  size_t palabras = 0;
  bool dentro = false;
  for (size_t p = 0, sig; p < t.size(); p = sig) {
    const auto b = static_cast<unsigned char>(t[p]);
    bool blanco;
    if (b < 0x80) {
      if (b == '@' || es_cifra_ascii(b)) return false;
      sig = p + 1;
      blanco = b == ' ' || (b >= '\t' && b <= '\r');
    } else {
      blanco = es_blanco_de_palabra(t, p, &sig);
    }
    if (!blanco && !dentro && ++palabras > 4) return false;
    dentro = !blanco;
  }
  return true;
}

bool sin_blancos(std::string_view t) {
  for (size_t p = 0, sig; p < t.size(); p = sig)
    if (es_espacio(leer_caracter(t, p, &sig))) return false;
  return !t.empty();
}

bool es_correo_solo(std::string_view t) { return sin_blancos(t) && es_correo_electronico(t); }

bool es_numero_de_telefono(std::string_view t) {
  size_t cifras = 0;
  for (const char c : t) {
    if (c >= '0' && c <= '9') ++cifras;
    else if (c != ' ' && c != '(' && c != ')' && c != '+' && c != '-') return false;
  }
  return cifras >= 8 && cifras <= 15;
}

// Whether one of the label's words of letters and digits is a telephone label of the profile.
bool es_rotulo_de_telefono(const LecturaDeMaqueta& m, std::string_view rotulo) {
  for (size_t p = 0; p < rotulo.size();) {
    size_t sig;
    if (!es_letra_o_cifra(leer_caracter(rotulo, p, &sig))) {
      p = sig;
      continue;
    }
    size_t fin = p;
    while (fin < rotulo.size() && es_letra_o_cifra(leer_caracter(rotulo, fin, &sig))) fin = sig;
    const std::string plegada = std::string(recortar_espacios(plegar_a_palabras(rotulo.substr(p, fin - p))));
    const std::string_view ficha = plegada;
    if (!plegada.empty() && buscar_frase_en_tabla(m.catalogo.rotulos_de_telefono, &ficha, 1)) return true;
    p = fin;
  }
  return false;
}

bool es_candidata_de_lista(std::string_view t) {
  if (t.empty() || t.size() > 60) return false;
  const char u = t.back();
  if (u == '.' || u == ':' || u == ';') return false;
  const size_t coma = t.find(',');
  if (coma == std::string_view::npos || t.find(',', coma + 1) != std::string_view::npos) return false;
  const std::string_view antes = t.substr(0, coma), despues = t.substr(coma + 1);
  // Four words on either side already turn the line away.
  const size_t a = palabras_hasta(antes, 4);
  if (a < 1 || a > 3) return false;
  const size_t d = palabras_hasta(despues, 4);
  if (d < 1 || d > 3 || a + d < 3) return false;
  bool bien = true;
  const auto de_nombre = [&](std::string_view w) { return bien = montaje::es_palabra_de_nombre(w); };
  recorrer_palabras_entre_blancos(antes, de_nombre);
  if (bien) recorrer_palabras_entre_blancos(despues, de_nombre);
  return bien && !contiene_palabra_excluida(t);
}

}  // namespace

void buscar_fichas_apiladas(const LecturaDeMaqueta& m, const std::vector<TramoDePalabra>& lineas) {
  const size_t n = lineas.size();
  const auto linea = [&](size_t i) { return m.de(lineas[i].inicio, lineas[i].fin); };
  // Each line is asked as the first, second and third of a block, and again within it: its
  // answer is worked out once.
  std::vector<int8_t> de_rotulo(n, -1);
  const auto linea_de_rotulo = [&](size_t i) {
    if (de_rotulo[i] < 0) de_rotulo[i] = static_cast<int8_t>(es_ficha_de_rotulo(linea(i)));
    return de_rotulo[i] != 0;
  };
  // A block of up to eight labels has its first value, an e-mail or a telephone, and so no
  // label line, in one of the thirteen lines from its fourth: the first line past the third
  // that is no label is kept, moving only forward.
  constexpr size_t kMaximoDeRotulos = 8;
  size_t sin_rotulo = 0;
  for (size_t a = 0; a < n;) {
    if (lineas[a].inicio == lineas[a].fin) {
      a = m.tras_la_vacia(a);
      continue;
    }
    const std::string_view primera = linea(a);
    // Three label lines at least, each short and without digits or an at sign, and a line
    // for a value in reach: checked before the first is classified.
    if (a + 3 > n || !linea_de_rotulo(a) || !linea_de_rotulo(a + 1) || !linea_de_rotulo(a + 2)) {
      ++a;
      continue;
    }
    sin_rotulo = std::max(sin_rotulo, a + 3);
    while (sin_rotulo < n && sin_rotulo < a + 2 * kMaximoDeRotulos && linea_de_rotulo(sin_rotulo)) ++sin_rotulo;
    if (sin_rotulo >= std::min(n, a + 2 * kMaximoDeRotulos) || m.clase(primera) != kClaseDePersona) {
      ++a;
      continue;
    }
    size_t hallado_c = 0, hallado_r = 0;
    for (size_t c = 3; c <= kMaximoDeRotulos && hallado_c == 0; ++c) {
      if (a + c > n) break;
      bool rotulos = true;
      size_t con_clase = 0;
      for (size_t k = 0; k < c && rotulos; ++k) {
        rotulos = linea_de_rotulo(a + k);
        con_clase += rotulos && m.clase(linea(a + k)) != 255;
      }
      if (!rotulos) break;
      if (con_clase < 2) continue;
      size_t r = 0;
      for (size_t k = 0; k < c; ++k) {
        const bool telefono = es_rotulo_de_telefono(m, linea(a + k));
        size_t cuenta = 0;
        for (size_t j = 0; a + c + (j + 1) * c <= n; ++j) {
          const std::string_view v = linea(a + c + j * c + k);
          if (v.empty() || !(es_correo_solo(v) || (telefono && es_numero_de_telefono(v)))) break;
          ++cuenta;
        }
        r = std::max(r, cuenta);
      }
      if (r > 1) hallado_c = c, hallado_r = r;
    }
    if (hallado_c == 0) {
      ++a;
      continue;
    }
    const size_t c = hallado_c, r = hallado_r;
    std::erase_if(m.tramos, [&](const Tramo& t) {
      if (t.categoria != categoria::kPersona && t.categoria != categoria::kPendiente) return false;
      for (size_t k = 0; k < c; ++k)
        if (t.inicio == lineas[a + k].inicio && t.fin == lineas[a + k].fin) return true;
      return false;
    });
    for (size_t k = 0; k < c; ++k) {
      if (m.clase(linea(a + k)) != kClaseDePersona) continue;
      std::vector<RangoDeBytes> valores;
      for (size_t j = 0; j < r; ++j) {
        const TramoDePalabra& l = lineas[a + c + j * c + k];
        valores.push_back({l.inicio, l.fin});
      }
      if (!montaje::valores_verosimiles(m.texto, valores, kClaseDePersona)) continue;
      for (size_t j = 0; j < r; ++j) {
        const std::string_view persona = m.de(valores[j]);
        for (size_t q = 0; q < c; ++q) {
          const std::string_view v = linea(a + c + j * c + q);
          if (!es_correo_solo(v) || !montaje::correo_coincide_con_nombre(v, persona)) continue;
          m.montar(valores[j].inicio, valores[j].fin, kClaseDePersona, ModoDelMontaje::campo);
          break;
        }
      }
    }
    a += c + r * c;
  }
}

void buscar_listas_apellido_nombre(const LecturaDeMaqueta& m, const std::vector<TramoDePalabra>& lineas) {
  std::unordered_map<std::string, size_t> cuentas;
  std::vector<std::string> de_la_linea;
  for (size_t i = 0; i < lineas.size();) {
    // A candidate holds a comma between three words at least: a shorter line is passed
    // without a call, a run of empty lines at once.
    if (lineas[i].fin - lineas[i].inicio < 5) {
      i = lineas[i].inicio == lineas[i].fin ? m.tras_la_vacia(i) : i + 1;
      continue;
    }
    size_t j = i;
    while (j < lineas.size() && es_candidata_de_lista(m.de(lineas[j].inicio, lineas[j].fin))) ++j;
    const size_t largo = j - i;
    if (largo >= 2) {
      cuentas.clear();
      for (size_t k = i; k < j; ++k) {
        de_la_linea.clear();
        const std::string_view t = m.de(lineas[k].inicio, lineas[k].fin);
        std::string sin_comas(t);
        std::replace(sin_comas.begin(), sin_comas.end(), ',', ' ');
        recorrer_palabras_entre_blancos(sin_comas, [&](std::string_view w) {
          std::string clave = clave_normalizada(w);
          if (clave.empty() || buscar_en_lista_velada(datos::particulas_de_nombre, clave)) return true;
          if (std::find(de_la_linea.begin(), de_la_linea.end(), clave) == de_la_linea.end())
            de_la_linea.push_back(std::move(clave));
          return true;
        });
        for (const std::string& w : de_la_linea) ++cuentas[w];
      }
      const bool repetida = std::any_of(cuentas.begin(), cuentas.end(), [&](const auto& e) {
        return e.second >= 2 && static_cast<float>(e.second) / static_cast<float>(largo) >= 0.6f;
      });
      if (!repetida)
        for (size_t k = i; k < j; ++k) m.tramos.push_back({lineas[k].inicio, lineas[k].fin, categoria::kPersona, 1, 0});
    }
    i = j == i ? i + 1 : j;
  }
}

}  // namespace motor
