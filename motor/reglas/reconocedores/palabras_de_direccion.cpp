/*
 * Recognises the pieces that make up a postal address: house numbers, floors and doors, units,
 * place names, postcodes and counties. The tests on a single word answer yes or no; floor and unit
 * words are first folded to a short key on the stack, which is then looked up in small arrays, a
 * veiled list or a fingerprint table. The functions that read the start of a text return how many
 * bytes they matched, 0 meaning no match, and several of them cut their words with
 * `primera_palabra`. Nothing here keeps mutable state, so the calls can come in any order.
 */
#include "motor/reglas/reconocedores/palabras_de_direccion.h"

#include <array>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

// The longest key the unit and floor tests keep; no listed word comes near it.
constexpr size_t kLargoMaximoDeClave = 32;

// The view points into the key's own bytes, so it is good only while the `Clave` lives; the tests
// below keep the key in a local for that reason.
struct Clave {
  std::array<char, kLargoMaximoDeClave> bytes{};
  size_t largo = 0;
  std::string_view vista() const noexcept { return {bytes.data(), largo}; }
};

// Trailing full stops dropped, A-Z lowered, á é í ó ú to a e i o u (the capitals with an
// accent stay); nothing for a word longer than any key.
std::optional<Clave> clave_de_direccion(std::string_view w) noexcept {
  while (!w.empty() && w.back() == '.') w.remove_suffix(1);
  // This bound also protects the writes below: folding turns two bytes into one or copies one, so
  // the key is never longer than the word.
  if (w.size() > kLargoMaximoDeClave) return std::nullopt;
  Clave c;
  for (size_t q = 0; q < w.size(); ++q) {
    char b = w[q];
    if (b == '\xC3' && q + 1 < w.size()) {
      const char sig = w[q + 1];
      const char llano = sig == '\xA1' ? 'a' : sig == '\xA9' ? 'e' : sig == '\xAD' ? 'i' : sig == '\xB3' ? 'o'
                                                                      : sig == '\xBA' ? 'u' : '\0';
      if (llano != '\0') {
        c.bytes[c.largo++] = llano;
        // Skips the second byte of the pair; without this it would be copied after its plain
        // vowel.
        ++q;
        continue;
      }
    }
    c.bytes[c.largo++] = a_minuscula_ascii(b);
  }
  return c;
}

// The hyphen is not a separator, so "12345-6789" stays one word; the full stop is, so "1.º" would
// be cut after the "1".
constexpr bool es_separador_de_palabra(char32_t c) noexcept {
  return c == U'\t' || c == U'\n' || c == U'\r' || c == U',' || c == U'.' || c == U'/' || c == U':' || c == U';' ||
         es_espacio_de_cualquier_ancho(c);
}

// ª, º or the degree sign ending `w` at byte `fin`: its length (2), or 0.
size_t signo_ordinal_al_final(std::string_view w) noexcept {
  if (w.size() < 2 || w[w.size() - 2] != '\xC2') return 0;
  const char b = w.back();
  return b == '\xAA' || b == '\xBA' || b == '\xB0' ? 2 : 0;
}

bool empieza_por_signo_ordinal(std::string_view t) noexcept {
  return t.size() >= 2 && t[0] == '\xC2' && (t[1] == '\xAA' || t[1] == '\xBA' || t[1] == '\xB0');
}

constexpr std::string_view kPalabrasDeUnidad[] = {"apt",   "lot",   "unit",  "flat",   "shop",     "site",
                                                  "level", "suite", "floor", "villa", "office", "apartment"};

// These endings only decide which keys are worth a fingerprint look-up; "planta" passes by "anta",
// but so does "manta", and the table has the last word.
constexpr std::string_view kFinalesDeHuella[] = {"rtal", "lera", "anta", "erta", "cala", "orta", "bloc"};

