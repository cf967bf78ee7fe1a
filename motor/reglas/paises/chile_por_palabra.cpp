// Chile in the per-word loop: the RUT without its check character after a context word,
// the RUT with it (and the Uruguayan identity card that the same shape may be), and the
// vehicle plate.
#include <string>

#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/reglas/paises/comprobaciones_del_cono_sur.h"
#include "motor/reglas/paises/latinoamerica_por_palabra.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/reglas/paises/piezas_latinoamericanas.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

using namespace latam;

namespace {

void rut(PasadaDeLasReglas& p, size_t i) {
  const std::string_view palabra_entera = palabra(p, i);
  const size_t prefijo = largo_del_prefijo(palabra_entera);
  const std::string_view w = palabra_entera.substr(prefijo);
  if (w.empty()) return;
  const size_t inicio = p.palabras[i].inicio + prefijo;
  const size_t fin = p.palabras[i].fin;
  const auto empujar = [&](uint8_t categoria, uint8_t confianza) {
    p.tramos.push_back({inicio, fin, categoria, confianza, 0});
  };

  if ((w.size() == 7 || w.size() == 8) && son_cifras_ascii(w)) {
    // Three lists are asked about the same words before the number: they are read once.
    const PalabrasAntesDeLaClave antes(p, i);
    if (antes.clave<datos::siglas_del_rut_cl>() ||
        (antes.clave<datos::sustantivos_del_nombre_del_rut_cl>() && antes.clave<datos::adjetivos_del_nombre_del_rut_cl>()))
      empujar(categoria::kClRut, 2);
    return;
  }

  const size_t guion = w.rfind('-');
  if (guion == std::string_view::npos || guion + 2 != w.size()) return;
  const char control = w.back();
  if (!es_cifra_ascii(control) && control != 'K' && control != 'k') return;
  const std::string_view cuerpo = w.substr(0, guion);
  if (const std::optional<std::string> cifras = cuerpo_con_puntos(cuerpo);
      cifras && (cifras->size() == 7 || cifras->size() == 8)) {
    if (paises::rut_chileno_valido(*cifras, control)) {
      empujar(categoria::kClRut, 2);
    } else if (clave_antes<datos::contexto_del_rut_con_verificador_cl>(p, i)) {
      if (cifras->size() == 7 && paises::cedula_uruguaya_valida(*cifras, control))
        empujar(categoria::kUyCedula, 1);
      else
        empujar(categoria::kClRut, 1);
    }
    return;
  }
  if ((cuerpo.size() == 7 || cuerpo.size() == 8) && son_cifras_ascii(cuerpo) &&
      paises::rut_chileno_valido(cuerpo, control) && clave_antes<datos::contexto_del_rut_con_verificador_cl>(p, i))
    empujar(categoria::kClRut, 2);
}

// Two capitals, then two capitals and two digits (the current series) or four digits.
bool forma_de_patente(std::string_view c) noexcept {
  if (c.size() != 6 || !es_mayuscula_ascii(c[0]) || !es_mayuscula_ascii(c[1]) || !es_cifra_ascii(c[4]) || !es_cifra_ascii(c[5])) return false;
  return (es_mayuscula_ascii(c[2]) && es_mayuscula_ascii(c[3])) || (es_cifra_ascii(c[2]) && es_cifra_ascii(c[3]));
}

bool hueco_de_patente(std::string_view hueco) noexcept { return hueco == "-" || hueco == " " || hueco == "\xC2\xB7"; }

void patente(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra(p, i);
  if (w.empty() || !es_mayuscula_ascii(w[0]) || w.size() > 8) return;
  if (const char segundo = segundo_sin_guiones(w); segundo != 0 && !es_mayuscula_ascii(segundo)) return;
  // The word has eight bytes at most and the plate gathered stays within six: it is gathered
  // on the stack, and a next word is measured before it is taken.
  char juntos[8];
  size_t largo = 0;
  for (const char c : w)
    if (c != '-') juntos[largo++] = c;
  if (largo > 6) return;
  size_t ultima = i;
  while (largo < 7 && ultima + 1 < p.palabras.size()) {
    const TramoDePalabra a = p.palabras[ultima];
    const TramoDePalabra b = p.palabras[ultima + 1];
    if (!hueco_de_patente(p.texto.substr(a.fin, b.inicio - a.fin))) break;
    const std::string_view siguiente = palabra(p, ultima + 1);
    size_t sin_guiones_largo = 0;
    bool alfanumerica = true;
    for (const char c : siguiente)
      if (c != '-') {
        ++sin_guiones_largo;
        alfanumerica = alfanumerica && es_alfanumerico_ascii(static_cast<unsigned char>(c));
      }
    if (!alfanumerica || largo + sin_guiones_largo >= 7) break;
    for (const char c : siguiente)
      if (c != '-') juntos[largo++] = c;
    ++ultima;
  }
  if (!forma_de_patente(std::string_view(juntos, largo))) return;
  const size_t inicio = p.palabras[i].inicio;
  const size_t fin = p.palabras[ultima].fin;
  if (pegado_a_alfanumerico(p.texto, inicio, fin)) return;
  if (clave_antes<datos::contexto_patente_cl>(p, i, PreguntaDeFila::kPatenteCl)) p.tramos.push_back({inicio, fin, categoria::kClPatente, 2, 0});
}

// Whether word i, capitals alone, is sure to gather no plate: the plate's fifth character is
// a digit, and a next word of letters alone that would bring the plate to five characters or
// more either joins with a letter there or does not join, leaving four at most. No next word
// leaves four at most as well, and so does a next word without hyphens that would bring
// the plate past six characters, which is not taken. No next word leaves four at most too.
bool patente_sin_cifras_a_tiempo(const PasadaDeLasReglas& p, size_t i) noexcept {
  const FormaDePalabra f = p.formas[i];
  if ((f.rasgos & kRasgosDeLosBytes) != kRasgoMayuscula) return false;
  if (f.largo >= 5 || i + 1 == p.palabras.size()) return true;
  const FormaDePalabra siguiente = p.formas[i + 1];
  if (siguiente.largo != 0 && (siguiente.rasgos & kRasgoGuion) == 0 && f.largo + siguiente.largo >= 7) return true;
  if (siguiente.largo != 0 && (siguiente.rasgos & kRasgosDeLosBytes & ~kRasgoLetra) == 0 && f.largo + siguiente.largo >= 5)
    return true;
  // A next word that holds a byte other than a capital, a digit or a hyphen either is not
  // taken or puts that byte in the plate: the label before a number ("RUT: 12...") goes no
  // further.
  if (siguiente.largo != 0 && (siguiente.rasgos & kRasgosDeLosBytes & ~(kRasgoMayuscula | kRasgoCifra | kRasgoGuion)) != 0)
    return true;
  // The plate's second character is a capital, its third and fourth both capitals or both
  // digits, its fifth a digit: one or three capitals take no digit next, four no capital.
  if ((f.largo == 1 || f.largo == 3) && (siguiente.rasgos & kRasgoEmpiezaPorCifra) != 0) return true;
  if (f.largo == 4 && (siguiente.rasgos & kRasgoEmpiezaPorMayuscula) != 0) return true;
  // A next word the gap keeps apart is not taken. The gap is read last, after every test the
  // shapes answer: a run of capital words ("AAA AAA") is told by those alone.
  const TramoDePalabra a = p.palabras[i], b = p.palabras[i + 1];
  return siguiente.largo != 0 && !hueco_de_patente(p.texto.substr(a.fin, b.inicio - a.fin));
}

}  // namespace

