#include "motor/reglas/paises/nueva_zelanda.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/velo.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/previas_de_la_linea.h"
#include "motor/reglas/paises/respuestas_de_las_filas.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/reglas/paises/senales_de_pais.h"

namespace motor {
namespace {

// The health index leaves out I and O, which read as 1 and 0.
bool es_letra_del_nhi(char c) noexcept { return es_mayuscula_ascii(c) && c != 'I' && c != 'O'; }

// The raw form serves the capital keywords ("IRD", "NHI"), which must not match "ird" in a
// sentence.
using Previas = PreviasDeLaLinea;

struct Palabra {
  PasadaDeLasReglas& p;
  std::span<const TramoDePalabra> fichas;
  size_t i;

  // `fichas` is the run's own word list, so the shared word questions answer for it.
  std::string_view ficha(size_t k) const noexcept { return pasada::palabra_en(p, k); }

  // The last of the words i, i+1, ... that have the given lengths, all digits, one space
  // byte apart. Their digits are joined (cifras_hasta) only for a number that passes the
  // checks of what stands around it.
  std::optional<size_t> grupos(std::initializer_list<size_t> largos) const {
    return ultima_de_los_grupos(p.texto, fichas, i, largos);
  }
  std::string cifras_hasta(size_t ultima) const {
    std::string cifras;
    for (size_t k = i; k <= ultima; ++k) cifras += ficha(k);
    return cifras;
  }

  bool libre(size_t ultima) const noexcept {
    return !pegado_a_alfanumerico(p.texto, fichas[i].inicio, fichas[ultima].fin);
  }
  void anotar(size_t ultima, uint8_t categoria, uint8_t confianza) {
    p.tramos.push_back({fichas[i].inicio, fichas[ultima].fin, categoria, confianza, 0});
  }

  // 1. The tax number: "049-091-850", "49-091-850", "49091850", "49 091 850".
  void numero_ird() {
    const std::string_view w = ficha(i);
    // Every written form opens with a digit.
    if (w.empty() || !es_cifra_ascii(w[0])) return;
    // A number straight after a '+' or after digits one space before it is part of a longer
    // one, whatever its form: asked before the form, so a run of digit groups is let go at once.
    const size_t inicio = fichas[i].inicio;
    if ((inicio > 0 && p.texto[inicio - 1] == '+') ||
        (i > 0 && pasada::un_espacio_antes(p, fichas[i - 1].fin, i) && pasada::de_cifras(p, i - 1)))
      return;
    std::string cifras;
    size_t ultima = i;
    const auto con_guiones = [&](size_t primero) {
      return w.size() == primero + 8 && w[primero] == '-' && w[primero + 4] == '-' &&
             son_cifras_ascii(w.substr(0, primero)) && son_cifras_ascii(w.substr(primero + 1, 3)) &&
             son_cifras_ascii(w.substr(primero + 5));
    };
    if (con_guiones(3) || con_guiones(2)) {
      cifras = solo_cifras(w);
    } else if ((w.size() == 8 || w.size() == 9) && son_cifras_ascii(w)) {
      cifras = w;
    } else if (auto g = grupos({3, 3, 3}); g || (g = grupos({2, 3, 3}))) {
      ultima = *g;  // the digits are joined below, once the number stands alone
    } else {
      return;
    }
    if (!libre(ultima)) return;
    if (!respuesta_de_las_previas(p, PreguntaDeFila::kIrdNz, i, 4, [&] {
          const Previas v(p.texto, fichas, i, 4);
          const bool clave = alguna_en_bruto_en_literales(v, {"IRD", "GST"}) ||
                             v.alguna_en_lista(datos::contexto_ird_nz) ||
                             par_de_palabras_previas_en_lista(v, datos::pares_ird_nz);
          return clave && !par_de_palabras_previas_en_lista(v, datos::exclusion_pares_ird_nz);
        }))
      return;
    if (ultima != i) cifras = cifras_hasta(ultima);
    anotar(ultima, categoria::kNzIrd, ird_valido(cifras) ? 2 : 1);
  }

  // 2. The business number: 13 digits beginning 94, together or as 94 2901 2345 678.
  void numero_nzbn() {
    const std::string_view w = ficha(i);
    // The first group, or the whole word, opens with the digits "94": asked before the form.
    if (!w.starts_with("94")) return;
    std::string cifras;
    size_t ultima = i;
    if (w.size() == 13 && son_cifras_ascii(w)) {
      cifras = w;
    } else if (auto g = grupos({2, 4, 4, 3})) {
      ultima = *g;
    } else {
      return;
    }
    if (!libre(ultima)) return;
    if (ultima != i) cifras = cifras_hasta(ultima);
    if (!respuesta_de_las_previas(p, PreguntaDeFila::kNzbn, i, 4, [&] {
          const Previas v(p.texto, fichas, i, 4);
          return v.alguna_en_lista(datos::contexto_nzbn) || par_de_palabras_previas_en_lista(v, datos::pares_nzbn);
        }))
      return;
    anotar(ultima, categoria::kNzNzbn, nzbn_valido(cifras) ? 2 : 1);
  }