// An outward code of a British postcode: one or two capitals, a digit and optionally one
// more capital or digit.
bool es_distrito_britanico(std::string_view w) noexcept {
  if (w.size() < 2 || w.size() > 4) return false;
  size_t letras = 0;
  while (letras < w.size() && es_mayuscula_ascii(w[letras])) ++letras;
  // The test on `letras` against the size comes before the read of `w[letras]`, so a word of
  // capitals alone ends here. "EC1A" gives 2 letters, a digit and one byte left over; "M100"
  // leaves two and fails below.
  if (letras < 1 || letras > 2 || letras >= w.size() || !es_cifra_ascii(w[letras])) return false;
  const size_t resto = w.size() - letras - 1;
  return resto == 0 || (resto == 1 && es_mayuscula_o_cifra_ascii(w.back()));
}

bool es_clave_de_unidad(std::string_view clave) noexcept {
  for (const std::string_view u : kPalabrasDeUnidad)
    if (clave == u) return true;
  return false;
}

bool es_clave_de_piso_o_puerta(std::string_view clave, const TablaDeHuellas& pisos) noexcept {
  if (buscar_en_lista_velada(datos::pisos_y_puertas_de_direccion, clave)) return true;
  bool por_huella = clave == "pis";
  if (!por_huella && clave.size() >= 4)
    for (const std::string_view f : kFinalesDeHuella) por_huella = por_huella || clave.ends_with(f);
  return por_huella && huella_en_tabla(pisos, seguir_huella(pisos.inicio, clave));
}

}  // namespace

std::optional<PrimeraPalabra> primera_palabra(std::string_view texto) noexcept {
  // Every step of a tail reads a word or two, and nearly all their bytes are ASCII: those
  // are told apart by one look-up instead of a decode and a dozen comparisons.
  static constexpr auto kSeparaAscii = [] {
    std::array<bool, 128> t{};
    // Filled from the same predicate that the non-ASCII path calls, so both paths agree on what
    // ends a word.
    for (char32_t c = 0; c < 128; ++c) t[c] = es_separador_de_palabra(c);
    return t;
  }();
  size_t q = 0;
  while (q < texto.size()) {
    const auto b = static_cast<unsigned char>(texto[q]);
    if (b < 0x80) {
      if (kSeparaAscii[b]) break;
      ++q;
      continue;
    }
    size_t sig = 0;
    if (es_separador_de_palabra(leer_caracter_no_ascii(texto, q, &sig))) break;
    q = sig;
  }
  // An empty text or one that starts with a separator has no first word; callers must skip
  // separators beforehand. Otherwise the rest begins with the separator itself.
  if (q == 0) return std::nullopt;
  return PrimeraPalabra{texto.substr(0, q), texto.substr(q)};
}

bool es_numero_de_portal(std::string_view w, bool letra_sola) noexcept {
  // Loops because the marks can pile up: "3.º," loses the comma, then the sign, then the full
  // stop, and leaves "3".
  for (;;) {
    if (!w.empty() && (w.back() == ',' || w.back() == '.')) {
      w.remove_suffix(1);
    } else if (const size_t signo = signo_ordinal_al_final(w)) {
      w.remove_suffix(signo);
    } else {
      break;
    }
  }
  // The limit counts what is left after trimming. With a digit present, letters may join it, as in
  // "12B", but "1-3" fails; without one, only a single letter passes, and only if `letra_sola`
  // allows it.
  if (w.empty() || w.size() > 4) return false;
  if (algun_byte(w, [](char c) { return es_cifra_ascii(static_cast<unsigned char>(c)); }))
    return todos_los_bytes(w, [](char c) { return es_alfanumerico_ascii(static_cast<unsigned char>(c)); });
  return letra_sola && w.size() == 1 && es_letra_ascii(static_cast<unsigned char>(w[0]));
}

bool es_palabra_de_unidad(std::string_view palabra) noexcept {
  const std::optional<Clave> c = clave_de_direccion(palabra);
  return c && es_clave_de_unidad(c->vista());
}

