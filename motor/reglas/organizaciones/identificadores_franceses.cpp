#include "motor/reglas/organizaciones/identificadores_franceses.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/organizaciones/contexto_ante_numero.h"
#include "motor/reglas/reconocedores/isin.h"
#include "motor/reglas/reconocedores/piezas_de_codigo.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

using namespace contexto_ante_numero;

constexpr size_t kFichaMaxima = 22;
constexpr size_t kCaracteresMaximos = 20;
constexpr size_t kCandidatosMaximos = 8;
constexpr size_t kVentanaDelIdentificador = 96;
constexpr std::string_view kIdentificadorDeSalud = "1.2.250.1.213.1.4.8";

// One run of joined words read as one number. The candidates of one word are prefixes of
// each other, so they share one buffer of the longest one's characters; a number never
// holds more than 20 of them.
struct NumeroCandidato {
  const char* caracteres_;  // the letters (upper-cased) and digits, hyphens dropped
  const char* cifras_;      // the digits, in order
  uint8_t n_caracteres = 0;
  uint8_t n_cifras = 0;
  size_t ultimo_token = 0;

  std::string_view caracteres() const noexcept { return {caracteres_, n_caracteres}; }
  std::string_view cifras() const noexcept { return {cifras_, n_cifras}; }
};

// Room past the last character for a copy eight bytes at a time.
constexpr size_t kHolgura = 8;

struct Candidatos {
  char caracteres[kCaracteresMaximos + kHolgura];
  char cifras[kCaracteresMaximos + kHolgura];
  NumeroCandidato lista[kCandidatosMaximos];
  size_t cuantos = 0;
  size_t size() const noexcept { return cuantos; }
  bool empty() const noexcept { return cuantos == 0; }
  const NumeroCandidato& operator[](size_t k) const noexcept { return lista[k]; }
  const NumeroCandidato* begin() const noexcept { return lista; }
  const NumeroCandidato* end() const noexcept { return lista + cuantos; }
};

bool solo_cifras(const NumeroCandidato& c) noexcept { return c.n_cifras == c.n_caracteres; }

// A word may join a number when it is ASCII letters and digits, with hyphens only between
// two digits.
bool se_puede_juntar(std::string_view w) noexcept {
  if (!es_alfanumerico_ascii(static_cast<unsigned char>(w[0]))) return false;
  for (size_t k = 1; k < w.size(); ++k) {
    const unsigned char c = static_cast<unsigned char>(w[k]);
    if (es_alfanumerico_ascii(c)) continue;
    if (c != '-' || k + 1 == w.size() || !es_cifra_ascii(static_cast<unsigned char>(w[k - 1])) ||
        !es_cifra_ascii(static_cast<unsigned char>(w[k + 1])))
      return false;
  }
  return true;
}

// A slash with only plain spaces about it.
bool es_barra_entre_espacios(std::string_view hueco) noexcept {
  const size_t barra = hueco.find('/');
  if (barra == std::string_view::npos) return false;
  for (size_t k = 0; k < hueco.size(); ++k)
    if (k != barra && hueco[k] != ' ') return false;
  return true;
}

// Whether the words joined from word i may hold the nine digits every candidate past the
// VAT number needs: the digits of the words up to the first one that cannot join (a byte
// that is no letter, digit nor hyphen), eight words at most, as the join reads them; the
// gaps and the length are left to the join itself.
bool pueden_juntarse_nueve_cifras(std::span<const FormaDePalabra> formas, size_t i) noexcept {
  constexpr uint16_t kNoSeJunta = kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoLetra | kRasgoGuion);
  size_t cifras = 0;
  for (size_t k = i; k < formas.size() && k < i + kCandidatosMaximos && (formas[k].rasgos & kNoSeJunta) == 0; ++k)
    cifras += formas[k].cifras;
  return cifras >= 9;
}

