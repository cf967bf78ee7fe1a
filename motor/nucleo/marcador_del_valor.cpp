// The placeholder stage: which marker a value gets. A value already seen, or one of the
// forms it was seen in (collapsed spacing, the key without spaces, a person's first or last
// words, an organisation's first words), keeps its marker; anything else gets the next
// number of its category, and the oldest marker is forgotten once the store is full.
#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <memory>
#include <span>

#include "motor/comun/utf8.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/texto/exclusiones_de_segundo_apellido.h"
#include "motor/texto/huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/conversacion.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/nucleo/marcadores.h"

namespace motor {
namespace {

using MapaDeTextos = MapaAbierto<std::string, std::string>;

// The markers one text makes before the store makes room for the spans it has left: few
// enough that tables grown so far cost little, many enough that a text which only repeats a
// few values never asks for room it will not use.
constexpr size_t kNuevosAntesDeHacerSitio = 256;

void reservar_para_valores(AlmacenDeMarcadores& almacen, size_t cuantos);

const std::string* buscar_en(const MapaDeTextos& mapa, std::string_view clave) {
  const auto it = mapa.find(clave);
  return it == mapa.end() ? nullptr : &it->second;
}
const std::string* buscar_en(MapaDeTextos& mapa, std::string_view clave, uint64_t huella) {
  const auto it = mapa.find(clave, huella);
  return it == mapa.end() ? nullptr : &it->second;
}

// The notes stand beside the list of markers made; once that list is no longer the one they
// were written beside, every marker it holds is left without notes.
[[gnu::noinline]] void dejar_sin_notas(AlmacenDeMarcadores& a) {
  a.claves_de_orden.assign(a.orden_de_marcadores.size(), ClavesDelMarcador{});
  a.orden_anotado = a.orden_de_marcadores.data();
  a.registrados_de_nuevo.clear();
}
inline void alinear_las_notas(AlmacenDeMarcadores& a) {
  if (a.claves_de_orden.size() != a.orden_de_marcadores.size() || a.orden_anotado != a.orden_de_marcadores.data())
    dejar_sin_notas(a);
}

void enlazar_con_huella(AlmacenDeMarcadores& a, std::string_view texto, uint64_t huella, std::string_view marcador) {
  const auto [entrada, nueva] = a.marcador_por_valor.try_emplace_con_huella(huella, std::string(texto), marcador);
  if (!nueva && entrada->second != marcador) {
    a.enlace_cambiado = true;
    entrada->second = marcador;
  }
  a.textos_por_marcador[std::string(marcador)].emplace_back(texto);
}

// A marker found through another form of the value: the value is tied to it while the
// value-to-marker map has room, so the next time step 1 finds it at once. `huella_del_valor`
// is the value's hash in that map, made for the lookup that missed.
std::string enlazado(AlmacenDeMarcadores& a, std::string_view valor, uint64_t huella_del_valor, std::string marcador) {
  if (a.marcador_por_valor.size() < kTopeDeEnlaces) enlazar_con_huella(a, valor, huella_del_valor, marcador);
  return marcador;
}

// An organisation is looked up by its first word only when that word is distinctive (three
// characters or more, not a common word) and some word of the name is its own. A legal form,
// a numeral or an acronym such as "UGT" is no word of its own, however rare it looks: they are
// the words the double-surname join refuses, asked as written, as the join asks them.
bool admite_variante_de_organizacion(std::span<const std::string_view> palabras) {
  if (palabras.empty()) return false;
  const std::string_view primera = palabras.front();
  const TablaDeHuellas& comunes = datos::huellas_de_palabras_comunes;
  const TablaDeHuellas& genericas = datos::huellas_de_palabras_comunes_indexadas;
  if (contar_caracteres(primera) < 3 || palabra_en_tabla(comunes, primera) || palabra_en_tabla(genericas, primera))
    return false;
  return std::any_of(palabras.begin(), palabras.end(), [&](std::string_view w) {
    return !palabra_en_tabla(genericas, w) && !en_exclusiones_de_segundo_apellido(w);
  });
}

// The one organisation registered under the value's first word whose name begins with all
// the words of the value; none when two different ones do. Only the markers listed under the
// value's own prefix are read, and each against the value it now stands for.
// A new organisation's prefix is mostly listed nowhere: the list is looked for before the
// word tables are asked whether the value may take a variant at all, and the hash that
// lookup makes serves the registration either way.
std::optional<std::string> buscar_variante_de_organizacion(const AlmacenDeMarcadores& a,
                                                           ClavesDeOrganizacion& claves) {
  const std::span<const std::string_view> palabras = claves.limpias;
  if (palabras.empty()) return std::nullopt;
  const ListaCorta<MarcadorCompartido>* lista = organizaciones_con_prefijo(a.organizaciones_por_prefijo, claves);
  if (!lista || !admite_variante_de_organizacion(palabras)) return std::nullopt;
  std::optional<std::string_view> elegido;
  for (const MarcadorCompartido& compartido : *lista) {
    const std::string_view marcador = *compartido;
    if (elegido && *elegido == marcador) continue;
    const std::string* conocido = buscar_en(a.valores, marcador);
    if (!conocido) continue;
    if (!empieza_por_palabras_limpias(*conocido, palabras)) continue;
    if (elegido) return std::nullopt;
    elegido = marcador;
  }
  return elegido ? std::optional<std::string>(*elegido) : std::nullopt;
}

// Steps 2 to 4: the marker a form of the value already has (the value itself was looked up
// before its forms were made).
// A person's name is split here once and left in `nombre` for the registration that follows a miss.
// `huella_de_la_forma` is the hash in `marcador_por_forma` of the collapsed value, or of the value
// when it collapses to itself and the table holds any form (unmade, and unread, otherwise).
std::optional<std::string> marcador_conocido(AlmacenDeMarcadores& a, std::string_view valor, uint8_t categoria,
                                             uint64_t huella_del_valor, const std::optional<std::string>& colapsado,
                                             uint64_t huella_de_la_forma,
                                             std::optional<NombreConVariantes>& nombre,
                                             std::optional<ClavesDeOrganizacion>& organizacion) {
  const uint64_t h = huella_del_valor;
  if (categoria == categoria::kTermino) {
    if (auto m = buscar_marcador_de_nombre(a, valor)) return enlazado(a, valor, h, std::move(*m));
    if (const std::string* m = buscar_en(a.marcador_por_forma, clave_sin_espacios(valor))) return enlazado(a, valor, h, *m);
  }
  if (colapsado) {
    if (const std::string* m = buscar_en(a.marcador_por_valor, *colapsado)) return enlazado(a, valor, h, *m);
    if (const std::string* m = buscar_en(a.marcador_por_forma, *colapsado, huella_de_la_forma))
      return enlazado(a, valor, h, *m);
  } else if (!a.marcador_por_forma.empty()) {
    if (const std::string* m = buscar_en(a.marcador_por_forma, valor, huella_de_la_forma)) return enlazado(a, valor, h, *m);
  }
  if (categoria == categoria::kPersona) {
    nombre = nombre_con_variantes(a.marcador_por_variante, valor);
    if (auto m = buscar_marcador_de_nombre(a, *nombre)) return enlazado(a, valor, h, std::move(*m));
  } else if (categoria == categoria::kOrganizacion) {
    claves_de_organizacion(valor, organizacion.emplace());
    if (auto m = buscar_variante_de_organizacion(a, *organizacion)) return enlazado(a, valor, h, std::move(*m));
  }
  return std::nullopt;
}

void borrar_si_apunta(MapaDeTextos& mapa, std::string_view clave, std::string_view marcador) {
  const auto it = mapa.find(clave);
  if (it != mapa.end() && it->second == marcador) mapa.erase(it);
}

// The entries the next forgetting reads, asked of memory ahead so that it does not wait for
// each in turn. A note gone stale points into a table's own blocks still, and is only read
// after it has been checked.
void traer_las_notas(const ClavesDelMarcador& c) {
  __builtin_prefetch(c.entrada);
  __builtin_prefetch(c.del_valor);
  for (size_t k = 0; k < c.cuantas_formas; ++k) __builtin_prefetch(c.formas[k]);
  for (size_t k = 0; k < c.cuantas_variantes; ++k) __builtin_prefetch(c.variantes[k]);
}

// Forgets the oldest marker still held, with every way of reaching it. The keys its own
// registration noted are taken out as noted; a marker without such a note (one rebuilt from a
// session file) has them derived from its value.
void olvidar_el_marcador_mas_antiguo(AlmacenDeMarcadores& a) {
  alinear_las_notas(a);
  std::vector<std::string>& orden = a.orden_de_marcadores;
  uint64_t& cursor = a.cursor_de_marcadores;
  ClavesDelMarcador::EntradaDeForma* entrada = nullptr;
  uint64_t huella_de_entrada = 0;
  for (; cursor < orden.size(); ++cursor) {
    // A noted entry is the marker's until it is forgotten, and that is now.
    if (const ClavesDelMarcador& c = a.claves_de_orden[cursor]; c.entrada != nullptr) {
      entrada = c.entrada;
      huella_de_entrada = c.huella_de_entrada;
      break;
    }
    huella_de_entrada = a.valores.huella(orden[cursor]);
    if (const auto it = a.valores.find(orden[cursor], huella_de_entrada); it != a.valores.end()) {
      entrada = &*it;
      break;
    }
  }
  if (cursor >= orden.size()) return;
  // The list is not touched before the end, so the marker is read in place.
  const std::string& marcador = orden[cursor];
  const ClavesDelMarcador& claves = a.claves_de_orden[cursor];
  bool son_suyas = claves.entrada == entrada;
  if (!a.registrados_de_nuevo.empty() && a.registrados_de_nuevo.erase(marcador) > 0) son_suyas = false;
  const std::string valor = std::move(entrada->second);
  a.valores.erase_entrada(entrada, huella_de_entrada);

  if (son_suyas && !a.enlace_cambiado && claves.del_valor != nullptr) {
    if (claves.del_valor->second == marcador) a.marcador_por_valor.erase_entrada(claves.del_valor, claves.huella_del_valor);
  } else {
    borrar_si_apunta(a.marcador_por_valor, valor, marcador);
  }
  // Few markers have texts tied to them, and most stores none at all: the marker is hashed only then.
  if (const auto textos = a.textos_por_marcador.empty() ? a.textos_por_marcador.end() : a.textos_por_marcador.find(marcador);
      textos != a.textos_por_marcador.end()) {
    for (const std::string& t : textos->second) borrar_si_apunta(a.marcador_por_valor, t, marcador);
    a.textos_por_marcador.erase(textos);
  }
  if (son_suyas) {
    for (size_t k = 0; k < claves.cuantas_formas; ++k)
      if (claves.formas[k]->second == marcador) a.marcador_por_forma.erase_entrada(claves.formas[k], claves.huellas_de_formas[k]);
    for (size_t k = 0; k < claves.cuantas_variantes; ++k) {
      ListaCorta<std::string>& lista = claves.variantes[k]->second;
      lista.quitar(marcador);
      if (lista.empty()) a.marcador_por_variante.erase_entrada(claves.variantes[k], claves.huellas_de_variantes[k]);
    }
  } else {
    if (const auto colapsado = colapsar_espacios(valor)) borrar_si_apunta(a.marcador_por_forma, *colapsado, marcador);
    borrar_si_apunta(a.marcador_por_forma, clave_sin_espacios(valor), marcador);
    olvidar_variantes(a.marcador_por_variante, marcador, valor);
  }
  olvidar_prefijos_de_organizacion(a.organizaciones_por_prefijo, marcador, valor);

  ++cursor;
  if (cursor > orden.size() / 2) {
    orden.erase(orden.begin(), orden.begin() + static_cast<std::ptrdiff_t>(cursor));
    a.claves_de_orden.erase(a.claves_de_orden.begin(), a.claves_de_orden.begin() + static_cast<std::ptrdiff_t>(cursor));
    cursor = 0;
  }
  // A full store forgets one marker for each new one: the next is mostly the one after.
  if (cursor < a.claves_de_orden.size()) traer_las_notas(a.claves_de_orden[cursor]);
}

void registrar_marcador_nuevo(AlmacenDeMarcadores& a, std::string_view valor, uint64_t huella_del_valor,
                              uint8_t categoria, std::optional<std::string>& colapsado,
                              uint64_t huella_de_la_forma, std::optional<NombreConVariantes>& nombre,
                              std::optional<ClavesDeOrganizacion>& organizacion, const std::string& marcador) {
  ClavesDelMarcador claves;
  // A form already taken by another marker stays its own, and is not noted.
  const auto anotar_forma = [&](std::pair<MapaDeTextos::iterator, bool> puesta, uint64_t h) {
    if (!puesta.second && puesta.first->second != marcador) return;
    claves.formas[claves.cuantas_formas] = &*puesta.first;
    claves.huellas_de_formas[claves.cuantas_formas++] = h;
  };
  if (colapsado)
    anotar_forma(a.marcador_por_forma.try_emplace_con_huella(huella_de_la_forma, std::move(*colapsado), marcador),
                 huella_de_la_forma);
  if (categoria == categoria::kTermino) {
    std::string sin_espacios = clave_sin_espacios(valor);
    const uint64_t h = a.marcador_por_forma.huella(sin_espacios);
    anotar_forma(a.marcador_por_forma.try_emplace_con_huella(h, std::move(sin_espacios), marcador), h);
  }
  // The value's lookup has just missed, and nothing since put it in.
  claves.del_valor = &*a.marcador_por_valor.emplace_ausente_con_huella(huella_del_valor, std::string(valor), marcador);
  claves.huella_del_valor = huella_del_valor;
  const uint64_t huella_de_entrada = a.valores.huella(marcador);
  const auto [entrada, nueva] = a.valores.insert_or_assign_con_huella(huella_de_entrada, marcador, std::string(valor));

  // A person's keys and their hashes were made for the lookup; an organisation's are made here.
  std::string de_organizacion[1];
  size_t cuantas_de_organizacion = 0;
  if (categoria == categoria::kOrganizacion) {
    registrar_prefijos_de_organizacion(a.organizaciones_por_prefijo, MarcadorCompartido(marcador),
                                       *organizacion);
    if (!organizacion->variante.empty()) de_organizacion[cuantas_de_organizacion++] = std::move(organizacion->variante);
  }
  const std::span<std::string> variantes =
      categoria == categoria::kPersona ? std::span<std::string>(nombre->claves, nombre->cuantas)
                                       : std::span<std::string>(de_organizacion, cuantas_de_organizacion);
  for (size_t k = 0; k < variantes.size(); ++k) {
    const uint64_t h = categoria == categoria::kPersona ? nombre->huellas[k] : a.marcador_por_variante.huella(variantes[k]);
    const auto lista = a.marcador_por_variante.try_emplace_con_huella(h, std::move(variantes[k])).first;
    lista->second.emplace_back(marcador);
    claves.variantes[claves.cuantas_variantes] = &*lista;
    claves.huellas_de_variantes[claves.cuantas_variantes++] = h;
  }
  // A marker registered over a value it still held has keys of both registrations about.
  if (nueva) {
    claves.entrada = &*entrada;
    claves.huella_de_entrada = huella_de_entrada;
  } else {
    a.registrados_de_nuevo.insert(marcador);
  }
  alinear_las_notas(a);
  a.orden_de_marcadores.push_back(marcador);
  a.claves_de_orden.push_back(claves);
  a.orden_anotado = a.orden_de_marcadores.data();
}

// `marcador_del_valor` for a value the store holds no marker for as it is written.
std::string marcador_no_guardado_con(AlmacenDeMarcadores& almacen, std::string_view valor, uint8_t categoria,
                                     uint64_t huella_del_valor, CategoriasDelTapado* categorias) {
  // Made for the lookups, and moved into the table of forms by a registration.
  std::optional<std::string> colapsado = colapsar_espacios(valor);
  // Only a value written with odd spacing, or a term, puts a form in its table, which most
  // conversations therefore never fill: a value that is its own form is hashed for it only
  // when there is a form to find.
  const uint64_t huella_de_la_forma = colapsado                             ? almacen.marcador_por_forma.huella(*colapsado)
                                      : almacen.marcador_por_forma.empty() ? 0
                                                                           : almacen.marcador_por_forma.huella(valor);
  std::optional<NombreConVariantes> nombre;
  std::optional<ClavesDeOrganizacion> organizacion;
  if (auto conocido = marcador_conocido(almacen, valor, categoria, huella_del_valor, colapsado, huella_de_la_forma,
                                        nombre, organizacion))
    return std::move(*conocido);

  // Once a counter is full no marker is made again in this conversation: a value left as it
  // is shows, where a reused number would silently merge two values.
  if (almacen.contador_agotado) return std::string(valor);
  uint64_t* sin_memo_de_contador = nullptr;
  uint64_t*& de_la_categoria = categorias ? categorias->contadores[categoria] : sin_memo_de_contador;
  if (!de_la_categoria) de_la_categoria = &almacen.contadores[categoria];
  uint64_t& contador = *de_la_categoria;
  if (contador == std::numeric_limits<uint64_t>::max()) {
    almacen.contador_agotado = true;
    return std::string(valor);
  }
  ++contador;
  std::string_view rotulo;
  if (!categorias) {
    rotulo = rotulo_del_marcador(categoria, almacen.idioma_de_las_etiquetas);
  } else {
    if (!categorias->con_rotulo[categoria]) {
      categorias->rotulos[categoria] = rotulo_del_marcador(categoria, almacen.idioma_de_las_etiquetas);
      categorias->con_rotulo[categoria] = true;
    }
    rotulo = categorias->rotulos[categoria];
  }
  // "[", the label, "_", the number and "]" are laid out on the stack and copied once.
  char en_pila[96];
  std::string largo;
  char* inicio = en_pila;
  if (rotulo.size() + 24 > sizeof en_pila) {
    largo.resize(rotulo.size() + 24);
    inicio = largo.data();
  }
  char* p = inicio;
  *p++ = '[';
  p = std::copy(rotulo.begin(), rotulo.end(), p);
  *p++ = '_';
  p = std::to_chars(p, p + 20, contador).ptr;
  *p++ = ']';
  std::string marcador(inicio, static_cast<size_t>(p - inicio));

  if (categorias && !categorias->con_sitio && ++categorias->nuevos == kNuevosAntesDeHacerSitio) {
    reservar_para_valores(almacen, categorias->por_tapar + 1);
    categorias->con_sitio = true;
  }
  if (almacen.valores.size() >= kMarcadoresRetenidos) olvidar_el_marcador_mas_antiguo(almacen);
  registrar_marcador_nuevo(almacen, valor, huella_del_valor, categoria, colapsado, huella_de_la_forma, nombre,
                           organizacion, marcador);
  return marcador;
}

std::string marcador_del_valor_con(AlmacenDeMarcadores& almacen, std::string_view valor, uint8_t categoria,
                                   uint64_t huella_del_valor, CategoriasDelTapado* categorias) {
  // A value seen before, the common case of a long conversation, is answered before any
  // form of it is made.
  // Each key is hashed once for its lookup and the insertion that follows a miss.
  if (const std::string* m = buscar_en(almacen.marcador_por_valor, valor, huella_del_valor)) return *m;
  return marcador_no_guardado_con(almacen, valor, categoria, huella_del_valor, categorias);
}

}  // namespace

std::string marcador_del_valor(AlmacenDeMarcadores& almacen, std::string_view valor, uint8_t categoria) {
  return marcador_del_valor(almacen, valor, categoria, almacen.marcador_por_valor.huella(valor));
}

std::string marcador_del_valor(AlmacenDeMarcadores& almacen, std::string_view valor, uint8_t categoria,
                               uint64_t huella_del_valor) {
  return marcador_del_valor_con(almacen, valor, categoria, huella_del_valor, nullptr);
}

std::string marcador_del_valor(AlmacenDeMarcadores& almacen, std::string_view valor, uint8_t categoria,
                               uint64_t huella_del_valor, CategoriasDelTapado& categorias) {
  return marcador_del_valor_con(almacen, valor, categoria, huella_del_valor, &categorias);
}

const std::string* marcador_guardado(AlmacenDeMarcadores& almacen, std::string_view valor, uint64_t huella_del_valor) {
  return buscar_en(almacen.marcador_por_valor, valor, huella_del_valor);
}

std::string marcador_del_valor_no_guardado(AlmacenDeMarcadores& almacen, std::string_view valor, uint8_t categoria,
                                           uint64_t huella_del_valor, CategoriasDelTapado& categorias) {
  return marcador_no_guardado_con(almacen, valor, categoria, huella_del_valor, &categorias);
}

void enlazar_variante(AlmacenDeMarcadores& almacen, std::string_view texto, std::string_view marcador) {
  enlazar_con_huella(almacen, texto, almacen.marcador_por_valor.huella(texto), marcador);
}

namespace {

void reservar_para_valores(AlmacenDeMarcadores& almacen, size_t cuantos) {
  const auto hasta = [](size_t tengo, size_t mas, size_t tope) { return std::min(tengo + mas, tope); };
  // The values held are as many as the markers kept, and forgetting a marker takes its value
  // out: room for the cap of ties would leave half the slots empty, and each lookup of a long
  // run a miss further off in a table twice the size.
  almacen.marcador_por_valor.reserve(hasta(almacen.marcador_por_valor.size(), cuantos, kMarcadoresRetenidos));
  almacen.valores.reserve(hasta(almacen.valores.size(), cuantos, kMarcadoresRetenidos));
  alinear_las_notas(almacen);
  // The list grows as it would by itself, only sooner, so a text that adds few markers to a
  // long list does not copy it.
  const size_t queridos = almacen.orden_de_marcadores.size() + cuantos;
  if (queridos > almacen.orden_de_marcadores.capacity()) {
    const size_t nueva = std::max(queridos, 2 * almacen.orden_de_marcadores.capacity());
    almacen.orden_de_marcadores.reserve(nueva);
    almacen.claves_de_orden.reserve(nueva);
    almacen.orden_anotado = almacen.orden_de_marcadores.data();
  }
}

}  // namespace

}  // namespace motor