// Folds the word once for both questions. Floor or door wins, so the two answers are never true
// together.
PisoOUnidad piso_o_unidad(std::string_view palabra, const TablaDeHuellas& pisos) noexcept {
  const std::optional<Clave> c = clave_de_direccion(palabra);
  if (!c) return {};
  if (es_clave_de_piso_o_puerta(c->vista(), pisos)) return {true, false};
  return {false, es_clave_de_unidad(c->vista())};
}

size_t ordinal_abreviado(std::string_view t) noexcept {
  size_t cifras = 0;
  while (cifras < t.size() && es_cifra_ascii(static_cast<unsigned char>(t[cifras]))) ++cifras;
  if (cifras < 1 || cifras > 2 || cifras >= t.size() || t[cifras] != '.') return 0;
  // The length is the digits plus one byte of full stop and two of sign: "1.º" gives 1 + 3 = 4.
  return empieza_por_signo_ordinal(t.substr(cifras + 1)) ? cifras + 3 : 0;
}

bool es_palabra_de_piso_o_puerta(std::string_view palabra, const TablaDeHuellas& pisos) noexcept {
  const std::optional<Clave> c = clave_de_direccion(palabra);
  return c && es_clave_de_piso_o_puerta(c->vista(), pisos);
}

bool es_nombre_de_lugar(std::string_view w) noexcept {
  while (!w.empty() && (w.back() == ',' || w.back() == '.')) w.remove_suffix(1);
  // Counts characters, not bytes, so an accented two-letter word does not pass for three.
  if (contar_caracteres(w) < 3 || !es_palabra_capitalizada(w)) return false;
  return !palabra_en_tabla(datos::huellas_que_no_son_lugar, w);
}

size_t codigo_postal_al_principio(std::string_view texto) noexcept {
  const std::optional<PrimeraPalabra> p = primera_palabra(texto);
  if (!p) return 0;
  const std::string_view w = p->palabra;
  if (w.size() == 5 && son_cifras_ascii(w)) return 5;
  if (w.size() == 10 && son_cifras_ascii(w.substr(0, 5)) && w[5] == '-' && son_cifras_ascii(w.substr(6))) return 10;
  if (!es_distrito_britanico(w) || p->resto.empty()) return 0;
  size_t q = w.size();
  while (q < texto.size()) {
    size_t sig = 0;
    if (!es_espacio_de_cualquier_ancho(leer_caracter(texto, q, &sig))) break;
    q = sig;
  }
  // At least one space must part the two halves: "SW1A,1AA" stops here with `q` still at 4.
  if (q == w.size()) return 0;
  const std::optional<PrimeraPalabra> sector = primera_palabra(texto.substr(q));
  if (!sector || sector->palabra.size() != 3) return 0;
  const std::string_view s = sector->palabra;
  if (!es_cifra_ascii(s[0]) || !es_mayuscula_ascii(s[1]) || !es_mayuscula_ascii(s[2])) return 0;
  // For "SW1A 1AA" `q` is 5 and the result 8; the spaces between the halves count in the length.
  return q + 3;
}

size_t saltar_espacios_y_comas(std::string_view texto) noexcept {
  size_t q = 0;
  while (q < texto.size()) {
    size_t sig = 0;
    const char32_t c = leer_caracter(texto, q, &sig);
    if (c != U',' && !es_espacio_de_cualquier_ancho(c)) break;
    q = sig;
  }
  return q;
}

size_t condado_al_principio(std::string_view texto) noexcept {
  size_t prefijo = 0;
  // The prefix is matched with its full stop and space because `primera_palabra` would cut "Co."
  // at the dot. A second space after it leaves no first word, and the result is 0. "Co. Kerry"
  // gives 4 + 5 = 9.
  if (texto.starts_with("Co. ")) prefijo = 4;
  else if (texto.starts_with("County ")) prefijo = 7;
  else return 0;
  const std::optional<PrimeraPalabra> p = primera_palabra(texto.substr(prefijo));
  if (!p || !es_nombre_de_lugar(p->palabra)) return 0;
  return prefijo + p->palabra.size();
}

}  // namespace motor
