// The people and date rules of the German pass: the parties of a court case written with
// "./.", names after role words and forms of address, dates after a label, a weekday or a
// birth marker, the addressee of a salutation line, the signer after a closing formula or
// "i.A." / "i.V.", a name after a greeting, and names with a small particle in recognised
// text.
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "motor/comun/utf8.h"
#include "motor/datos/codigos_de_categoria.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/reglas/idiomas/fechas_numericas.h"
#include "motor/reglas/idiomas/frases_desde_token.h"
#include "motor/reglas/idiomas/nombres_tras_palabra_guia.h"
#include "motor/reglas/idiomas/nombres_tras_saludo.h"
#include "motor/reglas/idiomas/palabras_de_nombre_de_los_pases.h"
#include "motor/reglas/idiomas/pasos_de_los_pases_latinos.h"
#include "motor/reglas/idiomas/posicion_en_la_linea.h"
#include "motor/reglas/idiomas/pruebas_del_pase_aleman.h"
#include "motor/reglas/idiomas/reglas_del_pase_aleman.h"
#include "motor/reglas/idiomas/utilidades_de_los_pases.h"
#include "motor/texto/huellas.h"
#include "motor/texto/largos_por_letra.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The month words of a German date, Austrian Jänner included, umlauts folded away.
constexpr std::array<std::string_view, 15> kMeses = {"januar", "janner",    "jaenner", "februar",  "marz",
                                                     "maerz",  "april",     "mai",     "juni",     "juli",
                                                     "august", "september", "oktober", "november", "dezember"};
const FuenteDePalabras kFuenteDeMeses{kMeses, nullptr};
CadenaDeListas meses() noexcept { return {&kFuenteDeMeses, 1}; }

bool previa(std::string_view w) noexcept { return en_lista(datos::previas_de_nombre_aleman, w); }  // G2

// Whether the word folds to `clave`, small ASCII letters (`igual_plegado`). An ASCII byte is
// no mark and folds to itself lowered, so a word opening with one that is not the key's
// first letter folds to something else: most words leave without the fold.
bool se_pliega_a(std::string_view w, std::string_view clave) noexcept {
  if (!w.empty()) {
    const auto b = static_cast<unsigned char>(w[0]);
    if (b < 0x80 && a_minuscula_ascii(static_cast<char>(b)) != clave[0]) return false;
  }
  return igual_plegado(w, clave);
}

// ---- The German phrase table at a token ----

ContextoDeFrases frases_alemanas(const PaseAleman& p) noexcept {
  return ContextoDeFrases{&p.catalogo.trio_aleman_a, p.texto, p.fichas};
}

PruebaEnFicha frase_alemana_en_palabra(const void* contexto, size_t i) {
  const auto& p = *static_cast<const PaseAleman*>(contexto);
  const std::optional<size_t> tras = probar_frase_desde_token(frases_alemanas(p), i);
  return tras ? PruebaEnFicha{true, *tras} : PruebaEnFicha{};
}

std::optional<RangoDeBytes> nombre_al_principio_de_la_firma(const void*, std::string_view texto) {
  const auto nombre = nombre_al_principio(texto);
  if (!nombre) return std::nullopt;
  return RangoDeBytes{nombre->first, nombre->second};
}

void firma_desde(PaseAleman& p, size_t posicion) {
  const NombreAlPrincipio buscar{nullptr, nombre_al_principio_de_la_firma};
  if (const auto nombre = nombre_en_la_linea_siguiente(p.texto, posicion, buscar))
    p.anadir(nombre->inicio, nombre->fin, categoria::kPersona);
}

// Capitalised, two letters at least, letters, hyphens and marks only, no common-noun
// ending and no role word: a surname of a party or after a particle.
bool apellido_suelto(std::string_view w) noexcept {
  if (!es_palabra_capitalizada(w)) return false;
  size_t letras = 0;
  for (size_t q = 0; q < w.size();) {
    const char32_t c = leer_caracter(w, q, &q);
    if (es_letra_ascii(c) || es_letra(c))
      ++letras;
    else if (c != U'-' && !es_marca(c))
      return false;
  }
  return letras >= 2 && !termina_en_terminacion_fija(w) && !previa(w);
}

