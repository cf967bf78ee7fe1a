// Author-year references name people by their surnames: from each year the walk goes left
// over the names before it, and a few fixed shapes ("(García López, 2019)", "García et al.")
// are read on their own.
#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "motor/datos/codigos_de_categoria.h"
#include "motor/datos/listas_veladas.h"
#include "motor/deteccion/nombres_y_direcciones.h"
#include "motor/deteccion/rangos_ordenados.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion.h"
#include "motor/reglas/reconocedores/fichas_de_palabras.h"
#include "motor/reglas/reconocedores/palabras_de_nombre.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// Tokens a walk goes left from its year: a reference names a few authors, and the bound keeps
// the pass linear over a text of names and years.
constexpr size_t kFichasDeUnaCita = 24;
constexpr size_t kTrasLaComaDeLaCita = 200;

class Citas {
 public:
  Citas(std::string_view texto, std::span<const TramoDePalabra> fichas, std::span<const Tramo> tramos,
        std::span<const Tramo> nuevos)
      : t_(texto), f_(fichas), tramos_(tramos), nuevos_(nuevos) {}

  std::vector<RangoDeBytes> buscar() {
    // One walk over the tokens finds where each shape may stand, by a few bytes of the token
    // or after it; the shapes are then read in turn. A year is four digits from 18, 19 or 20,
    // perhaps with a letter: its length and first two bytes turn most tokens away before the
    // test. A comma and a space follow the pair of surnames, " et al" or ", in" a surname.
    std::vector<size_t> anios, pares, con_et_al;
    const size_t n = t_.size();
    for (size_t i = 0; i < f_.size(); ++i) {
      const TramoDePalabra& w = f_[i];
      const uint64_t largo = w.fin - w.inicio;
      if (i > 0 && (largo == 4 || largo == 5)) {
        const char a = t_[w.inicio], b = t_[w.inicio + 1];
        if (((a == '1' && (b == '8' || b == '9')) || (a == '2' && b == '0')) && es_anio_de_cuatro_cifras(txt(i)))
          anios.push_back(i);
      }
      if (w.fin + 2 >= n) {
        if (i > 0 && w.fin + 1 < n && t_[w.fin] == ',' && t_[w.fin + 1] == ' ') pares.push_back(i);
        continue;
      }
      const char c = t_[w.fin], d = t_[w.fin + 1];
      if (c == ',' && d == ' ') {
        if (i > 0) pares.push_back(i);
        if (t_[w.fin + 2] == 'i') con_et_al.push_back(i);
      } else if (c == ' ' && d == 'e') {
        con_et_al.push_back(i);
      }
    }
    for (const size_t y : anios) antes_del_anio(y);
    for (const size_t i : pares) dos_apellidos_ante_anio(i);
    for (const size_t i : con_et_al) apellido_con_et_al(i);
    return resultados_;
  }

 private:
  std::string_view txt(size_t k) const noexcept { return texto_de_la_palabra(t_, f_[k]); }
  std::string s(size_t k) const { return separador_entre_tokens(t_, f_, k); }  // between k and k+1
  std::string f(size_t k) const { return plegar_letras_y_cifras(txt(k)); }
  bool apellido(size_t k) const noexcept { return detectar_fechas_con_mes(txt(k)); }

  // Most texts hold no reference: the index of the spans is made at the first place asked.
  // Asked at few places, it stays out of the walks over every token.
  [[gnu::noinline]] bool solapa(uint64_t a, uint64_t b) {
    if (!previos_) {
      previos_.emplace();
      previos_->reservar(tramos_.size() + nuevos_.size());
      size_t k = 0;
      for (const std::span<const Tramo> lista : {tramos_, nuevos_})
        for (const Tramo& x : lista) previos_->anadir(x.inicio, x.fin, k++);
      previos_->ordenar();
    }
    return previos_->recorrer(a, b, [&](const IndiceDeSolapes::Entrada& e) { return e.inicio < b && e.fin > a; });
  }

  void anadir(RangoDeBytes r, bool con_pruebas) {
    const std::string_view texto = t_.substr(r.inicio, r.fin - r.inicio);
    if (con_pruebas && (tiene_palabras_de_empresa(texto) || frase_plegada_en_tabla(texto))) return;
    if (solapa(r.inicio, r.fin)) return;
    if (!vistos_.insert({r.inicio, r.fin}).second) return;
    resultados_.push_back(r);
  }

