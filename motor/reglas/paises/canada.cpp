#include "motor/reglas/paises/canada.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/velo.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/respuestas_de_las_filas.h"
#include "motor/reglas/paises/previas_de_la_linea.h"
#include "motor/reglas/paises/senales_de_pais.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

namespace {

using Previas = PreviasDeLaLinea;

using Par = std::array<std::string_view, 2>;

bool algun_par(const Previas& v, std::initializer_list<Par> pares) {
  return std::any_of(pares.begin(), pares.end(),
                     [&](const Par& par) { return ambas_palabras_entre_previas(v, par[0], par[1]); });
}

struct Vista {
  PasadaDeLasReglas& p;
  std::string_view palabra(size_t j) const { return pasada::palabra_en(p, j); }
  std::string_view hueco(size_t j) const { return hueco_tras_la_palabra(p.texto, p.palabras, j); }
  bool hay(size_t j) const { return j < p.palabras.size(); }
  bool a_un_espacio(size_t j) const { return hay(j + 1) && hueco(j) == " "; }
  bool pegada(size_t j) const { return alfanumerico_antes(p.texto, p.palabras[j].inicio); }
  bool tras_mas(size_t j) const { return p.palabras[j].inicio > 0 && p.texto[p.palabras[j].inicio - 1] == '+'; }
  // Another all-digit word one space before the first word or after the last one.
  bool junto_a_otro_numero(size_t primera, size_t ultima) const {
    return motor::junto_a_otro_numero(p.texto, p.palabras, primera, p.palabras[ultima].fin);
  }
  void empujar(size_t primera, size_t ultima, uint8_t categoria, uint8_t confianza) const {
    p.tramos.push_back({p.palabras[primera].inicio, p.palabras[ultima].fin, categoria, confianza, 0});
  }
};

// Nine digits as one word, as 3-3-3 words one space apart, or as ddd-ddd-ddd: the last
// word and whether they are grouped, read before their digits are joined (most such numbers
// are turned away by what stands around them first).
struct Nueve {
  size_t ultima = 0;
  bool agrupado = false;
};

std::optional<Nueve> nueve_cifras(const Vista& v, size_t i) {
  const std::string_view w = v.palabra(i);
  if (son_cifras_ascii_de_largo(w, 9, 9)) return Nueve{i, false};
  if (w.size() == 11 && w[3] == '-' && w[7] == '-' && son_cifras_ascii_de_largo(w.substr(0, 3), 3, 3) && son_cifras_ascii_de_largo(w.substr(4, 3), 3, 3) &&
      son_cifras_ascii_de_largo(w.substr(8, 3), 3, 3))
    return Nueve{i, true};
  if (const std::optional<size_t> ultima = ultima_de_los_grupos(v.p.texto, v.p.palabras, i, {3, 3, 3}))
    return Nueve{*ultima, true};
  return std::nullopt;
}

// The nine digits of the words i to `ultima`, without their hyphens.
std::string cifras_de_nueve(const Vista& v, size_t i, size_t ultima) {
  std::string cifras;
  for (size_t k = i; k <= ultima; ++k)
    for (const char c : v.palabra(k))
      if (c != '-') cifras += c;
  return cifras;
}

void seguro_social(const Vista& v, size_t i) {
  // Every form opens with a digit.
  const std::string_view w = v.palabra(i);
  if (w.empty() || !es_cifra_ascii(w[0])) return;
  // What stands before the first word turns a number away whatever its form, and is read
  // first: in a run of digit groups every group has another number just before it.
  if (v.pegada(i) || v.tras_mas(i) ||
      (i > 0 && un_espacio_antes(v.p.texto, v.p.palabras, v.p.palabras[i - 1].fin, i) && pasada::de_cifras(v.p, i - 1)))
    return;
  const std::optional<Nueve> n = nueve_cifras(v, i);
  if (!n || v.junto_a_otro_numero(i, n->ultima)) return;
  const std::string cifras = cifras_de_nueve(v, i, n->ultima);
  const bool contexto = respuesta_de_las_previas(v.p, PreguntaDeFila::kSeguroSocialCa, i, 5, [&] {
    const Previas antes(v.p.texto, v.p.palabras, i, 5);
    return alguna_en_bruto_en_literales(antes, {"SIN", "NAS", "SINNAS", "NASSIN"}) ||
           algun_par(antes, {{"social", "insurance"}, {"assurance", "sociale"}, {"ass", "sociale"}});
  }) != 0;
  const bool ocho = cifras[0] == '8';  // temporary residents' numbers
  // The check digit is summed only for a number it can still take.
  if (contexto)
    v.empujar(i, n->ultima, categoria::kCaSin, !ocho && luhn_valido(cifras) ? 2 : 1);
  else if (n->agrupado && !ocho && luhn_valido(cifras) && senales_de_canada(v.p))
    v.empujar(i, n->ultima, categoria::kCaSin, 1);
}

bool codigo_de_programa(std::string_view s) noexcept {
  static constexpr std::string_view kCodigos[] = {"RT", "RP", "RC", "RZ", "RR", "RM", "RU", "LT", "PT", "TQ"};
  return std::find(std::begin(kCodigos), std::end(kCodigos), s) != std::end(kCodigos);
}

bool codigo_y_cuatro(std::string_view s) noexcept {
  return s.size() == 6 && codigo_de_programa(s.substr(0, 2)) && son_cifras_ascii_de_largo(s.substr(2), 4, 4);
}

bool hueco_de_programa(std::string_view h) noexcept { return h == " " || h == "-" || h == " - "; }

void empresa_con_programa(const Vista& v, size_t i, std::string_view cifras, std::string_view codigo, size_t ultima) {
  if (codigo == "TQ") {
    if (cifras.size() == 10) v.empujar(i, ultima, categoria::kCaBn, 1);
  } else if (cifras.size() == 9) {
    v.empujar(i, ultima, categoria::kCaBn, luhn_valido(cifras) ? 2 : 1);
  }
}

void numero_de_empresa(const Vista& v, size_t i) {
  const std::string_view w = v.palabra(i);
  if (v.pegada(i)) return;
  // The program account in the same word: 123456789RT0001, 123456789-RT0001.
  size_t largo = 0;
  while (largo < w.size() && es_cifra_ascii(w[largo])) ++largo;
  if (largo > 0 && largo < w.size()) {
    const size_t resto = w[largo] == '-' ? largo + 1 : largo;
    if (codigo_y_cuatro(w.substr(resto))) empresa_con_programa(v, i, w.substr(0, largo), w.substr(resto, 2), i);
    return;
  }
  if (!son_cifras_ascii(w) || (w.size() != 9 && w.size() != 10)) return;
  // The program account in the following words.
  if (v.hay(i + 1) && hueco_de_programa(v.hueco(i))) {
    const std::string_view b = v.palabra(i + 1);
    if (b.size() == 2 && codigo_de_programa(b) && v.hay(i + 2) && hueco_de_programa(v.hueco(i + 1)) &&
        son_cifras_ascii_de_largo(v.palabra(i + 2), 4, 4)) {
      empresa_con_programa(v, i, w, b, i + 2);
      return;
    }
    if (codigo_y_cuatro(b)) {
      empresa_con_programa(v, i, w, b.substr(0, 2), i + 1);
      return;
    }
    if (b.size() == 7 && b[2] == '-' && codigo_de_programa(b.substr(0, 2)) && son_cifras_ascii_de_largo(b.substr(3), 4, 4)) {
      empresa_con_programa(v, i, w, b.substr(0, 2), i + 1);
      return;
    }
  }
  if (w.size() != 9 || v.tras_mas(i) || v.junto_a_otro_numero(i, i)) return;
  if (respuesta_de_las_previas(v.p, PreguntaDeFila::kNumeroDeEmpresaCa, i, 4, [&] {
        const Previas antes(v.p.texto, v.p.palabras, i, 4);
        return alguna_en_bruto_en_literales(antes, {"BN", "NE"}) ||
               algun_par(antes,
                         {{"business", "number"}, {"business", "no"}, {"numero", "entreprise"}, {"no", "entreprise"}});
      }))
    v.empujar(i, i, categoria::kCaBn, luhn_valido(w) ? 2 : 1);
}

// Month 01-12 (or 51-62, women's cards) in digits 3-4 and day 01-31 in digits 5-6.
bool fecha_de_quebec(std::string_view ocho) noexcept {
  const int mes = (ocho[2] - '0') * 10 + (ocho[3] - '0');
  const int dia = (ocho[4] - '0') * 10 + (ocho[5] - '0');
  return ((mes >= 1 && mes <= 12) || (mes >= 51 && mes <= 62)) && dia >= 1 && dia <= 31;
}

void tarjeta_de_quebec(const Vista& v, size_t i) {
  const std::string_view w = v.palabra(i);
  std::string ocho;
  size_t ultima = i;
  if (w.size() == 12 && son_mayusculas_ascii_de_largo(w.substr(0, 4), 4, 4) && son_cifras_ascii_de_largo(w.substr(4), 8, 8)) {
    ocho = w.substr(4);
  } else if (son_mayusculas_ascii_de_largo(w, 4, 4) && v.a_un_espacio(i)) {
    const std::string_view b = v.palabra(i + 1);
    if (son_cifras_ascii_de_largo(b, 8, 8)) {
      ocho = b;
      ultima = i + 1;
    } else if (son_cifras_ascii_de_largo(b, 4, 4) && v.a_un_espacio(i + 1) && son_cifras_ascii_de_largo(v.palabra(i + 2), 4, 4)) {
      ocho = std::string(b) + std::string(v.palabra(i + 2));
      ultima = i + 2;
    }
  }
  if (ocho.empty() || v.pegada(i) || v.junto_a_otro_numero(i, ultima)) return;
  const uint8_t fuerza = fuerza_del_contexto_sanitario(v.p.texto, v.p.palabras, i);
  const bool fecha = fecha_de_quebec(ocho);
  if (fuerza > 0)
    v.empujar(i, ultima, categoria::kCaTarjetaSanitaria, fecha ? 2 : 1);
  else if (fecha && senales_de_canada(v.p))
    v.empujar(i, ultima, categoria::kCaTarjetaSanitaria, 1);
}

// Ten digits, alone or with a two-capital version code: 1234567890, 1234567890 AB,
// 1234567890AB, 1234-567-890, 1234-567-890-AB, 1234 567 890, 1234 567 890 AB, 1234 567 890-AB.
struct Diez {
  std::string cifras;
  size_t ultima = 0;
  bool con_version = false;
};

std::optional<Diez> diez_cifras(const Vista& v, size_t i) {
  const std::string_view w = v.palabra(i);
  const auto version_detras = [&](Diez d) {
    if (v.a_un_espacio(d.ultima) && son_mayusculas_ascii_de_largo(v.palabra(d.ultima + 1), 2, 2)) {
      ++d.ultima;
      d.con_version = true;
    }
    return d;
  };
  if (son_cifras_ascii_de_largo(w, 10, 10)) return version_detras(Diez{std::string(w), i, false});
  if (w.size() == 12 && son_cifras_ascii_de_largo(w.substr(0, 10), 10, 10) && son_mayusculas_ascii_de_largo(w.substr(10), 2, 2))
    return Diez{std::string(w.substr(0, 10)), i, true};
  if ((w.size() == 12 || (w.size() == 15 && w[12] == '-' && son_mayusculas_ascii_de_largo(w.substr(13), 2, 2))) && w[4] == '-' &&
      w[8] == '-' && son_cifras_ascii_de_largo(w.substr(0, 4), 4, 4) && son_cifras_ascii_de_largo(w.substr(5, 3), 3, 3) && son_cifras_ascii_de_largo(w.substr(9, 3), 3, 3))
    return Diez{std::string(w.substr(0, 4)) + std::string(w.substr(5, 3)) + std::string(w.substr(9, 3)), i,
                w.size() == 15};
  if (son_cifras_ascii_de_largo(w, 4, 4) && v.a_un_espacio(i) && son_cifras_ascii_de_largo(v.palabra(i + 1), 3, 3) && v.a_un_espacio(i + 1)) {
    const std::string_view c = v.palabra(i + 2);
    const std::string cifras = std::string(w) + std::string(v.palabra(i + 1));
    if (son_cifras_ascii_de_largo(c, 3, 3)) return version_detras(Diez{cifras + std::string(c), i + 2, false});
    if (c.size() == 6 && c[3] == '-' && son_cifras_ascii_de_largo(c.substr(0, 3), 3, 3) && son_mayusculas_ascii_de_largo(c.substr(4), 2, 2))
      return Diez{cifras + std::string(c.substr(0, 3)), i + 2, true};
  }
  return std::nullopt;
}

void tarjeta_de_diez(const Vista& v, size_t i) {
  const std::optional<Diez> d = diez_cifras(v, i);
  if (!d || v.pegada(i) || v.tras_mas(i) || v.junto_a_otro_numero(i, d->ultima)) return;
  const bool nueve = d->cifras[0] == '9';
  const bool valido = d->con_version || !nueve ? luhn_valido(d->cifras) : control_sanitario_de_nueve(d->cifras);
  const uint8_t fuerza = fuerza_del_contexto_sanitario(v.p.texto, v.p.palabras, i);
  if (fuerza == 2 || (fuerza == 1 && (d->con_version || senales_de_canada(v.p))))
    v.empujar(i, d->ultima, categoria::kCaTarjetaSanitaria, valido ? 2 : 1);
  else if (valido && (d->con_version || nueve) && senales_de_canada(v.p))
    v.empujar(i, d->ultima, categoria::kCaTarjetaSanitaria, 1);
}

// Letter, digit, letter, digit, letter, digit; D, F, I, O, Q, U never, W and Z never first.
bool codigo_postal(std::string_view seis) noexcept {
  if (seis.size() != 6) return false;
  for (size_t k = 0; k < 6; ++k) {
    const char c = seis[k];
    if (k % 2 == 1) {
      if (!es_cifra_ascii(c)) return false;
      continue;
    }
    if (!es_mayuscula_ascii(c) || std::string_view("DFIOQU").find(c) != std::string_view::npos) return false;
    if (k == 0 && (c == 'W' || c == 'Z')) return false;
  }
  return true;
}

void codigo_postal_canadiense(const Vista& v, size_t i) {
  const std::string_view w = v.palabra(i);
  // Every written form opens with the code's first letter.
  if (w.empty() || !es_mayuscula_ascii(w[0])) return;
  size_t ultima = i;
  bool forma = false;
  if (w.size() == 3 && v.a_un_espacio(i) && v.palabra(i + 1).size() == 3) {
    forma = codigo_postal(std::string(w) + std::string(v.palabra(i + 1)));
    ultima = i + 1;
  } else if (w.size() == 6) {
    forma = codigo_postal(w);
  } else if (w.size() == 7 && w[3] == '-') {
    forma = codigo_postal(std::string(w.substr(0, 3)) + std::string(w.substr(4)));
  }
  if (!forma || v.pegada(i)) return;
  const Previas antes(v.p.texto, v.p.palabras, i, 4);
  static constexpr std::string_view kProvincias[] = {"ON", "QC", "BC", "AB", "MB", "SK", "NS",
                                                     "NB", "PE", "NL", "YT", "NT", "NU"};
  const bool provincia =
      !antes.empty() &&
      (std::any_of(std::begin(kProvincias), std::end(kProvincias),
                   [&](std::string_view codigo) { return antes.en_bruto_es(0, codigo); }) ||
       es_entrada_de_lista(datos::provincias_canada, antes.plegada(0)));
  if (algun_par(antes, {{"postal", "code"}}) || alguna_en_bruto_en_literales(antes, {"CP"}) || provincia ||
      senales_de_canada(v.p))
    v.empujar(i, ultima, categoria::kDireccion, 1);
}

}  // namespace

