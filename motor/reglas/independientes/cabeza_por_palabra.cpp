// The first recognisers of the per-word loop, which run for every mask: e-mail addresses
// (whole, or broken by a line end, a stray character or a space inside the domain), and
// the account and security codes a single word can carry (an IBAN written without
// groups, an ISIN, a user name at an IPv4 address).
#include <algorithm>
#include <string>
#include <string_view>

#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/reglas/independientes/direcciones_de_red.h"
#include "motor/reglas/independientes/reconocedores_independientes.h"
#include "motor/reglas/reconocedores/isin.h"
#include "motor/reglas/reconocedores/lector_de_iban.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

bool tiene(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }

std::string unir(std::string_view a, std::string_view union_, std::string_view b) {
  std::string s;
  s.reserve(a.size() + union_.size() + b.size());
  s.append(a).append(union_).append(b);
  return s;
}

// The domain part of a word with an at sign: what follows its first "@".
std::string_view dominio(std::string_view w) { return w.substr(w.find('@') + 1); }

// A domain broken at a line end: a line break (LF or CR LF), or one space on a line laid
// out with tabs, where columns cut long addresses. The word list trims a "." that opens
// the next line's word, so a gap ending in that dot hands it back to the join.
bool corte_de_dominio(const PasadaDeLasReglas& p, const TramoDePalabra& a, const TramoDePalabra& b, bool* punto) {
  std::string_view hueco = p.texto.substr(a.fin, b.inicio - a.fin);
  *punto = hueco.size() > 1 && hueco.back() == '.';
  if (*punto) hueco.remove_suffix(1);
  if (hueco == "\n" || hueco == "\r\n") return true;
  // The run's line and tab indexes answer without reading the line, which a long line of
  // addresses would otherwise have read once per address.
  return hueco == " " && linea_con_tabulador(p, a.inicio, b.inicio);
}

}  // namespace

void correos_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  const TramoDePalabra a = p.palabras[i];
  const std::string_view w = texto_de_la_palabra(p.texto, p.palabras[i]);
  const bool hay_siguiente = i + 1 < p.palabras.size();
  const TramoDePalabra b = hay_siguiente ? p.palabras[i + 1] : TramoDePalabra{a.fin, a.fin};
  const std::string_view w2 = hay_siguiente ? texto_de_la_palabra(p.texto, p.palabras[i + 1]) : std::string_view{};
  const std::string_view hueco = p.texto.substr(a.fin, b.inicio - a.fin);
  const size_t en_w = static_cast<size_t>(std::ranges::count(w, '@'));
  const auto empujar_ambas = [&] { p.tramos.push_back({a.inicio, b.fin, categoria::kCorreo, 2, 0}); };

  // Text recognition often reads "ana.lopez @example.com" with a space before the at sign.
  if (p.ocr && hay_siguiente && hueco == " " && en_w == 0 &&
      (tiene(w, '.') || tiene(w, '_') || w.find_first_of("0123456789") != std::string_view::npos) &&
      w2.starts_with('@') && std::ranges::count(w2, '@') == 1 && es_correo_electronico(unir(w, "", w2)))
    empujar_ambas();

  if (en_w > 0 && es_correo_electronico(w)) p.tramos.push_back({a.inicio, a.fin, categoria::kCorreo, 2, 0});

  if (!hay_siguiente) return;
  const bool dominio_sin_punto = en_w > 0 && !tiene(dominio(w), '.');

  bool punto = false;
  if (en_w == 1 && dominio_sin_punto && std::ranges::count(w2, '@') == 0 && corte_de_dominio(p, a, b, &punto) &&
      es_correo_electronico(unir(w, punto ? "." : "", w2)))
    empujar_ambas();

  // A character set mix-up turns the at sign into "¿" (its byte read in another code page).
  if (en_w == 0 && (hueco == "\xC2\xBF" || hueco == "\xC2\xBF " || hueco == "\xC2\xBF\xC2\xBF") &&
      es_correo_electronico(unir(w, "@", w2)))
    empujar_ambas();

  if (!dominio_sin_punto) return;
  bool vale = false;
  if (hueco == ". " || hueco == "," || hueco == ":") {
    vale = w2.size() >= 2 && w2.size() <= 6 &&
           std::all_of(w2.begin(), w2.end(), [](char c) { return es_minuscula_ascii(c); }) &&
           es_correo_electronico(unir(w, ".", w2));
  } else if (hueco == " -" || hueco == "- ") {
    vale = tiene(w2, '.') && es_correo_electronico(unir(w, "-", w2));
  } else if (w.ends_with('@') && hueco == " ") {
    vale = es_correo_electronico(unir(w, "", w2));
  }
  if (vale) empujar_ambas();
}

void iban_isin_y_usuarios_ipv4_de_la_palabra(PasadaDeLasReglas& p, size_t i) {
  const TramoDePalabra a = p.palabras[i];
  const std::string_view w = texto_de_la_palabra(p.texto, p.palabras[i]);

  // An IBAN written as one word, in any case and with any inner punctuation the word list
  // keeps (ES91-2100-...): the country's registry length and the MOD 97-10 check decide.
  // The letters and digits are gathered in place: more than an IBAN's 34 already rule it out.
  // Its country code is two letters: a word without one is not gathered.
  const bool con_letra = p.formas.size() != p.palabras.size() || (p.formas[i].rasgos & kRasgoLetra) != 0;
  if (w.size() >= 15 && con_letra) {
    char letras_y_cifras[34];
    size_t cuantas = 0;
    bool cabe = true;
    for (const char x : w) {
      const auto c = static_cast<unsigned char>(x);
      const bool letra_o_cifra = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      if (c >= 0x80 || (letra_o_cifra && cuantas == sizeof letras_y_cifras)) {
        cabe = false;
        break;
      }
      if (letra_o_cifra) letras_y_cifras[cuantas++] = static_cast<char>(c >= 'a' ? c - 32 : c);
    }
    const std::string_view compacto(letras_y_cifras, cuantas);
    if (cabe && compacto.size() >= 15) {
      const uint8_t largo = largo_de_iban_del_pais(compacto.substr(0, 2));
      if (largo != 0 && compacto.size() == largo && es_cifra_ascii(compacto[2]) && es_cifra_ascii(compacto[3]) &&
          iban_valido(compacto))
        p.tramos.push_back({a.inicio, a.fin, categoria::kIban, 2, 0});
    }
  }

  if (w.size() == 12 && tiene_forma_de_isin(w) && isin_valido(w).valido)
    p.tramos.push_back({a.inicio, a.fin, categoria::kIsin, 2, 0});

  // user@192.0.2.7: a login written against a bare address (ssh, logs, configuration). The
  // word's shape tells whether it holds the at sign without reading it again.
  if (p.formas.size() == p.palabras.size() && (p.formas[i].rasgos & kRasgoArroba) == 0) return;
  const size_t arroba = w.find('@');
  if (arroba == std::string_view::npos) return;
  const std::string_view usuario = w.substr(0, arroba);
  if (usuario.empty() || usuario.size() > 32) return;
  if (!es_letra_ascii(usuario[0])) return;
  for (const char c : usuario)
    if (!es_alfanumerico_ascii(c) && c != '-' && c != '.' && c != '_') return;
  if (leer_ipv4(w.substr(arroba + 1))) p.tramos.push_back({a.inicio, a.fin, categoria::kIdentificador, 2, 0});
}

}  // namespace motor
