#include "motor/reglas/paises/estados_unidos.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/velo.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/idiomas/frases_desde_token.h"
#include "motor/reglas/idiomas/posicion_en_la_linea.h"
#include "motor/reglas/independientes/formas_de_codigo.h"
#include "motor/reglas/paises/clasificador_de_numeros_eeuu.h"
#include "motor/reglas/paises/gran_bretana.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"
#include "motor/reglas/paises/respuestas_por_ventana.h"
#include "motor/texto/saltos_de_linea.h"
#include "motor/texto/tramos_por_bloques.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"

namespace motor {
namespace {

constexpr uint8_t kANumero = categoria::kUsANumber;
constexpr uint8_t kCuentaBancaria = categoria::kUsCuentaBancaria;
constexpr uint8_t kEin = categoria::kUsEin;
constexpr uint8_t kCausaFederal = categoria::kUsExpedienteJudicial;
constexpr uint8_t kReferencia = categoria::kUsReference;
constexpr uint8_t kItin = categoria::kUsItin;
constexpr uint8_t kMedicare = categoria::kUsMbi;
constexpr uint8_t kSsn = categoria::kUsSsn;
constexpr uint8_t kRecibo = categoria::kUsUscisReceipt;

void empujar(PasadaDeLasReglas& p, size_t inicio, size_t fin, uint8_t categoria) {
  p.tramos.push_back(Tramo{inicio, fin, categoria, 1, 0});
}

// The phrase questions of the word walk, each over its own tables, told apart where their
// answers are kept.
enum PreguntaDeEeuu : uint32_t {
  kTrasFiscal, kTrasGenerico, kTrasSsnOItin, kTrasEin, kTrasNumeroA, kTrasNumeroASolo, kTrasRecibo, kTrasRuta,
  kTrasCuenta
};

// Whether a phrase of one of the tables stands in the words just before `posicion`, kept by
// the bytes of the window before it: the answer depends on those bytes alone, and a text
// that repeats its lines asks it of the same bytes again and again.
bool contexto_antes(const PasadaDeLasReglas& p, RespuestasPorVentana& respuestas, PreguntaDeEeuu pregunta,
                    size_t posicion, std::initializer_list<const TablaDeFrases*> tablas) {
  return respuestas.responder(p.texto, posicion, pregunta, false,
                              [&] { return uint64_t{hay_frase_antes(p, posicion, tablas)}; }) != 0;
}

bool fiscal_cualquiera(const PasadaDeLasReglas& p, RespuestasPorVentana& r, size_t posicion) {
  const CatalogoDeReglas& c = p.catalogo;
  return contexto_antes(p, r, kTrasFiscal, posicion,
                        {&c.frases_de_ssn, &c.frases_de_itin, &c.frases_de_ein,
                         &c.frases_de_numero_fiscal_eeuu, &c.frases_de_formulario_fiscal_eeuu});
}

bool numero_generico(const PasadaDeLasReglas& p, RespuestasPorVentana& r, size_t posicion) {
  return contexto_antes(p, r, kTrasGenerico, posicion,
                        {&p.catalogo.frases_de_numero_generico_eeuu, &p.catalogo.frases_de_licencia_y_registro_eeuu});
}

bool una_palabra_en_tabla(const TablaDeFrases& t, std::string_view ficha) noexcept {
  return buscar_frase_en_tabla(t, &ficha, 1);
}

// ---- 1. Numbers the classifier tells apart ----

// Whether word i may be a number the classifier tells apart, as far as its length and shape
// say. The classifier cuts only letters and digits between single spaces and hyphens, and
// tells apart nothing without a letter but nine digits, and nothing with one but a
// beneficiary identifier (eleven letters and digits, whole or 4-3-4) or a letter and digits
// alone in one group: any other word ("12-34-56", "A1B2C3D4E5") is let go on its shape,
// before it is cut. Asked in the walk itself, so most words cost no call.
inline bool puede_ser_clasificado(const PasadaDeLasReglas& p, size_t i) {
  const TramoDePalabra t = p.palabras[i];
  const size_t largo = t.fin - t.inicio;
  if (largo < 8 || largo > 13 || !es_cifra_ascii(p.texto[t.fin - 1])) return false;
  if (p.formas.size() != p.palabras.size()) return true;
  const FormaDePalabra f = p.formas[i];
  if ((f.rasgos & (kRasgoNoAscii | kRasgoArroba | kRasgoPunto | kRasgoBarra | kRasgoOtro)) != 0) return false;
  if ((f.rasgos & kRasgoLetra) == 0) return f.cifras == 9;
  // With a letter, a word is a beneficiary identifier, which opens with a digit, or a letter
  // and digits alone.
  return ((f.largo == 11 || f.largo == 13) && (f.rasgos & kRasgoEmpiezaPorCifra) != 0) ||
         ((f.rasgos & kRasgoGuion) == 0 && f.cifras + 1u == f.largo && es_letra_ascii(p.texto[t.inicio]));
}

void numeros_clasificados(PasadaDeLasReglas& p, size_t i, RespuestasPorVentana& r) {
  const std::string_view w = pasada::palabra_en(p, i);
  if (w.size() < 8 || w.size() > 13 || !es_cifra_ascii(w.back())) return;
  const std::optional<ClasificacionEeuu> clasificado = clasificar_ficha_de_eeuu(w);
  if (!clasificado) return;
  const ClasificacionEeuu k = *clasificado;
  if (k.clase == ClaseDeNumeroEeuu::Ninguna) return;
  const TramoDePalabra t = p.palabras[i];
  const CatalogoDeReglas& c = p.catalogo;
  const uint8_t por_area = k.ssn == VeredictoSsn::Itin ? kItin : kSsn;
  std::optional<uint8_t> categoria;
  switch (k.clase) {
    case ClaseDeNumeroEeuu::Medicare:
      if (numero_generico(p, r, t.inicio)) categoria = kMedicare;
      break;
    case ClaseDeNumeroEeuu::SeguroSocial:
      if (fiscal_cualquiera(p, r, t.inicio)) categoria = por_area;
      break;
    case ClaseDeNumeroEeuu::Ein:
      if (fiscal_cualquiera(p, r, t.inicio)) categoria = kEin;
      break;
    case ClaseDeNumeroEeuu::NueveCifras:
    case ClaseDeNumeroEeuu::NueveCifrasConEin:
      if (k.ssn != VeredictoSsn::NoValido &&
          contexto_antes(p, r, kTrasSsnOItin, t.inicio, {&c.frases_de_ssn, &c.frases_de_itin}))
        categoria = por_area;
      else if (k.clase == ClaseDeNumeroEeuu::NueveCifrasConEin && contexto_antes(p, r, kTrasEin, t.inicio, {&c.frases_de_ein}))
        categoria = kEin;
      break;
    default:
      break;
  }
  if (categoria) {
    empujar(p, t.inicio, t.fin, *categoria);
    return;
  }
  // Nine digits that are no SSN and fail the routing test are only an EIN's to take.
  const bool nueve = k.clase == ClaseDeNumeroEeuu::NueveCifras || k.clase == ClaseDeNumeroEeuu::NueveCifrasConEin;
  if (nueve && k.ssn == VeredictoSsn::NoValido && !k.aba) return;
  if (numero_generico(p, r, t.inicio)) empujar(p, t.inicio, t.fin, categoria::kIdentificador);
}

// ---- 2. Alien registration numbers ----

bool tres_grupos_de_tres(std::string_view s) noexcept {
  return s.size() == 11 && s[3] == '-' && s[7] == '-' && son_cifras_ascii(s.substr(0, 3)) &&
         son_cifras_ascii(s.substr(4, 3)) && son_cifras_ascii(s.substr(8, 3));
}

void numeros_a(PasadaDeLasReglas& p, size_t i, RespuestasPorVentana& r) {
  const std::string_view w = pasada::palabra_en(p, i);
  if (w.size() < 7 || w.size() > 13 || !es_cifra_ascii(w.back())) return;
  const TramoDePalabra t = p.palabras[i];
  if (w[0] == 'A') {
    std::string_view resto = w.substr(1);
    if (!resto.empty() && resto[0] == '-') resto.remove_prefix(1);
    const bool seguidas = son_cifras_ascii(resto) && resto.size() >= 7 && resto.size() <= 9;
    if (!seguidas && !tres_grupos_de_tres(resto)) return;
    if (contexto_antes(p, r, kTrasNumeroA, t.inicio, {&datos::frases_de_numero_a, &datos::frases_de_numero_a_con_letra}))
      empujar(p, t.inicio, t.fin, kANumero);
    return;
  }
  if (!es_cifra_ascii(w[0])) return;
  if (!(w.size() == 9 && son_cifras_ascii(w)) && !tres_grupos_de_tres(w)) return;
  if (contexto_antes(p, r, kTrasNumeroASolo, t.inicio, {&datos::frases_de_numero_a})) empujar(p, t.inicio, t.fin, kANumero);
}

// ---- 3. Immigration receipt numbers ----

void numeros_de_recibo(PasadaDeLasReglas& p, size_t i, RespuestasPorVentana& r) {
  const std::string_view w = pasada::palabra_en(p, i);
  if (w.size() != 13 || !es_letra_ascii(w[0]) || !es_letra_ascii(w[1]) || !es_letra_ascii(w[2]) ||
      !son_cifras_ascii(w.substr(3)))
    return;
  const char prefijo[3] = {static_cast<char>(w[0] | 0x20), static_cast<char>(w[1] | 0x20),
                           static_cast<char>(w[2] | 0x20)};
  if (!una_palabra_en_tabla(p.catalogo.prefijos_de_recibo, std::string_view(prefijo, 3))) return;
  const TramoDePalabra t = p.palabras[i];
  if (contexto_antes(p, r, kTrasRecibo, t.inicio, {&p.catalogo.frases_de_recibo})) empujar(p, t.inicio, t.fin, kRecibo);
}

// ---- 4. Reference codes with context on both sides ----

// The words of the text around a reference code, folded to lower-case a-z and digits with
// every other run a break: the 200 characters before the code (as `inicio_de_la_ventana`
// counts them) and the 200 after it. The codes of a text are asked in order, so their
// windows only move forward: the text is folded once, as far as the windows reach, and
// what phrases its words hold is worked out once per word, so that a window reads only the
// words it cuts at its two ends.
class VecindadesPlegadas {
 public:
  VecindadesPlegadas(std::string_view texto, const TablaDeFrases& tabla)
      : texto_(texto), tabla_(tabla), filtro_(datos::filtro_de_ultimas_palabras(tabla.huellas.datos)) {
    const std::span<const uint8_t> conteos = tabla.conteos.vista();
    if (!conteos.empty()) mas_larga_ = conteos.back();
  }

