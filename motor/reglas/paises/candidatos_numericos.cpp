#include "motor/reglas/paises/candidatos_numericos.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/letras_ascii.h"
#include "motor/texto/huellas.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/velo.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/independientes/busqueda_de_cifras.h"
#include "motor/reglas/reconocedores/isin.h"
#include "motor/reglas/paises/comprobaciones_de_candidatos.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"
#include "motor/reglas/paises/respuestas_por_ventana.h"
#include "motor/reglas/reconocedores/reconocedor_de_telefonos.h"

namespace motor {
namespace {

constexpr size_t kMaximoDeCifras = 19;
constexpr size_t kMinimoDeCifras = 6;


// The wide spaces of `separador_en`, from a byte of 0xC2 or above.
size_t separador_ancho_en(std::string_view t, size_t i) noexcept;

// The bytes of a separator starting at `i`: a space, "-", a no-break space, the spaces
// U+2000-U+200A, U+202F, U+205F or U+3000, read from their UTF-8 bytes; 0 for anything else.
// A run ends, nearly always, on a plain space, a hyphen or a byte of no separator: those are
// told inline, and only a byte from 0xC2 on is read as the start of a wide space.
inline size_t separador_en(std::string_view t, size_t i) noexcept {
  if (i >= t.size()) return 0;
  const auto b = static_cast<unsigned char>(t[i]);
  if (b == ' ' || b == '-') return 1;
  return b >= 0xC2 ? separador_ancho_en(t, i) : 0;
}

size_t separador_ancho_en(std::string_view t, size_t i) noexcept {
  const auto b = [&](size_t k) { return i + k < t.size() ? static_cast<unsigned char>(t[i + k]) : 0u; };
  if (b(0) == 0xC2 && b(1) == 0xA0) return 2;
  if (b(0) == 0xE2 && b(1) == 0x80 && ((b(2) >= 0x80 && b(2) <= 0x8A) || b(2) == 0xAF)) return 3;
  if (b(0) == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) return 3;
  if (b(0) == 0xE3 && b(1) == 0x80 && b(2) == 0x80) return 3;
  return 0;
}

// A run of digits as the scan reads it. Its digits stay in a fixed buffer: most runs are
// too short to become a candidate, and only a candidate gets a vector of its own.
struct Corrida {
  size_t inicio = 0;
  size_t fin = 0;
  std::array<uint8_t, kMaximoDeCifras> digitos;
  size_t cuantos = 0;
  bool abandonada = false;

  std::vector<uint8_t> vector_de_digitos() const { return {digitos.begin(), digitos.begin() + cuantos}; }
};

// ---- Portuguese words ---------------------------------------------------------------

// The letter a combining accent composes with, as the text's Portuguese words are written:
// only the six pairs that Portuguese needs; 0 when the pair is not one of them.
char32_t compuesta(char32_t letra, char32_t marca) noexcept {
  switch (marca) {
    case 0x300: return letra == U'a' ? U'à' : 0;
    case 0x301: return letra == U'e' ? U'é' : 0;
    case 0x302: return letra == U'e' ? U'ê' : 0;
    case 0x303: return letra == U'a' ? U'ã' : letra == U'o' ? U'õ' : 0;
    case 0x327: return letra == U'c' ? U'ç' : 0;
    default: return 0;
  }
}

bool palabra_portuguesa(std::string_view palabra) {
  const ListaVelada& palabras = datos::palabras_de_texto_portugues;
  if (todos_los_bytes(palabra, es_ascii)) {
    // An ASCII word holds no mark, no "ã" nor "õ", and lowers to itself byte by byte: its
    // lower-case form is made on the stack, and only when the list has words of its length.
    const bool minuscula = algun_byte(palabra, es_minuscula_ascii);
    if ((palabra.size() >= 2 && !minuscula) || palabra.size() < palabras.mas_corta ||
        palabra.size() > palabras.mas_larga)
      return false;
    char bajas[64];
    if (palabra.size() <= sizeof bajas) {
      for (size_t k = 0; k < palabra.size(); ++k) bajas[k] = a_minuscula_ascii(palabra[k]);
      return buscar_en_lista_velada(palabras, std::string_view(bajas, palabra.size())).has_value();
    }
  }
  size_t letras = 0;
  bool minuscula = false;
  for (size_t i = 0; i < palabra.size();) {
    const char32_t c = leer_caracter(palabra, i, &i);
    if (es_marca(c)) continue;
    ++letras;
    minuscula = minuscula || es_caracter_minuscula(c);
  }
  if (letras >= 2 && !minuscula) return false;  // an acronym or a shouted heading says nothing
  const std::string bajas = minusculas_completas(palabra);
  std::u32string compuestas;
  for (size_t i = 0; i < bajas.size();) {
    const char32_t c = leer_caracter(bajas, i, &i);
    if (es_marca(c) && !compuestas.empty())
      if (const char32_t k = compuesta(compuestas.back(), c); k != 0) {
        compuestas.back() = k;
        continue;
      }
    compuestas.push_back(c);
  }
  if (compuestas.find(U'ã') != std::u32string::npos || compuestas.find(U'õ') != std::u32string::npos) return true;
  std::string utf8;
  for (const char32_t c : compuestas) anadir_utf8(utf8, c);
  return buscar_en_lista_velada(palabras, utf8).has_value();
}

// ---- Telephone hand-overs -------------------------------------------------------------

// Whether the text reads as Portuguese, read from the whole text the first time a candidate
// needs it. Only a nine-digit run beginning 91, 92, 93 or 96 can be a Portuguese mobile, so
// for any other the answer changes nothing and the text is not read; a watcher of the
// hand-overs sees the true answer always.
class LecturaPortuguesa {
 public:
  explicit LecturaPortuguesa(const PasadaDeLasReglas& p)
      : p_(p),
        con_paquete_(p.mascara_de_paquetes & kPaquetePortugues),
        con_observador_(p.observador_de_telefonos != nullptr && *p.observador_de_telefonos) {}