// The bytes of a word of the text into a buffer with `kHolgura` bytes to spare, eight at a
// time while the text has them: the bytes copied past the word are overwritten or never read.
void copiar_corto(char* destino, std::string_view w, std::string_view texto) noexcept {
  const char* const fin_del_texto = texto.data() + texto.size();
  size_t k = 0;
  for (; k < w.size() && fin_del_texto - (w.data() + k) >= 8; k += 8) memcpy(destino + k, w.data() + k, 8);
  for (; k < w.size(); ++k) destino[k] = w[k];
}

void candidatos_desde(std::string_view texto, std::span<const TramoDePalabra> palabras,
                      std::span<const FormaDePalabra> formas, size_t i, Candidatos& candidatos) {
  // A word of ASCII letters and digits alone, as its shape tells, joins and keeps every byte.
  constexpr uint16_t kNoLetraNiCifra = kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoLetra);
  uint8_t n_caracteres = 0;
  uint8_t n_cifras = 0;
  for (size_t k = i; k < palabras.size(); ++k) {
    const std::string_view w = texto_de_la_palabra(texto, palabras[k]);
    // The common gap, one space, hyphen or full stop, is read as one byte.
    const size_t tras = k > i ? palabras[k - 1].fin : 0;
    const bool corto = k > i && tras + 1 == palabras[k].inicio &&
                       (texto[tras] == ' ' || texto[tras] == '-' || texto[tras] == '.');
    if (k > i && !corto) {
      const std::string_view hueco = hueco_entre_palabras(texto, palabras[k - 1], palabras[k]);
      const bool admitido = hueco == " " || hueco == "-" || hueco == "." || coincide_con_espacios_flexibles(hueco, " ") ||
                            (n_caracteres == 13 && son_cifras_ascii_de_largo(w, 2, 2) && es_barra_entre_espacios(hueco));
      if (!admitido) break;
    }
    if (!w.empty()) {
      const bool limpia = (formas[k].rasgos & kNoLetraNiCifra) == 0;
      if (!limpia && !se_puede_juntar(w)) break;
      size_t sin_guiones = w.size();
      if (!limpia)
        for (const char c : w) sin_guiones -= c == '-';
      if (n_caracteres + sin_guiones > kCaracteresMaximos) break;
      if (limpia && (formas[k].rasgos & kRasgoLetra) == 0) {
        // Digits alone, the commonest joined word, go as they are to both buffers; the
        // groups are a few bytes long, fewer than a call to copy them costs.
        copiar_corto(candidatos.caracteres + n_caracteres, w, texto);
        copiar_corto(candidatos.cifras + n_cifras, w, texto);
        n_caracteres = static_cast<uint8_t>(n_caracteres + w.size());
        n_cifras = static_cast<uint8_t>(n_cifras + w.size());
      } else {
        for (const char c : w) {
          if (c == '-') continue;
          candidatos.caracteres[n_caracteres++] = a_mayuscula_ascii(c);
          if (es_cifra_ascii(static_cast<unsigned char>(c))) candidatos.cifras[n_cifras++] = c;
        }
      }
    }
    candidatos.lista[candidatos.cuantos++] = {candidatos.caracteres, candidatos.cifras, n_caracteres, n_cifras, k};
    if (candidatos.cuantos == kCandidatosMaximos) break;
  }
}

uint64_t valor_de(std::string_view cifras) noexcept {
  uint64_t v = 0;
  for (const char c : cifras) v = v * 10 + static_cast<uint64_t>(c - '0');
  return v;
}

// The shape of a social-security number, its key unchecked.
bool tiene_forma_de_numero_social(const NumeroCandidato& c) noexcept {
  if (c.n_caracteres != 15 || std::string_view("123478").find(c.caracteres_[0]) == std::string_view::npos)
    return false;
  if (c.n_cifras == 15) return true;
  return c.n_cifras == 14 && c.caracteres_[5] == '2' && (c.caracteres_[6] == 'A' || c.caracteres_[6] == 'B');
}

bool es_separador_del_identificador(char32_t c) noexcept {
  return es_espacio(c) || c == U'"' || c == U'\'' || c == U',' || c == U'/' || c == U':' || c == U'<' || c == U'=' ||
         c == U'>';
}

