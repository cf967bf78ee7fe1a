#include "motor/interfaz/respuesta_del_analisis.h"

#include <array>
#include <string_view>

#include "motor/comun/json.h"
#include "motor/datos/listas_veladas.h"
#include "motor/texto/velo.h"
#include "motor/nucleo/categorias.h"
#include "motor/interfaz/conversacion.h"
#include "motor/interfaz/estado_de_la_conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/nucleo/perfil.h"

namespace motor {
namespace {

using Elementos = std::vector<RegistroDeTapado>;

constexpr std::array<std::string_view, kIdiomasDeEtiquetas> kCodigosDeIdioma = {"en", "es", "de", "fr", "it", "pt"};

uint8_t idioma_valido(uint8_t idioma) { return idioma < kIdiomasDeEtiquetas ? idioma : 0; }

void cadena(std::string& d, std::string_view t) {
  d.push_back('"');
  escribir_texto_json(d, t);
  d.push_back('"');
}

// Labels are built-in texts of capitals, digits, "_" and "-" (accented capitals in some
// languages): they are copied, never escaped.
void rotulo(std::string& d, uint8_t categoria, uint8_t idioma) {
  d.push_back('"');
  d += etiqueta_de_categoria(categoria, idioma);
  d.push_back('"');
}

void numero(std::string& d, std::string_view clave, uint64_t n) {
  d += clave;
  escribir_numero_json(d, n);
}

std::string_view razon(uint8_t categoria, uint8_t idioma) {
  if (categoria >= kCategorias) return {};
  return entrada_desvelada(*datos::razones.listas[idioma_valido(idioma)], categoria);
}

void escribir_cuentas(std::string& d, const Elementos* elementos, uint8_t idioma) {
  d += "\"counts\":[";
  if (elementos) {
    std::array<uint64_t, 256> cuantos{};
    for (const RegistroDeTapado& e : *elementos) ++cuantos[e.categoria];
    bool primero = true;
    for (unsigned c = 0; c < cuantos.size(); ++c) {
      if (cuantos[c] == 0) continue;
      if (!primero) d.push_back(',');
      primero = false;
      d += "{\"category\":";
      rotulo(d, static_cast<uint8_t>(c), idioma);
      numero(d, ",\"count\":", cuantos[c]);
      d.push_back('}');
    }
  }
  d.push_back(']');
}

void escribir_sugerencias(std::string& d, const Elementos* elementos, const ResultadoDeLaDeteccion& r, uint8_t idioma) {
  d += "\"suggestions\":[";
  if (elementos) {
    std::array<bool, 256> sugerida{};
    for (const uint8_t c : r.decision.codigos_a_sugerir) sugerida[c] = true;
    bool primero = true;
    for (const RegistroDeTapado& e : *elementos) {
      if (!sugerida[e.categoria]) continue;
      if (!primero) d.push_back(',');
      primero = false;
      d += "{\"label\":";
      cadena(d, e.marcador);
      d += ",\"category\":";
      rotulo(d, e.categoria, idioma);
      d += ",\"reason\":";
      cadena(d, razon(e.categoria, r.idioma));
      numero(d, ",\"start\":", e.inicio);
      numero(d, ",\"end\":", e.fin);
      d.push_back('}');
    }
  }
  d.push_back(']');
}

void escribir_avisos(std::string& d, const ResultadoDeLaDeteccion& r, uint8_t idioma) {
  d += "\"warnings\":[";
  for (size_t i = 0; i < r.decision.tramos_de_aviso.size(); ++i) {
    const Tramo& t = r.decision.tramos_de_aviso[i];
    if (i != 0) d.push_back(',');
    d += "{\"category\":";
    rotulo(d, t.categoria, idioma);
    numero(d, ",\"start\":", t.inicio);
    numero(d, ",\"end\":", t.fin);
    d.push_back('}');
  }
  d.push_back(']');
}

void escribir_rancios(std::string& d, const ResultadoDeLaDeteccion& r) {
  d += "\"staleMarkers\":[";
  for (size_t i = 0; i < r.marcadores_rancios.size(); ++i) {
    if (i != 0) d.push_back(',');
    cadena(d, r.marcadores_rancios[i]);
  }
  d.push_back(']');
}

// In code order, whatever order the hash table keeps.
void escribir_contadores(std::string& d, const MapaConClave<uint8_t, uint64_t>* contadores, uint8_t idioma) {
  d += "\"contadores\":";
  if (!contadores) {
    d += "null";
    return;
  }
  d.push_back('{');
  bool primero = true;
  for (unsigned c = 0; c < kCategorias; ++c) {
    const auto it = contadores->find(static_cast<uint8_t>(c));
    if (it == contadores->end()) continue;
    if (!primero) d.push_back(',');
    primero = false;
    rotulo(d, static_cast<uint8_t>(c), idioma);
    d.push_back(':');
    escribir_numero_json(d, it->second);
  }
  d.push_back('}');
}

// Opaque labels hold only capitals, digits, "_" and "-", so escaping them changes nothing;
// it is done anyway so that a label that broke that rule could not break the JSON.
void escribir_opacos(std::string& d, const std::vector<ContadorOpaco>& opacos) {
  d += ",\"contadores_opacos\":{";
  for (size_t i = 0; i < opacos.size(); ++i) {
    if (i != 0) d.push_back(',');
    cadena(d, opacos[i].etiqueta);
    d.push_back(':');
    escribir_numero_json(d, opacos[i].cuenta);
  }
  d.push_back('}');
}

}  // namespace

CifrasDelVocabulario cifras_del_vocabulario_del_hilo() {
  CifrasDelVocabulario cifras;
  cifras.vocabulario = ParteDelHilo<ContadoresDeGeneracion>::leer()->catalogo;
  const auto combinado = ParteDelHilo<VocabularioCombinado>::leer();
  if (combinado->contexto) cifras.diccionario = combinado->contexto->entradas().size();
  return cifras;
}

std::string json_del_resultado(const ResultadoDeLaDeteccion& r, uint64_t largo_del_texto, uint8_t idioma,
                               ContadoresDeLaRespuesta contadores, CifrasDelVocabulario cifras) {
  idioma = idioma_valido(idioma);
  const Elementos* elementos = r.escrito ? &r.escrito->tapados : nullptr;
  // Sized once for the whole answer so that the long output text is never copied by a
  // growing buffer; the fixed keys, counts and counters fit in the slack.
  (void)largo_del_texto;
  size_t reserva = 4096 + largo_de_texto_json(r.salida) + largo_de_texto_json(r.decision.politica);
  if (elementos) {
    for (const RegistroDeTapado& e : *elementos) reserva += 2 * e.marcador.size() + 256;
  }
  reserva += 96 * r.decision.tramos_de_aviso.size();
  for (const std::string& m : r.marcadores_rancios) reserva += 6 * m.size() + 3;
  std::string d;
  d.reserve(reserva);
  d += "{\"idioma\":\"";
  d += kCodigosDeIdioma[idioma];
  numero(d, "\",\"vocabulario\":", cifras.vocabulario);
  numero(d, ",\"diccionario\":", cifras.diccionario);
  d += ",\"action\":\"";
  d += palabra_de_accion(static_cast<AccionDeCategoria>(r.decision.accion));
  d += r.decision.accion == static_cast<uint8_t>(AccionDeCategoria::Bloquear) ? "\",\"blocked\":true"
                                                                              : "\",\"blocked\":false";
  d += ",\"policy\":";
  cadena(d, r.decision.politica);
  d.push_back(',');
  escribir_cuentas(d, elementos, idioma);
  d.push_back(',');
  escribir_sugerencias(d, elementos, r, idioma);
  d.push_back(',');
  escribir_avisos(d, r, idioma);
  d.push_back(',');
  escribir_rancios(d, r);
  d.push_back(',');
  escribir_contadores(d, contadores.contadores, idioma);
  if (contadores.opacos) escribir_opacos(d, *contadores.opacos);
  d += ",\"output\":";
  cadena(d, r.salida);
  d.push_back('}');
  return d;
}

std::string json_del_resultado(const ResultadoDeLaDeteccion& r, uint64_t largo_del_texto, uint8_t idioma,
                               ContadoresDeLaRespuesta contadores) {
  return json_del_resultado(r, largo_del_texto, idioma, contadores, cifras_del_vocabulario_del_hilo());
}

}  // namespace motor
