/*
 * Searches long list entries in a text, probes phrase tables at a token and compares folded
 * spellings. The long-entry search has two stages: one call records where the long entries lie,
 * and a later call with the same list unveils each in turn and stops at the first found. The
 * offsets mean nothing for another list.
 */
#include "motor/reglas/idiomas/pruebas_cortas_de_los_pases.h"

#include "motor/comun/utf8.h"
#include "motor/reglas/idiomas/frases_desde_token.h"

namespace motor {

bool contiene_palabra_entre_espacios(void* contexto, std::string_view entrada) noexcept {
  auto& c = *static_cast<PalabraEntreEspacios*>(contexto);
  // One context serves many entries in turn, so the answer of the call before must be cleared
  // first.
  c.encontrada = 0;
  if (entrada.empty()) return false;
  const std::string_view t = c.texto;
  // A hit inside a longer word does not end the search: in "la sedeX legale sede" the first "sede"
  // is followed by "X", and the last one matches.
  for (size_t p = t.find(entrada); p != std::string_view::npos; p = t.find(entrada, p + 1)) {
    const size_t fin = p + entrada.size();
    if ((p == 0 || t[p - 1] == ' ') && (fin == t.size() || t[fin] == ' ')) {
      c.encontrada = 1;
      return true;
    }
  }
  return false;
}

std::vector<EntradaLarga> entradas_largas_de_lista(const ListaVelada& lista) {
  constexpr size_t kPalabrasDeLaHuella = 3;
  constexpr size_t kLargoEnLaPila = 128;
  std::vector<EntradaLarga> largas;
  const std::span<const uint8_t> datos(lista.datos, lista.largo_total);
  EstadoDelVelo velo(lista.clave);
  uint64_t desde = 0;
  // `desde` moves on in the loop's own step, so a skipped entry still counts: after lengths 3, 12
  // and 14 the fourth starts at 29.
  for (uint64_t k = 0; k < lista.cuantas; desde += lista.largos[k], ++k) {
    size_t espacios = 0;
    // Longer entries are kept without being unveiled, as their length alone decides.
    if (lista.largos[k] <= kLargoEnLaPila) {
      desvelar_texto(
          velo, datos, desde, lista.largos[k],
          [](std::string_view entrada, void* n) {
            for (const char c : entrada) *static_cast<size_t*>(n) += c == ' ';
          },
          &espacios);
      // Words are counted by their spaces: two spaces make three words and are left out, three
      // make four and are kept.
      if (espacios < kPalabrasDeLaHuella) continue;
    }
    largas.push_back({desde, lista.largos[k]});
  }
  return largas;
}

bool alguna_entrada_larga_entre_espacios(const ListaVelada& lista, std::span<const EntradaLarga> largas,
                                         std::string_view texto) {
  if (largas.empty()) return false;
  const std::span<const uint8_t> datos(lista.datos, lista.largo_total);
  EstadoDelVelo velo(lista.clave);
  PalabraEntreEspacios contexto{texto};
  for (const EntradaLarga& e : largas) {
    desvelar_texto(
        velo, datos, e.desde, e.largo,
        [](std::string_view entrada, void* c) { contiene_palabra_entre_espacios(c, entrada); }, &contexto);
    // The lambda drops the callback's result, so the answer is read from the context.
    if (contexto.encontrada != 0) return true;
  }
  return false;
}

PruebaEnFicha probar_tabla_en_token(const TablaEnToken& contexto, size_t i) noexcept {
  if (contexto.catalogo == nullptr || contexto.tabla == nullptr) return {};
  // The member pointer picks the table out of this catalogue, which is why both pointers are
  // tested first.
  const TablaDeFrasesDeTokens& tabla = contexto.catalogo->*contexto.tabla;
  // With the entry filter the walk leaves the first-byte and pair filters to its caller; the
  // word whose next word opens no second word of the table is turned away before the walk.
  if (contexto.entradas != nullptr &&
      (i >= contexto.fichas.size() ||
       !token_pasa_los_filtros(tabla, texto_de_la_palabra(contexto.texto, contexto.fichas[i])) ||
       ninguna_frase_desde_token(*contexto.entradas, contexto.texto, contexto.fichas, i)))
    return {};
  const ContextoDeFrases frases{&tabla, contexto.texto, contexto.fichas, contexto.entradas};
  const FraseEncontrada f = frase_desde_token_con_tratamientos(frases, i);
  if (!f.encontrada) return {};
  return {true, f.siguiente};
}

bool igual_plegado_sin_puntos(std::string_view texto, std::string_view clave, bool sin_espacios) noexcept {
  size_t k = 0;
  for (size_t p = 0; p < texto.size();) {
    const char32_t c = leer_caracter(texto, p, &p);
    if (c == U'.' || es_marca(c)) continue;
    if (sin_espacios)
      while (k < clave.size() && clave[k] == ' ') ++k;
    // The key ran out while the text still has a character to match, as with "S.A." against "s".
    if (k >= clave.size()) return false;
    if (plegar_caracter(c) != leer_caracter(clave, k, &k)) return false;
  }
  // Skips spaces left at the key's end, so that "S." still spells "s  ".
  if (sin_espacios)
    while (k < clave.size() && clave[k] == ' ') ++k;
  return k == clave.size();
}

}  // namespace motor
