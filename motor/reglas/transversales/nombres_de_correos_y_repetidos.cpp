#include "motor/reglas/transversales/nombres_de_correos_y_repetidos.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include "motor/comun/hash.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/orden_de_tramos.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/reglas/reconocedores/palabras_de_nombre.h"
#include "motor/reglas/reconocedores/tramos_y_fichas_del_orquestador.h"
#include "motor/reglas/transversales/busqueda_de_literales.h"
#include "motor/reglas/transversales/cobertura_y_limites.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/reglas/transversales/orden_por_rachas.h"

namespace motor {
namespace {

bool es_puntuacion_final(char c) noexcept {
  switch (c) {
    case '!': case ')': case ',': case '.': case ':': case ';': case '?':
      return true;
    default:
      return false;
  }
}

std::string_view sin_puntuacion_final(std::string_view w) {
  while (!w.empty() && es_puntuacion_final(w.back())) w.remove_suffix(1);
  return w;
}

std::string plegada(std::string_view w) {
  const std::optional<PalabraCorta> p = plegar_palabra_corta(w);
  return p ? std::string(p->vista()) : std::string();
}

// The pieces of the user part (before the first '@' or its full-width form) cut at every
// '-', '.' and '_', folded; none when a piece is empty or does not fold.
std::vector<std::string> trozos_del_usuario(std::string_view correo) {
  size_t arroba = correo.find('@');
  arroba = std::min(arroba, correo.find("\xEF\xBC\xA0"));
  if (arroba == std::string_view::npos) return {};
  const std::string_view usuario = correo.substr(0, arroba);
  std::vector<std::string> trozos;
  for (size_t i = 0; i <= usuario.size();) {
    const size_t fin = std::min(usuario.find_first_of("-._", i), usuario.size());
    std::string t = plegada(usuario.substr(i, fin - i));
    if (t.empty()) return {};
    trozos.push_back(std::move(t));
    i = fin + 1;
  }
  return trozos;
}

bool es_palabra_comun_de_alguna_tabla(std::string_view w) {
  return es_palabra_comun(w) || es_palabra_comun_indexada(w).has_value();
}

bool solapa_alguno(const std::vector<Tramo>& tramos, uint64_t inicio, uint64_t fin) {
  return std::any_of(tramos.begin(), tramos.end(), [&](const Tramo& t) { return t.inicio < fin && inicio < t.fin; });
}

}  // namespace

void nombres_escritos_en_correos(std::string_view texto, std::vector<Tramo>& tramos) {
  std::set<std::vector<std::string>> direcciones;
  for (const Tramo& t : tramos) {
    if (t.categoria != categoria::kCorreo || !tramo_en_el_texto(texto, t)) continue;
    std::vector<std::string> trozos = trozos_del_usuario(texto.substr(t.inicio, t.fin - t.inicio));
    if (trozos.size() >= 2) direcciones.insert(std::move(trozos));  // the same pieces count once
  }
  if (direcciones.empty()) return;

  std::set<std::string_view> buscados;
  for (const std::vector<std::string>& d : direcciones) buscados.insert(d.begin(), d.end());
  // A piece folds to a-z only, and a word's ASCII letters fold to their small forms in place:
  // a word whose first two bytes are ASCII folds to a piece only when some piece opens with
  // those two lowered, and one whose first byte is ASCII only when some piece opens with it.
  std::array<bool, 26> primeras{};
  std::array<std::array<bool, 26>, 26> pares{};
  for (const std::string_view b : buscados) {
    primeras[static_cast<size_t>(b[0] - 'a')] = true;
    if (b.size() >= 2) pares[static_cast<size_t>(b[0] - 'a')][static_cast<size_t>(b[1] - 'a')] = true;
  }
  const auto puede_ser_trozo = [&](std::string_view x) {
    const auto b0 = static_cast<unsigned char>(x[0]);
    if (b0 >= 0x80) return true;
    const auto l0 = static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(b0)));
    if (!es_minuscula_ascii(l0) || !primeras[l0 - 'a']) return false;
    if (x.size() < 2 || static_cast<unsigned char>(x[1]) >= 0x80) return true;
    const auto l1 = static_cast<unsigned char>(a_minuscula_ascii(x[1]));
    return es_minuscula_ascii(l1) && pares[l0 - 'a'][l1 - 'a'];
  };
  // The words of the text that fold to a piece, each with its number among the text's words,
  // in the text's order: every word of a match is one, so the text's words are read in place
  // as the walk meets them and only those are kept. By piece, where its words stand among them.
  struct Trozo {
    size_t numero;
    size_t inicio;
    std::string_view palabra;
    std::string_view trozo;
  };
  std::vector<Trozo> trozos;
  std::unordered_map<std::string_view, std::vector<size_t>> por_trozo;
  size_t palabras = 0;
  por_trozos_sin_blancos(texto, [&](size_t a, size_t b) {
    const size_t h = palabras++;
    const std::string_view palabra = texto.substr(a, b - a);
    // Every word of a match opens with a capital: the others are never folded, nor the words
    // that fold to no piece, which no match holds either. A word that opens with an ASCII byte
    // other than A-Z, as most do, is told so by that byte.
    if (palabra.empty()) return;
    if (const auto b0 = static_cast<unsigned char>(palabra[0]); b0 < 0x80 && !es_mayuscula_ascii(b0)) return;
    if (!empieza_por_mayuscula(palabra)) return;
    const std::string_view limpia = sin_puntuacion_final(palabra);
    if (limpia.empty() || !puede_ser_trozo(limpia)) return;
    const std::optional<PalabraCorta> plegada_h = plegar_palabra_corta(limpia);
    if (!plegada_h || plegada_h->vista().empty()) return;
    if (const auto trozo = buscados.find(plegada_h->vista()); trozo != buscados.end()) {
      por_trozo[*trozo].push_back(trozos.size());
      trozos.push_back({h, a, palabra, *trozo});
    }
  });

  std::vector<Tramo> hallados;
  for (const std::vector<std::string>& d : direcciones) {
    const auto primeros = por_trozo.find(d.front());
    if (primeros == por_trozo.end()) continue;
    for (const size_t j : primeros->second) {
      const size_t h = trozos[j].numero;
      if (h + d.size() > palabras) continue;
      bool vale = true;
      for (size_t k = 0; k < d.size() && vale; ++k) {
        // The k-th word after the first is a piece's only when it is kept right after it.
        if (j + k >= trozos.size() || trozos[j + k].numero != h + k) {
          vale = false;
          break;
        }
        const Trozo& w = trozos[j + k];
        vale = w.trozo == d[k] && empieza_por_mayuscula(w.palabra) &&
               (k == 0 || w.inicio == trozos[j + k - 1].inicio + trozos[j + k - 1].palabra.size() + 1) &&
               (k == 0 || texto[w.inicio - 1] == ' ') &&
               (k + 1 == d.size() || w.palabra.size() == sin_puntuacion_final(w.palabra).size());
        if (vale && es_palabra_comun_de_alguna_tabla(sin_puntuacion_final(w.palabra))) vale = false;
      }
      if (!vale) continue;
      const Trozo& ultima = trozos[j + d.size() - 1];
      const std::string_view ultima_limpia = sin_puntuacion_final(ultima.palabra);
      const uint64_t inicio = trozos[j].inicio, fin = ultima.inicio + ultima_limpia.size();
      const std::string_view candidato = texto.substr(inicio, fin - inicio);
      // The words a department's address spells (recursos.humanos@) are no name: the first
      // must be a word that opens names.
      if (!es_palabra_de_nombre_propio(trozos[j].palabra) || contiene_palabra_excluida(candidato) ||
          es_forma_juridica(ultima_limpia) ||
          solapa_alguno(tramos, inicio, fin) || solapa_alguno(hallados, inicio, fin))
        continue;
      hallados.push_back({inicio, fin, categoria::kPersona, 1, 0});
    }
  }
  tramos.insert(tramos.end(), hallados.begin(), hallados.end());
}

