// Mexico in the per-word loop: the CURP (whole, or with a mistyped check character), the
// RFC after a tax word, the CLABE (one word or in groups) and the NSS.
#include <array>
#include <string>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/reglas/reconocedores/isin.h"
#include "motor/reglas/paises/comprobaciones_de_mexico.h"
#include "motor/reglas/paises/latinoamerica_por_palabra.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/reglas/paises/piezas_latinoamericanas.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

using namespace latam;

namespace {

constexpr size_t kCifrasDeClabe = 18;
constexpr size_t kCifrasDeNss = 11;

bool inicial_de_rfc(char32_t c) noexcept { return (c >= 'A' && c <= 'Z') || c == '&' || c == 0xD1; }

void rfc(PasadaDeLasReglas& p, size_t i) {
  if (!tiene_forma_de_rfc(palabra(p, i))) return;
  if (clave_antes<datos::nombres_del_rfc_mx>(p, i, PreguntaDeFila::kNombresDelRfcMx) || clave_antes<datos::contexto_fiscal_del_rfc_mx>(p, i, PreguntaDeFila::kContextoFiscalMx))
    p.tramos.push_back({p.palabras[i].inicio, p.palabras[i].fin, categoria::kMxRfc, 2, 0});
}

// The digits of word i and of the all-digit words after it, one space apart, while the
// count stays within `maximo`, and the index of the last word taken; no digits unless they
// come to `maximo`.
struct Corrida {
  std::string cifras;
  size_t ultima = 0;
};

// The digits are copied only once the run is known to hold exactly `maximo`: the callers
// turn down any other count.
// `es_de(j)` tells whether word j may go on the run.
template <typename EsDeLaCorrida>
Corrida juntar(const PasadaDeLasReglas& p, size_t i, size_t maximo, bool parar_al_llegar, EsDeLaCorrida&& es_de) {
  Corrida c{{}, i};
  size_t cuantas = 0;
  for (size_t j = i; j < p.palabras.size(); ++j) {
    const std::string_view w = palabra(p, j);
    if (j > i && (!es_de(j) || !pasada::un_espacio_antes(p, p.palabras[j - 1].fin, j))) break;
    // A shape's count stops at 255, past every `maximo`, so it rules the same as the bytes.
    size_t n = 0;
    if (p.formas.size() == p.palabras.size())
      n = p.formas[j].cifras;
    else
      for (const char ch : w) n += es_cifra_ascii(ch);
    if (!parar_al_llegar && cuantas + n > maximo) break;
    cuantas += n;
    c.ultima = j;
    if (cuantas >= maximo) break;
  }
  if (cuantas != maximo) return c;
  c.cifras.reserve(maximo);
  for (size_t j = i; j <= c.ultima; ++j)
    for (const char ch : palabra(p, j))
      if (es_cifra_ascii(static_cast<unsigned char>(ch))) c.cifras.push_back(ch);
  return c;
}

template <size_t N>
std::array<uint8_t, N> valores(std::string_view cifras) noexcept {
  std::array<uint8_t, N> v{};
  for (size_t k = 0; k < N; ++k) v[k] = static_cast<uint8_t>(cifras[k] - '0');
  return v;
}

// Whether a word of digits stands one space before word i: a run from i then goes on into it.
bool cifras_justo_antes(const PasadaDeLasReglas& p, size_t i) noexcept {
  return i > 0 && p.palabras[i].inicio - p.palabras[i - 1].fin == 1 && p.texto[p.palabras[i - 1].fin] == ' ' &&
         pasada::de_cifras(p, i - 1);
}

// A run of digits that does not go on into a digit word one space before or after it.
bool corrida_aislada(const PasadaDeLasReglas& p, size_t i, size_t ultima) noexcept {
  if (cifras_justo_antes(p, i)) return false;
  return !cifras_a_un_espacio(p, p.palabras[ultima].fin, ultima + 1);
}

// Whether a digit word stands one space before the word, read once for the CLABE and the NSS.
class CifrasJustoAntes {
 public:
  CifrasJustoAntes(const PasadaDeLasReglas& p, size_t i) : p_(p), i_(i) {}
  bool operator()() {
    if (valor_ < 0) valor_ = cifras_justo_antes(p_, i_) ? 1 : 0;
    return valor_ > 0;
  }