// A structured identifier naming the national health identifier, then only separators and
// the word "value" up to the number.
bool tras_el_identificador_de_salud(std::string_view texto, size_t inicio) {
  size_t desde = inicio > kVentanaDelIdentificador ? inicio - kVentanaDelIdentificador : 0;
  while (desde < inicio && (static_cast<unsigned char>(texto[desde]) & 0xC0) == 0x80) ++desde;
  const std::string_view ventana = texto.substr(desde, inicio - desde);
  // The identifier is mostly not in the window at all: a window without a full stop, then
  // one without the identifier, is turned away a block at a time, and rfind finds its last
  // place only in the rest.
  if (ventana.size() < kIdentificadorDeSalud.size() || memchr(ventana.data(), '.', ventana.size()) == nullptr ||
      memmem(ventana.data(), ventana.size(), kIdentificadorDeSalud.data(), kIdentificadorDeSalud.size()) == nullptr)
    return false;
  const size_t sitio = ventana.rfind(kIdentificadorDeSalud);
  if (sitio == std::string_view::npos) return false;
  const std::string_view resto = ventana.substr(sitio + kIdentificadorDeSalud.size());
  for (size_t pos = 0, sig = 0; pos < resto.size(); pos = sig) {
    if (resto.substr(pos, 5) == "value") {
      sig = pos + 5;
      continue;
    }
    if (!es_separador_del_identificador(leer_caracter(resto, pos, &sig))) return false;
  }
  return true;
}

class AnalisisDelToken {
 public:
  AnalisisDelToken(std::string_view texto, std::span<const TramoDePalabra> palabras,
                   std::span<const FormaDePalabra> formas, const CatalogoDeReglas& cat, std::vector<Tramo>& tramos,
                   size_t i, const PasadaDeLasReglas* pasada)
      : texto_(texto), palabras_(palabras), formas_(formas), cat_(cat), tramos_(tramos), pasada_(pasada), i_(i),
        inicio_(palabras[i].inicio) {}

  void analizar_candidatos() {
    Candidatos cs;
    candidatos_desde(texto_, palabras_, formas_, i_, cs);
    if (cs.empty()) return;
    if (iva(cs)) return;
    if (!pasa_la_puerta(cs)) return;
    if (numero_social(cs)) return;
    if (catorce_cifras(cs)) return;
    if (numero_de_empresa(cs)) return;
    trece_cifras(cs);
  }

  void probar_formas() {
    // A word of digits alone takes only the shapes that may open with digits, and each of
    // them only at its own lengths.
    if (forma_solo_de_cifras(formas_[i_])) {
      switch (formas_[i_].largo) {
        case 2: pasaporte(); break;
        case 3: case 5: referencia_por_secciones(); break;
        case 7: siete_cifras(); break;
        case 9: case 10: nueve_o_diez_cifras(); break;
        case 12: doce_cifras(); break;
        default: break;
      }
      return;
    }
    matricula();
    asociacion();
    siete_cifras();
    doce_cifras();
    nueve_o_diez_cifras();
    codigo_con_prefijo();
    pasaporte();
    bastidor();
    referencia_por_secciones();
  }

 private:
  std::string_view ficha(size_t k) const { return texto_de_la_palabra(texto_, palabras_[k]); }
  bool hay(size_t k) const { return k < palabras_.size(); }
  bool un_espacio_hasta(size_t k) const {
    return hay(k) && separados_por_un_espacio(texto_, palabras_[k - 1].fin, palabras_[k].inicio);
  }
  // Through the run when there is one: its other recognisers ask about the same word starts,
  // and the run keeps what a walk read there.
  bool frase(const TablaDeFrases& t) const {
    return pasada_ ? hay_frase_antes(*pasada_, inicio_, t) : hay_frase_antes(texto_, inicio_, t);
  }
  void anotar(size_t ultimo, uint8_t categoria) { anotar_tramo_de_tokens(palabras_, i_, ultimo, categoria, tramos_); }

