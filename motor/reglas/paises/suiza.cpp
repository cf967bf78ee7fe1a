#include "motor/reglas/paises/suiza.h"

#include <cstdint>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/datos/listas_veladas.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/velo.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"

namespace motor {
namespace {

struct Bloque {
  PasadaDeLasReglas& p;
  std::string_view texto;
  std::span<const TramoDePalabra> palabras;

  // `palabras` is the run's own word list.
  std::string_view palabra(size_t i) const { return pasada::palabra_en(p, i); }
  std::string_view hueco(size_t i, size_t j) const { return hueco_entre_palabras(texto, palabras[i], palabras[j]); }
  void empujar(size_t inicio, size_t fin, uint8_t categoria, uint8_t confianza) {
    p.tramos.push_back(Tramo{inicio, fin, categoria, confianza, 0});
  }
};

// ---- AHV number ----

void ahv(Bloque& b, size_t i) {
  const std::optional<paises::FormaDeAhv> forma = paises::forma_de_ahv(b.palabra(i));
  if (!forma || !forma->cifras.starts_with("756")) return;
  const TramoDePalabra w = b.palabras[i];
  if (pegado_a_alfanumerico(b.texto, w.inicio, w.fin)) return;
  const bool contexto = palabra_previa_en_lista(b.texto, b.palabras, i, 5, datos::contexto_ahv_suiza);
  if (paises::ahv_valido(forma->cifras)) {
    if (forma->con_puntos || contexto) b.empujar(w.inicio, w.fin, categoria::kChAhv, 2);
  } else if (contexto) {
    b.empujar(w.inicio, w.fin, categoria::kChAhv, 1);
  }
}

// ---- UID ----

bool es_sufijo_de_uid(std::string_view w) noexcept {
  return w == "HR" || w == "RC" || w == "TVA" || w == "IVA" || w == "MWST";
}

void uid(Bloque& b, size_t i) {
  const std::string_view w = b.palabra(i);
  // CHE-ddd.ddd.ddd
  if (w.size() != 15 || !w.starts_with("CHE-") || w[7] != '.' || w[11] != '.') return;
  std::string cifras;
  for (size_t q = 4; q < 15; ++q) {
    if (q == 7 || q == 11) continue;
    if (!es_cifra_ascii(w[q])) return;
    cifras.push_back(w[q]);
  }
  const TramoDePalabra p = b.palabras[i];
  if (pegado_a_alfanumerico(b.texto, p.inicio, p.fin)) return;
  size_t fin = p.fin;
  if (i + 1 < b.palabras.size() && b.hueco(i, i + 1) == " " && es_sufijo_de_uid(b.palabra(i + 1))) {
    fin = b.palabras[i + 1].fin;
    const std::string_view sufijo = b.palabra(i + 1);
    // "IVA." and "MWST." keep their full stop, which the word list leaves outside the word.
    if ((sufijo == "IVA" || sufijo == "MWST") && fin < b.texto.size() && b.texto[fin] == '.') ++fin;
  }
  const std::optional<int> control = paises::cifra_de_control_de_uid(std::string_view(cifras).substr(0, 8));
  const bool valida = control && *control == cifras[8] - '0';
  if (paises::contexto_suizo_antes(b.texto, b.palabras, i, 4, datos::contexto_uid_suiza))
    b.empujar(p.inicio, fin, categoria::kChUid, valida ? 2 : 1);
  else if (valida)
    b.empujar(p.inicio, fin, categoria::kChUid, 1);
}

// ---- CH and twelve digits ----

// One space, one "-", one no-break space or one narrow no-break space: the whole gap.
bool separador_de_grupos(std::string_view h) noexcept {
  return h == " " || h == "-" || h == "\xC2\xA0" || h == "\xE2\x80\xAF";
}

bool cifras_y_guiones(std::string_view w) noexcept {
  for (char c : w)
    if (!es_cifra_ascii(c) && c != '-') return false;
  return true;
}

void ch_y_doce_cifras(Bloque& b, size_t i) {
  const std::string_view w = b.palabra(i);
  if (w.size() < 2 || !w.starts_with("CH") || !cifras_y_guiones(w.substr(2))) return;
  size_t cuenta = cuantos_bytes(w.substr(2), es_cifra_ascii);
  size_t ultima = i;
  while (cuenta < 12 && ultima + 1 < b.palabras.size()) {
    const std::string_view s = b.palabra(ultima + 1);
    if (!separador_de_grupos(b.hueco(ultima, ultima + 1)) || s.empty() || !es_cifra_ascii(s[0]) || !cifras_y_guiones(s)) break;
    cuenta += cuantos_bytes(s, es_cifra_ascii);
    ++ultima;
  }
  if (cuenta != 12) return;
  const size_t inicio = b.palabras[i].inicio, fin = b.palabras[ultima].fin;
  const std::string_view candidato = b.texto.substr(inicio + 2, fin - inicio - 2);
  const size_t primera = candidato.find_first_of("0123456789");
  if (primera == std::string_view::npos || candidato[primera] == '0') return;
  if (pegado_a_alfanumerico(b.texto, inicio, fin)) return;

  std::vector<size_t> grupos;
  for (size_t q = 0; q < candidato.size();) {
    if (!es_cifra_ascii(candidato[q])) {
      ++q;
      continue;
    }
    const size_t a = q;
    while (q < candidato.size() && es_cifra_ascii(candidato[q])) ++q;
    grupos.push_back(q - a);
  }
  const bool contexto = paises::contexto_suizo_antes(b.texto, b.palabras, i, 4, datos::contexto_ch_doce_cifras_suiza);
  if (grupos.size() == 1 && es_cifra_ascii(candidato[0])) {
    b.empujar(inicio, fin, categoria::kChEgrid, contexto ? 2 : 1);
    return;
  }
  if (ultima + 1 < b.palabras.size() && separador_de_grupos(b.hueco(ultima, ultima + 1))) {
    const std::string_view siguiente = b.palabra(ultima + 1);
    if (!siguiente.empty() && es_cifra_ascii(siguiente[0])) return;  // the number goes on
  }
  if (contexto)
    b.empujar(inicio, fin, categoria::kChEgrid, 2);
  else if (grupos.size() == 3 && grupos[0] == 4 && grupos[1] == 4 && grupos[2] == 4)
    b.empujar(inicio, fin, categoria::kChEgrid, 1);
}

// ---- Canton code and digits ----

void codigo_de_dos_letras(Bloque& b, size_t i) {
  const ListaVelada& codigos = datos::codigos_de_dos_letras_suiza;
  const std::string_view w = b.palabra(i);
  std::string_view cifras;
  size_t fin = b.palabras[i].fin;
  if (w.size() <= 2 || !es_mayuscula_ascii(w[0]) || !es_mayuscula_ascii(w[1])) {
    // Only the code as a word of its own can fit, and only before a number: the words
    // around are read before the list is asked, the number's shape first when the run has it.
    if (i + 1 >= b.palabras.size()) return;
    if (b.p.formas.size() == b.p.palabras.size() &&
        (!forma_solo_de_cifras(b.p.formas[i + 1]) || b.p.formas[i + 1].largo > 6))
      return;
    const std::string_view h = b.hueco(i, i + 1);
    if (h != " " && h != "-" && h != ".") return;
    cifras = b.palabra(i + 1);
    if (cifras.empty() || cifras.size() > 6 || !solo_digitos(cifras, 0, cifras.size()) ||
        !buscar_en_lista_velada(codigos, w))
      return;
    fin = b.palabras[i + 1].fin;
  } else if (buscar_en_lista_velada(codigos, w)) {
    if (i + 1 >= b.palabras.size()) return;
    const std::string_view h = b.hueco(i, i + 1);
    if (h != " " && h != "-" && h != ".") return;
    cifras = b.palabra(i + 1);
    fin = b.palabras[i + 1].fin;
  } else {
    // The code glued to its digits ends with a digit: a word that does not, such as a code
    // with its letter after the digits, is let go before its two capitals are looked up.
    if (w.size() <= 2 || !es_mayuscula_ascii(w[0]) || !es_mayuscula_ascii(w[1]) || !es_cifra_ascii(w.back()) ||
        !buscar_en_lista_velada(codigos, w.substr(0, 2)))
      return;
    size_t q = 2;
    while (q < w.size() && (w[q] == '-' || w[q] == '.')) ++q;
    cifras = w.substr(q);
  }
  if (cifras.empty() || cifras.size() > 6 || !solo_digitos(cifras, 0, cifras.size())) return;
  const size_t inicio = b.palabras[i].inicio;
  if (pegado_a_alfanumerico(b.texto, inicio, fin)) return;
  if (paises::contexto_suizo_antes(b.texto, b.palabras, i, 5, datos::contexto_codigo_de_dos_letras_suiza))
    b.empujar(inicio, fin, categoria::kChMatricula, 2);
}

// ---- Postcode ----

void codigo_postal(Bloque& b, size_t i) {
  const std::string_view w = b.palabra(i);
  std::string_view codigo = w;
  if (w.size() >= 3 && w.starts_with("CH-"))
    codigo = w.substr(3);
  else if (w.size() != 4 || !solo_digitos(w, 0, 4) || w[0] == '0' ||  // the shape before the word before it
           !paises::contexto_suizo_antes(b.texto, b.palabras, i, 1, datos::antes_del_codigo_postal_suiza))
    return;
  if (codigo.size() != 4 || !solo_digitos(codigo, 0, 4) || codigo[0] == '0') return;
  const TramoDePalabra p = b.palabras[i];
  if (pegado_a_alfanumerico(b.texto, p.inicio, p.fin)) return;
  b.empujar(p.inicio, p.fin, categoria::kDireccion, 1);
}

}  // namespace

namespace paises {

std::optional<FormaDeAhv> forma_de_ahv(std::string_view w) {
  FormaDeAhv f;
  if (w.size() == 13) {
    if (!solo_digitos(w, 0, 13)) return std::nullopt;
    f.cifras = std::string(w);
    return f;
  }
  if (w.size() != 16 || w[3] != '.' || w[8] != '.' || w[13] != '.') return std::nullopt;
  for (size_t q = 0; q < 16; ++q) {
    if (q == 3 || q == 8 || q == 13) continue;
    if (!es_cifra_ascii(w[q])) return std::nullopt;
    f.cifras.push_back(w[q]);
  }
  f.con_puntos = true;
  return f;
}

bool ahv_valido(std::string_view trece) noexcept {
  if (trece.size() != 13 || !solo_digitos(trece, 0, 13) || !trece.starts_with("756")) return false;
  unsigned suma = 0;
  for (size_t q = 0; q < 12; ++q) suma += static_cast<unsigned>(trece[q] - '0') * (q % 2 == 0 ? 1u : 3u);
  return (10 - suma % 10) % 10 == static_cast<unsigned>(trece[12] - '0');
}

std::optional<int> cifra_de_control_de_uid(std::string_view ocho) noexcept {
  static constexpr int kPesos[8] = {5, 4, 3, 2, 7, 6, 5, 4};
  if (ocho.size() != 8 || !solo_digitos(ocho, 0, 8)) return std::nullopt;
  int suma = 0;
  for (size_t q = 0; q < 8; ++q) suma += (ocho[q] - '0') * kPesos[q];
  const int r = suma % 11;
  if (r == 1) return std::nullopt;
  return r == 0 ? 0 : 11 - r;
}

bool contexto_suizo_antes(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i, size_t n,
                          const ListaVelada& lista) {
  for (size_t k = 1; k <= n && k <= i; ++k) {
    if (!sin_salto_entre_palabras(texto, palabras, i - k, i - k + 1)) return false;
    const TramoDePalabra w = palabras[i - k];
    if (buscar_en_lista_velada(lista, texto.substr(w.inicio, w.fin - w.inicio))) return true;
  }
  return false;
}

}  // namespace paises

void suizos_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra) {
  Bloque b{pasada, pasada.texto, pasada.palabras};
  if (pasada.formas.size() != pasada.palabras.size() || pasada.formas[palabra].largo == 0) {
    ahv(b, palabra);
    uid(b, palabra);
    ch_y_doce_cifras(b, palabra);
    codigo_de_dos_letras(b, palabra);
    codigo_postal(b, palabra);
    return;
  }
  // Each check opens on the word's length or first byte: the cached shape answers those
  // before a call, and a check it rules out would push nothing. The canton code is an entry
  // of its list whichever way it is written, so its first byte opens one.
  const FormaDePalabra f = pasada.formas[palabra];
  const char primera = pasada.texto[pasada.palabras[palabra].inicio];
  const PrimerasDeLista& codigos = primeras_de_la_lista<datos::codigos_de_dos_letras_suiza>();
  const auto c = static_cast<unsigned char>(primera);
  // The AHV number is its thirteen digits, 756 first, alone or with three dots.
  if ((f.largo == 13 || f.largo == 16) && f.cifras == 13 && primera == '7') ahv(b, palabra);
  if (primera == 'C') {
    uid(b, palabra);
    ch_y_doce_cifras(b, palabra);
  }
  if (((codigos.bits[c / 64] >> (c % 64)) & 1) != 0) codigo_de_dos_letras(b, palabra);
  // Four digits count as a postcode only after a word of its list, taken as written: a word
  // whose first byte opens no entry rules it out before the list is asked.
  const auto previa_puede_anunciar_el_codigo = [&] {
    if (palabra == 0) return false;
    const TramoDePalabra previa = pasada.palabras[palabra - 1];
    if (previa.fin == previa.inicio) return true;
    const PrimerasDeLista& antes = primeras_de_la_lista<datos::antes_del_codigo_postal_suiza>();
    const auto p = static_cast<unsigned char>(pasada.texto[previa.inicio]);
    return ((antes.bits[p / 64] >> (p % 64)) & 1) != 0;
  };
  if (primera == 'C' || (f.largo == 4 && (f.rasgos & kRasgosDeLosBytes) == kRasgoCifra && primera != '0' &&
                         previa_puede_anunciar_el_codigo()))
    codigo_postal(b, palabra);
}

}  // namespace motor
