#include "motor/reglas/personas/nombres_y_documentos.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <unordered_map>

#include "motor/comun/utf8.h"
#include "motor/reglas/independientes/respuestas_por_palabra.h"
#include "motor/reglas/personas/byte_en_las_lineas.h"
#include "motor/reglas/personas/frases_de_nombre.h"
#include "motor/reglas/personas/lineas_y_celdas.h"
#include "motor/reglas/personas/maqueta.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/reglas/idiomas/lineas_y_formas_juridicas.h"
#include "motor/reglas/personas/montaje_de_nombres.h"
#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/reglas/personas/pasada_de_personas.h"
#include "motor/reglas/personas/pruebas_de_nombre.h"
#include "motor/reglas/personas/pruebas_de_rotulo.h"
#include "motor/reglas/personas/pruebas_del_montaje.h"
#include "motor/reglas/reconocedores/clasificacion_detallada.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/reglas/reconocedores/palabras_de_nombre.h"
#include "motor/reglas/transversales/cobertura_y_limites.h"
#include "motor/texto/huellas.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// A label is short: a colon further into its line stands after a sentence, not a label.
constexpr size_t kLargoMaximoDeRotulo = 48;
// How far before a colon its label is looked for.
constexpr size_t kVentanaDeRotulo = 2 * kLargoMaximoDeRotulo;

std::string_view sin_dos_puntos_finales(std::string_view t) {
  while (!t.empty() && t.back() == ':') t.remove_suffix(1);
  return recortar_espacios(t);
}

struct Reconocimiento {
  std::string_view texto;
  const CatalogoDeReglas& catalogo;
  MemoriasDeLaLlamada* memorias;
  std::vector<Tramo>& tramos;
  RangosDeNombres& rangos;
  ConjuntoDeRangos& vistos;
  const std::vector<TramoDePalabra>& lineas;

  // The lines are the text's own, cut within it: read for every line by most rules, a line
  // is not checked against the text's bounds again.
  std::string_view linea(size_t i) const {
    return std::string_view(texto.data() + lineas[i].inicio, lineas[i].fin - lineas[i].inicio);
  }
  // The column pieces of line i, read once for the line's several rules.
  const std::vector<RangoDeBytes>& trozos(size_t i) {
    if (linea_de_los_trozos != i) {
      montaje::trozos_de_la_linea(linea(i), trozos_leidos);
      linea_de_los_trozos = i;
    }
    return trozos_leidos;
  }
  bool trozos_leidos_de(size_t i) const { return linea_de_los_trozos == i; }
  size_t linea_de_los_trozos = SIZE_MAX;
  std::vector<RangoDeBytes> trozos_leidos;
  // The run's memo of classes is found at the first question and kept for the others: no
  // run starts or ends while the lines are read.
  uint8_t clase(std::string_view t) const {
    t = recortar_espacios(t);
    if (t.empty()) return 255;
    if (!memo_buscado) {
      memo = memo_de_clases(catalogo, memorias);
      memo_buscado = true;
    }
    return categoria_con_memo(t, catalogo, memo);
  }
  // The classes of a label depend on its bytes alone, and the same labels come back line
  // after line: the answers about the pass's own text are kept for the pass.
  mutable std::unordered_map<std::string_view, montaje::ClasesDelRotulo> rotulos_leidos;
  bool en_el_texto(std::string_view t) const {
    return t.data() >= texto.data() && t.data() + t.size() <= texto.data() + texto.size();
  }
  montaje::ClasesDelRotulo clases_del_rotulo(std::string_view t) const {
    if (!en_el_texto(t)) return montaje::clases_tras_palabra_inicial(t, catalogo);
    const auto [e, nueva] = rotulos_leidos.try_emplace(t);
    if (nueva) e->second = montaje::clases_tras_palabra_inicial(t, catalogo);
    return e->second;
  }
  // Whether a line reads as a label line of its own (a label colon, or a label cell and its value).
  bool es_linea_de_rotulo(std::string_view t) const {
    return montaje::tiene_dos_puntos_de_rotulo(t) || montaje::es_fila_de_rotulo(t, catalogo, memorias);
  }
  void montar(uint64_t inicio, std::string_view valor, uint8_t c, ModoDelMontaje modo) const {
    montar_nombre_de_persona(inicio, valor, c, tramos, rangos, modo, memorias);
  }
  // Whether a cell of a record holds a full name depends on its bytes alone, and a pasted list
  // repeats its cells row after row: the answers are kept by the cell's bytes, read whole, with
  // no keyed hash of every cell and no node per cell.
  RespuestasPorPalabra<> celdas_de_nombre_leidas = {};
  // The lines that hold a byte, in order. Every rule of the line walks reads a byte of its own
  // line first, so the walks go over these alone: a text of empty lines costs them nothing.
  std::vector<size_t> llenas = {};
  // Per line, where its first colon stands (npos for none): four rules ask it of every line,
  // and it is sought once. Empty for a text without a colon.
  std::vector<size_t> primeros_dos_puntos = {};
  size_t dos_puntos(size_t i) const {
    return i < primeros_dos_puntos.size() ? primeros_dos_puntos[i] : std::string_view::npos;
  }
  // Where the records walk puts the cells of every line with a tab, empty ones too.
  CeldasDeLasLineasConTabulador* cortadas = nullptr;
  // The run's memo of classes, once `clase` has looked for it.
  mutable MemoDeClases* memo = nullptr;
  mutable bool memo_buscado = false;
};

// The value of a label read on the line below it: the spans go into the result set, and a
// list of names under a list label goes on from there.
void valor_en_la_linea_siguiente(Reconocimiento& r, size_t siguiente, std::string_view rotulo, uint8_t clase) {
  const size_t antes = r.tramos.size();
  // From the line's first letter: a bullet or a number before the name is no part of it.
  const std::string_view v = r.linea(siguiente);
  size_t p = 0;
  for (size_t sig; p < v.size(); p = sig) {
    const char32_t c = leer_caracter(v, p, &sig);
    if (c < 0x80 ? es_letra_ascii(c) : es_letra(c)) break;
  }
  if (p >= v.size()) p = 0;
  const ModoDelMontaje modo = montaje::pide_nombre_inicial(rotulo) ? ModoDelMontaje::inicial : ModoDelMontaje::libre;
  r.montar(r.lineas[siguiente].inicio + p, v.substr(p), clase, modo);
  for (size_t k = antes; k < r.tramos.size(); ++k) r.vistos.insert(RangoDeBytes{r.tramos[k].inicio, r.tramos[k].fin});
  if (r.tramos.size() == antes) return;
  montaje::ListaBajoRotulo lista{r.texto, r.lineas, r.catalogo, r.memorias, r.tramos, r.rangos, r.vistos};
  montaje::continuar_lista_de_nombres(lista, siguiente, rotulo);
}

// Whether the next line may be the value of the label above it.
bool sirve_de_valor(const Reconocimiento& r, size_t i, size_t siguiente) {
  const std::string_view v = r.linea(siguiente);
  return !v.empty() && montaje::parece_valor(v) && r.clase(sin_dos_puntos_finales(v)) == 255 &&
         !r.es_linea_de_rotulo(v) && !montaje::mismas_columnas(r.linea(i), v);
}

bool es_clase_de_otro_campo(uint8_t c) { return c <= 3 || c == 5; }
bool del_mismo_grupo(uint8_t a, uint8_t b) {
  return (a == kClaseDePersona && b == kClaseDePersona) || (es_clase_de_otro_campo(a) && es_clase_de_otro_campo(b));
}

// The value of a party's label goes to the assembler only through its leading name; an
// organisation's or an address's value is left to the organisation and address
// recognisers, which settle it whole.
bool clase_de_parte_que_se_monta(uint8_t c) { return c == kClaseDeParte || c == kClaseDeOtroCampo; }
void montar_parte(const Reconocimiento& r, std::string_view valor, uint8_t clase) {
  if (const std::optional<std::string_view> parte = valor_de_parte(valor, clase))
    r.montar(static_cast<uint64_t>(parte->data() - r.texto.data()), *parte, clase, ModoDelMontaje::campo);
}

// Where the label before a colon starts: after the last sentence end of the text before it.
size_t tras_el_ultimo_fin_de_frase(std::string_view t) {
  size_t desde = 0;
  for (size_t p = 0; p < t.size(); ++p) {
    const char c = t[p];
    if ((c != '!' && c != '?' && c != '.') || p + 1 >= t.size() || t[p + 1] != ' ') continue;
    size_t q = p + 1;
    while (q < t.size() && t[q] == ' ') ++q;
    if (q < t.size()) {
      size_t sig;
      const char32_t d = leer_caracter(t, q, &sig);
      if (es_minuscula_ascii(d) || (d >= 0x80 && es_caracter_minuscula(d))) continue;
    }
    if (c == '.' && !montaje::punto_tras_palabra_larga(t, p)) continue;
    desde = q;
  }
  return desde;
}

