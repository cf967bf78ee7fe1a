#include "motor/interfaz/vuelta.h"

#include "motor/comun/json.h"
#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"
#include "motor/interfaz/conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/nucleo/marcadores.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The capitals of every script (\p{Lu}), not A-Z alone: the labels the engine writes hold
// Ó, Ç, Ã, Ä, É and Í (ORGANIZACIÓN, ORGANIZAÇÃO), and their markers must come back too.
bool es_de_token(char32_t c) noexcept {
  return es_letra_mayuscula(c) || es_cifra_ascii(c) || c == U'_' || c == U'-';
}

// Where the token that starts at `inicio` (a capital) ends.
size_t fin_del_token(std::string_view texto, size_t inicio) noexcept {
  size_t fin = inicio;
  while (fin < texto.size()) {
    size_t sig;
    if (!es_de_token(leer_caracter(texto, fin, &sig))) break;
    fin = sig;
  }
  return fin;
}

// What may not touch a bare marker, and what a word of the classification is made of.
bool es_de_palabra(char32_t c) noexcept { return es_letra(c) || es_digito(c) || c == U'_'; }

// A token counts when something follows its last "_" and that is ASCII digits only.
bool tiene_numero(std::string_view token) noexcept {
  const size_t barra = token.rfind('_');
  if (barra == std::string_view::npos || barra + 1 == token.size()) return false;
  for (size_t i = barra + 1; i < token.size(); ++i)
    if (!es_cifra_ascii(token[i])) return false;
  return true;
}

// Neither the character before [inicio, fin) nor the one after it is of a word.
bool esta_suelto(std::string_view texto, size_t inicio, size_t fin) noexcept {
  size_t otro;
  if (inicio > 0 && es_de_palabra(leer_caracter_anterior(texto, inicio, &otro))) return false;
  return fin == texto.size() || !es_de_palabra(leer_caracter(texto, fin, &otro));
}

// Written into a reused buffer with resize and copy: append chains after assign trip a
// false -Wrestrict of g++ 12 at -O2.
void entre_corchetes(std::string& destino, std::string_view interior) {
  destino.resize(interior.size() + 2);
  destino.front() = '[';
  interior.copy(destino.data() + 1, interior.size());
  destino.back() = ']';
}

const std::string* valor_de(const AlmacenDeMarcadores& almacen, const std::string& marcador) {
  if (almacen.valores.empty()) return nullptr;
  const auto it = almacen.valores.find(marcador);
  return it == almacen.valores.end() ? nullptr : &it->second;
}

// A bracketed marker the store does not hold: invented when its number is above its
// category's counter, foreign otherwise; no marker at all when it does not read as one.
void contar_desconocido(Vuelta& v, const AlmacenDeMarcadores& almacen, std::string_view token, uint64_t inicio) {
  const MarcadorLeido m = leer_marcador(token);
  if (m.categoria == 255) return;
  const auto it = almacen.contadores.find(m.categoria);
  const uint64_t contador = it == almacen.contadores.end() ? 0 : it->second;
  const bool alucinado = contador < m.numero;
  (alucinado ? v.alucinados : v.ajenos) += 1;
  v.huecos.push_back({inicio, v.salida.size(), alucinado ? EstadoDelHueco::Alucinado : EstadoDelHueco::Ajeno});
}

// The token [inicio, fin) of `texto`, a candidate marker; answers where the scan goes on.
size_t tratar_token(Vuelta& v, const AlmacenDeMarcadores& almacen, std::string_view texto, size_t inicio,
                    size_t fin, std::string& marcador) {
  const std::string_view token = texto.substr(inicio, fin - inicio);
  const bool en_corchetes = inicio > 0 && texto[inicio - 1] == '[' && fin < texto.size() && texto[fin] == ']';
  entre_corchetes(marcador, token);
  const std::string* valor = valor_de(almacen, marcador);
  if (en_corchetes) {
    if (valor) {
      v.salida.pop_back();  // the "[" already copied
      const uint64_t desde = v.salida.size();
      v.salida.append(*valor);
      v.huecos.push_back({desde, v.salida.size(), EstadoDelHueco::Devuelto});
      ++v.devueltos;
    } else {
      v.salida.append(token);
      v.salida.push_back(']');
      contar_desconocido(v, almacen, token, v.salida.size() - token.size() - 2);
    }
    return fin + 1;
  }
  if (valor && esta_suelto(texto, inicio, fin)) {
    const uint64_t desde = v.salida.size();
    v.salida.append(*valor);
    v.huecos.push_back({desde, v.salida.size(), EstadoDelHueco::Desnudo});
    ++v.desnudos;
  } else {
    v.salida.append(token);
  }
  return fin;
}

