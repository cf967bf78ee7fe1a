// Peru in the per-word loop: the RUC after a tax word, the DNI with or without its check
// character, the foreigner card and other identity numbers the phrases before them name,
// the vehicle plate and the professional register number. Several of these shapes are
// common numbers elsewhere, so they need the text to point to Peru as well.
#include <algorithm>
#include <string>

#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/paises/comprobaciones_del_cono_sur.h"
#include "motor/reglas/paises/latinoamerica_por_palabra.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/reglas/paises/piezas_latinoamericanas.h"
#include "motor/reglas/paises/respuestas_de_las_filas.h"
#include "motor/reglas/paises/senales_de_pais.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

using namespace latam;

namespace {

constexpr std::string_view kLetrasDePlaca = "ABCDEFHIKLMPSTUVWXYZ";
// The plate's dispatch lets a word go on its shape's capitals alone.
static_assert(std::ranges::all_of(kLetrasDePlaca, [](char c) { return c >= 'A' && c <= 'Z'; }),
              "every plate letter is a capital");

// The run's Peruvian signal: once its slot holds the answer it is read here without a call,
// as the registration numbers ask it of every short digit word.
bool senal_peruana(const PasadaDeLasReglas& p) {
  const RespuestaDeSenal r = p.senales.huecos[static_cast<size_t>(SenalDePais::kPeru)];
  if (p.senales.recordar && r != RespuestaDeSenal::kDesconocida) return r == RespuestaDeSenal::kSi;
  return senales_de_peru(p);
}

void ruc(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra(p, i);
  if (w.size() != 11 || !son_cifras_ascii(w)) return;
  if (!w.starts_with("20") && !w.starts_with("10") && !w.starts_with("15") && !w.starts_with("17")) return;
  if (!clave_antes<datos::contexto_ruc_pe>(p, i, PreguntaDeFila::kRucPe)) return;
  p.tramos.push_back(
      {p.palabras[i].inicio, p.palabras[i].fin, categoria::kPeRuc, static_cast<uint8_t>(paises::ruc_peruano_valido(w) ? 2 : 1), 0});
}

void dni(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra(p, i);
  const bool sin_control = w.size() == 8 && son_cifras_ascii(w);
  const bool con_control = w.size() == 10 && son_cifras_ascii(w.substr(0, 8)) && w[8] == '-' && es_alfanumerico_ascii(w[9]);
  if (!sin_control && !con_control) return;
  const size_t inicio = p.palabras[i].inicio;
  // After a word of digits alone no label of the line stands right before the number either
  // when the label lists hold words alone.
  static const bool nada_tras_cifras = sin_frase_tras_cifras(datos::frases_de_dni_pe) &&
                                       con_letra_inicial<datos::rellenos_de_etiqueta_de_linea>() &&
                                       con_letra_inicial<datos::rotulos_de_dni_pe>();
  if (nada_tras_cifras && pasada::tras_cifras_entre_blancos(p, i)) return;
  if (!frase_antes(p, inicio, datos::frases_de_dni_pe) &&
      !etiqueta_de_linea_antes<datos::rellenos_de_etiqueta_de_linea, datos::rotulos_de_dni_pe>(p, i))
    return;
  uint8_t confianza = 0;
  if (con_control)
    confianza = paises::dni_peruano_valido(w.substr(0, 8), w[9]) ? 2 : (senal_peruana(p) ? 1 : 0);
  else
    confianza = senal_peruana(p) ? 2 : 0;
  if (confianza > 0) p.tramos.push_back({inicio, p.palabras[i].fin, categoria::kPeDni, confianza, 0});
}

void carne(PasadaDeLasReglas& p, size_t i) {
  if (!pasada::cifras_de_largo(p, i, 6, 12)) return;
  const size_t inicio = p.palabras[i].inicio;
  static const bool sin_frase_tras_cifras_del_carne = sin_frase_tras_cifras(datos::frases_de_carne_de_extranjeria_pe) &&
                                                      sin_frase_tras_cifras(datos::frases_de_documento_pe);
  if (sin_frase_tras_cifras_del_carne && pasada::tras_cifras_entre_blancos(p, i)) return;
  const uint64_t listas = respuesta_de_la_ventana_de_frases(p, PreguntaDeFila::kFrasesDeCarnePe, inicio, [&] {
    return frases_antes(p, inicio, {&datos::frases_de_carne_de_extranjeria_pe, &datos::frases_de_documento_pe});
  });
  if ((listas & 1) || ((listas & 2) && senal_peruana(p)))
    p.tramos.push_back({inicio, p.palabras[i].fin, categoria::kPeCarneExtranjeria, 2, 0});
}

bool letra_de_placa(char c) noexcept { return kLetrasDePlaca.find(c) != std::string_view::npos; }

void placa(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra(p, i);
  if (w.empty() || w.size() > 8 || !es_mayuscula_o_cifra_ascii(w[0])) return;
  // Both forms hold a letter: digits alone, joined or not to the digits of the next word,
  // are no plate.
  if (pasada::de_cifras(p, i) && (i + 1 >= p.palabras.size() || pasada::de_cifras(p, i + 1))) return;
  if (const char segundo = segundo_sin_guiones(w); segundo != 0 && !es_mayuscula_o_cifra_ascii(segundo)) return;
  // The word has eight bytes at most and the next one joined three: the plate is gathered
  // on the stack.
  char c[16];
  size_t largo = 0;
  for (const char ch : w)
    if (ch != '-') c[largo++] = ch;
  size_t ultima = i;
  if ((largo == 3 || largo == 4) && i + 1 < p.palabras.size()) {
    const std::string_view hueco = p.texto.substr(p.palabras[i].fin, p.palabras[i + 1].inicio - p.palabras[i].fin);
    const std::string_view siguiente = palabra(p, i + 1);
    bool alfanumerica = siguiente.size() == 2 || siguiente.size() == 3;
    for (const char ch : siguiente) alfanumerica = alfanumerica && es_alfanumerico_ascii(ch);
    if ((hueco == " " || hueco == "-") && alfanumerica) {
      for (const char ch : siguiente) c[largo++] = ch;
      ultima = i + 1;
    }
  }
  if (largo != 6) return;
  const bool forma_a = letra_de_placa(c[0]) && es_mayuscula_o_cifra_ascii(c[1]) && es_mayuscula_o_cifra_ascii(c[2]) && es_cifra_ascii(c[3]) &&
                       es_cifra_ascii(c[4]) && es_cifra_ascii(c[5]);
  const bool forma_b = es_cifra_ascii(c[0]) && es_cifra_ascii(c[1]) && es_cifra_ascii(c[2]) && es_cifra_ascii(c[3]) && es_mayuscula_o_cifra_ascii(c[4]) &&
                       letra_de_placa(c[5]) && c[5] != 'E';
  if (!forma_a && !forma_b) return;
  const size_t inicio = p.palabras[i].inicio;
  const size_t fin = p.palabras[ultima].fin;
  if (pegado_a_alfanumerico(p.texto, inicio, fin)) return;
  if (!clave_antes<datos::contexto_placa_pe>(p, i, PreguntaDeFila::kPlacaPe)) return;
  // Three capitals and three digits, or two capitals and four digits in one word, are
  // plates of other countries as often as Peruvian ones.
  const bool tres_y_tres = forma_a && es_mayuscula_ascii(c[1]) && es_mayuscula_ascii(c[2]);
  const bool dos_y_cuatro = ultima == i && w.find('-') == std::string_view::npos && es_mayuscula_ascii(c[0]) &&
                            es_mayuscula_ascii(c[1]) && es_cifra_ascii(c[2]) && es_cifra_ascii(c[3]) && es_cifra_ascii(c[4]) && es_cifra_ascii(c[5]);
  if ((tres_y_tres || dos_y_cuatro) && !senal_peruana(p)) return;
  p.tramos.push_back({inicio, fin, categoria::kPePlaca, 2, 0});
}

// Whether no entry of the register's list opens with a digit.
bool colegiatura_sin_cifra_inicial() {
  const PrimerasDeLista& primeras = primeras_de_la_lista<datos::contexto_colegiatura_pe>();
  return ((primeras.bits['0' / 64] >> ('0' % 64)) & 0x3FFu) == 0;
}

// The numbers whose words before are read while the signal is not known: one for every
// this many bytes of the text, which keeps their reading well below one reading of the
// whole text for the signal.
constexpr size_t kBytesPorNumeroAnteLaSenal = 256;

// `cifras_leidas`: the caller has found, on the shapes of the words before, that the
// register's word may stand among them (colegiatura_peruana_de_la_palabra).
void colegiatura(PasadaDeLasReglas& p, size_t i, bool cifras_leidas) {
  const std::string_view w = palabra(p, i);
  if (w.size() < 3 || w.size() > 6 || !son_cifras_ascii(w)) return;
  const size_t fin = p.palabras[i].fin;
  if (fin + 1 < p.texto.size() && es_cifra_ascii(p.texto[fin + 1])) {
    const char c = p.texto[fin];
    if (c == ',' || c == '-' || c == '.' || c == '/') return;  // the number goes on
  }
  // The country's signal is one answer for the whole text, read over all its words, while
  // the words before are read for each number: most texts write no register's word before
  // any of their numbers, and the signal is asked only of a number they announce, until the
  // text has shown more numbers than its length lets be read this way.
  const RespuestaDeSenal sabida = p.senales.recordar ? p.senales.huecos[static_cast<size_t>(SenalDePais::kPeru)]
                                                     : RespuestaDeSenal::kDesconocida;
  if (sabida == RespuestaDeSenal::kNo) return;
  const bool senal_primero = sabida == RespuestaDeSenal::kSi ||
                             ++p.numeros_sin_senal_peruana > p.texto.size() / kBytesPorNumeroAnteLaSenal;
  const auto clave = [&] {
    return cifras_leidas ? clave_tras_las_cifras<datos::contexto_colegiatura_pe>(p, i, PreguntaDeFila::kColegiaturaPe)
                         : clave_antes<datos::contexto_colegiatura_pe>(p, i, PreguntaDeFila::kColegiaturaPe);
  };
  const bool anunciado = senal_primero ? senal_peruana(p) && clave() : clave() && senal_peruana(p);
  if (anunciado) p.tramos.push_back({p.palabras[i].inicio, fin, categoria::kNumRegistro, 2, 0});
}

// Whether word i, capitals alone, is sure to gather no plate: neither form opens with a
// capital and then has a capital in its fourth place, so only three capitals followed by a
// next word holding digits may make one.
bool placa_sin_cifras_a_tiempo(const PasadaDeLasReglas& p, size_t i) noexcept {
  const FormaDePalabra f = p.formas[i];
  if ((f.rasgos & kRasgosDeLosBytes) != kRasgoMayuscula) return false;
  // Three capitals make six characters only with a next word of three bytes.
  return f.largo != 3 || i + 1 == p.palabras.size() || (p.formas[i + 1].rasgos & kRasgoCifra) == 0 ||
         p.formas[i + 1].largo != 3;
}

}  // namespace