std::string_view tras_etiquetas_de_marcado(std::string_view t) {
  t = recortar_espacios(t);
  while (const std::optional<size_t> e = montaje::etiqueta_de_marcado_inicial(t)) t = recortar_espacios(t.substr(*e));
  return t;
}

struct RotuloLeido {
  uint8_t clase = 255;
  bool llano = false;
  std::string_view texto;  // the words that carry the class
};

// The first label of its line, classified with and without the pair rule; a label that
// neither reading knows is tried again after its last separator.
RotuloLeido primer_rotulo(const Reconocimiento& r, std::string_view rotulo) {
  const auto leer = [&](std::string_view t) {
    const montaje::ClasesDelRotulo c = r.clases_del_rotulo(t);
    return std::pair{c.sin_pares, c.con_pares};
  };
  rotulo = tras_etiquetas_de_marcado(rotulo);
  if (rotulo.empty()) return {};
  const auto [sin_pares, con_pares] = leer(rotulo);
  if (con_pares != 255) {
    const bool llano = sin_pares != 255 && del_mismo_grupo(sin_pares, con_pares) &&
                       !(sin_pares != kClaseDePersona && sin_pares != con_pares);
    return {con_pares, llano, rotulo};
  }
  if (sin_pares != 255) return {sin_pares, true, rotulo};
  size_t corte = 0;
  for (size_t p = 0; p < rotulo.size(); ++p) {
    const char c = rotulo[p];
    if (c == '\t' || c == '|' || ((c == ',' || c == ';') && p + 1 < rotulo.size() && rotulo[p + 1] == ' ')) corte = p + 1;
    else if (rotulo.substr(p).starts_with("\u00B7")) corte = p + 2;
    else if (rotulo.substr(p).starts_with("\u2022")) corte = p + 3;
  }
  if (corte == 0) return {};
  const std::string_view cola = recortar_espacios(rotulo.substr(corte));
  if (cola.empty()) return {};
  const auto [sin, con] = leer(cola);
  return {con != 255 ? con : sin, false, cola};
}

// A label after an earlier value of its line, or one set off by a wide gap: the longest
// classified tail before the colon. It must not stand after a column that is itself a bare
// label (a row of column headers is no label and value).
RotuloLeido rotulo_entre_columnas(const Reconocimiento& r, std::string_view renglon, std::span<const RangoDeBytes> trozos,
                                  size_t& actual, size_t dos_puntos, std::string_view rotulo) {
  const ColaClasificada cola = categoria_de_la_cola(rotulo, r.catalogo, r.memorias);
  if (cola.clase == 255) return {};
  while (actual < trozos.size() && trozos[actual].fin <= dos_puntos) ++actual;
  for (size_t atras = 1; atras <= 2 && atras <= actual; ++atras)
    if (!montaje::segmento_sin_clase(trozos, renglon, actual, atras, r.catalogo, r.memorias)) return {};
  return {cola.clase, false, rotulo.substr(cola.desplazamiento)};
}

// Whether a field's value reads as a plain value: no word of it is a label or a word of the
// profile's list of values that are no name.
bool valor_sin_palabra_de_rotulo(const Reconocimiento& r, std::string_view valor) {
  bool limpio = true;
  recorrer_palabras_entre_blancos(valor, [&](std::string_view w) {
    limpio = r.clase(w) == 255 && !esta_en_conjunto(r.catalogo.palabras_de_valor_no_nombre, clave_normalizada(w));
    return limpio;
  });
  return limpio;
}

// Whether all the words of a line pass the name-word test, and there are one or two.
bool linea_de_una_o_dos_palabras_de_nombre(std::string_view t) {
  size_t cuantas = 0;
  bool todas = true;
  recorrer_palabras_entre_blancos(t, [&](std::string_view w) {
    todas = ++cuantas <= 2 && montaje::es_palabra_de_nombre(w);
    return todas;
  });
  return todas && cuantas >= 1;
}

// The value of one label: handed over on its line, taken from the next line when the label
// ends its line, or carried on over the next line when the name or the value goes on there.
// Answers where the value ends in the line.
size_t valor_del_rotulo(Reconocimiento& r, size_t i, size_t tras_dos_puntos, const RotuloLeido& rotulo,
                        std::span<const size_t> etiquetas, size_t& siguiente_etiqueta) {
  const std::string_view renglon = r.linea(i);
  const uint64_t base = r.lineas[i].inicio;
  const bool de_persona = rotulo.clase == kClaseDePersona;
  const bool marcado = de_persona && montaje::pide_nombre_inicial(rotulo.texto);
  // The value starts after blanks and markup, and ends at the next markup tag.
  size_t desde = tras_dos_puntos;
  for (;;) {
    while (desde < renglon.size() && std::string_view(" \t\n\f\r").find(renglon[desde]) != std::string_view::npos) ++desde;
    const std::optional<size_t> e = montaje::etiqueta_de_marcado_inicial(renglon.substr(desde));
    if (!e) break;
    desde += *e;
  }
  while (siguiente_etiqueta < etiquetas.size() && etiquetas[siguiente_etiqueta] < desde) ++siguiente_etiqueta;
  const size_t hasta = siguiente_etiqueta < etiquetas.size() ? etiquetas[siguiente_etiqueta] : renglon.size();
  const std::string_view crudo = renglon.substr(desde, hasta - desde);
  if (recortar_espacios(crudo).empty()) {
    if (i + 1 >= r.lineas.size() || !sirve_de_valor(r, i, i + 1))
      return hasta;
    if (de_persona) valor_en_la_linea_siguiente(r, i + 1, rotulo.texto, rotulo.clase);
    else if (clase_de_parte_que_se_monta(rotulo.clase)) montar_parte(r, r.linea(i + 1), rotulo.clase);
    return hasta;
  }
  const std::string_view parte = montaje::parte_del_valor(crudo, r.catalogo, r.memorias);
  const size_t fin_de_la_parte = desde + parte.size();
  const std::string_view valor = recortar_espacios(parte);
  if (valor.empty() || valor.back() == ':') return fin_de_la_parte;
  const bool cortado = valor.size() != recortar_espacios(crudo).size();
  const uint64_t inicio = base + static_cast<uint64_t>(valor.data() - renglon.data());
  const std::optional<std::string_view> siguiente =
      i + 1 < r.lineas.size() ? std::optional(r.linea(i + 1)) : std::nullopt;
  const auto sigue_abajo = [&](std::string_view l) {
    return !l.empty() && montaje::parece_valor(l) && r.clase(sin_dos_puntos_finales(l)) == 255 && !r.es_linea_de_rotulo(l);
  };
  if (de_persona) {
    const ModoDelMontaje modo = marcado ? ModoDelMontaje::inicial
                                : (!cortado && rotulo.llano && valor.back() != '.' && valor_sin_palabra_de_rotulo(r, valor))
                                    ? ModoDelMontaje::campo
                                    : ModoDelMontaje::libre;
    // A given name alone, its surnames on the next line.
    if (!cortado && siguiente && contar_palabras_entre_blancos(valor) == 1 && montaje::es_palabra_de_nombre(valor) &&
        std::string_view(",.:;").find(siguiente->empty() ? ',' : siguiente->back()) == std::string_view::npos &&
        linea_de_una_o_dos_palabras_de_nombre(*siguiente) && sigue_abajo(*siguiente)) {
      const uint64_t fin = r.lineas[i + 1].inicio + montaje::fin_alfanumerico(*siguiente);
      r.montar(inicio, r.texto.substr(inicio, fin - inicio), kClaseDePersona,
               marcado ? ModoDelMontaje::inicial : ModoDelMontaje::libre);
    }
    r.montar(inicio, valor, kClaseDePersona, modo);
    return fin_de_la_parte;
  }
  if (!clase_de_parte_que_se_monta(rotulo.clase)) return fin_de_la_parte;
  if (!cortado && siguiente) {
    // A value that goes on, in small letters or digits, on the next line.
    std::string_view l = *siguiente;
    size_t cifras = 0;
    while (cifras < l.size() && es_cifra_ascii(static_cast<unsigned char>(l[cifras]))) ++cifras;
    if (cifras > 0 && l.substr(cifras).starts_with(". ")) l = recortar_espacios(l.substr(cifras + 2));
    size_t sig;
    const char32_t c = l.empty() ? 0 : leer_caracter(l, 0, &sig);
    if (!l.empty() && l.back() != '.' && (es_minuscula_ascii(c) || es_cifra_ascii(c) || (c >= 0x80 && es_caracter_minuscula(c))) &&
        contar_palabras_entre_blancos(l) < 5 && sigue_abajo(l)) {
      const uint64_t fin = r.lineas[i + 1].inicio + static_cast<uint64_t>(l.data() + l.size() - siguiente->data());
      const std::optional<std::string_view> junta = valor_de_parte(r.texto.substr(inicio, fin - inicio), rotulo.clase);
      const std::optional<std::string_view> sola = valor_de_parte(valor, rotulo.clase);
      if (junta) r.montar(static_cast<uint64_t>(junta->data() - r.texto.data()), *junta, rotulo.clase, ModoDelMontaje::campo);
      if (sola && (!junta || sola->data() != junta->data() || sola->size() != junta->size()))
        r.montar(static_cast<uint64_t>(sola->data() - r.texto.data()), *sola, rotulo.clase, ModoDelMontaje::campo);
      return fin_de_la_parte;
    }
  }
  // A party's value split where a further party's label follows a comma or a semicolon.
  const std::string_view cortado_en_frase = montaje::cortar_en_fin_de_frase(montaje::cortar_en_separador_de_campo(valor, 81));
  size_t pieza = 0;
  bool primera = true;
  for (size_t p = 0; p <= cortado_en_frase.size(); ++p) {
    size_t tras_el_rotulo = 0;
    if (p < cortado_en_frase.size()) {
      if (cortado_en_frase[p] != ',' && cortado_en_frase[p] != ';') continue;
      const std::string_view resto = cortado_en_frase.substr(p + 1);
      const std::vector<montaje::PalabraConPosicion> w = montaje::palabras_con_posicion(resto.substr(0, 64));
      for (size_t k = std::min<size_t>(3, w.size()); k >= 1 && !tras_el_rotulo; --k) {
        const size_t fin = w[k - 1].desplazamiento + w[k - 1].texto.size();
        const uint8_t c = r.clase(resto.substr(w[0].desplazamiento, fin - w[0].desplazamiento));
        if (c <= 3) tras_el_rotulo = p + 1 + fin;
      }
      if (!tras_el_rotulo) continue;
    }
    std::string_view t = cortado_en_frase.substr(pieza, p - pieza);
    while (!t.empty() && (t.back() == ',' || t.back() == ';' || t.back() == ' ')) t.remove_suffix(1);
    if (!recortar_espacios(t).empty()) montar_parte(r, t, primera ? rotulo.clase : kClaseDeOtroCampo);
    primera = false;
    pieza = tras_el_rotulo;
    if (p == cortado_en_frase.size()) break;
    p = tras_el_rotulo - 1;
  }
  return fin_de_la_parte;
}