constexpr std::string_view kPalabraDeEstado[] = {"devuelto", "desnudo", "alucinado", "ajeno"};

void escribir_lista(std::string& j, const std::vector<std::string>& marcadores) {
  j.push_back('[');
  for (size_t i = 0; i < marcadores.size(); ++i) {
    if (i > 0) j.push_back(',');
    j.push_back('"');
    escribir_texto_json(j, marcadores[i]);
    j.push_back('"');
  }
  j.push_back(']');
}

// The words of the text (runs of letters, digits and "_") that hold a "_" and that the
// store holds in brackets, appended to `propios` when not there yet.
void anadir_propios_sin_corchetes(std::string_view texto, const AlmacenDeMarcadores& almacen,
                                  std::vector<std::string>& propios, ConjuntoConClave<std::string>& vistos) {
  std::string marcador;
  size_t pos = 0;
  while (pos < texto.size()) {
    size_t sig;
    if (!es_de_palabra(leer_caracter(texto, pos, &sig))) {
      pos = sig;
      continue;
    }
    const size_t inicio = pos;
    while (sig < texto.size() && es_de_palabra(leer_caracter(texto, sig, &pos))) sig = pos;
    pos = sig;
    const std::string_view palabra = texto.substr(inicio, pos - inicio);
    if (palabra.find('_') == std::string_view::npos) continue;
    entre_corchetes(marcador, palabra);
    if (almacen.valores.contains(marcador) && vistos.insert(marcador).second) propios.push_back(marcador);
  }
}

}  // namespace

Vuelta devolver_respuesta(std::string_view texto, const AlmacenDeMarcadores* almacen) {
  Vuelta v;
  if (almacen == nullptr) {
    v.salida.assign(texto);
    return v;
  }
  v.salida.reserve(texto.size());
  std::string marcador;
  size_t pos = 0;
  while (pos < texto.size()) {
    size_t fin = pos;
    size_t sig = pos;
    while (fin < texto.size() && !es_letra_mayuscula(leer_caracter(texto, fin, &sig))) fin = sig;
    v.salida.append(texto.substr(pos, fin - pos));
    if (fin == texto.size()) break;
    pos = fin;
    fin = fin_del_token(texto, pos);
    const std::string_view token = texto.substr(pos, fin - pos);
    if (!tiene_numero(token)) {
      v.salida.append(token);
      pos = fin;
      continue;
    }
    pos = tratar_token(v, *almacen, texto, pos, fin, marcador);
  }
  return v;
}

std::string json_de_la_vuelta(const Vuelta& v) {
  std::string j;
  j.reserve(v.salida.size() + 96 + 48 * v.huecos.size());
  j.append(R"({"output":")");
  escribir_texto_json(j, v.salida);
  j.append(R"(","devueltos":)");
  escribir_numero_json(j, v.devueltos);
  j.append(R"(,"desnudos":)");
  escribir_numero_json(j, v.desnudos);
  j.append(R"(,"alucinados":)");
  escribir_numero_json(j, v.alucinados);
  j.append(R"(,"ajenos":)");
  escribir_numero_json(j, v.ajenos);
  j.append(R"(,"huecos":[)");
  for (size_t i = 0; i < v.huecos.size(); ++i) {
    const HuecoDeVuelta& h = v.huecos[i];
    if (i > 0) j.push_back(',');
    j.append(R"({"start":)");
    escribir_numero_json(j, h.inicio);
    j.append(R"(,"end":)");
    escribir_numero_json(j, h.fin);
    j.append(R"(,"estado":")");
    j.append(kPalabraDeEstado[static_cast<uint8_t>(h.estado)]);
    j.append(R"("})");
  }
  j.append("]}");
  return j;
}

std::string json_de_la_clasificacion(std::string_view texto, const AlmacenDeMarcadores* almacen) {
  std::vector<std::string> propios;
  std::vector<std::string> ajenos;
  for (std::string& m : marcadores_de_la_seleccion(texto)) {
    const bool es_propio = almacen != nullptr && almacen->valores.contains(m);
    (es_propio ? propios : ajenos).push_back(std::move(m));
  }
  if (almacen != nullptr && !almacen->valores.empty()) {
    ConjuntoConClave<std::string> vistos = nuevo_conjunto<std::string>(claves_frescas());
    for (const std::string& m : propios) vistos.insert(m);
    anadir_propios_sin_corchetes(texto, *almacen, propios, vistos);
  }
  std::string j(R"({"propios":)");
  escribir_lista(j, propios);
  j.append(R"(,"ajenos":)");
  escribir_lista(j, ajenos);
  j.push_back('}');
  return j;
}

}  // namespace motor
