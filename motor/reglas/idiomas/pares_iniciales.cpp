/*
 * Gathers the opening pairs of all the lists' entries into one shared table of bits.
 */
#include "motor/reglas/idiomas/pares_iniciales.h"

#include "motor/texto/plegado.h"
#include "motor/texto/velo.h"

namespace motor {

ParesIniciales::ParesIniciales(std::initializer_list<const ListaVelada*> listas) {
  for (const ListaVelada* lista : listas)
    alguna_entrada_velada(*lista, [this](std::string_view e) {
      const char a = e.size() >= 2 ? a_minuscula_ascii(e[0]) : 0, b = e.size() >= 2 ? a_minuscula_ascii(e[1]) : 0;
      if (a < 'a' || a > 'z' || b < 'a' || b > 'z') todos_ = true;
      else bits_[static_cast<unsigned>(a - 'a')] |= uint32_t{1} << (b - 'a');
      // Answering false keeps the walk going to the last entry; "herr" sets bit 4 of row 7.
      return false;
    });
}

}  // namespace motor
