#include "motor/reglas/paises/comprobaciones_de_candidatos.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/reconocedores/isin.h"
#include "motor/reglas/paises/comprobaciones_de_portugal_alemania_y_gran_bretana.h"
#include "motor/reglas/paises/encabezado_de_la_celda.h"
#include "motor/reglas/paises/frases_antes_de_una_vez.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The candidate's walk goes through the run's memory of windows, which the other walks
// before the same number fill and read.
using FrasesAntesDeLaPasada = FrasesAntesDeUnaVezEn<const PasadaDeLasReglas&, 64, true>;

using Cifras = std::vector<uint8_t>;

uint64_t numero_de(const Cifras& d, size_t desde, size_t hasta) noexcept {
  uint64_t v = 0;
  for (size_t i = desde; i < hasta; ++i) v = v * 10 + d[i];
  return v;
}


// The phrase tables the country checks walk for before a candidate, one bit each.
enum TablaDelCandidato : size_t {
  kFiscalPt, kBilhetePt, kNipcPt, kUtentePt, kNifPt, kIdentificacaoPt, kDocumentoPt, kNissPt,
  kCrnAu, kDvaAu,
  kPagoGb, kPersonalGb, kNhsGb, kHycGb, kChiGb, kUtrGb,
  kSteuernummer, kIdnr, kIdnrGenerica, kClienteAnteIdnr, kPersonalAnteIdnr,
  kIvaIt, kCfSocietaIt, kGenericoIt,
  kMprnIe,
  kTablasDelCandidato
};
static_assert(kTablasDelCandidato <= 30 && sizeof(CatalogoDeReglas) < (size_t{1} << 30),
              "the walk's table bits and the catalogue's places name the answers by window apart");

constexpr uint64_t bit(TablaDelCandidato t) noexcept { return uint64_t{1} << t; }

// The tables of the candidate's walk: those that a check of a pack of the run asks about
// for a candidate of its length and shape, each under its bit. A table no check can ask
// about stays out, as each lookup costs.
template <typename Destino>
void tablas_del_candidato(const PasadaDeLasReglas& p, const CandidatoNumerico& c, Destino& f) noexcept {
  const CatalogoDeReglas& k = p.catalogo;
  const uint32_t m = p.mascara_de_paquetes;
  const Cifras& d = c.digitos;
  const size_t n = d.size();
  const bool llano = !c.unido;
  if ((m & kPaquetePortugues) && llano) {
    if (n == 9) {
      f.anadir(kFiscalPt, k.frases_de_referencia_fiscal_pt);
      f.anadir(kNipcPt, k.frases_de_nipc_pt);
      f.anadir(kUtentePt, k.frases_de_numero_de_utente_pt);
      f.anadir(kNifPt, k.frases_de_nif_pt);
    }
    if (n == 8 || n == 9) f.anadir(kBilhetePt, k.frases_de_bilhete_de_identidade_pt);
    if (n == 9 || n == 11) {
      f.anadir(kIdentificacaoPt, k.frases_de_numero_de_identificacao_pt);
      f.anadir(kDocumentoPt, k.frases_de_numero_de_documento_pt);
    }
    if (n == 11) f.anadir(kNissPt, k.frases_de_niss_pt);
  }
  if ((m & kPaqueteAustraliano) && llano) {
    if (n == 15 && numero_de(d, 0, 3) == 36) f.anadir(kCrnAu, k.frases_de_crn);
    if (n == 9 && numero_de(d, 0, 2) == 43) f.anadir(kDvaAu, k.frases_de_dva_au);
  }
  if ((m & kPaqueteBritanico) && llano) {
    if (n == 12) f.anadir(kPagoGb, k.frases_de_referencia_de_pago_gb);
    if (n == 10) {
      f.anadir(kPersonalGb, datos::frases_de_numero_personal_gb);
      f.anadir(kNhsGb, datos::frases_de_nhs);
      f.anadir(kHycGb, datos::frases_de_hyc);
      f.anadir(kChiGb, datos::frases_de_chi);
      f.anadir(kUtrGb, datos::frases_de_utr_gb);
    }
  }
  if ((m & kPaqueteIrlandes) && n == 11 && d[0] == 1 && d[1] == 0) f.anadir(kMprnIe, datos::frases_de_mprn_irlanda);
  if ((m & kPaqueteAleman) && llano) {
    if (n >= 8 && n <= 13) f.anadir(kSteuernummer, datos::frases_de_steuernummer);
    if (n == 11) {
      f.anadir(kIdnr, datos::frases_de_idnr);
      f.anadir(kIdnrGenerica, datos::frases_de_idnr_genericas);
      f.anadir(kClienteAnteIdnr, datos::frases_de_cliente_ante_idnr);
      f.anadir(kPersonalAnteIdnr, datos::frases_de_personal_y_pedido_ante_idnr);
    }
  }
  if ((m & kPaqueteItaliano) && llano && n == 11) {
    f.anadir(kIvaIt, datos::frases_it_iva);
    f.anadir(kCfSocietaIt, datos::frases_it_cf_societa);
    f.anadir(kGenericoIt, datos::frases_it_numero_generico);
  }
}

