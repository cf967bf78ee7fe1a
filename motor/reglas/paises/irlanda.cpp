#include "motor/reglas/paises/irlanda.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/independientes/ventanas_de_cifras.h"
#include "motor/reglas/paises/eircode.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/pps_y_banca_britanica.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"
#include "motor/reglas/paises/respuestas_por_ventana.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr uint8_t kBeneficencia = categoria::kIeOng;
constexpr uint8_t kNumeroLF = categoria::kIeSchemeRef;
constexpr uint8_t kPpsConRotulo = categoria::kIePpsnLike;
constexpr uint8_t kExpedienteJudicial = categoria::kIeExpedienteJudicial;
constexpr uint8_t kReferenciaFiscal = categoria::kIeRefFiscal;
constexpr uint8_t kExpedienteLaboral = categoria::kIeWrcCase;
constexpr uint8_t kNueveCifras = categoria::kIePermisoConducir;

// Four digits of a year of this century or the last: how court records begin.
bool es_anio_de_expediente(std::string_view s) noexcept {
  return s.size() == 4 && son_cifras_ascii(s) && (s.starts_with("19") || s.starts_with("20"));
}

// The phrase questions of the walk, each over its own tables, told apart where their
// answers are kept.
enum : uint32_t { kTrasPps, kTrasReferenciaFiscal, kTrasNumeroLF, kTrasCausa, kTrasExpedienteAdj, kTrasNumeroChy,
                  kTrasPermiso, kTrasEircode };

struct Recorrido {
  PasadaDeLasReglas& p;
  std::span<const TramoDePalabra> fichas;
  // The answers of the phrase questions, kept by the bytes of the window before the place
  // asked: each depends on those bytes alone, and a text that repeats its lines asks them of
  // the same bytes again and again. None: every question is walked.
  RespuestasPorVentana* respuestas = nullptr;

  // `fichas` is the run's own word list.
  std::string_view ficha(size_t i) const noexcept { return pasada::palabra_en(p, i); }
  // Whether word i + 1 exists and stands one space after word i.
  bool siguiente_a_un_espacio(size_t i) const noexcept {
    return i + 1 < fichas.size() && separado_por_un_espacio(p.texto, fichas[i].fin, fichas[i + 1].inicio);
  }
  // Whether a phrase of one of the tables stands in the words before `posicion`.
  bool contexto_antes(size_t posicion, uint32_t pregunta, std::initializer_list<const TablaDeFrases*> tablas) const noexcept {
    if (respuestas == nullptr) return hay_frase_antes(p, posicion, tablas);
    return respuestas->responder(p.texto, posicion, pregunta, false,
                                 [&] { return uint64_t{hay_frase_antes(p, posicion, tablas)}; }) != 0;
  }
  // `frase_de_tabla_antes` over one table, kept like the others when there are kept answers;
  // its window is the 48 characters before `posicion`, carriage returns not counted.
  bool frase_en_la_ventana(size_t posicion, uint32_t pregunta, const TablaDeFrases& tabla) const {
    if (respuestas == nullptr) return frase_de_tabla_antes(p.texto, posicion, tabla);
    return respuestas->responder(p.texto, posicion, pregunta, true,
                                 [&] { return uint64_t{frase_de_tabla_antes(p.texto, posicion, tabla)}; }) != 0;
  }
  // The words before a number that tell at once that no label stands there.
  CifrasDeLaPalabraAnterior cifras_anteriores{};

  void anotar(size_t desde, size_t hasta, uint8_t categoria, uint8_t confianza) {
    p.tramos.push_back({fichas[desde].inicio, fichas[hasta].fin, categoria, confianza, 0});
  }

  // 1. Seven digits and a check letter that passes: named by its labels or not.
  void numero_pps(size_t i) {
    if (!es_numero_pps(ficha(i))) return;
    const CatalogoDeReglas& c = p.catalogo;
    const size_t inicio = fichas[i].inicio;
    if (contexto_antes(inicio, kTrasPps, {&c.frases_de_pps}))
      anotar(i, i, kPpsConRotulo, 2);
    else if (contexto_antes(inicio, kTrasReferenciaFiscal, {&c.frases_de_referencia_fiscal_irlanda}))
      anotar(i, i, kReferenciaFiscal, 2);
    else
      anotar(i, i, categoria::kIdentificador,
             frase_de_tabla_antes(p.texto, inicio, c.frases_de_numero_generico_irlanda) ||
                     frase_de_tabla_antes(p.texto, inicio, datos::frases_de_numero_generico_irlanda_en_irlandes)
                 ? 2
                 : 1);
  }

