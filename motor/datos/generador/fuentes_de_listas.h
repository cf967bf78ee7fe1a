// Reading and checking the plain sources of the built-in word lists. Shared by the data
// generator and its unit tests, header-only because the generator is a standalone program
// that links nothing of the engine. Every fault is reported as "file:line: reason", the
// form compilers use, so a broken list stops the build and points at the line to fix.
//
// A source file:
//   NAME.txt      the list motor::datos::NAME
//   NAME.K.txt    member K (0-5) of the group motor::datos::NAME, also the list NAME_K
// The folder a file sits in is no part of its name, so a list moves between the sub-folders
// of motor/datos without changing the output; a file name is therefore used once across all
// the folders. The six members of a group sit in one folder, where a reader looks for them.
// It opens with "# key: value" lines (rol, idiomas, fuente and licencia required; cuantas,
// largos, vacias, forma, semilla, inicio, filtros, limite and pliegue optional), and the
// header ends at the first line not starting with "#". Every later line is one entry,
// verbatim; a leading "\" is dropped so that an entry may itself begin with "#" or "\".
//
// The "forma" key says what the list becomes:
//   velada (default)  a ListaVelada (motor/texto/velo.h) in listas_veladas.h.
//   numerada          a veiled list whose every line is "ENTRY<TAB>N" (N 0-65535); the
//                     numbers become a plain table NAME_numeros beside it.
// The fingerprint forms go to tablas_de_huellas.h instead (types in motor/texto/huellas.h);
// no word of them survives into the program, only fingerprints of the entry bytes as stored:
//   huellas           a TablaDeHuellas: the sorted 64-bit fingerprints of the entries. With
//                     "# semilla: 0x..." the state starts at the seeded start (the seed fed
//                     as 8 bytes, least significant first), the form `huella_de_palabra`
//                     reads; with "# inicio: 0x..." it starts at that value itself, the
//                     form of the fixed tables fed without a seed. One of the two is required.
//   huellas32         a TablaDeHuellas32: the 32-bit fingerprints `buscar_huella_de_palabra`
//                     reads; no seed.
//   frases            a TablaDeFrases: entries are phrases of 1-4 words joined by single
//                     spaces; the generator buckets them by word count and fills both
//                     filters on the last word ("# filtros: no" sets every bit). Seed needed.
//   frases_de_tokens  a TablaDeFrasesDeTokens: "PHRASE" or "PHRASE<TAB>V" with the variant V
//                     0-3 (default 0); the phrase number is the entry's place (the earlier
//                     wins); "# limite: N" (required) bounds a phrase's bytes. Seed needed.
//   frases_fijas      a TablaFijaDeFrases: normalised phrases of 1-255 words, their lengths
//                     in ascending order, one sorted fingerprint list. Seed needed.
//   prefijos          a TablaDeHuellasPorLargo: byte strings bucketed by their length. Seed needed.
// The entries of a fingerprint list must already be in the form its reader feeds, so the
// generator refuses what that reader's fold would change ("# pliegue:"): palabra (default;
// no A-Z, no Latin-1 letter the fold table changes, no combining mark), clave (palabra, and
// no apostrophe, no ASCII punctuation but ".", single inner spaces: a fixed point of
// `clave_normalizada`; the default of frases_fijas) or ninguno (bytes as written). A
// repeated entry, and two entries with one fingerprint, are refused too.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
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

// How a list is built into the engine, chosen by the "forma" header key (see above).
enum class Forma { Velada, Numerada, Huellas, Huellas32, Frases, FrasesDeTokens, FrasesFijas, Prefijos };
// Which fold an entry of a fingerprint list must already have gone through.
enum class Pliegue { Palabra, Clave, Ninguno };

inline bool es_de_huellas(Forma f) { return f != Forma::Velada && f != Forma::Numerada; }

struct ListaFuente {
  std::string ruta;      // as given, for messages only (never written into the output)
  std::string archivo;   // base name of the file
  std::string nombre;    // C++ name of the list
  std::string grupo;     // name of its group, empty when it belongs to none
  int miembro = -1;      // its place in the group, 0-5
  Forma forma = Forma::Velada;
  std::string rol, idiomas, fuente, licencia;
  std::vector<std::string> entradas;
  std::vector<uint64_t> lineas;   // the source line of each entry
  std::vector<uint16_t> numeros;  // one per entry: a numbered list's numbers, a token phrase list's variants
  std::optional<uint64_t> semilla, inicio;
  bool filtros = true;
  uint16_t limite = 0;  // frases_de_tokens only
  Pliegue pliegue = Pliegue::Palabra;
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

inline std::optional<uint64_t> leer_hexadecimal(std::string_view s) {
  if (s.size() < 3 || s.size() > 18 || !s.starts_with("0x")) return std::nullopt;
  uint64_t h = 0;
  for (char c : s.substr(2)) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::nullopt;
    h = h << 4 | static_cast<uint64_t>(d);
  }
  return h;
}

