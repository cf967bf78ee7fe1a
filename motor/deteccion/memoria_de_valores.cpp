#include "motor/deteccion/memoria_de_valores.h"

#include <algorithm>
#include <array>

#include "motor/comun/hash.h"
#include "motor/comun/utf8.h"
#include "motor/deteccion/etapas.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/texto/plegado.h"
#include "motor/deteccion/rangos_ordenados.h"
#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

constexpr uint8_t kUltimaOrdinaria = categoria::kAuBsb;

// A shorter reference or value is too likely to stand in other texts for something else.
constexpr size_t kCaracteresDeUnValorLargo = 9;
constexpr size_t kCaracteresMinimos = 2;
constexpr size_t kBytesMaximos = 1024;

bool es_ordinaria(uint8_t codigo) { return codigo <= kUltimaOrdinaria && categoria_no_especial(codigo); }

// What every list asks of a text before it is kept: bounded, not a single character, and
// not a value the user asked the conversation to forget.
bool admisible(const AlmacenDeMarcadores& a, std::string_view t) {
  return t.size() <= kBytesMaximos && contar_caracteres(t) >= kCaracteresMinimos &&
         (a.olvidados.empty() || !a.olvidados.contains(t));
}

std::string_view texto_de_la_entrada(const std::string& e) noexcept { return e; }
std::string_view texto_de_la_entrada(const ValorListado& e) noexcept { return e.valor; }

bool tiene(const std::vector<std::string>& l, std::string_view t) { return std::find(l.begin(), l.end(), t) != l.end(); }
bool tiene(const std::vector<ValorListado>& l, std::string_view t) {
  return std::any_of(l.begin(), l.end(), [&](const ValorListado& v) { return v.valor == t; });
}

void anadir(std::vector<std::string>& l, std::string_view t, uint8_t) {
  if (l.size() < kValoresListadosMaximos && !tiene(l, t)) l.emplace_back(t);
}
void anadir(std::vector<ValorListado>& l, std::string_view t, uint8_t codigo) {
  if (l.size() < kValoresListadosMaximos && !tiene(l, t)) l.push_back({std::string(t), codigo});
}

// The texts one list holds, by the quick keyed hash of their bytes, each slot the entry's
// place in the list plus one: a text offered to the list is told held or not by a probe or
// two, where a walk of the list compares it with every entry. It serves one walk of the
// spans, while the list only grows at its end, and is made at the first text offered.
class IndiceDeLista {
 public:
  IndiceDeLista() : semilla_(claves_frescas().k0) {}

  template <typename Entrada>
  bool tiene(const std::vector<Entrada>& lista, std::string_view t) {
    if (!hecho_) hacer(lista);
    for (size_t i = hueco_de(t); huecos_[i] != 0; i = (i + 1) % kHuecos)
      if (texto_de_la_entrada(lista[huecos_[i] - 1]) == t) return true;
    return false;
  }
  // The list took a text at its end.
  template <typename Entrada>
  void tomada(const std::vector<Entrada>& lista) {
    poner(texto_de_la_entrada(lista.back()), lista.size());
  }

 private:
  // A full list fills half the slots at most, so a probe always meets a free one.
  static constexpr size_t kHuecos = 2 * kValoresListadosMaximos;
  static_assert(kHuecos - 1 <= UINT16_MAX);

  size_t hueco_de(std::string_view t) const noexcept {
    return static_cast<size_t>(mezcla_con_clave(semilla_, t.data(), t.size()) % kHuecos);
  }
  void poner(std::string_view t, size_t posicion_mas_uno) {
    size_t i = hueco_de(t);
    while (huecos_[i] != 0) i = (i + 1) % kHuecos;
    huecos_[i] = static_cast<uint16_t>(posicion_mas_uno);
  }
  template <typename Entrada>
  void hacer(const std::vector<Entrada>& lista) {
    hecho_ = true;
    for (size_t k = 0; k < lista.size(); ++k) poner(texto_de_la_entrada(lista[k]), k + 1);
  }

  uint64_t semilla_;
  bool hecho_ = false;
  std::array<uint16_t, kHuecos> huecos_{};
};

// `anadir` for a list whose held texts `indice` answers, kept up with what the list takes.
template <typename Entrada>
void anadir_con_indice(std::vector<Entrada>& l, std::string_view t, uint8_t codigo, IndiceDeLista& indice) {
  if (l.size() >= kValoresListadosMaximos || indice.tiene(l, t)) return;
  anadir(l, t, codigo);
  indice.tomada(l);
}

