// Folded lookups in the veiled word lists. The lists are written the way these lookups fold
// a word of the text (small letters, accents off), so a capitalised or accented word finds
// its entry without the list ever being unveiled to be searched.
//
// Two folds serve here. The plain one keeps every character that is no accent to drop:
// punctuation, digits and spaces stay in the key, so "s.l." and "sl" are different words.
// The word fold keeps only a-z and 0-9 and reads every other character as one space, then
// trims: it serves the lists whose words are written as plain words ("sa", "s l"), which are
// folded the same way once per process into a copy made at run time.
//
// These lookups run for nearly every capitalised word of every text: the key is folded into
// a fixed stack buffer and only a longer key takes the heap. A copy made at run time is
// masked like a built-in list, under a seed of its own, and every plain word that went into
// it is overwritten with zeros.
//
// Thread rule: the built-in lists are constant; a deferred copy is made once, under a
// one-time guard, and only read afterwards, so any thread may look up at any time.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/texto/velo.h"

namespace motor {

// A veiled list made at run time, owning the bytes, lengths and cache `lista` points at.
struct ListaVeladaPropia {
  std::unique_ptr<uint8_t[]> datos;
  std::unique_ptr<uint16_t[]> largos;
  CacheDeLista cache;
  ListaVelada lista{};
};

// A built-in list looked up by its word-folded form: the folded copy is made on the first
// lookup and kept for the process's life. Meant to live as a function-local static.
struct ListaPlegadaDiferida {
  explicit ListaPlegadaDiferida(const ListaVelada& f) noexcept : fuente(&f) {}
  ListaPlegadaDiferida(const ListaPlegadaDiferida&) = delete;
  ListaPlegadaDiferida& operator=(const ListaPlegadaDiferida&) = delete;

  const ListaVelada* fuente;
  std::once_flag guardia;
  std::unique_ptr<ListaVeladaPropia> propia;
  std::atomic<const ListaVelada*> copia{nullptr};  // published once `propia` is complete
};

// The lookup below once the text got past the list's shortest word and first letters.
bool buscar_plegado_en_lista_velada_filtrado(const ListaVelada& lista, std::string_view texto) noexcept;

// Whether the whole text, its combining marks dropped and every other character through
// `plegar_caracter`, is a word of the list. An empty text is the empty key. Folding never
// lengthens a character (marks vanish, Latin-1 letters shrink to one byte), so a text
// shorter than the shortest word cannot fold to one, and an ASCII letter folds to itself
// lowered: those two tests are inline, so the many texts they turn away cost no call.
inline bool buscar_plegado_en_lista_velada(const ListaVelada& lista, std::string_view texto) noexcept {
  if (texto.size() < lista.mas_corta) return false;
  if (!texto.empty()) {
    const unsigned letra = (static_cast<unsigned char>(texto[0]) | 0x20u) - 'a';
    if (letra < 26 && ((lista.iniciales >> letra) & 1u) == 0) return false;
  }
  return buscar_plegado_en_lista_velada_filtrado(lista, texto);
}

// Whether the text's word fold (a-z and 0-9 kept, every other character one space, trimmed)
// is a word of the holder's folded copy; makes the copy on first use.
bool buscar_plegado_en_lista_velada_de_registro(ListaPlegadaDiferida& diferida, std::string_view texto) noexcept;

// The exact lookup in a list made at run time; no folding.
bool buscar_en_lista_velada_de_registro(const ListaVelada& lista, std::string_view palabra) noexcept;

// `plegar_a_palabras` without the spaces at both ends.
std::string plegar_a_palabras_recortado(std::string_view texto);

// The same fold into the caller's buffer, for hot loops: a view into `destino`, or nothing
// when the fold needs more room than it has.
std::optional<std::string_view> plegar_a_palabras_recortado_en(std::string_view texto, std::span<char> destino) noexcept;

// Makes the holder's folded copy, if no thread has yet.
void construir_lista_plegada(ListaPlegadaDiferida& diferida);

// Masks the words into a list of their own, then overwrites every word of `palabras` with
// zeros (their lengths stay; the caller releases them).
std::unique_ptr<ListaVeladaPropia> velar_palabras(std::vector<std::string>& palabras);

// Whether the word folds to a-z only, at most 24 letters (`plegar_palabra_corta`), and the
// list holds that fold exactly.
bool buscar_palabra_corta_en_lista_velada(const ListaVelada& lista, std::string_view palabra) noexcept;

}  // namespace motor
