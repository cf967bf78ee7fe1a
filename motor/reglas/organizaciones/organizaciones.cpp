// The organisation recogniser: the word table of the text, then one walk over its words in
// which every word that opens a candidate (an upper-case first letter, or a lower-case one
// before a capital) is offered to the rules in a fixed order: a trade-mark sign after it, a
// holder named after a copyright year, a German introducing noun, a name closed by a legal
// form, a name of the built-in phrase tables, a name opened or closed by an institution
// word; a word in lower case may introduce the name after it. The first rule that accepts
// moves the walk past what it took; since a candidate that overlaps a span already in the
// list is dropped, that order is the rules' priority. Passes over the whole text and its
// lines follow, each seeing what the ones before it appended.

#include "motor/reglas/organizaciones/organizaciones.h"

#include "motor/comun/utf8.h"
#include "motor/reglas/organizaciones/palabras_de_organizacion.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {

Apertura apertura_de(std::string_view palabra) noexcept {
  if (palabra.empty()) return Apertura::Ninguna;
  // Most words open with ASCII letters, which are told apart without decoding them.
  if (const auto b = static_cast<unsigned char>(palabra[0]); b < 0x80) {
    if (b >= 'A' && b <= 'Z') return Apertura::Mayuscula;
    if (b < 'a' || b > 'z' || palabra.size() < 2) return Apertura::Ninguna;
    if (const auto c = static_cast<unsigned char>(palabra[1]); c < 0x80)
      return c >= 'A' && c <= 'Z' ? Apertura::MayusculaInterior : Apertura::Ninguna;
  }
  size_t sig;
  const char32_t primera = leer_caracter(palabra, 0, &sig);
  if (es_mayuscula_de_organizacion(primera)) return Apertura::Mayuscula;
  if (!es_minuscula_de_organizacion(primera) || sig >= palabra.size()) return Apertura::Ninguna;
  size_t tras;
  return es_mayuscula_de_organizacion(leer_caracter(palabra, sig, &tras)) ? Apertura::MayusculaInterior : Apertura::Ninguna;
}

namespace {

// Whether the next word can open the name an introducing word announces: a capital or a
// digit (an acronym may begin with one). Most words in lower case stop here, unfolded.
[[gnu::always_inline]] inline bool puede_seguir_un_nombre(ReconocimientoDeOrganizaciones& r, size_t i) {
  if (i + 1 >= r.palabras.size() || !r.palabras[i + 1].pegada) return false;
  return r.recordar(i + 1, Recuerdo::AbreNombreAnunciado, [&] {
    const std::string_view w = r.texto_de_palabra(i + 1);
    return apertura_de(w) == Apertura::Mayuscula || empieza_por_digito(w);
  });
}

// Whether `nombre_tras_presentador` may take anything after word i: only after an
// introducing keyword, whose answer is kept per spelling, or after a joining word of an
// agreement, of four bytes at most that open with a, t, c or w in either case or with a
// byte past ASCII. Most words in lower case before a capital or a digit are neither, and
// once their spelling's answer is known they are passed here without the rule's call.
bool puede_presentar(const ReconocimientoDeOrganizaciones& r, size_t i) {
  if (r.recordada(i, Recuerdo::Presentador).value_or(true)) return true;
  const std::string_view w = r.texto_de_palabra(i);
  if (w.empty() || w.size() > 4) return false;
  const auto b = static_cast<unsigned char>(w[0]);
  return b >= 0x80 || (b | 0x20) == 'a' || (b | 0x20) == 't' || (b | 0x20) == 'c' || (b | 0x20) == 'w';
}

// Whether some entry of a switched-on or switched-off list of the group opens with an ASCII
// digit: a word that does folds to none of the others.
bool alguna_entrada_abre_con_cifra(const GrupoDeListas* grupo) {
  for (const ListaVelada* lista : grupo->listas)
    if (lista != nullptr && alguna_entrada_velada(*lista, [](std::string_view e) {
          return !e.empty() && es_cifra_ascii(static_cast<unsigned char>(e[0]));
        }))
      return true;
  return false;
}

}  // namespace