  // Whether some run of the window's words is a phrase of the table.
  bool hay_frase(size_t inicio, size_t fin) {
    if (mas_larga_ == 0) return false;
    const size_t desde = doscientos_antes(inicio);
    const size_t hasta = doscientos_despues(fin);
    if (desde < comienzo_ || desde > leido_) {
      // Nothing folded so far reaches this window: the fold starts again at its start.
      fichas_.clear();
      ultimo_inicio_.clear();
      primera_ = siguiente_ = 0;
      comienzo_ = leido_ = desde;
      abierta_ = false;
    }
    if (fichas_.capacity() == 0) {
      // The fold goes on to the text's end when the codes do: room for it is taken at
      // once (a folded character is at most one byte of the text, and most words take
      // several), so that what is kept is not copied as it grows.
      const size_t resto = texto_.size() - desde;
      crecer_el_plegado(resto + 8, 0);
      fichas_.reserve(resto / 4 + 1);
      ultimo_inicio_.reserve(resto / 4 + 1);
    }
    plegar_hasta(hasta);
    {
      // The bounds move in locals: the members would be read again at every word.
      const Ficha* const fichas = fichas_.data();
      const size_t cuantas = fichas_.size();
      size_t primera = primera_;
      while (primera < cuantas && fichas[primera].fin <= desde) ++primera;
      // The words are apart and in order, so all that start in the window but the last end
      // in it too: only the first and the last need looking at.
      size_t siguiente = std::max(siguiente_, primera);
      while (siguiente > primera && fichas[siguiente - 1].inicio >= hasta) --siguiente;
      while (siguiente < cuantas && fichas[siguiente].inicio < hasta) ++siguiente;
      primera_ = primera;
      siguiente_ = siguiente;
    }
    // The words the window holds whole and the fold has closed are fichas_[a, b); a word
    // the window cuts, or one the fold may still lengthen, is read apart.
    size_t a = primera_, b = siguiente_;
    bool hay_inicial = false, hay_final = false;
    const size_t cerradas = abierta_ ? fichas_.size() - 1 : fichas_.size();
    std::string_view cortada_al_inicio, cortada_al_final;
    if (a < b && fichas_[a].inicio < desde) {
      cortada_al_inicio = trozo(fichas_[a], desde, hasta, parte_inicial_);
      hay_inicial = true;
      ++a;
    }
    if (a < b && (fichas_[b - 1].fin > hasta || b - 1 >= cerradas)) {
      cortada_al_final = trozo(fichas_[b - 1], fichas_[b - 1].inicio, hasta, parte_final_);
      hay_final = true;
      --b;
    }
    if (a < b) {
      fijar_ultimos_inicios(b - 1);
      if (ultimo_inicio_[b - 1] > a) return true;
    }
    // A run with a cut word starts or ends at it, and holds at most the longest phrase's words.
    const size_t tope = mas_larga_ - 1;
    if (hay_inicial) {
      vistas_.clear();
      vistas_.push_back(cortada_al_inicio);
      for (size_t k = a; k < b && k < a + tope; ++k) vistas_.push_back(vista(k));
      if (hay_final && b - a < tope) vistas_.push_back(cortada_al_final);
      if (buscar_frases_en_fichas(tabla_, vistas_.data(), vistas_.size())) return true;
    }
    if (hay_final) {
      // Up to 64 words, only the runs that end at the cut word are looked up, and they need
      // it to get past the last word's filters: that is asked before the words are gathered.
      const size_t juntas = (hay_inicial && b - a < tope ? 1 : 0) + std::min(b - a, tope) + 1;
      if (juntas <= 64 && !cortada_al_final.empty() && !ultima_pasa_los_filtros(cortada_al_final)) return false;
      vistas_.clear();
      if (hay_inicial && b - a < tope) vistas_.push_back(cortada_al_inicio);
      for (size_t k = b - std::min(b - a, tope); k < b; ++k) vistas_.push_back(vista(k));
      vistas_.push_back(cortada_al_final);
      // The runs of these that do not end at the cut word were all tried above, within the
      // whole words or from the cut first word: only those that end at it are looked up.
      const size_t n = vistas_.size();
      if (n <= 64) return buscar_frases_en_fichas(tabla_, vistas_.data(), n, uint64_t{1} << (n - 1));
      if (buscar_frases_en_fichas(tabla_, vistas_.data(), n)) return true;
    }
    return false;
  }

 private:
  // A word of the fold: its bytes in the text, from its first letter or digit to the end
  // of its last, and its folded characters in `plegado_`.
  struct Ficha {
    size_t inicio, fin;
    size_t desde, largo;
  };

  // Whether bytes [desde, hasta) of the text are all ASCII. The stretch last found to be so
  // is kept: the windows of the codes move forward and overlap, and one inside it, or
  // running on past its end, has only the bytes past it read (with those between, a
  // window's width at most, up to its start); one elsewhere starts a new stretch. So each
  // byte is read about once for the walk, not once for every code within 200 bytes of it.
  bool solo_ascii(size_t desde, size_t hasta) noexcept {
    if (desde >= ascii_desde_ && hasta <= ascii_hasta_) return true;
    if (desde < ascii_desde_ || desde > ascii_hasta_ + 256) ascii_desde_ = ascii_hasta_ = desde;
    ascii_hasta_ = fin_de_lo_ascii(ascii_hasta_, hasta);
    if (ascii_hasta_ < desde) {
      // A byte from 0x80 between the stretch and the window: the window starts one anew.
      ascii_desde_ = desde;
      ascii_hasta_ = fin_de_lo_ascii(desde, hasta);
    }
    return ascii_hasta_ >= hasta;
  }
  // The first byte from 0x80 in [desde, hasta), or `hasta`; eight bytes are read at a time.
  size_t fin_de_lo_ascii(size_t desde, size_t hasta) const noexcept {
    size_t k = desde;
    for (; k + 8 <= hasta; k += 8) {
      uint64_t ocho = 0;
      std::memcpy(&ocho, texto_.data() + k, 8);
      if ((ocho & 0x8080808080808080ULL) != 0) break;
    }
    while (k < hasta && static_cast<unsigned char>(texto_[k]) < 0x80) ++k;
    return k;
  }

  // Where the 200 characters before `inicio` start, as `inicio_de_la_ventana` counts them:
  // over 200 ASCII bytes, which the windows before codes mostly are, each byte is one
  // counted character.
  size_t doscientos_antes(size_t inicio) noexcept {
    if (inicio >= 200 && inicio <= texto_.size() && solo_ascii(inicio - 200, inicio)) return inicio - 200;
    return inicio_de_la_ventana(texto_, inicio, 200, false);
  }

  // Where the 200 characters after `fin` end, or the text does: eight ASCII bytes, eight
  // characters, are stepped over at once.
  size_t doscientos_despues(size_t fin) noexcept {
    // Mostly the 200 bytes after the code are all ASCII, and so 200 characters: their top
    // bits are gathered before any is stepped over.
    if (texto_.size() >= 200 && fin <= texto_.size() - 200 && solo_ascii(fin, fin + 200)) return fin + 200;
    size_t hasta = fin;
    for (size_t n = 0; n < 200 && hasta < texto_.size();) {
      if (n + 8 <= 200 && hasta + 8 <= texto_.size()) {
        uint64_t ocho = 0;
        std::memcpy(&ocho, texto_.data() + hasta, 8);
        if ((ocho & 0x8080808080808080ULL) == 0) {
          hasta += 8;
          n += 8;
          continue;
        }
      }
      size_t sig = 0;
      leer_caracter(texto_, hasta, &sig);
      hasta = sig;
      ++n;
    }
    return hasta;
  }

