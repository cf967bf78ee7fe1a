// The names held, found again written in capitals: runs of their words first (longest
// first), then single words when an initial follows or precedes them or the text shows the
// word after a title.

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/mapa_abierto.h"
#include "motor/reglas/reconocedores/acronimos.h"
#include "motor/reglas/transversales/busqueda_de_literales.h"
#include "motor/reglas/transversales/nombres/etapas_del_repaso.h"
#include "motor/reglas/transversales/nombres/pruebas_del_repaso.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/pruebas_de_palabras.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

constexpr size_t kRachasPorPalabraComoMucho = 3;

bool es_mayuscula(char32_t c) noexcept { return c < 0x80 ? es_mayuscula_ascii(c) : es_caracter_mayuscula(c); }

bool es_particula(std::string_view w) { return es_particula_por_su_clave(w); }

std::vector<std::string_view> palabras_de_la_cadena(std::string_view s) {
  // The pieces trimmed in place: the list of them is the one handed back.
  std::vector<std::string_view> r = piezas_entre_comas(s);
  size_t quedan = 0;
  for (const std::string_view p : r) {
    const std::string_view w = recortar_a_caracteres_de_palabra(p);
    if (!w.empty()) r[quedan++] = w;
  }
  r.resize(quedan);
  return r;
}

struct Formas {
  std::vector<std::string> unicas;  // the single words as written
  std::vector<std::pair<std::string, std::string>> de_unicas;
  std::vector<std::string> sueltas;  // both forms of the single words, in order
  std::vector<std::string> rachas;   // both forms of runs of two to four name words
};

// The texts met, as a set that makes its own copy of a text only the first time.
using Vistas = MapaAbierto<std::string, bool>;

void anadir_sin_repetir(std::vector<std::string>& lista, Vistas& vistas, std::string_view s) {
  if (vistas.try_emplace(s, true).second) lista.emplace_back(s);
}

// What one word of a name gives the forms: whether it is a name word or a particle, and its
// capitals with and without accents, made once however many runs it stands in.
struct PalabraEnMayusculas {
  bool de_nombre = false;
  bool particula = false;
  bool con_formas = false;
  std::string con_acentos, sin_acentos;
};

Formas formas_de_los_nombres(std::span<const std::string_view> cadenas) {
  Formas f;
  const ClavesDeHash claves = claves_frescas(3);
  Vistas vistas_unicas(0, HashConClave<std::string>{claves});
  Vistas vistas_sueltas(0, HashConClave<std::string>{{claves.k0 + 1, claves.k1}});
  Vistas vistas_rachas(0, HashConClave<std::string>{{claves.k0 + 2, claves.k1}});
  std::vector<PalabraEnMayusculas> de;
  std::string con_acentos, sin_acentos;  // a run's two forms, the words joined by one space
  for (const std::string_view s : cadenas) {
    const std::vector<std::string_view> w = palabras_de_la_cadena(s);
    de.assign(w.size(), {});
    for (size_t k = 0; k < w.size(); ++k) {
      de[k].particula = es_particula(w[k]);
      de[k].de_nombre = contar_caracteres(w[k]) >= 2 && es_palabra_capitalizada(w[k]) && !de[k].particula;
    }
    // formas_en_mayusculas, word by word.
    const auto formas_de = [&](size_t k) -> const PalabraEnMayusculas& {
      if (!de[k].con_formas) {
        de[k].con_acentos = mayusculas_completas(w[k]);
        de[k].sin_acentos = mayusculas_completas(plegar_por_caracteres(w[k]));
        de[k].con_formas = true;
      }
      return de[k];
    };
    for (size_t i = 0; i < w.size(); ++i) {
      if (!de[i].de_nombre) continue;
      const PalabraEnMayusculas& formas = formas_de(i);
      anadir_sin_repetir(f.sueltas, vistas_sueltas, formas.con_acentos);
      anadir_sin_repetir(f.sueltas, vistas_sueltas, formas.sin_acentos);
      if (vistas_unicas.try_emplace(w[i], true).second) {
        f.unicas.emplace_back(w[i]);
        f.de_unicas.emplace_back(formas.con_acentos, formas.sin_acentos);
      }
      size_t rachas = 0;
      con_acentos = formas.con_acentos;
      sin_acentos = formas.sin_acentos;
      // A run goes on over the particles between its name words and stops at any other word.
      for (size_t j = i + 1; j < w.size() && rachas < kRachasPorPalabraComoMucho; ++j) {
        if (!de[j].de_nombre && !de[j].particula) break;
        const PalabraEnMayusculas& otra = formas_de(j);
        con_acentos.push_back(' ');
        con_acentos += otra.con_acentos;
        sin_acentos.push_back(' ');
        sin_acentos += otra.sin_acentos;
        if (!otra.de_nombre) continue;
        anadir_sin_repetir(f.rachas, vistas_rachas, con_acentos);
        anadir_sin_repetir(f.rachas, vistas_rachas, sin_acentos);
        ++rachas;
      }
    }
  }
  return f;
}