void ruc_peruano_de_la_palabra(PasadaDeLasReglas& p, size_t i) { ruc(p, i); }

void dni_peruano_de_la_palabra(PasadaDeLasReglas& p, size_t i) { dni(p, i); }

void carne_peruano_de_la_palabra(PasadaDeLasReglas& p, size_t i) { carne(p, i); }

void placa_peruana_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  // What the dispatch below reads of the words around.
  if (p.formas.size() == p.palabras.size() &&
      (placa_sin_cifras_a_tiempo(p, i) ||
       (forma_solo_de_cifras(p.formas[i]) && (i + 1 >= p.formas.size() || forma_solo_de_cifras(p.formas[i + 1])))))
    return;
  // Without a hyphen a word of three or four bytes makes the plate's six only with a next
  // word of letters and digits of the three or two bytes left, as the plate reads it.
  if (p.formas.size() == p.palabras.size()) {
    const FormaDePalabra f = p.formas[i];
    // Either form holds a plate letter, a capital, that only the word or the next one it may
    // join brings: digits and hyphens before a word without one, as a run of dates or digit
    // groups is, gather none.
    if ((f.rasgos & kRasgoMayuscula) == 0 &&
        (i + 1 >= p.formas.size() || (p.formas[i + 1].rasgos & kRasgoMayuscula) == 0))
      return;
    if ((f.rasgos & kRasgoGuion) == 0 && (f.largo == 3 || f.largo == 4)) {
      if (i + 1 >= p.formas.size()) return;
      const FormaDePalabra siguiente = p.formas[i + 1];
      if (siguiente.largo != 6 - f.largo ||
          (siguiente.rasgos & kRasgosDeLosBytes & ~(kRasgoMayuscula | kRasgoMinuscula | kRasgoCifra)) != 0)
        return;
    }
  }
  placa(p, i);
}

