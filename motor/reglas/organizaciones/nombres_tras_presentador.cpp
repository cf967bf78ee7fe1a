// Names found by the word in front of them: a German introducing noun written with a capital
// (die Firma Müller Bau), an introducing keyword in lower case (la empresa Alfa Beta, the
// company Acme Widgets), and the other party of an agreement (contrato con Alfa Beta,
// agreement with Northwind). The introducing word itself stays out of the span.

#include <optional>

#include "motor/comun/utf8.h"
#include "motor/reglas/organizaciones/extension_de_nombres.h"
#include "motor/reglas/organizaciones/organizaciones.h"
#include "motor/reglas/organizaciones/palabras_de_organizacion.h"
#include "motor/reglas/organizaciones/palabras_genericas.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion.h"
#include "motor/texto/largos_por_par.h"

namespace motor {

namespace {

constexpr size_t kAleman = 3;

bool resto_en_minusculas(std::string_view w) {
  size_t sig;
  leer_caracter(w, 0, &sig);
  for (size_t pos = sig; pos < w.size(); pos = sig)
    if (!es_minuscula_de_organizacion(leer_caracter(w, pos, &sig))) return false;
  return true;
}

std::optional<size_t> emitir_tras(ReconocimientoDeOrganizaciones& r, size_t i, const Continuacion& c) {
  anadir_organizacion_si_libre(r.lista, r.palabras[i + 1].inicio, r.palabras[c.ultima].fin);
  return c.ultima;
}

// The agreement nouns that name the other party after the joining word g, word k (the word
// before g) being the noun; the lists are asked once per spelling of the noun, as the same
// verb or noun stands before a joining word again and again.
bool acuerdo_ante(ReconocimientoDeOrganizaciones& r, std::string_view g, size_t k) {
  const ListasDeOrganizacion& l = listas_de_organizacion();
  const InterruptoresDeIdioma& s = r.interruptores;
  const auto iberico = [&] {
    return r.recordar(k, Recuerdo::AcuerdoIberico, [&] {
      const std::string_view p = r.forma_plegada(k);
      return en_lista(l.acuerdos[0], p) || en_lista(l.acuerdos[1], p);
    });
  };
  if (g == "a")
    return s.romance() && (iberico() || r.recordar(k, Recuerdo::AcuerdoFrancesOItaliano, [&] {
                             const std::string_view p = r.forma_plegada(k);
                             return en_lista(l.acuerdos[2], p) || en_lista(l.acuerdos[3], p);
                           }));
  const std::string_view p = r.forma_plegada(k);
  if (g == "to" || g == "with") return s.ingles() && en_lista(l.acuerdos_ingleses, p);
  if (g == "con" || g == "com")
    return (s.espanol() || s.portugues()) && iberico() && p.size() >= 7 && p.starts_with("contrat");
  return false;
}

std::optional<size_t> parte_de_un_acuerdo(ReconocimientoDeOrganizaciones& r, size_t i) {
  const size_t n = r.palabras.size();
  if (i == 0 || i + 1 >= n || !r.palabras[i].pegada || !r.palabras[i + 1].pegada) return std::nullopt;
  // Only the joining words of the rule go on to the lookups.
  const std::string_view w = r.texto_de_palabra(i);
  if (w.size() > 4 || w.empty()) return std::nullopt;
  // Folding lowers an ASCII first byte and changes no other: a word that opens with one
  // other than a, t, c or w, in either case, folds to none of them.
  const auto b = static_cast<unsigned char>(w[0]);
  if (b < 0x80 && (b | 0x20) != 'a' && (b | 0x20) != 't' && (b | 0x20) != 'c' && (b | 0x20) != 'w') return std::nullopt;
  const std::string_view g = r.forma_plegada(i);
  if (g != "a" && g != "to" && g != "con" && g != "com" && g != "with") return std::nullopt;
  if (!acuerdo_ante(r, g, i - 1)) return std::nullopt;
  if (en_tablas_de_nombres_de_persona(r.texto_de_palabra(i + 1))) return std::nullopt;
  const Continuacion c = continuacion_tras_enlace(r, i, false);
  if (!c.ok || !alguna_palabra_no_generica(r, i + 1, c.ultima)) return std::nullopt;
  const std::string_view t = tramo_del_texto(r.texto, r.palabras[i + 1].inicio, r.palabras[c.ultima].fin);
  const ClaseDeCandidata clase = clase_de_candidata_a_organizacion(t, {});
  if (clase == ClaseDeCandidata::OrganismoPublico || clase == ClaseDeCandidata::PalabraComun ||
      clase == ClaseDeCandidata::CargoRol)
    return std::nullopt;
  if (c.ultima == i + 1 && t.find('.') != std::string_view::npos && !no_solo_mayusculas_y_puntos(t)) return std::nullopt;
  return emitir_tras(r, i, c);
}

}  // namespace

namespace {

// Whether a word as written may fold to an entry of a German list of introducing nouns:
// besides the list's length range and first letters, its lengths by first two bytes, which
// turn away most ASCII words (they fold byte for byte) before they are folded.
bool puede_ser_de_la_lista(const ListaVelada* lista, const std::optional<LargosPorPar>& pares, std::string_view w) {
  return puede_plegar_a_entrada(lista, w) && (!pares || palabra_posible(*pares, w));
}

std::optional<LargosPorPar> pares_de(const ListaVelada* lista) {
  if (lista == nullptr) return std::nullopt;
  return LargosPorPar(*lista);
}

}  // namespace

std::optional<size_t> presentador_aleman(ReconocimientoDeOrganizaciones& r, size_t i) {
  const bool presenta = r.recordar(i, Recuerdo::PresentadorAleman, [&] {
    const std::string_view w = r.texto_de_palabra(i);
    const ListasDeOrganizacion& l = listas_de_organizacion();
    static const std::optional<LargosPorPar> directos = pares_de(l.presentadores_directos->listas[kAleman]);
    static const std::optional<LargosPorPar> comprobados = pares_de(l.presentadores_comprobados->listas[kAleman]);
    if (!puede_ser_de_la_lista(l.presentadores_directos->listas[kAleman], directos, w) &&
        !puede_ser_de_la_lista(l.presentadores_comprobados->listas[kAleman], comprobados, w))
      return false;
    if (!resto_en_minusculas(w)) return false;
    const std::string_view f = r.forma_plegada(i);
    return en_lista(l.presentadores_directos->listas[kAleman], f) || en_lista(l.presentadores_comprobados->listas[kAleman], f);
  });
  if (!presenta) return std::nullopt;
  const Continuacion c = nombre_tras_palabra_clave(r, i);
  if (!c.ok) return std::nullopt;
  return emitir_tras(r, i, c);
}

std::optional<size_t> nombre_tras_presentador(ReconocimientoDeOrganizaciones& r, size_t i) {
  const Continuacion c = nombre_tras_palabra_clave(r, i);
  if (c.ok) return emitir_tras(r, i, c);
  return parte_de_un_acuerdo(r, i);
}

}  // namespace motor
