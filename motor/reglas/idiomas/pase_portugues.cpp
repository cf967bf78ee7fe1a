#include "motor/reglas/idiomas/pase_portugues.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/idiomas/fechas_numericas.h"
#include "motor/reglas/idiomas/formas_juridicas_abreviadas.h"
#include "motor/reglas/idiomas/memoria_de_fichas.h"
#include "motor/reglas/idiomas/nombres_tras_abreviatura.h"
#include "motor/reglas/idiomas/nombres_tras_saludo.h"
#include "motor/reglas/idiomas/palabras_de_nombre_de_los_pases.h"
#include "motor/reglas/idiomas/pasos_de_los_pases_latinos.h"
#include "motor/reglas/idiomas/rachas_de_nombre.h"
#include "motor/reglas/idiomas/posicion_en_la_linea.h"
#include "motor/reglas/idiomas/utilidades_de_los_pases.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

using Fichas = std::span<const TramoDePalabra>;

constexpr std::string_view kMeses[] = {"janeiro", "fevereiro", "marco",    "abril",   "maio",     "junho",
                                       "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
constexpr FormaJuridicaAbreviada kFormas[] = {
    {"LDA", ReglaDeForma::NoTodaEnMinusculas, true},
    {"SGPS", ReglaDeForma::NoTodaEnMinusculas, false},
    {"SA", ReglaDeForma::ConPunto, false},
};
constexpr char32_t kInicialesPrimeras[] = {U'o', U'b'};
constexpr char32_t kInicialesSegundas[] = {U'c', U'p'};
constexpr std::string_view kMarcadoresDeNumero[] = {"n", "no", "num", "nro"};
// A place name's words may stand on the next line: a postcode often ends its line.
constexpr ReglaDeNombreDeLugar kLugar{&datos::paradas_de_lugar_pt, &datos::conectores_de_lugar_pt, 3, true, true,
                                      false, false};
constexpr ReglaDeNombreDeLugar kCalle{nullptr, &datos::conectores_de_lugar_pt, 5, true, false, true, false, true};
constexpr size_t kVentanaDeContexto = 100;

// What a token's first byte lets the walk's rules read, one table read per token: a
// greeting opens with b, c, o, p or a byte past ASCII, an abbreviated honorific with A, D, E,
// P or S (the first letters the inline test of `nombre_tras_abreviatura_de_tratamiento`
// asks), a legal form of the table with l or s.
enum : uint8_t { kAbreSaludo = 1, kAbreTratamientoAbreviado = 2, kAbreForma = 4 };
constexpr auto kPorElPrimerByte = [] {
  std::array<uint8_t, 256> t{};
  for (unsigned b = 0; b < 256; ++b) {
    const char c = a_minuscula_ascii(static_cast<char>(b));
    if (c == 'b' || c == 'c' || c == 'o' || c == 'p' || b >= 0x80) t[b] |= kAbreSaludo;
    if (b == 'A' || b == 'D' || b == 'E' || b == 'P' || b == 'S') t[b] |= kAbreTratamientoAbreviado;
    if (c == 'l' || c == 's') t[b] |= kAbreForma;
  }
  return t;
}();

// Whether the word's first two ASCII letters, case aside, open a form of kFormas: a word
// whose letters are those of a form opens with the form's first two, so any other word is
// no form's, as `letras_de_alguna_forma` answers after reading all its letters.
bool abre_como_alguna_forma(std::string_view t) noexcept {
  char primeras[2];
  size_t n = 0;
  for (size_t k = 0; k < t.size() && n < 2; ++k)
    if (es_letra_ascii(static_cast<unsigned char>(t[k]))) primeras[n++] = a_minuscula_ascii(t[k]);
  for (const FormaJuridicaAbreviada& f : kFormas) {
    if (f.letras.size() < 2) return true;
    if (n == 2 && a_minuscula_ascii(f.letras[0]) == primeras[0] && a_minuscula_ascii(f.letras[1]) == primeras[1])
      return true;
  }
  return false;
}

// Whether a word of four or eight bytes read as one holds a full stop or a byte 0xAA: either
// byte is zero in its xor with it repeated, and a word holds a zero byte exactly when its
// borrow sets the top bit of a byte that had none.
template <typename Palabra>
constexpr bool punto_o_aa_en(Palabra x) noexcept {
  constexpr auto kUnos = static_cast<Palabra>(0x0101010101010101ULL);
  constexpr auto kAltos = static_cast<Palabra>(kUnos * 0x80u);
  const auto con_cero = [](Palabra v) { return static_cast<Palabra>((v - kUnos) & ~v & kAltos); };
  return (con_cero(x ^ static_cast<Palabra>(kUnos * '.')) | con_cero(x ^ static_cast<Palabra>(kUnos * 0xAAu))) != 0;
}
static_assert(punto_o_aa_en(uint32_t{0x41412E41}) && punto_o_aa_en(uint32_t{0xAA414141}) &&
              !punto_o_aa_en(uint32_t{0x41AB2D41}) && punto_o_aa_en(uint64_t{0x2E00000000000000}) &&
              !punto_o_aa_en(uint64_t{0x2F2D414243A9ABFF}));

// Most words asked are short: up to three bytes they are read one by one, up to seven as
// their first four and last four, and a longer one eight at a time, its last eight
// overlapping the ones before (a byte read twice changes nothing).
bool tiene_punto_o_aa(std::string_view t) noexcept {
  const size_t n = t.size();
  const char* const p = t.data();
  const auto punto_o_aa = [](char c) { return c == '.' || c == '\xAA'; };
  if (n < 4) return n > 0 && (punto_o_aa(p[0]) || punto_o_aa(p[n / 2]) || punto_o_aa(p[n - 1]));
  if (n < 8) {
    uint32_t primeros, ultimos;
    std::memcpy(&primeros, p, 4);
    std::memcpy(&ultimos, p + n - 4, 4);
    return punto_o_aa_en(primeros) || punto_o_aa_en(ultimos);
  }
  uint64_t ocho;
  for (size_t k = 0; k + 8 <= n; k += 8) {
    std::memcpy(&ocho, p + k, 8);
    if (punto_o_aa_en(ocho)) return true;
  }
  std::memcpy(&ocho, p + n - 8, 8);
  return punto_o_aa_en(ocho);
}

// The first token after i that opens with a digit, as `ProximaFichaPorByte<byte_de_cifra>`
// finds it, read off the shapes when the run gives them: the walk steps over a token on one
// bit of its shape, without fetching its first byte from the text. The walk is apart from
// the pass's, which runs over every token and stays as tight as it was.
class ProximaCifra {
 public:
  ProximaCifra(std::string_view texto, Fichas f, const FormaDePalabra* forma) noexcept
      : texto_(texto), f_(f), forma_(forma) {}
  size_t tras(size_t i) noexcept { return j_ > i ? j_ : buscar(i); }

 private:
  [[gnu::noinline]] size_t buscar(size_t i) noexcept {
    if (forma_ == nullptr) return j_ = por_byte_.tras(texto_, f_, i);
    size_t j = i + 1;
    while (j < f_.size() && (forma_[j].rasgos & kRasgoEmpiezaPorCifra) == 0) ++j;
    return j_ = j;
  }

  std::string_view texto_;
  Fichas f_;
  const FormaDePalabra* forma_;
  ProximaFichaPorByte<byte_de_cifra> por_byte_;
  size_t j_ = 0;
};

// ---- 1. Greeting and name ----------------------------------------------------------------------

[[gnu::noinline]] void saludo_y_nombre(std::string_view texto, Fichas f, size_t i, std::vector<Tramo>& tramos) {
  static const SaludosDelPase saludos(datos::saludos_pt_primeros, datos::saludos_pt_segundos,
                                      datos::vetadas_tras_saludo_pt, kInicialesPrimeras, kInicialesSegundas, "bcop");
  // "Bom dia", "Boa tarde": the word after the greeting's second word is the one asked about.
  const std::string_view t = texto_de_la_palabra(texto, f, i);
  const size_t salto = igual_plegado(t, "bom") || igual_plegado(t, "boa") ? 2 : 1;
  saludos.nombre_tras_saludo(texto, f, i, salto, tramos);
}

// ---- 3. Brazilian postcode and place name ----------------------------------------------------

bool es_cep_brasileno(std::string_view w) noexcept {
  return w.size() == 9 && son_cifras_ascii(w.substr(0, 5)) && w[5] == '-' && son_cifras_ascii(w.substr(6));
}

// Whether a postcode context word stands, as a whole word, in the 100 characters before p.
bool contexto_de_cep_brasileno(std::string_view texto, size_t p) {
  const size_t desde = inicio_de_la_ventana(texto, p, kVentanaDeContexto, false);
  const std::string contexto = plegar_a_palabras(texto.substr(desde, p - desde));
  static const std::vector<uint64_t> las_dos = unir_huellas(huellas_de_entradas_de_lista(datos::contexto_cep_brasil),
                                                              huellas_de_entradas_de_lista(datos::contexto_de_lugar_pt));
  return contiene_entrada(las_dos, contexto);
}

[[gnu::noinline]] void cep_y_lugar(std::string_view texto, Fichas f, size_t i, std::vector<Tramo>& tramos) {
  // Every postcode of the São Paulo area starts with 0 (01000-000 to 09999-999): a first
  // digit 0 is a postcode like any other.
  if (!es_cep_brasileno(texto_de_la_palabra(texto, f, i)) || i + 1 >= f.size()) return;
  const std::optional<size_t> ultima = nombre_de_lugar_desde(texto, f, i + 1, kLugar);
  if (ultima && contexto_de_cep_brasileno(texto, f[i].inicio)) tramos.push_back(Tramo{f[i].inicio, f[*ultima].fin, categoria::kDireccion, 1, 0});
}

// ---- 4. Street address with house number ----------------------------------------------------

bool hueco_ante_numero(std::string_view h) noexcept {
  if (h.empty() || contar_caracteres(h) >= 7) return false;
  for (size_t p = 0; p < h.size();) {
    const char32_t c = leer_caracter(h, p, &p);
    if (!es_espacio(c) && c != U',' && c != U'-' && c != U'.' && c != 0xBA && c != 0xB0 && c != U'N' && c != U'n')
      return false;
  }
  return true;
}

[[gnu::noinline]] void calle_con_numero(std::string_view texto, Fichas f, size_t i, std::vector<Tramo>& tramos) {
  const std::string_view t = texto_de_la_palabra(texto, f, i);
  if (t.size() > 12 || i + 2 >= f.size()) return;
  if (!en_lista_sin_puntos(datos::tipos_de_via_pt, t) && !en_lista_sin_puntos(datos::tipos_de_via_abreviados_pt, t)) return;
  const std::optional<size_t> ultima = nombre_de_lugar_desde(texto, f, i + 1, kCalle);
  if (!ultima || *ultima + 1 >= f.size()) return;
  size_t numero = *ultima + 1;
  if (!hueco_ante_numero(hueco_entre_palabras(texto, f[*ultima], f[numero]))) return;
  if (es_marca_de_numero(texto_de_la_palabra(texto, f, numero), kMarcadoresDeNumero)) {
    if (numero + 1 >= f.size() || !hueco_ante_numero(hueco_entre_palabras(texto, f[numero], f[numero + 1]))) return;
    ++numero;
  }
  if (!son_cifras_ascii_de_largo(texto_de_la_palabra(texto, f, numero), 1, 5)) return;
  tramos.push_back(Tramo{f[i + 1].inicio, f[numero].fin, categoria::kDireccion, 1, 0});
}

// ---- 6 to 8. A name after a form of address ---------------------------------------------------

// `de_h`: the sets of the pass's fingerprints that hold the token's, its trailing dots cut.
[[gnu::noinline]] void nombres_tras_tratamiento(std::string_view texto, Fichas f, size_t i, uint32_t de_h, const ListasDeLosTratos& listas,
                              TratosDeLasFichas& leidos, std::vector<Tramo>& tramos) {
  const std::string_view t = texto_de_la_palabra(texto, f, i);
  const char c = a_minuscula_ascii(t[0]);
  if (c != 'r' && c != 's' && c != 't' && c != 'u') return;
  const uint32_t en_listas = leidos.de(t, de_h, c == 's');
  // F: o senhor João Silva, ao Sr. Pedro Costa.
  if ((en_listas & HuellasDeViasYTratos::kEsTratoF) != 0)
    nombre_tras_previa_y_trato(texto, f, i, datos::previas_f_pt, listas.f, tramos);
  if ((en_listas & HuellasDeViasYTratos::kEsTratoS) == 0 || i + 1 >= f.size()) return;
  // G: Sr. João Silva, Senhora Dona Ana Reis (the second form of address is stepped over).
  size_t s = i + 1;
  const std::string_view tras = hueco_entre_palabras(texto, f[i], f[i + 1]);
  if (hueco_tras_forma_de_trato(tras) &&
      buscar_plegado_en_lista_velada(datos::segundos_tratamientos_pt,
                                     sin_puntos_finales(texto_de_la_palabra(texto, f, i + 1))))
    s = i + 2;
  // H, a courtesy word before the form (Obrigado, Sr. Silva), reads the same name from the
  // same token with the same lists: the reading here is the only one.
  nombre_tras_forma_de_trato(texto, f, s, listas.s, tramos);
}

}  // namespace

