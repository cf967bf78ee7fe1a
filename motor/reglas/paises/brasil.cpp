#include "motor/reglas/paises/brasil.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/reglas/paises/comprobaciones_de_brasil.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/piezas_latinoamericanas.h"
#include "motor/reglas/paises/respuestas_de_las_filas.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

using paises::cnpj_valido;
using paises::cpf_valido;
using paises::pis_valido;
using pasada::empujar;


std::string_view palabra_de(const PasadaDeLasReglas& p, size_t i) { return pasada::palabra_en(p, i); }

void empujar_palabra(PasadaDeLasReglas& p, size_t i, uint8_t categoria, uint8_t confianza) {
  empujar(p, p.palabras[i].inicio, p.palabras[i].fin, categoria, confianza);
}

// `forma` written with '9' for a digit and any other byte for itself.
bool con_forma(std::string_view w, std::string_view forma) noexcept {
  if (w.size() != forma.size()) return false;
  for (size_t k = 0; k < w.size(); ++k)
    if (forma[k] == '9' ? !es_cifra_ascii(w[k]) : w[k] != forma[k]) return false;
  return true;
}

std::string sin_separadores(std::string_view w) {
  std::string s;
  for (const char c : w)
    if (c != '.' && c != '-' && c != '/') s += c;
  return s;
}

// A word of the list among the four before word i on its line.
bool palabra_plegada_antes(const PasadaDeLasReglas& p, size_t i, const ListaVelada& lista) {
  return palabra_clave_antes(p.texto, p.palabras, i, lista);
}

// `latam::abre_con_cifra`, read in place: most numbers of a run of groups ask it of the
// group before them, and their walk then ends there.
[[gnu::always_inline]] inline bool abre_con_cifra(const PasadaDeLasReglas& p, size_t j) noexcept {
  const TramoDePalabra& w = p.palabras[j];
  return w.fin > w.inicio && es_cifra_ascii(p.texto[w.inicio]);
}

// What `token_en_lista_plegada` answers for word j of the run: a short word of plain ASCII
// folds to its lower case, so one whose first two bytes open no entry of the list at its
// length is turned away by its shape before it is folded and looked up.
template <const ListaVelada& lista>
bool fuera_de_la_lista_por_su_par(const PasadaDeLasReglas& p, size_t j) {
  if (p.formas.size() != p.palabras.size() || (p.formas[j].rasgos & kRasgoNoAscii) != 0) return false;
  const TramoDePalabra w = p.palabras[j];
  const size_t largo = w.fin - w.inicio;
  return largo >= 2 && largo < 32 &&
         !pares_de_la_lista<lista>().posible_en(
             LargosPorPar::par_sin_caja(static_cast<unsigned char>(p.texto[w.inicio]),
                                        static_cast<unsigned char>(p.texto[w.inicio + 1])),
             LargosPorPar::bit_de_largo(largo));
}
template <const ListaVelada& lista>
bool token_en_lista_de_la_pasada(const PasadaDeLasReglas& p, size_t j) {
  return !fuera_de_la_lista_por_su_par<lista>(p, j) && token_en_lista_plegada(p.texto, p.palabras, j, lista);
}

// Whether the walk back from word a-1 over the block's small words
// (`palabra_clave_antes_con_relleno_por`) may reach a word `puede_ser_clave` lets by: the first
// word that, as its length and first two bytes tell, is no small word of the walk ends it. The
// line feeds are not read, as they only end the walk sooner.
// Out of line, as most walks are told apart on the word just before, in line.
template <typename PuedeSerClave>
[[gnu::noinline]] bool clave_brasilena_posible(const PasadaDeLasReglas& p, size_t a, PuedeSerClave&& puede_ser_clave) {
  const size_t inferior = a < kFichasConRelleno ? 0 : a - kFichasConRelleno;
  for (size_t j = a; j-- > inferior;) {
    if (puede_ser_clave(j)) return true;
    if (fuera_de_la_lista_por_su_par<datos::saltos_de_contexto_brasil>(p, j)) return false;
  }
  return false;
}