struct Contexto {
  PasadaDeLasReglas& p;
  const CandidatoNumerico& c;
  EncabezadosDeLaTabla& encabezados;
  FrasesAntesDeLaPasada& frases;
  // The answers by window of the run's candidates, when the run keeps them.
  RespuestasPorVentana* ventanas;
  std::string_view texto() const { return p.texto; }
  const CatalogoDeReglas& catalogo() const { return p.catalogo; }
  size_t n() const { return c.digitos.size(); }
  bool llano() const { return !c.unido; }
  std::string_view escrito() const { return p.texto.substr(c.inicio, c.fin - c.inicio); }

  bool frase_antes(uint64_t tablas) const { return frases.alguna(tablas); }
  // A table of the catalogue is named, among the answers by window, by where it stands in
  // the catalogue, past the bits of the tables of the candidate's walk.
  bool frase_justo_antes(const TablaDeFrases& t) const {
    const auto buscar = [&] { return uint64_t{frase_de_tabla_antes(p.texto, c.inicio, t)}; };
    const auto desde = reinterpret_cast<std::uintptr_t>(&p.catalogo), donde = reinterpret_cast<std::uintptr_t>(&t);
    if (ventanas == nullptr || donde < desde || donde - desde >= sizeof(CatalogoDeReglas)) return buscar() != 0;
    const auto pregunta = static_cast<uint32_t>((uint32_t{1} << 30) | (donde - desde));
    return ventanas->responder(p.texto, c.inicio, pregunta, true, buscar) != 0;
  }
  // The header of the candidate's column holds a phrase of the table.
  bool encabezado_con(const TablaDeFrases& t) const {
    const std::optional<std::string_view> e = encabezados.de_la_celda(c.inicio, c.fin);
    return e && buscar_frases_en_texto(t, plegar_a_palabras(*e));
  }
  bool arroba_al_final() const { return c.fin < p.texto.size() && p.texto[c.fin] == '@'; }
  void empujar(uint8_t categoria, uint8_t confianza) const {
    p.tramos.push_back(Tramo{c.inicio, c.fin, categoria, confianza, 0});
  }
};

// The lengths of the candidate's runs between white space.
// The lengths of the runs without white space of a candidate as written, counted all and
// the first four kept: no shape asked of them has more, and none needs a list of its own.
struct GruposEntreBlancos {
  std::array<size_t, 4> largos{};
  size_t cuantos = 0;
  bool son(std::initializer_list<size_t> esperados) const noexcept {
    return cuantos == esperados.size() && std::equal(esperados.begin(), esperados.end(), largos.begin());
  }
};

GruposEntreBlancos grupos_entre_blancos(std::string_view escrito) {
  GruposEntreBlancos g;
  por_trozos_sin_blancos(escrito, [&](size_t a, size_t b) {
    if (g.cuantos < g.largos.size()) g.largos[g.cuantos] = b - a;
    ++g.cuantos;
  });
  return g;
}

// ---- Spain ------------------------------------------------------------------------------

