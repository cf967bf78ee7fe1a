/*
 * Answers yes-or-no questions about single words and the text right after them, reading UTF-8 a
 * character at a time and keeping no state between calls except two indexes built on first use.
 * Name look-ups reduce a word to one 32-bit fingerprint and search sorted tables with it, through
 * an index by top bits for the two large name tables. Free-surname and reference-surname tests
 * check the shape of the word first, then split it at hyphens and refuse it if a part is found
 * among ordinary words.
 */
#include "motor/reglas/reconocedores/palabras_de_nombre.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// Characters from U+0080 to U+00BF are refused without asking for their Unicode property.
bool es_mayuscula_desde_c0(char32_t c) noexcept { return es_mayuscula_ascii(c) || (c >= 0xC0 && es_caracter_mayuscula(c)); }

bool empieza_con_mayuscula_o_cifra(std::string_view t) noexcept {
  if (t.empty()) return false;
  size_t sig = 0;
  const char32_t c = leer_caracter(t, 0, &sig);
  return es_mayuscula_desde_c0(c) || es_cifra_ascii(c) || (c >= 0xB2 && es_digito(c));
}

bool empieza_con_mayuscula(std::string_view t) noexcept {
  if (t.empty()) return false;
  size_t sig = 0;
  return es_mayuscula_desde_c0(leer_caracter(t, 0, &sig));
}

// The common words, and the places and geographic names (Barcelona, Braga): no free name
// part. The place list holds Torres, the strait's name, which is a common surname too.
bool es_parte_comun(std::string_view parte, std::string_view siguiente) noexcept {
  // A word that yields no short folded form is taken as not common, so the lists cannot refuse it.
  const std::optional<PalabraCorta> corta = plegar_palabra_corta(parte);
  if (!corta) return false;
  if (buscar_en_lista_velada(datos::no_segundo_apellido_comunes, corta->vista())) return true;
  if (!buscar_en_lista_velada(datos::no_segundo_apellido_lugares, corta->vista())) return false;
  if (corta->vista() != "torres") return true;
  // Torres is a surname everywhere except in the strait's name.
  if (siguiente.size() != 6) return false;
  // The length was checked first, so six bytes are there to read. Case is ignored: "Torres" before
  // "Strait" is common, before "García" it is not.
  for (size_t i = 0; i < 6; ++i)
    if (a_minuscula_ascii(siguiente[i]) != "strait"[i]) return false;
  return true;
}

// Runs the test on the pieces between hyphens and stops at the first refusal. Empty pieces are
// handed over too: "Ana-" gives "Ana" and "", so the test itself must decide about them.
template <typename Prueba>
bool cada_parte_con_guion(std::string_view palabra, Prueba&& prueba) {
  size_t desde = 0;
  while (true) {
    const size_t guion = palabra.find('-', desde);
    if (!prueba(palabra.substr(desde, guion == std::string_view::npos ? std::string_view::npos : guion - desde)))
      return false;
    if (guion == std::string_view::npos) return true;
    desde = guion + 1;
  }
}

}  // namespace

bool es_mayuscula_sola(std::string_view w) noexcept {
  if (w.empty()) return false;
  size_t sig = 0;
  const char32_t c = leer_caracter(w, 0, &sig);
  // The one character read must take up the whole word: "Á" passes with its two bytes, "A." does
  // not.
  return sig == w.size() && es_mayuscula_desde_c0(c);
}

bool solo_minusculas(std::string_view w) noexcept {
  for (size_t pos = 0, sig; pos < w.size(); pos = sig) {
    const char32_t c = leer_caracter(w, pos, &sig);
    if (!es_marca(c) && !es_letra_minuscula(c)) return false;
  }
  return !w.empty();
}

bool huella_en_la_tabla(const TablaDeHuellas32& t, uint32_t huella) noexcept {
  const uint32_t* const fin = t.huellas + t.cuantas;
  // Bisection needs the table in ascending order; the end is checked before the result is read,
  // since a fingerprint above all entries lands there.
  const uint32_t* const p = std::lower_bound(t.huellas, fin, huella);
  return p != fin && *p == huella;
}