// ---- P1 ----

std::string_view sin_espacios_en_los_bordes(std::string_view h) noexcept {
  while (!h.empty() && h.front() == ' ') h.remove_prefix(1);
  while (!h.empty() && h.back() == ' ') h.remove_suffix(1);
  return h;
}

void partes_de_la_causa(PaseAleman& p, size_t i) {
  if (!p.con_barra_y_punto || i + 2 >= p.cuantas()) return;
  // The mark stands in a gap among the next four tokens.
  const size_t hasta = p.fichas[std::min(i + 4, p.cuantas() - 1)].inicio;
  if (p.texto.substr(p.fichas[i].fin, hasta - p.fichas[i].fin).find("/.") == std::string_view::npos) return;
  const std::string_view w = p.ficha(i);
  if (!es_mayuscula_ascii(static_cast<unsigned char>(w[0])) || !en_lista(datos::partes_de_causa_aleman, w)) return;
  if (en_lista(datos::partes_tras_preposicion_aleman, w) &&
      (i == 0 || !en_lista(datos::previas_de_partes_aleman, p.ficha(i - 1))))
    return;
  const size_t n = p.cuantas();
  for (size_t t = i + 1; t <= i + 3 && t < n; ++t) {
    if (!uno_o_dos_espacios(p.hueco_antes(t)) || !apellido_suelto(p.ficha(t))) return;
    if (t + 1 >= n) return;
    const std::string_view hueco = p.hueco_antes(t + 1);
    const std::string_view barra = sin_espacios_en_los_bordes(hueco);
    if (hueco.find('\n') == std::string_view::npos && (barra == "./." || barra == "/.") &&
        mayuscula_inicial(p.ficha(t + 1))) {
      p.anadir(p.fichas[i + 1].inicio, p.fichas[t].fin, categoria::kPersona);
      return;
    }
  }
}

// ---- P2, P3 and P4: names after a role word or a form of address ----

bool palabra_tras_tratamiento(const void*, std::string_view w) noexcept {
  return !palabra_en_tabla(datos::huellas_que_no_abren_nombre_aleman, w) && !termina_en_terminacion_fija(w);
}

bool palabra_tras_papel(const void* entorno, std::string_view w) noexcept {
  return es_palabra_de_nombre_aleman(*static_cast<const EntornoDeNombreAleman*>(entorno), w);
}

// Whether the cue word is an entry of the rule's cue list, as the name rule first asks
// it (the rule does nothing else for a word that is none), through the pass's memory of
// the last words. `bit` tells the list apart in the memory.
bool es_guia(PaseAleman& p, std::string_view w, const ReglaDePalabraGuia& regla, uint8_t bit) {
  const auto en_la_lista = [&] {
    return w.size() >= regla.guias->mas_corta && buscar_plegado_en_lista_velada(*regla.guias, w);
  };
  MemoriaDeGuias& m = p.guias;
  if (w.empty() || w.size() > sizeof m.entradas[0].letras) return en_la_lista();
  const uint64_t primeros = primeros_ocho_bytes(w, p.fin_del_texto());
  static_assert(MemoriaDeGuias::kEntradas == 64);
  MemoriaDeGuias::Entrada* e = &m.entradas[((primeros ^ w.size()) * 0x9E3779B97F4A7C15ULL) >> 58];
  if (!misma_palabra(e->primeros, e->largo, e->letras, primeros, w)) {
    std::memcpy(e->letras, w.data(), w.size());
    e->primeros = primeros;
    e->largo = static_cast<uint8_t>(w.size());
    e->sabidas = 0;
    e->si = 0;
  }
  if ((e->sabidas & bit) == 0) {
    e->sabidas |= bit;
    if (en_la_lista()) e->si |= bit;
  }
  return (e->si & bit) != 0;
}

// The records in the order of the walk: the role word of a party or contract (der Mieter
// Hans Weber), a form of address beginning with h (an Herrn Weber), a role noun of a
// court writ with two name words, or one after "gegen" (gegen den Beklagten Meier).
const ReglaDePalabraGuia kPapel{
    &datos::previas_de_nombre_aleman, "bpvmk", &datos::vacias_de_empresa_aleman, nullptr, 2, nullptr, nullptr};
