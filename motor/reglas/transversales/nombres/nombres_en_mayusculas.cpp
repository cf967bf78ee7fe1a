// The names held, found again written in capitals: runs of their words first (longest
// first), then single words when an initial follows or precedes them or the text shows the
// word after a title.

#include <algorithm>
#include <functional>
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

// The words of a name, trimmed, into `w`, emptied first.
void palabras_de_la_cadena(std::string_view s, std::vector<std::string_view>& w) {
  w.clear();
  por_piezas_entre_comas(s, [&](std::string_view p) {
    const std::string_view recortada = recortar_a_caracteres_de_palabra(p);
    if (!recortada.empty()) w.push_back(recortada);
  });
}

struct Formas {
  std::vector<std::string_view> unicas;  // the single words as written
  std::vector<std::pair<std::string_view, std::string_view>> de_unicas;
  std::vector<std::string_view> sueltas;  // both forms of the single words, in order
  std::vector<std::string_view> rachas;   // both forms of runs of two to four name words
};

using FormasEnMayusculas = LecturaDelTexto::FormasEnMayusculas;

// What one word of a name gives the forms: whether it is a name word or a particle, and the
// numbers of its capitals with and without accents, made once however many runs it stands in.
struct PalabraEnMayusculas {
  bool de_nombre = false;
  bool particula = false;
  bool con_formas = false;
  uint32_t con_acentos = 0, sin_acentos = 0;
};

// The lists one name is read into, kept from one name to the next.
struct LecturaDeUnNombre {
  std::vector<std::string_view> palabras;
  std::vector<PalabraEnMayusculas> de;
  std::vector<std::string> con_acentos_de, sin_acentos_de;
  std::string con_acentos, sin_acentos;  // a run's two forms, the words joined by one space
};

// The steps of one name text, appended to the memo's: the forms its words give, in the order
// they are met, as numbers among the memo's forms.
void leer_el_nombre(std::string_view s, std::string_view texto, FormasEnMayusculas& m, LecturaDeUnNombre& l) {
  const auto del_texto = [&](std::string_view v) {
    return std::less_equal<>()(texto.data(), v.data()) && std::less_equal<>()(v.data() + v.size(), texto.data() + texto.size());
  };
  std::vector<std::string_view>& w = l.palabras;
  palabras_de_la_cadena(s, w);
  l.de.assign(w.size(), {});
  if (l.con_acentos_de.size() < w.size()) {
    l.con_acentos_de.resize(w.size());
    l.sin_acentos_de.resize(w.size());
  }
  for (size_t k = 0; k < w.size(); ++k) {
    l.de[k].particula = es_particula(w[k]);
    l.de[k].de_nombre = contar_caracteres(w[k]) >= 2 && es_palabra_capitalizada(w[k]) && !l.de[k].particula;
  }
  // formas_en_mayusculas, word by word.
  const auto formas_de = [&](size_t k) -> const PalabraEnMayusculas& {
    PalabraEnMayusculas& de = l.de[k];
    if (!de.con_formas) {
      l.con_acentos_de[k] = mayusculas_completas(w[k]);
      l.sin_acentos_de[k] = mayusculas_completas(plegar_por_caracteres(w[k]));
      de.con_acentos = m.numerar(l.con_acentos_de[k], false);
      de.sin_acentos = m.numerar(l.sin_acentos_de[k], false);
      de.con_formas = true;
    }
    return de;
  };
  for (size_t i = 0; i < w.size(); ++i) {
    if (!l.de[i].de_nombre) continue;
    const PalabraEnMayusculas& formas = formas_de(i);
    m.pasos.push_back({FormasEnMayusculas::kSuelta, formas.con_acentos});
    m.pasos.push_back({FormasEnMayusculas::kSuelta, formas.sin_acentos});
    m.pasos.push_back({FormasEnMayusculas::kUnica, m.numerar(w[i], del_texto(w[i])), formas.con_acentos, formas.sin_acentos});
    size_t rachas = 0;
    l.con_acentos = l.con_acentos_de[i];
    l.sin_acentos = l.sin_acentos_de[i];
    // A run goes on over the particles between its name words and stops at any other word.
    for (size_t j = i + 1; j < w.size() && rachas < kRachasPorPalabraComoMucho; ++j) {
      if (!l.de[j].de_nombre && !l.de[j].particula) break;
      formas_de(j);
      l.con_acentos.push_back(' ');
      l.con_acentos += l.con_acentos_de[j];
      l.sin_acentos.push_back(' ');
      l.sin_acentos += l.sin_acentos_de[j];
      if (!l.de[j].de_nombre) continue;
      m.pasos.push_back({FormasEnMayusculas::kRacha, m.numerar(l.con_acentos, false)});
      m.pasos.push_back({FormasEnMayusculas::kRacha, m.numerar(l.sin_acentos, false)});
      ++rachas;
    }
  }
}