// Where the forms stand in the text: the runs (longest first, in that order), the single
// words as written and both forms of the single words, all found in one search. Every reader
// takes only the places within word bounds: of this very text, the reading finds those alone,
// by the text's runs of letters once it has indexed them; the others may be among them.
class Apariciones {
 public:
  std::vector<std::string> rachas;

  std::span<const uint64_t> de_rachas(size_t i) const { return de(i); }
  std::span<const uint64_t> de_unicas(size_t i) const { return de(rachas.size() + i); }
  std::span<const uint64_t> de_sueltas(size_t i) const { return de(rachas.size() + unicas_ + i); }

  Apariciones(std::string_view texto, const Formas& f, LecturaDelTexto* lectura) : rachas(f.rachas), unicas_(f.unicas.size()) {
    std::stable_sort(rachas.begin(), rachas.end(), [](const std::string& x, const std::string& y) { return x.size() > y.size(); });
    std::vector<std::string_view> patrones(rachas.begin(), rachas.end());
    patrones.insert(patrones.end(), f.unicas.begin(), f.unicas.end());
    patrones.insert(patrones.end(), f.sueltas.begin(), f.sueltas.end());
    // The search gives nothing at all for a list holding an empty pattern: such a list is
    // searched apart, as it would be alone.
    const bool con_vacia = std::any_of(patrones.begin(), patrones.end(), [](std::string_view x) { return x.empty(); });
    if (con_vacia) {
      const std::span<const std::string_view> todas(patrones);
      const size_t grupos[] = {rachas.size(), unicas_, f.sueltas.size()};
      size_t desde = 0;
      for (const size_t cuantas : grupos) {
        std::vector<std::vector<uint64_t>> del_grupo = buscar_literales_en_texto(texto, todas.subspan(desde, cuantas));
        std::move(del_grupo.begin(), del_grupo.end(), std::back_inserter(propias_));
        desde += cuantas;
      }
      return;
    }
    // The post-pass over the detection's text looks for the forms the rules' one looked for.
    if (lectura != nullptr && lectura->texto().data() == texto.data() && lectura->texto().size() == texto.size()) {
      en_limites_ = &lectura->ocurrencias_en_limites(LecturaDelTexto::kFormasEnMayusculas, patrones);
      return;
    }
    propias_ = buscar_literales_en_texto(texto, patrones);
  }

 private:
  std::span<const uint64_t> de(size_t i) const {
    return en_limites_ != nullptr ? en_limites_->de(i) : std::span<const uint64_t>(propias_[i]);
  }

  size_t unicas_;
  const LecturaDelTexto::LugaresEnLimites* en_limites_ = nullptr;
  std::vector<std::vector<uint64_t>> propias_;
};

class EnMayusculas {
 public:
  // With a reading, its mask is used: every span this stage appends it covers itself.
  EnMayusculas(std::string_view texto, std::vector<Tramo>& tramos, LecturaDelTexto* lectura)
      : texto_(texto),
        tramos_(tramos),
        mascara_(lectura != nullptr ? lectura->mascara(tramos)
                                    : propia_.emplace(mascara_de_cubiertos(texto.size(), tramos))) {}

  void rachas(const Apariciones& a) {
    const std::vector<std::string>& patrones = a.rachas;
    for (size_t i = 0; i < patrones.size(); ++i)
      for (const uint64_t p : a.de_rachas(i)) {
        const uint64_t e = p + patrones[i].size();
        if (!en_limites_de_palabra(texto_, p, e) || toca_lo_cubierto(mascara_, p, e)) continue;
        if (sigla_suelta_alrededor(p, e)) continue;
        anadir(p, e);
      }
  }

  void sueltas(const Formas& f, const Apariciones& a) {
    auto confirmadas = nuevo_conjunto<std::string>(claves_frescas());
    const std::vector<std::string>& unicas = f.unicas;
    for (size_t i = 0; i < unicas.size(); ++i)
      if (nombre_tras_tratamiento(texto_, unicas[i], a.de_unicas(i))) {
        confirmadas.insert(f.de_unicas[i].first);
        confirmadas.insert(f.de_unicas[i].second);
      }
    const std::vector<std::string>& patrones = f.sueltas;
    for (size_t i = 0; i < patrones.size(); ++i)
      for (const uint64_t p : a.de_sueltas(i)) {
        const uint64_t e = p + patrones[i].size();
        uint64_t fin = e;
        if (const std::optional<uint64_t> inicial = inicial_detras(e)) {
          fin = *inicial;
        } else if (!confirmadas.contains(f.sueltas[i])) {
          continue;
        }
        if (!en_limites_de_palabra(texto_, p, e)) continue;
        uint64_t inicio = p;
        if (const std::optional<PalabraVecina> previa = palabra_anterior(texto_, p); previa && es_inicial(previa->palabra))
          inicio = previa->posicion;
        if (toca_lo_cubierto(mascara_, inicio, fin) || sigla_suelta_alrededor(inicio, fin)) continue;
        anadir(inicio, fin);
      }
  }