// The labels of one line and their values: "Nombre: Ana López", several of them on one
// line ("Name: John Smith  Phone: 020 7946 0958"), or "Nombre:" with the name on the next line.
void campos_rotulados(Reconocimiento& r, size_t i, ByteEnLasLineas& menores) {
  const std::string_view renglon = r.linea(i);
  // The line's columns and markup tags are read once: a line may hold many labels. The
  // columns are read only for a label after the line's first, most lines having none.
  const std::vector<RangoDeBytes>* trozos = nullptr;
  std::vector<size_t> etiquetas;
  const size_t en = menores.en(r.lineas[i].inicio, r.lineas[i].fin);
  const size_t primer_menor = en < r.lineas[i].fin ? en - r.lineas[i].inicio : std::string_view::npos;
  for (size_t menor = primer_menor; menor != std::string_view::npos; menor = renglon.find('<', menor + 1))
    if (montaje::etiqueta_de_marcado_inicial(renglon.substr(menor, 16))) etiquetas.push_back(menor);
  size_t trozo_actual = 0, siguiente_etiqueta = 0;
  // Only a '<' as the last sign of markup before a colon matters: before the line's first '<'
  // none can be, and a line without one, most lines, is not read for them at all.
  size_t reanudar = 0, visto = std::min(primer_menor, renglon.size()), marcado_en = 0;
  char ultimo_marcado = 0;
  for (size_t dos_puntos = r.dos_puntos(i); dos_puntos != std::string_view::npos;
       dos_puntos = renglon.find(':', std::max(dos_puntos + 1, reanudar))) {
    for (; visto < dos_puntos; ++visto)
      if (renglon[visto] == '<' || renglon[visto] == '>') ultimo_marcado = renglon[visto], marcado_en = visto;
    // A colon inside a closing tag ("</a:b>") ends no label.
    if (ultimo_marcado == '<' && marcado_en + 1 < renglon.size() && renglon[marcado_en + 1] == '/') continue;
    // A label is short: only the last bytes before the colon are read, so that a long line
    // of many colons is not read again for each of them.
    size_t desde = std::max(reanudar, dos_puntos > kVentanaDeRotulo ? dos_puntos - kVentanaDeRotulo : size_t{0});
    while (desde < dos_puntos && (static_cast<unsigned char>(renglon[desde]) & 0xC0) == 0x80) ++desde;
    std::string_view rotulo = renglon.substr(desde, dos_puntos - desde);
    rotulo = recortar_espacios(rotulo.substr(tras_el_ultimo_fin_de_frase(rotulo)));
    if (rotulo.empty()) continue;
    const bool con_hueco = rotulo.find("  ") != std::string_view::npos || rotulo.find('\t') != std::string_view::npos;
    const bool primero = reanudar == 0 && desde == 0 && !con_hueco;
    if (primero && rotulo.size() > kLargoMaximoDeRotulo) continue;
    const RotuloLeido leido = primero ? primer_rotulo(r, rotulo)
                                      : rotulo_entre_columnas(r, renglon, trozos ? *trozos : *(trozos = &r.trozos(i)),
                                                              trozo_actual, dos_puntos, rotulo);
    if (leido.clase == 255 || leido.clase == kClaseIncorporada) continue;
    reanudar = valor_del_rotulo(r, i, dos_puntos + 1, leido, etiquetas, siguiente_etiqueta);
    if (reanudar <= dos_puntos) reanudar = dos_puntos + 1;
  }
}

// Whether a line with a colon is a row of column headers ("Nombre:\tApellidos:\tDNI:").
bool es_fila_de_cabeceras(Reconocimiento& r, size_t i) {
  const std::string_view renglon = r.linea(i);
  if (r.dos_puntos(i) == std::string_view::npos ||
      (renglon.find('\t') == std::string_view::npos && renglon.find("  ") == std::string_view::npos))
    return false;
  const std::vector<RangoDeBytes>& trozos = r.trozos(i);
  if (trozos.size() < 2) return false;
  return std::all_of(trozos.begin(), trozos.end(), [&](const RangoDeBytes& t) {
    const std::string_view c = recortar_espacios(renglon.substr(t.inicio, t.fin - t.inicio));
    return c.ends_with(':') || r.clase(c) != 255;
  });
}

// Whether some word of the text, normalised, is in the table.
bool alguna_palabra_en_conjunto(const ConjuntoDeHuellas& c, std::string_view texto) {
  bool hallada = false;
  recorrer_palabras_entre_blancos(texto, [&](std::string_view w) {
    hallada = esta_en_conjunto(c, clave_normalizada(w));
    return !hallada;
  });
  return hallada;
}

// The label of a row of two cells is shorter than this many bytes.
constexpr size_t kLargoDelRotuloDeDosCeldas = 49;

