#include "motor/reglas/idiomas/empresas_del_pase_frances.h"

#include <algorithm>

#include "motor/comun/utf8.h"
#include "motor/datos/codigos_de_categoria.h"
#include "motor/datos/listas_veladas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/largos_por_letra.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The word lists are the text's own: their words are cut without the offset checks.
std::string_view ficha(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  return std::string_view(texto.data() + fichas[k].inicio, fichas[k].fin - fichas[k].inicio);
}

bool plegada_en(const ListaVelada& lista, std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) {
  return es_entrada_de_lista(lista, palabra_plegada_del_token(texto, fichas, k));
}

constexpr size_t kTokensDeNombreDeEmpresa = 12;
constexpr size_t kPiezasDeSigla = 4;
constexpr size_t kBytesDeLineaPrevia = 240;

// The lengths of the address words by their first letter, over the street, building and
// postal lists, learnt once per process. A word of small ASCII letters equals an entry only
// with its length and first letter.
const LargosPorLetra& largos_de_palabras_de_direccion() {
  static const LargosPorLetra hecho = [] {
    LargosPorLetra l;
    for (const ListaVelada* lista : {&datos::palabras_de_calle_fr, &datos::palabras_de_edificio_fr, &datos::palabras_de_correo_fr})
      l.anadir(*lista);
    return l;
  }();
  return hecho;
}

}  // namespace

std::string palabra_plegada_del_token(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) {
  return plegar_a_palabras_recortado(ficha(texto, fichas, i));
}

bool tres_palabras_de_listas(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) {
  if (i + 2 >= fichas.size()) return false;
  if (!plegada_en(datos::primeras_de_tres_palabras_fr, texto, fichas, i) ||
      !plegada_en(datos::segundas_de_tres_palabras_fr, texto, fichas, i + 1) ||
      !plegada_en(datos::terceras_de_tres_palabras_fr, texto, fichas, i + 2))
    return false;
  return es_hueco_simple(hueco_entre_palabras(texto, fichas[i], fichas[i + 1])) &&
         es_hueco_simple(hueco_entre_palabras(texto, fichas[i + 1], fichas[i + 2]));
}

bool es_palabra_propia_de_empresa(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) {
  return es_capitalizada_o_en_mayusculas(ficha(texto, fichas, i)) &&
         !plegada_en(datos::palabras_no_propias_de_empresa_fr, texto, fichas, i);
}

namespace {

// A single line feed among tabs, carriage returns and spaces.
bool es_salto_sencillo(std::string_view hueco) noexcept {
  size_t saltos = 0;
  for (const char c : hueco) {
    if (c == '\n') {
      ++saltos;
    } else if (c != '\t' && c != '\r' && c != ' ') {
      return false;
    }
  }
  return saltos == 1;
}

bool solo_letras(std::string_view w) noexcept {
  if (w.empty()) return false;
  for (size_t p = 0; p < w.size();) {
    const char32_t c = leer_caracter(w, p, &p);
    if (!es_letra_ascii(c) && !es_letra(c)) return false;
  }
  return true;
}

}  // namespace

NombreDesdeToken alcance_de_nombre_de_empresa(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                              size_t a) {
  if (a >= fichas.size() || !es_capitalizada_o_en_mayusculas(ficha(texto, fichas, a))) return {};
  const bool de_apertura = plegada_en(datos::aperturas_de_empresa_fr, texto, fichas, a);
  const size_t tope = std::min(a + kTokensDeNombreDeEmpresa - 1, fichas.size() - 1);
  size_t r = a;
  bool con_salto = false;
  for (size_t t = a; t < tope; ++t) {
    const size_t h = t + 1;
    const std::string_view hueco = hueco_entre_palabras(texto, fichas[t], fichas[h]);
    if (es_salto_sencillo(hueco)) {
      const bool admite = !es_capitalizada_o_en_mayusculas(ficha(texto, fichas, t)) ||
                          plegada_en(datos::saltos_tras_palabra_de_empresa_fr, texto, fichas, t);
      if (con_salto || !admite) break;
      con_salto = true;
    } else if (!coincide_con_espacios_flexibles(hueco, " ") && hueco != "'" && hueco != "\u2019" &&
               hueco != "\u00ad") {
      break;
    }
    const std::string_view w = ficha(texto, fichas, h);
    if (es_capitalizada_o_en_mayusculas(w)) {
      r = h;
      continue;
    }
    if (algun_byte(w, [](char c) { return es_cifra_ascii(static_cast<unsigned char>(c)); })) break;
    if (plegada_en(datos::enlaces_de_empresa_fr, texto, fichas, h)) continue;
    if (de_apertura && solo_letras(w)) continue;
    break;
  }
  for (size_t k = a; k <= r; ++k)
    if (es_palabra_propia_de_empresa(texto, fichas, k)) return {true, r};
  return {false, r};
}

