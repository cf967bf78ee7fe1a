/*
 * Tells ordinary words from distinctive ones. A word is trimmed and folded and tried against the
 * built-in lists; failing those, it is ordinary if it already equals its lower-case form or if
 * that form occurs in the text. The occurrence object answers by reading the text at first and
 * through a sorted index of fingerprints later, and both ways must accept the same stretches, or
 * an answer would depend on how many questions came before it.
 */
#include "motor/reglas/organizaciones/palabras_genericas.h"

#include <algorithm>
#include <cstring>

#include "motor/comun/utf8.h"
#include "motor/reglas/organizaciones/palabras_de_organizacion.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion.h"
#include "motor/texto/huellas.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

namespace {

// Any fixed seed will do: the index lives for one call and every hit is checked byte by byte.
constexpr uint64_t kSemillaDeOcurrencias = 0x6f1d2c3b4a596877ULL;

// A character whose lower-casing yields several characters counts as changed, and m[0] is compared
// only when there is exactly one.
bool cambia_en_minusculas(char32_t c) noexcept {
  if (c < 0x80) return es_mayuscula_ascii(c);
  char32_t m[3];
  return minuscula_completa(c, m) != 1 || m[0] != c;
}

// Byte offsets are into the whole text, not the word, with fin exclusive; cambia is set once any
// character of the run would change in lower case.
struct Pieza {
  uint64_t inicio, fin;
  bool cambia;
};

// The runs of letters and digits of text[inicio, fin).
void piezas_de(std::string_view texto, uint64_t inicio, uint64_t fin, std::vector<Pieza>& piezas) {
  piezas.clear();
  bool dentro = false;
  for (size_t pos = inicio, sig; pos < fin; pos = sig) {
    const char32_t c = leer_caracter(texto, pos, &sig);
    if (!es_letra_o_cifra(c)) {
      dentro = false;
      continue;
    }
    // For "L'Oréal" at offset 0 the runs are [0, 1) and [2, 8), the é taking two bytes.
    if (!dentro) piezas.push_back({pos, sig, false});
    dentro = true;
    piezas.back().fin = sig;
    piezas.back().cambia = piezas.back().cambia || cambia_en_minusculas(c);
  }
}

size_t cuantas_piezas(std::string_view t) {
  size_t n = 0;
  bool dentro = false;
  for (size_t pos = 0, sig; pos < t.size(); pos = sig) {
    const bool a = es_letra_o_cifra(leer_caracter(t, pos, &sig));
    n += a && !dentro;
    dentro = a;
  }
  return n;
}

}  // namespace

// Both arguments are kept as views, so the text and the word table must outlive this object.
OcurrenciasEnMinusculas::OcurrenciasEnMinusculas(std::string_view texto, std::span<const PalabraDelTexto> palabras)
    : texto_(texto), palabras_(palabras), presupuesto_(texto.size()) {}

void OcurrenciasEnMinusculas::indexar() {
  indexado_ = true;
  const std::string_view texto = texto_;
  const uint64_t inicio_de_huella = inicio_sembrado(kSemillaDeOcurrencias);
  std::vector<Pieza> piezas;
  // Most words are one run, one entry each: room for those is made once.
  entradas_.reserve(palabras_.size());
  for (const PalabraDelTexto& w : palabras_) {
    piezas_de(texto, w.inicio, w.fin, piezas);
    if (piezas.size() > kPiezas) largas_.emplace_back(w.inicio, w.fin);
    for (size_t a = 0; a < piezas.size(); ++a) {
      uint64_t h = inicio_de_huella;
      uint64_t hasta = piezas[a].inicio;
      // From each run the stretch grows one run at a time and stops for good at a run with a
      // capital: "rock-and-roll" gives six entries, "rock-And-roll" only "rock" and "roll".
      for (size_t b = a; b < piezas.size() && b < a + kPiezas && !piezas[b].cambia; ++b) {
        // The fingerprint is carried on over the separator and the next run, so it has to equal
        // the one huella_sembrada gives for the whole stretch with the same seed.
        h = seguir_huella(h, texto.substr(hasta, piezas[b].fin - hasta));
        hasta = piezas[b].fin;
        entradas_.push_back({h, piezas[a].inicio, static_cast<uint32_t>(hasta - piezas[a].inicio)});
      }
    }
  }
  std::sort(entradas_.begin(), entradas_.end());
}

// The run limit is not tested here: aparece sends only probes of at most kPiezas runs to the
// reading.
bool OcurrenciasEnMinusculas::es_tramo_indexado(uint64_t a, uint64_t b) const {
  // The word that holds a: the table's words are in text order and do not overlap.
  const auto tras = std::upper_bound(palabras_.begin(), palabras_.end(), a,
                                     [](uint64_t x, const PalabraDelTexto& w) { return x < w.inicio; });
  if (tras == palabras_.begin()) return false;
  const PalabraDelTexto& w = *(tras - 1);
  if (b > w.fin || a >= b) return false;
  // A run starts at a and one ends at b, inside the word.
  if (!empieza_por_alfanumerico(texto_, a) || (a != w.inicio && alfanumerico_antes(texto_, a))) return false;
  // At the word's own edges a neighbouring letter is allowed, because indexar also cuts its runs
  // at the bounds of the word.
  if (!alfanumerico_antes(texto_, b) || (b != w.fin && empieza_por_alfanumerico(texto_, b))) return false;
  for (size_t pos = a, sig; pos < b; pos = sig) {
    const char32_t c = leer_caracter(texto_, pos, &sig);
    if (es_letra_o_cifra(c) && cambia_en_minusculas(c)) return false;
  }
  return true;
}