// A line of two cells, a label and its value: "Paciente\tZuriñe Olabarrieta".
void fila_de_dos_celdas(Reconocimiento& r, size_t i) {
  const std::string_view renglon = r.linea(i);
  // Two pieces and the gap between them take three bytes at least: a text of empty lines asks
  // nothing more.
  if (renglon.size() < 3) return;
  // A line without the bytes of a gap is one piece.
  if (r.cortadas->sin_hueco[i] != 0) return;
  // A line not read yet is first told to have two columns, without keeping them or reading
  // past its third; a long line is told before that whether its label is short enough,
  // without reading past the label.
  if (!r.trozos_leidos_de(i) &&
      ((renglon.size() > 4 * kLargoDelRotuloDeDosCeldas &&
        !montaje::primer_trozo_mas_corto_que(renglon, kLargoDelRotuloDeDosCeldas)) ||
       montaje::cuantos_trozos_de_la_linea(renglon, 2) != 2))
    return;
  const std::vector<RangoDeBytes>& trozos = r.trozos(i);
  if (trozos.size() != 2) return;
  const std::string_view rotulo = renglon.substr(trozos[0].inicio, trozos[0].fin - trozos[0].inicio);
  const std::string_view valor = renglon.substr(trozos[1].inicio, trozos[1].fin - trozos[1].inicio);
  if (rotulo.size() >= kLargoDelRotuloDeDosCeldas || contar_palabras_entre_blancos(rotulo) >= 6) return;
  const uint8_t clase = r.clase(rotulo);
  if (clase == 255 || r.clase(valor) != 255) return;
  if (montaje::fila_con_nombre(renglon, i + 1 < r.lineas.size() ? std::optional(r.linea(i + 1)) : std::nullopt)) return;
  const uint64_t inicio = r.lineas[i].inicio + trozos[1].inicio;
  if (clase == kClaseDePersona) {
    // A label of a name field vouches for its value; a role only for a value shaped as a name.
    const bool de_nombre = alguna_palabra_en_conjunto(r.catalogo.rotulos_de_persona, rotulo);
    const bool de_papel = alguna_palabra_en_conjunto(r.catalogo.rotulos_de_papel_de_persona, rotulo) ||
                          esta_en_conjunto(r.catalogo.rotulos_de_persona, clave_normalizada(rotulo));
    if (de_nombre || (de_papel && parece_nombre_de_persona(valor))) r.montar(inicio, valor, kClaseDePersona, ModoDelMontaje::inicial);
    return;
  }
  if (!es_clase_de_otro_campo(clase) || !montaje::parece_valor(valor) || contar_palabras_entre_blancos(valor) >= 7 ||
      valor.back() == '.' || parece_nombre_de_persona(valor))
    return;
  if (valor.back() == ')') {
    const size_t abre = valor.rfind('(');
    if (abre != std::string_view::npos &&
        std::all_of(valor.begin() + static_cast<ptrdiff_t>(abre) + 1, valor.end() - 1, [](char c) { return es_cifra_ascii(static_cast<unsigned char>(c)); }))
      return;
  }
  if (clase_de_parte_que_se_monta(clase)) montar_parte(r, valor, clase);
}

// Whether a group of one to three words of the text is in the profile's word tables: a
// title or a role under a label is no one's name.
bool grupo_de_palabras_del_perfil(const Reconocimiento& r, std::string_view texto) {
  const std::vector<montaje::PalabraConPosicion> w = montaje::palabras_con_posicion(texto);
  for (size_t a = 0; a < w.size(); ++a)
    for (size_t k = 1; k <= 3 && a + k <= w.size(); ++k) {
      const size_t fin = w[a + k - 1].desplazamiento + w[a + k - 1].texto.size();
      const std::string clave = clave_normalizada(texto.substr(w[a].desplazamiento, fin - w[a].desplazamiento));
      if (esta_en_conjunto(r.catalogo.palabras_de_valor_no_nombre, clave) || esta_en_conjunto(r.catalogo.cargos_tras_articulo, clave))
        return true;
    }
  return false;
}

// A line that is only a label, its value on the next line.
void rotulo_suelto(Reconocimiento& r, size_t i, size_t tramos_antes) {
  const std::string_view renglon = r.linea(i);
  // A label line is short, like the label before a colon.
  if (renglon.empty() || renglon.size() > kLargoMaximoDeRotulo || r.dos_puntos(i) != std::string_view::npos ||
      r.tramos.size() != tramos_antes)
    return;
  const std::string_view rotulo = sin_dos_puntos_finales(renglon);
  if (rotulo.ends_with(")") && rotulo.find('(') == std::string_view::npos) return;
  // The next line's ends are told before the label is classified: most short lines stand
  // before an empty line or a sentence, which no label's value is.
  if (i + 1 >= r.lineas.size()) return;
  const std::string_view v = r.linea(i + 1);
  if (v.empty() || es_cifra_ascii(static_cast<unsigned char>(v.front())) || v.back() == '.') return;
  const uint8_t clase = r.clase(rotulo);
  if (clase == 255 || clase == kClaseIncorporada) return;
  if (clase != kClaseDePersona && !es_clase_de_otro_campo(clase)) return;
  if (!montaje::parece_valor(v) || contar_palabras_entre_blancos(v) >= 7 || r.clase(sin_dos_puntos_finales(v)) != 255 ||
      grupo_de_palabras_del_perfil(r, v))
    return;
  const std::vector<RangoDeBytes> celdas = montaje::trozos_de_la_linea(v);
  if (celdas.size() >= 2 && r.clase(v.substr(celdas[0].inicio, celdas[0].fin - celdas[0].inicio)) != 255 &&
      montaje::fila_con_nombre(v, i + 2 < r.lineas.size() ? std::optional(r.linea(i + 2)) : std::nullopt))
    return;
  if (r.es_linea_de_rotulo(v)) return;
  if (clase == kClaseDePersona) {
    valor_en_la_linea_siguiente(r, i + 1, rotulo, kClaseDePersona);
    return;
  }
  if (!clase_de_parte_que_se_monta(clase)) return;
  const size_t antes = r.tramos.size();
  montar_parte(r, v, clase);
  for (size_t k = antes; k < r.tramos.size(); ++k) r.vistos.insert(RangoDeBytes{r.tramos[k].inicio, r.tramos[k].fin});
}

// Whether an address line's value names a body, a role or a list rather than a person
// ("Equipo de soporte", "Undisclosed recipients"): a generic word anywhere, or a first word
// that never opens a name.
bool valor_de_cabecera_ajeno(std::string_view valor) {
  bool ajeno = false, primera = true;
  recorrer_palabras_entre_blancos(valor, [&](std::string_view w) {
    ajeno = palabra_en_tabla(datos::huellas_de_palabras_genericas, w) ||
            (primera && palabra_en_tabla(datos::huellas_que_no_abren_nombre, clave_normalizada(w)));
    primera = false;
    return !ajeno;
  });
  return ajeno;
}

// Pasted message headers: the names of the address lines of a block that also holds a
// sent, date or subject line, as labelled parties.
void cabeceras_de_correo(Reconocimiento& r) {
  const size_t n = r.lineas.size();
  // A header holds a colon: a line's first one, sought once for all the line's rules, turns
  // away the others before they are read.
  const auto cabecera = [&](size_t i) -> std::optional<montaje::CabeceraDeCorreo> {
    if (r.dos_puntos(i) == std::string_view::npos) return std::nullopt;
    return montaje::leer_cabecera_de_correo(r.texto, r.lineas[i].inicio, r.lineas[i].fin);
  };
  size_t desde = 0;  // the lines before it belong to a block already read
  for (const size_t i : r.llenas) {
    if (i < desde || !cabecera(i)) continue;
    std::vector<std::pair<size_t, montaje::CabeceraDeCorreo>> del_bloque;
    size_t j = i;
    while (j < n) {
      if (const auto c = cabecera(j)) {
        del_bloque.push_back({j, *c});
        ++j;
        continue;
      }
      const std::string_view l = r.linea(j);
      if (l.empty()) {
        size_t k = j + 1;
        while (k < n && r.linea(k).empty()) ++k;
        if (k < n && cabecera(k)) {
          j = k;
          continue;
        }
        break;
      }
      const size_t dos = l.substr(0, 21).find(':');
      if (dos != std::string_view::npos && dos >= 1 && contar_palabras_entre_blancos(l.substr(0, dos)) < 3) {
        ++j;
        continue;
      }
      break;
    }
    const bool de_envio = std::any_of(del_bloque.begin(), del_bloque.end(), [](const auto& e) { return e.second.de_envio; });
    if (de_envio && del_bloque.size() >= 2) {
      for (const auto& [k, c] : del_bloque) {
        if (!c.de_direccion) continue;
        const uint64_t fin = r.lineas[k].fin;
        const std::string_view valor = montaje::parte_del_valor(r.texto.substr(c.valor, fin - c.valor), r.catalogo, r.memorias);
        if (valor.find('@') != std::string_view::npos || recortar_espacios(valor).empty() || valor_de_cabecera_ajeno(valor))
          continue;
        const bool corto = contar_caracteres(valor) < 81;
        if (corto) r.montar(c.valor, valor, 0, ModoDelMontaje::libre);
        if (valor.find_first_of(";,") != std::string_view::npos) {
          for (size_t desde = 0; desde <= valor.size();) {
            const size_t hasta = std::min(valor.find_first_of(";,", desde), valor.size());
            if (!recortar_espacios(valor.substr(desde, hasta - desde)).empty())
              r.montar(c.valor + desde, valor.substr(desde, hasta - desde), 0, ModoDelMontaje::libre);
            desde = hasta + 1;
          }
        } else if (corto && valor.find('<') != std::string_view::npos) {
          r.montar(c.valor, valor.substr(0, valor.find('<')), 0, ModoDelMontaje::libre);
        }
      }
    }
    desde = std::max(j, i + 1);
  }
}