void rut_chileno_de_la_palabra(PasadaDeLasReglas& p, size_t i) { rut(p, i); }

void patente_chilena_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  if (p.formas.size() == p.palabras.size() && patente_sin_cifras_a_tiempo(p, i)) return;
  patente(p, i);
}

void chilenos_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  if (p.formas.size() != p.palabras.size()) {
    rut(p, i);
    patente(p, i);
    return;
  }
  // Both checks first read the word's bytes alone, so its shape tells which can go on: a RUT
  // is seven or eight digits, or has its hyphen, or a number sign before it; a plate opens
  // with a capital and is capitals, digits and hyphens, and without a hyphen it has its
  // digits from the fifth byte on and six bytes at most.
  const FormaDePalabra f = p.formas[i];
  const uint16_t bytes = f.rasgos & kRasgosDeLosBytes;
  const bool con_guion = (bytes & kRasgoGuion) != 0;
  if ((bytes & kRasgoNoAscii) != 0 || con_guion || (bytes == kRasgoCifra && (f.largo == 7 || f.largo == 8))) rut(p, i);
  // The plate's own part asks what the words around hold.
  if ((f.rasgos & kRasgoEmpiezaPorMayuscula) != 0 && (bytes & ~(kRasgoMayuscula | kRasgoCifra | kRasgoGuion)) == 0 &&
      (con_guion ? f.largo <= 8 : f.largo <= 4 || (f.largo <= 6 && (bytes & kRasgoCifra) != 0)))
    patente_chilena_de_la_palabra(p, i);
}

}  // namespace motor