// The indices of the three lists `recordar_valor` fills, for one walk of the spans.
struct IndicesDeLasListas {
  IndiceDeLista telefonos, referencias, por_categoria;
};

bool contiene(std::span<const uint8_t> codigos, uint8_t c) {
  return std::find(codigos.begin(), codigos.end(), c) != codigos.end();
}

bool se_limpia_o_sugiere(std::span<const uint8_t> limpiar, std::span<const uint8_t> sugerir, uint8_t c) {
  return contiene(limpiar, c) || contiene(sugerir, c);
}

// `rangos` sorted by start then end.
bool esta_en(std::span<const RangoDeBytes> rangos, const Tramo& t) { return esta_el_rango(rangos, t.inicio, t.fin); }

std::string_view texto_de(std::string_view texto, const Tramo& t) { return texto.substr(t.inicio, t.fin - t.inicio); }

}  // namespace

namespace {

// `recordar_valor`, with the indices of the lists when the caller keeps them.
void recordar_en_su_lista(AlmacenDeMarcadores& a, std::string_view texto, uint8_t codigo, IndicesDeLasListas* indices) {
  // The list is chosen first: a full one takes nothing, so the text need not be counted or
  // looked up among the forgotten ones.
  std::vector<std::string>* exactos = nullptr;
  std::vector<ValorListado>* por_categoria = nullptr;
  IndiceDeLista* indice = nullptr;
  size_t minimo = kCaracteresMinimos;
  if (codigo == categoria::kTelefono) {
    exactos = &a.valores_exactos;
    if (indices) indice = &indices->telefonos;
  } else if (codigo == categoria::kIdentificador) {
    exactos = &a.referencias_exactas;
    if (indices) indice = &indices->referencias;
    minimo = kCaracteresDeUnValorLargo;
  } else if (es_ordinaria(codigo)) {
    por_categoria = &a.valores_por_categoria;
    if (indices) indice = &indices->por_categoria;
    minimo = kCaracteresDeUnValorLargo;
  } else {
    return;
  }
  if ((exactos ? exactos->size() : por_categoria->size()) >= kValoresListadosMaximos) return;
  const std::string_view t = recortar_espacios(texto);
  // A text the list holds changes nothing whatever the tests below say of it: with an index
  // that is asked first, and most texts of a conversation are held already.
  if (indice && (exactos ? indice->tiene(*exactos, t) : indice->tiene(*por_categoria, t))) return;
  if (t.size() > kBytesMaximos || contar_caracteres(t) < minimo) return;
  if (!a.olvidados.empty() && a.olvidados.contains(t)) return;
  if (indice) {
    if (exactos) anadir_con_indice(*exactos, t, codigo, *indice);
    else anadir_con_indice(*por_categoria, t, codigo, *indice);
  } else if (exactos) {
    anadir(*exactos, t, codigo);
  } else {
    anadir(*por_categoria, t, codigo);
  }
}

}  // namespace

void recordar_valor(AlmacenDeMarcadores& a, std::string_view texto, uint8_t codigo) {
  recordar_en_su_lista(a, texto, codigo, nullptr);
}

void recordar_para_buscar_despues(AlmacenDeMarcadores& a, std::string_view texto, uint8_t codigo) {
  if (a.valores_recordados.size() >= kValoresListadosMaximos) return;
  const std::string_view t = recortar_espacios(texto);
  // One word alone (a surname, a common noun) would be found far too often in later texts.
  if (admisible(a, t) && tiene_dos_palabras_con_letras(t)) anadir(a.valores_recordados, t, codigo);
}