// Whether the walk below is sure to end with no keyword: no word it may reach is the list's,
// as their lengths and first two bytes tell ("Ref No." before a number), or there is no word
// before. Asked before the kept answers, whose key reads the line's bytes before the word.
template <const ListaVelada& kLista>
bool frase_brasilena_imposible(const PasadaDeLasReglas& p, size_t a) {
  if (a == 0) return true;
  if (!fuera_de_la_lista_por_su_par<kLista>(p, a - 1)) return false;
  if (fuera_de_la_lista_por_su_par<datos::saltos_de_contexto_brasil>(p, a - 1)) return true;
  return !clave_brasilena_posible(p, a - 1, [&](size_t j) { return !fuera_de_la_lista_por_su_par<kLista>(p, j); });
}

// Whether word j can be neither a keyword of the list nor a small word of the walk: it opens
// with a digit and all their entries with letters, or, as its shape tells, it holds a digit
// and none of their entries does ("ES91" before the groups of an account).
// Both need a digit in the word: its shape, where the run has them, lets most words go on
// one test.
template <const ListaVelada& kLista>
[[gnu::always_inline]] inline bool ni_clave_ni_relleno(const PasadaDeLasReglas& p, size_t j) {
  using latam::con_letra_inicial;
  if (p.formas.size() != p.palabras.size())
    return abre_con_cifra(p, j) && con_letra_inicial<datos::saltos_de_contexto_brasil>() && con_letra_inicial<kLista>();
  const uint16_t rasgos = p.formas[j].rasgos;
  if ((rasgos & kRasgoCifra) == 0) return false;
  if (sin_cifras<datos::saltos_de_contexto_brasil>() && sin_cifras<kLista>()) return true;
  return (rasgos & kRasgoEmpiezaPorCifra) != 0 && con_letra_inicial<datos::saltos_de_contexto_brasil>() &&
         con_letra_inicial<kLista>();
}

// The context word walk of the block: back from word a-1 over at most six words, past the
// block's small words, to a word of the list; a line feed or any other word ends it. Its
// callers ask `ni_clave_ni_relleno` of the word just before first, outside the kept
// answers: a number there ends the walk at once, without a lookup, and without a call.
template <const ListaVelada& kLista>
[[gnu::always_inline]] inline ClaveConRelleno frase_brasilena_antes(const PasadaDeLasReglas& p, size_t a) {
  return palabra_clave_antes_con_relleno_por(
      p.texto, p.palabras, a, [&](size_t j) { return token_en_lista_de_la_pasada<kLista>(p, j); },
      [&](size_t j) { return token_en_lista_de_la_pasada<datos::saltos_de_contexto_brasil>(p, j); });
}

// The walk's answer, kept for the run as question q: it reads the six words before word a.
template <const ListaVelada& kLista>
bool contexto_antes(const PasadaDeLasReglas& p, size_t a, PreguntaDeFila q) {
  if (a > 0 && ni_clave_ni_relleno<kLista>(p, a - 1)) return false;
  if (frase_brasilena_imposible<kLista>(p, a)) return false;
  return respuesta_de_las_previas(p, q, a, 6, [&] { return frase_brasilena_antes<kLista>(p, a).encontrada; }) != 0;
}

// ---- CPF and CNPJ ----

void cpf(PasadaDeLasReglas& p, size_t i, std::string_view w) {
  const size_t inicio = p.palabras[i].inicio, fin = p.palabras[i].fin;
  // The masked form of receipts and screens: ***.123.456-**.
  if (con_forma(w, "999.999") && inicio >= 4 && p.texto.substr(inicio - 4, 4) == "***." &&
      p.texto.substr(fin, 3) == "-**") {
    empujar(p, inicio, fin, categoria::kBrCpf, 2);
  }
  if (w.size() == 11 && son_cifras_ascii(w) && cpf_valido(w) && palabra_plegada_antes(p, i, datos::contexto_cpf_brasil))
    empujar(p, inicio, fin, categoria::kBrCpf, 2);
  if (con_forma(w, "999.999.999-99") && !(inicio > 0 && p.texto[inicio - 1] == '+')) {
    if (cpf_valido(sin_separadores(w)))
      empujar(p, inicio, fin, categoria::kBrCpf, 2);
    else if (palabra_plegada_antes(p, i, datos::nombres_del_cpf_brasil))
      empujar(p, inicio, fin, categoria::kBrCpf, 1);
  }
}