  // The folded words, digits dropped, of the line before the token.
  const std::vector<std::string>& palabras_antes() {
    if (!w_) w_ = palabras_plegadas(linea_antes_de(texto_, inicio_), false);
    return *w_;
  }
  bool termina_con(const ListaVelada& lista) { return termina_con_frase_de_lista(palabras_antes(), lista); }

  bool iva(const Candidatos& cs) {
    const std::string_view w = ficha(i_);
    if (w.size() < 2 || w.substr(0, 2) != "FR") return false;
    for (size_t k = cs.size(); k-- > 0;) {
      if (cs[k].n_caracteres == 13 && cs[k].n_cifras == 11 && es_iva_frances_valido(cs[k].caracteres())) {
        anotar(cs[k].ultimo_token, categoria::kIdentificador);
        return true;
      }
    }
    return false;
  }

  static bool pasa_la_puerta(const Candidatos& cs) {
    for (const NumeroCandidato& c : cs) {
      if (c.n_caracteres == 15 && c.n_cifras >= 12) return true;
      const size_t n = c.n_cifras;
      if (solo_cifras(c) && (n == 9 || n == 13 || n == 14)) return true;
    }
    return false;
  }

  // Whether some window of the last eight words starts with a social-security label.
  bool ventana_del_numero_social() {
    const std::vector<std::string>& w = palabras_antes();
    const size_t n = w.size();
    const ListaVelada& lista = datos::lista_del_numero_social;
    for (size_t s = n > 8 ? n - 8 : 0; s < n; ++s) {
      std::string junta;
      for (size_t c = 1; s + c <= n; ++c) {
        if (c > 1) junta.push_back(' ');
        junta.append(w[s + c - 1]);
        if (junta.size() > lista.mas_larga) break;
        if (buscar_en_lista_velada(lista, junta)) return true;
      }
      std::string_view fichas[3];
      for (size_t c = 1; c <= 3 && s + c <= n; ++c) {
        fichas[c - 1] = w[s + c - 1];
        if (buscar_frase_en_tabla(cat_.frases_del_numero_social, fichas, c)) return true;
      }
    }
    return false;
  }

  bool numero_social(const Candidatos& cs) {
    // The context decides between candidates; without one that could be written it
    // decides nothing, and reading it is the dear part.
    if (std::none_of(cs.begin(), cs.end(), [](const NumeroCandidato& c) { return tiene_forma_de_numero_social(c); }))
      return false;
    const bool con_contexto =
        (es_cifra_ascii(static_cast<unsigned char>(ficha(i_)[0])) && tras_el_identificador_de_salud(texto_, inicio_)) ||
        termina_con(datos::lista_del_numero_social) || frase(cat_.frases_del_numero_social);
    if (con_contexto) {
      for (size_t k = cs.size(); k-- > 0;) {
        if (tiene_forma_de_numero_social(cs[k]) && es_numero_social_frances_valido(cs[k].caracteres())) {
          anotar(cs[k].ultimo_token, categoria::kFrSeguridadSocial);
          return true;
        }
      }
      for (size_t k = cs.size(); k-- > 0;) {
        if (tiene_forma_de_numero_social(cs[k])) {
          anotar(cs[k].ultimo_token, categoria::kIdentificador);
          return true;
        }
      }
    }
    for (size_t k = cs.size(); k-- > 0;) {
      const NumeroCandidato& c = cs[k];
      // A valid number has the shape; the shape's cheap test turns most candidates away.
      if (!tiene_forma_de_numero_social(c) || !es_numero_social_frances_valido(c.caracteres())) continue;
      if (c.ultimo_token == i_ + 6 && es_cifra_ascii(static_cast<unsigned char>(c.caracteres_[3])) &&
          es_cifra_ascii(static_cast<unsigned char>(c.caracteres_[4]))) {
        const int mes = (c.caracteres_[3] - '0') * 10 + (c.caracteres_[4] - '0');
        if ((mes >= 1 && mes <= 12) || (mes >= 20 && mes <= 42) || mes >= 50) {
          anotar(c.ultimo_token, categoria::kFrSeguridadSocial);
          return true;
        }
      }
      if (ventana_del_numero_social()) {
        anotar(c.ultimo_token, categoria::kFrSeguridadSocial);
        return true;
      }
      return false;
    }
    return false;
  }