namespace {

// Both take their range lists sorted by start then end.
bool se_recuerda(const Tramo& t, std::span<const RangoDeBytes> a_mano, std::span<const uint8_t> limpiar,
                 std::span<const uint8_t> sugerir, std::string_view texto) {
  return tramo_en_el_texto(texto, t) && es_ordinaria(t.categoria) && se_limpia_o_sugiere(limpiar, sugerir, t.categoria) &&
         !esta_en(a_mano, t);
}

bool se_busca_despues(const Tramo& t, std::span<const RangoDeBytes> revisados, std::span<const RangoDeBytes> a_mano,
                      std::span<const uint8_t> limpiar, std::span<const uint8_t> sugerir, std::string_view texto) {
  if (!tramo_en_el_texto(texto, t) || esta_en(a_mano, t) || !se_limpia_o_sugiere(limpiar, sugerir, t.categoria))
    return false;
  return t.categoria == categoria::kOrganizacion || (t.categoria == categoria::kPendiente && esta_en(revisados, t));
}

std::vector<ValorListado> para_recordar(std::span<const Tramo> tramos, std::span<const RangoDeBytes> a_mano,
                                        std::span<const uint8_t> limpiar, std::span<const uint8_t> sugerir,
                                        std::string_view texto) {
  std::vector<ValorListado> r;
  for (const Tramo& t : tramos)
    if (se_recuerda(t, a_mano, limpiar, sugerir, texto)) r.push_back({std::string(texto_de(texto, t)), t.categoria});
  return r;
}

std::vector<ValorListado> para_buscar_despues(std::span<const Tramo> tramos, std::span<const RangoDeBytes> revisados,
                                              std::span<const RangoDeBytes> a_mano, std::span<const uint8_t> limpiar,
                                              std::span<const uint8_t> sugerir, std::string_view texto) {
  std::vector<ValorListado> r;
  for (const Tramo& t : tramos)
    if (se_busca_despues(t, revisados, a_mano, limpiar, sugerir, texto))
      r.push_back({std::string(texto_de(texto, t)), t.categoria});
  return r;
}

}  // namespace

std::vector<ValorListado> valores_para_recordar(std::span<const Tramo> tramos, std::span<const RangoDeBytes> a_mano,
                                                std::span<const uint8_t> limpiar, std::span<const uint8_t> sugerir,
                                                std::string_view texto) {
  return para_recordar(tramos, rangos_ordenados(a_mano), limpiar, sugerir, texto);
}

std::vector<ValorListado> valores_para_buscar_despues(std::span<const Tramo> tramos,
                                                      std::span<const RangoDeBytes> revisados,
                                                      std::span<const RangoDeBytes> a_mano,
                                                      std::span<const uint8_t> limpiar,
                                                      std::span<const uint8_t> sugerir, std::string_view texto) {
  return para_buscar_despues(tramos, rangos_ordenados(revisados), rangos_ordenados(a_mano), limpiar, sugerir, texto);
}

bool tiene_dos_palabras_con_letras(std::string_view t) noexcept {
  int con_letra = 0;
  bool contada = false;  // the current piece already has its letter
  for (size_t i = 0; i < t.size();) {
    const char32_t c = leer_caracter(t, i, &i);
    if (es_espacio(c)) {
      contada = false;
    } else if (!contada && es_letra(c)) {
      contada = true;
      if (++con_letra == 2) return true;
    }
  }
  return false;
}

// Which value of `buscados` a span holds, when it stands at one of the places found of it:
// the places come by start, and so do the spans mostly, so each span goes on from where the
// span before it was found, a few places at a time, or by bisection past those or before it.
class ValoresDeLosTramos {
 public:
  static constexpr size_t kNinguno = SIZE_MAX;

  ValoresDeLosTramos(std::string_view texto, const ValoresBuscadosEnElTexto* buscados) noexcept {
    if (buscados != nullptr && buscados->texto.data() == texto.data() && buscados->texto.size() == texto.size())
      buscados_ = buscados;
  }
  size_t cuantos() const noexcept { return buscados_ == nullptr ? 0 : buscados_->valores.size(); }
  size_t de(const Tramo& t) noexcept {
    if (buscados_ == nullptr) return kNinguno;
    const std::vector<ValoresBuscadosEnElTexto::Lugar>& l = buscados_->lugares;
    constexpr size_t kPasosEnOrden = 8;
    const auto antes = [](const ValoresBuscadosEnElTexto::Lugar& x, uint64_t inicio) { return x.inicio < inicio; };
    if (siguiente_ > 0 && l[siguiente_ - 1].inicio >= t.inicio) siguiente_ = 0;
    for (size_t paso = 0; paso < kPasosEnOrden && siguiente_ < l.size() && l[siguiente_].inicio < t.inicio; ++paso)
      ++siguiente_;
    if (siguiente_ < l.size() && l[siguiente_].inicio < t.inicio)
      siguiente_ = static_cast<size_t>(
          std::lower_bound(l.begin() + static_cast<std::ptrdiff_t>(siguiente_), l.end(), t.inicio, antes) - l.begin());
    // The values are distinct, so one of them at most has the span's length.
    for (size_t k = siguiente_; k < l.size() && l[k].inicio == t.inicio; ++k)
      if (buscados_->valores[l[k].valor].size() == t.fin - t.inicio) return l[k].valor;
    return kNinguno;
  }