// The forms of the names, each name's by its number: a name read before, in this post-pass
// or the one before over the same text, is not read again, and only its steps are taken.
// Each list keeps a form once, where it is first met.
Formas formas_de_los_nombres(std::span<const std::string_view> cadenas, std::span<const uint32_t> numeros,
                             std::string_view texto, FormasEnMayusculas& m) {
  Formas f;
  std::vector<uint8_t> vistas;  // by form number, one bit for each list that holds it
  LecturaDeUnNombre lectura;
  const auto primera_vez = [&](uint32_t forma, FormasEnMayusculas::Lista lista) {
    if (forma >= vistas.size()) vistas.resize(std::max<size_t>(forma + 1, m.formas.size()), 0);
    const auto bit = static_cast<uint8_t>(1u << lista);
    if ((vistas[forma] & bit) != 0) return false;
    vistas[forma] |= bit;
    return true;
  };
  for (size_t c = 0; c < cadenas.size(); ++c) {
    const uint32_t n = numeros[c];
    if (n >= m.desde.size()) {
      const size_t largo = std::max<size_t>(n + 1, m.desde.size() + m.desde.size() / 2);
      m.desde.resize(largo, FormasEnMayusculas::kSinLeer);
      m.hasta.resize(largo, 0);
    }
    if (m.desde[n] == FormasEnMayusculas::kSinLeer) {
      m.desde[n] = static_cast<uint32_t>(m.pasos.size());
      leer_el_nombre(cadenas[c], texto, m, lectura);
      m.hasta[n] = static_cast<uint32_t>(m.pasos.size());
    }
    for (uint32_t k = m.desde[n]; k < m.hasta[n]; ++k) {
      const FormasEnMayusculas::Paso& paso = m.pasos[k];
      if (!primera_vez(paso.forma, paso.lista)) continue;
      switch (paso.lista) {
        case FormasEnMayusculas::kSuelta:
          f.sueltas.push_back(m.formas[paso.forma]);
          break;
        case FormasEnMayusculas::kUnica:
          f.unicas.push_back(m.formas[paso.forma]);
          f.de_unicas.emplace_back(m.formas[paso.con_acentos], m.formas[paso.sin_acentos]);
          break;
        case FormasEnMayusculas::kRacha:
          f.rachas.push_back(m.formas[paso.forma]);
          break;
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
  std::vector<std::string_view> rachas;

  std::span<const uint64_t> de_rachas(size_t i) const { return de(i); }
  std::span<const uint64_t> de_unicas(size_t i) const { return de(rachas.size() + i); }
  std::span<const uint64_t> de_sueltas(size_t i) const { return de(rachas.size() + unicas_ + i); }

  Apariciones(std::string_view texto, const Formas& f, LecturaDelTexto* lectura) : rachas(f.rachas), unicas_(f.unicas.size()) {
    std::stable_sort(rachas.begin(), rachas.end(), [](std::string_view x, std::string_view y) { return x.size() > y.size(); });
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
  // A reading of this very text answers by position whether a title stands before a word,
  // which the post-passes ask of the same name starts.
  EnMayusculas(std::string_view texto, std::vector<Tramo>& tramos, LecturaDelTexto* lectura, LecturaDelTexto* de_este_texto)
      : texto_(texto),
        tramos_(tramos),
        de_este_texto_(de_este_texto),
        mascara_(lectura != nullptr ? lectura->mascara(tramos)
                                    : propia_.emplace(mascara_de_cubiertos(texto.size(), tramos))) {}

  void rachas(const Apariciones& a) {
    const std::vector<std::string_view>& patrones = a.rachas;
    for (size_t i = 0; i < patrones.size(); ++i)
      for (const uint64_t p : a.de_rachas(i)) {
        const uint64_t e = p + patrones[i].size();
        if (!en_limites_de_palabra(texto_, p, e) || toca_lo_cubierto(mascara_, p, e)) continue;
        if (sigla_suelta_alrededor(p, e)) continue;
        anadir(p, e);
      }
  }

  void sueltas(const Formas& f, const Apariciones& a) {
    auto confirmadas = nuevo_conjunto<std::string_view>(claves_frescas());
    const std::vector<std::string_view>& unicas = f.unicas;
    for (size_t i = 0; i < unicas.size(); ++i)
      if (de_este_texto_ != nullptr ? de_este_texto_->nombre_tras_tratamiento(unicas[i], a.de_unicas(i))
                                    : nombre_tras_tratamiento(texto_, unicas[i], a.de_unicas(i))) {
        confirmadas.insert(f.de_unicas[i].first);
        confirmadas.insert(f.de_unicas[i].second);
      }
    const std::vector<std::string_view>& patrones = f.sueltas;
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
  LecturaDelTexto* de_este_texto_;
  std::optional<MascaraDeCubiertos> propia_;
  MascaraDeCubiertos& mascara_;
};

}  // namespace

void propagar_nombres_en_mayusculas(std::string_view texto, std::vector<Tramo>& tramos,
                                    const ConjuntoDeRangos& reconocidos, LecturaDelTexto* lectura) {
  // Only a person span teaches: a list without one, as of a text that names nobody, has
  // nothing to look for, and the text is not read.
  const auto es_persona = [](const Tramo& t) { return t.categoria == categoria::kPersona; };
  if (std::none_of(tramos.begin(), tramos.end(), es_persona)) return;
  // Without two capitals in a row no name is written in capitals; the reading of this text
  // answers it once for both post-passes over it.
  const bool de_la_lectura = lectura != nullptr && lectura->texto().data() == texto.data() && lectura->texto().size() == texto.size();
  if (!(de_la_lectura ? lectura->hay_dos_mayusculas_seguidas() : hay_dos_mayusculas_seguidas(texto))) return;
  std::optional<ConteoDeRangos> propio;
  const ConteoDeRangos& conteo = conteo_de_rangos(lectura, tramos, reconocidos, propio);
  // Both lists are made at most at the number of person spans at once rather than grown span
  // by span.
  const auto personas = static_cast<size_t>(std::count_if(tramos.begin(), tramos.end(), es_persona));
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
  // Each name text is taken once, by its number: of this very text, the reading's, which the
  // next post-pass over it meets again with the forms it gave.
  std::optional<FormasEnMayusculas> propias;
  std::optional<LecturaDelTexto::FormasEnMayusculas>* guardadas = de_la_lectura ? &lectura->formas_en_mayusculas() : &propias;
  if (!*guardadas) guardadas->emplace(claves_frescas());
  std::vector<uint32_t> numeros;
  numeros.reserve(cadenas.size());
  if (de_la_lectura) {
    std::vector<uint8_t> vista(lectura->tramos_numerados(), 0);
    std::erase_if(cadenas, [&](std::string_view s) {
      const uint32_t n = lectura->numero_del_tramo(s);
      if (n >= vista.size()) vista.resize(std::max<size_t>(n + 1, vista.size() + vista.size() / 2), 0);
      if (vista[n] != 0) return true;
      vista[n] = 1;
      numeros.push_back(n);
      return false;
    });
  } else {
    NumerosDeTextos vistas(claves_frescas());
    std::erase_if(cadenas, [&](std::string_view s) {
      const auto [n, nuevo] = vistas.numerar(s);
      if (nuevo) numeros.push_back(n);
      return !nuevo;
    });
  }
  if (cadenas.empty()) return;
  const Formas f = formas_de_los_nombres(cadenas, numeros, texto, **guardadas);
  const Apariciones apariciones(texto, f, lectura);
  EnMayusculas en_mayusculas(texto, tramos, lectura, de_la_lectura ? lectura : nullptr);
  en_mayusculas.rachas(apariciones);
  en_mayusculas.sueltas(f, apariciones);
}

}  // namespace motor
