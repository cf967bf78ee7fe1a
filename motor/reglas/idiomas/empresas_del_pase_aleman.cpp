// The company rules of the German pass (C1 to C6): a name closed by a legal form written
// as an acronym (Müller GmbH), "AG" after a name that a role word announces, a short legal
// form after a designation with a head noun (Müller Maschinenbau GmbH, Sportverein
// Grün-Weiß e.V.), a hyphenated name ending in a company noun (Schmidt-Logistik), a
// company-type noun (Robert Bosch Stiftung) and the other legal forms (Weber KG after
// "GmbH & Co.", UG (haftungsbeschränkt), eingetragene Genossenschaft).
#include <algorithm>
#include <array>
#include <iterator>

#include "motor/comun/utf8.h"
#include "motor/datos/codigos_de_categoria.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/reglas/idiomas/formas_juridicas_abreviadas.h"
#include "motor/reglas/idiomas/pruebas_del_pase_aleman.h"
#include "motor/reglas/idiomas/reglas_del_pase_aleman.h"
#include "motor/texto/huellas.h"
#include "motor/texto/largos_por_letra.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

bool vacia(std::string_view w) noexcept { return en_lista(datos::vacias_de_empresa_aleman, w); }   // G1
bool previa(std::string_view w) noexcept { return en_lista(datos::previas_de_nombre_aleman, w); }  // G2

// A word that stands before a company name in German without opening it: a heading or
// document word (Rechnung, Auftrag), a form of address, a month, a role word.
bool no_abre_empresa(std::string_view w) noexcept {
  for (const ListaVelada* l : {&datos::previas_de_empresa_aleman, &datos::paradas_de_empresa_aleman_documentos,
                               &datos::paradas_de_empresa_aleman_saludos, &datos::paradas_de_empresa_aleman_fechas,
                               &datos::paradas_de_empresa_aleman_cargos})
    if (en_lista(*l, w)) return true;
  return false;
}

// The three questions above, asked through the pass's memory of the last words.
enum PreguntaAnteEmpresa : uint8_t { kVacia = 1, kPrevia = 2, kNoAbre = 4 };

// The word's entry in the pass's memory, a fresh one when it is not there.
MemoriaAnteEmpresa::Entrada& entrada_ante_empresa(PaseAleman& p, std::string_view w) {
  MemoriaAnteEmpresa& m = p.ante_empresa;
  for (MemoriaAnteEmpresa::Entrada& x : m.entradas)
    if (x.usada && x.palabra == w) return x;
  MemoriaAnteEmpresa::Entrada& e = m.entradas[m.siguiente];
  m.siguiente = (m.siguiente + 1) % std::size(m.entradas);
  e.palabra.assign(w);
  e.usada = true;
  e.sabidas = 0;
  e.si = 0;
  return e;
}

void responder_ante_empresa(MemoriaAnteEmpresa::Entrada& e, std::string_view w, uint8_t pregunta) {
  if ((e.sabidas & pregunta) != 0) return;
  const bool si = pregunta == kVacia ? vacia(w) : pregunta == kPrevia ? previa(w) : no_abre_empresa(w);
  e.sabidas |= pregunta;
  if (si) e.si |= pregunta;
}

bool ante_empresa(PaseAleman& p, std::string_view w, uint8_t pregunta) {
  MemoriaAnteEmpresa::Entrada& e = entrada_ante_empresa(p, w);
  responder_ante_empresa(e, w, pregunta);
  return (e.si & pregunta) != 0;
}

// The answers of all three questions, as their bits, with one look in the memory.
uint8_t todas_ante_empresa(PaseAleman& p, std::string_view w) {
  MemoriaAnteEmpresa::Entrada& e = entrada_ante_empresa(p, w);
  for (const uint8_t pregunta : {kVacia, kPrevia, kNoAbre}) responder_ante_empresa(e, w, pregunta);
  return e.si;
}
bool vacia(PaseAleman& p, std::string_view w) { return ante_empresa(p, w, kVacia); }
bool previa(PaseAleman& p, std::string_view w) { return ante_empresa(p, w, kPrevia); }
bool no_abre_empresa(PaseAleman& p, std::string_view w) { return ante_empresa(p, w, kNoAbre); }

std::string_view sin_espacios(std::string_view h) noexcept {
  while (!h.empty() && h.front() == ' ') h.remove_prefix(1);
  while (!h.empty() && h.back() == ' ') h.remove_suffix(1);
  return h;
}