bool es_marca_invisible(char32_t c) { return c == 0x200E || c == 0x200F || c == 0xFEFF; }

// "[12/03/24, 10:15:32] Ana Ruiz: Hola" and "12/03/2024 10:15 - Ana Ruiz: hola": the sender.
void linea_de_chat(Reconocimiento& r, size_t i) {
  // The time and the sender both end at a colon.
  if (r.dos_puntos(i) == std::string_view::npos) return;
  std::string_view t = r.linea(i);
  const auto saltar = [&](auto&& prueba) {
    size_t p = 0, sig;
    while (p < t.size() && prueba(leer_caracter(t, p, &sig))) p = sig;
    t.remove_prefix(p);
  };
  const auto cifras = [&](size_t minimo, size_t maximo) {
    size_t k = 0;
    while (k < t.size() && k < maximo && es_cifra_ascii(static_cast<unsigned char>(t[k]))) ++k;
    if (k < minimo || (k < t.size() && es_cifra_ascii(static_cast<unsigned char>(t[k])))) return false;
    t.remove_prefix(k);
    return true;
  };
  const auto uno_de = [&](std::string_view cs) {
    if (t.empty() || cs.find(t.front()) == std::string_view::npos) return false;
    t.remove_prefix(1);
    return true;
  };
  saltar([](char32_t c) { return c == U' ' || c == U'\t' || es_marca_invisible(c); });
  const bool corchete = uno_de("[");
  if (!cifras(1, 2) || !uno_de("/.") || !cifras(1, 2) || !uno_de("/.") || !cifras(2, 4)) return;
  uno_de(",");
  t = montaje::saltar_espacios(t);
  if (!cifras(1, 2) || !uno_de(":") || !cifras(2, 2)) return;
  if (uno_de(":")) {
    const std::optional<std::string_view> s = montaje::tras_dos_cifras(t);
    if (!s) return;
    t = *s;
  }
  t = montaje::saltar_meridiano(t);
  if (corchete) {
    if (!uno_de("]")) return;
  } else {
    const std::optional<std::string_view> g = montaje::tras_guion(montaje::saltar_espacios(t));
    if (!g) return;
    t = *g;
  }
  t = montaje::saltar_espacios(t);
  const size_t dos = t.find(':');
  if (dos == std::string_view::npos) return;
  if (dos + 1 < t.size() && !montaje::empieza_por_espacio(t.substr(dos + 1))) return;
  std::string_view emisor = t.substr(0, dos);
  {
    size_t p = 0, sig;
    for (; p < emisor.size(); p = sig) {
      const char32_t c = leer_caracter(emisor, p, &sig);
      if (!(c == U' ' || c == U'~' || es_marca_invisible(c) || (c >= 0x202A && c <= 0x202E))) break;
    }
    emisor.remove_prefix(p);
  }
  emisor = recortar_espacios(montaje::quitar_tratamientos(emisor));
  if (emisor.empty() || contar_caracteres(emisor) >= 49 ||
      std::any_of(emisor.begin(), emisor.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      montaje::tiene_palabra_vetada(emisor))
    return;
  const uint64_t inicio = static_cast<uint64_t>(emisor.data() - r.texto.data());
  if (contar_palabras_entre_blancos(emisor) >= 2) {
    r.montar(inicio, emisor, kClaseDePersona, ModoDelMontaje::inicial);
    return;
  }
  // A sender written in capitals is a name only when the name tables know it.
  const bool de_nombre = es_palabra_capitalizada(emisor) || es_escritura_sin_mayusculas(emisor) ||
                         (montaje::es_nombre_en_mayusculas(emisor) && es_palabra_de_nombre_propio(emisor));
  if (de_nombre && !clave_en_huellas_fijas(emisor)) r.montar(inicio, emisor, kClaseDePersona, ModoDelMontaje::libre);
}

// The first and the last space or tab of a line, as find_first_of(" \t") and find_last_of
// find them, read byte by byte: the library asks the two-byte set once per byte read.
size_t primer_blanco(std::string_view t) noexcept {
  for (size_t p = 0; p < t.size(); ++p)
    if (t[p] == ' ' || t[p] == '\t') return p;
  return std::string_view::npos;
}
size_t ultimo_blanco(std::string_view t) noexcept {
  for (size_t p = t.size(); p-- > 0;)
    if (t[p] == ' ' || t[p] == '\t') return p;
  return std::string_view::npos;
}

// A cell that holds a person's full name and nothing else.
bool celda_de_nombre_completo(std::string_view celda) {
  const std::string_view c = recortar_espacios(celda);
  if (c.empty()) return false;
  const size_t fin = primer_blanco(c);
  if (es_tratamiento(c.substr(0, fin))) return false;
  return montaje::confirmar_nombre_de_persona(c);
}

// What a cell of a tab-separated record looks like, by its shape alone.
// The cell without spaces, dashes and full stops, written into `destino` while it fits: the
// shapes asked of it have a most length, so a longer one is told by its length alone and is
// not written out. Answers the length, or one more than the buffer holds when it does not fit.
template <size_t kCabida>
size_t limpia_en(std::string_view c, char (&destino)[kCabida]) noexcept {
  size_t n = 0;
  for (const char x : c) {
    if (x == ' ' || x == '-' || x == '.') continue;
    if (n == kCabida) return kCabida + 1;
    destino[n++] = x;
  }
  return n;
}
bool forma_de_cif(std::string_view c) {
  if (c.size() != 9) return false;
  switch (c[0]) {
    case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G': case 'H': case 'J':
    case 'N': case 'P': case 'Q': case 'R': case 'S': case 'U': case 'V': case 'W':
    case 'a': case 'b': case 'c': case 'd': case 'e': case 'f': case 'g': case 'h': case 'j':
    case 'n': case 'p': case 'q': case 'r': case 's': case 'u': case 'v': case 'w':
      break;
    default:
      return false;
  }
  for (size_t k = 1; k < 8; ++k)
    if (!es_cifra_ascii(static_cast<unsigned char>(c[k]))) return false;
  return es_alfanumerico_ascii(static_cast<unsigned char>(c[8]));
}
bool forma_de_correo(std::string_view c) {
  const size_t a = c.find('@');
  return a != std::string_view::npos && a > 0 && a + 1 < c.size() && c[a + 1] != '.' &&
         c.find('.', a + 1) != std::string_view::npos && c.back() != '.';
}
// The shapes below drop blanks, dashes and full stops at most, and want nine bytes or more
// of what is left: a shorter cell is let go by its length.
bool forma_de_documento(std::string_view celda) {
  char escrita[9];
  if (celda.size() < sizeof escrita) return false;
  const size_t largo = limpia_en(celda, escrita);
  if (largo != sizeof escrita) return false;
  const std::string_view c(escrita, largo);
  if (!es_letra_ascii(static_cast<unsigned char>(c[8]))) return false;
  const char p = a_mayuscula_ascii(c[0]);
  const size_t desde = (p == 'X' || p == 'Y' || p == 'Z') ? 1 : 0;
  for (size_t k = desde; k < 8; ++k)
    if (!es_cifra_ascii(static_cast<unsigned char>(c[k]))) return false;
  return true;
}
bool forma_de_telefono(std::string_view c) {
  if (c.size() < 9) return false;
  size_t cifras = 0;
  for (const char x : c) {
    if (es_cifra_ascii(static_cast<unsigned char>(x))) ++cifras;
    else if (x != ' ' && x != '(' && x != ')' && x != '+' && x != '-' && x != '.') return false;
  }
  return cifras >= 9 && cifras <= 15;
}
bool forma_de_cuenta(std::string_view celda) {
  char escrita[34];
  if (celda.size() < 15) return false;
  const size_t largo = limpia_en(celda, escrita);
  if (largo > sizeof escrita) return false;
  const std::string_view c(escrita, largo);
  if (c.size() < 15 || !es_letra_ascii(static_cast<unsigned char>(c[0])) ||
      !es_letra_ascii(static_cast<unsigned char>(c[1])) || !es_cifra_ascii(static_cast<unsigned char>(c[2])) ||
      !es_cifra_ascii(static_cast<unsigned char>(c[3])))
    return false;
  return std::all_of(c.begin(), c.end(), [](char x) { return es_alfanumerico_ascii(static_cast<unsigned char>(x)); });
}

// What the shapes above ask of a byte: one in the low count when it is kept as the blanks,
// dashes and full stops are dropped, one in the middle count when it is a digit, and above
// them the bits of kAjenoAlTelefono (neither a digit nor a byte a telephone number is written
// with), kArroba and kQuedaSinSerAlfanumerico (kept, and neither an ASCII letter nor a digit).
constexpr uint64_t kUnaQueQueda = 1, kUnaCifra = uint64_t{1} << 24;
constexpr uint64_t kAjenoAlTelefono = uint64_t{1} << 56, kArroba = uint64_t{1} << 57,
                   kQuedaSinSerAlfanumerico = uint64_t{1} << 58;
constexpr std::array<uint64_t, 256> kRasgosDelByte = [] {
  std::array<uint64_t, 256> t{};
  for (unsigned b = 0; b < 256; ++b) {
    const bool se_quita = b == ' ' || b == '-' || b == '.';
    const bool cifra = b >= '0' && b <= '9';
    const bool letra = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
    const bool de_telefono = cifra || b == ' ' || b == '(' || b == ')' || b == '+' || b == '-' || b == '.';
    t[b] = (se_quita ? 0 : kUnaQueQueda) | (cifra ? kUnaCifra : 0) | (de_telefono ? 0 : kAjenoAlTelefono) |
           (b == '@' ? kArroba : 0) | (!se_quita && !cifra && !letra ? kQuedaSinSerAlfanumerico : 0);
  }
  return t;
}();
// The counts are read from one sum of the bytes' entries: below this length neither count
// reaches the next one's bits, whatever the flags above them add.
constexpr size_t kLargoDeLaSuma = size_t{1} << 20;

}  // namespace

