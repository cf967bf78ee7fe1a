// Surname, comma, given name: lists, registers and bibliographies write people that way.
// Pairs the rules found as two adjacent person spans are covered where the text repeats
// them; names found in the usual order are covered where the text writes them inverted.

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "motor/comun/utf8.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_de_reutilizacion.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/reglas/transversales/busqueda_de_literales.h"
#include "motor/reglas/transversales/nombres/etapas_del_repaso.h"
#include "motor/reglas/transversales/nombres/pruebas_del_repaso.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr size_t kPiezasAlMenos = 2;
constexpr size_t kPiezasComoMucho = 4;




// Step 1: a pair of adjacent person spans "A, B" found again elsewhere.
void parejas_repetidas(std::string_view texto, std::vector<Tramo>& tramos, LecturaDelTexto* lectura) {
  // A pair needs a person followed by a comma and a space, and a person right after them:
  // without one of each, the persons are neither listed nor sorted.
  bool con_coma = false, tras_coma = false;
  size_t cuantas = 0;
  for (const Tramo& t : tramos)
    if (t.categoria == categoria::kPersona) {
      ++cuantas;
      con_coma = con_coma || (t.fin + 2 <= texto.size() && texto[t.fin] == ',' && texto[t.fin + 1] == ' ');
      tras_coma = tras_coma ||
                  (t.inicio >= 2 && t.inicio <= texto.size() && texto[t.inicio - 2] == ',' && texto[t.inicio - 1] == ' ');
    }
  if (cuantas < 2 || !con_coma || !tras_coma) return;
  // A pair's first span ends before a comma and a space, and its second one starts right after
  // them. Only those spans are sorted: most persons of a list written with commas are neither,
  // and a text that repeats one name between commas pairs none of them.
  std::vector<uint64_t> inicios(texto.size() / 64 + 1, 0), tras_las_primeras(texto.size() / 64 + 1, 0);
  const auto marcar = [](std::vector<uint64_t>& bits, uint64_t p) { bits[p / 64] |= uint64_t{1} << (p % 64); };
  const auto marcado = [](const std::vector<uint64_t>& bits, uint64_t p) { return ((bits[p / 64] >> (p % 64)) & 1) != 0; };
  for (const Tramo& t : tramos)
    if (t.categoria == categoria::kPersona && t.inicio <= texto.size()) marcar(inicios, t.inicio);
  std::vector<RangoDeBytes> primeras, segundas;
  for (const Tramo& t : tramos)
    if (t.categoria == categoria::kPersona && t.fin + 2 <= texto.size() && texto[t.fin] == ',' && texto[t.fin + 1] == ' ' &&
        marcado(inicios, t.fin + 2)) {
      primeras.push_back({t.inicio, t.fin});
      marcar(tras_las_primeras, t.fin + 2);
    }
  if (primeras.empty()) return;
  for (const Tramo& t : tramos)
    if (t.categoria == categoria::kPersona && t.inicio <= texto.size() && marcado(tras_las_primeras, t.inicio))
      segundas.push_back({t.inicio, t.fin});
  const auto antes = [](const RangoDeBytes& a, const RangoDeBytes& b) {
    return a.inicio != b.inicio ? a.inicio < b.inicio : a.fin < b.fin;
  };
  // The spans mostly come in order already: a check is one walk, a sort is many.
  for (std::vector<RangoDeBytes>* v : {&primeras, &segundas})
    if (!std::is_sorted(v->begin(), v->end(), antes)) std::sort(v->begin(), v->end(), antes);
  std::vector<std::pair<std::string_view, std::string_view>> parejas;
  // A pair met already is told by its two texts, the first one's length before them, so the
  // pairs are not walked for each new one.
  auto vistas = nuevo_conjunto<std::string>(claves_frescas());
  std::string clave;
  for (const RangoDeBytes& a : primeras) {
    auto b = std::lower_bound(segundas.begin(), segundas.end(), a.fin + 2,
                              [](const RangoDeBytes& r, uint64_t x) { return r.inicio < x; });
    for (; b != segundas.end() && b->inicio == a.fin + 2; ++b) {
      if (tramo_del_texto(texto, a.fin, b->inicio) != ", ") continue;
      const std::string_view tb = tramo_del_texto(texto, b->inicio, b->fin);
      if (tb.find('\n') != std::string_view::npos) continue;
      const std::pair<std::string_view, std::string_view> par{tramo_del_texto(texto, a.inicio, a.fin), tb};
      clave.assign(std::to_string(par.first.size()));
      clave.push_back(':');
      clave.append(par.first);
      clave.append(par.second);
      if (vistas.insert(clave).second) parejas.push_back(par);
    }
  }
  if (parejas.empty()) return;
  std::vector<std::string> agujas;
  for (const auto& [a, b] : parejas) agujas.push_back(std::string(a) + ", " + std::string(b));
  std::vector<std::string_view> patrones(agujas.begin(), agujas.end());
  const auto ocurrencias = LecturaDelTexto::ocurrencias_en(lectura, LecturaDelTexto::kParejasConComa, texto, patrones);
  std::optional<MascaraDeCubiertos> propia;
  MascaraDeCubiertos* mascara = nullptr;
  const auto anadir_si_libre = [&](uint64_t a, uint64_t b) {
    if (mascara == nullptr)
      mascara = lectura != nullptr ? &lectura->mascara(tramos) : &propia.emplace(mascara_de_cubiertos(texto.size(), tramos));
    if (toca_lo_cubierto(*mascara, a, b)) return;
    tramos.push_back(Tramo{a, b, categoria::kPersona, 1, 0});
    mascara->cubrir(a, b);
  };
  for (size_t i = 0; i < parejas.size(); ++i) {
    const size_t largo_a = parejas[i].first.size();
    for (const uint64_t p : ocurrencias[i]) {
      const uint64_t fin = p + patrones[i].size();
      if (!en_limites_de_palabra(texto, p, fin)) continue;
      const uint64_t fin_a = p + largo_a, inicio_b = fin_a + 2;
      anadir_si_libre(p, fin_a);
      anadir_si_libre(inicio_b, fin);
    }
  }
}