  // 2. Up to six digits and a final L or F, perhaps after two capitals: scheme and licence numbers.
  void numero_l_o_f(size_t i) {
    std::string_view resto = ficha(i);
    if (resto.size() >= 3 && es_mayuscula_ascii(resto[0]) && es_mayuscula_ascii(resto[1])) resto.remove_prefix(2);
    if (resto.size() < 2 || resto.size() > 7 || (resto.back() != 'L' && resto.back() != 'F')) return;
    if (!son_cifras_ascii(resto.substr(0, resto.size() - 1))) return;
    if (contexto_antes(fichas[i].inicio, kTrasNumeroLF, {&p.catalogo.frases_de_numero_lf})) anotar(i, i, kNumeroLF, 2);
  }

  // 3. Court record numbers: "H.JR.2021.0001234", "2019/1234 P" and "2019 1234 P".
  void expediente_judicial(size_t i) {
    const std::string_view w = ficha(i);
    // The shape says when a word has no dot at all, as most have: they are not counted.
    const bool con_punto = p.formas.size() != p.palabras.size() || (p.formas[i].rasgos & kRasgoPunto) != 0;
    if (con_punto && std::count(w.begin(), w.end(), '.') == 3) {
      const size_t a = w.find('.'), b = w.find('.', a + 1), c = w.find('.', b + 1);
      const std::string_view h = w.substr(0, a);
      const std::string_view codigo = w.substr(a + 1, b - a - 1);
      const std::string_view anio = w.substr(b + 1, c - b - 1);
      const std::string_view numero = w.substr(c + 1);
      if (h == "H" && es_codigo_de_tribunal(codigo, p.catalogo) && es_anio_de_expediente(anio) && numero.size() == 7 &&
          son_cifras_ascii(numero))
        anotar(i, i, kExpedienteJudicial, 2);
      return;
    }
    const CatalogoDeReglas& c = p.catalogo;
    if (w.size() >= 6 && w[4] == '/' && es_anio_de_expediente(w.substr(0, 4)) &&
        son_cifras_ascii_de_largo(w.substr(5), 1, 7)) {
      if (siguiente_a_un_espacio(i) && es_codigo_de_tribunal(ficha(i + 1), c) &&
          contexto_antes(fichas[i].inicio, kTrasCausa, {&c.frases_de_causa_irlanda}))
        anotar(i, i + 1, kExpedienteJudicial, 2);
      return;
    }
    if (!es_anio_de_expediente(w) || !siguiente_a_un_espacio(i) || !son_cifras_ascii_de_largo(ficha(i + 1), 1, 7))
      return;
    if (siguiente_a_un_espacio(i + 1) && es_codigo_de_tribunal(ficha(i + 2), c) &&
        contexto_antes(fichas[i].inicio, kTrasCausa, {&c.frases_de_causa_irlanda}))
      anotar(i, i + 2, kExpedienteJudicial, 2);
  }

  // 4. Workplace Relations references: "ADJ-00012345" and "CA-00012345-001".
  void expediente_laboral(size_t i) {
    const std::string_view w = ficha(i);
    const bool adj = w.size() == 12 && w.starts_with("ADJ-") && son_cifras_ascii(w.substr(4));
    const bool ca = w.size() == 15 && w.starts_with("CA-") && son_cifras_ascii(w.substr(3, 8)) && w[11] == '-' &&
                    son_cifras_ascii(w.substr(12));
    if ((adj || ca) && contexto_antes(fichas[i].inicio, kTrasExpedienteAdj, {&p.catalogo.frases_de_expediente_adj}))
      anotar(i, i, kExpedienteLaboral, 2);
  }

