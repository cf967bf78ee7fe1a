#include "motor/reglas/paises/contexto_del_candidato.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"
#include "motor/reglas/paises/senales_de_pais.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

constexpr size_t kFichasDeLaClave = 4;
constexpr size_t kFichasConRelleno = 6;
constexpr size_t kCaracteresFinales = 5;  // a phrase ends fewer than this many characters before n
constexpr size_t kHuecoMaximo = 41;

// memchr reads wide blocks, which is what long gaps want; most gaps are one space, for
// which the call would cost more than the byte.
bool hay_salto(std::string_view texto, size_t desde, size_t hasta) noexcept {
  if (hasta <= desde) return false;
  if (hasta - desde == 1) return texto[desde] == '\n';
  return std::memchr(texto.data() + desde, '\n', hasta - desde) != nullptr;
}

// `buscar_plegado_en_lista_velada` without its folded copy for the common word: an ASCII
// word folds to its lower case, which fits on the stack; any other goes the long way.
bool en_lista_plegada(const ListaVelada& lista, std::string_view palabra) noexcept {
  constexpr size_t kLargoEnPila = 64;
  if (palabra.empty() || palabra.size() > kLargoEnPila || !todos_los_bytes(palabra, [](char c) {
        return static_cast<unsigned char>(c) < 0x80;
      }))
    return buscar_plegado_en_lista_velada(lista, palabra);
  if (lista.cuantas == 0) return false;
  char plegada[kLargoEnPila];
  for (size_t k = 0; k < palabra.size(); ++k) plegada[k] = a_minuscula_ascii(palabra[k]);
  return buscar_en_lista_velada(lista, std::string_view(plegada, palabra.size())).has_value();
}

template <typename Prueba>
bool clave_entre_las_anteriores(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                Prueba&& es_clave) {
  const size_t inferior = i < kFichasDeLaClave ? 0 : i - kFichasDeLaClave;
  for (size_t j = i; j-- > inferior;) {
    if (hay_salto(texto, fichas[j].fin, fichas[j + 1].inicio)) return false;
    if (es_clave(texto_de_la_palabra(texto, fichas[j]))) return true;
  }
  return false;
}

bool letra_o_cifra_antes(std::string_view texto, size_t posicion) noexcept {
  size_t antes = 0;
  return es_letra_o_cifra(leer_caracter_anterior(texto, posicion, &antes));
}

// A word of a label line: letters and digits, and the ordinal signs of "Nº" and "N°".
bool es_de_palabra_de_linea(char32_t c) noexcept { return es_letra_o_cifra(c) || c == 0xBA || c == 0xB0; }

// The label part of `etiqueta_con_dos_puntos`, all but the Peru signal.
bool etiqueta_listada(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                      const ListaVelada& etiquetas) {
  size_t p = fichas[i].inicio;
  while (p > 0 && (texto[p - 1] == ' ' || texto[p - 1] == '\t')) --p;
  if (p == 0 || texto[p - 1] != ':') return false;
  const std::string_view antes = texto.substr(0, p - 1);
  size_t fin = antes.size();
  while (fin > 0) {
    size_t a = 0;
    if (!es_espacio(leer_caracter_anterior(antes, fin, &a))) break;
    fin = a;
  }
  size_t inicio = fin;
  while (inicio > 0) {
    size_t a = 0;
    if (!es_letra(leer_caracter_anterior(antes, inicio, &a))) break;
    inicio = a;
  }
  if (inicio == fin || !en_lista_plegada(etiquetas, antes.substr(inicio, fin - inicio))) return false;
  return texto_de_la_palabra(texto, fichas[i]).find('-') == std::string_view::npos;
}

void marcar(uint64_t (&bits)[4], unsigned char c) noexcept { bits[c / 64] |= uint64_t{1} << (c % 64); }
bool marcado(const uint64_t (&bits)[4], unsigned char c) noexcept { return (bits[c / 64] >> (c % 64)) & 1; }