 private:
  // LOBATO M.: one space, one capital, then the end or punctuation.
  std::optional<uint64_t> inicial_detras(uint64_t e) const {
    const size_t espacio = largo_de_espacio(texto_, e);
    if (espacio == 0 || e + espacio >= texto_.size()) return std::nullopt;
    size_t sig;
    if (!es_mayuscula(leer_caracter(texto_, e + espacio, &sig))) return std::nullopt;
    if (sig < texto_.size()) {
      size_t otro;
      const char32_t c = leer_caracter(texto_, sig, &otro);
      const bool sigue = c != U'\n' && c != U'\r' &&
                         (es_letra_o_cifra(c) || es_espacio(c) || c == U'&' || c == U'\'' || c == U'-' || c == 0x2019);
      if (sigue) return std::nullopt;
    }
    return sig;
  }

  static bool es_inicial(std::string_view w) {
    if (w.size() < 2 || w.back() != '.') return false;
    const std::string_view letra = w.substr(0, w.size() - 1);
    size_t sig;
    return es_mayuscula(leer_caracter(letra, 0, &sig)) && sig == letra.size();
  }

  // An acronym that no span covers right beside the capitals: they are a heading, not a name.
  bool sigla_suelta_alrededor(uint64_t inicio, uint64_t fin) const {
    if (const std::optional<PalabraVecina> previa = palabra_anterior(texto_, inicio)) {
      const uint64_t hasta = inicio - ancho_del_espacio_anterior(texto_, inicio);
      if (es_sigla(previa->palabra) && !toca_lo_cubierto(mascara_, previa->posicion, hasta)) return true;
    }
    if (const std::optional<TramoDePalabra> tras = avanzar_espacios(texto_, fin)) {
      if (es_sigla(texto_de_la_palabra(texto_, *tras)) && !toca_lo_cubierto(mascara_, tras->inicio, tras->fin)) return true;
    }
    return false;
  }

  void anadir(uint64_t inicio, uint64_t fin) {
    tramos_.push_back(Tramo{inicio, fin, categoria::kPersona, 1, 0});
    mascara_.cubrir(inicio, fin);
  }

  std::string_view texto_;
  std::vector<Tramo>& tramos_;
  std::optional<MascaraDeCubiertos> propia_;
  MascaraDeCubiertos& mascara_;
};

}  // namespace

void propagar_nombres_en_mayusculas(std::string_view texto, std::vector<Tramo>& tramos,
                                    const ConjuntoDeRangos& reconocidos, LecturaDelTexto* lectura) {
  // Without two capitals in a row no name is written in capitals; the reading of this text
  // answers it once for both post-passes over it.
  const bool de_la_lectura = lectura != nullptr && lectura->texto().data() == texto.data() && lectura->texto().size() == texto.size();
  if (!(de_la_lectura ? lectura->hay_dos_mayusculas_seguidas() : hay_dos_mayusculas_seguidas(texto))) return;
  std::optional<ConteoDeRangos> propio;
  const ConteoDeRangos& conteo = conteo_de_rangos(lectura, tramos, reconocidos, propio);
  // Only a person span teaches: both lists are made at most at their number at once rather
  // than grown span by span.
  const auto personas = static_cast<size_t>(
      std::count_if(tramos.begin(), tramos.end(), [](const Tramo& t) { return t.categoria == categoria::kPersona; }));
  std::vector<std::string_view> cadenas;
  cadenas.reserve(personas);
  std::vector<RangoDeBytes> para_cadenas;
  para_cadenas.reserve(personas);
  for (const Tramo& t : tramos) {
    if (!persona_que_ensena(texto, conteo, t, lectura)) continue;
    cadenas.push_back(texto_de_persona(texto, t));
    if (t.marca == 0) para_cadenas.push_back({t.inicio, t.fin});
  }
  for (const RangoDeBytes& r : unir_tramos_contiguos(texto, std::move(para_cadenas)))
    cadenas.push_back(tramo_del_texto(texto, r.inicio, r.fin));
  NumerosDeTextos vistas(claves_frescas());
  std::erase_if(cadenas, [&](std::string_view s) { return !vistas.insertar(s); });
  if (cadenas.empty()) return;
  const Formas f = formas_de_los_nombres(cadenas);
  const Apariciones apariciones(texto, f, lectura);
  EnMayusculas en_mayusculas(texto, tramos, lectura);
  en_mayusculas.rachas(apariciones);
  en_mayusculas.sueltas(f, apariciones);
}

}  // namespace motor