const ReglaDePalabraGuia kTratamiento{
    &datos::tratamientos_con_h_aleman, "h", &datos::previas_de_tratamiento_aleman, nullptr, 1, nullptr, nullptr};
const ReglaDePalabraGuia kPapelDeCausa{
    &datos::papeles_con_b_aleman,       "b", &datos::previas_de_tratamiento_aleman, nullptr, 2, nullptr,
    &datos::excluidas_tras_papel_aleman};
const ReglaDePalabraGuia kPapelTrasContra{&datos::papeles_con_b_aleman,
                                          "b",
                                          &datos::previas_de_tratamiento_aleman,
                                          nullptr,
                                          1,
                                          &datos::segundas_previas_de_papel_aleman,
                                          &datos::excluidas_tras_papel_aleman};

// Whether the word is a cue word of a record read at its first letter (the court role
// after "gegen" reads the cue list of the one before it): the name rules append nothing
// after any other word.
bool guia_de_alguna_regla(std::string_view w) noexcept {
  const char inicial = a_minuscula_ascii(w[0]);
  for (const ReglaDePalabraGuia* regla : {&kPapel, &kTratamiento, &kPapelDeCausa})
    if (regla->iniciales.find(inicial) != std::string_view::npos && buscar_plegado_en_lista_velada(*regla->guias, w))
      return true;
  return false;
}

void nombres_tras_palabras_clave(PaseAleman& p, size_t i, char inicial) {
  // Every cue word opens with one of these letters: the others leave before the rules are set up.
  if (inicial != 'b' && inicial != 'p' && inicial != 'v' && inicial != 'm' && inicial != 'k' && inicial != 'h') return;
  // No rule below skips a word after the cue, so the name opens on the next word, right after
  // it, with a capital: a next word that opens with an ASCII byte other than A-Z starts none.
  if (i + 1 >= p.cuantas() || p.fichas[i + 1].inicio >= p.fichas[i + 1].fin) return;
  const auto siguiente = static_cast<unsigned char>(p.texto[p.fichas[i + 1].inicio]);
  if (siguiente < 0x80 && !es_mayuscula_ascii(siguiente)) return;
  static const EntornoDeNombreAleman kEntorno{};
  const TablaDeFrasesDeTokens* frases = &p.catalogo.trio_aleman_a;
  const PredicadoConEntorno de_papel{nullptr, admite_palabra_de_nombre_aleman};
  const PredicadoConEntorno de_tratamiento{nullptr, palabra_tras_tratamiento};
  const PredicadoConEntorno de_causa{&kEntorno, palabra_tras_papel};
  const std::string_view w = p.ficha(i);
  if ((inicial == 'b' || inicial == 'p' || inicial == 'v' || inicial == 'm' || inicial == 'k') && es_guia(p, w, kPapel, 1))
    nombre_tras_palabra_guia(p.texto, p.fichas, i, kPapel, frases, de_papel, p.tramos);
  if (inicial == 'h' && es_guia(p, w, kTratamiento, 2))
    nombre_tras_palabra_guia(p.texto, p.fichas, i, kTratamiento, frases, de_tratamiento, p.tramos);
  // Both court-role rules read the same cue list.
  if (inicial == 'b' && es_guia(p, w, kPapelDeCausa, 4)) {
    nombre_tras_palabra_guia(p.texto, p.fichas, i, kPapelDeCausa, frases, de_causa, p.tramos);
    nombre_tras_palabra_guia(p.texto, p.fichas, i, kPapelTrasContra, frases, de_causa, p.tramos);
  }
}

// ---- D2 and D3 ----

