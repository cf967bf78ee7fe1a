// Three rules of the organisation walk: a brand marked with a trade-mark sign, the holder
// named after the year of a copyright notice, and names listed in the built-in phrase tables
// of short and long organisation names.

#include <array>

#include "motor/comun/utf8.h"
#include "motor/reglas/organizaciones/organizaciones.h"
#include "motor/reglas/organizaciones/palabras_de_organizacion.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

// ---- Trade marks and copyright holders ----

std::optional<size_t> marca_registrada(ReconocimientoDeOrganizaciones& r, size_t i) {
  const PalabraDelTexto& w = r.palabras[i];
  if (w.fin >= r.texto.size()) return std::nullopt;
  size_t sig;
  const char32_t c = leer_caracter(r.texto, w.fin, &sig);
  if (c != 0x2122 && c != 0xAE) return std::nullopt;
  if (contar_letras(r.texto_de_palabra(i)) < 3) return std::nullopt;
  anadir_organizacion_si_libre(r.lista, w.inicio, w.fin);
  return i;
}

namespace {

constexpr std::string_view kNoTitulares[] = {"all", "tous", "alle", "todos", "tutti"};

bool es_no_titular(std::string_view plegada) {
  for (std::string_view t : kNoTitulares)
    if (plegada == t) return true;
  return false;
}

bool es_anio_de_aviso(std::string_view p) {
  return p.size() == 4 && son_cifras_ascii(p) && (p.starts_with("19") || p.starts_with("20"));
}

// Whether the text before the year, white space cut from its end and lower-cased, ends in a
// copyright sign or word. Only its last few characters are read.
bool aviso_antes(std::string_view texto, uint64_t hasta) {
  size_t fin = hasta, antes;
  while (fin > 0 && es_espacio(leer_caracter_anterior(texto, fin, &antes))) fin = antes;
  size_t inicio = fin;
  for (int n = 0; n < 12 && inicio > 0; ++n) {
    leer_caracter_anterior(texto, inicio, &antes);
    inicio = antes;
  }
  const std::string cola = minusculas_completas(texto.substr(inicio, fin - inicio));
  const std::string_view v = cola;
  return v.ends_with("\xC2\xA9") || v.ends_with("\xC2\xAE") || v.ends_with("(c)") || v.ends_with("copyright");
}

}  // namespace

std::optional<size_t> titular_de_derechos(ReconocimientoDeOrganizaciones& r, size_t i) {
  if (i == 0 || !r.palabras[i].pegada) return std::nullopt;
  if (!es_anio_de_aviso(r.texto_de_palabra(i - 1)) || !aviso_antes(r.texto, r.palabras[i - 1].inicio))
    return std::nullopt;
  if (!empieza_por_mayuscula_de_organizacion(r.texto_de_palabra(i)) || es_no_titular(r.forma_plegada(i)))
    return std::nullopt;
  size_t e = i;
  while (e + 1 < r.palabras.size() && e + 1 < i + 5 && r.palabras[e + 1].pegada &&
         empieza_por_mayuscula_de_organizacion(r.texto_de_palabra(e + 1)) && !es_no_titular(r.forma_plegada(e + 1)))
    ++e;
  if (e == i && (es_palabra_comun(r.forma_plegada(i)) || contar_letras(r.texto_de_palabra(i)) < 3)) return std::nullopt;
  anadir_organizacion_si_libre(r.lista, r.palabras[i].inicio, r.palabras[e].fin);
  return e;
}

// ---- Known names ----

bool tras_palabra_vetada(ReconocimientoDeOrganizaciones& r, size_t i) {
  return i > 0 && r.palabras[i].pegada && en_lista(listas_de_organizacion().vetadas, r.forma_plegada(i - 1));
}

