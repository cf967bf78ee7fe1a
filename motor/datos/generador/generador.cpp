// The data generator: turns the plain word lists of motor/datos into the veiled lists and
// fingerprint tables the engine is built with, so the shipped library never holds a plain
// list. It masks every veiled list with the engine's own stream function
// (motor/texto/velo.h) and fingerprints every list of a fingerprint form with the
// engine's own rule (motor/texto/huellas.h); it writes one header and one source for
// each kind, and the header of named category codes (codigos_de_categoria.h), all
// byte-identical on every run for the same inputs.
//
//   generador_de_datos --cabecera OUT.h --fuente OUT.cpp
//                      --cabecera-de-huellas OUT2.h --fuente-de-huellas OUT2.cpp
//                      --codigos-de-categoria OUT3.h LIST.txt...
//
// A fault in a list is reported as "file:line: reason" with a non-zero exit.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "motor/datos/generador/codigos_de_categoria.h"
#include "motor/datos/generador/fuentes_de_listas.h"
#include "motor/datos/generador/huellas_de_fuentes.h"
#include "motor/texto/sondas_de_frases.h"
#include "motor/texto/velo.h"

namespace motor::generador {
namespace {

constexpr const char* kAviso = "// generated from motor/datos by generador_de_datos; do not edit\n";

// A list's stream key depends on its name alone, so the output never depends on the order
// of the inputs or on the machine; the salt keeps our keys apart from a plain FNV of a name.
uint64_t clave_de_lista(std::string_view nombre) {
  uint64_t h = 0xCBF29CE484222325ULL;
  for (char c : nombre) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001B3ULL;
  }
  return palabra_de_velo(0x6F6D6272697876ULL, h);
}

std::vector<uint8_t> velar(const ListaFuente& l, uint64_t clave) {
  EstadoDelVelo velo(clave);
  std::vector<uint8_t> datos;
  for (const std::string& e : l.entradas)
    for (char c : e) datos.push_back(static_cast<uint8_t>(c) ^ velo.mascara(datos.size()));
  return datos;
}

uint32_t iniciales(const ListaFuente& l) {
  uint32_t bits = 0;
  for (const std::string& e : l.entradas) {
    if (e.empty()) continue;
    const char c = static_cast<char>(e[0] | 0x20);
    if (((e[0] >= 'A' && e[0] <= 'Z') || (e[0] >= 'a' && e[0] <= 'z'))) bits |= 1u << (c - 'a');
  }
  return bits;
}

// Writes `valores` as a brace list, `por_linea` to a line.
template <typename T>
void escribir_arreglo(std::ostream& o, const std::vector<T>& valores, int por_linea, bool hex) {
  char pieza[16];
  for (size_t i = 0; i < valores.size(); ++i) {
    if (i % por_linea == 0) o << "\n   ";
    std::snprintf(pieza, sizeof pieza, hex ? " 0x%02x," : " %u,", static_cast<unsigned>(valores[i]));
    o << pieza;
  }
  o << "\n";
}

// The role as "// " lines of at most 100 columns, broken at spaces.
std::string comentario(std::string_view texto) {
  std::string salida, linea = "//";
  while (!texto.empty()) {
    const size_t espacio = texto.find(' ');
    const std::string_view palabra = texto.substr(0, espacio);
    if (linea.size() > 2 && linea.size() + 1 + palabra.size() > 100) {
      salida += linea + "\n";
      linea = "//";
    }
    linea += " ";
    linea += palabra;
    texto.remove_prefix(espacio == std::string_view::npos ? texto.size() : espacio + 1);
  }
  return salida + linea + "\n";
}

std::string cabecera(const ColeccionDeFuentes& c) {
  std::ostringstream o;
  o << kAviso
    << "//\n"
       "// The engine's built-in word lists, veiled. Each list's entries are masked with a byte\n"
       "// stream of its own key (motor/texto/velo.h) and stored back to back with no\n"
       "// separators, beside an array of their 16-bit byte lengths. The list NAME comes from\n"
       "// NAME.txt in a sub-folder of motor/datos; member K of the group NAME from NAME.K.txt,\n"
       "// and it is also the list NAME_K. Each list's key is derived from its name.\n"
       "#pragma once\n\n"
       "#include <cstddef>\n"
       "#include <cstdint>\n\n"
       "#include \"motor/texto/velo.h\"\n\n"
       "namespace motor::datos {\n\n";
  for (const ListaFuente& l : c.listas) {
    if (es_de_huellas(l.forma)) continue;
    o << comentario(l.rol) << "extern const ListaVelada " << l.nombre << ";\n";
    if (l.forma == Forma::Numerada)
      o << "// the number of each entry of " << l.nombre << ", in entry order\n"
        << "extern const std::uint16_t " << l.nombre << "_numeros[" << l.numeros.size() << "];\n";
  }
  if (!c.grupos.empty()) o << "\n";
  for (const GrupoFuente& g : c.grupos) o << "extern const GrupoDeListas " << g.nombre << ";\n";
  o << "\n// Every list above in name order, with its source file's name: the golden tests walk it.\n"
       "struct ListaConNombre {\n"
       "  const char* nombre;\n"
       "  const char* archivo;\n"
       "  const ListaVelada* lista;\n"
       "};\n"
       "extern const ListaConNombre listas_generadas[];\n"
       "extern const std::size_t cuantas_listas_generadas;\n\n"
       "}  // namespace motor::datos\n";
  return o.str();
}

struct ListaPreparada {
  uint64_t clave;
  std::vector<uint8_t> datos;
  std::vector<uint16_t> largos;
  uint64_t corta, larga;
};

ListaPreparada preparar(const ListaFuente& l) {
  ListaPreparada v{clave_de_lista(l.nombre), {}, {}, l.entradas.empty() ? 0u : uint64_t{UINT16_MAX}, 0};
  v.datos = velar(l, v.clave);
  for (const std::string& e : l.entradas) {
    v.largos.push_back(static_cast<uint16_t>(e.size()));
    v.corta = std::min<uint64_t>(v.corta, e.size());
    v.larga = std::max<uint64_t>(v.larga, e.size());
  }
  return v;
}

// The masked bytes, lengths and cache of one list, in the file's unnamed namespace.
void escribir_datos(std::ostream& o, const ListaFuente& l, const ListaPreparada& v) {
  if (!v.datos.empty()) {
    o << "constexpr std::uint8_t datos_" << l.nombre << "[" << v.datos.size() << "] = {";
    escribir_arreglo(o, v.datos, 16, true);
    o << "};\n";
  }
  if (!v.largos.empty()) {
    o << "constexpr std::uint16_t largos_" << l.nombre << "[" << v.largos.size() << "] = {";
    escribir_arreglo(o, v.largos, 16, false);
    o << "};\n";
  }
  o << "constinit CacheSinFin cache_" << l.nombre << ";\n\n";
}

void escribir_registro(std::ostream& o, const ListaFuente& l, const ListaPreparada& v) {
  char numeros[128];
  std::snprintf(numeros, sizeof numeros, "%lluu, 0x%016llxULL, %lluu, %lluu, 0x%08xu",
                static_cast<unsigned long long>(l.entradas.size()), static_cast<unsigned long long>(v.clave),
                static_cast<unsigned long long>(v.corta), static_cast<unsigned long long>(v.larga), iniciales(l));
  const std::string d = v.datos.empty() ? "nullptr" : "::velado::datos_" + l.nombre;
  const std::string n = v.largos.empty() ? "nullptr" : "::velado::largos_" + l.nombre;
  o << "constinit const ListaVelada " << l.nombre << " = {" << d << ", " << v.datos.size() << "u, " << n << ", "
    << numeros << ", &::velado::cache_" << l.nombre << ".cache};\n";
}

std::string fuente(const ColeccionDeFuentes& todas) {
  ColeccionDeFuentes c{{}, todas.grupos};
  for (const ListaFuente& l : todas.listas)
    if (!es_de_huellas(l.forma)) c.listas.push_back(l);
  std::vector<ListaPreparada> veladas;
  for (const ListaFuente& l : c.listas) veladas.push_back(preparar(l));

  std::ostringstream o;
  o << kAviso
    << "#include \"motor/datos/listas_veladas.h\"\n\n"
       "#include <cstdint>\n\n"
       "namespace {\n\n"
       "// A list's cache lives until the process ends, so it must never be destroyed while another\n"
       "// thread or a late static destructor may still read it; the union keeps it constant-\n"
       "// initialised and skips its destructor.\n"
       "union CacheSinFin {\n"
       "  motor::CacheDeLista cache;\n"
       "  constexpr CacheSinFin() : cache() {}\n"
       "  ~CacheSinFin() {}\n"
       "};\n\n"
       "namespace velado {\n\n";
  for (size_t i = 0; i < c.listas.size(); ++i) escribir_datos(o, c.listas[i], veladas[i]);
  o << "}  // namespace velado\n}  // namespace\n\nnamespace motor::datos {\n\n";
  for (size_t i = 0; i < c.listas.size(); ++i) escribir_registro(o, c.listas[i], veladas[i]);
  for (const ListaFuente& l : c.listas) {
    if (l.forma != Forma::Numerada) continue;
    o << "constinit const std::uint16_t " << l.nombre << "_numeros[" << l.numeros.size() << "] = {";
    escribir_arreglo(o, l.numeros, 16, false);
    o << "};\n";
  }
  if (!c.grupos.empty()) o << "\n";
  for (const GrupoFuente& g : c.grupos) {
    o << "constinit const GrupoDeListas " << g.nombre << " = {{";
    for (size_t k = 0; k < 6; ++k) o << (k ? ", &" : "&") << g.miembros[k];
    o << "}};\n";
  }
  o << "\nconstinit const ListaConNombre listas_generadas[] = {\n";
  for (const ListaFuente& l : c.listas)
    o << "  {\"" << l.nombre << "\", \"" << l.archivo << "\", &" << l.nombre << "},\n";
  if (c.listas.empty()) o << "  {nullptr, nullptr, nullptr},\n";
  o << "};\nconstinit const std::size_t cuantas_listas_generadas = " << c.listas.size() << "u;\n\n"
    << "}  // namespace motor::datos\n";
  return o.str();
}

// ---- Fingerprint tables ----

const char* tipo_de(Forma f) {
  switch (f) {
    case Forma::Huellas: return "TablaDeHuellas";
    case Forma::Huellas32: return "TablaDeHuellas32";
    case Forma::Frases: return "TablaDeFrases";
    case Forma::FrasesDeTokens: return "TablaDeFrasesDeTokens";
    case Forma::FrasesFijas: return "TablaFijaDeFrases";
    case Forma::Prefijos: return "TablaDeHuellasPorLargo";
    default: return "";
  }
}

std::string hex64(uint64_t x) {
  char pieza[32];
  std::snprintf(pieza, sizeof pieza, "0x%016llxULL", static_cast<unsigned long long>(x));
  return pieza;
}

// `valores` as a named constexpr array in the unnamed namespace, or nothing when empty
// (a C++ array cannot be empty; the table then points at nothing).
template <typename T>
std::string arreglo(std::ostream& o, const std::string& tipo, const std::string& nombre, const std::vector<T>& valores,
                    int por_linea) {
  if (valores.empty()) return "nullptr";
  o << "constexpr " << tipo << " " << nombre << "[" << valores.size() << "] = {";
  for (size_t i = 0; i < valores.size(); ++i) {
    if (i % por_linea == 0) o << "\n   ";
    if constexpr (sizeof(T) == 8) o << " " << hex64(valores[i]) << ",";
    else if constexpr (sizeof(T) == 4) {
      char pieza[16];
      std::snprintf(pieza, sizeof pieza, " 0x%08xu,", static_cast<unsigned>(valores[i]));
      o << pieza;
    } else o << " " << static_cast<unsigned>(valores[i]) << ",";
  }
  o << "\n};\n";
  return "crudo::" + nombre;
}

std::string bits(const uint64_t* b, size_t n) {
  std::string s = "{";
  for (size_t i = 0; i < n; ++i) s += (i ? ", " : "") + hex64(b[i]);
  return s + "}";
}

// A ListaDelCatalogo of constant data: the borrowed storage word, the view.
std::string prestada(const std::string& datos, size_t cuantos) {
  return "{kPrestada, " + datos + ", " + std::to_string(cuantos) + "u}";
}

// The arrays of one table (in `datos`) and its definition (in `registro`).
void escribir_tabla(std::ostream& datos, std::ostream& registro, std::ostream& filtros, std::ostream& ultimas,
                    size_t& cuantas_ultimas, const ListaFuente& l) {
  const HuellasCalculadas h = calcular_huellas(l);
  const std::string n = l.nombre;
  const std::string semilla = hex64(l.semilla.value_or(0));
  registro << "constinit const " << tipo_de(l.forma) << " " << n << " = ";
  switch (l.forma) {
    case Forma::Huellas:
      registro << "{" << arreglo(datos, "std::uint64_t", "huellas_" + n, h.huellas, 4) << ", " << h.huellas.size()
               << "u, " << semilla << ", " << hex64(h.inicio) << "};\n";
      break;
    case Forma::Huellas32:
      registro << "{" << arreglo(datos, "std::uint32_t", "huellas_" + n, h.huellas32, 8) << ", " << h.huellas32.size()
               << "u};\n";
      break;
    case Forma::FrasesFijas:
      registro << "{" << semilla << ", " << arreglo(datos, "std::uint8_t", "largos_" + n, h.conteos, 16) << ", "
               << h.conteos.size() << "u, " << arreglo(datos, "std::uint64_t", "huellas_" + n, h.huellas, 4) << ", "
               << h.huellas.size() << "u};\n";
      break;
    case Forma::Frases:
    case Forma::Prefijos: {
      const std::string conteos = prestada(arreglo(datos, "std::uint8_t", "conteos_" + n, h.conteos, 16), h.conteos.size());
      const std::string cortes = prestada(arreglo(datos, "std::uint32_t", "cortes_" + n, h.cortes, 8), h.cortes.size());
      const std::string huellas = prestada(arreglo(datos, "std::uint64_t", "huellas_" + n, h.huellas, 4), h.huellas.size());
      registro << "{" << conteos << ", " << cortes << ", " << huellas << ", " << semilla;
      if (l.forma == Forma::Frases) registro << ", " << bits(h.iniciales.data(), 4) << ", " << hex64(h.largos);
      registro << "};\n";
      if (h.con_ultimas && !h.huellas.empty()) {
        // The filter of the words before the last follows the last-word filter in one array
        // (filtro_de_penultimas in motor/texto/huellas.h), then what a probe works out of the
        // table (kSondaTrasLosFiltros in motor/texto/sondas_de_frases.h).
        std::vector<uint64_t> filtros_de_palabras(h.ultimas.begin(), h.ultimas.end());
        filtros_de_palabras.insert(filtros_de_palabras.end(), h.penultimas.begin(), h.penultimas.end());
        filtros_de_palabras.push_back(inicio_sembrado(*l.semilla));
        filtros_de_palabras.push_back(cubetas_cortas(h.conteos));
        datos << "constexpr std::uint64_t ultimas_" << n << "[" << filtros_de_palabras.size()
              << "] = " << bits(filtros_de_palabras.data(), filtros_de_palabras.size()) << ";\n";
        ultimas << "  {crudo::huellas_" << n << ", crudo::ultimas_" << n << "},\n";
        ++cuantas_ultimas;
      }
      break;
    }
    case Forma::FrasesDeTokens: {
      std::string entradas = "nullptr";
      if (!h.entradas.empty()) {
        datos << "constexpr EntradaDeFrase entradas_" << n << "[" << h.entradas.size() << "] = {\n";
        entradas = "crudo::entradas_" + n;
        for (const EntradaDeTokensCalculada& e : h.entradas)
          datos << "    {" << hex64(e.huella) << ", " << e.numero << ", " << unsigned{e.palabras} << ", "
                << unsigned{e.variante} << ", 0},\n";
        datos << "};\n";
        datos << "constexpr std::uint64_t primeras_" << n << "[16] = " << bits(h.primeras.data(), 16) << ";\n";
        // The second-word pairs follow the prefix filter in one array (kPalabrasDelFiltroDeSegundas
        // in motor/texto/huellas.h).
        std::vector<uint64_t> prefijos(h.prefijos.begin(), h.prefijos.end());
        prefijos.insert(prefijos.end(), h.segundas.begin(), h.segundas.end());
        datos << "constexpr std::uint64_t prefijos_" << n << "[" << prefijos.size()
              << "] = " << bits(prefijos.data(), prefijos.size()) << ";\n";
        filtros << "  {crudo::entradas_" << n << ", crudo::primeras_" << n << ", crudo::prefijos_" << n << "},\n";
      }
      registro << "{" << prestada(entradas, h.entradas.size()) << ", "
               << prestada(arreglo(datos, "std::uint8_t", "conteos_" + n, h.conteos, 16), h.conteos.size()) << ", "
               << semilla << ",\n    " << bits(h.pares.data(), 32) << ",\n    " << bits(h.iniciales.data(), 4) << ", "
               << bits(h.sin_filtro_de_pares.data(), 4) << ", " << l.limite << "u};\n";
      break;
    }
    default: break;
  }
}

// The lengths and first bytes of a word table's entries, written in the header so that a
// probe's test against them is folded into its caller.
ResumenDeHuellas resumir_entradas(const ListaFuente& l) {
  ResumenDeHuellas r;
  for (const std::string& e : l.entradas) {
    r.largos |= uint64_t{1} << std::min<size_t>(e.size(), 63);
    if (!e.empty()) detalle::poner_bit(r.iniciales, static_cast<unsigned char>(e[0]));
  }
  return r;
}

std::string cabecera_de_huellas(const ColeccionDeFuentes& c) {
  std::ostringstream o;
  o << kAviso
    << "//\n"
       "// The engine's built-in fingerprint tables. No word of their lists is here: each entry of\n"
       "// NAME.txt in a sub-folder of motor/datos survives only as its fingerprint under the list's\n"
       "// seed or start value (the rule and the table types: motor/texto/huellas.h), sorted for\n"
       "// bisection, bucketed and filtered as its form says (motor/datos/generador/fuentes_de_listas.h).\n"
       "// Every view of a table points at constant data (storage word kPrestada). Beside each word\n"
       "// table, resumen_de_NAME: the lengths and first bytes of its entries.\n"
       "#pragma once\n\n"
       "#include <cstddef>\n"
       "#include <variant>\n\n"
       "#include \"motor/texto/huellas.h\"\n\n"
       "namespace motor::datos {\n\n";
  for (const ListaFuente& l : c.listas) {
    if (!es_de_huellas(l.forma)) continue;
    o << comentario(l.rol) << "extern const " << tipo_de(l.forma) << " " << l.nombre << ";\n";
    if (l.forma == Forma::Huellas) {
      const ResumenDeHuellas r = resumir_entradas(l);
      o << "inline constexpr ResumenDeHuellas resumen_de_" << l.nombre << " = {" << hex64(r.largos) << ", "
        << bits(r.iniciales, 4) << "};\n";
    }
  }
  o << "\n// Every table above in name order, with its source file's name: the golden tests walk it.\n"
       "struct TablaConNombre {\n"
       "  const char* nombre;\n"
       "  const char* archivo;\n"
       "  std::variant<const TablaDeHuellas*, const TablaDeHuellas32*, const TablaDeFrases*, const TablaDeFrasesDeTokens*,\n"
       "               const TablaFijaDeFrases*, const TablaDeHuellasPorLargo*>\n"
       "      tabla;\n"
       "};\n"
       "extern const TablaConNombre tablas_generadas[];\n"
       "extern const std::size_t cuantas_tablas_generadas;\n\n"
       "// The first-word filter of the built-in token table whose entries are `entradas` (a\n"
       "// catalogue member borrows them, so it finds its filter the same way), or none.\n"
       "const std::uint64_t* filtro_de_primeras_palabras(const EntradaDeFrase* entradas) noexcept;\n"
       "// The prefix filter of the same table, found the same way, followed by its second-word\n"
       "// pairs, or none.\n"
       "const std::uint64_t* filtro_de_prefijos(const EntradaDeFrase* entradas) noexcept;\n\n"
       "// The last-word filter of the built-in phrase table whose fingerprints are `huellas` (a\n"
       "// catalogue member borrows them, so it finds its filter the same way), followed by its\n"
       "// filter of the words before the last (filtro_de_penultimas) and by what a probe works\n"
       "// out of the table (kSondaTrasLosFiltros), or none: a table built at run time, or one\n"
       "// without filters.\n"
       "const std::uint64_t* filtro_de_ultimas_palabras(const std::uint64_t* huellas) noexcept;\n\n"
       "}  // namespace motor::datos\n";
  return o.str();
}

// The last-word filters by the address of their table's fingerprints, and the lookup: a
// walk asks for a table's filter each time it reaches the table, so the lookup is an
// open-addressed map built once, answered in a probe or two rather than a bisection.
std::string fuente_de_ultimas(const std::string& filas, size_t cuantas) {
  size_t ranuras = 1;
  while (ranuras < 4 * cuantas + 1) ranuras *= 2;  // mostly one probe a lookup
  std::ostringstream o;
  o << "namespace {\nstruct FiltroDeUltimas {\n  const std::uint64_t* huellas;\n  const std::uint64_t* filtro;\n};\n"
    << "constexpr FiltroDeUltimas kFiltrosDeUltimas[] = {\n" << filas << "  {nullptr, nullptr},\n};\n"
    << "constexpr std::size_t kRanurasDeUltimas = " << ranuras << "u;\n"
    << "std::size_t ranura_de_ultimas(const std::uint64_t* huellas) noexcept {\n"
    << "  return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(huellas) >> 3) * 0x9e3779b97f4a7c15ULL >> 40) &\n"
    << "         (kRanurasDeUltimas - 1);\n}\n}  // namespace\n\n"
    << "const std::uint64_t* filtro_de_ultimas_palabras(const std::uint64_t* huellas) noexcept {\n"
    << "  if (huellas == nullptr) return nullptr;\n"
    << "  struct Mapa {\n    FiltroDeUltimas ranuras[kRanurasDeUltimas] = {};\n  };\n"
    << "  static const Mapa mapa = [] {\n"
    << "    Mapa m;\n"
    << "    for (const FiltroDeUltimas& f : kFiltrosDeUltimas) {\n"
    << "      if (f.huellas == nullptr) continue;\n"
    << "      std::size_t i = ranura_de_ultimas(f.huellas);\n"
    << "      while (m.ranuras[i].huellas != nullptr) i = (i + 1) & (kRanurasDeUltimas - 1);\n"
    << "      m.ranuras[i] = f;\n"
    << "    }\n"
    << "    return m;\n"
    << "  }();\n"
    << "  for (std::size_t i = ranura_de_ultimas(huellas);; i = (i + 1) & (kRanurasDeUltimas - 1)) {\n"
    << "    const FiltroDeUltimas& f = mapa.ranuras[i];\n"
    << "    if (f.huellas == nullptr) return nullptr;\n"
    << "    if (f.huellas == huellas) return f.filtro;\n"
    << "  }\n}\n\n";
  return o.str();
}

std::string fuente_de_huellas(const ColeccionDeFuentes& c) {
  std::ostringstream datos, registro, indice, filtros, ultimas;
  size_t cuantas = 0, cuantas_ultimas = 0;
  for (const ListaFuente& l : c.listas) {
    if (!es_de_huellas(l.forma)) continue;
    escribir_tabla(datos, registro, filtros, ultimas, cuantas_ultimas, l);
    indice << "  {\"" << l.nombre << "\", \"" << l.archivo << "\", &" << l.nombre << "},\n";
    ++cuantas;
  }
  if (cuantas == 0) indice << "  {nullptr, nullptr, static_cast<const TablaDeHuellas*>(nullptr)},\n";
  std::ostringstream o;
  o << kAviso
    << "#include \"motor/datos/tablas_de_huellas.h\"\n\n"
       "#include <algorithm>\n#include <cstdint>\n#include <functional>\n#include <iterator>\n#include <vector>\n\n"
       "namespace motor::datos {\nnamespace {\nnamespace crudo {\n\n"
    << datos.str() << "\n}  // namespace crudo\n}  // namespace\n\n"
    << registro.str() << "\nconstinit const TablaConNombre tablas_generadas[] = {\n"
    << indice.str() << "};\nconstinit const std::size_t cuantas_tablas_generadas = " << cuantas << "u;\n\n"
    << "namespace {\nstruct FiltroDePrimeras {\n  const EntradaDeFrase* entradas;\n  const std::uint64_t* filtro;\n"
    << "  const std::uint64_t* prefijos;\n};\n"
    << "constexpr FiltroDePrimeras kFiltrosDePrimeras[] = {\n" << filtros.str() << "  {nullptr, nullptr, nullptr},\n};\n\n"
    << "const FiltroDePrimeras* filtros_de_la_tabla(const EntradaDeFrase* entradas) noexcept {\n"
    << "  if (entradas == nullptr) return nullptr;\n"
    << "  // Sorted by address once, then searched: a pass asks this token by token.\n"
    << "  static const std::vector<FiltroDePrimeras> ordenados = [] {\n"
    << "    std::vector<FiltroDePrimeras> v(std::begin(kFiltrosDePrimeras), std::end(kFiltrosDePrimeras) - 1);\n"
    << "    std::sort(v.begin(), v.end(), [](const FiltroDePrimeras& a, const FiltroDePrimeras& b) {\n"
    << "      return std::less<const EntradaDeFrase*>()(a.entradas, b.entradas);\n"
    << "    });\n"
    << "    return v;\n"
    << "  }();\n"
    << "  const auto p = std::lower_bound(ordenados.begin(), ordenados.end(), entradas,\n"
    << "                                  [](const FiltroDePrimeras& f, const EntradaDeFrase* e) {\n"
    << "                                    return std::less<const EntradaDeFrase*>()(f.entradas, e);\n"
    << "                                  });\n"
    << "  return p != ordenados.end() && p->entradas == entradas ? &*p : nullptr;\n}\n}  // namespace\n\n"
    << "const std::uint64_t* filtro_de_primeras_palabras(const EntradaDeFrase* entradas) noexcept {\n"
    << "  const FiltroDePrimeras* f = filtros_de_la_tabla(entradas);\n"
    << "  return f != nullptr ? f->filtro : nullptr;\n}\n\n"
    << "const std::uint64_t* filtro_de_prefijos(const EntradaDeFrase* entradas) noexcept {\n"
    << "  const FiltroDePrimeras* f = filtros_de_la_tabla(entradas);\n"
    << "  return f != nullptr ? f->prefijos : nullptr;\n}\n\n"
    << fuente_de_ultimas(ultimas.str(), cuantas_ultimas)
    << "}  // namespace motor::datos\n";
  return o.str();
}

bool leer_archivo(const std::string& ruta, std::string& contenido) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return false;
  contenido.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !f.bad();
}