// A weekday at a line start or after a comma, "am" and the date (Berlin, Montag am 5. März 2024).
void fecha_tras_dia(PaseAleman& p, size_t i) {
  const size_t n = p.cuantas();
  if (i + 2 >= n || p.ficha(i + 1).size() != 2 || p.hueco_antes(i + 1) != " " || !se_pliega_a(p.ficha(i + 1), "am") ||
      p.hueco_antes(i + 2) != " ")
    return;
  if (!en_lista(datos::dias_ante_fecha_de, p.ficha(i))) return;
  if (i > 0) {
    const std::string_view hueco = p.hueco_antes(i);
    if (hueco.find('\n') == std::string_view::npos && hueco.find(',') == std::string_view::npos) return;
  }
  const FechaNumerica f = es_fecha_numerica(p.texto, p.fichas, i + 2, meses());
  if (f.es_fecha) p.anadir(p.fichas[i + 2].inicio, f.fin, categoria::kFecha);
}

// The gap's characters that are not white space.
bool marca_de_nacimiento_en_el_hueco(std::string_view hueco) noexcept {
  char resto[2];
  size_t n = 0;
  for (size_t q = 0; q < hueco.size();) {
    const size_t antes = q;
    const char32_t c = leer_caracter(hueco, q, &q);
    if (es_espacio(c)) continue;
    if (n == 2 || q - antes != 1) return false;
    resto[n++] = hueco[antes];
  }
  return n == 2 && resto[1] == '*' && (resto[0] == ',' || resto[0] == '(');
}

// A person's name, "geb." (optionally "am") or "*", and a date of birth.
void fecha_de_nacimiento(PaseAleman& p, size_t i, std::string_view w) {
  if (i < 2 || !es_cifra_ascii(static_cast<unsigned char>(w[0]))) return;
  size_t m = i;
  if (!marca_de_nacimiento_en_el_hueco(p.hueco_antes(i))) {
    m = p.ficha(i - 1).size() == 2 && se_pliega_a(p.ficha(i - 1), "am") ? i - 2 : i - 1;
    if (m == 0 || p.ficha(m).size() != 3 || !se_pliega_a(p.ficha(m), "geb")) return;
  }
  const std::string_view entre = p.texto.substr(p.fichas[m - 1].fin, p.fichas[i].inicio - p.fichas[m - 1].fin);
  if (entre.find('\n') != std::string_view::npos) return;
  const FechaNumerica f = es_fecha_numerica(p.texto, p.fichas, i, meses());
  if (!f.es_fecha) return;
  const PruebaDeFicha prueba{&p, frase_alemana_en_palabra};
  if (nombre_antes_de_palabra(p.texto, p.fichas, m, prueba, false, nullptr, p.tramos))
    p.anadir(p.fichas[i].inicio, f.fin, categoria::kFecha);
}

// ---- P5 to P9 ----

// "Sehr geehrte Frau Schneider," alone on its line: the name after a phrase of the table.
void nombre_del_saludo(PaseAleman& p, size_t i) {
  if (i < 2) return;
  size_t q = p.fichas[i].fin;
  if (q >= p.texto.size() || p.texto[q] != ',' || p.hueco_antes(i) != " " || !es_palabra_capitalizada(p.ficha(i)))
    return;
  if (!coma_al_final_de_la_linea(p.texto, q)) return;
  const ContextoDeFrases frases = frases_alemanas(p);
  const auto termina_aqui = [&](size_t desde) {
    const std::optional<size_t> tras = probar_frase_desde_token(frases, desde);
    return tras && *tras == i;
  };
  if (!termina_aqui(i - 2) && !(i >= 3 && termina_aqui(i - 3))) return;
  if (!termina_en_terminacion_fija(p.ficha(i))) p.anadir(p.fichas[i].inicio, p.fichas[i].fin, categoria::kPersona);
}

// "Mit freundlichen Grüßen" and the signer on the next line (or after a comma).
void firma_tras_cierre(PaseAleman& p, size_t i, std::string_view w) {
  if (w[0] != 'G' || !en_lista(datos::cierres_con_g_aleman, w)) return;
  const std::string_view t = p.texto;
  size_t q = p.fichas[i].fin;
  if (q < t.size() && (t[q] == '.' || t[q] == '!')) ++q;
  if (q >= t.size()) return;
  if (t[q] == ',') {
    firma_desde(p, q + 1);
    return;
  }
  size_t r = q;
  while (r < t.size() && (t[r] == ' ' || t[r] == '\t')) ++r;
  if (r >= t.size() || (t[r] != '\n' && t[r] != '\r')) return;
  firma_desde(p, q);
}