// Twelve capitals or digits, not all of them letters, and two digits.
bool forma_de_cnpj(std::string_view s) noexcept {
  if (s.size() != 14 || !es_cifra_ascii(s[12]) || !es_cifra_ascii(s[13])) return false;
  bool cifra = false;
  for (size_t k = 0; k < 12; ++k) {
    if (!es_cifra_ascii(s[k]) && !es_mayuscula_ascii(s[k])) return false;
    cifra = cifra || es_cifra_ascii(s[k]);
  }
  return cifra;
}

void cnpj(PasadaDeLasReglas& p, size_t i, std::string_view w) {
  if (forma_de_cnpj(w) && cnpj_valido(w) && palabra_plegada_antes(p, i, datos::contexto_cnpj_brasil))
    empujar_palabra(p, i, categoria::kBrCnpj, 2);
  if (w.size() == 18 && w[2] == '.' && w[6] == '.' && w[10] == '/' && w[15] == '-') {
    const std::string s = sin_separadores(w);
    if (forma_de_cnpj(s) && cnpj_valido(s)) empujar_palabra(p, i, categoria::kBrCnpj, 2);
  }
}

// ---- Numbers known by their context ----

void renavam(PasadaDeLasReglas& p, size_t i, std::string_view w) {
  if ((w.size() != 10 && w.size() != 11) || !son_cifras_ascii(w)) return;
  if (palabra_clave_antes_con_relleno(p.texto, p.palabras, i, datos::contexto_renavam_brasil,
                                      datos::enlaces_renavam_brasil)
          .encontrada)
    empujar_palabra(p, i, categoria::kBrRenavam, 2);
}

bool dos_mayusculas(std::string_view w) noexcept {
  return w.size() == 2 && es_mayuscula_ascii(w[0]) && es_mayuscula_ascii(w[1]);
}

void rg(PasadaDeLasReglas& p, size_t i, std::string_view w) {
  std::string_view cuerpo = w;
  if (w.size() > 3 && es_mayuscula_ascii(w[0]) && es_mayuscula_ascii(w[1]) && w[2] == '-') cuerpo.remove_prefix(3);
  if (cuerpo.empty() || !es_cifra_ascii(cuerpo.front())) return;
  const char ultimo = cuerpo.back();
  if (!es_cifra_ascii(ultimo) && ultimo != 'X' && ultimo != 'x') return;
  size_t n = 1;
  // A whole word of digits, hyphens and dots alone passes the byte test below: its shape
  // counts the digits before its last character without reading them.
  constexpr uint16_t kCifrasGuionesYPuntos = kRasgoCifra | kRasgoGuion | kRasgoPunto;
  if (cuerpo.size() == w.size() && p.formas.size() == p.palabras.size() &&
      (p.formas[i].rasgos & kRasgosDeLosBytes & ~kCifrasGuionesYPuntos) == 0) {
    n += p.formas[i].cifras - (es_cifra_ascii(ultimo) ? 1 : 0);
  } else {
    for (size_t k = 0; k + 1 < cuerpo.size(); ++k) {
      const char c = cuerpo[k];
      if (!es_cifra_ascii(c) && c != '-' && c != '.') return;
      n += es_cifra_ascii(c);
    }
  }
  if (cuerpo.size() == 14 && cuerpo[3] == '.' && cuerpo[7] == '.') {
    if (cuerpo[11] == '-') return;  // the dotted CPF
    if (n < 5) return;
  } else if (n < 5 || n > 14) {
    return;
  }
  // A state written apart ("SP 12.345.678-9") belongs to the number; a word that itself
  // announces the card ("RG 12.345.678-9") is its context, not its state.
  size_t desde = i;
  if (i > 0 && dos_mayusculas(palabra_de(p, i - 1)) &&
      p.texto.substr(p.palabras[i - 1].fin, p.palabras[i].inicio - p.palabras[i - 1].fin).find("\n\n") ==
          std::string_view::npos &&
      !token_en_lista_plegada(p.texto, p.palabras, i - 1, datos::contexto_rg_brasil)) {
    desde = i - 1;
  }
  // The walk's answer is kept with the keyword's distance back from word `desde`, at most six;
  // a number just before ends it at once, before the kept answers are asked.
  if (desde > 0 && ni_clave_ni_relleno<datos::contexto_rg_brasil>(p, desde - 1)) return;
  if (frase_brasilena_imposible<datos::contexto_rg_brasil>(p, desde)) return;
  const uint64_t guardada = respuesta_de_las_previas(p, PreguntaDeFila::kRgBr, desde, 6, [&] {
    const ClaveConRelleno h = frase_brasilena_antes<datos::contexto_rg_brasil>(p, desde);
    return h.encontrada ? uint64_t{1} | uint64_t{desde - h.ficha} << 1 : uint64_t{0};
  });
  if (guardada == 0) return;
  const ClaveConRelleno c{true, desde - static_cast<size_t>(guardada >> 1)};
  if (c.ficha >= 2 && token_en_lista_plegada(p.texto, p.palabras, c.ficha, datos::exclusion_rg_sustantivos_brasil) &&
      token_en_lista_plegada(p.texto, p.palabras, c.ficha - 1, datos::exclusion_rg_enlaces_brasil) &&
      token_en_lista_plegada(p.texto, p.palabras, c.ficha - 2, datos::exclusion_rg_adjetivos_brasil)) {
    return;
  }
  empujar(p, p.palabras[desde].inicio, p.palabras[i].fin, categoria::kBrRg, 2);
}

