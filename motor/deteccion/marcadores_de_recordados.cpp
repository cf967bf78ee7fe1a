#include <algorithm>
#include <optional>
#include <string>

#include "motor/comun/hash.h"
#include "motor/comun/utf8.h"
#include "motor/deteccion/ejecucion.h"
#include "motor/texto/plegado.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/conversacion.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/mapa_abierto.h"
#include "motor/nucleo/marcadores.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The words of a text joined by one space: two texts have the same words exactly when
// they have the same form, as no word holds a space.
void por_palabras_en(std::string_view t, std::string& r) {
  r.clear();
  por_trozos_sin_blancos(t, [&](size_t a, size_t b) {
    if (!r.empty()) r += ' ';
    r.append(t.substr(a, b - a));
  });
}

std::string por_palabras(std::string_view t) {
  std::string r;
  por_palabras_en(t, r);
  return r;
}

// The remembered names by their words, each form to the first name that has it. Made the
// first time a span asks, once for the run, in slots probed in line and sized at once, so a
// span's lookup reads one slot line and its entry rather than a chain of nodes. The forms are
// short texts, placed by the quick keyed hash of word memos under a key drawn for the run.
class NombresRecordados {
 public:
  explicit NombresRecordados(std::span<const std::string> recordados) : recordados_(recordados) {}

  const std::string* buscar(std::string_view texto) {
    if (!por_forma_) {
      por_forma_.emplace(nuevo_mapa_abierto<std::string, size_t>(claves_frescas()));
      semilla_ = claves_frescas().k0;
      por_forma_->reserve(recordados_.size());
      for (size_t i = 0; i < recordados_.size(); ++i) {
        std::string forma = por_palabras(recordados_[i]);
        const uint64_t h = huella(forma);
        por_forma_->try_emplace_con_huella(h, std::move(forma), i);
      }
    }
    // One buffer for every span of the run: the form is only looked up.
    por_palabras_en(texto, forma_);
    const auto sitio = por_forma_->find(std::string_view(forma_), huella(forma_));
    return sitio == por_forma_->end() ? nullptr : &recordados_[sitio->second];
  }

 private:
  uint64_t huella(std::string_view forma) const noexcept { return mezcla_con_clave(semilla_, forma.data(), forma.size()); }

  std::span<const std::string> recordados_;
  std::optional<MapaAbierto<std::string, size_t>> por_forma_;
  uint64_t semilla_ = 0;
  std::string forma_;
};

bool actua_sobre(const DecisionDeLaPolitica& d, uint8_t codigo) {
  const auto tiene = [&](const std::vector<uint8_t>& cs) { return std::find(cs.begin(), cs.end(), codigo) != cs.end(); };
  return tiene(d.codigos_a_limpiar) || tiene(d.codigos_a_sugerir);
}

// `huella` is the value's hash in `marcador_por_valor`, made for the lookup that missed; a
// name equal to the value has it as well. `categorias` carries what the markers of this
// text share, so a text with many new names has the store make room for them at once.
void preparar_uno(AlmacenDeMarcadores& almacen, NombresRecordados& recordados, std::string_view valor,
                  uint64_t huella, CategoriasDelTapado& categorias) {
  const std::string* nombre = recordados.buscar(valor);
  if (!nombre) {
    marcador_del_valor(almacen, valor, categoria::kPersona, huella, categorias);
  } else if (*nombre == valor) {
    marcador_del_valor(almacen, *nombre, categoria::kPersona, huella, categorias);
  } else if (almacen.marcador_por_valor.size() < kTopeDeEnlaces) {
    const std::string marcador = marcador_del_valor(almacen, *nombre, categoria::kPersona,
                                                    almacen.marcador_por_valor.huella(*nombre), categorias);
    if (!almacen.sin_variantes) enlazar_variante(almacen, valor, marcador);
  } else {
    marcador_del_valor(almacen, valor, categoria::kPersona, huella, categorias);
  }
}

}  // namespace

void preparar_marcadores_de_recordados(AlmacenDeMarcadores& almacen, std::string_view texto,
                                       std::span<const Tramo> tramos, const DecisionDeLaPolitica& decision) {
  if (!actua_sobre(decision, categoria::kRecordado)) return;
  subir_contadores_por_etiquetas(almacen, texto);
  NombresRecordados recordados(almacen.recordados);
  const auto se_prepara = [&](const Tramo& t) {
    return t.categoria == categoria::kRecordado && t.inicio <= t.fin && t.fin <= texto.size();
  };
  // The spans left are counted at the first value without a marker: a text whose values all
  // have one, as most have, is not walked twice.
  std::optional<CategoriasDelTapado> categorias;
  // Each value is hashed one span ahead and its slot line asked for, so that the lookup of a
  // value among many thousands does not wait for memory after the work on the one before.
  const auto valor_de = [&](const Tramo& t) { return texto.substr(t.inicio, t.fin - t.inicio); };
  const auto siguiente_desde = [&](size_t k) {
    while (k < tramos.size() && !se_prepara(tramos[k])) ++k;
    return k;
  };
  size_t i = siguiente_desde(0);
  uint64_t huella = i < tramos.size() ? almacen.marcador_por_valor.huella(valor_de(tramos[i])) : 0;
  for (; i < tramos.size();) {
    const Tramo& t = tramos[i];
    const std::string_view valor = valor_de(t);
    const uint64_t esta = huella;
    const size_t siguiente = siguiente_desde(i + 1);
    if (siguiente < tramos.size()) {
      huella = almacen.marcador_por_valor.huella(valor_de(tramos[siguiente]));
      almacen.marcador_por_valor.precargar(huella);
    }
    const size_t actual = i;
    i = siguiente;
    if (categorias) --categorias->por_tapar;
    if (almacen.marcador_por_valor.find(valor, esta) != almacen.marcador_por_valor.end()) continue;
    if (!categorias) {
      categorias.emplace();
      categorias->por_tapar = static_cast<size_t>(std::count_if(tramos.begin() + static_cast<std::ptrdiff_t>(actual) + 1,
                                                                tramos.end(), se_prepara));
    }
    preparar_uno(almacen, recordados, valor, esta, *categorias);
  }
}

}  // namespace motor