void colegiatura_peruana_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  // Before digit groups alone, or before words that each hold a digit when the list holds no
  // entry with one, the register's word is nowhere.
  if (p.formas.size() == p.palabras.size()) {
    const CifrasAntes cifras_previas = cifras_antes(p, i);
    if ((cifras_previas == CifrasAntes::kSolas && colegiatura_sin_cifra_inicial()) ||
        (cifras_previas != CifrasAntes::kNo && sin_cifras<datos::contexto_colegiatura_pe>()))
      return;
    colegiatura(p, i, true);
    return;
  }
  colegiatura(p, i, false);
}

void peruanos_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  if (p.formas.size() != p.palabras.size()) {
    ruc(p, i);
    dni(p, i);
    carne(p, i);
    placa(p, i);
    colegiatura(p, i, false);
    return;
  }
  // Each check first reads the word's bytes alone, so its shape tells which ones can go on:
  // the RUC, the card and the register number are digits alone of their lengths, the DNI
  // eight digits or ten bytes with its hyphen, the plate capitals, digits and hyphens of
  // three, four or six bytes without a hyphen.
  const FormaDePalabra f = p.formas[i];
  const uint16_t bytes = f.rasgos & kRasgosDeLosBytes;
  const bool cifras = bytes == kRasgoCifra;
  const bool con_guion = (bytes & kRasgoGuion) != 0;
  if (cifras && f.largo == 11) ruc(p, i);
  if ((cifras && f.largo == 8) || (con_guion && f.largo == 10)) dni(p, i);
  if (cifras && f.largo >= 6 && f.largo <= 12) carne(p, i);
  // The plate's and the register number's own parts ask what the words around hold.
  if (f.largo <= 8 && (f.rasgos & (kRasgoEmpiezaPorCifra | kRasgoEmpiezaPorMayuscula)) != 0 &&
      (bytes & ~(kRasgoMayuscula | kRasgoCifra | kRasgoGuion)) == 0 &&
      (con_guion || f.largo == 3 || f.largo == 4 || f.largo == 6))
    placa_peruana_de_la_palabra(p, i);
  // Before digit groups alone the register's words are never found.
  if (cifras && f.largo >= 3 && f.largo <= 6) colegiatura_peruana_de_la_palabra(p, i);
}

}  // namespace motor