 private:
  const PasadaDeLasReglas& p_;
  size_t i_;
  int8_t valor_ = -1;
};

void clabe(PasadaDeLasReglas& p, size_t i, CifrasJustoAntes& justo_antes) {
  const std::string_view w = palabra(p, i);
  // A digit word just before rules the run out before it is gathered.
  if (w.size() > kCifrasDeClabe || !son_cifras_ascii(w) || justo_antes()) return;
  const Corrida c = juntar(p, i, kCifrasDeClabe, false, [&](size_t j) { return pasada::de_cifras(p, j); });
  if (c.cifras.size() != kCifrasDeClabe || !corrida_aislada(p, i, c.ultima)) return;
  const std::array<uint8_t, kCifrasDeClabe> v = valores<kCifrasDeClabe>(c.cifras);
  const bool valida = clabe_valida(v);
  const size_t inicio = p.palabras[i].inicio;
  const size_t fin = p.palabras[c.ultima].fin;
  if (clave_antes<datos::contexto_clabe_mx>(p, i, PreguntaDeFila::kClabeMx)) {
    p.tramos.push_back({inicio, fin, kCategoriaClabe, static_cast<uint8_t>(1 + valida), 0});
    return;
  }
  const auto banco = static_cast<uint16_t>(v[0] * 100 + v[1] * 10 + v[2]);
  if (valida && banco_de_clabe_conocido(banco) && !clave_antes<datos::exclusiones_clabe_mx>(p, i, PreguntaDeFila::kExclusionesClabeMx))
    p.tramos.push_back({inicio, fin, kCategoriaClabe, 1, 0});
}

// A CURP whose last character was mistyped: its first 17 characters complete with some
// check digit to a valid code. `valida`: the word itself was found a valid CURP, which the
// dispatch has asked already.
void curp_con_control_errado(PasadaDeLasReglas& p, size_t i, bool valida) {
  const std::string_view w = palabra(p, i);
  if (w.size() != 18 || valida) return;
  for (const char c : w)
    if (static_cast<unsigned char>(c) >= 0x80) return;
  std::vector<Tramo> borrador;
  std::string candidato(w);
  for (char d = '0'; d <= '9'; ++d) {
    candidato[17] = d;
    comprobar_curp(candidato, 0, candidato.size(), borrador);
    if (!borrador.empty()) {
      p.tramos.push_back({p.palabras[i].inicio, p.palabras[i].fin, kCategoriaCurp, 1, 0});
      return;
    }
  }
}

bool de_nss(std::string_view w) noexcept {
  if (w.empty() || !es_cifra_ascii(w[0])) return false;
  for (const char c : w)
    if (!es_cifra_ascii(c) && c != '-') return false;
  return true;
}

// `de_nss` of word k, from its shape when the run has the shapes of its words; in line, as
// the walk over a run of words asks it of each.
[[gnu::always_inline]] inline bool palabra_de_nss(const PasadaDeLasReglas& p, size_t k) noexcept {
  if (p.formas.size() != p.palabras.size()) return de_nss(palabra(p, k));
  const FormaDePalabra f = p.formas[k];
  return (f.rasgos & kRasgoEmpiezaPorCifra) != 0 && (f.rasgos & kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoGuion)) == 0;
}

void nss(PasadaDeLasReglas& p, size_t i, CifrasJustoAntes& justo_antes) {
  if (!palabra_de_nss(p, i) || justo_antes()) return;
  // Either list's word before the number is asked first: most runs of digits have neither,
  // and are let go before their digits are gathered and checked.
  const bool nombrado = clave_antes<datos::nombres_del_nss_mx>(p, i, PreguntaDeFila::kNssMx);
  if (!nombrado && !clave_antes<datos::contexto_de_seguridad_social_mx>(p, i, PreguntaDeFila::kSeguridadSocialMx))
    return;
  const Corrida c = juntar(p, i, kCifrasDeNss, true, [&](size_t j) { return palabra_de_nss(p, j); });
  if (c.cifras.size() != kCifrasDeNss || !corrida_aislada(p, i, c.ultima)) return;
  const bool valido = nss_valido(valores<kCifrasDeNss>(c.cifras));
  const size_t inicio = p.palabras[i].inicio;
  const size_t fin = p.palabras[c.ultima].fin;
  if (nombrado)
    p.tramos.push_back({inicio, fin, categoria::kMxNss, static_cast<uint8_t>(valido ? 2 : 1), 0});
  else if (valido)
    p.tramos.push_back({inicio, fin, categoria::kMxNss, 2, 0});
}

// The digit counts the first words of a run from word i reach, one bit each (bit n: n
// digits), for the CLABE's run of words of digits alone and for the NSS's of digits and
// hyphens. The shapes are summed whatever stands between the words, so every count `juntar`
// can reach has its bit, and a word whose runs reach neither length is let go after one walk
// instead of two gatherings. Read only when the run has the shapes of its words.
struct CuentasDeLaCorrida {
  uint32_t clabe = 0, nss = 0;
};
CuentasDeLaCorrida cuentas_de_la_corrida(const PasadaDeLasReglas& p, size_t i) noexcept {
  CuentasDeLaCorrida c;
  size_t suma = 0;
  bool solo_cifras = true;
  for (size_t j = i; j < p.formas.size(); ++j) {
    const FormaDePalabra f = p.formas[j];
    if (j > i && !palabra_de_nss(p, j)) break;
    solo_cifras = solo_cifras && forma_solo_de_cifras(f);
    suma += f.cifras;
    if (suma <= kCifrasDeNss) c.nss |= uint32_t{1} << suma;
    if (solo_cifras && suma <= kCifrasDeClabe) c.clabe |= uint32_t{1} << suma;
    if (suma >= kCifrasDeNss && (!solo_cifras || suma >= kCifrasDeClabe)) break;
  }
  return c;
}

}  // namespace

