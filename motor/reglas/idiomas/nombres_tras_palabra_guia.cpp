#include "motor/reglas/idiomas/nombres_tras_palabra_guia.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/idiomas/lineas_y_formas_juridicas.h"
#include "motor/reglas/idiomas/rachas_de_nombre.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

std::string_view ficha(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  return texto_de_la_palabra(texto, fichas[k]);
}

bool un_espacio(std::string_view hueco) noexcept { return coincide_con_espacios_flexibles(hueco, " "); }

bool en(const ListaVelada* lista, std::string_view palabra) noexcept {
  return lista != nullptr && buscar_plegado_en_lista_velada(*lista, palabra);
}

// The next white-space word of `texto` from `desde`, or the empty view when none is left.
std::string_view siguiente_palabra_blanca(std::string_view texto, size_t& desde) noexcept {
  size_t p = desde, sig = 0;
  // An ASCII byte is a character of its own: only the other bytes are decoded.
  const auto blanco_en = [&](size_t q) {
    const auto b = static_cast<unsigned char>(texto[q]);
    if (b < 0x80) {
      sig = q + 1;
      return es_espacio(b);
    }
    return es_espacio(leer_caracter(texto, q, &sig));
  };
  while (p < texto.size() && blanco_en(p)) p = sig;
  const size_t inicio = p;
  // A printable ASCII byte is a word's byte without the blank test.
  while (p < texto.size()) {
    if (static_cast<unsigned char>(texto[p]) - 0x21u < 0x5Fu) {
      ++p;
      continue;
    }
    if (blanco_en(p)) break;
    p = sig;
  }
  desde = p;
  return texto.substr(inicio, p - inicio);
}

// Where the word `siguiente_palabra_blanca` reads from `desde` ends, for a caller that needs
// no more: the key of the memo after a name. Its ASCII bytes are told in one tight loop, and a
// byte past ASCII hands the word back to that reading.
size_t fin_de_palabra_blanca(std::string_view texto, size_t desde) noexcept {
  const size_t n = texto.size();
  size_t p = desde;
  const auto leida = [&] {
    siguiente_palabra_blanca(texto, desde);
    return desde;
  };
  for (; p < n; ++p) {
    const auto b = static_cast<unsigned char>(texto[p]);
    if (b >= 0x80) return leida();
    if (!es_espacio(b)) break;
  }
  for (; p < n; ++p) {
    const auto b = static_cast<unsigned char>(texto[p]);
    if (b - 0x21u < 0x5Fu) continue;
    if (b >= 0x80) return leida();
    if (es_espacio(b)) break;
  }
  return p;
}

// The tables a candidate is checked against, each with a bit for every value of the top 12
// bits of its fingerprints: nearly every word and pair of a name misses them all, and a
// missing bit answers without the bisection. The fixed tables keep the state after their
// seed, which every probe starts from.
struct FiltrosDelDescarte {
  static TablaDeHuellas de_la_fija(unsigned numero) noexcept {
    const TablaFijaDeFrases& t = tabla_fija(numero);
    return TablaDeHuellas{t.huellas, t.cuantas, t.semilla, inicio_sembrado(t.semilla)};
  }
  const FiltroDeBitsAltos& exclusiones = filtro_de_la_tabla<datos::exclusiones_de_palabras>();
  const FiltroDeBitsAltos& organizacion = filtro_de_la_tabla<datos::huellas_de_palabras_de_organizacion_tras_guia>();
  TablaDeHuellas tablas[2] = {de_la_fija(0), de_la_fija(1)};
  FiltroDeBitsAltos fijas[2] = {FiltroDeBitsAltos{tablas[0]}, FiltroDeBitsAltos{tablas[1]}};
};

const FiltrosDelDescarte& filtros_del_descarte() noexcept {
  static const FiltrosDelDescarte f;
  return f;
}