// Whether the word's short form may be an entry: a word that opens with an ASCII letter
// keeps it first, so that letter must open some entry.
bool puede_ser_de_la_lista(const ListaVelada& lista, std::string_view w) noexcept {
  const auto b = static_cast<unsigned char>(w[0]);
  return !es_letra_ascii(b) || ((lista.iniciales >> ((b | 0x20) - 'a')) & 1u);
}

// Every form of the further list is written as an abbreviation: a dot, or a capital past
// the first letter (KG, GbR, e.K., eG, PartG); a capitalised noun is none.
bool escrita_como_sigla(std::string_view w) noexcept {
  for (size_t k = 0; k < w.size(); ++k)
    if (w[k] == '.' || (k > 0 && es_mayuscula_ascii(static_cast<unsigned char>(w[k])))) return true;
  return false;
}

bool es_letra_o_marca(char32_t c) noexcept { return es_letra_ascii(c) || es_letra(c) || es_marca(c); }

// Where the name of a company span ends at e begins: past the tokens an address already
// covers (up to the head h), then back to the start of an organisation found earlier that
// reaches into it. Appends the span unless the address took every token before h and the
// rule needs a name before its head.
void terminar_empresa(PaseAleman& p, size_t s, size_t h, size_t e, bool nombre_antes_de_la_cabeza) {
  while (s < h && p.vistos.direccion_sobre(p.tramos, p.fichas[s].inicio)) ++s;
  if (s == h && nombre_antes_de_la_cabeza) return;
  const uint64_t b = p.vistos.inicio_de_organizacion_que_entra(p.tramos, p.fichas[s].inicio, e);
  p.anadir(b, e, categoria::kOrganizacion);
}

// ---- C1 ----

constexpr std::array<FormaJuridicaAbreviada, 3> kSiglas = {{
    {"GMBH", ReglaDeForma::NoTodaEnMinusculas, false},
    {"OHG", ReglaDeForma::NoTodaEnMinusculas, false},
    {"KGAA", ReglaDeForma::NoTodaEnMinusculas, false},
}};

// Whether the word may be one of the acronyms: `forma_juridica_abreviada` reads a word
// opening with an ASCII letter, which is then its first letter, so that letter must open
// one of them. Nearly no word passes, and the call is skipped for the others.
// The acronyms' first letters are ASCII letters, lowered into one bit each once.
constexpr uint32_t kInicialesDeSiglas = [] {
  uint32_t m = 0;
  for (const FormaJuridicaAbreviada& f : kSiglas) m |= 1u << (a_minuscula_ascii(f.letras[0]) - 'a');
  return m;
}();

// The same for the first two letters: `forma_juridica_abreviada` compares the word's ASCII
// letters alone, in either case, so its second one must be the second of an acronym with its
// first letter (G.m.b.H. and GmbH give "gmbh"). A word with fewer letters is left to it.
bool puede_ser_sigla(std::string_view w) noexcept {
  const unsigned letra = static_cast<unsigned char>(a_minuscula_ascii(w[0])) - unsigned{'a'};
  if (letra >= 26 || ((kInicialesDeSiglas >> letra) & 1u) == 0) return false;
  size_t q = 1;
  while (q < w.size() && !es_letra_ascii(static_cast<unsigned char>(w[q]))) ++q;
  if (q == w.size()) return true;
  const char segunda = a_minuscula_ascii(w[q]);
  for (const FormaJuridicaAbreviada& f : kSiglas)
    if (a_minuscula_ascii(f.letras[0]) == a_minuscula_ascii(w[0]) && a_minuscula_ascii(f.letras[1]) == segunda)
      return true;
  return false;
}