bool celda_que_identifica(std::string_view c) {
  // Every other shape wants nine bytes or more.
  if (c.size() < 9) return forma_de_correo(c);
  if (c.size() >= kLargoDeLaSuma)
    return forma_de_correo(c) || forma_de_documento(c) || forma_de_telefono(c) || forma_de_cuenta(c);
  // One read of the cell: a shape is asked only of a cell that has what it needs.
  uint64_t suma = 0, alguno = 0;
  for (const char x : c) {
    const uint64_t k = kRasgosDelByte[static_cast<unsigned char>(x)];
    suma += k;
    alguno |= k;
  }
  const uint64_t quedan = suma & (kUnaCifra - 1), cifras = (suma >> 24) & (kUnaCifra - 1);
  if ((alguno & kArroba) != 0 && forma_de_correo(c)) return true;
  const bool alfanumericas = (alguno & kQuedaSinSerAlfanumerico) == 0;
  if (alfanumericas && quedan == 9 && forma_de_documento(c)) return true;
  if ((alguno & kAjenoAlTelefono) == 0 && cifras >= 9 && cifras <= 15 && forma_de_telefono(c)) return true;
  return alfanumericas && quedan >= 15 && quedan <= 34 && forma_de_cuenta(c);
}

namespace {

// Rows of a pasted list whose other cells identify somebody: the full names beside them.
// `ocupados` holds the spans found before the first name cell, made at that cell: a span this
// walk adds is a cell itself, and every cell read after it stands further on in the text, so
// the spans it adds never need to join it.
void registros_con_tabuladores(Reconocimiento& r, size_t i, std::optional<RangosConMaximos>& ocupados,
                               ByteEnLasLineas& tabuladores, ByteEnLasLineas& arrobas) {
  const std::string_view l = r.linea(i);
  if (l.empty()) return;
  const size_t en = tabuladores.en(r.lineas[i].inicio, r.lineas[i].fin);
  if (en >= r.lineas[i].fin) return;
  const char* const tab = r.texto.data() + en;
  CeldasDeLasLineasConTabulador& cortadas = *r.cortadas;
  const size_t primera = cortadas.celdas.size();
  cortadas.lineas.push_back({r.lineas[i].inicio, r.lineas[i].fin, primera});
  size_t llenas = 0;
  // A cell shaped as a company's tax code, of nine bytes, is told as the cells are cut.
  bool con_cif = false;
  // The first tab is already found; each further one is looked for from the cell's start.
  for (size_t desde = 0, hasta = static_cast<size_t>(tab - l.data()); desde <= l.size();) {
    const std::string_view c = recortar_espacios(l.substr(desde, hasta - desde));
    const uint64_t a = static_cast<uint64_t>(c.data() - r.texto.data());
    cortadas.celdas.push_back({a, a + c.size()});
    llenas += !c.empty();
    con_cif = con_cif || (c.size() == 9 && forma_de_cif(c));
    desde = hasta + 1;
    if (desde <= l.size()) hasta = std::min(l.find('\t', desde), l.size());
  }
  // The record is read from its cells that hold a byte.
  const CeldasDeFila celdas = CeldasDeFila(cortadas.celdas).subspan(primera);
  const auto de = [&](const RangoDeBytes& c) {
    return std::string_view(r.texto.data() + c.inicio, static_cast<size_t>(c.fin - c.inicio));
  };
  const auto llena = [](const RangoDeBytes& c) { return c.inicio != c.fin; };
  if (llenas < 3 || con_cif) return;
  // Two cells that identify are enough: the count stops there. A cell of fewer than nine
  // bytes identifies only as an e-mail address, which a line without an '@' holds none of.
  const bool con_arroba = arrobas.en(r.lineas[i].inicio, r.lineas[i].fin) < r.lineas[i].fin;
  size_t identifican = 0;
  for (size_t k = 0; k < celdas.size() && identifican < 2; ++k)
    identifican += llena(celdas[k]) && (con_arroba || celdas[k].fin - celdas[k].inicio >= 9) &&
                   celda_que_identifica(de(celdas[k]));
  if (identifican < 2) return;
  for (const RangoDeBytes& celda : celdas) {
    if (!llena(celda)) continue;
    const std::string_view c = de(celda);
    if (!r.celdas_de_nombre_leidas.de(c, celda_de_nombre_completo)) continue;
    const uint64_t a = celda.inicio, b = celda.fin;
    if (!ocupados) {
      ocupados.emplace();
      for (const Tramo& t : r.tramos) ocupados->anadir(t.inicio, t.fin);
      ocupados->preparar();
    }
    if (ocupados->solapa(a, b)) continue;
    r.tramos.push_back({a, b, categoria::kPersona, 1, 0});
  }
}

// A one-line signature written with bars: "Ana Ruiz | Directora | Acme S.L.".
void linea_con_barras(Reconocimiento& r, size_t i, ByteEnLasLineas& barras) {
  const std::string_view l = r.linea(i);
  const size_t en = barras.en(r.lineas[i].inicio, r.lineas[i].fin);
  if (en >= r.lineas[i].fin) return;
  const size_t barra = en - r.lineas[i].inicio;
  if ((i > 0 && r.linea(i - 1).find('|') != std::string_view::npos) ||
      (i + 1 < r.lineas.size() && r.linea(i + 1).find('|') != std::string_view::npos))
    return;
  const std::string_view primero = recortar_espacios(l.substr(0, barra));
  if (!celda_de_nombre_completo(primero)) return;
  const size_t segunda = l.find('|', barra + 1);
  const std::string_view campo = l.substr(barra + 1, (segunda == std::string_view::npos ? l.size() : segunda) - barra - 1);
  bool de_cargo = false;
  for (size_t p = 0; p < campo.size() && !de_cargo;) {
    size_t fin = campo.find_first_of(" \t", p);
    if (fin == std::string_view::npos) fin = campo.size();
    std::string_view w = campo.substr(p, fin - p);
    while (!w.empty() && !es_alfanumerico_ascii(static_cast<unsigned char>(w.front())) && static_cast<unsigned char>(w.front()) < 0x80) w.remove_prefix(1);
    while (!w.empty() && !es_alfanumerico_ascii(static_cast<unsigned char>(w.back())) && static_cast<unsigned char>(w.back()) < 0x80) w.remove_suffix(1);
    de_cargo = !w.empty() && buscar_plegado_en_lista_velada(datos::segundos_campos_de_firma, w);
    p = fin + 1;
  }
  if (!de_cargo) return;
  bool confirmado = l.find('@') != std::string_view::npos;
  for (size_t desde = segunda; !confirmado && desde != std::string_view::npos && desde < l.size();) {
    const size_t hasta = std::min(l.find('|', desde + 1), l.size());
    const std::string_view f = recortar_espacios(l.substr(desde + 1, hasta - desde - 1));
    if (!f.empty())
      confirmado = contiene_palabra_excluida(f) || f.find(" & ") != std::string_view::npos ||
                   montaje::tiene_forma_juridica(f) ||
                   std::count_if(f.begin(), f.end(), [](char x) { return x >= '0' && x <= '9'; }) >= 8;
    desde = hasta;
  }
  if (!confirmado) return;
  const uint64_t a = static_cast<uint64_t>(primero.data() - r.texto.data());
  r.tramos.push_back({a, a + primero.size(), categoria::kPersona, 1, 0});
}

// "Asistentes: Ana Ruiz, Luis Gil; Marta Vidal": each name of the list after the label.
void lista_rotulada_de_nombres(Reconocimiento& r, size_t i) {
  if (r.dos_puntos(i) == std::string_view::npos) return;
  std::string_view l = r.linea(i);
  while (!l.empty() && (l.front() == ' ' || l.front() == '\t' || l.front() == '>')) l.remove_prefix(1);
  const size_t dos = l.find(':');
  if (dos == std::string_view::npos) return;
  const std::string_view rotulo = recortar_espacios(l.substr(0, dos));
  if (rotulo.empty() || rotulo.size() > kLargoMaximoDeRotulo) return;
  const bool con_comas = buscar_plegado_en_lista_velada(datos::rotulos_de_lista_de_nombres, rotulo);
  if (!con_comas && !buscar_plegado_en_lista_velada(datos::rotulos_de_lista_de_nombres_con_punto_y_coma, rotulo)) return;
  const std::string_view resto = l.substr(dos + 1);
  std::vector<montaje::ElementoDeLista> piezas;
  montaje::RecorridoDeLista recorrido{resto, con_comas ? ";," : ";"};
  while (const std::optional<montaje::ElementoDeLista> e = montaje::siguiente_elemento_de_lista(recorrido)) piezas.push_back(*e);
  const bool todas = con_comas || (piezas.size() >= 2 && std::all_of(piezas.begin(), piezas.end(), [](const auto& e) {
                                     return parece_nombre_de_persona(e.texto);
                                   }));
  for (const montaje::ElementoDeLista& e : piezas) {
    if (!todas && !e.entre_comillas) continue;
    std::string_view t = montaje::quitar_tratamientos(recortar_espacios(e.texto));
    if (t.empty() || t.find('@') != std::string_view::npos || contiene_palabra_excluida(t) || montaje::tiene_palabra_vetada(t))
      continue;
    r.montar(static_cast<uint64_t>(t.data() - r.texto.data()), t, kClaseDePersona, ModoDelMontaje::inicial);
  }
}

// The name line under a dated closing formula ("Dado en Madrid, a 3 de mayo de 2024.").
void nombre_tras_formula(Reconocimiento& r, size_t i, size_t tramos_antes) {
  if (r.tramos.size() != tramos_antes || i == 0) return;
  std::string_view l = r.linea(i);
  if (l.empty()) return;
  size_t k = i;
  while (k > 0 && r.linea(k - 1).empty()) --k;
  if (k == 0) return;
  // The formula line first: its tests are cheap, and few lines pass them.
  const std::string_view arriba = r.linea(k - 1);
  if (arriba.size() < 5 || arriba.back() != '.' || (arriba[0] | 0x20) != 'd') return;
  size_t seguidas = 0;
  bool cuatro = false;
  for (const char c : arriba) {
    seguidas = es_cifra_ascii(static_cast<unsigned char>(c)) ? seguidas + 1 : 0;
    cuatro = cuatro || seguidas >= 4;
  }
  if (!cuatro || !clave_normalizada(arriba).starts_with("dado ") || !parece_nombre_de_persona(l)) return;
  while (!l.empty() && l.back() == '.') l.remove_suffix(1);
  r.montar(r.lineas[i].inicio, l, kClaseDePersona, ModoDelMontaje::libre);
}

// A word of a signature's role line (Directora, Manager), folded. `pares`: the list's.
bool es_palabra_de_cargo(std::string_view palabra, const LargosPorPar& pares) {
  std::string_view w = palabra;
  while (!w.empty() && static_cast<unsigned char>(w.front()) < 0x80 && !es_alfanumerico_ascii(static_cast<unsigned char>(w.front()))) w.remove_prefix(1);
  while (!w.empty() && static_cast<unsigned char>(w.back()) < 0x80 && !es_alfanumerico_ascii(static_cast<unsigned char>(w.back()))) w.remove_suffix(1);
  // Most words of a line are no role word: an ASCII one whose length and first two bytes no
  // entry has is turned away before it is folded.
  return !w.empty() && palabra_posible(pares, w) &&
         buscar_plegado_en_lista_velada(datos::segundos_campos_de_firma, w);
}
bool primera_o_ultima_de_cargo(std::string_view t) {
  t = recortar_espacios(t);
  if (t.empty()) return false;
  const size_t a = primer_blanco(t), b = ultimo_blanco(t);
  const LargosPorPar& pares = pares_de_la_lista<datos::segundos_campos_de_firma>();
  return es_palabra_de_cargo(t.substr(0, a), pares) ||
         es_palabra_de_cargo(b == std::string_view::npos ? t : t.substr(b + 1), pares);
}

// The name a signature's first line gives, or none.
std::optional<std::string_view> nombre_de_firma(const Reconocimiento& r, std::string_view l) {
  size_t corte = l.find('\t');
  const size_t dos = l.find("  ");
  if (dos < corte) corte = dos;
  if (corte != std::string_view::npos && r.clase(l.substr(0, corte)) == kClaseDePersona) {
    const std::string_view resto = recortar_espacios(l.substr(corte));
    if (parece_nombre_de_persona(resto)) return resto;
  }
  if (parece_nombre_de_persona(l)) return l;
  for (const std::string_view sep : {"\u2014", "\u2013", " | ", " - ", ","}) {
    const size_t p = l.find(sep);
    if (p == std::string_view::npos) continue;
    const std::string_view antes = recortar_espacios(l.substr(0, p)), despues = recortar_espacios(l.substr(p + sep.size()));
    if (!antes.empty() && !despues.empty() && primera_o_ultima_de_cargo(despues) && parece_nombre_de_persona(antes))
      return antes;
  }
  return std::nullopt;
}

// A telephone line of a signature ("Tel: +34 600 000 000"): the number's range.
std::optional<RangoDeBytes> telefono_de_firma(const Reconocimiento& r, size_t k) {
  const std::string_view l = r.linea(k);
  const size_t fin_palabra = std::min(primer_blanco(l), l.size());
  std::string_view primera = l.substr(0, fin_palabra);
  while (!primera.empty() && (primera.back() == ':' || primera.back() == '.')) primera.remove_suffix(1);
  const std::string plegada(recortar_espacios(plegar_a_palabras(primera)));
  const std::string_view ficha = plegada;
  if (plegada.empty() || !buscar_frase_en_tabla(r.catalogo.rotulos_de_telefono, &ficha, 1)) return std::nullopt;
  std::string_view numero = l.substr(fin_palabra);
  const size_t abre = numero.find('(');
  if (abre != std::string_view::npos &&
      std::any_of(numero.begin() + static_cast<ptrdiff_t>(abre), numero.end(), [](char c) { return es_letra_ascii(static_cast<unsigned char>(c)); }))
    numero = numero.substr(0, abre);
  size_t cifras = 0;
  for (const char c : numero) {
    if (es_cifra_ascii(static_cast<unsigned char>(c))) ++cifras;
    else if (std::string_view(" +-)(").find(c) == std::string_view::npos) return std::nullopt;
  }
  if (cifras < 7 || cifras > 15) return std::nullopt;
  numero = recortar_espacios(numero);
  const uint64_t a = static_cast<uint64_t>(numero.data() - r.texto.data());
  return RangoDeBytes{a, a + numero.size()};
}

// Whether the line holds " at " (an address written out), sought from its 't's: a line holds
// fewer of them than spaces, at each of which a search for the four bytes would start again.
bool con_at_entre_espacios(std::string_view c) noexcept {
  for (size_t p = c.find('t', 2); p != std::string_view::npos && p + 1 < c.size(); p = c.find('t', p + 1))
    if (c[p - 2] == ' ' && c[p - 1] == 'a' && c[p + 1] == ' ') return true;
  return false;
}

// Signature blocks: a name line, then contact lines (telephone, e-mail, web, company) that
// confirm it.
void bloques_de_firma(Reconocimiento& r) {
  size_t ultima_de_bloque = SIZE_MAX;
  // A block is kept only once confirmed, by a role word on the line below the name or by an
  // address line among the five below it: a line no block could confirm is passed before its
  // neighbours' labels are classified. Which lines hold an address is seen once per line.
  std::vector<int8_t> con_direccion(r.lineas.size(), -1);
  ByteEnLasLineas arrobas(r.texto, '@');
  const auto direccion = [&](size_t k) {
    if (con_direccion[k] < 0) {
      const std::string_view c = r.linea(k);
      con_direccion[k] = arrobas.en(r.lineas[k].inicio, r.lineas[k].fin) < r.lineas[k].fin || con_at_entre_espacios(c);
    }
    return con_direccion[k] > 0;
  };
  // The lines are asked in order, each about the five below it: the lines from `desde_visto`
  // to `vista` are known to hold a byte and no address, so each asks only the lines past them.
  size_t desde_visto = 0, vista = 0;
  const auto confirmable = [&](size_t i) {
    if (i + 1 >= r.lineas.size() || r.linea(i + 1).empty()) return false;
    if (primera_o_ultima_de_cargo(r.linea(i + 1))) return true;
    const size_t desde = i + 1, tope = std::min(r.lineas.size(), i + 6);
    if (desde < desde_visto || vista < desde) vista = desde;
    desde_visto = desde;
    while (vista < tope && !r.linea(vista).empty() && !direccion(vista)) ++vista;
    return vista < tope && !r.linea(vista).empty();
  };
  for (const size_t i : r.llenas) {
    const std::string_view l = r.linea(i);
    if (r.dos_puntos(i) != std::string_view::npos) continue;
    // A long line, or one without two lines below it, opens no block: told before its neighbours are read.
    if (l.size() > 120 || i + 2 >= r.lineas.size()) continue;
    bool candidata = i == 0 || r.linea(i - 1).empty() || r.linea(i - 1) == "--" || ultima_de_bloque == i - 1;
    if (!candidata) {
      const std::string_view previa = r.linea(i - 1);
      candidata = previa.back() == ',' && contar_palabras_entre_blancos(previa) < 4;
    }
    if (!candidata && i >= 2) {
      // Two label lines of their own above: their colons, sought once per line, are read
      // before anything is classified.
      const auto sin_dos_puntos = [&](size_t k) { return !r.linea(k).empty() && r.dos_puntos(k) == std::string_view::npos; };
      candidata = sin_dos_puntos(i - 1) && sin_dos_puntos(i - 2) && confirmable(i) &&
                  r.clase(r.linea(i - 1)) != 255 && r.clase(r.linea(i - 2)) != 255;
    }
    // Two contact lines at least must follow: cheaper to see than the name.
    if (!candidata || r.linea(i + 1).empty() || r.linea(i + 2).empty()) continue;
    const std::optional<std::string_view> nombre = nombre_de_firma(r, l);
    if (!nombre) continue;
    size_t cuentan = 0, ultima = i;
    bool confirmado = false;
    std::vector<RangoDeBytes> telefonos;
    for (size_t k = i + 1; k < r.lineas.size() && k <= i + 5; ++k) {
      const std::string_view c = r.linea(k);
      if (c.empty()) break;
      if (k == i + 1 && primera_o_ultima_de_cargo(c)) confirmado = true;
      bool cuenta = false;
      if (const std::optional<RangoDeBytes> t = telefono_de_firma(r, k)) {
        telefonos.push_back(*t);
        cuenta = true;
      } else if (c.find('@') != std::string_view::npos || con_at_entre_espacios(c)) {
        cuenta = true;
        confirmado = confirmado || montaje::correo_coincide_con_nombre(c, *nombre);
      } else {
        cuenta = std::count_if(c.begin(), c.end(), [](char x) { return x >= '0' && x <= '9'; }) >= 8 ||
                 c.find("www.") != std::string_view::npos || c.find("http") != std::string_view::npos ||
                 montaje::tiene_forma_juridica(c);
      }
      if (cuenta) ++cuentan, ultima = k;
    }
    if (cuentan < 2 || !confirmado) continue;
    const uint64_t a = static_cast<uint64_t>(nombre->data() - r.texto.data());
    r.tramos.push_back({a, a + nombre->size(), categoria::kPersona, 1, 0});
    for (const RangoDeBytes& t : telefonos) r.tramos.push_back({t.inicio, t.fin, categoria::kTelefono, 1, 0});
    ultima_de_bloque = ultima;
  }
}

}  // namespace

