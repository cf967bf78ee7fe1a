// The return: an assistant's answer that holds the conversation's markers gets its values
// back, and a selection's markers are sorted into the conversation's own and foreign ones.
// Both only read the marker store; the entry layer (entradas_de_vuelta.cpp) hands it in, or
// none when the thread has no conversation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

struct AlmacenDeMarcadores;

enum class EstadoDelHueco : uint8_t { Devuelto = 0, Desnudo = 1, Alucinado = 2, Ajeno = 3 };

// One replaced value, or one unknown marker left in place, as byte offsets into the output.
struct HuecoDeVuelta {
  uint64_t inicio = 0;
  uint64_t fin = 0;
  EstadoDelHueco estado = EstadoDelHueco::Devuelto;
};

struct Vuelta {
  std::string salida;
  uint64_t devueltos = 0;
  uint64_t desnudos = 0;
  uint64_t alucinados = 0;
  uint64_t ajenos = 0;
  std::vector<HuecoDeVuelta> huecos;  // in text order
};

// The answer with the store's markers replaced by their values: "[LABEL_n]" always, a bare
// LABEL_n only when no letter, digit or "_" touches it. Unknown markers in brackets stay
// and are counted as invented (a number above the category's counter) or foreign.
// REQUIRES: `texto` is valid UTF-8. A null store gives the text back untouched.
Vuelta devolver_respuesta(std::string_view texto, const AlmacenDeMarcadores* almacen);

// {"output":...,"devueltos":n,"desnudos":n,"alucinados":n,"ajenos":n,"huecos":[...]}.
std::string json_de_la_vuelta(const Vuelta& v);

// {"propios":[...],"ajenos":[...]}: the bracketed markers of the text that the store holds,
// then its bare words that the store holds in brackets; every other bracketed marker is
// foreign. REQUIRES: `texto` is valid UTF-8. A null store makes every marker foreign.
std::string json_de_la_clasificacion(std::string_view texto, const AlmacenDeMarcadores* almacen);

}  // namespace motor