// The span an acronym closed, trimmed of the words before the name. Out of line: few words
// get here, and the walk would weigh on the test every word makes.
[[gnu::noinline]] void recortar_sigla_societaria(PaseAleman& p, size_t i) {
  Tramo& t = p.tramos.back();
  size_t j = i;
  while (j > 0 && p.fichas[j - 1].inicio >= t.inicio) --j;
  if (j == i) return;
  // The walks below ask the span's words their lists again and again: each word is looked
  // up in the pass's memory once.
  uint8_t respuestas[4];
  bool leidas[std::size(respuestas)] = {};
  const auto de = [&](size_t k) -> uint8_t {
    const size_t r = k - j;
    if (r >= std::size(respuestas)) return todas_ante_empresa(p, p.ficha(k));
    if (!leidas[r]) {
      respuestas[r] = todas_ante_empresa(p, p.ficha(k));
      leidas[r] = true;
    }
    return respuestas[r];
  };
  const auto es_vacia = [&](size_t k) { return (de(k) & kVacia) != 0; };
  bool todas_vacias = true;
  for (size_t k = j; k < i && todas_vacias; ++k) todas_vacias = es_vacia(k);
  if (todas_vacias) {
    p.tramos.pop_back();
    return;
  }
  // German writes its nouns with a capital, so the walk before the acronym also takes the
  // noun and the preposition a sentence puts before a name ("Auftrag an Müller GmbH"): a
  // word that opens no company name, and a small article or preposition, are trimmed too.
  const auto no_abre = [&](size_t k) { return (de(k) & (kPrevia | kNoAbre)) != 0; };
  size_t k = j;
  while (k < i - 1 && (no_abre(k) || (es_vacia(k) && (no_abre(k + 1) || todo_minusculas(p.ficha(k)))))) ++k;
  // A name of two surnames joined by "&" (Müller & Söhne GmbH, Schmidt & Partner GmbH) is
  // one company: the walk stops at the "&", so the surname before it is taken in here.
  if (k == j && k > 0 && sin_espacios(p.hueco_antes(k)) == "&") {
    const std::string_view antes = p.ficha(k - 1);
    if (es_palabra_capitalizada(antes) && !vacia(p, antes) && !previa(p, antes) && !no_abre_empresa(p, antes)) --k;
  }
  t.inicio = p.fichas[k].inicio;
}

void sigla_societaria(PaseAleman& p, size_t i, std::string_view w) {
  if (!puede_ser_sigla(w)) return;
  const size_t antes = p.tramos.size();
  forma_juridica_abreviada(p.texto, p.fichas, i, kSiglas, 3, p.tramos);
  if (p.tramos.size() != antes + 1 || i == 0) return;
  recortar_sigla_societaria(p, i);
}

// ---- C2 ----

bool nombre_ante_ag(PaseAleman& p, size_t k, bool sin_vacias) {
  const std::string_view w = p.ficha(k);
  return es_palabra_capitalizada(w) && !previa(p, w) && (!sin_vacias || !vacia(p, w));
}

void ag_tras_nombre(PaseAleman& p, size_t i, std::string_view w) {
  if (i < 3 || w != "AG") return;
  if (!uno_o_dos_espacios(p.hueco_antes(i)) || !nombre_ante_ag(p, i - 1, true)) return;
  size_t k = i - 1;
  if (uno_o_dos_espacios(p.hueco_antes(i - 1)) && nombre_ante_ag(p, i - 2, true)) {
    k = i - 2;
    if (uno_o_dos_espacios(p.hueco_antes(i - 2)) && nombre_ante_ag(p, i - 3, false) && !vacia(p, p.ficha(i - 3)))
      k = i - 3;
  }
  if (k < 2 || !uno_o_dos_espacios(p.hueco_antes(k)) || !uno_o_dos_espacios(p.hueco_antes(k - 1))) return;
  if (!previa(p, p.ficha(k - 1)) || !vacia(p, p.ficha(k - 2))) return;
  p.anadir(p.fichas[k].inicio, p.fichas[i].fin, categoria::kOrganizacion);
}

// ---- C3 ----

bool termina_en_cabeza(std::string_view plegada) noexcept {
  return alguna_entrada_al_final(datos::cabezas_de_empresa_aleman, plegada);
}
bool es_cabeza_sola(std::string_view plegada) noexcept {
  return buscar_en_lista_velada(datos::cabezas_de_empresa_aleman, plegada).has_value();
}

// Both answers for a capitalised word, through the pass's memory of the last words.
const MemoriaDeCabezas::Entrada& cabeza_de(PaseAleman& p, std::string_view w) {
  MemoriaDeCabezas& m = p.cabezas;
  for (const MemoriaDeCabezas::Entrada& e : m.entradas)
    if (e.usada && e.palabra == w) return e;
  MemoriaDeCabezas::Entrada& e = m.entradas[m.siguiente];
  m.siguiente = (m.siguiente + 1) % std::size(m.entradas);
  e.palabra.assign(w);
  e.usada = true;
  const std::string plegada = palabra_plegada_aleman(w);
  e.termina = termina_en_cabeza(plegada);
  e.sola = e.termina && es_cabeza_sola(plegada);
  return e;
}

