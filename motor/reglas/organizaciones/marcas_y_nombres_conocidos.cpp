// Three rules of the organisation walk: a brand marked with a trade-mark sign, the holder
// named after the year of a copyright notice, and names listed in the built-in phrase tables
// of short and long organisation names.

#include <algorithm>
#include <cstring>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/reglas/organizaciones/organizaciones.h"
#include "motor/reglas/organizaciones/palabras_de_organizacion.h"
#include "motor/texto/huellas.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

// ---- Trade marks and copyright holders ----

std::optional<size_t> marca_registrada(ReconocimientoDeOrganizaciones& r, size_t i) {
  const PalabraDelTexto& w = r.palabras[i];
  if (w.fin >= r.texto.size()) return std::nullopt;
  // ™ is written E2 84 A2 and ® C2 AE: any other first byte is neither, undecoded.
  const auto b = static_cast<unsigned char>(r.texto[w.fin]);
  if (b != 0xE2 && b != 0xC2) return std::nullopt;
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

// The fingerprint of the normalised key of a run of joined words from word i: the key of a
// run is the keys of its words joined by single spaces (the one space or no-break space
// between joined words normalises to one space), so each word is normalised once per call
// and every longer key's fingerprint goes on from the shorter one's. A listed name is short:
// a run whose key would pass kClaveMaxima bytes ends the window.
constexpr size_t kClaveMaxima = 256;
constexpr size_t kLetrasDeConsulta = 5;

// The key is fingerprinted twice, from the seeds of the short and the long names' tables,
// which share one seed's state only when their seeds are equal; its length, letters and
// words are counted once for both.
class ClavesDeLaVentana {
 public:
  ClavesDeLaVentana(uint64_t inicio_corta, uint64_t inicio_larga) : corta_(inicio_corta), larga_(inicio_larga) {}
  // Goes on with the key of one more word; false when the key would pass kClaveMaxima bytes.
  bool anadir(std::string_view propia) {
    if (propia.empty()) return true;
    largo_ += (largo_ > 0) + propia.size();
    if (largo_ > kClaveMaxima) return false;
    if (palabras_ > 0) {
      corta_ = paso_de_huella(corta_, ' ');
      larga_ = paso_de_huella(larga_, ' ');
    }
    corta_ = seguir_huella(corta_, propia);
    larga_ = seguir_huella(larga_, propia);
    if (letras_ < kLetrasDeConsulta) letras_ += contar_letras(propia);
    palabras_ += 1 + static_cast<size_t>(std::count(propia.begin(), propia.end(), ' '));
    return true;
  }
  uint64_t huella_corta() const noexcept { return corta_; }
  uint64_t huella_larga() const noexcept { return larga_; }
  // Whether the key holds the letters a lookup in the short names' table asks for; the
  // letters are counted up to those only.
  bool con_letras_de_consulta() const noexcept { return letras_ >= kLetrasDeConsulta; }
  size_t palabras() const noexcept { return palabras_; }

 private:
  uint64_t corta_, larga_;
  size_t largo_ = 0, letras_ = 0, palabras_ = 0;
};

// Whether the whole key is one phrase of the table: its words joined by single spaces are
// the key itself, so the key's fingerprint is the phrase's.
bool frase_entera_en(const TablaFijaDeFrases& t, uint64_t huella) {
  return huella_en_tabla(std::span<const uint64_t>(t.huellas, t.cuantas), huella);
}

// A well-known maker's name as the value of a vehicle field ("Vehicle: Toyota Yaris") names
// a product, not the firm itself.
bool valor_de_campo_de_vehiculo(ReconocimientoDeOrganizaciones& r, size_t i) {
  if (i == 0) return false;
  const std::string_view hueco =
      r.texto.substr(r.palabras[i - 1].fin, r.palabras[i].inicio - r.palabras[i - 1].fin);
  if (hueco != ": " && hueco != " : " && hueco != ":\t" && hueco != ":\xC2\xA0") return false;
  const std::string_view f = r.forma_plegada(i - 1);
  for (std::string_view e : {"vehicle", "vehiculo", "vehicule", "veiculo", "veicolo", "viatura", "fahrzeug",
                             "automovil", "automovel", "automobile", "coche", "carro", "voiture", "car"})
    if (f == e) return true;
  return false;
}

// Word k opens with a capital, or (for the long names) with an ASCII digit.
bool fin_admitido(ReconocimientoDeOrganizaciones& r, size_t k, bool con_cifra) {
  const std::string_view w = r.texto_de_palabra(k);
  return empieza_por_mayuscula_de_organizacion(w) || (con_cifra && empieza_por_digito(w));
}

}  // namespace

std::optional<size_t> nombre_conocido(ReconocimientoDeOrganizaciones& r, size_t i) {
  const size_t n = r.palabras.size();
  const bool primera_conocida = r.recordar(i, Recuerdo::PrimeraDeNombreConocido, [&] {
    // The key of a word of ASCII letters and digits is its lower case, of its length and its
    // first two bytes lowered: where no entry has them, the key is not made.
    static const LargosPorPar& pares = pares_de_la_lista<datos::primeras_de_nombres_conocidos>();
    if (r.palabras[i].de_una_run && !palabra_posible(pares, r.texto_de_palabra(i))) return false;
    const std::string_view propia = r.clave_de_palabra(i);
    return en_lista(&datos::primeras_de_nombres_conocidos, propia.substr(0, std::min(propia.find(' '), propia.size())));
  });
  if (!primera_conocida || tras_palabra_vetada(r, i) || valor_de_campo_de_vehiculo(r, i)) return std::nullopt;
  std::optional<size_t> mejor;
  const TablaFijaDeFrases& cortos = tabla_fija(4);
  const TablaFijaDeFrases& largos = tabla_fija(5);
  const std::string_view primera = r.texto_de_palabra(i);
  const bool sigla_de_cuatro = contar_caracteres(primera) == 4 && parece_sigla(primera, r.forma_plegada(i));
  ClavesDeLaVentana claves(inicio_sembrado(cortos.semilla), inicio_sembrado(largos.semilla));
  // Window 1: up to five joined words; window 2, tried only when window 1 found nothing:
  // up to eight, from the second word on. Both grow the same keys.
  std::optional<size_t> mejor_largo;
  for (size_t k = i; k < n && k < i + 8 && (k == i || r.palabras[k].pegada); ++k) {
    const std::string_view propia = r.clave_de_palabra(k);
    if (!claves.anadir(propia)) break;
    if (claves.palabras() == 0 || !libre_de_direccion(r, i, k)) continue;
    if (k < i + 5 && fin_admitido(r, k, false)) {
      const bool consultar = claves.con_letras_de_consulta() || (k == i && sigla_de_cuatro);
      if (consultar && frase_entera_en(cortos, claves.huella_corta())) mejor = k;
    }
    if (k > i && claves.palabras() >= 2 && fin_admitido(r, k, true) && frase_entera_en(largos, claves.huella_larga()))
      mejor_largo = k;
  }
  if (!mejor) mejor = mejor_largo;
  if (!mejor) return std::nullopt;
  anadir_organizacion_si_libre(r.lista, r.palabras[i].inicio, r.palabras[*mejor].fin);
  return mejor;
}

}  // namespace motor