std::optional<bool> OcurrenciasEnMinusculas::aparece_leyendo(std::string_view minusculas) {
  const size_t n = minusculas.size();
  for (size_t p = 0; p < texto_.size();) {
    const void* en = std::memchr(texto_.data() + p, minusculas.front(), texto_.size() - p);
    if (en == nullptr) return false;
    p = static_cast<size_t>(static_cast<const char*>(en) - texto_.data());
    // Each byte compared is paid for, and a whole match pays once more for its check.
    size_t iguales = 1;
    while (iguales < n && p + iguales < texto_.size() && texto_[p + iguales] == minusculas[iguales]) ++iguales;
    const size_t coste = iguales == n ? 2 * n : iguales;
    // Running out gives no answer rather than false, since the rest of the text is still unread.
    // With a probe of 5 bytes, a start that agrees for 3 costs 3 and a full match costs 10.
    if (presupuesto_ < coste) return std::nullopt;
    presupuesto_ -= coste;
    if (iguales == n && es_tramo_indexado(p, p + n)) return true;
    ++p;
  }
  return false;
}

bool OcurrenciasEnMinusculas::aparece(std::string_view minusculas) {
  // An empty probe must not reach the reading, which takes its first byte.
  if (!indexado_ && !minusculas.empty() && consultas_ < kConsultasSinIndice && cuantas_piezas(minusculas) <= kPiezas) {
    ++consultas_;
    if (const std::optional<bool> leida = aparece_leyendo(minusculas)) return *leida;
  }
  if (!indexado_) indexar();
  return aparece_en_el_indice(minusculas);
}

bool OcurrenciasEnMinusculas::aparece_en_el_indice(std::string_view minusculas) const {
  const uint64_t h = huella_sembrada(kSemillaDeOcurrencias, minusculas);
  // Entries are ordered by fingerprint alone, so the zero offset and length play no part; the loop
  // then compares bytes to weed out collisions.
  const auto [desde, hasta] = std::equal_range(entradas_.begin(), entradas_.end(), Entrada{h, 0, 0});
  for (auto e = desde; e != hasta; ++e)
    if (texto_.substr(e->inicio, e->largo) == minusculas) return true;
  // The index holds every eligible stretch of up to kPiezas runs, so a miss is final for shorter
  // probes; only longer ones search the long words.
  if (cuantas_piezas(minusculas) <= kPiezas) return false;
  for (const auto& [inicio, fin] : largas_) {
    const std::string_view palabra = texto_.substr(inicio, fin - inicio);
    for (size_t p = palabra.find(minusculas); p != std::string_view::npos; p = palabra.find(minusculas, p + 1)) {
      const uint64_t a = inicio + p, b = a + minusculas.size();
      if (!alfanumerico_antes(texto_, a) && !empieza_por_alfanumerico(texto_, b)) return true;
    }
  }
  return false;
}

namespace {

bool listada_como_corriente(std::string_view t, std::string_view f) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  if (es_palabra_comun(f) || en_lista(l.vetadas, f) || tiene_palabras_de_empresa(t)) return true;
  if (es_palabra_comun_indexada(f) || en_lista(l.genericas_d, f) || palabra_de_organismo_aleman(f)) return true;
  for (const ListaVelada* lista : {l.genericas, l.relleno, l.genericas_f, l.genericas_c, l.genericas_b, l.genericas_e,
                                   l.genericas_a})
    if (en_lista(lista, f)) return true;
  return false;
}

}  // namespace

bool es_palabra_generica(ReconocimientoDeOrganizaciones& r, std::string_view palabra) {
  const std::string_view t = recortar_no_alfanumericos(palabra);
  if (listada_como_corriente(t, plegar_texto(t))) return true;
  const std::string l = minusculas_completas(t);
  // A word with nothing to lower, such as "casa" or "2024", is ordinary, and so is one that trims
  // to nothing; aparece therefore never gets an empty probe from here.
  if (l == t) return true;
  return r.ocurrencias().aparece(l);
}

bool alguna_palabra_generica(ReconocimientoDeOrganizaciones& r, std::span<const std::string_view> palabras) {
  for (std::string_view w : palabras) {
    // Stop words are passed over first, since a lower-case one would make nearly any phrase count
    // as having an ordinary word.
    if (en_lista(listas_de_organizacion().vacias, plegar_texto(w))) continue;
    if (es_palabra_generica(r, w)) return true;
  }
  return false;
}

// Both ends are inclusive and the range is clipped to the table. Unlike alguna_palabra_generica,
// stop words are not skipped here.
bool alguna_palabra_no_generica(ReconocimientoDeOrganizaciones& r, size_t primera, size_t ultima) {
  for (size_t k = primera; k <= ultima && k < r.palabras.size(); ++k)
    if (!es_palabra_generica(r, r.texto_de_palabra(k))) return true;
  return false;
}

}  // namespace motor