  // 3. The health index number: "ZAC5361" (old layout) or "ZAA12AB" (new layout).
  void numero_nhi() {
    const std::string_view w = ficha(i);
    if (w.size() != 7 || !es_letra_del_nhi(w[0]) || !es_letra_del_nhi(w[1]) || !es_letra_del_nhi(w[2]) ||
        !es_cifra_ascii(w[3]) || !es_cifra_ascii(w[4]))
      return;
    const bool antiguo = es_cifra_ascii(w[5]) && es_cifra_ascii(w[6]);
    const bool nuevo = es_letra_del_nhi(w[5]) && es_letra_del_nhi(w[6]);
    if ((!antiguo && !nuevo) || !libre(i)) return;
    if (!respuesta_de_las_previas(p, PreguntaDeFila::kNhi, i, 4, [&] {
          const Previas v(p.texto, fichas, i, 4);
          return alguna_en_bruto_en_literales(v, {"NHI"}) || v.alguna_en_lista(datos::contexto_nhi) ||
                 par_de_palabras_previas_en_lista(v, datos::pares_nhi);
        }))
      return;
    anotar(i, categoria::kNzNhi, nhi_valido(w) ? 2 : 1);
  }

  // 4. Registration plates: "ABC123", "AB1234", "ABC-123", "ABC 123", or a personalised
  // plate right after its word ("rego MYCAR").
  void matricula() {
    // Every plate needs the text's signal: once the run knows it is missing, no word is read.
    if (senal_sabida_ausente(p, SenalDePais::kNuevaZelanda)) return;
    const std::string_view w = ficha(i);
    size_t ultima = i;
    const auto letras_y_cifras = [](std::string_view s) {
      size_t n = 0;
      while (n < s.size() && es_mayuscula_ascii(s[n])) ++n;
      std::string_view cifras = s.substr(n);
      if (!cifras.empty() && cifras[0] == '-') cifras.remove_prefix(1);
      if (!son_cifras_ascii(cifras)) return false;
      return (n == 3 && cifras.size() == 3) || (n == 2 && cifras.size() >= 1 && cifras.size() <= 4);
    };
    bool forma = letras_y_cifras(w);
    if (!forma && son_mayusculas_ascii(w) && (w.size() == 2 || w.size() == 3) && pasada::un_espacio_antes(p, fichas[i].fin, i + 1)) {
      const std::string_view n = ficha(i + 1);
      if (son_cifras_ascii(n) && (w.size() == 3 ? n.size() == 3 : n.size() <= 4)) {
        forma = true;
        ultima = i + 1;
      }
    }
    if (!forma) {
      const bool personal =
          w.size() <= 6 && algun_byte(w, es_mayuscula_ascii) && todos_los_bytes(w, es_mayuscula_o_cifra_ascii);
      if (!personal || i == 0) return;
    }
    // The text's signal is answered once per run; without it no word list need be read.
    if (!senales_de_nueva_zelanda(p)) return;
    if (!forma) {
      const Previas una(p.texto, fichas, i, 1);
      if (una.empty() || !buscar_en_lista_velada(datos::previa_matricula_nz, una.plegada(0))) return;
    }
    if (!libre(ultima)) return;
    if (!respuesta_de_las_previas(p, PreguntaDeFila::kMatriculaNz, i, 3, [&] {
          const Previas v(p.texto, fichas, i, 3);
          return v.alguna_en_lista(datos::contexto_matricula_nz) ||
                 par_de_palabras_previas_en_lista(v, datos::pares_matricula_nz);
        }))
      return;
    anotar(ultima, categoria::kNzMatricula, 2);
  }
};

// The health index's values: digits as themselves, letters A = 1 ... Z = 24 without I and O.
unsigned valor_del_nhi(char c) noexcept {
  if (es_cifra_ascii(c)) return static_cast<unsigned>(c - '0');
  unsigned v = static_cast<unsigned>(c - 'A' + 1);
  if (c > 'I') --v;
  if (c > 'O') --v;
  return v;
}

// Whether the two words after word i are groups of three digits, as their shapes tell: a
// group of two or three opens the tax number only so.
bool dos_grupos_de_tres_despues(const PasadaDeLasReglas& p, size_t i) noexcept {
  if (i + 2 >= p.formas.size()) return false;
  const FormaDePalabra a = p.formas[i + 1], b = p.formas[i + 2];
  return a.largo == 3 && b.largo == 3 && forma_solo_de_cifras(a) && forma_solo_de_cifras(b);
}

// The numbers a word of digits alone may open, of `largo` bytes; out of line, so that the
// dispatch of the other words stays as light as it was.
[[gnu::noinline]] void numeros_de_cifras_solas(Palabra& w, uint32_t largo) {
  const PasadaDeLasReglas& p = w.p;
  const size_t i = w.i;
  // A group of two or three goes on into two groups of three.
  const auto dos_grupos_de_tres = [&] { return dos_grupos_de_tres_despues(p, i); };
  // Digits one space after other digits are part of a longer number.
  const auto tras_cifras = [&] {
    return i > 0 && forma_solo_de_cifras(p.formas[i - 1]) && pasada::un_espacio_antes(p, p.palabras[i - 1].fin, i);
  };
  if ((largo == 8 || largo == 9 || ((largo == 2 || largo == 3) && dos_grupos_de_tres())) && !tras_cifras())
    w.numero_ird();
  // The business number opens with "94", its first byte read here before the call.
  if ((largo == 2 || largo == 13) && p.texto[p.palabras[i].inicio] == '9') w.numero_nzbn();
}

}  // namespace

bool ird_valido(std::string_view cifras) noexcept {
  if ((cifras.size() != 8 && cifras.size() != 9) || !son_cifras_ascii(cifras)) return false;
  std::array<unsigned, 9> d{};
  const size_t desde = 9 - cifras.size();
  for (size_t k = 0; k < cifras.size(); ++k) d[desde + k] = static_cast<unsigned>(cifras[k] - '0');
  const auto control = [&](const std::array<unsigned, 8>& pesos) {
    unsigned s = 0;
    for (size_t k = 0; k < 8; ++k) s += pesos[k] * d[k];
    const unsigned r = s % 11;
    return r == 0 ? 0u : 11 - r;
  };
  unsigned c = control({3, 2, 7, 6, 5, 4, 3, 2});
  if (c == 10) c = control({7, 4, 3, 2, 5, 2, 7, 6});
  return c != 10 && c == d[8];
}

bool nzbn_valido(std::string_view cifras) noexcept {
  if (cifras.size() != 13 || !son_cifras_ascii(cifras)) return false;
  unsigned s = 0;
  for (size_t k = 0; k < 12; ++k) s += static_cast<unsigned>(cifras[k] - '0') * (k % 2 == 0 ? 1 : 3);
  return (10 - s % 10) % 10 == static_cast<unsigned>(cifras[12] - '0');
}

bool nhi_valido(std::string_view nhi) noexcept {
  if (nhi.size() != 7) return false;
  for (size_t k = 0; k < 7; ++k) {
    const bool letra = k < 3 || ((k == 5 || k == 6) && !es_cifra_ascii(nhi[5]));
    if (letra ? !es_letra_del_nhi(nhi[k]) : !es_cifra_ascii(nhi[k])) return false;
  }
  unsigned s = 0;
  for (size_t k = 0; k < 6; ++k) s += static_cast<unsigned>(7 - k) * valor_del_nhi(nhi[k]);
  if (es_cifra_ascii(nhi[6])) {
    const unsigned r = s % 11;
    if (r == 0) return false;
    return (11 - r) % 10 == static_cast<unsigned>(nhi[6] - '0');
  }
  static constexpr std::string_view kLetras = "ABCDEFGHJKLMNPQRSTUVWXY";
  return nhi[6] == kLetras[22 - s % 23];
}

void cifras_neozelandesas_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra) {
  Palabra w{pasada, pasada.palabras, palabra};
  if (pasada.formas.size() != pasada.palabras.size()) {
    w.numero_ird();
    w.numero_nzbn();
    return;
  }
  // A group of two or three digits opens the tax number only before two groups of three, and
  // the business number only as the "9" of its "94": the other groups, those of a run of
  // digit groups among them, are let go before the numbers are asked.
  const uint32_t largo = pasada.formas[palabra].largo;
  if ((largo == 2 || largo == 3) && !dos_grupos_de_tres_despues(pasada, palabra) &&
      !(largo == 2 && pasada.texto[pasada.palabras[palabra].inicio] == '9'))
    return;
  numeros_de_cifras_solas(w, largo);
}

