#include "motor/reglas/paises/senales_de_pais.h"

#include <algorithm>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/velo.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// Whether the prefix stands somewhere followed by a separator (space, "(" or "-") and then
// a digit, or also "(" when `parentesis_tras_separador`: "+32 (0)2 ...", "+43-1-...".
bool prefijo_con_separador(std::string_view texto, std::string_view prefijo, bool parentesis_tras_separador) noexcept {
  for (size_t p = texto.find(prefijo); p != std::string_view::npos; p = texto.find(prefijo, p + 1)) {
    const size_t tras = p + prefijo.size();
    if (tras + 2 > texto.size()) continue;
    const char separador = texto[tras], siguiente = texto[tras + 1];
    if (separador != ' ' && separador != '(' && separador != '-') continue;
    if ((siguiente >= '0' && siguiente <= '9') || (parentesis_tras_separador && siguiente == '(')) return true;
  }
  return false;
}

bool contiene_alguno(std::string_view texto, std::initializer_list<std::string_view> literales) noexcept {
  return std::any_of(literales.begin(), literales.end(),
                     [&](std::string_view l) { return texto.find(l) != std::string_view::npos; });
}


constexpr size_t kPalabraCorta = 32;

// Which pairs of first two bytes the entries of a list begin with (a-z, 0-9, or any other
// byte as one class), read once per list: a plain ASCII word that begins with no such pair
// is no entry, and is not looked up.
class DosPrimeras {
 public:
  explicit DosPrimeras(const ListaVelada& lista) {
    alguna_entrada_velada(lista, [&](std::string_view e) {
      if (e.size() >= 2) marcar(clase(e[0]), clase(e[1]));
      return false;
    });
  }
  bool posible(char a, char b) const noexcept {
    const size_t k = clase(a) * kClases + clase(b);
    return (bits_[k / 64] >> (k % 64)) & 1;
  }

 private:
  static constexpr size_t kClases = 37;
  static size_t clase(char c) noexcept {
    if (c >= 'a' && c <= 'z') return static_cast<size_t>(c - 'a');
    if (c >= '0' && c <= '9') return 26 + static_cast<size_t>(c - '0');
    return 36;
  }
  void marcar(size_t a, size_t b) noexcept {
    const size_t k = a * kClases + b;
    bits_[k / 64] |= uint64_t{1} << (k % 64);
  }
  uint64_t bits_[(kClases * kClases + 63) / 64] = {};
};

template <const ListaVelada& lista>
const DosPrimeras& dos_primeras() {
  static const DosPrimeras d(lista);
  return d;
}

// The word scan of the signals that fold with `plegar_alfanumerico`; bounds in bytes.
bool palabra_de_la_lista(std::string_view texto, const ListaVelada& lista, const DosPrimeras& primeras, size_t minimo,
                         size_t maximo) {
  return alguna_palabra(texto, [&](size_t inicio, size_t fin, size_t caracteres) {
    const size_t largo = fin - inicio;
    if (largo < minimo || largo > maximo) return false;
    // An ASCII letter first stays first, in lower case, when the word is folded: a word that
    // no entry begins with as it does is not folded at all.
    const char primera = texto[inicio];
    if (es_letra_ascii(primera) && ((lista.iniciales >> ((primera | 0x20) - 'a')) & 1u) == 0) return false;
    const std::string_view w = texto.substr(inicio, largo);
    if (caracteres == largo && largo <= kPalabraCorta) {
      // Plain ASCII letters and digits fold to themselves in lower case: no string is made.
      if (largo >= 2 && !primeras.posible(a_minuscula_ascii(w[0]), a_minuscula_ascii(w[1]))) return false;
      char plegada[kPalabraCorta];
      for (size_t k = 0; k < largo; ++k) plegada[k] = a_minuscula_ascii(w[k]);
      return buscar_en_lista_velada(lista, std::string_view(plegada, largo)).has_value();
    }
    return buscar_en_lista_velada(lista, plegar_alfanumerico(w)).has_value();
  });
}

// The signals made of plain literals and the word scan.
template <const ListaVelada& lista>
bool senal_de_literales_y_palabras(std::string_view texto, std::initializer_list<std::string_view> literales,
                                   size_t minimo, size_t maximo) {
  return contiene_alguno(texto, literales) ||
         palabra_de_la_lista(texto, lista, dos_primeras<lista>(), minimo, maximo);
}

// The signals whose telephone prefix must be followed by a separator and a digit.
template <const ListaVelada& lista>
bool senal_de_prefijo_y_palabras(std::string_view texto, std::string_view prefijo, bool parentesis_tras_separador,
                                 size_t minimo, size_t maximo) {
  return prefijo_con_separador(texto, prefijo, parentesis_tras_separador) ||
         palabra_de_la_lista(texto, lista, dos_primeras<lista>(), minimo, maximo);
}

}  // namespace

