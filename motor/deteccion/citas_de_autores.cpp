// Author-year references name people by their surnames: from each year the walk goes left
// over the names before it, and a few fixed shapes ("(García López, 2019)", "García et al.")
// are read on their own.
#include <algorithm>
#include <bit>
#include <optional>
#include <set>
#include <string>

#include "motor/datos/codigos_de_categoria.h"
#include "motor/datos/listas_veladas.h"
#include "motor/deteccion/bloques_ascii.h"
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
    // One walk over the bytes finds where each shape may stand, and only there is the token
    // asked for. A year is four digits from 18, 19 or 20, perhaps with a letter: a token that
    // opens with one of those pairs. A comma and a space follow the pair of surnames, " et al"
    // or ", in" a surname: a token that ends right before ", " or " et" (a " et" that goes on
    // other than " et al", as in a list of numbers, is passed on its bytes once its token is
    // found). Sixteen places are told at once, and the token of a place is found by a walk over
    // the tokens that only goes forward, one for the tokens' starts and one for their ends:
    // most tokens are passed by one comparison, with none of their bytes read.
    std::vector<size_t> anios, pares, con_et_al;
    const size_t n = t_.size();
    const size_t m = f_.size();
    const auto* t = reinterpret_cast<const unsigned char*>(t_.data());
    // The first token that ends at or after the place asked: the places come in order, most a
    // few tokens after the one before, and the tokens' ends grow. A few steps are taken one at
    // a time; a place farther on, past a stretch of text with none, is reached by steps that
    // double and a bisection of the last.
    size_t k = 0;
    const auto hasta = [&](size_t p) {
      for (size_t pasos = 0; k < m && f_[k].fin < p; ++k)
        if (++pasos > 16) {
          size_t paso = 16;
          while (k + paso < m && f_[k + paso].fin < p) {
            k += paso;
            paso *= 2;
          }
          const auto tras = f_.begin() + static_cast<std::ptrdiff_t>(std::min(k + paso, m));
          k = static_cast<size_t>(std::lower_bound(f_.begin() + static_cast<std::ptrdiff_t>(k), tras, p,
                                                   [](const TramoDePalabra& w, size_t v) { return w.fin < v; }) -
                                  f_.begin());
          return;
        }
    };
    // ", " at p, p + 1 < n, or " et" at p, p + 2 < n.
    const auto tras_la_ficha = [&](size_t p) {
      hasta(p);
      if (k == m || f_[k].fin != p) return;
      if (p + 2 >= n) {
        if (k > 0 && t[p] == ',') pares.push_back(k);
      } else if (t[p] == ',') {
        if (k > 0) pares.push_back(k);
        if (t[p + 2] == 'i') con_et_al.push_back(k);
      } else if (p + 5 < n && t[p + 3] == ' ' && t[p + 4] == 'a' && t[p + 5] == 'l') {
        con_et_al.push_back(k);
      }
    };
    // "18", "19" or "20" at q: the token that starts there is the first to end after it.
    const auto desde_la_ficha = [&](size_t q) {
      hasta(q + 1);
      if (k == m || f_[k].inicio != q) return;
      const uint64_t largo = f_[k].fin - f_[k].inicio;
      if (k > 0 && (largo == 4 || largo == 5) && es_anio_de_cuatro_cifras(txt(k))) anios.push_back(k);
    };
    size_t p = 0;
#if defined(__SSE2__)
    const auto es = [](__m128i x, char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
    for (; p + 18 <= n; p += 16) {
      const __m128i w = bloques_ascii::leer(t + p), tras = bloques_ascii::leer(t + p + 1);
      const __m128i tercero = bloques_ascii::leer(t + p + 2);
      const unsigned fines = bloques_ascii::bits(
          _mm_or_si128(_mm_and_si128(es(w, ','), es(tras, ' ')),
                       _mm_and_si128(_mm_and_si128(es(w, ' '), es(tras, 'e')), es(tercero, 't'))));
      const unsigned anios_aqui = bloques_ascii::bits(
          _mm_or_si128(_mm_and_si128(es(w, '1'), _mm_or_si128(es(tras, '8'), es(tras, '9'))),
                       _mm_and_si128(es(w, '2'), es(tras, '0'))));
      // A place is one kind or the other, never both: they are read in order, for the walk.
      for (unsigned lugares = fines | anios_aqui; lugares != 0; lugares &= lugares - 1) {
        const auto j = static_cast<unsigned>(std::countr_zero(lugares));
        if ((fines >> j) & 1) tras_la_ficha(p + j);
        else desde_la_ficha(p + j);
      }
    }
#endif
    for (; p + 1 < n; ++p) {
      const unsigned char a = t[p], b = t[p + 1];
      if ((a == ',' && b == ' ') || (a == ' ' && b == 'e' && p + 2 < n && t[p + 2] == 't')) tras_la_ficha(p);
      else if ((a == '1' && (b == '8' || b == '9')) || (a == '2' && b == '0')) desde_la_ficha(p);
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