  // A word's folded characters lie inside the fold: they are taken without a bounds check.
  std::string_view vista(size_t k) const noexcept {
    const Ficha& f = fichas_[k];
    return std::string_view(plegado_.get() + f.desde, f.largo);
  }

  // For every closed word e up to `e`: one more than the latest start of a phrase run of the
  // fold's words that ends at e or before it, 0 when none does. A run that ends at e and
  // starts after the latest start known at e - 1 is the only one to look for, and whether
  // some run of words s..e is a phrase then says whether one starts at s or later.
  void fijar_ultimos_inicios(size_t e) {
    size_t u = ultimo_inicio_.size();
    if (u > e) return;
    // The starts are written in place, and what every word reads is held apart from the
    // members: the lookups below are calls the compiler cannot see through.
    ultimo_inicio_.resize(e + 1);
    size_t* const ultimos = ultimo_inicio_.data();
    const size_t menos_palabras = tabla_.conteos.vista()[0];
    const uint64_t* const filtro = filtro_;
    // So are the first-byte and length filters of a last word: their words are of the starts'
    // type, and a start written would have them read again for the next word.
    uint64_t iniciales[4];
    std::memcpy(iniciales, tabla_.iniciales, sizeof iniciales);
    const uint64_t largos = tabla_.largos;
    const Ficha* const fichas = fichas_.data();
    const char* const plegado = plegado_.get();
    size_t previo = u > 0 ? ultimos[u - 1] : 0;
    for (; u <= e; ++u) {
      size_t hallado = previo;
      ultimos[u] = hallado;
      // Mostly no run ends at u at all: its last word, the last of every run, gets past no
      // filter, which is read off the word before any run is gathered, or where the runs
      // to try start is worked out; or else the widest search says so at once.
      const auto b = static_cast<unsigned char>(plegado[fichas[u].desde]);
      if (((iniciales[b / 64] >> (b % 64)) & 1) == 0 || ((largos >> std::min<size_t>(fichas[u].largo, 63)) & 1) == 0)
        continue;
      const std::string_view ultima = vista(u);
      const size_t tope = std::max(previo, u + 1 > mas_larga_ ? u + 1 - mas_larga_ : size_t{0});
      if (menos_palabras > u + 1 - tope) continue;
      // The lookup of the runs that end at u turns them all away when their last word has no
      // bit in a built-in table's filter of last words, as most words have none: that is read
      // here, before the run's words are gathered for it.
      if (u + 1 - tope <= 64 && !ultima_palabra_en_filtro(filtro, bit_de_ultima_palabra(ultima))) continue;
      corrida_.resize(u + 1 - tope);
      for (size_t k = tope; k <= u; ++k) corrida_[k - tope] = vista(k);
      // No run of the fold's words from `tope` on that ends before u is a phrase, or the
      // latest start known at u - 1 would lie past `tope`: the widest search need only try
      // the runs that end at u, whose last word got past the filters above.
      const bool alguna = corrida_.size() <= 64
                              ? buscar_frases_en_fichas(tabla_, corrida_.data(), corrida_.size(),
                                                        uint64_t{1} << (corrida_.size() - 1))
                              : buscar_frases_en_fichas(tabla_, corrida_.data(), corrida_.size());
      if (alguna) {
        for (size_t s = u + 1; s-- > tope;) {
          const std::string_view* desde_s = corrida_.data() + (s - tope);
          const size_t n = u - s + 1;
          if (frase_pasa_los_filtros(tabla_, desde_s, n) && buscar_frases_en_fichas(tabla_, desde_s, n)) {
            hallado = s + 1;
            break;
          }
        }
      }
      ultimos[u] = hallado;
      previo = hallado;
    }
  }

  // The first-byte and length filters of a run's last word (a word of the fold is never
  // empty), as the table's lookups read them: a run of n words passes them when its last
  // word does and some phrase has n words.
  bool ultima_pasa_los_filtros(std::string_view ultima) const noexcept {
    const auto b = static_cast<unsigned char>(ultima[0]);
    return ((tabla_.iniciales[b / 64] >> (b % 64)) & 1) != 0 && ((tabla_.largos >> std::min<size_t>(ultima.size(), 63)) & 1) != 0;
  }

  static bool plegado_de(char32_t c, char& letra) noexcept {
    const char32_t f = c < 0x100 ? plegar_caracter(c) : c;
    if (!((f >= U'a' && f <= U'z') || (f >= U'0' && f <= U'9'))) return false;
    letra = static_cast<char>(f);
    return true;
  }

  // The end of the run of ASCII letters and digits from `q`, short of `hasta`: eight bytes
  // are read as one word while they are all ASCII. For a byte x under 0x80,
  // (x + 0x80 - lo) & ~(x + 0x7F - hi) has its top bit set exactly when lo <= x <= hi, and
  // no sum carries into the next byte; a letter is in 'a'..'z' once 0x20 is set in it.
  size_t fin_de_alfanumericos_ascii(size_t q, size_t hasta) const noexcept {
    constexpr uint64_t kUnos = 0x0101010101010101ULL;
    constexpr uint64_t kAltos = kUnos * 0x80;
    while (q + 8 <= hasta) {
      uint64_t ocho = 0;
      std::memcpy(&ocho, texto_.data() + q, 8);
      const uint64_t bajos = ocho & ~kAltos;
      const uint64_t minusculas = bajos | (kUnos * 0x20);
      const uint64_t letras = (minusculas + kUnos * (0x80 - 'a')) & ~(minusculas + kUnos * (0x7F - 'z'));
      const uint64_t cifras = (bajos + kUnos * (0x80 - '0')) & ~(bajos + kUnos * (0x7F - '9'));
      const uint64_t otros = ~((letras | cifras) & ~ocho) & kAltos;
      if (otros != 0) return q + static_cast<size_t>(std::countr_zero(otros)) / 8;
      q += 8;
    }
    while (q < hasta && es_alfanumerico_ascii(static_cast<unsigned char>(texto_[q]))) ++q;
    return q;
  }

  // Room for the folded bytes of the text up to `hasta`, and eight more, so that a run is
  // written eight bytes at a time.
  void sitio_hasta(size_t hasta) {
    const size_t hace_falta = hasta - comienzo_ + 8;
    if (sitio_ < hace_falta) crecer_el_plegado(std::max(2 * sitio_, hace_falta), leido_ - comienzo_);
  }
  // Room for `sitio` folded bytes, the first `plegados` of them kept.
  void crecer_el_plegado(size_t sitio, size_t plegados) {
    std::unique_ptr<char[]> nuevo(new char[sitio]);
    if (plegados > 0) std::memcpy(nuevo.get(), plegado_.get(), plegados);
    plegado_ = std::move(nuevo);
    sitio_ = sitio;
  }

#if defined(__SSE2__)
  // The ASCII letters and digits of the 64 bytes from `q`, or nothing when a byte from 0x80 is
  // among them. Their folds are written at once, each byte where the text has it: the room
  // past a word's folded bytes is never read.
  static std::optional<uint64_t> plegar_bloque(const char* texto, char* destino) noexcept {
    uint64_t marca = 0, altos = 0;
    for (unsigned k = 0; k < 4; ++k) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texto + 16 * k));
      const __m128i dentro = _mm_or_si128(letras_ascii_de_dieciseis(x), bytes_entre(x, '0', 10));
      marca |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(dentro))) << (16 * k);
      altos |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(x))) << (16 * k);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(destino + 16 * k), _mm_or_si128(x, _mm_set1_epi8(0x20)));
    }
    if (altos != 0) return std::nullopt;
    return marca;
  }
