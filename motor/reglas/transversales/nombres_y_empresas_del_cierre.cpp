#include "motor/reglas/transversales/nombres_y_empresas_del_cierre.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/reconocedores/palabras_de_nombre.h"
#include "motor/reglas/transversales/busqueda_de_literales.h"
#include "motor/reglas/transversales/cobertura_y_limites.h"
#include "motor/reglas/transversales/texto_en_ascii.h"
#include "motor/texto/bytes_iguales.h"
#include "motor/texto/largos_por_par.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/plegado.h"
#include "motor/texto/primeros_ocho_bytes.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/saltos_de_linea.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

bool es_mayuscula_del_cierre(char32_t c) { return es_mayuscula_ascii(c) || (c >= 0xC0 && es_caracter_mayuscula(c)); }

bool empieza_en_mayuscula(std::string_view w) {
  size_t s = 0;
  return !w.empty() && es_mayuscula_del_cierre(leer_caracter(w, 0, &s));
}

bool solapa_alguno(const std::vector<Tramo>& tramos, uint64_t inicio, uint64_t fin) {
  return std::any_of(tramos.begin(), tramos.end(), [&](const Tramo& t) { return t.inicio < fin && inicio < t.fin; });
}

// A space, or one of the five controls from tab to carriage return, which follow each other:
// read from a table, as the walks over words ask it of nearly every byte they pass.
constexpr std::array<bool, 256> kBlancosDelCierre = [] {
  std::array<bool, 256> t{};
  t[' '] = true;
  for (unsigned char c = '\t'; c <= '\r'; ++c) t[c] = true;
  return t;
}();
bool es_blanco_del_cierre(char c) { return kBlancosDelCierre[static_cast<unsigned char>(c)]; }

// The words between those six blanks, told byte by byte: a search for any of a set of bytes
// asks memchr once per byte of the set.
// They are put in `w`, emptied first: a caller that splits many texts keeps one list.
void palabras_entre_blancos(std::string_view t, std::vector<std::string_view>& w) {
  w.clear();
  for (size_t i = 0; i < t.size();) {
    while (i < t.size() && es_blanco_del_cierre(t[i])) ++i;
    if (i == t.size()) break;
    size_t fin = i;
    while (fin < t.size() && !es_blanco_del_cierre(t[fin])) ++fin;
    w.push_back(t.substr(i, fin - i));
    i = fin;
  }
}

// Whether the text holds two of those words or more, read no further than the second.
bool dos_palabras_o_mas(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && es_blanco_del_cierre(t[i])) ++i;
  while (i < t.size() && !es_blanco_del_cierre(t[i])) ++i;
  while (i < t.size() && es_blanco_del_cierre(t[i])) ++i;
  return i < t.size();
}

std::string_view sin_blancos_finales(std::string_view t) {
  while (!t.empty() && es_blanco_del_cierre(t.back())) t.remove_suffix(1);
  return t;
}

std::string_view sin_blancos_iniciales(std::string_view t) {
  while (!t.empty() && es_blanco_del_cierre(t.front())) t.remove_prefix(1);
  return t;
}

// A piece of a heading name: ASCII letters, letters from U+00AA on, U+2019, '-' and '\''.
bool solo_caracteres_de_nombre(std::string_view w) {
  for (size_t i = 0, s = 0; i < w.size(); i = s) {
    const char32_t c = leer_caracter(w, i, &s);
    if (!(es_letra_ascii(c) || (c >= 0xAA && es_letra(c)) || c == 0x2019 || c == U'-' || c == U'\'')) return false;
  }
  return !w.empty();
}

constexpr std::string_view kFormasDeEmpresa[] = {"S. A.", "S.A.", "S/A", "S. A", "Lda.", "Ltda.", "Lda", "Ltda"};

bool con_forma_al_final(std::string_view t) {
  if (t.size() == 3) return t == "S/A" || t == "Lda";
  // Every form ends in a full stop, an 'A' or an 'a'.
  if (t.size() < 4 || (t.back() != '.' && t.back() != 'A' && t.back() != 'a')) return false;
  return std::any_of(std::begin(kFormasDeEmpresa), std::end(kFormasDeEmpresa),
                     [&](std::string_view f) { return f.size() <= t.size() && t.ends_with(f); });
}

bool con_forma_al_principio(std::string_view r) {
  if (r.size() == 3) return r == "S/A" || r == "Lda";
  // Every form opens with an 'S' or an 'L'.
  if (r.size() < 4 || (r.front() != 'S' && r.front() != 'L')) return false;
  return std::any_of(std::begin(kFormasDeEmpresa), std::end(kFormasDeEmpresa),
                     [&](std::string_view f) { return f.size() <= r.size() && r.starts_with(f); });
}

// The first whitespace-separated word of [desde, hasta), or an empty view.
std::string_view primera_palabra(std::string_view texto, size_t desde, size_t hasta) {
  while (desde < hasta && es_blanco_del_cierre(texto[desde])) ++desde;
  size_t fin = desde;
  while (fin < hasta && !es_blanco_del_cierre(texto[fin])) ++fin;
  return texto.substr(desde, fin - desde);
}

}  // namespace