void cep(PasadaDeLasReglas& p, size_t i, std::string_view w) {
  const bool forma = con_forma(w, "99.999-999") || con_forma(w, "99999-999") || (w.size() == 8 && son_cifras_ascii(w));
  if (forma && contexto_antes<datos::contexto_cep_brasil>(p, i, PreguntaDeFila::kCepBr)) empujar_palabra(p, i, categoria::kBrCep, 2);
}

void pis(PasadaDeLasReglas& p, size_t i, std::string_view w) {
  const bool escrito = con_forma(w, "999.99999.99-9");
  if (!escrito && !(w.size() == 11 && son_cifras_ascii(w))) return;
  // The written form is distinctive enough that its check digit stands in for a label.
  if (contexto_antes<datos::contexto_pis_brasil>(p, i, PreguntaDeFila::kPisBr) || (escrito && pis_valido(sin_separadores(w))))
    empujar_palabra(p, i, categoria::kBrPis, 2);
}

// `pasada::de_cifras`, read in line off the word's shape: the runs of digit groups ask it of
// every group and of the one after it.
[[gnu::always_inline]] inline bool de_cifras(const PasadaDeLasReglas& p, size_t k) {
  return p.formas.size() == p.palabras.size() ? forma_solo_de_cifras(p.formas[k]) : pasada::de_cifras(p, k);
}

// The digit counts the words of digits alone from word i reach, one bit each (bit n: the first
// words of the run hold n digits), up to the longest run asked: the shapes are summed whatever
// stands between the words, so a count `juntar_grupos_de_digitos` can join always has its bit,
// and both runs of a word are told apart by one walk instead of a gathering each.
constexpr size_t kCorridaMasLarga = 15;
uint32_t largos_de_la_corrida(const PasadaDeLasReglas& p, size_t i) noexcept {
  if (p.formas.size() != p.palabras.size()) return ~uint32_t{0};
  uint32_t bits = 0;
  size_t suma = 0;
  for (size_t j = i; j < p.formas.size() && suma < kCorridaMasLarga && forma_solo_de_cifras(p.formas[j]); ++j) {
    suma += p.formas[j].largo;
    if (suma <= kCorridaMasLarga) bits |= uint32_t{1} << suma;
  }
  return bits;
}

// The run starts with a word of digits alone and no more of them than the run holds, and
// goes on into a word of digits when it is short; any other word is turned down before the
// run is gathered.
template <const ListaVelada& kLista>
void cifras_con_contexto(PasadaDeLasReglas& p, size_t i, std::string_view w, size_t largo, uint8_t categoria,
                         PreguntaDeFila q, std::optional<uint32_t>& largos) {
  // The shapes of the word and of the next one tell their digits without reading them again.
  if (w.size() > largo || !de_cifras(p, i) || (i > 0 && ni_clave_ni_relleno<kLista>(p, i - 1))) return;
  // Short of the run's length, the next word must be digits too.
  if (w.size() < largo && (i + 1 >= p.palabras.size() || !de_cifras(p, i + 1))) return;
  if (!largos) largos = largos_de_la_corrida(p, i);
  if (((*largos >> largo) & 1u) == 0) return;
  // The keyword's walk is mostly a kept answer, and without a keyword the run is not gathered.
  if (!contexto_antes<kLista>(p, i, q)) return;
  const auto juntas = juntar_grupos_de_digitos(p.texto, p.palabras, i, largo);
  if (juntas) empujar(p, p.palabras[i].inicio, juntas->fin, categoria, 2);
}