#endif

  void plegar_hasta(size_t hasta) {
    // The fold's own state is held apart from the members while it runs: the folded bytes
    // are written through a char pointer, after which every member would be read again.
    const char* const texto = texto_.data();
    const size_t largo_del_texto = texto_.size();
    bool abierta = abierta_;
    // A word's folded characters start where its bytes do, counted from the fold's start, and
    // are never more than its bytes: room for all the bytes up to `hasta` is made once, and
    // the loop writes with no test of it.
    if (hasta > leido_) sitio_hasta(std::min(largo_del_texto, hasta + 64));
    char* const plegado = plegado_.get();
    const size_t comienzo = comienzo_;
    // Where a block of 64 bytes may be tried again after one held a byte from 0x80.
    size_t sin_bloques_hasta = 0;
    size_t q = leido_;
    while (q < hasta) {
#if defined(__SSE2__)
      // Mostly 64 bytes are all ASCII: their letters and digits are told at once, and their
      // runs read off by counting bits. A word open before them goes on with the first run
      // where its folded characters are its bytes, as an ASCII word's are. The fold may go
      // past `hasta`: a window reads only the words that start before its end, and cuts the
      // last of them there.
      if (q + 64 <= largo_del_texto && q >= sin_bloques_hasta &&
          (!abierta || fichas_.back().largo == q - fichas_.back().inicio)) {
        if (const std::optional<uint64_t> bloque = plegar_bloque(texto + q, plegado + (q - comienzo))) {
          uint64_t marca = *bloque;
          if (abierta) {
            const auto n = static_cast<unsigned>(std::countr_one(marca));
            Ficha& f = fichas_.back();
            f.fin = q + n;
            f.largo += n;
            abierta = n == 64;
            marca = n == 64 ? 0 : marca & (~uint64_t{0} << n);
          }
          while (marca != 0) {
            const auto s = static_cast<unsigned>(std::countr_zero(marca));
            const auto n = static_cast<unsigned>(std::countr_one(marca >> s));
            fichas_.push_back(Ficha{q + s, q + s + n, q + s - comienzo, n});
            if (s + n == 64) {
              abierta = true;
              break;
            }
            marca &= ~uint64_t{0} << (s + n);
          }
          q += 64;
          continue;
        }
        sin_bloques_hasta = q + 64;
      }
#endif
      // A run of ASCII letters and digits is one character each, none of them a mark: it is
      // folded whole, into the word it opens or goes on with.
      const auto b = static_cast<unsigned char>(texto[q]);
      if (b < 0x80) {
        if (!es_alfanumerico_ascii(b)) {
          abierta = false;
          ++q;
          continue;
        }
        const size_t j = fin_de_alfanumericos_ascii(q + 1, hasta);
        if (!abierta) fichas_.push_back(Ficha{q, j, q - comienzo, 0});
        Ficha& f = fichas_.back();
        // ASCII letters and digits fold by setting one bit, which a digit has already:
        // eight at a time, past the word's folded bytes; what is written past the run is
        // never read, or is written again by the fold of the bytes after it.
        char* const destino = plegado + f.desde + f.largo;
        size_t k = q;
        for (; k < j && k + 8 <= largo_del_texto; k += 8) {
          uint64_t ocho = 0;
          std::memcpy(&ocho, texto + k, 8);
          ocho |= 0x2020202020202020ULL;
          std::memcpy(destino + (k - q), &ocho, 8);
        }
        for (; k < j; ++k) destino[k - q] = static_cast<char>(texto[k] | 0x20);
        f.fin = j;
        f.largo += j - q;
        abierta = true;
        q = j;
        continue;
      }
      size_t sig = 0;
      const char32_t c = leer_caracter(texto_, q, &sig);
      // A mark neither ends a word nor adds to it.
      if (!es_marca(c)) {
        char letra = 0;
        if (plegado_de(c, letra)) {
          if (!abierta) fichas_.push_back(Ficha{q, sig, q - comienzo, 0});
          Ficha& f = fichas_.back();
          plegado[f.desde + f.largo] = letra;
          f.fin = sig;
          ++f.largo;
          abierta = true;
        } else {
          abierta = false;
        }
      }
      q = sig;
    }
    abierta_ = abierta;
    leido_ = std::max(leido_, q);
  }

  // The folded characters of word f's bytes from `a` on, short of `hasta`. The fold holds
  // them already when the word ends there, or when every byte of the word is ASCII and so
  // one folded character each: only another word is folded again, into `parte`.
  std::string_view trozo(const Ficha& f, size_t a, size_t hasta, std::string& parte) const {
    const size_t b = std::min(f.fin, hasta);
    if (a == f.inicio && b == f.fin) return std::string_view(plegado_.get() + f.desde, f.largo);
    if (f.largo == f.fin - f.inicio) return std::string_view(plegado_.get() + f.desde + (a - f.inicio), b - a);
    plegar_trozo(a, b, parte);
    return parte;
  }

  // The folded characters of the bytes [a, b) of one word.
  void plegar_trozo(size_t a, size_t b, std::string& parte) const {
    parte.clear();
    for (size_t q = a; q < b;) {
      if (const auto byte = static_cast<unsigned char>(texto_[q]); byte < 0x80) {
        if (es_alfanumerico_ascii(byte)) parte.push_back(static_cast<char>(byte | 0x20));
        ++q;
        continue;
      }
      size_t sig = 0;
      const char32_t c = leer_caracter(texto_, q, &sig);
      char letra = 0;
      if (!es_marca(c) && plegado_de(c, letra)) parte.push_back(letra);
      q = sig;
    }
  }

  std::string_view texto_;
  const TablaDeFrases& tabla_;
  const uint64_t* filtro_;  // the table's filter of last words, when it is a built-in one
  size_t mas_larga_ = 0;  // the words of the table's longest phrase
  std::unique_ptr<char[]> plegado_;  // the folded bytes, each word's where its bytes start, and room after them
  size_t sitio_ = 0;
  std::vector<Ficha> fichas_;
  std::vector<size_t> ultimo_inicio_;
  size_t ascii_desde_ = 0, ascii_hasta_ = 0;  // the stretch last found to be all ASCII
  size_t comienzo_ = 0;   // where the fold starts
  size_t leido_ = 0;      // where it has got to
  bool abierta_ = false;  // the last character folded was a letter or a digit
  size_t primera_ = 0;    // no window to come reaches the words before this one
  size_t siguiente_ = 0;  // the first word after the last window
  std::string parte_inicial_, parte_final_;
  std::vector<std::string_view> vistas_, corrida_;
};

void referencias_con_contexto(PasadaDeLasReglas& p, size_t i, VecindadesPlegadas& vecindades) {
  if (!pasada::puede_ser_codigo_de_referencia(p, i) || !parece_codigo_de_referencia(p, i)) return;
  const std::string_view w = pasada::palabra_en(p, i);
  const TramoDePalabra t = p.palabras[i];
  if (!paises::frase_de_referencia_antes(p, i, false)) return;
  // A beneficiary identifier is eleven characters in one group or in three (4-3-4), the
  // first of them a digit from 1: no other word is cut into groups to ask.
  if ((w.size() == 11 || w.size() == 13) && w[0] >= '1' && w[0] <= '9')
    if (const auto k = clasificar_ficha_de_eeuu(w); k && k->clase == ClaseDeNumeroEeuu::Medicare) return;
  if (vecindades.hay_frase(t.inicio, t.fin))
    empujar(p, t.inicio, t.fin, kReferencia);
}

// ---- 5. Bank accounts next to a routing number ----

constexpr std::string_view kTransito = "\xE2\x91\x86";  // U+2446, before and after the routing number on a cheque
constexpr std::string_view kEnNosotros = "\xE2\x91\x88";  // U+2448, after the account number on a cheque

// The words of the run that are routing numbers, in order, found in one walk: an account
// asks only those among its neighbours, and most runs hold none.
struct RutasDeLaPasada {
  std::vector<size_t> palabras;
  size_t primera = 0;  // no account to come looks at the routing numbers before this one
};

RutasDeLaPasada rutas_de_la_pasada(const PasadaDeLasReglas& p) {
  RutasDeLaPasada r;
  // A routing number is nine digits alone: the shapes, when the run made them, say which
  // words are, in a loop over the shapes alone.
  if (p.formas.size() == p.palabras.size()) {
    // The bounds in locals: a push is a call, after which the run's vectors would be read anew.
    const FormaDePalabra* const formas = p.formas.data();
    const size_t n = p.formas.size();
    for (size_t j = 0; j < n; ++j)
      if (formas[j].largo == 9 && formas[j].cifras == 9 && es_numero_de_ruta_aba(pasada::palabra_en(p, j)))
        r.palabras.push_back(j);
    return r;
  }
  for (size_t j = 0; j < p.palabras.size(); ++j)
    if (p.palabras[j].fin - p.palabras[j].inicio == 9 && es_numero_de_ruta_aba(pasada::palabra_en(p, j)))
      r.palabras.push_back(j);
  return r;
}

void cuentas_junto_a_ruta(PasadaDeLasReglas& p, size_t i, RutasDeLaPasada& rutas, RespuestasPorVentana& respuestas) {
  const std::string_view w = pasada::palabra_en(p, i);
  if (w.size() < 4 || w.size() > 17) return;
  // Digits alone: the shape says so when the run made it.
  if (p.formas.size() == p.palabras.size() ? (p.formas[i].rasgos & kRasgosDeLosBytes) != kRasgoCifra
                                           : !son_cifras_ascii(w))
    return;
  const TramoDePalabra cuenta = p.palabras[i];
  const size_t desde = i - std::min<size_t>(i, 8);
  const size_t hasta = std::min(p.palabras.size(), i + 9);
  while (rutas.primera < rutas.palabras.size() && rutas.palabras[rutas.primera] < desde) ++rutas.primera;
  for (size_t k = rutas.primera; k < rutas.palabras.size() && rutas.palabras[k] < hasta; ++k) {
    const size_t j = rutas.palabras[k];
    if (j == i) continue;
    const TramoDePalabra r = p.palabras[j];
    const size_t hueco = j < i ? cuenta.inicio - r.fin : r.inicio - cuenta.fin;
    if (hueco > 120) continue;
    // The first routing number near the account decides.
    size_t antes = r.inicio;
    while (antes > 0 && p.texto[antes - 1] == ' ') --antes;
    const bool de_cheque = antes >= 3 && p.texto.substr(antes - 3, 3) == kTransito;
    if (!de_cheque && !contexto_antes(p, respuestas, kTrasRuta, r.inicio, {&p.catalogo.frases_de_ruta_bancaria})) return;
    size_t despues = cuenta.fin;
    while (despues < p.texto.size() && p.texto[despues] == ' ') ++despues;
    const bool en_nosotros = p.texto.substr(despues, 3) == kEnNosotros;
    if (en_nosotros || contexto_antes(p, respuestas, kTrasCuenta, cuenta.inicio, {&p.catalogo.frases_de_cuenta_bancaria}))
      empujar(p, cuenta.inicio, cuenta.fin, kCuentaBancaria);
    return;
  }
}