  void antes_del_anio(size_t y) {
    const uint64_t fin_del_anio = f_[y].fin;
    if (fin_del_anio + 1 < t_.size() && t_[fin_del_anio] == ' ' && es_cifra_ascii(static_cast<unsigned char>(t_[fin_del_anio + 1])))
      return;
    const std::string previo = s(y - 1);
    const bool entre_parentesis = previo == " (" && fin_del_anio < t_.size() && t_[fin_del_anio] == ')';
    const bool al = f(y - 1) == "al";
    const bool cerca = al ? (previo == " " || previo == ". " || previo == ", " || previo == "., ")
                          : (previo == " " || previo == ", ");
    if (!entre_parentesis && !cerca) return;

    std::vector<RangoDeBytes> r;
    std::optional<RangoDeBytes> abierto;
    const auto cerrar = [&] {
      if (abierto) r.push_back(*abierto);
      abierto.reset();
    };
    bool favorable = false;
    size_t k = y - 1;
    for (size_t pasos = 0; pasos < kFichasDeUnaCita; ++pasos) {
      const std::string fk = f(k);
      if (fk == "al" && k > 0 && f(k - 1) == "et" && s(k - 1) == " ") {
        cerrar();
        --k;
      } else if (abierto && clave_plegada_en_lista_velada(txt(k), datos::enlaces_de_cita)) {
        cerrar();
      } else if (apellido(k)) {
        if (!abierto) abierto = RangoDeBytes{f_[k].inicio, f_[k].fin};
        abierto->inicio = f_[k].inicio;
      } else if (abierto && clave_plegada_en_lista_velada(txt(k), datos::particulas_de_nombre)) {
        abierto->inicio = f_[k].inicio;
      } else {
        favorable = fin_favorable(k);
        break;
      }
      // The separator before token k.
      if (k == 0) {
        size_t p = f_[0].inicio;
        while (p > 0 && es_blanco_ascii(static_cast<unsigned char>(t_[p - 1]))) --p;
        favorable = p > 0 && t_[p - 1] == '(';
        break;
      }
      const std::string sep = s(k - 1);
      if (sep.find_first_of("(;") != std::string::npos) {
        favorable = true;
        break;
      }
      if (sep.find_first_of(",&") != std::string::npos) {
        cerrar();
        if (sep.find_first_not_of(" ,&") != std::string::npos) break;
        --k;
        continue;
      }
      if (sep == " " || sep == ". ") {
        --k;
        continue;
      }
      break;
    }
    cerrar();
    if (r.empty() || (cerca && !entre_parentesis && !favorable) || (entre_parentesis && r.size() >= 4)) return;
    for (const RangoDeBytes& x : r) anadir(x, true);
  }

  bool fin_favorable(size_t k) const {
    if (k > 0 && s(k - 1) == ".") {
      const std::string_view a = txt(k - 1), b = txt(k);
      if ((a == "e" && b == "g") || (a == "i" && b == "e")) return true;
    }
    if (es_anio_de_cuatro_cifras(txt(k)) && k + 1 < f_.size()) {
      const std::string antes = k > 0 ? s(k - 1) : std::string();
      const bool antes_cortado = !antes.empty() && (antes.back() == '.' || antes.back() == '/' || antes.back() == '-' ||
                                                     antes.ends_with("\xE2\x80\x90"));
      const std::string despues = s(k);
      if (!antes_cortado && (despues == ", " || despues == "; ")) return true;
    }
    return clave_plegada_en_lista_velada(txt(k), datos::previas_de_cita);
  }

  void dos_apellidos_ante_anio(size_t i) {
    // The comma after the pair first: most tokens have none, and the look-back is then spared.
    const uint64_t tras = f_[i].fin;
    if (tras + 1 >= t_.size() || t_[tras] != ',' || t_[tras + 1] != ' ') return;
    size_t p = f_[i - 1].inicio;
    while (p > 0 && t_[p - 1] == ' ') --p;
    if (p == 0 || t_[p - 1] != '(') return;
    if (s(i - 1) != " ") return;
    const size_t cierre = t_.substr(0, std::min(t_.size(), tras + kTrasLaComaDeLaCita)).find(')', tras);
    std::string_view dentro;
    if (cierre != std::string_view::npos) {
      size_t hasta = std::min<size_t>(cierre, tras + kTrasLaComaDeLaCita);
      while (hasta > tras && (static_cast<unsigned char>(t_[hasta]) & 0xC0) == 0x80) --hasta;
      dentro = t_.substr(tras, hasta - tras);
    }
    const std::vector<TramoDePalabra> fichas = tokens_de_palabras_y_cifras(dentro);
    const bool con_anio = std::any_of(fichas.begin(), fichas.end(), [&](const TramoDePalabra& w) {
      return es_anio_de_cuatro_cifras(texto_de_la_palabra(dentro, w));
    });
    if (con_anio && apellido(i - 1) && apellido(i)) anadir({f_[i - 1].inicio, f_[i].fin}, true);
  }

  void apellido_con_et_al(size_t i) {
    if (f_[i].fin >= t_.size() || (t_[f_[i].fin] != ' ' && t_[f_[i].fin] != ',')) return;
    const std::string_view tras = t_.substr(f_[i].fin);
    bool forma = tras.starts_with(" et al");
    if (!forma && (tras.starts_with(", in ") || tras.starts_with(", in: "))) {
      size_t p = 5;
      while (p < tras.size() && es_blanco_ascii(static_cast<unsigned char>(tras[p]))) ++p;
      forma = p < tras.size() && empieza_por_letra_mayuscula(tras.substr(p));
    }
    if (forma && apellido(i) && !solapa(f_[i].inicio, f_[i].fin)) anadir({f_[i].inicio, f_[i].fin}, false);
  }

  std::string_view t_;
  std::span<const TramoDePalabra> f_;
  std::span<const Tramo> tramos_, nuevos_;
  std::optional<IndiceDeSolapes> previos_;
  std::vector<RangoDeBytes> resultados_;
  std::set<std::pair<uint64_t, uint64_t>> vistos_;
};

}  // namespace

void detectar_citas_de_autores(std::string_view texto, std::span<const TramoDePalabra> fichas,
                               std::span<const Tramo> tramos, std::vector<Tramo>& nuevos) {
  const std::vector<RangoDeBytes> r = Citas(texto, fichas, tramos, nuevos).buscar();
  for (const RangoDeBytes& x : r) nuevos.push_back(Tramo{x.inicio, x.fin, categoria::kPersona, 1, 0});
}

}  // namespace motor
