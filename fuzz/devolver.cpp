// Fuzz target of motor_devolver_respuesta on answers made the way an assistant makes them:
// from the covered text. The input is a text, a zero byte, then edits. The text is covered
// in a fresh conversation (with a person or organisation span on each capitalised word when
// the first byte asks, since the rules alone give no names), and its output, untouched, must
// come back as the text. Then the edits, two bytes each, rework the output as an assistant
// might (markers dropped, repeated, swapped, renumbered, unbracketed, lower-cased, written
// with another language's label, glued to words, invented, cut through) and the return of
// that must still read backwards into it, against the marker store, without changing it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/promesas_del_motor.h"
#include "motor/interfaz/motor.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/marcadores.h"

namespace {

constexpr size_t kLargoMaximo = 8 << 10;
constexpr size_t kEdicionesMaximas = 32;

struct Posicion {
  size_t inicio;
  size_t fin;  // after "]"
};

// What looks like a marker in an output: "[" to the next "]", short, holding a "_".
std::vector<Posicion> marcadores_de(std::string_view t) {
  std::vector<Posicion> r;
  for (size_t i = t.find('['); i != std::string_view::npos; i = t.find('[', i + 1)) {
    const size_t cierre = t.find_first_of("[]", i + 1);
    if (cierre == std::string_view::npos || t[cierre] != ']' || cierre - i > 80) continue;
    if (t.substr(i, cierre - i).find('_') == std::string_view::npos) continue;
    r.push_back({i, cierre + 1});
  }
  return r;
}

// A span on every run of letters that starts with a capital A-Z or a Latin-1 capital, as a
// user selecting names would give them.
std::string tramos_de_mayusculas(std::string_view t) {
  std::string j = "[";
  size_t cuantos = 0;
  size_t i = 0;
  while (i < t.size() && cuantos < 16) {
    const auto c = static_cast<unsigned char>(t[i]);
    const bool mayuscula = (c >= 'A' && c <= 'Z') || (c == 0xC3 && i + 1 < t.size() &&
                                                      static_cast<unsigned char>(t[i + 1]) >= 0x80 &&
                                                      static_cast<unsigned char>(t[i + 1]) <= 0x9E);
    if (!mayuscula || (i > 0 && promesas::es_de_palabra(promesas::caracter_antes(t, i)))) {
      ++i;
      continue;
    }
    size_t fin = i;
    size_t l;
    while (fin < t.size() && promesas::es_de_palabra(promesas::caracter_en(t, fin, &l)) && t[fin] != '_') fin += l;
    if (fin - i >= 2) {
      j += cuantos ? "," : "";
      j += promesas::unir({R"({"start":)", std::to_string(i), R"(,"end":)", std::to_string(fin), R"(,"cat":")",
                           cuantos % 3 == 2 ? "org" : "person", R"(","conf":"medium"})"});
      ++cuantos;
    }
    i = std::max(fin, i + 1);
  }
  j += "]";
  return j;
}

size_t frontera_cerca(std::string_view t, size_t i) {
  i = std::min(i, t.size());
  while (i > 0 && !promesas::es_frontera(t, i)) --i;
  return i;
}

// The marker's inside and where its number starts.
std::pair<std::string, size_t> interior_y_numero(std::string_view t, Posicion p) {
  const std::string dentro(t.substr(p.inicio + 1, p.fin - p.inicio - 2));
  return {dentro, dentro.rfind('_') + 1};
}