void bloque_espanol(const Contexto& x) {
  const Cifras& d = x.c.digitos;
  const size_t n = x.n();
  const TablaDeFrases& nss = x.catalogo().frases_de_nss;
  if (n == 12 && numero_de(d, 0, 10) % 97 == numero_de(d, 10, 12) && x.frase_justo_antes(nss) && !x.arroba_al_final())
    x.empujar(categoria::kNss, 2);
  if (x.llano() && n >= 10 && n <= 12) {
    const uint64_t provincia = numero_de(d, 0, 2);
    // The tests go cheapest first, and each is read only when those before it hold.
    const auto alguna = [&] { return std::any_of(d.begin() + 2, d.end() - 2, [](uint8_t v) { return v != 0; }); };
    const auto tras_mas = [&] {
      size_t q = x.c.inicio;
      while (q > 0 && x.texto()[q - 1] == ' ') --q;
      return q > 0 && x.texto()[q - 1] == '+';
    };
    const bool once_juntas = n == 11 && x.escrito().size() == 11;
    if (provincia >= 1 && provincia <= 53 && !once_juntas && alguna() && !tras_mas() && !x.arroba_al_final() &&
        x.frase_justo_antes(nss))
      x.empujar(categoria::kNss, 2);
  }
  if (x.llano() && n == 11) {
    const uint64_t provincia = numero_de(d, 0, 2);
    if (provincia >= 1 && provincia <= 53 && numero_de(d, 0, 9) % 97 == numero_de(d, 9, 11) && !x.arroba_al_final())
      x.empujar(categoria::kIdentificador, 2);
  }
}

// ---- Portugal ---------------------------------------------------------------------------

// Neither a letter or digit of any script nor one of , - . / € borders the number there.
bool borde_limpio(char32_t c) noexcept {
  return !es_letra_o_cifra(c) && c != U',' && c != U'-' && c != U'.' && c != U'/' && c != U'€';
}

void bloque_portugues(const Contexto& x) {
  const Cifras& d = x.c.digitos;
  const size_t n = x.n();
  if (!x.llano()) return;
  if (n == 8 || n == 9 || n == 11) {
    const auto hay = [&](TablaDelCandidato t) { return x.frase_antes(bit(t)); };
    if (n == 9) {
      // The check is read only once a label stands before the number: most have none.
      const auto valido = [&] { return paises::nif_portugues_valido(d.data(), d.size()); };
      const auto confianza = [&] { return static_cast<uint8_t>(valido() ? 2 : 1); };
      if (hay(kFiscalPt)) x.empujar(categoria::kPtRefFiscal, confianza());
      else if (hay(kBilhetePt)) { if (valido()) x.empujar(categoria::kPtBi, 2); }
      else if (hay(kNipcPt)) x.empujar(categoria::kPtNipc, confianza());
      else if (hay(kUtentePt)) x.empujar(categoria::kPtTarjetaSanitaria, confianza());
      else if (hay(kNifPt)) { if (valido()) x.empujar(categoria::kPtNif, 2); }
      else if (hay(kIdentificacaoPt) || hay(kDocumentoPt)) x.empujar(categoria::kIdentificador, confianza());
    }
    if (n == 11) {
      // A social-security label alone is not enough: a number that fails its check is
      // some other number that happens to follow the label.
      if (hay(kNissPt)) { if (paises::niss_portugues_valido(d.data(), d.size())) x.empujar(categoria::kPtNiss, 2); }
      else if (hay(kIdentificacaoPt) || hay(kDocumentoPt)) x.empujar(categoria::kIdentificador, 1);
    }
    if (n == 8 && hay(kBilhetePt)) x.empujar(categoria::kPtBi, 1);
  }
  if (n == 9 && ((d[0] == 9 && (d[1] == 1 || d[1] == 2 || d[1] == 3 || d[1] == 6)) || d[0] == 2)) {
    const GruposEntreBlancos grupos = grupos_entre_blancos(x.escrito());
    const bool forma = grupos.son({3, 3, 3}) || grupos.son({9});
    if (!forma) return;
    size_t a = x.c.inicio;
    const char32_t antes = x.c.inicio > 0 ? leer_caracter_anterior(x.texto(), x.c.inicio, &a) : U' ';
    size_t s = x.c.fin;
    const char32_t despues = x.c.fin < x.texto().size() ? leer_caracter(x.texto(), x.c.fin, &s) : U' ';
    if (borde_limpio(antes) && borde_limpio(despues) && buscar_codigo_postal_pt(x.texto(), x.c.inicio))
      x.empujar(categoria::kTelefono, 1);
  }
}