  bool catorce_cifras(const Candidatos& cs) {
    if (std::none_of(cs.begin(), cs.end(), [](const NumeroCandidato& c) { return c.n_cifras == 14 && c.n_caracteres == 14; }) ||
        !frase(cat_.frases_de_catorce_cifras))
      return false;
    for (size_t k = cs.size(); k-- > 0;) {
      if (cs[k].n_cifras == 14 && cs[k].n_caracteres == 14) {
        anotar(cs[k].ultimo_token, categoria::kFrPuntoSuministro);
        return true;
      }
    }
    return false;
  }

  // Nine digits followed by commas and spaces, "RCS " or "R.C.S. " and a capital: the
  // register's town.
  bool mencion_del_rcs(const Candidatos& cs) const {
    for (const NumeroCandidato& c : cs) {
      if (c.n_cifras != 9 || c.n_caracteres != 9) continue;
      size_t pos = palabras_[c.ultimo_token].fin;
      while (pos < texto_.size()) {
        if (texto_[pos] == ' ' || texto_[pos] == ',') ++pos;
        else if (texto_.substr(pos, 2) == "\u00A0") pos += 2;
        else break;
      }
      const std::string_view resto = texto_.substr(pos);
      if (resto.starts_with("RCS ")) pos += 4;
      else if (resto.starts_with("R.C.S. ")) pos += 7;
      else continue;
      size_t sig = pos;
      char32_t ch = 0;
      while (pos < texto_.size() && es_espacio(ch = leer_caracter(texto_, pos, &sig))) pos = sig;
      if (pos < texto_.size() && es_caracter_mayuscula(leer_caracter(texto_, pos, &sig))) return true;
    }
    return false;
  }

  bool numero_de_empresa(const Candidatos& cs) {
    // Each candidate's check is read once; only a candidate that passes it, or fourteen
    // digits with the loose labels, can be marked, so the labels are read only then, and
    // the company's labels only when the loose ones are absent, since those alone settle it.
    int8_t luhn[kCandidatosMaximos];  // -1 while unread
    const auto valido = [&](size_t k) {
      if (luhn[k] < 0) luhn[k] = luhn_valido(cs[k].cifras()) ? 1 : 0;
      return luhn[k] == 1;
    };
    bool alguno_de_nueve_valido = false;
    bool alguno_de_catorce = false;
    for (size_t k = 0; k < cs.size(); ++k) {
      luhn[k] = -1;
      const NumeroCandidato& c = cs[k];
      if (!solo_cifras(c)) continue;
      if (c.n_cifras == 14) alguno_de_catorce = true;
      else if (c.n_cifras == 9 && valido(k)) alguno_de_nueve_valido = true;
    }
    if (!alguno_de_nueve_valido && !alguno_de_catorce) return false;
    const bool suelto = termina_con(datos::lista_de_catorce_cifras_libres) || frase(cat_.frases_de_catorce_cifras_libres);
    if (!suelto && !alguno_de_nueve_valido) {
      bool alguno_valido = false;
      for (size_t k = 0; k < cs.size() && !alguno_valido; ++k)
        alguno_valido = solo_cifras(cs[k]) && cs[k].n_cifras == 14 && valido(k);
      if (!alguno_valido) return false;
    }
    bool general = false;
    if (!suelto) {
      const bool de_empresa =
          termina_con(datos::lista_de_empresa) || frase(cat_.frases_de_numero_de_empresa_fr) ||
          linea_con_frase_de_lista(texto_, inicio_, datos::lista_de_empresa) ||
          mencion_del_rcs(cs);
      if (!de_empresa) {
        if (!termina_con(datos::lista_de_numero_generico)) return false;
        general = true;
      }
    }
    for (size_t k = cs.size(); k-- > 0;) {
      const NumeroCandidato& c = cs[k];
      if (!solo_cifras(c)) continue;
      const size_t n = c.n_cifras;
      if (n != 9 && n != 14) continue;
      if (valido(k)) {
        anotar(c.ultimo_token, general ? categoria::kIdentificador : n == 9 ? categoria::kFrSiren : categoria::kFrSiret);
        return true;
      }
      if (n == 14 && suelto) {
        anotar(c.ultimo_token, categoria::kIdentificador);
        return true;
      }
    }
    return false;
  }