struct Registro {
  const std::vector<std::string>* piezas;  // folded, in reading order
  uint8_t confianza;
};

bool letras_plegadas(std::string_view p) {
  size_t n = 0;
  for (size_t pos = 0, sig; pos < p.size(); pos = sig) {
    if (!es_letra(leer_caracter(p, pos, &sig))) return false;
    ++n;
  }
  return n >= 2;
}

// Whether the text holds a byte past ASCII, a comma or a white space. Names are read eight
// bytes at a time: a word with none of the three, bytes below 0x21 and commas among them, is
// passed at once, and only a word with one is read byte by byte.
bool tiene_corte(std::string_view v) noexcept {
  const auto corta = [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || b == ',' || es_espacio(b);
  };
  constexpr uint64_t kUnos = 0x0101010101010101ull, kAltos = 0x8080808080808080ull;
  size_t i = 0;
  for (; i + 8 <= v.size(); i += 8) {
    uint64_t x;
    std::memcpy(&x, v.data() + i, sizeof x);
    if ((x & kAltos) != 0) return true;
    const uint64_t y = x ^ (kUnos * ',');
    if ((((x - kUnos * 0x21) & ~x) | ((y - kUnos) & ~y)) & kAltos) {
      for (size_t k = i; k < i + 8; ++k)
        if (corta(v[k])) return true;
    }
  }
  for (; i < v.size(); ++i)
    if (corta(v[i])) return true;
  return false;
}

using RegistrosDelTexto = LecturaDelTexto::RegistrosDelTexto;

