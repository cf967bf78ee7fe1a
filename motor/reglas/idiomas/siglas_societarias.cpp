#include "motor/reglas/idiomas/siglas_societarias.h"

#include <array>
#include <cstdint>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/texto/largos_por_letra.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/reglas/idiomas/rachas_de_mayusculas.h"
#include "motor/reglas/transversales/texto_en_ascii.h"

namespace motor {
namespace {

enum class Regla : uint8_t { Siempre, ConPunto, SinMinusculas, InicialMayuscula };

struct Sigla {
  std::string_view letras;
  Regla regla;
};

// SA, SC and CB spell ordinary words and initials; SRL and EIRL are refused only in small
// letters; LTDA needs its capital.
constexpr Sigla kSiglas[] = {
    {"SL", Regla::Siempre},        {"SAU", Regla::Siempre},      {"SCP", Regla::Siempre},
    {"SLL", Regla::Siempre},       {"SLU", Regla::Siempre},      {"SCCL", Regla::Siempre},
    {"SCOOP", Regla::Siempre},     {"SA", Regla::ConPunto},      {"SC", Regla::ConPunto},
    {"CB", Regla::ConPunto},       {"SAB", Regla::ConPunto},     {"SAC", Regla::ConPunto},
    {"SAS", Regla::ConPunto},      {"SACI", Regla::ConPunto},    {"SAIC", Regla::ConPunto},
    {"SAPI", Regla::ConPunto},     {"SACIF", Regla::ConPunto},   {"SAICA", Regla::ConPunto},
    {"SAICF", Regla::ConPunto},    {"SACIFI", Regla::ConPunto},  {"SAICFA", Regla::ConPunto},
    {"SACIFIA", Regla::ConPunto},  {"SRL", Regla::SinMinusculas}, {"EIRL", Regla::SinMinusculas},
    {"LTDA", Regla::InicialMayuscula},
};

constexpr size_t kLetrasDeSigla = 7;

// Bit 26 * a + b: some abbreviation opens with letters a and b of A-Z. Read off the list,
// so the cheap test below never turns away a token the list holds.
constexpr auto kParesDeSiglas = [] {
  std::array<uint64_t, (26 * 26 + 63) / 64> bits{};
  for (const Sigla& s : kSiglas) {
    const unsigned par = 26u * static_cast<unsigned>(s.letras[0] - 'A') + static_cast<unsigned>(s.letras[1] - 'A');
    bits[par / 64] |= uint64_t{1} << (par % 64);
  }
  return bits;
}();

// The letters of an abbreviation as one number, the first letter lowest: two texts of up to
// seven capitals are alike exactly where their numbers are, as no letter is a zero byte.
constexpr uint64_t letras_en_numero(std::string_view letras) noexcept {
  uint64_t v = 0;
  for (size_t k = 0; k < letras.size(); ++k) v |= uint64_t{static_cast<unsigned char>(letras[k])} << (8 * k);
  return v;
}

constexpr auto kNumerosDeSiglas = [] {
  std::array<uint64_t, std::size(kSiglas)> numeros{};
  for (size_t k = 0; k < std::size(kSiglas); ++k) numeros[k] = letras_en_numero(kSiglas[k].letras);
  return numeros;
}();

// The abbreviations by their numbers: an open table of 64 slots, each 1 + the index of the
// abbreviation there or 0, probed from the number's hash on, so that a token's letters are
// looked up with a probe or two rather than compared with every abbreviation in turn. No two
// abbreviations share a number.
constexpr size_t kHuecosDeSiglas = 64;
constexpr size_t hueco_de_sigla(uint64_t numero) noexcept {
  return static_cast<size_t>((numero * 0x9E3779B97F4A7C15ULL) >> 58);
}
constexpr auto kTablaDeSiglas = [] {
  static_assert(std::size(kSiglas) < kHuecosDeSiglas);
  std::array<uint8_t, kHuecosDeSiglas> huecos{};
  for (size_t k = 0; k < std::size(kSiglas); ++k) {
    size_t h = hueco_de_sigla(kNumerosDeSiglas[k]);
    while (huecos[h] != 0) h = (h + 1) % kHuecosDeSiglas;
    huecos[h] = static_cast<uint8_t>(k + 1);
  }
  return huecos;
}();

// The abbreviation whose letters make `numero`, or none.
constexpr const Sigla* sigla_de_numero(uint64_t numero) noexcept {
  for (size_t h = hueco_de_sigla(numero);; h = (h + 1) % kHuecosDeSiglas) {
    const uint8_t k = kTablaDeSiglas[h];
    if (k == 0) return nullptr;
    if (kNumerosDeSiglas[k - 1] == numero) return &kSiglas[k - 1];
  }
}

// The word lists are the text's own: their words are cut without the offset checks.
std::string_view ficha(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k) noexcept {
  return std::string_view(texto.data() + fichas[k].inicio, fichas[k].fin - fichas[k].inicio);
}

}  // namespace

bool es_sigla_societaria(std::string_view token) noexcept {
  char letras[kLetrasDeSigla];
  size_t n = 0;
  bool con_punto = false, con_minuscula = false;
  for (const char c : token) {
    const auto b = static_cast<unsigned char>(c);
    con_punto |= c == '.';
    if (!es_letra_ascii(b)) continue;
    con_minuscula |= es_minuscula_ascii(b);
    if (n == kLetrasDeSigla) return false;
    letras[n++] = a_mayuscula_ascii(c);
  }
  if (n < 2) return false;
  const Sigla* s = sigla_de_numero(letras_en_numero(std::string_view(letras, n)));
  if (s == nullptr) return false;
  switch (s->regla) {
    case Regla::Siempre: return true;
    case Regla::ConPunto: return con_punto;
    case Regla::SinMinusculas: return !con_minuscula;
    case Regla::InicialMayuscula: return !token.empty() && es_mayuscula_ascii(static_cast<unsigned char>(token[0]));
  }
  return false;
}

bool puede_ser_sigla_societaria(std::string_view token) noexcept {
  // The first two ASCII letters, every other byte stepped over as the full test does.
  unsigned letras[2];
  size_t n = 0;
  // Most tokens open with two letters: they are the two, read without the walk.
  if (token.size() >= 2 && es_letra_ascii(static_cast<unsigned char>(token[0])) &&
      es_letra_ascii(static_cast<unsigned char>(token[1]))) {
    letras[0] = (static_cast<unsigned char>(token[0]) | 0x20u) - 'a';
    letras[1] = (static_cast<unsigned char>(token[1]) | 0x20u) - 'a';
    n = 2;
  }
  for (size_t k = 0; k < token.size() && n < 2; ++k) {
    const auto b = static_cast<unsigned char>(token[k]);
    if (es_letra_ascii(b)) letras[n++] = (b | 0x20u) - 'a';
  }
  if (n < 2) return false;
  const unsigned par = 26u * letras[0] + letras[1];
  return ((kParesDeSiglas[par / 64] >> (par % 64)) & 1u) != 0;
}

bool hay_sigla_societaria_en_tokens(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t desde,
                                    size_t hasta) noexcept {
  for (size_t k = desde; k <= hasta && k < fichas.size(); ++k)
    if (es_sigla_societaria(ficha(texto, fichas, k))) return true;
  return false;
}

namespace {

// A house number or its code: digits, capitals and hyphens, beginning with a digit, at most
// five digits in all ("12", "12-B", "3A").
bool es_codigo_de_portal(std::string_view w) noexcept {
  if (w.empty() || !es_cifra_ascii(static_cast<unsigned char>(w[0]))) return false;
  size_t cifras = 0;
  for (const char c : w) {
    const auto b = static_cast<unsigned char>(c);
    if (es_cifra_ascii(b)) {
      ++cifras;
    } else if (!es_mayuscula_ascii(b) && c != '-') {
      return false;
    }
  }
  return cifras <= 5;
}

bool tras_numero_se_salta(std::string_view w) noexcept {
  return buscar_plegado_en_lista_velada(datos::pisos_tras_numero_de_empresa, w) ||
         buscar_plegado_en_lista_velada(datos::letras_tras_numero_de_empresa, w);
}

}  // namespace

InicioTrasNumero inicio_de_empresa_tras_numero(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                               size_t o, size_t n) noexcept {
  if (o == 0 || o >= n || o >= fichas.size()) return {true, o};
  const std::string_view hueco = hueco_entre_palabras(texto, fichas[o - 1], fichas[o]);
  if (!es_codigo_de_portal(ficha(texto, fichas, o - 1)) || (hueco != ", " && hueco != " ")) return {true, o};
  size_t k = o;
  while (k < n && k < fichas.size() && tras_numero_se_salta(ficha(texto, fichas, k))) ++k;
  while (k > o) {
    const std::string_view w = ficha(texto, fichas, k - 1);
    if (!igual_plegado(w, "la") && !igual_plegado(w, "de") && !igual_plegado(w, "del")) break;
    --k;
  }
  return {k < n, k};
}

namespace {

bool solo_minusculas(std::string_view w) noexcept {
  if (w.empty()) return false;
  for (size_t p = 0; p < w.size();)
    if (!es_caracter_minuscula(leer_caracter(w, p, &p))) return false;
  return true;
}

constexpr size_t kTokensHaciaAtras = 14;

struct LargosDeApertura {
  LargosPorLetra aperturas;
  LargosPorLetra enlaces;
};

// The lengths of the opening and the connecting words by their first letter, learnt once
// per process: most words before a legal form are neither, and an ASCII word whose letter
// and length no entry has is turned away without folding it into a lookup. Inlined: the
// opening-word test asks it of every word before a legal form, and a call cost more than
// the test of the lengths.
[[gnu::always_inline]] inline const LargosDeApertura& largos_de_apertura() {
  static const LargosDeApertura hecho{largos_por_letra(datos::aperturas_de_empresa_es),
                                      largos_por_letra(datos::enlaces_de_apertura_de_empresa)};
  return hecho;
}

}  // namespace

size_t primera_palabra_de_apertura_de_empresa(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                              size_t n) noexcept {
  size_t respuesta = n;
  if (n >= fichas.size()) return respuesta;
  const LargosDeApertura& largos = largos_de_apertura();
  for (size_t atras = 1; atras <= kTokensHaciaAtras && atras <= n; ++atras) {
    const size_t k = n - atras;
    if (hueco_entre_palabras(texto, fichas[k], fichas[k + 1]) != " ") break;
    const std::string_view w = ficha(texto, fichas, k);
    // Whether the word is ASCII is read only where the lengths by letter do not answer; and a
    // word whose first byte is ASCII and no small letter is no connecting word.
    int ascii = -1;
    const auto no_ascii = [&] {
      if (ascii < 0) ascii = es_ascii_puro(w) ? 1 : 0;
      return ascii == 0;
    };
    const auto primera = w.empty() ? 0u : static_cast<unsigned char>(w[0]);
    if ((primera >= 0x80 || es_minuscula_ascii(primera)) && (largos.enlaces.admite(w) || no_ascii()) &&
        solo_minusculas(w) && buscar_plegado_en_lista_velada(datos::enlaces_de_apertura_de_empresa, w))
      continue;
    if (!es_palabra_capitalizada(w) && !es_palabra_en_mayusculas(w)) break;
    if ((largos.aperturas.admite(w) || no_ascii()) && buscar_plegado_en_lista_velada(datos::aperturas_de_empresa_es, w))
      respuesta = k;
  }
  return respuesta;
}

bool es_apertura_de_empresa(std::string_view palabra) noexcept {
  return (largos_de_apertura().aperturas.admite(palabra) || !es_ascii_puro(palabra)) &&
         buscar_plegado_en_lista_velada(datos::aperturas_de_empresa_es, palabra);
}

namespace {

bool sigue_fin_de_palabra(std::string_view texto, size_t p) noexcept {
  if (p >= texto.size()) return true;
  size_t sig = 0;
  return !es_letra_o_cifra(leer_caracter(texto, p, &sig));
}

}  // namespace

size_t sufijo_de_capital_variable(std::string_view texto, size_t p) noexcept {
  static constexpr std::string_view kFormas[] = {" de C.V.", " DE C.V.", " de C. V.", " DE C. V.",
                                                 " de CV",   " DE CV",   " de C.V",   " DE C.V"};
  if (p > texto.size()) return p;
  const std::string_view resto = texto.substr(p);
  // Every spelling opens with " de C" or " DE C", and nearly every legal form is followed by
  // something else: its first bytes turn it away before the spellings are compared.
  if (resto.size() < 6 || resto[0] != ' ' || (resto[1] != 'd' && resto[1] != 'D') || resto[4] != 'C') return p;
  for (const std::string_view f : kFormas)
    if (resto.starts_with(f) && sigue_fin_de_palabra(texto, p + f.size())) return p + f.size();
  return p;
}

size_t cuenta_capitalizadas_en_tokens(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t desde,
                                      size_t hasta) noexcept {
  size_t n = 0;
  for (size_t k = desde; k <= hasta && k < fichas.size(); ++k) n += es_palabra_capitalizada(ficha(texto, fichas, k));
  return n;
}

void empieza_por_entrada_entera(std::string_view entrada, void* destino) {
  auto* d = static_cast<EntradaAlPrincipio*>(destino);
  if (d->texto.starts_with(entrada) && sigue_fin_de_palabra(d->texto, entrada.size())) d->encontrada = true;
}

}  // namespace motor