void detectar_en_portugues(std::string_view texto, std::span<const TramoDePalabra> palabras, const CatalogoDeReglas& catalogo,
                           std::vector<Tramo>& tramos) {
  detectar_en_portugues(texto, palabras, catalogo, tramos, nullptr);
}

void detectar_en_portugues(std::string_view texto, std::span<const TramoDePalabra> palabras, const CatalogoDeReglas& catalogo,
                           std::vector<Tramo>& tramos, ClasesDeNombrePorFicha* comunes) {
  detectar_en_portugues(texto, palabras, catalogo, tramos, comunes, {});
}

void detectar_en_portugues(std::string_view texto, std::span<const TramoDePalabra> palabras, const CatalogoDeReglas& catalogo,
                           std::vector<Tramo>& tramos, ClasesDeNombrePorFicha* comunes,
                           std::span<const FormaDePalabra> formas, const NumeracionDePalabras* numeracion) {
  const Fichas f = palabras;
  const FormaDePalabra* const forma = formas.size() == f.size() ? formas.data() : nullptr;
  const FechasDelIdioma& fechas = fechas_del_idioma(IdiomaDeFechas::Portugues);
  ListasDeLosTratos tratos(catalogo, &CatalogoDeReglas::trio_portugues_a);
  if (comunes != nullptr && comunes->es_de(texto, palabras)) tratos.f.comunes = tratos.s.comunes = comunes;
  ProximaCifra cifra(texto, f, forma);
  static const HuellasDeViasYTratos huellas(datos::tipos_de_via_pt, datos::tipos_de_via_abreviados_pt,
                                            datos::tratamientos_f_pt, datos::tratamientos_s_pt);
  TratosDeLasFichas tratos_leidos(datos::tratamientos_f_pt, datos::tratamientos_s_pt);
  const PrimerasPalabras etiquetas_de_fecha = primeras_palabras_con_pares(*fechas.frases);
  const InicialesDeLista iniciales_de_fecha(*fechas.frases);
  // Whether token k may open a name (`puede_abrir_nombre`), read from its first byte: the
  // word list is the text's own, so no offset is checked.
  // With the shapes, a token opening with A-Z says so, and one of ASCII bytes alone opens
  // with no byte from 0x80: only the others have their first byte read.
  const auto abre = [&](size_t k) noexcept {
    if (k >= f.size()) return false;
    if (forma != nullptr) {
      const uint16_t rasgos = forma[k].rasgos;
      if ((rasgos & kRasgoEmpiezaPorMayuscula) != 0) return true;
      if ((rasgos & kRasgoNoAscii) == 0) return false;
    }
    return f[k].inicio < f[k].fin && byte_que_abre_nombre(static_cast<unsigned char>(texto[f[k].inicio]));
  };
  // What the rules read off token i's bytes alone, `t`: the sets of its fingerprint
  // (HuellasDeViasYTratos::conjuntos, the low four bits) and the facts below. A text repeats
  // most of its words, so this is read once per distinct word, and a word of none leaves
  // the walk before the words around it are looked at.
  enum : uint8_t { kSaludo = 16, kAbreviado = 32, kForma = 64, kFecha = 128 };
  constexpr uint8_t kConjuntos = HuellasDeViasYTratos::kEsVia | HuellasDeViasYTratos::kEsTrato;
  static_assert(kConjuntos < kSaludo, "the facts' bits sit above the fingerprint's sets");
  const auto hechos_de = [&](std::string_view t) noexcept {
    const auto b0 = static_cast<unsigned char>(t[0]);
    // Read once per distinct word, the fingerprint takes its general form, whatever the
    // word's shape.
    auto hechos = static_cast<uint8_t>(huellas.conjuntos(huellas.de(t)) & kConjuntos);
    if ((kPorElPrimerByte[b0] & kAbreSaludo) != 0) hechos |= kSaludo;
    // An abbreviated honorific holds a full stop or an "ª", whose last byte is 0xAA, and is
    // a word of the list.
    if ((kPorElPrimerByte[b0] & kAbreTratamientoAbreviado) != 0 && tiene_punto_o_aa(t) &&
        es_palabra_de_lista_velada(t, datos::tratamientos_abreviados_pt))
      hechos |= kAbreviado;
    if ((kPorElPrimerByte[b0] & kAbreForma) != 0 && abre_como_alguna_forma(t) && letras_de_alguna_forma(t, kFormas))
      hechos |= kForma;
    if (iniciales_de_fecha.admite(t) && etiquetas_de_fecha.contiene(t)) hechos |= kFecha;
    return hechos;
  };
  std::optional<MemoriaDeFichasNumeradas<uint8_t>> numeradas;
  if (numeracion != nullptr && numeracion->numeros.size() == f.size()) numeradas.emplace(*numeracion);
  MemoriaDeFichas<uint8_t> memoria(numeradas ? 0 : f.size());
  for (size_t i = 0; i < f.size(); ++i) {
    const std::string_view t(texto.data() + f[i].inicio, f[i].fin - f[i].inicio);
    if (t.empty()) continue;
    const auto b0 = static_cast<unsigned char>(t[0]);
    if (es_cifra_ascii(b0)) {
      // A postcode has nine characters, a day one or two: other numbers are not cut again.
      if (t.size() == 9) cep_y_lugar(texto, f, i, tramos);
      if (t.size() <= 2) fecha_con_nombre_de_mes(texto, f, i, "a", kMeses, tramos);
      continue;
    }
    const uint8_t hechos = numeradas ? numeradas->buscar(i, t, hechos_de) : memoria.buscar(t, hechos_de);
    if (hechos == 0) continue;
    // Token i + 1 or i + 2 may open a name: every name, street or company rule reads one there.
    if ((hechos & (kConjuntos | kSaludo | kAbreviado)) != 0 && (abre(i + 1) || abre(i + 2))) {
      if ((hechos & kSaludo) != 0 && abre_su_linea(texto, f[i].inicio)) saludo_y_nombre(texto, f, i, tramos);
      if ((hechos & kAbreviado) != 0)
        nombre_tras_abreviatura_de_tratamiento_leida(texto, f, i, datos::tratamientos_abreviados_pt,
                                                     nombre_al_principio, tramos);
      const uint32_t de_h = hechos & kConjuntos;
      if ((de_h & HuellasDeViasYTratos::kEsVia) != 0) calle_con_numero(texto, f, i, tramos);
      if ((de_h & HuellasDeViasYTratos::kEsTrato) != 0)
        nombres_tras_tratamiento(texto, f, i, de_h, tratos, tratos_leidos, tramos);
    }
    if ((hechos & kForma) != 0 && i > 0 && abre(i - 1)) forma_juridica_abreviada(texto, f, i, kFormas, 5, tramos);
    // The walk to the next digit, which may then skip the tokens in between, only for a
    // word that may open a date's label.
    if ((hechos & kFecha) != 0 && cifra.tras(i) - i <= kAlcanceDeLaEtiquetaDeFecha)
      fecha_tras_frase(texto, f, i, *fechas.frases, fechas.cadena_de_meses(), tramos);
  }
}

}  // namespace motor