// "i.A." or "i.V." (im Auftrag, in Vertretung) and the signer after it.
void firma_por_encargo(PaseAleman& p, size_t i, std::string_view w) {
  size_t s = 0;
  if (w == "i" && i + 1 < p.cuantas()) {
    const std::string_view hueco = p.hueco_antes(i + 1), letra = p.ficha(i + 1);
    if ((hueco != "." && hueco != ". ") || (letra != "A" && letra != "V")) return;
    s = p.fichas[i + 1].fin;
  } else if (w == "i.A" || w == "i.V") {
    s = p.fichas[i].fin;
  } else {
    return;
  }
  const std::string_view t = p.texto;
  if (s + 1 >= t.size() || t[s] != '.' || (t[s + 1] != ' ' && t[s + 1] != '\t')) return;
  firma_desde(p, s + 1);
}

// `al_principio_de_linea`, answered in place when an ASCII byte that is neither white space
// nor ">" stands right before the token, or one space before it: so it is for nearly every
// word of running text.
bool abre_su_linea(std::string_view texto, size_t inicio) noexcept {
  return puede_abrir_su_linea(texto, inicio) && al_principio_de_linea(texto, inicio);
}

// "Hallo Petra", "Liebe Anna", "Guten Tag Jens" at a line start.
void nombre_tras_saludo_suelto(PaseAleman& p, size_t i, std::string_view w) {
  static constexpr char32_t kIniciales[] = {U'h', U'l', U'm', U's', U'g'};
  // Every greeting word is short and opens with one of the five letters.
  if (w.size() > 7) return;
  const char inicial = a_minuscula_ascii(w[0]);
  if (inicial != 'h' && inicial != 'l' && inicial != 'm' && inicial != 's' && inicial != 'g') return;
  // The name is read only after a greeting that opens its line, so a word elsewhere is not
  // looked up in the greetings.
  if (!abre_su_linea(p.texto, p.fichas[i].inicio)) return;
  if (!es_palabra_de_lista_velada(w, datos::saludos_sueltos_aleman)) return;
  const size_t a = i + 1 + (igual_plegado(w, "guten") ? 1 : 0);
  if (a >= p.cuantas()) return;
  const ContextoDeFrases frases = frases_alemanas(p);
  if (probar_frase_desde_token(frases, i) || probar_frase_desde_token(frases, a)) return;
  const std::string_view nombre = p.ficha(a);
  if (termina_en_terminacion_fija(nombre) || en_lista(datos::cierres_con_g_aleman, nombre) ||
      en_lista(datos::no_tras_saludo_aleman, nombre))
    return;
  nombre_tras_saludo_de_lista_velada(p.texto, p.fichas, i, datos::saludos_sueltos_aleman, true, kIniciales, p.tramos);
}

// In recognised text: "an Herrn von Stein," (the particle and the surname).
void nombre_con_particula_de_ocr(PaseAleman& p, size_t i) {
  if (!p.ocr || i == 0 || i + 2 >= p.cuantas()) return;
  if (!en_lista(datos::tratamientos_de_ocr_aleman, p.ficha(i)) ||
      !en_lista(datos::previas_de_tratamiento_de_ocr_aleman, p.ficha(i - 1)))
    return;
  for (size_t k = i; k <= i + 2; ++k)
    if (!uno_o_dos_espacios(p.hueco_antes(k))) return;
  const std::string_view particula = p.ficha(i + 1);
  const size_t largo = contar_caracteres(particula);
  if (largo < 2 || largo > 5 || !todo_minusculas(particula) ||
      en_lista(datos::minusculas_que_no_son_particula_aleman, particula))
    return;
  if (!apellido_suelto(p.ficha(i + 2))) return;
  const size_t fin = p.fichas[i + 2].fin;
  if (fin >= p.texto.size() || p.texto[fin] != ',') return;
  p.anadir(p.fichas[i + 1].inicio, fin, categoria::kPersona);
}