// ---- Australia --------------------------------------------------------------------------

bool abn_valido(const Cifras& d) noexcept {
  static constexpr uint32_t kPesos[11] = {10, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19};
  if (d.size() != 11 || d[0] == 0) return false;
  uint32_t s = 0;
  for (size_t i = 0; i < 11; ++i) s += kPesos[i] * (i == 0 ? d[0] - 1u : d[i]);
  return s % 89 == 0;
}

bool acn_valido(const Cifras& d) noexcept {
  if (d.size() != 9) return false;
  uint32_t s = 0;
  for (size_t i = 0; i < 8; ++i) s += (8 - static_cast<uint32_t>(i)) * d[i];
  return (10 - s % 10) % 10 == d[8];
}

bool tfn_valido(const Cifras& d) noexcept {
  static constexpr uint32_t kOcho[8] = {10, 7, 8, 4, 6, 3, 5, 1};
  static constexpr uint32_t kNueve[9] = {1, 4, 3, 7, 5, 8, 6, 9, 10};
  if (d.size() != 8 && d.size() != 9) return false;
  const uint32_t* pesos = d.size() == 8 ? kOcho : kNueve;
  uint32_t s = 0;
  for (size_t i = 0; i < d.size(); ++i) s += pesos[i] * d[i];
  return s % 11 == 0;
}

// Up to three words before the candidate (white space and "#", "-", ".", ":" between them
// skipped) and whether one of them, folded, is a Medicare word.
bool palabra_de_medicare_antes(std::string_view texto, size_t inicio) {
  size_t q = inicio;
  for (int k = 0; k < 3; ++k) {
    while (q > 0) {
      size_t a = q;
      const char32_t c = leer_caracter_anterior(texto, q, &a);
      if (!(es_espacio(c) || c == U'#' || c == U'-' || c == U'.' || c == U':')) break;
      q = a;
    }
    const size_t fin = q;
    while (q > 0) {
      size_t a = q;
      const char32_t c = leer_caracter_anterior(texto, q, &a);
      if (es_espacio(c) || c == U'#' || c == U'-' || c == U'.' || c == U':') break;
      q = a;
    }
    if (q == fin) return false;
    const std::string_view palabra = texto.substr(q, fin - q);
    if (buscar_plegado_en_lista_velada(datos::nombres_de_medicare_au, palabra) ||
        buscar_plegado_en_lista_velada(datos::palabras_de_referencia_de_tarjeta_medicare, palabra))
      return true;
  }
  return false;
}

// Sixteen digits as one run, or four runs of four between three separators that are all
// hyphens or none of them hyphens.
bool cuatro_grupos_de_cuatro(std::string_view e) noexcept {
  std::vector<size_t> grupos;
  size_t guiones = 0, separadores = 0;
  for (size_t i = 0; i < e.size();) {
    if (es_cifra_ascii(e[i])) {
      size_t j = i;
      while (j < e.size() && es_cifra_ascii(e[j])) ++j;
      grupos.push_back(j - i);
      i = j;
    } else {
      ++separadores;
      guiones += e[i] == '-';
      while (i < e.size() && !es_cifra_ascii(e[i])) ++i;
    }
  }
  if (grupos.size() == 1) return grupos[0] == 16;
  return grupos == std::vector<size_t>{4, 4, 4, 4} && (guiones == 0 || guiones == separadores);
}

