#include "motor/reglas/paises/espana_por_palabra.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/paises/comprobaciones_de_espana.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/respuestas_por_ventana.h"

namespace motor {
namespace {

constexpr uint8_t kSeguridadSocial = categoria::kNss;
constexpr uint8_t kGenerico = categoria::kIdentificador;

void empujar(PasadaDeLasReglas& p, size_t inicio, size_t fin, uint8_t categoria, uint8_t confianza) {
  p.tramos.push_back({inicio, fin, categoria, confianza, 0});
}

bool frase_antes(std::string_view texto, size_t posicion, const TablaDeFrases& tabla) noexcept {
  return hay_frase_antes(texto, posicion, tabla);
}

// The phrase questions of the identity recogniser, kept by the run.
enum : uint32_t { kTrasDocumento, kTrasNie, kTrasCif };

// The answer to question `pregunta` before `posicion` (the 60-character walk, or with
// `busqueda` the 48-character search), from the run's kept answers when the same window
// was asked before: `responder()` answers otherwise.
template <typename Responder>
bool respuesta_de_la_pasada(const PasadaDeLasReglas& p, size_t posicion, uint32_t pregunta, bool busqueda,
                            Responder&& responder) {
  if (p.respuestas_de_identidad == nullptr)
    p.respuestas_de_identidad.reset(new (std::nothrow) RespuestasPorVentana(p));
  if (p.respuestas_de_identidad == nullptr) return responder();
  return p.respuestas_de_identidad->responder(p.texto, posicion, pregunta, busqueda,
                                              [&] { return uint64_t{responder()}; }) != 0;
}

// Whether eight digits and a letter, in place in `s` from `desde`, fit the DNI check.
bool dni_en(std::string_view s, size_t desde) noexcept {
  if (s.size() < desde + 9) return false;
  const std::optional<std::array<uint8_t, 8>> cifras = digitos_de_dni(s.substr(desde, 8));
  return cifras && es_letra_ascii(s[desde + 8]) && letra_de_dni_valida(*cifras, s[desde + 8]);
}

bool igual_sin_caja(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return a_minuscula_ascii(x) == a_minuscula_ascii(y);
         });
}

// The seven digits and the value of a leading X, Y or Z of a NIE's compact form.
std::optional<std::array<uint8_t, 8>> cifras_de_nie(std::string_view c) noexcept {
  if (c.size() != 9 || (c[0] != 'X' && c[0] != 'Y' && c[0] != 'Z')) return std::nullopt;
  // The eight digits in place: every NIE-shaped word asks, and a string for them costs more
  // than their check.
  char ocho[8];
  ocho[0] = static_cast<char>('0' + (c[0] - 'X'));
  std::copy(c.begin() + 1, c.begin() + 8, ocho + 1);
  return digitos_de_dni(std::string_view(ocho, 8));
}

// ---- The land-registry number ----

size_t espacios_en(std::string_view t, size_t p) noexcept {
  const size_t desde = p;
  for (;;) {
    if (p < t.size() && t[p] == ' ') {
      ++p;
    } else if (p + 1 < t.size() && t[p] == '\xC2' && t[p + 1] == '\xA0') {
      p += 2;
    } else {
      return p - desde;
    }
  }
}

// Whether word i opens a land-registry number: "finca", or "real" one space after "folio".
bool abre_numero_registral(const PasadaDeLasReglas& p, size_t i) noexcept {
  const std::string_view w = pasada::palabra_en(p, i);
  // Most words the shape lets through open with neither word's letter, in either case.
  if (w.empty() || ((w[0] | 0x20) != 'f' && (w[0] | 0x20) != 'r')) return false;
  if (igual_sin_caja(w, "finca")) return true;
  if (i == 0 || !igual_sin_caja(w, "real") || !igual_sin_caja(pasada::palabra_en(p, i - 1), "folio"))
    return false;
  return p.texto.substr(p.palabras[i - 1].fin, p.palabras[i].inicio - p.palabras[i - 1].fin) == " ";
}

// A registry value is no date (three pieces of digits between slashes) and no bare year.
bool es_valor_registral(std::string_view v) noexcept {
  if (v.empty() || v.size() > 25 || !es_cifra_ascii(v[0])) return false;
  std::vector<std::string_view> trozos;
  for (size_t desde = 0;;) {
    const size_t barra = v.find('/', desde);
    trozos.push_back(v.substr(desde, barra == std::string_view::npos ? std::string_view::npos : barra - desde));
    if (barra == std::string_view::npos) break;
    desde = barra + 1;
  }
  if (trozos.size() == 3 && std::all_of(trozos.begin(), trozos.end(), son_cifras_ascii)) return false;
  const auto cifras = static_cast<size_t>(std::count_if(v.begin(), v.end(), es_cifra_ascii));
  if (cifras == v.size()) return cifras >= 4 && !(v.size() == 4 && v >= "1800" && v <= "2099");
  return cifras >= 3;
}