  void trece_cifras(const Candidatos& cs) {
    if (std::none_of(cs.begin(), cs.end(), [](const NumeroCandidato& c) { return c.n_cifras == 13 && c.n_caracteres == 13; }) ||
        !termina_con(datos::lista_de_trece_cifras))
      return;
    for (size_t k = cs.size(); k-- > 0;) {
      if (cs[k].n_cifras == 13 && cs[k].n_caracteres == 13) {
        anotar(cs[k].ultimo_token, categoria::kFrNumeroFiscal);
        return;
      }
    }
  }

  // ---- Shapes of one word and the few after it ----

  void matricula() {
    const std::string_view w = ficha(i_);
    std::optional<size_t> ultimo;
    if (w.size() == 9 && son_mayusculas_ascii(w.substr(0, 2)) && w[2] == '-' && son_cifras_ascii(w.substr(3, 3)) &&
        w[6] == '-' && son_mayusculas_ascii(w.substr(7, 2))) {
      ultimo = i_;
    } else if (son_mayusculas_ascii_de_largo(w, 2, 2) && un_espacio_hasta(i_ + 1) &&
               son_cifras_ascii_de_largo(ficha(i_ + 1), 3, 3) && un_espacio_hasta(i_ + 2) &&
               son_mayusculas_ascii_de_largo(ficha(i_ + 2), 2, 2)) {
      ultimo = i_ + 2;
    }
    if (!ultimo) return;
    if (linea_termina_con_frase(texto_, inicio_, datos::lista_de_matricula) || frase(cat_.frases_de_matricula))
      anotar(*ultimo, categoria::kFrMatricula);
  }

  void asociacion() {
    const std::string_view w = ficha(i_);
    if (w.size() == 10 && w[0] == 'W' && son_cifras_ascii(w.substr(1)) && frase(cat_.frases_de_asociacion))
      anotar(i_, categoria::kFrAsociacion);
  }

  void siete_cifras() {
    const std::string_view w = ficha(i_);
    std::optional<size_t> ultimo;
    if (w.size() == 8 && son_cifras_ascii(w.substr(0, 7)) && es_mayuscula_ascii(static_cast<unsigned char>(w[7]))) {
      ultimo = i_;
    } else if (son_cifras_ascii_de_largo(w, 7, 7)) {
      if (un_espacio_hasta(i_ + 1) && son_mayusculas_ascii_de_largo(ficha(i_ + 1), 1, 1)) {
        ultimo = i_ + 1;
      } else {
        const size_t fin = palabras_[i_].fin;
        size_t sig = fin;
        if (fin >= texto_.size() || !es_letra_o_cifra(leer_caracter(texto_, fin, &sig))) ultimo = i_;
      }
    }
    if (ultimo && frase(cat_.frases_de_siete_cifras)) anotar(*ultimo, categoria::kFrCaf);
  }

  void doce_cifras() {
    if (son_cifras_ascii_de_largo(ficha(i_), 12, 12) && frase(cat_.frases_de_doce_cifras))
      anotar(i_, categoria::kFrPermisoConducir);
  }

  void nueve_o_diez_cifras() {
    const std::string_view w = ficha(i_);
    const bool forma = son_cifras_ascii_de_largo(w, 9, 10) ||
                       (w.size() == 10 && es_mayuscula_ascii(static_cast<unsigned char>(w[0])) &&
                        son_cifras_ascii(w.substr(1)));
    if (forma && frase(cat_.frases_de_nueve_o_diez_cifras)) anotar(i_, categoria::kFrNumExtranjero);
  }

