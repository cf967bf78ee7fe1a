#include "motor/deteccion/escaneo_de_identificadores.h"

#include "motor/reglas/reconocedores/palabras_conocidas.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/deteccion/bloques_ascii.h"
#include "motor/texto/plegado.h"
#include "motor/texto/recorte_de_caracteres.h"
#include "motor/deteccion/reconocimiento_de_identificadores.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

// ---- Pieces ----

bool se_salta_al_principio(char32_t c) noexcept {
  return c == U'"' || c == U'\'' || c == U'(' || c == U'[' || c == 0xA1 /* ¡ */ || c == 0xAB /* « */ ||
         c == 0xBF /* ¿ */ || c == 0x201C;
}

bool se_quita_al_final(char32_t c) noexcept {
  return c == U'!' || c == U'"' || c == U'\'' || c == U',' || c == U':' || c == U';' || c == U'?' || c == U']' ||
         c == 0x201D || c == 0xBB /* » */;
}

bool es_puntuacion_de_cierre(char c) noexcept { return c == ',' || c == ':' || c == ';'; }

// The piece [inicio, fin) without its opening quotes and brackets and its closing
// punctuation; a closing bracket the piece did not open goes too. Never trims a dot.
std::pair<size_t, size_t> recortar_pieza(std::string_view t, size_t desde, size_t hasta) {
  auto [inicio, fin] = recortar_caracteres(t, desde, hasta, se_salta_al_principio, se_quita_al_final);
  const std::string_view pieza = t.substr(inicio, fin - inicio);
  int64_t abiertos = std::count(pieza.begin(), pieza.end(), '(');
  int64_t cerrados = std::count(pieza.begin(), pieza.end(), ')');
  while (fin > inicio && t[fin - 1] == ')' && cerrados > abiertos) {
    --fin;
    --cerrados;
    while (fin > inicio && es_puntuacion_de_cierre(t[fin - 1])) --fin;
  }
  return {inicio, fin};
}

// ---- Character tests ----

bool solo_letras(std::string_view s, bool con_puntos) noexcept {
  for (size_t pos = 0, sig; pos < s.size(); pos = sig) {
    const char32_t c = leer_caracter(s, pos, &sig);
    if (!(es_letra(c) || (con_puntos && c == U'.'))) return false;
  }
  return true;
}

bool en_lista(const ListaVelada& lista, std::string_view palabra) noexcept {
  return buscar_en_lista_velada(lista, palabra).has_value();
}

// ---- The rules of one piece ----

// "Sr./Sra." and the like: one title of the pair stays. Answers whether it applied.
bool regla_de_pareja_de_titulos(std::string_view t, size_t inicio, size_t barra, size_t fin,
                                std::vector<Reescritura>& salida) {
  const std::string_view izquierda = t.substr(inicio, barra - inicio);
  const std::string_view derecha = t.substr(barra + 1, fin - barra - 1);
  if (!solo_letras(izquierda, true) || !solo_letras(derecha, true)) return false;
  const std::string a = plegar_sin_puntos(izquierda);
  const std::string b = plegar_sin_puntos(derecha);
  if (a.empty() || b.empty() || a == b) return false;
  if (!en_lista(datos::titulos_de_cortesia, a) || !en_lista(datos::titulos_de_cortesia, b)) return false;

  const auto pareja = [&](std::string_view x, std::string_view y) { return (a == x && b == y) || (a == y && b == x); };
  if (pareja("d", "da")) {
    salida.push_back({inicio, fin - inicio, "Doña"});
  } else if (pareja("en", "na")) {
    salida.push_back({inicio, fin - inicio, "Senyor"});
  } else if (contar_caracteres(derecha) > contar_caracteres(izquierda)) {
    salida.push_back({inicio, barra + 1 - inicio, {}});
  } else {
    salida.push_back({barra, fin - barra, {}});
  }
  return true;
}