 private:
  const ValoresBuscadosEnElTexto* buscados_ = nullptr;
  size_t siguiente_ = 0;  // the first place not before the last span asked, or past them
};

// The order is the one later texts rely on: each list takes its values in the spans' order.
// The four lists are apart (telephone numbers, references, ordinary values, what is looked
// for as it stands), none asking what another took, so one walk over the spans fills them
// all in that order.
void recordar_valores_del_texto(Conversacion& c, std::string_view texto, std::span<const Tramo> tramos,
                                std::span<const RangoDeBytes> revisados, std::span<const RangoDeBytes> a_mano,
                                const DecisionDeLaPolitica& d, const ValoresBuscadosEnElTexto* buscados) {
  AlmacenDeMarcadores& a = c.almacen;
  const std::vector<RangoDeBytes> a_mano_ordenados = rangos_ordenados(a_mano);
  const std::vector<RangoDeBytes> revisados_ordenados = rangos_ordenados(revisados);
  // Which codes the policy cleans or suggests, asked once per code instead of once per span.
  std::array<bool, 256> actuado{};
  for (const uint8_t codigo : d.codigos_a_limpiar) actuado[codigo] = true;
  for (const uint8_t codigo : d.codigos_a_sugerir) actuado[codigo] = true;
  // What a list makes of a text depends on the text and on the list alone, and a list
  // changes only by taking it: a text offered to a list right after the same text was is
  // either held already or refused again, so it is not offered twice in a row.
  enum Lista : size_t { kDeTelefonos, kDeReferencias, kPorCategoria, kRecordados, kListas };
  std::string_view ultimo[kListas];
  bool con_ultimo[kListas] = {};
  const auto nuevo = [&](Lista l, std::string_view valor) {
    if (con_ultimo[l] && ultimo[l] == valor) return false;
    ultimo[l] = valor;
    con_ultimo[l] = true;
    return true;
  };
  // Each value offered is looked for in its list: the lists' held texts are indexed once for
  // the walk instead of being compared one by one with every value.
  IndicesDeLasListas indices;
  // For the same reason a text offered to a list once is not offered to it again: the rules'
  // search tells a span that holds one of the values it looked for, one bit a list, with no
  // hash of its bytes.
  ValoresDeLosTramos valores(texto, buscados);
  std::vector<uint8_t> ofrecidos(valores.cuantos(), 0);
  for (const Tramo& t : tramos) {
    const uint8_t codigo = t.categoria;
    if (!actuado[codigo] || !tramo_en_el_texto(texto, t) || esta_en(a_mano_ordenados, t)) continue;
    const std::string_view valor = texto_de(texto, t);
    if (codigo == categoria::kTelefono || codigo == categoria::kIdentificador || es_ordinaria(codigo)) {
      const Lista l = codigo == categoria::kTelefono ? kDeTelefonos : codigo == categoria::kIdentificador ? kDeReferencias : kPorCategoria;
      if (!nuevo(l, valor)) continue;
      // A full list takes nothing, and is told so at once: its values are not looked for.
      const size_t tomados = l == kDeTelefonos     ? a.valores_exactos.size()
                             : l == kDeReferencias ? a.referencias_exactas.size()
                                                   : a.valores_por_categoria.size();
      const size_t k = tomados < kValoresListadosMaximos ? valores.de(t) : ValoresDeLosTramos::kNinguno;
      const auto bit = static_cast<uint8_t>(1u << l);
      if (k != ValoresDeLosTramos::kNinguno) {
        if ((ofrecidos[k] & bit) != 0) continue;
        ofrecidos[k] |= bit;
      }
      recordar_en_su_lista(a, valor, codigo, &indices);
    } else if (codigo == categoria::kOrganizacion || (codigo == categoria::kPendiente && esta_en(revisados_ordenados, t))) {
      if (nuevo(kRecordados, valor)) recordar_para_buscar_despues(a, valor, codigo);
    }
  }
}

}  // namespace motor