// The country rules and the character tests of the packs fold identically; one routine.
std::string plegar_alfanumerico(std::string_view texto) { return plegar_a_letras_y_cifras_ascii(texto); }

bool senales_de_nueva_zelanda(std::string_view texto) {
  return senal_de_literales_y_palabras<datos::senales_nueva_zelanda>(texto, {"+64 ", "NZ$"}, 3, 12);
}

bool senales_de_singapur(std::string_view texto) {
  return senal_de_literales_y_palabras<datos::senales_singapur>(texto, {"+65 ", "S$"}, 3, 13);
}

bool senales_de_monaco(std::string_view texto) {
  return senal_de_literales_y_palabras<datos::senales_monaco>(texto, {"+377", "00 377", "Monte-Carlo"}, 4, 12);
}

bool senales_de_belgica(std::string_view texto) {
  return senal_de_prefijo_y_palabras<datos::senales_belgica>(texto, "+32", true, 3, 13);
}

bool senales_de_canada(std::string_view texto) {
  return senal_de_literales_y_palabras<datos::senales_canada>(texto, {}, 4, 12);
}

bool senales_de_austria(std::string_view texto) {
  return senal_de_prefijo_y_palabras<datos::senales_austria>(texto, "+43", false, 3, 20);
}

bool senales_de_luxemburgo(std::string_view texto) {
  return senal_de_literales_y_palabras<datos::senales_luxemburgo>(texto, {"+352", "00352", "Grand-Duch\xC3\xA9"}, 4, 15);
}

bool senales_de_peru(std::string_view texto) {
  return alguna_palabra(texto, [&](size_t inicio, size_t fin, size_t caracteres) {
    if (caracteres < 4 || caracteres > 9) return false;
    const std::string_view palabra = texto.substr(inicio, fin - inicio);
    if (buscar_plegado_en_lista_velada(datos::senales_peru, palabra)) return true;
    size_t siguiente = 0;
    return es_caracter_mayuscula(leer_caracter(palabra, 0, &siguiente)) &&
           buscar_plegado_en_lista_velada(datos::senales_peru_con_mayuscula, palabra);
  });
}

bool senales_de_irlanda(std::string_view texto) {
  return texto.find("+353") != std::string_view::npos || alguna_palabra(texto, [&](size_t inicio, size_t fin, size_t) {
           if (fin - inicio < 3 || fin - inicio > 10) return false;
           return buscar_en_lista_velada(datos::senales_irlanda, plegar_texto_simple(texto.substr(inicio, fin - inicio)))
               .has_value();
         });
}

bool senales_de_costa_rica(std::string_view texto) {
  // "\u20A1" is the colon sign.
  return senal_de_literales_y_palabras<datos::senales_costa_rica>(texto, {"+506", "\xE2\x82\xA1"}, 4, 14);
}

bool senales_de_panama(std::string_view texto) {
  return contiene_alguno(texto, {"B/.", "+507"}) || alguna_palabra(texto, [&](size_t inicio, size_t fin, size_t caracteres) {
           return caracteres >= 4 && caracteres <= 10 &&
                  buscar_plegado_en_lista_velada(datos::senales_panama, texto.substr(inicio, fin - inicio));
         });
}

bool senales_de_uruguay(std::string_view texto) {
  return alguna_palabra(texto, [&](size_t inicio, size_t fin, size_t caracteres) {
    return caracteres >= 4 && caracteres <= 10 &&
           buscar_plegado_en_lista_velada(datos::senales_uruguay, texto.substr(inicio, fin - inicio));
  });
}

bool senales_de_nueva_zelanda(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kNuevaZelanda, [&] { return senales_de_nueva_zelanda(p.texto); });
}
bool senales_de_singapur(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kSingapur, [&] { return senales_de_singapur(p.texto); });
}
bool senales_de_monaco(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kMonaco, [&] { return senales_de_monaco(p.texto); });
}
bool senales_de_belgica(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kBelgica, [&] { return senales_de_belgica(p.texto); });
}
bool senales_de_canada(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kCanada, [&] { return senales_de_canada(p.texto); });
}
bool senales_de_austria(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kAustria, [&] { return senales_de_austria(p.texto); });
}
bool senales_de_luxemburgo(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kLuxemburgo, [&] { return senales_de_luxemburgo(p.texto); });
}
bool senales_de_peru(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kPeru, [&] { return senales_de_peru(p.texto); });
}
bool senales_de_irlanda(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kIrlanda, [&] { return senales_de_irlanda(p.texto); });
}
bool senales_de_costa_rica(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kCostaRica, [&] { return senales_de_costa_rica(p.texto); });
}
bool senales_de_panama(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kPanama, [&] { return senales_de_panama(p.texto); });
}
bool senales_de_uruguay(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kUruguay, [&] { return senales_de_uruguay(p.texto); });
}

}  // namespace motor
