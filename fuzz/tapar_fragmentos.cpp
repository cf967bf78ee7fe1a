// Fuzz target of motor_tapar on texts that look like what users send: the input's bytes
// choose, one after another, identifier-shaped fragments (digit runs, IBANs and card numbers
// with right and wrong check digits, DNI and NIE, telephones, e-mail addresses, markers of
// many labels and languages, names and words of several scripts, separators, line breaks)
// and the text is them joined. Random bytes seldom form a valid IBAN or a marker; built
// this way every input reaches the recognisers, the reuse of markers and the return.
//
// Each fragment takes a selector byte and a seed byte, and draws its contents from the seed,
// so a mutation of one byte changes one fragment and leaves the others in place.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/promesas_del_motor.h"
#include "motor/interfaz/motor.h"

namespace {

// Soft limit on the built text: the loop tests it before adding a fragment, so the last one may
// pass it. A repeated fragment is at most twice as long as the one before, so the overshoot stays
// bounded.
constexpr size_t kLargoMaximo = 8 << 10;

// Cursor over the input. Reading past the end gives 0 instead of failing, so a last selector
// without its seed byte still yields a fragment, drawn from seed 0.
struct Lector {
  const uint8_t* datos;
  size_t largo;
  size_t i = 0;
  bool queda() const { return i < largo; }
  uint8_t byte() { return i < largo ? datos[i++] : 0; }
};

// Linear congruential generator modulo 2^64. It has no other source of randomness, so the same
// input rebuilds the same fragments, which replaying a finding depends on. Only the upper 31 bits
// are returned, because the low bits of such a generator repeat after short cycles.
struct Azar {
  uint64_t estado;
  uint32_t siguiente() {
    estado = estado * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(estado >> 33);
  }
  // Gives 0 to n - 1; n must not be 0, since it divides.
  uint32_t hasta(uint32_t n) { return siguiente() % n; }
  char cifra() { return static_cast<char>('0' + hasta(10)); }
  // The result refers into the array, so when the array is a temporary, copy the element within
  // the same expression, as the separator draws do.
  template <typename T, size_t N>
  const T& de(const std::array<T, N>& a) {
    return a[hasta(N)];
  }
};

// Keep the declared size of these tables equal to the number of entries: too small does not
// compile, but too large quietly fills the rest with empty strings, which would be drawn as empty
// fragments.
constexpr std::array<std::string_view, 22> kNombres = {
    "José",  "María", "Núñez",    "Müller",   "François", "Łukasz", "Søren",    "Ana",
    "Ruiz",  "García", "O'Neill", "Jean-Luc", "Giuseppe", "João",   "Conceição", "Björn",
    "Zoë",   "Ñuño",  "Dupont",   "Rossi",    "Schmidt",  "Pereira"};
constexpr std::array<std::string_view, 10> kGriego = {"Αθήνα", "Γιώργος", "Παπαδόπουλος", "ΑΒΓΔ", "Ελλάδα",
                                                      "ΕΛΛΑΣ", "Ο",       "ΤΚ",           "ΑΦΜ",  "ΡΑΡΕΡ"};
constexpr std::array<std::string_view, 8> kCirilico = {"Москва", "Иван", "Петров", "ДНК", "ООО", "Пётр", "ПЕРСОН", "Ё"};
constexpr std::array<std::string_view, 8> kCjk = {"東京", "山田太郎", "北京市", "株式会社", "の", "한국어", "カタカナ", "〇"};
constexpr std::array<std::string_view, 8> kEmoji = {"😀", "👍🏽", "🇪🇸", "👨‍👩‍👧", "©", "€", "🔥", "\u200B"};
constexpr std::array<std::string_view, 14> kSeparadores = {" ", ", ", ". ", "; ", ": ", "(", ")", "/",
                                                           "-", "–", "\u00A0", "\u2009", " | ", "\""};
constexpr std::array<std::string_view, 6> kSaltos = {"\n", "\r\n", "\t", "\n\n", "\n- ", "\r"};
constexpr std::array<std::string_view, 26> kContexto = {
    "IBAN:", "DNI",    "NIE",     "Tel.",  "Teléfono:", "E-mail:", "Konto",  "tarjeta", "Sr.",
    "Dña.",  "Dr.",    "Herr",    "Mme",   "Avenida",   "calle",   "Rua",    "Via",     "Straße",
    "NIF",   "Steuer-ID", "Codice fiscale", "SSN", "Passport", "cuenta", "BIC", "Nº"};
constexpr std::array<std::string_view, 46> kRotulos = {
    "PERSON",       "PERSONA",      "PESSOA",         "PERSONNE",   "ORGANIZATION", "ORGANIZACIÓN",
    "ORGANIZAÇÃO",  "ORGANISATION", "ORGANIZZAZIONE", "IBAN",       "EMAIL",        "CORREO",
    "COURRIEL",     "E-MAIL",       "PHONE",          "TELÉFONO",   "TELEFON",      "TÉLÉPHONE",
    "ADDRESS",      "DIRECCIÓN",    "MORADA",         "ES_DNI",     "DNI",          "ES_NIE",
    "NIE",          "DATE",         "FECHA",          "DATUM",      "PAYMENT_CARD", "TARJETA_BANCARIA",
    "AMOUNT",       "IMPORTE",      "TERM",           "TÉRMINO",    "REMEMBERED",   "SECRET",
    "CLAVE",        "ID_NUMBER",    "AU_HPI_I",       "IT_NÚM_EXPEDIENTE", "NÚMERO_MECANOGRÁFICO",
    "DE_COURT_FILE", "FOO",         "PERSON-X",       "ΠΡΟΣΩΠΟ",    "ПЕРСОН"};
// Numbers at the edges of parsing: zero, leading zeros, and 18446744073709551616, which is 2^64
// and so one more than 64 bits hold.
constexpr std::array<std::string_view, 8> kNumerosRaros = {"0",          "007",        "100000",
                                                           "4000000000", "4000000001", "18446744073709551616",
                                                           "99999",      "1000000000"};
constexpr std::array<std::string_view, 7> kDominios = {"ejemplo.es", "correo.de", "mail.fr",      "posta.it",
                                                       "sapo.pt",    "example.co.uk", "ñandú.es"};
constexpr std::array<std::string_view, 12> kFechas = {"12/03/2024", "2024-03-12", "3 de marzo de 2024", "1.234,56 €",
                                                      "$1,234.56",  "EUR 500",    "31.12.1999",         "29/02/2023",
                                                      "10 h 30",    "1er avril",  "£ 12.000",           "0,5 %"};
// The NUL entry needs its explicit length: built from the literal alone, the view would stop at
// the NUL and be empty.
constexpr std::array<std::string_view, 8> kRaros = {"\x01", "\x7F", "\\", "e\u0301", "\uFEFF", "\u2028", "\x1B[0m", std::string_view("\0", 1)};
constexpr std::array<std::string_view, 6> kDirecciones = {"https://ejemplo.es/a?b=1", "192.168.1.20", "2001:db8::1",
                                                          "www.correo.de",            "10.0.0.256",   "ftp://x.y"};

// Appends to t. The separator goes before digit i when i is a non-zero multiple of grupo, so it
// never leads or trails: 8 digits in threes with a dot look like 123.456.78. Groups count from the
// first digit added here, not from the start of t, and grupo 0 means no separators.
void cifras(std::string& t, Azar& a, size_t cuantas, size_t grupo, char separador) {
  for (size_t i = 0; i < cuantas; ++i) {
    if (grupo && i && i % grupo == 0) t.push_back(separador);
    t.push_back(a.cifra());
  }
}

std::string serie_de_cifras(Azar& a) {
  std::string t;
  static constexpr std::array<std::pair<size_t, char>, 5> kGrupos = {{{0, ' '}, {3, ' '}, {4, ' '}, {2, '-'}, {3, '.'}}};
  const auto [grupo, separador] = a.de(kGrupos);
  cifras(t, a, 1 + a.hasta(24), grupo, separador);
  return t;
}

// ISO 7064 mod 97-10 over the BBAN, the country and "00", letters as 10-35.
unsigned resto_del_iban(std::string_view bban, std::string_view pais) {
  // r stays below 97 after each step, so the sums cannot overflow. A letter stands for two digits
  // and therefore shifts by 100: with r = 5, 'E' is 14 and gives 514 % 97 = 29. Anything but A-Z
  // is taken as a digit, so callers pass only capitals and digits.
  unsigned r = 0;
  const auto anadir = [&](char c) {
    if (c >= 'A' && c <= 'Z') {
      const unsigned v = static_cast<unsigned>(c - 'A' + 10);
      r = (r * 100 + v) % 97;
    } else {
      r = (r * 10 + static_cast<unsigned>(c - '0')) % 97;
    }
  };
  for (const char c : bban) anadir(c);
  for (const char c : pais) anadir(c);
  anadir('0');
  anadir('0');
  return r;
}

std::string iban(Azar& a, bool bueno) {
  struct Forma {
    std::string_view pais;
    size_t letras;
    size_t cifras;
  };
  // Letters and digits of the part after the check digits; the letters come first. ES has 20
  // digits, so the whole IBAN has 2 + 2 + 20 = 24 characters.
  static constexpr std::array<Forma, 12> kFormas = {{{"ES", 0, 20}, {"DE", 0, 18}, {"FR", 0, 23}, {"IT", 1, 22},
                                                     {"PT", 0, 21}, {"GB", 4, 14}, {"BE", 0, 12}, {"NL", 4, 10},
                                                     {"AT", 0, 16}, {"CH", 0, 17}, {"LU", 0, 16}, {"IE", 4, 14}}};
  const Forma& f = a.de(kFormas);
  std::string bban;
  for (size_t i = 0; i < f.letras; ++i) bban.push_back(static_cast<char>('A' + a.hasta(26)));
  cifras(bban, a, f.cifras, 0, ' ');
  // Makes the whole number leave 1 modulo 97. The remainder is 0 to 96, so the check value runs
  // from 98 down to 2, and 2 must be written as "02", hence the two separate digits below.
  unsigned control = 98 - resto_del_iban(bban, f.pais);
  // Another of 02-98, never one 97 away (which would be right again).
  if (!bueno) control = 2 + (control - 2 + 1 + a.hasta(96)) % 97;
  std::string compacto(f.pais);
  compacto.push_back(static_cast<char>('0' + control / 10));
  compacto.push_back(static_cast<char>('0' + control % 10));
  compacto += bban;
  if (a.hasta(2) == 0) return compacto;
  std::string t;
  for (size_t i = 0; i < compacto.size(); ++i) {
    if (i && i % 4 == 0) t.push_back(' ');
    t.push_back(compacto[i]);
  }
  return t;
}

std::string tarjeta(Azar& a, bool buena) {
  static constexpr std::array<std::pair<std::string_view, size_t>, 6> kPrefijos = {
      {{"4", 16}, {"51", 16}, {"55", 16}, {"34", 15}, {"6011", 16}, {"3528", 16}}};
  const auto [prefijo, largo] = a.de(kPrefijos);
  std::string n(prefijo);
  // Leaves one place free for the check digit.
  cifras(n, a, largo - 1 - prefijo.size(), 0, ' ');
  unsigned suma = 0;
  for (size_t i = 0; i < n.size(); ++i) {
    unsigned d = static_cast<unsigned>(n[n.size() - 1 - i] - '0');
    // Luhn sum, made before the check digit is appended, so the rightmost digit here is the first
    // one doubled. For 4111, from the right: 2 + 1 + 2 + 4 = 9, and the check digit is 1.
    if (i % 2 == 0) d = d * 2 > 9 ? d * 2 - 9 : d * 2;
    suma += d;
  }
  // The outer modulo turns 10 into 0 when the sum is already a multiple of ten.
  unsigned control = (10 - suma % 10) % 10;
  // Adds 1 to 9 modulo 10, so the digit always differs from the right one.
  if (!buena) control = (control + 1 + a.hasta(9)) % 10;
  n.push_back(static_cast<char>('0' + control));
  const char separador = a.de(std::array<char, 3>{' ', '-', '\0'});
  if (separador == '\0') return n;
  std::string t;
  for (size_t i = 0; i < n.size(); ++i) {
    if (i && i % 4 == 0) t.push_back(separador);
    t.push_back(n[i]);
  }
  return t;
}

std::string dni_o_nie(Azar& a, bool bueno) {
  static constexpr std::string_view kLetras = "TRWAGMYFPDXBNJZSQVHLCKE";
  const bool nie = a.hasta(3) == 0;
  const unsigned primera = a.hasta(3);
  std::string cuerpo;
  cifras(cuerpo, a, nie ? 7 : 8, 0, ' ');
  // X, Y and Z count as a leading 0, 1 and 2. Y with 1234567 becomes 11234567, which leaves 10
  // modulo 23 and so takes the letter X. The body stays a string, so its leading zeros survive in
  // the text.
  const unsigned long n = std::stoul((nie ? std::to_string(primera) : std::string()) + cuerpo);
  char letra = kLetras[n % 23];
  // The shift is 1 to 22 in a table of 23 different letters, so it cannot land on the right one.
  if (!bueno) letra = kLetras[(n + 1 + a.hasta(22)) % 23];
  std::string t = nie ? std::string(1, "XYZ"[primera]) + cuerpo : cuerpo;
  if (a.hasta(3) == 0) t.push_back('-');
  t.push_back(letra);
  return t;
}

std::string telefono(Azar& a) {
  static constexpr std::array<std::string_view, 7> kPrefijos = {"+34 6", "+49 30 ", "+33 6 ", "+351 9", "+39 3",
                                                                "+44 7700 ", "0034 9"};
  std::string t(a.de(kPrefijos));
  // The grouping ignores the digits of the prefix: "+34 6" with pairs and dots gives +34
  // 612.34.56.78.
  cifras(t, a, 8, 1 + a.hasta(4), a.de(std::array<char, 3>{' ', '.', '-'}));
  return t;
}

std::string correo(Azar& a) {
  static constexpr std::array<std::string_view, 6> kLocales = {"ana.ruiz", "jmuller", "f.dupont", "g_rossi", "joao+x",
                                                               "o'neill"};
  std::string t(a.de(kLocales));
  if (a.hasta(2)) t += std::to_string(a.hasta(100));
  t.push_back('@');
  t += a.de(kDominios);
  return t;
}

std::string marcador(Azar& a) {
  std::string rotulo(a.de(kRotulos));
  std::string numero = a.hasta(4) ? std::to_string(1 + a.hasta(a.hasta(2) ? 9 : 99999)) : std::string(a.de(kNumerosRaros));
  std::string dentro = promesas::unir({rotulo, "_", numero});
  // Half of the draws give the proper bracketed form; the others drop both brackets, drop the
  // closing one, double them, or lower the case. Lowering touches ASCII capitals only, so the
  // bytes of accented, Greek or Cyrillic letters stay whole.
  switch (a.hasta(8)) {
    case 0: return dentro;
    case 1:
      for (char& c : dentro)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c | 0x20);
      return promesas::unir({"[", dentro, "]"});
    case 2: return promesas::unir({"[", dentro});
    case 3: return promesas::unir({"[[", dentro, "]]"});
    default: return promesas::unir({"[", dentro, "]"});
  }
}