// False only when the word ending at `a` is plain ASCII, whole, short enough to stand whole
// in the window, and fits no last word of the list. Non-ASCII words are left to the window.
bool final_posible(std::string_view texto, size_t a, const FinalesDeLista& f) noexcept {
  if (a == 0 || !es_alfanumerico_ascii(texto[a - 1])) return true;
  constexpr size_t kLargoSeguro = 35;  // plus up to four characters after it: inside the 40
  size_t s = a;
  while (s > 0 && a - s <= kLargoSeguro && es_alfanumerico_ascii(texto[s - 1])) --s;
  if (a - s > kLargoSeguro) return true;
  if (s > 0 && static_cast<unsigned char>(texto[s - 1]) >= 0x80) return true;
  const auto plegar = [](char c) { return static_cast<unsigned char>(a_minuscula_ascii(c)); };
  return ((f.largos >> (a - s)) & 1) && marcado(f.primeros, plegar(texto[s])) &&
         marcado(f.ultimos, plegar(texto[a - 1]));
}

bool frase_con_finales(std::string_view texto, size_t n, const ListaVelada& lista, const FinalesDeLista* finales);

}  // namespace

bool palabra_clave_antes(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                         std::span<const std::string_view> lista) {
  return clave_entre_las_anteriores(texto, fichas, i, [&](std::string_view t) {
    for (const std::string_view e : lista)
      if (igual_plegado(t, e)) return true;
    return false;
  });
}

bool palabra_clave_antes(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                         const ListaVelada& lista) {
  return clave_entre_las_anteriores(texto, fichas, i,
                                    [&](std::string_view t) { return en_lista_plegada(lista, t); });
}

ClaveConRelleno palabra_clave_antes_con_relleno(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                size_t i, const ListaVelada& claves) {
  return palabra_clave_antes_con_relleno(texto, fichas, i, claves, datos::rellenos_de_palabra_clave);
}

ClaveConRelleno palabra_clave_antes_con_relleno(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                size_t i, const ListaVelada& claves, const ListaVelada& rellenos) {
  const size_t inferior = i < kFichasConRelleno ? 0 : i - kFichasConRelleno;
  for (size_t j = i; j-- > inferior;) {
    if (hay_salto(texto, fichas[j].fin, fichas[j + 1].inicio)) return {false, j};
    const std::string_view t = texto_de_la_palabra(texto, fichas[j]);
    if (en_lista_plegada(claves, t)) return {true, j};
    if (!en_lista_plegada(rellenos, t)) return {false, j};
  }
  return {false, inferior};
}

bool token_en_lista_plegada(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                            const ListaVelada& lista) noexcept {
  return en_lista_plegada(lista, texto_de_la_palabra(texto, fichas[i]));
}

FinalesDeLista finales_de_lista(const ListaVelada& lista) {
  FinalesDeLista f;
  alguna_entrada_velada(lista, [&](std::string_view entrada) {
    const size_t espacio = entrada.rfind(' ');
    const std::string_view ultima = espacio == std::string_view::npos ? entrada : entrada.substr(espacio + 1);
    if (ultima.empty()) return false;
    f.largos |= uint64_t{1} << std::min<size_t>(ultima.size(), 63);
    marcar(f.primeros, static_cast<unsigned char>(ultima.front()));
    marcar(f.ultimos, static_cast<unsigned char>(ultima.back()));
    return false;
  });
  return f;
}

bool frase_velada_antes(std::string_view texto, size_t n, const ListaVelada& lista) {
  return frase_con_finales(texto, n, lista, nullptr);
}

bool frase_velada_antes(std::string_view texto, size_t n, const ListaVelada& lista, const FinalesDeLista& finales) {
  return frase_con_finales(texto, n, lista, &finales);
}