  // 5. Charity numbers: "CHY12345", "CHY 12345", or the digits after a charity label.
  void numero_de_beneficencia(size_t i) {
    const std::string_view w = ficha(i);
    if (w.size() >= 4 && w.size() <= 8 && w.starts_with("CHY") && son_cifras_ascii(w.substr(3))) {
      anotar(i, i, kBeneficencia, 2);
    } else if (w == "CHY") {
      if (siguiente_a_un_espacio(i) && son_cifras_ascii_de_largo(ficha(i + 1), 1, 5))
        anotar(i, i + 1, kBeneficencia, 2);
    } else if (son_cifras_ascii_de_largo(w, 1, 5)) {
      cifras_de_beneficencia(i);
    }
  }
  // Word i being one to five digits: a charity number only after a charity label.
  void cifras_de_beneficencia(size_t i) {
    const TablaDeFrases& rotulos = p.catalogo.frases_de_numero_chy;
    if (!cifras_anteriores.sin_frase(p, i, rotulos) && contexto_antes(fichas[i].inicio, kTrasNumeroChy, {&rotulos}))
      anotar(i, i, kBeneficencia, 2);
  }

  // 6. Nine digits after a driving-licence label.
  void nueve_cifras(size_t i) {
    const std::string_view w = ficha(i);
    if (w.size() != 9 || !son_cifras_ascii(w)) return;
    if (contexto_antes(fichas[i].inicio, kTrasPermiso, {&p.catalogo.frases_de_permiso_de_conducir_irlanda,
                                          &datos::frases_de_permiso_de_conducir_irlanda_en_irlandes}))
      anotar(i, i, kNueveCifras, 2);
  }

  // The postcode of word i: "D02 X285" over two words or "D02X285" in one.
  void codigo_postal(size_t i) {
    const std::string_view w = ficha(i);
    if (p.formas.size() == p.palabras.size()) {
      if ((p.formas[i].rasgos & kRasgoNoAscii) != 0) return;
    } else if (std::any_of(w.begin(), w.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
      return;
    }
    const TablaDeFrases& rotulos = p.catalogo.frases_de_eircode;
    if (w.size() == 3 && siguiente_a_un_espacio(i) && fichas[i + 1].fin - fichas[i + 1].inicio == 4) {
      const std::string_view v = ficha(i + 1);
      if (eircode_valido(w, v)) {
        anadir_codigo_postal(p.texto, fichas[i].inicio, fichas[i + 1].fin,
                             frase_en_la_ventana(fichas[i].inicio, kTrasEircode, rotulos), p.tramos);
        return;
      }
      // A postcode shape whose routing key is not one we know: only after a postcode label.
      const bool forma =
          es_mayuscula_ascii(w[0]) && es_cifra_ascii(w[1]) && (es_cifra_ascii(w[2]) || w[2] == 'W') &&
          std::all_of(v.begin(), v.end(), [](char c) { return es_mayuscula_ascii(c) || es_cifra_ascii(c); });
      if (forma && frase_en_la_ventana(fichas[i].inicio, kTrasEircode, rotulos))
        anotar(i, i + 1, categoria::kIdentificador, 1);
    } else if (w.size() == 7 && eircode_valido(w.substr(0, 3), w.substr(3))) {
      anadir_codigo_postal(p.texto, fichas[i].inicio, fichas[i].fin,
                           frase_en_la_ventana(fichas[i].inicio, kTrasEircode, rotulos), p.tramos);
    }
  }
};

}  // namespace

bool es_codigo_de_tribunal(std::string_view ficha, const CatalogoDeReglas& catalogo) noexcept {
  return sigla_en_tabla(ficha, catalogo.codigos_de_tribunal);
}

namespace {

// Every routing key opens with a capital and holds a digit second, in a word of three bytes
// or of the seven of a whole postcode: the shapes, when the run has them, let the other
// words go unread.
constexpr bool puede_abrir_codigo_postal(const FormaDePalabra& f) noexcept {
  return (f.rasgos & kRasgoEmpiezaPorMayuscula) != 0 && (f.rasgos & kRasgoCifra) != 0 && (f.largo == 3 || f.largo == 7);
}

void codigos_postales(Recorrido& r) {
  const size_t n = r.p.palabras.size();
  const FormaDePalabra* const formas = r.p.formas.size() == n ? r.p.formas.data() : nullptr;
  for (size_t i = 0; i < n; ++i) {
    if (formas != nullptr && (i = pasada::siguiente_forma(formas, i, n, puede_abrir_codigo_postal)) == n) break;
    r.codigo_postal(i);
  }
}

}  // namespace

