// The classifier of candidate organisation names and the name tests it leans on: what a
// candidate is (a public body, a job title, common words, a case-file reference, or
// none of them), judged by its words against the built-in lists and tables.

#include <algorithm>
#include <array>
#include <optional>

#include "motor/comun/utf8.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion_interno.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

using namespace organizacion;

namespace {

// Tests run in a fixed order and the first that matches decides: case-file reference, public body,
// short job title, job title by its words, then common words. The later tests share one list of
// folded words and a pointer to the first word that is no leading word, null when there is none.
// Institution names are recognised by word rules first and by a phrase table after that, both over
// normalised keys. An outer check cuts a window of text around a span, runs the classifier on it
// and turns the class into a yes or no. Nothing is kept between calls.
constexpr std::string_view kHaftungsbeschrankt = "haftungsbeschrankt";

bool contiene_alguno(std::string_view texto, std::initializer_list<std::string_view> trozos) noexcept {
  return std::any_of(trozos.begin(), trozos.end(), [&](std::string_view t) { return texto.find(t) != std::string_view::npos; });
}

// The result is a view into the storage of `w`, so it must not outlive it; a word made of dots
// alone comes back empty.
std::string_view sin_puntos_finales(std::string_view w) noexcept {
  while (!w.empty() && w.back() == '.') w.remove_suffix(1);
  return w;
}

// The words of a name cut at white space and apostrophes, those without a letter or digit
// skipped.
std::vector<std::string_view> palabras_entre_apostrofos(std::string_view nombre) {
  std::vector<std::string_view> palabras;
  size_t desde = 0;
  auto cerrar = [&](size_t hasta) {
    const std::string_view w = nombre.substr(desde, hasta - desde);
    if (tiene_letra_o_cifra(w)) palabras.push_back(w);
  };
  for (size_t pos = 0, sig; pos < nombre.size(); pos = sig) {
    const char32_t c = leer_caracter(nombre, pos, &sig);
    if (c != U'\'' && c != U'\u2019' && !es_espacio(c)) continue;
    cerrar(pos);
    // The next word starts after the separator, so "Vall d'Hebron" gives "Vall", "d" and "Hebron".
    desde = sig;
  }
  // The last word has no separator behind it and is closed here.
  cerrar(nombre.size());
  return palabras;
}

}  // namespace

// ---- Names of institutions ----

bool palabras_del_nombre(std::string_view nombre, const DatosDeOrganizacion& d) {
  // A list of names, or a name with a note in brackets, is no single institution's name.
  if (contiene_alguno(nombre, {",", " - ", " \u2013 ", " \u2014 ", "(", ")", "[", "]", "{", "}", ":", ";", "|", "@", "<",
                               ">", "\t", "\n"}))
    return false;
  const std::vector<std::string_view> palabras = palabras_entre_apostrofos(nombre);
  std::vector<std::string> claves;
  claves.reserve(palabras.size());
  // One key is stored per word, so an index found in `claves` also holds for `palabras` in the
  // capitals check below.
  for (std::string_view w : palabras) claves.emplace_back(sin_puntos_finales(clave_normalizada(w)));

  size_t cabeza = 0;
  if (!claves.empty() && en_lista(d.palabras_de_arranque, claves[0])) cabeza = 1;
  // The bounds test covers both an empty name and one that is only a leading word; at most one
  // leading word is skipped before the head.
  if (cabeza >= claves.size() || !en_lista(d.cabezas_de_organismo, claves[cabeza])) return false;

  // A head followed by a person's full name (Ministerio Juan Pérez) is no institution's name.
  size_t racha = 0;
  // Only a run that follows the head directly is held to the stricter limit of two. In "Ministerio
  // Juan Pérez" the run reaches 2 at "Pérez" and the name is refused, while in "Ministerio de
  // Obras Públicas" the word "de" ends the first run, so two capitalised words pass and a third in
  // a row would not.
  bool primera_racha = true;
  for (size_t i = cabeza + 1; i < palabras.size(); ++i) {
    if (!empieza_por_letra_mayuscula(palabras[i])) {
      racha = 0;
      primera_racha = false;
      continue;
    }
    ++racha;
    if ((primera_racha && racha >= 2) || racha >= 3) return false;
  }
  return true;
}