  void codigo_con_prefijo() {
    const std::string_view w = ficha(i_);
    if (w.size() < 2 || !son_mayusculas_ascii(w.substr(0, 2))) return;
    const char par[2] = {a_minuscula_ascii(w[0]), a_minuscula_ascii(w[1])};
    const std::string_view prefijo(par, 2);
    if (!buscar_frase_en_tabla(cat_.prefijos_de_dos_letras, &prefijo, 1)) return;
    std::string resto(w.substr(2));
    size_t ultimo = i_;
    if (w.size() >= 15) {
      if (resto.size() != 13) return;
    } else {
      while (resto.size() < 13) {
        const size_t k = ultimo + 1;
        if (!un_espacio_hasta(k)) return;
        const std::string_view siguiente = ficha(k);
        if (!todos_los_bytes(siguiente, [](char c) { return es_alfanumerico_ascii(static_cast<unsigned char>(c)); }))
          return;
        resto.append(siguiente);
        ultimo = k;
      }
    }
    if (resto.size() != 13) return;
    const auto cifras = [&](size_t a, size_t b) { return son_cifras_ascii(std::string_view(resto).substr(a, b - a)); };
    const bool cabeza = cifras(0, 3) || (resto[0] == '0' && resto[1] == '2' && (resto[2] == 'A' || resto[2] == 'B'));
    const bool octavo = es_mayuscula_o_cifra_ascii(static_cast<unsigned char>(resto[8]));
    if (cabeza && cifras(3, 8) && octavo && cifras(9, 13)) anotar(ultimo, categoria::kFrCatastro);
  }

  void pasaporte() {
    const std::string_view w = ficha(i_);
    std::optional<size_t> ultimo;
    if (w.size() == 9 && son_cifras_ascii(w.substr(0, 2)) && son_mayusculas_ascii(w.substr(2, 2)) &&
        son_cifras_ascii(w.substr(4))) {
      ultimo = i_;
    } else if (son_cifras_ascii_de_largo(w, 2, 2) && un_espacio_hasta(i_ + 1) &&
               son_mayusculas_ascii_de_largo(ficha(i_ + 1), 2, 2) && un_espacio_hasta(i_ + 2) &&
               son_cifras_ascii_de_largo(ficha(i_ + 2), 5, 5)) {
      ultimo = i_ + 2;
    }
    if (!ultimo) return;
    if (frase(cat_.frases_de_pasaporte)) anotar(*ultimo, categoria::kPasaporte);
    else if (frase(cat_.frases_de_pasaporte_general)) anotar(*ultimo, categoria::kIdentificador);
  }

  void bastidor() {
    if (!es_numero_de_bastidor(ficha(i_))) return;
    if (frase(cat_.frases_de_bastidor)) {
      anotar(i_, categoria::kBastidor);
      return;
    }
    const bool codigo = pasada_ ? hay_frase_antes(*pasada_, inicio_, {&cat_.frases_de_codigo_a, &cat_.frases_de_codigo_b})
                                : hay_frase_antes(texto_, inicio_, {&cat_.frases_de_codigo_a, &cat_.frases_de_codigo_b});
    if (codigo)
      anotar(i_, categoria::kIdentificador);
  }

  void referencia_por_secciones() {
    size_t k = i_;
    const auto avanzar = [&]() {
      if (!hay(k + 1) || !separador_corto(texto_, palabras_[k].fin, palabras_[k + 1].inicio)) return false;
      ++k;
      return true;
    };
    if (son_cifras_ascii_de_largo(ficha(k), 5, 5) && !avanzar()) return;
    if (son_cifras_ascii_de_largo(ficha(k), 3, 3) && !avanzar()) return;
    const std::string_view seccion = ficha(k);
    if (seccion.empty() || seccion.size() > 2 || !es_mayuscula_ascii(static_cast<unsigned char>(seccion.back())) ||
        (seccion.size() == 2 && !es_mayuscula_ascii(static_cast<unsigned char>(seccion[0])) && seccion[0] != '0'))
      return;
    for (size_t palabras_de_lista = 0;;) {
      if (!avanzar()) return;
      const std::string_view w = ficha(k);
      if (son_cifras_ascii_de_largo(w, 1, 4)) break;
      if (palabras_de_lista == 2 || !buscar_plegado_en_lista_velada(datos::lista_de_seccion_y_numero, w)) return;
      ++palabras_de_lista;
    }
    const size_t fin = palabras_[k].fin;
    size_t sig = fin;
    if (fin < texto_.size() && es_letra_o_cifra(leer_caracter(texto_, fin, &sig))) return;
    if (linea_termina_con_frase(texto_, inicio_, datos::lista_de_referencia_por_secciones))
      anotar(k, categoria::kIdentificador);
  }

