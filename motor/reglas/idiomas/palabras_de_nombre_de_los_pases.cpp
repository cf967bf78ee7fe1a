#include "motor/reglas/idiomas/palabras_de_nombre_de_los_pases.h"

#include <bit>
#include <cstring>
#include <iterator>

#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/reglas/idiomas/frases_desde_token.h"
#include "motor/reglas/idiomas/pruebas_del_pase_aleman.h"
#include "motor/texto/huellas.h"
#include "motor/texto/letras_ascii.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

namespace {

// A name word's key (`plegar_a_palabras`, trimmed): folded into the stack buffer, and only a
// word too long for it pays for a string of its own.
struct ClaveDePalabra {
  char corta[64];
  std::string larga;
  std::string_view clave;
  explicit ClaveDePalabra(std::string_view palabra) {
    if (const std::optional<std::string_view> r = plegar_a_palabras_recortado_en(palabra, corta)) {
      clave = *r;
    } else {
      larga = plegar_a_palabras_recortado(palabra);
      clave = larga;
    }
  }
  ClaveDePalabra(const ClaveDePalabra&) = delete;
  ClaveDePalabra& operator=(const ClaveDePalabra&) = delete;
};

// Whether the key lies in none of the pass's sets.
bool clave_fuera_de_los_conjuntos(std::string_view clave, const VocabularioDelPase& vocabulario) noexcept {
  // The sets of one catalogue mostly share their seed: the key's fingerprint is worked out
  // again only for a set whose seed differs from the last one's.
  uint64_t semilla = 0, huella = 0;
  bool hecha = false;
  for (size_t k = 0; k < std::size(vocabulario.conjuntos); ++k) {
    const ConjuntoDeHuellas& c = vocabulario.conjuntos[k];
    if (c.huellas.cuantos == 0) continue;
    if (!hecha || c.semilla != semilla) {
      semilla = c.semilla;
      const VocabularioDelPase::Inicio& inicio = vocabulario.inicios[k];
      huella = seguir_huella(inicio.semilla == semilla ? inicio.estado : inicio_sembrado(semilla), clave);
      hecha = true;
    }
    if (vocabulario.filtros != nullptr && !vocabulario.filtros[k].puede(huella)) continue;
    if (huella_en_tabla(c.huellas.vista(), huella)) return false;
  }
  return true;
}

// `es_palabra_comun_indexada` as a yes or no. The table holds a few dozen words, so the bit
// of its fingerprint's top bits turns nearly every name word away before the bisection.
bool comun_indexada(std::string_view palabra) noexcept {
  // An ASCII word is hashed byte for byte, A-Z lowered: where no entry has its length and its
  // lowered first byte, it is none, told before the hash.
  const ResumenDeHuellas& resumen = datos::resumen_de_huellas_de_palabras_comunes_indexadas;
  if (!palabra.empty() && !resumen.puede(palabra.size(), static_cast<unsigned char>(a_minuscula_ascii(palabra[0])))) {
    unsigned char bytes = 0;
    for (const char c : palabra) bytes |= static_cast<unsigned char>(c);
    if (bytes < 0x80) return false;
  }
  const TablaDeHuellas& tabla = datos::huellas_de_palabras_comunes_indexadas;
  return huella_filtrada_en_tabla(tabla, filtro_de_la_tabla<datos::huellas_de_palabras_comunes_indexadas>(),
                                  huella_de_palabra_desde(tabla.inicio, palabra));
}

// The key of a word of one to eight ASCII letters and digits, written into `destino` as
// `plegar_a_palabras_recortado_en` writes it (its bytes, A-Z lowered); none for any other
// word. Those bytes are also the word's fold for the veiled lists and for the fingerprint
// tables, so the tests of such a word, as most name words are, fold it once for all.
std::optional<std::string_view> clave_alfanumerica_corta(std::string_view palabra, std::span<char> destino) noexcept {
  const size_t n = palabra.size();
  if (std::endian::native != std::endian::little || n == 0 || n > 8 || n > destino.size()) return std::nullopt;
  constexpr uint64_t kAltos = 0x8080808080808080ULL;
  const uint64_t ocho = bytes_en_palabra(palabra.data(), n);
  if ((ocho & kAltos) != 0) return std::nullopt;
  const uint64_t bajos = minusculas_de_ocho_ascii(ocho);
  const uint64_t usados = n == 8 ? kAltos : kAltos & ((uint64_t{1} << (8 * n)) - 1);
  if (((ascii_entre(bajos, 'a', 'z') | ascii_entre(bajos, '0', '9')) & usados) != usados) return std::nullopt;
  std::memcpy(destino.data(), &bajos, n);
  return std::string_view(destino.data(), n);
}

// `comun_indexada` of a word whose fold is `clave`, a key of clave_alfanumerica_corta.
bool comun_indexada_plegada(std::string_view clave) noexcept {
  if (!datos::resumen_de_huellas_de_palabras_comunes_indexadas.puede(clave.size(), static_cast<unsigned char>(clave[0])))
    return false;
  const TablaDeHuellas& tabla = datos::huellas_de_palabras_comunes_indexadas;
  return huella_filtrada_en_tabla(tabla, filtro_de_la_tabla<datos::huellas_de_palabras_comunes_indexadas>(),
                                  seguir_huella(tabla.inicio, clave));
}

// Fixed table 2 asked with one word, as `buscar_en_tabla_fija` reads it: only its phrases of
// one word (or none) can open it. Its seed's state is worked out once, and a bit of its
// fingerprints' top bits turns most words away before the bisection.
struct AperturasDeOrganizacion {
  TablaDeHuellas tabla;
  FiltroDeBitsAltos filtro;
  bool con_una = false, con_ninguna = false;
  AperturasDeOrganizacion(const TablaFijaDeFrases& t) noexcept
      : tabla{t.huellas, t.cuantas, t.semilla, inicio_sembrado(t.semilla)}, filtro(tabla) {
    for (size_t k = 0; k < t.cuantos_largos; ++k) {
      con_una = con_una || t.largos[k] == 1;
      con_ninguna = con_ninguna || t.largos[k] == 0;
    }
  }
  bool en(uint64_t h) const noexcept { return huella_filtrada_en_tabla(tabla, filtro, h); }
};

bool abre_nombre_de_organizacion(std::string_view clave) noexcept {
  static const AperturasDeOrganizacion aperturas(tabla_fija(2));
  return (aperturas.con_una && aperturas.en(seguir_huella(aperturas.tabla.inicio, clave))) ||
         (aperturas.con_ninguna && aperturas.en(aperturas.tabla.inicio));
}

}  // namespace