void numero_registral(PasadaDeLasReglas& p, size_t i) {
  if (!abre_numero_registral(p, i)) return;
  const size_t tras = p.palabras[i].fin;
  std::string_view cursor = p.texto.substr(tras);
  size_t desplazamiento = 0;
  quitar_prefijo_de_lista(cursor, desplazamiento, prefijos_registrales());
  quitar_prefijo_de_lista(cursor, desplazamiento, abreviaturas_de_numero());
  const size_t inicio = tras + desplazamiento + espacios_en(p.texto, tras + desplazamiento);
  size_t fin = inicio;
  while (fin < p.texto.size() && (es_letra_ascii(p.texto[fin]) || es_cifra_ascii(p.texto[fin]) || p.texto[fin] == '-' ||
                                  p.texto[fin] == '.' || p.texto[fin] == '/'))
    ++fin;
  while (fin > inicio && (p.texto[fin - 1] == '-' || p.texto[fin - 1] == '.' || p.texto[fin - 1] == '/')) --fin;
  if (es_valor_registral(p.texto.substr(inicio, fin - inicio))) empujar(p, inicio, fin, kGenerico, 1);
}

// ---- The social-security number ----

// The accepted piece lengths: province and number with the control, or all three apart.
bool trozos_de_seguridad_social(std::span<const size_t> l, bool* con_diez, bool* con_control) noexcept {
  *con_diez = l.size() == 2 && l[0] == 2 && l[1] == 10;
  *con_control = l.size() == 3 && l[0] == 2 && l[1] == 8 && l[2] == 2;
  return *con_diez || *con_control || (l.size() == 2 && l[0] == 2 && l[1] == 9) ||
         (l.size() == 3 && l[0] == 2 && ((l[1] == 7 && l[2] == 2) || (l[1] == 8 && l[2] == 1)));
}

// ---- The tax identity of a word ----

// What the identity recogniser reads in a word's bytes alone, before any phrase.
enum : uint8_t {
  kNieValido = 1,              // a NIE whose check letter fits
  kTrasDocumentoPosible = 2,   // eight digits (and a letter): a number after a document phrase
  kTrasNiePosible = 4,         // X, Y or Z and seven digits: a number after a NIE phrase
  kCifValido = 8,              // a CIF whose control character fits
  kKlmPosible = 16,            // a K, L or M number, after the tax phrase
};

uint8_t hechos_de_las_cifras(std::string_view w) noexcept {
  char bytes[9];
  const std::optional<std::string_view> compacto = compactar_identificador_en(w, bytes);
  if (!compacto) return 0;
  const std::string_view k = *compacto;
  uint8_t hechos = 0;
  const std::optional<std::array<uint8_t, 8>> nie = cifras_de_nie(k);
  if (nie && es_letra_ascii(k[8]) && letra_de_dni_valida(*nie, k[8])) hechos |= kNieValido;
  const char cabeza = a_minuscula_ascii(w[0]);
  if (w.size() <= 12 && (es_cifra_ascii(cabeza) || cabeza == 'x' || cabeza == 'y' || cabeza == 'z') &&
      (k.size() == 8 || (k.size() == 9 && es_letra_ascii(k[8])))) {
    if (es_cifra_ascii(k[0]) && son_cifras_ascii(k.substr(0, 8)))
      hechos |= kTrasDocumentoPosible;
    else if (!es_cifra_ascii(k[0]) && k.size() == 9 && son_cifras_ascii(k.substr(1, 7)))
      hechos |= kTrasNiePosible;
  }
  if (k.size() == 9 && es_letra_ascii(k[0]) && son_cifras_ascii(k.substr(1, 7))) {
    std::array<uint8_t, 7> cifras{};
    for (size_t n = 0; n < 7; ++n) cifras[n] = static_cast<uint8_t>(k[1 + n] - '0');
    if (cif_valido(k[0], cifras, k[8])) hechos |= kCifValido;
  }
  if (w.size() >= 9 && w.size() <= 11 && (cabeza == 'k' || cabeza == 'l' || cabeza == 'm') && k.size() == 9 &&
      son_cifras_ascii(k.substr(1, 7)) && es_letra_ascii(k[8]))
    hechos |= kKlmPosible;
  return hechos;
}

// The facts of words read before, kept by their bytes: a text that repeats its numbers
// compacts and checks each once. Each slot keeps the last word that fell in it.
struct IdentidadesPorPalabra final : PasadaDeLasReglas::EstadoDeLaPasada {
  static constexpr size_t kCeldas = 256, kLargoMaximo = 24;
  struct Celda {
    uint8_t largo = 0;  // 0: no word yet
    uint8_t hechos = 0;
    char bytes[kLargoMaximo];
  };
  Celda celdas[kCeldas];
};

