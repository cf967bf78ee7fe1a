#include "motor/reglas/transversales/nombres/nombre_al_comienzo.h"

#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

constexpr size_t kCaracteresDeNombreComoMucho = 80;

struct Palabra {
  size_t inicio;
  size_t fin;
};

// Runs of characters without the White_Space property.
std::vector<Palabra> palabras_sin_blancos(std::string_view t) {
  std::vector<Palabra> palabras;
  size_t inicio = std::string_view::npos;
  for (size_t pos = 0, sig; pos < t.size(); pos = sig) {
    const bool blanco = es_espacio(leer_caracter(t, pos, &sig));
    if (blanco && inicio != std::string_view::npos) {
      palabras.push_back({inicio, pos});
      inicio = std::string_view::npos;
    } else if (!blanco && inicio == std::string_view::npos) {
      inicio = pos;
    }
  }
  if (inicio != std::string_view::npos) palabras.push_back({inicio, t.size()});
  return palabras;
}

bool es_letra_de_nombre(char32_t c) noexcept { return c < 0x80 ? es_letra_ascii(c) : (c >= 0xAA && es_letra(c)); }

bool es_caracter_de_nombre(char32_t c) noexcept {
  return es_letra_de_nombre(c) || c == U'\'' || c == 0x2019 || c == U'-' || c == U'.';
}

bool solo_caracteres_de_nombre(std::string_view w) noexcept {
  for (size_t pos = 0, sig; pos < w.size(); pos = sig)
    if (!es_caracter_de_nombre(leer_caracter(w, pos, &sig))) return false;
  return true;
}

bool es_capitalizada(std::string_view w) {
  if (w.empty()) return false;
  size_t sig;
  const char32_t c = leer_caracter(w, 0, &sig);
  return es_mayuscula_ascii(c) || es_caracter_mayuscula(c) || es_escritura_sin_mayusculas(w);
}

bool en_lista(const ListaVelada& lista, std::string_view w) {
  return buscar_en_lista_velada(lista, clave_normalizada(w)).has_value();
}

// IV. or XII): a numbered heading, not a name.
bool es_numeral_de_lista(std::string_view w) noexcept {
  if (w.size() < 3) return false;
  const char ultimo = w.back();
  if (ultimo != ')' && ultimo != '-' && ultimo != '.') return false;
  for (const char c : w.substr(0, w.size() - 1))
    if (c != 'C' && c != 'I' && c != 'L' && c != 'V' && c != 'X') return false;
  return true;
}

// Whether every word of two letters or more has no letter but capitals (and there is one).
bool todo_en_capitales(std::string_view nombre) {
  bool alguna = false;
  for (const Palabra& p : palabras_sin_blancos(nombre)) {
    const std::string_view w = nombre.substr(p.inicio, p.fin - p.inicio);
    size_t letras = 0;
    bool minuscula = false;
    for (size_t pos = 0, sig; pos < w.size(); pos = sig) {
      const char32_t c = leer_caracter(w, pos, &sig);
      if (!es_letra_de_nombre(c)) continue;
      ++letras;
      if (c < 0x80 ? !es_mayuscula_ascii(c) : !es_caracter_mayuscula(c)) minuscula = true;
    }
    if (letras < 2) continue;
    if (minuscula) return false;
    alguna = true;
  }
  return alguna;
}

}  // namespace

std::optional<size_t> extraer_nombre_de_persona(std::string_view texto) {
  const std::vector<Palabra> palabras = palabras_sin_blancos(texto);
  if (palabras.empty() || palabras[0].inicio != 0) return std::nullopt;
  const auto palabra = [&](size_t k) { return texto.substr(palabras[k].inicio, palabras[k].fin - palabras[k].inicio); };
  const std::string_view primera = palabra(0);
  if (en_lista(datos::palabras_que_no_abren_nombre, primera)) return std::nullopt;
  if (es_numeral_de_lista(primera)) return std::nullopt;
  if (!solo_caracteres_de_nombre(primera) || !es_capitalizada(primera)) return std::nullopt;
  size_t fin = palabras[0].fin;
  for (size_t k = 1; k < palabras.size(); ++k) {
    if (contar_caracteres(texto.substr(palabras[k - 1].fin, palabras[k].inicio - palabras[k - 1].fin)) > 1) break;
    const std::string_view w = palabra(k);
    if (solo_caracteres_de_nombre(w) && es_capitalizada(w)) {
      fin = palabras[k].fin;
    } else if (!en_lista(datos::particulas_de_nombre, w)) {
      break;
    }
  }
  const std::string_view nombre = texto.substr(0, fin);
  if (todo_en_capitales(nombre)) return std::nullopt;
  if (contar_caracteres(nombre) > kCaracteresDeNombreComoMucho) return std::nullopt;
  if (!parece_nombre_de_persona(nombre)) return std::nullopt;
  return fin;
}

}  // namespace motor