  std::string_view texto_;
  std::span<const TramoDePalabra> palabras_;
  std::span<const FormaDePalabra> formas_;
  const CatalogoDeReglas& cat_;
  std::vector<Tramo>& tramos_;
  const PasadaDeLasReglas* pasada_;
  size_t i_;
  size_t inicio_;
  std::optional<std::vector<std::string>> w_;
};

}  // namespace

bool es_numero_social_frances_valido(std::string_view c) noexcept {
  if (c.size() != 15 || std::string_view("123478").find(c[0]) == std::string_view::npos) return false;
  uint64_t n = 0;
  uint64_t resta = 0;
  for (size_t k = 0; k < 13; ++k) {
    const char x = c[k];
    if (es_cifra_ascii(static_cast<unsigned char>(x))) {
      n = n * 10 + static_cast<uint64_t>(x - '0');
    } else if (k == 6 && c[5] == '2' && (x == 'A' || x == 'B')) {
      n = n * 10;
      resta = x == 'A' ? 1000000 : 2000000;
    } else {
      return false;
    }
  }
  if (!son_cifras_ascii(c.substr(13, 2))) return false;
  n -= resta;
  return valor_de(c.substr(13, 2)) == 97 - (n % 97);
}

bool es_iva_frances_valido(std::string_view c) noexcept {
  if (c.size() != 13 || c.substr(0, 2) != "FR" || !son_cifras_ascii(c.substr(2))) return false;
  const std::string_view siren = c.substr(4);
  if (!luhn_valido(siren)) return false;
  return valor_de(c.substr(2, 2)) == (12 + 3 * (valor_de(siren) % 97)) % 97;
}

void detectar_datos_franceses(std::string_view texto, std::span<const TramoDePalabra> palabras,
                              const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                              const PasadaDeLasReglas* pasada) {
  std::vector<FormaDePalabra> propias;
  const std::span<const FormaDePalabra> formas = formas_hechas_o_propias(
      texto, palabras, pasada != nullptr ? std::span<const FormaDePalabra>(pasada->formas) : std::span<const FormaDePalabra>(),
      propias);
  for (size_t i = 0; i < palabras.size(); ++i) {
    const FormaDePalabra& f = formas[i];
    if (f.largo == 0 || f.largo > kFichaMaxima) continue;
    // Every shape opens with a digit or a capital: the words of prose are spared the tests.
    const bool abre = (f.rasgos & (kRasgoEmpiezaPorCifra | kRasgoEmpiezaPorMayuscula)) != 0;
    if (!abre && !forma_con_cifra(f)) continue;
    const std::string_view w = texto_de_la_palabra(texto, palabras[i]);
    AnalisisDelToken analisis(texto, palabras, formas, catalogo, tramos, i, pasada);
    if (w == "FR" || (forma_con_cifra(f) && pueden_juntarse_nueve_cifras(formas, i))) analisis.analizar_candidatos();
    // Every shape of one word and the few after it is written in digits and capitals: a
    // word with a small letter takes none of them.
    if (abre && (f.rasgos & kRasgoMinuscula) == 0) analisis.probar_formas();
  }
}

void buscar_datos_franceses(PasadaDeLasReglas& p) { detectar_datos_franceses(p.texto, p.palabras, p.catalogo, p.tramos, &p); }

}  // namespace motor
