// Names laid out over lines or around a lone "&": a letterhead line in capitals over a line
// that holds its legal form (NORTE SERVICIOS / S.L.), firm names joined by "&" (Smith &
// Partners, Smith & Jones Solicitors), and the companies of a pasted listing under a
// heading line (a capitals cell of a table row, or the name line of a record).

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/reglas/organizaciones/extension_de_nombres.h"
#include "motor/reglas/organizaciones/organizaciones.h"
#include "motor/reglas/organizaciones/palabras_de_organizacion.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion.h"
#include "motor/reglas/reconocedores/alias_del_documento.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/saltos_de_linea.h"

namespace motor {

namespace {

using organizacion::piezas_entre_espacios;

bool es_alfanumerico_de_organizacion(char32_t c) noexcept {
  if (c < 0x80) return es_alfanumerico_ascii(c);
  return (c >= 0xAA && es_letra(c)) || (c >= 0xB2 && es_digito(c));
}

// The text without the characters of `quitar` at either end (byte characters only).
std::string_view recortar_bytes(std::string_view t, std::string_view quitar) {
  while (!t.empty() && quitar.find(t.front()) != std::string_view::npos) t.remove_prefix(1);
  while (!t.empty() && quitar.find(t.back()) != std::string_view::npos) t.remove_suffix(1);
  return t;
}

std::string_view recortar_no_alfanumericos_de_organizacion(std::string_view t) {
  size_t a = 0, b = t.size(), sig, antes;
  while (a < b && !es_alfanumerico_de_organizacion(leer_caracter(t, a, &sig))) a = sig;
  while (b > a && !es_alfanumerico_de_organizacion(leer_caracter_anterior(t, b, &antes))) b = antes;
  return t.substr(a, b - a);
}

bool sigla_o_cifras(std::string_view w) { return w.empty() || parece_sigla(w) || son_cifras_ascii(w); }

// The lines of the text, line feeds left out.
std::vector<std::string_view> lineas_de(std::string_view texto) {
  std::vector<std::string_view> lineas;
  size_t desde = 0;
  for (size_t p = texto.find('\n'); p != std::string_view::npos; p = texto.find('\n', desde)) {
    lineas.push_back(texto.substr(desde, p - desde));
    desde = p + 1;
  }
  lineas.push_back(texto.substr(desde));
  return lineas;
}

bool particula_de_membrete(std::string_view plegada) {
  return plegada == "da" || plegada == "do" || plegada == "das" || plegada == "dos";
}

// Where the name of a letterhead line starts, or none: after the last of da, do, das, dos
// (a name whose last word is one of them has nothing after it and gives none).
std::optional<uint64_t> inicio_del_membrete(std::string_view texto, std::string_view linea,
                                             const std::vector<std::string_view>& palabras) {
  for (size_t k = palabras.size(); k-- > 0;) {
    if (!particula_de_membrete(plegar_texto(palabras[k]))) continue;
    if (k + 1 == palabras.size()) return std::nullopt;
    return static_cast<uint64_t>(palabras[k + 1].data() - texto.data());
  }
  return static_cast<uint64_t>(recortar_espacios(linea).data() - texto.data());
}

// The end of the legal form that begins or ends line `forma`, or none.
std::optional<uint64_t> forma_del_membrete(ReconocimientoDeOrganizaciones& r, std::string_view forma) {
  std::vector<std::string_view> piezas;
  const std::string_view t = recortar_espacios(forma);
  for (size_t p = 0; p < t.size();) {
    const size_t q = std::min(t.find(' ', p), t.size());
    if (q > p) piezas.push_back(t.substr(p, q - p));
    p = q + 1;
  }
  const size_t k = piezas.size();
  const ListasDeOrganizacion& l = listas_de_organizacion();
  for (size_t s = 0; s < std::min<size_t>(k, 3); ++s) {
    if (s > 0 && !sigla_o_cifras(recortar_bytes(piezas[s - 1], ",&"))) return std::nullopt;
    for (size_t w = 4; w >= 1; --w) {
      if (s + w > k) continue;
      std::string unidas;
      for (size_t j = s; j < s + w; ++j)
        for (size_t pos = 0, sig; pos < piezas[j].size(); pos = sig)
          if (es_alfanumerico_de_organizacion(leer_caracter(piezas[j], pos, &sig)))
            unidas.append(piezas[j].substr(pos, sig - pos));
      const std::string j = plegar_texto(unidas);
      const bool acierto = !j.empty() && j != "ag" &&
                           (en_grupo_encendido(r.interruptores, l.formas_juridicas, j) ||
                            (r.interruptores.espanol() && (j == "sderl" || j == "sdrl")));
      if (acierto && (s == 0 || s + w == k)) {
        const std::string_view ultima = piezas[s + w - 1];
        return static_cast<uint64_t>(ultima.data() + ultima.size() - r.texto.data());
      }
    }
  }
  return std::nullopt;
}

}  // namespace

void membrete_con_forma_juridica(ReconocimientoDeOrganizaciones& r) {
  const std::string_view texto = r.texto;
  const ListasDeOrganizacion& l = listas_de_organizacion();
  // The lines are read in place, each with the line after it, which only the few name lines
  // ask for: every line that ends in a line feed has one.
  const SaltosDeLinea& saltos = r.saltos_de_linea();
  for (size_t n = 0, desde = 0; n < saltos.cuantos_saltos(); desde = saltos.salto_numero(n) + 1, ++n) {
    const size_t salto = saltos.salto_numero(n);
    const std::string_view linea = texto.substr(desde, salto - desde);
    // A name line is written in capitals: a letter a-z anywhere rules it out unread. Most
    // lines hold one near their start, so that test goes before the search for a tab.
    if (std::any_of(linea.begin(), linea.end(), [](char b) { return b >= 'a' && b <= 'z'; }) ||
        linea.find('\t') != std::string_view::npos)
      continue;
    const std::string_view t = recortar_espacios(linea);
    std::string_view nombre = t;
    while (!nombre.empty() && (nombre.back() == ' ' || nombre.back() == '&' || nombre.back() == ',')) nombre.remove_suffix(1);
    if (nombre.empty() || t.ends_with(':') || contar_letras(nombre) < 4) continue;
    const std::vector<std::string_view> palabras = piezas_entre_espacios(nombre);
    if (palabras.empty() || palabras.size() > 6) continue;
    bool en_mayusculas = true;
    for (std::string_view w : palabras) en_mayusculas = en_mayusculas && sigla_o_cifras(recortar_bytes(w, "&,."));
    if (!en_mayusculas) continue;
    const std::string primera = plegar_texto(recortar_no_alfanumericos_de_organizacion(palabras.front()));
    const std::string ultima = plegar_texto(recortar_no_alfanumericos_de_organizacion(palabras.back()));
    if (palabra_de_organismo_aleman(primera) || en_lista(l.vacias, primera) || en_lista(l.vacias, ultima) ||
        es_caracter_repetido(palabras.front()) ||
        en_grupo_encendido(r.interruptores, l.formas_juridicas, quitar_puntos(primera)))
      continue;
    const std::optional<uint64_t> inicio = inicio_del_membrete(r.texto, linea, palabras);
    if (!inicio) continue;
    const size_t tras = salto + 1;
    const std::string_view siguiente = texto.substr(tras, std::min(texto.find('\n', tras), texto.size()) - tras);
    if (const std::optional<uint64_t> fin = forma_del_membrete(r, siguiente))
      marcar_organizacion_envolvente(r.lista, r.texto, *inicio, *fin);
  }
}

void despacho_con_ampersand(ReconocimientoDeOrganizaciones& r) {
  // Both passes start at a word "&": a text without the byte has none, and is not walked.
  if (r.texto.find('&') == std::string_view::npos) return;
  const size_t n = r.palabras.size();
  const ListasDeOrganizacion& l = listas_de_organizacion();
  auto para_la_izquierda = [&](size_t k) { return es_palabra_para_la_izquierda(r.texto_de_palabra(k)); };
  // The words after a word "&", from the third word on, in order: a word opening with "&" is
  // that word alone, found on its first byte's class eight words at a time.
  const auto tras_la_y = [&](size_t desde) {
    for (size_t y = r.siguiente_con_primera(desde - 1, kPrimeraEt); y < n; y = r.siguiente_con_primera(y + 1, kPrimeraEt))
      if (y + 1 < n && r.palabras[y].pegada && r.palabras[y + 1].pegada) return y + 1;
    return n;
  };
  // Pass 1: a partner word after "&" (Smith & Partners).
  for (size_t b = tras_la_y(2); b < n; b = tras_la_y(b + 1)) {
    const std::string_view w = r.texto_de_palabra(b);
    if (w.empty() || !empieza_por_mayuscula_de_organizacion(w) || !en_grupo_encendido(r.interruptores, l.socios, r.forma_plegada(b)))
      continue;
    if (!para_la_izquierda(b - 2)) continue;
    const size_t m = extender_por_la_izquierda(r, b - 2);
    if (rango_con_palabra_vetada(r, m, b) || hay_palabra_de_bloqueo_antes(r, m)) continue;
    marcar_huecos_como_organizacion(r.lista, r.texto, r.palabras[m].inicio, r.palabras[b].fin);
  }
  // Pass 2: two names joined by "&", with a trade word after them or an introducing word before.
  for (size_t b = tras_la_y(2); b < n; b = tras_la_y(b + 1)) {
    if (!para_la_izquierda(b) || !para_la_izquierda(b - 2)) continue;
    size_t e = b;
    while (e < b + 2 && e + 1 < n && r.palabras[e + 1].pegada && para_la_izquierda(e + 1)) ++e;
    const size_t m = extender_por_la_izquierda(r, b - 2);
    bool prueba = false;
    if (e + 1 < n && r.palabras[e + 1].pegada && empieza_por_mayuscula_de_organizacion(r.texto_de_palabra(e + 1))) {
      const std::string_view f = r.forma_plegada(e + 1);
      prueba = en_lista(l.posteriores_de_empresa, f);
      if (!prueba && (f == "chartered" || f == "certified") && e + 2 < n && r.palabras[e + 2].pegada)
        prueba = en_lista(l.posteriores_de_empresa, r.forma_plegada(e + 2));
    }
    if (!prueba && m > 0 && r.palabras[m].pegada && empieza_por_mayuscula_de_organizacion(r.texto_de_palabra(m - 1)))
      prueba = en_lista(l.previas_de_empresa, r.forma_plegada(m - 1));
    if (!prueba || rango_con_palabra_vetada(r, m, e) || hay_palabra_de_bloqueo_antes(r, m)) continue;
    r.lista.quitar_personas_de_una_palabra(r.texto, r.palabras[m].inicio, r.palabras[e].fin);
    marcar_huecos_como_organizacion(r.lista, r.texto, r.palabras[m].inicio, r.palabras[e].fin);
  }
}

namespace {

bool letra_de_listado(char32_t c) { return c < 0x80 ? es_letra_ascii(c) : (c >= 0xAA && es_letra(c)); }

size_t letras_de_listado(std::string_view t) {
  size_t n = 0;
  for (size_t pos = 0, sig; pos < t.size(); pos = sig) n += letra_de_listado(leer_caracter(t, pos, &sig));
  return n;
}

bool es_celda_en_mayusculas(std::string_view celda) { return letras_de_listado(celda) >= 3 && !tiene_minuscula(celda); }

bool empieza_en_mayuscula_de_listado(std::string_view t) {
  size_t sig;
  if (t.empty()) return false;
  const char32_t c = leer_caracter(t, 0, &sig);
  return es_mayuscula_ascii(c) || (c >= 0xC0 && es_caracter_mayuscula(c));
}

bool todo_ascii(std::string_view t) noexcept {
  size_t i = 0;
  for (uint64_t v; i + 8 <= t.size(); i += 8) {
    std::memcpy(&v, t.data() + i, 8);
    if (v & 0x8080808080808080ULL) return false;
  }
  for (; i < t.size(); ++i)
    if (static_cast<unsigned char>(t[i]) >= 0x80) return false;
  return true;
}

// How many bytes have their high bit set in a mask of high bits alone: the bytes' sum, which
// fits in the top one.
size_t altos_puestos(uint64_t altos) noexcept { return static_cast<size_t>(((altos >> 7) * 0x0101010101010101ULL) >> 56); }

// Whether the line's words, folded and joined by single spaces, may be an entry of the list:
// an ASCII line's key has the length and first letter its words give, found without folding;
// the ASCII letters of any line already make its key at least that long.
// `pares`, when given, are the lengths by first two bytes of the list's entries.
bool podria_ser_cabecera(const ListaVelada& l, std::string_view linea, const LargosPorPar* pares) {
  // An ASCII line that opens with a letter no entry opens with is no heading, however long:
  // only a byte from 0x80 on, anywhere in it, leaves the question to the word count below.
  size_t p = 0;
  while (p < linea.size() && (linea[p] == ' ' || (linea[p] >= 0x09 && linea[p] <= 0x0D))) ++p;
  // Nor is a line whose first word opens with two ASCII letters that open no entry, whatever
  // bytes follow: its fold keeps them first, lowered, and the key opens with that fold.
  if (pares != nullptr && !pares->abre_alguna(linea.substr(p))) return false;
  if (p < linea.size()) {
    const unsigned letra = (static_cast<unsigned char>(linea[p]) | 0x20u) - 'a';
    if (letra < 26 && ((l.iniciales >> letra) & 1u) == 0 && todo_ascii(linea.substr(p))) return false;
  }
  size_t largo = 0, palabras = 0;
  char primera = 0;
  bool en_palabra = false, ascii = true;
  constexpr uint64_t kAltos = 0x8080808080808080ULL;
  for (size_t i = 0; i < linea.size(); ++i) {
    uint64_t v;
    if (i + 8 <= linea.size() && (std::memcpy(&v, linea.data() + i, 8), (v & kAltos) == 0)) {
      // Eight ASCII bytes at once, each byte's high bit saying what it is: no byte carries
      // into the next, as every one is below 0x80.
      const uint64_t es_20 = ~((v ^ 0x2020202020202020ULL) + 0x7F7F7F7F7F7F7F7FULL) & kAltos;
      const uint64_t de_09 = (v + 0x7777777777777777ULL) & kAltos, de_0e = (v + 0x7272727272727272ULL) & kAltos;
      const uint64_t de_palabra = ~(es_20 | (de_09 & ~de_0e)) & kAltos;
      const uint64_t inicios = de_palabra & ~((de_palabra << 8) | (en_palabra ? 0x80u : 0u));
      if (palabras == 0 && inicios != 0) primera = linea[i + std::countr_zero(inicios) / 8];
      largo += altos_puestos(de_palabra);
      palabras += altos_puestos(inicios);
      en_palabra = (de_palabra >> 63) != 0;
      // The key only grows along the line, so a check per eight bytes ends it as one per byte would.
      if (largo > 0 && largo + palabras - 1 > l.mas_larga) return false;
      i += 7;
      continue;
    }
    const char b = linea[i];
    const auto c = static_cast<unsigned char>(b);
    if (c >= 0x80) {
      ascii = false;
      continue;
    }
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) {
      en_palabra = false;
      continue;
    }
    if (!en_palabra) {
      en_palabra = true;
      if (palabras++ == 0) primera = b;
    }
    // The key already outgrows every entry: the rest of a long line is not read.
    if (++largo + palabras - 1 > l.mas_larga) return false;
  }
  if (palabras > 0) largo += palabras - 1;
  if (l.cuantas == 0) return false;
  if (!ascii) return true;
  if (largo < l.mas_corta) return false;
  const unsigned letra = (static_cast<unsigned char>(primera) | 0x20u) - 'a';
  return palabras == 0 || letra >= 26 || ((l.iniciales >> letra) & 1u) != 0;
}

bool es_importe(std::string_view t) {
  if (t.size() < 4 || t[t.size() - 3] != '.') return false;
  for (const char b : t)
    if (!es_cifra_ascii(static_cast<unsigned char>(b)) && b != ',' && b != '.') return false;
  return true;
}

}  // namespace