void bloque_australiano(const Contexto& x) {
  const Cifras& d = x.c.digitos;
  const size_t n = x.n();
  const CatalogoDeReglas& k = x.catalogo();
  if (n == 11 && abn_valido(d)) {
    if (x.frase_justo_antes(k.frases_de_abn) || x.encabezado_con(k.frases_de_abn)) x.empujar(categoria::kAuAbn, 2);
    else if (x.llano()) x.empujar(categoria::kAuAbn, 1);
  }
  if (n == 9 && acn_valido(d) && x.frase_justo_antes(k.frases_de_acn)) x.empujar(categoria::kAuAcn, 2);
  if (tfn_valido(d) && (x.frase_justo_antes(k.frases_de_tfn) || (x.llano() && x.encabezado_con(k.frases_de_tfn))))
    x.empujar(categoria::kAuTfn, 2);
  if ((n == 10 || n == 11) && d[0] >= 2 && d[0] <= 6) {
    bool examinar = true;
    if (!x.llano()) {
      // A joined candidate counts only when the card number proper stands on the first line.
      const std::string_view escrito = x.texto().substr(x.c.inicio, x.c.fin - x.c.inicio);
      const std::string_view primera_linea = escrito.substr(0, escrito.find('\n'));
      size_t antes = 0;
      for (const char ch : primera_linea) antes += es_cifra_ascii(ch);
      examinar = antes <= 9;
    }
    if (examinar) {
      const uint32_t s = d[0] + 3u * d[1] + 7u * d[2] + 9u * d[3] + d[4] + 3u * d[5] + 7u * d[6] + 9u * d[7];
      if (s % 10 == d[8]) {
        if (x.frase_justo_antes(k.frases_de_medicare)) x.empujar(categoria::kAuMedicare, 2);
      } else if (x.llano()) {
        const GruposEntreBlancos g = grupos_entre_blancos(x.escrito());
        const bool forma = g.son({10}) || g.son({11}) || g.son({4, 5, 1}) || g.son({4, 5, 2}) || g.son({4, 5, 1, 1});
        if (forma && palabra_de_medicare_antes(x.texto(), x.c.inicio)) x.empujar(categoria::kAuMedicare, 2);
      }
    }
  }
  if (n == 6 && x.frase_justo_antes(k.frases_de_bsb)) x.empujar(categoria::kAuBsb, 1);
  if (n == 16 && numero_de(d, 0, 5) == 80036 && d[5] <= 2 && suma_de_luhn(d) % 10 == 0) {
    if (cuatro_grupos_de_cuatro(x.escrito())) x.empujar(static_cast<uint8_t>(11 + d[5]), 2);
  }
  if (x.llano() && n == 15 && numero_de(d, 0, 3) == 36 && x.frase_antes(bit(kCrnAu))) x.empujar(categoria::kAuConcessionCard, 1);
  if (x.llano() && n == 9 && numero_de(d, 0, 2) == 43 && x.frase_antes(bit(kDvaAu))) x.empujar(categoria::kAuDvaNumber, 1);
}

// ---- Great Britain ----------------------------------------------------------------------

// The check digit of a ten-digit health number: none when the weighted sum leaves 1.
std::optional<uint8_t> control_sanitario(const Cifras& d) noexcept {
  uint32_t s = 0;
  for (size_t i = 0; i < 9; ++i) s += (10 - static_cast<uint32_t>(i)) * d[i];
  const uint32_t r = s % 11;
  if (r == 1) return std::nullopt;
  return static_cast<uint8_t>(r == 0 ? 0 : 11 - r);
}

void bloque_britanico(const Contexto& x) {
  if (!x.llano()) return;
  const Cifras& d = x.c.digitos;
  const size_t n = x.n();
  if (n == 12 && x.frase_antes(bit(kPagoGb))) x.empujar(categoria::kGbPaymentRef, 1);
  if (n != 10 || !x.frase_antes(bit(kPersonalGb))) return;
  const std::optional<uint8_t> control = control_sanitario(d);
  const bool valido = control && *control == d[9];
  const uint8_t confianza = valido ? 2 : 1;
  if (x.frase_antes(bit(kNhsGb))) {
    x.empujar(valido ? 82 : 233, confianza);
  } else if (x.frase_antes(bit(kHycGb))) {
    const uint64_t nueve = numero_de(d, 0, 9);
    x.empujar(valido && nueve >= 320000001 && nueve <= 399999999 ? 79 : 233, confianza);
  } else if (x.frase_antes(bit(kChiGb))) {
    const bool chi = x.escrito().size() == 10 && paises::numero_de_diez_con_fecha_valido(d.data());
    x.empujar(chi ? 87 : 233, chi ? 2 : 1);
  } else {
    x.empujar(x.frase_antes(bit(kUtrGb)) ? 86 : 233, confianza);
  }
}