ConjuntoDeRangos reconocer_nombres_y_documentos(std::string_view texto, const CatalogoDeReglas& catalogo,
                                                std::vector<Tramo>& tramos, RangosDeNombres& rangos,
                                                MemoriasDeLaLlamada* memorias) {
  return reconocer_nombres_y_documentos(texto, lineas_de_la_maqueta(texto), catalogo, tramos, rangos, memorias);
}

ConjuntoDeRangos reconocer_nombres_y_documentos(std::string_view texto, const std::vector<TramoDePalabra>& lineas,
                                                const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                                                RangosDeNombres& rangos, MemoriasDeLaLlamada* memorias,
                                                CeldasDeLasLineasConTabulador* celdas_con_tabulador) {
  ConjuntoDeRangos vistos = nuevo_conjunto_de_rangos(claves_frescas());
  const size_t primera = tramos.size();
  Reconocimiento r{texto, catalogo, memorias, tramos, rangos, vistos, lineas, SIZE_MAX, {}, {}};
  CeldasDeLasLineasConTabulador propias;
  r.cortadas = celdas_con_tabulador ? celdas_con_tabulador : &propias;
  r.cortadas->lineas.clear();
  r.cortadas->celdas.clear();
  const montaje::LineasConFrases con_frases{texto, lineas, catalogo};
  r.llenas.reserve(lineas.size());
  ByteEnLasLineas colones(texto, ':');
  for (size_t i = 0; i < lineas.size(); ++i)
    if (lineas[i].inicio != lineas[i].fin) {
      r.llenas.push_back(i);
      // The table is made at the first line with a colon: a text without one makes none.
      if (const size_t en = colones.en(lineas[i].inicio, lineas[i].fin); en < lineas[i].fin) {
        if (r.primeros_dos_puntos.empty()) r.primeros_dos_puntos.assign(lineas.size(), std::string_view::npos);
        r.primeros_dos_puntos[i] = en - lineas[i].inicio;
      }
    }
  montaje::lineas_sin_hueco(texto, lineas, r.llenas, r.cortadas->sin_hueco);
  // Where the lines' markup opens, sought once across the lines that hold none.
  ByteEnLasLineas menores(texto, '<');
  for (const size_t i : r.llenas) {
    const size_t antes = tramos.size();
    if (es_fila_de_cabeceras(r, i)) continue;
    campos_rotulados(r, i, menores);
    if (r.dos_puntos(i) == std::string_view::npos) {
      fila_de_dos_celdas(r, i);
      rotulo_suelto(r, i, antes);
    }
    const size_t antes_de_las_frases = tramos.size();
    if (const std::optional<std::string_view> n = montaje::nombre_tras_frase_de_la_linea(con_frases, i))
      r.montar(static_cast<uint64_t>(n->data() - texto.data()), *n, kClaseDePersona, ModoDelMontaje::libre);
    if (tramos.size() == antes_de_las_frases) {
      if (const std::optional<std::string_view> n = montaje::nombre_bajo_linea_de_frase(con_frases, i))
        r.montar(static_cast<uint64_t>(n->data() - texto.data()), *n, kClaseDePersona, ModoDelMontaje::libre);
    }
    nombre_tras_formula(r, i, antes);
    if (const std::optional<RangoDeBytes> f = montaje::firmante_de_linea_fechada(con_frases, i))
      tramos.push_back({f->inicio, f->fin, categoria::kPersona, 1, 0});
  }
  cabeceras_de_correo(r);
  for (const size_t i : r.llenas) {
    for (const std::string_view n : montaje::nombres_de_encabezado(con_frases, i))
      r.montar(static_cast<uint64_t>(n.data() - texto.data()), n, kClaseDePersona, ModoDelMontaje::inicial);
    linea_de_chat(r, i);
    lista_rotulada_de_nombres(r, i);
  }
  bloques_de_firma(r);
  ByteEnLasLineas barras(texto, '|');
  for (const size_t i : r.llenas) linea_con_barras(r, i, barras);
  std::optional<RangosConMaximos> ocupados;
  ByteEnLasLineas tabuladores(texto, '\t'), arrobas(texto, '@');
  for (const size_t i : r.llenas) registros_con_tabuladores(r, i, ocupados, tabuladores, arrobas);
  // Room for every span at once: the set is only looked up, so its buckets' order matters to no one.
  vistos.reserve(vistos.size() + (tramos.size() - primera));
  for (size_t i = primera; i < tramos.size(); ++i) vistos.insert(RangoDeBytes{tramos[i].inicio, tramos[i].fin});
  return vistos;
}

}  // namespace motor