void empresas_de_listado(ReconocimientoDeOrganizaciones& r) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  // The lines are read in place up to the heading; only the lines after it are gathered.
  std::optional<size_t> tras_la_cabecera;
  // The key of every line that may be a heading is made in one buffer, from pieces kept in one.
  std::string clave;
  std::vector<std::string_view> piezas;
  const SaltosDeLinea& saltos = r.saltos_de_linea();
  const LargosPorPar* const pares = l.cabeceras_de_listado == &datos::cabeceras_de_listado
                                        ? &pares_de_la_lista<datos::cabeceras_de_listado>()
                                        : nullptr;
  for (size_t desde = 0, n = 0; !tras_la_cabecera; ++n) {
    const size_t p = n < saltos.cuantos_saltos() ? saltos.salto_numero(n) : std::string_view::npos;
    const std::string_view linea = r.texto.substr(desde, p == std::string_view::npos ? std::string_view::npos : p - desde);
    // The heading test turns most lines away within their first bytes: the search for a tab
    // comes after it.
    if (podria_ser_cabecera(*l.cabeceras_de_listado, linea, pares) && linea.find('\t') == std::string_view::npos) {
      clave.clear();
      piezas_entre_espacios(linea, piezas);
      for (std::string_view w : piezas) {
        if (!clave.empty()) clave += ' ';
        anadir_texto_plegado(w, clave);
      }
      if (en_lista(l.cabeceras_de_listado, clave)) tras_la_cabecera = p;
    }
    if (p == std::string_view::npos) break;
    desde = p + 1;
  }
  if (!tras_la_cabecera || *tras_la_cabecera == std::string_view::npos) return;
  std::vector<std::string_view> filas;
  for (const std::string_view linea : lineas_de(r.texto.substr(*tras_la_cabecera + 1)))
    if (!recortar_espacios(linea).empty()) filas.push_back(linea);
  auto marcar = [&](std::string_view t) {
    const uint64_t a = static_cast<uint64_t>(t.data() - r.texto.data());
    anadir_organizacion_si_libre(r.lista, a, a + t.size());
  };
  for (size_t k = 0; k < filas.size(); ++k) {
    const std::string_view fila = filas[k];
    if (fila.find('\t') != std::string_view::npos) {
      std::vector<std::string_view> celdas;
      for (size_t p = 0; p <= fila.size();) {
        const size_t q = std::min(fila.find('\t', p), fila.size());
        const std::string_view c = recortar_espacios(fila.substr(p, q - p));
        if (!c.empty()) celdas.push_back(c);
        p = q + 1;
      }
      if (celdas.size() < 4) continue;
      std::optional<std::string_view> mayusculas;
      size_t cuantas = 0;
      for (std::string_view c : celdas)
        if (es_celda_en_mayusculas(c)) {
          ++cuantas;
          mayusculas = c;
        }
      if (cuantas == 1 && !contiene_palabra_de_organizacion(*mayusculas) && !es_caracter_repetido(*mayusculas))
        marcar(*mayusculas);
      continue;
    }
    if (k == 0 || k + 1 >= filas.size()) continue;
    if (filas[k - 1].find('\t') != std::string_view::npos) continue;
    const std::vector<std::string_view> previa = piezas_entre_espacios(organizacion::recortar_final(filas[k - 1]));
    if (previa.empty() || previa.back().size() < 6 || !son_cifras_ascii(previa.back())) continue;
    if (!es_importe(recortar_espacios(filas[k + 1]))) continue;
    const std::string_view nombre = recortar_espacios(fila);
    if (nombre.empty() || !empieza_en_mayuscula_de_listado(nombre) || piezas_entre_espacios(nombre).size() > 8 ||
        letras_de_listado(nombre) < 2 || contiene_palabra_de_organizacion(nombre) || es_caracter_repetido(nombre))
      continue;
    marcar(nombre);
  }
}

}  // namespace motor