bool tiene_forma_de_rfc(std::string_view w) {
  if (w.size() < 12 || w.size() > 2 * 13) return false;
  if (w == "XAXX010101000" || w == "XEXX010101000") return false;
  // At most 14 characters are read: enough to tell 12 or 13 from more.
  char32_t cp[14];
  size_t n = 0;
  for (size_t pos = 0, sig; pos < w.size() && n <= 13; pos = sig) cp[n++] = leer_caracter(w, pos, &sig);
  if (n != 12 && n != 13) return false;
  const size_t iniciales = n - 9;
  for (size_t k = 0; k < iniciales; ++k)
    if (!inicial_de_rfc(cp[k])) return false;
  for (size_t k = iniciales; k < iniciales + 6; ++k)
    if (!es_cifra_ascii(cp[k])) return false;
  for (size_t k = iniciales + 6; k < iniciales + 8; ++k)
    if (!es_cifra_ascii(cp[k]) && !(cp[k] >= 'A' && cp[k] <= 'Z')) return false;
  return es_cifra_ascii(cp[n - 1]) || cp[n - 1] == 'A';
}

bool nss_valido(std::span<const uint8_t, 11> d) noexcept {
  // The check digit is one digit: a value of 10 or more would otherwise round the sum up.
  return d[10] <= 9 && suma_de_luhn(d) % 10 == 0;
}

bool banco_de_clabe_conocido(uint16_t codigo) noexcept {
  return esta_en_lista_de_codigos(codigo, codigos_de_bancos_de_clabe());
}

void mexicanos_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  // A CURP is 18 bytes, a capital first: the check is not called for the other words, nor
  // for one its shape says opens with a digit.
  const size_t antes = p.tramos.size();
  if (p.palabras[i].fin - p.palabras[i].inicio == 18 &&
      (p.formas.size() != p.palabras.size() || (p.formas[i].rasgos & kRasgoEmpiezaPorCifra) == 0))
    comprobar_curp(p.texto, p.palabras[i].inicio, p.palabras[i].fin, p.tramos);
  const bool curp_valida = p.tramos.size() != antes;
  CifrasJustoAntes justo_antes(p, i);
  if (p.formas.size() != p.palabras.size()) {
    rfc(p, i);
    clabe(p, i, justo_antes);
    curp_con_control_errado(p, i, curp_valida);
    nss(p, i, justo_antes);
    return;
  }
  // Each check first asks for a length or bytes the word's shape already tells: one that
  // cannot take the word is not called.
  const FormaDePalabra f = p.formas[i];
  const uint16_t bytes = f.rasgos & kRasgosDeLosBytes;
  // An RFC's initials are letters.
  if (f.largo >= 12 && (f.rasgos & kRasgoEmpiezaPorCifra) == 0) rfc(p, i);
  // A digit word one space before rules out both runs: a group inside a run of digit groups
  // leaves before either is called. Under twelve bytes such a group is none the loop hands
  // over, as the filter leaves it out, and it is asked only of the longer words: both runs
  // ask it again before they read anything, so a call outside the loop answers the same.
  const bool para_clabe = bytes == kRasgoCifra && f.largo <= kCifrasDeClabe;
  const bool para_nss = (f.rasgos & kRasgoEmpiezaPorCifra) != 0 && (bytes & ~(kRasgoCifra | kRasgoGuion)) == 0;
  const bool tras_cifras = (para_clabe || para_nss) && f.largo >= 12 && justo_antes();
  const CuentasDeLaCorrida cuentas =
      (para_clabe || para_nss) && !tras_cifras ? cuentas_de_la_corrida(p, i) : CuentasDeLaCorrida{};
  if (para_clabe && !tras_cifras && ((cuentas.clabe >> kCifrasDeClabe) & 1u) != 0) clabe(p, i, justo_antes);
  // A CURP is capitals and digits, a capital first.
  if (f.largo == 18 && (f.rasgos & kRasgoEmpiezaPorMayuscula) != 0 && (bytes & ~(kRasgoMayuscula | kRasgoCifra)) == 0)
    curp_con_control_errado(p, i, curp_valida);
  if (para_nss && !tras_cifras && ((cuentas.nss >> kCifrasDeNss) & 1u) != 0) nss(p, i, justo_antes);
}

}  // namespace motor