void nombre_del_encabezado(std::string_view texto, std::vector<Tramo>& tramos) {
  size_t h0 = 0;
  while (h0 < texto.size() && es_blanco_del_cierre(texto[h0])) ++h0;
  if (h0 == texto.size()) return;
  const size_t salto = texto.find('\n', h0);
  if (salto == std::string_view::npos) return;  // a text of one line has no heading
  const std::string_view linea = sin_blancos_finales(texto.substr(h0, salto - h0));
  const size_t h1 = h0 + linea.size();
  std::vector<std::string_view> piezas;
  for (size_t i = 0; i <= linea.size();) {
    const size_t fin = std::min(linea.find(' ', i), linea.size());
    piezas.push_back(linea.substr(i, fin - i));
    i = fin + 1;
  }
  if (piezas.size() < 2 || piezas.size() > 3) return;
  for (const std::string_view w : piezas)
    if (buscar_plegado_en_lista_velada(datos::paradas_de_encabezado, w)) return;
  for (const std::string_view w : piezas)
    if (!es_palabra_capitalizada(w) || !solo_caracteres_de_nombre(w) || es_palabra_comun(w) ||
        es_palabra_comun_indexada(w))
      return;
  const size_t l2 = salto + 1;
  const size_t otro = texto.find('\n', l2);
  const size_t l3 = otro == std::string_view::npos ? std::string_view::npos : otro + 1;
  const auto abre_la_linea = [&](size_t l, uint64_t s) {
    return l != std::string_view::npos && l <= s &&
           texto.substr(l, s - l).find_first_not_of(" \t\r\v\f") == std::string_view::npos;
  };
  const bool califica = std::any_of(tramos.begin(), tramos.end(), [&](const Tramo& t) {
    return t.categoria == categoria::kDireccion && t.inicio <= texto.size() &&
           (abre_la_linea(l2, t.inicio) || abre_la_linea(l3, t.inicio));
  });
  if (califica && !solapa_alguno(tramos, h0, h1)) tramos.push_back({h0, h1, categoria::kPersona, 1, 0});
}