// ---- 6. Federal court case numbers ----

// "23-cv-04567" or "23cv04567", then up to any number of "-" groups of 1 to 4 letters or
// digits (the judge's initials); the case type letters are handed back.
std::optional<std::string_view> tipo_de_causa(std::string_view w) noexcept {
  size_t k = 0;
  if (w.size() < 2 || !es_cifra_ascii(w[0]) || !es_cifra_ascii(w[1])) return std::nullopt;
  k = 2;
  const bool guion = k < w.size() && w[k] == '-';
  if (guion) ++k;
  if (k + 2 > w.size() || !es_letra_ascii(w[k]) || !es_letra_ascii(w[k + 1])) return std::nullopt;
  const std::string_view tipo = w.substr(k, 2);
  k += 2;
  if (guion) {
    if (k >= w.size() || w[k] != '-') return std::nullopt;
    ++k;
  }
  size_t cifras = 0;
  while (k < w.size() && es_cifra_ascii(w[k]) && cifras < 5) ++k, ++cifras;
  if (cifras < 4) return std::nullopt;
  while (k < w.size()) {
    if (w[k] != '-') return std::nullopt;
    ++k;
    size_t largo = 0;
    while (k < w.size() && es_alfanumerico_ascii(w[k])) ++k, ++largo;
    if (largo == 0 || largo > 4) return std::nullopt;
  }
  return tipo;
}

void causas_federales(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = pasada::palabra_en(p, i);
  const TramoDePalabra t = p.palabras[i];
  if (w.size() < 8 || w.size() > 24 || t.inicio < 2) return;
  const std::string_view texto = p.texto;
  if (texto[t.inicio - 1] != ':' || !es_cifra_ascii(texto[t.inicio - 2])) return;
  const size_t d = t.inicio - 2;
  if (d > 0 && es_alfanumerico_ascii(texto[d - 1])) return;
  const std::optional<std::string_view> tipo = tipo_de_causa(w);
  if (!tipo) return;
  const char minusculas[2] = {static_cast<char>((*tipo)[0] | 0x20), static_cast<char>((*tipo)[1] | 0x20)};
  if (una_palabra_en_tabla(p.catalogo.tipos_de_causa, std::string_view(minusculas, 2)))
    empujar(p, d, t.fin, kCausaFederal);
}

// ---- 7. Short code groups after a label ----

size_t atras_sobre_blancos(std::string_view texto, size_t q) noexcept {
  while (q > 0 && (texto[q - 1] == ' ' || texto[q - 1] == '\t')) --q;
  return q;
}

bool dos_mayusculas(std::string_view s) noexcept {
  return s.size() == 2 && s[0] >= 'A' && s[0] <= 'Z' && s[1] >= 'A' && s[1] <= 'Z';
}

// The word of letters and digits that ends at a position, as `palabra_plegada_hasta` reads
// it, held on the stack when it is short and ASCII, as the words of a label are: a label is
// asked before nearly every group of digits, and no string need be made for that.
class PalabraAntes {
 public:
  PalabraAntes() = default;
  PalabraAntes(const PalabraAntes&) = delete;
  PalabraAntes& operator=(const PalabraAntes&) = delete;

  // False when no letter or digit stands just before `posicion`.
  bool leer(std::string_view texto, size_t posicion) {
    size_t k = posicion;
    for (;;) {
      if (k == 0 || (static_cast<unsigned char>(texto[k - 1]) < 0x80 && !es_alfanumerico_ascii(texto[k - 1]))) {
        if (k == posicion) return false;
        for (size_t n = k; n < posicion; ++n) corta_[n - k] = a_minuscula_ascii(texto[n]);
        inicio_ = k;
        plegada_ = std::string_view(corta_, posicion - k);
        return true;
      }
      if (static_cast<unsigned char>(texto[k - 1]) >= 0x80 || posicion - k == sizeof(corta_)) break;
      --k;
    }
    std::optional<PalabraHasta> w = palabra_plegada_hasta(texto, posicion);
    if (!w) return false;
    inicio_ = w->inicio;
    larga_ = std::move(w->plegada);
    plegada_ = larga_;
    return true;
  }
  size_t inicio() const noexcept { return inicio_; }
  std::string_view plegada() const noexcept { return plegada_; }

 private:
  size_t inicio_ = 0;
  std::string_view plegada_;
  char corta_[32];
  std::string larga_;
};

// Whether some final word of a label holds a digit, learnt once from the list.
bool final_de_etiqueta_con_cifra() {
  static const bool con_cifra = alguna_entrada_con_cifra(datos::palabras_finales_de_etiqueta);
  return con_cifra;
}


// Whether word k of the run's list, which ends at `q`, is the whole word `PalabraAntes`
// reads back from there: plain ASCII letters and digits, within the bytes it reads on the
// stack, after no other letter or digit. Its fold is then its bytes lowered, and its shape
// and first byte tell a list's length and first-byte tests without them.
[[gnu::always_inline]] inline bool palabra_leida_de_la_lista(const PasadaDeLasReglas& p, size_t k, size_t q) {
  const TramoDePalabra w = p.palabras[k];
  const FormaDePalabra f = p.formas[k];
  if (w.fin != q || f.largo == 0 || f.largo > 32 || f.largo != w.fin - w.inicio ||
      (f.rasgos & kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoMayuscula | kRasgoMinuscula)) != 0)
    return false;
  const std::string_view texto = p.texto;
  return w.inicio == 0 ||
         (static_cast<unsigned char>(texto[w.inicio - 1]) < 0x80 && !es_alfanumerico_ascii(texto[w.inicio - 1]));
}

// Whether the final word that ends at `q` is one `PalabraAntes` reads by its fold, as it
// reads a word with a byte that is no ASCII, and that word opens with two ASCII letters that
// open no final word: its fold keeps them first, lowered, and an entry equal to it would too.
// The word is bounded without being folded.
bool final_plegado_descartado(std::string_view texto, size_t q, const LargosPorPar& pares) {
  size_t k = q;
  while (k > 0 && es_alfanumerico_ascii(static_cast<unsigned char>(texto[k - 1]))) --k;
  if (k == 0 || static_cast<unsigned char>(texto[k - 1]) < 0x80) return false;
  const size_t inicio = inicio_de_la_palabra_hasta(texto, q);
  return !pares.abre_alguna(texto.substr(inicio, q - inicio));
}

// Whether no final word of a label has a word's length, or opens with its first byte, an
// ASCII letter of either case.
inline bool fuera_de_los_finales(size_t largo, char primera) noexcept {
  const ListaVelada& finales = datos::palabras_finales_de_etiqueta;
  if (largo < finales.mas_corta || largo > finales.mas_larga || finales.cuantas == 0) return true;
  const unsigned letra = (static_cast<unsigned char>(primera) | 0x20u) - 'a';
  return letra < 26 && ((finales.iniciales >> letra) & 1u) == 0;
}

// Whether the label whose final word, word s - 1 of the run's list, ends at `q` is sure to
// fail for its words' shapes: that word holds a byte that is no ASCII and is read by a fold
// that opens no final word; or it is the one `etiqueta_de_grupo` reads there and its
// shape and first bytes fail the list's length, first-letter and pair tests; or they pass,
// and the name word before it fails the name table's first-byte and length filters, or no
// name word stands there. Past the final word's tests most words before a number are still
// let by ("your number", "the code"), and the name, read from the bytes alone, turns away
// nearly all of them before the group is gathered and its label read. `pares` is the final
// words' table of lengths by pair, fetched once by the walk.
bool final_descartado_por_la_forma(const PasadaDeLasReglas& p, size_t s, size_t q, const LargosPorPar& pares) {
  if (s == 0 || s > p.palabras.size() || p.formas.size() != p.palabras.size()) return false;
  if (!palabra_leida_de_la_lista(p, s - 1, q))
    return (p.formas[s - 1].rasgos & kRasgoNoAscii) != 0 && final_plegado_descartado(p.texto, q, pares);
  const TramoDePalabra w = p.palabras[s - 1];
  const FormaDePalabra f = p.formas[s - 1];
  const std::string_view texto = p.texto;
  if (fuera_de_los_finales(f.largo, texto[w.inicio])) return true;
  if (f.largo >= 2 && !pares.posible(texto[w.inicio], texto[w.inicio + 1], f.largo)) return true;
  // The name ends where the blanks before the final word start, after a letter, a digit or
  // a byte that is no ASCII.
  const size_t fin_del_nombre = atras_sobre_blancos(texto, w.inicio);
  if (fin_del_nombre == 0) return true;
  const auto antes = static_cast<unsigned char>(texto[fin_del_nombre - 1]);
  if (antes < 0x80 && !es_alfanumerico_ascii(antes)) return true;
  if (s < 2 || !palabra_leida_de_la_lista(p, s - 2, fin_del_nombre)) return false;
  const TablaDeFrases& nombres = p.catalogo.nombres_de_etiqueta;
  const auto inicial = static_cast<unsigned char>(texto[p.palabras[s - 2].inicio] | 0x20);
  return ((nombres.iniciales[inicial / 64] >> (inicial % 64)) & 1) == 0 ||
         ((nombres.largos >> std::min<size_t>(p.formas[s - 2].largo, 63)) & 1) == 0;
}