// ---- Ireland ----------------------------------------------------------------------------

void bloque_irlandes(const Contexto& x) {
  const Cifras& d = x.c.digitos;
  const size_t n = x.n();
  if (n == 11 && d[0] == 1 && d[1] == 0 && x.frase_antes(bit(kMprnIe))) x.empujar(categoria::kIeMprn, 2);
  if (n != 18 || numero_de(d, 0, 4) != 5393 || d[4] != 0 || (d[5] != 1 && d[5] != 5) || d[6] != 4) return;
  const uint64_t medio = numero_de(d, 7, 16);
  if (medio < 812000000 || medio > 859999999) return;
  uint32_t s = 0;
  for (size_t i = 7; i < 16; ++i) s += (17 - static_cast<uint32_t>(i)) * d[i];
  const uint32_t r = s % 11;
  if (r == 1 || (r == 0 ? 0 : 11 - r) != d[16]) return;
  uint32_t gs1 = 0;
  for (size_t i = 0; i < 17; ++i) gs1 += (i % 2 == 0 ? 3u : 1u) * d[i];
  if ((10 - gs1 % 10) % 10 != d[17]) return;
  x.empujar(categoria::kIePscNumber, 2);
}

// ---- Germany ----------------------------------------------------------------------------

void bloque_aleman(const Contexto& x) {
  if (!x.llano()) return;
  const Cifras& d = x.c.digitos;
  const size_t n = x.n();
  if (n >= 8 && n <= 13 && x.frase_antes(bit(kSteuernummer))) {
    x.empujar(categoria::kDeNumeroFiscal, 1);
    return;
  }
  if (n != 11) return;
  // The check is read once here: the other German keys ask it first of all, so a number
  // that fails it is not handed over to read it again.
  const bool valido = paises::id_fiscal_aleman_valido(d.data(), d.size());
  const uint8_t confianza = valido ? 2 : 1;
  if (x.frase_antes(bit(kIdnr))) {
    x.empujar(x.frase_antes(bit(kIdnrGenerica)) ? 233 : 24, confianza);
    return;
  }
  if (x.frase_antes(bit(kClienteAnteIdnr) | bit(kPersonalAnteIdnr))) {
    x.empujar(categoria::kIdentificador, confianza);
    return;
  }
  const std::optional<std::string_view> encabezado = x.encabezados.de_la_celda(x.c.inicio, x.c.fin);
  if (encabezado) {
    if (buscar_frases_en_texto(datos::frases_de_idnr, plegar_a_palabras(*encabezado))) x.empujar(categoria::kDeIdFiscal, confianza);
    else if (valido) x.empujar(categoria::kDeIdFiscal, 1);
    return;
  }
  if (valido) otras_claves_alemanas(x.texto(), x.c, x.catalogo(), x.p.tramos);
}

// ---- Italy ------------------------------------------------------------------------------

bool partita_iva_valida(const Cifras& d) noexcept {
  uint32_t s = 0;
  for (size_t i = 0; i < d.size(); ++i) {
    if (i % 2 == 0) {
      s += d[i];
    } else {
      const uint32_t doble = 2u * d[i];
      s += doble > 9 ? doble - 9 : doble;
    }
  }
  return s % 10 == 0;
}

void bloque_italiano(const Contexto& x) {
  if (!x.llano() || x.n() != 11) return;
  if (!partita_iva_valida(x.c.digitos) || !x.frase_antes(bit(kIvaIt) | bit(kCfSocietaIt) | bit(kGenericoIt))) return;
  if (x.frase_antes(bit(kIvaIt))) x.empujar(categoria::kItNifIva, 1);
  else if (x.frase_antes(bit(kCfSocietaIt))) x.empujar(categoria::kItCfEmpresa, 1);
  else x.empujar(categoria::kIdentificador, 1);
}

}  // namespace

