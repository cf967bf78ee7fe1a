#include "motor/reglas/paises/irlanda_por_palabra.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/velo.h"
#include "motor/reglas/paises/contexto_del_candidato.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/reglas/paises/pps_y_banca_britanica.h"
#include "motor/reglas/paises/previas_de_la_linea.h"
#include "motor/reglas/paises/respuestas_de_las_filas.h"
#include "motor/reglas/paises/senales_de_pais.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr uint8_t kPps = categoria::kIePpsn;
constexpr uint8_t kDatosBancarios = categoria::kIeDatosBancarios;

// Whether no entry of the two sort-code lists is made of digits alone, read once.
bool sin_entradas_de_cifras() {
  const auto alguna_de_cifras = [](const ListaVelada& lista) {
    return alguna_entrada_velada(lista, [](std::string_view e) {
      return !e.empty() && std::all_of(e.begin(), e.end(), [](char c) { return c >= '0' && c <= '9'; });
    });
  };
  static const bool sin = !alguna_de_cifras(datos::contexto_sucursal_irlanda) &&
                          !alguna_de_cifras(datos::contexto_sucursal_doble_irlanda);
  return sin;
}

struct Palabra {
  PasadaDeLasReglas& p;
  std::span<const TramoDePalabra> fichas;
  size_t i;

  // `fichas` is the run's own word list, so the shared word questions answer for it.
  std::string_view ficha(size_t k) const noexcept { return pasada::palabra_en(p, k); }
  std::string_view hueco_tras(size_t k) const noexcept { return pasada::hueco_tras(p, k); }
  bool en_lista(const ListaVelada& lista, size_t k) const {
    return buscar_en_lista_velada(lista, plegar_alfanumerico(ficha(k))).has_value();
  }

  // 1. A PPS number whose check letter passes, unless it is the number of an EORI label.
  void numero_pps() {
    if (!es_numero_pps(ficha(i))) return;
    size_t q = fichas[i].inicio;
    while (q > 0 && (p.texto[q - 1] == ' ' || p.texto[q - 1] == '#' || p.texto[q - 1] == '.' || p.texto[q - 1] == ':'))
      --q;
    if (q >= 4) {
      std::string cuatro(p.texto.substr(q - 4, 4));
      for (char& c : cuatro) c = a_minuscula_ascii(c);
      if (cuatro == "eori") return;
    }
    p.tramos.push_back({fichas[i].inicio, fichas[i].fin, kPps, 2, 0});
  }

  // 2. A Dublin number: "01 234 5678", "(01) 234 5678", "01-234-5678" or "012345678".
  void telefono_de_dublin() {
    const std::string_view w = ficha(i);
    size_t ultima = i;
    bool abierta = true;
    if (w == "01" && i + 2 < fichas.size()) {
      const std::string_view tras = hueco_tras(i);
      if (tras != ") " && tras != " ") return;
      const std::string_view a = ficha(i + 1), b = ficha(i + 2);
      if (a.size() != 3 || !son_cifras_ascii(a) || hueco_tras(i + 1) != " " || b.size() != 4 || !son_cifras_ascii(b))
        return;
      ultima = i + 2;
    } else if (w.size() == 11 && w.starts_with("01") && w[2] == '-' && w[6] == '-' &&
               son_cifras_ascii(w.substr(3, 3)) && son_cifras_ascii(w.substr(7))) {
    } else if (w.size() == 9 && w.starts_with("01") && son_cifras_ascii(w)) {
      abierta = false;
    } else {
      return;
    }
    const std::string_view texto = p.texto;
    size_t inicio = fichas[i].inicio;
    if (inicio > 0 && texto[inicio - 1] == '(') --inicio;
    const size_t fin = fichas[ultima].fin;
    // It must stand alone: no digit group glued on by one space on either side, the one
    // before it also when the number opens with a parenthesis ("12 (01) 234 5678").
    if (junto_a_otro_numero(texto, fichas, i, fin)) return;
    if (i > 0 && inicio < fichas[i].inicio) {
      std::string_view antes = hueco_tras(i - 1);
      while (!antes.empty() && antes.back() == '(') antes.remove_suffix(1);
      if (antes == " " && pasada::de_cifras(p, i - 1)) return;
    }
    if (pegado_a_alfanumerico(texto, inicio, fin)) return;
    const bool rotulada = i > 0 && sin_salto_entre_palabras(texto, fichas, i - 1, i) && en_lista(datos::antes_del_telefono_irlanda, i - 1);
    const bool aceptada =
        rotulada || (senales_de_irlanda(p) && (abierta || empieza_un_campo(texto, inicio)));
    if (aceptada) p.tramos.push_back({inicio, fin, categoria::kTelefono, 1, 0});
  }

  // Where the sort code at word i ends: "90-00-17", "900017" or "90 00 17".
  std::optional<size_t> fin_de_la_sucursal() const noexcept {
    const std::string_view w = ficha(i);
    if (w.size() == 8 && w[2] == '-' && w[5] == '-' && son_cifras_ascii(w.substr(0, 2)) &&
        son_cifras_ascii(w.substr(3, 2)) && son_cifras_ascii(w.substr(6)))
      return i;
    if (w.size() == 6 && son_cifras_ascii(w)) return i;
    const auto par = [&](size_t k) { return ficha(k).size() == 2 && pasada::de_cifras(p, k); };
    if (i + 2 < fichas.size() && par(i) && par(i + 1) && par(i + 2) && hueco_tras(i) == " " && hueco_tras(i + 1) == " ")
      return i + 2;
    return std::nullopt;
  }

