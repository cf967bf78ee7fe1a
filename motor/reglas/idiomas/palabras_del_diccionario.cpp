#include "motor/reglas/idiomas/palabras_del_diccionario.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "motor/datos/listas_veladas.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {

namespace {

// Bit n of mascara[first][last]: some dictionary word of n bytes begins and ends with
// those letters. Most tokens fail this one read, so the veiled lists are seldom searched.
using MascaraDeLongitudesDelDiccionario = std::array<std::array<uint32_t, 26>, 26>;

void anotar_largo(MascaraDeLongitudesDelDiccionario& m, std::string_view palabra) noexcept {
  if (palabra.empty() || palabra.size() > 31 || !es_minuscula_ascii(palabra.front()) || !es_minuscula_ascii(palabra.back())) return;
  m[palabra.front() - 'a'][palabra.back() - 'a'] |= uint32_t{1} << palabra.size();
}

void anotar_palabra(std::string_view texto, void* destino) {
  anotar_largo(*static_cast<MascaraDeLongitudesDelDiccionario*>(destino), texto);
}

// The filter passes the second word of every two-word entry too: that is the word a
// window ends with when the entry stands there.
void anotar_segunda_palabra(std::string_view texto, void* destino) {
  const size_t espacio = texto.find(' ');
  if (espacio != std::string_view::npos) anotar_palabra(texto.substr(espacio + 1), destino);
}

void anotar_lista(MascaraDeLongitudesDelDiccionario& m, const ListaVelada& lista, ReceptorDeDesvelado receptor) {
  EstadoDelVelo velo(lista.clave);
  uint64_t desde = 0;
  for (uint64_t i = 0; i < lista.cuantas; ++i) {
    desvelar_texto(velo, std::span<const uint8_t>(lista.datos, lista.largo_total), desde, lista.largos[i], receptor, &m);
    desde += lista.largos[i];
  }
}

// The filter is built from the very lists the lookups search, so it never rejects a word they hold.
void construir_mascara_del_diccionario(MascaraDeLongitudesDelDiccionario& mascara) {
  mascara = {};
  anotar_lista(mascara, datos::diccionario_de_palabras, anotar_palabra);
  anotar_lista(mascara, datos::diccionario_de_pares, anotar_segunda_palabra);
}

const MascaraDeLongitudesDelDiccionario& mascara_del_diccionario() {
  static std::once_flag guardia;
  static MascaraDeLongitudesDelDiccionario mascara{};
  std::call_once(guardia, [] { construir_mascara_del_diccionario(mascara); });
  return mascara;
}

// Entries of the two-word list are short set phrases; a pair longer than this is none.
constexpr size_t kLargoMaximoDePar = 64;

bool par_en_lista(const ListaVelada& pares, std::string_view primera, std::string_view segunda) noexcept {
  const size_t largo = primera.size() + 1 + segunda.size();
  if (largo > pares.mas_larga || largo > kLargoMaximoDePar) return false;
  char unidas[kLargoMaximoDePar];
  std::memcpy(unidas, primera.data(), primera.size());
  unidas[primera.size()] = ' ';
  std::memcpy(unidas + primera.size() + 1, segunda.data(), segunda.size());
  const bool hallado = buscar_en_lista_velada(pares, std::string_view(unidas, largo)).has_value();
  std::memset(unidas, 0, largo);
  return hallado;
}

}  // namespace

size_t es_palabra_del_diccionario(std::span<const std::string_view> fichas) noexcept {
  if (fichas.empty()) return 0;
  const std::string_view ultima = fichas.back();
  if (ultima.empty() || ultima.size() >= 32 || !es_minuscula_ascii(ultima.front()) || !es_minuscula_ascii(ultima.back())) return 0;
  const MascaraDeLongitudesDelDiccionario& m = mascara_del_diccionario();
  if (!((m[ultima.front() - 'a'][ultima.back() - 'a'] >> ultima.size()) & 1)) return 0;

  size_t cubiertas = 0;
  if (buscar_en_lista_velada(datos::diccionario_de_palabras, ultima))
    cubiertas = 1;
  else if (fichas.size() >= 2 && par_en_lista(datos::diccionario_de_pares, fichas[fichas.size() - 2], ultima))
    cubiertas = 2;
  else
    return 0;
  for (int k = 0; k < 2 && cubiertas < fichas.size(); ++k) {
    if (!buscar_en_lista_velada(datos::previas_del_diccionario, fichas[fichas.size() - 1 - cubiertas])) break;
    ++cubiertas;
  }
  return cubiertas;
}

}  // namespace motor