namespace {

// The last two whitespace-separated words of a text, read from its end; `cuantas` stops at two.
struct DosUltimasPalabras {
  std::string_view penultima, ultima;
  size_t cuantas = 0;
};

DosUltimasPalabras dos_ultimas_palabras(std::string_view t) {
  DosUltimasPalabras r;
  size_t fin = t.size();
  for (std::string_view* w : {&r.ultima, &r.penultima}) {
    while (fin > 0 && es_blanco_del_cierre(t[fin - 1])) --fin;
    if (fin == 0) break;
    size_t inicio = fin;
    while (inicio > 0 && !es_blanco_del_cierre(t[inicio - 1])) --inicio;
    *w = t.substr(inicio, fin - inicio);
    ++r.cuantas;
    fin = inicio;
  }
  return r;
}

// Whether the two words, ASCII lower-cased, joined by a space and without their full stops,
// read "pty ltd".
bool es_pty_ltd(std::string_view a, std::string_view b) {
  constexpr std::string_view kForma = "pty ltd";
  size_t i = 0;
  const auto sigue = [&](char c) {
    if (c == '.') return true;
    if (i == kForma.size()) return false;
    return kForma[i++] == (c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
  };
  for (const char c : a)
    if (!sigue(c)) return false;
  if (!sigue(' ')) return false;
  for (const char c : b)
    if (!sigue(c)) return false;
  return i == kForma.size();
}

// Whether the rest of the line after `fin`, past one comma and the blanks, opens with a
// legal form. No form is longer than five bytes, so six bytes of it tell as much as all of it.
bool forma_al_principio_de_lo_que_sigue(std::string_view texto, size_t fin) {
  size_t q = fin;
  if (q < texto.size() && texto[q] == ',') ++q;
  while (q < texto.size() && texto[q] != '\n' && es_blanco_del_cierre(texto[q])) ++q;
  size_t largo = 0;
  while (largo < 6 && q + largo < texto.size() && texto[q + largo] != '\n') ++largo;
  return con_forma_al_principio(texto.substr(q, largo));
}

// `es_forma_juridica_de_las_listas` of the lowered letters of a span's last word. Most names
// of a text end in one of a few words (the same surname, the same legal form): the answer for
// the last letters asked is kept until other letters come, held zero-padded in sixteen bytes,
// which no letter is, so that the two halves of those bytes tell a word apart by two
// comparisons. Most words are no legal form, and are turned away by the forms' entry lengths
// by first two bytes before the kept answer is read.
class UltimaFormaDeLasListas {
 public:
  // REQUIRES: `letras` holds `cuantas` (1 to 16) letters and zeros after them.
  bool es(const char (&letras)[16], size_t cuantas) {
    static const LargosPorPar pares(
        {datos::formas_juridicas.listas[0], datos::formas_juridicas.listas[1], datos::formas_juridicas.listas[2],
         datos::formas_juridicas.listas[3], datos::formas_juridicas.listas[4], datos::formas_juridicas.listas[5]});
    const std::string_view w(letras, cuantas);
    if (!pares.posible(w)) return false;
    uint64_t mitades[2];
    std::memcpy(mitades, letras, sizeof mitades);
    if (!hay_ || mitades[0] != mitades_[0] || mitades[1] != mitades_[1]) {
      mitades_[0] = mitades[0];
      mitades_[1] = mitades[1];
      hay_ = true;
      es_ = es_forma_juridica_de_las_listas(w);
    }
    return es_;
  }

 private:
  uint64_t mitades_[2] = {};
  bool hay_ = false, es_ = false;
};

}  // namespace

void formas_de_empresa_tras_personas(std::string_view texto, std::vector<Tramo>& tramos) {
  // What a person span's own text decides, read from its end without a copy: whether a legal
  // form closing it or opening the rest of its line is enough, whether it ends in one, and
  // whether its last words name a legal form in a span that is not passed over. A span of one
  // word is never a company here.
  struct Rasgos {
    bool basta_una_forma = false, forma_al_final = false, decide_sola = false;
  };
  UltimaFormaDeLasListas ultima_forma;
  const auto rasgos_de = [&ultima_forma](std::string_view valor) {
    Rasgos r;
    const DosUltimasPalabras palabras = dos_ultimas_palabras(valor);
    if (palabras.cuantas < 2) return r;
    const size_t comas = static_cast<size_t>(std::count(valor.begin(), valor.end(), ','));
    const std::string_view T = sin_blancos_finales(valor);
    r.basta_una_forma = comas <= 1;
    r.forma_al_final = con_forma_al_final(T);
    char letras[16] = {};
    size_t cuantas = 0;
    for (const char c : palabras.ultima) {
      if (!es_letra_ascii(static_cast<unsigned char>(c))) continue;
      // A word of more letters than that names no legal form: the lists' own test turns it away.
      if (cuantas == sizeof letras) {
        cuantas = 0;
        break;
      }
      letras[cuantas++] = static_cast<char>(c | 0x20);
    }
    const std::string_view w(letras, cuantas);
    const bool forma_en_las_palabras =
        (cuantas > 0 && ultima_forma.es(letras, cuantas) && (w != "sa" || T.ends_with('.'))) ||
        es_pty_ltd(palabras.penultima, palabras.ultima);
    if (!forma_en_las_palabras) return r;
    const bool con_blanco = valor.find_first_of(" \t") != std::string_view::npos;
    const bool se_pasa = con_blanco && (valor.find(" - ") != std::string_view::npos ||
                                        valor.find(" \xE2\x80\x93 ") != std::string_view::npos ||
                                        valor.find(" & ") != std::string_view::npos || comas > 0);
    r.decide_sola = !se_pasa;
    return r;
  };
  // The same names come back span after span: the last texts read are kept in a few slots
  // chosen by their length and their first, middle and last bytes, so that two texts met in
  // one slot mostly differ in one of those and are told apart without comparing them whole.
  struct Leido {
    std::string_view valor;
    Rasgos rasgos;
  };
  std::array<Leido, 16> leidos{};
  const auto byte = [](std::string_view v, size_t i) { return static_cast<size_t>(static_cast<unsigned char>(v[i])); };
  // Several passes find the same name, and its spans come back with the same bounds far apart
  // in the list: the decision, which the bounds settle, is kept by them in an open table at
  // most half full.
  // Twelve bytes a slot: the bounds of a text of 32-bit offsets; a span past them is decided
  // without the table.
  struct PorLugar {
    uint32_t inicio = 0, fin = 0;
    bool hay = false, empresa = false;
  };
  size_t personas = 0;
  for (const Tramo& t : tramos) personas += t.categoria == categoria::kPersona;
  std::vector<PorLugar> lugares(std::bit_ceil(std::max<size_t>(16, 2 * personas)));
  const size_t mascara = lugares.size() - 1;
  const auto decidir = [&](const Tramo& t) {
    const std::string_view valor = texto.substr(t.inicio, t.fin - t.inicio);
    const size_t medio = valor.size() / 2, ultimo = valor.size() - 1;
    Leido& l = leidos[(valor.size() ^ byte(valor, 0) ^ byte(valor, medio) << 1 ^ byte(valor, ultimo) << 2) & 15];
    const bool mismo = l.valor.size() == valor.size() &&
                       (l.valor.data() == valor.data() ||
                        (byte(l.valor, medio) == byte(valor, medio) && byte(l.valor, ultimo) == byte(valor, ultimo) &&
                         std::memcmp(l.valor.data(), valor.data(), valor.size()) == 0));
    if (!mismo) l = Leido{valor, rasgos_de(valor)};
    const Rasgos& r = l.rasgos;
    // The rest of the line is read only when a legal form opening it would decide.
    return (r.basta_una_forma && (r.forma_al_final || forma_al_principio_de_lo_que_sigue(texto, t.fin))) || r.decide_sola;
  };
  for (Tramo& t : tramos) {
    if (t.categoria != categoria::kPersona || !tramo_en_el_texto(texto, t) || t.inicio == t.fin) continue;
    if (t.fin > UINT32_MAX) {
      if (decidir(t)) t.categoria = categoria::kOrganizacion;
      continue;
    }
    const uint64_t h = t.inicio * 0x9E3779B97F4A7C15ULL ^ t.fin * 0xC2B2AE3D27D4EB4FULL;
    size_t j = static_cast<size_t>(h ^ (h >> 29)) & mascara;
    while (lugares[j].hay && !(lugares[j].inicio == t.inicio && lugares[j].fin == t.fin)) j = (j + 1) & mascara;
    PorLugar& lugar = lugares[j];
    if (!lugar.hay) lugar = {static_cast<uint32_t>(t.inicio), static_cast<uint32_t>(t.fin), true, decidir(t)};
    if (lugar.empresa) t.categoria = categoria::kOrganizacion;
  }
}

void sufijos_juridicos_tras_nombres(std::string_view texto, std::vector<Tramo>& tramos) {
  // The bounds before any change, indexed at the first suffix found: no span changes
  // before one is found.
  RangosConMaximos copia;
  bool con_copia = false;
  constexpr std::string_view kSufijos[] = {"AG", "GmbH", "S\xC3\xA0rl", "SARL", "SA"};
  for (Tramo& t : tramos) {
    if ((t.categoria != categoria::kPersona && t.categoria != categoria::kOrganizacion) || !tramo_en_el_texto(texto, t))
      continue;
    const uint64_t e = t.fin;
    if (e + 3 > texto.size() || texto[e] != ' ') continue;
    // Every suffix opens with A, G or S: most spans are followed by a word that opens with
    // another byte, and take none without a comparison.
    if (const char primera = texto[e + 1]; primera != 'A' && primera != 'G' && primera != 'S') continue;
    std::string_view sufijo;
    for (const std::string_view s : kSufijos) {
      if (texto.substr(e + 1, s.size()) != s) continue;
      const size_t tras = e + 1 + s.size();
      size_t sig = tras;
      if (tras < texto.size() && es_letra_o_cifra(leer_caracter(texto, tras, &sig))) continue;
      sufijo = s;
      break;
    }
    if (sufijo.empty()) continue;
    const uint64_t n = e + 1 + sufijo.size();
    if (sufijo == "SA") {
      const std::string_view resto = sin_blancos_iniciales(texto.substr(n));
      if (!resto.empty() && es_cifra_ascii(static_cast<unsigned char>(resto.front()))) continue;
    }
    if (!con_copia) {
      for (const Tramo& o : tramos) copia.anadir(o.inicio, o.fin);
      copia.preparar();
      con_copia = true;
    }
    if (copia.solapa(e, n)) continue;
    t.fin = n;
    t.categoria = categoria::kOrganizacion;
  }
}

namespace {

bool es_palabra_capitalizada_de_empresa(std::string_view w) {
  // Only a word that opens with "l" may open with an elided article, and is compared for it.
  if (!w.empty() && w[0] == 'l') {
    if (w.starts_with("l'")) w.remove_prefix(2);
    if (w.starts_with("l\xE2\x80\x99")) w.remove_prefix(4);
  }
  if (w.empty() || !empieza_en_mayuscula(w)) return false;
  // Two letters are enough: the word is read no further than its second.
  size_t letras = 0;
  for (size_t i = 0, s = 0; i < w.size() && letras < 2; i = s) letras += es_letra(leer_caracter(w, i, &s));
  return letras >= 2;
}

constexpr std::string_view kConectoresDeEmpresa[] = {"&", "de", "du", "et", "des"};

// Asked of a word in small letters before a company's name: its length turns most away
// before any byte is compared.
bool es_conector_de_empresa(std::string_view w) noexcept {
  if (w.size() > 3) return false;
  for (const std::string_view c : kConectoresDeEmpresa)
    if (mismos_bytes(c, w)) return true;
  return false;
}

}  // namespace

namespace {

// New ranges that never overlap each other, by start: whether one overlaps a stretch is one
// bisection.
class RangosNuevos {
 public:
  bool solapa(uint64_t inicio, uint64_t fin) const {
    auto it = por_inicio_.lower_bound(fin);
    return it != por_inicio_.begin() && std::prev(it)->second > inicio;
  }
  void anadir(uint64_t inicio, uint64_t fin) { por_inicio_[inicio] = fin; }

