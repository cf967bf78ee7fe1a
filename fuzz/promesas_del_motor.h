// What the text entry points of motor.h promise, checked one way for every fuzz target that
// calls them: the answer block and its length, strict UTF-8, the JSON as the engine writes it
// (no white space outside strings, only its own escapes), the analysis answer's keys and
// spans, and the return, read backwards against the marker store, giving back the text it
// was handed. A broken promise aborts, which libFuzzer reports as a crash with its input.
//
// The checks have their own UTF-8 reader and JSON form scanner: an oracle that shared the
// engine's code would share its faults. The marker store is read only as the truth of which
// value each marker stands for.
#pragma once

#include <nlohmann/json.hpp>
#include <unicode/uchar.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "motor/interfaz/estado_de_la_conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/interfaz/motor.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/marcadores.h"

#if defined(__SANITIZE_ADDRESS__)
#define PROMESAS_CON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PROMESAS_CON_ASAN 1
#endif
#endif

#ifdef PROMESAS_CON_ASAN
// The size the block was asked for, which ASan keeps: how "exactly n + 4 bytes" is seen.
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

namespace promesas {

inline constexpr std::string_view kErrorUtf8 = R"({"error":"utf8"})";
inline constexpr std::string_view kErrorTramo = R"({"error":"tramo"})";
inline constexpr std::array<std::string_view, 6> kCodigosDeIdioma = {"en", "es", "de", "fr", "it", "pt"};

// The broken promise's line goes to stderr first: the stack of an inlined check does not
// always show it. (__builtin_LINE, not std::source_location, which clang 14 lacks.)
inline void exigir(bool condicion, const char* archivo = __builtin_FILE(), int linea = __builtin_LINE()) {
  if (condicion) return;
  std::fprintf(stderr, "promesa rota en %s:%d\n", archivo, linea);
  std::abort();
}

// Texts joined in the order given (the elements of a braced list are evaluated in order, the
// operands of a chain of + are not), without the chain of + that trips a false -Wrestrict of
// g++ 12 at -O2.
inline std::string unir(std::initializer_list<std::string_view> trozos) {
  size_t largo = 0;
  for (const std::string_view t : trozos) largo += t.size();
  std::string r;
  r.reserve(largo);
  for (const std::string_view t : trozos) r.append(t);
  return r;
}

inline const uint8_t* bytes(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }

inline std::string_view vista(const uint8_t* datos, size_t largo) {
  return largo == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(datos), largo);
}

