#include "motor/reglas/paises/senales_de_pais.h"

#include <algorithm>
#include <cstdint>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/texto/formas_de_palabras.h"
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
// byte as one class), and at which lengths, read once per list: a plain ASCII word that
// begins with no such pair, or has no length an entry of its pair has, is no entry, and is
// not looked up. Most words of a text open some entry's pair ("th", "ca") at a length none
// of them has.
class DosPrimeras {
 public:
  explicit DosPrimeras(const ListaVelada& lista) {
    alguna_entrada_velada(lista, [&](std::string_view e) {
      if (e.size() >= 2) largos_[clase(e[0]) * kClases + clase(e[1])] |= bit_de_largo(e.size());
      return false;
    });
  }
  bool posible(char a, char b, size_t largo) const noexcept {
    return (largos_[clase(a) * kClases + clase(b)] & bit_de_largo(largo)) != 0;
  }

 private:
  static constexpr size_t kClases = 37;
  static size_t clase(char c) noexcept {
    if (c >= 'a' && c <= 'z') return static_cast<size_t>(c - 'a');
    if (c >= '0' && c <= '9') return 26 + static_cast<size_t>(c - '0');
    return 36;
  }
  // Lengths from 31 on share the last bit.
  static uint32_t bit_de_largo(size_t largo) noexcept { return uint32_t{1} << std::min<size_t>(largo, 31); }
  uint32_t largos_[kClases * kClases] = {};
};

template <const ListaVelada& lista>
const DosPrimeras& dos_primeras() {
  static const DosPrimeras d(lista);
  return d;
}

// Where a signal reads its words: a bare text, or the text of a run, whose word list spares
// the scan most of the text.
struct LecturaDeSenal {
  std::string_view texto;
  const PasadaDeLasReglas* pasada = nullptr;
};

// The word scan of `alguna_palabra` over a run's text, read through the run's word list.
// Every word of the scan lies inside one word of the list, which runs over every letter,
// digit and mark and drops only signs (+ - . / _) at its ends: the scan reads no byte
// between the words of the list, and a word of the list that its shape shows to be ASCII
// letters and digits alone is one word of the scan, taken without reading it.
template <typename Prueba>
bool alguna_palabra_leida(const LecturaDeSenal& l, Prueba&& probar) {
  // Before the word stage, or for a text of no words, the scan reads the text itself.
  if (l.pasada == nullptr || l.pasada->palabras.empty()) return alguna_palabra(l.texto, probar);
  const PasadaDeLasReglas& p = *l.pasada;
  const bool con_formas = p.formas.size() == p.palabras.size();
  constexpr uint16_t kLetrasYCifras = kRasgoCifra | kRasgoMayuscula | kRasgoMinuscula;
  for (size_t i = 0; i < p.palabras.size(); ++i) {
    const TramoDePalabra w = p.palabras[i];
    if (con_formas) {
      const uint16_t bytes = p.formas[i].rasgos & kRasgosDeLosBytes;
      if ((bytes & ~kLetrasYCifras) == 0) {
        if (probar(w.inicio, w.fin, w.fin - w.inicio)) return true;
        continue;
      }
      if ((bytes & (kLetrasYCifras | kRasgoNoAscii)) == 0) continue;  // signs alone
    }
    if (alguna_palabra(l.texto.substr(0, w.fin), probar, w.inicio)) return true;
  }
  return false;
}

// The word scan of the signals that fold with `plegar_alfanumerico`; bounds in bytes.
bool palabra_de_la_lista(const LecturaDeSenal& l, const ListaVelada& lista, const DosPrimeras& primeras,
                         size_t minimo, size_t maximo) {
  const std::string_view texto = l.texto;
  return alguna_palabra_leida(l, [&](size_t inicio, size_t fin, size_t caracteres) {
    const size_t largo = fin - inicio;
    if (largo < minimo || largo > maximo) return false;
    // An ASCII letter first stays first, in lower case, when the word is folded: a word that
    // no entry begins with as it does is not folded at all.
    const char primera = texto[inicio];
    if (es_letra_ascii(primera) && ((lista.iniciales >> ((primera | 0x20) - 'a')) & 1u) == 0) return false;
    const std::string_view w = texto.substr(inicio, largo);
    if (caracteres == largo && largo <= kPalabraCorta) {
      // Plain ASCII letters and digits fold to themselves in lower case: no string is made.
      if (largo >= 2 && !primeras.posible(a_minuscula_ascii(w[0]), a_minuscula_ascii(w[1]), largo)) return false;
      char plegada[kPalabraCorta];
      for (size_t k = 0; k < largo; ++k) plegada[k] = a_minuscula_ascii(w[k]);
      return buscar_en_lista_velada(lista, std::string_view(plegada, largo)).has_value();
    }
    return buscar_en_lista_velada(lista, plegar_alfanumerico(w)).has_value();
  });
}