// Capital first, then letters, digits and hyphens only.
bool palabra_de_nombre(std::string_view w) noexcept {
  if (!mayuscula_inicial(w)) return false;
  for (size_t q = 0; q < w.size();) {
    const char32_t c = leer_caracter(w, q, &q);
    if (!es_letra_o_marca(c) && !es_cifra_ascii(c) && !es_digito(c) && c != U'-') return false;
  }
  return true;
}

// An inflected adjective in small letters: four characters at least, ending in e, m, n, r or s.
bool adjetivo_flexionado(std::string_view w) noexcept {
  if (!todo_minusculas(w) || contar_caracteres(w) < 4) return false;
  const char u = w.back();
  return u == 'e' || u == 'm' || u == 'n' || u == 'r' || u == 's';
}

bool seguidora_en_minusculas(const PaseAleman& p, size_t k) {
  const std::string_view w = p.ficha(k);
  return en_lista(datos::seguidoras_de_cabeza_aleman, w) && todo_minusculas(w);
}

// Whether some short form after a head opens with a digit, asked of the list once: the
// short form of a word that opens with a digit opens with that digit, so when none does,
// the numbers of a text are turned away before their short form is made and looked up.
bool alguna_forma_corta_abre_con_cifra() {
  static const bool alguna = alguna_entrada_velada(datos::formas_cortas_tras_cabeza_aleman, [](std::string_view e) {
    return !e.empty() && es_cifra_ascii(static_cast<unsigned char>(e[0]));
  });
  return alguna;
}

void forma_tras_cabeza(PaseAleman& p, size_t i, std::string_view w) {
  std::string_view clave;
  FormaCorta corta_de_la_forma;
  size_t c = 0;
  bool corta = false;
  if (w.size() >= 2 && w.size() <= 6 && puede_ser_de_la_lista(datos::formas_cortas_tras_cabeza_aleman, w) &&
      tiene_byte_fuera_de_minusculas(w)) {
    if (es_cifra_ascii(static_cast<unsigned char>(w[0])) && !alguna_forma_corta_abre_con_cifra()) return;
    // The answer depends on the word's bytes alone, and a text names its companies and
    // people again and again: the pass keeps it for the last words asked.
    const bool de_la_lista = p.formas_tras_cabeza.preguntar(
        w,
        [](std::string_view x) {
          return buscar_en_lista_velada(datos::formas_cortas_tras_cabeza_aleman, forma_corta(x).vista()).has_value();
        },
        p.fin_del_texto());
    if (!de_la_lista) return;
    corta_de_la_forma = forma_corta(w);
    clave = corta_de_la_forma.vista();
    if (clave == "ev" && w.find('.') == std::string_view::npos) return;
    if (i == 0 || !unida_a_la_anterior(p, i)) return;
    c = i - 1;
    corta = true;
  } else if (w == "Haftung") {
    if (i < 3 || p.ficha(i - 2) != "mit" || !en_lista(datos::palabras_de_haftung_aleman, p.ficha(i - 1))) return;
    if (!unida_a_la_anterior(p, i) || !unida_a_la_anterior(p, i - 1) || !unida_a_la_anterior(p, i - 2)) return;
    c = i - 3;
  } else {
    return;
  }
  bool nombre_pasado = false;
  size_t k = c;
  for (size_t paso = 0;; ++paso) {
    const std::string_view t = p.ficha(k);
    if (mayuscula_inicial(t)) {
      const MemoriaDeCabezas::Entrada& cabeza = cabeza_de(p, t);
      if (cabeza.termina) {
        const size_t s = inicio_de_empresa_alemana(p.texto, p.fichas, k, p.union_de_empresa);
        if (k < c) {
          const bool sigue = seguidora_en_minusculas(p, k + 1);
          const bool vale = clave.size() == 2   ? sigue || clave == "ev"
                            : clave.size() == 4 ? sigue && clave != "gmbh"
                            : clave.size() == 5 ? sigue && clave != "ggmbh"
                                                : sigue;
          if (!vale) return;
        }
        if (s == k && !nombre_pasado && cabeza.sola) return;
        size_t e = p.fichas[i].fin;
        if (corta && w.find('.') != std::string_view::npos && e < p.texto.size() && p.texto[e] == '.') ++e;
        terminar_empresa(p, s, k, e, false);
        return;
      }
    }
    const bool enlace = en_lista(datos::enlaces_en_minusculas_de_empresa_aleman, t) && todo_minusculas(t);
    const bool nombre = palabra_de_nombre(t);
    if (k == c) {
      if (enlace || !nombre) return;
      nombre_pasado = true;
    } else if (!adjetivo_flexionado(t) && !enlace) {
      if (!nombre) return;
      nombre_pasado = true;
    }
    if (k == 0 || paso > 7 || !unida_a_la_anterior(p, k)) return;
    --k;
  }
}