// hechos_de_las_cifras(w), from the run's kept facts when w was read before.
uint8_t hechos_de_la_identidad(const PasadaDeLasReglas& p, std::string_view w) {
  const size_t n = w.size();
  if (n > IdentidadesPorPalabra::kLargoMaximo) return hechos_de_las_cifras(w);
  if (p.identidades_por_palabra == nullptr) p.identidades_por_palabra.reset(new (std::nothrow) IdentidadesPorPalabra);
  auto* const memoria = static_cast<IdentidadesPorPalabra*>(p.identidades_por_palabra.get());
  if (memoria == nullptr) return hechos_de_las_cifras(w);
  // The slot is chosen by the length and the first and last eight bytes (n is 8 at least).
  uint64_t x = 0, y = 0;
  std::memcpy(&x, w.data(), 8);
  std::memcpy(&y, w.data() + n - 8, 8);
  uint64_t h = (x * 0x9E3779B97F4A7C15ULL) ^ (y * 0xC2B2AE3D27D4EB4FULL) ^ n;
  h ^= h >> 32;
  h ^= h >> 16;
  IdentidadesPorPalabra::Celda& celda = memoria->celdas[h % IdentidadesPorPalabra::kCeldas];
  if (celda.largo == n && std::memcmp(celda.bytes, w.data(), n) == 0) return celda.hechos;
  celda.hechos = hechos_de_las_cifras(w);
  celda.largo = static_cast<uint8_t>(n);
  std::memcpy(celda.bytes, w.data(), n);
  return celda.hechos;
}

}  // namespace

void BorrarRespuestasPorVentana::operator()(RespuestasPorVentana* respuestas) const noexcept { delete respuestas; }

void dni_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  const TramoDePalabra a = p.palabras[i];
  const std::string_view w = pasada::palabra_en(p, i);
  // Both forms below compact to nine or twelve characters: a longer word is never copied.
  char bytes[12];
  // A word without the separators the compaction drops compacts to its own length, when at all.
  const bool con_formas = p.formas.size() == p.palabras.size();
  const bool con_separadores = !con_formas || (p.formas[i].rasgos & (kRasgoGuion | kRasgoPunto | kRasgoOtro)) != 0;
  // Both forms end in the control letter: a word without a letter is not compacted.
  const bool con_letra = !con_formas || (p.formas[i].rasgos & kRasgoLetra) != 0;
  const std::optional<std::string_view> compacto = con_letra && (con_separadores || w.size() == 9 || w.size() == 12)
                                                       ? compactar_identificador_en(w, bytes)
                                                       : std::optional<std::string_view>();
  if (compacto && compacto->size() == 9 && dni_en(*compacto, 0)) empujar(p, a.inicio, a.fin, categoria::kDni, 2);

  // "DNI12345678Z", "D.N.I.12345678-Z": the label glued to the number stays out of the span.
  if (compacto && compacto->size() == 12) {
    const std::string_view rotulo = compacto->substr(0, 3);
    const size_t primera_cifra = w.find_first_of("0123456789");
    if ((rotulo == "DNI" || rotulo == "NIE" || rotulo == "NIF") && primera_cifra != std::string_view::npos &&
        compactar_identificador(w.substr(0, primera_cifra)) == rotulo && dni_en(*compacto, 3))
      empujar(p, a.inicio + primera_cifra, a.fin, categoria::kDni, 2);
  }

  // "12345678 Z" after a DNI phrase.
  if (i + 1 >= p.palabras.size() || w.size() != 8 || !son_cifras_ascii(w)) return;
  const TramoDePalabra b = p.palabras[i + 1];
  const std::string_view letra = pasada::palabra_en(p, i + 1);
  if (letra.size() != 1 || letra[0] < 'A' || letra[0] > 'Z' || !separado_por_un_espacio(p.texto, a.fin, b.inicio))
    return;
  std::string nueve(w);
  nueve.push_back(letra[0]);
  if (dni_en(nueve, 0) && frase_de_tabla_antes(p.texto, a.inicio, datos::frases_de_dni))
    empujar(p, a.inicio, b.fin, categoria::kDni, 2);
}

