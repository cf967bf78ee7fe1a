#include "motor/reglas/paises/matriculas_y_codigos.h"

#include "motor/reglas/transversales/ventana_de_contexto.h"

#include <array>
#include <string>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/texto/velo.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/paises/australia.h"
#include "motor/reglas/paises/ayudas_de_placas_y_codigos.h"
#include "motor/reglas/paises/gran_bretana.h"
#include "motor/reglas/paises/respuestas_por_ventana.h"

namespace motor::paises {

namespace {

using namespace placas;

constexpr uint8_t kMatriculaAlemana = categoria::kDeMatricula;
constexpr uint8_t kMatriculaIrlandesa = categoria::kIeMatricula;
constexpr uint8_t kMatriculaItalianaAntigua = categoria::kItMatriculaAntigua;
constexpr uint8_t kMatriculaItaliana = categoria::kItMatricula;
constexpr uint8_t kMatriculaDeMoto = categoria::kItMatriculaMoto;
constexpr uint8_t kCodigoDeCiclomotor = categoria::kItMatriculaCiclomotor;
constexpr uint8_t kCodigoGenerico = categoria::kIdentificador;

bool separador(std::string_view h) noexcept { return h == "-" || es_un_espacio_de_cualquier_ancho(h); }

// ---- Irish registrations: 191-D-12345, 08 KY 1234 ----

bool anio_irlandes(std::string_view s) noexcept {
  return (s.size() == 2 && todos_los_bytes(s, es_cifra_ascii)) ||
         (s.size() == 3 && todos_los_bytes(s, es_cifra_ascii) && (s[2] == '1' || s[2] == '2'));
}
// Whether every area code opens with a capital, learnt once per process from the list: then
// a word that does not is no area, and the list is not asked.
bool areas_con_mayuscula() noexcept {
  static const bool todas = !alguna_entrada_velada(datos::areas_de_matricula_irlanda, [](std::string_view a) {
    return a.empty() || !es_mayuscula_ascii(a[0]);
  });
  return todas;
}
bool area_irlandesa(std::string_view s) noexcept {
  if (s.empty() || s.size() > 2 || (!es_mayuscula_ascii(s[0]) && areas_con_mayuscula())) return false;
  return buscar_en_lista_velada(datos::areas_de_matricula_irlanda, s).has_value();
}

void matriculas_irlandesas(PasadaDeLasReglas& p) {
  const size_t n = p.palabras.size();
  const bool con_formas = p.formas.size() == n;
  const FormaDePalabra* const formas = con_formas ? p.formas.data() : nullptr;
  // Both shapes open with the year's digits.
  const auto puede_abrir = [](const FormaDePalabra& f) { return (f.rasgos & kRasgoEmpiezaPorCifra) != 0; };
  // Without a hyphen the plate is three words, the area second; when every area opens with
  // a capital, a word before one that does not opens no plate: a run of numbers leaves on
  // the shapes.
  const bool areas_mayusculas = con_formas && areas_con_mayuscula();
  const auto abre_aqui = [formas, n, areas_mayusculas](size_t k) {
    return (formas[k].rasgos & kRasgoGuion) != 0 ||
           (k + 2 < n && (!areas_mayusculas || (formas[k + 1].rasgos & kRasgoEmpiezaPorMayuscula) != 0));
  };
  for (size_t i = 0; i < n; ++i) {
    if (formas != nullptr) {
      while ((i = pasada::siguiente_forma(formas, i, n, puede_abrir)) < n && !abre_aqui(i)) ++i;
      if (i == n) break;
    }
    const std::string_view w = palabra(p, i);
    const size_t inicio = p.palabras[i].inicio;
    // The joined shape holds two hyphens: a word whose shape has none is not searched for them.
    // The first ends the year, of two or three digits, so it is looked for at those two bytes
    // alone: one anywhere else leaves no year before it.
    size_t guion1 = std::string_view::npos;
    if (!con_formas || (p.formas[i].rasgos & kRasgoGuion) != 0) {
      if (w.size() > 2 && w[2] == '-') guion1 = 2;
      else if (w.size() > 3 && w[3] == '-') guion1 = 3;
    }
    const size_t guion2 = guion1 == std::string_view::npos ? guion1 : w.find('-', guion1 + 1);
    if (guion2 != std::string_view::npos && w.find('-', guion2 + 1) == std::string_view::npos &&
        anio_irlandes(w.substr(0, guion1)) && area_irlandesa(w.substr(guion1 + 1, guion2 - guion1 - 1)) &&
        son_cifras_ascii_de_largo(w.substr(guion2 + 1), 1, 6)) {
      if (frase_de_tabla_antes(p.texto, inicio, p.catalogo.frases_de_matricula_ie))
        empujar(p, inicio, p.palabras[i].fin, kMatriculaIrlandesa, 2);
      continue;
    }
    if (i + 2 >= p.palabras.size() || !anio_irlandes(w)) continue;
    if (inicio > 0 && (p.texto[inicio - 1] == '-' || es_cifra_ascii(p.texto[inicio - 1]))) continue;
    // The words' own tests, cheaper than the gaps', are asked first: every test must hold.
    if (!area_irlandesa(palabra(p, i + 1)) || !son_cifras_ascii_de_largo(palabra(p, i + 2), 1, 6)) continue;
    const std::string_view h1 = hueco_tras_la_palabra(p.texto, p.palabras, i);
    const std::string_view h2 = hueco_tras_la_palabra(p.texto, p.palabras, i + 1);
    // The same separator both times: "08-KY 1234" is two things.
    if (!separador(h1) || h1 != h2) continue;
    const size_t fin = p.palabras[i + 2].fin;
    if (fin < p.texto.size() && (p.texto[fin] == '-' || es_cifra_ascii(p.texto[fin]))) continue;
    if (!frase_de_tabla_antes(p.texto, inicio, p.catalogo.frases_de_matricula_ie)) continue;
    empujar(p, inicio, fin, kMatriculaIrlandesa, 2);
    i += 2;
  }
}

// ---- Italian plates ----

constexpr std::string_view kForma1[] = {"XX", "P", "XXXXX"};
constexpr std::string_view kForma2[] = {"EE", "999", "LL"};
constexpr std::string_view kForma3[] = {"EE", "999", "L"};
constexpr std::string_view kForma4[] = {"LL", "999", "LL"};
constexpr std::string_view kForma5[] = {"LL", "99999"};

// Six capitals or digits, at most one capital, the third to fifth digits.
bool parte_de_matricula_antigua(std::string_view s) noexcept {
  if (s.size() != 6) return false;
  size_t mayusculas = 0;
  for (char c : s) {
    if (es_mayuscula_ascii(c)) ++mayusculas;
    else if (!es_cifra_ascii(c)) return false;
  }
  return mayusculas <= 1 && es_cifra_ascii(s[2]) && es_cifra_ascii(s[3]) && es_cifra_ascii(s[4]);
}

void matriculas_italianas(PasadaDeLasReglas& p) {
  const CatalogoDeReglas& c = p.catalogo;
  // The phrase walks before a plate, kept by the bytes of the window before it: each answer
  // depends on those bytes alone.
  RespuestasPorVentana antes_de_la_matricula(p);
  enum : uint32_t { kTrasMoto, kTrasMatricula, kCercaDeMatricula };
  const auto frase_antes = [&](size_t posicion, uint32_t pregunta, const TablaDeFrases& tabla) {
    return antes_de_la_matricula.responder(p.texto, posicion, pregunta, false,
                                           [&] { return uint64_t{hay_frase_antes(p, posicion, {&tabla})}; }) != 0;
  };
  const size_t n = p.palabras.size();
  const bool con_formas = p.formas.size() == n;
  const FormaDePalabra* const formas = con_formas ? p.formas.data() : nullptr;
  // Every shape below opens with a word of capitals and digits alone, of two, four (ROMA),
  // six or eight bytes.
  const auto puede_abrir = [](const FormaDePalabra& f) {
    return (f.rasgos & kRasgosDeLosBytes & ~(kRasgoMayuscula | kRasgoCifra)) == 0 && f.largo != 0 && f.largo <= 8 &&
           (f.largo & 1) == 0;
  };
  // A word without a capital opens the moped shape alone, of words of two, one and five
  // bytes: a run of digit groups is passed over on its shapes, in the walk's own loop.
  const auto abre_aqui = [formas, n](size_t k) {
    return (formas[k].rasgos & kRasgoMayuscula) != 0 ||
           (formas[k].largo == 2 && k + 2 < n && formas[k + 1].largo == 1 && formas[k + 2].largo == 5);
  };
  for (size_t i = 0; i < n; ++i) {
    if (formas != nullptr) {
      while ((i = pasada::siguiente_forma(formas, i, n, puede_abrir)) < n && !abre_aqui(i)) ++i;
      if (i == n) break;
    }
    // Every shape below opens with a word of two, four (ROMA), six or eight bytes.
    if (con_formas && (p.formas[i].largo == 0 || p.formas[i].largo > 8 || (p.formas[i].largo & 1) != 0)) continue;
    const std::string_view w = palabra(p, i);
    if ((w.size() != 2 && w.size() != 4 && w.size() != 6 && w.size() != 8) ||
        (!es_mayuscula_ascii(w[0]) && !es_cifra_ascii(w[0])))
      continue;
    const size_t inicio = p.palabras[i].inicio;
    const auto empujar_hasta = [&](size_t ultima, uint8_t categoria) {
      empujar(p, inicio, p.palabras[ultima].fin, categoria, 1);
    };
    // The moped shape's words are of two, one and five bytes: their lengths are read first.
    const auto largo = [&](size_t k) { return p.palabras[k].fin - p.palabras[k].inicio; };
    const auto f1 = w.size() == 2 && i + 2 < p.palabras.size() && largo(i + 1) == 1 && largo(i + 2) == 5
                        ? casar_forma_de_palabras(p.texto, p.palabras, i, kForma1)
                        : std::nullopt;
    if (f1 && frase_antes(inicio, kTrasMoto, c.frases_de_matricula_de_moto_it)) {
      empujar_hasta(*f1, kMatriculaDeMoto);
      continue;
    }
    // The shapes but the first open with a capital: a word opening with a digit is tried
    // against the first alone.
    const bool capital_delante = es_mayuscula_ascii(w[0]);
    // Their second word is ASCII digits alone, three of them but in the last shape, five:
    // the next word's shape turns the others away before any word is read.
    const auto cifras_despues = [&](uint32_t largo) {
      return !con_formas || (i + 1 < n && forma_solo_de_cifras(p.formas[i + 1]) && p.formas[i + 1].largo == largo);
    };
    const bool con_tres = capital_delante && cifras_despues(3), con_cinco = capital_delante && cifras_despues(5);
    std::optional<size_t> f23;
    if (con_tres) f23 = casar_forma_de_palabras(p.texto, p.palabras, i, kForma2);
    if (con_tres && !f23) f23 = casar_forma_de_palabras(p.texto, p.palabras, i, kForma3);
    // The phrase walk is the dear part: asked only once a shape has matched.
    std::optional<bool> con_segunda;
    const auto segunda = [&] {
      if (!con_segunda) con_segunda = frase_antes(inicio, kTrasMatricula, c.frases_de_matricula_it);
      return *con_segunda;
    };
    if (f23 && segunda()) {
      empujar_hasta(*f23, kMatriculaItaliana);
      continue;
    }
    if (const auto f4 = con_tres ? casar_forma_de_palabras(p.texto, p.palabras, i, kForma4) : std::nullopt) {
      if (segunda()) empujar_hasta(*f4, kMatriculaItalianaAntigua);
      else if (antes_de_la_matricula.responder(p.texto, inicio, kCercaDeMatricula, true, [&] {
                 return uint64_t{frase_de_tabla_antes(p.texto, inicio, c.frases_de_matricula_it_cerca)};
               }) != 0)
        empujar_hasta(*f4, f23 ? kCodigoGenerico : kMatriculaItalianaAntigua);
      continue;
    }
    if (const auto f5 = con_cinco ? casar_forma_de_palabras(p.texto, p.palabras, i, kForma5) : std::nullopt) {
      if (segunda()) empujar_hasta(*f5, kMatriculaItalianaAntigua);
      continue;
    }
    if (f1 || f23) continue;
    // Older plates: a province and a code of six.
    if ((w == "ROMA" || (w.size() == 2 && todos_los_bytes(w, es_mayuscula_ascii))) && i + 1 < p.palabras.size() &&
        espacio_tras(p, i) &&
        parte_de_matricula_antigua(palabra(p, i + 1)) && segunda()) {
      empujar_hasta(i + 1, kMatriculaItalianaAntigua);
      continue;
    }
    if (w.size() == 8 && todos_los_bytes(w.substr(0, 2), es_mayuscula_ascii) &&
        parte_de_matricula_antigua(w.substr(2)) && segunda()) {
      empujar_hasta(i, kMatriculaItalianaAntigua);
      continue;
    }
    if (w.size() == 6) {
      bool letra = false, cifra = false, forma = true;
      for (char ch : w) {
        letra |= es_mayuscula_ascii(ch);
        cifra |= es_cifra_ascii(ch);
        forma &= es_mayuscula_ascii(ch) || es_cifra_ascii(ch);
      }
      if (forma && letra && cifra && segunda() &&
          buscar_frases_en_texto(c.frases_de_codigo_it, ventana_de_contexto(p.texto, inicio, p.palabras[i].fin, 200, 200)))
        empujar_hasta(i, kCodigoDeCiclomotor);
    }
  }
}

// ---- German plates: M-AB 1234, M AB 123H ----

// 1 to 3 district letters: A-Z, Ä, Ö, Ü.
bool letras_de_distrito(std::string_view s) noexcept {
  size_t n = 0;
  for (size_t k = 0; k < s.size();) {
    if (es_mayuscula_ascii(s[k])) {
      ++k;
    } else if (s.substr(k, 2) == "\xC3\x84" || s.substr(k, 2) == "\xC3\x96" || s.substr(k, 2) == "\xC3\x9C") {
      k += 2;
    } else {
      return false;
    }
    ++n;
  }
  return n >= 1 && n <= 3;
}
bool cifras_de_matricula(std::string_view s) noexcept {
  if (!s.empty() && (s.back() == 'H' || s.back() == 'E')) s.remove_suffix(1);
  return son_cifras_ascii_de_largo(s, 1, 4);
}
bool letras_de_serie(std::string_view s) noexcept {
  return (s.size() == 1 || s.size() == 2) && todos_los_bytes(s, es_mayuscula_ascii);
}

void matriculas_alemanas(PasadaDeLasReglas& p) {
  const size_t n = p.palabras.size();
  const bool con_formas = p.formas.size() == n;
  const FormaDePalabra* const formas = con_formas ? p.formas.data() : nullptr;
  // No part of the first word of a plate is written in small letters, and it opens with a
  // capital or a byte from 0x80 (Ä, Ö, Ü); without a hyphen, it takes a series of one or two
  // bytes and a word with digits after it. The shapes turn away the rest unread, a run of
  // capitalised words in the walk's own loop.
  const auto puede_abrir = [formas, n](size_t k) {
    const FormaDePalabra& f = formas[k];
    if ((f.rasgos & kRasgoMinuscula) != 0 || (f.rasgos & (kRasgoEmpiezaPorMayuscula | kRasgoNoAscii)) == 0) return false;
    return (f.rasgos & kRasgoGuion) != 0 || (k + 2 < n && formas[k + 1].largo >= 1 && formas[k + 1].largo <= 2 &&
                                             (formas[k + 2].rasgos & kRasgoCifra) != 0);
  };
  for (size_t i = 0; i < n; ++i) {
    if (formas != nullptr) {
      while (i < n && !puede_abrir(i)) ++i;
      if (i == n) break;
    }
    const std::string_view w = palabra(p, i);
    // Both shapes open with a district letter: a capital, or Ä, Ö or Ü (lead byte C3).
    if (w.empty() || (!es_mayuscula_ascii(w[0]) && static_cast<unsigned char>(w[0]) != 0xC3)) continue;
    const size_t inicio = p.palabras[i].inicio;
    std::optional<size_t> fin;
    const size_t guion =
        con_formas && (p.formas[i].rasgos & kRasgoGuion) == 0 ? std::string_view::npos : w.find('-');
    if (guion != std::string_view::npos) {
      const std::string_view resto = w.substr(guion + 1);
      size_t letras = 0;
      while (letras < resto.size() && es_mayuscula_ascii(resto[letras])) ++letras;
      if (letras_de_distrito(w.substr(0, guion)) && letras >= 1 && letras <= 2) {
        if (letras < resto.size()) {
          if (cifras_de_matricula(resto.substr(letras))) fin = p.palabras[i].fin;
        } else if (i + 1 < p.palabras.size() &&
                   espacio_tras(p, i) &&
                   cifras_de_matricula(palabra(p, i + 1))) {
          fin = p.palabras[i + 1].fin;
        }
      }
    } else if (i + 2 < p.palabras.size() &&
               // The series between the district and the digits is one or two capitals.
               (!con_formas || (p.formas[i + 1].largo >= 1 && p.formas[i + 1].largo <= 2)) && letras_de_distrito(w) &&
               espacio_tras(p, i) &&
               letras_de_serie(palabra(p, i + 1)) &&
               espacio_tras(p, i + 1) &&
               cifras_de_matricula(palabra(p, i + 2))) {
      fin = p.palabras[i + 2].fin;
    }
    if (fin && frase_de_tabla_antes(p.texto, inicio, p.catalogo.frases_de_matricula_de))
      empujar(p, inicio, *fin, kMatriculaAlemana, 1);
  }
}

}  // namespace

bool palabra_con_forma(std::string_view w, std::string_view forma) noexcept {
  if (w.size() != forma.size()) return false;
  for (size_t k = 0; k < w.size(); ++k) {
    const char c = w[k];
    switch (forma[k]) {
      case 'L':
        if (!es_mayuscula_ascii(c)) return false;
        break;
      case '9':
        if (!es_cifra_ascii(c)) return false;
        break;
      case 'X':
      case 'P':
        if (!es_mayuscula_ascii(c) && !es_cifra_ascii(c)) return false;
        break;
      case 'E':
        if (!es_mayuscula_ascii(c) || c == 'I' || c == 'O' || c == 'Q' || c == 'U') return false;
        break;
      default:
        return false;
    }
  }
  return true;
}

std::optional<size_t> casar_forma_de_palabras(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                              size_t i, std::span<const std::string_view> formas) noexcept {
  if (formas.empty() || i + formas.size() > palabras.size()) return std::nullopt;
  for (size_t k = 0; k < formas.size(); ++k) {
    const TramoDePalabra w = palabras[i + k];
    if (k > 0 && !separador(hueco_tras_la_palabra(texto, palabras, i + k - 1))) return std::nullopt;
    if (!palabra_con_forma(texto.substr(w.inicio, w.fin - w.inicio), formas[k])) return std::nullopt;
  }
  return i + formas.size() - 1;
}

void buscar_matriculas_y_codigos(PasadaDeLasReglas& p) {
  if (p.palabras.empty()) return;
  const uint32_t m = p.mascara_de_paquetes;
  if (m & kPaqueteAustraliano) buscar_codigos_australianos(p);
  if (m & kPaqueteBritanico) buscar_matriculas_britanicas(p);
  if (m & kPaqueteIrlandes) matriculas_irlandesas(p);
  if (m & kPaqueteItaliano) matriculas_italianas(p);
  if (m & kPaqueteAleman) matriculas_alemanas(p);
}

}  // namespace motor::paises