// The signals made of plain literals and the word scan.
template <const ListaVelada& lista>
bool senal_de_literales_y_palabras(const LecturaDeSenal& l, std::initializer_list<std::string_view> literales,
                                   size_t minimo, size_t maximo) {
  return contiene_alguno(l.texto, literales) || palabra_de_la_lista(l, lista, dos_primeras<lista>(), minimo, maximo);
}

// The signals whose telephone prefix must be followed by a separator and a digit.
template <const ListaVelada& lista>
bool senal_de_prefijo_y_palabras(const LecturaDeSenal& l, std::string_view prefijo, bool parentesis_tras_separador,
                                 size_t minimo, size_t maximo) {
  return prefijo_con_separador(l.texto, prefijo, parentesis_tras_separador) ||
         palabra_de_la_lista(l, lista, dos_primeras<lista>(), minimo, maximo);
}

bool nueva_zelanda(const LecturaDeSenal& l) {
  return senal_de_literales_y_palabras<datos::senales_nueva_zelanda>(l, {"+64 ", "NZ$"}, 3, 12);
}

bool singapur(const LecturaDeSenal& l) {
  return senal_de_literales_y_palabras<datos::senales_singapur>(l, {"+65 ", "S$"}, 3, 13);
}

bool monaco(const LecturaDeSenal& l) {
  return senal_de_literales_y_palabras<datos::senales_monaco>(l, {"+377", "00 377", "Monte-Carlo"}, 4, 12);
}

bool belgica(const LecturaDeSenal& l) {
  return senal_de_prefijo_y_palabras<datos::senales_belgica>(l, "+32", true, 3, 13);
}

bool canada(const LecturaDeSenal& l) { return senal_de_literales_y_palabras<datos::senales_canada>(l, {}, 4, 12); }

bool austria(const LecturaDeSenal& l) {
  return senal_de_prefijo_y_palabras<datos::senales_austria>(l, "+43", false, 3, 20);
}

bool luxemburgo(const LecturaDeSenal& l) {
  return senal_de_literales_y_palabras<datos::senales_luxemburgo>(l, {"+352", "00352", "Grand-Duch\xC3\xA9"}, 4, 15);
}

bool costa_rica(const LecturaDeSenal& l) {
  // "\u20A1" is the colon sign.
  return senal_de_literales_y_palabras<datos::senales_costa_rica>(l, {"+506", "\xE2\x82\xA1"}, 4, 14);
}

}  // namespace

// The country rules and the character tests of the packs fold identically; one routine.
std::string plegar_alfanumerico(std::string_view texto) { return plegar_a_letras_y_cifras_ascii(texto); }

bool senales_de_nueva_zelanda(std::string_view texto) { return nueva_zelanda({texto}); }

bool senales_de_singapur(std::string_view texto) { return singapur({texto}); }

bool senales_de_monaco(std::string_view texto) { return monaco({texto}); }

bool senales_de_belgica(std::string_view texto) { return belgica({texto}); }

bool senales_de_canada(std::string_view texto) { return canada({texto}); }

bool senales_de_austria(std::string_view texto) { return austria({texto}); }

bool senales_de_luxemburgo(std::string_view texto) { return luxemburgo({texto}); }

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

bool senales_de_costa_rica(std::string_view texto) { return costa_rica({texto}); }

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
  return con_recuerdo(p, SenalDePais::kNuevaZelanda, [&] { return nueva_zelanda({p.texto, &p}); });
}
bool senales_de_singapur(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kSingapur, [&] { return singapur({p.texto, &p}); });
}
bool senales_de_monaco(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kMonaco, [&] { return monaco({p.texto, &p}); });
}
bool senales_de_belgica(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kBelgica, [&] { return belgica({p.texto, &p}); });
}
bool senales_de_canada(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kCanada, [&] { return canada({p.texto, &p}); });
}
bool senales_de_austria(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kAustria, [&] { return austria({p.texto, &p}); });
}
bool senales_de_luxemburgo(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kLuxemburgo, [&] { return luxemburgo({p.texto, &p}); });
}
bool senales_de_peru(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kPeru, [&] { return senales_de_peru(p.texto); });
}
bool senales_de_irlanda(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kIrlanda, [&] { return senales_de_irlanda(p.texto); });
}
bool senales_de_costa_rica(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kCostaRica, [&] { return costa_rica({p.texto, &p}); });
}
bool senales_de_panama(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kPanama, [&] { return senales_de_panama(p.texto); });
}
bool senales_de_uruguay(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kUruguay, [&] { return senales_de_uruguay(p.texto); });
}

}  // namespace motor
