#include "motor/interfaz/vocabulario.h"

#include <memory>
#include <optional>
#include <utility>

#include "motor/comun/json.h"
#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"
#include "motor/interfaz/conversacion.h"
#include "motor/interfaz/estado_de_la_conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr std::string_view kMarcaDeOrden = "\xEF\xBB\xBF";
constexpr std::string_view kCabecera = "ODC1";

// ---- Reading ----

// Cuts the next line, without its LF, off the front of `resto`. A CR before the LF stays:
// every line is trimmed of white space next, and CR is white space.
// REQUIRES: `resto` is not empty (an empty rest holds no further line).
std::string_view cortar_linea(std::string_view& resto) noexcept {
  const size_t lf = resto.find('\n');
  const std::string_view linea = resto.substr(0, lf);
  resto.remove_prefix(lf == std::string_view::npos ? resto.size() : lf + 1);
  return linea;
}

bool empieza_sin_mayusculas(std::string_view t, std::string_view prefijo) noexcept {
  if (t.size() < prefijo.size()) return false;
  for (size_t i = 0; i < prefijo.size(); ++i)
    if (a_minuscula_ascii(t[i]) != prefijo[i]) return false;
  return true;
}

// REQUIRES: `cabecera` is trimmed and not "ODC1".
FalloDeVocabulario fallo_de_cabecera(std::string_view cabecera) noexcept {
  FalloDeVocabulario f{ErrorDeVocabulario::CabeceraDesconocida};
  f.cuenta = contar_caracteres(cabecera);
  if (cabecera.empty()) {
    f.motivo = MotivoDeCabecera::LineaVacia;
  } else if (cabecera.size() == 4 && empieza_sin_mayusculas(cabecera, "odc1")) {
    f.motivo = MotivoDeCabecera::OtrasMayusculas;
  } else if (empieza_sin_mayusculas(cabecera, "odc")) {
    f.motivo = MotivoDeCabecera::OtraVersion;
  }
  return f;
}

std::string_view texto_del_motivo(MotivoDeCabecera m) noexcept {
  switch (m) {
    case MotivoDeCabecera::LineaVacia: return "(línea vacía)";
    case MotivoDeCabecera::OtrasMayusculas: return "es la cabecera con otras mayúsculas";
    case MotivoDeCabecera::OtraVersion: return "empieza por ODC (¿otra versión?)";
    case MotivoDeCabecera::NoSeParece: return "no se parece a la cabecera";
  }
  return {};
}

// Sorts every line after the header into `lineas`; answers the number of term lines. Term
// lines are counted to the end for the message but kept only up to `tope`: past it a text
// costs no more memory, however long it is.
uint64_t clasificar_lineas(std::string_view resto, uint64_t tope, LineasDeVocabulario& lineas) {
  uint64_t terminos = 0;
  while (!resto.empty()) {
    const std::string_view linea = recortar_espacios(cortar_linea(resto));
    if (linea.empty()) {
      ++lineas.vacias;
    } else if (linea.starts_with('#')) {
      ++lineas.comentarios;
    } else if (++terminos <= tope) {
      lineas.terminos.push_back(linea);
    }
  }
  return terminos;
}

// ---- Preparing ----

// The list of folded words as one key: each word behind its byte length, so no two lists
// share a key whatever bytes their words hold.
std::string clave_de_palabras(const std::vector<std::string>& palabras) {
  std::string clave;
  for (const std::string& p : palabras) {
    clave += std::to_string(p.size());
    clave.push_back(':');
    clave += p;
  }
  return clave;
}

// ---- Answers ----

void escribir_campo(std::string& d, std::string_view clave, uint64_t n) {
  d += ",\"";
  d += clave;
  d += "\":";
  escribir_numero_json(d, n);
}

void escribir_rechazados(std::string& d, const std::vector<std::string>& rechazados) {
  d += ",\"rechazados\":[";
  for (size_t i = 0; i < rechazados.size(); ++i) {
    if (i != 0) d.push_back(',');
    d.push_back('"');
    escribir_texto_json(d, rechazados[i]);
    d.push_back('"');
  }
  d.push_back(']');
}

// ---- The thread's slots ----

using Vocabulario = std::shared_ptr<const ContextoDeTerminos>;

template <typename Parte>
Vocabulario cambiar_ranura(Vocabulario nuevo) {
  std::swap(ParteDelHilo<Parte>::cambiar()->contexto, nuevo);
  return nuevo;
}

// Puts `nuevo` in the chosen slot; answers what was there.
Vocabulario cambiar_ranura(CualVocabulario cual, Vocabulario nuevo) {
  return cual == CualVocabulario::DelDespacho ? cambiar_ranura<VocabularioDelDespacho>(std::move(nuevo))
                                              : cambiar_ranura<VocabularioGeneral>(std::move(nuevo));
}