 private:
  std::map<uint64_t, uint64_t> por_inicio_;
};

// The phrases of a veiled list, unveiled for one call and wiped when it ends.
class FrasesDesveladas {
 public:
  explicit FrasesDesveladas(const ListaVelada& lista) {
    alguna_entrada_velada(lista, [&](std::string_view e) {
      frases_.emplace_back(e);
      return false;
    });
    for (const std::string& f : frases_) vistas_.push_back(f);
  }
  ~FrasesDesveladas() {
    for (std::string& f : frases_) std::fill(f.begin(), f.end(), '\0');
  }
  FrasesDesveladas(const FrasesDesveladas&) = delete;
  FrasesDesveladas& operator=(const FrasesDesveladas&) = delete;
  std::span<const std::string_view> vistas() const { return vistas_; }

 private:
  std::vector<std::string> frases_;
  std::vector<std::string_view> vistas_;
};

// The values of the person spans, each kept once in an open-addressed table by a hash that a
// run of words extends byte by byte, with whether a company name or a run of its words is it.
class ValoresDePersona {
 public:
  static constexpr uint64_t kInicio = 0xcbf29ce484222325ULL;
  static uint64_t seguir(uint64_t huella, char c) {
    return (huella ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  }
  static uint64_t huella_de(std::string_view v) {
    uint64_t h = kInicio;
    for (const char c : v) h = seguir(h, c);
    return h;
  }

  explicit ValoresDePersona(std::span<const std::string_view> valores) {
    size_t cabida = 16;
    while (cabida < 2 * valores.size()) cabida *= 2;
    casillas_.assign(cabida, 0);
    de_cada_valor_.reserve(valores.size());
    for (size_t n = 0; n < valores.size(); ++n) {
      const std::string_view v = valores[n];
      // A value as the one before it, as a name said on every line is, is that one again.
      if (n > 0 && mismos_bytes(v, valores[n - 1])) {
        de_cada_valor_.push_back(de_cada_valor_.back());
        continue;
      }
      if (!v.empty()) primeros_[static_cast<unsigned char>(v[0])] = true;
      const uint64_t h = huella_de(v);
      mas_largo_ = std::max(mas_largo_, v.size());
      size_t c = h & (cabida - 1);
      for (; casillas_[c] != 0; c = (c + 1) & (cabida - 1)) {
        const Distinto& d = distintos_[casillas_[c] - 1];
        if (d.huella == h && d.valor == v) break;
      }
      if (casillas_[c] == 0) {
        distintos_.push_back({h, v, false});
        casillas_[c] = static_cast<uint32_t>(distintos_.size());
      }
      de_cada_valor_.push_back(casillas_[c] - 1);
    }
  }
  size_t mas_largo() const { return mas_largo_; }
  // Whether some value that is not empty opens with this byte.
  bool empieza_alguno_por(char c) const { return primeros_[static_cast<unsigned char>(c)]; }
  // Whether some value has this hash and this length.
  bool quizas(uint64_t huella, size_t largo) const {
    for (size_t c = huella & (casillas_.size() - 1); casillas_[c] != 0; c = (c + 1) & (casillas_.size() - 1)) {
      const Distinto& d = distintos_[casillas_[c] - 1];
      if (d.huella == huella && d.valor.size() == largo) return true;
    }
    return false;
  }
  void marcar(uint64_t huella, std::string_view v) {
    for (size_t c = huella & (casillas_.size() - 1); casillas_[c] != 0; c = (c + 1) & (casillas_.size() - 1)) {
      Distinto& d = distintos_[casillas_[c] - 1];
      if (d.huella == huella && d.valor == v) {
        d.marcado = true;
        return;
      }
    }
  }
  // Whether the n-th value handed in was marked.
  bool marcado(size_t n) const { return distintos_[de_cada_valor_[n]].marcado; }

 private:
  struct Distinto {
    uint64_t huella;
    std::string_view valor;
    bool marcado;
  };
  std::vector<uint32_t> casillas_;
  std::vector<Distinto> distintos_;
  std::vector<uint32_t> de_cada_valor_;
  size_t mas_largo_ = 0;
  std::array<bool, 256> primeros_{};
};

}  // namespace

namespace {

// The names sorted in the order of their bytes, each kept once. Most names differ in their
// first eight bytes, read once each as one number whose first byte is the highest: two names
// are compared by those numbers, and in full only when they are equal, which orders them as
// their bytes do. The names are views into `fondo`.
void ordenar_sin_copias(std::vector<std::string_view>& nombres, std::string_view fondo) {
  struct ConPrimeros {
    uint64_t primeros;
    std::string_view nombre;
  };
  std::vector<ConPrimeros> con_primeros;
  con_primeros.reserve(nombres.size());
  const char* fin = fondo.data() + fondo.size();
  for (const std::string_view n : nombres) {
    uint64_t primeros = primeros_ocho_bytes(n, fin);
    if constexpr (std::endian::native == std::endian::little) primeros = __builtin_bswap64(primeros);
    con_primeros.push_back({primeros, n});
  }
  std::sort(con_primeros.begin(), con_primeros.end(), [](const ConPrimeros& a, const ConPrimeros& b) {
    return a.primeros != b.primeros ? a.primeros < b.primeros : a.nombre < b.nombre;
  });
  nombres.clear();
  for (const ConPrimeros& c : con_primeros)
    if (nombres.empty() || c.nombre != nombres.back()) nombres.push_back(c.nombre);
}

// The occurrences of the names, each name's in the text's order, among which are all those
// that no span lies over; the names are left sorted, each once, as `ordenar_sin_copias`
// leaves them, but for those that could be found at no such place. A name found over a span, or over a name put down before, is
// refused for the overlap, and at such a place most names are found, where each was read:
// most names are looked for in a copy of the lower-case text with those bytes blanked, whose
// sweep skips them and finds no occurrence there. A name whose occurrences may overlap is
// looked for in the text as it is, since an occurrence over a span may hide a later one.
std::vector<LiteralHallado> apariciones_fuera_de_lo_cubierto(std::string_view minusculas,
                                                             std::vector<std::string_view>& nombres,
                                                             const RangosConMaximos& existentes,
                                                             std::span<const Tramo> nuevos, bool ascii) {
  const auto buscar = [&](std::string_view en, std::span<const std::string_view> patrones) {
    return ascii ? buscar_literales_en_orden_tras_comienzo(en, patrones) : buscar_literales_en_orden(en, patrones);
  };
  if (nombres.empty()) return {};
  constexpr char kTapado = '\0';
  // The stretches between the covered ones, where alone a name is found.
  std::vector<RangoDeBytes> huecos;
  uint64_t tras_el_ultimo = 0, en_huecos = 0, hueco_mas_largo = 0;
  const auto hueco_hasta = [&](uint64_t inicio) {
    inicio = std::min<uint64_t>(inicio, minusculas.size());
    if (tras_el_ultimo >= inicio) return;
    huecos.push_back({tras_el_ultimo, inicio});
    en_huecos += inicio - tras_el_ultimo;
    hueco_mas_largo = std::max(hueco_mas_largo, inicio - tras_el_ultimo);
  };
  existentes.recorrer_lo_cubierto([&](uint64_t inicio, uint64_t fin) {
    hueco_hasta(inicio);
    tras_el_ultimo = fin;
  });
  hueco_hasta(minusculas.size());
  // Each name the sweep looks for costs it about as much as reading tens of bytes: where the
  // names are many for the stretches, the pairs of bytes those hold are marked first, and a
  // name with a pair that none holds, or longer than every stretch, is not looked for. Its
  // occurrences would all be refused, and leaving it out changes no other name's: the
  // search finds each name's occurrences on its own, and the places it reads more of for a
  // name whose occurrences may hide one that starts a word are read for that name's sake.
  constexpr uint64_t kBytesPorNombre = 64;
  // A pair is read as the two bytes' one 16-bit number, the same whichever way round.
  const auto par_en = [](const char* p) {
    uint16_t par;
    std::memcpy(&par, p, 2);
    return par;
  };
  std::vector<uint8_t> pares;
  if (nombres.size() * kBytesPorNombre >= en_huecos) {
    pares.assign(size_t{1} << 16, 0);
    for (const RangoDeBytes& h : huecos)
      for (const char *p = minusculas.data() + h.inicio, *ultimo = minusculas.data() + h.fin - 1; p < ultimo; ++p)
        pares[par_en(p)] = 1;
  }
  const auto cabe_en_un_hueco = [&](std::string_view n) {
    if (n.size() > hueco_mas_largo) return false;
    for (size_t i = 1; i < n.size() && !pares.empty(); ++i)
      if (pares[par_en(n.data() + i - 1)] == 0) return false;
    return true;
  };
  // Only the names left are sorted.
  std::erase_if(nombres, [&](std::string_view n) { return !cabe_en_un_hueco(n); });
  ordenar_sin_copias(nombres, minusculas);
  std::vector<std::string_view> en_lo_tapado, en_el_texto;
  std::vector<uint32_t> de_lo_tapado, del_texto;
  for (size_t k = 0; k < nombres.size(); ++k) {
    const std::string_view n = nombres[k];
    if (se_solapa_consigo(n) || n.find(kTapado) != std::string_view::npos) {
      en_el_texto.push_back(n);
      del_texto.push_back(static_cast<uint32_t>(k));
    } else {
      en_lo_tapado.push_back(n);
      de_lo_tapado.push_back(static_cast<uint32_t>(k));
    }
  }
  std::vector<LiteralHallado> hallados;
  if (!en_el_texto.empty()) {
    hallados = buscar(minusculas, en_el_texto);
    for (LiteralHallado& h : hallados) h.patron = del_texto[h.patron];
  }
  if (en_lo_tapado.empty()) return hallados;
  std::string tapado(minusculas);
  const auto tapar = [&](uint64_t inicio, uint64_t fin) {
    fin = std::min<uint64_t>(fin, tapado.size());
    if (inicio < fin) std::memset(tapado.data() + inicio, kTapado, fin - inicio);
  };
  existentes.recorrer_lo_cubierto(tapar);
  for (const Tramo& t : nuevos) tapar(t.inicio, t.fin);
  for (const LiteralHallado& h : buscar(tapado, en_lo_tapado)) hallados.push_back({de_lo_tapado[h.patron], h.inicio});
  return hallados;
}

// A person span that is one of the names, or as many of its words as the span has, becomes
// a company. Out of line, as the caller's own loops read every phrase found.
[[gnu::noinline]] void personas_que_son_los_nombres(std::string_view texto, std::string_view minusculas,
                                                    std::span<const std::string_view> nombres,
                                                    std::vector<Tramo>& tramos) {
  // The spans' values are hashed once, and each name hashes its runs of words on to the longest
  // value, so the names and the spans are not compared pair by pair.
  std::vector<std::string_view> de_personas;
  for (const Tramo& t : tramos)
    if (t.categoria == categoria::kPersona && tramo_en_el_texto(texto, t))
      de_personas.push_back(minusculas.substr(t.inicio, t.fin - t.inicio));
  ValoresDePersona valores(de_personas);
  std::string junto;
  std::vector<std::string_view> w;
  // A name marks the same values however often it was read, in any order: only a name read
  // again right after itself is passed over.
  for (size_t n = 0; n < nombres.size() && !de_personas.empty(); ++n) {
    const std::string_view nombre = nombres[n];
    if (n > 0 && mismos_bytes(nombre, nombres[n - 1])) continue;
    if (nombre.size() <= valores.mas_largo()) valores.marcar(ValoresDePersona::huella_de(nombre), nombre);
    // A run is a value only if it opens with a byte some value opens with: a name none of
    // whose words does is not split.
    bool alguna = false;
    for (size_t i = 0; i < nombre.size() && !alguna; ++i)
      alguna = (i == 0 || es_blanco_del_cierre(nombre[i - 1])) && !es_blanco_del_cierre(nombre[i]) &&
               valores.empieza_alguno_por(nombre[i]);
    if (!alguna) continue;
    palabras_entre_blancos(nombre, w);
    for (size_t k = 0; k < w.size(); ++k) {
      if (!valores.empieza_alguno_por(w[k][0])) continue;
      uint64_t huella = ValoresDePersona::kInicio;
      size_t largo = 0;
      // Whether the run so far stands in the name as it is joined, one space between words.
      bool seguido = true;
      for (size_t j = k; j < w.size(); ++j) {
        if (j > k) {
          huella = ValoresDePersona::seguir(huella, ' ');
          ++largo;
          seguido = seguido && w[j].data() == w[j - 1].data() + w[j - 1].size() + 1 && *(w[j].data() - 1) == ' ';
        }
        for (const char c : w[j]) huella = ValoresDePersona::seguir(huella, c);
        largo += w[j].size();
        if (largo > valores.mas_largo()) break;
        if (!valores.quizas(huella, largo)) continue;
        if (seguido) {
          valores.marcar(huella, std::string_view(w[k].data(), largo));
          continue;
        }
        // The run's words stand apart otherwise in the name: the value is the run joined, and
        // must also stand somewhere in the name as it is.
        junto.assign(w[k]);
        for (size_t m = k + 1; m <= j; ++m) junto.append(" ").append(w[m]);
        if (nombre.find(junto) != std::string_view::npos) valores.marcar(huella, junto);
      }
    }
  }
  size_t siguiente = 0;
  for (Tramo& t : tramos)
    if (t.categoria == categoria::kPersona && tramo_en_el_texto(texto, t) && valores.marcado(siguiente++))
      t.categoria = categoria::kOrganizacion;
}

}  // namespace

void frases_de_empresa(std::string_view texto, std::string_view minusculas, std::vector<Tramo>& tramos,
                       const std::function<bool(std::string_view)>& puede_estar) {
  if (minusculas.size() != texto.size()) return;
  const FrasesDesveladas frases(datos::frases_de_empresa);
  // The phrases the caller knows absent have no occurrence, and the others keep their order:
  // looking for those alone finds the same occurrences, met in the same order.
  std::vector<std::string_view> buscadas;
  buscadas.reserve(frases.vistas().size());
  for (const std::string_view f : frases.vistas())
    if (!puede_estar || puede_estar(f)) buscadas.push_back(f);
  const std::vector<std::vector<uint64_t>> apariciones = buscar_literales_en_texto(minusculas, buscadas);
  size_t halladas = 0;
  for (const std::vector<uint64_t>& a : apariciones) halladas += a.size();
  if (halladas == 0) return;

  // The person and organisation spans by end, and every span for the overlap tests.
  // Both lists are made at their size at once rather than grown span by span.
  std::vector<std::pair<uint64_t, size_t>> por_fin;
  por_fin.reserve(static_cast<size_t>(std::count_if(tramos.begin(), tramos.end(), [](const Tramo& t) {
    return t.categoria == categoria::kPersona || t.categoria == categoria::kOrganizacion;
  })));
  RangosConMaximos existentes;
  existentes.reservar(tramos.size());
  for (size_t i = 0; i < tramos.size(); ++i) {
    existentes.anadir(tramos[i].inicio, tramos[i].fin);
    if (tramos[i].categoria == categoria::kPersona || tramos[i].categoria == categoria::kOrganizacion)
      por_fin.push_back({tramos[i].fin, i});
  }
  existentes.preparar();
  // By end, and spans of one end in the list's order: each pair holds its place in the list,
  // so ordering the pairs whole keeps that order without a stable sort's buffer. By this
  // stage the list is mostly in order of start with its spans apart, so the pairs mostly
  // come in order of end already: one look tells, and only pairs out of order are sorted.
  if (!std::is_sorted(por_fin.begin(), por_fin.end())) std::sort(por_fin.begin(), por_fin.end());

  // Each phrase found gives at most one name and one new span: both lists are made at that
  // size at once rather than grown phrase by phrase.
  // The names are views into the lower-case text, which outlives them: sorted and compared
  // as they stand, never copied.
  std::vector<std::string_view> nombres;
  nombres.reserve(halladas);
  std::vector<Tramo> nuevos;
  nuevos.reserve(halladas);
  RangosNuevos puestos;
  for (size_t f = 0; f < apariciones.size(); ++f) {
    for (const uint64_t q : apariciones[f]) {
      size_t x = q;
      while (x > 0 && (texto[x - 1] == ',' || texto[x - 1] == ' ')) --x;
      auto e = std::lower_bound(por_fin.begin(), por_fin.end(), x, [](const auto& a, uint64_t v) { return a.first < v; });
      if (e != por_fin.end() && e->first == x && tramos[e->second].inicio < x) {
        Tramo& t = tramos[e->second];
        t.categoria = categoria::kOrganizacion;
        nombres.push_back(minusculas.substr(t.inicio, t.fin - t.inicio));
        continue;
      }
      // The words before X are read one by one from X back, and no further than the walk
      // goes: splitting the whole line before every phrase would cost the square of a long
      // line's length.
      size_t contadas = 0, primera = std::string_view::npos;
      for (size_t p = x;;) {
        while (p > 0 && es_blanco_del_cierre(texto[p - 1]) && texto[p - 1] != '\n') --p;
        if (p == 0 || texto[p - 1] == '\n') break;
        const size_t fin_de_palabra = p;
        while (p > 0 && !es_blanco_del_cierre(texto[p - 1])) --p;
        const std::string_view w = texto.substr(p, fin_de_palabra - p);
        // Mend: a word closed by ':' is the label of the line ("Entity: Acme Foods plc"),
        // never a word of the name; it ends the walk.
        if (w.back() == ':') break;
        if (es_palabra_capitalizada_de_empresa(w)) {
          // The name keeps its last word whatever is cut from its front: where a span lies
          // over that word already, the name would be refused for the overlap, and the words
          // before it are not read.
          if (contadas == 0 && (existentes.solapa(p, fin_de_palabra) || puestos.solapa(p, fin_de_palabra))) break;
          ++contadas;
          primera = p;
          if (contadas == 5) break;
        } else if (contadas > 0 && es_conector_de_empresa(w)) {
          primera = p;
        } else {
          break;
        }
      }
      if (primera == std::string_view::npos) continue;
      uint64_t inicio = primera;
      // A leading article or word is cut from the front.
      const std::string_view candidato = std::string_view(minusculas).substr(inicio, x - inicio);
      const size_t espacio = candidato.find(' ');
      if (espacio != std::string_view::npos &&
          buscar_en_lista_velada(datos::palabras_que_abren_nombre_de_empresa, candidato.substr(0, espacio)))
        inicio += espacio + 1;
      if (inicio >= x) continue;
      if (contadas < 2 && !dos_palabras_o_mas(texto.substr(inicio, x - inicio))) continue;
      if (existentes.solapa(inicio, x) || puestos.solapa(inicio, x)) continue;
      nuevos.push_back({inicio, x, categoria::kOrganizacion, 1, 0});
      puestos.anadir(inicio, x);
      nombres.push_back(minusculas.substr(inicio, x - inicio));
    }
  }
  if (nombres.empty()) return;
  personas_que_son_los_nombres(texto, minusculas, nombres, tramos);
  // The names of two words or more wherever else they stand alone.
  std::vector<std::string_view> largos;
  for (const std::string_view nombre : nombres)
    if (dos_palabras_o_mas(nombre)) largos.push_back(nombre);
  // Their places name by name, each name's in the text's order: the occurrences in one list,
  // dealt out by name into one array rather than a list of its own for each name.
  // Only a place where no letter or digit stands before counts. Of an ASCII text, the lower-case
  // copy holds the same characters at the same bytes, and tells those places as the text does.
  const bool ascii = !largos.empty() && es_ascii_puro(texto);
  const std::vector<LiteralHallado> en_orden = apariciones_fuera_de_lo_cubierto(minusculas, largos, existentes, nuevos, ascii);
  std::vector<size_t> desde(largos.size() + 1, 0);
  for (const LiteralHallado& h : en_orden) ++desde[h.patron + 1];
  for (size_t k = 0; k < largos.size(); ++k) desde[k + 1] += desde[k];
  std::vector<uint64_t> otras(en_orden.size());
  {
    std::vector<size_t> sitio(desde.begin(), desde.end() - 1);
    for (const LiteralHallado& h : en_orden) otras[sitio[h.patron]++] = h.inicio;
  }
  for (size_t k = 0; k < largos.size(); ++k) {
    for (size_t j = desde[k]; j < desde[k + 1]; ++j) {
      const uint64_t q = otras[j];
      const size_t fin = q + largos[k].size();
      size_t s = 0;
      if (q > 0 && es_letra_o_cifra(leer_caracter_anterior(texto, q, &s))) continue;
      if (fin < texto.size() && es_letra_o_cifra(leer_caracter(texto, fin, &s))) continue;
      if (existentes.solapa(q, fin) || puestos.solapa(q, fin)) continue;
      nuevos.push_back({q, fin, categoria::kOrganizacion, 1, 0});
      puestos.anadir(q, fin);
    }
  }
  tramos.insert(tramos.end(), nuevos.begin(), nuevos.end());
}

void nombres_tras_empresa_y_coma(std::string_view texto, std::vector<Tramo>& tramos) {
  std::vector<Tramo> nuevos;
  // Built at the first company followed by ", ": the line feeds (a line's start is a
  // bisection, not a search back), the longest opening phrase (only that much of the line's
  // start is folded), and the spans by start for the overlap test.
  std::optional<SaltosDeLinea> saltos;
  size_t apertura_mas_larga = 0;
  RangosConMaximos existentes;
  RangosNuevos puestos;
  for (const Tramo& t : tramos) {
    if (t.categoria != categoria::kOrganizacion || !tramo_en_el_texto(texto, t)) continue;
    if (texto.substr(t.fin, 2) != ", ") continue;
    if (!saltos) {
      saltos.emplace(texto);
      alguna_entrada_velada(datos::aperturas_ante_empresa_y_persona, [&](std::string_view e) {
        apertura_mas_larga = std::max(apertura_mas_larga, e.size());
        return false;
      });
      for (const Tramo& o : tramos) existentes.anadir(o.inicio, o.fin);
      existentes.preparar();
    }
    const size_t linea = saltos->inicio(t.inicio);
    // Folding goes character by character, so the fold of the line's first characters is
    // the start of the fold of the whole stretch: a character past the longest phrase is
    // all the test below can read.
    const std::string_view linea_antes = texto.substr(linea, t.inicio - linea);
    std::string antes;
    for (size_t pos = 0, sig; pos < linea_antes.size() && antes.size() <= apertura_mas_larga + 4; pos = sig)
      anadir_utf8(antes, plegar_caracter(leer_caracter(linea_antes, pos, &sig)));
    for (char& c : antes) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool abre = alguna_entrada_velada(datos::aperturas_ante_empresa_y_persona, [&](std::string_view e) {
      if (!antes.starts_with(e)) return false;
      if (antes.size() == e.size()) return true;
      size_t s = 0;
      return !es_letra_o_cifra(leer_caracter(antes, e.size(), &s));
    });
    if (!abre) continue;
    const uint64_t g = t.fin + 2;
    const size_t fin_de_linea = saltos->salto_siguiente(g);
    const size_t c = texto.substr(0, fin_de_linea).find(',', g);
    if (c == std::string_view::npos) continue;
    std::vector<std::string_view> piezas;
    const std::string_view segmento = texto.substr(g, c - g);
    for (size_t i = 0; i <= segmento.size();) {
      const size_t fin = std::min(segmento.find(' ', i), segmento.size());
      piezas.push_back(segmento.substr(i, fin - i));
      i = fin + 1;
    }
    if (piezas.size() < 2 || piezas.size() > 4) continue;
    bool vale = es_palabra_de_nombre_propio(piezas[0]);
    for (const std::string_view w : piezas) {
      if (!vale) break;
      size_t caracteres = 0;
      for (size_t i = 0, s = 0; i < w.size() && vale; i = s, ++caracteres) {
        const char32_t ch = leer_caracter(w, i, &s);
        vale = i == 0 ? es_mayuscula_del_cierre(ch) : (es_letra(ch) || ch == U'-');
      }
      vale = vale && caracteres >= 2;
    }
    if (!vale) continue;
    std::string_view a = primera_palabra(texto, c + 1, fin_de_linea);
    if (a.empty()) continue;
    while (!a.empty() && !es_letra_o_cifra(static_cast<unsigned char>(a.front())) && static_cast<unsigned char>(a.front()) < 0x80) a.remove_prefix(1);
    while (!a.empty() && !es_letra_o_cifra(static_cast<unsigned char>(a.back())) && static_cast<unsigned char>(a.back()) < 0x80) a.remove_suffix(1);
    std::string accion = plegar_texto_simple(a);
    for (char& ch : accion) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (accion.empty() || !buscar_en_lista_velada(datos::palabras_de_actuacion, accion)) continue;
    // Two segments never overlap: each ends at the first comma after its start, and the
    // next one starts after a comma of its own.
    if (existentes.solapa(g, c) || puestos.solapa(g, c)) continue;
    nuevos.push_back({g, c, categoria::kPersona, 1, 0});
    puestos.anadir(g, c);
  }
  tramos.insert(tramos.end(), nuevos.begin(), nuevos.end());
}

}  // namespace motor
