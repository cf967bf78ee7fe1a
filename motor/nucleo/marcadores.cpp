#include "motor/nucleo/marcadores.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "motor/comun/utf8.h"
#include "motor/texto/bytes_iguales.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/conversacion.h"
#include "motor/nucleo/claves_del_hilo.h"

namespace motor {
namespace {

// End of the label-like word that starts at `desde` with a capital: capitals, numbers, "_"
// and "-" go on; `desde` itself when no capital stands there. A capital is \p{Lu} of every
// script and a number \p{N}, so the labels of all six marker languages (MATRÍCULA,
// GLÄUBIGER-ID, TÉLÉPHONE) are found as the engine writes them.
size_t fin_de_palabra_de_etiqueta(std::string_view t, size_t desde) noexcept {
  if (desde >= t.size()) return desde;
  size_t pos;
  if (!es_letra_mayuscula(leer_caracter(t, desde, &pos))) return desde;
  while (pos < t.size()) {
    size_t sig;
    const char32_t c = leer_caracter(t, pos, &sig);
    if (!(es_letra_mayuscula(c) || es_digito(c) || c == U'_' || c == U'-')) break;
    pos = sig;
  }
  return pos;
}

size_t cifras_decimales(uint64_t n) noexcept {
  size_t k = 1;
  while (n >= 10) {
    n /= 10;
    ++k;
  }
  return k;
}

// A marker's inside as the finder takes it: a category, a number of 1 to 99999, and no
// leading zero (as many digits after the last "_" as the number has).
bool es_marcador_del_texto(std::string_view dentro) noexcept {
  const MarcadorLeido m = leer_marcador(dentro);
  if (m.categoria == 255 || m.numero < 1 || m.numero > kMarcadorMaximoEnTexto) return false;
  return dentro.size() - dentro.rfind('_') - 1 == cifras_decimales(m.numero);
}

// A person or organisation span that follows, after one space, the very marker it receives
// (already standing in the input and copied to the output) is absorbed into that marker.
bool absorbe_marcador_anterior(std::string_view texto, const Tramo& t, std::string_view marcador,
                               std::string_view salida) noexcept {
  if (t.categoria != categoria::kPersona && t.categoria != categoria::kOrganizacion) return false;
  if (marcador.empty() || marcador.front() != '[') return false;
  if (byte_antes_o_cero(texto, t.inicio) != ' ') return false;
  const size_t espacio = t.inicio - 1;
  if (espacio < marcador.size() || texto.substr(espacio - marcador.size(), marcador.size()) != marcador) return false;
  return salida.size() > marcador.size() && salida.back() == ' ' &&
         salida.substr(salida.size() - 1 - marcador.size(), marcador.size()) == marcador;
}

// The return reads a token as a run of capitals, ASCII digits, "_" and "-" from a capital,
// and replaces one written without brackets when no letter, digit or "_" touches it.
bool es_de_token(char32_t c) noexcept {
  return es_letra_mayuscula(c) || es_cifra_ascii(c) || c == U'_' || c == U'-';
}
bool es_de_palabra(char32_t c) noexcept { return es_letra(c) || es_digito(c) || c == U'_'; }

bool se_lee_como_marcador(std::string_view token) noexcept {
  return token.find('_') != std::string_view::npos && leer_marcador(token).categoria != 255;
}

// A span cut inside a word can leave beside its marker a piece of that word which, no
// longer glued to the rest, reads as a bare marker ("PERSONA_2SONA_0" with "SONA" covered
// leaves "PERSONA_2" beside a bracket), and the return would put a value in its place. The
// span takes such a piece in, so that the covered text comes back as it was. `desde` bounds
// the walk back (the end of the last written span) and `hasta` the walk forward (the start
// of the next span), so that each byte is read a bounded number of times.
void sin_marcador_suelto_al_lado(std::string_view texto, uint64_t desde, uint64_t hasta, uint64_t& inicio,
                                 uint64_t& fin) noexcept {
  size_t sig;
  const auto pegado = [](char32_t c) { return es_de_palabra(c) || es_de_token(c); };
  // A piece before the span needs a token's character just before it: an ASCII byte that is
  // none (the space or tab before most spans) tells at once that there is no piece.
  const auto ninguna_pieza_antes = [&] {
    const auto b = static_cast<unsigned char>(texto[inicio - 1]);
    return b < 0x80 && !((b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_' || b == '-');
  };
  if (inicio > desde && inicio < fin && !ninguna_pieza_antes() && pegado(leer_caracter(texto, inicio, &sig))) {
    size_t k = inicio;
    size_t capital = inicio;
    while (k > desde) {
      size_t antes;
      const char32_t c = leer_caracter_anterior(texto, k, &antes);
      if (!es_de_token(c)) break;
      k = antes;
      if (es_letra_mayuscula(c)) capital = k;
    }
    if (capital < inicio && se_lee_como_marcador(texto.substr(capital, inicio - capital))) {
      size_t antes;
      const bool suelto = capital == desde || !es_de_palabra(leer_caracter_anterior(texto, capital, &antes));
      if (suelto) inicio = capital;
    }
  }
  if (fin < hasta && fin > inicio && es_letra_mayuscula(leer_caracter(texto, fin, &sig))) {
    size_t antes;
    const char32_t ultimo = leer_caracter_anterior(texto, fin, &antes);
    if (!pegado(ultimo)) return;
    size_t k = fin;
    while (k < hasta && es_de_token(leer_caracter(texto, k, &sig))) k = sig;
    if (!se_lee_como_marcador(texto.substr(fin, k - fin))) return;
    if (k == hasta || !es_de_palabra(leer_caracter(texto, k, &sig))) fin = k;
  }
}

// The values of this text whose marker the store held when they were written, by the quick
// keyed hash of their bytes, each slot the place of its record plus one: a value met again
// further on (a name on every line of a table) copies its marker from that record, with
// neither the store's slower hash nor its lookup. What the store holds for a value changes
// only when a marker is forgotten, and the table is emptied then. A text whose values come
// mostly once would pay for the table and gain nothing: once its misses outnumber its hits
// by kFallosDeMas, it is no longer asked.
class GuardadosDelTexto {
 public:
  static constexpr size_t kNinguno = SIZE_MAX;

  bool en_uso() const noexcept { return en_uso_; }
  // The record of an earlier span of `valor`, or kNinguno; the slot it would take is kept
  // for `anotar`.
  size_t buscar(std::string_view texto, std::string_view valor, std::span<const RegistroDeTapado> tapados) noexcept {
    const uint64_t h = mezcla_con_clave(clave_, valor.data(), valor.size());
    const auto alta = static_cast<uint32_t>(h >> 32);
    size_t j = h & (kHuecos - 1);
    if (!huecos_.empty()) {
      for (; huecos_[j].registro != 0; j = (j + 1) & (kHuecos - 1)) {
        if (huecos_[j].alta != alta) continue;
        const RegistroDeTapado& r = tapados[huecos_[j].registro - 1];
        if (mismos_bytes(texto.substr(r.inicio, r.fin - r.inicio), valor)) {
          ++aciertos_;
          return huecos_[j].registro - 1;
        }
      }
    }
    libre_ = j;
    alta_ = alta;
    if (++fallos_ > aciertos_ + kFallosDeMas) en_uso_ = false;
    return kNinguno;
  }
  // The record the last `buscar` missed holds the store's marker for its value.
  void anotar(size_t registro) {
    if (llenos_ == kHuecos / 2 || registro >= UINT32_MAX) return;
    if (huecos_.empty()) huecos_.assign(kHuecos, Hueco{});
    huecos_[libre_] = {static_cast<uint32_t>(registro + 1), alta_};
    ++llenos_;
  }
  void vaciar() noexcept {
    // A store that is full forgets a marker at every new value: an empty table is left as it is.
    if (llenos_ == 0) return;
    std::fill(huecos_.begin(), huecos_.end(), Hueco{});
    llenos_ = 0;
  }

 private:
  static constexpr size_t kHuecos = 4096;
  static constexpr size_t kFallosDeMas = 256;
  struct Hueco {
    uint32_t registro = 0;  // its place plus one; 0 for a free slot
    uint32_t alta = 0;      // the upper half of the value's hash
  };

  uint64_t clave_ = claves_frescas().k0;
  std::vector<Hueco> huecos_;
  size_t llenos_ = 0;
  size_t libre_ = 0;
  uint32_t alta_ = 0;
  size_t aciertos_ = 0;
  size_t fallos_ = 0;
  bool en_uso_ = true;
};

}  // namespace

TextoTapado escribir_texto_tapado(std::string_view texto, std::span<const Tramo> tramos,
                                  std::span<const uint8_t> categorias, AlmacenDeMarcadores& almacen) {
  std::array<bool, 256> se_tapa{};
  for (const uint8_t c : categorias) se_tapa[c] = true;

  TextoTapado r;
  r.texto.reserve(texto.size());
  // Room for a record a covered span: the list is not copied over as it grows.
  CategoriasDelTapado de_las_categorias;
  de_las_categorias.por_tapar = static_cast<size_t>(
      std::count_if(tramos.begin(), tramos.end(), [&](const Tramo& t) { return se_tapa[t.categoria]; }));
  r.tapados.reserve(de_las_categorias.por_tapar);
  const auto escrito = [&](size_t i, uint64_t cursor) {
    const Tramo& t = tramos[i];
    return se_tapa[t.categoria] && t.inicio >= cursor && t.fin >= t.inicio && t.fin <= texto.size();
  };
  uint64_t cursor = 0;
  size_t siguiente = 0;  // the first span at or after the one being written that may be written next
  // A value written again right after itself (a list of one name, a name repeated in a
  // table's row) gets the marker it just got: the store's answer for it can only have been
  // settled by that call, so neither it nor the marker is hashed again.
  bool con_anterior = false;  // the last record written is of `valor_anterior`
  std::string_view valor_anterior;
  uint8_t categoria_anterior = 0;
  GuardadosDelTexto guardados;
  for (size_t i = 0; i < tramos.size(); ++i) {
    // Spans out of the text are never from the recognisers; they are not read past its end.
    if (se_tapa[tramos[i].categoria]) --de_las_categorias.por_tapar;
    if (!escrito(i, cursor)) continue;
    Tramo t = tramos[i];
    siguiente = std::max(siguiente, i + 1);
    while (siguiente < tramos.size() && !escrito(siguiente, t.fin)) ++siguiente;
    const uint64_t hasta = siguiente < tramos.size() ? tramos[siguiente].inicio : texto.size();
    sin_marcador_suelto_al_lado(texto, cursor, hasta, t.inicio, t.fin);
    // Both ends are within the text (`escrito`), so neither piece needs the bound checks of
    // substr. A table's values stand one tab or space apart: a piece of one byte is put in
    // line, with no call.
    if (t.inicio - cursor == 1) {
      r.texto.push_back(texto[cursor]);
    } else {
      r.texto.append(texto.data() + cursor, t.inicio - cursor);
    }
    const std::string_view valor(texto.data() + t.inicio, t.fin - t.inicio);
    const bool repetido = con_anterior && t.categoria == categoria_anterior && valor == valor_anterior;
    // The record is made first and its marker written into it, so the marker is not moved
    // through a temporary record on its way into the list.
    const size_t anterior = r.tapados.size() - 1;  // only read when there is one
    RegistroDeTapado& registro = r.tapados.emplace_back();
    registro.inicio = t.inicio;
    registro.fin = t.fin;
    registro.categoria = t.categoria;
    const bool con_guardados = !repetido && guardados.en_uso();
    const size_t ya_escrito = con_guardados ? guardados.buscar(texto, valor, r.tapados) : GuardadosDelTexto::kNinguno;
    if (repetido) {
      registro.marcador = r.tapados[anterior].marcador;
    } else if (ya_escrito != GuardadosDelTexto::kNinguno) {
      registro.marcador = r.tapados[ya_escrito].marcador;
    } else {
      // A value the store holds, as most of a conversation's are, has its marker copied
      // straight from where it is kept: made at its own length, then moved in, as a marker
      // given back is.
      const uint64_t huella = almacen.marcador_por_valor.huella(valor);
      if (const std::string* guardado = marcador_guardado(almacen, valor, huella)) {
        registro.marcador = std::string(*guardado);
        if (con_guardados) guardados.anotar(r.tapados.size() - 1);
      } else {
        const bool olvida = almacen.valores.size() >= kMarcadoresRetenidos;
        registro.marcador = marcador_del_valor_no_guardado(almacen, valor, t.categoria, huella, de_las_categorias);
        if (olvida) guardados.vaciar();
      }
    }
    if (absorbe_marcador_anterior(texto, t, registro.marcador, r.texto)) {
      r.texto.pop_back();
    } else {
      r.texto.append(registro.marcador);
    }
    if (!repetido) {
      valor_anterior = valor;
      categoria_anterior = t.categoria;
      con_anterior = true;
    }
    ++r.cuantos;
    cursor = t.fin;
  }
  r.texto.append(texto.substr(cursor));
  return r;
}

MarcadorLeido leer_marcador(std::string_view interior) noexcept {
  const size_t barra = interior.rfind('_');
  if (barra == std::string_view::npos) return {};
  const std::string_view cifras = interior.substr(barra + 1);
  if (!son_cifras_ascii(cifras)) return {};
  uint64_t numero = 0;
  for (const char c : cifras) {
    numero = numero * 10 + static_cast<uint64_t>(c - '0');
    if (numero > kMarcadorMaximo) return {};  // before it could overflow: 4e9 * 10 + 9 fits
  }
  const std::optional<uint8_t> categoria = categoria_de_etiqueta(interior.substr(0, barra));
  if (!categoria) return {};
  return {*categoria, numero};
}

bool es_marcador_de_termino(std::string_view marcador) noexcept {
  while (!marcador.empty() && marcador.front() == '[') marcador.remove_prefix(1);
  while (!marcador.empty() && marcador.back() == ']') marcador.remove_suffix(1);
  return leer_marcador(marcador).categoria == categoria::kTermino;
}

std::vector<PosicionDeMarcador> buscar_marcadores_en_texto(std::string_view texto) {
  std::vector<PosicionDeMarcador> posiciones;
  size_t abre = texto.find('[');
  while (abre != std::string_view::npos) {
    const size_t fin = fin_de_palabra_de_etiqueta(texto, abre + 1);
    if (fin > abre + 1 && fin < texto.size() && texto[fin] == ']') {
      const std::string_view dentro = texto.substr(abre + 1, fin - abre - 1);
      if (es_marcador_del_texto(dentro)) {
        posiciones.push_back({abre, fin + 1});
        abre = texto.find('[', fin + 1);
        continue;
      }
    }
    abre = texto.find('[', abre + 1);
  }
  return posiciones;
}

std::vector<std::string> marcadores_de_la_seleccion(std::string_view texto) {
  std::vector<std::string> marcadores;
  ConjuntoConClave<std::string> vistos = nuevo_conjunto<std::string>(claves_frescas());
  constexpr size_t npos = std::string_view::npos;
  // One "]" serves every "[" before it: its last "_" and whether only digits follow that are
  // found once, so a run of "[" costs no rescanning.
  size_t cierre = npos;
  size_t barra = npos;
  bool cifras_validas = false;
  for (size_t abre = texto.find('['); abre != npos; abre = texto.find('[', abre + 1)) {
    if (cierre == npos || cierre < abre) {
      cierre = texto.find(']', abre + 1);
      if (cierre == npos) break;
      // A "_" before this "[" serves none of the "[" that share the "]": the look back stops here.
      barra = texto.substr(abre, cierre - abre).rfind('_');
      if (barra != npos) barra += abre;
      cifras_validas = barra != npos && son_cifras_ascii(texto.substr(barra + 1, cierre - barra - 1));
    }
    if (barra == npos || barra < abre || !cifras_validas) continue;
    if (!categoria_de_etiqueta(texto.substr(abre + 1, barra - abre - 1))) continue;
    const std::string_view marcador = texto.substr(abre, cierre - abre + 1);
    if (vistos.emplace(marcador).second) marcadores.emplace_back(marcador);
    abre = cierre;  // the scan goes on after the "]"
  }
  return marcadores;
}

std::string_view rotulo_del_marcador(uint8_t categoria, uint8_t idioma) {
  return etiqueta_de_categoria(categoria, idioma);
}

void subir_contadores_por_etiquetas(AlmacenDeMarcadores& almacen, std::string_view texto) {
  // Only a word holding "_" reads as a marker, and such words are rare: the walk jumps from
  // one "_" to the next and reads characters only from a point where the word walk from the
  // text's start would stand as well. That is the run of ASCII capitals, digits, "_" and "-"
  // just before the "_" when an ASCII byte no lead byte can take in opens it; else the point
  // where the previous walk stopped.
  const auto en_palabra_ascii = [](unsigned char b) {
    return (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_' || b == '-';
  };
  size_t pos = 0;
  for (size_t barra = texto.find('_'); barra != std::string_view::npos; barra = texto.find('_', pos)) {
    size_t desde = barra;
    while (desde > pos && en_palabra_ascii(static_cast<unsigned char>(texto[desde - 1]))) --desde;
    if (desde > pos) {
      // texto[desde - 1] stands alone unless one of the three bytes before it is not ASCII.
      bool solo = static_cast<unsigned char>(texto[desde - 1]) < 0x80;
      for (size_t k = desde - 1; solo && k > pos && k + 4 > desde; --k)
        solo = static_cast<unsigned char>(texto[k - 1]) < 0x80;
      if (solo) pos = desde;
    }
    while (pos <= barra) {
      const size_t fin = fin_de_palabra_de_etiqueta(texto, pos);
      if (fin == pos) {
        leer_caracter(texto, pos, &pos);
        continue;
      }
      const MarcadorLeido m = leer_marcador(texto.substr(pos, fin - pos));
      if (m.categoria != 255) {
        const auto [it, nuevo] = almacen.contadores.try_emplace(m.categoria, m.numero);
        if (!nuevo && it->second < m.numero) it->second = m.numero;
      }
      pos = fin;
    }
  }
}

}  // namespace motor
