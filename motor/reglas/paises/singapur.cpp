#include "motor/reglas/paises/singapur.h"

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/datos/listas_veladas.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/velo.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/previas_de_la_linea.h"
#include "motor/reglas/paises/respuestas_de_las_filas.h"
#include "motor/reglas/paises/senales_de_pais.h"

namespace motor::paises {

namespace {

constexpr std::string_view kAlfabetoDeEntidad = "ABCDEFGHJKLMNPQRSTUVWX0123456789";

struct Palabra {
  PasadaDeLasReglas& p;
  size_t i;

  void anotar(size_t ultima, uint8_t categoria, uint8_t confianza) {
    p.tramos.push_back({p.palabras[i].inicio, p.palabras[ultima].fin, categoria, confianza, 0});
  }
  bool libre(size_t ultima) const noexcept {
    return !pegado_a_alfanumerico(p.texto, p.palabras[i].inicio, p.palabras[ultima].fin);
  }
};

// Up to n words before word i, nearest first, on its line.
struct Previas : PreviasDeLaLinea {
  Previas(const Palabra& w, size_t n) : PreviasDeLaLinea(w.p.texto, w.p.palabras, w.i, n) {}
};

void identidad(Palabra& w) {
  const std::string_view f = pasada::palabra_en(w.p, w.i);
  if (f.size() != 9 || !es_mayuscula_ascii(f[8])) return;
  const char primera = f[0];
  if (primera != 'S' && primera != 'T' && primera != 'F' && primera != 'G' && primera != 'M') return;
  const std::string_view medio = f.substr(1, 7);
  bool velado = false;
  if (!son_cifras_ascii(medio)) {
    for (size_t k = 0; k < 4; ++k)
      if (medio[k] != '*' && medio[k] != 'x' && medio[k] != 'X') return;
    if (!son_cifras_ascii(medio.substr(4))) return;
    velado = true;
  }
  if (!w.libre(w.i)) return;
  const bool clave = respuesta_de_las_previas(w.p, PreguntaDeFila::kNricSg, w.i, 4, [&] {
    const Previas v(w, 4);
    return v.alguna_plegada_en(datos::contexto_nric_singapur) ||
           alguna_en_bruto_en_literales(v, {"IC", "WP", "FIN", "UIN"}) ||
           par_de_palabras_previas_en_lista(v, datos::pares_nric_singapur);
  }) != 0;
  if (velado) {
    if (clave) w.anotar(w.i, categoria::kSgNric, 1);
    return;
  }
  const auto letra = letra_de_control_de_identidad(primera, medio);
  if (letra && *letra == f[8]) {
    if (clave) w.anotar(w.i, categoria::kSgNric, 2);
    else if (senales_de_singapur(w.p)) w.anotar(w.i, categoria::kSgNric, 1);
  } else if (clave) {
    w.anotar(w.i, categoria::kSgNric, 1);
  }
}

// A: 8 digits and a capital; B: 9 digits and a letter, a year first; C: R, S or T, two
// digits, two capitals, four digits, a capital or digit; D: M2-1234567-8 (GST).
char forma_de_entidad(std::string_view f) noexcept {
  if (f.size() == 9 && son_cifras_ascii(f.substr(0, 8)) && es_mayuscula_ascii(f[8])) return 'A';
  if (f.size() == 10 && son_cifras_ascii(f.substr(0, 9)) && ((f[9] >= 'A' && f[9] <= 'Z') || (f[9] >= 'a' && f[9] <= 'z')) &&
      (f.starts_with("19") || f.starts_with("20")))
    return 'B';
  if (f.size() == 10 && (f[0] == 'R' || f[0] == 'S' || f[0] == 'T') && son_cifras_ascii(f.substr(1, 2)) &&
      son_mayusculas_ascii(f.substr(3, 2)) && son_cifras_ascii(f.substr(5, 4)) && (es_mayuscula_ascii(f[9]) || es_cifra_ascii(f[9])))
    return 'C';
  if (f.size() == 12 && f[0] == 'M' && (f[1] == '2' || f[1] == '9' || f[1] == 'R') && f[2] == '-' &&
      son_cifras_ascii(f.substr(3, 7)) && f[10] == '-' && es_cifra_ascii(f[11]))
    return 'D';
  return 0;
}

bool en_primeras(const PrimerasDeLista& primeras, char c) noexcept {
  const auto b = static_cast<unsigned char>(c);
  return ((primeras.bits[b / 64] >> (b % 64)) & 1) != 0;
}

// Whether none of the up to n words before the word that `Previas` reads can be a context
// word, the "UEN" or "GST" of the raw forms, or the farther word of a listed pair: each is
// an ASCII word with a letter or digit whose fold opens with a byte no entry of either list
// opens, and neither "u" nor "g". False, not known, for any other word.
bool sin_contexto_de_entidad(const Palabra& w, size_t n) {
  const PrimerasDeLista& contexto = primeras_de_la_lista<datos::contexto_uen_singapur>();
  const PrimerasDeLista& pares = primeras_de_la_lista<datos::pares_uen_singapur>();
  const PasadaDeLasReglas& p = w.p;
  // A word's shape tells whether it holds a byte from 0x80, and a word that opens with a
  // letter or a digit has its fold's first byte there: most words are not read again.
  const bool con_formas = p.formas.size() == p.palabras.size();
  for (size_t k = 1; k <= n && k <= w.i && k <= PreviasDeLaLinea::kMaximo; ++k) {
    const size_t desde = p.palabras[w.i - k].fin, hasta = p.palabras[w.i - k + 1].inicio;
    if (hasta > desde && (hasta - desde == 1 ? p.texto[desde] == '\n'
                                              : std::memchr(p.texto.data() + desde, '\n', hasta - desde) != nullptr))
      break;
    const std::string_view palabra = pasada::palabra_en(p, w.i - k);
    char primera = 0;
    if (con_formas) {
      if ((p.formas[w.i - k].rasgos & kRasgoNoAscii) != 0) return false;
      for (const char c : palabra)
        if (es_alfanumerico_ascii(c)) {
          primera = a_minuscula_ascii(c);
          break;
        }
    } else {
      for (const char c : palabra) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
        if (primera == 0 && es_alfanumerico_ascii(c)) primera = a_minuscula_ascii(c);
      }
    }
    if (primera == 0 || primera == 'u' || primera == 'g' || en_primeras(contexto, primera) || en_primeras(pares, primera))
      return false;
  }
  return true;
}

void entidad(Palabra& w) {
  const std::string_view f = pasada::palabra_en(w.p, w.i);
  const char forma = forma_de_entidad(f);
  if (forma == 0 || !w.libre(w.i)) return;
  // With no word before that can count, only the check digit and the country signal are left.
  if (sin_contexto_de_entidad(w, 5)) {
    if (forma == 'D') return;
    if (forma != 'A' && control_de_entidad_valido(f) && senales_de_singapur(w.p)) w.anotar(w.i, categoria::kSgUen, 1);
    return;
  }
  const Previas v(w, 5);
  const bool gst = alguna_en_bruto_en_literales(v, {"GST"});
  const bool valido = forma != 'D' && control_de_entidad_valido(f);
  const auto por_el_control = [&] { w.anotar(w.i, categoria::kSgUen, valido ? 2 : 1); };
  if (v.alguna_plegada_en(datos::contexto_uen_singapur) || alguna_en_bruto_en_literales(v, {"UEN"}) || gst) {
    if (forma == 'D') {
      if (gst) w.anotar(w.i, categoria::kSgUen, 1);
    } else {
      por_el_control();
    }
    return;
  }
  if (forma == 'D') return;
  const bool par = par_de_palabras_previas_en_lista(v, datos::pares_uen_singapur);
  if (par) {
    por_el_control();
  } else if (valido && forma != 'A' && senales_de_singapur(w.p)) {
    w.anotar(w.i, categoria::kSgUen, 1);
  }
}

// The letters, digits and check letter of a vehicle mark written as one word.
bool partes_de_matricula(std::string_view f, std::string_view& letras, std::string_view& digitos, char& control) {
  size_t k = 0;
  while (k < f.size() && es_mayuscula_ascii(f[k])) ++k;
  if (k < 1 || k > 3) return false;
  size_t j = k;
  while (j < f.size() && es_cifra_ascii(f[j])) ++j;
  if (j - k < 1 || j - k > 4 || f[k] == '0' || j + 1 != f.size() || !es_mayuscula_ascii(f[j])) return false;
  letras = f.substr(0, k);
  digitos = f.substr(k, j - k);
  control = f[j];
  return true;
}

void matricula(Palabra& w) {
  std::string_view letras, digitos;
  char control = 0;
  size_t ultima = w.i;
  if (!partes_de_matricula(pasada::palabra_en(w.p, w.i), letras, digitos, control)) {
    if (w.i + 2 >= w.p.palabras.size() || pasada::hueco_tras(w.p, w.i) != " " || pasada::hueco_tras(w.p, w.i + 1) != " ") return;
    letras = pasada::palabra_en(w.p, w.i);
    digitos = pasada::palabra_en(w.p, w.i + 1);
    const std::string_view ultima_palabra = pasada::palabra_en(w.p, w.i + 2);
    if (letras.size() > 3 || !son_mayusculas_ascii(letras) || digitos.size() > 4 || !son_cifras_ascii(digitos) || digitos[0] == '0' ||
        ultima_palabra.size() != 1 || !es_mayuscula_ascii(ultima_palabra[0]))
      return;
    control = ultima_palabra[0];
    ultima = w.i + 2;
  }
  if (!w.libre(ultima)) return;
  if (!respuesta_de_las_previas(w.p, PreguntaDeFila::kMatriculaSg, w.i, 4, [&] {
        const Previas v(w, 4);
        return v.alguna_plegada_en(datos::contexto_matricula_singapur) ||
               par_de_palabras_previas_en_lista(v, datos::pares_matricula_singapur);
      }))
    return;
  w.anotar(ultima, categoria::kSgMatricula, letra_de_control_de_matricula(letras, digitos) == control ? 2 : 1);
}

void codigo_postal(Palabra& w) {
  const std::string_view f = pasada::palabra_en(w.p, w.i);
  if (w.i == 0 || f.size() != 6 || !son_cifras_ascii(f) || !w.libre(w.i)) return;
  const std::string_view antes = pasada::palabra_en(w.p, w.i - 1);
  const std::string_view hueco = pasada::hueco_tras(w.p, w.i - 1);
  bool pista = false;
  if (antes == "S" && hueco == "(") pista = true;
  else if ((antes == "Singapore" || antes == "SINGAPORE") && (hueco == " " || hueco == " (" || hueco == ", "))
    pista = true;
  else if (hueco.find('\n') == std::string_view::npos) {
    const std::string plegada = plegar_alfanumerico(antes);
    if (plegada == "postcode") pista = true;
    else if (plegada == "code" && w.i >= 2 && plegar_alfanumerico(pasada::palabra_en(w.p, w.i - 2)) == "postal") pista = true;
  }
  if (pista) w.anotar(w.i, categoria::kDireccion, 1);
}

}  // namespace