// The slot and the combined vocabulary change together or not at all. The rebuild changes
// nothing until it has its result, so when it runs out of memory putting the old
// vocabulary back restores the state as it was.
void poner_vocabulario(CualVocabulario cual, Vocabulario nuevo) {
  Vocabulario anterior = cambiar_ranura(cual, std::move(nuevo));
  try {
    reconstruir_vocabulario();
  } catch (...) {
    cambiar_ranura(cual, std::move(anterior));
    throw;
  }
}

}  // namespace

std::string FalloDeVocabulario::texto() const {
  switch (error) {
    case ErrorDeVocabulario::NoEsUtf8: return "NoEsUtf8";
    case ErrorDeVocabulario::Vacio: return "Vacio";
    case ErrorDeVocabulario::CabeceraDesconocida:
      if (motivo == MotivoDeCabecera::LineaVacia) return "CabeceraDesconocida: (línea vacía)";
      return "CabeceraDesconocida: " + std::to_string(cuenta) + " caracteres, " + std::string(texto_del_motivo(motivo));
    case ErrorDeVocabulario::DemasiadosTerminos:
      return "DemasiadosTerminos: " + std::to_string(cuenta) + " de " + std::to_string(tope);
  }
  return {};
}

std::variant<LineasDeVocabulario, FalloDeVocabulario> leer_odc1(std::string_view bytes, uint64_t tope) {
  if (!es_utf8_valido(bytes)) return FalloDeVocabulario{ErrorDeVocabulario::NoEsUtf8};
  std::string_view resto = bytes.starts_with(kMarcaDeOrden) ? bytes.substr(kMarcaDeOrden.size()) : bytes;
  if (resto.empty()) return FalloDeVocabulario{ErrorDeVocabulario::Vacio};
  const std::string_view cabecera = recortar_espacios(cortar_linea(resto));
  if (cabecera != kCabecera) return fallo_de_cabecera(cabecera);

  LineasDeVocabulario lineas;
  const uint64_t terminos = clasificar_lineas(resto, tope, lineas);
  if (terminos > tope) {
    return FalloDeVocabulario{ErrorDeVocabulario::DemasiadosTerminos, MotivoDeCabecera::NoSeParece, terminos, tope};
  }
  return lineas;
}

VocabularioPreparado preparar_vocabulario(const LineasDeVocabulario& lineas, ClavesDeHash claves_del_mapa,
                                          ClavesDeHash claves_de_duplicados) {
  VocabularioPreparado v{nuevo_contexto_de_terminos(claves_del_mapa),
                         {lineas.terminos.size(), lineas.comentarios, lineas.vacias, 0}};
  ConjuntoConClave<std::string> vistas = nuevo_conjunto<std::string>(claves_de_duplicados);
  for (const std::string_view termino : lineas.terminos) {
    const std::vector<std::string> palabras = palabras_plegadas(termino);
    if (!palabras.empty() && !vistas.insert(clave_de_palabras(palabras)).second) ++v.cuentas.duplicados;
    preparar_termino(v.contexto, termino);
  }
  return v;
}

std::string respuesta_de_carga(const ContextoDeTerminos& contexto, const CuentasDeVocabulario& c,
                               uint32_t generacion) {
  std::string d = "{\"ok\":true";
  escribir_campo(d, "version", 1);
  escribir_campo(d, "cargados", contexto.entradas().size());
  escribir_campo(d, "lineas", c.lineas);
  escribir_campo(d, "comentarios", c.comentarios);
  escribir_campo(d, "vacias", c.vacias);
  escribir_campo(d, "duplicados", c.duplicados);
  escribir_rechazados(d, contexto.rechazados());
  escribir_campo(d, "rechazados_total", contexto.rechazados().size());
  escribir_campo(d, "tope", kTopeDeTerminos);
  escribir_campo(d, "generacion", generacion);
  d.push_back('}');
  return d;
}

std::string respuesta_de_fallo(const FalloDeVocabulario& f) {
  std::string d = "{\"ok\":false,\"error\":\"";
  escribir_texto_json(d, f.texto());
  d.push_back('"');
  escribir_campo(d, "tope", kTopeDeTerminos);
  d.push_back('}');
  return d;
}

std::string cargar_lista_de_terminos(CualVocabulario cual, std::string_view texto) {
  const auto leido = leer_odc1(texto);
  if (const auto* fallo = std::get_if<FalloDeVocabulario>(&leido)) return respuesta_de_fallo(*fallo);

  const ClavesDeHash claves = claves_frescas(2);
  VocabularioPreparado v =
      preparar_vocabulario(std::get<LineasDeVocabulario>(leido), claves, ClavesDeHash{claves.k0 + 1, claves.k1});
  auto contexto = std::make_shared<const ContextoDeTerminos>(std::move(v.contexto));
  poner_vocabulario(cual, contexto);
  return respuesta_de_carga(*contexto, v.cuentas, ParteDelHilo<ContadoresDeGeneracion>::leer()->vocabulario);
}

void vaciar_vocabulario(CualVocabulario cual) { poner_vocabulario(cual, nullptr); }

}  // namespace motor