// RFC 3629: no overlong form, no surrogate, nothing above U+10FFFF, nothing cut short.
inline bool es_utf8(std::string_view t) {
  size_t i = 0;
  while (i < t.size()) {
    const auto b = static_cast<unsigned char>(t[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t siguen;
    char32_t c;
    char32_t minimo;
    if ((b & 0xE0) == 0xC0) {
      siguen = 1, c = b & 0x1F, minimo = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      siguen = 2, c = b & 0x0F, minimo = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      siguen = 3, c = b & 0x07, minimo = 0x10000;
    } else {
      return false;
    }
    if (i + siguen >= t.size()) return false;
    for (size_t k = 1; k <= siguen; ++k) {
      const auto d = static_cast<unsigned char>(t[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      c = c << 6 | (d & 0x3F);
    }
    if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += siguen + 1;
  }
  return true;
}

inline bool es_frontera(std::string_view t, uint64_t i) {
  return i <= t.size() && (i == t.size() || (static_cast<unsigned char>(t[i]) & 0xC0) != 0x80);
}

// The character that starts at `i` of valid UTF-8, and its length.
inline char32_t caracter_en(std::string_view t, size_t i, size_t* largo) {
  const auto b = static_cast<unsigned char>(t[i]);
  *largo = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  char32_t c = *largo == 1 ? b : b & (0x7F >> *largo);
  for (size_t k = 1; k < *largo; ++k) c = c << 6 | (static_cast<unsigned char>(t[i + k]) & 0x3F);
  return c;
}

// The character that ends at `i` of valid UTF-8.
inline char32_t caracter_antes(std::string_view t, size_t i) {
  size_t inicio = i - 1;
  while (inicio > 0 && (static_cast<unsigned char>(t[inicio]) & 0xC0) == 0x80) --inicio;
  size_t largo;
  return caracter_en(t, inicio, &largo);
}

// Only what surely is a letter or digit of a word, so that no doubt about a script's
// characters becomes a false alarm.
inline bool es_de_palabra(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '_';
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC) || u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER;
}

// The text of an answer block, released as motor.h says: the count is the bytes that follow,
// the block is exactly that plus four, and the text is valid UTF-8.
inline std::string tomar(uint8_t* bloque) {
  exigir(bloque != nullptr);
  uint32_t n;
  std::memcpy(&n, bloque, sizeof n);
#ifdef PROMESAS_CON_ASAN
  exigir(__sanitizer_get_allocated_size(bloque) == uint64_t{n} + 4);
#endif
  std::string texto(reinterpret_cast<const char*>(bloque) + 4, n);
  motor_liberar(bloque, static_cast<int64_t>(n) + 4);
  exigir(es_utf8(texto));
  return texto;
}

// The JSON as the engine writes it: no white space outside strings; inside them no raw
// control character and no escape but \" \\ \t \n \r and \u00xx below U+0020 (so "/", U+007F
// and everything non-ASCII come as they are). Then it must parse.
inline nlohmann::ordered_json json_del_motor(std::string_view t) {
  bool en_cadena = false;
  for (size_t i = 0; i < t.size(); ++i) {
    const auto c = static_cast<unsigned char>(t[i]);
    if (!en_cadena) {
      exigir(c != ' ' && c != '\t' && c != '\n' && c != '\r');
      en_cadena = c == '"';
      continue;
    }
    exigir(c >= 0x20);
    if (c == '"') en_cadena = false;
    if (c != '\\') continue;
    exigir(i + 1 < t.size());
    const char e = t[++i];
    if (e != 'u') {
      exigir(e == '"' || e == '\\' || e == 't' || e == 'n' || e == 'r');
      continue;
    }
    exigir(i + 4 < t.size() && t[i + 1] == '0' && t[i + 2] == '0' && (t[i + 3] == '0' || t[i + 3] == '1'));
    const char x = t[i + 4];
    const int bajo = x >= '0' && x <= '9' ? x - '0' : (x | 0x20) >= 'a' && (x | 0x20) <= 'f' ? (x | 0x20) - 'a' + 10 : -1;
    exigir(bajo >= 0);
    const int valor = (t[i + 3] - '0') * 16 + bajo;
    exigir(valor != '\t' && valor != '\n' && valor != '\r');
    i += 4;
  }
  exigir(!en_cadena);
  auto j = nlohmann::ordered_json::parse(t, nullptr, false);
  exigir(!j.is_discarded());
  return j;
}

inline void exigir_claves(const nlohmann::ordered_json& o, std::initializer_list<std::string_view> claves) {
  exigir(o.is_object() && o.size() == claves.size());
  auto it = o.begin();
  for (const std::string_view c : claves) exigir((it++).key() == c);
}

inline uint64_t sin_signo(const nlohmann::ordered_json& j) {
  exigir(j.is_number_unsigned());
  return j.get<uint64_t>();
}

inline std::string cadena(const nlohmann::ordered_json& j) {
  exigir(j.is_string());
  return j.get<std::string>();
}

// A byte range of `t`: start < end <= size, both on character boundaries.
inline std::pair<uint64_t, uint64_t> tramo_de(const nlohmann::ordered_json& o, std::string_view t) {
  const uint64_t inicio = sin_signo(o["start"]);
  const uint64_t fin = sin_signo(o["end"]);
  exigir(inicio < fin && fin <= t.size() && es_frontera(t, inicio) && es_frontera(t, fin));
  return {inicio, fin};
}

// A category's marker label in the conversation's marker language.
inline uint8_t categoria_del_rotulo(const std::string& rotulo, uint32_t idioma) {
  const auto c = motor::categoria_de_etiqueta(rotulo);
  exigir(c.has_value() && motor::etiqueta_de_categoria(*c, static_cast<uint8_t>(idioma)) == rotulo);
  return *c;
}

// "[" LABEL "_" N "]" with N written without leading zeros.
inline bool es_marcador_de(std::string_view m, std::string_view rotulo) {
  if (m.size() < rotulo.size() + 4 || m.front() != '[' || m.back() != ']') return false;
  if (m.substr(1, rotulo.size()) != rotulo || m[rotulo.size() + 1] != '_') return false;
  const std::string_view n = m.substr(rotulo.size() + 2, m.size() - rotulo.size() - 3);
  if (n.empty() || n.size() > 10 || n[0] == '0') return false;
  for (const char c : n)
    if (c < '0' || c > '9') return false;
  return true;
}

// What the thread's marker store says: each marker's value, every text tied to it, and the
// counters. Taken between entry calls (never while one runs).
struct Foto {
  std::map<std::string, std::string> valor;
  std::map<std::string, std::set<std::string>> escrituras;
  std::multimap<std::string, std::string> marcadores_del_valor;
  std::map<uint8_t, uint64_t> contadores;
  size_t hechos = 0;

  uint64_t contador(uint8_t c) const {
    const auto it = contadores.find(c);
    return it == contadores.end() ? 0 : it->second;
  }
  bool igual_que(const Foto& o) const {
    return valor == o.valor && escrituras == o.escrituras && contadores == o.contadores && hechos == o.hechos;
  }
};

inline Foto foto_de_la_conversacion() {
  Foto f;
  const auto del_hilo = motor::ParteDelHilo<motor::ConversacionDelHilo>::leer();
  if (!del_hilo->conversacion) return f;
  const motor::AlmacenDeMarcadores& a = del_hilo->conversacion->almacen;
  for (const auto& [m, v] : a.valores) {
    f.valor[m] = v;
    f.escrituras[m].insert(v);
    f.marcadores_del_valor.emplace(v, m);
  }
  for (const auto& [v, m] : a.marcador_por_valor) f.escrituras[m].insert(v);
  for (const auto& [c, n] : a.contadores) f.contadores[c] = n;
  f.hechos = a.orden_de_marcadores.size();
  return f;
}

// The analysis answer of a call inside the conversation: its keys in order, the marker
// language it was started in, every span inside `texto` on character boundaries, labels of
// that language, categories in code order, suggestions in text order. Answers "output".
inline std::string comprobar_analisis(std::string_view texto, const std::string& respuesta, uint32_t idioma,
                                      const Foto& despues) {
  const auto a = json_del_motor(respuesta);
  exigir_claves(a, {"idioma", "vocabulario", "diccionario", "action", "blocked", "policy", "counts", "suggestions",
                    "warnings", "staleMarkers", "contadores", "contadores_opacos", "output"});
  if (idioma >= kCodigosDeIdioma.size()) idioma = 0;
  exigir(a["idioma"] == kCodigosDeIdioma[idioma]);
  exigir(sin_signo(a["vocabulario"]) == 0 && sin_signo(a["diccionario"]) == 0);
  const std::string accion = cadena(a["action"]);
  exigir(accion == "observe" || accion == "warn" || accion == "suggest" || accion == "clean" || accion == "block");
  exigir(a["blocked"].is_boolean() && a["blocked"].get<bool>() == (accion == "block"));
  cadena(a["policy"]);
  const std::string salida = cadena(a["output"]);

  int anterior = -1;
  exigir(a["counts"].is_array());
  for (const auto& c : a["counts"]) {
    exigir_claves(c, {"category", "count"});
    const int categoria = categoria_del_rotulo(cadena(c["category"]), idioma);
    exigir(categoria > anterior && sin_signo(c["count"]) >= 1);
    anterior = categoria;
  }
  uint64_t desde = 0;
  exigir(a["suggestions"].is_array());
  for (const auto& s : a["suggestions"]) {
    exigir_claves(s, {"label", "category", "reason", "start", "end"});
    const std::string marcador = cadena(s["label"]);
    categoria_del_rotulo(cadena(s["category"]), idioma);
    cadena(s["reason"]);
    const auto [inicio, fin] = tramo_de(s, texto);
    exigir(inicio >= desde && salida.find(marcador) != std::string::npos);
    desde = fin;
    // A value found again keeps the marker it was given, under whatever category covers it
    // now (a remembered name keeps its PERSON marker): the marker's own label is read.
    const size_t barra = marcador.rfind('_');
    exigir(barra != std::string::npos && barra > 1);
    const std::string suyo = marcador.substr(1, barra - 1);
    exigir(es_marcador_de(marcador, suyo));
    exigir(std::stoull(marcador.substr(barra + 1)) <= despues.contador(categoria_del_rotulo(suyo, idioma)));
    // The value the marker stands for is the one suggested, however it was written here.
    const auto e = despues.escrituras.find(marcador);
    exigir(e != despues.escrituras.end() && e->second.contains(std::string(texto.substr(inicio, fin - inicio))));
  }
  exigir(a["warnings"].is_array());
  for (const auto& w : a["warnings"]) {
    exigir_claves(w, {"category", "start", "end"});
    categoria_del_rotulo(cadena(w["category"]), idioma);
    tramo_de(w, texto);
  }
  exigir(a["staleMarkers"].is_array());
  for (const auto& m : a["staleMarkers"]) {
    const std::string s = cadena(m);
    exigir(!s.empty() && texto.find(s) != std::string_view::npos);
  }
  anterior = -1;
  exigir(a["contadores"].is_object() && a["contadores"].size() == despues.contadores.size());
  for (const auto& [rotulo, n] : a["contadores"].items()) {
    const uint8_t categoria = categoria_del_rotulo(rotulo, idioma);
    exigir(categoria > anterior && sin_signo(n) == despues.contador(categoria));
    anterior = categoria;
  }
  exigir(a["contadores_opacos"].is_object());
  for (const auto& [rotulo, n] : a["contadores_opacos"].items()) {
    exigir(!motor::categoria_de_etiqueta(rotulo).has_value());
    sin_signo(n);
  }
  return salida;
}

struct Hueco {
  uint64_t inicio;
  uint64_t fin;
  std::string estado;
};

// The return answer's keys, counts that match its huecos, and huecos in order inside
// "output" on character boundaries. Answers "output" and the huecos.
inline std::pair<std::string, std::vector<Hueco>> leer_vuelta(const std::string& respuesta) {
  const auto a = json_del_motor(respuesta);
  exigir_claves(a, {"output", "devueltos", "desnudos", "alucinados", "ajenos", "huecos"});
  std::pair<std::string, std::vector<Hueco>> r{cadena(a["output"]), {}};
  std::map<std::string, uint64_t> cuentas;
  uint64_t desde = 0;
  exigir(a["huecos"].is_array());
  for (const auto& h : a["huecos"]) {
    exigir_claves(h, {"start", "end", "estado"});
    const auto [inicio, fin] = tramo_de(h, r.first);
    const std::string estado = cadena(h["estado"]);
    exigir(inicio >= desde);
    exigir(estado == "devuelto" || estado == "desnudo" || estado == "alucinado" || estado == "ajeno");
    ++cuentas[estado];
    desde = fin;
    r.second.push_back({inicio, fin, estado});
  }
  exigir(sin_signo(a["devueltos"]) == cuentas["devuelto"] && sin_signo(a["desnudos"]) == cuentas["desnudo"]);
  exigir(sin_signo(a["alucinados"]) == cuentas["alucinado"] && sin_signo(a["ajenos"]) == cuentas["ajeno"]);
  return r;
}

// `enviado` read back from its return: every hueco stands where `enviado` had a marker the
// store holds (with brackets for "devuelto"; without, and touching no word, for "desnudo")
// and holds that marker's value; an unknown marker stays as it was, "alucinado" exactly
// when its number is above its category's counter; all else is copied.
inline std::string comprobar_vuelta(std::string_view enviado, const std::string& respuesta, const Foto& foto) {
  const auto [salida, huecos] = leer_vuelta(respuesta);
  const std::string_view s = salida;
  size_t e = 0;
  size_t cursor = 0;
  for (const Hueco& h : huecos) {
    const std::string_view copiado = s.substr(cursor, h.inicio - cursor);
    exigir(enviado.substr(e, copiado.size()) == copiado);
    e += copiado.size();
    const std::string_view trozo = s.substr(h.inicio, h.fin - h.inicio);
    if (h.estado == "devuelto") {
      exigir(e < enviado.size() && enviado[e] == '[');
      const size_t cierre = enviado.find(']', e);
      exigir(cierre != std::string_view::npos);
      const auto v = foto.valor.find(std::string(enviado.substr(e, cierre + 1 - e)));
      exigir(v != foto.valor.end() && v->second == trozo);
      e = cierre + 1;
    } else if (h.estado == "desnudo") {
      size_t largo = 0;
      const auto [desde, hasta] = foto.marcadores_del_valor.equal_range(std::string(trozo));
      for (auto it = desde; it != hasta; ++it) {
        const std::string_view suelto = std::string_view(it->second).substr(1, it->second.size() - 2);
        if (enviado.substr(e, suelto.size()) == suelto) largo = std::max(largo, suelto.size());
      }
      exigir(largo > 0);
      size_t l;
      exigir(e == 0 || !es_de_palabra(caracter_antes(enviado, e)));
      exigir(e + largo == enviado.size() || !es_de_palabra(caracter_en(enviado, e + largo, &l)));
      e += largo;
    } else {
      exigir(enviado.substr(e, trozo.size()) == trozo && !foto.valor.contains(std::string(trozo)));
      const motor::MarcadorLeido l = motor::leer_marcador(trozo.substr(1, trozo.size() - 2));
      exigir(trozo.front() == '[' && trozo.back() == ']' && l.categoria != 255);
      exigir((h.estado == "alucinado") == (l.numero > foto.contador(l.categoria)));
      e += trozo.size();
    }
    cursor = h.fin;
  }
  exigir(enviado.substr(e) == s.substr(cursor));
  return salida;
}

// The return of an untouched output gives the covered text back: only values come back
// (no bare word of the text is taken for a marker), and each stands where the text had one
// of the writings its marker was given for. Everything between them is the text itself.
inline void comprobar_ida_y_vuelta(std::string_view original, const std::string& respuesta, const Foto& foto) {
  const auto [salida, huecos] = leer_vuelta(respuesta);
  const std::string_view s = salida;
  std::set<size_t> posibles = {0};
  const auto seguir_con = [&](std::string_view trozo) {
    std::set<size_t> despues;
    for (const size_t p : posibles)
      if (original.substr(p, trozo.size()) == trozo) despues.insert(p + trozo.size());
    posibles = std::move(despues);
  };
  size_t cursor = 0;
  for (const Hueco& h : huecos) {
    exigir(h.estado != "desnudo");
    if (h.estado != "devuelto") continue;  // an unknown marker of the text, copied like text
    seguir_con(s.substr(cursor, h.inicio - cursor));
    std::set<size_t> despues;
    const auto [desde, hasta] = foto.marcadores_del_valor.equal_range(std::string(s.substr(h.inicio, h.fin - h.inicio)));
    for (auto it = desde; it != hasta; ++it)
      for (const std::string& w : foto.escrituras.at(it->second))
        for (const size_t p : posibles)
          if (original.substr(p, w.size()) == w) despues.insert(p + w.size());
    posibles = std::move(despues);
    exigir(!posibles.empty());
    cursor = h.fin;
  }
  seguir_con(s.substr(cursor));
  exigir(posibles.contains(original.size()));
}

// One analysis of `texto` in the thread's conversation by `tapar` (an entry point's call),
// checked whole: the answer, and the return of its output. A text that is not UTF-8, and
// spans the caller knows to be refused, must get their error and leave the store as it was.
// Answers the output, or nothing for a refusal.
template <typename Tapar>
std::optional<std::string> tapar_y_comprobar(std::string_view texto, uint32_t idioma, Tapar&& tapar,
                                             bool tramos_rechazados = false) {
  const Foto antes = foto_de_la_conversacion();
  const std::string respuesta = tomar(tapar());
  if (!es_utf8(texto) || tramos_rechazados) {
    exigir(respuesta == (es_utf8(texto) ? kErrorTramo : kErrorUtf8));
    exigir(foto_de_la_conversacion().igual_que(antes));
    return std::nullopt;
  }
  const Foto despues = foto_de_la_conversacion();
  for (const auto& [c, n] : antes.contadores) exigir(despues.contador(c) >= n);
  const std::string salida = comprobar_analisis(texto, respuesta, idioma, despues);
  comprobar_ida_y_vuelta(texto, tomar(motor_devolver_respuesta(bytes(salida), salida.size())), despues);
  exigir(foto_de_la_conversacion().igual_que(despues));
  return salida;
}

}  // namespace promesas