void editar(std::string& t, uint8_t op, uint8_t arg, uint32_t idioma) {
  const std::vector<Posicion> ms = marcadores_de(t);
  const size_t donde = frontera_cerca(t, uint64_t{arg} * (t.size() + 1) / 256);
  static constexpr std::array<std::string_view, 10> kPegados = {"x", "_", "9", "é", "Ж", " ", "\n", "[", "]", "É"};
  static constexpr std::array<std::string_view, 8> kNumeros = {"0", "00", "4000000000", "4000000001", "99999",
                                                               "100000", "18446744073709551616", "1"};
  switch (op % 14) {
    case 9: t.insert(donde, promesas::unir({"[", motor::rotulo_del_marcador(motor::categoria::kPersona, static_cast<uint8_t>(idioma)), "_", std::to_string(arg), "]"})); return;
    case 10: t.resize(donde); return;
    case 11: t.insert(donde, kPegados[arg % kPegados.size()]); return;
    case 12: t.insert(donde, "\xC3"); return;  // the answer stops being UTF-8
    default: break;
  }
  if (ms.empty()) return;
  const Posicion p = ms[arg % ms.size()];
  const std::string marcador = t.substr(p.inicio, p.fin - p.inicio);
  auto [dentro, numero] = interior_y_numero(t, p);
  switch (op % 14) {
    case 0: t.erase(p.inicio, p.fin - p.inicio); break;
    case 1: t.insert(arg & 1 ? p.fin : frontera_cerca(t, uint64_t{arg} * t.size() / 256), marcador); break;
    case 2: {
      if (ms.size() < 2) break;
      const Posicion q = ms[(arg + 1) % ms.size()];
      if (q.inicio == p.inicio) break;
      const auto [a, b] = p.inicio < q.inicio ? std::pair{p, q} : std::pair{q, p};
      const std::string ma = t.substr(a.inicio, a.fin - a.inicio);
      const std::string mb = t.substr(b.inicio, b.fin - b.inicio);
      t.replace(b.inicio, mb.size(), ma);
      t.replace(a.inicio, ma.size(), mb);
      break;
    }
    case 3: {
      std::string n = dentro.substr(numero);
      if (arg & 1) {
        n = kNumeros[(arg >> 1) % kNumeros.size()];
      } else if (!n.empty() && n.size() < 12 && std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        n = std::to_string(std::stoull(n) + (arg >> 1) % 3);
        if (arg & 2) n.insert(0, "0");
      }
      t.replace(p.inicio, p.fin - p.inicio, promesas::unir({"[", std::string_view(dentro).substr(0, numero), n, "]"}));
      break;
    }
    case 4: t.replace(p.inicio, p.fin - p.inicio, dentro); break;
    case 5: t.erase(arg & 1 ? p.fin - 1 : p.inicio, 1); break;
    case 6: t.insert(arg & 1 ? p.fin : p.inicio, kPegados[(arg >> 1) % kPegados.size()]); break;
    case 7:
      for (char& c : dentro)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c | 0x20);
      t.replace(p.inicio, p.fin - p.inicio, promesas::unir({"[", dentro, "]"}));
      break;
    case 8: {
      const motor::MarcadorLeido l = motor::leer_marcador(std::string_view(dentro));
      if (l.categoria == 255) break;
      const std::string otro(motor::rotulo_del_marcador(l.categoria, static_cast<uint8_t>(arg % 6)));
      t.replace(p.inicio, p.fin - p.inicio, promesas::unir({"[", otro, "_", std::string_view(dentro).substr(numero), "]"}));
      break;
    }
    default: {  // 13: the marker bare and glued to a word
      t.replace(p.inicio, p.fin - p.inicio, promesas::unir({kPegados[arg % 5], dentro, kPegados[(arg >> 3) % 5]}));
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  if (largo > kLargoMaximo) return 0;
  const std::string_view todo = promesas::vista(datos, largo);
  const uint8_t primero = largo ? datos[0] : 0;
  const uint32_t idioma = (primero & 7) % 6;
  const size_t cero = todo.find('\0', 1);
  const std::string_view texto = todo.substr(std::min<size_t>(1, largo), cero == std::string_view::npos ? todo.npos : cero - 1);
  const std::string_view ediciones = cero == std::string_view::npos ? std::string_view() : todo.substr(cero + 1);

  motor_nueva_conversacion(idioma);
  std::optional<std::string> salida;
  if ((primero & 0x08) && promesas::es_utf8(texto)) {
    const std::string tramos = tramos_de_mayusculas(texto);
    salida = promesas::tapar_y_comprobar(texto, idioma, [&] {
      return motor_tapar_con_tramos(promesas::bytes(texto), texto.size(), promesas::bytes(tramos), tramos.size());
    });
  } else {
    salida = promesas::tapar_y_comprobar(texto, idioma, [&] { return motor_tapar(promesas::bytes(texto), texto.size()); });
  }
  if (!salida) return 0;

  std::string respuesta = *salida;
  for (size_t i = 0; i + 1 < ediciones.size() && i < 2 * kEdicionesMaximas; i += 2)
    editar(respuesta, static_cast<uint8_t>(ediciones[i]), static_cast<uint8_t>(ediciones[i + 1]), idioma);

  const promesas::Foto foto = promesas::foto_de_la_conversacion();
  const std::string vuelta = promesas::tomar(motor_devolver_respuesta(promesas::bytes(respuesta), respuesta.size()));
  if (!promesas::es_utf8(respuesta)) {
    promesas::exigir(vuelta == promesas::kErrorUtf8);
  } else {
    promesas::comprobar_vuelta(respuesta, vuelta, foto);
  }
  promesas::exigir(promesas::foto_de_la_conversacion().igual_que(foto));
  return 0;
}