namespace {

// A sorted table of fingerprints and where the entries of each value of their top bits start:
// a look-up bisects the few entries that share the fingerprint's top bits, not the whole
// table (tens of thousands of entries, some sixteen steps). Built once, then only read.
class IndiceDeHuellas {
 public:
  // One forward pass fills the starts, because k never goes back. Entries whose top bits are 0, 2
  // and 2 give starts 0, 1, 1 and 3 for groups 0 to 3: group 1 is empty, as its start equals the
  // next one.
  explicit IndiceDeHuellas(const TablaDeHuellas32& t) noexcept : huellas_(t.huellas) {
    size_t k = 0;
    for (uint32_t grupo = 0; grupo < kGrupos; ++grupo) {
      while (k < t.cuantas && (t.huellas[k] >> (32 - kBits)) < grupo) ++k;
      desde_[grupo] = static_cast<uint32_t>(k);
    }
    // The extra last start closes the final group, so contiene can read grupo + 1 without a
    // special case.
    desde_[kGrupos] = static_cast<uint32_t>(t.cuantas);
  }
  bool contiene(uint32_t huella) const noexcept {
    // The same shift as in the constructor: 0x12345678 falls in group 0x123. In an empty group
    // both bounds coincide and the search answers false.
    const uint32_t grupo = huella >> (32 - kBits);
    const uint32_t* const fin = huellas_ + desde_[grupo + 1];
    const uint32_t* const p = std::lower_bound(huellas_ + desde_[grupo], fin, huella);
    return p != fin && *p == huella;
  }

 private:
  static constexpr uint32_t kBits = 12;
  static constexpr uint32_t kGrupos = uint32_t{1} << kBits;
  // Borrowed, not copied: the table must outlive the index.
  const uint32_t* huellas_;
  std::array<uint32_t, kGrupos + 1> desde_{};
};

const IndiceDeHuellas& indice_de_los_que_abren() noexcept {
  // A local static is initialised once even when several threads make the first call together.
  static const IndiceDeHuellas abren(datos::huellas_de_nombres_que_abren);
  return abren;
}

const IndiceDeHuellas& indice_de_los_de_pareja() noexcept {
  static const IndiceDeHuellas en_pareja(datos::huellas_de_apellidos_en_pareja);
  return en_pareja;
}

}  // namespace

bool es_huella_de_nombre_que_abre(uint32_t huella) noexcept { return indice_de_los_que_abren().contiene(huella); }

bool es_huella_de_apellido_en_pareja(uint32_t huella) noexcept { return indice_de_los_de_pareja().contiene(huella); }

bool es_huella_de_nombre_propio(uint32_t huella) noexcept {
  return es_huella_de_nombre_que_abre(huella) || es_huella_de_apellido_en_pareja(huella);
}

bool es_palabra_de_nombre_propio(std::string_view palabra) noexcept {
  return es_huella_de_nombre_propio(huella32_de_palabra(palabra));
}

namespace {

// The ASCII characters that end a word below, as bits: the white space (tab to carriage
// return and the space) and ! " ) , . : ; ? ].
constexpr std::array<uint64_t, 2> kFinesAscii = [] {
  std::array<uint64_t, 2> m{};
  // The upper bits of the character pick the word and the low six the bit: "," (44) is bit 44 of
  // the first word, "]" (93) bit 29 of the second.
  for (const unsigned char c : std::string_view("\t\n\v\f\r !\"),.:;?]")) m[c >> 6] |= uint64_t{1} << (c & 63);
  return m;
}();

}  // namespace

FinDePalabraOPuntuacion fin_de_palabra_o_puntuacion(std::string_view texto) noexcept {
  // Most characters of a name are ASCII: their bytes are told from the bits without decoding,
  // up to the first byte past ASCII, where the full reading goes on.
  size_t inicio = 0;
  for (; inicio < texto.size(); ++inicio) {
    const auto b = static_cast<unsigned char>(texto[inicio]);
    // The bit table covers only 0 to 127; a larger byte would index past its two words.
    if (b >= 0x80) break;
    if (((kFinesAscii[b >> 6] >> (b & 63)) & 1u) != 0) return {true, inicio};
  }
  // Decoding starts where the byte loop stopped and must know the ASCII ends again, since they can
  // follow an accented letter: in "Málaga, x" the comma is found here, at byte 7.
  for (size_t pos = inicio, sig; pos < texto.size(); pos = sig) {
    const char32_t c = leer_caracter(texto, pos, &sig);
    switch (c) {
      case U'!': case U'"': case U')': case U',': case U'.': case U':': case U';': case U'?': case U']':
      case 0xBB: case 0x201D: case 0x2026:
        return {true, pos};
      default:
        if ((c >= 9 && c <= 13) || c == U' ' || es_espacio(c)) return {true, pos};
    }
  }
  return {false, texto.size()};
}