inline std::optional<Forma> forma_de(std::string_view v) {
  static constexpr std::pair<std::string_view, Forma> formas[] = {
      {"velada", Forma::Velada},   {"numerada", Forma::Numerada},         {"huellas", Forma::Huellas},
      {"huellas32", Forma::Huellas32}, {"frases", Forma::Frases},         {"frases_de_tokens", Forma::FrasesDeTokens},
      {"frases_fijas", Forma::FrasesFijas}, {"prefijos", Forma::Prefijos}};
  for (const auto& [nombre, f] : formas)
    if (nombre == v) return f;
  return std::nullopt;
}

// The code points of a valid UTF-8 text.
inline std::vector<char32_t> caracteres(std::string_view s) {
  std::vector<char32_t> v;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    v.push_back(c);
    i += n;
  }
  return v;
}

// Whether the engine's character fold (A-Z lowered, the Latin-1 accent table, combining
// marks dropped) leaves `c` as it is. The same table as the engine's, kept here because the
// generator links nothing; a test holds the two together.
inline bool queda_al_plegar(char32_t c) {
  static constexpr std::string_view bases = "aaaaa--ceeeeiiii-nooooo--uuuu---aaaaa--ceeeeiiii-nooooo--uuuu";
  if (c >= 'A' && c <= 'Z') return false;
  if (c >= 0xC0 && c - 0xC0 < bases.size() && bases[c - 0xC0] != '-') return false;
  return !((c >= 0x300 && c <= 0x36F) || c == 0x94D || c == 0xBCD);
}