// The pieces of a name text's record, numbered among the memo's by their joined form, or
// kNinguno when the text makes none.
uint32_t registro_del_nombre(std::string_view valor, RegistrosDelTexto& m, std::string& clave) {
  std::vector<std::string_view> piezas = piezas_limpias_con_comas(valor);
  size_t primera = 0;
  // Once fewer pieces than a record needs are left, no title skipped could make one: the
  // title test, dear for a word that is none, stops there.
  while (piezas.size() - primera >= kPiezasAlMenos && es_tratamiento(piezas[primera])) ++primera;
  const size_t n = piezas.size() - primera;
  if (n < kPiezasAlMenos || n > kPiezasComoMucho) return RegistrosDelTexto::kNinguno;
  std::vector<std::string> plegadas;
  for (size_t k = primera; k < piezas.size(); ++k) {
    plegadas.push_back(plegar_por_caracteres(piezas[k]));
    if (!letras_plegadas(plegadas.back())) return RegistrosDelTexto::kNinguno;
  }
  // The records are told by their folded pieces joined with a byte no piece (letters only) holds.
  clave.clear();
  for (const std::string& pieza : plegadas) {
    clave.append(pieza);
    clave.push_back('\x01');
  }
  if (const std::optional<uint32_t> k = m.claves.numero(clave)) return *k;
  m.piezas.push_back(std::move(plegadas));
  return m.claves.numerar(m.juntas.emplace_back(clave)).first;
}

// The records point into the memo: the reading's, or `propios`, which the caller keeps while
// it reads them.
std::vector<Registro> registros(std::string_view texto, std::span<const Tramo> tramos, const ConteoDeRangos& conteo,
                                LecturaDelTexto* lectura, std::optional<RegistrosDelTexto>& propios) {
  std::vector<Registro> r;
  // A record is made of its span's text alone and the first one of some pieces stays: a text
  // met again can add nothing, and most names are met many times. Each text is read once by
  // its number: of this very text, the reading's, which keeps what the text gives for the next
  // post-pass over it; else the texts read here, where the first few are compared in line.
  const bool de_la_lectura =
      lectura != nullptr && lectura->texto().data() == texto.data() && lectura->texto().size() == texto.size();
  std::optional<RegistrosDelTexto>& m = de_la_lectura ? lectura->registros_del_texto() : propios;
  if (!m) m.emplace(claves_frescas());
  std::optional<NumerosDeTextos> leidos;
  if (!de_la_lectura) leidos.emplace(claves_frescas());
  std::vector<uint8_t> leido, guardado;  // by name number, and by record
  std::string clave;
  for (const Tramo& t : tramos) {
    if (t.categoria != categoria::kPersona || solo_del_reconocedor(conteo, t.inicio, t.fin)) continue;
    const std::string_view valor = tramo_del_texto(texto, t.inicio, t.fin);
    // An ASCII text with no comma and no space is one piece, never a record: it is not cut,
    // nor kept among the texts read.
    if (!tiene_corte(valor)) continue;
    const uint32_t n = de_la_lectura ? lectura->numero_del_tramo(valor) : leidos->numerar(valor).first;
    if (n >= leido.size()) leido.resize(std::max<size_t>(n + 1, leido.size() + leido.size() / 2), 0);
    if (leido[n] != 0) continue;
    leido[n] = 1;
    if (n >= m->de_cada_nombre.size())
      m->de_cada_nombre.resize(std::max<size_t>(n + 1, m->de_cada_nombre.size() + m->de_cada_nombre.size() / 2),
                               RegistrosDelTexto::kSinLeer);
    if (m->de_cada_nombre[n] == RegistrosDelTexto::kSinLeer) m->de_cada_nombre[n] = registro_del_nombre(valor, *m, clave);
    const uint32_t k = m->de_cada_nombre[n];
    if (k == RegistrosDelTexto::kNinguno) continue;
    if (k >= guardado.size()) guardado.resize(std::max<size_t>(k + 1, m->piezas.size()), 0);
    if (guardado[k] != 0) continue;
    guardado[k] = 1;
    r.push_back(Registro{&m->piezas[k], t.confianza});
  }
  return r;
}

bool es_hueco_de_linea(std::string_view h, bool con_un_salto) {
  size_t saltos = 0;
  for (size_t pos = 0, sig; pos < h.size(); pos = sig) {
    const char32_t c = leer_caracter(h, pos, &sig);
    if (c == U'\n' && con_un_salto) {
      ++saltos;
    } else if (!(c == U' ' || c == U'\t' || c == 0xA0 || (con_un_salto && c == U'\r'))) {
      return false;
    }
  }
  return saltos <= 1;
}

// Words going outwards from the comma, each next word apart from the last by spaces only.
class Lado {
 public:
  Lado(std::string_view texto, RangoDeBytes primera, bool antes) : texto_(texto), antes_(antes), palabras_{primera} {}