// ---- C4 ----

bool pieza_de_nombre_con_guion(std::string_view pieza) noexcept {
  if (pieza.empty() || !mayuscula_inicial(pieza)) return false;
  size_t letras = 0;
  for (size_t q = 0; q < pieza.size();) {
    const char32_t c = leer_caracter(pieza, q, &q);
    if (es_marca(c)) continue;
    if (!es_letra_ascii(c) && !es_letra(c)) return false;
    ++letras;
  }
  return letras >= 3 && !palabra_en_tabla(datos::huellas_de_piezas_comunes_aleman, pieza) &&
         !palabra_en_tabla(datos::huellas_que_no_abren_nombre_aleman, pieza) && !termina_en_terminacion_fija(pieza);
}

void nombre_con_guion(PaseAleman& p, size_t i) {
  const std::string_view w = p.ficha(i);
  const size_t guion = w.find('-');
  if (guion == std::string_view::npos || guion == 0) return;
  const std::string_view resto = w.substr(guion + 1);
  if (!mayuscula_inicial(resto) || !en_lista(datos::finales_con_guion_de_empresa_aleman, resto)) return;
  for (size_t a = 0; a <= w.size();) {
    size_t b = w.find('-', a);
    if (b == std::string_view::npos) b = w.size();
    if (!pieza_de_nombre_con_guion(w.substr(a, b - a))) return;
    a = b + 1;
  }
  p.anadir(p.fichas[i].inicio, p.fichas[i].fin, categoria::kOrganizacion);
}

// ---- C5 and C6 ----

// The legal-form ending of C5 and C6: the name before the head h (joined to it), the span
// up to the last token a, with the closing bracket of "UG (...)" or the full stop of a
// dotted form.
void final_de_forma(PaseAleman& p, size_t i, size_t h, size_t a) {
  if (h == 0 || !unida_a_la_anterior(p, h)) return;
  const size_t s = inicio_de_empresa_alemana(p.texto, p.fichas, h, p.union_de_empresa);
  if (s == h) return;
  size_t e = p.fichas[a].fin;
  const std::string_view w = p.ficha(i);
  if (w == "UG" && e < p.texto.size() && p.texto[e] == ')')
    ++e;
  else if (w.find('.') != std::string_view::npos && e < p.texto.size() && p.texto[e] == '.')
    ++e;
  terminar_empresa(p, s, h, e, true);
}

void tipo_de_sociedad(PaseAleman& p, size_t i) {
  const size_t n = p.cuantas();
  size_t a = i;
  if (i + 2 < n && p.ficha(i + 1) == "auf" && en_lista(datos::complementos_de_forma_aleman, p.ficha(i + 2)) &&
      unida_a_la_anterior(p, i + 2))
    a = i + 2;
  else if (i + 1 < n && (p.ficha(i + 1) == "mbB" || p.ficha(i + 1) == "mbH") && unida_a_la_anterior(p, i + 1))
    a = i + 1;
  final_de_forma(p, i, i, a);
}

void forma_de_sociedad_personal(PaseAleman& p, size_t i) {
  if (i < 3 || p.ficha(i - 1) != "Co" || p.hueco_antes(i - 1).find('&') == std::string_view::npos) return;
  const FormaCorta f = forma_corta(p.ficha(i - 2));
  if (f == "ag" || f == "se" || f == "ug" || f == "ltd" || f == "gmbh") final_de_forma(p, i, i - 2, i);
}

void comprobar_forma(PaseAleman& p, size_t i) {
  const FormaCorta f = forma_corta(p.ficha(i));
  if (f == "kg" || f == "kgaa")
    forma_de_sociedad_personal(p, i);
  else
    final_de_forma(p, i, i, i);
}

// Whether some form of the further list holds a digit, learnt once per process.
bool alguna_otra_forma_con_cifra() {
  static const bool alguna = alguna_entrada_con_cifra(datos::otras_formas_juridicas_aleman);
  return alguna;
}