void otras_apariciones_de_valores(std::string_view texto, std::vector<Tramo>& tramos,
                                  ValoresBuscadosEnElTexto* buscados) {
  struct Valor {
    uint8_t categoria, confianza;
  };
  if (buscados != nullptr) *buscados = ValoresBuscadosEnElTexto{};
  std::vector<std::string_view> patrones;
  std::vector<Valor> valores;
  // Where each value was first met: that place holds the value's own span, so it is passed
  // over without asking the other spans.
  std::vector<uint64_t> origenes;
  // Asked once per span of the run, whether its value was seen. While the values are few
  // they are compared in line, with no hash: most runs repeat a few values many times. Past
  // that, an open table of their places among the patterns, at most half full, so that no
  // value makes a node, hashed in line eight bytes a step with a key of the thread's.
  constexpr uint32_t kVacio = 0xFFFFFFFFu;
  constexpr size_t kPocos = 16;
  std::vector<uint32_t> vistos;
  size_t mascara = 0;
  uint64_t clave = 0;
  const auto hueco = [&](std::string_view v) {
    size_t j = static_cast<size_t>(mezcla_con_clave(clave, v.data(), v.size())) & mascara;
    while (vistos[j] != kVacio && patrones[vistos[j]] != v) j = (j + 1) & mascara;
    return j;
  };
  for (const Tramo& t : tramos) {
    if (!tramo_en_el_texto(texto, t) || t.fin - t.inicio < 2) continue;
    const std::string_view v = texto.substr(t.inicio, t.fin - t.inicio);
    const bool de_identificador = t.categoria < categoria::kIdentificador && categoria_no_especial(t.categoria);
    if (!de_identificador && t.categoria != categoria::kOrganizacion) continue;
    // A value already taken is passed over before its characters are counted: the same
    // values come back span after span.
    size_t j = 0;
    if (vistos.empty()) {
      if (std::find(patrones.begin(), patrones.end(), v) != patrones.end()) continue;
    } else {
      j = hueco(v);
      if (vistos[j] != kVacio) continue;
    }
    if (t.categoria != categoria::kOrganizacion && contar_caracteres(v) < 9) continue;
    if (vistos.empty() && patrones.size() == kPocos) {
      vistos.assign(std::bit_ceil(std::max<size_t>(2 * kPocos, 2 * tramos.size())), kVacio);
      mascara = vistos.size() - 1;
      clave = claves_frescas().k0;
      for (uint32_t k = 0; k < patrones.size(); ++k) vistos[hueco(patrones[k])] = k;
      j = hueco(v);
    }
    if (!vistos.empty()) vistos[j] = static_cast<uint32_t>(patrones.size());
    patrones.push_back(v);
    valores.push_back({t.categoria, t.confianza});
    origenes.push_back(t.inicio);
  }
  if (patrones.empty()) return;

  // The new spans are sorted into the list at the end, and whether one is taken hangs only on
  // the spans already there: the occurrences are read in the text's order, not by value.
  const std::vector<LiteralHallado> apariciones = buscar_literales_en_orden(texto, patrones);
  if (buscados != nullptr) {
    buscados->texto = texto;
    buscados->valores = patrones;
    buscados->lugares.reserve(apariciones.size());
    for (const LiteralHallado& a : apariciones) buscados->lugares.push_back({a.patron, a.inicio});
  }
  // The other spans by place, sorted only when some other place asks about them.
  std::optional<IndiceDeTramos> indice;
  std::vector<Tramo> nuevos;
  std::vector<bool> quitar(tramos.size(), false);
  std::vector<size_t> dentro;
  // The occurrences come in the text's order: each one's spans are looked for from the last's.
  size_t pista = 0;
  // A span of an occurrence's own bounds and kind keeps it out whatever else stands there,
  // and the values the rules found again and again have one at nearly every occurrence. In a
  // list by start, as the closing keeps it, such a span is told by a walk of the starts that
  // goes on from the last occurrence's, with no index made of the spans; in another list the
  // walk may miss one, which the index then finds.
  size_t desde_el_inicio = 0;
  const auto con_su_propio_tramo = [&](uint64_t t0, uint64_t u0, uint8_t c) {
    while (desde_el_inicio < tramos.size() && tramos[desde_el_inicio].inicio < t0) ++desde_el_inicio;
    for (size_t i = desde_el_inicio; i < tramos.size() && tramos[i].inicio == t0; ++i)
      if (tramos[i].fin == u0 && tramos[i].categoria == c) return true;
    return false;
  };
  for (const LiteralHallado& a : apariciones) {
    const size_t k = a.patron;
    const uint8_t c = valores[k].categoria;
    const uint64_t t0 = a.inicio;
    const uint64_t u0 = t0 + patrones[k].size();
    if (t0 == origenes[k] || !en_limites_de_palabra(texto, t0, u0) || con_su_propio_tramo(t0, u0, c)) continue;
    if (!indice) indice.emplace(tramos);
    dentro.clear();
    const bool saltar = indice->recorrer_con_pista(pista, t0, u0, [&](size_t i) {
      const Tramo& s = tramos[i];
      if (s.inicio == t0 && s.fin == u0 && s.categoria == c) return true;
      if (s.inicio >= t0 && s.fin <= u0 &&
          (s.categoria == c || prioridad_de_categoria(s.categoria) < prioridad_de_categoria(c) ||
           (s.inicio == t0 && s.fin == u0 && s.categoria == categoria::kPendiente))) {
        dentro.push_back(i);
        return false;
      }
      return true;
    });
    if (saltar) continue;
    for (const size_t i : dentro) quitar[i] = true;
    nuevos.push_back({t0, u0, c, valores[k].confianza, 0});
  }
  if (nuevos.empty()) return;
  std::vector<Tramo> quedan;
  quedan.reserve(tramos.size() + nuevos.size());
  for (size_t i = 0; i < tramos.size(); ++i)
    if (!quitar[i]) quedan.push_back(tramos[i]);
  quedan.insert(quedan.end(), nuevos.begin(), nuevos.end());
  // The spans left come in order and so do the new ones: two runs, merged.
  ordenar_estable_por_rachas(quedan, [](const Tramo& a, const Tramo& b) {
    return a.inicio != b.inicio ? a.inicio < b.inicio : a.fin < b.fin;
  });
  tramos = std::move(quedan);
}

}  // namespace motor