void numeros_neozelandeses_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra) {
  Palabra w{pasada, pasada.palabras, palabra};
  w.numero_ird();
  w.numero_nzbn();
}

void nhi_neozelandes_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra) {
  Palabra{pasada, pasada.palabras, palabra}.numero_nhi();
}

void matricula_neozelandesa_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra) {
  Palabra{pasada, pasada.palabras, palabra}.matricula();
}

void nueva_zelanda_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra) {
  Palabra w{pasada, pasada.palabras, palabra};
  if (pasada.formas.size() == pasada.palabras.size()) {
    // The shape tells at once which forms the word may open. A word of digits alone opens
    // the tax number with eight or nine digits or a group of two or three, the business
    // number with thirteen or a group of two; the health index opens with a capital, and
    // every plate holds one.
    const FormaDePalabra f = pasada.formas[palabra];
    if (forma_solo_de_cifras(f)) {
      numeros_de_cifras_solas(w, f.largo);
      return;
    }
    // Both numbers open with a digit in every written form.
    if ((f.rasgos & kRasgoEmpiezaPorCifra) != 0) {
      w.numero_ird();
      w.numero_nzbn();
    }
    if ((f.rasgos & kRasgoEmpiezaPorMayuscula) != 0) w.numero_nhi();
    if ((f.rasgos & kRasgoMayuscula) != 0) w.matricula();
    return;
  }
  w.numero_ird();
  w.numero_nzbn();
  w.numero_nhi();
  w.matricula();
}

}  // namespace motor