// Leaves an unchanged output untouched, so a rebuild that changed no list recompiles nothing.
bool escribir_si_cambia(const std::string& ruta, const std::string& contenido) {
  std::string antes;
  if (leer_archivo(ruta, antes) && antes == contenido) return true;
  const std::string temporal = ruta + ".nuevo";
  {
    std::ofstream f(temporal, std::ios::binary | std::ios::trunc);
    f << contenido;
    if (!f.flush()) return false;
  }
  return std::rename(temporal.c_str(), ruta.c_str()) == 0;
}

int principal(int argc, char** argv) {
  std::string ruta_cabecera, ruta_fuente, ruta_cabecera_de_huellas, ruta_fuente_de_huellas, ruta_codigos;
  std::vector<std::string> entradas;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    std::string* destino = a == "--cabecera"               ? &ruta_cabecera
                           : a == "--fuente"               ? &ruta_fuente
                           : a == "--cabecera-de-huellas"  ? &ruta_cabecera_de_huellas
                           : a == "--fuente-de-huellas"    ? &ruta_fuente_de_huellas
                           : a == "--codigos-de-categoria" ? &ruta_codigos
                                                           : nullptr;
    if (destino && i + 1 < argc) {
      *destino = argv[++i];
    } else if (a.starts_with("--")) {
      std::cerr << "generador_de_datos: unknown option " << a << "\n";
      return 2;
    } else {
      entradas.push_back(a);
    }
  }
  if (ruta_cabecera.empty() || ruta_fuente.empty() || ruta_cabecera_de_huellas.empty() ||
      ruta_fuente_de_huellas.empty() || ruta_codigos.empty()) {
    std::cerr << "usage: generador_de_datos --cabecera OUT.h --fuente OUT.cpp --cabecera-de-huellas OUT2.h"
                 " --fuente-de-huellas OUT2.cpp --codigos-de-categoria OUT3.h LIST.txt...\n";
    return 2;
  }
  try {
    std::vector<ListaFuente> listas;
    for (const std::string& ruta : entradas) {
      std::string contenido;
      if (!leer_archivo(ruta, contenido)) throw ErrorDeFuente(ruta, 0, "cannot read the file");
      listas.push_back(leer_lista(ruta, contenido));
    }
    const ColeccionDeFuentes c = reunir_listas(std::move(listas));
    const ListaFuente* claves = lista_de_nombre(c, kListaDeClaves);
    const ListaFuente* etiquetas = lista_de_nombre(c, kListaDeEtiquetas);
    if (!claves || !etiquetas) {
      std::cerr << "generador_de_datos: the category codes are named from " << kListaDeClaves << ".txt and "
                << kListaDeEtiquetas << ".txt; give both among the lists\n";
      return 1;
    }
    // Made before the array: a fault it throws must not leave a half-built array of strings to unwind.
    const std::string codigos = cabecera_de_codigos(*claves, *etiquetas, kAviso);
    const std::string salidas[5][2] = {{ruta_cabecera, cabecera(c)},
                                       {ruta_fuente, fuente(c)},
                                       {ruta_cabecera_de_huellas, cabecera_de_huellas(c)},
                                       {ruta_fuente_de_huellas, fuente_de_huellas(c)},
                                       {ruta_codigos, codigos}};
    for (const auto& [ruta, contenido] : salidas) {
      if (!escribir_si_cambia(ruta, contenido)) {
        std::cerr << "generador_de_datos: cannot write " << ruta << "\n";
        return 1;
      }
    }
  } catch (const ErrorDeFuente& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace motor::generador

int main(int argc, char** argv) { return motor::generador::principal(argc, argv); }