  std::optional<RangoDeBytes> palabra(size_t k) {
    while (palabras_.size() <= k) {
      const RangoDeBytes ultima = palabras_.back();
      const std::optional<RangoDeBytes> otra = antes_ ? palabra_antes_de(texto_, ultima.inicio) : palabra_desde(texto_, ultima.fin);
      if (!otra) return std::nullopt;
      const std::string_view hueco =
          antes_ ? tramo_del_texto(texto_, otra->fin, ultima.inicio) : tramo_del_texto(texto_, ultima.fin, otra->inicio);
      if (hueco.empty() || !es_hueco_de_linea(hueco, false)) return std::nullopt;
      palabras_.push_back(*otra);
    }
    return palabras_[k];
  }

 private:
  std::string_view texto_;
  bool antes_;
  std::vector<RangoDeBytes> palabras_;
};

// Whether a span [a, b) is taken already: some span has its very bounds, or a person span
// overlaps it and reaches out of it. The spans are indexed once, at the first question, so
// each match costs bisections, not a walk over every span.
class Tapados {
 public:
  Tapados(std::span<const Tramo> tramos, size_t largo) : tramos_(tramos), exactos_(largo) {}

  bool tapado(uint64_t a, uint64_t b) {
    if (!hecho_) indexar();
    return exactos_.contiene({a, b}) || fin_mayor_antes_de(a) > a || fin_mayor_antes_de(b) > b;
  }