// Why `entrada` is no fixed point of the fold `p`, or "" when it is one.
inline std::string fuera_del_pliegue(std::string_view entrada, Pliegue p) {
  if (p == Pliegue::Ninguno) return "";
  for (char32_t c : caracteres(entrada)) {
    if (!queda_al_plegar(c)) return "the fold would change this entry (write it in small letters, without accents or combining marks)";
    if (p == Pliegue::Clave && (c == '\'' || c == 0x2019)) return "a normalised key holds no apostrophe";
    if (p == Pliegue::Clave && c < 0x80 && c != ' ' && c != '.' && !(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9'))
      return "a normalised key holds no ASCII punctuation but \".\"";
  }
  if (p == Pliegue::Clave && (entrada.starts_with(' ') || entrada.find("  ") != std::string_view::npos))
    return "a normalised key has single spaces between words only";
  return "";
}

// Words of a phrase: the pieces between space bytes, empty ones included.
inline std::vector<std::string_view> palabras_de(std::string_view frase) {
  std::vector<std::string_view> v;
  for (size_t desde = 0;;) {
    const size_t espacio = frase.find(' ', desde);
    v.push_back(frase.substr(desde, espacio == std::string_view::npos ? std::string_view::npos : espacio - desde));
    if (espacio == std::string_view::npos) return v;
    desde = espacio + 1;
  }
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
  std::map<std::string, uint64_t> vistas;  // fingerprint lists: entry -> its line, to refuse repeats
};

inline void leer_clave(ListaFuente& l, Cabecera& c, uint64_t n, std::string_view linea) {
  static constexpr std::string_view claves[] = {"rol",   "idiomas", "fuente",  "licencia", "cuantas", "largos", "vacias",
                                                "forma", "semilla", "inicio", "filtros",  "limite",  "pliegue"};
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
    const auto f = forma_de(valor);
    if (!f) throw ErrorDeFuente(l.ruta, n, "unknown forma \"" + valor + "\"");
    l.forma = *f;
    if (!c.valores.contains("pliegue")) l.pliegue = l.forma == Forma::FrasesFijas ? Pliegue::Clave : Pliegue::Palabra;
  } else if (clave == "semilla" || clave == "inicio") {
    const auto h = leer_hexadecimal(valor);
    if (!h) throw ErrorDeFuente(l.ruta, n, clave + " is \"0x\" and 1 to 16 hexadecimal digits");
    (clave == "semilla" ? l.semilla : l.inicio) = *h;
  } else if (clave == "filtros") {
    if (valor != "si" && valor != "no") throw ErrorDeFuente(l.ruta, n, "filtros is \"si\" or \"no\"");
    l.filtros = valor == "si";
  } else if (clave == "limite") {
    const auto m = leer_numero(valor);
    if (!m || *m == 0 || *m > UINT16_MAX) throw ErrorDeFuente(l.ruta, n, "limite is a number from 1 to 65535");
    l.limite = static_cast<uint16_t>(*m);
  } else if (clave == "pliegue") {
    if (valor == "palabra") l.pliegue = Pliegue::Palabra;
    else if (valor == "clave") l.pliegue = Pliegue::Clave;
    else if (valor == "ninguno") l.pliegue = Pliegue::Ninguno;
    else throw ErrorDeFuente(l.ruta, n, "pliegue is \"palabra\", \"clave\" or \"ninguno\"");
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

// The checks of one entry of a fingerprint list, by its reader's form.
inline void comprobar_entrada_de_huellas(const ListaFuente& l, Cabecera& c, uint64_t n, const std::string& entrada) {
  if (entrada.empty()) throw ErrorDeFuente(l.ruta, n, "empty entry (a fingerprint list has none)");
  if (const std::string motivo = fuera_del_pliegue(entrada, l.pliegue); !motivo.empty())
    throw ErrorDeFuente(l.ruta, n, motivo);
  if (auto [it, nueva] = c.vistas.emplace(entrada, n); !nueva)
    throw ErrorDeFuente(l.ruta, n, "repeated entry (first at line " + std::to_string(it->second) + ")");
  const std::vector<std::string_view> palabras = palabras_de(entrada);
  const bool frases = l.forma == Forma::Frases || l.forma == Forma::FrasesDeTokens || l.forma == Forma::FrasesFijas;
  if (frases && std::any_of(palabras.begin(), palabras.end(), [](std::string_view p) { return p.empty(); }))
    throw ErrorDeFuente(l.ruta, n, "a phrase is words joined by single spaces");
  const size_t maximo = l.forma == Forma::FrasesFijas ? 255 : 4;
  if (frases && palabras.size() > maximo)
    throw ErrorDeFuente(l.ruta, n, "a phrase of this form has at most " + std::to_string(maximo) + " words");
  if (l.forma == Forma::FrasesDeTokens && entrada.size() > l.limite)
    throw ErrorDeFuente(l.ruta, n, "phrase of " + std::to_string(entrada.size()) + " bytes over limite " + std::to_string(l.limite));
  if (l.forma == Forma::Prefijos && entrada.size() > 255) throw ErrorDeFuente(l.ruta, n, "a prefix has at most 255 bytes");
}

inline void leer_entrada(ListaFuente& l, Cabecera& c, uint64_t n, std::string_view linea) {
  std::string_view entrada = linea;
  if (l.forma == Forma::Numerada) {
    const size_t tab = entrada.rfind('\t');
    const auto numero = tab == std::string_view::npos ? std::nullopt : leer_numero(entrada.substr(tab + 1));
    if (!numero || *numero > UINT16_MAX) throw ErrorDeFuente(l.ruta, n, "a numbered entry is \"ENTRY<TAB>N\" with N from 0 to 65535");
    l.numeros.push_back(static_cast<uint16_t>(*numero));
    entrada = entrada.substr(0, tab);
  } else if (l.forma == Forma::FrasesDeTokens) {
    const size_t tab = entrada.find('\t');
    uint64_t variante = 0;
    if (tab != std::string_view::npos) {
      const auto v = leer_numero(entrada.substr(tab + 1));
      if (!v || *v > 3) throw ErrorDeFuente(l.ruta, n, "a token phrase is \"PHRASE\" or \"PHRASE<TAB>V\" with V from 0 to 3");
      variante = *v;
      entrada = entrada.substr(0, tab);
    }
    l.numeros.push_back(static_cast<uint16_t>(variante));
  }
  if (!entrada.empty() && entrada[0] == '\\') entrada.remove_prefix(1);
  if (entrada.empty() && !c.vacias) throw ErrorDeFuente(l.ruta, n, "empty entry (the header needs \"# vacias: si\")");
  if (entrada.size() > UINT16_MAX) throw ErrorDeFuente(l.ruta, n, "entry longer than 65535 bytes");
  if (entrada.size() < c.largo_minimo || entrada.size() > c.largo_maximo)
    throw ErrorDeFuente(l.ruta, n, "entry of " + std::to_string(entrada.size()) + " bytes outside largos " +
                                       std::to_string(c.largo_minimo) + "-" + std::to_string(c.largo_maximo));
  if (es_de_huellas(l.forma)) comprobar_entrada_de_huellas(l, c, n, std::string(entrada));
  l.entradas.emplace_back(entrada);
  l.lineas.push_back(n);
}

// The header keys a form needs or refuses, checked once the header is read.
inline void comprobar_cabecera(const ListaFuente& l, const Cabecera& c) {
  auto linea_de = [&](const char* clave) { return c.valores.contains(clave) ? c.valores.at(clave).second : 1; };
  auto rechazar = [&](const char* clave, const std::string& motivo) {
    if (c.valores.contains(clave)) throw ErrorDeFuente(l.ruta, linea_de(clave), motivo);
  };
  const bool huellas = es_de_huellas(l.forma);
  for (const char* clave : {"semilla", "inicio", "pliegue"})
    if (!huellas) rechazar(clave, std::string(clave) + " belongs to the fingerprint forms");
  if (l.forma != Forma::Frases && l.forma != Forma::FrasesDeTokens) rechazar("filtros", "filtros belongs to frases and frases_de_tokens");
  if (l.forma != Forma::FrasesDeTokens) rechazar("limite", "limite belongs to frases_de_tokens");
  if (huellas) rechazar("vacias", "a fingerprint list has no empty entries");
  if (l.forma == Forma::Huellas) {
    if (l.semilla.has_value() == l.inicio.has_value())
      throw ErrorDeFuente(l.ruta, l.inicio ? linea_de("inicio") : 1, "forma huellas takes one of \"# semilla:\" and \"# inicio:\"");
  } else if (l.forma == Forma::Huellas32) {
    rechazar("semilla", "forma huellas32 has no seed");
    rechazar("inicio", "forma huellas32 has no start value");
  } else if (huellas) {
    rechazar("inicio", "this forma takes \"# semilla:\", not \"# inicio:\"");
    if (!l.semilla) throw ErrorDeFuente(l.ruta, linea_de("forma"), "this forma needs \"# semilla: 0x...\"");
  }
  if (l.forma == Forma::FrasesDeTokens && l.limite == 0) throw ErrorDeFuente(l.ruta, linea_de("forma"), "forma frases_de_tokens needs \"# limite: N\"");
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
  detalle::comprobar_cabecera(l, c);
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
inline constexpr std::string_view nombres_reservados[] = {"ListaConNombre", "listas_generadas", "cuantas_listas_generadas",
                                                         "TablaConNombre", "tablas_generadas", "cuantas_tablas_generadas",
                                                         "crudo"};

// Puts the lists in name order and gathers the groups; every group needs all six members.
// Two files of one name are ordered by path, so a clash is reported the same way whatever
// order the build lists the files in.
inline ColeccionDeFuentes reunir_listas(std::vector<ListaFuente> listas) {
  std::sort(listas.begin(), listas.end(),
            [](const ListaFuente& a, const ListaFuente& b) { return std::tie(a.nombre, a.ruta) < std::tie(b.nombre, b.ruta); });
  ColeccionDeFuentes c;
  std::map<std::string, GrupoFuente> grupos;
  std::map<std::string, std::string> rutas;  // list name -> file, to name both of a clash
  std::map<std::string, std::string> carpetas;  // group name -> the folder of its first member
  for (const ListaFuente& l : listas) {
    if (std::find(std::begin(nombres_reservados), std::end(nombres_reservados), l.nombre) != std::end(nombres_reservados))
      throw ErrorDeFuente(l.ruta, 1, "\"" + l.nombre + "\" is a name the generated code uses itself");
    if (auto [it, nueva] = rutas.emplace(l.nombre, l.ruta); !nueva) {
      if (it->second.ends_with("/" + l.archivo) || it->second == l.archivo)
        throw ErrorDeFuente(l.ruta, 1, "the file name " + l.archivo + " is also used by " + it->second +
                                           " (a list's name comes from its file name alone, whatever its folder)");
      throw ErrorDeFuente(l.ruta, 1, "the list name \"" + l.nombre + "\" also comes from " + it->second);
    }
    if (l.miembro >= 0 && es_de_huellas(l.forma))
      throw ErrorDeFuente(l.ruta, 1, "a fingerprint list cannot be a group member");
    if (l.miembro >= 0) {
      const std::string carpeta = l.ruta.substr(0, l.ruta.size() - l.archivo.size());
      if (auto [it, nueva] = carpetas.emplace(l.grupo, carpeta); !nueva && it->second != carpeta)
        throw ErrorDeFuente(l.ruta, 1, "the members of the group \"" + l.grupo + "\" are split between " +
                                           (it->second.empty() ? "./" : it->second) + " and " +
                                           (carpeta.empty() ? "./" : carpeta) + " (keep " + l.grupo + ".0.txt to " +
                                           l.grupo + ".5.txt in one folder)");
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
