// The session memory reader: every check of a file in its fixed order, the first failure
// being the answer, and only then the conversation's store rebuilt from the file, so a
// refused file leaves the conversation as it was.
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "motor/comun/utf8.h"
#include "motor/deteccion/memoria_de_valores.h"
#include "motor/texto/plegado.h"
#include "motor/nucleo/categorias.h"
#include "motor/interfaz/conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/interfaz/memoria_de_sesion.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/nucleo/marcadores.h"

namespace motor {
namespace {

using E = ErrorDeMemoria;
constexpr size_t kReservaInicial = 4096;  // whatever count a file declares
// Each of the four derived lists stops at this many candidates, counted before the test that
// lista_derivada runs after the cut.
constexpr size_t kListaDerivada = 256;

// A position in the file; the first failure is kept and every later read fails at once.
struct Lector {
  std::string_view d;
  // Stays at or below d.size(), which keeps the unsigned d.size() - pos in the reads from
  // wrapping. Code that sets it by hand must check the size first, as leer_cabecera does.
  size_t pos = 0;
  std::optional<FalloDeMemoria> fallo;

  // Returns false whatever happens, so a check can record its failure and leave in one statement.
  // A second call keeps the first failure, which is the one the caller gets.
  bool fallar(E e, std::string detalle) {
    if (!fallo) fallo = FalloDeMemoria{e, std::move(detalle)};
    return false;
  }
  // Reads an unsigned little-endian number of `ancho` bytes, 8 at most: with a width of 2, the
  // bytes 2C 01 give 0x2C | 0x01 << 8 = 300. The cast through uint8_t keeps bytes of 0x80 and
  // above from spreading their sign over the higher bits. When too few bytes remain, neither v nor
  // pos changes.
  bool entero(uint64_t& v, size_t ancho, std::string_view seccion) {
    if (fallo) return false;
    if (d.size() - pos < ancho) return fallar(E::Truncado, std::string(seccion));
    v = 0;
    for (size_t i = 0; i < ancho; ++i) v |= uint64_t(uint8_t(d[pos + i])) << (8 * i);
    pos += ancho;
    return true;
  }
  // Hands out a view into the file, not a copy. The length is compared with what remains before
  // anything is added to pos, so a huge declared length is answered as Truncado and cannot
  // overflow the position.
  bool bytes(std::string_view& t, uint64_t largo, std::string_view seccion) {
    if (d.size() - pos < largo) return fallar(E::Truncado, std::string(seccion));
    t = d.substr(pos, largo);
    pos += largo;
    if (!es_utf8_valido(t)) return fallar(E::Utf8Invalido, std::string(seccion));
    return true;
  }
  // A text preceded by its 2-byte length, which must be from 1 to kTextoCortoMaximo bytes.
  // Failures carry the section and the entry's index from 0, as in "valores 3", except a cut
  // inside the length itself, which names the section alone.
  bool texto_corto(std::string_view& t, std::string_view seccion, size_t indice) {
    uint64_t largo = 0;
    if (!entero(largo, 2, seccion)) return false;
    const std::string detalle = std::string(seccion) + " " + std::to_string(indice);
    if (largo == 0) return fallar(E::EntradaVacia, detalle);
    if (largo > kTextoCortoMaximo) return fallar(E::EntradaDemasiadoLarga, detalle);
    return bytes(t, largo, detalle);
  }
  // A 4-byte count followed by that many short texts, distinct byte for byte. The count is held
  // against `maximo` before any memory is reserved for it, and the order of the file is kept in
  // `l`.
  bool lista_de_nombres(std::vector<std::string_view>& l, std::string_view seccion, size_t maximo) {
    uint64_t n = 0;
    if (!entero(n, 4, seccion)) return false;
    if (n > maximo) return fallar(E::DemasiadasEntradas, std::string(seccion));
    l.reserve(std::min<uint64_t>(n, kReservaInicial));
    auto vistos = nuevo_conjunto<std::string_view>(claves_frescas());
    for (size_t i = 0; i < n; ++i) {
      std::string_view t;
      if (!texto_corto(t, seccion, i)) return false;
      if (!vistos.insert(t).second) return fallar(E::Duplicada, std::string(seccion));
      l.push_back(t);
    }
    return true;
  }
};

struct ContadorLeido {
  std::string_view etiqueta;
  uint8_t categoria = 255;  // 255: an opaque counter
  uint32_t cuenta = 0;
};

// What the checks took out of the file; views into its bytes.
struct ArchivoLeido {
  // The views below point into the bytes given to leer_memoria_de_sesion, so this record must not
  // outlive them; whatever goes into the store or the summary is copied into strings first.
  uint32_t fecha = 0;
  uint8_t idioma = 0;
  int64_t dias = 0;
  std::vector<ContadorLeido> contadores;
  // The same counts, by code and, for the opaque counters, by label: each marker's number is
  // checked against them.
  std::array<std::optional<uint32_t>, 255> cuenta_por_categoria{};
  // Holds the labels whose category is 255. That code has no slot in the array above, whose 255
  // places serve codes 0 to 254, so it must never be used as an index there.
  MapaConClave<std::string_view, uint32_t> cuenta_opaca = nuevo_mapa<std::string_view, uint32_t>(claves_frescas());
  std::vector<std::pair<std::string_view, std::string_view>> valores;
  std::vector<std::string_view> recordados, aprendidos, olvidados;
};

// One entry in any container tested here makes leer_memoria_de_sesion answer SesionNoVacia before
// it looks at a single byte of the file.
bool almacen_vacio(const AlmacenDeMarcadores& a) {
  return a.orden_de_marcadores.empty() && a.marcador_por_valor.empty() &&
         a.valores.empty() && a.contadores.empty() && a.marcador_por_forma.empty() && a.aprendidos.empty() &&
         a.recordados.empty() && a.olvidados.empty() && a.contadores_opacos.empty() && a.valores_exactos.empty() &&
         a.referencias_exactas.empty() && a.valores_por_categoria.empty() && a.valores_recordados.empty();
}

// The header, up to and including the expiry (checks 2-10).
bool leer_cabecera(Lector& l, uint32_t hoy, ArchivoLeido& f) {
  // Layout by offset: magic 0-3, version 4-5, reserved 6-7, date 8-11, language 12, reserved
  // 13-15, checksum 16-23. The size is tested again before each field, so a short file is answered
  // by the first thing wrong in it: five bytes with the right magic give Truncado "version", five
  // with another magic give MagicIncorrecto.
  const std::string_view d = l.d;
  if (d.size() > kTamanoMaximoDeMemoria) return l.fallar(E::DemasiadoGrande, std::to_string(d.size()));
  if (d.size() < 4) return l.fallar(E::Truncado, "magic");
  if (d.substr(0, 4) != "OSM1") return l.fallar(E::MagicIncorrecto, "");
  if (d.size() < 6) return l.fallar(E::Truncado, "version");
  if (d[4] != 1 || d[5] != 0) return l.fallar(E::FormatoDesconocido, "");
  if (d.size() < 8) return l.fallar(E::Truncado, "reservado");
  if (d[6] != 0 || d[7] != 0) return l.fallar(E::ReservadoNoCero, "6-7");
  l.pos = 8;
  uint64_t fecha = 0, suma = 0;
  if (!l.entero(fecha, 4, "fecha")) return false;
  if (d.size() < 13) return l.fallar(E::Truncado, "idioma");
  // Without the cast, a platform with signed char would read 0xFF as -1 and let it through this
  // test.
  if (uint8_t(d[12]) > 5) return l.fallar(E::IdiomaDesconocido, std::to_string(uint8_t(d[12])));
  if (d.size() < 14) return l.fallar(E::Truncado, "reservado");
  if (d[13] != 0) return l.fallar(E::ReservadoNoCero, "13");
  if (d.size() < 16) return l.fallar(E::Truncado, "reservado");
  if (d[14] != 0 || d[15] != 0) return l.fallar(E::ReservadoNoCero, "14-15");
  // Bytes 12 to 15 were read by index, which does not move the cursor, so it is set by hand past
  // them to the checksum.
  l.pos = 16;
  if (!l.entero(suma, 8, "suma")) return false;
  static constexpr char kCeros[8] = {};
  // The sum covers the whole file with its own 8 bytes taken as zeros, as the field cannot include
  // itself. The read of `suma` has already proved that 24 bytes exist; substr(24) would throw on a
  // shorter file.
  if (suma_fnv_de_secciones({d.substr(0, 16), std::string_view(kCeros, 8), d.substr(24)}) != suma)
    return l.fallar(E::SumaIncorrecta, "");
  f.fecha = static_cast<uint32_t>(fecha);
  f.idioma = uint8_t(d[12]);
  if (!es_fecha_del_motor_valida(f.fecha)) return l.fallar(E::FechaInvalida, std::to_string(f.fecha));
  // The file's own date has just been found valid, so a missing difference is put down to `hoy`,
  // the date the caller gave.
  const std::optional<int64_t> dias = dias_entre_fechas(f.fecha, hoy);
  if (!dias) return l.fallar(E::FechaDelLlamanteInvalida, std::to_string(hoy));
  // A file exactly kDiasDeValidez days old is still accepted; one day more is Caducada.
  if (*dias > kDiasDeValidez) return l.fallar(E::Caducada, std::to_string(*dias));
  f.dias = *dias;
  return true;
}

// Needs f.idioma from the header, because labels are resolved in the file's language, and must run
// before leer_valores, which checks every marker's number against these counts.
bool leer_contadores(Lector& l, ArchivoLeido& f) {
  uint64_t n = 0;
  if (!l.entero(n, 2, "contadores")) return false;
  if (n > kMaximoDeContadores) return l.fallar(E::DemasiadasEntradas, "contadores");
  for (size_t i = 0; i < n; ++i) {
    ContadorLeido c;
    uint64_t cuenta = 0;
    if (!l.texto_corto(c.etiqueta, "contadores", i) || !l.entero(cuenta, 4, "contadores")) return false;
    c.cuenta = static_cast<uint32_t>(cuenta);
    c.categoria = categoria_de_la_etiqueta(c.etiqueta, f.idioma);
    if (c.categoria == 255 && !es_etiqueta_opaca(c.etiqueta)) return l.fallar(E::CategoriaDesconocida, "contadores");
    // Known labels are compared by category code, so two spellings that resolve to the same code
    // would count as a duplicate; opaque ones are compared by their text. try_emplace tests and
    // records an opaque counter at once, while a known one is recorded two lines further down.
    const bool nuevo = c.categoria != 255 ? !f.cuenta_por_categoria[c.categoria].has_value()
                                          : f.cuenta_opaca.try_emplace(c.etiqueta, c.cuenta).second;
    if (!nuevo) return l.fallar(E::Duplicada, "contadores");
    if (c.categoria != 255) f.cuenta_por_categoria[c.categoria] = c.cuenta;
    // The list keeps the order of the file, which the opaque counters in the store and both lists
    // of the summary follow.
    f.contadores.push_back(c);
  }
  return true;
}

// The counter a marker's number must not exceed: 0 when its label has none.
uint32_t cuenta_de(const ArchivoLeido& f, uint8_t categoria, std::string_view etiqueta) {
  // A category without a counter counts as 0, so a marker numbered 1 or higher under it is refused
  // by leer_valores.
  if (categoria != 255) return f.cuenta_por_categoria[categoria].value_or(0);
  const auto sitio = f.cuenta_opaca.find(etiqueta);
  return sitio == f.cuenta_opaca.end() ? 0 : sitio->second;
}

// Each entry is a marker, as a short text, and its value, with a 4-byte length and a limit of its
// own. Every entry is fully checked before it joins f.valores, so later steps can rely on each
// marker splitting and having an accepted label.
bool leer_valores(Lector& l, ArchivoLeido& f) {
  uint64_t n = 0;
  if (!l.entero(n, 4, "valores")) return false;
  if (n > kMaximoDeValores) return l.fallar(E::DemasiadasEntradas, "valores");
  // Room for at most 4096 entries is taken in advance; beyond that the vector grows only as
  // entries are really read, not because the file declares them.
  f.valores.reserve(std::min<uint64_t>(n, kReservaInicial));
  auto marcadores = nuevo_conjunto<std::string_view>(claves_frescas());
  auto valores = nuevo_conjunto<std::string_view>(claves_frescas());
  for (size_t i = 0; i < n; ++i) {
    std::string_view marcador, valor;
    uint64_t largo = 0;
    const std::string detalle = "valores " + std::to_string(i);
    if (!l.texto_corto(marcador, "valores", i) || !l.entero(largo, 4, detalle)) return false;
    if (largo == 0) return l.fallar(E::EntradaVacia, detalle);
    if (largo > kValorMaximo) return l.fallar(E::EntradaDemasiadoLarga, detalle);
    if (!l.bytes(valor, largo, detalle)) return false;
    const std::optional<MarcadorPartido> p = partir_marcador(marcador);
    if (!p) return l.fallar(E::EtiquetaInvalida, detalle);
    const uint8_t c = categoria_de_la_etiqueta(p->etiqueta, f.idioma);
    if (c == 255 && !es_etiqueta_opaca(p->etiqueta)) return l.fallar(E::EtiquetaInvalida, detalle);
    // A counter must reach the highest number used under its label: with a count of 3, marker
    // number 3 passes and number 4 is refused.
    if (cuenta_de(f, c, p->etiqueta) < p->numero)
      return l.fallar(c != 255 ? E::ContadorPorDebajo : E::ContadorOpacoPorDebajo, detalle);
    // Both directions must be one to one, since the store keeps a map from value to marker and
    // another from marker to value, and emplace would silently drop a repeated key in either.
    if (!marcadores.insert(marcador).second || !valores.insert(valor).second) return l.fallar(E::Duplicada, detalle);
    f.valores.emplace_back(marcador, valor);
  }
  return true;
}

// Two rules between the lists: every remembered name is also a learned one, and no forgotten term
// is. It needs all three lists read, hence its place after the last section.
bool comprobar_nombres(Lector& l, const ArchivoLeido& f) {
  auto aprendidos = nuevo_conjunto<std::string_view>(claves_frescas());
  aprendidos.insert(f.aprendidos.begin(), f.aprendidos.end());
  for (const std::string_view r : f.recordados)
    if (!aprendidos.contains(r)) return l.fallar(E::Incoherente, "un nombre que no está entre los aprendidos");
  for (const std::string_view o : f.olvidados)
    if (aprendidos.contains(o)) return l.fallar(E::Incoherente, "un término aprendido y olvidado a la vez");
  return true;
}

// Checks 2-16.
bool leer_archivo(Lector& l, uint32_t hoy, uint8_t idioma_de_la_conversacion, ArchivoLeido& f) {
  // The order follows the dependencies as well as the file: the header gives the language for the
  // labels, and the counters give the limits for the markers.
  if (!leer_cabecera(l, hoy, f) || !leer_contadores(l, f) || !leer_valores(l, f)) return false;
  if (!l.lista_de_nombres(f.recordados, "recordados", kMaximoDeRecordados) ||
      !l.lista_de_nombres(f.aprendidos, "aprendidos", kMaximoDeAprendidos) ||
      !l.lista_de_nombres(f.olvidados, "olvidados", kMaximoDeOlvidados))
    return false;
  // The sections must use up the file exactly; the detail tells how many bytes are left over.
  if (l.pos != l.d.size()) return l.fallar(E::BytesSobrantes, std::to_string(l.d.size() - l.pos));
  if (!comprobar_nombres(l, f)) return false;
  // Comes last, so a file in another language that also has a different fault is answered with
  // that other fault.
  if (f.idioma != idioma_de_la_conversacion) return l.fallar(E::IdiomaDiscrepante, "");
  return true;
}

// ---- Filling the store ------------------------------------------------------------------

template <typename Tabla>
Tabla vacia_como(const Tabla& t) {
  // Copies the hash function but no entries. When the result is moved into the store, the table
  // there goes on hashing as it did before.
  return Tabla(0, t.hash_function());
}

struct Derivado {
  std::string_view valor;
  uint8_t categoria;
};

// Sorted by bytes (a prefix first), ties by code; the first 256; then the after-cut test.
template <typename Despues>
std::vector<ValorListado> lista_derivada(std::vector<Derivado> v, Despues despues) {
  std::sort(v.begin(), v.end(), [](const Derivado& a, const Derivado& b) {
    return a.valor != b.valor ? a.valor < b.valor : a.categoria < b.categoria;
  });
  // The cut comes before the test and nothing is refilled: of 300 candidates 256 stay, and if 10
  // of those fail `despues` the list has 246, although some of the 44 cut might have passed.
  if (v.size() > kListaDerivada) v.resize(kListaDerivada);
  std::vector<ValorListado> r;
  for (const Derivado& d : v)
    if (despues(d.valor)) r.push_back({std::string(d.valor), d.categoria});
  return r;
}

std::vector<std::string> solo_textos(std::vector<ValorListado> l) {
  std::vector<std::string> r;
  r.reserve(l.size());
  for (ValorListado& v : l) r.push_back(std::move(v.valor));
  return r;
}

// Rebuilds from the values four lists that the file does not carry. a.olvidados must already hold
// the file's forgotten terms, because such values are left out here.
void reconstruir_listas_derivadas(AlmacenDeMarcadores& a, const ArchivoLeido& f) {
  std::vector<Derivado> de_240, de_233, largos, empresas;
  for (const auto& [marcador, valor] : f.valores) {
    const std::optional<MarcadorPartido> p = partir_marcador(marcador);
    const uint8_t c = p ? categoria_de_la_etiqueta(p->etiqueta, f.idioma) : 255;
    // The upper limit is in bytes and the lower one in characters, so a single accented letter of
    // two bytes is still too short.
    if (c == 255 || valor.size() > kTextoCortoMaximo || contar_caracteres(valor) < 2 || a.olvidados.contains(valor))
      continue;
    if (c == categoria::kTelefono) de_240.push_back({valor, c});
    if (c == categoria::kIdentificador) de_233.push_back({valor, c});
    if (c == categoria::kOrganizacion) empresas.push_back({valor, c});
    // These tests are independent, not a chain, so a category placed in a list above can reach
    // this one too when its code is below kIdentificador. The 9 characters are required before the
    // cut here.
    if (c < categoria::kIdentificador && c != categoria::kAuCode && contar_caracteres(valor) >= 9)
      largos.push_back({valor, c});
  }
  auto todos = [](std::string_view) { return true; };
  a.valores_exactos = solo_textos(lista_derivada(std::move(de_240), todos));
  // Here the 9 characters are tested after the cut, so shorter references still use up places
  // among the 256.
  a.referencias_exactas =
      solo_textos(lista_derivada(std::move(de_233), [](std::string_view v) { return contar_caracteres(v) >= 9; }));
  a.valores_por_categoria = lista_derivada(std::move(largos), todos);
  a.valores_recordados = lista_derivada(std::move(empresas), tiene_dos_palabras_con_letras);
}

void registrar_valor(AlmacenDeMarcadores& nuevo, const std::string& marcador, const std::string& valor) {
  // leer_marcador is given the marker without its brackets, however many there are: "[[X_1]]"
  // becomes "X_1".
  std::string_view interior = marcador;
  while (!interior.empty() && interior.front() == '[') interior.remove_prefix(1);
  while (!interior.empty() && interior.back() == ']') interior.remove_suffix(1);
  const MarcadorLeido leido = leer_marcador(interior);
  if (leido.categoria == categoria::kPersona) registrar_variantes_de_nombre(nuevo.marcador_por_variante, marcador, valor);
  if (leido.categoria == categoria::kOrganizacion) {
    registrar_variante_de_valor(nuevo.marcador_por_variante, marcador, valor);
    registrar_prefijos_de_organizacion(nuevo.organizaciones_por_prefijo, marcador, valor);
  }
  // try_emplace leaves an existing form alone, so when two values share one, the marker that comes
  // first in the file keeps it.
  if (std::optional<std::string> forma = colapsar_espacios(valor)) nuevo.marcador_por_forma.try_emplace(*forma, marcador);
  if (es_marcador_de_termino(marcador)) nuevo.marcador_por_forma.try_emplace(clave_sin_espacios(valor), marcador);
  nuevo.marcador_por_valor.emplace(valor, marcador);
  nuevo.valores.emplace(marcador, valor);
  nuevo.orden_de_marcadores.push_back(marcador);
}

// Everything that can be refused is built in `nuevo` first; `a` is not touched until the sizes
// agree, so a failure returned here leaves the store as it was.
std::optional<FalloDeMemoria> llenar_almacen(AlmacenDeMarcadores& a, const ArchivoLeido& f) {
  AlmacenDeMarcadores nuevo(claves_frescas(kTablasDelAlmacen));
  nuevo.marcador_por_valor = vacia_como(a.marcador_por_valor);
  nuevo.valores = vacia_como(a.valores);
  nuevo.marcador_por_forma = vacia_como(a.marcador_por_forma);
  nuevo.marcador_por_variante = vacia_como(a.marcador_por_variante);
  nuevo.organizaciones_por_prefijo = vacia_como(a.organizaciones_por_prefijo);
  nuevo.orden_de_marcadores.reserve(f.valores.size());
  for (const auto& [m, v] : f.valores) registrar_valor(nuevo, std::string(m), std::string(v));
  // A repeated key makes emplace drop an entry while the order list still grows. Three entries,
  // two of them with the same value, would give sizes 2, 3 and 3.
  if (nuevo.marcador_por_valor.size() != nuevo.valores.size() ||
      nuevo.valores.size() != nuevo.orden_de_marcadores.size())
    return FalloDeMemoria{E::AlmacenIncoherente, ""};
  a.orden_de_marcadores = std::move(nuevo.orden_de_marcadores);
  // What the registrations noted points into the tables about to go.
  a.claves_de_orden.clear();
  a.orden_anotado = nullptr;
  a.valores = std::move(nuevo.valores);
  a.marcador_por_valor = std::move(nuevo.marcador_por_valor);
  a.marcador_por_forma = std::move(nuevo.marcador_por_forma);
  a.marcador_por_variante = std::move(nuevo.marcador_por_variante);
  a.organizaciones_por_prefijo = std::move(nuevo.organizaciones_por_prefijo);
  a.textos_por_marcador = nuevo_mapa<std::string, std::vector<std::string>>(claves_frescas());
  a.contadores.clear();
  a.contadores_opacos.clear();
  for (const ContadorLeido& c : f.contadores) {
    if (c.categoria != 255) a.contadores[c.categoria] = c.cuenta;
    else a.contadores_opacos.push_back({std::string(c.etiqueta), c.cuenta});
  }
  a.recordados.assign(f.recordados.begin(), f.recordados.end());
  // Prepared from the copies in a.recordados, so the assignment above has to come first.
  a.terminos_recordados = nuevo_contexto_de_terminos(claves_frescas());
  for (const std::string& r : a.recordados) preparar_termino_por_palabras(a.terminos_recordados, r);
  a.aprendidos.assign(f.aprendidos.begin(), f.aprendidos.end());
  a.aprendidos_como_conjunto = vacia_como(a.aprendidos_como_conjunto);
  a.aprendidos_como_conjunto.insert(a.aprendidos.begin(), a.aprendidos.end());
  a.olvidados = vacia_como(a.olvidados);
  a.olvidados.insert(f.olvidados.begin(), f.olvidados.end());
  a.idioma_de_las_etiquetas = f.idioma;
  a.cursor_de_marcadores = 0;
  a.contador_agotado = false;
  // Must follow the filling of a.olvidados, which it consults for each value.
  reconstruir_listas_derivadas(a, f);
  return std::nullopt;
}

ResumenDeLaMemoria resumen_de(const ArchivoLeido& f) {
  ResumenDeLaMemoria r;
  r.fecha = f.fecha;
  r.dias = f.dias;
  r.valores = f.valores.size();
  r.recordados = f.recordados.size();
  r.aprendidos = f.aprendidos.size();
  r.olvidados = f.olvidados.size();
  for (const ContadorLeido& c : f.contadores) {
    // Known counters are shown with the label that belongs to their code in the file's language,
    // not with the text read; opaque ones keep their own label.
    if (c.categoria != 255)
      r.contadores.emplace_back(std::string(etiqueta_de_categoria(c.categoria, f.idioma)), c.cuenta);
    else
      r.contadores_opacos.emplace_back(std::string(c.etiqueta), c.cuenta);
  }
  return r;
}

// Writes one JSON object in the order of the vector: a single pair A, 2 gives {"A":2}, and no
// pairs give {}.
void escribir_pares(std::string& j, const std::vector<std::pair<std::string, uint32_t>>& pares) {
  j += '{';
  for (size_t i = 0; i < pares.size(); ++i) {
    if (i) j += ',';
    j += '"' + pares[i].first + "\":" + std::to_string(pares[i].second);
  }
  j += '}';
}

}  // namespace

std::variant<ResumenDeLaMemoria, FalloDeMemoria> leer_memoria_de_sesion(Conversacion& conversacion,
                                                                         std::string_view bytes, uint32_t hoy) {
  AlmacenDeMarcadores& a = conversacion.almacen;
  // Tested first because an import replaces the store's contents instead of merging with them.
  if (!almacen_vacio(a)) return FalloDeMemoria{E::SesionNoVacia, ""};
  Lector l;
  l.d = bytes;
  ArchivoLeido f;
  // Every path on which leer_archivo returns false has gone through fallar, so the optional holds
  // a value here.
  if (!leer_archivo(l, hoy, conversacion.contexto.idioma_de_las_etiquetas, f)) return *l.fallo;
  if (auto fallo = llenar_almacen(a, f)) return *fallo;
  return resumen_de(f);
}

std::string json_del_resumen(const ResumenDeLaMemoria& r) {
  std::string j = "{\"ok\":true,\"fecha\":" + std::to_string(r.fecha) + ",\"dias\":" + std::to_string(r.dias) +
                  ",\"caducidad_comprobada\":" + (r.caducidad_comprobada ? "true" : "false") +
                  ",\"valores\":" + std::to_string(r.valores) + ",\"recordados\":" + std::to_string(r.recordados) +
                  ",\"aprendidos\":" + std::to_string(r.aprendidos) + ",\"olvidados\":" + std::to_string(r.olvidados) +
                  ",\"contadores\":";
  escribir_pares(j, r.contadores);
  j += ",\"contadores_opacos\":";
  escribir_pares(j, r.contadores_opacos);
  j += '}';
  return j;
}

}  // namespace motor