// A label of the date list may begin at token i: its first letter is one some label
// begins with (a word of another script is left to the lookup).
bool puede_abrir_rotulo_de_fecha(std::string_view w) noexcept {
  const ListaVelada& rotulos = datos::frases_ante_fecha_de;
  const auto b = static_cast<unsigned char>(w[0]);
  if (b >= 0x80) return true;
  return es_letra_ascii(b) && ((rotulos.iniciales >> ((b | 0x20) - 'a')) & 1u);
}

// D1: a date label of one to five tokens (at most 30 bytes) at token i, then, after a gap
// of at most 4 bytes on the same line, a numeric date. A date opens with a digit, so only
// the label lengths that end right before such a token are looked up, the longest first.
void fecha_tras_rotulo(PaseAleman& p, size_t i) {
  constexpr size_t kPalabrasDeRotulo = kPalabrasDeRotuloDeFecha, kBytesDeRotulo = kBytesDeRotuloDeFecha,
                   kHuecoTrasElRotulo = kHuecoTrasElRotuloDeFecha;
  const size_t inicio = p.fichas[i].inicio;
  if (!cifra_al_alcance_de_un_rotulo(p, i)) return;
  const size_t cifra = p.proxima_cifra;
  // Folding goes character by character, so a label read from token i opens with the
  // token's folded form; when the token is ASCII and the label is the token alone or goes
  // on after a space, that form is the label's first word. A token that is no label's
  // first word then rules those labels out with one fingerprint, not a lookup each.
  std::optional<bool> sin_primera_palabra;
  const auto sin_primera = [&] {
    if (!sin_primera_palabra) {
      const std::span<const uint64_t> primeras = p.primeras_de_rotulo_de_fecha.huellas;
      const std::string_view w = p.ficha(i);
      sin_primera_palabra =
          todos_los_bytes(w, [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != ' '; }) &&
          !(puede_ser_primera_palabra(p.primeras_de_rotulo_de_fecha, w) &&
            p.primeras_de_fecha.preguntar(
                w, [primeras](std::string_view x) { return es_primera_palabra(primeras, x); }, p.fin_del_texto()));
    }
    return *sin_primera_palabra;
  };
  const auto descartado = [&](size_t t) { return (t - 1 == i || p.texto[p.fichas[i].fin] == ' ') && sin_primera(); };
  // With a space after the token, every label goes on after it or is the token alone: the
  // first word's answer turns them all away before the tokens in reach are counted.
  if (p.texto[p.fichas[i].fin] == ' ' && sin_primera()) return;
  size_t ultima = cifra;
  while (ultima + 1 < p.cuantas() && ultima + 1 <= i + kPalabrasDeRotulo &&
         p.fichas[ultima + 1].inicio <= inicio + kBytesDeRotulo + kHuecoTrasElRotulo)
    ++ultima;
  for (size_t t = ultima; t > i; --t) {
    if (!es_cifra_ascii(static_cast<unsigned char>(p.texto[p.fichas[t].inicio]))) continue;
    const size_t fin = p.fichas[t - 1].fin;
    if (fin - inicio > kBytesDeRotulo) continue;
    // The first word's answer, once known, turns a label away before its gap is read.
    if (descartado(t)) continue;
    const std::string_view hueco = p.hueco_antes(t);
    if (hueco.size() > kHuecoTrasElRotulo || hueco.find('\n') != std::string_view::npos) continue;
    if (!p.rotulos_de_fecha.preguntar(
            p.texto.substr(inicio, fin - inicio),
            [](std::string_view x) { return en_lista(datos::frases_ante_fecha_de, x); }, p.fin_del_texto()))
      continue;
    const FechaNumerica f = es_fecha_numerica(p.texto, p.fichas, t, meses());
    if (f.es_fecha) p.anadir(p.fichas[t].inicio, f.fin, categoria::kFecha);
    return;
  }
}

}  // namespace

