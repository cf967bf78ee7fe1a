// Texts made of one identifier-like shape repeated to the length of a long selection: the
// adversarial-shape benchmark and the output comparison of old and new engines read the same
// shapes from here.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace motor::banco {

// A row of a wide pasted table: a cédula, then many cells of names, tab apart, ending its
// line. The rule that finds the people of a cédula's row reads every cell of the row and
// the same cells of the rows around it.
constexpr std::string_view kCedulaDeLaFila = "8-123-456";
constexpr std::string_view kCeldaDeNombre = "\tAna Ruiz";
constexpr size_t kCeldasDeNombres = 40;
constexpr auto kFilaAncha = [] {
  std::array<char, kCedulaDeLaFila.size() + kCeldasDeNombres * kCeldaDeNombre.size() + 1> fila{};
  size_t n = 0;
  for (const char c : kCedulaDeLaFila) fila[n++] = c;
  for (size_t k = 0; k < kCeldasDeNombres; ++k)
    for (const char c : kCeldaDeNombre) fila[n++] = c;
  fila[n] = '\n';
  return fila;
}();

// A shape repeated over the whole text, with another written once in its middle when a
// recogniser's cost depends on where on the line that one stands.
struct FormaAdversa {
  constexpr FormaAdversa(std::string_view r, std::string_view m = {}) : repetida(r), en_medio(m) {}
  template <size_t N>
  constexpr FormaAdversa(const char (&r)[N]) : repetida(r, N - 1) {}
  // A shape whose every "#" reads the number of its repetition (1, 2, 3...), so that no two
  // repetitions are the same value.
  static constexpr FormaAdversa numerada(std::string_view r) {
    FormaAdversa f(r);
    f.con_numero = true;
    return f;
  }
  // A shape whose every "@" reads a name of two capitalised words made from the number of
  // its repetition, so that every repetition names another person.
  static constexpr FormaAdversa con_nombres(std::string_view r) {
    FormaAdversa f(r);
    f.con_nombre = true;
    return f;
  }
  // A shape whose every "%" reads small letters spelt from the number of its repetition:
  // long words alike but for their middle.
  static constexpr FormaAdversa con_palabras(std::string_view r) {
    FormaAdversa f(r);
    f.con_palabra = true;
    return f;
  }
  std::string_view repetida;
  std::string_view en_medio;
  bool con_numero = false;
  bool con_nombre = false;
  bool con_palabra = false;
};

// Two capitalised words spelt from the syllables of `n` in base 16: no two numbers share one.
inline std::string nombre_numerado(size_t n) {
  static constexpr std::string_view kSilabas[] = {"ba", "ce", "di", "fo", "gu", "la", "me", "ni",
                                                  "po", "ru", "sa", "te", "vi", "zo", "ka", "lu"};
  std::string nombre, apellido;
  for (size_t m = n;; m /= 16) {
    nombre += kSilabas[m % 16];
    apellido.insert(0, kSilabas[(m * 7 + 3) % 16]);
    if (m < 16) break;
  }
  nombre[0] = static_cast<char>(nombre[0] - 'a' + 'A');
  apellido[0] = static_cast<char>(apellido[0] - 'a' + 'A');
  return nombre + " " + apellido + "z";
}

// The syllables of `n` in base 16, in small letters: numbers of as many digits give words of
// one length.
inline std::string palabra_numerada(size_t n) {
  static constexpr std::string_view kSilabas[] = {"ba", "ce", "di", "fo", "gu", "la", "me", "ni",
                                                  "po", "ru", "sa", "te", "vi", "zo", "ka", "lu"};
  std::string palabra;
  for (size_t m = n;; m /= 16) {
    palabra += kSilabas[m % 16];
    if (m < 16) break;
  }
  return palabra;
}