bool nombre_sin_guion_separador(std::string_view nombre) {
  nombre = recortar_espacios(nombre);
  // The bracket is dropped only when all that follows the first '(' normalises to the one
  // permitted word; any other bracket stays and fails the test below.
  if (const size_t parentesis = nombre.find('('); parentesis != std::string_view::npos &&
                                                  clave_normalizada(nombre.substr(parentesis + 1)) == kHaftungsbeschrankt) {
    nombre = recortar_final(nombre.substr(0, parentesis));
    if (nombre.empty()) return false;
  }
  // Long dashes are refused here even without spaces around them, while a plain hyphen counts as a
  // separator only between spaces: "Castilla-La Mancha" passes and "A - B" does not.
  if (contiene_alguno(nombre, {",", "\u2013", "\u2014", "(", ")", "[", "]", ":", ";", "|", "@", "<", ">", "\t", "\n"}))
    return false;
  return nombre.find(" - ") == std::string_view::npos;
}

// Offsets are bytes into `texto`. A piece whose key holds several words gives one entry per word,
// all with the same start and end.
std::vector<SegmentoNormalizado> segmentos_normalizados(std::string_view texto) {
  std::vector<SegmentoNormalizado> segmentos;
  auto cerrar = [&](size_t inicio, size_t fin) {
    if (fin == inicio) return;
    const std::string clave = clave_normalizada(texto.substr(inicio, fin - inicio));
    if (clave == kHaftungsbeschrankt) return;
    for (std::string_view w : piezas_entre_espacios(clave))
      if (const std::string_view p = sin_puntos_finales(w); !p.empty()) segmentos.push_back({inicio, fin, std::string(p)});
  };
  size_t desde = 0;
  for (size_t pos = 0, sig; pos < texto.size(); pos = sig) {
    const char32_t c = leer_caracter(texto, pos, &sig);
    if (c != U'/' && !es_espacio(c)) continue;
    cerrar(desde, pos);
    desde = sig;
  }
  cerrar(desde, texto.size());
  return segmentos;
}

bool organismo_por_tabla_de_frases(std::string_view texto, const DatosDeOrganizacion& d) {
  if (palabras_del_nombre(texto, d)) return true;
  if (!nombre_sin_guion_separador(texto)) return false;
  const std::string_view t = recortar_espacios(texto);
  size_t sig;
  // A text that starts with a lower-case letter never reaches the phrase table.
  if (t.empty() || es_letra_minuscula(leer_caracter(t, 0, &sig))) return false;
  const std::vector<SegmentoNormalizado> segmentos = segmentos_normalizados(t);
  if (segmentos.empty() || d.frases_de_organismo == nullptr) return false;
  // These views point into the strings held by `segmentos`, which must stay unchanged until the
  // lookup is done.
  std::vector<std::string_view> claves;
  claves.reserve(segmentos.size());
  for (const SegmentoNormalizado& s : segmentos) claves.push_back(s.palabra);
  const FrasesEnLosExtremos f = buscar_en_tabla(*d.frases_de_organismo, claves);
  return f.al_principio || f.al_final;
}

// ---- The classifier ----

std::string_view texto_de_clase(ClaseDeCandidata clase) noexcept {
  switch (clase) {
    case ClaseDeCandidata::OrganismoPublico: return "organismo_publico";
    case ClaseDeCandidata::CargoRol: return "cargo_rol";
    case ClaseDeCandidata::PalabraComun: return "palabra_comun";
    case ClaseDeCandidata::ReferenciaPublica: return "referencia_publica";
    case ClaseDeCandidata::Ninguna: break;
  }
  return "-";
}