bool forma_de_clave_aleatoria(std::string_view w) noexcept {
  if (w.size() != 36) return false;
  for (size_t k = 0; k < w.size(); ++k) {
    const bool guion = k == 8 || k == 13 || k == 18 || k == 23;
    if (guion ? w[k] != '-' : !es_cifra_hexadecimal_ascii(w[k])) return false;
  }
  return true;
}

void chave_pix(PasadaDeLasReglas& p, size_t i, std::string_view w) {
  if (!forma_de_clave_aleatoria(w)) return;
  bool contexto = contexto_antes<datos::contexto_chave_pix_brasil>(p, i, PreguntaDeFila::kChavePixBr) ||
                  palabra_plegada_antes(p, i, datos::contexto_pagamento_pix_brasil);
  if (!contexto && i + 1 < p.palabras.size() && sin_salto_entre_palabras(p.texto, p.palabras, i, i + 1))
    contexto = token_en_lista_plegada(p.texto, p.palabras, i + 1, datos::nombre_tras_chave_pix_brasil);
  if (contexto) empujar_palabra(p, i, categoria::kBrClavePix, 2);
}

void conta_bancaria(PasadaDeLasReglas& p, size_t i, std::string_view w) {
  std::string_view cuerpo = w;
  const size_t guion = w.rfind('-');
  const bool con_guion = guion != std::string_view::npos;
  if (con_guion) {
    if (guion + 2 != w.size()) return;
    const char control = w.back();
    if (!es_cifra_ascii(control) && control != 'X' && control != 'x') return;
    cuerpo = w.substr(0, guion);
  }
  if (!son_cifras_ascii(cuerpo)) return;
  bool contexto = false;
  if (!con_guion) {
    contexto = cuerpo.size() == 4 && contexto_antes<datos::contexto_agencia_bancaria_brasil>(p, i, PreguntaDeFila::kAgenciaBr);
  } else if (cuerpo.size() == 4) {
    contexto = contexto_antes<datos::contexto_agencia_bancaria_brasil>(p, i, PreguntaDeFila::kAgenciaBr) || contexto_antes<datos::contexto_conta_bancaria_brasil>(p, i, PreguntaDeFila::kContaBr);
  } else if (cuerpo.size() >= 3 && cuerpo.size() <= 13) {
    contexto = contexto_antes<datos::contexto_conta_bancaria_brasil>(p, i, PreguntaDeFila::kContaBr);
  }
  if (contexto) empujar_palabra(p, i, categoria::kBrCuentaBancaria, 2);
}

void cnh(PasadaDeLasReglas& p, size_t i, std::string_view w) {
  if ((w.size() == 9 || w.size() == 11) && son_cifras_ascii(w) && contexto_antes<datos::contexto_cnh_brasil>(p, i, PreguntaDeFila::kCnhBr))
    empujar_palabra(p, i, categoria::kBrCnh, 2);
}

void placa(PasadaDeLasReglas& p, size_t i, std::string_view w) {
  const bool forma = w.size() == 8 && es_mayuscula_ascii(w[0]) && es_mayuscula_ascii(w[1]) &&
                     es_mayuscula_ascii(w[2]) && con_forma(w.substr(3), "-9999");
  if (forma && contexto_antes<datos::contexto_placa_brasil>(p, i, PreguntaDeFila::kPlacaBr)) empujar_palabra(p, i, categoria::kBrMatricula, 2);
}

// ---- Professional councils ----

// 3 to 7 digits, dots between them allowed, then nothing, "-X", "-XY" or "/XY".
bool numero_de_conselho(std::string_view w) noexcept {
  size_t k = 0, cifras = 0;
  while (k < w.size() && (es_cifra_ascii(w[k]) || w[k] == '.')) cifras += es_cifra_ascii(w[k++]);
  if (k == 0 || !es_cifra_ascii(w[0]) || !es_cifra_ascii(w[k - 1]) || cifras < 3 || cifras > 7) return false;
  const std::string_view resto = w.substr(k);
  if (resto.empty()) return true;
  if (resto.size() == 2) return resto[0] == '-' && es_mayuscula_ascii(resto[1]);
  return resto.size() == 3 && (resto[0] == '-' || resto[0] == '/') && dos_mayusculas(resto.substr(1));
}