// The phrase of fixed table `numero` (0 or 1) that opens `palabras`, as `buscar_en_tabla_fija` reads
// its start: these rules never look at the end, so only the first words are hashed, and each
// longer opening goes on from the shorter one's fingerprint instead of hashing it again.
FrasesEnLosExtremos frase_fija_al_principio(const FiltrosDelDescarte& filtros, std::span<const std::string_view> palabras,
                                            unsigned numero) noexcept {
  const TablaFijaDeFrases& t = tabla_fija(numero);
  const FiltroDeBitsAltos& filtro = filtros.fijas[numero];
  const std::span<const uint64_t> huellas(t.huellas, t.cuantas);
  const uint64_t inicio = filtros.tablas[numero].inicio;
  constexpr size_t kAperturas = 16;
  uint64_t aperturas[kAperturas + 1];
  const size_t hasta = std::min(palabras.size(), kAperturas);
  aperturas[0] = inicio;
  for (size_t k = 0; k < hasta; ++k)
    aperturas[k + 1] = seguir_huella(k == 0 ? inicio : paso_de_huella(aperturas[k], ' '), palabras[k]);
  FrasesEnLosExtremos r;
  for (size_t k = 0; k < t.cuantos_largos; ++k) {
    const size_t largo = t.largos[k];
    if (largo > palabras.size()) continue;
    const uint64_t h = largo <= hasta ? aperturas[largo] : seguir_huella_de_fichas(inicio, palabras.first(largo));
    if (filtro.puede(h) && huella_en_tabla(huellas, h)) {
      r.al_principio = true;
      r.largo_al_principio = largo;
    }
  }
  return r;
}

// Whether a phrase of `largo` words of fixed table 0 has the fingerprint `huella`.
bool fija_de_largo(const FiltrosDelDescarte& filtros, size_t largo, uint64_t huella) noexcept {
  if (!filtros.fijas[0].puede(huella)) return false;
  const TablaFijaDeFrases& t = tabla_fija(0);
  for (size_t k = 0; k < t.cuantos_largos; ++k)
    if (t.largos[k] == largo) return huella_en_tabla(std::span<const uint64_t>(t.huellas, t.cuantas), huella);
  return false;
}

bool en_exclusiones(const FiltrosDelDescarte& filtros, uint64_t huella) noexcept {
  return huella_filtrada_en_tabla(datos::exclusiones_de_palabras, filtros.exclusiones, huella);
}

// `lista_excluida_contiene`, each word hashed once: a pair goes on from its first word's
// fingerprint instead of hashing that word again.
bool exclusion_en(const FiltrosDelDescarte& filtros, std::span<const std::string_view> palabras) noexcept {
  const uint64_t inicio = datos::exclusiones_de_palabras.inicio;
  uint64_t anterior = 0;
  for (size_t k = 0; k < palabras.size(); ++k) {
    const uint64_t h = seguir_huella(inicio, palabras[k]);
    if (en_exclusiones(filtros, h)) return true;
    if (k > 0 && en_exclusiones(filtros, seguir_huella(paso_de_huella(anterior, ' '), palabras[k]))) return true;
    anterior = h;
  }
  return false;
}

// Whether the word alone is an excluded word or a one-word phrase of fixed table 0, with
// both fingerprints handed back for the pair that may follow it.
bool candidato_excluido(const FiltrosDelDescarte& filtros, std::string_view candidato, uint64_t& de_exclusion,
                        uint64_t& de_tabla) noexcept {
  de_exclusion = seguir_huella(datos::exclusiones_de_palabras.inicio, candidato);
  if (en_exclusiones(filtros, de_exclusion)) return true;
  de_tabla = seguir_huella(filtros.tablas[0].inicio, candidato);
  return fija_de_largo(filtros, 1, de_tabla);
}

bool candidato_excluido(const FiltrosDelDescarte& filtros, std::string_view candidato) noexcept {
  uint64_t de_exclusion, de_tabla;
  return candidato_excluido(filtros, candidato, de_exclusion, de_tabla);
}

}  // namespace

