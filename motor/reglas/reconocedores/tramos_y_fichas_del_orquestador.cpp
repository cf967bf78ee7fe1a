/*
 * Small routines that turn text and spans into pieces a rule can compare: a whole-word prefix
 * test, words with byte offsets, name pieces cut from e-mail addresses, and a reset of confidence.
 * They share no state and need no order of calls. The word list holds views into the caller's
 * text, which must outlive it, while the address pieces are strings of their own because folding
 * writes new bytes.
 */
#include "motor/reglas/reconocedores/tramos_y_fichas_del_orquestador.h"

#include "motor/comun/utf8.h"
#include "motor/nucleo/categorias.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr std::string_view kArrobaAncha = "\xEF\xBC\xA0";  // U+FF20

// The text folded (plegar_texto_simple) and lowered, for the pieces and the domain alike.
std::string plegada_en_minusculas(std::string_view texto) {
  std::string s = plegar_texto_simple(texto);
  for (char& c : s) c = a_minuscula_ascii(c);
  return s;
}

}  // namespace

std::optional<size_t> empieza_por_palabra(std::string_view texto, std::string_view palabra) noexcept {
  // An empty word is refused first, since starts_with would accept it at the start of any text.
  if (palabra.empty() || !texto.starts_with(palabra)) return std::nullopt;
  if (texto.size() > palabra.size() && empieza_por_alfanumerico(texto, palabra.size())) return std::nullopt;
  return palabra.size();
}

std::vector<PalabraConPosicion> palabras_con_posicion(std::string_view texto) {
  std::vector<PalabraConPosicion> palabras;
  por_trozos_sin_blancos(texto, [&](size_t a, size_t b) { palabras.push_back({a, texto.substr(a, b - a)}); });
  return palabras;
}

std::vector<std::vector<std::string>> partes_del_usuario_de_correo(std::string_view texto,
                                                                   std::span<const Tramo> tramos) {
  std::vector<std::vector<std::string>> todas;
  for (const Tramo& t : tramos) {
    if (t.categoria != categoria::kCorreo || !tramo_en_el_texto(texto, t)) continue;
    const std::string_view correo = texto.substr(t.inicio, t.fin - t.inicio);
    const size_t arroba = correo.find('@'), ancha = correo.find(kArrobaAncha);
    // npos is the largest size_t, so the smaller offset is the at sign that comes first, and npos
    // is left only when neither is there.
    const size_t corte = arroba < ancha ? arroba : ancha;
    if (corte == std::string_view::npos) continue;
    const std::string_view usuario = correo.substr(0, corte);
    // The fullwidth sign takes three bytes against one for "@", so a fixed step of one would leave
    // two stray bytes ahead of the domain.
    const std::string dominio = plegada_en_minusculas(correo.substr(corte + (corte == arroba ? 1 : kArrobaAncha.size())));

    std::vector<std::string> piezas;
    bool buenas = true;
    // The bound is <= so that a separator at the end still yields a last, empty piece: "ana."
    // gives "ana" and "", and the empty one rejects the address.
    for (size_t desde = 0; buenas && desde <= usuario.size();) {
      size_t hasta = usuario.find_first_of(".-_", desde);
      if (hasta == std::string_view::npos) hasta = usuario.size();
      std::string pieza = plegada_en_minusculas(usuario.substr(desde, hasta - desde));
      buenas = pieza.size() >= 2 && todos_los_bytes(pieza, [](char c) { return es_minuscula_ascii(static_cast<unsigned char>(c)); });
      piezas.push_back(std::move(pieza));
      desde = hasta + 1;
    }
    if (!buenas || piezas.size() < 2 || piezas.size() > 3) continue;
    bool en_el_dominio = false;
    for (const std::string& p : piezas) en_el_dominio = en_el_dominio || (p.size() >= 3 && dominio.find(p) != std::string::npos);
    if (!en_el_dominio) todas.push_back(std::move(piezas));
  }
  return todas;
}

void tramos_con_confianza(std::span<Tramo> tramos, uint8_t confianza) noexcept {
  for (Tramo& t : tramos) {
    t.confianza = confianza;
    t.marca = 0;
  }
}

}  // namespace motor