bool buscar_codigo_postal_pt(std::string_view texto, size_t posicion) noexcept {
  posicion = std::min(posicion, texto.size());
  size_t desde = inicio_de_la_ventana(texto, posicion, 80, true);
  // Only a line feed inside the window moves its start.
  if (const size_t salto = texto.substr(desde, posicion - desde).rfind('\n'); salto != std::string_view::npos)
    desde += salto + 1;
  for (size_t i = desde; i + 8 <= posicion; ++i) {
    bool forma = texto[i + 4] == '-';
    for (size_t k = 0; forma && k < 8; ++k)
      if (k != 4) forma = es_cifra_ascii(texto[i + k]);
    if (!forma) continue;
    if (i > 0) {
      size_t a = i;
      if (es_letra_o_cifra(leer_caracter_anterior(texto, i, &a))) continue;
    }
    return true;
  }
  return false;
}

void otras_claves_alemanas(std::string_view texto, const CandidatoNumerico& candidato, const CatalogoDeReglas&,
                           std::vector<Tramo>& tramos) {
  paises::detectar_id_fiscal_aleman(texto, candidato, tramos);
}

void comprobar_candidato_en_los_paises(PasadaDeLasReglas& p, const CandidatoNumerico& c,
                                       EncabezadosDeLaTabla& encabezados, RespuestasPorVentana* ventanas,
                                       TablasDeLosCandidatos* tablas) {
  // The digit counts the checks below read, one bit each: a candidate of any other length
  // leaves before its walk is set up.
  constexpr uint32_t kLargosDeLasComprobaciones =
      1u << 6 | 1u << 8 | 1u << 9 | 1u << 10 | 1u << 11 | 1u << 12 | 1u << 13 | 1u << 15 | 1u << 16 | 1u << 18;
  const size_t n = c.digitos.size();
  if (n >= 32 || ((kLargosDeLasComprobaciones >> n) & 1u) == 0) return;
  // Without the run's lists, the candidate lists its own, in a record of its own: the run's
  // candidates, which share one, set up no list here at all.
  if (tablas == nullptr) {
    TablasDeLosCandidatos propias;
    comprobar_candidato_en_los_paises(p, c, encabezados, ventanas, &propias);
    return;
  }
  // Every walk of the checks is one walk before the candidate, made when a check first asks.
  FrasesAntesDeLaPasada frases(p, c.inicio);
  // The tables depend on the run's packs, the count, the shape and, at the counts whose
  // checks read them, the leading digits alone.
  const Cifras& d = c.digitos;
  const bool prefijo = (n == 15 && numero_de(d, 0, 3) == 36) || (n == 9 && numero_de(d, 0, 2) == 43) ||
                       (n == 11 && d[0] == 1 && d[1] == 0);
  uint8_t& donde = tablas->donde[n << 2 | size_t{!c.unido} << 1 | size_t{prefijo}];
  if (donde == 0) {
    tablas_del_candidato(p, c, tablas->listas.emplace_back());
    donde = static_cast<uint8_t>(tablas->listas.size());
  }
  const TablasDeLosCandidatos::Lista* const lista = &tablas->listas[donde - 1];
  frases.tomar(lista->tablas.data(), lista->cuales.data(), lista->cuantas, lista->mascara);
  if (ventanas != nullptr) frases.guardar_en(*ventanas, p.texto);
  const Contexto x{p, c, encabezados, frases, ventanas};
  const uint32_t m = p.mascara_de_paquetes;
  if (m & kPaqueteEspanol) bloque_espanol(x);
  if (m & kPaquetePortugues) bloque_portugues(x);
  if (m & kPaqueteAustraliano) bloque_australiano(x);
  if (m & kPaqueteBritanico) bloque_britanico(x);
  if (m & kPaqueteIrlandes) bloque_irlandes(x);
  if (m & kPaqueteAleman) bloque_aleman(x);
  if (m & kPaqueteItaliano) bloque_italiano(x);
}

}  // namespace motor