std::string nombre_completo(Azar& a) {
  std::string t(a.de(kNombres));
  for (uint32_t i = 0, n = 1 + a.hasta(3); i < n; ++i) t += promesas::unir({" ", a.de(kNombres)});
  return t;
}

// The previous fragment again, as written or spaced otherwise, so reuse keys are reached.
std::string otra_vez(Azar& a, const std::string& anterior) {
  std::string t;
  switch (a.hasta(3)) {
    case 0: return anterior;
    case 1:
      // Only ASCII bytes are dropped, so multi-byte characters remain intact. With no previous
      // fragment the result is empty.
      for (const char c : anterior)
        if (c != ' ' && c != '-') t.push_back(c);
      return t;
    default:
      for (const char c : anterior) t += c == ' ' ? std::string("  ") : std::string(1, c);
      return t;
  }
}

// The case numbers are part of the input format: changing them or the modulus gives saved inputs
// another meaning. Cases 10 and 11 are also named in the entry function, which puts no space
// before them. Checked identifiers come out right three times in four.
std::string fragmento(uint8_t selector, Azar& a, const std::string& anterior) {
  switch (selector % 20) {
    case 0: return serie_de_cifras(a);
    case 1: return iban(a, a.hasta(4) != 0);
    case 2: return tarjeta(a, a.hasta(4) != 0);
    case 3: return correo(a);
    case 4: return marcador(a);
    case 5: return std::string(a.de(kNombres));
    case 6: return std::string(a.de(kGriego));
    case 7: return std::string(a.de(kCirilico));
    case 8: return std::string(a.de(kCjk));
    case 9: return std::string(a.de(kEmoji));
    case 10: return std::string(a.de(kSeparadores));
    case 11: return std::string(a.de(kSaltos));
    case 12: return dni_o_nie(a, a.hasta(4) != 0);
    case 13: return telefono(a);
    case 14: return std::string(a.de(kContexto));
    case 15: return std::string(a.de(kFechas));
    case 16: return nombre_completo(a);
    case 17: return otra_vez(a, anterior);
    case 18: return std::string(a.de(kRaros));
    default: return std::string(a.de(kDirecciones));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  // Lower than the text limit because two input bytes grow into a whole fragment.
  if (largo > kLargoMaximo / 8) return 0;
  Lector l{datos, largo};
  const uint32_t idioma = l.byte() % 6;
  std::string texto;
  std::string anterior;
  while (l.queda() && texto.size() < kLargoMaximo) {
    // The top bit also controls the joining space: 4 and 144 both choose a marker, but 144 sets it
    // against the text before.
    const uint8_t selector = l.byte();
    // Widening first makes the product wrap modulo 2^64, spreading the seed byte over the state.
    // Adding the selector makes selectors of the same kind, such as 4 and 24, start from different
    // states.
    Azar a{uint64_t{l.byte()} * 0x9E3779B97F4A7C15ULL + selector};
    std::string f = fragmento(selector, a, anterior);
    // A separator between most fragments, as in prose; none now and then, so values touch.
    if (!texto.empty() && selector % 20 != 10 && selector % 20 != 11 && (selector & 0x80) == 0) texto.push_back(' ');
    texto += f;
    // Must follow the append, since it moves f away. The joining space is not part of what a later
    // repeat copies.
    anterior = std::move(f);
  }
  // Fragments are whole UTF-8 strings or ASCII edits of them, so the joined text must be valid; a
  // failure here points at the tables or builders above, before the engine is called.
  promesas::exigir(promesas::es_utf8(texto));
  motor_nueva_conversacion(idioma);
  const auto tapar = [&] { return motor_tapar(promesas::bytes(texto), texto.size()); };
  if (!promesas::tapar_y_comprobar(texto, idioma, tapar)) return 0;
  // No new conversation is opened in between, so this pass meets the markers the first one left.
  promesas::tapar_y_comprobar(texto, idioma, tapar);
  return 0;
}