// The lengths by first letter of the loose greetings, and of the three cue lists of the
// name rules (role words, forms of address with h, court roles with b), made once.
const LargosPorLetra& largos_de_saludos_sueltos_alemanes() {
  static const LargosPorLetra largos = largos_por_letra(datos::saludos_sueltos_aleman);
  return largos;
}
const LargosPorLetra& largos_de_guias_alemanas() {
  static const LargosPorLetra largos = [] {
    LargosPorLetra l;
    l.anadir(datos::previas_de_nombre_aleman);
    l.anadir(datos::tratamientos_con_h_aleman);
    l.anadir(datos::papeles_con_b_aleman);
    return l;
  }();
  return largos;
}

const LargosPorPar& pares_de_saludos_sueltos_alemanes() { return pares_de_la_lista<datos::saludos_sueltos_aleman>(); }
const LargosPorPar& pares_de_guias_alemanas() {
  static const LargosPorPar pares(
      {&datos::previas_de_nombre_aleman, &datos::tratamientos_con_h_aleman, &datos::papeles_con_b_aleman});
  return pares;
}

const ParesDePliegues& pliegues_de_rotulos_de_fecha_alemanes() {
  static const ParesDePliegues pliegues({}, {&datos::frases_ante_fecha_de});
  return pliegues;
}

const uint8_t* aperturas_de_personas_alemanas() {
  static const std::array<uint8_t, 256> tabla = [] {
    std::array<uint8_t, 256> t{};
    const uint32_t rotulos = datos::frases_ante_fecha_de.iniciales, dias = datos::dias_ante_fecha_de.iniciales;
    for (unsigned b = 0; b < 256; ++b) {
      uint8_t r = 0;
      const char c = static_cast<char>(b);
      const char inicial = a_minuscula_ascii(c);
      if (es_cifra_ascii(c)) continue;  // a number has rules of its own
      if (c == 'i') r |= kAbrePersonaEncargo;
      if (c == 'G') r |= kAbrePersonaCierre;
      if (es_mayuscula_ascii(c)) r |= kAbrePersonaMayuscula;
      if (!es_minuscula_ascii(c)) r |= kAbrePersonaNoMinuscula;
      if (inicial == 'b' || inicial == 'p' || inicial == 'v' || inicial == 'm' || inicial == 'k' || inicial == 'h')
        r |= kAbrePersonaGuia;
      if (b >= 0x80 || (es_letra_ascii(c) && ((rotulos >> ((b | 0x20) - 'a')) & 1u) != 0)) r |= kAbrePersonaRotulo;
      // The weekday list's lookup lets through every first byte but a letter no entry opens with.
      if (!es_letra_ascii(c) || ((dias >> ((b | 0x20) - 'a')) & 1u) != 0) r |= kAbrePersonaDia;
      if (inicial == 'h' || inicial == 'l' || inicial == 'm' || inicial == 's' || inicial == 'g')
        r |= kAbrePersonaSaludo;
      t[b] = r;
    }
    return t;
  }();
  return tabla.data();
}