// "alumno/a", "Lehrer/innen": the ending after the slash goes.
void regla_de_final_tras_barra(std::string_view t, size_t inicio, size_t barra, size_t fin,
                               std::vector<Reescritura>& salida) {
  std::string_view izquierda = t.substr(inicio, barra - inicio);
  while (!izquierda.empty() && izquierda.back() == '.') izquierda.remove_suffix(1);
  const std::string_view derecha = t.substr(barra + 1, fin - barra - 1);
  if (contar_caracteres(izquierda) < 2 || !solo_letras(izquierda, false)) return;
  if (derecha.empty() || !solo_letras(derecha, false)) return;
  if (en_lista(datos::finales_tras_barra, minusculas_completas(derecha))) salida.push_back({barra, fin - barra, {}});
}

// "amigo(s)", "Mitarbeiter(in)": each bracketed ending goes, unless it follows "Prénom",
// whose "(s)" belongs to the label a form prints.
void regla_de_finales_entre_parentesis(std::string_view t, size_t inicio, size_t fin,
                                       std::vector<Reescritura>& salida) {
  const std::string_view pieza = t.substr(0, fin);
  for (size_t desde = inicio; desde < fin;) {
    const size_t abre = pieza.find('(', desde);
    if (abre == std::string_view::npos) return;
    const size_t cierra = pieza.find(')', abre + 1);
    if (cierra == std::string_view::npos) return;
    const std::string_view dentro = t.substr(abre + 1, cierra - abre - 1);
    if (!plegar_sin_puntos(t.substr(desde, abre - desde)).ends_with("prenom") && !dentro.empty() &&
        solo_letras(dentro, false) && en_lista(datos::finales_entre_parentesis, minusculas_completas(dentro))) {
      salida.push_back({abre, cierra + 1 - abre, {}});
    }
    desde = cierra + 1;
  }
}

void reescribir_pieza(std::string_view t, size_t inicio, size_t fin, std::vector<Reescritura>& salida) {
  std::tie(inicio, fin) = recortar_pieza(t, inicio, fin);
  if (inicio >= fin) return;
  const std::string_view pieza = t.substr(inicio, fin - inicio);
  const size_t barra = pieza.find('/');
  const bool una_barra = barra != std::string_view::npos && pieza.find('/', barra + 1) == std::string_view::npos;
  if (una_barra && pieza.find('(') == std::string_view::npos) {
    if (!regla_de_pareja_de_titulos(t, inicio, inicio + barra, fin, salida))
      regla_de_final_tras_barra(t, inicio, inicio + barra, fin, salida);
  } else {
    regla_de_finales_entre_parentesis(t, inicio, fin, salida);
  }
}

// The first "/" or "(" at or after `desde`, or the text's size: sixteen bytes are asked at a
// time where the processor reads them so, else eight, since most of a text holds neither.
size_t siguiente_signo(std::string_view t, size_t desde) noexcept {
  constexpr uint64_t kUnos = 0x0101010101010101ULL;
  constexpr uint64_t kAltos = 0x8080808080808080ULL;
  const auto tiene = [](uint64_t x, unsigned char c) {
    const uint64_t y = x ^ (kUnos * c);
    return ((y - kUnos) & ~y & kAltos) != 0;
  };
  size_t i = desde;
#if defined(__SSE2__)
  const auto* b = reinterpret_cast<const unsigned char*>(t.data());
  for (; i + 16 <= t.size(); i += 16) {
    const __m128i w = bloques_ascii::leer(b + i);
    const unsigned signos = bloques_ascii::bits(
        _mm_or_si128(_mm_cmpeq_epi8(w, _mm_set1_epi8('/')), _mm_cmpeq_epi8(w, _mm_set1_epi8('('))));
    if (signos != 0) return i + static_cast<size_t>(std::countr_zero(signos));
  }
#endif
  for (uint64_t x; i + 8 <= t.size(); i += 8) {
    std::memcpy(&x, t.data() + i, 8);
    if (tiene(x, '/') || tiene(x, '(')) break;
  }
  for (; i < t.size(); ++i)
    if (t[i] == '/' || t[i] == '(') return i;
  return t.size();
}