  // Whether the words before the sort code name it: one word that is enough alone ("NSC"),
  // or two ("sort code") in a text with the signs of Ireland.
  // Kept for the run: the answer reads the three words before the code on its line.
  bool sucursal_anunciada() const {
    return !tras_cifras_solas() &&
           respuesta_de_las_previas(p, PreguntaDeFila::kSucursalIe, i, 3, [&] { return sucursal_anunciada_ahora(); }) != 0;
  }
  // Whether nothing can name the code: only digit groups stand before it on its line.
  bool tras_cifras_solas() const {
    // Digits fold to themselves and every other ASCII byte but a letter folds away, and
    // neither list holds an entry of digits alone: before a sort code among other digit
    // groups ("02 123 45 67", "12-34-56") nothing can name it, and the words are not folded.
    if (sin_entradas_de_cifras()) {
      const bool con_formas = p.formas.size() == p.palabras.size();
      const auto solo_cifras_al_plegar = [&](size_t k) {
        if (!con_formas) return pasada::de_cifras(p, k);
        const FormaDePalabra f = p.formas[k];
        return f.cifras > 0 && (f.rasgos & (kRasgoLetra | kRasgoNoAscii)) == 0;
      };
      // The words are read first and the gaps only up to the first word of another kind: a
      // line feed before it ends the line part as that word would not.
      const size_t atras = std::min<size_t>(3, i);
      size_t otra = 1;
      while (otra <= atras && solo_cifras_al_plegar(i - otra)) ++otra;
      if (otra > atras) return true;
      for (size_t k = 1; k <= otra; ++k) {
        const size_t desde = fichas[i - k].fin, hasta = fichas[i - k + 1].inicio;
        if (hasta > desde && (hasta - desde == 1 ? p.texto[desde] == '\n'
                                                 : std::memchr(p.texto.data() + desde, '\n', hasta - desde) != nullptr))
          return true;
      }
    }
    return false;
  }
  bool sucursal_anunciada_ahora() const {
    const PreviasDeLaLinea previas(p.texto, fichas, i, 3);
    for (size_t k = 0; k < previas.size(); ++k)
      if (buscar_en_lista_velada(datos::contexto_sucursal_irlanda, previas.plegada(k))) return true;
    return par_de_palabras_previas_en_lista(previas, datos::contexto_sucursal_doble_irlanda) && senales_de_irlanda(p);
  }

  // 3. Bank details: the sort code and, within four words on its line, the account number.
  // Whether word i and the two after it are pairs of digits, as their shapes tell: a pair
  // opens a sort code only so.
  bool tres_pares() const noexcept {
    const auto par = [&](size_t k) {
      return k < p.formas.size() && p.formas[k].largo == 2 && forma_solo_de_cifras(p.formas[k]);
    };
    return par(i) && par(i + 1) && par(i + 2);
  }

  // `pares_vistos`: the caller found word i and the two after it pairs of digits.
  void datos_bancarios(bool pares_vistos = false) {
    // A pair opens a sort code only as the first of three pairs of digits, and no code after
    // digit groups alone is named: in a run of digit groups the pairs are let go before the
    // code is read.
    if (fichas[i].fin - fichas[i].inicio == 2 && p.formas.size() == p.palabras.size() &&
        ((!pares_vistos && !tres_pares()) || tras_cifras_solas()))
      return;
    const std::optional<size_t> ultima = fin_de_la_sucursal();
    if (!ultima || !sucursal_anunciada()) return;
    for (size_t k = *ultima + 1; k <= *ultima + 4 && k < fichas.size(); ++k) {
      if (!sin_salto_entre_palabras(p.texto, fichas, k - 1, k)) return;
      const std::string_view w = ficha(k);
      if (w.size() == 8 && son_cifras_ascii(w)) {
        p.tramos.push_back({fichas[i].inicio, fichas[k].fin, kDatosBancarios, 2, 0});
        return;
      }
      if (!en_lista(datos::enlaces_cuenta_irlanda, k)) return;
    }
  }
};

}  // namespace

void irlanda_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra) {
  Palabra w{pasada, pasada.palabras, palabra};
  if (pasada.formas.size() == pasada.palabras.size()) {
    // Each check opens on the word's length: a PPS number has 8 or 9 bytes, seven digits
    // first; a Dublin number opens with "01" alone or is 9 or 11 bytes; a sort code opens
    // with a pair of digits or is 6 or 8 bytes.
    // Two bytes open a Dublin number only as "01", and a sort code only before two more
    // pairs of digits: the other words of two bytes, a run of digit groups among them, are
    // let go here.
    // The PPS number's seven digits are followed by its one or two letters alone, and a
    // Dublin number of 9 bytes is digits alone, of 11 its nine digits and two hyphens.
    const FormaDePalabra f = pasada.formas[palabra];
    if ((f.largo == 8 || f.largo == 9) && f.cifras == 7 &&
        (f.rasgos & kRasgosDeLosBytes & ~(kRasgoCifra | kRasgoLetra)) == 0)
      w.numero_pps();
    if (f.largo == 2) {
      const size_t inicio = pasada.palabras[palabra].inicio;
      if (pasada.texto[inicio] == '0' && pasada.texto[inicio + 1] == '1') w.telefono_de_dublin();
      if (w.tres_pares()) w.datos_bancarios(true);
      return;
    }
    if (f.largo == 9 || f.largo == 11) {
      const uint16_t bytes = f.rasgos & kRasgosDeLosBytes;
      if (f.largo == 9 ? bytes == kRasgoCifra : f.cifras == 9 && bytes == (kRasgoCifra | kRasgoGuion))
        w.telefono_de_dublin();
    }
    if (f.largo == 6 || f.largo == 8) w.datos_bancarios();
    return;
  }
  w.numero_pps();
  w.telefono_de_dublin();
  w.datos_bancarios();
}

}  // namespace motor