std::optional<char> letra_de_control_de_identidad(char primera, std::string_view siete) noexcept {
  static constexpr unsigned kPesos[7] = {2, 7, 6, 5, 4, 3, 2};
  if (siete.size() != 7 || !son_cifras_ascii(siete)) return std::nullopt;
  unsigned desplazamiento = 0;
  std::string_view tabla;
  switch (primera) {
    case 'S':
      tabla = "JZIHGFEDCBA";
      break;
    case 'T':
      tabla = "JZIHGFEDCBA";
      desplazamiento = 4;
      break;
    case 'F':
      tabla = "XWUTRQPNMLK";
      break;
    case 'G':
      tabla = "XWUTRQPNMLK";
      desplazamiento = 4;
      break;
    case 'M':
      tabla = "XWUTRQPNJLK";
      desplazamiento = 3;
      break;
    default:
      return std::nullopt;
  }
  unsigned suma = desplazamiento;
  for (size_t k = 0; k < 7; ++k) suma += kPesos[k] * static_cast<unsigned>(siete[k] - '0');
  return tabla[suma % 11];
}

bool control_de_entidad_valido(std::string_view c) noexcept {
  if (c.size() == 9) {
    static constexpr unsigned kPesos[8] = {10, 4, 9, 3, 8, 2, 7, 1};
    if (!son_cifras_ascii(c.substr(0, 8))) return false;
    unsigned suma = 0;
    for (size_t k = 0; k < 8; ++k) suma += kPesos[k] * static_cast<unsigned>(c[k] - '0');
    return c[8] == "XMKECAWLJDB"[suma % 11];
  }
  if (c.size() != 10) return false;
  if (son_cifras_ascii(c.substr(0, 9))) {
    static constexpr unsigned kPesos[9] = {10, 8, 6, 4, 9, 7, 5, 3, 1};
    unsigned suma = 0;
    for (size_t k = 0; k < 9; ++k) suma += kPesos[k] * static_cast<unsigned>(c[k] - '0');
    return c[9] == "ZKCMDNERGWH"[suma % 11];
  }
  static constexpr int kPesos[9] = {4, 3, 5, 3, 10, 2, 2, 5, 7};
  int suma = 0;
  for (size_t k = 0; k < 9; ++k) {
    const size_t valor = kAlfabetoDeEntidad.find(c[k]);
    if (valor == std::string_view::npos) return false;
    suma += kPesos[k] * static_cast<int>(valor);
  }
  int resto = (suma - 5) % 11;
  if (resto < 0) resto += 11;
  return c[9] == kAlfabetoDeEntidad[static_cast<size_t>(resto)];
}