void detectar_organizaciones(std::string_view texto, uint32_t idiomas, std::vector<Tramo>& tramos,
                             const SaltosDeLinea* saltos, const PalabrasDeLaPasada* pasada) {
  ReconocimientoDeOrganizaciones r(texto, idiomas, tramos, pasada);
  r.saltos_de_fuera = saltos;
  if (!r.interruptores.alguno() || r.palabras.size() < 2) return;
  // The rules read the word table and never change it.
  const size_t n = r.palabras.size();
  // A word that opens with an ASCII digit opens no candidate, and introduces no name: it is
  // no joining word of an agreement, and its fold opens with the digit, so it is an
  // introducing keyword only if one of the keyword lists holds an entry that opens with a
  // digit. Then the words of a run of numbers are passed over eight at a time.
  static const bool cifras_sin_presentador =
      !alguna_entrada_abre_con_cifra(listas_de_organizacion().presentadores_directos) &&
      !alguna_entrada_abre_con_cifra(listas_de_organizacion().presentadores_comprobados);
  using R = ReconocimientoDeOrganizaciones;
  // The slots of a capitalised word's spelling that, all answered false, let the spelling
  // pass every rule below that hangs on it alone.
  const uint64_t declinada = R::preguntada(Recuerdo::PrimeraDeNombreConocido) | R::preguntada(Recuerdo::AbreInstitucion) |
                             R::preguntada(Recuerdo::CabezaFinal) |
                             (r.interruptores.aleman() ? R::preguntada(Recuerdo::PresentadorAleman) : 0);
  for (size_t i = 0; i < n;) {
    const Apertura a = r.apertura(i);
    if (a == Apertura::Ninguna) {
      if (cifras_sin_presentador && !(r.primera_de(i) & kPrimeraSinCifra)) {
        i = r.siguiente_con_primera(i + 1, kPrimeraSinCifra);
        continue;
      }
      // Only a capital or a digit after it lets such a word announce a name: before a word
      // that opens with a small ASCII letter, most words of running text, it takes nothing.
      if (i + 1 == n || (r.primera_de(i + 1) & kPrimeraMinuscula)) {
        ++i;
        continue;
      }
      std::optional<size_t> ultima;
      if (puede_presentar(r, i) && puede_seguir_un_nombre(r, i)) ultima = nombre_tras_presentador(r, i);
      i = ultima ? *ultima + 1 : i + 1;
      continue;
    }
    // The spelling's kept answers are read once for the tests below: an answer a rule keeps
    // while the word is offered to the rules before it is only missed, and the rule then
    // asked declines the word itself.
    const uint64_t m = r.recordadas_de(i);
    const auto sabida_falsa = [m](Recuerdo k) { return R::todas_falsas(m, R::preguntada(k)); };
    // Most capitalised words of a text spell a word seen before, which every rule below
    // declined: such a word is passed on one look at those answers, unless the legal-form
    // rule may take it, a sign or a year of four digits stands beside it, or it follows a
    // possessive and the head after one was not asked of its spelling. These are the tests
    // below, which decline it alike when read one by one.
    if (a == Apertura::Mayuscula) {
      if (R::todas_falsas(m, declinada) &&
          (i < r.sin_forma_hasta || (m & R::preguntada(Recuerdo::EsVacia) << 1) ||
           sabida_falsa(Recuerdo::PasaComoNombre))) {
        const uint64_t fin = r.palabras[i].fin;
        const auto tras = fin < texto.size() ? static_cast<unsigned char>(texto[fin]) : 0;
        const bool con_signo = tras == 0xE2 || tras == 0xC2;
        const bool tras_anio = i > 0 && r.palabras[i].pegada && r.palabras[i - 1].fin - r.palabras[i - 1].inicio == 4;
        if (!con_signo && !tras_anio &&
            (i == 0 || sabida_falsa(Recuerdo::CabezaFinalTrasPosesivo) || !r.tras_posesivo(i))) {
          ++i;
          continue;
        }
      }
    }
    // What each rule tests first, where it is a byte or a kept answer, is tested here: a
    // word it would decline at once is not offered to it.
    std::optional<size_t> ultima;
    // ™ and ® open with E2 and C2.
    if (const uint64_t fin = r.palabras[i].fin; fin < texto.size()) {
      const auto tras = static_cast<unsigned char>(texto[fin]);
      if (tras == 0xE2 || tras == 0xC2) ultima = marca_registrada(r, i);
    }
    // A holder follows a year of four digits joined to it.
    if (!ultima && i > 0 && r.palabras[i].pegada && r.palabras[i - 1].fin - r.palabras[i - 1].inicio == 4)
      ultima = titular_de_derechos(r, i);
    if (!ultima && r.interruptores.aleman() && !sabida_falsa(Recuerdo::PresentadorAleman) &&
        puede_seguir_un_nombre(r, i))
      ultima = presentador_aleman(r, i);
    // The legal-form rule declines every word before `sin_forma_hasta` at once: most words of
    // a text without a legal form are not offered to it at all; nor a word it knows to be a
    // stop word or a legal form, or no name word (its scan would stop there, at its first
    // word, leaving nothing a later word's scan reads).
    if (!ultima && i >= r.sin_forma_hasta && !(m & R::preguntada(Recuerdo::EsVacia) << 1) &&
        !r.forma_del_grupo_sabida(i).value_or(false) && !sabida_falsa(Recuerdo::PasaComoNombre))
      ultima = nombre_con_forma_juridica(r, i);
    // A spelling known to open no listed name, or no institution head, is not offered to
    // that rule again: each declines it at once.
    if (!ultima && a == Apertura::Mayuscula && !sabida_falsa(Recuerdo::PrimeraDeNombreConocido))
      ultima = nombre_conocido(r, i);
    if (!ultima && a == Apertura::Mayuscula && !sabida_falsa(Recuerdo::AbreInstitucion))
      ultima = nombre_abierto_por_institucion(r, i);
    if (!ultima && a == Apertura::Mayuscula && i > 0 &&
        !sabida_falsa(r.tras_posesivo(i) ? Recuerdo::CabezaFinalTrasPosesivo : Recuerdo::CabezaFinal))
      ultima = nombre_cerrado_por_institucion(r, i);
    i = ultima ? *ultima + 1 : i + 1;
  }
  nombres_por_contexto_y_encabezados(r);
  if (r.interruptores.frances()) federaciones_y_asociaciones(r);
  membrete_con_forma_juridica(r);
  if (r.palabras.size() >= 3) despacho_con_ampersand(r);
  if (r.interruptores.espanol()) empresas_de_listado(r);
  // Neither pass below adds to the list: the runs a core may be mentioned at are found once
  // for both, when there is a core.
  RunsDeMencion runs;
  std::vector<RangoDeBytes> origenes;
  const NucleosDeNombre nucleos = recoger_nucleos_en_vistas(r, &origenes, &runs);
  marcar_menciones_de_nucleos(r, nucleos.nucleos, origenes, &runs);
  nombre_y_sociedad(r);
  nombre_con_parentesis_y_forma(r);
  alias_entre_parentesis(r);
}

}  // namespace motor
