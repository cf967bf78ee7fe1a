/*
 * Answers membership questions about single words and short texts from constant lists, and finds
 * where a title that starts at a given token ends. Two of the name predicates share one lookup in
 * the short title table and the title fingerprints, while the third relies on the title test that
 * drops full stops. The comparisons against plain and veiled word lists share one byte-by-byte
 * equality, and the post-nominal test is the chain test run on a chain of one source.
 */
#include "motor/reglas/idiomas/palabras_del_pase_ingles.h"

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/reglas/idiomas/frases_desde_token.h"
#include "motor/reglas/idiomas/palabras_de_nombre_de_los_pases.h"
#include "motor/reglas/reconocedores/acronimos.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

bool en_tablas_de_tratamientos(std::string_view palabra) noexcept {
  return en_tabla_breve_de_tratamientos(palabra) || palabra_en_tabla(datos::huellas_de_tratamientos, palabra);
}

bool iguales_sin_mayusculas(std::string_view a, std::string_view b) noexcept {
  // Equal sizes keep `b[k]` in range below, and they rule out prefixes.
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (a_minuscula_ascii(a[k]) != a_minuscula_ascii(b[k])) return false;
  return true;
}

}  // namespace

bool no_es_tratamiento_por_huella(const void*, std::string_view palabra) noexcept {
  return !en_tablas_de_tratamientos(palabra);
}

bool no_es_tratamiento_ni_de_lista(const void*, std::string_view palabra) {
  return !es_tratamiento(palabra) && !buscar_plegado_en_lista_velada(datos::destinatarios_genericos_en, palabra);
}

bool palabra_de_nombre_admitida_en_ingles(const void* contexto, std::string_view palabra) {
  // These refusals hold whatever the vocabulary says, so a title is turned away even when no word
  // set of the pass contains it.
  if (en_tablas_de_tratamientos(palabra) || buscar_plegado_en_lista_velada(datos::nunca_nombre_en, palabra))
    return false;
  // Stands in for a null context; being static, it is made once and outlives each call.
  static const VocabularioDelPase kVacio{};
  const auto* v = static_cast<const VocabularioDelPase*>(contexto);
  return fuera_del_vocabulario(palabra, v != nullptr ? *v : kVacio);
}

TratamientoEnToken tratamiento_ingles_en_token(const ContextoDeTratamientosIngleses& c, size_t i) noexcept {
  if (i >= c.fichas.size()) return {false, i};
  // A hit here ends the search at i + 1, so a longer phrase that opens with the same word is not
  // tried.
  if (en_tabla_breve_de_tratamientos(texto_de_la_palabra(c.texto, c.fichas[i]))) return {true, i + 1};
  for (const TablaDeFrasesDeTokens* tabla : c.tablas) {
    // Slots the caller did not fill are null and are skipped.
    if (tabla == nullptr) continue;
    if (const auto siguiente = probar_frase_desde_token(ContextoDeFrases{tabla, c.texto, c.fichas}, i))
      return {true, *siguiente};
  }
  return {false, i};
}

namespace {

bool es_comun(std::string_view w) noexcept { return es_palabra_comun(w) || es_palabra_comun_indexada(w).has_value(); }

}  // namespace

bool tiene_palabra_no_comun(std::string_view texto) {
  const std::vector<std::string_view> palabras = trozos_sin_blancos(texto);
  if (palabras.empty()) return false;
  if (palabras.size() == 1) {
    size_t alfanumericos = 0;
    // `leer_caracter` moves p on, so this counts characters, not bytes: "Zq" gives 2 and fails,
    // "Zqx" gives 3.
    for (size_t p = 0; p < palabras[0].size();) alfanumericos += es_letra_o_cifra(leer_caracter(palabras[0], p, &p));
    return alfanumericos >= 3 && !es_comun(palabras[0]);
  }
  for (const std::string_view w : palabras)
    if (!es_comun(w)) return true;
  return false;
}

bool es_palabra_de_lista_sin_mayusculas(CadenaDeListas cadena, std::string_view palabra) {
  for (const FuenteDePalabras& fuente : cadena) {
    // A null `velada` marks a plain source; when it is set, `palabras` is not read.
    if (fuente.velada == nullptr) {
      for (const std::string_view w : fuente.palabras)
        if (iguales_sin_mayusculas(w, palabra)) return true;
      continue;
    }
    const ListaVelada& l = *fuente.velada;
    // Equality needs the same number of bytes, so a word outside the list's range of lengths is
    // refused without unveiling an entry.
    if (palabra.size() < l.mas_corta || palabra.size() > l.mas_larga) continue;
    // Each entry is unveiled alone into scratch that is wiped as soon as it was compared.
    if (alguna_entrada_velada(l, [&](std::string_view entrada) { return iguales_sin_mayusculas(entrada, palabra); }))
      return true;
  }
  return false;
}

bool es_palabra_de_lista_velada_sin_mayusculas(std::string_view palabra) {
  const FuenteDePalabras fuente{{}, &datos::posnominales_en};
  return es_palabra_de_lista_sin_mayusculas({&fuente, 1}, palabra);
}

bool es_abreviatura_de_dos_letras_de_lista(std::span<const std::string_view> lista, std::string_view texto) noexcept {
  // The size is in bytes: one accented letter of two bytes passes this test too.
  if (texto.size() != 2) return false;
  for (const std::string_view w : lista)
    if (w.size() == 2 && iguales_sin_mayusculas(w, texto)) return true;
  return false;
}

}  // namespace motor