bool sigue_continuacion_de_nombre(std::string_view resto) noexcept {
  if (resto.empty()) return false;
  if (resto[0] == '.') {
    if (resto.size() < 2) return false;
    size_t sig = 0;
    // "." before a space ends the phrase, while ".5" goes on.
    return !es_espacio(leer_caracter(resto, 1, &sig));
  }
  if (resto[0] == ',') {
    // The spaces are optional, so ",12" continues just as ", 12" does.
    size_t p = 1;
    while (p < resto.size() && resto[p] == ' ') ++p;
    return p < resto.size() && es_cifra_ascii(static_cast<unsigned char>(resto[p]));
  }
  if (resto[0] != ' ') return false;
  const std::string_view tras = resto.substr(1);
  if (empieza_con_mayuscula_o_cifra(tras)) return true;
  // The linking word needs a space after it; a text that ends on "de" does not continue.
  const size_t espacio = tras.find(' ');
  if (espacio == std::string_view::npos) return false;
  const std::string_view enlace = tras.substr(0, espacio);
  const std::string_view despues = tras.substr(espacio + 1);
  static constexpr std::string_view kConectores[] = {"del", "dos", "das", "von", "van", "de", "of", "da", "do", "di"};
  // Connectors match exactly as written, and the capital must come straight after one: " de Cruz"
  // continues, " de la Cruz" does not, because "la" opens with a small letter.
  for (const std::string_view c : kConectores)
    if (enlace == c) return empieza_con_mayuscula(despues);
  if (enlace == "a" || enlace == "em" || enlace == "en" || enlace == "el")
    return !despues.empty() && es_cifra_ascii(static_cast<unsigned char>(despues[0]));
  return false;
}

bool partes_de_nombre_libres(std::string_view palabra, bool en_mayusculas, std::string_view siguiente) noexcept {
  if (!es_palabra_de_letras(palabra)) return false;
  // Each part must have the same capital state, so a word mixing "García" and "LÓPEZ" fails
  // whichever state is asked for. An empty part, from a doubled or outer hyphen, refuses the word.
  return cada_parte_con_guion(palabra, [&](std::string_view parte) {
    return !parte.empty() && empieza_por_mayuscula(parte) && todo_en_mayusculas(parte) == en_mayusculas &&
           !es_parte_comun(parte, siguiente) && es_palabra_libre(parte);
  });
}

bool detectar_fechas_con_mes(std::string_view ficha) noexcept {
  // Guarantees that the two reads below have a character each.
  if (contar_caracteres(ficha) < 2) return false;
  size_t segunda = 0, tercera = 0;
  const char32_t c0 = leer_caracter(ficha, 0, &segunda);
  const char32_t c1 = leer_caracter(ficha, segunda, &tercera);
  if (!es_letra_mayuscula(c0) || !(es_letra_minuscula(c1) || es_apostrofo(c1))) return false;
  bool con_minuscula = false;
  // Matters when an apostrophe came second: "O'B" has the right opening but no small letter, and
  // is refused here.
  for (size_t pos = 0, sig; pos < ficha.size(); pos = sig) con_minuscula |= es_letra_minuscula(leer_caracter(ficha, pos, &sig));
  if (!con_minuscula) return false;
  // The whole token is looked up before it is split, so a hyphenated entry can match as well.
  if (palabra_en_tabla(datos::huellas_de_palabras_genericas, ficha) || es_palabra_comun(ficha)) return false;
  // Splits at "-" or at the three-byte hyphen U+2010. "Smith-Jones" gives bytes 0 to 5, then 6 to
  // 11, and ends there. A trailing hyphen leaves desde at the size, which yields one last empty
  // part.
  for (size_t desde = 0; desde <= ficha.size();) {
    size_t fin = desde;
    while (fin < ficha.size() && ficha[fin] != '-' && ficha.compare(fin, 3, "\xE2\x80\x90") != 0) ++fin;
    const std::string_view parte = ficha.substr(desde, fin - desde);
    // Empty parts are skipped here, unlike in partes_de_nombre_libres, where they refuse the word.
    if (!parte.empty()) {
      if (buscar_plegado_en_lista_velada(datos::meses_de_fecha, parte) || es_palabra_conocida(parte)) return false;
    }
    if (fin >= ficha.size()) break;
    desde = fin + (ficha[fin] == '-' ? 1 : 3);
  }
  return true;
}

}  // namespace motor
