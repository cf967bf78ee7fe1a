#include "motor/reglas/paises/paquete_italiano.h"

#include <optional>

#include "motor/comun/utf8.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/idiomas/nombres_tras_frases.h"
#include "motor/reglas/idiomas/nombres_tras_tratamiento.h"
#include "motor/reglas/idiomas/pase_italiano.h"
#include "motor/reglas/reconocedores/piezas_de_codigo.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/reglas/paises/antes_sin_letras.h"
#include "motor/reglas/paises/italia.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/respuestas_por_ventana.h"
#include "motor/reglas/transversales/tablas_perezosas.h"

namespace motor {

namespace {

bool letra_o_cifra_en(std::string_view t, size_t p) noexcept {
  if (p >= t.size()) return false;
  size_t sig = p;
  const char32_t c = leer_caracter(t, p, &sig);
  return es_alfanumerico_ascii(c) || (c >= 0xAA && es_letra_o_cifra(c));
}

// The end of a short code that starts word `w`, or none: three digits (with a point and one
// to three letters or digits glued after them), three digits, a point and letters or
// digits in five to seven bytes, or one or two capitals and two to four digits.
std::optional<size_t> fin_de_codigo_corto(std::string_view t, TramoDePalabra w) noexcept {
  const std::string_view p = t.substr(w.inicio, w.fin - w.inicio);
  size_t fin = 0;
  if (p.size() == 3 && son_cifras_ascii(p)) {
    fin = w.fin;
    if (fin + 1 < t.size() && t[fin] == '.' && es_alfanumerico_ascii(t[fin + 1])) {
      size_t q = fin + 1;
      while (q < t.size() && q - fin - 1 < 4 && es_alfanumerico_ascii(t[q])) ++q;
      if (q - fin - 1 <= 3) fin = q;
    }
  } else if (p.size() >= 5 && p.size() <= 7 && son_cifras_ascii(p.substr(0, 3)) && p[3] == '.' &&
             todos_los_bytes(p.substr(4), [](char c) { return es_alfanumerico_ascii(c); })) {
    fin = w.fin;
  } else {
    size_t letras = 0;
    while (letras < p.size() && letras < 3 && es_mayuscula_ascii(p[letras])) ++letras;
    if (letras < 1 || letras > 2 || !son_cifras_ascii_de_largo(p.substr(letras), 2, 4)) return std::nullopt;
    fin = w.fin;
  }
  if (fin < t.size() && (letra_o_cifra_en(t, fin) || (t[fin] == '.' && fin + 1 < t.size() && es_cifra_ascii(t[fin + 1]))))
    return std::nullopt;
  return fin;
}

// The lengths of the Italian codes a capital may open: the identity card (two letters
// alone, or eight or nine bytes), the three-letter prefix (alone or in sixteen bytes), the
// prescription (five or fifteen), the booking code (six), the insurance, residence permit
// and INPS numbers (ten), the VAT number (thirteen), the licence ("U1", eight to ten).
constexpr bool largo_de_codigo_con_mayuscula(size_t largo) noexcept {
  switch (largo) {
    case 2: case 3: case 5: case 6: case 8: case 9: case 10: case 13: case 15: case 16:
      return true;
    default:
      return false;
  }
}

// With the run of this text, when there is one, the labels are read through its memory of
// phrase windows, with the same answers.
void codigos_y_referencias(std::string_view texto, std::span<const TramoDePalabra> palabras,
                           const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                           const PasadaDeLasReglas* pasada) {
  const auto frase = [&](size_t posicion, const TablaDeFrases& tabla) {
    return pasada ? hay_frase_antes(*pasada, posicion, tabla) : hay_frase_antes(texto, posicion, tabla);
  };
  // Whether word i is written in capitals and digits alone: the run's shape of the word
  // says so without reading it again.
  const FormaDePalabra* const formas =
      pasada != nullptr && pasada->formas.size() == palabras.size() ? pasada->formas.data() : nullptr;
  const auto solo_mayusculas_y_cifras = [formas](size_t i, std::string_view palabra) {
    if (formas == nullptr) return son_mayusculas_o_cifras_ascii(palabra);
    return (formas[i].rasgos & kRasgosDeLosBytes & ~(kRasgoMayuscula | kRasgoCifra)) == 0;
  };
  MemoriaItaliana memoria;
  const auto puede_abrir_codigo = [&](size_t i, std::string_view palabra) {
    if (palabra.empty()) return false;
    const auto b = static_cast<unsigned char>(palabra[0]);
    // A word the series' shapes alone hand over opens no code but the series, which needs a
    // series' gap after the word: between a table's cells it is kept back.
    if (es_cifra_ascii(b))
      return formas == nullptr ||
             (puede_abrir_codigo_con_cifra(std::span<const FormaDePalabra>(formas, palabras.size()), i, palabra[0],
                                           &memoria) &&
              (memoria.serie_posible_en != i || hueco_de_serie_posible(texto, palabras, i)));
    if (palabra.size() == 16) return true;
    // Of three bytes a capital opens only the three-letter prefix, of capitals alone, before
    // a group of three digits: a run of capitalised acronyms is not handed over.
    if (palabra.size() == 3 && formas != nullptr)
      return (formas[i].rasgos & kRasgosDeLosBytes) == kRasgoMayuscula && i + 3 < palabras.size() &&
             forma_solo_de_cifras(formas[i + 1]) && formas[i + 1].largo == 3;
    // Of two bytes, only the identity card's two capitals before four or five digits, and the
    // licence's "U1".
    if (palabra.size() == 2 && formas != nullptr)
      return palabra == "U1" || ((formas[i].rasgos & kRasgosDeLosBytes) == kRasgoMayuscula && i + 2 < palabras.size() &&
                                 forma_solo_de_cifras(formas[i + 1]) && formas[i + 1].largo >= 4 && formas[i + 1].largo <= 5);
    return es_mayuscula_ascii(b) && largo_de_codigo_con_mayuscula(palabra.size()) && solo_mayusculas_y_cifras(i, palabra);
  };
  // Asked for once: each asking goes through the table's once-flag.
  const TablaDeFrases* codigos = nullptr;
  RespuestasPorVentana rotulos = respuestas_por_ventana(texto, pasada);
  memoria.rotulos = &rotulos;
  // The code phrase before a short code, kept by the ASCII window before it: a run of short
  // numbers asks it of the same bytes again and again.
  RespuestasPorVentana antes_del_codigo_corto = respuestas_por_ventana(texto, pasada);
  // Before a short code of a run of digit groups the code phrases stand nowhere: their last
  // words open with letters, and the bytes before such a code hold none. That is asked only
  // after four words without a letter, as a run of digit groups has them; whether the table
  // allows the answer is read on the first code asked about (-1: not yet).
  AntesSinLetras sin_letras(texto, palabras,
                            formas != nullptr ? std::span<const FormaDePalabra>(formas, palabras.size())
                                              : std::span<const FormaDePalabra>());
  int codigos_con_letra = sin_letras.util() ? -1 : 0;
  const auto sin_frase_posible = [&](size_t i) {
    if (codigos_con_letra == 0 || !sin_letras.tras_cuatro_sin_letras<false>(i)) return false;
    if (codigos_con_letra < 0) {
      if (codigos == nullptr) codigos = &frases_de_codigos();
      codigos_con_letra = ultimas_palabras_con_letra(*codigos) ? 1 : 0;
    }
    return codigos_con_letra == 1;
  };
  // Nor does one stand right after a number of its own, blanks apart, when no phrase of the
  // table ends in a word that opens with a digit (-1: not yet asked of the table).
  int codigos_tras_cifras = -1;
  const auto tras_cifras_sin_frase = [&](size_t i) {
    if (formas == nullptr || !pasada::tras_cifras_entre_blancos(*pasada, i)) return false;
    if (codigos_tras_cifras < 0) {
      if (codigos == nullptr) codigos = &frases_de_codigos();
      codigos_tras_cifras = sin_frase_tras_cifras(*codigos) ? 1 : 0;
    }
    return codigos_tras_cifras == 1;
  };
  for (size_t i = 0; i < palabras.size(); ++i) {
    // A word opening with neither a digit nor a capital opens no code below but the tax
    // code, of sixteen bytes: the run's shape of the word tells so without reading it. Nor
    // does a capitalised word holding a byte other than capitals and digits, but the tax
    // code and the vehicle number: every other code and short code a capital opens is
    // written in capitals and digits alone.
    if (formas != nullptr && (formas[i].rasgos & kRasgoEmpiezaPorCifra) == 0 && formas[i].largo != 16 &&
        ((formas[i].rasgos & kRasgoEmpiezaPorMayuscula) == 0 ||
         ((formas[i].rasgos & kRasgosDeLosBytes & ~(kRasgoMayuscula | kRasgoCifra)) != 0 && formas[i].largo != 17)))
      continue;
    const TramoDePalabra w = palabras[i];
    const std::string_view palabra(texto.data() + w.inicio, w.fin - w.inicio);
    // The Italian codes open with a digit or a capital, but for the tax code, which has
    // sixteen bytes: most words are not handed over at all. Of the codes that may open with
    // a capital, none has another length than these, and each is written in capitals and
    // digits alone, so a capitalised word holding any other byte is not handed over either.
    if (puede_abrir_codigo(i, palabra)) italianos_de_la_palabra(texto, palabras, i, catalogo, tramos, pasada, &memoria);
    // A vehicle identification number needs its label: its shape alone is any long code.
    if (palabra.size() == 17 && es_numero_de_bastidor(palabra) && frase(w.inicio, catalogo.frases_de_numero_de_vehiculo))
      tramos.push_back(Tramo{w.inicio, w.fin, categoria::kBastidor, 1, 0});
    // A short code opens with a digit or a capital, and holds digits: the run's shape of a
    // capitalised word of a sentence turns it away before its bytes are read. In a run of
    // digit groups the shapes before the word tell that no phrase stands there, which costs
    // less than reading the code's bytes. Of digits alone a short code has three: a longer
    // number is none.
    if (palabra.size() >= 3 && palabra.size() <= 7 &&
        (formas == nullptr ||
         ((formas[i].rasgos & kRasgoCifra) != 0 && (palabra.size() == 3 || !forma_solo_de_cifras(formas[i])))) &&
        (es_cifra_ascii(palabra[0]) || es_mayuscula_ascii(palabra[0])) && !sin_frase_posible(i) &&
        !tras_cifras_sin_frase(i))
      if (const std::optional<size_t> fin = fin_de_codigo_corto(texto, w))
        if (antes_del_codigo_corto.responder_si_es_ascii(texto, w.inicio, 0, [&] {
              return uint64_t{frase(w.inicio, codigos != nullptr ? *codigos : *(codigos = &frases_de_codigos()))};
            }) != 0)
          tramos.push_back(Tramo{w.inicio, *fin, categoria::kIdentificador, 1, 0});
  }
}

}  // namespace

void detectar_codigos_y_referencias(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                    const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos) {
  codigos_y_referencias(texto, palabras, catalogo, tramos, nullptr);
}

void pasadas_por_palabra_italianas(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                   const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos) {
  nombres_tras_frases_en_el_texto(texto, palabras, catalogo.trio_italiano_a, catalogo.trio_italiano_b,
                                  catalogo.trio_italiano_c, catalogo.frases_de_nombre_comprobado_it, tramos);
}

void paquete_italiano(PasadaDeLasReglas& p) {
  if ((idiomas_activos(p.perfil, p.mascara_de_paquetes) & kReglasItalianas) != 0)
    detectar_en_italiano(p.texto, p.palabras, p.catalogo, p.tramos, p.ocr, p.formas, &p.numeracion_de_palabras());
  codigos_y_referencias(p.texto, p.palabras, p.catalogo, p.tramos, &p);
  // The names after a title are read through the run's memo: the other packs' passes read
  // the same titles of the same words.
  if ((idiomas_activos(p.perfil, p.mascara_de_paquetes) & kReglasItalianas) != 0) {
    const CatalogoDeReglas& c = p.catalogo;
    nombres_tras_frases_en_el_texto(p.texto, p.palabras, c.trio_italiano_a, c.trio_italiano_b, c.trio_italiano_c,
                                    c.frases_de_nombre_comprobado_it, p.tramos, &memoria_de_nombres_tras_tratamiento(p));
  }
}

}  // namespace motor
