#include "motor/reglas/paises/austria.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/velo.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/reglas/paises/encabezado_de_la_celda.h"
#include "motor/reglas/paises/senales_de_pais.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"

namespace motor {
namespace {

// The digit sum of 2·d.
unsigned doble(char c) noexcept {
  static constexpr unsigned kTabla[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
  return kTabla[c - '0'];
}

struct Bloque {
  PasadaDeLasReglas& p;
  std::string_view texto;
  std::span<const TramoDePalabra> palabras;

  // Every check reads the word at hand first: it is cut from the text once.
  mutable size_t palabra_hecha = SIZE_MAX;
  mutable std::string_view texto_hecho;

  size_t cuantas() const { return palabras.size(); }
  std::string_view palabra(size_t i) const {
    if (i != palabra_hecha) {
      texto_hecho = pasada::palabra_en(p, i);  // `palabras` is the run's own list
      palabra_hecha = i;
    }
    return texto_hecho;
  }
  std::string_view hueco(size_t i, size_t j) const { return texto_tras_palabra(texto, palabras, i, palabras[j].inicio); }
  // Whether word j follows word j-1 after exactly one space byte.
  bool tras_un_espacio(size_t j) const { return j > 0 && j < palabras.size() && hueco(j - 1, j) == " "; }
  bool pegada(size_t i) const { return alfanumerico_antes(texto, palabras[i].inicio); }
  // Whether one of the up to n words before word i on its line, folded, is an entry of the
  // list. The folds are the run's own, kept per word (a word of digits alone folds to
  // itself), and a fold whose first byte opens no entry is turned away before the lookup.
  template <const ListaVelada& lista>
  bool previa_en(size_t i, size_t n) const {
    const PrimerasDeLista& primeras = primeras_de_la_lista<lista>();
    for (size_t k = 1; k <= n && k <= i; ++k) {
      if (!sin_salto_entre_palabras(texto, palabras, i - k, i - k + 1)) return false;
      // A short ASCII word folds on the stack, as the run's fold makes it: its letters
      // lowered and its digits.
      char corta[24];
      std::string_view plegada;
      const FormaDePalabra f = p.formas.size() == p.palabras.size() ? p.formas[i - k] : FormaDePalabra{};
      if (f.largo != 0 && (f.rasgos & kRasgoNoAscii) == 0 && f.largo <= sizeof corta) {
        // The fold's first byte is the first letter or digit lowered: a word no entry opens
        // like is let go before it is copied.
        const std::string_view w = pasada::palabra_en(p, i - k);
        size_t a = 0;
        while (a < w.size() && !es_alfanumerico_ascii(w[a])) ++a;
        if (a < w.size()) {
          const auto c = static_cast<unsigned char>(a_minuscula_ascii(w[a]));
          if (((primeras.bits[c / 64] >> (c % 64)) & 1) == 0) continue;
        }
        size_t n = 0;
        for (; a < w.size(); ++a)
          if (es_alfanumerico_ascii(w[a])) corta[n++] = a_minuscula_ascii(w[a]);
        plegada = std::string_view(corta, n);
      } else {
        plegada = pasada::de_cifras(p, i - k) ? pasada::palabra_en(p, i - k) : p.palabra_plegada(i - k);
      }
      if (!plegada.empty()) {
        const auto c = static_cast<unsigned char>(plegada[0]);
        if (((primeras.bits[c / 64] >> (c % 64)) & 1) == 0) continue;
      }
      if (buscar_en_lista_velada(lista, plegada)) return true;
    }
    return false;
  }
  bool empujar(size_t inicio, size_t fin, uint8_t categoria, uint8_t confianza) {
    p.tramos.push_back(Tramo{inicio, fin, categoria, confianza, 0});
    return true;
  }
  bool empujar_palabras(size_t i, size_t j, uint8_t categoria, uint8_t confianza) {
    return empujar(palabras[i].inicio, palabras[j].fin, categoria, confianza);
  }
};

// ---- 1. Social-insurance number ----

bool svnr(Bloque& b, size_t i) {
  const std::string_view w = b.palabra(i);
  std::string cifras;
  size_t ultima = i;
  if (w.size() == 10 && son_cifras_ascii(w)) {
    cifras = w;
  } else if (w.size() == 4 && son_cifras_ascii(w) && b.tras_un_espacio(i + 1) && b.palabra(i + 1).size() == 6 &&
             pasada::de_cifras(b.p, i + 1)) {
    cifras = std::string(w) + std::string(b.palabra(i + 1));
    ultima = i + 1;
  } else {
    return false;
  }
  const size_t inicio = b.palabras[i].inicio, fin = b.palabras[ultima].fin;
  if (pegado_a_alfanumerico(b.texto, inicio, fin) || (inicio > 0 && b.texto[inicio - 1] == '+')) return false;
  const int dia = (cifras[4] - '0') * 10 + (cifras[5] - '0'), mes = (cifras[6] - '0') * 10 + (cifras[7] - '0');
  if (dia < 1 || dia > 31 || mes < 1 || mes > 12) return false;
  if (ultima + 1 < b.cuantas() &&
      cifras_tras_un_espacio(b.texto, fin, b.palabras[ultima + 1].inicio, b.palabras[ultima + 1].fin))
    return false;
  if (i > 0 && b.tras_un_espacio(i) && pasada::de_cifras(b.p, i - 1)) return false;

  const ListaVelada& claves = datos::contexto_svnr_austria;
  const bool contexto = b.previa_en<datos::contexto_svnr_austria>(i, 4);
  const bool valido = paises::svnr_austriaco_valido(cifras);
  const auto encabezado_cuenta = [&] {
    const std::optional<std::string_view> e = encabezados_de_la_pasada(b.p).de_la_celda(inicio, fin);
    return e && buscar_en_lista_velada(claves, plegar_alfanumerico(*e)).has_value();
  };
  if (contexto) return b.empujar(inicio, fin, categoria::kAtSvnr, valido ? 2 : 1);
  if (valido && cifras[0] != '0' && senales_de_austria(b.p)) return b.empujar(inicio, fin, categoria::kAtSvnr, 1);
  if (encabezado_cuenta()) return b.empujar(inicio, fin, categoria::kAtSvnr, valido ? 2 : 1);
  return false;
}

// ---- 2. VAT number ----

bool uid(Bloque& b, size_t i) {
  const std::string_view w = b.palabra(i);
  std::string cifras;
  size_t ultima = i;
  if (w.starts_with("ATU") && solo_digitos(w, 3, w.size())) {
    cifras = w.substr(3);
  } else if (w == "AT" && b.tras_un_espacio(i + 1) && b.palabra(i + 1).starts_with("U") &&
             solo_digitos(b.palabra(i + 1), 1, b.palabra(i + 1).size())) {
    ultima = i + 1;
    cifras = b.palabra(i + 1).substr(1);
  } else {
    return false;
  }
  while (cifras.size() < 8 && b.tras_un_espacio(ultima + 1) && pasada::de_cifras(b.p, ultima + 1) &&
         cifras.size() + b.palabra(ultima + 1).size() <= 8) {
    ++ultima;
    cifras += b.palabra(ultima);
  }
  if (cifras.size() != 8 || b.pegada(i)) return false;
  const bool valido = paises::uid_austriaco_valido(cifras);
  if (!valido && !b.previa_en<datos::contexto_uid_austria>(i, 4)) return false;
  return b.empujar_palabras(i, ultima, categoria::kAtNifIva, valido ? 2 : 1);
}

// ---- 3. Company-register number ----

// 1 to 6 digits and one small letter.
bool numero_y_letra(std::string_view s) noexcept {
  return s.size() >= 2 && s.size() <= 7 && son_cifras_ascii(s.substr(0, s.size() - 1)) && es_minuscula_ascii(s.back());
}

bool firmenbuch(Bloque& b, size_t i) {
  std::string_view w = b.palabra(i);
  const bool con_fn = w.starts_with("FN") && w.size() > 2 && es_cifra_ascii(w[2]);
  if (con_fn) w.remove_prefix(2);
  size_t ultima = i;
  if (!numero_y_letra(w)) {
    const bool letra_aparte = !w.empty() && w.size() <= 6 && son_cifras_ascii(w) && b.tras_un_espacio(i + 1) &&
                              b.palabra(i + 1).size() == 1 && es_minuscula_ascii(b.palabra(i + 1)[0]);
    if (!letra_aparte) return false;
    ultima = i + 1;
  }
  if (b.pegada(i)) return false;
  if (con_fn) return b.empujar_palabras(i, ultima, categoria::kAtFirmenbuch, 2);
  // "FN" counts only in capitals, so it is asked of the raw words: the list holds no "fn".
  const auto fn_antes = [&] {
    for (size_t k = 1; k <= 4 && k <= i && sin_salto_entre_palabras(b.texto, b.palabras, i - k, i - k + 1); ++k)
      if (b.palabra(i - k) == "FN") return true;
    return false;
  };
  if (b.previa_en<datos::contexto_firmenbuch_austria>(i, 4) || fn_antes())
    return b.empujar_palabras(i, ultima, categoria::kAtFirmenbuch, 2);
  return false;
}

// ---- 4. Tax number ----

bool numero_fiscal(Bloque& b, size_t i) {
  const std::string_view w = b.palabra(i);
  std::string cifras;
  if (w.size() == 11 && son_cifras_ascii(w.substr(0, 2)) && (w[2] == '-' || w[2] == '.' || w[2] == '/') &&
      son_cifras_ascii(w.substr(3, 3)) && w[6] == '/' && son_cifras_ascii(w.substr(7, 4))) {
    cifras = std::string(w.substr(0, 2)) + std::string(w.substr(3, 3)) + std::string(w.substr(7, 4));
  } else if (w.size() == 9 && son_cifras_ascii(w)) {
    cifras = w;
  } else {
    return false;
  }
  if (b.pegada(i) || !b.previa_en<datos::contexto_steuernummer_austria>(i, 4)) return false;
  return b.empujar_palabras(i, i, categoria::kAtNumeroFiscal, paises::numero_fiscal_austriaco_valido(cifras) ? 2 : 1);
}

// ---- 5. Registration plate ----

bool matricula(Bloque& b, size_t i) {
  const ListaVelada& bezirke = datos::bezirke_austria;
  const std::string_view w = b.palabra(i);
  std::optional<size_t> ultima;
  // The district list is asked only once the shape around the word fits: most words fail
  // the shape, and the list is the dearer question.
  const auto largo_de_distrito = [&](std::string_view d) { return d.size() >= bezirke.mas_corta && d.size() <= bezirke.mas_larga; };
  if (const size_t guion = w.find('-'); guion != std::string_view::npos) {
    const std::string_view distrito = w.substr(0, guion), resto = w.substr(guion + 1);
    // Every way on needs the district in its list, so one of no district's length leaves.
    if (!largo_de_distrito(distrito)) return false;
    const auto distrito_en_lista = [&] { return buscar_en_lista_velada(bezirke, distrito).has_value(); };
    const bool siguen_letras = b.tras_un_espacio(i + 1) && son_mayusculas_ascii_de_largo(b.palabra(i + 1), 1, 3) &&
                               !contiene_byte('Q', b.palabra(i + 1));
    const bool siguen_cifras = b.tras_un_espacio(i + 1) && son_cifras_sin_cero_inicial(b.palabra(i + 1), 1, 5);
    const bool especial = distrito == "BP" || distrito == "BH" || distrito == "JW" || distrito == "FW";
    if (son_cifras_sin_cero_inicial(resto, 1, 5) && siguen_letras) {
      if (!distrito_en_lista()) return false;
      ultima = i + 1;
    } else if (especial && son_cifras_sin_cero_inicial(resto, 2, 5)) {
      if (!distrito_en_lista()) return false;
      ultima = i;
    } else if (son_mayusculas_ascii_de_largo(resto, 1, 5) && !contiene_byte('Q', resto) && siguen_cifras &&
               distrito_en_lista() && senales_de_austria(b.p)) {
      ultima = i + 1;
    }
  } else if (largo_de_distrito(w) && b.tras_un_espacio(i + 1) && son_cifras_sin_cero_inicial(b.palabra(i + 1), 1, 5) && b.tras_un_espacio(i + 2) &&
             son_mayusculas_ascii_de_largo(b.palabra(i + 2), 1, 3) && !contiene_byte('Q', b.palabra(i + 2)) &&
             buscar_en_lista_velada(bezirke, w)) {
    ultima = i + 2;
  }
  if (!ultima || pegado_a_alfanumerico(b.texto, b.palabras[i].inicio, b.palabras[*ultima].fin)) return false;
  // The context is asked last: it is the same answer, and the shapes are cheaper.
  if (!b.previa_en<datos::contexto_kennzeichen_austria>(i, 5)) return false;
  return b.empujar_palabras(i, *ultima, categoria::kAtMatricula, 2);
}

// ---- 6. Land-register reference ----

bool es_einlagezahl(std::string_view w) {
  const std::string f = plegar_alfanumerico(w);
  return f == "einlagezahl" || f == "ez";
}
bool einlagezahl_en(const Bloque& b, size_t j) {
  return j + 1 < b.cuantas() && es_einlagezahl(b.palabra(j)) && sin_salto_entre_palabras(b.texto, b.palabras, j, j + 1) &&
         pasada::de_cifras(b.p, j + 1) && b.palabra(j + 1).size() <= 5;
}

bool grundbuch(Bloque& b, size_t i) {
  const std::string_view w = b.palabra(i);
  const bool larga = w == "Katastralgemeinde" || w == "KATASTRALGEMEINDE";
  if (!larga && w != "KG") return false;
  if (!b.tras_un_espacio(i + 1) || b.palabra(i + 1).size() != 5 || !pasada::de_cifras(b.p, i + 1)) return false;
  if (b.pegada(i)) return false;
  for (size_t j = i + 2; j <= i + 9 && j < b.cuantas(); ++j) {
    if (!sin_salto_entre_palabras(b.texto, b.palabras, j - 1, j)) break;
    if (einlagezahl_en(b, j)) return b.empujar_palabras(i, j + 1, categoria::kAtRegistroPropiedad, 2);
  }
  for (size_t k = 1; k <= 6 && k <= i; ++k) {
    const size_t j = i - k;
    if (!sin_salto_entre_palabras(b.texto, b.palabras, j, j + 1)) break;
    if (j + 1 < i && einlagezahl_en(b, j) && !b.pegada(j)) return b.empujar_palabras(j, i + 1, categoria::kAtRegistroPropiedad, 2);
  }
  if (larga || b.previa_en<datos::contexto_grundbuch_austria>(i, 6)) return b.empujar_palabras(i, i + 1, categoria::kAtRegistroPropiedad, 2);
  return false;
}

// ---- 7. Postcode with locality ----

// A digit followed by up to six digits, letters, "-" or "/".
bool es_numero_de_casa(std::string_view w) noexcept {
  if (w.empty() || w.size() > 7 || !es_cifra_ascii(w[0])) return false;
  for (char c : w.substr(1))
    if (!es_cifra_ascii(c) && !es_mayuscula_ascii(c) && !es_minuscula_ascii(c) && c != '-' && c != '/') return false;
  return true;
}

bool termina_en_letra(std::string_view w) {
  if (w.empty()) return false;
  size_t ini = w.size();
  return es_letra(leer_caracter_anterior(w, w.size(), &ini));
}

bool codigo_postal(Bloque& b, size_t i) {
  std::string_view w = b.palabra(i);
  bool prefijo = false;
  if (w.starts_with("A-")) {
    w.remove_prefix(2);
    prefijo = true;
  } else if (w.starts_with("AT-")) {
    w.remove_prefix(3);
    prefijo = true;
  }
  if (!son_cifras_sin_cero_inicial(w, 4, 4) || b.pegada(i)) return false;
  if (!prefijo) {
    if (i < 2 || b.hueco(i - 1, i) != ", " || !es_numero_de_casa(b.palabra(i - 1))) return false;
    if (!termina_en_letra(b.palabra(i - 2)) || !sin_salto_entre_palabras(b.texto, b.palabras, i - 2, i - 1)) return false;
    const bool localidad = i + 1 < b.cuantas() &&
                           palabra_siguiente_en_lista(b.texto, b.palabras, i, b.palabras[i + 1].inicio,
                                                      b.palabras[i + 1].fin, datos::localidades_austria);
    if (!localidad && !senales_de_austria(b.p)) return false;
  }
  size_t ultima = i;
  for (size_t j = i + 1; j <= i + 3 && j < b.cuantas(); ++j) {
    const std::string_view h = b.hueco(j - 1, j);
    if ((h != " " && h != "-") || !empieza_por_caracter_mayuscula(b.palabra(j))) break;
    ultima = j;
  }
  if (ultima == i) return false;
  return b.empujar_palabras(i, ultima, categoria::kDireccion, 1);
}

// ---- 8. Letter and eight digits ----

bool numero_de_nueve(Bloque& b, size_t i) {
  const std::string_view w = b.palabra(i);
  const bool forma = (w.size() == 9 && es_mayuscula_ascii(w[0]) && son_cifras_ascii(w.substr(1))) ||
                     (w.size() == 8 && son_cifras_ascii(w));
  if (!forma || b.pegada(i) || !b.previa_en<datos::contexto_de_documento_austria>(i, 3)) return false;
  return b.empujar_palabras(i, i, categoria::kIdentificador, 2);
}

// ---- 9. Court file number ----

// A capital followed by small letters, 1 to 4 letters in all.
bool abreviatura_de_registro(std::string_view w) noexcept {
  if (w.empty() || w.size() > 4 || !es_mayuscula_ascii(w[0])) return false;
  for (char c : w.substr(1))
    if (!es_minuscula_ascii(c)) return false;
  return true;
}

// 1 to 6 digits, "/", two digits and one small letter.
bool numero_de_expediente(std::string_view w) noexcept {
  const size_t barra = w.find('/');
  if (barra == std::string_view::npos || barra == 0 || barra > 6 || !son_cifras_ascii(w.substr(0, barra))) return false;
  const std::string_view cola = w.substr(barra + 1);
  return cola.size() == 3 && son_cifras_ascii(cola.substr(0, 2)) && es_minuscula_ascii(cola[2]);
}

bool expediente(Bloque& b, size_t i) {
  const std::string_view w = b.palabra(i);
  if (w.empty() || w.size() > 3 || !son_cifras_ascii(w)) return false;
  if (!b.tras_un_espacio(i + 1) || !abreviatura_de_registro(b.palabra(i + 1))) return false;
  if (!b.tras_un_espacio(i + 2) || !numero_de_expediente(b.palabra(i + 2)) || b.pegada(i)) return false;
  if (b.previa_en<datos::contexto_geschaeftszahl_austria>(i, 3)) return b.empujar_palabras(i, i + 2, categoria::kIdentificador, 2);
  if (buscar_en_lista_velada(datos::registros_judiciales_austria, b.palabra(i + 1)))
    return b.empujar_palabras(i, i + 2, categoria::kIdentificador, 1);
  return false;
}

}  // namespace

namespace paises {

bool svnr_austriaco_valido(std::string_view d) noexcept {
  if (d.size() != 10 || !son_cifras_ascii(d)) return false;
  static constexpr unsigned kPesos[10] = {3, 7, 9, 0, 5, 8, 4, 2, 1, 6};
  unsigned s = 0;
  for (size_t q = 0; q < 10; ++q) s += kPesos[q] * static_cast<unsigned>(d[q] - '0');
  const unsigned r = s % 11;
  return r != 10 && r == static_cast<unsigned>(d[3] - '0');
}

bool uid_austriaco_valido(std::string_view d) noexcept {
  if (d.size() != 8 || !son_cifras_ascii(d)) return false;
  const unsigned s = static_cast<unsigned>((d[0] - '0') + (d[2] - '0') + (d[4] - '0') + (d[6] - '0')) + doble(d[1]) +
                     doble(d[3]) + doble(d[5]);
  return (106 - s) % 10 == static_cast<unsigned>(d[7] - '0');
}

bool numero_fiscal_austriaco_valido(std::string_view d) noexcept {
  if (d.size() != 9 || !son_cifras_ascii(d)) return false;
  const unsigned s = static_cast<unsigned>((d[0] - '0') + (d[2] - '0') + (d[4] - '0') + (d[6] - '0')) + doble(d[1]) +
                     doble(d[3]) + doble(d[5]) + doble(d[7]);
  return (10 - s % 10) % 10 == static_cast<unsigned>(d[8] - '0');
}

}  // namespace paises

namespace {

// Which checks may push for a word, told by the cached shapes of the word and of the two
// after it and by its first byte: each mask bit is a necessary condition of that check's own
// first tests, so a check left out would have answered false without a change.
enum : unsigned {
  kSvnr = 1U << 0,
  kUid = 1U << 1,
  kFirmenbuch = 1U << 2,
  kNumeroFiscal = 1U << 3,
  kMatricula = 1U << 4,
  kGrundbuch = 1U << 5,
  kCodigoPostal = 1U << 6,
  kNumeroDeNueve = 1U << 7,
  kExpediente = 1U << 8,
  kTodas = (1U << 9) - 1,
};

// Whether the lookup of `previa_en` over the up to n words before word i is sure to find no
// entry of `lista`: each of them is ASCII digits alone, whose fold opens with a digit, and no
// entry of the list opens with one. Before a run of digit groups the words are not walked.
template <const ListaVelada& lista>
[[gnu::noinline]] bool sin_entrada_entre_cifras(const PasadaDeLasReglas& p, size_t i, size_t n) {
  const PrimerasDeLista& primeras = primeras_de_la_lista<lista>();
  if (((primeras.bits['0' / 64] >> ('0' % 64)) & 0x3FFu) != 0) return false;
  for (size_t k = 1; k <= n && k <= i; ++k)
    if (!forma_solo_de_cifras(p.formas[i - k])) return false;
  return true;
}

unsigned comprobaciones_posibles(const PasadaDeLasReglas& p, size_t i) {
  if (p.formas.size() != p.palabras.size()) return kTodas;
  const FormaDePalabra f = p.formas[i];
  if (f.largo == 0) return kTodas;
  const uint16_t bytes = f.rasgos & kRasgosDeLosBytes;
  const size_t n = p.palabras.size();
  const auto forma = [&](size_t k) { return p.formas[k]; };
  const auto solo = [&](size_t k, uint16_t clase) { return (forma(k).rasgos & kRasgosDeLosBytes) == clase; };
  unsigned m = 0;
  // Digits alone have no letter to open a code, a plate or a register entry, nor a separator:
  // their checks are told by their length and the words around, the others' by letters and
  // separators, and a word is asked only the questions of its kind.
  if (bytes == kRasgoCifra) {
    if (f.largo == 10 || (f.largo == 4 && i + 1 < n && forma(i + 1).largo == 6 && solo(i + 1, kRasgoCifra)))
      m |= kSvnr;
    if (f.largo <= 6 && i + 1 < n && forma(i + 1).largo == 1 && solo(i + 1, kRasgoMinuscula)) m |= kFirmenbuch;
    // The tax number and the nine-digit number need a word of their lists before them.
    if (f.largo == 9 && !sin_entrada_entre_cifras<datos::contexto_steuernummer_austria>(p, i, 4)) m |= kNumeroFiscal;
    // Without its "A-" a postcode follows a house number and ", ".
    if (f.largo == 4 && i >= 2 && p.palabras[i].inicio - p.palabras[i - 1].fin == 2 &&
        p.texto[p.palabras[i - 1].fin] == ',' && p.texto[p.palabras[i - 1].fin + 1] == ' ')
      m |= kCodigoPostal;
    if (f.largo == 8 && !sin_entrada_entre_cifras<datos::contexto_de_documento_austria>(p, i, 3)) m |= kNumeroDeNueve;
    if (f.largo <= 3 && i + 2 < n && (forma(i + 1).rasgos & kRasgoEmpiezaPorMayuscula) != 0 &&
        forma(i + 1).largo <= 4)
      m |= kExpediente;
    return m;
  }
  const char primera = p.texto[p.palabras[i].inicio];
  // The VAT number opens with "AT" ("ATU" and digits, or "AT" and then the "U" word); a
  // postcode after a capital A has its "A-" or "AT-" prefix.
  if (primera == 'A') {
    if (f.largo >= 2 && p.texto[p.palabras[i].inicio + 1] == 'T') m |= kUid;
    if ((bytes & kRasgoGuion) != 0) m |= kCodigoPostal;
  }
  if (primera == 'F' || (bytes == (kRasgoCifra | kRasgoMinuscula) && f.largo >= 2 && f.largo <= 7)) m |= kFirmenbuch;
  // The written tax number is nine digits with a separator and a slash among them.
  if (f.largo == 11 && f.cifras == 9 && (f.rasgos & kRasgoBarra) != 0 &&
      (bytes & ~(kRasgoCifra | kRasgoGuion | kRasgoPunto | kRasgoBarra)) == 0)
    m |= kNumeroFiscal;
  // Every plate opens with a district of the list, and its codes are capitals alone: the
  // district is the word, or the part before its hyphen, so a plate opens with a capital.
  const ListaVelada& bezirke = datos::bezirke_austria;
  if (((f.rasgos & kRasgoGuion) != 0 && (f.rasgos & kRasgoEmpiezaPorMayuscula) != 0) ||
      (bytes == kRasgoMayuscula && f.largo >= bezirke.mas_corta && f.largo <= bezirke.mas_larga && i + 2 < n &&
       solo(i + 1, kRasgoCifra) && forma(i + 1).largo <= 5 && solo(i + 2, kRasgoMayuscula) && forma(i + 2).largo <= 3))
    m |= kMatricula;
  if (primera == 'K') m |= kGrundbuch;
  // The nine bytes of a passport number are its capital and eight digits.
  if (f.largo == 9 && f.cifras == 8 && es_mayuscula_ascii(primera)) m |= kNumeroDeNueve;
  return m;
}

}  // namespace

namespace {

// Out of line, so that a word no check can take costs the reading of its shape alone.
[[gnu::noinline]] void comprobaciones_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra, unsigned m) {
  Bloque b{pasada, pasada.texto, pasada.palabras, SIZE_MAX, {}};
  ((m & kSvnr) && svnr(b, palabra)) || ((m & kUid) && uid(b, palabra)) ||
      ((m & kFirmenbuch) && firmenbuch(b, palabra)) || ((m & kNumeroFiscal) && numero_fiscal(b, palabra)) ||
      ((m & kMatricula) && matricula(b, palabra)) || ((m & kGrundbuch) && grundbuch(b, palabra)) ||
      ((m & kCodigoPostal) && codigo_postal(b, palabra)) || ((m & kNumeroDeNueve) && numero_de_nueve(b, palabra)) ||
      ((m & kExpediente) && expediente(b, palabra));
}

}  // namespace

void austriacos_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra) {
  if (const unsigned m = comprobaciones_posibles(pasada, palabra); m != 0) comprobaciones_de_la_palabra(pasada, palabra, m);
}

}  // namespace motor