// ---- Ligatures ----

constexpr std::string_view kLigaduras[] = {"ff", "fi", "fl", "ffi", "ffl", "st", "st"};

// U+FB00-U+FB06 are EF AC 80 to EF AC 86.
void reescrituras_de_ligaduras(std::string_view t, std::vector<Reescritura>& salida) {
  if (t.size() < 2) return;
  for (size_t pos = t.find("\xEF\xAC"); pos != std::string_view::npos; pos = t.find("\xEF\xAC", pos + 2)) {
    if (pos + 2 >= t.size()) return;
    const auto ultimo = static_cast<unsigned char>(t[pos + 2]);
    if (ultimo >= 0x80 && ultimo <= 0x86) salida.push_back({pos, 3, std::string(kLigaduras[ultimo - 0x80])});
  }
}

}  // namespace

std::vector<Reescritura> reescrituras_de_titulos_y_finales(std::string_view t) {
  std::vector<Reescritura> salida;
  size_t inicio = 0;
  bool con_signo = false;  // the piece so far holds a "/" or a "("
  for (size_t pos = 0, sig; pos < t.size(); pos = sig) {
    if (!con_signo) {
      // Until a sign, a white space only moves the piece's start past it: the walk goes
      // straight to the next sign and finds its piece's start back from it, no further
      // than where it stood.
      const size_t signo = siguiente_signo(t, pos);
      if (signo == t.size()) break;
      for (size_t a = signo, antes; a > pos; a = antes)
        if (es_espacio(leer_caracter_anterior(t, a, &antes))) {
          inicio = a;
          break;
        }
      sig = signo + 1;
      con_signo = true;
      continue;
    }
    const char32_t c = leer_caracter(t, pos, &sig);
    if (es_espacio(c)) {
      reescribir_pieza(t, inicio, pos, salida);
      inicio = sig;
      con_signo = false;
    }
  }
  if (con_signo) reescribir_pieza(t, inicio, t.size(), salida);
  return salida;
}

std::optional<TextoReescrito> reescribir_para_las_reglas(std::string_view texto) {
  std::vector<Reescritura> reescrituras = reescrituras_de_titulos_y_finales(texto);
  const size_t de_palabras = reescrituras.size();
  reescrituras_de_ligaduras(texto, reescrituras);
  if (reescrituras.empty()) return std::nullopt;
  // Both sets come in text order; a ligature inside a rewritten piece sorts after the
  // edit that covers it and gives way to it.
  if (de_palabras != 0 && de_palabras != reescrituras.size()) {
    std::stable_sort(reescrituras.begin(), reescrituras.end(),
                     [](const Reescritura& a, const Reescritura& b) { return a.inicio < b.inicio; });
  }
  return aplicar_reescrituras(texto, reescrituras);
}

AciertosDelEscaneo escanear_identificadores(const Perfil& contexto, std::string_view texto,
                                            std::span<const std::string> nombres, bool ocr) {
  const OlvidoDePalabrasConocidas olvido;
  const std::optional<TextoReescrito> reescrito = reescribir_para_las_reglas(texto);
  if (!reescrito) return reconocer_y_filtrar_identificadores(contexto, texto, nombres, ocr);
  AciertosDelEscaneo aciertos = reconocer_y_filtrar_identificadores(contexto, reescrito->texto, nombres, ocr);
  VueltaDeReescrituras(reescrito->hechas).devolver(aciertos);
  // The values searched by the closing step are views of the rewritten text, which ends here:
  // a later search of the caller's text searches them itself.
  aciertos.valores_buscados = {};
  return aciertos;
}

}  // namespace motor
