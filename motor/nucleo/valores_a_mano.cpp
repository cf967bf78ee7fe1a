/*
 * Applies a user's corrections to the marker store of a conversation. Values to cover are
 * normalised before they are stored or looked up, so adding and removing compare one form whatever
 * the spacing typed. Forgetting takes the trimmed text and its word pairs out of the learned and
 * remembered names, rebuilds the table of remembered terms from what is left, and then drops the
 * whole value from the exact lists.
 */
#include "motor/nucleo/valores_a_mano.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/tabla_de_terminos.h"
#include "motor/nucleo/claves_del_hilo.h"

namespace motor {
namespace {

constexpr size_t kMinimoDeCaracteres = 2;
constexpr size_t kMaximoDeCaracteres = 200;
// Longer forgotten texts could never be a name the detection learns.
constexpr size_t kMaximoDeBytesOlvidados = 1024;

// Every particle has three letters, so the length test does not stop them; the comparison is in
// lower case so that "Van" is refused as "van" is.
bool es_palabra_de_bigrama(std::string_view palabra) {
  if (contar_caracteres(palabra) < 3) return false;
  if (!empieza_por_caracter_mayuscula(palabra)) return false;
  std::string minusculas;
  for (size_t j = 0; j < palabra.size();) anadir_utf8(minusculas, static_cast<char32_t>(u_tolower(static_cast<UChar32>(leer_caracter(palabra, j, &j)))));
  static constexpr std::array<std::string_view, 9> kParticulas = {"del", "las", "los", "dos", "das",
                                                                  "van", "von", "der", "den"};
  return std::find(kParticulas.begin(), kParticulas.end(), minusculas) == kParticulas.end();
}

template <typename Lista, typename Igual>
void quitar_de(Lista& lista, Igual igual) {
  // Removes every match, duplicates included, and keeps the rest in order.
  lista.erase(std::remove_if(lista.begin(), lista.end(), igual), lista.end());
}

void olvidar_texto(AlmacenDeMarcadores& a, const std::string& t) {
  quitar_de(a.aprendidos, [&](const std::string& x) { return x == t; });
  quitar_de(a.recordados, [&](const std::string& x) { return x == t; });
  a.aprendidos_como_conjunto.erase(t);
  // The byte size is tested first, so a huge text is not walked just to count its characters. A
  // text outside the limits has still been removed above; it is only not recorded.
  if (t.size() <= kMaximoDeBytesOlvidados && contar_caracteres(t) >= kMinimoDeCaracteres) a.olvidados.insert(t);
}

}  // namespace

std::optional<std::string> normalizar_valor_a_mano(std::string_view texto) {
  std::string r;
  for (std::string_view p : trozos_sin_blancos(texto)) {
    if (!r.empty()) r += ' ';
    r.append(p);
  }
  size_t n = 0;
  for (size_t i = 0; i < r.size(); ++n) {
    // Tabs, line breaks and U+0085 are controls too, but as White_Space they went with the cut:
    // what is refused here stood inside a word. Each read moves i to the next character, so n
    // counts characters, not bytes.
    if (es_caracter_de_control(leer_caracter(r, i, &i))) return std::nullopt;
  }
  if (n < kMinimoDeCaracteres || n > kMaximoDeCaracteres) return std::nullopt;
  return r;
}

std::vector<std::string> bigramas_de_palabras(std::string_view texto) {
  const std::vector<std::string_view> p = trozos_sin_blancos(texto);
  std::vector<std::string> r;
  // With two words the only pair would be the text itself.
  if (p.size() < 3) return r;
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    if (!es_palabra_de_bigrama(p[i]) || !es_palabra_de_bigrama(p[i + 1])) continue;
    std::string par(p[i]);
    par += ' ';
    par.append(p[i + 1]);
    r.push_back(std::move(par));
  }
  return r;
}

ResultadoDeValorAMano anadir_valor_a_mano(AlmacenDeMarcadores& almacen, std::string_view valor, uint32_t tipo) {
  if (tipo > kTipoMaximoAMano) return ResultadoDeValorAMano::TipoInvalido;
  std::optional<std::string> normal = normalizar_valor_a_mano(valor);
  if (!normal) return ResultadoDeValorAMano::Rechazado;
  // Must come before the push, which moves the string out of `normal` while this comparison still
  // reads it.
  quitar_de(almacen.valores_a_mano, [&](const ValorAMano& v) { return v.valor == *normal; });
  almacen.valores_a_mano.push_back({std::move(*normal), static_cast<uint8_t>(tipo)});
  return ResultadoDeValorAMano::Guardado;
}

void quitar_valor_a_mano(AlmacenDeMarcadores& almacen, std::string_view valor) {
  const std::optional<std::string> normal = normalizar_valor_a_mano(valor);
  if (!normal) return;
  quitar_de(almacen.valores_a_mano, [&](const ValorAMano& v) { return v.valor == *normal; });
}

void olvidar_valor(AlmacenDeMarcadores& a, std::string_view valor) {
  const std::string v(recortar_espacios(valor));
  const std::vector<std::string> pares = bigramas_de_palabras(v);
  for (const std::string& p : pares) olvidar_texto(a, p);
  olvidar_texto(a, v);

  // The term table cannot drop one term, so it is made again from what is still remembered.
  a.terminos_recordados = nuevo_contexto_de_terminos(claves_frescas());
  // Relies on olvidar_texto having cleaned `recordados` already: a name left there would come back
  // in the new table.
  for (const std::string& r : a.recordados) preparar_termino_por_palabras(a.terminos_recordados, r);
  a.recordados_plegados.erase(plegar_a_palabras(v));
  // The folded forms must go before the next loop, which feeds the same table from this set.
  for (const std::string& p : pares) a.recordados_plegados.erase(plegar_a_palabras(p));
  for (const std::string& r : a.recordados_plegados) preparar_termino_por_palabras(a.terminos_recordados, r);

  // From here on only the whole value is dropped; its pairs are not looked for in these lists.
  const auto igual = [&](const std::string& x) { return x == v; };
  const auto igual_valor = [&](const ValorListado& x) { return x.valor == v; };
  quitar_de(a.valores_exactos, igual);
  quitar_de(a.referencias_exactas, igual);
  quitar_de(a.valores_por_categoria, igual_valor);
  quitar_de(a.valores_recordados, igual_valor);
}

}  // namespace motor