bool sigue_palabra_excluida(std::string_view resto) {
  if (resto.starts_with(", "))
    resto.remove_prefix(2);
  else if (resto.starts_with(' '))
    resto.remove_prefix(1);
  else
    return false;
  // Two short words after a name are the rule; their keys are written on the stack, so the
  // check per candidate allocates nothing.
  constexpr size_t kClaveCorta = 64;
  char cortas[2][kClaveCorta];
  std::string largas[2];
  std::string_view piezas[2];
  size_t cuantas = 0;
  size_t desde = 0;
  for (int palabra = 0; palabra < 2 && cuantas < 2; ++palabra) {
    const std::string_view w = siguiente_palabra_blanca(resto, desde);
    if (w.empty()) break;
    std::string_view clave;
    if (w.size() <= kClaveCorta) {
      clave = std::string_view(cortas[palabra], clave_normalizada_en(w, cortas[palabra]));
    } else {
      largas[palabra] = clave_normalizada(w);
      clave = largas[palabra];
    }
    for (size_t inicio = 0; inicio < clave.size() && cuantas < 2;) {
      const size_t espacio = std::min(clave.find(' ', inicio), clave.size());
      std::string_view p = clave.substr(inicio, espacio - inicio);
      inicio = espacio + 1;
      while (!p.empty() && p.back() == '.') p.remove_suffix(1);
      if (!p.empty()) piezas[cuantas++] = p;
    }
  }
  if (cuantas == 0) return false;
  const std::string_view p = piezas[0];
  // Most words hold no full stop: then the word without them is the word itself.
  std::string sin_puntos;
  std::string_view q = p;
  if (p.find('.') != std::string_view::npos) {
    sin_puntos = quitar_puntos(p);
    q = sin_puntos;
  }
  // The filters are asked of every word and pair below: their guarded accessor, once.
  const FiltrosDelDescarte& filtros = filtros_del_descarte();
  uint64_t de_exclusion = 0, de_tabla = 0;
  if (candidato_excluido(filtros, p, de_exclusion, de_tabla) || (q != p && candidato_excluido(filtros, q))) return true;
  if (q.size() >= 2 && q.size() <= 4 && son_letras_ascii_de_largo(q, 2, 4)) {
    std::string con_puntos;
    for (const char c : q) {
      if (!con_puntos.empty()) con_puntos += '.';
      con_puntos += c;
    }
    if (con_puntos != p && con_puntos != q && candidato_excluido(filtros, con_puntos)) return true;
  }
  if (cuantas < 2) return false;
  // The first word alone is known to be neither excluded nor a phrase of its own, so only the
  // second word and the pair are left, and the pair goes on from the first word's fingerprints.
  const std::string_view segunda = piezas[1];
  if (en_exclusiones(filtros, seguir_huella(datos::exclusiones_de_palabras.inicio, segunda)) ||
      en_exclusiones(filtros, seguir_huella(paso_de_huella(de_exclusion, ' '), segunda)))
    return true;
  return fija_de_largo(filtros, 2, seguir_huella(paso_de_huella(de_tabla, ' '), segunda));
}

bool sigue_palabra_excluida(std::string_view resto, MemoriaDeFichas<bool>& memoria) {
  size_t desde = 0;
  if (resto.starts_with(", "))
    desde = 2;
  else if (resto.starts_with(' '))
    desde = 1;
  else
    return false;
  desde = fin_de_palabra_blanca(resto, fin_de_palabra_blanca(resto, desde));
  return memoria.buscar(resto.substr(0, desde), [](std::string_view clave) { return sigue_palabra_excluida(clave); });
}

bool descartar_persona_tras_guia(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t s,
                                 size_t ultima) {
  return descartar_persona_tras_guia(texto, fichas, s, ultima, nullptr);
}

bool descartar_persona_tras_guia(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t s,
                                 size_t ultima, MemoriaDeFichas<bool>* tras_el_nombre) {
  return descartar_persona_tras_guia(texto, fichas, s, ultima, tras_el_nombre, {});
}