uint8_t hechos_de_persona_de_la_palabra(const PaseAleman& p, size_t i) {
  const std::string_view w = p.ficha(i);
  if (w.empty()) return 0;
  // A number's rules read the tokens around it, not its bytes.
  if (p.ocr || es_cifra_ascii(static_cast<unsigned char>(w[0]))) return kHechoPersona;
  const auto b = static_cast<unsigned char>(w[0]);
  const uint8_t r = p.aperturas_de_personas[b];
  if (r == 0) return 0;
  // A salutation's name opens with no small letter (P5): the comma after it, which nearly
  // no such word has, is the cheaper test of the rest, and is asked first.
  uint8_t h = (r & kAbrePersonaNoMinuscula) != 0 ? kHechoSaludoConComa : 0;
  // With a space after it, a date label's first word is the word itself (D1): the pairs of
  // the first words' ends, and of their folds with their lengths, turn most words away
  // before the word's fingerprint is made.
  if ((r & kAbrePersonaRotulo) != 0) {
    // The word's shape, when known, says whether it is ASCII without a space (a space is one
    // of its "other" bytes): its bytes are read only when it holds such bytes.
    const bool ascii_sin_espacios =
        p.formas.empty() || (p.formas[i].rasgos & kRasgoOtro) != 0
            ? todos_los_bytes(w, [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != ' '; })
            : (p.formas[i].rasgos & kRasgoNoAscii) == 0;
    const bool primera =
        !ascii_sin_espacios ||
        (puede_ser_primera_palabra(p.primeras_de_rotulo_de_fecha, w) && p.pliegues_de_rotulo_de_fecha->puede_ascii(w) &&
         es_primera_palabra(p.primeras_de_rotulo_de_fecha.huellas, w));
    h |= primera ? kHechoPersona : kHechoRotuloSinEspacio;
  }
  // Every other rule needs the word in a list or written as its rule's mark: a court party
  // (P1), a cue word (P2 to P4), a weekday (D2), a closing (P6), "i.A." or "i.V." (P7), a
  // greeting (P8).
  if ((h & kHechoPersona) == 0 &&
      (((r & kAbrePersonaMayuscula) != 0 && p.con_barra_y_punto && en_lista(datos::partes_de_causa_aleman, w)) ||
       ((r & kAbrePersonaGuia) != 0 && palabra_guia_posible(p, i) && guia_de_alguna_regla(w)) ||
       ((r & kAbrePersonaDia) != 0 && en_lista(datos::dias_ante_fecha_de, w)) ||
       ((r & kAbrePersonaCierre) != 0 && en_lista(datos::cierres_con_g_aleman, w)) ||
       ((r & kAbrePersonaEncargo) != 0 && (w == "i" || w == "i.A" || w == "i.V")) ||
       ((r & kAbrePersonaSaludo) != 0 && w.size() <= 7 && saludo_suelto_posible(p, i) &&
        es_palabra_de_lista_velada(w, datos::saludos_sueltos_aleman))))
    h |= kHechoPersona;
  return h;
}

void personas_y_fechas_en_aleman(PaseAleman& p, size_t i, uint16_t reglas) {
  const std::string_view w = p.ficha(i);
  if (w.empty()) return;
  const auto b = static_cast<unsigned char>(w[0]);
  const auto con = [reglas](uint16_t regla) { return (reglas & regla) != 0; };
  // The rules below that read the word at hand are handed it, cut from the text once. Each
  // one reads the word's first byte before it can append anything, so a rule that byte
  // rules out is not called: a party, a date label, a salutation, a closing or a greeting
  // needs a letter first, a cue word one of its letters, "i.A." a small i, a date of birth a
  // digit.
  // The weekday rule needs "am", two bytes, as the next token, and the particle rule text
  // read by recognition: both are asked here, before a call.
  const bool am_despues = con(kReglaDelDia) && puede_seguir_am(p, i);
  if (es_cifra_ascii(b)) {
    if (am_despues) fecha_tras_dia(p, i);
    if (con(kReglaDelNacimiento) && puede_tener_marca_de_nacimiento(p, i)) fecha_de_nacimiento(p, i, w);
    if (con(kReglaDeLaParticula) && p.ocr) nombre_con_particula_de_ocr(p, i);
    return;
  }
  const char inicial = a_minuscula_ascii(w[0]);
  const bool mayuscula = es_mayuscula_ascii(b), minuscula = es_minuscula_ascii(b);
  if (con(kReglaDeLaCausa) && mayuscula) partes_de_la_causa(p, i);
  if (con(kReglaDeLaGuia)) nombres_tras_palabras_clave(p, i, inicial);
  if (con(kReglaDelRotuloDeFecha) && puede_abrir_rotulo_de_fecha(w)) fecha_tras_rotulo(p, i);
  if (am_despues) fecha_tras_dia(p, i);
  if (con(kReglaDelSaludoConComa) && !minuscula) nombre_del_saludo(p, i);
  if (con(kReglaDelCierre) && b == 'G') firma_tras_cierre(p, i, w);
  if (con(kReglaDelEncargo) && b == 'i') firma_por_encargo(p, i, w);
  if (con(kReglaDelSaludoSuelto)) nombre_tras_saludo_suelto(p, i, w);
  if (con(kReglaDeLaParticula) && p.ocr) nombre_con_particula_de_ocr(p, i);
}

}  // namespace motor
