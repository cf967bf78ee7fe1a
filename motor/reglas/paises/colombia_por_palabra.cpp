// Colombia in the per-word loop: the NIT with its check digit, the identity numbers the
// phrases before them name (citizenship card, personal number, foreigner card), the
// vehicle plate and the professional card number with its "-T".
#include <optional>
#include <string>
#include <string_view>

#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/reglas/paises/comprobaciones_del_cono_sur.h"
#include "motor/reglas/paises/latinoamerica_por_palabra.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/reglas/paises/piezas_latinoamericanas.h"
#include "motor/reglas/paises/respuestas_de_las_filas.h"
#include "motor/texto/formas_de_palabras.h"

namespace motor {

using namespace latam;

namespace {

// Where a NIT written without its dash ends: at the word, or at a one-digit word after a
// lone hyphen ("900.123.456 - 7").
size_t fin_con_digito_suelto(const PasadaDeLasReglas& p, size_t i) {
  const size_t fin = p.palabras[i].fin;
  if (i + 1 >= p.palabras.size()) return fin;
  std::string_view hueco = p.texto.substr(fin, p.palabras[i + 1].inicio - fin);
  while (hueco.starts_with(' ')) hueco.remove_prefix(1);
  while (hueco.ends_with(' ')) hueco.remove_suffix(1);
  const std::string_view siguiente = palabra(p, i + 1);
  return hueco == "-" && siguiente.size() == 1 && es_cifra_ascii(siguiente[0]) ? p.palabras[i + 1].fin : fin;
}

void nit(PasadaDeLasReglas& p, size_t i) {
  const std::string_view entera = palabra(p, i);
  const size_t prefijo = largo_del_prefijo(entera);
  const std::string_view w = entera.substr(prefijo);
  if (w.empty() || !es_cifra_ascii(w[0])) return;
  const size_t inicio = p.palabras[i].inicio + prefijo;
  const size_t fin = p.palabras[i].fin;
  const auto contexto = [&] { return clave_antes<datos::contexto_nit_co>(p, i, PreguntaDeFila::kNitCo); };
  const size_t guion = w.rfind('-');
  if (guion == std::string_view::npos) {
    // Nine digits in groups of three between dots are eleven bytes: no other word is read.
    if (w.size() != 11) return;
    const std::optional<std::string> cifras = cuerpo_con_puntos(w);
    if (cifras && cifras->size() == 9 && contexto())
      p.tramos.push_back({inicio, fin_con_digito_suelto(p, i), categoria::kCoNit, 2, 0});
    return;
  }
  if (guion + 2 != w.size() || !es_cifra_ascii(w.back())) return;
  const std::string_view cuerpo = w.substr(0, guion);
  const char control = w.back();
  if (const std::optional<std::string> cifras = cuerpo_con_puntos(cuerpo)) {
    const bool valido = paises::nit_colombiano_valido(*cifras, control);
    if (cuerpo.size() == 11 && cifras->size() == 9) {
      const bool con_contexto = contexto();
      if (!con_contexto && clave_antes<datos::exclusiones_nit_co>(p, i, PreguntaDeFila::kExclusionesNitCo)) return;
      if (valido)
        p.tramos.push_back({inicio, fin, categoria::kCoNit, 2, 0});
      else if (con_contexto)
        p.tramos.push_back({inicio, fin, categoria::kCoNit, 1, 0});
    } else if (cifras->size() >= 6 && cifras->size() <= 10 && valido && contexto()) {
      p.tramos.push_back({inicio, fin, categoria::kCoNit, 2, 0});
    }
    return;
  }
  if (cuerpo.size() >= 6 && cuerpo.size() <= 10 && son_cifras_ascii(cuerpo) &&
      paises::nit_colombiano_valido(cuerpo, control) && contexto())
    p.tramos.push_back({inicio, fin, categoria::kCoNit, 2, 0});
}

void identidad(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra(p, i);
  if (w.size() < 4 || w.size() > 13) return;
  // Only the digits' count and the first of them are asked: a word of digits alone is read
  // in place, its shape telling it when the run has one, and only a dotted one is joined.
  std::optional<std::string> juntas;
  std::string_view cifras;
  bool con_puntos = false;
  if (p.formas.size() == p.palabras.size() ? forma_solo_de_cifras(p.formas[i]) : son_cifras_ascii(w)) {
    cifras = w;
  } else if ((juntas = cuerpo_con_puntos(w))) {
    cifras = *juntas;
    con_puntos = true;
  } else {
    return;
  }
  if (cifras.size() < 4 || cifras.size() > 10) return;
  const size_t fin = p.palabras[i].fin;
  if (fin < p.texto.size() && p.texto[fin] == '-') return;
  const size_t inicio = p.palabras[i].inicio;
  const uint64_t listas = respuesta_de_la_ventana_de_frases(p, PreguntaDeFila::kFrasesDeIdentidadCo, inicio, [&] {
    return frases_antes(p, inicio,
                        {&datos::frases_de_cedula_de_ciudadania_co, &datos::frases_de_identificado_con_co,
                         &datos::frases_de_nuip_co, &datos::frases_de_cedula_de_extranjeria_co});
  });
  if (listas == 0) return;
  const bool cedula = (cifras.size() >= 6 && (listas & 1)) || ((listas & 2) && con_puntos) ||
                      ((listas & 4) && cifras.size() == 10 && cifras[0] == '1');
  if (cedula)
    p.tramos.push_back({inicio, fin, categoria::kCoCedula, 2, 0});
  else if (listas & 8)
    p.tramos.push_back({inicio, fin, categoria::kCoCedulaExtranjeria, 2, 0});
}

void placa(PasadaDeLasReglas& p, size_t i) {
  const std::string_view w = palabra(p, i);
  if (w.empty() || w.size() > 8 || !es_mayuscula_ascii(w[0])) return;
  if (const char segundo = segundo_sin_guiones(w); segundo != 0 && !es_mayuscula_ascii(segundo)) return;
  // The word has eight bytes at most and the next one joined three: the plate is gathered
  // on the stack.
  char juntos[16];
  size_t largo = 0;
  for (const char c : w)
    if (c != '-') juntos[largo++] = c;
  size_t ultima = i;
  if (largo == 3 && i + 1 < p.palabras.size()) {
    const std::string_view hueco = p.texto.substr(p.palabras[i].fin, p.palabras[i + 1].inicio - p.palabras[i].fin);
    const std::string_view siguiente = palabra(p, i + 1);
    if ((hueco == " " || hueco == "-") && siguiente.size() == 3) {
      for (const char c : siguiente) juntos[largo++] = c;
      ultima = i + 1;
    }
  }
  if (largo != 6) return;
  for (size_t k = 0; k < 3; ++k)
    if (!es_mayuscula_ascii(juntos[k])) return;
  if (!es_cifra_ascii(juntos[3]) || !es_cifra_ascii(juntos[4]) || !(es_cifra_ascii(juntos[5]) || es_mayuscula_ascii(juntos[5]))) return;
  const size_t inicio = p.palabras[i].inicio;
  const size_t fin = p.palabras[ultima].fin;
  if (pegado_a_alfanumerico(p.texto, inicio, fin)) return;
  if (clave_antes<datos::contexto_placa_co>(p, i, PreguntaDeFila::kPlacaCo)) p.tramos.push_back({inicio, fin, categoria::kCoPlaca, 2, 0});
}

// The digits of a professional card's number in word w, alone or dotted, with its "-T" or
// not; 0 for any other word.
size_t cifras_de_la_tarjeta(std::string_view w) {
  const std::string_view numero = w.ends_with("-T") ? w.substr(0, w.size() - 2) : w;
  if (son_cifras_ascii(numero)) return numero.size();
  if (const std::optional<std::string> c = cuerpo_con_puntos(numero)) return c->size();
  return 0;
}

// The card whose number word i holds with `cifras` digits (cifras_de_la_tarjeta).
void tarjeta_profesional(PasadaDeLasReglas& p, size_t i, size_t cifras) {
  if (cifras < 3 || cifras > 7) return;
  // Three lists are asked about the same words before the number: they are read once.
  // Before digit groups alone only lists with an entry that opens with a digit can answer,
  // and before words that each hold a digit only lists with an entry that holds one: both
  // asked before the lists are.
  using Antes = PalabrasAntesDeLaClave;
  const CifrasAntes cifras_previas = cifras_antes(p, i);
  if (cifras_previas == CifrasAntes::kSolas && !Antes::posible_tras_cifras<datos::siglas_de_tarjeta_profesional_co>() &&
      (!Antes::posible_tras_cifras<datos::palabras_de_tarjeta_profesional_co>() ||
       !Antes::posible_tras_cifras<datos::palabras_de_profesion_co>()))
    return;
  if (cifras_previas != CifrasAntes::kNo && sin_cifras<datos::siglas_de_tarjeta_profesional_co>() &&
      (sin_cifras<datos::palabras_de_tarjeta_profesional_co>() || sin_cifras<datos::palabras_de_profesion_co>()))
    return;
  const size_t fin = p.palabras[i].fin;
  if (fin < p.texto.size() && (p.texto[fin] == '-' || p.texto[fin] == '/')) return;
  if (respuesta_de_las_previas(p, PreguntaDeFila::kTarjetaProfesionalCo, i, 4, [&] {
        const PalabrasAntesDeLaClave antes(p, i);
        return antes.clave<datos::siglas_de_tarjeta_profesional_co>() ||
               (antes.clave<datos::palabras_de_tarjeta_profesional_co>() &&
                antes.clave<datos::palabras_de_profesion_co>());
      }))
    p.tramos.push_back({p.palabras[i].inicio, fin, categoria::kNumRegistro, 2, 0});
}

}  // namespace

void nit_colombiano_de_la_palabra(PasadaDeLasReglas& p, size_t i) { nit(p, i); }

void identidad_colombiana_de_la_palabra(PasadaDeLasReglas& p, size_t i) { identidad(p, i); }

void placa_colombiana_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  // Capitals alone take their digits from the next word, as the dispatch below reads it.
  if (p.formas.size() == p.palabras.size() && (p.formas[i].rasgos & kRasgosDeLosBytes) == kRasgoMayuscula &&
      !(i + 1 < p.palabras.size() && p.formas[i + 1].largo == 3 && p.formas[i + 1].cifras >= 2))
    return;
  placa(p, i);
}