bool descartar_persona_tras_guia(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t s,
                                 size_t ultima, MemoriaDeFichas<bool>* tras_el_nombre,
                                 std::span<const std::optional<std::string_view>> plegadas_antes) {
  size_t fin = ultima;
  if (ultima + 1 < fichas.size() && un_espacio(hueco_tras_la_palabra(texto, fichas, ultima))) fin = ultima + 1;
  // A candidate is a few short words: their folds share one stack buffer, and only a run
  // too long for it pays for strings of its own.
  constexpr size_t kPalabrasCortas = 8;
  constexpr size_t kBytesCortos = 256;
  char plegadas[kBytesCortos];
  std::string_view cortas[kPalabrasCortas];
  std::vector<std::string> claves;
  std::vector<std::string_view> largas;
  std::span<const std::string_view> vistas;
  bool caben = fin - s + 1 <= kPalabrasCortas;
  for (size_t k = s, usado = 0; caben && k <= fin; ++k) {
    if (k - s < plegadas_antes.size() && plegadas_antes[k - s]) {
      cortas[k - s] = *plegadas_antes[k - s];
      continue;
    }
    const std::optional<std::string_view> r =
        plegar_a_palabras_recortado_en(ficha(texto, fichas, k), std::span<char>(plegadas + usado, kBytesCortos - usado));
    if (!r) {
      caben = false;
      break;
    }
    cortas[k - s] = *r;
    usado = static_cast<size_t>(r->data() + r->size() - plegadas);
  }
  if (caben) {
    vistas = std::span<const std::string_view>(cortas, fin - s + 1);
  } else {
    claves.reserve(fin - s + 1);
    for (size_t k = s; k <= fin; ++k) claves.push_back(plegar_a_palabras_recortado(ficha(texto, fichas, k)));
    largas.assign(claves.begin(), claves.end());
    vistas = largas;
  }
  const FiltrosDelDescarte& filtros = filtros_del_descarte();
  const TablaDeHuellas& organizacion = datos::huellas_de_palabras_de_organizacion_tras_guia;
  if (huella_filtrada_en_tabla(organizacion, filtros.organizacion, seguir_huella(organizacion.inicio, vistas.front())))
    return true;
  if (exclusion_en(filtros, vistas)) return true;
  const std::string_view resto = texto.substr(fichas[ultima].fin);
  if (tras_el_nombre != nullptr ? sigue_palabra_excluida(resto, *tras_el_nombre) : sigue_palabra_excluida(resto))
    return true;
  return frase_fija_al_principio(filtros, vistas, 1).al_principio;
}