constexpr FormaAdversa kFormas[] = {
    "A1B2C3D4E5 ",
    "RSSMRA85T10A562S ",
    "123 ",
    "AAA ",
    "12-34-56 ",
    "8-1234-567 ",
    "AB123456C ",
    "X1234567L ",
    "12345678 ",
    "DNI 12345678Z, ",
    "\n",
    "ES91 2100 0418 4502 0005 1332 ",
    "ana.ruiz@example.com ",
    "4111 1111 1111 1111 ",
    "12/03/2025 ",
    "Ana Ruiz ",
    "[PERSON_1] ",
    "a",
    " ",
    "\xC3\xA9",
    "02 123 45 67 ",
    "Ana Ruiz\t8-123-456\tCalle 50\t6123-4567\n",
    std::string_view(kFilaAncha.data(), kFilaAncha.size()),
    "ana@ejemplo com ",
    // Belgian telephone numbers on one line with an enterprise number half-way along it:
    // every number after it asks whether one stands before it on its line ("et" keeps the
    // numbers apart, so no longer number takes two of them).
    {"et 02 123 45 67 ", "0403.170.701 "},
    // Address lines whose every tail could run on into the next address.
    "Springfield, IL 62704, Apt 4, ",
    // Names set off by commas after a role term, every one of them accepted.
    "Ana la Ruiz, el director, ",
    // Names each followed by an opening bracket that nothing closes: whether an address in
    // brackets follows a name is asked at every one of them.
    "Ana Ruiz (",
    // A German company name said again and again: finishing each name asks which address and
    // organisation spans found so far reach into it.
    "Die M\xC3\xBCller Bau GmbH liefert. ",
    // A person cue and a name over and over on one line: each cue reads the name after it,
    // and must not read on to the end of the line.
    "Thank you Ana Ruiz and ",
    // Lines that each hold an address and a reference of their own: every value is a seed
    // of the search for further occurrences, so the seeds grow with the text.
    FormaAdversa::numerada("Entrega en Calle Mayor #, Madrid. Ref AB-1000#\n"),
    // A one-word company core and a place before ", " and a digit on every line: each core
    // asks whether the text writes it before such a digit.
    "Vende a Zorblatex S.L. en Vigo, 3\n",
    // Federation heads, each asking whether "de la" or "da" stands right before it.
    "Convoca la Federaci\xC3\xB3n Zorblat hoy y la Federaci\xC3\xB3n Ferrox ma\xC3\xB1"
    "ana.\n",
    // Companies followed by a parenthesis that nothing closes.
    "Compra a Zorblatex S.L. (Zorb\n",
    // A new company on every line, all sharing their first words: each asks for the known
    // ones whose name it begins.
    FormaAdversa::numerada("Firma Ana Ruiz con Talleres Gil #, S.L. hoy.\n"),
    // Lists of one-word items after a titled person, their lower-cased forms written once half-way
    // along: every item of every list asks whether its form stands anywhere in the text.
    {"Zorbla, Ferrox, Quimbo, Traxel, Blorvin, Zindo, Praxo, con la Sra Zubiri\n",
     "zorbla ferrox quimbo traxel blorvin zindo praxo\n"},
    // A different titled person on every line: the names found are the seeds of the search
    // for their further occurrences, and each seed must not be compared with all before it.
    FormaAdversa::con_nombres("Hoy llam\xC3\xB3 el Sr. @ desde la oficina.\n"),
    // Names after a title whose words share their first and last eight bytes and their
    // length: a word memo keyed by those bytes alone would put them all on one chain.
    FormaAdversa::con_palabras("Estimado Sr. Quintanilla%berenguer, gracias.\n"),
    // A new company before a company phrase and a person on every line: each person span
    // asks whether it is one of the company names, or a run of their words.
    FormaAdversa::con_nombres("Thank you Ana Ruiz and @ Foods plc.\n"),
    // Rows of a pasted list with two cells that identify and twenty cells of one name: each
    // name cell asks whether a span found before it overlaps it.
    "12345678Z\tana@ejemplo.com"
    "\tAna Ruiz\tAna Ruiz\tAna Ruiz\tAna Ruiz\tAna Ruiz"
    "\tAna Ruiz\tAna Ruiz\tAna Ruiz\tAna Ruiz\tAna Ruiz"
    "\tAna Ruiz\tAna Ruiz\tAna Ruiz\tAna Ruiz\tAna Ruiz"
    "\tAna Ruiz\tAna Ruiz\tAna Ruiz\tAna Ruiz\tAna Ruiz\n",
    // A new company on every line whose short name shares its first word with all the others:
    // whether a word that goes on a company's name follows the short name is asked for each,
    // and must not walk every occurrence of the shared word.
    FormaAdversa::con_nombres("Firma Ana Ruiz con Talleres @, S.L. hoy.\n"),
    // Prefixed codes on one line that never ends: the window of lines around each code must
    // not be read again for every code it holds.
    "ABC-000123 ",
    // Codes after a numbered keyword on one line that never ends: the six lines above each,
    // read for reference wording, are the whole text before it.
    "Policy No. AB12345 ",
    "Ref No. 1234567 ",
};

inline std::string repetida(std::string_view forma, size_t bytes, bool con_numero = false, bool con_nombre = false,
                            bool con_palabra = false) {
  std::string t;
  t.reserve(bytes);
  for (size_t n = 1;; ++n) {
    std::string una(forma);
    if (con_numero)
      for (size_t p = una.find('#'); p != std::string::npos; p = una.find('#', p))
        una.replace(p, 1, std::to_string(n));
    if (con_nombre)
      for (size_t p = una.find('@'); p != std::string::npos; p = una.find('@', p))
        una.replace(p, 1, nombre_numerado(n));
    if (con_palabra)
      for (size_t p = una.find('%'); p != std::string::npos; p = una.find('%', p))
        una.replace(p, 1, palabra_numerada(n));
    if (t.size() + una.size() > bytes) break;
    t += una;
  }
  t.append(bytes - t.size(), ' ');
  return t;
}

// The text of a shape at `bytes`: the repeated shape up to half the length, the middle one,
// the repeated shape again, then spaces to the exact length.
inline std::string texto_de_la_forma(const FormaAdversa& forma, size_t bytes) {
  if (forma.en_medio.empty() || forma.en_medio.size() > bytes)
    return repetida(forma.repetida, bytes, forma.con_numero, forma.con_nombre, forma.con_palabra);
  std::string t = repetida(forma.repetida, bytes / 2, forma.con_numero, forma.con_nombre, forma.con_palabra);
  t += forma.en_medio;
  t += repetida(forma.repetida, bytes - t.size(), forma.con_numero, forma.con_nombre, forma.con_palabra);
  return t;
}

}  // namespace motor::banco
