// The words before a candidate on its line, nearest first, in the two forms of
// `palabras_previas_con_bruto` (contexto_del_candidato.h): folded by `plegar_alfanumerico` for
// the lists and pairs, and the raw word's ASCII letters and digits for the acronyms that
// count only in capitals. The country recognisers ask these of most candidates they meet,
// so a plain ASCII word is folded into the record itself and nothing is allocated for it;
// only a longer word, or one with other characters, is folded into a string of its own.
//
// The record hands out views into itself: it is neither copied nor moved.
// Thread rule: a record belongs to the thread that made it.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "motor/reglas/paises/senales_de_pais.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {

class PreviasDeLaLinea {
 public:
  static constexpr size_t kMaximo = 6;

  // Up to n (at most kMaximo) words before word i, stopping at the first gap that holds a
  // line feed.
  PreviasDeLaLinea(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, size_t n) {
    for (size_t k = 1; k <= n && k <= i && k <= kMaximo; ++k) {
      const size_t desde = fichas[i - k].fin, hasta = fichas[i - k + 1].inicio;
      if (hasta > desde && std::memchr(texto.data() + desde, '\n', hasta - desde) != nullptr) break;
      Previa& w = palabras_[cuantas_++];
      w.bruta = texto_de_la_palabra(texto, fichas[i - k]);
      if (w.bruta.size() <= kCorta && todos_los_bytes(w.bruta, es_ascii)) {
        // Through the fold an ASCII character stays only as a lower-case letter or a digit.
        size_t largo = 0;
        for (const char c : w.bruta)
          if (es_alfanumerico_ascii(c)) w.corta[largo++] = a_minuscula_ascii(c);
        w.plegada = std::string_view(w.corta, largo);
      } else {
        w.propia = plegar_alfanumerico(w.bruta);
        w.plegada = w.propia;
      }
    }
  }
  PreviasDeLaLinea(const PreviasDeLaLinea&) = delete;
  PreviasDeLaLinea& operator=(const PreviasDeLaLinea&) = delete;

  size_t size() const noexcept { return cuantas_; }
  bool empty() const noexcept { return cuantas_ == 0; }
  std::string_view plegada(size_t k) const noexcept { return palabras_[k].plegada; }

  // Whether the ASCII letters and digits of word k, with their case, are `literal`.
  bool en_bruto_es(size_t k, std::string_view literal) const noexcept {
    size_t j = 0;
    for (const char c : palabras_[k].bruta) {
      if (!es_alfanumerico_ascii(c)) continue;
      if (j == literal.size() || literal[j] != c) return false;
      ++j;
    }
    return j == literal.size();
  }

  // Whether some word, in its raw form, is one of the literals.
  bool alguna_en_bruto(std::initializer_list<std::string_view> literales) const noexcept {
    for (size_t k = 0; k < cuantas_; ++k)
      for (const std::string_view l : literales)
        if (en_bruto_es(k, l)) return true;
    return false;
  }

  // Whether some non-empty folded word is an entry of the list.
  bool alguna_plegada_en(const ListaVelada& lista) const noexcept {
    for (size_t k = 0; k < cuantas_; ++k)
      if (es_entrada_de_lista(lista, palabras_[k].plegada)) return true;
    return false;
  }

  // Whether some folded word, the empty one too, is an entry of the list.
  bool alguna_en_lista(const ListaVelada& lista) const noexcept {
    for (size_t k = 0; k < cuantas_; ++k)
      if (buscar_en_lista_velada(lista, palabras_[k].plegada)) return true;
    return false;
  }

  // Whether some folded word is `palabra`.
  bool presente(std::string_view palabra) const noexcept {
    for (size_t k = 0; k < cuantas_; ++k)
      if (palabras_[k].plegada == palabra) return true;
    return false;
  }

 private:
  static constexpr size_t kCorta = 32;
  struct Previa {
    std::string_view bruta;
    std::string_view plegada;
    char corta[kCorta];
    std::string propia;
  };
  Previa palabras_[kMaximo];
  size_t cuantas_ = 0;
};

}  // namespace motor