void nombre_tras_palabra_guia_leida(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                    const ReglaDePalabraGuia& regla, const TablaDeFrasesDeTokens* frases,
                                    const PredicadoConEntorno& predicado, std::vector<Tramo>& tramos) {
  const size_t n = fichas.size();
  const std::string_view guia = ficha(texto, fichas, i);
  // The name's first word, right after the guide word or after one word it may skip, opens
  // with a capital (or an initial): a token that cannot is turned away before the lookup.
  const auto puede_abrir = [&](size_t k) {
    if (k >= n) return false;
    const auto b = static_cast<unsigned char>(texto[fichas[k].inicio]);
    return b >= 0x80 || (b >= 'A' && b <= 'Z');
  };
  if (!puede_abrir(i + 1) && !(regla.saltables != nullptr && puede_abrir(i + 2))) return;
  if (guia.size() < regla.guias->mas_corta || !buscar_plegado_en_lista_velada(*regla.guias, guia)) return;
  size_t cabeza = i;
  if (regla.previas != nullptr) {
    if (i == 0) return;
    const std::string_view hueco = hueco_tras_la_palabra(texto, fichas, i - 1);
    if (!un_espacio(hueco) && hueco != "'" && hueco != "\xE2\x80\x99") return;
    if (!en(regla.previas, ficha(texto, fichas, i - 1))) return;
    cabeza = i - 1;
  }
  if (regla.previas_externas != nullptr) {
    if (cabeza == 0) return;
    const std::string_view hueco = hueco_tras_la_palabra(texto, fichas, cabeza - 1);
    if (!coincide_con_espacios_flexibles(hueco, ", ") && !un_espacio(hueco) && hueco != ",") return;
    if (!en(regla.previas_externas, ficha(texto, fichas, cabeza - 1))) return;
  }
  size_t s = i + 1;
  if (regla.saltables != nullptr && i + 1 < n && un_espacio(hueco_tras_la_palabra(texto, fichas, i)) &&
      en(regla.saltables, ficha(texto, fichas, i + 1)))
    s = i + 2;
  if (s >= n || !un_espacio(hueco_tras_la_palabra(texto, fichas, s - 1))) return;
  const std::string_view w0 = ficha(texto, fichas, s);
  const ContextoDeToken contexto{texto, fichas, s};
  const bool inicial = es_letra_mayuscula_sola(w0) && s + 1 < n &&
                       inicial_seguida_de_apellido(contexto, fichas[s + 1].inicio, fichas[s + 1].fin);
  if (!inicial && (!es_palabra_capitalizada(w0) || es_palabra_comun(w0) ||
                   !probar_token_con_predicado(predicado, texto, fichas[s].inicio, fichas[s].fin)))
    return;
  if (regla.primeras_excluidas != nullptr && es_palabra_de_lista_velada(w0, *regla.primeras_excluidas)) return;
  if (frases != nullptr && frase_en_el_token(contexto, *frases)) return;
  size_t palabras = 1, ultima = s, actual = s;
  while (palabras < 4) {
    const size_t k = actual + 1;
    if (k >= n) break;
    const std::string_view hueco = hueco_tras_la_palabra(texto, fichas, actual);
    const bool tras_inicial = inicial && actual == s && coincide_con_espacios_flexibles(hueco, ". ");
    if (!tras_inicial && !un_espacio(hueco)) break;
    const std::string_view w = ficha(texto, fichas, k);
    if (es_particula_de_nombre(w)) {
      actual = k;
      continue;
    }
    if (!(es_palabra_capitalizada(w) || es_nombre_con_prefijo_y_guion(w)) || es_palabra_comun(w) ||
        !probar_token_con_predicado(predicado, texto, fichas[k].inicio, fichas[k].fin))
      break;
    ++palabras;
    ultima = actual = k;
  }
  if (palabras < regla.minimo_de_palabras) return;
  uint8_t categoria = categoria::kPersona;
  if (empieza_nombre_de_organizacion(texto, fichas, s))
    categoria = categoria::kOrganizacion;
  else if (descartar_persona_tras_guia(texto, fichas, s, ultima))
    return;
  tramos.push_back(Tramo{fichas[s].inicio, fichas[ultima].fin, categoria, 1, 0});
}

std::span<const ReglaDePalabraGuia> reglas_de_palabra_guia_inglesas() noexcept {
  static const ReglaDePalabraGuia kReglas[] = {
      {&datos::guia_en_es, "iw", &datos::guia_en_nombre, nullptr, 2, nullptr, nullptr},
      {&datos::guia_en_por, "b", &datos::guia_en_ante_por, nullptr, 2, nullptr, &datos::guia_en_primeras_excluidas},
      {&datos::guia_en_a, "tf", &datos::guia_en_ante_a, &datos::guia_en_saltables, 2, nullptr,
       &datos::guia_en_primeras_excluidas},
      {&datos::guia_en_llamado, "cn", &datos::guia_en_ante_llamado, nullptr, 2, nullptr,
       &datos::guia_en_primeras_excluidas},
      {&datos::guia_en_es, "iw", &datos::guia_en_nombre, nullptr, 1, &datos::guia_en_posesivos,
       &datos::guia_en_primeras_excluidas},
  };
  return kReglas;
}

std::span<const ReglaDePalabraGuia> reglas_de_palabra_guia_alemanas() noexcept {
  static const ReglaDePalabraGuia kReglas[] = {
      {&datos::guia_de_ist, "il", &datos::guia_de_name, nullptr, 2, nullptr, nullptr},
      {&datos::guia_de_von, "vd", &datos::guia_de_ante_von, nullptr, 2, nullptr, &datos::guia_de_primeras_excluidas},
      {&datos::guia_de_ist, "il", &datos::guia_de_name, nullptr, 1, &datos::guia_de_posesivos,
       &datos::guia_de_primeras_excluidas},
  };
  return kReglas;
}

}  // namespace motor