// False where `etiqueta_de_grupo` is sure to be false on the bytes just before `inicio`:
// no '#', and no letter or digit, or a digit that ends no final word, where its final word
// would end, or a word there whose shape no final word has. A group is not gathered after
// such a place: most words before a group of a text are words of its sentence.
bool puede_haber_etiqueta_de_grupo(const PasadaDeLasReglas& p, size_t s, size_t inicio, const LargosPorPar& pares) {
  const std::string_view texto = p.texto;
  size_t q = atras_sobre_blancos(texto, inicio);
  if (q > 0 && texto[q - 1] == ':') q = atras_sobre_blancos(texto, q - 1);
  if (q > 0 && texto[q - 1] == '#') return true;
  if (q > 0 && texto[q - 1] == '.') --q;
  if (q == 0) return false;
  const auto b = static_cast<unsigned char>(texto[q - 1]);
  if (b < 0x80 && !es_alfanumerico_ascii(texto[q - 1])) return false;
  if (es_cifra_ascii(texto[q - 1]) && !final_de_etiqueta_con_cifra()) return false;
  return !final_descartado_por_la_forma(p, s, q, pares);
}

// Whether the label before the group at `inicio` reads "[qualifier] NAME FINAL:" or
// "[qualifier] NAME #". Asked only where `puede_haber_etiqueta_de_grupo` let the group
// through, so the shape of the word before, which that read, is not read again.
bool etiqueta_de_grupo(const PasadaDeLasReglas& p, size_t inicio) {
  const std::string_view texto = p.texto;
  size_t q = atras_sobre_blancos(texto, inicio);
  if (q > 0 && texto[q - 1] == ':') q = atras_sobre_blancos(texto, q - 1);
  if (q > 0 && texto[q - 1] == '#') {
    q = atras_sobre_blancos(texto, q - 1);
  } else {
    if (q > 0 && texto[q - 1] == '.') --q;
    // A word that ends in a digit is no final word when none of them holds a digit, as
    // after the digits of a group before: the list is not asked.
    if (q > 0 && es_cifra_ascii(texto[q - 1]) && !final_de_etiqueta_con_cifra()) return false;
    PalabraAntes final_;
    if (!final_.leer(texto, q)) return false;
    q = atras_sobre_blancos(texto, final_.inicio());
    // No name word can be read where an ASCII byte other than a letter or a digit, or the
    // text's start, stands just before the final word: there, as after a sentence's full
    // stop, the list is not asked.
    if (q == 0 || (static_cast<unsigned char>(texto[q - 1]) < 0x80 && !es_alfanumerico_ascii(texto[q - 1])) ||
        !buscar_en_lista_velada(datos::palabras_finales_de_etiqueta, final_.plegada()))
      return false;
  }
  PalabraAntes nombre;
  if (!nombre.leer(texto, q) || !una_palabra_en_tabla(p.catalogo.nombres_de_etiqueta, nombre.plegada())) return false;
  const size_t fin_calificativo = atras_sobre_blancos(texto, nombre.inicio());
  PalabraAntes calificativo;
  if (!calificativo.leer(texto, fin_calificativo)) return true;
  if (dos_mayusculas(texto.substr(calificativo.inicio(), fin_calificativo - calificativo.inicio()))) return true;
  const TablaDeFrases& calificativos = p.catalogo.calificativos_de_etiqueta;
  if (una_palabra_en_tabla(calificativos, calificativo.plegada())) return true;
  size_t apostrofo = calificativo.inicio();
  if (apostrofo >= 1 && texto[apostrofo - 1] == '\'') {
    apostrofo -= 1;
  } else if (apostrofo >= 3 && texto.substr(apostrofo - 3, 3) == "\xE2\x80\x99") {
    apostrofo -= 3;
  } else {
    return false;
  }
  PalabraAntes delante;
  if (!delante.leer(texto, apostrofo)) return false;
  const std::string_view dos[2] = {delante.plegada(), calificativo.plegada()};
  return buscar_frase_en_tabla(calificativos, dos, 2);
}

// What a group of words reads of each of its words: its capitals and digits, its digits,
// and whether it holds nothing else but hyphens. Counts stop at kTopeDelGrupo, where a group
// ends anyway.
constexpr size_t kTopeDelGrupo = 17;
struct PiezaDeGrupo {
  uint8_t letras_y_cifras = 0;
  uint8_t cifras = 0;
  bool limpia = true;
};

// Whether word j stands one space or hyphen after word j - 1: asked only inside a group,
// of far fewer words than the text holds.
bool tras_un_separador(const PasadaDeLasReglas& p, size_t j) noexcept {
  const TramoDePalabra a = p.palabras[j - 1], b = p.palabras[j];
  return b.inicio - a.fin == 1 && (p.texto[a.fin] == ' ' || p.texto[a.fin] == '-');
}

// What a group reads of word j from its bytes.
PiezaDeGrupo pieza_leida(const PasadaDeLasReglas& p, size_t j) noexcept {
  PiezaDeGrupo pieza;
  size_t letras_y_cifras = 0, cifras = 0;
  for (const char c : pasada::palabra_en(p, j)) {
    if (es_cifra_ascii(c))
      ++letras_y_cifras, ++cifras;
    else if (es_mayuscula_ascii(c)) ++letras_y_cifras;
    else if (c != '-') pieza.limpia = false;
  }
  pieza.letras_y_cifras = static_cast<uint8_t>(std::min(letras_y_cifras, kTopeDelGrupo));
  pieza.cifras = static_cast<uint8_t>(std::min(cifras, kTopeDelGrupo));
  return pieza;
}

// How many hyphens a word holds, eight bytes at a time: a byte is a hyphen where its XOR
// with one is zero, found without a borrow from one byte into the next.
size_t guiones_de(std::string_view w) noexcept {
  constexpr uint64_t kUnos = 0x0101010101010101ULL, kBajos = 0x7F7F7F7F7F7F7F7FULL;
  size_t guiones = 0, k = 0;
  for (; k + 8 <= w.size(); k += 8) {
    uint64_t ocho;
    std::memcpy(&ocho, w.data() + k, 8);
    const uint64_t x = ocho ^ (kUnos * '-');
    guiones += static_cast<size_t>(std::popcount(~(((x & kBajos) + kBajos) | x | kBajos)));
  }
  for (; k < w.size(); ++k) guiones += w[k] == '-';
  return guiones;
}

// What a group reads of word j. The shape answers for most words: one with a byte of no
// group, or with none but capitals and digits, is not read.
[[gnu::always_inline]] inline PiezaDeGrupo pieza_de_grupo(const PasadaDeLasReglas& p, size_t j) noexcept {
  if (p.formas.size() == p.palabras.size()) {
    const FormaDePalabra f = p.formas[j];
    PiezaDeGrupo pieza;
    if ((f.rasgos & kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoMayuscula | kRasgoGuion)) != 0) {
      pieza.limpia = false;
      return pieza;
    }
    // Every byte but the hyphens is a capital or a digit: only the hyphens are counted.
    const size_t guiones = (f.rasgos & kRasgoGuion) == 0 ? 0 : guiones_de(pasada::palabra_en(p, j));
    pieza.letras_y_cifras = static_cast<uint8_t>(std::min<size_t>(f.largo - guiones, kTopeDelGrupo));
    pieza.cifras = static_cast<uint8_t>(std::min<size_t>(f.cifras, kTopeDelGrupo));
    return pieza;
  }
  return pieza_leida(p, j);
}

