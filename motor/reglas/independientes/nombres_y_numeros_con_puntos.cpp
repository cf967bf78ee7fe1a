// Two recognisers of the per-word loop's head. The display name written before an e-mail
// address in angle brackets or parentheses ("Ana Pérez <ana@example.com>") is a person
// even when no name list knows it: the mail header form says so. A word of four dotted
// pieces is an IPv4 address, or, with nine digits and a leading 6 to 9, a telephone number
// grouped the Spanish way; version numbers and section numbers look the same and are
// told apart by the words before them.
#include <string>
#include <string_view>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/huellas.h"
#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/reglas/independientes/direcciones_de_red.h"
#include "motor/reglas/independientes/reconocedores_independientes.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr size_t kMaximoDePalabrasDelNombre = 4;
constexpr size_t kMaximoDeBytesDelNombre = 48;
constexpr size_t kPalabrasMiradasAntes = 3;

char32_t anterior(std::string_view t, size_t fin, size_t* inicio) { return leer_caracter_anterior(t, fin, inicio); }

// `fin` moved back over the White_Space characters before it.
size_t sin_blancos_al_final(std::string_view t, size_t fin) {
  for (size_t antes = 0; fin > 0 && es_espacio(anterior(t, fin, &antes));) fin = antes;
  return fin;
}

bool igual_sin_mayusculas(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    char x = a[k];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (x != b[k]) return false;
  }
  return true;
}

// Where a word of the name that ends at `fin` begins: back to the nearest of `cortes`,
// white space or the text start.
size_t inicio_de_palabra(std::string_view t, size_t fin, std::u32string_view cortes) {
  size_t pos = fin;
  for (size_t antes = 0; pos > 0;) {
    const char32_t c = anterior(t, pos, &antes);
    if (es_espacio(c) || cortes.find(c) != std::u32string_view::npos) break;
    pos = antes;
  }
  return pos;
}

}  // namespace

void nombre_ante_correo_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  // Only right after an e-mail span of this very word: the e-mail recognisers run just
  // before, and every span they push starts at the word.
  const TramoDePalabra a = p.palabras[i];
  if (p.tramos.empty() || p.tramos.back().categoria != categoria::kCorreo || p.tramos.back().inicio != a.inicio) return;

  const std::string_view t = p.texto;
  size_t fin = sin_blancos_al_final(t, a.inicio);
  if (fin == 0) return;
  bool mailto = false;
  if (fin > 7 && igual_sin_mayusculas(t.substr(fin - 7, 7), "mailto:")) {
    const char antes = t[fin - 8];
    if (antes == '(' || antes == '<' || antes == '[') {
      fin -= 7;
      mailto = true;
    }
  }
  const char abre = t[fin - 1];
  if (abre != '(' && abre != '<' && !(mailto && abre == '[')) return;
  size_t fin_n = sin_blancos_al_final(t, fin - 1);
  while (fin_n > 0 && (t[fin_n - 1] == '\'' || t[fin_n - 1] == '"')) --fin_n;

  size_t inicio = fin_n, pos = fin_n;
  for (size_t paso = 0; paso < kMaximoDePalabrasDelNombre; ++paso) {
    for (size_t antes = 0; pos > 0;) {
      const char32_t c = anterior(t, pos, &antes);
      if (!es_espacio(c) && c != ',') break;
      pos = antes;
    }
    if (pos == 0) break;
    const size_t ip = inicio_de_palabra(t, pos, U"\"',:\u2019");
    const std::string_view palabra = t.substr(ip, pos - ip);
    if (palabra.empty() || es_tratamiento(palabra)) break;  // empty: a quote opens the name
    if (palabra == "M.") {
      // A lone "M." is a middle initial only after a capitalised word.
      const size_t fin_previa = sin_blancos_al_final(t, ip);
      const size_t inicio_previa = inicio_de_palabra(t, fin_previa, U",('\"");
      if (inicio_previa == fin_previa || !empieza_por_letra_mayuscula(t.substr(inicio_previa, fin_previa - inicio_previa)))
        break;
    }
    if (paso > 0 && palabra_en_tabla(datos::huellas_de_paradas_de_nombre, palabra)) break;
    if (!empieza_por_letra_mayuscula(palabra) && !es_escritura_sin_mayusculas(palabra)) break;
    if (palabra.find_first_of("0123456789") != std::string_view::npos) break;
    if (mailto && palabra.find('@') != std::string_view::npos) break;
    inicio = ip;
    pos = ip;
  }

  // The name, trimmed of white space and of the commas that separate it from the address.
  size_t fin_nombre = fin_n;
  for (;;) {
    fin_nombre = sin_blancos_al_final(t, fin_nombre);
    if (fin_nombre <= inicio || t[fin_nombre - 1] != ',') break;
    --fin_nombre;
  }
  for (size_t sig = 0; inicio < fin_nombre && es_espacio(leer_caracter(t, inicio, &sig));) inicio = sig;
  if (fin_nombre <= inicio || fin_nombre - inicio > kMaximoDeBytesDelNombre) return;
  if (clave_en_huellas_fijas(t.substr(inicio, fin_nombre - inicio))) return;
  p.tramos.push_back({inicio, fin_nombre, categoria::kPersona, 1, 0});
}