void buscar_codigos_postales_de_irlanda(PasadaDeLasReglas& pasada) {
  RespuestasPorVentana respuestas(pasada);
  Recorrido r{pasada, pasada.palabras, &respuestas};
  codigos_postales(r);
}

void buscar_identificadores_de_irlanda(PasadaDeLasReglas& pasada) {
  RespuestasPorVentana respuestas(pasada);
  Recorrido r{pasada, pasada.palabras, &respuestas};
  // Every number and reference below opens with a digit or a capital ("1234567T", "H.JR...",
  // "CHY 12345", "ADJ-..."): most words of a text do neither, and their shape says so.
  const size_t n = pasada.palabras.size();
  const bool con_formas = pasada.formas.size() == n;
  const auto puede_abrir = [](const FormaDePalabra& f) {
    return (f.rasgos & (kRasgoEmpiezaPorCifra | kRasgoEmpiezaPorMayuscula)) != 0;
  };
  // A postcode opens with a capital too, so every word that may open one is a word this walk
  // stops at: it is noted there, in order, for the postcode walk after it, which then reads
  // no shape again.
  std::vector<size_t> aperturas_postales;
  for (size_t i = 0; i < n; ++i) {
    if (con_formas) {
      const FormaDePalabra* const formas = pasada.formas.data();
      if ((i = pasada::siguiente_forma(formas, i, n, puede_abrir)) == n) break;
      // A word without a digit opens only the charity prefix "CHY" written alone, three
      // capitals from a "C": the capitalised words of the prose are passed over in a loop of
      // their own, on their length and, at three bytes, their first byte.
      FormaDePalabra f = formas[i];
      if ((f.rasgos & kRasgoCifra) == 0) {
        do {
          if (f.largo == 3 && pasada.texto[pasada.palabras[i].inicio] == 'C') r.numero_de_beneficencia(i);
        } while ((i = pasada::siguiente_forma(formas, i + 1, n, puede_abrir)) < n &&
                 ((f = formas[i]).rasgos & kRasgoCifra) == 0);
        if (i == n) break;
      }
      if (puede_abrir_codigo_postal(f)) aperturas_postales.push_back(i);
      // Digits alone open only a court record's year, a charity number after its label and
      // a licence's nine digits: a run of digit groups goes through those checks alone.
      if (forma_solo_de_cifras(f)) {
        // Four digits alone open a court record only as its year, from "19" or "20".
        if (f.largo == 4) {
          const char* const w = pasada.texto.data() + pasada.palabras[i].inicio;
          if ((w[0] == '1' && w[1] == '9') || (w[0] == '2' && w[1] == '0')) r.expediente_judicial(i);
        }
        if (f.largo <= 5) r.cifras_de_beneficencia(i);
        if (f.largo == 9) r.nueve_cifras(i);
        continue;
      }
    }
    r.numero_pps(i);
    r.numero_l_o_f(i);
    // A word of more than digits that opens with no digit is a court record only written
    // with dots, and a charity number only from "CHY": the shape and the first byte say
    // so of most capitalised words of the prose.
    const TramoDePalabra t = pasada.palabras[i];
    const char primera = t.fin > t.inicio ? pasada.texto[t.inicio] : '\0';
    if (!con_formas || es_cifra_ascii(primera) || (pasada.formas[i].rasgos & kRasgoPunto) != 0) r.expediente_judicial(i);
    r.expediente_laboral(i);
    if (!con_formas || primera == 'C') r.numero_de_beneficencia(i);
    r.nueve_cifras(i);
  }
  if (!con_formas) {
    buscar_codigos_postales_de_irlanda(pasada);
    return;
  }
  // The postcodes' phrase questions are their own, told apart from the walk's by their
  // number: the walk's kept answers serve them.
  for (const size_t i : aperturas_postales) r.codigo_postal(i);
}

}  // namespace motor