// REQUIRES: `w` is token i.
void comprobar_lista(PaseAleman& p, size_t i, std::string_view w) {
  // A digit of the word stays in its short form: a word with one, as an IBAN's first group
  // or a code of letters and digits, is looked up in vain when no form holds a digit. The
  // token's shape tells without reading the word.
  if (const FormaDePalabra* f = p.forma(i); f != nullptr && forma_con_cifra(*f) && !alguna_otra_forma_con_cifra())
    return;
  if (!puede_ser_de_la_lista(datos::otras_formas_juridicas_aleman, w) || !escrita_como_sigla(w)) return;
  // The short form keeps an ASCII letter or digit at either end of the word as its own end,
  // lowered: the pair of the word's ends turns most abbreviations away before it is made.
  static const ParesDeRotulos pares(datos::otras_formas_juridicas_aleman);
  if (!pares.puede(w) || !buscar_en_lista_velada(datos::otras_formas_juridicas_aleman, forma_corta(w).vista())) return;
  comprobar_forma(p, i);
}

void cooperativa(PaseAleman& p, size_t i) {
  if (p.hueco_antes(i).find('\n') == std::string_view::npos)
    comprobar_forma(p, i);
  else
    comprobar_lista(p, i, p.ficha(i));
}

void forma_por_largo(PaseAleman& p, size_t i, std::string_view w) {
  const size_t n = p.cuantas();
  switch (w.size()) {
    case 2:
      if (w == "UG" && i + 1 < n && p.texto.substr(p.fichas[i].fin, 2) == " (" &&
          en_lista(datos::complementos_de_forma_aleman, p.ficha(i + 1)))
        final_de_forma(p, i, i, i + 1);
      else if (w == "eG" && i > 0)
        cooperativa(p, i);
      else
        comprobar_lista(p, i, w);
      return;
    case 3:
      if (w == "e.G" && i > 0)
        cooperativa(p, i);
      else
        comprobar_lista(p, i, w);
      return;
    case 14:
      if (w == "Genossenschaft" && i >= 2 && p.ficha(i - 1) == "eingetragene" && unida_a_la_anterior(p, i))
        final_de_forma(p, i, i - 1, i);
      return;
    case 15:
      if (w == "Gegenseitigkeit" && i >= 3 && p.ficha(i - 1) == "auf" && unida_a_la_anterior(p, i) &&
          unida_a_la_anterior(p, i - 1) && mayuscula_inicial(p.ficha(i - 2))) {
        const std::string verein = palabra_plegada_aleman(p.ficha(i - 2));
        if (verein.size() >= 6 && verein.ends_with("verein")) final_de_forma(p, i, i - 2, i);
      }
      return;
    default:
      if (w.size() >= 4 && w.size() <= 10) comprobar_lista(p, i, w);
  }
}

}  // namespace

namespace {

// `std::upper_bound` over a range sorted by key, searched from its end: the spans the pass
// asks about and appends lie at or near the end of the text read so far, so the steps back
// double from the end instead of halving the whole range.
template <class Par, class Clave>
typename std::vector<Par>::const_iterator primera_mayor_desde_el_final(const std::vector<Par>& v, uint64_t x,
                                                                       Clave clave) {
  size_t alto = v.size();  // every element from alto on is greater than x
  size_t paso = 1;
  while (alto > 0 && clave(v[alto - 1]) > x) {
    const size_t bajo = alto > paso ? alto - paso : 0;
    if (clave(v[bajo]) <= x) {
      const auto en = std::upper_bound(v.begin() + static_cast<std::ptrdiff_t>(bajo + 1),
                                       v.begin() + static_cast<std::ptrdiff_t>(alto - 1), x,
                                       [&](uint64_t valor, const Par& e) { return valor < clave(e); });
      return en;
    }
    alto = bajo;
    paso *= 2;
  }
  return v.begin() + static_cast<std::ptrdiff_t>(alto);
}

uint64_t primero_de(const std::pair<uint64_t, uint64_t>& e) noexcept { return e.first; }

}  // namespace