bool control_sanitario_de_nueve(std::string_view c) noexcept {
  if (c.size() != 10 || c[0] != '9' || !son_cifras_ascii_de_largo(c, 10, 10)) return false;
  static constexpr uint32_t kPesos[8] = {2, 4, 8, 5, 10, 9, 7, 3};
  uint32_t suma = 0;
  for (size_t k = 0; k < 8; ++k) suma += kPesos[k] * static_cast<uint32_t>(c[k + 1] - '0');
  const uint32_t r = suma % 11;
  if (r == 1) return false;
  return (11 - r) % 11 == static_cast<uint32_t>(c[9] - '0');
}

uint8_t fuerza_del_contexto_sanitario(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i) {
  const Previas antes(texto, palabras, i, 5);
  if (antes.alguna_plegada_en(datos::salud_canada_fuerte) || alguna_en_bruto_en_literales(antes, {"NAM", "MSP"}) ||
      algun_par(antes, {{"carte", "sante"}, {"assurance", "maladie"}, {"personal", "health"}}))
    return 2;
  if (antes.alguna_plegada_en(datos::salud_canada_debil) ||
      algun_par(antes, {{"health", "card"}, {"health", "number"}, {"health", "no"}}))
    return 1;
  return 0;
}

void canadienses_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  const Vista v{p};
  if (p.formas.size() == p.palabras.size()) {
    // The shape tells at once which forms the word may open. A word of digits alone opens
    // the insurance number with nine digits or a group of three, the business number with
    // nine or ten, the ten-digit card with ten or a group of four; the Quebec card and the
    // postcode open with a capital.
    const FormaDePalabra f = p.formas[i];
    if ((f.rasgos & kRasgoNoAscii) == 0) {
      if (forma_solo_de_cifras(f)) {
        // Digits one space after other digits are part of a longer number, and a group of
        // three goes on only into two more.
        const auto tras_cifras = [&] {
          return i > 0 && forma_solo_de_cifras(p.formas[i - 1]) &&
                 un_espacio_antes(p.texto, p.palabras, p.palabras[i - 1].fin, i);
        };
        const auto dos_grupos_de_tres = [&] {
          return i + 2 < p.formas.size() && p.formas[i + 1].largo == 3 && p.formas[i + 2].largo == 3 &&
                 forma_solo_de_cifras(p.formas[i + 1]) && forma_solo_de_cifras(p.formas[i + 2]);
        };
        if ((f.largo == 9 || (f.largo == 3 && dos_grupos_de_tres())) && !tras_cifras()) seguro_social(v, i);
        if (f.largo == 9 || f.largo == 10) numero_de_empresa(v, i);
        // A group of four goes on only into a group of three.
        if (f.largo == 10 || (f.largo == 4 && i + 1 < p.formas.size() && p.formas[i + 1].largo == 3 &&
                              forma_solo_de_cifras(p.formas[i + 1])))
          tarjeta_de_diez(v, i);
        return;
      }
      // Both numbers open with a digit. Past digits alone, the insurance number is only
      // ddd-ddd-ddd, and a business number that holds more than its digits is its nine or
      // ten digits with its program's code, two capitals, and four digits, a hyphen between
      // or not: 15 to 17 bytes. The Quebec card is its four capitals alone or with its eight
      // digits in 12 bytes.
      if ((f.rasgos & kRasgoEmpiezaPorCifra) != 0) {
        if (f.largo == 11 && f.cifras == 9 && (f.rasgos & kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoGuion)) == 0)
          seguro_social(v, i);
        if ((f.rasgos & kRasgoMayuscula) != 0 && f.largo >= 15 && f.largo <= 17) numero_de_empresa(v, i);
      }
      if ((f.rasgos & kRasgoEmpiezaPorMayuscula) != 0 && (f.largo == 4 || f.largo == 12)) tarjeta_de_quebec(v, i);
      // Any other word holds the card's digits with its version or its hyphens in 12 or 15 bytes.
      if (f.largo == 12 || f.largo == 15) tarjeta_de_diez(v, i);
    }
    // A postcode is written in three bytes and three more, or in six or seven.
    if ((f.rasgos & kRasgoEmpiezaPorMayuscula) != 0 && (f.largo == 3 || f.largo == 6 || f.largo == 7))
      codigo_postal_canadiense(v, i);
    return;
  }
  if (todos_los_bytes(v.palabra(i), es_ascii)) {
    seguro_social(v, i);
    numero_de_empresa(v, i);
    tarjeta_de_quebec(v, i);
    tarjeta_de_diez(v, i);
  }
  codigo_postal_canadiense(v, i);
}

}  // namespace motor