namespace {

bool frase_con_finales(std::string_view texto, size_t n, const ListaVelada& lista, const FinalesDeLista* finales) {
  // The phrase must end fewer than five characters before n on the same line, so the walk
  // back to its last letter or digit gives up as soon as either limit is passed.
  size_t a = n;
  for (size_t caracteres = 0; a > 0; ++caracteres) {
    size_t antes = 0;
    const char32_t c = leer_caracter_anterior(texto, a, &antes);
    if (es_letra_o_cifra(c)) break;
    if (c == '\n' || caracteres + 1 >= kCaracteresFinales) return false;
    a = antes;
  }
  if (lista.cuantas == 0) return false;
  if (finales != nullptr && !final_posible(texto, a, *finales)) return false;

  char ventana[kVentanaDeCuarenta];
  const std::string_view unidas = palabras_de_la_ventana(texto, a, letra_o_cifra_antes, ventana);
  return cola_de_palabras_en_lista(unidas, lista);
}

}  // namespace

std::optional<std::string> palabras_entre_tokens(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                 size_t i, size_t j) {
  const size_t desde = fichas[i].fin, hasta = fichas[j].inicio;
  if (hasta < desde || hay_salto(texto, desde, hasta)) return std::nullopt;
  const std::string_view hueco = texto.substr(desde, hasta - desde);
  size_t caracteres = 0;
  for (size_t p = 0; p < hueco.size(); ++caracteres) {
    if (caracteres + 1 >= kHuecoMaximo) return std::nullopt;
    leer_caracter(hueco, p, &p);
  }
  const std::string plegado = plegar_a_palabras(hueco);
  std::string unidas;
  for (const std::string_view w : trozos_sin_blancos(plegado)) {
    if (!unidas.empty()) unidas += ' ';
    unidas += w;
  }
  return unidas;
}

bool etiqueta_con_dos_puntos(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) {
  return etiqueta_con_dos_puntos(texto, fichas, i, datos::etiquetas_con_dos_puntos);
}

bool etiqueta_con_dos_puntos(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                             const ListaVelada& etiquetas) {
  return etiqueta_listada(texto, fichas, i, etiquetas) && !senales_de_peru(texto);
}

bool etiqueta_con_dos_puntos(const PasadaDeLasReglas& p, size_t i) {
  return etiqueta_listada(p.texto, p.palabras, i, datos::etiquetas_con_dos_puntos) && !senales_de_peru(p);
}

bool linea_sin_etiqueta_ajena(std::string_view texto, size_t a) {
  return linea_sin_etiqueta_ajena(texto, a, datos::enlaces_de_rotulo, datos::rotulos_ajenos_de_linea);
}

bool linea_sin_etiqueta_ajena(std::string_view texto, size_t a, const ListaVelada& enlaces,
                              const ListaVelada& etiquetas) {
  const size_t salto = texto.substr(0, a).rfind('\n');
  const size_t comienzo = salto == std::string_view::npos ? 0 : salto + 1;
  const std::string_view linea = texto.substr(comienzo, a - comienzo);

  std::vector<std::string_view> palabras;
  size_t ultima_letra = std::string_view::npos;  // end of the last letter of the line
  for (size_t p = 0; p < linea.size();) {
    size_t sig = 0;
    const char32_t c = leer_caracter(linea, p, &sig);
    if (es_letra(c)) ultima_letra = sig;
    if (!es_de_palabra_de_linea(c)) {
      p = sig;
      continue;
    }
    const size_t inicio = p;
    while (p < linea.size()) {
      size_t s = 0;
      const char32_t d = leer_caracter(linea, p, &s);
      if (!es_de_palabra_de_linea(d)) break;
      if (es_letra(d)) ultima_letra = s;
      p = s;
    }
    palabras.push_back(linea.substr(inicio, p - inicio));
  }
  if (palabras.empty()) return true;

  const auto enlace = [&](size_t k) { return en_lista_plegada(enlaces, palabras[k]); };
  size_t k = palabras.size();
  while (k > 0 && enlace(k - 1)) --k;
  if (k == 0) return true;  // only link words: no label
  --k;
  if (!en_lista_plegada(etiquetas, palabras[k])) return true;

  const std::string_view recortada = recortar_espacios(linea);
  const bool dos_puntos = (!recortada.empty() && recortada.back() == ':') ||
                          (ultima_letra != std::string_view::npos &&
                           linea.find(':', ultima_letra) != std::string_view::npos) ||
                          enlace(palabras.size() - 1);
  const bool enlace_antes = (k > 0 && enlace(k - 1)) || (k > 1 && igual_plegado(palabras[k - 1], "de") && enlace(k - 2));
  return dos_puntos || enlace_antes || k == 0;
}