namespace {

// DDD/DDDDDD or DDD/DDDDDD/DDDD.
bool es_numero_de_expediente(std::string_view t) noexcept {
  // The two forms have 3+1+6 = 10 and 10+1+4 = 15 characters; index 10, the second slash, is
  // reached only in the longer one.
  if (t.size() != 10 && t.size() != 15) return false;
  for (size_t i = 0; i < t.size(); ++i) {
    const bool barra = i == 3 || i == 10;
    if (barra ? t[i] != '/' : (t[i] < '0' || t[i] > '9')) return false;
  }
  return true;
}

// Start of the character `n` characters before `pos` (or the text's start).
size_t caracteres_atras(std::string_view texto, size_t pos, size_t n) noexcept {
  for (; n > 0 && pos > 0; --n) leer_caracter_anterior(texto, pos, &pos);
  return pos;
}

// End of the character `n` characters after `pos` (or the text's end).
size_t caracteres_adelante(std::string_view texto, size_t pos, size_t n) noexcept {
  for (; n > 0 && pos < texto.size(); --n) leer_caracter(texto, pos, &pos);
  return pos;
}

std::string unir(const std::vector<std::string>& palabras) {
  std::string unidas;
  for (const std::string& w : palabras) {
    if (!unidas.empty()) unidas.push_back(' ');
    unidas += w;
  }
  return unidas;
}

// A case number after "expediente" (or "expte.", "núm. exp.", "nº exp.") within 25
// characters, with no word around it that shows a private file.
bool es_referencia_publica(std::string_view t, std::string_view contexto, const DatosDeOrganizacion& d) {
  if (!es_numero_de_expediente(t)) return false;
  // Only the first occurrence of the number in the context has its surroundings read.
  const size_t pos = contexto.find(t);
  if (pos == std::string_view::npos) return false;
  const size_t desde = caracteres_atras(contexto, pos, 25);
  const size_t hasta = caracteres_adelante(contexto, pos + t.size(), 25);
  // Folding and joining with single spaces lets a two-word key such as "num exp" be found as one
  // piece of text. The search is by substring, so "expedientes" matches too.
  const std::string antes = unir(palabras_plegadas_de(contexto.substr(desde, pos - desde)));
  if (!contiene_alguno(antes, {"expediente", "expte", "num exp", "n exp"})) return false;
  const std::string alrededor = antes + " " + plegar_a_palabras(contexto.substr(pos + t.size(), hasta - pos - t.size()));
  // The vetoes are compared with whole words and on both sides of the number, whereas the keyword
  // must stand before it.
  const std::vector<std::string> palabras = palabras_plegadas_de(alrededor);
  return std::none_of(palabras.begin(), palabras.end(), [&](const std::string& w) { return en_lista(d.vetos_de_referencia, w); });
}

bool huella_de_organismo(std::string_view f, const DatosDeOrganizacion& d) {
  return en_tabla(d.huellas_de_primeras_palabras_de_organismo, f) || palabra_de_organismo_aleman(f, d);
}

// Step of the public-body test: a class, or none to go on.
std::optional<ClaseDeCandidata> como_organismo(std::string_view t, const std::string* f, const DatosDeOrganizacion& d) {
  if (termina_en_forma_juridica(t, d)) return std::nullopt;
  bool publico;
  // For a first word in this group its fingerprint alone decides, and the phrase table is not
  // asked.
  if (f != nullptr && en_grupo(d.primeras_de_organismo, *f)) publico = huella_de_organismo(*f, d);
  else if (f != nullptr) publico = huella_de_organismo(*f, d) || organismo_por_tabla_de_frases(t, d);
  else publico = organismo_por_tabla_de_frases(t, d);
  return publico ? std::optional(ClaseDeCandidata::OrganismoPublico) : std::nullopt;
}

// At most three words after leading articles and titles, all words of short job titles.
bool es_puesto_corto(const std::vector<std::string>& w, const DatosDeOrganizacion& d) {
  const auto j = std::find_if(w.begin(), w.end(), [&](const std::string& p) { return !en_lista(d.previas_de_puesto, p); });
  // Without the first check, an empty list or one of leading words alone would pass, since all_of
  // is true over an empty range.
  if (j == w.end() || w.end() - j > 3) return false;
  return std::all_of(j, w.end(), [&](const std::string& p) { return en_lista(d.puestos_cortos, p); });
}

// Step of the job-title test: a class, or none to go on to the common words.
std::optional<ClaseDeCandidata> como_puesto(std::string_view t, const std::vector<std::string>& w, const std::string* f,
                                            const DatosDeOrganizacion& d) {
  const auto h = std::find_if(w.begin(), w.end(), [&](const std::string& p) {
    return !en_lista(d.palabras_de_arranque, p) && !en_lista(d.omitidas_ante_puesto, p);
  });
  // The limit of three counts all the words, the skipped ones included.
  const bool pista = h != w.end() && en_lista(d.palabras_de_puesto, *h) && w.size() <= 3;
  // This must come before the group test below, which would end the step for some of these first
  // words. A head standing alone is not enough.
  if (w.size() >= 2 && f != nullptr && en_lista(d.cabezas_de_organismo, *f) && !termina_en_forma_juridica(t, d))
    return ClaseDeCandidata::OrganismoPublico;
  if (f == nullptr || en_grupo(d.primeras_de_organismo, *f)) return std::nullopt;
  if (pista || en_tabla(d.huellas_de_puestos, *f) || en_lista(d.palabras_de_puesto, *f)) return ClaseDeCandidata::CargoRol;
  return std::nullopt;
}

}  // namespace

