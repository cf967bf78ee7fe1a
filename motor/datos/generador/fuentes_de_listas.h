// Reading and checking the plain sources of the built-in word lists. Shared by the data
// generator and its unit tests, header-only because the generator is a standalone program
// that links nothing of the engine. Every fault is reported as "file:line: reason", the
// form compilers use, so a broken list stops the build and points at the line to fix.
//
// A source file:
//   NAME.txt      the list motor::datos::NAME
//   NAME.K.txt    member K (0-5) of the group motor::datos::NAME, also the list NAME_K
// It opens with "# key: value" lines (rol, idiomas, fuente and licencia required; cuantas,
// largos, vacias and forma optional), and the header ends at the first line not starting
// with "#". Every later line is one entry, verbatim; a leading "\" is dropped so that an
// entry may itself begin with "#" or "\".
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace motor::generador {

struct ErrorDeFuente : std::runtime_error {
  std::string archivo;
  uint64_t linea;
  std::string motivo;
  ErrorDeFuente(std::string_view a, uint64_t l, std::string_view m)
      : std::runtime_error(std::string(a) + ":" + std::to_string(l) + ": " + std::string(m)),
        archivo(a), linea(l), motivo(m) {}
};

// How a list is built into the engine, chosen by the "forma" header key. A numbered list
// ("numerada") is a veiled list whose every line is "ENTRY<TAB>N": the entries are veiled
// and the numbers N (0-65535) become a plain table beside them, one per entry.
enum class Forma { Velada, Numerada };

struct ListaFuente {
  std::string ruta;      // as given, for messages only (never written into the output)
  std::string archivo;   // base name of the file
  std::string nombre;    // C++ name of the list
  std::string grupo;     // name of its group, empty when it belongs to none
  int miembro = -1;      // its place in the group, 0-5
  Forma forma = Forma::Velada;
  std::string rol, idiomas, fuente, licencia;
  std::vector<std::string> entradas;
  std::vector<uint16_t> numeros;  // one per entry in a numbered list, else empty
};

struct GrupoFuente {
  std::string nombre;
  std::array<std::string, 6> miembros;  // list names, in member order
};

struct ColeccionDeFuentes {
  std::vector<ListaFuente> listas;  // sorted by name
  std::vector<GrupoFuente> grupos;  // sorted by name
};

namespace detalle {

inline bool es_utf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n;
    uint32_t c;
    if (b < 0x80) { ++i; continue; }
    if (b >= 0xC2 && b <= 0xDF) { n = 1; c = b & 0x1F; }
    else if (b >= 0xE0 && b <= 0xEF) { n = 2; c = b & 0x0F; }
    else if (b >= 0xF0 && b <= 0xF4) { n = 3; c = b & 0x07; }
    else return false;
    if (s.size() - i <= n) return false;
    for (size_t k = 1; k <= n; ++k) {
      const auto t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      c = (c << 6) | (t & 0x3F);
    }
    if ((n == 2 && c < 0x800) || (n == 3 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

inline bool es_identificador(std::string_view s) {
  if (s.empty() || s[0] < 'a' || s[0] > 'z') return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

inline std::optional<uint64_t> leer_numero(std::string_view s) {
  if (s.empty() || s.size() > 19) return std::nullopt;
  uint64_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  return n;
}

// Line faults shared by header and body: they are invisible in most editors, so each has
// its own message.
inline void comprobar_linea(const ListaFuente& l, uint64_t n, std::string_view linea) {
  if (linea.find('\r') != std::string_view::npos) throw ErrorDeFuente(l.ruta, n, "carriage return (write LF line ends)");
  if (!linea.empty() && (linea.back() == ' ' || linea.back() == '\t'))
    throw ErrorDeFuente(l.ruta, n, "trailing space or tab");
  if (!es_utf8(linea)) throw ErrorDeFuente(l.ruta, n, "not valid UTF-8");
  for (char c : linea) {
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && b != '\t') || b == 0x7F) throw ErrorDeFuente(l.ruta, n, "control character");
  }
}

struct Cabecera {
  std::map<std::string, std::pair<std::string, uint64_t>> valores;  // key -> value, line
  std::optional<uint64_t> cuantas;
  uint64_t largo_minimo = 0, largo_maximo = UINT16_MAX;
  bool vacias = false;
};

inline void leer_clave(ListaFuente& l, Cabecera& c, uint64_t n, std::string_view linea) {
  static constexpr std::string_view claves[] = {"rol", "idiomas", "fuente", "licencia", "cuantas", "largos", "vacias", "forma"};
  const size_t dos_puntos = linea.find(": ");
  if (linea.size() < 3 || linea[1] != ' ' || dos_puntos == std::string_view::npos)
    throw ErrorDeFuente(l.ruta, n, "header line is not \"# key: value\"");
  const std::string clave(linea.substr(2, dos_puntos - 2));
  const std::string valor(linea.substr(dos_puntos + 2));
  if (std::find(std::begin(claves), std::end(claves), clave) == std::end(claves))
    throw ErrorDeFuente(l.ruta, n, "unknown header key \"" + clave + "\"");
  if (valor.empty()) throw ErrorDeFuente(l.ruta, n, "empty value for \"" + clave + "\"");
  if (!c.valores.emplace(clave, std::make_pair(valor, n)).second)
    throw ErrorDeFuente(l.ruta, n, "header key \"" + clave + "\" given twice");

  if (clave == "cuantas") {
    c.cuantas = leer_numero(valor);
    if (!c.cuantas) throw ErrorDeFuente(l.ruta, n, "cuantas is not a number");
  } else if (clave == "largos") {
    const size_t guion = valor.find('-');
    const auto a = leer_numero(std::string_view(valor).substr(0, guion));
    const auto b = guion == std::string::npos ? std::nullopt : leer_numero(std::string_view(valor).substr(guion + 1));
    if (!a || !b || *a > *b || *b > UINT16_MAX) throw ErrorDeFuente(l.ruta, n, "largos is not \"A-B\" with A <= B <= 65535");
    c.largo_minimo = *a;
    c.largo_maximo = *b;
  } else if (clave == "vacias") {
    if (valor != "si" && valor != "no") throw ErrorDeFuente(l.ruta, n, "vacias is \"si\" or \"no\"");
    c.vacias = valor == "si";
  } else if (clave == "forma") {
    if (valor != "velada" && valor != "numerada") throw ErrorDeFuente(l.ruta, n, "unknown forma \"" + valor + "\"");
    l.forma = valor == "velada" ? Forma::Velada : Forma::Numerada;
  } else if (clave == "rol") {
    l.rol = valor;
  } else if (clave == "idiomas") {
    l.idiomas = valor;
  } else if (clave == "fuente") {
    l.fuente = valor;
  } else if (clave == "licencia") {
    l.licencia = valor;
  }
}

inline void leer_entrada(ListaFuente& l, const Cabecera& c, uint64_t n, std::string_view linea) {
  std::string_view entrada = linea;
  if (l.forma == Forma::Numerada) {
    const size_t tab = entrada.rfind('\t');
    const auto numero = tab == std::string_view::npos ? std::nullopt : leer_numero(entrada.substr(tab + 1));
    if (!numero || *numero > UINT16_MAX) throw ErrorDeFuente(l.ruta, n, "a numbered entry is \"ENTRY<TAB>N\" with N from 0 to 65535");
    l.numeros.push_back(static_cast<uint16_t>(*numero));
    entrada = entrada.substr(0, tab);
  }
  if (!entrada.empty() && entrada[0] == '\\') entrada.remove_prefix(1);
  if (entrada.empty() && !c.vacias) throw ErrorDeFuente(l.ruta, n, "empty entry (the header needs \"# vacias: si\")");
  if (entrada.size() > UINT16_MAX) throw ErrorDeFuente(l.ruta, n, "entry longer than 65535 bytes");
  if (entrada.size() < c.largo_minimo || entrada.size() > c.largo_maximo)
    throw ErrorDeFuente(l.ruta, n, "entry of " + std::to_string(entrada.size()) + " bytes outside largos " +
                                       std::to_string(c.largo_minimo) + "-" + std::to_string(c.largo_maximo));
  l.entradas.emplace_back(entrada);
}

// Splits the file name into list name, group and member.
inline void nombrar(ListaFuente& l) {
  const size_t barra = l.ruta.find_last_of('/');
  l.archivo = barra == std::string::npos ? l.ruta : l.ruta.substr(barra + 1);
  std::string_view raiz = l.archivo;
  if (raiz.size() < 5 || !raiz.ends_with(".txt")) throw ErrorDeFuente(l.ruta, 1, "a list file's name ends in .txt");
  raiz.remove_suffix(4);
  const size_t punto = raiz.find('.');
  if (punto == std::string_view::npos) {
    l.nombre = raiz;
  } else {
    const std::string_view miembro = raiz.substr(punto + 1);
    if (miembro.size() != 1 || miembro[0] < '0' || miembro[0] > '5')
      throw ErrorDeFuente(l.ruta, 1, "a group member's file is NAME.K.txt with K from 0 to 5");
    l.grupo = raiz.substr(0, punto);
    l.miembro = miembro[0] - '0';
    l.nombre = l.grupo + "_" + std::string(miembro);
  }
  if (!es_identificador(punto == std::string_view::npos ? l.nombre : l.grupo))
    throw ErrorDeFuente(l.ruta, 1, "a list name is a-z, then a-z, 0-9 or _");
}

}  // namespace detalle

// Reads one source. `ruta` names it in messages and gives the list its name.
inline ListaFuente leer_lista(std::string_view ruta, std::string_view contenido) {
  ListaFuente l;
  l.ruta = ruta;
  detalle::nombrar(l);

  std::vector<std::string_view> lineas;
  for (size_t desde = 0; desde < contenido.size();) {
    const size_t fin = std::min(contenido.find('\n', desde), contenido.size());
    lineas.push_back(contenido.substr(desde, fin - desde));
    desde = fin + 1;
  }

  detalle::Cabecera c;
  size_t i = 0;
  for (; i < lineas.size() && lineas[i].starts_with('#'); ++i) {
    detalle::comprobar_linea(l, i + 1, lineas[i]);
    detalle::leer_clave(l, c, i + 1, lineas[i]);
  }
  for (std::string_view clave : {"rol", "idiomas", "fuente", "licencia"})
    if (!c.valores.contains(std::string(clave)))
      throw ErrorDeFuente(l.ruta, 1, "the header lacks \"# " + std::string(clave) + ": ...\"");
  for (; i < lineas.size(); ++i) {
    detalle::comprobar_linea(l, i + 1, lineas[i]);
    detalle::leer_entrada(l, c, i + 1, lineas[i]);
  }
  if (c.cuantas && *c.cuantas != l.entradas.size())
    throw ErrorDeFuente(l.ruta, c.valores.at("cuantas").second,
                        "cuantas says " + std::to_string(*c.cuantas) + ", the file holds " +
                            std::to_string(l.entradas.size()) + " entries");
  return l;
}

// Names the output itself declares; a list may not take them.
inline constexpr std::string_view nombres_reservados[] = {"ListaConNombre", "listas_generadas", "cuantas_listas_generadas"};

// Puts the lists in name order and gathers the groups; every group needs all six members.
inline ColeccionDeFuentes reunir_listas(std::vector<ListaFuente> listas) {
  std::sort(listas.begin(), listas.end(), [](const ListaFuente& a, const ListaFuente& b) { return a.nombre < b.nombre; });
  ColeccionDeFuentes c;
  std::map<std::string, GrupoFuente> grupos;
  std::map<std::string, std::string> rutas;  // list name -> file, to name both of a clash
  for (const ListaFuente& l : listas) {
    if (std::find(std::begin(nombres_reservados), std::end(nombres_reservados), l.nombre) != std::end(nombres_reservados))
      throw ErrorDeFuente(l.ruta, 1, "\"" + l.nombre + "\" is a name the generated code uses itself");
    if (auto [it, nueva] = rutas.emplace(l.nombre, l.ruta); !nueva)
      throw ErrorDeFuente(l.ruta, 1, "the list name \"" + l.nombre + "\" also comes from " + it->second);
    if (l.miembro >= 0) {
      GrupoFuente& g = grupos[l.grupo];
      g.nombre = l.grupo;
      g.miembros[static_cast<size_t>(l.miembro)] = l.nombre;
    }
  }
  for (auto& [nombre, g] : grupos) {
    if (rutas.contains(nombre))
      throw ErrorDeFuente(rutas[nombre], 1, "\"" + nombre + "\" names both a list and a group");
    for (size_t k = 0; k < 6; ++k) {
      if (g.miembros[k].empty()) {
        const std::string& alguno = rutas[*std::find_if(g.miembros.begin(), g.miembros.end(), [](const std::string& m) { return !m.empty(); })];
        throw ErrorDeFuente(alguno, 1, "the group \"" + nombre + "\" lacks its member " + nombre + "." + std::to_string(k) + ".txt");
      }
    }
    c.grupos.push_back(std::move(g));
  }
  c.listas = std::move(listas);
  return c;
}

}  // namespace motor::generador