bool credenciales_en_la_linea_anterior(std::string_view texto, size_t p) {
  size_t q = p;
  for (;;) {
    if (q == 0) return false;
    size_t antes = 0;
    const char32_t c = leer_caracter_anterior(texto, q, &antes);
    q = antes;
    if (c == '\n') break;
    if (!es_espacio(c)) return false;
  }
  const size_t salto = texto.substr(0, q).rfind('\n');
  const size_t comienzo = salto == std::string_view::npos ? 0 : salto + 1;
  const std::string plegada = plegar_a_palabras(texto.substr(comienzo, q - comienzo));
  for (const std::string_view w : trozos_sin_blancos(plegada))
    if (w == "credenciales" || w == "credencial") return true;
  return false;
}

std::vector<std::string> palabras_previas(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                          size_t n) {
  std::vector<std::string> previas;
  for (size_t k = 1; k <= n && k <= i; ++k) {
    if (hay_salto(texto, fichas[i - k].fin, fichas[i - k + 1].inicio)) break;
    previas.push_back(plegar_alfanumerico(texto_de_la_palabra(texto, fichas[i - k])));
  }
  return previas;
}

std::vector<PalabraPrevia> previas_en_dos_formas(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                 size_t i, size_t n) {
  std::vector<PalabraPrevia> previas;
  for (size_t k = 1; k <= n && k <= i; ++k) {
    if (hay_salto(texto, fichas[i - k].fin, fichas[i - k + 1].inicio)) break;
    const std::string_view w = texto_de_la_palabra(texto, fichas[i - k]);
    PalabraPrevia v{plegar_alfanumerico(w), {}};
    for (const char c : w)
      if (es_alfanumerico_ascii(c)) v.en_bruto.push_back(c);
    previas.push_back(std::move(v));
  }
  return previas;
}

bool palabra_previa_en_lista(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, size_t n,
                             const ListaVelada& lista) {
  for (const std::string& previa : palabras_previas(texto, fichas, i, n))
    if (buscar_en_lista_velada(lista, previa)) return true;
  return false;
}

bool ambas_palabras_entre_previas(std::span<const PalabraPrevia> previas, std::string_view a, std::string_view b) {
  bool hay_a = false, hay_b = false;
  for (const PalabraPrevia& v : previas) hay_a = hay_a || v.plegada == a, hay_b = hay_b || v.plegada == b;
  return hay_a && hay_b;
}

bool alguna_en_bruto_en_literales(std::span<const PalabraPrevia> previas,
                                  std::initializer_list<std::string_view> literales) {
  for (const PalabraPrevia& v : previas)
    for (const std::string_view l : literales)
      if (v.en_bruto == l) return true;
  return false;
}

bool tiene_caracter_ajeno_a_nombre(std::string_view w) noexcept {
  for (size_t q = 0; q < w.size();) {
    size_t sig = 0;
    const char32_t c = leer_caracter(w, q, &sig);
    q = sig;
    if ((c < 0x80 && (c | 0x20) >= 'a' && (c | 0x20) <= 'z') || (c >= 0x80 && es_letra(c))) continue;
    if (c == '\'' || c == '-' || c == '.' || c == 0x2019 || es_marca(c)) continue;
    return true;
  }
  return false;
}

bool palabra_siguiente_en_lista(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, size_t s,
                                size_t e, const ListaVelada& lista) {
  const size_t fin = fichas[i].fin;
  if (s != fin + 1 || texto[fin] != ' ') return false;
  return buscar_en_lista_velada(lista, plegar_alfanumerico(texto.substr(s, e - s))).has_value();
}

}  // namespace motor