bool igual_sin_caso(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if ((a[k] | 0x20) != b[k]) return false;
  return true;
}

bool palabra_de_conselho(std::string_view w) noexcept {
  // Every council's letters open with a "c" or an "o", in either case: most words before a
  // number are turned away by their first byte.
  if (w.empty() || ((w[0] | 0x20) != 'c' && (w[0] | 0x20) != 'o')) return false;
  const size_t corte = w.find_first_of("-/");
  const std::string_view cabeza = w.substr(0, corte);
  const std::string_view cola = corte == std::string_view::npos ? std::string_view{} : w.substr(corte);
  const bool estado = cola.size() == 3 && dos_mayusculas(cola.substr(1));
  for (const std::string_view c : {"cau", "oab", "crea", "coren", "crefito"})
    if (igual_sin_caso(cabeza, c)) return cola.empty() || estado;
  for (const std::string_view c : {"crm", "cro", "crp", "crc", "crf", "crn"})
    if (igual_sin_caso(cabeza, c)) return estado;
  return false;
}

void registro_profissional(PasadaDeLasReglas& p, size_t i, std::string_view w, bool solo_cifras) {
  // Three to seven digits alone are a council's number as they stand.
  if (!solo_cifras && !numero_de_conselho(w)) return;
  // A council's letters open with a letter, and so does every small word of the walk: a
  // number just before this one ends the walk at once, without a lookup.
  if (i > 0 && abre_con_cifra(p, i - 1) && latam::con_letra_inicial<datos::saltos_de_contexto_brasil>()) return;
  // The same of a word just before that opens with an ASCII letter neither a council's ("c",
  // "o") nor any small word of the walk opens with: the walk ends on it, and is not made.
  if (i > 0) {
    const TramoDePalabra previa = p.palabras[i - 1];
    if (previa.fin > previa.inicio) {
      const unsigned letra = (static_cast<unsigned char>(p.texto[previa.inicio]) | 0x20u) - 'a';
      if (letra < 26 && letra != 'c' - 'a' && letra != 'o' - 'a' &&
          ((datos::saltos_de_contexto_brasil.iniciales >> letra) & 1u) == 0)
        return;
    }
    // A council's letters and the state after them hold no digit: a word just before with
    // one, as a group of a code or an account is, ends the walk too.
    if (p.formas.size() == p.palabras.size() && (p.formas[i - 1].rasgos & kRasgoCifra) != 0 &&
        sin_cifras<datos::saltos_de_contexto_brasil>())
      return;
  }
  // Farther back, the walk reaches a council's letters only past small words: before the
  // words are looked up, one that opens with a "c" or an "o" must stand where it may reach.
  const auto de_conselho_posible = [&](size_t j) {
    const TramoDePalabra w = p.palabras[j];
    const unsigned letra = w.fin > w.inicio ? static_cast<unsigned char>(p.texto[w.inicio]) | 0x20u : 0u;
    return letra == 'c' || letra == 'o';
  };
  if (!clave_brasilena_posible(p, i, de_conselho_posible)) return;
  if (palabra_clave_antes_con_relleno_por(
          p.texto, p.palabras, i, [&](size_t j) { return palabra_de_conselho(palabra_de(p, j)); },
          [&](size_t j) { return token_en_lista_de_la_pasada<datos::saltos_de_contexto_brasil>(p, j); })
          .encontrada)
    empujar_palabra(p, i, categoria::kNumRegistro, 2);
}

// Whether every list the walks before a number of digits alone look for, and their small
// words, have entries that all open with a letter.
bool listas_con_letra_inicial() {
  using latam::con_letra_inicial;
  static const bool todas =
      con_letra_inicial<datos::saltos_de_contexto_brasil>() && con_letra_inicial<datos::contexto_rg_brasil>() &&
      con_letra_inicial<datos::contexto_cep_brasil>() && con_letra_inicial<datos::contexto_pis_brasil>() &&
      con_letra_inicial<datos::contexto_cns_brasil>() && con_letra_inicial<datos::contexto_titulo_de_eleitor_brasil>() &&
      con_letra_inicial<datos::contexto_agencia_bancaria_brasil>() && con_letra_inicial<datos::contexto_cnh_brasil>();
  return todas;
}

}  // namespace