char letra_de_control_de_matricula(std::string_view letras, std::string_view digitos) noexcept {
  const auto letra = [&](size_t desde_el_final) -> unsigned {
    if (desde_el_final >= letras.size()) return 0;
    const char c = letras[letras.size() - 1 - desde_el_final];
    return es_mayuscula_ascii(c) ? static_cast<unsigned>(c - 'A' + 1) : 0;
  };
  const auto cifra = [&](size_t desde_el_final) -> unsigned {
    if (desde_el_final >= digitos.size()) return 0;
    const char c = digitos[digitos.size() - 1 - desde_el_final];
    return es_cifra_ascii(c) ? static_cast<unsigned>(c - '0') : 0;
  };
  const unsigned suma = 14 * letra(1) + 2 * letra(0) + 12 * cifra(3) + 2 * cifra(2) + 11 * cifra(1) + cifra(0);
  return "AYUSPLJGDBZXTRMKHEC"[suma % 19];
}

namespace {

// The openings the dispatch below reads off word `palabra`'s cached shape `f` and first byte.
bool puede_ser_identidad(const FormaDePalabra& f, char primera) noexcept {
  return f.largo == 9 && (primera == 'S' || primera == 'T' || primera == 'F' || primera == 'G' || primera == 'M');
}
// Each form of an entity number holds a fixed count of digits: eight before a capital in
// nine bytes; six, seven or nine in ten; eight or nine between hyphens in twelve.
bool puede_ser_entidad(const FormaDePalabra& f) noexcept {
  return (f.largo == 9 && f.cifras == 8 && (f.rasgos & kRasgoMayuscula) != 0) ||
         (f.largo == 10 && (f.cifras == 6 || f.cifras == 7 || f.cifras == 9)) ||
         (f.largo == 12 && (f.cifras == 8 || f.cifras == 9) && (f.rasgos & kRasgoGuion) != 0);
}
// A mark is capitals and digits alone, three to eight bytes with a digit, or one to three
// capitals before a word of one to four digits and a lone capital.
bool puede_ser_matricula(const PasadaDeLasReglas& p, size_t palabra, const FormaDePalabra& f) noexcept {
  if ((f.rasgos & kRasgosDeLosBytes & ~(kRasgoMayuscula | kRasgoCifra)) != 0) return false;
  if (f.cifras > 0) return f.largo >= 3 && f.largo <= 8;
  if (f.largo > 3 || palabra + 2 >= p.palabras.size()) return false;
  const FormaDePalabra cifras = p.formas[palabra + 1], control = p.formas[palabra + 2];
  return forma_solo_de_cifras(cifras) && cifras.largo <= 4 && (control.rasgos & kRasgosDeLosBytes) == kRasgoMayuscula &&
         control.largo == 1;
}
bool con_forma(const PasadaDeLasReglas& p, size_t palabra) noexcept {
  return p.formas.size() == p.palabras.size() && p.formas[palabra].largo != 0;
}
char primera_de(const PasadaDeLasReglas& p, size_t palabra) noexcept { return p.texto[p.palabras[palabra].inicio]; }

}  // namespace