  bool para(const CandidatoNumerico& c) {
    if (!con_paquete_) return false;
    const std::vector<uint8_t>& d = c.digitos;
    const bool movil = d.size() == 9 && d[0] == 9 && (d[1] == 1 || d[1] == 2 || d[1] == 3 || d[1] == 6);
    if (!movil && !con_observador_) return false;
    if (valor_ < 0) valor_ = texto_en_portugues(p_.texto) ? 1 : 0;
    return valor_ > 0;
  }

 private:
  const PasadaDeLasReglas& p_;
  bool con_paquete_;
  bool con_observador_;
  int8_t valor_ = -1;
};

struct TablasDeTelefono {
  std::array<const TablaDeFrases*, 3> tablas{};
  size_t cuantas = 0;
  std::span<const TablaDeFrases* const> todas() const { return {tablas.data(), cuantas}; }
};

TablasDeTelefono tablas_de_telefono(const PasadaDeLasReglas& p) {
  TablasDeTelefono t;
  t.tablas[t.cuantas++] = &p.catalogo.frases_de_telefono;
  if (p.mascara_de_paquetes & kPaquetePortugues) t.tablas[t.cuantas++] = &p.catalogo.frases_de_telefono_pt;
  if (p.mascara_de_paquetes & kPaqueteAleman) t.tablas[t.cuantas++] = &p.catalogo.frases_de_telefono_de;
  return t;
}

// The digits of a word, into the candidate's own.
void cifras_de(std::string_view palabra, std::vector<uint8_t>& cifras) {
  cifras.clear();
  for (const char c : palabra)
    if (es_cifra_ascii(c)) cifras.push_back(static_cast<uint8_t>(c - '0'));
}

// Dotted numbers of 8 to 13 digits in groups of 2 to 4, and with the German pack mobile
// numbers written with a slash, are telephone numbers when their shape or a label says so.
void numeros_con_puntos_y_barras(PasadaDeLasReglas& p, LecturaPortuguesa& portugues, RespuestasPorVentana& rotulos) {
  const TablasDeTelefono telefono = tablas_de_telefono(p);
  // The telephone phrase walk before a dotted number, kept by the bytes of the window before
  // it, which alone its answer depends on.
  RespuestasPorVentana antes_del_numero(p);
  // The word shapes, when the run made them, tell which words hold a full stop or a slash
  // without reading them.
  const bool con_formas = p.formas.size() == p.palabras.size();
  const bool aleman = (p.mascara_de_paquetes & kPaqueteAleman) != 0;
  // One candidate for every word handed over, its digits keeping their room.
  CandidatoNumerico c;
  const size_t n = p.palabras.size();
  const FormaDePalabra* const formas = con_formas ? p.formas.data() : nullptr;
  const uint16_t signos = aleman ? kRasgoPunto | kRasgoBarra : kRasgoPunto;
  const auto puede_serlo = [signos](const FormaDePalabra& f) {
    return (f.rasgos & kRasgoEmpiezaPorCifra) != 0 && (f.rasgos & signos) != 0;
  };
  for (size_t i = 0; i < n; ++i) {
    if (formas != nullptr && (i = pasada::siguiente_forma(formas, i, n, puede_serlo)) == n) break;
    const TramoDePalabra& w = p.palabras[i];
    const std::string_view palabra = p.texto.substr(w.inicio, w.fin - w.inicio);
    if (palabra.empty() || !es_cifra_ascii(palabra.front())) continue;
    bool candidato = false;
    if (palabra.find('.') != std::string_view::npos) {
      // Past seven groups of two digits or more the number has too many digits: the word is
      // turned away as soon as it has an eighth group.
      std::array<size_t, 8> grupos;
      size_t cuantos = 0;
      bool limpio = true;
      size_t largo = 0;
      for (const char ch : palabra) {
        if (ch == '.') {
          if (cuantos == grupos.size()) {
            limpio = false;
            break;
          }
          grupos[cuantos++] = largo;
          largo = 0;
        } else if (es_cifra_ascii(ch)) {
          ++largo;
        } else {
          limpio = false;
          break;
        }
      }
      if (limpio && cuantos == grupos.size()) limpio = false;
      if (!limpio) continue;
      grupos[cuantos++] = largo;
      const auto g = std::span<const size_t>(grupos.data(), cuantos);
      if (g.size() < 3 || !std::all_of(g.begin(), g.end(), [](size_t x) { return x >= 2 && x <= 4; })) continue;
      if (g.size() == 3 && ((g[0] == 4 && g[1] <= 2 && g[2] <= 2) || (g[0] <= 2 && g[1] <= 2 && (g[2] == 2 || g[2] == 4))))
        continue;  // a date
      cifras_de(palabra, c.digitos);
      c.inicio = w.inicio;
      c.fin = w.fin;
      c.unido = false;
      if (c.digitos.size() < 8 || c.digitos.size() > 13) continue;
      const bool frances = (p.mascara_de_paquetes & kPaqueteFrances) && g.size() == 5 &&
                           std::all_of(g.begin(), g.end(), [](size_t x) { return x == 2; }) && c.digitos[0] == 0 &&
                           (c.digitos[1] == 6 || c.digitos[1] == 7);
      const bool italiano = (p.mascara_de_paquetes & kPaqueteItaliano) && g.size() == 3 && g[0] == 3 && g[1] == 3 &&
                            g[2] == 4 && c.digitos[0] == 3;
      if (!frances && !italiano &&
          antes_del_numero.responder(p.texto, w.inicio, 0, false,
                                     [&] { return uint64_t{hay_frase_antes(p, w.inicio, telefono.todas())}; }) == 0 &&
          !etiqueta_anterior(p.texto, w.inicio))
        continue;
      candidato = true;
    } else if ((p.mascara_de_paquetes & kPaqueteAleman) && palabra.find('/') != std::string_view::npos) {
      const size_t barra = palabra.find('/');
      const std::string_view a = palabra.substr(0, barra), b = palabra.substr(barra + 1);
      if (!cifras_ascii_o_vacio(a) || !cifras_ascii_o_vacio(b) || a.size() < 4 || a.size() > 5 || b.size() < 6 || b.size() > 8) continue;
      if (a[0] != '0' || a[1] != '1' || (a[2] != '5' && a[2] != '6' && a[2] != '7')) continue;
      cifras_de(palabra, c.digitos);
      c.inicio = w.inicio;
      c.fin = w.fin;
      c.unido = false;
      candidato = true;
    }
    if (candidato)
      reconocer_telefono(p, c, portugues.para(c), rotulos);
  }
}

// ---- OCR repair -----------------------------------------------------------------------

constexpr std::string_view kParecidosACifras = "/bOolI|SZB";

bool parecido_a_cifra(char c) noexcept { return kParecidosACifras.find(c) != std::string_view::npos; }

// The last word before the candidate (letters, digits and marks; spaces, tabs and colons
// between skipped), folded: an OCR text may have read "tel" as "fel" and so on, so with no
// other context a telephone word with one "t" misread decides.
bool palabra_de_telefono_mal_leida(std::string_view texto, size_t inicio, const TablaDeFrases& tabla) {
  size_t q = inicio;
  while (q > 0 && (texto[q - 1] == ' ' || texto[q - 1] == '\t' || texto[q - 1] == ':')) --q;
  size_t desde = q;
  while (desde > 0) {
    size_t antes = desde;
    const char32_t c = leer_caracter_anterior(texto, desde, &antes);
    if (!es_caracter_de_palabra(c)) break;
    desde = antes;
  }
  if (desde == q || q - desde > 32) return false;
  std::string palabra = plegar_a_palabras(texto.substr(desde, q - desde));
  const size_t a = palabra.find_first_not_of(' ');
  if (a == std::string::npos) return false;
  palabra = palabra.substr(a, palabra.find_last_not_of(' ') - a + 1);
  if (palabra.size() < 6) return false;
  for (size_t k = 0; k < palabra.size(); ++k) {
    if (palabra[k] != 't') continue;
    std::string probada = palabra;
    probada[k] = 'f';
    const std::string_view ficha = probada;
    if (buscar_frase_en_tabla(tabla, &ficha, 1)) return true;
  }
  return false;
}

void reparar_parecido(PasadaDeLasReglas& p, const CandidatoNumerico& c, RespuestasPorVentana& rotulos) {
  const std::string_view t = p.texto;
  if (c.fin >= t.size() || !parecido_a_cifra(t[c.fin])) return;
  size_t fin = c.fin + 1;
  while (fin < t.size() && es_cifra_ascii(t[fin])) ++fin;
  if (fin < t.size() && (es_letra_ascii(t[fin]) || parecido_a_cifra(t[fin]))) return;
  for (const Tramo& x : p.tramos)
    if (x.categoria == categoria::kTelefono && x.inicio <= c.inicio && x.fin >= c.fin) return;

  const bool aleman = p.mascara_de_paquetes & kPaqueteAleman;
  bool normal = frase_de_tabla_antes(t, c.inicio, p.catalogo.frases_de_telefono) ||
                ((p.mascara_de_paquetes & kPaquetePortugues) &&
                 frase_de_tabla_antes(t, c.inicio, p.catalogo.frases_de_telefono_pt));
  if (!normal && aleman) normal = hay_frase_antes(t, c.inicio, p.catalogo.frases_de_telefono_de);
  normal = normal || etiqueta_anterior(t, c.inicio);
  if (!normal && !palabra_de_telefono_mal_leida(t, c.inicio, p.catalogo.frases_de_telefono)) return;

  CandidatoNumerico reparado{c.digitos, c.inicio, fin, c.unido};
  reparado.digitos.push_back(0);
  for (size_t k = c.fin + 1; k < fin; ++k) reparado.digitos.push_back(static_cast<uint8_t>(t[k] - '0'));
  const size_t antes = p.tramos.size();
  if (normal)
    reconocer_telefono(p, reparado, false, rotulos);
  else
    reconocer_telefono_en_modo_ocr(p, reparado);
  for (size_t k = antes; k < p.tramos.size(); ++k) {
    Tramo& x = p.tramos[k];
    if (x.categoria == categoria::kTelefono && x.inicio <= c.inicio) x.fin = std::max<uint64_t>(x.fin, fin);
  }
}

// `salto_de_linea_siguiente` at `fin`, the end of a run, when the next run starts at `inicio`;
// 0 when a printable ASCII byte stands anywhere between them, where the blanks after the run
// end short of the next run, as the caller, which only asks whether they reach it, reads
// that 0. Out of line, as the scan's own loop is kept tight.
[[gnu::noinline]] size_t salto_entre_corridas(std::string_view texto, size_t fin, size_t inicio) noexcept {
  bool salto = false;
  for (size_t q = fin; q < inicio; ++q) {
    const auto b = static_cast<unsigned char>(texto[q]);
    if (b > ' ' && b < 0x80) return 0;
    salto = salto || b == '\n';
  }
  return salto ? salto_de_linea_siguiente(texto, fin) : 0;
}

}  // namespace

// ---- The scan -------------------------------------------------------------------------

namespace {

// The scan itself: each candidate is handed to `entregar` in text order, in the one record
// `hueco`, whose digits keep their room from one candidate to the next; what `entregar` is
// handed lasts only while the call does.
template <typename Entregar>
void recorrer_candidatos_numericos(std::string_view texto, CandidatoNumerico& hueco, Entregar&& entregar) {
  Corrida anterior;
  bool hay_anterior = false;
  size_t i = 0;
  while (i < texto.size()) {
    i = siguiente_cifra(texto, i);
    if (i >= texto.size()) break;
    Corrida corrida;
    corrida.inicio = i;
    size_t j = i;
    bool terminada = false;  // the run's end found by the eight-byte reads
    if constexpr (std::endian::native == std::endian::little) {
      // Eight bytes at once while the run has room for them: the digits that open them are
      // kept, all eight bytes less '0' written and only those counted. A digit borrows
      // nothing from the bytes after it, so each digit's byte is its value. The rest of a
      // run, and a run too full for eight more, is read byte by byte below.
      while (j + 8 <= texto.size() && corrida.cuantos + 8 <= kMaximoDeCifras) {
        constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
        uint64_t ocho;
        std::memcpy(&ocho, texto.data() + j, 8);
        const uint64_t cifras = ascii_entre(ocho, '0', '9');
        const uint64_t otras = ~cifras & kAltos;
        const size_t k = otras == 0 ? 8 : static_cast<size_t>(std::countr_zero(otras)) / 8;
        const uint64_t valores = ocho - kUnos * '0';
        std::memcpy(corrida.digitos.data() + corrida.cuantos, &valores, 8);
        corrida.cuantos += k;
        j += k;
        if (k == 8) continue;
        // A separator with a digit after it carries the run on; anything else ends it. The
        // byte that stopped the digits is among the eight, and so, but for the last of them,
        // is the one after it: a run ends on a byte of no separator, or the groups of a
        // written number ("02 123 45 67") go on, without going back to the text.
        const auto tras = static_cast<unsigned char>(ocho >> (8 * k));
        if (tras == ' ' || tras == '-') {
          if (k < 7) {
            if (((cifras >> (8 * (k + 1))) & 0x80) == 0) {
              terminada = true;
              break;
            }
            ++j;
            continue;
          }
        } else if (tras < 0xC2) {
          terminada = true;
          break;
        }
        const size_t s = separador_en(texto, j);
        if (s == 0 || j + s >= texto.size() || !es_cifra_ascii(texto[j + s])) {
          terminada = true;
          break;
        }
        j += s;
      }
    }
    while (!terminada && j < texto.size()) {
      if (es_cifra_ascii(texto[j])) {
        // Past the most digits a run may hold it is given up, and its count stays there.
        if (corrida.cuantos < kMaximoDeCifras) {
          corrida.digitos[corrida.cuantos++] = static_cast<uint8_t>(texto[j] - '0');
          ++j;
        } else {
          // A run given up keeps no more digits: the rest of these are passed at once.
          corrida.abandonada = true;
          j = fin_de_las_cifras(texto, j);
        }
        continue;
      }
      const size_t s = separador_en(texto, j);
      if (s == 0 || j + s >= texto.size() || !es_cifra_ascii(texto[j + s])) break;
      j += s;
    }
    corrida.fin = j;
    if (!corrida.abandonada) {
      if (hay_anterior && !anterior.abandonada) {
        const size_t juntas = anterior.cuantos + corrida.cuantos;
        if (juntas >= kMinimoDeCifras && juntas <= kMaximoDeCifras) {
          // A printable ASCII byte right after the run is no blank: most runs end in one,
          // and the line break is not looked for after them. Nor is it after a run parted
          // from the next by one byte other than the break, a tab or space between cells,
          // nor where the byte after that one is printable, as a word after a space is.
          const auto imprimible = [](unsigned char b) { return b > ' ' && b < 0x80; };
          const auto tras = static_cast<unsigned char>(texto[anterior.fin]);
          const bool sin_salto =
              imprimible(tras) || (corrida.inicio - anterior.fin == 1 && tras != '\n') ||
              (corrida.inicio - anterior.fin > 1 && imprimible(static_cast<unsigned char>(texto[anterior.fin + 1])));
          const size_t salto = sin_salto ? 0 : salto_entre_corridas(texto, anterior.fin, corrida.inicio);
          if (salto > 0 && anterior.fin + salto == corrida.inicio) {
            hueco.digitos.assign(anterior.digitos.begin(), anterior.digitos.begin() + anterior.cuantos);
            hueco.digitos.insert(hueco.digitos.end(), corrida.digitos.begin(), corrida.digitos.begin() + corrida.cuantos);
            hueco.inicio = anterior.inicio;
            hueco.fin = corrida.fin;
            hueco.unido = true;
            entregar(static_cast<const CandidatoNumerico&>(hueco));
          }
        }
      }
      if (corrida.cuantos >= kMinimoDeCifras) {
        hueco.digitos.assign(corrida.digitos.begin(), corrida.digitos.begin() + corrida.cuantos);
        hueco.inicio = corrida.inicio;
        hueco.fin = corrida.fin;
        hueco.unido = false;
        entregar(static_cast<const CandidatoNumerico&>(hueco));
      }
    }
    i = j;
    anterior = corrida;
    hay_anterior = true;
  }
}

}  // namespace

std::vector<CandidatoNumerico> buscar_candidatos_numericos(std::string_view texto) {
  std::vector<CandidatoNumerico> candidatos;
  CandidatoNumerico hueco;
  recorrer_candidatos_numericos(texto, hueco, [&](const CandidatoNumerico& c) { candidatos.push_back(c); });
  return candidatos;
}

bool texto_en_portugues(std::string_view texto) {
  for (size_t i = 0; i < texto.size();) {
    size_t siguiente = i;
    char32_t c = leer_caracter(texto, i, &siguiente);
    if (!(es_letra(c) || es_marca(c))) {
      i = siguiente;
      continue;
    }
    const size_t desde = i;
    i = siguiente;
    while (i < texto.size()) {
      c = leer_caracter(texto, i, &siguiente);
      if (!(es_letra(c) || es_marca(c))) break;
      i = siguiente;
    }
    if (palabra_portuguesa(texto.substr(desde, i - desde))) return true;
  }
  return false;
}

void buscar_tarjeta_de_pago(std::string_view texto, const CandidatoNumerico& c, const CatalogoDeReglas& catalogo,
                            std::vector<Tramo>& tramos) {
  const std::vector<uint8_t>& d = c.digitos;
  const size_t n = d.size();
  if (n < 13 || n > 19 || suma_de_luhn(d) % 10 != 0) return;
  const auto numero = [&](size_t k) {
    uint32_t v = 0;
    for (size_t i = 0; i < k; ++i) v = v * 10 + d[i];
    return v;
  };
  bool aceptada = false;
  bool exige_frase = false;
  switch (d[0]) {
    case 2: aceptada = n == 16 && numero(4) >= 2221 && numero(4) <= 2720; break;
    case 3:
      if (n == 15) aceptada = numero(2) == 34 || numero(2) == 37;
      else if (n == 16) aceptada = numero(2) == 35;
      else if (n == 14) aceptada = exige_frase = numero(2) == 30 || numero(2) == 36 || numero(2) == 38;
      break;
    case 4: aceptada = n == 13 || n == 16 || n == 19; break;
    case 5: aceptada = n == 16 && numero(2) >= 51 && numero(2) <= 55; break;
    case 6: aceptada = n == 16 && (numero(4) == 6011 || numero(2) == 65); break;
    default: break;
  }
  if (!aceptada) return;
  const bool sola = !exige_frase && (n == 15 || n == 16) && !c.unido;
  if (!sola && !frase_de_tabla_antes(texto, c.inicio, catalogo.frases_de_tarjeta)) return;
  tramos.push_back(Tramo{c.inicio, c.fin, categoria::kTarjetaBancaria, 2, 0});
}

void numeros_tras_el_bucle_de_palabras(PasadaDeLasReglas& p) {
  LecturaPortuguesa portugues(p);
  // The telephone labels' answers, kept for every hand-over of the run.
  RespuestasPorVentana rotulos(p);
  numeros_con_puntos_y_barras(p, portugues, rotulos);
  EncabezadosDeLaTabla encabezados(p.texto);
  RespuestasPorVentana ventanas(p);
  TablasDeLosCandidatos tablas;
  // The scan reads the text alone, so the candidates are judged as it finds them, in text
  // order, all in one record: no candidate gets digits of its own.
  CandidatoNumerico hueco;
  hueco.digitos.reserve(kMaximoDeCifras);
  recorrer_candidatos_numericos(p.texto, hueco, [&](const CandidatoNumerico& c) {
    if (c.inicio > 0 && p.texto[c.inicio - 1] == '+') {
      reconocer_telefono(p, c, portugues.para(c), rotulos);
      return;
    }
    if (c.digitos.size() >= 13) buscar_tarjeta_de_pago(p.texto, c, p.catalogo, p.tramos);
    reconocer_telefono(p, c, portugues.para(c), rotulos);
    if (p.ocr) reparar_parecido(p, c, rotulos);
    comprobar_candidato_en_los_paises(p, c, encabezados, &ventanas, &tablas);
  });
}

}  // namespace motor