void grupos_rotulados(PasadaDeLasReglas& p) {
  const size_t n = p.palabras.size();
  const bool con_formas = p.formas.size() == p.palabras.size();
  // Whether word j gives a group no digit, as its piece would say: with the shapes, a word
  // with a byte of no group counts none.
  const auto sin_cifras = [&](size_t j) {
    if (!con_formas) return pieza_de_grupo(p, j).cifras == 0;
    const FormaDePalabra f = p.formas[j];
    return f.cifras == 0 || (f.rasgos & kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoMayuscula | kRasgoGuion)) != 0;
  };
  size_t con_cifra = 0;  // from a word s without digits: the first word after it with some, or n
  // A group opens with a word of capitals, digits and hyphens alone; the bytes before it
  // are read only then. Most words leave on their shape, before their piece is made.
  const FormaDePalabra* const formas = con_formas ? p.formas.data() : nullptr;
  const auto puede_abrir = [](const FormaDePalabra& f) {
    return (f.rasgos & kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoMayuscula | kRasgoGuion)) == 0;
  };
  // Whether a final word of a label may end in a digit, asked once for the walk: when none
  // may, a word one space or tab after a digit has no label before it, as every group of a
  // run of numbers but its first stands, and every cell of a row after a number, and leaves
  // on those two bytes.
  const bool final_con_cifra = final_de_etiqueta_con_cifra();
  const LargosPorPar& pares_de_finales = pares_de_la_lista<datos::palabras_finales_de_etiqueta>();
  const std::string_view texto = p.texto;
  const TramoDePalabra* const palabras = p.palabras.data();
  const auto tras_una_cifra = [&](size_t k) {
    const size_t inicio = palabras[k].inicio;
    return !final_con_cifra && inicio >= 2 && (texto[inicio - 1] == ' ' || texto[inicio - 1] == '\t') &&
           es_cifra_ascii(texto[inicio - 2]);
  };
  // A word one space after a word of ASCII letters and digits alone has that word for its
  // label's final word, which `puede_haber_etiqueta_de_grupo` reads there by its shape: where
  // those tests turn it away, as before most words of a row of codes, the word opens no
  // group and is passed over in the walk's own loop, its group's first tests not made.
  const auto final_descartado_tras_un_espacio = [&](size_t k) {
    if (k == 0) return false;
    const size_t fin = palabras[k - 1].fin;
    // The shape's tests first, then whether the word is the whole one read there.
    return palabras[k].inicio == fin + 1 && texto[fin] == ' ' &&
           fuera_de_los_finales(formas[k - 1].largo, texto[palabras[k - 1].inicio]) &&
           palabra_leida_de_la_lista(p, k - 1, fin);
  };
  for (size_t s = 0; s < n; ++s) {
    if (formas != nullptr) {
      while ((s = pasada::siguiente_forma(formas, s, n, puede_abrir)) < n &&
             (tras_una_cifra(s) || final_descartado_tras_un_espacio(s)))
        ++s;
      if (s == n) break;
    } else if (tras_una_cifra(s)) {
      continue;
    }
    // Until the bytes before the group let a label stand there, the first word is asked for
    // its digits alone, which its shape holds: its capitals and digits are counted, its
    // hyphens with them, only in the group's walk below.
    PiezaDeGrupo primera;
    if (con_formas) {
      const FormaDePalabra f = p.formas[s];
      primera.limpia = (f.rasgos & kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoMayuscula | kRasgoGuion)) == 0;
      primera.cifras = static_cast<uint8_t>(std::min<size_t>(f.cifras, kTopeDelGrupo));
    } else {
      primera = pieza_de_grupo(p, s);
    }
    if (!primera.limpia) continue;
    // Its digits come from its six words at most: a group without one among them is none.
    if (primera.cifras == 0) {
      if (con_cifra < s) con_cifra = s;
      while (con_cifra < n && sin_cifras(con_cifra)) ++con_cifra;
      // Nor does any word up to the sixth before that digit: the walk goes on from there.
      if (con_cifra >= s + 6) {
        s = con_cifra - 6;
        continue;
      }
    }
    if (!puede_haber_etiqueta_de_grupo(p, s, p.palabras[s].inicio, pares_de_finales)) continue;
    size_t total = 0, cifras = 0;
    std::optional<size_t> ultima;
    for (size_t j = s; j < n && j < s + 6; ++j) {
      if (j > s && !tras_un_separador(p, j)) break;
      const PiezaDeGrupo pieza = j == s && !con_formas ? primera : pieza_de_grupo(p, j);
      if (!pieza.limpia || total + pieza.letras_y_cifras >= kTopeDelGrupo) break;
      total += pieza.letras_y_cifras;
      cifras += pieza.cifras;
      if (total >= 6 && cifras >= 5) ultima = j;
    }
    if (ultima && etiqueta_de_grupo(p, p.palabras[s].inicio))
      empujar(p, p.palabras[s].inicio, p.palabras[*ultima].fin, categoria::kIdentificador);
  }
}

// ---- City, state and ZIP ----

struct RangoPostal {
  uint16_t desde, hasta;
};
struct EstadoPostal {
  char codigo[3];
  std::array<RangoPostal, 5> rangos;
  uint8_t cuantos;
};

// The three-digit ZIP prefixes of every state, the capital district, the territories and
// the military post codes, in the order they are tried.
constexpr EstadoPostal kEstados[] = {
    {"AL", {{{350, 352}, {354, 369}}}, 2},
    {"AK", {{{995, 999}}}, 1},
    {"AZ", {{{850, 853}, {855, 857}, {859, 860}, {863, 865}}}, 4},
    {"AR", {{{716, 729}}}, 1},
    {"CA", {{{900, 908}, {910, 928}, {930, 961}}}, 3},
    {"CO", {{{800, 816}}}, 1},
    {"CT", {{{60, 69}}}, 1},
    {"DE", {{{197, 199}}}, 1},
    {"DC", {{{200, 200}, {202, 205}, {569, 569}}}, 3},
    {"FL", {{{320, 339}, {341, 342}, {344, 344}, {346, 347}, {349, 349}}}, 5},
    {"GA", {{{300, 319}, {398, 399}}}, 2},
    {"HI", {{{967, 968}}}, 1},
    {"ID", {{{832, 838}}}, 1},
    {"IL", {{{600, 620}, {622, 629}}}, 2},
    {"IN", {{{460, 479}}}, 1},
    {"IA", {{{500, 528}}}, 1},
    {"KS", {{{660, 679}}}, 1},
    {"KY", {{{400, 427}}}, 1},
    {"LA", {{{700, 701}, {703, 708}, {710, 714}}}, 3},
    {"ME", {{{39, 49}}}, 1},
    {"MD", {{{206, 219}}}, 1},
    {"MA", {{{10, 27}, {55, 55}}}, 2},
    {"MI", {{{480, 499}}}, 1},
    {"MN", {{{550, 567}}}, 1},
    {"MS", {{{386, 397}}}, 1},
    {"MO", {{{630, 641}, {644, 658}}}, 2},
    {"MT", {{{590, 599}}}, 1},
    {"NE", {{{680, 693}}}, 1},
    {"NV", {{{889, 898}}}, 1},
    {"NH", {{{30, 38}}}, 1},
    {"NJ", {{{70, 89}}}, 1},
    {"NM", {{{870, 884}}}, 1},
    {"NY", {{{5, 5}, {63, 63}, {100, 149}}}, 3},
    {"NC", {{{270, 289}}}, 1},
    {"ND", {{{580, 588}}}, 1},
    {"OH", {{{430, 459}}}, 1},
    {"OK", {{{730, 731}, {734, 749}}}, 2},
    {"OR", {{{970, 979}}}, 1},
    {"PA", {{{150, 196}}}, 1},
    {"RI", {{{28, 29}}}, 1},
    {"SC", {{{290, 299}}}, 1},
    {"SD", {{{570, 577}}}, 1},
    {"TN", {{{370, 385}}}, 1},
    {"TX", {{{733, 733}, {750, 799}, {885, 885}}}, 3},
    {"UT", {{{840, 847}}}, 1},
    {"VT", {{{50, 54}, {56, 59}}}, 2},
    {"VA", {{{201, 201}, {220, 246}}}, 2},
    {"WA", {{{980, 994}}}, 1},
    {"WV", {{{247, 268}}}, 1},
    {"WI", {{{530, 549}}}, 1},
    {"WY", {{{820, 831}}}, 1},
    {"PR", {{{6, 7}, {9, 9}}}, 2},
    {"VI", {{{8, 8}}}, 1},
    {"GU", {{{969, 969}}}, 1},
    {"AS", {{{967, 967}}}, 1},
    {"MP", {{{969, 969}}}, 1},
    {"AA", {{{340, 340}}}, 1},
    {"AE", {{{90, 98}}}, 1},
    {"AP", {{{962, 966}}}, 1},
};
static_assert(std::size(kEstados) == 59);

// Each pair of capitals' place in the list plus one, 0 for none, the first of a pair kept:
// a state is found by its two letters with one read.
constexpr auto kIndiceDeEstados = [] {
  std::array<uint8_t, 26 * 26> indice{};
  for (size_t k = std::size(kEstados); k-- > 0;) {
    const char a = kEstados[k].codigo[0], b = kEstados[k].codigo[1];
    if (a < 'A' || a > 'Z' || b < 'A' || b > 'Z') throw "a state code is two capitals";
    indice[static_cast<size_t>(a - 'A') * 26 + static_cast<size_t>(b - 'A')] = static_cast<uint8_t>(k + 1);
  }
  return indice;
}();

const EstadoPostal* estado_postal(std::string_view codigo) noexcept {
  if (codigo.size() != 2 || !es_mayuscula_ascii(codigo[0]) || !es_mayuscula_ascii(codigo[1])) return nullptr;
  const uint8_t k = kIndiceDeEstados[static_cast<size_t>(codigo[0] - 'A') * 26 + static_cast<size_t>(codigo[1] - 'A')];
  return k == 0 ? nullptr : &kEstados[k - 1];
}

// A line start that is no entry of a table of contents (dot leaders before it).
bool inicio_de_linea_sin_puntos_guia(std::string_view texto, size_t posicion) noexcept {
  return al_principio_de_linea(texto, posicion) && !puntos_guia_antes(texto, posicion);
}