void identidad_de_singapur_de_la_palabra(PasadaDeLasReglas& p, size_t palabra) {
  if (con_forma(p, palabra) && !puede_ser_identidad(p.formas[palabra], primera_de(p, palabra))) return;
  Palabra w{p, palabra};
  identidad(w);
}

void entidad_de_singapur_de_la_palabra(PasadaDeLasReglas& p, size_t palabra) {
  if (con_forma(p, palabra) && !puede_ser_entidad(p.formas[palabra])) return;
  Palabra w{p, palabra};
  entidad(w);
}

void matricula_de_singapur_de_la_palabra(PasadaDeLasReglas& p, size_t palabra) {
  if (con_forma(p, palabra) && (!es_mayuscula_ascii(primera_de(p, palabra)) || !puede_ser_matricula(p, palabra, p.formas[palabra])))
    return;
  Palabra w{p, palabra};
  matricula(w);
}

void codigo_postal_de_singapur_de_la_palabra(PasadaDeLasReglas& p, size_t palabra) {
  Palabra w{p, palabra};
  codigo_postal(w);
}

void singapur_de_la_palabra(PasadaDeLasReglas& p, size_t palabra) {
  if (palabra >= p.palabras.size()) return;
  Palabra w{p, palabra};
  if (!con_forma(p, palabra)) {
    identidad(w);
    entidad(w);
    matricula(w);
    codigo_postal(w);
    return;
  }
  // Each check opens on the word's length or first byte: the cached shape answers those
  // before a call, and a check it rules out would push nothing.
  const FormaDePalabra f = p.formas[palabra];
  const char primera = primera_de(p, palabra);
  if (puede_ser_identidad(f, primera)) identidad(w);
  if (puede_ser_entidad(f)) entidad(w);
  if (es_mayuscula_ascii(primera)) {
    if (puede_ser_matricula(p, palabra, f)) matricula(w);
  }
  if (f.largo == 6 && (f.rasgos & kRasgosDeLosBytes) == kRasgoCifra) codigo_postal(w);
}

}  // namespace motor::paises
