#include "motor/reglas/reconocedores/letras_del_texto.h"

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"
#include "motor/texto/tramos_por_bloques.h"

namespace motor {

std::vector<LetrasDelTexto> letras_del_texto(std::string_view texto) {
  std::vector<LetrasDelTexto> letras;
  // A word and its gap take six bytes or more in most texts, and fewer where the lines are
  // short records: room for one every four bytes, whose unwritten pages are never touched,
  // spares those the regrowth copy of the whole list.
  letras.reserve(texto.size() / 4 + 1);
  const auto anadir = [&](size_t inicio, size_t fin) {
    letras.push_back({static_cast<uint32_t>(inicio), static_cast<uint32_t>(fin)});
  };
#if defined(__SSE2__)
  recorrer_tramos_por_bloques(
      texto, [](__m128i x) { return letras_ascii_de_dieciseis(x); },
      [](char32_t c, bool anterior) { return es_marca(c) ? anterior : es_letra(c); }, anadir);
#else
  for (const TramoDePalabra& p : palabras_de_letras(texto)) anadir(p.inicio, p.fin);
#endif
  return letras;
}

}  // namespace motor
