// Fuzz target of marker reading and finding and of the two return entry points. Any bytes
// go through leer_marcador; valid UTF-8 also through the two finders; then through
// motor_devolver_respuesta and motor_clasificar_marcadores inside a conversation that holds
// two values and a counter raised past them. Anything but a designed outcome aborts: the
// return, read backwards (each value back to its marker), must give the input again.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "motor/comun/respuesta.h"
#include "motor/comun/utf8.h"
#include "motor/nucleo/categorias.h"
#include "motor/interfaz/estado_de_la_conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/vuelta.h"
#include "motor/nucleo/marcadores.h"

namespace {

// 65536 bytes; an input of exactly that size still runs, a longer one returns before the engine is
// touched.
constexpr size_t kLargoMaximo = 1 << 16;
constexpr std::string_view kErrorUtf8 = R"({"error":"utf8"})";

// Calls abort directly because assert would vanish in a build with NDEBUG, and every check with
// it.
void exigir(bool condicion) {
  if (!condicion) std::abort();
}

// An empty text answers false, so a label followed by a bare underscore does not count as
// numbered.
bool solo_cifras(std::string_view t) {
  for (const char c : t)
    if (c < '0' || c > '9') return false;
  return !t.empty();
}

// A category with a label and digits, or nothing at all.
void comprobar_lectura(std::string_view interior) {
  const motor::MarcadorLeido m = motor::leer_marcador(interior);
  if (m.categoria == 255) {
    exigir(m.numero == 0);
    return;
  }
  // Split at the last underscore, so a label may contain underscores itself: "PERSON_12" gives the
  // label "PERSON" and the digits "12".
  const size_t barra = interior.rfind('_');
  exigir(barra != std::string_view::npos && solo_cifras(interior.substr(barra + 1)));
  exigir(m.numero <= motor::kMarcadorMaximo && motor::categoria_de_etiqueta(interior.substr(0, barra)) == m.categoria);
}

void comprobar_busquedas(std::string_view texto) {
  uint64_t desde = 0;
  for (const motor::PosicionDeMarcador& p : motor::buscar_marcadores_en_texto(texto)) {
    // Starting no earlier than the previous end keeps the finds in order and apart. Five bytes is
    // the shortest form: two brackets, a one-letter label, an underscore and one digit.
    exigir(p.inicio >= desde && p.fin <= texto.size() && p.fin >= p.inicio + 5);
    exigir(texto[p.inicio] == '[' && texto[p.fin - 1] == ']');
    const std::string_view dentro = texto.substr(p.inicio + 1, p.fin - p.inicio - 2);
    const motor::MarcadorLeido m = motor::leer_marcador(dentro);
    exigir(m.categoria != 255 && m.numero >= 1 && m.numero <= motor::kMarcadorMaximoEnTexto);
    // The number must be written without leading zeros; leer_marcador's numeric result alone would
    // not show them.
    exigir(dentro[dentro.rfind('_') + 1] != '0');
    desde = p.fin;
  }
  std::map<std::string, int> vistos;
  for (const std::string& m : motor::marcadores_de_la_seleccion(texto)) {
    // The size check comes first because size() - 2 below would wrap around on a shorter string.
    // This finder returns strings rather than positions, so each must also occur in the text.
    exigir(m.size() >= 4 && m.front() == '[' && m.back() == ']' && texto.find(m) != std::string_view::npos);
    const std::string_view dentro = std::string_view(m).substr(1, m.size() - 2);
    const size_t barra = dentro.rfind('_');
    exigir(barra != std::string_view::npos && solo_cifras(dentro.substr(barra + 1)));
    exigir(motor::categoria_de_etiqueta(dentro.substr(0, barra)).has_value());
    exigir(++vistos[m] == 1);
  }
}

const uint8_t* bytes(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// Copies the text out before the block is released, since the view points into it. The size handed
// back is the text plus the four bytes in front of it.
std::string tomar(uint8_t* r) {
  exigir(r != nullptr);
  const std::string t(motor::texto_de_respuesta(r));
  motor_liberar(r, static_cast<int64_t>(t.size()) + 4);
  return t;
}

// [PERSON_1] and [PERSON_2] held, the PERSON counter at 5: 3 to 5 are foreign, 6 on invented.
void preparar_conversacion() {
  // The static initialiser runs once, so the same conversation serves all later inputs. The
  // offsets are bytes: "Ana Ruiz" is 0 to 8, and the second name ends at 24 because its three
  // accented letters take two bytes each.
  static const bool hecho = [] {
    const std::string_view texto = "Ana Ruiz y Jos\u00E9 N\u00FA\u00F1ez";
    const std::string_view tramos =
        R"([{"start":0,"end":8,"cat":"person","conf":"medium"},{"start":11,"end":24,"cat":"person","conf":"low"}])";
    tomar(motor_tapar_con_tramos(bytes(texto), texto.size(), bytes(tramos), tramos.size()));
    tomar(motor_tapar(bytes("PERSON_5"), 8));
    return true;
  }();
  (void)hecho;
}

// A copy of the marker store keyed by value, the direction needed to undo a return. The two
// prepared values differ, so neither hides the other.
struct Foto {
  std::map<std::string, std::string> marcador_por_valor;
  size_t marcadores = 0;
  std::map<uint8_t, uint64_t> contadores;

  uint64_t contador(uint8_t c) const {
    const auto it = contadores.find(c);
    return it == contadores.end() ? 0 : it->second;
  }
};

Foto foto_de_la_conversacion() {
  // The conversation is dereferenced directly, so preparar_conversacion has to run before this.
  const auto del_hilo = motor::ParteDelHilo<motor::ConversacionDelHilo>::leer();
  const motor::AlmacenDeMarcadores& a = del_hilo->conversacion->almacen;
  Foto f;
  for (const auto& [marcador, valor] : a.valores) f.marcador_por_valor[valor] = marcador;
  f.marcadores = a.orden_de_marcadores.size();
  for (const auto& [c, n] : a.contadores) f.contadores[c] = n;
  return f;
}

// Keys in order, counts that match the huecos, huecos in order on character boundaries, and
// the output read backwards giving the input again.
void comprobar_vuelta(std::string_view texto, const std::string& respuesta, const Foto& foto) {
  // With exceptions off, malformed JSON yields a discarded value, which the is_object check below
  // turns into an abort.
  const auto a = nlohmann::ordered_json::parse(respuesta, nullptr, false);
  static constexpr const char* kClaves[] = {"output", "devueltos", "desnudos", "alucinados", "ajenos", "huecos"};
  exigir(a.is_object() && a.size() == std::size(kClaves));
  size_t i = 0;
  for (auto it = a.begin(); it != a.end(); ++it) exigir(it.key() == kClaves[i++]);
  const std::string salida = a["output"].get<std::string>();
  std::map<std::string, uint64_t> cuentas;
  std::string reconstruido;
  uint64_t cursor = 0;
  for (const auto& h : a["huecos"]) {
    const uint64_t inicio = h["start"].get<uint64_t>();
    const uint64_t fin = h["end"].get<uint64_t>();
    const std::string estado = h["estado"].get<std::string>();
    // Huecos may touch but not overlap, and none is empty, so trozo.front() and trozo.back() below
    // have a character to read.
    exigir(cursor <= inicio && inicio < fin && fin <= salida.size());
    exigir(motor::es_frontera_de_caracter(salida, inicio) && motor::es_frontera_de_caracter(salida, fin));
    reconstruido.append(salida, cursor, inicio - cursor);
    const std::string trozo = salida.substr(inicio, fin - inicio);
    if (estado == "devuelto" || estado == "desnudo") {
      const auto m = foto.marcador_por_valor.find(trozo);
      exigir(m != foto.marcador_por_valor.end());
      // A "desnudo" marker stood in the input without brackets, so they are stripped: "[PERSON_1]"
      // goes back as "PERSON_1".
      reconstruido.append(estado == "devuelto" ? m->second : m->second.substr(1, m->second.size() - 2));
    } else {
      exigir(estado == "alucinado" || estado == "ajeno");
      exigir(trozo.front() == '[' && trozo.back() == ']');
      const motor::MarcadorLeido l = motor::leer_marcador(std::string_view(trozo).substr(1, trozo.size() - 2));
      // With the PERSON counter at 5, number 3 must be "ajeno" and number 6 "alucinado". A
      // category never counted has counter 0, so any positive number in it is "alucinado".
      exigir(l.categoria != 255 && (estado == "alucinado") == (l.numero > foto.contador(l.categoria)));
      reconstruido.append(trozo);
    }
    ++cuentas[estado];
    cursor = fin;
  }
  reconstruido.append(salida, cursor);
  // For example "Hola [PERSON_1]" returns "Hola Ana Ruiz" with a hueco from 5 to 13; putting the
  // marker back there must rebuild the input.
  exigir(reconstruido == texto);
  // Looking up a state that never occurred creates a zero, so its reported count must be zero too.
  exigir(a["devueltos"] == cuentas["devuelto"] && a["desnudos"] == cuentas["desnudo"]);
  exigir(a["alucinados"] == cuentas["alucinado"] && a["ajenos"] == cuentas["ajeno"]);
}

// Own markers are held, foreign ones are not, and no marker is listed twice.
void comprobar_clasificacion(const std::string& respuesta, const Foto& foto) {
  const auto a = nlohmann::ordered_json::parse(respuesta, nullptr, false);
  exigir(a.is_object() && a.size() == 2 && a.begin().key() == "propios" && a.contains("ajenos"));
  std::map<std::string, std::string> held;
  // Turns the map round, since the answer lists markers and not values.
  for (const auto& [valor, marcador] : foto.marcador_por_valor) held[marcador] = valor;
  std::map<std::string, int> vistos;
  for (const char* lista : {"propios", "ajenos"}) {
    for (const auto& m : a[lista]) {
      const std::string t = m.get<std::string>();
      // The equality works both ways: a held marker listed under "ajenos" aborts just as an
      // unknown one under "propios" does.
      exigir(++vistos[t] == 1 && held.contains(t) == (std::string_view(lista) == "propios"));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  if (largo > kLargoMaximo) return 0;
  const std::string_view texto =
      largo == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(datos), largo);
  comprobar_lectura(texto);
  preparar_conversacion();
  // Taken after the preparation and before the calls under test, so it serves both as their
  // reference and as the baseline for the final comparison.
  const Foto antes = foto_de_la_conversacion();
  const std::string vuelta = tomar(motor_devolver_respuesta(datos, largo));
  const std::string clasificacion = tomar(motor_clasificar_marcadores(datos, largo));
  if (!motor::es_utf8_valido(texto)) {
    // Both entry points must refuse invalid UTF-8 with exactly this answer; the finders are not
    // run on such text.
    exigir(vuelta == kErrorUtf8 && clasificacion == kErrorUtf8);
  } else {
    comprobar_busquedas(texto);
    comprobar_vuelta(texto, vuelta, antes);
    comprobar_clasificacion(clasificacion, antes);
    // Without a store no marker can be resolved, so the text must come back unchanged with no
    // huecos and every count at zero.
    const motor::Vuelta sin = motor::devolver_respuesta(texto, nullptr);
    exigir(sin.salida == texto && sin.huecos.empty() && sin.devueltos + sin.desnudos + sin.alucinados + sin.ajenos == 0);
  }
  const Foto despues = foto_de_la_conversacion();
  // Returning and classifying only read the conversation: a marker added or a counter moved by
  // either, even on refused input, aborts here.
  exigir(despues.marcadores == antes.marcadores && despues.contadores == antes.contadores &&
         despues.marcador_por_valor == antes.marcador_por_valor);
  return 0;
}
