#include "motor/reglas/paises/senales_de_pais.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/velo.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// Where `literal` first stands in the text from `desde` on, or npos: memchr skips to the
// places of its first byte, where std::string_view::find steps byte by byte, and the
// signals look for their literals through whole texts.
size_t buscar_literal(std::string_view texto, std::string_view literal, size_t desde = 0) noexcept {
  if (desde > texto.size()) return std::string_view::npos;
  if (literal.empty()) return desde;
  const char* const d = texto.data();
  for (size_t pos = desde; texto.size() - pos >= literal.size();) {
    const void* q = std::memchr(d + pos, literal[0], texto.size() - pos - literal.size() + 1);
    if (q == nullptr) return std::string_view::npos;
    pos = static_cast<size_t>(static_cast<const char*>(q) - d);
    if (std::memcmp(d + pos + 1, literal.data() + 1, literal.size() - 1) == 0) return pos;
    ++pos;
  }
  return std::string_view::npos;
}

// Whether the prefix stands somewhere followed by a separator (space, "(" or "-") and then
// a digit, or also "(" when `parentesis_tras_separador`: "+32 (0)2 ...", "+43-1-...".
bool prefijo_con_separador(std::string_view texto, std::string_view prefijo, bool parentesis_tras_separador) noexcept {
  for (size_t p = buscar_literal(texto, prefijo); p != std::string_view::npos; p = buscar_literal(texto, prefijo, p + 1)) {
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
                     [&](std::string_view l) { return buscar_literal(texto, l) != std::string_view::npos; });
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

// Whether no entry of the list opens with an ASCII digit, read once per list: a word that
// does, folded, still does, and is no entry of it.
template <const ListaVelada& lista>
bool sin_cifra_inicial() {
  static const bool sin =
      !alguna_entrada_velada(lista, [](std::string_view e) { return !e.empty() && e[0] >= '0' && e[0] <= '9'; });
  return sin;
}

template <const ListaVelada& lista>
bool descartada_por_cifra(std::string_view texto, size_t inicio) {
  return es_cifra_ascii(texto[inicio]) && sin_cifra_inicial<lista>();
}

bool panama(const LecturaDeSenal& l) {
  const std::string_view texto = l.texto;
  return contiene_alguno(texto, {"B/.", "+507"}) || alguna_palabra_leida(l, [&](size_t inicio, size_t fin, size_t caracteres) {
           return caracteres >= 4 && caracteres <= 10 && !descartada_por_cifra<datos::senales_panama>(texto, inicio) &&
                  buscar_plegado_en_lista_velada(datos::senales_panama, texto.substr(inicio, fin - inicio));
         });
}

bool uruguay(const LecturaDeSenal& l) {
  const std::string_view texto = l.texto;
  return alguna_palabra_leida(l, [&](size_t inicio, size_t fin, size_t caracteres) {
    return caracteres >= 4 && caracteres <= 10 && !descartada_por_cifra<datos::senales_uruguay>(texto, inicio) &&
           buscar_plegado_en_lista_velada(datos::senales_uruguay, texto.substr(inicio, fin - inicio));
  });
}

bool peru(const LecturaDeSenal& l) {
  const std::string_view texto = l.texto;
  return alguna_palabra_leida(l, [&](size_t inicio, size_t fin, size_t caracteres) {
    if (caracteres < 4 || caracteres > 9) return false;
    // A digit is no capital either: the second list needs one.
    if (descartada_por_cifra<datos::senales_peru>(texto, inicio)) return false;
    const std::string_view palabra = texto.substr(inicio, fin - inicio);
    if (buscar_plegado_en_lista_velada(datos::senales_peru, palabra)) return true;
    size_t siguiente = 0;
    return es_caracter_mayuscula(leer_caracter(palabra, 0, &siguiente)) &&
           buscar_plegado_en_lista_velada(datos::senales_peru_con_mayuscula, palabra);
  });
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

bool senales_de_peru(std::string_view texto) { return peru({texto}); }

bool senales_de_irlanda(std::string_view texto) {
  return buscar_literal(texto, "+353") != std::string_view::npos || alguna_palabra(texto, [&](size_t inicio, size_t fin, size_t) {
           if (fin - inicio < 3 || fin - inicio > 10) return false;
           return buscar_en_lista_velada(datos::senales_irlanda, plegar_texto_simple(texto.substr(inicio, fin - inicio)))
               .has_value();
         });
}

bool senales_de_costa_rica(std::string_view texto) { return costa_rica({texto}); }

bool senales_de_panama(std::string_view texto) { return panama({texto}); }

bool senales_de_uruguay(std::string_view texto) { return uruguay({texto}); }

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
  return con_recuerdo(p, SenalDePais::kPeru, [&] { return peru({p.texto, &p}); });
}
bool senales_de_irlanda(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kIrlanda, [&] { return senales_de_irlanda(p.texto); });
}
bool senales_de_costa_rica(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kCostaRica, [&] { return costa_rica({p.texto, &p}); });
}
bool senales_de_panama(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kPanama, [&] { return panama({p.texto, &p}); });
}
bool senales_de_uruguay(const PasadaDeLasReglas& p) {
  return con_recuerdo(p, SenalDePais::kUruguay, [&] { return uruguay({p.texto, &p}); });
}

}  // namespace motor