void tarjeta_profesional_colombiana_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  if (p.formas.size() == p.palabras.size()) {
    const FormaDePalabra f = p.formas[i];
    if (f.cifras > 7) return;
    if ((f.rasgos & (kRasgoGuion | kRasgoMayuscula)) != 0) {
      const TramoDePalabra a = p.palabras[i];
      if (a.fin - a.inicio < 2 || p.texto[a.fin - 2] != '-' || p.texto[a.fin - 1] != 'T') return;
    }
    // Digits alone are their own count, unread.
    if (forma_solo_de_cifras(f)) {
      tarjeta_profesional(p, i, f.largo);
      return;
    }
  }
  tarjeta_profesional(p, i, cifras_de_la_tarjeta(palabra(p, i)));
}

void colombianos_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  if (p.formas.size() != p.palabras.size()) {
    nit(p, i);
    identidad(p, i);
    placa(p, i);
    tarjeta_profesional(p, i, cifras_de_la_tarjeta(palabra(p, i)));
    return;
  }
  // Each check first reads the word's bytes alone, so its shape tells which ones can go on:
  // a NIT opens with a digit or a number sign and, without its check digit, is dotted in
  // eleven bytes; an identity number is digits and dots; a plate is capitals, digits and
  // hyphens, a capital first, three or six bytes without a hyphen; a professional card is
  // three to seven digits, dotted or not, with "-T" or not.
  const FormaDePalabra f = p.formas[i];
  const uint16_t bytes = f.rasgos & kRasgosDeLosBytes;
  const bool con_guion = (bytes & kRasgoGuion) != 0;
  const bool cifras_y_puntos = (bytes & kRasgoCifra) != 0 && (bytes & ~(kRasgoCifra | kRasgoPunto)) == 0;
  if ((bytes & kRasgoNoAscii) != 0 || ((f.rasgos & kRasgoEmpiezaPorCifra) != 0 && (con_guion || f.largo == 11)))
    nit(p, i);
  if (cifras_y_puntos && f.largo >= 4 && f.largo <= 13) identidad(p, i);
  // Three capitals take their digits from the next word, as the plate's own part asks.
  if ((f.rasgos & kRasgoEmpiezaPorMayuscula) != 0 && f.largo <= 8 &&
      (bytes & ~(kRasgoMayuscula | kRasgoCifra | kRasgoGuion)) == 0 &&
      (con_guion || (f.largo == 3 && bytes == kRasgoMayuscula) || (f.largo == 6 && (bytes & kRasgoCifra) != 0)))
    placa_colombiana_de_la_palabra(p, i);
  // The card's hyphen and capital are those of its "-T" alone, after digits and dots.
  const auto con_su_t = [&] {
    const TramoDePalabra a = p.palabras[i];
    return a.fin - a.inicio >= 2 && p.texto[a.fin - 2] == '-' && p.texto[a.fin - 1] == 'T';
  };
  if (f.cifras >= 3 && f.cifras <= 7 && (bytes & ~(kRasgoCifra | kRasgoPunto | kRasgoGuion | kRasgoMayuscula)) == 0 &&
      ((bytes & (kRasgoGuion | kRasgoMayuscula)) == 0 || con_su_t()))
    tarjeta_profesional(p, i, bytes == kRasgoCifra ? f.largo : cifras_de_la_tarjeta(palabra(p, i)));
}

}  // namespace motor