void brasilenos_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  if (i >= p.palabras.size()) return;
  const std::string_view w = palabra_de(p, i);
  if (w.empty() || w.size() > 36) return;
  const bool con_formas = p.formas.size() == p.palabras.size();
  // Every number holds a digit; only a random key may be written without one.
  if (con_formas && !forma_con_cifra(p.formas[i])) {
    chave_pix(p, i, w);
    return;
  }
  // Digits alone take only the numbers written without separators, each at its lengths.
  const bool solo_cifras = con_formas && forma_solo_de_cifras(p.formas[i]);
  const size_t n = w.size();
  // After a word that opens with a digit, the walk back of every number of digits alone ends
  // there with no keyword found, but for the CPF, the CNPJ and the RENAVAM, whose walks read
  // on: a group of a run of digit groups of any other length is let go at once.
  if (solo_cifras && n != 10 && n != 11 && n != 14 && i > 0 && abre_con_cifra(p, i - 1) &&
      listas_con_letra_inicial())
    return;
  if (con_formas && !solo_cifras) {
    // Any other word takes only the written forms, each at its lengths and with its
    // separators: the CPF of 7 or 14 bytes, the CNPJ of 14 or 18, the RG without a slash,
    // the CEP of 9 or 10, the PIS of 14, the random key of 36, the account with its hyphen,
    // the plate of 8 and the council's number with a dot, a hyphen or a slash.
    const uint16_t r = p.formas[i].rasgos;
    if (n == 7 || n == 14) cpf(p, i, w);
    if (n == 14 || n == 18) cnpj(p, i, w);
    // The card's number holds four digits at least besides its last character, and fourteen
    // at most, and opens with a digit or with a state's two capitals and a hyphen.
    if ((r & kRasgoBarra) == 0 && p.formas[i].cifras >= 4 && p.formas[i].cifras <= 14 &&
        (r & (kRasgoEmpiezaPorCifra | kRasgoGuion)) != 0)
      rg(p, i, w);
    // The written CEP is its digits with a hyphen, and a dot in ten bytes.
    if ((n == 9 || n == 10) && (r & kRasgoGuion) != 0 &&
        (r & kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoGuion | kRasgoPunto)) == 0)
      cep(p, i, w);
    if (n == 14) pis(p, i, w);
    if (n == 36) chave_pix(p, i, w);
    // The account's hyphen stands before its last character alone.
    if ((r & kRasgoGuion) != 0 && n >= 2 && w[n - 2] == '-') conta_bancaria(p, i, w);
    if (n == 8) placa(p, i, w);
    // A council's number opens with a digit and holds three to seven of them, its letters
    // after them: its shape turns away any other word before it is read.
    if ((r & (kRasgoPunto | kRasgoGuion | kRasgoBarra)) != 0 && (r & kRasgoEmpiezaPorCifra) != 0 &&
        p.formas[i].cifras >= 3 && p.formas[i].cifras <= 7)
      registro_profissional(p, i, w, false);
    return;
  }
  if (!solo_cifras || n == 11) cpf(p, i, w);
  if (!solo_cifras || n == 14) cnpj(p, i, w);
  if (!solo_cifras || n == 10 || n == 11) renavam(p, i, w);
  if (!solo_cifras || (n >= 5 && n <= 14)) rg(p, i, w);
  if (!solo_cifras || n == 8) cep(p, i, w);
  if (!solo_cifras || n == 11) pis(p, i, w);
  std::optional<uint32_t> largos;
  cifras_con_contexto<datos::contexto_cns_brasil>(p, i, w, kCorridaMasLarga, categoria::kBrCns, PreguntaDeFila::kCnsBr,
                                                  largos);
  cifras_con_contexto<datos::contexto_titulo_de_eleitor_brasil>(p, i, w, 12, categoria::kBrTituloElector,
                                                                PreguntaDeFila::kTituloBr, largos);
  if (!solo_cifras) chave_pix(p, i, w);
  if (!solo_cifras || n == 4) conta_bancaria(p, i, w);
  if (!solo_cifras || n == 9 || n == 11) cnh(p, i, w);
  if (!solo_cifras) placa(p, i, w);
  if (!solo_cifras || (n >= 3 && n <= 7)) registro_profissional(p, i, w, solo_cifras);
}

}  // namespace motor