ClaseDeCandidata clase_de_candidata_a_organizacion(std::string_view candidata, std::string_view contexto,
                                                   const DatosDeOrganizacion& d) {
  const std::string_view t = recortar_espacios(candidata);
  if (es_referencia_publica(t, contexto, d)) return ClaseDeCandidata::ReferenciaPublica;
  if (t.empty()) return ClaseDeCandidata::Ninguna;

  const std::vector<std::string> w = palabras_plegadas_de(t);
  const auto primera = std::find_if(w.begin(), w.end(), [&](const std::string& p) { return !en_lista(d.palabras_de_arranque, p); });
  // `f` points into `w`, so `w` must not change while the steps below use it.
  const std::string* f = primera == w.end() ? nullptr : &*primera;

  if (const auto clase = como_organismo(t, f, d)) return *clase;
  if (es_puesto_corto(w, d)) return ClaseDeCandidata::CargoRol;
  // An empty list would satisfy the all_of below and be classed as common words.
  if (w.empty()) return ClaseDeCandidata::Ninguna;
  if (const auto clase = como_puesto(t, w, f, d)) return *clase;
  if (std::all_of(w.begin(), w.end(), [&](const std::string& p) { return en_tabla(d.huellas_vacias, p); }))
    return ClaseDeCandidata::PalabraComun;
  return ClaseDeCandidata::Ninguna;
}

bool clase_admitida_en_su_contexto(std::string_view texto, size_t inicio, size_t fin, const DatosDeOrganizacion& d) {
  // The cuts below need ordered offsets that lie inside the text and do not split a character;
  // other spans are refused.
  if (inicio > fin || fin > texto.size() || !es_frontera_de_caracter(texto, inicio) || !es_frontera_de_caracter(texto, fin))
    return false;
  // Eighty characters on each side leave room for the 25 that the reference test reads.
  const size_t desde = caracteres_atras(texto, inicio, 80);
  const size_t hasta = caracteres_adelante(texto, fin, 80);
  const ClaseDeCandidata clase =
      clase_de_candidata_a_organizacion(texto.substr(inicio, fin - inicio), texto.substr(desde, hasta - desde), d);
  // A case-file reference is admitted just like a candidate without a class; the other three
  // classes are refused.
  return clase == ClaseDeCandidata::ReferenciaPublica || clase == ClaseDeCandidata::Ninguna;
}

}  // namespace motor