// Whether the gap is one of the literals (a space of a literal any one space), also once
// the quotation marks, apostrophes, asterisks and underscores that end it are dropped.
bool hueco_es_uno_de(std::string_view hueco, std::initializer_list<std::string_view> literales) noexcept {
  const auto alguno = [&](std::string_view h) {
    for (const std::string_view l : literales)
      if (coincide_con_espacios_flexibles(h, l)) return true;
    return false;
  };
  if (alguno(hueco)) return true;
  std::string_view recortado = hueco;
  while (!recortado.empty()) {
    size_t antes = 0;
    const char32_t c = leer_caracter_anterior(recortado, recortado.size(), &antes);
    if (c != '"' && c != '\'' && c != '*' && c != '_' && c != 0x2018 && c != 0x2019 && c != 0x201C && c != 0x201D &&
        c != 0xAB && c != 0xBB)
      break;
    recortado = recortado.substr(0, antes);
  }
  return recortado.size() != hueco.size() && alguno(recortado);
}

template <typename Prueba>
std::optional<size_t> palabras_antes(const PasadaDeLasReglas& p, size_t k, size_t n, Prueba&& prueba) {
  if (!prueba(pasada::palabra_en(p, k))) return std::nullopt;
  size_t primera = k;
  while (k - primera + 1 < n && primera > 0) {
    const TramoDePalabra a = p.palabras[primera - 1], b = p.palabras[primera];
    if (!es_hueco_simple(p.texto, a.fin, b.inicio) ||
        !prueba(pasada::palabra_en(p, primera - 1)))
      break;
    --primera;
  }
  return primera;
}

// Up to n capitalised words ending at word k ("Salt Lake City").
std::optional<size_t> palabras_capitalizadas_antes(const PasadaDeLasReglas& p, size_t k, size_t n) {
  return palabras_antes(p, k, n, [](std::string_view w) { return es_palabra_capitalizada(w); });
}

// Up to three words written in capitals ending at word k ("SALT LAKE CITY").
std::optional<size_t> palabras_alternativas_antes(const PasadaDeLasReglas& p, size_t k) {
  return palabras_antes(p, k, 3, [](std::string_view w) {
    return contar_caracteres(w) >= 2 && es_palabra_de_letras(w) && todo_en_mayusculas(w);
  });
}

bool forma_de_coma(std::string_view hueco) noexcept {
  if (hueco.empty() || hueco[0] != ',') return false;
  for (size_t k = 1; k < hueco.size(); ++k) {
    if (hueco[k] == ' ' || hueco[k] == '\r') continue;
    if (hueco[k] == '\n' && k + 1 == hueco.size()) continue;
    return false;
  }
  return true;
}

std::optional<uint16_t> prefijo_de_zip(std::string_view w) noexcept {
  const bool cinco = w.size() == 5 && son_cifras_ascii(w);
  const bool mas_cuatro =
      w.size() == 10 && son_cifras_ascii(w.substr(0, 5)) && w[5] == '-' && son_cifras_ascii(w.substr(6));
  if (!cinco && !mas_cuatro) return std::nullopt;
  return static_cast<uint16_t>((w[0] - '0') * 100 + (w[1] - '0') * 10 + (w[2] - '0'));
}

// What the city walk knows of lines: their bounds, found once per text when first asked,
// and whether the line last asked about is laid out as a table, so that a line holding many
// addresses is read once and not once per address.
struct LineasDeCiudades {
  std::optional<SaltosDeLinea> saltos;
  size_t linea = std::string_view::npos;
  bool doble_espacio = false;
};

void linea_de_ciudad(PasadaDeLasReglas& p, size_t n, LineasDeCiudades& lineas) {
  const std::string_view texto = p.texto;
  const std::string_view codigo = pasada::palabra_en(p, n);
  if (codigo.size() != 2 || codigo[0] < 'A' || codigo[0] > 'Z' || codigo[1] < 'A' || codigo[1] > 'Z') return;
  const EstadoPostal* estado = estado_postal(codigo);
  if (estado == nullptr) return;
  const TramoDePalabra anterior = p.palabras[n - 1];
  const std::string_view hueco = texto.substr(anterior.fin, p.palabras[n].inicio - anterior.fin);
  const bool coma = forma_de_coma(hueco);
  // A state code that opens the line after the city's.
  const bool salto = (hueco == "\n" || hueco == "\r\n") && inicio_de_linea_sin_puntos_guia(texto, p.palabras[n].inicio);
  if (!hueco_es_uno_de(hueco, {" ", ", ", ",  "}) && !salto && !coma) return;

  bool al_principio = false;
  std::optional<size_t> ciudad = palabras_capitalizadas_antes(p, n - 1, 3);
  if (!ciudad) {
    ciudad = palabras_alternativas_antes(p, n - 1);
    if (!ciudad || !al_principio_de_linea(texto, p.palabras[*ciudad].inicio)) return;
    al_principio = true;
  }
  const size_t inicio = p.palabras[*ciudad].inicio;

  if (coma) {
    if (!lineas.saltos) lineas.saltos.emplace(texto);
    const size_t linea = lineas.saltos->inicio(inicio);
    if (linea != lineas.linea) {
      const size_t fin_de_linea = lineas.saltos->fin(inicio);
      lineas.linea = linea;
      lineas.doble_espacio = tiene_doble_espacio(texto.substr(linea, fin_de_linea - linea));
    }
    if (lineas.doble_espacio) return;
    std::string_view antes = texto.substr(linea, inicio - linea);
    while (!antes.empty() && (antes.back() == ' ' || antes.back() == '\t' || antes.back() == '\r')) antes.remove_suffix(1);
    if (antes.empty() || antes.back() != ',') return;
  }

  if (n + 1 >= p.palabras.size()) return;
  const TramoDePalabra zip = p.palabras[n + 1];
  const std::optional<uint16_t> prefijo = prefijo_de_zip(pasada::palabra_en(p, n + 1));
  if (!prefijo) return;
  bool dentro = false;
  for (uint8_t r = 0; r < estado->cuantos && !dentro; ++r)
    dentro = *prefijo >= estado->rangos[r].desde && *prefijo <= estado->rangos[r].hasta;
  if (!dentro) return;
  if (al_principio && !resto_de_linea_en_blanco(texto, zip.fin)) return;
  empujar(p, inicio, zip.fin, categoria::kDireccion);
}

}  // namespace

std::optional<bool> zip_del_estado(std::string_view codigo, uint16_t prefijo) noexcept {
  const EstadoPostal* e = estado_postal(codigo);
  if (e == nullptr) return std::nullopt;
  for (uint8_t r = 0; r < e->cuantos; ++r)
    if (prefijo >= e->rangos[r].desde && prefijo <= e->rangos[r].hasta) return true;
  return false;
}

void buscar_identificadores_de_eeuu(PasadaDeLasReglas& p) {
  VecindadesPlegadas vecindades(p.texto, p.catalogo.frases_de_referencia_eeuu_cerca);
  RutasDeLaPasada rutas = rutas_de_la_pasada(p);
  RespuestasPorVentana respuestas(p);
  const size_t n = p.palabras.size();
  const FormaDePalabra* const formas = p.formas.size() == n ? p.formas.data() : nullptr;
  // Every number and code below holds a digit in the word, a federal case too (its year's
  // two digits open it, right after a colon), and up to three digits alone are none of
  // these, all longer: most words, and a run of short groups, are handed to none of them.
  const auto puede_serlo = [](const FormaDePalabra& f) {
    return (f.rasgos & kRasgoCifra) != 0 && !(forma_solo_de_cifras(f) && f.largo < 4);
  };
  for (size_t i = 0; i < n; ++i) {
    if (formas != nullptr && (i = pasada::siguiente_forma(formas, i, n, puede_serlo)) == n) break;
    if (puede_ser_clasificado(p, i)) numeros_clasificados(p, i, respuestas);
    // Each rule's own lengths, read off the word: a word is handed only to those they let in.
    const size_t largo = p.palabras[i].fin - p.palabras[i].inicio;
    if (largo >= 7 && largo <= 13) numeros_a(p, i, respuestas);
    if (largo == 13) numeros_de_recibo(p, i, respuestas);
    referencias_con_contexto(p, i, vecindades);
    // An account is only taken beside a routing number, which most texts have none of.
    if (largo >= 4 && largo <= 17 && !rutas.palabras.empty()) cuentas_junto_a_ruta(p, i, rutas, respuestas);
    if (const size_t inicio = p.palabras[i].inicio; inicio >= 2 && p.texto[inicio - 1] == ':') causas_federales(p, i);
  }
  grupos_rotulados(p);
}

void buscar_lineas_de_ciudad_estado_y_zip(PasadaDeLasReglas& p) {
  LineasDeCiudades lineas;
  // A state code is two capitals: the shape turns away every other word uncalled.
  const size_t cuantas = p.palabras.size();
  const FormaDePalabra* const formas = p.formas.size() == cuantas ? p.formas.data() : nullptr;
  const auto dos_mayusculas = [](const FormaDePalabra& f) {
    return f.largo == 2 && (f.rasgos & kRasgosDeLosBytes) == kRasgoMayuscula;
  };
  for (size_t n = 1; n < cuantas; ++n) {
    if (formas != nullptr && (n = pasada::siguiente_forma(formas, n, cuantas, dos_mayusculas)) == cuantas) break;
    linea_de_ciudad(p, n, lineas);
  }
}

}  // namespace motor