void TramosDeEmpresas::Grupo::poner(const Tramo& t) {
  if (t.categoria == categoria::kDireccion) {
    // In its place by start, after those of the same start; the largest ends are redone
    // from there on.
    const auto en = direcciones.begin() + (primera_mayor_desde_el_final(direcciones, t.inicio, primero_de) -
                                           direcciones.cbegin());
    const size_t k = static_cast<size_t>(en - direcciones.begin());
    direcciones.insert(en, {t.inicio, t.fin});
    fin_mayor.resize(direcciones.size());
    for (size_t q = k; q < direcciones.size(); ++q)
      fin_mayor[q] = std::max(direcciones[q].second, q > 0 ? fin_mayor[q - 1] : 0);
  } else if (t.categoria == categoria::kOrganizacion) {
    const auto en = organizaciones.begin() + (primera_mayor_desde_el_final(organizaciones, t.fin, primero_de) -
                                              organizaciones.cbegin());
    organizaciones.insert(en, {t.fin, t.inicio});
  }
}

void TramosDeEmpresas::Grupo::guardar(const Tramo& t) {
  if (t.categoria == categoria::kDireccion)
    direcciones.emplace_back(t.inicio, t.fin);
  else if (t.categoria == categoria::kOrganizacion)
    organizaciones.emplace_back(t.fin, t.inicio);
}

void TramosDeEmpresas::Grupo::ordenar() {
  std::sort(direcciones.begin(), direcciones.end());
  std::sort(organizaciones.begin(), organizaciones.end());
  fin_mayor.resize(direcciones.size());
  for (size_t q = 0; q < direcciones.size(); ++q)
    fin_mayor[q] = std::max(direcciones[q].second, q > 0 ? fin_mayor[q - 1] : 0);
}

bool TramosDeEmpresas::Grupo::direccion_sobre(uint64_t x) const {
  // The addresses that start at or before x; one of them holds x when the largest end among
  // them is past it.
  const auto tras = primera_mayor_desde_el_final(direcciones, x, primero_de);
  return tras != direcciones.begin() && fin_mayor[static_cast<size_t>(tras - direcciones.begin()) - 1] > x;
}

uint64_t TramosDeEmpresas::Grupo::inicio_de_organizacion_que_entra(uint64_t desde, uint64_t fin) const {
  uint64_t b = desde;
  if (fin <= desde) return b;
  // Only the organisations ending inside the name, a few at most.
  auto k = primera_mayor_desde_el_final(organizaciones, desde, primero_de);
  for (; k != organizaciones.end() && k->first <= fin; ++k) b = std::min(b, k->second);
  return b;
}

void TramosDeEmpresas::al_dia(const std::vector<Tramo>& tramos) {
  if (tramos.size() < leidos_) {
    // The list lost spans this index holds: it starts again from the list as it is.
    *this = TramosDeEmpresas{};
  }
  if (!con_previos_) {
    for (const Tramo& t : tramos) previos_.guardar(t);
    previos_.ordenar();
    con_previos_ = true;
  } else {
    for (size_t k = leidos_; k < tramos.size(); ++k) nuevos_.poner(tramos[k]);
  }
  leidos_ = tramos.size();
}

bool TramosDeEmpresas::direccion_sobre(const std::vector<Tramo>& tramos, uint64_t x) {
  al_dia(tramos);
  return previos_.direccion_sobre(x) || nuevos_.direccion_sobre(x);
}

uint64_t TramosDeEmpresas::inicio_de_organizacion_que_entra(const std::vector<Tramo>& tramos, uint64_t desde,
                                                           uint64_t fin) {
  al_dia(tramos);
  return std::min(previos_.inicio_de_organizacion_que_entra(desde, fin),
                  nuevos_.inicio_de_organizacion_que_entra(desde, fin));
}

const LargosPorPar& pares_de_empresa_alemanes() {
  static const LargosPorPar pares = [] {
    LargosPorPar t({&datos::formas_cortas_tras_cabeza_aleman, &datos::tipos_de_sociedad_aleman,
                    &datos::otras_formas_juridicas_aleman});
    // C1's acronyms, C2's "AG", C3's "Haftung", and the forms C6 reads by their length.
    for (const FormaJuridicaAbreviada& f : kSiglas) t.anadir(f.letras);
    for (const std::string_view w : {"ag", "haftung", "ug", "eg", "genossenschaft", "gegenseitigkeit"}) t.anadir(w);
    return t;
  }();
  return pares;
}

bool alguna_forma_corta_aleman_abre_con_cifra() { return alguna_forma_corta_abre_con_cifra(); }
bool cifra_puede_abrir_empresa_alemana() { return alguna_forma_corta_abre_con_cifra() || alguna_otra_forma_con_cifra(); }