void seguridad_social_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  const TramoDePalabra a = p.palabras[i];
  const std::string_view w = pasada::palabra_en(p, i);
  if (w.size() < 12 || w.find('/', 2) == std::string_view::npos) return;
  if (!std::all_of(w.begin(), w.end(), [](char c) { return es_cifra_ascii(c) || c == '/'; })) return;
  const std::vector<size_t> largos = largos_de_trozos(w, U'/');
  bool con_diez = false, con_control = false;
  if (!trozos_de_seguridad_social(largos, &con_diez, &con_control)) return;

  const bool frase = frase_de_tabla_antes(p.texto, a.inicio, p.catalogo.frases_de_seguridad_social);
  const int provincia = (w[0] - '0') * 10 + (w[1] - '0');
  const std::string_view numero = w.substr(3, largos[1]);
  const bool numero_en_ceros = std::all_of(numero.begin(), numero.end(), [](char c) { return c == '0'; });
  if (provincia >= 1 && provincia <= 53 && !numero_en_ceros && frase) {
    empujar(p, a.inicio, a.fin, kSeguridadSocial, 2);
    return;
  }
  if ((con_control || (con_diez && frase)) && nss_espanol_valido(valores_de_digitos(w)))
    empujar(p, a.inicio, a.fin, kSeguridadSocial, 2);
}

namespace {

// The row below for a word that may open one of its numbers; out of line, so that the many
// words turned away before it cost the loop a call and a few tests alone.
[[gnu::noinline]] void identidad_fiscal_y_registral(PasadaDeLasReglas& p, size_t i) {
  const TramoDePalabra a = p.palabras[i];
  const std::string_view w = pasada::palabra_en(p, i);
  const CatalogoDeReglas& c = p.catalogo;
  // Every number below compacts to eight or nine characters: a longer word is never copied,
  // and a word of fewer than eight bytes (most words the "finca" shape lets through) holds
  // none of them, so it is not compacted at all.
  const auto con_separadores = [&] {
    return p.formas.size() != p.palabras.size() ||
           (p.formas[i].rasgos & (kRasgoGuion | kRasgoPunto | kRasgoOtro)) != 0;
  };
  if (w.size() >= 8 && (w.size() <= 9 || con_separadores())) {
    const uint8_t hechos = hechos_de_la_identidad(p, w);

    // NIE: X, Y or Z, seven digits and the check letter of the number they make.
    if ((hechos & kNieValido) != 0) empujar(p, a.inicio, a.fin, categoria::kNie, 2);

    // An identity number after a document phrase, its letter unchecked: a mistyped letter
    // still makes the number personal.
    if ((hechos & (kTrasDocumentoPosible | kTrasNiePosible)) != 0) {
      const bool de_documento = (hechos & kTrasDocumentoPosible) != 0;
      const TablaDeFrases& lista = de_documento ? c.frases_de_documento : c.frases_de_nie;
      if (respuesta_de_la_pasada(p, a.inicio, de_documento ? kTrasDocumento : kTrasNie, false,
                                 [&] { return frase_antes(p.texto, a.inicio, lista); }))
        empujar(p, a.inicio, a.fin, kGenerico, 1);
    }

    // CIF: the organisation letter, seven digits and the control character. After a label of
    // another document it is that document's number, not a company's.
    if ((hechos & kCifValido) != 0) {
      const bool frase = respuesta_de_la_pasada(
          p, a.inicio, kTrasCif, true, [&] { return frase_de_tabla_antes(p.texto, a.inicio, c.frases_de_cif); });
      if (rotulo_antes_con_relleno(p.texto, a.inicio, c))
        empujar(p, a.inicio, a.fin, kGenerico, 1);
      else
        empujar(p, a.inicio, a.fin, categoria::kCif, frase ? 2 : 1);
    }

    // K, L and M numbers (minors, residents abroad, foreigners without a NIE): no check
    // letter is published for them, so only the tax phrase admits one.
    if ((hechos & kKlmPosible) != 0 &&
        respuesta_de_la_pasada(p, a.inicio, kTrasCif, true,
                               [&] { return frase_de_tabla_antes(p.texto, a.inicio, c.frases_de_cif); }))
      empujar(p, a.inicio, a.fin, categoria::kNifKlm, 1);
  }

  numero_registral(p, i);
}

}  // namespace

void identidad_fiscal_y_registral_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  // Every number but the land registry's takes eight bytes at least, and the registry's
  // opens with "finca" or "real": a shorter word that is neither, such as the short words
  // of a sentence the "finca" shape lets through, holds none.
  const TramoDePalabra a = p.palabras[i];
  if (const size_t largo = a.fin - a.inicio; largo < 8) {
    if (largo != 4 && largo != 5) return;
    const char primera = static_cast<char>(p.texto[a.inicio] | 0x20);
    const char segunda = static_cast<char>(p.texto[a.inicio + 1] | 0x20);
    if (largo == 5 ? primera != 'f' || segunda != 'i' : primera != 'r' || segunda != 'e') return;
  }
  // A word without a letter opens no land-registry number and compacts to its digits, of
  // which only eight make a number: the word's shape tells the rest apart unread.
  if (p.formas.size() == p.palabras.size() && (p.formas[i].rasgos & kRasgoLetra) == 0 && p.formas[i].cifras != 8)
    return;
  identidad_fiscal_y_registral(p, i);
}

}  // namespace motor
