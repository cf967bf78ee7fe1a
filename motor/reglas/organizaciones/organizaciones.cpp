// The organisation recogniser: the word table of the text, then one walk over its words in
// which every word that opens a candidate (an upper-case first letter, or a lower-case one
// before a capital) is offered to the rules in a fixed order: a trade-mark sign after it, a
// holder named after a copyright year, a name closed by a legal form, a name of the
// built-in phrase tables. The first rule that accepts moves the walk past what it took;
// since a candidate that overlaps a span already in the list is dropped, that order is the
// rules' priority.

#include "motor/reglas/organizaciones/organizaciones.h"

#include "motor/comun/utf8.h"
#include "motor/reglas/organizaciones/palabras_de_organizacion.h"
#include "motor/texto/plegado.h"

namespace motor {

Apertura apertura_de(std::string_view palabra) noexcept {
  if (palabra.empty()) return Apertura::Ninguna;
  size_t sig;
  const char32_t primera = leer_caracter(palabra, 0, &sig);
  if (es_mayuscula_de_organizacion(primera)) return Apertura::Mayuscula;
  if (!es_minuscula_de_organizacion(primera) || sig >= palabra.size()) return Apertura::Ninguna;
  size_t tras;
  return es_mayuscula_de_organizacion(leer_caracter(palabra, sig, &tras)) ? Apertura::MayusculaInterior : Apertura::Ninguna;
}

void detectar_organizaciones(std::string_view texto, uint32_t idiomas, std::vector<Tramo>& tramos) {
  ReconocimientoDeOrganizaciones r(texto, idiomas, tramos);
  if (!r.interruptores.alguno() || r.palabras.size() < 2) return;
  for (size_t i = 0; i < r.palabras.size();) {
    const Apertura a = apertura_de(r.texto_de_palabra(i));
    if (a == Apertura::Ninguna) {
      ++i;
      continue;
    }
    std::optional<size_t> ultima = marca_registrada(r, i);
    if (!ultima) ultima = titular_de_derechos(r, i);
    if (!ultima) ultima = nombre_con_forma_juridica(r, i);
    if (!ultima && a == Apertura::Mayuscula) ultima = nombre_conocido(r, i);
    i = ultima ? *ultima + 1 : i + 1;
  }
}

}  // namespace motor