const uint64_t* largos_de_empresa_por_letra() {
  // Letters a to z for any word, then again for a word of ASCII letters and digits alone,
  // whose short form and fold are its bytes lowered: it is an entry of a list only with the
  // length and first letter of one (`LargosPorLetra`).
  static const std::array<uint64_t, 52> tabla = [] {
    std::array<uint64_t, 52> t{};
    // Lengths `desde` to `hasta` (63 standing for 63 and more) for every letter of the set;
    // in the second half only those of `solo_en` when one is given.
    const auto poner = [&t](uint32_t letras, size_t desde, size_t hasta, const LargosPorLetra* solo_en = nullptr) {
      for (size_t letra = 0; letra < 26; ++letra)
        if (((letras >> letra) & 1u) != 0)
          for (size_t n = desde; n <= hasta && n <= 63; ++n) {
            t[letra] |= uint64_t{1} << n;
            if (solo_en == nullptr || ((solo_en->largos[letra] >> n) & 1u) != 0) t[26 + letra] |= uint64_t{1} << n;
          }
    };
    const auto letra = [](char c) { return uint32_t{1} << (c - 'a'); };
    const LargosPorLetra cortas = largos_por_letra(datos::formas_cortas_tras_cabeza_aleman);
    const LargosPorLetra tipos = largos_por_letra(datos::tipos_de_sociedad_aleman);
    const LargosPorLetra otras = largos_por_letra(datos::otras_formas_juridicas_aleman);
    poner(kInicialesDeSiglas, 1, 63);  // C1: the acronyms, at any length
    poner(letra('a'), 2, 2);          // C2: "AG"
    // C3: a short form after a head noun, from two to six bytes, and "Haftung".
    poner(datos::formas_cortas_tras_cabeza_aleman.iniciales, 2, 6, &cortas);
    poner(letra('h'), 7, 7);
    // The company types, from the shortest on, as their lookup asks first.
    poner(datos::tipos_de_sociedad_aleman.iniciales, datos::tipos_de_sociedad_aleman.mas_corta, 63, &tipos);
    // The forms by length: "UG", "eG", "e.G", the further list from two to ten bytes,
    // "Genossenschaft" and "Gegenseitigkeit".
    poner(letra('u'), 2, 2);
    poner(letra('e'), 2, 3);
    poner(datos::otras_formas_juridicas_aleman.iniciales, 2, 10, &otras);
    poner(letra('g'), 14, 15);
    return t;
  }();
  return tabla.data();
}

void empresas_en_aleman(PaseAleman& p, size_t i) {
  // Every rule below starts at a token holding a capital, a dot or a hyphen, or at one of
  // a few exact words; a word in small letters only leaves here.
  // A word of digits alone has no capital, dot or hyphen and is no exact word of a rule: only
  // the short form after a head noun may read it, and only when some short form opens with a
  // digit. The token's shape answers both without reading the word.
  const FormaDePalabra* f = p.forma(i);
  if (f != nullptr && !forma_que_puede_abrir_empresa(p, *f)) return;
  const std::string_view w = p.ficha(i);
  if (f == nullptr) {
    if (w.empty() || !tiene_byte_fuera_de_minusculas(w)) return;
    if (todos_los_bytes(w, [](char c) { return es_cifra_ascii(static_cast<unsigned char>(c)); }) &&
        !alguna_forma_corta_abre_con_cifra())
      return;
  }
  // The rules that read the word at hand are handed it, cut from the text once.
  sigla_societaria(p, i, w);
  ag_tras_nombre(p, i, w);
  forma_tras_cabeza(p, i, w);
  // The token's shape says whether it holds a hyphen without reading it again.
  if (f != nullptr ? (f->rasgos & kRasgoGuion) != 0 : w.find('-') != std::string_view::npos) nombre_con_guion(p, i);
  // A word shorter than every company type is none; one its shape tells is ASCII is one
  // only with the length and first two letters of one.
  const auto tipo_posible = [&] {
    if (w.size() < datos::tipos_de_sociedad_aleman.mas_corta) return false;
    return f == nullptr || (f->rasgos & kRasgoNoAscii) != 0 || w.size() < 2 ||
           pares_de_la_lista<datos::tipos_de_sociedad_aleman>().posible(w[0], w[1], w.size());
  };
  if (mayuscula_inicial(w) && puede_ser_de_la_lista(datos::tipos_de_sociedad_aleman, w) && tipo_posible() &&
      en_lista(datos::tipos_de_sociedad_aleman, w))
    tipo_de_sociedad(p, i);
  else
    forma_por_largo(p, i, w);
}

}  // namespace motor