void numeros_con_puntos_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  const TramoDePalabra a = p.palabras[i];
  const std::string_view w = p.texto.substr(a.inicio, a.fin - a.inicio);
  if (w.find('@') != std::string_view::npos) return;

  const size_t barra = w.find('/');
  const std::optional<DireccionIpv4> ip = leer_ipv4(w.substr(0, barra));
  if (!ip) return;
  if (barra != std::string_view::npos) {
    // A network prefix length: /0 to /32, written with an optional "+".
    std::string_view sufijo = w.substr(barra + 1);
    if (sufijo.empty() || sufijo.size() > 2) return;
    if (sufijo[0] == '+') sufijo.remove_prefix(1);
    if (sufijo.empty()) return;
    unsigned valor = 0;
    for (const char c : sufijo) {
      if (c < '0' || c > '9') return;
      valor = valor * 10 + static_cast<unsigned>(c - '0');
    }
    if (valor > 32) return;
  }

  bool excluida = false;
  for (size_t k = i, miradas = 0; k > 0 && miradas < kPalabrasMiradasAntes; ++miradas) {
    const TramoDePalabra previa = p.palabras[k - 1];
    if (p.texto.substr(previa.fin, p.palabras[k].inicio - previa.fin).find('\n') != std::string_view::npos) break;
    --k;
    const std::string_view palabra = p.texto.substr(previa.inicio, previa.fin - previa.inicio);
    if (igual_sin_mayusculas(palabra, "ip") || igual_sin_mayusculas(palabra, "ipv4")) {
      p.tramos.push_back({a.inicio, a.fin, categoria::kIdentificador, 2, 0});
      return;
    }
    excluida = excluida || buscar_plegado_en_lista_velada(datos::exclusiones_de_numero_con_puntos, palabra);
  }
  if (excluida || ip->cifras[0] < 2) return;

  // "Windows 10.0.190.1", "Android 12.1.0.5": a product name and a version.
  if (i > 0) {
    const TramoDePalabra previa = p.palabras[i - 1];
    const std::string_view palabra = p.texto.substr(previa.inicio, previa.fin - previa.inicio);
    bool de_letras = empieza_por_letra_mayuscula(palabra);
    for (size_t q = 0, sig = 0; de_letras && q < palabra.size(); q = sig)
      de_letras = es_letra(leer_caracter(palabra, q, &sig));
    if (previa.fin + 1 == a.inicio && p.texto[previa.fin] == ' ' && de_letras && ip->valores[0] < 30 &&
        ip->cifras[3] == 1)
      return;
  }

  size_t cifras = 0;
  for (const char c : w) cifras += c >= '0' && c <= '9';
  const bool telefono = ip->cifras[0] == 2 && ip->valores[0] >= 60 && cifras == 9;
  p.tramos.push_back({a.inicio, a.fin, telefono ? categoria::kTelefono : categoria::kIdentificador, 1, 0});
}

}  // namespace motor