namespace {

// A candidate from word i to word k may not sit in an address, a path or a domain name.
bool libre_de_direccion(ReconocimientoDeOrganizaciones& r, size_t i, size_t k) {
  const uint64_t inicio = r.palabras[i].inicio, fin = r.palabras[k].fin;
  if (inicio > 0) {
    const char antes = r.texto[inicio - 1];
    if (antes == '@' || antes == '.' || antes == '/') return false;
  }
  if (fin < r.texto.size()) {
    if (r.texto[fin] == '@') return false;
    if (r.texto[fin] == '.' && empieza_por_alfanumerico(r.texto, fin + 1)) return false;
  }
  return true;
}

// A listed name is short: keys longer than this are never looked up.
constexpr size_t kClaveMaxima = 256;

struct ClaveDeCandidata {
  std::array<char, kClaveMaxima> bytes;
  size_t largo = 0;
  size_t palabras = 0;
  std::string_view vista() const noexcept { return {bytes.data(), largo}; }
};

// The normalised key of text[inicio, fin) with its word count; none when too long.
std::optional<ClaveDeCandidata> clave_de(std::string_view texto, uint64_t inicio, uint64_t fin) {
  if (fin - inicio > kClaveMaxima) return std::nullopt;
  ClaveDeCandidata c;
  c.largo = clave_normalizada_en(texto.substr(inicio, fin - inicio), c.bytes.data());
  const std::string_view v = c.vista();
  bool dentro = false;
  for (const char b : v) {
    c.palabras += b != ' ' && !dentro;
    dentro = b != ' ';
  }
  return c;
}

// Whether the whole key is one phrase of the table: its words joined by single spaces are
// the key itself, so the key's fingerprint is the phrase's.
bool frase_entera_en(const TablaFijaDeFrases& t, std::string_view clave) {
  return huella_en_tabla(std::span<const uint64_t>(t.huellas, t.cuantas), huella_sembrada(t.semilla, clave));
}

// Word k opens with a capital, or (for the long names) with an ASCII digit.
bool fin_admitido(ReconocimientoDeOrganizaciones& r, size_t k, bool con_cifra) {
  const std::string_view w = r.texto_de_palabra(k);
  return empieza_por_mayuscula_de_organizacion(w) || (con_cifra && empieza_por_digito(w));
}

}  // namespace

std::optional<size_t> nombre_conocido(ReconocimientoDeOrganizaciones& r, size_t i) {
  const size_t n = r.palabras.size();
  std::optional<size_t> mejor;
  const TablaFijaDeFrases& cortos = tabla_fija(4);
  for (size_t k = i; k < n && k < i + 5 && (k == i || r.palabras[k].pegada); ++k) {
    if (!fin_admitido(r, k, false) || !libre_de_direccion(r, i, k)) continue;
    const std::optional<ClaveDeCandidata> c = clave_de(r.texto, r.palabras[i].inicio, r.palabras[k].fin);
    if (!c || c->palabras == 0) continue;
    const std::string_view w = r.texto_de_palabra(i);
    const bool consultar = contar_letras(c->vista()) >= 5 ||
                           (k == i && contar_caracteres(w) == 4 && parece_sigla(w, r.forma_plegada(i)));
    if (consultar && frase_entera_en(cortos, c->vista())) mejor = k;
  }
  if (!mejor) {
    const TablaFijaDeFrases& largos = tabla_fija(5);
    for (size_t k = i + 1; k < n && k < i + 8 && r.palabras[k].pegada; ++k) {
      if (!fin_admitido(r, k, true) || !libre_de_direccion(r, i, k)) continue;
      const std::optional<ClaveDeCandidata> c = clave_de(r.texto, r.palabras[i].inicio, r.palabras[k].fin);
      if (c && c->palabras >= 2 && frase_entera_en(largos, c->vista())) mejor = k;
    }
  }
  if (!mejor) return std::nullopt;
  anadir_organizacion_si_libre(r.lista, r.palabras[i].inicio, r.palabras[*mejor].fin);
  return mejor;
}

}  // namespace motor