VocabularioDelPase vocabulario_con_inicios(const ConjuntoDeHuellas& primero, const ConjuntoDeHuellas& segundo,
                                           const ConjuntoDeHuellas& tercero) noexcept {
  VocabularioDelPase vocabulario;
  vocabulario.conjuntos[0] = primero;
  vocabulario.conjuntos[1] = segundo;
  vocabulario.conjuntos[2] = tercero;
  for (size_t k = 0; k < std::size(vocabulario.conjuntos); ++k) {
    const uint64_t semilla = vocabulario.conjuntos[k].semilla;
    vocabulario.inicios[k] = {semilla, inicio_sembrado(semilla)};
  }
  return vocabulario;
}

bool fuera_del_vocabulario(std::string_view palabra, const VocabularioDelPase& vocabulario) noexcept {
  if (buscar_plegado_en_lista_velada(datos::vocabulario_que_no_es_nombre, palabra)) return false;
  if (comun_indexada(palabra)) return false;
  const ClaveDePalabra k(palabra);
  return clave_fuera_de_los_conjuntos(k.clave, vocabulario);
}

bool fuera_del_vocabulario(std::string_view palabra, const VocabularioDelPase& vocabulario, std::span<char> destino,
                           std::optional<std::string_view>& clave) noexcept {
  if (const std::optional<std::string_view> corta = clave_alfanumerica_corta(palabra, destino)) {
    if (buscar_en_lista_velada(datos::vocabulario_que_no_es_nombre, *corta).has_value()) return false;
    if (comun_indexada_plegada(*corta)) return false;
    clave = *corta;
    return clave_fuera_de_los_conjuntos(*corta, vocabulario);
  }
  if (buscar_plegado_en_lista_velada(datos::vocabulario_que_no_es_nombre, palabra)) return false;
  if (comun_indexada(palabra)) return false;
  if (const std::optional<std::string_view> r = plegar_a_palabras_recortado_en(palabra, destino)) {
    clave = *r;
    return clave_fuera_de_los_conjuntos(*r, vocabulario);
  }
  const ClaveDePalabra k(palabra);
  return clave_fuera_de_los_conjuntos(k.clave, vocabulario);
}

bool es_palabra_de_nombre_aleman(const EntornoDeNombreAleman& entorno, std::string_view palabra) noexcept {
  if (termina_en_terminacion_fija(palabra)) return false;
  static const VocabularioDelPase kVacio{};
  return fuera_del_vocabulario(palabra, entorno.vocabulario ? *entorno.vocabulario : kVacio);
}

bool inicial_seguida_de_apellido(const ContextoDeToken& contexto, size_t inicio, size_t fin) noexcept {
  const size_t tras = contexto.fichas[contexto.actual].fin;
  if (inicio < tras || !coincide_con_espacios_flexibles(tramo_del_texto(contexto.texto, tras, inicio), ". "))
    return false;
  const std::string_view apellido = tramo_del_texto(contexto.texto, inicio, fin);
  return es_palabra_capitalizada(apellido) && !es_palabra_comun(apellido);
}

bool es_palabra_de_lista_velada(std::string_view palabra, const ListaVelada& lista) noexcept {
  return buscar_plegado_en_lista_velada(lista, palabra);
}

bool frase_en_el_token(const ContextoDeToken& contexto, const TablaDeFrasesDeTokens& tabla) noexcept {
  return frase_desde_token_con_tratamientos({&tabla, contexto.texto, contexto.fichas}, contexto.actual).encontrada;
}

std::optional<TramoDePalabra> token_siguiente_unido(std::optional<TramoDePalabra> ficha,
                                                    const ContextoDeToken& contexto) noexcept {
  const size_t tras = contexto.fichas[contexto.actual].fin;
  if (!ficha || ficha->inicio < tras) return std::nullopt;
  if (!coincide_con_espacios_flexibles(tramo_del_texto(contexto.texto, tras, ficha->inicio), " ")) return std::nullopt;
  return ficha;
}

bool probar_token_con_predicado(const PredicadoConEntorno& predicado, std::string_view texto, size_t inicio,
                                size_t fin) noexcept {
  return predicado.llamar(predicado.entorno, tramo_del_texto(texto, inicio, fin));
}

bool empieza_nombre_de_organizacion(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) {
  const ClaveDePalabra clave(texto_de_la_palabra(texto, fichas[k]));
  return abre_nombre_de_organizacion(clave.clave);
}

bool empieza_nombre_de_organizacion(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k,
                                    std::optional<std::string_view> clave) {
  if (!clave) return empieza_nombre_de_organizacion(texto, fichas, k);
  return abre_nombre_de_organizacion(*clave);
}

}  // namespace motor