void anadir_empresa_con_sigla(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, size_t j,
                              std::vector<Tramo>& tramos) {
  tramos.push_back(Tramo{fichas[i].inicio, fichas[j].fin, categoria::kOrganizacion, 1, 0});
  size_t p = fichas[j].fin;
  if (p < texto.size() && texto[p] == ' ') ++p;
  if (p >= texto.size() || texto[p] != '(') return;
  const size_t abre = p + 1;
  const size_t cierra = texto.find(')', abre);
  if (cierra == std::string_view::npos) return;
  const std::string_view dentro = texto.substr(abre, cierra - abre);
  size_t piezas = 0;
  for (size_t desde = 0;;) {
    const size_t espacio = dentro.find(' ', desde);
    const std::string_view pieza = dentro.substr(desde, espacio == std::string_view::npos ? std::string_view::npos : espacio - desde);
    if (++piezas > kPiezasDeSigla || pieza.size() < 2 || !es_capitalizada_o_en_mayusculas(pieza) ||
        es_palabra_capitalizada(pieza))
      return;
    if (espacio == std::string_view::npos) break;
    desde = espacio + 1;
  }
  tramos.push_back(Tramo{abre, cierra, categoria::kOrganizacion, 1, 0});
}

bool numero_de_portal_delante(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept {
  if (i == 0 || i >= fichas.size()) return false;
  // The number first: most words follow no number, and the gap is dearer to read. Its first
  // byte alone turns most words away.
  const TramoDePalabra anterior = fichas[i - 1];
  if (anterior.inicio >= anterior.fin || anterior.inicio >= texto.size() ||
      !es_cifra_ascii(static_cast<unsigned char>(texto[anterior.inicio])))
    return false;
  const std::string_view w = ficha(texto, fichas, i - 1);
  size_t cifras = 0;
  while (cifras < w.size() && es_cifra_ascii(static_cast<unsigned char>(w[cifras]))) ++cifras;
  if (cifras < 1 || cifras > 4 || w.size() - cifras > 3) return false;
  return coincide_con_espacios_flexibles(hueco_entre_palabras(texto, fichas[i - 1], fichas[i]), " ");
}

bool linea_previa_con_palabra_de_direccion(std::string_view texto, size_t posicion) {
  posicion = std::min(posicion, texto.size());
  size_t desde = posicion > kBytesDeLineaPrevia ? posicion - kBytesDeLineaPrevia : 0;
  while (desde < posicion && !es_frontera_de_caracter(texto, desde)) ++desde;
  std::string_view ventana = texto.substr(desde, posicion - desde);
  if (const size_t salto = ventana.rfind('\n'); salto != std::string_view::npos) ventana.remove_prefix(salto + 1);
  // The line's words: runs of letters, the ASCII ones lowered, the others kept, parted by
  // anything else. A word of ASCII letters alone is an entry only with the length and first
  // letter of one, which its run tells before any byte is copied: most words of the line are
  // passed over so. The others are lowered into a buffer no longer than the window, which
  // holds kBytesDeLineaPrevia bytes at most, so on the stack.
  const LargosPorLetra& largos = largos_de_palabras_de_direccion();
  const auto es_de_direccion = [](std::string_view w) {
    return es_entrada_de_lista(datos::palabras_de_calle_fr, w) || es_entrada_de_lista(datos::palabras_de_edificio_fr, w) ||
           es_entrada_de_lista(datos::palabras_de_correo_fr, w);
  };
  char baja[kBytesDeLineaPrevia];
  size_t n = 0;
  bool solo_ascii = true;
  // The word in the buffer, which then starts anew.
  const auto cerrar = [&]() {
    const std::string_view w(baja, n);
    const bool ascii = solo_ascii;
    n = 0;
    solo_ascii = true;
    if (w.empty()) return false;
    const unsigned letra = static_cast<unsigned>(static_cast<unsigned char>(w[0])) - 'a';
    if (letra < 26 && ascii && !largos.tiene(static_cast<unsigned char>(w[0]), w.size())) return false;
    return es_de_direccion(w);
  };
  for (size_t p = 0; p < ventana.size();) {
    const auto b = static_cast<unsigned char>(ventana[p]);
    if (b < 0x80) {
      if (!es_letra_ascii(b)) {
        if (cerrar()) return true;
        ++p;
        continue;
      }
      size_t q = p + 1;
      while (q < ventana.size() && es_letra_ascii(static_cast<unsigned char>(ventana[q]))) ++q;
      // A run that opens a word and that an ASCII byte or the window's end closes is the word.
      if (n == 0 && (q == ventana.size() || static_cast<unsigned char>(ventana[q]) < 0x80) &&
          !largos.tiene(static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(b))), q - p)) {
        p = q;
        continue;
      }
      for (; p < q; ++p) baja[n++] = a_minuscula_ascii(ventana[p]);
      continue;
    }
    const size_t antes = p;
    const char32_t c = leer_caracter(ventana, p, &p);
    if (c < 0x80) {  // an overlong form reads as ASCII
      if (es_letra_ascii(c)) {
        baja[n++] = a_minuscula_ascii(static_cast<char>(c));
      } else if (cerrar()) {
        return true;
      }
    } else if (es_letra(c)) {
      for (size_t k = antes; k < p; ++k) baja[n++] = ventana[k];
      solo_ascii = false;
    } else if (cerrar()) {
      return true;
    }
  }
  return cerrar();
}

}  // namespace motor