 private:
  void indexar() {
    hecho_ = true;
    exactos_.reservar(tramos_.size());
    for (const Tramo& t : tramos_) {
      exactos_.anadir({t.inicio, t.fin});
      if (t.categoria == categoria::kPersona) personas_.push_back({t.inicio, t.fin});
    }
    std::sort(personas_.begin(), personas_.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    fin_mayor_.resize(personas_.size());
    for (size_t k = 0; k < personas_.size(); ++k)
      fin_mayor_[k] = std::max(personas_[k].second, k > 0 ? fin_mayor_[k - 1] : 0);
  }
  // The greatest end of the person spans that start before p (0 when none does).
  uint64_t fin_mayor_antes_de(uint64_t p) const {
    const size_t n = std::lower_bound(personas_.begin(), personas_.end(), p,
                                      [](const auto& r, uint64_t v) { return r.first < v; }) -
                     personas_.begin();
    return n > 0 ? fin_mayor_[n - 1] : 0;
  }

  std::span<const Tramo> tramos_;
  bool hecho_ = false;
  RangosVistos exactos_;
  std::vector<std::pair<uint64_t, uint64_t>> personas_;
  std::vector<uint64_t> fin_mayor_;
};

void nombres_invertidos(std::string_view texto, std::span<const Tramo> tramos, const std::vector<Registro>& regs,
                        std::vector<Tramo>& finales) {
  Tapados tapados(tramos, texto.size());
  RangosVistos en_finales(texto.size());
  const auto igual = [&](RangoDeBytes w, const std::string& pieza) {
    return igual_plegado(tramo_del_texto(texto, w.inicio, w.fin), pieza);
  };
  // The records by their first piece, which must be the word right after the comma: each
  // comma asks only the records that can match there. The distinct first pieces are views into
  // the records' pieces, in an open set with no node a piece; by a piece's place there, its
  // records.
  PalabrasDistintas primeras(claves_frescas().k0);
  std::vector<std::vector<size_t>> por_la_primera;
  // A word that opens with an ASCII byte folds it to lower case: the comma whose next word
  // opens no record's first piece is passed before the word before it is read.
  bool primeros[256] = {};
  // Likewise a word that ends on an ASCII letter or digit right before the comma ends on that
  // byte folded, which must end some record's last piece.
  bool ultimos[128] = {};
  for (size_t i = 0; i < regs.size(); ++i) {
    const auto [lugar, nueva] = primeras.poner(regs[i].piezas->front());
    if (nueva) por_la_primera.emplace_back();
    por_la_primera[lugar].push_back(i);
    if (!regs[i].piezas->front().empty()) primeros[static_cast<unsigned char>(regs[i].piezas->front()[0])] = true;
    if (const std::string& ultima = regs[i].piezas->back(); !ultima.empty() && static_cast<unsigned char>(ultima.back()) < 0x80)
      ultimos[static_cast<unsigned char>(ultima.back())] = true;
  }
  for (size_t c = texto.find(','); c != std::string_view::npos; c = texto.find(',', c + 1)) {
    if (c > 0) {
      if (const auto a = static_cast<unsigned char>(texto[c - 1]); es_alfanumerico_ascii(a) && !ultimos[plegar_caracter(a)])
        continue;
    }
    // The word after a comma mostly opens on an ASCII letter past its spaces: one that opens no
    // record's first piece is passed before the words around the comma are read.
    size_t q = c + 1;
    while (q < texto.size() && texto[q] == ' ') ++q;
    if (q < texto.size() && es_alfanumerico_ascii(static_cast<unsigned char>(texto[q])) &&
        !primeros[static_cast<unsigned char>(a_minuscula_ascii(texto[q]))])
      continue;
    const std::optional<RangoDeBytes> despues = palabra_desde(texto, c + 1);
    if (!despues) continue;
    const char abre = texto[despues->inicio];
    if (static_cast<unsigned char>(abre) < 0x80 && !primeros[static_cast<unsigned char>(a_minuscula_ascii(abre))]) continue;
    const std::optional<RangoDeBytes> antes = palabra_antes_de(texto, c);
    if (!antes) continue;
    if (!es_hueco_de_linea(tramo_del_texto(texto, antes->fin, c), false) ||
        !es_hueco_de_linea(tramo_del_texto(texto, c + 1, despues->inicio), true))
      continue;
    const uint32_t primera = primeras.lugar(plegar_por_caracteres(tramo_del_texto(texto, despues->inicio, despues->fin)));
    if (primera == PalabrasDistintas::kNinguna) continue;
    // The words on either side are read once some record's last piece is the word before the
    // comma: at most commas that open a first piece, none is.
    std::optional<Lado> izquierda, derecha;
    for (const size_t i : por_la_primera[primera]) {
      const Registro& r = regs[i];
      const std::vector<std::string>& piezas = *r.piezas;
      const size_t n = piezas.size();
      if (!igual(*antes, piezas.back())) continue;
      if (!izquierda) {
        izquierda.emplace(texto, *antes, true);
        derecha.emplace(texto, *despues, false);
      }
      for (size_t k = 1; k < n; ++k) {
        // p(k+1) ... pn before the comma, p1 ... pk after it.
        bool casa = true;
        std::optional<RangoDeBytes> primera, ultima;
        for (size_t j = 0; j < n - k && casa; ++j) {
          const std::optional<RangoDeBytes> w = izquierda->palabra(j);
          casa = w && igual(*w, piezas[n - 1 - j]);
          if (casa) primera = w;
        }
        for (size_t j = 0; j < k && casa; ++j) {
          const std::optional<RangoDeBytes> w = derecha->palabra(j);
          casa = w && igual(*w, piezas[j]);
          if (casa) ultima = w;
        }
        if (!casa) continue;
        const uint64_t a = primera->inicio, b = ultima->fin;
        if (!tapados.tapado(a, b) && en_finales.insertar({a, b}))
          finales.push_back(Tramo{a, b, categoria::kPersona, r.confianza, 0});
      }
    }
  }
}

}  // namespace

std::vector<Tramo> nombres_en_orden_con_coma(std::string_view texto, std::vector<Tramo>& tramos,
                                             const ConjuntoDeRangos& reconocidos, LecturaDelTexto* lectura) {
  parejas_repetidas(texto, tramos, lectura);
  std::vector<Tramo> finales;
  if (texto.find(',') == std::string_view::npos) return finales;
  std::optional<ConteoDeRangos> propio;
  const ConteoDeRangos& conteo = conteo_de_rangos(lectura, tramos, reconocidos, propio);
  std::optional<LecturaDelTexto::RegistrosDelTexto> propios;
  const std::vector<Registro> regs = registros(texto, tramos, conteo, lectura, propios);
  if (!regs.empty()) nombres_invertidos(texto, tramos, regs, finales);
  return finales;
}

}  // namespace motor
